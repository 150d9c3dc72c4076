/*
 * Checks the tISA89 valve noise engine in two ways: its static Calculate functions are called
 * directly with hand-worked numbers, and whole engines are filled by SetGas and read through their
 * getters. Getters compute on demand and keep their results, so many tests read, change one input
 * and read again to see what was recomputed. Noise standards 2 and 3 are expected to give the
 * results of the 2000 method, 4 those of the 2010 method, and 0 and 1 no noise result. TTestISA89
 * and TIsentropicDocument replace intermediate values or the medium, and the last tests compare
 * used engines with fresh ones.
 */
#include "modulebase/uISA89.h"

#include "NoiseEngineTestSupport.h"

#include "base/declarations/MathUtil.h"
#include "core/document/CalcSet.h"
#include "core/framework/UBasicCalculation.h"
#include "core/substances/CustomSCMSubstances.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>
#include <string>
#include <vector>

// Kept apart from the names of the test sources compiled with it in one unit.
namespace uISA89Test {

using MathUtil::IsAvail;
using MathUtil::IsNA;
using MathUtil::NA;

namespace {

constexpr Extended cPi = std::numbers::pi_v<long double>;

Extended lg(Extended x) {
    return std::log10(x);
}

// Opens the protected reads and lets a test pin chosen intermediate values.
class TTestISA89 : public tISA89 {
public:
    using tISA89::GetAlpha;
    using tISA89::GetcVC;
    using tISA89::GetMaJet5;
    using tISA89::GetpVCc;
    using tISA89::Getwa;
    using tISA89::tISA89;

    // While this is NA the engine works out its own p1n; an available value replaces it. The pins
    // are plain fields, so writing one invalidates nothing: set it before the engine first reads a
    // result that depends on it.
    Extended Pinnedp1n = NA();
    Extended PinnedMa2 = NA();
    Extended PinnedMaDN = NA();
    // A separate switch is needed for the two Mach numbers because NA is itself one of the values
    // the tests pin.
    bool PinMach = false;

