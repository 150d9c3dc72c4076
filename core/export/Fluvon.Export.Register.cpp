/*
 * Keeps one list of export formats in which an identifier ties together a template class, its C++
 * type and kind, and a result form. Both registration calls find or create their entry through
 * EntryOf, so they may run in either order. A file extension leads to a kind and then to the first
 * entry with that kind, while an existing template object finds its form through its runtime type.
 */
#include "core/export/Fluvon.Export.Register.h"

#include "base/declarations/FQExceptions.h"
#include "core/export/Fluvon.Export.FileExt.h"
#include "core/export/Fluvon.Export.Template.h"

#include <utility>

namespace {

bool gExportFormatsMade = false;

} // namespace

TExportFormats::TExportFormats() {
    // Throwing here skips the destructor, so the flag stays set for the instance that already
    // exists.
    if (gExportFormatsMade) throw ESingletonException(QStringLiteral("TExportFormats"));
    gExportFormatsMade = true;
}

TExportFormats::~TExportFormats() {
    gExportFormatsMade = false;
}

// Entries are allocated singly, so a returned reference stays valid when the list grows.
TExportFormat& TExportFormats::EntryOf(const QString& AIdent) {
    const int32_t index = IndexOfIdent(AIdent);
    if (index >= 0) return *FItems[size_t(index)];
    FItems.push_back(std::make_unique<TExportFormat>());
    FItems.back()->Ident = AIdent;
    return *FItems.back();
}

TExportFormat& TExportFormats::RegisterTemplateClass(const QString& AIdent, std::type_index AType,
                                                     TEExportTemplateKind AKind,
                                                     TExportTemplateBaseClass AClass) {
    // Registering an identifier again replaces type, kind and class but keeps its result form.
    TExportFormat& entry = EntryOf(AIdent);
    entry.TemplateType = AType;
    entry.TemplateKind = AKind;
    entry.TemplateClass = std::move(AClass);
    return entry;
}

TExportFormat& TExportFormats::RegisterResultForm(const QString& AIdent,
                                                  TFormResultClass AFormClass) {
    TExportFormat& entry = EntryOf(AIdent);
    entry.FormResultClass = std::move(AFormClass);
    return entry;
}

// The comparison is case-sensitive: "Abc" and "abc" are two entries.
int32_t TExportFormats::IndexOfIdent(const QString& AIdent) const {
    for (size_t i = 0; i < FItems.size(); ++i)
        if (FItems[i]->Ident == AIdent) return int32_t(i);
    return -1;
}

int32_t TExportFormats::IndexOfKind(TEExportTemplateKind AKind) const {
    // An entry with only a result form has no registered kind yet, so it is passed over.
    for (size_t i = 0; i < FItems.size(); ++i)
        if (FItems[i]->TemplateClass && FItems[i]->TemplateKind == AKind) return int32_t(i);
    return -1;
}

// Matches the exact type; a class derived from a registered one gives -1.
int32_t TExportFormats::IndexOfClass(std::type_index AType) const {
    for (size_t i = 0; i < FItems.size(); ++i)
        if (FItems[i]->TemplateClass && FItems[i]->TemplateType == AType) return int32_t(i);
    return -1;
}

bool TExportFormats::HasResultForm(const QString& AIdent) const {
    const int32_t index = IndexOfIdent(AIdent);
    return index >= 0 && bool(FItems[size_t(index)]->FormResultClass);
}

TEExportTemplateKind TExportFormats::TempKindOfExt(const QString& AExt) {
    return Fluvon::Export::FileExt::ExportTemplFileExt().KindOfExt(AExt);
}

TExportTemplateBaseClass TExportFormats::TempClassOfExt(const QString& AExt) const {
    const TEExportTemplateKind kind = TempKindOfExt(AExt);
    if (kind == etkNone) return {};
    const int32_t index = IndexOfKind(kind);
    return index < 0 ? TExportTemplateBaseClass() : FItems[size_t(index)]->TemplateClass;
}

void TExportFormats::CallResultForm(TExportTemplate* ATemplate) const {
    if (!ATemplate) return;
    // typeid on the dereferenced pointer yields the object's dynamic class, not TExportTemplate.
    const int32_t index = IndexOfClass(typeid(*ATemplate));
    if (index < 0 || !FItems[size_t(index)]->FormResultClass) return;
    FItems[size_t(index)]->FormResultClass(ATemplate);
}

namespace Fluvon::Export::Register {

TExportFormats& ExportFormats() {
    // Built on the first call; from then on constructing another TExportFormats throws.
    static TExportFormats formats;
    return formats;
}

} // namespace Fluvon::Export::Register
