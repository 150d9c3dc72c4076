// The record commands of the safety-valve database editor's window:
// manufacturers through the manufacturer dialog, series through the series
// dialog with their materials, deleting series and valves, and the
// nominal-diameter and pressure-class lists. Each records one undo step;
// deleting manufacturers, emptying series and the flags are the device
// editors' own.
#include "editors/SafetyValveDbEditor/fMainSafetyValveDbEditor.h"

#include "base/controls/DBGridModel.h"
#include "base/controls/YRKExtCtrlsDataSet.h"
#include "base/declarations/MathUtil.h"
#include "base/forms/FormProgressLink.h"
#include "base/forms/YRKComCtrls.h"
#include "base/rtl/DBClient.h"
#include "base/rtl/DBCommon.h"
#include "base/rtl/Exceptions.h"
#include "base/rtl/Translate.h"
#include "core/database/DMSiVDB.h"
#include "core/database/UDBInterface.h"
#include "core/framework/CompCalcLinkModules.h"
#include "core/framework/CompCalcLinkParameters.h"
#include "editors/SafetyValveDbEditor/fEditMaterialList.h"
#include "editors/SafetyValveDbEditor/fShowAllFunctions.h"
#include "editors/SafetyValveDbEditor/fSiValve.h"
#include "modules/regression/SCMRegression.h"
#include "modules/regression/regressi.h"
#include "editors/frame/UDbEditorFrame.h"
#include "modules/safetyvalves/DMSIVDatabaseMerger.h"
#include "modules/safetyvalves/DMSiV.h"
#include "modules/safetyvalves/SIVDBConversion.h"
#include "modules/safetyvalves/UDBSafetyValvesInterface.h"
#include "modules/safetyvalves/fEditSiVSeries.h"
#include "modules/safetyvalves/fNewDNSiV.h"
#include "modules/safetyvalves/fNewPNSiV.h"
#include "editors/shared/fDBImportDialog.h"
#include "shared/forms/FEditManufacturer.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QFileDialog>
#include <QFileInfo>
#include <QScopeGuard>
#include <QSet>

namespace {

// Reads the literal as Latin-1, one character per byte, so the German keys in this file are
// spelled with ae, oe and ue and stay plain ASCII.
QString T(const char* Text) {
    return Rtl::Translate(QString::fromLatin1(Text));
}

// The process's open database, fetched anew at each call. The second database, which the transfers
// read from, is aDMSIVDB().
TDataModuleSIVDB* SIVDB() {
    return DMSiVDB::DataModuleSIVDB();
}

// Reads an id from the current row; a closed or empty dataset and a null field all give -1, which
// callers treat as "nothing chosen".
int CurrentInt(TDataSet* DataSet, const char* Field) {
    if (!DataSet->Active() || DataSet->IsEmpty()) return -1;
    const TField* f = DataSet->FieldByName(QLatin1String(Field));
    return f->IsNull() ? -1 : f->AsInteger();
}

// Puts a table's filter back as it was when the scope began.
class TKeepFilter {
public:
    // Notes the expression and the on/off flag as they are now, so the object has to be made
    // before the code that refilters the table, and the table has to outlive it.
    explicit TKeepFilter(TClientDataSet* Table)
        : fTable(Table), fFilter(Table->Filter()), fFiltered(Table->Filtered()) {}
    // The filter is switched off first, so the old expression comes back without being applied
    // under the wrong flag. Errors are swallowed because an exception leaving a destructor ends
    // the program.
    ~TKeepFilter() {
        try {
            fTable->SetFiltered(false);
            fTable->SetFilter(fFilter);
            fTable->SetFiltered(fFiltered);
        } catch (...) {
        }
    }
    // Not copyable: each copy would put the filter back at its own end of scope, perhaps in the
    // middle of someone else's work.
    TKeepFilter(const TKeepFilter&) = delete;
    TKeepFilter& operator=(const TKeepFilter&) = delete;

private:
    TClientDataSet* fTable;
    QString fFilter;
    bool fFiltered;
};

} // namespace

// Has to run once, after the shared window has connected its handlers. Passing nullptr as the slot
// drops every connection from the action to this window, so the old handlers go before the new
// ones come. Actions such as ActionNewSeries are connected without a disconnect, so a second run
// would make their handlers fire twice.
void TFormMainSIVExplorer::ConnectRecordCommands() {
    // The device editors' dialogs edit other records: these commands are
    // this window's own. Deleting manufacturers and the valves of a series
    // and the flags stay those of the shared window.
    for (QAction* a :
         {ActionNewManufacturer, ActionEditManufacturer, ActionDeleteSeries,
          ActionDeleteProtectedSeries, ActionChangeSeriesProtection, ActionProtectManufacturer,
          ActionUnprotectManufacturer, ActionEditDN, ActionEditPN})
        QObject::disconnect(a, &QAction::triggered, this, nullptr);
    // The lambda swallows the checked argument of triggered, so plain member functions without
    // parameters fit. With this as context, the connections end with the window.
    const auto on = [this](QAction* A, void (TFormMainSIVExplorer::*Handler)()) {
        connect(A, &QAction::triggered, this, [this, Handler] { (this->*Handler)(); });
    };
    using F = TFormMainSIVExplorer;
    on(ActionNewManufacturer, &F::ActionNewManufacturerExecute);
    on(ActionEditManufacturer, &F::ActionEditManufacturerExecute);
    on(ActionNewSeries, &F::ActionNewSeriesExecute);
    on(ActionEditSeries, &F::ActionEditSeriesExecute);
    on(ActionDeleteSeries, &F::ActionDeleteSeriesExecute);
    on(ActionDeleteValve, &F::ActionDeleteValveExecute);
    on(ActionShowCurves, &F::ActionShowCurvesExecute);
    on(ActionNewValve, &F::ActionNewValveExecute);
    on(ActionEditValve, &F::ActionEditValveExecute);
    on(ActionCopyValve, &F::ActionCopyValveExecute);
    on(ActionEditDN, &F::ActionEditDNExecute);
    on(ActionEditPN, &F::ActionEditPNExecute);
    on(ActionEditMaterialList, &F::ActionEditMaterialListExecute);
    on(ActionCalcNewCurves, &F::ActionCalcNewCurvesExecute);
    // The transfer commands also carry handlers of the shared window. Without this disconnect one
    // click would run both the old transfer and the one connected below.
    for (QAction* a : {ActionImportModifiedDB, ActionImportDB, ActionMergeDB, ActionExportDAF})
        QObject::disconnect(a, &QAction::triggered, this, nullptr);
    on(ActionImportModifiedDB, &F::ActionImportModifiedDBExecute);
    // Import and merge share one routine and differ only in MergeModus. Both pass Automatic as
    // false, so the user ticks the series in the dialog.
    connect(ActionImportDB, &QAction::triggered, this, [this] { DoImportDBExecute(false, false); });
    connect(ActionMergeDB, &QAction::triggered, this, [this] { DoImportDBExecute(true, false); });
    on(ActionExportDAF, &F::ActionExportDBExecute);
    for (QAction* a : {ActionImportExcel, ActionDBToExcel, ActionExportSeriesToExcel,
                       ActionExportManufacturerToExcel})
        QObject::disconnect(a, &QAction::triggered, this, nullptr);
    on(ActionImportExcel, &F::ActionImportExcelDBExecute);
    // With both flags off the series are ticked in the dialog; the two commands below skip it and
    // take the chosen series or the chosen manufacturer's series.
    connect(ActionDBToExcel, &QAction::triggered, this, [this] { ExportToSpreadsheet(false, false); });
    connect(ActionExportSeriesToExcel, &QAction::triggered, this,
            [this] { ExportToSpreadsheet(true, false); });
    connect(ActionExportManufacturerToExcel, &QAction::triggered, this,
            [this] { ExportToSpreadsheet(false, true); });
}

