#include "base/controls/YRKTrayIcon.h"

#include "base/controls/YRKIcoList.h"
#include "base/controls/YRKStdCtrls.h"

#include <QAction>
#include <QImage>
#include <QPixmap>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>

// Kept apart from the names of the test sources compiled with it in one unit.
namespace YRKTrayIconTest {

namespace {

QIcon Plain(QRgb Color) {
    QImage image(16, 16, QImage::Format_ARGB32);
    image.fill(Color);
    return QIcon(QPixmap::fromImage(image));
}

// A tray that accepts every icon and records what it was asked; the
// mouse stands at (10, 20) and the menu is recorded instead of shown.
class TTestTrayIcon : public TYRKTrayIcon {
public:
    using TYRKTrayIcon::TYRKTrayIcon;
    QStringList Requests;
    QStringList Events;
    int Popups = 0;

protected:
    bool TrayRequest(TTrayRequest Request) override {
        Requests << QStringList{"add", "modify", "delete"}[Request];
        if (Request == trAdd) UpdateNotifyData();
        return true;
    }
    QPoint CursorPos() const override { return {10, 20}; }
    TShiftState KeyState() const override { return {}; }
    void PopupMenuAt(QMenu*, const QPoint& Point) override {
        ++Popups;
        EXPECT_EQ(Point, QPoint(10, 20));
    }
};

// The tray icon with its still icon and the events it fires as texts.
struct TTray {
    TTestTrayIcon Tray;
    TYRKIcon Still;
    TTray() {
        Still.SetIcon(Plain(qRgb(255, 0, 0)));
        Tray.SetIcon(&Still);
        auto button = [](Qt::MouseButton B) {
            return B == Qt::LeftButton    ? QStringLiteral("left")
                   : B == Qt::RightButton ? QStringLiteral("right")
                                          : QStringLiteral("middle");
        };
        Tray.OnClick = [this, button](QObject*, Qt::MouseButton B, TShiftState, int32_t, int32_t) {
            Tray.Events << QStringLiteral("click ") + button(B);
        };
        Tray.OnMouseDown = [this, button](QObject*, Qt::MouseButton B, TShiftState S, int32_t,
                                          int32_t) {
            Tray.Events << QStringLiteral("down ") + button(B) +
                               (S.Contains(ssDouble) ? QStringLiteral(" double") : QString());
        };
        Tray.OnMouseUp = [this, button](QObject*, Qt::MouseButton B, TShiftState, int32_t,
                                        int32_t) {
            Tray.Events << QStringLiteral("up ") + button(B);
        };
        Tray.OnDblClick = [this](QObject*) { Tray.Events << QStringLiteral("double click"); };
        Tray.OnMouseMove = [this](QObject*, TShiftState, int32_t X, int32_t Y) {
            Tray.Events << QStringLiteral("move %1 %2").arg(X).arg(Y);
        };
        Tray.Loaded();
    }
};

} // namespace

TEST(TYRKTrayIcon, AnimationNeedsIconsAndStopsWhenTheLastIsRemoved) {
    TTray t;
    ASSERT_TRUE(t.Tray.Added());
    t.Tray.SetAnimated(true);
    EXPECT_FALSE(t.Tray.Animated()) << "no frames to show";
    EXPECT_EQ(t.Tray.Timer(), nullptr);

    TYRKIcon frame;
    frame.SetIcon(Plain(qRgb(0, 0, 255)));
    t.Tray.Icons()->Add(&frame);
    t.Tray.Icons()->Add(&frame);
    t.Tray.SetAnimated(true);
    ASSERT_TRUE(t.Tray.Animated());
    ASSERT_NE(t.Tray.Timer(), nullptr);
    EXPECT_TRUE(t.Tray.Timer()->isActive());
    EXPECT_EQ(t.Tray.Timer()->interval(), 150);
    EXPECT_EQ(t.Tray.GetActiveIcon(), t.Tray.Icons()->Get(0));
    t.Tray.TimerTick();
    EXPECT_EQ(t.Tray.GetActiveIcon(), t.Tray.Icons()->Get(1));
    t.Tray.TimerTick();
    EXPECT_EQ(t.Tray.IconIndex(), 0) << "wraps at the end of the list";

    t.Tray.Icons()->Delete(1);
    t.Tray.Icons()->Delete(0);
    EXPECT_FALSE(t.Tray.Animated());
    EXPECT_EQ(t.Tray.Timer(), nullptr);
    EXPECT_EQ(t.Tray.GetActiveIcon(), t.Tray.Icon());
    EXPECT_TRUE(t.Tray.Added()) << "the still icon is shown";
    EXPECT_EQ(t.Tray.Requests.last(), QStringLiteral("modify"));
}

TEST(TYRKTrayIcon, ClicksFireOnlyAfterAPressOverTheIcon) {
    struct TCase {
        QList<uint32_t> Messages;
        QStringList Events;
    };
    const TCase cases[] = {
        {{cTrayLButtonDown, cTrayLButtonUp}, {"down left", "click left", "up left"}},
        {{cTrayLButtonUp}, {"up left"}},
        {{cTrayRButtonUp}, {"up right"}},
        {{cTrayRButtonDown, cTrayRButtonUp}, {"down right", "click right", "up right"}},
        {{cTrayMButtonDown, cTrayMButtonUp}, {"down middle", "up middle"}},
        {{cTrayLButtonDblClk}, {"double click", "down left double"}},
        {{cTrayRButtonDblClk, cTrayMButtonDblClk}, {"down right double", "down middle double"}},
        {{cTrayMouseMove}, {"move 10 20"}},
    };
    for (const TCase& c : cases) {
        TTray t;
        for (uint32_t m : c.Messages)
            t.Tray.HandleTrayMessage(m);
        EXPECT_EQ(t.Tray.Events, c.Events) << c.Events.join(u',').toStdString();
    }
    TTray disabled;
    disabled.Tray.SetEnabled(false);
    disabled.Tray.HandleTrayMessage(cTrayLButtonDown);
    EXPECT_TRUE(disabled.Tray.Events.isEmpty());
}

TEST(TYRKTrayIcon, RightClickShowsTheMenuUnlessItsAutomaticPopupIsOff) {
    TTray t;
    auto menu = std::make_unique<TYRKPopupMenu>();
    t.Tray.SetPopupMenu(menu.get());
    t.Tray.HandleTrayMessage(cTrayRButtonDown);
    t.Tray.HandleTrayMessage(cTrayRButtonUp);
    EXPECT_EQ(t.Tray.Popups, 1);
    EXPECT_FALSE(t.Tray.Events.contains(QStringLiteral("click right")));

    menu->setProperty(cAutoPopupProperty, false);
    t.Tray.Events.clear();
    t.Tray.HandleTrayMessage(cTrayRButtonDown);
    t.Tray.HandleTrayMessage(cTrayRButtonUp);
    EXPECT_EQ(t.Tray.Popups, 1);
    EXPECT_TRUE(t.Tray.Events.contains(QStringLiteral("click right")));
}

TEST(TYRKTrayIcon, DoubleClickRunsTheEnabledDefaultItem) {
    TTray t;
    TYRKPopupMenu menu;
    QAction* open = menu.addAction(QStringLiteral("Oeffnen"));
    int runs = 0;
    QObject::connect(open, &QAction::triggered, [&runs] { ++runs; });
    menu.setDefaultAction(open);
    t.Tray.SetPopupMenu(&menu);
    t.Tray.HandleTrayMessage(cTrayLButtonDblClk);
    EXPECT_EQ(runs, 1);
    EXPECT_FALSE(t.Tray.Events.contains(QStringLiteral("double click")));
    open->setEnabled(false);
    t.Tray.HandleTrayMessage(cTrayLButtonDblClk);
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(t.Tray.Events.contains(QStringLiteral("double click")));
}

TEST(TYRKTrayIcon, TipIsTheShortHintCutTo127Characters) {
    TTray t;
    t.Tray.SetHint(QString(200, u'x'));
    EXPECT_EQ(t.Tray.TipText(), QString(127, u'x'));
    t.Tray.SetHint(QStringLiteral("Fluvon Server|Automatisierung aktiv"));
    EXPECT_EQ(t.Tray.TipText(), QStringLiteral("Fluvon Server"));
    t.Tray.SetHint(QString(130, u'y') + QStringLiteral("|lang"));
    EXPECT_EQ(t.Tray.TipText(), QString(127, u'y'));
}

TEST(TYRKTrayIcon, FreeingThePopupMenuClearsIt) {
    TTray t;
    auto* menu = new TYRKPopupMenu;
    t.Tray.SetPopupMenu(menu);
    ASSERT_EQ(t.Tray.PopupMenu(), menu);
    delete menu;
    EXPECT_EQ(t.Tray.PopupMenu(), nullptr);
    t.Tray.HandleTrayMessage(cTrayRButtonDown);
    t.Tray.HandleTrayMessage(cTrayRButtonUp);
    EXPECT_TRUE(t.Tray.Events.contains(QStringLiteral("click right")));
}

TEST(TYRKTrayIcon, IconIsShownOnlyWhileActiveWithAPicture) {
    TTestTrayIcon tray;
    tray.Loaded();
    EXPECT_FALSE(tray.Added()) << "no picture yet";
    TYRKIcon still;
    still.SetIcon(Plain(qRgb(1, 2, 3)));
    tray.SetIcon(&still);
    EXPECT_TRUE(tray.Added());
    tray.Hide();
    EXPECT_FALSE(tray.Added());
    EXPECT_EQ(tray.Requests.last(), QStringLiteral("delete"));
    tray.Show();
    EXPECT_TRUE(tray.Added());
    tray.SetIcon(nullptr);
    EXPECT_FALSE(tray.Added()) << "an empty icon leaves the tray";
}

TEST(TYRKTrayIcon, HandlerErrorsDoNotLeaveTheCallback) {
    TTray t;
    t.Tray.OnMouseDown = [](QObject*, Qt::MouseButton, TShiftState, int32_t, int32_t) {
        throw std::runtime_error("handler failed");
    };
    EXPECT_NO_THROW(t.Tray.HandleTrayMessage(cTrayLButtonDown));
}

TEST(TYRKTrayIcon, WithoutADesktopTrayNothingIsRegistered) {
    // The offscreen platform has no tray.
    TYRKTrayIcon tray;
    TYRKIcon still;
    still.SetIcon(Plain(qRgb(1, 2, 3)));
    tray.SetIcon(&still);
    tray.Loaded();
    EXPECT_EQ(tray.Added(), QSystemTrayIcon::isSystemTrayAvailable());
}

} // namespace YRKTrayIconTest
