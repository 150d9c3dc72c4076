// Reading spreadsheet workbooks cell by cell for the importers: the active
// sheet of an .xlsx/.xlsm workbook (cached results of formulas) or of an .xls
// workbook. Binary .xlsb workbooks are not read. The workbooks are read by
// the program's workbook layer.
#pragma once

#include "core/export/Fluvon.Export.Workbook.h"

#include <QString>

#include <map>
#include <memory>
#include <utility>

class TExcelFile {
public:
    TExcelFile() = default;
    // Opens the workbook and reads its active sheet; raises EExcelFile with
    // the reason for a file that cannot be read or an .xlsb workbook.
    explicit TExcelFile(const QString& FileName);

    const QString& ActiveSheetName() const { return fSheetName; }
    int32_t SheetCount() const { return fSheetCount; }
    // Row and column from 1; an empty cell gives an empty value.
    TCellValue GetCellValue(int32_t Row, int32_t Column) const;
    // The cell's text: a number as its shortest round-trip text.
    QString GetStringFromCell(int32_t Row, int32_t Column) const;

private:
    std::map<std::pair<int32_t, int32_t>, TCellValue> fCells;
    QString fSheetName;
    int32_t fSheetCount = 0;
};
