// The editor's transfers: the import from another valve database through the
// selection dialog, the exchange-folder import, the exports, the merges, and
// the log file of the database folder with its jumps to a valve.
#include "tests/TestChildProcess.h"
#include "tests/editors/valvedb/ValveDbEditorFixture.h"
#include "tests/shared/ShippedDataFolder.h"

#include "base/rtl/DBClient.h"
#include "core/database/DBScopes.h"
#include "editors/frame/UDbEditorFrame.h"
#include "editors/shared/fDBImportDialog.h"
#include "modulebase/DBProcs.h"
#include "modules/controlvalves/DMValves.h"
#include "modules/controlvalves/fSelValveManufacturer.h"
#include "tests/TestWait.h"

#include <QApplication>
#include <QDate>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTextStream>

#include <grp.h>
#include <unistd.h>

// Kept apart from the names of the test sources compiled with it in one unit.
namespace fValveDbEditorTransferTest {

namespace {

// "<database folder> <import folder>": the program's unattended merge with this window.
const TestChild::TRegistration gMerge("valve-editor-merge", [](const QStringList& Args) {
    // The child process runs this body when it is started with the name registered above, so that
    // name and the one the exit code test passes must stay the same. The two folders in Args
    // follow the program path and "-m", giving the argument list of a normal unattended start.
    return UDbEditorFrame::Run(
        *static_cast<QApplication*>(QCoreApplication::instance()),
        UDbEditorFrame::Program(QStringLiteral("ValveDbEditor")),
        [] { return new TFormValveDbEditor(); },
        QStringList{QCoreApplication::applicationFilePath(), QStringLiteral("-m")} + Args);
});

// Maker mode hangs on a group name in the machine registry: writing the name of the process's own
// effective group grants it, any group the process is not in withdraws it. The ASSERT leaves just
// this helper, so the calling test runs on after a failure here.
void GrantMakerMode(bool Grant) {
    TRegistry registry(BasicDecl::cRootKeyMachine);
    ASSERT_TRUE(
        registry.OpenKey(u'\\' + BasicDecl::rsProgramKey.Text() + QStringLiteral("General"), true));
    // getgrgid returns null for a group id without an entry in the group database. Grant then has
    // no effect and the other name is written, so a test that needs the mode has to check that it
    // got it.
    const group* g = ::getgrgid(::getegid());
    registry.WriteString(QStringLiteral("MakerGroup"),
                         Grant && g ? QString::fromLocal8Bit(g->gr_name)
                                    : QStringLiteral("fluvon-keine-gruppe-4711"));
}

// A file that cannot be opened gives the single line "<missing>", which sets it apart from an
// empty file with its empty list. The newline at the end of the last line adds no further entry,
// while a blank line counts as an empty string.
QStringList ReadLines(const QString& File) {
    QFile f(File);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text)) return {QStringLiteral("<missing>")};
    QStringList lines;
    QTextStream in(&f);
    while (!in.atEnd())
        lines << in.readLine();
    return lines;
}

// Replaces the whole file and ends each line with a newline. The stream is declared after the file
// and is therefore destroyed first, which flushes its buffer while the file is still open.
void WriteLines(const QString& File, const QStringList& Lines) {
    QFile f(File);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Text | QIODevice::Truncate));
    QTextStream out(&f);
    for (const QString& l : Lines)
        out << l << '\n';
}

// The rows of the selection tree: "Maker" and "Maker/Series".
QStringList SelectionRows(TClientDataSet* Tree) {
    // The rows are walked on a cloned cursor, so the loop does not move the record the dialog
    // stands on.
    QStringList rows;
    TClientDataSet r;
    r.CloneCursor(Tree, true);
    for (r.First(); !r.Eof(); r.Next()) {
        const QString parent = r.FieldByName(QStringLiteral("Parent"))->AsString();
        const QString name = r.FieldByName(QStringLiteral("SeriesName"))->AsString();
        // A row without a parent is a maker. For the others Parent holds the SeriesID of the
        // maker's row, which is looked up to build the "Maker/Series" text.
        if (parent.isEmpty()) {
            rows << name;
            continue;
        }
        rows << Tree->Lookup(QStringLiteral("SeriesID"), parent.toInt(),
                             QStringLiteral("SeriesName"))
                        .toString() +
                    u'/' + name;
    }
    // Sorted, so that tests can compare with a fixed list whatever the record order in the tree.
    rows.sort();
    return rows;
}

// Finds a row by its bare name, maker or series, and gives -1 if there is none. The maker is not
// looked at, so a series name that occurs under two makers, such as "S1" in the exchange folder,
// cannot be picked reliably this way.
int KeyOfRow(TClientDataSet* Tree, const QString& Name) {
    TClientDataSet r;
    r.CloneCursor(Tree, true);
    return r.Locate(QStringLiteral("SeriesName"), Name)
               ? r.FieldByName(QStringLiteral("SeriesID"))->AsInteger()
               : -1;
}

// "Maker/Series" of every series of the process's valve database.
QStringList StoredSeries() {
    // Names instead of keys are collected because an import may number the series anew; two sorted
    // lists from before and after a transfer can then be compared directly.
    TDataModuleVDB* db = dmValveDB::DataModuleVDB();
    TClientDataSet s;
    s.CloneCursor(db->FOVSeries, true);
    // With a filter on, the list would hold just the series the filter lets through, and a
    // comparison could miss one that was added or lost.
    s.SetFiltered(false);
    QStringList names;
    for (s.First(); !s.Eof(); s.Next())
        names << db->FOVManufacturer
                         ->Lookup(QStringLiteral("ManufacturerID"),
                                  s.FieldByName(QStringLiteral("ManufacturerID"))->Value(),
                                  QStringLiteral("ManufacturerName"))
                         .toString() +
                     u'/' + s.FieldByName(QStringLiteral("SeriesName"))->AsString();
    names.sort();
    return names;
}

