// The merge of the users' own rupture discs into a new release of the
// rupture-disc database: the release is loaded into the process's
// rupture-disc database, the user's database folder into a private module
// under its lock; the series holding discs flagged "U" are read into the
// exchange tables and converted into the release in merge mode, with the
// user's nominal sizes and materials, and the result replaces the database
// in the user's folder. Nothing is shown; the caller gets a flag and a
// message.
#pragma once

#include <QObject>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>

class TClientDataSet;
class TDataModuleRuptureDiscsDB;

class TDMRDmerge : public QObject {
    Q_OBJECT

public:
    explicit TDMRDmerge(QObject* AOwner = nullptr);
    ~TDMRDmerge() override;

    // Destination: the folder of the user's database; Source: the folder of
    // the new release. True when the merged release was saved into
    // Destination (aMessage then empty); false with the reason in aMessage,
    // the user's folder then as it was unless the save itself failed. The
    // user's folder stays locked until the save has ended. The process's
    // rupture-disc database keeps the merged release, and the exchange data
    // stay in merge mode.
    bool RDDatabaseMerger(const QString& Destination, const QString& Source, QString& aMessage);

    // The series of the user's database below one row per manufacturer:
    // "SeriesID", "SeriesName", "Parent" (the manufacturer row's id as
    // text), "Import", "IsSeries".
    TClientDataSet* TreeCDS = nullptr;
    // The user's database while a merge runs.
    TDataModuleRuptureDiscsDB* aDMRDDB() const { return fDMRDDB.get(); }

    void InitTreeCDS();
    // Leaves exactly the series with user discs with a positive
    // manufacturer id and the discs filtered to the user discs; false when
    // the database has no user discs (nothing is then to be carried over).
    bool ShortImportDialog();
    // Converts every exchange series into the process's rupture-disc
    // database in merge mode, unattended; the number of series that failed
    // (each one taken back).
    int32_t ShortImportFromDMValves();

    // Called just before the merged release is saved into Destination.
    std::function<void()> BeforeSave;

private:
    std::unique_ptr<TDataModuleRuptureDiscsDB> fDMRDDB;
};
