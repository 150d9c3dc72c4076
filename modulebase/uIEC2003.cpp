#include "modulebase/uIEC2003.h"

#include "base/declarations/MathUtil.h"
#include "core/document/CalcSet.h"
#include "core/framework/UBasicCalculation.h"
#include "modulebase/uBandsMemo.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <limits>
#include <numbers>
#include <stdexcept>
#include <tuple>

using BasicDecl::cClearfi;
using BasicDecl::cZerofi;
using MathUtil::AreAvail;
using MathUtil::IsAvail;
using MathUtil::IsNA;
using MathUtil::NA;
using uBandsMemo::TBandsMemo;
using uVDMA79::Guard;
using uVDMA79::PlusAvail;
using uVDMA79::PowerInDouble;

namespace {

Extended lg(Extended x) {
    return std::log10(x);
}

// Radiating distance of 1 m from the pipe surface.
Extended DistanceTerm(Extended tP, Extended Di) {
    return -10 * lg((2 * tP + Di + 2000) / (2 * tP + Di));
}

// From the external sound pressure to the sound power, 1 m around the pipe.
Extended PowerTerm(Extended Di) {
    return 10 * lg(3 * std::numbers::pi_v<Extended> * (Di / 1000 + 2));
}

constexpr Extended cSteelDensity = 7850;

// The terz bands of the internal spectrum, or that they could not be
// formed: a pure function of their inputs, which a document asks for again
// with unchanged inputs many times over (every stroke position of a
// characteristic, every trial of a flow search).
struct TLpiBands {
    bool Failed = true;
    tTerzBand Bands{};
};

constexpr std::size_t cBands = std::tuple_size_v<tTerzBand>;

// The external bands with the A-weighted power sum over those defined.
struct TExternalBands {
    tTerzBand Lpe_fi{};
    Extended Sum = 0;
    bool Any = false;
};

} // namespace

tIEC2003::teMethod tIEC2003::MethodOf(int32_t NoiseStandard) {
    switch (NoiseStandard) {
    case 2:
        return m2005;
    case 3:
        return m2015;
    default:
        return mNone;
    }
}

tIEC2003::tIEC2003(QObject* AOwner) : tVDMA79(AOwner) {
    for (Extended* v :
         {&ffd,  &frw,   &fAEta, &fpcrit, &fRe,   &fd0,   &ftP,    &frhoP, &fcPipe, &fStp,
          &fdpc, &fp1pv, &fdJet, &fuVC,   &fWm,   &fetat, &fetac,  &fetal, &fwa,    &fLpi,
          &ffpt, &ffpc,  &ffp,   &ffr,    &fTLfr, &fTLfp, &fTLfpt, &fLwAa})
        *v = NA();
    for (tTerzBand* a : {&fLpe_fi, &fLpi_fi, &fTL_fi, &fLpeRes_fi, &fLpiRes_fi, &fTLRes_fi,
                         &fLpeTot_fi, &fLpiTot_fi, &fTLTot_fi})
        *a = cZerofi;

    SetActive(false);
    TCalcSet& c = *FCalcSet;
    fLpiSpectrum = std::make_unique<tSpectrum>(&c, ciLpiSpectrum);
    fRrSpectrum = std::make_unique<tSpectrum>(&c, ciRrSpectrum);
    fLpAaSpectrum = std::make_unique<tSpectrum>(&c, ciLpAa);
    fLwaaSpectrum = std::make_unique<tSpectrum>(&c, ciLpAa);

    // Where the inner pipe diameter is named, the valve size it falls back to
    // is named as well.
    // clang-format off
    c.AddRule(ciDpc, {ciFl2n, ciP1n, ciPv1, ciPcrit, ciXn});
    c.AddRule(ciDJet, {ciFd, ciCnX, ciFl2n});
    c.AddRule(ciUVC, {ciDpc, ciFl2n, ciRho1n});
    c.AddRule(ciWm, {ciQm, ciUVC, ciFl2n});
    c.AddRule(ciEtat, {ciUVC, ciCf1, ciNoiseStandard, ciAEta});
    c.AddRule(ciEtac, {ciEtat, ciZyn, ciXn, ciP1n, ciP2, ciDpc, ciFl2n});
    c.AddRule(ciEtal, {ciEtat, ciEtac});
    c.AddRule(ciWa, {ciEtal, ciWm, ciRw, ciNoiseStandard});
    c.AddRule(ciLpi, {ciWa, ciRho1n, ciCf1, ciDiP, ciDNV});
    c.AddRule(ciLa1, {ciWa, ciRho1n, ciCf1, ciDiP, ciDNV, ciEtal, ciEtat});
    c.AddRule(ciLa2, {ciLpi, ciLa1});
    c.AddRule(ciStp, {ciFl2n, ciFd, ciCnX, ciZyn, ciDNV, ciDNV1, ciD0, ciP1n, ciDpc,
                      ciNoiseStandard, ciLowNoiseDesign, ciUseLNCorrection});
    c.AddRule(ciFpt, {ciUVC, ciDJet, ciStp});
    c.AddRule(ciFpc, {ciFpt, ciZyn, ciXn});
    c.AddRule(ciFp, {ciFpt, ciFpc, ciRe});
    c.AddRule(ciFr, {ciCPipe, ciDiP, ciDNV});
    c.AddRule(ciTLfr, {ciCPipe, ciRhoP, ciTP, ciRho1n, ciDiP, ciDNV, ciFr});
    c.AddRule(ciTLfp, {ciTLfr, ciFp, ciFr});
    c.AddRule(ciTLfpt, {ciTLfr, ciFpt, ciFr});
    c.AddRule(ciLpAa, {ciLpi, ciTLfpt, ciDiP, ciDNV, ciTP, ciFpc, ciFpt, ciEtat, ciEtal, ciXn,
                       ciZyn, ciDLaLN, ciLowNoiseDesign, ciDLaPulp, ciDLaCo, ciDLaIso,
                       ciNoiseStandard, ciLpiSpectrum, ciRrSpectrum});
    c.AddRule(ciLpiSpectrum, {ciLpi, ciFpt, ciFpc, ciEtat, ciEtac, ciEtal, ciXn, ciZyn,
                              ciNoiseStandard});
    c.AddRule(ciRrSpectrum, {ciTLfr, ciFr});
    // clang-format on
    SetActive(true);
}

