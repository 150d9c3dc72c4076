// The calculation document: one open calculation. It owns the main module,
// the step and compound modules, the authors module and the header items,
// switches them as one and runs the calculation cycle: a nested update
// bracket whose outermost close runs the after-last-calculation work, the
// undo record and the auto-save check. It reads and writes its calculation
// file and keeps its undo history, snapshot and auto-save copy.
#pragma once

#include "base/rtl/ComponentStream.h"
#include "base/rtl/DateUtils.h"
#include "core/framework/CompCalcLinkModules.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QUuid>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <vector>

class TEventList;
class TFQAdditionalDatas;
class TFQFile;
class TJSROParam;
class TMemoryStream;
class TQorBinaryTag;
class TSnapShot;
class TStream;

namespace CompCalcLink {

// The running program's version number, stored in every document it writes.
inline constexpr int32_t cProgramVersionNo = 1100;

// The clock of the documents (time stamps, auto-save timing); tests give
// their own. An empty function restores the system clock.
TDateTime Now();
void SetNowFunction(std::function<TDateTime()> Now);

} // namespace CompCalcLink

// Every module library derives its document classes from it; the derived
// constructor creates the modules, sets the main module, calls Init, and
// AfterCreate once it is complete.
class TSuperCalcModule : public TAncestorCalcModule, public IStreamPersistent {
    Q_OBJECT
    // The published items belong to the modules; the document's stream (undo,
    // clones, old files) carries their values all the same, for the items of
    // every derived document class and of its bases alike.
    Q_CLASSINFO("owned:*", "TCalcItem")
    Q_PROPERTY(QString GUIDAsStr READ GetGUIDAsStr WRITE SetGUIDAsStr)
    Q_PROPERTY(int VersionNo READ GetVersionNo WRITE SetVersionNo)
    Q_PROPERTY(int LanguageNo READ GetLanguageNo WRITE SetLanguageNo)
    Q_PROPERTY(QString FLUVONVersion READ GetFLUVONVersion WRITE SetFLUVONVersion)
    Q_PROPERTY(QString FLUVONServicePack READ GetFLUVONServicePack WRITE SetFLUVONServicePack)
    Q_PROPERTY(QString FLUVONBuild READ GetFLUVONBuild WRITE SetFLUVONBuild)
    Q_PROPERTY(tCalcString* Identifier READ Identifier WRITE SetIdentifier)
    Q_PROPERTY(tHeaderParameter* WhenModified READ WhenModified WRITE SetWhenModified)
    Q_PROPERTY(tHeaderParameter* WhenCreated READ WhenCreated WRITE SetWhenCreated)
    Q_PROPERTY(tCalcString* Author READ Author WRITE SetAuthor)
    Q_PROPERTY(tCalcString* Revisor READ Revisor WRITE SetRevisor)
    Q_PROPERTY(bool SeriesValid READ GetSeriesValid STORED false)
    Q_PROPERTY(QString OriginalAuthor READ OriginalAuthor WRITE SetOriginalAuthor)
    Q_PROPERTY(QString OriginalRevisor READ OriginalRevisor WRITE SetOriginalRevisor)
    Q_PROPERTY(TModifyParameter* PEnv READ PEnv WRITE SetPEnv)
    Q_PROPERTY(bool IgnoreDifferentNames READ GetIgnoreDifferentNames WRITE SetIgnoreDifferentNames)

public:
    // Inactive, inside the construction bracket (closed by AfterCreate).
    explicit TSuperCalcModule(QObject* AOwner = nullptr);
    ~TSuperCalcModule() override;

    // Fired when the outermost bracket opens and when it closes, with the document.
    TNotifyEvent BeforeFirstCalculate;
    TNotifyEvent AfterLastCalculate;

