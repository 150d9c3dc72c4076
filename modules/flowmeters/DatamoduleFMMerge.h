// The merge of the users' own series of averaging pitot tubes into a new
// release of the flow-meter database: the release is loaded into the
// process's flow-meter database, the series flagged "U" of the database in
// use (a folder or the SQL server) are carried into it, and the result
// replaces the database in use.
#pragma once

#include <QObject>
#include <QString>

class TClientDataSet;

class TDMFMmerge : public QObject {
    Q_OBJECT

public:
    explicit TDMFMmerge(QObject* AOwner = nullptr);
    ~TDMFMmerge() override;

    // Destination: the folder of the database in use, empty for the one on
    // the SQL server; Source: the folder of the new release. True when the
    // merged database was saved (aMessage then empty, or the log of the SQL
    // update); false with the reason in aMessage. Leaves the process's
    // flow-meter database loaded with the merged data.
    bool FMDatabaseMerger(const QString& Destination, const QString& Source, QString& aMessage);

    // The points (x, y) of one series on their way into the release.
    TClientDataSet* CDSxy = nullptr;
};
