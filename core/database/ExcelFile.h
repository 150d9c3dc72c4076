// Reading spreadsheet workbooks cell by cell for the importers: any sheet of
// an .xlsx/.xlsm workbook (cached results of formulas) or of an .xls
// workbook. Binary .xlsb workbooks are not read. The exporters build a new
// workbook of one sheet here and save it as .xlsx. The workbooks are read
// and written by the program's workbook layer.
#pragma once

#include "core/export/Fluvon.Export.Workbook.h"

#include <QString>

#include <memory>

class TExcelFile {
public:
    // An empty workbook of one sheet.
    TExcelFile();
    // Opens the workbook with its active sheet active; raises EExcelFile
    // with the reason for a file that cannot be read or an .xlsb workbook.
    explicit TExcelFile(const QString& FileName);
    ~TExcelFile();
    TExcelFile(const TExcelFile&) = delete;
    TExcelFile& operator=(const TExcelFile&) = delete;

    // Replaces the workbook with a new one of SheetCount empty sheets.
    void NewFile(int32_t SheetCount = 1);
    // Replaces the workbook with the file's (see the constructor).
    void Open(const QString& FileName);

    const QString& ActiveSheetName() const;
    int32_t SheetCount() const;
    // Sheets from 1.
    int32_t ActiveSheet() const;
    void SetActiveSheet(int32_t Index);
    // Row and column from 1; an empty cell gives an empty value.
    TCellValue GetCellValue(int32_t Row, int32_t Column) const;
    // The cell's text: a number as its shortest round-trip text.
    QString GetStringFromCell(int32_t Row, int32_t Column) const;

    // Writing into the active sheet; a cell keeps its format.
    void SetCellValue(int32_t Row, int32_t Column, const TCellValue& Value);
    // The number of a format equal to Format, added when there is none.
    int32_t AddFormat(const TCellFormat& Format);
    // Applies the format to the cells Row, FirstColumn .. LastColumn.
    void SetCellFormat(int32_t Row, int32_t FirstColumn, int32_t LastColumn, int32_t Format);
    // Saves the workbook as .xlsx into a temporary file beside FileName and
    // renames it into place, so that a failure leaves an existing file as
    // it was; raises EExcelFile with the reason. A name ending in ".xls"
    // is saved as ".xlsx" (only that format is written); the name saved
    // under is returned.
    QString Save(const QString& FileName) const;

    TWorkbook& Workbook() { return *fBook; }
    const TWorkbook& Workbook() const { return *fBook; }

private:
    std::unique_ptr<TWorkbook> fBook;
};