tIEC2003::~tIEC2003() {
    fLwaaSpectrum.reset();
    fLpAaSpectrum.reset();
    fRrSpectrum.reset();
    fLpiSpectrum.reset();
}

// --- Inputs

void tIEC2003::Setfd(Extended Value) {
    SetNumber3(ffd, Value, ciFd);
}
void tIEC2003::Setrw(Extended Value) {
    SetNumber3(frw, Value, ciRw);
}
void tIEC2003::SetAEta(Extended Value) {
    SetNumber3(fAEta, Value, ciAEta);
}
void tIEC2003::Setpcrit(Extended Value) {
    SetNumber3(fpcrit, Value, ciPcrit);
}
void tIEC2003::SetRe(Extended Value) {
    SetNumber(fRe, Value, ciRe);
}
void tIEC2003::Setd0(Extended Value) {
    SetNumber(fd0, Value, ciD0);
}
void tIEC2003::SettP(Extended Value) {
    SetNumber(ftP, Value, ciTP);
}
void tIEC2003::SetrhoP(Extended Value) {
    SetNumber(frhoP, Value, ciRhoP);
}
void tIEC2003::SetcPipe(Extended Value) {
    SetNumber(fcPipe, Value, ciCPipe);
}

Extended tIEC2003::rhoP() const {
    return IsAvail(frhoP) ? frhoP : cSteelDensity;
}

void tIEC2003::SetStp(Extended Value, bool Overruled) {
    FCalcSet->SetIsOverruled(ciStp, Overruled);
    if (Overruled && !MathUtil::Equal(Value, fStp, BasicDecl::cDigits())) {
        fStp = Value;
        Changed(ciStp);
    }
}

// The resistor spectra only enter the total level.
void tIEC2003::SetLpeRes_fi(const tTerzBand& Value) {
    fLpeRes_fi = Value;
    FCalcSet->SetValid(ciLaTot, false);
}
void tIEC2003::SetLpiRes_fi(const tTerzBand& Value) {
    fLpiRes_fi = Value;
    FCalcSet->SetValid(ciLaTot, false);
}
void tIEC2003::SetTLRes_fi(const tTerzBand& Value) {
    fTLRes_fi = Value;
    FCalcSet->SetValid(ciLaTot, false);
}

// --- Stateless computations

void tIEC2003::Calculatedpc(Extended& dpc, Extended& p1pv, Extended FL2, Extended p1, Extended pv,
                            Extended pc, Extended xF) {
    dpc = NA();
    p1pv = NA();
    if (!AreAvail({p1, pv, xF, FL2})) return;
    try {
        Extended r = NA();
        // With FL² = 1 the choked drop is p1 − FF·pv.
        UBasicCalculation::CriticalPressureDropLiquid(r, 1, p1, pv, pc, true);
        if (IsNA(r)) return;
        p1pv = r;
        dpc = Guard([&] { return std::min(xF * r, FL2 * r); });
    } catch (...) {
        dpc = NA();
        p1pv = NA();
    }
}

