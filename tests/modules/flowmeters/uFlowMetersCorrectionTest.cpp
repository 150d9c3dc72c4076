// Edge-radius and roughness corrections of the discharge coefficient. The
// edge factor follows ISO 5167-1:1980 (centric orifice), GOST 8.586 and
// ISO/TR 15377 (segmental orifice); the eccentric roughness factor follows
// its published fit in log10(k/D) and β.
#include "modules/flowmeters/uFlowMeters.h"

#include "FlowMeterFixture.h"
#include "base/declarations/MathUtil.h"

#include <gtest/gtest.h>

#include <cmath>

using MathUtil::IsAvail;
using MathUtil::NA;

TEST(FlowMetersCorrection, EdgeRadiusFactor) {
    struct {
        const char* what;
        TEModifiedDeviceType type;
        bool isOrifice;
        TENormIndex norm;
        Extended rk; // edge radius for d = 100 mm
        double bk;
        bool centricWarning, segmentWarning;
    } cases[] = {
        {"sharp edge", mdtISO5167, true, ni5167_2003ff, 0.04L, 1, false, false},
        {"blunt, capped at 0.016", mdtISO5167, true, ni5167_2003ff, 2, 1.067520, true, false},
        {"blunt, below the cap", mdtISO5167, true, ni5167_1980, 1, 1 + 5.7 * 0.01 - 92.5 * 1E-4, true, false},
        {"GOST", mdtISO5167, true, niGOST8586, 1, 0.9826 + std::pow(0.0107773, 0.6), false, false},
        {"segmental, capped at 0.045", mdtOrificeSegmental, true, ni5167_2003ff, 5, (1 + 19.2 * 0.045) / (1 + 16.9 * 0.045), false, true},
        {"segmental, within", mdtOrificeSegmental, true, ni5167_2003ff, 2, (1 + 19.2 * 0.02) / (1 + 16.9 * 0.02), false, false},
        {"Miller", mdtISO5167, true, niMiller, 2, 1, false, false},
        {"Miller segmental", mdtOrificeSegmental, true, niMiller, 5, 1, false, false},
        {"not an orifice", mdtISO5167, false, ni5167_2003ff, 2, 1, false, false},
        {"eccentric", mdtEccentric, true, ni5167_2003ff, 2, 1, false, false},
        {"no radius", mdtISO5167, true, ni5167_2003ff, NA(), 1, false, false},
    };
    for (const auto& c : cases) {
        TFMMessage warnings;
        // Warnings of an earlier calculation are dropped first.
        warnings.Include(fmmRkDtBkInvalid);
        warnings.Include(fmmRkHBkInvalid);
        Extended bk = NA();
        TFlowMeters::CalculateBk(bk, c.type, warnings, c.isOrifice, c.norm, 100, c.rk);
        EXPECT_NEAR(double(bk), c.bk, 1E-12) << c.what;
        EXPECT_EQ(warnings.Contains(fmmRkDtBkInvalid), c.centricWarning) << c.what;
        EXPECT_EQ(warnings.Contains(fmmRkHBkInvalid), c.segmentWarning) << c.what;
    }
    // The GOST factor meets 1 at the sharp-edge limit.
    Extended bk;
    TFMMessage w;
    TFlowMeters::CalculateBk(bk, mdtISO5167, w, true, niGOST8586, 100, 0.0401L);
    EXPECT_NEAR(double(bk), 1.0, 2E-4);
    TFlowMeters::CalculateBk(bk, mdtISO5167, w, true, ni5167_2003ff, 0, 1);
    EXPECT_EQ(bk, 1);
}