// Adds to the editor fixture the other side of a transfer, a second database in OtherFolder or an
// exchange folder, and canned answers for the dialogs that come up on the way. A test prepares its
// folders, calls Open, sets the answers and triggers an action; what the dialogs showed is then
// found in Shown, ProposedFile and FileDialogTitle.
class ValveDbTransferTest : public ValveDbEditorTest {
protected:
    // The hooks, the exchange module and the registry entry outlive a single test. Several hooks
    // capture local variables of the test body by reference, and these are gone by now, so a hook
    // left in place would reach into dead memory in the next test.
    void TearDown() override {
        DBProcs::SetSaveDialogHook(nullptr);
        TDataModuleValves::SetOpenDialogHook(nullptr);
        if (DMValves::DataModuleValves()) DMValves::DataModuleValves()->EmptyDAF();
        GrantMakerMode(false);
        ValveDbEditorTest::TearDown();
    }

    // Fills in the standard, valve type, Kv/Cv and flow direction that a series needs to be
    // exported. A Sort of -1 marks it as protected, 0 leaves it open.
    static void Series(TDataModuleVDB& D, int Id, int Maker, const char* Name, int Sort = 0) {
        Add(D.FOVSeries, {{"SeriesID", Id},
                          {"StandardId", 1},
                          {"ValveTypeId", 1},
                          {"ManufacturerID", Maker},
                          {"SeriesName", Name},
                          {"KvOrCv", 1},
                          {"FlowDirection", 1},
                          {"SortCategory", Sort}});
    }
    // DN is a key of the size table, not a diameter: with the rows of Sizes, 1 means DN 50 and 3
    // means DN 100. Flag "U" makes it a user valve, which the automatic merge looks for; "F" does
    // not.
    static void Valve(TDataModuleVDB& D, int Id, int Series, int DN, double Kvs, const char* Flag) {
        Add(D.FOVBase, {{"VALVEID", Id},
                        {"SeriesID", Series},
                        {"NominalDiameterId", DN},
                        {"DNValue", 30.0 + 20 * DN},
                        {"KVS", Kvs},
                        {"kv100m", Kvs},
                        {"CharTypeID", 2},
                        {"Characteristic", -2},
                        {"Flag", Flag},
                        {"Modified", QDate(2024, 1, 1)}});
    }
    // The keys follow the order of the list: DN 50 gets 1, DN 80 gets 2 and DN 100 gets 3. Valve
    // refers to these numbers, so a new size belongs at the end.
    static void Sizes(TDataModuleVDB& D) {
        int id = 1;
        for (const auto& [dn, value] :
             {std::pair{"DN 50", 50.0}, {"DN 80", 80.0}, {"DN 100", 100.0}})
            Add(D.FOVDNTable, {{"NominalDiameterId", id++},
                               {"StandardId", 1},
                               {"DNName", dn},
                               {"DNValue", value}});
        Add(D.FOVPNTable,
            {{"PressureClassID", 1}, {"PNName", "PN 16"}, {"StandardId", 1}, {"PNValue", 16}});
    }
    // Another database: maker "Gamma" with series G1 (a user valve DN 100),
    // the protected series "G Geheim", and a series whose maker is gone.
    static void FillOther(TDataModuleVDB& D, bool UserValves = true) {
        // With change logging off, the rows added below become plain data of the tables instead of
        // pending changes on top of them.
        for (TClientDataSet* t : D.ClientDataSets())
            t->SetLogChanges(false);
        Sizes(D);
        Add(D.FOVManufacturer, {{"ManufacturerID", 1}, {"ManufacturerName", "Gamma"}});
        Series(D, 40, 1, "G1");
        Series(D, 42, 1, "G Geheim", -1);
        // Maker 9 has no row in the maker table, which is what makes this series an orphan.
        Series(D, 44, 9, "Verwaist");
        // The only valve here whose flag varies. With "F" the whole database has no user valve
        // left and can stand for a plain release.
        Valve(D, 41, 40, 3, 25, UserValves ? "U" : "F");
        Valve(D, 43, 42, 1, 10, "F");
        Valve(D, 45, 44, 1, 10, "F");
    }
    // May be called again in the same test to replace the database in OtherFolder, for example to
    // add the user valve after a first run without it.
    void SaveOther(bool UserValves = true) {
        TDataModuleVDB other;
        FillOther(other, UserValves);
        QString path = OtherFolder;
        ASSERT_TRUE(other.SaveValveDatabase(path, true, false, false, false));
    }
    // An exchange folder of makers "O'Brien" and "Other", each with a series "S1".
    QString SaveExchangeFolder() {
        // The folder is written by the exchange module itself: the source tables are imported into
        // it and then saved as its files. EXPECT is used because ASSERT needs a function returning
        // void. The path comes back with a closing slash, so callers can append file names
        // directly.
        TDataModuleVDB source;
        for (TClientDataSet* t : source.ClientDataSets())
            t->SetLogChanges(false);
        Sizes(source);
        Add(source.FOVManufacturer, {{"ManufacturerID", 1}, {"ManufacturerName", "O'Brien"}});
        Add(source.FOVManufacturer, {{"ManufacturerID", 2}, {"ManufacturerName", "Other"}});
        Series(source, 50, 1, "S1");
        Series(source, 51, 2, "S1");
        // The two series share the name "S1", so the Kvs values, 63 for O'Brien and 71 for Other,
        // are what tells their valves apart after an import.
        Valve(source, 60, 50, 1, 63, "U");
        Valve(source, 61, 51, 2, 71, "U");
        if (!DMValves::DataModuleValves()) DMValves::Create();
        TDataModuleValves& daf = *DMValves::DataModuleValves();
        // Emptied before and after: rows from an earlier transfer must not get into the files, and
        // these rows must not be lying there when the editor under test uses the same module.
        daf.EmptyDAF();
        EXPECT_TRUE(daf.ImportValveSeriesFromDB(&source, false));
        const QString folder = fDir.path() + QStringLiteral("/daf/");
        EXPECT_TRUE(daf.SaveDAF(folder));
        daf.EmptyDAF();
        return folder;
    }
    // The selection dialog answered by Ticks (key names to untick) and Ok;
    // the rows it showed are kept in Shown.
    void AnswerSelection(const QStringList& Untick, TModalResult Answer = mrOk) {
        // Untick and Answer are captured by value because the handler runs long after this call
        // has returned. It stays installed and answers each later dialog too, until a test sets
        // another one.
        Form->OnDialog = [this, Untick, Answer](QDialog& D) {
            auto* dialog = qobject_cast<TFormDBImportDialog*>(&D);
            EXPECT_NE(dialog, nullptr);
            // Any other dialog fails the test and is cancelled, so that the action comes to an end
            // instead of going on with an answer meant for the selection.
            if (!dialog) return int(mrCancel);
            // Read before the ticks are changed, so Shown holds what the window itself offered.
            Shown = SelectionRows(dialog->TreeCds());
            for (const QString& name : Untick)
                dialog->SetRowChecked(KeyOfRow(dialog->TreeCds(), name), false);
            return int(Answer);
        };
    }
    // The handler returns true for an accepted dialog and keeps the proposed name before
    // overwriting it with File. Like the selection answer, it stays in force for later dialogs.
    void AnswerFile(const QString& File) {
        Form->OnFileDialog = [this, File](QFileDialog& D, QString& FileName) {
            ProposedFile = FileName;
            FileDialogTitle = D.windowTitle();
            FileName = File;
            return true;
        };
    }

