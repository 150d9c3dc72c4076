// The editing commands of the device database editors' window: manufacturers
// through the manufacturer dialog, deleting series and manufacturers, the
// series protection, the device flags and the size tables. Each takes one
// undo point of the window first.
#include "editors/devices/fDeviceDbExplorer.h"

#include "base/controls/DBGridModel.h"
#include "base/controls/YRKExtCtrlsDataSet.h"
#include "base/forms/FormProgressLink.h"
#include "base/forms/YRKComCtrls.h"
#include "base/rtl/DBClient.h"
#include "base/rtl/Translate.h"
#include "core/database/DMActValve.h"
#include "core/database/DMPlainDevice.h"
#include "editors/shared/fManufacturer2.h"
#include "modules/controlvalves/fNewDNPN.h"
#include "shared/forms/FEditManufacturer.h"

#include <QAction>
#include <QApplication>
#include <QTableView>

namespace {

// The Latin-1 text is itself the lookup key for the translation, so changing a literal passed here
// also changes what is looked up.
QString T(const char* Text) {
    return Rtl::Translate(QString::fromLatin1(Text));
}

// Only a negative SortCategory protects a series: -1 gives true, while 0, 5 and a null field give
// false. The null test comes first so that an empty field is not judged by whatever number it
// converts to.
bool Protected(TField* SortCategory) {
    return !SortCategory->IsNull() && SortCategory->AsInteger() < 0;
}

// Runs Body on the member's manufacturer form, captioned "Hersteller"; both
// forms bind to the manufacturer clone and undo to its save point alike.
template <class TBody>
void WithManufacturerForm(bool Shared, QWidget* Owner, TBody Body) {
    // Body receives the form under its own class, so the generic lambdas passed in are compiled
    // once for each of the two and may use only what both offer. The form lives on the stack and
    // is gone when Body returns, so Body must not keep a reference to it.
    if (Shared) {
        TFormEditManufacturer form(Owner);
        form.setWindowTitle(T("Hersteller"));
        Body(form);
    } else {
        TFormEditManufacturer2 form(Owner);
        form.setWindowTitle(T("Hersteller"));
        Body(form);
    }
}

} // namespace

// Must run once, after the actions exist: a second call would connect each action again and run
// its command twice per click. The window is the context object of the connections, so Qt drops
// them when it is destroyed.
void TFormDeviceDbExplorer::ConnectCommands() {
    const auto on = [this](QAction* A, void (TFormDeviceDbExplorer::*Handler)()) {
        connect(A, &QAction::triggered, this, [this, Handler] { (this->*Handler)(); });
    };
    using F = TFormDeviceDbExplorer;
    on(ActionNewManufacturer, &F::ActionNewManufacturerExecute);
    on(ActionEditManufacturer, &F::ActionEditManufacturerExecute);
    on(ActionDeleteManufacturer, &F::ActionDeleteManufacturerExecute);
    on(ActionNewSeries, &F::ActionNewSeriesExecute);
    on(ActionEditSeries, &F::ActionEditSeriesExecute);
    on(ActionNewDevice, &F::ActionNewDeviceExecute);
    on(ActionEditDevice, &F::ActionEditDeviceExecute);
    // Connected by hand because this handler returns a bool, which does not fit the void member
    // pointer that the helper takes.
    connect(ActionDeleteValveOfSeries, &QAction::triggered, this,
            [this] { ActionDeleteValveOfSeriesExecute(); });
    on(ActionDeleteSeries, &F::ActionDeleteSeriesExecute);
    on(ActionDeleteProtectedSeries, &F::ActionDeleteProtectedSeriesExecute);
    on(ActionChangeSeriesProtection, &F::ActionChangeSeriesProtectionExecute);
    on(ActionProtectManufacturer, &F::ActionProtectManufacturerExecute);
    on(ActionUnprotectManufacturer, &F::ActionUnprotectManufacturerExecute);
    connect(ActionSetKelvo, &QAction::triggered, this,
            [this] { SetFlagOfDevices(QStringLiteral("F")); });
    connect(ActionSetUser, &QAction::triggered, this,
            [this] { SetFlagOfDevices(QStringLiteral("U")); });
    on(ActionEditDN, &F::ActionEditDNExecute);
    on(ActionEditPN, &F::ActionEditPNExecute);
}

