// The record commands of the pitot-tube editor: manufacturers, series, the
// copy buffer and the merge of another copy of the database.
#include "editors/PitotDbEditor/fPitotsExplorer.h"

#include "base/controls/DBGridModel.h"
#include "base/forms/YRKComCtrls.h"
#include "base/rtl/DBClient.h"
#include "base/rtl/DateUtils.h"
#include "base/rtl/Translate.h"
#include "base/text/StrFuncBasic.h"
#include "core/database/dmFMDB.h"
#include "core/database/uCDSFuncs.h"
#include "editors/frame/UDbEditorFrame.h"
#include "modulebase/DatabaseMergeSupport.h"
#include "modules/flowmeters/fPitots.h"
#include "shared/forms/FEditManufacturer.h"

#include <QDateTime>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>

#include <memory>

namespace {

// German source text doubles as the lookup key for the translation, so rewording a literal here
// also changes what the translation is found by.
QString T(const char16_t* Text) {
    return Rtl::Translate(QString::fromUtf16(Text));
}

const QString cManufacturerID = QStringLiteral("ManufacturerID");
const QString cSeriesID = QStringLiteral("SeriesID");
const QString cSeriesName = QStringLiteral("SeriesName");
const QString cCurveID = QStringLiteral("CurveID");
const QString cFlag = QStringLiteral("Flag");

// The size of the series name field less room for " (n)".
constexpr int cCopyNameLength = 30 - 4;

TDateTime NowDateTime() {
    return Rtl::QDateTimeToDateTime(QDateTime::currentDateTime());
}

// The clone is opened with Reset false and so takes over the filter and range of Series: the name
// is looked up among the rows that Series itself shows. Searching in a clone leaves the cursor of
// Series on its row. Letter case is ignored, so "sonde" collides with "Sonde".
bool Lists(TClientDataSet* Series, const QString& Name) {
    TClientDataSet view;
    view.CloneCursor(Series, false);
    return view.Locate(cSeriesName, Name, {loCaseInsensitive});
}

} // namespace

// ---- Manufacturers ----

void TFormPitotsExplorer::RunManufacturerDialog(bool New) {
    auto dialog = std::make_unique<TFormEditManufacturer>(this);
    // Has to precede the append below; otherwise taking the point back would leave the placeholder
    // manufacturer in the table.
    AddUndoPoint();
    dialog->setWindowTitle(T(u"Hersteller"));
    if (New) {
        const QString name = T(u"Neuer Hersteller");
        // A placeholder left with its default name is selected and edited again instead of a
        // second one being added beside it.
        if (fDM->ManufacturerAlreadyExists(name)) {
            FMManufacturerClone->Locate(QStringLiteral("ManufacturerName"), name,
                                        {loCaseInsensitive});
        } else {
            // The returned number becomes the key of the new row as it is, with no increment here.
            const int id = fDM->GetMaxManufacturerID();
            FMManufacturerClone->Append();
            FMManufacturerClone->FieldByName(QStringLiteral("ManufacturerName"))->SetAsString(name);
            FMManufacturerClone->FieldByName(cManufacturerID)->SetAsInteger(id);
            FMManufacturerClone->Post();
        }
    }
    dialog->Init(FMManufacturerClone);
    // Noted while the cursor is still on the edited row, so that the accepted branch can select it
    // by number, wherever the row stands after a change of name.
    const int id = SelectedManufacturerId();
    if (ExecuteDialog(*dialog) != QDialog::Accepted) {
        // The dialog drops its own changes and is destroyed before the undo touches the tables it
        // was working on. The selection is noted before the undo and set again after it, because
        // the undo may move the cursors.
        dialog->UndoChanges();
        dialog.reset();
        RememberSelection();
        UndoLastSavePoint();
        RestoreSelection();
        return;
    }
    dialog.reset();
    // Overwrites the remembered manufacturer ahead of the selection, as is also done after a
    // delete, a paste and a merge. Keep it before the call that selects.
    fShownManId = -2;
    SelectManufacturer(id);
}

void TFormPitotsExplorer::ActionNewManuafacturerExecute() {
    RunManufacturerDialog(true);
}