    // Changes the fixture database in its folder before the window opens it.
    void EditStored(const std::function<void(TDataModuleVDB&)>& Change) {
        // Goes through load, change, save and unlock on a separate set of tables, so the window
        // later finds the change as stored data. An ASSERT inside Change leaves just Change; the
        // save below still runs.
        TDataModuleVDB tables;
        QString path = Folder;
        bool readOnly = false;
        ASSERT_TRUE(tables.LoadValveDatabase(path, readOnly, true, false, {}, false, true));
        Change(tables);
        ASSERT_TRUE(tables.SaveValveDatabase(path, true, false, false, false));
        // Gives the folder free for the window that opens it next.
        tables.Unlock();
    }

    // Keeps the rows of the last selection dialog. A test that wants to show that no dialog came
    // up has to clear it first.
    QStringList Shown;
    QString ProposedFile;
    QString FileDialogTitle;
};

TEST_F(ValveDbTransferTest, ImportFromAnotherDatabaseCopiesTheTickedSeriesUnderOneUndoPoint) {
    SaveOther();
    Open();
    const QStringList before = StoredSeries();
    ChosenFolder = OtherFolder;
    // Just the protected series is unticked; the orphan "Verwaist" stays ticked on purpose.
    AnswerSelection({QStringLiteral("G Geheim")});
    Form->ActionImportDB->trigger();
    // Protected series are offered; a series without maker hangs below "Manufacturer".
    EXPECT_EQ(Shown, (QStringList{QStringLiteral("Gamma"), QStringLiteral("Gamma/G Geheim"),
                                  QStringLiteral("Gamma/G1"), QStringLiteral("Manufacturer"),
                                  QStringLiteral("Manufacturer/Verwaist")}));
    // G1 is the only addition expected: the orphan was ticked but is not taken over without a
    // maker, and leaving it behind does not raise the box about missing valves either.
    QStringList expected = before;
    expected << QStringLiteral("Gamma/G1");
    expected.sort();
    EXPECT_EQ(StoredSeries(), expected);
    EXPECT_FALSE(Messages.contains(QStringLiteral(
        "Es konnten nicht alle Ventile importiert werden. Bitte sehen Sie im Protokoll nach.")))
        << Messages.join(u'|').toStdString();
    // The sizes of the source came first.
    TClientDataSet dn;
    // The valves of the source use the sizes 1 and 3, so DN 80, size 2, is not there because of a
    // copied valve: the size table is taken over as a whole.
    dn.CloneCursor(dmValveDB::DataModuleVDB()->FOVDNTable, true);
    EXPECT_TRUE(dn.Locate(QStringLiteral("DNName"), QStringLiteral("DN 100")));
    EXPECT_TRUE(dn.Locate(QStringLiteral("DNName"), QStringLiteral("DN 80")));
    // The series is in the tree, and one undo takes it all back.
    EXPECT_TRUE(TreeRow(QStringLiteral("Gamma"), QStringLiteral("G1")).isValid());
    EXPECT_TRUE(Form->ActionUndoMain->isEnabled());
    // After a single step back the series are as before and no further undo is on offer, which
    // shows that sizes, maker, series and valves share one undo point. The log is not part of it
    // and keeps its lines.
    Form->UndoMain();
    EXPECT_EQ(StoredSeries(), before);
    EXPECT_FALSE(Form->ActionUndoMain->isEnabled());
    EXPECT_FALSE(Form->LogLines().isEmpty());
}

