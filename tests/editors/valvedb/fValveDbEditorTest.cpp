/*
 * Exercises the valve database editor from opening to closing: tree and grids, calculated columns,
 * settings, folder locks, saving, undo, and the commands behind double clicks and keys. Each test
 * prepares folders or settings first and then calls Open(), which builds the form over the
 * fixture's database; later changes to the settings would come too late. Questions are answered
 * from Answers, shown texts are gathered in Messages, and editing commands are noted in Ran.
 * StoredKvs reads the data in memory and KvsInFile the data on disk, so comparing them tells
 * whether a change was saved.
 */
#include "tests/TestChildProcess.h"
#include "tests/TestWait.h"
#include "tests/editors/valvedb/ValveDbEditorFixture.h"

#include "base/help/HtmlHelpApi.h"
#include "base/help/UHtmlHelp.h"

#include <QProcess>

#include <QLocale>
#include <QSignalSpy>
#include <QTest>

#include <cmath>
#include <cstdio>

namespace {

const QString cCaption = QStringLiteral("Fluvon Stellventildatenbank");

// Another program holding a folder's lock: takes the lock file named by its
// argument, says so, and holds it until its input ends.
const TestChild::TRegistration gHoldLock("hold-lock", [](const QStringList& Arguments) {
    // Starts as true and is cleared when the lock is obtained, so an attempt that leaves it alone
    // counts as failed. Exit code 2 then ends the child without the word the parent waits for.
    bool readOnly = true;
    int32_t handle = -1;
    YRKProcs::GetAndSetLockDB(Arguments.value(0), QString(), false, false, readOnly, handle);
    if (readOnly) return 2;
    std::fputs("locked\n", stdout);
    // Output to a pipe is buffered in full, so without the flush the word would stay in the child
    // and the parent would wait until its deadline.
    std::fflush(stdout);
    char buffer[64];
    // Blocks until the parent closes the pipe. If the parent dies, the pipe closes too, so no
    // child is left behind holding the lock.
    while (std::fread(buffer, 1, sizeof buffer, stdin) > 0) {
    }
    return 0;
});

// The lock of a folder held by a process of its own while the object lives.
class TOtherLockHolder {
public:
    explicit TOtherLockHolder(const QString& LockFile) {
        fProcess.setProcessChannelMode(QProcess::SeparateChannels);
        fProcess.start(QCoreApplication::applicationFilePath(),
                       {TestChild::cSwitch, QStringLiteral("hold-lock"), LockFile});
        QByteArray said;
        if (fProcess.waitForStarted(TestWait::Deadline()))
            while (!said.contains("locked") && fProcess.waitForReadyRead(TestWait::Deadline()))
                said += fProcess.readAllStandardOutput();
        Holding = said.contains("locked");
    }
    ~TOtherLockHolder() {
        // Closing its input is the signal for the child to finish. A child that does not react in
        // time is killed, and the last wait collects it, so the lock is free when the destructor
        // returns.
        fProcess.closeWriteChannel();
        if (!fProcess.waitForFinished(TestWait::Deadline())) fProcess.kill();
        fProcess.waitForFinished();
    }
    bool Holding = false;

private:
    QProcess fProcess;
};

} // namespace

TEST_F(ValveDbEditorTest, F1WithoutTheEditorsHelpInstalledSaysSoAndOpensNoViewer) {
    // The help object as the program frame makes it.
    auto help = std::make_unique<THtmlHelp>();
    // The global help object has to be in place before Open(), as it is in the running program.
    UHtmlHelp::FQHtmlHelp = help.get();
    TFormValveDbEditorProbe& f = Open();
    f.show();
    // Sent by hand because a window in a test is not reliably activated by the window system.
    QEvent activate(QEvent::WindowActivate);
    QApplication::sendEvent(&f, &activate);
    // Drops what opening may have reported, so that the comparison below sees the message of F1
    // alone.
    Messages.clear();
    QTest::keyClick(f.cxDBTreeList1, Qt::Key_F1);
    EXPECT_EQ(Messages, QStringList{QStringLiteral("Fuer dieses Fenster ist keine Hilfe installiert "
                                                   "(Stellventildatenbank.chm fehlt).")});
    EXPECT_EQ(HtmlHelpApi::ViewerWindow(), nullptr);
    // The form goes before the help object, so that it cannot reach for a destroyed one while
    // closing.
    Form.reset();
    help.reset();
}

