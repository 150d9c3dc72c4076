// The noise spectrum of a control-valve calculation: which level the noise
// standard of the phase yields, the scale it needs, that a level without a
// total is switched off and a band without a value gets no bar, and that
// the window follows each calculation of the document it is linked to.
#include "windows/controlvalves/fVDMA89.h"

#include "base/controls/YRKExtCtrlsChart.h"
#include "base/rtl/FloatFormat.h"
#include "base/rtl/Translate.h"
#include "core/framework/CompCalcLinkParameters.h"
#include "core/framework/CompCalcLinkSources.h"
#include "core/framework/CompCalcLinkSwitches.h"
#include "modules/controlvalves/ControlValvesLibrary.h"
#include "modules/controlvalves/SCMControlValves.h"
#include "tests/XvfbDisplay.h"
#include "tests/windows/controlvalves/CVLiquidCaseTest.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QImage>
#include <QMouseEvent>
#include <QtCharts/QBarSeries>
#include <QtCharts/QBarSet>

#include <gtest/gtest.h>

#include <array>
#include <memory>

namespace {

// A document whose noise results the test sets as a calculation would.
class CVSpectrum : public ::testing::Test {
protected:
    // Results writes into Doc, so the document must exist first. The form stays unlinked here: a
    // test sets its values and then links, or looks at the empty window.
    void SetUp() override {
        ControlValvesLibrary::Initialize();
        Doc = std::make_unique<TSCM3ControlValves>();
        Results();
        Form = std::make_unique<TFormVDMA89>();
    }
    // The results of a calculation at 45 % stroke; a change of an input
    // outdates them, so they follow the inputs.
    void Results() {
        Doc->Geth()->AssignValue(45, 0, true);
        // Lpi has a total of its own; its bands are the internal ones.
        Doc->GetLpi()->AssignValue(150, 0, true);
        // Series 0 runs from 90 down to 85, series 1 from 80 to 75 and series 2 from 70 to 65. The
        // ranges do not overlap, so a value read from the wrong series shows up.
        Levels(Doc->GetLwi(), Bands(0), 90);
        Levels(Doc->GetLwAa(), Bands(1), 80);
        Levels(Doc->GetLpAa(), Bands(2), 70);
    }

    // The parameters stand in the order of the form's points. Point 0 is the total, so element b
    // belongs to point b + 1: element 2, the 2 kHz band, is point 3. Any Series other than 0 and 1
    // gives the LpAa bands.
    std::array<TCalcParameter*, 5> Bands(int Series) const {
        switch (Series) {
        case 0:
            return {Doc->GetLwi0500(), Doc->GetLwi1000(), Doc->GetLwi2000(), Doc->GetLwi4000(),
                    Doc->GetLwi8000()};
        case 1:
            return {Doc->GetLwAa0500(), Doc->GetLwAa1000(), Doc->GetLwAa2000(), Doc->GetLwAa4000(),
                    Doc->GetLwAa8000()};
        default:
            return {Doc->GetLpAa0500(), Doc->GetLpAa1000(), Doc->GetLpAa2000(), Doc->GetLpAa4000(),
                    Doc->GetLpAa8000()};
        }
    }
    // The total Total and the bands Total - 1 ... Total - 5.
    static void Levels(TCalcParameter* Total, const std::array<TCalcParameter*, 5>& Bands,
                       Extended Value) {
        // With Value 90 the bands become 89, 88, 87, 86 and 85. No two points of a series are
        // equal, so a shifted band cannot pass unnoticed.
        Total->AssignValue(Value, 0, true);
        for (std::size_t b = 0; b < Bands.size(); ++b)
            Bands[b]->AssignValue(Value - 1 - Extended(b), 0, true);
    }
    // Sets all three switches first and then the results, because switching outdates them. Results
    // overwrites what a test has set before, so a test changes single values or states after this
    // call.
    void Standard(TEPhase Phase, int Liquid, int Gas) {
        Doc->Phase()->SetSwitchStatus(Phase);
        Doc->GetNoiseNormLiquid()->SetSwitchStatus(Liquid);
        Doc->GetNoiseNormGas()->SetSwitchStatus(Gas);
        Results();
    }
    // Counts the total as well as the bands: a complete series gives 6, and a series that is
    // switched off gives 0.
    int BarsOf(int Series) const {
        int bars = 0;
        for (int p = 0; p < TFormVDMA89::cPointCount; ++p)
            bars += Form->HasBar(Series, p) ? 1 : 0;
        return bars;
    }

