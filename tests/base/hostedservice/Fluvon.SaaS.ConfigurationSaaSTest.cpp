#include "base/hostedservice/Fluvon.SaaS.Configuration.h"

#include "base/declarations/FQCaptions.h"
#include "base/declarations/UCommandLineParam.h"
#include "base/forms/ImageCollection.h"
#include "base/forms/YRKComCtrls.h"
#include "base/hostedservice/FQVirtualUI_SDK.h"
#include "base/hostedservice/Fluvon.Saas.MailOptions.h"
#include "base/hostedservice/Fluvon.VirtualUI.JSROParameters.h"
#include "base/hostedservice/Fluvon.VirtualUI.Virtualisation.h"
#include "base/rtl/Exceptions.h"

#include "tests/base/settings/SettingsTestFolders.h"

#include <QAction>
#include <QDateTime>
#include <QImage>
#include <QListWidget>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>

// Kept apart from the names of the test sources compiled with it in one unit.
namespace FluvonSaaSConfigurationSaaSTest {

using namespace Fluvon::SaaS::Decl;

namespace {

const QString cProduct = QStringLiteral("/Kelvo GmbH/FLUVON 11/");

class TFakeHost : public IVirtualUIHost {
public:
    explicit TFakeHost(QString CustomData) : fCustomData(std::move(CustomData)) {}
    bool Active() const override { return true; }
    QString Username() const override { return QString(); }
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
    QString fCustomData;
};

// Captures the message boxes of a test instead of showing them.
class MessageCapture {
public:
    MessageCapture() {
        YRKComCtrls::SetMessageDlgHook([this](YRKComCtrls::TMessageDlgContent& c) {
            Messages << c.Text;
            Types << c.DlgType;
            return TModalResult(mrOk);
        });
    }
    ~MessageCapture() { YRKComCtrls::SetMessageDlgHook({}); }
    MessageCapture(const MessageCapture&) = delete;
    MessageCapture& operator=(const MessageCapture&) = delete;
    QStringList Messages;
    QList<TMsgDlgType> Types;
};

class SaaSConfiguration : public ::testing::Test {
protected:
    QString UserFolder() const { return fFolders.User() + cProduct; }
    QString CommonFolder() const { return fFolders.Machine() + cProduct; }

    // A web user with the given roles (and mail, and time offset when known).
    TFluvonUser& WebUser(const QStringList& Roles, const QString& Mail = QString(),
                         const QString& Name = QStringLiteral("Eva")) {
        QString roles;
        for (int i = 0; i < Roles.size(); ++i)
            roles += (i ? QStringLiteral(", ") : QString()) +
                     QStringLiteral("\"r%1\": \"%2\"").arg(i).arg(Roles[i]);
        const QString profile = QStringLiteral(R"({"uid": "u1", "name": "%1", "mail": "%2",
                                                   "roles": {%3}})")
                                    .arg(Name, Mail, roles);
        VirtualUISDK::SetHostLoader([=] { return std::make_unique<TFakeHost>(profile); });
        fVirtualUI = std::make_unique<TFQVirtualUI>(true);
        VirtualUISDK::SetHostLoader({});
        fUser = std::make_unique<TFluvonUser>(fVirtualUI.get());
        fUser->InitData(TCommandLineParameter(QStringLiteral("plain")));
        return *fUser;
    }

    TFluvonUser& DesktopUser(const QString& CommandLine = QStringLiteral("plain")) {
        fVirtualUI = std::make_unique<TFQVirtualUI>(false);
        fUser = std::make_unique<TFluvonUser>(fVirtualUI.get());
        fUser->InitData(TCommandLineParameter(CommandLine));
        return *fUser;
    }

    std::unique_ptr<TFluvonSaaSConfiguration> Configuration() {
        auto c = std::make_unique<TFluvonSaaSConfiguration>(*fUser);
        c->InitConfiguration();
        return c;
    }

    static void Write(const QString& FileName, const QByteArray& Text) {
        WriteWholeFile(FileName, Text);
    }

