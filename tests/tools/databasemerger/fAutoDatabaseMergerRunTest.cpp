// The database merger's runs over fixture folders: the order of the
// databases and their result lines, the log file and its heading, runs
// appended to one log, a missing source or destination, the source folder
// picker, a log that cannot be written, and the exit code of the program.
#include "tools/fAutoDatabaseMerger.h"

#include "base/forms/YRKProcs.h"
#include "base/rtl/DateUtils.h"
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
#include "tests/modules/safetyvalves/SiVExchangeFixture.h"
#include "tests/shared/ShippedDataFolder.h"
#include "tests/tools/databasemerger/EActuatorMergeFixture.h"
#include "tools/uMergeFunctions.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

// Kept apart from the names of the test sources compiled with it in one unit.
namespace fAutoDatabaseMergerRunTest {

using SiVExchangeFixture::TBoxAnswers;

namespace {

// Stamps for the save logs. Whichever way day and month are read, cOld is the earlier of the two,
// so a destination holding cOld against a source holding cNew is due for an update, while equal
// stamps count as up to date.
const QByteArray cOld = "01.02.2024 10:00:00\r\n";
const QByteArray cNew = "01.03.2025 08:30:00\r\n";

// The databases a run goes through when the program has no languages
// module, in the order of the run.
std::vector<TFQDataModule*> ExpectedOrder() {
    // The order matters as much as the content: the tests look for each heading behind the one
    // before it, so a module listed here in another place than the run visits it makes that search
    // fail.
    return {CDSSubstances::CDSSubstance(),    DMMatDB::DataModuleMatDB(),
            dmValveDB::DataModuleVDB(),       DMSiVDB::DataModuleSIVDB(),
            dmFMDB::DataModuleFMDB(),         DMRuptureDiscsDB::DataModuleRuptureDiscsDB(),
            DMActValve::DataModuleActValve(), DMAVActuator::DataModuleAVActuator(),
            DMElAct::DataModuleEActuator(),   CDS::DataModuleMaterial(),
            cdsZeta::DataModuleZeta()};
}

// The assertion leaves only this helper, so a test goes on after a failed open unless it checks
// for that. The file is closed when f goes out of scope, so the bytes are written before the
// caller starts a run.
void WriteFile(const QString& Name, const QByteArray& Bytes) {
    QFile f(Name);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate)) << Name.toStdString();
    f.write(Bytes);
}

