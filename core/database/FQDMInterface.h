// The contract every database data module keeps: its files (one ".CDS" table
// file per client data set, the lock file and the save log of the folder),
// the merge function installed by the update programs, and the common load
// and save protocol under the folder lock and the module-wide lock.
#pragma once

#include "base/declarations/BasicDecl.h"
#include "base/rtl/FileStamp.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

class TClientDataSet;
class TMultiReadExclusiveWriteSynchronizer;
enum tProtocol : uint8_t;

// The outcome of bringing a database folder to a newer release.
enum teDBUpdateStatus : uint8_t {
    dbuUndef,
    // The folder holds this release or a later one.
    dbuUptodate,
    // Installed; with CheckOnly: a newer release is available.
    dbuActualized,
    // Failed (the folder as it was), or user records without a merge function.
    dbuError,
    // The release's save log could not be read.
    dbuNotConnected
};

// Merges the user records of the database in Destination with the release in
// Source into Destination; aMessage receives a report.
using tDatabaseMergerFunction =
    std::function<bool(const QString& Destination, const QString& Source, QString& aMessage)>;

// Implemented by every database data module. A reference never owns the module.
class IFQDataModule {
public:
    // The folder loaded from; else the stored folder option (user, then machine).
    virtual QString GetDatabasePath() = 0;
    virtual QString GetDatabaseURL() = 0;
    virtual QString GetSaveLogName() = 0;
    virtual QString GetLockFileName() = 0;
    // Translated.
    virtual QString GetDatabaseName() = 0;
    // The table file names of the module's client data sets in component
    // order; the same list object on every call.
    virtual const QStringList& GetCDSNames() = 0;
    virtual QString GetMainCDSName() = 0;
    // Empty when the database has no user flag.
    virtual QString GetUserFlagName() = 0;
    virtual bool HasMergeFunction() = 0;
    // False, leaving aMessage alone, when no merge function is installed.
    virtual bool DatabaseMerger(const QString& Destination, const QString& Source,
                                QString& aMessage) = 0;
    virtual bool LoadDatabase(QString& APath, bool NoDialog, bool NoPoints, bool NoOpenDialog) = 0;
    virtual bool SaveDatabase(QString& APath, bool NoDialog, bool ParKelvo, bool WantLock,
                              bool NoPoints) = 0;
    // Releases the folder lock, if any; the lock file stays (empty).
    virtual void Unlock() = 0;

protected:
    ~IFQDataModule() = default;
};

// The open and save dialogs of a database: a folder is chosen, FileName names
// the main table file inside it as the marker.
struct TDBFileDialog {
    QString Title;
    QString FileName;
    QString InitialDir;
    QString DefaultExt = QStringLiteral("CDS");
    // "Caption|*.CDS|Caption|*.CDS".
    QString Filter = QStringLiteral("ClientDataSet|*.CDS");
    // From 1.
    int32_t FilterIndex = 1;
    // Save dialogs may name a folder that has no table file yet.
    bool MustExist = true;

    // Through the installed hook, else a folder dialog; on confirmation
    // FileName is the chosen folder followed by the marker's name.
    bool Execute();
};

