#include "core/windows/UModuleList.h"

#include "base/rtl/ClassRegistry.h"
#include "core/framework/CompCalcLinkDocument.h"

#include <memory>

namespace UModuleList {

QString ModuleNameOfClass(const TClassInfo* SCMClass) {
    if (!SCMClass) return QString();
    // Module names are class operations: a short-lived instance answers.
    std::unique_ptr<QObject> instance(SCMClass->Create(nullptr));
    if (auto* scm = qobject_cast<TSuperCalcModule*>(instance.get())) return scm->ModuleName();
    return SCMClass->Name;
}

TFQModules& FQModules() {
    static TFQModules modules;
    return modules;
}

void FQRegisterClass(const TClassInfo* SCMClass) {
    ClassRegistry::RegisterClass(SCMClass);
    FQModules().Add(SCMClass);
}

void FQUnRegisterClass(const TClassInfo* SCMClass) {
    ClassRegistry::UnRegisterClass(SCMClass);
    FQModules().Del(SCMClass);
}

} // namespace UModuleList

void TFQModules::Add(const TClassInfo* SCMClass) {
    if (!SCMClass || IndexOf(SCMClass) >= 0) return;
    FList.emplace_back(UModuleList::ModuleNameOfClass(SCMClass), SCMClass);
}

void TFQModules::Del(const TClassInfo* SCMClass) {
    const int32_t index = IndexOf(SCMClass);
    if (index >= 0) FList.erase(FList.begin() + index);
}

int32_t TFQModules::IndexOf(const TClassInfo* SCMClass) const {
    for (size_t i = 0; i < FList.size(); ++i)
        if (FList[i].second == SCMClass) return static_cast<int32_t>(i);
    return -1;
}

const TClassInfo* TFQModules::GetItems(int32_t Index) const {
    return Index >= 0 && Index < GetCount() ? FList[Index].second : nullptr;
}

void TFQModules::SetItems(int32_t Index, const TClassInfo* SCMClass) {
    if (Index < 0 || Index >= GetCount()) return;
    FList[Index] = {UModuleList::ModuleNameOfClass(SCMClass), SCMClass};
}

QString TFQModules::GetModuleNames(int32_t Index) const {
    return Index >= 0 && Index < GetCount() ? FList[Index].first : QString();
}

const TClassInfo* TFQModules::SCMOfName(const QString& Name) const {
    for (const auto& entry : FList)
        if (entry.first.compare(Name, Qt::CaseInsensitive) == 0) return entry.second;
    return nullptr;
}