void TFormPitotsExplorer::ActionEditManufacturerExecute() {
    if (!FMManufacturerClone->Active() || FMManufacturerClone->IsEmpty()) return;
    RunManufacturerDialog(false);
}

void TFormPitotsExplorer::DeleteSelectedSeries() {
    fDM->DeletePitotAndPoints(SelectedSeriesId());
}

// Asks only if the manufacturer still has series; one without series is deleted at once. The undo
// point comes after the question, so answering No leaves no point behind.
void TFormPitotsExplorer::ActionDeleteManufacturerExecute() {
    if (!FMManufacturerClone->Active() || FMManufacturerClone->IsEmpty()) return;
    if (FMSeriesClone->RecordCount() > 0) {
        const QString name =
            FMManufacturerClone->FieldByName(QStringLiteral("ManufacturerName"))->AsString();
        if (YRKComCtrls::YRKMessageDlg(
                Rtl::Format(T(u"Soll der Hersteller %s und seine zugeordneten Staudrucksonden "
                              u"geloescht werden?"),
                            {name}),
                mtConfirmation, {mbYes, mbNo}, 0) != mrYes)
            return;
    }
    AddUndoPoint();
    // Counts on FMSeriesClone showing just the series of the selected manufacturer. The first row
    // is deleted each time: with three series the count goes 3, 2, 1, 0. A pass that does not
    // lower the count ends the loop, which would otherwise run forever.
    while (FMSeriesClone->RecordCount() > 0) {
        FMSeriesClone->First();
        const int before = FMSeriesClone->RecordCount();
        DeleteSelectedSeries();
        if (FMSeriesClone->RecordCount() >= before) break;
    }
    FMManufacturerClone->Delete();
    FMManufacturerClone->First();
    fShownManId = -2;
    DataSourceManufacturerDataChange();
    RefreshViews();
}

// ---- Series ----

void TFormPitotsExplorer::ActionNewPitotExecute() {
    if (!FMManufacturerClone->Active() || FMManufacturerClone->IsEmpty()) return;
    AddUndoPoint();
    const int id = fDM->GetMaxSeriesID();
    FMSeriesClone->Insert();
    FMSeriesClone->FieldByName(cSeriesID)->SetAsInteger(id);
    FMSeriesClone->FieldByName(QStringLiteral("ManufacturerId"))
        ->SetAsInteger(SelectedManufacturerId());
    FMSeriesClone->FieldByName(QStringLiteral("StandardId"))->SetAsInteger(1);
    ActionRenamePitotExecute();
    // fMROK is the answer left behind by the rename command. An accepted name leads straight on to
    // the edit dialog for the new series.
    if (fMROK) {
        SelectSeries(id);
        ActionEditPitotExecute();
    } else if (FMSeriesClone->State() == dsInsert) {
        FMSeriesClone->Cancel();
    }
    RefreshViews();
}

// Runs as a command of its own and as a step of the new and paste commands, which read the outcome
// from fMROK. An empty name marks a new series: the caller has then already added the undo point.
// With a name, the point is added here.
void TFormPitotsExplorer::ActionRenamePitotExecute() {
    if (!FMSeriesClone->Active()) return;
    // A freshly inserted row is not posted yet, so the table may still count as empty; the
    // emptiness check must not turn such a row away.
    const bool pending = FMSeriesClone->State() == dsInsert;
    if (!pending && FMSeriesClone->IsEmpty()) return;
    TFormRenamePitot dialog(FMSeriesClone, this);
    dialog.SetParKelvo(ParKelvo());
    const QString name = FMSeriesClone->FieldByName(cSeriesName)->AsString();
    if (name.isEmpty()) {
        dialog.setWindowTitle(T(u"Neue Baureihe"));
    } else {
        AddUndoPoint();
        dialog.setWindowTitle(T(u"Baureihe umbenennen"));
        // Without ParKelvo, Button1 is enabled only for series whose Flag is "U", the mark that
        // the paste command also gives its rows in that mode.
        dialog.Button1->setEnabled(ParKelvo() ||
                                   FMSeriesClone->FieldByName(cFlag)->AsString() ==
                                       QLatin1String("U"));
    }
    dialog.Edit1->setText(name);
    // Read before the dialog, since the undo below can leave the cursor on another manufacturer.
    const int manId = SelectedManufacturerId();
    fMROK = ExecuteDialog(dialog) == QDialog::Accepted;
    if (!fMROK) {
        RememberSelection();
        UndoLastSavePoint();
        // Set between the undo and the restore, so that the manufacturer from before the dialog
        // counts, not the one RememberSelection found afterwards.
        fActManID = manId;
        RestoreSelection();
    }
    DataSourceSeriesDataChange();
    RefreshViews();
}

