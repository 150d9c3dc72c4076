#include "modules/wallthickness/UWallThickness.h"

#include "base/declarations/MathUtil.h"
#include "base/rtl/Exceptions.h"
#include "core/document/CalcSetStore.h"
#include "core/document/ResultsNotify.h"

#include <algorithm>
#include <cmath>

using MathUtil::AreAvail;
using MathUtil::IsAvail;
using MathUtil::NA;

namespace {

using T = TWallThickness;

static_assert(T::ciRm == 14 && T::ciSrTt_20 == 28 && T::ciBWeld == 37 && T::ciTP == 46 &&
              T::ciMatCorrection == 54);

// Checked arithmetic: a division by zero, a negative root or a result that is
// no finite number raises, so that the formula yields the undefined value as
// a whole instead of a half-computed number.
Extended Finite(Extended x) {
    if (!std::isfinite(x) || !IsAvail(x)) throw EInvalidOp();
    return x;
}
Extended Div(Extended a, Extended b) {
    if (b == 0) throw EZeroDivide();
    return Finite(a / b);
}
Extended Root(Extended x) {
    if (!(x >= 0)) throw EInvalidOp();
    return std::sqrt(x);
}
Extended Power(Extended x, Extended y) {
    return Finite(std::pow(x, y));
}

// Da / d of the DIN 2413 thickness forms. A denominator that is not positive
// means that no wall carries the load: the thickness is undefined, never a
// negative number that a competing form would silently outweigh.
Extended WallFraction(Extended Da, Extended d) {
    if (!(d > 0)) throw EInvalidOp();
    return Finite(Da / d);
}

// An allowance that is not given counts as none.
Extended Allowance(Extended c) {
    return IsAvail(c) ? c : 0;
}

// A quotient of an available value, else undefined.
Extended AvailQuot(Extended R, Extended k) {
    return IsAvail(R) ? R / k : NA();
}

// One row of the DIN 2413 pulsating-strength table: sigma = a * Rm * n^b with
// n limited to its bounds and Rm raised to its lower bound.
struct TPulsatingRow {
    Extended b, a, nUpper, nLower, RmLower;
};
constexpr TPulsatingRow cPulsatingRows[3] = {
    {-0.227L, 4.424225504L, 2000000, 500, 500},   // submerged-arc welded
    {-0.193L, 5.17489105L, 2500000, 3000, 450},   // high-frequency welded
    {-0.18L, 5.645422194L, 1000000, 10000, 350}}; // seamless

// EN 13480 fatigue constants per weld class: BWeld, endurance amplitude
// SigmaAD (N/mm²) and the exponent k of N = (BWeld / sigma)^k.
struct TWeldClassRow {
    Extended BWeld, SigmaAD, k;
};
constexpr TWeldClassRow cWeldClassRows[4] = {
    {7890, 125, 3.5L}, {7940, 63, 3}, {6300, 50, 3}, {5040, 40, 3}};

const TWeldClassRow* WeldClassRow(teWeldingSeamClass WSClass) {
    return WSClass <= wsK3 ? &cWeldClassRows[WSClass] : nullptr;
}

} // namespace

// ---- construction and rules -------------------------------------------------------------

TWallThickness::TWallThickness(QObject* AOwner) : QObject(AOwner) {
    FCalcSet.AddRule(ciDi, {ciDa, ciTP});
    FCalcSet.AddRule(cieInt, {ciTP, ciDa, cirB, ciCalcType, ciConstThickness, ciNorm});
    CheckRules();
}

TWallThickness::~TWallThickness() = default;

