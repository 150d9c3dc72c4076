// The editing commands of the device database editors: manufacturers
// through their dialog, deleting manufacturers and series, the protection,
// the flags and the pressure-rating table.
#include "tests/editors/devicedb/DeviceDbEditorFixture.h"

#include "base/forms/FormProgressLink.h"
#include "editors/shared/fManufacturer2.h"
#include "modules/controlvalves/fNewDNPN.h"

#include <QLineEdit>

#include <functional>

namespace {

// A window whose dialogs OnDialog answers (cancel without it) and whose
// device deletions fail from call FailFrom on (counting from 1).
template <class TBase>
class TProbe : public TBase {
public:
    std::function<int(QDialog&)> OnDialog;
    // 0 means no deletion fails. With 2, the first call really deletes and every call from the
    // second on reports failure.
    int FailFrom = 0;
    int Deletions = 0;
    // Runs no modal loop: the callback works on the dialog object directly and its return value
    // becomes the result the command sees.
    int ExecuteDialog(QDialog& Dialog) override {
        return OnDialog ? OnDialog(Dialog) : int(QDialog::Rejected);
    }

protected:
    bool ModuleDeleteDevicesOfSeries(int SeriesId, bool Abort) override {
        ++Deletions;
        // A failing call returns before the base class is reached, so it deletes nothing itself.
        // Whatever earlier calls removed is left for the command to roll back.
        if (FailFrom > 0 && Deletions >= FailFrom) return false;
        return TBase::ModuleDeleteDevicesOfSeries(SeriesId, Abort);
    }
};
using TValveProbe = TProbe<TFormAVValveExplorer>;

// Counts how often the flag loop moves the progress.
class TCountingProgress : public FormProgressLink::IProgress {
public:
    void Reset(bool, const QString& Title) override { Titles << Title; }
    void SetCaption(const QString&) override {}
    void SetProgress(Extended Value) override { Values << double(Value); }
    // Gives 0 until a first value arrives; asking an empty list for its last element is not
    // allowed in Qt.
    Extended Progress() const override { return Values.isEmpty() ? 0 : Values.last(); }
    // Never cancels, so a flag run always goes to its end.
    bool Canceled() override { return false; }
    void Show() override {}
    void Close() override {}
    bool Visible() const override { return false; }
    QStringList Titles;
    QList<double> Values;
};

// Returns a QVariant because the tests must tell null, 0 and -1 apart. A deleted series gives the
// text "<missing>", which is neither null nor a number.
QVariant SortCategory(TClientDataSet* Series, const char* Key, int Id) {
    TClientDataSet c;
    c.CloneCursor(Series, true);
    if (!c.Locate(QString::fromLatin1(Key), Id)) return QStringLiteral("<missing>");
    return c.FieldByName(QStringLiteral("SortCategory"))->Value();
}

// Counts through a reset clone, so records that the window's filter hides are included.
// SeriesCountShown is the counterpart for what the window shows.
int Rows(TClientDataSet* Table) {
    TClientDataSet c;
    c.CloneCursor(Table, true);
    return c.RecordCount();
}

// A null flag reads as an empty string, while a deleted device gives "<missing>".
QString Flag(TClientDataSet* Devices, int Id) {
    TClientDataSet c;
    c.CloneCursor(Devices, true);
    if (!c.Locate(QStringLiteral("VID"), Id)) return QStringLiteral("<missing>");
    return c.FieldByName(QStringLiteral("Flag"))->AsString();
}

} // namespace

class DeviceDbCommandsTest : public DeviceDbEditorTest {
protected:
    TValveProbe& OpenValves() { return Open<TValveProbe>(); }
    // The cast holds only after OpenValves, because other tests put a different window type into
    // Form.
    TValveProbe& Probe() { return static_cast<TValveProbe&>(*Form); }
    TDataModuleActValve* Db() { return DMActValve::DataModuleActValve(); }
    int SeriesCountShown() const { return Form->SeriesClone->RecordCount(); }
};

