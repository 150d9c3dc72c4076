// The database step module of pitot tubes: maker and series looked up in the
// flow-meter database, the keys of lookups that find nothing, the stored
// record a document keeps, and the series data handed to the items.
#include "modules/flowmeters/CMFMDataBase.h"

#include "base/declarations/BasicDecl.h"
#include "base/declarations/MathUtil.h"
#include "base/rtl/DBClient.h"
#include "core/database/dmFMDB.h"
#include "core/framework/CompCalcLinkLookupSwitches.h"
#include "core/framework/CompCalcLinkMessages.h"
#include "core/framework/CompCalcLinkParamKinds.h"
#include "core/framework/CompCalcLinkSwitches.h"
#include "modules/flowmeters/UDBPitotInterface.h"
#include "tests/modules/flowmeters/FlowMeterModuleDocument.h"
#include "tests/modules/flowmeters/FlowMeterTableRows.h"

#include <gtest/gtest.h>

#include <QVariant>

#include <memory>

using MathUtil::IsAvail;
using MathUtil::IsNA;

namespace {

using TFMDataBaseTestDocument = TFlowMeterStepDocument<TCMFMDataBase>;

// The fixture gives each test freshly filled maker, series and point tables and a new document
// holding one database step module. The tables belong to the data module that dmFMDB hands out,
// not to the fixture, so rows and filters must be cleared on both sides of a test. The tests rely
// on makers 3 and 4 and on two series, 7 and 8, which both belong to maker 3; maker 4 has none.
class PitotDatabaseModule : public ::testing::Test {
protected:
    void SetUp() override {
        db = dmFMDB::DataModuleFMDB();
        db->ClearValveDatabase();
        Add(db->FMManufacturer, {{"ManufacturerID", 3},
                                 {"ManufacturerName", "Sondenbau"},
                                 {"EnglishDescription", "Probe maker"}});
        Add(db->FMManufacturer, {{"ManufacturerID", 4}, {"ManufacturerName", "Anders"}});
        // Series 8 is added ahead of series 7 and has no rows in FMPoints. A test that expects
        // SB-7 at the head of the list therefore shows that the order offered is not the order of
        // insertion.
        Add(db->FMSeries, {{"SeriesId", 8},
                           {"CurveId", 8},
                           {"StandardId", 1},
                           {"ManufacturerId", 3},
                           {"SeriesName", "SB-8"},
                           {"OppSupport", true}});
        Add(db->FMSeries, {{"SeriesId", 7},
                           {"CurveId", 7},
                           {"StandardId", 1},
                           {"ManufacturerId", 3},
                           {"SeriesName", "SB-7"},
                           {"InfoE", "Probe"},
                           {"Dimin", 50},
                           {"Dimax", 2000},
                           {"DNOppSupp", 104},
                           {"Gas", true}});
        // The points join their series through CurveId 7. At a diameter of 150, halfway between x
        // = 100 and x = 200, a straight line between them gives 0.8 - 0.2 · 50/100 = 0.7, the zeta
        // expected later.
        Add(db->FMPoints, {{"CurveId", 7}, {"MeasurePointId", 1}, {"x", 100}, {"y", 0.8}});
        Add(db->FMPoints, {{"CurveId", 7}, {"MeasurePointId", 2}, {"x", 200}, {"y", 0.6}});
        Document = std::make_unique<TFMDataBaseTestDocument>("FCMFMDatabase");
        Document->SetNoOptimization(true);
        // The document gets a pointer to a container that the fixture owns, so the container has
        // to stay alive for as long as the document may post to it. TearDown detaches it before
        // the document goes.
        Document->SetCalcMessages(&Container);
        M()->StartEdit();
    }
    void TearDown() override {
        // The order matters: the document is deactivated and loses its message container, then it
        // is destroyed, and only then are the tables emptied. No module is left that could still
        // look at rows being removed.
        Document->SetActive(false);
        Document->SetCalcMessages(nullptr);
        Document.reset();
        // Filters stay on the shared tables after the document is gone; one test even sets a
        // filter for maker 4 by hand. Left in place, it would hide series from whatever uses the
        // table next.
        db->FMSeries->SetFiltered(false);
        db->FMPoints->SetFiltered(false);
        db->ClearValveDatabase();
    }
    TCMFMDataBase* M() const { return Document->Module(); }
    tPitotDescription* R() const { return M()->Record(); }
    // Activates the document and calculates the module once. Values must be entered before the
    // call; tests that change an entry call it again to see the effect.
    void Run() {
        Document->SetActive(true);
        M()->Calculate();
    }