// Installs the rules of the current standard. A target the standard does not
// set keeps the rule of an earlier one.
void TWallThickness::CheckRules() {
    TCalcSet& s = FCalcSet;
    switch (fNorm) {
    case wtnDIN93:
    case wtnDIN72:
    case wtnDIN2011:
        for (int32_t target : {ciTP, ciSigmaA}) {
            if (fLoad == wtlPulsating)
                s.AddRule(target, {ciDa, ciC1, ciC2, ciRp02, ciVN, ciNorm, ciSL, ciN, ciLoad,
                                   ciStressCycle, ciPipes, ciA, ciRm, ciPMin, ciPMax, ciSrTt});
            else if (fLoad == wtlStatic)
                s.AddRule(target, {ciDa, ciC1, ciC2, ciT1, ciRp02, ciVN, ciNorm, ciA, ciLoad,
                                   ciStressCycle, ciRuptureStrength, ciP, ciSrTt});
        }
        break;
    case wtnASMEB31:
    case wtnAPI521:
        s.AddRule(ciTP,
                  {ciP, ciDa, ciC1, ciC2, ciStMax, ciNorm, ciCalcType, cirB, ciMatCorrection});
        break;
    case wtnEN13480:
        s.AddRule(ciTP, {ciEnterNE, ciNorm, cipr, ciPMax, ciPMin, ciDa, cifz, ciVN, ciC1, ciC2, ciP,
                         ciLoad});
        s.AddRule(ciBWeld, {ciWSClass, ciNorm});
        s.AddRule(ciSigmaAD, {ciWSClass, ciNorm});
        s.AddRule(cieInt, {ciTP, ciDa, cirB, ciCalcType, ciConstThickness, ciNorm});
        s.AddRule(ciFcr, {ciSrTt, ciSFcr, ciButtWelds, ciNorm});
        s.AddRule(ciFcr_20, {ciSrTt_20, ciSFcr, ciButtWelds, ciNorm});
        s.AddRule(ciFd, {ciTP, ciNorm});
        s.AddRule(ciFt, {ciT1, ciSteelType, ciNorm});
        s.AddRule(cifz, {ciFzu, ciFcr, ciNorm});
        s.AddRule(cifZ_20, {ciFzu_20, ciFcr_20, ciNorm});
        s.AddRule(ciFzu, {ciRp02, ciRp10, ciRm, ciA, ciT1, ciSteelType, ciNorm});
        s.AddRule(ciFzu_20, {ciRp02_20, ciRp10_20, ciRm_20, ciA, ciSteelType, ciNorm});
        s.AddRule(ciN, {ciEnterNE, ciBWeld, ciSigmaA, ciWSClass, ciNorm});
        s.AddRule(ciSFcr, {cihZ, ciLifeMonitor, ciNorm});
        if (GetEnterNE() == enN) {
            s.AddRule(ciSigmaA, {ciEnterNE, ciBWeld, ciN, ciWSClass, ciNorm});
            s.AddRule(cipr, {ciEnterNE, cietaBF, cifZ_20, ciP, ciPMax, ciPMin, ciFd, ciFt, ciSigmaA,
                             ciLoad, ciNorm});
        } else {
            s.AddRule(ciSigmaA,
                      {ciEnterNE, cietaBF, cifZ_20, ciPMax, ciPMin, ciFd, ciFt, cipr, ciNorm});
            s.AddRule(cipr, {ciEnterNE, ciLoad, ciP, ciPMax, ciNorm});
        }
        break;
    }
}

// ---- inputs -----------------------------------------------------------------------------

void TWallThickness::DoOnResultsChange(QObject* Sender) {
    NotifyResultsGuarded(OnResultsChange, fActive, Sender);
}

void TWallThickness::Changed(int32_t Index) {
    FCalcSet.HasChanged(Index);
    DoOnResultsChange(this);
}

void TWallThickness::SetNumber(int32_t Index, Extended Value) {
    if (CalcSetStore::StoreNumber(FCalcSet, R(Index), Value, Index)) DoOnResultsChange(this);
}

void TWallThickness::SetT1(Extended Value) {
    if (CalcSetStore::StoreTemperature(FCalcSet, R(ciT1), Value, ciT1)) DoOnResultsChange(this);
}

void TWallThickness::SetOverruled(int32_t Index, bool Overruled, Extended Value) {
    if (CalcSetStore::StoreOverruled(FCalcSet, R(Index), Value, Overruled, Index))
        DoOnResultsChange(this);
}

