// The diagram entries of the water and air libraries: every point of a curve
// table is the state the point entries give at its pair of values, a point
// without a value is -999999, and no call writes outside the filled part of
// the table of 2020 x 204 doubles, whatever its arguments.
#include "tests/core/substances/rublib/DiagramTable.h"
#include "tests/core/substances/rublib/Users3Library.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <string>
#include <utility>
#include <vector>

// Kept apart from the names of the test sources compiled with it in one unit.
namespace RUBEntriesDiagramsTest {

namespace {

constexpr double cNa = TRUBLibrary::cNa;
constexpr double cMissing = TDiagramTable::cMissing;
constexpr double cNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double cInf = std::numeric_limits<double>::infinity();
constexpr double cWater = TUsers3::cWater;
constexpr double cAirM = 28.96546; // kg/kmol

::testing::AssertionResult Near(double Actual, double Expected, double Relative) {
    if (std::fabs(Actual - Expected) <= Relative * std::fabs(Expected))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << Actual << " differs from " << Expected << " by "
                                         << std::fabs(Actual / Expected - 1) << " (relative)";
}

// The x of point I of N from X1 to X2.
double GridX(double X1, double X2, int N, int I) {
    return I == N - 1 ? X2 : X1 + (X2 - X1) * I / (N - 1);
}

// The value of quantity Q ("T", "P", "D", "H", "S", "Z", "CP", "CV", "TCON",
// "VIS", "VKI", "W") at (T, rho) as the point entries give it; cNa for none.
double ValueOf(TRUBLibrary& Lib, const std::string& Q, double T, double Rho, double R) {
    if (Q == "T") return T;
    if (Q == "D") return Rho;
    static const std::map<std::string, const char*> entries = {
        {"P", "POTD"},       {"H", "HOTD"},     {"S", "SOTD"},     {"CP", "CPOTD"}, {"CV", "CVOTD"},
        {"TCON", "TCONOTD"}, {"VIS", "VISOTD"}, {"VKI", "VKIOTD"}, {"W", "WOTD"}};
    if (Q == "Z") {
        const double p = Lib.Pair("POTD", T, Rho);
        return p == cNa ? cNa : p * 1000 / (Rho * R * T);
    }
    return Lib.Pair(entries.at(Q), T, Rho);
}

// The temperature and density of the state of the pair (A = a, B = b) as the
// point entries find it; false where they find none.
bool StateOf(TRUBLibrary& Lib, std::string A, double a, std::string B, double b, double& T,
             double& Rho) {
    if (A > B) std::swap(A, B), std::swap(a, b);
    const std::string pair = A + B;
    T = Rho = cNa;
    if (pair == "PT")
        T = b, Rho = Lib.Pair("DOTP", b, a);
    else if (pair == "DP")
        Rho = a, T = Lib.Pair("TODP", a, b);
    else if (pair == "DT")
        Rho = a, T = b;
    else if (pair == "PS")
        T = Lib.Pair("TOPS", a, b), Rho = Lib.Pair("DOPS", a, b);
    else if (pair == "ST")
        T = b, Rho = Lib.Pair("DOTS", b, a);
    else if (pair == "DS")
        Rho = a, T = Lib.Pair("TODS", a, b);
    else if (pair == "DH")
        Rho = a, T = Lib.Pair("TODH", a, b);
    else if (pair == "HS")
        T = Lib.Pair("TOHS", a, b), Rho = Lib.Pair("DOHS", a, b);
    else if (pair == "HT")
        T = b, Rho = Lib.Pair("DOTH", b, a);
    else
        ADD_FAILURE() << "no pair " << pair;
    return T != cNa && Rho != cNa;
}

// The specific gas constant as the limit of p / (rho T), kJ/(kg K).
double GasConstant(TRUBLibrary& Lib) {
    const double T = 1000, rho = 1e-7;
    return Lib.Pair("POTD", T, rho) * 1000 / (rho * T);
}

class RUBEntriesDiagramsWater : public TUsers3Test {};
class RUBEntriesDiagramsAir : public TLuftTest {};

// A range of x and iso-line values per quantity for one fluid.
struct tRanges {
    std::map<std::string, std::pair<double, double>> X;
    std::map<std::string, std::vector<double>> Z;
};

// Every entry for one fluid: a table of its point and iso-line counts,
// nothing written outside, the iso-line values and x as given, and each
// point with a value the state the point entries give at its pair.
void CheckEveryEntry(TRUBLibrary& Lib, double Id, const tRanges& Ranges) {
    const double R = GasConstant(Lib);
    for (const tDiagramName& d : DiagramNames()) {
        SCOPED_TRACE(d.Name);
        TDiagramTable t;
        const auto [x1, x2] = Ranges.X.at(d.X);
        const std::vector<double>& z = Ranges.Z.at(d.Z);
        const int n = 41;
        ASSERT_TRUE(t.Call(Lib, (std::string("DIAGRAM") + d.Name).c_str(), Id, x1, x2, n, z));
        ASSERT_EQ(t.Rows(), n + 1);
        ASSERT_EQ(t.Cols(), 4 + 2 * int(z.size()));
        EXPECT_TRUE(t.OnlyFilledPartWritten());
        int present = 0;
        for (int k = 0; k < int(z.size()); ++k) {
            EXPECT_EQ(t.Z(k), z[k]);
            for (int i = 0; i < n; ++i) {
                const double x = t.X(k, i), y = t.Y(k, i);
                ASSERT_TRUE(std::isfinite(x) && std::isfinite(y));
                if (y == cMissing) {
                    EXPECT_EQ(x, cMissing);
                    continue;
                }
                ++present;
                EXPECT_EQ(x, GridX(x1, x2, n, i));
                double T = 0, rho = 0;
                SCOPED_TRACE(::testing::Message() << d.X << " " << x << ", " << d.Z << " " << z[k]);
                ASSERT_TRUE(StateOf(Lib, d.X, x, d.Z, z[k], T, rho));
                const double expected = ValueOf(Lib, d.Y, T, rho, R);
                ASSERT_NE(expected, cNa);
                EXPECT_TRUE(Near(y, expected, 1e-8));
            }
        }
        EXPECT_GT(present, n / 2);
        // The saturation line: one temperature per row, rising to the top.
        for (int r = 0; r < t.Rows(); ++r)
            for (const bool liquid : {false, true})
                ASSERT_TRUE(std::isfinite(t.SatX(r, liquid)) && std::isfinite(t.SatY(r, liquid)));
    }
}

} // namespace

// The sweep of the 35 entries: x from the range, iso-lines of every kind.
TEST_F(RUBEntriesDiagramsWater, EveryEntryGivesThePointEntriesStates) {
    CheckEveryEntry(fLib, cWater,
                    {{{"T", {300, 900}},
                      {"P", {0.01, 50}},
                      {"D", {0.1, 1000}},
                      {"H", {100, 3500}},
                      {"S", {0.5, 8.5}}},
                     {{"T", {350, 650, 900}},
                      {"P", {0.1, 10, 40}},
                      {"D", {1, 100, 800}},
                      {"H", {500, 2800}},
                      {"S", {2, 7}}}});
}
TEST_F(RUBEntriesDiagramsAir, EveryEntryGivesThePointEntriesStates) {
    CheckEveryEntry(
        fLib, -1,
        {{{"T", {70, 600}}, {"P", {0.01, 20}}, {"D", {0.1, 800}}, {"H", {100, 700}}, {"S", {3, 7}}},
         {{"T", {80, 150, 400}},
          {"P", {0.1, 2, 10}},
          {"D", {1, 100, 600}},
          {"H", {300, 500}},
          {"S", {4, 6}}}});
}

// Temperature over entropy with isobars: TOPS at each (p, s), in the dome the
// saturation temperature; the 10 MPa isobar ends at the library's highest
// temperature; the saturation line runs from the triple point to the
// critical point.
TEST_F(RUBEntriesDiagramsWater, TemperatureOverEntropy) {
    TDiagramTable t;
    const std::vector<double> p = {0.1, 1, 10};
    const int n = 200;
    ASSERT_TRUE(t.Call(fLib, "DIAGRAMTSP", cWater, 3, 9, n, p));
    ASSERT_EQ(t.Rows(), n + 1);
    ASSERT_EQ(t.Cols(), 10);
    EXPECT_TRUE(t.OnlyFilledPartWritten());
    // Each isobar ends at its entropy at 1273.15 K.
    auto highest = [&](double P) {
        return fLib.Pair("SOTD", 1273.15, fLib.Pair("DOTP", 1273.15, P));
    };
    EXPECT_NEAR(highest(10), 7.8349, 1e-4);
    for (int k = 0; k < 3; ++k) {
        SCOPED_TRACE(p[k]);
        const double sMax = highest(p[k]);
        EXPECT_EQ(t.Z(k), p[k]);
        const double Ts = fLib.One("TSATOP", p[k]);
        const double sL = fLib.Pair("SOTD", Ts, fLib.One("DLOP", p[k]));
        const double sV = fLib.Pair("SOTD", Ts, fLib.One("DVOP", p[k]));
        int wet = 0, beyond = 0;
        for (int i = 0; i < n; ++i) {
            const double s = GridX(3, 9, n, i);
            SCOPED_TRACE(s);
            if (s > sMax) {
                ++beyond;
                EXPECT_EQ(t.X(k, i), cMissing);
                EXPECT_EQ(t.Y(k, i), cMissing);
                continue;
            }
            EXPECT_EQ(t.X(k, i), s);
            EXPECT_TRUE(Near(t.Y(k, i), fLib.Pair("TOPS", p[k], s), 1e-9));
            if (s > sL && s < sV) {
                ++wet;
                EXPECT_TRUE(Near(t.Y(k, i), Ts, 1e-9));
            }
        }
        EXPECT_GT(wet, 10);
        if (p[k] == 10) EXPECT_GT(beyond, 30);
        if (p[k] < 10) EXPECT_LT(beyond, 5);
    }
    // The saturation line: the triple point in row 0, the critical point in
    // the last row, where both sides meet.
    const int last = t.Rows() - 1;
    for (const bool liquid : {false, true}) {
        EXPECT_TRUE(Near(t.SatY(0, liquid), 273.16, 1e-12));
        EXPECT_TRUE(Near(t.SatY(last, liquid), 647.096, 1e-12));
    }
    EXPECT_NEAR(t.SatX(0, true), 0, 1e-6);
    EXPECT_NEAR(t.SatX(0, false), 9.1555, 1e-4);
    EXPECT_NEAR(t.SatX(last, true), t.SatX(last, false), 1e-9);
    EXPECT_NEAR(t.SatX(last, true), 4.40696, 1e-5);
    for (int r = 1; r <= last; ++r) {
        EXPECT_GT(t.SatY(r, true), t.SatY(r - 1, true)) << r;
        EXPECT_EQ(t.SatY(r, true), t.SatY(r, false)) << r;
        EXPECT_GE(t.SatX(r, true), t.SatX(r - 1, true)) << r;
        EXPECT_LE(t.SatX(r, false), t.SatX(r - 1, false)) << r;
        // Each side is the saturated phase's entropy.
        const double T = t.SatY(r, true);
        if (r < last) {
            EXPECT_TRUE(Near(t.SatX(r, true), fLib.Pair("SOTD", T, fLib.One("DLOT", T)), 1e-9));
            EXPECT_TRUE(Near(t.SatX(r, false), fLib.Pair("SOTD", T, fLib.One("DVOT", T)), 1e-9));
        }
    }
}

// Enthalpy over pressure and pressure over enthalpy with isotherms.
TEST_F(RUBEntriesDiagramsWater, EnthalpyAndPressureAlongIsotherms) {
    const std::vector<double> T = {300, 500, 700};
    const int n = 150;
    TDiagramTable hp;
    ASSERT_TRUE(hp.Call(fLib, "DIAGRAMHPT", cWater, 0.01, 30, n, T));
    ASSERT_EQ(hp.Rows(), n + 1);
    EXPECT_TRUE(hp.OnlyFilledPartWritten());
    for (int k = 0; k < 3; ++k)
        for (int i = 0; i < n; ++i) {
            const double p = GridX(0.01, 30, n, i);
            SCOPED_TRACE(::testing::Message() << T[k] << " K, " << p << " MPa");
            EXPECT_EQ(hp.X(k, i), p);
            EXPECT_TRUE(
                Near(hp.Y(k, i), fLib.Pair("HOTD", T[k], fLib.Pair("DOTP", T[k], p)), 1e-9));
        }
    // The saturation line: each row at the saturation pressure of its
    // temperature (that of the row's pressure), the saturated enthalpies.
    for (int r = 0; r < hp.Rows(); ++r) {
        SCOPED_TRACE(r);
        const double p = hp.SatX(r, false);
        EXPECT_EQ(hp.SatX(r, true), p);
        const double Ts = fLib.One("TSATOP", p);
        if (Ts > 646) continue; // the enthalpies are too steep there to compare this way
        EXPECT_TRUE(Near(fLib.One("PSATOT", Ts), p, 1e-10));
        EXPECT_TRUE(Near(hp.SatY(r, true), fLib.One("HLOT", Ts), 1e-7));
        EXPECT_TRUE(Near(hp.SatY(r, false), fLib.One("HVOT", Ts), 1e-7));
    }
    EXPECT_TRUE(Near(hp.SatX(hp.Rows() - 1, false), 22.064, 1e-6));

    TDiagramTable ph;
    ASSERT_TRUE(ph.Call(fLib, "DIAGRAMPHT", cWater, 100, 3500, n, T));
    EXPECT_TRUE(ph.OnlyFilledPartWritten());
    int missing = 0;
    for (int k = 0; k < 3; ++k)
        for (int i = 0; i < n; ++i) {
            const double h = GridX(100, 3500, n, i);
            SCOPED_TRACE(::testing::Message() << T[k] << " K, " << h << " kJ/kg");
            const double rho = fLib.Pair("DOTH", T[k], h);
            if (rho == cNa) {
                ++missing;
                EXPECT_EQ(ph.Y(k, i), cMissing);
                continue;
            }
            EXPECT_TRUE(Near(ph.Y(k, i), fLib.Pair("POTD", T[k], rho), 1e-9));
        }
    // The 300 K isotherm ends below 3500 kJ/kg.
    EXPECT_GT(missing, 0);
}

// Heat capacity and speed of sound over density along isobars below the
// critical pressure: none between the saturated densities of the isobar.
void CheckOverDensity(TRUBLibrary& Lib, double Id, const std::vector<double>& P, double Rho1,
                      double Rho2) {
    const int n = 400;
    for (const char* entry : {"DIAGRAMCPDP", "DIAGRAMWDP"}) {
        SCOPED_TRACE(entry);
        const char* point = entry == std::string("DIAGRAMCPDP") ? "CPOTD" : "WOTD";
        TDiagramTable t;
        ASSERT_TRUE(t.Call(Lib, entry, Id, Rho1, Rho2, n, P));
        EXPECT_TRUE(t.OnlyFilledPartWritten());
        for (int k = 0; k < int(P.size()); ++k) {
            const double rhoV = Lib.One("DVOP", P[k]), rhoL = Lib.One("DLOP", P[k]);
            int dome = 0, values = 0;
            for (int i = 0; i < n; ++i) {
                const double rho = GridX(Rho1, Rho2, n, i);
                SCOPED_TRACE(::testing::Message() << P[k] << " MPa, " << rho << " kg/m3");
                if (rho > rhoV && rho < rhoL) {
                    ++dome;
                    EXPECT_EQ(t.Y(k, i), cMissing);
                    EXPECT_EQ(t.X(k, i), cMissing);
                    continue;
                }
                // Where the point entries have no state, neither has the table.
                const double T = Lib.Pair("TODP", rho, P[k]);
                if (T == cNa) {
                    EXPECT_EQ(t.Y(k, i), cMissing);
                    continue;
                }
                ++values;
                EXPECT_EQ(t.X(k, i), rho);
                EXPECT_TRUE(Near(t.Y(k, i), Lib.Pair(point, T, rho), 1e-9));
            }
            EXPECT_GT(dome, 10);
            EXPECT_GT(values, 5);
        }
    }
}
// Viscosity and thermal conductivity over temperature along isobars.
void CheckTransportOverTemperature(TRUBLibrary& Lib, double Id, const std::vector<double>& P,
                                   double T1, double T2) {
    const int n = 300;
    for (const char* entry : {"DIAGRAMVISTP", "DIAGRAMTCONTP"}) {
        SCOPED_TRACE(entry);
        const char* point = entry == std::string("DIAGRAMVISTP") ? "VISOTD" : "TCONOTD";
        TDiagramTable t;
        ASSERT_TRUE(t.Call(Lib, entry, Id, T1, T2, n, P));
        EXPECT_TRUE(t.OnlyFilledPartWritten());
        for (int k = 0; k < int(P.size()); ++k)
            for (int i = 0; i < n; ++i) {
                const double T = GridX(T1, T2, n, i);
                SCOPED_TRACE(::testing::Message() << P[k] << " MPa, " << T << " K");
                const double rho = Lib.Pair("DOTP", T, P[k]);
                ASSERT_NE(rho, cNa);
                EXPECT_TRUE(Near(t.Y(k, i), Lib.Pair(point, T, rho), 1e-9));
            }
    }
}

TEST_F(RUBEntriesDiagramsWater, NoHeatCapacityOrSpeedOfSoundInTheDome) {
    CheckOverDensity(fLib, cWater, {0.1, 1, 10}, 0.05, 990);
    CheckTransportOverTemperature(fLib, cWater, {0.1, 1, 10}, 280, 1000);
}
TEST_F(RUBEntriesDiagramsAir, NoHeatCapacityOrSpeedOfSoundInTheDome) {
    CheckOverDensity(fLib, -1, {0.2, 1, 3}, 0.5, 850);
    // Above the dew temperature of the highest isobar.
    CheckTransportOverTemperature(fLib, -1, {0.2, 1, 3}, 135, 1000);
}

// Per kmol: the enthalpy axes are M times the values per kg, the density
// axes the values per kg divided by M, the others as they are.
TEST_F(RUBEntriesDiagramsAir, MolarAxes) {
    const int n = 60;
    const std::vector<double> p = {0.1, 1, 5};
    TDiagramTable mass, molar;
    ASSERT_TRUE(mass.Call(fLib, "DIAGRAMHTP", -1, 70, 500, n, p));
    ASSERT_TRUE(molar.Call(fLib, "DIAGRAMHTP", -1, 70, 500, n, p, true));
    ASSERT_EQ(molar.Rows(), mass.Rows());
    ASSERT_EQ(molar.Cols(), mass.Cols());
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(molar.Z(k), p[k]);
        for (int i = 0; i < n; ++i) {
            EXPECT_EQ(molar.X(k, i), mass.X(k, i));
            if (mass.Y(k, i) == cMissing)
                EXPECT_EQ(molar.Y(k, i), cMissing);
            else
                EXPECT_TRUE(Near(molar.Y(k, i), mass.Y(k, i) * cAirM, 1e-12));
        }
    }
    for (int r = 0; r < mass.Rows(); ++r)
        for (const bool liquid : {false, true}) {
            EXPECT_EQ(molar.SatX(r, liquid), mass.SatX(r, liquid));
            EXPECT_TRUE(Near(molar.SatY(r, liquid), mass.SatY(r, liquid) * cAirM, 1e-12));
        }

