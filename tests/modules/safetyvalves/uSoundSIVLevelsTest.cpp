// The blow-off noise: the level formulas of each standard with their
// published examples, the API 521 level term, the back pressure that
// applies, recalculation after a change and the guarded notification.
#include "modules/safetyvalves/uSoundSIV.h"

#include "base/declarations/MathUtil.h"
#include "modules/safetyvalves/CMSoundSIV.h"

#include "tests/modulebase/ModuleTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

// Kept apart from the names of the test sources compiled with it in one unit.
namespace uSoundSIVLevelsTest {

using MathUtil::IsAvail;
using MathUtil::IsNA;
using MathUtil::NA;

namespace {

const Extended c10Log2Pi = 10 * std::log10(2 * std::numbers::pi_v<Extended>);
const Extended c20Log30 = 20 * std::log10(Extended(30));

// The example of API 521 for the noise of a relief valve: 14.6 kg/s of a
// gas relieved at 330 kPa into the atmosphere (101.325 kPa), with 353 m/s
// sound velocity at the outlet (temperature and molar mass of our own).
void ApiExample(tSoundSIV& s) {
    s.SetNorm(svAPI520);
    s.SetCalculatedPhase(cpGas);
    s.SetQmMax(14.6L * 3600);
    s.Setp1(3.3L);
    s.Setpu(1.01325L);
    s.SetcfOut(353);
    s.SetT(100);
    s.SetM(29);
}

} // namespace

TEST(SoundSIV, LiquidHasNoBlowOffNoiseUnderAnyStandard) {
    for (const TeSIVNorm norm : {svAd2000A2, svISO4126, svAPI520, svASME_VIII, svASME_XIII}) {
        tSoundSIV s;
        ApiExample(s);
        s.SetNorm(norm);
        s.SetDN2(100);
        s.SetRho1(10);
        s.SetRho2(2);
        ASSERT_TRUE(IsAvail(s.GetLA())) << int(norm);
        s.SetCalculatedPhase(cpLiquid);
        EXPECT_TRUE(IsNA(s.GetLw())) << int(norm);
        EXPECT_TRUE(IsNA(s.GetLA())) << int(norm);
    }
}

TEST(SoundSIV, Ad2000PowerFromMassFlowAndTemperature) {
    tSoundSIV s;
    s.SetNorm(svAd2000A2);
    s.SetQmMax(1000);
    s.SetT(26.85L);
    EXPECT_NEAR(double(s.GetLw()), 108.856, 5E-4);
    EXPECT_NEAR(double(s.GetLA()), 100.874, 5E-4);
    s.SetQmMax(0);
    EXPECT_TRUE(IsNA(s.GetLw()));
    EXPECT_TRUE(IsNA(s.GetLA()));
}

TEST(SoundSIV, Iso4126PowerFromOutletVelocity) {
    struct TCase {
        Extended DN2, Rho1, Rho2, QmMax;
    };
    for (const TCase& c : {TCase{100, 10, 2, 36000}, TCase{250, 58.3L, 5.1L, 120000}}) {
        tSoundSIV s;
        s.SetNorm(svISO4126);
        s.SetCalculatedPhase(cpGas);
        s.SetDN2(c.DN2);
        s.SetRho1(c.Rho1);
        s.SetRho2(c.Rho2);
        s.SetQmMax(c.QmMax);
        const Extended area = std::numbers::pi_v<Extended> / 4 * std::pow(c.DN2 / 1000, 2);
        const Extended w = c.QmMax / 3600 / (c.Rho2 * area);
        const Extended Lw =
            20 * std::log10(c.DN2 / 1000) - 10 * std::log10(1 / c.Rho1) + 80 * std::log10(w) - 53;
        EXPECT_NEAR(double(s.GetLw()), double(Lw), 1E-6) << double(c.DN2);
        EXPECT_NEAR(double(s.GetLA()), double(Lw - c10Log2Pi), 1E-6) << double(c.DN2);
    }
}

TEST(SoundSIV, LevelTermOfThePressureRatio) {
    struct TCase {
        Extended pHigh, pLow, Y;
    };
    for (const TCase& c :
         {TCase{1.2L, 1, 28.5L}, TCase{1.5L, 1, 28.5L}, TCase{2.9L, 1, 54.1L}, TCase{10, 1, 56.8L},
          TCase{3, 2, 28.5L}, TCase{2, 2, NA()}, TCase{1, 2, NA()}, TCase{2, 0, NA()},
          TCase{NA(), 1, NA()}, TCase{2, NA(), NA()}}) {
        const Extended y = tSoundSIV::Y(c.pHigh, c.pLow);
        if (IsNA(c.Y))
            EXPECT_TRUE(IsNA(y)) << double(c.pHigh) << "/" << double(c.pLow);
        else
            EXPECT_NEAR(double(y), double(c.Y), 1E-12) << double(c.pHigh) << "/" << double(c.pLow);
    }
    // Between the corner points the term follows a logarithmic line.
    EXPECT_NEAR(double(tSoundSIV::Y(2.2L, 1)),
                28.5 + 25.6 * std::log10(2.2 / 1.5) / std::log10(2.9 / 1.5), 1E-12);
}

TEST(SoundSIV, ApiExampleLevelAtThirtyMetres) {
    tSoundSIV s;
    ApiExample(s);
    const Extended L30 = s.GetLA() - c20Log30;
    // The level curve gives 113.94 dB; the standard reads its chart to
    // about 113.7 dB.
    EXPECT_NEAR(double(L30), 113.94, 5E-3);
    EXPECT_NEAR(double(L30), 113.7, 0.3);
    // The power follows from the state of the gas.
    const Extended Lw = 10 * std::log10(std::pow(373.15L / 29, 1.2L) *
                                        std::pow((3.3L - 1.01325L) / 3.3L, 3.6L) * 14.6L * 14.6L) +
                        126;
    EXPECT_NEAR(double(s.GetLw()), double(Lw), 1E-9);
    for (const TeSIVNorm norm : {svASME_VIII, svASME_XIII}) {
        s.SetNorm(norm);
        EXPECT_NEAR(double(s.GetLA() - c20Log30), 113.94, 5E-3) << int(norm);
    }
}

TEST(SoundSIV, WithoutTheGasStateThePowerFollowsFromTheLevelAtOneMetre) {
    tSoundSIV s;
    ApiExample(s);
    s.SetM(NA());
    ASSERT_TRUE(IsAvail(s.GetLA()));
    EXPECT_NEAR(double(s.GetLw()), double(s.GetLA() + c10Log2Pi), 1E-12);
    // Upstream not above the back pressure: the pressure ratio gives no level.
    s.SetM(29);
    s.Setp1(1.01325L);
    EXPECT_TRUE(IsNA(s.GetLw()));
    EXPECT_TRUE(IsNA(s.GetLA()));
}

TEST(SoundSIV, OutletLineAddsTheLevelOfItsOwnPressureRatio) {
    tSoundSIV bare;
    ApiExample(bare);
    bare.Setp1(10);
    struct TCase {
        bool UsePipe;
        Extended p0a;
        Extended Y; // NA: as without an outlet line
    };
    const Extended both = 10 * std::log10(std::pow(10.0L, tSoundSIV::Y(10, 3) / 10) +
                                          std::pow(10.0L, tSoundSIV::Y(3, 1.01325L) / 10));
    for (const TCase& c : {TCase{true, NA(), NA()}, TCase{false, 3, NA()}, TCase{true, 3, both},
                           TCase{true, 0.8L, tSoundSIV::Y(10, 0.8L)}}) {
        tSoundSIV s;
        ApiExample(s);
        s.Setp1(10);
        s.SetUsePipe(c.UsePipe);
        s.Setp0a(c.p0a);
        if (IsNA(c.Y)) {
            EXPECT_EQ(s.GetLA(), bare.GetLA()) << c.UsePipe << " " << double(c.p0a);
            EXPECT_EQ(s.GetLw(), bare.GetLw()) << c.UsePipe << " " << double(c.p0a);
            continue;
        }
        const Extended L30 = c.Y + 10 * std::log10(0.5L * 14.6L * 353 * 353);
        EXPECT_NEAR(double(s.GetLA()), double(L30 + c20Log30), 1E-9) << double(c.p0a);
    }
}

TEST(SoundSIV, ChangingTheBackPressureInTheLineChangesTheLevelsAtTheNextRead) {
    tSoundSIV s;
    ApiExample(s);
    s.Setp1(10);
    s.SetUsePipe(true);
    s.Setp0a(3);
    const Extended LA = s.GetLA(), Lw = s.GetLw();
    s.Setp0a(5);
    EXPECT_NE(s.GetLA(), LA);
    EXPECT_NE(s.GetLw(), Lw);
    s.SetLA(80);
    EXPECT_EQ(s.GetLA(), 80) << "a level set stands until an input changes";
    s.SetCalculatedPhase(cpVapour);
    EXPECT_NE(s.GetLA(), 80);
}

TEST(SoundSIV, HandlerThatSetsInputsIsNotCalledAgainFromWithin) {
    tSoundSIV s;
    int calls = 0;
    s.OnResultsChange = [&](QObject* Sender) {
        ++calls;
        EXPECT_EQ(Sender, &s);
        static_cast<tSoundSIV*>(Sender)->SetM(29 + calls);
    };
    s.SetQmMax(1000);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(s.GetM(), 30);
    EXPECT_TRUE(s.GetActive());
    s.SetQmMax(1000);
    EXPECT_EQ(calls, 1) << "an equal value is no change";
}

TEST(CMSoundSIV, HandsItsItemsToTheEngineAndShowsTheLevels) {
    TActiveModule<TCMSoundSIV> a;
    TCMSoundSIV& m = a.module;
    for (const char* name : {"CalculatedPhase", "Norm", "Qmmax", "T1", "DN2", "Rho1", "Rho2",
                             "cfOut", "p1", "pu", "p0a", "M", "UsePipe", "Lw", "LA"})
        EXPECT_NE(m.CalcItemByName(QString::fromLatin1(name)), nullptr) << name;
    m.Lw()->SetIsUsed(true);
    m.LA()->SetIsUsed(true);
    m.CalculatedPhase()->SetSwitchStatus(cpGas);
    m.Norm()->SetSwitchStatus(svAd2000A2);
    m.Qmmax()->SetValue(1000);
    m.T1()->SetValue(26.85L);
    EXPECT_NEAR(double(m.Lw()->GetValue()), 108.856, 5E-4);
    EXPECT_NEAR(double(m.LA()->GetValue()), 100.874, 5E-4);
    m.CalculatedPhase()->SetSwitchStatus(cpLiquid);
    EXPECT_TRUE(IsNA(m.LA()->GetValue()));
}

} // namespace uSoundSIVLevelsTest
