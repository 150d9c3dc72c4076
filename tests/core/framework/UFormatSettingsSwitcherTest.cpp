#include "core/framework/UFormatSettingsSwitcher.h"

#include <gtest/gtest.h>

namespace {

// Each test starts from a switcher whose start-up settings use a point and
// whose language settings use a comma.
class FormatSettingsSwitcherTest : public ::testing::Test {
protected:
    void SetUp() override {
        fSaved = Rtl::FormatSettings();
        Rtl::FormatSettings().DecimalSeparator = u'.';
        fSwitcher.Init();
        Rtl::FormatSettings().DecimalSeparator = u',';
        fSwitcher.RefreshCurrentFormatSettings();
    }
    void TearDown() override { Rtl::FormatSettings() = fSaved; }
    static QChar Separator() { return Rtl::FormatSettings().DecimalSeparator; }

    TFormatSettings fSaved;
    TFormatSettingsSwitcher fSwitcher;
};

TEST_F(FormatSettingsSwitcherTest, NestedSwitchesRestoreOnlyAtTheOutermostEnd)
{
    fSwitcher.ResetToStartFormatSettings();
    EXPECT_EQ(Separator(), u'.');
    fSwitcher.ResetToStartFormatSettings();
    fSwitcher.ResetToCurrentFormatSettings();
    EXPECT_EQ(Separator(), u'.');
    EXPECT_EQ(fSwitcher.ChangeCounter(), 1);
    fSwitcher.ResetToCurrentFormatSettings();
    EXPECT_EQ(Separator(), u',');
    EXPECT_EQ(fSwitcher.ChangeCounter(), 0);
}

TEST_F(FormatSettingsSwitcherTest, RefreshDuringASwitchChangesNothing)
{
    fSwitcher.ResetToStartFormatSettings();
    Rtl::FormatSettings().DecimalSeparator = u';';
    fSwitcher.RefreshCurrentFormatSettings();
    fSwitcher.ResetToCurrentFormatSettings();
    EXPECT_EQ(Separator(), u',');
}

TEST_F(FormatSettingsSwitcherTest, UnbalancedEndInstallsCurrentSettingsAndStaysAtZero)
{
    Rtl::FormatSettings().DecimalSeparator = u';';
    fSwitcher.ResetToCurrentFormatSettings();
    EXPECT_EQ(Separator(), u',');
    EXPECT_EQ(fSwitcher.ChangeCounter(), 0);
}

TEST(FormatSettingsSwitcher, ScopeRestoresWhenConversionsThrow)
{
    const TFormatSettings saved = Rtl::FormatSettings();
    const int32_t depth = FormatSettingsSwitcher().ChangeCounter();
    try {
        TStartFormatSettingsScope scope;
        EXPECT_EQ(FormatSettingsSwitcher().ChangeCounter(), depth + 1);
        throw 1;
    } catch (int) {
    }
    EXPECT_EQ(FormatSettingsSwitcher().ChangeCounter(), depth);
    EXPECT_EQ(Rtl::FormatSettings().DecimalSeparator, saved.DecimalSeparator);
}

} // namespace
