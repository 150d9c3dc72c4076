#include "modules/controlvalves/SCMControlValvesTables.h"

#include "base/declarations/MathUtil.h"
#include "base/rtl/Exceptions.h"
#include "base/rtl/ResourceString.h"
#include "base/rtl/Translate.h"
#include "base/units/CalcUnit.h"
#include "core/framework/CompCalcLinkDecl.h"
#include "core/framework/CompCalcLinkParameters.h"
#include "core/framework/CompCalcLinkSources.h"
#include "modules/controlvalves/SCMControlValves.h"
#include "modules/throttling/uResistor.h"

#include <span>

namespace {

// What a value column shows: the record value, the document item whose unit
// it takes (none: the first unit of the quantity) and the quantity.
struct TValueColumn {
    int Column;
    Extended tAResistor::*Value;
    const char* UnitItem;
    TQuantity Quantity;
};

// clang-format off
constexpr TValueColumn cGasValues[] = {
    {cigt1, &tAResistor::ft1, "t2", qTemperature},
    {cigp1, &tAResistor::fp1, "P1", qPressureBar},
    {cigp2, &tAResistor::fp2, "P1", qPressureBar},
    {cigKv, &tAResistor::fkv, "kv", qKvCv},
    {cigd, &tAResistor::fdRes, "dRes", qNominalDiameter},
    {cigDN, &tAResistor::fnDN, "DNV", qNominalDiameter},
    {cigrho1, &tAResistor::frho1, "Rho1", qDensity},
    {cigrho2, &tAResistor::frho2, "rho2", qDensity},
    {cigxT, &tAResistor::fxT, nullptr, qNoUnitPositive},
    {cigLa, &tAResistor::fla, "LaTot", qWeightSoundPress},
    {cigMa, &tAResistor::fma, nullptr, qNoUnitPositive},
    {cigDNMa, &tAResistor::fdnx, "DNV", qNominalDiameter},
    {cigDNmin, &tAResistor::fdn10, "DNV", qNominalDiameter},
    {ciga, &tAResistor::fnARes, "ARes", qNominalDiameter},
    {cign, &tAResistor::fnBores, nullptr, qInteger},
    {cigDNco, &tAResistor::fnDNres, "DNV", qNominalDiameter},
    {cigemin, &tAResistor::feMinRes, "eMinRes", qLengthMM},
};
constexpr TValueColumn cLiquidValues[] = {
    {cilt1, &tAResistor::ft1, "t2", qTemperature},
    {cilp1, &tAResistor::fp1, "P1", qPressureBar},
    {cilp2, &tAResistor::fp2, "P1", qPressureBar},
    {cilKv, &tAResistor::fkv, "kv", qKvCv},
    {cild, &tAResistor::fdRes, "dRes", qNominalDiameter},
    {cilDN, &tAResistor::fnDN, "DNV", qNominalDiameter},
    {cilrho, &tAResistor::frho1, "Rho1", qDensity},
    {cilxFz, &tAResistor::fxFz, nullptr, qNoUnit},
    {cilFl2, &tAResistor::fFL2, nullptr, qNoUnit},
    {cilLa, &tAResistor::fla, "LaTot", qWeightSoundPress},
    {cila, &tAResistor::fnARes, "ARes", qNominalDiameter},
    {ciln, &tAResistor::fnBores, nullptr, qInteger},
    {cilDNco, &tAResistor::fnDNres, "DNV", qNominalDiameter},
    {cilemin, &tAResistor::feMinRes, "eMinRes", qLengthMM},
    {cilpv2, &tAResistor::fpv2, "P1", qPressureBar},
};
// clang-format on

TCustomSCM3ControlValves* DocumentOf(const tDescriptionListView& View) {
    TCalcSource* source = View.GetCalcSource();
    QObject* linked = source ? source->GetLinkedCalcModule() : nullptr;
    if (!linked) return nullptr;
    auto* document = qobject_cast<TCustomSCM3ControlValves*>(linked);
    if (!document) throw EInvalidCast();
    return document;
}

int32_t UnitOf(const TCustomSCM3ControlValves& Document, const char* Item) {
    if (!Item) return 0;
    const TCalcParameter* parameter = Document.CalcParameterByName(QLatin1String(Item));
    return parameter ? parameter->GetCalcUnitNo() : 0;
}

const TValueColumn* FindColumn(std::span<const TValueColumn> Columns, int Column) {
    for (const TValueColumn& c : Columns)
        if (c.Column == Column) return &c;
    return nullptr;
}

const std::vector<tAResistor>* RecordsOf(const tDescriptionListView& View, int32_t Index) {
    const TCustomSCM3ControlValves* document = DocumentOf(View);
    return document ? document->GetResistorList(Index) : nullptr;
}

int32_t StagesShown(tDescriptionListViewResistor& View) {
    const TCalcSource* source = View.GetCalcSource();
    if (!source || !source->GetLinkedCalcModule()) return -1;
    const std::vector<tAResistor>* list = View.GetResistorList(View.Index());
    return list ? int32_t(list->size()) : 0;
}

// The record of Row of the point shown, with its document; nullptr for a row
// the point does not have.
const tAResistor* RecordAt(tDescriptionListViewResistor& View, int32_t Row,
                           const TCustomSCM3ControlValves*& Document) {
    Document = DocumentOf(View);
    const std::vector<tAResistor>* list = Document ? View.GetResistorList(View.Index()) : nullptr;
    if (!list || Row < 0 || Row >= int32_t(list->size())) return nullptr;
    return &(*list)[std::size_t(Row)];
}

QString CellText(tDescriptionListViewResistor& View, std::span<const TValueColumn> Columns,
                 int StateColumn, int32_t Column, int32_t Row) {
    const TCustomSCM3ControlValves* document = nullptr;
    const tAResistor* record = RecordAt(View, Row, document);
    if (!record)
        return Rtl::Format(Rtl::Translate(QStringLiteral("Zeile %d, Spalte %d fehlt.")),
                           {int64_t(Row), int64_t(Column)});
    if (Column == 0) return QString::number(Row + 1);
    if (Column == StateColumn)
        return Rtl::Translate(QString::fromUtf16(BasicDecl::cCVFlowState[record->fFlowstate]));
    if (const TValueColumn* c = FindColumn(Columns, Column))
        return CompCalcLink::ModifiedDisplayText(record->*(c->Value),
                                                 UnitOf(*document, c->UnitItem), c->Quantity);
    return QString();
}

Extended CellValue(tDescriptionListViewResistor& View, std::span<const TValueColumn> Columns,
                   int StateColumn, int32_t Column, int32_t Row) {
    const TCustomSCM3ControlValves* document = nullptr;
    const tAResistor* record = RecordAt(View, Row, document);
    if (!record) return MathUtil::NA();
    if (Column == 0) return Row + 1;
    if (Column == StateColumn) return int(record->fFlowstate);
    if (const TValueColumn* c = FindColumn(Columns, Column))
        return CompCalcLink::ModifiedDisplayValue(record->*(c->Value),
                                                  UnitOf(*document, c->UnitItem), c->Quantity);
    return MathUtil::NA();
}

} // namespace

