#include "modules/throttling/SCMOrificePlatesTables.h"

#include "base/declarations/MathUtil.h"
#include "base/rtl/Exceptions.h"
#include "base/rtl/ResourceString.h"
#include "base/rtl/Translate.h"
#include "base/units/CalcUnit.h"
#include "core/framework/CompCalcLinkDecl.h"
#include "core/framework/CompCalcLinkParameters.h"
#include "core/framework/CompCalcLinkSources.h"
#include "modules/throttling/SCMOrificePlates.h"
#include "modules/throttling/uResistor.h"

#include <span>

namespace {

// What a value column shows: the record value, the document item whose
// unit it takes (none: the first unit of the quantity), the quantity of the
// text and of the number.
struct TValueColumn {
    int Column;
    Extended tAResistor::* Value;
    const char* UnitItem;
    TQuantity TextQuantity;
    TQuantity ValueQuantity;
};

// clang-format off
constexpr TValueColumn cGasValues[] = {
    {cigt1, &tAResistor::ft1, "t2", qTemperature, qTemperature},
    {cigp1, &tAResistor::fp1, "p2", qPressureBar, qPressureBar},
    {cigp2, &tAResistor::fp2, "p2", qPressureBar, qPressureBar},
    {cigKv, &tAResistor::fkv, "Kv", qKvCv, qKvCv},
    {cigd, &tAResistor::fdRes, "D", qNominalDiameter, qNominalDiameter},
    {cigDN, &tAResistor::fnDN, "DNV", qNominalDiameter, qNominalDiameter},
    {cigrho1, &tAResistor::frho1, "Rho1", qDensity, qDensity},
    {cigrho2, &tAResistor::frho2, "rho2", qDensity, qDensity},
    {cigxT, &tAResistor::fxT, "XT", qNoUnitPositive, qNoUnitPositive},
    {cigLa, &tAResistor::fla, nullptr, qWeightSoundPress, qWeightSoundPress},
    {cigMa, &tAResistor::fma, nullptr, qNoUnitPositive, qNoUnitPositive},
    {cigDNMa, &tAResistor::fdnx, "DNV", qNominalDiameter, qNominalDiameter},
    {cigDNmin, &tAResistor::fdn10, "DNV", qNominalDiameter, qNominalDiameter},
    {ciga, &tAResistor::fnARes, "aRes", qNominalDiameter, qNominalDiameter},
    {cign, &tAResistor::fnBores, "nBores", qInteger, qInteger},
    {cigDNco, &tAResistor::fnDNres, "DNV", qNominalDiameter, qNominalDiameter},
    {cigemin, &tAResistor::feMinRes, "sMinAct", qLengthMM, qLengthMM},
};
constexpr TValueColumn cLiquidValues[] = {
    {cilt1, &tAResistor::ft1, "t2", qTemperature, qTemperature},
    {cilp1, &tAResistor::fp1, "p2", qPressureBar, qPressureBar},
    {cilp2, &tAResistor::fp2, "p2", qPressureBar, qPressureBar},
    {cilKv, &tAResistor::fkv, "Kv", qKvCv, qKvCv},
    {cild, &tAResistor::fdRes, "D", qNominalDiameter, qNominalDiameter},
    {cilDN, &tAResistor::fnDN, "DNV", qNominalDiameter, qNominalDiameter},
    {cilrho, &tAResistor::frho1, "Rho1", qDensity, qDensity},
    {cilxFz, &tAResistor::fxFz, "Z", qNoUnitPositive, qNoUnit},
    {cilFl2, &tAResistor::fFL2, "Fl2", qNoUnitPositive, qNoUnit},
    {cilLa, &tAResistor::fla, "La", qWeightSoundPress, qWeightSoundPress},
    {cila, &tAResistor::fnARes, "aRes", qNominalDiameter, qNominalDiameter},
    {ciln, &tAResistor::fnBores, "nBores", qInteger, qInteger},
    {cilDNco, &tAResistor::fnDNres, "DNV", qNominalDiameter, qNominalDiameter},
    {cilemin, &tAResistor::feMinRes, "sMinAct", qLengthMM, qLengthMM},
    {cilpv2, &tAResistor::fpv2, "p2", qPressureBar, qPressureBar},
};
// clang-format on

TSCMOrificePlates* DocumentOf(const tDescriptionListView& View) {
    TCalcSource* source = View.GetCalcSource();
    QObject* linked = source ? source->GetLinkedCalcModule() : nullptr;
    if (!linked) return nullptr;
    auto* document = qobject_cast<TSCMOrificePlates*>(linked);
    if (!document) throw EInvalidCast();
    return document;
}

int32_t UnitOf(const TSCMOrificePlates& Document, const char* Item) {
    if (!Item) return 0;
    const TCalcParameter* parameter = Document.CalcParameterByName(QLatin1String(Item));
    return parameter ? parameter->GetCalcUnitNo() : 0;
}

const TValueColumn* FindColumn(std::span<const TValueColumn> Columns, int Column) {
    for (const TValueColumn& c : Columns)
        if (c.Column == Column) return &c;
    return nullptr;
}

// The stage records of the linked document, nullptr without one.
const std::vector<tAResistor>* RecordsOf(const tDescriptionListView& View, int32_t Index) {
    const TSCMOrificePlates* document = DocumentOf(View);
    return document ? document->GetResistorList(Index) : nullptr;
}

// The record shown in Row, with the document it comes from; nullptr for a
// row the table does not have.
const tAResistor* RecordAt(tDescriptionListViewResistor& View, int32_t Row,
                           const TSCMOrificePlates*& Document) {
    if (Row < 0 || Row >= View.GetRowCount()) return nullptr;
    Document = DocumentOf(View);
    const std::vector<tAResistor>* list = View.GetResistorList(1);
    if (!Document || !list || Row >= int32_t(list->size())) return nullptr;
    return &(*list)[size_t(Row)];
}

QString MissingCell(int32_t Column, int32_t Row) {
    return Rtl::Format(Rtl::Translate(QStringLiteral("Zeile %d, Spalte %d fehlt.")),
                       {int64_t(Row), int64_t(Column)});
}

// The cells of either layout.
QString CellText(tDescriptionListViewResistor& View, std::span<const TValueColumn> Columns,
                 int StateColumn, int32_t Column, int32_t Row) {
    const TSCMOrificePlates* document = nullptr;
    const tAResistor* record = RecordAt(View, Row, document);
    if (!record) return MissingCell(Column, Row);
    if (Column == 0) return QString::number(Row + 1);
    if (Column == StateColumn)
        return Rtl::Translate(QString::fromUtf16(BasicDecl::cCVFlowState[record->fFlowstate]));
    if (const TValueColumn* c = FindColumn(Columns, Column))
        return CompCalcLink::ModifiedDisplayText(record->*(c->Value),
                                                 UnitOf(*document, c->UnitItem), c->TextQuantity);
    return MissingCell(Column, Row);
}

Extended CellValue(tDescriptionListViewResistor& View, std::span<const TValueColumn> Columns,
                   int StateColumn, int32_t Column, int32_t Row) {
    const TSCMOrificePlates* document = nullptr;
    const tAResistor* record = RecordAt(View, Row, document);
    if (!record) return MathUtil::NA();
    if (Column == 0) return Row + 1;
    if (Column == StateColumn) return int(record->fFlowstate);
    if (const TValueColumn* c = FindColumn(Columns, Column))
        return CompCalcLink::ModifiedDisplayValue(record->*(c->Value),
                                                  UnitOf(*document, c->UnitItem), c->ValueQuantity);
    return MathUtil::NA();
}

} // namespace

