// The pitot-tube database editor window on a small database in a folder of
// the test: the lists, the series commands with the name dialog, copy and
// insert, deleting with undo, the merge of another copy and the unattended
// merge, saving and the look of user series.
#include "base/controls/DBGridModel.h"
#include "base/declarations/BasicDecl.h"
#include "base/settings/RegistryStore.h"
#include "base/forms/YRKComCtrls.h"
#include "base/forms/YRKProcs.h"
#include "base/rtl/DBClient.h"
#include "base/rtl/DateUtils.h"
#include "core/database/FQDMInterface.h"
#include "core/database/dmFMDB.h"
#include "core/database/uCDSFuncs.h"
#include "core/windows/UMainOptions.h"
#include "editors/PitotDbEditor/fPitotsExplorer.h"
#include "modules/flowmeters/fPitots.h"
#include "shared/forms/FEditManufacturer.h"
#include "tests/shared/ShippedDataFolder.h"

#include <QAction>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <grp.h>
#include <memory>

namespace {

using Row = std::vector<QVariant>;

TDateTime Day(int Y, int M, int D) {
    return Rtl::EncodeDate(Y, M, D);
}

// Values are assigned by position, not by field name, so their order must follow the field order
// of the table. Fields beyond the end of the list are left unset.
void Add(TClientDataSet* Table, const Row& Values) {
    Table->Append();
    for (size_t i = 0; i < Values.size(); ++i)
        Table->Fields(int(i))->SetValue(Values[i]);
    Table->Post();
}

// Flag tells the two kinds of series apart: "U" marks a user series, a null QVariant a maker
// series. Bs serves as a fingerprint: a merge test gives a series a value other than 0.6 to see
// afterwards whose data survived.
struct TSeries {
    int Id;
    int Maker;
    QString Name;
    QVariant Flag;
    TDateTime Modified;
    double Bs = 0.6;
};

// The curve id is set equal to the series id, so AddPoints and PointCount can be called with the
// series id. The standard is 2 on purpose: series made by the window get 1, which lets the insert
// test tell a copy from its source.
void AddSeries(TDataModuleFMDB& Db, const TSeries& S) {
    TClientDataSet* s = Db.FMSeries;
    s->Append();
    s->FieldByName("SeriesId")->SetAsInteger(S.Id);
    s->FieldByName("CurveId")->SetAsInteger(S.Id);
    s->FieldByName("StandardId")->SetAsInteger(2);
    s->FieldByName("ManufacturerId")->SetAsInteger(S.Maker);
    s->FieldByName("SeriesName")->SetAsString(S.Name);
    s->FieldByName("Bs")->SetAsFloat(S.Bs);
    s->FieldByName("Flag")->SetValue(S.Flag);
    s->FieldByName("Modified")->SetAsDateTime(S.Modified);
    s->Post();
}

// Numbers the points from 1 in the order given, without sorting. {100, 50, 200} becomes point 1 at
// 100, point 2 at 50 and point 3 at 200, with the second value a thousandth of the first: 0.1,
// 0.05 and 0.2.
void AddPoints(TDataModuleFMDB& Db, int Curve, const std::vector<double>& Xs) {
    int n = 0;
    for (double x : Xs)
        Add(Db.FMPoints, {Curve, ++n, x, x / 1000.0});
}

// Desc fills two neighbouring description fields with the same text; the merge test reads one of
// them back as GermanDescription.
void AddMaker(TDataModuleFMDB& Db, int Id, const QString& Name, const QString& Desc = {}) {
    Add(Db.FMManufacturer, {Id, Name, Desc, Desc, QString(), QString()});
}

// A failed ASSERT leaves just this helper, not the test that called it: the test is marked as
// failed but runs on with whatever is in the folder.
void SaveTo(TDataModuleFMDB& Db, const QString& Folder) {
    QString path = Folder;
    ASSERT_TRUE(Db.SaveValveDatabase(path, true, false, false));
}

// The window with its dialogs answered by the test.
class TProbe : public TFormPitotsExplorer {
public:
    // One entry per dialog in the order of opening, as class name, colon and window title, for
    // example "TFormRenamePitot:Neue Baureihe".
    QStringList Dialogs;
    // Answers a dialog; Cancel without one.
    std::function<int(QDialog&)> OnDialog;
    // Stands in for the modal run of a dialog, so no test waits for a user. The entry is recorded
    // before the answer is given, which means a cancelled dialog is listed too.
    int ExecuteDialog(QDialog& Dialog) override {
        Dialogs << QString::fromLatin1(Dialog.metaObject()->className()) + u':' +
                       Dialog.windowTitle();
        return OnDialog ? OnDialog(Dialog) : int(QDialog::Rejected);
    }
    // The database module's save throws, as one that fails midway does.
    bool SaveThrows = false;
    // Throws before the inherited method is reached, so nothing has been written and no file
    // dialog has been asked for when the caller sees the exception.
    bool SaveDatabaseTables(QString& Path, bool NoDialog) override {
        if (SaveThrows) throw EDatabaseError(QStringLiteral("refused"));
        return TFormPitotsExplorer::SaveDatabaseTables(Path, NoDialog);
    }
};

// Types names into the name dialog and presses OK, as often as needed: the
// names in turn, then Cancel.
std::function<int(QDialog&)> TypeNames(QStringList Names, std::function<int(QDialog&)> Other = {}) {
    // Names is held by value and not used up, so a second name dialog answered by the same
    // function starts again with the first name. Dialogs of another class go to Other, or are
    // cancelled without one.
    return [Names, Other](QDialog& D) mutable -> int {
        auto* r = qobject_cast<TFormRenamePitot*>(&D);
        if (!r) return Other ? Other(D) : int(QDialog::Rejected);
        // Clears the result first, so that an Accepted found after the click can only come from
        // that click.
        D.setResult(0);
        for (const QString& n : Names) {
            r->Edit1->setText(n);
            // setText does not emit textEdited, which Qt reserves for typing by the user. Emitting
            // it by hand makes the dialog react as if the name had been typed.
            emit r->Edit1->textEdited(n);
            // A click on a disabled button does nothing, so trying further names is pointless and
            // the dialog is cancelled below.
            if (!r->Button1->isEnabled()) break;
            r->Button1->click();
            // When the dialog refuses a name, its result stays 0 and the loop goes on to the next
            // one. With "probe b" and then "", both refused, the loop runs out and Cancel follows.
            if (D.result() == QDialog::Accepted) return QDialog::Accepted;
        }
        D.reject();
        return D.result();
    };
}

// Writes the group that may switch to maker mode into the machine settings. Granting uses the
// effective group of the test process, so the test works under any account whose group has a name;
// otherwise a name no group is expected to have is written.
void GrantMakerMode(bool Grant) {
    TRegistry registry(BasicDecl::cRootKeyMachine);
    ASSERT_TRUE(registry.OpenKey(
        u'\\' + BasicDecl::rsProgramKey.Text() + QStringLiteral("General"), true));
    const group* g = ::getgrgid(::getegid());
    registry.WriteString(QStringLiteral("MakerGroup"), Grant && g
                                                           ? QString::fromLocal8Bit(g->gr_name)
                                                           : QStringLiteral("fluvon-keine-gruppe-4711"));
}

} // namespace

