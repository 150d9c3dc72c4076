#include "core/database/FQDMInterface.h"

#include "base/forms/YRKComCtrls.h"
#include "base/forms/YRKProcs.h"
#include "base/rtl/DBClient.h"
#include "base/rtl/ResourceString.h"
#include "base/rtl/SaveFile.h"
#include "base/rtl/Streams.h"
#include "base/rtl/SyncObjs.h"
#include "base/rtl/Translate.h"
#include "base/text/StrFuncConvert.h"
#include "base/text/StrFuncFiles.h"
#include "core/database/CDS.h"
#include "core/windows/GetINetFile.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QPointer>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <algorithm>
#include <exception>
#include <memory>

namespace {

FQDMInterface::TDBFileDialogHook& DialogHook() {
    static FQDMInterface::TDBFileDialogHook hook;
    return hook;
}

// The folder of a file name, with a trailing separator; empty for a bare name.
QString FolderOf(const QString& FileName) {
    const qsizetype slash = FileName.lastIndexOf(QLatin1Char('/'));
    return slash < 0 ? QString() : FileName.left(slash + 1);
}

} // namespace

bool TDBFileDialog::Execute() {
    if (DialogHook()) return DialogHook()(*this);
    // Nobody is at the screen (the offscreen platform of an unattended run):
    // a dialog would wait for ever.
    if (!YRKComCtrls::CanShowBox()) return false;
    const QString marker = QFileInfo(FileName).fileName();
    QString start = InitialDir;
    if (start.isEmpty()) start = FolderOf(FileName);
    for (;;) {
        const QString folder = QFileDialog::getExistingDirectory(nullptr, Title, start);
        if (folder.isEmpty()) return false;
        const QString name = StrFunc::MakeFilePath(folder) + marker;
        if (MustExist && !QFileInfo::exists(DBClient::TableFileName(folder, marker))) {
            YRKComCtrls::YRKMessageDlg(
                Rtl::Format(Rtl::Translate(QStringLiteral("[%s] kann nicht geoeffnet werden.")),
                            {name}),
                mtError, {mbOK}, 0);
            start = folder;
            continue;
        }
        FileName = name;
        return true;
    }
}

namespace FQDMInterface {

void SetDBFileDialogHook(TDBFileDialogHook Hook) {
    DialogHook() = std::move(Hook);
}

bool CanAskForFolder() {
    return bool(DialogHook()) || YRKComCtrls::CanShowBox();
}

QString TransferFailedText() {
    return Rtl::Translate(QStringLiteral(
        "Die Daten der aelteren Version lassen sich nicht in das aktuelle Format uebernehmen."));
}

QString IncompleteDatabaseText(const QString& Head, const QString& FileName, const QString& Reason,
                               QChar Break) {
    QString text = Head + u':' + Break +
                   Rtl::Format(Rtl::Translate(QStringLiteral("[%s] kann nicht geoeffnet werden.")),
                               {FileName});
    if (!Reason.isEmpty()) text += Break + Reason;
    return text;
}

bool RefuseShippedFolder(const QString& Folder) {
    if (!StrFunc::IsShippedDataFolder(Folder)) return false;
    YRKComCtrls::YRKMessageDlg(
        Rtl::Format(Rtl::Translate(QStringLiteral(
                        "Der Ordner %s enthaelt die mitgelieferten Datenbanken und wird nicht "
                        "ueberschrieben. Bitte speichern Sie in einem anderen Ordner.")),
                    {Folder}),
        mtError, {mbOK}, 0);
    return true;
}

bool SaveTablesTogether(const std::vector<std::pair<TClientDataSet*, QString>>& Tables,
                        QString& Error, const std::vector<TClientDataSet*>& KeepChangeLogs) {
    std::vector<std::unique_ptr<TSaveFile>> files;
    try {
        for (const auto& [table, fileName] : Tables) {
            if (!table) continue;
            auto file = std::make_unique<TSaveFile>(fileName);
            TMemoryStream bytes;
            table->SaveToStream(bytes, std::find(KeepChangeLogs.begin(), KeepChangeLogs.end(),
                                                 table) != KeepChangeLogs.end());
            if (!file->Open() || !file->Write(bytes.Bytes())) {
                Error = fileName + QStringLiteral(": ") + file->ErrorString();
                return false; // the save files discard every temporary file
            }
            files.push_back(std::move(file));
        }
    } catch (const Exception& e) {
        Error = e.Message();
        return false;
    } catch (const std::exception& e) {
        Error = QString::fromLocal8Bit(e.what());
        return false;
    }
    // Every new file is complete; each replaces its old one in turn, and when
    // one cannot, those replaced before it are put back: the folder holds
    // either every old table or every new one.
    for (size_t i = 0; i < files.size(); ++i) {
        if (files[i]->Commit(true)) continue;
        Error = files[i]->FileName() + QStringLiteral(": ") + files[i]->ErrorString();
        for (size_t j = i; j-- > 0;)
            if (!files[j]->RestorePrevious())
                Error += QStringLiteral("\n") + files[j]->FileName() + QStringLiteral(": ") +
                         files[j]->ErrorString();
        return false;
    }
    for (auto& file : files)
        file->DropPrevious();
    return true;
}

namespace {

// The program's databases that can be read again, in the order their reload
// calls were set.
std::vector<QPointer<TFQDataModule>>& ReloadableModules() {
    static std::vector<QPointer<TFQDataModule>> modules;
    return modules;
}

int gReadHolds = 0;

} // namespace

bool ReloadChangedDatabases() {
    if (gReadHolds > 0) return false;
    bool any = false;
    // A copy: a reload may show a box, whose events may reach here again.
    const std::vector<QPointer<TFQDataModule>> modules = ReloadableModules();
    for (const QPointer<TFQDataModule>& module : modules)
        if (module && module->ReloadWhenChanged()) any = true;
    return any;
}

TDatabaseReadHold::TDatabaseReadHold() {
    ReloadChangedDatabases();
    ++gReadHolds;
}

TDatabaseReadHold::~TDatabaseReadHold() {
    --gReadHolds;
}

bool TDatabaseReadHold::Held() {
    return gReadHolds > 0;
}

} // namespace FQDMInterface