QByteArray ReadFile(const QString& Name) {
    QFile f(Name);
    // A file that cannot be opened gives "<missing>" and an empty one gives an empty array, so a
    // comparison of contents tells the two apart in its failure text.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

QStringList ReadLines(const QString& Name) {
    QString text = QString::fromUtf8(ReadFile(Name));
    // Just one closing line break is dropped: "a\nb\n" gives two lines and not a third, empty one.
    // Blank lines inside the text stay, because RunOf finds a run by them.
    if (text.endsWith(u'\n')) text.chop(1);
    return text.split(u'\n');
}

// Each test gets a temporary root with a release, a user and a program folder, and a form of its
// own. The database modules are reached through their global accessors and do not belong to the
// fixture, so what a test changes on them outlasts it unless the test puts it back.
class MergerRun : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(fRoot.isValid());
        fSource = Folder("release");
        fDestination = Folder("user");
        fProgram = Folder("program");
        // The program's folder takes the log when no usable destination is given. Setting it here
        // keeps such a log inside the temporary root.
        fForm.SetProgramPath(fProgram);
        // Answers the folder picker. The dialog is copied before FileName is filled in, so Pickers
        // shows what the form itself proposed. An empty Picked stands for a cancelled dialog.
        FQDMInterface::SetDBFileDialogHook([this](TDBFileDialog& D) {
            Pickers.push_back(D);
            if (Picked.isEmpty()) return false;
            D.FileName = Picked;
            return true;
        });
    }
    // Both hooks are set through static functions and would outlive the test, while their lambdas
    // refer to the fixture or to locals of a test. They have to go before those do.
    void TearDown() override {
        FQDMInterface::SetDBFileDialogHook({});
        TFormFluvonAutoDatabaseMerger::SetSaveDialogHook({});
    }
    QString Folder(const QString& Name) const {
        // The returned path ends in a slash, so file names can be appended to it directly.
        const QString f = fRoot.path() + u'/' + Name + u'/';
        QDir().mkpath(f);
        return f;
    }
    // Every database's save log in Folder with Stamp.
    static void Stamp(const QString& Folder, const QByteArray& Stamp) {
        // Covers only the modules of ExpectedOrder. A test with a languages module has to write
        // that module's save log itself. Existing logs are overwritten, so a single database can
        // be given another stamp afterwards.
        for (TFQDataModule* m : ExpectedOrder())
            WriteFile(Folder + m->GetSaveLogName(), Stamp);
    }
    // Built from the fixture's folder and not asked of the form, which lets the tests compare it
    // with LogFileName.
    QString Log() const { return fDestination + TFormFluvonAutoDatabaseMerger::LogName(); }
    // The lines of one run from its heading on, checked for the heading.
    static QStringList RunOf(const QStringList& Lines, qsizetype From) {
        // From is the index of the first of four opening lines: two blank ones, the heading and
        // another blank one. It is 0 in a fresh log and 1 behind a single earlier line. The checks
        // are expectations because an ASSERT cannot be used in a function that returns a value,
        // and value() gives an empty string where a short log has no such line.
        EXPECT_GE(Lines.size(), From + 4);
        const QStringList run = Lines.mid(From);
        EXPECT_EQ(run.value(0), QString());
        EXPECT_EQ(run.value(1), QString());
        const QString head = QStringLiteral("Fluvon Datenpflege - ");
        EXPECT_TRUE(run.value(2).startsWith(head)) << run.value(2).toStdString();
        // The time of the run, in the program's date format.
        TDateTime stamp = 0;
        EXPECT_TRUE(Rtl::TryStrToDateTime(run.value(2).mid(head.size()), stamp,
                                          Rtl::FormatSettings()))
            << run.value(2).toStdString();
        const TDateTime now = Rtl::QDateTimeToDateTime(QDateTime::currentDateTime());
        // A TDateTime counts in days, so 2.0 / 24 / 60 is two minutes. The date is part of the
        // value, so a run just before midnight still compares correctly.
        EXPECT_LT(std::abs(double(now - stamp)), 2.0 / 24 / 60) << run.value(2).toStdString();
        EXPECT_EQ(run.value(3), QString());
        // What is returned reaches to the end of the log, so it includes any later run. Index 0 is
        // the line that follows the four opening ones.
        return run.mid(4);
    }

    // Declared first and so destroyed last: the folders still exist while the form and the
    // recorded boxes are taken down.
    QTemporaryDir fRoot;
    QString fSource, fDestination, fProgram;
    TFormFluvonAutoDatabaseMerger fForm;
    TBoxAnswers Boxes;
    std::vector<TDBFileDialog> Pickers;
    QString Picked;
};

} // namespace