tDescriptionListViewGasCV::tDescriptionListViewGasCV(QObject* AOwner)
    : tDescriptionListViewGas(AOwner) {}

int32_t tDescriptionListViewGasCV::GetRowCount() {
    return StagesShown(*this);
}

QString tDescriptionListViewGasCV::GetEntry(int32_t Column, int32_t Row) {
    return CellText(*this, cGasValues, cigState, Column, Row);
}

Extended tDescriptionListViewGasCV::GetValueEntry(int32_t Column, int32_t Row) {
    return CellValue(*this, cGasValues, cigState, Column, Row);
}

const std::vector<tAResistor>* tDescriptionListViewGasCV::GetResistorList(int32_t Index) {
    return RecordsOf(*this, Index);
}

tDescriptionListViewLiquidCV::tDescriptionListViewLiquidCV(QObject* AOwner)
    : tDescriptionListViewLiquid(AOwner) {}

int32_t tDescriptionListViewLiquidCV::GetRowCount() {
    return StagesShown(*this);
}

QString tDescriptionListViewLiquidCV::GetEntry(int32_t Column, int32_t Row) {
    return CellText(*this, cLiquidValues, cilState, Column, Row);
}

Extended tDescriptionListViewLiquidCV::GetValueEntry(int32_t Column, int32_t Row) {
    return CellValue(*this, cLiquidValues, cilState, Column, Row);
}

const std::vector<tAResistor>* tDescriptionListViewLiquidCV::GetResistorList(int32_t Index) {
    return RecordsOf(*this, Index);
}
