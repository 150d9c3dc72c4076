// The transfers of the device database editors' window: exports of chosen
// series, a series or a manufacturer to an exchange folder or a workbook,
// imports of an exchange folder, workbooks or another database's series, the
// merge of another database and the unattended merge. Everything passes
// through the member's exchange data (TDeviceExchange) and the window's
// transfer instance; which files, fields and indexes a member has is its
// TDeviceDbMember row.
#include "editors/devices/DeviceExchange.h"
#include "editors/devices/fDeviceDbExplorer.h"

#include "base/controls/DBGridModel.h"
#include "base/controls/YRKExtCtrlsDataSet.h"
#include "base/forms/YRKComCtrls.h"
#include "base/rtl/DBClient.h"
#include "base/rtl/DBCommon.h"
#include "base/rtl/ResourceString.h"
#include "base/rtl/Translate.h"
#include "core/database/DBScopes.h"
#include "core/database/DMPlainDevice.h"
#include "editors/frame/UDbEditorFrame.h"
#include "editors/shared/fDBImportDialog.h"
#include "modulebase/DatabaseMergeSupport.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QPlainTextEdit>
#include <QScopeGuard>

#include <algorithm>
#include <vector>

namespace {

QString T(const char16_t* Text) {
    return Rtl::Translate(QString::fromUtf16(Text));
}

QString WithSlash(const QString& Folder) {
    return Folder.isEmpty() || Folder.endsWith(u'/') ? Folder : Folder + u'/';
}

int IntOr(TField* Field, int Default) {
    return !Field || Field->IsNull() ? Default : Field->AsInteger();
}

// One series of a selection tree: its key, name and manufacturer's name.
struct TTreeSeries {
    int Key;
    QString Name;
    QString Maker;
    bool Shown;
};

// Writes the selection tree: every shown series under a row of its
// manufacturer; the manufacturer rows get keys above every series key, one
// row for names that differ only in case. A manufacturer of a series left
// out still gets its row.
void WriteSelectionTree(TClientDataSet* Tree, const std::vector<TTreeSeries>& Series) {
    struct TRow {
        int Key;
        QString Name;
        QString Parent;
        bool IsSeries;
        bool Resolved;
    };
    std::vector<TRow> rows;
    int maxKey = 1;
    for (const TTreeSeries& s : Series) {
        if (!s.Shown) continue;
        rows.push_back({s.Key, s.Name, s.Maker, true, false});
        maxKey = std::max(maxKey, s.Key);
    }
    for (const TTreeSeries& s : Series) {
        const bool known = std::any_of(rows.begin(), rows.end(), [&](const TRow& R) {
            return !R.IsSeries && R.Name.compare(s.Maker, Qt::CaseInsensitive) == 0;
        });
        if (known) continue;
        const int key = ++maxKey;
        for (TRow& r : rows)
            if (r.IsSeries && !r.Resolved && r.Parent.compare(s.Maker, Qt::CaseInsensitive) == 0) {
                r.Parent = QString::number(key);
                r.Resolved = true;
            }
        rows.push_back({key, s.Maker, QString(), false, true});
    }
    Tree->EmptyDataSet();
    for (const TRow& r : rows) {
        try {
            Tree->Append();
            Tree->FieldByName(QStringLiteral("SeriesID"))->SetAsInteger(r.Key);
            Tree->FieldByName(QStringLiteral("SeriesName"))->SetAsString(r.Name);
            Tree->FieldByName(QStringLiteral("Parent"))->SetAsString(r.Parent);
            Tree->FieldByName(QStringLiteral("Import"))->SetAsBoolean(false);
            Tree->FieldByName(QStringLiteral("IsSeries"))->SetAsInteger(r.IsSeries ? 1 : 2);
            Tree->Post();
        } catch (const std::exception&) {
            if (Tree->State() != dsBrowse) Tree->Cancel();
        }
    }
}

// The ticked series rows of the selection tree: (manufacturer, series).
std::vector<std::pair<QString, QString>> TickedSeries(TClientDataSet* Tree) {
    std::vector<std::pair<QString, QString>> ticked;
    TClientDataSet rows;
    rows.CloneCursor(Tree, true);
    for (rows.First(); !rows.Eof(); rows.Next()) {
        const QString parent = rows.FieldByName(QStringLiteral("Parent"))->AsString();
        TField* import = rows.FieldByName(QStringLiteral("Import"));
        if (parent.isEmpty() || import->IsNull() || !import->AsBoolean()) continue;
        const QVariant maker =
            Tree->Lookup(QStringLiteral("SeriesID"), parent.toInt(), QStringLiteral("SeriesName"));
        if (!maker.isValid() || maker.isNull()) continue;
        ticked.emplace_back(maker.toString(),
                            rows.FieldByName(QStringLiteral("SeriesName"))->AsString());
    }
    return ticked;
}

// Copies the marked series of Source into the exchange tables; a failure is
// shown (in the unattended merge on standard error) and gives false.
bool CopyMarkedSeries(TDeviceExchange& X, TFQPlainDeviceDataModule& Source, bool Automatic) {
    try {
        return X.ImportSeriesFromDB(Source, Automatic);
    } catch (const std::exception& E) {
        YRKComCtrls::YRKMessageDlg(DatabaseMerge::MessageOf(E), mtError, {mbOK}, 0);
        return false;
    }
}

} // namespace