TEST_F(MergerRun, EachDatabaseInTurnGetsItsHeadingAndResultLineAndRunsAppend) {
    // ExpectedOrder holds only without a languages module. One left alive by another test would
    // put a further database in front.
    ASSERT_EQ(dmLanguage::DataModuleLanguages(), nullptr);
    // A line that is already in the log shows that a run appends and does not start the file anew.
    WriteFile(Log(), "earlier run\n");
    Stamp(fSource, cNew);
    Stamp(fDestination, cNew);
    TDataModuleZeta* zeta = cdsZeta::DataModuleZeta();
    TDataModuleRuptureDiscsDB* discs = DMRuptureDiscsDB::DataModuleRuptureDiscsDB();
    // The zeta-value database: a newer release, and user records that the
    // (fake) merge function keeps.
    {
        // The release and the user's database are made with modules of their own, which end with
        // this block, so the files are complete before the run reads them.
        TDataModuleZeta release;
        release.SetUseMasterSources(false);
        QString path = fSource;
        ASSERT_TRUE(release.SaveResistanceDatabase(path, true, false, false));
        TDataModuleZeta user;
        user.SetUseMasterSources(false);
        SiVExchangeFixture::Add(
            user.ZetaValue, {{"ZGroupId", 1}, {"ZvalueID", 1}, {"ZetaValue", 0.5}, {"Flag", "U"}});
        path = fDestination;
        ASSERT_TRUE(user.SaveResistanceDatabase(path, true, false, false));
    }
    // Written after the save, so that cOld is the stamp the run finds whatever the save left
    // there. Only this database is now behind its release.
    WriteFile(fDestination + zeta->GetSaveLogName(), cOld);
    // The module is shared, so its own merge function is kept to be put back after the runs.
    const tDatabaseMergerFunction previous = zeta->DatabaseMergerFunction();
    QStringList merges;
    // Notes the two folders and reports success without touching a file. Each call adds two
    // entries to the list.
    zeta->SetDatabaseMergerFunction([&](const QString& D, const QString& S, QString&) {
        merges << D << S;
        return true;
    });
    // The rupture-disc release lacks its save log: that update fails.
    QFile::remove(fSource + discs->GetSaveLogName());

    // The destination has to be set first, because setting the source starts the run. Setting the
    // same source again is not ignored: it starts the second run.
    fForm.SetDestPath(fDestination);
    fForm.SetSourcePath(fSource);
    fForm.SetSourcePath(fSource);
    // Put back before the first assertion that could end the test early. Otherwise the shared
    // module would keep a lambda that refers to the destroyed list.
    zeta->SetDatabaseMergerFunction(previous);

    ASSERT_TRUE(fForm.HasRun());
    EXPECT_TRUE(fForm.Errors());
    EXPECT_EQ(fForm.LogFileName(), Log());
    // Two entries are one call over both runs: the first run brings the zeta database up to date,
    // and the second finds nothing left to merge there.
    EXPECT_EQ(merges.size(), 2);
    const QStringList lines = ReadLines(Log());
    ASSERT_EQ(lines.value(0), "earlier run");
    const QStringList first = RunOf(lines, 1);
    ASSERT_GE(first.size(), 2);
    EXPECT_EQ(first[0], "Quellordner: " + fSource);
    EXPECT_EQ(first[1], " ");
    // Per database its heading and one result line (a failure may add lines
    // of its reasons).
    qsizetype at = 2;
    for (TFQDataModule* m : ExpectedOrder()) {
        const QString name = m->GetDatabaseName();
        SCOPED_TRACE(name.toStdString());
        // The search starts behind the previous result, which proves the order and steps over any
        // lines of failure reasons. A heading that is missing gives -1 and one that comes too
        // early is not found, so both fail the next check.
        const qsizetype heading = first.indexOf(name + ": " + fDestination, at);
        ASSERT_GE(heading, at);
        ASSERT_LT(heading + 1, first.size());
        const QString result = first[heading + 1];
        // The start of a result line shows its kind: "  * " for an update, "*** " for a failure,
        // and four blanks for a database that was already current.
        if (m == zeta) {
            EXPECT_TRUE(result.startsWith("  * ")) << result.toStdString();
            EXPECT_TRUE(result.contains("erfolgreich aktualisiert")) << result.toStdString();
        } else if (m == discs) {
            EXPECT_TRUE(result.startsWith("*** ")) << result.toStdString();
        } else {
            EXPECT_EQ(result, "    Ihre " + name + " ist auf dem aktuellen Stand.");
        }
        at = heading + 2;
    }
    // The second run follows the first in the same file, with its own heading.
    const qsizetype second = 1 + 4 + first.indexOf(QString(), 2);
    ASSERT_GT(second, 5);
    const QStringList again = RunOf(lines, second);
    EXPECT_EQ(again.value(0), "Quellordner: " + fSource);
    EXPECT_EQ(lines.count("Quellordner: " + fSource), 2);
    // One box per run, naming the log.
    ASSERT_EQ(Boxes.Texts.size(), 2u);
    EXPECT_EQ(Boxes.Texts[0], "Beim Aktualisieren der Fluvon-Datenbanken sind Fehler aufgetreten. "
                              "Bitte sehen Sie im Protokoll " +
                                  Log() + " nach.");
    EXPECT_EQ(Boxes.Types[0], mtError);
    EXPECT_EQ(Boxes.Buttons[0], TMsgDlgButtons{mbOK});
}