// The clones have cursors of their own, so the selection in the explorer does not move the tables
// of the data module. The pitot form is given fDM->FMSeries and needs that cursor on the selected
// series first. A series without a curve leaves the points cursor where it was.
void TFormPitotsExplorer::LocateSeriesInDataModule() {
    const int id = SelectedSeriesId();
    fDM->FMSeries->Locate(cSeriesID, id);
    TField* curve = fDM->FMSeries->FieldByName(QStringLiteral("CurveId"));
    if (!curve->IsNull()) fDM->FMPoints->Locate(cCurveID, curve->AsInteger());
}

// The form edits by way of the data module, not the clone, and writes back through SaveChangesToDM
// only when accepted. A cancelled dialog therefore adds no undo point.
void TFormPitotsExplorer::ActionEditPitotExecute() {
    QString name;
    try {
        if (!FMSeriesClone->Active() || FMSeriesClone->IsEmpty()) return;
        name = FMSeriesClone->FieldByName(cSeriesName)->AsString();
    } catch (const std::exception&) {
        return;
    }
    const int id = SelectedSeriesId();
    auto form = std::make_unique<TFormPitots>(this);
    form->SetParKelvo(ParKelvo());
    form->setWindowTitle(name);
    LocateSeriesInDataModule();
    form->InitSCM(fDM->FMSeries, false);
    if (ExecuteDialog(*form) == QDialog::Accepted) {
        AddUndoPoint();
        // The save goes to the data module's current series, so the cursor is put back on the
        // edited number after the dialog and the undo point, either of which may have moved it.
        fDM->FMSeries->Locate(cSeriesID, id);
        form->SaveChangesToDM();
    }
    form.reset();
    SeriesGridModel->Refresh();
    SelectSeries(id);
}

// No question is asked; the undo point is the way back.
void TFormPitotsExplorer::ActionDeletePitotExecute() {
    if (!FMSeriesClone->Active() || FMSeriesClone->IsEmpty()) return;
    AddUndoPoint();
    DeleteSelectedSeries();
    DataSourceSeriesDataChange();
    RefreshViews();
}

// Fills two separate tables with one series and its curve points. They hold values, not
// references, so the buffer still pastes after the source series has been changed or deleted.
void TFormPitotsExplorer::ActionCopyPitotExecute() {
    if (!FMSeriesClone->Active() || FMSeriesClone->IsEmpty()) return;
    // The buffer takes the layout of the tables it copies from.
    const auto layout = [](TClientDataSet* Copy, TClientDataSet* Source) {
        // Field definitions can be replaced only while the dataset is closed. Rebuilding them on
        // each copy also discards the previous content of the buffer.
        Copy->Close();
        Copy->FieldDefs().Clear();
        for (int i = 0; i < Source->FieldCount(); ++i) {
            TField* f = Source->Fields(i);
            Copy->FieldDefs().Add(f->FieldName(), f->DataType(), f->Size());
        }
        Copy->CreateDataSet();
        // The buffer is never applied to a database, so a change log would only cost memory.
        Copy->SetLogChanges(false);
    };
    layout(CopyFMSeries, FMSeriesClone);
    layout(CopyFMPoints, FMPointsClone);
    CopyFMSeries->Append();
    for (int i = 0; i < FMSeriesClone->FieldCount(); ++i)
        CopyFMSeries->Fields(i)->SetValue(FMSeriesClone->Fields(i)->Value());
    CopyFMSeries->Post();
    TField* curveField = FMSeriesClone->FieldByName(QStringLiteral("CurveId"));
    // A series without a curve searches for curve 0.
    const int curve = curveField->IsNull() ? 0 : curveField->AsInteger();
    TClientDataSet points;
    // Reset true drops the filter of the source, so the points of all curves are visible and the
    // loop compares the curve itself. The clone also keeps the cursor of FMPointsClone in place.
    points.CloneCursor(FMPointsClone, true);
    for (points.First(); !points.Eof(); points.Next()) {
        if (points.FieldByName(cCurveID)->AsInteger() != curve) continue;
        CopyFMPoints->Append();
        for (int i = 0; i < points.FieldCount(); ++i)
            CopyFMPoints->Fields(i)->SetValue(points.Fields(i)->Value());
        CopyFMPoints->Post();
    }
    ActionInsertPitot->setEnabled(CopyFMSeries->RecordCount() == 1 &&
                                  FMManufacturerClone->RecordCount() > 0);
}

