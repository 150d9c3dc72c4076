// The calculation documents of a module window: the current one lives in the
// window's document module, every other one is parked as a component stream.
// The entries of the window's "Berechnung" list are the documents' titles,
// each carrying its description.
#pragma once

#include "base/rtl/Classes.h"
#include "base/rtl/Streams.h"

#include <QString>
#include <QUuid>

#include <cstdint>
#include <memory>

class TFormFluvonMain;
class TSuperCalcModule;
class tCharacteristics;

// No file handle held.
inline constexpr int32_t cNoFileHandle = -1;

// One document of a window.
class tCalculationDescription : public TObject {
public:
    tCalculationDescription(const QString& Title, TSuperCalcModule* SCM, const QString& FileName,
                            int32_t FileHandle, bool FileReadOnly, TFormFluvonMain* Form);
    ~tCalculationDescription() override;

    // Streams the module into the description and, unless the window is
    // closing, into the calculation file of its GUID; the module takes the
    // description's GUID.
    void SetSCM(TSuperCalcModule* SCM);
    // The module reads the parked state and takes the description's GUID.
    void GetSCM(TSuperCalcModule* SCM);

    const QString& Identifier() const { return fIdentifier; }
    const QUuid& GUID() const { return FGUID; }
    bool DataChanged() const { return fDataChanged; }
    void SetDataChanged(bool Value) { fDataChanged = Value; }

    QString fTitle;
    QString fIdentifier;
    QUuid FGUID;
    TMemoryStream fMemoryStream;
    QString fFileName;
    int32_t fFileHandle = cNoFileHandle;
    bool fFileReadOnly = false;
    bool fDataChanged = false;
    bool fCharIsCalculated = false;
    // The document's characteristic curves, owned; none until a curve window made them.
    std::unique_ptr<tCharacteristics> fCharacteristics;
    TFormFluvonMain* fForm = nullptr;
};

// The documents of one window over the items of its "Berechnung" list.
class tCalculationList : public TObject {
public:
    // StringList is not owned; the descriptions in it are.
    tCalculationList(TStringList* StringList, TFormFluvonMain* Form, const QString& Extension);
    ~tCalculationList() override;
    tCalculationList(const tCalculationList&) = delete;
    tCalculationList& operator=(const tCalculationList&) = delete;

    // Adds the module's state as the new current document; an only document
    // that is untouched and unnamed gives way to it. The index of the entry.
    int32_t AddEntry(TSuperCalcModule* SCM, const QString& FileName, int32_t FileHandle,
                     bool ReadOnly, bool AutoSave);
    // Deletes the current document and loads the one that becomes current;
    // the caller closes its handle.
    void DeleteEntry(TSuperCalcModule* SCM);
    // Deletes a document by position, closing its handle; the current
    // document stays current.
    void DeleteEntry(int32_t Index);
    void DeleteUnchangedEntrys(TSuperCalcModule* SCM);
    // Parks the current document and loads the one at Value.
    void SetItemIndex(int32_t Value, TSuperCalcModule* SCM);
    // The module's identifier changed: the current title follows, made unique.
    void IdentifierChanged(TSuperCalcModule* SCM);
    void ActualizeSCM(TSuperCalcModule* SCM);
    // Loads the current document into the module again, the last one when
    // the index lies past the end.
    void ReloadCurrent(TSuperCalcModule* SCM);
    // Frees the descriptions; handles, calculation files and auto-save files stay.
    void Clear();
    void ForceCharRecalculation();

    virtual int32_t GetIndexOfTitle(const QString& Title) const;
    int32_t IndexOf(const QString& Title) const { return GetIndexOfTitle(Title); }
    // Exact comparison.
    virtual int32_t GetIndexOfFileName(const QString& FileName) const;
    int32_t GetIndexOfGUID(const QUuid& GUID) const;
    // Every entry shows the first part of its title numbered by its position.
    virtual void RenameTitles();
    // Title made unique among the entries, compared ignoring case.
    QString UniqueTitle(const QString& Wanted) const;

    int32_t Count() const;
    QString Items(int32_t Index) const;
    tCalculationDescription* Desc(int32_t Index) const;
    tCalculationDescription* Item() const { return Desc(fItemIndex); }
    int32_t ItemIndex() const { return fItemIndex; }
    virtual QString GetTitle() const;
    void SetTitle(const QString& Value);
    virtual QUuid GetCurrentGUID() const;
    bool SynchronizeTitle() const { return fSynchronizeTitle; }
    void SetSynchronizeTitle(bool Value) { fSynchronizeTitle = Value; }
    bool AutoRename() const { return fAutoRename; }
    void SetAutoRename(bool Value);

    // Of the current document; the defaults without one.
    QString FileName() const;
    void SetFileName(const QString& Value);
    int32_t FileHandle() const;
    void SetFileHandle(int32_t Value);
    bool FileReadOnly() const;
    void SetFileReadOnly(bool Value);
    bool DataChanged() const;
    void SetDataChanged(bool Value);
    bool CharIsCalculated() const;
    void SetCharIsCalculated(bool Value);

    TStringList* StringList() const { return fStringList; }

private:
    void RemoveAt(int32_t Index);

    bool fSynchronizeTitle = true;
    TStringList* fStringList;
    int32_t fItemIndex = 0;
    bool fAutoRename = false;
    TFormFluvonMain* fForm;
    QString fExtension;
};

namespace CalculationList {
// Closes a document's file handle when it holds one and leaves it holding none.
void CloseFileHandle(int32_t& Handle);
} // namespace CalculationList