TEST_F(ValveDbTransferTest, AMaterialTheConverterCouldNotTakeIsPointedToInABox) {
    const QString valves = QStringLiteral(
        "Es konnten nicht alle Ventile importiert werden. Bitte sehen Sie im Protokoll nach.");
    const QString materials = QStringLiteral(
        "Es konnten nicht alle Werkstoffe importiert werden. Bitte sehen Sie im Protokoll nach.");
    {
        TDataModuleVDB other;
        FillOther(other);
        // A body material that no material database knows.
        Add(other.FOVMatCross, {{"SeriesID", 40}, {"MatNo", "0.0042"}, {"MatName", "Unobtainium"}});
        QString path = OtherFolder;
        ASSERT_TRUE(other.SaveValveDatabase(path, true, false, false, false));
    }
    Open();
    ChosenFolder = OtherFolder;
    // Unticking the maker row "Manufacturer" takes the orphan series below it out as well, so G1
    // is all that remains selected.
    AnswerSelection({QStringLiteral("G Geheim"), QStringLiteral("Manufacturer")});
    Form->ActionMergeDB->trigger();
    // The material belongs to series 40, which is G1. Unless that series came over, the box
    // checked below would have no reason to appear.
    ASSERT_TRUE(StoredSeries().contains(QStringLiteral("Gamma/G1")));
    EXPECT_FALSE(Messages.contains(valves)) << Messages.join(u'|').toStdString();
    EXPECT_TRUE(Messages.contains(materials)) << Messages.join(u'|').toStdString();
    // Nothing of the kind outside the interactive transfers.
    Messages.clear();
    // Repeats the transfer from the same folder in the automatic way, with the path set directly
    // instead of chosen. The messages were cleared first because they pile up over the whole test.
    Form->SetImportDatabasePath(OtherFolder);
    Form->DoImportDBExecute(true, true);
    EXPECT_FALSE(Messages.contains(materials)) << Messages.join(u'|').toStdString();
}

TEST_F(ValveDbTransferTest, CancelledOrEmptySelectionImportsNothing) {
    SaveOther();
    Open();
    const QStringList before = StoredSeries();
    ChosenFolder = OtherFolder;
    // Cancelling ends the import before an undo point is made, unlike confirming with nothing
    // ticked further down.
    AnswerSelection({}, mrCancel);
    Form->ActionImportDB->trigger();
    EXPECT_EQ(StoredSeries(), before);
    EXPECT_FALSE(Form->ActionUndoMain->isEnabled());
    // Nothing ticked: the undo point, but no series.
    AnswerSelection({QStringLiteral("Gamma"), QStringLiteral("Manufacturer")});
    Form->ActionImportDB->trigger();
    EXPECT_EQ(StoredSeries(), before);
    // No folder chosen: no dialog at all.
    ChosenFolder.clear();
    // The previous dialog left its rows here, and they would look like a dialog that was shown
    // this time.
    Shown.clear();
    Form->ActionImportDB->trigger();
    EXPECT_TRUE(Shown.isEmpty());
}

TEST_F(ValveDbTransferTest, AnAutomaticMergeOfASourceWithoutUserValvesImportsNothing) {
    // All valves get the flag "F", so there is nothing of the user's to carry over.
    SaveOther(false);
    Open();
    const QStringList before = StoredSeries();
    Form->SetImportDatabasePath(OtherFolder);
    Form->DoImportDBExecute(true, true);
    EXPECT_EQ(StoredSeries(), before);
    // Finding nothing must leave no empty undo step behind.
    EXPECT_FALSE(Form->ActionUndoMain->isEnabled());
    EXPECT_TRUE(Form->Dialogs.isEmpty());
    // With a user valve its series comes over, without any dialog.
    SaveOther(true);
    // The import path set above still holds; just the contents of the folder have changed. G1 now
    // has a user valve, whereas the single valve of "G Geheim" is flagged "F", so that series
    // stays out.
    Form->DoImportDBExecute(true, true);
    EXPECT_TRUE(StoredSeries().contains(QStringLiteral("Gamma/G1")));
    EXPECT_FALSE(StoredSeries().contains(QStringLiteral("Gamma/G Geheim")));
    EXPECT_TRUE(Form->Dialogs.isEmpty());
}

TEST_F(ValveDbTransferTest, ExchangeImportNeedsBothFilesAndTakesAMakerWithAnApostrophe) {
    // O'Brien is there for the apostrophe: it ends a quoted text inside a filter expression, so a
    // filter built from the bare name would break.
    const QString folder = SaveExchangeFolder();
    Open();
    const QStringList before = StoredSeries();
    // Without the series file: the error with its path, nothing imported.
    const QString broken = fDir.path() + QStringLiteral("/broken/");
    ASSERT_TRUE(QDir().mkpath(broken));
    // Only the valves file is copied, and it is the one the user picks. The series file is
    // expected beside it and has to be missed by the import itself.
    ASSERT_TRUE(QFile::copy(folder + QStringLiteral("CDSValves.CDS"),
                            broken + QStringLiteral("CDSValves.CDS")));
    AnswerFile(broken + QStringLiteral("CDSValves.CDS"));
    Form->ActionImportModifiedDB->trigger();
    EXPECT_EQ(ProposedFile, QStringLiteral("CDSValves.cds"));
    EXPECT_TRUE(Messages.contains(
        QStringLiteral("[%1CDSSeries.CDS] kann nicht geoeffnet werden.").arg(broken)))
        << Messages.join(u'|').toStdString();
    // The missing file is noticed before the selection comes up, so the user does not choose
    // series from half a data set.
    EXPECT_TRUE(Form->Dialogs.isEmpty());
    EXPECT_EQ(StoredSeries(), before);

    AnswerFile(folder + QStringLiteral("CDSValves.CDS"));
    AnswerSelection({QStringLiteral("Other")});
    Form->ActionImportModifiedDB->trigger();
    // Both makers list their own "S1", so equal series names are not merged into one row.
    EXPECT_EQ(Shown, (QStringList{QStringLiteral("O'Brien"), QStringLiteral("O'Brien/S1"),
                                  QStringLiteral("Other"), QStringLiteral("Other/S1")}));
    QStringList expected = before;
    expected << QStringLiteral("O'Brien/S1");
    expected.sort();
    EXPECT_EQ(StoredSeries(), expected);
    // The valve is the one of O'Brien's series.
    TClientDataSet valves;
    valves.CloneCursor(dmValveDB::DataModuleVDB()->FOVBase, true);
    EXPECT_TRUE(valves.Locate(QStringLiteral("KVS"), 63.0));
    EXPECT_FALSE(valves.Locate(QStringLiteral("KVS"), 71.0));
}

