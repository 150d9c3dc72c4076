// The file-association tool in folders of the test's own: the command line,
// the program beside the tool, free, all and release, the desktop's own
// query of the default application, missing rights and the exit codes; and
// the conversation that queues macro lines until a handler is set.
#include "tools/UFileAssociator.h"
#include "tools/uDDE.h"

#include "base/forms/YRKComCtrls.h"
#include "base/rtl/ClassRegistry.h"
#include "base/settings/uRegisterOptions.h"
#include "base/units/CalcTypes.h"
#include "core/windows/UFileAssociations.h"
#include "tests/TestWait.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLocalSocket>
#include <QProcess>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace {

const QString cValvesType = QStringLiteral("application/x-fluvon-controlvalves");
const QString cSafetyType = QStringLiteral("application/x-fluvon-safetyvalves");
const QString cUsage = QStringLiteral("\nUsage \"FileAssociator /Connect:[All/Free/Del] {program name}\"");

// Private data, configuration and runtime folders, a tool folder, and the
// document classes of two kinds.
class FileAssociatorTool : public ::testing::Test {
protected:
    FileAssociatorTool()
        : fValves{CalcTypes::CalcSCMName(ckControlValves), nullptr, {}},
          fSafety{CalcTypes::CalcSCMName(ckSafetyValves), nullptr, {}}, fValvesReg(&fValves),
          fSafetyReg(&fSafety) {}
    void SetUp() override {
        for (const char* name : {"XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_DATA_DIRS", "XDG_CONFIG_DIRS"})
            fOld.append({name, qgetenv(name)});
        fData = fDir.filePath(QStringLiteral("data"));
        fConfig = fDir.filePath(QStringLiteral("config"));
        fTools = fDir.filePath(QStringLiteral("tools"));
        for (const QString& folder : {fData, fConfig, fTools})
            QDir().mkpath(folder);
        qputenv("XDG_DATA_HOME", QFile::encodeName(fData));
        // The program's own settings move with the desktop's configuration.
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(fConfig));
        qputenv("XDG_DATA_DIRS", QFile::encodeName(fDir.filePath(QStringLiteral("system"))));
        qputenv("XDG_CONFIG_DIRS", QFile::encodeName(fDir.filePath(QStringLiteral("etc"))));
        YRKComCtrls::SetMessageDlgHook([this](YRKComCtrls::TMessageDlgContent& c) {
            EXPECT_EQ(c.DlgType, mtWarning);
            Boxes << c.Text;
            return mrOk;
        });
    }
    void TearDown() override {
        YRKComCtrls::SetMessageDlgHook(nullptr);
        for (const auto& [name, value] : fOld)
            if (value.isNull())
                qunsetenv(name);
            else
                qputenv(name, value);
    }
    void Touch(const QString& Name) {
        QFile file(QDir(fTools).filePath(Name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    void WriteMimeApps(const QByteArray& Text) {
        QFile file(fConfig + QStringLiteral("/mimeapps.list"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(Text);
    }
    QString MimeApps() const {
        QFile file(fConfig + QStringLiteral("/mimeapps.list"));
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }
    // The desktop's own answer for the default application of a type.
    QString QueryDefault(const QString& Type) const {
        const QString xdgMime = QStandardPaths::findExecutable(QStringLiteral("xdg-mime"));
        if (xdgMime.isEmpty()) return QStringLiteral("(no xdg-mime)");
        QProcess query;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("XDG_CURRENT_DESKTOP"), QStringLiteral("X-Generic"));
        query.setProcessEnvironment(env);
        query.start(xdgMime, {QStringLiteral("query"), QStringLiteral("default"), Type});
        if (!query.waitForFinished(TestWait::Deadline())) return QStringLiteral("(no answer)");
        return QString::fromUtf8(query.readAllStandardOutput()).trimmed();
    }
    bool AskForAssociations() const {
        return uRegisterOptions::RegReadBool(QStringLiteral("General"),
                                             QStringLiteral("AskForFileAssociationsP"), true);
    }

    QTemporaryDir fDir;
    QString fData;
    QString fConfig;
    QString fTools;
    QStringList Boxes;
    QList<std::pair<const char*, QByteArray>> fOld;
    TClassInfo fValves;
    TClassInfo fSafety;
    TClassRegistration fValvesReg;
    TClassRegistration fSafetyReg;
};

TEST_F(FileAssociatorTool, TheCommandLineAndTheProgramBesideTheTool) {
    Touch(QStringLiteral("launcher"));
    struct TCase {
        QStringList Arguments;
        QString Message;
    };
    const TCase failures[] = {
        // Without arguments: Free for "fluvon" beside the tool, which is missing.
        {{}, QStringLiteral("Specified program not found.")},
        {{QStringLiteral("/x")}, QStringLiteral("Unknown command.")},
        {{QStringLiteral("launcher")}, QStringLiteral("Unknown command.")},
        {{QStringLiteral("/connect:all"), QStringLiteral("missing")},
         QStringLiteral("Specified program not found.")},
        // A folder part does not count: the file must lie beside the tool.
        {{QStringLiteral("/connect:all"), QStringLiteral("/other/dir/fluvon")},
         QStringLiteral("Specified program not found.")},
    };
    for (const TCase& c : failures) {
        Boxes.clear();
        EXPECT_EQ(UFileAssociator::Run(c.Arguments, fTools), 1) << c.Arguments.join(u' ').toStdString();
        EXPECT_EQ(Boxes, QStringList(c.Message + cUsage)) << c.Arguments.join(u' ').toStdString();
    }
    EXPECT_FALSE(QFile::exists(fConfig + QStringLiteral("/mimeapps.list")));

    // "/other/dir/fluvon" means "fluvon" beside the tool once it is there.
    Touch(QStringLiteral("fluvon"));
    Boxes.clear();
    EXPECT_EQ(UFileAssociator::Run({QStringLiteral("/connect:all"), QStringLiteral("/other/dir/fluvon")}, fTools), 0);
    EXPECT_TRUE(Boxes.isEmpty());
    const QString entry = fData + QStringLiteral("/applications/Fluvon11.ControlValves.desktop");
    QFile file(entry);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(file.readAll());
    const QString program = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("fluvon"));
    EXPECT_TRUE(text.contains(QStringLiteral("\nExec=\"") + program + QStringLiteral("\" %f\n"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("\nExec=\"") + program + QStringLiteral("\" /p %f"))) << text.toStdString();
}

TEST_F(FileAssociatorTool, AllUsersWritesTheMachinesFoldersAndLeavesTheUsersAlone) {
    Touch(QStringLiteral("fluvon"));
    EXPECT_EQ(UFileAssociator::Run({QStringLiteral("/connect:all"), QStringLiteral("/AllUsers")},
                                   fTools),
              0);
    EXPECT_TRUE(Boxes.isEmpty()) << Boxes.join(u'\n').toStdString();
    const QString system = fDir.filePath(QStringLiteral("system"));
    EXPECT_TRUE(QFile::exists(system + QStringLiteral("/applications/Fluvon11.ControlValves.desktop")));
    EXPECT_TRUE(QFile::exists(system + QStringLiteral("/mime/packages/fluvon11.controlvalves.xml")));
    QFile list(fDir.filePath(QStringLiteral("etc/mimeapps.list")));
    ASSERT_TRUE(list.open(QIODevice::ReadOnly));
    EXPECT_TRUE(QString::fromUtf8(list.readAll())
                    .contains(cValvesType + QStringLiteral("=Fluvon11.ControlValves.desktop;")));
    EXPECT_FALSE(QFile::exists(fData + QStringLiteral("/applications/Fluvon11.ControlValves.desktop")));
    EXPECT_TRUE(MimeApps().isEmpty());
    // The next run without the switch is the user's again.
    EXPECT_FALSE(UFileAssociations::IsMachineWide());
    EXPECT_EQ(UFileAssociator::Run({QStringLiteral("/connect:all")}, fTools), 0);
    EXPECT_TRUE(QFile::exists(fData + QStringLiteral("/applications/Fluvon11.ControlValves.desktop")));
}

TEST_F(FileAssociatorTool, FreeTakesOlderReleasesAllTakesEverythingDelReleasesOnlyOurs) {
    Touch(QStringLiteral("fluvon"));
    WriteMimeApps("[Default Applications]\n" +
                  cValvesType.toUtf8() + "=Fluvon9.ControlValves.desktop;\n" +
                  cSafetyType.toUtf8() + "=viewer.desktop;\n");
    // The other program's entry, which the desktop's query looks for.
    {
        QDir().mkpath(fData + QStringLiteral("/applications"));
        QFile viewer(fData + QStringLiteral("/applications/viewer.desktop"));
        ASSERT_TRUE(viewer.open(QIODevice::WriteOnly));
        viewer.write("[Desktop Entry]\nType=Application\nName=Viewer\nExec=/bin/true %f\nMimeType=" +
                     cSafetyType.toUtf8() + ";\n");
    }
    uRegisterOptions::RegWriteBool(QStringLiteral("General"), QStringLiteral("AskForFileAssociationsP"), true);
    EXPECT_EQ(UFileAssociator::Run({}, fTools), 0);
    EXPECT_TRUE(Boxes.isEmpty()) << Boxes.join(u'|').toStdString();
    EXPECT_FALSE(AskForAssociations());
    const bool query = !QStandardPaths::findExecutable(QStringLiteral("xdg-mime")).isEmpty();
    if (query) {
        EXPECT_EQ(QueryDefault(cValvesType), QStringLiteral("Fluvon11.ControlValves.desktop"));
        EXPECT_EQ(QueryDefault(cSafetyType), QStringLiteral("viewer.desktop"));
    }
    EXPECT_TRUE(MimeApps().contains(cValvesType + QStringLiteral("=Fluvon11.ControlValves.desktop;")));
    EXPECT_TRUE(MimeApps().contains(cSafetyType + QStringLiteral("=viewer.desktop;")));

    EXPECT_EQ(UFileAssociator::Run({QStringLiteral("/CONNECT:ALL")}, fTools), 0);
    if (query) {
        EXPECT_EQ(QueryDefault(cSafetyType), QStringLiteral("Fluvon11.SafetyValves.desktop"));
    }
    EXPECT_TRUE(MimeApps().contains(cSafetyType + QStringLiteral("=Fluvon11.SafetyValves.desktop;")));

    // Del: each type goes back to the owner it had before, the safety valves
    // to the other program, the valves to the older release.
    uRegisterOptions::RegWriteBool(QStringLiteral("General"), QStringLiteral("AskForFileAssociationsP"), true);
    EXPECT_EQ(UFileAssociator::Run({QStringLiteral("/Connect:Del")}, fTools), 0);
    EXPECT_FALSE(AskForAssociations());
    EXPECT_TRUE(MimeApps().contains(cSafetyType + QStringLiteral("=viewer.desktop;"))) << MimeApps().toStdString();
    EXPECT_TRUE(MimeApps().contains(cValvesType + QStringLiteral("=Fluvon9.ControlValves.desktop;")))
        << MimeApps().toStdString();
    EXPECT_FALSE(MimeApps().contains(QStringLiteral("Fluvon11."))) << MimeApps().toStdString();
    EXPECT_TRUE(Boxes.isEmpty()) << Boxes.join(u'|').toStdString();
}

TEST_F(FileAssociatorTool, AnUnwritableDataFolderIsRefusedWithExitCodeOne) {
    Touch(QStringLiteral("fluvon"));
    // A file where the data folder should be: no folder can be made below
    // it, whoever runs the test.
    Touch(QStringLiteral("blocked"));
    qputenv("XDG_DATA_HOME", QFile::encodeName(QDir(fTools).filePath(QStringLiteral("blocked/data"))));
    EXPECT_EQ(UFileAssociator::Run({QStringLiteral("/connect:all")}, fTools), 1);
    EXPECT_EQ(Boxes, QStringList(QStringLiteral("No permission to modify file extensions.") + cUsage));
}

// The program itself, copied beside a "fluvon" of the test's own: every kind
// of the system gets its entry, which the desktop's query names.
TEST_F(FileAssociatorTool, TheProgramConnectsEveryKindAndEndsWithItsExitCode) {
    const QString tool = QDir(fTools).filePath(QStringLiteral("FileAssociator"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(FILEASSOCIATOR_PROGRAM), tool));
    ASSERT_TRUE(QFile::setPermissions(tool, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    Touch(QStringLiteral("fluvon"));
    const auto run = [&](const QStringList& Arguments) {
        QProcess process;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        process.setProcessEnvironment(env);
        process.setProcessChannelMode(QProcess::MergedChannels);
        process.start(tool, Arguments);
        EXPECT_TRUE(process.waitForFinished(TestWait::Deadline(120000)));
        return std::pair{process.exitCode(), QString::fromLocal8Bit(process.readAll())};
    };
    const auto [code, output] = run({QStringLiteral("/connect:all")});
    EXPECT_EQ(code, 0) << output.toStdString();
    const QStringList entries = QDir(fData + QStringLiteral("/applications"))
                                    .entryList({QStringLiteral("Fluvon11.*.desktop")}, QDir::Files);
    EXPECT_GE(entries.size(), 15) << entries.join(u' ').toStdString();
    EXPECT_TRUE(entries.contains(QStringLiteral("Fluvon11.ControlValves.desktop")));
    QFile entry(fData + QStringLiteral("/applications/Fluvon11.ControlValves.desktop"));
    ASSERT_TRUE(entry.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(entry.readAll());
    // The program beside the tool, and the tool's own picture.
    EXPECT_TRUE(text.contains(QStringLiteral("\nExec=\"") + QDir(fTools).filePath(QStringLiteral("fluvon")) +
                              QStringLiteral("\" /p %f"))) << text.toStdString();
    if (!QStandardPaths::findExecutable(QStringLiteral("xdg-mime")).isEmpty())
        for (const QString& name : entries) {
            const QString type = QStringLiteral("application/x-fluvon-") +
                                 name.section(u'.', 1, 1).toLower();
            EXPECT_EQ(QueryDefault(type), name) << type.toStdString();
        }
    EXPECT_TRUE(text.contains(QStringLiteral("\nIcon=") + tool + u'\n')) << text.toStdString();
    EXPECT_FALSE(AskForAssociations());
}

// Sends lines to the conversation as a client does, and waits until Done.
void Send(const QString& Path, const QByteArray& Text, const std::function<bool()>& Done) {
    QLocalSocket client;
    client.connectToServer(Path);
    ASSERT_TRUE(client.waitForConnected(TestWait::Deadline()))
        << client.errorString().toStdString();
    client.write(Text);
    ASSERT_TRUE(client.waitForBytesWritten(TestWait::Deadline()));
    QElapsedTimer timer;
    timer.start();
    while (!Done() && timer.elapsed() < TestWait::Deadline())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    client.disconnectFromServer();
    ASSERT_TRUE(Done());
}

TEST(FluvonDdeInterface, LinesWaitForTheHandlerAndThenReachItDirectly) {
    const QString name = QStringLiteral("FileAssociator.System.test-%1").arg(QCoreApplication::applicationPid());
    tFluvonDdeInterface dde(name);
    ASSERT_FALSE(dde.ServerPath().isEmpty());
    ASSERT_NO_FATAL_FAILURE(Send(dde.ServerPath(), "[FileOpen(\"/a b.fqcv\")]\n[FilePrint(\"c\")]\n",
                                 [&] { return dde.Messages().size() == 2; }));
    EXPECT_EQ(dde.Messages(), (QStringList{"[FileOpen(\"/a b.fqcv\")]", "[FilePrint(\"c\")]"}));
    std::vector<std::pair<QObject*, QStringList>> calls;
    dde.SetOnExecuteMacro([&](QObject* Sender, const QStringList& Lines) { calls.push_back({Sender, Lines}); });
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].first, &dde);
    EXPECT_EQ(calls[0].second, (QStringList{"[FileOpen(\"/a b.fqcv\")]", "[FilePrint(\"c\")]"}));
    EXPECT_TRUE(dde.Messages().isEmpty());
    ASSERT_NO_FATAL_FAILURE(Send(dde.ServerPath(), "[FileOpen(\"d\")]\r\n", [&] { return calls.size() == 2; }));
    EXPECT_EQ(calls[1].second, QStringList{"[FileOpen(\"d\")]"});
    EXPECT_TRUE(dde.Messages().isEmpty());
    // A second conversation of the same name does not take the first one's place.
    tFluvonDdeInterface second(name);
    EXPECT_TRUE(second.ServerPath().isEmpty());
}

} // namespace
