#include "core/export/Fluvon.Export.TempDataList.h"

#include "base/text/StrFuncFiles.h"
#include "core/document/Paths.h"
#include "core/export/Fluvon.Export.FileExt.h"
#include "core/export/Fluvon.Export.Template.h"
#include "core/print/UTemplates.h"
#include "core/windows/UMainOptions.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace Fluvon::Export::TempDataList {

TCalcKinds AllCalcKinds() {
    return TCalcKinds::FromBits((uint32_t(1) << cCalcKindCount) - 1);
}

QString IdentWithMarker(const QString& AFullFileName) {
    TTempData data;
    data.SetKind(fqtExport);
    data.SetFullFN(AFullFileName);
    const QString name = data.FN();
    return name.isEmpty() ? QString() : name + data.MarkerStrInt();
}

QString FullFileNameOfIdent(const QString& AIdent) {
    const qsizetype colon = AIdent.lastIndexOf(u':');
    if (colon <= 0) return QString();
    TTempData data;
    data.SetKind(fqtExport);
    data.SetFN(AIdent.left(colon));
    data.SetMarkerStrInt(AIdent.mid(colon));
    return data.FullFN();
}

} // namespace Fluvon::Export::TempDataList

using namespace Fluvon::Export::TempDataList;

TExpTempDataList::TExpTempDataList()
    : FCalcKinds(AllCalcKinds()), FExportKinds({etkText, etkHtml, etkXml, etkJson, etkExcel}) {}

TExpTempDataList::~TExpTempDataList() = default;

void TExpTempDataList::BuildList() {
    FItems.clear();
    TMainOptions* options = UMainOptions::MainOptions();
    if (!options) return;
    const QString privateFolder = options->GetPrivateTemplatePath();
    const QString publicFolder = options->PublicTemplatePath();
    for (size_t k = 0; k < BasicDecl::cEnumCount<TEExportTemplateKind>; ++k) {
        const auto kind = TEExportTemplateKind(k);
        if (!FExportKinds.Contains(kind)) continue;
        if (FTempScope != tsPublicOnly && !privateFolder.isEmpty())
            SearchFolder(privateFolder, kind, true);
        if (FTempScope == tsPrivateOnly) continue;
        if (!publicFolder.isEmpty()) SearchFolder(publicFolder, kind, false);
        // The templates the program ships count as public ones until the
        // public folder holds a file of the same name.
        const QString shipped = Paths::GetShippedTemplatePath();
        if (!StrFunc::IsSamePath(shipped, publicFolder))
            SearchFolder(shipped, kind, false, publicFolder);
    }
    Sort();
    RefreshIdents();
}

