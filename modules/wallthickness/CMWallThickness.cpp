#include "modules/wallthickness/CMWallThickness.h"

#include "base/declarations/BasicDecl.h"
#include "base/declarations/MathUtil.h"
#include "base/declarations/uWSConst.h"
#include "base/procs/BasicProcDisplay.h"
#include "core/framework/CalcItemAids.h"
#include "core/framework/uSwitchValues.h"
#include "modulebase/UDBMaterialInterface.h"
#include "modules/wallthickness/UWallThickness.h"

#include <QScopedValueRollback>

#include <vector>

using MathUtil::IsAvail;

using CalcItemAids::Chosen;
using CalcItemAids::Make;

namespace {

Extended Calc(const TCalcParameter* Item) {
    return Item->GetCalcValue();
}

// The codes' formulas take gauge pressures; the items hold absolute ones, as
// every pressure of the system (the units' offset of bar(g) from bar(a)).
constexpr Extended cAmbient = uWSConst::cPhysics.pn;
Extended Gauge(const TCalcParameter* Item) {
    const Extended p = Item->GetCalcValue();
    return MathUtil::IsAvail(p) ? p - cAmbient : p;
}
Extended Absolute(Extended Gauge) {
    return MathUtil::IsAvail(Gauge) ? Gauge + cAmbient : Gauge;
}

// Above this temperature DIN 2413 designs against the creep strength.
constexpr Extended cCreepTemperature = 120;
// EN 13480 counts a lifetime monitoring only up to this design lifetime (h).
constexpr Extended cMonitoredLifetime = 95000;
// From this elongation at rupture (%) an austenitic steel is designed with Rp1.0.
constexpr Extended cRp10Elongation = 30;
// From this one EN 13480 takes its tensile strength at the design temperature.
constexpr Extended cRmAtTElongation = 35;

// A value the user typed or set over the material's.
bool UsersValue(const TCalcParameter* Item) {
    return Item->GetOverruled() ||
           (Item->GetInputState() == isUser && MathUtil::IsAvail(Item->GetValue()));
}
// DIN 2413:2011 covers liquids up to 249 mm and 500 bar, other media up to
// 114.3 mm and 3500 bar.
constexpr Extended cLiquidDa = 249, cLiquidP = 500, cGasDa = 114.3L, cGasP = 3500;

} // namespace

TCMWallThickness::TCMWallThickness(QObject* AOwner)
    : TCalcModule(AOwner), FWallThickness(new TWallThickness(this)) {
#define WT_ITEM(Name, Kind, Quantity) f##Name = Make<WT_CLASS_##Kind>(this, Quantity);
#include "modules/wallthickness/CMWallThicknessItems.h"
#undef WT_ITEM
    using namespace BasicDecl;
    uSwitchValues::AssignCaptions(fPhase, CPhase);
    fPhase->SetVisibleIndexes(TVisibleSwitchIndexes{0, 1, 2});
    fPhase->SetIsUsed(true);
    uSwitchValues::AssignCaptions(fNorm, CWTNorm);
    uSwitchValues::AssignCaptions(fLoad, CWTLoad);
    uSwitchValues::AssignCaptions(fPipes, CWTPipes);
    uSwitchValues::AssignCaptions(fStressCycle, CWTStressCycle);
    uSwitchValues::AssignCaptions(fRuptureStrength, CWTRuptureStrength);
    uSwitchValues::AssignCaptions(fSteelType, cSteelType);
    uSwitchValues::AssignCaptions(fWSClass, cWeldingSeamClass);
    uSwitchValues::AssignCaptions(fEnterNE, CEnterNE);
    uSwitchValues::AssignCaptions(fCalcType, cWTCalcType);
    BuildParameterList();
}

TCMWallThickness::~TCMWallThickness() {
    SetActive(false);
    delete FWallThickness;
    FWallThickness = nullptr;
}

bool TCMWallThickness::WallThicknessGiven() const {
    return Chosen(fNorm, wtnDIN93) == wtnEN13480 && Chosen(fEnterNE, enN) == enE;
}

void TCMWallThickness::Post(int32_t No, std::initializer_list<TCalcItem*> Items) {
    CreateMessage(No, std::span<TCalcItem* const>(Items.begin(), Items.size()), 0);
}

void TCMWallThickness::Use(std::initializer_list<TCalcItem*> Items, bool Value) {
    for (TCalcItem* item : Items)
        item->SetUtilized(Value);
}

