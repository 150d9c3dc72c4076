/*
 * Computes the noise of gas flowing through a valve, from pressure regimes to the level 1 m from
 * the pipe, by the 2000 or the 2010 method. Formula functions work on their arguments; getters
 * fetch the sources, mark a slot in the shared calculation set and keep the result in a field.
 * Asking for the external level pulls regime, jet speed, efficiency, sound power, internal level
 * and transmission loss in turn. The constructor's rules tie slots to sources, so rules and
 * getters must agree. The outlet chain counts at high velocity: the 2000 method adds it as a
 * level, the 2010 method band by band.
 */
#include "modulebase/uISA89.h"

#include "base/declarations/MathUtil.h"
#include "base/declarations/uWSConst.h"
#include "base/procs/BasicProcDisplay.h"
#include "core/document/CalcSet.h"
#include "core/framework/UBasicCalculation.h"
#include "core/substances/CustomSCMSubstances.h"
#include "modulebase/uBandsMemo.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <stdexcept>
#include <tuple>

using MathUtil::AreAvail;
using MathUtil::IsAvail;
using MathUtil::IsNA;
using MathUtil::NA;
using uVDMA79::Guard;
using uVDMA79::PlusAvail;

namespace {

// The band functions run 33 times per spectrum: double precision is ample
// for levels in dB and much faster than the extended functions.
Extended lg(Extended x) {
    return std::log10(double(x));
}

Extended PowD(Extended x, Extended y) {
    return std::pow(double(x), double(y));
}

constexpr Extended cPi = std::numbers::pi_v<long double>;
// Speed of sound of the surrounding air, m/s.
constexpr Extended cAir = 343;

// Distance term from the pipe wall to 1 m from it, dB (mm).
Extended DistanceTerm(Extended Di, Extended tP) {
    // The quotient compares the diameter of a cylinder 1 m outside the wall with the outer pipe
    // diameter. For Di = 100 and tP = 5 it is 2110 / 110 = 19.2, so the term is 12.8 dB. Callers
    // subtract it.
    return 10 * lg((2 * tP + Di + 2000) / (2 * tP + Di));
}

void ClearBand(tTerzBand& a) {
    // Bands are blanked with NA and not with 0, because 0 dB is a level that the sums would count.
    a.fill(NA());
}

} // namespace

// ------------------------------------------------------------- construction

tISA89::tISA89(QObject* AOwner) : tVDMA79(AOwner) {
    // The fields start as NA so that a formula reading an input nobody has set yields NA and not a
    // number made from uninitialised memory.
    for (Extended* v :
         {&fcPipe,  &frhoP, &ftP,    &fs1,   &ffd,   &frw,     &fStp,  &fAeta, &fxT,   &fdpXc,
          &fLch,    &fdH,   &fpVCc,  &fp2c,  &fp2b,  &fp2ce,   &fpVC,  &fcVC,  &fdJet, &fMaJet,
          &fMaJet5, &fuVC,  &fMaVC1, &fMaVC, &fetaL, &fWm,     &fwa,   &ffp,   &ffr,   &fLpi,
          &fLwi,    &ftvc,  &fpvcx,  &fTL,   &fMa2,  &fLpAa0m, &fLpAe, &fuP,   &fuR,   &fWmR,
          &ffpR,    &fetaR, &fWaR,   &fLpiR, &fTLR,  &fLpeR})
        *v = NA();

    // Each rule names a result slot and then the slots it is built from. A getter that starts to
    // read another source needs that source in its rule as well, otherwise the kept result
    // outlives a change of the input.
    TCalcSet& c = *FCalcSet;
    fLpiSpectrum = std::make_unique<tSpectrum>(&c, ciLpiSpectrum);
    fTLSpectrum = std::make_unique<tSpectrum>(&c, ciTLSpectrum);
    // Both external spectra are tied to ciLpAa, the slot of the external level, since one
    // computation settles all three.
    fLwAaSpectrum = std::make_unique<tSpectrum>(&c, ciLpAa);
    fLpAaSpectrum = std::make_unique<tSpectrum>(&c, ciLpAa);

    // The inner diameter falls back to DNV, so every rule on DiP also names
    // DNV.
    // clang-format off
    c.AddRule(ciRegime, {ciP1n, ciP2, ciPVCc, ciP2c, ciP2b, ciP2ce});
    c.AddRule(ciPVCc, {ciP1n, ciKappa1});
    c.AddRule(ciP2c, {ciP1n, ciFl2n, ciPVCc});
    c.AddRule(ciP2b, {ciP1n, ciP2c, ciPVCc, ciKappa1});
    c.AddRule(ciP2ce, {ciP1n, ciPVCc, ciP2c});
    c.AddRule(ciPVC, {ciP1n, ciP2, ciFl2n});
    c.AddRule(ciCVC, {ciKappa1, ciP1n, ciRho1n, ciXn, ciFl2n, ciRegime});
    c.AddRule(ciDJet, {ciFd, ciValveClass, ciCnX, ciFl2n, ciNSt});
    // The jet Mach number differs between the editions.
    c.AddRule(ciMaJet, {ciKappa1, ciP1n, ciP2, ciRegime, ciNoiseStandard});
    // ciMaJet is a source because the getter hands MaJet through unchanged in the 2010 method and,
    // in the 2000 method, in each regime but the fifth.
    c.AddRule(ciMaJet5, {ciMaJet, ciKappa1, ciP1n, ciP2, ciRegime, ciNoiseStandard});
    c.AddRule(ciUVC, {ciPVC, ciP1n, ciRho1n, ciRegime});
    c.AddRule(ciMaVC1, {ciUVC, ciCVC, ciRegime});
    c.AddRule(ciMaVC, {ciMaVC1, ciMaJet, ciRegime});
    c.AddRule(ciEtaL, {ciMaVC1, ciMaJet, ciMaJet5, ciFl2n, ciRegime, ciAeta, ciKappa1, ciP1n,
                       ciP2, ciNoiseStandard});
    c.AddRule(ciWm, {ciQm, ciCVC, ciUVC, ciRegime});
    c.AddRule(ciWa, {ciEtaL, ciWm, ciP1n, ciP2, ciPVCc, ciFl2n, ciRw, ciRegime, ciNoiseStandard});
    c.AddRule(ciFp, {ciUVC, ciMaJet, ciCVC, ciDJet, ciMaJet5, ciStp, ciNoiseStandard, ciRegime});
    c.AddRule(ciFr, {ciCPipe, ciDiP, ciDNV});
    // ciCnX, ciNSt, ciP1 and ciP1n do not enter the basic formula; they are here for the
    // multi-stage correction that GetLpi adds afterwards.
    c.AddRule(ciLpi, {ciWa, ciRho2v, ciCF2, ciDiP, ciDNV, ciDLaMa, ciNoiseStandard, ciValveClass,
                      ciCnX, ciNSt, ciP1, ciP1n});
    c.AddRule(ciLwi, {ciWa});
    c.AddRule(ciTvc, {ciT1, ciPVC, ciPVCc, ciP1n, ciP2, ciKappa1, ciT2, ciRegime, ciS1,
                      ciSubstanceTypeGas, ciDpXc});
    c.AddRule(ciTL, {ciFp, ciFr, ciCPipe, ciCF2, ciDNV, ciTP, ciRho2v, ciRhoP, ciNoiseStandard});
    c.AddRule(ciDLaMa, {ciQm, ciDiP, ciDNV, ciRho2v, ciCF2});
    c.AddRule(ciLpAa0m, {ciLpi, ciTL, ciDLaMa, ciDLaCo, ciDLaIso, ciDLaLN, ciLowNoiseDesign,
                         ciDLaPulp, ciNoiseStandard});
    // This slot holds the level of whichever method is selected, so the rule joins the sources of
    // both: the single levels and LpeR for 2000, the two spectra for 2010.
    c.AddRule(ciLpAa, {ciLpAa0m, ciDiP, ciDNV, ciTP, ciDLaMa, ciLpeR, ciHighVelocity, ciLpi,
                       ciLpiSpectrum, ciTL, ciTLSpectrum, ciNoiseStandard, ciDLaCo, ciDLaIso,
                       ciDLaLN, ciDLaPulp});
    c.AddRule(ciUP, {ciQm, ciDiP, ciDNV, ciRho2v, ciDLaMa, ciCF2, ciHighVelocity});
    c.AddRule(ciUR, {ciUP, ciDiP, ciDNV, ciDLaMa, ciCF2, ciHighVelocity});
    c.AddRule(ciWmR, {ciQm, ciUR, ciDNV, ciDiP, ciDLaMa, ciHighVelocity});
    c.AddRule(ciFpR, {ciUR, ciDNV, ciDLaMa, ciStp, ciNoiseStandard, ciHighVelocity});
    c.AddRule(ciEtaR, {ciUR, ciCF2, ciAeta, ciDLaMa, ciNoiseStandard, ciHighVelocity});
    c.AddRule(ciWaR, {ciEtaR, ciWmR, ciDLaMa, ciHighVelocity});
    c.AddRule(ciLpiR, {ciWaR, ciRho2v, ciCF2, ciDiP, ciDNV, ciDLaMa, ciNoiseStandard,
                       ciHighVelocity});
    c.AddRule(ciTLR, {ciFpR, ciFr, ciCPipe, ciCF2, ciTP, ciRho2v, ciDLaMa, ciHighVelocity,
                      ciNoiseStandard, ciDiP, ciDNV, ciRhoP});
    c.AddRule(ciLpeR, {ciLpiR, ciTLR, ciDLaMa, ciDiP, ciDNV, ciTP, ciDLaCo, ciDLaIso, ciDLaLN,
                       ciLowNoiseDesign, ciDLaPulp, ciHighVelocity});
    c.AddRule(ciHighVelocity, {ciDLaMa, ciMaDN});
    c.AddRule(ciLpiSpectrum, {ciNoiseStandard, ciLpi, ciLpiR, ciFp, ciFpR, ciHighVelocity});
    // ciFp is absent on purpose of the formula: the band losses are taken at the band centre
    // frequencies, so the peak frequency has no influence on them.
    c.AddRule(ciTLSpectrum, {ciFr, ciCPipe, ciCF2, ciDNV, ciTP, ciRho2v, ciRhoP,
                             ciNoiseStandard});
    // clang-format on
    SetActive(true);
}

