#include "modules/heatexchanger/CMHeatExchanger.h"

#include "base/declarations/BasicDecl.h"
#include "base/declarations/MathUtil.h"
#include "core/framework/CalcItemAids.h"
#include "modules/heatexchanger/UHeatExchanger.h"

#include <QScopedValueRollback>

#include <vector>

using CalcItemAids::AssignList;
using CalcItemAids::Make;
using MathUtil::AreAvail;
using MathUtil::IsAvail;

namespace {

// Laminar below this Reynolds number.
constexpr Extended cReCritical = 2320;
// Spare area above this many per cent is reported.
constexpr Extended cSpareAreaLimit = 10;
constexpr Extended cMaxTubes = 100000;
// Longest bundle in mm.
constexpr Extended cMaxLength = 10000;

Extended Calc(const TCalcParameter* Item) {
    return Item->GetCalcValue();
}

template <class E> E Status(const TCalcListSwitch* Switch, int32_t Count, E Default) {
    const int32_t i = Switch->GetSwitchStatus();
    return i >= 0 && i < Count ? E(i) : Default;
}

std::vector<TCalcItem*> List(std::initializer_list<TCalcItem*> Items) {
    return std::vector<TCalcItem*>(Items);
}

// The two temperatures of each crossing element, the greater first.
struct TPair {
    int First, Second; // 1 = T11, 2 = T21, 3 = T12, 4 = T22
};
constexpr TPair cPairs[] = {{3, 4}, {3, 2}, {4, 1}, {2, 4}, {4, 3},
                            {2, 3}, {1, 4}, {4, 2}, {1, 3}};

THEErrors Bit(TEHEError E) {
    return THEErrors(1u << E);
}

} // namespace

TCMHeatExchanger::TCMHeatExchanger(QObject* AOwner)
    : TCalcModule(AOwner), FHeatExchanger(new THeatExchanger(this)) {
#define HX_ITEM(Name, Kind, Quantity) f##Name = Make<HX_CLASS_##Kind>(this, Quantity);
#include "modules/heatexchanger/CMHeatExchangerItems.h"
#undef HX_ITEM
    AssignSwitchValues(fHECalculationKind, fHEType, fHEFlowInputD, fHEFlowInputR, fHEDivision,
                       fHEUNRRe, fNG);
    fNR->SetLowerBound(1);
    // Too little area is a negative excess; the portion's own lower bound
    // of 0 would make it undefined.
    fX->SetLowerBound(-1E20L);
    fX->SetUpperBound(1E20L);
    BuildParameterList();
}

TCMHeatExchanger::~TCMHeatExchanger() {
    SetActive(false);
    delete FHeatExchanger;
    FHeatExchanger = nullptr;
}

void TCMHeatExchanger::AssignSwitchValues(TCalcListSwitch* Kind, TCalcListSwitch* Type,
                                          TCalcListSwitch* FlowD, TCalcListSwitch* FlowR,
                                          TCalcListSwitch* Division, TCalcListSwitch* UNRRe,
                                          TCalcListSwitch* NG) {
    AssignList(Kind, BasicDecl::CCalculationKind);
    AssignList(Type, BasicDecl::CHEType);
    const char16_t* const tubeFlows[] = {BasicDecl::CHEFlowInput[hefiQmPipe],
                                         BasicDecl::CHEFlowInput[hefiQvPipe]};
    AssignList(FlowD, tubeFlows);
    AssignList(FlowR, BasicDecl::CHEFlowInput);
    AssignList(Division, BasicDecl::CHEDivision);
    AssignList(UNRRe, BasicDecl::CHEUNRRe);
    AssignList(NG, BasicDecl::cCycles);
    // Files store the passes by these indexes (eight before six); a person
    // reads them by their number.
    NG->SetShownOrder({cyOne, cyTwo, cyFour, cySix, cyEight});
}

Extended TCMHeatExchanger::PassesOf(int32_t Status) {
    static constexpr Extended cPasses[] = {1, 2, 4, 8, 6};
    return Status >= 0 && Status < 5 ? cPasses[Status] : 0;
}

Extended TCMHeatExchanger::Passes() const {
    if (fNG->GetText().isEmpty() || fNG->GetSwitchStatus() < 0) return 0;
    return PassesOf(fNG->GetSwitchStatus());
}

void TCMHeatExchanger::Post(int32_t No, std::initializer_list<TCalcItem*> Items) {
    CreateMessage(No, List(Items), 0);
}

