// The rules of the safety-valve selection over a small database and a
// calculated API 520 gas case: the series and valve filter texts and what
// they list, the size suggestion with its bounds and the reserve, the
// pressure classes offered, the favourites and the way back to the
// calculation's valve.
#include "modules/safetyvalves/USIVSelection.h"

#include "base/controls/YRKExtCtrlsDataSet.h"
#include "base/declarations/MathUtil.h"
#include "base/rtl/FormatSettings.h"
#include "core/framework/CompCalcLinkParamKinds.h"
#include "core/framework/UFormatSettingsSwitcher.h"
#include "modules/safetyvalves/MCMSafetyValves.h"
#include "modules/safetyvalves/SCMSafetyValves.h"
#include "tests/modules/safetyvalves/SafetyValveSelectionCase.h"
#include "tests/modules/safetyvalves/SafetyValveSelectionDatabase.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

// Kept apart from the names of the test sources compiled with it in one unit.
namespace USIVSelectionFilterTest {

using namespace SafetyValveSelectionTest;
using MathUtil::IsNA;
using MathUtil::NA;

namespace {

// The values of a field in the rows a list shows, read through a cursor of
// its own so that the list stays where it is.
QStringList Shown(TYRKClientDataSet* List, const char* Field) {
    // A closed list counts as showing nothing, so tests can compare with an empty list without
    // asking whether it is open.
    QStringList values;
    if (!List->Active()) return values;
    TYRKClientDataSet rows;
    // The size suggestion filters row by row and not through the filter text, so the copy needs
    // the handler as well. CloneCursor without a reset takes over filter and index, which keeps
    // the rows in the order shown.
    rows.OnFilterRecord = List->OnFilterRecord;
    rows.CloneCursor(List, false);
    for (rows.First(); !rows.Eof(); rows.Next())
        values << rows.FieldByName(QLatin1String(Field))->AsString();
    return values;
}

// Alpha with five series that differ in connection and media, Beta with one,
// Gamma with none; the valves of "Flansch" and "Beta 1".
class SafetyValveSelection : public ::testing::Test {
protected:
    // "Leer" names no connection while "Ohne" has connection 0, so the two ways of having none are
    // both there. "Nur Gas" is the one series set not to take liquids.
    void SetUp() override {
        Data.Manufacturer(1, "Alpha", "https://alpha.example");
        Data.Manufacturer(2, "Beta");
        Data.Manufacturer(3, "Gamma");
        Data.Series(10, 1, "Flansch", {{"Connection", 1}});
        Data.Series(11, 1, "Ohne", {{"Connection", 0}, {"OverheatedSteam", true}});
        Data.Series(12, 1, "Leer");
        Data.Series(13, 1, "Gewinde", {{"Connection", 2}});
        Data.Series(14, 1, "Nur Gas", {{"Connection", 1}, {"Liquid", false}});
        Data.Series(20, 2, "Beta 1", {{"StandardId", 2}});
        Data.Material(1, "Steel", "Stahl");
        Data.SeriesMaterial(10, 1);
        Data.SeriesMaterial(11, 1);
        Data.SeriesMaterial(20, 1);
        Data.Size(1, 1, "DN 50", 50);
        Data.PressureClass(1, 1, "PN 40", 40);
        Data.Valve(100, 10, 1000, {{"TypNo", "F1"}});
        Data.Valve(101, 10, 2000, {{"TypNo", "F2"}});
        // The liquid coefficient of 0 makes this valve fail the liquid phase filter although its
        // series takes liquids.
        Data.Valve(110, 11, 1000, {{"TypNo", "O1"}, {"AlphaWLiquid", 0.0}});
        Data.Valve(200, 20, 1000, {{"TypNo", "B1"}});
        Case = std::make_unique<TSelectionCase>();
    }
    TSCMSafetyValves* Doc() const { return Case->Doc(); }
    TMCMSafetyValves* M() const { return Case->M(); }
    // Makes a new selection over the same database and document and drops an earlier one. Tests
    // that need further rows add them before this call.
    TSIVSelection& Open() {
        Selection = std::make_unique<TSIVSelection>(Data.DB);
        Selection->SetDocument(Doc());
        return *Selection;
    }
    // The maker has to come first, since the series list shows the series of the current maker. An
    // ASSERT in a helper leaves only the helper, so after a failed Goto the test itself runs on.
    void Goto(const char* Manufacturer, const char* Series = nullptr) {
        ASSERT_TRUE(Selection->CDSManufacturer()->Locate("ManufacturerName", Manufacturer));
        if (Series) {
            ASSERT_TRUE(Selection->CDSSeries()->Locate("SeriesName", Series));
        }
    }
    QStringList Series() const { return Shown(Selection->CDSSeries(), "SeriesName"); }
    // Returns the valve ids as text, in the order of the list and after all filters.
    QStringList Valves() const { return Shown(Selection->CDSBase(), "ValveId"); }
    void Areas(Extended A0Calc, Extended AlphaWMix) { Case->Areas(A0Calc, AlphaWMix); }

