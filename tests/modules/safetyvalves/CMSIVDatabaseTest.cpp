// The safety-valve database lookup module: the lists it fills from a small
// database, the size lookup, the pressure ratings offered for a valve (with
// the API 526 classes by orifice and size and the ratings of other DIN
// rules), the coefficients it hands to the sizing, the record it keeps for a
// calculation file whose valve the database lost, and a language change.
#include "modules/safetyvalves/CMSIVDatabase.h"

#include "base/controls/YRKExtCtrlsDataSet.h"
#include "base/declarations/MathUtil.h"
#include "base/rtl/DBClient.h"
#include "core/database/DMSiVDB.h"
#include "core/framework/CompCalcLinkItems.h"
#include "core/framework/CompCalcLinkLookupSwitches.h"
#include "core/framework/CompCalcLinkMessages.h"
#include "core/framework/CompCalcLinkMultiSwitches.h"
#include "core/framework/CompCalcLinkParamKinds.h"
#include "core/framework/CompCalcLinkSwitches.h"
#include "modules/safetyvalves/UDBSafetyValvesInterface.h"

#include <gtest/gtest.h>

#include <QStringList>
#include <QVariant>

#include <map>
#include <memory>

// Kept apart from the names of the test sources compiled with it in one unit.
namespace CMSIVDatabaseTest {

using MathUtil::IsNA;
using MathUtil::NA;

namespace {

using Named = std::map<QString, QVariant>;

// Appends one record and posts it. The map hands the fields over sorted by name, not in the order
// written at the call, so no field may depend on another one having been set first. Fields left
// out are not touched here.
void Add(TClientDataSet* Table, const Named& Values) {
    Table->Append();
    for (const auto& [name, value] : Values)
        Table->FieldByName(name)->SetValue(value);
    Table->Post();
}

// Copies the texts a switch offers in their list order, so that a comparison checks content and
// order at once.
QStringList Values(const TCustomCalcMultiSwitch* Switch) {
    QStringList values;
    for (int i = 0; i < Switch->GetValueCount(); ++i)
        values << Switch->GetValueList()->Strings(i);
    return values;
}

// The smallest document that can carry the lookup module: a main module, the lookup itself and the
// overrides a document needs. It lets the tests drive the lookup through its items as a real
// calculation would.
class TLookupTestDocument : public TSuperCalcModule {
public:
    TLookupTestDocument() {
        // Both modules get the document as their parent, and the class has no delete of its own.
        // The main module is registered before the lookup is created, and Init and AfterCreate run
        // last, when both are in place.
        auto* main = new TMainCalcModule(this);
        main->setObjectName(QStringLiteral("MainModule"));
        SetMainCalcModule(main);
        fLookup = new TCMSIVDatabase(this);
        fLookup->setObjectName(QStringLiteral("FCMSIVdatabase1"));
        Init();
        AfterCreate();
    }
    QString FileExtension() const override { return QStringLiteral("FSR"); }
    QString GetModuleId() const override { return QStringLiteral("SafetyValves"); }
    QString ModuleDescription() const override { return QStringLiteral("Sicherheitsventile"); }
    // History and autosave do nothing here, so edits made by a test leave no trace outside the
    // document.
    void AddToHistory() override {}
    void CheckAutoSave() override {}

