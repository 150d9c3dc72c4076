// The module list: the registered document classes by their module names.
#pragma once

#include <QString>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

struct TClassInfo;

// Entries: module name with the document class attached; a class is listed once.
class TFQModules {
public:
    void Add(const TClassInfo* SCMClass);
    // Nothing happens for a class that is not listed.
    void Del(const TClassInfo* SCMClass);
    // -1 when not listed.
    int32_t IndexOf(const TClassInfo* SCMClass) const;

    // Outside 0..Count-1: none / nothing / empty.
    const TClassInfo* GetItems(int32_t Index) const;
    void SetItems(int32_t Index, const TClassInfo* SCMClass);
    QString GetModuleNames(int32_t Index) const;
    int32_t GetCount() const { return static_cast<int32_t>(FList.size()); }

    // First class whose module name equals Name ignoring case; none otherwise.
    const TClassInfo* SCMOfName(const QString& Name) const;

private:
    // The module name of the class at Index, asked of the class once.
    const QString& NameAt(size_t Index) const;

    mutable std::vector<std::pair<std::optional<QString>, const TClassInfo*>> FList;
};

namespace UModuleList {

// The process-wide list, created on first use.
TFQModules& FQModules();
// Registers the class by name and lists it; the reverse.
void FQRegisterClass(const TClassInfo* SCMClass);
void FQUnRegisterClass(const TClassInfo* SCMClass);
// The module name a document class reports (an instance is asked); the class
// name when the class makes no document.
QString ModuleNameOfClass(const TClassInfo* SCMClass);

} // namespace UModuleList
