// The file object of the automation server: one calculation file in memory,
// loaded from disk or taken over from the open calculation files, saved and
// closed by a client, which reads its tag tree and its calculation kind.
// No document is made from it, so nothing is calculated.
#pragma once

#include "automation/ComObj.h"

#include <QPointer>
#include <QString>

#include <cstdint>
#include <memory>

class TEventList;
class TFQFile;
class TQorBinaryTag;

namespace CoClassFQFile {

// The calculation kind of a file extension (one leading point dropped): the
// earliest kind with a registered document class and that extension,
// ignoring case; 255 when none.
uint8_t CalcKindOfExtension(const QString& AExt);

// Named with its unit: the core calculation file class has the same name.
class TFQFile : public TAutoObject {
    Q_OBJECT

public:
    explicit TFQFile(TAutoObject* AApplication);
    ~TFQFile() override;

    // Follows the open-file list: a core file that leaves it is forgotten.
    void Initialize();
    // Holds AFile (a file of the open-file list) instead of its core file,
    // which it frees when it made it itself.
    void LoadFile(::TFQFile* AFile);

    // The core file, none when there is none.
    ::TFQFile* FQFile() const;
    const QString& FileName() const { return FFileName; }
    // Fired with the object when its name follows a renaming of the core file.
    TEventList* OnFileNameChange() const { return FOnFileNameChange.get(); }

    // False, changing nothing, for a missing file or one without the
    // signature; a file that cannot be read raises its reading error.
    bool Load(const QString& AFileName);
    // Under AFileName, or the current name when it is empty; false without
    // a core file.
    bool Save(const QString& AFileName);
    // Frees the core file the object made itself; one taken over from the
    // open-file list is only let go.
    void Close();

private:
    void Watch(::TFQFile* AFile);
    void Unwatch();
    void ReleaseFQFile();
    void FileNameChange(QObject* Sender);
    void OpenFileDeleted(QObject* Sender);
    // The tag at APath below the calculation tag (the tag itself for an
    // empty path); none without core file or when the path leads nowhere.
    TQorBinaryTag* TagAtPath(const QString& APath) const;

    QString FFileName;
    QPointer<::TFQFile> FFQFile;
    std::unique_ptr<TEventList> FOnFileNameChange;
    bool FInitialized = false;
    // The core file was made by this object.
    bool FOwnsFQFile = false;
};

} // namespace CoClassFQFile
