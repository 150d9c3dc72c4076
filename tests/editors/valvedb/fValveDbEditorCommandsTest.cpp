// The record commands of the valve database editor, driven with the record
// dialogs answered in place of the user and the questions through the
// message hook.
#include "base/forms/FormProgressLink.h"
#include "base/forms/fCustomProgress.h"
#include "modules/controlvalves/fNewDNPN.h"
#include "modules/controlvalves/fSeries.h"
#include "shared/forms/FEditManufacturer.h"
#include "tests/editors/valvedb/ValveDbEditorFixture.h"
#include "windows/controlvalves/fEditValve.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>

// Kept apart from the names of the test sources compiled with it in one unit.
namespace fValveDbEditorCommandsTest {

namespace {

// Records the progress as the commands drive it.
class TProgressRecorder : public FormProgressLink::IProgress {
public:
    // Clears the current value, but the recorded lists keep growing from one run to the next. A
    // test that checks a second run therefore reads a later entry or clears the list itself.
    void Reset(bool, const QString& Title) override {
        Titles << Title;
        fValue = 0;
    }
    void SetCaption(const QString& Value) override { Captions << Value; }
    // Keeps two records: fValue answers Progress() with the latest value, and Values keeps the
    // whole sequence as double, so that EXPECT_DOUBLE_EQ can compare it.
    void SetProgress(Extended Value) override {
        fValue = Value;
        Values.push_back(double(Value));
    }
    Extended Progress() const override { return fValue; }
    // A command that asks here is never stopped, so a run with the recorder goes through to its
    // end. Cancelling is tested with TCancelOnShow instead.
    bool Canceled() override { return false; }
    void Show() override { fVisible = true; }
    void Close() override { fVisible = false; }
    bool Visible() const override { return fVisible; }

    QStringList Titles;
    QStringList Captions;
    std::vector<double> Values;

private:
    Extended fValue = 0;
    bool fVisible = false;
};

// Cancels every progress window with a cancel button as soon as it shows.
class TCancelOnShow : public QObject {
public:
    // A filter on the application object sees the events of all widgets, so the progress window
    // need not be known beforehand. It works for as long as this object lives, so it has to be
    // created before the command is triggered.
    TCancelOnShow() { qApp->installEventFilter(this); }
    ~TCancelOnShow() override { qApp->removeEventFilter(this); }
    // Number of windows cancelled. A test checks it to be sure that a window really appeared and
    // that the cancelling was not skipped.
    int Cancelled = 0;

protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override {
        if (Event->type() == QEvent::Show)
            if (auto* p = qobject_cast<TFormCustomProgress*>(Watched); p && p->ShowCancelButton()) {
                // The filter runs before the window gets its own show event, so the window is
                // already cancelled when it handles that event.
                p->SetCanceled(true);
                ++Cancelled;
            }
        // Letting the event pass keeps the window working as usual; returning true would swallow
        // it.
        return false;
    }
};

} // namespace

// Adds to the base fixture static helpers that look at the tables of the data module directly.
// They work on a clone of the table, so a check neither moves the form's current record nor
// depends on the filter the form has set.
class ValveDbEditorCommandsTest : public ValveDbEditorTest {
protected:
    // A test's recorder is a local of its body and is already destroyed when this runs. The link
    // is cut before the base tears down, so that nothing done there can reach the dead object.
    void TearDown() override {
        FormProgressLink::SetProgress(nullptr);
        ValveDbEditorTest::TearDown();
    }