// ---- The exchange data and the transfer instance ----

TDeviceExchange* TFormDeviceDbExplorer::Exchange() {
    if (!fExchange && fMember.Exchange) fExchange = fMember.Exchange();
    if (fExchange) fExchange->SetParKelvo(ParKelvo());
    return fExchange.get();
}

TDeviceDbTables TFormDeviceDbExplorer::TransferTables() const {
    return fMember.TablesOf ? fMember.TablesOf(*fTransfer) : TDeviceDbTables{};
}

bool TFormDeviceDbExplorer::ExecuteExchangeFileDialog(QFileDialog& Dialog, QString& FileName) {
    Dialog.selectFile(FileName);
    if (Dialog.exec() != QDialog::Accepted || Dialog.selectedFiles().isEmpty()) return false;
    FileName = Dialog.selectedFiles().constFirst();
    return true;
}

bool TFormDeviceDbExplorer::LoadTransferDatabase(const QString& Folder, bool NoDialog) {
    QString path = Folder;
    // Unattended, the loader neither asks for a folder nor looks elsewhere.
    const bool noOpenDialog = fUnattended;
    bool loaded = DatabaseMerge::LoadQuietly(
        [&] { return fTransfer->LoadDatabase(path, NoDialog || fUnattended, noOpenDialog); });
    if (loaded && fUnattended && !DatabaseMerge::SameFolder(path, Folder)) loaded = false;
    if (!loaded) return false;
    for (const auto& [table, index] : fMember.TransferIndexes)
        for (TClientDataSet* t : fTransfer->ClientDataSets())
            if (t->Name() == table && t->Active()) t->SetIndexFieldNames(index);
    return true;
}

// ---- Selection trees ----

void TFormDeviceDbExplorer::BuildSelectionTreeFromDatabase(bool WithProtected) {
    const TDeviceDbTables t = TransferTables();
    std::vector<TTreeSeries> series;
    if (t.Series && t.Series->Active()) {
        TClientDataSet all;
        all.CloneCursor(t.Series, true);
        for (all.First(); !all.Eof(); all.Next()) {
            const int sort = fMember.HasSortCategory
                                 ? IntOr(all.FieldByName(QStringLiteral("SortCategory")), 0)
                                 : 0;
            const int man = IntOr(all.FieldByName(fMember.ManufacturerKey), 0);
            QVariant maker;
            if (t.Manufacturers)
                maker = t.Manufacturers->Lookup(QStringLiteral("ManufacturerID"), man,
                                                QStringLiteral("ManufacturerName"));
            series.push_back({all.FieldByName(fMember.SeriesKey)->AsInteger(),
                              all.FieldByName(QStringLiteral("SeriesName"))->AsString(),
                              maker.isValid() && !maker.isNull() ? maker.toString()
                                                                 : QStringLiteral("Manufacturer"),
                              WithProtected || ParKelvo() || sort >= 0});
        }
    }
    WriteSelectionTree(TreeCDS, series);
}