tISA89::~tISA89() {
    // The spectra were built with a pointer to the calculation set. They are released here in
    // reverse order of creation, while the set is still at hand in the destructor body.
    fLpAaSpectrum.reset();
    fLwAaSpectrum.reset();
    fTLSpectrum.reset();
    fLpiSpectrum.reset();
}

// ------------------------------------------------------------------- inputs

void tISA89::SetcPipe(Extended Value) {
    SetNumber(fcPipe, Value, ciCPipe);
}
void tISA89::SetrhoP(Extended Value) {
    SetNumber(frhoP, Value, ciRhoP);
}
void tISA89::SettP(Extended Value) {
    SetNumber(ftP, Value, ciTP);
}
void tISA89::Sets1(Extended Value) {
    SetNumber(fs1, Value, ciS1);
}
void tISA89::SetdpXc(Extended Value) {
    SetNumber(fdpXc, Value, ciDpXc);
}
void tISA89::Setfd(Extended Value) {
    SetNumber3(ffd, Value, ciFd);
}
void tISA89::SetxT(Extended Value) {
    SetNumber3(fxT, Value, ciXT);
}
void tISA89::Setrw(Extended Value) {
    SetNumber3(frw, Value, ciRw);
}
void tISA89::SetStp(Extended Value) {
    SetNumber3(fStp, Value, ciStp);
}
void tISA89::SetAeta(Extended Value) {
    SetNumber3(fAeta, Value, ciAeta);
}
void tISA89::SetLch(Extended Value) {
    SetNumber3(fLch, Value, ciLch);
}
void tISA89::SetdH(Extended Value) {
    SetNumber3(fdH, Value, ciDH);
}

void tISA89::SetSubstanceType(teSubstanceType Value) {
    // Setting the type it already has reports no change, so a kept vena contracta temperature
    // survives a repeated assignment.
    if (fGasSubstanceType == Value) return;
    fGasSubstanceType = Value;
    Changed(ciSubstanceTypeGas);
}

// The resistor spectra only enter the totals.
void tISA89::SetLpeRes_fi(const tTerzBand& Value) {
    fLpeRes_fi = Value;
    // The new bands are not compared with the old ones: each assignment forces GetLaTot to compute
    // again, even if the values are the same.
    FCalcSet->SetValid(ciLaTot, false);
}
void tISA89::SetLpiRes_fi(const tTerzBand& Value) {
    fLpiRes_fi = Value;
    FCalcSet->SetValid(ciLaTot, false);
}
void tISA89::SetTLRes_fi(const tTerzBand& Value) {
    fTLRes_fi = Value;
    FCalcSet->SetValid(ciLaTot, false);
}

// The 2000 method fixes this number at 0.2 and ignores the user's value; 2010 takes the input. For
// another standard the NA spreads to both peak frequencies.
Extended tISA89::Stp() const {
    if (Is2000()) return 0.2L;
    return Is2010() ? fStp : NA();
}

// The value is an exponent of ten, not a factor: CalculateetaL_2008 raises 10 to it, so an input
// of -4 means an efficiency factor of 1E-4.
Extended tISA89::Aeta() const {
    if (Is2000()) return -4.6L;
    return Is2010() ? fAeta : NA();
}

// Delivers kappa, kk = kappa / (kappa - 1) and the inverse kk1. For kappa = 1.4 these are 3.5 and
// 0.286. CheckKappaOne is handed the caller's variable and not fkappa1, and it runs before the
// division because kappa - 1 is zero at kappa = 1.
void tISA89::KappaTerms(Extended& kappa, Extended& kk, Extended& kk1) const {
    kappa = fkappa1;
    UBasicCalculation::CheckKappaOne(kappa);
    kk = IsAvail(kappa) ? Guard([&] { return kappa / (kappa - 1); }) : NA();
    kk1 = IsAvail(kk) && kk != 0 ? 1 / kk : NA();
}

// --------------------------------------------------------- class functions

void tISA89::CalculatePvcc(Extended& pvcc, Extended p1, Extended kappa, Extended kk) {
    // Critical pressure in the vena contracta, where the flow just reaches the speed of sound. For
    // p1 = 10 and kappa = 1.4 it is 10 * 0.8333^3.5 = 5.28. The worked numbers of the following
    // functions carry on with these values.
    pvcc = NA();
    if (!AreAvail({p1, kappa, kk})) return;
    thread_local uBandsMemo::TLastPower power;
    pvcc = Guard([&] { return p1 * power(2 / (kappa + 1), kk); });
}

// The outlet pressure at which the vena contracta becomes critical. FL2 is the squared recovery
// factor and scales the critical drop: with FL2 = 0.81, p2c = 10 - 0.81 * 4.72 = 6.18.
void tISA89::CalculateP2c(Extended& p2c, Extended p1, Extended FL2, Extended pvcc) {
    p2c = NA();
    if (!AreAvail({p1, FL2, pvcc})) return;
    p2c = Guard([&] { return p1 - FL2 * (p1 - pvcc); });
}

// Outlet pressure at which the freely expanded jet reaches Mach 1.414, the border between regimes
// 3 and 4. With pvcc / p2c = 0.855 it is 10 / 0.855 * 0.308 = 3.60. The test on p2c comes first
// because it is a divisor.
void tISA89::Calculatep2b(Extended& p2b, Extended p1, Extended p2c, Extended pvcc, Extended kappa,
                          Extended kk) {
    p2b = NA();
    if (!AreAvail({p1, p2c, pvcc, kappa, kk}) || !(p2c > 0) || kappa == 0) return;
    thread_local uBandsMemo::TLastPower power;
    p2b = Guard([&] { return p1 / (pvcc / p2c) * power(1 / kappa, kk); });
}

// Outlet pressure below which the efficiency no longer grows, reached when p1 / (alpha * p2) is
// 22, with alpha = pvcc / p2c. In the example it is 10 / (22 * 0.855) = 0.53.
void tISA89::Calculatep2ce(Extended& p2ce, Extended p1, Extended pvcc, Extended p2c) {
    p2ce = NA();
    if (!AreAvail({p1, pvcc, p2c}) || !(p2c > 0)) return;
    p2ce = Guard([&] { return p1 / (22 * (pvcc / p2c)); });
}

void tISA89::CalculateRegime(teRegime& Regime, Extended p1, Extended p2, Extended pvcc,
                             Extended p2c, Extended p2b, Extended p2ce) {
    Regime = reUndef;
    // Without a pressure drop there is no flow to classify, so p2 equal to or above p1 leaves the
    // regime undefined.
    if (!AreAvail({p1, p2, pvcc}) || p2 >= p1) return;
    // An undefined boundary lies above p2.
    auto atLeast = [p2](Extended b) { return IsAvail(b) && p2 >= b; };
    // The borders are tested from the highest pressure down and the first hit wins, so the order
    // must stay. With borders 6.18, 5.28, 3.60 and 0.53, a p2 of 7 gives regime 1, 6 gives 2, 4
    // gives 3, 2 gives 4 and 0.4 gives 5. A p2 of zero or less that passes no border stays
    // undefined.
    if (atLeast(p2c))
        Regime = re1;
    else if (atLeast(pvcc))
        Regime = re2;
    else if (atLeast(p2b))
        Regime = re3;
    else if (atLeast(p2ce))
        Regime = re4;
    else if (p2 > 0)
        Regime = re5;
}

// Subcritical vena contracta pressure: the outlet drop is enlarged by 1 / FL2, since part of it is
// recovered behind the throat. For p1 = 10, p2 = 7 and FL2 = 0.81 it is 10 - 3 / 0.81 = 6.30.
void tISA89::CalculatePvc(Extended& pvc, Extended p1, Extended p2, Extended FL2) {
    pvc = NA();
    if (!AreAvail({p1, p2, FL2})) return;
    pvc = Guard([&] { return p1 - (p1 - p2) / FL2; });
}

// Jet diameter in metres. The inner root turns FL2 back into the plain recovery factor. With Fd =
// 0.4, C = 100 and FL2 = 0.81: 0.0049 * 0.4 * sqrt(100 * 0.9) = 0.0186.
void tISA89::CalculatedJet(Extended& dJet, Extended Fd, Extended C, Extended FL2) {
    dJet = NA();
    if (!AreAvail({Fd, C, FL2}) || !(FL2 > 0) || !(C > 0)) return;
    dJet = Guard([&] { return 0.0049L * Fd * std::sqrt(C * std::sqrt(FL2)); });
}

// Speed in the vena contracta from isentropic expansion, defined for regime 1 alone because the
// throat is sonic in the others. The factor 1E5 turns bar into Pa. With p1 = 10, pvc = 6.30, kappa
// = 1.4 and rho1 = 12 it gives 269 m/s.
void tISA89::CalculateuVC(Extended& uVC, Extended kk, Extended pvc, Extended p1, Extended kk1,
                          Extended rho1, teRegime Regime) {
    uVC = NA();
    if (Regime != re1 || !AreAvail({kk, pvc, p1, kk1, rho1})) return;
    uVC =
        Guard([&] { return std::sqrt(2 * kk * (1 - std::pow(pvc / p1, kk1)) * p1 * 1E5L / rho1); });
}

