// The coolant side: Gnielinski's tube-side coefficient with the length
// correction, the outlet and mean temperatures near the boiling
// temperature, velocities and pressure drop, undefined operands, and the
// caching and events of the setters.
#include "modules/condenser/uCoolant.h"

#include "RelativeNear.h"
#include "base/declarations/MathUtil.h"

#include <gtest/gtest.h>

#include <QString>
#include <QStringList>

#include <cmath>

using MathUtil::IsAvail;
using MathUtil::IsNA;
using MathUtil::NA;

namespace {

constexpr Extended cPi = 3.14159265358979323846264338327950288L;

// 25 x 2 mm tubes of 3 m, 10 per pass and 2 passes, water-like coolant
// (1 mPa·s, 1000 kg/m³, 0.6 W/(m·K), 4.2 kJ/(kg·K): Pr 7) at the flow that
// gives Re 10⁴, inlet 20 °C, boiling at 100 °C; 300 kg/h of steam condensing.
void Coolant(tCoolant& c) {
    c.SetDa(25);
    c.Sets(2);
    c.Setl(3);
    c.Setnk(10);
    c.SetnG(2);
    c.SetEtaK(0.001L);
    c.SetRhoK(1000);
    c.SetLambdaK(0.6L);
    c.SetcpK(4.2L);
    const Extended di = 0.021L;
    const Extended w = 1E4L * 0.001L / (di * 1000);
    c.Setqvk(w * 10 * cPi * di * di / 4 * 3600);
    c.SetdStK(100);
    c.SetT1k(20);
    c.SetTvK(100);
    c.SetttK(0);
    c.SetP1k(5);
    c.Setdhv(2257);
    c.SetqmV(300);
}

} // namespace

TEST(uCoolantGnielinski, TurbulentFlowInTheTubesWithTheLengthCorrection) {
    // Gnielinski (1976) with ξ = (1.82·lg Re − 1.64)⁻² at Re 10⁴, Pr 7,
    // Di 21 mm, l 3 m.
    const Extended chi = tCoolant::CalculateChi(1E4L);
    ExpectRel(chi, 0.0314371, 2e-6);
    const Extended factor = tCoolant::CalculateFactor(chi, 1E4L, 7);
    ExpectRel(factor, 79.4213, 1e-6);
    ExpectRel(tCoolant::CalculateNuK(21, 3, factor), 82.3276, 1e-6);

    tCoolant c;
    Coolant(c);
    EXPECT_NEAR(double(c.Di()), 21, 1e-15);
    ExpectRel(c.Rek(), 1E4, 1e-12);
    ExpectRel(c.Prk(), 7, 1e-12);
    ExpectRel(c.Chik(), 0.0314371, 2e-6);
    ExpectRel(c.factor(), 79.4213, 1e-6);
    ExpectRel(c.Nuk(), 82.3276, 1e-6);
    ExpectRel(c.alphak(), 82.3276 * 0.6 / 0.021, 1e-6);
    ExpectRel(c.wk(), 10.0 / 21.0, 1e-12);
}

TEST(uCoolantGnielinski, HeatDutyTemperaturesVelocitiesAndPressureDrop) {
    tCoolant c;
    Coolant(c);
    ExpectRel(c.Q(), 677100, 1e-15);
    // Q / (ρ·cp·qv), with qv in m³/h and Q in kJ/h.
    const double qv = double(c.qvk());
    ExpectRel(c.dtk(), 677100 / (1000 * 4.2 * qv), 1e-12);
    ExpectRel(c.t2k(), 20 + 677100 / (1000 * 4.2 * qv), 1e-12);
    ExpectRel(c.tmk(), 20 + 677100 / (1000 * 4.2 * qv) / 2, 1e-12);
    // 4·qv / (π·d²) in the 100 mm nozzle.
    ExpectRel(c.wStk(), qv / 3600 / (cPi * 0.01 / 4), 1e-12);

    // ξ·l/d·nG + 1.5·nG velocity heads in the tubes, 1.5 in the nozzles.
    ExpectRel(tCoolant::CalculateDPK(0.03L, 3, 21, 2, 1000, 1, 2), 0.0878571428571, 1e-11);
    const double w = double(c.wk()), ws = double(c.wStk()), chi = double(c.Chik());
    ExpectRel(c.dpK(),
              1e-5 * ((chi * 3 / 0.021 * 2 + 3) * 0.5 * 1000 * w * w + 0.75 * 1000 * ws * ws),
              1e-12);
}

TEST(uCoolantGnielinski, NoFlowLeavesTheCoefficientsUndefined) {
    tCoolant c;
    Coolant(c);
    c.Setqvk(0);
    EXPECT_EQ(c.wk(), 0);
    EXPECT_EQ(c.Rek(), 0);
    EXPECT_EQ(c.wStk(), 0);
    for (Extended v : {c.dtk(), c.Chik(), c.factor(), c.Nuk(), c.alphak(), c.dpK(), c.t2k()})
        EXPECT_TRUE(IsNA(v));
    EXPECT_TRUE(IsAvail(c.Prk()));
}