void TCMHeatExchanger::Check(std::initializer_list<TCalcItem*> Items) {
    CheckParameters(List(Items), false);
}

void TCMHeatExchanger::Calculate() {
    // Writing the results raises change events of the module's own items.
    if (!GetActive() || fCalculating) return;
    QScopedValueRollback<bool> guard(fCalculating, true);
    DoBeforeCalculate();
    CompCalcLink::TryFinally([&] { CalculateModule(); }, [&] { DoAfterCalculate(); });
    // The inherited calculation is not run: it would remove the messages just posted.
}

void TCMHeatExchanger::CalculateModule() {
    THeatExchanger& e = *FHeatExchanger;
    const bool design = fHECalculationKind->GetSwitchStatus() == ckDesign;
    e.SetHECalculationKind(design ? ckDesign : ckRecalculation);
    e.SetHEType(Status(fHEType, 3, hetCounter));
    e.SetHEFlowInput(design ? Status(fHEFlowInputD, 2, hefiQmPipe)
                            : Status(fHEFlowInputR, 4, hefiQmPipe));
    e.SetHEDivision(Status(fHEDivision, 2, hedOffset));
    const int32_t unrre = fHEUNRRe->GetSwitchStatus();
    e.SetHEUNRRe(Status(fHEUNRRe, 3, heurU));

    e.SetT11(Calc(fT11));
    e.SetP11(Calc(fP11));
    e.SetT21(Calc(fT21));
    e.SetEtaM1(Calc(fEtaM1));
    e.SetRhoM1(Calc(fRhoM1));
    e.SetCpM1(Calc(fCpM1));
    e.SetT12(Calc(fT12));
    e.SetP12(Calc(fP12));
    e.SetT22(Calc(fT22));
    e.SetEtaM2(Calc(fEtaM2));
    e.SetRhoM2(Calc(fRhoM2));
    e.SetCpM2(Calc(fCpM2));
    e.SetLambdaM2(Calc(fLambdaM2));
    e.SetLambdaP(Calc(fLambdaP));
    e.SetEtaP(Calc(fEtaP));
    e.SetPrP(Calc(fPrP));
    e.SetDa(Calc(fDa));
    e.SetTP(Calc(fTP));
    e.SetNG(Passes());

    TInOutParameter* const flows[] = {fQm1, fQv1, fQm2, fQv2};
    for (TInOutParameter* flow : flows)
        flow->SetImportant(false);
    const TEHEFlowInput input = e.HEFlowInput();
    TInOutParameter* entered = flows[input];
    entered->IsNotLongerCalculated();
    entered->SetImportant(true);
    switch (input) {
    case hefiQmPipe: e.SetQm1(Calc(fQm1)); break;
    case hefiQvPipe: e.SetQv1(Calc(fQv1)); break;
    case hefiQmJacket: e.SetQm2(Calc(fQm2)); break;
    case hefiQvJacket: e.SetQv2(Calc(fQv2)); break;
    }

    TInOutParameter* tubeInput = unrre == 1 ? fNR : unrre == 2 ? fRe1 : fU1;
    if (design) {
        MakeNotUtilized(List({fPr1, fLambdaM1, fPr2, fLambdaM2, fLambdaP, fEtaP, fPrP, fSB, fSQ,
                              fSL, fDeposits, fRFi, fRFa, fAaReq, fAaExist, fX, fU2, fRe2,
                              fHEFlowInputR}));
        MakeUtilized(List({fHEUNRRe, fAa, fU1, fRe1, fHEFlowInputD}));
        if (unrre >= 0 && unrre <= 2) {
            tubeInput->IsNotLongerCalculated();
            if (unrre == 0) e.SetU1(Calc(fU1));
            else if (unrre == 1) e.SetNR(Calc(fNR));
            else e.SetRe1(Calc(fRe1));
        }
        fK->IsNotLongerCalculated();
        e.SetK(Calc(fK));
    } else {
        MakeNotUtilized(List({fAa, fHEUNRRe, fHEFlowInputD}));
        MakeUtilized(List({fAaReq, fAaExist, fX, fPr1, fLambdaM1, fPr2, fLambdaM2, fLambdaP, fEtaP,
                           fPrP, fSB, fSQ, fSL, fDeposits, fU2, fRe2, fHEFlowInputR}));
        e.SetDeposits(fDeposits->GetChecked());
        fL->IsNotLongerCalculated();
        fD->IsNotLongerCalculated();
        e.SetL(Calc(fL));
        e.SetD(Calc(fD));
        if (fDeposits->GetChecked()) {
            MakeUtilized(List({fRFi, fRFa}));
            e.SetRFi(Calc(fRFi));
            e.SetRFa(Calc(fRFa));
        } else {
            MakeNotUtilized(List({fRFi, fRFa}));
        }
        e.SetSB(Calc(fSB));
        e.SetSQ(Calc(fSQ));
        e.SetSL(Calc(fSL));
        e.SetLambdaM1(Calc(fLambdaM1));
        e.SetNR(Calc(fNR));
    }

    // The three flows that are not entered.
    auto assign = [](TCalcParameter* Item, Extended Value) { Item->AssignValue(Value, 0, false); };
    std::vector<TCalcItem*> results;
    for (int i = 0; i < 4; ++i) {
        if (i == input) continue;
        const Extended value = i == 0 ? e.Qm1() : i == 1 ? e.Qv1() : i == 2 ? e.Qm2() : e.Qv2();
        assign(flows[i], value);
        results.push_back(flows[i]);
    }
    CheckParameters(results, false);

    if (design) {
        switch (unrre) {
        case 0:
            assign(fNR, e.NR());
            assign(fRe1, e.Re1());
            Check({fNR, fRe1});
            break;
        case 1:
            assign(fU1, e.U1());
            assign(fRe1, e.Re1());
            Check({fU1, fRe1});
            break;
        case 2:
            assign(fNR, e.NR());
            assign(fU1, e.U1());
            Check({fNR, fU1});
            break;
        default: break;
        }
        assign(fL, e.L());
        assign(fD, e.D());
        assign(fAa, e.Aa());
        Check({fL, fD, fAa});
    } else {
        assign(fK, e.K());
        assign(fPr1, e.Pr1());
        assign(fPr2, e.Pr2());
        assign(fU1, e.U1());
        assign(fRe1, e.Re1());
        assign(fU2, e.U2());
        assign(fRe2, e.Re2());
        assign(fAaReq, e.AaReq());
        assign(fAaExist, e.AaExist());
        assign(fX, e.X());
        Check({fU1, fRe1, fQv1, fQm1, fU2, fRe2, fAaReq, fAaExist, fX, fK});
    }
    assign(fQ, e.Q());
    assign(fDtm, e.Dtm());
    assign(fF, e.F());
    Check({fQ, fDtm});

    CheckPlausibility();

    if (GetErrorCount() > 0) {
        Check({fT11, fP11, fEtaM1, fRhoM1, fCpM1, fT21, fT12, fP12, fEtaM2, fRhoM2, fCpM2, fT22, fDa,
               fTP, fNG});
        if (design) {
            if (input == hefiQmPipe) Check({fQm1});
            else if (input == hefiQvPipe) Check({fQv1});
            if (unrre >= 0 && unrre <= 2) Check({tubeInput});
            Check({fK});
        } else {
            Check({entered});
            if (fDeposits->GetChecked()) Check({fRFi, fRFa});
            Check({fLambdaM1, fPr1, fLambdaM2, fPr2, fLambdaP, fEtaP, fPrP, fL, fD, fNR, fSB, fSQ,
                   fSL});
        }
        if (AreAvail({Calc(fT11), Calc(fT12), Calc(fT21), Calc(fT22)})) DiagnoseCrossing();
    }
}

