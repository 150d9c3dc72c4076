/*
 * Runs the load and save protocol for tables that come either from the SQL server or from a folder
 * of files. StartSQLSetup creates the data set list and the mode controller and FinishSQLSetup
 * settles the mode; load, save and merge work through both objects, so they come after these two
 * calls. A load tries the server first in SQL mode and otherwise reads a folder, while a save
 * sends the updates or writes the files. FDatabasePath names the open folder, and FFileHandle and
 * FFileHandleName describe the single folder lock, so they change as a pair.
 */
#include "core/database/FQSQLDataModule.h"

#include "base/forms/YRKProcs.h"
#include "base/rtl/DBClient.h"
#include "base/rtl/SyncObjs.h"
#include "base/rtl/Translate.h"
#include "base/text/StrFuncFiles.h"
#include "core/database/CDS.h"
#include "core/database/DBScopes.h"
#include "core/database/dmSQLDB.h"
#include "core/database/uCDSFuncs.h"
#include "core/windows/UMainOptions.h"

#include <exception>

using DBScopes::THourglass;
using DBScopes::TOnExit;

TFQSQLDataModule::~TFQSQLDataModule() {
    Unlock();
    // The providers belong to the SQL data module and outlive the tables.
    if (FCDSFuncs) FCDSFuncs->ProvidersOff(false);
    // The controller was given a raw pointer to the data set list, so it has to go before the list
    // does.
    FDBFuncs.reset();
    FCDSFuncs.reset();
}

void TFQSQLDataModule::StartSQLSetup(TEFluvonModule Kind, TDataModuleSQL& SQL) {
    FCDSFuncs = std::make_unique<TCDSFuncs>(*this);
    // The callback and the connection pointer refer to SQL itself, so SQL has to outlive FDBFuncs.
    TDataModuleSQL* sql = &SQL;
    FDBFuncs = std::make_unique<TDBFuncs>(
        Kind, FCDSFuncs.get(), [sql] { return sql->ConnectToDB(); }, &sql->ADOConnection1());
}

void TFQSQLDataModule::FinishSQLSetup(bool Online) {
    FDBFuncs->FinalizeSetup();
    FDBFuncs->SetDBMode(UMainOptions::MainOptions()->UseSQLDB() && Online);
}

QString TFQSQLDataModule::GetDatabasePath() {
    // An empty path means that none is set yet. The looked-up one is returned without being
    // stored, so the next call looks again.
    if (!FDatabasePath.isEmpty()) return FDatabasePath;
    return CDS::CheckDBPath(QString(), Description().FolderOption, rrmUserAndLM);
}

const QStringList& TFQSQLDataModule::GetCDSNames() {
    // A flag rather than a test for an empty list marks the work as done. Tables added to the data
    // set list after the first call do not show up here.
    if (!FCDSNamesBuilt) {
        FCDSFuncs->GetCDSNames(FCDSNames);
        FCDSNamesBuilt = true;
    }
    return FCDSNames;
}

void TFQSQLDataModule::Unlock() {
    // A second call finds -1 and returns, so the destructor can call this whether or not the lock
    // has already been given up.
    if (FFileHandle == -1 || FFileHandleName.isEmpty()) return;
    bool readOnly = true;
    YRKProcs::GetAndSetLockDB(QString(), FFileHandleName, false, false, readOnly, FFileHandle);
    FFileHandle = -1;
    FFileHandleName.clear();
}