void TCMWallThickness::Check(std::initializer_list<TCalcItem*> Items, bool ShowCalculationFails) {
    CheckParameters(std::span<TCalcItem* const>(Items.begin(), Items.size()),
                    ShowCalculationFails);
}

TCMWallThickness::TCreepUse TCMWallThickness::CreepUse(const TCalcParameter* Strength,
                                                       Extended T) const {
    if (UsersValue(Strength)) return {true, false};
    tEN13480Description* material = fEN13480No->GetEN13480Description();
    if (!material || !material->GetMaterialFound()) return {true, false};
    // The material's values are those of 20 °C without a temperature.
    const bool creep = material->InCreepRange(IsAvail(T) ? T : 20);
    return {creep, creep};
}

bool TCMWallThickness::TensileStrengthAt20() const {
    if (IsAvail(Calc(fRm)) || !IsAvail(Calc(fRm_20))) return false;
    const TEWTNorm norm = TEWTNorm(fNorm->GetSwitchStatus());
    if (norm == wtnEN13480 && Chosen(fSteelType, stNonAustenitic) == stAustenitic) {
        const Extended a = Calc(fA);
        return IsAvail(a) && a < cRmAtTElongation;
    }
    return true;
}

TCalcParameter* TCMWallThickness::TensileStrength() const {
    return fRmAt20 ? fRm_20 : fRm;
}

bool TCMWallThickness::ProofStrengthGiven(const TCalcParameter* Rp02,
                                          const TCalcParameter* Rp10) const {
    if (TEWTNorm(fNorm->GetSwitchStatus()) != wtnEN13480) return true;
    switch (Chosen(fSteelType, stNonAustenitic)) {
    case stAustenitic:
        return IsAvail(Calc(Rp02)) || IsAvail(Calc(Rp10));
    case stNoQualityControl:
        // Its rule derates the tensile strength where no Rp0.2 is given.
        return true;
    default:
        return IsAvail(Calc(Rp02));
    }
}

void TCMWallThickness::Calculate() {
    // Writing the results raises change events of the module's own items.
    if (!GetActive() || fCalculating) return;
    QScopedValueRollback<bool> guard(fCalculating, true);
    DoBeforeCalculate();
    CompCalcLink::TryFinally([&] { CalculateModule(); }, [&] { DoAfterCalculate(); });
}

void TCMWallThickness::CalculateModule() {
    // A creep strength from the database belongs to the 200,000 h basis.
    const tInputState source = fSrTt->GetInputState();
    if (Chosen(fNorm, wtnDIN93) != wtnEN13480 && Chosen(fLoad, wtlPulsating) == wtlStatic &&
        (source == isDataBase || source == isCalculated) && IsAvail(fSrTt->GetValue()) &&
        IsAvail(Calc(fT1)) && Calc(fT1) > cCreepTemperature) {
        fRuptureStrength->SetSwitchStatus(wtrs200000);
        fRuptureStrength->SetReadOnly(true);
    } else {
        fRuptureStrength->SetReadOnly(false);
    }

    fSrTtUse = CreepUse(fSrTt, Calc(fT1));
    fSrTt20Use = CreepUse(fSrTt_20, 20);
    fRmAt20 = TensileStrengthAt20();
    CopyInputs();
    AssignResults();
    fPhase->SetUtilized(FWallThickness->GetNorm() == wtnDIN2011);
    Check({fTP, fSi, fDiP}, true);

    switch (FWallThickness->GetNorm()) {
    case wtnDIN93:
    case wtnDIN72:
    case wtnDIN2011:
        CalculateDIN2413();
        break;
    case wtnEN13480:
        CalculateEN13480();
        break;
    case wtnASMEB31:
    case wtnAPI521:
        CalculateASMEB31aAPI521();
        break;
    default:
        Post(112, {fNorm, fNorm});
        break;
    }
    // The base calculation here would clear the messages just posted.
}

