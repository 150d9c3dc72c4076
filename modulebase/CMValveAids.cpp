#include "modulebase/CMValveAids.h"

#include "modulebase/uPlantCurves.h"

#include <cmath>

using MathUtil::IsNA;
using MathUtil::NA;

namespace {
template <class M> void Finish(M* Module) {
    Module->BuildParameterList();
}
} // namespace

TCMp2Resistor::TCMp2Resistor(QObject* AOwner) : TCalcModule(AOwner) {
    Finish(this);
}
TCMCharacteristics::TCMCharacteristics(QObject* AOwner) : TCalcModule(AOwner) {
    fNoOfValidOps = new TInputParameter(this, qInteger);
    fUseResistors = new TCalcSwitch(this);
    fUseSmoothCurves = new TCalcSwitch(this);
    fBadPressureCurves = new TCalcSwitch(this);
    fqm1 = new TInputParameter(this, qMassFlowrate);
    fqm2 = new TInputParameter(this, qMassFlowrate);
    fqm3 = new TInputParameter(this, qMassFlowrate);
    ft11 = new TInputParameter(this, qTemperature);
    ft12 = new TInputParameter(this, qTemperature);
    ft13 = new TInputParameter(this, qTemperature);
    ft21 = new TInputParameter(this, qTemperature);
    ft22 = new TInputParameter(this, qTemperature);
    ft23 = new TInputParameter(this, qTemperature);
    fp11 = new TInputParameter(this, qPressureBar);
    fp12 = new TInputParameter(this, qPressureBar);
    fp13 = new TInputParameter(this, qPressureBar);
    fp21 = new TInputParameter(this, qPressureBar);
    fp22 = new TInputParameter(this, qPressureBar);
    fp23 = new TInputParameter(this, qPressureBar);
    fpv11 = new TInputParameter(this, qPressureBar);
    fpv12 = new TInputParameter(this, qPressureBar);
    fpv13 = new TInputParameter(this, qPressureBar);
    fpv21 = new TInputParameter(this, qPressureBar);
    fpv22 = new TInputParameter(this, qPressureBar);
    fpv23 = new TInputParameter(this, qPressureBar);
    ffmss1 = new TInputParameter(this, qNoUnitPositive);
    ffmss2 = new TInputParameter(this, qNoUnitPositive);
    ffmss3 = new TInputParameter(this, qNoUnitPositive);
    fphiRel1 = new TInputParameter(this, qPortion, 100000, 0);
    fphiRel2 = new TInputParameter(this, qPortion, 100000, 0);
    fphiRel3 = new TInputParameter(this, qPortion, 100000, 0);
    fxFG1 = new TInputParameter(this, qPortion);
    fxFG2 = new TInputParameter(this, qPortion);
    fxFG3 = new TInputParameter(this, qPortion);
    fxFG11 = new TInputParameter(this, qPortion);
    fxFG12 = new TInputParameter(this, qPortion);
    fxFG13 = new TInputParameter(this, qPortion);
    fxFG2L1 = new TInputParameter(this, qPortion);
    fxFG2L2 = new TInputParameter(this, qPortion);
    fxFG2L3 = new TInputParameter(this, qPortion);
    fpr1 = new TInputParameter(this, qPressureBar);
    fpr2 = new TInputParameter(this, qPressureBar);
    fpr3 = new TInputParameter(this, qPressureBar);
    fqmax = new TInputParameter(this, qMassFlowrate);
    fax = new TOutputParameter(this, qNoUnitPositive);
    fa1 = new TOutputParameter(this, qNoUnitPositive);
    fdpMin = new TOutputParameter(this, qPressureDropBar);
    fdpMax = new TOutputParameter(this, qPressureDropBar);

    fCharacteristics = new uPlantCurves::tCharacteristics(this);
    for (TOutputParameter* item : {fax, fa1, fdpMin, fdpMax})
        item->SetIsUsed(true);
    Finish(this);
}

TCMCharacteristics::~TCMCharacteristics() {
    SetActive(false);
}

TInputParameter* TCMCharacteristics::PointParameter(const std::array<TInputParameter*, 3>& List,
                                                    int Op) const {
    return Op >= 1 && Op <= 3 ? List[std::size_t(Op - 1)] : nullptr;
}

void TCMCharacteristics::SetPointValue(const std::array<TInputParameter*, 3>& List, int Op,
                                       Extended Value) {
    TInputParameter* p = PointParameter(List, Op);
    if (!p) return;
    // A linked input already shows its source's value; writing it back would
    // only disturb the source's state.
    const Extended old = p->GetValue();
    if (old == Value || (IsNA(old) && IsNA(Value))) return;
    p->SetValue(Value);
}

Extended TCMCharacteristics::p1(int Op) const {
    const TInputParameter* p = PointParameter({fp11, fp12, fp13}, Op);
    return p ? p->GetValue() : NA();
}
Extended TCMCharacteristics::pr(int Op) const {
    const TInputParameter* p = PointParameter({fpr1, fpr2, fpr3}, Op);
    return p ? p->GetValue() : NA();
}
Extended TCMCharacteristics::p2(int Op) const {
    const TInputParameter* p = PointParameter({fp21, fp22, fp23}, Op);
    return p ? p->GetValue() : NA();
}
Extended TCMCharacteristics::qm(int Op) const {
    const TInputParameter* p = PointParameter({fqm1, fqm2, fqm3}, Op);
    return p ? p->GetValue() : NA();
}
void TCMCharacteristics::Setp1(int Op, Extended Value) {
    SetPointValue({fp11, fp12, fp13}, Op, Value);
}
void TCMCharacteristics::Setpr(int Op, Extended Value) {
    SetPointValue({fpr1, fpr2, fpr3}, Op, Value);
}
void TCMCharacteristics::Setp2(int Op, Extended Value) {
    SetPointValue({fp21, fp22, fp23}, Op, Value);
}
void TCMCharacteristics::Setqm(int Op, Extended Value) {
    SetPointValue({fqm1, fqm2, fqm3}, Op, Value);
}

