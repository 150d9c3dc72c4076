#include "modulebase/uVDMA79.h"

#include "base/declarations/MathUtil.h"
#include "base/declarations/uWSConst.h"
#include "base/procs/BasicProcDisplay.h"
#include "base/rtl/DBClient.h"
#include "core/database/UDBInterface.h"
#include "core/database/dmValveDB.h"
#include "core/document/CalcSet.h"
#include "core/document/ResultsNotify.h"
#include "core/framework/UBasicCalculation.h"
#include "core/substances/CustomSCMSubstances.h"
#include "modulebase/UDBControlValveInterface.h"

#include <algorithm>
#include <cmath>

using MathUtil::AreAvail;
using MathUtil::IsAvail;
using MathUtil::IsNA;
using MathUtil::NA;
using uVDMA79::Guard;
using uVDMA79::PlusAvail;
using uVDMA79::PowerOfTen;

namespace {

Extended Finite(Extended x) {
    return IsNA(x) ? NA() : x;
}

Extended lg(Extended x) {
    return std::log10(x);
}

} // namespace

// ---------------------------------------------------------------- tSpectrum

tSpectrum::tSpectrum(TCalcSet* aCalcSet, int32_t ACalcSetIndexNo)
    : fCalcSet(aCalcSet), fCalcSetIndexNo(ACalcSetIndexNo), fSum(NA()) {
    ClearValues(fValues);
}

tSpectrum::~tSpectrum() = default;

void tSpectrum::SetValues(teHertz Index, Extended Value) {
    if (fValues[Index] == Value) return;
    fValues[Index] = Value;
    fSumOk = false;
    if (fCalcSet) fCalcSet->HasChanged(fCalcSetIndexNo);
}

Extended tSpectrum::GetValues(teHertz Index) const {
    return fValues[Index];
}

Extended tSpectrum::Sum() {
    if (!fSumOk) {
        fSum = CalculateSum(fValues);
        fSumOk = true;
    }
    return fSum;
}

void tSpectrum::Clear() {
    ClearValues(fValues);
    fSumOk = false;
}

Extended tSpectrum::CalculateSum(const tSpectrumValues& fValues) {
    return Guard([&]() -> Extended {
        Extended s = 0;
        for (Extended L : fValues) {
            if (IsNA(L) || L == 0) return NA();
            s += PowerOfTen(L / 10);
        }
        return UBasicCalculation::Dezibel(s);
    });
}

void tSpectrum::ClearValues(tSpectrumValues& fValues) {
    for (int h = hz500; h <= hz8000; ++h)
        fValues[teHertz(h)] = NA();
}

// ------------------------------------------------------------------ tVDMA79

tVDMA79::tVDMA79(QObject* AOwner) : QObject(AOwner), FCalcSet(std::make_unique<TCalcSet>()) {
    // clang-format off
    TCalcSet& c = *FCalcSet;
    c.AddRule(ciX, {ciPhase, ciValveClass, ciP1, ciP2, ciPv1});
    c.AddRule(ciU, {ciQm, ciRho1, ciDNV, ciDNV1});
    c.AddRule(ciRho2r, {ciRho2v});
    c.AddRule(ciU2r, {ciQm, ciQmwi, ciRho2r, ciDNV});
    c.AddRule(ciU2v, {ciQm, ciQmwi, ciRho2v, ciDNV});
    c.AddRule(ciUDiP1, {ciQm, ciRho1, ciDiP1, ciDNV, ciDNV1});
    c.AddRule(ciUDiP2, {ciQm, ciQmwi, ciRho2r, ciRho2v, ciResistorType, ciDiP, ciDNV});
    c.AddRule(ciPVer, {ciPhase, ciQm, ciRho1, ciP1, ciP2, ciKappa1});
    c.AddRule(ciPVerTot, {ciPhase, ciQm, ciRho1, ciP1, ciP2res, ciKappa1});
    c.AddRule(ciLa, {ciXn, ciZyn, ciP1n, ciP2, ciT1, ciPv1, ciCnX, ciRho1n, ciRhoN, ciPhase});
    c.AddRule(ciMaDN, {ciU2v, ciCF2});
    c.AddRule(ciLaTot, {ciLpAa, ciLaRes, ciDLaRes, ciResistorType, ciAddNoise});
    c.AddRule(ciLpAa, {ciLa, ciDLaMa, ciDLaCo, ciDLaIso, ciDLaLN, ciDLaPulp});
    c.AddRule(ciDLaMa, {ciMaDN, ciPhase, ciUseMaCorrection});
    c.AddRule(ciDLaLN, {ciX, ciKv, ciKvs, ciUseLNCorrection, ciPhase, ciLowNoiseDesign,
                        ciNoiseStandard, ciValveClass});
    c.AddRule(ciDNSug, {ciX, ciPhase, ciQm, ciQmwi, ciRho2r, ciCF2, ciSugMA, ciPipeClass,
                        ciDNUnit});
    c.AddRule(ciDLaRes, {ciPhase, ciResistorType, ciUseResistors, ciAddNoise});
    c.AddRule(ciDLaRed, {ciPhase, ciX, ciFl2});
    c.AddRule(ciDLaPulp, {ciPhase, ciSubstanceType, ciXPulp});
    c.AddRule(ciRho2v, {ciPhase, ciRho1, ciRho2Input, ciP2, ciP1, ciT1});
    c.AddRule(ciRhoN, {ciRho1, ciRhoNInput, ciP1, ciT1});
    c.AddRule(ciP1n, {ciPhase, ciValveClass, ciNSt, ciP1, ciP2, ciCnX, ciKv});
    c.AddRule(ciXn, {ciPhase, ciValveClass, ciNSt, ciP1n, ciP2, ciPv1});
    c.AddRule(ciFl2n, {ciPhase, ciValveClass, ciNSt, ciFl2});
    c.AddRule(ciRho1n, {ciPhase, ciValveClass, ciNSt, ciRho1, ciP1, ciP1n});
    c.AddRule(ciZyn, {ciZy});
    c.AddRule(ciCnX, {ciPhase, ciValveClass, ciNSt, ciCn, ciKv, ciKvs, ciAn});
    // clang-format on

    for (Extended* v :
         {&fqm,        &fqmwi,       &fkv,      &fkvs,       &fp1,      &fp2,      &fp2res,
          &ft1,        &ft2,         &fDiP,     &fDiP1,      &fDNV,     &fDNV1,    &frho1,
          &frho2Input, &frho2rInput, &fpv1,     &frhoNInput, &fxPulp,   &fkappa1,  &fdLaCo,
          &fdLaIso,    &fLaRes,      &fzy,      &ffl2,       &fSugMA,   &fcf1,     &fcF2,
          &fnSt,       &fCn,         &fAn,      &fFl2n,      &fx,       &fxn,      &fp1n,
          &frho1n,     &fCnX,        &frhoN,    &frho2v,     &frho2r,   &fu,       &fu2v,
          &fu2r,       &fuDiP1,      &fuDiP2,   &fPVer,      &fPVerTot, &fMaDN,    &fLa1,
          &fLa2,       &fLpAa,       &fLaTot,   &fdLaMa,     &fdLaLN,   &fdLaRed,  &fdLaRes,
          &fdLaPulp,   &fDNSug10,    &fDNSug07, &fDNSug03,   &fDNSugX,  &fDNSug100})
        *v = NA();
}

