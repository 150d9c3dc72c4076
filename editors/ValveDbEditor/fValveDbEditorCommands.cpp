// The record commands of the valve database editor: manufacturers, series and
// valves through their dialogs, the nominal-size and pressure-rating lists,
// the DN values of the valves, reference numbers, maker/user flags and the
// emptying of the database. Every command takes one undo point of the window;
// a dialog that does not end with OK rolls the database back to it.
#include "editors/ValveDbEditor/fValveDbEditor.h"

#include "base/controls/DBGridModel.h"
#include "base/controls/YRKExtCtrlsDataSet.h"
#include "base/forms/FormProgressLink.h"
#include "base/forms/YRKComCtrls.h"
#include "base/rtl/DBClient.h"
#include "base/rtl/Translate.h"
#include "core/database/DBScopes.h"
#include "core/database/dmValveDB.h"
#include "core/database/uCDSFuncs.h"
#include "modules/controlvalves/fNewDNPN.h"
#include "modules/controlvalves/fSeries.h"
#include "shared/forms/FEditManufacturer.h"
#include "windows/controlvalves/fEditValve.h"

#include <QAction>
#include <QApplication>
#include <QScopeGuard>
#include <QStandardItemModel>
#include <QTableView>
#include <QTreeView>

#include <memory>

using namespace DBScopes;

namespace {

// The German literal itself goes to Rtl::Translate, with placeholders such as %s still in it.
// Values are filled in afterwards with Rtl::Format, so the text looked up stays constant.
QString T(const char16_t* Text) {
    return Rtl::Translate(QString::fromUtf16(Text));
}

// Reads the id from the record the cursor stands on. A closed table, an empty one and a null id
// all give -1, so callers need just one test for "no record". The active test comes first because
// the others need an open table.
int IdOf(TDataSet* Table, const char* Field) {
    if (!Table->Active() || Table->IsEmpty()) return -1;
    TField* f = Table->FieldByName(QString::fromLatin1(Field));
    return f->IsNull() ? -1 : f->AsInteger();
}

// Callers compare the result with mrYes (SetValveFlagsTo with mrAll too), so any other answer,
// such as closing the box, counts as a refusal.
TModalResult Ask(const QString& Text, TMsgDlgButtons Buttons) {
    return YRKComCtrls::YRKMessageDlg(Text, mtConfirmation, Buttons, 0);
}

// The hourglass for a scope.
class TWaitCursor {
public:
    // Qt keeps override cursors on a stack, so nested scopes work as long as each set has exactly
    // one restore. That is why copying is ruled out: a copy would restore a second time.
    TWaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~TWaitCursor() { QApplication::restoreOverrideCursor(); }
    TWaitCursor(const TWaitCursor&) = delete;
    TWaitCursor& operator=(const TWaitCursor&) = delete;
};

// A data set's controls disabled for a scope.
class TControlsOff {
public:
    // The table is held by plain pointer and must outlive this object. The destructor switches the
    // controls on again on early returns and exceptions too.
    explicit TControlsOff(TDataSet* Table) : fTable(Table) { fTable->DisableControls(); }
    ~TControlsOff() { fTable->EnableControls(); }
    TControlsOff(const TControlsOff&) = delete;
    TControlsOff& operator=(const TControlsOff&) = delete;

private:
    TDataSet* fTable;
};

// Empties both reference numbers of Table's current valve when it has both;
// a valve that cannot be posted keeps its values. True when cleared.
bool ClearReferences(TDataSet& Table) {
    TField* ref1 = Table.FieldByName(QStringLiteral("Ref1"));
    TField* ref2 = Table.FieldByName(QStringLiteral("Ref2"));
    if (ref1->AsString().isEmpty() || ref2->AsString().isEmpty()) return false;
    try {
        Table.Edit();
        ref1->Clear();
        ref2->Clear();
        Table.Post();
        return true;
    } catch (const std::exception&) {
        // The exception can come from Edit itself, when there is nothing to cancel, or from Post,
        // when the record is still being edited. The state test tells the two apart and leaves the
        // table in browse state for the caller's loop.
        if (Table.State() != dsBrowse) Table.Cancel();
        return false;
    }
}

// Deletes every row of Table, from the end (where a delete costs nothing),
// through a cursor of its own without filter; the deletes are logged, so that
// an undo point brings the rows back.
void DeleteAllRows(TClientDataSet* Table) {
    if (!Table->Active()) return;
    // Settles a record still being edited through Table before its rows are deleted through a
    // second cursor.
    Table->CheckBrowseMode();
    TClientDataSet all;
    // The clone works on the same rows as Table, so what it deletes is gone there too, while
    // Table's own filter and index settings stay as they are.
    all.CloneCursor(Table, true);
    all.SetFiltered(false);
    // Without an index the rows come in their stored order, so Last reaches the real end of the
    // data and not the end of some sorting.
    all.SetIndexFieldNames(QString());
    while (!all.IsEmpty()) {
        all.Last();
        all.Delete();
    }
}

} // namespace

// Dialogs derived from TFormNewEntryBase run through their own Execute, and its result is passed
// on as it is. For other dialogs only Accepted becomes mrOk; whatever else ends them is mrCancel
// and makes the calling command roll back.
int TFormValveDbEditor::ExecuteRecordDialog(QDialog& Dialog) {
    if (auto* entry = qobject_cast<TFormNewEntryBase*>(&Dialog)) return entry->Execute();
    return Dialog.exec() == QDialog::Accepted ? mrOk : mrCancel;
}

