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

#include <QApplication>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QDialog>
#include <QElapsedTimer>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>
#include <QTimer>
#include <QXmlStreamReader>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

// Kept apart from the names of the test sources compiled with it in one unit.
namespace HostileBusCallsTest {

using namespace AutomationBus;

namespace {

const QString cPrefix = QStringLiteral("org.fluvon.COMFluvon11.");

struct TMethod {
    QString Interface;
    QString Name;
    QString In;  // the signature of the arguments
    QString Out; // the signature of the results
};

// The methods of the server's interfaces at a path, from its introspection.
std::vector<TMethod> MethodsOf(const QDBusConnection& Client, const QString& Path) {
    QDBusMessage call = QDBusMessage::createMethodCall(
        QString::fromLatin1(ComServ::cBusName), Path,
        QStringLiteral("org.freedesktop.DBus.Introspectable"), QStringLiteral("Introspect"));
    const QDBusMessage reply = ComServ::CallWithEventLoop(Client, call, 5000);
    std::vector<TMethod> methods;
    if (reply.type() != QDBusMessage::ReplyMessage) return methods;
    QXmlStreamReader xml(reply.arguments().value(0).toString());
    QString iface;
    TMethod* method = nullptr;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            const auto name = xml.name();
            if (name == u"interface") {
                iface = xml.attributes().value(QLatin1StringView("name")).toString();
            } else if (name == u"method" && iface.startsWith(cPrefix) &&
                       !iface.endsWith(QStringLiteral("Events"))) {
                methods.push_back({iface, xml.attributes().value(QLatin1StringView("name")).toString(), {}, {}});
                method = &methods.back();
            } else if (name == u"arg" && method) {
                const QString type = xml.attributes().value(QLatin1StringView("type")).toString();
                if (xml.attributes().value(QLatin1StringView("direction")) == u"out")
                    method->Out += type;
                else
                    method->In += type;
            }
        } else if (xml.isEndElement() && xml.name() == u"method") {
            method = nullptr;
        }
    }
    return methods;
}

