/*
 * Sets up a handful of application windows and checks the menus that list them, the search for the
 * module window owning another window, and the jump to a window. Ownership runs through the Qt
 * parents: chart belongs to dialog and dialog to valve. The menu tests turn a menu into indented
 * text for comparison, and a triggered entry leads back to its window through FormOfEntry.
 */
#include "core/windows/WindowProcs.h"

#include "base/controls/YRKExtCtrlsBarManager.h"
#include "core/windows/FFluvon.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QMainWindow>
#include <QMenu>

#include <gtest/gtest.h>

#include <memory>

// Kept apart from the names of the test sources compiled with it in one unit.
namespace WindowProcsTest {

namespace {

std::unique_ptr<TFormFluvonMain> ModuleWindow(const QString& Module, const QString& Title) {
    auto window = std::make_unique<TFormFluvonMain>();
    window->SetModuleName(Module);
    window->setWindowTitle(Title);
    return window;
}

// A dash stands for a separator and each level adds two blanks; the entries of a submenu follow
// directly below their own entry. One list comparison thus covers order and nesting.
QStringList Entries(QMenu* Menu, const QString& Indent = QString()) {
    QStringList entries;
    for (QAction* a : Menu->actions()) {
        entries << Indent + (a->isSeparator() ? QStringLiteral("-") : a->text());
        if (a->menu()) entries << Entries(a->menu(), Indent + QStringLiteral("  "));
    }
    return entries;
}

// The main form, two module windows, a window owned through a dialog by
// one of them, and a free-standing tool window.
struct WindowScene {
    WindowScene() {
        mainForm.setWindowTitle(QStringLiteral("Main"));
        WindowProcs::SetApplicationMainForm(&mainForm);
        mainForm.show();
        valve = ModuleWindow(QStringLiteral("Stellventil"), QStringLiteral("Ventil"));
        orifice = ModuleWindow(QStringLiteral("Blende"), QStringLiteral("Blende"));
        valve->show();
        orifice->show();
        // dialog is never shown and has no entry, yet chart below it is shown and must be found.
        // The search therefore has to pass through hidden windows.
        dialog = new QDialog(valve.get());
        dialog->setWindowTitle(QStringLiteral("Dialog"));
        chart = new QDialog(dialog);
        chart->setWindowTitle(QStringLiteral("Kennlinie"));
        chart->show();
        tool.setWindowTitle(QStringLiteral("Werte & Einheiten"));
        tool.show();
    }
    // Runs before the members are destroyed, so no pointer to a dead main form stays registered.
    ~WindowScene() { WindowProcs::SetApplicationMainForm(nullptr); }

    QWidget mainForm;
    std::unique_ptr<TFormFluvonMain> valve;
    std::unique_ptr<TFormFluvonMain> orifice;
    // Both are owned through their parents: destroying valve deletes dialog, and that deletes
    // chart.
    QDialog* dialog;
    QDialog* chart;
    QWidget tool;
};

} // namespace

TEST(WindowList, MenuListsMainFormModuleWindowsAndOwnedWindowsBelowTheirModuleWindow) {
    WindowScene scene;
    QMenu menu;
    QList<QObject*> clicked;
    WindowProcs::MIBuildWindowList(&menu, [&](QObject* Entry) { clicked << Entry; });
    // The main form appears as Hauptfenster, not under its title Main. Blende comes before
    // Stellventil although it was created later. Only the module window with a window below it has
    // a submenu, which begins with an entry for itself. The ampersand is doubled, since Qt takes a
    // single one as a shortcut mark.
    const QStringList expected{
        QStringLiteral("Hauptfenster"),       QStringLiteral("-"),
        QStringLiteral("Blende - Blende"),    QStringLiteral("Stellventil - Ventil"),
        QStringLiteral("  Berechnungsmaske"), QStringLiteral("  -"),
        QStringLiteral("  Kennlinie"),        QStringLiteral("-"),
        QStringLiteral("Werte && Einheiten")};
    EXPECT_EQ(Entries(&menu), expected);
    // Old entries go: the second build gives the same list.
    WindowProcs::MIBuildWindowList(&menu, {});
    EXPECT_EQ(Entries(&menu), expected);

    QMenu clickMenu;
    WindowProcs::MIBuildWindowList(&clickMenu, [&](QObject* Entry) { clicked << Entry; });
    // Entry 3 is Stellventil, after Hauptfenster, a separator and Blende; entry 0 of its submenu
    // stands for the module window itself.
    QAction* mask = clickMenu.actions().at(3)->menu()->actions().at(0);
    mask->trigger();
    ASSERT_EQ(clicked.size(), 1);
    EXPECT_EQ(WindowProcs::FormOfEntry(clicked[0]), scene.valve.get());
}

TEST(WindowList, SubWindowListAndOwningModuleWindow) {
    WindowScene scene;
    EXPECT_EQ(WindowProcs::OwningModuleWindow(scene.chart), scene.valve.get());
    EXPECT_EQ(WindowProcs::OwningModuleWindow(&scene.tool), nullptr);
    WindowProcs::TSubWindowList list;
    WindowProcs::BuildSubWindowList(list, scene.valve.get(), nullptr);
    ASSERT_EQ(list.size(), 1);
    EXPECT_EQ(list[0].second, scene.chart);
    // The window given as third argument is left out. The list is reused on purpose: its old entry
    // has to go as well.
    WindowProcs::BuildSubWindowList(list, scene.valve.get(), scene.chart);
    EXPECT_TRUE(list.isEmpty());
}

TEST(WindowList, BarListStaysEmptyWhileTheBarsAreCustomised) {
    WindowScene scene;
    QMainWindow barWindow;
    TYRKdxBarManager bars(&barWindow);
    QMenu subItem;
    // Filled first, so that the empty menu further down shows that old entries are removed and not
    // merely that none are added.
    WindowProcs::dxBuildWindowList(&subItem, {}, &bars);
    EXPECT_FALSE(subItem.actions().isEmpty());
    bars.DoShowCustomizingForm();
    WindowProcs::dxBuildWindowList(&subItem, {}, &bars);
    EXPECT_TRUE(subItem.actions().isEmpty());
    bars.DoHideCustomizingForm();
}

TEST(WindowList, JumpToFormRestoresAMinimisedModuleWindowButNotUnderAModalDialog) {
    WindowScene scene;
    scene.orifice->showMinimized();
    QDialog modal;
    modal.setWindowModality(Qt::ApplicationModal);
    modal.show();
    // Confirms that Qt sees a modal dialog; without one, the unchanged window below would prove
    // nothing.
    ASSERT_NE(QApplication::activeModalWidget(), nullptr);
    WindowProcs::JumpToForm(scene.orifice.get(), scene.valve.get());
    EXPECT_TRUE(scene.orifice->isMinimized());
    modal.hide();
    ASSERT_EQ(QApplication::activeModalWidget(), nullptr);
    WindowProcs::JumpToForm(scene.orifice.get(), scene.valve.get());
    EXPECT_FALSE(scene.orifice->isMinimized());
    EXPECT_TRUE(scene.orifice->isVisible());
}

} // namespace WindowProcsTest