    // Members are destroyed in reverse order: the selection goes first, then the case whose
    // document it was given, and the database it reads goes last.
    TSelectionDatabase Data;
    std::unique_ptr<TSelectionCase> Case;
    std::unique_ptr<TSIVSelection> Selection;
};

} // namespace

TEST_F(SafetyValveSelection, TheConnectionFilterAlsoShowsSeriesWithoutAConnection) {
    TSIVSelection& s = Open();
    Goto("Alpha");
    s.SetConnectionIndex(1);
    EXPECT_EQ(Series(), (QStringList{"Flansch", "Gewinde", "Leer", "Nur Gas", "Ohne"}))
        << "the selector alone filters nothing";
    s.SetConnectionFiltered(true);
    // The blank at the end belongs to the expected text. The null term is needed besides the zero
    // one, as "Leer" has no value that could equal 0.
    EXPECT_EQ(s.SeriesFilterText(), "(Connection = 1) or (Connection = 0) or (Connection = NULL) ");
    EXPECT_EQ(Series(), (QStringList{"Flansch", "Leer", "Nur Gas", "Ohne"}));
    // Changing the selector while its filter is on takes effect at once: "Gewinde" comes in,
    // "Flansch" and "Nur Gas" go.
    s.SetConnectionIndex(2);
    EXPECT_EQ(Series(), (QStringList{"Gewinde", "Leer", "Ohne"}));
    s.SetConnectionFiltered(false);
    EXPECT_EQ(Series().size(), 5);
}

TEST_F(SafetyValveSelection, ThePhaseNarrowsSeriesAndValvesByTheirMedia) {
    // The mixed phases set no condition on the series. For the valve they ask for a product above
    // 0, so one missing or zero coefficient is enough to drop it.
    struct {
        TEPhase Phase;
        const char* SeriesPart; // the end of the series text
        const char* ValvePart;  // the end of the valve text
    } cases[] = {
        {phLiquid, "Liquid", "AlphaWLiquid > 0"},
        {phGas, "Gas", "AlphaWGas > 0"},
        {phVapour, "OverheatedSteam", "AlphaWGas > 0"},
        {phMixPhaseV, "", "AlphaWGas * AlphaWLiquid > 0"},
        {phMixPhaseG, "", "AlphaWGas * AlphaWLiquid > 0"},
    };
    TSIVSelection& s = Open();
    Goto("Alpha", "Ohne");
    // The pressure condition would otherwise stand in the valve text too and the exact comparison
    // would fail.
    s.SetPIsFiltered(false);
    s.SetPhaseIsFiltered(true);
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.Phase));
        Case->SetPhase(c.Phase);
        // The phase comes from the calculation, so the selection is told to build its filter again
        // after the phase was changed there.
        s.SetSeriesFilter();
        EXPECT_EQ(s.SeriesFilterText(), QString::fromLatin1(c.SeriesPart));
        // With false the text begins with the current series, id 11 for "Ohne"; with true, as in
        // later tests, the series part is left out.
        EXPECT_EQ(s.GetBaseFilter(false),
                  QStringLiteral("((SeriesID=11)) and (%1)").arg(QLatin1String(c.ValvePart)));
    }
    Case->SetPhase(phLiquid);
    s.SetSeriesFilter();
    Goto("Alpha");
    EXPECT_EQ(Series(), (QStringList{"Flansch", "Gewinde", "Leer", "Ohne"}));
    Goto("Alpha", "Ohne");
    EXPECT_TRUE(Valves().isEmpty()) << "its valve has no liquid coefficient";
    s.SetHeatingFiltered(true);
    s.SetCorrosiveFiltered(true);
    // The property conditions form one group with "and", and the phase follows as a group of its
    // own. No series of Alpha meets them all.
    EXPECT_EQ(s.SeriesFilterText(), "((HeatTransfer) and (Corrosive)) and (Liquid)");
    Goto("Alpha");
    EXPECT_TRUE(Series().isEmpty());
}