tVDMA79::~tVDMA79() = default;

// --- Change bookkeeping

void tVDMA79::Changed(int32_t Slot) {
    FCalcSet->HasChanged(Slot);
    NotifyResultsChange();
}

void tVDMA79::NotifyResultsChange() {
    NotifyResultsGuarded(OnResultsChange, fActive, this);
}

void tVDMA79::SetNumber(Extended& Field, Extended Value, int32_t Slot) {
    if (MathUtil::Equal(Field, Value, BasicDecl::cDigits())) return;
    Field = Value;
    Changed(Slot);
}

void tVDMA79::SetNumber3(Extended& Field, Extended Value, int32_t Slot) {
    if (MathUtil::Equal(Field, Value, 3)) return;
    Field = Value;
    Changed(Slot);
}

bool tVDMA79::StartCalc(int32_t Slot) {
    if (FCalcSet->GetValid(Slot)) return false;
    FCalcSet->MakeValid(Slot);
    return true;
}

// --- Selections

#define FQ_SET_EXACT(Name, Field, Slot, Type)                                                      \
    void tVDMA79::Set##Name(Type Value) {                                                          \
        if (Field == Value) return;                                                                \
        Field = Value;                                                                             \
        Changed(Slot);                                                                             \
    }

FQ_SET_EXACT(Phase, fPhase, ciPhase, TEPhase)
FQ_SET_EXACT(PipeClass, fPipeClass, ciPipeClass, tPipeClass)
FQ_SET_EXACT(ValveClass, fValveClass, ciValveClass, teCvValveClass)
FQ_SET_EXACT(DNUnit, fDNUnit, ciDNUnit, int32_t)
FQ_SET_EXACT(NoiseStandard, fNoiseStandard, ciNoiseStandard, int32_t)
FQ_SET_EXACT(SubstanceType, fSubstanceType, ciSubstanceType, teSubstanceType)
FQ_SET_EXACT(LowNoiseDesign, fLowNoiseDesign, ciLowNoiseDesign, teLowNoiseDesign)
FQ_SET_EXACT(ResistorType, fResistorType, ciResistorType, teResistorType)
FQ_SET_EXACT(UseResistors, fUseResistors, ciUseResistors, bool)
FQ_SET_EXACT(AddNoise, fAddNoise, ciAddNoise, bool)
FQ_SET_EXACT(UseMaCorrection, fUseMaCorrection, ciUseMaCorrection, bool)
FQ_SET_EXACT(UseLNCorrection, fUseLNCorrection, ciUseLNCorrection, bool)
FQ_SET_EXACT(LOwNoise, fLOwNoise, ciLOwNoise, const QString&)

#undef FQ_SET_EXACT