void tISA89::CalculatecVC(Extended& cVC, Extended kappa, Extended p1, Extended rho1, Extended x,
                          Extended FL2, teRegime Regime) {
    cVC = NA();
    // FL2 is left out of the test: regime 1 is the one case that uses it, and that regime cannot
    // be reached without p2c, which itself needs FL2. Testing it here would lose the speed of
    // sound for the other regimes when FL2 is missing.
    if (!AreAvail({kappa, p1, rho1, x})) return;
    cVC = Guard([&] {
        // Speed of sound at the cooled throat. With x = (p1 - p2) / p1, the base 1 - x / FL2
        // equals pvc / p1, so this agrees with CalculateuVC: x = 0.3 gives 320 m/s for the same
        // example, and the Mach number is 269 / 320 = 0.84.
        if (Regime == re1)
            return std::sqrt(kappa * p1 * 1E5L / rho1 * std::pow(1 - x / FL2, (kappa - 1) / kappa));
        // Outside regime 1, and also when it is undefined, the critical speed of sound applies,
        // which no longer depends on p2: 312 m/s in the example.
        return std::sqrt(2 * kappa / (kappa + 1) * p1 * 1E5L / rho1);
    });
}

void tISA89::CalculateMaVC1(Extended& MaVC1, Extended uVC, Extended cVC, teRegime Regime) {
    MaVC1 = NA();
    if (Regime != re1 || !AreAvail({uVC, cVC})) return;
    MaVC1 = Guard([&] { return uVC / cVC; });
}

// Regime 1 takes the ratio of the two speeds; the rest take the Mach number of the expanded jet,
// since MaVC1 is NA there.
void tISA89::CalculateMaVC(Extended& MaVC, Extended MaVC1, Extended MaJet, teRegime Regime) {
    MaVC = Regime == re1 ? MaVC1 : MaJet;
}

// Mach number of the freely expanded jet, from the ratio p1 / (alpha * p2). At p2 = p2c the ratio
// is p1 / pvcc and the result is exactly 1; for p2 = 4 in the example it is 10 / 3.42 = 2.92 and
// the Mach number 1.34.
void tISA89::CalculateMaJet_2003(Extended& MaJet, Extended kappa, Extended p1, Extended alpha,
                                 Extended p2, Extended kk1, teRegime Regime) {
    MaJet = NA();
    if (Regime == re1 || !AreAvail({kappa, p1, alpha, p2, kk1})) return;
    MaJet =
        Guard([&] { return std::sqrt(2 / (kappa - 1) * (std::pow(p1 / (alpha * p2), kk1) - 1)); });
}

void tISA89::CalculateMaJet_2008(Extended& MaJet, Extended kappa, Extended p1, Extended alpha,
                                 Extended p2, Extended kk1, teRegime Regime) {
    MaJet = NA();
    if (Regime == re1 || !AreAvail({p1, p2}) || !(p1 > p2)) return;
    Extended mj;
    CalculateMaJet_2003(mj, kappa, p1, alpha, p2, kk1, Regime);
    thread_local uBandsMemo::TLastPower power;
    // Upper limit of the Mach number, taken at the pressure ratio 22. For kappa = 1.4 it is 2.66.
    // Since p2ce is defined by the same ratio, the limit takes hold on entering regime 5.
    const Extended mj5 =
        AreAvail({kappa, kk1})
            ? Guard([&] { return std::sqrt(2 / (kappa - 1) * (power(22.0L, kk1) - 1)); })
            : NA();
    // If the limit cannot be computed, the unlimited value stands; if the value itself is NA, the
    // result stays NA and the limit does not take its place.
    if (IsNA(mj) || IsNA(mj5))
        MaJet = mj;
    else
        MaJet = std::min(mj, mj5);
}

void tISA89::CalculateMaJet5_2003(Extended& MaJet5, Extended MaJet, Extended kappa, Extended kk1,
                                  teRegime Regime) {
    MaJet5 = NA();
    // Below regime 5 the jet Mach number is used as it is. In regime 5 a constant for the ratio 22
    // replaces it, so further lowering of p2 has no effect on the efficiency.
    if (Regime != re5) {
        MaJet5 = MaJet;
        return;
    }
    if (!AreAvail({kappa, kk1})) return;
    thread_local uBandsMemo::TLastPower power;
    MaJet5 = Guard([&] { return std::sqrt((power(22.0L, kk1) - 1) * 2 / (kappa - 1)); });
}

// Acoustic efficiency of the 2000 method. Regimes 2 and 3 grow with a power of the Mach number; 4
// and 5 grow with its square. Both forms give the same value at Mach 1.414, which is reached at
// p2b, so there is no jump at the border. For Mach 1.34 and FL2 = 0.81 the efficiency is 1E-4 *
// 1.34^5.35 = 4.8E-4.
void tISA89::CalculateetaL_2000(Extended& etaL, Extended MaVC1, Extended MaJet, Extended MaJet5,
                                Extended FL2, teRegime Regime) {
    etaL = NA();
    etaL = Guard([&]() -> Extended {
        switch (Regime) {
        case re1:
            return IsAvail(MaVC1) ? 1E-4L * std::pow(MaVC1, 3.6L) : NA();
        case re2:
        case re3:
            return AreAvail({MaJet, FL2}) ? 1E-4L * std::pow(MaJet, 6.6L * FL2) : NA();
        case re4:
        case re5:
            return AreAvail({MaJet5, FL2})
                       ? 5E-5L * MaJet5 * MaJet5 * std::pow(std::sqrt(2.0L), 6.6L * FL2)
                       : NA();
        case reUndef:
            break;
        }
        return NA();
    });
}

// Unlike the 2000 version, the efficiency already holds the share of the stream power that turns
// into noise: FL2 in regime 1 and a pressure share in regime 2. MaJet needs no separate value for
// regime 5 because CalculateMaJet_2008 has limited it.
void tISA89::CalculateetaL_2008(Extended& etaL, Extended MaVC1, Extended MaJet, Extended FL2,
                                Extended Aeta, Extended kappa, Extended p1, Extended p2,
                                teRegime Regime) {
    etaL = NA();
    thread_local uBandsMemo::TLastPower power, criticalPower;
    etaL = Guard([&]() -> Extended {
        if (IsNA(Aeta)) return NA();
        const Extended a = power(10.0L, Aeta);
        switch (Regime) {
        case re1:
            return AreAvail({MaVC1, FL2}) ? a * FL2 * std::pow(MaVC1, 3) : NA();
        case re2: {
            if (!AreAvail({MaJet, FL2, p1, p2, kappa})) return NA();
            // The share equals (p1 - p2) / (p1 - pvcc): 0.4 / 0.472 = 0.85 for p2 = 6, rising to 1
            // at p2 = pvcc, where regime 3 goes on without it.
            const Extended share =
                (1 - p2 / p1) / (1 - criticalPower(2 / (kappa + 1), kappa / (kappa - 1)));
            return a * share * std::pow(MaJet, 6.6L * FL2);
        }
        case re3:
            return AreAvail({MaJet, FL2}) ? a * std::pow(MaJet, 6.6L * FL2) : NA();
        case re4:
        case re5:
            return AreAvail({MaJet, FL2})
                       ? a * 0.5L * MaJet * MaJet * std::pow(std::sqrt(2.0L), 6.6L * FL2)
                       : NA();
        case reUndef:
            break;
        }
        return NA();
    });
}

// Mechanical stream power in kW: qm in kg/h becomes kg/s, and the last division turns W into kW.
// For 36000 kg/h at 312 m/s it is 10 * 312^2 / 2 / 1000 = 487. The later level formulas multiply
// by 1000 again, so the unit must not change here alone.
void tISA89::Calculatewm(Extended& Wm, Extended qm, Extended cVC, Extended uVC, teRegime Regime) {
    Wm = NA();
    const Extended u = Regime == re1 ? uVC : cVC;
    if (!AreAvail({qm, u})) return;
    Wm = Guard([&] { return qm / 3600 * u * u / 2 / 1000; });
}

// Sound power of the 2000 method, with rw as the part radiated into the pipe. The factor for
// regime 2 equals FL2 at p2 = p2c and 1 at p2 = pvcc, so it joins the formulas of regimes 1 and 3
// without a step.
void tISA89::Calculatewa_2000(Extended& Wa, Extended etaL, Extended Wm, Extended p1, Extended p2,
                              Extended pvcc, Extended FL2, Extended rw, teRegime Regime) {
    Wa = NA();
    if (!AreAvail({etaL, rw, Wm})) return;
    Wa = Guard([&]() -> Extended {
        switch (Regime) {
        case re1:
            return IsAvail(FL2) ? etaL * rw * Wm * FL2 : NA();
        case re2:
            return AreAvail({p1, p2, pvcc}) ? etaL * rw * Wm * (p1 - p2) / (p1 - pvcc) : NA();
        case re3:
        case re4:
        case re5:
            return etaL * rw * Wm;
        case reUndef:
            break;
        }
        return NA();
    });
}

// No FL2 or pressure share appears here because CalculateetaL_2008 has already put them into etaL;
// applying them again would count them twice. The factor rw is not part of this method either.
void tISA89::Calculatewa_2008(Extended& Wa, Extended etaL, Extended Wm) {
    Wa = NA();
    if (!AreAvail({etaL, Wm})) return;
    Wa = Guard([&] { return etaL * Wm; });
}

