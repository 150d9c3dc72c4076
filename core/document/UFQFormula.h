// User formulas: named expression texts written once and used again by
// additional-data fields, the formula windows and the automation server, and
// the lists over the private and the public formula file.
#pragma once

#include "base/declarations/BasicClasses.h"
#include "base/declarations/BasicDecl.h"
#include "base/rtl/Classes.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <QUuid>

#include <cstdint>
#include <memory>
#include <vector>

class QDomElement;
class TFQFile;
class TFQFormulaFileStates;
class TFQFormulaList;
struct TFQFormulaRecord;
class TQorBinaryTag;

// One formula: name, expression text, the kinds of calculation it applies to,
// its identity and the file it is kept in.
class TFQFormula : public QObject, public TObject {
    Q_OBJECT
    Q_PROPERTY(QString XMLStr READ XMLStr WRITE SetXMLStr)
    // A formula without text has nothing worth storing in a component stream.
    Q_CLASSINFO("stored:XMLStr", "HasText")

public:
    // With an owner, the name is AName or the translated "Neue Formel", made
    // unique in the owner; the formula is not added to the owner's entries.
    explicit TFQFormula(TFQFormulaList* AOwner = nullptr, const QString& AName = QString());
    // Leaves the list that holds it.
    ~TFQFormula() override;
    TFQFormula(const TFQFormula&) = delete;
    TFQFormula& operator=(const TFQFormula&) = delete;

    // Name, text, WantAllModules and the module list (as it is); GUID, scope
    // and list stay. Nothing for none.
    void Assign(const TFQFormula* ASource);

    const QString& Name() const { return FName; }
    // In a list an empty name becomes the translated "Neue Formel", unique
    // where the list's scope is not tsAll, and the list key follows; outside
    // any list an empty name empties it.
    void SetName(const QString& Value);
    const QString& Formula() const { return FFormula; }
    // Line breaks at the start and the end are removed, blanks stay.
    void SetFormula(const QString& Value);
    bool WantAllModules() const { return FWantAllModules; }
    void SetWantAllModules(bool Value);
    // The class names of the calculation documents the formula applies to
    // when WantAllModules is false.
    TStringList* Modules() const { return FModules.get(); }
    // Copied without validation.
    void SetModules(const TStringList* Value);
    // The module names joined by ",".
    QString ModulesString() const;
    // Split at ","; names the calculation-kind table does not know are
    // dropped, and with none left WantAllModules becomes true.
    void SetModulesString(const QString& Value);
    const QUuid& GUID() const { return FGUID; }
    void SetGUID(const QUuid& Value);
    // With braces and upper-case digits.
    QString GUIDString() const;
    TETempScope TempScope() const { return FTempScope; }
    void SetTempScope(TETempScope Value);
    TFQFormulaList* List() const { return FList; }
    void SetList(TFQFormulaList* Value);

    // The text holds nothing but blanks, tabs and line breaks.
    bool IsEmpty() const;
    Q_INVOKABLE bool HasText() const { return !IsEmpty(); }
    bool ContainsCRorLF() const;

    // Without validation and without OnChange.
    void ImportModules(const TStringList* AList);
    // As SetModulesString.
    void ImportModules(const QString& AModules);
    void ValidateModules();
    // WantAllModules, or the module list holds the name (letter case ignored).
    bool WantModule(const QString& AModuleName) const;

    // The text compared after normalising both (Normalize).
    bool IsEqual(const QString& AFormulaStr, bool PreserveFormat) const;
    // Same name (exact), same text without format, same WantAllModules and
    // the same module names in the same order.
    bool IsEqual(const TFQFormula* AFormula) const;

    // Without format: lower case without line breaks, tabs and blanks. With
    // format: each line without trailing blanks and control characters,
    // every line ended by CR LF.
    static QString Normalize(const QString& AText, bool PreserveFormat);
    // The text for one line of a list: a multi-line text with its line breaks
    // as blanks, runs of four blanks removed, cut to 64 characters and "..." appended.
    QString FormulaInOneLine() const;
    // The text as the parser gets it: lines trimmed, "//" comments outside
    // quoted texts cut, the lines joined by one blank.
    static QString FormulaForParsing(const QString& AFormula);
    QString StrForParsing() const;
    // The name followed by the translated scope in brackets for a private or
    // a public formula.
    QString NameForList() const;

    // Takes the formula out of its list without freeing it and appends it to
    // AList; a list of one file gives it its scope and a unique name.
    void MoveToList(TFQFormulaList* AList);

    // The child elements of one formula. A GUID text that is not a GUID
    // raises EConvertError; with AWarnings the formula gets a new GUID
    // instead and a warning line is added.
    void LoadFromXml(const QDomElement& ANode, QStringList* AWarnings = nullptr);
    void SaveToXml(QDomElement& ANode) const;
    // The formula as attributes of a tag of a calculation file. A GUID text
    // that is not a GUID raises EConvertError.
    void LoadFromTag(TFQFile* AFile, TQorBinaryTag* ATag);
    void SaveToTag(TFQFile* AFile, TQorBinaryTag* ATag) const;

    // The whole formula as one XML text (document element "root"). Setting
    // raises EConvertError for a text that is no XML document.
    QString XMLStr() const;
    void SetXMLStr(const QString& Value);

    // Called after every change with the formula as sender.
    TNotifyEvent OnChange;

private:
    friend class TFQFormulaList;
    void DoChange();
    // Splits without validating.
    void SplitModules(const QString& Value);