// Gives a cursor of its own on the material assignments, narrowed to one series, with both
// material names looked up by MaterialId. When the assignment table is closed, the dataset comes
// back closed too. The caller owns the result.
std::unique_ptr<TClientDataSet> TFormMainSIVExplorer::NewMaterialsOfSeries(int SeriesId) {
    TDataModuleSIVDB* db = SIVDB();
    auto materials = std::make_unique<TClientDataSet>();
    materials->SetName(QStringLiteral("MatCrossClone"));
    for (const char* name : {"GermanName", "EnglishName"})
        materials->AddLookupField(QLatin1String(name), ftWideString, 40,
                                  QStringLiteral("MaterialId"), db->SIVMaterial,
                                  QStringLiteral("MaterialId"), QLatin1String(name));
    if (!db->SIVMatCross->Active()) return materials;
    // Cloned with reset, so a filter standing on SIVMatCross is not taken over. The clone shares
    // the table's rows: what a dialog changes through it is changed in the database.
    materials->CloneCursor(db->SIVMatCross, true);
    materials->SetFilter(QStringLiteral("SeriesID=") + QString::number(SeriesId));
    materials->SetFiltered(true);
    return materials;
}

// Rebuilds the selection after a series dialog. Both ids are read before anything is selected,
// because selecting a manufacturer changes which rows SeriesClone shows.
void TFormMainSIVExplorer::SelectCurrentSeries() {
    const int series = CurrentInt(SeriesClone, "SeriesID");
    int manufacturer = CurrentInt(SeriesClone, "ManufacturerID");
    // A manufacturer without series (a new one cancelled) stays chosen.
    if (manufacturer < 0) manufacturer = ManufacturerId();
    // Every dependent filter anew, also for the same manufacturer.
    SelectManufacturer(-1);
    SelectManufacturer(manufacturer);
    // The series is looked up again among the manufacturer's rows; if it is gone, for instance a
    // new one undone after a cancel, only the manufacturer stays chosen.
    if (series >= 0 && SeriesClone->Locate(QStringLiteral("SeriesID"), series))
        SelectSeries(series);
    LocateTreeNode();
    SeriesGridModel->Refresh();
}

// ---- Manufacturers ----

void TFormMainSIVExplorer::ActionNewManufacturerExecute() {
    if (!ManufacturerClone->Active() || CdsReadOnly()) return;
    TFormEditManufacturer form(this);
    // The state is remembered before the form or the code below touches a row, and it becomes an
    // undo step only once the dialog is accepted. Remembered later, the step would already contain
    // the inserted row.
    RememberDialogUndoPoint();
    form.Init(ManufacturerClone);
    const QString name = T("Neuer Hersteller");
    // A manufacturer of that name is edited rather than made a second time.
    if (SIVDB()->ManufacturerAlreadyExists(name) &&
        ManufacturerClone->Locate(QStringLiteral("ManufacturerName"), name, {loCaseInsensitive})) {
        // The Locate in the condition has also moved the clone to the row found, so this edits the
        // existing manufacturer.
        ManufacturerClone->Edit();
    } else {
        ManufacturerClone->Insert();
        ManufacturerClone->FieldByName(QStringLiteral("ManufacturerName"))->SetAsString(name);
        // The value is stored unchanged as the id of the new row, so GetMaxManufacturerID has to
        // deliver a number that is still free.
        ManufacturerClone->FieldByName(QStringLiteral("ManufacturerID"))
            ->SetAsInteger(SIVDB()->GetMaxManufacturerID());
    }
    if (ExecuteDialog(form) == QDialog::Accepted)
        TakeDialogUndoPoint(true);
    else
        form.UndoChanges();
    // Read only after the dialog, because a cancel may have taken the inserted row away; the row
    // then current is selected, or none with -1. Going through -1 makes the selection take effect
    // even when the id is the one chosen before.
    const int id = CurrentInt(ManufacturerClone, "ManufacturerID");
    SelectManufacturer(-1);
    SelectManufacturer(id);
    LocateTreeNode();
}

// Opens the dialog on the chosen manufacturer. The form works on the current row of
// ManufacturerClone, so the Locate has to succeed first; otherwise another manufacturer would be
// edited.
void TFormMainSIVExplorer::ActionEditManufacturerExecute() {
    if (!ManufacturerClone->Active() || ManufacturerId() < 0 || CdsReadOnly()) return;
    if (!ManufacturerClone->Locate(QStringLiteral("ManufacturerID"), ManufacturerId())) return;
    TFormEditManufacturer form(this);
    RememberDialogUndoPoint();
    form.Init(ManufacturerClone);
    if (ExecuteDialog(form) == QDialog::Accepted)
        TakeDialogUndoPoint(true);
    else
        form.UndoChanges();
    const int id = CurrentInt(ManufacturerClone, "ManufacturerID");
    SelectManufacturer(-1);
    SelectManufacturer(id);
    LocateTreeNode();
}

// ---- Series ----

void TFormMainSIVExplorer::ActionNewSeriesExecute() {
    // A new series needs a chosen manufacturer, since its id goes into the row and also limits the
    // search for a series already carrying the default name.
    if (!SeriesClone->Active() || ManufacturerId() < 0 || CdsReadOnly()) return;
    TFormEditSiVSeries form(this);
    RememberDialogUndoPoint();
    const QString name = T("Neue Baureihe");
    form.setWindowTitle(name);
    // Searches only among the chosen manufacturer's series, so two manufacturers can each have one
    // called "Neue Baureihe". The result is -1 when there is none.
    const int existing = SIVDB()->SeriesAlreadyExists(ManufacturerId(), name);
    int id = existing;
    if (existing == -1) {
        // The id is fixed before the dialog opens because the material list below is filtered by
        // it. It is used as returned, so it has to be free.
        id = SIVDB()->GetMaxSeriesID();
        SeriesClone->Insert();
        SeriesClone->FieldByName(QStringLiteral("SeriesName"))->SetAsString(name);
        SeriesClone->FieldByName(QStringLiteral("SeriesID"))->SetAsInteger(id);
        SeriesClone->FieldByName(QStringLiteral("ManufacturerID"))->SetAsInteger(ManufacturerId());
        SeriesClone->FieldByName(QStringLiteral("StandardId"))->SetAsInteger(1);
    } else {
        SeriesClone->Locate(QStringLiteral("SeriesID"), existing);
    }
    const std::unique_ptr<TClientDataSet> materials = NewMaterialsOfSeries(id);
    form.Init(SeriesClone, materials.get());
    // The standard of a new series is chosen here, and only here.
    form.LookupStandard()->setEnabled(true);
    // After a cancel the form takes its changes back first, then the selection is rebuilt from the
    // row that is left. After OK the undo step is taken before the selection moves.
    const bool ok = ExecuteDialog(form) == QDialog::Accepted;
    if (!ok) form.UndoChanges();
    if (ok) TakeDialogUndoPoint(true);
    SelectCurrentSeries();
}

// Runs in a read-only database as well: the form is then opened for reading instead of being
// refused.
void TFormMainSIVExplorer::ActionEditSeriesExecute() {
    if (!SeriesClone->Active() || SeriesId() < 0) return;
    LocateTreeNode();
    if (!SeriesClone->Locate(QStringLiteral("SeriesID"), SeriesId())) return;
    TFormEditSiVSeries form(this);
    RememberDialogUndoPoint();
    const std::unique_ptr<TClientDataSet> materials = NewMaterialsOfSeries(SeriesId());
    form.Init(SeriesClone, materials.get());
    // Outside maker mode a series holding a maker valve is only shown.
    bool makerValve = false;
    // In maker mode the valves are not examined at all, so only a read-only database can lock the
    // form.
    if (!ParKelvo()) {
        TClientDataSet valves;
        // Cloned without reset, so the clone keeps DeviceClone's filter and the loop sees the
        // valves of the chosen series, while the grid's own cursor stays where it is.
        valves.CloneCursor(DeviceClone, false);
        for (valves.First(); !valves.Eof() && !makerValve; valves.Next())
            makerValve = valves.FieldByName(QStringLiteral("Flag"))->AsString() != u"U";
    }
    // Each flag other than "U", an empty one included, counts as a maker valve. With the flags
    // "U", "U" and "" the third valve locks the form; with "U" and "U" it stays editable.
    form.SetOnlyRead(makerValve || CdsReadOnly());
    const bool ok = ExecuteDialog(form) == QDialog::Accepted;
    if (!ok) form.UndoChanges();
    if (ok) TakeDialogUndoPoint(true);
    SelectCurrentSeries();
}

