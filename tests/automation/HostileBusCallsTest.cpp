// Every member of the automation objects that takes a text, called the way a
// hostile client would: with an empty file name, one in a folder that does
// not exist and one where nothing can be written. Each call answers, with a
// result or an error, within a second, and none leaves a dialog waiting. The
// objects are those the application object reaches (with a control-valve
// dialog shown and its characteristics computed), found and called through
// the introspection data of the bus, in a helper process of its own, so that
// what the calls change stays there.
#include "automation/CoClassFluvon11.h"
#include "automation/ComServ.h"
#include "modules/controlvalves/ControlValvesLibrary.h"
#include "modules/controlvalves/SCMControlValves.h"
#include "tests/TestChildProcess.h"
#include "tests/TestWait.h"
#include "tests/automation/AutomationBus.h"
#include "tests/automation/BusIntrospection.h"

#include <QApplication>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QDialog>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

// Kept apart from the names of the test sources compiled with it in one unit.
namespace HostileBusCallsTest {

using namespace AutomationBus;
using namespace BusIntrospection;

namespace {

// Harmless values for what is no text.
QVariant Harmless(QChar Type, int32_t Number) {
    switch (Type.unicode()) {
    case u'i':
        return Number;
    case u'b':
        return false;
    default:
        return 1.0;
    }
}

// Arguments for a signature: Text for every text, harmless values for the
// rest; false when the signature holds a type no value is made for.
bool ArgumentsFor(const QString& Signature, const QString& Text, QVariantList& Args) {
    return BusIntrospection::ArgumentsFor(
        Signature,
        [&](QChar Type, qsizetype Position) {
            return Position >= 0 ? QVariant(Text) : Harmless(Type, 200);
        },
        Args);
}

// Water through a globe valve of DN 50 on three points of one plant, for
// the characteristics window.
QString ThreePointLiquidCase() {
    return QStringLiteral("WhatToCalculate\t2\nPhase\t%1\nValveType\t%2\n"
                          "t1\t20\nP1\t10\np2\t6\nqm\t36000\nRho1\t998.2\nPv1\t0.02339\n"
                          "DNV\t50\nkvs\t25\nfl2_75\t0.81\nfd_75\t0.46\nPc\t220.64\n"
                          "Eta1\t0.001002\nOptimization\t3\nUse2ndOp\t3\nUse3rdOp\t3\n"
                          "P1Ap2\t10.6\np2Ap2\t4.6\nQmAp2\t27000\nt1Ap2\t20\nPv1Ap2\t0.02339\n"
                          "P1Ap3\t11.2\np2Ap3\t3.4\nQmAp3\t15000\nt1Ap3\t20\nPv1Ap3\t0.02339\n")
        .arg(int(phLiquid) + 2)
        .arg(int(vtGlobe) + 2);
}

// The server in a helper process, a client of its own and the objects the
// client reaches: the application object with a control-valve dialog shown
// and its characteristics computed, and every object a getter without
// arguments, or with one number, hands out.
class THostileSession {
public:
    THostileSession()
        : fServerBus(Connect(QStringLiteral("hostile-server"))),
          fClient(Connect(QStringLiteral("hostile-client"))), fServer(fServerBus) {
        if (!fServerBus.isConnected() || !fClient.isConnected()) return;
        fServer.SetLeftClientGraceMs(0);
        if (!fServer.Start()) return;
        ControlValvesLibrary::Initialize();
        App =
            PathOf(Call(QString::fromLatin1(ComServ::cRootPath),
                        QString::fromLatin1(ComServ::cClassFactoryInterface),
                        QStringLiteral("CreateObject"), {QStringLiteral("COMFluvon11.Fluvon11")}));
        if (App.isEmpty()) return;
        const QString dialog = PathOf(Call(App, cPrefix + QStringLiteral("IFluvon11"),
                                           QStringLiteral("NewDialog"), {1}, 120000));
        if (dialog.isEmpty() || dialog == u"/") return;
        const QString dialogIface = cPrefix + QStringLiteral("ICalculationDialog");
        // Shown: a person is in front of the window.
        Call(dialog, dialogIface, QStringLiteral("Show"), {});
        const QString calculation =
            PathOf(Call(dialog, dialogIface, QStringLiteral("Calculation"), {}));
        const QString data = PathOf(Call(calculation, cPrefix + QStringLiteral("ICalculation"),
                                         QStringLiteral("CalculationData"), {}));
        Call(data, cPrefix + QStringLiteral("ICalculationData"),
             QStringLiteral("SetMultipleParams"), {ThreePointLiquidCase()}, 120000);
        Call(dialog, dialogIface, QStringLiteral("ModuleFunc"), {QStringLiteral("CalcGraphics")},
             120000);
        WatchModalDialogs();
        Paths = {App, dialog};
        QSet<QString> seen(Paths.begin(), Paths.end());
        for (qsizetype i = 0; i < Paths.size(); ++i)
            for (const TMethod& m : MethodsOf(fClient, Paths[i])) {
                if (m.Out != u"o" || (!m.In.isEmpty() && m.In != u"i")) continue;
                QVariantList args;
                if (m.In == u"i") args << int32_t(1);
                const QString found = PathOf(Call(Paths[i], m.Interface, m.Name, args, 120000));
                if (found.isEmpty() || found == u"/" || seen.contains(found)) continue;
                seen.insert(found);
                Paths << found;
            }
        Ready = true;
    }
    ~THostileSession() {
        if (auto* application = qobject_cast<TFluvon11*>(fServer.ObjectOf(App)))
            application->CloseDialogs();
    }

