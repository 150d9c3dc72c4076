// The NPSH engine against its definition, NPSH = (p − pv)/(ρ·g) + v²/(2g)
// − Hvs − h with g = 9.80665 m/s² (ISO 17769-1), in suction and supply
// operation, and the bookkeeping of its lazily computed results.
#include "modules/pressureloss/UNPSH.h"

#include "base/declarations/MathUtil.h"

#include <gtest/gtest.h>

#include <functional>

// Kept apart from the names of the test sources compiled with it in one unit.
namespace UNPSHTest {

using MathUtil::IsAvail;
using MathUtil::IsNA;
using MathUtil::NA;

namespace {

constexpr double cG = 9.80665;

// Water at 20 °C drawn from a vessel at standard pressure through a line
// losing 0.1 bar, 3 m below the pump.
void SetWater(TNPSH& e) {
    e.SetShowNPSH(true);
    e.SetOperatingMode(omSuction);
    e.SetRho1(998.2L);
    e.SetPv1(0.02339L);
    e.Setps(1.01325L);
    e.SetpL(NA());
    e.Setve(NA());
    e.SetDPl(0.07L);
    e.SetDPZeta(0.03L);
    e.SetH(3);
}

// The definition, with the vessel pressure p (bar) and the velocity v.
double Head(double p, double v = 0) {
    return (p - 0.02339) * 1E5 / (998.2 * cG) + v * v / (2 * cG);
}

} // namespace

TEST(NPSH, WaterInSuctionAndSupplyOperation) {
    TNPSH e;
    SetWater(e);
    const double hvs = 0.1E5 / (998.2 * cG);
    EXPECT_NEAR(double(e.GetHvs()), hvs, 1E-9);
    EXPECT_NEAR(double(e.GetHvs()), 1.02156, 5E-6);
    EXPECT_NEAR(double(e.GetHms()), 9.09041, 5E-6);
    EXPECT_NEAR(double(e.GetNPSH()), 6.09041, 5E-6);
    EXPECT_NEAR(double(e.GetNPSH()), Head(1.01325) - hvs - 3, 1E-9);

    e.SetOperatingMode(omSupply);
    EXPECT_NEAR(double(e.GetNPSH()), 12.09041, 5E-6);
    // Only suction has a largest suction height.
    EXPECT_TRUE(IsNA(e.GetHms()));
}

TEST(NPSH, TheSignOfTheHeightDoesNotMatter) {
    for (teOperatingMode mode : {omSuction, omSupply}) {
        TNPSH e;
        SetWater(e);
        e.SetOperatingMode(mode);
        const Extended up = e.GetNPSH();
        e.SetH(-3);
        EXPECT_EQ(e.GetNPSH(), up) << int(mode);
    }
}

// Each change against the water case: what the three results become.
TEST(NPSH, InputsMoveTheResultsAsTheDefinitionSays) {
    const double hvs = 0.1E5 / (998.2 * cG);
    const struct {
        const char* Case;
        std::function<void(TNPSH&)> Change;
        double Hvs, NPSH, Hms; // NaN: undefined
    } cases[] = {
        // The vessel pressure moves from the standard atmosphere to the site's.
        {"pL 0.9 bar", [](TNPSH& e) { e.SetpL(0.9L); }, hvs, Head(0.9) - hvs - 3, Head(0.9) - hvs},
        {"pL 1.01325 bar", [](TNPSH& e) { e.SetpL(1.01325L); }, hvs, Head(1.01325) - hvs - 3,
         Head(1.01325) - hvs},
        {"ve 0", [](TNPSH& e) { e.Setve(0); }, hvs, Head(1.01325) - hvs - 3, Head(1.01325) - hvs},
        {"ve 2 m/s", [](TNPSH& e) { e.Setve(2); }, hvs, Head(1.01325, 2) - hvs - 3,
         Head(1.01325) - hvs},
        {"RhoAir", [](TNPSH& e) { e.SetRhoAir(1.2L); }, hvs, Head(1.01325) - hvs - 3,
         Head(1.01325) - hvs},
        {"H missing", [](TNPSH& e) { e.SetH(NA()); }, hvs, NAN, Head(1.01325) - hvs},
        {"ps missing", [](TNPSH& e) { e.Setps(NA()); }, hvs, NAN, NAN},
        {"pv missing", [](TNPSH& e) { e.SetPv1(NA()); }, hvs, NAN, NAN},
        {"DPZeta missing", [](TNPSH& e) { e.SetDPZeta(NA()); }, NAN, NAN, NAN},
        {"no density", [](TNPSH& e) { e.SetRho1(NA()); }, NAN, NAN, NAN},
        {"zero density", [](TNPSH& e) { e.SetRho1(0); }, NAN, NAN, NAN},
        {"ShowNPSH off", [](TNPSH& e) { e.SetShowNPSH(false); }, NAN, NAN, NAN},
    };
    const auto expect = [](Extended Actual, double Expected, const char* Case, const char* What) {
        if (std::isnan(Expected))
            EXPECT_TRUE(IsNA(Actual)) << Case << ' ' << What << ' ' << double(Actual);
        else
            EXPECT_NEAR(double(Actual), Expected, 1E-9) << Case << ' ' << What;
    };
    for (const auto& c : cases) {
        TNPSH e;
        SetWater(e);
        // Read first, so that the change must invalidate what was computed.
        ASSERT_TRUE(IsAvail(e.GetNPSH()) && IsAvail(e.GetHms()));
        c.Change(e);
        expect(e.GetHvs(), c.Hvs, c.Case, "Hvs");
        expect(e.GetNPSH(), c.NPSH, c.Case, "NPSH");
        expect(e.GetHms(), c.Hms, c.Case, "Hms");
    }
}

TEST(NPSH, AStoredChangeNotifiesOnlyWhileActive) {
    TNPSH e;
    int calls = 0;
    e.OnResultsChange = [&](QObject*) {
        ++calls;
        EXPECT_FALSE(e.Active());
    };
    e.SetRho1(998.2L);
    EXPECT_EQ(calls, 0);
    e.SetActive(true);
    e.SetRho1(998.2L + 1E-12L); // equal at the comparison digits
    e.SetShowNPSH(false);       // as stored
    EXPECT_EQ(calls, 0);
    e.SetRho1(1000);
    e.SetOperatingMode(omSupply);
    e.SetShowNPSH(true);
    EXPECT_EQ(calls, 3);
    EXPECT_TRUE(e.Active());
}

} // namespace UNPSHTest
