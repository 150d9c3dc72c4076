// The neutral table every tabular thing of a window is printed from: rows of
// typed cells with their formatting, alignment and font rules, and the
// converter that turns a grid of calculation controls into such a table.
#pragma once

#include "base/declarations/FQConst.h"
#include "base/rtl/Extended.h"
#include "core/print/Fluvon.Print.Decl.h"

#include <QFont>
#include <QString>
#include <QVariant>

#include <cstdint>
#include <memory>
#include <vector>

class QObject;
class TCalcControlGrid;
class TCalcNumContainer;
class TFrameProp;
class TNormPrintOptions;
class TPrintTable;
class TPrintTableRow;
class TSuperCalcModule;

// An icon before a cell text: a resource name, or an image index of the
// shared image collection (-1: none, but its room still counts).
struct TPrintTableIcon {
    QString ResName;
    int32_t ImageIndex = -1;
};

// One cell. Its value is typed from what was written: AsString stores the
// text and, for a number text, a number value, so that it aligns as one.
class TPrintTableItem {
public:
    explicit TPrintTableItem(TPrintTableRow* ARow = nullptr);
    ~TPrintTableItem();
    TPrintTableItem(const TPrintTableItem&) = delete;
    TPrintTableItem& operator=(const TPrintTableItem&) = delete;

    const QVariant& Value() const { return FValue; }
    // Clears the text AsString stored.
    void SetValue(const QVariant& AValue);
    // The formatted value, or the text written.
    QString AsString() const;
    void SetAsString(const QString& AValue);
    // The value when it is of that kind, else 0.
    int32_t AsInteger() const;
    Extended AsFloat() const;
    TETableItemValueKind ValueKind() const;

    const QString& StringFormat() const { return FStringFormat; }
    void SetStringFormat(const QString& Value) { FStringFormat = Value; }
    TEPrintTableItemAlign Align() const { return FAlign; }
    void SetAlign(TEPrintTableItemAlign Value) { FAlign = Value; }
    // Align, or centred for Booleans, decimal for numbers, left otherwise.
    TEPrintTableItemAlign Alignment() const;
    TETriState Bold() const { return FBold; }
    void SetBold(TETriState Value) { FBold = Value; }
    TETriState Italic() const { return FItalic; }
    void SetItalic(TETriState Value) { FItalic = Value; }
    // The cell font with the effective style, unless one was assigned.
    QFont Font() const;
    // Copies the font and keeps its style as it is.
    void SetFont(const QFont& Value);
    bool FontBold() const;
    bool FontItalic() const;
    bool UseAssignedFont() const { return FUseAssignedFont; }
    void SetUseAssignedFont(bool Value) { FUseAssignedFont = Value; }
    bool UseParamFont() const { return FUseParamFont; }
    // True takes the value font of the table's options.
    void SetUseParamFont(bool Value);
    // Icons printed before the text, in order.
    std::vector<TPrintTableIcon> Icons;
    bool WantIconIndent() const { return FWantIconIndent; }
    void SetWantIconIndent(bool Value) { FWantIconIndent = Value; }
    QString Note;
    QString Comment;
    // The item whose notes and comments are printed below the table.
    QString ParameterName;

    int32_t Index() const { return FIndex; }
    TPrintTableRow* Row() const { return FRow; }
    TPrintTable* Table() const { return FTable; }
    // Also copies the options' long-caption font into the cell font.
    void SetTable(TPrintTable* Value);

private:
    friend class TPrintTableRow;
    QVariant FValue;
    QString FText;
    bool FHasText = false;
    QString FStringFormat;
    TEPrintTableItemAlign FAlign = ptiaDefault;
    TETriState FBold = tsDefault;
    TETriState FItalic = tsDefault;
    QFont FFont;
    bool FUseAssignedFont = false;
    bool FUseParamFont = false;
    bool FWantIconIndent = true;
    int32_t FIndex = 0;
    TPrintTableRow* FRow;
    TPrintTable* FTable = nullptr;
};

