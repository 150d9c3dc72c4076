#include "modules/throttling/uOrificePlates.h"

#include "base/declarations/BasicDecl.h"
#include "base/declarations/MathUtil.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string_view>

// Kept apart from the names of the test sources compiled with it in one unit.
namespace uOrificePlatesEngineTest {

using MathUtil::IsAvail;
using MathUtil::NA;

namespace {

using OP = tOrificePlate;

::testing::AssertionResult Near(Extended actual, Extended expected, Extended absolute) {
    if (IsAvail(actual) && std::fabs(actual - expected) <= absolute)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "actual " << double(actual) << ", expected " << double(expected);
}

// A tenth of the relative tolerance of the setters.
Extended BelowDigits() {
    return 0.1L * std::pow(10.0L, -Extended(BasicDecl::cDigits()));
}

// Water through a 50 mm bore in a 100 mm pipe at ReD 1E5; the pressure drop
// is the target, so the bore is an input.
void SetPlate(tOrificePlate& o) {
    o.SetCanCalc(dcDp);
    o.SetT(20);
    o.SetDi(100);
    o.SetD(50);
    o.SetEta(1E-3L);
    o.SetRho(998);
    o.SetQm(1E5L * 0.9L * std::numbers::pi_v<Extended> * 100 * 1E-3L);
}

TEST(OrificePlateEngine, NewEngineIsASingleHoleIECPlateSolvingForTheBore) {
    tOrificePlate o;
    EXPECT_EQ(o.GetOPType(), otSingleHole);
    EXPECT_EQ(o.GetApproach(), apIEC);
    EXPECT_EQ(o.GetTaps(), tpPipe);
    EXPECT_EQ(o.GetCanCalc(), dcD);
    EXPECT_EQ(o.GetDwOrDp(), dodDp);
    EXPECT_EQ(o.GetnBores(), 1);
    EXPECT_TRUE(o.GetActive());
    EXPECT_FALSE(IsAvail(o.GetDi()));
    EXPECT_FALSE(IsAvail(o.GetEPlate()));
    EXPECT_FALSE(IsAvail(o.GetCStar()));
    EXPECT_EQ(o.GetP(), 0);
    // Missing inputs give undefined results, never an exception.
    EXPECT_FALSE(IsAvail(o.GetDt()));
    EXPECT_FALSE(IsAvail(o.GetBetaT()));
    EXPECT_FALSE(IsAvail(o.GetDit()));
    EXPECT_FALSE(IsAvail(o.GetDa()));
    EXPECT_FALSE(IsAvail(o.GeteCyl()));
    EXPECT_FALSE(IsAvail(o.Getuo()));
    EXPECT_EQ(o.GetReD(), 100000);
    EXPECT_TRUE(std::u16string_view(uOrificePlates::cOPCanCalcText[dcDp]) == u"Δϖ");
}

TEST(OrificePlateEngine, ChangingTheApproachAlwaysMakesASingleHole) {
    for (TEOPApproach to : {apFQ9, apMiller, apIEC}) {
        tOrificePlate o;
        if (to == apIEC) o.SetApproach(apMiller);
        o.SetOPType(otSilencer);
        o.SetApproach(to);
        EXPECT_EQ(o.GetOPType(), otSingleHole) << int(to);
        // The single-hole rules are back: the hole pitch ignores the temperature.
        o.SetARes(0, false);
        o.GetARes();
        o.SetT(50);
        EXPECT_TRUE(o.CalcSet().GetValid(OP::oiARes));
    }
}

TEST(OrificePlateEngine, EqualValuesNeitherInvalidateNorNotify) {
    tOrificePlate o;
    SetPlate(o);
    int calls = 0;
    o.OnResultsChange = [&](QObject* sender) {
        EXPECT_EQ(sender, &o);
        ++calls;
    };
    o.GetBetaT();
    o.SetDi(100 * (1 + BelowDigits()));
    o.SetD(50 * (1 - BelowDigits()));
    // T compares on the absolute scale: a step too small there counts as none.
    o.SetT(20 + 293 * BelowDigits());
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(o.CalcSet().GetValid(OP::oiBetaT));
    EXPECT_EQ(o.GetDi(), 100);
    o.SetT(21);
    o.SetBoreType(btSharpe);
    o.SetBoreType(btSharpe);
    EXPECT_EQ(calls, 2);
    EXPECT_FALSE(o.CalcSet().GetValid(OP::oiDt));
}

TEST(OrificePlateEngine, AHandlerThatChangesAnInputIsNotCalledAgain) {
    tOrificePlate o;
    int calls = 0;
    o.OnResultsChange = [&](QObject*) {
        ++calls;
        o.SetRho(1000);
    };
    o.SetP(10);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(o.GetRho(), 1000);
    EXPECT_TRUE(o.GetActive());
    // EstimatePc invalidates silently.
    o.SetEstimatePc(true);
    EXPECT_EQ(calls, 1);
}

TEST(OrificePlateEngine, WithTheBoreAsTargetAnEnteredBoreChangesNothing) {
    tOrificePlate o;
    o.SetDi(100);
    o.SetEta(1E-3L);
    o.SetDt(50);
    const Extended beta = o.GetBetaT(), C = o.GetC(), alpha = o.GetAlpha();
    EXPECT_TRUE(Near(beta, 0.5L, 1E-15L));
    o.SetD(70);
    EXPECT_EQ(o.GetBetaT(), beta);
    EXPECT_EQ(o.GetC(), C);
    EXPECT_EQ(o.GetAlpha(), alpha);
    EXPECT_EQ(o.GetDt(), 50);
    // Without a bore the coefficient is worked out at the solve's starting β 0.6.
    tOrificePlate start;
    start.SetEta(1E-3L);
    Extended c, unc;
    tOrificePlate::CalculateCPipeTaps(c, unc, 0.6L, 100000, false);
    EXPECT_TRUE(Near(start.GetC(), c, 1E-15L));
}

TEST(OrificePlateEngine, OverruledFl2StaysUntilTheOverruleIsDropped) {
    tOrificePlate o;
    SetPlate(o);
    o.SetFl2(0.5L, true);
    EXPECT_EQ(o.GetFl2(), 0.5L);
    o.SetD(40);
    o.SetnBores(4);
    EXPECT_EQ(o.GetFl2(), 0.5L);
    o.SetFl2(0.7L, false);
    EXPECT_FALSE(o.CalcSet().GetIsOverruled(OP::oiFl2));
    EXPECT_TRUE(o.CalcSet().GetShouldBecalculated(OP::oiFl2));
    EXPECT_NE(o.GetFl2(), 0.7L);
    EXPECT_TRUE(o.CalcSet().GetValid(OP::oiFl2));
}

// The target is made current, one source changes, the target's validity is read.
struct RuleCase {
    const char* what;
    tOPDoCalcRest target;
    TEDwOrDp dwOrDp;
    TEOPApproach approach;
    int32_t item;
    void (*makeCurrent)(tOrificePlate&);
    void (*change)(tOrificePlate&);
    bool invalidated;
};

TEST(OrificePlateEngine, RulesFollowTheTargetTheApproachAndTheInputKind) {
    const RuleCase cases[] = {
        {"dcD: bore from density", dcD, dodDp, apIEC, OP::oiDt,
         [](tOrificePlate& o) { o.SetDt(50); }, [](tOrificePlate& o) { o.SetRho(900); }, true},
        {"dcD: bore ignores D", dcD, dodDp, apIEC, OP::oiDt, [](tOrificePlate& o) { o.SetDt(50); },
         [](tOrificePlate& o) { o.SetD(70); }, false},
        {"dcDp: Dp from Qm", dcDp, dodDp, apIEC, OP::oiDp, [](tOrificePlate& o) { o.SetDp(1); },
         [](tOrificePlate& o) { o.SetQm(5000); }, true},
        {"dcDp: Dw from Dp", dcDp, dodDp, apIEC, OP::oiDw, [](tOrificePlate& o) { o.SetDw(1); },
         [](tOrificePlate& o) { o.SetDp(2); }, true},
        {"dcQm: Dp entered", dcQm, dodDp, apIEC, OP::oiDp, [](tOrificePlate& o) { o.SetDp(1); },
         [](tOrificePlate& o) { o.SetQm(5000); }, false},
        {"dcQm: Qm from Dp", dcQm, dodDp, apIEC, OP::oiQm, [](tOrificePlate& o) { o.SetQm(5000); },
         [](tOrificePlate& o) { o.SetDp(2); }, true},
        {"dcQm: Dp from the entered Dw", dcQm, dodDw, apIEC, OP::oiDp,
         [](tOrificePlate& o) { o.SetDp(1); }, [](tOrificePlate& o) { o.SetDw(2); }, true},
        {"dcQm: Qm from the bore", dcQm, dodDp, apIEC, OP::oiQm,
         [](tOrificePlate& o) { o.SetQm(5000); }, [](tOrificePlate& o) { o.SetDt(40); }, true},
        {"dcN: bores from Qm", dcN, dodDp, apIEC, OP::oiNBores,
         [](tOrificePlate& o) { o.SetnBores(3); }, [](tOrificePlate& o) { o.SetQm(5000); }, true},
        {"dcD: bores from CStar", dcD, dodDp, apIEC, OP::oiNBores,
         [](tOrificePlate& o) { o.SetnBores(3); }, [](tOrificePlate& o) { o.SetCStar(0.7L); },
         true},
        {"dcDp: bores entered", dcDp, dodDp, apIEC, OP::oiNBores,
         [](tOrificePlate& o) { o.SetnBores(3); }, [](tOrificePlate& o) { o.SetQm(5000); }, false},
        {"apFQ9: pressure ratio from Dp", dcQm, dodDp, apFQ9, OP::oiFkDw,
         [](tOrificePlate& o) { o.SetFkDw(0.7L); }, [](tOrificePlate& o) { o.SetDp(2); }, true},
        {"apIEC: pressure ratio fixed", dcQm, dodDp, apIEC, OP::oiFkDw,
         [](tOrificePlate& o) { o.SetFkDw(1); }, [](tOrificePlate& o) { o.SetDp(2); }, false},
        {"apFQ9: C ignores ReD", dcDp, dodDp, apFQ9, OP::oiC, [](tOrificePlate& o) { o.GetC(); },
         [](tOrificePlate& o) { o.SetReD(5000); }, false},
        {"apIEC: C from ReD", dcDp, dodDp, apIEC, OP::oiC, [](tOrificePlate& o) { o.GetC(); },
         [](tOrificePlate& o) { o.SetReD(5000); }, true},
        {"silencer: pitch from T", dcDp, dodDp, apIEC, OP::oiARes,
         [](tOrificePlate& o) {
             o.SetOPType(otSilencer);
             o.GetARes();
         },
         [](tOrificePlate& o) { o.SetT(60); }, true},
    };
    for (const RuleCase& c : cases) {
        tOrificePlate o;
        o.SetApproach(c.approach);
        SetPlate(o);
        o.SetCanCalc(c.target);
        o.SetDwOrDp(c.dwOrDp);
        c.makeCurrent(o);
        ASSERT_TRUE(o.CalcSet().GetValid(c.item)) << c.what;
        c.change(o);
        EXPECT_EQ(!o.CalcSet().GetValid(c.item), c.invalidated) << c.what;
    }
}

TEST(OrificePlateEngine, GeometryAtOperatingTemperature) {
    tOrificePlate o;
    SetPlate(o);
    o.SetAlphaLin(1.2E-5L);
    o.SetAlphaLinRes(1.6E-5L);
    o.SetT(220);
    o.SettP(5);
    EXPECT_TRUE(Near(o.GetDit(), 100 * (1 + 200 * 1.2E-5L), 1E-12L));
    EXPECT_TRUE(Near(o.GetDt(), 50 * (1 + 200 * 1.6E-5L), 1E-12L));
    EXPECT_EQ(o.GetDa(), 110);
    o.SetnBores(4);
    EXPECT_TRUE(Near(o.GetD0(), 2 * o.GetDt(), 1E-12L));
    EXPECT_TRUE(Near(o.GetFdV(), 0.5L, 1E-15L));
    EXPECT_TRUE(Near(o.GetBetaT(), std::min(Extended(1), 2 * o.GetDt() / o.GetDit()), 1E-15L));
    // Velocity in one of the bores.
    const Extended area = std::numbers::pi_v<Extended> / 4 * std::pow(o.GetDt() / 1000, 2);
    EXPECT_TRUE(Near(o.Getuo(), o.GetQm() / 4 / 3600 / 998 / area, 1E-6L));
    // A 45° bore is as long as its cylinder, a sharp bore as the plate.
    o.SetEPlate(8);
    o.SeteCyl(2);
    EXPECT_EQ(o.GeteCyl(), 2);
    o.SetBoreType(btSharpe);
    EXPECT_EQ(o.GeteCyl(), 8);
    // With the bore as target the bore at 20 °C follows the bore found.
    o.SetCanCalc(dcD);
    o.SetDt(51.6L);
    EXPECT_TRUE(Near(o.GetD(), 51.6L / (1 + 200 * 1.6E-5L), 1E-12L));
}

TEST(OrificeDischarge, TapEquationsAtBeta05AndReD1E5) {
    Extended C, unc;
    tOrificePlate::CalculateCRadiusTaps(C, 0.5L, 1E5L);
    EXPECT_TRUE(Near(C, 0.605962L, 5E-7L));
    tOrificePlate::CalculateCPipeTaps(C, unc, 0.5L, 1E5L, true);
    EXPECT_TRUE(Near(C, 0.710790L, 5E-7L));
    EXPECT_EQ(unc, 0.8L);
    tOrificePlate::CalculateCPipeTaps(C, unc, 0.6L, 1E5L, true);
    EXPECT_EQ(unc, 1.6L);
    tOrificePlate::CalculateCPipeTaps(C, unc, NA(), 1E5L, true);
    EXPECT_FALSE(IsAvail(C));
    EXPECT_FALSE(IsAvail(unc));
    tOrificePlate::CalculateCRadiusTaps(C, 0.5L, NA());
    EXPECT_FALSE(IsAvail(C));
    // The engine reads the same through its taps.
    tOrificePlate o;
    SetPlate(o);
    EXPECT_TRUE(Near(o.GetC(), 0.710790L, 5E-7L));
    EXPECT_TRUE(Near(o.GetAlpha(), o.GetC() / std::sqrt(1 - 0.0625L), 1E-15L));
    o.SetTaps(tpRadius);
    EXPECT_TRUE(Near(o.GetC(), 0.605962L, 5E-7L));
}

// Reader-Harris/Gallagher with D and D/2 taps (L1 = 1, L2' = 0.47), D ≥ 71.12 mm.
Extended ReaderHarrisGallagher(Extended b, Extended ReD) {
    const Extended A = std::pow(19000 * b / ReD, 0.8L);
    const Extended M2 = 2 * 0.47L / (1 - b);
    return 0.5961L + 0.0261L * b * b - 0.216L * std::pow(b, 8) +
           0.000521L * std::pow(1E6L * b / ReD, 0.7L) +
           (0.0188L + 0.0063L * A) * std::pow(b, 3.5L) * std::pow(1E6L / ReD, 0.3L) +
           (0.043L + 0.080L * std::exp(-10.0L) - 0.123L * std::exp(-7.0L)) * (1 - 0.11L * A) *
               std::pow(b, 4) / (1 - std::pow(b, 4)) -
           0.031L * (M2 - 0.8L * std::pow(M2, 1.1L)) * std::pow(b, 1.3L);
}

TEST(OrificeDischarge, RadiusTapsStayWithinTheUncertaintyOfTheCurrentEquation) {
    for (Extended b : {0.2L, 0.3L, 0.5L, 0.6L, 0.7L, 0.75L})
        for (Extended ReD : {2E4L, 1E5L, 1E6L, 1E7L}) {
            Extended C;
            tOrificePlate::CalculateCRadiusTaps(C, b, ReD);
            const Extended rhg = ReaderHarrisGallagher(b, ReD);
            const Extended uncertainty = b <= 0.6L ? 0.005L : (1.667L * b - 0.5L) / 100;
            EXPECT_TRUE(Near(C, rhg, uncertainty * rhg)) << double(b) << " " << double(ReD);
        }
}

TEST(OrificeDischarge, AboveBeta077TheCoefficientMovesTowardsOne) {
    Extended C77, C85, unc;
    tOrificePlate::CalculateCPipeTaps(C77, unc, 0.77L, 1E5L, false);
    tOrificePlate::CalculateCPipeTaps(C85, unc, 0.85L, 1E5L, false);
    EXPECT_TRUE(Near(C85, C77 + (0.85L - 0.77L) / 0.23L * (1 - C77), 1E-15L));
    tOrificePlate::CalculateCPipeTaps(C85, unc, 1, 1E5L, false);
    EXPECT_TRUE(Near(C85, 1, 1E-15L));
    tOrificePlate::CalculateCRadiusTaps(C77, 0.77L, 1E5L);
    tOrificePlate::CalculateCRadiusTaps(C85, 0.85L, 1E5L);
    EXPECT_TRUE(Near(C85, C77 + (0.85L - 0.77L) / 0.23L * (1 - C77), 1E-15L));
}

TEST(OrificeDischarge, EarlierMethodTakesAlphaFromTheBoreAndBeta) {
    tOrificePlate o;
    o.SetApproach(apFQ9);
    SetPlate(o);
    o.SetD(10);
    EXPECT_TRUE(Near(o.GetAlpha(), 0.601025L, 1E-15L));
    EXPECT_TRUE(Near(o.GetC(), 0.601025L * std::sqrt(1 - 0.0001L), 1E-15L));
    o.SetBoreType(btSharpe);
    EXPECT_EQ(o.GetAlpha(), 0.815L);
    // An entered α gives C again.
    o.SetAlphaKnown(true);
    o.SetAlpha(0.7L);
    EXPECT_TRUE(Near(o.GetC(), 0.7L * std::sqrt(1 - 0.0001L), 1E-15L));
    EXPECT_EQ(o.GetAlpha(), 0.7L);
}

TEST(OrificeDischarge, SharpBoreWithoutThicknessIsAsLongAsItIsWide) {
    Extended C, alpha, plain, unc;
    tOrificePlate::CalculateCPipeTaps(plain, unc, 0.5L, 1E5L, false);
    tOrificePlate::CalculateC_Miller(C, alpha, 50, NA(), 0.5L, 1E5L, btSharpe, false, false, apIEC,
                                     tpPipe);
    EXPECT_TRUE(Near(0.55L + 0.45L / 12.314L, 0.586544L, 5E-7L));
    EXPECT_TRUE(Near(C, std::min(Extended(1), plain / std::sqrt(0.55L + 0.45L / 12.314L)), 1E-15L));
    EXPECT_TRUE(Near(alpha, C / std::sqrt(1 - 0.0625L), 1E-15L));
    // A 45° bore without a length keeps the tap value; C never exceeds 1.
    tOrificePlate::CalculateC_Miller(C, alpha, 50, NA(), 0.5L, 1E5L, bt45Degree, false, false,
                                     apIEC, tpPipe);
    EXPECT_EQ(C, plain);
    tOrificePlate::CalculateC_Miller(C, alpha, 50, 50, 0.9L, 1E4L, btSharpe, false, false, apIEC,
                                     tpPipe);
    EXPECT_EQ(C, 1);
    // The long-bore factor P(β²) joins in beyond r 1.5.
    // β² 0.25 is taken at its floor 0.3.
    const Extended r = 3;
    const Extended b3 = 0.3L;
    const Extended P3 = -3.802651501L + 55.68356626L * b3 - 251.1228279L * b3 * b3 +
                        555.4924898L * std::pow(b3, 3) - 599.5841835L * std::pow(b3, 4) +
                        252.6843097L * std::pow(b3, 5);
    const Extended F =
        (0.55L + 0.45L / (1 + 11.314L * std::pow(r, 3.5L))) * std::pow(P3 / 1.1L, 1.5L / 3.5L);
    EXPECT_TRUE(Near(tOrificePlate::ThickOrificeC(plain, 50, 150, 0.5L),
                     std::min(Extended(1), plain / std::sqrt(F)), 1E-15L));
}

TEST(OrificeDischarge, WardSmithChangesFormulaAtItsRangeLimits) {
    struct Case {
        Extended r, C;
    };
    const Case cases[] = {{0.9L - 1E-9L, 0.636662L}, {0.9L, 0.770157L}, {2.5L - 1E-9L, 0.80765L},
                          {2.5L, 0.702344L},         {9.5L, 0.0L},      {20, 0.0L}};
    Extended at95 = NA();
    for (const Case& c : cases) {
        Extended C, alpha;
        tOrificePlate::CalculateC_WardSmith(C, alpha, 10, 10 * c.r, 0.5L, btSharpe, false, false);
        if (c.r == 9.5L) at95 = C;
        if (c.C != 0)
            EXPECT_TRUE(Near(C, c.C, 5E-7L)) << double(c.r);
        else
            EXPECT_TRUE(Near(C, at95, 1E-15L)) << double(c.r);
        EXPECT_TRUE(Near(alpha, C / std::sqrt(1 - 0.0625L), 1E-15L));
    }
    Extended C, alpha;
    tOrificePlate::CalculateC_WardSmith(C, alpha, 10, NA(), 0.5L, btSharpe, false, false);
    EXPECT_FALSE(IsAvail(C));
    EXPECT_FALSE(IsAvail(alpha));
}

TEST(OrificeDischarge, DrainHoleEnlargesTheBore) {
    EXPECT_TRUE(Near(tOrificePlate::CalculateDCorr(50, 5, true, fmdOrifice2D8D, dtISO),
                     50 * 1.0055L, 1E-12L));
    EXPECT_TRUE(Near(tOrificePlate::CalculateDCorr(50, 5, true, fmdNozzleISA1932, dtASME),
                     50 * 1.004L, 1E-12L));
    EXPECT_EQ(tOrificePlate::CalculateDCorr(50, 5, false, fmdOrifice2D8D, dtISO), 50);
    EXPECT_EQ(tOrificePlate::CalculateDCorr(50, 5, true, fmdOrifice2D8D, dtOther), 50);
    EXPECT_EQ(tOrificePlate::CalculateDCorr(50, NA(), true, fmdOrifice2D8D, dtISO), 50);
    tOrificePlate o;
    SetPlate(o);
    o.SetDrainhole(true);
    o.Setdk(5);
    EXPECT_TRUE(Near(o.GetBetaT(), 0.5L * 1.0055L, 1E-15L));
}

TEST(OrificeDischarge, DiameterRatio) {
    Extended b;
    tOrificePlate::CalculateBeta(b, 10, 100, 4);
    EXPECT_TRUE(Near(b, 0.2L, 1E-15L));
    tOrificePlate::CalculateBeta(b, 10, 100, NA());
    EXPECT_TRUE(Near(b, 0.1L, 1E-15L));
    tOrificePlate::CalculateBeta(b, 120, 100, 1);
    EXPECT_EQ(b, 1);
    tOrificePlate::CalculateBeta(b, 10, 0, 1);
    EXPECT_FALSE(IsAvail(b));
}

TEST(OrificeDischarge, KnownCIsReturnedAndAlphaLeftAlone) {
    tOrificePlate o;
    SetPlate(o);
    o.SetAlpha(0.9L);
    o.SetC(0.7L);
    o.SetCKnown(true);
    EXPECT_EQ(o.GetC(), 0.7L);
    EXPECT_EQ(o.GetAlpha(), 0.9L);
    Extended C = 0.7L, alpha = 0.9L;
    tOrificePlate::CalculateC_Miller(C, alpha, 50, NA(), 0.5L, 1E5L, btSharpe, true, true, apIEC,
                                     tpPipe);
    EXPECT_EQ(C, 0.7L);
    EXPECT_EQ(alpha, 0.9L);
}

TEST(OrificeDischarge, MillerApproachForCriticalFlowByBoreLength) {
    Extended C, alpha;
    tOrificePlate::CalculateC_Miller(C, alpha, 10, 70, 0.5L, 1E5L, bt45Degree, false, false,
                                     apMiller, tpPipe);
    EXPECT_EQ(C, 0.899L);
    tOrificePlate::CalculateC_Miller(C, alpha, 10, 20, 0.5L, 1E5L, bt45Degree, false, false,
                                     apMiller, tpPipe);
    EXPECT_EQ(C, 0.83932L);
    Extended tap, unc;
    tOrificePlate::CalculateCPipeTaps(tap, unc, 0.5L, 1E5L, false);
    tOrificePlate::CalculateC_Miller(C, alpha, 10, 5, 0.5L, 1E5L, bt45Degree, false, false,
                                     apMiller, tpPipe);
    EXPECT_EQ(C, tap);
    tOrificePlate::CalculateC_Miller(C, alpha, 10, NA(), 0.5L, 1E5L, btSharpe, false, false,
                                     apMiller, tpPipe);
    EXPECT_EQ(C, 0.83932L);
}

TEST(OrificeDischarge, BoreCoefficientForCriticalFlow) {
    EXPECT_EQ(tOrificePlate::CalculateCdCritical(bt45Degree, 20, 10, 0.5L), 0.83932L);
    EXPECT_TRUE(Near(tOrificePlate::CalculateCdCritical(bt45Degree, 10 - 1E-12L, 10, 0.5L),
                     0.83932L, 1E-12L));
    EXPECT_EQ(tOrificePlate::CalculateCdCritical(bt45Degree, -1, 10, 0.5L), 1);
    EXPECT_EQ(tOrificePlate::CalculateCdCritical(bt45Degree, 0, 10, 0.5L), 1);
    EXPECT_EQ(tOrificePlate::CalculateCdCritical(btSharpe, NA(), 10, 0.5L), 0.83932L);
    EXPECT_EQ(tOrificePlate::CalculateCdCritical(bt45Degree, NA(), 10, 0.5L), 1);
    EXPECT_TRUE(Near(tOrificePlate::CalculateCdCritical(bt45Degree, 20, 10, 0.885L),
                     0.83932L + 0.5L * (1 - 0.83932L), 1E-15L));
    EXPECT_EQ(tOrificePlate::CalculateCdCritical(bt45Degree, 20, 10, 1), 1);
}

} // namespace

} // namespace uOrificePlatesEngineTest