void tIEC2003::CalculatedJet(Extended& dJet, Extended Fd, Extended C, Extended FL2) {
    dJet = NA();
    if (!AreAvail({Fd, C, FL2}) || !(C > 0) || !(FL2 > 0)) return;
    dJet = Guard([&] { return 0.0049L * Fd * std::sqrt(C * std::sqrt(FL2)); });
}

void tIEC2003::CalculateuVC(Extended& uVC, Extended dpc, Extended rhoL, Extended FL2) {
    uVC = NA();
    if (!AreAvail({dpc, rhoL, FL2}) || !(dpc > 0) || !(rhoL > 0) || !(FL2 > 0)) return;
    uVC = Guard([&] { return std::sqrt(2E5L * dpc / (FL2 * rhoL)); });
}

void tIEC2003::Calculatewm(Extended& Wm, Extended qm, Extended uVC, Extended FL2) {
    Wm = NA();
    if (!AreAvail({qm, uVC, FL2})) return;
    Wm = Guard([&] { return FL2 * 0.5L * (qm / 3600) * uVC * uVC * 0.001L; });
}

void tIEC2003::Calculateetat(Extended& etat, Extended uVC, Extended cL, Extended AEta,
                             int32_t NoiseStandard) {
    etat = NA();
    switch (MethodOf(NoiseStandard)) {
    case m2005:
        if (AreAvail({uVC, cL})) etat = Guard([&] { return 1E-4L * uVC / cL; });
        break;
    case m2015:
        if (AreAvail({uVC, cL, AEta})) {
            thread_local uBandsMemo::TLastPower power;
            etat = Guard([&] { return power(10.0L, AEta) * uVC / cL; });
        }
        break;
    case mNone:
        break;
    }
}

void tIEC2003::Calculateetac(Extended& etac, Extended etat, Extended xFz, Extended xF, Extended p1,
                             Extended p2, Extended dpc, Extended /*FL2*/) {
    etac = NA();
    if (!AreAvail({etat, xFz, xF, p1, p2, dpc}) || xF < xFz) return;
    etac = Guard([&] {
        return 0.32L * etat * std::sqrt((p1 - p2) / (dpc * xFz)) * std::exp(5 * xFz) *
               std::sqrt((1 - xFz) / (1 - xF)) * PowerInDouble(xF / xFz, 5) *
               PowerInDouble(xF - xFz, 1.5L);
    });
}

void tIEC2003::Calculateetal(Extended& etal, Extended etat, Extended etac) {
    etal = IsAvail(etat) ? PlusAvail(etat, etac) : NA();
}

void tIEC2003::Calculatewa(Extended& wa, Extended eta, Extended Wm, Extended rw,
                           int32_t NoiseStandard) {
    wa = NA();
    switch (MethodOf(NoiseStandard)) {
    case m2005:
        if (AreAvail({eta, Wm, rw})) wa = Guard([&] { return rw * eta * Wm; });
        break;
    case m2015:
        if (AreAvail({eta, Wm})) wa = Guard([&] { return eta * Wm; });
        break;
    case mNone:
        break;
    }
}

void tIEC2003::CalculateLpi(Extended& Lpi, Extended wa, Extended rhoL, Extended cL, Extended Di) {
    Lpi = NA();
    if (!AreAvail({wa, rhoL, cL, Di})) return;
    Lpi = Guard([&] {
        const Extended d = Di / 1000;
        return 10 * lg(3.2E9L * (wa * 1000) * rhoL * cL / (d * d));
    });
}

void tIEC2003::CalculateLa1(Extended& La1, Extended wa, Extended rhoL, Extended cL, Extended Di,
                            Extended eta, Extended etat) {
    La1 = NA();
    if (!AreAvail({wa, rhoL, cL, Di, eta, etat})) return;
    La1 = Guard([&] {
        const Extended d = Di / 1000;
        return 10 * lg(3.2E9L * (wa * 1000) * (etat / eta) * rhoL * cL / (d * d));
    });
}

Extended tIEC2003::CalculateLa2(Extended Lpi, Extended La1) {
    if (!AreAvail({Lpi, La1}) || La1 > Lpi - 0.1L) return NA();
    return Lpi - La1;
}

