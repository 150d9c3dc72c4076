#include "automation/UServerStart.h"

#include "automation/CoClassFluvon11.h"
#include "automation/ComHelpfulClasses.h"
#include "automation/FMain.h"
#include "core/windows/FQInstanceManager.h"
#include "core/windows/uCheckActiveXs.h"
#include "base/forms/FProgress.h"
#include "base/forms/CommonDialogFolders.h"
#include "base/forms/UCheckComServer.h"
#include "base/forms/YRKComCtrls.h"
#include "base/forms/fSplashFluvon.h"
#include "base/forms/fStartFluvon.h"
#include "base/forms/fStatusFluvon.h"
#include "base/help/UHtmlHelp.h"
#include "base/rtl/Exceptions.h"
#include "base/rtl/Translate.h"
#include "core/database/CDS.h"
#include "core/windows/FFluvonDatabases.h"
#include "core/windows/UMainOptions.h"
#include "core/windows/dmLanguage.h"
#include "modulebase/FQMODULE.h"
#include "shared/dialogs/fAboutFluvon.h"

#include <QApplication>
#include <QDBusConnection>
#include <QFileInfo>
#include <QPointer>
#include <QScopeGuard>

#include <exception>
#include <memory>

namespace UServerStart {

namespace {

using ComHelpfulClasses::ToStandardError;

QString MessageOf(const std::exception& E) {
    const auto* ex = dynamic_cast<const Exception*>(&E);
    return ex ? ex->Message() : QString::fromUtf8(E.what());
}

void ProcessMessagesWhenAllowed() {
    if (UCheckComServer::CheckComServer().AllowProcMsg()) QCoreApplication::processEvents();
}

void ShowOnStartForm(const QString& Text) {
    if (TFormInitFQModul* form = fStartFluvon::FormInitFQModul) {
        form->SetText(Text);
        form->repaint();
    }
}

// The server's order of the databases, by their program options.
constexpr const char* cServerOrder[] = {
    "MaterialsDBPath", "ControlValvesDBPath", "SafetyValvesDBPath", "PropertiesDBPath",
    "PumpMotorDBPath", "FlowMeterDBPath",     "ZetaValuesDBPath",   "RuptureDiscDBPath",
    "AVValvesDBPath",  "AVActuatorsDBPath",   "AVEActuatorsDBPath",
};

} // namespace

std::optional<int> SelfRegister(const ComServ::TStartSwitches& Switches) {
    QString file;
    if (Switches.StartMode == ComServ::smRegServer ||
        Switches.StartMode == ComServ::smUnregServer) {
        file = ComServ::ActivationFile(Switches.PerUser);
    } else if (!ComHelpfulClasses::IsServerRegistrationCurrent()) {
        const QString user = ComServ::ActivationFile(true);
        const QString system = ComServ::ActivationFile(false);
        file = !QFileInfo::exists(user) && QFileInfo::exists(system) ? system : user;
    } else {
        return std::nullopt;
    }
    try {
        ComServ::UpdateRegistry(Switches.StartMode != ComServ::smUnregServer, file);
    } catch (const std::exception& E) {
        const QString text =
            Rtl::Translate(QStringLiteral("Could not register Fluvon 10.0 COM-Server.")) + u'\r' +
            Rtl::Translate(QStringLiteral("Please restart as administrator.")) + u'\r' + u'\'' +
            MessageOf(E) + u'\'';
        // A server started by the bus has no one to see the box.
        ToStandardError(QString(text).replace(u'\r', u'\n'));
        YRKComCtrls::YRKMessageDlg(text, mtError, {mbOK}, 0);
        return cExitNotRegistered;
    }
    return std::nullopt;
}

QStringList LoadDatabases() {
    const FFluvonDatabases::TDatabaseLoadTable& table = FFluvonDatabases::DatabaseLoadTable();
    TMainOptions* options = UMainOptions::MainOptions();
    QStringList reports;
    for (const char* option : cServerOrder) {
        const TDatabaseLoadEntry* entry = nullptr;
        for (const TDatabaseLoadEntry& e : table)
            if (qstrcmp(e.FolderOption, option) == 0) entry = &e;
        if (!entry) continue;
        QString name;
        QString failure;
        try {
            name = entry->Name ? entry->Name() : QString::fromLatin1(option);
            QString path;
            bool switchedToDefault = false;
            if (entry->Load && entry->Load(path, switchedToDefault, true)) {
                const QString folder = QFileInfo(path).isDir() || path.endsWith(u'/')
                                           ? path
                                           : QFileInfo(path).path() + u'/';
                options->setProperty(option, folder);
                continue;
            }
            failure = Rtl::Translate(QStringLiteral("Die %s konnte nicht geladen werden"))
                          .replace(QStringLiteral("%s"), name);
        } catch (const std::exception& E) {
            if (name.isEmpty()) name = QString::fromLatin1(option);
            failure = Rtl::Translate(QStringLiteral("Die %s konnte nicht geladen werden"))
                          .replace(QStringLiteral("%s"), name) +
                      QStringLiteral(" - ") + MessageOf(E);
        }
        // One database that fails does not keep the others from loading.
        ToStandardError(failure);
        ShowOnStartForm(failure);
        reports.append(failure);
    }
    // The databases number their languages in the material database's
    // languages table: with it they show the names of the program's language.
    if (TDataModuleLanguages* languages = dmLanguage::DataModuleLanguages()) {
        languages->SetLanguagesTable(CDS::DataModuleMaterial()->FluvonLanguages);
        languages->UpdateAvailableLanguages();
        for (const auto& check : dmLanguage::LanguageChecks())
            if (check) check();
    }
    return reports;
}

bool CheckControls() {
    try {
        uCheckActiveXs::CheckActiveXs();
        return true;
    } catch (const std::exception& E) {
        ToStandardError(MessageOf(E));
        return false;
    }
}

int Run(QApplication& App) {
    // The linked libraries set themselves up first.
    FQMODULE::Initialize();
    const QStringList arguments = App.arguments();
    const ComServ::TStartSwitches switches = ComServ::StartSwitchesOf(arguments);
    const bool registrationRun =
        switches.StartMode == ComServ::smRegServer || switches.StartMode == ComServ::smUnregServer;
    // A registration run starts no server, so it hands nothing to a running one.
    if (!registrationRun) {
        try {
            if (const std::optional<int> code = FQInstanceManager::Initialize(arguments))
                return *code;
        } catch (const std::exception& E) {
            ToStandardError(MessageOf(E));
            return 1;
        }
    }
    // Started by the bus for a client, nobody answers a box until the bus
    // name is taken: each box of the start answers itself, and what it says
    // goes to standard error and the start window.
    const YRKComCtrls::TMessageDlgMode boxes = YRKComCtrls::MessageDlgMode();
    const auto showBoxesAgain = qScopeGuard([boxes] { YRKComCtrls::SetMessageDlgMode(boxes); });
    if (switches.StartMode == ComServ::smAutomation)
        YRKComCtrls::SetMessageDlgMode(YRKComCtrls::mdmSilent);
    TCheckComServer& flags = UCheckComServer::CheckComServer();
    flags.SetIsCOMServer(true);
    flags.SetIsStartedByBus(switches.StartMode == ComServ::smAutomation);
    if (const std::optional<int> code = SelfRegister(switches)) {
        FQInstanceManager::Finalize();
        return *code;
    }
    if (registrationRun) return 0;

    App.setApplicationDisplayName(QStringLiteral("Fluvon11 COM-Server"));
    // The hidden main window and the start windows closing do not end the
    // server: only the main window's close or the bus does.
    App.setQuitOnLastWindowClosed(false);

    auto* splash = new TFormFLUVONSplash();
    fSplashFluvon::FormFLUVONSplash = splash;
    splash->show();
    fStartFluvon::FormInitFQModul = splash;
    splash->repaint();

    UHtmlHelp::FQHtmlHelp = new THtmlHelp();
    auto languages = std::make_unique<TDataModuleLanguages>();
    CommonDialogFolders::Install();
    ShowOnStartForm(Rtl::Translate(QStringLiteral("Fluvon wird gestartet...")));

    LoadDatabases();
    if (!CheckControls()) {
        delete splash;
        languages.reset();
        delete UHtmlHelp::FQHtmlHelp;
        FQInstanceManager::Finalize();
        return cExitCheckFailed;
    }
    ProcessMessagesWhenAllowed();

    auto progress = std::make_unique<TFormProgress>();
    // Made before the main window, which shows its version.
    auto about = std::make_unique<TFormAboutFluvon>();
    fAbout::FormAbout = about.get();
    // The main window: closing it (the tray's close, a client's Exit) ends the loop.
    QPointer<TFormMain> mainForm = new TFormMain();
    mainForm->setAttribute(Qt::WA_DeleteOnClose);
    QObject::connect(mainForm, &QObject::destroyed, &App, &QCoreApplication::quit,
                     Qt::QueuedConnection);
    auto* status = new TFormStatus();
    fStatusFluvon::FormStatus = status;
    fStartFluvon::FormInitFQModul = status;
    splash->close();
    delete splash;
    ProcessMessagesWhenAllowed();

    flags.SetIsStarting(false);
    int result = 0;
    {
        TComServer server(QDBusConnection::sessionBus());
        QString error;
        if (!server.Start(&error)) {
            ToStandardError(
                Rtl::Translate(QStringLiteral("Der Server kann den Busnamen %1 nicht belegen: %2"))
                    .arg(QString::fromLatin1(ComServ::cBusName), error));
            result = 1;
        } else {
            // The clients' own windows and questions are shown again.
            YRKComCtrls::SetMessageDlgMode(boxes);
            // Started by the bus for a client: it ends once the clients let go.
            if (switches.StartMode == ComServ::smAutomation)
                QObject::connect(&server, &TComServer::LastObjectReleased, &App,
                                 &QCoreApplication::quit, Qt::QueuedConnection);
            result = App.exec();
        }
        // Every application object still alive is freed, and the stay-alive
        // hold ended, before the server goes.
        TFluvon11::FreeAll();
    }
    FQInstanceManager::Finalize();
    delete status;
    delete mainForm.data();
    fAbout::FormAbout = nullptr;
    about.reset();
    progress.reset();
    languages.reset();
    delete UHtmlHelp::FQHtmlHelp;
    return result;
}

} // namespace UServerStart