TEST(FlowMetersCorrection, EngineCorrectsCWithTheEdgeFactorAndReportsIt) {
    TFlowMeters fm;
    // With the flow given, ReD and so the uncorrected C stay put.
    LoadRoundTripOrifice(fm, wtcDp);
    fm.SetQm(20000);
    const Extended sharp = fm.GetC();
    fm.SetRk(1.0L); // r = 0.02 of the 50 mm bore
    EXPECT_NEAR(double(fm.GetBk()), 1.067520, 1E-12);
    EXPECT_TRUE(fm.GetWarnings().Contains(fmmRkDtBkInvalid));
    EXPECT_NEAR(double(fm.GetC() / sharp), 1.067520, 1E-9);
    EXPECT_NEAR(double(fm.GetUnK()), 6.7520, 1E-9);
    fm.SetRk(0.02L); // r = 0.0004: sharp
    EXPECT_EQ(fm.GetBk(), 1);
    EXPECT_FALSE(fm.GetWarnings().Contains(fmmRkDtBkInvalid));
    EXPECT_NEAR(double(fm.GetC()), double(sharp), 1E-15);
}

TEST(FlowMetersCorrection, RoughnessFactor) {
    struct {
        const char* what;
        TEOrifice orifice;
        TEBase base;
        Extended k;
        Extended beta;
        double br;
    } cases[] = {
        // Eccentric: corrected whatever the limits, and never below 1.
        {"eccentric rough", orEccentric, ba5167, 0.5L, 0.5L,
         1.032 + 0.0178 * std::log10(0.005) + 0.0939 * 0.25 + 0.0126 * 0.25 * std::log10(0.005)},
        {"eccentric smooth", orEccentric, ba5167, 0.001L, 0.5L, 1},
        {"eccentric Miller", orEccentric, baMiller, 0.5L, 0.5L, 1},
        {"eccentric without roughness", orEccentric, ba5167, 0, 0.5L, 1},
        // Within the roughness limits nothing else is corrected (the limit
        // of the pipe of 100 mm at β 0.5 and ReD 10⁶ is π·0.022 mm).
        {"centric ISO", orCentric, ba5167, 0.05L, 0.5L, 1},
        {"centric GOST", orCentric, baGOST8586, 0.05L, 0.5L, 1},
        // Beyond it the orifice takes the roughness factor of ISO 5167-1:1980.
        {"centric ISO, rough", orCentric, ba5167, 0.5L, 0.5L,
         1 + (-4.4 + 10.3 * std::log10(50.0) - 5.9 * std::pow(std::log10(50.0), 2) +
              2.8 * std::pow(std::log10(50.0), 3)) * 0.0625 / 100},
    };
    for (const auto& c : cases) {
        TFlowMeters fm;
        LoadRoundTripOrifice(fm, wtcQm);
        fm.SetOrifice(c.orifice);
        fm.SetBase(c.base);
        fm.SetK(c.k);
        Extended br = NA();
        fm.CalculateBr(br, c.k, 100, c.beta, 1E6L);
        EXPECT_NEAR(double(br), c.br, 1E-12) << c.what;
        EXPECT_GE(br, 1) << c.what;
    }
    // Without roughness, pipe, β or ReD the factor is 1.
    TFlowMeters fm;
    LoadRoundTripOrifice(fm, wtcQm);
    fm.SetOrifice(orEccentric);
    fm.SetK(0.5L);
    EXPECT_GT(fm.GetBr(), 1);
    fm.SetDi(NA());
    EXPECT_EQ(fm.GetBr(), 1);
    EXPECT_EQ(fm.GetfCorr(), 1);
}

TEST(FlowMetersCorrection, RoughnessLimitsWithoutATableLetEveryPipePass) {
    TFlowMeters fm;
    EXPECT_TRUE(fm.kMaxOK(5, 100, 0.5L, 1E6L, deOrifice, nozISA1932, veTube, mdtISO5167,
                          niGOST8586));
    EXPECT_TRUE(fm.kMinOK(0, 100, 0.5L, 1E6L, mdtISO5167, niGOST8586));
    EXPECT_FALSE(IsAvail(fm.GetkMaxu()));
    EXPECT_FALSE(IsAvail(fm.GetkMinu()));
}