    // Members are destroyed in reverse order of declaration, so the form goes before the document
    // it may still be linked to.
    std::unique_ptr<TSCM3ControlValves> Doc;
    std::unique_ptr<TFormVDMA89> Form;
};

} // namespace

TEST_F(CVSpectrum, StartsWithThreeEmptySeriesAtOneHundredFortyDecibels) {
    EXPECT_EQ(Form->windowTitle(), "FormVDMA89");
    EXPECT_EQ(Form->ScaleMax(), 140);
    EXPECT_TRUE(Form->ActionScale140->isChecked());
    EXPECT_EQ(double(Form->YRKChartVDMA89->LeftAxis()->Maximum()), 140.0);
    EXPECT_TRUE(Form->ActionLegend->isChecked());
    EXPECT_FALSE(Form->ActionValues->isChecked());
    EXPECT_FALSE(Form->ActionUndoZoom->isVisible());
    EXPECT_TRUE(Form->windowFlags().testFlag(Qt::Tool));
    // The set holds a value for each of the six categories even without a document. An assertion
    // stops the test here if the chart was not built that way.
    ASSERT_EQ(Form->SeriesLwi->count(), 6);
    EXPECT_EQ(Form->SeriesLwi->label(), "Lwi");
    EXPECT_EQ(Form->SeriesLwAa->label(), "LwAa");
    EXPECT_EQ(Form->SeriesLpAa->label(), "LpAa");
    EXPECT_EQ(Form->BarSeries->barWidth(), 0.6);
    const QStringList labels = Form->YRKChartVDMA89->BottomAxis()->categoriesLabels();
    EXPECT_EQ(labels, (QStringList{"Gesamt", "500Hz", "1kHz", "2kHz", "4kHz", "8kHz"}));
}