void tIEC2003::CalculateStp(Extended& Stp, Extended FL2, Extended Fd, Extended C, Extended xFz,
                            Extended DN, Extended DN1, Extended d0, Extended p1, Extended p1pv,
                            Extended /*Re*/) {
    Stp = NA();
    if (IsNA(d0)) d0 = AreAvail({DN, DN1}) ? std::min(DN, DN1) : DN;
    if (!AreAvail({FL2, Fd, C, xFz, DN, d0, p1, p1pv})) return;
    if (!(p1pv > 0) || !(xFz > 0) || !(DN > 0) || !(d0 > 0)) return;
    // The valve's factors change seldom; the pressures with every point.
    thread_local uBandsMemo::TLastPower powerFd, powerXFz;
    Stp = Guard([&] {
        return 0.036L * FL2 * C * powerFd(Fd, 0.75L) /
               (powerXFz(xFz, 1.5L) * (DN / 1000) * (d0 / 1000)) *
               PowerInDouble(1E-5L / p1pv, 0.57L);
    });
}

void tIEC2003::Calculatefpt(Extended& fpt, Extended uVC, Extended Dj, Extended Stp) {
    fpt = NA();
    if (!AreAvail({uVC, Dj, Stp}) || Dj == 0) return;
    fpt = Guard([&] { return Stp * uVC / Dj; });
}

void tIEC2003::Calculatefpc(Extended& fpc, Extended fpt, Extended xF, Extended xFz) {
    fpc = NA();
    if (!AreAvail({fpt, xF, xFz}) || xF < xFz) return;
    fpc = Guard([&] {
        const Extended r = (1 - xF) / (1 - xFz);
        return 6 * fpt * r * r * PowerInDouble(xFz / xF, 2.5L);
    });
}

void tIEC2003::Calculatefp(Extended& fp, Extended fpt, Extended fpc) {
    fp = IsAvail(fpc) ? fpc : fpt;
}

void tIEC2003::CalculateFr(Extended& fr, Extended cPipe, Extended Di) {
    fr = NA();
    if (!AreAvail({cPipe, Di}) || !(Di > 0)) return;
    fr = Guard([&] { return cPipe / (std::numbers::pi_v<Extended> * Di / 1000); });
}

void tIEC2003::CalculateTLfr(Extended& TLfr, Extended cPipe, Extended rhoP, Extended tP,
                             Extended rhoL, Extended Di, Extended fr) {
    TLfr = NA();
    if (!AreAvail({cPipe, rhoP, tP, rhoL, Di, fr})) return;
    TLfr = Guard([&] { return -10 - 10 * lg(cPipe * rhoP * tP / (443.499L * Di)); });
}

Extended tIEC2003::DeltaTL(Extended a, Extended b) {
    if (!AreAvail({a, b})) return NA();
    return Guard([&] { return -20 * lg(PowerInDouble(b / a, 1.5L) + a / b); });
}

void tIEC2003::CalculateTLfp(Extended& TLfp, Extended TLfr, Extended f, Extended fr) {
    TLfp = NA();
    if (!AreAvail({TLfr, f, fr})) return;
    const Extended d = DeltaTL(fr, f);
    if (IsAvail(d)) TLfp = TLfr + d;
}

void tIEC2003::CalculateLpAa(Extended& LpAa, Extended& LwAa, Extended xF, Extended xFz,
                             Extended Lpi, Extended TLfpt, Extended Di, Extended tP, Extended DN,
                             Extended fpc, Extended fpt, Extended etac, Extended eta,
                             Extended dLaCo, Extended dLaIso, Extended dLaLN, Extended dLaPulp) {
    LpAa = NA();
    LwAa = NA();
    if (!AreAvail({xF, xFz, Lpi, TLfpt, Di, tP, DN})) return;
    try {
        Extended TL = TLfpt;
        if (xF >= xFz && AreAvail({fpc, fpt, etac, eta})) {
            const Extended KR = 250 * std::pow(fpc, 1.5L) / (fpt * fpt) * (etac / eta);
            if (KR > 1 || xF > xFz + 0.1L) TL = TLfpt + 10 * lg(KR);
        }
        Extended L = Lpi + TL + DistanceTerm(tP, Di);
        for (Extended d : {dLaCo, dLaIso, dLaLN, dLaPulp})
            L = PlusAvail(L, d);
        if (IsNA(L)) return;
        const Extended W = L + PowerTerm(Di);
        if (IsNA(W)) return;
        LpAa = L;
        LwAa = W;
    } catch (...) {
        LpAa = NA();
        LwAa = NA();
    }
}