    TSettingsTestFolders fFolders;
    MessageCapture fMessages;
    std::unique_ptr<TFQVirtualUI> fVirtualUI;
    std::unique_ptr<TFluvonUser> fUser;
};

// Two roles and a default role; the web user below has "Planer" and "Gast".
const QByteArray cRolesFile = R"({
  "UseCustomization": true,
  "UseRestrictions": true,
  "UseLimitedModules": true,
  "UseLimitedManufacturers": true,
  "MaxFileTimeOut": 500,
  "DefaultRole": "basis",
  "AvailableRoles": ["Planer", "Gast", "Ohne Block", "Basis", "Admin"],
  "Planer": {
    "Modules": {"ControlValves": true, "FlowMeters": false},
    "GUIStates": {"ActionProgramOptions": 1},
    "Manufacturers": {"ManufacturersControlValves": ["A", "B"]},
    "CustomColors": {"BkColor": 255},
    "SaaSFeatures": {"OverrideSupportMailAddress": true},
    "CustomConfigStrings": {"SupportEMail": "keinat.example", "CustomerEMail": ""}
  },
  "Gast": {
    "IsIdentifiable": true,
    "Modules": {"ControlValves": false},
    "GUIStates": {"ActionProgramOptions": 2},
    "Manufacturers": {"ManufacturersControlValves": ["b", "C"]},
    "CustomConfigStrings": {"CustomerEMail": "gast@kunde.example", "UserEMail": "antwort@gast.example"}
  },
  "Basis": {
    "IsSuperUser": true,
    "Modules": {"Level": true},
    "CustomConfigStrings": {"CustomerEMail": "basis@kunde.example", "UserEMail": "basis@antwort.example"}
  },
  "Admin": {"IsSuperUser": true, "Modules": {"Sizing": true}}
})";

TEST_F(SaaSConfiguration, WithoutFileTheReasonableSettingsApply) {
    WebUser({QStringLiteral("Planer")});
    const auto web = Configuration();
    EXPECT_TRUE(fMessages.Messages.isEmpty());
    EXPECT_EQ(web->RoleCount(), 0);
    EXPECT_TRUE(web->UseGlobalRestrictions());
    for (std::size_t k = 0; k < BasicDecl::cEnumCount<TECalcKind>; ++k)
        EXPECT_TRUE(web->ActivateModule(TECalcKind(k)));
    for (std::size_t r = 0; r < BasicDecl::cEnumCount<TECustomRestrictions>; ++r)
        EXPECT_EQ(web->RestrictionSetting(TECustomRestrictions(r)),
                  cCustomRestrictions[TECustomRestrictions(r)].Default);
    for (std::size_t f = 0; f < BasicDecl::cEnumCount<TESaasFeatures>; ++f)
        EXPECT_EQ(web->SaaSFeature(TESaasFeatures(f)), cSaasFeatures[TESaasFeatures(f)].Default);
    EXPECT_FALSE(web->AllowEnable(cgsActionSupportMail));
    EXPECT_TRUE(web->AllowEnable(cgsActionProgramOptions));
    EXPECT_EQ(web->BasePath(), CommonFolder());
    EXPECT_EQ(web->CurrentFilename(), QStringLiteral("FluvonSaasConfig.json"));

    DesktopUser();
    const auto desktop = Configuration();
    EXPECT_FALSE(desktop->UseGlobalRestrictions());
    bool value = false;
    EXPECT_FALSE(desktop->RestrictionSetting(crsShowCrashWarning, value));
    EXPECT_FALSE(value);
    for (std::size_t r = 0; r < BasicDecl::cEnumCount<TECustomRestrictions>; ++r)
        EXPECT_TRUE(desktop->RestrictionSetting(TECustomRestrictions(r)));
    EXPECT_TRUE(desktop->AllowEnable(cgsActionSupportMail));
    EXPECT_FALSE(desktop->WantJSROLocaleUserData());
}

