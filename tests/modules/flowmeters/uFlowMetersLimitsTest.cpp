// Limits of use: the simple limits of one row per device and standard with the
// computed entries, and the roughness limits of the pipe (ISO 5167-2:2003
// relative roughness limits, the older tables, GOST 8.586) and of the device.
#include "modules/flowmeters/uFlowMeters.h"

#include "FlowMeterFixture.h"
#include "base/declarations/MathUtil.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

using MathUtil::IsAvail;
using MathUtil::NA;
using namespace uFlowMeters;

namespace {

constexpr double cPi = std::numbers::pi;

TEFMSimpleLimits Limits(TFlowMeters& fm, Extended di, Extended d, Extended beta, Extended reD,
                        Extended tau = NA(), Extended phi = NA(), Extended rd = NA()) {
    return fm.GetSimpleLimits(di, d, beta, reD, tau, phi, rd, fm.GetDevice(), fm.GetOrifice(),
                              fm.GetTaps(), fm.GetNozzle(), fm.GetVenturi(), fm.GetBase(),
                              fm.GetNormIndex());
}

// The stored limits in the order of TEFMSimpleLimits, -1 for none.
std::array<double, 12> Stored(const TFlowMeters& fm) {
    const auto v = [](Extended x) { return IsAvail(x) ? double(x) : -1.0; };
    return {v(fm.GetBetaMin()), v(fm.GetBetaMax()), v(fm.GetMinReynoldsNoAn()), v(fm.GetReDMax()),
            v(fm.GetdMin()),    v(fm.GetDiMin()),   v(fm.GetDiMax()),           v(fm.GetPhiMin()),
            v(fm.GetPhiMax()),  v(fm.GetTauMin()),  v(fm.GetRentMin()),         v(fm.GetRentMax())};
}

} // namespace