    QString FName;
    QString FFormula;
    bool FWantAllModules = true;
    TFQFormulaList* FList = nullptr;
    std::unique_ptr<TStringList> FModules;
    TETempScope FTempScope = tsAll;
    QUuid FGUID;
};

// Formulas under their names, in the order they were added. A list of one
// file keeps names unique; a list over all scopes only when it creates a
// formula. Destroying the list leaves the formulas in it alive, outside any list.
class TFQFormulaList : public TObject {
public:
    // Loads the file or files of the scope (Reload).
    explicit TFQFormulaList(TETempScope ATempScope);
    ~TFQFormulaList() override;
    TFQFormulaList(const TFQFormulaList&) = delete;
    TFQFormulaList& operator=(const TFQFormulaList&) = delete;

    // A new formula of the list's scope named AName (SetName), appended.
    TFQFormula* Add(const QString& AName = QString());
    // A formula named by the element's "Name" child, loaded from the element.
    TFQFormula* Add(const QDomElement& ANode, QStringList* AWarnings = nullptr);
    // Appends an existing formula under its name; its position.
    int32_t Add(TFQFormula* AFormula);
    // The formula of that name, else the last one with that text, else a new
    // one named by the text.
    TFQFormula* AddOrChooseFormula(const QString& AFormulaStr);
    // The entry equal to AFormula (by GUID or name and text, else by text);
    // else a private copy is added and the list saved (IsNewEntry). None for
    // an empty formula.
    TFQFormula* FindOrAdd(const TFQFormula* AFormula, bool& IsNewEntry);
    TFQFormula* FindOrAdd(const TFQFormula* AFormula);

    // Raise EListError for an index out of range or a formula not held. A
    // formula deleted without freeing leaves the list (List() is none).
    void Delete(int32_t AIndex, bool WantFree);
    void Delete(const QString& AName);
    void Delete(TFQFormula* AFormula, bool WantFree);

    // -1 when none: the first entry of the name (letter case ignored), the
    // object, the last formula with the GUID.
    int32_t IndexOf(const QString& AName) const;
    int32_t IndexOf(const TFQFormula* AFormula) const;
    int32_t IndexOf(const QUuid& AGUID) const;
    // The last formula whose text equals AFormulaStr without format; -1 when none.
    int32_t IndexOfFormulaStr(const QString& AFormulaStr) const;
    // Frees every formula.
    void Clear();

    // A missing file changes nothing; otherwise the list is emptied first
    // unless WantAppend. A formula with a GUID that is not one gets a new GUID
    // and the user a warning; the rest of the file loads. So does the rest of
    // a file with formulas whose elements nest far too deeply: those are left
    // out, the user is told, and the next save keeps the file aside first
    // ("<name>.damaged"). A file that is no XML document raises EConvertError
    // and leaves the list as it was.
    void LoadFromFile(const QString& AFileName, bool WantAppend);
    // The formulas of ATempScope (all for tsAll), written under the file's
    // lock and replacing the file only when complete. Raises EFCreateError
    // when the lock or the file cannot be had. Inside the lock the file is read
    // again: what another program saved since this list read or wrote the
    // file is kept and taken into the list (formulas it deleted are freed),
    // and only this list's own changes, matched by GUID, go on top. A part of
    // a formula changed on both sides keeps the file's version, and the user
    // is told once which of their changes were replaced.
    void SaveToFile(const QString& AFileName, TETempScope ATempScope);
    void Reload();
    void Save();
    // Asks once whether empty formulas are to be deleted; nothing for the
    // automation server.
    void CleanList();
    int32_t CountOfModule(const QString& AModuleClassName) const;
    // By name in natural order: letter case ignored, digit runs by value.
    void Sort();

    // AName, or AName counted up (" [1]", " [2]", ...) until no other entry bears it.
    QString MakeUnique(const TFQFormula* AFormula, const QString& AName) const;

    TFQFormula* Items(int32_t AIndex) const;
    int32_t Count() const { return FItems->Count(); }
    TETempScope TempScope() const { return FTempScope; }

private:
    friend class TFQFormula;
    // The entry of the formula takes its current name.
    void UpdateKey(const TFQFormula* AFormula);
    // The formulas the file holds now (none for a missing one); false when it
    // cannot be read. ADamaged: unreadable, or formulas were left out.
    bool ReadFileRecords(const QString& AFileName, std::vector<TFQFormulaRecord>& ARecords,
                         bool& ADamaged) const;
    // Takes what another program changed in the file (ADisk, as it is now)
    // into the list; AReplaced gets the names of changes of this list that lost.
    void MergeFileChanges(const QString& AFileName, TETempScope ATempScope,
                          const std::vector<TFQFormulaRecord>& ADisk, QStringList& AReplaced);
    void ApplyRecord(TFQFormula* AFormula, const TFQFormulaRecord& ARecord);

    TETempScope FTempScope;
    std::unique_ptr<TStringList> FItems;
    std::unique_ptr<TFQFormulaFileStates> FFileStates;
};

namespace UFQFormula {

// "FQFormulas.fqform" in the private or the public template folder; the
// private name is empty while the user's folder is unknown.
QString FormulaFileName(bool Private);
// How long SaveToFile waits for the lock of a formula file held by another writer.
void SetLockTimeout(int32_t Milliseconds);

} // namespace UFQFormula