TEST_F(CVSpectrum, TheNoiseStandardOfThePhaseChoosesTheLevelAndTheScale) {
    // The quantity the first series shows. None means that the standard yields no spectrum, which
    // switches off all three series and not just the first.
    enum TLevel { None, Lwi, Lpi };
    struct TCase {
        TEPhase Phase;
        int Liquid;
        int Gas;
        TLevel Level;
    };
    // In several rows the switch of the other phase is set to a standard with a different outcome,
    // to show that it is ignored. Liquid with 0/1 expects None although gas standard 1 would give
    // Lwi, and gas with 1/2 expects None although liquid standard 1 would give Lwi.
    const TCase cases[] = {
        {phLiquid, 0, 1, None},                        // VDMA 24422 (1979)
        {phLiquid, 1, 0, Lwi},                         // IEC 60534-8-4 (1994)
        {phLiquid, 2, 0, Lpi},                         // IEC 60534-8-4 (2005)
        {phLiquid, 3, 4, Lpi},                         // IEC 60534-8-4 (2015)
        {phMixPhaseV, 2, 0, Lpi},                      // two-phase media follow the liquid standard
        {phMixPhaseG, 0, 4, None}, {phGas, 0, 1, Lwi}, // VDMA 24422 (1989)
        {phVapour, 2, 4, Lpi},                         // IEC 60534-8-3 (2010)
        {phGasOp, 1, 0, None},                         // VDMA 24422 (1979)
        {phGas, 1, 2, None},                           // IEC 60534-8-3 (2000)
        {phGas, 1, 3, None},                           // ISA-75.17 (1989)
    };
    for (const bool automatic : {false, true}) {
        for (const TCase& c : cases) {
            // The form is shared by all cases, and a case with Lpi leaves the scale at 180.
            // Without this reset the next case with Lwi would not start from 140.
            Form->Scale(automatic ? 0 : 140);
            Standard(c.Phase, c.Liquid, c.Gas);
            // Linked after Standard, when switches and results agree. From the second case on it
            // is the same document again, and the form still has to show the new values.
            Form->LinkDocument(Doc.get());
            const std::string at = std::to_string(c.Phase) + "/" + std::to_string(c.Liquid) + "/" +
                                   std::to_string(c.Gas) + (automatic ? " automatic" : "");
            EXPECT_EQ(Form->windowTitle(), "Schallspektrum h/h100 = 45.0%") << at;
            for (int s = 0; s < TFormVDMA89::cSeriesCount; ++s) {
                EXPECT_EQ(Form->SeriesShown(s), c.Level != None) << at;
                EXPECT_EQ(BarsOf(s), c.Level != None ? 6 : 0) << at;
            }
            // A series that is off is taken out of the bar series altogether, so the count drops
            // to 0 and no gap is kept for it.
            EXPECT_EQ(Form->BarSeries->count(), c.Level != None ? 3 : 0) << at;
            // Titles, scale and bar values are checked just for standards that show a spectrum.
            if (c.Level == None) continue;
            EXPECT_EQ(Form->SeriesTitle(0), c.Level == Lpi ? "Lpi" : "Lwi") << at;
            EXPECT_EQ(Form->SeriesTitle(1), Doc->GetLwAa()->GetShortCaption()) << at;
            EXPECT_EQ(Form->SeriesTitle(2), Doc->GetLpAa()->GetShortCaption()) << at;
            // An automatic scale stays 0 whatever the standard. A fixed one of 140 is raised to
            // 180 for Lpi and stays at 140 for Lwi.
            EXPECT_EQ(Form->ScaleMax(), automatic ? 0 : c.Level == Lpi ? 180 : 140) << at;
            // The first series takes the internal bands whichever level it shows.
            EXPECT_EQ(double(Form->BarValue(0, 0)), c.Level == Lpi ? 150.0 : 90.0) << at;
            // 90 - 1 at 500 Hz, the same for Lwi and Lpi, even though the total beside it is 150
            // for Lpi.
            EXPECT_EQ(double(Form->BarValue(0, 1)), 89.0) << at;
            // The last band, 8 kHz, is 70 - 1 - 4 = 65.
            EXPECT_EQ(double(Form->BarValue(2, 5)), 65.0) << at;
        }
    }
    // The scale menu marks what a standard switched to.
    Form->Scale(100);
    // Gas standard 4 shows Lpi, so the refresh has to lift the chosen 100 to 180, in the menu as
    // well as on the axis. The document is still linked from the loop.
    Standard(phGas, 0, 4);
    Form->Refresh();
    EXPECT_TRUE(Form->ActionScale180->isChecked());
    EXPECT_EQ(double(Form->YRKChartVDMA89->LeftAxis()->Maximum()), 180.0);
}

