// The service manager against a fake systemd on a bus of the test's own
// (dbus-run-session): names ignoring case, states, start types, dependents,
// starting and stopping, and the refusals of what systemd lacks. Without a
// bus the list is empty and nothing raises.
#include "core/windows/Fluvon.ServiceManager.h"

#include "tests/TestChildProcess.h"
#include "tests/TestWait.h"

#include <gtest/gtest.h>

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusVariant>
#include <QDBusVirtualObject>
#include <QMap>
#include <QMutex>
#include <QProcess>
#include <QStandardPaths>
#include <QThread>

#include <cstdio>
#include <functional>

namespace {

const QString cUnitPrefix = QStringLiteral("/org/freedesktop/systemd1/unit/");

// systemd's manager and unit objects as far as the service manager asks.
class TFakeSystemd : public QDBusVirtualObject {
public:
    struct TUnit {
        QString Description;
        QString Active;
        QString Sub;
        QString FileState;
        QStringList RequiredBy;
    };

    TFakeSystemd() {
        qDBusRegisterMetaType<TSystemdUnitRow>();
        qDBusRegisterMetaType<QList<TSystemdUnitRow>>();
        fUnits[QStringLiteral("Winmgmt.service")] = {QStringLiteral("Windows Management"),
                                                     QStringLiteral("active"),
                                                     QStringLiteral("running"),
                                                     QStringLiteral("enabled"),
                                                     {QStringLiteral("ssh.service"),
                                                      QStringLiteral("multi-user.target")}};
        fUnits[QStringLiteral("ssh.service")] = {QStringLiteral("OpenBSD Secure Shell server"),
                                                 QStringLiteral("inactive"), QStringLiteral("dead"),
                                                 QStringLiteral("disabled"), {}};
        fUnits[QStringLiteral("dev-sda.device")] = {QStringLiteral("Disk"), QStringLiteral("active"),
                                                    QStringLiteral("plugged"), QString(), {}};
    }

    QString introspect(const QString&) const override { return {}; }

    bool handleMessage(const QDBusMessage& Message, const QDBusConnection& Connection) override {
        QMutexLocker lock(&fLock);
        const QString member = Message.member();
        if (Message.path() == u"/org/freedesktop/systemd1" &&
            Message.interface() == u"org.freedesktop.systemd1.Manager") {
            if (member == u"ListUnits") {
                QList<TSystemdUnitRow> rows;
                for (auto it = fUnits.cbegin(); it != fUnits.cend(); ++it) {
                    TSystemdUnitRow row;
                    row.Name = it.key();
                    row.Description = it->Description;
                    row.LoadState = QStringLiteral("loaded");
                    row.ActiveState = it->Active;
                    row.SubState = it->Sub;
                    row.Path = QDBusObjectPath(PathOf(it.key()));
                    row.JobPath = QDBusObjectPath(QStringLiteral("/"));
                    rows << row;
                }
                return Connection.send(Message.createReply(QVariant::fromValue(rows)));
            }
            if (member == u"StartUnit" || member == u"StopUnit") {
                const QString name = Message.arguments().value(0).toString();
                if (!fUnits.contains(name))
                    return Connection.send(Message.createErrorReply(
                        QStringLiteral("org.freedesktop.systemd1.NoSuchUnit"), name));
                TUnit& unit = fUnits[name];
                unit.Active = member == u"StartUnit" ? QStringLiteral("active") : QStringLiteral("inactive");
                unit.Sub = member == u"StartUnit" ? QStringLiteral("running") : QStringLiteral("dead");
                return Connection.send(Message.createReply(
                    QVariant::fromValue(QDBusObjectPath(QStringLiteral("/org/freedesktop/systemd1/job/1")))));
            }
        }
        if (Message.interface() == u"org.freedesktop.DBus.Properties" && member == u"Get" &&
            Message.path().startsWith(cUnitPrefix)) {
            const QString name = NameOf(Message.path());
            const QString property = Message.arguments().value(1).toString();
            if (!fUnits.contains(name))
                return Connection.send(Message.createErrorReply(
                    QStringLiteral("org.freedesktop.DBus.Error.UnknownObject"), name));
            const TUnit& unit = fUnits[name];
            QVariant value;
            if (property == u"ActiveState") value = unit.Active;
            else if (property == u"SubState") value = unit.Sub;
            else if (property == u"UnitFileState") value = unit.FileState;
            else if (property == u"RequiredBy") value = unit.RequiredBy;
            else if (property == u"User") value = QString();
            else
                return Connection.send(Message.createErrorReply(
                    QStringLiteral("org.freedesktop.DBus.Error.UnknownProperty"), property));
            return Connection.send(Message.createReply(QVariant::fromValue(QDBusVariant(value))));
        }
        return false;
    }

private:
    // systemd escapes every character but letters and digits as "_xx".
    static QString PathOf(const QString& Name) {
        QString path = cUnitPrefix;
        for (const char c : Name.toLatin1()) {
            if (std::isalnum(static_cast<unsigned char>(c)))
                path += QLatin1Char(c);
            else
                path += QStringLiteral("_%1").arg(int(static_cast<unsigned char>(c)), 2, 16, QLatin1Char('0'));
        }
        return path;
    }
    QString NameOf(const QString& Path) const {
        for (auto it = fUnits.cbegin(); it != fUnits.cend(); ++it)
            if (PathOf(it.key()) == Path) return it.key();
        return {};
    }