TEST_F(SaaSConfiguration, UsersFileComesBeforeTheCommonOne) {
    Write(UserFolder() + QStringLiteral("FluvonSaasConfig.json"), R"({"MaxFileTimeOut": 1})");
    Write(CommonFolder() + QStringLiteral("FluvonSaasConfig.json"), R"({"MaxFileTimeOut": 2})");
    WebUser({});
    auto c = Configuration();
    EXPECT_EQ(c->MaxFileTimeOut(), 1);
    EXPECT_TRUE(c->IsUserConfiguration());
    EXPECT_FALSE(c->IsGlobalConfiguration());
    EXPECT_EQ(c->BasePath(), UserFolder());
    EXPECT_EQ(c->DefaultUserConfigFilename(),
              UserFolder() + QStringLiteral("FluvonSaasConfig.json"));
    EXPECT_EQ(c->DefaultGlobalConfigFilename(),
              CommonFolder() + QStringLiteral("FluvonSaasConfig.json"));

    QFile::remove(UserFolder() + QStringLiteral("FluvonSaasConfig.json"));
    c->RefreshConfiguration();
    EXPECT_EQ(c->MaxFileTimeOut(), 2);
    EXPECT_TRUE(c->IsGlobalConfiguration());
}

TEST_F(SaaSConfiguration, RolesOfTheFileAreMergedForTheUser) {
    Write(CommonFolder() + QStringLiteral("FluvonSaasConfig.json"), cRolesFile);
    TFluvonUser& user = WebUser({QStringLiteral("planer"), QStringLiteral("Gast")});
    const auto c = Configuration();
    ASSERT_TRUE(fMessages.Messages.isEmpty()) << fMessages.Messages.join(u'\n').toStdString();

    // The role without its object is left out; the others keep file order.
    TStringList names;
    names.Add(QStringLiteral("old"));
    c->GetAvailableRoles(names);
    EXPECT_EQ(names.CommaText(), QStringLiteral("Planer,Gast,Basis,Admin"));
    EXPECT_EQ(c->GetRoleByName(QStringLiteral("ohne block")), nullptr);
    EXPECT_EQ(c->DefaultUsername(), QStringLiteral("Basis"));
    EXPECT_EQ(c->IndexOf(c->DefaultUser()), 2);
    EXPECT_EQ(c->GetUser(3)->RoleName(), QStringLiteral("Admin"));
    EXPECT_EQ(c->GetUser(4), nullptr);
    EXPECT_EQ(c->MaxFileTimeOut(), 500);

    // One role allows the module, one forbids it: allowed. The default role adds its own.
    EXPECT_TRUE(c->ActivateModule(ckControlValves));
    EXPECT_FALSE(c->ActivateModule(ckFlowMeters));
    EXPECT_TRUE(c->ActivateModule(ckLevel));
    EXPECT_FALSE(c->ActivateModule(ckSizing)); // Admin is not the user's
    EXPECT_TRUE(c->AllowEnable(cgsActionProgramOptions));

    TStringList manufacturers;
    manufacturers.Add(QStringLiteral("X"));
    EXPECT_TRUE(c->AssignManufacturers(manufacturers, cmanControlValves));
    EXPECT_EQ(manufacturers.CommaText(), QStringLiteral("A,B,C"));
    EXPECT_FALSE(c->AssignManufacturers(manufacturers, cmanActuators));
    EXPECT_EQ(manufacturers.CommaText(), QStringLiteral("A,B,C"));

    int32_t color = 7;
    EXPECT_TRUE(c->AssignCustomColor(color, ccBKColor));
    EXPECT_EQ(color, 255);
    EXPECT_FALSE(c->AssignCustomColor(color, ccMenuColor1));
    EXPECT_EQ(color, 255);

    // Rights: identifiable from "Gast"; super user only from the default role,
    // which does not ask to act as one.
    EXPECT_TRUE(user.IsIdentifiable());
    EXPECT_TRUE(user.IsSuperUser());
    EXPECT_FALSE(user.WantSuperUser());

    // Mail: the web user's address first, then the earliest role that has one.
    EXPECT_EQ(c->MailReplyTo(), QStringLiteral("antwort@gast.example"));
    EXPECT_EQ(c->MailRecipient(), QStringLiteral("gast@kunde.example"));
}

TEST_F(SaaSConfiguration, MailTargetsFallBackToTheDefaultRole) {
    Write(CommonFolder() + QStringLiteral("FluvonSaasConfig.json"), cRolesFile);
    WebUser({QStringLiteral("Admin")}, QStringLiteral("eva@web.example"));
    const auto c = Configuration();
    EXPECT_EQ(c->MailReplyTo(), QStringLiteral("eva@web.example"));
    EXPECT_EQ(c->MailRecipient(), QStringLiteral("basis@kunde.example"));
    EXPECT_TRUE(fUser->WantSuperUser());
}