// Peak frequency in Hz, a Strouhal relation of speed over jet diameter. In regime 3 with Stp =
// 0.2, Mach 1.34, 312 m/s and 0.0186 m it is about 4490.
void tISA89::Calculatefp(Extended& fp, Extended uVC, Extended MaJet, Extended cVC, Extended dJet,
                         Extended MaJet5, Extended Stp, teRegime Regime) {
    fp = NA();
    if (!AreAvail({Stp, dJet})) return;
    fp = Guard([&]() -> Extended {
        switch (Regime) {
        case re1:
            return IsAvail(uVC) ? Stp * uVC / dJet : NA();
        case re2:
        case re3:
            return AreAvail({MaJet, cVC}) ? Stp * MaJet * cVC / dJet : NA();
        case re4:
        case re5:
            // The square must exceed 1, or the root below would be zero or undefined. At Mach
            // 1.414 the root is 1 and the factor 1.4 nearly meets the formula of regimes 2 and 3.
            if (!AreAvail({cVC, MaJet5}) || !(MaJet5 * MaJet5 > 1)) return NA();
            return 1.4L * Stp * cVC / (dJet * std::sqrt(MaJet5 * MaJet5 - 1));
        case reUndef:
            break;
        }
        return NA();
    });
}

// Ring frequency of the pipe, the speed of sound in the wall over the inner circumference. With
// 5000 m/s and Di = 100 mm: 5000 / 0.314 = 15900 Hz.
void tISA89::Calculatefr(Extended& fr, Extended cPipe, Extended Di) {
    fr = NA();
    if (!AreAvail({cPipe, Di}) || !(Di > 0)) return;
    fr = Guard([&] { return cPipe / (cPi * Di / 1000); });
}

void tISA89::CalculateLpi(Extended& Lpi, Extended Wa, Extended rho2, Extended c2, Extended Di,
                          Extended dLaMa, int32_t NoiseStandard) {
    Lpi = NA();
    // corr doubles as a gate: it stays NA for a standard not handled here, and the test below then
    // leaves the level NA. In the 2010 method the Mach correction is part of the internal level,
    // so a missing dLaMa makes the level NA too.
    Extended corr = NA();
    if (NoiseStandard == cIEC2000 || NoiseStandard == cISA1989) corr = 0;
    if (NoiseStandard == cIEC2010) corr = dLaMa;
    if (!AreAvail({Wa, rho2, c2, Di, corr})) return;
    Lpi = Guard([&] {
        const Extended d = Di / 1000;
        // Wa is in kW and is brought to W here. For Wa = 0.05, rho2 = 5, c2 = 340 and Di = 100 the
        // argument is 2.72E16 and the level 164.3 dB.
        return 10 * lg(3.2E9L * (Wa * 1000) * rho2 * c2 / (d * d)) + corr;
    });
}

void tISA89::CalculateLwi(Extended& Lwi, Extended Wa) {
    Lwi = NA();
    if (IsNA(Wa)) return;
    Lwi = Guard([&] { return 10 * lg(Wa * 1000 / uWSConst::cPhysics.w0); });
}

// Extra loss for small pipes, DN in mm. The cubic works in metres and meets its limits closely:
// about 8.99 at DN 50 and 0.00 at 168.1. DN 100 gives 35.8 - 81.3 + 63.7 - 16.7 = 1.5 dB.
Extended tISA89::CalculateDeltaTL(Extended DN) {
    if (IsNA(DN)) return NA();
    if (DN < 50) return 9.0L;
    if (DN > 168.1L) return 0;
    const Extended D = DN / 1000;
    return 35.8L - 813 * D + 6370 * D * D - 16660 * D * D * D;
}

void tISA89::CalculateTL(Extended& TL, Extended f, Extended fr, Extended cPipe, Extended c2,
                         Extended DN, Extended tP, Extended rho2, Extended rhoP,
                         int32_t NoiseStandard) {
    TL = NA();
    const bool m2000 = NoiseStandard == cIEC2000 || NoiseStandard == cISA1989;
    const bool m2010 = NoiseStandard == cIEC2010;
    if (!(m2000 || m2010) || !AreAvail({f, fr, c2, cPipe, tP, rho2})) return;
    // Wall density and nominal size enter the 2010 formula alone, so a 2000 calculation still
    // works without them.
    if (m2010 && !AreAvail({rhoP, DN})) return;
    TL = Guard([&] {
        // fo is the internal and fg the external coincidence frequency. With fr = 15900, c2 = 340,
        // cPipe = 5000 and tP = 5 they are about 3940 and 2590 Hz.
        const Extended fo = fr / 4 * (c2 / cAir);
        const Extended fg = std::sqrt(3.0L) * cAir * cAir / (cPi * cPipe * tP / 1000);
        Extended Gx, Gy;
        // Below fo the wall follows the inner sound field poorly, so Gx falls with the fourth
        // power of f / fo, while Gy keeps its value at fo. From fo upwards both follow f itself
        // until they reach 1 at fr and fg.
        if (f < fo) {
            const Extended q = f / fo;
            Gx = PowD(fo / fr, 2.0L / 3) * q * q * q * q;
            Gy = fo < fg ? fo / fg : 1;
        } else {
            Gx = f < fr ? std::sqrt(f / fr) : 1;
            Gy = f < fg ? f / fg : 1;
        }
        const Extended r = c2 / (tP / 1000 * f);
        // The result is a negative number that callers add, not a loss they subtract. For f =
        // 4490, rho2 = 5 and the values above, Gx is 0.53, Gy is 1 and the result is -47.4 dB.
        if (m2000) return 10 * lg(7.6E-7L * r * r * Gx / (rho2 * c2 / (415 * Gy) + 1));
        // The 2010 formula adds a term for damping in the wall, and its loss factor falls with the
        // root of the frequency. The small-pipe value is then subtracted, which makes the negative
        // result larger in size.
        const Extended etas = std::sqrt(1 / (100 * f));
        return 10 * lg(8.25E-7L * r * r * Gx /
                       ((rho2 * c2 + 2 * cPi * tP / 1000 * f * rhoP * etas) / (415 * Gy) + 1)) -
               CalculateDeltaTL(DN);
    });
}

// Finds the Mach number in the outlet pipe and the level correction it causes. At Mach 0.2 the
// correction is 16 * lg(1 / 0.8) = 1.55 dB.
void tISA89::CalculateDLaMa(Extended& dLaMa, Extended& Ma2, Extended qm, Extended Di, Extended rho2,
                            Extended c2, bool Enabled) {
    dLaMa = NA();
    Ma2 = NA();
    if (!Enabled || !AreAvail({qm, Di, rho2, c2})) return;
    const Extended d = Di / 1000;
    const Extended m = Guard([&] { return 4 * (qm / 3600) / (cPi * d * d * rho2 * c2); });
    // The Mach number is limited to 0.3 in the logarithm alone, which holds the correction at 2.48
    // dB and keeps 1 - m away from zero. Ma2 is passed on unlimited, as GetHighVelocity compares
    // it with 0.3.
    const Extended L =
        IsAvail(m) ? Guard([&] { return 16 * lg(1 / (1 - std::min(m, 0.3L))); }) : NA();
    // Both results are stored together or both stay NA, so a reader never sees a Mach number
    // without its correction.
    if (AreAvail({m, L})) {
        Ma2 = m;
        dLaMa = L;
    }
}

void tISA89::CalculateLpAa0m(Extended& LpAa0m, Extended Lpi, Extended TL, Extended dLaMa,
                             Extended /*dLaRed*/, Extended dLaCo, Extended dLaIso, Extended dLaLN,
                             Extended dLaPulp) {
    LpAa0m = NA();
    if (!AreAvail({Lpi, TL})) return;
    Extended L = Lpi + 5 + TL;
    for (Extended d : {dLaMa, dLaCo, dLaIso, dLaLN, dLaPulp})
        L = PlusAvail(L, d);
    // The level at the pipe wall is not allowed below 10 dB. With 164.3 inside and -47.4 through
    // the wall, and no corrections, it is 164.3 + 5 - 47.4 = 121.9.
    LpAa0m = Guard([&] { return std::max(10.0L, L); });
}

void tISA89::CalculateLpAa(Extended& LpAe, Extended LpAa0m, Extended Di, Extended /*DN*/,
                           Extended tP) {
    LpAe = NA();
    if (!AreAvail({LpAa0m, Di, tP})) return;
    LpAe = Guard([&] { return std::max(0.0L, LpAa0m - DistanceTerm(Di, tP)); });
}