// The dialogs of these commands run modally through this one method, and the callers compare its
// result with QDialog::Accepted; every other result counts as cancelled.
int TFormDeviceDbExplorer::ExecuteDialog(QDialog& Dialog) {
    return Dialog.exec();
}

// ---- Manufacturers ----

void TFormDeviceDbExplorer::ActionNewManufacturerExecute() {
    if (!fCdsCloned) return;
    WithManufacturerForm(fMember.SharedManufacturerForm, this, [this](auto& form) {
        // The state is remembered before the form or the insert touches the table, but becomes an
        // undo point only after OK. A cancelled dialog takes its changes back through the form and
        // adds no undo point.
        RememberDialogUndoPoint();
        form.Init(ManufacturerClone);
        const QString name = T("Neuer Hersteller");
        // A manufacturer of that name is edited rather than made a second time.
        if (fTables.Module->ManufacturerAlreadyExists(name) &&
            ManufacturerClone->Locate(QStringLiteral("ManufacturerName"), name,
                                      {loCaseInsensitive})) {
            ManufacturerClone->Edit();
        } else {
            ManufacturerClone->Insert();
            ManufacturerClone->FieldByName(QStringLiteral("ManufacturerName"))->SetAsString(name);
            ManufacturerClone->FieldByName(QStringLiteral("ManufacturerID"))
                ->SetAsInteger(NextManufacturerId());
        }
        if (ExecuteDialog(form) == QDialog::Accepted)
            TakeDialogUndoPoint(true);
        else
            form.UndoChanges();
    });
    if (!ManufacturerClone->IsEmpty()) {
        // -2 is neither a record key nor the -1 that stands for no selection, so the key passed
        // next always differs from fManId and the selection is carried out even for the same
        // manufacturer.
        fManId = -2;
        SelectManufacturer(
            ManufacturerClone->FieldByName(QStringLiteral("ManufacturerID"))->AsInteger());
    }
    LocateTreeNode();
}

// Returns true when the command has to stop. Missing clones stop it silently, an absent
// manufacturer or series with a message. The manufacturer is tested first, so the message about a
// missing series can name one. Callers pass true for Series when they need a selected series as
// well.
bool TFormDeviceDbExplorer::NothingToActOn(bool Series) {
    if (!fCdsCloned) return true;
    QString why;
    if (fManId < 0 || ManufacturerClone->IsEmpty())
        why = T("Die Datenbank enthaelt keinen Hersteller.");
    else if (Series && (fSerId < 0 || SeriesClone->IsEmpty()))
        why = Rtl::Format(T("Der Hersteller %s hat keine Baureihe."), {CurrentManufacturerName()});
    if (why.isEmpty()) return false;
    YRKComCtrls::YRKMessageDlg(why, mtInformation, {mbOK}, 0);
    return true;
}

void TFormDeviceDbExplorer::ActionEditManufacturerExecute() {
    if (NothingToActOn(false)) return;
    // The dialog works on the current record of the clone, so the cursor has to stand on the
    // selected manufacturer first; if the key is not found, nothing is opened.
    if (!ManufacturerClone->Locate(QStringLiteral("ManufacturerID"), fManId)) return;
    WithManufacturerForm(fMember.SharedManufacturerForm, this, [this](auto& form) {
        RememberDialogUndoPoint();
        form.Init(ManufacturerClone);
        if (ExecuteDialog(form) == QDialog::Accepted)
            TakeDialogUndoPoint(true);
        else
            form.UndoChanges();
    });
    // The change handler runs even for an unchanged key.
    const int id = ManufacturerClone->IsEmpty()
                       ? -1
                       : ManufacturerClone->FieldByName(QStringLiteral("ManufacturerID"))->AsInteger();
    SelectManufacturer(-1);
    SelectManufacturer(id);
    LocateTreeNode();
}

