/*
 * Checks the noise calculation for liquids in two ways. The static formulas are called with plain
 * numbers and compared with hand arithmetic, and a whole engine, filled by SetWater, is read
 * through its getters, where later values build on earlier ones: pressure drop, velocity, stream
 * power, efficiencies, internal level, peak frequencies, wall loss and external level. Missing
 * values travel down this chain as NA. Results are kept between reads, so several tests repeat
 * calls after changes. The last part changes one input at a time and compares the used engine with
 * a fresh one.
 */
#include "modulebase/uIEC2003.h"

#include "NoiseEngineTestSupport.h"

#include "base/declarations/MathUtil.h"
#include "core/document/CalcSet.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>
#include <string>
#include <utility>
#include <vector>

// Kept apart from the names of the test sources compiled with it in one unit.
namespace uIEC2003Test {

using BasicDecl::cClearfi;
using MathUtil::IsAvail;
using MathUtil::IsNA;
using MathUtil::NA;

namespace {

// Opens fLpAa to the tests: it holds the external level before the lower limit of 20 dB that
// LpAa() applies, so the two differ for quiet points, such as 15 against 20.
class TTestIEC2003 : public tIEC2003 {
public:
    using tIEC2003::fLpAa;
    using tIEC2003::tIEC2003;
};

double lg(double x) {
    return std::log10(x);
}

// A cavitating water point through a DN 100 valve into a steel pipe.
void SetWater(tIEC2003& e, int32_t standard) {
    e.SetPhase(phLiquid);
    // The tests use 2 for the 2005 method and 3 for the 2015 one; with 0 and 1 the levels stay
    // undefined.
    e.SetNoiseStandard(standard);
    e.Setqm(36000);
    e.Setp1(10);
    // The drop ratio is (10 - 5) / (10 - 1) = 5/9, about 0.556. It exceeds the onset ratio of 0.4
    // given by Setzy, so the point cavitates; raising zy to 0.7 or p2 to 9 ends that.
    e.Setp2(5);
    e.Setpv1(1);
    e.Setrho1(1000);
    e.Setcf1(1400);
    e.Setkv(50);
    e.Setkvs(100);
    // This is the square of the recovery factor: 0.81 stands for FL = 0.9, which the jet diameter
    // uses as 50 * 0.9.
    e.Setfl2(0.81L);
    e.Setzy(0.4L);
    e.Setfd(0.3L);
    e.Setrw(0.25L);
    e.SetAEta(-4.6L);
    e.SetDNV(100);
    e.SetDNV1(100);
    e.SetDiP(100);
    e.SettP(5);
    e.SetcPipe(5000);
}

TEST(IEC2003LimitingDrop, ReducedInletPressureAndChokedDrop) {
    Extended dpc, p1pv;
    // The inlet pressure is lowered to 10 - 0.88 * 1 = 9.12. The drop is the ratio 0.5 times this,
    // but at most FL squared times it, 0.81 * 9.12 = 7.39.
    tIEC2003::Calculatedpc(dpc, p1pv, 0.81L, 10, 1, NA(), 0.5L);
    EXPECT_NEAR(double(p1pv), 9.12, 1E-12); // FF = 0.88
    EXPECT_NEAR(double(dpc), 4.56, 1E-12);  // min(4.56, 7.39)
    // With FL squared at 0.3 the limit of 2.736 lies under 4.56, so the limit decides.
    tIEC2003::Calculatedpc(dpc, p1pv, 0.3L, 10, 1, NA(), 0.5L);
    EXPECT_NEAR(double(dpc), 0.3 * 9.12, 1E-12);
    // With the critical pressure of water FF = 0.96 − 0.28·√(pv/pc) ≈ 0.94.
    tIEC2003::Calculatedpc(dpc, p1pv, 0.81L, 10, 1, 220.64L, 0.5L);
    // With a vapour pressure of 1, FF is just what was taken off the inlet pressure of 10.
    const double FF = 10 - double(p1pv);
    EXPECT_NEAR(FF, 0.96 - 0.28 * std::sqrt(1 / 220.64), 1E-12);
    EXPECT_NEAR(FF, 0.94, 0.005);

    // Inlet and vapour pressure must both be above zero. The outputs still hold numbers from the
    // call before, so NA here means that they were cleared and not merely left alone.
    for (auto [p1, pv] : {std::pair{10.0L, 0.0L}, {0.0L, 1.0L}, {-1.0L, 1.0L}}) {
        tIEC2003::Calculatedpc(dpc, p1pv, 0.81L, p1, pv, NA(), 0.5L);
        EXPECT_TRUE(IsNA(dpc));
        EXPECT_TRUE(IsNA(p1pv));
    }
}

TEST(IEC2003LimitingDrop, NoVapourPressureLeavesEveryResultFromTheVelocityOnUndefined) {
    TTestIEC2003 e;
    SetWater(e, 3);
    // Reading the external level first fills the chain with kept results, which the zero vapour
    // pressure then has to reach.
    EXPECT_TRUE(IsAvail(e.LpAa()));
    e.Setpv1(0);
    EXPECT_TRUE(IsNA(e.dpc()));
    for (Extended v : {e.uVC(), e.Wm(), e.etat(), e.etac(), e.etal(), e.wa(), e.Lpi(), e.La1(),
                       e.fpt(), e.fp(), e.TLfp(), e.LpAa(), e.LwAa(), e.LaTot()})
        EXPECT_TRUE(IsNA(v));
    EXPECT_TRUE(IsNA(e.LpiSpectrum().Sum()));
    EXPECT_TRUE(IsNA(e.LpAaSpectrum().Sum()));
    // The ring frequency and the wall do not depend on the flow.
    EXPECT_TRUE(IsAvail(e.fr()));
}

TEST(IEC2003StreamPower, VelocityPowerAndTurbulentEfficiency) {
    Extended uVC, Wm, etat;
    // The velocity is sqrt(2E5 * 4.56 / (0.81 * 1000)), about 33.56 m/s, where 1E5 turns bar into
    // Pa.
    tIEC2003::CalculateuVC(uVC, 4.56L, 1000, 0.81L);
    EXPECT_NEAR(double(uVC), 33.6, 0.05);
    // 36000 kg/h is 10 kg/s, so 0.81 * 0.5 * 10 * u² is 4560 W, given in kW. FL squared cancels
    // against the one in the velocity, which is why the power has the same number as the drop
    // here.
    tIEC2003::Calculatewm(Wm, 36000, uVC, 0.81L);
    EXPECT_NEAR(double(Wm), 4.56, 1E-12);
    // The 2005 method takes 1E-4 * u / c and needs no exponent; the 2015 method takes 10 to the
    // power of the exponent, here -4.6, in place of 1E-4.
    tIEC2003::Calculateetat(etat, uVC, 1400, NA(), 2);
    EXPECT_NEAR(double(etat), 2.4E-6, 0.005E-6);
    tIEC2003::Calculateetat(etat, uVC, 1400, -4.6L, 3);
    EXPECT_NEAR(double(etat), std::pow(10, -4.6) * double(uVC) / 1400, 1E-18);
    for (int32_t standard : {0, 1}) {
        tIEC2003::Calculateetat(etat, uVC, 1400, -4.6L, standard);
        EXPECT_TRUE(IsNA(etat));
    }

    Extended wa;
    // In the 2005 method rw scales the sound power: 1E-5 * 4 * 0.25 = 1E-5.
    tIEC2003::Calculatewa(wa, 1E-5L, 4, 0.25L, 2);
    EXPECT_NEAR(double(wa), 1E-5, 1E-18);
    tIEC2003::Calculatewa(wa, 1E-5L, 4, NA(), 3); // rw is not used
    EXPECT_NEAR(double(wa), 4E-5, 1E-18);
}

TEST(IEC2003StreamPower, EngineFollowsTheLastStageValues) {
    TTestIEC2003 e;
    SetWater(e, 2);
    const double x = 5.0 / 9.0;
    EXPECT_NEAR(double(e.p1pv()), 9.12, 1E-12);
    EXPECT_NEAR(double(e.dpc()), x * 9.12, 1E-12);
    const double u = std::sqrt(2E5 * x * 9.12 / (0.81 * 1000));
    EXPECT_NEAR(double(e.uVC()), u, 1E-9);
    EXPECT_NEAR(double(e.Wm()), 0.81 * 0.5 * 10 * u * u * 0.001, 1E-9);
    EXPECT_NEAR(double(e.etat()), 1E-4 * u / 1400, 1E-15);
    // Jet diameter 0.0049·Fd·√(C·FL) in m.
    EXPECT_NEAR(double(e.dJet()), 0.0049 * 0.3 * std::sqrt(50 * 0.9), 1E-12);

    // A change of FL² reaches the drop through the stage value.
    e.Setfl2(0.5L);
    // FL squared at 0.5 now lies below the ratio 5/9 and limits the drop to 4.56. In the velocity
    // the 0.5 cancels, leaving sqrt(2E5 * 9.12 / 1000), about 42.7.
    EXPECT_NEAR(double(e.dpc()), 0.5 * 9.12, 1E-12);
    EXPECT_NEAR(double(e.uVC()), std::sqrt(2E5 * 9.12 / 1000), 1E-9);
}

TEST(IEC2003Cavitation, EfficiencyAndPeakFrequencies) {
    Extended etac, fpc, fp;
    // No cavitation below xFz.
    tIEC2003::Calculateetac(etac, 1E-6L, 0.4L, 0.3L, 10, 7, 3, 0.81L);
    EXPECT_TRUE(IsNA(etac));
    tIEC2003::Calculatefpc(fpc, 1000, 0.3L, 0.4L);
    EXPECT_TRUE(IsNA(fpc));
    // A missing cavitation peak leaves the turbulent peak as the result.
    tIEC2003::Calculatefp(fp, 1000, fpc);
    EXPECT_DOUBLE_EQ(double(fp), 1000);

    // At the onset xF = xFz: no cavitating share, fpc = 6·fpt.
    tIEC2003::Calculateetac(etac, 1E-6L, 0.4L, 0.4L, 10, 6, 3.6L, 0.81L);
    EXPECT_DOUBLE_EQ(double(etac), 0);
    tIEC2003::Calculatefpc(fpc, 1000, 0.4L, 0.4L);
    EXPECT_NEAR(double(fpc), 6000, 1E-9);
    tIEC2003::Calculatefp(fp, 1000, fpc);
    EXPECT_NEAR(double(fp), 6000, 1E-9);

    // The inputs are an onset of 0.4, a ratio of 0.6, p1 - p2 = 6 and a limiting drop of 5. So
    // exp(2) is exp(5 * 0.4), 0.6 / 0.4 is (1 - onset) / (1 - ratio), 1.5 is ratio / onset and 0.2
    // is their difference. The result is about 3.4E-6, more than three times the turbulent
    // efficiency.
    tIEC2003::Calculateetac(etac, 1E-6L, 0.4L, 0.6L, 10, 4, 5, 0.81L);
    const double expect = 0.32 * 1E-6 * std::sqrt(6 / (5 * 0.4)) * std::exp(2.0) *
                          std::sqrt(0.6 / 0.4) * std::pow(1.5, 5) * std::pow(0.2, 1.5);
    EXPECT_NEAR(double(etac), expect, 1E-15);
    // A ratio of 1 makes 1 - ratio zero in a denominator, so the efficiency is NA.
    tIEC2003::Calculateetac(etac, 1E-6L, 0.4L, 1, 10, 0, 5, 0.81L);
    EXPECT_TRUE(IsNA(etac));

    Extended etal;
    // The total is the sum of both shares, and a missing cavitation share counts as nothing.
    tIEC2003::Calculateetal(etal, 1E-6L, NA());
    EXPECT_DOUBLE_EQ(double(etal), 1E-6);
    tIEC2003::Calculateetal(etal, 1E-6L, 2E-6L);
    EXPECT_DOUBLE_EQ(double(etal), 3E-6);
}

TEST(IEC2003Cavitation, OnsetTakesTheCavitationBranchOfTheSpectrum) {
    tSpectrum s(nullptr, 0);
    tTerzBand turb, cav;
    tIEC2003::CalculateLpiSpectrum(s, turb, 0.39L, 0.4L, 120, 1000, NA(), 1E-6L, NA(), 1E-6L, 3);
    // At xF = xFz the cavitation branch weighs its part by ηc/η.
    tIEC2003::CalculateLpiSpectrum(s, cav, 0.4L, 0.4L, 120, 1000, 6000, 1E-6L, 1E-6L, 2E-6L, 3);
    // Index 19 is the third-octave band at 1000 Hz; likewise 22 is the one at 2000 Hz and 32 the
    // last.
    const size_t i1k = 19;
    // The band lies right at the turbulent peak of 1000 Hz, where the shape is 0.25 * 1 + 1 =
    // 1.25, so it holds 120 - 8 - 0.97 = 111.03.
    EXPECT_NEAR(double(turb[i1k]), 120 - 8.0 - 10 * lg(1.25), 1E-9);
    const double dLt = -8.0 - 10 * lg(1.25);
    // The same band lies at 1/6 of the cavitation peak, which gives dLc = -9 - 11.68 = -20.68.
    // Each part has the weight 1E-6 / 2E-6 = 0.5, and the band falls to about 108.3.
    const double fc = 1000.0 / 6000.0;
    const double dLc = -9.0 - 10 * lg(std::pow(fc, -1.5) + 0.25 * std::pow(fc, 1.5));
    EXPECT_NEAR(double(cav[i1k]),
                120 + 10 * lg(0.5 * std::pow(10, dLt / 10) + 0.5 * std::pow(10, dLc / 10)), 1E-9);
    // For levels the octave value is its middle third-octave band plus 5 dB, not a sum over three
    // bands.
    EXPECT_NEAR(double(s.Values(hz1000)), double(cav[i1k]) + 5, 1E-9);

    // The 2005 shape constants; other standards none.
    tIEC2003::CalculateLpiSpectrum(s, turb, 0.3L, 0.4L, 120, 1000, NA(), NA(), NA(), NA(), 2);
    EXPECT_NEAR(double(turb[i1k]), 120 - 8.1 - 10 * lg(1.25), 1E-9);
    tIEC2003::CalculateLpiSpectrum(s, turb, 0.3L, 0.4L, 120, 1000, NA(), NA(), NA(), NA(), 0);
    EXPECT_NEAR(double(turb[i1k]), 120 - 10 * lg(1.25), 1E-9);

    // Missing inputs clear it.
    tIEC2003::CalculateLpiSpectrum(s, turb, 0.3L, 0.4L, NA(), 1000, NA(), NA(), NA(), NA(), 3);
    EXPECT_TRUE(IsNA(turb[i1k]));
    EXPECT_TRUE(IsNA(s.Values(hz1000)));
}

// The bands are kept for the last inputs: a call after a call with one input
// changed gives the bands of its own inputs, and a failing call in between
// leaves nothing behind.
TEST(IEC2003Cavitation, SpectrumFollowsEveryInputBetweenRepeatedCalls) {
    struct TInputs {
        Extended xF, xFz, Lpi, fpt, fpc, etat, etac, eta;
        int32_t Standard;
    };
    const TInputs base{0.45L, 0.4L, 120, 1000, 6000, 1E-6L, 1E-6L, 2E-6L, 3};
    std::vector<TInputs> variants(9, base);
    variants[0].xF = 0.3L; // below the onset
    variants[1].xFz = 0.5L; // no longer cavitating
    variants[2].Lpi = 121;
    variants[3].fpt = 1100;
    variants[4].fpc = 6100;
    variants[5].etat = 1.1E-6L;
    variants[6].etac = 1.1E-6L;
    variants[7].eta = 2.1E-6L;
    variants[8].Standard = 2;
    // The spectrum and the bands are new in each call, so anything carried over from one call to
    // the next can come only from inside the static function.
    const auto bands = [](const TInputs& In) {
        tSpectrum s(nullptr, 0);
        tTerzBand fi;
        tIEC2003::CalculateLpiSpectrum(s, fi, In.xF, In.xFz, In.Lpi, In.fpt, In.fpc, In.etat,
                                       In.etac, In.eta, In.Standard);
        return std::make_pair(fi, s.Values(hz1000));
    };
    const auto reference = bands(base);
    const size_t i1k = 19;
    ASSERT_TRUE(IsAvail(reference.first[i1k]));
    for (size_t k = 0; k < variants.size(); ++k) {
        SCOPED_TRACE(k);
        const auto changed = bands(variants[k]);
        // Each variant has to move the 1000 Hz band, or the equality checks below could not tell a
        // stale answer from a right one.
        EXPECT_NE(changed.first[i1k], reference.first[i1k]);
        TInputs failing = variants[k];
        failing.Lpi = NA();
        EXPECT_TRUE(IsNA(bands(failing).first[i1k]));
        // A cavitating point without viscosity fails only band by band.
        TInputs noViscosity = base;
        noViscosity.eta = 0;
        EXPECT_TRUE(IsNA(bands(noViscosity).first[i1k]));
        // Exact equality is meant: both sets are asked for again after two failing calls, and a
        // repeated answer must match the first one to the last digit.
        EXPECT_EQ(bands(variants[k]), changed);
        EXPECT_EQ(bands(base), reference);
    }
}

TEST(IEC2003Strouhal, SeatDiameterLowNoiseModifierAndOverrule) {
    // The seat diameter enters in metres, 80 mm as 0.08. Fd is left out of this base so that it
    // can be multiplied on as Fd^0.75.
    const double base =
        0.036 * 0.81 * 50 / (std::pow(0.4, 1.5) * 0.08 * 0.08) * std::pow(1E-5 / 9.12, 0.57);
    Extended Stp;
    // Without d0 the smaller of DN and DN1.
    tIEC2003::CalculateStp(Stp, 0.81L, 0.3L, 50, 0.4L, 80, 100, NA(), 10, 9.12L, NA());
    EXPECT_NEAR(double(Stp), base * std::pow(0.3, 0.75), 1E-9 * base);
    tIEC2003::CalculateStp(Stp, 0.81L, 0.3L, 50, 0.4L, 80, NA(), NA(), 10, 9.12L, NA());
    EXPECT_NEAR(double(Stp), base * std::pow(0.3, 0.75), 1E-9 * base);
    // The inlet pressure has no substitute, unlike the diameters: without it the result is NA.
    tIEC2003::CalculateStp(Stp, 0.81L, 0.3L, 50, 0.4L, 80, 100, NA(), NA(), 9.12L, NA());
    EXPECT_TRUE(IsNA(Stp));

    TTestIEC2003 e;
    SetWater(e, 3);
    // DNV1 stays at 100, so the engine takes the smaller 80 as the seat, as the static calls did.
    e.SetDNV(80);
    e.SetDiP(80);
    const double x = 5.0 / 9.0;
    const double s03 = 0.036 * 0.81 * 50 * std::pow(0.3, 0.75) /
                       (std::pow(0.4, 1.5) * 0.08 * 0.08) * std::pow(1E-5 / 9.12, 0.57);
    EXPECT_NEAR(double(e.Stp()), s03, 1E-9 * s03);
    EXPECT_NEAR(double(e.fpt()), s03 * double(e.uVC()) / double(e.dJet()), 1E-6);
    // With the ratio 5/9 and the onset 0.4 this is about 1.45 * fpt, so the cavitation peak lies
    // above the turbulent one and becomes fp.
    EXPECT_NEAR(double(e.fpc()),
                6 * double(e.fpt()) * std::pow((1 - x) / 0.6, 2) * std::pow(0.4 / x, 2.5), 1E-6);
    EXPECT_DOUBLE_EQ(double(e.fp()), double(e.fpc()));

    e.SetLowNoiseDesign(lnPerforatedPlug);
    EXPECT_NEAR(double(e.Stp()), s03, 1E-9 * s03); // not without the correction
    e.SetUseLNCorrection(true);
    // For the perforated plug 0.41 replaces the Fd of 0.3, which raises the result by a factor of
    // about 1.26. The Fd input then has no effect on it, so setting 0.9 changes nothing.
    const double s41 = s03 * std::pow(0.41 / 0.3, 0.75);
    EXPECT_NEAR(double(e.Stp()), s41, 1E-9 * s41);
    e.Setfd(0.9L);
    EXPECT_NEAR(double(e.Stp()), s41, 1E-9 * s41);

    e.SetStp(0.5L, true);
    EXPECT_DOUBLE_EQ(double(e.Stp()), 0.5);
    // Both inputs go into the computed number, but the overruled 0.5 stands. The peak frequency
    // still moves with Fd, through the jet diameter.
    e.Setfd(0.5L);
    e.Setzy(0.3L);
    EXPECT_DOUBLE_EQ(double(e.Stp()), 0.5);
    EXPECT_NEAR(double(e.fpt()), 0.5 * double(e.uVC()) / double(e.dJet()), 1E-6);
    e.SetStp(0.7L, false); // not stored without the mark
    // Neither 0.7 nor the former 0.5 may come back: dropping the mark returns to the computed
    // value.
    EXPECT_TRUE(std::abs(double(e.Stp()) - 0.7) > 1E-3);
    EXPECT_TRUE(std::abs(double(e.Stp()) - 0.5) > 1E-3);
}

TEST(IEC2003TransmissionLoss, RingFrequencyTermsAndWallDensity) {
    // The first argument is the ring frequency, the second the frequency asked for. With q = f /
    // fr the term is -20 lg(q^1.5 + 1/q): q = 1 gives 2 and -6.02, q = 4 gives 8.25 and -18.3, q =
    // 0.25 gives 4.125 and -12.3.
    EXPECT_NEAR(double(tIEC2003::DeltaTL(1000, 1000)), -6.02, 0.005);
    EXPECT_NEAR(double(tIEC2003::DeltaTL(1000, 4000)), -18.3, 0.05);
    EXPECT_NEAR(double(tIEC2003::DeltaTL(1000, 250)), -12.3, 0.05);
    EXPECT_TRUE(IsNA(tIEC2003::DeltaTL(NA(), 250)));

    TTestIEC2003 e;
    // A wall density that was not set, or was set back to NA, is taken as 7850 kg/m³.
    EXPECT_DOUBLE_EQ(double(e.rhoP()), 7850);
    e.SetrhoP(8000);
    EXPECT_DOUBLE_EQ(double(e.rhoP()), 8000);
    e.SetrhoP(NA());
    SetWater(e, 3);
    // The ring frequency is the wave speed over the circumference, 5000 / (pi * 0.1 m), about
    // 15915 Hz. The loss there is about -46.5 dB; losses are negative and are added to levels.
    const double fr = 5000 / (std::numbers::pi * 0.1);
    EXPECT_NEAR(double(e.fr()), fr, 1E-9);
    const double TLfr = -10 - 10 * lg(5000 * 7850 * 5 / (443.499 * 100));
    EXPECT_NEAR(double(e.TLfr()), TLfr, 1E-9);
    const double f = double(e.fp());
    EXPECT_NEAR(double(e.TLfp()), TLfr - 20 * lg(std::pow(f / fr, 1.5) + fr / f), 1E-9);
    // 1000 Hz is far below the ring frequency, so the term fr / f = 15.9 dominates and the loss
    // reaches about -70.5 dB.
    const tTerzBand tl = e.TL_fi();
    EXPECT_NEAR(double(tl[19]), TLfr - 20 * lg(std::pow(1000 / fr, 1.5) + fr / 1000), 1E-9);
    // A per-band quantity passes unchanged into the octave band.
    EXPECT_DOUBLE_EQ(double(e.RrSpectrum().Values(hz1000)), double(tl[19]));

    // Pipe and valve diameter are both cleared, so no diameter is left for the ring frequency, and
    // the loss and the external level become NA with it.
    e.SetDiP(0);
    e.SetDNV(0);
    EXPECT_TRUE(IsNA(e.fr()));
    EXPECT_TRUE(IsNA(e.RrSpectrum().Values(hz1000)));
    EXPECT_TRUE(IsNA(e.LpAa()));
}

TEST(IEC2003Levels, CavitationRiseAndInternalLevel) {
    // The cavitation rise is the difference of the two levels, 93 - 90 = 3. A rise of 0.05 is too
    // small to count and comes back as NA.
    EXPECT_NEAR(double(tIEC2003::CalculateLa2(93, 90)), 3, 1E-12);
    EXPECT_TRUE(IsNA(tIEC2003::CalculateLa2(90.05L, 90)));
    EXPECT_TRUE(IsNA(tIEC2003::CalculateLa2(NA(), 90)));

    TTestIEC2003 e;
    SetWater(e, 3);
    const double wa = double(e.wa());
    EXPECT_NEAR(wa, double(e.etal() * e.Wm()), 1E-15);
    // The power is in kW, hence one factor of 1000 to get W; the other 1000 is the density, 1400
    // the speed of sound and 0.01 the squared pipe diameter in m².
    EXPECT_NEAR(double(e.Lpi()), 10 * lg(3.2E9 * wa * 1000 * 1000 * 1400 / 0.01), 1E-9);
    // La1 is the turbulent part of the internal level and La2 what cavitation adds, so together
    // they must give Lpi.
    EXPECT_NEAR(double(e.La1() + e.La2()), double(e.Lpi()), 1E-9);
    EXPECT_NEAR(double(e.La1()), double(e.Lpi()) + 10 * lg(double(e.etat() / e.etal())), 1E-9);

    // Below the onset there is no cavitation share.
    e.Setzy(0.7L);
    EXPECT_TRUE(IsNA(e.etac()));
    EXPECT_DOUBLE_EQ(double(e.etal()), double(e.etat()));
    EXPECT_TRUE(IsNA(e.La2()));
    EXPECT_DOUBLE_EQ(double(e.fp()), double(e.fpt()));
}

TEST(IEC2003Levels, ExternalLevelAndItsLowerLimit) {
    TTestIEC2003 e;
    SetWater(e, 2);
    const double L0 = double(e.LpAa());
    // The level falls from the pipe wall to 1 m away: 110 mm is the outer diameter, 100 + 2 * 5,
    // and 2110 mm the diameter 1 m further out on each side. This gives -12.83 dB.
    const double dist = -10 * lg((10 + 100 + 2000) / 110.0);
    // With cavitation of more than 0.1 above the onset the loss takes K·R.
    const double K = 250 * std::pow(double(e.fpc()), 1.5) / std::pow(double(e.fpt()), 2);
    const double R = double(e.etac() / e.etal());
    EXPECT_NEAR(L0, double(e.Lpi() + e.TLfpt()) + 10 * lg(K * R) + dist, 1E-9);
    // The sound power adds the area 3 * pi * 2.1, about 19.8 m², as 12.96 dB; 2.1 m is the pipe
    // diameter of 0.1 m plus 2 m.
    const double w = 10 * lg(3 * std::numbers::pi * 2.1);
    EXPECT_NEAR(double(e.LwAa()), L0 + w, 1E-9);

    // The correction is chosen so that the raw level becomes 15. LpAa() then reports its limit of
    // 20, while the sound power goes on from 15.
    e.SetdLaCo(Extended(15 - L0));
    EXPECT_DOUBLE_EQ(double(e.LpAa()), 20);
    EXPECT_NEAR(double(e.fLpAa), 15, 1E-9);
    EXPECT_NEAR(double(e.LwAa()), 15 + w, 1E-9);
}

TEST(IEC2003Levels, ExternalSpectrumGivesTheLevelOf2015) {
    TTestIEC2003 e;
    SetWater(e, 3);
    // The external bands are internal band plus loss plus distance term, still unweighted. The
    // weights cWfi enter only in the sum that gives LpAa.
    const tTerzBand pi = e.Lpi_fi(), tl = e.TL_fi(), pe = e.Lpe_fi();
    const double dist = -10 * lg((10 + 100 + 2000) / 110.0);
    double s = 0;
    for (size_t i = 0; i < pe.size(); ++i) {
        EXPECT_NEAR(double(pe[i]), double(pi[i] + tl[i]) + dist, 1E-9);
        s += std::pow(10, double(pe[i] + uVDMA79::cWfi[i]) / 10);
    }
    EXPECT_NEAR(double(e.LpAa()), 10 * lg(s), 1E-9);
    EXPECT_NEAR(double(e.LpAaSpectrum().Values(hz2000)), double(pe[22]) + 5, 1E-9);
    EXPECT_NEAR(double(e.LwaaSpectrum().Values(hz2000)),
                double(pe[22]) + 5 + 10 * lg(3 * std::numbers::pi * 2.1), 1E-9);

    // A correction shifts every band.
    e.SetdLaIso(-10);
    EXPECT_NEAR(double(e.Lpe_fi()[22]), double(pe[22]) - 10, 1E-9);
    EXPECT_NEAR(double(e.LpAa()), 10 * lg(s) - 10, 1E-9);
}

// More sets of inputs than results are kept, each differing from the first in
// one input only (the first and the last band among them), asked for twice in
// turn: every answer has the bits of the same computation on a fresh thread.
TEST(IEC2003Levels, ExternalAndTransmissionBandsAreThoseOfAFreshComputationAtEveryRepeat) {
    struct TInputs {
        tTerzBand Lpi, TL;
        Extended Di, tP, dLaCo, dLaIso, dLaLN, dLaPulp;
    };
    TInputs base{};
    {
        // The base bands come from the class's own functions; the spectrum they also fill is not
        // used further.
        tSpectrum s(nullptr, 0);
        tIEC2003::CalculateLpiSpectrum(s, base.Lpi, 0.45L, 0.4L, 120, 1000, 6000, 1E-6L, 1E-6L,
                                       2E-6L, 3);
        tIEC2003::CalculateRRSpectrum(s, base.TL, -60, 15000);
    }
    base.Di = 100;
    base.tP = 5;
    base.dLaCo = -3;
    base.dLaIso = NA();
    base.dLaLN = -2;
    base.dLaPulp = NA();
    // The changes below add to or subtract from the end bands, so those checked here must hold
    // numbers.
    ASSERT_TRUE(IsAvail(base.Lpi[0]) && IsAvail(base.TL[32]));
    std::vector<std::pair<const char*, std::function<void(TInputs&)>>> changes{
        {"first internal band", [](TInputs& In) { In.Lpi[0] += 1; }},
        {"last internal band", [](TInputs& In) { In.Lpi[32] -= 1; }},
        {"internal band undefined", [](TInputs& In) { In.Lpi[19] = NA(); }},
        {"first transmission band", [](TInputs& In) { In.TL[0] -= 1; }},
        {"last transmission band", [](TInputs& In) { In.TL[32] += 1; }},
        {"Di", [](TInputs& In) { In.Di = 150; }},
        {"tP", [](TInputs& In) { In.tP = 8; }},
        {"dLaCo", [](TInputs& In) { In.dLaCo = -4; }},
        {"dLaIso", [](TInputs& In) { In.dLaIso = -10; }},
        {"dLaLN", [](TInputs& In) { In.dLaLN = NA(); }},
        {"dLaPulp", [](TInputs& In) { In.dLaPulp = 1; }},
    };
    // Packs the external bands, the level S and a few octave values into bytes, so that two
    // results are compared bit by bit and not within a tolerance.
    const auto external = [](const TInputs& In) {
        tSpectrum pi(nullptr, 0), rr(nullptr, 0), pa(nullptr, 0), wa(nullptr, 0);
        tVDMA79::FillSpectrum(pi, In.Lpi, true);
        tVDMA79::FillSpectrum(rr, In.TL, false);
        tTerzBand pe;
        Extended S;
        tIEC2003::CalculateLpAaSpectrum(pa, wa, pe, S, pi, In.Lpi, rr, In.TL, In.Di, In.tP,
                                        In.dLaCo, In.dLaIso, In.dLaLN, In.dLaPulp);
        std::vector<unsigned char> bits = NoiseEngineTest::BitsOf(pe);
        for (const std::vector<unsigned char>& b :
             {NoiseEngineTest::BitsOf({S}), NoiseEngineTest::BitsOf({pa.Values(hz500), pa.Values(hz8000), wa.Values(hz2000)})})
            bits.insert(bits.end(), b.begin(), b.end());
        return bits;
    };
    const auto transmission = [](Extended TLfr, Extended fr) {
        tSpectrum s(nullptr, 0);
        tTerzBand tl;
        tIEC2003::CalculateRRSpectrum(s, tl, TLfr, fr);
        std::vector<unsigned char> bits = NoiseEngineTest::BitsOf(tl);
        const std::vector<unsigned char> b = NoiseEngineTest::BitsOf({s.Values(hz1000)});
        bits.insert(bits.end(), b.begin(), b.end());
        return bits;
    };
    // The second round asks again for sets whose kept answers may have been displaced by the
    // eleven changes and ten loss pairs of the first.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        const std::vector<unsigned char> reference = external(base);
        EXPECT_EQ(reference, NoiseEngineTest::OnAFreshThread([&] { return external(base); }));
        for (const auto& [name, change] : changes) {
            SCOPED_TRACE(name);
            TInputs in = base;
            change(in);
            const std::vector<unsigned char> changed = external(in);
            EXPECT_NE(changed, reference);
            EXPECT_EQ(changed, NoiseEngineTest::OnAFreshThread([&] { return external(in); }));
            // Going back to the base after each change catches an answer that was kept for the
            // changed set but is handed out for the base.
            EXPECT_EQ(external(base), reference);
        }
        const std::pair<Extended, Extended> losses[] = {
            {-60, 15000}, {-61, 15000}, {-60, 16000}, {NA(), 15000}, {-60, NA()},
            {-62, 14000}, {-63, 13000}, {-64, 12000}, {-65, 11000}, {-66, 10000}};
        for (const auto& [TLfr, fr] : losses) {
            SCOPED_TRACE(double(TLfr));
            SCOPED_TRACE(double(fr));
            // The init captures give the lambda its own copies of the structured bindings.
            EXPECT_EQ(transmission(TLfr, fr),
                      NoiseEngineTest::OnAFreshThread([&, TLfr = TLfr, fr = fr] { return transmission(TLfr, fr); }));
        }
    }
}

TEST(IEC2003Levels, WithoutAMethodEverythingIsUndefined) {
    // Without a method the turbulent efficiency is already undefined, and the levels, the sound
    // power and the spectra follow it.
    for (int32_t standard : {0, 1}) {
        TTestIEC2003 e;
        SetWater(e, standard);
        EXPECT_TRUE(IsNA(e.etat()));
        EXPECT_TRUE(IsNA(e.Lpi()));
        EXPECT_TRUE(IsNA(e.LpAa()));
        EXPECT_TRUE(IsNA(e.LwAa()));
        EXPECT_TRUE(IsNA(e.LpiSpectrum().Sum()));
        EXPECT_TRUE(IsNA(e.LpAaSpectrum().Values(hz1000)));
        EXPECT_TRUE(IsNA(e.Lpe_fi()[19]));
    }
}

TEST(IEC2003Total, ResistorsSilencerAndTheWeightedSumOf2015) {
    TTestIEC2003 e;
    SetWater(e, 3);
    e.SetLaRes(70);
    e.SetUseResistors(true);
    e.SetResistorType(rtSilencerIndirect);
    // With the indirect silencer the total level is 0 and not NA, while the total bands are
    // undefined.
    EXPECT_DOUBLE_EQ(double(e.LaTot()), 0);
    EXPECT_TRUE(IsNA(e.LpeTot_fi()[19]));

    e.SetResistorType(rtSingleHole); // 0 dB for a liquid
    // Only bands 19 and 22 get a resistor level. The others stay NA, to show that a total band
    // needs both of its parts.
    tTerzBand res = cClearfi;
    res[19] = 60;
    res[22] = 65;
    e.SetLpeRes_fi(res);
    const tTerzBand pe = e.Lpe_fi();
    // The total level is read before the total bands; EveryResult keeps the same order.
    const Extended total = e.LaTot();
    double s = 0;
    int n = 0;
    for (size_t i = 0; i < pe.size(); ++i) {
        if (IsNA(res[i])) {
            EXPECT_TRUE(IsNA(e.LpeTot_fi()[i]));
            continue;
        }
        const double band =
            10 * lg(std::pow(10, double(pe[i]) / 10) + std::pow(10, double(res[i]) / 10));
        EXPECT_NEAR(double(e.LpeTot_fi()[i]), band, 1E-9);
        s += std::pow(10, (band + double(uVDMA79::cWfi[i])) / 10);
        ++n;
    }
    // Guards the loop above: exactly the two filled bands must have gone into the sum.
    EXPECT_EQ(n, 2);
    EXPECT_NEAR(double(total), 10 * lg(s), 1E-9);

    // The 2005 method keeps the sum of the single levels.
    e.SetNoiseStandard(2);
    const double L = double(e.LpAa());
    // The 7.0 is the resistor level 70 divided by 10. It is added to the single level, so the
    // resistor bands set above play no part here.
    EXPECT_NEAR(double(e.LaTot()), 10 * lg(std::pow(10, L / 10) + std::pow(10, 7.0)), 1E-9);
    e.SetLaRes(NA());
    EXPECT_TRUE(IsNA(e.LaTot()));
}

TEST(IEC2003Cache, UnchangedInputsKeepTheResultsAndChangesReachThem) {
    TTestIEC2003 e;
    SetWater(e, 3);
    const Extended L = e.LpAa();
    // Setting the same values once more counts as no change, so the kept level must stay valid.
    SetWater(e, 3);
    EXPECT_TRUE(e.CalcSet().GetValid(tVDMA79::ciLpAa));
    EXPECT_DOUBLE_EQ(double(e.LpAa()), double(L));
    e.Setqm(72000);
    EXPECT_FALSE(e.CalcSet().GetValid(tVDMA79::ciLpAa));
    // Twice the flow is twice the stream power, so the level rises by 10 lg 2 = 3.01 dB.
    EXPECT_NEAR(double(e.LpAa()), double(L) + 10 * lg(2), 1E-9);
    e.SettP(10);
    // A wall of 10 mm instead of 5 mm damps more, so the level must drop below the one just read.
    EXPECT_LT(double(e.LpAa()), double(L) + 10 * lg(2));
}

} // namespace