template <class E> void TWallThickness::SetSwitch(E& Field, E Value, int32_t Index, bool Rules) {
    if (Field == Value) return;
    Field = Value;
    if (Rules) CheckRules();
    Changed(Index);
}

void TWallThickness::SetNorm(TEWTNorm Value) {
    SetSwitch(fNorm, Value, ciNorm, true);
}
void TWallThickness::SetLoad(TEWTLoad Value) {
    SetSwitch(fLoad, Value, ciLoad, true);
}
void TWallThickness::SetEnterNE(teEnterNE Value) {
    SetSwitch(fEnterNE, Value, ciEnterNE, true);
}
void TWallThickness::SetPipes(TEWTPipes Value) {
    SetSwitch(fPipes, Value, ciPipes);
}
void TWallThickness::SetStressCycle(TEWTStressCycle Value) {
    SetSwitch(fStressCycle, Value, ciStressCycle);
}
void TWallThickness::SetRuptureStrength(TEWTRuptureStrength Value) {
    SetSwitch(fRuptureStrength, Value, ciRuptureStrength);
}
void TWallThickness::SetSteelType(teSteelType Value) {
    SetSwitch(fSteelType, Value, ciSteelType);
}
void TWallThickness::SetWSClass(teWeldingSeamClass Value) {
    SetSwitch(fWSClass, Value, ciWSClass);
}
void TWallThickness::SetCalcType(teWTCalcType Value) {
    SetSwitch(fCalcType, Value, ciCalcType);
}
void TWallThickness::SetButtWelds(bool Value) {
    SetSwitch(fButtWelds, Value, ciButtWelds);
}
void TWallThickness::SetLifeMonitor(bool Value) {
    SetSwitch(fLifeMonitor, Value, ciLifeMonitor);
}
void TWallThickness::SetConstThickness(bool Value) {
    SetSwitch(fConstThickness, Value, ciConstThickness);
}
void TWallThickness::SetMatCorrection(bool Value) {
    SetSwitch(fMatCorrection, Value, ciMatCorrection);
}

teEnterNE TWallThickness::GetEnterNE() const {
    return fNorm == wtnEN13480 ? fEnterNE : enN;
}

Extended TWallThickness::GetSL() const {
    return fLoad == wtlPulsating && fStressCycle == wtscNonUniform ? Extended(10) : V(ciSL);
}

// ---- lazy results -----------------------------------------------------------------------

template <class F> Extended TWallThickness::Lazy(int32_t Index, F&& Compute) {
    if (!FCalcSet.GetValid(Index)) {
        FCalcSet.MakeValid(Index);
        Extended result = NA();
        try {
            Compute(result);
        } catch (...) {
            result = NA();
        }
        R(Index) = result;
    }
    return V(Index);
}

template <class F> Extended TWallThickness::LazyOverrulable(int32_t Index, F&& Compute) {
    if (!FCalcSet.GetShouldBecalculated(Index)) return V(Index);
    return Lazy(Index, std::forward<F>(Compute));
}

Extended TWallThickness::GetTP() {
    if (fNorm == wtnEN13480 && GetEnterNE() == enE) return V(ciTP);
    if (!FCalcSet.GetValid(ciTP)) {
        FCalcSet.MakeValid(ciTP);
        CalculateTP();
    }
    return V(ciTP);
}

void TWallThickness::CalculateTP() {
    try {
        Extended tp = NA();
        switch (fNorm) {
        case wtnDIN93:
        case wtnDIN72:
        case wtnDIN2011:
            CalculateSAndSi();
            return;
        case wtnEN13480:
            CalculateE(fLoad, V(ciC2), V(ciC1), V(ciVN), Getfz(), V(ciDa), V(ciPMax), GetPr(), tp);
            break;
        case wtnASMEB31:
            CalculateE_ASME(fCalcType, fMatCorrection, V(cirB), V(ciStMax), V(ciC2), V(ciC1),
                            V(ciDa), V(ciP), tp);
            break;
        case wtnAPI521:
            CalculateE_API(fCalcType, fMatCorrection, V(cirB), V(ciStMax), V(ciC2), V(ciC1),
                           V(ciDa), V(ciP), tp);
            break;
        }
        R(ciTP) = tp;
        fSi = NA();
    } catch (...) {
        R(ciTP) = NA();
        fSi = NA();
    }
}

