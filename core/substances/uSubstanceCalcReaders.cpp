// The readers of the substance calculation: for each result which source
// answers (the engine in use, the constants of water, the curves of the
// substance database, an approximation formula), what is cached and when
// the result is flagged as approximated.
#include "core/substances/uSubstanceCalc.h"

#include "base/declarations/MathUtil.h"
#include "base/declarations/uWSConst.h"
#include "base/procs/BasicProcDisplay.h"
#include "core/document/CalcSet.h"
#include "core/framework/UBasicCalculation.h"
#include "core/framework/uMediumFunc.h"
#include "core/substances/UDBPropertyInterface.h"
#include "core/substances/uDataSubstances.h"
#include "core/substances/uExtSubstances.h"
#include "core/substances/uRUB2.h"

using MathUtil::AreAvail;
using MathUtil::IsAvail;
using MathUtil::IsNA;
using MathUtil::NA;
using MathUtil::Quot;
using UBasicCalculation::SoundVelocityOfGas;
using namespace uDataSubstances;
using uSubstanceCalc::DensityDryGas;
using uSubstanceCalc::DensityWetGas;
using uSubstanceCalc::WetGasCorrection;
namespace I = SCIdx;

namespace {

constexpr Extended cR = uWSConst::cPhysics.r;
constexpr Extended cMAir = uWSConst::cPhysics.MLuft;
constexpr const uWSConst::TSubstanceValues& cWater = uWSConst::cWaterValues;
// The real-gas exponent works in kcal/(kmol K), where the gas constant is 1.986.
constexpr Extended cKcal = 4.1868L;
constexpr Extended cRKcal = 1.986L;

// Liquid air, for the air library below its liquid line (°C, bar, kg/m³, %).
constexpr Extended cLiquidAirTc = -140.52L;
constexpr Extended cLiquidAirPc = 37.85L;
constexpr Extended cLiquidAirOmega = 0.07L;
constexpr Extended cLiquidAirRhoC = 302.55L;
constexpr Extended cLiquidAirRho25 = 558;
constexpr Extended cLiquidAirDeviation = -8.930817610L;

// Infinities and NaN left by plain arithmetic are the undefined value.
Extended Finite(Extended x) {
    return IsAvail(x) ? x : NA();
}

bool IsMixStd(teSubstanceType Type) {
    return Type == stGasMixStd || Type == stLiqMixStd;
}

bool IsNaturalGas(teSubstanceType Type) {
    return Type == stAGA || Type == stGERG;
}

bool IsVapourOrGas(teCalculatedPhase Phase) {
    return Phase == cpVapour || Phase == cpGas || Phase == cpSuperCritical;
}

bool IsAirLibrary(tExtSubstances* Engine) {
    auto* library = qobject_cast<tRUBDLLInterface*>(Engine);
    return library &&
           library->GetDLLName().compare(QLatin1String("Luft.rub"), Qt::CaseInsensitive) == 0;
}

} // namespace

// ---- Sources

Extended TSubstanceCalc::CurveValue(int32_t Property, Extended T, bool& OutOfRange,
                                    int32_t& ErrNo) const {
    if (!fPropertyDescription) return NA();
    return fPropertyDescription->GetCurveValue(tePiPros(Property), fxConc, T, OutOfRange, ErrNo);
}

Extended TSubstanceCalc::CurveValue(int32_t Property, Extended T, bool& OutOfRange) {
    return CurveValue(Property, T, OutOfRange, fErrNo);
}

bool TSubstanceCalc::HasCurve(int32_t Property) const {
    return fPropertyDescription && fPropertyDescription->HasValues(tePiPros(Property));
}

bool TSubstanceCalc::IsMoistGas() const {
    return fGasMedium == gmGasMoist || fGasMedium == gmGasMoistOp;
}

bool TSubstanceCalc::IsGasState(teCalculatedPhase Phase) const {
    return Phase == cpGas || Phase == cpSuperCritical;
}

Extended TSubstanceCalc::MoistCorrected(Extended Rho, Extended P, bool& OutOfRange) {
    if (!IsMoistGas() || !IsGasState(GetCalculatedPhase())) return Rho;
    Extended rho;
    WetGasCorrection(rho, Rho, GetRi(), P, GetPvW(), GetPhiRel(), OutOfRange);
    return rho;
}

// ---- Constants

Extended TSubstanceCalc::GetTc() {
    if (GetOutgassing()) return NA();
    if (fExtSubstance) {
        const Extended candidate = GetUseWaterTable() ? cWater.tc : fExtSubstance->GetTc();
        // A natural gas without critical data keeps the one it was given.
        if (!(IsNA(candidate) && IsNaturalGas(fSubstanceType))) fTc = candidate;
        CheckApproximated(IsMixStd(fSubstanceType), I::Tc);
    }
    return fTc;
}

Extended TSubstanceCalc::GetPc() {
    if (GetOutgassing()) return NA();
    if (fExtSubstance) {
        const Extended candidate = GetUseWaterTable() ? cWater.pc : fExtSubstance->GetPc();
        if (!(IsNA(candidate) && IsNaturalGas(fSubstanceType))) fPc = candidate;
        CheckApproximated(IsMixStd(fSubstanceType), I::Pc);
    }
    return fPc;
}

Extended TSubstanceCalc::GetZc() {
    const Extended candidate =
        GetUseWaterTable() ? cWater.Zc : (fExtSubstance ? fExtSubstance->GetZc() : NA());
    if (IsAvail(candidate)) fZc = candidate;
    return fZc;
}

Extended TSubstanceCalc::GetOmega() {
    const Extended candidate =
        GetUseWaterTable() ? cWater.Omega : (fExtSubstance ? fExtSubstance->GetOmega() : NA());
    if (IsAvail(candidate)) fOmega = candidate;
    return fOmega;
}

Extended TSubstanceCalc::GetRhoC() {
    const Extended candidate =
        GetUseWaterTable() ? cWater.RhoC : (fExtSubstance ? fExtSubstance->GetRhoC() : NA());
    if (IsAvail(candidate)) fRhoC = candidate;
    return fRhoC;
}

