// The graph window's computation and drawing: the curves it draws, when it
// recomputes or marks the graph out of date, redrawing in new units, the
// extra lines of derived windows, and a worker that does not stop.
#include "core/graphs/FShowGraphics.h"

#include "base/controls/NumEdit.h"
#include "base/controls/YRKStdCtrlsComboBox.h"
#include "base/declarations/MathUtil.h"
#include "base/forms/YRKComCtrls.h"
#include "base/forms/YRKComCtrlsWidgets.h"
#include "core/controls/ExtCalcControls.h"
#include "core/controls/ExtCalcControlsField.h"
#include "tests/core/graphs/GraphWindowFixture.h"

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QSemaphore>
#include <QTest>
#include <QThread>
#include <QtCharts/QChart>
#include <QtCharts/QLegend>
#include <QtCharts/QLegendMarker>

#include <gtest/gtest.h>

#include <atomic>
#include <map>
#include <utility>
#include <vector>

namespace {

// True on every thread but the application's own. The hook below uses it to block only a worker,
// because blocking the main thread would hang the test itself.
bool OnWorker() {
    return QThread::currentThread() != QCoreApplication::instance()->thread();
}

// The labelled points of a series that draws a switch: x and text.
std::vector<std::pair<double, QString>> Labelled(const QLineSeries* Series) {
    // Points without a label are skipped, and an entry equal to the one just before it is dropped.
    // Points (0, A), (0, A), (1, B) thus give two entries. Only neighbours are compared, so a
    // label that came back later at another x would be listed again.
    std::vector<std::pair<double, QString>> result;
    for (qsizetype i = 0; i < Series->count(); ++i) {
        const QString label = YRKExtCtrls::PointLabel(Series, int32_t(i));
        if (label.isEmpty()) continue;
        const std::pair<double, QString> entry{Series->at(i).x(), label};
        if (result.empty() || result.back() != entry) result.push_back(entry);
    }
    return result;
}

// A derived window that adds the boiling and dew lines of two points each.
class TPhaseLineGraphs : public TFormShowGraphics {
    Q_OBJECT

public:
    using TFormShowGraphics::TFormShowGraphics;

protected:
    // Puts two extra lines beside the computed curves, whose items count from 0, under the
    // negative items -2 and -1. Each line is flat with its own item number as y, so a test can
    // tell from the y value which one it sees.
    void DoAfterCalculation() override {
        for (int32_t item : {-2, -1}) {
            tValueArrayItem& line = (*Points())[item];
            // The count must match the points written below, here those at x = 5 and x = 20.
            line.nop = 2;
            (*line.vc)[0] = {5, Extended(item), false};
            (*line.vc)[1] = {20, Extended(item), false};
        }
        SetPhaseLines(true);
    }
};

// Answers the message boxes in place of the user and counts them.
class TBoxes {
public:
    // Installs a hook that holds a pointer to this object, hence the deleted copy operations. Each
    // box takes the next answer from the front of the list and leaves its text and buttons behind
    // for the test to check.
    explicit TBoxes(std::vector<TModalResult> Answers) : fAnswers(std::move(Answers)) {
        YRKComCtrls::SetMessageDlgHook([this](YRKComCtrls::TMessageDlgContent& Content) {
            Texts.push_back(Content.Text);
            Buttons.push_back(Content.Buttons);
            // Once the answers are used up every further box gets mrAbort, so code that asks again
            // after a Retry comes to an end.
            const TModalResult answer = fAnswers.empty() ? mrAbort : fAnswers.front();
            if (!fAnswers.empty()) fAnswers.erase(fAnswers.begin());
            return answer;
        });
    }
    // The hook is global and refers to this object, so it has to go before the object does.
    ~TBoxes() { YRKComCtrls::SetMessageDlgHook({}); }
    TBoxes(const TBoxes&) = delete;
    TBoxes& operator=(const TBoxes&) = delete;
    std::vector<QString> Texts;
    std::vector<TMsgDlgButtons> Buttons;

private:
    std::vector<TModalResult> fAnswers;
};

} // namespace

