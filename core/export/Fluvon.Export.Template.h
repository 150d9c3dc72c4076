// An export template: one template file with its settings files, the
// calculations a run covers, the evaluation of its meta texts with their
// loops and conditions, and the run itself. The concrete writers fill in
// the scan (with its bookmarks) and the result files; showing a result goes
// through the formats registry, so this unit opens no window.
#pragma once

#include "base/rtl/DateUtils.h"
#include "core/document/Fluvon.Parser.Utils.h"
#include "core/export/Fluvon.Export.Decl.h"
#include "core/export/Fluvon.Export.TemplateBase.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class QWidget;
class TFQFile;
class TMemIniFile;
class TExportTemplateSettings;
class TExpTempLoop;
class TExpTempCondition;
class TQorBinaryTag;

class TExportTemplate : public TExportTemplateBase {
public:
    // Reads the settings files beside AFileName and enters the global
    // template list.
    explicit TExportTemplate(const QString& AFileName);
    ~TExportTemplate() override;

    // Sets the template file name and derives the settings file names
    // (name + ".fqe", the older form in Windows-1252, and name + ".fqe_u8"
    // in UTF-8), reading each that exists, the UTF-8 one last so that it wins.
    void SetFileName(const QString& Value);
    const QString& IniFileName() const { return FIniFileName; }
    const QString& IniFileNameU() const { return FIniFileNameU; }
    // The UTF-8 file when it exists, else the older one, else nothing.
    void LoadFromIni() override;
    bool LoadFromIniA();
    bool LoadFromIniU();
    // Writes the UTF-8 file. A failed write shows a warning, reads the
    // settings from disk again and gives false.
    bool SaveToIni() { return SaveToIniU(); }
    bool SaveToIniU();
    // Writes the older file; raises when it cannot be written.
    bool SaveToIniA();
    // Deletes both settings files.
    void DelIni();
    void DelIniA();
    void DelIniU();
    // A date of the settings was stored in another form than the current
    // one, so the file is to be written again.
    bool IniNeedsRewrite() const { return FIniNeedsRewrite; }
    // Copy the settings an editor works on to and from a detached record.
    virtual void WriteToSettings(TExportTemplateSettings& Settings) const;
    virtual void ReadFromSettings(const TExportTemplateSettings& Settings);
    // Drops module names that name no document class; none left means all.
    void ValidateModules();

    const QString& Caption() const { return FCaption; }
    void SetCaption(const QString& Value) { FCaption = Value; }
    // The caption followed by " (" + the template's file name without folder + ")".
    QString Hint() const;
    // The template file lies in the public template folder of the program
    // options (or below it).
    bool IsPublic() const;
    // When another template of the global list of this class and scope has
    // the caption, " - Kopie" is appended (unless the caption holds it) and
    // then " (1)", " (2)" ... counted up until no other has it; the settings
    // are saved.
    void MakeUniqueCaption();
    // Opens the template file with the program the desktop has for its kind.
    virtual void OpenTemplate();
    const QString& Description() const { return FDescription; }
    void SetDescription(const QString& Value) { FDescription = Value; }
    TDateTime Created() const { return FCreated; }
    TDateTime Modified() const { return FModified; }
    // The delimiters of meta texts; an empty text gives the class default.
    QString BeginMeta() const { return FBeginMeta.isEmpty() ? DefaultBeginMeta() : FBeginMeta; }
    void SetBeginMeta(const QString& Value) { FBeginMeta = Value; }
    QString EndMeta() const { return FEndMeta.isEmpty() ? DefaultEndMeta() : FEndMeta; }
    void SetEndMeta(const QString& Value) { FEndMeta = Value; }
    virtual QString DefaultBeginMeta() const { return QStringLiteral("{"); }
    virtual QString DefaultEndMeta() const { return QStringLiteral("}"); }
    const QString& BeginComment() const { return FBeginComment; }
    void SetBeginComment(const QString& Value) { FBeginComment = Value; }
    const QString& EndComment() const { return FEndComment; }
    void SetEndComment(const QString& Value) { FEndComment = Value; }
    TEExpTempIterations Iterations() const { return FIterations; }
    TEExpTempConditions Conditions() const { return FConditions; }
    // Every calculation kind, or the document classes of Modules.
    bool WantAllModules() const { return FWantAllModules; }
    void SetWantAllModules(bool Value) { FWantAllModules = Value; }
    const QStringList& Modules() const { return FModules; }
    void SetModules(const QStringList& Value) { FModules = Value; }
    // The calculation kinds of Modules; names of no kind are skipped.
    TCalcKinds CalcKinds() const;
    // Results are also offered as PDF; only workbook templates offer it.
    virtual bool WantOfferPdf() const { return false; }
    TEExpTempCalcCount CalcCount() const { return FCalcCount; }
    void SetCalcCount(TEExpTempCalcCount Value) { FCalcCount = Value; }
    // Continuous always; one page or one file per calculation only while
    // the scan met no loop over the calculations.
    virtual bool IsCalcCountAllowed(TEExpTempCalcCount ACalcCount) const;
    TEParamSelection Parameters() const { return FParameters; }
    void SetParameters(TEParamSelection Value) { FParameters = Value; }
    TETableSelection Tables() const { return FTables; }
    void SetTables(TETableSelection Value) { FTables = Value; }
    TEGraphicSelection Graphics() const { return FGraphics; }
    void SetGraphics(TEGraphicSelection Value) { FGraphics = Value; }
    TEventList* OnFileNameChange() const { return FOnFileNameChange.get(); }
    TEventList* OnIniContentChange() const { return FOnIniContentChange.get(); }