// One row; owns its cells.
class TPrintTableRow {
public:
    explicit TPrintTableRow(TPrintTable* ATable = nullptr);
    ~TPrintTableRow();
    TPrintTableRow(const TPrintTableRow&) = delete;
    TPrintTableRow& operator=(const TPrintTableRow&) = delete;

    // A cell bound to the row and its table, indexed by the previous count.
    TPrintTableItem* Add();
    void Clear();
    // Later cells keep their Index.
    void Delete(int32_t AIndex);
    // nullptr for an index at or beyond the count.
    TPrintTableItem* Items(int32_t Index) const;
    int32_t Count() const { return int32_t(FItems.size()); }
    int32_t Index() const { return FIndex; }
    TPrintTable* Table() const { return FTable; }
    // An inner cell has a text, or PrintEmpty is set and there is an inner cell.
    bool WantPrint() const;

private:
    friend class TPrintTable;
    std::vector<std::unique_ptr<TPrintTableItem>> FItems;
    int32_t FIndex = 0;
    TPrintTable* FTable;
};

// A table of rows with leading caption columns and trailing unit columns.
// Its Options must be set before rows receive cells.
class TPrintTable {
public:
    TPrintTable();
    ~TPrintTable();
    TPrintTable(const TPrintTable&) = delete;
    TPrintTable& operator=(const TPrintTable&) = delete;

    // A row indexed by the previous count.
    TPrintTableRow* Add();
    void Clear();
    // Later rows keep their Index.
    void Delete(int32_t AIndex);
    // nullptr for an index out of range.
    TPrintTableRow* Rows(int32_t Index) const;
    int32_t Count() const { return int32_t(FRows.size()); }
    // The largest cell count of any row.
    int32_t ColCount() const;
    // FixColLeft <= AIndex < ColCount - FixColRight.
    bool IsInnerCol(int32_t AIndex) const;

    QString Caption;
    QString Description;
    int32_t HeadlineCount = 1;
    int32_t FixColLeft = 1;
    int32_t FixColRight = 0;
    bool AutoColWidth = true;
    bool FitToPage = true;
    bool WordWrap = true;
    bool Ellipsis = false;
    bool MultiPart = false;
    bool AllowPageBreak = false;
    bool WantBoldHeadline = true;
    bool WantBoldRowCaption = false;
    // The table's family in the window's table-equivalence list; -1: none.
    int32_t GroupId = -1;
    // Frame margins in page units; owned.
    TFrameProp* Margins() const { return FMargins.get(); }
    void SetMargins(const TFrameProp& Value);
    // Supplies the fonts; not owned.
    TNormPrintOptions* Options = nullptr;
    // What the table was built from; not owned.
    const QObject* SourceObject = nullptr;

private:
    std::vector<std::unique_ptr<TPrintTableRow>> FRows;
    std::unique_ptr<TFrameProp> FMargins;
};

// Fills a print table from a source; owns neither the table nor the options.
class TPrintTableConverter {
public:
    virtual ~TPrintTableConverter() = default;

    TNormPrintOptions* Options = nullptr;
    // The table to refill; Convert creates one when there is none.
    TPrintTable* Table = nullptr;
    TSuperCalcModule* SuperCalcModule = nullptr;
};

class TPrintTableToCalcControlGridConverter : public TPrintTableConverter {
public:
    // Refills Table (or a new one, which the caller then owns) with the
    // printed rows and columns of the grid.
    void Convert(TCalcControlGrid* Grid);
};

template <typename E> class TEnumSet;
enum TCalcInfoIcon : uint8_t;

namespace Fluvon::Print::PrintTable {

// The information icon printed for a value, by precedence of the icons it
// shows (calculated 4, overwritten calculated 3, looked up 2, overwritten
// looked up 1); -1 for none.
int32_t InfoIconIndex(const TEnumSet<TCalcInfoIcon>& Shown);
int32_t InfoIconIndex(const TCalcNumContainer& Field);

} // namespace Fluvon::Print::PrintTable