TEST_F(SafetyValveSelection, WithoutACurrentSeriesNoValveIsListed) {
    TSIVSelection& s = Open();
    Goto("Gamma");
    s.SetBaseFilter();
    EXPECT_TRUE(s.SIDUndefined());
    // No series has the id -1, so the filter lists nothing. Leaving the series condition out would
    // list the valves of every maker.
    EXPECT_EQ(s.CDSBase()->Filter(), "(SeriesID = -1)");
    EXPECT_TRUE(Valves().isEmpty());
    EXPECT_FALSE(s.HasValve());
    // No call to SetBaseFilter is needed here: the valve list follows when the current series
    // changes.
    Goto("Beta", "Beta 1");
    EXPECT_EQ(Valves(), QStringList{"200"});
    EXPECT_FALSE(s.SIDUndefined());
}

TEST_F(SafetyValveSelection, TheSetPressureIsWrittenWithAllItsDigitsInTheStartUpFormat) {
    // Twelve decimals show whether the text keeps them all; a rounded number could move a set
    // pressure across a valve's pMin or pMax.
    TSelectionCase::Enter(M()->psp(), 10.123456789012L);
    TSIVSelection& s = Open();
    Goto("Alpha", "Flansch");
    s.SetPIsFiltered(true);
    EXPECT_EQ(s.GetBaseFilter(true), "(pMin <= 10.123456789012) and (pMax >= 10.123456789012)");
    EXPECT_EQ(Valves(), (QStringList{"100", "101"}));
    // A user's decimal comma does not reach the filter.
    FormatSettingsSwitcher();
    // The switcher is called and the settings are copied while the separator is still the old one.
    // The settings are global, so the comma has to be taken back for the tests that follow.
    const TFormatSettings saved = Rtl::FormatSettings();
    Rtl::FormatSettings().DecimalSeparator = u',';
    s.SetBaseFilter();
    // The text is fetched while the comma is in force and compared only after the settings are
    // back.
    const QString filter = s.CDSBase()->Filter();
    Rtl::FormatSettings() = saved;
    EXPECT_EQ(filter,
              "((SeriesID=10)) and ((pMin <= 10.123456789012) and (pMax >= 10.123456789012))");
    EXPECT_EQ(Valves(), (QStringList{"100", "101"}));
    TSelectionCase::Enter(M()->psp(), 150);
    s.SetBaseFilter();
    EXPECT_TRUE(Valves().isEmpty()) << "above every valve's pMax";
}