TEST_F(ValveDbTransferTest, WholeDatabaseExportOffersProtectedSeriesOnlyInMakerMode) {
    Open();
    // The test creates no such folder; the files found below show that the export makes it.
    const QString target = fDir.path() + QStringLiteral("/export/");
    AnswerSelection({});
    AnswerFile(target + QStringLiteral("CDSValves.cds"));
    Form->ActionExportDB->trigger();
    EXPECT_FALSE(Shown.contains(QStringLiteral("Beta/Geheim P")));
    EXPECT_TRUE(Shown.contains(QStringLiteral("Beta/Offen")));
    EXPECT_EQ(ProposedFile, QStringLiteral("CDSValves.cds"));
    for (const char* name :
         {"CDSValves.CDS", "CDSSeries.CDS", "CDSSoundLevelCorrection.CDS", "CDSMaterials.CDS"})
        EXPECT_TRUE(QFileInfo::exists(target + QString::fromLatin1(name))) << name;
    // An export changes nothing in the database.
    EXPECT_FALSE(Form->ActionUndoMain->isEnabled());

    // The right comes first, then the switch, and the switch is read back. If it did not take, the
    // test stops here instead of failing later on a missing row. The dialog answers set above
    // serve the second export too.
    GrantMakerMode(true);
    Form->SetParKelvo(true);
    ASSERT_TRUE(Form->ParKelvo());
    Form->ActionExportDB->trigger();
    EXPECT_TRUE(Shown.contains(QStringLiteral("Beta/Geheim P")));
}

TEST_F(ValveDbTransferTest, ManufacturerExportLeavesProtectedSeriesOutAndRestoresTheirKeys) {
    // Both series of "Beta" complete enough to be exported.
    EditStored([](TDataModuleVDB& D) {
        // 20 and 21 are the series of "Beta", one open and one protected. Both are completed, so
        // the protected one cannot drop out merely for missing data.
        for (const int id : {20, 21}) {
            ASSERT_TRUE(D.FOVSeries->Locate(QStringLiteral("SeriesID"), id));
            D.FOVSeries->Edit();
            D.FOVSeries->FieldByName(QStringLiteral("ValveTypeId"))->SetAsInteger(1);
            D.FOVSeries->FieldByName(QStringLiteral("StandardId"))->SetAsInteger(1);
            D.FOVSeries->FieldByName(QStringLiteral("KvOrCv"))->SetAsInteger(1);
            D.FOVSeries->FieldByName(QStringLiteral("FlowDirection"))->SetAsInteger(1);
            D.FOVSeries->Post();
        }
    });
    Open();
    bool asked = false;
    // Returning false cancels the save dialog. By then the export has filled the exchange tables,
    // which are checked below without writing a workbook.
    DBProcs::SetSaveDialogHook([&asked](QFileDialog&, QString&) {
        asked = true;
        return false;
    });
    ClickTree(QStringLiteral("Beta"));
    ASSERT_TRUE(Form->ActionExportManufacturerToExcel->isEnabled());
    Form->ActionExportManufacturerToExcel->trigger();
    EXPECT_TRUE(asked) << Form->LogLines().join(u'|').toStdString();
    EXPECT_TRUE(Form->Dialogs.isEmpty());
    TClientDataSet* exported = DMValves::DataModuleValves()->ClientDataSetSeries;
    // Switches the filter off until the end of the test, so both loops over these rows see what
    // was really exported and not a filtered part of it.
    DBScopes::TFilterOff off(exported);
    QStringList names;
    for (exported->First(); !exported->Eof(); exported->Next())
        names << exported->FieldByName(QStringLiteral("Caption"))->AsString();
    EXPECT_EQ(names, QStringList{QStringLiteral("Offen")});
    // Every series of the transfer database has its own maker again.
    TClientDataSet series;
    // The protected series must belong to their maker again after being left out. Series 20 is
    // checked for its exact maker, 2, and the rest for a key above zero.
    series.CloneCursor(Form->ImportModule()->FOVSeries, true);
    series.SetFiltered(false);
    ASSERT_TRUE(series.Locate(QStringLiteral("SeriesID"), 20));
    EXPECT_EQ(series.FieldByName(QStringLiteral("ManufacturerID"))->AsInteger(), 2);
    for (series.First(); !series.Eof(); series.Next())
        EXPECT_GT(series.FieldByName(QStringLiteral("ManufacturerID"))->AsInteger(), 0);

    // The current series alone, through its own command.
    ClickTree(QStringLiteral("Alpha Armaturen"), QStringLiteral("Rotary B"));
    // Still true from the first export, so it has to be reset to prove that the second command
    // asks as well.
    asked = false;
    Form->ActionExportSeriesToExcel->trigger();
    EXPECT_TRUE(asked);
    names.clear();
    for (exported->First(); !exported->Eof(); exported->Next())
        names << exported->FieldByName(QStringLiteral("Caption"))->AsString();
    // Finding one name also shows that the series of the previous export were cleared out and not
    // added to.
    EXPECT_EQ(names, QStringList{QStringLiteral("Rotary B")});
}

