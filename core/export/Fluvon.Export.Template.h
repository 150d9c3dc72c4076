// An export template: one template file with its settings, the
// calculations a run covers and the run itself. The concrete writers fill
// in the scan and the result files; showing a result goes through the
// formats registry, so this unit opens no window.
#pragma once

#include "core/export/Fluvon.Export.Decl.h"
#include "core/export/Fluvon.Export.TemplateBase.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class TFQFile;

class TExportTemplate : public TExportTemplateBase {
public:
    // Reads the settings files beside AFileName and enters the global
    // template list.
    explicit TExportTemplate(const QString& AFileName);
    ~TExportTemplate() override;

    // The settings files: the template file name followed by ".fqe" (older
    // form) and ".fqe_u8" (UTF-8).
    QString IniFileName() const { return FileName() + QStringLiteral(".fqe"); }
    QString IniFileNameU() const { return FileName() + QStringLiteral(".fqe_u8"); }
    // Reads caption, description and layout; the UTF-8 file wins.
    void LoadFromIni();

    const QString& Caption() const { return FCaption; }
    void SetCaption(const QString& Value) { FCaption = Value; }
    const QString& Description() const { return FDescription; }
    TEExpTempCalcCount CalcCount() const { return FCalcCount; }
    void SetCalcCount(TEExpTempCalcCount Value) { FCalcCount = Value; }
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
    // The error text of the last run, empty when it succeeded.
    const QString& LastError() const { return FLastError; }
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
    // The markers around the meta texts of the template file (kept for the
    // writers that read meta texts).
    const QString& BeginMarker() const { return FBeginMarker; }
    void SetBeginMarker(const QString& Value) { FBeginMarker = Value; }
    const QString& EndMarker() const { return FEndMarker; }
    void SetEndMarker(const QString& Value) { FEndMarker = Value; }

    // The window's current calculation for etcmCurrent; the module windows
    // install it, so that this unit needs no window.
    using TCurrentCalculationHook = std::function<TFQFile*(QObject* Form)>;
    static void SetCurrentCalculationHook(TCurrentCalculationHook Hook);

protected:
    virtual void BeforeProcess();
    virtual void DoProcess();
    virtual void AfterProcess() {}
    // Scans the template once for the current calculation.
    virtual void DoParseStep() {}
    virtual void DoNextFile() {}
    virtual void DoNextPage(int32_t /*APage*/) {}
    void SetCurrentCalculationIndex(int32_t AIndex) { FCurrentCalculationIndex = AIndex; }

private:
    struct TCalculationEntry {
        QString FileName;
        QPointer<QObject> File;
    };
    void RefreshOpenCalculations();

    QString FCaption;
    QString FDescription;
    TEExpTempCalcCount FCalcCount = etccContinous;
    TEExportMode FExportMode = emExport;
    TExportProcessOptions FExportProcessOptions;
    TEExpTempCalculationMode FCalculationMode = etcmCurrent;
    QPointer<QObject> FFQForm;
    bool FCanExport = true;
    QString FBeginMarker;
    QString FEndMarker;
    QList<TFQFile*> FOpenFileList;
    std::vector<TCalculationEntry> FCalculations;
    std::vector<QPointer<QObject>> FOpenCalculations;
    int32_t FCurrentCalculationIndex = 0;
    // Selected names without open file are read into it one at a time.
    std::unique_ptr<TFQFile> FWorkFile;
    bool FWorkFileLoaded = false;
    QString FLastError;
    bool FWantErrorBox = true;
};
