#include "modules/safetyvalves/uCalcKsh.h"

#include "FluvonTestPaths.h"
#include "base/declarations/MathUtil.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <vector>

// Kept apart from the names of the test sources compiled with it in one unit.
namespace uCalcKshTest {

using MathUtil::IsAvail;
using uCalcKsh::DoCalcKsh;

namespace {

constexpr Extended cPsi = 0.06894757293168361337L; // bar per psi
constexpr Extended cAtmPsi = 1.01325L / cPsi;

Extended Bar(Extended psia) {
    return psia * cPsi;
}
Extended Celsius(Extended degF) {
    return (degF - 32) / 1.8L;
}
Extended Ksh(Extended psia, Extended degF) {
    return DoCalcKsh(Bar(psia), Celsius(degF));
}

// The saturation pressure in bar at T in °C (IAPWS-IF97, region 4, the
// equation explicit in the temperature).
Extended SaturationPressure(Extended T) {
    constexpr Extended n[10] = {0.11670521452767e4L,  -0.72421316703206e6L, -0.17073846940092e2L,
                                0.12020824702470e5L,  -0.32325550322333e7L, 0.14915108613530e2L,
                                -0.48232657361591e4L, 0.40511340542057e6L,  -0.23855557567849L,
                                0.65017534844798e3L};
    const Extended K = T + 273.15L;
    const Extended v = K + n[8] / (K - n[9]);
    const Extended A = v * v + n[0] * v + n[1];
    const Extended B = n[2] * v * v + n[3] * v + n[4];
    const Extended C = n[5] * v * v + n[6] * v + n[7];
    const Extended x = 2 * C / (-B + std::sqrt(B * B - 4 * A * C));
    return x * x * x * x * 10;
}

// The published API 520 table the records were fitted to: set pressures
// in psig by temperatures in °F.
struct TPublishedTable {
    std::vector<Extended> temps, psig;
    std::vector<std::vector<Extended>> k;

    static TPublishedTable Read() {
        TPublishedTable t;
        QFile file(QStringLiteral(FLUVON_SOURCE_DIR "/modules/safetyvalves/data/api520-ksh.tsv"));
        EXPECT_TRUE(file.open(QIODevice::ReadOnly | QIODevice::Text));
        bool header = true;
        while (!file.atEnd()) {
            const QString line = QString::fromUtf8(file.readLine()).trimmed();
            if (line.isEmpty() || line.startsWith(u'#')) continue;
            const QStringList cells = line.split(u'\t');
            if (header) {
                for (qsizetype i = 1; i < cells.size(); ++i)
                    t.temps.push_back(cells[i].toDouble());
                header = false;
                continue;
            }
            t.psig.push_back(cells[0].toDouble());
            t.k.emplace_back();
            for (qsizetype i = 1; i < cells.size(); ++i)
                t.k.back().push_back(cells[i].toDouble());
        }
        return t;
    }