TFQDataModule::TFQDataModule(TFQDatabaseDescription Description,
                             TMultiReadExclusiveWriteSynchronizer& Sync, QObject* Owner)
    : QObject(Owner), FDescription(std::move(Description)), FSync(Sync) {
    FOpenDialog.FileName = FDescription.MainCDSName;
    FSaveDialog.FileName = FDescription.MainCDSName;
    FSaveDialog.MustExist = false;
}

TFQDataModule::~TFQDataModule() {
    Unlock();
}

QString TFQDataModule::GetDatabasePath() {
    if (!FDatabasePath.isEmpty()) return FDatabasePath;
    return CDS::CheckDBPath(QString(), FDescription.FolderOption, rrmUserAndLM);
}

QString TFQDataModule::GetDatabaseURL() {
    return Rtl::Translate(FDescription.URL);
}
QString TFQDataModule::GetSaveLogName() {
    return FDescription.Tag + QStringLiteral(".SAV");
}
QString TFQDataModule::GetLockFileName() {
    return FDescription.Tag + QStringLiteral(".Loc");
}
QString TFQDataModule::GetDatabaseName() {
    return Rtl::Translate(FDescription.Name);
}
QString TFQDataModule::GetMainCDSName() {
    return FDescription.MainCDSName;
}
QString TFQDataModule::GetUserFlagName() {
    return FDescription.UserFlagName;
}
bool TFQDataModule::HasMergeFunction() {
    return bool(FMergeFunction);
}

const QStringList& TFQDataModule::GetCDSNames() {
    FCDSNames.clear();
    for (TClientDataSet* cds : ClientDataSets())
        FCDSNames.append(cds->Name() + QStringLiteral(".CDS"));
    return FCDSNames;
}

std::vector<TClientDataSet*> TFQDataModule::ClientDataSets() const {
    std::vector<TClientDataSet*> result;
    for (QObject* child : children())
        if (auto* cds = qobject_cast<TClientDataSet*>(child)) result.push_back(cds);
    return result;
}

bool TFQDataModule::DatabaseMerger(const QString& Destination, const QString& Source,
                                   QString& aMessage) {
    if (!FMergeFunction) return false;
    return FMergeFunction(Destination, Source, aMessage);
}

bool TFQDataModule::LoadDatabase(QString& APath, bool NoDialog, bool /*NoPoints*/,
                                 bool NoOpenDialog) {
    return LoadDatabase(APath, NoDialog, NoOpenDialog);
}

bool TFQDataModule::LoadDatabaseCheckDef(QString& APath, bool& SwitchedToDefault,
                                         bool NoOpenDialog) {
    bool readOnly = false;
    bool noDialog = true;
    return DoLoadDatabase(APath, readOnly, noDialog, SwitchedToDefault, false, NoOpenDialog);
}