void TCMHeatExchanger::CheckPlausibility() {
    fTemperatureMessage = false;
    const Extended t11 = Calc(fT11), t12 = Calc(fT12), t21 = Calc(fT21), t22 = Calc(fT22);
    if (AreAvail({t11, t12, t21, t22})) {
        if (t11 == t21) {
            Post(2001, {fT11, fT11, fT21});
            Post(2001, {fT21, fT11, fT21});
            fTemperatureMessage = true;
        }
        if (t12 == t22) {
            Post(2001, {fT12, fT12, fT22});
            Post(2001, {fT22, fT12, fT22});
            fTemperatureMessage = true;
        }
        const Extended d1 = t11 - t21, d2 = t12 - t22;
        const int32_t both = d1 > 0 && d2 > 0 ? 2003 : d1 < 0 && d2 < 0 ? 2002 : 0;
        if (both != 0) {
            for (TCalcItem* t : {fT11, fT21, fT12, fT22})
                Post(both, {t});
            fTemperatureMessage = true;
        }
    }
    const Extended dtm = Calc(fDtm);
    if (IsAvail(dtm) && dtm <= 0) Post(2006, {fDtm});

    const Extended da = Calc(fDa), nr = Calc(fNR), re1 = Calc(fRe1), l = Calc(fL);
    if (fHECalculationKind->GetSwitchStatus() != ckDesign) {
        const Extended sl = Calc(fSL), sq = Calc(fSQ), sb = Calc(fSB), x = Calc(fX);
        const Extended re2 = Calc(fRe2), d = Calc(fD);
        if (AreAvail({sl, da}) && sl < da) {
            Post(2005, {fDa, fSL, fDa});
            Post(2005, {fSL, fSL, fDa});
        }
        if (AreAvail({sq, da}) && sq < da) {
            Post(2005, {fDa, fSQ, fDa});
            Post(2005, {fSQ, fSQ, fDa});
        }
        if (AreAvail({sb, l}) && l < sb) {
            Post(2005, {fSB, fL, fSB});
            Post(2005, {fL, fL, fSB});
        }
        if (IsAvail(x) && x < 0) Post(2008, {fX});
        if (IsAvail(x) && x > cSpareAreaLimit) Post(2007, {fX});
        if (IsAvail(re1) && re1 < cReCritical) {
            Post(2010, {fRe1, fRe1});
            Post(2009, {fDa, fRe1});
            Post(2009, {fNR, fRe1});
            Post(2010, {fU1, fRe1});
        }
        if (IsAvail(re2) && re2 < cReCritical) {
            Post(2010, {fRe2, fRe2});
            Post(2009, {fD, fRe2});
            Post(2009, {fSB, fRe2});
        }
        if (AreAvail({da, nr, d}) && !fNG->GetText().isEmpty() &&
            da * da * nr * Passes() >= d * d) {
            Post(2011, {fDa});
            Post(2012, {fD});
            Post(2011, {fNR});
        }
    } else {
        if (IsAvail(nr) && nr > cMaxTubes) {
            Post(2016, {fNR, fNR});
            Post(2015, {fDa, fNR});
            Post(2015, {fU1, fNR});
            Post(2015, {fRe1, fNR});
        }
        if (IsAvail(l) && l > cMaxLength) {
            Post(2014, {fL, fL});
            Post(2013, {fNG, fL});
            Post(2013, {fNR, fL});
        }
        if (IsAvail(re1) && re1 < cReCritical) {
            Post(2010, {fRe1, fRe1});
            Post(2009, {fNR, fRe1});
            Post(2010, {fU1, fRe1});
        }
    }
}