void TCMWallThickness::CopyInputs() {
    TWallThickness& e = *FWallThickness;
    // A standard outside the six reaches the engine as such and is reported.
    e.SetNorm(TEWTNorm(fNorm->GetSwitchStatus()));
    e.SetLoad(Chosen(fLoad, wtlPulsating));
    e.SetPipes(Chosen(fPipes, wtpUP));
    e.SetStressCycle(Chosen(fStressCycle, wtscUniform));
    e.SetRuptureStrength(Chosen(fRuptureStrength, wtrs200000));
    e.SetSteelType(Chosen(fSteelType, stNonAustenitic));
    e.SetWSClass(Chosen(fWSClass, wsRS));
    e.SetEnterNE(Chosen(fEnterNE, enN));
    e.SetCalcType(Chosen(fCalcType, ctStraitPipes));
    e.SetButtWelds(fButtWelds->GetChecked());
    e.SetLifeMonitor(fLifeMonitor->GetChecked());
    e.SetConstThickness(fConstThickness->GetChecked());
    e.SetMatCorrection(fMatCorrection->GetChecked());
    e.SetDa(Calc(fDaP));
    e.SetC1(Calc(fC1));
    e.SetC2(Calc(fC2));
    e.SetT1(Calc(fT1));
    e.SetVN(Calc(fVN));
    e.SetP(Gauge(fP));
    // The wall thickness given, the number of load cycles is the result.
    if (WallThicknessGiven()) {
        e.SetTP(Calc(fTP));
        fTP->IsNotLongerCalculated();
    } else {
        e.SetN(Calc(fN));
        fN->IsNotLongerCalculated();
    }
    e.SetSL(Calc(fSL));
    e.SetPMin(Gauge(fPMin));
    e.SetPMax(Gauge(fPMax));
    e.SetA(Calc(fA));
    // Without the proof strength the time-independent design stress is not
    // known: the tensile strength alone would stand for it.
    e.SetRm(ProofStrengthGiven(fRp02, fRp10) ? Calc(TensileStrength()) : MathUtil::NA());
    e.SetRp02(Calc(fRp02));
    e.SetRp10(Calc(fRp10));
    e.SetSrTt(fSrTtUse.Used ? Calc(fSrTt) : MathUtil::NA());
    e.SetrB(Calc(frB));
    e.SethZ(Calc(fhZ));
    e.SetetaBF(Calc(fetaBF));
    e.SetRp02_20(Calc(fRp02_20));
    e.SetRp10_20(Calc(fRp10_20));
    e.SetRm_20(ProofStrengthGiven(fRp02_20, fRp10_20) ? Calc(fRm_20) : MathUtil::NA());
    e.SetSrTt_20(fSrTt20Use.Used ? Calc(fSrTt_20) : MathUtil::NA());
    e.SetStMax(Calc(fStMax));
    e.SetfZ(ffz->GetDoNotCalculate(), Calc(ffz));
    e.SetfZ_20(ffZ_20->GetDoNotCalculate(), Calc(ffZ_20));
    e.SetSFcr(fSFcr->GetDoNotCalculate(), Calc(fSFcr));
}

void TCMWallThickness::AssignResults() {
    TWallThickness& e = *FWallThickness;
    ffz->AssignValue(e.Getfz(), 0, false);
    ffZ_20->AssignValue(e.GetfZ_20(), 0, false);
    fSFcr->AssignValue(e.GetSFcr(), 0, false);
    feInt->AssignValue(e.GeteInt(), 0, false);
    fPr->AssignValue(Absolute(e.GetPr()), 0, false);
    feExt->AssignValue(e.GeteExt(), 0, false);
    fSigmaA->AssignValue(e.GetSigmaA(), 0, false);
    fSigmaAD->AssignValue(e.GetSigmaAD(), 0, false);
    fFd->AssignValue(e.GetFd(), 0, false);
    fFt->AssignValue(e.GetFt(), 0, false);
    if (WallThicknessGiven())
        fN->AssignValue(e.GetN(), 0, false);
    else
        fTP->AssignValue(e.GetTP(), 0, false);
    fSi->AssignValue(e.GetSi(), 0, false);
    fDiP->AssignValue(e.GetDi(), 0, false);
}