TEST_F(SafetyValveSelection, TheSizeSuggestionKeepsValvesStrictlyBetweenOnceAndThreeTimes) {
    // API 520: the valve's KAPIGas counts, AlphaWGas only where it is 0.
    Data.Series(15, 1, "Groessen");
    // The required area is 1000 · 0.5 = 500, so a valve passes strictly between 500 and 1500. The
    // reserve is (actual / required - 1) in rounded percent: 1499 and 1500 both show "200 %", yet
    // only the first passes.
    const struct {
        int Id;
        double A0, KAPIGas;
        bool Passes;
        const char* Reserve;
    } valves[] = {
        {150, 1000, 0.5, false, "0 %"},   // actual 500 = required
        {151, 1002, 0.5, true, "0 %"},    // 501
        {152, 2998, 0.5, true, "200 %"},  // 1499
        {153, 3000, 0.5, false, "200 %"}, // 1500 = 3 · required
        {154, 1000, 0, true, "60 %"},     // AlphaWGas 0.8: 800
    };
    for (const auto& v : valves)
        Data.Valve(v.Id, 15, v.A0, {{"KAPIGas", v.KAPIGas}, {"TypNo", QString::number(v.Id)}});
    Areas(1000, 0.5L);
    TSIVSelection& s = Open();
    s.ComputeRequiredAEff();
    EXPECT_EQ(double(s.RequiredAEff()), 500);
    Goto("Alpha", "Groessen");
    // With the suggestion off all five valves are in the list, so each can be located and its
    // reserve read, also those that will be hidden.
    s.SetA0IsFiltered(false);
    for (const auto& v : valves) {
        SCOPED_TRACE(v.Id);
        ASSERT_TRUE(s.CDSBase()->Locate("ValveId", v.Id));
        EXPECT_EQ(s.PassesSizeSuggestion(*s.CDSBase()), true) << "the suggestion is off";
        EXPECT_EQ(s.CDSBase()->FieldByName("Res")->DisplayText(), v.Reserve);
    }
    s.SetA0IsFiltered(true);
    QStringList passing;
    for (const auto& v : valves)
        if (v.Passes) passing << QString::number(v.Id);
    // Equal counts together with every expected id being present mean the same set, whatever the
    // order of the rows.
    EXPECT_EQ(Valves().size(), passing.size());
    for (const QString& id : passing)
        EXPECT_TRUE(Valves().contains(id)) << id.toStdString();
    EXPECT_TRUE(s.SuitableSeries().contains("15"));
    // Beta's valve has no KAPIGas: 0.8 · 1000 mm² lies within the bounds.
    EXPECT_TRUE(s.SuitableSeries().contains("20"));
}

TEST_F(SafetyValveSelection, WithoutARequiredAreaEveryValvePassesAndTheReserveStaysEmpty) {
    // An undefined calculated area makes the required one undefined, even though the coefficient
    // is known. The suggestion then has no bounds to apply and hides nothing, although it is
    // switched on.
    Areas(NA(), 0.5L);
    TSIVSelection& s = Open();
    s.ComputeRequiredAEff();
    EXPECT_TRUE(IsNA(s.RequiredAEff()));
    s.SetA0IsFiltered(true);
    Goto("Alpha", "Flansch");
    EXPECT_EQ(Valves(), (QStringList{"100", "101"}));
    EXPECT_TRUE(s.CDSBase()->FieldByName("Res")->IsNull());
    EXPECT_EQ(s.CDSBase()->FieldByName("Res")->DisplayText(), "");
}

TEST_F(SafetyValveSelection, OutsideTheApiGroupTheValvesOwnCoefficientCounts) {
    Areas(1000, 0.5L);
    Case->UseISO4126();
    TSIVSelection& s = Open();
    s.ComputeRequiredAEff();
    Goto("Alpha", "Flansch");
    ASSERT_TRUE(s.CDSBase()->Locate("ValveId", 100));
    // AlphaWGas 0.8 of 1000 mm²; KAPIGas is not read.
    EXPECT_EQ(double(s.ActualAEff(*s.CDSBase())), 800);
    EXPECT_EQ(s.CDSBase()->FieldByName("Res")->DisplayText(), "60 %");
}

