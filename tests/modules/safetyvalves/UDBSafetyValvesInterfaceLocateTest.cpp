// Filling the safety-valve record from the safety-valve database: the
// manufacturer, series, material and valve steps, the sizes, ratings,
// coefficients and curves of a valve, what stays when a step finds nothing,
// and the database lock the lookup holds.
#include "modules/safetyvalves/UDBSafetyValvesInterface.h"

#include "base/controls/YRKExtCtrlsDataSet.h"
#include "base/declarations/MathUtil.h"
#include "base/rtl/Classes.h"
#include "base/rtl/DBClient.h"
#include "base/rtl/Exceptions.h"
#include "base/rtl/SyncObjs.h"
#include "core/database/DBLayouts.h"
#include "core/database/DMSiVDB.h"

#include <gtest/gtest.h>

#include <QScopeGuard>
#include <QVariant>

#include <atomic>
#include <cmath>
#include <functional>
#include <map>
#include <numbers>
#include <thread>

// Kept apart from the names of the test sources compiled with it in one unit.
namespace UDBSafetyValvesInterfaceLocateTest {

using MathUtil::IsNA;

namespace {

using Named = std::map<QString, QVariant>;

// A field not named here stays null in the new row, which is how the tests make gaps. The map
// hands the fields over in order of their names, not in the order written at the call.
void Add(TClientDataSet* Table, const Named& Values) {
    Table->Append();
    for (const auto& [name, value] : Values)
        Table->FieldByName(name)->SetValue(value);
    Table->Post();
}

// Two makers; series 10 of maker 1 is an API 526 series with one material,
// series 11 is none. Valve 100 has every value, valve 101 the gaps and
// oddities of real records, valve 200 belongs to series 11.
class SafetyValveLookup : public ::testing::Test {
protected:
    // The tables belong to the shared data module, not to the fixture, so they are emptied before
    // rows go in. Rows refer to each other by id: valve to series, sizes, classes and curves, and
    // series to maker.
    void SetUp() override {
        db = DMSiVDB::DataModuleSIVDB();
        db->ClearValveDatabase();
        Add(db->SIVManufacturer, {{"ManufacturerID", 1}, {"ManufacturerName", "Ventilbau"}});
        Add(db->SIVManufacturer, {{"ManufacturerID", 2}, {"ManufacturerName", "Andere"}});
        // StandardId 2 is expected to read "ANSI". With API526 set, Type 3 is expected both as the
        // API 526 type and as the general valve type.
        Add(db->SIVSerie, {{"SeriesID", 10},
                           {"ManufacturerID", 1},
                           {"StandardId", 2},
                           {"SeriesName", "S 10"},
                           {"Info", "Zeile A\r\nZeile B"},
                           {"InfoE", "Line A"},
                           {"Liquid", true},
                           {"Gas", true},
                           {"Water", false},
                           {"SaturatedSteam", true},
                           {"OverheatedSteam", false},
                           {"Corrosive", true},
                           {"HotWater", false},
                           {"HeatTransfer", true},
                           {"CleanService", true},
                           {"CharIdLiq", 5},
                           {"CharIdGas", 6},
                           {"Type", 3},
                           {"API526", 1},
                           {"Bellows", 2},
                           {"Connection", 4}});
        // StandardId 9 yields no standard name, and Type 2 must reach only the general valve type
        // because API526 is 0. The media flags and characteristic ids are left null.
        Add(db->SIVSerie, {{"SeriesID", 11},
                           {"ManufacturerID", 1},
                           {"StandardId", 9},
                           {"SeriesName", "S 11"},
                           {"Type", 2},
                           {"API526", 0}});
        Add(db->SIVMaterial, {{"MaterialId", 1},
                              {"GermanName", "Stahl"},
                              {"EnglishName", "Steel"},
                              {"DIN1092ID", 3},
                              {"ASME165ID", 7}});
        Add(db->SIVMatCross,
            {{"SeriesID", 10}, {"MaterialId", 1}, {"tMin", -10.0}, {"tMax", 400.0}});
        // There is no tMin here, so the lower temperature limit must come out undefined while the
        // upper one reads 300.
        Add(db->SIVMatCross, {{"SeriesID", 11}, {"MaterialId", 1}, {"tMax", 300.0}});
        // A material of the cross table that the material table lacks.
        Add(db->SIVMatCross, {{"SeriesID", 11}, {"MaterialId", 2}, {"tMax", 250.0}});
        Add(db->SIVDNTable, {{"NominalDiameterId", 1}, {"DNName", "DN 25"}, {"DNValue", 25.0}});
        Add(db->SIVDNTable, {{"NominalDiameterId", 2}, {"DNName", "DN 40"}, {"DNValue", 40.0}});
        Add(db->SIVDNTable, {{"NominalDiameterId", 3}, {"DNName", "DN 80"}, {"DNValue", 80.0}});
        Add(db->SIVPNTable, {{"PressureClassId", 1}, {"PNName", "PN 16"}, {"PNValue", 16.0}});
        Add(db->SIVPNTable, {{"PressureClassId", 2}, {"PNName", "PN 40"}, {"PNValue", 40.0}});
        // PN1 points to class 2 and PN2 to class 1, so the inlet reads PN 40 and the outlet PN 16;
        // swapped ids would show. A0 of 314.159 mm² gives a seat of 2 · sqrt(A0 / pi), about 20
        // mm, on which the lift checks rest.
        Add(db->SIVValve, {{"ValveId", 100},
                           {"SeriesID", 10},
                           {"TypNo", "ab1"},
                           {"PN1", 2},
                           {"PN2", 1},
                           {"DN1", 1},
                           {"DN2", 2},
                           {"AlphaWLiquid", 0.5},
                           {"AlphaWGas", 0.8},
                           {"A0", 314.159},
                           {"pMin", 1.0},
                           {"pMax", 40.0},
                           {"PA0_P0", 0.15},
                           {"HLiqPoly", 20},
                           {"HGasPoly", 21},
                           {"ALiqPoly", 22},
                           {"AGasPoly", 0},
                           {"KAPILiq", 0.62},
                           {"KAPIGas", 0.9},
                           {"Flag", "F"},
                           {"API526Orifice", "J"},
                           {"GUID", "{0F1E}"},
                           {"Ref1", "0.03"},
                           {"Ref2", "r2"}});
        // Valve 100 is the sole row at this point, so Last lands on it. The date is written
        // through its own date-time setter, which Add does not use.
        db->SIVValve->Last();
        db->SIVValve->Edit();
        db->SIVValve->FieldByName(QStringLiteral("Modified"))->SetAsDateTime(43955);
        db->SIVValve->Post();
        // DN1 0 stands for no inlet size and curve 99 does not exist. Curve 23 exists, but the row
        // has no A0, so no lift can follow from it.
        Add(db->SIVValve, {{"ValveId", 101},
                           {"SeriesID", 10},
                           {"DN1", 0},
                           {"DN2", 3},
                           {"Ref1", "abc"},
                           {"HLiqPoly", 99},
                           {"HGasPoly", 23},
                           {"ALiqPoly", 24},
                           {"AlphaWGas", 0.7}});
        // The row holds an orifice letter although its series is no API 526 one, and it shares
        // lift curve 20 with valve 100 at a smaller area.
        Add(db->SIVValve, {{"ValveId", 200},
                           {"SeriesID", 11},
                           {"DN2", 1},
                           {"A0", 100.0},
                           {"API526Orifice", "K"},
                           {"HLiqPoly", 20}});
        // 20: a lift curve up to h/d0 = 0.25; 23 all zero; 24 with an empty
        // coefficient and no bounds.
        Add(db->SIVCurve, {{"CurveID", 20},
                           {"FunctionTypeID", 1},
                           {"Tmin", 0.05},
                           {"Tmax", 0.25},
                           {"K0", 0.4},
                           {"K1", 1.2},
                           {"Ylog", false}});
        // Type 3 is expected to read as the exponential function and type 1 as the polynomial. K2
        // to K8 stay null between the filled coefficients.
        Add(db->SIVCurve, {{"CurveID", 21},
                           {"FunctionTypeID", 3},
                           {"Tmin", 0.0},
                           {"Tmax", 0.3},
                           {"K0", 0.9},
                           {"K1", -0.5},
                           {"K9", 1e-3},
                           {"Ylog", true}});
        Add(db->SIVCurve,
            {{"CurveID", 22}, {"FunctionTypeID", 1}, {"Tmin", 0.0}, {"Tmax", 1.0}, {"K0", 0.6}});
        Add(db->SIVCurve, {{"CurveID", 23},
                           {"FunctionTypeID", 1},
                           {"Tmin", 0.0},
                           {"Tmax", 0.2},
                           {"K0", 0.0},
                           {"K1", 0.0}});
        // Type 9 matches no known function. K0 and K1 are not zero, so the curve still counts as
        // usable without bounds or type.
        Add(db->SIVCurve, {{"CurveID", 24}, {"FunctionTypeID", 9}, {"K0", 0.3}, {"K1", 0.1}});
    }
    // A lookup leaves filters on the shared tables, and a filter left on would hide rows from the
    // next test. The braced list needs one element type, hence the cast of SIVValve to the base
    // pointer.
    void TearDown() override {
        db->ClearValveDatabase();
        for (TClientDataSet* t : {db->SIVSerie, db->SIVMatCross,
                                  static_cast<TClientDataSet*>(db->SIVValve), db->SIVDNTable})
            t->SetFiltered(false);
    }
    // Runs the lookup with fixed German caller names. They differ from all names in the tables, so
    // a test can tell a name read from the database from one that was merely kept.
    void Locate(tSIVDescription2& d, int32_t Manufacturer, int32_t Series, int32_t Valve,
                int32_t Material = 1) {
        // With the last argument true, the material of a successful lookup reads "Steel", the
        // English name of the row, not "Stahl".
        d.LocateSIV(Manufacturer, Series, Valve, Material, QStringLiteral("Hersteller"),
                    QStringLiteral("Baureihe"), QStringLiteral("Ventil"),
                    QStringLiteral("Werkstoff"), true);
    }

