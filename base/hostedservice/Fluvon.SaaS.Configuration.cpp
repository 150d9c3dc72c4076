#include "base/hostedservice/Fluvon.SaaS.Configuration.h"

#include "base/declarations/FQCaptions.h"
#include "base/declarations/FQExceptions.h"
#include "base/forms/ImageCollection.h"
#include "base/forms/YRKComCtrls.h"
#include "base/forms/YRKProcs.h"
#include "base/hostedservice/Fluvon.Saas.MailOptions.h"
#include "base/hostedservice/Fluvon.VirtualUI.JSROParameters.h"
#include "base/hostedservice/Fluvon.VirtualUI.Virtualisation.h"
#include "base/rtl/Exceptions.h"
#include "base/rtl/ResourceString.h"
#include "base/rtl/Translate.h"
#include "base/settings/Fluvon.Options.JSON.h"
#include "base/settings/RegistryStore.h"
#include "base/text/StrFunc.h"

#include <nlohmann/json.hpp>

#include <QAction>
#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QListWidgetItem>
#include <QPixmap>
#include <QSaveFile>
#include <QWidget>

#include <limits>
#include <string>

using nlohmann::ordered_json;
using namespace Fluvon::SaaS::Decl;

namespace {

constinit const TResourceFormat<QString> rsFileNotSaved{
    {u"rsFileNotSaved", u"Die Datei \"%s\" konnte nicht gespeichert werden."}};

std::string Key(const char16_t* key) {
    return QString::fromUtf16(key).toStdString();
}

QString JSONString(const ordered_json& value) {
    return QString::fromStdString(value.get_ref<const std::string&>());
}

// The member Name of an object, or nullptr when it is missing or the value is
// not an object.
const ordered_json* Member(const ordered_json& object, const char16_t* name) {
    if (!object.is_object()) return nullptr;
    const auto it = object.find(Key(name));
    return it == object.end() ? nullptr : &*it;
}

const ordered_json* ObjectMember(const ordered_json& object, const char16_t* name) {
    const ordered_json* m = Member(object, name);
    return m && m->is_object() ? m : nullptr;
}

bool ReadBool(const ordered_json* group, const char16_t* name, bool& value) {
    const ordered_json* m = group ? Member(*group, name) : nullptr;
    if (!m || !m->is_boolean()) return false;
    value = m->get<bool>();
    return true;
}

bool ReadInt64(const ordered_json* group, const char16_t* name, int64_t& value) {
    const ordered_json* m = group ? Member(*group, name) : nullptr;
    if (!m) return false;
    if (m->is_number_unsigned()) {
        const uint64_t u = m->get<uint64_t>();
        if (u > uint64_t(std::numeric_limits<int64_t>::max())) return false;
        value = int64_t(u);
        return true;
    }
    if (!m->is_number_integer()) return false;
    value = m->get<int64_t>();
    return true;
}

// Lists are emptied and filled from the array, when there is one; elements
// that are no strings are left out.
void ReadStringArray(const ordered_json* group, const char16_t* name, TStringList& list) {
    const ordered_json* m = group ? Member(*group, name) : nullptr;
    if (!m || !m->is_array()) return;
    list.Clear();
    for (const ordered_json& e : *m)
        if (e.is_string()) list.Add(JSONString(e));
}

ordered_json StringArray(const TStringList& list) {
    ordered_json a = ordered_json::array();
    for (int i = 0; i < list.Count(); ++i)
        a.push_back(list[i].toStdString());
    return a;
}

void CopyLines(TStringList& target, const TStringList& source) {
    target.BeginUpdate();
    target.Clear();
    for (int i = 0; i < source.Count(); ++i)
        target.Add(source[i]);
    target.EndUpdate();
}

// Calls f for every member of E, in order.
template <typename E, typename F> void ForEach(F f) {
    for (std::size_t i = 0; i < BasicDecl::cEnumCount<E>; ++i)
        f(static_cast<E>(i));
}

// ---- Style sheet ----

inline constexpr const char16_t* cCssFilePrefix = u"fluvon-styles-";
inline constexpr const char16_t* cInfoTemplateCssFilePrefix = u"template-styles-";
inline constexpr const char16_t* cCssFileExt = u".css";
inline constexpr const char16_t* cImageFolder = u"img/";
inline constexpr const char16_t* cIconColorPlaceholder = u"#000000";

struct TCssColorProperty {
    TECustomColors Color;
    const char16_t* Property;
};

constexpr TCssColorProperty cCssColorProperties[] = {
    {ccCssBorder, u"--fluvon-border-color"},
    {ccCssBorderInactive, u"--fluvon-border-color-inactive"},
    {ccCssCaption, u"--fluvon-caption-color"},
    {ccCssCaptionInactive, u"--fluvon-caption-color-inactive"},
    {ccCssButtonSys, u"--fluvon-button-sys"},
    {ccCssButtonSysHover, u"--fluvon-button-sys-hover"},
    {ccCssButtonSysInactive, u"--fluvon-button-sys-inactive"},
    {ccCssBbuttonClose, u"--fluvon-button-close"},
    {ccCssButtonCloseHover, u"--fluvon-button-close-hover"},
    {ccCssButtonCloseInactive, u"--fluvon-button-close-inactive"},
};
static_assert(std::size(cCssColorProperties) == ccCssButtonCloseInactive - ccCssBorder + 1);

struct TCssIcon {
    const char16_t* SourceFile;
    const char16_t* BuiltInIcon;
    const char16_t* TargetPattern;
    TECustomColors Color;
    const char16_t* Property;
};

constexpr TCssIcon cCssIcons[] = {
    {u"btnmaximize.svg", u"resBtnMax", u"btnmaximize-%s.svg", ccCssButtonSysPen,
     u"--fluvon-button-max-icon"},
    {u"btnmaximize.svg", u"resBtnMax", u"btnmaximize-hover-%s.svg", ccCssButtonSysPenHover,
     u"--fluvon-button-max-icon-hover"},
    {u"btnminimize.svg", u"resBtnMin", u"btnminimize-%s.svg", ccCssButtonSysPen,
     u"--fluvon-button-min-icon"},
    {u"btnminimize.svg", u"resBtnMin", u"btnminimize-hover-%s.svg", ccCssButtonSysPenHover,
     u"--fluvon-button-min-icon-hover"},
    {u"btnrestore.svg", u"resBtnRestore", u"btnrestore-%s.svg", ccCssButtonSysPen,
     u"--fluvon-button-restore-icon"},
    {u"btnrestore.svg", u"resBtnRestore", u"btnrestore-hover-%s.svg", ccCssButtonSysPenHover,
     u"--fluvon-button-restore-icon-hover"},
    {u"btnclose.svg", u"resBtnClose", u"btnclose-%s.svg", ccCssButtonClosePen,
     u"--fluvon-button-close-icon"},
    {u"btnclose.svg", u"resBtnClose", u"btnclose-hover-%s.svg", ccCssButtonClosePenHover,
     u"--fluvon-button-close-icon-hover"},
};

// Built-in button icons, drawn in "#000000" for the writer to recolour.
struct TBuiltInIcon {
    const char16_t* Name;
    const char16_t* Text;
};

constexpr TBuiltInIcon cBuiltInIcons[] = {
    {u"resBtnMax",
     u"<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"16\" height=\"16\" viewBox=\"0 0 16 16\">"
     u"<rect x=\"3.5\" y=\"3.5\" width=\"9\" height=\"9\" fill=\"none\" stroke=\"#000000\"/>"
     u"</svg>\n"},
    {u"resBtnMin",
     u"<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"16\" height=\"16\" viewBox=\"0 0 16 16\">"
     u"<line x1=\"3\" y1=\"8.5\" x2=\"13\" y2=\"8.5\" stroke=\"#000000\"/>"
     u"</svg>\n"},
    {u"resBtnRestore",
     u"<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"16\" height=\"16\" viewBox=\"0 0 16 16\">"
     u"<rect x=\"3.5\" y=\"5.5\" width=\"7\" height=\"7\" fill=\"none\" stroke=\"#000000\"/>"
     u"<polyline points=\"5.5,5.5 5.5,3.5 12.5,3.5 12.5,10.5 10.5,10.5\" fill=\"none\" "
     u"stroke=\"#000000\"/>"
     u"</svg>\n"},
    {u"resBtnClose",
     u"<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"16\" height=\"16\" viewBox=\"0 0 16 16\">"
     u"<line x1=\"3.5\" y1=\"3.5\" x2=\"12.5\" y2=\"12.5\" stroke=\"#000000\"/>"
     u"<line x1=\"12.5\" y1=\"3.5\" x2=\"3.5\" y2=\"12.5\" stroke=\"#000000\"/>"
     u"</svg>\n"},
};

QString BuiltInIconText(const char16_t* name) {
    for (const TBuiltInIcon& icon : cBuiltInIcons)
        if (std::u16string_view(icon.Name) == name) return QString::fromUtf16(icon.Text);
    return QString();
}

QString ReadUtf8File(const QString& FileName, bool& Ok) {
    QFile file(FileName);
    Ok = file.open(QIODevice::ReadOnly);
    if (!Ok) return QString();
    QByteArray bytes = file.readAll();
    if (bytes.startsWith("\xEF\xBB\xBF")) bytes.remove(0, 3);
    return QString::fromUtf8(bytes);
}

bool WriteUtf8File(const QString& FileName, const QString& Text) {
    QSaveFile file(FileName);
    if (!file.open(QIODevice::WriteOnly)) return false;
    const QByteArray bytes = Text.toUtf8();
    if (file.write(bytes) != bytes.size()) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

bool ReportNotSaved(const QString& FileName) {
    YRKComCtrls::YRKMessageDlg(rsFileNotSaved(QDir::toNativeSeparators(FileName)), mtError, {mbOK},
                               0);
    return false;
}

} // namespace

// ---- TCustomSaasSettings ----

TCustomSaasSettings::TCustomSaasSettings() {
    for (TStringList& l : FCustomGraphics.Items)
        l.SetDelimiter(u'|');
    for (TStringList& l : FManufacturers.Items)
        l.SetDelimiter(u'|');
    // Not the virtual Clear: a derived class is not built yet.
    TCustomSaasSettings::Clear();
}

TCustomSaasSettings::~TCustomSaasSettings() = default;

void TCustomSaasSettings::Clear() {
    for (TStringList& l : FCustomGraphics.Items)
        l.Clear();
    FCustomColors.Items.fill(cNoCustomColor);
    FCustomRestrictions.Items.fill(false);
    FCustomGuiStates.Items.fill(ssInvisibleDisabled);
    FActiveModules.Items.fill(false);
    for (TStringList& l : FManufacturers.Items)
        l.Clear();
    FSaaSFeatures.Items.fill(false);
    for (QString& s : FCustomConfigStrings.Items)
        s.clear();
}

void TCustomSaasSettings::SetReasonableSettings() {
    for (TStringList& l : FCustomGraphics.Items)
        l.Clear();
    FCustomColors.Items.fill(cNoCustomColor);
    ForEach<TECustomRestrictions>(
        [&](TECustomRestrictions r) { FCustomRestrictions[r] = cCustomRestrictions[r].Default; });
    ForEach<TECustomGuiStates>(
        [&](TECustomGuiStates s) { FCustomGuiStates[s] = cCustomGuiStates[s].Default; });
    FActiveModules.Items.fill(true);
    for (TStringList& l : FManufacturers.Items)
        l.Clear();
    ForEach<TESaasFeatures>([&](TESaasFeatures f) { FSaaSFeatures[f] = cSaasFeatures[f].Default; });
    for (QString& s : FCustomConfigStrings.Items)
        s.clear();
}

void TCustomSaasSettings::LoadSettings(const ordered_json& JSONObject) {
    Clear();

    if (const ordered_json* g = ObjectMember(JSONObject, cKeyCustomGraphics))
        ForEach<TECustomGraphics>([&](TECustomGraphics c) {
            ReadStringArray(g, cCustomGraphicsKeys[c], FCustomGraphics[c]);
        });

    if (const ordered_json* g = ObjectMember(JSONObject, cKeyCustomColors))
        ForEach<TECustomColors>([&](TECustomColors c) {
            int64_t v = 0;
            // Colours are 32-bit patterns: 4294967295 is the same as -1.
            if (ReadInt64(g, cCustomColorsKeys[c], v) && v >= std::numeric_limits<int32_t>::min() &&
                v <= int64_t(std::numeric_limits<uint32_t>::max()))
                FCustomColors[c] = static_cast<int32_t>(static_cast<uint32_t>(v));
        });

    if (const ordered_json* g = ObjectMember(JSONObject, cKeyRestrictions))
        ForEach<TECustomRestrictions>([&](TECustomRestrictions r) {
            bool v = cCustomRestrictions[r].Default;
            ReadBool(g, cCustomRestrictions[r].Key, v);
            FCustomRestrictions[r] = v;
        });

    if (const ordered_json* g = ObjectMember(JSONObject, cKeyGuiStates))
        ForEach<TECustomGuiStates>([&](TECustomGuiStates s) {
            int64_t v = 0;
            if (ReadInt64(g, cCustomGuiStates[s].Key, v))
                FCustomGuiStates[s] = int32_t(std::clamp<int64_t>(
                    v, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
            else
                FCustomGuiStates[s] = cCustomGuiStates[s].Default;
        });

    if (const ordered_json* g = ObjectMember(JSONObject, cKeyModules))
        ForEach<TECalcKind>(
            [&](TECalcKind k) { ReadBool(g, BasicDecl::C_RegClassName[k], FActiveModules[k]); });

    if (const ordered_json* g = ObjectMember(JSONObject, cKeyManufacturers))
        ForEach<TEValveType>(
            [&](TEValveType v) { ReadStringArray(g, cManufacturersKeys[v], FManufacturers[v]); });

    if (const ordered_json* g = ObjectMember(JSONObject, cKeySaaSFeatures))
        ForEach<TESaasFeatures>([&](TESaasFeatures f) {
            bool v = cSaasFeatures[f].Default;
            ReadBool(g, cSaasFeatures[f].Key, v);
            FSaaSFeatures[f] = v;
        });

    if (const ordered_json* g = ObjectMember(JSONObject, cKeyCustomConfigStrings))
        ForEach<TECustomConfigStrings>([&](TECustomConfigStrings s) {
            const ordered_json* m = Member(*g, cCustomConfigStringsKeys[s]);
            if (m && m->is_string()) FCustomConfigStrings[s] = JSONString(*m);
        });
}

void TCustomSaasSettings::SaveSettings(ordered_json& JSONObject) const {
    ordered_json graphics = ordered_json::object();
    ForEach<TECustomGraphics>([&](TECustomGraphics c) {
        if (!FCustomGraphics[c].IsEmpty())
            graphics[Key(cCustomGraphicsKeys[c])] = StringArray(FCustomGraphics[c]);
    });
    JSONObject[Key(cKeyCustomGraphics)] = std::move(graphics);

    ordered_json colors = ordered_json::object();
    ForEach<TECustomColors>([&](TECustomColors c) {
        if (FCustomColors[c] != cNoCustomColor)
            colors[Key(cCustomColorsKeys[c])] = FCustomColors[c];
    });
    JSONObject[Key(cKeyCustomColors)] = std::move(colors);

    ordered_json restrictions = ordered_json::object();
    ForEach<TECustomRestrictions>([&](TECustomRestrictions r) {
        restrictions[Key(cCustomRestrictions[r].Key)] = FCustomRestrictions[r];
    });
    JSONObject[Key(cKeyRestrictions)] = std::move(restrictions);

    ordered_json states = ordered_json::object();
    ForEach<TECustomGuiStates>(
        [&](TECustomGuiStates s) { states[Key(cCustomGuiStates[s].Key)] = FCustomGuiStates[s]; });
    JSONObject[Key(cKeyGuiStates)] = std::move(states);

    ordered_json modules = ordered_json::object();
    ForEach<TECalcKind>(
        [&](TECalcKind k) { modules[Key(BasicDecl::C_RegClassName[k])] = FActiveModules[k]; });
    JSONObject[Key(cKeyModules)] = std::move(modules);

    ordered_json manufacturers = ordered_json::object();
    ForEach<TEValveType>([&](TEValveType v) {
        if (!FManufacturers[v].IsEmpty())
            manufacturers[Key(cManufacturersKeys[v])] = StringArray(FManufacturers[v]);
    });
    JSONObject[Key(cKeyManufacturers)] = std::move(manufacturers);

    ordered_json features = ordered_json::object();
    ForEach<TESaasFeatures>(
        [&](TESaasFeatures f) { features[Key(cSaasFeatures[f].Key)] = FSaaSFeatures[f]; });
    JSONObject[Key(cKeySaaSFeatures)] = std::move(features);

    ordered_json strings = ordered_json::object();
    ForEach<TECustomConfigStrings>([&](TECustomConfigStrings s) {
        strings[Key(cCustomConfigStringsKeys[s])] = FCustomConfigStrings[s].toStdString();
    });
    JSONObject[Key(cKeyCustomConfigStrings)] = std::move(strings);
}

void TCustomSaasSettings::MergeSettings(const TCustomSaasSettings& Other) {
    ForEach<TECustomGraphics>([&](TECustomGraphics c) {
        if (FCustomGraphics[c].IsEmpty()) CopyLines(FCustomGraphics[c], Other.FCustomGraphics[c]);
    });
    ForEach<TECustomColors>([&](TECustomColors c) {
        if (FCustomColors[c] == cNoCustomColor) FCustomColors[c] = Other.FCustomColors[c];
    });
    ForEach<TECustomRestrictions>([&](TECustomRestrictions r) {
        FCustomRestrictions[r] = FCustomRestrictions[r] || (Other.FCustomRestrictions[r] &&
                                                            Other.RestrictionDependencyCheck(r));
    });
    ForEach<TECustomGuiStates>([&](TECustomGuiStates s) {
        FCustomGuiStates[s] =
            std::max(FCustomGuiStates[s],
                     std::min(Other.FCustomGuiStates[s], Other.GuiStateDependencyCheck(s)));
    });
    ForEach<TECalcKind>(
        [&](TECalcKind k) { FActiveModules[k] = FActiveModules[k] || Other.FActiveModules[k]; });
    ForEach<TEValveType>([&](TEValveType v) {
        TStringList& list = FManufacturers[v];
        const TStringList& other = Other.FManufacturers[v];
        for (int i = 0; i < other.Count(); ++i)
            if (list.IndexOf(other[i]) < 0) list.Add(other[i]);
    });
    ForEach<TESaasFeatures>(
        [&](TESaasFeatures f) { FSaaSFeatures[f] = FSaaSFeatures[f] || Other.FSaaSFeatures[f]; });
    ForEach<TECustomConfigStrings>([&](TECustomConfigStrings s) {
        if (FCustomConfigStrings[s].isEmpty())
            FCustomConfigStrings[s] = Other.FCustomConfigStrings[s];
    });
}

void TCustomSaasSettings::Assign(const TCustomSaasSettings& Other) {
    if (&Other == this) return;
    ForEach<TECustomGraphics>(
        [&](TECustomGraphics c) { CopyLines(FCustomGraphics[c], Other.FCustomGraphics[c]); });
    FCustomColors = Other.FCustomColors;
    FCustomRestrictions = Other.FCustomRestrictions;
    FCustomGuiStates = Other.FCustomGuiStates;
    FActiveModules = Other.FActiveModules;
    ForEach<TEValveType>(
        [&](TEValveType v) { CopyLines(FManufacturers[v], Other.FManufacturers[v]); });
    FSaaSFeatures = Other.FSaaSFeatures;
    FCustomConfigStrings = Other.FCustomConfigStrings;
}

bool TCustomSaasSettings::GetCustomColor(TECustomColors Color, int32_t& Value) const {
    Value = FCustomColors[Color];
    return Value != cNoCustomColor;
}

bool TCustomSaasSettings::GetRestriction(TECustomRestrictions Restriction, bool& Value) const {
    Value = FCustomRestrictions[Restriction];
    return true;
}

bool TCustomSaasSettings::GetGuiState(TECustomGuiStates State, int32_t& Value) const {
    Value = FCustomGuiStates[State];
    return true;
}

bool TCustomSaasSettings::GetActiveModule(TECalcKind Kind, bool& Value) const {
    Value = FActiveModules[Kind];
    return true;
}

bool TCustomSaasSettings::GetSaaSFeature(TESaasFeatures Feature, bool& Value) const {
    Value = FSaaSFeatures[Feature];
    return true;
}

bool TCustomSaasSettings::GetCustomConfigString(TECustomConfigStrings Item, QString& Value) const {
    Value = FCustomConfigStrings[Item];
    return true;
}

const TStringList& TCustomSaasSettings::GetCustomGraphicFilenames(TECustomGraphics Graphic) const {
    return FCustomGraphics[Graphic];
}

TStringList& TCustomSaasSettings::GetCustomGraphicFilenames(TECustomGraphics Graphic) {
    return FCustomGraphics[Graphic];
}

const TStringList& TCustomSaasSettings::GetManufacturers(TEValveType ValveType) const {
    return FManufacturers[ValveType];
}

TStringList& TCustomSaasSettings::GetManufacturers(TEValveType ValveType) {
    return FManufacturers[ValveType];
}

void TCustomSaasSettings::SetCustomGraphicFilenames(TECustomGraphics Graphic,
                                                    const TStringList& Filenames) {
    if (&Filenames != &FCustomGraphics[Graphic]) CopyLines(FCustomGraphics[Graphic], Filenames);
}

void TCustomSaasSettings::SetManufacturers(TEValveType ValveType,
                                           const TStringList& Manufacturers) {
    if (&Manufacturers != &FManufacturers[ValveType])
        CopyLines(FManufacturers[ValveType], Manufacturers);
}

void TCustomSaasSettings::SetCustomColor(TECustomColors Color, int32_t Value) {
    FCustomColors[Color] = Value;
}

void TCustomSaasSettings::SetRestriction(TECustomRestrictions Restriction, bool Value) {
    FCustomRestrictions[Restriction] = Value;
}

void TCustomSaasSettings::SetGuiState(TECustomGuiStates State, int32_t Value) {
    FCustomGuiStates[State] = Value;
}

void TCustomSaasSettings::SetActiveModule(TECalcKind Kind, bool Value) {
    FActiveModules[Kind] = Value;
}

void TCustomSaasSettings::SetSaaSFeature(TESaasFeatures Feature, bool Value) {
    FSaaSFeatures[Feature] = Value;
}

void TCustomSaasSettings::SetCustomConfigString(TECustomConfigStrings Item, const QString& Value) {
    FCustomConfigStrings[Item] = Value;
}

bool TCustomSaasSettings::ColorsDefined(TECustomColors Color) const {
    return FCustomColors[Color] != cNoCustomColor;
}

bool TCustomSaasSettings::GraphicsDefined(TECustomGraphics Graphic) const {
    return !FCustomGraphics[Graphic].IsEmpty();
}

bool TCustomSaasSettings::RestrictionDependencyCheck(TECustomRestrictions Restriction) const {
    const bool programOptions = FCustomGuiStates[cgsActionProgramOptions] == ssVisibleEnabled;
    const bool printOptions = FCustomGuiStates[cgsActionPrintOptions] == ssVisibleEnabled;
    switch (Restriction) {
    case crsProgramOptions_PageDialogSettings:
    case crsProgramOptions_PageSchemes:
    case crsProgramOptions_PageTemplates:
    case crsProgramOptions_PageThermodyn:
    case crsProgramOptions_PageActValve:
    case crsProgramOptions_PageControlValves:
    case crsProgramOptions_FlowMeters:
        return programOptions;
    case crsProgramOptions_DialogColors:
        return programOptions && FCustomRestrictions[crsProgramOptions_PageDialogSettings];
    case crsPrintOptions_Settings:
    case crsPrintOptions_Fonts:
    case crsPrintOptions_Graphics:
    case crsPrintOptions_HeadFoot:
    case crsPrintOptions_Margins:
    case crsPrintOptions_Page:
    case crsPrintOptions_Params:
        return printOptions;
    case crsPrintOptions_PrintHeadFoot:
    case crsPrintOptions_EditHeadFoot:
    case crsPrintOptions_EditHeadFootLineHeight:
        return printOptions && FCustomRestrictions[crsPrintOptions_HeadFoot];
    case crsPrintOptions_EditFonts:
        return printOptions && FCustomRestrictions[crsPrintOptions_Fonts];
    case crsPrintOptions_EditPage:
        return printOptions && FCustomRestrictions[crsPrintOptions_Page];
    case crsPrintOptions_EditMargins:
        return printOptions && FCustomRestrictions[crsPrintOptions_Margins];
    case crsPrintOptions_EditSettings:
        return printOptions && FCustomRestrictions[crsPrintOptions_Settings];
    default:
        return true;
    }
}

int32_t TCustomSaasSettings::GuiStateDependencyCheck(TECustomGuiStates State) const {
    switch (State) {
    case cgsHeaderDesign_New:
    case cgsHeaderDesign_Open:
    case cgsHeaderDesign_Save:
    case cgsHeaderDesign_SaveAs:
        return FCustomRestrictions[crsPrintOptions_EditHeadFoot] &&
                       FCustomRestrictions[crsPrintOptions_HeadFoot] &&
                       FCustomGuiStates[cgsActionPrintOptions] == ssVisibleEnabled
                   ? ssVisibleEnabled
                   : ssInvisibleDisabled;
    default:
        return ssVisibleEnabled;
    }
}

// ---- TCustomUserRole ----

TCustomUserRole::TCustomUserRole()
    : fCustomizationSettings(std::make_unique<TCustomSaasSettings>()) {}

TCustomUserRole::~TCustomUserRole() = default;

void TCustomUserRole::LoadSettings(const ordered_json& JSONObject) {
    ReadBool(&JSONObject, u"IsSuperUser", fIsSuperUser);
    ReadBool(&JSONObject, u"IsActive", fIsActive);
    ReadBool(&JSONObject, u"IsIdentifiable", fIsIdentifiable);
    fCustomizationSettings->LoadSettings(JSONObject);
}

void TCustomUserRole::SaveSettings(ordered_json& JSONObject) const {
    JSONObject["IsSuperUser"] = fIsSuperUser;
    JSONObject["IsActive"] = fIsActive;
    JSONObject["IsIdentifiable"] = fIsIdentifiable;
    fCustomizationSettings->SaveSettings(JSONObject);
}

void TCustomUserRole::AssignNoName(const TCustomUserRole& Role) {
    fCustomizationSettings->Assign(*Role.fCustomizationSettings);
    fIsSuperUser = Role.fIsSuperUser;
    fIsIdentifiable = Role.fIsIdentifiable;
    fIsActive = Role.fIsActive;
}

void TCustomUserRole::AssignCustomColors(const TCustomUserRole& Role) {
    ForEach<TECustomColors>([&](TECustomColors c) { SetCustomColor(c, Role.CustomColor(c)); });
}

void TCustomUserRole::AssignRestrictions(const TCustomUserRole& Role) {
    ForEach<TECustomRestrictions>(
        [&](TECustomRestrictions r) { SetCustomRestriction(r, Role.CustomRestriction(r)); });
}

void TCustomUserRole::AssignGuiStates(const TCustomUserRole& Role) {
    // The stored value, not the capped one of CustomGuiState.
    ForEach<TECustomGuiStates>([&](TECustomGuiStates s) {
        int32_t v = 0;
        Role.fCustomizationSettings->GetGuiState(s, v);
        fCustomizationSettings->SetGuiState(s, v);
    });
}

void TCustomUserRole::AssignActiveModules(const TCustomUserRole& Role) {
    ForEach<TECalcKind>([&](TECalcKind k) { SetActiveModule(k, Role.ActiveModule(k)); });
}

void TCustomUserRole::AssignManufacturers(const TCustomUserRole& Role) {
    ForEach<TEValveType>([&](TEValveType v) { SetManufacturers(v, Role.Manufacturers(v)); });
}

void TCustomUserRole::AssignSaaSFeatures(const TCustomUserRole& Role) {
    ForEach<TESaasFeatures>([&](TESaasFeatures f) { SetSaaSFeature(f, Role.SaaSFeature(f)); });
}

void TCustomUserRole::AssignCustomConfigStrings(const TCustomUserRole& Role) {
    ForEach<TECustomConfigStrings>(
        [&](TECustomConfigStrings s) { SetCustomConfigString(s, Role.CustomConfigString(s)); });
}

int32_t TCustomUserRole::CustomColor(TECustomColors Color) const {
    int32_t v = cNoCustomColor;
    return fCustomizationSettings->GetCustomColor(Color, v) ? v : cNoCustomColor;
}

void TCustomUserRole::SetCustomColor(TECustomColors Color, int32_t Value) {
    fCustomizationSettings->SetCustomColor(Color, Value);
}

bool TCustomUserRole::CustomRestriction(TECustomRestrictions Restriction) const {
    bool v = false;
    fCustomizationSettings->GetRestriction(Restriction, v);
    return v;
}

void TCustomUserRole::SetCustomRestriction(TECustomRestrictions Restriction, bool Value) {
    fCustomizationSettings->SetRestriction(Restriction, Value);
}

int32_t TCustomUserRole::CustomGuiState(TECustomGuiStates State) const {
    int32_t v = ssInvisibleDisabled;
    fCustomizationSettings->GetGuiState(State, v);
    return std::min<int32_t>(v, ssVisibleEnabled);
}

void TCustomUserRole::SetCustomGuiState(TECustomGuiStates State, int32_t Value) {
    fCustomizationSettings->SetGuiState(State, Value);
}

const TStringList& TCustomUserRole::CustomGraphic(TECustomGraphics Graphic) const {
    return fCustomizationSettings->GetCustomGraphicFilenames(Graphic);
}

void TCustomUserRole::SetCustomGraphic(TECustomGraphics Graphic, const TStringList& Filenames) {
    fCustomizationSettings->SetCustomGraphicFilenames(Graphic, Filenames);
}

bool TCustomUserRole::ActiveModule(TECalcKind Kind) const {
    bool v = false;
    fCustomizationSettings->GetActiveModule(Kind, v);
    return v;
}

void TCustomUserRole::SetActiveModule(TECalcKind Kind, bool Value) {
    fCustomizationSettings->SetActiveModule(Kind, Value);
}

const TStringList& TCustomUserRole::Manufacturers(TEValveType ValveType) const {
    return fCustomizationSettings->GetManufacturers(ValveType);
}

void TCustomUserRole::SetManufacturers(TEValveType ValveType, const TStringList& Manufacturers) {
    fCustomizationSettings->SetManufacturers(ValveType, Manufacturers);
}

bool TCustomUserRole::SaaSFeature(TESaasFeatures Feature) const {
    bool v = false;
    fCustomizationSettings->GetSaaSFeature(Feature, v);
    return v;
}

void TCustomUserRole::SetSaaSFeature(TESaasFeatures Feature, bool Value) {
    fCustomizationSettings->SetSaaSFeature(Feature, Value);
}

QString TCustomUserRole::CustomConfigString(TECustomConfigStrings Item) const {
    QString v;
    fCustomizationSettings->GetCustomConfigString(Item, v);
    return v;
}

void TCustomUserRole::SetCustomConfigString(TECustomConfigStrings Item, const QString& Value) {
    fCustomizationSettings->SetCustomConfigString(Item, Value);
}

QString TCustomUserRole::MailRecipient() const {
    return CustomConfigString(ccsCustomerEMail);
}

QString TCustomUserRole::MailReplyTo() const {
    return CustomConfigString(ccsUserEMail);
}

// The role name as one file-name component: the characters not allowed in
// file names and control characters become "_", blanks "-"; points that
// stand next to another point or at the end become "_", so that the name
// never holds ".." however it is combined.
QString TCustomUserRole::FileNamePart() const {
    const QString name = StrFunc::ValidFileName(fRoleName);
    QString s = name;
    s.replace(u' ', u'-');
    for (qsizetype i = 0; i < s.size(); ++i) {
        const QChar c = name.at(i);
        if (c.unicode() < 0x20 || c.unicode() == 0x7F) {
            s[i] = u'_';
        } else if (c == u'.') {
            const bool last = i + 1 == name.size();
            const bool besidePoint =
                (i > 0 && name.at(i - 1) == u'.') || (!last && name.at(i + 1) == u'.');
            if (last || besidePoint) s[i] = u'_';
        }
    }
    return s;
}

QString TCustomUserRole::CustomCSSFilename() const {
    return QString::fromUtf16(cCssFilePrefix) + FileNamePart() + QString::fromUtf16(cCssFileExt);
}

QString TCustomUserRole::CustomInfoTemplateCSSFilename() const {
    return QString::fromUtf16(cInfoTemplateCssFilePrefix) + FileNamePart() +
           QString::fromUtf16(cCssFileExt);
}

bool TCustomUserRole::RestrictionDependencyCheck(TECustomRestrictions Restriction) const {
    return fCustomizationSettings->RestrictionDependencyCheck(Restriction);
}

int32_t TCustomUserRole::GuiStateDependencyCheck(TECustomGuiStates State) const {
    return fCustomizationSettings->GuiStateDependencyCheck(State);
}

bool TCustomUserRole::WriteCustomCssFile(const QString& DestinationFolder) const {
    const QString folder = StrFunc::MakeFilePath(DestinationFolder);
    const QString imageFolder = folder + QString::fromUtf16(cImageFolder);
    const QString part = FileNamePart();
    const auto line = [](const QString& property, const QString& value) {
        return QStringLiteral("  ") + property + QStringLiteral(" : ") + value +
               QStringLiteral("; ");
    };

    QStringList lines{QStringLiteral("/* ------------ DO NOT MODIFY THIS FILE ------------ */"),
                      QStringLiteral("/* Automatically created by the FLUVON Config-Editor */"),
                      QStringLiteral(":root{")};
    bool produced = false;

    for (const TCssColorProperty& p : cCssColorProperties) {
        int32_t color = 0;
        if (!fCustomizationSettings->GetCustomColor(p.Color, color)) continue;
        lines << line(QString::fromUtf16(p.Property), StrFunc::ColorToHtml(color));
        produced = true;
    }

    for (const TCssIcon& icon : cCssIcons) {
        int32_t color = 0;
        if (!fCustomizationSettings->GetCustomColor(icon.Color, color)) continue;
        QString text;
        bool read = false;
        const QString source =
            StrFunc::ExistingFileName(imageFolder + QString::fromUtf16(icon.SourceFile));
        if (!source.isEmpty()) text = ReadUtf8File(source, read);
        if (!read) text = BuiltInIconText(icon.BuiltInIcon);
        text.replace(QString::fromUtf16(cIconColorPlaceholder), StrFunc::ColorToHtml(color));

        const QString target = Rtl::Format(QString::fromUtf16(icon.TargetPattern), {part});
        const QString targetPath = imageFolder + target;
        // The built-in icons need the folder even when no source icons were installed.
        QDir().mkpath(imageFolder);
        if (!WriteUtf8File(targetPath, text)) return ReportNotSaved(targetPath);
        lines << line(QString::fromUtf16(icon.Property), QStringLiteral("url(\"") +
                                                             QString::fromUtf16(cImageFolder) +
                                                             target + QStringLiteral("\")"));
        produced = true;
    }

    lines << QStringLiteral("}");

    const QString cssPath = folder + CustomCSSFilename();
    if (produced) {
        QString text;
        for (const QString& l : lines)
            text += l + QStringLiteral("\r\n");
        if (!WriteUtf8File(cssPath, text)) return ReportNotSaved(cssPath);
    } else if (QFileInfo::exists(cssPath) || QFileInfo(cssPath).isSymLink()) {
        // A stale sheet left behind would keep styling the page.
        if (!QFile::remove(cssPath)) return false;
    }
    return true;
}

// ---- TCustomSaaSConfiguration ----

namespace Fluvon::SaaS::Configuration {

constinit const TResourceString rsLoadConfigurationFailed{
    u"rsLoadConfigurationFailed",
    u"Fehler beim Laden/Verarbeiten der SaaS-Konfigurationsdatei. Bitte ueberpruefen Sie sie "
    u"auf korrekte Syntax."};
constinit const TResourceString rsLoadGraphicFailed{
    u"rsLoadGraphicFailed",
    u"Fehler beim Verarbeiten der SaaS-Konfiguration: Grafik kann nicht geladen werden."};

} // namespace Fluvon::SaaS::Configuration

namespace {

using namespace Fluvon::SaaS::Configuration;

std::unique_ptr<TFluvonSaaSConfiguration> gSaaSConfiguration;

QString ConfigFileName() {
    return QString::fromUtf16(cConfigFileName);
}

QString ProgramFolder() {
    const QString dir = QCoreApplication::applicationDirPath();
    return StrFunc::MakeFilePath(dir.isEmpty() ? QDir::currentPath() : dir);
}

// The machine-wide application-data folder of the product.
QString CommonAppDataFolder() {
    return StrFunc::MakeFilePath(RegistryStore::ConfigDir()) +
           QString::fromUtf16(BasicDecl::cCompanyNameKelvo) + u'/' +
           QString::fromUtf16(BasicDecl::cProgNameAndVersion) + u'/';
}

// Reads the configuration file; raises when it cannot be read or holds no object.
ordered_json ReadConfigFile(const QString& FileName) {
    QFile file(FileName);
    if (!file.open(QIODevice::ReadOnly))
        throw EFOpenError(Rtl::Format(QStringLiteral("Cannot open file \"%s\". %s"),
                                      {QDir::toNativeSeparators(FileName), file.errorString()}));
    QByteArray bytes = file.readAll();
    if (bytes.startsWith("\xEF\xBB\xBF")) bytes.remove(0, 3);
    bool tooDeep = false;
    ordered_json root = Fluvon::Options::JSON::ParseJSON(
        bytes.constData(), bytes.constData() + bytes.size(), false, tooDeep);
    if (tooDeep)
        throw Exception(Rtl::Format(QStringLiteral("\"%s\" nests values too deeply."),
                                    {QDir::toNativeSeparators(FileName)}));
    if (root.is_discarded() || !root.is_object())
        throw Exception(Rtl::Format(QStringLiteral("\"%s\" holds no JSON object."),
                                    {QDir::toNativeSeparators(FileName)}));
    return root;
}

void ReadIntMember(const ordered_json& object, const char16_t* name, int32_t& value) {
    int64_t v = 0;
    if (ReadInt64(&object, name, v) && v >= std::numeric_limits<int32_t>::min() &&
        v <= std::numeric_limits<int32_t>::max())
        value = int32_t(v);
}

bool ReportGraphicNotLoaded() {
    YRKComCtrls::YRKMessageDlg(rsLoadGraphicFailed(), mtError, {mbOK}, 0);
    return false;
}

} // namespace

TCustomSaaSConfiguration::TCustomSaaSConfiguration(TFluvonUser& User)
    : fUser(User), fUserRoles(std::make_unique<TObjectList>(true)),
      fCombinedSettings(std::make_unique<TCustomSaasSettings>()),
      fMailOptions(std::make_unique<TSaasMailOptions>()) {
    ForEach<TECalcKind>(
        [&](TECalcKind k) { fJSROParameters[k] = std::make_unique<TJSROExportConfig>(k); });
    fExePath = ProgramFolder();
    fAppDataFluvonPath = StrFunc::MakeFilePath(fUser.AppDataFluvonPath());
    fCommonAppDataPath = CommonAppDataFolder();
    fBasePath = fCommonAppDataPath;
    fCurrentFilename = ConfigFileName();
}

TCustomSaaSConfiguration::TCustomSaaSConfiguration()
    : TCustomSaaSConfiguration(Fluvon::VirtualUI::Virtualisation::FluvonUser()) {}

TCustomSaaSConfiguration::~TCustomSaaSConfiguration() = default;

void TCustomSaaSConfiguration::Clear() {
    fDefaultRole = nullptr;
    fUserRoles->Clear();
    fCombinedSettings->Clear();
    fMailOptions->Clear();
    for (const auto& p : fJSROParameters)
        p->Clear();
    ResetSwitches();
}

void TCustomSaaSConfiguration::SetReasonableSettings() {
    ResetSwitches();
    fCombinedSettings->SetReasonableSettings();
}

void TCustomSaaSConfiguration::ResetSwitches() {
    fUseCustomization = true;
    fUseGlobalRestrictions = true;
    fUseLimitedModules = true;
    fUseLimitedManufacturers = true;
    fUseInfoTemplateCustomization = true;
    fUseLocalCustomization = false;
    fUseLocalGlobalRestrictions = false;
    fUseLocalLimitedModules = false;
    fUseLocalLimitedManufacturers = false;
    fUseLocalInfoTemplateCustomization = false;
    fWantJSROAuthentification = false;
    fWantJSROLocaleUserData = false;
    fWantJSROUserSpecificCss = false;
    fUsePdfExportAsPrinter = true;
    fMaxFileTimeOut = 3000;
}

void TCustomSaaSConfiguration::InitConfiguration() {
    try {
        QString fileName;
        for (const QString& folder : {fAppDataFluvonPath, fCommonAppDataPath, fExePath}) {
            fileName = StrFunc::ExistingFileName(folder + ConfigFileName());
            if (!fileName.isEmpty()) break;
        }
        if (!fileName.isEmpty())
            LoadConfiguration(fileName);
        else
            SetReasonableSettings();
    } catch (const std::exception&) {
        YRKComCtrls::YRKMessageDlg(rsLoadConfigurationFailed(), mtError, {mbOK}, 0);
    }
}

void TCustomSaaSConfiguration::LoadConfiguration(const QString& FileName) {
    fBasePath = StrFunc::MakeFilePath(QFileInfo(FileName).absolutePath());
    fCurrentFilename = FileName;
    const ordered_json root = ReadConfigFile(FileName);

    ReadBool(&root, u"UseCustomizationLocalUser", fUseLocalCustomization);
    ReadBool(&root, u"UseRestrictionsLocalUser", fUseLocalGlobalRestrictions);
    ReadBool(&root, u"UseLimitedModulesLocalUser", fUseLocalLimitedModules);
    ReadBool(&root, u"UseLimitedManufacturersLocalUser", fUseLocalLimitedManufacturers);
    ReadBool(&root, u"UseInfoTemplateCustomizationLocalUser", fUseLocalInfoTemplateCustomization);
    ReadBool(&root, u"UseCustomization", fUseCustomization);
    ReadBool(&root, u"UseRestrictions", fUseGlobalRestrictions);
    ReadBool(&root, u"UseLimitedModules", fUseLimitedModules);
    ReadBool(&root, u"UseLimitedManufacturers", fUseLimitedManufacturers);
    ReadBool(&root, u"UseInfoTemplateCustomization", fUseInfoTemplateCustomization);
    ReadBool(&root, u"WantJSROAuthentification", fWantJSROAuthentification);
    ReadBool(&root, u"WantJSROLocaleUserData", fWantJSROLocaleUserData);
    ReadBool(&root, u"WantJSROUserSpecificCss", fWantJSROUserSpecificCss);
    ReadBool(&root, u"UsePdfExportAsPrinter", fUsePdfExportAsPrinter);
    ReadIntMember(root, u"MaxFileTimeOut", fMaxFileTimeOut);

    // The default role goes with the list it points into.
    fDefaultRole = nullptr;
    fUserRoles->Clear();
    if (const ordered_json* names = Member(root, u"AvailableRoles"); names && names->is_array()) {
        for (const ordered_json& name : *names) {
            if (!name.is_string()) continue;
            auto role = std::make_unique<TCustomUserRole>();
            role->SetRoleName(JSONString(name));
            const auto block = root.find(name.get_ref<const std::string&>());
            if (block == root.end() || !block->is_object()) continue;
            role->LoadSettings(*block);
            const bool hasRole = fUser.IsRole(role->RoleName());
            if (role->IsActive() && role->IsSuperUser() && hasRole) {
                fUser.SetIsSuperUser(true);
                fUser.SetWantSuperUser(true);
            }
            if (role->IsActive() && role->IsIdentifiable() && hasRole)
                fUser.SetIsIdentifiable(true);
            fUserRoles->Add(role.release());
        }
    }

    if (const ordered_json* jsro = ObjectMember(root, u"JSROExport"))
        for (const auto& p : fJSROParameters)
            p->LoadFromJSON(*jsro);

    if (const ordered_json* mail = ObjectMember(root, u"MailOptions"))
        fMailOptions->LoadFromJSON(*mail);

    if (const ordered_json* name = Member(root, u"DefaultRole"); name && name->is_string())
        fDefaultRole = GetRoleByName(JSONString(*name));

    for (const TCustomUserRole* role : UserRoles(true))
        fCombinedSettings->MergeSettings(role->CustomizationSettings());

    if (fDefaultRole && fDefaultRole->IsActive()) {
        fCombinedSettings->MergeSettings(fDefaultRole->CustomizationSettings());
        if (fDefaultRole->IsSuperUser()) fUser.SetIsSuperUser(true);
        if (fDefaultRole->IsIdentifiable()) fUser.SetIsIdentifiable(true);
    }
}

void TCustomSaaSConfiguration::RefreshConfiguration() {
    Clear();
    InitConfiguration();
}

int TCustomSaaSConfiguration::RoleCount() const {
    return fUserRoles->Count();
}

TCustomUserRole* TCustomSaaSConfiguration::GetUser(int Index) const {
    if (Index < 0 || Index >= fUserRoles->Count()) return nullptr;
    return static_cast<TCustomUserRole*>(fUserRoles->Items(Index));
}

TCustomUserRole* TCustomSaaSConfiguration::GetRoleByName(const QString& Name) const {
    for (int i = 0; i < fUserRoles->Count(); ++i) {
        TCustomUserRole* role = GetUser(i);
        if (role->RoleName().compare(Name, Qt::CaseInsensitive) == 0) return role;
    }
    return nullptr;
}

int TCustomSaaSConfiguration::IndexOf(const TCustomUserRole* Role) const {
    return fUserRoles->IndexOf(Role);
}

void TCustomSaaSConfiguration::GetAvailableRoles(TStringList& List) const {
    List.BeginUpdate();
    List.Clear();
    for (int i = 0; i < fUserRoles->Count(); ++i)
        List.Add(GetUser(i)->RoleName());
    List.EndUpdate();
}

void TCustomSaaSConfiguration::SetDefaultUser(TCustomUserRole* Role) {
    if (Role && IndexOf(Role) < 0)
        throw EFQInternal(QStringLiteral("The default role is not a role of the configuration"));
    fDefaultRole = Role;
}

QString TCustomSaaSConfiguration::DefaultUsername() const {
    return fDefaultRole ? fDefaultRole->RoleName() : QString();
}

void TCustomSaaSConfiguration::SetDefaultUsername(const QString& Name) {
    fDefaultRole = GetRoleByName(Name);
}

QString TCustomSaaSConfiguration::DefaultGlobalConfigFilename() const {
    return fCommonAppDataPath + ConfigFileName();
}

QString TCustomSaaSConfiguration::DefaultUserConfigFilename() const {
    return fAppDataFluvonPath + ConfigFileName();
}

bool TCustomSaaSConfiguration::IsInstallerConfiguration() const {
    return fBasePath == fExePath;
}

bool TCustomSaaSConfiguration::IsGlobalConfiguration() const {
    return fBasePath == fCommonAppDataPath;
}

bool TCustomSaaSConfiguration::IsUserConfiguration() const {
    return fBasePath == fAppDataFluvonPath;
}

std::vector<const TCustomUserRole*> TCustomSaaSConfiguration::UserRoles(bool OnlyActive) const {
    std::vector<const TCustomUserRole*> roles;
    for (int i = 0; i < fUserRoles->Count(); ++i) {
        const TCustomUserRole* role = GetUser(i);
        if ((!OnlyActive || role->IsActive()) && fUser.IsRole(role->RoleName()))
            roles.push_back(role);
    }
    return roles;
}

bool TCustomSaaSConfiguration::ActivateModule(TECalcKind Kind) const {
    if (!UseLimitedModules()) return true;
    bool value = false;
    fCombinedSettings->GetActiveModule(Kind, value);
    return value;
}

bool TCustomSaaSConfiguration::RestrictionSetting(TECustomRestrictions Restriction) const {
    bool value = true;
    RestrictionSetting(Restriction, value);
    return value;
}

bool TCustomSaaSConfiguration::RestrictionSetting(TECustomRestrictions Restriction,
                                                  bool& Value) const {
    if (!UseGlobalRestrictions()) return false;
    fCombinedSettings->GetRestriction(Restriction, Value);
    return true;
}

bool TCustomSaaSConfiguration::AllowEnable(TECustomGuiStates State) const {
    if (!UseGlobalRestrictions()) return true;
    int32_t value = ssInvisibleDisabled;
    fCombinedSettings->GetGuiState(State, value);
    return value == ssVisibleEnabled;
}

bool TCustomSaaSConfiguration::SaaSFeature(TESaasFeatures Feature) const {
    bool value = false;
    fCombinedSettings->GetSaaSFeature(Feature, value);
    return value;
}

namespace {

// Applies a display state through the element's visibility and enabled
// setters; other values change nothing.
template <typename SetVisible, typename SetEnabled>
void ApplyGuiState(int32_t State, bool AllowInvisible, SetVisible setVisible,
                   SetEnabled setEnabled) {
    switch (State) {
    case ssInvisibleDisabled:
        setEnabled(false);
        if (AllowInvisible) setVisible(false);
        break;
    case ssVisibleDisabled:
        setVisible(true);
        setEnabled(false);
        break;
    case ssVisibleEnabled:
        setVisible(true);
        setEnabled(true);
        break;
    default:
        break;
    }
}

} // namespace

bool TCustomSaaSConfiguration::SetStatusByKey(QWidget* Control, TECustomGuiStates State,
                                              bool AllowInvisible) const {
    if (!Control || !UseGlobalRestrictions()) return false;
    int32_t value = ssInvisibleDisabled;
    fCombinedSettings->GetGuiState(State, value);
    ApplyGuiState(
        value, AllowInvisible, [&](bool v) { Control->setVisible(v); },
        [&](bool v) { Control->setEnabled(v); });
    return true;
}

bool TCustomSaaSConfiguration::SetStatusByKey(QAction* Action, TECustomGuiStates State,
                                              bool AllowInvisible) const {
    if (!Action || !UseGlobalRestrictions()) return false;
    int32_t value = ssInvisibleDisabled;
    fCombinedSettings->GetGuiState(State, value);
    ApplyGuiState(
        value, AllowInvisible, [&](bool v) { Action->setVisible(v); },
        [&](bool v) { Action->setEnabled(v); });
    return true;
}

bool TCustomSaaSConfiguration::SetStatusByKey(QListWidgetItem* Item, TECustomGuiStates State,
                                              bool AllowInvisible) const {
    if (!Item || !UseGlobalRestrictions()) return false;
    int32_t value = ssInvisibleDisabled;
    fCombinedSettings->GetGuiState(State, value);
    ApplyGuiState(
        value, AllowInvisible, [&](bool v) { Item->setHidden(!v); },
        [&](bool v) {
            Item->setFlags(v ? Item->flags() | Qt::ItemIsEnabled
                             : Item->flags() & ~Qt::ItemIsEnabled);
        });
    return true;
}

bool TCustomSaaSConfiguration::AssignCustomColor(int32_t& Color, TECustomColors ColorId) const {
    if (!UseCustomization()) return false;
    int32_t value = cNoCustomColor;
    if (!fCombinedSettings->GetCustomColor(ColorId, value)) return false;
    Color = value;
    return true;
}

QStringList TCustomSaaSConfiguration::ExistingGraphicFiles(TECustomGraphics Graphic) const {
    QStringList files;
    const TStringList& names = fCombinedSettings->GetCustomGraphicFilenames(Graphic);
    for (int i = 0; i < names.Count(); ++i) {
        const QString name = names[i];
        if (name.isEmpty()) continue;
        const QString relative = StrFunc::ConcatPath(fBasePath, name, false);
        if (QFileInfo(relative).isFile())
            files << relative;
        else if (QFileInfo(name).isFile())
            files << name;
    }
    return files;
}

bool TCustomSaaSConfiguration::LoadGraphic(TECustomGraphics Graphic,
                                           const std::function<bool(const QString&)>& Load) const {
    if (!UseCustomization()) return false;
    for (const QString& file : ExistingGraphicFiles(Graphic)) {
        if (Load(file)) return true;
        ReportGraphicNotLoaded();
    }
    return false;
}

bool TCustomSaaSConfiguration::AssignCustomGraphic(QImage& Picture,
                                                   TECustomGraphics Graphic) const {
    return LoadGraphic(Graphic, [&](const QString& file) {
        QImage image;
        if (!image.load(file)) return false;
        Picture = image;
        return true;
    });
}

bool TCustomSaaSConfiguration::AssignCustomGraphic(QPixmap& Picture,
                                                   TECustomGraphics Graphic) const {
    QImage image;
    if (!AssignCustomGraphic(image, Graphic)) return false;
    Picture = QPixmap::fromImage(image);
    return true;
}

bool TCustomSaaSConfiguration::AssignCustomImageCollectionItem(TImageCollectionItem& Item,
                                                               TECustomGraphics Graphic) const {
    if (!UseCustomization()) return false;
    const QStringList files = ExistingGraphicFiles(Graphic);
    if (files.isEmpty()) return false;
    Item.ClearSourceImages();
    for (const QString& file : files) {
        QImage image;
        if (image.load(file))
            Item.AddSourceImage(image);
        else
            ReportGraphicNotLoaded();
    }
    Item.Change();
    return true;
}

bool TCustomSaaSConfiguration::AssignManufacturers(TStringList& List, TEValveType ValveType) const {
    if (!UseLimitedManufacturers()) return false;
    const TStringList& manufacturers = fCombinedSettings->GetManufacturers(ValveType);
    if (manufacturers.IsEmpty()) return false;
    if (&List != &manufacturers) CopyLines(List, manufacturers);
    return true;
}

TJSROExportConfig& TCustomSaaSConfiguration::GetJSROParameters(TECalcKind Kind) const {
    return *fJSROParameters[Kind];
}

QString TCustomSaaSConfiguration::GetJSROTemplateFilename(TECalcKind Kind,
                                                          const QString& BaseFolder) const {
    const QString folder = BaseFolder.isEmpty() ? fBasePath : StrFunc::MakeFilePath(BaseFolder);
    return folder + QString::fromUtf16(cJSROExportFolder) +
           QString::fromUtf16(BasicDecl::C_RegClassName[Kind]) + QStringLiteral(".json");
}

QString TCustomSaaSConfiguration::GetLoggedInUserName() const {
    if (SaaSFeature(sfUseFluvonUserName) && !fUser.Name().isEmpty()) return fUser.Name();
    return YRKProcs::GetWindowsNetUserName();
}

TDateTime TCustomSaaSConfiguration::LocaleNow() const {
    if (fWantJSROLocaleUserData && SaaSFeature(sfUseFluvonUserTime) && fUser.ValidTimeOffset())
        return Rtl::QDateTimeToDateTime(QDateTime::currentDateTimeUtc()) -
               fUser.TimeZoneOffset() / double(Rtl::MinsPerDay);
    return Rtl::QDateTimeToDateTime(QDateTime::currentDateTime());
}

bool TCustomSaaSConfiguration::WantFluvonUserName() const {
    return !fUser.IsLocalUser() && SaaSFeature(sfUseFluvonUserName);
}

bool TCustomSaaSConfiguration::WantBrowserLanguages() const {
    return !fUser.IsLocalUser() && SaaSFeature(sfUseFluvonUserLanguages);
}

QString TCustomSaaSConfiguration::MailReplyTo() const {
    QString result = fUser.Mail();
    if (!result.isEmpty()) return result;
    for (const TCustomUserRole* role : UserRoles(true)) {
        result = role->MailReplyTo();
        if (!result.isEmpty()) return result;
    }
    return fDefaultRole ? fDefaultRole->MailReplyTo() : QString();
}

QString TCustomSaaSConfiguration::MailRecipient() const {
    for (const TCustomUserRole* role : UserRoles(true)) {
        const QString result = role->MailRecipient();
        if (!result.isEmpty()) return result;
    }
    return fDefaultRole ? fDefaultRole->MailRecipient() : QString();
}

QString TCustomSaaSConfiguration::SupportEMailAddress() const {
    using Fluvon::Saas::MailOptions::ValidEMail;
    const QString maker = FQCaptions::rsSupportEMail();
    for (const TCustomUserRole* role : UserRoles(true)) {
        if (!role->SaaSFeature(sfOverrideSupportMailAddress)) continue;
        const QString address = role->CustomConfigString(ccsSupportEMail);
        return ValidEMail(address) ? address : maker;
    }
    // The default role's address must be valid too: an empty or broken one
    // would leave the user without any support address.
    if (fDefaultRole && fDefaultRole->SaaSFeature(sfOverrideSupportMailAddress)) {
        const QString address = fDefaultRole->CustomConfigString(ccsSupportEMail);
        if (ValidEMail(address)) return address;
    }
    return maker;
}

QString TCustomSaaSConfiguration::SupportURL() const {
    for (const TCustomUserRole* role : UserRoles(true))
        if (role->SaaSFeature(sfOverrideSupportURL)) return role->CustomConfigString(ccsSupportURL);
    if (fDefaultRole && fDefaultRole->SaaSFeature(sfOverrideSupportURL))
        return fDefaultRole->CustomConfigString(ccsSupportURL);
    return QStringLiteral("https://") + Rtl::Translate(QString::fromUtf16(BasicDecl::cHomePage)) +
           QStringLiteral("/contact");
}

QString TCustomSaaSConfiguration::CustomCSSFilename() const {
    const QString folder = fBasePath + QString::fromUtf16(cCustomWebFolder);
    for (const TCustomUserRole* role : UserRoles(false)) {
        const QString found = StrFunc::ExistingFileName(folder + role->CustomCSSFilename());
        if (!found.isEmpty()) return QFileInfo(found).fileName();
    }
    if (fDefaultRole) {
        const QString found = StrFunc::ExistingFileName(folder + fDefaultRole->CustomCSSFilename());
        if (!found.isEmpty()) return QFileInfo(found).fileName();
    }
    return QString();
}

QString TCustomSaaSConfiguration::CustomInfoTemplateCSS() const {
    const QString folder = fBasePath + QString::fromUtf16(cCustomWebFolder);
    std::vector<const TCustomUserRole*> roles = UserRoles(false);
    if (fDefaultRole) roles.push_back(fDefaultRole);
    for (const TCustomUserRole* role : roles) {
        const QString found =
            StrFunc::ExistingFileName(folder + role->CustomInfoTemplateCSSFilename());
        if (found.isEmpty()) continue;
        bool read = false;
        const QString text = ReadUtf8File(found, read);
        if (read) return text;
    }
    return QString();
}

// ---- TFluvonSaaSConfiguration ----

bool TFluvonSaaSConfiguration::GetUseCustomization() const {
    return fUser.IsLocalUser() ? fUseLocalCustomization : fUseCustomization;
}

bool TFluvonSaaSConfiguration::GetUseGlobalRestrictions() const {
    return fUser.IsLocalUser() ? fUseLocalGlobalRestrictions : fUseGlobalRestrictions;
}

bool TFluvonSaaSConfiguration::GetUseLimitedModules() const {
    return fUser.IsLocalUser() ? fUseLocalLimitedModules : fUseLimitedModules;
}

bool TFluvonSaaSConfiguration::GetUseLimitedManufacturers() const {
    return fUser.IsLocalUser() ? fUseLocalLimitedManufacturers : fUseLimitedManufacturers;
}

bool TFluvonSaaSConfiguration::GetUseInfoTemplateCustomization() const {
    return fUser.IsLocalUser() ? fUseLocalInfoTemplateCustomization : fUseInfoTemplateCustomization;
}

bool TFluvonSaaSConfiguration::GetWantJSROUserSpecificCss() const {
    return !fUser.IsLocalUser() && fWantJSROUserSpecificCss;
}

bool TFluvonSaaSConfiguration::GetWantJSROLocaleUserData() const {
    return !fUser.IsLocalUser() && fWantJSROLocaleUserData;
}

bool TFluvonSaaSConfiguration::GetWantJSROAuthentification() const {
    return !fUser.IsLocalUser() && fWantJSROAuthentification;
}

namespace Fluvon::SaaS::Configuration {

TFluvonSaaSConfiguration& SaaSConfiguration() {
    if (!gSaaSConfiguration) {
        gSaaSConfiguration = std::make_unique<TFluvonSaaSConfiguration>();
        gSaaSConfiguration->InitConfiguration();
    }
    return *gSaaSConfiguration;
}

} // namespace Fluvon::SaaS::Configuration