TEST(FlowMetersLimits, TableRowsWithTheirComputedEntries) {
    struct {
        const char* what;
        TEDevice device;
        TEOrifice orifice;
        TENozzle nozzle;
        TEVenturi venturi;
        TEBase base;
        TEFMVTubeType tube;
        int32_t row;
        Extended di, beta;
        std::array<double, 12> limits;
    } cases[] = {
        {"orifice, small pipe", deOrifice, orCentric, nozISA1932, veTube, ba5167, vttRoughCast, 1, 40, 0.5L,
         {0.23, 0.7, 5000, 1E8, 12.5, 25, 1000, -1, -1, 0.75, -1, -1}},
        {"orifice", deOrifice, orCentric, nozISA1932, veTube, ba5167, vttRoughCast, 1, 100, 0.6L,
         {0.1, 0.75, 5760, 1E8, 12.5, 25, 1000, -1, -1, 0.75, -1, -1}},
        {"Venturi tube, as cast", deVenturi, orCentric, nozISA1932, veTube, ba5167, vttRoughCast, 12, 200, 0.5L,
         {0.3, 0.75, 200000, 2E6, -1, 100, 800, 7, 15, 0.75, -1, -1}},
        {"Venturi tube, GOST, machined", deVenturi, orCentric, nozISA1932, veTube, baGOST8586, vttMachined, 59, 200, 0.5L,
         {0.4, 0.75, -1, -1, -1, 50, 250, 7, 15, 0.75, 40000, 1E8}},
        {"Venturi nozzle", deVenturi, orCentric, nozISA1932, veNozzle, ba5167, vttRoughCast, 17, 200, 0.5L,
         {0.316, 0.775, 150000, 2E6, 50, 65, 500, 7, 30, 0.75, -1, -1}},
        {"ISA 1932, small β", deNozzle, orCentric, nozISA1932, veTube, ba5167, vttRoughCast, 15, 200, 0.4L,
         {0.3, 0.8, 70000, 1E7, -1, 50, 500, -1, -1, 0.75, -1, -1}},
        {"segmental", deOrifice, orSegmental, nozISA1932, veTube, ba5167, vttRoughCast, 19, 200, 0.4L,
         {0.316227766016837, 0.707106781186547, 50000 * 0.16, 1E6, 12.5, 50, 500, -1, -1, 0.75, -1, -1}},
        {"eccentric", deOrifice, orEccentric, nozISA1932, veTube, ba5167, vttRoughCast, 29, 200, 0.5L,
         {0.46, 0.84, 50000, 500000, 50, 100, 1000, -1, -1, 0.75, -1, -1}},
        {"conical entrance", deOrifice, orConicalEntrance, nozISA1932, veTube, ba5167, vttRoughCast, 27, 50, 0.2L,
         {0.1, 0.316, 80, 40000, 6, 25, 500, -1, -1, 0.75, -1, -1}},
        {"quarter circle, TR 15377", deOrifice, orQuarterCircle, nozISA1932, veTube, baTR15377, vttRoughCast, 28, 100, 0.5L,
         {0.245, 0.6, 500 + 9.4E6 * std::pow(0.26, 8), 50000, 15, 25, 500, -1, -1, 0.75, -1, -1}},
        // β² = 0.25 lies in the step below 0.28.
        {"quarter circle, VDI/VDE 2041", deOrifice, orQuarterCircle, nozISA1932, veTube, baVDIVDE, vttRoughCast, 3, 100, 0.5L,
         {0.2, 0.6, 500, 220000, -1, 40, 150, -1, -1, 0.85, -1, -1}},
    };
    for (const auto& c : cases) {
        TFlowMeters fm;
        LoadRoundTripOrifice(fm, wtcQm);
        fm.SetDevice(c.device);
        fm.SetOrifice(c.orifice);
        fm.SetNozzle(c.nozzle);
        fm.SetVenturi(c.venturi);
        fm.SetBase(c.base);
        fm.SetVTubeType(c.tube);
        ASSERT_EQ(fm.GetLimitNo(), c.row) << c.what;
        const TEFMSimpleLimits broken = Limits(fm, c.di, NA(), c.beta, NA());
        const std::array<double, 12> stored = Stored(fm);
        for (std::size_t i = 0; i < 12; ++i)
            EXPECT_NEAR(stored[i], c.limits[i], 1E-9 * std::max(1.0, std::abs(c.limits[i])))
                << c.what << ", limit " << i;
        // The β given lies within its limits; nothing else was given.
        for (std::size_t i = 0; i < 12; ++i) EXPECT_EQ(broken[i], -1) << c.what << ", limit " << i;
    }
}

TEST(FlowMetersLimits, OnlyBrokenLimitsAreReported) {
    TFlowMeters fm;
    LoadRoundTripOrifice(fm, wtcQm);
    // Corner taps after ISO 5167:2003: ReD min 16000·β² above β 0.56, else 5000.
    EXPECT_NEAR(double(Limits(fm, 100, 60, 0.6L, 5000)[2]), 5760, 1E-9);
    EXPECT_EQ(Limits(fm, 100, 50, 0.5L, 4999)[2], 5000);
    EXPECT_EQ(Limits(fm, 100, 50, 0.5L, 5000)[2], -1);
    // Flange taps: max(170·β²·D, 5000).
    fm.SetTaps(tapFlange);
    EXPECT_EQ(Limits(fm, 50, 25, 0.5L, 4000)[2], 5000);
    EXPECT_NEAR(double(Limits(fm, 500, 250, 0.5L, 4000)[2]), 170 * 0.25 * 500, 1E-9);
    // The pipe diameter is allowed 1 mm either way.
    EXPECT_EQ(Limits(fm, 24.5L, 12.5L, 0.5L, 1E5L)[5], -1);
    EXPECT_EQ(Limits(fm, 23.9L, 12.5L, 0.5L, 1E5L)[5], 25);
    EXPECT_EQ(Limits(fm, 1000.9L, 500, 0.5L, 1E5L)[6], -1);
    EXPECT_EQ(Limits(fm, 1001.1L, 500, 0.5L, 1E5L)[6], 1000);
    const TEFMSimpleLimits l = Limits(fm, 100, 10, 0.8L, 2E8L, 0.7L);
    EXPECT_EQ(l[0], -1);
    EXPECT_EQ(l[1], 0.75L);
    EXPECT_EQ(l[3], 1E8L);
    EXPECT_EQ(l[4], 12.5L);
    EXPECT_EQ(l[9], 0.75L);
    // A value not given breaks nothing.
    for (const Extended x : Limits(fm, NA(), NA(), NA(), NA())) EXPECT_EQ(x, -1);
}