// Empties the series first and then removes it. Whether there are valves, only materials or
// neither decides who asks and who records the undo step.
void TFormMainSIVExplorer::ActionDeleteSeriesExecute() {
    if (!SeriesClone->Active() || SeriesId() < 0 || CdsReadOnly()) return;
    if (!DeviceClone->IsEmpty()) {
        // Asks; a series whose valves stay stays too.
        ActionDeleteValveOfSeriesExecute();
    } else {
        // A series without valves may still have material assignments. With none of those either,
        // nothing is asked, and the undo step is taken here because the shared delete routine,
        // which would otherwise run, is skipped.
        const std::unique_ptr<TClientDataSet> materials = NewMaterialsOfSeries(SeriesId());
        if (materials->IsEmpty())
            SetUndoPoint(true);
        else if (!ActionDeleteValveOfSeriesExecute())
            // Answered No: the series keeps its materials, and so stays.
            return;
    }
    // Also reached after a No to deleting the valves; the series then still has them and is not
    // removed. The tree is rebuilt in either case.
    DeleteSeriesIfEmpty();
    BuildSeriesTree();
}

// ---- Valves ----

void TFormMainSIVExplorer::ActionDeleteValveExecute() {
    if (!DeviceClone->Active() || DeviceClone->IsEmpty() || CdsReadOnly()) return;
    const int valve = CurrentInt(DeviceClone, "ValveId");
    if (valve < 0) return;
    // Only an explicit Yes goes on; closing the box counts as No.
    if (YRKComCtrls::YRKMessageDlg(T("Soll das Ventil geloescht werden?"), mtConfirmation,
                                   {mbYes, mbNo}, 0) != mrYes)
        return;
    // Comes after the question, so a No leaves no empty undo step, and before the deletion, so the
    // step holds the valve with its curves.
    SetUndoPoint(false);
    // Deletes through the database module and not through the grid's clone. The clone shares the
    // same rows, so refreshing the grid and counting again is enough to show the result.
    SIVDB()->DeleteValveAndCurves(valve);
    DeviceGridModel->Refresh();
    SetStatusText(1, Rtl::Format(T("Ventile: %d"), {DeviceClone->RecordCount()}));
}

// ---- Size lists ----

void TFormMainSIVExplorer::ActionEditDNExecute() {
    if (CdsReadOnly()) return;
    RememberDialogUndoPoint();
    // Declared before the form and therefore destroyed after it: whatever filter the dialog leaves
    // on the diameter table is undone last.
    const TKeepFilter keep(SIVDB()->SIVDNTable);
    TFormNewDNSiV form(this);
    form.SetParKelvo(ParKelvo());
    form.SetEditFromValveDbEditor(true);
    // The list opens on the standard of the chosen series, with 1 as the fallback, the same
    // standard a new series starts with.
    form.SetStandardID(SeriesInt(QStringLiteral("StandardId"), 1));
    if (ExecuteDialog(form) == QDialog::Accepted)
        TakeDialogUndoPoint(true);
    else
        form.UndoChanges();
}

// Works like the diameter command, but on the pressure classes: the table's filter is kept around
// the form, and a cancel is undone by the form itself.
void TFormMainSIVExplorer::ActionEditPNExecute() {
    if (CdsReadOnly()) return;
    RememberDialogUndoPoint();
    const TKeepFilter keep(SIVDB()->SIVPNTable);
    TFormNewPNSiV form(this);
    form.SetParKelvo(ParKelvo());
    form.SetEditFromValveDbEditor(true);
    form.SetPNStandardID(SeriesInt(QStringLiteral("StandardId"), 1));
    if (ExecuteDialog(form) == QDialog::Accepted)
        TakeDialogUndoPoint(true);
    else
        form.UndoChanges();
}

void TFormMainSIVExplorer::ActionEditMaterialListExecute() {
    if (CdsReadOnly()) return;
    RememberDialogUndoPoint();
    TClientDataSet* assignments = SIVDB()->SIVMatCross;
    // Only the flag is remembered, since the expression itself is not touched here. Switching the
    // flag back on brings the former filter back with its text.
    const bool filtered = assignments->Filtered();
    // The editor sees every assignment of the database, not only those of
    // the chosen series.
    const auto restore = qScopeGuard([assignments, filtered] {
        try {
            assignments->SetFiltered(filtered);
        } catch (...) {
        }
    });
    TFormEditMaterialList form(this);
    form.SetParKelvo(ParKelvo());
    assignments->SetFiltered(false);
    if (ExecuteDialog(form) == QDialog::Accepted) TakeDialogUndoPoint(false);
}

// ---- Curves ----

void TFormMainSIVExplorer::NewCurveAxes(teAWs2 Kind, TCalcModule* Owner, TCalcParameter*& x,
                                        TCalcParameter*& y) {
    // Both outputs are cleared first, so for aw2Undef the caller gets two null pointers and not
    // whatever the variables held before.
    x = y = nullptr;
    if (Kind == aw2Undef) return;
    // Two independent choices: lift decides the x axis, liquid the y axis. For aw2hGas that gives
    // "h/d0" against "aW,G", for aw2pLiq "pb/p0" against "aW,L".
    const bool lift = Kind == aw2hLiq || Kind == aw2hGas;
    const bool liquid = Kind == aw2hLiq || Kind == aw2pLiq;
    auto* px = new tVarQuantityParameter(Owner);
    px->SetCalcQuantity(qFixedPortion);
    px->SetCaption(T(lift ? "Hubbegrenzung" : "Druckverhaeltnis"));
    px->SetShortCaption(lift ? QStringLiteral("h/d0") : QStringLiteral("pb/p0"));
    auto* py = new tVarQuantityParameter(Owner);
    py->SetCalcQuantity(qFixedPortion);
    py->SetCaption(T("Ausflussziffer"));
    py->SetShortCaption(liquid ? QStringLiteral("aW,L") : QStringLiteral("aW,G"));
    x = px;
    y = py;
}

int TFormMainSIVExplorer::ShowValveCurves(TFormShowAllFunctions& Window,
                                          const tSIVDescription2& Valve) {
    // Owner of the axis parameters made in the loop; it lives until all curves have been handed to
    // the window.
    TCalcModuleDummy axes;
    int drawn = 0;
    // Liquid lift, gas lift, liquid and gas pressure ratio, the missing ones skipped.
    for (const teAWs2 kind : {aw2hLiq, aw2hGas, aw2pLiq, aw2pGas}) {
        const tAlphaWFunctionDescription2* curve = Valve.GetAlphaWFunction(kind);
        // A kind the valve does not have comes back as null, and one it has may still be invalid;
        // neither uses up a number.
        if (!curve || !curve->Valid()) continue;
        TCalcParameter* x = nullptr;
        TCalcParameter* y = nullptr;
        NewCurveAxes(kind, &axes, x, y);
        // The number passed is the count before the increment, so the curves are numbered from 0
        // without gaps. With only the two gas curves valid, gas lift gets 0, gas pressure ratio
        // gets 1, and 2 is returned.
        Window.Init(Valve.GetSIVValveName(), drawn++, curve, x, y, 2);
    }
    return drawn;
}

void TFormMainSIVExplorer::ActionShowCurvesExecute() {
    // There is no read-only check, because nothing is written: the valve is read into a
    // description of its own and drawn from that.
    if (!DeviceClone->Active() || DeviceClone->IsEmpty()) return;
    const int valve = CurrentInt(DeviceClone, "ValveId");
    TDataModuleSIVDB* db = SIVDB();
    tSIVDescription2 description;
    {
        // The lookup leaves its filters on the tables; the window's clones
        // and every other reader find them as they were.
        const TKeepFilter makers(db->SIVManufacturer);
        const TKeepFilter series(db->SIVSerie);
        const TKeepFilter materials(db->SIVMatCross);
        const TKeepFilter valves(db->SIVValve);
        const TKeepFilter curves(db->SIVCurve);
        description.LocateSIV(ManufacturerId(), SeriesId(), valve, -1, QString(), QString(),
                              QString(), QString(), false);
    }
    // Opened only after the block above has ended, so the tables already have their own filters
    // back while the window is shown.
    TFormShowAllFunctions window(this);
    window.setWindowTitle(T("Alle Kurven anzeigen"));
    // The number of drawn curves is not used: for a valve without valid curves the window still
    // opens, only empty.
    ShowValveCurves(window, description);
    ExecuteDialog(window);
}

