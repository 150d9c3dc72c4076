// The valve edit window and the valve curves as a person meets them: opened
// from the control-valve window by its commands, on a real X display. Every
// field of the edit window shows whole with its unit, its curve tool bars
// are whole, hidden rows leave no gaps, typing reaches the record and Tab
// goes down the fields; the curves open on their overview with every chart
// whole. Pictures are left in the build's test-artefacts folder, two of
// them also drawn offscreen.
#include "windows/controlvalves/fEditValve.h"

#include "base/controls/YRKExtCtrlsChart.h"
#include "core/controls/AAGroupBox.h"
#include "core/controls/ExtCalcControls.h"
#include "core/controls/ExtCalcControlsField.h"
#include "core/framework/CompCalcLinkParameters.h"
#include "modulebase/UDBControlValveInterface.h"
#include "modules/controlvalves/MCMControlValves.h"
#include "modules/controlvalves/MCMaValve.h"
#include "modules/controlvalves/SCMaValve.h"
#include "tests/XvfbDisplay.h"
#include "tests/windows/WindowOnScreenChecks.h"
#include "tests/windows/controlvalves/CVWindowTestWindow.h"
#include "windows/controlvalves/fShowAllControlValveFunctions.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QPushButton>
#include <QScrollArea>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>

namespace {

using WindowOnScreenChecks::ClippedBy;
using WindowOnScreenChecks::WaitFor;

QString Artefact(const QString& Name) {
    return QDir(XvfbDisplay::ArtefactFolder()).filePath(Name);
}

// The control-valve window whose dialogs the test looks at instead of
// waiting for the user.
class TCVScreenWindow : public TCVTestWindow {
public:
    // Called from ExecuteDialog while the dialog still exists, so a test does its looking in here.
    // Left empty, the dialog is only counted and turned down.
    std::function<void(QDialog&)> OnDialog;
    std::function<void(TFormShowAllControlValveFunctions&)> OnCurves;
    // Both counts let a test prove that its callback ran. The expectations live inside the
    // callbacks, so a command that opened nothing would otherwise pass without checking anything.
    int Dialogs = 0;
    int Curves = 0;

protected:
    // Takes the place of the modal loop: nothing is shown here, so a callback that needs the
    // dialog on screen shows it itself. The answer is Rejected whatever the callback did.
    int ExecuteDialog(QDialog& Dialog) override {
        ++Dialogs;
        if (OnDialog) OnDialog(Dialog);
        return QDialog::Rejected;
    }
    int ExecuteValveCurves(TFormShowAllControlValveFunctions& Form) override {
        ++Curves;
        if (OnCurves) OnCurves(Form);
        return QDialog::Rejected;
    }
};

class ValveWindowsOnScreen : public ::testing::Test {
protected:
    // Runs before each test, so each one gets its own window and document and no typed value
    // carries over to the next.
    void SetUp() override {
        window = std::make_unique<TCVScreenWindow>();
        window->EnterLiquidCase();
        // An xT curve beside the characteristic: the curves have two charts.
        tValveDescription* valve =
            window->Document->MCMControlValves1()->ValveType()->GetValveDescription();
        taPolynom k{};
        k[0] = 0.75L;
        k[1] = -0.1L;
        valve->ValveFunction(vmXt).LoadByHand(k, false, 1, 0, fnPolynomial1);
        valve->ValveFunction(vmXt).SetPropertyId(vmXt);
        // Comes after the xT curve is loaded, so that the calculation the windows open on already
        // includes it.
        window->Document->Calculate();
    }
    // Returns void because ASSERT_TRUE leaves the function with a bare return. The window has to
    // be active before any typing, since a field in an inactive window does not get keyboard
    // focus.
    static void Activate(QWidget& W) {
        W.show();
        W.activateWindow();
        ASSERT_TRUE(WaitFor([&] { return W.isActiveWindow(); }));
        QApplication::processEvents();
    }
    std::unique_ptr<TCVScreenWindow> window;
};

// The visible children of a group, top to bottom, neither overlap nor
// leave an empty band higher than a field between them.
void ExpectNoGaps(TAutoAlignGroupBox* Group, const std::string& Name) {
    QList<QWidget*> shown;
    // Direct children only: an editor nested inside a row has coordinates relative to that row and
    // would upset the comparison.
    for (QWidget* w : Group->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        if (w->isVisibleTo(Group) && w->height() > 4 && w->y() > 18) shown << w;
    // findChildren gives no order by position, and the loop below compares each row with those
    // above it.
    std::sort(shown.begin(), shown.end(), [](QWidget* a, QWidget* b) { return a->y() < b->y(); });
    // -1 means no row seen yet, so the first row is not measured against anything.
    int bottom = -1;
    for (QWidget* w : shown) {
        // bottom() is the last pixel row inside a widget. With a row at y 20 and height 21, bottom
        // is 40: the next may start at 41 to 55, while 40 counts as an overlap and 56 as a gap.
        // Two direct children side by side would fail too, so each row must be a single child.
        if (bottom >= 0) {
            EXPECT_LT(w->y() - bottom, 16) << Name << " gap above " << w->objectName().toStdString();
            EXPECT_GT(w->y(), bottom) << Name << " " << w->objectName().toStdString()
                                      << " overlaps the row above";
        }
        // The maximum keeps the lowest edge so far, so a short widget beside a tall one cannot
        // pull the mark back up.
        bottom = std::max(bottom, w->geometry().bottom());
    }
}

} // namespace

TEST_F(ValveWindowsOnScreen, TheValveEditWindowFromTheValveCommand) {
    FLUVON_RUN_ON_X_DISPLAY();
    int fields = 0;
    // The callback runs inside trigger() below, so capturing the local count by reference is
    // sound. A failed ASSERT leaves only the callback; the checks after trigger() still run.
    window->OnDialog = [&](QDialog& Dialog) {
        auto* form = qobject_cast<TFormEditValve*>(&Dialog);
        ASSERT_NE(form, nullptr);
        form->resize(form->width(), 900);
        Activate(*form);
        EXPECT_TRUE(form->grab().save(Artefact(QStringLiteral("fEditValve-screen.png"))));
        // Fixed in width: as wide as its fields and their scroll bar.
        EXPECT_EQ(form->minimumWidth(), form->maximumWidth());
        auto* scroll = form->findChild<QScrollArea*>();
        ASSERT_NE(scroll, nullptr);
        QWidget* content = scroll->widget();
        EXPECT_LE(content->x() + content->width(), scroll->viewport()->width())
            << "no field beyond the right edge";

        // Raised only for visible groups, so the pictures are numbered from 1 without holes.
        int part = 0;
        for (TAutoAlignGroupBox* group : content->findChildren<TAutoAlignGroupBox*>(
                 QString(), Qt::FindDirectChildrenOnly)) {
            if (!group->isVisibleTo(form)) continue;
            ExtCalcControls::MakeControlVisible(group, false, true);
            scroll->ensureWidgetVisible(group, 0, 0);
            // Lets the scrolling and layout take effect before the picture is taken and the fields
            // are measured.
            QApplication::processEvents();
            const std::string name = group->objectName().toStdString();
            EXPECT_TRUE(form->grab().save(
                Artefact(QStringLiteral("fEditValve-screen-%1.png").arg(++part))));
            fields += WindowOnScreenChecks::CheckFieldsInView(form, content, name);
            ExpectNoGaps(group, name);
            // The curve tool bars: whole in their group, every button shown.
            for (QToolBar* bar : group->findChildren<QToolBar*>()) {
                if (!bar->isVisibleTo(form)) continue;
                EXPECT_EQ(ClippedBy(bar, group), QString()) << name;
                for (QAction* action : bar->actions()) {
                    // A tool bar that is too narrow hides the buttons that do not fit, so
                    // visibility shows the overflow and the width check below catches a button
                    // that is shown but squeezed.
                    QWidget* button = bar->widgetForAction(action);
                    ASSERT_NE(button, nullptr) << action->text().toStdString();
                    EXPECT_TRUE(button->isVisible())
                        << name << " " << action->text().toStdString() << " in the overflow";
                    EXPECT_GE(button->width(), button->sizeHint().width())
                        << action->text().toStdString();
                }
            }
        }
        // Typing reaches the record.
        TCalcNumContainer* stroke = nullptr;
        for (TCalcNumContainer* f : content->findChildren<TCalcNumContainer*>())
            if (f->CalcItemName() == QStringLiteral("Stroke")) stroke = f;
        ASSERT_TRUE(stroke && stroke->CalcNumEdit());
        ExtCalcControls::MakeControlVisible(stroke, true, true);
        scroll->ensureWidgetVisible(stroke);
        QApplication::processEvents();
        TCalcNumEdit* edit = stroke->CalcNumEdit();
        // Clicks 4 pixels past the left margin at mid height: a margin of 60 gives x = 64.
        QTest::mouseClick(edit, Qt::LeftButton, {},
                          QPoint(edit->MaxLeftMargin() + 4, edit->height() / 2));
        ASSERT_TRUE(WaitFor([edit] { return edit->hasFocus(); }));
        // Selects the old text so that 42 replaces it; otherwise the digits would be added to what
        // was there.
        QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(edit, QStringLiteral("42"));
        // Serves two checks: it leaves the field, after which the record is read, and it moves the
        // focus, which is looked at further down.
        QTest::keyClick(edit, Qt::Key_Tab);
        // Looked up through the form's valve component and not through the edit, so the check sees
        // more than the text on screen.
        auto* value = qobject_cast<TCalcParameter*>(
            form->SCMaValve1()->CalcItemByName(QStringLiteral("Stroke")));
        EXPECT_TRUE(WaitFor([value] { return value->GetDisplayValue() == 42; }))
            << double(value->GetDisplayValue());
        // Tab went on down the fields of the group.
        QWidget* next = QApplication::focusWidget();
        ASSERT_NE(next, nullptr);
        EXPECT_NE(next, edit);
        EXPECT_TRUE(content->isAncestorOf(next)) << "Tab stays among the fields";
        // Both positions are mapped to the content widget because the fields may have different
        // parents. Equal heights pass, so the next field may be in the same row.
        EXPECT_GE(next->mapTo(content, QPoint()).y(), edit->mapTo(content, QPoint()).y())
            << next->metaObject()->className();
        form->ButtonCancelClick();
    };
    window->ActionEditValve->trigger();
    EXPECT_EQ(window->Dialogs, 1);
    // Guards against a hollow pass: with no visible groups the loop would check nothing.
    EXPECT_GE(fields, 40);
}

TEST_F(ValveWindowsOnScreen, TheValveCurvesFromTheCurvesCommand) {
    FLUVON_RUN_ON_X_DISPLAY();
    window->OnCurves = [&](TFormShowAllControlValveFunctions& Form) {
        Activate(Form);
        EXPECT_TRUE(Form.grab().save(Artefact(QStringLiteral("fShowAllControlValveFunctions-screen.png"))));
        // Read before any click, so it tests the tab the form opens on.
        EXPECT_EQ(Form.ActiveTabNo(), TFormShowAllControlValveFunctions::cTabOverview);
        for (TYRKChart* chart : {Form.YRKChartCharacteristic, Form.YRKChartValveFactors}) {
            EXPECT_TRUE(chart->isVisible());
            EXPECT_EQ(ClippedBy(chart, Form.cxTabSheetOverView), QString());
        }
        // The tab captions read whole.
        QTabBar* tabs = Form.cxPageControl1->tabBar();
        for (int i = 0; i < tabs->count(); ++i) {
            if (!tabs->isTabVisible(i)) continue;
            // The bare text width is a lower bound, without the tab's padding; a narrower tab must
            // cut its caption.
            EXPECT_GE(tabs->tabRect(i).width(),
                      tabs->fontMetrics().horizontalAdvance(tabs->tabText(i)))
                << tabs->tabText(i).toStdString();
        }
        // A chart's tab shows it alone.
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(1).center());
        ASSERT_TRUE(WaitFor([&] { return Form.ActiveTabNo() == 1; }));
        QApplication::processEvents();
        EXPECT_TRUE(Form.grab().save(Artefact(QStringLiteral("fShowAllControlValveFunctions-screen-2.png"))));
        EXPECT_TRUE(Form.YRKChartValveFactors->isVisible());
        // The same chart object that was checked on the overview must now span the page, give or
        // take 4 pixels: on a page 800 wide, at least 796.
        EXPECT_GE(Form.YRKChartValveFactors->width(), Form.cxPageControl1->currentWidget()->width() - 4);
        EXPECT_EQ(ClippedBy(Form.ButtonOk, &Form), QString());
    };
    window->ActionShowValveCurves->trigger();
    EXPECT_EQ(window->Curves, 1);
}

