// The export formats registry: a format identifier with the template class
// that fills it and, optionally, what shows its results on screen. The
// template classes register themselves; programs that show results
// register their result windows.
#pragma once

#include "base/declarations/BasicDecl.h"
#include "core/export/Fluvon.Export.TemplateBase.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <typeindex>
#include <vector>

class TExportTemplate;

// Makes and shows the result window of a template without waiting.
using TFormResultClass = std::function<void(TExportTemplate* Template)>;

struct TExportFormat {
    QString Ident;
    // The exact class the factory makes; void until one is registered.
    std::type_index TemplateType = typeid(void);
    TEExportTemplateKind TemplateKind = etkNone;
    TExportTemplateBaseClass TemplateClass;
    TFormResultClass FormResultClass;
};

class TExportFormats {
public:
    // A second instance raises ESingletonException.
    TExportFormats();
    ~TExportFormats();
    TExportFormats(const TExportFormats&) = delete;
    TExportFormats& operator=(const TExportFormats&) = delete;

    // Finds or appends the entry of AIdent and sets its template class.
    template <class T>
    TExportFormat& RegisterTemplateClass(const QString& AIdent, TEExportTemplateKind AKind) {
        return RegisterTemplateClass(
            AIdent, typeid(T), AKind,
            [](const QString& FileName) -> TExportTemplateBase* { return new T(FileName); });
    }
    TExportFormat& RegisterTemplateClass(const QString& AIdent, std::type_index AType,
                                         TEExportTemplateKind AKind,
                                         TExportTemplateBaseClass AClass);
    // Finds or appends the entry of AIdent and sets its result window.
    TExportFormat& RegisterResultForm(const QString& AIdent, TFormResultClass AFormClass);

    int32_t Count() const { return int32_t(FItems.size()); }
    const TExportFormat& Items(int32_t AIndex) const { return *FItems.at(size_t(AIndex)); }
    // Exact identifier (case-sensitive); -1 when none.
    int32_t IndexOfIdent(const QString& AIdent) const;
    // The leading entry of that kind with a template class; -1 when none.
    int32_t IndexOfKind(TEExportTemplateKind AKind) const;
    // The entry of exactly that class (not a descendant); -1 when none.
    int32_t IndexOfClass(std::type_index AType) const;
    bool HasResultForm(const QString& AIdent) const;

    // The kind of a template file extension (with or without point, any
    // case) from the template file extensions; etkNone when unknown.
    static TEExportTemplateKind TempKindOfExt(const QString& AExt);
    // The template class of an extension; empty when none is registered.
    TExportTemplateBaseClass TempClassOfExt(const QString& AExt) const;

    // Nothing without template or without a result window for its class.
    void CallResultForm(TExportTemplate* ATemplate) const;

private:
    TExportFormat& EntryOf(const QString& AIdent);

    std::vector<std::unique_ptr<TExportFormat>> FItems;
};

namespace Fluvon::Export::Register {
// The one registry, made on first use; the writers of the export enter
// their classes then.
TExportFormats& ExportFormats();
} // namespace Fluvon::Export::Register
