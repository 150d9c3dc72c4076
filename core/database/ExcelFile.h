// Reading spreadsheet workbooks cell by cell for the importers: the active
// sheet of an .xlsx/.xlsm workbook (cached results of formulas) or of an .xls
// workbook. Binary .xlsb workbooks are not read.
#pragma once

#include "base/rtl/Exceptions.h"

#include <QString>

#include <map>
#include <memory>
#include <utility>

// A workbook that cannot be read.
class EExcelFile : public Exception {
public:
    using Exception::Exception;
};

// One cell's value; a formula carries its calculated result.
class TCellValue {
public:
    enum TKind : uint8_t { ckEmpty, ckNumber, ckText, ckBoolean, ckError };

    TKind Kind = ckEmpty;
    double Number = 0;
    QString Text;
    bool Formula = false;

    bool IsEmpty() const { return Kind == ckEmpty; }
    bool IsFormula() const { return Formula; }
    bool IsBoolean() const { return Kind == ckBoolean; }
    bool IsNumber() const { return Kind == ckNumber; }
    // The calculated result of a formula, the value itself otherwise.
    TCellValue AsFormula() const;
    double AsNumber() const { return Number; }
    bool AsBoolean() const { return Kind == ckBoolean && Number != 0; }
};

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
    void ReadXlsx(const QString& FileName);
    void ReadXls(const QString& FileName);

    std::map<std::pair<int32_t, int32_t>, TCellValue> fCells;
    QString fSheetName;
    int32_t fSheetCount = 0;
};
