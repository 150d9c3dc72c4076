#include "base/hostedservice/Fluvon.VirtualUI.Virtualisation.h"

#include "base/declarations/UCommandLineParam.h"
#include "base/hostedservice/FQVirtualUI_SDK.h"
#include "base/rtl/Exceptions.h"
#include "base/rtl/FormatSettings.h"
#include "base/settings/Fluvon.Options.Base.h"
#include "base/settings/uRegisterOptions.h"

#include "tests/base/settings/SettingsTestFolders.h"

#include <QFileInfo>
#include <QStringDecoder>
#include <QStringEncoder>

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <memory>
#include <thread>

// Kept apart from the names of the test sources compiled with it in one unit.
namespace FluvonVirtualUIVirtualisationTest {

using Fluvon::VirtualUI::Virtualisation::cUnknownTimeZoneOffset;
using Fluvon::VirtualUI::Virtualisation::FluvonUser;

namespace {

const QString cProduct = QStringLiteral("/Kelvo GmbH/FLUVON 11");

// A host connection with what the page told about the user.
class TFakeUserHost : public IVirtualUIHost {
public:
    TFakeUserHost(QString Username, QString CustomData)
        : fUsername(std::move(Username)), fCustomData(std::move(CustomData)) {}
    bool Active() const override { return true; }
    QString Username() const override { return fUsername; }
    QString CustomData() const override { return fCustomData; }
    int32_t AllowExecute(const QString&) override { return VirtualUISDK::cResultOk; }
    int32_t DownloadFile(const QString&, const QString&, const QString&) override {
        return VirtualUISDK::cResultOk;
    }
    int32_t ApplyModel(TJSObject&) override { return VirtualUISDK::cResultOk; }
    int32_t ApplyChanges(TJSObject&) override { return VirtualUISDK::cResultOk; }
    int32_t FireEvent(TJSObject&, const QString&, const QVariantList&) override {
        return VirtualUISDK::cResultOk;
    }
    void ReleaseObject(TJSObject&) override {}

private:
    QString fUsername;
    QString fCustomData;
};

// The web mode switched on and a host connection that knows the user.
std::unique_ptr<TFQVirtualUI> WebSession(const QString& Username = QString(),
                                         const QString& CustomData = QString()) {
    VirtualUISDK::SetHostLoader(
        [=] { return std::make_unique<TFakeUserHost>(Username, CustomData); });
    auto session = std::make_unique<TFQVirtualUI>(true);
    VirtualUISDK::SetHostLoader({});
    return session;
}

TCommandLineParameter CommandLine(const QString& Switches = QStringLiteral("plain")) {
    return TCommandLineParameter(Switches);
}

QString FolderMessage(const std::function<QString()>& Read) {
    try {
        Read();
    } catch (const Exception& e) {
        return e.Message();
    }
    return QStringLiteral("no exception");
}

class WebUser : public ::testing::Test {
protected:
    void SetUp() override {
        fSaved = Rtl::FormatSettings();
        Rtl::FormatSettings().DecimalSeparator = u'.';
    }
    void TearDown() override { Rtl::FormatSettings() = fSaved; }

    QString Shared() const { return fFolders.User() + cProduct; }