TEST_F(GraphWindow, ComputedCurvesAreDrawnWithTheirZ) {
    Open();
    Choose("P");
    EXPECT_TRUE(Window->ThreadSuccessful());
    EXPECT_FALSE(Window->Chart()->isHidden());
    EXPECT_FALSE(Window->CalculationChanged());
    ASSERT_EQ(Shown().size(), 1u);
    EXPECT_EQ(Shown()[0]->name(), QStringLiteral("Active"));
    // The curve has the window's preset number of points, since the test sets none. The x values
    // run through the window's own copies of the parameters, so P in the document still holds its
    // 10.
    EXPECT_EQ(Shown()[0]->count(), 50);
    EXPECT_EQ(Document.P()->GetValue(), 10) << "the user's document is not touched";

    Window->SetUseZAxis(true);
    Window->SetZCalcParameter(Copy("N"));
    Window->SetZmin(1);
    Window->SetZmax(3);
    ASSERT_TRUE(WaitForGraph(*Window));
    const std::vector<QLineSeries*> shown = Shown();
    ASSERT_EQ(shown.size(), 3u) << "whole numbers 1..3 give 3 curves";
    EXPECT_EQ(shown[0]->name(), QStringLiteral("1"));
    EXPECT_EQ(shown[2]->name(), QStringLiteral("3"));
    // N adds 1000 to y for each whole step, so the curves for N = 1 and N = 3 lie 2 * 1000 apart
    // at the same x.
    EXPECT_NEAR(shown[2]->at(0).y() - shown[0]->at(0).y(), 2000, 1E-6);
    // With several curves the first counts as the selected one and has its own colour; the others
    // share the second colour.
    EXPECT_EQ(shown[0]->pen().color(), GraphicProc::ToQColor(Window->Chart()->ClSelectedSeries()));
    EXPECT_EQ(shown[1]->pen().color(), GraphicProc::ToQColor(Window->Chart()->ClAnySeries()));
    EXPECT_TRUE(Window->Chart()->LegendVisible());
    EXPECT_TRUE(Window->Chart()->ActiveSeriesStyle());
}

TEST_F(GraphWindow, ASwitchXIsDrawnAtItsPositionsWithItsTexts) {
    Open();
    Choose("Kind");
    ASSERT_EQ(Shown().size(), 1u);
    QLineSeries* series = Shown()[0];
    // The empty value 0 is left out; the three texts stand at 0, 1, 2.
    EXPECT_EQ(Labelled(series),
              (std::vector<std::pair<double, QString>>{{0, "A"}, {1, "B"}, {2, "C"}}));
    // Each text holds from its position to the next, so the last one, at 2, needs an end at 3.
    // That point carries no label, which is why Labelled leaves it out.
    EXPECT_EQ(series->at(series->count() - 1).x(), 3) << "a closing point ends the last step";
    EXPECT_EQ(YRKExtCtrls::PointLabel(series, int32_t(series->count() - 1)), QString());
    const QList<std::pair<double, QString>> axis = Window->Chart()->BottomAxis()->FixedLabels();
    EXPECT_EQ(axis, (QList<std::pair<double, QString>>{{0, "A"}, {1, "B"}, {2, "C"}}));
}

TEST_F(GraphWindow, CurvesWithTooFewPointsAreNotDrawn) {
    Open("Failing");
    // With two points the curve is computed at the limits of x only, so each point can be made
    // usable or not through a limit.
    Window->SetMaxNoOfPoints(2);
    Choose("P");
    // 5 bar is usable, 20 bar is not: one point.
    EXPECT_TRUE(Window->ThreadSuccessful());
    EXPECT_TRUE(Shown().empty());
    // Now both x values, 9 and 20, are unusable and nop falls to 0. A single point merely leaves
    // the curve undrawn, whereas no point at all hides the chart and marks the graph as changed.
    Window->SetXmin(9);
    ASSERT_TRUE(WaitForGraph(*Window));
    EXPECT_EQ((*Window->Points())[0].nop, 0);
    EXPECT_TRUE(Window->Chart()->isHidden()) << "no points: nothing to show";
    EXPECT_TRUE(Window->CalculationChanged());
}