TEST_F(MergerRun, AllUpToDateGivesNoErrorAndNoBox) {
    Stamp(fSource, cNew);
    Stamp(fDestination, cNew);
    fForm.SetDestPath(fDestination);
    fForm.SetSourcePath(fSource);
    EXPECT_FALSE(fForm.Errors());
    EXPECT_TRUE(Boxes.Texts.isEmpty()) << Boxes.Texts.join('\n').toStdString();
    const QStringList run = RunOf(ReadLines(Log()), 0);
    // Two lines open the run, the source folder and a line with a single blank, and each database
    // adds a heading and a result. With eleven databases that makes 24 lines.
    ASSERT_EQ(run.size(), 2 + 2 * qsizetype(ExpectedOrder().size()));
    // The headings stand at the even indexes from 2 on, so the results are at 3, 5 and so on up to
    // 23.
    for (qsizetype i = 3; i < run.size(); i += 2)
        EXPECT_TRUE(run[i].startsWith("    Ihre ")) << run[i].toStdString();
    // The files of the destination are as they were.
    for (TFQDataModule* m : ExpectedOrder())
        EXPECT_EQ(ReadFile(fDestination + m->GetSaveLogName()), cNew);
}

TEST_F(MergerRun, ALanguagesModuleIsUpdatedFirst) {
    // While this local module lives, the global accessor returns it, and that is what makes the
    // run include it. It is gone again when the test ends.
    TDataModuleLanguages languages;
    ASSERT_EQ(dmLanguage::DataModuleLanguages(), &languages);
    Stamp(fSource, cNew);
    Stamp(fDestination, cNew);
    WriteFile(fSource + languages.GetSaveLogName(), cNew);
    WriteFile(fDestination + languages.GetSaveLogName(), cNew);
    fForm.SetDestPath(fDestination);
    fForm.SetSourcePath(fSource);
    const QStringList run = RunOf(ReadLines(Log()), 0);
    // The languages module makes twelve databases and so 26 lines. Its heading is at index 2 and
    // its result at 3, which puts the substances at 4.
    ASSERT_EQ(run.size(), 2 + 2 * qsizetype(ExpectedOrder().size() + 1));
    EXPECT_EQ(run[2], languages.GetDatabaseName() + ": " + fDestination);
    EXPECT_EQ(run[4], CDSSubstances::CDSSubstance()->GetDatabaseName() + ": " + fDestination);
}

TEST_F(MergerRun, WithoutDestinationEachDatabaseIsUpdatedInItsOwnFolder) {
    // No release stamps: nothing can be installed anywhere.
    fForm.SetSourcePath(fSource);
    ASSERT_TRUE(fForm.HasRun());
    // The log goes into the program's folder.
    const QString log = fProgram + TFormFluvonAutoDatabaseMerger::LogName();
    EXPECT_EQ(fForm.LogFileName(), log);
    EXPECT_FALSE(QFileInfo::exists(Log()));
    const QStringList run = RunOf(ReadLines(log), 0);
    qsizetype at = 2;
    for (TFQDataModule* m : ExpectedOrder()) {
        // With no destination given, the heading names the folder each module reports as its own.
        const qsizetype heading =
            run.indexOf(m->GetDatabaseName() + ": " + m->GetDatabasePath(), at);
        EXPECT_GE(heading, at) << m->GetDatabaseName().toStdString();
        // The position moves on only when the heading was found. A missing one is reported and the
        // search for the others goes on from the same place.
        if (heading >= at) at = heading + 2;
    }
    // The source folder exists but holds no save logs, so the run counts as failed although it
    // went through all the databases.
    EXPECT_TRUE(fForm.Errors());
}