Extended TSubstanceCalc::GetMy() const {
    return GetUseWaterTable() ? cWater.My : fMy;
}

Extended TSubstanceCalc::GetRho25() {
    const Extended candidate = fExtSubstance ? fExtSubstance->GetRho25() : NA();
    return IsAvail(candidate) ? candidate : fRho25;
}

Extended TSubstanceCalc::GetKappaN() {
    return fExtSubstance ? fExtSubstance->GetKappaN() : NA();
}

Extended TSubstanceCalc::GetTt() {
    if (fSubstanceType == stSolution && !Valid(I::Tt)) {
        MakeValid(I::Tt);
        fTt = fPropertyDescription ? fPropertyDescription->TtSolution(fxConc) : NA();
    }
    return fTt;
}

Extended TSubstanceCalc::GetTmin() {
    tExtSubstances* engine = GetExtSubstance();
    return engine ? engine->GetTmin() : NA();
}

Extended TSubstanceCalc::GetTmax() {
    tExtSubstances* engine = GetExtSubstance();
    return engine ? engine->GetTmax() : NA();
}

Extended TSubstanceCalc::GetPMax() {
    tExtSubstances* engine = GetExtSubstance();
    return engine ? engine->GetPmax() : NA();
}

teRange TSubstanceCalc::GetRange() {
    tExtSubstances* engine = GetExtSubstance();
    if (!engine) return raUndef;
    const tRange range = engine->GetDisplayRange();
    return range <= ra5 ? teRange(range) : raUndef;
}

Extended TSubstanceCalc::GetPl() {
    if (Overruled(I::Pl)) return fPl;
    tExtSubstances* engine = GetExtSubstance();
    fPl = engine ? engine->GetPl() : NA();
    return fPl;
}

Extended TSubstanceCalc::GetTl() {
    if (Overruled(I::Tl)) return fTl;
    tExtSubstances* engine = GetExtSubstance();
    fTl = engine ? engine->GetTl() : NA();
    return fTl;
}

Extended TSubstanceCalc::GetxMv() {
    if (Overruled(I::xMv)) return fxMv;
    tExtSubstances* engine = GetExtSubstance();
    fxMv = engine ? engine->GetxFG() : NA();
    return fxMv;
}

Extended TSubstanceCalc::GetHg() {
    if (Overruled(I::hg)) return fhg;
    tExtSubstances* engine = GetExtSubstance();
    fhg = NA();
    if (engine) {
        fhg = engine->GetHg();
        CheckApproximated(false, I::hg);
    }
    return fhg;
}

Extended TSubstanceCalc::GetHn() {
    if (Overruled(I::hn)) return fhn;
    tExtSubstances* engine = GetExtSubstance();
    fhn = NA();
    if (engine) {
        fhn = engine->GetHn();
        CheckApproximated(false, I::hn);
    }
    return fhn;
}

Extended TSubstanceCalc::GetCv() {
    tExtSubstances* engine = GetExtSubstance();
    if (!engine) return NA();
    CheckApproximated(false, I::Cv);
    return engine->Getcv();
}

// ---- Standard state and gas constant

Extended TSubstanceCalc::GetM() {
    if (Overruled(I::M)) return fM;
    tExtSubstances* engine = fRhoNRiM == rrmM ? fExtSubstance : GetExtSubstance();
    const Extended candidate = engine ? engine->GetM() : NA();
    if (IsAvail(candidate)) {
        fM = candidate;
        return fM;
    }
    if (Valid(I::M)) return fM;
    MakeValid(I::M);
    try {
        if (fSubstanceType == stSolution)
            fM = fPropertyDescription ? fPropertyDescription->MSolution(fxConc) : NA();
        else if (fRhoNRiM != rrmM)
            fM = Quot(cR, GetRi());
    } catch (const EMathError&) {
        fM = NA();
    }
    return fM;
}

Extended TSubstanceCalc::GetRi() {
    if (Overruled(I::Ri)) return fRi;
    if (GetUseWaterTable()) {
        fRi = cR / cWater.M;
        return fRi;
    }
    if (Valid(I::Ri)) return fRi;
    MakeValid(I::Ri);
    try {
        switch (fRhoNRiM) {
        case rrmRi:
            break;
        case rrmM:
            fRi = Quot(cR, GetM());
            break;
        case rrmSg: {
            const Extended sg = GetSg();
            fRi = IsAvail(sg) ? Quot(cR, sg * cMAir) : NA();
            break;
        }
        case rrmRhoN: {
            const Extended rhoN = GetRhoN();
            const Extended zN = GetZN();
            fRi = AreAvail({rhoN, zN, fPN0, fTN0}) && rhoN != 0 && zN != 0
                      ? Finite(Quot(fPN0 * 100000, rhoN * fTN0 * zN))
                      : NA();
            break;
        }
        }
    } catch (const EMathError&) {
        fRi = NA();
    }
    return fRi;
}

Extended TSubstanceCalc::GetSg() {
    if (Overruled(I::Sg)) return fSg;
    if (GetUseWaterTable()) {
        fSg = cWater.M / cMAir;
        return fSg;
    }
    if (fSubstanceType == stAir) {
        fSg = 1;
        return fSg;
    }
    if (Valid(I::Sg)) return fSg;
    MakeValid(I::Sg);
    try {
        switch (fRhoNRiM) {
        case rrmRi:
            fSg = Quot(cR / cMAir, GetRi());
            break;
        case rrmM:
            fSg = Quot(GetM(), cMAir);
            break;
        case rrmSg:
            break;
        case rrmRhoN: {
            const Extended rhoN = GetRhoN();
            const Extended zN = GetZN();
            fSg = AreAvail({rhoN, zN, fPN0, fTN0})
                      ? Finite(Quot(rhoN * fTN0 * zN * cR, fPN0 * 100000 * cMAir))
                      : NA();
            break;
        }
        }
    } catch (const EMathError&) {
        fSg = NA();
    }
    return fSg;
}