class PitotsExplorerTest : public ::testing::Test {
protected:
    // Builds the small database on disk before a window exists, then puts hooks in place of the
    // message boxes so that nothing blocks. Both folder names end in a slash because the tests
    // append file names to them directly.
    void SetUp() override {
        ASSERT_TRUE(fDir.isValid());
        Folder = fDir.path() + QStringLiteral("/db/");
        Import = fDir.path() + QStringLiteral("/import/");
        ASSERT_TRUE(QDir().mkpath(Folder));
        ASSERT_TRUE(QDir().mkpath(Import));
        {
            // A module of its own, separate from the shared one the window uses. It is gone at the
            // end of the block, so the window has to get its rows from the files.
            TDataModuleFMDB db;
            db.SetUseMasterSources(false);
            AddMaker(db, 1, "Alpha", "Alpha alt");
            AddMaker(db, 2, "Beta");
            AddMaker(db, 3, "Gamma");
            // The starting point for most tests: Alpha has the user series "Probe A" (10) and the
            // maker series "Probe B" (11), Beta a user series also called "Probe A" (20), and
            // Gamma none. The highest id is 20, so the next new series gets 21.
            AddSeries(db, {10, 1, "Probe A", "U", Day(2024, 5, 1)});
            AddSeries(db, {11, 1, "Probe B", QVariant(), Day(2024, 5, 1)});
            AddSeries(db, {20, 2, "Probe A", "U", Day(2024, 5, 1)});
            AddPoints(db, 10, {100, 50, 200});
            AddPoints(db, 11, {300});
            SaveTo(db, Folder);
        }
        // Records each question and answers it from Answers. With the queue empty it presses Yes
        // if that is the default button, otherwise OK, so a test needs to queue just the answers
        // that differ from this.
        YRKComCtrls::SetMessageDlgHook([this](YRKComCtrls::TMessageDlgContent& Content) {
            Messages << Content.Text;
            if (Answers.empty())
                return TModalResult(Content.DefaultButton == mbYes ? mrYes : mrOk);
            const TModalResult r = Answers.front();
            Answers.erase(Answers.begin());
            return r;
        });
        // Plain messages go into the same list as the questions, so Messages shows both kinds in
        // the order they appeared.
        YRKProcs::SetMessageHook(
            [this](const QString& Text, YRKProcs::TProcsMessageType) { Messages << Text; });
        // These options belong to the whole program, not to the window. They are kept here so that
        // TearDown can put them back for the tests that follow.
        fOldFolder = UMainOptions::MainOptions()->FlowMeterDBPath();
        fOldUseDefault = UMainOptions::MainOptions()->UseDefaultDBPath();
    }

    // The window goes first, while the tables it works on are still filled and the hooks still
    // catch a message. The hooks must be removed after that, because they hold a pointer to this
    // fixture and would outlive it.
    void TearDown() override {
        Form.reset();
        YRKComCtrls::SetMessageDlgHook(nullptr);
        YRKProcs::SetMessageHook(nullptr);
        FQDMInterface::SetDBFileDialogHook(nullptr);
        // The data module is shared by the tests in this process, so its lock, filters, rows and
        // undo points are cleared here; otherwise the next test would start with them.
        TDataModuleFMDB* db = dmFMDB::DataModuleFMDB();
        // A test that installs this handler may stop at a failed ASSERT before removing it. It has
        // to go before the loop below, since ending an open edit can post the row and would call
        // it.
        db->FMSeries->BeforePost = nullptr;
        db->Unlock();
        for (TClientDataSet* t : {db->FMManufacturer, db->FMSeries, db->FMPoints}) {
            t->CheckBrowseMode();
            t->SetFiltered(false);
        }
        db->ClearValveDatabase();
        db->CDSFuncs()->ClearSavePoints();
        UMainOptions::MainOptions()->SetUseDefaultDBPath(fOldUseDefault);
        UMainOptions::MainOptions()->SetFlowMeterDBPath(fOldFolder);
    }

