#include "core/windows/Fluvon.ServiceManager.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusVariant>
#include <QDeadlineTimer>
#include <QThread>

#include <algorithm>
#include <atomic>

using namespace Fluvon::ServiceManager;

QDBusArgument& operator<<(QDBusArgument& Argument, const TSystemdUnitRow& Row) {
    Argument.beginStructure();
    Argument << Row.Name << Row.Description << Row.LoadState << Row.ActiveState << Row.SubState
             << Row.Following << Row.Path << Row.JobId << Row.JobType << Row.JobPath;
    Argument.endStructure();
    return Argument;
}

const QDBusArgument& operator>>(const QDBusArgument& Argument, TSystemdUnitRow& Row) {
    Argument.beginStructure();
    Argument >> Row.Name >> Row.Description >> Row.LoadState >> Row.ActiveState >> Row.SubState >>
        Row.Following >> Row.Path >> Row.JobId >> Row.JobType >> Row.JobPath;
    Argument.endStructure();
    return Argument;
}

namespace {

const QString cServiceSuffix = QStringLiteral(".service");
const QString cUnitInterface = QStringLiteral("org.freedesktop.systemd1.Unit");
const QString cServiceInterface = QStringLiteral("org.freedesktop.systemd1.Service");

void RegisterTypes() {
    static const bool registered = [] {
        qDBusRegisterMetaType<TSystemdUnitRow>();
        qDBusRegisterMetaType<QList<TSystemdUnitRow>>();
        return true;
    }();
    (void)registered;
}

QString SystemBusAddress() {
    const QString address = qEnvironmentVariable("DBUS_SYSTEM_BUS_ADDRESS");
    return address.isEmpty() ? QStringLiteral("unix:path=/run/dbus/system_bus_socket") : address;
}

TServiceState StateOf(const QString& Active, const QString& Sub) {
    if (Active == u"activating") return ssStartPending;
    if (Active == u"deactivating") return ssStopPending;
    if (Active == u"active" || Active == u"reloading" || Active == u"refreshing") return ssRunning;
    if (Active == u"inactive" || Active == u"failed" || Active == u"maintenance") return ssStopped;
    Q_UNUSED(Sub);
    throw EServiceError(QStringLiteral("Service State unknown"));
}

QString WithoutSuffix(const QString& Name) {
    return Name.endsWith(cServiceSuffix, Qt::CaseInsensitive) ? Name.chopped(cServiceSuffix.size())
                                                                : Name;
}

} // namespace

// ---- TServiceInfo ----

TServiceInfo::TServiceInfo(TServiceManager* Manager, int32_t Index, const TSystemdUnitRow& Row)
    : FServiceManager(Manager), fIndex(Index), FServiceName(WithoutSuffix(Row.Name)),
      FDisplayName(Row.Description), FPath(Row.Path), FActiveState(Row.ActiveState),
      FSubState(Row.SubState) {}

void TServiceInfo::Query() {
    const QVariant active = FServiceManager->UnitProperty(FPath, cUnitInterface,
                                                          QStringLiteral("ActiveState"));
    if (!active.isValid()) throw EServiceError(QStringLiteral("Service not found"));
    FActiveState = active.toString();
    FSubState = FServiceManager->UnitProperty(FPath, cUnitInterface, QStringLiteral("SubState"))
                    .toString();
}

TServiceState TServiceInfo::State() {
    if (FLive) Query();
    return StateOf(FActiveState, FSubState);
}

TServiceAccepts TServiceInfo::ServiceAccept() {
    if (FLive) Query();
    // Every service can be stopped and is stopped at shut-down; none pauses.
    return TServiceAccepts(1u << saStop | 1u << saShutdown);
}

void TServiceInfo::QueryConfig() {
    FConfigQueried = true;
    const QString state =
        FServiceManager->UnitProperty(FPath, cUnitInterface, QStringLiteral("UnitFileState"))
            .toString();
    if (state.startsWith(u"masked"))
        FStartType = ssDisabled;
    else if (state.startsWith(u"enabled") || state == u"alias" || state.startsWith(u"linked"))
        FStartType = ssAutomatic;
    else
        FStartType = ssManual;
    FUserName =
        FServiceManager->UnitProperty(FPath, cServiceInterface, QStringLiteral("User")).toString();
    // ExecStart is a list of (path, argv, ignore errors, times, pid, status);
    // the first command's program is the binary.
    FBinaryPath.clear();
    const QVariant exec =
        FServiceManager->UnitProperty(FPath, cServiceInterface, QStringLiteral("ExecStart"));
    if (exec.canConvert<QDBusArgument>()) {
        const QDBusArgument argument = exec.value<QDBusArgument>();
        if (argument.currentType() == QDBusArgument::ArrayType) {
            argument.beginArray();
            if (!argument.atEnd()) {
                argument.beginStructure();
                QString path;
                argument >> path;
                FBinaryPath = path;
                // The rest of the structure is not needed.
                while (!argument.atEnd())
                    (void)argument.asVariant();
                argument.endStructure();
            }
            while (!argument.atEnd())
                (void)argument.asVariant();
            argument.endArray();
        }
    }
    FOwnProcess = true;
    FInteractive = false;
}

