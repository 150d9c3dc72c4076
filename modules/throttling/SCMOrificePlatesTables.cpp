#include "modules/throttling/SCMOrificePlatesTables.h"

#include "base/units/CalcUnit.h"
#include "modules/throttling/ResistorStageCells.h"
#include "modules/throttling/SCMOrificePlates.h"
#include "modules/throttling/uResistor.h"

namespace {

using ResistorStageCells::TValueColumn;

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

// The record shown in Row, with the document it comes from; nullptr for a
// row the table does not have.
const tAResistor* RecordAt(tDescriptionListViewResistor& View, int32_t Row,
                           const TSCMOrificePlates*& Document) {
    if (Row < 0 || Row >= View.GetRowCount()) return nullptr;
    Document = ResistorStageCells::DocumentOf<TSCMOrificePlates>(View);
    const std::vector<tAResistor>* list = View.GetResistorList(1);
    if (!Document || !list || Row >= int32_t(list->size())) return nullptr;
    return &(*list)[size_t(Row)];
}

// The cells of either layout.
QString CellText(tDescriptionListViewResistor& View, std::span<const TValueColumn> Columns,
                 int StateColumn, int32_t Column, int32_t Row) {
    const TSCMOrificePlates* document = nullptr;
    const tAResistor* record = RecordAt(View, Row, document);
    return ResistorStageCells::CellText(record, document, Columns, StateColumn, Column, Row,
                                        ResistorStageCells::TUnknownColumn::Missing);
}

Extended CellValue(tDescriptionListViewResistor& View, std::span<const TValueColumn> Columns,
                   int StateColumn, int32_t Column, int32_t Row) {
    const TSCMOrificePlates* document = nullptr;
    const tAResistor* record = RecordAt(View, Row, document);
    return ResistorStageCells::CellValue(record, document, Columns, StateColumn, Column, Row);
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
    return ResistorStageCells::RecordsOf<TSCMOrificePlates>(*this, Index);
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
    return ResistorStageCells::RecordsOf<TSCMOrificePlates>(*this, Index);
}
