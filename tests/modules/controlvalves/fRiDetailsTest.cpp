// The reliability-analysis window and its value dialog: the bars of the
// index parts, what a record must change to be shown anew, the whole-range
// chart of a zero index, the index texts, the stored show options, the
// single-point mode, and the dialog's guards before it opens the window.
#include "modules/controlvalves/fRiDetails.h"

#include "base/controls/YRKExtCtrlsChart.h"
#include "base/declarations/MathUtil.h"
#include "base/procs/BasicProcDisplay.h"
#include "base/settings/uRegisterOptions.h"
#include "core/framework/CompCalcLinkDecl.h"
#include "core/framework/CompCalcLinkParameters.h"
#include "core/framework/CompCalcLinkSources.h"
#include "modules/controlvalves/DRiDetails.h"
#include "modules/controlvalves/fRiSubclassMap.h"
#include "modules/controlvalves/fRiSubclassMapGas.h"
#include "modules/controlvalves/MCMControlValves.h"
#include "tests/modules/controlvalves/WaterValveDocument.h"

#include <QAction>
#include <QtCharts/QAbstractBarSeries>
#include <QtCharts/QBarSet>
#include <QLabel>
#include <QGroupBox>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>

#include <gtest/gtest.h>

#include <memory>

using MathUtil::NA;