Extended TWallThickness::GetSi() {
    if (!FCalcSet.GetValid(ciSi)) {
        if (fNorm == wtnDIN93 || fNorm == wtnDIN72 || fNorm == wtnDIN2011) {
            FCalcSet.MakeValid(ciSi);
            CalculateTP();
        } else {
            fSi = NA();
        }
    }
    return fSi;
}

Extended TWallThickness::GetSigmaA() {
    if (!FCalcSet.GetValid(ciSigmaA)) {
        FCalcSet.MakeValid(ciSigmaA);
        switch (fNorm) {
        case wtnDIN93:
        case wtnDIN72:
        case wtnDIN2011:
            try {
                CalculateSAndSi();
            } catch (...) {
                // The design stress found before the failure stands, as it does
                // when the thickness is read first.
                R(ciTP) = fSi = NA();
            }
            break;
        case wtnEN13480: {
            Extended sigma = NA();
            try {
                if (GetEnterNE() == enN)
                    CalculateSigmaA(fWSClass, GetN(), GetBWeld(), sigma);
                else
                    CalculateSigmaA(V(cietaBF), GetfZ_20(), V(ciPMax), V(ciPMin), GetFd(), GetFt(),
                                    GetPr(), sigma);
            } catch (...) {
                sigma = NA();
            }
            R(ciSigmaA) = sigma;
            break;
        }
        case wtnASMEB31:
        case wtnAPI521:
            break;
        }
    }
    return V(ciSigmaA);
}

Extended TWallThickness::GetN() {
    if (GetEnterNE() != enE) return V(ciN);
    return Lazy(ciN, [&](Extended& n) { CalculateN(fWSClass, GetSigmaA(), GetBWeld(), n); });
}

Extended TWallThickness::GetDi() {
    return Lazy(ciDi, [&](Extended& di) { CalculateDi(V(ciDa), GetTP(), di); });
}

Extended TWallThickness::GeteInt() {
    if (!FCalcSet.GetValid(cieInt)) {
        FCalcSet.MakeValid(cieInt);
        CalculateEIntExt(fConstThickness, fCalcType, V(cirB), V(ciDa), GetTP(), R(cieInt), feExt);
    }
    return V(cieInt);
}

Extended TWallThickness::GeteExt() {
    GeteInt();
    return feExt;
}

Extended TWallThickness::GetFzu() {
    return Lazy(ciFzu, [&](Extended& f) {
        CalculateFzu(fSteelType, V(ciT1), V(ciA), V(ciRm), V(ciRp10), V(ciRp02), f);
    });
}

Extended TWallThickness::GetFzu_20() {
    return Lazy(ciFzu_20, [&](Extended& f) {
        CalculateFzu(fSteelType, 20, V(ciA), V(ciRm_20), V(ciRp10_20), V(ciRp02_20), f);
    });
}

Extended TWallThickness::GetSFcr() {
    return LazyOverrulable(ciSFcr, [&](Extended& sf) { CalculateSFcr(V(cihZ), fLifeMonitor, sf); });
}

Extended TWallThickness::GetFcr() {
    return Lazy(ciFcr, [&](Extended& f) { CalculateFcr(V(ciSrTt), GetSFcr(), fButtWelds, f); });
}

Extended TWallThickness::GetFcr_20() {
    return Lazy(ciFcr_20,
                [&](Extended& f) { CalculateFcr(V(ciSrTt_20), GetSFcr(), fButtWelds, f); });
}

Extended TWallThickness::Getfz() {
    return LazyOverrulable(cifz, [&](Extended& f) { Calculatefz(1, GetFcr(), GetFzu(), f); });
}

