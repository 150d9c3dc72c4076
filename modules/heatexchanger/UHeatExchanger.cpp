#include "modules/heatexchanger/UHeatExchanger.h"

#include "base/declarations/MathUtil.h"
#include "base/rtl/Exceptions.h"
#include "core/document/CalcSetStore.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <vector>

using MathUtil::AreAvail;
using MathUtil::AreNotNull;
using MathUtil::IsAvail;
using MathUtil::lne;
using MathUtil::NA;
using MathUtil::Quot;
using MathUtil::Radi;

namespace {

constexpr Extended cPi = 3.14159265358979323846264338327950288L;

using T = THeatExchanger;

// x^y for x > 0 (and 0^y for y > 0); anything else is a failed operation.
Extended Power(Extended x, Extended y) {
    if (x > 0) return std::pow(x, y);
    if (x == 0 && y > 0) return 0;
    throw EInvalidOp();
}

// An overflow or a NaN that slipped through the checks is the undefined value.
Extended Finite(Extended x) {
    return std::isfinite(x) ? x : NA();
}

// The correction factor chart of one shell pass and two or more tube passes:
// for each ratio R of the row grid, the effectiveness P at which F takes the
// value of each column of the factor grid (the digitised chart of Bowman,
// Mueller and Nagle 1940). Within a row P does not increase.
constexpr Extended cFactorGrid[7] = {0.5L, 0.6L, 0.7L, 0.8L, 0.9L, 0.95L, 1.0L};
constexpr Extended cRowGrid[21] = {20.0L, 15.0L, 10.0L, 8.0L, 6.0L, 4.0L, 3.0L,
                                   2.5L,  2.0L,  1.6L,  1.4L, 1.2L, 1.0L, 0.8L,
                                   0.7L,  0.6L,  0.5L,  0.4L, 0.3L, 0.2L, 0.1L};
constexpr Extended cChart[21][7] = {
    {0.048L, 0.048L, 0.048L, 0.048L, 0.045L, 0.042L, 0.018L},
    {0.063L, 0.063L, 0.063L, 0.062L, 0.06L, 0.057L, 0.03L},
    {0.096L, 0.095L, 0.094L, 0.093L, 0.087L, 0.078L, 0.042L},
    {0.116L, 0.116L, 0.116L, 0.114L, 0.108L, 0.096L, 0.051L},
    {0.151L, 0.149L, 0.149L, 0.146L, 0.134L, 0.116L, 0.06L},
    {0.216L, 0.215L, 0.212L, 0.2L, 0.182L, 0.157L, 0.072L},
    {0.275L, 0.272L, 0.266L, 0.251L, 0.221L, 0.188L, 0.078L},
    {0.317L, 0.315L, 0.305L, 0.287L, 0.251L, 0.203L, 0.084L},
    {0.373L, 0.37L, 0.358L, 0.338L, 0.287L, 0.242L, 0.09L},
    {0.436L, 0.43L, 0.415L, 0.385L, 0.329L, 0.275L, 0.096L},
    {0.478L, 0.466L, 0.451L, 0.418L, 0.358L, 0.296L, 0.102L},
    {0.52L, 0.511L, 0.49L, 0.454L, 0.388L, 0.32L, 0.111L},
    {0.573L, 0.562L, 0.538L, 0.505L, 0.43L, 0.355L, 0.119L},
    {0.636L, 0.624L, 0.6L, 0.559L, 0.478L, 0.394L, 0.143L},
    {0.669L, 0.66L, 0.636L, 0.591L, 0.505L, 0.418L, 0.179L},
    {0.711L, 0.699L, 0.675L, 0.627L, 0.541L, 0.448L, 0.191L},
    {0.75L, 0.741L, 0.714L, 0.672L, 0.579L, 0.49L, 0.209L},
    {0.797L, 0.789L, 0.765L, 0.72L, 0.627L, 0.532L, 0.251L},
    {0.843L, 0.836L, 0.818L, 0.777L, 0.687L, 0.591L, 0.329L},
    {0.896L, 0.89L, 0.873L, 0.842L, 0.765L, 0.663L, 0.329L},
    {0.95L, 0.95L, 0.939L, 0.92L, 0.869L, 0.824L, 0.448L},
};

// F of one chart row at P: linear between the two columns around P, 0.5 at
// or beyond column 0, 1 below the last column.
Extended ChartFactor(const Extended (&Row)[7], Extended P) {
    int32_t i = 0;
    while (i < 7 && !(P >= Row[i]))
        ++i;
    const int32_t chi = std::min(i, 6);
    const int32_t clo = std::max(i - 1, 0);
    if (chi == clo) return cFactorGrid[chi];
    return cFactorGrid[chi] +
           (P - Row[chi]) / (Row[clo] - Row[chi]) * (cFactorGrid[clo] - cFactorGrid[chi]);
}

// The logarithmic mean of two end differences; equal ends need no logarithm,
// crossing profiles (ends of opposite sign) take the mean of their sizes.
Extended MeanDifference(Extended Delta1, Extended Delta2) {
    const Extended r = Delta1 / Delta2;
    if (r == 1) return std::fabs(Delta1);
    if (r > 0) return std::fabs(Quot(Delta1 - Delta2, lne(r)));
    return (std::fabs(Delta1) + std::fabs(Delta2)) * 0.5L;
}

Extended CounterCurrent(Extended T11, Extended T21, Extended T12, Extended T22) {
    if (T21 == T12 || T11 == T22) return NA();
    return MeanDifference(T11 - T22, T21 - T12);
}

Extended CoCurrent(Extended T11, Extended T21, Extended T12, Extended T22) {
    if (T11 == T12 || T21 == T22) return NA();
    return MeanDifference(T11 - T12, T21 - T22);
}

// Medium 2 is taken at its mean temperature.
Extended CrossFlow(Extended T11, Extended T21, Extended T12, Extended T22) {
    const Extended tm2 = (T12 + T22) * 0.5L;
    if (T11 == tm2 || T21 == tm2) return NA();
    return std::fabs(Quot(T11 - T21, lne((T11 - tm2) / (T21 - tm2))));
}

} // namespace

