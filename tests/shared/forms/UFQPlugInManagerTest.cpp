// The tool plug-in manager: registered classes and their live instances, the
// "Tools" sub-menu of a module window and the listing of the plug-in folder.
#include "shared/forms/UFQPlugInManager.h"

#include "base/rtl/Exceptions.h"
#include "core/windows/FFluvon.h"

#include <QAction>
#include <QFile>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Wanted for the program and for "Ventil" windows.
class TToolPlugIn : public TFQPlugIn {
public:
    using TFQPlugIn::TFQPlugIn;
    static const TFQPlugInClassInfo ClassInfo;
    TFQPlugInClass ClassType() const override { return &ClassInfo; }
};
const TFQPlugInClassInfo TToolPlugIn::ClassInfo{
    &TFQPlugIn::ClassInfo, [] { return QStringLiteral("Werkzeug"); },
    [](const QString& Module) {
        return Module == QStringLiteral("Fluvon") || Module == QStringLiteral("Ventil");
    },
    [](QWidget* Form) -> TFQPlugIn* { return new TToolPlugIn(Form); }};

// Derived from the one above, wanted for "Ventil" windows only.
class TValvePlugIn : public TToolPlugIn {
public:
    using TToolPlugIn::TToolPlugIn;
    static const TFQPlugInClassInfo ClassInfo;
    TFQPlugInClass ClassType() const override { return &ClassInfo; }
};
const TFQPlugInClassInfo TValvePlugIn::ClassInfo{
    &TToolPlugIn::ClassInfo, [] { return QStringLiteral("Ventil-Werkzeug"); },
    [](const QString& Module) { return Module == QStringLiteral("Ventil"); },
    [](QWidget* Form) -> TFQPlugIn* { return new TValvePlugIn(Form); }};

int CountFor(const TFQPlugInManager& Manager, QWidget* Form) {
    int n = 0;
    for (const auto& p : Manager.PlugIns()) n += p->FQForm() == Form;
    return n;
}

QString EmptyFolder() {
    static QTemporaryDir dir;
    return dir.path() + QStringLiteral("/none");
}

} // namespace

TEST(FQPlugInManager, RegistersOnceAndKeepsInstancesPerWindow) {
    TFQPlugInManager manager(EmptyFolder());
    manager.RegisterPlugInClass(&TToolPlugIn::ClassInfo);
    manager.RegisterPlugInClass(&TToolPlugIn::ClassInfo);
    ASSERT_EQ(manager.RegisteredClasses().size(), 1u);
    // One program-wide instance, without a window.
    ASSERT_EQ(manager.PlugIns().size(), 1u);
    EXPECT_EQ(manager.PlugIns()[0]->FQForm(), nullptr);

    // The derived class is not wanted for the program.
    manager.RegisterPlugInClass(&TValvePlugIn::ClassInfo);
    EXPECT_EQ(manager.PlugIns().size(), 1u);

    QWidget valve, other;
    manager.ModuleCreated(QStringLiteral("Ventil"), &valve);
    manager.ModuleCreated(QStringLiteral("Blende"), &other);
    EXPECT_EQ(CountFor(manager, &valve), 2);
    EXPECT_EQ(CountFor(manager, &other), 0);
    EXPECT_EQ(manager.PlugIns().size(), 3u);

    // Closing the window removes both of its instances and nothing else.
    manager.ModuleDestroyed(QStringLiteral("Ventil"), &valve);
    EXPECT_EQ(CountFor(manager, &valve), 0);
    ASSERT_EQ(manager.PlugIns().size(), 1u);
    EXPECT_EQ(manager.PlugIns()[0]->FQForm(), nullptr);

    // Unregistering a class takes the instances of derived classes too.
    manager.ModuleCreated(QStringLiteral("Ventil"), &valve);
    manager.UnRegisterPlugInClass(&TToolPlugIn::ClassInfo);
    EXPECT_TRUE(manager.PlugIns().empty());
    ASSERT_EQ(manager.RegisteredClasses().size(), 1u);
    EXPECT_EQ(manager.RegisteredClasses()[0], &TValvePlugIn::ClassInfo);
    // Unregistering an unknown class changes nothing.
    manager.UnRegisterPlugInClass(&TToolPlugIn::ClassInfo);
    EXPECT_EQ(manager.RegisteredClasses().size(), 1u);
}

