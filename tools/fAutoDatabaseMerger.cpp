/*
 * Runs one unattended update of the user's databases from a release folder and records it in a
 * text log. Setting the source folder starts everything: the setter settles the folder, asking for
 * it if need be, and calls Run, so the destination must be set before it. Run opens the log
 * through SetSaveLogPath, passes over Databases() twice, first to see what the release carries and
 * then to update, and writes the log by leaving the log folder. The log lines exist in memory only
 * while Run is working. RunProgram wraps this for the command line and turns the error flag into
 * an exit code.
 */
#include "tools/fAutoDatabaseMerger.h"

#include "base/forms/FProgress.h"
#include "base/forms/YRKComCtrls.h"
#include "base/forms/fCustomProgress.h"
#include "base/rtl/DateUtils.h"
#include "base/rtl/ResourceString.h"
#include "base/rtl/Translate.h"
#include "base/text/StrFuncFiles.h"
#include "core/database/CDS.h"
#include "core/database/DMAVActuator.h"
#include "core/database/DMActValve.h"
#include "core/database/DMElAct.h"
#include "core/database/DMMatDB.h"
#include "core/database/DMRuptureDiscsDB.h"
#include "core/database/DMSiVDB.h"
#include "core/database/FQDMInterface.h"
#include "core/database/cdsZeta.h"
#include "core/database/dmFMDB.h"
#include "core/database/dmValveDB.h"
#include "core/substances/CDSSubstances.h"
#include "core/windows/dmLanguage.h"
#include "base/forms/YRKProcs.h"
#include "base/rtl/DBClient.h"
#include "base/rtl/Classes.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QRegularExpression>

#include <cstdio>

using YRKComCtrls::YRKMessageDlg;

namespace {

// Uses the locale's 8-bit encoding, as a terminal expects, and flushes at once so that the text is
// out before a message box or the program's end.
void ToStandardError(const QString& Text) {
    const QByteArray bytes = Text.toLocal8Bit() + '\n';
    std::fputs(bytes.constData(), stderr);
    std::fflush(stderr);
}

// One hook shared by all forms of the process. As a static inside the function it is built on
// first use, so it can be set before any form exists.
TFormFluvonAutoDatabaseMerger::TSaveDialogHook& SaveDialogHook() {
    static TFormFluvonAutoDatabaseMerger::TSaveDialogHook hook;
    return hook;
}

} // namespace

TFormFluvonAutoDatabaseMerger::TFormFluvonAutoDatabaseMerger(QWidget* Parent)
    : QWidget(Parent), fProgramPath(QCoreApplication::applicationDirPath()) {
    setObjectName(QStringLiteral("FormFluvonAutoDatabaseMerger"));
}

TFormFluvonAutoDatabaseMerger::~TFormFluvonAutoDatabaseMerger() = default;

QString TFormFluvonAutoDatabaseMerger::LogName() {
    return QStringLiteral("DataBaseUpdateLog.txt");
}

void TFormFluvonAutoDatabaseMerger::SetSaveDialogHook(TSaveDialogHook Hook) {
    SaveDialogHook() = std::move(Hook);
}

// The list is built once, but each entry holds a function that looks its instance up at every
// call. A data module made after the first call, such as the languages made by RunProgram, is
// therefore still found, and callers must check for null each time.
const std::vector<TFormFluvonAutoDatabaseMerger::TDatabase>&
TFormFluvonAutoDatabaseMerger::Databases() {
    // The languages first: the names of the other databases depend on them.
    static const std::vector<TDatabase> list{
        {"DataModuleLanguages",
         [] { return static_cast<IFQDataModule*>(dmLanguage::DataModuleLanguages()); }},
        {"CDSSubstance", [] { return static_cast<IFQDataModule*>(CDSSubstances::CDSSubstance()); }},
        {"DataModuleMatDB", [] { return static_cast<IFQDataModule*>(DMMatDB::DataModuleMatDB()); }},
        {"DataModuleVDB", [] { return static_cast<IFQDataModule*>(dmValveDB::DataModuleVDB()); }},
        {"DataModuleSIVDB", [] { return static_cast<IFQDataModule*>(DMSiVDB::DataModuleSIVDB()); }},
        {"DataModuleFMDB", [] { return static_cast<IFQDataModule*>(dmFMDB::DataModuleFMDB()); }},
        {"DataModuleRuptureDiscsDB",
         [] { return static_cast<IFQDataModule*>(DMRuptureDiscsDB::DataModuleRuptureDiscsDB()); }},
        {"DataModuleActValve",
         [] { return static_cast<IFQDataModule*>(DMActValve::DataModuleActValve()); }},
        {"DataModuleAVActuator",
         [] { return static_cast<IFQDataModule*>(DMAVActuator::DataModuleAVActuator()); }},
        {"DataModuleEActuator",
         [] { return static_cast<IFQDataModule*>(DMElAct::DataModuleEActuator()); }},
        {"DataModuleMaterial",
         [] { return static_cast<IFQDataModule*>(CDS::DataModuleMaterial()); }},
        {"DataModuleZeta", [] { return static_cast<IFQDataModule*>(cdsZeta::DataModuleZeta()); }},
    };
    return list;
}

