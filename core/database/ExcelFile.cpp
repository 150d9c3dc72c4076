#include "core/database/ExcelFile.h"

TExcelFile::TExcelFile() : fBook(std::make_unique<TWorkbook>()) {}

TExcelFile::TExcelFile(const QString& FileName) : fBook(TWorkbook::Load(FileName)) {}

TExcelFile::~TExcelFile() = default;

void TExcelFile::NewFile(int32_t SheetCount) {
    auto book = std::make_unique<TWorkbook>();
    for (int32_t i = 2; i <= SheetCount; ++i)
        book->AddSheet(QStringLiteral("Sheet%1").arg(i));
    fBook = std::move(book);
}

void TExcelFile::Open(const QString& FileName) {
    fBook = TWorkbook::Load(FileName);
}

const QString& TExcelFile::ActiveSheetName() const {
    return fBook->Active().Name;
}

int32_t TExcelFile::SheetCount() const {
    return fBook->SheetCount();
}

int32_t TExcelFile::ActiveSheet() const {
    return fBook->ActiveSheet();
}

void TExcelFile::SetActiveSheet(int32_t Index) {
    fBook->SetActiveSheet(Index);
}

TCellValue TExcelFile::GetCellValue(int32_t Row, int32_t Column) const {
    return fBook->Active().GetCellValue(Row, Column);
}

QString TExcelFile::GetStringFromCell(int32_t Row, int32_t Column) const {
    return GetCellValue(Row, Column).AsString();
}

void TExcelFile::SetCellValue(int32_t Row, int32_t Column, const TCellValue& Value) {
    fBook->Active().SetCellValue(Row, Column, Value);
}

int32_t TExcelFile::AddFormat(const TCellFormat& Format) {
    return fBook->AddFormat(Format);
}

void TExcelFile::SetCellFormat(int32_t Row, int32_t FirstColumn, int32_t LastColumn,
                               int32_t Format) {
    TWorksheet& sheet = fBook->Active();
    for (int32_t c = FirstColumn; c <= LastColumn; ++c)
        sheet.SetCellFormat(Row, c, Format);
}

QString TExcelFile::Save(const QString& FileName) const {
    QString name = FileName;
    if (name.endsWith(QStringLiteral(".xls"), Qt::CaseInsensitive)) name += QLatin1Char('x');
    fBook->SaveToFile(name);
    return name;
}