void tIEC2003::CalculateLpAaSpectrum(tSpectrum& LpAaSpectrum, tSpectrum& LwaaSpectrum,
                                     tTerzBand& Lpe_fi, Extended& S, tSpectrum& LpiSpectrum,
                                     const tTerzBand& Lpi_fi, tSpectrum& RrSpectrum,
                                     const tTerzBand& TL_fi, Extended Di, Extended tP,
                                     Extended dLaCo, Extended dLaIso, Extended dLaLN,
                                     Extended dLaPulp) {
    LpAaSpectrum.Clear();
    LwaaSpectrum.Clear();
    Lpe_fi = cClearfi;
    S = NA();
    try {
        if (!AreAvail({Di, tP, LpiSpectrum.Sum(), RrSpectrum.Sum()})) return;
        Extended corr = 0;
        for (Extended d : {dLaCo, dLaIso, dLaLN, dLaPulp})
            corr = PlusAvail(corr, d);
        const Extended dist = DistanceTerm(tP, Di);
        // Keyed by the inputs of the bands before they are written: the
        // external bands may be handed in as one of them.
        thread_local TBandsMemo<2 * cBands + 2, TExternalBands> memo;
        TBandsMemo<2 * cBands + 2, TExternalBands>::TKey key;
        std::copy(Lpi_fi.begin(), Lpi_fi.end(), key.begin());
        std::copy(TL_fi.begin(), TL_fi.end(), key.begin() + cBands);
        key[2 * cBands] = dist;
        key[2 * cBands + 1] = corr;
        Extended sum = 0;
        bool any = false;
        if (const TExternalBands* kept = memo.Find(key)) {
            Lpe_fi = kept->Lpe_fi;
            sum = kept->Sum;
            any = kept->Any;
        } else {
            for (size_t i = 0; i < Lpe_fi.size(); ++i) {
                if (!AreAvail({key[i], key[cBands + i]})) continue;
                Lpe_fi[i] = key[i] + key[cBands + i] + dist + corr;
                sum += uVDMA79::PowerOfTen((Lpe_fi[i] + uVDMA79::cWfi[i]) / 10);
                any = true;
            }
            memo.Keep(key, {Lpe_fi, sum, any});
        }
        S = any ? UBasicCalculation::Dezibel(sum) : NA();
        FillSpectrum(LpAaSpectrum, Lpe_fi, true);
        const Extended w = PowerTerm(Di);
        for (int h = hz500; h <= hz8000; ++h) {
            const Extended v = LpAaSpectrum.Values(teHertz(h));
            LwaaSpectrum.SetValues(teHertz(h), IsAvail(v) ? v + w : NA());
        }
        if (IsNA(S) || IsNA(w)) throw std::domain_error("external spectrum");
    } catch (...) {
        LpAaSpectrum.Clear();
        LwaaSpectrum.Clear();
        Lpe_fi = cClearfi;
        S = NA();
    }
}

void tIEC2003::CalculateLpiSpectrum(tSpectrum& LpiSpectrum, tTerzBand& Lpi_fi, Extended xF,
                                    Extended xFz, Extended Lpi, Extended fpt, Extended fpc,
                                    Extended etat, Extended etac, Extended eta,
                                    int32_t NoiseStandard) {
    auto fail = [&] {
        LpiSpectrum.Clear();
        Lpi_fi = cClearfi;
    };
    if (!AreAvail({xF, xFz, Lpi, fpt})) return fail();
    Extended Tt = 0, Tc = 0;
    switch (MethodOf(NoiseStandard)) {
    case m2005:
        Tt = -8.1L;
        Tc = -8.5L;
        break;
    case m2015:
        Tt = -8.0L;
        Tc = -9.0L;
        break;
    case mNone:
        break;
    }
    const bool cavitating = xF >= xFz && xF < 1;
    if (cavitating && !AreAvail({fpc, etat, etac, eta})) return fail();
    thread_local TBandsMemo<10, TLpiBands> memo;
    const TBandsMemo<10, TLpiBands>::TKey key{xF, xFz, Lpi, fpt, fpc, etat, etac, eta, Tt, Tc};
    const TLpiBands* kept = memo.Find(key);
    if (!kept) {
        TLpiBands result;
        try {
            tTerzBand values;
            bool complete = true;
            for (size_t i = 0; i < values.size() && complete; ++i) {
                const Extended ft = BasicDecl::cfi[i] / fpt;
                const Extended dLt = Tt - 10 * lg(0.25L * ft * ft * ft + 1 / ft);
                Extended v;
                if (!cavitating) {
                    v = Lpi + dLt;
                } else {
                    const Extended fc = BasicDecl::cfi[i] / fpc;
                    const Extended dLc =
                        Tc - 10 * lg(PowerInDouble(fc, -1.5L) + 0.25L * PowerInDouble(fc, 1.5L));
                    v = Lpi + 10 * lg((etat / eta) * uVDMA79::PowerOfTen(dLt / 10) +
                                      (etac / eta) * uVDMA79::PowerOfTen(dLc / 10));
                }
                if (IsNA(v))
                    complete = false;
                else
                    values[i] = v;
            }
            if (complete) {
                result.Bands = values;
                result.Failed = false;
            }
        } catch (...) {
            // A failure is kept as the result of these inputs as well.
        }
        kept = &memo.Keep(key, result);
    }
    if (kept->Failed) return fail();
    try {
        Lpi_fi = kept->Bands;
        FillSpectrum(LpiSpectrum, Lpi_fi, true);
    } catch (...) {
        fail();
    }
}