// --- Numeric inputs

#define FQ_SET_NUMBER(Name, Field, Slot)                                                           \
    void tVDMA79::Set##Name(Extended Value) {                                                      \
        SetNumber(Field, Value, Slot);                                                             \
    }
#define FQ_SET_NUMBER3(Name, Field, Slot)                                                          \
    void tVDMA79::Set##Name(Extended Value) {                                                      \
        SetNumber3(Field, Value, Slot);                                                            \
    }

FQ_SET_NUMBER(qm, fqm, ciQm)
FQ_SET_NUMBER(qmwi, fqmwi, ciQmwi)
FQ_SET_NUMBER(kv, fkv, ciKv)
FQ_SET_NUMBER(kvs, fkvs, ciKvs)
FQ_SET_NUMBER(p1, fp1, ciP1)
FQ_SET_NUMBER(p2, fp2, ciP2)
FQ_SET_NUMBER(p2res, fp2res, ciP2res)
FQ_SET_NUMBER(DiP, fDiP, ciDiP)
FQ_SET_NUMBER(DiP1, fDiP1, ciDiP1)
FQ_SET_NUMBER(DNV, fDNV, ciDNV)
FQ_SET_NUMBER(DNV1, fDNV1, ciDNV1)
FQ_SET_NUMBER(rho1, frho1, ciRho1)
FQ_SET_NUMBER(rho2Input, frho2Input, ciRho2Input)
FQ_SET_NUMBER(pv1, fpv1, ciPv1)
FQ_SET_NUMBER(rhoNInput, frhoNInput, ciRhoNInput)
FQ_SET_NUMBER(xPulp, fxPulp, ciXPulp)
FQ_SET_NUMBER(kappa1, fkappa1, ciKappa1)
FQ_SET_NUMBER(dLaCo, fdLaCo, ciDLaCo)
FQ_SET_NUMBER(dLaIso, fdLaIso, ciDLaIso)
FQ_SET_NUMBER(LaRes, fLaRes, ciLaRes)
FQ_SET_NUMBER(SugMA, fSugMA, ciSugMA)
FQ_SET_NUMBER(cf1, fcf1, ciCf1)
FQ_SET_NUMBER(cF2, fcF2, ciCF2)
FQ_SET_NUMBER3(zy, fzy, ciZy)
FQ_SET_NUMBER3(fl2, ffl2, ciFl2)
FQ_SET_NUMBER3(Cn, fCn, ciCn)
FQ_SET_NUMBER3(An, fAn, ciAn)
FQ_SET_NUMBER3(Fl2n, fFl2n, ciFl2n)

#undef FQ_SET_NUMBER
#undef FQ_SET_NUMBER3

void tVDMA79::Sett1(Extended Value) {
    if (MathUtil::EqualTemp(ft1, Value, BasicDecl::cDigits())) return;
    ft1 = Value;
    Changed(ciT1);
}

void tVDMA79::Sett2(Extended Value) {
    if (MathUtil::EqualTemp(ft2, Value, BasicDecl::cDigits())) return;
    ft2 = Value;
    Changed(ciT2);
}

void tVDMA79::SetnSt(Extended Value) {
    const bool same = IsNA(fnSt) || IsNA(Value) ? IsNA(fnSt) && IsNA(Value)
                                                : std::trunc(fnSt) == std::trunc(Value);
    if (same) return;
    fnSt = Value;
    Changed(ciNSt);
}

void tVDMA79::Setrho2r(Extended Value) {
    if (MathUtil::Equal(frho2rInput, Value, BasicDecl::cDigits())) return;
    frho2rInput = Value;
    // The slot also holds the density computed without the input, so it must
    // be computed again rather than taken as given.
    FCalcSet->SetValid(ciRho2r, false);
    NotifyResultsChange();
}

Extended tVDMA79::pv1() const {
    if (IsAvail(fpv1)) return fpv1;
    if (fPhase != phLiquid) return IsAvail(fp1) ? 10 * fp1 : NA();
    return IsAvail(fp2) ? std::min(1E-6L, fp2 / 10) : NA();
}

Extended tVDMA79::Cn() const {
    return GetIsMultiStage() && IsAvail(fCn) ? fCn : fkvs;
}

void tVDMA79::SetValveDescription(tValveDescription* Value) {
    if (fValveDescription && Value &&
        fValveDescription->GetCurveValid(vmLowNoiseGas) == Value->GetCurveValid(vmLowNoiseGas) &&
        fValveDescription->GetCurveValid(vmLowNoiseLiq) == Value->GetCurveValid(vmLowNoiseLiq) &&
        fValveDescription->GetValveFound() == Value->GetValveFound()) {
        fValveDescription = Value;
        return;
    }
    FCalcSet->HasChanged(ciLowNoiseDesign);
    fValveDescription = Value;
}

void tVDMA79::SetdLaRes(Extended NewValue, bool Overruled) {
    FCalcSet->SetIsOverruled(ciDLaRes, Overruled);
    if (Overruled && !MathUtil::Equal(NewValue, fdLaRes, BasicDecl::cDigits())) {
        fdLaRes = NewValue;
        Changed(ciDLaRes);
    }
}