// The series go first, each with its devices, and the manufacturer only when none of its series is
// left. One undo point covers the whole run.
void TFormDeviceDbExplorer::ActionDeleteManufacturerExecute() {
    if (NothingToActOn(false)) return;
    if (!ManufacturerClone->Locate(QStringLiteral("ManufacturerID"), fManId)) return;
    const QString name =
        ManufacturerClone->FieldByName(QStringLiteral("ManufacturerName"))->AsString();
    fContDeleting = false;
    const int manufacturer = fManId;
    // Counted under the filter the window has now, to be compared with the count under the
    // manufacturer alone. With 3 visible and 5 in all, the question is preceded by the warning
    // about protected series.
    const int visible = SeriesClone->RecordCount();
    const QString kept = SeriesClone->Filter();
    // Settles how the key column is spelled in the filter text; for manufacturer 7 the filter then
    // reads "ManufacturerId =7". It contains no condition on SortCategory, so protected series are
    // included.
    const QString key = fMember.ManufacturerKey.compare(QStringLiteral("ManufacturerID"),
                                                        Qt::CaseInsensitive) == 0
                            ? QStringLiteral("ManufacturerId")
                            : fMember.ManufacturerKey;
    SeriesClone->SetFilter(key + QStringLiteral(" =") + QString::number(fManId));
    SeriesClone->SetFiltered(true);
    const int all = SeriesClone->RecordCount();
    if (all > 0) {
        QString question = Rtl::Format(T("Alle Baureihen des Herstellers %s loeschen?"), {name});
        if (visible < all)
            question = Rtl::Format(T("Der Hersteller %s enthaelt geschuetzte Baureihen!"), {name}) +
                       QStringLiteral("\r\r") + question;
        if (YRKComCtrls::YRKMessageDlg(question, mtConfirmation, {mbYes, mbNo}, 0) != mrYes) {
            // Nothing has been deleted and no undo point taken at this stage, so putting the
            // former filter text back is enough.
            SeriesClone->SetFilter(kept);
            return;
        }
        SetUndoPoint(true);
        fContDeleting = true;
        // Works on the first remaining series each time, since every deletion shortens the
        // filtered set. It ends when the set is empty, when deleting devices fails or when a pass
        // leaves the record count unchanged.
        while (!SeriesClone->IsEmpty() && fContDeleting) {
            SeriesClone->First();
            fSerId = -2;
            // DeleteDevicesOfSeries works on fSerId and DeleteSeriesIfEmpty looks at DeviceClone,
            // so the series must be selected before either is called.
            SelectSeries(SeriesClone->FieldByName(fMember.SeriesKey)->AsInteger());
            if (!DeleteDevicesOfSeries()) break;
            const int before = SeriesClone->RecordCount();
            DeleteSeriesIfEmpty();
            // A series that would not go ends the loop rather than spinning.
            if (SeriesClone->RecordCount() >= before) fContDeleting = false;
        }
        if (!SeriesClone->IsEmpty()) {
            // A deletion failed: the tables are back at the undo point and
            // the manufacturer stays, with its series filter again.
            fContDeleting = false;
            fManId = -2;
            SelectManufacturer(manufacturer);
            LocateTreeNode();
            return;
        }
    } else {
        // Its own undo point, so that "Rueckgaengig" takes back this deletion only.
        SetUndoPoint(true);
    }
    SetDBChanged(true);
    fContDeleting = false;
    try {
        // Located again by the key kept at the start, because the cursor need not have stayed
        // there while the series were deleted. If the key is not found, no other manufacturer is
        // deleted in its place.
        if (ManufacturerClone->Locate(QStringLiteral("ManufacturerID"), manufacturer)) {
            ManufacturerClone->Delete();
            // Steps up from the record the deletion left current, so that a neighbour of the
            // deleted manufacturer is selected below.
            ManufacturerClone->Prior();
        }
    } catch (const std::exception&) {
        ManufacturerClone->Cancel();
    }
    fManId = -2;
    SelectManufacturer(ManufacturerClone->IsEmpty()
                           ? -1
                           : ManufacturerClone->FieldByName(QStringLiteral("ManufacturerID"))
                                 ->AsInteger());
    BuildSeriesTree();
}

// ---- Series ----

bool TFormDeviceDbExplorer::DeleteDevicesOfSeries() {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    cxGrid1DBTableView1->setUpdatesEnabled(false);
    bool ok = false;
    try {
        // An exception counts as a failure just like a false result, so the code below that
        // releases the grid and the cursor is reached either way.
        ok = ModuleDeleteDevicesOfSeries(fSerId, fAbortDeleting);
    } catch (const std::exception&) {
        ok = false;
    }
    fContDeleting = ok;
    // Goes back to the last undo point, not just to the start of this series: if the fourth series
    // of a loop fails, the three deleted before it return as well.
    if (!ok) UndoLastAction();
    DeviceGridModel->Refresh();
    cxGrid1DBTableView1->setUpdatesEnabled(true);
    QApplication::restoreOverrideCursor();
    SetStatusText(1, Rtl::Format(Rtl::Translate(fMember.DeviceCount),
                                 {DeviceClone->RecordCount()}));
    return ok;
}