void tIEC2003::CalculateRRSpectrum(tSpectrum& RrSpectrum, tTerzBand& TL_fi, Extended TLfr,
                                   Extended fr) {
    RrSpectrum.Clear();
    TL_fi = cClearfi;
    if (IsNA(TLfr)) return;
    try {
        thread_local TBandsMemo<2, tTerzBand> memo;
        const TBandsMemo<2, tTerzBand>::TKey key{TLfr, fr};
        if (const tTerzBand* kept = memo.Find(key)) {
            TL_fi = *kept;
        } else {
            for (size_t i = 0; i < TL_fi.size(); ++i) {
                const Extended d = DeltaTL(fr, BasicDecl::cfi[i]);
                TL_fi[i] = IsAvail(d) ? TLfr + d : NA();
            }
            memo.Keep(key, TL_fi);
        }
        FillSpectrum(RrSpectrum, TL_fi, false);
    } catch (...) {
        RrSpectrum.Clear();
        TL_fi = cClearfi;
    }
}

// --- Results
//
// Each read pulls the results it depends on before it marks its own slot
// valid, so that a later change of a source reaches it.

void tIEC2003::CalcDpc() {
    if (FCalcSet->GetValid(ciDpc)) return;
    const Extended fl2 = GetFl2n(), p1 = Getp1n(), xF = Getxn();
    FCalcSet->MakeValid(ciDpc);
    Calculatedpc(fdpc, fp1pv, fl2, p1, pv1(), fpcrit, xF);
}

Extended tIEC2003::dpc() {
    CalcDpc();
    return fdpc;
}

Extended tIEC2003::p1pv() {
    CalcDpc();
    return fp1pv;
}

Extended tIEC2003::dJet() {
    if (FCalcSet->GetValid(ciDJet)) return fdJet;
    const Extended c = GetCnX(), fl2 = GetFl2n();
    FCalcSet->MakeValid(ciDJet);
    CalculatedJet(fdJet, ffd, c, fl2);
    return fdJet;
}

Extended tIEC2003::uVC() {
    if (FCalcSet->GetValid(ciUVC)) return fuVC;
    const Extended d = dpc(), fl2 = GetFl2n(), rho = Getrho1n();
    FCalcSet->MakeValid(ciUVC);
    CalculateuVC(fuVC, d, rho, fl2);
    return fuVC;
}

Extended tIEC2003::Wm() {
    if (FCalcSet->GetValid(ciWm)) return fWm;
    const Extended u = uVC(), fl2 = GetFl2n();
    FCalcSet->MakeValid(ciWm);
    Calculatewm(fWm, fqm, u, fl2);
    return fWm;
}

Extended tIEC2003::etat() {
    if (FCalcSet->GetValid(ciEtat)) return fetat;
    // Reading the sound speed may store its default first.
    const Extended c = GetCf1(), u = uVC();
    FCalcSet->MakeValid(ciEtat);
    Calculateetat(fetat, u, c, fAEta, fNoiseStandard);
    return fetat;
}

Extended tIEC2003::etac() {
    if (FCalcSet->GetValid(ciEtac)) return fetac;
    const Extended et = etat(), zy = Getzyn(), xF = Getxn(), p1 = Getp1n(), d = dpc(),
                   fl2 = GetFl2n();
    FCalcSet->MakeValid(ciEtac);
    Calculateetac(fetac, et, zy, xF, p1, fp2, d, fl2);
    return fetac;
}

Extended tIEC2003::etal() {
    if (FCalcSet->GetValid(ciEtal)) return fetal;
    const Extended et = etat(), ec = etac();
    FCalcSet->MakeValid(ciEtal);
    Calculateetal(fetal, et, ec);
    return fetal;
}

Extended tIEC2003::wa() {
    if (FCalcSet->GetValid(ciWa)) return fwa;
    const Extended eta = etal(), w = Wm();
    FCalcSet->MakeValid(ciWa);
    Calculatewa(fwa, eta, w, frw, fNoiseStandard);
    return fwa;
}

Extended tIEC2003::Lpi() {
    if (FCalcSet->GetValid(ciLpi)) return fLpi;
    const Extended c = GetCf1(), w = wa(), rho = Getrho1n(), Di = GetDiP();
    FCalcSet->MakeValid(ciLpi);
    CalculateLpi(fLpi, w, rho, c, Di);
    return fLpi;
}

