#include "base/help/UHtmlHelp.h"

#include "base/forms/FMinMax.h"
#include "base/help/HelpFunc.h"
#include "base/help/HtmlHelpApi.h"
#include "base/rtl/Translate.h"
#include "base/text/StrFuncFiles.h"

#include <QFileInfo>

namespace UHtmlHelp {

constinit const TResourceString rsFLUVON_CHM{u"rsFLUVON_CHM", u"FLUVON.CHM"};

THtmlHelp* FQHtmlHelp = nullptr;

namespace {

// Frees the help object when the library unloads.
struct TFinalization {
    ~TFinalization() { delete FQHtmlHelp; }
} gFinalization;

QString GeneralHelpFile() {
    return THtmlHelp::MakeHelpFileName(QString::fromUtf16(rsFLUVON_CHM.Source));
}

} // namespace

} // namespace UHtmlHelp

using namespace UHtmlHelp;

THtmlHelp::THtmlHelp() : THookHelpSystem(GeneralHelpFile()) {
    FMinMax::THelpLink& link = FMinMax::HelpLink();
    link.RegisterForm = [this](TFormMinMax* Form) {
        if (!InfoOfForm(Form)) RegisterForm(Form, QStringList(), TFQHelpEvent());
    };
    link.ActivateForm = [this](TFormMinMax* Form) { ActivateForm(Form); };
    link.DeactivateForm = [this](TFormMinMax* Form) { DeactivateForm(Form); };
}

THtmlHelp::~THtmlHelp() {
    FMinMax::HelpLink() = FMinMax::THelpLink();
    if (FQHtmlHelp == this) FQHtmlHelp = nullptr;
}

QObject* THtmlHelp::GetForms(int32_t Index) const {
    return GetFormInfo(Index)->Form();
}

THHFormInfo* THtmlHelp::GetFormInfo(int32_t Index) const {
    return FForms.at(static_cast<size_t>(Index)).get();
}

THHFormInfo* THtmlHelp::Add() {
    FForms.push_back(std::make_unique<THHFormInfo>());
    return FForms.back().get();
}

THHFormInfo* THtmlHelp::InfoOfForm(QObject* AForm) const {
    if (!AForm) return nullptr;
    for (int32_t i = 0; i < Count(); ++i)
        if (GetForms(i) == AForm) return GetFormInfo(i);
    return nullptr;
}

void THtmlHelp::RegisterForm(QObject* AForm, const QStringList& AHelpFileNames,
                             const TFQHelpEvent& AHelpContextHandler) {
    THHFormInfo* info = InfoOfForm(AForm);
    if (!info) {
        info = Add();
        info->SetForm(AForm);
    }
    QStringList& names = info->HelpFileNames();
    for (const QString& name : AHelpFileNames)
        if (!name.isEmpty() && !names.contains(name, Qt::CaseInsensitive)) names.append(name);
    info->SetHelpContextHandler(AHelpContextHandler);
}

void THtmlHelp::ActivateForm(QObject* AForm) {
    SetActiveForm(AForm);
}

void THtmlHelp::DeactivateForm(QObject* /*AForm*/) {
    SetActiveForm(nullptr);
}

QString THtmlHelp::MakeHelpFileName(const QString& AHelpFile) {
    const THlpInfos& infos = HelpFunc::HlpInfoClass();
    const QString name = Rtl::Translate(AHelpFile);
    const QString source = StrFunc::ResolvedFileName(infos.HlpSourceDir(-1) + name);
    if (QFileInfo(source).isFile()) return source;
    return StrFunc::ResolvedFileName(infos.HlpDir(-1) + name);
}

void THtmlHelp::ChooseHelpFile(const THHFormInfo* AInfo, bool WantDefaultHelpFile,
                               bool FallBackToDefault) {
    const bool noFiles = !AInfo || AInfo->HelpFileNames().isEmpty();
    if (WantDefaultHelpFile || (noFiles && FallBackToDefault))
        FHelpFileName = GeneralHelpFile();
    else if (!noFiles)
        FHelpFileName = MakeHelpFileName(AInfo->HelpFileNames().first());
}

int32_t THtmlHelp::HelpContext(uint32_t AContextId, bool WantDefaultHelpFile,
                               bool WantFormHandler) {
    bool callHelp = true;
    int32_t id = static_cast<int32_t>(AContextId);
    if (QObject* form = ActiveForm()) {
        const THHFormInfo* info = InfoOfForm(form);
        ChooseHelpFile(info, WantDefaultHelpFile, true);
        if (WantFormHandler && info && info->HelpContextHandler()) {
            // A copy: the handler may register its form again.
            const TFQHelpEvent handler = info->HelpContextHandler();
            handler(1, id, callHelp);
        }
    }
    if (!callHelp) return 0;
    if (!HtmlHelp(FHelpFileName, HtmlHelpApi::HH_HELP_CONTEXT, static_cast<uint32_t>(id)))
        HtmlHelp(FHelpFileName, HtmlHelpApi::HH_DISPLAY_TOC, 0);
    return 1;
}

void THtmlHelp::HelpContent(bool WantDefaultHelpFile, bool WantFormHandler) {
    bool callHelp = true;
    if (QObject* form = ActiveForm()) {
        const THHFormInfo* info = InfoOfForm(form);
        ChooseHelpFile(info, WantDefaultHelpFile, false);
        if (WantFormHandler && info && info->HelpContextHandler()) {
            const TFQHelpEvent handler = info->HelpContextHandler();
            int32_t data = -1;
            handler(1, data, callHelp);
        }
    }
    if (callHelp) HtmlHelp(FHelpFileName, HtmlHelpApi::HH_DISPLAY_TOC, 0);
}
