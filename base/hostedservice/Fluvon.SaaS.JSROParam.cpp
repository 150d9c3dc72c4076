#include "base/hostedservice/Fluvon.SaaS.JSROParam.h"

#include <nlohmann/json.hpp>

using nlohmann::ordered_json;

namespace Fluvon::SaaS::Decl {

// clang-format off
const TEnumArray<teJSROParamTypes, const char16_t*, 2> cJSROParamTypes{{u"Param", u"CalcParam"}};

const TEnumArray<tCalcMessageType, const char16_t*> C_CalcMessageTypes{{
    u"Calculation Error", u"Out of Bounds", u"Fatal Warning", u"Missing Parameter", u"Warning",
    u"Hint", u"Correct", u"No Link", u"NoError"}};

constinit const TResourceFormat<QString> rs_JSROExport_MissingParameter1{
    {u"rs_JSROExport_MissingParameter1", u"- %s: Parameter fehlt."}};
constinit const TResourceFormat<QString, QString> rs_JSROExport_MissingParameter2{
    {u"rs_JSROExport_MissingParameter2", u"- %s (%s): Parameter fehlt."}};
constinit const TResourceFormat<QString> rs_JSROExport_FaultyParameter1{
    {u"rs_JSROExport_FaultyParameter1", u"- %s: Parameter fehlerhaft."}};
constinit const TResourceFormat<QString, QString> rs_JSROExport_FaultyParameter2{
    {u"rs_JSROExport_FaultyParameter2", u"- %s (%s): Parameter fehlerhaft."}};
constinit const TResourceString rs_JSROExport_HintOK{
    u"rs_JSROExport_HintOK", u"Aktuelle Berechungsdaten an Webseite senden."};
constinit const TResourceString rs_JSROExport_HintNotOK{
    u"rs_JSROExport_HintNotOK",
    u"Datenexport nicht moeglich. Folgende Berechnungsparameter fehlen oder sind fehlerhaft:"};
constinit const TResourceFormat<int32_t> rs_JSROExport_MoreWarnings{
    {u"rs_JSROExport_MoreWarnings", u"+ %d weitere Fehler."}};
constinit const TResourceString rs_JSROExport_NoVUIAvailable{
    u"rs_JSROExport_NoVUIAvailable",
    u"Datenexport nicht moeglich: FLUVON laeuft aktuell nicht in einer Webumgebung."};
constinit const TResourceString rs_JSROExport_NotAllowed{
    u"rs_JSROExport_NotAllowed",
    u"Datenexport nicht moeglich: Der Datenexport ins Web ist in der aktuellen "
    u"FLUVON-Konfiguration deaktiviert."};
constinit const TResourceString rs_JSROExport_MissingTemplate{
    u"rs_JSROExport_MissingTemplate",
    u"Datenexport nicht moeglich: Die fuer den Datenexport notwendige Template-Datei konnte "
    u"nicht gefunden werden."};
constinit const TResourceString rs_JSROExport_VUIUndef{
    u"rs_JSROExport_VUIUndef",
    u"Datenexport nicht moeglich: FLUVON wurde ohne die Verwendung von VirtualUI kompiliert."};
// clang-format on

} // namespace Fluvon::SaaS::Decl

using namespace Fluvon::SaaS::Decl;

namespace {

std::string Utf8(const char16_t* S) {
    return QString::fromUtf16(S).toStdString();
}

// The member when it exists with the wanted type, else nullptr.
const ordered_json* Member(const ordered_json& Source, const char* Name) {
    const auto it = Source.find(Name);
    return it == Source.end() ? nullptr : &*it;
}

bool BoolMember(const ordered_json& Source, const char* Name, bool& Value) {
    const ordered_json* m = Member(Source, Name);
    if (!m || !m->is_boolean()) return false;
    Value = m->get<bool>();
    return true;
}

// A whole number member in 0..Count-1.
bool OrdinalMember(const ordered_json& Source, const char* Name, int Count, int& Ordinal) {
    const ordered_json* m = Member(Source, Name);
    if (!m || !m->is_number()) return false;
    const double d = m->get<double>();
    if (!(d >= 0 && d < Count) || d != double(int(d))) return false;
    Ordinal = int(d);
    return true;
}

// "<FQParam(Name, What)FQ>": a placeholder of the export template language.
QString Placeholder(const QString& Name, const char16_t* Pattern) {
    return Rtl::Format(QString::fromUtf16(Pattern),
                       {QStringLiteral("<FQ"), Name, QStringLiteral("FQ>")});
}

} // namespace

