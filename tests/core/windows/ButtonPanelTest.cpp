#include "core/windows/ButtonPanel.h"

#include <QApplication>
#include <QEnterEvent>
#include <QMouseEvent>

#include <gtest/gtest.h>

// Kept apart from the names of the test sources compiled with it in one unit.
namespace ButtonPanelTest {

namespace {

void Enter(TButtonPanel& Panel) {
    QEnterEvent event(QPointF(2, 2), QPointF(2, 2), QPointF(2, 2));
    QApplication::sendEvent(&Panel, &event);
}

void Leave(TButtonPanel& Panel) {
    QEvent event(QEvent::Leave);
    QApplication::sendEvent(&Panel, &event);
}

void Mouse(TButtonPanel& Panel, QEvent::Type Type, Qt::MouseButton Button) {
    QMouseEvent event(Type, QPointF(2, 2), Panel.mapToGlobal(QPointF(2, 2)), Button,
                      Type == QEvent::MouseButtonRelease ? Qt::NoButton : Button, Qt::NoModifier);
    QApplication::sendEvent(&Panel, &event);
}

} // namespace

TEST(ButtonPanel, AFlatPanelShowsNoBevelUntilTheMouseEnters) {
    TButtonPanel panel;
    panel.resize(40, 20);
    EXPECT_EQ(panel.BevelOuter(), TButtonPanel::bvRaised);
    panel.SetFlat(true);
    EXPECT_EQ(panel.BevelOuter(), TButtonPanel::bvNone);
    EXPECT_EQ(panel.frameStyle(), int(QFrame::NoFrame));
    Enter(panel);
    EXPECT_EQ(panel.BevelOuter(), TButtonPanel::bvRaised);
    Mouse(panel, QEvent::MouseButtonPress, Qt::LeftButton);
    EXPECT_EQ(panel.BevelOuter(), TButtonPanel::bvLowered);
    // Pressed and dragged outside the panel it stands out.
    Leave(panel);
    EXPECT_EQ(panel.BevelOuter(), TButtonPanel::bvRaised);
    Mouse(panel, QEvent::MouseButtonRelease, Qt::LeftButton);
    EXPECT_EQ(panel.BevelOuter(), TButtonPanel::bvNone);
    EXPECT_FALSE(panel.Down());
}

TEST(ButtonPanel, ANonFlatPanelIsLoweredOnlyWhilePressedInside) {
    TButtonPanel panel;
    panel.resize(40, 20);
    Enter(panel);
    EXPECT_EQ(panel.BevelOuter(), TButtonPanel::bvRaised);
    Mouse(panel, QEvent::MouseButtonPress, Qt::LeftButton);
    EXPECT_EQ(panel.BevelOuter(), TButtonPanel::bvLowered);
    Mouse(panel, QEvent::MouseButtonRelease, Qt::LeftButton);
    EXPECT_EQ(panel.BevelOuter(), TButtonPanel::bvRaised);
}

TEST(ButtonPanel, WithKeepDownALeftPressTogglesDown) {
    TButtonPanel panel;
    panel.resize(40, 20);
    panel.SetFlat(true);
    panel.SetKeepDown(true);
    EXPECT_EQ(panel.BevelOuter(), TButtonPanel::bvRaised);
    Enter(panel);
    Mouse(panel, QEvent::MouseButtonPress, Qt::LeftButton);
    EXPECT_TRUE(panel.Down());
    Mouse(panel, QEvent::MouseButtonRelease, Qt::LeftButton);
    Leave(panel);
    EXPECT_EQ(panel.BevelOuter(), TButtonPanel::bvLowered);
    // The right button leaves Down alone.
    Mouse(panel, QEvent::MouseButtonPress, Qt::RightButton);
    EXPECT_TRUE(panel.Down());
    Mouse(panel, QEvent::MouseButtonPress, Qt::LeftButton);
    EXPECT_FALSE(panel.Down());
    EXPECT_EQ(panel.BevelOuter(), TButtonPanel::bvRaised);
    // Without KeepDown a press does not toggle.
    panel.SetKeepDown(false);
    Mouse(panel, QEvent::MouseButtonPress, Qt::LeftButton);
    EXPECT_FALSE(panel.Down());
}

} // namespace ButtonPanelTest
