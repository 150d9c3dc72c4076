// The start of the server program: its switches, the activation file it
// writes or leaves alone, the 740 exit, the databases loaded in its order
// past a failure, and the browser and help check that ends it with 1.
#include "automation/UServerStart.h"

#include "automation/CoClassFluvon11.h"
#include "automation/ComServ.h"
#include "automation/FMain.h"
#include "core/windows/FQInstanceManager.h"
#include "core/windows/uCheckActiveXs.h"
#include "base/forms/UCheckComServer.h"
#include "base/forms/YRKComCtrls.h"
#include "base/forms/fStartFluvon.h"
#include "base/rtl/Exceptions.h"
#include "base/rtl/FormatSettings.h"
#include "core/framework/UFormatSettingsSwitcher.h"
#include "core/windows/FFluvonDatabases.h"
#include "core/windows/UMainOptions.h"
#include "core/windows/WindowProcs.h"
#include "shared/dialogs/fAboutFluvon.h"
#include "tests/automation/ActivationFoldersFixture.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

using ComServ::TStartMode;

// Each row gives arguments and the mode and scope expected from them, for example
// /RegServerPerUser gives smRegServer with PerUser true, while -REGSERVER gives the same mode with
// PerUser false.
TEST(ServerSwitches, AreReadWithEitherPrefixInAnyLetterCase) {
    struct TCase {
        QStringList Arguments;
        TStartMode Mode;
        bool PerUser;
    } cases[] = {
        {{QStringLiteral("-REGSERVER")}, ComServ::smRegServer, false},
        {{QStringLiteral("/regserver")}, ComServ::smRegServer, false},
        {{QStringLiteral("/RegServerPerUser")}, ComServ::smRegServer, true},
        {{QStringLiteral("-UNREGSERVER")}, ComServ::smUnregServer, false},
        {{QStringLiteral("/unregserverperuser")}, ComServ::smUnregServer, true},
        {{QStringLiteral("-Automation")}, ComServ::smAutomation, false},
        {{QStringLiteral("/EMBEDDING")}, ComServ::smAutomation, false},
        {{}, ComServ::smStandalone, false},
        // Without a prefix or with more letters it is no switch of the server.
        {{QStringLiteral("REGSERVER")}, ComServ::smStandalone, false},
        {{QStringLiteral("-REGSERVERS")}, ComServ::smStandalone, false},
        {{QStringLiteral("/tmp/some file.FCV"), QStringLiteral("-automation")},
         ComServ::smAutomation,
         false},
    };
    // The program path goes in front of each row's arguments, so the row without arguments still
    // passes a list of one entry. The trace names the arguments of a failing row.
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Arguments.join(u' ').toStdString());
        const ComServ::TStartSwitches s = ComServ::StartSwitchesOf(
            QStringList{QStringLiteral("/opt/fluvon/COMFluvon")} + c.Arguments);
        EXPECT_EQ(s.StartMode, c.Mode);
        EXPECT_EQ(s.PerUser, c.PerUser);
    }
}

TEST(ServerSwitches, TheActivationFileStartsTheProgramForAutomation) {
    // A path without a blank stands bare in the Exec line. One with a blank is put in double
    // quotes, and the switch stays outside them as an argument of its own.
    EXPECT_EQ(ComServ::ActivationFileText(QStringLiteral("/opt/fluvon/COMFluvon")),
              QStringLiteral("[D-BUS Service]\nName=org.fluvon.COMFluvon11\n"
                             "Exec=/opt/fluvon/COMFluvon -Automation\n"));
    // The bus splits the line like a shell.
    EXPECT_EQ(ComServ::ActivationFileText(QStringLiteral("/opt/my fluvon/COMFluvon")),
              QStringLiteral("[D-BUS Service]\nName=org.fluvon.COMFluvon11\n"
                             "Exec=\"/opt/my fluvon/COMFluvon\" -Automation\n"));
    // A double quote, dollar sign, backslash, tab or apostrophe in the path is refused with an
    // Exception, not escaped. Printing the path tells which one got through.
    for (const char* bad : {"/opt/a\"b/COMFluvon", "/opt/$HOME/COMFluvon", "/opt/a\\b/x",
                            "/opt/a\tb/x", "/opt/it's/x"})
        EXPECT_THROW(ComServ::ActivationFileText(QString::fromLatin1(bad)), Exception) << bad;
}