namespace FQDMInterface {

// Replaces the dialogs (a fake in tests); an empty hook restores them.
using TDBFileDialogHook = std::function<bool(TDBFileDialog& Dialog)>;
void SetDBFileDialogHook(TDBFileDialogHook Hook);
// Whether a folder dialog can ask anybody: a hook is installed, or boxes are
// shown (YRKComCtrls::CanShowBox). Without, TDBFileDialog::Execute answers
// at once as cancelled.
bool CanAskForFolder();

// Whether the main table file in Folder holds a record whose user flag is
// exactly "U"; false without a flag name, without the file or on any error.
bool HasUserRecords(IFQDataModule& Module, const QString& Folder);

// Brings the database folder DatabasePath (empty: the module's folder) to the
// release in Source, a folder or, when it starts with "http" in any case, a
// download address; both end with a separator. The release is installed when
// its save log is later than the folder's (a folder without one is older
// than every release). The user's own records are kept by the module's merge
// function; without one a folder with user records is left alone. The
// release is copied or downloaded and checked in a private temporary folder
// first, the user's files are backed up, and the new files take the old
// ones' places only when every one of them is ready; on any failure the
// folder stays as it was. aMessage receives the report; with Silent the
// errors of the stamp comparison go into it instead of a message box.
// Protocol and the credentials go to the download client.
teDBUpdateStatus UpdateDatabase(IFQDataModule& DataModule, const QString& Source,
                                const QString& DatabasePath, bool CheckOnly, QString& aMessage,
                                bool Silent, tProtocol Protocol, const QString& UserName,
                                const QString& Password, const QString& Host);

// The reason the loaders give when the rows of a table of an older layout
// cannot be taken over into the current one (translated).
QString TransferFailedText();
// The message of a table file that a database cannot open or convert: the
// translated Head ("Die ... ist unvollstaendig") with ":", the file in
// "[%s] kann nicht geoeffnet werden." and the reason when there is one, each
// after Break, the line break of that database's messages.
QString IncompleteDatabaseText(const QString& Head, const QString& FileName,
                               const QString& Reason = QString(), QChar Break = u'\r');

// Whether Folder holds the databases that ship with the program
// (StrFunc::IsShippedDataFolder); a save into it is then refused, with an
// error box that says so. Every save of a database into a folder asks first.
bool RefuseShippedFolder(const QString& Folder);

// Writes every table to a temporary file beside its target, and only when
// all were written replaces the targets one by one; when one cannot be
// replaced, those replaced before it are put back, so that the folder holds
// either all old or all new tables. Error names the file and the reason. The
// files hold the tables as if their change logs were merged, except those of
// KeepChangeLogs, whose pending changes go into their files.
bool SaveTablesTogether(const std::vector<std::pair<TClientDataSet*, QString>>& Tables,
                        QString& Error, const std::vector<TClientDataSet*>& KeepChangeLogs = {});

// Reads every database of the program again whose files changed on disk since
// it was read (TFQDataModule::ReloadWhenChanged), unless a window holds the
// databases still; true when one was read again. Called where the program is
// about to list or read them for a person's choice.
bool ReloadChangedDatabases();

// Held by a window that reads the databases through cursors of its own (a
// selection window): made as the window opens, it reads the changed
// databases again first, then holds every database as it is until the
// window is gone, so that no table is read again under its cursors.
class TDatabaseReadHold {
public:
    TDatabaseReadHold();
    ~TDatabaseReadHold();
    TDatabaseReadHold(const TDatabaseReadHold&) = delete;
    TDatabaseReadHold& operator=(const TDatabaseReadHold&) = delete;
    // Whether any window holds the databases now.
    static bool Held();
};

} // namespace FQDMInterface

// The fixed facts of one database.
struct TFQDatabaseDescription {
    // "ZETA": lock file "ZETA.Loc", save log "ZETA.SAV".
    QString Tag;
    // German; translated when read.
    QString Name;
    QString MainCDSName;
    QString UserFlagName;
    teFQRegistryFields FolderOption = ofDefaultDB;
    // Title of the open dialog, German ("Berstscheibendatenbank oeffnen").
    QString OpenTitle;
    // Title of the save dialog, German; empty: the name + " speichern".
    QString SaveTitle;
    QString URL;
};

// Base of the database data modules: the state every module keeps (folder,
// lock handle and path, merge function) and the common protocol. The module's
// tables are its client data set children, in creation order.
class TFQDataModule : public QObject, public IFQDataModule {
    Q_OBJECT
public:
    TFQDataModule(TFQDatabaseDescription Description, TMultiReadExclusiveWriteSynchronizer& Sync,
                  QObject* Owner = nullptr);
    ~TFQDataModule() override;

    QString GetDatabasePath() override;
    QString GetDatabaseURL() override;
    QString GetSaveLogName() override;
    QString GetLockFileName() override;
    QString GetDatabaseName() override;
    const QStringList& GetCDSNames() override;
    QString GetMainCDSName() override;
    QString GetUserFlagName() override;
    bool HasMergeFunction() override;
    bool DatabaseMerger(const QString& Destination, const QString& Source,
                        QString& aMessage) override;
    bool LoadDatabase(QString& APath, bool NoDialog, bool NoPoints, bool NoOpenDialog) override;
    bool SaveDatabase(QString& APath, bool NoDialog, bool ParKelvo, bool WantLock,
                      bool NoPoints) override;
    void Unlock() override;