TEST_F(ValveDbEditorTest, TreeShowsEveryMakerAndHidesProtectedSeriesOutsideMakerMode) {
    Open();
    // A row is written as maker or maker/series. "Geheim P" of Beta is missing from the list,
    // while the maker without series is present.
    EXPECT_EQ(TreeRows(),
              (QStringList{QStringLiteral("Alpha Armaturen"),
                           QStringLiteral("Alpha Armaturen/Both Kv Cv"),
                           QStringLiteral("Alpha Armaturen/Cv Only"),
                           QStringLiteral("Alpha Armaturen/Globe A"),
                           QStringLiteral("Alpha Armaturen/Rotary B"), QStringLiteral("Beta"),
                           QStringLiteral("Beta/Offen"), QStringLiteral("Leerer Hersteller")}));
    // The maker without series: a childless row showing the empty series page.
    ClickTree(QStringLiteral("Leerer Hersteller"));
    // Page 1 holds the series grid and page 0 the valve grid. Clicking a maker leads to the first,
    // clicking a series to the second.
    EXPECT_EQ(Form->ActivePage(), 1);
    EXPECT_EQ(Form->cdsSeriesClone->RecordCount(), 0);
    EXPECT_EQ(Status(0), QStringLiteral("Baureihen: 0"));
    // The protected series is not in the grid either.
    ClickTree(QStringLiteral("Beta"));
    EXPECT_EQ(Column(Form->cxGridDBTableView1, QStringLiteral("SeriesName")),
              QStringList{QStringLiteral("Offen")});
    EXPECT_EQ(Status(0), QStringLiteral("Baureihen: 1"));
    ClickTree(QStringLiteral("Alpha Armaturen"), QStringLiteral("Globe A"));
    EXPECT_EQ(Form->ActivePage(), 0);
    EXPECT_EQ(Status(0), QStringLiteral("Baureihen: 4"));
    EXPECT_EQ(Status(1), QStringLiteral("Ventile: 3"));
    // The third status panel is empty while the database can be written; in the locked case it
    // reads "[nur lesen]".
    EXPECT_EQ(Status(2), QString());
    EXPECT_EQ(Form->windowTitle(), cCaption);
}

TEST_F(ValveDbEditorTest, CalculatedValveFieldsAndFlowCoefficientColumns) {
    Open();
    ClickTree(QStringLiteral("Alpha Armaturen"), QStringLiteral("Globe A"));
    TClientDataSet* v = Form->cdsBaseClone;
    ASSERT_TRUE(v->Locate(QStringLiteral("VALVEID"), 1));
    // The value is the Kvs times about 1.156099, shown with six significant digits: 10 gives
    // 11.561 and 16 gives 18.4976.
    EXPECT_DOUBLE_EQ(v->FieldByName(QStringLiteral("CVSCalc"))->AsFloat(), 11.561);
    EXPECT_EQ(v->FieldByName(QStringLiteral("TranslatedCharacteristic"))->AsString(),
              QStringLiteral("Messwerte"));
    EXPECT_EQ(v->FieldByName(QStringLiteral("DNText"))->AsString(), QStringLiteral("DN 50"));
    // A valve given by its Kvs alone (16) shows that Kvs in Cv.
    ASSERT_TRUE(v->Locate(QStringLiteral("VALVEID"), 2));
    EXPECT_DOUBLE_EQ(v->FieldByName(QStringLiteral("CVSCalc"))->AsFloat(), 18.4976);
    EXPECT_EQ(v->FieldByName(QStringLiteral("TranslatedCharacteristic"))->AsString(), QString());
    // The grid's cells.
    const QStringList cv = Column(Form->cxGrid1DBTableView1, QStringLiteral("CVSCalc"));
    // The decimal sign in a cell follows the locale of the machine, so both forms are accepted.
    EXPECT_TRUE(cv.contains(QStringLiteral("11.561")) || cv.contains(QStringLiteral("11,561")))
        << cv.join(u'|').toStdString();
    EXPECT_TRUE(cv.contains(QStringLiteral("18.4976")) || cv.contains(QStringLiteral("18,4976")))
        << cv.join(u'|').toStdString();
    EXPECT_NEAR(TFormValveDbEditor::CvsCalc(10.0).toDouble(), 11.5610, 1e-9);
    // A missing Kvs has to stay empty and must not turn into a Cv of 0.
    EXPECT_FALSE(TFormValveDbEditor::CvsCalc(QVariant()).isValid());

    // KvOrCv: 1 (Kv) shows KVS only; 0 and 4 both and "Kv + Cv"; 2 CVSCalc and "Cv".
    struct TCase {
        const char* Series;
        bool Kvs, Cv;
        const char* Text;
    };
    // The indexes are taken once for all cases, because a change of series hides or shows columns
    // without removing them.
    const int kvs = ColumnIndex(Form->cxGrid1DBTableView1, QStringLiteral("KVS"));
    const int cvs = ColumnIndex(Form->cxGrid1DBTableView1, QStringLiteral("CVSCalc"));
    for (const TCase& c :
         {TCase{"Globe A", true, false, "Kv"}, TCase{"Rotary B", true, true, "Kv + Cv"},
          TCase{"Both Kv Cv", true, true, "Kv + Cv"}, TCase{"Cv Only", false, true, "Cv"}}) {
        ClickTree(QStringLiteral("Alpha Armaturen"), QString::fromLatin1(c.Series));
        EXPECT_EQ(!Form->cxGrid1DBTableView1->isColumnHidden(kvs), c.Kvs) << c.Series;
        EXPECT_EQ(!Form->cxGrid1DBTableView1->isColumnHidden(cvs), c.Cv) << c.Series;
        EXPECT_EQ(DataStatus(Form->fiKvCv), QString::fromLatin1(c.Text)) << c.Series;
    }
}