// ---- The valve editor ----

bool TFormMainSIVExplorer::RunValveEditor(int ValveId, bool Copy, bool MakerValve) {
    // Shared by new, edit and copy. It opens the editor modally and reports whether it was
    // accepted; undo step, selection and grid are left to ValvesChanged. The form is declared
    // after the kept filters, so it is gone before they are put back.
    TDataModuleSIVDB* db = SIVDB();
    // The editor's lookup leaves its filters on the tables, and storing
    // writes into the current series under its standard.
    const TKeepFilter makers(db->SIVManufacturer);
    const TKeepFilter series(db->SIVSerie);
    const TKeepFilter materials(db->SIVMatCross);
    const TKeepFilter valves(db->SIVValve);
    const TKeepFilter curves(db->SIVCurve);
    db->FluvonStandard->Locate(QStringLiteral("StandardId"),
                               SeriesInt(QStringLiteral("StandardId"), 1));
    TFormEditSIValve form(this);
    form.SetParKelvo(ParKelvo());
    // Set before Init loads the valve. ActionEditValveExecute passes true for a maker valve and
    // also for any valve of a read-only database, so the flag stands for both cases here.
    if (MakerValve) form.SetValveByKelvo(true);
    form.Init(ManufacturerId(), SeriesId(), ValveId, DeviceClone, Copy);
    const bool ok = ExecuteDialog(form) == QDialog::Accepted;
    if (!ok) form.UndoChanges();
    return ok;
}

// The common end of the three valve commands. It relies on RememberSelection and
// RememberDialogUndoPoint having been called before the editor opened. Selection, grid and count
// are renewed after a cancel too, since the editor may have moved the cursors.
void TFormMainSIVExplorer::ValvesChanged(bool Ok) {
    if (Ok) TakeDialogUndoPoint(false);
    RestoreSelection();
    DeviceGridModel->Refresh();
    SetStatusText(1, Rtl::Format(T("Ventile: %d"), {DeviceClone->RecordCount()}));
}

void TFormMainSIVExplorer::ActionNewValveExecute() {
    // Unlike editing, this first puts an almost empty row into the table and then lets the editor
    // fill it, so a cancel has to clean that row up.
    if (!DeviceClone->Active() || SeriesId() < 0 || CdsReadOnly()) return;
    RememberSelection();
    RememberDialogUndoPoint();
    LocateTreeNode();
    // Kept in a variable because the row is found again by this id after the editor, wherever
    // DeviceClone stands by then.
    const int id = SIVDB()->GetMaxValveID();
    try {
        // The row is posted, not just begun, before the editor opens, so that it can be found in
        // the table by its id.
        DeviceClone->Append();
        DeviceClone->FieldByName(QStringLiteral("ValveId"))->SetAsInteger(id);
        DeviceClone->FieldByName(QStringLiteral("SeriesID"))->SetAsInteger(SeriesId());
        DeviceClone->Post();
    } catch (...) {
        // A failed Append or Post must not leave the clone in insert state, where later commands
        // would trip over it. The error is passed on, and the editor is never opened.
        DeviceClone->Cancel();
        SeriesClone->Cancel();
        throw;
    }
    const bool ok = RunValveEditor(id, false, false);
    if (!ok) {
        // Nothing was stored: the row made for the editor goes again.
        TClientDataSet rows;
        // Uses a cursor without filters on the whole valve table, so the row is found whatever
        // DeviceClone shows after the editor. A row that is already gone is simply not found.
        rows.CloneCursor(SIVDB()->SIVValve, true);
        if (rows.Locate(QStringLiteral("ValveId"), id)) rows.Delete();
    }
    ValvesChanged(ok);
}

void TFormMainSIVExplorer::ActionEditValveExecute() {
    if (!DeviceClone->Active() || DeviceClone->IsEmpty()) return;
    const int id = CurrentInt(DeviceClone, "ValveId");
    RememberSelection();
    RememberDialogUndoPoint();
    // Ownership is decided by the flag alone: only "U" is a user valve, and a missing flag counts
    // as a maker's.
    const bool maker = DeviceClone->FieldByName(QStringLiteral("Flag"))->AsString() != u"U";
    ValvesChanged(RunValveEditor(id, false, maker || CdsReadOnly()));
}

// No row is made beforehand, unlike for a new valve: the editor gets the source valve's id and the
// Copy flag, so a cancel leaves no row to remove here.
void TFormMainSIVExplorer::ActionCopyValveExecute() {
    if (!DeviceClone->Active() || DeviceClone->IsEmpty() || CdsReadOnly()) return;
    const int id = CurrentInt(DeviceClone, "ValveId");
    RememberSelection();
    RememberDialogUndoPoint();
    // A copy is the user's to change, also of a maker valve.
    ValvesChanged(RunValveEditor(id, true, false));
}

// ---- Curve recomputation ----

void TFormMainSIVExplorer::RecalculateCurve(TDataSet& Curves, TClientDataSet& Points) {
    // Runs in three stages: collect the points, fit them, then write the row. Everything that can
    // fail in the fit lies before Curves.Edit, which is why an error leaves the row as it was.
    const int curveId = Curves.FieldByName(QStringLiteral("CurveID"))->AsInteger();
    const TField* curveType = Curves.FieldByName(QStringLiteral("CurveTypeID"));
    // Besides testing for points, this places Points on the curve's first row, where the reading
    // starts. It needs the order by CurveId: the rows of one curve then follow each other without
    // a gap.
    if (!Points.Locate(QStringLiteral("CurveId"), curveId)) return;
    TSCMRegression r;
    r.SetSuppressAutosave(true);
    r.SetUseHistory(false);
    TField* fCurve = Points.FieldByName(QStringLiteral("CurveId"));
    TField* fx = Points.FieldByName(QStringLiteral("x"));
    TField* fy = Points.FieldByName(QStringLiteral("y"));
    // The range starts at the x of the first point and is widened further down only by points the
    // regression has taken. With x = 0.2, 0.5 and 0.4, the 0.5 refused, the range set is 0.2 to
    // 0.4.
    double xMin = fx->AsFloat();
    double xMax = xMin;
    r.SetActive(true);
    r.Storno();
    {
        // The range is set and the fit run also when a point fails.
        const auto close = qScopeGuard([&] {
            // The order matters: the limits are set while the edit is still open, and the two
            // closing calls undo StartEdit and BeginSetValues in reverse order.
            r.maxX()->SetValue(xMax);
            r.minX()->SetValue(xMin);
            r.EndEdit();
            r.EndSetValues();
        });
        r.BeginSetValues();
        r.StartEdit();
        // A ratio of pressures is never fitted over a logarithmic y.
        r.PreventYAxisLog()->SetChecked(!curveType->IsNull() && curveType->AsInteger() == 7);
        r.Automatic()->SetChecked(true);
        r.InputOf()->SetSwitchStatus(ioMeasuredValues);
        // Stops at the first row of another curve, which is enough because the rows are ordered by
        // curve.
        for (; !Points.Eof() && !fCurve->IsNull() && fCurve->AsInteger() == curveId; Points.Next()) {
            try {
                const double x = fx->AsFloat();
                r.AddMeasuredValue(x, fy->AsFloat());
                // Comes after AddMeasuredValue on purpose: if that throws, the range is not
                // stretched to a point the fit does not contain.
                xMin = std::min(xMin, x);
                xMax = std::max(xMax, x);
            } catch (const Exception&) {
                // a point that cannot be read or taken is left out
            }
        }
    }
    // Results may be read only from here on, because the fit runs when the scope above closes.
    const Extended fitted = r.Level()->GetValue();
    int32_t level = 0;
    // Turns the regression's type and level into the stored function type and also sets level,
    // which the coefficients below depend on. An unavailable level is passed as 0 and never
    // converted to an integer.
    const int32_t functionType = tSIVDBConversion::FunctionTypeOf(
        r.RegressionType()->GetSwitchStatus(), MathUtil::IsAvail(fitted) ? int32_t(fitted) : 0,
        level);
    // Values that could not be computed become a null in the row, so they cannot be mistaken for a
    // real 0.
    const auto available = [](Extended V) {
        return MathUtil::IsAvail(V) ? QVariant(double(V)) : QVariant();
    };
    // All values are collected before the row is opened for editing, so an error while reading the
    // regression cannot leave a half-filled row. The curve name is emptied in the same step.
    std::vector<std::pair<QString, QVariant>> values{
        {QStringLiteral("FunctionTypeID"), functionType},
        {QStringLiteral("Curvename"), QVariant()},
        {QStringLiteral("Tmin"), available(r.minX()->GetValue())},
        {QStringLiteral("Tmax"), available(r.maxX()->GetValue())}};
    // All ten coefficients are written each time, so none of the former fit survives. With level
    // 3, K0 to K3 come from the fit and K4 to K9 become 0; an unavailable coefficient is stored as
    // 0 as well.
    for (int k = 0; k < 10; ++k) {
        const Extended v = k > level ? Extended(0) : r.k(k)->GetValue();
        values.emplace_back(QStringLiteral("K%1").arg(k), MathUtil::IsAvail(v) ? double(v) : 0.0);
    }
    values.emplace_back(QStringLiteral("PolyLevel"), level);
    values.emplace_back(QStringLiteral("Ylog"), r.yAxisLog()->GetChecked());
    values.emplace_back(QStringLiteral("MeanError"), available(r.AvDeviation()->GetValue()));
    values.emplace_back(QStringLiteral("MaxError"), available(r.MaxDeviation()->GetValue()));
    // The row is written as a whole: if one field or the Post fails, Cancel drops the others too,
    // and the caller gets the error.
    Curves.Edit();
    try {
        for (const auto& [name, value] : values)
            Curves.FieldByName(name)->SetValue(value);
        Curves.Post();
    } catch (...) {
        Curves.Cancel();
        throw;
    }
}