Extended TSubstanceCalc::GetRhoN() {
    if (Overruled(I::RhoN)) return fRhoN;
    tExtSubstances* engine = GetExtSubstance();
    if (engine && !Overruled(I::ZN)) {
        const Extended rhoN = engine->GetRhoN();
        if (IsAvail(rhoN)) {
            fRhoN = rhoN;
            return fRhoN;
        }
    }
    if (Valid(I::RhoN)) return fRhoN;
    MakeValid(I::RhoN);
    fRhoN = NA();
    try {
        const Extended ri = GetRi();
        const Extended zN = GetZN();
        if (AreAvail({ri, zN, fPN0, fTN0}) && ri != 0 && zN != 0)
            fRhoN = Finite(Quot(fPN0 * 100000, ri * fTN0 * zN));
    } catch (const EMathError&) {
        fRhoN = NA();
    }
    return fRhoN;
}

Extended TSubstanceCalc::GetZN() {
    if (!Overruled(I::ZN) && !Valid(I::ZN)) {
        MakeValid(I::ZN);
        fZN = NA();
        try {
            if (tExtSubstances* engine = GetExtSubstance()) fZN = engine->GetZN();
            if (IsNA(fZN))
                fZN =
                    RealgasFactor(fTN0 - uWSConst::cPhysics.tn, fPN0, GetTc(), GetPc(), GetOmega());
        } catch (const EMathError&) {
            fZN = NA();
        }
    }
    // Every formula that divides by it needs a usable factor.
    return IsAvail(fZN) && fZN > 0 ? fZN : Extended(1);
}

// ---- Reduced state

Extended TSubstanceCalc::GetTr() {
    if (!Valid(I::Tr)) {
        MakeValid(I::Tr);
        try {
            fTr = Finite(ReducedTemperature(fT, GetTc()));
        } catch (...) {
            fTr = NA();
        }
    }
    return fTr;
}

Extended TSubstanceCalc::GetPr() {
    if (!Valid(I::Pr)) {
        MakeValid(I::Pr);
        try {
            fPr = Finite(ReducedPressure(fP, GetPc()));
        } catch (...) {
            fPr = NA();
        }
    }
    return fPr;
}

// ---- Transport and caloric properties

Extended TSubstanceCalc::GetEta() {
    if (Overruled(I::Eta)) return fEta;
    const teCalculatedPhase phase = GetCalculatedPhase();
    bool failed = false;
    if (tExtSubstances* engine = GetExtSubstance()) {
        const Extended eta = engine->GetEta();
        if (IsAvail(eta)) {
            MakeValid(I::Eta);
            fEta = eta;
            CheckApproximated(false, I::Eta);
            return fEta;
        }
        failed = true;
    }
    if (Valid(I::Eta)) return fEta;
    MakeValid(I::Eta);
    fEta = NA();
    bool outOfRange = false;
    try {
        if (phase == cpLiquid) {
            if (HasCurve(pipEtaL)) fEta = CurveValue(pipEtaL, fT, outOfRange);
        } else if (IsVapourOrGas(phase)) {
            Viscosity(fEta, fP, fT, GetPv(), GetM(), GetRho(), GetZc(), GetPc(), GetTc(), GetMy());
        }
        fEta = Finite(fEta);
    } catch (const EMathError&) {
        fEta = NA();
    }
    CheckApproximated(outOfRange || failed, I::Eta);
    return fEta;
}

Extended TSubstanceCalc::GetLambda() {
    if (Overruled(I::Lambda)) return fLambda;
    const teCalculatedPhase phase = GetCalculatedPhase();
    bool failed = false;
    if (tExtSubstances* engine = GetExtSubstance()) {
        const Extended lambda = engine->GetLambda();
        if (IsAvail(lambda)) {
            fLambda = lambda;
            // The conductivity equation of water is least certain near the
            // critical region.
            const bool nearCritical = (fSubstanceType == stWater || fSubstanceType == stPulpe) &&
                                      AreAvail({fP, fT}) && fP > 120 && fP < 280 && fT > 300 &&
                                      fT < 450;
            CheckApproximated(nearCritical, I::Lambda);
            return fLambda;
        }
        failed = true;
    }
    if (Valid(I::Lambda)) return fLambda;
    MakeValid(I::Lambda);
    fLambda = NA();
    bool outOfRange = false;
    try {
        if (phase == cpLiquid) {
            if (HasCurve(pipLambdaL)) fLambda = CurveValue(pipLambdaL, fT, outOfRange);
        } else if (IsVapourOrGas(phase)) {
            if (HasCurve(pipLambdaG)) fLambda = CurveValue(pipLambdaG, fT, outOfRange);
        }
        fLambda = Finite(fLambda);
    } catch (const EMathError&) {
        fLambda = NA();
    }
    CheckApproximated(outOfRange || failed, I::Lambda);
    return fLambda;
}

Extended TSubstanceCalc::GetSigma() {
    if (Overruled(I::Sigma)) return fSigma;
    const teCalculatedPhase phase = GetCalculatedPhase();
    bool failed = false;
    if (tExtSubstances* engine = GetExtSubstance()) {
        const Extended sigma = engine->GetSigma();
        if (IsAvail(sigma)) {
            fSigma = sigma;
            CheckApproximated(false, I::Sigma);
            return fSigma;
        }
        failed = true;
    }
    if (Valid(I::Sigma)) return fSigma;
    MakeValid(I::Sigma);
    fSigma = NA();
    bool outOfRange = false;
    try {
        if (phase == cpLiquid && HasCurve(pipSigmaL))
            fSigma = Finite(CurveValue(pipSigmaL, fT, outOfRange));
    } catch (const EMathError&) {
        fSigma = NA();
    }
    CheckApproximated(outOfRange || failed, I::Sigma);
    return fSigma;
}

