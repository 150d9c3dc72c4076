// The workbook writer: fills workbook templates sheet by sheet (filled from
// the calculations, copied unchanged or left out, as each sheet's settings
// say), repeating rows and cells of loops, removing erased rows, marked
// areas and, on request, hidden rows and columns, and saves the results as
// .xlsx workbooks and, on request, one PDF per sheet.
#pragma once

#include "core/export/Fluvon.Export.Template.h"
#include "core/export/Fluvon.Export.TemplateSettings.h"
#include "core/export/Fluvon.Export.Utils.h"
#include "core/export/Fluvon.Export.Workbook.h"

#include <QDateTime>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <vector>

class QTemporaryDir;

// What a check pass found on one template sheet.
class TWorkSheetProp {
public:
    QString Name;
    bool HasCalcLoop = false;
    bool HasLoop = false;
    bool HasMetaTags = false;
    void ResetForParsing() { HasCalcLoop = HasLoop = HasMetaTags = false; }
    // "enthaelt Schleife ueber Berechnungen", "enthaelt evtl. Export-Tags"
    // or nothing (translated).
    QString InfoStr() const;
};

class TFlexcelExpTemplate : public TExportTemplate {
public:
    // What the save dialog is asked and answers: the folder it starts in,
    // the filters, the proposed name and the chosen filter; it returns
    // whether the user confirmed and puts the chosen name into FileName.
    struct TSaveDialogRequest {
        QObject* Owner = nullptr;
        QString Folder;
        QStringList Filters;
        QString FileName;
        int32_t FilterIndex = 0;
    };
    using TSaveDialogHook = std::function<bool(TSaveDialogRequest&)>;
    // Opens a file with the desktop's program for it; true when it started.
    using TOpenFileHook = std::function<bool(const QString& FileName)>;
    // Tests replace the dialog and the opening; none restores the defaults.
    static void SetSaveDialogHook(TSaveDialogHook AHook);
    static void SetOpenFileHook(TOpenFileHook AHook);

    explicit TFlexcelExpTemplate(const QString& AFileName);
    ~TFlexcelExpTemplate() override;

    TEExportTemplateKind GetTemplateKind() const override { return etkExcel; }
    bool WantOfferPdf() const override { return FWantOfferPdf; }
    void SetWantOfferPdf(bool Value) { FWantOfferPdf = Value; }
    void Assign(const TExportTemplateBase& Source) override;
    void WriteToSettings(TExportTemplateSettings& Settings) const override;
    void ReadFromSettings(const TExportTemplateSettings& Settings) override;

    // The template workbook, opened when needed; none without file.
    TWorkbook* TempFile();
    // Result workbooks (none in a check), their names (replaced by the full
    // path once saved) and the PDF files written for each.
    TWorkbook* ExpFiles(int32_t AIndex) const;
    QString ExpFileNames(int32_t AIndex) const;
    QStringList PdfFileNames(int32_t AIndex) const;
    int32_t GetExpFileCount() const override { return int32_t(FExpFiles.size()); }
    int32_t CurrentFileIndex() const { return FCurrentFileIndex; }
    TWorkbook* CurrentExpFile() const { return ExpFiles(FCurrentFileIndex); }
    int32_t CurrentSheet() const;
    // Appends a result named S; outside a check with a workbook of one
    // placeholder sheet, which the first filled or copied sheet replaces.
    virtual void AddExpFile(const QString& S);

    // The sheet entries of the settings, made to match the template file
    // whenever the file has changed.
    int32_t WorkSheetCount();
    TWorkSheetIniSettings* WorkSheetIniSettings(int32_t AIndex);
    // What a check found per template sheet; a check runs when they are
    // missing or their number differs from the sheets'.
    TWorkSheetProp* WorkSheetProps(int32_t AIndex);
    // Reads the settings file again and lists the sheet names.
    void SheetNamesToStrings(QStringList& AList);

    void ResetCurrentPosition() override;
    // Saves every result into AFolderName (one file per calculation) or
    // through the save dialog, and the PDF files into APdfFolderName. A file
    // that cannot be written stops the saving and raises EFQExport with
    // "Die Datei %s konnte nicht gespeichert werden." and the reason.
    void SaveResult(const QString& AFolderName, bool SavePdfOnly,
                    const QString& APdfFolderName) override;
    bool SaveWithDialog(bool WantPdf) override;
    // The save dialog for result 0, as a workbook or as PDF of its active
    // sheet; true when the user confirmed and the file was written.
    bool SaveSingleExpFile(const QString& AName, bool IsPdf, const QString& AFolder);
    // Several results are not saved through the dialog.
    bool SaveMultipleExpFiles() { return false; }
    void ShowResult() override;
    void PdfPreview();
    void CleanupTemplate() override;

protected:
    bool InternalLoadFromIni(TMemIniFile& Ini) override;
    void InternalSaveToIni(TMemIniFile& Ini) override;
    void BeforeProcess() override;
    void AfterProcess() override;
    void DoParseStep() override;
    void DoNextFile() override;
    void DoNextPage(int32_t APage) override;
    void RenamePage(const QString& AName) override;
    // "result sheet:source column:source row:position in the cell".
    QString CreateBookmark() override;
    void GotoBookmark(const QString& ABookmark) override;

private:
    void FillSheet(int32_t ASheet);
    TCellValue ProcessCell(const TCellValue& AValue, TWorkSheetProp* AProp);
    void SetSheetCaption(const QString& AText);
    void CheckTemplateFile();
    void DeleteHidden(TWorksheet& ASheet);
    TExcelParsePos* Position() const;

    std::unique_ptr<TWorkbook> FTempFile;
    std::vector<std::unique_ptr<TWorkbook>> FExpFiles;
    QStringList FExpFileNames;
    std::vector<QStringList> FPdfFileNames;
    int32_t FCurrentFileIndex = -1;
    int32_t FCurrentSheet = 1;
    bool FWantOfferPdf = false;
    TExportTemplateSettings FSheets;
    std::vector<std::unique_ptr<TWorkSheetProp>> FProps;
    // Scan state.
    int32_t FSrcRow = 1, FSrcCol = 1, FDestRow = 1, FDestCol = 1, FCellPos = 1;
    bool FJumped = false;
    bool FDeletePlaceholder = false;
    bool FInRun = false;
    std::map<int32_t, int32_t> FFormatMap;
    int32_t FLastFormat = 0;
    TTwoIntList FCovered;
    // The template file as last seen.
    qint64 FFileSize = -1;
    QDateTime FFileTime;
    int32_t FFilePermissions = -1;
    // Unsaved results shown are written into it; removed with the template.
    std::unique_ptr<QTemporaryDir> FShowFolder;
};