Extended TWallThickness::GetfZ_20() {
    return LazyOverrulable(
        cifZ_20, [&](Extended& f) { Calculatefz(GetSFcr(), GetFcr_20(), GetFzu_20(), f); });
}

Extended TWallThickness::GetBWeld() {
    return Lazy(ciBWeld, [&](Extended& b) { CalculateBWeld(fWSClass, b); });
}

Extended TWallThickness::GetSigmaAD() {
    return Lazy(ciSigmaAD, [&](Extended& s) { CalculateSigmaAd(fWSClass, s); });
}

Extended TWallThickness::GetPr() {
    return Lazy(cipr, [&](Extended& pr) {
        if (GetEnterNE() == enE)
            pr = fLoad == wtlPulsating ? V(ciPMax) : V(ciP);
        else if (fLoad != wtlPulsating)
            pr = V(ciP);
        else
            CalculatePr(V(cietaBF), GetfZ_20(), V(ciPMax), V(ciPMin), GetFd(), GetFt(), GetSigmaA(),
                        pr);
    });
}

Extended TWallThickness::GetFd() {
    return Lazy(ciFd, [&](Extended& f) { CalculateFd(GetTP(), f); });
}

Extended TWallThickness::GetFt() {
    return Lazy(ciFt, [&](Extended& f) { CalculateFt(V(ciT1), fSteelType, f); });
}

// ---- DIN 2413 ---------------------------------------------------------------------------

Extended TWallThickness::Cretaincy(Extended A) {
    if (!IsAvail(A)) return NA();
    return A < 25 ? 2 - 0.02L * A : Extended(1.5L);
}

Extended TWallThickness::CalculatePulsatingStrength(TEWTPipes Pipes, Extended Da, Extended n,
                                                    Extended Rm) {
    if (Pipes > wtpSL || !AreAvail({n, Rm})) return NA();
    // A seamless pipe above 114.4 mm outside diameter counts as HF welded.
    if (Pipes == wtpSL && IsAvail(Da) && Da > 114.4L) Pipes = wtpHF;
    const TPulsatingRow& row = cPulsatingRows[Pipes];
    n = std::clamp(n, row.nLower, row.nUpper);
    const Extended sigma = row.a * std::max(Rm, row.RmLower) * std::pow(n, row.b);
    return Rm < sigma ? Rm : sigma;
}

void TWallThickness::CalculateSAndSi() {
    Extended& s = R(ciTP);
    Extended& S = fSi;
    Extended& sigma = R(ciSigmaA);
    s = S = sigma = NA();
    const Extended Da = V(ciDa), p = V(ciP), T1 = V(ciT1), A = V(ciA), vN = V(ciVN);
    const Extended K = V(ciRp02), Rm = V(ciRm), SrTt = V(ciSrTt), N = V(ciN);
    const Extended c = Allowance(V(ciC1)) + Allowance(V(ciC2));
    if (fLoad == wtlStatic) {
        if (!AreAvail({T1, K, Da, vN, p}) || K == 0 || vN == 0) return;
        if (T1 <= 120) {
            if (!IsAvail(A)) return;
            const Extended si = Cretaincy(A);
            s = Finite(Div(Da * p * si, 20 * K * vN) + c);
            S = si;
            return;
        }
        if (fRuptureStrength > wtrs100000 || !(p > 0)) return;
        const Extended K1 = K / 1.5L;
        Extended si = 1.5L;
        Extended sig = K1;
        if (IsAvail(SrTt) && SrTt > 0) {
            const Extended K2 = fRuptureStrength == wtrs200000 ? 0.8L * SrTt : SrTt / 1.5L;
            if (K1 > K2 && fRuptureStrength == wtrs200000) si = 1;
            sig = std::min(K1, K2);
        }
        S = si;
        sigma = sig;
        Extended thickness;
        if (fNorm == wtnDIN72) {
            thickness = Div(Da, 20 * sig * vN / p + 2) + c;
        } else {
            thickness = Div(Da, 20 * sig * vN / p + 1) + c;
            // A wall of half the diameter or more lies beyond the thin-wall
            // range as well.
            const Extended inner = Da - 2 * thickness;
            if (inner <= 0 || Da / inner > 1.67L)
                thickness = WallFraction(Da, 30 * sig * vN / p - 1) + c;
        }
        s = Finite(thickness);
        return;
    }
    if (fLoad != wtlPulsating) return;
    const Extended SL = GetSL(), PMin = V(ciPMin), PMax = V(ciPMax);
    if (!AreAvail({SL, N, A, Rm, Da, PMax, PMin, K, vN}) || !(PMin < PMax) || !(PMax > 0) ||
        !(PMin > 0))
        return;
    const Extended sPulsating = fStressCycle == wtscNonUniform ? 5.0L : 1.5L;
    const Extended sig = CalculatePulsatingStrength(fPipes, Da, SL * N, Rm);
    sigma = sig;
    if (!IsAvail(sig) || sig == 0 || K == 0 || vN == 0) return;
    const Extended s1 = WallFraction(Da, Div(20 * sig, sPulsating * (PMax - PMin)) - 1) + c;
    const Extended S2 = Cretaincy(A);
    const Extended s2 = Div(Da * PMax * S2, 20 * K * vN) + c;
    if (s2 > s1) {
        s = Finite(s2);
        S = S2;
    } else {
        s = Finite(s1);
        S = sPulsating;
    }
}

