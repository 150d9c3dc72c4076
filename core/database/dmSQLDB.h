// The SQL data modules of the four databases that can live on an SQL server:
// each holds the connection and the fixed list of its SQL tables, one per
// client data set, named after it followed by "Tbl".
#pragma once

#include "core/database/SQLConnection.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

class TSQLProvider;

// Base of the SQL data modules.
class TDataModuleSQL : public QObject {
    Q_OBJECT
public:
    // DataSetNames: the client data sets mirrored, in order.
    TDataModuleSQL(const QStringList& DataSetNames, QObject* Owner = nullptr);
    ~TDataModuleSQL() override;

    TSQLConnection& ADOConnection1() { return fConnection; }
    // Opens the connection; raises ESQLError on failure.
    bool ConnectToDB();
    // The SQL tables, in the order of the data sets.
    const QStringList& TableNames() const { return fTables; }
    // The table of a data set of the list ("ZetaValue" -> "ZetaValueTbl");
    // raises EFQInternal for any other name.
    QString TableName(const QString& DataSetName) const;
    // A provider of the module for that table, owned by the module.
    TSQLProvider* Provider(const QString& DataSetName, const QString& KeyFields);

private:
    TSQLConnection fConnection;
    QStringList fTables;
    std::vector<std::unique_ptr<TSQLProvider>> fProviders;
};

// Substances.
class TDataModuleSQLPro : public TDataModuleSQL {
    Q_OBJECT
public:
    explicit TDataModuleSQLPro(QObject* Owner = nullptr);
};

// Zeta values.
class TDataModuleSQLZeta : public TDataModuleSQL {
    Q_OBJECT
public:
    explicit TDataModuleSQLZeta(QObject* Owner = nullptr);
};

// Control valves.
class TDataModuleSQLVDB : public TDataModuleSQL {
    Q_OBJECT
public:
    explicit TDataModuleSQLVDB(QObject* Owner = nullptr);
};

// Flow meters.
class TDataModuleSQLFMDB : public TDataModuleSQL {
    Q_OBJECT
public:
    explicit TDataModuleSQLFMDB(QObject* Owner = nullptr);
};

namespace dmSQLDB {
// The singletons, created on first use and left to the end of the process.
TDataModuleSQLPro* DataModuleSQLPro();
TDataModuleSQLZeta* DataModuleSQLZeta();
TDataModuleSQLVDB* DataModuleSQLVDB();
TDataModuleSQLFMDB* DataModuleSQLFMDB();
} // namespace dmSQLDB
