// A calculation dialog that its client closes after a long run of calls with
// hostile arguments, in an order drawn from a seed, ends cleanly: its window
// goes, and the server lives on, answers and ends normally. The server runs
// in a helper process of its own and the test calls it over the bus as
// another program would, so that the dialogs the calls open for the person
// at the screen (print, preview, mail, file and export dialogs) are still
// open, one inside the other, while the next calls and the Close come in.
#include "automation/ComServ.h"
#include "tests/TestChildProcess.h"
#include "tests/automation/AutomationBus.h"
#include "tests/automation/BusIntrospection.h"

#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSocketNotifier>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include <unistd.h>

// Kept apart from the names of the test sources compiled with it in one unit.
namespace CoClassCalculationDialogHostileCloseTest {

using namespace AutomationBus;
using namespace BusIntrospection;

namespace {

// The helper: the server, until its standard input closes.
int DialogServer(const QStringList&) {
    QDBusConnection serverBus = Connect(QStringLiteral("hostile-close-server"));
    if (!serverBus.isConnected()) return 2;
    TComServer server(serverBus);
    server.SetLeftClientGraceMs(0);
    if (!server.Start()) return 2;
    QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
    QObject::connect(&input, &QSocketNotifier::activated, [&input] {
        char c;
        if (::read(STDIN_FILENO, &c, 1) <= 0) {
            input.setEnabled(false);
            QCoreApplication::quit();
        }
    });
    std::fputs("ready\n", stdout);
    std::fflush(stdout);
    return QCoreApplication::exec();
}

const TestChild::TRegistration cDialogServer("hostile-close-server", DialogServer);

// What a hostile client passes, per type of argument.
struct THostileValues {
    QStringList Texts;
    std::vector<QVariant> Numbers;
    std::vector<double> Reals{std::nan(""),
                              std::numeric_limits<double>::infinity(),
                              -std::numeric_limits<double>::infinity(),
                              1e308,
                              -1e308,
                              0.0,
                              -1.0,
                              5e-324};

    explicit THostileValues(const QString& Folder) {
        // Usable names in Folder beside empty, huge, control-character,
        // traversal and unusable ones, and the words some members know.
        Texts << QString() << QString(1 << 20, u'A') << QStringLiteral("\x01\x02\x1b[2J\r\n\t\x7f")
              << QStringLiteral("../../../../../../x") << QStringLiteral("..")
              << Folder + QStringLiteral("/Datei.fcv") << Folder + QStringLiteral("/Datei.pdf")
              << Folder + QStringLiteral("/fehlt/Datei") << QStringLiteral("/proc/fluvon-test/x")
              << QStringLiteral("%s%n%x") << QStringLiteral("pdf") << QStringLiteral("XLS")
              << QStringLiteral("CalcGraphics") << QStringLiteral("ShowGraphics");
        for (const int32_t n : {0, 1, 2, -1, 1000000, std::numeric_limits<int32_t>::max(),
                                std::numeric_limits<int32_t>::min()})
            Numbers.emplace_back(n);
    }