TEST_F(DeviceDbCommandsTest, NewManufacturerEditsAnExistingNewOneAndCancelKeepsTheUndoPoint) {
    OpenValves();
    // The command looks for a maker that already has the default name for new ones. Giving maker 3
    // that name leads it to edit this record and not to add one.
    RenameManufacturer(3, QStringLiteral("Neuer Hersteller"));
    QString shown;
    Probe().OnDialog = [&](QDialog& D) {
        auto& form = static_cast<TFormEditManufacturer2&>(D);
        shown = form.EditName()->text();
        form.EditName()->setText(QStringLiteral("Gamma"));
        // setText does not emit textEdited, which Qt sends for user input only, so the test emits
        // it to make the form treat the text as typed.
        emit form.EditName()->textEdited(QStringLiteral("Gamma"));
        form.reject();
        return form.result();
    };
    Form->ActionNewManufacturer->trigger();
    EXPECT_EQ(shown, QStringLiteral("Neuer Hersteller"));
    // Still three makers: the existing record was opened, no fourth was made, and the cancelled
    // "Gamma" never reached the table.
    EXPECT_EQ(Rows(Db()->FAVVManufacturer), 3);
    EXPECT_EQ(StoredManufacturer(Db()->FAVVManufacturer, 3), QStringLiteral("Neuer Hersteller"));
    // The rename's undo point is still the one "Rueckgaengig" goes back to.
    ASSERT_TRUE(Form->ActionUndoMain->isEnabled());
    // Going back to "Leer" shows that the cancelled dialog neither used up the rename's undo point
    // nor put one of its own on top.
    Form->ActionUndoMain->trigger();
    EXPECT_EQ(StoredManufacturer(Db()->FAVVManufacturer, 3), QStringLiteral("Leer"));

    // Without one of that name a record is made; OK keeps it under an undo point.
    Probe().OnDialog = [&](QDialog& D) {
        auto& form = static_cast<TFormEditManufacturer2&>(D);
        shown = form.EditName()->text();
        form.accept();
        return form.result();
    };
    // The undo has freed the default name, so this time a record is added. It gets key 4, the next
    // after 3, and becomes the selected maker.
    Form->ActionNewManufacturer->trigger();
    EXPECT_EQ(Rows(Db()->FAVVManufacturer), 4);
    EXPECT_EQ(StoredManufacturer(Db()->FAVVManufacturer, 4), QStringLiteral("Neuer Hersteller"));
    EXPECT_TRUE(TreeRows().contains(QStringLiteral("Neuer Hersteller")));
    EXPECT_EQ(Form->ManufacturerId(), 4);
    Form->ActionUndoMain->trigger();
    EXPECT_EQ(Rows(Db()->FAVVManufacturer), 3);

    // "Hersteller bearbeiten" cancelled discards the form's edits only.
    ClickTree(QStringLiteral("Alpha"));
    // Two layers of change: the rename under its undo point, then "Omega" in the dialog. Cancel
    // must drop only the second, leaving "Alpha AG", and one undo must then lead back to "Alpha".
    RenameManufacturer(1, QStringLiteral("Alpha AG"));
    Probe().OnDialog = [&](QDialog& D) {
        auto& form = static_cast<TFormEditManufacturer2&>(D);
        form.EditName()->setText(QStringLiteral("Omega"));
        emit form.EditName()->textEdited(QStringLiteral("Omega"));
        form.reject();
        return form.result();
    };
    Form->ActionEditManufacturer->trigger();
    EXPECT_EQ(StoredManufacturer(Db()->FAVVManufacturer, 1), QStringLiteral("Alpha AG"));
    Form->ActionUndoMain->trigger();
    EXPECT_EQ(StoredManufacturer(Db()->FAVVManufacturer, 1), QStringLiteral("Alpha"));
}

TEST_F(DeviceDbCommandsTest, DeletingAManufacturerWarnsOfProtectedSeriesOutsideMakerMode) {
    // Belonging to the maker group is not enough to switch the mode on. Until SetParKelvo(true)
    // the window still warns of protected series.
    GrantMakerMode(true);
    OpenValves();
    ClickTree(QStringLiteral("Beta"));
    Answers = {mrYes};
    Form->ActionDeleteManufacturer->trigger();
    ASSERT_EQ(Messages.size(), 1);
    // Warning and question come in a single box, so one answer covers both. Beta's only series is
    // hidden from the tree, and without the warning the user would not learn of it.
    EXPECT_EQ(Messages[0], QStringLiteral("Der Hersteller Beta enthaelt geschuetzte Baureihen!\r\r"
                                          "Alle Baureihen des Herstellers Beta loeschen?"));
    EXPECT_EQ(SortCategory(Db()->FAVVSeries, "SeriesID", 20), QStringLiteral("<missing>"));
    EXPECT_EQ(StoredManufacturer(Db()->FAVVManufacturer, 2), QStringLiteral("<missing>"));
    EXPECT_FALSE(TreeRows().contains(QStringLiteral("Beta")));
    Form->ActionUndoMain->trigger();
    EXPECT_EQ(StoredManufacturer(Db()->FAVVManufacturer, 2), QStringLiteral("Beta"));

    // In maker mode only the question; No keeps everything.
    Form->SetParKelvo(true);
    ClickTree(QStringLiteral("Alpha"));
    Messages.clear();
    Answers = {mrNo};
    Form->ActionDeleteManufacturer->trigger();
    EXPECT_EQ(Messages, QStringList{QStringLiteral("Alle Baureihen des Herstellers Alpha loeschen?")});
    // The count of five also covers series 20, which the undo brought back together with Beta.
    EXPECT_EQ(Rows(Db()->FAVVSeries), 5);
    // In maker mode the protected series 12 is shown too, so Alpha has four visible series and not
    // three.
    EXPECT_EQ(SeriesCountShown(), 4);

    // A manufacturer without series goes without a question.
    ClickTree(QStringLiteral("Leer"));
    Messages.clear();
    Form->ActionDeleteManufacturer->trigger();
    EXPECT_TRUE(Messages.isEmpty());
    EXPECT_EQ(StoredManufacturer(Db()->FAVVManufacturer, 3), QStringLiteral("<missing>"));
    EXPECT_TRUE(Form->DBChanged());
}