// Pastes in a fixed order: free name, series row without a curve, curve number, points, then a
// rename if no free name was found. An exception on the way undoes the whole paste, so no series
// is left with half its points.
void TFormPitotsExplorer::ActionInsertPitotExecute() {
    if (!CopyFMSeries->Active() || CopyFMSeries->RecordCount() != 1) return;
    if (!FMManufacturerClone->Active() || FMManufacturerClone->IsEmpty()) return;
    const QString failed = T(u"Die kopierte Baureihe konnte nicht eingefuegt werden.");
    const int manId = SelectedManufacturerId();
    try {
        AddUndoPoint();
        CopyFMSeries->First();
        QString name = CopyFMSeries->FieldByName(cSeriesName)->AsString();
        bool forceRename = false;
        if (Lists(FMSeriesClone, name)) {
            forceRename = true;
            // Tries " (1)" to " (9)" after the first 26 characters. "Sonde" becomes "Sonde (1)",
            // and a name of 30 characters becomes 26 + 4 = 30, which still fits the field. If all
            // nine are taken, the old name stays and forceRename makes the user choose one.
            for (int n = 1; n <= 9; ++n) {
                const QString candidate =
                    name.left(cCopyNameLength) + QStringLiteral(" (%1)").arg(n);
                if (!Lists(FMSeriesClone, candidate)) {
                    name = candidate;
                    forceRename = false;
                    break;
                }
            }
        }
        const int id = fDM->GetMaxSeriesID();
        FMSeriesClone->Insert();
        // Copies by position, including the number, manufacturer and curve of the source. The
        // assignments below must follow this loop, or the copied values would overwrite them.
        for (int i = 0; i < CopyFMSeries->FieldCount(); ++i)
            FMSeriesClone->Fields(i)->SetValue(CopyFMSeries->Fields(i)->Value());
        FMSeriesClone->FieldByName(cSeriesID)->SetAsInteger(id);
        FMSeriesClone->FieldByName(QStringLiteral("ManufacturerId"))->SetAsInteger(manId);
        FMSeriesClone->FieldByName(cSeriesName)->SetAsString(name);
        FMSeriesClone->FieldByName(QStringLiteral("StandardId"))->SetAsInteger(1);
        FMSeriesClone->FieldByName(QStringLiteral("Modified"))->SetAsDateTime(NowDateTime());
        // The copy must not share the curve of its source, or a change to the points of one would
        // show in the other.
        FMSeriesClone->FieldByName(QStringLiteral("CurveId"))->Clear();
        // The flag follows the mode of the editor, not the source. Series marked "U" are the ones
        // an unattended merge picks up.
        if (ParKelvo())
            FMSeriesClone->FieldByName(cFlag)->Clear();
        else
            FMSeriesClone->FieldByName(cFlag)->SetAsString(QStringLiteral("U"));
        FMSeriesClone->Post();
        // The curve is requested by series number, so the row has to be posted first.
        const int curve = fDM->GetCurveID(id);
        // Posting and fetching the curve number may move the cursor; without the check, the edit
        // below could give the curve to another series.
        if (!FMSeriesClone->Locate(cSeriesID, id))
            throw EDatabaseError(QStringLiteral("Series %1 not found").arg(id));
        FMSeriesClone->Edit();
        FMSeriesClone->FieldByName(QStringLiteral("CurveId"))->SetAsInteger(curve);
        FMSeriesClone->Post();
        for (CopyFMPoints->First(); !CopyFMPoints->Eof(); CopyFMPoints->Next()) {
            FMPointsClone->Append();
            for (int i = 0; i < CopyFMPoints->FieldCount(); ++i)
                FMPointsClone->Fields(i)->SetValue(CopyFMPoints->Fields(i)->Value());
            // Replaces the source's curve number copied by the loop, which ties the point to the
            // new series.
            FMPointsClone->FieldByName(cCurveID)->SetAsInteger(curve);
            FMPointsClone->Post();
        }
        // The rename works on the current row, so that must be the pasted one.
        FMSeriesClone->Locate(cSeriesID, id);
        if (forceRename) {
            // The rename takes its own undo point; failing, both go.
            ActionRenamePitotExecute();
            if (!fMROK) {
                ActionUndoMainExecute();
                YRKComCtrls::YRKMessageDlg(failed, mtError, {mbOK}, 0);
                return;
            }
        }
        fShownManId = -2;
        SelectManufacturer(manId);
        SelectSeries(id);
    } catch (const std::exception&) {
        // A dataset still in the middle of an edit or insert is released first, so that the undo
        // finds no pending row.
        for (TClientDataSet* c : {FMSeriesClone, FMPointsClone})
            if (c->State() == dsEdit || c->State() == dsInsert) c->Cancel();
        ActionUndoMainExecute();
        YRKComCtrls::YRKMessageDlg(failed, mtError, {mbOK}, 0);
    }
}