// --- Plain reads

Extended tVDMA79::Getp1() {
    return fp1;
}
Extended tVDMA79::Getfl2() {
    return ffl2;
}
Extended tVDMA79::Getrho1() {
    return frho1;
}

Extended tVDMA79::GetCf1() {
    if (IsNA(fcf1) && fPhase == phLiquid) Setcf1(uWSConst::cWaterValues.Cf);
    return fcf1;
}

Extended tVDMA79::GetCf2() {
    if (IsNA(fcF2) && fPhase == phLiquid) SetcF2(uWSConst::cWaterValues.Cf);
    return fcF2;
}

Extended tVDMA79::GetDiP() {
    return IsAvail(fDiP) ? fDiP : fDNV;
}

Extended tVDMA79::GetDiP1() {
    if (IsAvail(fDiP1)) return fDiP1;
    return IsAvail(fDNV1) ? fDNV1 : fDNV;
}

bool tVDMA79::GetIsMultiStage() const {
    return BasicProc::IsMultiStage(fValveClass) && IsAvail(fnSt) && fnSt > 1;
}

void tVDMA79::CheckValveDescription() const {
    if (!fValveDescription)
        throw EDBInterface(QStringLiteral("Internal Error: No ValveDescription Module"));
}

TCustomSCMSubstances* tVDMA79::GetSCMS() const {
    QObject* module = parent();
    return module ? qobject_cast<TCustomSCMSubstances*>(module->parent()) : nullptr;
}

// --- Pressure ratio and stage values
//
// Each read pulls the cached results it depends on before it marks its own
// slot valid: a valid result over an invalid source would miss the source's
// later changes.

Extended tVDMA79::CalcX(Extended p) {
    return Guard([&] {
        // An undefined phase ranks with the liquid-like phases here.
        const TEPhase phase = fPhase == phUndef ? phMixPhaseG : fPhase;
        Extended r = UBasicCalculation::PressureDropRate(phase, p, fp2, pv1(), false);
        if (fPhase == phLiquid && IsAvail(r) && r > 0.95L) r = 0.95L;
        return r;
    });
}

Extended tVDMA79::Getx() {
    if (StartCalc(ciX)) fx = CalcX(Getp1());
    return fx;
}

Extended tVDMA79::Getxn() {
    if (FCalcSet->GetValid(ciXn)) return fxn;
    const Extended p = Getp1n();
    FCalcSet->MakeValid(ciXn);
    fxn = CalcX(p);
    return fxn;
}

Extended tVDMA79::GetCnX() {
    if (!StartCalc(ciCnX)) return fCnX;
    fCnX = Guard([&]() -> Extended {
        if (!GetIsMultiStage()) return fkv;
        const Extended r = AreAvail({fkv, fkvs}) && fkvs > 0 ? std::min(1.0L, fkv / fkvs) : NA();
        if (IsNA(r)) return NA();
        if (IsAvail(fCn)) return fCn * r;
        if (IsAvail(fAn)) return fAn * 1E-6L * 42300 * r;
        return NA();
    });
    return fCnX;
}

Extended tVDMA79::CalculatePn(Extended CnX, Extended kv, Extended p1, Extended p2) {
    if (!AreAvail({CnX, kv, p1, p2})) return p1;
    return Guard([&] {
        const Extended c = kv / CnX;
        Extended pn = p1 / p2 < 2 ? std::sqrt(p2 * p2 + c * c * (p1 * p1 - p2 * p2))
                                  : std::sqrt(p2 * p2 + std::pow(p1 * c / 1.155L, 2));
        if (pn / p2 >= 2) pn = p1 * c;
        return pn;
    });
}

Extended tVDMA79::Getp1n() {
    if (FCalcSet->GetValid(ciP1n)) return fp1n;
    const Extended cnx = GetCnX();
    FCalcSet->MakeValid(ciP1n);
    fp1n = GetIsMultiStage() ? CalculatePn(cnx, fkv, Getp1(), fp2) : Getp1();
    return fp1n;
}

Extended tVDMA79::Getrho1n() {
    if (FCalcSet->GetValid(ciRho1n)) return frho1n;
    const Extended pn = Getp1n();
    FCalcSet->MakeValid(ciRho1n);
    frho1n = Guard([&] {
        const Extended rho = Getrho1(), p = Getp1();
        if (GetIsMultiStage() && fPhase != phLiquid && AreAvail({rho, p, pn})) return rho * pn / p;
        return rho;
    });
    return frho1n;
}

Extended tVDMA79::Getzyn() {
    FCalcSet->MakeValid(ciZyn);
    return fzy;
}

Extended tVDMA79::GetFl2n() {
    // The slot must be valid for a change of fl2, the stage value or the
    // valve class to pass through it to the results that read it.
    const Extended v = GetIsMultiStage() && IsAvail(fFl2n) ? fFl2n : Getfl2();
    FCalcSet->MakeValid(ciFl2n);
    return v;
}

