// Required straight lengths: the orifice table of ISO 5167-2:2003 (Table 3),
// the classical Venturi tube of ISO 5167-4:2003, the AGA 3 / API 14.3,
// DIN 1952, cone, wedge and ASME MFC-14M lengths, and the engine's getters.
#include "modules/flowmeters/uFlowMeters.h"

#include "FlowMeterFixture.h"
#include "base/declarations/MathUtil.h"

#include <gtest/gtest.h>

using MathUtil::IsAvail;
using MathUtil::NA;
using namespace uFlowMeters;

namespace {

struct TCodes {
    TSLNozzleFitting Nozzle = muNotAvail;
    TSLOrificeFitting Orifice = soNotAvail;
    TSLVenturiFitting Venturi = svNotAvail;
    TSLConeWedgeFitting ConeWedge = cwNotAvail;
};

Extended Length(TEModifiedDeviceType type, TENormIndex norm, bool orificeLike, bool vTube,
                TCodes codes, Extended beta, bool additional, bool interpolate = false,
                bool vdi2040 = false) {
    return TFlowMeters::CalculateStraightLength(vdi2040, beta, codes.Nozzle, codes.Orifice,
                                                codes.Venturi, codes.ConeWedge, additional,
                                                vTube, orificeLike, interpolate, type, norm);
}

// Expected length, NA() for none.
void ExpectLength(Extended actual, Extended expected, const char* what) {
    if (IsAvail(expected))
        EXPECT_NEAR(double(actual), double(expected), 1E-12) << what;
    else
        EXPECT_FALSE(IsAvail(actual)) << what << ": " << double(actual);
}

} // namespace

TEST(FlowMetersStraightLength, OrificeTableOfIso5167_2_2003) {
    const TCodes bend{muBendOrT, soBend90G30};
    const TCodes ortho{muBendOrT, soBend90K10Ortho};
    const TCodes down{muMinDownstream, soDownStream};
    const TCodes samePlane{muBendOrT, soBend90G10Plain};
    struct {
        const char* what;
        TCodes codes;
        Extended beta;
        bool interpolate;
        Extended zero, add;
    } cases[] = {
        {"own row 0.67", ortho, 0.67L, false, 60, 18},
        {"0.70 takes the 0.75 row", ortho, 0.70L, false, 75, 18},
        // 60 + (70 − 67)/(75 − 67)·(75 − 60); the 0.5 % column holds 18 on both rows.
        {"0.70 interpolated", ortho, 0.70L, true, 65.625L, 18},
        {"above the last row", ortho, 0.80L, true, 75, 18},
        {"up to 0.20", bend, 0.20L, false, 6, 3},
        {"below 0.20", bend, 0.12L, true, 6, 3},
        {"downstream at 0.20", down, 0.20L, false, 4, 2},
        {"bend at 0.75", bend, 0.75L, false, 44, 20},
        {"downstream at 0.75", down, 0.75L, false, 8, 4},
        // Between 0.40 (16/3) and 0.50 (22/9).
        {"bend interpolated", bend, 0.45L, true, 19, 6},
        // No 0.5 % length at 0.40: the 0.50 entry stands.
        {"empty entry below", samePlane, 0.45L, true, 14, 10},
        {"no 0.5 % length", samePlane, 0.40L, false, 10, NA()},
        {"beta undefined", bend, NA(), false, NA(), NA()},
        {"no fitting", TCodes{muBendOrT, soNotAvail}, 0.5L, false, NA(), NA()},
    };
    for (const auto& c : cases) {
        for (const TENormIndex norm : {ni5167_2003ff, ni5167_2020, niGOST8586}) {
            ExpectLength(Length(mdtISO5167, norm, true, false, c.codes, c.beta, false, c.interpolate),
                         c.zero, c.what);
            ExpectLength(Length(mdtISO5167, norm, true, false, c.codes, c.beta, true, c.interpolate),
                         c.add, c.what);
        }
    }
    // The further GOST fittings have no table values here.
    ExpectLength(Length(mdtISO5167, niGOST8586, true, false, {muShutter, soShutter}, 0.5L, false),
                 NA(), "GOST shutter");
}