// ---- Merge ----

bool TFormPitotsExplorer::MergeFromDatabase(bool Automatic) {
    fRefused.clear();
    auto import = std::make_unique<TDataModuleFMDB>(this);
    TDBFuncs* db = import->DBFuncs();
    db->SetExplorerMode(true);
    db->SetConnectionStatus(*fDM->DBFuncs());
    import->CDSFuncs()->ProvidersOff(true);
    db->SetDBMode(false);
    import->SetUseMasterSources(true);
    import->SetUseMasterSources(false);
    import->FMPoints->SetFiltered(true);
    // A local copy, because the loader may change the path; the unattended case compares it with
    // the requested folder afterwards.
    QString path = Automatic ? fImportDatabase : fVDBPath;
    const bool noDialog = Automatic || fDM->DBFuncs()->CheckingIn();
    bool loaded = false;
    try {
        loaded = import->LoadValveDatabase(path, noDialog, false);
    } catch (const std::exception&) {
        loaded = false;
    }
    // Unattended, only the import folder asked for: the loader falls back on
    // other folders (the shipped one), and the result is saved into that folder.
    if (loaded && Automatic && !DatabaseMerge::SameFolder(path, fImportDatabase)) loaded = false;
    if (!loaded) return false;
    // Selection and undo point wait until the load has succeeded, so a failed load leaves the
    // editor as it was.
    RememberSelection();
    AddUndoPoint();
    TClientDataSet* series = import->FMSeries;
    // Unattended, only series flagged "U" are taken; otherwise all series of the other database
    // are.
    if (Automatic) {
        series->SetFilter(QStringLiteral("Flag='U'"));
        series->SetFiltered(true);
    } else {
        series->SetFiltered(false);
    }
    TClientDataSet* makers = import->FMManufacturer;
    TClientDataSet* points = import->FMPoints;
    // The merged curve is numbered in the order of its diameters.
    CdsXY->SetIndexFieldNames(QStringLiteral("x"));
    const auto text = [](TClientDataSet* D, const char* F) {
        return D->FieldByName(QString::fromLatin1(F))->AsString();
    };
    // Passes a null field on as an invalid QVariant, so that MergePitot can tell a missing value
    // from a stored 0.
    const auto value = [series](const char* F) -> QVariant {
        TField* f = series->FieldByName(QString::fromLatin1(F));
        return f->IsNull() ? QVariant() : f->Value();
    };
    for (series->First(); !series->Eof(); series->Next()) {
        TField* man = series->FieldByName(QStringLiteral("ManufacturerId"));
        // The Locate is more than a check: it puts makers on the row from which the manufacturer's
        // name, descriptions and links are read below.
        if (man->IsNull() || !makers->Locate(cManufacturerID, man->AsInteger())) continue;
        const QString mName = text(makers, "ManufacturerName");
        const QString sName = text(series, "SeriesName");
        const bool maker = text(series, "Flag") != QLatin1String("U");
        const TDateTime modified = series->FieldByName(QStringLiteral("Modified"))->AsDateTime();
        // Emptied for each series, so one without a curve is merged with no points instead of
        // those of the series before it.
        CdsXY->EmptyDataSet();
        TField* curve = series->FieldByName(QStringLiteral("CurveId"));
        if (!curve->IsNull() && curve->AsInteger() > 0) {
            points->SetFilter(QStringLiteral("CurveID=%1").arg(curve->AsInteger()));
            points->SetFiltered(true);
            for (points->First(); !points->Eof(); points->Next()) {
                CdsXY->Append();
                CdsXY->FieldByName(QStringLiteral("x"))->SetValue(points->FieldByName(QStringLiteral("x"))->Value());
                CdsXY->FieldByName(QStringLiteral("y"))->SetValue(points->FieldByName(QStringLiteral("y"))->Value());
                CdsXY->Post();
            }
        }
        bool merged = false;
        // An exception counts as a refusal of this one series, and the loop goes on with the next.
        try {
            merged = fDM->MergePitot(
                mName, sName, text(series, "Info"), text(series, "InfoE"),
                text(makers, "EnglishDescription"), text(makers, "GermanDescription"),
                text(makers, "EnglishLink"), text(makers, "GermanLink"), value("Pmin"),
                value("Pmax"), value("Dimin"), value("Dimax"), value("Bs"), value("DNOppSupp"),
                value("OppSupport"), value("Gas"), value("Vapour"), value("Liquid"),
                value("EZeta"), value("StandardId"), value("UsedCalculation"),
                value("ProbeWidth"), value("MinReynold"), value("A0dpMax"), value("A1dpMax"),
                value("A2dpMax"), value("A3dpMax"), value("DpMaxMatDependent"), maker, modified,
                CdsXY);
        } catch (const std::exception&) {
            merged = false;
        }
        if (!merged) fRefused << mName + QStringLiteral(" / ") + sName;
    }
    fShownManId = -2;
    RestoreSelection();
    // Unattended, there is nobody to close a message box, so the list goes to standard error
    // instead.
    if (!fRefused.isEmpty()) {
        const QString list = fRefused.join(u'\n');
        if (Automatic)
            UDbEditorFrame::ToStandardError(
                T(u"Diese Baureihen konnten nicht uebernommen werden:") + u'\n' + list);
        else
            YRKComCtrls::YRKMessageDlg(
                T(u"Diese Baureihen konnten nicht uebernommen werden:") + u'\n' + list,
                mtWarning, {mbOK}, 0);
    }
    return fRefused.isEmpty();
}

// Merges from the folder, writes the result back to it and closes the form. An empty value does
// nothing and counts as success, and the form stays open.
bool TFormPitotsExplorer::SetImportDatabase(const QString& Value) {
    if (Value.isEmpty()) return true;
    // "data" and "data/" both become "data/", so the path always ends as a folder.
    fImportDatabase = Value.endsWith(u'/') ? Value : Value + u'/';
    // Only a complete merge is written: an import folder that cannot be read
    // or a series that cannot be taken over leaves the folder as it is.
    bool ok = fDM->CDSFuncs()->LoadSuccessful() && MergeFromDatabase(true);
    if (ok) {
        QString path = fImportDatabase;
        try {
            ok = fDM->SaveValveDatabase(path, true, true, true);
        } catch (const std::exception&) {
            ok = false;
        }
    }
    // Runs after success and failure alike: the state is set to unchanged before close(), and the
    // outcome reaches the caller only through the return value.
    fDBChanged = true;
    SetDBChanged(false);
    close();
    return ok;
}