    QMutex fLock;
    QMap<QString, TUnit> fUnits;
};

// The checks, run inside the private bus; each failure is told on standard error.
int RunChecksOnFakeSystemd() {
    int failures = 0;
    const auto check = [&](bool Ok, const char* What) {
        if (!Ok) {
            std::fprintf(stderr, "failed: %s\n", What);
            ++failures;
        }
    };
    const auto raises = [&](const std::function<void()>& Call, const QString& Text, const char* What) {
        try {
            Call();
        } catch (const EServiceError& e) {
            if (e.Message() == Text) return;
            std::fprintf(stderr, "%s: raised \"%s\"\n", What, qPrintable(e.Message()));
            ++failures;
            return;
        }
        std::fprintf(stderr, "%s: did not raise\n", What);
        ++failures;
    };
    qputenv("DBUS_SYSTEM_BUS_ADDRESS", qgetenv("DBUS_SESSION_BUS_ADDRESS"));
    // The fake answers on a thread and a connection of its own, while the
    // checks below wait for its answers on this one.
    QThread thread;
    thread.start();
    QObject anchor;
    anchor.moveToThread(&thread);
    TFakeSystemd* fake = nullptr;
    bool registered = false;
    QMetaObject::invokeMethod(
        &anchor,
        [&] {
            fake = new TFakeSystemd;
            QDBusConnection bus =
                QDBusConnection::connectToBus(QDBusConnection::SessionBus, QStringLiteral("fake-systemd"));
            registered = bus.registerVirtualObject(QStringLiteral("/org/freedesktop/systemd1"), fake,
                                                   QDBusConnection::SubPath) &&
                         bus.registerService(QStringLiteral("org.freedesktop.systemd1"));
        },
        Qt::BlockingQueuedConnection);
    check(registered, "fake registered under systemd's name");

    TServiceManager* manager = Fluvon::ServiceManager::WinServices();
    check(manager->Active(), "active");
    check(manager->ServiceCount() == 2, "two services, no device");
    try {
        TServiceInfo* wmi = manager->GetServiceByName(QStringLiteral("winmgmt"));
        check(wmi->ServiceName() == u"Winmgmt", "name without suffix");
        check(wmi->DisplayName() == u"Windows Management", "display name");
        check(manager->GetServiceByName(QStringLiteral("WINMGMT.service")) == wmi, "suffix and case");
        check(wmi->State() == ssRunning, "running");
        check(wmi->StartType() == ssAutomatic, "enabled is automatic");
        check(wmi->DependentCount() == 1, "one dependent service");
        TServiceInfo* ssh = manager->GetServiceByName(QStringLiteral("SSH"));
        check(wmi->Dependents(0) == ssh, "the dependent");
        check(ssh->State() == ssStopped, "stopped");
        check(ssh->StartType() == ssManual, "disabled is manual");
        raises([&] { wmi->ServicePause(true); }, QStringLiteral("Service cannot be paused"), "pause");
        raises([&] { wmi->ServiceContinue(true); }, QStringLiteral("Service cannot be continued"),
               "continue");
        raises([&] { wmi->SetState(ssPaused); }, QStringLiteral("Service cannot be paused"),
               "pause by state");
        raises([&] { wmi->SetState(ssStartPending); },
               QStringLiteral("Cannot set a transitional state in TServiceInfo."), "pending target");
        raises([&] { manager->Lock(); },
               QStringLiteral("Locking of the service manager not allowed!"), "lock");
        raises([&] { manager->GetServiceByName(QStringLiteral("nope")); },
               QStringLiteral("Service not found"), "unknown name");
        raises([&] { manager->GetService(2); }, QStringLiteral("Index out of bounds"), "index");
        raises([&] { wmi->Dependents(1); }, QStringLiteral("Index out of bounds"), "dependent index");
        raises([&] { manager->SetMachineName(QStringLiteral("other")); },
               QStringLiteral("Cannot change machine name while active"), "machine name");
        ssh->SetLive(true);
        ssh->ServiceStart(true);
        check(ssh->State() == ssRunning, "started");
        ssh->SetState(ssStopped);
        check(ssh->State() == ssStopped, "stopped again");
        manager->SortByDisplayName();
        check(manager->GetService(0) == ssh, "sorted by display name");
    } catch (const Exception& e) {
        std::fprintf(stderr, "raised: %s\n", qPrintable(e.Message()));
        ++failures;
    }
    manager->SetActive(false);
    QMetaObject::invokeMethod(
        &anchor,
        [&] {
            QDBusConnection::disconnectFromBus(QStringLiteral("fake-systemd"));
            delete fake;
            anchor.moveToThread(QCoreApplication::instance()->thread());
        },
        Qt::BlockingQueuedConnection);
    thread.quit();
    thread.wait();
    return failures;
}

const TestChild::TRegistration gFakeSystemd("fake-systemd",
                                            [](const QStringList&) { return RunChecksOnFakeSystemd(); });

TEST(ServiceManager, ReadsAndControlsTheServicesOfAFakeSystemd) {
    const QString runner = QStandardPaths::findExecutable(QStringLiteral("dbus-run-session"));
    if (runner.isEmpty()) GTEST_SKIP() << "dbus-run-session (package dbus) is not installed";
    QProcess child;
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(runner, {QStringLiteral("--"), QCoreApplication::applicationFilePath(),
                         TestChild::cSwitch, QStringLiteral("fake-systemd")});
    ASSERT_TRUE(child.waitForStarted(TestWait::Deadline()));
    ASSERT_TRUE(child.waitForFinished(TestWait::Deadline(180000)));
    EXPECT_EQ(child.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(child.exitCode(), 0) << child.readAll().toStdString();
}

TEST(ServiceManager, WithoutABusNothingIsListedAndNothingRaises) {
    const QByteArray old = qgetenv("DBUS_SYSTEM_BUS_ADDRESS");
    qputenv("DBUS_SYSTEM_BUS_ADDRESS", "unix:path=/nonexistent/fluvon-test-bus");
    TServiceManager manager;
    EXPECT_THROW(manager.SetActive(true), EServiceError);
    EXPECT_FALSE(manager.Active());
    EXPECT_THROW(manager.RebuildServicesList(), EServiceError);
    TServiceManager* shared = nullptr;
    EXPECT_NO_THROW(shared = Fluvon::ServiceManager::WinServices());
    ASSERT_NE(shared, nullptr);
    EXPECT_EQ(shared->ServiceCount(), 0);
    EXPECT_THROW(shared->GetServiceByName(QStringLiteral("Winmgmt")), EServiceError);
    manager.SetMachineName(QStringLiteral("other"));
    EXPECT_EQ(manager.MachineName(), QStringLiteral("other"));
    if (old.isNull())
        qunsetenv("DBUS_SYSTEM_BUS_ADDRESS");
    else
        qputenv("DBUS_SYSTEM_BUS_ADDRESS", old);
}

} // namespace
