// The merge of the users' own electric actuators into a new release of the
// electric-actuator database: the release is loaded into the process's
// electric-actuator database, the user's database folder into a private
// module under its lock; the series holding actuators flagged "U" are read
// into the exchange tables and converted into the release in merge mode,
// and the result replaces the database in the user's folder with the
// release's save log. Nothing is shown; the caller gets a flag and a message.
#pragma once

#include <QObject>
#include <QString>

#include <functional>
#include <memory>

class TDataModuleEActuator;

class TDMAVEmerge : public QObject {
    Q_OBJECT

public:
    explicit TDMAVEmerge(QObject* AOwner = nullptr);
    ~TDMAVEmerge() override;

    // Destination: the folder of the user's database; Source: the folder of
    // the new release, both ending with a separator. True when the merged
    // release was saved into Destination with the release's save log
    // (aMessage then empty); false with the reason in aMessage: one of the
    // four failure texts, or the warning lines of the user actuators that
    // could not be converted, when nothing is saved. The user's folder stays
    // locked until the save log is in place; Source is only read. The
    // process's electric-actuator database keeps the release, merged when it
    // got that far.
    bool AVEDatabaseMerger(const QString& Destination, const QString& Source, QString& aMessage);

    // Leaves exactly the series of the user's database that hold actuators
    // flagged "U" with a positive manufacturer number (all others negative)
    // and the actuators filtered to the user's.
    void MarkUserSeries();

    // The user's database while a merge runs.
    TDataModuleEActuator* aDMAVEDB() const { return fDMAVEDB.get(); }

    // Called after the merged release was saved into Destination and before
    // the release's save log is copied there.
    std::function<void()> BeforeSaveLogCopy;

private:
    std::unique_ptr<TDataModuleEActuator> fDMAVEDB;
};