// ---- Construction and events -----------------------------------------------------------

THeatExchanger::THeatExchanger(QObject* AOwner) : QObject(AOwner) {
    FCalcSet.AddRule(ciDi, {ciDa, ciTP});
    FCalcSet.AddRule(ciQ, {ciQv1, ciQm1, ciQv2, ciQm2, ciT11, ciT21, ciT12, ciT22, ciCpM1, ciCpM2,
                           ciRhoM1, ciRhoM2, ciHEFlowInput});
    FCalcSet.AddRule(ciDtm, {ciT11, ciT21, ciT12, ciT22, ciNG, ciHEType});
    FCalcSet.AddRule(ciF, {ciT11, ciT21, ciT12, ciT22, ciNG, ciHEType});
    HECalculationKindChange();
    HETypeChange();
    HEFlowInputChange();
    HEDivisionChange();
    HEUNRReChange();
    DepositsChange();
}

THeatExchanger::~THeatExchanger() = default;

void THeatExchanger::DoOnResultsChange() {
    if (OnResultsChange) OnResultsChange(this);
}

// ---- Dependency rules ------------------------------------------------------------------

void THeatExchanger::HECalculationKindChange() {
    TCalcSet& s = FCalcSet;
    if (IsDesign()) {
        for (int32_t target :
             {ciU1, ciRe1, ciU2, ciRe2, ciK, ciAaReq, ciAaExist, ciX, ciPr1, ciPr2})
            s.DeleteRule(target);
        s.AddRule(ciAa, {ciQ, ciK, ciDtm, ciHECalculationKind});
        s.AddRule(ciL, {ciAa, ciNR, ciDa, ciNG, ciHECalculationKind});
        s.AddRule(ciD, {ciAa, ciDa, ciNR, ciNG, ciHEDivision, ciHECalculationKind});
        HEUNRReChange();
        return;
    }
    for (int32_t target : {ciAa, ciL, ciD})
        s.DeleteRule(target);
    s.AddRule(ciPr1, {ciEtaM1, ciCpM1, ciLambdaM1});
    s.AddRule(ciPr2, {ciEtaM2, ciCpM2, ciLambdaM2});
    s.AddRule(ciU1, {ciQ, ciDi, ciNR, ciHECalculationKind});
    s.AddRule(ciRe1, {ciDa, ciTP, ciU1, ciRhoM1, ciEtaM1, ciHECalculationKind});
    s.AddRule(ciU2, {ciD, ciDa, ciSB, ciSQ, ciSL, ciQ, ciHECalculationKind});
    s.AddRule(ciRe2, {ciDa, ciRhoM2, ciEtaM2, ciCpM2, ciLambdaM2, ciU2, ciHECalculationKind});
    DepositsChange();
    s.AddRule(ciAaReq, {ciK, ciQ, ciDtm, ciHECalculationKind});
    s.AddRule(ciAaExist, {ciDa, ciNG, ciL, ciNR, ciHECalculationKind});
    s.AddRule(ciX, {ciAaReq, ciAaExist, ciHECalculationKind});
}

void THeatExchanger::HEUNRReChange() {
    TCalcSet& s = FCalcSet;
    if (!IsDesign()) {
        for (int32_t target : {ciU1, ciNR, ciRe1})
            s.DeleteRule(target);
        HECalculationKindChange();
        return;
    }
    switch (FHEUNRRe) {
    case heurU:
        s.DeleteRule(ciU1);
        s.AddRule(ciNR, {ciQ, ciU1, ciDa, ciTP, ciHEUNRRe, ciHECalculationKind});
        s.AddRule(ciRe1, {ciDa, ciTP, ciU1, ciRhoM1, ciEtaM1, ciHEUNRRe, ciHECalculationKind});
        break;
    case heurNR:
        s.DeleteRule(ciNR);
        s.AddRule(ciU1, {ciNR, ciQ, ciDi, ciHEUNRRe, ciHECalculationKind});
        s.AddRule(ciRe1, {ciDa, ciTP, ciU1, ciRhoM1, ciEtaM1, ciHEUNRRe, ciHECalculationKind});
        break;
    case heurRe:
        s.DeleteRule(ciRe1);
        s.AddRule(ciU1, {ciRe1, ciDi, ciRhoM1, ciEtaM1, ciHEUNRRe, ciHECalculationKind});
        s.AddRule(ciNR, {ciQ, ciU1, ciDa, ciTP, ciHEUNRRe, ciHECalculationKind});
        break;
    }
}

