// The substance editor on a real X display: no label, column header or
// status text is cut, every constant's field holds its value and unit, a
// value typed into the critical temperature reaches the constants module,
// and the curve bars of the detailed view are whole and run from the keys.
#include "tests/XvfbDisplay.h"
#include "tests/editors/propertydb/PropertyDbEditorFixture.h"
#include "tests/windows/WindowOnScreenChecks.h"

#include "core/controls/AAGroupBox.h"
#include "core/controls/ExtCalcControlsField.h"
#include "core/controls/ItemControls.h"
#include "core/framework/CompCalcLinkParameters.h"
#include "tests/TestWait.h"

#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QScrollArea>
#include <QTest>
#include <QToolButton>

#include <cmath>

using WindowOnScreenChecks::WaitFor;

// Each of the two tests opens one window through the fixture and lets the layout settle before it
// measures anything: fill, resize, show, wait for exposure, activate, wait for activation, process
// events. A text counts as uncut when its widget is at least as wide as the text in the widget's
// own font. The key steps come last, since focus only works in an active window. Both tests end by
// saving a picture of the window to the artefact folder.
TEST_F(PropertyDbEditorTest, OnDisplayNothingIsCutAndTypingReachesTheConstants) {
    FLUVON_RUN_ON_X_DISPLAY();
    // The application font is set before the window opens, so that the layout and the measured
    // widths use the same font and size.
    QApplication::setFont(QFont(QStringLiteral("DejaVu Sans"), 9));
    TProbe& f = Open();
    f.SetLanguageFilter(false);
    Show(QStringLiteral("Xylene"));
    f.resize(1100, 760);
    f.show();
    ASSERT_TRUE(TestWait::Exposed(&f));
    f.activateWindow();
    ASSERT_TRUE(TestWait::Active(&f));
    QApplication::processEvents();

    for (QLabel* label : f.findChildren<QLabel*>()) {
        // A label on a hidden part of the form may never have been laid out, so its width would
        // mean nothing.
        if (!label->isVisibleTo(&f) || label->text().isEmpty()) continue;
        EXPECT_GE(label->width(), label->fontMetrics().horizontalAdvance(label->text()))
            << label->text().toStdString();
    }
    QHeaderView* head = f.cxGridAlias->horizontalHeader();
    for (int c = 0; c < f.cxGridAlias->model()->columnCount(); ++c) {
        const QString caption = f.cxGridAlias->model()->headerData(c, Qt::Horizontal).toString();
        EXPECT_GE(head->sectionSize(c), head->fontMetrics().horizontalAdvance(caption))
            << caption.toStdString();
        // The column must hold its widest cell too, not only its caption.
        for (int r = 0; r < f.cxGridAlias->model()->rowCount(); ++r) {
            const QString text = f.cxGridAlias->model()->index(r, c).data().toString();
            EXPECT_GE(f.cxGridAlias->columnWidth(c), f.cxGridAlias->fontMetrics().horizontalAdvance(text))
                << text.toStdString();
        }
    }
    TYRKdxStatusBar* bar = f.StatusBar1;
    for (int p = 0; p < bar->PanelCount(); ++p) {
        const QString text = bar->Panels(p)->Text();
        if (text.isEmpty()) continue;
        EXPECT_GE(bar->PanelRect(p).width(), bar->fontMetrics().horizontalAdvance(text))
            << text.toStdString();
        // A panel can be wide enough for its text and still run out past the end of the bar, so
        // its right edge is checked as well.
        EXPECT_LE(bar->PanelRect(p).right(), bar->width()) << text.toStdString();
    }
    EXPECT_GE(WindowOnScreenChecks::CheckFieldsInView(&f, f.GroupConstants, "Stoffkonstanten"), 10);
    WindowOnScreenChecks::CheckFieldsInView(&f, f.GroupAuthors, "Erfasserdaten");

    TMCMSubstanceConstants* m = f.SCMSubstanceConstants1->GetMainCalcModuleProConst();
    // The field is found through the item it is bound to, not by an object name. Without a match
    // tc stays null and the test stops before using it.
    TCalcNumContainer* tc = nullptr;
    for (TCalcNumContainer* field : f.GroupConstants->findChildren<TCalcNumContainer*>())
        if (ItemControls::ItemOfControl(field) == m->Tc()) tc = field;
    ASSERT_NE(tc, nullptr);
    TCalcNumEdit* edit = tc->CalcNumEdit();
    ASSERT_NE(edit, nullptr);
    edit->setFocus();
    ASSERT_TRUE(WaitFor([edit] { return edit->hasFocus(); }));
    // With the old value selected, the first key replaces it; otherwise the digits would be
    // inserted into the existing text.
    edit->selectAll();
    QTest::keyClicks(edit, QStringLiteral("343.6"));
    QTest::keyClick(edit, Qt::Key_Tab);
    // The value is polled after Tab leaves the field, and compared with a tolerance because 343.6
    // has no exact binary form.
    EXPECT_TRUE(WaitFor([m] { return std::abs(double(m->Tc()->GetValue()) - 343.6) < 1E-9; }))
        << double(m->Tc()->GetValue());
    EXPECT_TRUE(f.DataChanged());
    EXPECT_EQ(bar->Panels(3)->Text(), u"Geaendert");
    f.grab().save(
        QDir(XvfbDisplay::ArtefactFolder()).filePath(QStringLiteral("property-db-editor.png")));
}

