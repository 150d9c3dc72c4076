// The nominal-size and material dialogs of the rupture-disc database as a
// person sees them on a real X display: the DIN and ANSI fields wide enough
// for value and unit, no cut labels, typing reaching the fields and the
// grid; one picture of each dialog as an artefact.
#include "modules/rupturediscs/fRDNewDN.h"
#include "modules/rupturediscs/fRDNewMat.h"

#include "base/controls/DBGridModel.h"
#include "base/controls/YRKExtCtrlsDataSet.h"
#include "tests/modules/rupturediscs/RDSelectionDatabase.h"
#include "tests/modules/safetyvalves/RefTableDialogOnScreen.h"
#include "tests/modules/safetyvalves/SiVExchangeFixture.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>

// Kept apart from the names of the test sources compiled with it in one unit.
namespace fRDReferenceDialogsDisplayTest {

namespace {

using namespace RefTableDialogOnScreen;
using SiVExchangeFixture::Add;

// Shows the two dialogs with values that need room, checks their layout and then types through the
// real keyboard focus. Each test runs its dialog twice, first in its plain mode and then in editor
// mode, with a new form each time over the same tables. Values are set before the form is shown,
// so the layout check and the picture see filled fields. What is typed is read back from the
// dialog or, for the grid, from the table.
class RDReferenceDialogsOnScreen : public ::testing::Test {
protected:
    void SetUp() override {
        // ANSIOrigDNValue holds inches and ANSIDNValue the same size in millimetres: 1 × 25.4 =
        // 25.4 here, and 6 × 25.4 = 152.4 below.
        Add(Db.DB->RDDNTable, {{"NominalDiameterID", 1},
                               {"StandardID", 1},
                               {"DNName", "DN 25"},
                               {"DNValue", 25.0},
                               {"ANSIDNName", "1\""},
                               {"ANSIDNValue", 25.4},
                               {"ANSIOrigDNValue", 1.0}});
        // The size that the grid edit renames. The fixture assigns no disc to it, as a size in use
        // would refuse the edit outside maker mode.
        Add(Db.DB->RDDNTable, {{"NominalDiameterID", 2},
                               {"StandardID", 1},
                               {"DNName", "DN 150"},
                               {"DNValue", 150.0},
                               {"ANSIDNName", "6\""},
                               {"ANSIDNValue", 152.4},
                               {"ANSIOrigDNValue", 6.0}});
        Add(Db.DB->RDMaterial, {{"MaterialID", 1},
                                {"EnglishName", "Stainless steel 316L"},
                                {"GermanName", "Edelstahl 1.4404"},
                                {"TypicalMaxTemperature", 400.0},
                                {"TemperatureDependenceID", 0}});
    }
    RDSelectionTest::TSelectionDatabase Db;
    // Collects the texts of message boxes, so that a test can tell that none came up.
    SiVExchangeFixture::TBoxAnswers Boxes;
};

TEST_F(RDReferenceDialogsOnScreen, TheNominalSizeDialogShowsDINAndANSIWholeAndTakesTyping) {
    FLUVON_RUN_ON_X_DISPLAY();
    UseTestFont();
    for (const bool editor : {false, true}) {
        SCOPED_TRACE(editor ? "editor" : "conversion");
        TFormRDNewDN form;
        if (editor) form.SetEditFromValveDbEditor(true);
        form.SetDNText(QStringLiteral("DN 300"));
        // Several decimals here and in the inch value make the fields prove their width.
        form.SetDNValue(300.125);
        form.SetANSIDNText(QStringLiteral("12\""));
        form.SetANSIDNValue(12.0625);
        ShowAndWait(form);
        EXPECT_GT(CheckControls(form, editor ? "RD DN editor" : "RD DN conversion"), 10);
        SavePicture(form, editor ? QStringLiteral("fRDNewDN-editor.png")
                                 : QStringLiteral("fRDNewDN.png"));
        // The order runs through the DIN pair, then the ANSI pair, and ends at the button that
        // adds the size.
        EXPECT_EQ(TabOrder(form.EditName(), 4),
                  (QStringList{"EditValue", "EditANSIName", "EditANSIValue", "ButtonNew"}));
        form.EditANSIValue()->setFocus();
        // Under X the focus arrives some time after setFocus(). The keys below go to the
        // application's focus widget, which could still be another one or null without this wait.
        ASSERT_TRUE(
            WindowOnScreenChecks::WaitFor([&] { return form.EditANSIValue()->hasFocus(); }));
        // The field holds 12.0625; without the selection the digits would be added to it instead
        // of replacing it.
        form.EditANSIValue()->selectAll();
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("14"));
        EXPECT_DOUBLE_EQ(double(form.ANSIOrigDNValue()), 14);
        // The millimetres follow the typing without the field being left: 14 × 25.4 = 355.6.
        EXPECT_DOUBLE_EQ(double(form.ANSIDNValue()), 355.6);
        if (editor) {
            // Typing reaches a cell of the grid.
            TClientDataSet* dn = Db.DB->RDDNTable;
            // The edit action works on the table's current record, so the cursor has to stand on
            // size 2 before it is triggered.
            ASSERT_TRUE(dn->Locate("NominalDiameterID", 2));
            // RecNo() counts from 1, the rows of the model from 0.
            const int row = dn->RecNo() - 1;
            form.ActionEdit()->trigger();
            ASSERT_TRUE(form.Editing());
            QTableView* grid = form.Grid();
            grid->setFocus();
            grid->setCurrentIndex(form.Model()->index(row, 0));
            ASSERT_TRUE(WindowOnScreenChecks::WaitFor([&] { return grid->hasFocus(); }));
            // F2 opens the cell's editor, which takes the focus from the grid. That is why the
            // keys after it go to the focus widget and no longer to the grid.
            QTest::keyClick(grid, Qt::Key_F2);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("DN 160"));
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            // Return hands over the text, but the edit may end only after further events, so the
            // table is read after this wait.
            ASSERT_TRUE(WindowOnScreenChecks::WaitFor([&] { return !form.Editing(); }));
            // A clone searches with a position of its own and leaves the dialog's current record
            // where it is.
            TClientDataSet all;
            all.CloneCursor(dn, true);
            ASSERT_TRUE(all.Locate("NominalDiameterID", 2));
            EXPECT_EQ(all.FieldByName("DNName")->AsString(), QStringLiteral("DN 160"));
            EXPECT_TRUE(Boxes.Texts.isEmpty()) << Boxes.Texts.join(u'\n').toStdString();
            // The rename is already in the table at this point, so it is taken back before the
            // dialog closes.
            form.UndoChanges();
        }
        form.reject();
    }
}