TEST_F(ValveDbEditorTest, CalculatedSeriesTextsAndInletColumns) {
    Open();
    ClickTree(QStringLiteral("Alpha Armaturen"));
    TClientDataSet* s = Form->cdsSeriesClone;
    // Moves the cursor of the series table to the named row and returns the text of one field. The
    // lambda returns a value, so it has to use EXPECT; after a failed search it reads whichever
    // row is current.
    const auto field = [s](const char* Series, const char* Name) {
        EXPECT_TRUE(s->Locate(QStringLiteral("SeriesName"), QString::fromLatin1(Series)));
        return s->FieldByName(QString::fromLatin1(Name))->AsString();
    };
    EXPECT_EQ(field("Globe A", "TranslatedValveType"), QStringLiteral("Hubventil - Durchgang"));
    EXPECT_EQ(field("Rotary B", "TranslatedValveType"), QStringLiteral("Stellklappe"));
    EXPECT_EQ(field("Cv Only", "TranslatedValveType"), QStringLiteral("Stellklappe"));
    EXPECT_EQ(field("Globe A", "TranslatedFlowDirection"),
              QStringLiteral("Gegen Schliessrichtung"));
    EXPECT_EQ(field("Cv Only", "TranslatedFlowDirection"), QStringLiteral("In Schliessrichtung"));
    EXPECT_EQ(field("Rotary B", "TranslatedFlowDirection"), QStringLiteral("Anstroemung beliebig"));
    EXPECT_EQ(field("Both Kv Cv", "TranslatedFlowDirection"),
              QStringLiteral("Anstroemung beliebig"));
    EXPECT_EQ(field("Both Kv Cv", "KvorCvText"), QStringLiteral("Kv + Cv"));

    // A valve with an inlet size: the DN columns read "DN2", the DN1 column shows.
    QTableView* g = Form->cxGrid1DBTableView1;
    auto* m = static_cast<TDBGridModel*>(g->model());
    const int dn = ColumnIndex(g, QStringLiteral("DNText"));
    const int dn1 = ColumnIndex(g, QStringLiteral("DN1Text"));
    ClickTree(QStringLiteral("Alpha Armaturen"), QStringLiteral("Rotary B"));
    EXPECT_EQ(m->headerData(dn, Qt::Horizontal).toString(), QStringLiteral("DN2"));
    EXPECT_FALSE(g->isColumnHidden(dn));
    EXPECT_FALSE(g->isColumnHidden(dn1));
    EXPECT_EQ(Column(g, QStringLiteral("DN1Text")), QStringList{QStringLiteral("DN 25")});
    // Going back to a series without inlet sizes has to undo both changes. A header left at "DN2"
    // would mislead beside a hidden DN1 column.
    ClickTree(QStringLiteral("Alpha Armaturen"), QStringLiteral("Globe A"));
    EXPECT_EQ(m->headerData(dn, Qt::Horizontal).toString(), QStringLiteral("DN"));
    EXPECT_TRUE(g->isColumnHidden(dn1));
}