bool TFQDataModule::LoadDatabase(QString& APath, bool NoDialog, bool NoOpenDialog) {
    bool readOnly = false;
    return LoadDatabase(APath, readOnly, NoDialog, false, NoOpenDialog);
}

bool TFQDataModule::LoadDatabase(QString& APath, bool& cdsReadOnly, bool NoDialog, bool WantLock,
                                 bool NoOpenDialog) {
    bool switched = false;
    return DoLoadDatabase(APath, cdsReadOnly, NoDialog, switched, WantLock, NoOpenDialog);
}

bool TFQDataModule::DoLoadDatabase(QString& APath, bool& cdsReadOnly, bool& NoDialog,
                                   bool& SwitchedToDefault, bool WantLock, bool NoOpenDialog) {
    FOpenDialog.Title = Rtl::Translate(FDescription.OpenTitle.isEmpty()
                                           ? FDescription.Name + QStringLiteral(" oeffnen")
                                           : FDescription.OpenTitle);
    FOpenDialog.FileName = FDescription.MainCDSName;
    FOpenDialog.InitialDir = APath;

    StrFunc::TFileDialogData search{FDescription.MainCDSName, APath};
    QString found = APath;
    const bool exists = CDS::GetDBPathFromReg(search, found, NoDialog, SwitchedToDefault,
                                              FDescription.FolderOption);
    if (NoOpenDialog && !exists) return false;
    QString folder;
    if (exists && NoDialog) {
        folder = found;
    } else {
        if (exists) FOpenDialog.InitialDir = found;
        if (!FOpenDialog.Execute() || FOpenDialog.FileName.isEmpty()) return false;
        folder = FolderOf(FOpenDialog.FileName);
    }
    if (folder.isEmpty()) return false;

    TSyncWriteLocker lock(FSync);
    APath = StrFunc::MakeFilePath(folder);
    // The shipped databases are read, never locked or saved into: opened
    // from their folder, the database is read-only.
    const bool shipped = StrFunc::IsShippedDataFolder(APath);
    cdsReadOnly = shipped;
    const bool lockIt = WantLock && !shipped;
    const QString previousLock = FLockPath;
    const QString newLock = APath + GetLockFileName();
    if (lockIt) {
        YRKProcs::GetAndSetLockDB(newLock, FLockPath, true, false, cdsReadOnly, FLockHandle);
        FLockPath = FLockHandle != -1 ? newLock : QString();
    }
    NoteFolderFiles(APath);
    const bool loaded = LoadTables(APath);
    if (loaded || FDatabasePath.isEmpty()) FDatabasePath = APath;
    // The folder held before is no longer the one open.
    if (loaded && WantLock && shipped) Unlock();
    if (!loaded && lockIt) {
        // Give the new folder back and hold the previous one again.
        bool readOnly = true;
        YRKProcs::GetAndSetLockDB(previousLock, FLockPath, false, true, readOnly, FLockHandle);
        FLockPath = FLockHandle != -1 ? previousLock : QString();
    }
    return loaded;
}

bool TFQDataModule::SaveDatabase(QString& APath, bool NoDialog, bool ParKelvo, bool WantLock,
                                 bool /*NoPoints*/) {
    FSaveDialog.Title =
        FDescription.SaveTitle.isEmpty()
            ? Rtl::Format(Rtl::Translate(QStringLiteral("%s speichern")), {GetDatabaseName()})
            : Rtl::Translate(FDescription.SaveTitle);
    if (!APath.isEmpty()) FSaveDialog.FileName = StrFunc::MakeFilePath(APath) + GetMainCDSName();
    if (!(NoDialog && !APath.isEmpty()) && !FSaveDialog.Execute()) return false;
    const QString target = FolderOf(FSaveDialog.FileName);
    if (target.isEmpty() || FQDMInterface::RefuseShippedFolder(target)) return false;

    TSyncWriteLocker lock(FSync);
    APath = target;
    // A folder named without the dialog may not exist yet; one that cannot be
    // made fails at its lock or its first file.
    QDir().mkpath(APath);
    if (WantLock) {
        bool readOnly = true;
        const QString newLock = APath + GetLockFileName();
        YRKProcs::GetAndSetLockDB(newLock, FLockPath, false, false, readOnly, FLockHandle);
        FLockPath = FLockHandle != -1 ? newLock : QString();
        if (readOnly) return false;
    }
    // The files hold the merged state; the logs in memory are merged only
    // now, so that a refused or failed save keeps the pending changes.
    if (!SaveTables(APath)) return false;
    MergeChangeLogs();
    FDatabasePath = APath;
    if (ParKelvo) YRKProcs::SetTimeStampLog(APath + GetSaveLogName());
    // The folder holds what the tables hold.
    NoteFolderFiles(APath);
    return true;
}