    TCMSIVDatabase* Lookup() const { return fLookup; }

private:
    // Set once in the constructor and handed out by Lookup; the pointer is of use only as long as
    // the document lives.
    TCMSIVDatabase* fLookup;
};

// Three makers; series 10 of "Alpha" with three valves of different areas
// and one material in German and English.
class SafetyValveDatabaseLookup : public ::testing::Test {
protected:
    void SetUp() override {
        db = DMSiVDB::DataModuleSIVDB();
        // A document of another test may have left its filters on the
        // shared tables.
        Unfilter();
        // The tables are shared between tests, so they are emptied before the records go in;
        // otherwise keys such as 10 or 100 could meet records left behind.
        db->ClearValveDatabase();
        // Number 1 gives the English names and 2 the German ones, as the material texts in the
        // tests show.
        db->SetLanguageNo(1);
        // The makers go in unsorted and in mixed case. A list sorted by key would start with Zeta,
        // and one that minds the case would put "mittel" after "Zeta"; only a sort that ignores
        // case gives Alpha, mittel, Zeta.
        Add(db->SIVManufacturer, {{"ManufacturerID", 1}, {"ManufacturerName", "Zeta"}});
        Add(db->SIVManufacturer, {{"ManufacturerID", 2}, {"ManufacturerName", "Alpha"}});
        Add(db->SIVManufacturer, {{"ManufacturerID", 3}, {"ManufacturerName", "mittel"}});
        Add(db->SIVSerie, {{"SeriesID", 10},
                           {"ManufacturerID", 2},
                           {"StandardId", 1},
                           {"SeriesName", "S 10"},
                           {"Type", 1},
                           {"API526", 0}});
        Add(db->SIVMaterial, {{"MaterialId", 1},
                              {"GermanName", "Edelstahl"},
                              {"EnglishName", "Stainless steel"},
                              {"DIN1092ID", 3},
                              {"ASME165ID", 16}});
        // Ties the material to the series; the series offers just this one, which the lookup can
        // therefore choose on its own.
        Add(db->SIVMatCross, {{"SeriesID", 10}, {"MaterialId", 1}, {"tMax", 400.0}});
        // The keys deliberately run against the sizes: 1 is DN 80, 2 is DN 25 and 3 is DN 50. The
        // valves refer to these keys, not to the diameters.
        Add(db->SIVDNTable, {{"NominalDiameterId", 1}, {"DNName", "DN 80"}, {"DNValue", 80.0}});
        Add(db->SIVDNTable, {{"NominalDiameterId", 2}, {"DNName", "DN 25"}, {"DNValue", 25.0}});
        Add(db->SIVDNTable, {{"NominalDiameterId", 3}, {"DNName", "DN 50"}, {"DNValue", 50.0}});
        Add(db->SIVPNTable, {{"PressureClassId", 1}, {"PNName", "PN 40"}, {"PNValue", 40.0}});
        // Each tuple holds the valve's key, its area and the key of its inlet size. Valve 101, for
        // example, has an area of 100 and key 2, thus DN 25. Sorted by area the order is 101, 102,
        // 100, which differs from the order of the keys.
        for (const auto& [id, a0, dn1] :
             {std::tuple{100, 500.0, 3}, std::tuple{101, 100.0, 2}, std::tuple{102, 300.0, 1}})
            Add(db->SIVValve, {{"ValveId", id},
                               {"SeriesID", 10},
                               {"DN1", dn1},
                               {"DN2", 1},
                               {"PN1", 1},
                               {"A0", a0},
                               {"pMax", 40.0},
                               {"AlphaWLiquid", 0.5},
                               {"AlphaWGas", 0.8}});
        // The document is created after the tables are filled, so it meets complete data from its
        // first access on.
        Document = std::make_unique<TLookupTestDocument>();
        Document->SetCalcMessages(&Container);
        // Database values reach only items in use.
        Document->SetNoOptimization(true);
        // Edit mode is started once here for all tests of the fixture, before any of them sets an
        // item.
        L()->StartEdit();
    }
    void TearDown() override {
        // The document is switched off, cut from the container and destroyed before the tables are
        // emptied, so that it cannot react to records vanishing beneath it. The language and the
        // filters are put back because the database object outlives the test.
        Document->SetActive(false);
        Document->SetCalcMessages(nullptr);
        Document.reset();
        db->ClearValveDatabase();
        db->SetLanguageNo(1);
        Unfilter();
    }
    void Unfilter() {
        // The braced list needs one common element type, which is why the valve table, declared
        // with a type of its own, is cast to the plain data set.
        for (TClientDataSet* t : {db->SIVSerie, db->SIVMatCross,
                                  static_cast<TClientDataSet*>(db->SIVValve), db->SIVDNTable})
            t->SetFiltered(false);
    }
    // Shorthand for the module under test, valid between SetUp and TearDown, while the document
    // exists.
    TCMSIVDatabase* L() const { return Document->Lookup(); }
    // A calculation file read with a database valve of the series named in
    // its record and a valve the database does not hold; the series offers
    // two materials, so that none is chosen on its own.
    void OpenStored(const QString& RecordSeries, const QString& Valve) {
        Add(db->SIVMaterial,
            {{"MaterialId", 2}, {"GermanName", "Stahl"}, {"EnglishName", "Steel"}});
        Add(db->SIVMatCross, {{"SeriesID", 10}, {"MaterialId", 2}, {"tMax", 300.0}});
        // The record is filled before the names are set, as the lookup compares the two. Its area
        // of 250 belongs to none of the database valves (100, 300 and 500), so a later 250 can
        // come from this record alone.
        tSIVDescription2* r = L()->A0ord0()->GetSIVDescription2();
        r->SetManufacturer(QStringLiteral("Alpha"));
        r->SetSeries(RecordSeries);
        r->SetSIVValveName(Valve);
        r->SetA0(250);
        L()->ValveFromDatabase()->SetChecked(true);
        // The loading flag is up just while the three names are set, so they are taken as texts
        // read from a file and not as choices of the user. The series text is fixed at "S 10";
        // only the record's series varies with the argument.
        Document->SetIsFileLoading(true);
        L()->VManufacturer()->SetText(QStringLiteral("Alpha"));
        L()->VSeries()->SetText(QStringLiteral("S 10"));
        L()->AllValves()->SetText(Valve);
        Document->SetIsFileLoading(false);
    }
    // Manufacturer "Alpha", series "S 10", the valve of that name.
    void Choose(const QString& Valve) {
        // The order matters: the maker decides which series are listed, and the series which
        // valves. An empty valve name sets maker and series only, and the caller then picks a
        // valve by its place in the list.
        L()->VManufacturer()->SetText(QStringLiteral("Alpha"));
        L()->VSeries()->SetText(QStringLiteral("S 10"));
        L()->AllValves()->SetText(Valve);
    }

