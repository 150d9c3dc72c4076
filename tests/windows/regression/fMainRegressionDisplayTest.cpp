// The regression window and its two dialogs as a person sees them on a real
// X display: the page with measured points and the fitted curve shows the
// chart's tool bar, axes and every field whole, a level typed in reaches
// the document, and the range and properties dialogs show their fields
// uncut. Pictures are left in the build's test-artefacts folder.
#include "tests/windows/regression/RegressionWindowFixture.h"

#include "base/controls/YRKExtCtrlsChart.h"
#include "core/controls/AAGroupBox.h"
#include "core/controls/ExtCalcControls.h"
#include "core/controls/ExtCalcControlsField.h"
#include "core/graphs/fStartValueTable.h"
#include "tests/XvfbDisplay.h"
#include "tests/windows/WindowOnScreenChecks.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QToolBar>
#include <QtCharts/QLineSeries>

#include <cmath>

namespace {

using WindowOnScreenChecks::ClippedBy;
using WindowOnScreenChecks::WaitFor;

TCalcNumContainer* FieldOf(QWidget& Page, const QString& ItemName) {
    for (TCalcNumContainer* field : Page.findChildren<TCalcNumContainer*>())
        if (field->CalcItemName().compare(ItemName, Qt::CaseInsensitive) == 0 &&
            field->isVisibleTo(&Page))
            return field;
    return nullptr;
}

QString Artefact(const QString& Name) {
    return QDir(XvfbDisplay::ArtefactFolder()).filePath(Name);
}

void ExpectButtonsWhole(QWidget* Top) {
    for (QAbstractButton* button : Top->findChildren<QAbstractButton*>()) {
        if (!button->isVisibleTo(Top) || button->text().isEmpty()) continue;
        EXPECT_GE(button->width(), button->sizeHint().width())
            << button->text().toStdString() << " cuts its text";
    }
}

} // namespace