TEST_F(ValveDbEditorTest, SettingsDefaultsBadTextsAndWriteBack) {
    using namespace uRegisterOptions;
    const QString section = QStringLiteral("ValveDbEditor");
    {
        Open();
        EXPECT_EQ(Form->ActionSeriesDoubleClick(), 0);
        EXPECT_FALSE(Form->CharCoeffs());
        EXPECT_EQ(Form->LogMinDiffCv(), QStringLiteral("2"));
        EXPECT_EQ(Form->LogMinDiffCurve(), QStringLiteral("2.5"));
        EXPECT_EQ(Form->LogMinDiffFactor(), QStringLiteral("10"));
        Form.reset();
    }
    // A text that is no number must not be used: the default "2" takes its place, and closing
    // writes that default back over "abc".
    RegWriteStr(section, QStringLiteral("LogMinDiffCv"), QStringLiteral("abc"));
    RegWriteStr(section, QStringLiteral("LogMinDiffCurve"), QStringLiteral("3.75"));
    RegWriteInt(section, QStringLiteral("ActionSeriesDoubleClick"), 1);
    RegWriteBool(section, QStringLiteral("CharCoeffs"), true);
    Open();
    EXPECT_EQ(Form->LogMinDiffCv(), QStringLiteral("2"));
    EXPECT_EQ(Form->LogMinDiffCurve(), QStringLiteral("3.75"));
    EXPECT_EQ(Form->ActionSeriesDoubleClick(), 1);
    EXPECT_TRUE(Form->CharCoeffs());
    // A German locale writes no decimal comma.
    const QLocale oldLocale;
    // The settings are written while the window closes, so the German locale has to be active just
    // then. A locale-dependent conversion would store "3,75", which could not be read back as the
    // same number.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    EXPECT_TRUE(Form->close());
    QLocale::setDefault(oldLocale);
    EXPECT_EQ(RegReadStr(section, QStringLiteral("LogMinDiffCv"), QString()), QStringLiteral("2"));
    EXPECT_EQ(RegReadStr(section, QStringLiteral("LogMinDiffCurve"), QString()),
              QStringLiteral("3.75"));
    EXPECT_EQ(RegReadStr(section, QStringLiteral("LogMinDiffFactor"), QString()),
              QStringLiteral("10"));
    EXPECT_EQ(RegReadInt(section, QStringLiteral("ActionSeriesDoubleClick"), 0), 1);
    EXPECT_TRUE(RegReadBool(section, QStringLiteral("CharCoeffs"), false));
}

TEST_F(ValveDbEditorTest, LastUsedMakerAndSeriesAreSelectedIgnoringCase) {
    // The names are stored in another letter case than in the database. The window must find them
    // all the same and show the spelling of the database.
    RememberLastSeries(QStringLiteral("ALPHA armaturen"), QStringLiteral("rotary b"));
    Open();
    EXPECT_EQ(Form->cdsSeriesClone->FieldByName(QStringLiteral("SeriesName"))->AsString(),
              QStringLiteral("Rotary B"));
    // Rotary B has one valve, so the count shows that the valve table followed the series and not
    // just the tree.
    EXPECT_EQ(Form->cdsBaseClone->RecordCount(), 1);
    const QModelIndex current = Form->cxDBTreeList1->currentIndex();
    EXPECT_EQ(current.data().toString(), QStringLiteral("Rotary B"));
    EXPECT_EQ(Form->ActivePage(), 0);
    EXPECT_EQ(DataStatus(Form->fiMan), QStringLiteral("Alpha Armaturen"));
    EXPECT_EQ(DataStatus(Form->fiSer), QStringLiteral("Rotary B"));
}

TEST_F(ValveDbEditorTest, FolderLockedByAnotherProcessOpensReadOnly) {
    // The lock is held by a real second process for the rest of the test, so the window meets the
    // same state as with another user's program.
    TOtherLockHolder other(Folder + QStringLiteral("FOV.Loc"));
    ASSERT_TRUE(other.Holding);
    Open();
    EXPECT_TRUE(Form->CdsReadOnly());
    ASSERT_FALSE(Messages.isEmpty());
    // "Die Datenbank im Verzeichnis %s ist von %s gesperrt (%s)."
    const QString folder = QDir::cleanPath(Folder);
    EXPECT_TRUE(Messages.first().startsWith(QStringLiteral("Die Datenbank im Verzeichnis ")))
        << Messages.first().toStdString();
    EXPECT_TRUE(Messages.first().contains(folder)) << Messages.first().toStdString();
    EXPECT_TRUE(Messages.first().contains(QStringLiteral(" gesperrt (")));
    EXPECT_EQ(Status(2), QStringLiteral("[nur lesen]"));
    ClickTree(QStringLiteral("Alpha Armaturen"), QStringLiteral("Globe A"));
    // A read-only database can still be edited in memory, and the edit can be undone. What is
    // barred is writing it to the folder.
    EditKvs(1, 12.0);
    EXPECT_FALSE(Form->ActionSaveDataBase->isEnabled());
    EXPECT_TRUE(Form->ActionUndoMain->isEnabled());
    // Saving anyway changes nothing on disk.
    Form->ActionSaveDataBase->trigger();
    EXPECT_DOUBLE_EQ(KvsInFile(Folder, 1), 10.0);
    EXPECT_TRUE(Form->CdsReadOnly());
}