// Temperature and pressure in the vena contracta. The steps are: decide whether the flow is
// critical, pick the pressure, then follow the expansion with real medium data if possible and as
// an ideal gas otherwise.
void tISA89::Calculatetvc(Extended& tvc, Extended& pvcx, Extended t1, Extended /*t2*/, Extended pvc,
                          Extended pvcc, Extended p1, Extended p2, Extended p2c, Extended kappa,
                          Extended kk1, Extended s1, Extended /*dpXc*/, Extended FL2,
                          Extended /*xT*/, teSubstanceType SubstanceType,
                          TCustomSCMSubstances* Document, bool* MediumFailed) {
    tvc = NA();
    pvcx = NA();
    if (MediumFailed) *MediumFailed = false;
    try {
        Extended p2c_ = p2c;
        // With FL2 at hand the critical outlet pressure is worked out afresh from pvcc; the p2c
        // passed in is the fallback, which is what a multi-stage valve uses.
        if (IsAvail(FL2)) {
            const Extended v = Guard([&] { return p1 - (p1 - pvcc) * FL2; });
            if (IsAvail(v)) p2c_ = v;
        }
        const bool choked = AreAvail({p2c_, p2}) && p2c_ >= p2;
        if (choked) {
            pvcx = pvcc;
        } else {
            pvcx = pvc;
            if (IsAvail(FL2)) {
                const Extended v = Guard([&] { return p1 - (p1 - p2) / FL2; });
                if (IsAvail(v)) pvcx = v;
            }
        }
        if (IsNA(pvcx)) pvcx = NA();
        auto isentropic = [&] {
            return Guard([&] {
                return std::pow(pvcx / p1, kk1) * (t1 + uWSConst::cPhysics.tn) -
                       uWSConst::cPhysics.tn;
            });
        };
        // The medium data are asked for the temperature at pvcx and constant entropy s1. If they
        // give none, the ideal-gas value is used and reported through MediumFailed, which may be
        // null.
        if (AreAvail({pvcx, s1}) && Document && BasicProc::IsExtSubstance(SubstanceType)) {
            Extended rho = NA(), t = NA();
            Document->CalculateRhoIsentrop(rho, t, pvcx, s1);
            if (IsAvail(t)) {
                tvc = t;
            } else {
                tvc = isentropic();
                if (MediumFailed) *MediumFailed = true;
            }
            return;
        }
        if (!AreAvail({t1, pvcx, p1, kappa, kk1})) return;
        if (choked)
            tvc = Guard([&] {
                // Critical case of the isentropic formula, as (pvcc / p1)^kk1 equals 2 / (kappa +
                // 1). Temperatures are shifted by tn for the calculation and back: 293.15 K at
                // kappa = 1.4 becomes 244.3 K.
                return (t1 + uWSConst::cPhysics.tn) * 2 / (kappa + 1) - uWSConst::cPhysics.tn;
            });
        else
            tvc = isentropic();
    } catch (...) {
        tvc = NA();
        pvcx = NA();
    }
}

// --- Outlet noise

void tISA89::CalculateuP(Extended& uP, Extended qm, Extended Di, Extended rho2, Extended c2,
                         Extended Ma2, bool Active) {
    // Speed in the outlet pipe from the mass flow, limited to 0.8 of the speed of sound. Ma2 does
    // not enter the formula; it is a condition here and in the rest of the outlet chain.
    uP = NA();
    if (!Active || !AreAvail({Ma2, qm, Di, rho2, c2})) return;
    uP = Guard([&] {
        const Extended d = Di / 1000;
        return std::min(4 * (qm / 3600) / (rho2 * cPi * d * d), 0.8L * c2);
    });
}

void tISA89::CalculateuR(Extended& uR, Extended uP, Extended Di, Extended DN, Extended c2,
                         Extended Ma2, bool Active) {
    uR = NA();
    if (!Active || !AreAvail({Ma2, uP, Di, DN, c2})) return;
    // Continuity from the pipe area to the valve outlet, narrowed by the contraction factor 0.93,
    // with the speed of sound as limit. For uP = 150, Di = 100 and DN = 80 it is 150 * 10000 /
    // 5952 = 252 m/s.
    uR = Guard([&] { return std::min(uP * Di * Di / (0.93L * DN * DN), c2); });
}

void tISA89::CalculateWmR(Extended& WmR, Extended qm, Extended uR, Extended DN, Extended Di,
                          Extended Ma2, bool Active) {
    WmR = NA();
    if (!Active || !AreAvail({Ma2, qm, uR, DN, Di})) return;
    WmR = Guard([&] {
        const Extended r = 1 - (DN / Di) * (DN / Di);
        // This power is in W, not in kW as in Calculatewm. The bracket grows with the widening of
        // the area: DN 80 in Di 100 gives 0.36^2 + 0.2 = 0.33, and equal diameters still leave
        // 0.2.
        return qm / 3600 * uR * uR / 2 * (r * r + 0.2L);
    });
}

void tISA89::CalculatefpR(Extended& fpR, Extended uR, Extended DN, Extended Ma2, Extended Stp,
                          bool Active) {
    fpR = NA();
    if (!Active || !AreAvail({Ma2, uR, DN, Stp})) return;
    fpR = Guard([&] { return Stp * uR / (DN / 1000); });
}

void tISA89::CalculateetaR(Extended& etaR, Extended uR, Extended c2, Extended Aeta, Extended Ma2,
                           bool Active) {
    etaR = NA();
    if (!Active || !AreAvail({Ma2, uR, c2, Aeta})) return;
    // CalculateuR limits uR to c2, so the cube is at most 1 and 10^Aeta is the highest efficiency.
    // With 252 / 340 and the exponent -3 it is 4.1E-4.
    etaR = Guard([&] { return std::pow(10.0L, Aeta) * std::pow(uR / c2, 3); });
}

void tISA89::CalculateWaR(Extended& WaR, Extended etaR, Extended WmR, Extended Ma2, bool Active) {
    WaR = NA();
    if (!Active || !AreAvail({Ma2, etaR, WmR})) return;
    WaR = Guard([&] { return etaR * WmR; });
}

void tISA89::CalculateLpiR(Extended& LpiR, Extended WaR, Extended rho2, Extended c2, Extended Di,
                           Extended Ma2, Extended dLaMa, int32_t NoiseStandard, bool Active) {
    LpiR = NA();
    if (!Active || IsNA(Ma2)) return;
    Extended corr = NA();
    if (NoiseStandard == cIEC2000 || NoiseStandard == cISA1989) corr = 0;
    if (NoiseStandard == cIEC2010) corr = dLaMa;
    if (!AreAvail({WaR, rho2, c2, Di, corr})) return;
    LpiR = Guard([&] {
        const Extended d = Di / 1000;
        // There is no factor 1000 as in CalculateLpi, because WaR comes from WmR and is already in
        // W.
        return 10 * lg(3.2E9L * WaR * rho2 * c2 / (d * d)) + corr;
    });
}

void tISA89::CalculateLpeR(Extended& LpeR, Extended LpiR, Extended TLR, Extended dLaMa, Extended Di,
                           Extended tP, Extended Ma2, Extended dLaCo, Extended dLaIso,
                           Extended dLaLN, Extended dLaPulp, bool Active) {
    LpeR = NA();
    if (!Active || !AreAvail({Ma2, LpiR, TLR, dLaMa, Di, tP})) return;
    LpeR = Guard([&] {
        Extended L = LpiR + 5 + TLR + dLaMa - DistanceTerm(Di, tP);
        // The sum has no lower bound here, in contrast to CalculateLpAa0m and CalculateLpAa.
        for (Extended d : {dLaCo, dLaIso, dLaLN, dLaPulp})
            L = PlusAvail(L, d);
        return L;
    });
}

// Spreads a total level over the bands around the peak frequency. At f = fp the 2010 form takes
// off the offset and 10 * lg(1.177 * 1.308) = 1.87 dB, so with the offset 8 the band lies 9.87 dB
// below the total.
Extended tISA89::CalculateLpiF(Extended f, Extended L, Extended fp, bool /*Outlet*/,
                               Extended Offset, int32_t NoiseStandard) {
    if (!AreAvail({f, L, fp, Offset}) || !(fp > 0)) return NA();
    // IEC 60534-8-3:2010 falls off above the peak with the exponent 2.5; the
    // 2000 method, whose edition has no band spectrum, keeps 2.
    return Guard([&] {
        const Extended a = f / (2 * fp);
        const Extended above = NoiseStandard == cIEC2010 ? PowD(a, 2.5L) : a * a;
        return L - Offset - 10 * lg((1 + above) * (1 + PowD(fp / (2 * f), 1.7L)));
    });
}

Extended tISA89::CalculateLpeF(Extended f, Extended Lpi, Extended TL, Extended Distance) {
    // A band whose internal level is 0 dB or less counts as not available. CalculateLpAeSpectrum
    // needs all bands, so a single one leaves the external level undefined.
    if (!AreAvail({f, Lpi, TL}) || !(Lpi > 0)) return NA();
    return Guard([&] { return Lpi + TL - Distance; });
}

// ----------------------------------------------------------- cached reads
//
// Each read pulls the results it depends on before it marks its own slot
// valid, so that a later change of a source still reaches it.

void tISA89::CalcPressures() {
    // The four characteristic pressures share their inputs.
    const Extended p1 = Getp1n(), FL2 = GetFl2n();
    Extended kappa, kk, kk1;
    KappaTerms(kappa, kk, kk1);
    // The order is fixed: p2c reads the pvcc field, and the last two read both. Each step has its
    // own slot, so one that is still valid is not repeated.
    if (StartCalc(ciPVCc)) CalculatePvcc(fpVCc, p1, kappa, kk);
    if (StartCalc(ciP2c)) CalculateP2c(fp2c, p1, FL2, fpVCc);
    if (StartCalc(ciP2b)) Calculatep2b(fp2b, p1, fp2c, fpVCc, kappa, kk);
    if (StartCalc(ciP2ce)) Calculatep2ce(fp2ce, p1, fpVCc, fp2c);
}

Extended tISA89::GetpVCc() {
    CalcPressures();
    return fpVCc;
}
Extended tISA89::Getp2c() {
    CalcPressures();
    return fp2c;
}
Extended tISA89::Getp2b() {
    CalcPressures();
    return fp2b;
}
Extended tISA89::Getp2ce() {
    CalcPressures();
    return fp2ce;
}

// The ratio has no slot and is formed anew from the kept pressures. Results built on it are tied
// to the pressures through ciRegime.
Extended tISA89::GetAlpha() {
    CalcPressures();
    return AreAvail({fpVCc, fp2c}) && fp2c > 0 ? fpVCc / fp2c : NA();
}

teRegime tISA89::GetRegime() {
    if (FCalcSet->GetValid(ciRegime)) return fRegime;
    const Extended p1 = Getp1n();
    CalcPressures();
    FCalcSet->MakeValid(ciRegime);
    CalculateRegime(fRegime, p1, fp2, fpVCc, fp2c, fp2b, fp2ce);
    return fRegime;
}

