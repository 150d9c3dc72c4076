// The services of the computer, as the service manager (systemd, over the
// system bus) lists them: their names, states and start types, started,
// stopped and enabled. What systemd has no counterpart for (pausing a
// service, locking the service database) is refused with an exception.
#pragma once

#include "base/rtl/Exceptions.h"

#include <QDBusArgument>
#include <QDBusObjectPath>
#include <QList>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>
#include <vector>

enum TServiceState : uint8_t {
    ssStopped,
    ssStartPending,
    ssStopPending,
    ssRunning,
    ssContinuePending,
    ssPausePending,
    ssPaused
};
enum TServiceAccept : uint8_t { saStop, saPauseContinue, saShutdown };
using TServiceAccepts = uint8_t; // bit n for member n
enum TServiceStartup : uint8_t { ssAutomatic, ssManual, ssDisabled };

// One row of systemd's unit list (ListUnits, signature "(ssssssouso)").
struct TSystemdUnitRow {
    QString Name;
    QString Description;
    QString LoadState;
    QString ActiveState;
    QString SubState;
    QString Following;
    QDBusObjectPath Path;
    uint32_t JobId = 0;
    QString JobType;
    QDBusObjectPath JobPath;
};
QDBusArgument& operator<<(QDBusArgument& Argument, const TSystemdUnitRow& Row);
const QDBusArgument& operator>>(const QDBusArgument& Argument, TSystemdUnitRow& Row);
Q_DECLARE_METATYPE(TSystemdUnitRow)

class TServiceManager;

class EServiceError : public Exception {
public:
    using Exception::Exception;
};

class TServiceInfo {
public:
    TServiceInfo(TServiceManager* Manager, int32_t Index, const TSystemdUnitRow& Row);

    int32_t Index() const { return fIndex; }
    // The unit's name without ".service".
    const QString& ServiceName() const { return FServiceName; }
    const QString& DisplayName() const { return FDisplayName; }
    // Re-query before each read.
    bool Live() const { return FLive; }
    void SetLive(bool Value) { FLive = Value; }

    TServiceState State();
    TServiceAccepts ServiceAccept();
    bool OwnProcess();
    bool Interactive();
    TServiceStartup StartType();
    QString BinaryPath();
    QString UserName();
    // The services that need this one (systemd's RequiredBy).
    int32_t DependentCount();
    TServiceInfo* Dependents(int32_t Index);

    void Query();
    void ServiceStart(bool Wait);
    void ServiceStop(bool Wait);
    void ServicePause(bool Wait);
    void ServiceContinue(bool Wait);
    void WaitFor(TServiceState State);
    void SetState(TServiceState State);
    void SetStartType(TServiceStartup Value);

private:
    void QueryConfig();
    QString UnitName() const { return FServiceName + QStringLiteral(".service"); }

    TServiceManager* FServiceManager;
    int32_t fIndex;
    QString FServiceName;
    QString FDisplayName;
    QDBusObjectPath FPath;
    QString FActiveState;
    QString FSubState;
    bool FLive = false;
    std::vector<TServiceInfo*> FDependents;
    bool FDependentsSearched = false;
    bool FConfigQueried = false;
    bool FOwnProcess = true;
    bool FInteractive = false;
    TServiceStartup FStartType = ssManual;
    QString FBinaryPath;
    QString FUserName;
};

class TServiceManager {
public:
    TServiceManager() = default;
    ~TServiceManager();
    TServiceManager(const TServiceManager&) = delete;
    TServiceManager& operator=(const TServiceManager&) = delete;

    bool Active() const { return !FConnectionName.isEmpty(); }
    // Connects to the system bus ($DBUS_SYSTEM_BUS_ADDRESS, else the
    // standard socket) and lists the services; raises when that fails.
    void SetActive(bool Value);
    const QString& MachineName() const { return FMachineName; }
    void SetMachineName(const QString& Value);
    bool AllowLocking() const { return FAllowLocking; }
    void SetAllowLocking(bool Value);

    void RebuildServicesList();
    int32_t ServiceCount() const { return int32_t(FServices.size()); }
    TServiceInfo* GetService(int32_t Index) const;
    // Ignoring case; raises "Service not found".
    TServiceInfo* GetServiceByName(const QString& Name) const;
    void SortByDisplayName();
    void DeleteService(TServiceInfo* Service);
    // systemd has no lock of its service database: always refused.
    void Lock();
    void Unlock() {}

    // A call to systemd's manager; raises the bus's error text.
    QList<QVariant> CallManager(const QString& Method, const QList<QVariant>& Arguments) const;
    // A property of a unit object; an invalid variant when it cannot be read.
    QVariant UnitProperty(const QDBusObjectPath& Path, const QString& Interface,
                          const QString& Name) const;

private:
    QString FConnectionName;
    QString FMachineName;
    bool FAllowLocking = false;
    std::vector<std::unique_ptr<TServiceInfo>> FServices;
};

namespace Fluvon::ServiceManager {

inline constexpr const char* cSystemdService = "org.freedesktop.systemd1";
inline constexpr const char* cSystemdPath = "/org/freedesktop/systemd1";
inline constexpr const char* cSystemdManager = "org.freedesktop.systemd1.Manager";

// The process's manager, activated and listed; without a service manager
// it lists nothing (activation is tried again on the next call).
TServiceManager* WinServices();

} // namespace Fluvon::ServiceManager