    // Evaluates one meta text (delimiters included) over the current
    // calculation. With WantString the value is a text; IsDateTime tells
    // that a number is a date and time. Problems become messages.
    virtual void Parse(const QString& S, bool WantString, QVariant& Value, bool& IsDateTime);
    // The messages of the run; those a value command posts before the
    // leading calculation loop wait in PotentialParseMsgs until it begins.
    TExportMsgList& ParseMsgs() { return FParseMsgs; }
    TExportMsgList& PotentialParseMsgs() { return FPotentialParseMsgs; }
    // Where the scan stands; the writers keep it up to date.
    TParsePos* CurrentPosition() const { return FCurrentPosition.get(); }
    // The scan back at the start of the template.
    virtual void ResetCurrentPosition();
    // Inside a false condition or a loop without elements text and values
    // are dropped.
    void BeginErase() { ++FEraseCount; }
    void EndErase() { --FEraseCount; }
    bool IsErasing() const { return FEraseCount > 0; }
    // Workbook ranges marked for deletion, each once.
    const QStringList& DeleteAreas() const { return FDeleteAreas; }
    bool HasLoop() const { return FHasLoop; }
    bool HasCalcLoop() const { return FHasCalcLoop; }
    bool IsInCalcLoop() const { return FIsInCalcLoop; }
    int32_t OpenLoopCount() const { return int32_t(FLoopStack.size()); }
    int32_t OpenConditionCount() const { return int32_t(FConditionStack.size()); }
    // Scans that met page or group loops over a file without pages.
    int32_t PageIssueCount() const { return FPageIssueCount; }
    // The calculation the scan stands on; none outside the run's range.
    TFQFile* CurrentCalculation();

    TEExportMode ExportMode() const { return FExportMode; }

    TEExpTempCalculationMode CalculationMode() const { return FCalculationMode; }
    void SetCalculationMode(TEExpTempCalculationMode Value) { FCalculationMode = Value; }
    // The module window whose current calculation a run in etcmCurrent
    // exports; may be absent.
    QObject* FQForm() const { return FFQForm; }
    void SetFQForm(QObject* Value) { FFQForm = Value; }
    // The calculations the caller has open (not owned); etcmAllOpen covers
    // them, or every open calculation file when the list is empty.
    QList<TFQFile*>& OpenFileList() { return FOpenFileList; }

    // Calculation selection of etcmSelection.
    void AddCalculation(TFQFile* AFile);
    // The open calculation file of that name, or the name alone.
    void AddCalculation(const QString& AFileName);
    void DelCalculation(int32_t AIndex);
    void ClearCalculations();

    // By the calculation mode; an invalid mode raises EFQExportInvalidSelection.
    int32_t CalculationCount();
    // The calculation at AIndex of the run; none outside the range. A
    // selected name without open file is loaded into the run's work file
    // when reached (raising when it cannot be read).
    TFQFile* Calculation(int32_t AIndex);
    // The file name of calculation AIndex; empty outside the range.
    QString CalculationFileName(int32_t AIndex);
    int32_t CurrentCalculationIndex() const { return FCurrentCalculationIndex; }