TEST(FlowMetersStraightLength, ClassicalVenturiTube) {
    struct {
        const char* what;
        TCodes codes;
        TENormIndex norm;
        Extended beta;
        Extended zero, add;
    } cases[] = {
        {"single bend", {muBendOrT, soNotAvail, svSingleBend}, ni5167_2003ff, 0.5L, 1.5L, 0.5L},
        {"reducer 3D to D", {muReducer, soReducer, svReducer2}, ni5167_2003ff, 0.5L, 5.5L, 0.5L},
        {"downstream", {muMinDownstream, soDownStream, svDownStream}, ni5167_2003ff, 0.42L, 4, NA()},
        {"1991: single bend", {muBendOrT, soNotAvail, svSingleBend}, ni5167_1995, 0.3L, 8, 3},
        {"1991: reducer", {muReducer, soReducer, svReducer2}, ni5167_1998, 0.3L, 4, NA()},
    };
    for (const auto& c : cases) {
        ExpectLength(Length(mdtISO5167, c.norm, false, true, c.codes, c.beta, false), c.zero, c.what);
        ExpectLength(Length(mdtISO5167, c.norm, false, true, c.codes, c.beta, true), c.add, c.what);
    }
}

TEST(FlowMetersStraightLength, OtherStandardsAndDevices) {
    struct {
        const char* what;
        TEModifiedDeviceType type;
        TENormIndex norm;
        bool orificeLike, vTube;
        TCodes codes;
        Extended beta;
        bool interpolate;
        Extended zero, add;
    } cases[] = {
        // AGA 3 / API 14.3: one length serves both columns.
        {"API bend 0.20", mdtAPI143, niAPI143, true, false, {muBendOrT, soBend90G30}, 0.2L, false, 6, 6},
        {"API other 0.20", mdtAPI143, niAPI143_2003, true, false, {muAnyOther, soAnyOther}, 0.2L, false, 70, 70},
        {"API downstream 0.20", mdtAPI143, niAPI143, true, false, {muMinDownstream, soDownStream}, 0.2L, false, 2.8L, 2.8L},
        {"API other 0.75", mdtAPI143, niAPI143, true, false, {muAnyOther, soAnyOther}, 0.75L, false, 145, 145},
        {"API downstream 0.75", mdtAPI143, niAPI143, true, false, {muMinDownstream, soDownStream}, 0.75L, false, 4.5L, 4.5L},
        // Older ISO orifice table.
        {"1991 bend 0.40", mdtISO5167, ni5167_1980, true, false, {muBendOrT, soBend90G30}, 0.4L, false, 18, 3},
        {"1991 one plane 0.40", mdtISO5167, ni5167_2000, true, false, {muBendOrT, soBend90G10Plain}, 0.4L, false, 10, NA()},
        {"1991 downstream 0.40", mdtISO5167, ni5167_1995, true, false, {muMinDownstream, soDownStream}, 0.4L, false, 6, 3},
        // DIN 1952 for the nozzles of the older editions and ASME PTC 6.
        {"DIN bend 0.15", mdtISO5167, ni5167_1995, false, false, {muBendOrT}, 0.15L, true, 10, 6},
        {"DIN reducer 0.15", mdtPTC6, niNA, false, false, {muReducer}, 0.15L, true, 5, NA()},
        {"DIN below the first row", mdtPTC6, niNA, false, false, {muTwoBendsSame}, 0.1L, true, 14, 7},
        {"DIN 0.75", mdtPTC6, niNA, false, false, {muBendOrT}, 0.75L, false, 46, 23},
        {"DIN 0.75, other planes", mdtASME195, niASME195, false, false, {muTwoBendsOther}, 0.75L, false, 80, 40},
        // A β between rows takes the row above, never the shorter row below.
        {"DIN 0.74", mdtPTC6, niNA, false, false, {muTwoBendsSame}, 0.74L, false, 50, 25},
        {"DIN 0.75 reducer", mdtISO5167, ni5167_1980, false, false, {muReducer}, 0.75L, true, 30, 15},
        {"DIN Venturi group downstream", mdtASME195, niASME195, false, true, {muMinDownstream}, 0.5L, false, 4, 4},
        {"DIN Venturi group bend", mdtASME195, niASME195, false, true, {muBendOrT}, 0.5L, false, NA(), NA()},
        // Cone.
        {"cone bend below 0.6", mdtCone, ni5167_2003ff, false, false, {muBendOrT, soNotAvail, svNotAvail, cwBendOrT}, 0.5L, false, 3, NA()},
        {"cone other planes at 0.6", mdtCone, ni5167_2003ff, false, false, {muTwoBendsOther, soNotAvail, svTwoBends, cwTwoBendsOther}, 0.6L, false, 6, NA()},
        {"cone bend without beta", mdtCone, ni5167_2003ff, false, false, {muBendOrT, soNotAvail, svNotAvail, cwBendOrT}, NA(), false, 6, NA()},
        {"cone downstream", mdtCone, ni5167_2003ff, false, false, {muMinDownstream, soDownStream, svDownStream, cwMinDownstream}, 0.5L, false, 2, NA()},
        {"cone thermowell downstream", mdtCone, ni5167_2003ff, false, false, {muBendOrT, soNotAvail, svNotAvail, cwTwDownStream}, 0.5L, false, 5, NA()},
        {"cone valve partly closed", mdtCone, ni5167_2003ff, false, false, {muBendOrT, soNotAvail, svNotAvail, cwValvePartClosed}, 0.5L, false, 10, NA()},
        {"cone expander", mdtCone, ni5167_2003ff, false, false, {muExpander, soExpander, svExpander2, cwExpander}, 0.5L, false, NA(), 3},
        {"cone reducer", mdtCone, ni5167_2003ff, false, false, {muReducer, soReducer, svReducer2, cwReducer}, 0.5L, false, NA(), 3},
        // Wedge after ISO 5167-6 only.
        {"wedge downstream", mdtWedge, ni5167_2003ff, false, false, {muMinDownstream, soDownStream, svDownStream, cwMinDownstream}, 0.5L, false, 6, NA()},
        {"wedge thermowell downstream", mdtWedge, ni5167_2003ff, false, false, {muBendOrT, soNotAvail, svNotAvail, cwTwDownStream}, 0.5L, false, 4, NA()},
        {"wedge one plane", mdtWedge, ni5167_2003ff, false, false, {muTwoBendsSame, soNotAvail, svTwoBends, cwTwoBendsSame}, 0.5L, false, NA(), 21},
        {"wedge other planes", mdtWedge, ni5167_2003ff, false, false, {muTwoBendsOther, soNotAvail, svTwoBends, cwTwoBendsOther}, 0.5L, false, NA(), 22},
        {"wedge bend", mdtWedge, ni5167_2003ff, false, false, {muBendOrT, soNotAvail, svSingleBend, cwBendOrT}, 0.5L, false, NA(), 7},
        {"wedge valve", mdtWedge, ni5167_2003ff, false, false, {muBendOrT, soNotAvail, svNotAvail, cwValvePartClosed}, 0.5L, false, NA(), 15},
        {"wedge tee as elbow", mdtWedge, ni5167_2003ff, false, false, {muBendOrT, soNotAvail, svNotAvail, cwTAsElbowOrT}, 0.5L, false, NA(), 8},
        {"wedge, other standard", mdtWedge, niNA, false, false, {muMinDownstream, soDownStream, svDownStream, cwMinDownstream}, 0.5L, false, NA(), NA()},
        // ASME MFC-14M.
        {"MFC-14M abrupt reduction", mdtAsmeMfc14M, niASME14M, true, false, {muAbruptReduction, soAbruptReduction}, 0.5L, false, 30, 30},
        {"MFC-14M abrupt reduction below 0.5", mdtAsmeMfc14M, niASME14M, true, false, {muAbruptReduction, soAbruptReduction}, 0.49L, false, NA(), NA()},
        {"MFC-14M downstream", mdtAsmeMfc14M, niASME14M, true, false, {muMinDownstream, soDownStream}, 0.3L, false, 10, 10},
        // The Rosemount lengths of the maker.
        {"Rosemount 405P bend", mdtRose405P, niNA, false, false, {muBendOrT}, 0.4L, false, 16, 16},
    };
    for (const auto& c : cases) {
        ExpectLength(Length(c.type, c.norm, c.orificeLike, c.vTube, c.codes, c.beta, false, c.interpolate),
                     c.zero, c.what);
        ExpectLength(Length(c.type, c.norm, c.orificeLike, c.vTube, c.codes, c.beta, true, c.interpolate),
                     c.add, c.what);
    }
    // With VDI/VDE 2040 chosen and no such length, DIN 1952 stands.
    ExpectLength(Length(mdtISO5167, ni5167_1995, false, false, {muBendOrT}, 0.15L, false, false, true),
                 10, "VDI/VDE 2040");
}