TEST_F(DeviceDbCommandsTest, AFailingDeviceDeletionUndoesEverythingAndTheManufacturerStays) {
    OpenValves();
    // The devices of the first series really are deleted before the second call fails. Five valves
    // and five series afterwards therefore prove a rollback, not merely an early stop.
    Probe().FailFrom = 2;
    ClickTree(QStringLiteral("Alpha"));
    Answers = {mrYes};
    Form->ActionDeleteManufacturer->trigger();
    EXPECT_EQ(Messages.size(), 1);
    EXPECT_EQ(Rows(Db()->FAVValve), 5);
    EXPECT_EQ(Rows(Db()->FAVVSeries), 5);
    EXPECT_EQ(StoredManufacturer(Db()->FAVVManufacturer, 1), QStringLiteral("Alpha"));
    // The state kept during the deletion must be reset on failure as well: the flag is off and the
    // filter is back to Alpha's unprotected series, which are three.
    EXPECT_FALSE(Form->ContDeleting());
    EXPECT_EQ(Form->SeriesFilter(),
              QStringLiteral("(ManufacturerId =1) and ((SortCategory >= 0) or (SortCategory = NULL))"));
    EXPECT_EQ(SeriesCountShown(), 3);
}

TEST_F(DeviceDbCommandsTest, DeletingASeriesAnsweredNoKeepsDevicesAndRemovesAnEmptyOneUndoably) {
    OpenValves();
    ClickTree(QStringLiteral("Alpha"), QStringLiteral("A-Klappe"));
    Answers = {mrNo};
    Form->ActionDeleteSeries->trigger();
    EXPECT_EQ(Messages, QStringList{QStringLiteral("Alle Ventile der Baureihe A-Klappe loeschen?")});
    EXPECT_EQ(Rows(Db()->FAVVSeries), 5);
    EXPECT_EQ(Rows(Db()->FAVValve), 5);

    // An action before, then the empty series answered No: it goes, under
    // its own undo point, so the action before stays after "Rueckgaengig".
    RenameManufacturer(2, QStringLiteral("Beta AG"));
    ClickTree(QStringLiteral("Alpha"), QStringLiteral("D-Zehn"));
    // No refuses the deletion of devices, but series 13 has none, so the series itself still goes.
    // For series 10 above, with two valves, the same answer kept everything.
    Answers = {mrNo};
    Form->ActionDeleteSeries->trigger();
    EXPECT_EQ(SortCategory(Db()->FAVVSeries, "SeriesID", 13), QStringLiteral("<missing>"));
    EXPECT_FALSE(TreeRows().contains(QStringLiteral("Alpha/D-Zehn")));
    Form->ActionUndoMain->trigger();
    // Null is the value series 13 had from the start; a series still deleted would give
    // "<missing>".
    EXPECT_TRUE(SortCategory(Db()->FAVVSeries, "SeriesID", 13).isNull());
    EXPECT_EQ(StoredManufacturer(Db()->FAVVManufacturer, 2), QStringLiteral("Beta AG"));

    // Yes removes the devices and the series.
    ClickTree(QStringLiteral("Alpha"), QStringLiteral("A-Klappe"));
    Answers = {mrYes};
    Form->ActionDeleteSeries->trigger();
    // Series 10 held valves 1 and 2, so three of five remain.
    EXPECT_EQ(Rows(Db()->FAVValve), 3);
    EXPECT_EQ(SortCategory(Db()->FAVVSeries, "SeriesID", 10), QStringLiteral("<missing>"));
}