TEST_F(SaaSConfiguration, SwitchesAFileOmitsStayOffForTheWebUser) {
    Write(CommonFolder() + QStringLiteral("FluvonSaasConfig.json"),
          R"({"AvailableRoles": ["Planer"], "Planer": {"Modules": {}}})");
    WebUser({QStringLiteral("Planer")});
    const auto c = Configuration();
    EXPECT_FALSE(c->UseLimitedModules());
    EXPECT_TRUE(c->ActivateModule(ckControlValves));
    EXPECT_TRUE(c->UsePdfExportAsPrinter());
    EXPECT_EQ(c->MaxFileTimeOut(), 3000);

    // After Clear the web switches are on.
    c->Clear();
    EXPECT_TRUE(c->UseLimitedModules());
    EXPECT_EQ(c->RoleCount(), 0);
    EXPECT_EQ(c->DefaultUser(), nullptr);
    EXPECT_FALSE(c->ActivateModule(ckControlValves));
}

TEST_F(SaaSConfiguration, DesktopUserKeepsEveryRightUnlessTheDesktopSwitchesSayOtherwise) {
    Write(CommonFolder() + QStringLiteral("FluvonSaasConfig.json"), cRolesFile);
    // A role from the command line narrows nothing on the desktop.
    DesktopUser(QStringLiteral("-UserRole=Gast"));
    auto c = Configuration();
    EXPECT_TRUE(c->ActivateModule(ckFlowMeters));
    EXPECT_TRUE(c->ActivateModule(ckSizing));
    EXPECT_FALSE(c->AssignManufacturers(*std::make_unique<TStringList>(), cmanControlValves));
    EXPECT_FALSE(c->WantFluvonUserName());
    EXPECT_FALSE(c->WantBrowserLanguages());

    // With the desktop switch on, every role of the file counts for the desktop user.
    Write(CommonFolder() + QStringLiteral("FluvonSaasConfig.json"),
          QByteArray(cRolesFile)
              .replace("\"UseCustomization\": true", "\"UseLimitedModulesLocalUser\": true"));
    c = Configuration();
    EXPECT_TRUE(c->UseLimitedModules());
    EXPECT_FALSE(c->ActivateModule(ckFlowMeters));
    EXPECT_TRUE(c->ActivateModule(ckSizing));
}

TEST_F(SaaSConfiguration, FaultyFilesAreReportedAndNothingBreaks) {
    const QByteArray cases[] = {
        "",
        "{\"AvailableRoles\": [\"A\"], ",
        "[1, 2, 3]",
        "\"text\"",
        "\xFF\xFE{\x00}",
        "{\"a\": 1} trailing",
        QByteArray(100000, '['),
        QByteArray(100000, '[') + QByteArray(100000, ']'),
    };
    WebUser({QStringLiteral("A")});
    for (const QByteArray& text : cases) {
        fMessages.Messages.clear();
        Write(CommonFolder() + QStringLiteral("FluvonSaasConfig.json"), text);
        const auto c = Configuration();
        ASSERT_EQ(fMessages.Messages.size(), 1) << text.left(40).toStdString();
        EXPECT_EQ(fMessages.Messages[0], Fluvon::SaaS::Configuration::rsLoadConfigurationFailed());
        EXPECT_EQ(fMessages.Types[0], mtError);
        EXPECT_EQ(c->RoleCount(), 0);
        // The constructor's values stay.
        EXPECT_FALSE(c->UseGlobalRestrictions());
        EXPECT_TRUE(c->RestrictionSetting(crsShowCrashWarning));
    }

    // Mistyped members count as missing; nothing is reported.
    fMessages.Messages.clear();
    Write(CommonFolder() + QStringLiteral("FluvonSaasConfig.json"),
          R"({"UseRestrictions": "yes", "MaxFileTimeOut": 99999999999, "DefaultRole": 3,
              "AvailableRoles": "A", "A": [], "JSROExport": [], "MailOptions": 5})");
    const auto c = Configuration();
    EXPECT_TRUE(fMessages.Messages.isEmpty());
    EXPECT_FALSE(c->UseGlobalRestrictions());
    EXPECT_EQ(c->MaxFileTimeOut(), 3000);
    EXPECT_EQ(c->RoleCount(), 0);

    // A direct load raises instead of reporting.
    EXPECT_THROW(c->LoadConfiguration(CommonFolder() + QStringLiteral("missing.json")), Exception);
}