    TDataModuleSIVDB* db = nullptr;
    TCalcMessageContainer Container;
    std::unique_ptr<TLookupTestDocument> Document;
};

// ---- lists ----

TEST_F(SafetyValveDatabaseLookup, TheListsComeFromTheDatabaseInTheirOrder) {
    L()->Calculate();
    EXPECT_EQ(Values(L()->VManufacturer()), (QStringList{"Alpha", "mittel", "Zeta"}));
    // The small initial is intended: the text is matched without regard to case and still leads to
    // key 2.
    L()->VManufacturer()->SetText(QStringLiteral("alpha"));
    EXPECT_EQ(L()->ManufacturerKey(), 2);
    EXPECT_EQ(Values(L()->VSeries()), QStringList{"S 10"});
    L()->VSeries()->SetText(QStringLiteral("S 10"));
    EXPECT_EQ(L()->SeriesKey(), 10);
    // By area: the valves 101, 102 and 100.
    ASSERT_EQ(L()->AllValves()->GetValueCount(), 3);
    EXPECT_EQ(L()->ValveIdOf(0), 101);
    EXPECT_EQ(L()->ValveIdOf(1), 102);
    EXPECT_EQ(L()->ValveIdOf(2), 100);
    // A place behind the last entry gives -1 and not the key of some valve.
    EXPECT_EQ(L()->ValveIdOf(3), -1);
    EXPECT_EQ(Values(L()->OnlyFittingValves()), Values(L()->AllValves()));
    EXPECT_EQ(Values(L()->VMaterial()), QStringList{"Stainless steel"});
    EXPECT_EQ(L()->MaterialIdOf(0), 1);

    // Choosing by the listed text is the way a user does it. Place 1 is valve 102, and the choice
    // alone must switch to the database valve and fill the record.
    L()->AllValves()->SetText(L()->AllValves()->GetValueList()->Strings(1));
    EXPECT_EQ(L()->ValveKey(), 102);
    EXPECT_TRUE(L()->ValveFromDatabase()->GetChecked());
    EXPECT_TRUE(L()->A0ord0()->GetSIVDescription2()->GetSIVFound());
    EXPECT_EQ(L()->A0ord0()->GetSIVDescription2()->GetSIVValveId(), 102);
}

TEST_F(SafetyValveDatabaseLookup, TheSizeListsKeepTheirTextWhileItIsListed) {
    L()->InitSwitches();
    EXPECT_EQ(Values(L()->DNV1()), (QStringList{"DN 25", "DN 50", "DN 80"}));
    L()->DNV1()->SetText(QStringLiteral("DN 80"));
    L()->DNV2()->SetText(QStringLiteral("DN 25"));
    // DN 80 was added first, so it is the record that First finds; the other two stay.
    db->SIVDNTable->First(); // DN 80 leaves the table
    db->SIVDNTable->Delete();
    L()->InitSwitches();
    EXPECT_EQ(Values(L()->DNV1()), (QStringList{"DN 25", "DN 50"}));
    // The text that lost its entry is cleared, while DN 25 in the second list survives the same
    // rebuild because it is still listed.
    EXPECT_EQ(L()->DNV1()->GetText(), QString());
    EXPECT_EQ(L()->DNV2()->GetText(), QStringLiteral("DN 25"));
}

TEST_F(SafetyValveDatabaseLookup, ASizeTextGivesItsNominalDiameter) {
    L()->InitSwitches();
    const struct {
        const char* Text;
        Extended DN; // NA: undefined
    } cases[] = {{"DN 50", 50}, {"dn 50", 50}, {"DN 80", 80}, {"DN 999", NA()}, {"", NA()}};
    // The cases share one document, so the order has a use: the unknown DN 999 follows DN 80 and
    // must clear the 80 rather than leave it standing.
    for (const auto& c : cases) {
        L()->DNV1()->SetText(QString::fromLatin1(c.Text));
        if (IsNA(c.DN)) {
            EXPECT_TRUE(IsNA(L()->DN1()->GetValue())) << c.Text;
        } else {
            EXPECT_EQ(L()->DN1()->GetValue(), c.DN) << c.Text;
        }
    }
    L()->DNV2()->SetText(QStringLiteral("DN 25"));
    EXPECT_EQ(L()->DN2()->GetValue(), 25);
}

// ---- ratings ----

void Api526Valve(tSIVDescription2& r, int32_t Type, QChar Orifice, Extended DN1, Extended DN2,
                 int32_t MaterialGroup, const char* PN1) {
    // Sets just the fields these cases vary; everything else keeps the state of a fresh record.
    // Sizes are given in mm, so 100 and 150 stand for 4×6.
    r.SetAPI526Type(Type);
    r.SetAPI526Orifice(Orifice);
    r.SetDNValve1(DN1);
    r.SetDNValve2(DN2);
    r.SetASME165ID(MaterialGroup);
    r.SetPNv1(QString::fromLatin1(PN1));
}

TEST(CMSIVDatabaseRatings, Api526ClassesByOrificeSizeMaterialAndRating) {
    const struct {
        int32_t Type;
        char Orifice;
        Extended DN1, DN2;
        int32_t Group;
        const char* PN1;
        bool API526;
        QStringList Expected;
    } cases[] = {
        // Spring-loaded, L 4×6, austenitic: 300 … 900 (the size allows 1500 for other bodies).
        {1, 'L', 100, 150, 16, "class 1500", true, {"class 300", "class 600", "class 900"}},
        {1,
         'L',
         100,
         150,
         1,
         "class 1500",
         true,
         {"class 300", "class 600", "class 900", "class 1500"}},
        // Cr-Mo starts at 300, and the rating caps the list.
        {1, 'G', 40, 80, 7, "class 600", true, {"class 300", "class 600"}},
        // J 2×3 ends at 300L, below the Cr-Mo start: no API 526 list.
        {1,
         'J',
         50,
         80,
         7,
         "class 600",
         false,
         {"class 150", "class 300", "class 400", "class 600"}},
        // Pilot-operated, Q 6×8: up to 600.
        {2, 'Q', 150, 200, 1, "class 2500", true, {"class 150", "class 300", "class 600"}},
        // Ni-Co bodies end at 900.
        {2,
         'G',
         40,
         80,
         30,
         "class 2500",
         true,
         {"class 150", "class 300", "class 600", "class 900"}},
        // L 3×6 is no API 526 size: the classes up to the inlet rating.
        {1,
         'L',
         80,
         150,
         16,
         "class 1500",
         false,
         {"class 150", "class 300", "class 400", "class 600", "class 900", "class 1500"}},
        // Without the material group no API 526 list either.
        {2,
         'Q',
         150,
         200,
         99,
         "class 600",
         false,
         {"class 150", "class 300", "class 400", "class 600"}},
    };
    for (const auto& c : cases) {
        // A new record for each case keeps values of the previous one from leaking into the next.
        tSIVDescription2 r;
        Api526Valve(r, c.Type, QChar(c.Orifice), c.DN1, c.DN2, c.Group, c.PN1);
        bool api526 = false;
        // The function is static and works from the record alone, so no document or database is
        // needed. It returns the list and reports through the last argument whether that list
        // follows API 526.
        const QStringList list = TCMSIVDatabase::InletRatings(r, pcANSI, api526);
        EXPECT_EQ(api526, c.API526) << c.Orifice << " " << c.PN1;
        EXPECT_EQ(list, c.Expected) << c.Orifice << " " << c.PN1 << " " << c.Group;
    }
}

// The unit is 12.7 mm. 100 mm is 7.87 units and becomes 8, that is 4 inches; 150 mm is 11.81 and
// becomes 12, or 6 inches. This lets metric sizes be matched with the inch sizes of the API 526
// tables.
TEST(CMSIVDatabaseRatings, SizesAreHalfInchesRoundedHalfToEven) {
    EXPECT_EQ(TCMSIVDatabase::HalfInches(25), 2);
    EXPECT_EQ(TCMSIVDatabase::HalfInches(40), 3);
    EXPECT_EQ(TCMSIVDatabase::HalfInches(100), 8);
    EXPECT_EQ(TCMSIVDatabase::HalfInches(150), 12);
    // The two exact halves tell the rounding rules apart: 2.5 goes down to 2 and 3.5 up to 4,
    // where rounding halves up would give 3 for the first.
    EXPECT_EQ(TCMSIVDatabase::HalfInches(2.5L * 12.7L), 2);
    EXPECT_EQ(TCMSIVDatabase::HalfInches(3.5L * 12.7L), 4);
}

TEST(CMSIVDatabaseRatings, PNRatingsFollowTheStandardListOrTheMaterialsOwnRatings) {
    tSIVDescription2 r;
    // Starts as true so that the check below proves the function also writes false, and does not
    // merely leave the flag alone.
    bool api526 = true;
    r.SetDIN1092ID(3);
    r.SetOtherDINID(-1);
    r.SetPNv1(QStringLiteral("PN 25"));
    EXPECT_EQ(TCMSIVDatabase::InletRatings(r, pcEN1092, api526),
              (QStringList{"PN 2,5", "PN 6", "PN 10", "PN 16", "PN 25"}));
    EXPECT_FALSE(api526);
    // PN 18 is not in the standard list, so it cannot serve as the upper end of it; the valve's
    // rating is then offered by itself.
    r.SetPNv1(QStringLiteral("PN 18"));
    EXPECT_EQ(TCMSIVDatabase::InletRatings(r, pcEN1092, api526), QStringList{"PN 18"});
    // A material after other DIN rules: its own ratings up to PN1.
    r.SetDIN1092ID(-1);
    r.SetOtherDINID(3);
    r.SetPNv1(QStringLiteral("PN 63"));
    EXPECT_EQ(TCMSIVDatabase::InletRatings(r, pcEN1092, api526),
              (QStringList{"PN 16", "PN 25", "PN 40", "PN 63"}));
    r.SetOtherDINID(2);
    r.SetPNv1(QStringLiteral("PN 25"));
    EXPECT_EQ(TCMSIVDatabase::InletRatings(r, pcEN1092, api526), (QStringList{"PN 16", "PN 25"}));
    // Class ratings.
    r.SetPNv1(QStringLiteral("class 300"));
    EXPECT_EQ(TCMSIVDatabase::InletRatings(r, pcANSI, api526),
              (QStringList{"class 150", "class 300"}));
    // Without an inlet rating nothing caps the list, and the full set of 8 classes is offered.
    r.SetPNv1(QString());
    EXPECT_EQ(TCMSIVDatabase::InletRatings(r, pcANSI, api526).size(), 8);
}

TEST(CMSIVDatabaseRatings, TheOutletListStopsAtTheLimitOfOtherDinRules) {
    const struct {
        int32_t OtherDIN;
        const char* PN2;
        const char* Last;
        int Count;
    } cases[] = {{1, "PN 40", "PN 16", 4},   {2, "PN 100", "PN 40", 6}, {3, "PN 100", "PN 100", 8},
                 {0, "PN 100", "PN 100", 8}, {1, "PN 6", "PN 6", 2},    {2, "PN 17", "PN 17", 1}};
    // The list ends at the lower of the valve's outlet rating and the limit of the rules. Rule 1
    // with PN 40 stops at PN 16 after 4 entries, but with PN 6 the rating itself ends it after 2.
    // PN 17 is no standard rating and stands alone.
    for (const auto& c : cases) {
        tSIVDescription2 r;
        r.SetOtherDINID(c.OtherDIN);
        r.SetPNv2(QString::fromLatin1(c.PN2));
        const QStringList list = TCMSIVDatabase::OutletRatings(r, pcEN1092);
        // The size is asserted first, because last must not be called on an empty list.
        ASSERT_EQ(list.size(), c.Count) << c.OtherDIN << " " << c.PN2;
        EXPECT_EQ(list.last(), QString::fromLatin1(c.Last));
    }
    // A missing outlet rating gives an empty list, unlike the inlet side, where a missing rating
    // leaves the full list.
    tSIVDescription2 r;
    EXPECT_TRUE(TCMSIVDatabase::OutletRatings(r, pcEN1092).isEmpty()) << "no outlet rating";
    // For pilot-operated valves the outlet classes skip 400. A rating of class 300 still caps the
    // list as usual, while class 400 is not found in it and is returned by itself.
    r.SetAPI526Type(2);
    r.SetPNv2(QStringLiteral("class 300"));
    EXPECT_EQ(TCMSIVDatabase::OutletRatings(r, pcANSI), (QStringList{"class 150", "class 300"}));
    r.SetPNv2(QStringLiteral("class 400"));
    EXPECT_EQ(TCMSIVDatabase::OutletRatings(r, pcANSI), QStringList{"class 400"})
        << "no pilot class";
}

TEST(CMSIVDatabaseRatings, RatingsAreChosenFreelyOnlyOutsideOtherRules) {
    // Zero and -1 both count as "no such rules"; a positive number in either place is enough to
    // rule out a free choice.
    EXPECT_TRUE(TCMSIVDatabase::PNSelectable(0, 0));
    EXPECT_TRUE(TCMSIVDatabase::PNSelectable(-1, -1));
    EXPECT_FALSE(TCMSIVDatabase::PNSelectable(1, 0));
    EXPECT_FALSE(TCMSIVDatabase::PNSelectable(0, 1));
    // The first argument selects the family of ratings: 1 accepts PN texts and 2 class texts, and
    // neither a text of the other family nor the number 3 passes.
    EXPECT_TRUE(TCMSIVDatabase::IsStandardPNValue(1, QStringLiteral("PN 40")));
    EXPECT_FALSE(TCMSIVDatabase::IsStandardPNValue(1, QStringLiteral("class 300")));
    EXPECT_TRUE(TCMSIVDatabase::IsStandardPNValue(2, QStringLiteral("class 300")));
    EXPECT_FALSE(TCMSIVDatabase::IsStandardPNValue(3, QStringLiteral("PN 40")));
}

TEST_F(SafetyValveDatabaseLookup, AnApi526ValveOffersItsClassesOnlyForAListedSize) {
    // Series 12: spring-loaded API 526 valves, orifice L, 4×6 and 3×6, of an
    // austenitic body rated class 1500.
    Add(db->SIVSerie, {{"SeriesID", 12},
                       {"ManufacturerID", 2},
                       {"StandardId", 2},
                       {"SeriesName", "S 12"},
                       {"Type", 1},
                       {"API526", 1}});
    Add(db->SIVMatCross, {{"SeriesID", 12}, {"MaterialId", 1}, {"tMax", 400.0}});
    Add(db->SIVDNTable, {{"NominalDiameterId", 4}, {"DNName", "DN 100"}, {"DNValue", 100.0}});
    Add(db->SIVDNTable, {{"NominalDiameterId", 5}, {"DNName", "DN 150"}, {"DNValue", 150.0}});
    Add(db->SIVPNTable,
        {{"PressureClassId", 2}, {"PNName", "class 1500"}, {"StandardId", 2}, {"PNValue", 250.0}});
    // Inlet key 4 is DN 100 and key 1 is DN 80, with DN 150 as outlet for both, which makes them
    // 4×6 and 3×6. The areas 1841 and 1900 fix their places in the list as 0 and 1.
    for (const auto& [id, a0, dn1] : {std::tuple{300, 1841.0, 4}, std::tuple{301, 1900.0, 1}})
        Add(db->SIVValve, {{"ValveId", id},
                           {"SeriesID", 12},
                           {"DN1", dn1},
                           {"DN2", 5},
                           {"PN1", 2},
                           {"A0", a0},
                           {"API526Orifice", "L"}});
    L()->VManufacturer()->SetText(QStringLiteral("Alpha"));
    L()->VSeries()->SetText(QStringLiteral("S 12"));
    ASSERT_EQ(L()->AllValves()->GetValueCount(), 2);
    ASSERT_EQ(L()->ValveIdOf(0), 300);
    // The body is rated class 1500, yet the list ends at class 900, since the material's group 16
    // caps it there.
    L()->AllValves()->SetSwitchStatus(0);
    EXPECT_TRUE(L()->ptAccToAPI526()->GetChecked());
    EXPECT_EQ(Values(L()->ListPN()), (QStringList{"class 300", "class 600", "class 900"}));
    // 3×6 is no API 526 size for orifice L.
    L()->AllValves()->SetSwitchStatus(1);
    EXPECT_EQ(L()->ValveKey(), 301);
    EXPECT_FALSE(L()->ptAccToAPI526()->GetChecked());
    EXPECT_EQ(Values(L()->ListPN()), QStringList{"class 1500"}) << "the PN list keeps the class";
}

// ---- the valve's data ----

TEST_F(SafetyValveDatabaseLookup, WithoutADatabaseValveTheStandardsDefaultCoefficientsApply) {
    // The standards by their place in the list: AD 2000, ISO 4126, API 520,
    // ASME VIII, ASME XIII.
    const struct {
        int32_t Norm;
        Extended Liquid, Gas;
    } cases[] = {{1, 0.55L, 0.75L},
                 {2, 0.65L, 0.975L},
                 {3, 0.585L, 0.8775L},
                 {4, 0.585L, 0.8775L},
                 {0, 0.55L, 0.75L}};
    // Standard 0, no choice, comes last and must bring back 0.55 and 0.75 over the values of
    // standard 4. The liquid and gas defaults go alike to the alpha and the k items.
    for (const auto& c : cases) {
        L()->Norm()->SetSwitchStatus(c.Norm);
        L()->Calculate();
        EXPECT_EQ(L()->AlphaWLiquid()->GetValue(), c.Liquid) << c.Norm;
        EXPECT_EQ(L()->AlphaWGas()->GetValue(), c.Gas) << c.Norm;
        EXPECT_EQ(L()->kASMELiquid()->GetValue(), c.Liquid) << c.Norm;
        EXPECT_EQ(L()->kASMEGas()->GetValue(), c.Gas) << c.Norm;
        EXPECT_TRUE(L()->AlphaWLiquid()->GetCanBeModified());
    }
}

TEST_F(SafetyValveDatabaseLookup, AMissingCoefficientOfTheValveIsTakenFromTheOther) {
    // Leaves the valve open, then takes the first of the list, which is 101 with the smallest
    // area.
    Choose(QString());
    L()->AllValves()->SetText(L()->AllValves()->GetValueList()->Strings(0));
    ASSERT_TRUE(L()->ValveFromDatabase()->GetChecked());
    tSIVDescription2* r = L()->A0ord0()->GetSIVDescription2();
    // The gaps lie crosswise: the liquid lacks its alpha and the gas its k. Each is filled from
    // its partner of the same phase, so 0.9 shows up twice for the liquid and 0.7 twice for the
    // gas.
    r->SetAlphaWL(NA());
    r->SetkASMEL(0.9L);
    r->SetAlphaWG(0.7L);
    r->SetkASMEG(NA());
    // The record was changed directly and not through an item, so the calculation is started by
    // hand.
    L()->Calculate();
    EXPECT_EQ(L()->AlphaWLiquid()->GetValue(), 0.9L);
    EXPECT_EQ(L()->kASMELiquid()->GetValue(), 0.9L);
    EXPECT_EQ(L()->AlphaWGas()->GetValue(), 0.7L);
    EXPECT_EQ(L()->kASMEGas()->GetValue(), 0.7L);
    EXPECT_EQ(L()->A0Valve()->GetValue(), r->GetA0());
    // A value the user entered stays.
    L()->AlphaWLiquid()->ModifyValue(0.42L);
    L()->Calculate();
    EXPECT_EQ(L()->AlphaWLiquid()->GetValue(), 0.42L);
}

TEST_F(SafetyValveDatabaseLookup, ARatingTextGivesItsPressureOrTheValvesOwn) {
    // The table holds PN 40 alone. The small letters still find it, and the pressure is the
    // table's number.
    L()->ListPN()->SetText(QStringLiteral("pn 40"));
    EXPECT_EQ(L()->PNV()->GetValue(), 40);
    // Not in the table: the database valve's own rating, else none.
    L()->ValveFromDatabase()->SetChecked(true);
    // 25 is put into the record directly, so the pressure below can only stem from the valve and
    // not from the table.
    L()->A0ord0()->GetSIVDescription2()->SetPNValve1(25);
    L()->ListPN()->SetText(QStringLiteral("PN 25"));
    EXPECT_EQ(L()->PNV()->GetValue(), 25);
    L()->ValveFromDatabase()->SetChecked(false);
    L()->ListPN()->SetText(QStringLiteral("PN 26"));
    // With neither a table entry nor a database valve the item goes back to the user as an input.
    EXPECT_EQ(L()->PNV()->GetInputState(), isUser);
}

TEST_F(SafetyValveDatabaseLookup, TheSeriesDataFollowTheDatabaseValveAndAreReleasedWithout) {
    Choose(QString());
    L()->AllValves()->SetText(L()->AllValves()->GetValueList()->Strings(0));
    ASSERT_TRUE(L()->ValveFromDatabase()->GetChecked());
    tSIVDescription2* r = L()->A0ord0()->GetSIVDescription2();
    // Gas and liquid are set to opposite values, so that mixing them up would show.
    r->SetGas(true);
    r->SetLiquid(false);
    r->SetHotWater(true);
    r->SetConnection(2);
    r->SetCharIDGas(2);
    // 7 is outside the valid characteristics, while the gas has a valid 2; switching the phase
    // therefore has to change the result from 2 to 0.
    r->SetCharIDLiq(7);
    L()->Phase()->SetSwitchStatus(phGas);
    L()->Calculate();
    EXPECT_TRUE(L()->Gas()->GetChecked());
    EXPECT_FALSE(L()->Liquid()->GetChecked());
    EXPECT_TRUE(L()->HotWater()->GetChecked());
    EXPECT_EQ(L()->Gas()->GetInputState(), isDataBase);
    EXPECT_EQ(L()->Connection()->GetSwitchStatus(), 2);
    EXPECT_EQ(L()->OpeningChar()->GetSwitchStatus(), 2) << "the gas characteristic";
    L()->Phase()->SetSwitchStatus(phLiquid);
    L()->Calculate();
    EXPECT_EQ(L()->OpeningChar()->GetSwitchStatus(), 0) << "no characteristic outside 1 to 3";

    // Without the database valve the flags are cleared and handed back to the user, and the text
    // about the series is emptied.
    L()->ValveFromDatabase()->SetChecked(false);
    L()->Calculate();
    EXPECT_FALSE(L()->Gas()->GetChecked());
    EXPECT_EQ(L()->Gas()->GetInputState(), isUser);
    EXPECT_TRUE(L()->SeriesInfo()->GetText().isEmpty());
}

// ---- the valve of a calculation file ----

TEST_F(SafetyValveDatabaseLookup, AStoredValveTheDatabaseLostIsKeptWhileItsNamesMatch) {
    const QString valve = QStringLiteral("A0 = 250 mm², DN 40 x DN 65");
    tSIVDescription2* r = L()->A0ord0()->GetSIVDescription2();
    // The record and the chosen series both say "S 10", so the names agree and only the valve
    // itself is not in the database.
    OpenStored(QStringLiteral("S 10"), valve);
    EXPECT_TRUE(L()->ValveFromFq4Database()->GetChecked());
    EXPECT_TRUE(L()->ValveFromDatabase()->GetChecked());
    // -2 marks a valve known from the file alone, as distinct from -1 for no valve, which the next
    // test expects.
    EXPECT_EQ(L()->ValveKey(), -2);
    EXPECT_EQ(r->GetA0(), 250) << "the stored record stays";
    EXPECT_EQ(L()->AllValves()->GetText(), valve);
    EXPECT_EQ(L()->VManufacturer()->GetText(), QStringLiteral("Alpha"));
    EXPECT_EQ(L()->VSeries()->GetText(), QStringLiteral("S 10"));
}

TEST_F(SafetyValveDatabaseLookup, AStoredValveWhoseNamesDifferIsDropped) {
    // The record says "S 11" while the file's series text is "S 10". This one difference is enough
    // to give up the stored valve, although its maker and valve name agree.
    OpenStored(QStringLiteral("S 11"), QStringLiteral("A0 = 250 mm², DN 40 x DN 65"));
    EXPECT_FALSE(L()->ValveFromFq4Database()->GetChecked());
    EXPECT_FALSE(L()->ValveFromDatabase()->GetChecked());
    EXPECT_EQ(L()->ValveKey(), -1);
}

// ---- language ----

TEST_F(SafetyValveDatabaseLookup, ALanguageChangeKeepsTheValveAndNamesTheMaterialAnew) {
    Choose(QString());
    L()->AllValves()->SetText(L()->AllValves()->GetValueList()->Strings(0));
    L()->VMaterial()->SetText(QStringLiteral("Stainless steel"));
    ASSERT_TRUE(L()->ValveFromDatabase()->GetChecked());
    // Changing the number alone does not rename anything in the module; DoAfterTranslate then
    // rebuilds the lists from the tables.
    db->SetLanguageNo(2);
    L()->DoAfterTranslate();
    EXPECT_EQ(L()->VMaterial()->GetText(), QStringLiteral("Edelstahl"));
    EXPECT_EQ(Values(L()->VMaterial()), QStringList{"Edelstahl"});
    EXPECT_TRUE(L()->ValveFromDatabase()->GetChecked());
    // The key is the fixed point across the languages: valve 101 stays chosen, and its text is
    // compared with the rebuilt list rather than with a text saved before.
    EXPECT_EQ(L()->ValveKey(), 101);
    EXPECT_EQ(L()->AllValves()->GetText(), L()->AllValves()->GetValueList()->Strings(0));
}

} // namespace

} // namespace CMSIVDatabaseTest
