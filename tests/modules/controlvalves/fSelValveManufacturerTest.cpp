/*
 * Drives the dialog that asks for the manufacturer of a series, through its widgets and the shared
 * FOVManufacturer data set. A name comes from typing into Edit1 or from a row of the list, and the
 * button pressed decides the dialog result. The dialog sorts the data set by name while it exists,
 * so the last test compares the order during and after its lifetime.
 */
#include "SeriesEditorFixture.h"

#include "modules/controlvalves/fSelValveManufacturer.h"

#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QTest>

namespace {

using ManufacturerDialog = SeriesDatabase;

TEST_F(ManufacturerDialog, AsksForTheMakerOfTheNamedSeries) {
    TFormSelValveManufacturer form(QStringLiteral("HV 200"));
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Hersteller nicht gefunden"));
    EXPECT_EQ(form.Memo1()->text(),
              QStringLiteral("Bitte tragen sie einen Hersteller fuer die Baureihe HV 200 ein."));
}

TEST_F(ManufacturerDialog, EnterStaysDisabledWithoutAName) {
    TFormSelValveManufacturer form(QStringLiteral("HV 200"));
    form.show();
    // Text made only of spaces counts as no name. The accepted text has to stay last, because the
    // click after the loop needs an enabled button.
    for (const auto& [text, enabled] :
         {std::pair{"", false}, std::pair{"   ", false}, std::pair{" Gamma ", true}}) {
        form.Edit1()->clear();
        QTest::keyClicks(form.Edit1(), QString::fromLatin1(text));
        EXPECT_EQ(form.ButtonEnter()->isEnabled(), enabled) << "'" << text << "'";
    }
    form.ButtonEnter()->click();
    EXPECT_EQ(form.result(), QDialog::Accepted);
    // The outer spaces are still there, so whoever reads Edit1 gets the text as typed.
    EXPECT_EQ(form.Edit1()->text(), QStringLiteral(" Gamma "));
}

TEST_F(ManufacturerDialog, OkAndSkipTakeTheChosenMakersNameFirst) {
    for (bool skip : {false, true}) {
        TFormSelValveManufacturer form(QStringLiteral("HV 200"));
        form.show();
        form.Edit1()->clear();
        // The list is sorted by name: Alpha, Beta.
        QListView* list = form.ManufacturerList();
        ASSERT_EQ(list->model()->rowCount(), 2);
        list->setCurrentIndex(list->model()->index(1, 0));
        (skip ? form.ButtonSkip() : form.ButtonOK())->click();
        EXPECT_EQ(form.Edit1()->text(), QStringLiteral("Beta"));
        // Skip takes over the name as well; only the dialog result tells the two buttons apart.
        EXPECT_EQ(form.result(), skip ? QDialog::Rejected : QDialog::Accepted);
    }
}

TEST_F(ManufacturerDialog, TheMakersKeepTheirOrderAfterTheDialog) {
    DB->FOVManufacturer->SetIndexFieldNames(QStringLiteral("ManufacturerID"));
    Add(DB->FOVManufacturer, {{"ManufacturerID", 3}, {"ManufacturerName", "Aaron"}});
    {
        // The block ends the form's lifetime before the old index is checked.
        TFormSelValveManufacturer form(QStringLiteral("HV 200"));
        EXPECT_EQ(DB->FOVManufacturer->IndexFieldNames(), QStringLiteral("ManufacturerName"));
        DB->FOVManufacturer->First();
        EXPECT_EQ(DB->FOVManufacturer->FieldByName("ManufacturerName")->AsString(),
                  QStringLiteral("Aaron"));
    }
    EXPECT_EQ(DB->FOVManufacturer->IndexFieldNames(), QStringLiteral("ManufacturerID"));
}

} // namespace