TEST_F(ValveDbEditorTest, FailedSaveMakesReadOnlyAndFailedSaveAsKeepsTheLock) {
    Open();
    ASSERT_FALSE(Form->CdsReadOnly());
    TDataModuleVDB* db = dmValveDB::DataModuleVDB();
    // The editor holds the lock file of its folder from opening on. The steps below check that
    // this lock is given up neither too early nor for a target that could not be taken.
    EXPECT_EQ(db->LockPath(), Folder + QStringLiteral("FOV.Loc"));
    ClickTree(QStringLiteral("Alpha Armaturen"), QStringLiteral("Globe A"));
    EditKvs(1, 12.0);
    EXPECT_TRUE(Form->ActionSaveDataBase->isEnabled());

    // "Speichern als" into a folder another program holds.
    bool otherReadOnly = true;
    int32_t otherHandle = -1;
    // The first path is the lock to take, the second the one to give back. Here the test itself
    // plays the other program and keeps the handle for the release later.
    YRKProcs::GetAndSetLockDB(OtherFolder + QStringLiteral("FOV.Loc"), QString(), false, false,
                              otherReadOnly, otherHandle);
    ASSERT_FALSE(otherReadOnly);
    ChosenFolder = OtherFolder;
    Form->ActionSaveDataBaseAs->trigger();
    // The target is locked, so the save fails and everything stays as before: the path, the lock
    // on the old folder, the unsaved change and the right to write. Giving the old lock up first
    // would leave the editor without any folder.
    EXPECT_FALSE(Form->CdsReadOnly());
    EXPECT_EQ(db->LockPath(), Folder + QStringLiteral("FOV.Loc"));
    EXPECT_NE(db->LockHandle(), -1);
    EXPECT_EQ(Form->DataBasePath(), Folder);
    EXPECT_TRUE(Form->DBChanged());
    EXPECT_DOUBLE_EQ(StoredKvs(1), 12.0);
    // A third program cannot take the current folder meanwhile.
    {
        // Starts as false so that true can only come from the refused attempt.
        bool ro = false;
        int32_t h = -1;
        Messages.clear();
        YRKProcs::GetAndSetLockDB(Folder + QStringLiteral("FOV.Loc"), QString(), false, false, ro,
                                  h);
        EXPECT_TRUE(ro);
    }
    bool ro = true;
    // With an empty first path the call takes no lock and just gives back the one on the other
    // folder.
    YRKProcs::GetAndSetLockDB(QString(), OtherFolder + QStringLiteral("FOV.Loc"), false, false, ro,
                              otherHandle);

    // "Speichern" fails once the lock of the own folder is gone to another program.
    db->Unlock();
    YRKProcs::GetAndSetLockDB(Folder + QStringLiteral("FOV.Loc"), QString(), false, false,
                              otherReadOnly, otherHandle);
    ASSERT_FALSE(otherReadOnly);
    Form->ActionSaveDataBase->trigger();
    EXPECT_TRUE(Form->CdsReadOnly());
    EXPECT_FALSE(Form->ActionSaveDataBase->isEnabled());
    EXPECT_EQ(Status(2), QStringLiteral("[nur lesen]"));
    // Nothing was lost: the change is still in memory, the file unchanged.
    EXPECT_DOUBLE_EQ(StoredKvs(1), 12.0);
    EXPECT_DOUBLE_EQ(KvsInFile(Folder, 1), 10.0);
    // Gives the lock back so that the folder is free again after the test.
    YRKProcs::GetAndSetLockDB(QString(), Folder + QStringLiteral("FOV.Loc"), false, false, ro,
                              otherHandle);
}

TEST_F(ValveDbEditorTest, SaveQuestionCancelNoAndYes) {
    Open();
    ClickTree(QStringLiteral("Alpha Armaturen"), QStringLiteral("Globe A"));
    EditKvs(1, 12.0);
    // Cancel keeps the window and the change.
    Answers = {mrCancel};
    // close() returns false when the question is cancelled, and the window lives on with its
    // change. The second close below can therefore ask again.
    EXPECT_FALSE(Form->close());
    EXPECT_EQ(Messages.last(), QStringLiteral("Aenderungen in der Ventildatenbank sichern?"));
    EXPECT_TRUE(Form->DBChanged());
    EXPECT_DOUBLE_EQ(StoredKvs(1), 12.0);
    // No discards: the file keeps its value, the lock is released.
    Answers = {mrNo};
    EXPECT_TRUE(Form->close());
    EXPECT_DOUBLE_EQ(KvsInFile(Folder, 1), 10.0);
    // A handle of -1 means that no lock is held. The lock has to go whichever answer led to
    // closing, or the folder would stay blocked for others.
    EXPECT_EQ(dmValveDB::DataModuleVDB()->LockHandle(), -1);
    Form.reset();

    // Yes saves.
    Open();
    ClickTree(QStringLiteral("Alpha Armaturen"), QStringLiteral("Globe A"));
    EditKvs(1, 14.0);
    Answers = {mrYes};
    EXPECT_TRUE(Form->close());
    EXPECT_DOUBLE_EQ(KvsInFile(Folder, 1), 14.0);
    EXPECT_EQ(dmValveDB::DataModuleVDB()->LockHandle(), -1);
}

