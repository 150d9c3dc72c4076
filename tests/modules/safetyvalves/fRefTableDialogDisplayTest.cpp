// The pressure-class, nominal-size and material dialogs of the safety-valve
// database as a person sees them on a real X display: every control shown
// whole, labels not cut, fields wide enough for their values, typing
// reaching the fields and the grid, a sane Tab order; one picture of each
// dialog as an artefact.
#include "modules/safetyvalves/fNewDNSiV.h"
#include "modules/safetyvalves/fNewPNSiV.h"
#include "modules/safetyvalves/fSelMaterial.h"

#include "base/controls/DBGridModel.h"
#include "base/controls/YRKExtCtrlsDataSet.h"
#include "tests/modules/safetyvalves/RefTableDialogOnScreen.h"
#include "tests/modules/safetyvalves/SafetyValveSelectionDatabase.h"
#include "tests/modules/safetyvalves/SiVExchangeFixture.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFont>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QToolBar>

#include <string>

// Kept apart from the names of the test sources compiled with it in one unit.
namespace fRefTableDialogDisplayTest {

namespace {

using namespace RefTableDialogOnScreen;

// Fixture over a seeded in-memory database. A test opens its dialog as a local object, so the
// dialog is gone before the tables and the message-box recorder it works with.
class SiVReferenceDialogsOnScreen : public ::testing::Test {
protected:
    // The arguments are identifier, standard, name and value. PN 40 is thus entry 2 of standard 1,
    // the number the editor test looks up after the rename. Each table also gets an entry of
    // standard 2, which a dialog set to standard 1 has to leave out of its grid.
    void SetUp() override {
        Db.PressureClass(1, 1, "PN 16", 16);
        Db.PressureClass(2, 1, "PN 40", 40);
        Db.PressureClass(3, 2, "Class 150", 20);
        Db.Size(1, 1, "DN 25", 25);
        Db.Size(2, 2, "1\"", 25.4);
        Db.Size(3, 1, "DN 150", 150);
        Db.Material(1, "Stainless steel 1.4571", "Edelstahl 1.4571");
        Db.Material(2, "Cast iron", "Grauguss");
    }
    SafetyValveSelectionTest::TSelectionDatabase Db;
    // Collects the texts of the message boxes, so an empty list at the end of a test shows that no
    // entry was refused.
    SiVExchangeFixture::TBoxAnswers Boxes;
};

// The conversion case: standard and name come from the caller and the person types the missing
// value. A refused entry would show up in the recorded box texts, which are printed on failure.
TEST_F(SiVReferenceDialogsOnScreen, ThePressureClassDialogShowsItsControlsWholeAndTakesTyping) {
    FLUVON_RUN_ON_X_DISPLAY();
    UseTestFont();
    TFormNewPNSiV form;
    form.SetPNStandardID(1);
    form.SetPNText(QStringLiteral("PN 63"));
    ShowAndWait(form);
    EXPECT_GT(CheckControls(form, "PN conversion"), 8);
    SavePicture(form, QStringLiteral("fNewPNSiV.png"));
    // "Hinzufuegen" waits for a value; the standard is fixed.
    EXPECT_EQ(TabOrder(form.EditName(), 5),
              (QStringList{"EditValue", "cxGrid", "ButtonDB", "ButtonCancel", "EditName"}));
    form.EditValue()->setFocus();
    // Focus arrives through the window system some time after setFocus. The keys go to whatever
    // widget has the focus, so typing before this wait could reach another control or none.
    ASSERT_TRUE(WindowOnScreenChecks::WaitFor([&] { return form.EditValue()->hasFocus(); }));
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("63"));
    EXPECT_TRUE(form.ButtonNew()->isEnabled());
    QTest::mouseClick(form.ButtonNew(), Qt::LeftButton);
    // In conversion mode a successful entry closes the dialog, so one mouse click is enough to
    // reach Accepted.
    EXPECT_EQ(form.result(), QDialog::Accepted);
    EXPECT_TRUE(Boxes.Texts.isEmpty()) << Boxes.Texts.join(u'\n').toStdString();
    EXPECT_TRUE(Db.DB->SIVPNTable->Locate("PNName", "PN 63"));
}

// Renames a pressure class with real key strokes in the grid, then takes the change back.
TEST_F(SiVReferenceDialogsOnScreen, ThePressureClassEditorTakesTypingInTheGrid) {
    FLUVON_RUN_ON_X_DISPLAY();
    UseTestFont();
    TFormNewPNSiV form;
    form.SetEditFromValveDbEditor(true);
    form.SetPNStandardID(1);
    ShowAndWait(form);
    EXPECT_GT(CheckControls(form, "PN editor"), 8);
    SavePicture(form, QStringLiteral("fNewPNSiV-editor.png"));
    TClientDataSet* pn = Db.DB->SIVPNTable;
    ASSERT_TRUE(pn->Locate("PNName", "PN 40"));
    // Record numbers start at 1 and model rows at 0. Under standard 1 the grid holds PN 16 and PN
    // 40 sorted by value, so PN 40 is record 2 and row 1.
    const int row = pn->RecNo() - 1;
    form.ActionEdit()->trigger();
    ASSERT_TRUE(form.Editing());
    QTableView* grid = form.Grid();
    grid->setFocus();
    grid->setCurrentIndex(form.Model()->index(row, 0));
    ASSERT_TRUE(WindowOnScreenChecks::WaitFor([&] { return grid->hasFocus(); }));
    // F2 opens the cell's editor, which then takes the focus, so the following keys are sent to
    // the focus widget and not to the grid. Ctrl+A selects the old text; without it the new name
    // would be added to "PN 40" instead of replacing it.
    QTest::keyClick(grid, Qt::Key_F2);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("PN 64"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    // The return key ends the cell, and the dialog leaves its editing state after that. The table
    // is read once this has happened.
    ASSERT_TRUE(WindowOnScreenChecks::WaitFor([&] { return !form.Editing(); }));
    TClientDataSet all;
    // A cloned cursor with reset has its own position and no filter. The row is found by
    // identifier because its name has just changed.
    all.CloneCursor(pn, true);
    ASSERT_TRUE(all.Locate("PressureClassId", 2));
    EXPECT_EQ(all.FieldByName("PNName")->AsString(), QStringLiteral("PN 64"));
    EXPECT_TRUE(Boxes.Texts.isEmpty()) << Boxes.Texts.join(u'\n').toStdString();
    form.reject();
    // Closing the dialog and taking its changes back are separate calls; the rename is still in
    // the table until this one.
    form.UndoChanges();
}

// Runs both modes over the same input. The value 300.125 has more digits than the seeded sizes, so
// a field too narrow for it is noticed.
TEST_F(SiVReferenceDialogsOnScreen, TheNominalSizeDialogShowsValueAndUnitWhole) {
    FLUVON_RUN_ON_X_DISPLAY();
    UseTestFont();
    for (const bool editor : {false, true}) {
        SCOPED_TRACE(editor ? "editor" : "conversion");
        TFormNewDNSiV form;
        if (editor) form.SetEditFromValveDbEditor(true);
        form.SetStandardID(1);
        form.SetDNText(QStringLiteral("DN 300"));
        form.SetDNValue(300.125);
        ShowAndWait(form);
        EXPECT_GT(CheckControls(form, editor ? "DN editor" : "DN conversion"), 8);
        SavePicture(form, editor ? QStringLiteral("fNewDNSiV-editor.png")
                                 : QStringLiteral("fNewDNSiV.png"));
        form.EditName()->setFocus();
        ASSERT_TRUE(WindowOnScreenChecks::WaitFor([&] { return form.EditName()->hasFocus(); }));
        // Typing replaces a selection. Without it "DN 350" would be added to the "DN 300" set
        // above.
        form.EditName()->selectAll();
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("DN 350"));
        EXPECT_EQ(form.DNText(), QStringLiteral("DN 350"));
        // The button needs a name and a value; the value is still the 300.125 set before showing.
        EXPECT_TRUE(form.ButtonNew()->isEnabled());
        form.reject();
    }
}

TEST_F(SiVReferenceDialogsOnScreen, TheMaterialDialogShowsItsChoicesWhole) {
    FLUVON_RUN_ON_X_DISPLAY();
    UseTestFont();
    TFormSelMaterial form;
    ShowAndWait(form);
    EXPECT_GT(CheckControls(form, "Material"), 5);
    form.EditMaterial()->setFocus();
    ASSERT_TRUE(WindowOnScreenChecks::WaitFor([&] { return form.EditMaterial()->hasFocus(); }));
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("1.4408"));
    EXPECT_EQ(form.MaterialName(), QStringLiteral("1.4408"));
    EXPECT_TRUE(form.ButtonNew()->isEnabled());
    // Checked after typing, because the text is what enables the first button. The button that
    // takes the chosen material is not in the order, as nothing has been chosen in the combo box
    // yet.
    EXPECT_EQ(TabOrder(form.EditMaterial(), 3),
              (QStringList{"ButtonNew", "ComboMaterial", "ButtonSkip"}));
    SavePicture(form, QStringLiteral("fSelMaterial.png"));
    form.reject();
}

} // namespace

} // namespace fRefTableDialogDisplayTest
