// The cells of the gas and liquid stage tables, shared by the documents that
// hold stage records (restriction orifices, control valves): each value in
// the unit of the document item that shows that kind of value.
#pragma once

#include "base/rtl/Extended.h"
#include "modules/throttling/CMResistorListViews.h"

#include <span>
#include <vector>

class QObject;
class TAncestorCalcModule;
struct tAResistor;
enum TQuantity : uint8_t;

namespace ResistorStageCells {

// What a value column shows: the record value, the document item whose unit
// it takes (none: the first unit of the quantity), the quantity of the text
// and of the number (one quantity: both).
struct TValueColumn {
    constexpr TValueColumn(int AColumn, Extended tAResistor::* AValue, const char* AUnitItem,
                           TQuantity AQuantity)
        : TValueColumn(AColumn, AValue, AUnitItem, AQuantity, AQuantity) {}
    constexpr TValueColumn(int AColumn, Extended tAResistor::* AValue, const char* AUnitItem,
                           TQuantity ATextQuantity, TQuantity AValueQuantity)
        : Column(AColumn), Value(AValue), UnitItem(AUnitItem), TextQuantity(ATextQuantity),
          ValueQuantity(AValueQuantity) {}

    int Column;
    Extended tAResistor::* Value;
    const char* UnitItem;
    TQuantity TextQuantity;
    TQuantity ValueQuantity;
};

// What the text of a column the layout does not know is.
enum class TUnknownColumn { Empty, Missing };

// The module linked to the view's source, nullptr without one.
QObject* LinkedModuleOf(const tDescriptionListView& View);
// Raises EInvalidCast: the linked module is not the view's kind of document.
[[noreturn]] void RaiseWrongDocument();

// The linked document, nullptr without one; raises EInvalidCast when the
// linked module is another kind of document.
template <class TDocument>
TDocument* DocumentOf(const tDescriptionListView& View) {
    QObject* linked = LinkedModuleOf(View);
    if (!linked) return nullptr;
    auto* document = qobject_cast<TDocument*>(linked);
    if (!document) RaiseWrongDocument();
    return document;
}

// The stage records of point Index of the linked document, nullptr without one.
template <class TDocument>
const std::vector<tAResistor>* RecordsOf(const tDescriptionListView& View, int32_t Index) {
    const TDocument* document = DocumentOf<TDocument>(View);
    return document ? document->GetResistorList(Index) : nullptr;
}

// The unit number of the document item Item; 0 for none or an unknown item.
int32_t UnitOf(const TAncestorCalcModule& Document, const char* Item);
const TValueColumn* FindColumn(std::span<const TValueColumn> Columns, int Column);
// The text of a cell the table does not have.
QString MissingCell(int32_t Column, int32_t Row);

// The cell (Column, Row) of Record, which comes from Document; a missing
// cell without Record. Column 0 holds the stage number, StateColumn the
// flow state.
QString CellText(const tAResistor* Record, const TAncestorCalcModule* Document,
                 std::span<const TValueColumn> Columns, int StateColumn, int32_t Column,
                 int32_t Row, TUnknownColumn Unknown);
// The same cell as a number; NA for a cell the table does not have.
Extended CellValue(const tAResistor* Record, const TAncestorCalcModule* Document,
                   std::span<const TValueColumn> Columns, int StateColumn, int32_t Column,
                   int32_t Row);

} // namespace ResistorStageCells
