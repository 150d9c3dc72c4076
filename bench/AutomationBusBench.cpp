// The automation server as a client that stays connected meets it: a bus
// daemon of the benchmark's own, the server, and a client that made an
// application, a control-valve calculation and its data once and then, each
// round, sends the ten values of the liquid case (water at 20 °C in a globe
// valve DN 50) through SetMultipleParams and reads kv's value, two calls over
// the bus. The server runs in the benchmark's process on a connection of its
// own, or as the server program (COMFluvon) in a process of its own.
#include "automation/ComServ.h"
#include "modules/controlvalves/ControlValvesLibrary.h"
#include "tests/automation/ControlValveLiquidCase.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace {

const QString cPrefix = QStringLiteral("org.fluvon.COMFluvon11.");

// A session bus of the benchmark's own, ended with the program.
class TPrivateBus {
public:
    TPrivateBus() {
        fDaemon.start(QStringLiteral("dbus-daemon"),
                      {QStringLiteral("--session"), QStringLiteral("--nofork"),
                       QStringLiteral("--print-address=1")});
        if (fDaemon.waitForStarted() && fDaemon.waitForReadyRead(10000))
            fAddress = QString::fromUtf8(fDaemon.readLine()).trimmed();
    }
    ~TPrivateBus() {
        fDaemon.terminate();
        fDaemon.waitForFinished();
    }
    const QString& Address() const { return fAddress; }

private:
    QProcess fDaemon;
    QString fAddress;
};

// The server program on the private bus, with its settings and data
// folders in a temporary folder; ended through the client's Exit.
class TServerProcess {
public:
    explicit TServerProcess(const QString& Address) {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), Address);
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        for (const char* name : {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_RUNTIME_DIR"}) {
            const QString folder = fFolder.filePath(QLatin1String(name));
            QDir().mkpath(folder);
            environment.insert(QLatin1String(name), folder);
        }
        QFile::setPermissions(fFolder.filePath(QStringLiteral("XDG_RUNTIME_DIR")),
                              QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                  QFileDevice::ExeOwner);
        fProcess.setProcessEnvironment(environment);
        fProcess.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        fProcess.start(QStringLiteral(COMFLUVON_PROGRAM), {});
    }
    ~TServerProcess() {
        if (!fProcess.waitForFinished(10000)) fProcess.kill();
    }
    bool Started() { return fProcess.waitForStarted(); }

private:
    QTemporaryDir fFolder;
    QProcess fProcess;
};

// The server and a client on the private bus, with the calculation's data
// and its kv parameter made through the bus.
class TBusClient {
public:
    explicit TBusClient(bool OwnProcess)
        : fServerBus(QDBusConnection::connectToBus(fBus.Address(), QStringLiteral("bench-server"))),
          fClientBus(
              QDBusConnection::connectToBus(fBus.Address(), QStringLiteral("bench-client"))) {
        if (!fServerBus.isConnected() || !fClientBus.isConnected()) return;
        if (OwnProcess) {
            fProcess = std::make_unique<TServerProcess>(fBus.Address());
            if (!fProcess->Started() || !WaitForServer()) return;
        } else {
            ControlValvesLibrary::Initialize();
            fServer = std::make_unique<TComServer>(fServerBus);
            if (!fServer->Start()) return;
        }
        fApp = Path(Call(QString::fromLatin1(ComServ::cRootPath),
                         QString::fromLatin1(ComServ::cClassFactoryInterface),
                         QStringLiteral("CreateObject"), {QStringLiteral("COMFluvon11.Fluvon11")}));
        const QString calculation =
            Path(Call(fApp, cPrefix + "IFluvon11", QStringLiteral("NewCalculation"), {1}));
        fData = Path(
            Call(calculation, cPrefix + "ICalculation", QStringLiteral("CalculationData"), {}));
        Call(fData, cPrefix + "ICalculationData", QStringLiteral("SetMultipleParams"),
             {AutomationTest::ControlValveLiquidCase()});
        fKv = Path(Call(fData, cPrefix + "ICalculationData", QStringLiteral("ParamByName"),
                        {QStringLiteral("kv")}));
    }
    ~TBusClient() {
        if (fProcess && !fApp.isEmpty())
            Call(fApp, cPrefix + "IFluvon11", QStringLiteral("Exit"), {});
        fProcess.reset();
        fServer.reset();
        QDBusConnection::disconnectFromBus(QStringLiteral("bench-client"));
        QDBusConnection::disconnectFromBus(QStringLiteral("bench-server"));
    }