Extended TSubstanceCalc::GetH() {
    if (Overruled(I::H)) return fH;
    const teCalculatedPhase phase = GetCalculatedPhase();
    bool failed = false;
    if (tExtSubstances* engine = GetExtSubstance()) {
        const Extended h = engine->GetH();
        if (IsAvail(h)) {
            fH = h;
            CheckApproximated(false, I::H);
            return fH;
        }
        failed = true;
    }
    if (Valid(I::H)) return fH;
    MakeValid(I::H);
    fH = NA();
    bool outOfRange = false;
    try {
        if (phase == cpLiquid) {
            if (HasCurve(pipHL)) fH = CurveValue(pipHL, fT, outOfRange);
        } else if (IsVapourOrGas(phase)) {
            if (HasCurve(pipHG)) fH = CurveValue(pipHG, fT, outOfRange);
        }
        fH = Finite(fH);
    } catch (const EMathError&) {
        fH = NA();
    }
    CheckApproximated(outOfRange || failed, I::H);
    return fH;
}

Extended TSubstanceCalc::GetS() {
    if (Overruled(I::S)) return fS;
    const teCalculatedPhase phase = GetCalculatedPhase();
    bool failed = false;
    if (tExtSubstances* engine = GetExtSubstance()) {
        const Extended s = engine->GetS();
        if (IsAvail(s)) {
            fS = s;
            CheckApproximated(false, I::S);
            return fS;
        }
        failed = true;
    }
    if (Valid(I::S)) return fS;
    MakeValid(I::S);
    fS = NA();
    bool outOfRange = false;
    try {
        if (phase == cpLiquid && HasCurve(pipSL)) fS = Finite(CurveValue(pipSL, fT, outOfRange));
    } catch (const EMathError&) {
        fS = NA();
    }
    CheckApproximated(outOfRange || failed, I::S);
    return fS;
}

Extended TSubstanceCalc::HeatCapacityOfCurves(bool LiquidPhase, bool& OutOfRange) {
    if (LiquidPhase) {
        if (HasCurve(pipCpL)) return CurveValue(pipCpL, fT, OutOfRange);
        if (!HasCurve(pipCpG)) return NA();
        bool idealOutOfRange = false;
        const Extended cpG = CurveValue(pipCpG, fT, idealOutOfRange);
        // The conversion would carry the extrapolation into the liquid.
        if (idealOutOfRange) return NA();
        Extended cp;
        HeatCapacityLiquid(cp, cpG, fT, GetTc(), GetOmega(), GetM(), OutOfRange);
        return cp;
    }
    if (!HasCurve(pipCpG)) return NA();
    const Extended cpG = CurveValue(pipCpG, fT, OutOfRange);
    const Extended pr = GetPr();
    const Extended tr = GetTr();
    const Extended m = GetM();
    if (AreAvail({cpG, pr, tr, m})) {
        bool correctionOutOfRange = false;
        const Extended fGammaP = uMediumFunc::CalculateFGammaP(pr, tr, correctionOutOfRange);
        if (IsAvail(fGammaP)) {
            OutOfRange = OutOfRange || correctionOutOfRange;
            return cpG + Quot(fGammaP * cKcal, m);
        }
    }
    return cpG;
}

Extended TSubstanceCalc::GetCp() {
    if (Overruled(I::Cp)) return fCp;
    const teCalculatedPhase phase = GetCalculatedPhase();
    bool failed = false;
    if (tExtSubstances* engine = GetExtSubstance()) {
        const Extended cp = engine->Getcp();
        if (IsAvail(cp)) {
            fCp = cp;
            CheckApproximated(false, I::Cp);
            return fCp;
        }
        failed = true;
    }
    if (Valid(I::Cp)) return fCp;
    MakeValid(I::Cp);
    fCp = NA();
    bool outOfRange = false;
    try {
        if (phase == cpLiquid || phase == cpZweiPhasig)
            fCp = Finite(HeatCapacityOfCurves(true, outOfRange));
        else if (IsVapourOrGas(phase))
            fCp = Finite(HeatCapacityOfCurves(false, outOfRange));
    } catch (const EMathError&) {
        fCp = NA();
    }
    CheckApproximated(outOfRange || failed, I::Cp);
    return fCp;
}

Extended TSubstanceCalc::GetCpL() {
    if (Overruled(I::CpL)) return fCpL;
    bool failed = false;
    if (tExtSubstances* engine = GetExtSubstance()) {
        const bool wasLiquid = engine->Liquid();
        engine->SetLiquid(true);
        Extended cp;
        try {
            cp = engine->Getcp();
        } catch (...) {
            engine->SetLiquid(wasLiquid);
            throw;
        }
        engine->SetLiquid(wasLiquid);
        if (IsAvail(cp)) {
            fCpL = cp;
            CheckApproximated(false, I::CpL);
            return fCpL;
        }
        failed = true;
    }
    if (Valid(I::CpL)) return fCpL;
    MakeValid(I::CpL);
    fCpL = NA();
    bool outOfRange = false;
    try {
        fCpL = Finite(HeatCapacityOfCurves(true, outOfRange));
    } catch (const EMathError&) {
        fCpL = NA();
    }
    CheckApproximated(outOfRange || failed, I::CpL);
    return fCpL;
}

Extended TSubstanceCalc::KappaOfRealGas(Extended Cp, Extended M, Extended Tr, Extended Pr) {
    if (!AreAvail({Cp, M}) || !(Cp * M > cRKcal * cKcal)) return NA();
    try {
        Extended fGammaR = 1;
        Extended fKappa = 1;
        if (AreAvail({Tr, Pr})) {
            bool outOfRange = false;
            fGammaR = uMediumFunc::CalculateFGammaR(Pr, Tr, outOfRange);
            fKappa = uMediumFunc::CalculateFKappa(Pr, Tr, outOfRange);
            if (!AreAvail({fGammaR, fKappa})) return NA();
        }
        const Extended C = Cp * M / cKcal;
        return Finite(fKappa * Quot(C, C - cRKcal * fGammaR));
    } catch (const EMathError&) {
        return NA();
    }
}