TEST_F(GraphWindow, DerivedWindowsAddTheBoilingAndDewLines) {
    // Replaces the fixture's window, so InitParameters is called here in place of Open.
    Window = std::make_unique<TPhaseLineGraphs>();
    ASSERT_TRUE(Window->InitParameters(&Source, Document.Y(), true));
    Choose("P", "N");
    Window->SetZmin(1);
    Window->SetZmax(3);
    ASSERT_TRUE(WaitForGraph(*Window));
    EXPECT_TRUE(Window->PhaseLines());
    // Three curves for N = 1, 2, 3 and the two added lines.
    EXPECT_EQ(Window->NoOfCurves(), 5);
    const std::vector<QLineSeries*> shown = Shown();
    ASSERT_EQ(shown.size(), 5u);
    EXPECT_EQ(shown[3]->name(), QStringLiteral("Siede-Linie"));
    EXPECT_EQ(shown[4]->name(), QStringLiteral("Tau-Linie"));
    EXPECT_EQ(shown[3]->pen().color(), QColor(0, 0xC4, 0));
    // A y of -1 identifies item -1, so the added lines follow the z curves in the order -2, -1.
    EXPECT_EQ(shown[4]->at(0).y(), -1);
}

TEST_F(GraphWindow, AZOutOfBoundsStartsNothingAndClearsTheGraph) {
    Open();
    Choose("P", "N");
    ASSERT_FALSE(Shown().empty());
    // The change reaches the window's copy within this call, so the trouble type and the cleared
    // graph can be checked without waiting.
    Document.N()->SetValue(2000);
    ASSERT_EQ(Copy("N")->GetTroubleType(), cmOutOfBounds);
    EXPECT_TRUE(Window->ThreadFinished()) << "no worker was started";
    EXPECT_TRUE(Shown().empty());
    EXPECT_TRUE(Window->Chart()->isHidden());
}

TEST_F(GraphWindow, WithoutAutomaticModeTheGraphIsMarkedOutOfDate) {
    Open();
    Choose("P");
    // Kept from the first computation as the reference. T enters y as T / 1000, so the steps to
    // 1020 and then 2020 raise y by 1 and by 2 against this value.
    const double before = PointsOf(Shown()[0]).front().y();
    Window->SetAutomatic(false);
    Document.T()->SetValue(1020);
    EXPECT_TRUE(Window->ThreadFinished()) << "nothing is computed";
    ASSERT_EQ(Shown().size(), 1u) << "the curves stay";
    EXPECT_EQ(PointsOf(Shown()[0]).front().y(), before);
    EXPECT_TRUE(Window->windowTitle().endsWith(QStringLiteral(" - Bitte aktualisieren")));
    EXPECT_EQ(Window->StatusBar()->Panels(0)->Text(), QStringLiteral("Bitte aktualisieren"));

    // "Aktualisieren" computes once and leaves automatic mode off.
    Window->FindAction(QStringLiteral("ActionCalculate"))->trigger();
    ASSERT_TRUE(WaitForGraph(*Window));
    EXPECT_FALSE(Window->GetAutomatic());
    ASSERT_EQ(Shown().size(), 1u);
    EXPECT_NEAR(PointsOf(Shown()[0]).front().y() - before, 1, 1E-9);
    EXPECT_FALSE(Window->windowTitle().contains(QStringLiteral("Bitte aktualisieren")));

    // In automatic mode a change of the document recomputes by itself.
    Window->SetAutomatic(true);
    Document.T()->SetValue(2020);
    ASSERT_TRUE(WaitForGraph(*Window));
    EXPECT_NEAR(PointsOf(Shown()[0]).front().y() - before, 2, 1E-9);
}