void TFormDeviceDbExplorer::BuildSelectionTreeFromExchange() {
    std::vector<TTreeSeries> series;
    TDeviceExchange* x = Exchange();
    if (x && x->SeriesTable()->Active()) {
        TClientDataSet all;
        all.CloneCursor(x->SeriesTable(), true);
        for (all.First(); !all.Eof(); all.Next())
            series.push_back({all.FieldByName(fMember.ExchangeSeriesKey)->AsInteger(),
                              all.FieldByName(QStringLiteral("Caption"))->AsString(),
                              all.FieldByName(QStringLiteral("Manufacturer"))->AsString(), true});
    }
    WriteSelectionTree(TreeCDS, series);
}

// ---- Marking by sign ----

bool TFormDeviceDbExplorer::MarkSeriesForTransfer(const QString& Caption, bool CurrentSeries,
                                                  bool UserRecords, bool CurrentManufacturer) {
    const TDeviceDbTables t = TransferTables();
    if (!t.Series || !t.Series->Active()) return false;
    TClientDataSet series;
    series.CloneCursor(t.Series, true);
    TField* manKey = series.FieldByName(fMember.ManufacturerKey);
    const auto setKey = [&](int Value) {
        series.Edit();
        manKey->SetAsInteger(Value);
        series.Post();
    };
    const auto unmarkAll = [&] {
        for (series.First(); !series.Eof(); series.Next())
            if (!manKey->IsNull() && manKey->AsInteger() > 0) setKey(-manKey->AsInteger());
    };
    const auto isProtected = [&] {
        return fMember.HasSortCategory &&
               IntOr(series.FieldByName(QStringLiteral("SortCategory")), 0) < 0;
    };
    const auto locateSeries = [&](int Key) {
        for (series.First(); !series.Eof(); series.Next())
            if (series.FieldByName(fMember.SeriesKey)->AsInteger() == Key) return true;
        return false;
    };

    if (CurrentSeries) {
        unmarkAll();
        if (fSerId < 0 || !locateSeries(fSerId) || manKey->IsNull()) return false;
        // The saved row decides: the export reads the saved files.
        if (!ParKelvo() && isProtected()) return false;
        if (manKey->AsInteger() < 0) setKey(-manKey->AsInteger());
        return true;
    }
    if (UserRecords) {
        if (!t.Devices || !t.Devices->Active()) return false;
        TClientDataSet users;
        users.CloneCursor(t.Devices, true);
        users.SetIndexFieldNames(fMember.UserRecordSeriesKey);
        std::vector<int> keys;
        for (users.First(); !users.Eof(); users.Next())
            if (DatabaseMerge::IsUserFlag(users.FieldByName(QStringLiteral("Flag"))->Value()))
                keys.push_back(users.FieldByName(fMember.UserRecordSeriesKey)->AsInteger());
        if (keys.empty()) return false;
        unmarkAll();
        for (int key : keys)
            if (locateSeries(key) && !manKey->IsNull() && manKey->AsInteger() < 0)
                setKey(-manKey->AsInteger());
        return true;
    }
    if (CurrentManufacturer) {
        unmarkAll();
        const int k = fManId;
        if (k <= 0) return false;
        // Outside maker mode the protected series stay unmarked.
        bool marked = false;
        for (series.First(); !series.Eof(); series.Next()) {
            if (manKey->IsNull() || manKey->AsInteger() != -k) continue;
            if (!ParKelvo() && isProtected()) continue;
            setKey(k);
            marked = true;
        }
        return marked;
    }

    TFormDBImportDialog dialog(this);
    dialog.SetImportCaption(Rtl::Translate(Caption));
    dialog.SetTreeCds(TreeCDS);
    dialog.SelectAll();
    if (fUnattended || ExecuteDialog(dialog) != QDialog::Accepted) return false;
    const auto ticked = TickedSeries(TreeCDS);
    unmarkAll();
    // The manufacturers of a ticked row's name (case ignored: one row
    // stands for them all), then that series of one of them.
    TClientDataSet makers;
    makers.CloneCursor(t.Manufacturers, true);
    for (const auto& [maker, name] : ticked) {
        for (makers.First(); !makers.Eof(); makers.Next()) {
            if (makers.FieldByName(QStringLiteral("ManufacturerName"))
                    ->AsString()
                    .compare(maker, Qt::CaseInsensitive) != 0)
                continue;
            const int k = makers.FieldByName(QStringLiteral("ManufacturerID"))->AsInteger();
            for (series.First(); !series.Eof(); series.Next())
                if (!manKey->IsNull() && manKey->AsInteger() == -k &&
                    series.FieldByName(QStringLiteral("SeriesName"))->AsString() == name) {
                    setKey(k);
                    break;
                }
        }
    }
    return true;
}