// Goes by fManId and not by the cursor: Lookup fetches the name without moving
// cdsManufacturerClone. The markers -1 and -2, and an id that is not found, give an empty text.
QString TFormValveDbEditor::CurrentManufacturerName() const {
    if (fManId < 0 || !cdsManufacturerClone->Active()) return QString();
    return cdsManufacturerClone
        ->Lookup(QStringLiteral("ManufacturerID"), fManId, QStringLiteral("ManufacturerName"))
        .toString();
}

// Unlike the manufacturer's name this comes from the record under the cursor, not from fSerId, so
// the clone has to stand on the wanted series first.
QString TFormValveDbEditor::CurrentSeriesName() const {
    if (!cdsSeriesClone->Active() || cdsSeriesClone->IsEmpty()) return QString();
    return cdsSeriesClone->FieldByName(QStringLiteral("SeriesName"))->AsString();
}

// ---- Manufacturers ----

void TFormValveDbEditor::NewManufacturer() {
    auto dialog = std::make_unique<TFormEditManufacturer>(this);
    // Taken before the new row is appended, so that rolling back on cancel removes the row along
    // with whatever the dialog changed.
    AddUndoPoint(true, ActionNewManufacturer->text());
    const QString name = T(u"Neuer Hersteller");
    try {
        // A row still carrying the default name, in whatever case, is opened again instead of
        // adding a second one. Locate leaves the cursor on it, which is where Init expects the
        // record to edit.
        if (!cdsManufacturerClone->Locate(QStringLiteral("ManufacturerName"), name,
                                          {loCaseInsensitive})) {
            const int id = fVDB->GetMaxManufacturerID();
            cdsManufacturerClone->Append();
            cdsManufacturerClone->FieldByName(QStringLiteral("ManufacturerID"))->SetAsInteger(id);
            cdsManufacturerClone->FieldByName(QStringLiteral("ManufacturerName"))
                ->SetAsString(name);
            cdsManufacturerClone->Post();
        }
        dialog->Init(cdsManufacturerClone);
        if (ExecuteRecordDialog(*dialog) == mrOk) {
            BuildSeriesTree();
        } else {
            // The dialog first drops its own pending changes, then the tables return to the undo
            // point. This order recurs in the other commands that roll back after a dialog.
            dialog->UndoChanges();
            UndoLastSavePoint(true);
        }
    } catch (...) {
        // An append that failed halfway leaves the clone in insert state, which has to end before
        // the rollback. The dialog was given the same clone and is therefore destroyed first as
        // well.
        if (cdsManufacturerClone->State() != dsBrowse) cdsManufacturerClone->Cancel();
        dialog.reset();
        UndoLastSavePoint(true);
        throw;
    }
    dialog.reset();
    const int id = IdOf(cdsManufacturerClone, "ManufacturerID");
    // -2 is neither a record id nor the -1 for "none", so the following selection differs from the
    // remembered one and is carried out even for the same manufacturer.
    fManId = -2;
    SelectManufacturer(id);
    LocateTreeRow(CurrentManufacturerName(), QString());
}

void TFormValveDbEditor::EditManufacturer() {
    auto dialog = std::make_unique<TFormEditManufacturer>(this);
    AddUndoPoint(true, ActionEditManufacturer->text());
    // Init takes the clone's current record, so the cursor is first put on the manufacturer
    // selected in the window.
    if (fManId >= 0) cdsManufacturerClone->Locate(QStringLiteral("ManufacturerID"), fManId);
    dialog->Init(cdsManufacturerClone);
    if (ExecuteRecordDialog(*dialog) == mrOk) {
        BuildSeriesTree();
    } else {
        dialog->UndoChanges();
        UndoLastSavePoint(true);
    }
    dialog.reset();
    // The selection is refreshed even when the id stayed the same.
    const int id = IdOf(cdsManufacturerClone, "ManufacturerID");
    // Kept aside because deselecting the manufacturer below may change fSerId.
    const int series = fSerId;
    SelectManufacturer(-1);
    SelectManufacturer(id);
    fSerId = -2;
    SelectSeries(series);
    LocateTreeRow(CurrentManufacturerName(), CurrentSeriesName());
}