// ---- ASME B31.3 and API 521 -------------------------------------------------------------

namespace {

// The frame both formulas share: a bend needs rB >= 10 Da, the pressure
// carries the factor 1.155 with the material correction, and the allowances
// add to the thickness PressureThickness(p) gives.
template <class F>
void PipeThickness(teWTCalcType CalcType, bool MatCorrection, Extended rB, Extended S, Extended C2,
                   Extended C1, Extended Da, Extended P, Extended& TP, F&& PressureThickness) {
    TP = NA();
    if (CalcType == ctTubeBent && !(IsAvail(rB) && IsAvail(Da) && rB >= 10 * Da)) return;
    if (!AreAvail({P, Da, S})) return;
    try {
        const Extended p = MatCorrection ? 1.155L * P : P;
        TP = Finite(Allowance(C1) + Allowance(C2) + PressureThickness(p));
    } catch (...) {
        TP = NA();
    }
}

} // namespace

void TWallThickness::CalculateE_ASME(teWTCalcType CalcType, bool MatCorrection, Extended rB,
                                     Extended S, Extended C2, Extended C1, Extended Da, Extended P,
                                     Extended& TP) {
    PipeThickness(CalcType, MatCorrection, rB, S, C2, C1, Da, P, TP,
                  [&](Extended p) { return Da / 2 * (1 - std::exp(-Div(p / 10, S))); });
}

void TWallThickness::CalculateE_API(teWTCalcType CalcType, bool MatCorrection, Extended rB,
                                    Extended S, Extended C2, Extended C1, Extended Da, Extended P,
                                    Extended& TP) {
    PipeThickness(CalcType, MatCorrection, rB, S, C2, C1, Da, P, TP,
                  [&](Extended p) { return Div(Da * (p * (std::sqrt(3.0L) / 4) / 10), S); });
}

// ---- inner diameter and bends -----------------------------------------------------------

void TWallThickness::CalculateDi(Extended Da, Extended TP, Extended& Di) {
    Di = AreAvail({Da, TP}) && Da > 2 * TP ? Da - 2 * TP : NA();
}