    TSettingsTestFolders fFolders;
    TFormatSettings fSaved;
};

TEST_F(WebUser, DesktopUserHoldsEveryRightAndUsesTheSharedFolders) {
    TFQVirtualUI desktop(false);
    TFluvonUser user(&desktop);
    // A role on the command line is no reason to narrow the desktop user.
    EXPECT_FALSE(user.InitData(CommandLine(QStringLiteral("-UserRole=Gast"))));
    EXPECT_TRUE(user.IsLocalUser());
    EXPECT_TRUE(user.IsIdentifiable());
    EXPECT_TRUE(user.IsRole(QStringLiteral("Admin")));
    EXPECT_TRUE(user.IsRole(QString()));
    EXPECT_EQ(user.Roles().Count(), 0);
    EXPECT_EQ(user.Name(), QString());
    user.SetIsSuperUser(true);
    user.SetWantSuperUser(true);
    EXPECT_FALSE(user.ActAsSuperUser());

    EXPECT_EQ(user.AppDataFluvonPath(), Shared());
    EXPECT_EQ(user.PrivateAppDataFluvonPath(), Shared());
    EXPECT_EQ(user.PrivateTemplatePath(), Shared() + QStringLiteral("/Templates/"));
    EXPECT_EQ(user.AutoSaveFolder(), Shared() + QStringLiteral("/AutoSave"));
    EXPECT_EQ(user.PreviewFolder(), Shared() + QStringLiteral("/Previews"));
    EXPECT_FALSE(QFileInfo::exists(Shared()));
}

TEST_F(WebUser, AppDataPathOptionComesFromTheRegistryBeforeTheUserFolder) {
    uRegisterOptions::RegistryOnlySettingsManager().WriteString(
        rkMainOptions, ofAppDataPath, QStringLiteral("/srv/fluvon/"), rrmOnlyUser);
    EXPECT_EQ(TFluvonUser::GetAppDataPath(rrmUserAndLM), QStringLiteral("/srv/fluvon/"));
    EXPECT_EQ(TFluvonUser::GetAppDataPath(rrmOnlyLM), fFolders.User());

    TFQVirtualUI desktop(false);
    TFluvonUser user(&desktop);
    user.InitData(CommandLine());
    EXPECT_EQ(user.AppDataFluvonPath(), QStringLiteral("/srv/fluvon") + cProduct);
}

TEST_F(WebUser, HostProfileNamesTheWebUserAndItsRoles) {
    const auto web = WebSession(
        QStringLiteral("host-name"),
        QStringLiteral(R"({"user": {"uid": "a:b", "name": "Eva", "mail": "eva@example.com",
                          "timezone": "Europe/Berlin", "language": "de",
                          "roles": {"z": "Planer", "a": "Team A"}}, "uid": "root"})"));
    TFluvonUser user(web.get());
    EXPECT_TRUE(user.InitData(CommandLine()));
    EXPECT_EQ(user.uID(), QStringLiteral("a:b"));
    EXPECT_EQ(user.Name(), QStringLiteral("Eva"));
    EXPECT_EQ(user.Mail(), QStringLiteral("eva@example.com"));
    EXPECT_EQ(user.TimeZone(), QStringLiteral("Europe/Berlin"));
    EXPECT_EQ(user.PreferredLanguage(), QStringLiteral("de"));
    EXPECT_EQ(user.TimeZoneOffset(), cUnknownTimeZoneOffset);
    EXPECT_FALSE(user.IsLocalUser());
    EXPECT_FALSE(user.IsIdentifiable());

    // Roles in the page's member order, compared ignoring case.
    ASSERT_EQ(user.Roles().Count(), 2);
    EXPECT_EQ(user.Roles()[0], QStringLiteral("Planer"));
    EXPECT_TRUE(user.IsRole(QStringLiteral("planer")));
    EXPECT_TRUE(user.IsRole(QStringLiteral("TEAM A")));
    EXPECT_FALSE(user.IsRole(QStringLiteral("Admin")));

    const QString own = Shared() + QStringLiteral("/VUIUser/user_a_b");
    EXPECT_EQ(user.PrivateAppDataFluvonPath(), own);
    EXPECT_EQ(user.AppDataFluvonPath(), Shared());
    EXPECT_EQ(user.PrivateTemplatePath(), own + QStringLiteral("/Templates/"));
    EXPECT_EQ(user.AutoSaveFolder(), own + QStringLiteral("/AutoSave"));
    EXPECT_EQ(user.PreviewFolder(), own + QStringLiteral("/Previews"));

    EXPECT_EQ(user.UserInfo(QStringLiteral(" | ")),
              QStringLiteral("User-ID: a:b | Name: Eva | E-Mail: eva@example.com | "
                             "Rechte/Gruppen: Planer,\"Team A\""));

