// The depressurisation curves as a person sees them on a real X display:
// axes with room for their labels, every axis title and legend row whole
// and clear of the plot, and every field of the ruler-position window
// whole at both detail levels. Pictures go to the test artefacts.
#include "base/controls/YRKExtCtrlsChart.h"
#include "core/controls/AAGroupBox.h"
#include "core/controls/ExtCalcControlsField.h"
#include "tests/XvfbDisplay.h"
#include "tests/windows/WindowOnScreenChecks.h"
#include "tests/windows/depressure/DepressureCurvesFixture.h"
#include "windows/depressure/fRulerPosDepressure.h"

#include <QApplication>
#include <QDir>
#include <QGraphicsLayout>
#include <QGraphicsScene>
#include <QGraphicsTextItem>
#include <QLegendMarker>
#include <QLineSeries>
#include <QLegend>
#include <QScrollArea>
#include <QScrollBar>

#include <gtest/gtest.h>

namespace {

using WindowOnScreenChecks::WaitFor;

// Whether every shown field of Box has painted its label (the window
// system paints after the show, later on a busy machine).
bool Painted(QWidget* Box) {
    for (TCalcNumContainer* field : Box->findChildren<TCalcNumContainer*>())
        if (field->isVisibleTo(Box->window()) && field->PaintedShortCaption().isEmpty())
            return false;
    return true;
}

QString Artefact(const char* Name) {
    return QDir(XvfbDisplay::ArtefactFolder()).filePath(QLatin1String(Name));
}

TEST_F(DepressureCurves, TheCurvesAndTheRulerValuesOnScreen) {
    FLUVON_RUN_ON_X_DISPLAY();
    Curves->resize(860, 600);
    Curves->show();
    Curves->activateWindow();
    ASSERT_TRUE(WaitFor([this] { return Curves->isActiveWindow(); }));
    Curves->SetShowRuler(true);
    TFormRulerPosDepressure* pos = Curves->FormRulerPos();
    ASSERT_TRUE(WaitFor([pos] { return pos->isVisible(); }));
    Curves->SetRulerH(30);
    Curves->ActualizeRulerValues();
    QApplication::processEvents();

    const QRectF plot = Curves->YRKChart->chart()->plotArea();
    const QRectF all = Curves->YRKChart->chart()->rect();
    EXPECT_GT(plot.left() - all.left(), 40);
    EXPECT_GT(all.right() - plot.right(), 40);
    EXPECT_GT(all.bottom() - plot.bottom(), 30);
    EXPECT_TRUE(Curves->YRKChart->chart()->legend()->isVisible());

    for (TEDetailLevel level : {dlLow, dlHigh}) {
        pos->AutoAlignGroupBox1->SetDetailLevel(level);
        QApplication::processEvents();
        QWidget* box = pos->AutoAlignGroupBox1;
        box->update();
        ASSERT_TRUE(WaitFor([box] { return Painted(box); }));
        EXPECT_EQ(WindowOnScreenChecks::CheckFieldsInView(pos, box, "ruler values"),
                  level == dlHigh ? 12 : 10);
        EXPECT_LE(box->width(), pos->ScrollBox1->viewport()->width());
        EXPECT_FALSE(pos->ScrollBox1->horizontalScrollBar()->isVisible());
    }
    EXPECT_TRUE(Curves->grab().save(Artefact("depressurisation-curves.png")));
    EXPECT_TRUE(pos->grab().save(Artefact("depressurisation-ruler-values.png")));
}

// The scene rectangles of the texts drawn as Text, whole (a text cut for
// want of room is drawn shortened).
QList<QRectF> DrawnTexts(const TYRKChart* Chart, const QString& Text) {
    QList<QRectF> found;
    for (QGraphicsItem* item : Chart->scene()->items())
        if (auto* text = dynamic_cast<QGraphicsTextItem*>(item);
            text && text->isVisible() && text->toPlainText() == Text)
            found << text->sceneBoundingRect();
    return found;
}

// Every text the chart draws, for a failure's message.
std::string AllTexts(const TYRKChart* Chart) {
    QStringList texts;
    for (QGraphicsItem* item : Chart->scene()->items())
        if (auto* text = dynamic_cast<QGraphicsTextItem*>(item); text && text->isVisible())
            texts << text->toPlainText();
    return texts.join(QStringLiteral(" | ")).toStdString();
}

TEST_F(DepressureCurves, EveryAxisTitleAndLegendRowIsWholeAndClearOfThePlot) {
    FLUVON_RUN_ON_X_DISPLAY();
    // At the size the window opens with, with the curves of the start and with all.
    Curves->show();
    ASSERT_TRUE(TestWait::Exposed(Curves.get()));
    TYRKChart* chart = Curves->YRKChart;
    QList<QLineSeries*> all;
    for (QAbstractSeries* s : chart->Series()) all << qobject_cast<QLineSeries*>(s);
    for (const bool everyCurve : {false, true}) {
        const std::string what = everyCurve ? "every curve" : "the start's curves";
        if (everyCurve) {
            // Six axes and the legend beside the plot need a wider window.
            Curves->resize(1280, 800);
            ASSERT_TRUE(TestWait::For([this] { return Curves->width() == 1280; }, "the window widened"));
            for (QLineSeries* s : all) s->setVisible(true);
            Curves->CurvesSelected();
        }
        // Laid out now, not when the window system next asks.
        QChart* c = chart->chart();
        c->layout()->activate();
        c->legend()->layout()->activate();
        chart->viewport()->update();
        const QRectF plot = c->mapToScene(c->plotArea()).boundingRect();
        const QRectF area = c->sceneBoundingRect();
        const QRectF legend = c->legend()->sceneBoundingRect();
        // Each texts ready laid out: waited for, as a busy machine lays out later.
        auto laidOut = [&] {
            for (TYRKChartAxis* axis : chart->Axes())
                if (axis->isVisible() && DrawnTexts(chart, axis->titleText()).size() != 1)
                    return false;
            return true;
        };
        auto legendRows = [&] {
            for (QLegendMarker* marker : c->legend()->markers())
                if (marker->isVisible() && DrawnTexts(chart, marker->label()).isEmpty())
                    return false;
            return true;
        };
        const bool whole = TestWait::Until([&] { return laidOut() && legendRows(); });
        EXPECT_TRUE(Curves->grab().save(Artefact(everyCurve ? "depressurisation-every-curve.png"
                                                            : "depressurisation-start-curves.png")));
        ASSERT_TRUE(whole) << what << ": each shown axis's title drawn whole: "
                           << AllTexts(chart);
        // No label, title or row shortened for want of room.
        for (QGraphicsItem* item : chart->scene()->items())
            if (auto* text = dynamic_cast<QGraphicsTextItem*>(item); text && text->isVisible())
                EXPECT_FALSE(text->toPlainText().endsWith(QStringLiteral("...")))
                    << what << ": " << text->toPlainText().toStdString() << " cut";
        EXPECT_GT(plot.width(), area.width() / 3) << what << ": room left for the curves";
        EXPECT_FALSE(legend.intersects(plot)) << what << ": the legend covers the curves";
        QList<QRectF> titles;
        for (TYRKChartAxis* axis : chart->Axes()) {
            if (!axis->isVisible()) continue;
            const QRectF title = DrawnTexts(chart, axis->titleText()).value(0);
            const std::string name = axis->titleText().toStdString();
            EXPECT_TRUE(area.contains(title)) << what << ": " << name << " cut";
            EXPECT_FALSE(title.intersects(plot)) << what << ": " << name << " over the curves";
            EXPECT_FALSE(title.intersects(legend)) << what << ": " << name << " under the legend";
            for (const QRectF& other : titles)
                EXPECT_FALSE(title.intersects(other)) << what << ": " << name << " over another";
            titles << title;
        }
        for (QLegendMarker* marker : chart->chart()->legend()->markers()) {
            if (!marker->isVisible()) continue;
            const QList<QRectF> rows = DrawnTexts(chart, marker->label());
            ASSERT_EQ(rows.size(), 1) << what << ": " << marker->label().toStdString() << " cut";
            EXPECT_TRUE(legend.contains(rows[0])) << what << ": " << marker->label().toStdString();
        }
    }
}

} // namespace