void TExpTempDataList::SearchFolder(const QString& AFolder, TEExportTemplateKind AKind,
                                    bool IsPrivate, const QString& ShadowFolder) {
    const TFileExtList* group = Fluvon::Export::FileExt::ExportTemplFileExt().ItemOfKind(AKind);
    if (!group) return;
    const QDir dir(AFolder);
    for (int32_t i = 0; i < group->Count(); ++i) {
        const QFileInfoList entries =
            dir.entryInfoList({QStringLiteral("*.") + group->Strings(i)},
                              QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
        for (const QFileInfo& entry : entries) {
            const QString shadow =
                ShadowFolder.isEmpty() ? QString() : StrFunc::MakeFilePath(ShadowFolder) + entry.fileName();
            if (entry.isDir()) {
                if (FWantRecursive)
                    SearchFolder(entry.absoluteFilePath(), AKind, IsPrivate, shadow);
                continue;
            }
            if (!shadow.isEmpty() && QFileInfo::exists(shadow)) continue;
            // The pattern of "htm" is no pattern of "html": each file once, by its own kind.
            if (Fluvon::Export::FileExt::ExportTemplFileExt().KindOfExt(entry.suffix()) != AKind)
                continue;
            AddFile(entry.absoluteFilePath(), IsPrivate);
        }
    }
}

void TExpTempDataList::AddFile(const QString& AFileName, bool IsPrivate) {
    if (FFqeMustExist && !QFileInfo::exists(AFileName + QStringLiteral(".fqe")) &&
        !QFileInfo::exists(AFileName + QStringLiteral(".fqe_u8")))
        return;
    if (IndexOfFN(AFileName) >= 0) return;
    auto data = std::make_unique<TTemplDataForList>();
    data->SetIsPrivate(IsPrivate);
    data->SetCaption(QFileInfo(AFileName).completeBaseName());
    data->SetTemplKind(Fluvon::Export::FileExt::ExportTemplFileExt().KindOfExt(
        QFileInfo(AFileName).suffix()));
    data->ProduceData(AFileName);
    if (FCalcKinds != AllCalcKinds()) {
        // A template whose object cannot be made cannot tell what it serves.
        const auto* t = dynamic_cast<const TExportTemplate*>(data->TemplateObj());
        if (!t) return;
        const uint32_t missing = FCalcKinds.Bits() & ~t->CalcKinds().Bits();
        if (!t->WantAllModules() && missing != 0) return;
    }
    FItems.push_back({std::move(data), QString()});
}

void TExpTempDataList::Sort() {
    const auto captionLess = [](const TEntry& a, const TEntry& b) {
        return QString::localeAwareCompare(a.Data->Caption().toLower(),
                                           b.Data->Caption().toLower()) < 0;
    };
    std::stable_sort(FItems.begin(), FItems.end(), [&](const TEntry& a, const TEntry& b) {
        if (FSortKind == skPrivateKindCaption && a.Data->IsPrivate() != b.Data->IsPrivate())
            return a.Data->IsPrivate();
        if (FSortKind != skCaption && a.Data->TemplKind() != b.Data->TemplKind())
            return a.Data->TemplKind() < b.Data->TemplKind();
        return captionLess(a, b);
    });
}

void TExpTempDataList::RefreshIdents() {
    for (TEntry& entry : FItems) {
        const QString file = entry.Data->FileName();
        switch (FIdentFormat) {
        case tdfFullFileName: entry.Ident = file; break;
        case tdfFileName: entry.Ident = QFileInfo(file).fileName(); break;
        case tdfFileNameWithMarker: entry.Ident = IdentWithMarker(file); break;
        case tdfCaption:
        case tdfUniqueCaption: entry.Ident = entry.Data->Caption(); break;
        }
    }
    if (FIdentFormat != tdfUniqueCaption) return;
    std::vector<bool> handled(FItems.size(), false);
    for (size_t i = 0; i < FItems.size(); ++i) {
        if (handled[i]) continue;
        std::vector<size_t> same;
        for (size_t j = i; j < FItems.size(); ++j)
            if (!handled[j] && FItems[j].Data->TemplKind() == FItems[i].Data->TemplKind() &&
                FItems[j].Data->Caption() == FItems[i].Data->Caption())
                same.push_back(j);
        for (size_t j : same) {
            handled[j] = true;
            if (same.size() < 2) continue;
            TTempData scope;
            scope.SetIsPrivate(FItems[j].Data->IsPrivate());
            FItems[j].Ident += scope.MarkerStrLang();
        }
    }
}

TTemplDataForList* TExpTempDataList::GetTemplate(int32_t AIndex) const {
    if (AIndex < 0 || AIndex >= Count()) return nullptr;
    return FItems[size_t(AIndex)].Data.get();
}

QString TExpTempDataList::GetIdent(int32_t AIndex) const {
    return AIndex >= 0 && AIndex < Count() ? FItems[size_t(AIndex)].Ident : QString();
}

QString TExpTempDataList::GetFileNames(int32_t AIndex) const {
    return QFileInfo(GetFullFileNames(AIndex)).fileName();
}

QString TExpTempDataList::GetFullFileNames(int32_t AIndex) const {
    const TTemplDataForList* data = GetTemplate(AIndex);
    return data ? data->FileName() : QString();
}

int32_t TExpTempDataList::IndexOfFN(const QString& AFileName) const {
    for (int32_t i = Count() - 1; i >= 0; --i)
        if (FItems[size_t(i)].Data->FileName() == AFileName) return i;
    return -1;
}

QStringList TExpTempDataList::ToStrings() const {
    QStringList list;
    for (const TEntry& entry : FItems)
        list << entry.Ident;
    return list;
}