namespace {

// Builds a liquid record whose index is the value passed in, not a sum of the items, so a test can
// move the index without touching the parts. The mix is deliberate: riHDP carries 0.2 but is
// inactive, and riCAV is active with 0.9, so a chart that ignored the active flag or drew riCAV
// would show up in the bar values or the bar count.
tRiInfos Liquid(Extended Ri, bool Flashing = false) {
    tRiInfos info;
    info.Liquid = true;
    info.Flashing = Flashing;
    info.RiValue = Ri;
    info.RiItems[riCDAM] = {true, 0, 0.5L};
    info.RiItems[riSPL] = {true, 0, 0.3L};
    info.RiItems[riHDP] = {false, 0, 0.2L};
    info.RiItems[riCAV] = {true, 0, 0.9L};
    info.ValveClass = vcHeavyDuty;
    info.HardClass = haNotHardened;
    info.SC = {1, 2};
    return info;
}

// Has to run before a window is constructed, because a new TFormRiDetails takes its hidden or
// shown groups from these stored values. Without it a test would start from whatever an earlier
// test or run left in the settings.
void ClearStoredOptions() {
    for (const char* key : {"Ri Show Details", "Ri Show Valve Data", "Ri Show Map"})
        uRegisterOptions::RegDeleteValue(QStringLiteral("Dialogs"), QLatin1String(key));
}

// Checks the bars through names and values read back from the chart, so the window need not be
// shown. The order matters to the checks: the parts come first and the total is at index 5.
TEST(RiDetails, LiquidBarsForFiveSelectedPartsAndTheTotal) {
    ClearStoredOptions();
    TFormRiDetails w;
    w.SetRiInfo(Liquid(1.0L));
    const auto bars = TFormRiDetails::Bars(w.ChartRiPart);
    ASSERT_EQ(bars.size(), 6);
    EXPECT_EQ(bars[0].first, uReliability::RiPartName(riCDAM));
    EXPECT_NEAR(bars[0].second, 0.5, 1e-12);
    EXPECT_NEAR(bars[1].second, 0.3, 1e-12);
    // An inactive part is a zero bar; riCAV gets none.
    EXPECT_EQ(bars[2].first, uReliability::RiPartName(riHDP));
    // The record holds an amount of 0.2 for this part, so the exact zero proves that the inactive
    // flag wins over the amount, while the bar itself keeps its place and name.
    EXPECT_EQ(bars[2].second, 0);
    EXPECT_EQ(bars[5].first, QStringLiteral("GESAMT"));
    EXPECT_NEAR(bars[5].second, 1.0, 1e-12);
    // The end of the axis is not simply the total: an index of 1.0 gives 1.55 here, while the
    // index of 2.0 further down gives exactly 2.0.
    EXPECT_NEAR(double(w.ChartRiPart->BottomAxis()->Maximum()), 1.55, 1e-12);
    // While flashing the first bar names the risk of cavitation.
    TFormRiDetails flashing;
    flashing.SetRiInfo(Liquid(2.0L, true));
    EXPECT_EQ(TFormRiDetails::Bars(flashing.ChartRiPart)[0].first, QStringLiteral("Kavitationsgefahr"));
    EXPECT_NEAR(double(flashing.ChartRiPart->BottomAxis()->Maximum()), 2.0, 1e-12);
    // An undefined index leaves the chart empty.
    flashing.SetRiInfo(Liquid(NA()));
    // The same window held bars for 2.0 just before, so the empty list shows that an undefined
    // index clears old bars rather than leaving them standing.
    EXPECT_TRUE(TFormRiDetails::Bars(flashing.ChartRiPart).isEmpty());
}

// Pins down which differences count when a second record arrives. A caller that alters a part's
// amount alone gets no new bars or text; the index or a class has to change as well.
TEST(RiDetails, ARecordDifferingOnlyInItsItemsRefreshesNothing) {
    ClearStoredOptions();
    TFormRiDetails w;
    w.SetRiInfo(Liquid(1.0L));
    const QString text = w.cxTextEditRi->text();
    tRiInfos other = Liquid(1.0L);
    // Only the first part's amount moves, from 0.5 to 0.05, while the index stays at 1.0. The bar
    // must still read 0.5 afterwards.
    other.RiItems[riCDAM].Amount = 0.05L;
    w.SetRiInfo(other);
    EXPECT_NEAR(TFormRiDetails::Bars(w.ChartRiPart)[0].second, 0.5, 1e-12);
    EXPECT_EQ(w.cxTextEditRi->text(), text);
    // The changed valve class makes the record count as new, and the redraw then also brings in
    // the amount that was passed over before, so the bar drops to 0.05.
    other.ValveClass = vcSpecial;
    w.SetRiInfo(other);
    EXPECT_NEAR(TFormRiDetails::Bars(w.ChartRiPart)[0].second, 0.05, 1e-12);
    // The map's selection follows in every case.
    EXPECT_EQ(w.FormSubclassesMap()->SelectedSubClass(), (teSubClasses{1, 2}));
}

// Goes from a nonzero index to zero and back to 0.7, so both hiding the chart and bringing it back
// are covered on one window.
TEST(RiDetails, AZeroIndexHidesTheWholeRangeChart) {
    ClearStoredOptions();
    TFormRiDetails w;
    w.SetRiCharInfo(Liquid(1.0L));
    EXPECT_FALSE(w.HideRiCharDetails());
    // Taken while the chart is still shown, as the measure for the later check that the group
    // really gives up the chart's space and does not leave a gap.
    const int shown = w.cxGroupBoxChar->sizeHint().height();
    w.SetRiCharInfo(Liquid(0));
    EXPECT_TRUE(w.HideRiCharDetails());
    // isHidden is asked instead of isVisible because the window is never shown here: a child of an
    // unshown window is not visible in either case, whereas isHidden tells whether the chart
    // itself was hidden.
    EXPECT_TRUE(w.YRKChartRiCHartPart->isHidden());
    EXPECT_LT(w.cxGroupBoxChar->sizeHint().height(), shown);
    w.SetRiCharInfo(Liquid(0.7L));
    EXPECT_FALSE(w.HideRiCharDetails());
    EXPECT_FALSE(w.YRKChartRiCHartPart->isHidden());
}

TEST(RiDetails, IndexTextsNameTheClassesAndTheTrim) {
    ClearStoredOptions();
    TFormRiDetails w;
    tRiInfos info = Liquid(1.234L);
    info.HardClass = haHardened;
    w.SetRiInfo(info);
    EXPECT_EQ(w.cxTextEditRi->text(), BasicProc::FQFormatFloat(1.234L, 2, true, 3));
    EXPECT_TRUE(w.cxTextEditRi->toolTip().startsWith(
        BasicProc::PanelText(QStringLiteral("Ri"), 1.234L, QString(), 2)));
    const QString memo = w.cxMemoSuggValveClass->toPlainText();
    EXPECT_TRUE(memo.endsWith(QStringLiteral(", Anti-Cav"))) << memo.toStdString();
    // Two separators mean three entries, with the trim as the last one. The count would also
    // change if one of the class names contained a comma followed by a blank.
    EXPECT_EQ(memo.count(QStringLiteral(", ")), 2);
    // Without cavitation damage the low-noise trim.
    info.RiItems[riCDAM].Active = false;
    // The index has to move along with the part: a record that differs only in its items refreshes
    // nothing, and the memo would keep the Anti-Cav text.
    info.RiValue = 1.5L;
    w.SetRiInfo(info);
    EXPECT_TRUE(w.cxMemoSuggValveClass->toPlainText().endsWith(QStringLiteral(", Schallarm")));
}

TEST(RiDetails, TheShownGroupsAreStoredAndTheMapStartsHidden) {
    ClearStoredOptions();
    {
        // Each window lives in its own block, so it is destroyed before the next one is built and
        // the next one can learn of the changes only through the stored options.
        TFormRiDetails w;
        EXPECT_FALSE(w.HideDetails());
        EXPECT_FALSE(w.HideValveData());
        EXPECT_TRUE(w.HideMap());
        w.SetHideDetails(true);
        w.SetHideMap(false);
    }
    // The default of -1 tells a value that was never written from a stored 0 or 1. The map's
    // choice is thus written as shown, although the next window still starts with its map hidden.
    EXPECT_EQ(uRegisterOptions::RegReadInt(QStringLiteral("Dialogs"), QStringLiteral("Ri Show Map"), -1), 1);
    {
        TFormRiDetails w;
        EXPECT_TRUE(w.HideDetails());
        EXPECT_FALSE(w.HideValveData());
        EXPECT_TRUE(w.HideMap());
        // The menu action has to agree with the group state read from the settings, not just with
        // later clicks: the details were stored as hidden, so it starts unchecked.
        EXPECT_FALSE(w.ActionControlRange->isChecked());
        // Single-point mode: OK panel, both groups and the view menu hidden,
        // their state not stored.
        w.SetSinglePoint(true);
        EXPECT_FALSE(w.PanelOKButton->isHidden());
        EXPECT_TRUE(w.cxGroupBoxChar->isHidden());
        EXPECT_TRUE(w.cxGroupBoxValveData->isHidden());
        EXPECT_FALSE(w.mmView->menuAction()->isVisible());
        // Both calls reverse what is stored, details hidden and valve data shown. If single-point
        // mode wrote them to the settings, the window built next would come up with the opposite
        // of the two values expected there.
        w.SetHideDetails(false);
        w.SetHideValveData(true);
    }
    TFormRiDetails again;
    EXPECT_TRUE(again.HideDetails());
    EXPECT_FALSE(again.HideValveData());
    ClearStoredOptions();
}

// An empty control range brings back the default caption. The quadrant mark set on the window must
// arrive at the liquid map, which is the one in use here although no record has been set.
TEST(RiDetails, ControlRangeCaptionAndTheMapOfTheRecordsKind) {
    ClearStoredOptions();
    TFormRiDetails w;
    w.SetControlRange(QStringLiteral("10 % .. 90 %"));
    EXPECT_EQ(w.cxGroupBoxChar->title(), QStringLiteral("10 % .. 90 %"));
    w.SetControlRange(QString());
    EXPECT_EQ(w.cxGroupBoxChar->title(), QStringLiteral("Gesamter Regelbereich"));
    w.SetGrayImagesUsed(3, 1);
    EXPECT_TRUE(w.FormSubclassesMap()->GrayImagesUsed(3, 1));
    EXPECT_TRUE(w.GrayImagesUsed(3, 1));
}

// Records the window it would show instead of showing it.
class TProbeDialog : public TDRiDetails {
public:
    // Copies what the checks need while the form exists, since the dialog holds no form any more
    // once Execute has returned. Being an override, it also keeps the test from blocking in a
    // modal window.
    int ExecuteForm(TFormRiDetails& Form) override {
        ++Opened;
        SinglePoint = Form.SinglePoint();
        Linked = Form.CalcSource();
        FormOP = Form.OP();
        Seat = Form.Seat();
        ValveType = Form.ValveTypes();
        return 0;
    }
    // Counts the openings instead of flagging them, so the test can tell one opening from two. The
    // other fields start at values that differ from those expected after a real opening, such as 0
    // against an OP of 2.
    int Opened = 0;
    bool SinglePoint = false;
    TCustomSCM3ControlValves* Linked = nullptr;
    int32_t FormOP = 0;
    Extended Seat = 0;
    teCVValveTypes ValveType{};
};

// Walks through the guards in order: no source raises an exception, an undefined index returns
// quietly, and a defined index opens the form with the dialog's settings handed over.
TEST(RiDetailsDialog, RaisesWithoutSourceAndOpensOnlyForADefinedIndex) {
    ClearStoredOptions();
    TProbeDialog dialog;
    dialog.setObjectName(QStringLiteral("DRiDetails1"));
    EXPECT_EQ(dialog.OP(), 1);
    EXPECT_TRUE(dialog.ForceDropDownButton());
    EXPECT_EQ(dialog.GetCaption(), QStringLiteral("Analyse des Zuverlaessigkeitsindex"));
    try {
        dialog.Execute(nullptr);
        // Reached only if Execute returns normally; without this line a missing exception would
        // pass unnoticed, since the message check sits in the handler.
        ADD_FAILURE() << "no exception";
    } catch (const ECompCalcLink& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Schwerwiegender Fehler: ValueDialog DRiDetails1 is "
                                              "not connected to a CalcSource"));
    }
    EXPECT_EQ(dialog.Opened, 0);

    ControlValveTest::TWaterValve water;
    TCalcSource source;
    source.SetLinkedCalcModule(&water.Document);
    dialog.SetCalcSource(&source);
    // This is the index that belongs to the OP of 2 set below. The dialog's decision to open
    // follows this parameter: undefined keeps it closed, 0.8 opens it.
    auto* relii = qobject_cast<TCalcParameter*>(
        water.Document.GetMainCalcModule()->CalcItemByName(QStringLiteral("ReliiAp2")));
    ASSERT_NE(relii, nullptr);
    dialog.SetOP(2);
    water.Document.SetActive(false);
    relii->SetValue(NA());
    dialog.Execute(nullptr);
    EXPECT_EQ(dialog.Opened, 0);
    relii->SetValue(0.8L);
    dialog.Execute(nullptr);
    EXPECT_EQ(dialog.Opened, 1);
    EXPECT_TRUE(dialog.SinglePoint);
    EXPECT_EQ(dialog.Linked, &water.Document);
    EXPECT_EQ(dialog.FormOP, 2);
    EXPECT_EQ(dialog.Seat, water.Document.SeatValue());
    EXPECT_EQ(dialog.ValveType, vtGlobe);
    // The form lives no longer than one Execute, so code outside ExecuteForm must not count on
    // finding it here.
    EXPECT_EQ(dialog.FormRiDetails(), nullptr);
}