    // Arguments for a signature, drawn by Random; false for a type no value is made for.
    bool Draw(const QString& Signature, std::mt19937& Random, QVariantList& Args) const {
        const auto pick = [&Random](const auto& Values) {
            return Values[std::uniform_int_distribution<std::size_t>(0, Values.size() - 1)(Random)];
        };
        return ArgumentsFor(
            Signature,
            [&](QChar Type, qsizetype) -> QVariant {
                switch (Type.unicode()) {
                case u's':
                    return pick(Texts);
                case u'i':
                    return pick(Numbers);
                case u'b':
                    return bool(Random() & 1);
                case u'd':
                    return pick(Reals);
                default: // a variant
                    return Random() & 1 ? QVariant(pick(Texts)) : pick(Numbers);
                }
            },
            Args);
    }
};

// An argument as the report shows it.
QString Shown(const QVariant& Value) {
    const QVariant v = ComServ::Unwrapped(Value);
    QString text = v.toString();
    if (text.size() > 40) text = QStringLiteral("<%1 characters>").arg(text.size());
    static const QRegularExpression cControl(QStringLiteral("[\\x00-\\x1f\\x7f]"));
    text.replace(cControl, QStringLiteral("?"));
    return v.metaType() == QMetaType::fromType<QString>() ? u'"' + text + u'"' : text;
}

// Stand-ins for the desktop's mail and open commands, which the mail
// members start, and a home, settings and data folders of the server's own
// below Folder: the test leaves the desktop alone, and what the calls save
// under the names they pass (a relative name lies in the home, a public
// template in the first data folder) reaches neither the user's folders
// nor those the other tests of this process read.
void AddQuietDesktopCommands(QProcess& Server, const QString& Folder) {
    for (const char* name : {"xdg-email", "xdg-open"}) {
        QFile fake(QDir(Folder).filePath(QLatin1String(name)));
        ASSERT_TRUE(fake.open(QIODevice::WriteOnly));
        fake.write("#!/bin/sh\nexit 0\n");
        fake.close();
        fake.setPermissions(fake.permissions() | QFile::ExeOwner);
    }
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("PATH"), Folder + u':' + env.value(QStringLiteral("PATH")));
    const QDir root(Folder);
    for (const char* name : {"XDG_CONFIG_HOME", "XDG_CONFIG_DIRS", "XDG_DATA_HOME"}) {
        const QString folder = root.filePath(QLatin1String(name));
        ASSERT_TRUE(QDir().mkpath(folder));
        env.insert(QLatin1String(name), folder);
    }
    // Six folders deep, so that the climbing name the calls pass
    // ("../../../../../../x") ends in Folder too.
    const QString home = root.filePath(QStringLiteral("home/1/2/3/4/5"));
    ASSERT_TRUE(QDir().mkpath(home));
    env.insert(QStringLiteral("HOME"), home);
    const QString data = root.filePath(QStringLiteral("XDG_DATA_DIRS"));
    ASSERT_TRUE(QDir().mkpath(data));
    env.insert(QStringLiteral("XDG_DATA_DIRS"), data + QStringLiteral(":/usr/local/share:/usr/share"));
    Server.setProcessEnvironment(env);
    Server.setWorkingDirectory(Folder);
}

struct TRun {
    int32_t Kind;
    unsigned Seed;
};

void PrintTo(const TRun& Run, std::ostream* Out) {
    *Out << "kind " << Run.Kind << ", seed " << Run.Seed;
}

// Calls on the dialog before its Close: enough for dialogs to stand open one
// inside the other when it comes.
constexpr int cCalls = 400;

// What the server wrote to its standard error: the start of a report of its
// end (a sanitizer's names the fault first) and its last lines.
std::string ServerSaid(QProcess& Server) {
    const QByteArray said = Server.readAllStandardError();
    if (said.size() <= 24000) return said.toStdString();
    return (said.left(16000) + "\n[...]\n" + said.right(8000)).toStdString();
}

class HostileCallsThenClose : public ::testing::TestWithParam<TRun> {};

TEST_P(HostileCallsThenClose, EndTheWindowAndLeaveTheServerAnswering) {
    const TRun run = GetParam();
    QTemporaryDir dir;
    QTemporaryDir commands;
    ASSERT_TRUE(dir.isValid());
    ASSERT_TRUE(commands.isValid());
    QProcess server;
    server.setProcessChannelMode(QProcess::SeparateChannels);
    AddQuietDesktopCommands(server, commands.path());
    server.start(QCoreApplication::applicationFilePath(),
                 {TestChild::cSwitch, QStringLiteral("hostile-close-server")});
    ASSERT_TRUE(server.waitForStarted());
    QByteArray said;
    while (!said.contains("ready\n") && server.waitForReadyRead(120000))
        said += server.readAllStandardOutput();
    ASSERT_TRUE(said.contains("ready\n"))
        << "the server did not start: " << server.readAllStandardError().toStdString();

    const QString clientName =
        QStringLiteral("hostile-close-client-%1-%2").arg(run.Kind).arg(run.Seed);
    QDBusConnection client = Connect(clientName);
    ASSERT_TRUE(client.isConnected());
    const auto call = [&client](const QString& Path, const QString& Iface, const QString& Member,
                                const QVariantList& Args) {
        QDBusMessage m = QDBusMessage::createMethodCall(QString::fromLatin1(ComServ::cBusName),
                                                        Path, Iface, Member);
        m.setArguments(Args);
        return client.call(m, QDBus::Block, 300000);
    };
    const auto pathOf = [](const QDBusMessage& Reply) {
        return Reply.type() == QDBusMessage::ReplyMessage
                   ? Reply.arguments().value(0).value<QDBusObjectPath>().path()
                   : QString();
    };
    const QString app =
        pathOf(call(QString::fromLatin1(ComServ::cRootPath),
                    QString::fromLatin1(ComServ::cClassFactoryInterface),
                    QStringLiteral("CreateObject"), {QStringLiteral("COMFluvon11.Fluvon11")}));
    ASSERT_FALSE(app.isEmpty());
    const QString appIface = cPrefix + QStringLiteral("IFluvon11");
    const QDBusMessage opened = call(app, appIface, QStringLiteral("NewDialog"), {run.Kind});
    const QString dialog = pathOf(opened);
    if (dialog.isEmpty()) server.waitForFinished(10000);
    ASSERT_FALSE(dialog.isEmpty()) << opened.errorMessage().toStdString() << "\n"
                                   << ServerSaid(server);
    ASSERT_NE(dialog, QStringLiteral("/"));
    const QString dialogIface = cPrefix + QStringLiteral("ICalculationDialog");
    std::vector<TMethod> members;
    for (const TMethod& m : MethodsOf(client, dialog))
        if (m.Interface == dialogIface && m.Name != u"Close") members.push_back(m);
    ASSERT_GT(members.size(), 40u);

    // Every call answers, with a result or the server's own error.
    const THostileValues values(dir.path());
    std::mt19937 random(run.Seed);
    QStringList done;
    const auto lastCalls = [&done] {
        return done.mid(std::max<qsizetype>(0, done.size() - 30)).join(u'\n').toStdString();
    };
    for (int i = 0; i < cCalls; ++i) {
        const TMethod& m =
            members[std::uniform_int_distribution<std::size_t>(0, members.size() - 1)(random)];
        QVariantList args;
        if (!values.Draw(m.In, random, args)) continue;
        QStringList shown;
        for (const QVariant& a : args)
            shown << Shown(a);
        const QDBusMessage reply = call(dialog, m.Interface, m.Name, args);
        done << QStringLiteral("%1(%2)%3")
                    .arg(m.Name, shown.join(QStringLiteral(", ")),
                         reply.type() == QDBusMessage::ErrorMessage
                             ? QStringLiteral(": ") + reply.errorName()
                             : QString());
        const bool answered = reply.type() == QDBusMessage::ReplyMessage ||
                              reply.errorName().startsWith(cPrefix + QStringLiteral("Error"));
        if (!answered) server.waitForFinished(10000);
        ASSERT_TRUE(answered) << reply.errorMessage().toStdString() << "\n"
                              << lastCalls() << "\n"
                              << ServerSaid(server);
    }

    ASSERT_EQ(call(dialog, dialogIface, QStringLiteral("Close"), {}).type(),
              QDBusMessage::ReplyMessage)
        << lastCalls();
    // The window goes once what it opened has returned.
    bool gone = false;
    QDeadlineTimer deadline(120000);
    while (!gone && !deadline.hasExpired()) {
        const QDBusMessage assigned = call(dialog, dialogIface, QStringLiteral("Assigned"), {});
        ASSERT_EQ(assigned.type(), QDBusMessage::ReplyMessage)
            << "the server ended after Close\n"
            << lastCalls() << "\n"
            << ServerSaid(server);
        gone = !assigned.arguments().value(0).toBool();
    }
    EXPECT_TRUE(gone) << "the window was still there two minutes after Close\n" << lastCalls();
    EXPECT_EQ(call(app, appIface, QStringLiteral("Version"), {}).type(),
              QDBusMessage::ReplyMessage);
    QDBusConnection::disconnectFromBus(clientName);

    server.closeWriteChannel();
    ASSERT_TRUE(server.waitForFinished(120000)) << "the server did not end";
    EXPECT_EQ(server.exitStatus(), QProcess::NormalExit)
        << lastCalls() << "\n"
        << ServerSaid(server);
    EXPECT_EQ(server.exitCode(), 0) << ServerSaid(server);
}

// The windows of control valves, restriction orifices and flow elements, two
// orders each.
INSTANTIATE_TEST_SUITE_P(KindsAndSeeds, HostileCallsThenClose,
                         ::testing::Values(TRun{1, 1}, TRun{1, 2}, TRun{2, 1}, TRun{2, 2},
                                           TRun{3, 1}, TRun{3, 2}));

} // namespace

} // namespace CoClassCalculationDialogHostileCloseTest