TEST_F(ValveDbTransferTest, AnExportedWorkbookIsReadBackThroughTheSelection) {
    Open();
    const QString book = fDir.path() + QStringLiteral("/Globe.xlsx");
    DBProcs::SetSaveDialogHook([&book](QFileDialog&, QString& FileName) {
        FileName = book;
        return true;
    });
    // An empty hook takes the place of opening a file. TearDown does not reset this hook, so the
    // guard does it, even when an ASSERT leaves the test early.
    DBProcs::SetOpenFileHook([](const QString&) {});
    const auto restore = qScopeGuard([] { DBProcs::SetOpenFileHook(nullptr); });
    ClickTree(QStringLiteral("Alpha Armaturen"), QStringLiteral("Globe A"));
    Answers = {mrNo};
    Form->ActionExportSeriesToExcel->trigger();
    ASSERT_TRUE(QFileInfo::exists(book)) << Messages.join(u'|').toStdString();
    // The window has to go before its database is replaced on disk by one that does not know
    // "Alpha Armaturen".
    Form.reset();
    {
        TDataModuleVDB other;
        FillOther(other);
        QString path = Folder;
        ASSERT_TRUE(other.SaveValveDatabase(path, true, false, false, false));
    }
    Open();
    // Without this check the series found after the import might simply have been there all along.
    ASSERT_FALSE(StoredSeries().contains(QStringLiteral("Alpha Armaturen/Globe A")));
    TDataModuleValves::SetOpenDialogHook([&book](QFileDialog&, QStringList& Files) {
        Files = QStringList{book};
        return true;
    });
    // Accepts the maker form as it comes up. Its own guard resets the hook, since TearDown does
    // not cover this one.
    TDataModuleValves::SetManufacturerHook([](TFormSelValveManufacturer&) { return true; });
    const auto restoreMaker = qScopeGuard([] { TDataModuleValves::SetManufacturerHook(nullptr); });
    AnswerSelection({});
    Messages.clear();
    Form->ActionImportSpreadSheet->trigger();
    // The maker's name comes back as it was written.
    EXPECT_EQ(Shown, (QStringList{QStringLiteral("Alpha Armaturen"),
                                  QStringLiteral("Alpha Armaturen/Globe A")}))
        << Messages.join(u'|').toStdString();
    EXPECT_TRUE(StoredSeries().contains(QStringLiteral("Alpha Armaturen/Globe A")))
        << Form->LogLines().join(u'|').toStdString();
    // The other database lacks the valves' size: none was taken over, and the
    // window says so.
    EXPECT_TRUE(Form->LogLines().contains(QStringLiteral("0 von 3 Ventilen wurden uebernommen")));
    EXPECT_TRUE(Messages.contains(QStringLiteral(
        "Es konnten nicht alle Ventile importiert werden. Bitte sehen Sie im Protokoll nach.")))
        << Messages.join(u'|').toStdString();
}

TEST_F(ValveDbTransferTest, MergeModeCopiesTheSaveLogAndAFailureSaysWhy) {
    // Here OtherFolder plays the new release and Folder the user's own database. The result is
    // written to Folder.
    SaveOther(false);
    WriteLines(OtherFolder + QStringLiteral("FOV.SAV"), {QStringLiteral("release 12.0")});
    Open();
    EXPECT_TRUE(Form->SetImportDatabase(OtherFolder));
    EXPECT_EQ(ReadLines(Folder + QStringLiteral("FOV.SAV")),
              QStringList{QStringLiteral("release 12.0")});
    Form.reset();
    // The open folder holds the release with the user's series carried over.
    {
        TDataModuleVDB merged;
        QString path = Folder;
        bool readOnly = false;
        // Loaded afresh from disk, after the window is gone, so the check covers what was saved
        // and not what the window held in memory.
        ASSERT_TRUE(merged.LoadValveDatabase(path, readOnly, true, false, {}, false, true));
        TClientDataSet series;
        series.CloneCursor(merged.FOVSeries, true);
        EXPECT_TRUE(series.Locate(QStringLiteral("SeriesName"), QStringLiteral("G1")));
        EXPECT_TRUE(series.Locate(QStringLiteral("SeriesName"), QStringLiteral("Globe A")));
        TClientDataSet valves;
        valves.CloneCursor(merged.FOVBase, true);
        // The release was saved without a user valve, so the one found here is the user's own and
        // was neither lost nor doubled.
        valves.SetFilter(QStringLiteral("Flag='U'"));
        valves.SetFiltered(true);
        EXPECT_EQ(valves.RecordCount(), 1);
    }

    Open();
    const QString missing = fDir.path() + QStringLiteral("/nirgends/");
    ASSERT_TRUE(QDir().mkpath(missing));
    // The reason for a failed merge goes to the error output. The capture ends before the first
    // check, so messages of failing checks do not get mixed into it.
    testing::internal::CaptureStderr();
    const bool merged = Form->SetImportDatabase(missing);
    const std::string errors = testing::internal::GetCapturedStderr();
    EXPECT_FALSE(merged);
    EXPECT_NE(errors.find(missing.toStdString()), std::string::npos) << errors;
}

