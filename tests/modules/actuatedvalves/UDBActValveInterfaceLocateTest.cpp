// The valve record filled from the actuated-valve database: manufacturer,
// series and valve found or not, sizes and pressure classes, flanges, stem
// materials, torque rows, the correction settings of the series, and the
// lock around a failing look-up.
#include "modules/actuatedvalves/UDBActValveInterface.h"

#include "base/declarations/MathUtil.h"
#include "base/rtl/Classes.h"
#include "base/rtl/SyncObjs.h"
#include "core/framework/uODCF.h"
#include "tests/modules/actuatedvalves/ActValveDatabaseFixture.h"

#include <QStringList>

#include <thread>

// Kept apart from the names of the test sources compiled with it in one unit.
namespace UDBActValveInterfaceLocateTest {

using namespace ActValveTest;
using MathUtil::IsNA;

namespace {

// Copies the entries in list order, so a single EXPECT_EQ against a QStringList checks count,
// order and text together.
QStringList Lines(const TStringList* List) {
    QStringList lines;
    for (int i = 0; i < List->Count(); ++i)
        lines << (*List)[i];
    return lines;
}

// One maker with three series: 10 (ANSI sizes, a correction row), 11 (DIN
// sizes, no correction row) and 12 (a correction row without standstill
// values). Valve 100 has everything, 101 sizes and classes the tables lack.
class ActValveLocate : public TDatabases {
protected:
    // GoogleTest builds a new fixture for each test, so these rows are in the tables before a test
    // body runs. Ids and numbers are picked so that a value in the record tells which table it was
    // read from.
    ActValveLocate() {
        TDataModuleActValve& db = Valves();
        AddRow(db.FAVVManufacturer, {{"ManufacturerID", 1}, {"ManufacturerName", "Maker"}});
        // The series rows differ only in id, standard and name. SeatType 4 is what a valve with
        // VSeatType 0 ends up with.
        const auto series = [&](int Id, int Standard, const char* Name) {
            AddRow(db.FAVVSeries, {{"SeriesID", Id},
                                   {"SeriesName", Name},
                                   {"ManufacturerID", 1},
                                   {"Description", "Series text"},
                                   {"Link", "https://maker.example/ball"},
                                   {"StandardID", Standard},
                                   {"ValveTypeID", 3},
                                   {"Vdesign", 1},
                                   {"Vporttype", 2},
                                   {"Vdirection", 1},
                                   {"SeatType", 4},
                                   {"SeatingMethod", 2}});
        };
        // The second argument is the standard: 2 makes the look-up use the ANSI columns of the
        // diameter table, 1 the DIN columns.
        series(10, 2, "Ball");
        series(11, 1, "Plug");
        series(12, 1, "Gate");
        // One diameter row carries both namings with different numbers, 50.0 and 50.8, so the
        // value alone shows which pair of columns was read.
        AddRow(db.FAVDNTable, {{"NominalDiameterId", 5},
                               {"DNName", "DN 50"},
                               {"DNValue", 50.0},
                               {"ANSIDNName", "2\""},
                               {"ANSIDNValue", 50.8}});
        AddRow(db.FAVPNTable, {{"PressureClassID", 7}, {"PNName", "PN 16"}, {"PNValue", 16.0}});
        // DNValue 80 and PNValue 40 are the valve's own copies. The tables hold 50 or 50.8 and 16,
        // so 80 or 40 in the record can only come from the valve row.
        const auto valve = [&](int Id, int Series, int PN, int DN, int Flange, int SeatType,
                               const char* Flag) {
            AddRow(db.FAVValve, {{"VID", Id},
                                 {"VMID", 1},
                                 {"VSID", Series},
                                 {"DNID", DN},
                                 {"DNValue", 80.0},
                                 {"PNID", PN},
                                 {"PNValue", 40.0},
                                 {"DpMax", 25.0},
                                 {"SeatMaterial", "PTFE"},
                                 {"VSeatType", SeatType},
                                 {"FlangeID", Flange},
                                 {"kvs", 120.0},
                                 {"CV", 140.0},
                                 {"kv100", 118.0},
                                 {"Created", 45000.5},
                                 {"Modified", 45100.0},
                                 {"Flag", Flag},
                                 {"AddDescription", "fire safe"},
                                 {"x1", -20.0},
                                 {"x2", 180.0},
                                 {"x3", 7.5},
                                 {"ThetaClose", 3.0}});
        };
        // FlangeID -1 sends the look-up to the cross table.
        valve(100, 10, 7, 5, -1, 0, "F");
        // PNID 99 and DNID 98 match no row in the class and diameter tables. This valve also has
        // its own seat type 6 and an empty flag.
        valve(101, 10, 99, 98, 0, 6, "");
        valve(102, 10, 7, 5, 4, 0, "U");
        // The valve of series 11 serves two tests: the DIN naming, and the series without a
        // correction row.
        valve(103, 11, 7, 5, 0, 0, "U");
        // Only the first element spells out std::pair. It fixes the element type of the list, and
        // the braced pairs after it convert to that type.
        for (auto [id, name] : {std::pair{1, "F05"}, {2, "F07"}, {4, "F10"}})
            AddRow(db.FAVVFlange, {{"VFID", id}, {"Name", name}, {"Torque", 100.0 * id}});
        // Flange 9 does not exist.
        for (auto [id, flange] : {std::pair{1, 2}, {2, 9}, {3, 1}})
            AddRow(db.FAVVFlCross, {{"ID", id}, {"VID", 100}, {"VFID", flange}});
        AddRow(db.FAVVFlCross, {{"ID", 4}, {"VID", 101}, {"VFID", 4}});
        // Id 2 is added before id 1, so a list in order of insertion would differ from the
        // expected order by id.
        AddRow(db.FAVVStemMat,
               {{"ID", 2}, {"VID", 100}, {"StemMaterial", "Steel"}, {"MAST", 300.0}});
        AddRow(db.FAVVStemMat,
               {{"ID", 1}, {"VID", 100}, {"StemMaterial", "1.4021"}, {"MAST", 250.0}});
        // Belongs to valve 101 and must not show up in the list of valve 100, which is expected to
        // have exactly two materials.
        AddRow(db.FAVVStemMat, {{"ID", 3}, {"VID", 101}, {"StemMaterial", "Other"}, {"MAST", 1.0}});
        // The dp values are added as 10, 0, 5, which is not their sorted order. Each torque is a
        // base plus dp: at dp 5 BTO is 105 and ETC 125. A row whose torques were separated from
        // their dp while sorting would be noticed.
        for (auto [id, dp] : {std::pair{1, 10.0}, {2, 0.0}, {3, 5.0}})
            AddRow(db.FAVVTorques, {{"VCID", id},
                                    {"VID", 100},
                                    {"dp", dp},
                                    {"BTO", 100 + dp},
                                    {"RTO", 60 + dp},
                                    {"ETO", 80 + dp},
                                    {"BTC", 90 + dp},
                                    {"RTC", 50 + dp},
                                    {"ETC", 120 + dp}});
        // A row of another valve; a look-up that ignored VID would give valve 100 four torque rows
        // instead of three.
        AddRow(db.FAVVTorques, {{"VCID", 4}, {"VID", 101}, {"dp", 1.0}, {"BTO", 1.0}});
    }

