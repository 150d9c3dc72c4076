// The merge of the users' own safety valves into a new release of the
// safety-valve database: the release is loaded into the process's
// safety-valve database, the user's database folder into a private module
// under its lock; the series holding valves flagged "U" are read into the
// exchange tables and converted into the release in merge mode, with the
// user's sizes, pressure classes and materials, and the result replaces the
// database in the user's folder. Nothing is shown; the caller gets a flag
// and a message.
#pragma once

#include <QObject>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>

class TClientDataSet;
class TDataModuleSIVDB;

class TDMSIVDatabaseMerger : public QObject {
    Q_OBJECT

public:
    explicit TDMSIVDatabaseMerger(QObject* AOwner = nullptr);
    ~TDMSIVDatabaseMerger() override;

    // Destination: the folder of the user's database; Source: the folder of
    // the new release. True when the merged release was saved into
    // Destination (aMessage then empty); false with the reason in aMessage,
    // the user's folder then as it was unless the save itself failed. The
    // user's folder stays locked until the save has ended. The process's
    // safety-valve database keeps the merged release.
    bool SIVDatabaseMerger(const QString& Destination, const QString& Source, QString& aMessage);

    // The series of the user's database below one row per manufacturer:
    // "SeriesID", "SeriesName", "Parent" (the manufacturer row's id as
    // text), "Import", "IsSeries".
    TClientDataSet* TreeCDS = nullptr;
    // The user's database while a merge runs.
    TDataModuleSIVDB* aDMSIVDB() const { return fDMSIVDB.get(); }

    void InitTreeCDS();
    // Leaves exactly the series with user valves with a positive
    // manufacturer id and the valves filtered to the user valves; false when
    // the database has no user valves (nothing is then to be carried over).
    bool ShortImportDialog();
    // Converts every exchange series into the process's safety-valve
    // database in merge mode, unattended; the number of series that failed
    // (each one taken back).
    int32_t ShortImportFromDMValves();

    // Called just before the merged release is saved into Destination.
    std::function<void()> BeforeSave;

private:
    std::unique_ptr<TDataModuleSIVDB> fDMSIVDB;
};