// Emptiness is judged by DeviceClone, so that must already show the devices of the selected
// series. If devices remain, for example after a No to the question, the method changes nothing.
void TFormDeviceDbExplorer::DeleteSeriesIfEmpty() {
    if (!DeviceClone->IsEmpty() || SeriesClone->IsEmpty()) return;
    try {
        // Puts the cursor on the selected series before deleting, as Delete takes whatever record
        // is current.
        if (fSerId >= 0) SeriesClone->Locate(fMember.SeriesKey, fSerId);
        SeriesClone->Delete();
        SeriesClone->Prior();
    } catch (const std::exception&) {
        SeriesClone->Cancel();
    }
    fSerId = -2;
    // Moves the selection to the record that is current after the deletion, or to -1 when no
    // series is left under the filter.
    SelectSeries(SeriesClone->IsEmpty() ? -1
                                        : SeriesClone->FieldByName(fMember.SeriesKey)->AsInteger());
    SetStatusText(0, Rtl::Format(T("Baureihen: %d"), {SeriesClone->RecordCount()}));
    BuildSeriesTree();
}

// True means that the question was answered with Yes and an undo point was taken; it does not tell
// whether the devices were deleted. ActionDeleteSeriesExecute relies on this to know if it still
// needs an undo point.
bool TFormDeviceDbExplorer::ActionDeleteValveOfSeriesExecute() {
    if (NothingToActOn(true)) return false;
    const QString question = Rtl::Format(Rtl::Translate(fMember.EmptyQuestion), {CurrentSeriesName()});
    if (YRKComCtrls::YRKMessageDlg(question, mtConfirmation, {mbYes, mbNo}, 0) != mrYes)
        return false;
    SetUndoPoint(true);
    LocateTreeNode();
    DeleteDevicesOfSeries();
    return true;
}

void TFormDeviceDbExplorer::ActionDeleteSeriesExecute() {
    if (NothingToActOn(true)) return;
    const bool emptied = ActionDeleteValveOfSeriesExecute();
    // An empty series goes whatever the answer, under an undo point of its
    // own when the emptying took none.
    if (!emptied && DeviceClone->IsEmpty()) SetUndoPoint(true);
    // After a Yes that emptied the series it is removed under the same undo point. After a No, a
    // series with 12 devices stays, while one with none is removed.
    DeleteSeriesIfEmpty();
    BuildSeriesTree();
}

void TFormDeviceDbExplorer::ActionDeleteProtectedSeriesExecute() {
    // Maker commands only in maker mode.
    if (!ParKelvo() || !fCdsCloned) return;
    fDelProt = true;
    // The same test as Protected, written as a filter. It names no manufacturer, so the loop is
    // not limited to the selected one.
    SeriesClone->SetFilter(QStringLiteral("SortCategory < 0"));
    SeriesClone->SetFiltered(true);
    if (!SeriesClone->IsEmpty()) {
        SetUndoPoint(true);
        fContDeleting = true;
        // Override cursors form a stack in Qt. This outer one keeps the wait cursor up between the
        // series, while DeleteDevicesOfSeries pushes and pops its own.
        QApplication::setOverrideCursor(Qt::WaitCursor);
        while (!SeriesClone->IsEmpty() && fContDeleting) {
            SeriesClone->First();
            fSerId = -2;
            SelectSeries(SeriesClone->FieldByName(fMember.SeriesKey)->AsInteger());
            if (!DeleteDevicesOfSeries()) break;
            const int before = SeriesClone->RecordCount();
            DeleteSeriesIfEmpty();
            if (SeriesClone->RecordCount() >= before) break;
        }
        QApplication::restoreOverrideCursor();
        SetDBChanged(true);
    }
    // Both flags are reset on every path, also when there was no protected series, before the
    // manufacturer's view is set up again.
    fDelProt = false;
    fContDeleting = false;
    ManufacturerChange();
    BuildSeriesTree();
}