void TFormMainSIVExplorer::ActionCalcNewCurvesExecute() {
    if (CdsReadOnly()) return;
    if (YRKComCtrls::YRKMessageDlg(T("Alle Kurven des Herstellers neu berechnen?"), mtConfirmation,
                                   {mbYes, mbNo}, 0) == mrNo)
        return;
    // One step for the whole run, taken before the first curve is changed; undo therefore takes
    // back a cancelled or failed run as well.
    SetUndoPoint(false);
    TDataModuleSIVDB* db = SIVDB();
    const int manufacturer = CurrentInt(ManufacturerClone, "ManufacturerID");
    FormProgressLink::IProgress& progress = FormProgressLink::Progress();
    progress.Reset(false, T("Kurven neu berechnen"));
    progress.SetShowCancelButton(true);
    progress.Show();
    // Closes the progress window on every way out, including the return just below and an error.
    const auto closeProgress = qScopeGuard([&progress] { progress.Close(); });
    if (manufacturer <= 0) return;
    // Own cursors: the tables' filters and orders stay as every other
    // reader set them.
    TClientDataSet series, curves, points;
    series.CloneCursor(db->SIVSerie, true);
    series.SetFilter(QStringLiteral("ManufacturerID=") + QString::number(manufacturer));
    series.SetFiltered(true);
    curves.CloneCursor(db->SIVCurve, true);
    points.CloneCursor(db->SIVCPoints, true);
    // RecalculateCurve depends on this order, since it reads a curve's points as one unbroken run
    // of rows.
    points.SetIndexFieldNames(QStringLiteral("CurveId"));
    // Both counts serve only the progress. They are used as divisors inside the loops, which do
    // not run when there is no series or no curve, so a count of 0 never divides.
    const int seriesCount = series.RecordCount();
    bool canceled = false;
    try {
        int i = 0;
        for (series.First(); !series.Eof() && !canceled; series.Next(), ++i) {
            // Switched off while the expression changes and on again afterwards, so the curves of
            // the former series are never counted or walked.
            curves.SetFiltered(false);
            curves.SetFilter(QStringLiteral("SeriesID=") +
                             QString::number(series.FieldByName(QStringLiteral("SeriesID"))->AsInteger()));
            curves.SetFiltered(true);
            const int curveCount = curves.RecordCount();
            int j = 0;
            for (curves.First(); !curves.Eof() && !canceled; curves.Next(), ++j) {
                RecalculateCurve(curves, points);
                // Lets the window handle the click on Cancel; without it the button would not
                // react during the run. The cancel takes effect after the curve in hand, whose
                // result is already stored.
                QApplication::processEvents();
                canceled = progress.Canceled();
                // Each series gets an equal share, split evenly among its curves. With 4 series,
                // the second one (i = 1) having 5 curves and its second curve (j = 1) just done,
                // that is 1/4 + 2/20 = 0.35.
                progress.SetProgress(Extended(i) / seriesCount +
                                     Extended(j + 1) / (Extended(curveCount) * seriesCount));
            }
        }
    } catch (const std::exception& e) {
        // The curves done before stay; the undo step takes them back.
        YRKComCtrls::YRKMessageDlg(QString::fromUtf8(e.what()), mtError, {mbOK}, 0);
    }
    DeviceGridModel->Refresh();
}

// ---- Exchange folders ----

void TFormMainSIVExplorer::WriteImportTree(const std::vector<TTreeRow>& Rows) {
    // Works in two passes: first each series goes in with its manufacturer's name in Parent, then
    // one row per manufacturer is added and the name in Parent is replaced by that row's id. An
    // empty Parent therefore marks a manufacturer.
    TClientDataSet* tree = TreeCDS;
    tree->EmptyDataSet();
    // The largest id in use. Series and manufacturers share the SeriesID column, so new
    // manufacturer rows have to be numbered above all series.
    int highest = 1;
    for (const TTreeRow& r : Rows) {
        tree->Append();
        tree->FieldByName(QStringLiteral("SeriesID"))->SetAsInteger(r.Id);
        tree->FieldByName(QStringLiteral("SeriesName"))->SetAsString(r.Name);
        tree->FieldByName(QStringLiteral("Parent"))->SetAsString(r.Manufacturer);
        tree->FieldByName(QStringLiteral("Import"))->SetAsBoolean(false);
        tree->Post();
        highest = std::max(highest, r.Id);
    }
    // A row per manufacturer above every series id; its series name it by id.
    for (const TTreeRow& r : Rows) {
        TClientDataSet rows;
        rows.CloneCursor(tree, true);
        bool known = false;
        // Looks for a manufacturer row already made for an earlier series of the same name; only
        // the first series of a manufacturer adds one.
        for (rows.First(); !rows.Eof() && !known; rows.Next())
            known = rows.FieldByName(QStringLiteral("Parent"))->AsString().isEmpty() &&
                    rows.FieldByName(QStringLiteral("SeriesName"))->AsString() == r.Manufacturer;
        if (known) continue;
        // With series 3 and 7 of one manufacturer and 5 of another, the manufacturers get 8 and 9;
        // Parent then reads "8" for 3 and 7 and "9" for 5.
        const int id = ++highest;
        tree->Append();
        tree->FieldByName(QStringLiteral("SeriesID"))->SetAsInteger(id);
        tree->FieldByName(QStringLiteral("SeriesName"))->SetAsString(r.Manufacturer);
        tree->FieldByName(QStringLiteral("Import"))->SetAsBoolean(false);
        tree->Post();
        // Walks a second cursor over the same rows, so the appended row stays current in the tree
        // while the series are changed. Names are compared without regard to case.
        for (rows.First(); !rows.Eof(); rows.Next()) {
            TField* parent = rows.FieldByName(QStringLiteral("Parent"));
            if (parent->AsString().compare(r.Manufacturer, Qt::CaseInsensitive) != 0) continue;
            rows.Edit();
            parent->SetAsString(QString::number(id));
            rows.Post();
        }
    }
}

