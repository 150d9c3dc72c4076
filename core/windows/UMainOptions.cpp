#include "core/windows/UMainOptions.h"

#include "base/declarations/BasicDecl.h"
#include "base/forms/YRKComCtrls.h"
#include "base/hostedservice/Fluvon.SaaS.Configuration.h"
#include "base/hostedservice/Fluvon.VirtualUI.Virtualisation.h"
#include "base/rtl/Exceptions.h"
#include "base/rtl/ResourceString.h"
#include "base/text/StrFuncFiles.h"
#include "core/document/Paths.h"

#include <QDir>
#include <algorithm>
#include <memory>

namespace {

constinit const TResourceFormat<QString> rsAutoSaveSwitchedOff{
    {u"rsAutoSaveSwitchedOff",
     u"Die Option Auto-Speichern wurde aufgrund eines Fehlers deaktiviert.\r%s"}};

} // namespace

TMainOptions::TMainOptions(QObject* AOwner, const QString& ASection, const QString& AKey)
    : TRegComp(AOwner, ASection, AKey) {
    Init();
}

void TMainOptions::Init() {
    BeginUpdate();
    SetUndoCount(10);
    SetOldFileWarning(true);
    // Standard atmosphere in bar.
    SetPEnvValue(1.01325);
    SetPEnvCalcUnit(0);
    SetDefaultDialogOptions();
    EndUpdate();
}

void TMainOptions::SetDefaultDialogOptions() {
    BeginUpdate();
    SetWantMissing(true);
    SetWantImportant(false);
    SetEditTxColorMissing(GraphicProc::clBlack);
    // Blue.
    SetEditTxColorImportant(GraphicProc::RGBToColor(0, 0, 255));
    SetFontSize(9);
    SetItemFontName(QStringLiteral("Segoe UI"));
    EndUpdate();
}

void TMainOptions::SetUndoCount(int32_t Value) {
    Value = std::max(Value, 0);
    if (Value == FUndoCount) return;
    FUndoCount = Value;
    DoChange();
}

void TMainOptions::SetOldFileWarning(bool Value) {
    if (Value == FOldFileWarning) return;
    FOldFileWarning = Value;
    DoChange();
}

QString TMainOptions::GetAutoSaveFolder() {
    if (!BasicDecl::DoAutoSave) return QString();
    QString failure;
    try {
        // Raises while the user's application-data folder is unknown.
        const QString folder =
            Fluvon::SaaS::Configuration::SaaSConfiguration().User().AutoSaveFolder();
        if (!folder.isEmpty() && QDir().mkpath(folder)) return folder;
        failure = QStringLiteral("Cannot create folder \"%1\"").arg(folder);
    } catch (const Exception& e) {
        failure = e.Message();
    }
    BasicDecl::DoAutoSave = false;
    YRKComCtrls::YRKMessageDlg(rsAutoSaveSwitchedOff(failure), mtWarning, {mbOK}, 0);
    return QString();
}

void TMainOptions::SetPEnvValue(double Value) {
    if (Value == FPEnvValue) return;
    FPEnvValue = Value;
    DoChange();
}

void TMainOptions::SetPEnvCalcUnit(int32_t Value) {
    if (Value == FPEnvCalcUnit) return;
    FPEnvCalcUnit = Value;
    DoChange();
}

QString TMainOptions::PublicTemplatePath() const {
    if (FPublicTemplatePath.isEmpty())
        return Paths::GetExePath() + QString::fromUtf16(BasicDecl::cTemplateDirName);
    return StrFunc::MakeFilePath(FPublicTemplatePath);
}

void TMainOptions::SetPublicTemplatePath(const QString& Value) {
    if (Value == FPublicTemplatePath) return;
    FPublicTemplatePath = Value;
    DoChange();
}

QString TMainOptions::InfoTemplatePath() const {
    if (FInfoTemplatePath.isEmpty())
        return Paths::GetExePath() + QString::fromUtf16(BasicDecl::cInfoTemplateDirName);
    return StrFunc::MakeFilePath(FInfoTemplatePath);
}

void TMainOptions::SetInfoTemplatePath(const QString& Value) {
    if (Value == FInfoTemplatePath) return;
    FInfoTemplatePath = Value;
    DoChange();
}

QString TMainOptions::GetPrivateTemplatePath() const {
    try {
        return StrFunc::MakeFilePath(
            Fluvon::VirtualUI::Virtualisation::FluvonUser().PrivateTemplatePath());
    } catch (const Exception&) {
        return QString();
    }
}

QString TMainOptions::TempPath(bool Private) const {
    if (Private) {
        const QString path = GetPrivateTemplatePath();
        if (!path.isEmpty()) return path;
    }
    return PublicTemplatePath();
}

void TMainOptions::SetFontSize(int32_t Value) {
    Value = Value <= 9 ? 9 : 10;
    if (Value == FFontSize) return;
    FFontSize = Value;
    DoChange();
}

void TMainOptions::SetItemFontName(const QString& Value) {
    if (Value == FItemFontName) return;
    FItemFontName = Value;
    DoChange();
}

void TMainOptions::SetWantMissing(bool Value) {
    if (Value == FWantMissing) return;
    FWantMissing = Value;
    DoChange();
}

void TMainOptions::SetEditTxColorMissing(TColor Value) {
    if (Value == FEditTxColorMissing) return;
    FEditTxColorMissing = Value;
    DoChange();
}

void TMainOptions::SetWantImportant(bool Value) {
    if (Value == FWantImportant) return;
    FWantImportant = Value;
    DoChange();
}

void TMainOptions::SetEditTxColorImportant(TColor Value) {
    if (Value == FEditTxColorImportant) return;
    FEditTxColorImportant = Value;
    DoChange();
}

namespace UMainOptions {

TMainOptions* MainOptions() {
    static const std::unique_ptr<TMainOptions> options = [] {
        auto result = std::make_unique<TMainOptions>();
        result->LoadFromReg();
        return result;
    }();
    return options.get();
}

} // namespace UMainOptions