TEST(uCoolantGnielinski, AnUndefinedInputReachesEveryDependantResult) {
    tCoolant c;
    Coolant(c);
    c.SetRhoK(NA());
    for (Extended v :
         {c.dtk(), c.Rek(), c.Chik(), c.factor(), c.Nuk(), c.alphak(), c.t2k(), c.dpK()})
        EXPECT_TRUE(IsNA(v));
    EXPECT_TRUE(IsAvail(c.Prk()));
    EXPECT_TRUE(IsAvail(c.wk()));
    EXPECT_TRUE(IsAvail(c.Q()));
    c.SetRhoK(1000);
    EXPECT_TRUE(IsAvail(c.alphak()));
    c.Setdhv(NA());
    EXPECT_TRUE(IsNA(c.Q()));
    EXPECT_TRUE(IsNA(c.t2k()));
}

TEST(uCoolantGnielinski, OutletTemperatureCappedAtBoilingAndAboveMelting) {
    const Extended na = NA();
    struct {
        const char* What;
        Extended T1k, dtk, TvK, ttK, t2k;
    } const cases[] = {
        {"below boiling", 20, 30, 100, 0, 50},
        {"no boiling temperature", 20, 30, na, 0, 50},
        {"no melting temperature", 20, 30, 100, na, 50},
        {"capped at boiling", 80, 30, 100, 0, 100},
        {"exactly at boiling", 70, 30, 100, 0, 100},
        {"inlet at melting", 0, 30, 100, 0, na},
        {"inlet below melting", -5, 30, 100, 0, na},
        {"no inlet", na, 30, 100, 0, na},
        {"no rise", 20, na, 100, 0, na},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        const Extended t = tCoolant::CalculateT2K(c.T1k, c.dtk, c.TvK, c.ttK);
        if (IsNA(c.t2k))
            EXPECT_TRUE(IsNA(t));
        else
            EXPECT_EQ(t, c.t2k);
    }
}

TEST(uCoolantGnielinski, MeanTemperatureKeepsItsValueNearBoiling) {
    tCoolant c;
    Coolant(c);
    // A fresh engine near boiling has no previous value: the inlet.
    c.SetT1k(99.5L);
    EXPECT_EQ(c.t2k(), 100);
    EXPECT_EQ(c.tmk(), 99.5L);

    c.SetT1k(20);
    const Extended mean = c.tmk();
    EXPECT_GT(mean, 20);
    EXPECT_LT(mean, 99);
    // The outlet runs into the boiling temperature: the last mean stays.
    c.SetqmV(100000);
    EXPECT_EQ(c.t2k(), 100);
    EXPECT_EQ(c.tmk(), mean);
    // Within 1 K of boiling counts as boiling.
    EXPECT_EQ(tCoolant::CalculateTmK(20, 99.5L, 100, 40), 40);
    EXPECT_EQ(tCoolant::CalculateTmK(20, 98.5L, 100, 40), 59.25L);
    EXPECT_EQ(tCoolant::CalculateTmK(20, 98.5L, NA(), 40), 59.25L);
    EXPECT_EQ(tCoolant::CalculateTmK(20, NA(), 100, NA()), 20);
}

TEST(uCoolantGnielinski, AWrittenHeatDutyStaysUntilTheVapourChanges) {
    tCoolant c;
    Coolant(c);
    c.SetQ(1000);
    EXPECT_EQ(c.Q(), 1000);
    c.SetT1k(25);
    EXPECT_EQ(c.Q(), 1000);
    c.SetqmV(2000);
    ExpectRel(c.Q(), 2000 * 2257, 1e-15);
}

TEST(uCoolantGnielinski, SettersReportChangesToSixDigits) {
    tCoolant c;
    Coolant(c);
    QStringList changed;
    int results = 0;
    c.OnInputChange = [&](const QString& Name) { changed << Name; };
    c.OnResultsChange = [&](QObject* Sender) {
        EXPECT_EQ(Sender, &c);
        EXPECT_FALSE(c.Active());
        ++results;
    };
    c.Setl(3.000001L);
    EXPECT_TRUE(changed.isEmpty());
    c.SetqmV(1001);
    EXPECT_EQ(changed, QStringList{QStringLiteral("qmv")});
    EXPECT_EQ(results, 0); // not active
    c.SetActive(true);
    c.SetRhoK(990);
    EXPECT_EQ(results, 1);
    EXPECT_TRUE(c.Active());
    // These three change the results without telling.
    c.SetdStK(80);
    c.SetEtaK(0.0009L);
    c.SetLambdaK(0.62L);
    EXPECT_EQ(results, 1);
    EXPECT_EQ(changed,
              (QStringList{QStringLiteral("qmv"), QStringLiteral("RhoK"), QStringLiteral("dStK"),
                           QStringLiteral("EtaK"), QStringLiteral("LambdaK")}));
    // A temperature compares in kelvin.
    c.SetT1k(20.00001L);
    EXPECT_EQ(changed.size(), 5);
}