// ------------------------------------------------------- one input at a time

namespace {

// Every result of the engine and of its base, to compare a used engine with
// a fresh one.
std::vector<Extended> EveryResult(tIEC2003& e) {
    // Entries are identified only by their position, so the order must not depend on the state of
    // the engine. A new getter is covered only once it is listed here.
    std::vector<Extended> r;
    for (Extended v :
         {e.dpc(),    e.p1pv(),   e.dJet(),  e.uVC(),     e.Wm(),      e.etat(),    e.etac(),
          e.etal(),   e.wa(),     e.Lpi(),   e.fpt(),     e.fpc(),     e.fp(),      e.fr(),
          e.TLfr(),   e.TLfp(),   e.TLfpt(), e.LwAa(),    e.Stp(),     e.LpAa(),    e.La1(),
          e.La2(),    e.LaTot(),  e.dLaLN(), e.dLaRed(),  e.dLaRes(),  e.dLaPulp(), e.dLaMa(),
          e.p1n(),    e.CnX(),    e.Fl2n(),  e.u(),       e.u2v(),     e.u2r(),     e.uDiP1(),
          e.uDiP2(),  e.PVer(),   e.PVerTot(), e.MaDN(),  e.rho2v(),   e.rho2r(),   e.rhoN(),
          e.DNSug10(), e.DNSug07(), e.DNSug03(), e.DNSugX(), e.DNSug100(), e.cf1()})
        r.push_back(v);
    // Stepping by number relies on the enumerators from hz500 to hz8000 being consecutive.
    for (tSpectrum* s : {&e.LpiSpectrum(), &e.RrSpectrum(), &e.LpAaSpectrum(), &e.LwaaSpectrum()})
        for (int h = hz500; h <= hz8000; ++h)
            r.push_back(s->Values(teHertz(h)));
    // LaTot() is called for its effect and its result is dropped, so that the total bands are read
    // after it, as in the test of the total.
    e.LaTot();
    for (const tTerzBand& band :
         {e.Lpe_fi(), e.Lpi_fi(), e.TL_fi(), e.LpeTot_fi(), e.LpiTot_fi(), e.TLTot_fi()})
        r.insert(r.end(), band.begin(), band.end());
    return r;
}

// Each input of the liquid engine changed alone, to a value that matters at
// the starting points below.
std::vector<NoiseEngineTest::tInputChange<tIEC2003>> LiquidChanges() {
    std::vector<NoiseEngineTest::tInputChange<tIEC2003>> changes =
        NoiseEngineTest::CommonInputChanges<tIEC2003>();
    // NoiseStandard swaps 2 and 3, so it is a real change at the 2005 start as well as at the 2015
    // ones. A new entry needs a value that differs from the starting points, or it tests nothing.
    const std::vector<NoiseEngineTest::tInputChange<tIEC2003>> liquid = {
        {"Phase", [](tIEC2003& e) { e.SetPhase(phMixPhaseV); }},
        {"NoiseStandard", [](tIEC2003& e) { e.SetNoiseStandard(e.NoiseStandard() == 3 ? 2 : 3); }},
        {"SubstanceType", [](tIEC2003& e) { e.SetSubstanceType(stPulpe); }},
        {"LowNoiseDesign", [](tIEC2003& e) { e.SetLowNoiseDesign(lnPerforatedPlug); }},
        {"qm", [](tIEC2003& e) { e.Setqm(50000); }},
        {"kv", [](tIEC2003& e) { e.Setkv(70); }},
        {"p2", [](tIEC2003& e) { e.Setp2(3); }},
        {"p2res", [](tIEC2003& e) { e.Setp2res(2); }},
        {"t2", [](tIEC2003& e) { e.Sett2(60); }},
        {"rho1", [](tIEC2003& e) { e.Setrho1(900); }},
        {"rho2Input", [](tIEC2003& e) { e.Setrho2Input(950); }},
        {"rho2r", [](tIEC2003& e) { e.Setrho2r(960); }},
        {"pv1", [](tIEC2003& e) { e.Setpv1(2); }},
        {"rhoNInput", [](tIEC2003& e) { e.SetrhoNInput(1000); }},
        {"zy", [](tIEC2003& e) { e.Setzy(0.3L); }},
        {"fl2", [](tIEC2003& e) { e.Setfl2(0.6L); }},
        {"cf1", [](tIEC2003& e) { e.Setcf1(1300); }},
        {"cF2", [](tIEC2003& e) { e.SetcF2(1300); }},
        {"fd", [](tIEC2003& e) { e.Setfd(0.5L); }},
        {"rw", [](tIEC2003& e) { e.Setrw(0.5L); }},
        {"AEta", [](tIEC2003& e) { e.SetAEta(-4.2L); }},
        {"pcrit", [](tIEC2003& e) { e.Setpcrit(220.64L); }},
        {"Re", [](tIEC2003& e) { e.SetRe(1E5L); }},
        {"d0", [](tIEC2003& e) { e.Setd0(60); }},
        {"Stp", [](tIEC2003& e) { e.SetStp(0.05L, true); }},
    };
    changes.insert(changes.end(), liquid.begin(), liquid.end());
    return changes;
}

// A liquid read without a speed of sound stores 1470 m/s as its input, which
// then stays when the phase changes: the starting points give it one.
void SetWaterWithSoundSpeed(tIEC2003& e, int32_t standard) {
    SetWater(e, standard);
    e.SetcF2(1400);
}

const NoiseEngineTest::tStarts<tIEC2003>& LiquidStarts() {
    static const NoiseEngineTest::tStarts<tIEC2003> starts = {
        {"2015", [](tIEC2003& e) { SetWaterWithSoundSpeed(e, 3); }},
        {"2005", [](tIEC2003& e) { SetWaterWithSoundSpeed(e, 2); }},
        {"no cavitation",
         [](tIEC2003& e) {
             SetWaterWithSoundSpeed(e, 3);
             // The ratio becomes (10 - 9) / (10 - 1) = 1/9, well under the onset of 0.4, so this
             // start covers the turbulent branch alone.
             e.Setp2(9);
         }},
        {"multi-stage",
         [](tIEC2003& e) {
             SetWaterWithSoundSpeed(e, 3);
             // Three stages with their own Cn and Fl2n, together with a resistor level, bring the
             // stage and resistor inputs into play at this start.
             e.SetValveClass(vcMultiStageStd);
             e.SetnSt(3);
             e.SetCn(80);
             e.SetFl2n(0.7L);
             e.SetUseResistors(true);
             e.SetLaRes(75);
         }},
    };
    return starts;
}

} // namespace

TEST(IEC2003Cache, EachInputChangedAloneGivesTheResultsOfAFreshEngine) {
    // The changes are tried from each of the four starts. A result that kept an old value, because
    // its dependence on an input was not followed, would differ from that of the fresh engine.
    NoiseEngineTest::ExpectEachChangeLikeAFreshEngine<tIEC2003>(LiquidStarts(), LiquidChanges(),
                                                                EveryResult);
}

} // namespace uIEC2003Test