// --- Densities

Extended tVDMA79::CalculaterhoN(Extended rho1, Extended rhoNInput, Extended p1, Extended t1) {
    if (IsAvail(rhoNInput)) return rhoNInput;
    if (!AreAvail({rho1, p1, t1})) return NA();
    return Guard([&] { return UBasicCalculation::ApproxDensityOfGas(1.013L, 0, rho1, p1, t1); });
}

Extended tVDMA79::GetrhoN() {
    if (StartCalc(ciRhoN)) frhoN = CalculaterhoN(Getrho1(), frhoNInput, Getp1(), ft1);
    return frhoN;
}

Extended tVDMA79::Calculaterho2v(TEPhase Phase, Extended rho1, Extended rho2Input, Extended p1,
                                 Extended p2) {
    if (IsAvail(rho2Input)) return rho2Input;
    if (Phase == phLiquid || !AreAvail({rho1, p1, p2})) return NA();
    return Guard([&] { return rho1 * p2 / p1; });
}

Extended tVDMA79::Getrho2v() {
    if (StartCalc(ciRho2v)) frho2v = Calculaterho2v(fPhase, Getrho1(), frho2Input, Getp1(), fp2);
    return frho2v;
}

Extended tVDMA79::Getrho2r() {
    if (FCalcSet->GetValid(ciRho2r)) return frho2r;
    const Extended r2v = Getrho2v();
    FCalcSet->MakeValid(ciRho2r);
    frho2r = IsAvail(frho2rInput) ? frho2rInput : r2v;
    return frho2r;
}

// --- Velocities, power and Mach number

namespace {} // namespace

Extended tVDMA79::Getu() {
    if (!StartCalc(ciU)) return fu;
    fu = Guard([&]() -> Extended {
        const Extended rho = Getrho1();
        if (!AreAvail({fqm, rho})) return NA();
        if (IsAvail(fDNV1)) return UBasicCalculation::FlowVelocity(fqm, rho, fDNV1);
        if (IsAvail(fDNV)) return UBasicCalculation::FlowVelocity(fqm, rho, fDNV);
        return NA();
    });
    return fu;
}

Extended tVDMA79::Getu2v() {
    if (FCalcSet->GetValid(ciU2v)) return fu2v;
    const Extended rho = Getrho2v();
    FCalcSet->MakeValid(ciU2v);
    fu2v = Guard([&]() -> Extended {
        if (!AreAvail({fqm, rho, fDNV})) return NA();
        return UBasicCalculation::FlowVelocity(PlusAvail(fqm, fqmwi), rho, fDNV);
    });
    return fu2v;
}

Extended tVDMA79::Getu2r() {
    if (FCalcSet->GetValid(ciU2r)) return fu2r;
    const Extended rho = Getrho2r();
    FCalcSet->MakeValid(ciU2r);
    fu2r = Guard([&]() -> Extended {
        if (!AreAvail({fqm, rho, fDNV})) return NA();
        return UBasicCalculation::FlowVelocity(PlusAvail(fqm, fqmwi), rho, fDNV);
    });
    return fu2r;
}

Extended tVDMA79::GetuDiP1() {
    if (StartCalc(ciUDiP1)) {
        fuDiP1 = Guard([&]() -> Extended {
            const Extended rho = Getrho1(), d = GetDiP1();
            if (!AreAvail({fqm, rho, d})) return NA();
            return UBasicCalculation::FlowVelocity(fqm, rho, d);
        });
    }
    return fuDiP1;
}

Extended tVDMA79::GetuDiP2() {
    if (FCalcSet->GetValid(ciUDiP2)) return fuDiP2;
    const Extended r2v = Getrho2v(), r2r = Getrho2r();
    FCalcSet->MakeValid(ciUDiP2);
    fuDiP2 = Guard([&]() -> Extended {
        const Extended rho = fResistorType == rtSilencerIndirect ? r2v : r2r;
        const Extended d = GetDiP();
        if (!AreAvail({fqm, rho, d})) return NA();
        return UBasicCalculation::FlowVelocity(PlusAvail(fqm, fqmwi), rho, d);
    });
    return fuDiP2;
}

namespace {

Extended PowerLoss(TEPhase Phase, Extended qm, Extended p1, Extended p2, Extended rho1,
                   Extended kappa1) {
    if (!AreAvail({qm, rho1, p1, p2})) return NA();
    return Guard([&] {
        // Without an isentropic exponent above 1 the expansion counts as
        // isothermal.
        const Extended kappa = IsAvail(kappa1) ? kappa1 : 1;
        Extended P;
        UBasicCalculation::CalculatePowerLoss(P, qm, p1, p2, rho1, NA(), kappa, Phase == phLiquid);
        return P;
    });
}

} // namespace

Extended tVDMA79::GetPVer() {
    if (StartCalc(ciPVer)) fPVer = PowerLoss(fPhase, fqm, Getp1(), fp2, Getrho1(), fkappa1);
    return fPVer;
}

