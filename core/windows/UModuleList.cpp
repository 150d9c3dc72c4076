#include "core/windows/UModuleList.h"

#include "base/rtl/ClassRegistry.h"
#include "core/framework/CompCalcLinkDocument.h"

#include <memory>

namespace UModuleList {

QString ModuleNameOfClass(const TClassInfo* SCMClass) {
    if (!SCMClass) return QString();
    // Module names are class operations: a short-lived instance answers.
    std::unique_ptr<QObject> instance(SCMClass->Create(nullptr));
    // Lists and file filters name the module as its window does.
    if (auto* scm = qobject_cast<TSuperCalcModule*>(instance.get())) return scm->ShownModuleName();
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
    // The name is asked when it is first wanted: a library registers its
    // document while it loads, when no document may be made yet.
    FList.emplace_back(std::nullopt, SCMClass);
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
    FList[size_t(Index)] = {std::nullopt, SCMClass};
}

QString TFQModules::GetModuleNames(int32_t Index) const {
    return Index >= 0 && Index < GetCount() ? NameAt(size_t(Index)) : QString();
}

const QString& TFQModules::NameAt(size_t Index) const {
    auto& [name, scmClass] = FList[Index];
    if (!name) name = UModuleList::ModuleNameOfClass(scmClass);
    return *name;
}

const TClassInfo* TFQModules::SCMOfName(const QString& Name) const {
    for (size_t i = 0; i < FList.size(); ++i)
        if (NameAt(i).compare(Name, Qt::CaseInsensitive) == 0) return FList[i].second;
    return nullptr;
}