THEErrors TCMHeatExchanger::CrossingErrors(int32_t HEType, Extended T11, Extended T21,
                                           Extended T12, Extended T22) {
    THEErrors errors = 0;
    auto add = [&](bool Condition, TEHEError E) {
        if (Condition) errors |= Bit(E);
    };
    if (HEType == hetCounter) {
        if (T11 < T21) {
            add(T12 <= T22, heeT12GoT22L);
            add(T21 >= T12, heeT12GoT21L);
            add(T11 >= T22, heeT22GoT11L);
            add(T21 <= T22, heeT21GoT22L);
        } else if (T11 > T21) {
            add(T12 >= T22, heeT22GoT12L);
            add(T21 <= T12, heeT21GoT12L);
            add(T11 <= T22, heeT11GoT22L);
            add(T11 <= T12, heeT11GoT12L);
        }
    } else if (HEType == hetParallel || HEType == hetCross) {
        if (T11 < T21) {
            add(T12 <= T22, heeT12GoT22L);
            add(T21 >= T12, heeT12GoT21L);
            add(T11 >= T22, heeT22GoT11L);
            add(T21 >= T22, heeT22GoT21L);
        } else if (T11 > T21) {
            add(T12 >= T22, heeT22GoT12L);
            add(T21 <= T12, heeT21GoT12L);
            add(T11 <= T22, heeT11GoT22L);
            add(T21 <= T22, heeT21GoT22L);
        }
    }
    return errors;
}

void TCMHeatExchanger::DiagnoseCrossing() {
    if (fTemperatureMessage) return;
    TCalcItem* const temperatures[] = {nullptr, fT11, fT21, fT12, fT22};
    const THEErrors errors =
        CrossingErrors(fHEType->GetSwitchStatus(), Calc(fT11), Calc(fT21), Calc(fT12), Calc(fT22));
    for (int i = heeT12GoT22L; i <= heeT11GoT12L; ++i) {
        if (!(errors & Bit(TEHEError(i)))) continue;
        TCalcItem* x = temperatures[cPairs[i].First];
        TCalcItem* y = temperatures[cPairs[i].Second];
        Post(2005, {x, x, y});
        Post(2005, {y, x, y});
    }
}
