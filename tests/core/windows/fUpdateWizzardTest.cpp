// The update wizard page: its settings in "UpdateOptions" with their
// defaults, the last-page state that follows "Jetzt nach verfuegbaren Updates
// suchen", and Next only while a kind of update is wanted.
#include "core/windows/fUpdateWizzard.h"

#include "base/controls/YRKExtCtrls.h"
#include "base/settings/uRegisterOptions.h"

#include <QPushButton>

#include <gtest/gtest.h>

// Kept apart from the names of the test sources compiled with it in one unit.
namespace fUpdateWizzardTest {

namespace {

using namespace uRegisterOptions;

const QString cSection = QStringLiteral("UpdateOptions");

class UpdateWizzard : public ::testing::Test {
protected:
    void SetUp() override { RegDelAllValues(cSection); }
    void TearDown() override { RegDelAllValues(cSection); }
};

TEST_F(UpdateWizzard, WithoutSettingsWeeklyAndBothKinds) {
    TFormUpdateWizzard page;
    EXPECT_EQ(page.windowTitle(), QStringLiteral("FLUVON Updatepruefung"));
    EXPECT_EQ(page.Title(), QStringLiteral("Automatische Updatepruefung"));
    EXPECT_EQ(page.UpdateMode(), 1);
    EXPECT_TRUE(page.RadioButton2->isChecked());
    EXPECT_TRUE(page.CheckProgramUpdates());
    EXPECT_TRUE(page.CheckDatabaseUpdates());
    EXPECT_TRUE(page.CheckNow());
    EXPECT_TRUE(page.FirstPage());
    EXPECT_FALSE(page.BackButtonEnabled());
    EXPECT_EQ(page.ButtonNext->text(), QStringLiteral("&Weiter >"));

    // Unreadable values count as missing.
    RegWriteStr(cSection, QStringLiteral("CheckInterval"), QStringLiteral("oft"));
    page.LoadSettings();
    EXPECT_EQ(page.UpdateMode(), 1);
}

TEST_F(UpdateWizzard, CheckNowDecidesTheLastPage) {
    TFormUpdateWizzard page;
    page.SetCheckNow(false);
    EXPECT_TRUE(page.LastPage());
    EXPECT_EQ(page.ButtonNext->text(), QStringLiteral("&Fertigstellen"));
    page.CheckBoxCheckNow->click();
    EXPECT_TRUE(page.CheckNow());
    EXPECT_EQ(page.ButtonNext->text(), QStringLiteral("&Weiter >"));
}

TEST_F(UpdateWizzard, NextStoresTheSettingsAndNeedsAKindOfUpdate) {
    TFormUpdateWizzard page;
    page.YRKcxCheckboxProgramUpdate->click();
    EXPECT_TRUE(page.NextButtonEnabled());
    page.YRKcxCheckboxDatabaseUpdate->click();
    EXPECT_FALSE(page.NextButtonEnabled());
    page.YRKcxCheckboxDatabaseUpdate->click();
    EXPECT_TRUE(page.NextButtonEnabled());
    page.SetUpdateMode(2);
    page.ButtonNext->click();
    EXPECT_EQ(page.result(), int(QDialog::Accepted));
    EXPECT_EQ(RegReadStr(cSection, QStringLiteral("CheckInterval"), QString()),
              QStringLiteral("2"));
    EXPECT_EQ(RegReadInt(cSection, QStringLiteral("Check Program Update"), -1), 0);
    EXPECT_EQ(RegReadInt(cSection, QStringLiteral("Check Database Update"), -1), 1);

    TFormUpdateWizzard again;
    EXPECT_EQ(again.UpdateMode(), 2);
    EXPECT_FALSE(again.CheckProgramUpdates());
    EXPECT_TRUE(again.CheckDatabaseUpdates());
    EXPECT_TRUE(again.CheckNow()) << "not stored";
}

TEST_F(UpdateWizzard, AnUnknownModeMeansNever) {
    TFormUpdateWizzard page;
    for (int mode : {0, 1, 2, 3}) {
        page.SetUpdateMode(mode);
        EXPECT_EQ(page.UpdateMode(), mode);
    }
    page.SetUpdateMode(7);
    EXPECT_TRUE(page.RadioButton4->isChecked());
    EXPECT_EQ(page.UpdateMode(), 3);
}

} // namespace

} // namespace fUpdateWizzardTest