    // Pressure over density with isenthalps: x and the iso-lines are given
    // per kmol.
    const double h1 = fLib.Pair("HOTD", 300, 1.2), h2 = fLib.Pair("HOTD", 150, 50);
    const std::vector<double> h = {h1, h2}, hMolar = {h1 * cAirM, h2 * cAirM};
    TDiagramTable pdMass, pdMolar;
    ASSERT_TRUE(pdMass.Call(fLib, "DIAGRAMPDH", -1, 1, 300, n, h));
    ASSERT_TRUE(pdMolar.Call(fLib, "DIAGRAMPDH", -1, 1 / cAirM, 300 / cAirM, n, hMolar, true));
    int present = 0;
    for (int k = 0; k < 2; ++k) {
        EXPECT_EQ(pdMolar.Z(k), hMolar[k]);
        for (int i = 0; i < n; ++i) {
            SCOPED_TRACE(::testing::Message() << k << " " << i);
            if (pdMass.Y(k, i) == cMissing) continue;
            ++present;
            EXPECT_TRUE(Near(pdMolar.X(k, i), pdMass.X(k, i) / cAirM, 1e-12));
            EXPECT_TRUE(Near(pdMolar.Y(k, i), pdMass.Y(k, i), 1e-9));
        }
    }
    EXPECT_GT(present, n);
    for (int r = 0; r < pdMass.Rows(); ++r)
        for (const bool liquid : {false, true}) {
            EXPECT_TRUE(Near(pdMolar.SatX(r, liquid), pdMass.SatX(r, liquid) / cAirM, 1e-12));
            EXPECT_EQ(pdMolar.SatY(r, liquid), pdMass.SatY(r, liquid));
        }
}