void TFQDataModule::TakeLock(const QString& LockFileName, bool& ReadOnly) {
    TSyncWriteLocker lock(FSync);
    YRKProcs::GetAndSetLockDB(LockFileName, FLockPath, true, false, ReadOnly, FLockHandle);
    FLockPath = FLockHandle != -1 ? LockFileName : QString();
}

void TFQDataModule::SetReloadCall(TReloadCall Reload) {
    FReloadCall = std::move(Reload);
    auto& modules = FQDMInterface::ReloadableModules();
    std::erase_if(modules, [this](const QPointer<TFQDataModule>& m) { return !m || m == this; });
    if (FReloadCall) modules.emplace_back(this);
}

QStringList TFQDataModule::StampedFiles() {
    QStringList names = GetCDSNames();
    names.append(GetSaveLogName());
    return names;
}

void TFQDataModule::NoteFolderFiles(const QString& APath) {
    FFolderFiles.clear();
    if (APath.isEmpty()) return;
    const QString folder = StrFunc::MakeFilePath(APath);
    for (const QString& name : StampedFiles()) {
        const QString file = DBClient::TableFileName(folder, name);
        FFolderFiles.emplace_back(file, Rtl::StampOf(file));
    }
}

void TFQDataModule::ForgetFolderFiles() {
    FFolderFiles.clear();
}

bool TFQDataModule::FilesChangedOnDisk() const {
    for (const auto& [file, stamp] : FFolderFiles)
        if (Rtl::StampOf(file) != stamp) return true;
    return false;
}

bool TFQDataModule::ReloadWhenChanged() {
    if (!FReloadCall || HoldsFolderLock() || !FilesChangedOnDisk()) return false;
    // A folder whose database is gone (removed, or not there for the moment)
    // leaves the tables in memory as they are.
    if (!QFileInfo::exists(DBClient::TableFileName(FDatabasePath, GetMainCDSName()))) return false;
    // Changes of its own to a table it saves would be lost.
    const QStringList& files = GetCDSNames();
    for (TClientDataSet* table : ClientDataSets())
        if (table->Active() && table->ChangeCount() > 0 &&
            files.contains(table->Name() + QStringLiteral(".CDS"), Qt::CaseInsensitive))
            return false;
    QString path = FDatabasePath;
    if (!FReloadCall(path)) return false;
    emit Reloaded();
    return true;
}

void TFQDataModule::Unlock() {
    if (FLockHandle == -1 || FLockPath.isEmpty()) return;
    bool readOnly = true;
    YRKProcs::GetAndSetLockDB(QString(), FLockPath, false, false, readOnly, FLockHandle);
    FLockHandle = -1;
    FLockPath.clear();
}

// ---- Update to a newer release ----