TEST_F(CVSpectrum, ALevelWithoutTotalIsOffAndABandWithoutValueHasNoBar) {
    Standard(phGas, 0, 1);
    // Set after Standard, which would write the results anew. The LwAa bands keep their values 79
    // to 75, so it is the missing total alone that switches the series off.
    Doc->GetLwAa()->SetValueState(vsFaulty);
    Doc->GetLpAa2000()->SetValueState(vsFaulty);
    Form->LinkDocument(Doc.get());
    EXPECT_TRUE(Form->SeriesShown(0));
    EXPECT_FALSE(Form->SeriesShown(1));
    EXPECT_TRUE(Form->SeriesShown(2));
    // The remaining sets keep their order and close up; LwAa is detached from the bar series but
    // still exists, with its values at zero.
    EXPECT_EQ(Form->BarSeries->barSets(), (QList<QBarSet*>{Form->SeriesLwi, Form->SeriesLpAa}));
    EXPECT_EQ(BarsOf(1), 0);
    for (int p = 0; p < 6; ++p)
        EXPECT_EQ(Form->SeriesLwAa->at(p), 0.0);
    // The band at 2 kHz alone has no bar; the total and the other bands stay.
    EXPECT_EQ(BarsOf(2), 5);
    // Point 3 is 2 kHz, counted after the total, 500 Hz and 1 kHz.
    EXPECT_FALSE(Form->HasBar(2, 3));
    EXPECT_EQ(double(Form->BarValue(2, 0)), 70.0);
    // 4 kHz is 70 - 1 - 3 = 66: the points behind the missing band keep their places and do not
    // move up.
    EXPECT_EQ(double(Form->BarValue(2, 4)), 66.0);

    // A level the calculation does not use is off as well.
    Doc->GetLwi()->SetIsUsed(false);
    // No calculation has run, so the form must be told to read the document again.
    Form->Refresh();
    EXPECT_FALSE(Form->SeriesShown(0));
    EXPECT_TRUE(Form->SeriesShown(2));
    EXPECT_EQ(Form->BarSeries->barSets(), QList<QBarSet*>{Form->SeriesLpAa});
}

TEST_F(CVSpectrum, ValueMarksFollowTheMenuWithTheFormatOfEachSeries) {
    Standard(phGas, 0, 1);
    // Comes after Standard, which sets the total to 90. The value 90.25 lies exactly between two
    // marks with one decimal, and the expected 90.3 fixes that it is rounded up.
    Doc->GetLwi()->AssignValue(90.25L, 0, true);
    Doc->GetLpAa1000()->SetValueState(vsFaulty);
    Form->LinkDocument(Doc.get());
    EXPECT_EQ(Form->ValueMark(0, 0), "");
    Form->ActionValues->trigger();
    EXPECT_EQ(Form->ValueMark(0, 0), "90.3");
    // Both 89 and 79 are whole numbers, yet the first is marked without a decimal and the second
    // with one, so the format cannot be common to all series.
    EXPECT_EQ(Form->ValueMark(0, 1), "89");
    EXPECT_EQ(Form->ValueMark(1, 1), "79.0");
    EXPECT_EQ(Form->ValueMark(2, 0), "70.0");
    // A bar that is not there has no mark.
    EXPECT_EQ(Form->ValueMark(2, 2), "");
    Form->ActionValues->trigger();
    EXPECT_EQ(Form->ValueMark(1, 1), "");

    Form->ActionScaleAuto->trigger();
    EXPECT_EQ(Form->ScaleMax(), 0);
    // ScaleMax holds 0 for the automatic scale, so the axis has to find its own end: above the
    // highest bar, 90.25, and below the fixed 140 it had before.
    EXPECT_GT(double(Form->YRKChartVDMA89->LeftAxis()->Maximum()), 90.25);
    EXPECT_LT(double(Form->YRKChartVDMA89->LeftAxis()->Maximum()), 140.0);
    // The legend is switched on at the start, so one trigger hides it.
    Form->ActionLegend->trigger();
    EXPECT_FALSE(Form->YRKChartVDMA89->LegendVisible());
}