// An empty value stays empty instead of going through MakeFilePath, because Run and UpdateDatabase
// test for emptiness to choose the program's folder for the log and each database's own folder for
// the data.
void TFormFluvonAutoDatabaseMerger::SetDestPath(const QString& Value) {
    fDestPath = Value.isEmpty() ? QString() : StrFunc::MakeFilePath(Value);
}

// A cancelled dialog returns before Run and leaves the source path empty, so HasRun and Errors
// keep their earlier values.
void TFormFluvonAutoDatabaseMerger::SetSourcePath(const QString& Value) {
    fSourcePath = Value.isEmpty() ? QString() : StrFunc::MakeFilePath(Value);
    if (fSourcePath.isEmpty()) {
        QString folder;
        if (!AskForSourcePath(folder) || folder.isEmpty()) return;
        fSourcePath = StrFunc::MakeFilePath(folder);
    }
    Run();
}

bool TFormFluvonAutoDatabaseMerger::AskForSourcePath(QString& Folder) {
    fCouldNotAsk = !FQDMInterface::CanAskForFolder();
    if (fCouldNotAsk) return false;
    TDBFileDialog dialog;
    dialog.Title = Rtl::Translate(QStringLiteral("Quelldatenbanken oeffnen"));
    dialog.FileName.clear();
    dialog.InitialDir.clear();
    dialog.DefaultExt = QStringLiteral("CDS");
    dialog.Filter = QStringLiteral("ClientDataSet|*.CDS");
    dialog.MustExist = true;
    if (!dialog.Execute()) return false;
    // Without a marker name the dialog gives the folder alone.
    Folder = dialog.FileName;
    return true;
}

// Needs a log, so it may be called only during a run. Line and flag are set together, which keeps
// the exit code in step with the log.
void TFormFluvonAutoDatabaseMerger::AddError(const QString& Line) {
    fLog->append(Line);
    fErrors = true;
}

void TFormFluvonAutoDatabaseMerger::Run() {
    fLog = std::make_unique<QStringList>();
    fErrors = false;
    fHasRun = true;
    // Starts as true because SetSaveLogPath combines the result of each write into it; a single
    // failed write makes it false for the rest of the run.
    fLogWritten = true;
    fLogFileName.clear();
    // A run begins with no log folder, so that the heading is always written.
    fSaveLogPath.clear();
    SetSaveLogPath(fDestPath.isEmpty() ? fProgramPath : fDestPath);

    if (QFileInfo(fSourcePath).isDir()) {
        fLog->append(Rtl::Translate(QStringLiteral("Quellordner: ")) + fSourcePath);
        fLog->append(QStringLiteral(" "));
        // A folder that carries no database at all is no release: each
        // database then reports why it cannot be updated from it.
        fReleaseCarriesAny = false;
        // This pass must finish before any update, since UpdateDatabase decides by its result. If
        // only the fourth database is delivered, the first three must already be known as left out
        // of a real release, not treated as belonging to an empty folder.
        for (const TDatabase& database : Databases())
            if (IFQDataModule* module = database.Module())
                fReleaseCarriesAny = fReleaseCarriesAny || ReleaseCarries(*module);
        for (const TDatabase& database : Databases())
            if (IFQDataModule* module = database.Module()) UpdateDatabase(*module);
    } else {
        AddError(Rtl::Format(
            Rtl::Translate(QStringLiteral("Fehler: Der Quellordner %s existiert nicht.")),
            {fSourcePath}));
    }

    // Folder and lines are copied first, because leaving the folder switches fSaveLogPath to the
    // program's folder and refills fLog from the log found there. With 10 older lines in the log,
    // fRunStart is 10 and the copy holds only what this run added.
    const QString folder = fSaveLogPath;
    const QStringList runLines = fLog->mid(fRunStart);
    // Leaving the log folder writes the log there.
    SetSaveLogPath(QString());
    if (fLogWritten)
        fLogFileName = folder + LogName();
    else
        SaveLogAs(folder, runLines);
    if (fErrors) {
        const QString text = Rtl::Format(
            Rtl::Translate(QStringLiteral("Beim Aktualisieren der Fluvon-Datenbanken sind Fehler "
                                          "aufgetreten. Bitte sehen Sie im Protokoll %s nach.")),
            {fLogFileName.isEmpty() ? folder + LogName() : fLogFileName});
        // Without a screen nobody sees the box: the text goes to standard error.
        if (!YRKComCtrls::CanShowBox()) ToStandardError(text);
        YRKMessageDlg(text, mtError, {mbOK}, 0);
    }
    // Drops the reloaded lines together with the heading that leaving the folder appended; that
    // heading never reaches a file. Without a log, SetSaveLogPath only changes the path.
    fLog.reset();
}

