// The safety-valve series window and the material window as a person sees
// them on a real X display: every control of each page shown whole, labels
// not cut, typing reaching the series name and the material grid, Enter
// walking through the material window; pictures as artefacts.
#include "modules/safetyvalves/fEditSiVSeries.h"

#include "base/controls/YRKExtCtrlsDataSet.h"
#include "tests/modules/safetyvalves/RefTableDialogOnScreen.h"
#include "tests/modules/safetyvalves/SafetyValveSelectionDatabase.h"
#include "tests/modules/safetyvalves/SiVExchangeFixture.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTest>

// Kept apart from the names of the test sources compiled with it in one unit.
namespace fEditSiVSeriesDisplayTest {

namespace {

using namespace RefTableDialogOnScreen;

// Holds a small database and the two cursors the series window is given: one series with both
// links and descriptions filled in, so that each page has real text to lay out, and two materials
// whose names sort against the order they are entered in.
class SiVSeriesOnScreen : public ::testing::Test {
protected:
    void SetUp() override {
        Db.Manufacturer(1, "Sicherheitsarmaturen Nord");
        Db.Series(10, 1, "Federbelastet 4400",
                  {{"Bellows", 1},
                   {"Connection", 1},
                   {"Type", 1},
                   {"CharIdGas", 2},
                   {"CharIdLiq", 3},
                   {"Info", "Vollhubventil mit Faltenbalg"},
                   {"InfoE", "Full-lift valve with bellows"},
                   {"GermanLink", "https://nord.example/de/4400"},
                   {"EnglishLink", "https://nord.example/en/4400"}});
        Db.Material(1, "Stainless steel 1.4571", "Edelstahl 1.4571");
        Db.Material(2, "Cast iron EN-JL1040", "Grauguss EN-JL1040");
        Db.SeriesMaterial(10, 1, -270, 400);
        Db.SeriesMaterial(10, 2, -10, 300);
        Series.CloneCursor(Db.DB->SIVSerie, true);
        // The assignment rows carry just a MaterialId. The names the grid shows are looked up in
        // SIVMaterial through that id, one field for each language.
        for (const char* name : {"GermanName", "EnglishName"})
            MatCross.AddLookupField(QLatin1String(name), ftWideString, 40,
                                    QStringLiteral("MaterialId"), Db.DB->SIVMaterial,
                                    QStringLiteral("MaterialId"), QLatin1String(name));
        MatCross.CloneCursor(Db.DB->SIVMatCross, true);
    }
    // Declared before the cursors cloned from its tables: members are destroyed in reverse order,
    // so Series and MatCross go while these tables still exist.
    SafetyValveSelectionTest::TSelectionDatabase Db;
    SiVExchangeFixture::TBoxAnswers Boxes;
    TClientDataSet Series;
    TClientDataSet MatCross;
};

TEST_F(SiVSeriesOnScreen, EveryPageShowsItsControlsWholeAndTakesTyping) {
    FLUVON_RUN_ON_X_DISPLAY();
    UseTestFont();
    TFormEditSiVSeries form;
    form.Init(&Series, &MatCross);
    ShowAndWait(form);
    EXPECT_EQ(form.width(), 525);
    const char* const pictures[] = {"fEditSiVSeries-valve.png", "fEditSiVSeries-materials.png",
                                    "fEditSiVSeries-description.png"};
    for (int page = 0; page < 3; ++page) {
        form.Pages()->setCurrentIndex(page);
        // Lets the page just switched to be laid out and painted; measured before that, its
        // controls could still have their old sizes.
        QApplication::processEvents();
        EXPECT_GT(CheckControls(form, pictures[page]), 3);
        SavePicture(form, QLatin1String(pictures[page]));
    }
    form.Pages()->setCurrentIndex(0);
    form.EditSeriesName()->setFocus();
    // Focus arrives from the X server some time after it is asked for. The keys below go to
    // whichever widget has it, so typing must wait.
    ASSERT_TRUE(WindowOnScreenChecks::WaitFor([&] { return form.EditSeriesName()->hasFocus(); }));
    // Nothing is selected first, so the keys are appended to "Federbelastet 4400". The field is
    // read while the window is still open: typing has to reach the data set at once, not when the
    // window closes.
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral(" S"));
    EXPECT_EQ(Series.FieldByName("SeriesName")->AsString(), "Federbelastet 4400 S");
    // Tab leads from the name through the page's selectors.
    EXPECT_EQ(TabOrder(form.EditSeriesName(), 3),
              (QStringList{"LookupManufacturer", "ComboCharGas", "ComboCharLiq"}));