    // Class operations: each document class overrides the first three; the
    // base raises "Abstrakter Fehler in Methode ...".
    virtual QString FileExtension() const;
    virtual QString GetModuleId() const;
    virtual QString ModuleDescription() const;
    // GetModuleId, translated.
    QString ModuleName() const;
    virtual QString HelpFileName() const;
    virtual QString Fq4FileName() const { return QString(); }

    // Builds the item list; derived constructors call it after creating their modules.
    virtual void Init();
    // Re-applies the message container, closes the construction bracket, refreshes.
    virtual void AfterCreate();

    TMainCalcModule* GetMainCalcModule() const { return fMainCalcModule; }
    virtual void SetMainCalcModule(TMainCalcModule* Value);
    TCMAuthors* CMAuthors() const { return fCMAuthors; }
    // The document's own sources (main module, authors module) and the
    // connector that feeds the main module's header items from the authors module.
    TCalcSource* CalcSourceCustomMCM1() const { return fCalcSourceCustomMCM1; }
    TCalcSource* CalcSourceAuthors() const { return fCalcSourceAuthors; }
    TCalcConnector* CalcConnectorAuthors() const { return fCalcConnectorAuthors; }
    // Binds the source to the main module (when it does not hold it yet) and to owned documents.
    void AddCalcSource(TCalcSource* S) override;
    void RemoveCalcSource(TCalcSource* S) override;

    // A main module exists and is active.
    bool GetActive() const override;
    // Passed to every owned module; switching on calculates.
    void SetActive(bool Value) override;
    // While the document switches its modules on: the values its first
    // calculation gives are no edits of the user.
    bool SwitchingOn() const { return fSwitchingOn; }
    // Marks the switching on from here (a derived document that switches
    // modules of its own on first); it ends with the outermost bracket.
    void BeginSwitchingOn() { fSwitchingOn = true; }
    // A module the document leaves off while it switches its modules on
    // again (the document may switch it on itself afterwards).
    virtual bool StaysOffWhenSwitchedOn(const TAncestorCalcModule* /*Module*/) const {
        return false;
    }
    void SetReadOnly(bool Value) override;
    void SetNoOptimization(bool Value) override;
    // The main module's container.
    TCalcMessageContainer* GetCalcMessages() const override;
    // Attaches every module to Value and calculates.
    void SetCalcMessages(TCalcMessageContainer* Value) override;
    virtual TEDetailLevel GetDetailLevel() const;
    virtual void SetDetailLevel(TEDetailLevel Value);

    // The calculation cycle.
    void BeginUpdate() override;
    // Brackets opened on this document and the documents it owns since it
    // was made: a count that has not moved says that nothing has changed
    // through a module or an item meanwhile.
    uint64_t BracketsOpened() const;
    // Whether a bracket opened and closed now, with nothing in it, would
    // change nothing here but the count of brackets: the document, the
    // documents it owns and their message containers are in a bracket
    // already (none of them starts or ends a cycle).
    bool KeepsEmptyBracketUnseen() const;
    // Counts such a bracket as BeginUpdate would, here and in the owned documents.
    void CountEmptyBracket();
    // A document of this class or a derived one is among the children.
    bool HoldsDocuments() const;
    // The outermost close runs DoAfterLastCalculate, with refresh the undo
    // record, and always the cursor and the auto-save check.
    void EndUpdate(bool WithRefresh = true, bool Initializing = false) override;
    void Refresh(bool NoHistory = false) override;
    // A source that shows the document on screen (a window's): while a cycle
    // runs, from its first bracket to the end of its last, the source is
    // held in a bracket of its own, so that its controls hear of each item
    // once and its window refreshes once, after the whole calculation.
    // Removing a held source ends its bracket with a refresh.
    void AddScreenSource(TCalcSource* Source);
    void RemoveScreenSource(TCalcSource* Source);
    // Every owned module inside one bracket.
    void Calculate() override;
    // The document stays inactive until the outermost EndSetValues.
    void BeginSetValues() override;
    void EndSetValues() override;
    virtual void ReAnimate();
    // The main module's hook (history off), the formulas of the additional
    // data, the results that wait for missing inputs taken off the message
    // list, then the AfterLastCalculate event.
    void DoAfterLastCalculate(bool Initializing) override;
    virtual void DoBeforeFirstCalculate();
    void DoBeforeTranslate() override;
    void DoAfterTranslate() override;