TEST_F(ValveDbEditorTest, SaveAsAsksToUseTheNewFolderOnlyForAnotherFolder) {
    TMainOptions* options = UMainOptions::MainOptions();
    // The options must name the folder in use at first, because the question depends on whether
    // the target differs from the folder they name.
    options->SetUseDefaultDBPath(false);
    options->SetControlValvesDBPath(Folder);
    Open();
    ClickTree(QStringLiteral("Alpha Armaturen"), QStringLiteral("Globe A"));
    EditKvs(1, 12.0);
    ChosenFolder = OtherFolder;
    Answers = {mrYes};
    Messages.clear();
    Form->ActionSaveDataBaseAs->trigger();
    // Guards the read of the first message and also proves that no second question was asked.
    ASSERT_EQ(Messages.size(), 1);
    const QString expected =
        QStringLiteral("Moechten Sie die neue Datenbank fuer die Stellventile Berechnung in Fluvon "
                       "benutzten?\rOrdner: ") +
        OtherFolder +
        QStringLiteral("\r\r(Sie koennen diese Einstellung im Menue \"Programm Optionen\" im "
                       "Abschnitt \"Ordner\" aendern)");
    EXPECT_EQ(Messages.first(), expected);
    EXPECT_FALSE(options->UseDefaultDBPath());
    // Both paths are cleaned, since the options may keep the folder with or without the final
    // slash.
    EXPECT_EQ(QDir::cleanPath(options->ControlValvesDBPath()), QDir::cleanPath(OtherFolder));
    EXPECT_EQ(Form->DataBasePath(), OtherFolder);
    EXPECT_FALSE(Form->DBChanged());
    EXPECT_DOUBLE_EQ(KvsInFile(OtherFolder, 1), 12.0);
    EXPECT_EQ(dmValveDB::DataModuleVDB()->LockPath(), OtherFolder + QStringLiteral("FOV.Loc"));

    // Into the folder the options name: no question.
    EditKvs(1, 13.0);
    Messages.clear();
    Form->ActionSaveDataBaseAs->trigger();
    EXPECT_TRUE(Messages.isEmpty()) << Messages.join(u'|').toStdString();
    EXPECT_DOUBLE_EQ(KvsInFile(OtherFolder, 1), 13.0);
}

TEST_F(ValveDbEditorTest, UndoReturnsToTheStateAfterTheEarlierEdits) {
    Open();
    EXPECT_FALSE(Form->ActionUndoMain->isEnabled());
    EXPECT_FALSE(Form->ActionSaveDataBase->isEnabled());
    EXPECT_FALSE(Form->ActionDBMode->isVisible());
    EXPECT_FALSE(Form->ActionRefresh->isVisible());
    ClickTree(QStringLiteral("Alpha Armaturen"), QStringLiteral("Globe A"));
    // Each edit sets an undo point with a label. Valve 1 goes from 10 to 11, valve 3 from 4 to 5,
    // then valve 1 from 11 to 13.
    EditKvs(1, 11.0, QStringLiteral("eins"));
    EditKvs(3, 5.0, QStringLiteral("zwei"));
    EditKvs(1, 13.0, QStringLiteral("drei"));
    EXPECT_TRUE(Form->ActionUndoMain->isEnabled());
    EXPECT_TRUE(Form->ActionSaveDataBase->isEnabled());
    Form->ActionUndoMain->trigger();
    // The first undo takes back "drei" alone: valve 1 returns to 11 and not to 10, and valve 3
    // keeps its 5. The tool tip now names "zwei", the edit the next undo would take back.
    EXPECT_DOUBLE_EQ(StoredKvs(1), 11.0);
    EXPECT_DOUBLE_EQ(StoredKvs(3), 5.0);
    EXPECT_TRUE(Form->ActionUndoMain->toolTip().contains(QStringLiteral("zwei")))
        << Form->ActionUndoMain->toolTip().toStdString();
    EXPECT_TRUE(Form->ActionUndoMain->isEnabled());
    Form->ActionUndoMain->trigger();
    Form->ActionUndoMain->trigger();
    EXPECT_DOUBLE_EQ(StoredKvs(1), 10.0);
    EXPECT_DOUBLE_EQ(StoredKvs(3), 4.0);
    EXPECT_FALSE(Form->ActionUndoMain->isEnabled());
    // With all three edits undone the data equal the file again, so there is nothing to save and
    // closing would not ask.
    EXPECT_FALSE(Form->DBChanged());
    // The selection survives the undo.
    EXPECT_EQ(Form->cxDBTreeList1->currentIndex().data().toString(), QStringLiteral("Globe A"));

    // Saving clears the undo points.
    EditKvs(1, 17.0);
    EditKvs(1, 18.0);
    Form->ActionSaveDataBase->trigger();
    EXPECT_FALSE(Form->DBChanged());
    EXPECT_FALSE(Form->ActionUndoMain->isEnabled());
    EXPECT_EQ(dmValveDB::DataModuleVDB()->CDSFuncs()->NumOfSavePoints(), 0);
    EXPECT_DOUBLE_EQ(KvsInFile(Folder, 1), 18.0);
}