TEST(RiDetails, TheRulerCaptionAndTheLiquidMapLabelsFromTheDocument) {
    ClearStoredOptions();
    ControlValveTest::TWaterValve water;
    water.Document.SetActive(false);
    TCustomMCM3ControlValves* m = water.Document.MCMControlValves1();
    auto parameter = [m](const char* Name) {
        return qobject_cast<TCalcParameter*>(m->CalcItemByName(QLatin1String(Name)));
    };
    ASSERT_NE(parameter("h"), nullptr);
    parameter("h")->SetValue(42.5L);
    TFormRiDetails w;
    // Linking the window is enough for its map too: the map's labels below follow the document's
    // parameters without the map being linked on its own.
    w.SetLinkedCalcModule(&water.Document);
    w.Refresh();
    EXPECT_EQ(w.cxGroupBoxRuler->title(), QStringLiteral("Werte der Linealposition ") +
                                              parameter("h")->GetShortCaption() +
                                              QStringLiteral(" = 42.5%"));
    // The pressure-drop ratio at 1 exactly reads as reached.
    TFormRiSubclassMap* map = w.FormSubclassesMap();
    parameter("x")->SetValue(1);
    map->Refresh();
    EXPECT_EQ(map->cxLabelxFzx->text(), QStringLiteral("xF ≥ 1"));
    parameter("x")->SetValue(0.5L);
    map->Refresh();
    EXPECT_TRUE(map->cxLabelxFzx->text().startsWith(QStringLiteral("xF: ")));
    // The map rounds the position to a whole number, so 42.5 reads as 43, while the ruler caption
    // of the window keeps the decimal.
    EXPECT_EQ(map->cxLabelsx->text(), QStringLiteral("s: 43 %"));
}