Extended TSubstanceCalc::KappaOfCurves(bool& Approximated) {
    Approximated = false;
    Extended kappa = NA();
    const tPropertyFunctionDescription* curve =
        fPropertyDescription && fPropertyDescription->GetCurveValid(piKappaG)
            ? fPropertyDescription->GetPropertyFunctionDescription(piKappaG)
            : nullptr;
    if (curve) {
        bool curveOutOfRange = false;
        const Extended kappaT = fPropertyDescription->GetFuncValue(piKappaG, fT, curveOutOfRange);
        // The offset of the curve's mean value from the real-gas formula at
        // the mean temperature carries the curve to where it does not hold.
        Extended offset = 0;
        bool idealOutOfRange = false;
        const Extended yMean = curve->Ymean();
        if (IsAvail(yMean) && HasCurve(pipCpG)) {
            const Extended tMean = curve->Tmean();
            const Extended cpGMean = CurveValue(pipCpG, tMean, idealOutOfRange);
            const Extended atMean =
                KappaOfRealGas(cpGMean, GetM(), ReducedTemperature(tMean, GetTc()), GetPr());
            if (IsAvail(atMean)) offset = yMean - atMean;
        }
        if (curveOutOfRange || curve->IsConstCurve()) {
            const Extended real = KappaOfRealGas(GetCp(), GetM(), GetTr(), GetPr());
            if (IsAvail(real)) {
                kappa = real + offset;
                Approximated = idealOutOfRange || IsApproximated(I::Cp);
            } else {
                kappa = kappaT;
                Approximated = curveOutOfRange;
            }
        } else {
            kappa = kappaT;
        }
    } else {
        kappa = KappaOfRealGas(GetCp(), GetM(), GetTr(), GetPr());
        Approximated = IsApproximated(I::Cp);
    }
    // The ideal-gas relation behind the formula holds only near Z = 1.
    const Extended z = GetZ();
    if (IsNA(z) || z < 0.96L || z > 1.01L) Approximated = true;
    return kappa;
}

Extended TSubstanceCalc::GetKappa() {
    if (Overruled(I::Kappa)) return fKappa;
    const teCalculatedPhase phase = GetCalculatedPhase();
    bool failed = false;
    if (tExtSubstances* engine = GetExtSubstance()) {
        const Extended kappa = engine->GetKappa();
        if (IsAvail(kappa)) {
            fKappa = kappa;
            CheckApproximated(false, I::Kappa);
            return fKappa;
        }
        failed = true;
    }
    if (Valid(I::Kappa)) return fKappa;
    MakeValid(I::Kappa);
    fKappa = NA();
    bool approximated = false;
    try {
        if (phase == cpLiquid) {
            if (HasCurve(pipKappaL)) fKappa = CurveValue(pipKappaL, fT, approximated);
        } else if (IsVapourOrGas(phase)) {
            fKappa = Finite(KappaOfCurves(approximated));
            if (IsNA(fKappa) && fExtSubstance) {
                fKappa = fExtSubstance->GetKappaN();
                approximated = true;
            }
        }
        fKappa = Finite(fKappa);
    } catch (const EMathError&) {
        fKappa = NA();
    }
    CheckApproximated(approximated || failed, I::Kappa);
    return fKappa;
}

Extended TSubstanceCalc::GetCf() {
    if (Overruled(I::Cf) || Valid(I::Cf)) return fCf;
    const teCalculatedPhase phase = GetCalculatedPhase();
    MakeValid(I::Cf);
    bool failed = false;
    if (tExtSubstances* engine = GetExtSubstance()) {
        const Extended cf = engine->Getcf();
        if (IsAvail(cf)) {
            fCf = cf;
            CheckApproximated(false, I::Cf);
            return fCf;
        }
        failed = true;
    }
    // Also for an undefined or solid state: a sound velocity of another
    // state would pass for this one's.
    fCf = NA();
    bool approximated = failed;
    if (IsVapourOrGas(phase)) {
        try {
            const Extended kappa = GetKappa();
            fCf = Finite(SoundVelocityOfGas(kappa, fP, GetRho()));
            approximated = approximated || IsNA(kappa);
        } catch (const EMathError&) {
            fCf = NA();
        }
    }
    CheckApproximated(approximated, I::Cf);
    return fCf;
}

Extended TSubstanceCalc::GetDhv() {
    if (Overruled(I::Dhv)) return fDhv;
    bool failed = false;
    if (tExtSubstances* engine = GetExtSubstance()) {
        const Extended dhv = engine->Getdhv();
        if (IsAvail(dhv)) {
            fDhv = dhv;
            CheckApproximated(false, I::Dhv);
            return fDhv;
        }
        failed = true;
    }
    MakeValid(I::Dhv);
    fDhv = NA();
    try {
        fDhv = Finite(CalculateDhv(fT, GetTs(), GetTc(), GetPc(), GetM()));
    } catch (const EMathError&) {
        fDhv = NA();
    }
    CheckApproximated(failed || GetDisplayPhase() != cpSaturated, I::Dhv);
    return fDhv;
}

Extended TSubstanceCalc::GetdHvT() {
    if (Overruled(I::dHvT)) return fdHvT;
    bool failed = false;
    if (tExtSubstances* engine = GetExtSubstance()) {
        const Extended dhv = engine->GetdHvT();
        if (IsAvail(dhv)) {
            fdHvT = dhv;
            CheckApproximated(false, I::dHvT);
            return fdHvT;
        }
        failed = true;
    }
    MakeValid(I::dHvT);
    fdHvT = NA();
    try {
        fdHvT = Finite(CalculateDhv(fT, GetTs(), GetTc(), GetPc(), GetM()));
    } catch (const EMathError&) {
        fdHvT = NA();
    }
    CheckApproximated(failed, I::dHvT);
    return fdHvT;
}

Extended TSubstanceCalc::GetdHvp() {
    if (Overruled(I::dHvp)) return fdHvp;
    bool failed = false;
    if (tExtSubstances* engine = GetExtSubstance()) {
        const Extended dhv = engine->GetdHvp();
        if (IsAvail(dhv)) {
            fdHvp = dhv;
            CheckApproximated(false, I::dHvp);
            return fdHvp;
        }
        failed = true;
    }
    MakeValid(I::dHvp);
    fdHvp = NA();
    try {
        fdHvp = Finite(CalculateDhv(GetTv(), GetTs(), GetTc(), GetPc(), GetM()));
    } catch (const EMathError&) {
        fdHvp = NA();
    }
    CheckApproximated(failed, I::dHvp);
    return fdHvp;
}