TEST(FlowMetersStraightLength, EngineGivesFactorsAndLengths) {
    TFlowMeters fm;
    LoadRoundTripOrifice(fm, wtcQm);
    ASSERT_NEAR(double(fm.GetBetaT()), 0.5, 1E-12);
    EXPECT_EQ(fm.GetSLFactor(slBend90G30), 22);
    EXPECT_EQ(fm.GetSLAddFactor(slBend90G30), 9);
    EXPECT_NEAR(double(fm.GetSLLength(slBend90G30)), 2200, 1E-9);
    EXPECT_NEAR(double(fm.GetSLAddLength(slBend90G30)), 900, 1E-9);
    EXPECT_NEAR(double(fm.GetSLLength(slMinDownstream)), 600, 1E-9);
    // An orifice has no length for an open valve: the table answers as for no fitting.
    EXPECT_FALSE(IsAvail(fm.GetSLFactor(slValveOpen)));
    EXPECT_FALSE(IsAvail(fm.GetSLAddFactor(slValveOpen)));

    // Without a pipe diameter the factors remain and every length is undefined.
    TFlowMeters cone;
    LoadRoundTripOrifice(cone, wtcQm);
    cone.SetDevice(deCone);
    cone.SetDi(NA());
    EXPECT_EQ(cone.GetSLFactor(slMinDownstream), 2);
    EXPECT_EQ(cone.GetSLFactor(slValvePartClosed), 10);
    EXPECT_EQ(cone.GetSLAddFactor(slReducer), 3);
    for (int32_t f = 0; f < cFittingCount; ++f) {
        const auto fitting = TFMFitting(f);
        EXPECT_FALSE(IsAvail(cone.GetSLLength(fitting))) << cFittings[f].Name;
        EXPECT_FALSE(IsAvail(cone.GetSLAddLength(fitting))) << cFittings[f].Name;
    }
}