    // Without a folder the window opens the database SetUp has written. The reference stays valid
    // until the next Open or TearDown.
    TProbe& Open(const QString& Dir = {}) {
        Form = std::make_unique<TProbe>();
        Form->Initialize(Dir.isEmpty() ? Folder : Dir, false);
        return *Form;
    }
    void Choose(const QString& Maker) {
        Form->SelectManufacturer(ManId(Maker));
    }
    static int ManId(const QString& Maker) {
        return dmFMDB::DataModuleFMDB()
            ->FMManufacturer->Lookup("ManufacturerName", Maker, "ManufacturerID")
            .toInt();
    }
    // Walks a cloned cursor, so the selected row of the window does not move. Cloning with false
    // takes over the filter of the window, which limits the names to those of the chosen
    // manufacturer.
    QStringList Listed() const {
        QStringList names;
        TClientDataSet c;
        c.CloneCursor(Form->FMSeriesClone, false);
        for (c.First(); !c.Eof(); c.Next())
            names << c.FieldByName("SeriesName")->AsString();
        return names;
    }
    // Every series of the database as "Maker/Series".
    static QStringList All(TDataModuleFMDB* Db) {
        // Cloning with true drops the filter, so the result does not depend on the chosen
        // manufacturer. The rows are sorted, so two snapshots can be compared whatever order the
        // table has.
        QStringList rows;
        TClientDataSet s;
        s.CloneCursor(Db->FMSeries, true);
        for (s.First(); !s.Eof(); s.Next())
            rows << Db->FMManufacturer
                            ->Lookup("ManufacturerID", s.FieldByName("ManufacturerId")->AsInteger(),
                                     "ManufacturerName")
                            .toString() +
                        u'/' + s.FieldByName("SeriesName")->AsString();
        rows.sort();
        return rows;
    }
    // Counts on an unfiltered clone, so points of a series that is not selected, or whose series
    // has been deleted, are found as well.
    static int PointCount(TDataModuleFMDB* Db, int Curve) {
        TClientDataSet p;
        p.CloneCursor(Db->FMPoints, true);
        int n = 0;
        for (p.First(); !p.Eof(); p.Next())
            n += p.FieldByName("CurveId")->AsInteger() == Curve;
        return n;
    }
    static TDataModuleFMDB* DB() { return dmFMDB::DataModuleFMDB(); }

    QTemporaryDir fDir;
    QString Folder, Import;
    QStringList Messages;
    std::vector<TModalResult> Answers;
    std::unique_ptr<TProbe> Form;
    QString fOldFolder;
    bool fOldUseDefault = true;
};

TEST_F(PitotsExplorerTest, EmptyDatabaseShowsEmptyListsAndDisablesTheRecordCommands) {
    const QString empty = fDir.path() + QStringLiteral("/empty/");
    ASSERT_TRUE(QDir().mkpath(empty));
    {
        // Saving a module without rows gives the folder valid but empty tables. With no files at
        // all the loader would fall back on the shipped database and the lists would not be empty.
        TDataModuleFMDB db;
        SaveTo(db, empty);
    }
    TProbe& f = Open(empty);
    EXPECT_EQ(f.FMManufacturerClone->RecordCount(), 0);
    EXPECT_EQ(f.FMSeriesClone->RecordCount(), 0);
    // With no manufacturer to select, the filter uses an id that no record has, so the series list
    // stays empty instead of showing everything.
    EXPECT_EQ(f.FMSeriesClone->Filter(), QStringLiteral("ManufacturerId = -1"));
    for (QAction* a : {f.ActionEditManufacturer, f.ActionDeleteManufacturer, f.ActionNewPitot,
                       f.ActionInsertPitot, f.ActionEditPitot, f.ActionRenamePitot,
                       f.ActionUndoMain, f.ActionSave})
        EXPECT_FALSE(a->isEnabled()) << a->objectName().toStdString();
    EXPECT_TRUE(f.ActionNewManuafacturer->isEnabled());
    EXPECT_FALSE(f.ActionDBMode->isVisible());
    EXPECT_FALSE(f.ActionRefresh->isVisible());
}

TEST_F(PitotsExplorerTest, ListsTheChosenManufacturersSeriesAndColoursUserSeries) {
    TProbe& f = Open();
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Fluvon Staudrucksonden"));
    Choose("Alpha");
    EXPECT_EQ(Listed(), (QStringList{"Probe A", "Probe B"}));
    QColor text, back, selText, selBack;
    // Row 0 is "Probe A", a user series, and gets its own colours. Row 1 is "Probe B" with a null
    // flag, for which the method returns false, meaning no special colours.
    ASSERT_TRUE(f.SeriesRowColours(0, text, back, selText, selBack));
    EXPECT_EQ(text, QColor(Qt::black));
    EXPECT_EQ(back, QColor(226, 239, 218));
    EXPECT_EQ(selText, QColor(Qt::white));
    EXPECT_EQ(selBack, QColor(112, 173, 71));
    EXPECT_FALSE(f.SeriesRowColours(1, text, back, selText, selBack));
    // Set PITOT_SHOTS to an existing folder to get a picture of the window for checking by eye.
    // Normally it is unset and the window is not shown.
    if (!qEnvironmentVariableIsEmpty("PITOT_SHOTS")) {
        f.show();
        f.grab().save(qEnvironmentVariable("PITOT_SHOTS") + QStringLiteral("/window.png"));
    }
    Choose("Gamma");
    EXPECT_TRUE(Listed().isEmpty());
    EXPECT_FALSE(f.ActionEditPitot->isEnabled());
    EXPECT_TRUE(f.ActionNewPitot->isEnabled());
}