bool TFQSQLDataModule::DoLoadSQLDatabase(QString& APath, bool& cdsReadOnly, bool& NoDialog,
                                         bool& SwitchedToDefault, bool WantLock,
                                         bool NoOpenDialog) {
    TSyncWriteLocker lock(ThreadSync());
    // Declared after the lock: the language is chosen before it is released.
    const TOnExit language([this] {
        // The guard may run while another exception is unwinding, where a second one escaping
        // would end the program.
        try {
            CheckLanguage();
        } catch (...) {
        }
    });

    TDBFileDialog& dialog = OpenDialog();
    dialog.Title = Rtl::Translate(Description().OpenTitle);
    dialog.FileName = GetMainCDSName();
    dialog.InitialDir = APath;
    const QString oldFolder = FDatabasePath;
    FDatabasePath = APath;
    bool result = false;
    // Every way out that fails gives the previous folder back.
    const TOnExit folder([&] {
        if (result) return;
        // A failed first load has no previous folder and takes the dialog's start folder instead.
        FDatabasePath = !oldFolder.isEmpty() ? oldFolder : StrFunc::MakeFilePath(dialog.InitialDir);
    });
    FDBFuncs->SetCurrentDBMode();

    StrFunc::TFileDialogData search{GetMainCDSName(), APath};
    QString found = APath;
    bool exists = CDS::GetDBPathFromReg(search, found, NoDialog, SwitchedToDefault,
                                        Description().FolderOption);
    if (exists) dialog.InitialDir = found;
    FDBFuncs->CheckProviders();

    if (FDBFuncs->DBMode()) {
        // Cleared before the attempt, so a server load that throws stays marked as unsuccessful.
        FCDSFuncs->SetLoadSuccessful(false);
        if (FDBFuncs->LoadFromDB()) {
            result = true;
            SwitchedToDefault = false;
            FCDSFuncs->SetLoadSuccessful(true);
            exists = true;
            ForgetFolderFiles();
        }
    }
    if (NoOpenDialog && !exists) return false;

    // The mode is asked afresh. If it is off after a failed server load, the folder branch runs;
    // if it is still on, result stays false and no folder is read.
    if (FDBFuncs->DBMode()) {
        if (APath.isEmpty()) APath = StrFunc::MakeFilePath(dialog.InitialDir);
    } else {
        QString chosen;
        if (exists && NoDialog) {
            chosen = found;
        } else {
            if (!dialog.Execute() || dialog.FileName.isEmpty()) return false;
            // Only the folder part counts: "/data/a/b.cds" gives "/data/a/", while a bare "b.cds"
            // gives nothing and ends the load.
            const qsizetype slash = dialog.FileName.lastIndexOf(QLatin1Char('/'));
            chosen = slash < 0 ? QString() : dialog.FileName.left(slash + 1);
            if (chosen.isEmpty()) return false;
        }
        FCDSFuncs->SetLoadSuccessful(false);
        THourglass hourglass;
        APath = StrFunc::MakeFilePath(chosen);
        // The shipped databases are read, never locked or saved into.
        const bool shipped = StrFunc::IsShippedDataFolder(APath);
        cdsReadOnly = shipped;
        const bool lockIt = WantLock && !shipped;
        const QString oldLock = FFileHandleName;
        if (lockIt) {
            const QString newLock = APath + GetLockFileName();
            YRKProcs::GetAndSetLockDB(newLock, FFileHandleName, true, false, cdsReadOnly,
                                      FFileHandle);
            // The name is empty whenever the handle is -1, which Unlock and the restore below rely
            // on.
            FFileHandleName = FFileHandle != -1 ? newLock : QString();
        }
        // The exception is held back until the previous lock has been restored, then goes on to
        // the caller.
        std::exception_ptr failure;
        NoteFolderFiles(APath);
        try {
            result = LoadTables(APath);
        } catch (...) {
            result = false;
            failure = std::current_exception();
        }
        // The folder held before is no longer the one open.
        if (result && WantLock && shipped) Unlock();
        if (!result && lockIt) {
            // The new lock file goes, the lock held before comes back.
            bool readOnly = true;
            YRKProcs::GetAndSetLockDB(oldLock, FFileHandleName, false, true, readOnly, FFileHandle);
            FFileHandleName = FFileHandle != -1 ? oldLock : QString();
        }
        if (failure) std::rethrow_exception(failure);
    }
    if (result) {
        MergeChangeLog();
        FDatabasePath = APath;
        LoadSucceeded();
    }
    FCDSFuncs->SetLoadSuccessful(result);
    return result;
}

bool TFQSQLDataModule::SaveSQLDatabase(QString& APath, bool NoDialog, bool ParKelvo,
                                       bool WantLock) {
    // NoDialog counts only with a path. In SQL mode an empty path therefore leads to the save
    // dialog and not to UpdateDB.
    const bool noDialog = NoDialog && !APath.isEmpty();
    bool result = false;
    bool refused = false;
    // The editors read the result here, also after an exception.
    const TOnExit saveResult([&] {
        // A lock refusal reports no result at all, whereas a cancelled dialog, a shipped folder or
        // an exception reports false.
        if (!refused) FDBFuncs->SetSaveResult(result);
    });
    if (FDBFuncs->DBMode() && noDialog) {
        result = FDBFuncs->UpdateDB();
        return result;
    }
    if (!FCDSFuncs->SaveDialog(APath, noDialog, FDBFuncs->DBMode(), QString())) return false;
    if (FQDMInterface::RefuseShippedFolder(APath)) return false;
    if (WantLock) {
        // Starts as true, so the save goes on only if the lock call clears it.
        bool readOnly = true;
        const QString newLock = APath + GetLockFileName();
        YRKProcs::GetAndSetLockDB(newLock, FFileHandleName, false, false, readOnly, FFileHandle);
        FFileHandleName = FFileHandle != -1 ? newLock : QString();
        if (readOnly) {
            refused = true;
            return false;
        }
    }
    if (!SaveTables(APath)) return false;
    // Only now: a refused or failed save keeps the pending changes.
    MergeChangeLog();
    FDatabasePath = APath;
    result = true;
    if (ParKelvo) YRKProcs::SetTimeStampLog(APath + GetSaveLogName());
    NoteFolderFiles(APath);
    return result;
}

bool TFQSQLDataModule::HoldsFolderLock() const {
    return FFileHandle != -1;
}

bool TFQSQLDataModule::SaveTables(const QString& APath) {
    return FCDSFuncs->SaveToFile(APath, true);
}

// Merges in every state, unlike MergeChangeLog below, which leaves a checked-out copy alone.
void TFQSQLDataModule::MergeChangeLogs() {
    FCDSFuncs->MergeChangeLog();
}

void TFQSQLDataModule::MergeChangeLog() {
    // A checked-out copy keeps its changes for the check-in.
    if (FCDSFuncs->IsCheckedOut()) return;
    FCDSFuncs->MergeChangeLog();
}

void TFQSQLDataModule::SetLogChanges(bool Value) {
    FCDSFuncs->SetLogChanges(Value);
}