Extended TSubstanceCalc::GetZ() {
    if (Overruled(I::Z)) return fZ;
    if (GetOutgassing()) {
        fZ = NA();
        return fZ;
    }
    const teCalculatedPhase phase = GetCalculatedPhase();
    bool failed = false;
    if (tExtSubstances* engine = GetExtSubstance()) {
        const Extended z = engine->GetZ();
        if (IsAvail(z)) {
            fZ = z;
            CheckApproximated(false, I::Z);
            return fZ;
        }
        failed = true;
    }
    if (Valid(I::Z)) return fZ;
    MakeValid(I::Z);
    fZ = NA();
    if (GetUseDatabase() && IsVapourOrGas(phase)) {
        try {
            fZ = Finite(RealgasFactor(fT, fP, GetTc(), GetPc(), GetOmega()));
        } catch (const EMathError&) {
            fZ = NA();
        }
    }
    CheckApproximated(failed, I::Z);
    return fZ;
}

// ---- Densities

Extended TSubstanceCalc::GetRho() {
    if (Overruled(I::Rho)) return fRho;
    const teCalculatedPhase phase = GetCalculatedPhase();
    const bool engineMixture = fSubstanceType == stGERG || fSubstanceType == stNISTmix ||
                               fSubstanceType == stGasMixNist || fSubstanceType == stLiqMixNist;
    if (phase == cpZweiPhasig && !engineMixture) {
        // A two-phase mixture of a pure or standard substance from its two
        // saturated densities.
        MakeValid(I::Rho);
        fRho = NA();
        try {
            const Extended x = GetxMv();
            const Extended rhoL = GetrhoL();
            const Extended rhoV = GetrhoV();
            if (AreAvail({x, rhoL, rhoV}) && x >= 0 && x <= 100)
                fRho = Finite(Quot(1, Quot(x / 100, rhoV) + Quot(1 - x / 100, rhoL)));
        } catch (const EMathError&) {
            fRho = NA();
        }
        return fRho;
    }

    if (tExtSubstances* engine = GetExtSubstance()) {
        bool outOfRange = false;
        Extended rho = NA();
        const Extended pv = phase == cpLiquid && IsAirLibrary(engine) ? GetPv() : NA();
        if (AreAvail({fP, pv}) && fP - pv > 1) {
            // The air library has no compressed liquid.
            DensityLiquid(rho, fT, fP, pv, cLiquidAirTc, cLiquidAirPc, cLiquidAirOmega,
                          cLiquidAirRhoC, cLiquidAirRho25, cLiquidAirDeviation, outOfRange);
            outOfRange = true;
        } else {
            rho = engine->GetRho();
            if (IsAvail(rho) && rho > 0) rho = MoistCorrected(rho, fP, outOfRange);
        }
        if (IsAvail(rho) && rho > 0) {
            MakeValid(I::Rho);
            fRhoErrNo = 0;
            fRho = rho;
            CheckApproximated(outOfRange, I::Rho);
            return fRho;
        }
        if (!fApproximate) {
            fRho = NA();
            return fRho;
        }
    }

    if (Valid(I::Rho)) return fRho;
    MakeValid(I::Rho);
    fRho = NA();
    fRhoErrNo = 0;
    bool outOfRange = false;
    try {
        switch (phase) {
        case cpLiquid:
            if (HasCurve(pipRhoL))
                fRho = CurveValue(pipRhoL, fT, outOfRange, fRhoErrNo);
            else
                DensityLiquid(fRho, fT, fP, GetPv(), GetTc(), GetPc(), GetOmega(), GetRhoC(),
                              GetRho25(), GetRhoLDeviation(), outOfRange);
            break;
        case cpVapour: {
            const Extended tc = GetTc();
            const Extended pc = GetPc();
            const Extended m = GetM();
            const Extended z = GetZ();
            if (AreAvail({fT, fP, tc, pc, m}) && IsNA(z))
                DensityVapour(fRho, fT, fP, tc, pc, m);
            else
                DensityDryGas(fRho, z, GetRi(), fP, fT, outOfRange);
            break;
        }
        case cpGas:
        case cpSuperCritical:
            if (IsMoistGas())
                DensityWetGas(fRho, GetZ(), GetRi(), fP, fT, GetPvW(), GetPhiRel(), outOfRange);
            else
                DensityDryGas(fRho, GetZ(), GetRi(), fP, fT, outOfRange);
            break;
        default:
            break;
        }
        fRho = Finite(fRho);
    } catch (const EMathError&) {
        fRho = NA();
    }
    CheckApproximated(outOfRange, I::Rho);
    return fRho;
}

Extended TSubstanceCalc::GetrhoL() {
    if (Overruled(I::rhoL)) return frhoL;
    if (tExtSubstances* engine = GetExtSubstance()) {
        const Extended rho = engine->GetRhoL();
        frhoL = IsAvail(rho) && rho > 0 ? rho : NA();
        return frhoL;
    }
    if (Valid(I::rhoL)) return frhoL;
    MakeValid(I::rhoL);
    frhoL = NA();
    bool outOfRange = false;
    try {
        if (HasCurve(pipRhoL)) {
            frhoL = CurveValue(pipRhoL, fT, outOfRange);
        } else {
            // On the saturation line the vapour pressure is the pressure.
            const Extended pv = GetPv();
            DensityLiquid(frhoL, fT, pv, pv, GetTc(), GetPc(), GetOmega(), GetRhoC(), GetRho25(),
                          GetRhoLDeviation(), outOfRange);
        }
        frhoL = Finite(frhoL);
    } catch (const EMathError&) {
        frhoL = NA();
    }
    CheckApproximated(outOfRange, I::rhoL);
    return frhoL;
}