// ---- Protection ----

void TFormDeviceDbExplorer::ActionChangeSeriesProtectionExecute() {
    // Maker commands only in maker mode.
    if (!ParKelvo() || !fCdsCloned || fSerId < 0 || !SeriesClone->Locate(fMember.SeriesKey, fSerId)) return;
    SetUndoPoint(true);
    // Kept aside because the reselection below can change fSerId.
    const int ser = fSerId;
    try {
        TField* sort = SeriesClone->FieldByName(QStringLiteral("SortCategory"));
        const bool wasProtected = Protected(sort);
        SeriesClone->Edit();
        // Protecting writes -1 and unprotecting clears the field, so an earlier sort number does
        // not survive the round trip: 5 becomes -1 and then null.
        if (wasProtected)
            sort->Clear();
        else
            sort->SetAsInteger(-1);
        SeriesClone->Post();
    } catch (const std::exception&) {
        SeriesClone->Cancel();
    }
    BuildSeriesTree();
    fManId = -2;
    const int man = ManufacturerClone->Locate(QStringLiteral("ManufacturerName"), fTreeMan)
                        ? ManufacturerClone->FieldByName(QStringLiteral("ManufacturerID"))->AsInteger()
                        : -1;
    SelectManufacturer(man);
    // The series is selected again only if it can be found under the filter then in force.
    if (SeriesClone->Locate(fMember.SeriesKey, ser)) SelectSeries(ser);
    SeriesGridModel->Refresh();
}

namespace {

// Sets SortCategory of every series of the manufacturer that Pick chooses.
template <class TPick, class TSet>
void ForSeriesOf(TClientDataSet* Series, const QString& ManufacturerKey, int Manufacturer,
                 TPick Pick, TSet Set) {
    TClientDataSet rows;
    // A cloned cursor shares the records of Series but has its own position, so the edits reach
    // the table without moving the caller's cursor. The reset argument drops the source's filter,
    // so series hidden there are visited too.
    rows.CloneCursor(Series, true);
    for (rows.First(); !rows.Eof(); rows.Next()) {
        if (rows.FieldByName(ManufacturerKey)->AsInteger() != Manufacturer) continue;
        TField* sort = rows.FieldByName(QStringLiteral("SortCategory"));
        // Rows already in the wanted state are left alone: when protecting, a series at -3 keeps
        // its -3, and when unprotecting, one at 5 keeps its 5.
        if (!Pick(sort)) continue;
        try {
            rows.Edit();
            Set(sort);
            rows.Post();
        } catch (const std::exception&) {
            // A row that cannot be written is dropped from edit state and the loop goes on with
            // the next, so one failure does not stop the others.
            rows.Cancel();
        }
    }
}

} // namespace

void TFormDeviceDbExplorer::ActionProtectManufacturerExecute() {
    // Maker commands only in maker mode.
    if (!ParKelvo() || !fCdsCloned || fManId < 0) return;
    SetUndoPoint(true);
    // Given the table and not the window's SeriesClone, so the filter of the window does not
    // decide which series are protected.
    ForSeriesOf(
        fTables.Series, fMember.ManufacturerKey, fManId, [](TField* S) { return !Protected(S); },
        [](TField* S) { S->SetAsInteger(-1); });
    const int man = fManId;
    BuildSeriesTree();
    fManId = -2;
    SelectManufacturer(man);
    SeriesGridModel->Refresh();
}

void TFormDeviceDbExplorer::ActionUnprotectManufacturerExecute() {
    // Maker commands only in maker mode.
    if (!ParKelvo() || !fCdsCloned || fManId < 0) return;
    SetUndoPoint(true);
    ForSeriesOf(
        fTables.Series, fMember.ManufacturerKey, fManId, [](TField* S) { return Protected(S); },
        [](TField* S) { S->Clear(); });
    const int man = fManId;
    BuildSeriesTree();
    fManId = -2;
    SelectManufacturer(man);
    SeriesGridModel->Refresh();
}

// ---- Flags ----