void THeatExchanger::DepositsChange() {
    if (IsDesign()) return;
    // clang-format off
    std::vector<int32_t> sources{ciEtaM1, ciLambdaM1, ciRe1, ciPr1, ciRe2, ciPr2, ciLambdaM2,
                                 ciEtaP, ciLambdaP, ciPrP, ciDa, ciTP, ciL, ciNG, ciSQ, ciSL,
                                 ciHEDivision, ciDeposits, ciHECalculationKind};
    // clang-format on
    if (FDeposits) sources.insert(sources.end(), {ciRFi, ciRFa});
    FCalcSet.AddRule(ciK, sources);
}

// ---- Setters ---------------------------------------------------------------------------

void THeatExchanger::SwitchChanged(int32_t Index, void (THeatExchanger::*RuleUpdate)()) {
    FCalcSet.HasChanged(Index);
    DoOnResultsChange();
    (this->*RuleUpdate)();
    // The change above reached only the rules of the old setting. A value
    // that is a result under the new rules may still be marked valid with an
    // entered value or one of the other calculation kind: forget those too.
    FCalcSet.MarkDependendParametersAsNotValid(Index);
}

void THeatExchanger::SetHECalculationKind(TECalculationKind Value) {
    if (Value == FHECalculationKind) return;
    FHECalculationKind = Value;
    SwitchChanged(ciHECalculationKind, &THeatExchanger::HECalculationKindChange);
}

void THeatExchanger::SetHEType(TEHEType Value) {
    if (Value == FHEType) return;
    FHEType = Value;
    SwitchChanged(ciHEType, &THeatExchanger::HETypeChange);
}

void THeatExchanger::SetHEFlowInput(TEHEFlowInput Value) {
    if (Value == FHEFlowInput) return;
    FHEFlowInput = Value;
    SwitchChanged(ciHEFlowInput, &THeatExchanger::HEFlowInputChange);
}

void THeatExchanger::SetHEDivision(TEHEDivision Value) {
    if (Value == FHEDivision) return;
    FHEDivision = Value;
    SwitchChanged(ciHEDivision, &THeatExchanger::HEDivisionChange);
}

void THeatExchanger::SetHEUNRRe(TEHEUNRRe Value) {
    if (Value == FHEUNRRe) return;
    FHEUNRRe = Value;
    SwitchChanged(ciHEUNRRe, &THeatExchanger::HEUNRReChange);
}

void THeatExchanger::SetDeposits(bool Value) {
    if (Value == FDeposits) return;
    FDeposits = Value;
    SwitchChanged(ciDeposits, &THeatExchanger::DepositsChange);
}

void THeatExchanger::SetMedium(int32_t Index, Extended Value) {
    if (CalcSetStore::StoreNumber(FCalcSet, FValue[Index], Value, Index)) DoOnResultsChange();
}

void THeatExchanger::StoreInput(int32_t Index, Extended Value, const char16_t* Name) {
    if (OnInputChange) OnInputChange(QString::fromUtf16(Name));
    FValue[Index] = Value;
    FCalcSet.HasChanged(Index);
}

void THeatExchanger::SetInput(int32_t Index, Extended Value, const char16_t* Name) {
    if (MathUtil::Equal(FValue[Index], Value, BasicDecl::cDigits())) return;
    StoreInput(Index, Value, Name);
}

void THeatExchanger::SetTemperature(int32_t Index, Extended Value, const char16_t* Name) {
    if (MathUtil::EqualTemp(FValue[Index], Value, BasicDecl::cDigits())) return;
    StoreInput(Index, Value, Name);
}

void THeatExchanger::SetEtaM1(Extended Value) {
    SetMedium(ciEtaM1, Value);
}
void THeatExchanger::SetRhoM1(Extended Value) {
    SetMedium(ciRhoM1, Value);
}
void THeatExchanger::SetLambdaM1(Extended Value) {
    SetMedium(ciLambdaM1, Value);
}
void THeatExchanger::SetCpM1(Extended Value) {
    SetMedium(ciCpM1, Value);
}
void THeatExchanger::SetEtaM2(Extended Value) {
    SetMedium(ciEtaM2, Value);
}
void THeatExchanger::SetRhoM2(Extended Value) {
    SetMedium(ciRhoM2, Value);
}
void THeatExchanger::SetLambdaM2(Extended Value) {
    SetMedium(ciLambdaM2, Value);
}
void THeatExchanger::SetCpM2(Extended Value) {
    SetMedium(ciCpM2, Value);
}