    // Borrowed from the data module and set anew in SetUp; the fixture never deletes it.
    TDataModuleSIVDB* db = nullptr;
};

TEST_F(SafetyValveLookup, AValveOfTheDatabaseFillsTheRecord) {
    tSIVDescription2 d;
    // A stale id from an earlier use of the record; the lookup has to replace it with 100.
    d.SetSIVValveId(5);
    Locate(d, 1, 10, 100);
    EXPECT_TRUE(d.GetSIVFound());
    EXPECT_EQ(d.GetManufacturerID(), 1);
    EXPECT_EQ(d.GetSeriesID(), 10);
    EXPECT_EQ(d.GetSIVValveId(), 100);
    EXPECT_EQ(d.GetMaterialID(), 1);
    EXPECT_EQ(d.GetManufacturer(), QStringLiteral("Ventilbau"));
    EXPECT_EQ(d.GetSeries(), QStringLiteral("S 10"));
    EXPECT_EQ(d.GetMaterial(), QStringLiteral("Steel"));
    // The name is compared with one built from the current row, so this also needs the lookup to
    // leave the valve cursor on valve 100. The next check builds the name from the record's own
    // fields, and both must agree.
    EXPECT_EQ(d.GetSIVValveName(), db->BuildValveName(*db->SIVValve));
    EXPECT_EQ(d.GetSIVValveName(), d.BuildValveName());
    EXPECT_TRUE(d.GetSIVValveName().contains(QLatin1String("DN 25 x DN 40")));
    // Series.
    EXPECT_EQ(d.GetStandard(), QStringLiteral("ANSI"));
    EXPECT_EQ(d.GetInfo()->Count(), 2);
    EXPECT_EQ(d.GetInfo()->Strings(1), QStringLiteral("Zeile B"));
    // Text ends each line with CR LF, the last one too, so the single line "Line A" comes back
    // longer than it was stored.
    EXPECT_EQ(d.GetInfoE()->Text(), QStringLiteral("Line A\r\n"));
    // Both arrays follow the same order of media, so a failing index names the flag; index 2, for
    // example, is water.
    const bool media[] = {
        d.GetLiquid(),          d.GetGas(),       d.GetWater(),    d.GetSaturatedSteam(),
        d.GetOverheatedSteam(), d.GetCorrosive(), d.GetHotWater(), d.GetHeatTransfer(),
        d.GetCleanService()};
    const bool expected[] = {true, true, false, true, false, true, false, true, true};
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(media[i], expected[i]) << i;
    EXPECT_EQ(d.GetCharIDLiq(), 5);
    EXPECT_EQ(d.GetCharIDGas(), 6);
    EXPECT_TRUE(d.GetAPI526());
    EXPECT_EQ(d.GetAPI526Type(), 3);
    EXPECT_EQ(d.GetPRVType(), 3);
    EXPECT_EQ(d.GetBellows(), 2);
    EXPECT_EQ(d.GetConnection(), 4);
    // Material.
    EXPECT_EQ(d.GetDIN1092ID(), 3);
    // The material row holds no value for this group, and a missing group id reads -1, not 0.
    EXPECT_EQ(d.GetOtherDINID(), -1);
    EXPECT_EQ(d.GetASME165ID(), 7);
    EXPECT_EQ(d.Gettmin(), -10);
    EXPECT_EQ(d.Gettmax(), 400);
    // Valve.
    EXPECT_EQ(d.GetDNv1(), QStringLiteral("DN 25"));
    EXPECT_EQ(d.GetDNValve1(), 25);
    EXPECT_EQ(d.GetDNv2(), QStringLiteral("DN 40"));
    EXPECT_EQ(d.GetDNValve2(), 40);
    EXPECT_EQ(d.GetPNv1(), QStringLiteral("PN 40"));
    EXPECT_EQ(d.GetPNValve1(), 40);
    EXPECT_EQ(d.GetPNv2(), QStringLiteral("PN 16"));
    EXPECT_EQ(d.GetPNValve2(), 16);
    // The last pair comes from a text field: Ref1 holds "0.03", which is kept as text and also
    // read as a number for maxdp2.
    const std::pair<Extended, double> values[] = {
        {d.GetAlphaWL(), 0.5}, {d.GetAlphaWG(), 0.8}, {d.GetkASMEL(), 0.62},
        {d.GetkASMEG(), 0.9},  {d.GetA0(), 314.159},  {d.Getpap0(), 0.15},
        {d.Getpmin(), 1},      {d.Getpmax(), 40},     {d.Getmaxdp2(), 0.03}};
    for (const auto& [value, want] : values)
        EXPECT_DOUBLE_EQ(double(value), want);
    EXPECT_EQ(d.GetTypeNo(), QStringLiteral("ab1"));
    EXPECT_EQ(d.GetAPI526Orifice(), u'J');
    EXPECT_EQ(d.GetGUID(), QStringLiteral("{0F1E}"));
    EXPECT_EQ(d.GetRef1(), QStringLiteral("0.03"));
    EXPECT_EQ(d.GetRef2(), QStringLiteral("r2"));
    EXPECT_EQ(d.GetModified(), 43955);
    EXPECT_EQ(d.GetKelvoFlag(), u'F');
    // Curves: the largest relative lift 0.25 of a seat of 20 mm.
    EXPECT_NEAR(double(d.GethL()), 5.0, 1e-5);
    EXPECT_NEAR(double(d.GethG()), 0.3 * 20, 1e-5);
    const tAlphaWFunctionDescription2& h = *d.GetAlphaWFunction(aw2hLiq);
    EXPECT_EQ(h.GetCurveID(), 20);
    EXPECT_DOUBLE_EQ(double(h.k1()), 1.2);
    EXPECT_EQ(h.FunctionType(), fnPolynomial1);
    const tAlphaWFunctionDescription2& g = *d.GetAlphaWFunction(aw2hGas);
    EXPECT_TRUE(g.Ylog());
    EXPECT_EQ(g.FunctionType(), fnExponential);
    EXPECT_DOUBLE_EQ(double(g.k9()), 1e-3);
    bool out = false;
    // Curve 20 at 0.1 gives K0 + K1 · 0.1 = 0.4 + 0.12 = 0.52. The out argument has to be a
    // variable because it is passed by reference; its result is not checked here.
    EXPECT_NEAR(double(d.GetCurveValue(aw2hLiq, out, 0.1L)), 0.4 + 0.12, 1e-12);
    // Curve 22 has K0 alone, so its value is 0.6 wherever it is read; the null coefficients add
    // nothing.
    EXPECT_NEAR(double(d.GetCurveValue(aw2pLiq, out, 0.5L)), 0.6, 1e-12);
    // Curve id 0 is no curve.
    EXPECT_FALSE(d.GetAlphaWFunction(aw2pGas)->Valid());
    EXPECT_TRUE(IsNA(d.GetCurveValue(aw2pGas, out, 0.5L)));
    // The series stays filtered on its maker, valves and materials on the series.
    EXPECT_EQ(db->SIVSerie->RecordCount(), 2);
    EXPECT_EQ(db->SIVValve->RecordCount(), 2);
    EXPECT_EQ(db->SIVMatCross->RecordCount(), 1);
}

TEST_F(SafetyValveLookup, TheGapsAndOdditiesOfRealRecords) {
    tSIVDescription2 d;
    Locate(d, 1, 10, 101);
    ASSERT_TRUE(d.GetSIVFound());
    // Without an inlet size the outlet's stands for it.
    EXPECT_EQ(d.GetDNv1(), QStringLiteral("DN 80"));
    EXPECT_EQ(d.GetDNValve1(), 80);
    EXPECT_EQ(d.GetDNv2(), QStringLiteral("DN 80"));
    EXPECT_TRUE(d.GetPNv1().isEmpty());
    EXPECT_TRUE(IsNA(d.GetPNValve1()) && IsNA(d.GetPNValve2()));
    // A reference text that is no number.
    EXPECT_TRUE(IsNA(d.Getmaxdp2()));
    EXPECT_EQ(d.GetRef1(), QStringLiteral("abc"));
    EXPECT_TRUE(IsNA(d.GetA0()) && IsNA(d.GetAlphaWL()) && IsNA(d.Getpap0()));
    // No orifice letter in the row: a blank; no flag: a blank; no date: now.
    EXPECT_EQ(d.GetAPI526Orifice(), u' ');
    EXPECT_EQ(d.GetKelvoFlag(), u' ');
    // The present time cannot be compared exactly, so it is enough that it lies after the stored
    // day of valve 100.
    EXPECT_GT(d.GetModified(), 43955);
    // A curve id the table lacks: invalid, and no lift.
    EXPECT_FALSE(d.GetAlphaWFunction(aw2hLiq)->Valid());
    EXPECT_EQ(d.GetAlphaWFunction(aw2hLiq)->GetCurveID(), -1);
    EXPECT_TRUE(IsNA(d.GethL()));
    // All-zero coefficients: loaded and valid, but no usable curve; no lift
    // without an area.
    EXPECT_TRUE(d.GetAlphaWFunction(aw2hGas)->Valid());
    EXPECT_FALSE(d.GetCurveValid(aw2hGas));
    EXPECT_TRUE(IsNA(d.GethG()));
    // An empty coefficient reads 0, empty bounds undefined, an unknown
    // function type none.
    const tAlphaWFunctionDescription2& p = *d.GetAlphaWFunction(aw2pLiq);
    EXPECT_TRUE(p.Valid());
    // An empty K2 must read 0 and not undefined, or it would make every value of the polynomial
    // undefined.
    EXPECT_EQ(p.k2(), 0);
    EXPECT_DOUBLE_EQ(double(p.k1()), 0.1);
    EXPECT_TRUE(IsNA(p.Tmax()) && IsNA(p.Tmin()));
    EXPECT_EQ(p.FunctionType(), fnNone);
    EXPECT_TRUE(d.GetCurveValid(aw2pLiq));

    // A series that is no API 526 one has no orifice, whatever the row holds.
    tSIVDescription2 e;
    Locate(e, 1, 11, 200);
    ASSERT_TRUE(e.GetSIVFound());
    EXPECT_FALSE(e.GetAPI526());
    EXPECT_EQ(e.GetAPI526Type(), 0);
    EXPECT_EQ(e.GetPRVType(), 2);
    EXPECT_EQ(e.GetAPI526Orifice(), u' ');
    EXPECT_TRUE(e.GetStandard().isEmpty());
    EXPECT_EQ(e.GetCharIDLiq(), 0);
    EXPECT_TRUE(IsNA(e.Gettmin()));
    EXPECT_EQ(e.Gettmax(), 300);
    // The seat is 2 · sqrt(100 / pi), about 11.28 mm, and a quarter of it about 2.82 mm. The area
    // is exact here, so the tolerance can be tight.
    EXPECT_NEAR(double(e.GethL()), 0.25 * 2 * std::sqrt(100 / std::numbers::pi), 1e-12);
}

TEST_F(SafetyValveLookup, WhatStaysWhenAStepFindsNothing) {
    // The first four numbers are what the lookup is asked for, the next three the ids the record
    // must hold afterwards. SeriesRead tells whether the series step had filled its data before
    // the lookup ended.
    struct TCase {
        const char* What;
        int32_t Manufacturer, Series, Valve, Material;
        int32_t ManufacturerID, SeriesID, MaterialID;
        bool SeriesRead;
    };
    // The steps run maker, series, material, valve, and each keeps what the earlier ones found.
    // Series 10 asked of maker 2 leaves maker id 2 but series and material -1, and an unknown
    // maker leaves all three at -1.
    const TCase cases[] = {
        {"unknown valve", 1, 10, 999, 1, 1, 10, 1, true},
        {"valve of another series", 1, 10, 200, 1, 1, 10, 1, true},
        {"unknown material", 1, 10, 999, 5, 1, 10, -1, true},
        {"series of another maker", 2, 10, 100, 1, 2, -1, -1, false},
        {"unknown maker", 3, 10, 100, 1, -1, -1, -1, false},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.What);
        tSIVDescription2 d;
        // A curve that is valid beforehand, and ids that occur in no table, make sure that the -1
        // and invalid results below come from the lookup and not from a fresh record.
        d.GetAlphaWFunction(aw2hLiq)->LoadByHand(1, 0, 0, 0, 0, 0, 0, 0, 0, 0, false, 1, 0, 1);
        d.SetSeriesID(33);
        d.SetMaterialID(44);
        d.SetManufacturerID(55);
        d.SetSIVValveId(66);
        Locate(d, c.Manufacturer, c.Series, c.Valve, c.Material);
        EXPECT_FALSE(d.GetSIVFound());
        EXPECT_EQ(d.GetSIVValveId(), -1);
        EXPECT_EQ(d.GetManufacturerID(), c.ManufacturerID);
        EXPECT_EQ(d.GetSeriesID(), c.SeriesID);
        EXPECT_EQ(d.GetMaterialID(), c.MaterialID);
        // The loop starts at aw2Undef, so the slot for no particular curve has to be invalid too.
        for (int k = aw2Undef; k <= aw2pGas; ++k)
            EXPECT_FALSE(d.GetAlphaWFunction(teAWs2(k))->Valid()) << k;
        // The callers' names stay.
        EXPECT_EQ(d.GetSIVValveName(), QStringLiteral("Ventil"));
        EXPECT_EQ(d.GetManufacturer(), QStringLiteral("Hersteller"));
        EXPECT_EQ(d.GetSeries(), QStringLiteral("Baureihe"));
        // The series data of the earlier steps stay.
        EXPECT_EQ(d.GetStandard(), c.SeriesRead ? QStringLiteral("ANSI") : QString());
        EXPECT_EQ(d.GetLiquid(), c.SeriesRead);
        EXPECT_EQ(d.GetAPI526Type(), c.SeriesRead ? 3 : 0);
        EXPECT_EQ(d.GetAPI526(), c.SeriesRead);
        EXPECT_TRUE(IsNA(d.GetA0()));
        // The material has its own branch because it can fail while the series is read: material 5
        // is not in the cross table of series 10, so the caller's "Werkstoff" stays and the limits
        // are undefined.
        if (c.MaterialID == 1) {
            EXPECT_EQ(d.GetMaterial(), QStringLiteral("Steel"));
            EXPECT_EQ(d.GetDIN1092ID(), 3);
            EXPECT_EQ(d.Gettmax(), 400);
        } else {
            EXPECT_EQ(d.GetMaterial(), QStringLiteral("Werkstoff"));
            EXPECT_EQ(d.GetDIN1092ID(), -1);
            EXPECT_TRUE(IsNA(d.Gettmax()));
        }
    }
}

// The cross table alone decides whether a material belongs to a series. Material 2 is accepted
// with its limit of 250, and only the flange groups, which come from the material table, are
// missing.
TEST_F(SafetyValveLookup, AMaterialTheMaterialTableLacksHasNoGroups) {
    tSIVDescription2 d;
    Locate(d, 1, 11, 200, 2);
    ASSERT_TRUE(d.GetSIVFound());
    EXPECT_EQ(d.GetMaterialID(), 2);
    EXPECT_EQ(d.Gettmax(), 250);
    EXPECT_EQ(d.GetDIN1092ID(), -1);
    EXPECT_EQ(d.GetASME165ID(), -1);
}

TEST_F(SafetyValveLookup, AnUnreadableCoefficientIsUndefined) {
    // A curve table whose K3 holds texts.
    TYRKClientDataSet* curves = db->SIVCurve;
    // A copy of the regular layout to read from, since the table's own field definitions are
    // cleared before they are built again.
    TFieldDefs layout;
    layout.Assign(DBLayouts::SIVCurve());
    // The table has to be closed before its field definitions change, and CreateDataSet then opens
    // it empty with the new ones.
    curves->Close();
    curves->FieldDefs().Clear();
    for (int i = 0; i < layout.Count(); ++i) {
        const TFieldDef& f = layout.Items(i);
        if (f.Name == QLatin1String("K3"))
            curves->FieldDefs().Add(f.Name, ftWideString, 20);
        else
            curves->FieldDefs().Add(f.Name, f.DataType, f.Size);
    }
    curves->CreateDataSet();
    // This is now the sole curve row, so the other curves of valve 100 are not found; only the
    // liquid lift curve is looked at.
    Add(curves, {{"CurveID", 20}, {"Tmax", 0.25}, {"K0", 0.4}, {"K3", "x1"}});
    tSIVDescription2 d;
    Locate(d, 1, 10, 100);
    const tAlphaWFunctionDescription2& h = *d.GetAlphaWFunction(aw2hLiq);
    EXPECT_TRUE(h.Valid());
    EXPECT_DOUBLE_EQ(double(h.k0()), 0.4);
    // A text that is no number gives an undefined coefficient, while the empty K4 still reads 0.
    // The curve stays valid and the other coefficients are kept.
    EXPECT_TRUE(IsNA(h.k3()));
    EXPECT_EQ(h.k4(), 0);
    // TearDown empties the tables but does not put a layout back, so the text column would remain
    // for the tests that follow.
    curves->Close();
    curves->FieldDefs().Assign(DBLayouts::SIVCurve());
    curves->CreateDataSet();
}

TEST_F(SafetyValveLookup, AFailingLookupLeavesNoValveAndReleasesTheLock) {
    tSIVDescription2 d;
    // The first lookup succeeds, so the record holds a valve and curves that the failing one must
    // take away again.
    Locate(d, 1, 10, 100);
    ASSERT_TRUE(d.GetSIVFound());
    // With the valve table closed the lookup throws after it has begun its work. The exception has
    // to reach the caller, and the record must not go on showing the earlier valve as found.
    db->SIVValve->Close();
    EXPECT_THROW(Locate(d, 1, 10, 100), Exception);
    EXPECT_FALSE(d.GetSIVFound());
    for (int k = aw2Undef; k <= aw2pGas; ++k)
        EXPECT_FALSE(d.GetAlphaWFunction(teAWs2(k))->Valid()) << k;
    // Another thread gets the lock.
    std::thread([] { TSyncWriteLocker lock(DMSiVDB::ThreadSyncSIVDB()); }).join();
    // Reached only if the thread above got the write lock; a lock still held would block the join.
    // A second thread is needed because the owner of a write lock can enter it again. The shared
    // table is then opened for the next test.
    db->SIVValve->Open();
}

TEST_F(SafetyValveLookup, AnotherThreadWaitsUntilTheWholeLookupHasEnded) {
    TMultiReadExclusiveWriteSynchronizer& sync = DMSiVDB::ThreadSyncSIVDB();
    tSIVDescription2 d;
    std::thread other;
    std::atomic<bool> curveLoadedWhenLocked{false};
    std::atomic<bool> liftKnownWhenLocked{false};
    std::atomic<bool> done{false};
    // While the lookup reads the valve row, a second thread asks for the
    // read side; it must get it only once the curves are in.
    const TDataSetNotifyEvent before = db->SIVValve->AfterScroll;
    // The handler captures locals of this test by reference and hangs on a shared table, so it has
    // to be taken off however the test ends.
    const auto restore = qScopeGuard([&] { db->SIVValve->AfterScroll = before; });
    db->SIVValve->AfterScroll = [&](TDataSet& Valve) {
        if (before) before(Valve);
        // The cursor may scroll more than once in a lookup. Only the first scroll starts the
        // thread, as assigning to a std::thread that is still joinable ends the program.
        if (other.joinable()) return;
        // Counted before the thread starts, so that any change afterwards means it has begun to
        // wait.
        const int32_t waitingBefore = sync.WaitingThreads();
        other = std::thread([&] {
            TSyncReadLocker lock(sync);
            // The record is read only under the read lock. If the lookup holds its lock to the
            // end, the two threads never touch the record at the same time.
            curveLoadedWhenLocked = d.GetAlphaWFunction(aw2hLiq)->Valid();
            liftKnownWhenLocked = !IsNA(d.GethL());
            // Set last, so that the waiting loop also ends if the thread was let in at once. The
            // two flags then hold what it saw too early, and the checks fail instead of the test
            // hanging.
            done = true;
        });
        // Until it blocks (or, were the lock not held, has run through).
        while (sync.WaitingThreads() == waitingBefore && !done)
            std::this_thread::yield();
    };
    Locate(d, 1, 10, 100);
    // Makes sure the handler ran at all; without a second thread the flags would say nothing about
    // the lock.
    ASSERT_TRUE(other.joinable());
    other.join();
    // The lift is worked out from the curve and the area, so both flags together show that the
    // lock lasted beyond the loading of the rows.
    EXPECT_TRUE(curveLoadedWhenLocked);
    EXPECT_TRUE(liftKnownWhenLocked);
}

} // namespace

} // namespace UDBSafetyValvesInterfaceLocateTest
