// The merge of the users' own resistance values into a new release of the
// zeta-value database: the release is loaded into the process's zeta-value
// database, the user values of the database in use (a folder or the SQL
// server) are carried into it by their English group and value names, and
// the result replaces the database in use.
#pragma once

#include <QObject>
#include <QString>

class TDMResMerge : public QObject {
    Q_OBJECT

public:
    explicit TDMResMerge(QObject* AOwner = nullptr);
    ~TDMResMerge() override;

    // Destination: the folder of the database in use, empty for the one on
    // the SQL server; Source: the folder of the new release (both end with
    // the path separator). True when the merged database was written;
    // aMessage then holds the log of a server write and one line for each
    // user value left out and each save log not copied. False with the
    // reason in aMessage, nothing written.
    bool ResDatabaseMerger(const QString& Destination, const QString& Source, QString& aMessage);
};