TEST_F(CVSpectrum, TheRightMouseButtonPansTheLevelsAndAScaleChoiceResetsThem) {
    Standard(phGas, 0, 1);
    Form->LinkDocument(Doc.get());
    Form->resize(640, 440);
    Form->show();
    // The chart is a scrolling view, whose mouse events arrive at its viewport and not at the view
    // itself.
    QWidget* surface = Form->YRKChartVDMA89->viewport();
    // Both points have the same x, so the drag is purely vertical, 80 pixels down.
    const QPointF from(320, 150);
    const QPointF to(320, 230);
    // Button is the one that caused the event, Buttons are those held down after it. A move
    // therefore has no button of its own but the right one held, and the release names the right
    // one with none held.
    const auto send = [surface](QEvent::Type Type, const QPointF& At, Qt::MouseButton Button,
                                Qt::MouseButtons Buttons) {
        QMouseEvent event(Type, At, surface->mapToGlobal(At), Button, Buttons, Qt::NoModifier);
        QApplication::sendEvent(surface, &event);
    };
    send(QEvent::MouseButtonPress, from, Qt::RightButton, Qt::RightButton);
    send(QEvent::MouseMove, to, Qt::NoButton, Qt::RightButton);
    send(QEvent::MouseButtonRelease, to, Qt::RightButton, Qt::NoButton);
    TYRKChartAxis* left = Form->YRKChartVDMA89->LeftAxis();
    // Pulled down: higher levels come into view, the span stays.
    EXPECT_GT(double(left->Minimum()), 0.0);
    // The limits are computed from a pixel distance, so the span is compared with a small
    // tolerance.
    EXPECT_NEAR(double(left->Maximum() - left->Minimum()), 140.0, 1e-6);
    // The pan shifts the axis range and leaves the chart's own zoom state alone.
    EXPECT_FALSE(Form->YRKChartVDMA89->chart()->isZoomed());
    // The scale is 140 already; choosing it once more must still bring the axis back to 0 to 140.
    Form->ActionScale140->trigger();
    EXPECT_EQ(double(left->Minimum()), 0.0);
    EXPECT_EQ(double(left->Maximum()), 140.0);
}

TEST_F(CVSpectrum, AChangeOfTheLanguageTranslatesMenuBandsAndCaptionAnew) {
    Standard(phGas, 0, 1);
    Form->LinkDocument(Doc.get());
    // A text that is not listed comes back unchanged, which is why the entry 140 dB(A) stays as it
    // is.
    Rtl::SetTranslator([](const QString& Text) {
        if (Text == QStringLiteral("&Ansicht")) return QStringLiteral("&View");
        if (Text == QStringLiteral("&Zahlenwerte")) return QStringLiteral("&Values");
        if (Text == QStringLiteral("&Automatisch")) return QStringLiteral("&Automatic");
        if (Text == QStringLiteral("Gesamt")) return QStringLiteral("Total");
        if (Text == QStringLiteral("Schallspektrum")) return QStringLiteral("Sound spectrum");
        return Text;
    });
    QEvent change(QEvent::LanguageChange);
    QApplication::sendEvent(Form.get(), &change);
    // sendEvent returns after the form has handled the event, so the new texts are in place. The
    // translator is global and is removed at once, or it would reach into later tests.
    Rtl::SetTranslator({});
    EXPECT_EQ(Form->MainMenu->actions().value(0)->text(), "&View");
    EXPECT_EQ(Form->ActionValues->text(), "&Values");
    EXPECT_EQ(Form->ActionScaleAuto->text(), "&Automatic");
    EXPECT_EQ(Form->ActionScale140->text(), "140 dB(A)");
    EXPECT_EQ(Form->YRKChartVDMA89->BottomAxis()->categoriesLabels().value(0), "Total");
    EXPECT_EQ(Form->windowTitle(), "Sound spectrum h/h100 = 45.0%");
}

