// The rupture-disc series window as a person sees it on a real X display,
// editable and as the information view: every control shown whole, labels
// not cut, fields wide enough for their values, typing reaching the
// fields; pictures as artefacts.
#include "modules/rupturediscs/fEditRDSeries.h"

#include "base/controls/YRKExtCtrlsDataSet.h"
#include "tests/modules/rupturediscs/RDSelectionDatabase.h"
#include "tests/modules/safetyvalves/RefTableDialogOnScreen.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>

// Kept apart from the names of the test sources compiled with it in one unit.
namespace fEditRDSeriesDisplayTest {

namespace {

using namespace RefTableDialogOnScreen;

class RDSeriesOnScreen : public ::testing::Test {
protected:
    void SetUp() override {
        Db.Manufacturer(1, "Berstscheibenwerk Sued");
        Db.Series(10, 1, "Umkehrberstscheibe RX 200",
                  {{"TypeID", 15},
                   {"OperatingRatio", 0.95},
                   {"KrG", 0.65},
                   {"KrL", 1.2},
                   {"KdG", 0.62},
                   {"KdL", 0.55},
                   {"EnglishDescription", "Reverse-acting disc with knife blades"},
                   {"GermanDescription", "Umkehrberstscheibe mit Schneidmessern"},
                   {"EnglishLink", "https://sued.example/en/rx200"},
                   {"GermanLink", "https://sued.example/de/rx200"}});
        Series.CloneCursor(Db.DB->RDSeries, true);
        Series.First();
    }
    RDSelectionTest::TSelectionDatabase Db;
    TClientDataSet Series;
};

TEST_F(RDSeriesOnScreen, TheEditViewShowsEveryFieldWholeAndTakesTyping) {
    FLUVON_RUN_ON_X_DISPLAY();
    UseTestFont();
    TFormEditRDSeries form;
    form.Init(&Series);
    ShowAndWait(form);
    // A size stored by an earlier showing may hide a part: all of it at its full height.
    form.resize(form.width(), form.maximumHeight());
    QApplication::processEvents();
    EXPECT_GT(CheckControls(form, "edit"), 15);
    SavePicture(form, QStringLiteral("fEditRDSeries.png"));
    form.EditNumber(1)->setFocus();
    ASSERT_TRUE(WindowOnScreenChecks::WaitFor([&] { return form.EditNumber(1)->hasFocus(); }));
    form.EditNumber(1)->selectAll();
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("0.7"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_DOUBLE_EQ(Series.FieldByName("KrG")->AsFloat(), 0.7);
    EXPECT_EQ(QApplication::focusWidget()->objectName(), "EditKrL") << "Tab goes on in the row";
    // At the narrowest, the captions of both columns still fit.
    form.resize(form.minimumWidth(), form.height());
    QApplication::processEvents();
    EXPECT_GT(CheckControls(form, "narrow"), 15);
    form.reject();
}

TEST_F(RDSeriesOnScreen, TheInformationViewShowsOneTextAndOneLinkWhole) {
    FLUVON_RUN_ON_X_DISPLAY();
    UseTestFont();
    Db.DB->SetLanguageNo(2);
    TFormEditRDSeries form;
    form.Init(&Series);
    form.JustRead();
    ShowAndWait(form);
    EXPECT_GT(CheckControls(form, "information"), 10);
    EXPECT_LE(form.height(), form.maximumHeight());
    SavePicture(form, QStringLiteral("fEditRDSeries-information.png"));
    QTest::keyClick(&form, Qt::Key_Escape);
    EXPECT_EQ(form.result(), int(QDialog::Rejected));
}

} // namespace

} // namespace fEditRDSeriesDisplayTest
