// The depressurisation curves as a person sees them on a real X display:
// axes with room for their labels, the legend, and every field of the
// ruler-position window whole at both detail levels. Pictures go to the
// test artefacts.
#include "base/controls/YRKExtCtrlsChart.h"
#include "core/controls/AAGroupBox.h"
#include "core/controls/ExtCalcControlsField.h"
#include "tests/XvfbDisplay.h"
#include "tests/windows/WindowOnScreenChecks.h"
#include "tests/windows/depressure/DepressureCurvesFixture.h"
#include "windows/depressure/fRulerPosDepressure.h"

#include <QApplication>
#include <QDir>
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

} // namespace