void TFormDeviceDbExplorer::SetFlagOfDevices(const QString& Flag) {
    // Maker commands only in maker mode.
    if (!ParKelvo() || !fCdsCloned) return;
    // Yes sets the flag on the devices the current filter lets through, All on every device in
    // DeviceClone. Any other answer leaves before anything is touched.
    const TModalResult answer = YRKComCtrls::YRKMessageDlg(
        T("Soll das Flag fuer die ausgewaehlte Baureihe gesetzt werden?"), mtConfirmation,
        {mbYes, mbNo, mbAll}, 0);
    if (answer != mrYes && answer != mrAll) return;
    RememberSelection();
    SetUndoPoint(false);
    cxGrid1DBTableView1->setUpdatesEnabled(false);
    // The grid is detached while the loop moves the cursor through all rows. Afterwards the order
    // matters: the filter is put back first, then the dataset, and the selection last, when the
    // grid has rows again.
    DeviceGridModel->SetDataSet(nullptr);
    const bool filtered = DeviceClone->Filtered();
    if (answer == mrAll) DeviceClone->SetFiltered(false);
    fStopp = false;
    FormProgressLink::IProgress& progress = FormProgressLink::Progress();
    progress.Reset(false, T("Flag fuer ausgewaehlte Baureihe setzen"));
    progress.Show();
    // Counted after the filter was switched, so All measures against all devices. The lower bound
    // of 1 keeps the progress division valid for an empty set.
    const int count = std::max(1, DeviceClone->RecordCount());
    int changed = 0;
    // Cancelling only ends the loop; devices already posted keep the new flag, and the undo point
    // taken above is the way back.
    for (DeviceClone->First(); !DeviceClone->Eof() && !fStopp; DeviceClone->Next()) {
        TField* f = DeviceClone->FieldByName(QStringLiteral("Flag"));
        // Devices that already have the flag are skipped and not counted, so the bar need not
        // reach its end: with 150 of 200 devices changed it stops at 0.75.
        if (f->AsString() == Flag) continue;
        try {
            DeviceClone->Edit();
            f->SetAsString(Flag);
            DeviceClone->Post();
        } catch (const std::exception&) {
            DeviceClone->Cancel();
            continue;
        }
        ++changed;
        // Progress and the cancel request are looked at every tenth change, so up to ten more
        // devices can be changed after a cancel.
        if (changed % 10 == 0) {
            progress.SetProgress(Extended(changed) / Extended(count));
            fStopp = progress.Canceled();
        }
    }
    progress.Close();
    DeviceClone->SetFiltered(filtered);
    DeviceGridModel->SetDataSet(DeviceClone);
    RestoreSelection();
    cxGrid1DBTableView1->setUpdatesEnabled(true);
}

// ---- Size tables ----

void TFormDeviceDbExplorer::ActionEditDNExecute() {
    // The size tables belong to the valve data module; with any other module the cast gives null
    // and the command does nothing.
    auto* db = qobject_cast<TDataModuleActValve*>(fTables.Module);
    if (!db) return;
    RememberDialogUndoPoint();
    TFormNewDN form(this);
    form.SetParKelvo(ParKelvo());
    form.SetIgnoreVDB(true);
    form.SetDNClientDataSet(db->FAVDNTable);
    form.SetEditFromValveDbEditor(true);
    if (ExecuteDialog(form) == QDialog::Accepted)
        TakeDialogUndoPoint(false);
    else
        form.UndoChanges();
    DeviceGridModel->Refresh();
}

void TFormDeviceDbExplorer::ActionEditPNExecute() {
    auto* db = qobject_cast<TDataModuleActValve*>(fTables.Module);
    if (!db) return;
    RememberDialogUndoPoint();
    {
        // The form has a block of its own so that it is destroyed before the filter of the table
        // it worked on is switched off below.
        TFormNewPN form(this);
        form.SetParKelvo(ParKelvo());
        form.SetIgnoreVDB(true);
        form.SetPNClientDataSet(db->FAVPNTable);
        // Only StandardID 1 is passed on as 1; everything else, including the default 0, gives 2.
        form.SetPNStandardID(SeriesInt(QStringLiteral("StandardID"), 0) == 1 ? 1 : 2);
        form.SetEditFromValveDbEditor(true);
        if (ExecuteDialog(form) == QDialog::Accepted)
            TakeDialogUndoPoint(false);
        else
            form.UndoChanges();
    }
    db->FAVPNTable->SetFiltered(false);
    DeviceGridModel->Refresh();
}