TEST(FlowMetersStraightLength, VenturiDownstreamCountsInThroatDiameters) {
    for (const Extended di : {200.0L, 300.0L}) {
        TFlowMeters fm;
        LoadRoundTripOrifice(fm, wtcQm);
        fm.SetDevice(deVenturi);
        fm.SetVenturi(veTube);
        fm.SetDi(di);
        fm.SetD(100);
        EXPECT_EQ(fm.GetSLFactor(slMinDownstream), 4);
        EXPECT_NEAR(double(fm.GetSLLength(slMinDownstream)), 400, 1E-9);
        // Upstream lengths count in pipe diameters.
        if (di == 200) {
            EXPECT_NEAR(double(fm.GetSLLength(slBendOrT)), 1.5 * 200, 1E-9);
        }
    }
}

TEST(FlowMetersStraightLength, EachGroupOfFittingsFollowsItsOwnInputs) {
    TFlowMeters fm;
    LoadRoundTripOrifice(fm, wtcQm);
    const auto readAll = [&] {
        for (int32_t f = 0; f < cFittingCount; ++f) fm.GetSLFactor(TFMFitting(f));
    };
    const auto valid = [&](int32_t f) { return fm.CalcSet().GetValid(fmiSLFactors + f); };
    readAll();
    fm.SetVDI2040(true);
    for (int32_t f = 0; f < cFittingCount; ++f)
        EXPECT_EQ(valid(f), cFittings[f].Group != fgA) << cFittings[f].Name;
    readAll();
    fm.SetInterpolateSL(true);
    for (int32_t f = 0; f < cFittingCount; ++f)
        EXPECT_EQ(valid(f), cFittings[f].Group == fgC) << cFittings[f].Name;
    // Interpolation reaches the pairs again: β 0.5 lies on a row, so nothing moves.
    EXPECT_EQ(fm.GetSLFactor(slBend90G30), 22);
    readAll();
    fm.SetDevice(deCone);
    for (int32_t f = 0; f < cFittingCount; ++f)
        EXPECT_FALSE(valid(f)) << cFittings[f].Name;
    EXPECT_EQ(fm.GetSLFactor(slValvePartClosed), 10);
}