void TFormValveDbEditor::DeleteManufacturer() {
    // A copy, because fManId may change while the loop below selects one series after another; the
    // manufacturer is looked up again by this id at the end.
    const int id = fManId;
    if (id < 0 || !cdsManufacturerClone->Locate(QStringLiteral("ManufacturerID"), id)) return;
    const QString name =
        cdsManufacturerClone->FieldByName(QStringLiteral("ManufacturerName"))->AsString();
    // Counted under the window's own filter, to be compared with the count under the manufacturer
    // filter alone. With 3 rows shown and 5 in all, two are hidden, and the question is preceded
    // by the warning about protected series.
    const int shown = cdsSeriesClone->RecordCount();
    const QString oldFilter = cdsSeriesClone->Filter();
    const bool oldFiltered = cdsSeriesClone->Filtered();
    // Protected series too: they go with their manufacturer.
    cdsSeriesClone->SetFilter(QStringLiteral("ManufacturerId = %1").arg(id));
    cdsSeriesClone->SetFiltered(true);
    const int all = cdsSeriesClone->RecordCount();
    // Called by hand on each way out: after a refusal, before the undo of a cancelled run, and
    // before the manufacturer itself is deleted. A new return in between has to call it too.
    const auto restoreFilter = [&] {
        cdsSeriesClone->SetFilter(oldFilter);
        cdsSeriesClone->SetFiltered(oldFiltered);
    };
    if (all > 0) {
        QString question = Rtl::Format(T(u"Alle Baureihen des Herstellers %s loeschen?"), {name});
        if (all > shown)
            question =
                Rtl::Format(T(u"Der Hersteller %s enthaelt geschuetzte Baureihen!"), {name}) +
                QStringLiteral("\r\r") + question;
        if (Ask(question, {mbYes, mbNo}) != mrYes) {
            restoreFilter();
            return;
        }
        AddUndoPoint(true, ActionDeleteManufacturer->text());
        bool completed = true;
        {
            // Holds for the deleting loop only; the guard resets it after a break or an exception
            // as well.
            fDelProt = true;
            const auto off = qScopeGuard([this] { fDelProt = false; });
            TWaitCursor wait;
            // The loop takes the first series again and again until none is left. The counter
            // bounds it should a series refuse to go: with 3 series it makes at most 4 passes (3,
            // 2, 1, 0).
            for (int guard = all; guard >= 0 && !cdsSeriesClone->IsEmpty(); --guard) {
                cdsSeriesClone->First();
                const int series = IdOf(cdsSeriesClone, "SeriesID");
                // Forces the selection of this series, since DeleteAllValvesOfSeries works on the
                // current record of cdsSeriesClone.
                fSerId = -2;
                SelectSeries(series);
                // Called without its question and undo point, because the user has already agreed
                // and this command holds the one undo point. False means the valves were not
                // deleted to the end.
                if (!DeleteAllValvesOfSeries(false)) {
                    completed = false;
                    break;
                }
                // Deleting the valves may have moved the cursor, so the series is looked up again
                // before Delete, which acts on the current record.
                if (!cdsSeriesClone->Locate(QStringLiteral("SeriesID"), series)) break;
                BeforeDeleteSeries();
                try {
                    cdsSeriesClone->Delete();
                } catch (const std::exception&) {
                    break;
                }
            }
        }
        if (!completed) {
            // The deletion cancelled: the whole command is taken back.
            restoreFilter();
            // Takes back the series and valves already deleted, since they all lie behind the
            // single undo point taken above.
            UndoMain();
            return;
        }
    } else {
        // Without series the manufacturer alone goes, and can come back.
        AddUndoPoint(true, ActionDeleteManufacturer->text());
    }
    restoreFilter();
    SetDBChanged(true);
    try {
        if (cdsManufacturerClone->Locate(QStringLiteral("ManufacturerID"), id)) {
            cdsManufacturerClone->Delete();
            // After a delete the cursor stands on the following row; Prior moves the selection to
            // the one before it. If the first row was deleted, the cursor stays on the new first
            // one, and an empty table gives -1 below.
            cdsManufacturerClone->Prior();
        }
    } catch (const std::exception&) {
        // that record only
    }
    const int next = IdOf(cdsManufacturerClone, "ManufacturerID");
    fManId = -2;
    SelectManufacturer(next);
    BuildSeriesTree();
}

// ---- Series ----

void TFormValveDbEditor::InsertSeriesRecord(int ManufacturerId) {
    // Creates the row with the minimum the dialog needs: name, id, owner and default type values.
    // It runs inside the try block of NewSeries, whose handler cancels the append if a field or
    // the Post fails.
    cdsSeriesClone->Append();
    const auto set = [this](const char* Field, const QVariant& Value) {
        cdsSeriesClone->FieldByName(QString::fromLatin1(Field))->SetValue(Value);
    };
    set("SeriesName", T(u"Neue Baureihe"));
    set("SeriesID", fVDB->GetMaxSeriesID());
    set("ManufacturerID", ManufacturerId);
    set("StandardId", 1);
    set("ValveTypeId", 1);
    set("KvOrCv", 3);
    cdsSeriesClone->Post();
}

void TFormValveDbEditor::NewSeries() {
    auto dialog = std::make_unique<TFormEditSeries>(this);
    // Remembered because the selection is rebuilt after the dialog, and the new series must be
    // shown under the manufacturer it was created for.
    const int man = fManId;
    AddUndoPoint(true, ActionNewSeries->text());
    dialog->SetNewSeries(true);
    try {
        // As with manufacturers, a leftover series with the default name is used again. A negative
        // result means there is none; a series that exists but is not reachable through this clone
        // also leads to a new row.
        const int existing = fVDB->SeriesAlreadyExists(man, T(u"Neue Baureihe"));
        if (existing < 0 || !cdsSeriesClone->Locate(QStringLiteral("SeriesID"), existing))
            InsertSeriesRecord(man);
        dialog->Init(cdsSeriesClone);
        dialog->SetParKelvo(ParKelvo());
        if (ExecuteRecordDialog(*dialog) == mrOk) {
            BuildSeriesTree();
        } else {
            dialog->UndoChanges();
            UndoLastSavePoint(true);
        }
    } catch (...) {
        if (cdsSeriesClone->State() != dsBrowse) cdsSeriesClone->Cancel();
        dialog.reset();
        UndoLastSavePoint(true);
        throw;
    }
    dialog.reset();
    // Read from the cursor after the dialog: the edited series after OK, or whichever record the
    // cursor stands on after a rollback.
    const int series = IdOf(cdsSeriesClone, "SeriesID");
    fManId = fSerId = -2;
    SelectManufacturer(man);
    SelectSeries(series);
    LocateTreeRow(CurrentManufacturerName(), CurrentSeriesName());
}

bool TFormValveDbEditor::SeriesHasMakerValves(int SeriesId) const {
    TClientDataSet valves;
    // A cursor of its own, so that neither the valve grid nor the filter of FOVBase moves during
    // the search.
    valves.CloneCursor(fVDB->FOVBase, true);
    valves.SetFilter(QStringLiteral("SeriesID = %1").arg(SeriesId));
    valves.SetFiltered(true);
    // Stops at the first valve whose flag is not "U". An empty flag therefore counts as a maker's
    // valve, and a series without valves gives false.
    for (valves.First(); !valves.Eof(); valves.Next())
        if (valves.FieldByName(QStringLiteral("Flag"))->AsString() != QLatin1String("U"))
            return true;
    return false;
}