TEST_F(SafetyValveSelection, ANonStandardRatingOffersOnlyItselfAStandardOneTheClassesUpToIt) {
    Data.PressureClass(2, 1, "PN 45", 45);
    Data.PressureClass(3, 2, "class 150", 20);
    Data.PressureClass(4, 2, "class 300", 50);
    Data.PressureClass(5, 2, "class 600", 100);
    // Valve 102 gets the rating PN 45, and valve 201 class 300 with the value 50. "class 600" with
    // 100 lies above that, so it must not be offered for valve 201.
    Data.Valve(102, 10, 1500, {{"PN1", 2}});
    Data.Valve(201, 20, 1500, {{"PN1", 4}});
    TSIVSelection& s = Open();
    Goto("Alpha", "Flansch");
    ASSERT_TRUE(s.PNSelectable());
    ASSERT_TRUE(s.CDSBase()->Locate("ValveId", 102));
    EXPECT_FALSE(s.IsStdPNValue());
    EXPECT_EQ(double(s.MaxPNValue()), 45);
    EXPECT_EQ(s.PNNames(), QStringList{"PN 45"});
    EXPECT_EQ(s.PNText(), "PN 45") << "the selector takes the valve's class";
    ASSERT_TRUE(s.CDSBase()->Locate("ValveId", 100));
    // PN 45 lies above the rating of valve 100 and is not offered, and the list follows the cursor
    // without a further call.
    EXPECT_EQ(s.PNNames(), QStringList{"PN 40"});
    Goto("Beta", "Beta 1");
    ASSERT_TRUE(s.CDSBase()->Locate("ValveId", 201));
    EXPECT_TRUE(s.IsStdPNValue());
    EXPECT_EQ(s.PNNames(), (QStringList{"class 150", "class 300"}));
    // A class chosen for one valve must not linger: on the next valve, whose rating is not among
    // the series' classes, the list is empty.
    s.SetPNText("class 150");
    ASSERT_TRUE(s.CDSBase()->Locate("ValveId", 200));
    EXPECT_EQ(s.PNNames(), QStringList{}) << "PN 40 is no class of the series' standard";
}

TEST_F(SafetyValveSelection, FavouritesOnlyShowsTheFavouritesAndGoingToTheValveLeavesIt) {
    TSIVSelection& s = Open();
    // Favourites are given by name but asked for by id. "Unbekannt" matches no maker and is simply
    // without effect on the list.
    s.SetFavorites({"Beta", "Unbekannt"});
    EXPECT_TRUE(s.IsFavorite(2));
    EXPECT_FALSE(s.IsFavorite(1));
    s.SetOnlyFavorites(true);
    EXPECT_EQ(Shown(s.CDSManufacturer(), "ManufacturerName"), QStringList{"Beta"});
    // The first three texts are maker, series and valve caption. An empty caption means that
    // reaching the series is enough for success.
    s.Store() = {"Alpha", "Flansch", "", "", ""};
    EXPECT_FALSE(s.GotoSelectedValve(false)) << "without force the favourites stay";
    EXPECT_TRUE(s.OnlyFavorites());
    // With force the selection may drop a filter that hides the target, here the favourites, which
    // do not contain Alpha. All three makers are shown afterwards.
    EXPECT_TRUE(s.GotoSelectedValve(true));
    EXPECT_FALSE(s.OnlyFavorites());
    EXPECT_EQ(TSIVSelection::Current(s.CDSManufacturer(), "ManufacturerName"), "Alpha");
    EXPECT_EQ(TSIVSelection::Current(s.CDSSeries(), "SeriesName"), "Flansch");
    EXPECT_EQ(Shown(s.CDSManufacturer(), "ManufacturerName").size(), 3);
}