    // The texts passed in are unlike anything in the tables, so a test can tell a text kept from
    // the caller from one read out of the database.
    void Locate(tActValveDescription& r, int Manufacturer, int Series, int Valve) {
        r.LocateValve(Manufacturer, Series, Valve, "given maker", "given series", "given PN",
                      "given DN", "given seat", "given text");
    }
};

} // namespace

// Valve 100 refers to existing rows for its class, diameter, materials and torques, so this is the
// case in which no fallback is needed.
TEST_F(ActValveLocate, AValveRowFillsTheRecordFromEveryTable) {
    tActValveDescription r;
    Locate(r, 1, 10, 100);
    EXPECT_TRUE(r.GetManufacturerFound());
    EXPECT_TRUE(r.GetSeriesFound());
    EXPECT_TRUE(r.GetValveFound());
    // Stays false although two stem materials are loaded, as checked further down. Locating a
    // valve does not count as having found a particular stem material.
    EXPECT_FALSE(r.GetStemMatFound());
    EXPECT_EQ(r.ManufacturerId(), 1);
    EXPECT_EQ(r.SeriesId(), 10);
    EXPECT_EQ(r.ValveId(), 100);
    // The database's names replace the given ones.
    EXPECT_EQ(r.GetManufacturer(), "Maker");
    EXPECT_EQ(r.GetSeries(), "Ball");
    EXPECT_EQ(r.GetInfo(), "Series text");
    EXPECT_EQ(r.GetLink(), "https://maker.example/ball");
    EXPECT_EQ(r.GetStandardID(), 2);
    EXPECT_EQ(r.GetValveTypeID(), 3);
    EXPECT_EQ(r.GetVDirection(), 1);
    EXPECT_EQ(r.GetSeatingMethod(), 2);
    // Standard 2 names the size by its ANSI columns.
    EXPECT_EQ(r.GetDNText(), "2\"");
    // Built from the same double literal that the fixture stored, so exact comparison is fine here
    // and in the checks below.
    EXPECT_EQ(r.GetDNValue(), Extended(50.8));
    EXPECT_EQ(r.GetPNText(), "PN 16");
    EXPECT_EQ(r.GetPNValue(), Extended(16.0));
    // VSeatType 0 keeps the series' seat type.
    EXPECT_EQ(r.GetSeatType(), 4);
    EXPECT_EQ(r.GetSeatMaterial(), "PTFE");
    EXPECT_EQ(r.GetAddDescription(), "fire safe");
    EXPECT_EQ(r.GettMin(), -Extended(20.0));
    EXPECT_EQ(r.GettMax(), Extended(180.0));
    EXPECT_EQ(r.GetTheta(), Extended(7.5));
    EXPECT_EQ(r.GetThetaEnd(), Extended(3.0));
    EXPECT_EQ(r.Getkv100(), Extended(118.0));
    EXPECT_EQ(r.GetModified(), 45100.0);
    EXPECT_EQ(r.GetKelvoFlag(), u'F');
    // Stem materials in the order of their ids, torque rows by rising dp.
    ASSERT_EQ(r.StemList().size(), 2u);
    EXPECT_EQ(r.StemList()[0].Material, "1.4021");
    EXPECT_EQ(r.StemList()[1].MAST, Extended(300.0));
    ASSERT_EQ(r.TorquesList().size(), 3u);
    // The rows went in as 10, 0, 5 and are expected as 0, 5, 10. For i = 2 that means dp 10, BTO
    // 110 and ETC 130.
    for (size_t i = 0; i < 3; ++i) {
        const Extended dp = Extended(5.0) * Extended(i);
        EXPECT_EQ(r.TorquesList()[i].dp, dp);
        EXPECT_EQ(r.TorquesList()[i].BTO, 100 + dp);
        EXPECT_EQ(r.TorquesList()[i].ETC, 120 + dp);
    }
}

TEST_F(ActValveLocate, SizesAndClassesMissingFromTheirTablesComeFromTheValveRow) {
    tActValveDescription r;
    Locate(r, 1, 10, 101);
    ASSERT_TRUE(r.GetValveFound());
    // The texts "given PN" and "given DN" are not kept once the valve is found. An id without a
    // table row leaves the text empty, while the number still comes from the valve row.
    EXPECT_EQ(r.GetPNText(), "");
    EXPECT_EQ(r.GetPNValue(), Extended(40.0));
    EXPECT_EQ(r.GetDNText(), "");
    EXPECT_EQ(r.GetDNValue(), Extended(80.0));
    // The valve's own seat type counts when it is positive.
    EXPECT_EQ(r.GetSeatType(), 6);
    // An empty flag reads as a space.
    EXPECT_EQ(r.GetKelvoFlag(), u' ');

    // A DIN series names the size by its DIN columns.
    Locate(r, 1, 11, 103);
    // Diameter row 5 gave 2" and 50.8 for valve 100. Here the same row gives DN 50, because series
    // 11 has standard 1. The record is reused, so the 80 of the earlier valve must be overwritten
    // as well.
    EXPECT_EQ(r.GetDNText(), "DN 50");
    EXPECT_EQ(r.GetDNValue(), Extended(50.0));
}

TEST_F(ActValveLocate, TheFlangeIdChoosesNoneTheCrossTableOrOneFlange) {
    const struct {
        int Valve;
        QStringList Flanges;
    } cases[] = {
        {101, {}},             // FlangeID 0, although a cross row names the valve
        {100, {"F05", "F07"}}, // -1: the cross rows in VFID order, flange 9 passed over
        {102, {"F10"}},        // 4
    };
    for (const auto& c : cases) {
        tActValveDescription r;
        // Puts an entry into the list beforehand. The look-up has to empty the list first, or
        // "earlier" would remain, which valve 101 with its empty expected list shows most plainly.
        r.GetFlangeList()->Add("earlier");
        Locate(r, 1, 10, c.Valve);
        EXPECT_EQ(Lines(r.GetFlangeList()), c.Flanges) << c.Valve;
    }
}

TEST_F(ActValveLocate, WhatIsNotFoundKeepsTheValveValuesAndSetsFlagsAndIds) {
    tActValveDescription r;
    // Fills the record with a complete valve, so that the failing look-up after it shows which
    // values are replaced and which survive.
    Locate(r, 1, 10, 100);
    ASSERT_EQ(r.TorquesList().size(), 3u);

    // An unknown maker: only the texts, flags and ids change.
    Locate(r, 9, 10, 100);
    EXPECT_FALSE(r.GetManufacturerFound());
    EXPECT_FALSE(r.GetSeriesFound());
    EXPECT_FALSE(r.GetValveFound());
    // An id of -1 stands for not found. The ids asked for, 10 and 100, are not kept even though
    // both exist, because the maker above them is unknown.
    EXPECT_EQ(r.ManufacturerId(), -1);
    EXPECT_EQ(r.SeriesId(), -1);
    EXPECT_EQ(r.ValveId(), -1);
    EXPECT_EQ(r.GetManufacturer(), "given maker");
    EXPECT_EQ(r.GetSeries(), "given series");
    EXPECT_EQ(r.GetPNText(), "given PN");
    EXPECT_EQ(r.GetDNText(), "given DN");
    EXPECT_EQ(r.GetSeatMaterial(), "given seat");
    EXPECT_EQ(r.GetAddDescription(), "given text");
    // Torques, materials and kvs still belong to valve 100. Code that reads the record has to ask
    // the found flags, since filled lists do not prove that the last look-up succeeded.
    EXPECT_EQ(r.TorquesList().size(), 3u);
    EXPECT_EQ(r.StemList().size(), 2u);
    EXPECT_EQ(r.Getkvs(), Extended(120.0));
    // The flange list does not survive: it held F05 and F07 after the first call and is empty now.
    EXPECT_EQ(r.GetFlangeList()->Count(), 0);

    // The series without the valve: the series values and settings, no valve.
    tActValveDescription s;
    // Starts from a new record, so a value left over from valve 100 cannot pass for one set by
    // this look-up.
    Locate(s, 1, 10, 999);
    EXPECT_TRUE(s.GetManufacturerFound());
    EXPECT_TRUE(s.GetSeriesFound());
    EXPECT_FALSE(s.GetValveFound());
    EXPECT_EQ(s.ManufacturerId(), 1);
    EXPECT_EQ(s.SeriesId(), 10);
    EXPECT_EQ(s.ValveId(), -1);
    EXPECT_EQ(s.GetStandardID(), 2);
    EXPECT_EQ(s.GetVporttype(), 2);
    EXPECT_EQ(s.GetInfo(), "Series text");
    // The maker was found, yet its text is still the given one. The database names replace the
    // given texts only when the valve itself is found.
    EXPECT_EQ(s.GetManufacturer(), "given maker");
    EXPECT_TRUE(IsNA(s.Getkvs()));
}

TEST_F(ActValveLocate, TheMastOfAStemMaterialIgnoresCaseAndNeedsAFoundValve) {
    tActValveDescription r;
    Locate(r, 1, 10, 100);
    // The upper and lower case spellings must all reach the one row "Steel" with 300. A material
    // that is not in the list and an empty name both give NA, not 0.
    const struct {
        const char* Material;
        Extended Mast;
    } cases[] = {{"Steel", 300},
                 {"steel", 300},
                 {"STEEL", 300},
                 {"1.4021", 250},
                 {"Bronze", MathUtil::NA()},
                 {"", MathUtil::NA()}};
    for (const auto& c : cases) {
        const Extended mast = r.GetMastOfStemMaterial(QString::fromUtf8(c.Material));
        // NA is tested through IsNA and not by equality, so the check does not depend on how NA is
        // represented.
        if (IsNA(c.Mast))
            EXPECT_TRUE(IsNA(mast)) << c.Material;
        else
            EXPECT_EQ(mast, c.Mast) << c.Material;
    }
    // The material list still holds Steel at this point; clearing the flag alone has to be enough
    // to make the answer NA.
    r.SetValveFound(false);
    EXPECT_TRUE(IsNA(r.GetMastOfStemMaterial("Steel")));
}

// ---- correction settings of the series ----

class ActValveLocateODCF : public ActValveLocate {
protected:
    ActValveLocateODCF() {
        // The row mixes values that count with values that must be passed over: Time2T is 0
        // although Time2V is 1.8, Temp2V has no Temp2T beside it, and NonLubricatingV is 0
        // although its usage text is filled.
        AddRow(Valves().FAVODCF, {{"ID", 1},
                                  {"SeriesID", 10},
                                  {"FluidMethod", 2},
                                  {"CombinedMethod", 4},
                                  {"Time1T", 6.0},
                                  {"Time1V", 1.3},
                                  {"Time1Unit", 2},
                                  {"Time2T", 0.0},
                                  {"Time2V", 1.8},
                                  {"Time2Unit", 3},
                                  {"TimeUsed", "o00c00"},
                                  {"Temp1T", 0.0},
                                  {"Temp1V", 1.2},
                                  {"Temp1Used", "000000"},
                                  {"Temp2V", 1.5},
                                  {"Temp2Used", "o00c00"},
                                  {"TempUnit", 1},
                                  {"NonCleanV", 1.4},
                                  {"NonCleanUsed", "o00c00"},
                                  {"NonLubricatingV", 0.0},
                                  {"NonLubricatingUsed", "o00c00"},
                                  {"StickyV", 1.1},
                                  {"StickyUsed", "000000"}});
        // Here the short standstill lacks a positive threshold while the long one is complete with
        // 9.0 and 2.5. That shows whether the long one is taken on its own.
        AddRow(Valves().FAVODCF, {{"ID", 2},
                                  {"SeriesID", 12},
                                  {"FluidMethod", 4},
                                  {"CombinedMethod", 1},
                                  {"Time1T", 0.0},
                                  {"Time1V", 2.0},
                                  {"TimeUsed", "o00c00"},
                                  {"Time2T", 9.0},
                                  {"Time2V", 2.5}});
    }
    // Reference for the values a row leaves alone. A test has to call Clear on it before comparing
    // with it or saving it.
    TODCFSettings fBuiltIn;
};

TEST_F(ActValveLocateODCF, TheRowSetsOnlyWhatItGives) {
    fBuiltIn.Clear();
    tActValveDescription r;
    Locate(r, 1, 10, 100);
    EXPECT_TRUE(r.GetODCFFound());
    // The reference is read again after the second Locate below, so the test relies on the record
    // keeping the same settings object from one look-up to the next.
    const TODCFSettings& s = *r.GetODCFSettings();
    // Methods counted from 1 in the table; 4 is none of them.
    EXPECT_EQ(s.FluidMethod(), tActValveCalcMethod(1));
    // CombinedMethod is 4 in this row, so the built-in method stays, while FluidMethod 2 above
    // becomes method 1.
    EXPECT_EQ(s.CombinedMethod(), fBuiltIn.CombinedMethod());
    // No long-standstill row of its own: it is the short one.
    for (TODCFTime t : {totShort, totLong}) {
        EXPECT_EQ(s.TimeItem(t)->Threshold(), Extended(6.0)) << t;
        EXPECT_EQ(s.TimeItem(t)->Factor(), Extended(1.3)) << t;
    }
    // Both standstills report unit 2 from Time1Unit. Time2Unit 3 is dropped together with the rest
    // of the long standstill.
    EXPECT_EQ(s.LSS1UnitNo(), 2);
    EXPECT_EQ(s.LSS2UnitNo(), 2);
    EXPECT_EQ(s.TimeItem(totShort)->ODCFUsedAsString(), "o00c00");
    // The long standstill takes over threshold, factor and unit of the short one, but not its
    // usages: these stay built-in and do not become "o00c00".
    EXPECT_EQ(s.TimeItem(totLong)->ODCFUsedAsString(),
              fBuiltIn.TimeItem(totLong)->ODCFUsedAsString());
    // A threshold of 0 is a threshold; "000000" keeps the usages.
    EXPECT_EQ(s.TempItem(totMin)->Threshold(), Extended(0.0));
    EXPECT_EQ(s.TempItem(totMin)->Factor(), Extended(1.2));
    EXPECT_EQ(s.TempItem(totMin)->ODCFUsedAsString(),
              fBuiltIn.TempItem(totMin)->ODCFUsedAsString());
    // Without a threshold the row's factor and usages do not count.
    EXPECT_EQ(s.TempItem(totMax)->Factor(), fBuiltIn.TempItem(totMax)->Factor());
    EXPECT_EQ(s.TempItem(totMax)->ODCFUsedAsString(),
              fBuiltIn.TempItem(totMax)->ODCFUsedAsString());
    EXPECT_EQ(s.TempUnitNo(), 1);
    EXPECT_EQ(s.FluidItem(tomNonCleanService)->Factor(), Extended(1.4));
    EXPECT_EQ(s.FluidItem(tomNonCleanService)->ODCFUsedAsString(), "o00c00");
    // A factor that is not positive leaves the item, usages included.
    EXPECT_EQ(s.FluidItem(tomNonLubricating)->Factor(),
              fBuiltIn.FluidItem(tomNonLubricating)->Factor());
    EXPECT_EQ(s.FluidItem(tomNonLubricating)->ODCFUsedAsString(),
              fBuiltIn.FluidItem(tomNonLubricating)->ODCFUsedAsString());
    // Factor and usages are decided separately: 1.1 is taken although the usage text "000000"
    // changes nothing.
    EXPECT_EQ(s.FluidItem(tomStickingService)->Factor(), Extended(1.1));
    EXPECT_EQ(s.FluidItem(tomStickingService)->ODCFUsedAsString(),
              fBuiltIn.FluidItem(tomStickingService)->ODCFUsedAsString());
    // Items the row leaves empty keep the built-in values.
    EXPECT_EQ(s.FluidItem(tomSlurries)->Factor(), fBuiltIn.FluidItem(tomSlurries)->Factor());

    // Without a positive short standstill nothing of the standstill is taken.
    Locate(r, 1, 12, 999);
    // The correction row hangs on the series, so it is found even though valve 999 does not exist.
    EXPECT_TRUE(r.GetODCFFound());
    // The first look-up had set method 1. The 4 in this row has to lead back to the built-in
    // method and not leave the one of series 10 in place.
    EXPECT_EQ(s.FluidMethod(), fBuiltIn.FluidMethod());
    EXPECT_EQ(s.CombinedMethod(), tActValveCalcMethod(0));
    // Neither the 9.0 and 2.5 of the new row nor the 6.0 and 1.3 of the previous series may be
    // left in the items.
    for (TODCFTime t : {totShort, totLong}) {
        EXPECT_EQ(s.TimeItem(t)->Threshold(), fBuiltIn.TimeItem(t)->Threshold()) << t;
        EXPECT_EQ(s.TimeItem(t)->Factor(), fBuiltIn.TimeItem(t)->Factor()) << t;
        EXPECT_EQ(s.TimeItem(t)->ODCFUsedAsString(), fBuiltIn.TimeItem(t)->ODCFUsedAsString());
    }
}

TEST_F(ActValveLocateODCF, ASeriesWithoutARowTakesTheUsersDefaults) {
    TODCFSettings mine;
    mine.Clear();
    mine.FluidItem(tomSlurries)->SetFactor(Extended(1.75));
    mine.TimeItem(totLong)->SetThreshold(20);
    // From here on a series without a correction row starts from these two changed values, which
    // differ from the built-in ones.
    mine.SaveAsDefault();
    tActValveDescription r;
    Locate(r, 1, 11, 103);
    // The flag tells only whether a row was found. The settings are filled in either case, here
    // from the saved defaults.
    EXPECT_FALSE(r.GetODCFFound());
    EXPECT_EQ(r.GetODCFSettings()->FluidItem(tomSlurries)->Factor(), Extended(1.75));
    EXPECT_EQ(r.GetODCFSettings()->TimeItem(totLong)->Threshold(), 20);
    // Puts the built-in values back as the defaults, so that 1.75 and 20 do not reach later tests.
    // EXPECT checks do not end a test, so a failed comparison above still gets here.
    fBuiltIn.Clear();
    fBuiltIn.SaveAsDefault();
}

// ---- failures ----

TEST_F(ActValveLocate, ADatasetErrorClearsTheFlagsAndReleasesTheLock) {
    tActValveDescription r;
    // The stem table is read after every flag was set.
    Valves().FAVVStemMat->Close();
    // The error has to reach the caller; the look-up tidies up its flags and its lock but does not
    // swallow the exception.
    EXPECT_THROW(Locate(r, 1, 10, 100), EDatabaseError);
    Valves().FAVVStemMat->Open();
    EXPECT_FALSE(r.GetManufacturerFound());
    EXPECT_FALSE(r.GetSeriesFound());
    EXPECT_FALSE(r.GetValveFound());
    EXPECT_FALSE(r.GetStemMatFound());
    bool written = false;
    // The writer runs in a second thread because a lock may let its own holder in again, which
    // would hide one that was not released. If the look-up still held it, the writer would wait
    // and the test would hang in join rather than fail a check.
    std::thread other([&] {
        TSyncWriteLocker lock(DMActValve::ThreadSyncActValve());
        written = true;
    });
    // Joining also orders the write to the flag before the read below, so a plain bool is enough.
    other.join();
    EXPECT_TRUE(written);
}

} // namespace UDBActValveInterfaceLocateTest
