/*
 * Keeps one process-wide factory slot, overwritten by each registration, and a base factory that
 * serves tabs by index.
 */
#include "core/windows/UModuleInfoTabFactory.h"

#include "base/units/CalcTypes.h"
#include "core/windows/FFluvon.h"

#include <QObject>

namespace UModuleInfoTabFactory {

namespace {
TModuleInfoTabFactoryClass& FactoryClassRef() {
    // Built on first call, so registration during static initialization does not depend on source
    // file order.
    static TModuleInfoTabFactoryClass factoryClass;
    return factoryClass;
}
} // namespace

void RegisterModuleInfoTabFactory(TModuleInfoTabFactoryClass FactoryClass) {
    FactoryClassRef() = std::move(FactoryClass);
}

const TModuleInfoTabFactoryClass& ModuleInfoTabFactoryClass() {
    return FactoryClassRef();
}

} // namespace UModuleInfoTabFactory

TModuleInfoTabFactory::TModuleInfoTabFactory(TFormFluvonMain* ModuleForm)
    : FModuleForm(ModuleForm) {
    // Reaches only the empty base Init, since the derived part does not exist yet.
    Init();
}

TModuleInfoTabFactory::~TModuleInfoTabFactory() {
    // Overrides are out of reach here too: the derived part is already destroyed.
    Cleanup();
}

TModuleInfoTab* TModuleInfoTabFactory::GetTabs(int32_t Index) const {
    return Index >= 0 && Index < GetTabCount() ? FTabs[Index] : nullptr;
}

TECalcKind TModuleInfoTabFactory::GetCalcKind() const {
    QObject* scm = FModuleForm ? FModuleForm->SuperCalcModule() : nullptr;
    if (!scm) return CalcTypes::cNoCalcKind;
    // The meta-object gives the document's runtime class, not the pointer's static type.
    return CalcTypes::CalcKindOfSCMName(QString::fromLatin1(scm->metaObject()->className()));
}
