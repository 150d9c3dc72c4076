// Base of the database modules that can run on the SQL server (flow meters,
// zeta values): their data set list and SQL-mode controller, and the load
// and save protocol they share: the server in SQL mode, otherwise the
// folder, with the folder lock and the checked-out copies of the server.
#pragma once

#include "core/database/FQDMInterface.h"
#include "core/database/uDBFuncs.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>

class TCDSFuncs;
class TDataModuleSQL;

class TFQSQLDataModule : public TFQDataModule {
    Q_OBJECT
public:
    using TFQDataModule::TFQDataModule;
    ~TFQSQLDataModule() override;

    QString GetDatabasePath() override;
    // The tables of the data set list, built once.
    const QStringList& GetCDSNames() override;
    void Unlock() override;

    // Not while the tables are a checked-out copy of the SQL database.
    void MergeChangeLog();
    void SetLogChanges(bool Value);

    int32_t FileHandle() const { return FFileHandle; }
    const QString& FileHandleName() const { return FFileHandleName; }
    QString LockFileName() { return GetLockFileName(); }
    TCDSFuncs* CDSFuncs() const { return FCDSFuncs.get(); }
    TDBFuncs* DBFuncs() const { return FDBFuncs.get(); }

    // Chooses the language the names show (the program's, else the
    // database's default, else English) and filters the name tables by it.
    virtual void CheckLanguage() = 0;

protected:
    // Once every table is declared: the data set list of the tables and the
    // controller of Kind on the connection of SQL. The module then moves
    // its shared tables to the sub list and gives the tables their
    // providers before FinishSQLSetup.
    void StartSQLSetup(TEFluvonModule Kind, TDataModuleSQL& SQL);
    // SQL mode on when the options switch the master switch and Online on.
    void FinishSQLSetup(bool Online);

    // The load behind all loads, under the write lock: from the server in
    // SQL mode (falling back to the folder), else from the folder found or
    // chosen (LoadTables). CheckLanguage runs on every way out.
    bool DoLoadSQLDatabase(QString& APath, bool& cdsReadOnly, bool& NoDialog,
                           bool& SwitchedToDefault, bool WantLock, bool NoOpenDialog);
    // In SQL mode without a dialog the changes go to the server; otherwise
    // the tables are written into the chosen folder.
    bool SaveSQLDatabase(QString& APath, bool NoDialog, bool ParKelvo, bool WantLock);
    bool SaveTables(const QString& APath) override;
    void MergeChangeLogs() override;
    bool HoldsFolderLock() const override;

    // After a load that succeeded, before the change logs are merged.
    virtual void LoadSucceeded() {}

    std::unique_ptr<TCDSFuncs> FCDSFuncs;
    std::unique_ptr<TDBFuncs> FDBFuncs;

private:
    int32_t FFileHandle = -1;
    QString FFileHandleName;
    QStringList FCDSNames;
    bool FCDSNamesBuilt = false;
};