// Reads through a clone without filters, so all series of the exchange tables are offered,
// whatever filter the module has set. Without an exchange module the tree stays as it was.
void TFormMainSIVExplorer::BuildImportTreeFromExchange() {
    TDataModuleSiV* x = DMSiV::DataModuleSiV();
    if (!x) return;
    TClientDataSet series;
    series.CloneCursor(x->CDSSeries, true);
    std::vector<TTreeRow> rows;
    for (series.First(); !series.Eof(); series.Next())
        rows.push_back({series.FieldByName(QStringLiteral("SeriesID"))->AsInteger(),
                        series.FieldByName(QStringLiteral("SeriesName"))->AsString(),
                        series.FieldByName(QStringLiteral("ManufacturerName"))->AsString()});
    WriteImportTree(rows);
}

// Expects the exchange tables to be filled already, from a folder or from workbooks. True means
// only that the dialog was accepted; series that could not be converted are just logged.
bool TFormMainSIVExplorer::ImportSelectedSeries() {
    TDataModuleSiV* x = DMSiV::DataModuleSiV();
    if (!x) return false;
    BuildImportTreeFromExchange();
    // The conversion loop sets a new filter on the series for each ticked entry; the former one
    // comes back on every way out.
    const TKeepFilter keep(x->CDSSeries);
    QStringList log;
    // Writes the collected lines to the window on every exit, also after a cancel or an error. It
    // stands after log, so it runs while the list still exists.
    const auto showLog = qScopeGuard([this, &log] {
        for (const QString& line : log)
            AddLog(line);
    });
    tSIVDBConversion conversion(&log);
    conversion.SetMergeModus(false);
    TFormDBImportDialog dialog(this);
    dialog.SetTreeCds(TreeCDS);
    dialog.SelectAll();
    if (ExecuteDialog(dialog) != QDialog::Accepted) return false;
    // The ticked series with their manufacturers' names, read before the
    // conversion moves anything.
    std::vector<std::pair<QString, QString>> ticked;
    {
        TClientDataSet rows;
        rows.CloneCursor(TreeCDS, true);
        for (rows.First(); !rows.Eof(); rows.Next()) {
            const QString parent = rows.FieldByName(QStringLiteral("Parent"))->AsString();
            if (parent.isEmpty() || !rows.FieldByName(QStringLiteral("Import"))->AsBoolean())
                continue;
            // Parent holds the id of a manufacturer row as text, so the name is found by looking
            // that id up in the same tree: "8" leads to the row with SeriesID 8, whose SeriesName
            // is the manufacturer.
            const QVariant maker = TreeCDS->Lookup(QStringLiteral("SeriesID"), parent.toInt(),
                                                   QStringLiteral("SeriesName"));
            ticked.emplace_back(maker.toString(),
                                rows.FieldByName(QStringLiteral("SeriesName"))->AsString());
        }
    }
    // Taken only after the dialog was accepted and before the first conversion, so all ticked
    // series together form one undo step.
    SetUndoPoint(true);
    // Rebuilds the tree even when the loop ends early, since series converted before that are
    // already in the database.
    const auto rebuild = qScopeGuard([this] { BuildSeriesTree(); });
    for (const auto& [maker, name] : ticked) {
        // The manufacturer's name is data: quoted, never part of the expression.
        x->CDSSeries->SetFiltered(false);
        x->CDSSeries->SetFilter(QStringLiteral("ManufacturerName=") + DBCommon::FilterLiteral(maker));
        x->CDSSeries->SetFiltered(true);
        try {
            conversion.CreateSeries(QString(), name, false);
        } catch (const Exception&) {
            // the converter has logged why; the next series
        }
        // Series converted before a cancel stay; the rest are not started.
        if (conversion.Canceled()) break;
    }
    return true;
}

void TFormMainSIVExplorer::ActionImportModifiedDBExecute() {
    if (CdsReadOnly()) return;
    QFileDialog dialog(this, T("Zwischenformatdatenbank oeffnen"), DataBasePath(),
                       QStringLiteral("ClientDataSet (*.cds *.CDS)"));
    dialog.setObjectName(QStringLiteral("OpenDialogCDS"));
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setDefaultSuffix(QStringLiteral("cds"));
    QString chosen = QStringLiteral("CdsSiValves.cds");
    if (!ExecuteFileDialog(dialog, chosen)) return;
    // Only the folder counts. Whichever .cds file was picked, the three tables are looked for
    // beside it under their fixed names.
    const QString folder = QFileInfo(chosen).absolutePath() + u'/';
    // All three files are checked before the exchange tables are emptied, so a wrong folder
    // changes nothing.
    for (const char16_t* name : {DMSiV::cValvesFile, DMSiV::cSeriesFile, DMSiV::cMatCrossFile}) {
        const QString file = DBClient::TableFileName(folder, QString::fromUtf16(name));
        if (!QFileInfo::exists(file)) {
            YRKComCtrls::YRKMessageDlg(Rtl::Format(T("[%s] kann nicht geoeffnet werden."), {file}),
                                       mtError, {mbOK}, 0);
            return;
        }
    }
    if (!DMSiV::DataModuleSiV()) DMSiV::Create();
    TDataModuleSiV* x = DMSiV::DataModuleSiV();
    x->SetParKelvo(ParKelvo());
    // The exchange module is shared by all transfers; without emptying it, series of an earlier
    // transfer would be offered again.
    x->EmptyDAF();
    x->Unfilter();
    QStringList log;
    QStringList* before = x->LogStringList();
    // The module writes into a list that lives only in this function, so the former list has to be
    // put back before the function ends; the guard below does that even when loading fails.
    x->SetLogStringList(&log);
    {
        const auto restore = qScopeGuard([&] {
            x->SetLogStringList(before);
            for (const QString& line : log)
                AddLog(line);
        });
        x->LoadDAF(folder);
    }
    // Stands outside the block, so the lines about loading reach the window before the selection
    // dialog opens. After a failed load it is not reached.
    ImportSelectedSeries();
}

// ---- Unattended merge ----

bool TFormMainSIVExplorer::SetImportDatabase(const QString& Value) {
    // An empty path asks for no merge: nothing is done, the window stays open, and that counts as
    // success.
    if (Value.isEmpty()) return true;
    TFormDeviceDbExplorer::SetImportDatabase(Value);
    QString folder = Value;
    if (!folder.endsWith(u'/')) folder += u'/';
    TDataModuleSIVDB* db = SIVDB();
    bool done = false;
    QString message;
    // The valve table alone decides whether the folder holds a database.
    if (!QFileInfo::exists(DBClient::TableFileName(folder, QStringLiteral("SIVValve.CDS")))) {
        // A folder without a database holds no user valve: the open
        // database goes there as it is.
        try {
            QString path = folder;
            done = db->SaveValveDatabase(path, true, false, true);
            db->Unlock();
        } catch (const std::exception& e) {
            message = QString::fromUtf8(e.what());
            done = false;
        }
        // Fills in a general text only when saving reported failure without an exception; the text
        // of an exception is kept.
        if (!done && message.isEmpty())
            message = Rtl::Format(T("Die Datenbank kann nicht in %s gespeichert werden."), {Value});
    } else {
        // The merge loads the open database anew: the views leave it first.
        DeviceGridModel->SetDataSet(nullptr);
        // Both grids let go of their datasets before the clones are closed, so no view reads from
        // a closed one.
        SeriesGridModel->SetDataSet(nullptr);
        for (TClientDataSet* c : {static_cast<TClientDataSet*>(ManufacturerClone),
                                  static_cast<TClientDataSet*>(SeriesClone),
                                  static_cast<TClientDataSet*>(DeviceClone)})
            c->Close();
        db->Unlock();
        TDMSIVDatabaseMerger merger;
        try {
            done = merger.SIVDatabaseMerger(Value, DataBasePath(), message);
        } catch (const std::exception& e) {
            done = false;
            message = QString::fromUtf8(e.what());
        }
    }
    // Failures go to the error stream and not into a message box, which would stop an unattended
    // run until someone clicks it.
    if (!done && !message.isEmpty()) UDbEditorFrame::ToStandardError(message);
    // Nothing is left to save: the result is in the folder, or nothing is.
    SetDBChanged(false);
    // Closes the window after a failure too; the caller learns the outcome only from the return
    // value.
    close();
    return done;
}