TEST_F(SaaSConfiguration, ConstructionNeedsTheUsersApplicationDataFolder) {
    TFQVirtualUI desktop(false);
    TFluvonUser user(&desktop); // not initialised: no application-data folder yet
    EXPECT_THROW(TFluvonSaaSConfiguration c(user), Exception);
}

TEST_F(SaaSConfiguration, StatusFollowsTheCombinedDisplayState) {
    Write(CommonFolder() + QStringLiteral("FluvonSaasConfig.json"),
          R"({"UseRestrictions": true, "AvailableRoles": ["A"], "A": {"GUIStates":
              {"ActionProgramOptions": 0, "ActionPrintOptions": 1, "ActionSupportMail": 2}}})");
    WebUser({QStringLiteral("A")});
    const auto c = Configuration();

    QWidget parent;
    auto* w = new QWidget(&parent);
    EXPECT_TRUE(c->SetStatusByKey(w, cgsActionProgramOptions, false));
    EXPECT_FALSE(w->isEnabled());
    EXPECT_FALSE(w->isHidden());
    EXPECT_TRUE(c->SetStatusByKey(w, cgsActionProgramOptions, true));
    EXPECT_TRUE(w->isHidden());
    EXPECT_TRUE(c->SetStatusByKey(w, cgsActionPrintOptions, true));
    EXPECT_FALSE(w->isHidden());
    EXPECT_FALSE(w->isEnabled());
    EXPECT_TRUE(c->SetStatusByKey(w, cgsActionSupportMail, true));
    EXPECT_TRUE(w->isEnabled());

    QAction action;
    EXPECT_TRUE(c->SetStatusByKey(&action, cgsActionProgramOptions, true));
    EXPECT_FALSE(action.isVisible());
    EXPECT_FALSE(action.isEnabled());

    QListWidget list;
    auto* item = new QListWidgetItem(QStringLiteral("x"), &list);
    EXPECT_TRUE(c->SetStatusByKey(item, cgsActionPrintOptions, true));
    EXPECT_FALSE(item->isHidden());
    EXPECT_FALSE(item->flags() & Qt::ItemIsEnabled);
    EXPECT_TRUE(c->SetStatusByKey(item, cgsActionSupportMail, true));
    EXPECT_TRUE(item->flags() & Qt::ItemIsEnabled);

    // Without the switch nothing changes.
    DesktopUser();
    const auto desktop = Configuration();
    EXPECT_FALSE(desktop->SetStatusByKey(w, cgsActionProgramOptions, true));
    EXPECT_TRUE(w->isEnabled());
    EXPECT_FALSE(w->isHidden());
    EXPECT_FALSE(desktop->SetStatusByKey(static_cast<QWidget*>(nullptr), cgsExamples, true));
}