// ---- The log ----

void TFormDeviceDbExplorer::BeginLog() {
    const QString text = MemoResults->toPlainText();
    fLogLines = text.isEmpty() ? QStringList() : text.split(u'\n');
    if (TDeviceExchange* x = Exchange()) x->SetLogStringList(&fLogLines);
}

void TFormDeviceDbExplorer::EndLog() {
    MemoResults->setPlainText(fLogLines.join(u'\n'));
}

// ---- Exports ----

bool TFormDeviceDbExplorer::SaveBeforeExport() {
    if (!fDBChanged) return true;
    // The export reads the saved files: No is no answer here.
    if (YRKComCtrls::YRKMessageDlg(Rtl::Translate(fMember.SaveQuestion), mtConfirmation,
                                   {mbYes, mbCancel}, 0) != mrYes)
        return false;
    return SaveDatabaseTo(fDatabasePath, true, ParKelvo());
}

void TFormDeviceDbExplorer::ActionExportDAFExecute() {
    TDeviceExchange* x = Exchange();
    if (!x || !SaveBeforeExport()) return;
    if (!LoadTransferDatabase(fDatabasePath, true)) return;
    const TDeviceDbTables t = TransferTables();
    if (!t.Series || t.Series->IsEmpty()) return;
    x->EmptyDAF();
    BeginLog();
    const auto log = qScopeGuard([this] { EndLog(); });
    QApplication::processEvents();
    {
        const DBScopes::THourglass hourglass;
        BuildSelectionTreeFromDatabase(false);
        if (!MarkSeriesForTransfer(QStringLiteral("Export"), false, false, false)) return;
        if (!CopyMarkedSeries(*x, *fTransfer, false)) return;
    }
    if (x->SeriesTable()->IsEmpty()) return;
    QFileDialog dialog(this, T(u"Datenaustauschformat exportieren"), fDatabasePath,
                       QStringLiteral("ClientDataSet (*.CDS *.cds)"));
    dialog.setObjectName(QStringLiteral("SaveDialogCDS"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(QStringLiteral("CDS"));
    QString chosen = fMember.ExchangeFiles.value(0) + QStringLiteral(".CDS");
    if (!ExecuteExchangeFileDialog(dialog, chosen)) return;
    // Only the folder counts: each table is written under its own name.
    x->SaveDAF(WithSlash(QFileInfo(chosen).absolutePath()));
}

void TFormDeviceDbExplorer::ExportToSpreadsheet(bool CurrentSeries, bool CurrentManufacturer) {
    if ((CurrentSeries || CurrentManufacturer) && NothingToActOn(true)) return;
    if (fCdsCloned && SeriesClone->Active()) {
        TClientDataSet all;
        all.CloneCursor(SeriesClone, true);
        all.SetFiltered(false);
        if (all.IsEmpty()) {
            YRKComCtrls::YRKMessageDlg(T(u"Die Datenbank enthaelt keine Baureihe."), mtInformation,
                                       {mbOK}, 0);
            return;
        }
    }
    TDeviceExchange* x = Exchange();
    if (!x || !SaveBeforeExport()) return;
    if (!LoadTransferDatabase(fDatabasePath, true)) return;
    const TDeviceDbTables t = TransferTables();
    if (!t.Series || t.Series->IsEmpty()) return;
    x->EmptyDAF();
    BeginLog();
    const auto log = qScopeGuard([this] { EndLog(); });
    x->SetExportManufacturer(CurrentManufacturer);
    QApplication::processEvents();
    {
        const DBScopes::THourglass hourglass;
        BuildSelectionTreeFromDatabase(false);
        if (!MarkSeriesForTransfer(QStringLiteral("Export"), CurrentSeries, false,
                                   CurrentManufacturer))
            return;
        if (!CopyMarkedSeries(*x, *fTransfer, false)) return;
    }
    try {
        x->ExportToSpreadsheet();
    } catch (const std::exception& E) {
        YRKComCtrls::YRKMessageDlg(DatabaseMerge::MessageOf(E), mtError, {mbOK}, 0);
    }
}

// ---- Imports ----

void TFormDeviceDbExplorer::ActionImportDAFExecute() {
    TDeviceExchange* x = Exchange();
    if (!x) return;
    QFileDialog dialog(this, T(u"Datenaustauschformat importieren"), fDatabasePath,
                       QStringLiteral("ClientDataSet (*.CDS *.cds)"));
    dialog.setObjectName(QStringLiteral("OpenDialogCDS"));
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    QString chosen = fMember.ExchangeFiles.value(0) + QStringLiteral(".CDS");
    if (!ExecuteExchangeFileDialog(dialog, chosen)) return;
    const DBScopes::THourglass hourglass;
    const auto done = qScopeGuard([this] { SeriesChange(); });
    const QString folder = WithSlash(QFileInfo(chosen).absolutePath());
    // Every file is looked for before any is read: an incomplete folder
    // loads nothing.
    for (const QString& name : fMember.ExchangeFiles) {
        const QString file = DBClient::TableFileName(folder, name + QStringLiteral(".CDS"));
        if (!QFileInfo::exists(file)) {
            YRKComCtrls::YRKMessageDlg(
                Rtl::Format(T(u"[%s] kann nicht geoeffnet werden."), {file}), mtError, {mbOK}, 0);
            return;
        }
    }
    BeginLog();
    const auto log = qScopeGuard([this] { EndLog(); });
    try {
        x->LoadDAF(folder);
    } catch (const std::exception& E) {
        YRKComCtrls::YRKMessageDlg(DatabaseMerge::MessageOf(E), mtError, {mbOK}, 0);
        return;
    }
    ImportExchangeSeries(false, true, false);
}

void TFormDeviceDbExplorer::ActionImportExcelExecute() {
    TDeviceExchange* x = Exchange();
    if (!x) return;
    const QStringList files = x->GetExcelFiles();
    if (files.isEmpty()) return;
    x->EmptyDAF();
    BeginLog();
    const auto log = qScopeGuard([this] { EndLog(); });
    x->SetWithDialog(true);
    QApplication::processEvents();
    const DBScopes::THourglass hourglass;
    for (int i = 0; i < files.size(); ++i) {
        QString file = files[i];
        try {
            x->ImportFromSpreadsheet(file, i == 0);
        } catch (const std::exception&) {
            // the module has logged it; the next workbook
        }
    }
    ImportExchangeSeries(false, true, false);
    SeriesChange();
}

bool TFormDeviceDbExplorer::ImportExchangeSeries(bool MergeMode, bool ShowDialog, bool Automatic) {
    TDeviceExchange* x = Exchange();
    if (!x) return false;
    RememberSelection();
    BuildSelectionTreeFromExchange();
    TFormDBImportDialog dialog(this);
    dialog.SetTreeCds(TreeCDS);
    dialog.SelectAll();
    QString failure;
    const auto finish = qScopeGuard([&] {
        if (!Automatic && !x->AllDevicesOvertaken() && !fMember.NotAllTakenMessage.isEmpty())
            YRKComCtrls::YRKMessageDlg(Rtl::Translate(fMember.NotAllTakenMessage), mtInformation,
                                       {mbOK}, 0);
        fAbortDeleting = true;
        RestoreSelection();
    });
    if (ShowDialog && ExecuteDialog(dialog) != QDialog::Accepted) return true;
    x->SetAllDevicesOvertaken(true);
    const auto ticked = TickedSeries(TreeCDS);
    TClientDataSet* exchangeSeries = x->SeriesTable();
    {
        const DBScopes::TFilterKeep keep(exchangeSeries);
        fAbortDeleting = false;
        SetUndoPoint(true);
        x->SetMergeModus(MergeMode);
        x->SetUnattended(Automatic);
        // The grids leave the clones while the tables change beneath them.
        DeviceGridModel->SetDataSet(nullptr);
        SeriesGridModel->SetDataSet(nullptr);
        for (const auto& [maker, name] : ticked) {
            // The manufacturer's name is data, never part of the expression.
            exchangeSeries->SetFiltered(false);
            exchangeSeries->SetFilter(QStringLiteral("Manufacturer=") +
                                      DBCommon::FilterLiteral(maker));
            exchangeSeries->SetFiltered(true);
            try {
                x->DAFSeriesToDB(maker, name, Automatic);
            } catch (const std::exception& E) {
                failure = DatabaseMerge::MessageOf(E);
                break;
            }
            if (x->Canceled()) break;
        }
        // Also after a failure: the window shows the database as it is now.
        BuildSeriesTree();
        DeviceGridModel->SetDataSet(DeviceClone);
        SeriesGridModel->SetDataSet(SeriesClone);
    }
    if (!failure.isEmpty()) YRKComCtrls::YRKMessageDlg(failure, mtError, {mbOK}, 0);
    return failure.isEmpty();
}

bool TFormDeviceDbExplorer::ImportOtherDatabase(bool MergeMode, bool Automatic) {
    TDeviceExchange* x = Exchange();
    if (!x) return false;
    if (Automatic) {
        // Unattended nothing may ask for another folder: a database that
        // cannot be loaded ends the merge.
        if (!LoadTransferDatabase(fImportDatabase, true)) return false;
    } else if (!LoadTransferDatabase(fDatabasePath, false)) {
        return true;
    }
    const TDeviceDbTables t = TransferTables();
    if (!t.Series || t.Series->IsEmpty()) return true;
    x->EmptyDAF();
    BeginLog();
    const auto log = qScopeGuard([this] { EndLog(); });
    QApplication::processEvents();
    const DBScopes::THourglass hourglass;
    fAbortDeleting = false;
    const auto done = qScopeGuard([this] {
        fAbortDeleting = true;
        SeriesChange();
    });
    BuildSelectionTreeFromDatabase(true);
    if (!MarkSeriesForTransfer(QStringLiteral("Import"), false, Automatic, false)) return true;
    MergeSizeTables();
    if (!CopyMarkedSeries(*x, *fTransfer, Automatic)) return !Automatic;
    return ImportExchangeSeries(MergeMode, false, Automatic);
}

void TFormDeviceDbExplorer::MergeSizeTables() {
    if (fMember.MergeSizeTables) fMember.MergeSizeTables(*fTables.Module, *fTransfer);
}

// ---- The unattended merge ----

bool TFormDeviceDbExplorer::SetImportDatabase(const QString& Value) {
    if (Value.isEmpty()) return true;
    fImportDatabase = WithSlash(Value);
    // A member without exchange data merges in a way of its own.
    if (!fMember.Exchange) return false;
    fUnattended = true;
    bool done = false;
    // The lock of the import folder is taken for the writing only: a lock
    // file the folder did not have before goes again with it.
    const QString lockFile = fImportDatabase + fTables.Module->LockFileName();
    const bool hadLockFile = QFileInfo::exists(lockFile);
    try {
        done = ImportOtherDatabase(true, true);
        if (!done)
            UDbEditorFrame::ToStandardError(
                Rtl::Format(T(u"Die Datenbank in %s kann nicht abgeglichen werden."), {Value}));
        // The merged database replaces the one of the import folder, under
        // its lock and with the save log stamped.
        if (done) done = SaveDatabaseTo(fImportDatabase, true, true);
    } catch (const std::exception& E) {
        UDbEditorFrame::ToStandardError(DatabaseMerge::MessageOf(E));
        done = false;
    }
    fUnattended = false;
    SetDBChanged(false);
    close();
    fTables.Module->Unlock();
    if (!hadLockFile && QFileInfo(lockFile).size() == 0) QFile::remove(lockFile);
    return done;
}

// ---- Commands ----

void TFormDeviceDbExplorer::ConnectTransferCommands() {
    connect(ActionExportDAF, &QAction::triggered, this, [this] { ActionExportDAFExecute(); });
    connect(ActionDBToExcel, &QAction::triggered, this, [this] { ExportToSpreadsheet(false, false); });
    connect(ActionExportSeriesToExcel, &QAction::triggered, this,
            [this] { ExportToSpreadsheet(true, false); });
    connect(ActionExportManufacturerToExcel, &QAction::triggered, this,
            [this] { ExportToSpreadsheet(false, true); });
    connect(ActionImportDAF, &QAction::triggered, this, [this] { ActionImportDAFExecute(); });
    connect(ActionImportExcel, &QAction::triggered, this, [this] { ActionImportExcelExecute(); });
    connect(ActionImportDB, &QAction::triggered, this, [this] { ImportOtherDatabase(false, false); });
    connect(ActionMergeDB, &QAction::triggered, this, [this] { ImportOtherDatabase(true, false); });
}