Extended tVDMA79::GetPVerTot() {
    if (StartCalc(ciPVerTot))
        fPVerTot = PowerLoss(fPhase, fqm, Getp1(), fp2res, Getrho1(), fkappa1);
    return fPVerTot;
}

Extended tVDMA79::GetMaDN() {
    if (FCalcSet->GetValid(ciMaDN)) return fMaDN;
    // Reading the sound speed of a liquid may store it, which would
    // invalidate this slot again; so it is read first.
    const Extended u2 = Getu2v(), c = GetCf2();
    FCalcSet->MakeValid(ciMaDN);
    fMaDN = AreAvail({u2, c}) && c != 0 ? Guard([&] { return u2 / c; }) : NA();
    return fMaDN;
}

// --- Diameter suggestions

Extended tVDMA79::SuggestDN(int32_t DNUnit, Extended rho, Extended q, Extended w) {
    return Guard([&] { return dmValveDB::DataModuleVDB()->DNforU(w, q, rho, DNUnit); });
}

void tVDMA79::CalcDNSug() {
    if (FCalcSet->GetValid(ciDNSug)) return;
    Getx();
    const Extended rho = Getrho2r();
    // A liquid gets no suggestions; its sound speed is not read (and not
    // stored) for them.
    const Extended c = fPhase == phLiquid ? NA() : GetCf2();
    FCalcSet->MakeValid(ciDNSug);
    for (Extended* v : {&fDNSug10, &fDNSug07, &fDNSug03, &fDNSugX, &fDNSug100})
        *v = NA();
    if (fPhase == phLiquid || !AreAvail({fqm, rho, c})) return;
    const Extended q = PlusAvail(fqm, fqmwi);
    fDNSug10 = SuggestDN(fDNUnit, rho, q, 1.0L * c);
    fDNSug07 = SuggestDN(fDNUnit, rho, q, 0.7L * c);
    fDNSug03 = SuggestDN(fDNUnit, rho, q, 0.3L * c);
    fDNSugX = IsAvail(fSugMA) ? SuggestDN(fDNUnit, rho, q, fSugMA * c) : NA();
    fDNSug100 = SuggestDN(fDNUnit, rho, q, 100);
}

Extended tVDMA79::GetDNSug10() {
    CalcDNSug();
    return fDNSug10;
}

Extended tVDMA79::GetDNSug07() {
    CalcDNSug();
    return fDNSug07;
}

Extended tVDMA79::GetDNSug03() {
    CalcDNSug();
    return fDNSug03;
}

Extended tVDMA79::GetDNSugX() {
    CalcDNSug();
    return fDNSugX;
}

Extended tVDMA79::GetDNSug100() {
    CalcDNSug();
    return fDNSug100;
}

// --- Resistors and total level

Extended tVDMA79::CalculateDLaRes(TEPhase Phase, teResistorType ResistorType, bool UseResistors,
                                  bool AddNoise) {
    if (!UseResistors) return NA();
    const Extended valve = Phase == phLiquid ? 0 : -2;
    switch (ResistorType) {
    case rtValve:
    case rtSingleHole:
    case rtInjectionNozzle:
        return valve;
    case rtSilencerDirect:
    case rtPerforatedPlug:
        return -5;
    case rtSilencerIndirect:
        return AddNoise ? valve : NA();
    case rtUnknown:
        break;
    }
    return NA();
}

Extended tVDMA79::GetdLaRes() {
    if (FCalcSet->GetIsOverruled(ciDLaRes)) return fdLaRes;
    if (StartCalc(ciDLaRes))
        fdLaRes = CalculateDLaRes(fPhase, fResistorType, fUseResistors, fAddNoise);
    return fdLaRes;
}

Extended tVDMA79::GetLaTot() {
    if (FCalcSet->GetValid(ciLaTot)) return fLaTot;
    const Extended L = GetLpAa(), d = GetdLaRes();
    FCalcSet->MakeValid(ciLaTot);
    fLaTot = Guard([&]() -> Extended {
        if (!AreAvail({L, fLaRes})) return NA();
        if (fResistorType == rtSilencerIndirect && !fAddNoise) return NA();
        return UBasicCalculation::SumNoise({PlusAvail(L, d), fLaRes});
    });
    return fLaTot;
}

// --- Spectra

void tVDMA79::FillSpectrum(tSpectrum& Spectrum, const tTerzBand& fi, bool Levels) {
    static constexpr std::array<int, 5> cBand{16, 19, 22, 25, 28};
    for (int h = hz500; h <= hz8000; ++h) {
        const Extended v = fi[size_t(cBand[size_t(h)])];
        Spectrum.SetValues(teHertz(h), Levels && IsAvail(v) ? v + 5 : v);
    }
}

// --- Level terms

