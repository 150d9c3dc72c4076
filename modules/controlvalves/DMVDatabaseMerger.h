// The merge of the users' own valves into a new release of the valve
// database: the release is loaded into the process's valve database, the
// series holding valves flagged "U" of the database in use (a folder or the
// SQL server) are read into the exchange tables and converted into the
// release in merge mode, and the result replaces the database in use.
#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

#include <memory>

class TClientDataSet;
class TDataModuleVDB;

class TDMVDatabaseMerger : public QObject {
    Q_OBJECT

public:
    explicit TDMVDatabaseMerger(QObject* AOwner = nullptr);
    ~TDMVDatabaseMerger() override;

    // Destination: the folder of the database in use, empty for the one on
    // the SQL server; Source: the folder of the new release. True when the
    // merged release was saved (aMessage then the decisions the merge took
    // on its own, one a line, or the log of the SQL update); false with the
    // reason in aMessage. The process's valve
    // database keeps the merged release.
    bool VDatabaseMerger(const QString& Destination, const QString& Source, QString& aMessage);

    // The series of the database in use below one row per manufacturer:
    // "SeriesID", "SeriesName", "Parent" (the manufacturer row's id as
    // text), "Import", "IsSeries".
    TClientDataSet* TreeCDS = nullptr;
    // The database in use while a merge runs.
    TDataModuleVDB* aDMVDB() const { return fDMVDB.get(); }

    void InitTreeCDS();
    // Leaves exactly the series with user valves with a positive
    // manufacturer id and the valves filtered to the user valves; false when
    // the database has no user valves (nothing is then to be carried over).
    bool ShortImportDialog();
    // Converts every exchange series into the process's valve database in
    // merge mode, unattended: no question and no dialog.
    void ShortImportFromDMValves();
    // What the last conversion decided on its own (Decisions of the conversion).
    const QStringList& Decisions() const { return fDecisions; }

private:
    std::unique_ptr<TDataModuleVDB> fDMVDB;
    QStringList fDecisions;
};
