// The pressure-surge window as a person sees it on a real X display: every
// field of its page whole and wide enough for value and unit, a value typed
// in reaching the document, and the curve window with its ruler-position
// window showing axes, legend and the ruler's fields uncut. Pictures go to
// the test artefacts.
#include "base/controls/YRKExtCtrlsChart.h"
#include "base/forms/UPrintables.h"
#include "core/controls/AAGroupBox.h"
#include "core/controls/ExtCalcControlsField.h"
#include "tests/XvfbDisplay.h"
#include "tests/windows/ModuleWindowOnScreen.h"
#include "tests/windows/WindowOnScreenChecks.h"
#include "tests/windows/pressuresurge/PressureSurgeWindowFixture.h"
#include "windows/pressuresurge/fRulerPosPressureSurge.h"

#include <QDir>
#include <QLegend>
#include <QLineSeries>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabWidget>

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

TEST_F(PressureSurgeWindow, ThePageOnScreen) {
    FLUVON_RUN_ON_X_DISPLAY();
    ASSERT_TRUE(ModuleWindowOnScreen::ShowActive(*Window, 1300, 1000));
    Line();
    TCalcNumContainer* length =
        ModuleWindowOnScreen::FieldOf(*Window->PageControlDialog->widget(0), QStringLiteral("L"));
    ASSERT_NE(length, nullptr);
    ASSERT_TRUE(ModuleWindowOnScreen::TypeInto(length, QStringLiteral("500")));
    EXPECT_TRUE(WaitFor([this] { return M()->L()->GetDisplayValue() == 500; }))
        << double(M()->L()->GetDisplayValue());
    EXPECT_GE(ModuleWindowOnScreen::CheckPages(*Window, QStringLiteral("pressure-surge")), 30);
}

TEST_F(PressureSurgeWindow, TheCurvesAndTheRulerValuesOnScreen) {
    FLUVON_RUN_ON_X_DISPLAY();
    Line();
    ASSERT_TRUE(Chars()->isEnabled());
    TFQPrintableMeta none;
    ASSERT_TRUE(Window->HandleGraphics(true, none));
    TFormPressureSurgeCurves* w = Curves();
    w->resize(800, 560);
    w->activateWindow();
    ASSERT_TRUE(WaitFor([w] { return w->isVisible() && w->isActiveWindow(); }));
    w->SetShowRuler(true);
    TFormRulerPosPressureSurge* pos = w->FormRulerPos();
    ASSERT_TRUE(WaitFor([pos] { return pos->isVisible(); }));
    w->SetRulerH(40);
    w->ActualizeRulerValues();
    QApplication::processEvents();

    // The plot leaves room for the axes' labels and titles on both sides
    // and below, and the legend names the curves shown.
    const QRectF plot = w->YRKChart->chart()->plotArea();
    const QRectF all = w->YRKChart->chart()->rect();
    EXPECT_GT(plot.left() - all.left(), 40);
    EXPECT_GT(all.right() - plot.right(), 40);
    EXPECT_GT(all.bottom() - plot.bottom(), 30);
    EXPECT_TRUE(w->YRKChart->chart()->legend()->isVisible());
    EXPECT_FALSE(w->YRKChart->LeftAxis()->titleText().isEmpty());
    EXPECT_FALSE(w->YRKChart->RightAxis()->titleText().isEmpty());

    // Every field of the ruler values whole, its unit readable.
    QWidget* box = pos->AutoAlignGroupBox1;
    ASSERT_TRUE(WaitFor([box] { return Painted(box); }));
    EXPECT_EQ(WindowOnScreenChecks::CheckFieldsInView(pos, box, "ruler values"), 4);
    const QWidget* viewport = pos->ScrollBox1->viewport();
    EXPECT_LE(box->width(), viewport->width());
    EXPECT_LE(box->height(), viewport->height());
    EXPECT_FALSE(pos->ScrollBox1->horizontalScrollBar()->isVisible());
    EXPECT_TRUE(w->grab().save(Artefact("pressure-surge-curves.png")));
    EXPECT_TRUE(pos->grab().save(Artefact("pressure-surge-ruler-values.png")));
}

} // namespace