void TWallThickness::CalculateEIntExt(bool ConstThickness, teWTCalcType CalcType, Extended rB,
                                      Extended Da, Extended e, Extended& eInt, Extended& eExt) {
    eInt = eExt = NA();
    if (CalcType != ctTubeBent || !AreAvail({rB, Da, e}) || !(Da <= rB)) return;
    try {
        const Extended u = Div(rB, e), v = Div(Da, 2 * e);
        if (ConstThickness) {
            const Extended t = (v - u) + Root((v - u) * (v - u) + 2 * u - v);
            eInt = eExt = Finite(e * t);
            return;
        }
        const Extended uv = u * u + v * v;
        const Extended X = Root(uv * uv * 0.25L - u * u * v * (v - 1));
        const Extended Y = Root(uv * 0.5L + X);
        const Extended Z = Root(Div(Y * Y - v * v, Y * Y - v * (v - 1)));
        const Extended in = Finite(e * ((Y + v) - ((Y + v) - 1) * Z));
        eExt = Finite(in + 2 * (rB - e * Y));
        eInt = in;
    } catch (...) {
        eInt = eExt = NA();
    }
}

// ---- EN 13480 design stresses -----------------------------------------------------------

void TWallThickness::CalculateFzu(teSteelType SteelType, Extended T, Extended A, Extended Rm,
                                  Extended Rp10, Extended Rp02, Extended& Fzu) {
    Fzu = NA();
    Extended f1 = NA(), f2 = NA();
    // The first available of two proof strengths.
    auto first = [](Extended a, Extended b) { return IsAvail(a) ? a : b; };
    switch (SteelType) {
    case stNonAustenitic:
    case stChromeNickel:
        f1 = AvailQuot(Rp02, 1.5L);
        f2 = AvailQuot(Rm, 2.4L);
        break;
    case stAustenitic:
        if (!IsAvail(A)) return;
        if (A < 30) {
            f1 = AvailQuot(first(Rp02, Rp10), 1.5L);
            f2 = AvailQuot(Rm, 2.4L);
        } else if (A < 35) {
            f1 = AvailQuot(first(Rp10, Rp02), 1.5L);
            f2 = AvailQuot(Rm, 2.4L);
        } else if (IsAvail(Rm)) {
            f1 = AvailQuot(first(Rp10, Rp02), 1.2L);
            f2 = Rm / 3.0L;
        } else {
            f1 = AvailQuot(first(Rp10, Rp02), 1.5L);
        }
        break;
    case stCastSteel:
        f1 = AvailQuot(Rp02, 1.9L);
        f2 = AvailQuot(Rm, 3.0L);
        break;
    case stNoQualityControl: {
        Extended R = Rp02;
        if (!IsAvail(R))
            R = AreAvail({T, Rm}) ? Rm * (720 - std::clamp(T, Extended(20), Extended(150))) / 1400
                                  : NA();
        f1 = AvailQuot(R, 1.8L);
        f2 = AvailQuot(Rm, 2.88L);
        break;
    }
    case stDuplex:
        return;
    }
    // An undefined candidate never wins over an available one.
    Fzu = f1 < f2 ? f1 : f2;
}

void TWallThickness::CalculateSFcr(Extended hZ, bool LifeMonitor, Extended& SFcr) {
    SFcr = NA();
    if (!IsAvail(hZ)) return;
    if (hZ > 175000)
        SFcr = 1.25L;
    else if (hZ > 125000)
        SFcr = 1.35L;
    else if (hZ > 95000)
        SFcr = 1.5L;
    else
        SFcr = LifeMonitor ? 1.25L : 1.5L;
}

void TWallThickness::CalculateFcr(Extended SrTt, Extended SFcr, bool ButtWelds, Extended& Fcr) {
    Fcr = NA();
    if (!AreAvail({SrTt, SFcr}) || SFcr == 0) return;
    Fcr = (ButtWelds ? 0.8L : 1) * SrTt / SFcr;
}

void TWallThickness::Calculatefz(Extended m, Extended Fcr, Extended Fzu, Extended& fz) {
    fz = NA();
    const Extended creep = AreAvail({m, Fcr}) ? m * Fcr : NA();
    if (!IsAvail(creep))
        fz = Fzu;
    else if (!IsAvail(Fzu) || creep <= Fzu)
        fz = creep;
    else
        fz = Fzu;
}

// ---- EN 13480 wall thickness ------------------------------------------------------------

