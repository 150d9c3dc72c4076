// The calculation file extensions of the desktop: which of them open with
// this release, and writing or releasing their associations. Each kind with
// a document class has a MIME type of its own ("application/x-fluvon-" +
// its class suffix, glob "*.<ext>", in a shared-mime-info package below
// $XDG_DATA_HOME/mime) and a desktop entry named after its ProgID
// ("Fluvon11." + suffix) with an open command and a print action; the
// association is the type's default application in $XDG_CONFIG_HOME's
// mimeapps.list. The previous owner of a type is kept as "FQAlt" in the
// program's settings; the user's own additions and removals of the type are
// dropped whenever an association is written or released.
#pragma once

#include "base/declarations/BasicClasses.h"
#include "base/declarations/BasicDecl.h"

#include <QString>

#include <functional>
#include <vector>

class TFileExtAssociations {
public:
    TFileExtAssociations();
    ~TFileExtAssociations();
    TFileExtAssociations(const TFileExtAssociations&) = delete;
    TFileExtAssociations& operator=(const TFileExtAssociations&) = delete;

    // One category per kind with a document class; Checked: associated
    // with this release. Read first when empty.
    TFileExtCatList& FQFileExt();
    // Whether the list holds what a reading found.
    bool FQFileExtRead() const { return FFQFileExt.Count() > 0; }
    bool CanModifyFileExtensions() const { return FCanModifyFileExtensions; }
    // Sets the flag and tells the handlers, changed or not.
    void SetCanModifyFileExtensions(bool Value);
    std::vector<std::function<void()>> CanModifyFileExtensionsChange;
    const QString& ProgramName() const { return FProgramName; }
    // When different: stores it and reads the list again.
    void SetProgramName(const QString& Value);

    // "Fluvon11.", translated.
    static QString GetBaseRegKey();
    static QString ProgID(TECalcKind Kind);
    static QString MimeType(TECalcKind Kind);
    // The desktop entry's file name of a ProgID.
    static QString DesktopFileName(const QString& ProgID);
    // The default application of a MIME type (the first of its list), empty when none.
    static QString DefaultApplication(const QString& MimeType);

    void ReadFileExt();
    // The folders of the MIME package, the desktop entries and mimeapps.list can be written.
    bool HaveFileExtAccess(TECalcKind Kind);
    // Writes the MIME package and the desktop entry of the kind.
    bool RepairFileExt(TECalcKind Kind);
    // Writes or releases every extension according to Checked; false
    // without writing when the associations may not be modified.
    bool WriteFileExt();
    // Checks every extension that no other program has taken.
    void SelectAllFreeExtensions();

    // The program file the commands start: the running program's folder and
    // the file name of ProgramName.
    QString ProgramFile() const;

private:
    bool FReading = false;
    bool FCanModifyFileExtensions = true;
    QString FProgramName;
    TFileExtCatList FFQFileExt;
};

namespace UFileAssociations {

// The associations of every user of the machine instead of the user's own:
// the MIME package and the desktop entries below the first folder of
// $XDG_DATA_DIRS (/usr/local/share without one), the defaults in the
// mimeapps.list of the first folder of $XDG_CONFIG_DIRS (/etc/xdg). Off
// unless set; writing there needs the rights of those folders (root).
void SetMachineWide(bool Value);
bool IsMachineWide();

// The command-line operation: "/Connect:All", "/Connect:Free" or
// "/Connect:Del" (letter case ignored) as the first parameter writes the
// associations and clears "AskForFileAssociationsP" in "General"; without
// the rights it warns "No permission to modify file extensions.". False,
// doing nothing, for any other first parameter.
bool RegisterExtensions(const QStringList& Parameters);
bool RegisterExtensions();

// After a change of the program language: every list already read (those of
// the options objects among them) is read again, so that its captions follow
// the language. The languages module calls it.
void LanguageChanged();

} // namespace UFileAssociations