TEST_F(SaaSConfiguration, SupportAddressesComeFromTheEarliestOverridingRole) {
    struct TCase {
        const char* UserRoles;
        const char* Expected; // empty: the maker's address
    };
    Write(CommonFolder() + QStringLiteral("FluvonSaasConfig.json"), R"({
      "AvailableRoles": ["Ohne", "Falsch", "Gut", "Basis"], "DefaultRole": "Basis",
      "Ohne": {"CustomConfigStrings": {"SupportEMail": "ohne@x.example"}},
      "Falsch": {"SaaSFeatures": {"OverrideSupportMailAddress": true, "OverrideSupportWebpage": true},
                 "CustomConfigStrings": {"SupportEMail": "@x.example", "SupportURL": "https://falsch"}},
      "Gut": {"SaaSFeatures": {"OverrideSupportMailAddress": true},
              "CustomConfigStrings": {"SupportEMail": "gut@x.example"}},
      "Basis": {"SaaSFeatures": {"OverrideSupportMailAddress": true, "OverrideSupportWebpage": true},
                "CustomConfigStrings": {"SupportEMail": "basis", "SupportURL": "https://basis"}}})");
    const TCase cases[] = {
        {"Ohne", ""},       // the default role's address is no address
        {"Gut,Falsch", ""}, // the earliest overriding role of the file decides
        {"Gut", "gut@x.example"},
        {"Ohne,Gut", "gut@x.example"},
    };
    for (const TCase& t : cases) {
        WebUser(QString::fromLatin1(t.UserRoles).split(u','));
        const auto c = Configuration();
        const QString expected =
            *t.Expected ? QString::fromLatin1(t.Expected) : FQCaptions::rsSupportEMail();
        EXPECT_EQ(c->SupportEMailAddress(), expected) << t.UserRoles;
    }

    WebUser({QStringLiteral("Falsch")});
    EXPECT_EQ(Configuration()->SupportURL(), QStringLiteral("https://falsch"));
    WebUser({QStringLiteral("Gut")});
    EXPECT_EQ(Configuration()->SupportURL(), QStringLiteral("https://basis"));

    Write(CommonFolder() + QStringLiteral("FluvonSaasConfig.json"), "{}");
    const auto plain = Configuration();
    EXPECT_EQ(plain->SupportURL(), QStringLiteral("https://www.fluvon.example/deutsch/contact"));
    EXPECT_EQ(plain->SupportEMailAddress(), FQCaptions::rsSupportEMail());
}

TEST_F(SaaSConfiguration, TemplateFileAndExportParametersOfAKind) {
    Write(CommonFolder() + QStringLiteral("FluvonSaasConfig.json"), R"({"JSROExport": {
      "FlowMeters": {"Parameters": {"Neuer Parameter": {}, "Neuer Parameter 1": {}}}}})");
    WebUser({});
    const auto c = Configuration();
    EXPECT_EQ(c->GetJSROTemplateFilename(ckFlowMeters, QString()),
              CommonFolder() + QStringLiteral("JSRO-Export/FlowMeters.json"));
    EXPECT_TRUE(c->GetJSROTemplateFilename(ckFlowMeters, QString())
                    .endsWith(QStringLiteral("JSRO-Export/FlowMeters.json")));
    EXPECT_EQ(c->GetJSROTemplateFilename(ckControlValves, QStringLiteral("/srv/web")),
              QStringLiteral("/srv/web/JSRO-Export/ControlValves.json"));

    TJSROExportConfig& flow = c->GetJSROParameters(ckFlowMeters);
    EXPECT_EQ(flow.CalcKind(), ckFlowMeters);
    EXPECT_EQ(flow.Count(), 2);
    EXPECT_EQ(flow.SuggestNewKey(), QStringLiteral("Neuer Parameter 2"));
    EXPECT_EQ(c->GetJSROParameters(ckLevel).SuggestNewKey(), QStringLiteral("Neuer Parameter"));
}

TEST_F(SaaSConfiguration, PicturesAreFoundBesideTheFileAndBrokenOnesReported) {
    const QString config = CommonFolder() + QStringLiteral("FluvonSaasConfig.json");
    Write(config, R"({"UseCustomization": true, "AvailableRoles": ["A"], "A": {"CustomGraphics": {
      "FluvonHeader": ["fehlt.png", "kaputt.png", "bilder/kopf.png"],
      "CustomIcon_FileMenu": ["fehlt.png"]}}})");
    Write(CommonFolder() + QStringLiteral("kaputt.png"), "no picture");
    QImage red(4, 3, QImage::Format_ARGB32);
    red.fill(Qt::red);
    QDir().mkpath(CommonFolder() + QStringLiteral("bilder"));
    ASSERT_TRUE(red.save(CommonFolder() + QStringLiteral("bilder/kopf.png")));

    WebUser({QStringLiteral("A")});
    const auto c = Configuration();
    QImage picture;
    EXPECT_TRUE(c->AssignCustomGraphic(picture, cgFluvonHeader));
    EXPECT_EQ(picture.size(), QSize(4, 3));
    EXPECT_EQ(fMessages.Messages.size(), 1);
    EXPECT_FALSE(c->AssignCustomGraphic(picture, cgIconFileMenu));
    EXPECT_FALSE(c->AssignCustomGraphic(picture, cgLogoFluvon));

    fMessages.Messages.clear();
    TImageCollectionItem item(QStringLiteral("0775 Menu"));
    item.AddSourceImage(QImage(16, 16, QImage::Format_ARGB32));
    int changes = 0;
    item.OnChange = [&](TImageCollectionItem&) { ++changes; };
    EXPECT_FALSE(c->AssignCustomImageCollectionItem(item, cgIconFileMenu));
    EXPECT_EQ(changes, 0);
    EXPECT_TRUE(c->AssignCustomImageCollectionItem(item, cgFluvonHeader));
    EXPECT_EQ(changes, 1);
    ASSERT_EQ(item.SourceImages().size(), 1);
    EXPECT_EQ(item.SourceImages()[0].size(), QSize(4, 3));
    EXPECT_EQ(fMessages.Messages.size(), 1);
    EXPECT_EQ(fMessages.Messages[0], Fluvon::SaaS::Configuration::rsLoadGraphicFailed());
}