TEST_F(PitotsExplorerTest, NewSeriesCancelledLeavesNoTraceConfirmedStaysWithoutCurve) {
    TProbe& f = Open();
    Choose("Gamma");
    const QStringList before = All(DB());
    // No answer is set yet, so the name dialog is cancelled. The series must then be gone from the
    // table and the database must not count as changed.
    f.ActionNewPitotExecute();
    EXPECT_EQ(f.Dialogs, QStringList{"TFormRenamePitot:Neue Baureihe"});
    EXPECT_EQ(All(DB()), before);
    EXPECT_FALSE(f.DBChanged());

    f.Dialogs.clear();
    f.OnDialog = TypeNames({"Neu 1"});
    f.ActionNewPitotExecute();
    // The second dialog is the curve editor. TypeNames has no answer for it and cancels, yet the
    // series with its confirmed name stays, with no points.
    ASSERT_EQ(f.Dialogs.size(), 2);
    EXPECT_TRUE(f.Dialogs[1].startsWith("TFormPitots:"));
    EXPECT_EQ(Listed(), QStringList{"Neu 1"});
    EXPECT_EQ(f.FMSeriesClone->FieldByName("StandardId")->AsInteger(), 1);
    EXPECT_EQ(f.FMSeriesClone->FieldByName("Flag")->AsString(), QStringLiteral("U"));
    EXPECT_EQ(PointCount(DB(), f.SelectedSeriesId()), 0);
    EXPECT_TRUE(f.DBChanged());
    EXPECT_TRUE(f.ActionSave->isEnabled());
}

TEST_F(PitotsExplorerTest, RenameRefusesEmptyAndDuplicateNamesAndGuardsMakerSeries) {
    TProbe& f = Open();
    Choose("Alpha");
    f.SelectSeries(10);
    // "probe b" is taken in another case, then the name is left empty: each
    // keeps the dialog open; Cancel then reverts everything.
    f.OnDialog = TypeNames({"probe b", ""});
    // Both names are tried within one opening of the dialog, so the two messages appear in the
    // order of the names. The comparison ignores case, which is why "probe b" clashes with "Probe
    // B".
    f.ActionRenamePitotExecute();
    EXPECT_FALSE(f.MROK());
    EXPECT_EQ(Messages, (QStringList{"Eine Baureihe mit gleichem Namen ist dem Hersteller bereits "
                                     "zugeordnet",
                                     "Der Baureihenname darf nicht leer bleiben."}));
    EXPECT_EQ(Listed(), (QStringList{"Probe A", "Probe B"}));
    EXPECT_FALSE(f.DBChanged());

    // The name another manufacturer has is free here.
    Choose("Beta");
    // Names must be unique within one manufacturer: Alpha has a "Probe B", but that does not stop
    // Beta from using the name.
    f.SelectSeries(20);
    Messages.clear();
    f.OnDialog = TypeNames({"Probe B"});
    f.ActionRenamePitotExecute();
    EXPECT_TRUE(f.MROK());
    EXPECT_TRUE(Messages.isEmpty());
    EXPECT_EQ(Listed(), QStringList{"Probe B"});

    // A maker series: OK disabled outside maker mode.
    Choose("Alpha");
    f.SelectSeries(11);
    // Starts as true so that the test also fails if the dialog never opens and the answer below
    // never runs.
    bool okEnabled = true;
    f.OnDialog = [&](QDialog& D) {
        okEnabled = static_cast<TFormRenamePitot&>(D).Button1->isEnabled();
        return int(QDialog::Rejected);
    };
    f.ActionRenamePitotExecute();
    EXPECT_FALSE(okEnabled);
}

TEST_F(PitotsExplorerTest, InMakerModeRenamedAndInsertedSeriesBecomeMakerRecords) {
    GrantMakerMode(true);
    TProbe& f = Open();
    // The group is looked up when the mode is switched on; the window then stays in maker mode
    // although the right is withdrawn on the next line. Withdrawing it before the first ASSERT
    // keeps a failure from leaving the setting granted.
    f.ActionKelvoModusExecute();
    GrantMakerMode(false);
    ASSERT_TRUE(f.ParKelvo());
    EXPECT_TRUE(f.ActionKelvoModus->isChecked());
    Choose("Alpha");
    f.SelectSeries(11);
    f.OnDialog = TypeNames({"Probe C"});
    f.ActionRenamePitotExecute();
    ASSERT_TRUE(f.MROK());
    EXPECT_EQ(f.FMSeriesClone->FieldByName("SeriesName")->AsString(), QStringLiteral("Probe C"));
    EXPECT_TRUE(f.FMSeriesClone->FieldByName("Flag")->IsNull());
    // Series 10 is a user series, but the copy inserted in maker mode loses the "U": the mode at
    // the time of inserting decides the flag, not the source.
    f.SelectSeries(10);
    f.ActionCopyPitotExecute();
    Choose("Gamma");
    f.ActionInsertPitotExecute();
    ASSERT_EQ(Listed(), QStringList{"Probe A"});
    EXPECT_TRUE(f.FMSeriesClone->FieldByName("Flag")->IsNull());
}