TEST_F(SafetyValveSelection, AValveTheSuggestionHidesIsFoundWithoutFilters) {
    // Valve 101 is too large for the suggestion: 0.8 · 2000 > 3 · 500.
    Areas(1000, 0.5L);
    TSIVSelection& s = Open();
    s.ComputeRequiredAEff();
    Goto("Alpha", "Flansch");
    ASSERT_TRUE(s.CDSBase()->Locate("ValveId", 101));
    // Read before the suggestion is made, because afterwards the row is hidden and its caption
    // could not be fetched.
    const QString caption = TSIVSelection::Current(s.CDSBase(), "Caption");
    s.Store() = {"Alpha", "Flansch", caption, "", ""};
    // One call switches on the size, phase and empty-series filters together. Valve 100 with 0.8 ·
    // 1000 = 800 stays between 500 and 1500, valve 101 with 1600 does not.
    s.SuggestValve();
    EXPECT_TRUE(s.A0IsFiltered());
    EXPECT_TRUE(s.PhaseIsFiltered());
    EXPECT_TRUE(s.HideEmptySeries());
    EXPECT_EQ(Valves(), QStringList{"100"});
    // Without force the hidden valve is not found; with force the filters are lifted and the
    // cursor ends on it.
    EXPECT_FALSE(s.GotoSelectedValve(false));
    EXPECT_TRUE(s.GotoSelectedValve(true));
    EXPECT_EQ(TSIVSelection::Current(s.CDSBase(), "ValveId"), "101");
    EXPECT_FALSE(s.A0IsFiltered()) << "no filter is left on";
    EXPECT_FALSE(s.PhaseIsFiltered());
    EXPECT_EQ(Valves(), (QStringList{"100", "101"}));
    // Series without any valve stay hidden as the suggestion left them.
    EXPECT_TRUE(s.HideEmptySeries());
    Goto("Alpha");
    EXPECT_EQ(Series(), (QStringList{"Flansch", "Ohne"}));
}

TEST_F(SafetyValveSelection, TheSuggestionHidesSeriesWithoutASuitableValve) {
    Areas(1000, 0.5L);
    TSIVSelection& s = Open();
    s.ComputeRequiredAEff();
    Goto("Alpha", "Flansch");
    // Succeeds without a stored valve: there is then nothing to go to, and the filters alone make
    // up the suggestion.
    EXPECT_TRUE(s.SuggestValve()) << "the calculation names no valve";
    Goto("Alpha");
    // "Nur Gas", "Leer" and "Gewinde" have no valve (and no material);
    // "Ohne"'s valve passes.
    EXPECT_EQ(Series(), (QStringList{"Flansch", "Ohne"}));
    // Showing all series is the opposite of hiding the empty ones, so setting it clears that flag
    // and all five return.
    s.SetShowAllSeries(true);
    EXPECT_FALSE(s.HideEmptySeries());
    EXPECT_EQ(Series().size(), 5);
}

TEST(SafetyValveSelectionNoDocument, TheListsShowTheDatabaseAndNoReserve) {
    TSelectionDatabase data;
    data.Manufacturer(1, "Alpha");
    data.Series(10, 1, "S 10");
    data.Series(11, 1, "S 11");
    data.Valve(100, 10, 1000);
    data.Valve(110, 11, 1000);
    TSIVSelection s(data.DB);
    // Both calls need a calculation, so they return false even with force, and the lists stay
    // usable.
    EXPECT_FALSE(s.SuggestValve());
    EXPECT_FALSE(s.GotoSelectedValve(true));
    ASSERT_TRUE(s.CDSSeries()->Locate("SeriesName", "S 11"));
    EXPECT_EQ(Shown(s.CDSSeries(), "SeriesName"), (QStringList{"S 10", "S 11"}));
    // The valves of the current series.
    EXPECT_EQ(Shown(s.CDSBase(), "ValveId"), QStringList{"110"});
    // The reserve compares with the required area of a calculation; with none there, the field
    // stays null.
    EXPECT_TRUE(s.CDSBase()->FieldByName("Res")->IsNull());
}

