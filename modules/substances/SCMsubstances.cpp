#include "modules/substances/SCMsubstances.h"

#include "base/rtl/ClassRegistry.h"
#include "core/substances/CustomMCMSubstances.h"

namespace {

// The library's class is known by name as long as the library is loaded.
struct TSubstancesLibraryUnit {
    TSubstancesLibraryUnit() { ClassRegistry::RegisterClass(TSCMsubstances::ClassInfo()); }
    ~TSubstancesLibraryUnit() { ClassRegistry::UnRegisterClass(TSCMsubstances::ClassInfo()); }
} const gUnit;

} // namespace

TSCMsubstances::TSCMsubstances(QObject* AOwner) : TCustomSCMSubstances(AOwner) {
    auto* main = new TMCMSubstances(this);
    main->setObjectName(QStringLiteral("fMCMSubstances1"));
    SetMainCalcModule(main);
    Init();
    AfterCreate();
}

TMCMSubstances* TSCMsubstances::MCMSubstances1() const {
    return static_cast<TMCMSubstances*>(GetMainCalcModule());
}

const TClassInfo* TSCMsubstances::ClassInfo() {
    static const TClassInfo info{
        QStringLiteral("TSCMsubstances"), nullptr,
        [](QObject* Owner) -> QObject* { return new TSCMsubstances(Owner); }};
    return &info;
}