    QDBusMessage Call(const QString& Path, const QString& Iface, const QString& Member,
                      const QVariantList& Args, int TimeoutMs = 5000) {
        QDBusMessage m = QDBusMessage::createMethodCall(QString::fromLatin1(ComServ::cBusName),
                                                        Path, Iface, Member);
        m.setArguments(Args);
        return ComServ::CallWithEventLoop(fClient, m, TimeoutMs);
    }
    std::vector<TMethod> Methods(const QString& Path) { return MethodsOf(fClient, Path); }

    bool Ready = false;
    QString App;
    QStringList Paths;
    // The modal dialogs closed because they stood open too long.
    int Closed = 0;

private:
    static QString PathOf(const QDBusMessage& Reply) {
        return Reply.type() == QDBusMessage::ReplyMessage
                   ? Reply.arguments().value(0).value<QDBusObjectPath>().path()
                   : QString();
    }

    // A modal dialog open longer than a call may take is closed as cancelled
    // and counted, so that a call waiting on it answers.
    void WatchModalDialogs() {
        fWatch.setInterval(100);
        QObject::connect(&fWatch, &QTimer::timeout, [this] {
            QWidget* modal = QApplication::activeModalWidget();
            if (!modal) {
                fModalSince.invalidate();
                return;
            }
            if (!fModalSince.isValid()) fModalSince.start();
            if (fModalSince.elapsed() < 1500) return;
            ++Closed;
            if (auto* d = qobject_cast<QDialog*>(modal))
                d->reject();
            else
                modal->close();
            fModalSince.invalidate();
        });
        fWatch.start();
    }