TEST_F(GraphWindow, ANewUnitOfYRedrawsWithoutComputing) {
    Open("Pout");
    Choose("P");
    const std::vector<QPointF> bar = PointsOf(Shown()[0]);
    auto* y = qobject_cast<TCalcParameter*>(Copy("Pout"));
    // The unit number is looked up by name; the assertion below stops the test if the name is
    // unknown, before a negative number is used as a unit.
    const int32_t kPa = TCalcUnits(qPressureBar).UnitNoByName(QStringLiteral("kPa(a)"));
    ASSERT_GE(kPa, 0);
    QPointer<TThreadGraphics> last = Window->ThreadGraphics();
    y->ChangeUnit(kPa, false);
    EXPECT_TRUE(Window->ThreadFinished());
    // A finished worker leaves no pointer behind, so a pointer here would mean that a computation
    // had been started.
    EXPECT_EQ(Window->ThreadGraphics(), nullptr) << "no new worker";
    const std::vector<QPointF> kilo = PointsOf(Shown()[0]);
    ASSERT_EQ(kilo.size(), bar.size());
    // Only y changes its unit: 1 bar is 100 kPa and x stays as it was.
    for (size_t i = 0; i < bar.size(); ++i) {
        EXPECT_DOUBLE_EQ(kilo[i].x(), bar[i].x());
        EXPECT_NEAR(kilo[i].y(), bar[i].y() * 100, 1E-9);
    }
    EXPECT_EQ(Window->Chart()->LeftAxis()->titleText(), QStringLiteral("Austritt - p2 [kPa(a)]"));
}

TEST_F(GraphWindow, AWorkerThatDoesNotStopIsAskedAboutAndGivenUp) {
    // The worker releases stuck once it hangs in the hook and then waits for release. Both are
    // declared before the hook, so they are destroyed after it.
    QSemaphore stuck, release;
    std::atomic<bool> armed{false};
    GraphTest::THookScope hook([&](Extended P) {
        // Eleven points from 0 to 10 give whole numbers, so P is exactly 5 at the sixth point. The
        // exchange comes last in the condition and clears the flag there, so the second worker
        // passes the same point without stopping.
        if (OnWorker() && P == 5 && armed.exchange(false)) {
            stuck.release();
            release.acquire();
        }
    });
    // The wait for the worker is measured with this counter, so its time limit passes without the
    // test really waiting.
    int64_t now = 0;
    // Each look at the clock is 5 seconds later.
    fShowGraphics::SetStopWaitClock([&] { return now += 5000; });
    Open();
    Window->SetMaxNoOfPoints(11);
    // Without automatic mode the range setters start no worker, so the first one begins at
    // DoCalculate, after the hook has been armed.
    Window->SetAutomatic(false);
    Window->SetXCalcParameter(Copy("P"));
    Window->SetXmin(0);
    Window->SetXMax(10);
    armed = true;
    Window->DoCalculate();
    // Waits up to 10 ms at a time and serves the main thread's events in between, until the worker
    // is known to hang.
    while (!stuck.tryAcquire(1, 10))
        QCoreApplication::processEvents();
    // Turns null when the worker object is deleted, which the loop near the end waits for.
    QPointer<TThreadGraphics> first = Window->ThreadGraphics();
    {
        // Retry makes StopThread wait once more and ask again; Abort makes it give the worker up
        // and return. The inner block removes the box hook before the next computation starts.
        TBoxes boxes({mrRetry, mrAbort});
        Window->StopThread();
        ASSERT_EQ(boxes.Texts.size(), 2u) << "asked again after Retry";
        EXPECT_EQ(
            boxes.Texts[0],
            QStringLiteral("Die Grafikberechnung reagiert nicht auf die Abbruchaufforderung."));
        EXPECT_EQ(boxes.Buttons[0], (TMsgDlgButtons{mbAbort, mbRetry}));
    }
    EXPECT_TRUE(Window->isEnabled());
    EXPECT_FALSE(Window->ThreadFinished()) << "the worker runs on by itself";

    // The next computation runs on a new worker with the changed document;
    // the old worker's late point never reaches the curves.
    Document.T()->SetValue(1020);
    Window->DoCalculate();
    ASSERT_NE(Window->ThreadGraphics(), first.data());
    ASSERT_TRUE(WaitForGraph(*Window));
    // The old worker is let go only after the new curve is complete, so its remaining points
    // arrive as late as possible and would show if they were taken over.
    release.release();
    // The hook, its semaphores and the flag are locals the old worker still uses, so the test must
    // not end before that worker is gone.
    while (first)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    const tValueArrayItem& curve = (*Window->Points())[0];
    ASSERT_EQ(curve.nop, 11);
    // The 1.02 is the changed T of 1020 divided by 1000. A point of the old worker, computed with
    // T = 20, would have 0.02 there and lie 1 too low.
    for (int32_t p = 0; p < curve.nop; ++p)
        EXPECT_NEAR(double((*curve.vc)[size_t(p)].y), p + 3000 + 100 + 20 + 1.02 - 10, 1E-9) << p;
    // The clock refers to the local counter, so it is taken out before the counter goes out of
    // scope.
    fShowGraphics::SetStopWaitClock({});
}