void tVDMA79::CalculateLa1La2(Extended& La1, Extended& La2, Extended x, Extended zy, Extended p1,
                              Extended p2, Extended t1, Extended pv1, Extended kv, Extended rho1,
                              Extended rhoN, TEPhase Phase) {
    La1 = NA();
    La2 = NA();
    try {
        constexpr Extended C = 10.4278045530865L;
        if (Phase != phLiquid) {
            if (AreAvail({p1, p2}) && p2 > 0 && p1 > p2) La2 = Finite(20 * lg(lg(p1 / p2)) + C);
            if (AreAvail({p1, kv, t1, rhoN}))
                La1 = Finite(14 * lg(kv) + 18 * lg(p1) + 5 * lg(t1 + uWSConst::cPhysics.tn) -
                             5 * lg(rhoN) + 52 - C);
        } else {
            if (AreAvail({x, zy})) {
                if (x < zy) {
                    La2 = Finite(18 * lg(x / zy));
                } else {
                    const Extended K = -(268 + 38 * zy);
                    const Extended d = x - std::min(0.95L, zy);
                    La2 = Finite(292 * std::pow(d, 0.75L) + K * std::pow(d, 0.935L));
                }
            }
            if (AreAvail({p1, pv1, kv, rho1}))
                La1 = Finite(18 * lg(std::max(1.0L, p1 - pv1)) + 10 * lg(kv) - 5 * lg(rho1) + 40);
        }
        if (IsAvail(La2) && std::fabs(La2) < 0.05L) La2 = NA();
    } catch (...) {
        La1 = NA();
        La2 = NA();
    }
}

void tVDMA79::CalcLa() {
    if (FCalcSet->GetValid(ciLa)) return;
    const Extended xn = Getxn(), zyn = Getzyn(), p1n = Getp1n(), cnx = GetCnX(), rho1n = Getrho1n(),
                   rhoN = GetrhoN();
    FCalcSet->MakeValid(ciLa);
    CalculateLa1La2(fLa1, fLa2, xn, zyn, p1n, fp2, ft1, pv1(), cnx, rho1n, rhoN, fPhase);
}

Extended tVDMA79::GetLa1() {
    CalcLa();
    return fLa1;
}

Extended tVDMA79::GetLa2() {
    CalcLa();
    return fLa2;
}

Extended tVDMA79::GetLpAa() {
    if (FCalcSet->GetValid(ciLpAa)) return fLpAa;
    const Extended La1 = GetLa1(), La2 = GetLa2(), ma = GetdLaMa(), ln = GetdLaLN(),
                   pulp = GetdLaPulp();
    FCalcSet->MakeValid(ciLpAa);
    fLpAa = Guard([&]() -> Extended {
        if (IsNA(La1)) return NA();
        Extended L = La1;
        for (Extended d : {La2, ma, ln, pulp, fdLaCo, fdLaIso})
            L = PlusAvail(L, d);
        return std::max(20.0L, L);
    });
    return fLpAa;
}

// --- Corrections

void tVDMA79::CalculateDLaMa(Extended& dLaMa, Extended MaDN, TEPhase Phase, bool UseMaCorrection) {
    dLaMa = NA();
    if (!UseMaCorrection || IsNA(MaDN) || Phase == phLiquid) return;
    if (MaDN > 1) {
        dLaMa = 6.6L;
    } else if (MaDN < 0.02L) {
        dLaMa = -13.6L;
    } else {
        Extended s = 0;
        for (auto k = uVDMA79::cMaPoly.rbegin(); k != uVDMA79::cMaPoly.rend(); ++k)
            s = s * MaDN + *k;
        dLaMa = s;
    }
}

Extended tVDMA79::GetdLaMa() {
    if (FCalcSet->GetValid(ciDLaMa)) return fdLaMa;
    const Extended ma = GetMaDN();
    FCalcSet->MakeValid(ciDLaMa);
    CalculateDLaMa(fdLaMa, ma, fPhase, fUseMaCorrection);
    return fdLaMa;
}

Extended tVDMA79::dLaLNLowNoise(Extended x, TEPhase Phase, teLowNoiseDesign LowNoiseDesign) {
    if (IsNA(x)) return NA();
    const bool gas = Phase != phLiquid;
    const uVDMA79::tLNPolyPair& table = gas ? uVDMA79::cLNPolyGas : uVDMA79::cLNPolyLiquid;
    const uVDMA79::tLNPoly* p = nullptr;
    if (LowNoiseDesign == lnSilentPack) p = &table.SilentPack;
    if (LowNoiseDesign == lnPerforatedPlug) p = &table.PerforatedPlug;
    if (!p) return NA();
    if (gas) x = std::clamp(x, p->min, p->max);
    Extended s = 0;
    for (auto k = p->k.rbegin(); k != p->k.rend(); ++k)
        s = s * x + *k;
    return Finite(s);
}

bool tVDMA79::FilterSeriesSoundData(bool Gas, int32_t NoiseStandard) {
    if (!fValveDescription || !fValveDescription->GetValveFound()) return false;
    TClientDataSet* ds = fValveDescription->GetdLAFunctions();
    if (!ds || !ds->Active()) return false;
    ds->SetFilter(QStringLiteral("(StateID = %1) and (SLCStandardId = %2)")
                      .arg(Gas ? 2 : 1)
                      .arg(NoiseStandard + 1));
    ds->SetFiltered(true);
    return !ds->IsEmpty();
}