    TDataModuleFMDB* db = nullptr;
    TCalcMessageContainer Container;
    std::unique_ptr<TFMDataBaseTestDocument> Document;
};

} // namespace

TEST_F(PitotDatabaseModule, MakerAndSeriesMatchWithoutRegardToCase) {
    M()->InitSwitches();
    EXPECT_EQ(M()->VManufacturer()->GetValueCount(), 2);
    M()->VManufacturer()->SetText(QStringLiteral("SONDENBAU"));
    EXPECT_EQ(M()->ManufacturerKey(), 3);
    EXPECT_EQ(M()->VManufacturer()->GetInputState(), isDataBase);
    // Only the two series of maker 3 may be offered. This is an ASSERT because the next line reads
    // entry 0 of the list.
    ASSERT_EQ(M()->VSeries()->GetValueCount(), 2);
    EXPECT_EQ(M()->VSeries()->GetValueList()->Strings(0), QStringLiteral("SB-7"));

    // Another document may have filtered the shared series table meanwhile.
    dmFMDB::DataModuleFMDB()->FMSeries->SetFilter(QStringLiteral("ManufacturerID=4"));
    // With that filter no series row is left, since both belong to maker 3. Finding key 7 shows
    // that the lookup does not depend on the filter it meets.
    M()->VSeries()->SetText(QStringLiteral("sb-7"));
    EXPECT_EQ(M()->SeriesKey(), 7);
    EXPECT_TRUE(M()->ValveFromDatabase()->GetChecked());
    // The two switches tell the sources apart: a series fetched from the database sets only the
    // first, while a stored series that the database lacks sets both, as a later test shows.
    EXPECT_FALSE(M()->ValveFromFQ4Database()->GetChecked());
    EXPECT_TRUE(R()->GetFMFound());
    EXPECT_EQ(R()->GetSeriesID(), 7);
    EXPECT_EQ(R()->ZetaList().size(), 2u);

    // The series data reach the items; the database language is not German,
    // so the series' comment is its English text.
    M()->Dimin()->SetValue(50);
    M()->Dimax()->SetValue(2000);
    M()->Di()->SetValue(150);
    Run();
    EXPECT_NEAR(double(M()->ZetaAn()->GetValue()), 0.7, 1E-12);
    // The 104 is the DNOppSupp column of the series row, which reaches the item by way of the
    // record.
    EXPECT_EQ(M()->DiOS()->GetValue(), 104);
    EXPECT_TRUE(M()->Gas()->GetChecked());
    EXPECT_EQ(M()->Gas()->GetInputState(), isDataBase);
    EXPECT_EQ(M()->SeriesInfoE()->GetText(), QStringLiteral("Probe"));
}

