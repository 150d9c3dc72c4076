// The database merger's form: brings the user's databases up to a newly
// delivered set while keeping the records the user added, one database after
// the other in a fixed order, and keeps a plain-text log of every run in the
// log folder ("DataBaseUpdateLog.txt"). The form itself is never shown; it
// asks for the source folder when none is given, and for another log file
// when its own cannot be written.
#pragma once

#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <memory>
#include <vector>

class IFQDataModule;
class QFileDialog;

class TFormFluvonAutoDatabaseMerger : public QWidget {
    Q_OBJECT

public:
    explicit TFormFluvonAutoDatabaseMerger(QWidget* Parent = nullptr);
    ~TFormFluvonAutoDatabaseMerger() override;

    // The program folder of the command line; not used.
    const QString& ExePath() const { return fExePath; }
    void SetExePath(const QString& Value) { fExePath = Value; }
    // The user's databases; empty: every database is updated in its own folder.
    const QString& DestPath() const { return fDestPath; }
    void SetDestPath(const QString& Value);
    // The delivered databases. Setting a folder starts the run; setting an
    // empty one asks for the folder first, and a cancel ends without a run.
    const QString& SourcePath() const { return fSourcePath; }
    void SetSourcePath(const QString& Value);
    // The folder of the log file, ending with a separator. Changing it writes
    // the log of the run into the folder so far, then reads the new folder's
    // log and appends the heading of a run; a folder that does not exist
    // gives the program's folder.
    const QString& SaveLogPath() const { return fSaveLogPath; }
    void SetSaveLogPath(const QString& Value);
    // The program's folder, where the log goes without a destination folder.
    const QString& ProgramPath() const { return fProgramPath; }
    void SetProgramPath(const QString& Value) { fProgramPath = Value; }

    // One run over the databases with the folders set.
    void Run();
    // Whether a run took place, and whether its log holds an error line.
    bool HasRun() const { return fHasRun; }
    // The source folder had to be asked for where nobody can be asked
    // (no display): nothing ran.
    bool CouldNotAsk() const { return fCouldNotAsk; }
    bool Errors() const { return fErrors; }
    // The full name of the file that holds the last run's log; empty when it
    // could not be written anywhere.
    const QString& LogFileName() const { return fLogFileName; }

    // One database of a run: the name of the process's instance and how to
    // get it (null when the program has none).
    struct TDatabase {
        const char* Name;
        std::function<IFQDataModule*()> Module;
    };
    // The databases in the order of a run.
    static const std::vector<TDatabase>& Databases();

    // Runs the save dialog of the log: gets the dialog as set up and the
    // proposed file, gives the chosen file; false for cancel. Tests set one;
    // without one the dialog is shown. (The source folder is picked through
    // the database folder dialog and its hook.)
    using TSaveDialogHook = std::function<bool(QFileDialog& Dialog, QString& FileName)>;
    static void SetSaveDialogHook(TSaveDialogHook Hook);

    // "DataBaseUpdateLog.txt".
    static QString LogName();

private:
    void UpdateDatabase(IFQDataModule& Module);
    // Whether the release folder holds the database at all.
    bool ReleaseCarries(IFQDataModule& Module) const;
    // A lock file of the user's folder that names a holder nobody is any
    // more (a run that was killed) is taken over and removed, with a log line.
    void TakeOverStaleLock(IFQDataModule& Module, const QString& Folder);
    void AddError(const QString& Line);
    // Writes the log into the log folder; false when it cannot.
    bool SaveLog();
    static bool WriteLines(const QString& FileName, const QStringList& Lines);
    bool AskForSourcePath(QString& Folder);
    // The save dialog for the lines of a run whose log could not be written.
    void SaveLogAs(const QString& Folder, const QStringList& Lines);

    QString fExePath;
    QString fDestPath;
    QString fSourcePath;
    QString fSaveLogPath;
    QString fProgramPath;
    std::unique_ptr<QStringList> fLog;
    // Where the lines of the current run begin in the log.
    qsizetype fRunStart = 0;
    bool fErrors = false;
    // The source folder carries at least one database of the list.
    bool fReleaseCarriesAny = false;
    bool fHasRun = false;
    bool fCouldNotAsk = false;
    bool fLogWritten = false;
    QString fLogFileName;
};

namespace fAutoDatabaseMerger {

// The program: DatabaseMerger [source folder [destination folder [program
// folder]]]. The merge functions must be installed. The exit code: 0, or 1
// when the log holds an error line.
int RunProgram(const QStringList& Arguments);

} // namespace fAutoDatabaseMerger