// Activation folders of the test's own and a message hook that answers.
class SelfRegistration : public ActivationFoldersTest {
protected:
    void SetUp() override {
        ActivationFoldersTest::SetUp();
        // A fatal assertion in the base SetUp only leaves that function, so the failure has to be
        // asked for here before going on.
        if (HasFatalFailure()) return;
        // The hook holds a pointer to this fixture and stays installed until it is replaced, so
        // TearDown must take it out before the fixture is destroyed. Answering mrOk lets the
        // caller go on without a user.
        YRKComCtrls::SetMessageDlgHook([this](YRKComCtrls::TMessageDlgContent& Content) {
            fBoxes.push_back(Content);
            return TModalResult(mrOk);
        });
    }
    void TearDown() override {
        YRKComCtrls::SetMessageDlgHook({});
        ActivationFoldersTest::TearDown();
    }
    // A file that cannot be opened reads as empty, the same as an empty file. Tests that need to
    // know whether a file is there ask QFileInfo::exists instead.
    static QByteArray Read(const QString& File) {
        QFile f(File);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // The text expected in a file written by this process. The running program is the test binary
    // itself, and its path is taken with symbolic links resolved.
    static QByteArray Own() {
        return ComServ::ActivationFileText(
                   QFileInfo(QCoreApplication::applicationFilePath()).canonicalFilePath())
            .toUtf8();
    }
    // An empty result means that the start may go on; a number is the exit code it ends with.
    static std::optional<int> Start(TStartMode Mode, bool PerUser = false) {
        return UServerStart::SelfRegister(ComServ::TStartSwitches{Mode, PerUser});
    }

    // Copies of the message boxes asked for, in their order. An empty list proves that a step
    // stayed silent.
    std::vector<YRKComCtrls::TMessageDlgContent> fBoxes;
};

TEST_F(SelfRegistration, TheSwitchesWriteAndRemoveTheFileOfTheirScope) {
    const QString user = ComServ::ActivationFile(true);
    const QString system = ComServ::ActivationFile(false);
    EXPECT_EQ(user,
              fUser.filePath(QStringLiteral("dbus-1/services/org.fluvon.COMFluvon11.service")));
    EXPECT_EQ(system,
              fSystem.filePath(QStringLiteral("dbus-1/services/org.fluvon.COMFluvon11.service")));

    // The per-user file is written while no system file exists, so the check after it shows that
    // one scope does not write into the other.
    EXPECT_EQ(Start(ComServ::smRegServer, true), std::nullopt);
    EXPECT_EQ(Read(user), Own());
    EXPECT_FALSE(QFileInfo::exists(system));
    EXPECT_EQ(Start(ComServ::smRegServer), std::nullopt);
    EXPECT_EQ(Read(system), Own());

    // Both files exist at this point. Removing the per-user one first shows that the system file
    // survives until its own switch is given.
    EXPECT_EQ(Start(ComServ::smUnregServer, true), std::nullopt);
    EXPECT_FALSE(QFileInfo::exists(user));
    EXPECT_TRUE(QFileInfo::exists(system));
    EXPECT_EQ(Start(ComServ::smUnregServer), std::nullopt);
    EXPECT_FALSE(QFileInfo::exists(system));
    // Nothing left to remove is no failure.
    EXPECT_EQ(Start(ComServ::smUnregServer, true), std::nullopt);
    EXPECT_TRUE(fBoxes.empty());
}

TEST_F(SelfRegistration, AStartRewritesOnlyAMissingOrForeignFileWhereItWasFound) {
    const QString user = ComServ::ActivationFile(true);
    const QString system = ComServ::ActivationFile(false);
    // The two modes without a registration switch must treat the activation file alike, so the
    // same steps run for both.
    for (TStartMode mode : {ComServ::smStandalone, ComServ::smAutomation}) {
        SCOPED_TRACE(int(mode));
        // Each pass ends with a system file in place, so both files are removed to start the next
        // mode from nothing. Removing a missing file merely returns false.
        QFile::remove(user);
        QFile::remove(system);
        // None at all: per user.
        EXPECT_EQ(Start(mode), std::nullopt);
        EXPECT_EQ(Read(user), Own());
        EXPECT_FALSE(QFileInfo::exists(system));

        // One that starts this program is left as it is.
        const QByteArray kept = Own() + "# kept\n";
        // The extra line makes this text differ from Own() although it starts the same program. A
        // needless rewrite would drop the line and be noticed.
        Write(user, kept);
        EXPECT_EQ(Start(mode), std::nullopt);
        EXPECT_EQ(Read(user), kept);

        // One of another program is rewritten in its own folder.
        const QByteArray foreign = "[D-BUS Service]\nName=org.fluvon.COMFluvon11\nExec=/bin/sh\n";
        // The bus name is the right one and only the Exec line differs, so the program to be
        // started is what marks the file as foreign.
        Write(user, foreign);
        EXPECT_EQ(Start(mode), std::nullopt);
        EXPECT_EQ(Read(user), Own());
        // With the per-user file gone, the system file is the only registration to be found. The
        // rewrite has to happen there, without a new per-user file beside it.
        QFile::remove(user);
        Write(system, foreign);
        EXPECT_EQ(Start(mode), std::nullopt);
        EXPECT_EQ(Read(system), Own());
        EXPECT_FALSE(QFileInfo::exists(user));
    }
    EXPECT_TRUE(fBoxes.empty());
}

TEST_F(SelfRegistration, AFileThatCannotBeWrittenIsShownAndEndsWith740) {
    // A folder below a plain file cannot be made, not even by root.
    const QString plain = fSystem.filePath(QStringLiteral("plain"));
    Write(plain, "x");
    // The system scope now lies below a plain file, so making its dbus-1/services folder must
    // fail.
    qputenv("XDG_DATA_DIRS", plain.toLocal8Bit());
    // The error text is expected on stderr as well as in the box. Googletest allows one capture of
    // stderr at a time, so each is fetched before the next begins.
    testing::internal::CaptureStderr();
    EXPECT_EQ(Start(ComServ::smRegServer), std::optional<int>(740));
    const std::string err = testing::internal::GetCapturedStderr();
    // This has to be an ASSERT, because front() on an empty vector is undefined.
    ASSERT_EQ(fBoxes.size(), 1u);
    const YRKComCtrls::TMessageDlgContent& box = fBoxes.front();
    EXPECT_EQ(box.DlgType, mtError);
    EXPECT_EQ(box.Buttons, TMsgDlgButtons({mbOK}));
    // Lines in the box are parted by a carriage return, and the reason stands between apostrophes.
    // Only its frame and the path in it are compared, which leaves the wording of the reason open.
    const QString head = QStringLiteral(
        "Could not register Fluvon 10.0 COM-Server.\rPlease restart as administrator.\r'");
    EXPECT_TRUE(box.Text.startsWith(head)) << box.Text.toStdString();
    EXPECT_TRUE(box.Text.endsWith(u'\'')) << box.Text.toStdString();
    EXPECT_TRUE(box.Text.contains(plain)) << box.Text.toStdString();
    // Seen also where no box can be: a server started by the bus.
    EXPECT_NE(err.find("Could not register Fluvon 10.0 COM-Server."), std::string::npos) << err;

    // A stale registration that cannot be rewritten ends the same way.
    fBoxes.clear();
    // XDG_DATA_DIRS still names the plain file, so with this neither scope has a folder that can
    // be made. An ordinary start then fails just as the explicit switch did.
    qputenv("XDG_DATA_HOME", (plain + QStringLiteral("/home")).toLocal8Bit());
    testing::internal::CaptureStderr();
    EXPECT_EQ(Start(ComServ::smStandalone), std::optional<int>(740));
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(fBoxes.size(), 1u);
}

// The program's load table with fakes in place, and a start form.
class ServerDatabases : public ::testing::Test {
protected:
    void SetUp() override {
        fSavedUseDefault = Options().UseDefaultDBPath();
        // Each database in a folder of its own, not the common default.
        Options().SetUseDefaultDBPath(false);
        // The table is copied before the loop below changes the program's own one through a
        // reference.
        fSavedTable = FFluvonDatabases::DatabaseLoadTable();
        auto& table = FFluvonDatabases::DatabaseLoadTable();
        for (TDatabaseLoadEntry& e : table) {
            // The lambdas below keep their own copy of this string, so it stays valid after the
            // loop has moved on.
            const QString option = QString::fromLatin1(e.FolderOption);
            // Folders are appended in table order, so entry i here belongs to entry i of
            // fSavedTable. TearDown relies on this when it writes them back.
            fSavedFolders.append(Options().property(e.FolderOption));
            e.Name = [option] { return QStringLiteral("DB ") + option; };
            // The fake reads fThrowing and fRefusing when it is called, not when it is made, so a
            // test can set them after SetUp.
            e.Load = [this, option](QString& Path, bool& SwitchedToDefault, bool NoOpenDialog) {
                // Noted before either failure, so fOrder holds the databases that failed too.
                fOrder.append(option);
                EXPECT_TRUE(Path.isEmpty()) << "the default place";
                EXPECT_TRUE(NoOpenDialog);
                SwitchedToDefault = false;
                // Both ways to fail leave before Path is set: one throws with a reason, the other
                // returns false without one.
                if (option == fThrowing) throw Exception(QStringLiteral("kaputt"));
                if (option == fRefusing) return false;
                // A database file: its folder is stored.
                Path = QStringLiteral("/data/") + option + QStringLiteral("/base.CDS");
                return true;
            };
        }
        fForm = std::make_unique<TFormInitFQModul>();
        fSavedForm = fStartFluvon::FormInitFQModul;
        // The global pointer does not own the form; fForm does. TearDown puts the former pointer
        // back before the fixture frees the form.
        fStartFluvon::FormInitFQModul = fForm.get();
    }
    void TearDown() override {
        fStartFluvon::FormInitFQModul = fSavedForm;
        // The fakes point to this fixture, so the real entries must be back before it is
        // destroyed.
        FFluvonDatabases::DatabaseLoadTable() = fSavedTable;
        for (size_t i = 0; i < fSavedTable.size(); ++i)
            Options().setProperty(fSavedTable[i].FolderOption, fSavedFolders.at(qsizetype(i)));
        Options().SetUseDefaultDBPath(fSavedUseDefault);
    }
    static TMainOptions& Options() { return *UMainOptions::MainOptions(); }