bool TServiceInfo::OwnProcess() {
    if (FLive || !FConfigQueried) QueryConfig();
    return FOwnProcess;
}

bool TServiceInfo::Interactive() {
    if (FLive || !FConfigQueried) QueryConfig();
    return FInteractive;
}

TServiceStartup TServiceInfo::StartType() {
    if (FLive || !FConfigQueried) QueryConfig();
    return FStartType;
}

QString TServiceInfo::BinaryPath() {
    if (FLive || !FConfigQueried) QueryConfig();
    return FBinaryPath;
}

QString TServiceInfo::UserName() {
    if (FLive || !FConfigQueried) QueryConfig();
    return FUserName;
}

int32_t TServiceInfo::DependentCount() {
    if (!FDependentsSearched) {
        FDependentsSearched = true;
        const QStringList names =
            FServiceManager->UnitProperty(FPath, cUnitInterface, QStringLiteral("RequiredBy"))
                .toStringList();
        for (const QString& name : names) {
            if (!name.endsWith(cServiceSuffix)) continue;
            try {
                FDependents.push_back(FServiceManager->GetServiceByName(name));
            } catch (const EServiceError&) {
                // A dependent unit that is not loaded is no service of the list.
            }
        }
    }
    return int32_t(FDependents.size());
}

TServiceInfo* TServiceInfo::Dependents(int32_t Index) {
    if (Index < 0 || Index >= DependentCount())
        throw EServiceError(QStringLiteral("Index out of bounds"));
    return FDependents[std::size_t(Index)];
}

void TServiceInfo::ServiceStart(bool Wait) {
    FServiceManager->CallManager(QStringLiteral("StartUnit"),
                                 {UnitName(), QStringLiteral("replace")});
    if (Wait) WaitFor(ssRunning);
}

void TServiceInfo::ServiceStop(bool Wait) {
    if (!(ServiceAccept() & 1u << saStop))
        throw EServiceError(QStringLiteral("Service cannot be Stopped"));
    FServiceManager->CallManager(QStringLiteral("StopUnit"), {UnitName(), QStringLiteral("replace")});
    if (Wait) WaitFor(ssStopped);
}

void TServiceInfo::ServicePause(bool /*Wait*/) {
    if (!(ServiceAccept() & 1u << saPauseContinue))
        throw EServiceError(QStringLiteral("Service cannot be paused"));
}

void TServiceInfo::ServiceContinue(bool /*Wait*/) {
    if (!(ServiceAccept() & 1u << saPauseContinue))
        throw EServiceError(QStringLiteral("Service cannot be continued"));
}

void TServiceInfo::WaitFor(TServiceState Wanted) {
    // systemd reports no progress of a pending change; it gives up on a
    // unit after its own time-out (90 s by default), and so do we.
    QDeadlineTimer deadline(100 * 1000);
    Query();
    while (StateOf(FActiveState, FSubState) != Wanted) {
        if (deadline.hasExpired())
            throw EServiceError(QStringLiteral("Service did not react within timeframe given"));
        QThread::msleep(100);
        Query();
    }
}

void TServiceInfo::SetState(TServiceState Target) {
    if (!FLive) Query();
    switch (StateOf(FActiveState, FSubState)) {
    case ssStartPending:
    case ssContinuePending:
        WaitFor(ssRunning);
        break;
    case ssStopPending:
        WaitFor(ssStopped);
        break;
    case ssPausePending:
        WaitFor(ssPaused);
        break;
    default:
        break;
    }
    const TServiceState now = StateOf(FActiveState, FSubState);
    switch (Target) {
    case ssStopped:
        if (now != ssStopped) ServiceStop(true);
        break;
    case ssRunning:
        if (now == ssStopped) ServiceStart(true);
        if (now == ssPaused) ServiceContinue(true);
        break;
    case ssPaused:
        if (now == ssStopped) {
            ServiceStart(true);
            try {
                ServicePause(true);
            } catch (...) {
                ServiceStop(true);
                throw;
            }
        } else if (now == ssRunning)
            ServicePause(true);
        break;
    default:
        throw EServiceError(QStringLiteral("Cannot set a transitional state in TServiceInfo."));
    }
}

void TServiceInfo::SetStartType(TServiceStartup Value) {
    QueryConfig();
    if (Value == FStartType) return;
    const QStringList units{UnitName()};
    if (FStartType == ssDisabled)
        FServiceManager->CallManager(QStringLiteral("UnmaskUnitFiles"), {units, false});
    if (Value == ssAutomatic)
        FServiceManager->CallManager(QStringLiteral("EnableUnitFiles"), {units, false, false});
    else if (Value == ssManual)
        FServiceManager->CallManager(QStringLiteral("DisableUnitFiles"), {units, false});
    else
        FServiceManager->CallManager(QStringLiteral("MaskUnitFiles"), {units, false, false});
    FServiceManager->CallManager(QStringLiteral("Reload"), {});
    FStartType = Value;
}