TEST_F(DeviceDbCommandsTest, EmptyingASeriesAsksTheMembersQuestion) {
    Open<TFormAVActuatorExplorer>();
    ClickTree(QStringLiteral("Pneuma"), QStringLiteral("Feder"));
    Answers = {mrYes};
    Form->ActionDeleteValveOfSeries->trigger();
    EXPECT_EQ(Messages, QStringList{QStringLiteral("Alle Antriebe der Baureihe Feder loeschen?")});
    // Only the one actuator of "Feder" goes. Unlike the series deletion, this command keeps the
    // emptied series, so both are still there.
    EXPECT_EQ(Rows(DMAVActuator::DataModuleAVActuator()->FAVActuator), 1);
    EXPECT_EQ(Rows(DMAVActuator::DataModuleAVActuator()->FAVActSeries), 2);
    EXPECT_EQ(Status(1), QStringLiteral("Antriebe: 0"));
}

TEST_F(DeviceDbCommandsTest, ProtectionSetsMinusOneAndClearsToNull) {
    GrantMakerMode(true);
    OpenValves();
    Form->SetParKelvo(true);
    ClickTree(QStringLiteral("Alpha"));
    Form->ActionProtectManufacturer->trigger();
    // Series 12 was protected already and keeps its -1; the other three are set to it.
    for (int id : {10, 11, 12, 13})
        EXPECT_EQ(SortCategory(Db()->FAVVSeries, "SeriesID", id), QVariant(-1)) << id;
    Form->ActionUnprotectManufacturer->trigger();
    // Unprotecting writes null throughout, even for series 10, which started with 0. The filter
    // shows both, so the series stay visible either way.
    for (int id : {10, 11, 12, 13}) {
        const QVariant v = SortCategory(Db()->FAVVSeries, "SeriesID", id);
        EXPECT_TRUE(v.isNull()) << id;
    }
    ClickTree(QStringLiteral("Alpha"), QStringLiteral("B-Kugel"));
    // The same action toggles: the first trigger protects series 11, the second clears it.
    Form->ActionChangeSeriesProtection->trigger();
    EXPECT_EQ(SortCategory(Db()->FAVVSeries, "SeriesID", 11), QVariant(-1));
    Form->ActionChangeSeriesProtection->trigger();
    EXPECT_TRUE(SortCategory(Db()->FAVVSeries, "SeriesID", 11).isNull());
    // Each one undoable on its own.
    Form->ActionUndoMain->trigger();
    EXPECT_EQ(SortCategory(Db()->FAVVSeries, "SeriesID", 11), QVariant(-1));
}

TEST_F(DeviceDbCommandsTest, DeletingProtectedSeriesWithoutAnySetsNoUndoPoint) {
    GrantMakerMode(true);
    OpenValves();
    Form->SetParKelvo(true);
    // Series 12 and 20 are protected, so three of five series stay. Valve 5 belonged to series 12
    // and goes along, leaving four. No question is asked.
    Form->ActionDeleteProtectedSeries->trigger();
    EXPECT_TRUE(Messages.isEmpty());
    EXPECT_EQ(Rows(Db()->FAVVSeries), 3);
    EXPECT_EQ(Rows(Db()->FAVValve), 4);
    EXPECT_TRUE(Form->ActionUndoMain->isEnabled());
    Form->ActionUndoMain->trigger();
    EXPECT_EQ(Rows(Db()->FAVVSeries), 5);
    // Now none is left: nothing happens, no undo point.
    Form->ActionDeleteProtectedSeries->trigger();
    EXPECT_EQ(Rows(Db()->FAVVSeries), 3);
    Form->ActionUndoMain->trigger();
    Form->ActionDeleteProtectedSeries->trigger();
    Form->ActionUndoMain->trigger();
    EXPECT_EQ(Rows(Db()->FAVVSeries), 5);
    Form->ActionDeleteProtectedSeries->trigger();
    ASSERT_EQ(Rows(Db()->FAVVSeries), 3);
    const bool before = Form->ActionUndoMain->isEnabled();
    const bool changed = Form->DBChanged();
    // Saving leaves nothing to undo and no unsaved change. From this clean start, a run that finds
    // no protected series must leave both states as they are.
    Form->SaveDatabaseTo(Folder, true, true);
    EXPECT_FALSE(Form->ActionUndoMain->isEnabled());
    Form->ActionDeleteProtectedSeries->trigger();
    EXPECT_FALSE(Form->ActionUndoMain->isEnabled());
    EXPECT_FALSE(Form->DBChanged());
    (void)before;
    (void)changed;
}