TEST_F(ValveDbEditorTest, DoubleClicksAndDeleteKeyRunTheirCommands) {
    Open();
    // Valve grid: the earliest enabled of edit valve, new valve, new series, new maker.
    ClickTree(QStringLiteral("Alpha Armaturen"), QStringLiteral("Globe A"));
    // Globe A has valves, so the current one is edited. The probe notes the command in Ran instead
    // of opening an editor window.
    Form->ValveGridDblClick();
    ClickTree(QStringLiteral("Beta"), QStringLiteral("Offen")); // no valves
    Form->SetActivePage(0);
    Form->ValveGridDblClick();
    ClickTree(QStringLiteral("Leerer Hersteller")); // no series
    // Clicking a maker shows the series page, so the valve page is chosen by hand. Without a
    // series no valve can be added, and the double click falls through to a new series.
    Form->SetActivePage(0);
    Form->ValveGridDblClick();
    EXPECT_EQ(Form->Ran, (QStringList{QStringLiteral("EditValve"), QStringLiteral("NewValve"),
                                      QStringLiteral("NewSeries")}));
    Form->Ran.clear();

    // Series grid with "ActionSeriesDoubleClick" 0: the valves of the series.
    ClickTree(QStringLiteral("Alpha Armaturen"));
    ASSERT_TRUE(
        Form->cdsSeriesClone->Locate(QStringLiteral("SeriesName"), QStringLiteral("Cv Only")));
    // The double click must lead to the valve page and move the tree to the same series. No
    // command runs, since this setting only navigates.
    Form->SeriesGridDblClick();
    EXPECT_EQ(Form->ActivePage(), 0);
    EXPECT_EQ(Form->cxDBTreeList1->currentIndex().data().toString(), QStringLiteral("Cv Only"));
    EXPECT_TRUE(Form->Ran.isEmpty());

    // Delete key: the delete command of the control in focus.
    QTest::keyClick(Form->cxGrid1DBTableView1, Qt::Key_Delete);
    QTest::keyClick(Form->cxGridDBTableView1, Qt::Key_Delete);
    Form->cxDBTreeList1->setCurrentIndex(TreeRow(QStringLiteral("Beta")));
    QTest::keyClick(Form->cxDBTreeList1, Qt::Key_Delete);
    EXPECT_EQ(Form->Ran,
              (QStringList{QStringLiteral("DeleteSeries"), QStringLiteral("DeleteManufacturer")}))
        << "the Cv-only series has no valves, so no valve delete";
    Form->Ran.clear();
    ClickTree(QStringLiteral("Alpha Armaturen"), QStringLiteral("Globe A"));
    QTest::keyClick(Form->cxGrid1DBTableView1, Qt::Key_Delete);
    Form->cxDBTreeList1->setCurrentIndex(
        TreeRow(QStringLiteral("Alpha Armaturen"), QStringLiteral("Globe A")));
    // The same key in the same tree now deletes a series, because the current row is one. Beta
    // above was a maker row.
    QTest::keyClick(Form->cxDBTreeList1, Qt::Key_Delete);
    EXPECT_EQ(Form->Ran,
              (QStringList{QStringLiteral("DeleteValve"), QStringLiteral("DeleteSeries")}));
}

TEST_F(ValveDbEditorTest, SeriesDoubleClickOpensTheSeriesEditorOnlyAfterTheTimer) {
    uRegisterOptions::RegWriteInt(QStringLiteral("ValveDbEditor"),
                                  QStringLiteral("ActionSeriesDoubleClick"), 1);
    Open();
    ClickTree(QStringLiteral("Alpha Armaturen"));
    EXPECT_FALSE(Form->TimercxGridSeriesDblClick->isActive());
    EXPECT_EQ(Form->TimercxGridSeriesDblClick->interval(), 20);
    // The spy is attached before the double click, so a timeout cannot slip past it.
    QSignalSpy fired(Form->TimercxGridSeriesDblClick, &QTimer::timeout);
    Form->SeriesGridDblClick();
    // Nothing may run inside the double click itself; the command is left to the timer, after the
    // mouse event has been handled.
    EXPECT_TRUE(Form->Ran.isEmpty());
    EXPECT_TRUE(Form->TimercxGridSeriesDblClick->isActive());
    // The wait ends with the signal, after about 20 ms. The long limit only matters on a heavily
    // loaded machine.
    ASSERT_TRUE(fired.wait(60000));
    EXPECT_EQ(Form->Ran, QStringList{QStringLiteral("EditSeries")});
    EXPECT_FALSE(Form->TimercxGridSeriesDblClick->isActive());
    EXPECT_EQ(Form->ActivePage(), 1);
}