TEST_F(PropertyDbEditorTest, OnDisplayTheCurveBarsShowUncutAndTheKeyboardRunsEachButton) {
    FLUVON_RUN_ON_X_DISPLAY();
    QApplication::setFont(QFont(QStringLiteral("DejaVu Sans"), 9));
    TProbe& f = Open();
    Show(QStringLiteral("Aniline"));
    f.GroupCurvesLiq->SetDetailLevel(dlHigh);
    f.GroupCurvesGas->SetDetailLevel(dlHigh);
    f.resize(1100, 1150);
    f.show();
    ASSERT_TRUE(TestWait::Exposed(&f));
    f.activateWindow();
    ASSERT_TRUE(TestWait::Active(&f));
    QApplication::processEvents();
    auto* scroll = f.findChild<QScrollArea*>(QStringLiteral("ScrollBoxConstants"));
    ASSERT_NE(scroll, nullptr);
    for (const TFormPropertyDbEditor::TCurvePanel& p : f.CurvePanels) {
        SCOPED_TRACE(f.CurveText(p.Pi).toStdString());
        scroll->ensureWidgetVisible(p.Bar, 0, 0);
        // Scrolling moves the bar, so pending events run before its visibility and clipping are
        // judged.
        QApplication::processEvents();
        ASSERT_TRUE(p.Bar->isVisible());
        for (QLabel* label : p.Bar->findChildren<QLabel*>())
            EXPECT_GE(label->width(), label->fontMetrics().horizontalAdvance(label->text()));
        for (QToolButton* b : p.Bar->findChildren<QToolButton*>()) {
            EXPECT_EQ(WindowOnScreenChecks::ClippedBy(b, scroll->widget()), QString())
                << b->objectName().toStdString();
            EXPECT_GE(b->width(), b->fontMetrics().horizontalAdvance(b->text()));
        }
    }
    // Tab walks the buttons of a bar in order, and Space runs the one it reached.
    const TFormPropertyDbEditor::TCurvePanel* density = f.CurvePanel(piRhoL);
    QList<QToolButton*> buttons = density->Bar->findChildren<QToolButton*>();
    // The buttons are addressed by index from here on, so the count is settled first.
    ASSERT_EQ(buttons.size(), 4);
    scroll->ensureWidgetVisible(density->Bar, 0, 0);
    // "Neu" is disabled for a stored curve: the walk starts at "Loeschen".
    EXPECT_FALSE(buttons[0]->isEnabled());
    buttons[1]->setFocus();
    ASSERT_TRUE(WaitFor([&] { return buttons[1]->hasFocus(); }))
        << buttons[1]->objectName().toStdString() << " enabled " << buttons[1]->isEnabled()
        << " policy " << int(buttons[1]->focusPolicy()) << " visible " << buttons[1]->isVisible()
        << " active " << f.isActiveWindow();
    QStringList reached;
    // The name is recorded before Tab is sent, so round 0 gives the delete button itself and
    // rounds 1 and 2 the next two. Round 3 records where focus goes after the bar, which the
    // comparison leaves out.
    for (int i = 0; i < 4; ++i) {
        QWidget* focus = QApplication::focusWidget();
        reached << (focus ? focus->objectName() : QString());
        QTest::keyClick(focus ? focus : &f, Qt::Key_Tab);
    }
    EXPECT_EQ(reached.mid(0, 3), (QStringList{"ToolButtonDeleteRhoLCurve", "ToolButtonShowRhoLCurve",
                                             "ToolButtonEditRhoLCurve"}));
    // The answer must be queued before Space, because that key already raises the question.
    Answers = {mrNo};
    buttons[1]->setFocus();
    QTest::keyClick(buttons[1], Qt::Key_Space);
    EXPECT_EQ(Messages.value(0), u"Soll die ausgewaehlte Funktion geloescht werden?");
    buttons[2]->setFocus();
    QTest::keyClick(buttons[2], Qt::Key_Space);
    EXPECT_EQ(f.ShownFunctions, 1);
    buttons[3]->setFocus();
    QTest::keyClick(buttons[3], Qt::Key_Space);
    EXPECT_EQ(f.Regressions, 1);
    // On an empty list value(0) gives a null pointer, which the next check catches.
    QToolButton* viscosityNew = f.CurvePanel(piEtaL)->Bar->findChildren<QToolButton*>().value(0);
    ASSERT_NE(viscosityNew, nullptr);
    scroll->ensureWidgetVisible(viscosityNew);
    viscosityNew->setFocus();
    QTest::keyClick(viscosityNew, Qt::Key_Space);
    // The counter runs on from the edit button's 1. A disabled button would ignore Space and leave
    // it there, so 2 also shows that this first button is enabled, unlike the one in the density
    // bar.
    EXPECT_EQ(f.Regressions, 2);
    scroll->ensureWidgetVisible(f.GroupCurvesLiq, 0, 0);
    QApplication::processEvents();
    f.grab().save(QDir(XvfbDisplay::ArtefactFolder())
                      .filePath(QStringLiteral("property-db-editor-curves.png")));
}