TEST_F(ValveDbTransferTest, AMergeIntoAFolderWithoutADatabaseLeavesTheShippedOnesAsTheyAre) {
    // The open folder holds no database: the loader falls back on the shipped
    // one, which the merge must read at most, never write, lock or replace.
    TShippedDataFolder shipped;
    ASSERT_TRUE(shipped.IsValid());
    ASSERT_TRUE(shipped.Fill(Folder));
    SaveOther(false);
    // A snapshot taken before the window exists, so that even opening it on the empty folder
    // counts as a possible change.
    const auto before = shipped.Contents();
    const QString empty = fDir.path() + QStringLiteral("/leer/");
    ASSERT_TRUE(QDir().mkpath(empty));
    // Built by hand because the window has to start on the empty folder and not on the fixture's.
    Form = std::make_unique<TFormValveDbEditorProbe>();
    Form->Initialize(empty, true);
    testing::internal::CaptureStderr();
    const bool merged = Form->SetImportDatabase(OtherFolder);
    testing::internal::GetCapturedStderr();
    EXPECT_FALSE(merged);
    const auto after = shipped.Contents();
    EXPECT_TRUE(after == before) << TShippedDataFolder::Names(after).toStdString();
    // No partial database, log or lock file may remain in the target folder either.
    EXPECT_TRUE(QDir(empty).isEmpty());
}

TEST_F(ValveDbTransferTest, TheProgramsMergeModeExitsWithTheMergesResult) {
    SaveOther(false);
    WriteLines(OtherFolder + QStringLiteral("FOV.SAV"), {QStringLiteral("release 13.0")});
    // Both runs get a runtime folder of their own, apart from the one of the desktop session.
    QTemporaryDir runtime;
    ASSERT_TRUE(runtime.isValid());
    // Starts this same test program as the child, which runs the registered merge. The result is
    // its exit code, or -1 for a timeout and -2 for a crash; exit codes are not negative, so
    // neither can be mistaken for one. Errors keeps its old text after a timeout.
    const auto run = [&](const QString& Source, QString& Errors) {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
        p.setProcessEnvironment(env);
        p.start(QCoreApplication::applicationFilePath(),
                {TestChild::cSwitch, QStringLiteral("valve-editor-merge"), Folder, Source});
        if (!p.waitForFinished(TestWait::Deadline(240000))) {
            p.kill();
            // The killed process is waited for, so that the QProcess object is not destroyed while
            // its child still runs.
            p.waitForFinished();
            return -1;
        }
        Errors = QString::fromLocal8Bit(p.readAllStandardError());
        return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -2;
    };
    QString errors;
    EXPECT_EQ(run(OtherFolder, errors), 0) << errors.toStdString();
    EXPECT_EQ(ReadLines(Folder + QStringLiteral("FOV.SAV")),
              QStringList{QStringLiteral("release 13.0")});
    // A source without a database: exit code 1 and the merge's own reason.
    const QString empty = fDir.path() + QStringLiteral("/leer/");
    ASSERT_TRUE(QDir().mkpath(empty));
    EXPECT_EQ(run(empty, errors), 1);
    // cleanPath drops the closing slash, so the path is found whether or not the message writes
    // one.
    EXPECT_TRUE(errors.contains(QDir::cleanPath(empty))) << errors.toStdString();
}

TEST_F(ValveDbTransferTest, TheLogFollowsTheFolderAndIsStampedOnlyWhenChanged) {
    const QString file = Folder + QStringLiteral("VDBLogList.txt");
    WriteLines(file, {QStringLiteral("alt 1"), QStringLiteral("alt 2")});
    WriteLines(OtherFolder + QStringLiteral("VDBLogList.txt"), {QStringLiteral("anderes")});
    Open();
    EXPECT_EQ(Form->SaveLogPath(), Folder);
    EXPECT_EQ(Form->LogLines(), (QStringList{QStringLiteral("alt 1"), QStringLiteral("alt 2")}));
    // Nothing was added since the log was read, so this save must leave the file without a stamp.
    Form->SaveLog();
    EXPECT_EQ(ReadLines(file), (QStringList{QStringLiteral("alt 1"), QStringLiteral("alt 2")}));

    Form->AddLog(QStringLiteral("neu"));
    EXPECT_TRUE(Form->MemoResults->isVisibleTo(Form.get()));
    Form->SaveLog();
    const QStringList saved = ReadLines(file);
    // Seven lines: the two old ones, "neu", a blank, the stamp and two more blanks.
    ASSERT_EQ(saved.size(), 7) << saved.join(u'|').toStdString();
    EXPECT_EQ(saved.mid(0, 4), (QStringList{QStringLiteral("alt 1"), QStringLiteral("alt 2"),
                                            QStringLiteral("neu"), QString()}));
    EXPECT_TRUE(saved[4].startsWith(Form->windowTitle() + QStringLiteral(" - ")))
        << saved[4].toStdString();
    // More than eight characters beyond the title, of which " - " takes three, leaves at least six
    // for the text after it.
    EXPECT_GT(saved[4].size(), Form->windowTitle().size() + 8);
    EXPECT_EQ(saved.mid(5), (QStringList{QString(), QString()}));
    // Saved again unchanged: no second stamp.
    Form->SaveLog();
    EXPECT_EQ(ReadLines(file), saved);

    // Another folder: the log is saved where it was and the new one is read.
    Form->AddLog(QStringLiteral("noch eine"));
    Form->SetSaveLogPath(OtherFolder);
    // The seven lines from before plus "noch eine", a blank, the stamp and two blanks make twelve.
    // The old file is therefore saved and stamped before the new folder's log replaces the lines.
    EXPECT_EQ(ReadLines(file).size(), 12);
    EXPECT_EQ(Form->LogLines(), QStringList{QStringLiteral("anderes")});
    EXPECT_EQ(Form->SaveLogPath(), OtherFolder);

    // Clearing hides the log; after the toggle new lines no longer show it.
    Form->ClearLog();
    // isVisibleTo asks whether the log would show if the window did, so the check does not depend
    // on the window being on screen.
    EXPECT_FALSE(Form->MemoResults->isVisibleTo(Form.get()));
    Form->ToggleLog();
    EXPECT_TRUE(Form->MemoResults->isVisibleTo(Form.get()));
    // Switching the log off by hand outweighs the rule seen earlier, where adding a line brought
    // it up.
    Form->ToggleLog();
    Form->AddLog(QStringLiteral("still"));
    EXPECT_FALSE(Form->MemoResults->isVisibleTo(Form.get()));
}

