#include "modules/flowmeters/uFlowMeters.h"

#include "base/declarations/MathUtil.h"

#include <gtest/gtest.h>

// Kept apart from the names of the test sources compiled with it in one unit.
namespace uFlowMetersClassificationTest {

namespace {

struct TSelection {
    TEDevice Device = deOrifice;
    TEOrifice Orifice = orCentric;
    TETaps Taps = tapCorner;
    TENozzle Nozzle = nozISA1932;
    TEVenturi Venturi = veTube;
    TEBase Base = ba5167;
    bool BaseUtil = true;
    TEIOManufacturer Maker = iomOthers;
    TERosemountSeries Rosemount = ro405C;
    TEFoxboroSeries Foxboro = foxIFOA;
};

TEModifiedDeviceType TypeOf(const TSelection& s) {
    return TFlowMeters::CalculateModifiedDeviceType(s.Device, s.Orifice, s.Taps, s.Nozzle,
                                                    s.Venturi, s.Base, s.BaseUtil, s.Maker,
                                                    s.Rosemount, s.Foxboro);
}

} // namespace

TEST(FlowMetersClassification, DeviceTypeByTheFirstMatchingRule) {
    struct {
        TSelection s;
        TEModifiedDeviceType expected;
    } cases[] = {
        {{.Device = dePitot, .Base = baAPI143}, mdtAnubar},
        {{.Device = deVenturi, .Venturi = veRect}, mdtVNozzleRect},
        {{.Device = deCone}, mdtCone},
        {{.Device = deWedge}, mdtWedge},
        {{.Taps = tap2D8D, .Base = baAPI143}, mdtOrifice2D8D},
        {{.Taps = tap2D8D, .BaseUtil = false}, mdtOrifice2D8D},
        {{.Device = deVenturi, .Venturi = veCrit, .Base = baPTC6}, mdtVNozzleCritical},
        {{.Base = baAPI143}, mdtAPI143},
        {{.Base = baPTC195}, mdtASME195},
        {{.Base = baMFC14M}, mdtAsmeMfc14M},
        {{.Device = deNozzle, .Base = baPTC6}, mdtPTC6},
        {{.Orifice = orConicalEntrance}, mdtConical},
        {{.Orifice = orEccentric}, mdtEccentric},
        {{.Orifice = orSegmental}, mdtOrificeSegmental},
        {{.Orifice = orQuarterCircle, .Base = baTR15377}, mdtQuarterISO15377},
        {{.Device = deNozzle, .Nozzle = nozQuarterCircle, .Base = baMiller}, mdtISO5167},
        // A quarter-circle orifice after ISO 5167 reaches the ISO family by the standard.
        {{.Orifice = orQuarterCircle, .Base = ba5167}, mdtISO5167},
        {{.Base = baMFC3M}, mdtISO5167},
        {{.Base = baVDIVDE}, mdtISO5167},
        {{.Base = baGBT2624}, mdtISO5167},
        {{.Base = baGOST8586}, mdtISO5167},
        {{.Base = ba5167, .BaseUtil = false}, mdtOther},
        {{.Device = deNozzle, .Base = ba9300}, mdtOther},
        {{.Device = deIntegrated, .BaseUtil = false, .Maker = iomOthers}, mdtOther},
        {{.Device = deIntegrated, .BaseUtil = false, .Maker = iomRosemount, .Rosemount = ro405C}, mdtRose405C},
        {{.Device = deIntegrated, .BaseUtil = false, .Maker = iomRosemount, .Rosemount = ro405P}, mdtRose405P},
        {{.Device = deIntegrated, .BaseUtil = false, .Maker = iomRosemount, .Rosemount = ro1195}, mdtRose405P},
        {{.Device = deManufacturer, .BaseUtil = false, .Maker = iomRosemount, .Rosemount = ro1595}, mdtRose1595},
        {{.Device = deIntegrated, .BaseUtil = false, .Maker = iomFoxboro, .Foxboro = foxIFOA}, mdtFoxIFOA},
        {{.Device = deIntegrated, .BaseUtil = false, .Maker = iomFoxboro, .Foxboro = foxIFO}, mdtFoxIFOU},
        {{.Device = deIntegrated, .BaseUtil = false, .Maker = iomFoxboro, .Foxboro = foxIFOU}, mdtFoxIFOU},
        {{.Device = deIntegrated, .BaseUtil = false, .Maker = iomTaylor}, mdtTaylor1330L},
    };
    for (const auto& c : cases) EXPECT_EQ(TypeOf(c.s), c.expected) << &c - cases;
}

TEST(FlowMetersClassification, StandardIndexByStandardEditionAndDevice) {
    struct {
        bool util;
        TEBase base;
        TEISO5167Edition iso;
        TEASMEMFC7Edition mfc7;
        TEAPI143Edition api;
        TEModifiedDeviceType type;
        TENormIndex expected;
    } cases[] = {
        {true, baMiller, te5167_2003, teASMEMFC7_1987, teAPI143_2003, mdtEccentric, niMiller},
        {true, baGOST8586, te5167_1980, teASMEMFC7_1987, teAPI143_2003, mdtISO5167, niGOST8586},
        {true, baAPI143, te5167_2003, teASMEMFC7_1987, teAPI143_2003, mdtAPI143, niAPI143_2003},
        {true, baAPI143, te5167_2003, teASMEMFC7_1987, teAPI143_2013, mdtAPI143, niAPI143},
        {true, baPTC195, te5167_2003, teASMEMFC7_1987, teAPI143_2003, mdtASME195, niASME195},
        {true, baMFC7M, te5167_2003, teASMEMFC7_1987, teAPI143_2003, mdtVNozzleCritical, niAsmeMfc7M_2001},
        {true, baMFC7M, te5167_2003, teASMEMFC7_2016, teAPI143_2003, mdtVNozzleCritical, ni5167_2003ff},
        {true, ba5167, te5167_1980, teASMEMFC7_1987, teAPI143_2003, mdtISO5167, ni5167_1980},
        {true, ba5167, te5167_1995, teASMEMFC7_1987, teAPI143_2003, mdtISO5167, ni5167_1995},
        {true, ba5167, te5167_1998, teASMEMFC7_1987, teAPI143_2003, mdtISO5167, ni5167_1998},
        {true, ba5167, te5167_2000pr, teASMEMFC7_1987, teAPI143_2003, mdtISO5167, ni5167_2000},
        {true, ba5167, te5167_2003, teASMEMFC7_1987, teAPI143_2003, mdtISO5167, ni5167_2003ff},
        {true, ba5167, te5167_2016, teASMEMFC7_1987, teAPI143_2003, mdtISO5167, ni5167_2003ff},
        {true, ba5167, te5167_6_2019, teASMEMFC7_1987, teAPI143_2003, mdtISO5167, ni5167_2003ff},
        {true, ba5167, te5167_3_2020, teASMEMFC7_1987, teAPI143_2003, mdtISO5167, ni5167_2020},
        {false, ba5167, te5167_1980, teASMEMFC7_1987, teAPI143_2003, mdtISO5167, ni5167_2003ff},
        {true, baMFC3M, te5167_1980, teASMEMFC7_1987, teAPI143_2003, mdtISO5167, ni5167_2003ff},
        {true, ba5167, te5167_1980, teASMEMFC7_1987, teAPI143_2003, mdtCone, ni5167_2003ff},
        {true, ba5167, te5167_1980, teASMEMFC7_1987, teAPI143_2003, mdtOrificeSegmental, ni5167_2003ff},
        {true, baMFC14M, te5167_2003, teASMEMFC7_1987, teAPI143_2003, mdtAsmeMfc14M, niASME14M},
        {false, ba5167, te5167_2003, teASMEMFC7_1987, teAPI143_2003, mdtFoxIFOA, niFoxIFOA},
        {false, ba5167, te5167_2003, teASMEMFC7_1987, teAPI143_2003, mdtRose405C, niNA},
        {false, ba5167, te5167_2003, teASMEMFC7_1987, teAPI143_2003, mdtOther, niNA},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TFlowMeters::CalculateNormIndex(c.util, c.base, c.iso, c.mfc7, c.api, c.type),
                  c.expected)
            << &c - cases;
}

TEST(FlowMetersClassification, LimitSetOfEveryRow) {
    struct {
        TEDevice device;
        TEOrifice orifice = orCentric;
        TETaps taps = tapCorner;
        TENozzle nozzle = nozISA1932;
        TEVenturi venturi = veTube;
        TEBase base = ba5167;
        bool util = true;
        TENormIndex ni = ni5167_2003ff;
        bool noPipe = false;
        TEVNozzleCriticalType crit = vitToroid;
        TEFMVTubeType tube = vttRoughCast;
        int32_t expected = -1;
    } cases[] = {
        {.device = deVenturi, .venturi = veRect, .base = baAPI143, .expected = 55},
        {.device = deOrifice, .base = baAPI143, .expected = 36},
        {.device = deOrifice, .base = baAPI143, .util = false, .expected = 1 + 1},
        {.device = deOrifice, .taps = tapCorner, .base = baMFC14M, .expected = 46},
        {.device = deOrifice, .taps = tapFlange, .base = baMFC14M, .expected = 47},
        {.device = deOrifice, .taps = tapDD2, .base = baMFC14M, .expected = 0},
        {.device = deCone, .expected = 48},
        {.device = deWedge, .expected = 54},
        {.device = deWedge, .base = baMiller, .expected = 49},
        {.device = deOrifice, .base = baPTC195, .expected = 37},
        {.device = deNozzle, .base = baPTC195, .expected = 56},
        {.device = deVenturi, .venturi = veTube, .base = baPTC195, .expected = 40},
        {.device = deVenturi, .venturi = veNozzle, .base = baPTC195, .expected = 39},
        {.device = deVenturi, .venturi = veCrit, .base = baPTC195, .crit = vitToroid, .expected = 41},
        {.device = deVenturi, .venturi = veCrit, .base = baPTC195, .crit = vitToroidMachined, .expected = 42},
        {.device = deVenturi, .venturi = veCrit, .base = baPTC195, .crit = vitCylindric, .expected = 43},
        {.device = dePitot, .base = baPTC195, .expected = 0},
        {.device = deOrifice, .noPipe = true, .expected = 30},
        {.device = deNozzle, .noPipe = true, .expected = 32},
        {.device = deVenturi, .noPipe = true, .expected = 34},
        {.device = dePitot, .base = baMFC3M, .noPipe = true, .expected = 0},
        {.device = deOrifice, .base = baMFC3M, .noPipe = true, .expected = 31},
        {.device = deVenturi, .base = baMFC3M, .noPipe = true, .expected = 35},
        {.device = deOrifice, .orifice = orQuarterCircle, .base = baTR15377, .expected = 28},
        {.device = deNozzle, .nozzle = nozQuarterCircle, .base = baVDIVDE, .expected = 3},
        {.device = deOrifice, .orifice = orQuarterCircle, .base = baMiller, .expected = 53},
        {.device = deOrifice, .orifice = orQuarterCircle, .base = ba5167, .expected = 0},
        {.device = deOrifice, .orifice = orConicalEntrance, .expected = 27},
        {.device = deOrifice, .orifice = orEccentric, .base = baMiller, .expected = 52},
        {.device = deOrifice, .orifice = orEccentric, .expected = 29},
        {.device = deOrifice, .orifice = orSegmental, .base = baMiller, .expected = 50},
        {.device = deOrifice, .orifice = orSegmental, .expected = 19},
        {.device = deOrifice, .taps = tap2D8D, .expected = 51},
        {.device = deOrifice, .taps = tapCorner, .ni = ni5167_1980, .expected = 9},
        {.device = deOrifice, .taps = tapCorner, .ni = ni5167_1995, .expected = 4},
        {.device = deOrifice, .taps = tapFlange, .ni = ni5167_1980, .expected = 5},
        {.device = deOrifice, .taps = tapDD2, .ni = ni5167_1995, .expected = 6},
        {.device = deOrifice, .base = baGOST8586, .expected = 1},
        {.device = deOrifice, .base = baVDIVDE, .expected = 2},
        {.device = deNozzle, .nozzle = nozASMEPTC6, .expected = 10},
        {.device = deNozzle, .nozzle = nozThroatTapped, .base = baPTC6, .util = false, .expected = 10},
        {.device = deNozzle, .nozzle = nozLongRadius, .base = baGBT2624, .expected = 7},
        {.device = deNozzle, .nozzle = nozLongRadius, .base = baMFC3M, .expected = 8},
        {.device = deNozzle, .nozzle = nozISA1932, .expected = 15},
        {.device = deNozzle, .nozzle = nozISA1932, .base = baVDIVDE, .expected = 16},
        {.device = deNozzle, .nozzle = nozThroatTapped, .expected = 57},
        {.device = deUnspecified, .expected = 0},
        {.device = dePitot, .expected = 0},
        {.device = deVenturi, .base = baGOST8586, .tube = vttRoughCast, .expected = 58},
        {.device = deVenturi, .base = baGOST8586, .tube = vttMachined, .expected = 59},
        {.device = deVenturi, .base = baGOST8586, .tube = vttSteel, .expected = 60},
        {.device = deVenturi, .tube = vttRoughCast, .expected = 12},
        {.device = deVenturi, .tube = vttMachined, .expected = 21},
        {.device = deVenturi, .tube = vttSteel, .expected = 20},
        {.device = deVenturi, .base = baMFC3M, .tube = vttRoughCast, .expected = 13},
        {.device = deVenturi, .base = baMFC3M, .tube = vttMachined, .expected = 11},
        {.device = deVenturi, .base = baMFC3M, .tube = vttSteel, .expected = 14},
        {.device = deVenturi, .venturi = veNozzle, .expected = 17},
        {.device = deVenturi, .venturi = veNozzle, .base = baMiller, .expected = 18},
        {.device = deVenturi, .venturi = veCrit, .base = ba9300, .crit = vitToroid, .expected = 22},
        {.device = deVenturi, .venturi = veCrit, .base = ba9300, .crit = vitToroidMachined, .expected = 23},
        {.device = deVenturi, .venturi = veCrit, .base = ba9300, .crit = vitCylindric, .expected = 24},
        {.device = deVenturi, .venturi = veCrit, .base = baMFC7M, .ni = niAsmeMfc7M_2001, .crit = vitToroid, .expected = 25},
        {.device = deVenturi, .venturi = veCrit, .base = baMFC7M, .ni = niAsmeMfc7M_2001, .crit = vitCylindric, .expected = 26},
        {.device = deVenturi, .venturi = veCrit, .base = baMFC7M, .ni = niAsmeMfc7M_2001, .crit = vitToroidMachined, .expected = 0},
        {.device = deVenturi, .venturi = veCrit, .base = baMFC7M, .crit = vitToroid, .expected = 22},
        {.device = deVenturi, .venturi = veCrit, .base = baMFC7M, .crit = vitCylindric, .expected = 24},
        {.device = deVenturi, .venturi = veCrit, .base = baMFC7M, .crit = vitToroidMachined, .expected = 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TFlowMeters::CalculateLimitNo(c.device, c.orifice, c.taps, c.nozzle, c.venturi,
                                                c.base, c.util, c.ni, c.noPipe, c.crit, c.tube),
                  c.expected)
            << &c - cases;
}

TEST(FlowMetersClassification, EngineFollowsItsSelections) {
    TFlowMeters fm;
    fm.SetDevice(deIntegrated);
    fm.SetIOManufacturer(iomRosemount);
    fm.SetRosemountSeries(ro1195);
    EXPECT_EQ(fm.GetModifiedDeviceType(), mdtRose405P);
    fm.SetIOManufacturer(iomOthers);
    EXPECT_EQ(fm.GetModifiedDeviceType(), mdtOther);
    // An integral orifice of no known maker has no discharge coefficient.
    fm.SetDi(100);
    fm.SetD(50);
    fm.SetFMWhatToCalc(wtcQm);
    fm.SetSectionalAreaP(fmsaCircle);
    EXPECT_FALSE(MathUtil::IsAvail(fm.GetC()));

    fm.SetDevice(deOrifice);
    fm.SetBase(ba5167);
    fm.SetBaseUtil(true);
    for (const auto& [edition, expected] :
         {std::pair{te5167_2016, ni5167_2003ff}, std::pair{te5167_6_2019, ni5167_2003ff},
          std::pair{te5167_3_2020, ni5167_2020}, std::pair{te5167_1995, ni5167_1995}}) {
        fm.SetISO5167Edition(edition);
        EXPECT_EQ(fm.GetNormIndex(), expected) << int(edition);
        EXPECT_EQ(fm.IsCurrISO5167(), expected != ni5167_1995);
    }
    fm.SetTaps(tap2D8D);
    EXPECT_EQ(fm.GetModifiedDeviceType(), mdtOrifice2D8D);
    EXPECT_EQ(fm.GetLimitNo(), 51);
}

} // namespace uFlowMetersClassificationTest