namespace {

QString ExceptionText(std::exception_ptr Error) {
    try {
        std::rethrow_exception(Error);
    } catch (const Exception& e) {
        return e.Message();
    } catch (const std::exception& e) {
        return QString::fromLocal8Bit(e.what());
    } catch (...) {
        return QStringLiteral("Unknown error");
    }
}

QString DBText(const char16_t* Text, IFQDataModule& Module) {
    return Rtl::Format(Rtl::Translate(QString::fromUtf16(Text)), {Module.GetDatabaseName()});
}
QString UpdateFailedText(IFQDataModule& Module) {
    return DBText(u"Fehler bei der Aktualisierung der %s.", Module);
}
QString CopyFailedText(IFQDataModule& Module) {
    return DBText(u"Fehler beim Kopieren der %s.", Module);
}
QString UserExtendedText(IFQDataModule& Module) {
    return DBText(u"Die %s wurde benutzerseitig erweitert.", Module);
}

void ShowError(const QString& Text) {
    YRKComCtrls::YRKMessageDlg(Text, mtError, {mbOK}, 0);
}

bool IsHttpSource(const QString& Source) {
    return Source.left(4).compare(QLatin1String("http"), Qt::CaseInsensitive) == 0;
}

// The release stamp in the first line of a save log's text; raises when
// there is none.
TDateTime ParseStamp(const QStringList& Lines) {
    return StrFunc::StrToDateTimeGerman(Lines.value(0).trimmed());
}

QStringList ReadLines(const QString& FileName) {
    QFile file(FileName);
    if (!file.open(QIODevice::ReadOnly))
        throw Exception(Rtl::Format(QStringLiteral("%s: %s"), {FileName, file.errorString()}));
    return Rtl::AnsiDecode(file.readAll()).split(QRegularExpression(QStringLiteral("\r?\n")));
}

// Whether a readable main table holds a record flagged "U"; an unreadable one
// is an error (Error holds the reason), a missing one holds no user records.
enum class TUserRecords : uint8_t { None, Some, Unreadable };

TUserRecords CheckUserRecords(IFQDataModule& Module, const QString& Folder, QString& Error) {
    const QString flag = Module.GetUserFlagName();
    if (flag.isEmpty()) return TUserRecords::None;
    const QString file = DBClient::TableFileName(Folder, Module.GetMainCDSName());
    if (!QFileInfo::exists(file)) return TUserRecords::None;
    try {
        TClientDataSet table;
        table.LoadFromFile(file);
        // A main table without the flag column (the pipe classes) holds no
        // records of the user.
        TField* field = table.FindField(flag);
        if (!field) return TUserRecords::None;
        for (table.First(); !table.Eof(); table.Next())
            if (field->AsString() == QLatin1String("U")) return TUserRecords::Some;
        return TUserRecords::None;
    } catch (...) {
        Error = Rtl::Format(QStringLiteral("%s: %s"),
                            {QFileInfo(file).fileName(), ExceptionText(std::current_exception())});
        return TUserRecords::Unreadable;
    }
}

// The files of a database folder that an update reads and writes: the save
// log and every table file.
QStringList DatabaseFiles(IFQDataModule& Module) {
    return QStringList{Module.GetSaveLogName()} + Module.GetCDSNames();
}

// Copies the files Names from one folder into another, which is private to
// the update (a temporary folder): nobody else writes there, so no lock is
// taken. With OnlyExisting a file missing in From is skipped; otherwise it is
// a failure, as is any file that cannot be copied. Error names the file.
bool CopyFiles(const QString& From, const QString& To, const QStringList& Names, bool OnlyExisting,
               QString& Error) {
    for (const QString& name : Names) {
        const QString source = DBClient::TableFileName(From, name);
        if (!QFileInfo(source).isFile()) {
            if (OnlyExisting) continue;
            Error = Rtl::Format(Rtl::Translate(QStringLiteral("[%s] kann nicht geoeffnet werden.")),
                                {source});
            return false;
        }
        const QString target = To + name;
        QFile::remove(target);
        QFile file(source);
        if (!file.copy(target)) {
            Error = Rtl::Format(QStringLiteral("%s: %s"), {source, file.errorString()});
            return false;
        }
    }
    return true;
}

// Checks that every table file of Folder is one the table codec reads and
// that the save log holds a stamp, before any of them replaces a file of the
// user.
bool CheckFiles(IFQDataModule& Module, const QString& Folder, QString& Error) {
    QString current;
    try {
        current = Module.GetSaveLogName();
        ParseStamp(ReadLines(Folder + current));
        for (const QString& name : Module.GetCDSNames()) {
            current = name;
            if (!QFileInfo::exists(Folder + name)) continue;
            TClientDataSet table;
            table.LoadFromFile(Folder + name);
        }
        return true;
    } catch (...) {
        Error = Rtl::Format(Rtl::Translate(QStringLiteral("[%s] kann nicht geoeffnet werden.")),
                            {current}) +
                u'\r' + ExceptionText(std::current_exception());
        return false;
    }
}

// Puts the files Names of From in the places of those of the user's folder To,
// all or none: each new file is written completely beside its target first,
// and only then do they replace the targets one after the other; when one
// cannot, those replaced before it are put back. A file of Names missing in
// From stays as it is in To. Restored tells, after a failure, whether To holds
// its old files again.
bool SwapInFiles(const QString& From, const QString& To, const QStringList& Names, QString& Error,
                 bool& Restored) {
    Restored = true;
    std::vector<std::unique_ptr<TSaveFile>> files;
    std::vector<QString> madeWritable;
    const auto undoWritable = [&madeWritable] {
        for (const QString& name : madeWritable)
            YRKProcs::SetFileReadOnly(name, true);
    };
    for (const QString& name : Names) {
        QFile source(From + name);
        if (!source.exists()) continue;
        const QString target = DBClient::TableFileName(To, name);
        // A read-only file of the user is replaced like the others.
        if (QFileInfo::exists(target) && YRKProcs::FileIsReadOnly(target)) {
            if (!YRKProcs::SetFileReadOnly(target, false)) {
                Error = Rtl::Format(QStringLiteral("%s: read-only"), {target});
                undoWritable();
                return false;
            }
            madeWritable.push_back(target);
        }
        auto file = std::make_unique<TSaveFile>(target);
        if (!source.open(QIODevice::ReadOnly)) {
            Error =
                Rtl::Format(QStringLiteral("%s: %s"), {source.fileName(), source.errorString()});
            undoWritable();
            return false;
        }
        if (!file->Open() || !file->Write(source.readAll())) {
            Error = Rtl::Format(QStringLiteral("%s: %s"), {target, file->ErrorString()});
            undoWritable();
            return false;
        }
        files.push_back(std::move(file));
    }
    for (size_t i = 0; i < files.size(); ++i) {
        if (files[i]->Commit(true)) continue;
        Error =
            Rtl::Format(QStringLiteral("%s: %s"), {files[i]->FileName(), files[i]->ErrorString()});
        for (size_t j = i; j-- > 0;)
            if (!files[j]->RestorePrevious()) Restored = false;
        undoWritable();
        return false;
    }
    for (auto& file : files)
        file->DropPrevious();
    return true;
}

// The lock of the user's folder, held while its files are backed up and
// replaced or restored. A lock file that the update had to make is removed
// again when it ends; one that was there is left empty, as every holder
// leaves it.
class TUpdateLock {
public:
    explicit TUpdateLock(const QString& LockFileName)
        : fFileName(LockFileName), fMade(!QFileInfo::exists(LockFileName)) {
        bool readOnly = true;
        YRKProcs::GetAndSetLockDB(fFileName, QString(), false, false, readOnly, fHandle);
    }
    ~TUpdateLock() { Release(); }
    TUpdateLock(const TUpdateLock&) = delete;
    TUpdateLock& operator=(const TUpdateLock&) = delete;