    // Resets to a new, empty calculation.
    virtual void Storno();

    // The user-defined additional data, owned by the document (never nullptr).
    TFQAdditionalDatas* AdditionalDatas() const { return FAdditionalDatas; }
    // Copies the given fields into the own list, which stays the document's.
    void SetAdditionalDatas(const TFQAdditionalDatas* Value);
    // Before a save: revisor and modification time.
    virtual void SetRevisionData();
    // The running program's version texts.
    virtual void SetVersionInfo();
    // The version text of the program that wrote the document, derived from
    // its version number when it carries none ("?" for a number above 1000).
    QString GetFLUVONVersion() const;
    // Appends " {time of day}" to the identifier, replacing an earlier stamp.
    void AddTimeStamp();
    QString DefaultFileName() const;
    virtual bool GetCharIsPossible() const { return true; }
    virtual bool GetSeriesValid() const { return false; }
    // The items' notes and comments announced again, so that controls show them.
    void CheckForNotes();
    void CheckForComments();

    // Every item available with no message worse than AllowedMessage.
    bool AllAvailable(std::span<TCalcItem* const> Items, tCalcMessageType AllowedMessage) const;
    // Names without item are skipped.
    bool AllAvailable(const QStringList& Names, tCalcMessageType AllowedMessage) const;
    // Fills the check fields of every record.
    bool AllAvailable(std::span<TJSROParam* const> Params,
                      tCalcMessageType DefaultAllowedMessage) const;

    // After reading from a component stream: re-animates and calculates.
    void Loaded() override;
    // From another document only (ECompCalcLink otherwise), through a clone.
    void Assign(const QObject* Source) override;
    using TAncestorCalcModule::Assign;
    void Clone(QObject* AOwner, TAncestorCalcModule*& AClone,
               TCalcMessageContainer* ACalcMessageContainer) override;

    // Main-module passes since the outermost bracket opened.
    int32_t GetCalcCounter() const { return fCalcCounter; }
    void IncCalcCounter() { ++fCalcCounter; }
    int32_t GetIterationLimit() const { return fIterationLimit; }
    void SetIterationLimit(int32_t Value) { fIterationLimit = Value; }
    // More passes than the limit: a runaway chain of recalculations.
    bool GetIterationFailed() const { return fCalcCounter > fIterationLimit; }

    // Calculation files. Silent (automation): every problem raises an
    // Exception with the message text instead of showing a box.
    // True when the file was written; the file is replaced only as a whole.
    virtual bool SaveToFile(const QString& FileName, bool Silent);
    // True when the file was read; on any failure the previous document is
    // back (silent: and the failure's text is raised afterwards).
    virtual bool ReadFromFile(const QString& FileName, bool Silent);
    virtual bool GetFromFile(const QString& FileName, bool Silent);
    // A component stream from memory; with Backup a failure restores the document.
    virtual bool ReadFromStream(TStream& Stream, bool Backup);
    // Reads a component stream from its start into the document and loads it.
    void ReadFromFQ6File(TStream& Stream, bool& Result);
    // The calculation tag: information, messages, additional data, items.
    virtual void SaveToTag(TFQFile* AFile, TQorBinaryTag* ATag);
    virtual void LoadFromTag(TFQFile* AFile, TQorBinaryTag* ATag);
    // LoadFromTag, then OnLoadFromTag.
    void InternalLoadFromTag(TFQFile* AFile, TQorBinaryTag* ATag);
    virtual void DoIfVersionDiffers(int32_t FileVersion, int32_t ProgramVersion,
                                    const QString& FileName);
    // The stored build against the running program's: -1 older, 0 same, 1 newer.
    int32_t CheckOldRelease() const;
    virtual void DoBeforeRead() {}
    virtual void DoAfterOpen(const QString& FileName, bool Silent);
    // Version and language numbers, version texts; the revision data when asked.
    void SetHeaderInfos(bool WithRevision);
    // Fired with the document after it wrote or read its calculation tag.
    TEventList* OnSaveToTag() const { return FOnSaveToTag.get(); }
    TEventList* OnLoadFromTag() const { return FOnLoadFromTag.get(); }