    bool Ready() const { return !fKv.isEmpty() && fKv != u'/'; }

    // The ten values and one read of kv, as two calls over the bus.
    [[gnu::noinline]] double Round(const QString& Values) {
        Call(fData, cPrefix + "ICalculationData", QStringLiteral("SetMultipleParams"), {Values});
        QVariant value =
            Call(fKv, cPrefix + "IParameter", QStringLiteral("Value"), {}).arguments().value(0);
        if (value.metaType() == QMetaType::fromType<QDBusVariant>())
            value = value.value<QDBusVariant>().variant();
        return value.toDouble();
    }

    // The bulk set alone, one call over the bus.
    [[gnu::noinline]] void Set(const QString& Values) {
        Call(fData, cPrefix + "ICalculationData", QStringLiteral("SetMultipleParams"), {Values});
    }

    // kv's value alone, one call over the bus.
    [[gnu::noinline]] double Kv() {
        QVariant value =
            Call(fKv, cPrefix + "IParameter", QStringLiteral("Value"), {}).arguments().value(0);
        if (value.metaType() == QMetaType::fromType<QDBusVariant>())
            value = value.value<QDBusVariant>().variant();
        return value.toDouble();
    }

private:
    // The server runs on this thread and answers while the client waits.
    QDBusMessage Call(const QString& Path, const QString& Interface, const QString& Member,
                      const QVariantList& Args) {
        QDBusMessage call = QDBusMessage::createMethodCall(QString::fromLatin1(ComServ::cBusName),
                                                           Path, Interface, Member);
        call.setArguments(Args);
        // Generous, for runs under a profiler.
        return ComServ::CallWithEventLoop(fClientBus, call, 600000);
    }
    static QString Path(const QDBusMessage& Reply) {
        return Reply.arguments().value(0).value<QDBusObjectPath>().path();
    }
    // The program takes its name once its start has finished.
    bool WaitForServer() {
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < 60000) {
            if (fClientBus.interface()->isServiceRegistered(QString::fromLatin1(ComServ::cBusName)))
                return true;
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        }
        return false;
    }

    TPrivateBus fBus;
    QDBusConnection fServerBus;
    QDBusConnection fClientBus;
    std::unique_ptr<TComServer> fServer;
    std::unique_ptr<TServerProcess> fProcess;
    QString fApp;
    QString fData;
    QString fKv;
};

// Argument 0: the same ten values every round; 1: the flow alternates, so
// that every round sizes anew. Second argument: 0 the server in this
// process, 1 the server program.
void BM_AutomationBusRoundTrip(benchmark::State& state) {
    TBusClient client(state.range(1) != 0);
    if (!client.Ready()) {
        state.SkipWithError("no private session bus (dbus-daemon) or no server on it");
        return;
    }
    const QString tenValues[2] = {AutomationTest::ControlValveTenValues(36000),
                                  AutomationTest::ControlValveTenValues(30000)};
    int toggle = 0;
    for (auto _ : state) {
        if (state.range(0) != 0) toggle = 1 - toggle;
        benchmark::DoNotOptimize(client.Round(tenValues[toggle]));
    }
    const double first = client.Round(tenValues[0]);
    const double second = client.Round(tenValues[1]);
    if (!AutomationTest::AreTenValuesKvs(first, second))
        state.SkipWithError("kv is not the liquid case's");
}
BENCHMARK(BM_AutomationBusRoundTrip)
    ->ArgNames({"changing", "program"})
    ->Args({0, 0})
    ->Args({1, 0})
    ->Args({0, 1})
    ->Args({1, 1})
    ->UseRealTime()
    ->Unit(benchmark::kMicrosecond);