TEST_F(MergerRun, TheShippedDatabasesAreNeverReplacedByARelease) {
    // The resistance database was loaded from the folder the loader falls
    // back on, the one of the databases that ship; without a destination the
    // run would update each database in its own folder.
    TShippedDataFolder shipped;
    ASSERT_TRUE(shipped.IsValid());
    Stamp(fSource, cNew);
    {
        TDataModuleZeta release;
        release.SetUseMasterSources(false);
        QString path = fSource;
        ASSERT_TRUE(release.SaveResistanceDatabase(path, true, false, false));
        TDataModuleZeta old;
        old.SetUseMasterSources(false);
        SiVExchangeFixture::Add(
            old.ZetaValue, {{"ZGroupId", 1}, {"ZvalueID", 1}, {"ZetaValue", 0.5}, {"Flag", "F"}});
        const QString made = Folder("made");
        path = made;
        ASSERT_TRUE(old.SaveResistanceDatabase(path, true, false, false));
        // The older stamp makes the release in fSource newer than this database, so an update
        // would be due if the folder were an ordinary one.
        WriteFile(made + old.GetSaveLogName(), cOld);
        ASSERT_TRUE(shipped.Fill(made));
    }
    TDataModuleZeta* zeta = cdsZeta::DataModuleZeta();
    QString loaded;
    bool switched = false;
    ASSERT_TRUE(zeta->LoadResistanceDatabaseCheckDef(loaded, switched, true));
    // Makes sure the loader really fell back on the folder under test. Had the module loaded from
    // elsewhere, the comparison below would prove nothing.
    ASSERT_EQ(StrFunc::MakeFilePath(zeta->GetDatabasePath()), shipped.Folder());
    const auto before = shipped.Contents();
    fForm.SetSourcePath(fSource);
    EXPECT_TRUE(fForm.Errors());
    // The contents of the whole folder are compared, so a file that was added or changed shows up
    // and not only a replaced database.
    const auto after = shipped.Contents();
    EXPECT_TRUE(after == before) << TShippedDataFolder::Names(after).toStdString();
}

TEST_F(MergerRun, AMissingSourceTouchesNothingAndIsAnError) {
    Stamp(fDestination, cOld);
    const QString missing = fRoot.path() + QStringLiteral("/x/");
    fForm.SetDestPath(fDestination);
    // The source is given without its closing slash, while the message in the log is expected with
    // one: the form completes the path before it reports it.
    fForm.SetSourcePath(fRoot.path() + QStringLiteral("/x"));
    EXPECT_TRUE(fForm.Errors());
    const QStringList run = RunOf(ReadLines(Log()), 0);
    // The whole run is this single line, so no database got a heading and the run stopped before
    // the first of them.
    EXPECT_EQ(run, QStringList{"Fehler: Der Quellordner " + missing + " existiert nicht."});
    ASSERT_EQ(Boxes.Texts.size(), 1u);
    EXPECT_EQ(Boxes.Texts[0], "Beim Aktualisieren der Fluvon-Datenbanken sind Fehler aufgetreten. "
                              "Bitte sehen Sie im Protokoll " +
                                  Log() + " nach.");
    for (TFQDataModule* m : ExpectedOrder())
        EXPECT_EQ(ReadFile(fDestination + m->GetSaveLogName()), cOld);
}

TEST_F(MergerRun, AMissingDestinationPutsTheLogIntoTheProgramsFolder) {
    const QString missing = fRoot.path() + QStringLiteral("/nowhere/");
    fForm.SetDestPath(missing);
    fForm.SetSourcePath(fSource);
    const QString log = fProgram + TFormFluvonAutoDatabaseMerger::LogName();
    EXPECT_EQ(fForm.LogFileName(), log);
    const QStringList run = RunOf(ReadLines(log), 0);
    ASSERT_GE(run.size(), 3);
    // The databases are still updated with the folder asked for.
    EXPECT_EQ(run[2], ExpectedOrder().front()->GetDatabaseName() + ": " + missing);
    // The run uses the missing folder as a name only and does not create it.
    EXPECT_FALSE(QFileInfo::exists(missing));
}

