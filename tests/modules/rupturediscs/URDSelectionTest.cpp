// The rupture-disc selection rules on a small database: the recommended
// size range, the material limits that decide which discs are listed, the
// series filter of phase, properties and standard with empty series hidden,
// the filter states on opening, and the lists of design ranges and burst
// tolerances.
#include "modules/rupturediscs/URDSelection.h"

#include "base/controls/YRKExtCtrlsDataSet.h"
#include "base/rtl/DBClient.h"

#include "tests/modules/rupturediscs/RDSelectionFixture.h"

#include <QStringList>

// Kept apart from the names of the test sources compiled with it in one unit.
namespace URDSelectionTest {

using namespace RDSelectionTest;
using MathUtil::IsNA;
using MathUtil::NA;

namespace {

// The rows of a list as it shows them; its current row stays.
QStringList Rows(TYRKClientDataSet* List, const char* Field) {
    // Walking the list moves its cursor, so the current row is bookmarked first and restored at
    // the end. Other lists follow that row, and a test may read several lists in turn without
    // losing its place. Controls stay disabled during the walk so that attached views don't follow
    // it.
    QStringList rows;
    List->DisableControls();
    const TBookmark kept = List->GetBookmark();
    for (List->First(); !List->Eof(); List->Next())
        rows << List->FieldByName(QLatin1String(Field))->AsString();
    // The bookmark may not point to a row, for example when the list is empty, so it is checked
    // before the jump.
    if (List->BookmarkValid(kept)) List->GotoBookmark(kept);
    List->EnableControls();
    return rows;
}

// Holds one selection at a time over the small database and the document of the base fixture. The
// helpers read the lists through S, so they show the state of the selection made last.
class RDSelection : public RDSelectionFixture {
protected:
    TRDSelection& Make(bool WithDocument = true) {
        // The new selection is built before the old one is destroyed, and a reference from an
        // earlier call dangles afterwards. A test that calls Make twice has to go on with the
        // second reference.
        S = std::make_unique<TRDSelection>(Data.DB);
        if (WithDocument) S->SetDocument(Doc.get());
        return *S;
    }
    // The maker comes first because the series list holds the series of the current maker. A
    // failed assertion in here leaves this helper but not the calling test, which then goes on
    // with the old position.
    void Goto(const char* Manufacturer, const char* Series) {
        ASSERT_TRUE(S->CDSManufacturer()->Locate("ManufacturerName", Manufacturer));
        ASSERT_TRUE(S->CDSSeries()->Locate("SeriesName", Series));
    }
    QStringList Series() const { return Rows(S->CDSSeries(), "SeriesName"); }
    QStringList Discs() const { return Rows(S->CDSBase(), "RDID"); }
    void TearDown() override {
        // The selection was given plain pointers to the database and the document, so it goes
        // before the base fixture is torn down.
        S.reset();
        RDSelectionFixture::TearDown();
    }
    std::unique_ptr<TRDSelection> S;
};

} // namespace

TEST_F(RDSelection, TheRecommendedSizeRangeComesFromTheAreaOrTheRequiredDiameter) {
    // With the first argument false the size comes from the area and grows with its square root:
    // 0.55 gives 1.0, and four times that area, 2.2, gives 2.0. The diameter passed second is then
    // ignored, so 50 doesn't help when the area is undefined or negative. With true the diameter
    // is taken as it is and the area doesn't matter.
    EXPECT_NEAR(double(TRDSelection::RecommendedSize(false, NA(), 0.55)), 1.0, 1e-12);
    EXPECT_NEAR(double(TRDSelection::RecommendedSize(false, NA(), 2.2)), 2.0, 1e-12);
    EXPECT_TRUE(IsNA(TRDSelection::RecommendedSize(false, 50, NA())));
    EXPECT_TRUE(IsNA(TRDSelection::RecommendedSize(false, 50, -1)));
    EXPECT_NEAR(double(TRDSelection::RecommendedSize(true, 50, 0.55)), 50.0, 1e-12);
    EXPECT_TRUE(IsNA(TRDSelection::RecommendedSize(true, NA(), 0.55)));

    TRDSelection& s = Make();
    s.ComputeSizeRange();
    ASSERT_TRUE(s.SizeSearchEnabled());
    EXPECT_NEAR(double(s.DMin()), 0.95, 1e-12);
    EXPECT_NEAR(double(s.DMax()), 2.0, 1e-12);
    s.SetDNIsFiltered(true);
    // The argument true leaves out the series part. With false the condition for the current
    // series is put in front, here series 10 for "A Gas".
    EXPECT_EQ(s.GetBaseFilter(true), "(DNValue <= 2) and (DNValue >= 0.95)");
    Goto("Alpha", "A Gas");
    EXPECT_EQ(s.GetBaseFilter(false),
              "((SeriesID=10)) and ((DNValue <= 2) and (DNValue >= 0.95))");
    // The list is narrower than the filter text: the 1.5 mm disc lies between 0.95 and 2 and still
    // drops out, because a disc without a material isn't listed.
    EXPECT_EQ(Discs(), (QStringList{"100"})) << "3 mm is too large, 1.5 mm has no material";

    // The flow-resistance method with a required diameter that is outdated.
    Doc->UseFlowResistanceMethod()->SetChecked(true);
    Set(Doc->DReq(), 50);
    // The diameter still has its value 50, but the outdated flag makes it count as undefined. That
    // leaves no size range, and without a range the size filter refuses to be switched on.
    Doc->DReq()->SetOutDated(true);
    TRDSelection& o = Make();
    o.Open(QString(), QString());
    EXPECT_FALSE(o.SizeSearchEnabled());
    EXPECT_TRUE(IsNA(o.DMin()));
    EXPECT_FALSE(o.DNIsFiltered());
    o.SetDNIsFiltered(true);
    EXPECT_FALSE(o.DNIsFiltered()) << "the size filter cannot be switched on";
    EXPECT_EQ(o.GetBaseFilter(true), "");
}

TEST_F(RDSelection, ADiscIsListedOnlyWhenOneOfItsMaterialsPassesThePressureAndTemperature) {
    TRDSelection& s = Make();
    EXPECT_EQ(s.GetMatCrossFilter(true), "");
    s.SetPIsFiltered(true);
    s.SetTIsFiltered(true);
    EXPECT_EQ(s.GetMatCrossFilter(true),
              "(((pMin <= 8) or (pMin = NULL)) and ((pMax >= 8) or (pMax = NULL))) and "
              "(tMax >= 150)");
    // The order of the suitable discs isn't part of what is checked, so they are sorted before the
    // comparison.
    QStringList suitable = s.SuitableRD();
    suitable.sort();
    EXPECT_EQ(suitable, (QStringList{"100", "101", "110", "200", "300"}))
        << "120's material ends at 50 °C and starts at 100 bar; 102 has no material";
    Goto("Alpha", "A Gas");
    EXPECT_EQ(Discs(), (QStringList{"100", "101"}));
    // At 20 bar only disc 100's nickel holds; 300 °C is too hot for its steel.
    Set(Doc->SpecBP(), 20);
    Set(Doc->tBurst(), 300);
    // The document values changed after the filters were set. Switching the filter off and on
    // applies it again with the new values.
    s.SetTIsFiltered(false);
    s.SetTIsFiltered(true);
    EXPECT_EQ(s.SuitableRD(), QStringList{"100"});
    EXPECT_EQ(Discs(), QStringList{"100"});
    ASSERT_TRUE(s.CDSBase()->Locate("RDID", 100));
    // The material list is cut down by the same limits as the discs: disc 100 stays because of its
    // nickel, and its steel is no longer shown.
    EXPECT_EQ(Rows(s.CDSMatCross(), "EnglishName"), QStringList{"Nickel"});
    // Both filters off: every disc with a material, never one without.
    s.SetPIsFiltered(false);
    s.SetTIsFiltered(false);
    // The six are the five discs from above plus 120, whose material failed the limits.
    EXPECT_EQ(s.SuitableRD().size(), 6);
    EXPECT_FALSE(s.SuitableRD().contains("102"));
    EXPECT_EQ(Discs(), (QStringList{"100", "101"}));
}

// A material whose maker states no burst-pressure range is not known to be
// outside it: the pressure filter keeps it, a bound it does state still counts.
TEST_F(RDSelection, APressureBoundThatIsNotStatedDoesNotHideADisc) {
    // Disc 102 had no material before. This one states neither pressure bound, so both NULL
    // branches of the filter let it pass at 8 bar and at 12 bar.
    Add(Data.DB->RDMatCross, {{"MatCrossID", 20}, {"RDID", 102}, {"SeriesID", 10}, {"MaterialID", 1},
                              {"tMax", 200.0}});
    // Only the lower bound is stated. At 8 bar the test 10 <= 8 fails and the disc stays out; at
    // 12 bar 10 <= 12 holds and the missing upper bound doesn't exclude it.
    Add(Data.DB->RDMatCross, {{"MatCrossID", 21}, {"RDID", 120}, {"SeriesID", 12}, {"MaterialID", 2},
                              {"pMin", 10.0}, {"tMax", 200.0}});
    TRDSelection& s = Make();
    s.SetPIsFiltered(true);
    QStringList suitable = s.SuitableRD();
    suitable.sort();
    EXPECT_EQ(suitable, (QStringList{"100", "101", "102", "110", "200", "300"}))
        << "120's other material starts at 10 bar, above the 8 bar asked for";
    Set(Doc->SpecBP(), 12);
    s.SetPIsFiltered(false);
    s.SetPIsFiltered(true);
    EXPECT_TRUE(s.SuitableRD().contains("102"));
    EXPECT_TRUE(s.SuitableRD().contains("120"));
}

TEST_F(RDSelection, TheSeriesFilterFollowsPhasePropertiesAndStandardAndHidesEmptySeries) {
    TRDSelection& s = Make();
    ASSERT_TRUE(s.CDSManufacturer()->Locate("ManufacturerName", "Alpha"));
    EXPECT_EQ(Series(), (QStringList{"A Gas", "A Liquid", "A Weak"}));
    s.SetPhaseIsFiltered(true);
    EXPECT_EQ(s.SeriesFilterText(), "Gas");
    // Empty series are shown from here on, so that the lists below depend on the series filter
    // alone and not on which discs are suitable.
    s.SetShowEmptySeries(true);
    EXPECT_EQ(Series(), (QStringList{"A Gas", "A Weak"})) << "a vapour: the series for gases";
    s.SetVacuumFiltered(true);
    EXPECT_EQ(s.SeriesFilterText(), "(VacuumResistant) and (Gas)");
    EXPECT_EQ(Series(), QStringList{"A Gas"});
    s.SetVacuumFiltered(false);
    Doc->MCMRuptureDiscs()->Phase()->SetSwitchStatus(phLiquid);
    // The phase is changed in the document, so the series filter is built again by hand to follow
    // it.
    s.SetSeriesFilter();
    EXPECT_EQ(s.SeriesFilterText(), "Liquid");
    EXPECT_EQ(Series(), QStringList{"A Liquid"});
    s.SetStandardKey(2);
    s.SetStandardFiltered(true);
    // The standard stands in front of the phase, and the parts are joined with "and", so a series
    // has to meet both.
    EXPECT_EQ(s.SeriesFilterText(), "(StandardId = 2) and (Liquid)");
    EXPECT_EQ(Series(), QStringList{"A Liquid"});
    s.SetStandardFiltered(false);
    // Gas again, with the pressure filter on: A Weak has no suitable disc
    // and is hidden unless "Leere Baureihen anzeigen" is checked.
    Doc->MCMRuptureDiscs()->Phase()->SetSwitchStatus(phGas);
    s.SetPIsFiltered(true);
    s.SetSeriesFilter();
    EXPECT_EQ(Series(), (QStringList{"A Gas", "A Weak"}));
    s.SetShowEmptySeries(false);
    EXPECT_TRUE(s.HideEmptySeries());
    EXPECT_EQ(Series(), QStringList{"A Gas"});
    s.SetShowEmptySeries(true);
    EXPECT_FALSE(s.HideEmptySeries());
    EXPECT_EQ(Series(), (QStringList{"A Gas", "A Weak"}));
    // With every filter off nothing can be hidden.
    s.SetShowEmptySeries(false);
    s.SetPIsFiltered(false);
    s.SetPhaseIsFiltered(false);
    // Hiding needs a filter that is on. The box is unchecked here, yet with no filter left
    // HideEmptySeries is false and A Weak comes back.
    EXPECT_FALSE(s.ShowEmptySeriesEnabled());
    EXPECT_FALSE(s.HideEmptySeries());
    EXPECT_EQ(Series(), (QStringList{"A Gas", "A Liquid", "A Weak"}));
}

// On opening, a filter that would hide the chosen disc or its chosen material starts switched off,
// and the others start on. DN 3 lies above the range, so just the size filter is off. At 20 bar
// disc 100 would still be listed for its nickel, but the choice is steel, so the pressure filter
// is off. A disc or material that isn't found switches nothing off.
TEST_F(RDSelection, OpeningKeepsTheCalculationsChoiceVisible) {
    const struct {
        const char* What;
        const char* Disc;
        const char* Material;
        double SpecBP;
        double tBurst;
        bool Phase, Size, Pressure, Temperature;
        const char* Current;
    } cases[] = {
        {"a disc in the range", "DN 1, F", "Steel", 8, 150, true, true, true, true, "100"},
        {"a disc outside the range", "DN 3, F", "Steel", 8, 150, true, false, true, true, "101"},
        {"a burst pressure outside the material's", "DN 1, F", "Steel", 20, 150, true, true,
         false, true, "100"},
        {"too hot for the material", "DN 1, F", "Steel", 8, 300, true, true, true, false, "100"},
        {"a material not found", "DN 1, F", "Copper", 8, 150, true, true, true, true, "100"},
        {"a disc not found", "DN 9, X", "Steel", 8, 150, true, true, true, true, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        Choose("Alpha", "A Gas", c.Disc, c.Material);
        Set(Doc->SpecBP(), c.SpecBP);
        Set(Doc->tBurst(), c.tBurst);
        // Made after the choice and the values are in the document, because Open derives the
        // filter states from them.
        TRDSelection& s = Make();
        s.Open(QString(), QString());
        EXPECT_EQ(s.PhaseIsFiltered(), c.Phase);
        EXPECT_EQ(s.DNIsFiltered(), c.Size);
        EXPECT_EQ(s.PIsFiltered(), c.Pressure);
        EXPECT_EQ(s.TIsFiltered(), c.Temperature);
        EXPECT_FALSE(s.VacuumFiltered());
        EXPECT_FALSE(s.StandardFiltered());
        EXPECT_FALSE(s.ShowEmptySeries());
        EXPECT_EQ(TRDSelection::Current(s.CDSSeries(), "SeriesName"), "A Gas");
        // For a disc that isn't found there is no expected row, so the current disc is left
        // unchecked.
        if (c.Current) {
            EXPECT_EQ(TRDSelection::Current(s.CDSBase(), "RDID"), c.Current);
            EXPECT_EQ(TRDSelection::Current(s.CDSBase(), "Caption"), c.Disc);
        }
    }
}

TEST_F(RDSelection, WithoutAChoiceTheLastAppliedMakerAndSeriesAreShown) {
    TRDSelection& s = Make();
    // The two names are a fallback for a document without a choice of its own.
    s.Open("Beta", "B 20");
    EXPECT_EQ(s.FQManufacturer(), "Beta");
    EXPECT_EQ(TRDSelection::Current(s.CDSManufacturer(), "ManufacturerName"), "Beta");
    EXPECT_EQ(TRDSelection::Current(s.CDSSeries(), "SeriesName"), "B 20");
    // The document's own choice wins.
    Choose("Alpha", "A Liquid", "");
    TRDSelection& t = Make();
    t.Open("Beta", "B 20");
    EXPECT_EQ(TRDSelection::Current(t.CDSManufacturer(), "ManufacturerName"), "Alpha");
    Doc->MCMRuptureDiscs()->Phase()->SetSwitchStatus(phLiquid);
}

TEST_F(RDSelection, DesignRangesJoinTheirConditionsAndAreFoundAgainOnASeriesChange) {
    // No document is set: the lists of ranges and tolerances depend on the database and the
    // current series alone.
    TRDSelection& s = Make(false);
    Goto("Alpha", "A Gas");
    // Conditions of one range group become one row, joined with a semicolon, so a row can stand
    // for several records of the table.
    EXPECT_EQ(Rows(s.CDSMDR(), "MDR"),
              (QStringList{"-10/+5 % bis 5 bar; -5/+5 % ueber 5 bar", "Alle"}));
    EXPECT_EQ(Rows(s.CDSBT(), "BT"), (QStringList{"10 %", "5 %"}));
    ASSERT_TRUE(TRDSelection::LocateText(s.CDSMDR(), "MDR", "alle"));
    ASSERT_TRUE(TRDSelection::LocateText(s.CDSBT(), "BT", "5 %"));
    // The chosen texts are looked up again in the new series' lists. "Alle" matches "ALLE" there,
    // while "A Liquid" further down has no such text and falls back.
    Goto("Beta", "B 20");
    EXPECT_EQ(TRDSelection::Current(s.CDSMDR(), "MDR"), "ALLE") << "the same text, case ignored";
    EXPECT_EQ(TRDSelection::Current(s.CDSBT(), "BT"), "5 %");
    Goto("Alpha", "A Liquid");
    EXPECT_EQ(TRDSelection::Current(s.CDSMDR(), "MDR"), "Fluessig") << "else the top row";
    EXPECT_EQ(TRDSelection::Current(s.CDSBT(), "BT"), "");
    // The table's own order and filter are untouched.
    EXPECT_FALSE(Data.DB->RDDesignRange->Filtered());
    EXPECT_EQ(Data.DB->RDDesignRange->IndexFieldNames(), "");
}

TEST_F(RDSelection, MovingToAnotherDiscShowsItsMaterialsAtOnce) {
    TRDSelection& s = Make();
    Goto("Alpha", "A Gas");
    ASSERT_TRUE(s.CDSBase()->Locate("RDID", 100));
    EXPECT_EQ(Rows(s.CDSMatCross(), "EnglishName"), (QStringList{"Steel", "Nickel"}));
    ASSERT_TRUE(s.CDSBase()->Locate("RDID", 101));
    EXPECT_EQ(Rows(s.CDSMatCross(), "EnglishName"), QStringList{"Steel"});
    EXPECT_EQ(s.CurrentMaterial(), "Steel");
    EXPECT_TRUE(s.HasDisc());
    // Shown although empty, A Weak lists no disc at 8 bar.
    s.SetShowEmptySeries(true);
    Goto("Alpha", "A Weak");
    s.SetPIsFiltered(true);
    EXPECT_EQ(TRDSelection::Current(s.CDSSeries(), "SeriesName"), "A Weak");
    EXPECT_FALSE(s.HasDisc());
    // Without a current disc the material list is empty and doesn't keep the rows of the disc
    // shown before.
    EXPECT_EQ(Rows(s.CDSMatCross(), "EnglishName"), QStringList{});
}

} // namespace URDSelectionTest
