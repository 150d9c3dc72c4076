// The condensing side: Nusselt's film coefficient of horizontal tubes with
// the row correction, the film temperature difference found one Newton step
// per read, the heat balance it settles, and the undefined results of
// impossible inputs.
#include "modules/condenser/UCondenser2.h"

#include "RelativeNear.h"
#include "base/declarations/MathUtil.h"
#include "base/rtl/Exceptions.h"

#include <gtest/gtest.h>

#include <QString>
#include <QStringList>

#include <cmath>

using MathUtil::IsAvail;
using MathUtil::IsNA;
using MathUtil::NA;

namespace {

// Saturated steam at 100 °C on 25 x 2 mm steel tubes, condensate film at
// about 958 kg/m³, 0.68 W/(m·K), 0.282 mPa·s; coolant from 20 to 40 °C
// with 5000 W/(m²·K) inside; 2 m tubes, 20 per pass, 2 passes, 4 rows.
void Condenser(TCondenser2& c) {
    c.Setnu(4);
    c.SetrhoC(958);
    c.SetlambdaC(0.68L);
    c.SetetaC(2.82E-4L);
    c.SetdhvD(2257);
    c.SetrhoD(0.6L);
    c.SetDaP(25);
    c.SetDiP(21);
    c.SettP(2);
    c.SetlambdaP(50);
    c.SetalphaK(5000);
    c.SetRfK(0);
    c.SetRfD(0);
    c.SetTk(20);
    c.Sett2K(40);
    c.Settd(100);
    c.SettvD(100);
    c.SetttC(0);
    c.Setl(2);
    c.Setnk(20);
    c.Setgk(2);
    c.SetqmD(1000);
    c.SetdStD(150);
    c.SetdStC(40);
}

// Reads dtD until it stays valid; the number of reads, at most Limit.
int Settle(TCondenser2& c, int Limit = 50) {
    int reads = 0;
    while (reads < Limit) {
        ++reads;
        c.dtD();
        if (c.CalcSet().GetValid(TCondenser2::cidtD)) break;
    }
    return reads;
}

} // namespace

TEST(UCondenser2Film, NusseltsCoefficientOfHorizontalTubes) {
    // One row of 25 mm tubes: C = 0.728·[λ³·g·ρ²·Δh·(1 − ρD/ρ)/(η·d)]^¼.
    const Extended c1 = TCondenser2::CalculateC(1, 958, 0.68L, 2.82E-4L, 2257, 0.6L, 25);
    ExpectRel(c1, 22456.6, 5e-6);
    ExpectRel(TCondenser2::CalculateAlphaD(c1, 10), 12628.3, 5e-6);
    // Four rows: the coefficient falls with nu^(−1/6).
    ExpectRel(TCondenser2::CalculateC(4, 958, 0.68L, 2.82E-4L, 2257, 0.6L, 25), 17823.8, 5e-6);
    ExpectRel(TCondenser2::CalculateC(4, 958, 0.68L, 2.82E-4L, 2257, 0.6L, 25),
              22456.6 * std::pow(4, -1.0 / 6), 5e-6);

    TCondenser2 c;
    Condenser(c);
    ExpectRel(c.GetC(), 17823.8, 5e-6);
}

TEST(UCondenser2Film, TheIterationBalancesFilmAndCoolantSide) {
    TCondenser2 c;
    Condenser(c);
    // A fresh engine starts from half the difference of vapour and coolant outlet.
    EXPECT_EQ(c.dtD(), 30);
    EXPECT_FALSE(c.CalcSet().GetValid(TCondenser2::cidtD));
    const int reads = Settle(c);
    EXPECT_LT(reads, 20);
    ASSERT_TRUE(c.CalcSet().GetValid(TCondenser2::cidtD));
    ExpectRel(c.Getfactor(), 1, 1e-6);

    // The flux through the film equals the flux through wall and coolant
    // and the overall coefficient carries it over the mean difference.
    const Extended x = c.dtD();
    ExpectRel(c.dtmD(), 20 / std::log(80.0 / 60.0), 1e-15);
    const double q = double(c.alphaD() * x);
    ExpectRel(c.GetkStar() * (c.dtmD() - x), q, 1e-5);
    ExpectRel(c.kaD() * c.dtmD(), q, 1e-5);
    ExpectRel(c.Aa(), 0.025 * M_PI * 2 * 20 * 2, 1e-15);
    ExpectRel(c.QReal(), q * double(c.Aa()) * 3.6, 1e-5);
    ExpectRel(c.tmC(), 100 - double(x) / 2, 1e-15);

    // Converged: further reads return the stored value.
    const Extended stored = c.dtD();
    EXPECT_EQ(c.dtD(), stored);
    EXPECT_TRUE(c.CalcSet().GetValid(TCondenser2::cidtD));

    // A new input starts the next iteration from the last value.
    c.SetalphaK(2500);
    EXPECT_FALSE(c.CalcSet().GetValid(TCondenser2::cidtD));
    const Extended first = c.dtD();
    EXPECT_NE(first, 30);
    EXPECT_NE(first, stored);
    Settle(c);
    EXPECT_LT(c.dtD(), stored);
}