    // The row at an absolute pressure, linear between the set pressures and
    // held at the last one above it.
    std::vector<Extended> RowAt(Extended psia) const {
        const Extended pg = psia - cAtmPsi;
        if (pg >= psig.back()) return k.back();
        std::size_t i = 1;
        while (i + 1 < psig.size() && psig[i] < pg)
            ++i;
        const Extended f = (pg - psig[i - 1]) / (psig[i] - psig[i - 1]);
        std::vector<Extended> row(temps.size());
        for (std::size_t j = 0; j < row.size(); ++j)
            row[j] = k[i - 1][j] + (k[i][j] - k[i - 1][j]) * f;
        return row;
    }
};

TEST(uCalcKsh, SaturatedSteamIsNotCorrected) {
    // Below the lowest start temperature, at any pressure.
    for (Extended psia : {20.0L, 50.0L, 400.0L, 2000.0L, 3200.0L})
        EXPECT_EQ(Ksh(psia, 379.3L), 1) << double(psia);
    // Saturated steam at 1000 psia (544.6 °F) lies below that level's start.
    EXPECT_EQ(Ksh(1000, 544.6L), 1);
    EXPECT_EQ(Ksh(1000, 557.03L), 1);
    EXPECT_LT(Ksh(1000, 557.05L), 1);
    EXPECT_GT(Ksh(1000, 557.05L), 0.9999);
}

// At the saturation temperature of its pressure steam is saturated: the
// fitted records start below it at some pressures (0.986 at 40 bar).
TEST(uCalcKsh, SaturatedAtEveryPressure) {
    // IAPWS-IF97's own check values: 1 MPa at 453.035632 K, 10 MPa at
    // 584.149488 K.
    EXPECT_NEAR(double(SaturationPressure(453.035632L - 273.15L)), 10, 1e-6);
    EXPECT_NEAR(double(SaturationPressure(584.149488L - 273.15L)), 100, 1e-5);
    int steps = 0;
    for (Extended T = 110; T < 373.95L; T += 0.05L) {
        const Extended p = SaturationPressure(T);
        if (p / cPsi > 3200.113L) break;
        ++steps;
        EXPECT_EQ(DoCalcKsh(p, T), 1) << double(p) << " bar " << double(T);
        // Saturated steam of IAPWS-95 lies within a few mK of IF97's line.
        EXPECT_EQ(DoCalcKsh(p, T + 0.009L), 1) << double(p) << " bar " << double(T);
    }
    EXPECT_GT(steps, 5000);
    // Superheated steam keeps the records' factor.
    const Extended t40 = 250.3575L; // 40 bar
    EXPECT_NEAR(double(SaturationPressure(t40)), 40, 1e-4);
    EXPECT_EQ(DoCalcKsh(40, t40), 1);
    EXPECT_NEAR(double(DoCalcKsh(40, 300)), 0.93354, 5e-5);
}

// Just above saturation the factor leaves 1 without a step: at 40 bar the
// records start at 0.986; the factor runs from 1 at saturation down to the
// records' value at the table's first column above it (500 °F, 260 °C).
TEST(uCalcKsh, SmoothFromSaturationToTheFirstSuperheatedColumn) {
    const Extended t40 = 250.3575L;
    EXPECT_GT(double(DoCalcKsh(40, t40 + 0.02L)), 0.9995);
    const Extended at500F = DoCalcKsh(40, Celsius(500));
    EXPECT_LT(double(at500F), 0.98);
    EXPECT_NEAR(double(DoCalcKsh(40, Celsius(500) + 1e-6L)), double(at500F), 1e-6);
    for (Extended p : {5.0L, 20.0L, 38.0L, 40.0L, 60.0L, 100.0L, 150.0L, 200.0L}) {
        Extended previous = 1;
        Extended largestStep = 0;
        Extended T = 0;
        while (SaturationPressure(T) < p) T += 0.01L;
        for (; T < 400; T += 0.05L) {
            const Extended k = DoCalcKsh(p, T);
            ASSERT_TRUE(IsAvail(k));
            EXPECT_LE(k, previous + 1e-12) << double(p) << " bar " << double(T);
            largestStep = std::max(largestStep, previous - k);
            previous = k;
        }
        // 0.05 K steps: no step of the factor beyond what its slope gives.
        EXPECT_LT(double(largestStep), 0.002) << double(p) << " bar";
    }
}

TEST(uCalcKsh, ReadsTheRecordsAtTheirLevels) {
    EXPECT_NEAR(double(Ksh(1000, 700)), 0.8902, 5e-5);
    // At and below 50 psia the first record, at and above 3200 psia the last.
    EXPECT_EQ(Ksh(30, 600), Ksh(50, 600));
    EXPECT_NEAR(double(Ksh(3200.1L, 900)), double(Ksh(3200, 900)), 1e-12);
    // Hotter than 1200 °F reads the 1200 °F value.
    EXPECT_EQ(Ksh(50, 1250), Ksh(50, 1200));
}

TEST(uCalcKsh, UndefinedOutsideTheTable) {
    EXPECT_TRUE(IsAvail(Ksh(3200.11L, 800)));
    EXPECT_FALSE(IsAvail(Ksh(3200.12L, 800)));
    EXPECT_TRUE(IsAvail(Ksh(500, 1250.5L)));
    EXPECT_FALSE(IsAvail(Ksh(500, 1250.7L)));
    EXPECT_FALSE(IsAvail(DoCalcKsh(MathUtil::NA(), 300)));
    EXPECT_FALSE(IsAvail(DoCalcKsh(10, MathUtil::NA())));
}

TEST(uCalcKsh, ContinuousAcrossThePressureLevels) {
    struct Case {
        Extended psia, degF;
    };
    const Case cases[] = {{100, 500},   {150, 420},  {500, 480},  {550, 700},  {1000, 600},
                          {1000, 1100}, {1500, 620}, {2000, 700}, {3000, 750}, {3150, 1000}};
    for (const Case& c : cases) {
        const Extended below = Ksh(c.psia - 1e-6L, c.degF);
        const Extended above = Ksh(c.psia + 1e-6L, c.degF);
        EXPECT_NEAR(double(below), double(above), 1e-6)
            << double(c.psia) << " psia " << double(c.degF);
    }
}

TEST(uCalcKsh, NeverAboveOneAndFallingWithTemperature) {
    for (Extended psia = 20; psia <= 3200; psia += 37) {
        Extended previous = 1;
        for (Extended degF = 300; degF <= 1250; degF += 10) {
            const Extended k = Ksh(psia, degF);
            ASSERT_TRUE(IsAvail(k));
            EXPECT_LE(k, 1) << double(psia) << " psia " << double(degF);
            EXPECT_GT(k, 0.55) << double(psia) << " psia " << double(degF);
            EXPECT_LE(k, previous + 1e-9) << double(psia) << " psia " << double(degF);
            previous = k;
        }
    }
}

TEST(uCalcKsh, FittedRecordsFollowTheApiTable) {
    const TPublishedTable table = TPublishedTable::Read();
    ASSERT_EQ(table.psig.size(), 28u);
    ASSERT_EQ(table.temps.size(), 10u);
    // The records at 50, 100, 1000 and 3200 psia are the program's own.
    const Extended own[] = {50, 100, 1000, 3200};
    for (Extended psia = 50; psia <= 3200; psia += 50) {
        if (std::find(std::begin(own), std::end(own), psia) != std::end(own)) continue;
        const std::vector<Extended> row = table.RowAt(psia);
        for (std::size_t j = 0; j < row.size(); ++j) {
            // Between two set pressures the table's rows mix cells on both
            // sides of saturation: a cell at or below it is saturated.
            if (row[j] >= 1 || Bar(psia) >= SaturationPressure(Celsius(table.temps[j]))) continue;
            EXPECT_NEAR(double(Ksh(psia, table.temps[j])), double(row[j]), 0.01)
                << double(psia) << " psia " << double(table.temps[j]);
        }
    }
    // Between the levels the factor stays close to every published cell.
    for (std::size_t i = 0; i < table.psig.size(); ++i)
        for (std::size_t j = 0; j < table.temps.size(); ++j)
            EXPECT_NEAR(double(Ksh(table.psig[i] + cAtmPsi, table.temps[j])), double(table.k[i][j]),
                        0.015)
                << double(table.psig[i]) << " psig " << double(table.temps[j]);
}

} // namespace

} // namespace uCalcKshTest