// One existing file is enough, either the table of the save log or any table of the database, so a
// partly delivered database counts as carried.
bool TFormFluvonAutoDatabaseMerger::ReleaseCarries(IFQDataModule& Module) const {
    if (QFileInfo::exists(DBClient::TableFileName(fSourcePath, Module.GetSaveLogName())))
        return true;
    for (const QString& name : Module.GetCDSNames())
        if (QFileInfo::exists(DBClient::TableFileName(fSourcePath, name))) return true;
    return false;
}

void TFormFluvonAutoDatabaseMerger::TakeOverStaleLock(IFQDataModule& Module,
                                                      const QString& Folder) {
    if (Folder.isEmpty()) return;
    const QString lockFile = StrFunc::MakeFilePath(Folder) + Module.GetLockFileName();
    // An empty lock file names no holder and is left alone.
    if (!QFileInfo(lockFile).isFile() || QFileInfo(lockFile).size() == 0) return;
    // Held: a live program works in the folder, and the update says so.
    const int32_t handle = YRKProcs::OpenFileLocked(lockFile);
    // From here on this process holds the lock itself, so no return may be added below without
    // releasing the handle.
    if (handle < 0) return;
    QFile file(lockFile);
    QStringList holder;
    // If the file cannot be read, the holder stays empty and the takeover still goes on. Two lines
    // "A" and "B" are logged as "A, B".
    if (file.open(QIODevice::ReadOnly))
        holder = Rtl::AnsiDecode(file.readAll())
                     .split(QRegularExpression(QStringLiteral("\r?\n")), Qt::SkipEmptyParts);
    file.close();
    // Nobody holds it, yet it names a holder: a program that ended without
    // letting go (a killed run). Its lock is taken over and removed.
    fLog->append(QStringLiteral("    ") +
                 Rtl::Format(Rtl::Translate(QStringLiteral(
                                 "Die Sperre %s eines beendeten Programms (%s) wird uebernommen.")),
                             {QDir::toNativeSeparators(lockFile), holder.join(QStringLiteral(", "))}));
    // Removed while the handle is still held. After a release, another program could lock the file
    // and then have it deleted under it.
    QFile::remove(lockFile);
    YRKProcs::ReleaseFileLock(handle);
}

// The folder worked out here serves the log line and the lock; the update call gets fDestPath as
// it is, even when empty.
void TFormFluvonAutoDatabaseMerger::UpdateDatabase(IFQDataModule& Module) {
    const QString folder = fDestPath.isEmpty() ? Module.GetDatabasePath() : fDestPath;
    fLog->append(Rtl::Format(QStringLiteral("%s: %s"), {Module.GetDatabaseName(), folder}));
    // A release need not carry every database (the languages come with the
    // program): the user's stays as it is.
    if (fReleaseCarriesAny && !ReleaseCarries(Module)) {
        fLog->append(QStringLiteral("    ") +
                     Rtl::Format(Rtl::Translate(QStringLiteral(
                                     "Die Lieferung enthaelt die %s nicht; sie bleibt unveraendert.")),
                                 {Module.GetDatabaseName()}));
        return;
    }
    // Placed after the skip, so the lock of a database that is not delivered stays untouched, and
    // before the update, which would otherwise meet the leftover file.
    TakeOverStaleLock(Module, folder);
    QString message;
    // Quiet: the reasons of a failure go into the message, not into a box.
    // The source is a folder, so no download client is involved.
    const teDBUpdateStatus result =
        FQDMInterface::UpdateDatabase(Module, fSourcePath, fDestPath, false, message, true,
                                      tProtocol{}, QString(), QString(), QString());
    // The prefix shows the outcome in the log: "  * " for an updated database, "*** " for an
    // error, blanks for any other status. Only the error cases affect the exit code.
    switch (result) {
    case dbuActualized:
        fLog->append(QStringLiteral("  * ") + message);
        break;
    case dbuError:
    case dbuNotConnected:
        AddError(QStringLiteral("*** ") + message);
        break;
    default:
        fLog->append(QStringLiteral("    ") + message);
        break;
    }
}