void TFormValveDbEditor::EditSeries() {
    auto dialog = std::make_unique<TFormEditSeries>(this);
    // Passes changes of the series on to its valves. It gets both clones before the dialog runs
    // and is asked after OK whether anything changed.
    tSeriesValveHandler handler;
    const int man = fManId;
    const int series = fSerId;
    LocateTreeRow(CurrentManufacturerName(), CurrentSeriesName());
    RememberSelection();
    // Remembers the current valve, because the handler, the rollback and the new selection can all
    // move the valve cursor. It is checked with BookmarkValid before each use, as the row may no
    // longer exist.
    TBookmark mark = cdsBaseClone->GetBookmark();
    AddUndoPoint(true, ActionEditSeries->text());
    bool kept = false;
    try {
        cdsSeriesClone->Locate(QStringLiteral("SeriesID"), series);
        dialog->SetNewSeries(false);
        dialog->Init(cdsSeriesClone);
        // Outside maker mode a series with at least one maker's valve can be viewed but not
        // changed.
        if (!ParKelvo() && SeriesHasMakerValves(series)) dialog->SetOnlyRead(true);
        // Has to come before the dialog: afterwards the series record already holds the new values
        // and there would be no earlier state to compare with.
        handler.Init(cdsBaseClone, cdsSeriesClone);
        if (!mark.IsNull() && cdsBaseClone->BookmarkValid(mark)) cdsBaseClone->GotoBookmark(mark);
        dialog->SetParKelvo(ParKelvo());
        if (ExecuteRecordDialog(*dialog) == mrOk) {
            bool canceled = false;
            // Three outcomes follow. Without a cancellation the changes stay; after one the user
            // decides, where Yes rolls back series and valves together and No keeps what has been
            // applied so far.
            if (handler.CheckChanged(canceled)) handler.ApplySeriesData();
            if (canceled &&
                Ask(T(u"Moechten Sie die Aenderungen an der Baureihe rueckgaengig machen?"),
                    {mbYes, mbNo}) == mrYes) {
                dialog->UndoChanges();
                UndoLastSavePoint(true);
            } else {
                kept = true;
            }
        } else {
            dialog->UndoChanges();
            UndoLastSavePoint(true);
        }
    } catch (...) {
        dialog.reset();
        UndoLastSavePoint(true);
        throw;
    }
    dialog.reset();
    // Needed only for kept changes; on the other path UndoLastSavePoint was already called with
    // its rebuild argument set.
    if (kept) BuildSeriesTree();
    // Manufacturer, remembered selection, series and valve are restored from the outside in,
    // because selecting an outer level can change the inner ones.
    fManId = -2;
    SelectManufacturer(man);
    RestoreSelection();
    fSerId = -2;
    SelectSeries(series);
    try {
        if (!mark.IsNull() && cdsBaseClone->BookmarkValid(mark)) cdsBaseClone->GotoBookmark(mark);
    } catch (const std::exception&) {
        // the valve may be gone with the undo
    }
    cdsBaseClone->FreeBookmark(mark);
    LocateTreeRow(CurrentManufacturerName(), CurrentSeriesName());
}

bool TFormValveDbEditor::DeleteAllValvesOfSeries(bool AskFirst) {
    const int series = IdOf(cdsSeriesClone, "SeriesID");
    // Cleared first, so that ContDeleting() reports "not finished" after a missing series or a
    // refused question too, and not the result of an earlier run.
    fContDeleting = false;
    if (series < 0) return false;
    const QString name = CurrentSeriesName();
    if (AskFirst) {
        if (Ask(Rtl::Format(T(u"Alle Ventile der Baureihe %s loeschen?"), {name}), {mbYes, mbNo}) !=
            mrYes)
            return false;
        AddUndoPoint(true, ActionDeleteAllValvesOfSeries->text());
    }
    LocateTreeRow(CurrentManufacturerName(), name);
    {
        TWaitCursor wait;
        // Lives only in this block, so the valve controls are on again before ValveDataChange
        // refreshes what depends on the current valve.
        TControlsOff valves(cdsBaseClone);
        fContDeleting = fVDB->DeleteValvesOfSeries(series, fAbortDeleting);
    }
    // The hook runs only after a complete deletion. A cancelled one is undone here only if this
    // method took the undo point; with AskFirst false the caller must do it, as DeleteManufacturer
    // does when it gets false.
    if (fContDeleting)
        AfterDeleteValvesOfSeries(series);
    else if (AskFirst)
        UndoMain();
    ValveDataChange();
    return fContDeleting;
}

void TFormValveDbEditor::DeleteEmptySeries() {
    BeforeDeleteSeries();
    try {
        // If the delete is refused, the handler returns early and the selection stays on the
        // series. Otherwise the row before it becomes the current one.
        cdsSeriesClone->Delete();
        cdsSeriesClone->Prior();
    } catch (const std::exception&) {
        return;
    }
    fSerId = -2;
    SelectSeries(IdOf(cdsSeriesClone, "SeriesID"));
    BuildSeriesTree();
}