// Follows the map through the window's life: wanted but not yet shown, shown with the window,
// swapped for the gas map, closed by hand and finally hidden along with the window.
TEST(RiDetails, TheMapOfThePointsKindShowsWithTheWindow) {
    ClearStoredOptions();
    TFormRiDetails w;
    w.SetRiInfo(Liquid(1.0L));
    w.SetHideMap(false);
    EXPECT_FALSE(w.FormSubclassesMap()->isVisible());
    w.show();
    EXPECT_TRUE(w.FormSubclassesMap()->isVisible());
    EXPECT_FALSE(w.FormSubclassesMapGas()->isVisible());
    tRiInfos gas = Liquid(1.5L);
    gas.Liquid = false;
    w.SetRiInfo(gas);
    w.Refresh(); // no document: nothing changes
    // Hiding and showing again makes the window choose the map anew, now by the gas record, so the
    // gas map appears and the liquid one stays away.
    w.SetHideMap(true);
    w.SetHideMap(false);
    EXPECT_TRUE(w.FormSubclassesMapGas()->isVisible());
    EXPECT_FALSE(w.FormSubclassesMap()->isVisible());
    // Closing the map hides it for good; hiding the window hides the maps.
    w.FormSubclassesMapGas()->close();
    EXPECT_TRUE(w.HideMap());
    EXPECT_FALSE(w.ActionMap->isChecked());
    // Brings the map back after the close, so that its disappearance in the check below is the
    // effect of hiding the window and not of the earlier close.
    w.SetHideMap(false);
    w.hide();
    EXPECT_FALSE(w.FormSubclassesMapGas()->isVisible());
    ClearStoredOptions();
}

TEST(RiDetails, TheTotalBarTakesTheColourOfTheIndex) {
    ClearStoredOptions();
    TFormRiDetails w;
    w.SetRiInfo(Liquid(1.0L));
    const QList<QAbstractSeries*> series = w.ChartRiPart->chart()->series();
    ASSERT_FALSE(series.isEmpty());
    auto* bars = qobject_cast<QAbstractBarSeries*>(series.first());
    ASSERT_NE(bars, nullptr);
    const TColor c = uReliability::RiColor(1.0L);
    // A TColor keeps red in the lowest byte and blue in the third, the reverse of the usual RRGGBB
    // notation, so the bytes are taken apart one by one. For example 0x0000FF becomes QColor(255,
    // 0, 0), which is red.
    EXPECT_EQ(bars->barSets().last()->color(), QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF));
}

} // namespace