TEST_F(SaaSConfiguration, StyleSheetsOfTheUsersRolesBeforeTheDefaultRole) {
    Write(CommonFolder() + QStringLiteral("FluvonSaasConfig.json"),
          R"({"AvailableRoles": ["Team A", "Team B", "Basis"], "DefaultRole": "Basis",
              "Team A": {}, "Team B": {}, "Basis": {}})");
    Write(CommonFolder() + QStringLiteral("CustomWeb/fluvon-styles-Team-B.css"), "b");
    Write(CommonFolder() + QStringLiteral("CustomWeb/fluvon-styles-Basis.css"), "basis");
    Write(CommonFolder() + QStringLiteral("CustomWeb/template-styles-Basis.css"),
          "\xEF\xBB\xBF:root{} \xC3\xA4");
    WebUser({QStringLiteral("Team A"), QStringLiteral("Team B")});
    auto c = Configuration();
    EXPECT_EQ(c->CustomCSSFilename(), QStringLiteral("fluvon-styles-Team-B.css"));
    EXPECT_EQ(c->CustomInfoTemplateCSS(), QStringLiteral(":root{} \u00E4"));

    WebUser({QStringLiteral("Team A")});
    c = Configuration();
    EXPECT_EQ(c->CustomCSSFilename(), QStringLiteral("fluvon-styles-Basis.css"));
    QFile::remove(CommonFolder() + QStringLiteral("CustomWeb/fluvon-styles-Basis.css"));
    EXPECT_EQ(c->CustomCSSFilename(), QString());
}

TEST_F(SaaSConfiguration, UserNameAndTimeOnlyWhenTheFeaturesAskForThem) {
    Write(CommonFolder() + QStringLiteral("FluvonSaasConfig.json"),
          R"({"WantJSROLocaleUserData": true, "AvailableRoles": ["A"],
              "A": {"SaaSFeatures": {"UseFluvonUsername": true, "UseFluvonUserTime": true}}})");
    WebUser({QStringLiteral("A")}, QString(), QStringLiteral("Eva Web"));
    fUser->SetRawJSROLocaleData(QStringLiteral(R"({"timeOffset": -120})"));
    fUser->InitData(TCommandLineParameter(QStringLiteral("plain")));
    ASSERT_EQ(fUser->TimeZoneOffset(), -120);
    const auto c = Configuration();
    EXPECT_EQ(c->GetLoggedInUserName(), QStringLiteral("Eva Web"));
    EXPECT_TRUE(c->WantFluvonUserName());
    EXPECT_TRUE(c->WantJSROLocaleUserData());
    const TDateTime expected =
        Rtl::QDateTimeToDateTime(QDateTime::currentDateTimeUtc()) + 120.0 / Rtl::MinsPerDay;
    EXPECT_NEAR(c->LocaleNow(), expected, 5.0 / Rtl::SecsPerDay);

    WebUser({QStringLiteral("B")});
    const auto other = Configuration();
    EXPECT_NE(other->GetLoggedInUserName(), QStringLiteral("Eva"));
    EXPECT_NEAR(other->LocaleNow(), Rtl::QDateTimeToDateTime(QDateTime::currentDateTime()),
                5.0 / Rtl::SecsPerDay);
}

} // namespace

} // namespace FluvonSaaSConfigurationSaaSTest