TEST_F(CVSpectrum, TheOwnerShowsTheSpectrumOfADocumentAndFollowsItsCalculations) {
    Standard(phGas, 0, 1);
    // Declared before the window, so the window is destroyed first and leaves its parent. In the
    // other order the owner would delete a child that lives on the stack.
    QWidget owner;
    TFormVDMA89 window(&owner);
    EXPECT_EQ(window.parentWidget(), &owner);
    window.ShowSpectrum(Doc.get());
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(window.GetSCM(), Doc.get());
    EXPECT_EQ(window.windowTitle(), "Schallspektrum h/h100 = 45.0%");
    // After a calculation of the linked document the window draws anew.
    Doc->Geth()->AssignValue(62.5L, 0, true);
    Doc->GetLwAa()->SetValueState(vsFaulty);
    // Announces a finished calculation without running one, so the values set above survive.
    // Neither Refresh nor a new link is called: the redraw has to come through the ruler.
    window.CalcSourceRuler()->DoAfterCalculate();
    EXPECT_EQ(window.windowTitle(), "Schallspektrum h/h100 = 62.5%");
    EXPECT_FALSE(window.SeriesShown(1));
    window.ShowSpectrum(nullptr);
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(window.GetSCM(), nullptr);

    // A document freed while it is shown (a clone the owner drops) leaves
    // the window unlinked.
    window.ShowSpectrum(Doc.get());
    Doc.reset();
    EXPECT_EQ(window.GetSCM(), nullptr);
    // With no document left, a refresh must still work and must not reach for the freed one. The
    // first series then counts as shown.
    window.Refresh();
    EXPECT_TRUE(window.SeriesShown(0));
}

TEST_F(CVSpectrum, PictureOfTheSpectrum) {
    Standard(phLiquid, 2, 0);
    Form->LinkDocument(Doc.get());
    Form->ActionValues->trigger();
    Form->resize(640, 440);
    // grab renders the widget without it having been shown, at the size set just before.
    const QImage picture = Form->grab().toImage();
    ASSERT_FALSE(picture.isNull());
    EXPECT_TRUE(
        picture.save(QDir(XvfbDisplay::ArtefactFolder()).filePath(QStringLiteral("fVDMA89.png"))));
}

namespace {

class CVSpectrumOfWater : public TCVLiquidCaseTest {};

} // namespace

TEST_F(CVSpectrumOfWater, FollowsEachCalculationOfItsDocument) {
    Document->GetNoiseNormLiquid()->SetSwitchStatus(2); // IEC 60534-8-4 (2005)
    TFormVDMA89 window(Window.get());
    window.LinkDocument(Document);
    // Reads the stroke each time it is called, so the same function gives the expected caption
    // before and after the new flow.
    const auto caption = [this] {
        return "Schallspektrum h/h100 = " +
               Rtl::FormatFloat(QStringLiteral("##0.0#"), Document->Geth()->GetCalcValue()) + "%";
    };
    const QString before = window.windowTitle();
    EXPECT_EQ(before, caption());
    EXPECT_EQ(window.SeriesTitle(0), "Lpi");
    EXPECT_EQ(window.ScaleMax(), 180);
    // A real calculation by this standard must fill the total and the bands of all series, without
    // gaps.
    for (int s = 0; s < TFormVDMA89::cSeriesCount; ++s)
        for (int p = 0; p < TFormVDMA89::cPointCount; ++p)
            EXPECT_TRUE(window.HasBar(s, p)) << s << "/" << p;
    // Compared for exact equality: the bar carries the calculated value itself, not the rounded
    // one of a mark.
    EXPECT_EQ(window.BarValue(0, 0), Document->GetLpi()->GetCalcValue());
    EXPECT_EQ(window.BarValue(2, 3), Document->GetLpAa2000()->GetCalcValue());

    // Less flow: a smaller stroke and a quieter valve, drawn without a call.
    qobject_cast<TCalcParameter*>(Window->Item("qm"))->SetValue(20000);
    // Shows that the caption has really changed. The comparison with caption() alone would also
    // hold if the new flow had caused no calculation at all.
    EXPECT_NE(window.windowTitle(), before);
    EXPECT_EQ(window.windowTitle(), caption());
    EXPECT_EQ(window.BarValue(0, 0), Document->GetLpi()->GetCalcValue());
    EXPECT_EQ(window.BarValue(1, 0), Document->GetLwAa()->GetCalcValue());
}