    // Runs the export. Failures never escape: they are recorded in
    // LastError and shown as one error box after the run. The integer is
    // not used.
    virtual void Process(TEExportMode AMode, int32_t AParam = -1);
    // The error text of the last run, empty when it succeeded: the message
    // and the stage code in brackets.
    const QString& LastError() const { return FLastError; }
    // The user cancelled the last run; callers skip saving and showing.
    bool ExportAborted() const { return FExportAborted; }
    // Whether a failed run shows its error box (default); callers that pass
    // LastError on, such as the automation server, switch it off.
    bool WantErrorBox() const { return FWantErrorBox; }
    void SetWantErrorBox(bool Value) { FWantErrorBox = Value; }
    // Shows the result through the result window registered for the
    // template's class; nothing when none is registered.
    virtual void ShowResult();
    // Writes the result files into AFolderName; nothing here.
    virtual void SaveResult(const QString& AFolderName, bool SavePdfOnly,
                            const QString& APdfFolderName);
    // Asks where to save and saves the result; false when nothing was saved
    // (always here: only workbook results are saved through a dialog).
    virtual bool SaveWithDialog(bool /*WantPdf*/) { return false; }
    TExportProcessOptions ExportProcessOptions() const { return FExportProcessOptions; }
    void SetExportProcessOptions(TExportProcessOptions Value) { FExportProcessOptions = Value; }
    // Releases what the run produced; nothing here.
    virtual void CleanupTemplate() {}
    // Number of result files of the last run.
    virtual int32_t GetExpFileCount() const { return 1; }
    int32_t ExpFileCount() const { return GetExpFileCount(); }

    // A result file name for calculation AIndex: its identifier when asked
    // and not empty, else the caption (and " " + AIndex above 0), made a
    // valid file name, followed by "." and the extension of the kind.
    QString FileNameOfCalculation(int32_t AIndex, bool WantIdentifier);
    // The first file extension of the template's kind, without point.
    QString KindExtension() const;

    // The export permission the caller grants the run (kept for the writers).
    bool CanExport() const { return FCanExport; }
    void SetCanExport(bool Value) { FCanExport = Value; }
    // The window's current calculation for etcmCurrent; the module windows
    // install it, so that this unit needs no window.
    using TCurrentCalculationHook = std::function<TFQFile*(QObject* Form)>;
    static void SetCurrentCalculationHook(TCurrentCalculationHook Hook);
    // Writes the document of the window into its calculation file, so that
    // a check sees what the window shows; installed by the module windows.
    using TWriteDocumentHook = std::function<void(QObject* Form)>;
    static void SetWriteDocumentHook(TWriteDocumentHook Hook);
    // Runs the template over the window's current calculation without a
    // result, which fills the messages (and what a writer learns of the
    // template file); the document is written into its file first.
    void CheckTemplate();

protected:
    // The progress window "Die Dateien werden gespeichert ..." while the
    // writers save their result files, without a cancel; closed when it goes.
    class TSavingProgress {
    public:
        TSavingProgress();
        ~TSavingProgress();
        TSavingProgress(const TSavingProgress&) = delete;
        TSavingProgress& operator=(const TSavingProgress&) = delete;

    private:
        QWidget* fWindow = nullptr;
    };

    virtual void FileNameChange() {}
    // Reads the keys of the settings; false when a date was stored in
    // another form than the current one.
    virtual bool InternalLoadFromIni(TMemIniFile& Ini);
    // Sets Modified to now and writes the keys.
    virtual void InternalSaveToIni(TMemIniFile& Ini);
    // The scan position as a text, and continuing the scan there; each
    // writer that scans meta texts provides both.
    virtual QString CreateBookmark();
    virtual void GotoBookmark(const QString& ABookmark);
    // Positions of the scan become positions of that class.
    void SetPositionClass(TParsePosClass AClass);
    // A writer that scans part by part starts each part without the loop
    // flags of the earlier ones.
    void ResetLoopFlags() {
        FHasLoop = false;
        FHasCalcLoop = false;
    }
    // The writer has dealt with the marked areas.
    void ClearDeleteAreas() { FDeleteAreas.clear(); }
    // Posts a message at the current position.
    void AddParseMsg(TEParseMsgKind AKind, TEParseMsgClass AClass, const QString& AScope);

