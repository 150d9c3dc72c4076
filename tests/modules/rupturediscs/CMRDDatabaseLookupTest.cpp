// The lookup module on a small rupture-disc database: the selection lists
// and their order, the disc's data handed to the items, the coefficients of
// the standards, the range lists with their separator retry, the stored disc
// of a calculation file that the database no longer holds, and the switches
// that release the disc's data.
#include "modules/rupturediscs/CMRDDatabase.h"

#include "base/declarations/MathUtil.h"
#include "base/rtl/DB.h"
#include "base/rtl/DBClient.h"
#include "core/database/DMRuptureDiscsDB.h"
#include "core/framework/CompCalcLinkLookupSwitches.h"
#include "core/framework/CompCalcLinkParamKinds.h"
#include "core/framework/CompCalcLinkSwitches.h"
#include "modules/rupturediscs/UDBRuptureDiscInterface.h"

#include "tests/modules/rupturediscs/RDDatabaseTestDocument.h"

#include <gtest/gtest.h>

#include <QVariant>

#include <map>

// Kept apart from the names of the test sources compiled with it in one unit.
namespace CMRDDatabaseLookupTest {

using MathUtil::IsNA;

namespace {

// The standards and nozzles by their ordinals: the engine's headers do not
// go with the database's in one unit.
enum : int { svAd2000A2, svISO4126, svAPI520, svASME_VIII, svASME_XIII };
// These values go to SetSwitchStatus as plain ints, so their order is what counts: an enumerator
// inserted in front would move the nozzle that a case selects.
enum : int { ntSetThrough, ntSetIn, ntRounded };

using Named = std::map<QString, QVariant>;

// The map hands the fields over sorted by name, not in the order the caller writes them, so no row
// may depend on one field being set before another. Fields the caller does not name are left as
// Append made them; several tests rest on such gaps.
void Add(TClientDataSet* Table, const Named& Values) {
    Table->Append();
    for (const auto& [name, value] : Values) Table->FieldByName(name)->SetValue(value);
    Table->Post();
}

// Reads the entries by index, so a comparison with a QStringList checks their order as well as
// their texts.
QStringList Values(const TCustomCalcMultiSwitch* s) {
    QStringList v;
    for (int i = 0; i < s->GetValueCount(); ++i) v << s->GetValueOfIndex(i);
    return v;
}

// Maker 1 with series 10 (DIN, API type FAS, ratio 90 %, no KrG, two range
// groups, no tolerance group) of three discs entered out of size order, and
// series 20 without discs.
class RDDatabaseLookup : public ::testing::Test {
protected:
    // The tables belong to the data module that the lookup reads too, so the rows must be in place
    // before a test creates its fixture and calls InitSwitches. The pointer comes first because
    // Empty goes through it, and Empty comes before the rows so that nothing from another test
    // mixes with them.
    void SetUp() override {
        db = DMRuptureDiscsDB::DataModuleRuptureDiscsDB();
        Empty();
        Add(db->RDManufacturer, {{"ManufacturerID", 1},
                                 {"ManufacturerName", "Scheibenbau"},
                                 {"EnglishDescription", "Disc maker"}});
        // The higher ID with the alphabetically earlier name: the maker list is expected as
        // "Andere", "Scheibenbau", which neither the IDs nor the order of entry would give.
        Add(db->RDManufacturer, {{"ManufacturerID", 2}, {"ManufacturerName", "Andere"}});
        // KrG and the liquid switch are left out on purpose. The tests expect KrG from the
        // standard instead, and Liquid unchecked. TypeID 2 comes back as APIrdtFAS.
        Add(db->RDSeries, {{"SeriesID", 10},
                           {"ManufacturerID", 1},
                           {"StandardID", 1},
                           {"SeriesName", "S 10"},
                           {"TypeID", 2},
                           {"SizeUnit", 1},
                           {"Gas", true},
                           {"Sanitary", true},
                           {"OperatingRatio", 90.0},
                           {"KrL", 1.3}});
        Add(db->RDSeries,
            {{"SeriesID", 20}, {"ManufacturerID", 1}, {"StandardID", 1}, {"SeriesName", "S 20"}});
        // The sizes carry a number beside the name because the disc list goes by size: as text "DN
        // 100" would come before "DN 50", as numbers 50 comes before 100.
        Add(db->RDDNTable, {{"NominalDiameterID", 1}, {"DNName", "DN 50"}, {"DNValue", 50.0}});
        Add(db->RDDNTable, {{"NominalDiameterID", 2}, {"DNName", "DN 100"}, {"DNValue", 100.0}});
        // Group 1: -10/+5 % up to 0.5 bar, -5/+5 % above; group 2: one condition.
        Add(db->RDDesignRange, {{"DesignRangeID", 1},
                                {"SeriesID", 10},
                                {"RangeNo", 1},
                                {"DesignRange", "bis 0.5 bar"},
                                {"MinusRange", 10.0},
                                {"PlusRange", 5.0},
                                {"ProcRange", true},
                                {"pMax", 0.5},
                                {"EpMax", true}});
        // Same RangeNo as the row before, so the two conditions form one entry, "bis 0.5 bar;
        // ueber 0.5 bar". Without pMax and EpMax this row has no upper limit of its own.
        Add(db->RDDesignRange, {{"DesignRangeID", 2},
                                {"SeriesID", 10},
                                {"RangeNo", 1},
                                {"DesignRange", "ueber 0.5 bar"},
                                {"MinusRange", 5.0},
                                {"PlusRange", 5.0},
                                {"ProcRange", true}});
        // A RangeNo of its own gives a second entry. "Null" is ordinary text here and has to
        // appear in the list as it stands.
        Add(db->RDDesignRange, {{"DesignRangeID", 3},
                                {"SeriesID", 10},
                                {"RangeNo", 2},
                                {"DesignRange", "Null"},
                                {"MinusRange", 0.0},
                                {"PlusRange", 0.0},
                                {"ProcRange", true}});
        Add(db->RDRuptureDiscs,
            {{"RDID", 105}, {"SeriesID", 10}, {"DNID", 2}, {"DNValue", 100.0}, {"Type", "C"}});
        // Discs 104 and 103 share the size DN 50, so the size alone cannot settle their order; "DN
        // 50, A" (103) is still expected before "DN 50, B" (104).
        Add(db->RDRuptureDiscs,
            {{"RDID", 104}, {"SeriesID", 10}, {"DNID", 1}, {"DNValue", 50.0}, {"Type", "B"}});
        Add(db->RDRuptureDiscs,
            {{"RDID", 103}, {"SeriesID", 10}, {"DNID", 1}, {"DNValue", 50.0}, {"Type", "A"}});
        // The temperature dependence 2 is what RDMatTDep shows once a disc in this material is
        // chosen.
        Add(db->RDMaterial, {{"MaterialID", 1},
                             {"GermanName", "Nickel"},
                             {"EnglishName", "Nickel"},
                             {"TemperatureDependenceID", 2}});
        // The two names differ, so the expected "Stainless steel" shows that the material list
        // uses the English one.
        Add(db->RDMaterial,
            {{"MaterialID", 2}, {"GermanName", "Edelstahl"}, {"EnglishName", "Stainless steel"}});
        // Disc 105 in one material without a net flow area, disc 103 in two.
        Add(db->RDMatCross, {{"MatCrossID", 1},
                             {"RDID", 105},
                             {"SeriesID", 10},
                             {"MaterialID", 1},
                             {"tMax", 400.0},
                             {"pMin", 1.0},
                             {"pMax", 20.0}});
        // This disc has a net flow area of its own. Disc 105 has none, and the tests expect
        // 0.55·100² = 5500 for it.
        Add(db->RDMatCross, {{"MatCrossID", 2},
                             {"RDID", 103},
                             {"SeriesID", 10},
                             {"MaterialID", 1},
                             {"MNFA", 1800.0}});
        Add(db->RDMatCross,
            {{"MatCrossID", 3}, {"RDID", 103}, {"SeriesID", 10}, {"MaterialID", 2}});
    }
    void TearDown() override { Empty(); }
    // Covers the tables SetUp fills and also RDBurstTolerance, which it leaves without rows: the
    // range test needs a series without tolerances.
    void Empty() {
        for (TClientDataSet* t :
             {db->RDManufacturer, db->RDSeries, db->RDRuptureDiscs, db->RDMatCross, db->RDMaterial,
              db->RDDNTable, db->RDDesignRange, db->RDBurstTolerance}) {
            // Switched off before emptying, so that a filter still set by a lookup neither hides
            // rows now nor applies to the rows of the next test.
            t->SetFiltered(false);
            t->EmptyDataSet();
        }
    }
    // Maker, series and disc by their texts, as a user picks them.
    static void Choose(TCMRDDatabase* m, const QString& Disc, const QString& Series = "S 10") {
        // The order matters: InitSwitches fills the maker list, the maker gives the series list
        // and the series the disc list, and a text can be found only in a list that is already
        // filled.
        m->InitSwitches();
        m->VManufacturer()->SetText(QStringLiteral("Scheibenbau"));
        m->VSeries()->SetText(Series);
        // With an empty Disc the choice stops at the series, which leaves the disc text free for a
        // test to type its own.
        if (!Disc.isEmpty()) m->AllValves()->SetText(Disc);
    }