    // Undo history: whole-document states, the current one last.
    void InitHistory();
    // Records the current state (not while undoing, without history or inactive).
    virtual void AddToHistory();
    bool GetCanUndo() const { return fHistory.size() > 1; }
    // Back to the previous state; a state that cannot be read leaves the
    // current one in place and returns false.
    bool UnDo();
    void ClearHistory();
    void FreeHistoryList() { ClearHistory(); }
    void RemoveHistoryEntry(int32_t Index);
    int32_t HistoryCount() const { return static_cast<int32_t>(fHistory.size()); }
    // The "History" property of the component stream.
    void WriteHistory(TStream& Stream);
    void ReadHistory(TStream& Stream);
    void DefineProperties(TFiler& Filer) override;
    bool GetUseHistory() const { return fUseHistory; }
    void SetUseHistory(bool Value) { fUseHistory = Value; }
    int32_t GetMaxHistoryCount() const { return fMaxHistoryCount; }
    // Drops the oldest states above the new limit.
    virtual void SetMaxHistoryCount(int32_t Value);
    bool GetUndoing() const { return fUndoing; }
    // States recorded since the document was made.
    uint64_t StatesRecorded() const { return fStatesRecorded; }
    // The last recorded state (shared, not copied); empty without one.
    QByteArray LastHistoryState() const {
        return fHistory.empty() ? QByteArray() : fHistory.back();
    }
    // Closes a step that was seen to leave the document exactly as it was
    // as its calculation cycle would close: the last state is recorded once
    // more (not while undoing, without history or inactive) and the
    // auto-save copy falls due as usual, without writing the state anew.
    void RepeatLastHistoryState();

    // The snapshot a value dialog takes and restores on cancel.
    void TakeSnapShot();
    bool RestoreFromSnapShot();
    void ClearSnapShot();
    // Puts Other (an empty one when none) in place of the snapshot and hands
    // back the one that was there: a dialog opened from another dialog that
    // holds a snapshot restores its own and leaves the other's in place.
    std::unique_ptr<TSnapShot> ExchangeSnapShot(std::unique_ptr<TSnapShot> Other);

    // Auto-save: a copy at most every 30 seconds while active (clock: CompCalcLink::Now).
    virtual void CheckAutoSave();
    // Writes the copy now; failures are silent.
    void AutoSave();
    void DeleteAutoSaveFile();
    // The folder, the GUID with braces, "." and the file extension; empty without folder.
    QString AutoSaveFileName() const;
    TDateTime GetLastAutoSaved() const { return fLastAutoSaved; }

    // Identity.
    const QUuid& GetGUID() const { return FGUID; }
    // Registry form with braces.
    QString GetGUIDAsStr() const;
    // A text that is no GUID leaves the identity unchanged.
    void SetGUIDAsStr(const QString& Value);
    void CreateNewGUID();