    bool fSavedUseDefault = true;

    FFluvonDatabases::TDatabaseLoadTable fSavedTable;
    QVariantList fSavedFolders;
    QStringList fOrder;
    // The option name of the database whose load throws. Left unset, no load throws.
    QString fThrowing;
    QString fRefusing;
    std::unique_ptr<TFormInitFQModul> fForm;
    QPointer<TFormInitFQModul> fSavedForm;
};

TEST_F(ServerDatabases, LoadInTheServersOrderAndStoreTheFoldersOfThoseThatLoad) {
    testing::internal::CaptureStderr();
    // The list holds one report for each database that failed, so an empty list means that all
    // were loaded.
    const QStringList reports = UServerStart::LoadDatabases();
    testing::internal::GetCapturedStderr();
    EXPECT_TRUE(reports.isEmpty()) << reports.join(u'\n').toStdString();
    const QStringList order = {
        QStringLiteral("MaterialsDBPath"),    QStringLiteral("ControlValvesDBPath"),
        QStringLiteral("SafetyValvesDBPath"), QStringLiteral("PropertiesDBPath"),
        QStringLiteral("PumpMotorDBPath"),    QStringLiteral("FlowMeterDBPath"),
        QStringLiteral("ZetaValuesDBPath"),   QStringLiteral("RuptureDiscDBPath"),
        QStringLiteral("AVValvesDBPath"),     QStringLiteral("AVActuatorsDBPath"),
        QStringLiteral("AVEActuatorsDBPath")};
    // Comparing the whole list finds a wrong order as well as a database left out or loaded twice.
    EXPECT_EQ(fOrder, order);
    // Only the folder of the reported file is stored, with its trailing slash:
    // /data/MaterialsDBPath/base.CDS becomes /data/MaterialsDBPath/.
    for (const QString& option : order)
        EXPECT_EQ(Options().property(option.toLatin1().constData()).toString(),
                  QStringLiteral("/data/") + option + u'/')
            << option.toStdString();
}

TEST_F(ServerDatabases, EachFailureIsReportedAndTheLaterDatabasesStillLoad) {
    // These are the second and the fifth database in the load order, so others come before,
    // between and after the two failures.
    fThrowing = QStringLiteral("ControlValvesDBPath");
    fRefusing = QStringLiteral("PumpMotorDBPath");
    // Known earlier values tell a folder left alone from one that was emptied or overwritten.
    Options().setProperty("ControlValvesDBPath", QStringLiteral("/before/valves/"));
    Options().setProperty("PumpMotorDBPath", QStringLiteral("/before/motors/"));
    testing::internal::CaptureStderr();
    const QStringList reports = UServerStart::LoadDatabases();
    const std::string err = testing::internal::GetCapturedStderr();

    // All eleven were tried: nine succeeded and two failed, which gives the two reports below.
    EXPECT_EQ(fOrder.size(), 11);
    ASSERT_EQ(reports.size(), 2);
    // The message of an exception follows after a dash. A load that only returned false has no
    // reason to add, so its report ends earlier.
    EXPECT_EQ(reports[0],
              QStringLiteral("Die DB ControlValvesDBPath konnte nicht geladen werden - kaputt"));
    EXPECT_EQ(reports[1], QStringLiteral("Die DB PumpMotorDBPath konnte nicht geladen werden"));
    for (const QString& r : reports)
        EXPECT_NE(err.find(r.toStdString() + '\n'), std::string::npos) << err;
    // The start form shows the last report.
    EXPECT_EQ(fForm->Text(), reports[1]);
    // A failed database keeps its folder; those after it store theirs.
    EXPECT_EQ(Options().property("ControlValvesDBPath").toString(),
              QStringLiteral("/before/valves/"));
    EXPECT_EQ(Options().property("PumpMotorDBPath").toString(), QStringLiteral("/before/motors/"));
    // This is the last database in the order, so its stored folder shows that loading went on past
    // both failures.
    EXPECT_EQ(Options().property("AVEActuatorsDBPath").toString(),
              QStringLiteral("/data/AVEActuatorsDBPath/"));
    EXPECT_EQ(Options().property("SafetyValvesDBPath").toString(),
              QStringLiteral("/data/SafetyValvesDBPath/"));
}

// The two check windows replaced by ones that fail as a missing control would.
class ControlCheck : public ::testing::Test {
protected:
    void SetUp() override {
        fSavedIE4 = uCheckActiveXs::CheckIE4Factory();
        fSavedKeyHelp = uCheckActiveXs::CheckKeyHelpFactory();
        YRKComCtrls::SetMessageDlgHook([this](YRKComCtrls::TMessageDlgContent& Content) {
            fBoxes.push_back(Content);
            return TModalResult(mrOk);
        });
    }
    void TearDown() override {
        YRKComCtrls::SetMessageDlgHook({});
        uCheckActiveXs::CheckIE4Factory() = fSavedIE4;
        uCheckActiveXs::CheckKeyHelpFactory() = fSavedKeyHelp;
    }
    // The factory keeps only the pointer, so Message must outlive it, as a string literal does.
    // The declared return type is needed because the body never returns a value.
    static uCheckActiveXs::TCheckWindowFactory Failing(const char* Message) {
        return [Message]() -> QWidget* { throw Exception(QString::fromLatin1(Message)); };
    }
    bool Check() {
        testing::internal::CaptureStderr();
        const bool ok = UServerStart::CheckControls();
        testing::internal::GetCapturedStderr();
        return ok;
    }

