// Extension point for extra module pages at the end of a module window's help
// pane: a module registers its factory class; every module window creates one.
#pragma once

#include "base/declarations/BasicDecl.h"

#include <cstdint>
#include <functional>
#include <vector>

class TModuleInfoTab;
class TFormFluvonMain;

class TModuleInfoTabFactory {
public:
    // Calls Init.
    explicit TModuleInfoTabFactory(TFormFluvonMain* ModuleForm);
    // Calls Cleanup; the tabs are not freed here.
    virtual ~TModuleInfoTabFactory();
    TModuleInfoTabFactory(const TModuleInfoTabFactory&) = delete;
    TModuleInfoTabFactory& operator=(const TModuleInfoTabFactory&) = delete;

    virtual void Init() {}
    virtual void Cleanup() {}
    // Pages the factory adds; 0 here.
    virtual int32_t GetPageCount() const { return 0; }

    // Nullptr outside the list.
    TModuleInfoTab* GetTabs(int32_t Index) const;
    int32_t GetTabCount() const { return static_cast<int32_t>(FTabs.size()); }
    // The kind of the window's document class; cNoCalcKind without one.
    TECalcKind GetCalcKind() const;
    TFormFluvonMain* ModuleForm() const { return FModuleForm; }

protected:
    std::vector<TModuleInfoTab*> FTabs;

private:
    TFormFluvonMain* FModuleForm;
};

// Creates the factory of a module window.
using TModuleInfoTabFactoryClass = std::function<TModuleInfoTabFactory*(TFormFluvonMain*)>;

namespace UModuleInfoTabFactory {

// An empty class removes the registration.
void RegisterModuleInfoTabFactory(TModuleInfoTabFactoryClass FactoryClass);
// Empty until one is registered.
const TModuleInfoTabFactoryClass& ModuleInfoTabFactoryClass();

} // namespace UModuleInfoTabFactory