TEST(FlowMetersLimits, PipeRoughnessUpperLimit) {
    const Extended k0022 = cPi * 0.022;
    struct {
        const char* what;
        TEDevice device;
        TEOrifice orifice;
        TETaps taps;
        TENozzle nozzle;
        TEVenturi venturi;
        TEModifiedDeviceType type;
        TENormIndex norm;
        Extended di, beta, reD;
        double kMax;
    } cases[] = {
        {"current ISO orifice", deOrifice, orCentric, tapCorner, nozISA1932, veTube, mdtISO5167, ni5167_2003ff, 100, 0.5L, 1E6L, double(k0022)},
        // Logarithmic between 10⁶ and 3·10⁶, linear between β 0.4 and 0.5.
        {"between columns", deOrifice, orCentric, tapFlange, nozISA1932, veTube, mdtISO5167, ni5167_2020, 100, 0.5L, std::sqrt(3E12), cPi * 1.9 / 100},
        {"between rows", deOrifice, orCentric, tapDD2, nozISA1932, veTube, mdtISO5167, ni5167_2000, 100, 0.45L, 1E6L, cPi * 3.7 / 100},
        {"beyond the table", deOrifice, orCentric, tapCorner, nozISA1932, veTube, mdtISO5167, ni5167_2003ff, 100, 0.8L, 1E9L, cPi * 0.3 / 100},
        {"1995 edition", deOrifice, orCentric, tapCorner, nozISA1932, veTube, mdtISO5167, ni5167_1995, 100, 0.31L, 1E6L, 21.55 / 100},
        {"1980 corner taps", deOrifice, orCentric, tapCorner, nozISA1932, veTube, mdtISO5167, ni5167_1980, 100, 0.8L, 1E6L, 3.9 / 100},
        {"1980 flange taps", deOrifice, orCentric, tapFlange, nozISA1932, veTube, mdtISO5167, ni5167_1980, 100, 0.5L, 1E6L, 10.0 / 100},
        {"ISA 1932 nozzle", deNozzle, orCentric, tapCorner, nozISA1932, veTube, mdtISO5167, ni5167_2003ff, 200, 0.6L, 1E6L, 4.5 * 2 / 100},
        {"long radius nozzle", deNozzle, orCentric, tapCorner, nozLongRadius, veTube, mdtISO5167, ni5167_2003ff, 200, 0.6L, 1E6L, 0.2},
        {"throat-tapped nozzle", deNozzle, orCentric, tapCorner, nozThroatTapped, veTube, mdtISO5167, ni5167_2003ff, 200, 0.45L, 1E6L, 28 * cPi * 200 * std::pow(1E6, -0.92)},
        {"Venturi tube", deVenturi, orCentric, tapCorner, nozISA1932, veTube, mdtISO5167, ni5167_2003ff, 200, 0.6L, 1E6L, 3.2E-4 * cPi * 200},
        {"Venturi nozzle", deVenturi, orCentric, tapCorner, nozISA1932, veNozzle, mdtISO5167, ni5167_2003ff, 200, 0.775L, 1E6L, 3.9 * 2 / 100},
        {"API, small pipe", deOrifice, orCentric, tapFlange, nozISA1932, veTube, mdtAPI143, niAPI143, 100, 0.5L, 1E6L, cPi * 0.00762},
        {"API, large β", deOrifice, orCentric, tapFlange, nozISA1932, veTube, mdtAPI143, niAPI143, NA(), 0.7L, 1E6L, cPi * 0.00635},
        {"API, large pipe", deOrifice, orCentric, tapFlange, nozISA1932, veTube, mdtAPI143, niAPI143, 400, 0.5L, 1E6L, 2 * cPi * 0.00762},
        {"PTC 19.5 Venturi nozzle", deVenturi, orCentric, tapCorner, nozISA1932, veNozzle, mdtASME195, niASME195, 200, 0.5L, 1E6L, 0.0254},
        {"PTC 19.5 orifice", deOrifice, orCentric, tapCorner, nozISA1932, veTube, mdtASME195, niASME195, 20, 0.5L, 1E6L, 0.02},
        {"MFC-14M", deOrifice, orCentric, tapCorner, nozISA1932, veTube, mdtAsmeMfc14M, niASME14M, 30, 0.5L, 1E6L, cPi * 0.000254},
        {"cone", deCone, orCentric, tapCorner, nozISA1932, veTube, mdtCone, ni5167_2003ff, 100, 0.5L, 1E6L, 0.1 * cPi},
        {"conical entrance", deOrifice, orConicalEntrance, tapCorner, nozISA1932, veTube, mdtConical, ni5167_2003ff, 100, 0.2L, 1E4L, 0.5},
    };
    for (const auto& c : cases) {
        TFlowMeters fm;
        fm.SetDevice(c.device);
        fm.SetOrifice(c.orifice);
        fm.SetTaps(c.taps);
        fm.SetNozzle(c.nozzle);
        fm.SetVenturi(c.venturi);
        EXPECT_TRUE(fm.kMaxOK(0.999 * c.kMax, c.di, c.beta, c.reD, c.device, c.nozzle, c.venturi,
                              c.type, c.norm))
            << c.what;
        EXPECT_NEAR(double(fm.GetkMax()), c.kMax, 1E-12 + 1E-9 * c.kMax) << c.what;
        EXPECT_EQ(fm.GetkMaxu(), fm.GetkMax()) << c.what;
        EXPECT_FALSE(fm.kMaxOK(1.001 * c.kMax, c.di, c.beta, c.reD, c.device, c.nozzle,
                               c.venturi, c.type, c.norm))
            << c.what;
    }
}