TEST_F(RDReferenceDialogsOnScreen, TheMaterialDialogShowsItsFieldsWholeAndTakesTyping) {
    FLUVON_RUN_ON_X_DISPLAY();
    UseTestFont();
    for (const bool editor : {false, true}) {
        SCOPED_TRACE(editor ? "editor" : "conversion");
        TFormRDNewMat form;
        if (editor) form.SetEditFromValveDbEditor(true);
        form.SetEnglishName(QStringLiteral("Hastelloy C-276"));
        // Entry 6 of the temperature dependences, "Hastelloy C (6)".
        form.SetTDep(6);
        ShowAndWait(form);
        EXPECT_GT(CheckControls(form, editor ? "RD material editor" : "RD material"), 10);
        SavePicture(form, editor ? QStringLiteral("fRDNewMat-editor.png")
                                 : QStringLiteral("fRDNewMat.png"));
        // The German name was left empty on purpose: typing fills it with nothing to select first,
        // and the button can become enabled only through what is typed.
        form.EditGermanName()->setFocus();
        ASSERT_TRUE(
            WindowOnScreenChecks::WaitFor([&] { return form.EditGermanName()->hasFocus(); }));
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Hastelloy C-276"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        // Tab leads from the German name straight to the temperature, where the next keys land.
        EXPECT_EQ(QApplication::focusWidget(), form.EditValue());
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("450"));
        EXPECT_DOUBLE_EQ(double(form.TMax()), 450);
        // Both names and a temperature are there now, which is what the button waits for.
        EXPECT_TRUE(form.ButtonNew()->isEnabled());
        form.reject();
    }
}

} // namespace

} // namespace fRDReferenceDialogsDisplayTest