void TWallThickness::CalculateE(TEWTLoad Load, Extended C2, Extended C1, Extended z, Extended f,
                                Extended Do, Extended PMax, Extended pr, Extended& e) {
    e = NA();
    Extended p = pr;
    if (Load == wtlPulsating) {
        if (AreAvail({pr, PMax}))
            p = std::max(pr, PMax);
        else if (!IsAvail(pr))
            p = PMax;
    }
    if (!AreAvail({p, Do, f, z})) return;
    try {
        const Extended pN = p / 10;
        const Extended fz = f * z;
        const Extended e1 = Div(Do * pN, 2 * fz + pN);
        const Extended e2 = Do / 2 * (1 - Root(Div(fz - pN, fz + pN)));
        const Extended DiPrime = Do - 2 * Root(e1 * e2);
        Extended thickness = Do > 1.7L * DiPrime ? e2 : e1;
        if (IsAvail(C1)) thickness += C1;
        if (IsAvail(C2)) thickness += C2;
        e = Finite(thickness);
    } catch (...) {
        e = NA();
    }
}

// ---- EN 13480 fatigue -------------------------------------------------------------------

void TWallThickness::CalculatePr(Extended etaBF, Extended fZ_20, Extended PMax, Extended PMin,
                                 Extended Fd, Extended Ft, Extended SigmaA, Extended& pr) {
    pr = NA();
    if (!AreAvail({etaBF, fZ_20, PMax, PMin, Fd, Ft, SigmaA})) return;
    try {
        pr = Div(etaBF * fZ_20 * (PMax - PMin), Fd * Ft * SigmaA);
    } catch (...) {
        pr = NA();
    }
}

void TWallThickness::CalculateSigmaA(Extended etaBF, Extended fZ_20, Extended PMax, Extended PMin,
                                     Extended Fd, Extended Ft, Extended pr, Extended& SigmaA) {
    // The same quotient with the reference pressure and the amplitude swapped.
    CalculatePr(etaBF, fZ_20, PMax, PMin, Fd, Ft, pr, SigmaA);
}

void TWallThickness::CalculateSigmaA(teWeldingSeamClass WSClass, Extended N, Extended BWeld,
                                     Extended& SigmaA) {
    SigmaA = NA();
    const TWeldClassRow* row = WeldClassRow(WSClass);
    if (!row || !AreAvail({N, BWeld})) return;
    try {
        SigmaA = Div(BWeld, Power(N, 1 / row->k));
    } catch (...) {
        SigmaA = NA();
    }
}

void TWallThickness::CalculateN(teWeldingSeamClass WSClass, Extended SigmaA, Extended BWeld,
                                Extended& N) {
    N = NA();
    const TWeldClassRow* row = WeldClassRow(WSClass);
    if (!row || !AreAvail({SigmaA, BWeld})) return;
    try {
        N = Power(Div(BWeld, SigmaA), row->k);
    } catch (...) {
        N = NA();
    }
}

void TWallThickness::CalculateBWeld(teWeldingSeamClass WSClass, Extended& BWeld) {
    const TWeldClassRow* row = WeldClassRow(WSClass);
    BWeld = row ? row->BWeld : NA();
}

void TWallThickness::CalculateSigmaAd(teWeldingSeamClass WSClass, Extended& SigmaAD) {
    const TWeldClassRow* row = WeldClassRow(WSClass);
    SigmaAD = row ? row->SigmaAD : NA();
}

void TWallThickness::CalculateFd(Extended e, Extended& Fd) {
    if (!IsAvail(e) || e <= 25) {
        Fd = 1;
        return;
    }
    Fd = std::max(std::pow(25 / e, 0.25L), 0.64L);
}

void TWallThickness::CalculateFt(Extended T, teSteelType SteelType, Extended& Ft) {
    if (!IsAvail(T) || T <= 100) {
        Ft = 1;
        return;
    }
    if (SteelType == stAustenitic) {
        Ft = 1.043L - 0.00043L * std::min(T, Extended(375));
        return;
    }
    const Extended t = std::min(T, Extended(450));
    Ft = 1.03L - 0.00015L * t - 0.0000015L * t * t;
}