Extended tISA89::GetpVC() {
    if (FCalcSet->GetValid(ciPVC)) return fpVC;
    const Extended p1 = Getp1n(), FL2 = GetFl2n();
    FCalcSet->MakeValid(ciPVC);
    CalculatePvc(fpVC, p1, fp2, FL2);
    return fpVC;
}

Extended tISA89::GetcVC() {
    if (FCalcSet->GetValid(ciCVC)) return fcVC;
    const Extended p1 = Getp1n(), rho1 = Getrho1n(), x = Getxn(), FL2 = GetFl2n();
    const teRegime r = GetRegime();
    FCalcSet->MakeValid(ciCVC);
    Extended kappa, kk, kk1;
    KappaTerms(kappa, kk, kk1);
    CalculatecVC(fcVC, kappa, p1, rho1, x, FL2, r);
    return fcVC;
}

Extended tISA89::GetdJet() {
    if (FCalcSet->GetValid(ciDJet)) return fdJet;
    const Extended C = GetCnX(), FL2 = GetFl2n();
    FCalcSet->MakeValid(ciDJet);
    CalculatedJet(fdJet, ffd, C, FL2);
    return fdJet;
}

Extended tISA89::GetMaJet() {
    if (FCalcSet->GetValid(ciMaJet)) return fMaJet;
    const Extended p1 = Getp1n(), alpha = GetAlpha();
    const teRegime r = GetRegime();
    FCalcSet->MakeValid(ciMaJet);
    Extended kappa, kk, kk1;
    KappaTerms(kappa, kk, kk1);
    if (Is2000())
        CalculateMaJet_2003(fMaJet, kappa, p1, alpha, fp2, kk1, r);
    else if (Is2010())
        CalculateMaJet_2008(fMaJet, kappa, p1, alpha, fp2, kk1, r);
    else
        fMaJet = NA();
    return fMaJet;
}

Extended tISA89::GetMaJet5() {
    if (FCalcSet->GetValid(ciMaJet5)) return fMaJet5;
    const Extended mj = GetMaJet();
    const teRegime r = GetRegime();
    FCalcSet->MakeValid(ciMaJet5);
    Extended kappa, kk, kk1;
    KappaTerms(kappa, kk, kk1);
    if (Is2000())
        CalculateMaJet5_2003(fMaJet5, mj, kappa, kk1, r);
    else
        fMaJet5 = Is2010() ? mj : NA();
    // In the 2010 method MaJet already carries the limit for regime 5, so the two numbers are the
    // same.
    return fMaJet5;
}

Extended tISA89::GetuVC() {
    if (FCalcSet->GetValid(ciUVC)) return fuVC;
    const Extended pvc = GetpVC(), p1 = Getp1n(), rho1 = Getrho1n();
    const teRegime r = GetRegime();
    FCalcSet->MakeValid(ciUVC);
    Extended kappa, kk, kk1;
    KappaTerms(kappa, kk, kk1);
    CalculateuVC(fuVC, kk, pvc, p1, kk1, rho1, r);
    return fuVC;
}

Extended tISA89::GetMaVC1() {
    if (FCalcSet->GetValid(ciMaVC1)) return fMaVC1;
    const Extended u = GetuVC(), c = GetcVC();
    const teRegime r = GetRegime();
    FCalcSet->MakeValid(ciMaVC1);
    CalculateMaVC1(fMaVC1, u, c, r);
    return fMaVC1;
}

Extended tISA89::GetMaVC() {
    if (FCalcSet->GetValid(ciMaVC)) return fMaVC;
    const Extended m1 = GetMaVC1(), mj = GetMaJet();
    const teRegime r = GetRegime();
    FCalcSet->MakeValid(ciMaVC);
    CalculateMaVC(fMaVC, m1, mj, r);
    return fMaVC;
}

Extended tISA89::GetetaL() {
    if (FCalcSet->GetValid(ciEtaL)) return fetaL;
    const Extended m1 = GetMaVC1(), mj = GetMaJet(), mj5 = GetMaJet5(), FL2 = GetFl2n(),
                   p1 = Getp1n();
    const teRegime r = GetRegime();
    FCalcSet->MakeValid(ciEtaL);
    Extended kappa, kk, kk1;
    KappaTerms(kappa, kk, kk1);
    if (Is2000())
        CalculateetaL_2000(fetaL, m1, mj, mj5, FL2, r);
    else if (Is2010())
        CalculateetaL_2008(fetaL, m1, mj, FL2, Aeta(), kappa, p1, fp2, r);
    else
        fetaL = NA();
    return fetaL;
}

Extended tISA89::GetWm() {
    if (FCalcSet->GetValid(ciWm)) return fWm;
    const Extended c = GetcVC(), u = GetuVC();
    const teRegime r = GetRegime();
    FCalcSet->MakeValid(ciWm);
    Calculatewm(fWm, fqm, c, u, r);
    return fWm;
}

Extended tISA89::Getwa() {
    if (FCalcSet->GetValid(ciWa)) return fwa;
    const Extended eta = GetetaL(), wm = GetWm(), p1 = Getp1n(), pvcc = GetpVCc(), FL2 = GetFl2n();
    const teRegime r = GetRegime();
    FCalcSet->MakeValid(ciWa);
    if (Is2000())
        Calculatewa_2000(fwa, eta, wm, p1, fp2, pvcc, FL2, frw, r);
    else if (Is2010())
        Calculatewa_2008(fwa, eta, wm);
    else
        fwa = NA();
    return fwa;
}

Extended tISA89::Getfp() {
    if (FCalcSet->GetValid(ciFp)) return ffp;
    const Extended u = GetuVC(), mj = GetMaJet(), c = GetcVC(), dj = GetdJet(), mj5 = GetMaJet5();
    const teRegime r = GetRegime();
    FCalcSet->MakeValid(ciFp);
    Calculatefp(ffp, u, mj, c, dj, mj5, Stp(), r);
    return ffp;
}

Extended tISA89::Getfr() {
    if (StartCalc(ciFr)) Calculatefr(ffr, fcPipe, GetDiP());
    return ffr;
}

Extended tISA89::GetLpi() {
    if (FCalcSet->GetValid(ciLpi)) return fLpi;
    const Extended wa = Getwa(), rho2 = Getrho2v(), c2 = GetCf2(), ma = GetdLaMa(), p1n = Getp1n(),
                   p1 = Getp1();
    // The returned value is not needed. The call brings the source ciCnX up to date before the
    // slot is marked, as the rule for ciLpi names it.
    GetCnX();
    FCalcSet->MakeValid(ciLpi);
    CalculateLpi(fLpi, wa, rho2, c2, GetDiP(), ma, fNoiseStandard);
    // The internal level stands for the last stage with its inlet pressure p1n; this adds the
    // share of the stages before it. With p1 = 40, p1n = 10 and three stages it is 6.02 / 2^0.125
    // = 5.5 dB. The divisor needs fnSt above 1.
    if (GetIsMultiStage() && AreAvail({fLpi, p1n, p1}))
        fLpi = Guard([&] { return fLpi + 10 * lg(p1 / p1n) / std::pow(fnSt - 1, 0.125L); });
    return fLpi;
}

Extended tISA89::GetLwi() {
    if (FCalcSet->GetValid(ciLwi)) return fLwi;
    const Extended wa = Getwa();
    FCalcSet->MakeValid(ciLwi);
    CalculateLwi(fLwi, wa);
    return fLwi;
}

Extended tISA89::Gettvc() {
    if (FCalcSet->GetValid(ciTvc)) return ftvc;
    const Extended pvc = GetpVC(), pvcc = GetpVCc(), p1 = Getp1n(), p2c = Getp2c();
    // Called for its slot alone: ciRegime is a source of ciTvc.
    GetRegime();
    const bool multi = GetIsMultiStage();
    const Extended FL2 = multi ? NA() : GetFl2n();
    FCalcSet->MakeValid(ciTvc);
    Extended kappa, kk, kk1;
    KappaTerms(kappa, kk, kk1);
    // The old value must be saved before the call, because Calculatetvc sets its result to NA
    // first.
    const Extended previous = ftvc;
    bool mediumFailed = false;
    // A multi-stage valve has no single isentropic expansion to follow.
    Calculatetvc(ftvc, fpvcx, ft1, ft2, pvc, pvcc, p1, fp2, p2c, kappa, kk1, multi ? NA() : fs1,
                 multi ? NA() : fdpXc, FL2, multi ? NA() : fxT, fGasSubstanceType, GetSCMS(),
                 &mediumFailed);
    // The ideal-gas stand-in does not replace a value it agrees with.
    if (mediumFailed && AreAvail({previous, ftvc}) && MathUtil::EqualTemp(previous, ftvc, 2))
        ftvc = previous;
    return ftvc;
}

Extended tISA89::Getpvcx() {
    // The pressure has no slot of its own; it is written together with the temperature, so that
    // read has to come first.
    Gettvc();
    return fpvcx;
}

Extended tISA89::GetTL() {
    if (FCalcSet->GetValid(ciTL)) return fTL;
    const Extended f = Getfp(), fr = Getfr(), rho2 = Getrho2v(), c2 = GetCf2();
    FCalcSet->MakeValid(ciTL);
    CalculateTL(fTL, f, fr, fcPipe, c2, fDNV, ftP, rho2, frhoP, fNoiseStandard);
    return fTL;
}