    // Set in SetUp and not owned by the fixture; TearDown empties the tables but leaves the module
    // alone.
    TDataModuleRuptureDiscsDB* db = nullptr;
};

} // namespace

// Walks down the selection one step at a time and checks after each text both the key it resolves
// to and the list it opens for the next step.
TEST_F(RDDatabaseLookup, TheListsNarrowFromMakerToMaterial) {
    TRDDatabaseFixture f;
    TCMRDDatabase* m = f.M();
    m->InitSwitches();
    EXPECT_EQ(Values(m->VManufacturer()), (QStringList{"Andere", "Scheibenbau"}));
    m->VManufacturer()->SetText(QStringLiteral("Scheibenbau"));
    EXPECT_EQ(m->ManufacturerKey(), 1);
    EXPECT_EQ(m->VManufacturer()->GetInputState(), isDataBase);
    // The text of a string list can end in a line break, which trimmed() takes off before the
    // comparison.
    EXPECT_EQ(m->VManufacturer()->GetStringListComments()->Text().trimmed(),
              QStringLiteral("Disc maker"));
    // S 20 is listed although it has no discs; a series is not left out for that.
    EXPECT_EQ(Values(m->VSeries()), (QStringList{"S 10", "S 20"}));
    m->VSeries()->SetText(QStringLiteral("S 10"));
    EXPECT_EQ(m->SeriesKey(), 10);
    // By size, then by number, whatever order they were entered in.
    const QStringList discs{"DN 50, A", "DN 50, B", "DN 100, C"};
    EXPECT_EQ(Values(m->AllValves()), discs);
    // Nothing entered so far rules a disc out, so the list of fitting discs equals the full one.
    EXPECT_EQ(Values(m->OnlyFittingValves()), discs);
    // Runs of blanks and case do not matter.
    m->AllValves()->SetText(QStringLiteral("dn  50,   a"));
    EXPECT_EQ(m->ValvesKey(), 103);
    EXPECT_EQ(Values(m->VMaterial()), (QStringList{"Nickel", "Stainless steel"}));
    m->VMaterial()->SetText(QStringLiteral("Stainless steel"));
    EXPECT_EQ(m->MaterialKey(), 2);
    EXPECT_TRUE(m->ValveFromDatabase()->GetChecked());
    EXPECT_TRUE(m->Record()->GetRDFound());
    EXPECT_EQ(m->Record()->GetRDID(), 103);
    // A disc in one material takes it at once.
    m->AllValves()->SetText(QStringLiteral("DN 100, C"));
    EXPECT_EQ(m->ValvesKey(), 105);
    EXPECT_EQ(m->VMaterial()->GetText(), QStringLiteral("Nickel"));
    EXPECT_EQ(m->MaterialKey(), 1);
    // A lower bound, because two discs were chosen, 103 and then 105, and steps in between may
    // transfer data as well.
    EXPECT_GE(f.Transfers, 2);
}

TEST_F(RDDatabaseLookup, TheRangeListsComeFromTheRecord) {
    TRDDatabaseFixture f;
    TCMRDDatabase* m = f.M();
    Choose(m, QStringLiteral("DN 100, C"));
    EXPECT_EQ(Values(m->MDRanges()), (QStringList{"bis 0.5 bar; ueber 0.5 bar", "Null"}));
    EXPECT_EQ(m->MDRanges()->GetSwitchStatus(), 0);
    // The key is the position in the list, counted from 0, and neither the RangeNo nor the
    // DesignRangeID, which both start at 1 in these rows.
    EXPECT_EQ(m->MDRangeKey(), 0);
    EXPECT_FALSE(m->MDRanges()->GetReadOnly());
    // No tolerance group: an empty, read-only list.
    EXPECT_EQ(m->Tolerances()->GetValueCount(), 0);
    EXPECT_TRUE(m->Tolerances()->GetReadOnly());
    EXPECT_TRUE(m->Tolerances()->GetText().isEmpty());
    // An empty list has the key -1, since 0 would already mean its first entry.
    EXPECT_EQ(m->ToleranceKey(), -1);
    // A stored text with the other decimal separator.
    m->MDRanges()->SetText(QStringLiteral("bis 0,5 bar; ueber 0,5 bar"));
    EXPECT_EQ(m->MDRangeKey(), 0);
    m->MDRanges()->SetText(QStringLiteral("Null"));
    EXPECT_EQ(m->MDRangeKey(), 1);
}

// Runs one disc under three standards. What the database holds must come out the same each time,
// while KrG, which series 10 lacks, has to follow the standard: 1.5 for API 520, 2.4 for the other
// two.
TEST_F(RDDatabaseLookup, ADatabaseDiscHandsItsDataToTheItems) {
    struct TCase {
        int Norm;
        double KrG;
    };
    for (const TCase& c : {TCase{svAPI520, 1.5}, TCase{svISO4126, 2.4}, TCase{svAd2000A2, 2.4}}) {
        SCOPED_TRACE(int(c.Norm));
        TRDDatabaseFixture f;
        TCMRDDatabase* m = f.M();
        // Set before the disc is chosen, so that the choice already happens under the standard of
        // the case.
        m->Norm()->SetSwitchStatus(c.Norm);
        Choose(m, QStringLiteral("DN 100, C"));
        ASSERT_TRUE(m->ValveFromDatabase()->GetChecked());
        f.Run();
        EXPECT_NEAR(double(m->DiP()->GetValue()), 100, 1e-12);
        EXPECT_FALSE(m->DiP()->GetCanBeModified());
        EXPECT_NEAR(double(m->KrG()->GetValue()), c.KrG, 1e-12) << "the standard's value";
        EXPECT_NEAR(double(m->KrL()->GetValue()), 1.3, 1e-12);
        EXPECT_EQ(m->KrG()->GetInputState(), isDataBase);
        // 0.55 DN² without a net flow area of its own.
        EXPECT_NEAR(double(m->MNFA()->GetValue()), 5500, 1e-9);
        EXPECT_EQ(m->EnterDi()->GetSwitchStatus(), 2);
        EXPECT_EQ(m->RDMatTDep()->GetSwitchStatus(), 2);
        EXPECT_EQ(m->APIRDType()->GetSwitchStatus(), int(APIrdtFAS));
        // tMax and pMax come from the row that joins disc 105 with Nickel, the operating ratio
        // below from the series.
        EXPECT_NEAR(double(m->tMax()->GetValue()), 400, 1e-12);
        EXPECT_NEAR(double(m->pMax()->GetValue()), 20, 1e-12);
        EXPECT_NEAR(double(m->MaxOperatingRatio()->GetValue()), 90, 1e-12);
        EXPECT_TRUE(m->Gas()->GetChecked());
        EXPECT_TRUE(m->Sanitary()->GetChecked());
        EXPECT_FALSE(m->Liquid()->GetChecked());
        EXPECT_EQ(m->Gas()->GetInputState(), isDataBase);
    }
}

TEST_F(RDDatabaseLookup, WithoutADatabaseDiscTheTypeGivesTheOperatingRatio) {
    struct TCase {
        int Norm;
        int Type;
        double Ratio;
    };
    // Type counts in the API or in the ISO list depending on Norm, so the loop sets APIRDType for
    // svAPI520 and ISORDType otherwise.
    const TCase cases[] = {{svAPI520, APIrdtFACF, 50}, {svAPI520, APIrdtRA, 90},
                           {svISO4126, ISOrdtF, 70}, {svISO4126, ISOrdtCF, 50}};
    for (const TCase& c : cases) {
        TRDDatabaseFixture f;
        TCMRDDatabase* m = f.M();
        m->Norm()->SetSwitchStatus(c.Norm);
        (c.Norm == svAPI520 ? m->APIRDType() : m->ISORDType())->SetSwitchStatus(c.Type);
        f.Run();
        EXPECT_NEAR(double(m->MaxOperatingRatio()->GetValue()), c.Ratio, 1e-12) << c.Type;
    }
}

TEST_F(RDDatabaseLookup, TheStandardsGiveTheCoefficientsOfDischarge) {
    struct TCase {
        int Norm;
        int Nozzle;
        double KdL, KdG;
    };
    // For AD 2000 A2 the nozzle decides, with KdL going 0.5, 0.62, 0.8; the API 520 rows give 0.62
    // for both nozzles tried.
    const TCase cases[] = {
        {svAd2000A2, ntSetThrough, 0.5, 0.68}, {svAd2000A2, ntSetIn, 0.62, 0.73},
        {svAd2000A2, ntRounded, 0.8, 0.8},     {svISO4126, ntSetThrough, 0.62, 0.68},
        {svAPI520, ntSetThrough, 0.62, 0.62},  {svAPI520, ntRounded, 0.62, 0.62},
        {svASME_XIII, ntSetIn, 0.62, 0.62},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1/%2").arg(int(c.Norm)).arg(int(c.Nozzle)).toStdString());
        TRDDatabaseFixture f;
        TCMRDDatabase* m = f.M();
        m->Norm()->SetSwitchStatus(c.Norm);
        m->NozzleType()->SetSwitchStatus(c.Nozzle);
        f.Run();
        EXPECT_NEAR(double(m->KdL()->GetValue()), c.KdL, 1e-12);
        EXPECT_NEAR(double(m->KdG()->GetValue()), c.KdG, 1e-12);
        EXPECT_EQ(m->KdG()->GetInputState(), isDataBase);
        // The user's value stays.
        m->KdG()->ModifyValue(0.55L);
        // 0.55 occurs nowhere in the table as a KdG, so a standard's value written again by this
        // second run, such as 0.68, would show.
        f.Run();
        EXPECT_NEAR(double(m->KdG()->GetValue()), 0.55, 1e-12);
    }
}

// The input state of the disc text decides: one that came from the database is emptied with the
// change of series, one in the state isUser is kept.
TEST_F(RDDatabaseLookup, ASeriesWithoutDiscsEmptiesTheDiscTextsUnlessTyped) {
    {
        TRDDatabaseFixture f;
        TCMRDDatabase* m = f.M();
        Choose(m, QStringLiteral("DN 100, C"));
        ASSERT_EQ(m->OnlyFittingValves()->GetInputState(), isDataBase);
        m->VSeries()->SetText(QStringLiteral("S 20"));
        EXPECT_EQ(m->SeriesKey(), 20);
        EXPECT_EQ(m->AllValves()->GetValueCount(), 0);
        EXPECT_TRUE(m->AllValves()->GetText().isEmpty());
        EXPECT_TRUE(m->OnlyFittingValves()->GetText().isEmpty());
    }
    // A disc of the user's own, typed in: the list filler leaves it.
    TRDDatabaseFixture f;
    TCMRDDatabase* m = f.M();
    Choose(m, QString());
    // Matches no entry of the list, which is what gives the text the state isUser.
    m->OnlyFittingValves()->SetText(QStringLiteral("Eigene Scheibe"));
    ASSERT_EQ(m->OnlyFittingValves()->GetInputState(), isUser);
    m->VSeries()->SetText(QStringLiteral("S 20"));
    EXPECT_EQ(m->SeriesKey(), 20);
    EXPECT_EQ(m->OnlyFittingValves()->GetText(), QStringLiteral("Eigene Scheibe"));
}

TEST_F(RDDatabaseLookup, ADiscTheDatabaseNoLongerHoldsKeepsItsStoredRecord) {
    tRDDescription stored;
    QString material;
    {
        TRDDatabaseFixture f;
        TCMRDDatabase* m = f.M();
        Choose(m, QStringLiteral("DN 100, C"));
        f.Run();
        ASSERT_TRUE(m->ValveFromDatabase()->GetChecked());
        // Taken while the first fixture still exists, since its module goes at the end of the
        // block. The record and the material text then play the part of the file's contents.
        stored.Assign(m->Record());
        material = m->VMaterial()->GetText();
    }
    // The disc goes from the database; the file's names still match.
    db->RDRuptureDiscs->SetFiltered(false);
    // Delete removes the current row, so the disc must have been found first; otherwise another
    // one would go.
    ASSERT_TRUE(db->RDRuptureDiscs->Locate(QStringLiteral("RDID"), 105));
    db->RDRuptureDiscs->Delete();
    // The items as a calculation file brings them, in their order.
    TRDDatabaseFixture f;
    TCMRDDatabase* m = f.M();
    m->InitSwitches();
    f.Document->SetIsFileLoading(true);
    m->ValveFromDatabase()->SetChecked(true);
    // The record is in place before the names, so it is there to fall back on when the disc text
    // finds no row in the database.
    m->Record()->Assign(&stored);
    m->VManufacturer()->SetText(QStringLiteral("Scheibenbau"));
    m->VSeries()->SetText(QStringLiteral("S 10"));
    m->OnlyFittingValves()->SetText(QStringLiteral("DN 100, C"));
    m->AllValves()->SetText(QStringLiteral("DN 100, C"));
    m->VMaterial()->SetText(material);
    f.Document->SetIsFileLoading(false);
    EXPECT_TRUE(m->ValveFromDatabase()->GetChecked());
    EXPECT_TRUE(m->ValveFromFQ4Database()->GetChecked());
    // No RDID and not the -1 of an empty list: -2 tells that a disc is chosen but comes from the
    // stored record.
    EXPECT_EQ(m->ValvesKey(), -2);
    EXPECT_TRUE(f.Document->GetUseStoredValveData());
    const tRDDescription* r = m->Record();
    EXPECT_EQ(r->GetRDName(), QStringLiteral("DN 100, C"));
    EXPECT_EQ(r->GetSeries(), QStringLiteral("S 10"));
    EXPECT_NEAR(double(r->GettMax()), 400, 1e-12);
    EXPECT_EQ(m->MDRanges()->GetValueCount(), 2) << "the stored record's ranges";
    // A full run must not drop the stored disc, so the switch and two of its values are checked
    // again afterwards.
    f.Run();
    EXPECT_TRUE(m->ValveFromFQ4Database()->GetChecked());
    EXPECT_NEAR(double(m->DiP()->GetValue()), 100, 1e-12);
    EXPECT_NEAR(double(m->tMax()->GetValue()), 400, 1e-12);
}

// Follows the disc's data through three states: locked while the database disc holds, open to
// changes with ValveCanBeModified, and handed to the user once ValveFromDatabase is off.
TEST_F(RDDatabaseLookup, TheDatabaseSwitchesReleaseTheDiscData) {
    TRDDatabaseFixture f;
    TCMRDDatabase* m = f.M();
    Choose(m, QStringLiteral("DN 100, C"));
    ASSERT_TRUE(m->ValveFromDatabase()->GetChecked());
    // Taken after the choice, which makes transfers of its own; the later comparison then counts
    // just those the switches bring.
    const int transfers = f.Transfers;
    // Changeable disc data: the note and the switch in view.
    m->ValveCanBeModified()->SetChecked(true);
    f.Run();
    EXPECT_TRUE(f.On(970, m->ValveCanBeModified())) << f.Numbers().toStdString();
    EXPECT_EQ(m->ValveCanBeModified()->GetDetailLevel(), dlLow);
    EXPECT_TRUE(m->DiP()->GetCanBeModified());
    // Back: the disc is transferred again.
    m->ValveCanBeModified()->SetChecked(false);
    f.Run();
    EXPECT_GT(f.Transfers, transfers);
    EXPECT_FALSE(f.On(970, m->ValveCanBeModified()));
    EXPECT_EQ(m->ValveCanBeModified()->GetDetailLevel(), dlHigh);
    // The user leaves the database disc.
    m->ValveCanBeModified()->SetChecked(true);
    // ValveCanBeModified is still on at this point, so the next check shows that leaving the
    // database disc clears it too.
    m->ValveFromDatabase()->SetChecked(false);
    EXPECT_FALSE(m->ValveCanBeModified()->GetChecked());
    EXPECT_FALSE(m->Record()->GetRDFound());
    EXPECT_TRUE(m->OnlyFittingValves()->GetText().isEmpty());
    // With no disc text left there is nothing to take from the database, and the switch cannot be
    // turned on again.
    EXPECT_FALSE(m->ValveFromDatabase()->GetEnabled());
    f.Run();
    EXPECT_TRUE(m->DiP()->GetCanBeModified());
    // The items lose the database state as well: KrL and EnterDi count as the user's, and Gas,
    // which the series had set, is unchecked.
    EXPECT_EQ(m->KrL()->GetInputState(), isUser);
    EXPECT_FALSE(m->Gas()->GetChecked());
    EXPECT_EQ(m->EnterDi()->GetInputState(), isUser);
}

} // namespace CMRDDatabaseLookupTest