    uCheckActiveXs::TCheckWindowFactory fSavedIE4;
    uCheckActiveXs::TCheckWindowFactory fSavedKeyHelp;
    std::vector<YRKComCtrls::TMessageDlgContent> fBoxes;
};

TEST_F(ControlCheck, TheBrowserAndTheHelpViewerAreMadeAndFreed) {
    int made = 0;
    // Wraps a real factory, so the windows are truly made while the calls are counted. The inner
    // lambda copies Factory, which is a parameter and gone by the time of the call, but refers to
    // the test's own counter.
    const auto counting = [&made](uCheckActiveXs::TCheckWindowFactory Factory) {
        return [&made, Factory] {
            ++made;
            return Factory();
        };
    };
    uCheckActiveXs::CheckIE4Factory() = counting(fSavedIE4);
    uCheckActiveXs::CheckKeyHelpFactory() = counting(fSavedKeyHelp);
    EXPECT_TRUE(Check());
    // One call for each of the two factories.
    EXPECT_EQ(made, 2);
    EXPECT_TRUE(fBoxes.empty());
    EXPECT_TRUE(QApplication::topLevelWidgets().isEmpty() ||
                std::none_of(QApplication::topLevelWidgets().cbegin(),
                             QApplication::topLevelWidgets().cend(), [](QWidget* W) {
                                 return qobject_cast<TfCheckIE4*>(W) ||
                                        qobject_cast<TfCheckKeyHelp*>(W);
                             }));
}

TEST_F(ControlCheck, AMissingControlIsShownWithItsTextsAndFailsTheStart) {
    const QString intro = QStringLiteral("Interner Fehler beim oeffnen des Programms:\r");
    uCheckActiveXs::CheckIE4Factory() = Failing("no browser");
    TFormInitFQModul form;
    form.show();
    // The form is a local of this test, so the global pointer is changed only around the check and
    // never outlives it.
    const QPointer<TFormInitFQModul> saved = fStartFluvon::FormInitFQModul;
    fStartFluvon::FormInitFQModul = &form;
    EXPECT_FALSE(Check());
    fStartFluvon::FormInitFQModul = saved;
    EXPECT_FALSE(form.isVisible()) << "the start form is hidden first";
    ASSERT_EQ(fBoxes.size(), 1u);
    EXPECT_EQ(fBoxes[0].DlgType, mtError);
    // The text is built from the common opening, the line for the missing part, the message of the
    // exception and, after an empty line, the advice.
    EXPECT_EQ(fBoxes[0].Text,
              intro + QStringLiteral("Microsoft Internet Explorers Version 4.0 oder neuer nicht "
                                     "gefunden.\rno browser\r\rBitte ueberpruefen Sie Ihre "
                                     "Windows-Installation."));

    fBoxes.clear();
    // The browser works again, so the single box must come from the help viewer. Clearing the list
    // first lets the count start at zero.
    uCheckActiveXs::CheckIE4Factory() = fSavedIE4;
    uCheckActiveXs::CheckKeyHelpFactory() = Failing("no viewer");
    EXPECT_FALSE(Check());
    ASSERT_EQ(fBoxes.size(), 1u);
    EXPECT_EQ(fBoxes[0].Text,
              intro + QStringLiteral("Fluvon Hilfe-Komponente 'KeyHelp' nicht gefunden.\rno "
                                     "viewer\r\rBitte installieren Sie Fluvon neu."));

    // Another kind of failure ends the start without a message.
    fBoxes.clear();
    // std::bad_alloc does not derive from the program's Exception, yet CheckControls must return
    // false and not let it through.
    uCheckActiveXs::CheckKeyHelpFactory() = []() -> QWidget* { throw std::bad_alloc(); };
    EXPECT_FALSE(Check());
    EXPECT_TRUE(fBoxes.empty());
}

// The whole start up to the failing check: it ends with 1, before the bus.
class ServerRun : public ControlCheck {
protected:
    void SetUp() override {
        // The base comes first, so the message hook is in place before anything can show a box.
        ControlCheck::SetUp();
        ASSERT_TRUE(fData.isValid() && fRuntime.isValid());
        fOldHome = qgetenv("XDG_DATA_HOME");
        fOldRuntime = qgetenv("XDG_RUNTIME_DIR");
        // Run registers the program per user, so the activation file goes into a temporary folder
        // and not into the home of whoever runs the tests.
        qputenv("XDG_DATA_HOME", fData.path().toLocal8Bit());
        qputenv("XDG_RUNTIME_DIR", fRuntime.path().toLocal8Bit());
        fSavedTable = FFluvonDatabases::DatabaseLoadTable();
        fSavedFormat = Rtl::FormatSettings();
        // Every load only counts itself and refuses. No database file is needed, and the start has
        // to go on without a single database.
        for (TDatabaseLoadEntry& e : FFluvonDatabases::DatabaseLoadTable())
            e.Load = [this](QString&, bool&, bool) {
                ++fLoads;
                return false;
            };
    }
    void TearDown() override {
        FFluvonDatabases::DatabaseLoadTable() = fSavedTable;
        // The start set the dates of the language shown for the whole process;
        // the later tests find the format they started with.
        Rtl::FormatSettings() = fSavedFormat;
        FormatSettingsSwitcher().RefreshCurrentFormatSettings();
        // These flags belong to the whole process and Run changes them, so they are set back for
        // the next test that goes through a start.
        TCheckComServer& flags = UCheckComServer::CheckComServer();
        flags.SetIsCOMServer(false);
        flags.SetIsStarting(true);
        FQInstanceManager::SetReplyValue(1);
        qputenv("XDG_DATA_HOME", fOldHome);
        qputenv("XDG_RUNTIME_DIR", fOldRuntime);
        // The base is torn down last, in the reverse order of SetUp.
        ControlCheck::TearDown();
    }