void TCMCharacteristics::SetQmx(Extended Value) {
    const bool same = IsNA(Value) ? IsNA(fqmx) : Value == fqmx;
    if (same) return;
    fqmx = Value;
    Calculate();
}

void TCMCharacteristics::Calculate() {
    // Writing the results raises change events of the module's own items.
    if (!GetActive() || fCalculating) return;
    fCalculating = true;
    DoBeforeCalculate();
    CompCalcLink::TryFinally([&] { CalculateEngine(); },
                             [&] {
                                 fCalculating = false;
                                 DoAfterCalculate();
                             });
}

void TCMCharacteristics::CalculateEngine() {
    uPlantCurves::tCharacteristics& e = *fCharacteristics;
    const auto calc = [](const TCalcParameter* p) { return p->GetCalcValue(); };
    // Humidity and vapour fractions count only where the document uses them.
    const auto used = [](const TCalcParameter* p) {
        return p->GetUtilized() ? p->GetCalcValue() : NA();
    };
    const Extended ops = calc(fNoOfValidOps);
    e.SetNoOfValidOps(IsNA(ops) ? 2 : static_cast<int32_t>(std::trunc(ops)));
    e.SetUseResistors(fUseResistors->GetChecked());
    e.SetUseSmoothCurves(fUseSmoothCurves->GetChecked());
    e.Sett12(calc(ft12));
    e.Sett22(calc(ft22));
    e.Setpv11(calc(fpv11));
    e.Setpv12(calc(fpv12));
    e.Setpv13(calc(fpv13));
    e.Setpv21(calc(fpv21));
    e.Setpv22(calc(fpv22));
    e.Setpv23(calc(fpv23));
    e.Setfmss1(calc(ffmss1));
    e.Setfmss2(calc(ffmss2));
    e.Setfmss3(calc(ffmss3));
    e.SetphiRel1(used(fphiRel1));
    e.SetphiRel2(used(fphiRel2));
    e.SetphiRel3(used(fphiRel3));
    e.SetxFG21(used(fxFG1));
    e.SetxFG11(used(fxFG11));
    e.SetxFG2L1(used(fxFG2L1));
    e.SetxFG22(used(fxFG2));
    e.SetxFG12(used(fxFG12));
    e.SetxFG2L2(used(fxFG2L2));
    e.SetxFG23(used(fxFG3));
    e.SetxFG13(used(fxFG13));
    e.SetxFG2L3(used(fxFG2L3));
    e.Setp11(calc(fp11));
    e.Sett13(calc(ft13));
    e.Sett23(calc(ft23));
    e.Setqm3(calc(fqm3));
    e.Setqm1(calc(fqm1));
    e.Sett11(calc(ft11));
    e.Sett21(calc(ft21));
    e.Setqm2(calc(fqm2));
    e.Setp13(calc(fp13));
    e.Setpr3(calc(fpr3));
    e.Setp23(calc(fp23));
    e.Setpr2(calc(fpr2));
    e.Setp22(calc(fp22));
    e.Setp12(calc(fp12));
    e.Setp21(calc(fp21));
    e.Setpr1(calc(fpr1));
    // Also a maximum flow out of bounds limits the curves.
    e.Setqmax(fqmax->GetValue());

    fax->AssignValue(e.Getax(), 0, true);
    fa1->AssignValue(e.Geta1(), 0, true);
    fdpMin->AssignValue(e.GetdpMin(), 0, true);
    fdpMax->AssignValue(e.GetdpMax(), 0, true);

    e.Setqmx(fqmx);
    tCharDynamicValues& d = fDynamic;
    d.p1x = e.Getp1x();
    d.p2x = e.Getp2x();
    d.dp0x = e.GetdpMin();
    d.pv1x = e.Getpv1x();
    d.pv2x = e.Getpv2x();
    d.phiRelx = e.GetphiRelx();
    d.xFGx = e.GetxFG2x();
    d.fmssx = e.Getfmssx();
    d.xFG1x = e.GetxFG1x();
    d.xFG2Lx = e.GetxFG2Lx();
    d.prx = e.Getprx();
    d.t1x = e.Gett1x();
    d.t2x = e.Gett2x();
    d.vDynX = e.GetvDynX();

    fBadPressureCurves->SetChecked(e.GetBadCurve());
    d.OptimizationPosible = e.GetOptimizationPosible();
}

TCMSuggestDN::TCMSuggestDN(QObject* AOwner) : TCalcModule(AOwner) {
    Finish(this);
}
TCCMAlphaLin2::TCCMAlphaLin2(QObject* AOwner) : TCalcModule(AOwner) {
    Finish(this);
}
TCMWaterInjection::TCMWaterInjection(QObject* AOwner) : TCalcModule(AOwner) {
    Finish(this);
}
TCMMixedDensity::TCMMixedDensity(QObject* AOwner) : TCalcModule(AOwner) {
    Finish(this);
}