void THeatExchanger::SetT11(Extended Value) {
    SetTemperature(ciT11, Value, u"T11");
}
void THeatExchanger::SetT21(Extended Value) {
    SetTemperature(ciT21, Value, u"T21");
}
void THeatExchanger::SetT12(Extended Value) {
    SetTemperature(ciT12, Value, u"T12");
}
void THeatExchanger::SetT22(Extended Value) {
    SetTemperature(ciT22, Value, u"T22");
}

void THeatExchanger::SetP11(Extended Value) {
    SetInput(ciP11, Value, u"P11");
}
void THeatExchanger::SetQv1(Extended Value) {
    SetInput(ciQv1, Value, u"Qv1");
}
void THeatExchanger::SetQm1(Extended Value) {
    SetInput(ciQm1, Value, u"Qm1");
}
void THeatExchanger::SetU1(Extended Value) {
    SetInput(ciU1, Value, u"U1");
}
void THeatExchanger::SetRe1(Extended Value) {
    SetInput(ciRe1, Value, u"Re1");
}
void THeatExchanger::SetP12(Extended Value) {
    SetInput(ciP12, Value, u"P12");
}
void THeatExchanger::SetQv2(Extended Value) {
    SetInput(ciQv2, Value, u"Qv2");
}
void THeatExchanger::SetQm2(Extended Value) {
    SetInput(ciQm2, Value, u"Qm2");
}
void THeatExchanger::SetU2(Extended Value) {
    SetInput(ciU2, Value, u"U2");
}
void THeatExchanger::SetRe2(Extended Value) {
    SetInput(ciRe2, Value, u"Re2");
}
void THeatExchanger::SetLambdaP(Extended Value) {
    SetInput(ciLambdaP, Value, u"LambdaP");
}
void THeatExchanger::SetEtaP(Extended Value) {
    SetInput(ciEtaP, Value, u"EtaP");
}
void THeatExchanger::SetPrP(Extended Value) {
    SetInput(ciPrP, Value, u"PrP");
}
void THeatExchanger::SetDa(Extended Value) {
    SetInput(ciDa, Value, u"Da");
}
void THeatExchanger::SetTP(Extended Value) {
    SetInput(ciTP, Value, u"TP");
}
void THeatExchanger::SetNG(Extended Value) {
    SetInput(ciNG, Value, u"NG");
}
void THeatExchanger::SetSB(Extended Value) {
    SetInput(ciSB, Value, u"SB");
}
void THeatExchanger::SetSQ(Extended Value) {
    SetInput(ciSQ, Value, u"SQ");
}
void THeatExchanger::SetSL(Extended Value) {
    SetInput(ciSL, Value, u"SL");
}
void THeatExchanger::SetRFi(Extended Value) {
    SetInput(ciRFi, Value, u"RFi");
}
void THeatExchanger::SetRFa(Extended Value) {
    SetInput(ciRFa, Value, u"RFa");
}
void THeatExchanger::SetL(Extended Value) {
    SetInput(ciL, Value, u"L");
}
void THeatExchanger::SetD(Extended Value) {
    SetInput(ciD, Value, u"D");
}
void THeatExchanger::SetK(Extended Value) {
    SetInput(ciK, Value, u"K");
}
void THeatExchanger::SetNR(Extended Value) {
    SetInput(ciNR, Value, u"NR");
}

// ---- Getters ---------------------------------------------------------------------------

template <typename TCompute>
Extended THeatExchanger::MarkBefore(int32_t Index, bool Computed, TCompute Compute) {
    if (!Computed) return FValue[Index];
    return CalcSetStore::Cached(FCalcSet, FValue[Index], Index, [&] { return Finite(Compute()); });
}

template <typename TCompute>
Extended THeatExchanger::MarkAfter(int32_t Index, bool Computed, TCompute Compute) {
    if (!Computed || FCalcSet.GetValid(Index)) return FValue[Index];
    try {
        FValue[Index] = Finite(Compute());
    } catch (const std::exception&) {
        FValue[Index] = NA();
        return FValue[Index];
    }
    FCalcSet.MakeValid(Index);
    return FValue[Index];
}

void THeatExchanger::UpdateHeatBalance() {
    if (FCalcSet.GetValid(ciQ)) return;
    Extended& q = FValue[ciQ];
    try {
        CalculateQs(q, FValue[ciQm1], FValue[ciQv1], FValue[ciQm2], FValue[ciQv2], T11(), T21(),
                    T12(), T22(), CpM1(), CpM2(), RhoM1(), RhoM2(), FHEFlowInput);
        q = Finite(q);
    } catch (const std::exception&) {
        q = NA();
        return;
    }
    for (int32_t index : {ciQ, ciQm1, ciQm2, ciQv1, ciQv2})
        FCalcSet.MakeValid(index);
}