    const tDatabaseMergerFunction& DatabaseMergerFunction() const { return FMergeFunction; }
    void SetDatabaseMergerFunction(tDatabaseMergerFunction Value) {
        FMergeFunction = std::move(Value);
    }

    // Start-up load: no dialog when the folder is found.
    bool LoadDatabaseCheckDef(QString& APath, bool& SwitchedToDefault, bool NoOpenDialog);
    bool LoadDatabase(QString& APath, bool NoDialog, bool NoOpenDialog);
    // For an editor: with WantLock the folder lock is taken and cdsReadOnly
    // tells whether another program holds it.
    bool LoadDatabase(QString& APath, bool& cdsReadOnly, bool NoDialog, bool WantLock,
                      bool NoOpenDialog);
    bool DoLoadDatabase(QString& APath, bool& cdsReadOnly, bool& NoDialog, bool& SwitchedToDefault,
                        bool WantLock, bool NoOpenDialog);

    std::vector<TClientDataSet*> ClientDataSets() const;
    const TFQDatabaseDescription& Description() const { return FDescription; }
    TMultiReadExclusiveWriteSynchronizer& ThreadSync() { return FSync; }
    TDBFileDialog& OpenDialog() { return FOpenDialog; }
    TDBFileDialog& SaveDialog() { return FSaveDialog; }
    const QString& LockPath() const { return FLockPath; }
    int32_t LockHandle() const { return FLockHandle; }
    // Takes the lock file LockFileName (giving up the one held so far);
    // ReadOnly tells whether another program holds it.
    void TakeLock(const QString& LockFileName, bool& ReadOnly);

    // How the program reads the database again from its folder (no dialog;
    // APath the folder it came from): the program sets it for its own
    // databases; the editors, which write the files, and their private
    // instances have none. Setting one lists the module among those that
    // FQDMInterface::ReloadChangedDatabases looks at.
    using TReloadCall = std::function<bool(QString& APath)>;
    void SetReloadCall(TReloadCall Reload);
    // Whether a table file or the save log in the folder the tables were read
    // from was written, replaced or removed since they were read (by an
    // editor, the merger or another user of a shared folder); false for
    // tables that did not come from a folder.
    bool FilesChangedOnDisk() const;
    // Reads the tables again through the reload call when FilesChangedOnDisk,
    // and then emits Reloaded. Not without a reload call, while this module
    // holds the folder's lock (it is the one that writes the files) or while
    // one of its tables has changes not saved; true when it read them again.
    bool ReloadWhenChanged();

signals:
    // The tables were read again because their files had changed on disk:
    // lists filled from them are out of date.
    void Reloaded();

protected:
    // The loaders note the files of the folder just before they read them
    // (a file written during the read then counts as changed), a save after
    // it wrote them, and a load from the SQL server forgets them.
    void NoteFolderFiles(const QString& APath);
    void ForgetFolderFiles();
    // The files whose changes count: the table files and the save log.
    virtual QStringList StampedFiles();
    // Whether the module holds its folder's lock file.
    virtual bool HoldsFolderLock() const { return FLockHandle != -1; }

    // The folder of a load that did not go through DoLoadDatabase (SQL mode).
    void SetDatabasePath(const QString& Value) { FDatabasePath = Value; }
    // Loads every table from APath (showing its own messages); whether all loaded.
    virtual bool LoadTables(const QString& APath) = 0;
    // Writes every table into APath, all or none, as if the change logs were
    // merged; only a copy checked out of the SQL database writes its logs.
    virtual bool SaveTables(const QString& APath) = 0;
    // Called after every table was written; a checked-out copy keeps its logs.
    virtual void MergeChangeLogs() = 0;

    // The folder loaded from and the held lock, for modules whose load and
    // save go their own way.
    QString FDatabasePath;
    int32_t FLockHandle = -1;
    QString FLockPath;

private:
    TFQDatabaseDescription FDescription;
    TMultiReadExclusiveWriteSynchronizer& FSync;
    QStringList FCDSNames;
    tDatabaseMergerFunction FMergeFunction;
    TDBFileDialog FOpenDialog;
    TDBFileDialog FSaveDialog;
    TReloadCall FReloadCall;
    // The files of the folder as they were when the tables were read.
    std::vector<std::pair<QString, Rtl::TFileStamp>> FFolderFiles;
};