void TFormFluvonAutoDatabaseMerger::SetSaveLogPath(const QString& Value) {
    if (Value == fSaveLogPath) return;
    // WriteLines stands first in the condition so that the write is tried even after an earlier
    // one failed.
    if (!fSaveLogPath.isEmpty() && fLog && !fLog->isEmpty())
        fLogWritten = WriteLines(fSaveLogPath + LogName(), *fLog) && fLogWritten;
    QString folder = Value;
    if (folder.isEmpty() || !QFileInfo(folder).isDir()) folder = fProgramPath;
    fSaveLogPath = StrFunc::MakeFilePath(folder);
    if (!fLog) return;

    // The old log is read back in full because WriteLines truncates the file; older runs survive
    // only by being part of fLog.
    fLog->clear();
    QFile file(fSaveLogPath + LogName());
    if (QFileInfo(file.fileName()).isFile() && file.open(QIODevice::ReadOnly)) {
        QString text = QString::fromUtf8(file.readAll());
        // WriteLines ends every line with a break, so one final break is removed before splitting.
        // Otherwise "a\nb\n" would give three lines and the log would gain a blank line with each
        // run.
        if (text.endsWith(u'\n')) text.chop(1);
        if (text.endsWith(u'\r')) text.chop(1);
        // Tells an empty file, which gives no lines, from one holding a single line break, which
        // gives one empty line.
        if (!text.isEmpty() || file.size() > 0)
            *fLog = text.split(QRegularExpression(QStringLiteral("\r\n|\r|\n")));
    }
    fRunStart = fLog->size();
    fLog->append(QString());
    fLog->append(QString());
    // In the program's language and date format, as the log is read there.
    fLog->append(Rtl::Translate(QStringLiteral("Fluvon Datenpflege")) + QStringLiteral(" - ") +
                 Rtl::DateTimeToStr(Rtl::QDateTimeToDateTime(QDateTime::currentDateTime())));
    fLog->append(QString());
}

bool TFormFluvonAutoDatabaseMerger::WriteLines(const QString& FileName, const QStringList& Lines) {
    // A plain file, not a replacement beside it: a log that cannot be
    // written where it is must not be swapped for a new one.
    QFile file(FileName);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
    QString text;
    for (const QString& line : Lines) {
        // The database layer breaks its messages with "\r".
        QString l = line;
        // The pair is replaced first; the other way round, "a\r\nb" would become "a\n\nb" with an
        // extra blank line.
        l.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
        text += l + u'\n';
    }
    const QByteArray bytes = text.toUtf8();
    // A short write, as on a full disk, counts as a failure, and the flush brings out errors that
    // buffering would hide.
    return file.write(bytes) == bytes.size() && file.flush();
}

// Gets only the lines of the current run, and a chosen file that exists is overwritten. On a
// cancel, a failed write or a missing screen fLogFileName stays empty, which tells Run that no log
// was saved.
void TFormFluvonAutoDatabaseMerger::SaveLogAs(const QString& Folder, const QStringList& Lines) {
    QFileDialog dialog(nullptr, Rtl::Translate(QStringLiteral("Protokolldatei speichern")), Folder);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.selectFile(LogName());
    QString name = Folder + LogName();
    bool chosen = false;
    // The hook comes before the screen check, so it also works without a display.
    if (SaveDialogHook()) {
        chosen = SaveDialogHook()(dialog, name);
    } else if (YRKComCtrls::CanShowBox() && dialog.exec() == QDialog::Accepted) {
        name = dialog.selectedFiles().value(0);
        chosen = !name.isEmpty();
    }
    if (chosen && WriteLines(name, Lines)) fLogFileName = name;
}

namespace fAutoDatabaseMerger {

// Missing arguments need no check, since value() gives an empty string for them, and an empty
// string selects the default in each setter.
int RunProgram(const QStringList& Arguments) {
    // Made only if the process has none yet, and declared before the form so that it outlives the
    // run.
    std::unique_ptr<TDataModuleLanguages> languages;
    if (!dmLanguage::DataModuleLanguages()) languages = std::make_unique<TDataModuleLanguages>();
    std::unique_ptr<TFormProgress> progress;
    if (!fCustomProgress::FormProgress) {
        progress = std::make_unique<TFormProgress>();
        fCustomProgress::FormProgress = progress.get();
    }
    TFormFluvonAutoDatabaseMerger form;
    form.SetExePath(Arguments.value(2));
    form.SetDestPath(Arguments.value(1));
    // Must be the last setter, as it carries out the whole run before it returns.
    form.SetSourcePath(Arguments.value(0));
    if (form.CouldNotAsk()) {
        ToStandardError(Rtl::Translate(QStringLiteral(
            "Kein Quellordner angegeben: DatabaseMerger QUELLORDNER [ZIELORDNER]")));
        return 1;
    }
    // A cancelled folder dialog also ends with 0, because no run took place and no error was
    // logged.
    return form.Errors() ? 1 : 0;
}

} // namespace fAutoDatabaseMerger