Extended tIEC2003::GetLa1() {
    if (FCalcSet->GetValid(ciLa1)) return fLa1;
    const Extended c = GetCf1(), w = wa(), rho = Getrho1n(), Di = GetDiP(), eta = etal(),
                   et = etat();
    FCalcSet->MakeValid(ciLa1);
    CalculateLa1(fLa1, w, rho, c, Di, eta, et);
    return fLa1;
}

Extended tIEC2003::GetLa2() {
    if (FCalcSet->GetValid(ciLa2)) return fLa2;
    const Extended L = Lpi(), L1 = GetLa1();
    FCalcSet->MakeValid(ciLa2);
    fLa2 = CalculateLa2(L, L1);
    return fLa2;
}

Extended tIEC2003::Stp() {
    if (!FCalcSet->GetShouldBecalculated(ciStp)) return fStp;
    const Extended fl2 = GetFl2n(), c = GetCnX(), zy = Getzyn(), p1 = Getp1n(), pp = p1pv();
    FCalcSet->MakeValid(ciStp);
    const Extended Fd =
        fLowNoiseDesign == lnPerforatedPlug && fUseLNCorrection ? Extended(0.41L) : ffd;
    CalculateStp(fStp, fl2, Fd, c, zy, fDNV, fDNV1, fd0, p1, pp, fRe);
    return fStp;
}

Extended tIEC2003::fpt() {
    if (FCalcSet->GetValid(ciFpt)) return ffpt;
    const Extended u = uVC(), d = dJet(), s = Stp();
    FCalcSet->MakeValid(ciFpt);
    Calculatefpt(ffpt, u, d, s);
    return ffpt;
}

Extended tIEC2003::fpc() {
    if (FCalcSet->GetValid(ciFpc)) return ffpc;
    const Extended f = fpt(), zy = Getzyn(), xF = Getxn();
    FCalcSet->MakeValid(ciFpc);
    Calculatefpc(ffpc, f, xF, zy);
    return ffpc;
}

Extended tIEC2003::fp() {
    if (FCalcSet->GetValid(ciFp)) return ffp;
    const Extended t = fpt(), c = fpc();
    FCalcSet->MakeValid(ciFp);
    Calculatefp(ffp, t, c);
    return ffp;
}

Extended tIEC2003::fr() {
    if (FCalcSet->GetValid(ciFr)) return ffr;
    const Extended Di = GetDiP();
    FCalcSet->MakeValid(ciFr);
    CalculateFr(ffr, fcPipe, Di);
    return ffr;
}

Extended tIEC2003::TLfr() {
    if (FCalcSet->GetValid(ciTLfr)) return fTLfr;
    const Extended rho = Getrho1n(), Di = GetDiP(), f = fr();
    FCalcSet->MakeValid(ciTLfr);
    CalculateTLfr(fTLfr, fcPipe, rhoP(), ftP, rho, Di, f);
    return fTLfr;
}

Extended tIEC2003::TLfp() {
    if (FCalcSet->GetValid(ciTLfp)) return fTLfp;
    const Extended t = TLfr(), f = fp(), r = fr();
    FCalcSet->MakeValid(ciTLfp);
    CalculateTLfp(fTLfp, t, f, r);
    return fTLfp;
}

Extended tIEC2003::TLfpt() {
    if (FCalcSet->GetValid(ciTLfpt)) return fTLfpt;
    const Extended t = TLfr(), f = fpt(), r = fr();
    FCalcSet->MakeValid(ciTLfpt);
    CalculateTLfp(fTLfpt, t, f, r);
    return fTLfpt;
}

Extended tIEC2003::GetdLaLN() {
    // The base value keeps its slot current either way.
    const Extended v = tVDMA79::GetdLaLN();
    return fUseLNCorrection ? v : NA();
}

void tIEC2003::CalcLpiSpectrum() {
    if (FCalcSet->GetValid(ciLpiSpectrum)) return;
    const Extended L = Lpi(), t = fpt(), c = fpc(), et = etat(), ec = etac(), eta = etal(),
                   xF = Getxn(), zy = Getzyn();
    FCalcSet->MakeValid(ciLpiSpectrum);
    CalculateLpiSpectrum(*fLpiSpectrum, fLpi_fi, xF, zy, L, t, c, et, ec, eta, fNoiseStandard);
    // Filling the bands marks the slot changed, which leaves it valid.
}

void tIEC2003::CalcRrSpectrum() {
    if (FCalcSet->GetValid(ciRrSpectrum)) return;
    const Extended t = TLfr(), r = fr();
    FCalcSet->MakeValid(ciRrSpectrum);
    CalculateRRSpectrum(*fRrSpectrum, fTL_fi, t, r);
}