    QTemporaryDir fData;
    QTemporaryDir fRuntime;
    QByteArray fOldHome;
    QByteArray fOldRuntime;
    FFluvonDatabases::TDatabaseLoadTable fSavedTable;
    TFormatSettings fSavedFormat;
    int fLoads = 0;
};

TEST_F(ServerRun, AFailedCheckEndsTheProgramWithOneAfterItsMessage) {
    uCheckActiveXs::CheckKeyHelpFactory() = Failing("no viewer");
    // Run needs a QApplication. The cast gives null if the test program made only a
    // QCoreApplication, so it is checked before it is dereferenced.
    auto* app = qobject_cast<QApplication*>(QCoreApplication::instance());
    ASSERT_NE(app, nullptr);
    testing::internal::CaptureStderr();
    const int code = UServerStart::Run(*app);
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(code, 1);
    EXPECT_EQ(fLoads, 11) << "every database was tried before the check";
    // Eleven loads failed as well, but the only box is the one of the failed check.
    ASSERT_EQ(fBoxes.size(), 1u);
    EXPECT_TRUE(fBoxes[0].Text.contains(QStringLiteral("'KeyHelp'")));
    // It registered itself and took no bus name; the hand-over socket is given up.
    EXPECT_TRUE(QFileInfo::exists(ComServ::ActivationFile(true)));
    // The flag is still set because the start was broken off. In the full run below it is already
    // cleared when the message loop runs.
    EXPECT_TRUE(UCheckComServer::CheckComServer().IsStarting());
    EXPECT_FALSE(FQInstanceManager::IsFirstInstance());
    EXPECT_FALSE(QFileInfo::exists(FQInstanceManager::SocketPath()));
}

} // namespace