    QDBusConnection fServerBus;
    QDBusConnection fClient;
    TComServer fServer;
    QElapsedTimer fModalSince;
    QTimer fWatch;
};

// The helper: prints one line per finding and "calls <n>"; exit code 0 when
// there is none, 1 with findings, 2 when the objects could not be made.
int HostileCalls(const QStringList& Arguments) {
    const QString missing = Arguments.value(0) + QStringLiteral("/fehlt/Datei.bmp");
    // Nothing can be made there, by root neither.
    const QString readOnly = QStringLiteral("/proc/fluvon-test/Datei.bmp");
    const QStringList names{QString(), missing, readOnly};

    THostileSession session;
    if (!session.Ready) return 2;
    // A second on a quiet machine; FLUVON_TEST_WAIT_SCALE stretches it.
    const qint64 limit = TestWait::Deadline(1000);
    int calls = 0;
    int findings = 0;
    QSet<QString> interfaces;
    for (const QString& path : session.Paths)
        for (const TMethod& m : session.Methods(path)) {
            if (!m.In.contains(u's')) continue;
            interfaces.insert(m.Interface);
            for (const QString& name : names) {
                QVariantList args;
                if (!ArgumentsFor(m.In, name, args)) continue;
                const int closedBefore = session.Closed;
                QElapsedTimer clock;
                clock.start();
                QDBusMessage reply = session.Call(path, m.Interface, m.Name, args);
                qint64 ms = clock.elapsed();
                ++calls;
                // A first call may load what the member needs, and a busy
                // machine delays any call now and then: the fastest of three
                // counts. A member that waits on something takes its time
                // every time.
                for (int again = 0; again < 2 && ms >= limit && session.Closed == closedBefore &&
                                    reply.errorName() != u"org.freedesktop.DBus.Error.NoReply";
                     ++again) {
                    clock.restart();
                    reply = session.Call(path, m.Interface, m.Name, args);
                    ms = std::min(ms, clock.elapsed());
                }
                QString what;
                if (reply.type() != QDBusMessage::ReplyMessage &&
                    reply.type() != QDBusMessage::ErrorMessage)
                    what = QStringLiteral("no answer");
                else if (reply.errorName() == u"org.freedesktop.DBus.Error.NoReply")
                    what = QStringLiteral("no answer in time");
                else if (session.Closed != closedBefore)
                    what = QStringLiteral("waited on a dialog");
                else if (ms >= limit)
                    what = QStringLiteral("answered after %1 ms").arg(ms);
                if (what.isEmpty()) continue;
                ++findings;
                std::printf("%s.%s(\"%s\"): %s\n", qPrintable(m.Interface.mid(cPrefix.size())),
                            qPrintable(m.Name), qPrintable(name), qPrintable(what));
            }
        }
    std::printf("calls %d interfaces %d objects %d\n", calls, int(interfaces.size()),
                int(session.Paths.size()));
    std::fflush(stdout);
    return findings == 0 ? 0 : 1;
}

const TestChild::TRegistration cHostileCalls("hostile-bus-calls", HostileCalls);

// The bytes of every file below Folder.
qint64 BytesBelow(const QString& Folder) {
    qint64 bytes = 0;
    QDirIterator it(Folder, QDir::Files | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        bytes += it.fileInfo().size();
    }
    return bytes;
}

// The longest a huge text may make the server write: the text once, in a
// file a member writes by its name or as a setting, and a little more.
constexpr qint64 cBoundedWrite = 64 * 1024;

// Arguments for a signature with Huge in the text at position Slot (counted
// over texts and variants) and Other in the other texts; 0, false and 1.0
// for the rest, which every list member takes. False for a type no value is
// made for.
bool ArgumentsWithHugeText(const QString& Signature, qsizetype Slot, const QString& Huge,
                           const QString& Other, QVariantList& Args) {
    return BusIntrospection::ArgumentsFor(
        Signature,
        [&](QChar Type, qsizetype Position) {
            return Position < 0 ? Harmless(Type, 0) : QVariant(Position == Slot ? Huge : Other);
        },
        Args);
}

// The helper, with every folder it may write below Arguments[0] (its
// settings, data, home, temporary and working folders and the file of its
// errors): calls every member that takes a text with one of 1 MB in each
// text in turn, the other texts names of options a member may know, and
// prints one line per call that made the files there grow by more than
// cBoundedWrite, then "calls <n>"; exit codes as HostileCalls.
int HostileWrites(const QStringList& Arguments) {
    const QString root = Arguments.value(0);
    const QString huge(1 << 20, u'A');
    THostileSession session;
    if (!session.Ready) return 2;
    int calls = 0;
    int findings = 0;
    for (const QString& path : session.Paths)
        for (const TMethod& m : session.Methods(path)) {
            const qsizetype texts = m.In.count(u's') + m.In.count(u'v');
            for (qsizetype slot = 0; slot < texts; ++slot)
                for (const QString& other :
                     {QStringLiteral("UnitScheme"), QStringLiteral("HeadScheme")}) {
                    QVariantList args;
                    if (!ArgumentsWithHugeText(m.In, slot, huge, other, args)) continue;
                    const qint64 before = BytesBelow(root);
                    session.Call(path, m.Interface, m.Name, args, 120000);
                    ++calls;
                    const qint64 grown = BytesBelow(root) - before;
                    if (grown <= cBoundedWrite) continue;
                    ++findings;
                    std::printf("%s.%s, text %lld huge: %lld bytes written\n",
                                qPrintable(m.Interface.mid(cPrefix.size())), qPrintable(m.Name),
                                static_cast<long long>(slot + 1), static_cast<long long>(grown));
                }
        }
    std::printf("calls %d\n", calls);
    std::fflush(stdout);
    return findings == 0 ? 0 : 1;
}

const TestChild::TRegistration cHostileWrites("hostile-bus-writes", HostileWrites);

TEST(HostileBusCalls, EveryMemberTakingATextAnswersAnUnusableFileNameWithinASecond) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QProcess helper;
    helper.setProcessChannelMode(QProcess::SeparateChannels);
    helper.start(QCoreApplication::applicationFilePath(),
                 {TestChild::cSwitch, QStringLiteral("hostile-bus-calls"), dir.path()});
    ASSERT_TRUE(helper.waitForStarted(TestWait::Deadline()));
    ASSERT_TRUE(helper.waitForFinished(TestWait::Deadline(600000)));
    const QString out = QString::fromLocal8Bit(helper.readAllStandardOutput());
    EXPECT_EQ(helper.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(helper.exitCode(), 0)
        << out.toStdString()
        << QString::fromLocal8Bit(helper.readAllStandardError()).right(4000).toStdString();
    // The objects of the application reached: many interfaces, many calls.
    const QStringList last = out.trimmed().split(u'\n').last().split(u' ');
    ASSERT_EQ(last.value(0), QStringLiteral("calls")) << out.toStdString();
    EXPECT_GT(last.value(1).toInt(), 100) << out.toStdString();
    EXPECT_GE(last.value(3).toInt(), 15) << out.toStdString();
}

TEST(HostileBusCalls, NoMemberWritesMoreThanABoundedAmountForAHugeText) {
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    QProcess helper;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* name :
         {"HOME", "TMPDIR", "XDG_CONFIG_HOME", "XDG_CONFIG_DIRS", "XDG_DATA_HOME"})
        env.insert(QLatin1String(name), root.filePath(QLatin1String(name)));
    env.insert(QStringLiteral("XDG_DATA_DIRS"), root.filePath(QStringLiteral("XDG_DATA_DIRS")) +
                                                    QStringLiteral(":/usr/local/share:/usr/share"));
    for (const QString& folder : env.keys())
        if (folder == u"HOME" || folder == u"TMPDIR" || folder.startsWith(u"XDG_"))
            QDir().mkpath(env.value(folder).section(u':', 0, 0));
    helper.setProcessEnvironment(env);
    helper.setWorkingDirectory(root.path());
    helper.setStandardErrorFile(root.filePath(QStringLiteral("errors.txt")));
    helper.start(QCoreApplication::applicationFilePath(),
                 {TestChild::cSwitch, QStringLiteral("hostile-bus-writes"), root.path()});
    ASSERT_TRUE(helper.waitForStarted());
    ASSERT_TRUE(helper.waitForFinished(600000));
    const QString out = QString::fromLocal8Bit(helper.readAllStandardOutput());
    EXPECT_EQ(helper.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(helper.exitCode(), 0) << out.toStdString();
    const QStringList last = out.trimmed().split(u'\n').last().split(u' ');
    ASSERT_EQ(last.value(0), QStringLiteral("calls")) << out.toStdString();
    EXPECT_GT(last.value(1).toInt(), 100) << out.toStdString();
}

} // namespace

} // namespace HostileBusCallsTest