TEST(FQPlugInManager, PlugInsOfOneWindowShareOneToolsMenuBeforeTheLastEntry) {
    TFormFluvonMain window;
    QMenuBar* bar = window.BarWindow->menuBar();
    const QList<QAction*> before = bar->actions();
    ASSERT_FALSE(before.isEmpty());
    TToolPlugIn first(&window);
    TValvePlugIn second(&window);
    QAction* a = first.AddToolMenuItem(QStringLiteral("Erstes"));
    QAction* b = second.AddToolMenuItem(QStringLiteral("Zweites"));
    const QList<QMenu*> menus = window.findChildren<QMenu*>(QStringLiteral("dxBarSubItemTools"));
    ASSERT_EQ(menus.size(), 1);
    QMenu* tools = menus[0];
    EXPECT_EQ(tools->title(), QStringLiteral("Tools"));
    EXPECT_EQ(tools->actions(), (QList<QAction*>{a, b}));
    EXPECT_EQ(a->text(), QStringLiteral("Erstes"));
    QList<QAction*> expected = before;
    expected.insert(before.size() - 1, tools->menuAction());
    EXPECT_EQ(bar->actions(), expected);
    EXPECT_TRUE(bar->updatesEnabled());

    // Only a calculation-module window has such a menu.
    QWidget plain;
    TToolPlugIn stray(&plain);
    EXPECT_THROW(stray.AddToolMenuItem(QStringLiteral("X")), EInvalidCast);
    TToolPlugIn programWide(nullptr);
    EXPECT_THROW(programWide.AddToolMenuItem(QStringLiteral("X")), EInvalidCast);
}

TEST(FQPlugInManager, ListsPackageFilesAndLoadsNone) {
    EXPECT_TRUE(TFQPlugInManager(EmptyFolder()).AvailablePackages().isEmpty());

    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // Not an ELF file: loading it would fail loudly, listing it must not.
    for (const char* name : {"werkzeug.so", ".versteckt.so", "liesmich.txt"}) {
        QFile file(dir.filePath(QString::fromLatin1(name)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("kein Programm");
    }
    TFQPlugInManager manager(dir.path());
    EXPECT_EQ(manager.AvailablePackages(),
              (QStringList{QStringLiteral(".versteckt.so"), QStringLiteral("werkzeug.so")}));
    ASSERT_EQ(manager.AvailablePackageInfos().size(), 2u);
    EXPECT_EQ(manager.AvailablePackageInfos()[1]->FileName(), QStringLiteral("werkzeug"));
    EXPECT_TRUE(manager.AvailablePackageInfos()[1]->ModuleNames().isEmpty());
    // A second listing appends.
    manager.RefreshAvailablePackages(dir.path());
    EXPECT_EQ(manager.AvailablePackages().size(), 4);
    // Loading does nothing.
    EXPECT_TRUE(manager.LoadPlugInPackage(QStringLiteral("werkzeug")));
    EXPECT_TRUE(manager.PackageList().isEmpty());
    EXPECT_EQ(manager.LoadPlugIn(QStringLiteral("TWerkzeug")), nullptr);
    EXPECT_EQ(manager.PackageInfo(0), nullptr);
    EXPECT_EQ(manager.PlugInClasses(QStringLiteral("werkzeug")), nullptr);
    EXPECT_TRUE(manager.RegisteredClasses().empty());
    // The program's manager lists the folder beside the program.
    EXPECT_TRUE(UFQPlugInManager::PlugInPath().endsWith(QStringLiteral("/Plugins/")));
}