tDescriptionListViewGasOP::tDescriptionListViewGasOP(QObject* AOwner)
    : tDescriptionListViewGas(AOwner) {}

QString tDescriptionListViewGasOP::GetEntry(int32_t Column, int32_t Row) {
    return CellText(*this, cGasValues, cigState, Column, Row);
}

Extended tDescriptionListViewGasOP::GetValueEntry(int32_t Column, int32_t Row) {
    return CellValue(*this, cGasValues, cigState, Column, Row);
}

const std::vector<tAResistor>* tDescriptionListViewGasOP::GetResistorList(int32_t Index) {
    return RecordsOf(*this, Index);
}

tDescriptionListViewLiquidOP::tDescriptionListViewLiquidOP(QObject* AOwner)
    : tDescriptionListViewLiquid(AOwner) {}

QString tDescriptionListViewLiquidOP::GetEntry(int32_t Column, int32_t Row) {
    return CellText(*this, cLiquidValues, cilState, Column, Row);
}

Extended tDescriptionListViewLiquidOP::GetValueEntry(int32_t Column, int32_t Row) {
    return CellValue(*this, cLiquidValues, cilState, Column, Row);
}

const std::vector<tAResistor>* tDescriptionListViewLiquidOP::GetResistorList(int32_t Index) {
    return RecordsOf(*this, Index);
}
