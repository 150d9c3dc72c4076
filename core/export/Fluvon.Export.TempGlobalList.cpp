#include "core/export/Fluvon.Export.TempGlobalList.h"

#include "base/declarations/BasicClasses.h"
#include "base/forms/YRKComCtrls.h"
#include "base/rtl/Translate.h"
#include "core/export/Fluvon.Export.Decl.h"
#include "core/export/Fluvon.Export.Register.h"
#include "core/export/Fluvon.Export.Template.h"

#include <QFileInfo>

#include <memory>

namespace {

std::unique_ptr<TExpTempGlobalList>& GlobalList() {
    static std::unique_ptr<TExpTempGlobalList> list;
    return list;
}

// The template file of S: a full path without a settings extension.
QString TemplateFileOf(const QString& S) {
    QString name = S.isEmpty() ? S : QFileInfo(S).absoluteFilePath();
    for (const QString& ext : {QStringLiteral(".fqe_u8"), QStringLiteral(".fqe")})
        if (name.endsWith(ext, Qt::CaseInsensitive)) {
            name.chop(ext.size());
            break;
        }
    return name;
}

} // namespace

TExpTempGlobalList::~TExpTempGlobalList() {
    Clear();
}

void TExpTempGlobalList::AddTemplate(TExportTemplateBase* T) {
    if (!T) return;
    if (IndexOfFileName(T->FileName()) >= 0)
        YRKComCtrls::YRKMessageDlg(QStringLiteral("Internal Error UET001"), mtError, {mbOK}, 0);
    else
        FItems.push_back({T->FileName(), T});
    T->OnFree()->Add(this, &TExpTempGlobalList::TemplateFree);
}

void TExpTempGlobalList::DelTemplate(TExportTemplateBase* T) {
    if (FClearing || !T) return;
    T->OnFree()->Delete(this, &TExpTempGlobalList::TemplateFree);
    const int32_t index = IndexOf(T);
    if (index >= 0) FItems.erase(FItems.begin() + index);
}

void TExpTempGlobalList::TemplateFree(QObject* Sender) {
    DelTemplate(static_cast<TExportTemplateBase*>(Sender));
}

int32_t TExpTempGlobalList::IndexOf(const TExportTemplateBase* T) const {
    for (size_t i = 0; i < FItems.size(); ++i)
        if (FItems[i].Template == T) return int32_t(i);
    return -1;
}

int32_t TExpTempGlobalList::IndexOfFileName(const QString& S) const {
    for (size_t i = 0; i < FItems.size(); ++i)
        if (FItems[i].FileName.compare(S, Qt::CaseInsensitive) == 0) return int32_t(i);
    return -1;
}

int32_t TExpTempGlobalList::IndexOfID(const QString& S) const {
    for (size_t i = 0; i < FItems.size(); ++i)
        if (FItems[i].Template->ID() == S) return int32_t(i);
    return -1;
}

void TExpTempGlobalList::Clear() {
    FClearing = true;
    std::vector<TEntry> items;
    items.swap(FItems);
    for (const TEntry& entry : items)
        delete entry.Template;
    FClearing = false;
}

TExportTemplateBase* TExpTempGlobalList::CreateTemplateFromFileName(const QString& S) {
    const TExportTemplateBaseClass creator =
        Fluvon::Export::Register::ExportFormats().TempClassOfExt(QFileInfo(S).suffix());
    if (!creator)
        throw EFQExport(Rtl::Translate(QStringLiteral("Unbekannter Export-Typ \"%s\""))
                            .replace(QStringLiteral("%s"), S));
    return creator(S);
}

TExportTemplate* TExpTempGlobalList::TemplateOfFileName(const QString& S, bool ACreate) {
    const QString name = TemplateFileOf(S);
    const int32_t index = IndexOfFileName(name);
    if (index >= 0) return dynamic_cast<TExportTemplate*>(FItems[size_t(index)].Template);
    if (!ACreate) return nullptr;
    return dynamic_cast<TExportTemplate*>(CreateTemplateFromFileName(name));
}

namespace Fluvon::Export::TempGlobalList {

TExpTempGlobalList& ExpTempGlobalList() {
    std::unique_ptr<TExpTempGlobalList>& list = GlobalList();
    if (!list) list = std::make_unique<TExpTempGlobalList>();
    return *list;
}

void FreeGlobalList() {
    GlobalList().reset();
}

} // namespace Fluvon::Export::TempGlobalList