    int32_t GetVersionNo() const { return fVersionNo; }
    void SetVersionNo(int32_t Value) { fVersionNo = Value; }
    int32_t GetLanguageNo() const { return fLanguageNo; }
    void SetLanguageNo(int32_t Value) { fLanguageNo = Value; }
    void SetFLUVONVersion(const QString& Value) { fFLUVONVersion = Value; }
    const QString& GetFLUVONServicePack() const { return fFLUVONServicePack; }
    void SetFLUVONServicePack(const QString& Value) { fFLUVONServicePack = Value; }
    const QString& GetFLUVONBuild() const { return fFLUVONBuild; }
    void SetFLUVONBuild(const QString& Value) { fFLUVONBuild = Value; }
    const QString& GetFLUVONRelease() const { return fFLUVONRelease; }
    const QString& GetReadOldFileInfo() const { return fReadOldFileInfo; }
    void SetReadOldFileInfo(const QString& Value) { fReadOldFileInfo = Value; }
    bool GetIgnoreDifferentNames() const { return fIgnoreDifferentNames; }
    void SetIgnoreDifferentNames(bool Value) { fIgnoreDifferentNames = Value; }
    bool GetFireEvents() const { return fFireEvents; }
    // Also for every source of the main module.
    void SetFireEvents(bool Value);
    bool GetSuppressMessages() const { return FSuppressMessages; }
    void SetSuppressMessages(bool Value) { FSuppressMessages = Value; }
    // Takes the document out of the process-wide document list (its
    // listeners forget it there); a document out of the list may then be
    // calculated and freed on a thread of its own. Main thread only.
    void LeaveDocumentList();
    // Whether a calculation shows the hourglass; documents owned by another
    // document and copies calculated in the background do not.
    bool GetChangeScreenCursor() const { return fChangeScreenCursor; }
    void SetChangeScreenCursor(bool Value) { fChangeScreenCursor = Value; }
    bool GetSuppressAutosave() const { return FSuppressAutosave; }
    void SetSuppressAutosave(bool Value) { FSuppressAutosave = Value; }
    bool GetStornoMode() const { return FStornoMode; }
    bool GetOldFileFormat() const { return FOldFileFormat; }
    void SetOldFileFormat(bool Value) { FOldFileFormat = Value; }

    // The header items of the main module (nullptr without one); writing
    // replaces the main module's reference.
    tCalcString* Identifier() const;
    void SetIdentifier(tCalcString* Value);
    tHeaderParameter* WhenModified() const;
    void SetWhenModified(tHeaderParameter* Value);
    tHeaderParameter* WhenCreated() const;
    void SetWhenCreated(tHeaderParameter* Value);
    tCalcString* Author() const;
    void SetAuthor(tCalcString* Value);
    tCalcString* Revisor() const;
    void SetRevisor(tCalcString* Value);
    TModifyParameter* PEnv() const;
    void SetPEnv(TModifyParameter* Value);
    // The texts kept by the authors module.
    QString OriginalAuthor() const;
    void SetOriginalAuthor(const QString& Value);
    QString OriginalRevisor() const;
    void SetOriginalRevisor(const QString& Value);

protected:
    // A field changed: the document refreshes inside one bracket, whose
    // outermost close evaluates the formulas.
    void AdditionalDatasChange(QObject* Sender);
    // At the end of a cycle a message that misses a value (a request for an
    // input, a failure, an unknown modulus) goes when the value is there;
    // and while the document lacks inputs the person has not given, the
    // values that could not be calculated wait for them: the missing inputs
    // are listed, the failures (message 103) are not.
    void DropUntrueMessages();

    // Owned documents, in ownership order: the children that are documents,
    // looked for again after the children change.
    const std::vector<TSuperCalcModule*>& OwnedDocuments() const;
    template <class Call> void ForOwnedDocuments(Call OnDocument) const;
    // A child came or went: the owned documents are looked for again.
    void childEvent(QChildEvent* Event) override;