TJSROParam::TJSROParam(const QString& Key) : fKey(Key) {
    fParamNames.SetDelimiter(u'|');
}

TJSROParam::~TJSROParam() = default;

QString TJSROParam::MainParamName() const {
    return fParamNames.Count() > 0 ? fParamNames[0] : fKey;
}

QString TJSROParam::GetWarning() const {
    if (fIsOk) return QString();
    if (fCalcItemShortCaption.isEmpty())
        return fMissing ? rs_JSROExport_MissingParameter1(fCalcItemCaption)
                        : rs_JSROExport_FaultyParameter1(fCalcItemCaption);
    return fMissing ? rs_JSROExport_MissingParameter2(fCalcItemCaption, fCalcItemShortCaption)
                    : rs_JSROExport_FaultyParameter2(fCalcItemCaption, fCalcItemShortCaption);
}

void TJSROParam::SaveAsJSON(ordered_json& Target) const {
    const std::string key = fKey.toStdString();
    ordered_json value = ordered_json::object();
    value["UseDefault"] = fUseDefaultMaxTroubleType;
    value["MessageType"] = int(fMaxTroubleType);
    value["MessageTypeName"] = Utf8(C_CalcMessageTypes[fMaxTroubleType]);
    ordered_json names = ordered_json::array();
    for (int i = 0; i < fParamNames.Count(); ++i)
        names.push_back(fParamNames[i].toStdString());
    value["ParamNames"] = std::move(names);
    value["ParamType"] = Utf8(cJSROParamTypes[fParamType]);
    value["ReadOnly"] = fReadOnly;
    value["DoExport"] = fDoExport;
    value["Required"] = fRequired;
    if (Target.is_object()) Target.erase(key);
    Target[key] = std::move(value);
}

void TJSROParam::LoadFromJSON(const ordered_json& Source) {
    bool useDefault = true;
    BoolMember(Source, "UseDefault", useDefault);
    fUseDefaultMaxTroubleType = useDefault;
    // An unknown message type is no usable limit: the default limit applies.
    int messageType = 0;
    if (OrdinalMember(Source, "MessageType", cmNoError + 1, messageType))
        fMaxTroubleType = tCalcMessageType(messageType);
    else
        fUseDefaultMaxTroubleType = true;

    fParamType = teParam;
    fReadOnly = false;
    fRequired = false;
    fDoExport = true;
    // Files carry the ordinal; the name is what this class itself writes.
    int paramType = 0;
    if (OrdinalMember(Source, "ParamType", teCalcParam + 1, paramType)) {
        fParamType = teJSROParamTypes(paramType);
    } else if (const ordered_json* m = Member(Source, "ParamType"); m && m->is_string()) {
        const std::string name = m->get<std::string>();
        if (name == Utf8(cJSROParamTypes[teCalcParam])) fParamType = teCalcParam;
    }
    BoolMember(Source, "ReadOnly", fReadOnly);
    BoolMember(Source, "DoExport", fDoExport);
    BoolMember(Source, "Required", fRequired);

    fParamNames.Clear();
    if (const ordered_json* names = Member(Source, "ParamNames"); names && names->is_array())
        for (const ordered_json& name : *names)
            fParamNames.Add(name.is_string() ? QString::fromStdString(name.get<std::string>())
                                             : QString());
}

void TJSROParam::AddToExportTemplate(ordered_json& Target) const {
    const std::string key = fKey.toStdString();
    QString value;
    for (int i = 0; i < fParamNames.Count(); ++i)
        value += Placeholder(fParamNames[i], u"%sParam(%s, Displaytext)%s");
    ordered_json entry = ordered_json::object();
    entry["ParamType"] = Utf8(cJSROParamTypes[fParamType]);
    entry["Value"] = value.toStdString();
    entry["Caption"] = Placeholder(MainParamName(), u"%sParam(%s, Caption)%s").toStdString();
    if (fParamType == teCalcParam)
        entry["CalcUnit"] = Placeholder(MainParamName(), u"%sParam(%s, Unit)%s").toStdString();
    entry["ReadOnly"] = fReadOnly;
    if (Target.is_object()) Target.erase(key);
    Target[key] = std::move(entry);
}