// A bulk set that changes no value, as one call over the bus: the ten values
// the document holds already. Argument: 0 the server in this process, 1 the
// server program.
void BM_AutomationBusSetMultipleParamsNoChange(benchmark::State& state) {
    TBusClient client(state.range(0) != 0);
    if (!client.Ready()) {
        state.SkipWithError("no private session bus (dbus-daemon) or no server on it");
        return;
    }
    const QString tenValues = AutomationTest::ControlValveTenValues(36000);
    client.Set(tenValues);
    for (auto _ : state)
        client.Set(tenValues);
    if (!AutomationTest::AreTenValuesKvs(
            client.Round(tenValues), client.Round(AutomationTest::ControlValveTenValues(30000))))
        state.SkipWithError("kv is not the liquid case's");
}
BENCHMARK(BM_AutomationBusSetMultipleParamsNoChange)
    ->ArgName("program")
    ->Arg(0)
    ->Arg(1)
    ->UseRealTime()
    ->Unit(benchmark::kMicrosecond);

// A bulk set that changes one value, the flow, as one call over the bus: the
// ten values with the flow taking turns. Argument: 0 the server in this
// process, 1 the server program.
void BM_AutomationBusSetMultipleParamsOneChange(benchmark::State& state) {
    TBusClient client(state.range(0) != 0);
    if (!client.Ready()) {
        state.SkipWithError("no private session bus (dbus-daemon) or no server on it");
        return;
    }
    const QString tenValues[2] = {AutomationTest::ControlValveTenValues(36000),
                                  AutomationTest::ControlValveTenValues(30000)};
    int toggle = 0;
    for (auto _ : state) {
        toggle = 1 - toggle;
        client.Set(tenValues[toggle]);
    }
    client.Set(tenValues[0]);
    const double first = client.Kv();
    client.Set(tenValues[1]);
    if (!AutomationTest::AreTenValuesKvs(first, client.Kv()))
        state.SkipWithError("kv is not the liquid case's");
}
BENCHMARK(BM_AutomationBusSetMultipleParamsOneChange)
    ->ArgName("program")
    ->Arg(0)
    ->Arg(1)
    ->UseRealTime()
    ->Unit(benchmark::kMicrosecond);