namespace {

TEST_F(ServerRun, TheNameIsTakenAfterTheStartAndClosingTheMainWindowEndsTheServer) {
    // Each field starts with the opposite of what is expected, so one that was never filled in
    // cannot pass.
    struct TSeen {
        bool Ran = false;
        bool Starting = true;
        bool NameTaken = false;
        bool MainWindow = false;
        bool About = false;
    } seen;
    // A QPointer turns null when its object is destroyed, which lets the test see after the run
    // whether the object was freed.
    QPointer<TFluvon11> application;
    // Runs in the message loop, so only once the start let messages through.
    QTimer::singleShot(0, [&seen, &application] {
        seen.Ran = true;
        seen.Starting = UCheckComServer::CheckComServer().IsStarting();
        // Asked on the session bus itself, so it shows what a client would find and not merely
        // what the program believes.
        seen.NameTaken = QDBusConnection::sessionBus().interface()->isServiceRegistered(
            QString::fromLatin1(ComServ::cBusName));
        // The test never deletes this object. It is left for the end of the server to free.
        application = new TFluvon11();
        QWidget* main = WindowProcs::ApplicationMainForm();
        seen.MainWindow = qobject_cast<TFormMain*>(main) != nullptr;
        seen.About = qobject_cast<TFormAboutFluvon*>(fAbout::FormAbout) != nullptr;
        // What the tray's "Beenden" and a client's Exit do in the end.
        if (main) main->close();
    });
    auto* app = qobject_cast<QApplication*>(QCoreApplication::instance());
    testing::internal::CaptureStderr();
    // Run comes back only after the message loop has ended, so the locals the timer refers to are
    // still alive when it fires.
    const int code = UServerStart::Run(*app);
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(code, 0);
    // If the timer never fired, the values below would only be the starting ones, so the test
    // stops here.
    ASSERT_TRUE(seen.Ran);
    EXPECT_FALSE(seen.Starting);
    EXPECT_TRUE(seen.NameTaken);
    EXPECT_TRUE(seen.MainWindow);
    EXPECT_TRUE(seen.About);
    // The about form was there while the loop ran, so null here means that the end of the server
    // cleared it.
    EXPECT_EQ(fAbout::FormAbout, nullptr);
    // All eleven databases refused to load, and the server still ran and ended with 0.
    EXPECT_EQ(fLoads, 11);
    // The end freed the application objects, gave up the name and the hand-over socket.
    EXPECT_FALSE(application);
    EXPECT_TRUE(TFluvon11::ApplicationList().empty());
    EXPECT_EQ(WindowProcs::ApplicationMainForm(), nullptr);
    // The same question was answered with yes inside the loop, so the name was really given up and
    // not just never taken.
    EXPECT_FALSE(QDBusConnection::sessionBus().interface()->isServiceRegistered(
        QString::fromLatin1(ComServ::cBusName)));
    EXPECT_FALSE(FQInstanceManager::IsFirstInstance());
    EXPECT_FALSE(QFileInfo::exists(FQInstanceManager::SocketPath()));
}

} // namespace