void TFormValveDbEditor::DeleteSeries() {
    const int series = IdOf(cdsSeriesClone, "SeriesID");
    if (series < 0) return;
    const QString bySeries = QStringLiteral("SeriesID=%1").arg(series);
    bool more = false;
    {
        // Sound-level and material rows are counted too, so a series with no valves but one
        // material row still takes the path with the question. The scopes end with the block, so
        // their filters are off before anything is deleted.
        TFilterScope sound(fVDB->FOVSoundLevelSeries, bySeries);
        TFilterScope cross(fVDB->FOVMatCross, bySeries);
        more = !cdsBaseClone->IsEmpty() || !fVDB->FOVSoundLevelSeries->IsEmpty() ||
               !fVDB->FOVMatCross->IsEmpty();
    }
    // On this path the undo point is taken inside DeleteAllValvesOfSeries, and the deletion of the
    // series row below falls under the same one. A single undo thus brings back valves and series;
    // the other path takes its own.
    if (more) {
        // A refused or cancelled deletion keeps the series with what it holds.
        if (!DeleteAllValvesOfSeries(true)) return;
    } else {
        AddUndoPoint(true, ActionDeleteSeries->text());
    }
    // The series row goes only if it is still there and shows no valves, so valves that survived
    // are not left without their series.
    if (cdsSeriesClone->Locate(QStringLiteral("SeriesID"), series) && cdsBaseClone->IsEmpty())
        DeleteEmptySeries();
    BuildSeriesTree();
}

// ---- Valves ----

void TFormValveDbEditor::PrepareValveDialog(TFormEditValve& Dialog, int ValveId, bool CopyMode) {
    // With no series record to read there are no type details, and 0 is handed over instead.
    const int details =
        cdsSeriesClone->IsEmpty()
            ? 0
            : cdsSeriesClone->FieldByName(QStringLiteral("ValveTypeDetails"))->AsInteger();
    Dialog.SetParKelvo(ParKelvo());
    Dialog.InitSCM(fManId, fSerId, ValveId, CurrentManufacturerName(), CurrentSeriesName(), details,
                   cdsBaseClone, CopyMode, fkvCVIndex);
}

void TFormValveDbEditor::NewValve() {
    RememberSelection();
    auto dialog = std::make_unique<TFormEditValve>(this);
    AddUndoPoint(false, ActionNewValve->text());
    // Stays -1 until the new valve has an id and returns to -1 after a rollback. The guard below
    // reads it to decide whether there is a valve to go back to.
    int id = -1;
    // Runs on every way out, including a rethrown exception. It is declared after the dialog and
    // the id and so runs while both still exist; the dialog is destroyed before the views are
    // refreshed.
    const auto after = qScopeGuard([&] {
        dialog.reset();
        SeriesChange();
        ValveDataChange();
        if (id >= 0) cdsBaseClone->Locate(QStringLiteral("VALVEID"), id);
        ValveDataChange();
    });
    try {
        LocateTreeRow(CurrentManufacturerName(), CurrentSeriesName());
        id = fVDB->GetMaxValveID();
        // The dialog is opened by valve id, so the row has to be posted before PrepareValveDialog
        // is called. A cancel therefore has to remove a real record again.
        cdsBaseClone->Append();
        cdsBaseClone->FieldByName(QStringLiteral("VALVEID"))->SetAsInteger(id);
        cdsBaseClone->FieldByName(QStringLiteral("SeriesID"))->SetAsInteger(fSerId);
        cdsBaseClone->FieldByName(QStringLiteral("Characteristic"))->SetAsInteger(-1);
        cdsBaseClone->Post();
        PrepareValveDialog(*dialog, id, false);
    } catch (...) {
        // Either clone may be left in an edit when the preparation fails; both must be back in
        // browse state before the tables are rolled back.
        if (cdsBaseClone->State() != dsBrowse) cdsBaseClone->Cancel();
        if (cdsSeriesClone->State() != dsBrowse) cdsSeriesClone->Cancel();
        UndoLastSavePoint(false);
        id = -1;
        throw;
    }
    if (ExecuteRecordDialog(*dialog) != mrOk) {
        try {
            if (cdsBaseClone->State() != dsBrowse) cdsBaseClone->Cancel();
            // Removes the provisional row directly, found by its id because the cursor may have
            // moved during the dialog.
            if (cdsBaseClone->Locate(QStringLiteral("VALVEID"), id)) cdsBaseClone->Delete();
        } catch (const std::exception&) {
            // the undo point below takes it back anyway
        }
        UndoLastSavePoint(false);
        id = -1;
    }
}

void TFormValveDbEditor::RunValveDialog(bool CopyMode) {
    RememberSelection();
    auto dialog = std::make_unique<TFormEditValve>(this);
    // Editing and copying share this method; the flag picks the name of the undo point, the mode
    // of the dialog and whether the maker's mark of the valve is passed on.
    AddUndoPoint(false, (CopyMode ? ActionCopyValve : ActionEditValve)->text());
    const int id = IdOf(cdsBaseClone, "VALVEID");
    // Afterwards the valve that was current at the start is selected again, for a copy as well,
    // because the id was read before the dialog ran.
    const auto after = qScopeGuard([&] {
        dialog.reset();
        SeriesChange();
        if (id >= 0) cdsBaseClone->Locate(QStringLiteral("VALVEID"), id);
        ValveDataChange();
    });
    try {
        dialog->SetParKelvo(ParKelvo());
        // A copy is the user's own record, whoever made the original.
        if (!CopyMode)
            dialog->SetValveByKelvo(cdsBaseClone->FieldByName(QStringLiteral("Flag"))->AsString() !=
                                    QLatin1String("U"));
        PrepareValveDialog(*dialog, id, CopyMode);
    } catch (...) {
        UndoLastSavePoint(false);
        throw;
    }
    if (ExecuteRecordDialog(*dialog) != mrOk) {
        // Works while the dialog still exists: the guard destroys it only when the method ends,
        // after the rollback.
        dialog->UndoChanges();
        UndoLastSavePoint(false);
    }
}

void TFormValveDbEditor::ShowAllCurves(TFormEditValve& Dialog) {
    Dialog.ShowCurves();
}