Extended THeatExchanger::Q() {
    UpdateHeatBalance();
    return FValue[ciQ];
}
Extended THeatExchanger::Qm1() {
    UpdateHeatBalance();
    return FValue[ciQm1];
}
Extended THeatExchanger::Qv1() {
    UpdateHeatBalance();
    return FValue[ciQv1];
}
Extended THeatExchanger::Qm2() {
    UpdateHeatBalance();
    return FValue[ciQm2];
}
Extended THeatExchanger::Qv2() {
    UpdateHeatBalance();
    return FValue[ciQv2];
}

Extended THeatExchanger::Pr1() {
    if (IsDesign()) {
        FValue[ciPr1] = NA();
        return FValue[ciPr1];
    }
    return MarkBefore(ciPr1, true, [&] { return CalculatePr(EtaM1(), CpM1(), LambdaM1()); });
}

Extended THeatExchanger::Pr2() {
    if (IsDesign()) {
        FValue[ciPr2] = NA();
        return FValue[ciPr2];
    }
    return MarkBefore(ciPr2, true, [&] { return CalculatePr(EtaM2(), CpM2(), LambdaM2()); });
}

Extended THeatExchanger::U1() {
    const bool computed = !IsDesign() || FHEUNRRe != heurU;
    return MarkBefore(ciU1, computed, [&] {
        if (!IsDesign()) return CalculateU1(Qv1(), GetDi(), NR());
        if (FHEUNRRe == heurNR) return CalculateDesignNRInUOut(NR(), Qv1(), GetDi());
        return CalculateDesignReInUOut(Re1(), GetDi(), RhoM1(), EtaM1());
    });
}

Extended THeatExchanger::Re1() {
    const bool computed = !IsDesign() || FHEUNRRe != heurRe;
    return MarkBefore(ciRe1, computed, [&] {
        if (!IsDesign()) return CalculateRe1(U1(), GetDi(), RhoM1(), EtaM1());
        return CalculateDesignRe(GetDi(), U1(), RhoM1(), EtaM1(), FHEUNRRe);
    });
}

Extended THeatExchanger::NR() {
    const bool computed = IsDesign() && FHEUNRRe != heurNR;
    return MarkBefore(ciNR, computed,
                      [&] { return CalculateDesignnR(Qv1(), GetDi(), U1(), FHEUNRRe); });
}

Extended THeatExchanger::U2() {
    return MarkBefore(ciU2, !IsDesign(),
                      [&] { return CalculateU2(D(), Da(), SB(), SQ(), SL(), Qv2()); });
}

Extended THeatExchanger::Re2() {
    return MarkBefore(ciRe2, !IsDesign(), [&] {
        return CalculateRe2(Da(), RhoM2(), EtaM2(), CpM2(), LambdaM2(), U2());
    });
}

Extended THeatExchanger::K() {
    return MarkBefore(ciK, !IsDesign(), [&] {
        return CalculateK(EtaM1(), LambdaM1(), Re1(), Pr1(), Re2(), Pr2(), LambdaM2(), EtaP(),
                          LambdaP(), PrP(), Da(), GetDi(), TP(), L(), RFi(), RFa(), NG(), SQ(),
                          SL(), FHEDivision, FDeposits);
    });
}

Extended THeatExchanger::L() {
    return MarkBefore(ciL, IsDesign(), [&] { return CalculateDesignL(Aa(), NR(), Da(), NG()); });
}

Extended THeatExchanger::D() {
    return MarkBefore(ciD, IsDesign(),
                      [&] { return CalculateDesignDN(Da(), NR(), NG(), FHEDivision); });
}

Extended THeatExchanger::Dtm() {
    return MarkAfter(ciDtm, true,
                     [&] { return CalculateDtm(T11(), T21(), T12(), T22(), NG(), FHEType); });
}

Extended THeatExchanger::F() {
    return MarkAfter(ciF, true,
                     [&] { return CalculateF(T11(), T21(), T12(), T22(), NG(), FHEType); });
}

Extended THeatExchanger::Aa() {
    return MarkAfter(ciAa, IsDesign(), [&] { return CalculateDesignAa(Q(), K(), Dtm()); });
}

Extended THeatExchanger::AaReq() {
    return MarkAfter(ciAaReq, !IsDesign(), [&] { return CalculateAaReq(Q(), K(), Dtm()); });
}

Extended THeatExchanger::AaExist() {
    return MarkAfter(ciAaExist, !IsDesign(),
                     [&] { return CalculateAaExist(Da(), L(), NR(), NG()); });
}

Extended THeatExchanger::X() {
    return MarkAfter(ciX, !IsDesign(), [&] { return CalclulateDAa(AaExist(), AaReq()); });
}

Extended THeatExchanger::GetDi() {
    return MarkAfter(ciDi, true, [&]() -> Extended {
        if (AreAvail({Da(), TP()}) && Da() > 2 * TP()) return Da() - 2 * TP();
        return NA();
    });
}

// ---- Mean temperature difference -------------------------------------------------------