TEST_F(RegressionWindow, ThePageTheChartAndTheDialogsShowWhole) {
    FLUVON_RUN_ON_X_DISPLAY();
    Points({{0, 1}, {1, 2.2}, {2, 4.8}, {3, 10.1}, {4, 16.9}}, 2);
    Window->resize(1100, 1000);
    Window->show();
    Window->activateWindow();
    ASSERT_TRUE(WaitFor([&] { return Window->isActiveWindow(); }));
    QWidget* page = Window->PageControlDialog->currentWidget();
    ASSERT_NE(page, nullptr);
    QApplication::processEvents();

    // The chart: its tool bar whole and inside the chart, the curve drawn.
    ExtCalcControls::MakeControlVisible(Window->YRKChart1, true, true);
    QApplication::processEvents();
    EXPECT_TRUE(Window->grab().save(Artefact(QStringLiteral("regression-chart.png"))));
    EXPECT_TRUE(Window->CoolBarChart->isVisible());
    EXPECT_EQ(ClippedBy(Window->ToolBarQuick, Window->YRKChart1), QString());
    for (QAction* action : Window->ToolBarQuick->actions()) {
        QWidget* tool = Window->ToolBarQuick->widgetForAction(action);
        if (!tool || action->isSeparator()) continue;
        EXPECT_TRUE(tool->isVisible()) << action->text().toStdString() << " in the overflow";
        EXPECT_EQ(ClippedBy(tool, Window->YRKChart1), QString()) << action->text().toStdString();
    }
    EXPECT_EQ(Window->SeriesCalc->count(), 101);
    EXPECT_FALSE(Window->YRKChart1->BottomAxis()->titleText().isEmpty());

    // A level typed in reaches the document.
    TCalcNumContainer* level = FieldOf(*page, QStringLiteral("Level"));
    ASSERT_TRUE(level && level->CalcNumEdit());
    ExtCalcControls::MakeControlVisible(level, true, true);
    TCalcNumEdit* edit = level->CalcNumEdit();
    QTest::mouseClick(edit, Qt::LeftButton, {}, QPoint(edit->MaxLeftMargin() + 4, edit->height() / 2));
    ASSERT_TRUE(WaitFor([edit] { return edit->hasFocus(); }));
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(edit, QStringLiteral("3"));
    QTest::keyClick(edit, Qt::Key_Tab);
    EXPECT_TRUE(WaitFor([this] { return Doc->Level()->GetValue() == 3; }))
        << double(Doc->Level()->GetValue());
    EXPECT_TRUE(WaitFor([this] { return Window->ToolButtonLevel[3]->isChecked(); }));

    int fields = 0;
    int part = 0;
    for (TAutoAlignGroupBox* group : Window->AutoAlignGroupBoxMain->findChildren<TAutoAlignGroupBox*>(
             QString(), Qt::FindDirectChildrenOnly)) {
        ExtCalcControls::MakeControlVisible(group, true, true);
        QApplication::processEvents();
        EXPECT_TRUE(Window->grab().save(Artefact(QStringLiteral("regression-page-%1.png").arg(++part))));
        fields += WindowOnScreenChecks::CheckFieldsInView(Window.get(), page, "page");
    }
    EXPECT_GE(fields, 15);
    ExpectButtonsWhole(page);

    // The range dialog.
    Doc->SetLowerBound(0);
    Doc->SetUpperBound(4);
    {
        TSelectionTestDialog dialog(Window.get());
        dialog.InitRgression(Doc);
        dialog.show();
        dialog.activateWindow();
        ASSERT_TRUE(WaitFor([&] { return dialog.isActiveWindow(); }));
        QApplication::processEvents();
        EXPECT_TRUE(dialog.grab().save(Artefact(QStringLiteral("regression-range.png"))));
        EXPECT_GT(WindowOnScreenChecks::CheckFieldsInView(&dialog, &dialog, "range"), 2);
        // "Startwert", "Obere Grenze", "Schrittweite" read whole beside the fields.
        for (TCalcNumContainer* f : {dialog.CalcNumContainerLowerBound,
                                     dialog.CalcNumContainerUpperBound, dialog.CalcNumContainerStep}) {
            EXPECT_FALSE(f->LongCaption().isEmpty());
            EXPECT_EQ(f->PaintedLongCaption(), f->LongCaption()) << f->objectName().toStdString();
        }
        EXPECT_EQ(ClippedBy(dialog.CalcLabel1, &dialog), QString());
        EXPECT_GE(dialog.CalcLabel1->width(), dialog.CalcLabel1->sizeHint().width());
        ExpectButtonsWhole(&dialog);
        // Typing a step reaches the range.
        TCalcNumEdit* step = dialog.CalcNumContainerStep->CalcNumEdit();
        QTest::mouseClick(step, Qt::LeftButton, {}, QPoint(step->MaxLeftMargin() + 4, step->height() / 2));
        ASSERT_TRUE(WaitFor([step] { return step->hasFocus(); }));
        QTest::keyClick(step, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(step, QStringLiteral("0.25"));
        QTest::keyClick(step, Qt::Key_Tab);
        EXPECT_TRUE(WaitFor([&] { return dialog.CMDummy()->Step()->GetDisplayValue() == 0.25; }));
        // Tab goes from the start value down the fields.
        TCalcNumEdit* lower = dialog.CalcNumContainerLowerBound->CalcNumEdit();
        TCalcNumEdit* upper = dialog.CalcNumContainerUpperBound->CalcNumEdit();
        QTest::mouseClick(lower, Qt::LeftButton, {}, QPoint(lower->MaxLeftMargin() + 4, lower->height() / 2));
        ASSERT_TRUE(WaitFor([lower] { return lower->hasFocus(); }));
        QTest::keyClick(lower, Qt::Key_Tab);
        EXPECT_TRUE(WaitFor([upper] { return upper->hasFocus(); }));
        QTest::keyClick(upper, Qt::Key_Tab);
        EXPECT_TRUE(WaitFor([step] { return step->hasFocus(); }));
        EXPECT_TRUE(dialog.ButtonOk->isEnabled());
    }

    // The properties dialog.
    {
        TFormXYProperties dialog(Window.get());
        dialog.setWindowTitle(QStringLiteral("Eigenschaften von Parameter X"));
        dialog.Initialize(Doc->x());
        dialog.show();
        dialog.activateWindow();
        ASSERT_TRUE(WaitFor([&] { return dialog.isActiveWindow(); }));
        QApplication::processEvents();
        EXPECT_TRUE(dialog.grab().save(Artefact(QStringLiteral("regression-properties.png"))));
        for (QLabel* label : dialog.findChildren<QLabel*>()) {
            if (!label->isVisibleTo(&dialog) || label->text().isEmpty()) continue;
            EXPECT_EQ(ClippedBy(label, &dialog), QString()) << label->text().toStdString();
            EXPECT_GE(label->width(), label->sizeHint().width()) << label->text().toStdString();
        }
        EXPECT_GE(WindowOnScreenChecks::CheckFieldsInView(&dialog, &dialog, "properties"), 1);
        EXPECT_EQ(dialog.CalcNumContainer1->PaintedLongCaption(), Doc->x()->GetCaption());
        ExpectButtonsWhole(&dialog);
        dialog.EditCaption->setFocus();
        ASSERT_TRUE(WaitFor([&] { return dialog.EditCaption->hasFocus(); }));
        QTest::keyClick(dialog.EditCaption, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(dialog.EditCaption, QStringLiteral("Hub"));
        QTest::keyClick(dialog.EditCaption, Qt::Key_Tab);
        EXPECT_TRUE(WaitFor([&] { return Doc->x()->GetCaption() == QStringLiteral("Hub"); }));
        EXPECT_TRUE(dialog.EditShortCaption->hasFocus());
    }
    EXPECT_TRUE(Boxes.isEmpty()) << Boxes.join(u'\n').toStdString();
}