    bool Held() const { return fHandle != -1; }

private:
    void Release() {
        if (fHandle == -1) return;
        bool readOnly = true;
        YRKProcs::GetAndSetLockDB(QString(), fFileName, false, fMade, readOnly, fHandle);
        fHandle = -1;
    }

    QString fFileName;
    bool fMade;
    int32_t fHandle = -1;
};

QString FolderPath(const QTemporaryDir& Dir) {
    return StrFunc::MakeFilePath(Dir.path());
}

// Installs the release in the temporary folder Release into the user's
// folder Target. The user's files are backed up under the folder's lock;
// with user records the merge function works on a copy of them, and the
// merged or the released files replace the user's only when every one is
// ready. When that replacement fails part-way, the user's files are put
// back; a backup that could not be put back is kept and named in aMessage.
bool ReplaceDatabaseFiles(IFQDataModule& Module, QString& aMessage, const QString& Release,
                          const QString& Target) {
    const QStringList names = DatabaseFiles(Module);
    QTemporaryDir backup;
    if (!backup.isValid()) {
        aMessage = UpdateFailedText(Module) + u'\r' + backup.errorString();
        return false;
    }
    // Nobody else writes into the folder from the backup until the new
    // files are in, or the old ones are back.
    TUpdateLock lock(Target + Module.GetLockFileName());
    if (!lock.Held()) {
        aMessage = UpdateFailedText(Module);
        return false;
    }
    QString error;
    if (!CopyFiles(Target, FolderPath(backup), names, true, error)) {
        aMessage = CopyFailedText(Module) + u'\r' + error;
        return false;
    }

    // The files that are to replace the user's.
    QString ready = Release;
    QTemporaryDir work;
    switch (CheckUserRecords(Module, FolderPath(backup), error)) {
    case TUserRecords::Unreadable:
        aMessage = UpdateFailedText(Module) + u'\r' + error;
        return false;
    case TUserRecords::None:
        break;
    case TUserRecords::Some: {
        // Records the user added since the first look.
        if (!Module.HasMergeFunction()) {
            aMessage = UserExtendedText(Module);
            return false;
        }
        // The merge function combines a copy of the user's files with the
        // release: whatever it writes before it fails never reaches them.
        if (!work.isValid()) {
            aMessage = UpdateFailedText(Module) + u'\r' + work.errorString();
            return false;
        }
        ready = FolderPath(work);
        if (!CopyFiles(FolderPath(backup), ready, names, true, error)) {
            aMessage = CopyFailedText(Module) + u'\r' + error;
            return false;
        }
        QString report;
        bool merged = false;
        try {
            merged = Module.DatabaseMerger(ready, Release, report);
        } catch (...) {
            merged = false;
            report = ExceptionText(std::current_exception());
        }
        // The new release stamp.
        if (merged)
            merged = CopyFiles(Release, ready, {Module.GetSaveLogName()}, false, error);
        else
            error = report;
        if (merged) merged = CheckFiles(Module, ready, error);
        if (!merged) {
            aMessage = UpdateFailedText(Module) + u'\r' + UserExtendedText(Module);
            if (!error.isEmpty()) aMessage += u'\r' + error;
            return false;
        }
        aMessage = UserExtendedText(Module);
        // What the merge decided on its own (a valve kept without its size)
        // goes into the log with the result.
        if (!report.isEmpty()) aMessage += u'\r' + report;
        break;
    }
    }

    bool restored = true;
    if (SwapInFiles(ready, Target, names, error, restored)) return true;
    aMessage = CopyFailedText(Module) + u'\r' + error;
    if (!restored) {
        // The files put aside could not all be put back: put the backup's in
        // their places, and when even that fails keep it for the user.
        bool again = true;
        QString restoreError;
        if (!SwapInFiles(FolderPath(backup), Target, names, restoreError, again)) {
            backup.setAutoRemove(false);
            aMessage += u'\r' +
                        Rtl::Format(Rtl::Translate(QStringLiteral(
                                        "Die gesicherten Dateien liegen im Verzeichnis %s.")),
                                    {QDir::toNativeSeparators(backup.path())}) +
                        u'\r' + restoreError;
        }
    }
    return false;
}

bool DownloadDatabaseFiles(IFQDataModule& Module, QString& aMessage, const QString& Address,
                           const QString& UserName, const QString& Password, const QString& Host,
                           tProtocol Protocol, const QString& Target) {
    QString error;
    bool done = false;
    try {
        tINetDownload download;
        download.SetProtocol(Protocol);
        download.SetUserName(UserName);
        download.SetPassword(Password);
        download.SetURLHost2(Host);
        const QString saveLog = Module.GetSaveLogName();
        download.SetFileURL(Address + saveLog);
        download.SetFileName(Target + saveLog);
        // The installation's identifiers are not sent.
        download.EnableTracing(YRKProcs::GetVersionBuildNo(), QString(), QString(), QString());
        done = download.DownloadToFile();
        download.DisableTracing();
        for (const QString& name : Module.GetCDSNames()) {
            if (!done) break;
            download.SetFileURL(Address + name);
            download.SetFileName(Target + name);
            done = download.DownloadToFile();
        }
        if (!done) error = download.ErrorMessage();
    } catch (...) {
        done = false;
        error = ExceptionText(std::current_exception());
    }
    if (done) return true;
    aMessage = Rtl::Translate(QStringLiteral("Keine Verbindung zum Download-Server moeglich."));
    ShowError(aMessage + u'\r' + error);
    return false;
}

// The release stamps of Source and of the user's folder.
teDBUpdateStatus CompareReleaseStamps(IFQDataModule& Module, const QString& Source,
                                      const QString& DatabasePath, const QString& UserName,
                                      const QString& Password, const QString& Host,
                                      tProtocol Protocol, bool Silent, QString& aMessage) {
    const QString saveLog = Module.GetSaveLogName();
    const auto fail = [&](teDBUpdateStatus Status, const QString& Error) {
        aMessage = UpdateFailedText(Module);
        if (Silent)
            aMessage += u'\r' + Error;
        else
            ShowError(aMessage + u'\r' + Error);
        return Status;
    };
    QStringList release;
    QString error;
    bool read = false;
    if (Source.isEmpty()) {
        error = Rtl::Format(Rtl::Translate(QStringLiteral("[%s] kann nicht geoeffnet werden.")),
                            {saveLog});
    } else if (IsHttpSource(Source)) {
        tINetDownload download;
        download.SetProtocol(Protocol);
        download.SetUserName(UserName);
        download.SetPassword(Password);
        download.SetURLHost2(Host);
        download.DisableTracing();
        download.SetFileURL(Source + saveLog);
        TStringList lines;
        read = download.GetANSIText(lines);
        if (read)
            release = lines.ToQStringList();
        else
            error = download.ErrorMessage();
    } else {
        const QString file = DBClient::TableFileName(Source, saveLog);
        if (!QFileInfo(file).isFile()) {
            error = Rtl::Format(Rtl::Translate(QStringLiteral("[%s] kann nicht geoeffnet werden.")),
                                {file});
        } else {
            try {
                release = ReadLines(file);
                read = true;
            } catch (...) {
                error = ExceptionText(std::current_exception());
            }
        }
    }
    if (!read) return fail(dbuNotConnected, error);

    try {
        const TDateTime releaseStamp = ParseStamp(release);
        TDateTime localStamp = 0;
        const QString local = DBClient::TableFileName(DatabasePath, saveLog);
        if (QFileInfo::exists(local)) {
            const QStringList lines = ReadLines(local);
            try {
                localStamp = ParseStamp(lines);
            } catch (...) {
                localStamp = 0;
            }
        }
        return localStamp >= releaseStamp ? dbuUptodate : dbuActualized;
    } catch (...) {
        return fail(dbuError, ExceptionText(std::current_exception()));
    }
}

} // namespace