    // A limit typed into the grid reaches the material row.
    form.Pages()->setCurrentIndex(1);
    QTableView* grid = form.GridMaterial();
    grid->setFocus();
    ASSERT_TRUE(WindowOnScreenChecks::WaitFor([&] { return grid->hasFocus(); }));
    // Column 2 is tMin. Row 0 is material 2, entered last but listed first, because "Cast iron"
    // sorts before "Stainless steel".
    grid->setCurrentIndex(grid->model()->index(0, 2));
    QTest::keyClick(grid, Qt::Key_F2);
    // F2 has opened the cell's editor, which now has the focus. Selecting its text makes the new
    // limit replace the old -10 instead of being added to it.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("-20"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    // The cell is written once the editor has closed; the window stays open.
    ASSERT_TRUE(WindowOnScreenChecks::WaitFor(
        [&] { return grid->model()->index(0, 2).data().toString() == "-20"; }));
    // Return has to end at the cell's editor. Passed on to the dialog, it could press a default
    // button and close the window.
    EXPECT_TRUE(form.isVisible());
    ASSERT_TRUE(MatCross.Locate("MaterialId", 2)) << "Cast iron is the first row";
    EXPECT_DOUBLE_EQ(MatCross.FieldByName("tMin")->AsFloat(), -20);
    EXPECT_TRUE(Boxes.Texts.isEmpty()) << Boxes.Texts.join(u'\n').toStdString();
    // Cancelling takes two steps, as it does for a caller: reject closes the window, then
    // UndoChanges takes back the typed name and limit.
    form.reject();
    form.UndoChanges();
}

TEST_F(SiVSeriesOnScreen, TheInformationViewShowsItsTextsWhole) {
    FLUVON_RUN_ON_X_DISPLAY();
    UseTestFont();
    TFormEditSiVSeries form;
    form.Init(&Series, &MatCross);
    // Comes after Init, which hands over the data sets, and before the window is shown, so the
    // pictures and measurements are of the reduced view.
    form.JustRead();
    ShowAndWait(form);
    for (int page = 0; page < 3; ++page) {
        form.Pages()->setCurrentIndex(page);
        QApplication::processEvents();
        // The bound is lower than for the editing window, since JustRead hides the description and
        // link groups of the other language.
        EXPECT_GT(CheckControls(form, "information"), 2);
    }
    SavePicture(form, QStringLiteral("fEditSiVSeries-information.png"));
    QTest::keyClick(&form, Qt::Key_Escape);
    EXPECT_EQ(form.result(), int(QDialog::Rejected));
}

TEST_F(SiVSeriesOnScreen, TheMaterialWindowFitsItsCaptionsAndEnterWalksToOk) {
    FLUVON_RUN_ON_X_DISPLAY();
    UseTestFont();
    TFormNewMaterial form;
    ShowAndWait(form);
    EXPECT_GT(CheckControls(form, "Material"), 5);
    SavePicture(form, QStringLiteral("fNewMaterialSiV.png"));
    form.LookupMaterial()->setFocus();
    ASSERT_TRUE(WindowOnScreenChecks::WaitFor([&] { return form.LookupMaterial()->hasFocus(); }));
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Titan Grade 2"));
    // Return moves the focus on: material, tMin, tMax, then OK. Each step is awaited before more
    // keys are sent; otherwise "-60" could end up behind the material's name.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    ASSERT_TRUE(WindowOnScreenChecks::WaitFor([&] { return form.EditTMin()->hasFocus(); }));
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("-60"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    ASSERT_TRUE(WindowOnScreenChecks::WaitFor([&] { return form.EditTMax()->hasFocus(); }));
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("350"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    ASSERT_TRUE(WindowOnScreenChecks::WaitFor([&] { return form.ButtonOK()->hasFocus(); }));
    // Space clicks the button that has the focus, so an accepted result also shows that the walk
    // ended on OK.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    EXPECT_EQ(form.result(), int(QDialog::Accepted));
    // Accepting hides the dialog without destroying it, so its entries can still be read, as a
    // caller does afterwards.
    EXPECT_EQ(form.NewMaterialName(), "Titan Grade 2");
    EXPECT_EQ(form.EditTMin()->text(), "-60");
    EXPECT_EQ(form.EditTMax()->text(), "350");
}

} // namespace

} // namespace fEditSiVSeriesDisplayTest