void TCMWallThickness::CalculateDIN2413() {
    const bool pulsating = FWallThickness->GetLoad() == wtlPulsating;
    TInputParameter* pressure = pulsating ? fPMax : fP;
    const auto hotT1 = [&] {
        const Extended t = fT1->GetValue();
        if (IsAvail(t) && t > cCreepTemperature) {
            Post(1106, {fT1, fT1});
            Post(1106, {fNorm, fT1});
        }
    };
    switch (FWallThickness->GetNorm()) {
    case wtnDIN93:
        fPipes->SetReadOnly(false);
        if (pulsating) hotT1();
        Post(134, {fNorm});
        break;
    case wtnDIN72:
        fPipes->SetReadOnly(false);
        Post(134, {fNorm});
        break;
    default: {
        fPipes->SetSwitchStatus(wtpSL);
        fPipes->SetReadOnly(true);
        hotT1();
        const bool liquid = BasicProc::TreatAsLiquid(Chosen(fPhase, phLiquid));
        const Extended da = fDaP->GetValue(), p = pressure->GetValue();
        if (IsAvail(da) && IsAvail(p) &&
            (liquid ? da > cLiquidDa && p > cLiquidP : da > cGasDa && p > cGasP)) {
            Post(1106, {pressure, pressure});
            Post(1106, {pressure, fT1});
        }
        break;
    }
    }
    if (fPipes->GetSwitchStatus() == wtpSL) {
        fVN->SetValue(1);
        fVN->SetReadOnly(true);
    } else {
        fVN->SetReadOnly(false);
    }
    Use({fLoad, fSi, fRp02, fStressCycle, fPipes, fSL, fSigmaA, fVN}, true);
    Use({fSteelType, fWSClass, fEnterNE, fButtWelds, fLifeMonitor, fRp10, fhZ, fetaBF, fRp02_20,
         fRp10_20, fRm_20, fSrTt_20, fPr, fSigmaAD, fFd, fFt, ffz, ffZ_20, fSFcr, fStMax,
         fMatCorrection},
        false);
    if (FWallThickness->GetCalcType() == ctTubeBent) {
        Use({frB, fConstThickness, feInt, feExt}, true);
        if (IsAvail(Calc(frB)) && IsAvail(Calc(fDaP)) && Calc(frB) < Calc(fDaP))
            Post(903, {frB, frB, fDaP});
    } else {
        Use({frB, fConstThickness, feInt, feExt}, false);
    }
    if (HasErrors()) Check({fDaP, fT1, fRp02, fVN, fNorm, fLoad});
    if (pulsating) {
        if (HasErrors()) Check({fPipes, fStressCycle, fN, fPMax, fPMin});
        if (IsAvail(Calc(fPMin)) && IsAvail(fPMax->GetValue()) &&
            Calc(fPMin) >= fPMax->GetValue()) {
            Post(1702, {fPMax, fPMax, fPMin});
            Post(1702, {fPMin, fPMax, fPMin});
        }
        TCalcParameter* rm = TensileStrength();
        Use({fPipes, fStressCycle, fN, fPMax, fPMin, rm, fA}, true);
        Use({fP, fRuptureStrength, fSrTt, rm == fRm ? fRm_20 : fRm}, false);
        fSigmaA->SetDetailLevel(dlLow);
        if (HasErrors()) Check({rm, fA});
        if (FWallThickness->GetStressCycle() == wtscUniform) {
            if (HasErrors()) Check({fSL});
            fSL->SetUtilized(true);
        } else {
            fSL->SetUtilized(false);
        }
    } else {
        Use({fPipes, fStressCycle, fN, fPMax, fPMin, fRm, fSL}, false);
        fP->SetUtilized(true);
        const Extended t = fT1->GetValue();
        fSigmaA->SetDetailLevel(!IsAvail(t) || t <= cCreepTemperature ? dlInvisible : dlLow);
        Check({fP});
        const Extended engineT = FWallThickness->GetT1();
        if (!IsAvail(engineT) || engineT <= cCreepTemperature) {
            if (HasErrors()) Check({fA});
            fA->SetUtilized(true);
            Use({fRuptureStrength, fSrTt}, false);
        } else {
            // Without a creep strength K / 1.5 alone: no time basis to choose.
            Use({fRuptureStrength, fSrTt}, fSrTtUse.Used);
            if (HasErrors()) Check({fRuptureStrength});
            if (fSrTtUse.Asked && HasErrors()) Check({fSrTt});
            fA->SetUtilized(false);
        }
    }
}