TEST(FlowMetersLimits, GostUsesItsOwnRoughnessLimitWithoutShowingIt) {
    TFlowMeters fm;
    LoadRoundTripOrifice(fm, wtcQm);
    EXPECT_TRUE(fm.kMaxOK(0.01L, 100, 0.5L, 1E6L, deOrifice, nozISA1932, veTube, mdtISO5167,
                          niGOST8586));
    EXPECT_FALSE(IsAvail(fm.GetkMax()));
    EXPECT_NEAR(double(fm.GetkMaxu()), cPi * double(TFlowMeters::RaMaxGOST(0.5L, 1E6L)) / 100,
                1E-12);
    EXPECT_FALSE(fm.kMaxOK(0.1L, 100, 0.5L, 1E6L, deOrifice, nozISA1932, veTube, mdtISO5167,
                           niGOST8586));
    // The nozzles show 0.003·D and check against the nozzle table.
    fm.SetDevice(deNozzle);
    EXPECT_TRUE(fm.kMaxOK(0.01L, 200, 0.6L, 1E6L, deNozzle, nozISA1932, veTube, mdtISO5167,
                          niGOST8586));
    EXPECT_NEAR(double(fm.GetkMax()), 0.6, 1E-12);
    EXPECT_NEAR(double(fm.GetkMaxu()), 0.09, 1E-12);
    // Without a pipe there is no limit.
    fm.SetNoPipe(true);
    EXPECT_TRUE(fm.kMaxOK(5, 100, 0.5L, 1E6L, deOrifice, nozISA1932, veTube, mdtISO5167,
                          ni5167_2003ff));
    EXPECT_FALSE(IsAvail(fm.GetkMax()));
    EXPECT_FALSE(IsAvail(fm.GetkMaxu()));
}