TEST_F(SafetyValveSelection, ClosingASelectorSwitchesItsFilterOnAndAnEmptyMaterialOffAgain) {
    Data.Material(2, "Bronze", "Bronze");
    Data.SeriesMaterial(20, 2);
    TSIVSelection& s = Open();
    EXPECT_EQ(s.MaterialNames(), (QStringList{"Bronze", "Steel"}));
    EXPECT_EQ(s.DNNames(), QStringList{"DN 50"});
    s.SetMatFilterText("Bronze");
    EXPECT_FALSE(s.MatFiltered()) << "a new text alone filters nothing";
    s.SelectorClosed(TSIVSelection::selMat);
    EXPECT_TRUE(s.MatFiltered());
    // Series 20 alone is linked to Bronze, so it is the only one left, and the list of suitable
    // series shrinks with it.
    EXPECT_EQ(s.SuitableMatSeries(), QStringList{"20"});
    EXPECT_EQ(s.SuitableSeries(), QStringList{"20"});
    s.SetMatFilterText(QString());
    EXPECT_FALSE(s.MatFiltered()) << "no material: the filter switches itself off";
    // The size filter behaves like the material one: closing the selector switches it on only if
    // the text names a size.
    s.SetDNText(QString());
    s.SelectorClosed(TSIVSelection::selDN);
    EXPECT_FALSE(s.DNFiltered()) << "an empty size text leaves the size filter off";
    s.SetDNText("DN 50");
    s.SelectorClosed(TSIVSelection::selDN);
    EXPECT_TRUE(s.DNFiltered());
    // The text "DN 50" is turned into the id of the size row, which is 1, and the filter compares
    // that id.
    EXPECT_EQ(s.GetBaseFilter(true), "DN1 = 1");
    s.SetDNText("DN 999");
    EXPECT_FALSE(s.DNFiltered()) << "an unknown size switches the filter off";
}

TEST_F(SafetyValveSelection, DesignBellowsStandardAndCharacteristicNarrowTheSeries) {
    // "Balg" and "Pilot" share type 2 and differ in the bellows, while "Feder" has type 1. "Pilot"
    // alone of Alpha's series has standard 2.
    Data.Series(16, 1, "Balg", {{"Type", 2}, {"Bellows", 1}});
    Data.Series(17, 1, "Feder", {{"Type", 1}, {"Bellows", 0}, {"CharIdGas", 3}});
    Data.Series(18, 1, "Pilot", {{"Type", 2}, {"Bellows", 0}, {"StandardId", 2}});
    const QStringList others{"Flansch", "Gewinde", "Leer", "Nur Gas", "Ohne"};
    TSIVSelection& s = Open();
    Goto("Alpha");
    s.SetBellowsFiltered(true);
    // A bellows, or a spring-loaded valve that names none.
    EXPECT_EQ(Series(), (QStringList{"Balg", "Feder"}));
    s.SetBellowsFiltered(false);
    s.SetTypeIndex(2);
    s.SetPRVTypeFiltered(true);
    // "Feder" drops out because it names another type, while the five series without a type stay
    // in. The expected list is put together in order of the names.
    EXPECT_EQ(Series(), QStringList{"Balg"} + others + QStringList{"Pilot"})
        << "a series without a design passes";
    s.SetPRVTypeFiltered(false);
    // "Beta 1" has standard 2 as well but belongs to another maker, so under Alpha only "Pilot" is
    // left.
    s.SetStandardKey(2);
    s.SelectorClosed(TSIVSelection::selStandard);
    EXPECT_TRUE(s.StandardFiltered());
    EXPECT_EQ(Series(), QStringList{"Pilot"});
    s.SetStandardFiltered(false);
    // The key is compared with the gas characteristic, as the calculation is a gas case.
    s.SetCharKey(3);
    s.SetValveTypeFiltered(true);
    EXPECT_EQ(s.SeriesFilterText(), "CharIdGas = 3");
    EXPECT_EQ(Series(), QStringList{"Feder"});
    // All filters go at once, and the five series of the fixture and the three added here are
    // back.
    s.NoFilter();
    EXPECT_EQ(Series().size(), 8);
}

} // namespace USIVSelectionFilterTest