Extended tISA89::GetdLaMa() {
    if (FCalcSet->GetValid(ciDLaMa)) return fdLaMa;
    const Extended rho2 = Getrho2v(), c2 = GetCf2();
    FCalcSet->MakeValid(ciDLaMa);
    // The gas engine always corrects for the outlet Mach number.
    CalculateDLaMa(fdLaMa, fMa2, fqm, GetDiP(), rho2, c2, true);
    return fdLaMa;
}

Extended tISA89::GetMa2() {
    // fMa2 is a second result of the correction and is valid only after this call.
    GetdLaMa();
    return fMa2;
}

Extended tISA89::GetdLaLN() {
    // A perforated plug gets no separate low-noise correction: the value is set to NA and the slot
    // marked. The other designs go to the base class.
    if (fLowNoiseDesign != lnPerforatedPlug) return tVDMA79::GetdLaLN();
    FCalcSet->MakeValid(ciDLaLN);
    fdLaLN = NA();
    return fdLaLN;
}

Extended tISA89::GetLpAa0m() {
    if (FCalcSet->GetValid(ciLpAa0m)) return fLpAa0m;
    const Extended lpi = GetLpi(), tl = GetTL(), ma = GetdLaMa(), ln = GetdLaLN(),
                   pulp = GetdLaPulp();
    FCalcSet->MakeValid(ciLpAa0m);
    // The comparison relies on the numerical order of the standard constants: the earlier ones
    // must be smaller than cIEC2010. For 2010 there is no single wall level, as the external level
    // comes from the bands.
    if (fNoiseStandard < cIEC2010)
        CalculateLpAa0m(fLpAa0m, lpi, tl, ma, NA(), fdLaCo, fdLaIso, ln, pulp);
    else
        fLpAa0m = NA();
    return fLpAa0m;
}

// --- Outlet noise

bool tISA89::GetHighVelocity() {
    if (FCalcSet->GetValid(ciHighVelocity)) return fHighVelocity;
    const Extended ma2 = GetMa2(), madn = GetMaDN();
    FCalcSet->MakeValid(ciHighVelocity);
    // Either Mach number above 0.3 switches the outlet chain on; exactly 0.3 does not, and a
    // missing number counts as not exceeded. The formulas of the chain receive this flag as Active
    // and give NA without it.
    fHighVelocity = (IsAvail(ma2) && ma2 > 0.3L) || (IsAvail(madn) && madn > 0.3L);
    return fHighVelocity;
}

Extended tISA89::GetuP() {
    if (FCalcSet->GetValid(ciUP)) return fuP;
    const bool hv = GetHighVelocity();
    const Extended ma2 = GetMa2(), rho2 = Getrho2v(), c2 = GetCf2();
    FCalcSet->MakeValid(ciUP);
    CalculateuP(fuP, fqm, GetDiP(), rho2, c2, ma2, hv);
    return fuP;
}

Extended tISA89::GetuR() {
    if (FCalcSet->GetValid(ciUR)) return fuR;
    const bool hv = GetHighVelocity();
    const Extended up = GetuP(), ma2 = GetMa2(), c2 = GetCf2();
    FCalcSet->MakeValid(ciUR);
    CalculateuR(fuR, up, GetDiP(), fDNV, c2, ma2, hv);
    return fuR;
}

Extended tISA89::GetWmR() {
    if (FCalcSet->GetValid(ciWmR)) return fWmR;
    const bool hv = GetHighVelocity();
    const Extended ur = GetuR(), ma2 = GetMa2();
    FCalcSet->MakeValid(ciWmR);
    CalculateWmR(fWmR, fqm, ur, fDNV, GetDiP(), ma2, hv);
    return fWmR;
}

Extended tISA89::GetfpR() {
    if (FCalcSet->GetValid(ciFpR)) return ffpR;
    const bool hv = GetHighVelocity();
    const Extended ur = GetuR(), ma2 = GetMa2();
    FCalcSet->MakeValid(ciFpR);
    CalculatefpR(ffpR, ur, fDNV, ma2, Stp(), hv);
    return ffpR;
}

Extended tISA89::GetetaR() {
    if (FCalcSet->GetValid(ciEtaR)) return fetaR;
    const bool hv = GetHighVelocity();
    const Extended ur = GetuR(), ma2 = GetMa2(), c2 = GetCf2();
    FCalcSet->MakeValid(ciEtaR);
    // The 2000 method has its own exponent for the outlet, so this does not go through Aeta(),
    // which returns -4.6 for that method.
    const Extended A = Is2000() ? Extended(-3) : (Is2010() ? fAeta : NA());
    CalculateetaR(fetaR, ur, c2, A, ma2, hv);
    return fetaR;
}

Extended tISA89::GetWaR() {
    if (FCalcSet->GetValid(ciWaR)) return fWaR;
    const bool hv = GetHighVelocity();
    const Extended eta = GetetaR(), wm = GetWmR(), ma2 = GetMa2();
    FCalcSet->MakeValid(ciWaR);
    CalculateWaR(fWaR, eta, wm, ma2, hv);
    return fWaR;
}

Extended tISA89::GetLpiR() {
    if (FCalcSet->GetValid(ciLpiR)) return fLpiR;
    const bool hv = GetHighVelocity();
    const Extended wa = GetWaR(), rho2 = Getrho2v(), c2 = GetCf2(), ma2 = GetMa2(), ma = GetdLaMa();
    FCalcSet->MakeValid(ciLpiR);
    CalculateLpiR(fLpiR, wa, rho2, c2, GetDiP(), ma2, ma, fNoiseStandard, hv);
    return fLpiR;
}

Extended tISA89::GetTLR() {
    if (FCalcSet->GetValid(ciTLR)) return fTLR;
    const bool hv = GetHighVelocity();
    const Extended f = GetfpR(), fr = Getfr(), rho2 = Getrho2v(), c2 = GetCf2();
    FCalcSet->MakeValid(ciTLR);
    // The formula is skipped at low velocity, so the field is cleared first; otherwise the loss of
    // an earlier high-velocity case would remain.
    fTLR = NA();
    if (hv) CalculateTL(fTLR, f, fr, fcPipe, c2, fDNV, ftP, rho2, frhoP, fNoiseStandard);
    return fTLR;
}

Extended tISA89::GetLpeR() {
    if (FCalcSet->GetValid(ciLpeR)) return fLpeR;
    const bool hv = GetHighVelocity();
    const Extended lpi = GetLpiR(), tl = GetTLR(), ma = GetdLaMa(), ma2 = GetMa2(), ln = GetdLaLN(),
                   pulp = GetdLaPulp();
    FCalcSet->MakeValid(ciLpeR);
    CalculateLpeR(fLpeR, lpi, tl, ma, GetDiP(), ftP, ma2, fdLaCo, fdLaIso, ln, pulp, hv);
    return fLpeR;
}

// --- Spectra

void tISA89::CalculateLpiSpectrum() {
    if (FCalcSet->GetValid(ciLpiSpectrum)) return;
    const Extended lpi = GetLpi(), fp = Getfp();
    const bool hv = GetHighVelocity();
    // At low velocity the outlet values are replaced by NA, so the key below does not depend on
    // them.
    const Extended lpiR = hv ? GetLpiR() : NA(), fpR = hv ? GetfpR() : NA();
    FCalcSet->MakeValid(ciLpiSpectrum);
    bool ok = AreAvail({lpi, fp}) && fp > 0;
    if (ok) {
        try {
            // The bands are a pure function of these inputs; a failed
            // computation is kept as their result as well.
            struct TBands {
                bool Failed = false;
                tTerzBand Lpi_fi{};
            };
            thread_local uBandsMemo::TBandsMemo<6, TBands> memo;
            const uBandsMemo::TBandsMemo<6, TBands>::TKey key{
                lpi, fp, Extended(hv ? 1 : 0), lpiR, fpR, Extended(fNoiseStandard)};
            if (const TBands* kept = memo.Find(key)) {
                // A kept failure is thrown again so that it takes the same way out as the first
                // one: the outer handler blanks the bands.
                if (kept->Failed) throw std::domain_error("internal spectrum");
                fLpi_fi = kept->Lpi_fi;
            } else {
                try {
                    for (size_t i = 0; i < fLpi_fi.size(); ++i) {
                        const Extended f = BasicDecl::cfi[i];
                        const Extended L = CalculateLpiF(f, lpi, fp, false, 8, fNoiseStandard);
                        if (!hv) {
                            fLpi_fi[i] = L;
                            continue;
                        }
                        // At high velocity the outlet noise, with its own level and peak, is added
                        // in each band. A band missing on either side becomes NA, because the
                        // valve noise alone would be too low.
                        const Extended LR = CalculateLpiF(f, lpiR, fpR, true, 8, fNoiseStandard);
                        fLpi_fi[i] =
                            AreAvail({L, LR}) ? UBasicCalculation::SumNoise({L, LR}) : NA();
                    }
                } catch (...) {
                    memo.Keep(key, {true, {}});
                    throw;
                }
                memo.Keep(key, {false, fLpi_fi});
            }
            FillSpectrum(*fLpiSpectrum, fLpi_fi, true);
        } catch (...) {
            ok = false;
        }
    }
    if (!ok) {
        // A computation that stopped halfway may have written some bands, so all are blanked
        // before the spectrum is filled.
        ClearBand(fLpi_fi);
        FillSpectrum(*fLpiSpectrum, fLpi_fi, true);
    }
    // Filling the spectrum marks its own slot; it stays computed.
    FCalcSet->MakeValid(ciLpiSpectrum);
}