    virtual void BeforeProcess();
    virtual void DoProcess();
    // Warns of blocks left open and drops the marked areas.
    virtual void AfterProcess();
    // Scans the template once for the current calculation.
    virtual void DoParseStep() {}
    virtual void DoNextFile() {}
    // Opens page APage (from 1) of the result; the scan starts again.
    virtual void DoNextPage(int32_t APage);
    // Names the current page of the result; nothing here.
    virtual void RenamePage(const QString& /*AName*/) {}
    // Stores the index and shows it in the progress window.
    void SetCurrentCalculationIndex(int32_t AIndex);
    // The writer's scan of the current calculation has run to its end.
    bool ScanComplete() const { return FScanComplete; }
    void SetScanComplete(bool Value) { FScanComplete = Value; }
    // The progress window of the run reports cancel; lets the message loop
    // run first so that its button is seen.
    bool ProgressCanceled();

private:
    // One open block: a loop or a condition.
    struct TBlock {
        std::unique_ptr<TExpTempLoop> Loop;
        std::unique_ptr<TExpTempCondition> Condition;
    };
    struct TCalculationEntry {
        QString FileName;
        QPointer<QObject> File;
    };
    void RefreshOpenCalculations();
    void ClearBlocks();
    TExpTempLoop* FindLoop(const QString& AName) const;
    // ALoop is a parameter loop whose current element is an item of the
    // calculation the scan stands on.
    bool IsItemOfCurrentCalculation(const TExpTempLoop* ALoop) const;
    void CalcLoopHint(TEParseMsgClass AClass, const QString& ACommand, const QString& AArg);
    QVariant DoParam(const QStringList& Args, const QString& ACommand, bool IsU, bool WantString,
                     bool& IsDateTime);
    QVariant DoAddParam(const QStringList& Args, const QString& ACommand, bool WantString,
                        bool& IsDateTime);
    QString DoInfos(const QStringList& Args) const;
    QVariant DoExpression(const QString& AText, bool* ATruth);
    void DoLoop(const QStringList& Args);
    void DoIf(const QString& AText);
    void DoElse();
    void DoEnd();
    void DoDeleteArea(const QStringList& Args, const QString& AText);
    void BuildLoopElements(TExpTempLoop& ALoop);

    // Meta texts already taken apart in this run, by their full text.
    struct TParsedMetas;
    std::unique_ptr<TParsedMetas> FParsedMetas;
    // What Param commands read of the item they stand on, read once per item.
    struct TParamItem;
    std::unique_ptr<TParamItem> FParamItem;
    // Counts the reads into the work file, so that nothing read of an
    // earlier content is taken for the present one.
    uint64_t FWorkFileLoads = 0;
    QString FIniFileName;
    QString FIniFileNameU;
    std::unique_ptr<TMemIniFile> FIniA;
    std::unique_ptr<TMemIniFile> FIniU;
    bool FIniNeedsRewrite = false;
    QString FCaption;
    QString FDescription;
    TDateTime FCreated = 0;
    TDateTime FModified = 0;
    QString FBeginMeta;
    QString FEndMeta;
    QString FBeginComment = QStringLiteral("/*");
    QString FEndComment = QStringLiteral("*/");
    TEExpTempIterations FIterations = etiDefault;
    TEExpTempConditions FConditions = etcDefault;
    bool FWantAllModules = true;
    QStringList FModules;
    TEParamSelection FParameters = psNone;
    TETableSelection FTables = tsNoneTables;
    TEGraphicSelection FGraphics = gsNone;
    std::unique_ptr<TEventList> FOnFileNameChange;
    std::unique_ptr<TEventList> FOnIniContentChange;
    TEExpTempCalcCount FCalcCount = etccContinous;
    TEExportMode FExportMode = emExport;
    TExportProcessOptions FExportProcessOptions;
    TEExpTempCalculationMode FCalculationMode = etcmCurrent;
    QPointer<QObject> FFQForm;
    bool FCanExport = true;
    TExportMsgList FParseMsgs;
    TExportMsgList FPotentialParseMsgs;
    std::unique_ptr<TParsePos> FCurrentPosition;
    int32_t FEraseCount = 0;
    QStringList FDeleteAreas;
    // Every open block in opening order, and the open loops and conditions.
    std::vector<TBlock> FStack;
    std::vector<TExpTempLoop*> FLoopStack;
    std::vector<TExpTempCondition*> FConditionStack;
    bool FHasLoop = false;
    bool FHasCalcLoop = false;
    bool FIsInCalcLoop = false;
    bool FCalcLoopWarningShown = false;
    int32_t FPageIssueCount = 0;
    QList<TFQFile*> FOpenFileList;
    std::vector<TCalculationEntry> FCalculations;
    std::vector<QPointer<QObject>> FOpenCalculations;
    int32_t FCurrentCalculationIndex = 0;
    // Selected names without open file are read into it one at a time.
    std::unique_ptr<TFQFile> FWorkFile;
    bool FWorkFileLoaded = false;
    QString FLastError;
    // Where the run stands, named in an error text.
    int32_t FStageCode = 0;
    bool FWantErrorBox = true;
    bool FExportAborted = false;
    bool FScanComplete = true;
    // The progress window of the current run; none outside a run.
    QPointer<QObject> FProgress;
};