TEST_F(PitotsExplorerTest, InsertCopiesTheSeriesWithItsPointsUnderAFreeName) {
    TProbe& f = Open();
    Choose("Alpha");
    f.SelectSeries(10);
    EXPECT_FALSE(f.ActionInsertPitot->isEnabled());
    f.ActionCopyPitotExecute();
    EXPECT_TRUE(f.ActionInsertPitot->isEnabled());
    // Copying fills a buffer and touches no table, so there is nothing to save yet.
    EXPECT_FALSE(f.DBChanged());

    // Gamma lacks the name: kept; the buffer outlives the change of maker.
    Choose("Gamma");
    f.ActionInsertPitotExecute();
    ASSERT_EQ(Listed(), QStringList{"Probe A"});
    const int id = f.SelectedSeriesId();
    // One more than the highest series id in the database, which is 20 from Beta, not one more
    // than the highest id of this manufacturer.
    EXPECT_EQ(id, 21);
    TClientDataSet* s = f.FMSeriesClone;
    // The copy has a curve of its own instead of sharing curve 10. Both therefore hold three
    // points below, and a later change to one curve leaves the other alone.
    EXPECT_EQ(s->FieldByName("CurveId")->AsInteger(), id);
    // The copy does not take over the standard of its source, which is 2, nor its date from 2024;
    // Bs and the points are carried over.
    EXPECT_EQ(s->FieldByName("StandardId")->AsInteger(), 1);
    EXPECT_EQ(s->FieldByName("Flag")->AsString(), QStringLiteral("U"));
    EXPECT_EQ(QDate::currentDate(), Rtl::DateTimeToQDateTime(s->FieldByName("Modified")->AsDateTime()).date());
    EXPECT_DOUBLE_EQ(s->FieldByName("Bs")->AsFloat(), 0.6);
    EXPECT_EQ(PointCount(DB(), id), 3);
    EXPECT_EQ(PointCount(DB(), 10), 3);

    // Alpha has the name: "Probe A (1)", then "(2)".
    Choose("Alpha");
    // The first insert finds "Probe A" taken and uses "(1)"; the second finds that taken too and
    // moves on to "(2)".
    f.ActionInsertPitotExecute();
    f.ActionInsertPitotExecute();
    EXPECT_EQ(Listed(), (QStringList{"Probe A", "Probe A (1)", "Probe A (2)", "Probe B"}));
}

TEST_F(PitotsExplorerTest, InsertWithEveryNumberTakenAsksForANameAndCancelRemovesTheCopy) {
    const QString longName = QStringLiteral("A twenty-nine character name");
    {
        TDataModuleFMDB db;
        AddMaker(db, 1, "Alpha");
        AddSeries(db, {1, 1, longName, "U", Day(2024, 1, 1)});
        // Takes the numbers 1 to 9 for this name. The base is cut to 26 characters, so that with a
        // suffix such as " (1)" the result is 30 characters long; with these nine in place no
        // numbered name is left for the copy.
        for (int n = 1; n <= 9; ++n)
            AddSeries(db, {1 + n, 1, longName.left(26) + QStringLiteral(" (%1)").arg(n), "U",
                           Day(2024, 1, 1)});
        SaveTo(db, Import);
    }
    TProbe& f = Open(Import);
    f.SelectManufacturer(1);
    f.SelectSeries(1);
    f.ActionCopyPitotExecute();
    const QStringList before = All(DB());
    // With no free number the rename dialog asks for a name, and the test cancels it. The copy has
    // been added by then, so it must be taken out again without leaving a pending change.
    f.ActionInsertPitotExecute();
    EXPECT_EQ(f.Dialogs, QStringList{"TFormRenamePitot:Baureihe umbenennen"});
    EXPECT_EQ(Messages, QStringList{"Die kopierte Baureihe konnte nicht eingefuegt werden."});
    EXPECT_EQ(All(DB()), before);
    EXPECT_FALSE(f.DBChanged());
}

TEST_F(PitotsExplorerTest, DeletingAManufacturerAsksRemovesItsSeriesAndOneUndoBringsAllBack) {
    TProbe& f = Open();
    const QStringList before = All(DB());
    Choose("Alpha");
    // Just one answer is queued. The second delete below finds the queue empty and gets the
    // default answer, Yes.
    Answers = {mrNo};
    f.ActionDeleteManufacturerExecute();
    EXPECT_EQ(Messages, QStringList{"Soll der Hersteller Alpha und seine zugeordneten "
                                    "Staudrucksonden geloescht werden?"});
    EXPECT_EQ(All(DB()), before);
    f.ActionDeleteManufacturerExecute();
    EXPECT_EQ(All(DB()), QStringList{"Beta/Probe A"});
    EXPECT_EQ(PointCount(DB(), 10) + PointCount(DB(), 11), 0);
    // Manufacturer, series and points are removed as one step, so a single undo restores the three
    // tables together and the database counts as unchanged again.
    f.ActionUndoMainExecute();
    EXPECT_EQ(All(DB()), before);
    EXPECT_EQ(PointCount(DB(), 10), 3);
    EXPECT_FALSE(f.DBChanged());

    // Neither a series nor an empty manufacturer asks.
    Messages.clear();
    Choose("Alpha");
    f.SelectSeries(11);
    f.ActionDeletePitotExecute();
    Choose("Gamma");
    f.ActionDeleteManufacturerExecute();
    EXPECT_TRUE(Messages.isEmpty());
    EXPECT_EQ(All(DB()), (QStringList{"Alpha/Probe A", "Beta/Probe A"}));
    EXPECT_EQ(PointCount(DB(), 11), 0);
}

