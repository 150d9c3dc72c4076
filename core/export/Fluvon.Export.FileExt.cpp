#include "core/export/Fluvon.Export.FileExt.h"

#include "base/rtl/Translate.h"

#include <array>

using Fluvon::Export::Decl::C_ExportTemplateKindStr;

namespace {

struct TKindGroup {
    TEExportTemplateKind Kind;
    std::array<const char16_t*, 3> Extensions;
};

const std::array<TKindGroup, 5> cGroups{{
    {etkText, {u"txt", nullptr, nullptr}},
    {etkHtml, {u"htm", u"html", nullptr}},
    {etkXml, {u"xml", nullptr, nullptr}},
    {etkJson, {u"json", nullptr, nullptr}},
    {etkExcel, {u"xls", u"xlsx", u"xlsm"}},
}};

const QString cAllTypes = QStringLiteral("Alle unterstuetzten Typen");

} // namespace

TExportTemplFileExt::TExportTemplFileExt() {
    Build();
}

void TExportTemplFileExt::Build() {
    Clear();
    for (const TKindGroup& group : cGroups)
        for (const char16_t* ext : group.Extensions)
            if (ext)
                AddFileExtension(C_ExportTemplateKindStr[group.Kind](), QString::fromUtf16(ext),
                                 int32_t(group.Kind));
    AddComplete(Rtl::Translate(cAllTypes));
    FBuiltCaption = C_ExportTemplateKindStr[etkText]();
}

void TExportTemplFileExt::Refresh() {
    if (C_ExportTemplateKindStr[etkText]() != FBuiltCaption) Build();
}

TFileExtList* TExportTemplFileExt::ItemOfKind(TEExportTemplateKind AKind) const {
    return ItemOfTag(int32_t(AKind));
}

QString TExportTemplFileExt::ExtOfKind(TEExportTemplateKind AKind) const {
    const TFileExtList* group = ItemOfKind(AKind);
    if (!group || group->Count() == 0) return QString();
    // Spreadsheets are written in the current workbook format.
    if ((AKind == etkExcel || AKind == etkWord) && group->Count() > 1) return group->Strings(1);
    return group->Strings(0);
}

TEExportTemplateKind TExportTemplFileExt::KindOfExt(const QString& AExt) const {
    const int32_t tag = TagOfExt(AExt);
    return tag <= 0 ? etkNone : TEExportTemplateKind(tag);
}

QString TExportTemplFileExt::TextOfKind(TEExportTemplateKind AKind, TEExportTextKind ATextKind) {
    return Fluvon::Export::Decl::C_ExportTextStr[AKind][ATextKind]();
}

namespace Fluvon::Export::FileExt {

TExportTemplFileExt& ExportTemplFileExt() {
    static TExportTemplFileExt list;
    list.Refresh();
    return list;
}

} // namespace Fluvon::Export::FileExt
