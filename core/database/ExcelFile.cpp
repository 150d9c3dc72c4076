#include "core/database/ExcelFile.h"

TExcelFile::TExcelFile(const QString& FileName) {
    const std::unique_ptr<TWorkbook> book = TWorkbook::Load(FileName);
    fSheetCount = book->SheetCount();
    const TWorksheet& sheet = book->Active();
    fSheetName = sheet.Name;
    for (const auto& [r, row] : sheet.Rows)
        for (const auto& [c, cell] : row.Cells)
            if (!cell.Value.IsEmpty()) fCells[{r, c}] = cell.Value;
}

TCellValue TExcelFile::GetCellValue(int32_t Row, int32_t Column) const {
    const auto it = fCells.find({Row, Column});
    return it == fCells.end() ? TCellValue() : it->second;
}

QString TExcelFile::GetStringFromCell(int32_t Row, int32_t Column) const {
    return GetCellValue(Row, Column).AsString();
}