TEST_F(MergerRun, WithoutSourceThePickerAsksAndCancelEndsWithoutALog) {
    fForm.SetDestPath(fDestination);
    // An empty source makes the form ask for a folder before it runs.
    fForm.SetSourcePath(QString());
    ASSERT_EQ(Pickers.size(), 1u);
    const TDBFileDialog& d = Pickers[0];
    EXPECT_EQ(d.Title, "Quelldatenbanken oeffnen");
    EXPECT_TRUE(d.FileName.isEmpty());
    EXPECT_TRUE(d.InitialDir.isEmpty());
    EXPECT_EQ(d.DefaultExt, "CDS");
    EXPECT_EQ(d.Filter, "ClientDataSet|*.CDS");
    EXPECT_TRUE(d.MustExist);
    // Cancelling counts neither as a run nor as an error, so there is no log in either folder and
    // no box.
    EXPECT_FALSE(fForm.HasRun());
    EXPECT_FALSE(fForm.Errors());
    EXPECT_FALSE(QFileInfo::exists(Log()));
    EXPECT_FALSE(QFileInfo::exists(fProgram + TFormFluvonAutoDatabaseMerger::LogName()));
    EXPECT_TRUE(Boxes.Texts.isEmpty());

    // Confirmed, the chosen folder is the source of the run.
    Picked = fSource.chopped(1);
    fForm.SetSourcePath(QString());
    ASSERT_TRUE(fForm.HasRun());
    EXPECT_EQ(fForm.SourcePath(), fSource);
    EXPECT_EQ(RunOf(ReadLines(Log()), 0).value(0), "Quellordner: " + fSource);
}

TEST_F(MergerRun, ALogThatCannotBeWrittenIsOfferedForSaving) {
    // A folder in the place of the log file: neither read nor written.
    QDir().mkpath(Log());
    Stamp(fSource, cNew);
    Stamp(fDestination, cNew);
    const QString other = Folder("elsewhere") + QStringLiteral("saved.txt");
    struct {
        const char* Case;
        bool Confirm;
    } const cases[] = {{"cancelled", false}, {"saved", true}};
    // The cancelled case has to come first: the check that no file was saved would fail once the
    // other case had written it.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Case);
        QStringList titles, proposed, folders;
        // Called when the form offers to save the log. It fills in a file name even when it
        // cancels, so the check of LogFileName shows that the name counts only if the dialog was
        // confirmed.
        TFormFluvonAutoDatabaseMerger::SetSaveDialogHook([&](QFileDialog& D, QString& FileName) {
            titles << D.windowTitle();
            folders << D.directory().absolutePath();
            proposed << FileName;
            FileName = other;
            return c.Confirm;
        });
        fForm.SetDestPath(fDestination);
        fForm.SetSourcePath(fSource);
        ASSERT_EQ(titles.size(), 1);
        EXPECT_EQ(titles[0], "Protokolldatei speichern");
        EXPECT_EQ(folders[0], QDir(fDestination).absolutePath());
        EXPECT_EQ(proposed[0], Log());
        // No message about the failed write.
        EXPECT_TRUE(Boxes.Texts.isEmpty()) << Boxes.Texts.join('\n').toStdString();
        EXPECT_EQ(fForm.LogFileName(), c.Confirm ? other : QString());
        EXPECT_EQ(QFileInfo::exists(other), c.Confirm);
    }
    // The saved file holds this run's lines.
    const QStringList run = RunOf(ReadLines(other), 0);
    EXPECT_EQ(run.value(0), "Quellordner: " + fSource);
    // The form has run twice by now, but the saved file holds the 24 lines of one run: those of
    // the cancelled case were not carried over.
    EXPECT_EQ(run.size(), 2 + 2 * qsizetype(ExpectedOrder().size()));
}