// The GOST 8.586 fit reproduces the upper roughness limits of ISO 5167-2:2003 from
// β 0.4 on, to within 0.08 of 10⁴·Ra/D.
TEST(FlowMetersLimits, GostFitFollowsTheIsoRoughnessTable) {
    const double res[] = {1E4, 3E4, 1E5, 3E5, 1E6, 3E6, 1E7, 3E7, 1E8};
    const struct {
        double beta;
        double ra[9];
    } rows[] = {
        {0.40, {15, 15, 10, 7.2, 5.2, 4.1, 3.5, 3.1, 2.7}},
        {0.50, {11, 7.7, 4.9, 3.3, 2.2, 1.6, 1.3, 1.1, 0.9}},
        {0.60, {5.6, 4.0, 2.5, 1.6, 1.0, 0.7, 0.6, 0.5, 0.4}},
        {0.65, {4.2, 3.0, 1.9, 1.2, 0.8, 0.6, 0.4, 0.3, 0.3}},
    };
    for (const auto& r : rows)
        for (std::size_t j = 0; j < 9; ++j) {
            EXPECT_NEAR(double(TFlowMeters::RaMaxISO(r.beta, res[j])), r.ra[j], 1E-12);
            EXPECT_NEAR(double(TFlowMeters::RaMaxGOST(r.beta, res[j])), r.ra[j], 0.08)
                << r.beta << " " << res[j];
        }
    // Likewise the lower limits at β 0.65 and high Reynolds numbers.
    EXPECT_NEAR(double(TFlowMeters::RaMinGOST(0.65L, 1E8L)), 0.012, 0.001);
    EXPECT_NEAR(double(TFlowMeters::RaMinISO(0.65L, 1E8L)), 0.012, 1E-12);
    EXPECT_EQ(TFlowMeters::RaMinGOST(0.5L, 1E8L), 0);
    EXPECT_EQ(TFlowMeters::RaMinGOST(0.7L, 1E6L), 0);
    EXPECT_NEAR(double(TFlowMeters::RaMinISO(0.62L, 1E7L)), 0.6 * 0 + 0.4 * 0.013, 1E-12);
}

TEST(FlowMetersLimits, PipeRoughnessLowerLimit) {
    TFlowMeters fm;
    LoadRoundTripOrifice(fm, wtcQm);
    const Extended kMin = 0.013L * cPi * 100 / 10000;
    EXPECT_FALSE(fm.kMinOK(0.9L * kMin, 100, 0.65L, 1E7L, mdtISO5167, ni5167_2003ff));
    EXPECT_NEAR(double(fm.GetkMin()), double(kMin), 1E-15);
    EXPECT_TRUE(fm.kMinOK(1.1L * kMin, 100, 0.65L, 1E7L, mdtISO5167, ni5167_2003ff));
    // No lower limit at β 0.5: a smooth pipe passes.
    EXPECT_TRUE(fm.kMinOK(0, 100, 0.5L, 1E7L, mdtISO5167, ni5167_2003ff));
    EXPECT_EQ(fm.GetkMin(), 0);
    // GOST checks without showing; API 14.3 has a fixed minimum of 34 µin.
    EXPECT_FALSE(fm.kMinOK(0, 100, 0.65L, 1E8L, mdtISO5167, niGOST8586));
    EXPECT_FALSE(IsAvail(fm.GetkMin()));
    EXPECT_GT(fm.GetkMinu(), 0);
    EXPECT_FALSE(fm.kMinOK(0.002L, 100, 0.5L, 1E6L, mdtAPI143, niAPI143));
    EXPECT_NEAR(double(fm.GetkMin()), cPi * 0.0008636, 1E-15);
    // The older editions set no lower limit.
    EXPECT_TRUE(fm.kMinOK(0, 100, 0.65L, 1E8L, mdtISO5167, ni5167_1995));
    EXPECT_FALSE(IsAvail(fm.GetkMinu()));
}