TEST_F(PitotsExplorerTest, MergeKeepsThePrecedenceOfMakerRecordsAndDates) {
    {
        // The open database: user A, maker B under Alpha; user A under Beta.
        TDataModuleFMDB db;
        // The ids differ from those in the open database and the name is in another case, so the
        // records can only be matched by name without regard to case.
        AddMaker(db, 7, "ALPHA", "neu");
        AddMaker(db, 8, "Beta");
        AddMaker(db, 9, "Delta", "Delta desc");
        // maker beats user even when older
        AddSeries(db, {1, 7, "Probe A", QVariant(), Day(2020, 1, 1), 1.1});
        // user never beats maker
        AddSeries(db, {2, 7, "Probe B", "U", Day(2030, 1, 1), 2.2});
        // later user wins
        AddSeries(db, {3, 8, "Probe A", "U", Day(2025, 1, 1), 3.3});
        // a series without manufacturer in the import, one without name
        AddSeries(db, {4, 99, "Lost", "U", Day(2025, 1, 1)});
        AddSeries(db, {5, 9, "", "U", Day(2025, 1, 1)});
        AddSeries(db, {6, 9, "New", "U", Day(2025, 1, 1), 6.6});
        // Stored out of order on purpose: in the import, point 1 is at 30, point 2 at 10 and point
        // 3 at 20.
        AddPoints(db, 6, {30, 10, 20});
        SaveTo(db, Import);
    }
    TProbe& f = Open();
    // Answers the file dialog. Choosing one table file stands for the whole folder; returning true
    // means confirmed.
    FQDMInterface::SetDBFileDialogHook([this](TDBFileDialog& Dialog) {
        Dialog.FileName = Import + QStringLiteral("FMSeries.CDS");
        return true;
    });
    EXPECT_TRUE(f.MergeFromDatabase(false));
    // "Lost", whose manufacturer 99 does not exist, and the series without a name are left out
    // silently. They do not count as refused and do not make the merge fail.
    EXPECT_TRUE(f.RefusedSeries().isEmpty());
    EXPECT_EQ(All(DB()), (QStringList{"Alpha/Probe A", "Alpha/Probe B", "Beta/Probe A",
                                      "Delta/New"}));
    // The Bs value shows which record won. Series 10 takes 1.1 from the older maker record, 11
    // keeps 0.6 against a user record from 2030, and 20 takes 3.3 because 2025 is later than 2024.
    const auto bs = [](int Id) {
        return DB()->FMSeries->Lookup("SeriesId", Id, "Bs").toDouble();
    };
    EXPECT_DOUBLE_EQ(bs(10), 1.1);
    EXPECT_TRUE(DB()->FMSeries->Lookup("SeriesId", 10, "Flag").isNull() ||
                DB()->FMSeries->Lookup("SeriesId", 10, "Flag").toString().isEmpty());
    EXPECT_DOUBLE_EQ(bs(11), 0.6);
    EXPECT_DOUBLE_EQ(bs(20), 3.3);
    // The existing manufacturer keeps its descriptions; the new one brings its own.
    EXPECT_EQ(DB()->FMManufacturer->Lookup("ManufacturerID", 1, "GermanDescription").toString(),
              QStringLiteral("Alpha alt"));
    EXPECT_EQ(DB()->FMManufacturer->Lookup("ManufacturerName", "Delta", "GermanDescription")
                  .toString(),
              QStringLiteral("Delta desc"));
    // The merged points are numbered in the order of their diameters.
    const int newId = DB()->FMSeries->Lookup("SeriesName", "New", "SeriesId").toInt();
    // The merged series gets new ids in the open database, so its points have to be found through
    // its CurveId and not through id 6 of the import.
    const int curve = DB()->FMSeries->Lookup("SeriesId", newId, "CurveId").toInt();
    TClientDataSet p;
    p.CloneCursor(DB()->FMPoints, true);
    std::map<int, double> byNumber;
    for (p.First(); !p.Eof(); p.Next())
        if (p.FieldByName("CurveId")->AsInteger() == curve)
            byNumber[p.FieldByName("MeasurePointId")->AsInteger()] = p.FieldByName("x")->AsFloat();
    EXPECT_EQ(byNumber, (std::map<int, double>{{1, 10}, {2, 20}, {3, 30}}));
    EXPECT_TRUE(f.DBChanged());
    // One undo takes back the whole merge.
    f.ActionUndoMainExecute();
    EXPECT_EQ(All(DB()), (QStringList{"Alpha/Probe A", "Alpha/Probe B", "Beta/Probe A"}));
}

TEST_F(PitotsExplorerTest, EqualDatesKeepTheOpenSeries) {
    {
        TDataModuleFMDB db;
        AddMaker(db, 1, "Alpha");
        // Same name, flag and date as series 10, so just Bs differs. The import replaces a user
        // series only when its date is later; a tie leaves 0.6 in place.
        AddSeries(db, {1, 1, "Probe A", "U", Day(2024, 5, 1), 9.9});
        SaveTo(db, Import);
    }
    TProbe& f = Open();
    FQDMInterface::SetDBFileDialogHook([this](TDBFileDialog& Dialog) {
        Dialog.FileName = Import + QStringLiteral("FMSeries.CDS");
        return true;
    });
    EXPECT_TRUE(f.MergeFromDatabase(false));
    EXPECT_DOUBLE_EQ(DB()->FMSeries->Lookup("SeriesId", 10, "Bs").toDouble(), 0.6);
}