void tISA89::CalculateTLSpectrum() {
    if (FCalcSet->GetValid(ciTLSpectrum)) return;
    const Extended fr = Getfr(), rho2 = Getrho2v(), c2 = GetCf2();
    FCalcSet->MakeValid(ciTLSpectrum);
    bool ok = AreAvail({fr, fcPipe, c2, fDNV, ftP, rho2});
    if (ok) {
        try {
            // The same formula as for the peak serves each band, with the centre frequency in
            // place of the peak frequency. A band that cannot be computed is NA by itself.
            for (size_t i = 0; i < fTL_fi.size(); ++i)
                CalculateTL(fTL_fi[i], BasicDecl::cfi[i], fr, fcPipe, c2, fDNV, ftP, rho2, frhoP,
                            fNoiseStandard);
        } catch (...) {
            ok = false;
        }
    }
    if (!ok) ClearBand(fTL_fi);
    FillSpectrum(*fTLSpectrum, fTL_fi, false);
    FCalcSet->MakeValid(ciTLSpectrum);
}

tSpectrum& tISA89::GetLpiSpectrum() {
    CalculateLpiSpectrum();
    return *fLpiSpectrum;
}

tTerzBand tISA89::GetLpi_fi() {
    CalculateLpiSpectrum();
    return fLpi_fi;
}

tSpectrum& tISA89::GetTLSpectrum() {
    CalculateTLSpectrum();
    return *fTLSpectrum;
}

tTerzBand tISA89::GetTL_fi() {
    CalculateTLSpectrum();
    return fTL_fi;
}

void tISA89::ClearSlot25Spectra() {
    ClearBand(fLpe_fi);
    fLpAaSpectrum->Clear();
    fLwAaSpectrum->Clear();
}

// --- External levels

void tISA89::CalcSlot25() {
    // One slot covers both methods. Each branch marks it, so the level, its spectra and the bands
    // are settled together by a single read.
    if (FCalcSet->GetValid(ciLpAa)) return;
    if (Is2010()) {
        CalculateLpAa_2008();
    } else if (Is2000()) {
        CalculateLpAa_2000();
    } else {
        FCalcSet->MakeValid(ciLpAa);
        fLpAe = NA();
        fLpAa = NA();
    }
}

void tISA89::CalculateLpAa_2000() {
    const Extended L0 = GetLpAa0m(), ma2 = GetMa2();
    const bool hv = GetHighVelocity();
    const Extended LpeR = GetLpeR();
    FCalcSet->MakeValid(ciLpAa);
    // The 2000 method builds no band spectrum: nothing of an earlier 2010
    // computation may remain to be shown or to feed the totals.
    ClearSlot25Spectra();
    try {
        CalculateLpAa(fLpAe, L0, GetDiP(), fDNV, ftP);
        // The outlet noise joins as a second level after the distance term, since LpeR already
        // refers to 1 m. If it is missing, the valve noise stands alone.
        if (AreAvail({fLpAe, ma2, LpeR}) && hv)
            fLpAa = UBasicCalculation::SumNoise({fLpAe, LpeR});
        else
            fLpAa = fLpAe;
        if (IsNA(fLpAa)) fLpAa = NA();
    } catch (...) {
        fLpAe = NA();
        fLpAa = NA();
    }
}

void tISA89::CalculateLpAeSpectrum(bool& Ok) {
    Ok = false;
    const Extended lpi = GetLpi(), Di = GetDiP(), ln = GetdLaLN(), pulp = GetdLaPulp();
    // The internal level is read as a condition only; the calculation uses the bands in fLpi_fi
    // and fTL_fi, which the caller must have filled.
    if (!AreAvail({lpi, Di, ftP, fDNV}) || fNoiseStandard < cIEC2010) return;
    Extended corr = 0;
    for (Extended d : {fdLaCo, fdLaIso, ln, pulp})
        corr = PlusAvail(corr, d);
    // A logarithm the bands share: once, not once per band.
    const Extended dist = DistanceTerm(Di, ftP);
    // The bands and their level are a pure function of the internal and the
    // transmission bands, the distance term and the corrections.
    struct TExternal {
        tTerzBand Lpe_fi{};
        Extended LpAe = 0;
        bool Ok = false;
    };
    constexpr std::size_t cBands = std::tuple_size_v<tTerzBand>;
    thread_local uBandsMemo::TBandsMemo<2 * cBands + 2, TExternal> memo;
    uBandsMemo::TBandsMemo<2 * cBands + 2, TExternal>::TKey key;
    // The key holds both sets of bands and the two scalars. Anything further that comes to
    // influence the external bands has to be added to it, or a kept result would be returned for
    // different inputs.
    std::copy(fLpi_fi.begin(), fLpi_fi.end(), key.begin());
    std::copy(fTL_fi.begin(), fTL_fi.end(), key.begin() + cBands);
    key[2 * cBands] = dist;
    key[2 * cBands + 1] = corr;
    if (const TExternal* kept = memo.Find(key)) {
        fLpe_fi = kept->Lpe_fi;
        fLpAe = kept->LpAe;
        Ok = kept->Ok;
        return;
    }
    for (size_t i = 0; i < fLpe_fi.size(); ++i) {
        const Extended E = CalculateLpeF(BasicDecl::cfi[i], fLpi_fi[i], fTL_fi[i], dist);
        fLpe_fi[i] = IsAvail(E) ? E + corr : NA();
    }
    // The A-weighted level needs every band.
    Extended s = 0;
    bool all = true;
    for (size_t i = 0; i < fLpe_fi.size() && all; ++i) {
        if (IsNA(fLpe_fi[i]))
            all = false;
        else
            s += PowD(10, (fLpe_fi[i] + uVDMA79::cWfi[i]) / 10);
    }
    Extended L = NA();
    if (all) L = Guard([&] { return 10 * lg(s); });
    fLpAe = L;
    Ok = all && IsAvail(L);
    memo.Keep(key, {fLpe_fi, L, Ok});
}

void tISA89::CalculateLpAa_2008() {
    // The band spectra first: filling them marks this slot's sources.
    CalculateTLSpectrum();
    CalculateLpiSpectrum();
    // The results of these two calls are dropped here. CalculateLpAeSpectrum reads the corrections
    // again after the slot is marked, so they have to be up to date by now.
    GetdLaLN();
    GetdLaPulp();
    FCalcSet->MakeValid(ciLpAa);
    fLpAe = NA();
    fLpAa = NA();
    bool ok = false;
    try {
        CalculateLpAeSpectrum(ok);
        if (ok) {
            // No outlet level is added as in the 2000 method: the internal bands already contain
            // the outlet noise.
            fLpAa = fLpAe;
            FillSpectrum(*fLpAaSpectrum, fLpe_fi, true);
        }
    } catch (...) {
        ok = false;
    }
    if (!ok) {
        ClearSlot25Spectra();
        fLpAe = NA();
        fLpAa = NA();
    }
    fLwAaSpectrum->Clear();
    // The external spectrum shares the slot ciLpAa, so the slot is marked once more after the
    // spectra have been touched.
    FCalcSet->MakeValid(ciLpAa);
}

Extended tISA89::GetLpAe() {
    CalcSlot25();
    return fLpAe;
}

Extended tISA89::GetLpAa() {
    CalcSlot25();
    // The lower bound of 20 dB is applied on reading; the field keeps the computed value. GetLaTot
    // reads through here and therefore works with the bounded level.
    return IsAvail(fLpAa) ? std::max(20.0L, fLpAa) : NA();
}

tSpectrum& tISA89::GetLpAaSpectrum() {
    if (Is2010()) CalcSlot25();
    return *fLpAaSpectrum;
}

tSpectrum& tISA89::GetLwAaSpectrum() {
    if (Is2010()) CalcSlot25();
    return *fLwAaSpectrum;
}

tTerzBand tISA89::GetLpe_fi() {
    if (Is2010()) CalcSlot25();
    return fLpe_fi;
}

// --- Total with the downstream resistors

Extended tISA89::GetLaTot() {
    if (FCalcSet->GetValid(ciLaTot)) return fLaTot;
    // The spectra first: filling them invalidates the level.
    CalculateTLSpectrum();
    CalculateLpiSpectrum();
    const Extended L = GetLpAa(), d = GetdLaRes();
    FCalcSet->MakeValid(ciLaTot);
    auto clearTotals = [this] {
        ClearBand(fLpiTot_fi);
        ClearBand(fLpeTot_fi);
        ClearBand(fTLTot_fi);
    };
    try {
        if (!AreAvail({L, fLaRes})) {
            fLaTot = NA();
            clearTotals();
        } else if (fResistorType == rtSilencerIndirect && !fAddNoise) {
            // For this resistor type without added noise the total is a true 0 and not NA, while
            // the bands are blanked.
            fLaTot = 0;
            clearTotals();
        } else {
            // A missing resistor correction counts as 0, whereas a missing valve or resistor level
            // above makes the whole total NA.
            const Extended dd = IsAvail(d) ? d : 0;
            fLaTot = UBasicCalculation::SumNoise({L + dd, fLaRes});
            auto sum = [](Extended a, Extended b) {
                // Both partners are required: a resistor band that was not supplied blanks the
                // band of the total.
                return AreAvail({a, b}) ? UBasicCalculation::SumNoise({a, b}) : NA();
            };
            for (size_t i = 0; i < fLpiTot_fi.size(); ++i) {
                fLpiTot_fi[i] = sum(fLpi_fi[i], fLpiRes_fi[i]);
                fTLTot_fi[i] = sum(fTL_fi[i], fTLRes_fi[i]);
                // The correction dd lowers or raises the valve's external bands alone, matching L
                // + dd in the total level; the internal bands go in unchanged.
                fLpeTot_fi[i] = sum(IsAvail(fLpe_fi[i]) ? fLpe_fi[i] + dd : NA(), fLpeRes_fi[i]);
            }
        }
    } catch (...) {
        fLaTot = NA();
        clearTotals();
    }
    return fLaTot;
}