TEST(FlowMetersLimits, DeviceRoughness) {
    struct {
        const char* what;
        TEDevice device;
        TENozzle nozzle;
        TEVenturi venturi;
        TEBase base;
        bool baseUtil;
        TEVNozzleCriticalType critical;
        Extended d, rd;
        double kResMax;
    } cases[] = {
        {"ISA 1932 nozzle", deNozzle, nozISA1932, veTube, ba5167, true, vitToroid, 50, 1E6L, 1E-4 * cPi * 50},
        {"throat-tapped nozzle", deNozzle, nozThroatTapped, veTube, ba5167, true, vitToroid, 50, 1E6L, 14 * std::pow(1E6, -0.92) * cPi * 50},
        {"Venturi tube", deVenturi, nozISA1932, veTube, ba5167, true, vitToroid, 50, 1E6L, 1E-4 * cPi * 50},
        {"critical nozzle", deVenturi, nozISA1932, veCrit, ba9300, true, vitToroid, 10, 1E6L, 1.5E-5 * cPi * 10},
        {"machined critical nozzle", deVenturi, nozISA1932, veCrit, ba9300, true, vitToroidMachined, 10, 1E6L, cPi * 4E-5},
        {"cone", deCone, nozISA1932, veTube, ba5167, true, vitToroid, 50, 1E6L, 5E-4 * cPi * 50},
        // 1 in bore, Rd 10⁶: exp(4.68) = 107.8 µin, limited to 16 µin.
        {"PTC 6 nozzle", deNozzle, nozASMEPTC6, veTube, baPTC6, true, vitToroid, 25.4L, 1E6L, 16 * 2.54E-5},
        {"PTC 6 nozzle, high Rd", deNozzle, nozASMEPTC6, veTube, baPTC6, true, vitToroid, 25.4L, 1E9L, std::exp(4.68 - 0.95 * std::log(1000.0)) * 2.54E-5},
        {"PTC 19.5 Venturi tube", deVenturi, nozISA1932, veTube, baPTC195, true, vitToroid, 50, 1E6L, 0.000508},
    };
    for (const auto& c : cases) {
        TFlowMeters fm;
        fm.SetDevice(c.device);
        fm.SetNozzle(c.nozzle);
        fm.SetVenturi(c.venturi);
        fm.SetBase(c.base);
        fm.SetBaseUtil(c.baseUtil);
        fm.SetISO5167Edition(te5167_2003);
        fm.SetVNozzleCriticalType(c.critical);
        const TENormIndex norm = fm.GetNormIndex();
        EXPECT_TRUE(fm.KResOK(0.999 * c.kResMax, c.d, c.rd, norm, c.device, c.nozzle, c.venturi,
                              c.critical))
            << c.what;
        EXPECT_NEAR(double(fm.GetkResMax()), c.kResMax, 1E-9 * c.kResMax) << c.what;
        EXPECT_FALSE(fm.KResOK(1.001 * c.kResMax, c.d, c.rd, norm, c.device, c.nozzle, c.venturi,
                               c.critical))
            << c.what;
    }
    // An orifice has no device roughness limit.
    TFlowMeters fm;
    LoadRoundTripOrifice(fm, wtcQm);
    EXPECT_TRUE(fm.KResOK(1, 50, 1E6L, ni5167_2003ff, deOrifice, nozISA1932, veTube, vitToroid));
    EXPECT_FALSE(IsAvail(fm.GetkResMax()));
}
