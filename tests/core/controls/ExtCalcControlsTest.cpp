#include "core/controls/ExtCalcControls.h"

#include <gtest/gtest.h>

#include <QStackedWidget>
#include <QWidget>

TEST(ExtCalcControls, ReachableControlsAndTheirPages) {
    EXPECT_FALSE(ExtCalcControls::MakeControlVisible(nullptr, true, true));
    QStackedWidget stack;
    auto* first = new QWidget;
    auto* second = new QWidget;
    auto* field = new QWidget(second);
    stack.addWidget(first);
    stack.addWidget(second);
    // Asked without flags nothing changes.
    ExtCalcControls::MakeControlVisible(field, false, false);
    EXPECT_EQ(stack.currentWidget(), first);
    EXPECT_TRUE(ExtCalcControls::MakeControlVisible(field, true, true));
    EXPECT_EQ(stack.currentWidget(), second);
    field->setEnabled(false);
    EXPECT_FALSE(ExtCalcControls::MakeControlVisible(field, false, false));
}