TEST_F(PitotsExplorerTest, MergeModeTakesTheUserSeriesAndSavesIntoTheImportFolder) {
    {
        TDataModuleFMDB db;
        AddMaker(db, 1, "Alpha");
        AddSeries(db, {1, 1, "Own", "U", Day(2024, 1, 1)});
        AddSeries(db, {2, 1, "Old maker", QVariant(), Day(2024, 1, 1)});
        SaveTo(db, Import);
    }
    TProbe& f = Open();
    // The unattended merge. The user series "Own" from the import joins the series of the open
    // database, while the maker series "Old maker", which the open database lacks, is dropped. The
    // result goes into the import folder without the window being shown.
    EXPECT_TRUE(f.SetImportDatabase(Import));
    EXPECT_FALSE(f.isVisible());
    // Reads the result back from disk into a fresh module, so the check covers what was saved and
    // not what the shared module holds in memory.
    TDataModuleFMDB saved;
    QString path = Import;
    ASSERT_TRUE(saved.LoadValveDatabase(path, true, true));
    saved.SetUseMasterSources(false);
    EXPECT_EQ(All(&saved),
              (QStringList{"Alpha/Own", "Alpha/Probe A", "Alpha/Probe B", "Beta/Probe A"}));
    EXPECT_TRUE(QFile::exists(Import + QStringLiteral("FM.SAV")));
}