// Sends no clicks or keys and does not wait for activation; it only shows, draws and hides each
// window.
TEST_F(ValveWindowsOnScreen, OffscreenPicturesOfBothWindows) {
    window->OnDialog = [&](QDialog& Dialog) {
        Dialog.resize(Dialog.width(), 900);
        Dialog.show();
        // Handles the pending show and layout events so that the picture has the final sizes.
        QApplication::processEvents();
        const QImage picture = Dialog.grab().toImage();
        ASSERT_FALSE(picture.isNull());
        EXPECT_TRUE(picture.save(Artefact(QStringLiteral("fEditValve-offscreen.png"))));
        Dialog.hide();
    };
    window->OnCurves = [&](TFormShowAllControlValveFunctions& Form) {
        Form.show();
        QApplication::processEvents();
        const QImage picture = Form.grab().toImage();
        ASSERT_FALSE(picture.isNull());
        EXPECT_TRUE(picture.save(Artefact(QStringLiteral("fShowAllControlValveFunctions-offscreen.png"))));
        Form.hide();
    };
    // Each trigger() returns after its callback has hidden the window, so the two are drawn one
    // after the other.
    window->ActionEditValve->trigger();
    window->ActionShowValveCurves->trigger();
    EXPECT_EQ(window->Dialogs, 1);
    EXPECT_EQ(window->Curves, 1);
}