Extended TSubstanceCalc::VapourDensity(bool AtP, bool& OutOfRange) {
    const teCalculatedPhase phase = GetCalculatedPhase();
    const Extended tc = GetTc();
    const Extended pc = GetPc();
    Extended t;
    Extended p;
    if (AtP) {
        t = GetTv();
        p = fP;
    } else {
        // No saturated vapour above the critical temperature.
        if (IsNA(fT) || (IsAvail(tc) && !(fT < tc))) return NA();
        t = fT;
        p = GetPv();
    }
    const Extended z = Overruled(I::Z) ? fZ : RealgasFactor(t, p, tc, pc, GetOmega());
    Extended rho = NA();
    switch (phase) {
    case cpLiquid:
    case cpVapour:
    case cpZweiPhasig:
        if (IsNA(z) && AreAvail({tc, pc}))
            DensityVapour(rho, t, p, tc, pc, GetM());
        else
            DensityDryGas(rho, z, GetRi(), p, t, OutOfRange);
        break;
    case cpGas:
    case cpSuperCritical:
        if (IsMoistGas())
            DensityWetGas(rho, z, GetRi(), p, t, GetPvW(), GetPhiRel(), OutOfRange);
        else
            DensityDryGas(rho, z, GetRi(), p, t, OutOfRange);
        break;
    default:
        break;
    }
    return Finite(rho);
}

Extended TSubstanceCalc::GetrhoV() {
    if (Overruled(I::rhoV)) return frhoV;
    if (tExtSubstances* engine = GetExtSubstance()) {
        const Extended rho = engine->GetRhoV();
        bool outOfRange = false;
        frhoV = IsAvail(rho) && rho > 0 ? Finite(MoistCorrected(rho, GetPv(), outOfRange)) : NA();
        return frhoV;
    }
    if (Valid(I::rhoV)) return frhoV;
    MakeValid(I::rhoV);
    frhoV = NA();
    bool outOfRange = false;
    try {
        frhoV = VapourDensity(false, outOfRange);
    } catch (const EMathError&) {
        frhoV = NA();
    }
    CheckApproximated(outOfRange, I::rhoV);
    return frhoV;
}

Extended TSubstanceCalc::GetrhoVp() {
    if (Overruled(I::rhoVp)) return frhoVp;
    if (tExtSubstances* engine = GetExtSubstance()) {
        const Extended rho = engine->GetrhoVp();
        bool outOfRange = false;
        frhoVp = IsAvail(rho) && rho > 0 ? Finite(MoistCorrected(rho, fP, outOfRange)) : NA();
        return frhoVp;
    }
    if (Valid(I::rhoVp)) return frhoVp;
    MakeValid(I::rhoVp);
    frhoVp = NA();
    bool outOfRange = false;
    try {
        frhoVp = VapourDensity(true, outOfRange);
    } catch (const EMathError&) {
        frhoVp = NA();
    }
    CheckApproximated(outOfRange, I::rhoVp);
    return frhoVp;
}

Extended TSubstanceCalc::GetV() {
    if (Overruled(I::V)) return fV;
    try {
        fV = Finite(Quot(1, GetRho()));
    } catch (...) {
        fV = NA();
    }
    return fV;
}

Extended TSubstanceCalc::GetxVv() {
    const Extended x = GetxMv();
    const Extended rho = GetRho();
    const Extended rhoV = GetrhoV();
    if (!AreAvail({x, rho, rhoV}) || !(rhoV > 0)) return NA();
    return Finite(x * rho / rhoV);
}

Extended TSubstanceCalc::GetNy() {
    if (Overruled(I::Ny) || Valid(I::Ny)) return fNy;
    MakeValid(I::Ny);
    try {
        fNy = Finite(Quot(GetEta(), GetRho()));
    } catch (const EMathError&) {
        fNy = NA();
    }
    return fNy;
}

Extended TSubstanceCalc::GetEf() {
    try {
        const Extended cf = GetCf();
        const Extended rho = GetRho();
        if (!AreAvail({cf, rho})) return NA();
        return Finite(rho * cf * cf * 1E-6L);
    } catch (...) {
        return NA();
    }
}

Extended TSubstanceCalc::GetRhoLDeviation() {
    if (Valid(I::RhoLDeviation)) return fRhoLDeviation;
    MakeValid(I::RhoLDeviation);
    try {
        fRhoLDeviation = Finite(CalculateRhoLDeviation(GetPv(), GetTc(), GetPc(), GetOmega(),
                                                       GetRhoC(), GetRho25(), GetTt()));
    } catch (...) {
        fRhoLDeviation = NA();
    }
    return fRhoLDeviation;
}

// ---- Vapour pressure and boiling temperature

Extended TSubstanceCalc::CalculatePv(Extended T, bool& OutOfRange, int32_t& ErrNo) {
    const Extended curve = CurveValue(pipPv, T, OutOfRange, ErrNo);
    const bool solution = fSubstanceType == stSolution;
    if (IsNA(curve) || (OutOfRange && !solution)) {
        Extended formula;
        VapourPressure(formula, GetTs(), GetTc(), GetPc(), T, GetOmega(), OutOfRange);
        if (IsAvail(formula)) {
            if (solution) {
                OutOfRange = true;
                ErrNo = 0;
            }
            return formula;
        }
    }
    return curve;
}

bool TSubstanceCalc::GetAboveCriticalTemperature() {
    // The mixtures of other models keep their own saturation above the
    // critical point of the mixture (a dew line up to the cricondentherm).
    if (BasicProc::IsMixture(fSubstanceType) && fSubstanceType != stAGA) return false;
    const Extended tc = GetTc();
    return AreAvail({fT, tc}) && fT > tc && !MathUtil::EqualTemp(fT, tc, 3);
}