Extended THeatExchanger::CorrectionFactor(Extended P, Extended R) {
    int32_t j = 0;
    while (j < 21 && !(R >= cRowGrid[j]))
        ++j;
    // Above the grid, below it (or no ratio at all) and on a grid value the
    // factor is that row's alone.
    if (j == 0 || j == 21 || R == cRowGrid[j]) return ChartFactor(cChart[std::min(j, 20)], P);
    // Between two rows the chart's lines of equal F are interpolated, so that
    // F runs on continuously in R and P: the P of each column, linear in
    // 1/(1 + R). Along such a line P·(1 + R) changes slowly; the factors of
    // two rows read at one P would differ most where F falls steeply.
    const Extended x = 1 / (1 + R);
    const Extended xLo = 1 / (1 + cRowGrid[j]), xHi = 1 / (1 + cRowGrid[j - 1]);
    const Extended t = (x - xLo) / (xHi - xLo);
    Extended row[7];
    for (int32_t c = 0; c < 7; ++c)
        row[c] = cChart[j][c] + t * (cChart[j - 1][c] - cChart[j][c]);
    return ChartFactor(row, P);
}

Extended THeatExchanger::CalculateDtm(Extended T11, Extended T21, Extended T12, Extended T22,
                                      Extended NG, TEHEType HEType) {
    if (!AreAvail({T11, T21, T12, T22})) return NA();
    try {
        if (HEType == hetCross) return Finite(CrossFlow(T11, T21, T12, T22));
        if (HEType == hetParallel && NG < 1.1L) return Finite(CoCurrent(T11, T21, T12, T22));
        const Extended counter = CounterCurrent(T11, T21, T12, T22);
        if (!(NG >= 1.1L)) return Finite(counter);
        const Extended P = Quot(T11 - T21, T11 - T12);
        const Extended R = Quot(T22 - T12, T11 - T21);
        if (MathUtil::IsNA(counter)) return NA();
        return Finite(CorrectionFactor(P, R) * counter);
    } catch (const std::exception&) {
        return NA();
    }
}

Extended THeatExchanger::CalculateF(Extended T11, Extended T21, Extended T12, Extended T22,
                                    Extended NG, TEHEType HEType) {
    const Extended dtm = CalculateDtm(T11, T21, T12, T22, NG, HEType);
    if (MathUtil::IsNA(dtm)) return NA();
    try {
        const Extended counter = CounterCurrent(T11, T21, T12, T22);
        if (MathUtil::IsNA(counter)) return NA();
        return Finite(Quot(dtm, counter));
    } catch (const std::exception&) {
        return NA();
    }
}

// ---- Overall heat-transfer coefficient -------------------------------------------------

Extended THeatExchanger::CalculateAlpha1(Extended EtaM1, Extended EtaP, Extended LambdaM1,
                                         Extended Re1, Extended Pr1, Extended Di, Extended NG,
                                         Extended L) {
    // Hausen's form for turbulent flow in tubes with the entry-length term.
    return std::fabs(Power(EtaM1 / EtaP, 0.14L) * (1 + Power(Di / (NG * L), 2.0L / 3.0L)) *
                     (0.0235L * LambdaM1 * 1000 / Di) * (Power(Re1, 0.8L) - 230) *
                     (1.8L * Power(Pr1, 0.3L) - 0.8L));
}

Extended THeatExchanger::CalculateAlpha2(Extended Re2, Extended Pr2, Extended PrP,
                                         Extended LambdaM2, Extended Da, Extended SQ, Extended SL,
                                         TEHEDivision HEDivision) {
    // A single tube row after Gnielinski, over the overflow length πDa/2,
    // raised to the bank by the arrangement factor.
    const Extended N = 1 + 2.443L * Power(Re2, -0.1L) * (Power(Pr2, 2.0L / 3.0L) - 1);
    const Extended nuLam = 0.664L * Power(Re2, 0.5L) * Power(Pr2, 0.33L);
    const Extended nuTurb = 0.037L * Power(Re2, 0.8L) * Pr2 / N;
    const Extended nu0 = 0.3L + Radi(nuLam * nuLam + nuTurb * nuTurb);
    const Extended a = SQ / Da;
    const Extended b = SL / Da;
    const Extended psi = GetPhi(SQ, SL, Da);
    const Extended fA =
        HEDivision == hedOffset
            ? 1 + 2 / (3 * b)
            : 1 + 0.7L * (b / a - 0.3L) / (Power(psi, 1.5L) * (b / a + 0.7L) * (b / a + 0.7L));
    const Extended ratio = Pr2 / PrP;
    const Extended fW = ratio >= 1 ? Power(ratio, 0.25L) : Power(ratio, 0.11L);
    const Extended l = cPi * Da / 2000;
    // 0.6 takes the ideal bank down to the baffled shell.
    return 0.6L * fW * nu0 * fA * LambdaM2 / l;
}