// ---- Other databases ----

namespace {

// Negates the manufacturer id of the current series: a negative id is a
// series not chosen.
void FlipMark(TClientDataSet& Series) {
    // The sign is the mark: 12 becomes -12, and a second call makes it 12 again. The clone shares
    // its rows with the private database, so the mark is also seen by the copy that follows. A
    // null id cannot carry one and is skipped.
    TField* man = Series.FieldByName(QStringLiteral("ManufacturerID"));
    if (man->IsNull()) return;
    Series.Edit();
    man->SetAsInteger(-man->AsInteger());
    Series.Post();
}

// Turns only positive ids, so series already marked as not chosen stay so and running it twice
// changes nothing.
void MarkNoneSelected(TClientDataSet& Series) {
    for (Series.First(); !Series.Eof(); Series.Next())
        if (!Series.FieldByName(QStringLiteral("ManufacturerID"))->IsNull() &&
            Series.FieldByName(QStringLiteral("ManufacturerID"))->AsInteger() > 0)
            FlipMark(Series);
}

} // namespace

// Works on the private database, never on the open one. An error while loading is shown and then
// treated like a cancelled dialog, so callers need to test only the result.
bool TFormMainSIVExplorer::LoadImportDatabase(const QString& Path, bool NoDialog) {
    TDataModuleSIVDB* other = aDMSIVDB();
    QString path = Path;
    bool loaded = false;
    try {
        loaded = other->LoadValveDatabase(path, NoDialog, false, false);
    } catch (const std::exception& e) {
        YRKComCtrls::YRKMessageDlg(QString::fromUtf8(e.what()), mtError, {mbOK}, 0);
        loaded = false;
    }
    if (loaded) other->MergeChangeLog();
    return loaded;
}

// Has to run before the series are marked: the manufacturer is looked up by its id, and a negated
// id would find none. A series whose manufacturer is missing is listed under the fallback name
// "Manufacturer".
void TFormMainSIVExplorer::BuildImportTreeFromDatabase() {
    TDataModuleSIVDB* other = aDMSIVDB();
    TClientDataSet series;
    series.CloneCursor(other->SIVSerie, true);
    std::vector<TTreeRow> rows;
    for (series.First(); !series.Eof(); series.Next()) {
        const QVariant maker = other->SIVManufacturer->Lookup(
            QStringLiteral("ManufacturerID"),
            series.FieldByName(QStringLiteral("ManufacturerID"))->Value(),
            QStringLiteral("ManufacturerName"));
        rows.push_back({series.FieldByName(QStringLiteral("SeriesID"))->AsInteger(),
                        series.FieldByName(QStringLiteral("SeriesName"))->AsString(),
                        maker.isValid() && !maker.isNull() ? maker.toString()
                                                           : QStringLiteral("Manufacturer")});
    }
    WriteImportTree(rows);
}

// The flags are tested in a fixed order: current series, whole manufacturer, user valves, and the
// dialog only when none of them is set. Each way first marks all series as not chosen and then
// turns back the wanted ones.
bool TFormMainSIVExplorer::SelectImportSeries(const QString& Caption, bool OnlyCurrentSeries,
                                              bool UserValvesOnly, bool AllOfManufacturer) {
    TDataModuleSIVDB* other = aDMSIVDB();
    TClientDataSet series;
    series.CloneCursor(other->SIVSerie, true);
    if (OnlyCurrentSeries) {
        MarkNoneSelected(series);
        const int id = CurrentInt(SeriesClone, "SeriesID");
        // The id comes from the open database and is searched in the private one. This fits the
        // export, where the private one was loaded from the same folder.
        if (id < 0 || !series.Locate(QStringLiteral("SeriesID"), id)) return false;
        FlipMark(series);
        return true;
    }
    if (AllOfManufacturer) {
        MarkNoneSelected(series);
        // After the marking, the manufacturer's series carry the negated id, hence the comparison
        // with -maker. For manufacturer 4 the rows with -4 are turned back to 4; with no match the
        // result is false.
        const int maker = CurrentInt(ManufacturerClone, "ManufacturerID");
        bool any = false;
        for (series.First(); !series.Eof(); series.Next())
            if (series.FieldByName(QStringLiteral("ManufacturerID"))->AsInteger() == -maker) {
                FlipMark(series);
                any = true;
            }
        return any;
    }
    if (UserValvesOnly) {
        // The filter stays on for the copy that follows.
        other->SIVValve->SetFiltered(false);
        // The caller has to put this filter back afterwards; DoImportDBExecute does so with a
        // TKeepFilter on the same table.
        other->SIVValve->SetFilter(QStringLiteral("Flag='U'"));
        other->SIVValve->SetFiltered(true);
        if (other->SIVValve->IsEmpty()) return false;
        MarkNoneSelected(series);
        TClientDataSet valves;
        // Cloned without reset, so it takes over the filter just set and walks the user valves
        // only.
        valves.CloneCursor(other->SIVValve, false);
        // Each series may be turned just once. One with two user valves would otherwise go from -5
        // to 5 and back to -5, and would be left out.
        QSet<int> done;
        for (valves.First(); !valves.Eof(); valves.Next()) {
            const int id = valves.FieldByName(QStringLiteral("SeriesID"))->AsInteger();
            if (done.contains(id)) continue;
            done.insert(id);
            if (series.Locate(QStringLiteral("SeriesID"), id)) FlipMark(series);
        }
        return true;
    }
    TFormDBImportDialog dialog(this);
    dialog.SetTreeCds(TreeCDS);
    dialog.SetImportCaption(T(Caption.toLatin1().constData()));
    dialog.SelectAll();
    if (ExecuteDialog(dialog) != QDialog::Accepted) return false;
    // Comes after the dialog, so a cancel leaves the manufacturer ids as they were loaded.
    MarkNoneSelected(series);
    TClientDataSet rows, makers;
    rows.CloneCursor(TreeCDS, true);
    makers.CloneCursor(other->SIVManufacturer, true);
    for (rows.First(); !rows.Eof(); rows.Next()) {
        const QString parent = rows.FieldByName(QStringLiteral("Parent"))->AsString();
        if (parent.isEmpty() || !rows.FieldByName(QStringLiteral("Import"))->AsBoolean()) continue;
        const QString maker = TreeCDS
                                  ->Lookup(QStringLiteral("SeriesID"), parent.toInt(),
                                           QStringLiteral("SeriesName"))
                                  .toString();
        if (!makers.Locate(QStringLiteral("ManufacturerName"), maker, {loCaseInsensitive})) continue;
        const int makerId = makers.FieldByName(QStringLiteral("ManufacturerID"))->AsInteger();
        // Searched with the negated id because all series are marked as not chosen at this point.
        // Name and manufacturer are both needed, as two manufacturers may use the same series
        // name.
        if (series.Locate(QStringLiteral("SeriesName;ManufacturerID"),
                          QVariantList{rows.FieldByName(QStringLiteral("SeriesName"))->AsString(),
                                       -makerId}))
            FlipMark(series);
    }
    return true;
}

// Converts whatever the exchange tables hold, without a dialog, because the choice was already
// made when they were filled. The guards rebuild the tree first and then show the log, also after
// an error.
void TFormMainSIVExplorer::ConvertExchangeSeries(bool MergeModus, bool Automatic) {
    TDataModuleSiV* x = DMSiV::DataModuleSiV();
    QStringList log;
    const auto showLog = qScopeGuard([this, &log] {
        for (const QString& line : log)
            AddLog(line);
    });
    tSIVDBConversion conversion(&log);
    conversion.SetMergeModus(MergeModus);
    conversion.SetUnattended(Automatic);
    SetUndoPoint(true);
    const auto rebuild = qScopeGuard([this] { BuildSeriesTree(); });
    TClientDataSet series;
    // A cursor of its own without filters, so the loop keeps its place even if the conversion
    // moves or filters the module's table.
    series.CloneCursor(x->CDSSeries, true);
    for (series.First(); !series.Eof() && !conversion.Canceled(); series.Next()) {
        try {
            conversion.CreateSeries(series.FieldByName(QStringLiteral("ManufacturerName"))->AsString(),
                                    series.FieldByName(QStringLiteral("SeriesName"))->AsString(),
                                    Automatic);
        } catch (const Exception&) {
            // the converter has logged why; the next series
        }
        // Set after each attempt, a failed one included, so the database counts as changed once a
        // conversion was tried.
        SetDBChanged(true);
    }
}

