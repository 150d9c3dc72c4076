#include "base/hostedservice/Fluvon.VirtualUI.Virtualisation.h"

#include "base/declarations/UCommandLineParam.h"
#include "base/hostedservice/FQVirtualUI_SDK.h"
#include "base/rtl/Exceptions.h"
#include "base/rtl/Translate.h"
#include "base/settings/Fluvon.Options.Base.h"
#include "base/settings/Fluvon.Options.JSON.h"
#include "base/settings/uRegisterOptions.h"
#include "base/text/StrFunc.h"

#include <QFileInfo>
#include <QStandardPaths>

#include <nlohmann/json.hpp>

#include <limits>
#include <mutex>

using Fluvon::VirtualUI::Virtualisation::cUnknownTimeZoneOffset;
using nlohmann::ordered_json;

namespace Fluvon::VirtualUI::Virtualisation {

constinit const TResourceFormat<QString> rsUserInfoID{{u"rsUserInfoID", u"User-ID: %s"}};
constinit const TResourceFormat<QString> rsUserInfoName{{u"rsUserInfoName", u"Name: %s"}};
constinit const TResourceFormat<QString> rsUserInfoMail{{u"rsUserInfoMail", u"E-Mail: %s"}};
constinit const TResourceFormat<QString> rsUserInfoTimezone{
    {u"rsUserInfoTimezone", u"Zeitzone: %s"}};
constinit const TResourceFormat<QString> rsUserInfoLanguages{
    {u"rsUserInfoLanguages", u"Sprachen: %s"}};
constinit const TResourceFormat<QString> rsUserInfoRoles{
    {u"rsUserInfoRoles", u"Rechte/Gruppen: %s"}};
constinit const TResourceString rsUserInfoCaption{u"rsUserInfoCaption",
                                                  u"FLUVON im Web: User-Information"};

} // namespace Fluvon::VirtualUI::Virtualisation

namespace {

// Guards the texts of the host page, whose handlers may run on other threads.
// Declared before the user so that it outlives it.
std::mutex gUnitLock;
std::unique_ptr<TFluvonUser> gFluvonUser;

const QString cAppDataNotFound = QStringLiteral("APPDATA folder not found");

// The JSON text as an object; a discarded value when it is none.
ordered_json ParseObject(const QString& Json) {
    const QByteArray bytes = Json.toUtf8();
    bool tooDeep = false;
    ordered_json root = Fluvon::Options::JSON::ParseJSON(
        bytes.constData(), bytes.constData() + bytes.size(), false, tooDeep);
    if (tooDeep || !root.is_object()) return ordered_json(ordered_json::value_t::discarded);
    return root;
}

// The text of a scalar value; false for null, objects and arrays.
bool TextOf(const ordered_json& Value, QString& Text) {
    if (Value.is_string()) {
        Text = QString::fromStdString(Value.get<std::string>());
        return true;
    }
    if (Value.is_number() || Value.is_boolean()) {
        Text = QString::fromStdString(Value.dump());
        return true;
    }
    return false;
}

bool ReadText(const ordered_json& Object, const char* Key, QString& Target) {
    const auto it = Object.find(Key);
    return it != Object.end() && TextOf(*it, Target);
}

// Folder names hold letters, digits and a few plain marks only, so that no
// user name can reach outside the users' folder or into another's.
QString SafeFolderPart(const QString& S) {
    QString result;
    result.reserve(S.size());
    for (const char32_t c : S.toUcs4()) {
        if (QChar::isLetterOrNumber(c) || c == u'-' || c == u'_' || c == u'.' || c == u'@' ||
            c == u'+' || c == u' ')
            result += QString::fromUcs4(&c, 1);
        else
            result += u'_';
    }
    return result;
}

QString TimeOffsetText(int32_t Offset) {
    const QString sign = Offset == 0  ? QStringLiteral("\u00B1")
                         : Offset > 0 ? QStringLiteral("+")
                                      : QString();
    if (Offset % 60 == 0) return Rtl::Format(QStringLiteral("UTC%s%d"), {sign, Offset / 60});
    return Rtl::Format(QStringLiteral("UTC%s%.1f"), {sign, Extended(Offset) / 60});
}

} // namespace

TFluvonUser::TFluvonUser(TFQVirtualUI* VirtualUI)
    : fVirtualUI(VirtualUI), FRoles(std::make_unique<TStringList>()) {
    FRoles->SetCaseSensitive(false);
}

TFluvonUser::~TFluvonUser() = default;

bool TFluvonUser::WebVirtualised() const {
    return (fVirtualUI ? *fVirtualUI : FQVirtualUI_SDK::FQVirtualUI()).Ready();
}