    // The document as a component stream, and read back from one (with Loaded).
    void WriteState(TStream& Stream);
    void ReadState(TStream& Stream);
    // Storno with the events switched off (and on again, also on failure).
    void QuietStorno();
    // After a failure: set-values brackets closed, then a quiet reset.
    void ResetForRestore();
    // Back to a written state after a failure: ResetForRestore, then the state.
    void RestoreState(TStream& Stream);
    // The calculation tag into the file object, which then writes the whole
    // file into Bytes under FileName.
    void WriteCalculationFile(TFQFile& AFile, const QString& FileName, TStream& Bytes,
                              bool SetInfos);
    // The two run-time attributes of the file object.
    void SetRuntimeAttributes(TFQFile* AFile);
    // The open calculation file of the document's GUID, made when missing; a
    // file made here belongs to the document.
    TFQFile* OwnFileOfGUID();
    // Frees the files the document made, but with KeepCurrent the one of its
    // current GUID: the open-file list keeps no file of a gone document.
    void ReleaseOwnFiles(bool KeepCurrent);
    // Shows Value as the screen's cursor: the hourglass is no longer held.
    void RestoreScreenCursor(Qt::CursorShape Value);
    // After a failed read: the text shown (silent: raised once restored).
    void RestoreAfterFailedRead(TMemoryStream& Backup, const QString& Text, bool Silent);
    // Appends the state State gives (taken before the oldest states above
    // the limit are dropped), as undoing, then tells the main module.
    void RecordHistoryState(const std::function<QByteArray()>& State);

    TDateTime fLastAutoSaved = 0;
    int32_t fLanguageNo = 0;
    int32_t fVersionNo = CompCalcLink::cProgramVersionNo;
    QString fFLUVONVersion;
    QString fFLUVONBuild;
    QString fFLUVONRelease;
    QString fFLUVONServicePack;
    TMainCalcModule* fMainCalcModule = nullptr;
    int32_t fSetValuesCounter = 0;
    uint64_t fBracketsOpened = 0;
    uint64_t fStatesRecorded = 0;
    bool fActiveStore = false;
    bool fSwitchingOn = false;
    bool fChangeScreenCursor = true;
    TCMAuthors* fCMAuthors = nullptr;
    TCalcConnector* fCalcConnectorAuthors = nullptr;
    TCalcSource* fCalcSourceCustomMCM1 = nullptr;
    TCalcSource* fCalcSourceAuthors = nullptr;
    Qt::CursorShape fCursorStore = Qt::ArrowCursor;
    // The hourglass of an open cycle is this document's to take back.
    bool fHoldsWaitCursor = false;
    bool fUseHistory = true;
    int32_t fMaxHistoryCount = 0;
    bool fUndoing = false;
    bool fIgnoreDifferentNames = false;
    bool FStornoMode = false;
    QUuid FGUID;
    bool FOldFileFormat = false;
    bool fRecursiveSCM = true;
    QString fReadOldFileInfo;
    bool fFireEvents = true;
    bool FSuppressMessages = false;
    bool FSuppressAutosave = false;
    bool fCleaningUpAfterLastCalculate = false;
    int32_t fCalcCounter = 0;
    int32_t fIterationLimit = 10000;
    std::vector<QByteArray> fHistory;
    std::unique_ptr<TSnapShot> fSnapShot;
    std::unique_ptr<TEventList> FOnSaveToTag;
    std::unique_ptr<TEventList> FOnLoadFromTag;
    TFQAdditionalDatas* FAdditionalDatas = nullptr;
    // The open calculation files this document made (OwnFileOfGUID).
    QList<QPointer<TFQFile>> fOwnFiles;
    bool fInDocumentList = true;
    // The children that are documents, found once after the children or a
    // child's being a document changed: every bracket of every module asks.
    mutable std::vector<TSuperCalcModule*> fOwnedDocuments;
    mutable bool fOwnedDocumentsValid = false;

private:
    // Opens the brackets of the screen sources as a cycle starts, and ends
    // them (with a refresh unless the document goes) as it ends.
    void HoldScreenSources();
    void ReleaseScreenSources(bool WithRefresh);
    std::vector<QPointer<TCalcSource>> fScreenSources;
    // The screen sources in a bracket of the running cycle.
    std::vector<QPointer<TCalcSource>> fHeldScreenSources;
};