// Arguments for a signature: Text for every text, harmless values for the
// rest; false when the signature holds a type no value is made for.
bool ArgumentsFor(const QString& Signature, const QString& Text, QVariantList& Args) {
    Args.clear();
    for (const QChar c : Signature) {
        switch (c.unicode()) {
        case u's':
            Args << Text;
            break;
        case u'i':
            Args << int32_t(200);
            break;
        case u'b':
            Args << false;
            break;
        case u'd':
            Args << 1.0;
            break;
        case u'v':
            Args << QVariant::fromValue(QDBusVariant(Text));
            break;
        case u'o':
            Args << QVariant::fromValue(QDBusObjectPath(QStringLiteral("/")));
            break;
        default:
            return false;
        }
    }
    return true;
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

// The helper: prints one line per finding and "calls <n>"; exit code 0 when
// there is none, 1 with findings, 2 when the objects could not be made.
int HostileCalls(const QStringList& Arguments) {
    const QString missing = Arguments.value(0) + QStringLiteral("/fehlt/Datei.bmp");
    // Nothing can be made there, by root neither.
    const QString readOnly = QStringLiteral("/proc/fluvon-test/Datei.bmp");
    const QStringList names{QString(), missing, readOnly};

    QDBusConnection serverBus = Connect(QStringLiteral("hostile-server"));
    QDBusConnection client = Connect(QStringLiteral("hostile-client"));
    if (!serverBus.isConnected() || !client.isConnected()) return 2;
    TComServer server(serverBus);
    server.SetLeftClientGraceMs(0);
    if (!server.Start()) return 2;
    ControlValvesLibrary::Initialize();

    const auto call = [&client](const QString& Path, const QString& Iface, const QString& Member,
                                const QVariantList& Args, int TimeoutMs = 5000) {
        QDBusMessage m = QDBusMessage::createMethodCall(QString::fromLatin1(ComServ::cBusName),
                                                        Path, Iface, Member);
        m.setArguments(Args);
        return ComServ::CallWithEventLoop(client, m, TimeoutMs);
    };
    const auto pathOf = [](const QDBusMessage& Reply) {
        return Reply.type() == QDBusMessage::ReplyMessage
                   ? Reply.arguments().value(0).value<QDBusObjectPath>().path()
                   : QString();
    };
    const QString app = pathOf(call(QString::fromLatin1(ComServ::cRootPath),
                                    QString::fromLatin1(ComServ::cClassFactoryInterface),
                                    QStringLiteral("CreateObject"),
                                    {QStringLiteral("COMFluvon11.Fluvon11")}));
    if (app.isEmpty()) return 2;
    const QString dialog = pathOf(call(app, cPrefix + QStringLiteral("IFluvon11"),
                                       QStringLiteral("NewDialog"), {1}, 120000));
    if (dialog.isEmpty() || dialog == u"/") return 2;
    const QString dialogIface = cPrefix + QStringLiteral("ICalculationDialog");
    // Shown: a person is in front of the window.
    call(dialog, dialogIface, QStringLiteral("Show"), {});
    const QString calculation =
        pathOf(call(dialog, dialogIface, QStringLiteral("Calculation"), {}));
    const QString data = pathOf(call(calculation, cPrefix + QStringLiteral("ICalculation"),
                                     QStringLiteral("CalculationData"), {}));
    call(data, cPrefix + QStringLiteral("ICalculationData"), QStringLiteral("SetMultipleParams"),
         {ThreePointLiquidCase()}, 120000);
    call(dialog, dialogIface, QStringLiteral("ModuleFunc"), {QStringLiteral("CalcGraphics")},
         120000);

    // A modal dialog open longer than a call may take is closed as cancelled
    // and counted, so that a call waiting on it answers.
    int closed = 0;
    QElapsedTimer modalSince;
    QTimer watch;
    watch.setInterval(100);
    QObject::connect(&watch, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal) {
            modalSince.invalidate();
            return;
        }
        if (!modalSince.isValid()) modalSince.start();
        if (modalSince.elapsed() < 1500) return;
        ++closed;
        if (auto* d = qobject_cast<QDialog*>(modal))
            d->reject();
        else
            modal->close();
        modalSince.invalidate();
    });
    watch.start();

    // The objects: every one a getter without arguments, or with one
    // number, hands out.
    QStringList paths{app, dialog};
    QSet<QString> seen(paths.begin(), paths.end());
    for (qsizetype i = 0; i < paths.size(); ++i)
        for (const TMethod& m : MethodsOf(client, paths[i])) {
            if (m.Out != u"o" || (!m.In.isEmpty() && m.In != u"i")) continue;
            QVariantList args;
            if (m.In == u"i") args << int32_t(1);
            const QString found = pathOf(call(paths[i], m.Interface, m.Name, args, 120000));
            if (found.isEmpty() || found == u"/" || seen.contains(found)) continue;
            seen.insert(found);
            paths << found;
        }

    // A second on a quiet machine; FLUVON_TEST_WAIT_SCALE stretches it.
    const qint64 limit = TestWait::Deadline(1000);
    int calls = 0;
    int findings = 0;
    QSet<QString> interfaces;
    for (const QString& path : paths)
        for (const TMethod& m : MethodsOf(client, path)) {
            if (!m.In.contains(u's')) continue;
            interfaces.insert(m.Interface);
            for (const QString& name : names) {
                QVariantList args;
                if (!ArgumentsFor(m.In, name, args)) continue;
                const int closedBefore = closed;
                QElapsedTimer clock;
                clock.start();
                QDBusMessage reply = call(path, m.Interface, m.Name, args);
                qint64 ms = clock.elapsed();
                ++calls;
                // A first call may load what the member needs, and a busy
                // machine delays any call now and then: the fastest of three
                // counts. A member that waits on something takes its time
                // every time.
                for (int again = 0; again < 2 && ms >= limit && closed == closedBefore &&
                                    reply.errorName() != u"org.freedesktop.DBus.Error.NoReply";
                     ++again) {
                    clock.restart();
                    reply = call(path, m.Interface, m.Name, args);
                    ms = std::min(ms, clock.elapsed());
                }
                QString what;
                if (reply.type() != QDBusMessage::ReplyMessage &&
                    reply.type() != QDBusMessage::ErrorMessage)
                    what = QStringLiteral("no answer");
                else if (reply.errorName() == u"org.freedesktop.DBus.Error.NoReply")
                    what = QStringLiteral("no answer in time");
                else if (closed != closedBefore)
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
                int(paths.size()));
    std::fflush(stdout);
    if (auto* application = qobject_cast<TFluvon11*>(server.ObjectOf(app)))
        application->CloseDialogs();
    return findings == 0 ? 0 : 1;
}

const TestChild::TRegistration cHostileCalls("hostile-bus-calls", HostileCalls);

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
    EXPECT_EQ(helper.exitCode(), 0) << out.toStdString()
                                    << QString::fromLocal8Bit(helper.readAllStandardError())
                                           .right(4000)
                                           .toStdString();
    // The objects of the application reached: many interfaces, many calls.
    const QStringList last = out.trimmed().split(u'\n').last().split(u' ');
    ASSERT_EQ(last.value(0), QStringLiteral("calls")) << out.toStdString();
    EXPECT_GT(last.value(1).toInt(), 100) << out.toStdString();
    EXPECT_GE(last.value(3).toInt(), 15) << out.toStdString();
}

} // namespace

} // namespace HostileBusCallsTest