Extended THeatExchanger::CalculateK(Extended EtaM1, Extended LambdaM1, Extended Re1, Extended Pr1,
                                    Extended Re2, Extended Pr2, Extended LambdaM2, Extended EtaP,
                                    Extended LambdaP, Extended PrP, Extended Da, Extended Di,
                                    Extended TP, Extended L, Extended RFi, Extended RFa,
                                    Extended NG, Extended SQ, Extended SL, TEHEDivision HEDivision,
                                    bool Deposits) {
    if (!AreAvail({EtaM1, LambdaM1, Re1, Pr1, Re2, Pr2, LambdaM2, EtaP, LambdaP, PrP, Da, Di, TP, L,
                   RFi, RFa, NG, SQ, SL}) ||
        !(Re2 > 0))
        return NA();
    try {
        const Extended N = 1 + 2.443L * Power(Re2, -0.1L) * (Power(Pr2, 2.0L / 3.0L) - 1);
        if (!AreNotNull({EtaP, L, NG, Di, Da, SQ, SL, PrP, Pr2, LambdaP, LambdaM2, N})) return NA();
        const Extended alpha1 = CalculateAlpha1(EtaM1, EtaP, LambdaM1, Re1, Pr1, Di, NG, L);
        const Extended alpha2 = CalculateAlpha2(Re2, Pr2, PrP, LambdaM2, Da, SQ, SL, HEDivision);
        const Extended rfi = Deposits ? 0.001L * RFi : 0;
        const Extended rfa = Deposits ? 0.001L * RFa : 0;
        const Extended di = 0.001L * Di;
        const Extended da = 0.001L * Da;
        const Extended dm = Quot(da - di, lne(da / di));
        const Extended k0 =
            Quot(1, (Quot(1, alpha1) + rfi) * da / di + (TP / 1000) / LambdaP * Quot(da, dm) + rfa);
        return Finite(Quot(1, Quot(1, k0) + Quot(1, alpha2)));
    } catch (const std::exception&) {
        return NA();
    }
}

// ---- Heat balance and the remaining formulas -------------------------------------------

void THeatExchanger::CalculateQs(Extended& Q, Extended& Qm1, Extended& Qv1, Extended& Qm2,
                                 Extended& Qv2, Extended T11, Extended T21, Extended T12,
                                 Extended T22, Extended CpM1, Extended CpM2, Extended RhoM1,
                                 Extended RhoM2, TEHEFlowInput HEFlowInput) {
    try {
        // The volume flow of a mass flow and the mass flow of a volume flow.
        const auto volume = [](Extended qm, Extended rho) {
            return AreAvail({qm, rho}) && rho != 0 ? std::fabs(qm / rho) : NA();
        };
        const auto mass = [](Extended qv, Extended rho) {
            return AreAvail({qv, rho}) ? std::fabs(qv * rho) : NA();
        };
        // The mass flow that carries Q over the temperature change tIn − tOut.
        const auto other = [](Extended q, Extended tIn, Extended tOut, Extended cp) {
            return AreAvail({q, tIn, tOut, cp}) && tIn - tOut != 0 && cp != 0
                       ? std::fabs(q / ((tIn - tOut) * cp))
                       : NA();
        };
        const auto heat = [](Extended qm, Extended cp, Extended tIn, Extended tOut) {
            return AreAvail({qm, cp, tIn, tOut}) ? qm * cp * (tIn - tOut) : NA();
        };
        if (HEFlowInput == hefiQmPipe || HEFlowInput == hefiQvPipe) {
            if (HEFlowInput == hefiQmPipe)
                Qv1 = volume(Qm1, RhoM1);
            else
                Qm1 = mass(Qv1, RhoM1);
            Q = heat(Qm1, CpM1, T11, T21);
            Qm2 = other(Q, T12, T22, CpM2);
            Qv2 = volume(Qm2, RhoM2);
        } else {
            if (HEFlowInput == hefiQmJacket)
                Qv2 = volume(Qm2, RhoM2);
            else
                Qm2 = mass(Qv2, RhoM2);
            Q = heat(Qm2, CpM2, T12, T22);
            Qm1 = other(Q, T11, T21, CpM1);
            Qv1 = volume(Qm1, RhoM1);
        }
        Q = std::fabs(Q);
        if (Q == 0) Q = NA();
    } catch (const std::exception&) {
        Q = NA();
    }
}

Extended THeatExchanger::CalculatePr(Extended Eta, Extended Cp, Extended Lambda) {
    if (!AreAvail({Eta, Cp, Lambda}) || Lambda == 0) return NA();
    return Finite(Eta * Cp * 1000 / Lambda);
}

Extended THeatExchanger::CalculateU1(Extended Qv1, Extended Di, Extended NR) {
    if (!AreAvail({Qv1, Di, NR}) || !AreNotNull({Di, NR})) return NA();
    return Finite(std::fabs(Qv1 / (Di * Di * cPi * NR * 0.0009L)));
}

Extended THeatExchanger::CalculateDesignNRInUOut(Extended NR, Extended Qv1, Extended Di) {
    if (!AreAvail({NR, Qv1, Di}) || !AreNotNull({Di, NR})) return NA();
    return Finite(Qv1 * 10000 / (Di * Di * cPi * NR * 9));
}