void TCMWallThickness::CalculateEN13480() {
    const bool pulsating = FWallThickness->GetLoad() == wtlPulsating;
    // The lifetime, its safety factor and the butt welds count only with a
    // time-dependent strength.
    const bool creep = fSrTtUse.Used || (pulsating && fSrTt20Use.Used);
    const Extended hz = Calc(fhZ);
    fLifeMonitor->SetUtilized(creep && IsAvail(hz) && hz <= cMonitoredLifetime);
    fA->SetUtilized(FWallThickness->GetSteelType() == stAustenitic);
    const bool rp10 = fA->GetUtilized() && IsAvail(Calc(fA)) && Calc(fA) >= cRp10Elongation;
    TCalcParameter* rm = TensileStrength();
    Use({fPhase, fSi, fStressCycle, fRuptureStrength, fPipes, fSL, fStMax, fMatCorrection}, false);
    Use({fLoad, fSteelType, fWSClass, fEnterNE, fConstThickness, fetaBF, rm, fVN, fFd, fFt, ffz,
         ffZ_20},
        true);
    if (rm != fRm) fRm->SetUtilized(false);
    Use({fButtWelds, fhZ, fSFcr}, creep);
    fSrTt->SetUtilized(fSrTtUse.Used);
    Check({fLoad, fSteelType, fWSClass, fEnterNE, fButtWelds, fConstThickness, fhZ, fetaBF, rm,
           fVN, fPr, fFd, fFt, ffz, ffZ_20, fSFcr});
    if (fSrTtUse.Asked) Check({fSrTt});
    fVN->SetReadOnly(false);
    if (FWallThickness->GetCalcType() == ctTubeBent) {
        Use({frB, fConstThickness, feInt, feExt}, true);
        Check({frB, fConstThickness, feInt, feExt});
        if (IsAvail(Calc(frB)) && IsAvail(Calc(fDaP)) && Calc(fDaP) > Calc(frB))
            Post(903, {frB, frB, fDaP});
    } else {
        Use({frB, fConstThickness, feInt, feExt}, false);
    }
    if (pulsating) {
        TCalcItem* used[] = {rp10 ? fRp10 : fRp02, rp10 ? fRp10_20 : fRp02_20};
        Use({used[0], used[1]}, true);
        Use({rp10 ? fRp02 : fRp10, rp10 ? fRp02_20 : fRp10_20}, false);
        Check({used[0], used[1]});
        Use({fSigmaA, fSigmaAD, fN, fPMax, fPMin, fPr, fRm_20, ffZ_20}, true);
        fSrTt_20->SetUtilized(fSrTt20Use.Used);
        Check({fSigmaA, fSigmaAD, fN, fPMax, fPMin, fPr, fRm_20, ffZ_20});
        if (fSrTt20Use.Asked) Check({fSrTt_20});
        fP->SetUtilized(false);
    } else {
        Use({rp10 ? fRp10 : fRp02}, true);
        Use({rp10 ? fRp02 : fRp10}, false);
        Check({rp10 ? fRp10 : fRp02});
        fP->SetUtilized(true);
        Check({fP});
        Use({fSigmaA, fSigmaAD, fN, fPMax, fPMin, fPr, fRp02_20, fRp10_20, fSrTt_20, ffZ_20},
            false);
        // Rm,20 shows where it stands in for Rm.
        fRm_20->SetUtilized(rm == fRm_20);
    }
}

void TCMWallThickness::CalculateASMEB31aAPI521() {
    Use({fLoad,    fSteelType, fWSClass, fEnterNE,        fButtWelds, fLifeMonitor, fPhase,
         fSi,      fStressCycle, fRuptureStrength, fPipes, fConstThickness, fSrTt, fetaBF,
         fVN,      fPMax,      fPMin,    fN,              fSL,        fhZ,          fA,
         fRp10,    fRp10_20,   fRp02_20, fSigmaA,         fSigmaAD,   fPr,          fRm_20,
         fSrTt_20, ffz,        ffZ_20,   fFd,             fFt,        fSFcr,        feInt,
         feExt},
        false);
    // The allowable stress S is the codes' strength; the window offers
    // neither Rp0.2 nor Rm with them, and none of them is asked for.
    Use({fRp02, fRm}, false);
    if (FWallThickness->GetCalcType() == ctTubeBent) {
        frB->SetUtilized(true);
        Check({frB});
        if (IsAvail(Calc(frB)) && IsAvail(Calc(fDaP)) && Calc(frB) < 10 * Calc(fDaP))
            Post(906, {frB, frB, fDaP});
    } else {
        frB->SetUtilized(false);
    }
    Use({fP, fStMax}, true);
    Check({fP, fStMax});
    const Extended t = fT1->GetValue();
    fMatCorrection->SetUtilized(IsAvail(t) && t >= MathUtil::DegFToDegC(300));
}
