#include "core/export/Fluvon.Export.TempDataForList.h"

#include "base/procs/BasicProc.h"
#include "base/rtl/Exceptions.h"
#include "base/text/StrFuncFiles.h"
#include "core/document/Paths.h"
#include "core/export/Fluvon.Export.TempGlobalList.h"
#include "core/export/Fluvon.Export.Template.h"
#include "core/windows/UMainOptions.h"

#include <QFileInfo>

namespace {

const TExportTemplate* AsTemplate(const TExportTemplateBase* AObject) {
    return dynamic_cast<const TExportTemplate*>(AObject);
}

} // namespace

TExportTemplateBase* TTemplDataForList::TemplateObj() const {
    return FTemplateObj.data();
}

QString TTemplDataForList::Caption() const {
    const TExportTemplate* t = AsTemplate(FTemplateObj.data());
    return t ? t->Caption() : FCaption;
}

QString TTemplDataForList::FileName() const {
    return FTemplateObj ? FTemplateObj->FileName() : FFileName;
}

TEExportTemplateKind TTemplDataForList::TemplKind() const {
    return FTemplateObj ? FTemplateObj->GetTemplateKind() : FTemplKind;
}

bool TTemplDataForList::WantOfferPdf() const {
    const TExportTemplate* t = AsTemplate(FTemplateObj.data());
    return t && t->GetTemplateKind() == etkExcel ? t->WantOfferPdf() : FWantOfferPdf;
}

void TTemplDataForList::SetTemplateObj(TExportTemplateBase* Value) {
    FTemplateObj = Value;
    if (!Value) return;
    if (const TExportTemplate* t = AsTemplate(Value)) FCaption = t->Caption();
    FFileName = Value->FileName();
    FTemplKind = Value->GetTemplateKind();
    FTemplClass = &typeid(*Value);
}

bool TTemplDataForList::IsShipped() const {
    const QString file = FileName();
    return !file.isEmpty() && StrFunc::IsSamePath(QFileInfo(file).absolutePath() + u'/',
                                                  Paths::GetShippedTemplatePath());
}

bool TTemplDataForList::CanEdit() const {
    TMainOptions* options = UMainOptions::MainOptions();
    if (!options || IsShipped()) return false;
    return (FIsPrivate ? options->PermissionsPrivate() : options->PermissionsPublic()).CanWrite;
}

bool TTemplDataForList::CanDelete() const {
    TMainOptions* options = UMainOptions::MainOptions();
    if (!options || IsShipped()) return false;
    return (FIsPrivate ? options->PermissionsPrivate() : options->PermissionsPublic()).CanDelete;
}

void TTemplDataForList::ProduceData(const QString& AFileName) {
    FFileName = AFileName;
    try {
        SetTemplateObj(
            Fluvon::Export::TempGlobalList::ExpTempGlobalList().TemplateOfFileName(AFileName, true));
    } catch (const Exception&) {
        // No class for the file: listed, never offered for an export.
        FTemplateObj = nullptr;
        FTemplClass = nullptr;
    }
}
