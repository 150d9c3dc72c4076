#include "core/framework/CompCalcLinkModules.h"

#include "core/framework/CompCalcLinkItems.h"

#include <exception>

TAncestorCalcModule::TAncestorCalcModule(QObject* AOwner) : QObject(AOwner) {}

TAncestorCalcModule::~TAncestorCalcModule() {
    fDestroying = true;
    // Freed here, while the module is still a module: an item unlinks itself
    // from items of other modules and asks whether its own is being destroyed.
    const QObjectList owned = children();
    for (auto it = owned.crbegin(); it != owned.crend(); ++it)
        if (auto* item = qobject_cast<TCalcItem*>(*it)) delete item;
}

bool TAncestorCalcModule::GetIsLoading() const {
    if (fIsFileLoading) return true;
    const auto* owner = qobject_cast<const TAncestorCalcModule*>(parent());
    return owner && owner->GetIsLoading();
}

void TAncestorCalcModule::EndUpdate(bool /*WithRefresh*/, bool /*Initializing*/) {
    if (fUpdateCounter > 0) --fUpdateCounter;
}

TCalcModule::TCalcModule(QObject* AOwner) : TAncestorCalcModule(AOwner) {}

TCalcModule::~TCalcModule() {
    fDestroying = true;
}

void TCalcModule::SetDetailLevel(TEDetailLevel Value) {
    if (Value == fDetailLevel) return;
    fDetailLevel = Value;
    UpdateState(nullptr);
}

TModuleUpdateScope::TModuleUpdateScope(TAncestorCalcModule* Module, bool WithRefresh)
    : fModule(Module && !Module->IsDestroying() ? Module : nullptr), fWithRefresh(WithRefresh),
      fUncaught(std::uncaught_exceptions()) {
    if (fModule) fModule->BeginUpdate();
}

TModuleUpdateScope::~TModuleUpdateScope() noexcept(false) {
    if (!fModule || fModule->IsDestroying()) return;
    if (std::uncaught_exceptions() > fUncaught) {
        // The failure that leaves the scope is the one to report.
        try {
            fModule->EndUpdate(fWithRefresh, false);
        } catch (...) {
        }
        return;
    }
    fModule->EndUpdate(fWithRefresh, false);
}

TMainCalcModule::TMainCalcModule(QObject* AOwner) : TCalcModule(AOwner) {}

TMainCalcModule::~TMainCalcModule() = default;
