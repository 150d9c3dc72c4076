#include "core/controls/fMultiSwitchChooseItems.h"

#include "base/forms/YRKComCtrls.h"
#include "core/framework/CompCalcLinkMultiSwitches.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QListWidget>
#include <QPushButton>

TEST(FormChooseMSItems, OkNeedsAChosenEntry) {
    TFormChooseMSItems dialog;
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Item Names"));
    dialog.PanelHeader()->setText(QStringLiteral("Choose new name of \"B\""));
    dialog.ListBoxNewItems()->addItems({QStringLiteral("C"), QStringLiteral("D")});
    dialog.show();
    dialog.ButtonOk()->click();
    EXPECT_TRUE(dialog.isVisible());

    dialog.ListBoxNewItems()->setCurrentRow(1);
    dialog.ButtonOk()->click();
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
}

TEST(FormChooseMSItems, DoubleClickChoosesAndCancelDoesNot) {
    TFormChooseMSItems dialog;
    dialog.ListBoxNewItems()->addItems({QStringLiteral("C"), QStringLiteral("D")});
    dialog.show();
    QListWidgetItem* item = dialog.ListBoxNewItems()->item(0);
    dialog.ListBoxNewItems()->setCurrentItem(item);
    emit dialog.ListBoxNewItems()->itemDoubleClicked(item);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);

    dialog.show();
    dialog.ButtonCancel()->click();
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
}

TEST(FormChooseMSItems, IsTheFrameworksChooserAndStaysHiddenWithoutAScreen) {
    const CompCalcLink::TChooseMSItemHook installed = CompCalcLink::SetChooseMSItemHook({});
    EXPECT_TRUE(static_cast<bool>(installed));
    CompCalcLink::SetChooseMSItemHook(installed);
    // Offscreen no dialog is shown: nothing is chosen, and nothing blocks.
    ASSERT_FALSE(YRKComCtrls::CanShowBox());
    int32_t index = -1;
    EXPECT_FALSE(CompCalcLink::ChooseMSItem(QStringLiteral("Header"),
                                            {QStringLiteral("C"), QStringLiteral("D")}, index));
    EXPECT_EQ(index, -1);
}