// Arguments the engine would never pass: no table, or a table of at most
// 500 points and 100 iso-lines, never a double outside the filled part.
TEST_F(RUBEntriesDiagramsWater, ArgumentsOutsideTheirRange) {
    const struct {
        double x1, x2, points, lines;
        int rows, cols;
    } cases[] = {
        {300, 600, 1, 3, 0, 0},
        {300, 600, 0, 3, 0, 0},
        {300, 600, -5, 3, 0, 0},
        {300, 600, cNaN, 3, 0, 0},
        {300, 600, 1.9, 3, 0, 0},
        {300, 300, 50, 3, 0, 0},
        {cNaN, 600, 50, 3, 0, 0},
        {300, cInf, 50, 3, 0, 0},
        {-cInf, 600, 50, 3, 0, 0},
        {300, 600, 50, 0, 0, 0},
        {300, 600, 50, -1, 0, 0},
        {300, 600, 50, cNaN, 0, 0},
        {300, 600, 2, 1, 3, 6},
        {300, 600, 2.9, 1, 3, 6},
        {600, 300, 10, 3, 11, 10},
        {300, 600, 500, 100, 501, 204},
        {300, 600, 1e9, 1e9, 501, 204},
        {300, 600, cInf, 1000, 501, 204},
        {300, 600, 499.5, 99.5, 500, 202},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.x1 << " to " << c.x2 << ", " << c.points
                                          << " points, " << c.lines << " lines");
        TDiagramTable t;
        // Iso-lines given as far as the table has room for; the count may say more.
        std::vector<double> p(100);
        for (int k = 0; k < 100; ++k)
            p[k] = 0.1 + 0.4 * k;
        auto fn = fLib.Entry<tDiagramEntry>("DIAGRAMHTP");
        ASSERT_TRUE(fn);
        std::vector<double> iso(101);
        iso[0] = c.lines;
        std::copy(p.begin(), p.end(), iso.begin() + 1);
        std::vector<double> buffer(size_t(TDiagramTable::cRows) * TDiagramTable::cCols + 64,
                                   TDiagramTable::cUntouched);
        double id = cWater, x1 = c.x1, x2 = c.x2, points = c.points;
        int32_t flag = 0, y = flag, x = flag, z = flag, cols = -1, rows = -1;
        fn(&id, &y, &x, &z, &x1, &x2, &points, iso.data(), buffer.data(), &cols, &rows);
        EXPECT_EQ(rows, c.rows);
        EXPECT_EQ(cols, c.cols);
        for (size_t i = 0; i < buffer.size(); ++i) {
            const size_t r = i / TDiagramTable::cCols, col = i % TDiagramTable::cCols;
            if (r < size_t(rows) && col < size_t(cols)) continue;
            ASSERT_EQ(buffer[i], TDiagramTable::cUntouched) << "row " << r << ", column " << col;
        }
        if (rows > 0) {
            EXPECT_EQ(fLib.Code(), 0);
            // The last point of the first isobar is x2.
            EXPECT_EQ(buffer[size_t(rows - 1) * TDiagramTable::cCols + 4], c.x2);
        } else {
            EXPECT_NE(fLib.Code(), 0);
        }
    }
}