TEST_F(PitotDatabaseModule, LookupsThatFindNothingSetTheirKeys) {
    M()->VManufacturer()->SetText(QStringLiteral("Sondenbau"));
    M()->VSeries()->SetText(QStringLiteral("SB-7"));
    // The test must start from a successful lookup; otherwise the switch being off further down
    // would prove nothing.
    ASSERT_TRUE(M()->ValveFromDatabase()->GetChecked());

    // A series the database lacks, the record naming another one: -2, and
    // the database switch goes off.
    M()->VSeries()->SetText(QStringLiteral("SB-99"));
    EXPECT_EQ(M()->SeriesKey(), -2);
    EXPECT_FALSE(M()->ValveFromDatabase()->GetChecked());
    EXPECT_EQ(M()->VSeries()->GetInputState(), isUser);

    // An unknown maker: -1, and no series of any maker is offered.
    M()->VManufacturer()->SetText(QStringLiteral("Niemand"));
    // The two failures have different keys: -1 for a maker that is not found, -2 for a series that
    // is not found.
    EXPECT_EQ(M()->ManufacturerKey(), -1);
    EXPECT_EQ(M()->VSeries()->GetValueCount(), 0);
    EXPECT_FALSE(M()->VManufacturer()->GetHasComments());

    // Back to a known maker and series: the record is fetched again.
    M()->VManufacturer()->SetText(QStringLiteral("Sondenbau"));
    M()->VSeries()->SetText(QStringLiteral("SB-8"));
    EXPECT_EQ(M()->SeriesKey(), 8);
    EXPECT_TRUE(M()->ValveFromDatabase()->GetChecked());
    // The OppSupport column of SB-8 is true and arrives in the record as 1.
    EXPECT_EQ(R()->GetOffSupport(), 1);
}

TEST_F(PitotDatabaseModule, ADocumentKeepsItsStoredSeriesWhileTheMakerStillMatches) {
    // The record as a stored document brings it: a series that the
    // database no longer holds.
    R()->SetManufacturer(QStringLiteral("Sondenbau"));
    R()->SetSeries(QStringLiteral("SB-alt"));
    R()->SetDiMin(80);
    R()->AddZeta(100, 0.9L);
    R()->AddZeta(300, 0.5L);
    // The record is filled first, and the switch and both texts are set while the document counts
    // as loading. The lookups thus meet a record that already names the same maker and series.
    Document->SetIsFileLoading(true);
    M()->ValveFromDatabase()->SetChecked(true);
    M()->VManufacturer()->SetText(QStringLiteral("Sondenbau"));
    M()->VSeries()->SetText(QStringLiteral("SB-alt"));
    Document->SetIsFileLoading(false);

    EXPECT_TRUE(M()->ValveFromFQ4Database()->GetChecked());
    EXPECT_TRUE(M()->ValveFromDatabase()->GetChecked());
    // The key is -2 just as for SB-99 in the test before, yet here the database switch stays on,
    // because the record itself names the series asked for. Its own data, such as DiMin 80, must
    // survive the failed lookup.
    EXPECT_EQ(M()->SeriesKey(), -2);
    EXPECT_EQ(R()->GetSeries(), QStringLiteral("SB-alt"));
    EXPECT_EQ(R()->GetDiMin(), 80);

    M()->Dimin()->SetValue(80);
    // 200 lies halfway between the stored points at 100 and 300, so zeta is 0.9 - 0.4 · 100/200 =
    // 0.7. The value can come only from the record, as the database has no such series.
    M()->Di()->SetValue(200);
    Run();
    EXPECT_NEAR(double(M()->ZetaAn()->GetValue()), 0.7, 1E-12);
}