TEST_F(MergerRun, TheProgramTakesItsFoldersInOrderAndEndsWithTheErrorState) {
    Stamp(fSource, cNew);
    Stamp(fDestination, cNew);
    // The program makes its own languages module; give it an up-to-date one.
    {
        // Needed only for the name of its save log. It has to be gone before the program runs,
        // which the assertion below the block checks.
        TDataModuleLanguages probe;
        WriteFile(fSource + probe.GetSaveLogName(), cNew);
        WriteFile(fDestination + probe.GetSaveLogName(), cNew);
    }
    ASSERT_EQ(dmLanguage::DataModuleLanguages(), nullptr);
    // A run with errors ends with 1. A run without errors and a cancelled picker both end with 0,
    // so only the log tells these two apart.
    const struct {
        const char* Case;
        QStringList Arguments;
        int Code;
        bool Logged;
    } cases[] = {
        {"all up to date", {fSource, fDestination, QStringLiteral("/prog")}, 0, true},
        {"missing source", {fRoot.path() + "/x", fDestination}, 1, true},
        {"picker cancelled", {}, 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Case);
        // Without this the log of the case before would still be there and would pass for one
        // written by the case without a run.
        QFile::remove(Log());
        const QString beside = QCoreApplication::applicationDirPath() + u'/' +
                               TFormFluvonAutoDatabaseMerger::LogName();
        // A log may already lie beside the test program, so its presence is compared before and
        // after and not simply expected to be absent.
        const bool besideBefore = QFileInfo::exists(beside);
        EXPECT_EQ(fAutoDatabaseMerger::RunProgram(c.Arguments), c.Code);
        EXPECT_EQ(QFileInfo::exists(Log()), c.Logged);
        EXPECT_EQ(QFileInfo::exists(beside), besideBefore);
        EXPECT_EQ(dmLanguage::DataModuleLanguages(), nullptr);
    }
    // Shows that the case without arguments really reached the picker, since its exit code alone
    // would not.
    ASSERT_FALSE(Pickers.empty());
}

TEST_F(MergerRun, UserActuatorsReachTheNewReleaseThroughTheInstalledMerge) {
    uMergeFunctions::Install();
    YRKProcs::SetMessageHook([](const QString&, YRKProcs::TProcsMessageType) {});
    Stamp(fSource, cNew);
    Stamp(fDestination, cNew);
    TDataModuleEActuator* db = DMElAct::DataModuleEActuator();
    EActuatorMergeFixture::SaveDatabase(fSource, EActuatorMergeFixture::FillRelease);
    EActuatorMergeFixture::SaveDatabase(fDestination, EActuatorMergeFixture::FillUser);
    // Written after both databases are saved, so the destination counts as older than the release
    // and the installed merge is reached.
    WriteFile(fDestination + db->GetSaveLogName(), cOld);
    fForm.SetDestPath(fDestination);
    fForm.SetSourcePath(fSource);
    // Taken away before the assertions, since one of them could end the test early and leave the
    // hook set for later tests.
    YRKProcs::SetMessageHook(nullptr);
    EXPECT_FALSE(fForm.Errors()) << ReadFile(Log()).toStdString();
    const QStringList run = RunOf(ReadLines(Log()), 0);
    const qsizetype heading = run.indexOf(db->GetDatabaseName() + ": " + fDestination);
    ASSERT_GT(heading, 0);
    EXPECT_TRUE(run.value(heading + 1).startsWith("  * ")) << run.value(heading + 1).toStdString();
    // After the update the destination carries the stamp of the release, so another run would find
    // this database current.
    EXPECT_EQ(ReadFile(fDestination + db->GetSaveLogName()), cNew);
    // A new module reads the database back from disk, so the check covers what was saved and not
    // what the shared module holds in memory.
    TDataModuleEActuator saved;
    QString path = fDestination;
    ASSERT_TRUE(saved.LoadDatabase(path, true, true));
    QStringList models;
    for (saved.FAEActuator->First(); !saved.FAEActuator->Eof(); saved.FAEActuator->Next())
        models << saved.FAEActuator->FieldByName(QStringLiteral("Model"))->AsString();
    // Sorted because the order of the records does not matter here. The comparison with the full
    // list also finds a record that is doubled or left over.
    models.sort();
    EXPECT_EQ(models, (QStringList{"Maker A", "Maker B", "U1", "U2"}));
}

} // namespace fAutoDatabaseMergerRunTest