// The water library answers only its fluid number; the air library reads
// none.
TEST_F(RUBEntriesDiagramsWater, OnlyItsFluidNumber) {
    for (const double id : {7.0, -1.0, cNaN}) {
        TDiagramTable t;
        ASSERT_TRUE(t.Call(fLib, "DIAGRAMHTP", id, 300, 600, 20, {1}));
        EXPECT_EQ(t.Rows(), 0);
        EXPECT_EQ(t.Cols(), 0);
        EXPECT_TRUE(t.OnlyFilledPartWritten());
        EXPECT_EQ(fLib.Code(), -10007);
    }
    // No result arguments: nothing to write, no crash.
    double id = cWater, x1 = 300, x2 = 600, points = 20, iso[] = {1, 1};
    int32_t flag = 0;
    std::vector<double> buffer(size_t(TDiagramTable::cRows) * TDiagramTable::cCols, 1.5);
    fLib.Entry<tDiagramEntry>("DIAGRAMHTP")(&id, &flag, &flag, &flag, &x1, &x2, &points, iso,
                                            buffer.data(), nullptr, nullptr);
    int32_t cols = -1, rows = -1;
    fLib.Entry<tDiagramEntry>("DIAGRAMHTP")(&id, &flag, &flag, &flag, &x1, &x2, &points, nullptr,
                                            buffer.data(), &cols, &rows);
    EXPECT_EQ(cols, 0);
    EXPECT_EQ(rows, 0);
    fLib.Entry<tDiagramEntry>("DIAGRAMHTP")(&id, &flag, &flag, &flag, &x1, &x2, &points, iso,
                                            nullptr, &cols, &rows);
    EXPECT_EQ(cols, 0);
    EXPECT_EQ(rows, 0);
    for (double v : buffer)
        ASSERT_EQ(v, 1.5);
}
TEST_F(RUBEntriesDiagramsAir, AnyFluidNumberIsIgnored) {
    TDiagramTable a, b;
    ASSERT_TRUE(a.Call(fLib, "DIAGRAMHTP", -1, 100, 600, 20, {1}));
    ASSERT_TRUE(b.Call(fLib, "DIAGRAMHTP", 50, 100, 600, 20, {1}));
    ASSERT_EQ(a.Rows(), 21);
    ASSERT_EQ(b.Rows(), 21);
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(a.Y(0, i), b.Y(0, i));
}

} // namespace RUBEntriesDiagramsTest