TEST_F(GraphWindow, TypingARangeRecomputesTheCurves) {
    Open();
    Window->show();
    Choose("P");
    auto* lower = Window->findChild<TCalcNumContainer*>(QStringLiteral("CalcNumContainerLower"));
    auto* upper = Window->findChild<TCalcNumContainer*>(QStringLiteral("CalcNumContainerUpper"));
    ASSERT_TRUE(lower && upper && lower->CalcNumEdit());
    // Tab goes from the x box through "von:" to "bis:".
    QWidget* next = Window->ComboBoxX()->nextInFocusChain();
    // The walk stops at whichever of the two fields comes first, so arriving at the lower one
    // proves that it stands before the upper one.
    while (next && next != lower->CalcNumEdit() && next != upper->CalcNumEdit())
        next = next->nextInFocusChain();
    EXPECT_EQ(next, lower->CalcNumEdit());
    TCalcNumEdit* edit = lower->CalcNumEdit();
    Window->activateWindow();
    // A field gets the keyboard focus only in the active window.
    ASSERT_TRUE(TestWait::Active(Window.get()));
    edit->setFocus();
    QApplication::processEvents();
    // With the old value selected the typed 8 replaces it instead of being added to it. Return
    // then ends the input.
    edit->selectAll();
    for (const auto& [key, text] : {std::pair{int(Qt::Key_8), QStringLiteral("8")},
                                    std::pair{int(Qt::Key_Return), QStringLiteral("\r")}}) {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
        QApplication::sendEvent(edit, &press);
    }
    // The limit is taken over while Return is handled; only the curves have to be waited for.
    EXPECT_EQ(Window->XMin(), 8);
    ASSERT_TRUE(WaitForGraph(*Window));
    ASSERT_EQ(Shown().size(), 1u);
    EXPECT_DOUBLE_EQ(Shown()[0]->at(0).x(), 8);
    EXPECT_DOUBLE_EQ(Shown()[0]->at(Shown()[0]->count() - 1).x(), 20);
}

TEST_F(GraphWindow, ClosingWhileAWorkerRunsLeavesNoWorkerBehind) {
    Open();
    // So many points for each of several curves keep the worker busy until the window is closed.
    Window->SetMaxNoOfPoints(1000);
    Window->SetUseZAxis(true);
    Window->SetXCalcParameter(Copy("P"));
    Window->SetZCalcParameter(Copy("A"));
    QPointer<TThreadGraphics> worker = Window->ThreadGraphics();
    ASSERT_TRUE(worker);
    Window->close();
    // By the time close returns the window no longer counts a worker as running. Its object may
    // live on until the event loop deletes it, so the loop below watches that through the guarded
    // pointer, with the window already gone.
    EXPECT_TRUE(Window->ThreadFinished());
    Window.reset();
    while (worker)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
}

#include "FShowGraphicsComputationTest.moc"
#include "tests/TestWait.h"