namespace FQDMInterface {

bool HasUserRecords(IFQDataModule& Module, const QString& Folder) {
    QString error;
    return CheckUserRecords(Module, Folder, error) == TUserRecords::Some;
}

teDBUpdateStatus UpdateDatabase(IFQDataModule& DataModule, const QString& Source,
                                const QString& DatabasePath, bool CheckOnly, QString& aMessage,
                                bool Silent, tProtocol Protocol, const QString& UserName,
                                const QString& Password, const QString& Host) {
    aMessage.clear();
    try {
        QString folder = DatabasePath.isEmpty() ? DataModule.GetDatabasePath() : DatabasePath;
        if (folder.isEmpty()) {
            aMessage = UpdateFailedText(DataModule);
            return dbuError;
        }
        folder = StrFunc::MakeFilePath(folder);
        // The release never replaces the databases that ship with the program.
        if (StrFunc::IsShippedDataFolder(folder)) {
            aMessage = UpdateFailedText(DataModule) + u'\r' +
                       Rtl::Format(Rtl::Translate(QStringLiteral(
                                       "Der Ordner %s enthaelt die mitgelieferten Datenbanken.")),
                                   {folder});
            return dbuError;
        }
        const bool http = IsHttpSource(Source);
        QString source = Source;
        if (http && !source.endsWith(u'/')) source += u'/';
        if (!http && !source.isEmpty()) source = StrFunc::MakeFilePath(source);

        const teDBUpdateStatus stamps = CompareReleaseStamps(
            DataModule, source, folder, UserName, Password, Host, Protocol, Silent, aMessage);
        if (stamps == dbuUptodate) {
            aMessage = DBText(u"Ihre %s ist auf dem aktuellen Stand.", DataModule);
            return dbuUptodate;
        }
        if (stamps != dbuActualized) return stamps;

        QString error;
        switch (CheckUserRecords(DataModule, folder, error)) {
        case TUserRecords::Unreadable:
            aMessage = UpdateFailedText(DataModule) + u'\r' + error;
            return dbuError;
        case TUserRecords::Some:
            if (!DataModule.HasMergeFunction()) {
                aMessage = UserExtendedText(DataModule);
                return dbuError;
            }
            break;
        case TUserRecords::None:
            break;
        }
        if (CheckOnly) {
            aMessage = DBText(u"Eine neuere %s steht zur Verfuegung.", DataModule);
            return dbuActualized;
        }

        QTemporaryDir release;
        if (!release.isValid()) {
            aMessage = UpdateFailedText(DataModule) + u'\r' + release.errorString();
            return dbuError;
        }
        const QString releaseFolder = FolderPath(release);
        bool ready = false;
        if (http) {
            ready = DownloadDatabaseFiles(DataModule, aMessage, source, UserName, Password, Host,
                                          Protocol, releaseFolder);
        } else {
            ready = CopyFiles(source, releaseFolder, DatabaseFiles(DataModule), false, error);
            if (!ready) aMessage = CopyFailedText(DataModule) + u'\r' + error;
        }
        if (ready) {
            ready = CheckFiles(DataModule, releaseFolder, error);
            if (!ready) aMessage = UpdateFailedText(DataModule) + u'\r' + error;
        }
        if (!ready) return dbuError;
        if (!ReplaceDatabaseFiles(DataModule, aMessage, releaseFolder, folder)) return dbuError;
        const QString previous = aMessage;
        aMessage = DBText(u"Die %s wurde erfolgreich aktualisiert.", DataModule);
        if (!previous.isEmpty()) aMessage += u' ' + previous;
        return dbuActualized;
    } catch (...) {
        // Whatever raised, the update reports a failure, never a success.
        aMessage = UpdateFailedText(DataModule) + u'\r' + ExceptionText(std::current_exception());
        return dbuError;
    }
}

} // namespace FQDMInterface