// The data goes private database, exchange tables, open database. The first leg copies only the
// series marked by SelectImportSeries, the second is ConvertExchangeSeries.
void TFormMainSIVExplorer::DoImportDBExecute(bool MergeModus, bool Automatic) {
    if (CdsReadOnly()) return;
    // The automatic run first tries the given folder without a dialog. If that fails, or in a
    // manual run, the open dialog starts at the current database's folder.
    bool loaded = Automatic && LoadImportDatabase(ImportDatabase(), true);
    if (!loaded) loaded = LoadImportDatabase(DataBasePath(), false);
    if (!loaded || aDMSIVDB()->SIVSerie->IsEmpty()) return;
    if (!DMSiV::DataModuleSiV()) DMSiV::Create();
    TDataModuleSiV* x = DMSiV::DataModuleSiV();
    x->SetParKelvo(ParKelvo());
    x->EmptyDAF();
    x->Unfilter();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const auto cursor = qScopeGuard([] { QApplication::restoreOverrideCursor(); });
    // Holds the valve filter that SelectImportSeries sets in the automatic run and lifts it only
    // at the end, after the copy has used it.
    const TKeepFilter userValves(aDMSIVDB()->SIVValve);
    BuildImportTreeFromDatabase();
    if (!SelectImportSeries(QStringLiteral("Import"), false, Automatic, false)) return;
    // The three lists are brought up to date before the conversion, so the sizes and materials the
    // new series refer to are already there.
    TDataModuleSIVDB::ActualizeDNTable(*SIVDB(), *aDMSIVDB());
    TDataModuleSIVDB::ActualizePNTable(*SIVDB(), *aDMSIVDB());
    TDataModuleSIVDB::ActualizeMatTable(*SIVDB(), *aDMSIVDB());
    if (x->ImportValveSeriesFromDB(aDMSIVDB(), Automatic)) ConvertExchangeSeries(MergeModus, Automatic);
}

// Exports what is stored on disk, not what is in memory; that is why open changes have to be saved
// before anything is loaded.
void TFormMainSIVExplorer::ActionExportDBExecute() {
    if (DBChanged()) {
        const TModalResult answer =
            YRKComCtrls::YRKMessageDlg(T("Aenderungen in der Ventildatenbank sichern?"),
                                       mtConfirmation, {mbYes, mbCancel}, 0);
        if (answer != mrYes) return;
        ActionSaveDB->trigger();
        // Saving may have failed or been cancelled. The change mark is then still set, and the
        // export stops rather than write an outdated state.
        if (DBChanged()) return;
    }
    if (!LoadImportDatabase(DataBasePath(), true) || aDMSIVDB()->SIVSerie->IsEmpty()) return;
    if (!DMSiV::DataModuleSiV()) DMSiV::Create();
    TDataModuleSiV* x = DMSiV::DataModuleSiV();
    x->EmptyDAF();
    x->Unfilter();
    BuildImportTreeFromDatabase();
    if (!SelectImportSeries(QStringLiteral("Export"), false, false, false)) return;
    // Despite its name this also serves the export: it copies the marked series of the private
    // database into the exchange tables, which are then written out.
    if (!x->ImportValveSeriesFromDB(aDMSIVDB(), false) || x->CDSSeries->IsEmpty()) return;
    QFileDialog dialog(this, T("Zwischenformatdatenbank speichern unter"), DataBasePath(),
                       QStringLiteral("ClientDataSet (*.cds *.CDS)"));
    dialog.setObjectName(QStringLiteral("SaveDialogCDS"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(QStringLiteral("cds"));
    QString chosen = QStringLiteral("CdsSiValve.cds");
    if (!ExecuteFileDialog(dialog, chosen)) return;
    // The name typed in the dialog is not used, only its folder: the three tables are written
    // there under the fixed names that the import looks for.
    const QString folder = QFileInfo(chosen).absolutePath() + u'/';
    try {
        x->CDSValves->SaveToFile(
            DBClient::TableFileName(folder, QString::fromUtf16(DMSiV::cValvesFile)));
        x->CDSSeries->SaveToFile(
            DBClient::TableFileName(folder, QString::fromUtf16(DMSiV::cSeriesFile)));
        x->CDSMatCross->SaveToFile(
            DBClient::TableFileName(folder, QString::fromUtf16(DMSiV::cMatCrossFile)));
    } catch (const std::exception& e) {
        YRKComCtrls::YRKMessageDlg(QString::fromUtf8(e.what()), mtError, {mbOK}, 0);
    }
}

// ---- Workbooks ----

void TFormMainSIVExplorer::ActionImportExcelDBExecute() {
    if (CdsReadOnly()) return;
    if (!DMSiV::DataModuleSiV()) DMSiV::Create();
    TDataModuleSiV* x = DMSiV::DataModuleSiV();
    // The module itself asks for the workbooks. An empty list ends the command before the exchange
    // tables are cleared.
    QStringList files = x->GetExcelFiles();
    if (files.isEmpty()) return;
    x->SetParKelvo(ParKelvo());
    x->EmptyDAF();
    x->Unfilter();
    QStringList log;
    QStringList* before = x->LogStringList();
    x->SetLogStringList(&log);
    x->SetWithDialog(true);
    {
        const auto restore = qScopeGuard([&] {
            x->SetLogStringList(before);
            for (const QString& line : log)
                AddLog(line);
        });
        QApplication::setOverrideCursor(Qt::WaitCursor);
        const auto cursor = qScopeGuard([] { QApplication::restoreOverrideCursor(); });
        // True for the first workbook only. It is cleared after the try block, so a first workbook
        // that fails still uses it up.
        bool first = true;
        for (QString& file : files) {
            try {
                x->ImportValveSeriesFromFlexcel(file, first);
            } catch (const std::exception&) {
                // logged and shown by the exchange module; the next workbook
            }
            first = false;
        }
    }
    // Runs after the block has given back the log list and the normal cursor, so the selection
    // dialog does not open under the wait cursor. The series of all workbooks are offered
    // together.
    ImportSelectedSeries();
}

// Covers three commands: (false, false) asks in the dialog, (true, false) takes the current
// series, (false, true) takes each series of the current manufacturer. As in the folder export,
// the data comes from the stored database.
void TFormMainSIVExplorer::ExportToSpreadsheet(bool OnlySeries, bool WholeManufacturer) {
    if (DBChanged()) {
        const TModalResult answer =
            YRKComCtrls::YRKMessageDlg(T("Aenderungen in der Ventildatenbank sichern?"),
                                       mtConfirmation, {mbYes, mbCancel}, 0);
        if (answer != mrYes) return;
        ActionSaveDB->trigger();
        if (DBChanged()) return;
    }
    if (!LoadImportDatabase(DataBasePath(), true) || aDMSIVDB()->SIVSerie->IsEmpty()) return;
    if (!DMSiV::DataModuleSiV()) DMSiV::Create();
    TDataModuleSiV* x = DMSiV::DataModuleSiV();
    x->EmptyDAF();
    x->Unfilter();
    x->SetExportManufacturer(WholeManufacturer);
    BuildImportTreeFromDatabase();
    if (!SelectImportSeries(QStringLiteral("Export"), OnlySeries, false, WholeManufacturer)) return;
    if (!x->ImportValveSeriesFromDB(aDMSIVDB(), false)) return;
    QStringList log;
    QStringList* before = x->LogStringList();
    x->SetLogStringList(&log);
    // Declared after log, so it runs first: the module gets its former list back and the lines are
    // shown before the local list is destroyed, also when the export throws.
    const auto restore = qScopeGuard([&] {
        x->SetLogStringList(before);
        for (const QString& line : log)
            AddLog(line);
    });
    x->ExportToFlexcel();
}