Extended THeatExchanger::CalculateDesignReInUOut(Extended Re, Extended Di, Extended Rho,
                                                 Extended Eta) {
    if (!AreAvail({Re, Di, Rho, Eta}) || !AreNotNull({Di, Rho})) return NA();
    return Finite(Re * Eta * 1000 / (Di * Rho));
}

Extended THeatExchanger::CalculateRe1(Extended U, Extended Di, Extended Rho, Extended Eta) {
    if (!AreAvail({U, Di, Rho, Eta}) || Eta == 0) return NA();
    return Finite(std::fabs(U * Di * Rho / (Eta * 1000)));
}

Extended THeatExchanger::CalculateDesignRe(Extended Di, Extended U, Extended Rho, Extended Eta,
                                           TEHEUNRRe HEUNRRe) {
    if (HEUNRRe == heurRe || !AreAvail({Di, U, Rho, Eta}) || Eta == 0) return NA();
    return Finite(Di * U * Rho / (Eta * 1000));
}

Extended THeatExchanger::CalculateDesignnR(Extended Qv1, Extended Di, Extended U,
                                           TEHEUNRRe HEUNRRe) {
    if (HEUNRRe == heurNR || !AreAvail({Qv1, Di, U}) || !AreNotNull({Di, U})) return NA();
    const Extended n = Finite(Qv1 * 10000 / (Di * Di * cPi * U * 9));
    if (MathUtil::IsNA(n)) return NA();
    return std::max(Extended(1), MathUtil::RoundDigits(n, 0));
}

Extended THeatExchanger::GetPhi(Extended SQ, Extended SL, Extended Da) {
    if (!AreAvail({SQ, SL, Da}) || !AreNotNull({SQ, SL, Da})) return 1;
    const Extended a = SQ / Da;
    const Extended b = SL / Da;
    return b > 1 ? 1 - cPi / (4 * a) : 1 - cPi / (4 * a * b);
}

Extended THeatExchanger::CalculateU2(Extended D, Extended Da, Extended SB, Extended SQ, Extended SL,
                                     Extended Qv2) {
    const Extended psi = GetPhi(SQ, SL, Da);
    if (!AreAvail({psi, D, SB, Qv2}) || !AreNotNull({psi, D, SB})) return NA();
    return Finite(std::fabs(Qv2 / ((D * SB / 1e6L) * psi * 3600)));
}

Extended THeatExchanger::CalculateRe2(Extended Da, Extended Rho, Extended Eta, Extended Cp,
                                      Extended Lambda, Extended U2) {
    if (!AreAvail({Da, Rho, Eta, Cp, Lambda, U2}) || !AreNotNull({Da, Eta})) return NA();
    return Finite(std::fabs(Rho * (cPi * Da / 2000) * U2 / Eta));
}

Extended THeatExchanger::CalculateDesignAa(Extended Q, Extended K, Extended Dtm) {
    if (!AreAvail({Q, K, Dtm}) || !AreNotNull({K, Dtm})) return NA();
    return Finite(std::fabs(Q / (K * 3.6L * Dtm)));
}

Extended THeatExchanger::CalculateAaReq(Extended Q, Extended K, Extended Dtm) {
    return CalculateDesignAa(Q, K, Dtm);
}

Extended THeatExchanger::CalculateAaExist(Extended Da, Extended L, Extended NR, Extended NG) {
    if (!AreAvail({Da, L, NR, NG})) return NA();
    return Finite(cPi * Da * NR * L * 1e-6L * NG);
}

Extended THeatExchanger::CalclulateDAa(Extended AaExist, Extended AaReq) {
    if (!AreAvail({AaExist, AaReq}) || AaReq == 0) return NA();
    return Finite(AaExist / AaReq * 100 - 100);
}

Extended THeatExchanger::CalculateDesignL(Extended Aa, Extended NR, Extended Da, Extended NG) {
    if (!AreAvail({Aa, NR, Da, NG}) || !AreNotNull({NR, Da, NG})) return NA();
    const Extended l = Finite(Aa * 1e6L / (NR * Da * cPi * NG));
    return MathUtil::IsNA(l) ? l : MathUtil::RoundDigits(l, 0);
}

Extended THeatExchanger::CalculateDesignDN(Extended Da, Extended NR, Extended NG,
                                           TEHEDivision HEDivision) {
    if (!AreAvail({Da, NR, NG})) return NA();
    try {
        // Tube pitch for the outer diameter, at least 13.5 mm.
        const Extended t = MathUtil::MaxExtValue(
            {0.33457569516L + 1.3946269652L * Da - 0.0036742114919L * Da * Da, 13.5L});
        const Extended n = NR * NG;
        const Extended c = NG <= 1 ? 0 : NG <= 2 ? 22 : NG <= 4 ? 70 : NG <= 6 ? 95 : 105;
        const Extended f = HEDivision == hedOffset ? 1.1L : 1.4L;
        return Finite(Da + Radi(f * n * t * t + c * t * Radi(n)) + 30);
    } catch (const std::exception&) {
        return NA();
    }
}