// ---- TServiceManager ----

TServiceManager::~TServiceManager() {
    SetActive(false);
}

void TServiceManager::SetActive(bool Value) {
    if (Value == Active()) return;
    if (!Value) {
        FServices.clear();
        QDBusConnection::disconnectFromBus(FConnectionName);
        FConnectionName.clear();
        return;
    }
    RegisterTypes();
    static std::atomic<int> counter{0};
    const QString name = QStringLiteral("fluvon-service-manager-%1").arg(++counter);
    const QDBusConnection connection = QDBusConnection::connectToBus(SystemBusAddress(), name);
    if (!connection.isConnected()) {
        const QString error = connection.lastError().message();
        QDBusConnection::disconnectFromBus(name);
        throw EServiceError(error.isEmpty() ? QStringLiteral("The service manager cannot be reached")
                                            : error);
    }
    FConnectionName = name;
    try {
        RebuildServicesList();
    } catch (...) {
        SetActive(false);
        throw;
    }
}

void TServiceManager::SetMachineName(const QString& Value) {
    if (Active()) throw EServiceError(QStringLiteral("Cannot change machine name while active"));
    FMachineName = Value;
}

void TServiceManager::SetAllowLocking(bool Value) {
    if (Active()) throw EServiceError(QStringLiteral("Cannot change allow locking while active"));
    FAllowLocking = Value;
}

QList<QVariant> TServiceManager::CallManager(const QString& Method,
                                             const QList<QVariant>& Arguments) const {
    if (!Active()) throw EServiceError(QStringLiteral("BuildServicesList only works when active"));
    QDBusMessage call = QDBusMessage::createMethodCall(
        QLatin1String(cSystemdService), QLatin1String(cSystemdPath), QLatin1String(cSystemdManager),
        Method);
    call.setArguments(Arguments);
    const QDBusMessage reply = QDBusConnection(FConnectionName).call(call, QDBus::Block, 25000);
    if (reply.type() != QDBusMessage::ReplyMessage) throw EServiceError(reply.errorMessage());
    return reply.arguments();
}

QVariant TServiceManager::UnitProperty(const QDBusObjectPath& Path, const QString& Interface,
                                       const QString& Name) const {
    if (!Active() || Path.path().isEmpty()) return {};
    QDBusMessage call = QDBusMessage::createMethodCall(
        QLatin1String(cSystemdService), Path.path(), QStringLiteral("org.freedesktop.DBus.Properties"),
        QStringLiteral("Get"));
    call << Interface << Name;
    const QDBusMessage reply = QDBusConnection(FConnectionName).call(call, QDBus::Block, 25000);
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) return {};
    const QVariant value = reply.arguments().constFirst();
    return value.canConvert<QDBusVariant>() ? value.value<QDBusVariant>().variant() : value;
}

void TServiceManager::RebuildServicesList() {
    if (!Active()) throw EServiceError(QStringLiteral("BuildServicesList only works when active"));
    FServices.clear();
    const QList<QVariant> reply = CallManager(QStringLiteral("ListUnits"), {});
    if (reply.isEmpty() || !reply.constFirst().canConvert<QDBusArgument>()) return;
    QList<TSystemdUnitRow> rows;
    reply.constFirst().value<QDBusArgument>() >> rows;
    for (const TSystemdUnitRow& row : rows)
        if (row.Name.endsWith(cServiceSuffix))
            FServices.push_back(
                std::make_unique<TServiceInfo>(this, int32_t(FServices.size()), row));
}

TServiceInfo* TServiceManager::GetService(int32_t Index) const {
    if (Index < 0 || Index >= ServiceCount()) throw EServiceError(QStringLiteral("Index out of bounds"));
    return FServices[std::size_t(Index)].get();
}

TServiceInfo* TServiceManager::GetServiceByName(const QString& Name) const {
    const QString wanted = WithoutSuffix(Name);
    for (const auto& service : FServices)
        if (service->ServiceName().compare(wanted, Qt::CaseInsensitive) == 0) return service.get();
    throw EServiceError(QStringLiteral("Service not found"));
}

void TServiceManager::SortByDisplayName() {
    std::stable_sort(FServices.begin(), FServices.end(), [](const auto& a, const auto& b) {
        return a->DisplayName().compare(b->DisplayName(), Qt::CaseSensitive) < 0;
    });
}

void TServiceManager::DeleteService(TServiceInfo* /*Service*/) {
    throw EServiceError(QStringLiteral("Not implemented"));
}

void TServiceManager::Lock() {
    // systemd keeps no lock of its unit database that a program could take.
    throw EServiceError(QStringLiteral("Locking of the service manager not allowed!"));
}

namespace Fluvon::ServiceManager {

TServiceManager* WinServices() {
    static const std::unique_ptr<TServiceManager> manager = std::make_unique<TServiceManager>();
    if (!manager->Active()) {
        try {
            manager->SetActive(true);
        } catch (const Exception&) {
            // No service manager on this computer (or none yet): an empty list.
        }
    }
    return manager.get();
}

} // namespace Fluvon::ServiceManager
