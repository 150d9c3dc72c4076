/*
 * Checks the graph window's menus, its help commands and the storing of its toolbar layout, with
 * no help viewer being opened. A derived graph window records each help request, and a small
 * module window supplies the module name that the help menu shows. Actions and menus are fetched
 * by object name and triggered directly, and their visible captions are compared as lists. The
 * layout test works on state that outlives a window: it closes one window, builds another and
 * finally restores the default, so that other tests start from a known layout.
 */
#include "base/controls/YRKExtCtrlsBarManager.h"
#include "core/graphs/FShowGraphics.h"
#include "core/windows/FFluvon.h"
#include "core/windows/WindowProcs.h"

#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QScopeGuard>
#include <QToolBar>

#include <gtest/gtest.h>

#include <memory>

// Kept apart from the names of the test sources compiled with it in one unit.
namespace FShowGraphicsMenusTest {

namespace {

// A graph window that records the help it would show.
class THelpGraphWindow : public TFormShowGraphics {
public:
    using TFormShowGraphics::TFormShowGraphics;
    // Help contexts in the order they were asked for, so a test can check several commands at
    // once.
    QList<int32_t> Pages;
    int32_t ModuleHelps = 0;

protected:
    // Takes the place of the real help call, so triggering a command leaves only a record.
    void CallHelp(int32_t Context) override { Pages << Context; }
    void CallModuleHelp() override { ++ModuleHelps; }
};

// A module window naming its module.
class TValveWindow : public TFormFluvonMainAbstract {
public:
    // The graph window uses this name as the caption of its module help command.
    QString GetModuleName() const override { return QStringLiteral("Stellventile"); }
    QString GetHelpFileName() const override { return QStringLiteral("VALVES.CHM"); }
    void AddToCalcWindowsList(QWidget*) override {}
    void DeleteFromCalcWindowsList(QWidget*) override {}
};

// Lists what a menu shows: submenus by title in brackets, without going into them, and commands by
// caption. Separators and hidden commands are left out, so a command that is not offered is
// missing from the result.
QStringList Entries(const QMenu* Menu) {
    QStringList result;
    for (QAction* action : Menu->actions())
        if (action->menu())
            result << QStringLiteral("[%1]").arg(action->menu()->title());
        else if (!action->isSeparator() && action->isVisible())
            result << action->text();
    return result;
}

TEST(GraphWindowMenus, TheMenusHoldTheCommandsWithWindowsAndHelp) {
    THelpGraphWindow window;
    QStringList menus;
    for (QAction* action : window.BarWindow()->menuBar()->actions())
        menus << action->text();
    EXPECT_EQ(menus, (QStringList{"Grafik", "Ansicht", "Tools", "Fenster", "?"}));
    EXPECT_EQ(Entries(window.Menu(QStringLiteral("MenuAnsicht"))),
              (QStringList{"[X-Achse]", "[Y-Achse]", "Z-Parameter", "X- und Z-Parameter tauschen",
                           "Legende", "Vollbildansicht", "Fenster anpinnen"}));
    EXPECT_EQ(Entries(window.Menu(QStringLiteral("MenuY-Achse"))),
              (QStringList{"Logarithmische Y-Achse", "Invertierte Y-Achse",
                           "Y-Achse beginnt bei 0"}));
    EXPECT_EQ(Entries(window.Menu(QStringLiteral("MenuTools"))),
              (QStringList{"Lineal fixiert", "Linealwerte uebernehmen", "Zoom-Modus",
                           "Zoom rueckgaengig", "Wertetabelle"}));
    // Without a calling window the module's help is not offered.
    QMenu* help = window.Menu(QStringLiteral("Menu?"));
    EXPECT_EQ(Entries(help), (QStringList{"Standardgrafik", "FLUVON-Bedienung", "Info..."}));
    window.FindAction(QStringLiteral("ActionHelpGraphics"))->trigger();
    window.FindAction(QStringLiteral("ActionHelpFluvon"))->trigger();
    // The two triggers above must arrive in this order, each with its own context.
    EXPECT_EQ(window.Pages, (QList<int32_t>{115000, 101000}));
    QStringList bars;
    for (QToolBar* bar : window.BarWindow()->findChildren<QToolBar*>())
        bars << bar->windowTitle();
    EXPECT_EQ(bars, (QStringList{"Grafik", "Ansicht", "Tools"}));
    // "Fenster" lists the open windows when it opens.
    QWidget main;
    main.setWindowTitle(QStringLiteral("Hauptfenster"));
    WindowProcs::SetApplicationMainForm(&main);
    // Runs before main is destroyed, because it is declared after it, so the global main form
    // never points to a dead widget.
    const auto noMain = qScopeGuard([] { WindowProcs::SetApplicationMainForm(nullptr); });
    window.setWindowTitle(QStringLiteral("y = f(p)"));
    main.show();
    window.show();
    QMenu* windows = window.Menu(QStringLiteral("MenuFenster"));
    // The list of windows is filled on this signal, so sending it is enough and no menu has to pop
    // up. Both windows are shown beforehand because only open ones are expected in it.
    emit windows->aboutToShow();
    QStringList listed;
    for (QAction* action : windows->actions())
        if (!action->isSeparator()) listed << action->text();
    EXPECT_TRUE(listed.contains(QStringLiteral("Hauptfenster"))) << listed.join(u'|').toStdString();
    EXPECT_TRUE(listed.contains(QStringLiteral("y = f(p)"))) << listed.join(u'|').toStdString();
}

TEST(GraphWindowMenus, TheModuleHelpNamesTheCallingWindowsModule) {
    TValveWindow module;
    auto* window = new THelpGraphWindow(&module);
    QAction* item = window->FindAction(QStringLiteral("ActionHelpModule"));
    EXPECT_TRUE(item->isVisible());
    EXPECT_EQ(item->text(), QStringLiteral("Stellventile"));
    item->trigger();
    EXPECT_EQ(window->ModuleHelps, 1);
    // A new language keeps the module's name and the commands' captions.
    window->IvTranslator1BeforeTranslate();
    // Belongs to the call above: the captions are read again only after both steps of the
    // translation are through.
    window->IvTranslator1AfterTranslate();
    EXPECT_EQ(item->text(), QStringLiteral("Stellventile"));
    EXPECT_EQ(window->FindAction(QStringLiteral("ActionZoomMode"))->text(),
              QStringLiteral("Zoom-Modus"));
    EXPECT_EQ(window->Menu(QStringLiteral("MenuFenster"))->title(), QStringLiteral("Fenster"));
    // Deleted by hand so that it goes before the module window it was created with.
    delete window;
}

TEST(GraphWindowMenus, TheMenuStyleFallsBackToStyleTwoAndTheBarLayoutIsKept) {
    auto window = std::make_unique<TFormShowGraphics>();
    // Styles 4 and 0 are kept as they are, while 7 and -3 are unknown, one above and one below the
    // known range, and both become 2.
    for (auto [style, expected] : {std::pair{4, 4}, {0, 0}, {7, 2}, {-3, 2}}) {
        window->SetMenuStyle(style);
        EXPECT_EQ(window->MenuStyle(), expected) << style;
    }
    const QString key = window->RegKeyName();
    // The layout is stored under the key and would reach later windows, so the default is restored
    // however the test ends.
    const auto restore = qScopeGuard([&] {
        TFormShowGraphics other;
        other.dxBarManager()->RestoreDefault(key);
    });
    // The user hides the tools bar; the next window shows the layout so.
    window->show();
    window->BarWindow()->findChild<QToolBar*>(QStringLiteral("BarTools"))->setVisible(false);
    // The first window is closed and destroyed before the next one is built, so the next one can
    // know of the hidden bar only through the stored layout.
    ASSERT_TRUE(window->close());
    window.reset();
    TFormShowGraphics next;
    next.show();
    EXPECT_FALSE(next.BarWindow()->findChild<QToolBar*>(QStringLiteral("BarTools"))->isVisible());
    // A bar also counts as invisible while its window is hidden. This check shows that the window
    // is up and that only the tools bar was hidden.
    EXPECT_TRUE(next.BarWindow()->findChild<QToolBar*>(QStringLiteral("BarGrafik"))->isVisible());
}

} // namespace

} // namespace FShowGraphicsMenusTest
