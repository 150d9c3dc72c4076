#include "base/hostedservice/Fluvon.VirtualUI.JSROParameters.h"

#include "base/forms/YRKComCtrls.h"

#include <QSaveFile>

#include <nlohmann/json.hpp>

using nlohmann::ordered_json;
using namespace Fluvon::SaaS::Decl;

namespace Fluvon::VirtualUI::JSROParameters {

const TEnumArray<teJSROParamTypes, const char16_t*, 2> cJSROParamTypesCaption{
    {u"Param", u"CalcParam (mit Einheit)"}};

constinit const TResourceFormat<QString> rsWriteFileFailed{
    {u"rsWriteFileFailed", u"Die Datei \"%s\" konnte nicht gespeichert werden."}};
constinit const TResourceFormat<QString> rsCreateDirFailed{
    {u"rsCreateDirFailed", u"Das Verzeichnis \"%s\" konnte nicht erstellt werden"}};
constinit const TResourceFormat<QString> rsDeleteFileFailed{
    {u"rsDeleteFileFailed", u"Die Datei \"%s\" konnte nicht geloescht werden."}};

} // namespace Fluvon::VirtualUI::JSROParameters

namespace {

const QString cNewKey = QStringLiteral("Neuer Parameter");

std::string KindName(TECalcKind Kind) {
    return QString::fromUtf16(BasicDecl::C_RegClassName[Kind]).toStdString();
}

bool BoolMember(const ordered_json& Source, const char* Name, bool& Value) {
    const auto it = Source.find(Name);
    if (it == Source.end() || !it->is_boolean()) return false;
    Value = it->get<bool>();
    return true;
}

} // namespace

TJSROExportConfig::TJSROExportConfig(TECalcKind CalcKind) : fCalcKind(CalcKind) {}

TJSROExportConfig::~TJSROExportConfig() = default;

void TJSROExportConfig::Clear() {
    fParameters.Clear();
}

TJSROParam* TJSROExportConfig::Parameter(int Index) const {
    return static_cast<TJSROParam*>(fParameters.Items(Index));
}

TJSROParam* TJSROExportConfig::GetJSROParamByKey(const QString& Key) const {
    for (TObject* item : fParameters) {
        auto* param = static_cast<TJSROParam*>(item);
        if (param->Key().compare(Key, Qt::CaseInsensitive) == 0) return param;
    }
    return nullptr;
}

bool TJSROExportConfig::KeyExists(const QString& Key, const TJSROParam* Value) const {
    for (TObject* item : fParameters) {
        auto* param = static_cast<TJSROParam*>(item);
        if (param != Value && param->Key().compare(Key, Qt::CaseInsensitive) == 0) return true;
    }
    return false;
}

bool TJSROExportConfig::Add(TJSROParam* Value) {
    if (!Value || fParameters.IndexOf(Value) >= 0 || KeyExists(Value->Key(), nullptr)) return false;
    fParameters.Add(Value);
    return true;
}

TJSROParam* TJSROExportConfig::AddParam(const QString& Key) {
    QString key = Key;
    for (int n = 1; KeyExists(key, nullptr); ++n)
        key = Key + QString::number(n);
    auto* param = new TJSROParam(key);
    fParameters.Add(param);
    return param;
}

QString TJSROExportConfig::SuggestNewKey() const {
    QString key = cNewKey;
    for (int n = 1; KeyExists(key, nullptr); ++n)
        key = cNewKey + u' ' + QString::number(n);
    return key;
}

bool TJSROExportConfig::SetKey(TJSROParam* Value, const QString& NewKey) {
    if (!Value || KeyExists(NewKey, Value)) return false;
    Value->SetKey(NewKey);
    return true;
}

void TJSROExportConfig::SaveAsJSON(ordered_json& Target) const {
    ordered_json configuration = ordered_json::object();
    configuration["DefaultMessageType"] = int(fDefaultMaxTroubleType);
    configuration["DefaultMessageTypeName"] =
        QString::fromUtf16(C_CalcMessageTypes[fDefaultMaxTroubleType]).toStdString();
    configuration["CheckRequiredParameters"] = fCheckRequiredParameters;
    configuration["CheckRequiredParametersEMail"] = fCheckRequiredParametersEMail;
    ordered_json parameters = ordered_json::object();
    for (TObject* item : fParameters)
        static_cast<TJSROParam*>(item)->SaveAsJSON(parameters);

    ordered_json kind = ordered_json::object();
    kind["Configuration"] = std::move(configuration);
    kind["Parameters"] = std::move(parameters);
    const std::string name = KindName(fCalcKind);
    if (Target.is_object()) Target.erase(name);
    Target[name] = std::move(kind);
}

void TJSROExportConfig::LoadFromJSON(const ordered_json& Source) {
    Clear();
    const auto kind = Source.find(KindName(fCalcKind));
    if (kind == Source.end() || !kind->is_object()) return;

    fDefaultMaxTroubleType = cmCalculationError;
    const auto configuration = kind->find("Configuration");
    if (configuration != kind->end() && configuration->is_object()) {
        BoolMember(*configuration, "CheckRequiredParameters", fCheckRequiredParameters);
        BoolMember(*configuration, "CheckRequiredParametersEMail", fCheckRequiredParametersEMail);
        // A message type outside the nine known ones falls back like a missing one.
        const auto type = configuration->find("DefaultMessageType");
        if (type != configuration->end() && type->is_number()) {
            const double d = type->get<double>();
            if (d >= 0 && d <= double(int(cmNoError)) && d == double(int(d)))
                fDefaultMaxTroubleType = tCalcMessageType(int(d));
        }
    }

    const auto parameters = kind->find("Parameters");
    if (parameters == kind->end() || !parameters->is_object()) return;
    for (const auto& [name, value] : parameters->items())
        if (value.is_object()) AddParam(QString::fromStdString(name))->LoadFromJSON(value);
}

void TJSROExportConfig::PrepareExportJSONTemplate(ordered_json& Target) const {
    ordered_json calculation = ordered_json::object();
    for (TObject* item : fParameters) {
        auto* param = static_cast<TJSROParam*>(item);
        if (param->DoExport()) param->AddToExportTemplate(calculation);
    }
    if (Target.is_object()) Target.erase("Calculation");
    Target["Calculation"] = std::move(calculation);
}

QString TJSROExportConfig::TemplateText() const {
    ordered_json root = ordered_json::object();
    PrepareExportJSONTemplate(root);
    return QString::fromStdString(root.dump(4, ' ', false, ordered_json::error_handler_t::replace));
}

void TJSROExportConfig::PreviewExportTemplate(TStringList& Lines) const {
    Lines.SetText(TemplateText());
}

bool TJSROExportConfig::SaveAsExportTemplate(const QString& FileName, bool) const {
    const QByteArray bytes = QByteArrayLiteral("\xEF\xBB\xBF") + TemplateText().toUtf8();
    QSaveFile file(FileName);
    if (!FileName.isEmpty() && file.open(QIODevice::WriteOnly) &&
        file.write(bytes) == bytes.size() && file.commit())
        return true;
    file.cancelWriting();
    YRKComCtrls::YRKMessageDlg(Fluvon::VirtualUI::JSROParameters::rsWriteFileFailed(FileName),
                               mtError, {mbOK}, 0);
    return false;
}