Extended tVDMA79::GetdLaLNFromSeries(Extended x, Extended kv, Extended kvs) {
    TClientDataSet* ds = fValveDescription ? fValveDescription->GetdLAFunctions() : nullptr;
    if (!ds || IsNA(x)) return NA();
    return Guard([&]() -> Extended {
        const Extended f = AreAvail({kv, kvs}) && kvs > 0 ? std::min(1.0L, kv / kvs) : 0.75L;
        // Columns lo and lo + 1 hold the openings lo/10 and (lo + 1)/10.
        int lo = 0;
        while (lo < 9 && f > Extended(lo + 1) / 10)
            ++lo;
        TField* xField = ds->FieldByName(QStringLiteral("x"));
        TField* loField = ds->FieldByName(QStringLiteral("dL(%1%)").arg(lo * 10));
        TField* hiField = ds->FieldByName(QStringLiteral("dL(%1%)").arg((lo + 1) * 10));
        auto rowValue = [&]() -> Extended {
            const Extended a = MathUtil::GetDBExtValue(*loField);
            const Extended b = MathUtil::GetDBExtValue(*hiField);
            if (!AreAvail({a, b})) return NA();
            return a + (b - a) * (10 * f - lo);
        };
        // The ratio counts with two decimals, compared as a number whatever
        // the locale.
        const double limit = double(std::round(x * 100) / 100);
        int index = 0;
        bool found = false;
        for (ds->First(); !ds->Eof(); ds->Next(), ++index) {
            const Extended rx = MathUtil::GetDBExtValue(*xField);
            if (IsAvail(rx) && double(rx) > limit) {
                found = true;
                break;
            }
        }
        if (index == 0 && found) return rowValue();
        if (!found) {
            // Above the measured series its last row holds.
            ds->Last();
            return rowValue();
        }
        const Extended V = rowValue(), xRow = MathUtil::GetDBExtValue(*xField);
        ds->Prior();
        const Extended VPrev = rowValue(), xPrev = MathUtil::GetDBExtValue(*xField);
        if (!AreAvail({V, xRow, VPrev, xPrev}) || xPrev == xRow) return NA();
        return V + (VPrev - V) * (x - xRow) / (xPrev - xRow);
    });
}

void tVDMA79::CalculatedLaLN(Extended& dLaLN, Extended x, Extended kv, Extended kvs, TEPhase Phase,
                             teLowNoiseDesign LowNoiseDesign, int32_t NoiseStandard) {
    dLaLN = NA();
    if (IsNA(x)) return;
    try {
        if ((LowNoiseDesign == lnNone || LowNoiseDesign == lnUserDefined) &&
            FilterSeriesSoundData(Phase != phLiquid, NoiseStandard)) {
            dLaLN = GetdLaLNFromSeries(x, kv, kvs);
        } else if (LowNoiseDesign == lnSilentPack || LowNoiseDesign == lnPerforatedPlug) {
            dLaLN = dLaLNLowNoise(x, Phase, LowNoiseDesign);
        } else if (LowNoiseDesign == lnUserDefined) {
            CheckValveDescription();
            const teVMs kind = Phase != phLiquid ? vmLowNoiseGas : vmLowNoiseLiq;
            if (fValveDescription->GetCurveValid(kind)) {
                bool outOfRange = false;
                dLaLN = Finite(fValveDescription->GetCurveValue(kind, x, outOfRange));
            }
        }
    } catch (...) {
        dLaLN = NA();
    }
}

Extended tVDMA79::GetdLaLN() {
    if (FCalcSet->GetValid(ciDLaLN)) return fdLaLN;
    const Extended x = Getx();
    FCalcSet->MakeValid(ciDLaLN);
    CalculatedLaLN(fdLaLN, x, fkv, fkvs, fPhase, fLowNoiseDesign, fNoiseStandard);
    return fdLaLN;
}

Extended tVDMA79::GetdLaRed() {
    if (FCalcSet->GetValid(ciDLaRed)) return fdLaRed;
    const Extended x = Getx();
    FCalcSet->MakeValid(ciDLaRed);
    fdLaRed = Guard([&]() -> Extended {
        const Extended fl = Getfl2();
        if (fPhase != phLiquid || !AreAvail({x, fl}) || !(fl > 0) || !(x > fl)) return NA();
        return 10 * lg(1 / fl);
    });
    return fdLaRed;
}

void tVDMA79::CalculateDLaPulp(Extended& dLaPulp, Extended xPulp, TEPhase Phase,
                               teSubstanceType SubstanceType) {
    dLaPulp = NA();
    if (Phase != phLiquid || SubstanceType != stPulpe || IsNA(xPulp)) return;
    dLaPulp = xPulp >= 2 ? -3 - std::min(2.0L, (xPulp - 2) / 7) : -1.5L * xPulp;
}

Extended tVDMA79::GetdLaPulp() {
    if (StartCalc(ciDLaPulp)) CalculateDLaPulp(fdLaPulp, fxPulp, fPhase, fSubstanceType);
    return fdLaPulp;
}