void TFluvonUser::Clear() {
    FuID.clear();
    FName.clear();
    FMail.clear();
    FTimeZone.clear();
    FPreferredLanguage.clear();
    FLanguages.clear();
    FRoles->Clear();
    FAppDataBase.clear();
    FIsSuperUser = false;
    FWantSuperUser = false;
    FTimeZoneOffset = cUnknownTimeZoneOffset;
}

bool TFluvonUser::InitData() {
    const TCommandLineParameter parameters;
    return InitData(parameters);
}

bool TFluvonUser::InitData(const TCommandLineParameter& Parameters) {
    Clear();
    FAppDataBase = GetAppDataPath(rrmUserAndLM);
    const bool web = WebVirtualised();
    // A role named on the command line is taken on trust; the desktop user
    // holds every role anyway, so it only counts for the web user.
    const QString roleSwitch = QStringLiteral("UserRole");
    if (web && Parameters.GetExists(roleSwitch)) {
        FName = Parameters.GetValue(roleSwitch).toString();
        if (!FName.isEmpty()) FRoles->Add(FName);
    }
    bool result = false;
    if (web) {
        {
            const std::lock_guard<std::mutex> lock(gUnitLock);
            result = ApplyProfile(FRawJSROImportData);
            ApplyLocale(FRawJSROLocaleData);
        }
        const TVirtualUI& sdk = fVirtualUI ? *fVirtualUI : FQVirtualUI_SDK::FQVirtualUI();
        if (!result) result = ApplyProfile(sdk.BrowserInfo().CustomData());
        if (!result) {
            const QString user = sdk.BrowserInfo().Username();
            if (!user.isEmpty()) {
                FName = user;
                result = true;
            }
        }
    }
    FIsSuperUser = false;
    FWantSuperUser = false;
    FIsLocalUser = !web;
    FIsIdentifiable = !web;
    return result;
}

bool TFluvonUser::InitDataFromFile(const QString& FileName) {
    if (!QFileInfo(FileName).isFile()) return false;
    return ApplyProfile(StrFunc::FileToString(FileName));
}

QString TFluvonUser::GetAppDataPath(tRegReadMode ReadMode) {
    bool found = false;
    const QString path = uRegisterOptions::SettingsManagerFor(true).ReadString(
        rkMainOptions, ofAppDataPath, QString(), found, ReadMode);
    if (!path.isEmpty()) return path;
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
}

// The profile is an object, or holds one as "user": "uid", "name", "mail",
// "timezone", "language" and "roles" (an object whose member values are the
// role names). True when it names an id or a user.
bool TFluvonUser::ApplyProfile(const QString& Json) {
    const ordered_json root = ParseObject(Json);
    if (root.is_discarded()) return false;
    const auto user = root.find("user");
    const ordered_json& data = user != root.end() && user->is_object() ? *user : root;
    FuID.clear();
    FName.clear();
    FMail.clear();
    FTimeZone.clear();
    FPreferredLanguage.clear();
    const bool hasId = ReadText(data, "uid", FuID);
    const bool hasName = ReadText(data, "name", FName);
    ReadText(data, "mail", FMail);
    ReadText(data, "timezone", FTimeZone);
    ReadText(data, "language", FPreferredLanguage);
    const auto roles = data.find("roles");
    if (roles != data.end() && roles->is_object()) {
        for (const auto& member : roles->items()) {
            QString role;
            if (TextOf(member.value(), role)) FRoles->Add(role);
        }
    }
    return hasId || hasName;
}

// "timeOffset" (whole minutes), "preferredLanguage" and "languages".
void TFluvonUser::ApplyLocale(const QString& Json) {
    const ordered_json root = ParseObject(Json);
    if (root.is_discarded()) return;
    FTimeZoneOffset = cUnknownTimeZoneOffset;
    const auto offset = root.find("timeOffset");
    if (offset != root.end() && offset->is_number_integer()) {
        if (offset->is_number_unsigned()) {
            const auto value = offset->get<uint64_t>();
            if (value <= uint64_t(std::numeric_limits<int32_t>::max()))
                FTimeZoneOffset = int32_t(value);
        } else {
            const auto value = offset->get<int64_t>();
            if (value >= std::numeric_limits<int32_t>::min() &&
                value <= std::numeric_limits<int32_t>::max())
                FTimeZoneOffset = int32_t(value);
        }
    }
    FPreferredLanguage.clear();
    FLanguages.clear();
    const auto language = root.find("preferredLanguage");
    if (language != root.end() && language->is_string())
        FPreferredLanguage = QString::fromStdString(language->get<std::string>());
    const auto languages = root.find("languages");
    if (languages != root.end() && languages->is_string())
        FLanguages = QString::fromStdString(languages->get<std::string>());
}