    Extended CachedLpAa() const { return fLpAa; }
    // Writes the cached level and marks its slot valid, so the next LpAa() takes it as already
    // computed. Call it after the setters and after any read that could compute the level, or the
    // pinned value may be replaced.
    void PinLpAa(Extended L) {
        fLpAa = L;
        FCalcSet->MakeValid(ciLpAa);
    }
    const tTerzBand& TotalTL() const { return fTLTot_fi; }

protected:
    // The pin is looked up on each call, but results already derived from an earlier p1n stay
    // cached.
    Extended Getp1n() override { return IsAvail(Pinnedp1n) ? Pinnedp1n : tISA89::Getp1n(); }
    // Ma2 is a by-product of computing dLaMa, so the replacement has to fill both and mark the
    // slot valid as the real method would. The 1 only has to be an available number; the tests
    // that pin read HighVelocity().
    Extended GetdLaMa() override {
        if (!PinMach) return tISA89::GetdLaMa();
        FCalcSet->MakeValid(ciDLaMa);
        fMa2 = PinnedMa2;
        fdLaMa = 1;
        return fdLaMa;
    }
    Extended GetMaDN() override { return PinMach ? PinnedMaDN : tISA89::GetMaDN(); }
};

// A document medium with a property engine of its own: every isentropic
// state it is asked for lies at -50 °C.
class TIsentropicDocument : public TCustomSCMSubstances {
public:
    // Shows whether the medium was asked at all and whether a second read was served from the
    // cache.
    int Calls = 0;
    Extended LastS = NA(), LastP = NA();
    // The constant -50 °C is far from the ideal-gas result of about -16 °C for the same state, so
    // a test can tell which path produced tvc. The arguments are recorded to check the entropy and
    // pressure the engine passes in.
    void CalculateRhoIsentrop(Extended& rhoS, Extended& t, Extended p, Extended s) override {
        ++Calls;
        LastS = s;
        LastP = p;
        rhoS = 5;
        t = -50;
    }
};

// Air-like gas through a DN 100 valve: κ 1.4, p1 10 bar, FL² 0.81.
void SetGas(tISA89& e, int32_t Standard, Extended p2) {
    e.SetPhase(phGas);
    e.SetNoiseStandard(Standard);
    e.Setkappa1(1.4L);
    // Pressures are in bar, temperatures in °C, mass flow in kg/h and diameters in mm, as the
    // conversions in the expected values below show (1E5, 273.15, 3600).
    e.Setp1(10);
    e.Setp2(p2);
    e.Sett1(20);
    e.Setrho1(11.9L);
    e.Setqm(10000);
    e.Setkv(100);
    e.Setkvs(120);
    e.Setfl2(0.81L);
    e.Setfd(0.5L);
    e.Setrw(0.25L);
    // Strouhal number and exponent set here count only under standard 4; standards 2 and 3 report
    // 0.2 and -4.6 whatever is stored.
    e.SetStp(0.2L);
    e.SetAeta(-3.8L);
    e.SetcPipe(5000);
    e.SetrhoP(7800);
    e.SettP(5);
    e.SetDNV(100);
    e.SetcF2(330);
}

// The 2010 method with an outlet flow above Mach 0.3 through a DN 50 valve
// into a 100 mm pipe.
void SetFastOutletGas(tISA89& e) {
    SetGas(e, 4, 4);
    // 10 kg/s through a 100 mm pipe at 10 kg/m³ and 340 m/s sound speed gives Ma2 = 10 / (0.00785
    // · 10 · 340) = 0.37, above the 0.3 limit that switches the outlet noise on.
    e.Setqm(36000);
    e.SetDiP(100);
    e.SetDNV(50);
    e.Setrho2Input(10);
    e.SetcF2(340);
}

// Every published single value, to compare engines.
std::vector<Extended> Results(tISA89& e) {
    // Elements of a braced list are evaluated from left to right, so two engines are read in the
    // same order and equal positions hold the same quantity. Regime and HighVelocity are converted
    // to numbers to fit the one vector.
    return {Extended(e.Regime()),
            e.etaL(),
            e.Wm(),
            e.fp(),
            e.fr(),
            e.Lpi(),
            e.Lwi(),
            e.tvc(),
            e.pvcx(),
            e.TL(),
            e.Ma2(),
            e.dLaMa(),
            e.MaVC(),
            e.MaJet(),
            e.LpAa0m(),
            e.LpAe(),
            e.LpAa(),
            e.uP(),
            e.uR(),
            e.WmR(),
            e.fpR(),
            e.etaR(),
            e.WaR(),
            e.LpiR(),
            e.TLR(),
            e.LpeR(),
            e.Stp(),
            e.Aeta(),
            Extended(e.HighVelocity())};
}

using NoiseEngineTest::ExpectSame;

bool AllNA(const tTerzBand& a) {
    // A single available band is enough to fail, so a partly filled array does not pass as
    // cleared.
    for (Extended v : a)
        if (IsAvail(v)) return false;
    return true;
}

bool SpectrumCleared(tSpectrum& s) {
    // Stepping through an int and casting back relies on the enumerators from hz500 to hz8000
    // being consecutive.
    for (int h = hz500; h <= hz8000; ++h)
        if (IsAvail(s.Values(teHertz(h)))) return false;
    return true;
}

} // namespace

// ------------------------------------------------------- regimes and jets

TEST(ISA89Regime, CharacteristicPressuresOfAirAtTenBar) {
    const Extended k = 1.4L, kk = k / (k - 1);
    Extended pvcc, p2c, p2b, p2ce;
    // Each result feeds the next, so the order matters: pvcc = 10 · (2/2.4)^3.5 = 5.28, then p2c =
    // 10 - 0.81 · (10 - 5.28) = 6.18, and p2b and p2ce need both. With 5.28/6.18 = 0.855, p2ce is
    // 10 / (22 · 0.855) = 0.53.
    tISA89::CalculatePvcc(pvcc, 10, k, kk);
    tISA89::CalculateP2c(p2c, 10, 0.81L, pvcc);
    tISA89::Calculatep2b(p2b, 10, p2c, pvcc, k, kk);
    tISA89::Calculatep2ce(p2ce, 10, pvcc, p2c);
    EXPECT_NEAR(double(pvcc), 5.28, 0.005);
    EXPECT_NEAR(double(p2c), 6.18, 0.005);
    EXPECT_NEAR(double(pvcc / p2c), 0.855, 0.0005);
    EXPECT_NEAR(double(p2b), 3.60, 0.005);
    EXPECT_NEAR(double(p2ce), 0.53, 0.005);

    TTestISA89 e;
    SetGas(e, 2, 5);
    EXPECT_NEAR(double(e.GetAlpha()), 0.855, 0.0005);
    EXPECT_NEAR(double(e.GetpVCc()), 5.28, 0.005);
}

TEST(ISA89Regime, DownstreamPressureSelectsTheRegime) {
    const struct {
        Extended p2;
        teRegime regime;
    } cases[] = {{7, re1}, {6, re2}, {4, re3}, {2, re4}, {0.4L, re5}, {10, reUndef}, {12, reUndef}};
    for (const auto& c : cases) {
        tISA89 e;
        SetGas(e, 2, c.p2);
        EXPECT_EQ(e.Regime(), c.regime) << double(c.p2);
    }
    // A missing characteristic pressure leaves the regime undefined.
    teRegime r = re3;
    tISA89::CalculateRegime(r, 10, 5, NA(), NA(), NA(), NA());
    EXPECT_EQ(r, reUndef);
}

// With p2 equal to p1 everything that depends on the regime is NA, yet cVC and Wm need only the
// inlet state and the mass flow. cVC = sqrt(2 · 1.4/2.4 · 10E5/11.9) = 313 m/s, and 2.78 kg/s at
// that speed carry about 136 kW.
TEST(ISA89Regime, NoFlowLeavesTheNoiseUndefinedButNotTheStreamPower) {
    TTestISA89 e;
    SetGas(e, 2, 10);
    ASSERT_EQ(e.Regime(), reUndef);
    EXPECT_TRUE(IsNA(e.etaL()));
    EXPECT_TRUE(IsNA(e.fp()));
    EXPECT_TRUE(IsNA(e.Lpi()));
    EXPECT_TRUE(IsNA(e.LpAa()));
    EXPECT_TRUE(IsNA(e.LpAe()));
    const Extended cvc = std::sqrt(2 * 1.4L / 2.4L * 10 * 1E5L / 11.9L);
    EXPECT_NEAR(double(e.GetcVC()), double(cvc), 1E-9);
    EXPECT_NEAR(double(e.Wm()), double(10000.0L / 3600 * cvc * cvc / 2 / 1000), 1E-9);
}

TEST(ISA89Jet, TheEdition2010CapsTheJetMachNumber) {
    const Extended k = 1.4L, kk1 = (k - 1) / k;
    // The cap follows from a pressure ratio of 22: 22^(0.4/1.4) = 2.42, and sqrt(5 · 1.42) = 2.66.
    // That ratio is reached at p2ce, 0.53 bar for p1 = 10, so the cap can only bite in regime V.
    const Extended mj5 = std::sqrt(2 / (k - 1) * (std::pow(22.0L, kk1) - 1));
    EXPECT_NEAR(double(mj5), 2.66, 0.005);
    Extended raw, capped;
    tISA89::CalculateMaJet_2003(raw, k, 10, 0.855L, 0.1L, kk1, re5);
    tISA89::CalculateMaJet_2008(capped, k, 10, 0.855L, 0.1L, kk1, re5);
    // Guards the test itself: if the uncapped value were not above the limit, the next check would
    // not show any capping.
    ASSERT_GT(raw, mj5);
    EXPECT_NEAR(double(capped), double(mj5), 1E-12);
    // A smaller jet Mach number stays.
    tISA89::CalculateMaJet_2008(capped, k, 10, 0.855L, 4, kk1, re3);
    tISA89::CalculateMaJet_2003(raw, k, 10, 0.855L, 4, kk1, re3);
    EXPECT_NEAR(double(capped), double(raw), 1E-12);
    // No jet in regime I.
    tISA89::CalculateMaJet_2008(capped, k, 10, 0.855L, 7, kk1, re1);
    EXPECT_TRUE(IsNA(capped));

    TTestISA89 e;
    // 0.2 bar is below p2ce, so the whole engine is in regime V and has to return the capped value
    // under standard 4.
    SetGas(e, 4, 0.2L);
    EXPECT_NEAR(double(e.MaJet()), double(mj5), 1E-12);
    EXPECT_NEAR(double(e.GetMaJet5()), double(mj5), 1E-12);
    // The 2000 method uses its own regime-V jet Mach number.
    e.SetNoiseStandard(2);
    EXPECT_GT(e.MaJet(), mj5);
    // GetMaJet5 gives the same limit under both methods; what changes with the standard is whether
    // MaJet is held to it.
    EXPECT_NEAR(double(e.GetMaJet5()), double(mj5), 1E-12);
}

// ---------------------------------------------------- transmission loss

TEST(ISA89TransmissionLoss, SmallPipeCorrectionOfTheEdition2010) {
    // The correction is flat at both ends: 9 dB at 40 mm, falling through 1.54 dB at 100 mm to 0
    // near 168 mm, and still 0 at 200 mm.
    EXPECT_DOUBLE_EQ(double(tISA89::CalculateDeltaTL(40)), 9.0);
    EXPECT_NEAR(double(tISA89::CalculateDeltaTL(50)), 8.99, 0.005);
    EXPECT_NEAR(double(tISA89::CalculateDeltaTL(100)), 1.54, 0.005);
    EXPECT_NEAR(double(tISA89::CalculateDeltaTL(168.1L)), 0, 0.01);
    EXPECT_DOUBLE_EQ(double(tISA89::CalculateDeltaTL(200)), 0.0);

    // The 2010 loss at DN 200 has no correction; at DN 40 it is 9 dB lower
    // than without one.
    Extended a, b;
    // The ring frequency is passed as a fixed 10000 instead of being derived from the diameter, so
    // the two calls differ only by the small-pipe correction.
    tISA89::CalculateTL(a, 2000, 10000, 5000, 330, 200, 5, 10, 7800, 4);
    tISA89::CalculateTL(b, 2000, 10000, 5000, 330, 40, 5, 10, 7800, 4);
    EXPECT_NEAR(double(a - b), 9.0, 1E-12);
    // The 2010 loss needs the pipe density and gives NA without it, whereas the 2000 test below
    // passes NA for it and still expects a number. Standard 1 has no loss formula and gives NA as
    // well.
    tISA89::CalculateTL(a, 2000, 10000, 5000, 330, 40, 5, 10, NA(), 4);
    EXPECT_TRUE(IsNA(a));
    tISA89::CalculateTL(a, 2000, 10000, 5000, 330, 40, 5, 10, 7800, 1);
    EXPECT_TRUE(IsNA(a));
}

TEST(ISA89TransmissionLoss, FrequencyTermsOfTheEdition2000) {
    // Above fr and fg both G terms are 1.
    const Extended fr = 5000 / (cPi * 0.1L);
    Extended TL;
    tISA89::CalculateTL(TL, 1E6L, fr, 5000, 330, 100, 5, 10, NA(), 2);
    // r = 0.066 here, which makes the loss about -94 dB. The loss is a negative number throughout
    // and is added to the internal level, not subtracted.
    const Extended r = 330 / (0.005L * 1E6L);
    EXPECT_NEAR(double(TL), double(10 * lg(7.6E-7L * r * r / (10 * 330 / 415.0L + 1))), 1E-9);
}

// ------------------------------------------------- Mach-number correction

TEST(ISA89Mach, OutletMachCorrectionIsCappedAtMachPointThree) {
    // Di 100 mm, ρ2 10 kg/m³, c2 340 m/s: qm = Ma2·3600·π·0.01·10·340/4.
    const Extended per = 3600 * cPi * 0.01L * 10 * 340 / 4;
    const struct {
        Extended ma2, dLaMa;
    } cases[] = {{0.5L, 16 * lg(1 / 0.7L)}, {0.3L, 16 * lg(1 / 0.7L)}, {0.2L, 16 * lg(1 / 0.8L)}};
    for (const auto& c : cases) {
        Extended L, m;
        tISA89::CalculateDLaMa(L, m, c.ma2 * per, 100, 10, 340, true);
        // Only the correction is capped, not the reported Mach number: at 0.5 the function returns
        // m = 0.5 but L = 16·lg(1/0.7) = 2.48 dB, the same L as at 0.3.
        EXPECT_NEAR(double(m), double(c.ma2), 1E-12);
        EXPECT_NEAR(double(L), double(c.dLaMa), 1E-9);
    }
    Extended L, m;
    tISA89::CalculateDLaMa(L, m, 0.2L * per, 100, 10, 340, true);
    EXPECT_NEAR(double(L), 1.55, 0.005);
    tISA89::CalculateDLaMa(L, m, 0.5L * per, 100, 10, 340, true);
    EXPECT_NEAR(double(L), 2.48, 0.005);
    // A zero pipe diameter would mean dividing by a zero area, so both outputs become NA.
    tISA89::CalculateDLaMa(L, m, per, 0, 10, 340, true);
    EXPECT_TRUE(IsNA(L));
    EXPECT_TRUE(IsNA(m));

    // The engine corrects also with the switch off.
    tISA89 e;
    SetGas(e, 2, 4);
    e.SetUseMaCorrection(false);
    EXPECT_TRUE(IsAvail(e.dLaMa()));
}

TEST(ISA89Levels, MultiStageValveRaisesTheInternalLevel) {
    TTestISA89 e;
    SetGas(e, 2, 4);
    // Replaces the 10 bar from SetGas. With the pinned stage pressure of 16 the ratio is 20/16 =
    // 1.25, so the extra level is 0.969 / 1.0905 = 0.89 dB.
    e.Setp1(20);
    e.SetValveClass(vcMultiStageStd);
    e.SetnSt(3);
    e.Pinnedp1n = 16;
    Extended plain;
    // Feeds the static formula with the engine's own intermediate values, so the difference to
    // Lpi() is the multi-stage term alone.
    tISA89::CalculateLpi(plain, e.Getwa(), e.rho2v(), e.cF2(), e.DiP(), e.dLaMa(), 2);
    ASSERT_TRUE(IsAvail(plain));
    EXPECT_NEAR(double(e.Lpi() - plain), double(10 * lg(1.25L) / std::pow(2.0L, 0.125L)), 1E-9);
    EXPECT_NEAR(double(e.Lpi() - plain), 0.89, 0.005);
}

// ---------------------------------------------------- floors and standards

TEST(ISA89Levels, FloorsOfTheExternalLevels) {
    Extended L;
    tISA89::CalculateLpAa0m(L, 0, 0, NA(), NA(), NA(), NA(), NA(), NA());
    EXPECT_DOUBLE_EQ(double(L), 10.0); // 5 dB is raised
    // The distance term is 10·lg((100 + 2·5 + 2000) / (100 + 2·5)) = 12.8 dB for a 100 mm pipe
    // with a 5 mm wall. 10 - 12.8 is negative and is raised to 0; 80 gives 67.2.
    tISA89::CalculateLpAa(L, 10, 100, 100, 5);
    EXPECT_DOUBLE_EQ(double(L), 0.0);
    tISA89::CalculateLpAa(L, 80, 100, 100, 5);
    EXPECT_NEAR(double(L), double(80 - 10 * lg(2110 / 110.0L)), 1E-9);

    TTestISA89 e;
    SetGas(e, 2, 4);
    e.PinLpAa(15);
    // The 20 dB floor is applied when the level is read; the cached field keeps the 15 it was
    // given.
    EXPECT_DOUBLE_EQ(double(e.LpAa()), 20.0);
    EXPECT_DOUBLE_EQ(double(e.CachedLpAa()), 15.0);
}

TEST(ISA89Standards, IsaEqualsIecOfTheYear2000) {
    // One outlet pressure for each of the five regimes, so agreement in one regime cannot hide a
    // difference in another.
    for (Extended p2 : {7.0L, 6.0L, 4.0L, 2.0L, 0.4L}) {
        tISA89 iec, isa;
        SetGas(iec, 2, p2);
        SetGas(isa, 3, p2);
        const auto a = Results(iec);
        ASSERT_TRUE(IsAvail(iec.LpAa())) << double(p2);
        ExpectSame(a, Results(isa));
    }
}

TEST(ISA89Standards, StandardDecidesStrouhalNumberAndExponent) {
    tISA89 e;
    SetGas(e, 2, 4);
    for (int32_t s : {2, 3}) {
        e.SetNoiseStandard(s);
        EXPECT_DOUBLE_EQ(double(e.Stp()), 0.2);
        EXPECT_DOUBLE_EQ(double(e.Aeta()), -4.6);
    }
    // Stored while standard 3 is active, where Stp() still has to read 0.2. The value shows only
    // after the switch to 4, as does the -3.8 that SetGas stored at the start.
    e.SetStp(0.3L);
    e.SetNoiseStandard(4);
    EXPECT_DOUBLE_EQ(double(e.Stp()), 0.3);
    EXPECT_DOUBLE_EQ(double(e.Aeta()), -3.8);
    EXPECT_TRUE(IsAvail(e.LpAa()));
    for (int32_t s : {0, 1}) {
        e.SetNoiseStandard(s);
        EXPECT_TRUE(IsNA(e.Stp()));
        EXPECT_TRUE(IsNA(e.Aeta()));
        EXPECT_TRUE(IsNA(e.etaL()));
        EXPECT_TRUE(IsNA(e.Lpi()));
        EXPECT_TRUE(IsNA(e.TL()));
        EXPECT_TRUE(IsNA(e.LpAe()));
        EXPECT_TRUE(IsNA(e.LpAa()));
    }
}

TEST(ISA89Standards, StoredOwnerValuesChangeNoResult) {
    for (int32_t s : {2, 4}) {
        tISA89 e;
        SetGas(e, s, 2);
        e.SetDNV(50);
        e.SetDiP(80);
        const auto before = Results(e);
        // These four values are kept for the owner to read back; the comparison shows that setting
        // them leaves every value in Results as it was.
        e.SetLch(120);
        e.SetdH(30);
        e.SetxT(0.7L);
        e.SetdpXc(3);
        EXPECT_DOUBLE_EQ(double(e.xT()), 0.7);
        EXPECT_DOUBLE_EQ(double(e.dpXc()), 3.0);
        ExpectSame(before, Results(e));
    }
}

TEST(ISA89Caching, AChangedInputReachesEveryLevel) {
    tISA89 e;
    SetGas(e, 4, 4);
    const Extended L = e.LpAa(), Lpi = e.Lpi(), TL = e.TL();
    ASSERT_TRUE(IsAvail(L));
    // The sound speed of the pipe wall enters the transmission loss but not the internal level, so
    // Lpi has to stay while TL and the level behind it change.
    e.SetcPipe(4000);
    EXPECT_DOUBLE_EQ(double(e.Lpi()), double(Lpi));
    EXPECT_NE(e.TL(), TL);
    EXPECT_NE(e.LpAa(), L);
    // Switching the edition recomputes the jet and the levels.
    e.SetNoiseStandard(2);
    tISA89 fresh;
    SetGas(fresh, 2, 4);
    // The used engine still holds the changed pipe value, so the fresh one needs it too before the
    // two can be compared.
    fresh.SetcPipe(4000);
    ExpectSame(Results(fresh), Results(e));
}

// ------------------------------------------------------------ outlet noise

TEST(ISA89Outlet, HighVelocityStartsAboveMachPointThree) {
    const struct {
        Extended ma2, madn;
        // The limit is strict, one Mach number above it is enough, and NA counts as not above it:
        // 0.3 with 0.3 is slow, NA with 0.5 is fast.
        bool high;
    } cases[] = {{0.3L, 0.3L, false}, {0.3001L, 0.3L, true}, {0.3L, 0.3001L, true},
                 {NA(), NA(), false}, {NA(), 0.5L, true},    {0.2L, NA(), false}};
    for (const auto& c : cases) {
        // Each case needs a new engine because changing the pins would not clear a flag that is
        // already computed.
        TTestISA89 e;
        SetGas(e, 2, 4);
        e.PinMach = true;
        e.PinnedMa2 = c.ma2;
        e.PinnedMaDN = c.madn;
        EXPECT_EQ(e.HighVelocity(), c.high) << double(c.ma2) << " " << double(c.madn);
    }
}

TEST(ISA89Outlet, PipeAndOutletVelocities) {
    tISA89 e;
    SetGas(e, 2, 4);
    e.Setqm(36000);
    e.SetDiP(100);
    e.SetDNV(50);
    e.Setrho2Input(10);
    e.SetcF2(340);
    ASSERT_NEAR(double(e.Ma2()), 0.37, 0.005);
    ASSERT_TRUE(e.HighVelocity());
    // uP = 10 kg/s / (0.00785 m² · 10 kg/m³) = 127.3 m/s. Through the smaller outlet the speed is
    // held at the sound speed of 340, which gives fpR = 0.2 · 340 / 0.05 = 1360 Hz.
    EXPECT_NEAR(double(e.uP()), 127.3, 0.05);
    EXPECT_DOUBLE_EQ(double(e.uR()), 340.0);
    EXPECT_NEAR(double(e.fpR()), 0.2 * 340 / 0.05, 1E-9);
    EXPECT_NEAR(double(e.etaR()), 1E-3, 1E-12);
    EXPECT_NEAR(double(e.WaR()), double(e.etaR() * e.WmR()), 1E-9);
    EXPECT_TRUE(IsAvail(e.LpeR()));
    // The 2000 method adds the outlet noise to the external level.
    EXPECT_NEAR(double(e.LpAa()), double(UBasicCalculation::SumNoise({e.LpAe(), e.LpeR()})), 1E-9);

    // Equal diameters leave only the 0.2 share of the stream power.
    e.SetDNV(100);
    const Extended uR = e.uR();
    // With both diameters at 100 mm the outlet speed is 127.3 / 0.93 = 136.9 m/s, and the power 10
    // · 136.9² / 2 · 0.2 is about 18.7 kW.
    EXPECT_NEAR(double(uR), double(e.uP() / 0.93L), 1E-9);
    EXPECT_NEAR(double(e.WmR()), double(36000.0L / 3600 * uR * uR / 2 * 0.2L), 1E-6);

    // A slow flow has no outlet noise.
    e.Setqm(10000);
    EXPECT_FALSE(e.HighVelocity());
    EXPECT_TRUE(IsNA(e.uP()));
    EXPECT_TRUE(IsNA(e.LpeR()));
    // Without outlet noise the level is LpAe alone, raised to the 20 dB floor where it is lower.
    EXPECT_DOUBLE_EQ(double(e.LpAa()), double(std::max(20.0L, e.LpAe())));
}

TEST(ISA89Outlet, PipeVelocityIsLimitedToEightTenthsOfSoundSpeed) {
    Extended uP;
    // Ten times the previous flow would mean 1273 m/s, so the limit of 0.8 · 340 = 272 m/s
    // applies. The two calls after it turn off the last flag and drop the sixth argument; either
    // one alone makes the result NA.
    tISA89::CalculateuP(uP, 360000, 100, 10, 340, 0.5L, true);
    EXPECT_DOUBLE_EQ(double(uP), 0.8 * 340);
    tISA89::CalculateuP(uP, 36000, 100, 10, 340, 0.5L, false);
    EXPECT_TRUE(IsNA(uP));
    tISA89::CalculateuP(uP, 36000, 100, 10, 340, NA(), true);
    EXPECT_TRUE(IsNA(uP));
}

// ------------------------------------------------------------------ spectra

TEST(ISA89Spectra, BandOfTheInternalSpectrum) {
    // At twice the peak frequency the first factor is 2 and the second 1 + 0.25^1.7 = 1.095, so
    // the band is 100 - 8 - 3.4 = 88.6 dB. The variant chosen by true, used for the outlet noise,
    // is checked only to 0.05 dB at this point.
    EXPECT_NEAR(double(tISA89::CalculateLpiF(2000, 100, 1000, false, 8, tISA89::cIEC2000)),
                double(100 - 8 - 10 * lg(2 * (1 + std::pow(0.25L, 1.7L)))), 1E-12);
    EXPECT_NEAR(double(tISA89::CalculateLpiF(2000, 100, 1000, true, 8, tISA89::cIEC2000)), 88.6,
                0.05);
    // A zero peak frequency gives NA because the band depends on f/fp.
    EXPECT_TRUE(IsNA(tISA89::CalculateLpiF(2000, 100, 0, false, 8, tISA89::cIEC2010)));
}

TEST(ISA89Spectra, TheBandsFallOffAboveThePeakByTheExponentOfTheEdition) {
    // IEC 60534-8-3:2010: Lpi − 8 − 10·lg((1 + (f/(2·fp))^2.5)·(1 + (fp/(2·f))^1.7));
    // the 2000 method keeps the square. At and below twice the peak frequency
    // the two agree; above it the 2010 spectrum lies lower.
    struct Case {
        Extended f;
        int32_t Standard;
        // The value of (f/(2·fp)) raised to the exponent of the standard, for fp = 1000: at 8000
        // Hz the ratio is 4, so 4^2.5 = 32 against 4² = 16. That puts the 2010 band 10·lg(33/17) =
        // 2.9 dB lower.
        Extended Rise;
    };
    const Case cases[] = {
        {2000, tISA89::cIEC2010, 1},    {2000, tISA89::cIEC2000, 1},
        {8000, tISA89::cIEC2010, 32},   {8000, tISA89::cIEC2000, 16},
        {8000, tISA89::cISA1989, 16},   {500, tISA89::cIEC2010, std::pow(0.25L, 2.5L)},
    };
    for (const Case& c : cases) {
        const Extended expected =
            100 - 8 - 10 * lg((1 + c.Rise) * (1 + std::pow(1000 / (2 * c.f), 1.7L)));
        EXPECT_NEAR(double(tISA89::CalculateLpiF(c.f, 100, 1000, false, 8, c.Standard)),
                    double(expected), 1E-9)
            << double(c.f) << " " << c.Standard;
    }
}

TEST(ISA89Spectra, ZeroPeakFrequencyClearsTheInternalSpectrum) {
    tISA89 e;
    SetGas(e, 4, 4);
    // Fills the spectrum first; without this read the cleared bands further down could simply
    // never have been computed.
    ASSERT_TRUE(IsAvail(e.LpiSpectrum().Values(hz1000)));
    e.SetStp(0);
    ASSERT_DOUBLE_EQ(double(e.fp()), 0.0);
    EXPECT_TRUE(SpectrumCleared(e.LpiSpectrum()));
    EXPECT_TRUE(AllNA(e.Lpi_fi()));
    EXPECT_TRUE(IsNA(e.LpAa()));
}

TEST(ISA89Spectra, TheEdition2010BuildsTheExternalLevelFromBands) {
    tISA89 e;
    SetGas(e, 4, 4);
    // Copies, not references, so the old bands are still there for comparison after an input is
    // changed.
    const tTerzBand lpi = e.Lpi_fi(), tl = e.TL_fi(), lpe = e.Lpe_fi();
    Extended s = 0;
    for (size_t i = 0; i < lpe.size(); ++i) {
        const Extended E = lpi[i] + tl[i] - 10 * lg(2110 / 110.0L);
        EXPECT_NEAR(double(lpe[i]), double(E), 1E-9) << i;
        // The external level is the energetic sum of the bands after the weighting cWfi is added
        // to each; the bands in lpe themselves carry no weighting.
        s += std::pow(10.0L, (E + uVDMA79::cWfi[i]) / 10);
    }
    EXPECT_NEAR(double(e.LpAe()), double(10 * lg(s)), 1E-9);
    EXPECT_DOUBLE_EQ(double(e.LpAa()), double(std::max(20.0L, e.LpAe())));
    // Octave bands of the external spectrum are the band levels plus 5 dB.
    EXPECT_NEAR(double(e.LpAaSpectrum().Values(hz1000)), double(lpe[19] + 5), 1E-12);
    EXPECT_NEAR(double(e.TLSpectrum().Values(hz1000)), double(tl[19]), 1E-12);
    EXPECT_TRUE(SpectrumCleared(e.LwAaSpectrum()));
    // The internal spectrum is built around the peak frequency.
    EXPECT_NEAR(double(lpi[19]), double(tISA89::CalculateLpiF(1000, e.Lpi(), e.fp(), false, 8, 4)),
                1E-12);

    // A corrections input shifts every band.
    e.SetdLaIso(-10);
    EXPECT_NEAR(double(e.Lpe_fi()[19]), double(lpe[19] - 10), 1E-9);
}

TEST(ISA89Spectra, ABandAtOrBelowZeroLeavesTheEdition2010LevelUndefined) {
    tISA89 e;
    SetGas(e, 4, 4);
    ASSERT_TRUE(IsAvail(e.LpAe()));
    // An almost vanishing flow keeps Lpi available but pushes some bands to zero or below. One
    // such band is enough to make the whole external chain NA instead of a sum over the remaining
    // bands.
    e.Setqm(1E-9L);
    const tTerzBand lpi = e.Lpi_fi();
    ASSERT_TRUE(IsAvail(e.Lpi()));
    bool low = false;
    for (Extended v : lpi)
        low = low || (IsAvail(v) && v <= 0);
    // Confirms that the tiny flow really produced such a band; otherwise the checks that follow
    // would test something else.
    ASSERT_TRUE(low);
    EXPECT_TRUE(IsNA(e.LpAe()));
    EXPECT_TRUE(IsNA(e.LpAa()));
    EXPECT_TRUE(AllNA(e.Lpe_fi()));
    EXPECT_TRUE(SpectrumCleared(e.LpAaSpectrum()));
}

TEST(ISA89Spectra, TheEdition2000BuildsNoExternalSpectrum) {
    tISA89 e;
    SetGas(e, 4, 4);
    ASSERT_TRUE(IsAvail(e.LpAaSpectrum().Values(hz1000)));
    for (int32_t s : {2, 3}) {
        e.SetNoiseStandard(s);
        // Reading the spectrum computes nothing.
        e.LpAaSpectrum();
        e.Lpe_fi();
        EXPECT_FALSE(e.CalcSet().GetValid(tISA89::ciLpAa));
        // Computing the level under the 2000 method must empty the external spectrum left over
        // from standard 4, not merely leave it unfilled.
        ASSERT_TRUE(IsAvail(e.LpAa()));
        EXPECT_TRUE(SpectrumCleared(e.LpAaSpectrum()));
        EXPECT_TRUE(SpectrumCleared(e.LwAaSpectrum()));
        EXPECT_TRUE(AllNA(e.Lpe_fi()));
        // Refills the spectrum, so the next pass of the loop again starts with old bands that have
        // to be cleared.
        e.SetNoiseStandard(4);
        ASSERT_TRUE(IsAvail(e.LpAaSpectrum().Values(hz1000)));
    }
}

TEST(ISA89Spectra, OutletNoiseJoinsTheInternalSpectrum) {
    tISA89 e;
    SetFastOutletGas(e);
    ASSERT_TRUE(e.HighVelocity());
    const tTerzBand lpi = e.Lpi_fi();
    // Both parts of the 1000 Hz band are rebuilt separately, the valve with Lpi and fp, the outlet
    // with LpiR and fpR and the other spectrum shape, and then added energetically.
    const Extended valve = tISA89::CalculateLpiF(1000, e.Lpi(), e.fp(), false, 8, 4);
    const Extended outlet = tISA89::CalculateLpiF(1000, e.LpiR(), e.fpR(), true, 8, 4);
    EXPECT_NEAR(double(lpi[19]), double(UBasicCalculation::SumNoise({valve, outlet})), 1E-9);
    // An incomplete outlet chain leaves every band undefined.
    e.SetDNV(NA());
    EXPECT_TRUE(e.HighVelocity());
    EXPECT_TRUE(AllNA(e.Lpi_fi()));
    EXPECT_TRUE(IsNA(e.LpAa()));
}

// ------------------------------------------------------------------- totals

TEST(ISA89Totals, ResistorLevelAddsEnergetically) {
    TTestISA89 e;
    SetGas(e, 4, 4);
    tTerzBand res;
    res.fill(50);
    e.SetLpiRes_fi(res);
    e.SetLpeRes_fi(res);
    e.SetTLRes_fi(res);
    e.SetLaRes(80);
    // The spectra are brought up to date before the level is pinned.
    const tTerzBand lpi = e.Lpi_fi(), tl = e.TL_fi(), lpe = e.Lpe_fi();
    e.PinLpAa(80);
    // Two equal levels add up to 3 dB more, so 80 and 80 give 83.
    EXPECT_NEAR(double(e.LaTot()), double(80 + 10 * lg(2.0L)), 1E-9);
    EXPECT_NEAR(double(e.LpiTot_fi()[19]), double(UBasicCalculation::SumNoise({lpi[19], 50})),
                1E-9);
    EXPECT_NEAR(double(e.LpeTot_fi()[19]), double(UBasicCalculation::SumNoise({lpe[19], 50})),
                1E-9);
    // TotalTL() returns the stored field without computing anything, so it has to be read after
    // the total getters above. TLTot_fi() instead gives the engine's own loss, without the
    // resistor's 50.
    EXPECT_NEAR(double(e.TotalTL()[19]), double(UBasicCalculation::SumNoise({tl[19], 50})), 1E-9);
    EXPECT_NEAR(double(e.TLTot_fi()[19]), double(tl[19]), 1E-12);

    // A resistor correction lowers the valve's share.
    e.SetUseResistors(true);
    e.SetResistorType(rtSilencerDirect);
    // Read again after the setters, so the check does not depend on the pinned 80 surviving them.
    // With this resistor type the valve counts 5 dB less in the total.
    const Extended L = e.LpAa();
    EXPECT_NEAR(double(e.LaTot()), double(UBasicCalculation::SumNoise({L - 5, 80})), 1E-9);
}

TEST(ISA89Totals, SilencerOverRoofWithoutAddedNoise) {
    TTestISA89 e;
    SetGas(e, 4, 4);
    e.SetLaRes(80);
    e.SetResistorType(rtSilencerIndirect);
    e.SetAddNoise(false);
    // With an indirect silencer and no added noise the total is a plain 0 and the band totals are
    // NA. This still needs a resistor level: once LaRes is NA the total is NA too.
    EXPECT_DOUBLE_EQ(double(e.LaTot()), 0.0);
    EXPECT_TRUE(AllNA(e.LpiTot_fi()));
    EXPECT_TRUE(AllNA(e.LpeTot_fi()));
    EXPECT_TRUE(AllNA(e.TotalTL()));
    // The property still reads the engine's own loss.
    EXPECT_TRUE(IsAvail(e.TLTot_fi()[19]));

    e.SetLaRes(NA());
    EXPECT_TRUE(IsNA(e.LaTot()));
    EXPECT_TRUE(AllNA(e.LpiTot_fi()));
}

// ----------------------------------------------------------- vena contracta

TEST(ISA89VenaContracta, DocumentMediumGivesTheIsentropicTemperature) {
    TIsentropicDocument document;
    // The engine reaches the document through the parent of its module. The declaration order
    // matters: locals are destroyed in reverse, so the child goes before its parent. The other way
    // round, Qt's parent would delete an object living on the stack.
    QObject module(&document);
    tISA89 e(&module);
    SetGas(e, 2, 7);
    e.Sets1(6.8L);
    ASSERT_EQ(e.Regime(), re1);
    EXPECT_DOUBLE_EQ(double(e.tvc()), -50.0);
    EXPECT_EQ(document.Calls, 1);
    EXPECT_DOUBLE_EQ(double(document.LastS), 6.8);
    // Below choking the pressure is p1 - (p1 - p2)/FL² = 10 - 3/0.81 = 6.30 bar, which is also
    // what the medium has to be asked for.
    const Extended pvc = 10 - 3 / 0.81L;
    EXPECT_NEAR(double(document.LastP), double(pvc), 1E-9);
    EXPECT_NEAR(double(e.pvcx()), double(pvc), 1E-9);

    // A medium without a property engine of its own is not asked.
    e.SetSubstanceType(stOthers);
    // (6.30/10)^(0.4/1.4) = 0.876, so 293.15 K becomes 256.9 K or about -16.3 °C. The call counter
    // staying at 1 shows that the document was not asked again.
    const Extended ideal = std::pow(pvc / 10, 0.4L / 1.4L) * 293.15L - 273.15L;
    EXPECT_NEAR(double(e.tvc()), double(ideal), 1E-9);
    EXPECT_EQ(document.Calls, 1);
}

TEST(ISA89VenaContracta, IdealGasStandInKeepsAnAgreeingValue) {
    // The base document has no property engine: the ideal-gas formula
    // stands in, and a new value agreeing to two digits keeps the old one.
    TCustomSCMSubstances document;
    QObject module(&document);
    tISA89 e(&module);
    SetGas(e, 2, 7);
    e.Sets1(6.8L);
    const Extended pvc = 10 - 3 / 0.81L;
    const Extended r = std::pow(pvc / 10, 0.4L / 1.4L);
    const Extended first = e.tvc();
    EXPECT_NEAR(double(first), double(r * 293.15L - 273.15L), 1E-9);
    e.Sett1(21);
    // From 20 to 21 °C the formula moves by only 0.88 K, and the earlier result is kept; at 60 °C
    // it moves by about 35 K and is replaced. The value therefore depends on what was read before,
    // so the read between the setters is part of the test.
    EXPECT_DOUBLE_EQ(double(e.tvc()), double(first));
    e.Sett1(60);
    EXPECT_NEAR(double(e.tvc()), double(r * 333.15L - 273.15L), 1E-9);
}

TEST(ISA89VenaContracta, IdealGasFormulaWithoutDocument) {
    tISA89 e;
    SetGas(e, 2, 7);
    e.Sets1(6.8L);
    const Extended pvc = 10 - 3 / 0.81L;
    EXPECT_NEAR(double(e.tvc()), double(std::pow(pvc / 10, 0.4L / 1.4L) * 293.15L - 273.15L), 1E-9);
    // Choked flow: the critical temperature at the critical pressure.
    e.Setp2(4);
    // 4 bar is below p2c, so p2 no longer matters: the pressure is 10 · (2/2.4)^3.5 = 5.28 bar and
    // the temperature 293.15 · 2/2.4 = 244.3 K, about -28.9 °C.
    EXPECT_NEAR(double(e.pvcx()), double(10 * std::pow(2 / 2.4L, 3.5L)), 1E-9);
    EXPECT_NEAR(double(e.tvc()), double(293.15L * 2 / 2.4L - 273.15L), 1E-9);
}

TEST(ISA89VenaContracta, MultiStageValveDoesNotAskTheMedium) {
    TIsentropicDocument document;
    QObject module(&document);
    TTestISA89 e(&module);
    SetGas(e, 2, 7);
    // The entropy is supplied on purpose: its absence can then not be the reason why the medium is
    // not asked.
    e.Sets1(6.8L);
    e.SetValveClass(vcMultiStageStd);
    e.SetnSt(3);
    e.Pinnedp1n = 9;
    ASSERT_TRUE(IsAvail(e.tvc()));
    EXPECT_EQ(document.Calls, 0);
    // Without FL² the subsonic pressure is the engine's own p_vc.
    EXPECT_NEAR(double(e.pvcx()), double(9 - 2 / 0.81L), 1E-9);
}

// ------------------------------------------------------------------ guards

TEST(ISA89Guards, MissingInputsLeaveResultsUndefined) {
    tISA89 e;
    for (Extended v : Results(e))
        (void)v; // nothing raises
    EXPECT_EQ(e.Regime(), reUndef);
    EXPECT_TRUE(IsNA(e.LpAa()));
    EXPECT_TRUE(IsNA(e.LaTot()));
    EXPECT_TRUE(AllNA(e.Lpi_fi()));
    EXPECT_TRUE(AllNA(e.TL_fi()));
    // A perforated plug has no low-noise correction here.
    SetGas(e, 2, 4);
    e.SetLowNoiseDesign(lnPerforatedPlug);
    EXPECT_TRUE(IsNA(e.dLaLN()));
}

// ------------------------------------------------------- one input at a time

namespace {

// Every result of the engine and of its base, single values, spectra and
// band arrays, to compare a used engine with a fresh one.
std::vector<Extended> EveryResult(tISA89& e) {
    std::vector<Extended> r = Results(e);
    for (Extended v : {e.p1n(), e.CnX(), e.rhoN(), e.rho2v(), e.u(), e.u2v(), e.u2r(), e.uDiP1(),
                       e.uDiP2(), e.PVer(), e.PVerTot(), e.MaDN(), e.LaTot(), e.dLaLN(),
                       e.dLaRed(), e.dLaRes(), e.dLaPulp(), e.DNSug10(), e.DNSug07(), e.DNSug03(),
                       e.DNSugX(), e.DNSug100(), e.Fl2n(), e.rho2r(), e.DiP(), e.DiP1()})
        r.push_back(v);
    // Addresses are taken so that the values are read from the engine's own spectra after all four
    // getters have run.
    for (tSpectrum* s : {&e.LpiSpectrum(), &e.TLSpectrum(), &e.LwAaSpectrum(), &e.LpAaSpectrum()})
        for (int h = hz500; h <= hz8000; ++h)
            r.push_back(s->Values(teHertz(h)));
    // The braced list copies the six arrays and lives as long as the loop, so later getters cannot
    // alter a band that is still to be appended.
    for (const tTerzBand& band :
         {e.Lpi_fi(), e.TL_fi(), e.Lpe_fi(), e.LpiTot_fi(), e.LpeTot_fi(), e.TLTot_fi()})
        r.insert(r.end(), band.begin(), band.end());
    return r;
}

// Each input of the gas engine changed alone, to a value that matters at the
// starting points below.
std::vector<NoiseEngineTest::tInputChange<tISA89>> GasChanges() {
    // The changes shared with other engines come first. An input missing from both lists is not
    // covered by the caching tests, so a new setter needs an entry here.
    std::vector<NoiseEngineTest::tInputChange<tISA89>> changes =
        NoiseEngineTest::CommonInputChanges<tISA89>();
    const std::vector<NoiseEngineTest::tInputChange<tISA89>> gas = {
        {"Phase", [](tISA89& e) { e.SetPhase(phVapour); }},
        {"NoiseStandard", [](tISA89& e) { e.SetNoiseStandard(e.NoiseStandard() == 4 ? 2 : 4); }},
        {"SubstanceType", [](tISA89& e) { e.SetSubstanceType(stOthers); }},
        {"LowNoiseDesign", [](tISA89& e) { e.SetLowNoiseDesign(lnSilentPack); }},
        {"qm", [](tISA89& e) { e.Setqm(14000); }},
        {"kv", [](tISA89& e) { e.Setkv(80); }},
        {"p2", [](tISA89& e) { e.Setp2(e.p2() * 0.8L); }},
        {"p2res", [](tISA89& e) { e.Setp2res(1.5L); }},
        {"t2", [](tISA89& e) { e.Sett2(-10); }},
        {"rho1", [](tISA89& e) { e.Setrho1(14); }},
        {"rho2Input", [](tISA89& e) { e.Setrho2Input(3); }},
        {"rho2r", [](tISA89& e) { e.Setrho2r(2.5L); }},
        {"pv1", [](tISA89& e) { e.Setpv1(50); }},
        {"rhoNInput", [](tISA89& e) { e.SetrhoNInput(1.4L); }},
        {"zy", [](tISA89& e) { e.Setzy(0.6L); }},
        {"fl2", [](tISA89& e) { e.Setfl2(0.5L); }},
        {"cf1", [](tISA89& e) { e.Setcf1(320); }},
        {"cF2", [](tISA89& e) { e.SetcF2(300); }},
        {"s1", [](tISA89& e) { e.Sets1(6.5L); }},
        {"fd", [](tISA89& e) { e.Setfd(0.3L); }},
        {"rw", [](tISA89& e) { e.Setrw(0.5L); }},
        {"Stp", [](tISA89& e) { e.SetStp(0.3L); }},
        {"Aeta", [](tISA89& e) { e.SetAeta(-4.2L); }},
    };
    changes.insert(changes.end(), gas.begin(), gas.end());
    return changes;
}

// The starting points: both methods, a single-stage and a multi-stage valve,
// and a fast outlet flow.
const NoiseEngineTest::tStarts<tISA89>& GasStarts() {
    // Built once and kept until the program ends, which is why handing out a reference is valid.
    static const NoiseEngineTest::tStarts<tISA89> starts = {
        {"2010", [](tISA89& e) { SetGas(e, 4, 4); }},
        {"2000", [](tISA89& e) { SetGas(e, 2, 4); }},
        {"FL2 0.653",
         [](tISA89& e) {
             SetGas(e, 4, 6);
             e.Setfl2(0.653L);
         }},
        {"multi-stage",
         [](tISA89& e) {
             SetGas(e, 4, 4);
             e.SetValveClass(vcMultiStageStd);
             e.SetnSt(3);
             e.SetCn(150);
             e.SetFl2n(0.7L);
             e.SetUseResistors(true);
             e.SetLaRes(75);
         }},
        {"outlet", SetFastOutletGas},
    };
    return starts;
}

} // namespace

// A setter that does not invalidate some dependent result shows up as a difference in EveryResult,
// with the name of the input.
TEST(ISA89Caching, EachInputChangedAloneGivesTheResultsOfAFreshEngine) {
    // FL² alone did not reach a used engine: its stage value was read without
    // marking its slot, so the pressures, the regime and the levels stayed.
    NoiseEngineTest::ExpectEachChangeLikeAFreshEngine<tISA89>(GasStarts(), GasChanges(),
                                                              EveryResult);
}

TEST(ISA89Spectra, InternalBandsAreThoseOfAFreshEngineOnAFreshThreadAtEveryRepeat) {
    // Far more input sets than results are kept, asked for twice in turn.
    const auto bands = [](const std::function<void(tISA89&)>& Start,
                          const std::function<void(tISA89&)>& Change) {
        tISA89 e;
        Start(e);
        if (Change) Change(e);
        // Compared byte for byte: a kept result must be identical to a newly computed one, not
        // just close to it.
        std::vector<unsigned char> bits = NoiseEngineTest::BitsOf(e.Lpi_fi());
        const std::vector<unsigned char> octave = NoiseEngineTest::BitsOf(
            {e.LpiSpectrum().Values(hz500), e.LpiSpectrum().Values(hz8000), e.LpAa()});
        bits.insert(bits.end(), octave.begin(), octave.end());
        return bits;
    };
    const std::vector<NoiseEngineTest::tInputChange<tISA89>> changes = GasChanges();
    // The second round asks for the same inputs again after many others have passed through, when
    // a kept result may have been displaced or overwritten.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        for (const auto& [start, set] : GasStarts()) {
            SCOPED_TRACE(start);
            // nullptr becomes an empty std::function, so the starting point is also tested without
            // any change. The fresh thread begins with no thread-local results, which makes its
            // answer the reference.
            EXPECT_EQ(bands(set, nullptr),
                      NoiseEngineTest::OnAFreshThread([&] { return bands(set, nullptr); }));
            for (const auto& change : changes) {
                SCOPED_TRACE(change.Name);
                EXPECT_EQ(bands(set, change.Apply), NoiseEngineTest::OnAFreshThread([&] {
                              return bands(set, change.Apply);
                          }));
            }
        }
    }
}

} // namespace uISA89Test