TEST(UCondenser2Film, AStepBeyondThousandKelvinRestarts) {
    TCondenser2 c;
    Condenser(c);
    c.Settd(2100);
    c.SettvD(2100);
    EXPECT_TRUE(IsNA(c.dtD()));
    EXPECT_FALSE(c.CalcSet().GetValid(TCondenser2::cidtD));
    EXPECT_TRUE(IsNA(c.dtD()));
    c.Settd(100);
    c.SettvD(100);
    EXPECT_EQ(c.dtD(), 30);
    Settle(c);
    EXPECT_TRUE(c.CalcSet().GetValid(TCondenser2::cidtD));
}

TEST(UCondenser2Film, ImpossibleInputsGiveUndefinedResults) {
    {
        SCOPED_TRACE("negative condensate density");
        TCondenser2 c;
        Condenser(c);
        c.SetrhoC(-1);
        for (Extended v : {c.GetC(), c.alphaD(), c.kaD(), c.QReal()})
            EXPECT_TRUE(IsNA(v));
    }
    for (Extended t2K : {100.0L, 101.0L}) {
        SCOPED_TRACE("coolant outlet at or above the vapour");
        TCondenser2 c;
        Condenser(c);
        c.Sett2K(t2K);
        EXPECT_TRUE(IsNA(c.dtmD()));
        EXPECT_TRUE(IsNA(c.QReal()));
    }
    for (Extended tP : {12.5L, 13.0L}) {
        SCOPED_TRACE("wall of half the diameter or more");
        TCondenser2 c;
        Condenser(c);
        c.SettP(tP);
        EXPECT_TRUE(IsNA(c.GetkStar()));
        EXPECT_TRUE(IsNA(c.kaD()));
    }
    // The formulas raise where the getters store the undefined value.
    EXPECT_TRUE(IsNA(TCondenser2::CalculateFactor(1000, 500, 50, 0)));
    EXPECT_THROW(TCondenser2::CalculateAlphaD(1000, 0), EMathError);
    EXPECT_THROW(TCondenser2::CalculateDm(25, 25), EMathError);
    TCondenser2 c;
    Condenser(c);
    c.SetDiP(25);
    EXPECT_TRUE(IsNA(c.GetDm()));
    EXPECT_TRUE(IsNA(c.GetkStar()));
}

TEST(UCondenser2Film, MeanFilmTemperatureStaysBetweenMeltingAndBoiling) {
    const Extended na = NA();
    struct {
        const char* What;
        Extended t2K, td, dtD, tvD, ttC, tmC;
    } const cases[] = {
        {"half the film", 40, 100, 10, 100, 0, 95},
        {"above boiling lowered", 40, 110, 10, 100, 0, 100},
        {"below melting raised", 40, 10, 30, 100, 0, 0.01L},
        {"no film: the coolant outlet", 40, 100, na, 100, 0, 40},
        {"no film or outlet: boiling", na, 100, na, 100, 0, 100},
        {"nothing", na, na, na, na, 0, na},
        {"no limits", 40, 100, 10, na, na, 95},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        const Extended t = TCondenser2::CalculateTMC(c.t2K, c.td, c.dtD, c.tvD, c.ttC);
        if (IsNA(c.tmC))
            EXPECT_TRUE(IsNA(t));
        else
            EXPECT_NEAR(double(t), double(c.tmC), 1e-15);
    }
}

TEST(UCondenser2Film, NozzleVelocitiesAndMeanDiameter) {
    TCondenser2 c;
    Condenser(c);
    // 1000 kg/h through 150 mm at 0.6 kg/m³ and through 40 mm at 958 kg/m³.
    ExpectRel(c.wStD(), 1000 / 3600.0 / 0.6 / (M_PI * 0.15 * 0.15 / 4), 1e-15);
    ExpectRel(c.wStC(), 1000 / 3600.0 / 958 / (M_PI * 0.04 * 0.04 / 4), 1e-15);
    ExpectRel(c.GetDm(), 4 / std::log(25.0 / 21.0), 1e-15);
}

TEST(UCondenser2Film, TheCondensingTemperatureFallsBackToBoiling) {
    TCondenser2 c;
    Condenser(c);
    c.Settd(NA());
    c.SettvD(90);
    EXPECT_EQ(c.td(), 90);
    QStringList changed;
    c.OnInputChange = [&](const QString& Name) { changed << Name; };
    c.SetDiP(21);
    c.SetDiP(20);
    c.SetTk(20.00001L);
    EXPECT_EQ(changed, QStringList{QStringLiteral("Di")});
}