Extended TSubstanceCalc::GetPv() {
    if (Overruled(I::Pv)) return fPv;
    if (GetOutgassing()) {
        fPv = NA();
        return fPv;
    }
    // Not stored: the value of the state below the critical temperature stays.
    if (GetAboveCriticalTemperature()) return NA();
    fPvErrNo = 0;
    if (fPhase == phMixPhaseV && fSubstanceType != stGERG && GetCalculatedPhase() == cpZweiPhasig) {
        fPv = fP;
        return fPv;
    }
    if (fPhase == phLiquid && fDissolvedGas) {
        // Dissolved gas keeps the liquid at its pressure at least.
        bool outOfRange = false;
        int32_t errNo = 0;
        Extended pv = NA();
        try {
            pv = CalculatePv(fT, outOfRange, errNo);
        } catch (const EMathError&) {
            pv = NA();
        }
        fPv = IsAvail(pv) && IsAvail(fP) && pv > fP ? pv : fP;
        return fPv;
    }
    if (tExtSubstances* engine = GetExtSubstance()) {
        // A supercritical state the library gives no vapour pressure has none:
        // taking the critical pressure for it made a gas look like a flashing liquid.
        const Extended pv = engine->GetPv();
        fPv = pv;
        if (IsAvail(pv)) CheckApproximated(IsMixStd(fSubstanceType), I::Pv);
        return fPv;
    }
    if (Valid(I::Pv)) return fPv;
    MakeValid(I::Pv);
    fPv = NA();
    bool outOfRange = false;
    try {
        fPv = Finite(CalculatePv(fT, outOfRange, fPvErrNo));
    } catch (const EMathError&) {
        fPv = NA();
    }
    CheckApproximated(outOfRange || (IsAvail(fPv) && IsMixStd(fSubstanceType)), I::Pv);
    return fPv;
}

Extended TSubstanceCalc::CalculateTv(Extended P, bool& OutOfRange) {
    const Extended tt = GetTt();
    const Extended tc = GetTc();
    Extended tv = NA();
    if (fPropertyDescription)
        tv = CheckTv(fPropertyDescription->GetInvCurveValue(piPv, P, OutOfRange), tt, tc);
    if (IsNA(tv) || OutOfRange) {
        const Extended formula = BoilingTemperature(tt, GetTs(), tc, GetPc(), P, GetOmega());
        if (IsAvail(formula)) tv = formula;
    }
    return tv;
}

Extended TSubstanceCalc::GetTv() {
    if (Overruled(I::Tv)) return fTv;
    // Not stored: the boiling temperature of the pressure stays for the
    // state below the critical temperature, as the rules make it one of the
    // pressure only.
    if (GetAboveCriticalTemperature()) return NA();
    bool failed = false;
    if (tExtSubstances* engine = GetExtSubstance()) {
        engine->SetP(fP);
        const Extended tv = CheckTv(engine->GetTv(), GetTt(), GetTc());
        if (IsAvail(tv)) {
            fTv = tv;
            CheckApproximated(false, I::Tv);
            return fTv;
        }
        failed = true;
        CheckApproximated(true, I::Tv);
    }
    if (Valid(I::Tv)) return fTv;
    MakeValid(I::Tv);
    fTv = NA();
    bool outOfRange = false;
    try {
        if (fSubstanceType == stSolution) {
            if (fPropertyDescription)
                fTv = CheckTv(fPropertyDescription->tvSolution(fxConc, fP, outOfRange), GetTt(),
                              GetTc());
        } else {
            fTv = CalculateTv(fP, outOfRange);
        }
        fTv = Finite(fTv);
    } catch (const EMathError&) {
        fTv = NA();
    }
    CheckApproximated(outOfRange || failed, I::Tv);
    return fTv;
}

// ---- Critical flow

Extended TSubstanceCalc::GetCStar() {
    if (Overruled(I::CStar)) return fCStar;
    if (tExtSubstances* engine = GetExtSubstance()) {
        const Extended cStar = engine->GetCStar();
        if (IsAvail(cStar) || fPhase == phLiquid) {
            fCStar = cStar;
            CheckApproximated(false, I::CStar);
            return fCStar;
        }
    }
    try {
        fCStar = Finite(CalculateCStar(GetKappa(), GetZ()));
    } catch (const EMathError&) {
        fCStar = NA();
    }
    CheckApproximated(true, I::CStar);
    return fCStar;
}

Extended TSubstanceCalc::GetpStar() {
    if (Overruled(I::pStar)) return fpStar;
    if (tExtSubstances* engine = GetExtSubstance()) {
        const Extended pStar = engine->GetPStar();
        if (IsAvail(pStar) || fPhase == phLiquid) return fpStar = pStar;
    }
    try {
        fpStar = Finite(CalculatepStar(GetKappa(), fP));
    } catch (const EMathError&) {
        fpStar = NA();
    }
    return fpStar;
}

Extended TSubstanceCalc::GettStar() {
    if (Overruled(I::tStar)) return ftStar;
    if (tExtSubstances* engine = GetExtSubstance()) {
        const Extended tStar = engine->GetTStar();
        if (IsAvail(tStar) || fPhase == phLiquid) return ftStar = tStar;
    }
    try {
        ftStar = Finite(CalculatetStar(GetKappa(), fT));
    } catch (const EMathError&) {
        ftStar = NA();
    }
    return ftStar;
}

Extended TSubstanceCalc::GetrhoStar() {
    if (Overruled(I::rhoStar)) return frhoStar;
    if (tExtSubstances* engine = GetExtSubstance()) {
        const Extended rhoStar = engine->GetRhoStar();
        if (IsAvail(rhoStar) || fPhase == phLiquid) return frhoStar = rhoStar;
    }
    frhoStar = NA();
    try {
        const Extended tStar = GettStar();
        const Extended pStar = GetpStar();
        const Extended tc = GetTc();
        const Extended pc = GetPc();
        const Extended m = GetM();
        const Extended z = GetZ();
        bool outOfRange = false;
        if (AreAvail({tStar, pStar, tc, pc, m}) && IsNA(z))
            DensityVapour(frhoStar, tStar, pStar, tc, pc, m);
        else
            DensityDryGas(frhoStar, z, GetRi(), pStar, tStar, outOfRange);
        frhoStar = Finite(frhoStar);
    } catch (const EMathError&) {
        frhoStar = NA();
    }
    return frhoStar;
}

Extended TSubstanceCalc::GetcfStar() {
    if (Overruled(I::cfStar)) return fcfStar;
    if (tExtSubstances* engine = GetExtSubstance()) {
        const Extended cfStar = engine->GetCfStar();
        if (IsAvail(cfStar) || fPhase == phLiquid) return fcfStar = cfStar;
    }
    try {
        fcfStar = Finite(SoundVelocityOfGas(GetKappa(), GetpStar(), GetrhoStar()));
    } catch (const EMathError&) {
        fcfStar = NA();
    }
    return fcfStar;
}