void TFormValveDbEditor::ShowValveCurves() {
    const int id = IdOf(cdsBaseClone, "VALVEID");
    if (id < 0) return;
    AddUndoPoint(false, ActionValveCurves->text());
    auto dialog = std::make_unique<TFormEditValve>(this);
    // Scope guards run in reverse order of declaration. The rollback guard below comes first and
    // still needs the dialog; this one then destroys it and refreshes the views. Swapping the two
    // would call UndoChanges on a dialog that is gone.
    const auto after = qScopeGuard([&] {
        dialog.reset();
        SeriesChange();
        cdsBaseClone->Locate(QStringLiteral("VALVEID"), id);
        ValveDataChange();
    });
    // Whatever the curves window did, the valve stays as it was.
    const auto back = qScopeGuard([&] {
        dialog->UndoChanges();
        UndoLastSavePoint(true);
    });
    PrepareValveDialog(*dialog, id, false);
    ShowAllCurves(*dialog);
}

void TFormValveDbEditor::EditValve() {
    RunValveDialog(false);
}

void TFormValveDbEditor::CopyValve() {
    RunValveDialog(true);
}

void TFormValveDbEditor::DeleteValve() {
    const int id = IdOf(cdsBaseClone, "VALVEID");
    if (id < 0) return;
    if (Ask(T(u"Soll das Ventil geloescht werden?"), {mbYes, mbNo}) != mrYes) return;
    RememberSelection();
    // Taken only after the question, so a refusal leaves no empty undo step.
    AddUndoPoint(false, ActionDeleteValve->text());
    fVDB->DeleteValveAndCurves(id);
    // The hook gets the id of a valve that no longer exists in the tables, so it cannot look the
    // record up there.
    AfterDeleteValve(id);
    SeriesChange();
    ValveDataChange();
}

// ---- Sorting ----

void TFormValveDbEditor::SortValves() {
    if (Ask(T(u"Ventile neu sortieren?"), {mbYes, mbNo}) != mrYes) return;
    TClientDataSet* dn = fVDB->FOVDNTable;
    const QString valveFilter = cdsBaseClone->Filter();
    const bool valveFiltered = cdsBaseClone->Filtered();
    const QString dnFilter = dn->Filter();
    const bool dnFiltered = dn->Filtered();
    // Sorting all valves is offered only when the current view is empty. Both filters then go off:
    // the valves' to reach them all, the size table's so that each of their sizes can be found.
    if (cdsBaseClone->IsEmpty() && Ask(T(u"Alle Ventile neu sortieren?"), {mbYes, mbNo}) == mrYes) {
        cdsBaseClone->SetFiltered(false);
        dn->SetFiltered(false);
    }
    AddUndoPoint(false, ActionSort->text());
    fStopp = false;
    FormProgressLink::IProgress& progress = FormProgressLink::Progress();
    // Restores the view on normal end, cancel and exception alike. The index on DNValue returns
    // only here, and with it the rows take their places by the new values.
    const auto finish = qScopeGuard([&] {
        progress.Close();
        cdsBaseClone->SetIndexFieldNames(QStringLiteral("DNValue;kvs;Cvs;Characteristic;Snd_dn"));
        cdsBaseClone->First();
        dn->SetFilter(dnFilter);
        dn->SetFiltered(dnFiltered);
        dn->SetIndexFieldNames(QStringLiteral("DNValue"));
        cdsBaseClone->SetFilter(valveFilter);
        cdsBaseClone->SetFiltered(valveFiltered);
        cdsBaseClone->EnableControls();
        ValveDataChange();
    });
    // The order by id does not move a valve whose DN value changes.
    cdsBaseClone->SetIndexFieldNames(QStringLiteral("ValveId"));
    progress.Reset(true, T(u"Ventile sortieren"));
    progress.Show();
    cdsBaseClone->DisableControls();
    const int count = cdsBaseClone->RecordCount();
    int done = 0;
    for (cdsBaseClone->First(); !cdsBaseClone->Eof(); cdsBaseClone->Next()) {
        ++done;
        try {
            cdsBaseClone->Edit();
            // The share of valves begun, so the 5th of 20 shows 0.25. The lower bound of 1 rules
            // out a division by zero.
            progress.SetProgress(Extended(done) / Extended(std::max(1, count)));
            // Lets the progress window handle its clicks; without it a press on cancel could go
            // unnoticed while the loop runs.
            QCoreApplication::processEvents();
            if (progress.Canceled()) {
                fStopp = true;
                // Edit has already been called for this valve, so it is released unchanged. Valves
                // posted earlier keep their new values until the undo point is used.
                cdsBaseClone->Cancel();
                break;
            }
            const QVariant id =
                cdsBaseClone->FieldByName(QStringLiteral("NominalDiameterId"))->Value();
            TField* value = cdsBaseClone->FieldByName(QStringLiteral("DNValue"));
            // A valve without a size id and one whose id is missing from the size table are
            // treated alike: a message appears and DNValue becomes null, so no outdated value
            // remains.
            if (!id.isNull() && id.isValid() &&
                dn->Locate(QStringLiteral("NominalDiameterId"), id)) {
                value->SetValue(dn->FieldByName(QStringLiteral("DNValue"))->Value());
            } else {
                YRKComCtrls::YRKMessageDlg(
                    Rtl::Format(T(u"Nennweite %s ist nicht in der Datenbank vorhanden"),
                                {cdsBaseClone->FieldByName(QStringLiteral("NominalDiameterId"))
                                     ->AsString()}),
                    mtInformation, {mbOK}, 0);
                value->Clear();
            }
            cdsBaseClone->Post();
        } catch (const std::exception&) {
            // A valve that cannot be changed is skipped with its old value, and the loop goes on
            // with the next.
            if (cdsBaseClone->State() != dsBrowse) cdsBaseClone->Cancel();
        }
    }
}

// ---- Size and class lists ----

