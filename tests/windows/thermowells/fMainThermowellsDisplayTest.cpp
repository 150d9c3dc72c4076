// The thermowell window and its stress analysis as a person sees them on a
// real X display: the fields of every page in view whole with their captions
// and units, a free length typed in reaching the document, and the curve
// window with its curves, zones and legend. Pictures are left in the
// build's test-artefacts folder.
#include "tests/windows/thermowells/ThermowellWindowFixture.h"

#include "base/controls/YRKExtCtrlsChart.h"
#include "base/forms/UPrintables.h"
#include "core/controls/AAGroupBox.h"
#include "core/controls/ExtCalcControls.h"
#include "core/controls/ExtCalcControlsField.h"
#include "core/controls/StdCalcControls.h"
#include "tests/XvfbDisplay.h"
#include "tests/windows/WindowOnScreenChecks.h"
#include "windows/thermowells/UTWCharacteristics.h"

#include <QAbstractSeries>
#include <QApplication>
#include <QDir>
#include <QLegend>
#include <QLegendMarker>
#include <QLineSeries>
#include <QTabWidget>
#include <QTest>

namespace {

using WindowOnScreenChecks::WaitFor;

TCalcNumContainer* FieldOf(QWidget& Page, const QString& ItemName) {
    for (TCalcNumContainer* field : Page.findChildren<TCalcNumContainer*>())
        if (field->CalcItemName().compare(ItemName, Qt::CaseInsensitive) == 0 &&
            field->isVisibleTo(&Page))
            return field;
    return nullptr;
}

QString Picture(const QString& Name) {
    return QDir(XvfbDisplay::ArtefactFolder()).filePath(Name);
}

} // namespace

TEST_F(ThermowellWindow, ThePagesAndTheStressAnalysisOnScreen) {
    FLUVON_RUN_ON_X_DISPLAY();
    Geometry();
    Window->resize(1300, 1000);
    Window->show();
    Window->activateWindow();
    ASSERT_TRUE(WaitFor([&] { return Window->isActiveWindow(); }));
    Window->FrameAction(QStringLiteral("ActionViewDetails"))->trigger();

    int fields = 0;
    for (int p = 0; p < Window->PageControlDialog->count(); ++p) {
        QWidget* page = Window->PageControlDialog->widget(p);
        Window->PageControlDialog->setCurrentWidget(page);
        QApplication::processEvents();
        for (TCustomAutoAlignGroupBox* group : page->findChildren<TAutoAlignGroupBox*>()) {
            if (!group->isVisibleTo(page) || group->Caption().isEmpty()) continue;
            ExtCalcControls::MakeControlVisible(group, true, true);
            QApplication::processEvents();
            fields += WindowOnScreenChecks::CheckFieldsInView(
                Window.get(), page, "page " + std::to_string(p + 1));
        }
        EXPECT_TRUE(Window->grab().save(Picture(QStringLiteral("thermowell-page-%1.png").arg(p + 1))));
    }
    EXPECT_GE(fields, 80);

    // Typing a free length reaches the document.
    QWidget* page2 = Window->PageControlDialog->widget(1);
    Window->PageControlDialog->setCurrentWidget(page2);
    TCalcNumContainer* length = FieldOf(*page2, QStringLiteral("L"));
    ASSERT_TRUE(length && length->CalcNumEdit());
    ExtCalcControls::MakeControlVisible(length, true, true);
    TCalcNumEdit* edit = length->CalcNumEdit();
    QTest::mouseClick(edit, Qt::LeftButton, {}, QPoint(edit->MaxLeftMargin() + 4, edit->height() / 2));
    ASSERT_TRUE(WaitFor([edit] { return edit->hasFocus(); }));
    edit->selectAll();
    QTest::keyClicks(edit, QStringLiteral("160"));
    QTest::keyClick(edit, Qt::Key_Tab);
    EXPECT_TRUE(WaitFor([this] { return Doc->L()->GetDisplayValue() == 160; }))
        << double(Doc->L()->GetDisplayValue());

    // The stress analysis.
    ASSERT_TRUE(WaitFor([this] { return Chars()->isEnabled(); }));
    TFQPrintableMeta none;
    ASSERT_TRUE(Window->HandleGraphics(true, none));
    TFormTWCurves* curves = Curves();
    curves->resize(900, 620);
    ASSERT_TRUE(WaitFor([curves] { return curves->isVisible() && curves->YRKChart->isVisible(); }));
    QApplication::processEvents();
    EXPECT_EQ(curves->SeriesSodMax->count(), 501);
    EXPECT_GT(curves->SeriesSf->count(), 0);
    // The legend shows the four curves, the zones and the point stay out of it.
    int shown = 0;
    for (QLegendMarker* m : curves->YRKChart->chart()->legend()->markers())
        if (m->isVisible()) ++shown;
    EXPECT_EQ(shown, 4) << "1.5*S, SvM, Sf and Sod,max, none other";
    EXPECT_TRUE(curves->grab().save(Picture(QStringLiteral("thermowell-stress-u.png"))));
    curves->SetShowR(true);
    QApplication::processEvents();
    EXPECT_TRUE(curves->grab().save(Picture(QStringLiteral("thermowell-stress-r.png"))));
    EXPECT_TRUE(Boxes.isEmpty()) << Boxes.join(u'\n').toStdString();
}