void tIEC2003::CalcLpAa() {
    if (FCalcSet->GetValid(ciLpAa)) return;
    CalcLpiSpectrum();
    CalcRrSpectrum();
    const Extended L = Lpi(), tl = TLfpt(), Di = GetDiP(), c = fpc(), t = fpt(), ec = etac(),
                   eta = etal(), xF = Getxn(), zy = Getzyn(), ln = GetdLaLN(), pulp = GetdLaPulp();
    FCalcSet->MakeValid(ciLpAa);
    CalculateLpAa(fLpAa, fLwAa, xF, zy, L, tl, Di, ftP, fDNV, c, t, ec, eta, fdLaCo, fdLaIso, ln,
                  pulp);
    Extended S;
    CalculateLpAaSpectrum(*fLpAaSpectrum, *fLwaaSpectrum, fLpe_fi, S, *fLpiSpectrum, fLpi_fi,
                          *fRrSpectrum, fTL_fi, Di, ftP, fdLaCo, fdLaIso, ln, pulp);
    if (MethodOf(fNoiseStandard) == m2015 && IsAvail(S)) fLpAa = S;
}

Extended tIEC2003::GetLpAa() {
    CalcLpAa();
    return IsAvail(fLpAa) ? std::max(20.0L, fLpAa) : NA();
}

Extended tIEC2003::LwAa() {
    CalcLpAa();
    return fLwAa;
}

tSpectrum& tIEC2003::LpiSpectrum() {
    CalcLpiSpectrum();
    return *fLpiSpectrum;
}

tSpectrum& tIEC2003::RrSpectrum() {
    CalcRrSpectrum();
    return *fRrSpectrum;
}

tSpectrum& tIEC2003::LpAaSpectrum() {
    CalcLpAa();
    return *fLpAaSpectrum;
}

tSpectrum& tIEC2003::LwaaSpectrum() {
    CalcLpAa();
    return *fLwaaSpectrum;
}

tTerzBand tIEC2003::Lpe_fi() {
    CalcLpAa();
    return fLpe_fi;
}

tTerzBand tIEC2003::Lpi_fi() {
    CalcLpiSpectrum();
    return fLpi_fi;
}

tTerzBand tIEC2003::TL_fi() {
    CalcRrSpectrum();
    return fTL_fi;
}

Extended tIEC2003::GetLaTot() {
    if (FCalcSet->GetValid(ciLaTot)) return fLaTot;
    const Extended L = GetLpAa(), d0 = GetdLaRes();
    const tTerzBand Lpe = Lpe_fi(), LpiB = Lpi_fi(), TL = TL_fi();
    FCalcSet->MakeValid(ciLaTot);
    auto undefined = [&] {
        fLaTot = NA();
        fLpeTot_fi = cClearfi;
        fLpiTot_fi = cClearfi;
        fTLTot_fi = cClearfi;
    };
    if (!AreAvail({L, fLaRes})) {
        undefined();
        return fLaTot;
    }
    if (fResistorType == rtSilencerIndirect && !fAddNoise) {
        undefined();
        fLaTot = 0;
        return fLaTot;
    }
    try {
        const Extended d = IsAvail(d0) ? d0 : 0;
        fLaTot = UBasicCalculation::SumNoise({L + d, fLaRes});
        fLpeTot_fi = cZerofi;
        fLpiTot_fi = cZerofi;
        fTLTot_fi = cZerofi;
        auto sum = [](Extended a, Extended b) {
            return AreAvail({a, b}) ? UBasicCalculation::SumNoise({a, b}) : NA();
        };
        Extended s = 0;
        bool any = false;
        for (size_t i = 0; i < Lpe.size(); ++i) {
            fLpiTot_fi[i] = sum(LpiB[i], fLpiRes_fi[i]);
            fTLTot_fi[i] = sum(TL[i], fTLRes_fi[i]);
            fLpeTot_fi[i] = IsAvail(Lpe[i]) ? sum(Lpe[i] + d, fLpeRes_fi[i]) : NA();
            if (IsAvail(fLpeTot_fi[i])) {
                // An A-weighted level, as LpAa of this method.
                s += uVDMA79::PowerOfTen((fLpeTot_fi[i] + uVDMA79::cWfi[i]) / 10);
                any = true;
            }
        }
        if (MethodOf(fNoiseStandard) == m2015) fLaTot = any ? UBasicCalculation::Dezibel(s) : NA();
        if (IsNA(fLaTot)) fLaTot = NA();
    } catch (...) {
        undefined();
    }
    return fLaTot;
}