void TFormValveDbEditor::EditDNList() {
    AddUndoPoint(false, ActionEditDN->text());
    TFormNewDN dialog(nullptr);
    dialog.SetParKelvo(ParKelvo());
    dialog.SetEditFromValveDbEditor(true);
    if (ExecuteRecordDialog(dialog) != mrOk) {
        dialog.UndoChanges();
        UndoLastSavePoint(false);
    }
    // Done after a cancel too, since the rollback also affects what the grids show.
    for (TDBGridModel* m : {ValveGridModel, SeriesGridModel})
        m->Refresh();
}

void TFormValveDbEditor::EditPNList() {
    AddUndoPoint(false, ActionEditPN->text());
    TClientDataSet* pn = fVDB->FOVPNTable;
    // The dialog works on the same table and may set a filter of its own. The inner block destroys
    // it before the old filter is put back.
    const QString filter = pn->Filter();
    const bool filtered = pn->Filtered();
    {
        TFormNewPN dialog(this);
        dialog.SetParKelvo(ParKelvo());
        dialog.SetEditFromValveDbEditor(true);
        // Looks for the column by field name, ignoring case, since its position is not fixed. A
        // field without a column counts as not shown.
        const auto shown = [this](const char* Field) {
            for (int c = 0; c < ValveGridModel->ColumnCount(); ++c)
                if (ValveGridModel->ColumnFieldName(c).compare(QString::fromLatin1(Field),
                                                               Qt::CaseInsensitive) == 0)
                    return !cxGrid1DBTableView1->isColumnHidden(c);
            return false;
        };
        // The dialog opens with the standard the grid displays: PNText visible gives 1, only
        // ClassText visible gives 2. With both or neither visible it is 1.
        dialog.SetPNStandardID(shown("PNText") ? 1 : shown("ClassText") ? 2 : 1);
        if (ExecuteRecordDialog(dialog) != mrOk) {
            dialog.UndoChanges();
            UndoLastSavePoint(false);
        }
    }
    pn->SetFilter(filter);
    pn->SetFiltered(filtered);
    for (TDBGridModel* m : {ValveGridModel, SeriesGridModel})
        m->Refresh();
}

// ---- Reference numbers ----

void TFormValveDbEditor::ClearRefNosValve() {
    if (!cdsBaseClone->Active() || cdsBaseClone->IsEmpty()) return;
    if (ClearReferences(*cdsBaseClone)) {
        // Set only if numbers were really removed; a valve lacking one of the two leaves the save
        // state untouched.
        fDBChanged = true;
        UpdateSaveStateAndCaption();
    }
    ValveGridModel->Refresh();
}

int TFormValveDbEditor::ClearRefNosOfSeries(int SeriesId, bool PerValveProgress) {
    TClientDataSet* valves = fVDB->FOVBase;
    // Works on the module's own valve table, not on the grid's clone. SeriesID is not changed
    // here, so cleared valves stay inside the filter and the loop does not lose its place.
    const TFilterScope bySeries(valves, QStringLiteral("SeriesID=%1").arg(SeriesId));
    FormProgressLink::IProgress& progress = FormProgressLink::Progress();
    const int count = valves->RecordCount();
    int done = 0, cleared = 0;
    for (valves->First(); !valves->Eof(); valves->Next()) {
        ++done;
        if (PerValveProgress) {
            QString caption;
            try {
                // The name is built from the valve and the current record of FOVSeries, so the
                // caller has to place that table on the right series. If the name cannot be built,
                // the id is shown.
                caption = fVDB->BuildValveName(*valves, *fVDB->FOVSeries);
            } catch (const std::exception&) {
                caption = valves->FieldByName(QStringLiteral("VALVEID"))->AsString();
            }
            progress.SetCaption(Rtl::Format(T(u"Ventil: %s"), {caption}));
        }
        if (ClearReferences(*valves)) ++cleared;
        if (PerValveProgress) {
            progress.SetProgress(Extended(done) / Extended(std::max(1, count)));
            // Asked after the valve is finished, so a cancel never leaves one half cleared.
            // Without per-valve progress the caller checks for the cancel between two series.
            if (progress.Canceled()) {
                fStopp = true;
                break;
            }
        }
    }
    return cleared;
}

void TFormValveDbEditor::ClearRefNosSeries() {
    const int series = IdOf(cdsSeriesClone, "SeriesID");
    // Stricter than the usual test for a negative id: a series with id 0 is left alone as well.
    if (series <= 0) return;
    RememberSelection();
    AddUndoPoint(false, ActionClearRefNosSeries->text());
    TControlsOff off(cdsBaseClone);
    FormProgressLink::IProgress& progress = FormProgressLink::Progress();
    // Runs before the TControlsOff above ends, so the old selection is back before the grid's
    // controls are switched on.
    const auto finish = qScopeGuard([&] {
        progress.Close();
        RestoreSelection();
        ValveGridModel->Refresh();
    });
    fStopp = false;
    progress.Reset(true, T(u"Referenznummern der Baureihe loeschen") + u'\n' + CurrentSeriesName());
    progress.Show();
    TFilterKeep keepSeries(fVDB->FOVSeries);
    // The series may be hidden by a filter of this table, and Locate would then miss it.
    // TFilterKeep puts the filter back at the end of the method.
    fVDB->FOVSeries->SetFiltered(false);
    fVDB->FOVSeries->Locate(QStringLiteral("SeriesID"), series);
    ClearRefNosOfSeries(series, true);
}