TEST_F(ValveDbTransferTest, ALogThatCannotBeWrittenAsksForAFile) {
    // A folder in the file's place: the log cannot be written there.
    ASSERT_TRUE(QDir().mkpath(Folder + QStringLiteral("VDBLogList.txt")));
    Open();
    EXPECT_TRUE(Form->LogLines().isEmpty());
    Form->AddLog(QStringLiteral("Zeile"));
    const QString chosen = OtherFolder + QStringLiteral("mein.txt");
    AnswerFile(chosen);
    Form->SaveLog();
    EXPECT_EQ(FileDialogTitle, QStringLiteral("Save log file"));
    EXPECT_EQ(ProposedFile, QStringLiteral("VDBLogList.txt"));
    // value(0) gives an empty string when there are no lines, so an empty file fails the check
    // instead of the list access.
    EXPECT_EQ(ReadLines(chosen).value(0), QStringLiteral("Zeile"));
    // The folder of the chosen file becomes the log folder, though the file itself has a name of
    // its own.
    EXPECT_EQ(Form->SaveLogPath(), OtherFolder);
    // A cancelled dialog leaves no log folder.
    Form->SetSaveLogPath(Folder);
    Form->AddLog(QStringLiteral("mehr"));
    // Without a handler the file dialog counts as cancelled. The folder of the name
    // "VDBLogList.txt" still stands in the way, so the save has to ask again.
    Form->OnFileDialog = nullptr;
    Form->SaveLog();
    EXPECT_TRUE(Form->SaveLogPath().isEmpty());
}

TEST_F(ValveDbTransferTest, ADoubleClickOnAValveIdSelectsThatValveEvenWhenFilteredOut) {
    EditStored([](TDataModuleVDB& D) {
        // Series 11 is "Rotary B" of "Alpha Armaturen", so the valve lies outside the series of
        // "Beta" selected below.
        Add(D.FOVBase, {{"VALVEID", 4711},
                        {"SeriesID", 11},
                        {"NominalDiameterId", 2},
                        {"DNValue", 25.0},
                        {"KVS", 7.5},
                        {"CharTypeID", 1}});
    });
    Open();
    ClickTree(QStringLiteral("Beta"), QStringLiteral("Offen"));
    // Finding a valve can mean lifting the filters, so both are noted here to check that a search
    // without a hit puts them back and leaves the selection alone.
    const QString valveFilter = Form->cdsBaseClone->Filter();
    const QString seriesFilter = Form->cdsSeriesClone->Filter();
    // No valve has the number 9999. The 3 of the CurveID in front must not be taken for the valve,
    // and the blanks after the equals sign have to be skipped.
    Form->LogLineDblClick(QStringLiteral("CurveID: 3 ValveID=  9999 geaendert"));
    EXPECT_EQ(Form->cdsBaseClone->Filter(), valveFilter);
    EXPECT_TRUE(Form->cdsBaseClone->Filtered());
    EXPECT_EQ(Form->cdsSeriesClone->Filter(), seriesFilter);
    EXPECT_TRUE(Form->cdsSeriesClone->Filtered());
    EXPECT_EQ(DataStatus(Form->fiSer), QStringLiteral("Offen"));

    // The 25 in brackets is a second number the search must not fall for; the valve is 4711.
    Form->AddLog(QStringLiteral("Kv geaendert ValveID=  4711 (DN 25)"));
    // The double click works on the line with the text cursor, so the cursor is moved to the end,
    // where the line just added stands.
    QTextCursor at = Form->MemoResults->textCursor();
    at.movePosition(QTextCursor::End);
    Form->MemoResults->setTextCursor(at);
    Form->MemoResultsDblClick();
    // The jump has to reach everything that shows the selection: the valve record, the maker and
    // series fields, the row in the tree and the first page.
    EXPECT_EQ(Form->cdsBaseClone->FieldByName(QStringLiteral("VALVEID"))->AsInteger(), 4711);
    EXPECT_EQ(DataStatus(Form->fiMan), QStringLiteral("Alpha Armaturen"));
    EXPECT_EQ(DataStatus(Form->fiSer), QStringLiteral("Rotary B"));
    EXPECT_EQ(Form->cxDBTreeList1->currentIndex(),
              TreeRow(QStringLiteral("Alpha Armaturen"), QStringLiteral("Rotary B")));
    EXPECT_EQ(Form->ActivePage(), 0);
}

} // namespace

} // namespace fValveDbEditorTransferTest
