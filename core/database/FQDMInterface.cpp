#include "core/database/FQDMInterface.h"

#include "base/forms/YRKComCtrls.h"
#include "base/forms/YRKProcs.h"
#include "base/rtl/DBClient.h"
#include "base/rtl/ResourceString.h"
#include "base/rtl/SaveFile.h"
#include "base/rtl/Streams.h"
#include "base/rtl/SyncObjs.h"
#include "base/rtl/Translate.h"
#include "base/text/StrFuncFiles.h"
#include "core/database/CDS.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>

#include <algorithm>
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

bool HasUserRecords(IFQDataModule& Module, const QString& Folder) {
    const QString flag = Module.GetUserFlagName();
    if (flag.isEmpty()) return false;
    const QString file = DBClient::TableFileName(Folder, Module.GetMainCDSName());
    if (!QFileInfo::exists(file)) return false;
    try {
        TClientDataSet table;
        table.LoadFromFile(file);
        TField* field = table.FieldByName(flag);
        for (table.First(); !table.Eof(); table.Next())
            if (field->AsString() == QLatin1String("U")) return true;
    } catch (...) {
    }
    return false;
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
    cdsReadOnly = false;
    const QString previousLock = FLockPath;
    const QString newLock = APath + GetLockFileName();
    if (WantLock) {
        YRKProcs::GetAndSetLockDB(newLock, FLockPath, true, false, cdsReadOnly, FLockHandle);
        FLockPath = FLockHandle != -1 ? newLock : QString();
    }
    const bool loaded = LoadTables(APath);
    if (loaded || FDatabasePath.isEmpty()) FDatabasePath = APath;
    if (!loaded && WantLock) {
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
    if (target.isEmpty()) return false;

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
    return true;
}

void TFQDataModule::TakeLock(const QString& LockFileName, bool& ReadOnly) {
    TSyncWriteLocker lock(FSync);
    YRKProcs::GetAndSetLockDB(LockFileName, FLockPath, true, false, ReadOnly, FLockHandle);
    FLockPath = FLockHandle != -1 ? LockFileName : QString();
}

void TFQDataModule::Unlock() {
    if (FLockHandle == -1 || FLockPath.isEmpty()) return;
    bool readOnly = true;
    YRKProcs::GetAndSetLockDB(QString(), FLockPath, false, false, readOnly, FLockHandle);
    FLockHandle = -1;
    FLockPath.clear();
}