TEST_F(ValveDbEditorTest, ValveDoubleClickInAnEmptyDatabaseMakesAManufacturer) {
    {
        // Saving a module without rows makes a valid but empty database. Folder is then pointed at
        // it, because Open() loads whatever Folder names.
        TDataModuleVDB empty;
        QString path = OtherFolder;
        ASSERT_TRUE(empty.SaveValveDatabase(path, true, false, false, false));
    }
    Folder = OtherFolder;
    Open();
    EXPECT_TRUE(TreeRows().isEmpty());
    EXPECT_FALSE(Form->ActionNewSeries->isEnabled());
    EXPECT_FALSE(Form->ActionEditManufacturer->isEnabled());
    // With no valve, no series and no maker, the first three choices of the double click are
    // disabled, which leaves the last one, a new manufacturer.
    Form->ValveGridDblClick();
    EXPECT_EQ(Form->Ran, QStringList{QStringLiteral("NewManufacturer")});
    EXPECT_EQ(Status(0), QStringLiteral("Baureihen: 0"));
}

TEST_F(ValveDbEditorTest, OpenAnotherFolderMovesTheLockAndAsksFirst) {
    {
        TDataModuleVDB second;
        Fill(second);
        // The extra maker is what tells the second database from the first in the tree.
        Add(second.FOVManufacturer, {{"ManufacturerID", 9}, {"ManufacturerName", "Zweite"}});
        QString path = OtherFolder;
        ASSERT_TRUE(second.SaveValveDatabase(path, true, false, false, false));
    }
    Open();
    ClickTree(QStringLiteral("Alpha Armaturen"), QStringLiteral("Globe A"));
    EditKvs(1, 12.0);
    ChosenFolder = OtherFolder;
    // Cancel: nothing happens.
    Answers = {mrCancel};
    Form->ActionOpenDatabase->trigger();
    // Cancelling has to come before anything is touched: the path stays, and the unsaved change is
    // still there for the next question.
    EXPECT_EQ(Form->DataBasePath(), Folder);
    EXPECT_TRUE(Form->DBChanged());
    // No: the other folder opens, its lock is taken and the old one given back.
    Answers = {mrNo};
    Form->ActionOpenDatabase->trigger();
    EXPECT_EQ(Form->DataBasePath(), OtherFolder);
    EXPECT_FALSE(Form->DBChanged());
    EXPECT_TRUE(TreeRows().contains(QStringLiteral("Zweite")));
    EXPECT_EQ(dmValveDB::DataModuleVDB()->LockPath(), OtherFolder + QStringLiteral("FOV.Loc"));
    bool ro = true;
    int32_t h = -1;
    // Being able to take the lock of the first folder proves that the editor gave it back. It is
    // released again right after.
    YRKProcs::GetAndSetLockDB(Folder + QStringLiteral("FOV.Loc"), QString(), false, false, ro, h);
    EXPECT_FALSE(ro);
    YRKProcs::GetAndSetLockDB(QString(), Folder + QStringLiteral("FOV.Loc"), false, false, ro, h);
    // Answering No discarded the edit to 12, so the first folder keeps its 10.
    EXPECT_DOUBLE_EQ(KvsInFile(Folder, 1), 10.0);
    // A cancelled folder dialog keeps the open database.
    ChosenFolder.clear();
    Form->ActionOpenDatabase->trigger();
    EXPECT_EQ(Form->DataBasePath(), OtherFolder);
    EXPECT_TRUE(TreeRows().contains(QStringLiteral("Zweite")));
}

TEST_F(ValveDbEditorTest, TreeDoubleClickEditsTheSeriesOrTheMaker) {
    Open();
    // The double click acts on the kind of row: one below a maker opens the series, a top row
    // opens the maker. Ran keeps the order of the two calls.
    ClickTree(QStringLiteral("Alpha Armaturen"), QStringLiteral("Globe A"));
    Form->TreeDblClick();
    ClickTree(QStringLiteral("Beta"));
    Form->TreeDblClick();
    EXPECT_EQ(Form->Ran,
              (QStringList{QStringLiteral("EditSeries"), QStringLiteral("EditManufacturer")}));
}