    // Run is set after Open() because Form is dereferenced here and has to exist by then.
    TFormValveDbEditorProbe& OpenRunning() {
        Open();
        Form->Run = true;
        return *Form;
    }
    // Fetched anew at each use, so no test keeps a pointer from before the fixture was set up.
    static TDataModuleVDB* DB() { return dmValveDB::DataModuleVDB(); }
    // A field of a row of one of the data module's tables, however filtered.
    static QVariant Value(TClientDataSet* Table, const char* Key, int Id, const char* Field) {
        // The clone shares the records of Table but has its own cursor, filter and index. Locating
        // a row here leaves the current row of Table where it was.
        TClientDataSet c;
        c.CloneCursor(Table, true);
        c.SetFiltered(false);
        // A missing row gives a text instead of a null value, so that a check with isNull() or for
        // an empty string fails when the record itself is gone. Converted to a number, the text
        // gives 0.
        if (!c.Locate(QString::fromLatin1(Key), Id)) return QStringLiteral("<missing>");
        return c.FieldByName(QString::fromLatin1(Field))->Value();
    }
    // Looks past any filter: false means that the record is gone, not just hidden by the series
    // selected at the moment.
    static bool Exists(TClientDataSet* Table, const char* Key, int Id) {
        TClientDataSet c;
        c.CloneCursor(Table, true);
        c.SetFiltered(false);
        return c.Locate(QString::fromLatin1(Key), Id);
    }
    // Counts the records of the whole table. The number of rows the form shows is read from its
    // own clone instead, as with cdsBaseClone->RecordCount().
    static int Count(TClientDataSet* Table) {
        TClientDataSet c;
        c.CloneCursor(Table, true);
        c.SetFiltered(false);
        return c.RecordCount();
    }
    // Prepares data by writing straight into the shared records, without a command or a dialog. It
    // returns void because ASSERT_TRUE needs that; when the row is missing, the assertion leaves
    // only this helper and the test itself goes on.
    static void Set(TClientDataSet* Table, const char* Key, int Id, const TValues& Values) {
        TClientDataSet c;
        c.CloneCursor(Table, true);
        c.SetFiltered(false);
        ASSERT_TRUE(c.Locate(QString::fromLatin1(Key), Id)) << Key << " " << Id;
        c.Edit();
        for (const auto& [field, value] : Values)
            c.FieldByName(QString::fromLatin1(field))->SetValue(value);
        // Post makes the values visible to the other cursors on the same data; until then they
        // exist only in the edit buffer of the clone.
        c.Post();
    }
    static QStringList Names(TClientDataSet* Table, const char* Field) {
        TClientDataSet c;
        c.CloneCursor(Table, true);
        c.SetFiltered(false);
        QStringList names;
        for (c.First(); !c.Eof(); c.Next())
            names << c.FieldByName(QString::fromLatin1(Field))->AsString();
        // Sorted, so that the expected lists do not depend on the order in which the records were
        // inserted.
        names.sort();
        return names;
    }
};

// ---- Manufacturers ----

TEST_F(ValveDbEditorCommandsTest, NewManufacturerTwiceEditsOneRecordAndCancelLeavesTheDatabase) {
    OpenRunning();
    int seenId = -1;
    Form->OnDialog = [&](QDialog& D) {
        // A cast to a reference throws when the dialog has another type, so this line checks which
        // dialog the command opened. The variable itself is not needed.
        auto& dialog = dynamic_cast<TFormEditManufacturer&>(D);
        (void)dialog;
        seenId =
            Form->cdsManufacturerClone->FieldByName(QStringLiteral("ManufacturerID"))->AsInteger();
        return int(mrOk);
    };
    Form->ActionNewManufacturer->trigger();
    // The makers 1 to 3 exist already, so the new record gets 4.
    EXPECT_EQ(seenId, 4);
    // The record of the first run still has its default name and is opened again. A second
    // insertion would show 5 here and a second "Neuer Hersteller" in the list below.
    Form->ActionNewManufacturer->trigger();
    EXPECT_EQ(seenId, 4);
    EXPECT_EQ(
        Names(DB()->FOVManufacturer, "ManufacturerName"),
        (QStringList{QStringLiteral("Alpha Armaturen"), QStringLiteral("Beta"),
                     QStringLiteral("Leerer Hersteller"), QStringLiteral("Neuer Hersteller")}));
    EXPECT_TRUE(TreeRows().contains(QStringLiteral("Neuer Hersteller")));
    EXPECT_EQ(Form->Dialogs, (QStringList{QStringLiteral("TFormEditManufacturer"),
                                          QStringLiteral("TFormEditManufacturer")}));
    // Undone twice: as before.
    Form->UndoMain();
    // Each accepted run is an undo step of its own, even the second one, which inserted nothing.
    // Two steps lead back to the three makers of the start.
    Form->UndoMain();
    EXPECT_EQ(Count(DB()->FOVManufacturer), 3);

    // Cancelled: nothing stays, not even the record the command inserted.
    Form->OnDialog = [](QDialog&) { return int(mrCancel); };
    Form->ActionNewManufacturer->trigger();
    EXPECT_EQ(Count(DB()->FOVManufacturer), 3);
    EXPECT_FALSE(Exists(DB()->FOVManufacturer, "ManufacturerID", 4));
    EXPECT_FALSE(TreeRows().contains(QStringLiteral("Neuer Hersteller")));
}

TEST_F(ValveDbEditorCommandsTest, ANameTypedIntoTheManufacturerDialogReachesTheNewRecord) {
    OpenRunning();
    Form->OnDialog = [](QDialog& D) {
        auto& dialog = dynamic_cast<TFormEditManufacturer&>(D);
        // With the default name selected, the typed text replaces it; otherwise the keys would be
        // added to the name already there.
        dialog.EditName()->selectAll();
        // Real key events go through the edit field as a user's typing does, so the test also
        // covers the way from the field to the record.
        QTest::keyClicks(dialog.EditName(), QStringLiteral("Gamma Ventile"));
        return int(mrOk);
    };
    Form->ActionNewManufacturer->trigger();
    EXPECT_EQ(Value(DB()->FOVManufacturer, "ManufacturerID", 4, "ManufacturerName").toString(),
              QStringLiteral("Gamma Ventile"));
    EXPECT_TRUE(TreeRows().contains(QStringLiteral("Gamma Ventile")));
}

TEST_F(ValveDbEditorCommandsTest, DeletingAManufacturerWithProtectedSeriesWarnsAndRemovesThemAll) {
    OpenRunning();
    // The delete command works on the maker selected in the tree, so the click has to come before
    // the trigger.
    ClickTree(QStringLiteral("Beta"));
    Answers = {mrYes};
    Form->ActionDeleteManufacturer->trigger();
    // Stops the test before Messages[0] is read from an empty list. Exactly one message also shows
    // that warning and question come as a single dialog.
    ASSERT_EQ(Messages.size(), 1);
    EXPECT_EQ(Messages[0], QStringLiteral("Der Hersteller Beta enthaelt geschuetzte Baureihen!\r\r"
                                          "Alle Baureihen des Herstellers Beta loeschen?"));
    EXPECT_FALSE(Exists(DB()->FOVManufacturer, "ManufacturerID", 2));
    EXPECT_FALSE(Exists(DB()->FOVSeries, "SeriesID", 20));
    EXPECT_FALSE(Exists(DB()->FOVSeries, "SeriesID", 21));
    EXPECT_FALSE(TreeRows().contains(QStringLiteral("Beta")));
    // One undo brings back the maker together with its series, so the deletion counts as one step.
    Form->UndoMain();
    EXPECT_TRUE(Exists(DB()->FOVSeries, "SeriesID", 20));
    EXPECT_TRUE(Exists(DB()->FOVManufacturer, "ManufacturerID", 2));

    // Only open series: the question alone; No keeps everything.
    Messages.clear();
    Answers = {mrNo};
    ClickTree(QStringLiteral("Alpha Armaturen"));
    Form->ActionDeleteManufacturer->trigger();
    EXPECT_EQ(Messages, QStringList{QStringLiteral("Alle Baureihen des Herstellers Alpha "
                                                   "Armaturen loeschen?")});
    EXPECT_TRUE(Exists(DB()->FOVManufacturer, "ManufacturerID", 1));
    // The six are the four series of Alpha Armaturen and the two of Beta, so this also confirms
    // that the undo above restored both of Beta's series.
    EXPECT_EQ(Count(DB()->FOVSeries), 6);
}

TEST_F(ValveDbEditorCommandsTest, AManufacturerWithoutSeriesGoesWithoutAQuestionAndComesBack) {
    OpenRunning();
    ClickTree(QStringLiteral("Leerer Hersteller"));
    Form->ActionDeleteManufacturer->trigger();
    // With no series there is nothing to ask about. The deletion still has to be recorded, which
    // the enabled undo action and the undo below show.
    EXPECT_TRUE(Messages.isEmpty());
    EXPECT_FALSE(Exists(DB()->FOVManufacturer, "ManufacturerID", 3));
    EXPECT_FALSE(TreeRows().contains(QStringLiteral("Leerer Hersteller")));
    EXPECT_TRUE(Form->ActionUndoMain->isEnabled());
    Form->UndoMain();
    EXPECT_TRUE(Exists(DB()->FOVManufacturer, "ManufacturerID", 3));
    EXPECT_TRUE(TreeRows().contains(QStringLiteral("Leerer Hersteller")));
}

TEST_F(ValveDbEditorCommandsTest, ACancelledValveDeletionIsUndoneAndTheManufacturerStays) {
    OpenRunning();
    ClickTree(QStringLiteral("Alpha Armaturen"));
    // Taken after the click, so that it holds the tree exactly as the command finds it.
    const QStringList before = TreeRows();
    Answers = {mrYes};
    // No recorder is linked in this test, so the command uses a real progress window, which is
    // cancelled the moment it shows.
    TCancelOnShow cancel;
    Form->ActionDeleteManufacturer->trigger();
    // Without this check the test could pass with no window shown and nothing cancelled.
    EXPECT_GE(cancel.Cancelled, 1);
    EXPECT_FALSE(Form->ContDeleting());
    EXPECT_TRUE(Exists(DB()->FOVManufacturer, "ManufacturerID", 1));
    EXPECT_EQ(Count(DB()->FOVSeries), 6);
    // All four valves are there again, including any the command had removed before it noticed the
    // cancel.
    EXPECT_EQ(Count(DB()->FOVBase), 4);
    EXPECT_EQ(TreeRows(), before);
}

// ---- Series ----

TEST_F(ValveDbEditorCommandsTest, NewSeriesHasTheDefaultsAndIsReusedWhileItKeepsItsName) {
    OpenRunning();
    ClickTree(QStringLiteral("Alpha Armaturen"));
    bool isNew = false;
    Form->OnDialog = [&](QDialog& D) {
        isNew = dynamic_cast<TFormEditSeries&>(D).NewSeries();
        return int(mrOk);
    };
    Form->ActionNewSeries->trigger();
    EXPECT_TRUE(isNew);
    // The highest series number so far is 21, so the new one gets 22. The checks below read this
    // record, hence the ASSERT.
    ASSERT_TRUE(Exists(DB()->FOVSeries, "SeriesID", 22));
    // The values are compared as text, so the integer or string type of a field does not matter.
    const std::pair<const char*, QVariant> expected[] = {{"SeriesName", "Neue Baureihe"},
                                                         {"ManufacturerID", 1},
                                                         {"StandardId", 1},
                                                         {"ValveTypeId", 1},
                                                         {"KvOrCv", 3}};
    for (const auto& [field, value] : expected)
        EXPECT_EQ(Value(DB()->FOVSeries, "SeriesID", 22, field).toString(), value.toString())
            << field;
    EXPECT_TRUE(TreeRows().contains(QStringLiteral("Alpha Armaturen/Neue Baureihe")));
    Form->ActionNewSeries->trigger();
    // Six series and the one new record: the second run opened the unrenamed series again instead
    // of adding an eighth.
    EXPECT_EQ(Count(DB()->FOVSeries), 7);
    // Another maker gets one of its own.
    ClickTree(QStringLiteral("Leerer Hersteller"));
    Form->OnDialog = [](QDialog&) { return int(mrCancel); };
    Form->ActionNewSeries->trigger();
    // Cancelling takes away just the series inserted for this maker. The one accepted for Alpha
    // Armaturen stays, so the count is 7 and neither 8 nor 6.
    EXPECT_EQ(Count(DB()->FOVSeries), 7);
    EXPECT_FALSE(TreeRows().contains(QStringLiteral("Leerer Hersteller/Neue Baureihe")));
}

TEST_F(ValveDbEditorCommandsTest, ASeriesWithMakerValvesOpensReadOnlyOutsideMakerMode) {
    OpenRunning();
    ClickTree(QStringLiteral("Alpha Armaturen"), QStringLiteral("Globe A"));
    // Starts with the opposite of the first expected result, so a dialog that never opened would
    // fail the check. The second run in turn finds true here and expects false.
    bool onlyRead = false;
    Form->OnDialog = [&](QDialog& D) {
        onlyRead = dynamic_cast<TFormEditSeries&>(D).OnlyRead();
        return int(mrCancel);
    };
    Form->ActionEditSeries->trigger();
    EXPECT_TRUE(onlyRead);
    // Only user valves: editable.
    Set(DB()->FOVBase, "VALVEID", 2, {{"Flag", "U"}});
    // Valve 1 is not a maker's valve to begin with, so after 2 and 3 the series holds none.
    // Changing just one of them would leave the series read-only.
    Set(DB()->FOVBase, "VALVEID", 3, {{"Flag", "U"}});
    Form->ActionEditSeries->trigger();
    EXPECT_FALSE(onlyRead);
}

TEST_F(ValveDbEditorCommandsTest, AChangedSeriesValueIsOfferedToTheValvesAndCancelCanRollBack) {
    OpenRunning();
    // The valves of the series have classes of their own.
    Set(DB()->FOVBase, "VALVEID", 1, {{"VValveClass", 2}});
    Set(DB()->FOVBase, "VALVEID", 2, {{"VValveClass", 1}});
    Set(DB()->FOVBase, "VALVEID", 3, {{"VValveClass", 1}});
    ClickTree(QStringLiteral("Alpha Armaturen"), QStringLiteral("Globe A"));
    Form->OnDialog = [](QDialog& D) {
        // Changes the series through the dialog's own table and posts it, as an edit in the dialog
        // would. The command then finds a changed value when the dialog returns mrOk.
        TClientDataSet* t = dynamic_cast<TFormEditSeries&>(D).Table();
        t->Edit();
        t->FieldByName(QStringLiteral("ValveClass"))->SetAsInteger(3);
        t->Post();
        return int(mrOk);
    };
    // Cancel at the first question, then Yes: the series as it was.
    Answers = {mrCancel, mrYes};
    Form->ActionEditSeries->trigger();
    ASSERT_EQ(Messages.size(), 2);
    // The start and the end are compared separately, because the name of the property stands
    // between them.
    EXPECT_TRUE(Messages[0].startsWith(QStringLiteral("Soll die geaenderte Eigenschaft \"")));
    EXPECT_TRUE(Messages[0].endsWith(
        QStringLiteral("\" fuer alle Ventile der Baureihe uebernommen werden?")));
    EXPECT_EQ(Messages[1],
              QStringLiteral("Moechten Sie die Aenderungen an der Baureihe rueckgaengig machen?"));
    // The series had no class before the edit. A null value shows that the rollback took back the
    // 3 the dialog had already posted.
    EXPECT_TRUE(Value(DB()->FOVSeries, "SeriesID", 10, "ValveClass").isNull());
    // Yes: every valve of the series takes the class.
    Messages.clear();
    Answers = {mrYes};
    // OnDialog is still the same, so the 3 is entered again. This time one answer is enough, since
    // Yes leads to no further question.
    Form->ActionEditSeries->trigger();
    EXPECT_EQ(Messages.size(), 1);
    EXPECT_EQ(Value(DB()->FOVSeries, "SeriesID", 10, "ValveClass").toInt(), 3);
    for (int valve : {1, 2, 3})
        EXPECT_EQ(Value(DB()->FOVBase, "VALVEID", valve, "VValveClass").toInt(), 3) << valve;
    // Valve 4 belongs to another series and must not take the value.
    EXPECT_TRUE(Value(DB()->FOVBase, "VALVEID", 4, "VValveClass").isNull());
}

TEST_F(ValveDbEditorCommandsTest, AnEmptySeriesGoesWithoutAQuestionOtherwiseTheValvesAreAskedFor) {
    OpenRunning();
    ClickTree(QStringLiteral("Alpha Armaturen"), QStringLiteral("Both Kv Cv"));
    Form->ActionDeleteSeries->trigger();
    EXPECT_TRUE(Messages.isEmpty());
    EXPECT_FALSE(Exists(DB()->FOVSeries, "SeriesID", 13));
    EXPECT_FALSE(TreeRows().contains(QStringLiteral("Alpha Armaturen/Both Kv Cv")));

    // A material entry is enough for the question; No keeps the series.
    Add(DB()->FOVMatCross, {{"MCID", 1}, {"SeriesID", 12}});
    ClickTree(QStringLiteral("Alpha Armaturen"), QStringLiteral("Cv Only"));
    Answers = {mrNo};
    Form->ActionDeleteSeries->trigger();
    EXPECT_EQ(Messages, QStringList{QStringLiteral("Alle Ventile der Baureihe Cv Only loeschen?")});
    EXPECT_TRUE(Exists(DB()->FOVSeries, "SeriesID", 12));

    // Yes: valves and series go; one undo brings both back.
    Messages.clear();
    ClickTree(QStringLiteral("Alpha Armaturen"), QStringLiteral("Globe A"));
    Answers = {mrYes};
    Form->ActionDeleteSeries->trigger();
    EXPECT_EQ(Messages, QStringList{QStringLiteral("Alle Ventile der Baureihe Globe A loeschen?")});
    EXPECT_FALSE(Exists(DB()->FOVSeries, "SeriesID", 10));
    for (int valve : {1, 2, 3})
        EXPECT_FALSE(Exists(DB()->FOVBase, "VALVEID", valve));
    Form->UndoMain();
    EXPECT_TRUE(Exists(DB()->FOVSeries, "SeriesID", 10));
    EXPECT_TRUE(Exists(DB()->FOVBase, "VALVEID", 2));
}

// ---- Valves ----

TEST_F(ValveDbEditorCommandsTest, ANewValveHasTheDefaultsAndCancellingDeletesIt) {
    OpenRunning();
    ClickTree(QStringLiteral("Alpha Armaturen"), QStringLiteral("Globe A"));
    QVariant characteristic, series;
    // Starts as true, so that false below can only come from the dialog.
    bool copy = true;
    Form->OnDialog = [&](QDialog& D) {
        copy = dynamic_cast<TFormEditValve&>(D).CopyMode();
        // The record has to be read while the dialog is open, because cancelling deletes it. The
        // valves 1 to 4 exist, so the new one is 5.
        characteristic = Value(DB()->FOVBase, "VALVEID", 5, "Characteristic");
        series = Value(DB()->FOVBase, "VALVEID", 5, "SeriesID");
        return int(mrCancel);
    };
    Form->ActionNewValve->trigger();
    EXPECT_EQ(characteristic.toInt(), -1);
    EXPECT_EQ(series.toInt(), 10);
    EXPECT_FALSE(copy);
    EXPECT_FALSE(Exists(DB()->FOVBase, "VALVEID", 5));
    // The list shows the three valves of the selected series again, with no row left over from the
    // cancelled one.
    EXPECT_EQ(Form->cdsBaseClone->RecordCount(), 3);
    EXPECT_EQ(Form->ActionNewValve->shortcut(), QKeySequence(Qt::Key_Insert));
}

TEST_F(ValveDbEditorCommandsTest, TheValveDialogLearnsWhetherTheValveIsTheMakersAndACopyIsNot) {
    OpenRunning();
    ClickTree(QStringLiteral("Alpha Armaturen"), QStringLiteral("Globe A"));
    bool maker = false, copy = false;
    Form->OnDialog = [&](QDialog& D) {
        auto& dialog = dynamic_cast<TFormEditValve&>(D);
        maker = dialog.ValveByKelvo();
        copy = dialog.CopyMode();
        return int(mrCancel);
    };
    struct TCase {
        int Valve;
        QAction* Action;
        bool Maker, Copy;
    };
    // Valve 2 is the maker's and valve 1 is not. Each case expects a different pair from the one
    // before, starting from false and false, so a dialog that fails to open cannot pass with old
    // values. The copy of valve 2 no longer counts as the maker's.
    for (const TCase& c : {TCase{2, Form->ActionEditValve, true, false},
                           TCase{1, Form->ActionEditValve, false, false},
                           TCase{2, Form->ActionCopyValve, false, true}}) {
        // The valve commands act on the current row of cdsBaseClone, so the row is set anew for
        // each case.
        ASSERT_TRUE(Form->cdsBaseClone->Locate(QStringLiteral("VALVEID"), c.Valve));
        c.Action->trigger();
        EXPECT_EQ(maker, c.Maker) << c.Valve;
        EXPECT_EQ(copy, c.Copy) << c.Valve;
    }
    // The cancelled copy leaves no fifth valve behind.
    EXPECT_EQ(Count(DB()->FOVBase), 4);
}

TEST_F(ValveDbEditorCommandsTest, DeletingAValveAsksAndCanBeUndone) {
    OpenRunning();
    ClickTree(QStringLiteral("Alpha Armaturen"), QStringLiteral("Globe A"));
    ASSERT_TRUE(Form->cdsBaseClone->Locate(QStringLiteral("VALVEID"), 3));
    Answers = {mrNo};
    Form->ActionDeleteValve->trigger();
    EXPECT_EQ(Messages, QStringList{QStringLiteral("Soll das Ventil geloescht werden?")});
    EXPECT_TRUE(Exists(DB()->FOVBase, "VALVEID", 3));
    Answers = {mrYes};
    Form->ActionDeleteValve->trigger();
    EXPECT_FALSE(Exists(DB()->FOVBase, "VALVEID", 3));
    // The status text follows the selected series: three valves less the deleted one.
    EXPECT_EQ(Status(1), QStringLiteral("Ventile: 2"));
    Form->UndoMain();
    EXPECT_TRUE(Exists(DB()->FOVBase, "VALVEID", 3));
}

// ---- Sorting ----

TEST_F(ValveDbEditorCommandsTest, SortFillsTheDNValuesAndReportsAMissingSize) {
    OpenRunning();
    // Valve 2 has a known size and only lacks its value. Valve 3 points to size 77, which the size
    // list does not have. Valve 4 lies in another series and shows how far the command reaches.
    Set(DB()->FOVBase, "VALVEID", 2, {{"DNValue", 0.0}});
    Set(DB()->FOVBase, "VALVEID", 3, {{"NominalDiameterId", 77}});
    Set(DB()->FOVBase, "VALVEID", 4, {{"DNValue", 0.0}});
    ClickTree(QStringLiteral("Alpha Armaturen"), QStringLiteral("Globe A"));
    TProgressRecorder progress;
    FormProgressLink::SetProgress(&progress);
    Answers = {mrYes};
    Form->ActionSort->trigger();
    // First the question, then the report. An unknown size does not stop the run, since valve 2 is
    // still filled below.
    EXPECT_EQ(Messages, (QStringList{QStringLiteral("Ventile neu sortieren?"),
                                     QStringLiteral("Nennweite 77 ist nicht in der Datenbank "
                                                    "vorhanden")}));
    // The value of a valve whose size is unknown ends up null, not 0 and not the number of the
    // size.
    EXPECT_TRUE(Value(DB()->FOVBase, "VALVEID", 3, "DNValue").isNull());
    EXPECT_DOUBLE_EQ(Value(DB()->FOVBase, "VALVEID", 2, "DNValue").toDouble(), 50.0);
    // Another series is not touched.
    EXPECT_DOUBLE_EQ(Value(DB()->FOVBase, "VALVEID", 4, "DNValue").toDouble(), 0.0);
    EXPECT_EQ(progress.Titles, QStringList{QStringLiteral("Ventile sortieren")});
    // The last report is 1.0, so the progress reaches its end although one valve had no size.
    EXPECT_DOUBLE_EQ(progress.Values.back(), 1.0);
    EXPECT_EQ(Form->cdsBaseClone->IndexFieldNames(),
              QStringLiteral("DNValue;kvs;Cvs;Characteristic;Snd_dn"));
    // The three valves of the series are shown as before; the new sort order does not widen the
    // selection.
    EXPECT_EQ(Form->cdsBaseClone->RecordCount(), 3);

    // Nothing shown: the whole database.
    ClickTree(QStringLiteral("Alpha Armaturen"), QStringLiteral("Cv Only"));
    // A series without valves is the condition for the second question, so the test stops if any
    // are shown.
    ASSERT_EQ(Form->cdsBaseClone->RecordCount(), 0);
    Messages.clear();
    // One Yes for the usual question, one for the question about all valves.
    Answers = {mrYes, mrYes};
    Form->ActionSort->trigger();
    // A lower bound, because valve 3 still points to the unknown size and can be reported again in
    // this run.
    ASSERT_GE(Messages.size(), 2);
    EXPECT_EQ(Messages[1], QStringLiteral("Alle Ventile neu sortieren?"));
    EXPECT_DOUBLE_EQ(Value(DB()->FOVBase, "VALVEID", 4, "DNValue").toDouble(), 50.0);
    // The run over all valves has to put the filter of the empty series back, so the list is empty
    // again afterwards.
    EXPECT_EQ(Form->cdsBaseClone->RecordCount(), 0);
    EXPECT_TRUE(Form->cdsBaseClone->Filtered());
    // One undo takes the run back.
    Form->UndoMain();
    EXPECT_DOUBLE_EQ(Value(DB()->FOVBase, "VALVEID", 4, "DNValue").toDouble(), 0.0);
}

// ---- References ----

TEST_F(ValveDbEditorCommandsTest, OnlyValvesWithBothReferencesAreCleared) {
    OpenRunning();
    // Valves 1 and 3 have both references, valve 2 only the first, and valve 4 has both but lies
    // in another series. The steps below go from one valve to its series and then to the maker,
    // and each clears more of them.
    Set(DB()->FOVBase, "VALVEID", 1, {{"Ref1", "R1"}, {"Ref2", "R2"}});
    Set(DB()->FOVBase, "VALVEID", 2, {{"Ref1", "ONLY"}});
    Set(DB()->FOVBase, "VALVEID", 3, {{"Ref1", "A"}, {"Ref2", "B"}});
    Set(DB()->FOVBase, "VALVEID", 4, {{"Ref1", "C"}, {"Ref2", "D"}});
    ClickTree(QStringLiteral("Alpha Armaturen"), QStringLiteral("Globe A"));
    // The valve alone.
    ASSERT_TRUE(Form->cdsBaseClone->Locate(QStringLiteral("VALVEID"), 3));
    Form->ActionClearRefNosValve->trigger();
    EXPECT_TRUE(Value(DB()->FOVBase, "VALVEID", 3, "Ref1").toString().isEmpty());
    EXPECT_EQ(Value(DB()->FOVBase, "VALVEID", 1, "Ref1").toString(), QStringLiteral("R1"));
    // The series.
    TProgressRecorder progress;
    FormProgressLink::SetProgress(&progress);
    Form->ActionClearRefNosSeries->trigger();
    EXPECT_TRUE(Value(DB()->FOVBase, "VALVEID", 1, "Ref2").toString().isEmpty());
    EXPECT_EQ(Value(DB()->FOVBase, "VALVEID", 2, "Ref1").toString(), QStringLiteral("ONLY"));
    EXPECT_EQ(Value(DB()->FOVBase, "VALVEID", 4, "Ref1").toString(), QStringLiteral("C"));
    EXPECT_EQ(progress.Titles,
              QStringList{QStringLiteral("Referenznummern der Baureihe loeschen\nGlobe A")});
    // One caption per valve of the series: valve 2, which keeps its reference, and valve 3,
    // already cleared, are counted as well.
    EXPECT_EQ(progress.Captions.size(), 3);
    EXPECT_TRUE(progress.Captions.value(0).startsWith(QStringLiteral("Ventil: ")));
    // The manufacturer: every series.
    Form->ActionClearRefNosManufacturer->trigger();
    EXPECT_TRUE(Value(DB()->FOVBase, "VALVEID", 4, "Ref1").toString().isEmpty());
    EXPECT_EQ(Value(DB()->FOVBase, "VALVEID", 2, "Ref1").toString(), QStringLiteral("ONLY"));
    // The recorder still holds the title of the series run, so this one is the second. value()
    // gives an empty string when there is none, and the comparison then fails without a crash.
    EXPECT_EQ(progress.Titles.value(1),
              QStringLiteral("Referenznummern des Herstellers loeschen\nAlpha Armaturen"));
    EXPECT_TRUE(progress.Captions.contains(QStringLiteral("Baureihe: Rotary B")));
    // The filters of the data module's tables are back.
    EXPECT_FALSE(DB()->FOVBase->Filtered() &&
                 DB()->FOVBase->Filter().startsWith(QStringLiteral("SeriesID=")));
    // Either no filter or another one is accepted; only the filter by maker, needed while the
    // command goes through the series, must not remain.
    EXPECT_FALSE(DB()->FOVSeries->Filtered() &&
                 DB()->FOVSeries->Filter().startsWith(QStringLiteral("ManufacturerID=")));
}

TEST_F(ValveDbEditorCommandsTest, SeriesAndManufacturerReferencesNeedAnIdAboveZero) {
    TDataModuleVDB* db = DB();
    OpenRunning();
    Add(db->FOVManufacturer, {{"ManufacturerID", 0}, {"ManufacturerName", "Null"}});
    Add(db->FOVSeries, {{"SeriesID", 0}, {"ManufacturerID", 0}, {"SeriesName", "Null S"}});
    Add(db->FOVBase, {{"VALVEID", 9}, {"SeriesID", 0}, {"Ref1", "X"}, {"Ref2", "Y"}});
    // The records were added behind the form's back, so the tree has to be rebuilt before the new
    // maker can be clicked.
    Form->BuildSeriesTree();
    ClickTree(QStringLiteral("Null"), QStringLiteral("Null S"));
    // With the valve shown, the unchanged reference below is due to the number 0 of series and
    // maker, not to an empty list.
    ASSERT_EQ(Form->cdsBaseClone->RecordCount(), 1);
    Form->ClearRefNosSeries();
    Form->ClearRefNosManufacturer();
    // Valve 9 has both references and would be cleared if the number 0 were accepted.
    EXPECT_EQ(Value(db->FOVBase, "VALVEID", 9, "Ref1").toString(), QStringLiteral("X"));
    // The command for a single valve goes by the current row and works here although the series is
    // 0.
    Form->ClearRefNosValve();
    EXPECT_TRUE(Value(db->FOVBase, "VALVEID", 9, "Ref1").toString().isEmpty());
}

// ---- Flags ----

TEST_F(ValveDbEditorCommandsTest, FlagsOfTheSeriesOrOfAllValvesWithProgressEveryTenChanges) {
    OpenRunning();
    // Twelve more valves, 100 to 111, make 15 in the series. Valves 2 and 3 are the maker's too,
    // so 14 carry the flag F and will change.
    for (int id = 100; id < 112; ++id)
        Add(DB()->FOVBase, {{"VALVEID", id}, {"SeriesID", 10}, {"Flag", "F"}});
    Add(DB()->FOVCurve, {{"CurveId", 1}, {"SeriesId", 10}});
    Add(DB()->FOVCurve, {{"CurveId", 2}, {"SeriesId", 11}});
    ClickTree(QStringLiteral("Alpha Armaturen"), QStringLiteral("Globe A"));
    // The state of the curve table is kept before the commands run, to be compared at the end.
    const int curves = Count(DB()->FOVCurve);
    const bool curvesFiltered = DB()->FOVCurve->Filtered();
    TProgressRecorder progress;
    FormProgressLink::SetProgress(&progress);
    TMsgDlgButtons buttons;
    // Takes the place of the fixture's hook in order to see the buttons as well. Answers are used
    // from the front, and an empty list means No.
    YRKComCtrls::SetMessageDlgHook([&](YRKComCtrls::TMessageDlgContent& Content) {
        Messages << Content.Text;
        buttons = Content.Buttons;
        const TModalResult r = Answers.empty() ? mrNo : Answers.front();
        if (!Answers.empty()) Answers.erase(Answers.begin());
        return r;
    });
    // No: nothing.
    Answers = {mrNo};
    Form->ActionSetUser->trigger();
    EXPECT_EQ(Messages,
              QStringList{QStringLiteral("Soll das Flag fuer die ausgewaehlte Baureihe gesetzt "
                                         "werden?")});
    EXPECT_TRUE(buttons.Contains(mbYes) && buttons.Contains(mbNo) && buttons.Contains(mbAll));
    EXPECT_EQ(Value(DB()->FOVBase, "VALVEID", 2, "Flag").toString(), QStringLiteral("F"));
    // Yes: the 14 maker valves of the series, the progress once, at ten.
    Answers = {mrYes};
    Form->ActionSetUser->trigger();
    EXPECT_EQ(progress.Titles,
              QStringList{QStringLiteral("Flag fuer ausgewaehlte Baureihe setzen")});
    ASSERT_EQ(progress.Values.size(), 1u);
    // The report comes at the tenth change; a second would need twenty, and there are 14. The
    // total is all 15 valves of the series, including valve 1, so the value is 10 / 15.
    EXPECT_DOUBLE_EQ(progress.Values[0], 10.0 / 15.0);
    for (int id : {2, 3, 100, 111})
        EXPECT_EQ(Value(DB()->FOVBase, "VALVEID", id, "Flag").toString(), QStringLiteral("U"))
            << id;
    EXPECT_TRUE(Value(DB()->FOVBase, "VALVEID", 4, "Flag").toString().isEmpty());
    EXPECT_EQ(Form->cdsBaseClone->RecordCount(), 15);
    // All: the valve of another series too.
    progress.Values.clear();
    Answers = {mrAll};
    Form->ActionSetKelvo->trigger();
    for (int id : {1, 2, 4, 105})
        EXPECT_EQ(Value(DB()->FOVBase, "VALVEID", id, "Flag").toString(), QStringLiteral("F"))
            << id;
    // Now the valve of the other series counts too, 16 in all, which is still below the twenty
    // needed for a second report.
    EXPECT_EQ(progress.Values.size(), 1u);
    // The command went over all valves, yet the form shows just the 15 of the selected series
    // again.
    EXPECT_EQ(Form->cdsBaseClone->RecordCount(), 15);
    // The curves as before.
    EXPECT_EQ(Count(DB()->FOVCurve), curves);
    EXPECT_TRUE(DB()->FOVCurve->Active());
    EXPECT_EQ(DB()->FOVCurve->Filtered(), curvesFiltered);
    // Controls left disabled would keep the grids on this table from following it after the
    // command.
    EXPECT_FALSE(DB()->FOVCurve->ControlsDisabled());
    // Takes back the run over all valves, so valve 4 has its empty flag again.
    Form->UndoMain();
    EXPECT_TRUE(Value(DB()->FOVBase, "VALVEID", 4, "Flag").toString().isEmpty());
}

// ---- Size and class lists ----

TEST_F(ValveDbEditorCommandsTest, ThePNListOpensWithTheStandardTheValveGridShows) {
    OpenRunning();
    Add(DB()->FOVPNTable,
        {{"PressureClassID", 1}, {"StandardID", 1}, {"PNName", "PN 16"}, {"PNValue", 16.0}});
    Add(DB()->FOVPNTable,
        {{"PressureClassID", 2}, {"StandardID", 2}, {"PNName", "Class 150"}, {"PNValue", 20.0}});
    int standard = 0;
    bool editor = false;
    Form->OnDialog = [&](QDialog& D) {
        auto& dialog = dynamic_cast<TFormNewPN&>(D);
        standard = dialog.PNStandardID();
        editor = dialog.EditFromValveDbEditor();
        return int(mrCancel);
    };
    struct TCase {
        int PN, Class, Standard;
    };
    // The PN class of the valve decides first, then the ANSI class. With 1 and 2 both set, the
    // standard is that of PN entry 1, which is 1; with only 2 set it is 2; with neither it falls
    // back to 1.
    for (const TCase& c : {TCase{1, 0, 1}, TCase{0, 2, 2}, TCase{1, 2, 1}, TCase{0, 0, 1}}) {
        Set(DB()->FOVBase, "VALVEID", 4, {{"PressureClassId", c.PN}, {"ANSIclassID", c.Class}});
        // Going to another series and back makes the selection change in each case, so that the
        // form takes up the newly written classes of valve 4.
        ClickTree(QStringLiteral("Alpha Armaturen"), QStringLiteral("Globe A"));
        ClickTree(QStringLiteral("Alpha Armaturen"), QStringLiteral("Rotary B"));
        Form->ActionEditPN->trigger();
        EXPECT_EQ(standard, c.Standard) << c.PN << " " << c.Class;
        EXPECT_TRUE(editor);
    }
    EXPECT_EQ(Count(DB()->FOVPNTable), 2);
}

TEST_F(ValveDbEditorCommandsTest, TheDNListRunsInEditorModeAndACancelRollsBack) {
    OpenRunning();
    Form->OnDialog = [&](QDialog& D) {
        auto& dialog = dynamic_cast<TFormNewDN&>(D);
        EXPECT_TRUE(dialog.EditFromValveDbEditor());
        TClientDataSet* t = dialog.DNClientDataSet();
        t->Append();
        t->FieldByName(QStringLiteral("NominalDiameterId"))->SetAsInteger(3);
        t->FieldByName(QStringLiteral("DNName"))->SetAsString(QStringLiteral("DN 80"));
        // The row is posted before the dialog is cancelled, so it is already in the table and the
        // command has to take it back. The count of 2 below shows that it does.
        t->Post();
        return int(mrCancel);
    };
    Form->ActionEditDN->trigger();
    EXPECT_EQ(Count(DB()->FOVDNTable), 2);
}

// ---- The whole database ----

TEST_F(ValveDbEditorCommandsTest, EmptyingTheDatabaseCanBeUndone) {
    OpenRunning();
    // One record in each dependent table, so that the 0 after emptying and the 1 after the undo
    // both mean something there.
    Add(DB()->FOVCurve, {{"CurveId", 1}, {"SeriesId", 10}});
    Add(DB()->FOVCPoints, {{"CurveId", 1}, {"MeasurePointId", 1}});
    Add(DB()->FOVSoundLevelSeries, {{"SLCID", 1}, {"SeriesID", 10}});
    Add(DB()->FOVMatCross, {{"MCID", 1}, {"SeriesID", 10}});
    ClickTree(QStringLiteral("Alpha Armaturen"), QStringLiteral("Globe A"));
    const QStringList tree = TreeRows();
    Form->ActionEmptyDB->trigger();
    // The cast gives all entries of the list the same pointer type, which the loop needs to deduce
    // it.
    for (TClientDataSet* t :
         {DB()->FOVManufacturer, DB()->FOVSeries, static_cast<TClientDataSet*>(DB()->FOVBase),
          DB()->FOVCurve, DB()->FOVCPoints, DB()->FOVSoundLevelSeries, DB()->FOVMatCross})
        EXPECT_EQ(Count(t), 0) << t->Name().toStdString();
    EXPECT_TRUE(TreeRows().isEmpty());
    EXPECT_TRUE(Form->DBChanged());
    // The size list is not part of it.
    EXPECT_EQ(Count(DB()->FOVDNTable), 2);
    // A single undo has to bring back all seven tables, so emptying them counts as one step.
    Form->UndoMain();
    EXPECT_EQ(Count(DB()->FOVManufacturer), 3);
    EXPECT_EQ(Count(DB()->FOVSeries), 6);
    EXPECT_EQ(Count(DB()->FOVBase), 4);
    EXPECT_EQ(Count(DB()->FOVCurve), 1);
    EXPECT_EQ(Count(DB()->FOVCPoints), 1);
    EXPECT_EQ(Count(DB()->FOVSoundLevelSeries), 1);
    EXPECT_EQ(Count(DB()->FOVMatCross), 1);
    // The tree is compared as well, since restored records alone do not show that the form was
    // rebuilt from them.
    EXPECT_EQ(TreeRows(), tree);
}

} // namespace fValveDbEditorCommandsTest
