/*
 * Keeps a list of registered plug-in classes and owns the instances made from them. Registering a
 * class may at once make an instance for the program as a whole; ModuleCreated asks the registered
 * classes again for each window announced, so a class registered later gets no instance for
 * windows announced before. Instances go when their window is announced as destroyed or their
 * class is unregistered. The folder listing is separate from this and records file names only.
 */
#include "shared/forms/UFQPlugInManager.h"

#include "base/rtl/Exceptions.h"
#include "core/windows/FFluvon.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QScopeGuard>

#include <algorithm>

// The walk starts at this class itself, so a class inherits from itself; a null Other gives false.
bool TFQPlugInClassInfo::InheritsFrom(const TFQPlugInClassInfo* Other) const {
    for (const TFQPlugInClassInfo* c = this; c; c = c->Parent)
        if (c == Other) return true;
    return false;
}

// With all its pointers null it ends each Parent chain, and the checks of WantCreate and Create
// pass it over.
const TFQPlugInClassInfo TFQPlugIn::ClassInfo{};

TFQPlugIn::TFQPlugIn(QWidget* AFQForm) : FFQForm(AFQForm) {}

TFQPlugIn::~TFQPlugIn() = default;

QAction* TFQPlugIn::AddToolMenuItem(const QString& Caption) {
    auto* form = qobject_cast<TFormFluvonMain*>(FQForm());
    if (!form || !form->BarWindow) throw EInvalidCast();
    QMenuBar* bar = form->BarWindow->menuBar();
    bar->setUpdatesEnabled(false);
    // Turns updates back on at every exit, an exception included.
    const auto unlock = qScopeGuard([bar] { bar->setUpdatesEnabled(true); });
    // Found by object name, so plug-ins of one window share a single menu.
    auto* tools = form->findChild<QMenu*>(QStringLiteral("dxBarSubItemTools"));
    if (!tools) {
        tools = new QMenu(QStringLiteral("Tools"), form);
        tools->setObjectName(QStringLiteral("dxBarSubItemTools"));
        const QList<QAction*> entries = bar->actions();
        // With File, Edit and Help in the bar, the menu lands between Edit and Help.
        if (entries.isEmpty())
            bar->addMenu(tools);
        else
            bar->insertMenu(entries.last(), tools);
    }
    // The window owns the action, not the plug-in.
    auto* button = new QAction(Caption, form);
    tools->addAction(button);
    return button;
}

TFQPlugInManager::TFQPlugInManager() {
    RefreshAvailablePackages();
}

TFQPlugInManager::TFQPlugInManager(const QString& Folder) {
    RefreshAvailablePackages(Folder);
}

TFQPlugInManager::~TFQPlugInManager() = default;

void TFQPlugInManager::RefreshAvailablePackages() {
    RefreshAvailablePackages(UFQPlugInManager::PlugInPath());
}

void TFQPlugInManager::RefreshAvailablePackages(const QString& Folder) {
    const QDir dir(Folder);
    if (!dir.exists()) return;
    const QStringList files = dir.entryList({QStringLiteral("*.so")},
                                            QDir::Files | QDir::Hidden | QDir::System,
                                            QDir::Name);
    for (const QString& file : files) {
        FAvailablePackages << file;
        // Pushed in step with the name, so equal indexes match; "a.b.so" gives "a.b".
        FAvailablePackageInfos.push_back(
            std::make_unique<TFQPackageInfo>(QFileInfo(file).completeBaseName()));
    }
}

void TFQPlugInManager::RegisterPlugInClass(TFQPlugInClass PlugInClass) {
    if (!PlugInClass) return;
    if (std::find(FPlugInClasses.begin(), FPlugInClasses.end(), PlugInClass) !=
        FPlugInClasses.end())
        return;
    // Listed before Create runs, so a constructor that registers its own class again stops at the
    // duplicate check.
    FPlugInClasses.push_back(PlugInClass);
    if (PlugInClass->WantCreate && PlugInClass->Create &&
        PlugInClass->WantCreate(QStringLiteral("Fluvon")))
        AddPlugIn(PlugInClass->Create(nullptr));
}

void TFQPlugInManager::UnRegisterPlugInClass(TFQPlugInClass PlugInClass) {
    const auto it = std::find(FPlugInClasses.begin(), FPlugInClasses.end(), PlugInClass);
    if (it == FPlugInClasses.end()) return;
    FPlugInClasses.erase(it);
    // Runs backwards because DelPlugIn erases from the list: only entries already visited move.
    // Instances of derived classes go too, though those classes stay registered.
    for (std::size_t i = FPlugIns.size(); i-- > 0;) {
        TFQPlugIn* plugIn = FPlugIns[i].get();
        if (plugIn->ClassType()->InheritsFrom(PlugInClass)) DelPlugIn(plugIn);
    }
}

void TFQPlugInManager::ModuleCreated(const QString& ModuleName, QWidget* FQForm) {
    // A class registered by a plug-in's own constructor is not asked this time.
    const TFQPlugInClassList classes = FPlugInClasses;
    for (TFQPlugInClass c : classes)
        if (c->WantCreate && c->Create && c->WantCreate(ModuleName)) AddPlugIn(c->Create(FQForm));
}

// Call this while the window still exists: FQForm() reads null once the widget is destroyed and
// would no longer match.
void TFQPlugInManager::ModuleDestroyed(const QString&, QWidget* FQForm) {
    for (std::size_t i = FPlugIns.size(); i-- > 0;)
        if (FPlugIns[i]->FQForm() == FQForm) DelPlugIn(FPlugIns[i].get());
}

// Takes ownership of a plug-in made with new; null, as Create may return, is ignored.
void TFQPlugInManager::AddPlugIn(TFQPlugIn* PlugIn) {
    if (PlugIn) FPlugIns.emplace_back(PlugIn);
}

// Erasing destroys the plug-in, so the caller's pointer is dead afterwards; a pointer not in the
// list does nothing.
void TFQPlugInManager::DelPlugIn(TFQPlugIn* PlugIn) {
    const auto it = std::find_if(FPlugIns.begin(), FPlugIns.end(),
                                 [PlugIn](const auto& P) { return P.get() == PlugIn; });
    if (it != FPlugIns.end()) FPlugIns.erase(it);
}

bool TFQPlugInManager::LoadPlugInPackage(const QString& PackageName) {
    if (!FLoadedPackages.contains(PackageName)) FCurrentPackage = nullptr;
    return true;
}

TFQPlugIn* TFQPlugInManager::LoadPlugIn(const QString&) const {
    return nullptr;
}

TFQPackageInfo* TFQPlugInManager::PackageInfo(const QString&) const {
    return nullptr;
}

TFQPackageInfo* TFQPlugInManager::PackageInfo(int) const {
    return nullptr;
}

TFQPlugInClassList* TFQPlugInManager::PlugInClasses(const QString&) const {
    return nullptr;
}

TFQPlugInClassList* TFQPlugInManager::PlugInClasses(int) const {
    return nullptr;
}

QStringList TFQPlugInManager::AvailablePackages() const {
    return FAvailablePackages;
}

namespace UFQPlugInManager {

QString PlugInPath() {
    return QCoreApplication::applicationDirPath() + QStringLiteral("/Plugins/");
}

// The first call needs a running QCoreApplication, since the constructor asks it for the program's
// folder.
TFQPlugInManager& FQPlugInManager() {
    static TFQPlugInManager manager;
    return manager;
}

} // namespace UFQPlugInManager