TEST_F(PitotsExplorerTest, MergeModeWithAnUnreadableImportSavesNothing) {
    const QString bad = fDir.path() + QStringLiteral("/bad/");
    ASSERT_TRUE(QDir().mkpath(bad));
    {
        QFile f(bad + QStringLiteral("FMSeries.CDS"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("not a table");
    }
    TProbe& f = Open();
    EXPECT_FALSE(f.SetImportDatabase(bad));
    QFile file(bad + QStringLiteral("FMSeries.CDS"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The failed merge must leave the unreadable file byte for byte as it was, and the check below
    // makes sure no other table has been started beside it.
    EXPECT_EQ(file.readAll(), QByteArray("not a table"));
    EXPECT_FALSE(QFile::exists(bad + QStringLiteral("FMManufacturer.CDS")));
}

TEST_F(PitotsExplorerTest, MergeModeMergesOnlyTheImportFolderAndLeavesTheShippedOneAsItIs) {
    // Neither folder holds a database: the loader falls back on the shipped
    // one for both, which the merge reads but never locks or saves into, and
    // which is no import to merge into the import folder either.
    TShippedDataFolder shipped;
    ASSERT_TRUE(shipped.IsValid());
    ASSERT_TRUE(shipped.Fill(Folder));
    // A snapshot taken before the window opens, since opening alone could already leave a lock or
    // a file in the shipped folder.
    const auto before = shipped.Contents();
    const QString empty = fDir.path() + QStringLiteral("/leer/");
    ASSERT_TRUE(QDir().mkpath(empty));
    TProbe& f = Open(empty);
    EXPECT_FALSE(f.SetImportDatabase(Import));
    EXPECT_TRUE(QDir(Import).isEmpty());
    EXPECT_TRUE(QDir(empty).isEmpty());
    const auto after = shipped.Contents();
    EXPECT_TRUE(after == before) << TShippedDataFolder::Names(after).toStdString();
}

TEST_F(PitotsExplorerTest, ClosingAsksToSaveAndSaveAsElsewhereOffersTheFolder) {
    TProbe& f = Open();
    Choose("Alpha");
    f.SelectSeries(11);
    f.ActionDeletePitotExecute();
    // Cancel must keep the window open, so the close query returns false and the deletion is still
    // pending for the save below.
    Answers = {mrCancel};
    EXPECT_FALSE(f.FormFluvonCloseQuery());
    EXPECT_EQ(Messages, QStringList{"Aenderungen in der Datenbank sichern?"});

    Messages.clear();
    const QString other = fDir.path() + QStringLiteral("/other/");
    ASSERT_TRUE(QDir().mkpath(other));
    FQDMInterface::SetDBFileDialogHook([other](TDBFileDialog& Dialog) {
        Dialog.FileName = other + QStringLiteral("FMSeries.CDS");
        return true;
    });
    // Answers the question whether the newly saved database should be used for the calculation
    // from now on. The save has been done by then, so No still leaves the tables in the other
    // folder and no pending change.
    Answers = {mrNo};
    f.ActionSaveAsExecute();
    ASSERT_EQ(Messages.size(), 1);
    EXPECT_TRUE(Messages[0].startsWith("Moechten Sie die neue Datenbank fuer die Staudrucksonden "
                                       "Berechnung in Fluvon benutzten?"))
        << Messages[0].toStdString();
    EXPECT_FALSE(f.DBChanged());
    EXPECT_TRUE(QFile::exists(other + QStringLiteral("FMSeries.CDS")));
}

TEST_F(PitotsExplorerTest, NameDialogShowsItsTextsUncutAndTheTypedNameReachesTheSeries) {
    TProbe& f = Open();
    Choose("Alpha");
    f.SelectSeries(10);
    // Runs in place of the modal loop. The dialog is shown first because its widgets have their
    // final widths only after the layout has been applied.
    f.OnDialog = [&](QDialog& D) {
        auto& r = static_cast<TFormRenamePitot&>(D);
        r.show();
        for (QWidget* w : std::initializer_list<QWidget*>{r.Label1, r.Button1, r.Button2}) {
            const QString text = w == r.Label1 ? r.Label1->text()
                                               : static_cast<QPushButton*>(w)->text();
            EXPECT_GE(w->width(), w->fontMetrics().horizontalAdvance(text)) << text.toStdString();
        }
        EXPECT_GE(r.width(), 262);
        if (!qEnvironmentVariableIsEmpty("PITOT_SHOTS"))
            r.grab().save(qEnvironmentVariable("PITOT_SHOTS") + QStringLiteral("/rename.png"));
        // Once measured, the same dialog is passed to TypeNames, which types the name and presses
        // OK, so the one opening checks the look and the renaming.
        return TypeNames({"Getippt"})(D);
    };
    f.ActionRenamePitotExecute();
    EXPECT_EQ(DB()->FMSeries->Lookup("SeriesId", 10, "SeriesName").toString(),
              QStringLiteral("Getippt"));
}

TEST_F(PitotsExplorerTest, ASeriesTheMergeCannotWriteIsListedAndFailsTheUnattendedMerge) {
    {
        TDataModuleFMDB db;
        AddMaker(db, 1, "Delta");
        AddSeries(db, {1, 1, "Bad", "U", Day(2024, 1, 1)});
        AddSeries(db, {2, 1, "Good", "U", Day(2024, 1, 1)});
        SaveTo(db, Import);
    }
    QFile before(Import + QStringLiteral("FMSeries.CDS"));
    ASSERT_TRUE(before.open(QIODevice::ReadOnly));
    const QByteArray stored = before.readAll();
    before.close();
    TProbe& f = Open();
    // The open database refuses to store the series "Bad".
    DB()->FMSeries->BeforePost = [](TDataSet& D) {
        if (D.FieldByName("SeriesName")->AsString() == QLatin1String("Bad"))
            throw EDatabaseError(QStringLiteral("refused"));
    };
    FQDMInterface::SetDBFileDialogHook([this](TDBFileDialog& Dialog) {
        Dialog.FileName = Import + QStringLiteral("FMSeries.CDS");
        return true;
    });
    // The result is false as soon as one series is refused, even though the others have been
    // merged and stay in the database.
    EXPECT_FALSE(f.MergeFromDatabase(false));
    EXPECT_EQ(f.RefusedSeries(), QStringList{"Delta / Bad"});
    ASSERT_FALSE(Messages.isEmpty());
    EXPECT_TRUE(Messages.back().contains("Delta / Bad"));
    EXPECT_TRUE(All(DB()).contains("Delta/Good"));
    EXPECT_FALSE(All(DB()).contains("Delta/Bad"));
    // Takes back the first merge, so that the unattended one below starts from the database as it
    // was opened. The refusing handler is still in place for it.
    f.ActionUndoMainExecute();

    // Unattended: nothing is saved into the import folder.
    EXPECT_FALSE(f.SetImportDatabase(Import));
    DB()->FMSeries->BeforePost = nullptr;
    QFile after(Import + QStringLiteral("FMSeries.CDS"));
    ASSERT_TRUE(after.open(QIODevice::ReadOnly));
    EXPECT_EQ(after.readAll(), stored);
}

// A save that the database module answers with an exception shows the error
// and loses nothing: the change stays pending, the stored folder as it was,
// and Save again, once the database takes it, stores it.
TEST_F(PitotsExplorerTest, ASaveThatThrowsShowsTheErrorAndKeepsTheChanges) {
    QFile before(Folder + QStringLiteral("FMSeries.CDS"));
    ASSERT_TRUE(before.open(QIODevice::ReadOnly));
    const QByteArray stored = before.readAll();
    before.close();
    TProbe& f = Open();
    Choose("Alpha");
    f.SelectSeries(11);
    f.ActionDeletePitotExecute();
    ASSERT_TRUE(f.DBChanged());
    // Taken after the deletion: a failed save must keep this state, not bring the deleted series
    // back.
    const QStringList rows = All(DB());
    const QString error =
        QStringLiteral("Die Staudrucksondendatenbank kann nicht gespeichert werden:\rrefused");
    // The three ways to save with the messages expected from each. Closing shows the question
    // first and then the error; the other two show just the error.
    const struct {
        std::function<void()> Save;
        QStringList Shown;
    } saves[] = {{[&] { f.ActionSaveExecute(); }, {error}},
                 {[&] { f.ActionSaveAsExecute(); }, {error}},
                 {[&] {
                      Answers = {mrYes};
                      // The user agreed to save but the save failed, so the window must refuse to
                      // close; otherwise the deletion would be lost.
                      EXPECT_FALSE(f.FormFluvonCloseQuery());
                  },
                  {QStringLiteral("Aenderungen in der Datenbank sichern?"), error}}};
    for (const auto& save : saves) {
        // Save As needs no answer for the file dialog here, because the probe throws before the
        // inherited method could open one.
        f.SaveThrows = true;
        Messages.clear();
        EXPECT_NO_THROW(save.Save());
        EXPECT_EQ(Messages, save.Shown);
        EXPECT_TRUE(f.DBChanged());
        EXPECT_EQ(All(DB()), rows);
        // A failed Save As must not move the window to another folder. cleanPath evens out a
        // difference such as a trailing slash.
        EXPECT_EQ(QDir::cleanPath(f.DatabasePath()), QDir::cleanPath(Folder));
        QFile after(Folder + QStringLiteral("FMSeries.CDS"));
        ASSERT_TRUE(after.open(QIODevice::ReadOnly));
        EXPECT_EQ(after.readAll(), stored);
    }
    f.SaveThrows = false;
    // The same deletion is still pending after three failed attempts, and an ordinary save now
    // stores it.
    f.ActionSaveExecute();
    EXPECT_FALSE(f.DBChanged());
}