bool TFluvonUser::IsRole(const QString& Role) const {
    return !WebVirtualised() || FRoles->IndexOf(Role) >= 0;
}

bool TFluvonUser::ActAsSuperUser() const {
    return WebVirtualised() && FIsSuperUser && FWantSuperUser;
}

bool TFluvonUser::ValidTimeOffset() const {
    return FTimeZoneOffset >= -720 && FTimeZoneOffset <= 840;
}

QString TFluvonUser::UserInfo(const QString& Delimiter) const {
    using namespace Fluvon::VirtualUI::Virtualisation;
    QStringList lines;
    if (!FuID.isEmpty()) lines << rsUserInfoID(FuID);
    if (!FName.isEmpty()) lines << rsUserInfoName(FName);
    if (!FMail.isEmpty()) lines << rsUserInfoMail(FMail);
    if (FTimeZoneOffset != cUnknownTimeZoneOffset)
        lines << rsUserInfoTimezone(TimeOffsetText(FTimeZoneOffset));
    if (!FLanguages.isEmpty()) lines << rsUserInfoLanguages(FLanguages);
    if (FRoles->Count() > 0) lines << rsUserInfoRoles(FRoles->CommaText());
    return lines.join(Delimiter);
}

QString TFluvonUser::RawJSROImportData() const {
    const std::lock_guard<std::mutex> lock(gUnitLock);
    return FRawJSROImportData;
}

void TFluvonUser::SetRawJSROImportData(const QString& Value) {
    const std::lock_guard<std::mutex> lock(gUnitLock);
    FRawJSROImportData = Value;
}

QString TFluvonUser::RawJSROLocaleData() const {
    const std::lock_guard<std::mutex> lock(gUnitLock);
    return FRawJSROLocaleData;
}

void TFluvonUser::SetRawJSROLocaleData(const QString& Value) {
    const std::lock_guard<std::mutex> lock(gUnitLock);
    FRawJSROLocaleData = Value;
}

QString TFluvonUser::UserFolderName() const {
    if (!FuID.isEmpty()) return QStringLiteral("user_") + SafeFolderPart(FuID);
    if (FName.isEmpty()) return QStringLiteral("AnonymousUser");
    QString folder = SafeFolderPart(FName);
    // "." or ".." would name the users' folder or the shared one.
    if (folder == u"." || folder == u"..") folder.replace(u'.', u'_');
    return folder;
}

QString TFluvonUser::AppDataFluvonPath() const {
    if (FAppDataBase.isEmpty()) throw Exception(cAppDataNotFound);
    return StrFunc::MakeFilePath(FAppDataBase) +
           Rtl::Translate(QString::fromUtf16(BasicDecl::cCompanyNameKelvo)) + u'/' +
           Rtl::Translate(QString::fromUtf16(BasicDecl::cProgNameAndVersion));
}

QString TFluvonUser::PrivateAppDataFluvonPath() const {
    const QString shared = AppDataFluvonPath();
    if (!WebVirtualised()) return shared;
    return shared + QStringLiteral("/VUIUser/") + UserFolderName();
}

QString TFluvonUser::PrivateTemplatePath() const {
    return StrFunc::MakeFilePath(PrivateAppDataFluvonPath()) +
           Rtl::Translate(QString::fromUtf16(BasicDecl::cTemplateDirName));
}

QString TFluvonUser::AutoSaveFolder() const {
    return StrFunc::MakeFilePath(PrivateAppDataFluvonPath()) + QStringLiteral("AutoSave");
}

QString TFluvonUser::PreviewFolder() const {
    return StrFunc::MakeFilePath(PrivateAppDataFluvonPath()) + QStringLiteral("Previews");
}

namespace Fluvon::VirtualUI::Virtualisation {

TFluvonUser& FluvonUser() {
    if (!gFluvonUser) {
        gFluvonUser = std::make_unique<TFluvonUser>();
        gFluvonUser->InitData();
    }
    return *gFluvonUser;
}

} // namespace Fluvon::VirtualUI::Virtualisation

namespace {

// The settings reach the web user's rights and folders through this link.
const bool gSettingsLinked = [] {
    using Fluvon::VirtualUI::Virtualisation::FluvonUser;
    Fluvon::Options::Base::TSettingsUserLink& link = Fluvon::Options::Base::SettingsUserLink();
    // On the desktop nobody acts as super user: no need to collect the user.
    link.ActAsSuperUser = [] {
        return FQVirtualUI_SDK::FQVirtualUI().Ready() && FluvonUser().ActAsSuperUser();
    };
    link.AppDataFluvonPath = [] { return FluvonUser().AppDataFluvonPath(); };
    link.PrivateAppDataFluvonPath = [] { return FluvonUser().PrivateAppDataFluvonPath(); };
    return true;
}();

} // namespace