TEST_F(DeviceDbCommandsTest, FlagsOfTheSeriesOrOfAllDevicesAndTheProgressEveryTenth) {
    GrantMakerMode(true);
    OpenValves();
    Form->SetParKelvo(true);
    ClickTree(QStringLiteral("Alpha"), QStringLiteral("A-Klappe"));
    // Taken as a baseline, since the checks below care about how many changes each run adds and
    // not about the total.
    const int changes = Db()->FAVValve->ChangeCount();
    // The question has three outcomes: Yes flags the devices of the chosen series, All those of
    // every series, and No none.
    Answers = {mrYes};
    Form->ActionSetKelvo->trigger();
    EXPECT_EQ(Messages.value(0),
              QStringLiteral("Soll das Flag fuer die ausgewaehlte Baureihe gesetzt werden?"));
    EXPECT_EQ(Flag(Db()->FAVValve, 1), QStringLiteral("F"));
    EXPECT_EQ(Flag(Db()->FAVValve, 5), QString());
    // Only the one that differed was written.
    EXPECT_EQ(Db()->FAVValve->ChangeCount(), changes + 1);
    Answers = {mrAll};
    Form->ActionSetKelvo->trigger();
    EXPECT_EQ(Flag(Db()->FAVValve, 5), QStringLiteral("F"));
    // Valves 1 to 4 carry "F" by now, so the run over all devices writes only valve 5.
    EXPECT_EQ(Db()->FAVValve->ChangeCount(), changes + 2);
    // A run over all devices must leave the window on its series again: series 10 with two valves.
    EXPECT_EQ(Form->DeviceClone->RecordCount(), 2);
    Answers = {mrNo};
    Form->ActionSetUser->trigger();
    EXPECT_EQ(Flag(Db()->FAVValve, 1), QStringLiteral("F"));

    // 25 more devices: the progress moves after the 10th and the 20th.
    for (int i = 0; i < 25; ++i)
        Add(Db()->FAVValve, {{"VID", 100 + i}, {"VMID", 1}, {"VSID", 13}, {"DNValue", 10.0 + i}});
    TCountingProgress progress;
    FormProgressLink::SetProgress(&progress);
    Answers = {mrAll};
    Form->ActionSetUser->trigger();
    // The progress object lives on the stack of this test, so it is deregistered before it goes
    // out of scope.
    FormProgressLink::SetProgress(nullptr);
    EXPECT_EQ(progress.Titles, QStringList{QStringLiteral("Flag fuer ausgewaehlte Baureihe setzen")});
    // Five valves from the fixture plus 25 make 30, so the progress moves at 10, 20 and 30 and the
    // last value is 1.
    ASSERT_EQ(progress.Values.size(), 3);
    EXPECT_DOUBLE_EQ(progress.Values[0], 10.0 / 30.0);
    EXPECT_DOUBLE_EQ(progress.Values[2], 30.0 / 30.0);
    // Keys 100 to 124 were added, so this is the last of them, past the last step of ten but one.
    EXPECT_EQ(Flag(Db()->FAVValve, 124), QStringLiteral("U"));
    // One undo point for the whole run.
    Form->ActionUndoMain->trigger();
    EXPECT_EQ(Flag(Db()->FAVValve, 1), QStringLiteral("F"));
}

TEST_F(DeviceDbCommandsTest, PressureRatingsFilteredByTheSeriesStandardAndUnfilteredAfterwards) {
    OpenValves();
    std::vector<int> standards;
    Probe().OnDialog = [&](QDialog& D) {
        auto* pn = dynamic_cast<TFormNewPN*>(&D);
        // -1 marks a dialog of another type, which would then show up in the comparison of the
        // standards.
        standards.push_back(pn ? pn->PNStandardID() : -1);
        return int(QDialog::Rejected);
    };
    ClickTree(QStringLiteral("Alpha"), QStringLiteral("A-Klappe"));
    Form->ActionEditPN->trigger();
    // The filter sits on the module's own table, not on a clone, so it has to be off again even
    // after a cancelled dialog or other users of the table would see one standard only.
    EXPECT_FALSE(Db()->FAVPNTable->Filtered());
    ClickTree(QStringLiteral("Alpha"), QStringLiteral("B-Kugel"));
    Form->ActionEditPN->trigger();
    EXPECT_FALSE(Db()->FAVPNTable->Filtered());
    // A-Klappe has standard 1 and B-Kugel standard 2, so the standard follows the chosen series
    // each time.
    EXPECT_EQ(standards, (std::vector<int>{1, 2}));
    EXPECT_FALSE(Form->ActionUndoMain->isEnabled());
}