    EXPECT_FALSE(user.ActAsSuperUser());
    user.SetIsSuperUser(true);
    EXPECT_FALSE(user.ActAsSuperUser());
    user.SetWantSuperUser(true);
    EXPECT_TRUE(user.ActAsSuperUser());
}

TEST_F(WebUser, RawTextsOfTheHostPageComeBeforeItsCustomData) {
    const auto web = WebSession(QStringLiteral("host-name"), QStringLiteral(R"({"uid": "other"})"));
    TFluvonUser user(web.get());
    const QString profile =
        QStringLiteral(R"({"uid": "7", "language": "en", "roles": {"x": "Gast"}})");
    const QString locale =
        QStringLiteral(R"({"timeOffset": -330, "preferredLanguage": "fr", "languages": "fr, de"})");
    user.SetRawJSROImportData(profile);
    user.SetRawJSROLocaleData(locale);
    EXPECT_TRUE(user.InitData(CommandLine(QStringLiteral("-UserRole=Planer"))));

    EXPECT_EQ(user.uID(), QStringLiteral("7"));
    // The profile replaces the name the switch gave; the role stays.
    EXPECT_EQ(user.Name(), QString());
    EXPECT_EQ(user.Roles().ToQStringList(), QStringList({"Planer", "Gast"}));
    EXPECT_EQ(user.PreferredLanguage(), QStringLiteral("fr"));
    EXPECT_EQ(user.Languages(), QStringLiteral("fr, de"));
    EXPECT_EQ(user.TimeZoneOffset(), -330);
    EXPECT_EQ(user.UserInfo(QStringLiteral("\n")),
              QStringLiteral("User-ID: 7\nZeitzone: UTC-5.5\nSprachen: fr, de\n"
                             "Rechte/Gruppen: Planer,Gast"));
    EXPECT_EQ(user.RawJSROImportData(), profile);
    EXPECT_EQ(user.RawJSROLocaleData(), locale);
}

TEST_F(WebUser, ProfileWithoutIdOrNameFallsBackToCustomDataThenHostName) {
    struct Case {
        const char* Raw;
        const char* Custom;
        const char* Username;
        bool Result;
        const char* Folder;
    };
    const Case cases[] = {
        {R"({"mail": "x@y"})", R"({"name": "Eva Maria"})", "max", true, "Eva Maria"},
        {"{}", "not json", "max", true, "max"},
        {"", R"([{"uid": "1"}])", "", false, "AnonymousUser"},
        {"", R"({"uid": "u1", "roles": ["Admin"]})", "", true, "user_u1"},
        {"", R"({"user": "plain", "uid": 42})", "", true, "user_42"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Custom);
        const auto web = WebSession(QString::fromUtf8(c.Username), QString::fromUtf8(c.Custom));
        TFluvonUser user(web.get());
        user.SetRawJSROImportData(QString::fromUtf8(c.Raw));
        EXPECT_EQ(user.InitData(CommandLine()), c.Result);
        EXPECT_EQ(user.PrivateAppDataFluvonPath(),
                  Shared() + QStringLiteral("/VUIUser/") + QString::fromUtf8(c.Folder));
        EXPECT_EQ(user.Roles().Count(), 0);
    }
}

TEST_F(WebUser, UserFolderStaysBelowTheUsersFolder) {
    struct Case {
        const char* Name;
        const char* Folder;
    };
    const Case cases[] = {
        {"..", "__"},
        {".", "_"},
        {"../..", ".._.."},
        {"..\\..", ".._.."},
        {"a\"*/:<>?\\|b", "a_________b"},
        {"Eva M\u00fcller", "Eva M\u00fcller"},
        {"line\nbreak\t", "line_break_"},
        {"...", "..."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        const auto web = WebSession(QString::fromUtf8(c.Name));
        TFluvonUser user(web.get());
        ASSERT_TRUE(user.InitData(CommandLine()));
        EXPECT_EQ(user.PrivateAppDataFluvonPath(),
                  Shared() + QStringLiteral("/VUIUser/") + QString::fromUtf8(c.Folder));
    }
    // An id of dots keeps its prefix and so cannot climb either.
    const auto web = WebSession(QString(), QStringLiteral(R"({"uid": ".."})"));
    TFluvonUser user(web.get());
    ASSERT_TRUE(user.InitData(CommandLine()));
    EXPECT_EQ(user.PrivateAppDataFluvonPath(), Shared() + QStringLiteral("/VUIUser/user_.."));
}

TEST_F(WebUser, TimeOffsetIsShownInHoursAndCheckedAgainstTheWorldsZones) {
    struct Case {
        const char* Locale;
        int32_t Offset;
        bool Valid;
        const char* Info;
    };
    const Case cases[] = {
        {R"({"timeOffset": 120})", 120, true, "Zeitzone: UTC+2"},
        {R"({"timeOffset": 0})", 0, true, "Zeitzone: UTC\u00b10"},
        {R"({"timeOffset": -330})", -330, true, "Zeitzone: UTC-5.5"},
        {R"({"timeOffset": 45})", 45, true, "Zeitzone: UTC+0.8"},
        {R"({"timeOffset": -720})", -720, true, "Zeitzone: UTC-12"},
        {R"({"timeOffset": 840})", 840, true, "Zeitzone: UTC+14"},
        {R"({"timeOffset": -721})", -721, false, "Zeitzone: UTC-12.0"},
        {R"({"timeOffset": 841})", 841, false, "Zeitzone: UTC+14.0"},
        {R"({"timeOffset": 1.5})", cUnknownTimeZoneOffset, false, ""},
        {R"({"timeOffset": "60"})", cUnknownTimeZoneOffset, false, ""},
        {R"({"timeOffset": 4294967296})", cUnknownTimeZoneOffset, false, ""},
        {R"({"languages": "de"})", cUnknownTimeZoneOffset, false, "Sprachen: de"},
    };
    const auto web = WebSession(QStringLiteral("max"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Locale);
        TFluvonUser user(web.get());
        user.SetRawJSROLocaleData(QString::fromUtf8(c.Locale));
        user.InitData(CommandLine());
        EXPECT_EQ(user.TimeZoneOffset(), c.Offset);
        EXPECT_EQ(user.ValidTimeOffset(), c.Valid);
        const QString expected =
            QStringLiteral("Name: max") +
            (*c.Info ? QStringLiteral("; ") + QString::fromUtf8(c.Info) : QString());
        EXPECT_EQ(user.UserInfo(QStringLiteral("; ")), expected);
    }
    // The decimal separator follows the locale settings.
    Rtl::FormatSettings().DecimalSeparator = u',';
    TFluvonUser user(web.get());
    user.SetRawJSROLocaleData(QStringLiteral(R"({"timeOffset": -330})"));
    user.InitData(CommandLine());
    EXPECT_EQ(user.UserInfo(QStringLiteral("; ")), QStringLiteral("Name: max; Zeitzone: UTC-5,5"));
}

TEST_F(WebUser, MalformedLocaleKeepsTheProfilesLanguage) {
    const auto web = WebSession(QString(), QStringLiteral(R"({"name": "Eva", "language": "de"})"));
    TFluvonUser user(web.get());
    user.SetRawJSROLocaleData(QStringLiteral("{broken"));
    user.InitData(CommandLine());
    EXPECT_EQ(user.PreferredLanguage(), QStringLiteral("de"));
    EXPECT_EQ(user.TimeZoneOffset(), cUnknownTimeZoneOffset);
}

TEST_F(WebUser, ClearEmptiesTheUserAndEveryFolderThenRaises) {
    const auto web = WebSession(QString(), QStringLiteral(R"({"uid": "1", "roles": {"a": "R"}})"));
    TFluvonUser user(web.get());
    user.SetRawJSROImportData(QStringLiteral("{}"));
    user.InitData(CommandLine());
    user.SetIsSuperUser(true);
    user.SetWantSuperUser(true);
    user.SetIsIdentifiable(true);
    user.Clear();
    EXPECT_EQ(user.uID(), QString());
    EXPECT_EQ(user.Roles().Count(), 0);
    EXPECT_FALSE(user.IsSuperUser());
    EXPECT_FALSE(user.WantSuperUser());
    EXPECT_TRUE(user.IsIdentifiable());
    EXPECT_FALSE(user.IsLocalUser());
    EXPECT_EQ(user.RawJSROImportData(), QStringLiteral("{}"));
    EXPECT_EQ(user.UserInfo(QStringLiteral(";")), QString());

    const std::function<QString()> folders[] = {
        [&] { return user.AppDataFluvonPath(); }, [&] { return user.PrivateAppDataFluvonPath(); },
        [&] { return user.PrivateTemplatePath(); }, [&] { return user.AutoSaveFolder(); },
        [&] { return user.PreviewFolder(); }};
    for (const auto& read : folders)
        EXPECT_EQ(FolderMessage(read), QStringLiteral("APPDATA folder not found"));
}

TEST_F(WebUser, ProfileFileIsReadByItsByteOrderMark) {
    TFQVirtualUI desktop(false);
    TFluvonUser user(&desktop);
    const QString name = fFolders.Root() + QStringLiteral("/profile.json");
    EXPECT_FALSE(user.InitDataFromFile(name));

    QStringEncoder utf16(QStringEncoder::Utf16LE, QStringEncoder::Flag::WriteBom);
    WriteWholeFile(name, utf16(QStringLiteral("{\"name\": \"J\u00fcrgen \u20ac\"}")));
    EXPECT_TRUE(user.InitDataFromFile(name));
    EXPECT_EQ(user.Name(), QStringLiteral("J\u00fcrgen \u20ac"));

    WriteWholeFile(name, QByteArray("{\"user\": {\"name\": \"J\xfc"
                                    "rgen \x80\"}}"));
    EXPECT_TRUE(user.InitDataFromFile(name));
    EXPECT_EQ(user.Name(), QStringLiteral("J\u00fcrgen \u20ac"));

    WriteWholeFile(name, QByteArray(R"({"mail": "x@y"})"));
    EXPECT_FALSE(user.InitDataFromFile(name));
    EXPECT_EQ(user.Mail(), QStringLiteral("x@y"));
}

TEST_F(WebUser, RawTextsCanBeSetFromAnotherThread) {
    TFQVirtualUI desktop(false);
    TFluvonUser user(&desktop);
    std::atomic<bool> done{false};
    std::thread writer([&] {
        for (int i = 0; i < 2000; ++i) {
            user.SetRawJSROImportData(i % 2 ? QStringLiteral("odd text") : QStringLiteral("even"));
            user.SetRawJSROLocaleData(QString::number(i));
        }
        done = true;
    });
    while (!done) {
        const QString seen = user.RawJSROImportData();
        EXPECT_TRUE(seen.isEmpty() || seen == u"odd text" || seen == u"even");
        (void)user.RawJSROLocaleData();
    }
    writer.join();
    EXPECT_EQ(user.RawJSROLocaleData(), QStringLiteral("1999"));
}

// The process's user and the folders the settings files use: the program's
// own settings folders stay in place for the rest of the run.
TEST(WebUserOfTheProcess, IsOneObjectThatTheSettingsFollow) {
    TFluvonUser& user = FluvonUser();
    EXPECT_EQ(&user, &FluvonUser());
    EXPECT_TRUE(user.IsLocalUser());
    EXPECT_EQ(Fluvon::Options::Base::AppDataFluvonPath(), user.AppDataFluvonPath());
    EXPECT_EQ(Fluvon::Options::Base::PrivateAppDataFluvonPath(), user.PrivateAppDataFluvonPath());
    EXPECT_FALSE(Fluvon::Options::Base::ActAsSuperUser());
}

} // namespace

} // namespace FluvonVirtualUIVirtualisationTest