TEST_F(PitotDatabaseModule, ZetaOnlyWithinTheDiameterLimitsAndTheSupportByDiameter) {
    // No maker or series is looked up here. The switch is set by hand and the record gets its
    // single point directly, so only the limits decide whether there is a zeta.
    M()->ValveFromDatabase()->SetChecked(true);
    R()->AddZeta(100, 0.8L);
    M()->Dimin()->SetValue(100);
    M()->Dimax()->SetValue(200);
    struct TCase {
        Extended Di;
        bool Zeta;
    };
    // Both limits count as inside: 100 and 200 give a zeta, 99.9 and 200.2 give none.
    for (const TCase& c :
         {TCase{100, true}, TCase{200, true}, TCase{99.9L, false}, TCase{200.2L, false}}) {
        M()->Di()->SetValue(c.Di);
        Run();
        EXPECT_EQ(IsAvail(M()->ZetaAn()->GetValue()), c.Zeta) << double(c.Di);
    }
    // Without a lower limit no zeta, without an upper limit no bound.
    M()->Dimin()->SetValue(MathUtil::NA());
    M()->Di()->SetValue(150);
    Run();
    EXPECT_TRUE(IsNA(M()->ZetaAn()->GetValue()));
    M()->Dimin()->SetValue(100);
    M()->Dimax()->SetValue(MathUtil::NA());
    M()->Di()->SetValue(5000);
    Run();
    EXPECT_TRUE(IsAvail(M()->ZetaAn()->GetValue()));

    // A grayed support: needed once 1.05 × Di exceeds the diameter without support.
    struct TSupport {
        int32_t OffSupport;
        Extended DiOS;
        int32_t Expected;
    };
    M()->Di()->SetValue(100);
    // With Di = 100 the product is 105. It exceeds 104, so a grayed 2 becomes 1; it does not
    // exceed 105, so 2 stays 2. A definite 0 or 1 is kept whatever the diameter says: 0 with 104
    // stays 0, and 1 with 200 stays 1.
    for (const TSupport& c :
         {TSupport{2, 104, 1}, TSupport{2, 105, 2}, TSupport{0, 104, 0}, TSupport{1, 200, 1}}) {
        R()->SetOffSupport(c.OffSupport);
        R()->SetDiOS(c.DiOS);
        Run();
        EXPECT_EQ(M()->CheckBearing()->GetSwitchStatus(), c.Expected)
            << c.OffSupport << " " << double(c.DiOS);
        EXPECT_EQ(M()->DiOS()->GetValue(), c.DiOS);
    }
}

TEST_F(PitotDatabaseModule, WithoutTheDatabaseTheValuesAreTheUsersAndEventsFollow) {
    M()->VManufacturer()->SetText(QStringLiteral("Sondenbau"));
    M()->VSeries()->SetText(QStringLiteral("SB-7"));
    M()->Di()->SetValue(150);
    M()->Dimin()->SetValue(50);
    M()->Dimax()->SetValue(2000);
    Run();
    ASSERT_EQ(M()->DiOS()->GetInputState(), isDataBase);
    EXPECT_FALSE(M()->DiOS()->GetCanBeModified());
    EXPECT_TRUE(M()->ValveCanBeModified()->GetUtilized());

    // Values from the database are locked until this switch is set, which opens them for editing
    // while the series remains chosen.
    M()->ValveCanBeModified()->SetChecked(true);
    EXPECT_TRUE(M()->DiOS()->GetCanBeModified());

    // Leaving the database also withdraws the permission to modify, which has a meaning only for
    // database values, and disables the database switch itself. These effects are checked before
    // the next calculation.
    M()->ValveFromDatabase()->SetChecked(false);
    EXPECT_FALSE(M()->ValveCanBeModified()->GetChecked());
    EXPECT_FALSE(M()->ValveCanBeModified()->GetUtilized());
    EXPECT_FALSE(M()->ValveFromDatabase()->GetEnabled());
    Run();
    EXPECT_EQ(M()->DiOS()->GetInputState(), isUser);
    EXPECT_EQ(M()->Gas()->GetInputState(), isUser);
    EXPECT_FALSE(M()->VSeries()->GetHasComments());

    // A pitot tube chosen: its limits are cleared for the new series.
    M()->pmax()->SetValue(40);
    // The change of device is enough to clear the 40; no calculation runs between the entry and
    // the check.
    M()->Device()->SetSwitchStatus(dePitot);
    EXPECT_TRUE(IsNA(M()->pmax()->GetValue()));
    M()->Device()->SetSwitchStatus(deOrifice);
    EXPECT_FALSE(M()->pmax()->GetCanBeModified());
}
