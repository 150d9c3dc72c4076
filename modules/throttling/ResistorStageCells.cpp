#include "modules/throttling/ResistorStageCells.h"

#include "base/declarations/MathUtil.h"
#include "base/rtl/Exceptions.h"
#include "base/rtl/ResourceString.h"
#include "base/rtl/Translate.h"
#include "base/units/CalcUnit.h"
#include "core/framework/CompCalcLinkDecl.h"
#include "core/framework/CompCalcLinkModules.h"
#include "core/framework/CompCalcLinkParameters.h"
#include "core/framework/CompCalcLinkSources.h"
#include "modules/throttling/uResistor.h"

namespace ResistorStageCells {

QObject* LinkedModuleOf(const tDescriptionListView& View) {
    TCalcSource* source = View.GetCalcSource();
    return source ? source->GetLinkedCalcModule() : nullptr;
}

void RaiseWrongDocument() {
    throw EInvalidCast();
}

int32_t UnitOf(const TAncestorCalcModule& Document, const char* Item) {
    if (!Item) return 0;
    const TCalcParameter* parameter = Document.CalcParameterByName(QLatin1String(Item));
    return parameter ? parameter->GetCalcUnitNo() : 0;
}

const TValueColumn* FindColumn(std::span<const TValueColumn> Columns, int Column) {
    for (const TValueColumn& c : Columns)
        if (c.Column == Column) return &c;
    return nullptr;
}

QString MissingCell(int32_t Column, int32_t Row) {
    return Rtl::Format(Rtl::Translate(QStringLiteral("Zeile %d, Spalte %d fehlt.")),
                       {int64_t(Row), int64_t(Column)});
}

QString CellText(const tAResistor* Record, const TAncestorCalcModule* Document,
                 std::span<const TValueColumn> Columns, int StateColumn, int32_t Column,
                 int32_t Row, TUnknownColumn Unknown) {
    if (!Record || !Document) return MissingCell(Column, Row);
    if (Column == 0) return QString::number(Row + 1);
    if (Column == StateColumn)
        return Rtl::Translate(QString::fromUtf16(BasicDecl::cCVFlowState[Record->fFlowstate]));
    if (const TValueColumn* c = FindColumn(Columns, Column))
        return CompCalcLink::ModifiedDisplayText(Record->*(c->Value),
                                                 UnitOf(*Document, c->UnitItem), c->TextQuantity);
    return Unknown == TUnknownColumn::Missing ? MissingCell(Column, Row) : QString();
}

Extended CellValue(const tAResistor* Record, const TAncestorCalcModule* Document,
                   std::span<const TValueColumn> Columns, int StateColumn, int32_t Column,
                   int32_t Row) {
    if (!Record || !Document) return MathUtil::NA();
    if (Column == 0) return Row + 1;
    if (Column == StateColumn) return int(Record->fFlowstate);
    if (const TValueColumn* c = FindColumn(Columns, Column))
        return CompCalcLink::ModifiedDisplayValue(Record->*(c->Value),
                                                  UnitOf(*Document, c->UnitItem), c->ValueQuantity);
    return MathUtil::NA();
}

} // namespace ResistorStageCells