// The floor of a call over the bus: kv's value read, which calculates
// nothing. Argument: 0 the server in this process, 1 the server program.
void BM_AutomationBusValueRead(benchmark::State& state) {
    TBusClient client(state.range(0) != 0);
    if (!client.Ready()) {
        state.SkipWithError("no private session bus (dbus-daemon) or no server on it");
        return;
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(client.Kv());
}
BENCHMARK(BM_AutomationBusValueRead)
    ->ArgName("program")
    ->Arg(0)
    ->Arg(1)
    ->UseRealTime()
    ->Unit(benchmark::kMicrosecond);

// Eight clients at once, each in a thread and on a connection of its own,
// size 200 cases each against the server program: per case one
// SetMultipleParams with a flow of the client's own and two reads (kv and
// qm). The counters give the calls the server answered per second and the
// median time of a case; a client that reads another's values fails it.
void BM_AutomationBusEightClients(benchmark::State& state) {
    constexpr int cClients = 8;
    constexpr int cCases = 200;
    TPrivateBus bus;
    QDBusConnection probe = QDBusConnection::connectToBus(bus.Address(), QStringLiteral("probe"));
    if (!probe.isConnected()) {
        state.SkipWithError("no private session bus (dbus-daemon)");
        return;
    }
    TServerProcess server(bus.Address());
    QElapsedTimer started;
    started.start();
    while (server.Started() && started.elapsed() < 60000 &&
           !probe.interface()->isServiceRegistered(QString::fromLatin1(ComServ::cBusName)))
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    if (!probe.interface()->isServiceRegistered(QString::fromLatin1(ComServ::cBusName))) {
        state.SkipWithError("the server program did not take its bus name");
        return;
    }
    const auto call = [](QDBusConnection& Bus, const QString& Path, const QString& Interface,
                         const QString& Member, const QVariantList& Args) {
        QDBusMessage message = QDBusMessage::createMethodCall(
            QString::fromLatin1(ComServ::cBusName), Path, Interface, Member);
        message.setArguments(Args);
        return Bus.call(message, QDBus::Block, 600000);
    };
    const auto path = [](const QDBusMessage& Reply) {
        return Reply.arguments().value(0).value<QDBusObjectPath>().path();
    };
    const auto number = [](const QDBusMessage& Reply) {
        QVariant value = Reply.arguments().value(0);
        if (value.metaType() == QMetaType::fromType<QDBusVariant>())
            value = value.value<QDBusVariant>().variant();
        return value.toDouble();
    };
    std::atomic<int> wrong{0};
    std::atomic<long> calls{0};
    std::vector<double> caseMs;
    std::mutex caseMsLock;
    QString app;
    for (auto _ : state) {
        std::vector<std::thread> clients;
        for (int c = 0; c < cClients; ++c)
            clients.emplace_back([&, c] {
                const QString name = QStringLiteral("bench-client-%1").arg(c);
                QDBusConnection bus8 = QDBusConnection::connectToBus(bus.Address(), name);
                const QString root = QString::fromLatin1(ComServ::cRootPath);
                const QString application =
                    path(call(bus8, root, QString::fromLatin1(ComServ::cClassFactoryInterface),
                              QStringLiteral("CreateObject"),
                              {QStringLiteral("COMFluvon11.Fluvon11")}));
                if (c == 0) app = application;
                const QString calculation = path(call(bus8, application, cPrefix + "IFluvon11",
                                                      QStringLiteral("NewCalculation"), {1}));
                const QString data = path(call(bus8, calculation, cPrefix + "ICalculation",
                                               QStringLiteral("CalculationData"), {}));
                call(bus8, data, cPrefix + "ICalculationData", QStringLiteral("SetMultipleParams"),
                     {AutomationTest::ControlValveLiquidCase()});
                const QString kv = path(call(bus8, data, cPrefix + "ICalculationData",
                                             QStringLiteral("ParamByName"), {QStringLiteral("kv")}));
                const QString qm = path(call(bus8, data, cPrefix + "ICalculationData",
                                             QStringLiteral("ParamByName"), {QStringLiteral("qm")}));
                std::vector<double> own;
                for (int i = 0; i < cCases; ++i) {
                    // A flow no other client sends.
                    const int flow = 20000 + 1000 * c + 2 * i;
                    QElapsedTimer clock;
                    clock.start();
                    call(bus8, data, cPrefix + "ICalculationData",
                         QStringLiteral("SetMultipleParams"),
                         {AutomationTest::ControlValveTenValues(flow)});
                    const double kvValue =
                        number(call(bus8, kv, cPrefix + "IParameter", QStringLiteral("Value"), {}));
                    const double qmValue =
                        number(call(bus8, qm, cPrefix + "IParameter", QStringLiteral("Value"), {}));
                    own.push_back(double(clock.nsecsElapsed()) / 1e6);
                    calls += 3;
                    // kv of the ten values is qm/√(1000·ρ·Δp) in m³/h.
                    const double expected = flow / std::sqrt(1000 * 998.2 * 4);
                    if (std::abs(qmValue - flow) > 1e-6 * flow ||
                        std::abs(kvValue - expected) > 0.01 * expected)
                        ++wrong;
                }
                const std::lock_guard<std::mutex> guard(caseMsLock);
                caseMs.insert(caseMs.end(), own.begin(), own.end());
                QDBusConnection::disconnectFromBus(name);
            });
        const auto begin = std::chrono::steady_clock::now();
        for (std::thread& t : clients)
            t.join();
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
        state.SetIterationTime(seconds);
        state.counters["calls_per_second"] = double(calls.load()) / seconds;
    }
    std::sort(caseMs.begin(), caseMs.end());
    if (!caseMs.empty()) state.counters["median_case_ms"] = caseMs[caseMs.size() / 2];
    if (!app.isEmpty()) call(probe, app, cPrefix + "IFluvon11", QStringLiteral("Exit"), {});
    QDBusConnection::disconnectFromBus(QStringLiteral("probe"));
    if (wrong.load() != 0)
        state.SkipWithError("a client read values that are not its own case's");
}
BENCHMARK(BM_AutomationBusEightClients)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

} // namespace
