// Tool plug-ins: classes that attach to the program as a whole or to a
// calculation-module window and add entries to that window's "Tools" menu.
// One manager keeps the registered classes and their live instances and
// lists the package files of the plug-in folder beside the program. Packages
// are never loaded: nothing found in the folder runs, and plug-in classes
// come into play only when code linked into the program registers them.
#pragma once

#include "base/rtl/Classes.h"

#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <cstdint>
#include <memory>
#include <vector>

class QAction;
class TFQPlugIn;

// What a class reference gives of a plug-in class: its base, its class
// functions and its constructor. Each plug-in class holds one as a static
// member and answers it from ClassType.
struct TFQPlugInClassInfo {
    // The class it derives from; nullptr for TFQPlugIn itself.
    const TFQPlugInClassInfo* Parent = nullptr;
    // The plug-in's display name.
    QString (*Caption)() = nullptr;
    // Whether an instance is wanted for the module of that name.
    bool (*WantCreate)(const QString& ModuleName) = nullptr;
    // A new instance belonging to the window (none for a program-wide one).
    TFQPlugIn* (*Create)(QWidget* FQForm) = nullptr;

    // This class or one derived from Other.
    bool InheritsFrom(const TFQPlugInClassInfo* Other) const;
};
using TFQPlugInClass = const TFQPlugInClassInfo*;

class TFQPlugIn : public TObject {
public:
    explicit TFQPlugIn(QWidget* AFQForm);
    ~TFQPlugIn() override;

    // The base of every plug-in class; it has no constructor of its own.
    static const TFQPlugInClassInfo ClassInfo;
    virtual TFQPlugInClass ClassType() const = 0;
    QWidget* FQForm() const { return FFQForm.data(); }
    virtual void SetFQForm(QWidget* Value) { FFQForm = Value; }

    // Adds an entry with that caption to the "Tools" sub-menu of the
    // plug-in's window, creating the sub-menu before the last entry of the
    // window's menu bar when it has none yet; the plug-in connects the
    // returned action. Raises EInvalidCast unless the window is a
    // calculation-module window.
    QAction* AddToolMenuItem(const QString& Caption);

private:
    QPointer<QWidget> FFQForm;
};

using TFQPlugInClassList = std::vector<TFQPlugInClass>;

// One package file of the plug-in folder; only the file name is known.
class TFQPackageInfo : public TObject {
public:
    explicit TFQPackageInfo(QString AFileName) : FFileName(std::move(AFileName)) {}

    uint32_t PackageOrder() const { return FPackageOrder; }
    void SetPackageOrder(uint32_t Value) { FPackageOrder = Value; }
    const TFQPlugInClassList& PlugIns() const { return FPlugInClasses; }
    // Without folder and extension.
    const QString& FileName() const { return FFileName; }
    const QString& WhenToLoad() const { return FWhenToLoad; }
    const QStringList& ModuleNames() const { return FModuleNames; }
    const QString& FromFQVersion() const { return FFromFQVersion; }
    const QString& ToFQVersion() const { return FToFQVersion; }

private:
    uint32_t FPackageOrder = 0;
    TFQPlugInClassList FPlugInClasses;
    QString FFileName;
    QString FWhenToLoad;
    QStringList FModuleNames;
    QString FFromFQVersion;
    QString FToFQVersion;
};

class TFQPlugInManager : public TObject {
public:
    // Lists the plug-in folder beside the program.
    TFQPlugInManager();
    // Lists Folder instead (tests).
    explicit TFQPlugInManager(const QString& Folder);
    ~TFQPlugInManager() override;
    TFQPlugInManager(const TFQPlugInManager&) = delete;
    TFQPlugInManager& operator=(const TFQPlugInManager&) = delete;

    // Adds every package file (shared libraries, "*.so", hidden ones too) of
    // the folder to the available packages without clearing them first; a
    // missing folder adds nothing. Nothing is loaded.
    void RefreshAvailablePackages();
    void RefreshAvailablePackages(const QString& Folder);

    void RegisterPlugInClass(TFQPlugInClass PlugInClass);
    void UnRegisterPlugInClass(TFQPlugInClass PlugInClass);
    // A calculation-module window announces its creation and destruction.
    virtual void ModuleCreated(const QString& ModuleName, QWidget* FQForm);
    virtual void ModuleDestroyed(const QString& ModuleName, QWidget* FQForm);
    void AddPlugIn(TFQPlugIn* PlugIn);
    void DelPlugIn(TFQPlugIn* PlugIn);

    // Loading packages is not supported: these load nothing.
    bool LoadPlugInPackage(const QString& PackageName);
    TFQPlugIn* LoadPlugIn(const QString& ClassName) const;
    TFQPackageInfo* PackageInfo(const QString& Name) const;
    TFQPackageInfo* PackageInfo(int Index) const;
    TFQPlugInClassList* PlugInClasses(const QString& Name) const;
    TFQPlugInClassList* PlugInClasses(int Index) const;

    const QStringList& PackageList() const { return FLoadedPackages; }
    // The file names found, in the order found.
    QStringList AvailablePackages() const;
    // The package of each available file name, in the same order.
    const std::vector<std::unique_ptr<TFQPackageInfo>>& AvailablePackageInfos() const {
        return FAvailablePackageInfos;
    }
    const TFQPlugInClassList& RegisteredClasses() const { return FPlugInClasses; }
    const std::vector<std::unique_ptr<TFQPlugIn>>& PlugIns() const { return FPlugIns; }

private:
    TFQPackageInfo* FCurrentPackage = nullptr;
    QStringList FLoadedPackages;
    QStringList FAvailablePackages;
    std::vector<std::unique_ptr<TFQPackageInfo>> FAvailablePackageInfos;
    TFQPlugInClassList FPlugInClasses;
    std::vector<std::unique_ptr<TFQPlugIn>> FPlugIns;
};

namespace UFQPlugInManager {
// The folder of the program followed by "Plugins/".
QString PlugInPath();
// The program's manager, made (and the folder listed) at first use.
TFQPlugInManager& FQPlugInManager();
} // namespace UFQPlugInManager