void TFormValveDbEditor::ClearRefNosManufacturer() {
    const int man = fManId;
    if (man <= 0) return;
    RememberSelection();
    AddUndoPoint(false, ActionClearRefNosManufacturer->text());
    TControlsOff off(cdsBaseClone);
    FormProgressLink::IProgress& progress = FormProgressLink::Progress();
    const auto finish = qScopeGuard([&] {
        progress.Close();
        RestoreSelection();
        ValveGridModel->Refresh();
    });
    fStopp = false;
    progress.Reset(true, T(u"Referenznummern des Herstellers loeschen") + u'\n' +
                             CurrentManufacturerName());
    progress.Show();
    TClientDataSet* series = fVDB->FOVSeries;
    // Narrows the table to the manufacturer's series while the loop walks it. Its cursor always
    // stands on the series whose valves are being cleared.
    TFilterScope byMan(series, QStringLiteral("ManufacturerID=%1").arg(man));
    const int count = series->RecordCount();
    int done = 0;
    for (series->First(); !series->Eof(); series->Next()) {
        ++done;
        progress.SetCaption(Rtl::Format(
            T(u"Baureihe: %s"), {series->FieldByName(QStringLiteral("SeriesName"))->AsString()}));
        ClearRefNosOfSeries(series->FieldByName(QStringLiteral("SeriesID"))->AsInteger(), false);
        // Counts series, not valves: the 3rd of 12 shows 0.25. A cancel takes effect only when the
        // current series is finished.
        progress.SetProgress(Extended(done) / Extended(std::max(1, count)));
        if (progress.Canceled()) {
            fStopp = true;
            break;
        }
    }
}

// ---- Flags ----

void TFormValveDbEditor::SetValveFlagsTo(const QString& Flag) {
    const TModalResult answer = Ask(
        T(u"Soll das Flag fuer die ausgewaehlte Baureihe gesetzt werden?"), {mbYes, mbNo, mbAll});
    // Yes covers the valves the grid's filter shows, All lifts that filter below and covers the
    // whole table.
    if (answer != mrYes && answer != mrAll) return;
    RememberSelection();
    AddUndoPoint(false, (Flag == QLatin1String("U") ? ActionSetUser : ActionSetKelvo)->text());
    // Not done with TControlsOff, because the guard must first restore filter and selection and
    // only then switch the controls on, before the last refresh.
    cdsBaseClone->DisableControls();
    const QString filter = cdsBaseClone->Filter();
    const bool filtered = cdsBaseClone->Filtered();
    if (answer == mrAll) cdsBaseClone->SetFiltered(false);
    // The curves are not touched; their views wait until the loop is done.
    TClientDataSet* curves = fVDB->FOVCurve;
    curves->DisableControls();
    fStopp = false;
    FormProgressLink::IProgress& progress = FormProgressLink::Progress();
    const auto finish = qScopeGuard([&] {
        progress.Close();
        cdsBaseClone->SetFilter(filter);
        cdsBaseClone->SetFiltered(filtered);
        curves->EnableControls();
        RestoreSelection();
        cdsBaseClone->EnableControls();
        ValveDataChange();
        ValveGridModel->Refresh();
    });
    progress.Reset(true, T(u"Flag fuer ausgewaehlte Baureihe setzen"));
    progress.Show();
    const int count = cdsBaseClone->RecordCount();
    int changes = 0;
    for (cdsBaseClone->First(); !cdsBaseClone->Eof(); cdsBaseClone->Next()) {
        TField* flag = cdsBaseClone->FieldByName(QStringLiteral("Flag"));
        // Valves that already carry the flag are neither written nor counted.
        if (flag->AsString() == Flag) continue;
        try {
            cdsBaseClone->Edit();
            flag->SetAsString(Flag);
            cdsBaseClone->Post();
        } catch (const std::exception&) {
            if (cdsBaseClone->State() != dsBrowse) cdsBaseClone->Cancel();
            continue;
        }
        // Progress and cancel are looked at on every tenth change only: at 30 changes among 200
        // valves the bar shows 0.15. Skipped valves do not move it, so it can end short of full.
        if (++changes % 10 == 0) {
            progress.SetProgress(Extended(changes) / Extended(std::max(1, count)));
            if (progress.Canceled()) {
                fStopp = true;
                break;
            }
        }
    }
}

// ---- The whole database ----

void TFormValveDbEditor::EmptyDatabase() {
    // One click would lose every table: the undo point brings them back.
    AddUndoPoint(true, ActionEmptyDB->text());
    {
        TWaitCursor wait;
        // Each table is emptied through its own unfiltered cursor, so rows hidden in the window go
        // too. The nominal-size and pressure-rating tables are not in the list and keep their
        // rows.
        for (TClientDataSet* t : {static_cast<TClientDataSet*>(cdsManufacturerClone),
                                  static_cast<TClientDataSet*>(cdsSeriesClone),
                                  static_cast<TClientDataSet*>(cdsBaseClone), fVDB->FOVMatCross,
                                  fVDB->FOVCurve, fVDB->FOVCPoints, fVDB->FOVSoundLevelSeries})
            DeleteAllRows(t);
    }
    SetDBChanged(true);
    // Both ids are made invalid, so that selecting "none" next counts as a change and the window
    // lets go of the deleted records.
    fManId = fSerId = -2;
    SelectManufacturer(-1);
    BuildSeriesTree();
    SeriesChange();
    ValveDataChange();
}

void TFormValveDbEditor::RunFillValveFlags(bool AutoApply, bool OldDB) {
    // Passes no action name, so the undo point carries an empty one. It comes before the run so
    // that the flags can be taken back in one step.
    AddUndoPoint(false);
    TControlsOff off(cdsBaseClone);
    fVDB->FillValveFlags(AutoApply, OldDB);
}

void TFormValveDbEditor::RoundCVValues() {
    AddUndoPoint(false);
    // Keeps the grid from following each change while the data module walks the valves; the
    // controls return even if the run throws.
    TControlsOff off(cdsBaseClone);
    fVDB->RoundCV();
}
