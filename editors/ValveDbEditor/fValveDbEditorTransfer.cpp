// The valve database editor's transfers: imports from another valve
// database, from exchange folders and from workbooks, the exports into
// exchange folders and workbooks, the merges of another database, and the
// log with its file "VDBLogList.txt" in the database folder.
#include "editors/ValveDbEditor/fValveDbEditor.h"
#include "editors/ValveDbEditor/fValveDbEditorConversion.h"
#include "editors/frame/UDbEditorFrame.h"
#include "editors/shared/fDBImportDialog.h"

#include "base/controls/DBGridModel.h"
#include "base/controls/YRKExtCtrlsDataSet.h"
#include "base/forms/YRKComCtrls.h"
#include "base/rtl/DBClient.h"
#include "base/rtl/DBCommon.h"
#include "base/rtl/DateUtils.h"
#include "base/rtl/Translate.h"
#include "core/database/DBScopes.h"
#include "core/database/dmValveDB.h"
#include "core/database/uDBFuncs.h"
#include "modules/controlvalves/DMVDatabaseMerger.h"
#include "modules/controlvalves/DMValves.h"
#include "modules/controlvalves/uVDBConversion.h"

#include <QAction>
#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QHash>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QSaveFile>
#include <QScopeGuard>
#include <QSet>
#include <QSplitter>
#include <QTextBlock>
#include <QTextStream>
#include <QTreeView>

#include <exception>
#include <stdexcept>
#include <vector>

namespace {

// Joined to the log folder for both loading and saving, so a log saved there is found again the
// next time the folder is opened.
const QString cLogFile = QStringLiteral("VDBLogList.txt");
const QString cMan = QStringLiteral("ManufacturerID");

QString T(const char16_t* Text) {
    return Rtl::Translate(QString::fromUtf16(Text));
}

// Creates the shared data module on first use, so callers take the reference without asking
// whether it exists. It is one object for all transfers, which is why PrepareExchangeTables has to
// empty it before a new one.
TDataModuleValves& DAF() {
    if (!DMValves::DataModuleValves()) DMValves::Create();
    return *DMValves::DataModuleValves();
}

// A missing field and a null field both give the default, so older tables without the column can
// be read too.
int IntOr(TField* Field, int Default) {
    return !Field || Field->IsNull() ? Default : Field->AsInteger();
}

// A negative SortCategory marks a protected series. Null or a missing column counts as 0 and so as
// not protected.
bool Protected(TClientDataSet* Series) {
    return IntOr(Series->FieldByName(QStringLiteral("SortCategory")), 0) < 0;
}

// Flips the sign of the current series' manufacturer key.
void Negate(TClientDataSet* Series) {
    // The sign is the transfer mark: a series whose key is positive is chosen, one with a negative
    // key stays out. Key 7 becomes -7 and a second call brings back 7, so callers test for null
    // and for the current sign first.
    TField* man = Series->FieldByName(cMan);
    Series->Edit();
    man->SetAsInteger(-man->AsInteger());
    Series->Post();
}

// An empty folder stays empty. Adding the slash would turn "no folder" into the root directory.
QString WithSlash(const QString& Folder) {
    return Folder.isEmpty() || Folder.endsWith(u'/') ? Folder : Folder + u'/';
}

bool WriteLines(const QString& FileName, const QStringList& Lines) {
    // QSaveFile writes to a temporary file and replaces the target at commit, so a failed write
    // leaves the previous log as it was.
    QSaveFile file(FileName);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text)) return false;
    QTextStream out(&file);
    for (const QString& line : Lines)
        out << line << '\n';
    // The stream buffers, so it is flushed before its status is asked. With a bad status commit is
    // not reached and the temporary file is dropped.
    out.flush();
    return out.status() == QTextStream::Ok && file.commit();
}

// One row of the selection tree before it is written.
struct TTreeRow {
    int Id;
    QString Name;
    QString Maker;
};

// Writes the selection tree: the series rows below one row per maker name
// (maker names compared without regard to case), the maker rows keyed above
// the largest series id. A maker row is told from a series of the same name
// by its empty parent.
void WriteTree(TClientDataSet* Tree, const std::vector<TTreeRow>& Rows) {
    Tree->EmptyDataSet();
    // Maker rows share the SeriesID column with the series, so their keys start above the largest
    // series id. With series ids 5 and 9, the first two makers get 10 and 11.
    int largest = 1;
    for (const TTreeRow& r : Rows)
        largest = std::max(largest, r.Id);
    QHash<QString, int> makerKeys;
    std::vector<std::pair<int, QString>> makers;
    for (const TTreeRow& r : Rows) {
        // The upper-case name is just the lookup key. The maker row shows the spelling met first,
        // so "Alpha" and "ALPHA" end up below one row named after whichever came first.
        const QString k = r.Maker.toUpper();
        if (makerKeys.contains(k)) continue;
        makerKeys.insert(k, ++largest);
        makers.emplace_back(largest, r.Maker);
    }
    // A row that cannot be stored is cancelled and left out, which takes the table out of insert
    // mode so the next row can be appended.
    const auto append = [Tree](int Id, const QString& Name, const QString& Parent, int IsSeries) {
        Tree->Append();
        try {
            Tree->FieldByName(QStringLiteral("SeriesID"))->SetAsInteger(Id);
            Tree->FieldByName(QStringLiteral("SeriesName"))->SetAsString(Name);
            Tree->FieldByName(QStringLiteral("Parent"))->SetAsString(Parent);
            Tree->FieldByName(QStringLiteral("Import"))->SetAsBoolean(false);
            Tree->FieldByName(QStringLiteral("IsSeries"))->SetAsInteger(IsSeries);
            Tree->Post();
        } catch (const std::exception&) {
            Tree->Cancel();
        }
    };
    // Parent holds the maker's key as text, such as "10", and TickedSeries turns it back into a
    // number. IsSeries is 1 for a series row and 2 for a maker row.
    for (const TTreeRow& r : Rows)
        append(r.Id, r.Name, QString::number(makerKeys.value(r.Maker.toUpper())), 1);
    for (const auto& [key, name] : makers)
        append(key, name, QString(), 2);
}

// The ticked series rows of the selection tree with their maker rows' names.
std::vector<std::pair<QString, QString>> TickedSeries(TClientDataSet* Tree) {
    std::vector<std::pair<QString, QString>> ticked;
    TClientDataSet reader;
    // The loop runs on a second cursor over the same rows, so the tree's own position is not moved
    // by it.
    reader.CloneCursor(Tree, true);
    for (reader.First(); !reader.Eof(); reader.Next()) {
        const QString parent = reader.FieldByName(QStringLiteral("Parent"))->AsString().trimmed();
        TField* import = reader.FieldByName(QStringLiteral("Import"));
        // An empty parent means a maker row. Its tick is not evaluated here, just the ticks of the
        // series below it, and a null tick counts as not set.
        if (parent.isEmpty() || import->IsNull() || !import->AsBoolean()) continue;
        bool ok = false;
        const int key = parent.toInt(&ok);
        if (!ok) continue;
        // The parent key leads to the maker row, whose SeriesName column carries the maker's name.
        // A series whose maker row is missing is skipped.
        const QVariant maker =
            Tree->Lookup(QStringLiteral("SeriesID"), key, QStringLiteral("SeriesName"));
        if (!maker.isValid() || maker.isNull()) continue;
        ticked.emplace_back(maker.toString(),
                            reader.FieldByName(QStringLiteral("SeriesName"))->AsString());
    }
    return ticked;
}

} // namespace

// ---- Construction ----

void TFormValveDbEditor::CreateTransferActions() {
    // The form is the parent and so the owner of the actions. The object name lets them be found
    // through Qt's object tree.
    const auto make = [this](const char* Name, const char16_t* Caption) {
        auto* a = new QAction(T(Caption), this);
        a->setObjectName(QString::fromLatin1(Name));
        return a;
    };
    ActionImportDB = make("ActionImportDB", u"Stellventildatenbank importieren");
    // Import and merge share one routine, and the first flag is what tells them apart. The second
    // flag, for the run without a selection dialog, is false for both.
    connect(ActionImportDB, &QAction::triggered, this, [this] { DoImportDBExecute(false, false); });
    ActionMergeDB = make("ActionMergeDB", u"Datenbank abgleichen");
    connect(ActionMergeDB, &QAction::triggered, this, [this] { DoImportDBExecute(true, false); });
    ActionImportModifiedDB = make("ActionImportModifiedDB", u"Datenaustauschformat importieren");
    connect(ActionImportModifiedDB, &QAction::triggered, this, [this] { ImportExchangeFolder(); });
    ActionImportSpreadSheet = make("ActionImportSpreadSheet", u"Exceldatenbank importieren");
    connect(ActionImportSpreadSheet, &QAction::triggered, this,
            [this] { ImportSpreadsheets(false); });
    ActionExportDB = make("ActionExportDB", u"In Datenaustauschformat exportieren");
    connect(ActionExportDB, &QAction::triggered, this, [this] { ExportExchangeFolder(); });
    ActionDBToExcel = make("ActionDBToExcel", u"In Exceldatenbank exportieren");
    // Both flags false means the user picks the series in the selection dialog. The two actions
    // below set one flag each and go without it.
    connect(ActionDBToExcel, &QAction::triggered, this,
            [this] { ExportToSpreadsheet(false, false); });
    ActionExportSeriesToExcel =
        make("ActionExportSeriesToExcel", u"Baureihe nach Excel exportieren");
    connect(ActionExportSeriesToExcel, &QAction::triggered, this,
            [this] { ExportToSpreadsheet(true, false); });
    ActionExportManufacturerToExcel =
        make("ActionExportManufacturerToExcel", u"Hersteller nach Excel exportieren");
    connect(ActionExportManufacturerToExcel, &QAction::triggered, this,
            [this] { ExportToSpreadsheet(false, true); });
    ActionSaveLog = make("ActionSaveLog", u"Protokoll speichern");
    connect(ActionSaveLog, &QAction::triggered, this, [this] { SaveLog(); });
    ActionClearLog = make("ActionClearLog", u"Protokoll loeschen");
    connect(ActionClearLog, &QAction::triggered, this, [this] { ClearLog(); });
    ActionHideLog = make("ActionHideLog", u"Protokoll anzeigen/ausblenden");
    connect(ActionHideLog, &QAction::triggered, this, [this] { ToggleLog(); });
    // Until a database is open.
    for (QAction* a : {ActionImportDB, ActionMergeDB, ActionImportModifiedDB,
                       ActionImportSpreadSheet, ActionExportDB, ActionDBToExcel})
        a->setEnabled(false);

    // In-memory table behind the selection dialog. It is refilled by WriteTree before a selection
    // is made, and TickedSeries reads the ticks back from it.
    TreeCDS = new TClientDataSet(this);
    TreeCDS->SetName(QStringLiteral("TreeCDS"));
    TreeCDS->FieldDefs().Add(QStringLiteral("SeriesID"), ftInteger);
    TreeCDS->FieldDefs().Add(QStringLiteral("SeriesName"), ftWideString, 100);
    TreeCDS->FieldDefs().Add(QStringLiteral("Parent"), ftWideString, 20);
    TreeCDS->FieldDefs().Add(QStringLiteral("Import"), ftBoolean);
    TreeCDS->FieldDefs().Add(QStringLiteral("IsSeries"), ftInteger);
    TreeCDS->CreateDataSet();
    // The rows are thrown away and rebuilt for each selection, so a change log would just grow
    // without use.
    TreeCDS->SetLogChanges(false);
}

// FileName goes in as the suggested name and comes back as the chosen path. It keeps its old value
// when the dialog is cancelled.
bool TFormValveDbEditor::ExecuteFileDialog(QFileDialog& Dialog, QString& FileName) {
    if (!FileName.isEmpty()) Dialog.selectFile(FileName);
    if (Dialog.exec() != QDialog::Accepted || Dialog.selectedFiles().isEmpty()) return false;
    FileName = Dialog.selectedFiles().constFirst();
    return true;
}

// ---- Log ----

QStringList TFormValveDbEditor::LogLines() const {
    const QString text = MemoResults->toPlainText();
    // Splitting an empty text would give one empty line. Returning an empty list keeps the isEmpty
    // and size tests in SaveLog and SetSaveLogPath right.
    if (text.isEmpty()) return {};
    return text.split(u'\n');
}

void TFormValveDbEditor::AddLog(const QString& Line) {
    MemoResults->appendPlainText(Line);
}

void TFormValveDbEditor::MemoChange() {
    // While the flag is set, the pane follows its content: shown with text, hidden without. The
    // flag is off while the log is loaded or stamped, and after the user has toggled the pane by
    // hand.
    if (!fLogChangeConnected) return;
    ShowLog(!MemoResults->toPlainText().isEmpty());
}

void TFormValveDbEditor::ShowLog(bool Visible) {
    ShowLogPane(MemoResults, Visible);
}

void TFormValveDbEditor::ClearLog() {
    MemoResults->clear();
    // Hides the emptied pane. After a manual toggle the flag is off and the pane stays as the user
    // left it.
    if (fLogChangeConnected) MemoChange();
}

void TFormValveDbEditor::ToggleLog() {
    // From here on the user's choice counts, and new log lines no longer show or hide the pane
    // until SetSaveLogPath loads a log and sets the flag again.
    fLogChangeConnected = false;
    ShowLog(MemoResults->isHidden());
}

void TFormValveDbEditor::SetSaveLogPath(const QString& Value) {
    // Setting the same folder again does nothing, otherwise the log would be reloaded from the
    // file over lines not yet saved. The first call gets past this test because the path is still
    // empty.
    if (!fSaveLogPath.isEmpty() && WithSlash(Value) == fSaveLogPath) return;
    // The old log has to be saved before fSaveLogPath changes, since SaveLog writes into the
    // folder named there.
    if (!fSaveLogPath.isEmpty() && !LogLines().isEmpty()) SaveLog();
    QString folder = Value;
    // An empty or missing folder is replaced by the program's own folder, so the path is never
    // left empty here.
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        folder = QCoreApplication::applicationDirPath();
    fSaveLogPath = WithSlash(QDir::fromNativeSeparators(folder));
    // Switched off while the old lines are filled in, so that loading an existing log does not
    // open the pane.
    fLogChangeConnected = false;
    const QString file = fSaveLogPath + cLogFile;
    QStringList lines;
    if (QFileInfo::exists(file)) {
        QFile in(file);
        // An unreadable log starts empty.
        if (in.open(QIODevice::ReadOnly | QIODevice::Text)) {
            QTextStream stream(&in);
            while (!stream.atEnd())
                lines << stream.readLine();
        }
    }
    MemoResults->setPlainText(lines.join(u'\n'));
    // The number of lines that are already in the file. SaveLog compares with it to see whether
    // something was added since.
    fLogSize = int(lines.size());
    fLogChangeConnected = true;
}

void TFormValveDbEditor::SaveLog() {
    if (fSaveLogPath.isEmpty()) return;
    QStringList lines = LogLines();
    const QString file = fSaveLogPath + cLogFile;
    // An empty log does not create a file, but it does overwrite an existing one. That is how
    // clearing the log reaches the disk.
    if (lines.isEmpty() && !QFileInfo::exists(file)) return;
    // The stamp is added just when the line count has changed. With 10 lines loaded and 3 added,
    // 13 differs from 10, four lines follow, and fLogSize becomes 17. Saving again without new
    // lines finds 17 and adds no second stamp.
    if (!lines.isEmpty() && int(lines.size()) != fLogSize) {
        const QString stamp =
            Rtl::DateTimeToStr(Rtl::QDateTimeToDateTime(QDateTime::currentDateTime()));
        lines << QString() << windowTitle() + QStringLiteral(" - ") + stamp << QString()
              << QString();
        fLogSize = int(lines.size());
        // The memo gets the stamped text so that it matches the file. The flag is off meanwhile,
        // then restored to its former value, so saving does not show the pane or undo a manual
        // toggle.
        const bool connected = fLogChangeConnected;
        fLogChangeConnected = false;
        MemoResults->setPlainText(lines.join(u'\n'));
        fLogChangeConnected = connected;
    }
    if (WriteLines(file, lines)) return;
    // Reached when the log folder cannot be written. The user may then choose another place.
    QFileDialog dialog(this, T(u"Save log file"), fSaveLogPath,
                       T(u"Textdateien") + QStringLiteral(" (*.txt)"));
    dialog.setObjectName(QStringLiteral("SaveDialogLogList"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(QStringLiteral("txt"));
    QString chosen = cLogFile;
    if (!ExecuteFileDialog(dialog, chosen)) {
        // Nowhere to keep the log any more.
        fSaveLogPath.clear();
        return;
    }
    if (QFileInfo(chosen).isRelative()) chosen = QDir(fSaveLogPath).absoluteFilePath(chosen);
    // Just the folder is remembered. Later saves go there under the standard log name.
    fSaveLogPath = WithSlash(QFileInfo(chosen).absolutePath());
    if (!WriteLines(chosen, lines))
        YRKComCtrls::YRKMessageDlg(Rtl::Format(T(u"[%s] kann nicht geschrieben werden."), {chosen}),
                                   mtError, {mbOK}, 0);
}

void TFormValveDbEditor::MemoResultsDblClick() {
    // The text cursor stands in the line that was double-clicked, and a block of the plain text
    // edit is one line.
    LogLineDblClick(MemoResults->textCursor().block().text());
}

void TFormValveDbEditor::LogLineDblClick(const QString& Line) {
    const QString marker = QStringLiteral(" ValveID=");
    const int at = Line.indexOf(marker);
    if (at < 0) return;
    bool ok = false;
    // The number is looked for in the six characters behind the marker. "42    " gives 42. If
    // anything but a number and blanks stands there, the conversion fails and the double click
    // does nothing.
    const int valveId = Line.mid(at + marker.size(), 6).trimmed().toInt(&ok);
    if (!ok || !cdsBaseClone->Active() || !cdsSeriesClone->Active()) return;
    const QString valveFilter = cdsBaseClone->Filter();
    const QString seriesFilter = cdsSeriesClone->Filter();
    // The valve may belong to a series or maker that is not selected now, and the filters would
    // hide it from Locate.
    cdsBaseClone->SetFiltered(false);
    cdsSeriesClone->SetFiltered(false);
    try {
        if (!cdsBaseClone->Locate(QStringLiteral("VALVEID"), valveId))
            throw std::runtime_error(
                QStringLiteral("ValveId %1 not found").arg(valveId).toStdString());
        // The way goes upwards from valve to series to manufacturer. The keys are kept in local
        // variables because the selection calls below work on the same clones.
        const int seriesId = cdsBaseClone->FieldByName(QStringLiteral("SeriesID"))->AsInteger();
        if (!cdsSeriesClone->Locate(QStringLiteral("SeriesID"), seriesId))
            throw std::runtime_error(
                QStringLiteral("SeriesId %1 not found").arg(seriesId).toStdString());
        const int manId = cdsSeriesClone->FieldByName(cMan)->AsInteger();
        if (!cdsManufacturerClone->Locate(cMan, manId))
            throw std::runtime_error(
                QStringLiteral("ManufacturerID %1 not found").arg(manId).toStdString());
        // The selection is set anew, whatever was selected before.
        fManId = fSerId = -2;
        SelectManufacturer(manId);
        // The series, and further down the valve, are located again after each selection step, so
        // the result does not depend on where SelectManufacturer and SelectSeries leave the
        // cursors.
        if (!cdsSeriesClone->Locate(QStringLiteral("SeriesID"), seriesId))
            throw std::runtime_error(
                QStringLiteral("SeriesId %1 not found").arg(seriesId).toStdString());
        SelectSeries(seriesId);
        if (!cdsBaseClone->Locate(QStringLiteral("VALVEID"), valveId))
            throw std::runtime_error(
                QStringLiteral("ValveId %1 not found").arg(valveId).toStdString());
        ValveDataChange();
        LocateTreeRow(
            cdsManufacturerClone->FieldByName(QStringLiteral("ManufacturerName"))->AsString(),
            cdsSeriesClone->FieldByName(QStringLiteral("SeriesName"))->AsString());
        SetActivePage(0);
    } catch (const std::exception&) {
        // The clones stay filtered as they were.
        cdsBaseClone->SetFilter(valveFilter);
        cdsBaseClone->SetFiltered(true);
        cdsSeriesClone->SetFilter(seriesFilter);
        cdsSeriesClone->SetFiltered(true);
    }
}

void TFormValveDbEditor::BeginLogHandOver() {
    // The data module and the converter write into this copy of the log, not into the memo. The
    // module gets a pointer to the member, so each call needs its EndLogHandOver, which most
    // callers tie to a scope guard.
    fLogLines = LogLines();
    DAF().SetLogStringList(&fLogLines);
}

void TFormValveDbEditor::EndLogHandOver() {
    // Takes back just the editor's own list. If the module has been given another one meanwhile,
    // that one stays.
    if (DAF().LogStringList() == &fLogLines) DAF().SetLogStringList(nullptr);
    // Without new lines the memo is not touched, so a transfer that logged nothing does not open
    // the pane.
    if (fLogLines == LogLines()) return;
    MemoResults->setPlainText(fLogLines.join(u'\n'));
    MemoResults->moveCursor(QTextCursor::End);
}

// ---- Transfer helpers ----

bool TFormValveDbEditor::LoadImportDatabase(const QString& Folder, bool NoDialog) {
    TDataModuleVDB& source = *aDMVDB;
    // The second database takes over the reach setting of the open one before it is loaded.
    source.DBFuncs()->SetDBInReach(fVDB->DBFuncs()->DBInReach());
    source.DBFuncs()->SetDBMode(false);
    QString path = Folder;
    bool loaded = false;
    try {
        // The folder dialog is suppressed on request and also while the open database is checking
        // in. An exception is shown here and becomes false, so callers just test the result.
        loaded = source.LoadValveDatabase(path, NoDialog || fVDB->DBFuncs()->CheckingIn(), false,
                                          ValveDbEditorConversion::ConvertOldFormatDatabase, false);
    } catch (const std::exception& e) {
        YRKComCtrls::YRKMessageDlg(QString::fromUtf8(e.what()), mtError, {mbOK}, 0);
        loaded = false;
    }
    if (loaded) {
        // The path is taken as it stands after the load, not as it was passed in.
        source.SetImportPath(path);
        // Folds the changes made during loading into the data, so the loaded state is the starting
        // point for what follows.
        source.MergeChangeLog();
    }
    return loaded;
}

void TFormValveDbEditor::NegateAllImportSeries() {
    TClientDataSet* series = aDMVDB->FOVSeries;
    // The filter is taken off and not put back, because the callers go on to search the whole
    // table.
    series->SetFiltered(false);
    TField* man = series->FieldByName(cMan);
    // Keys that are null or already negative are left alone, so a second run does not choose
    // series by accident: 3, -5 and null become -3, -5 and null.
    for (series->First(); !series->Eof(); series->Next())
        if (!man->IsNull() && man->AsInteger() > 0) Negate(series);
}

void TFormValveDbEditor::PrepareExchangeTables() {
    TDataModuleValves& daf = DAF();
    // Has to run before series are read in, otherwise rows of an earlier transfer would be mixed
    // with the new ones.
    daf.EmptyDAF();
    // A filter still set from earlier use would hide rows from the transfer. The casts give the
    // differently typed tables one common type for the list.
    for (TClientDataSet* t : {static_cast<TClientDataSet*>(daf.ClientDataSetSeries),
                              static_cast<TClientDataSet*>(daf.ClientDataSetValves),
                              static_cast<TClientDataSet*>(daf.ClientDataSetSLC),
                              static_cast<TClientDataSet*>(daf.ClientDataSetMaterials)})
        t->SetFiltered(false);
    daf.SetParKelvo(ParKelvo());
    daf.SetExpCharCoeffs(CharCoeffs());
}

bool TFormValveDbEditor::MarkSeriesForTransfer(const QString& Caption, bool CurrentSeries,
                                               bool Automatic, bool CurrentManufacturer) {
    TClientDataSet* series = aDMVDB->FOVSeries;
    TField* man = series->FieldByName(cMan);
    // The first flag that is set decides: current series, current manufacturer, automatic, else
    // the dialog. Each way first makes the keys negative and then turns the chosen ones positive.
    // The result false means there is nothing to transfer, and callers stop.
    if (CurrentSeries) {
        // A protected series can be transferred by itself in maker mode only.
        const bool open = cdsSeriesClone->Active() && !cdsSeriesClone->IsEmpty() &&
                          (ParKelvo() || !Protected(cdsSeriesClone));
        if (!open) return false;
        NegateAllImportSeries();
        if (!series->Locate(QStringLiteral("SeriesID"), fSerId)) return false;
        if (!man->IsNull() && man->AsInteger() < 0) Negate(series);
        return true;
    }
    if (CurrentManufacturer) {
        NegateAllImportSeries();
        // Outside maker mode the protected series stay out, negative.
        std::vector<int> ids;
        // NegateAllImportSeries has just run, so the series of manufacturer 7 now carry -7. The
        // ids are collected first and flipped afterwards, because flipping changes the very field
        // this loop tests.
        for (series->First(); !series->Eof(); series->Next())
            if (!man->IsNull() && man->AsInteger() == -fManId && (ParKelvo() || !Protected(series)))
                ids.push_back(series->FieldByName(QStringLiteral("SeriesID"))->AsInteger());
        for (const int id : ids)
            if (series->Locate(QStringLiteral("SeriesID"), id)) Negate(series);
        return true;
    }
    if (Automatic) {
        TClientDataSet* base = aDMVDB->FOVBase;
        // Filter and index of the valve table are changed below. Both are put back on each way
        // out, the early return included.
        DBScopes::TFilterKeep keep(base);
        const QString index = base->IndexFieldNames();
        const auto restoreIndex = qScopeGuard([&] { base->SetIndexFieldNames(index); });
        // Outside a check-in, just valves with the flag 'U' count, and their series are chosen.
        // During a check-in the valves are taken without that restriction.
        if (!fVDB->DBFuncs()->CheckingIn()) {
            base->SetFilter(QStringLiteral("Flag='U'"));
            base->SetFiltered(true);
        } else {
            base->SetFiltered(false);
        }
        if (base->IsEmpty()) return false;
        NegateAllImportSeries();
        base->SetIndexFieldNames(QStringLiteral("SeriesID"));
        // Many valves share one series. With three valves of series 12 the series is located once
        // and the other two are skipped.
        QSet<int> done;
        for (base->First(); !base->Eof(); base->Next()) {
            const int id = base->FieldByName(QStringLiteral("SeriesID"))->AsInteger();
            if (done.contains(id)) continue;
            done.insert(id);
            if (series->Locate(QStringLiteral("SeriesID"), id) && !man->IsNull() &&
                man->AsInteger() < 0)
                Negate(series);
        }
        return true;
    }
    TFormDBImportDialog dialog(this);
    // The tree must have been filled by the caller beforehand. The dialog sets the ticks in it,
    // and TickedSeries reads them after OK.
    dialog.SetTreeCds(TreeCDS);
    dialog.SetImportCaption(Rtl::Translate(Caption));
    dialog.SelectAll();
    if (ExecuteRecordDialog(dialog) != mrOk) return false;
    // Done after the dialog, so a cancel leaves the keys with the signs they had.
    NegateAllImportSeries();
    TClientDataSet* makers = aDMVDB->FOVManufacturer;
    DBScopes::TFilterOff offMakers(makers);
    for (const auto& [maker, name] : TickedSeries(TreeCDS)) {
        // The tree joins makers whose names differ in case only, so one name can stand for several
        // ids. Say "Alpha" is 3 and "ALPHA" is 8: the series is sought under -3, then under -8.
        std::vector<int> makerIds;
        for (makers->First(); !makers->Eof(); makers->Next())
            if (makers->FieldByName(QStringLiteral("ManufacturerName"))
                    ->AsString()
                    .compare(maker, Qt::CaseInsensitive) == 0)
                makerIds.push_back(makers->FieldByName(cMan)->AsInteger());
        for (const int makerId : makerIds)
            if (series->Locate(QStringLiteral("SeriesName;ManufacturerID"),
                               QVariantList{name, -makerId}) &&
                !man->IsNull() && man->AsInteger() < 0) {
                Negate(series);
                // One ticked row releases one series. If both makers have a series of the same
                // name, the first row turns -3 into 3, and the second row no longer finds -3 and
                // goes on to -8.
                break;
            }
    }
    return true;
}

void TFormValveDbEditor::FillTreeFromImportDatabase(bool IncludeProtected) {
    TClientDataSet* series = aDMVDB->FOVSeries;
    TClientDataSet* makers = aDMVDB->FOVManufacturer;
    DBScopes::TFilterOff offSeries(series);
    DBScopes::TFilterOff offMakers(makers);
    std::vector<TTreeRow> rows;
    for (series->First(); !series->Eof(); series->Next()) {
        // Protected series are listed on request or in maker mode.
        if (!(IncludeProtected || ParKelvo() || !Protected(series))) continue;
        const QVariant maker = makers->Lookup(cMan, series->FieldByName(cMan)->Value(),
                                              QStringLiteral("ManufacturerName"));
        rows.push_back({series->FieldByName(QStringLiteral("SeriesID"))->AsInteger(),
                        series->FieldByName(QStringLiteral("SeriesName"))->AsString(),
                        maker.isValid() && !maker.isNull() && !maker.toString().isEmpty()
                            ? maker.toString()
                            : QStringLiteral("Manufacturer")});
    }
    WriteTree(TreeCDS, rows);
}

void TFormValveDbEditor::FillTreeFromExchangeData() {
    TClientDataSet* series = DAF().ClientDataSetSeries;
    DBScopes::TFilterOff off(series);
    std::vector<TTreeRow> rows;
    // The exchange tables carry the maker's name in the series row itself, so no lookup is needed.
    // The series name is in Caption here.
    for (series->First(); !series->Eof(); series->Next())
        rows.push_back({series->FieldByName(QStringLiteral("SeriesID"))->AsInteger(),
                        series->FieldByName(QStringLiteral("Caption"))->AsString(),
                        series->FieldByName(QStringLiteral("ManufacturerName"))->AsString()});
    WriteTree(TreeCDS, rows);
}

// The two results are independent, so both messages can appear one after the other.
void TFormValveDbEditor::ReportConversion(bool AllValves, bool AllMaterials) {
    if (!AllValves)
        YRKComCtrls::YRKMessageDlg(T(u"Es konnten nicht alle Ventile importiert werden. Bitte "
                                     u"sehen Sie im Protokoll nach."),
                                   mtInformation, {mbOK}, 0);
    if (!AllMaterials)
        YRKComCtrls::YRKMessageDlg(T(u"Es konnten nicht alle Werkstoffe importiert werden. Bitte "
                                     u"sehen Sie im Protokoll nach."),
                                   mtInformation, {mbOK}, 0);
}

void TFormValveDbEditor::RefreshAfterImport() {
    for (TDBGridModel* m : {ValveGridModel, SeriesGridModel})
        m->Refresh();
    // The tree is built anew before the selection is restored, because the restored rows have to
    // exist in it. RememberSelection must have been called before the import.
    BuildSeriesTree();
    RestoreSelection();
    UpdateSaveStateAndCaption();
}

// ---- Imports ----

void TFormValveDbEditor::DoImportDBExecute(bool MergeModus, bool Automatic) {
    aDMVDB->DBFuncs()->SetDBMode(false);
    // The automatic run first tries the remembered import database without a dialog. If that
    // fails, or in a manual run, the load starts from the open folder and may ask.
    bool loaded =
        Automatic && !fImportDatabase.isEmpty() && LoadImportDatabase(fImportDatabase, true);
    if (!loaded) loaded = LoadImportDatabase(fDatabasePath, false);
    if (!loaded) return;
    if (aDMVDB->FOVSeries->IsEmpty()) return;
    TDataModuleValves& daf = DAF();
    // The order matters: tables emptied, log handed over, tree filled, series marked. The read
    // from the database below relies on the signs set by the marking.
    PrepareExchangeTables();
    BeginLogHandOver();
    QCoreApplication::processEvents();
    DBScopes::THourglass hourglass;
    // Stays false for the length of the import and is set to true again by the guard on each way
    // out.
    fAbortDeleting = false;
    const auto end = qScopeGuard([this] {
        fAbortDeleting = true;
        EndLogHandOver();
    });
    // For an import the protected series are listed too.
    FillTreeFromImportDatabase(true);
    if (!MarkSeriesForTransfer(QStringLiteral("Import"), false, Automatic, false)) return;
    TDataModuleVDB::ActualizeDNTable(*fVDB, *aDMVDB);
    TDataModuleVDB::ActualizePNTable(*fVDB, *aDMVDB);
    if (daf.ImportValveSeriesFromDB(aDMVDB.get(), Automatic))
        ImportAllExchangeSeries(MergeModus, Automatic);
}

void TFormValveDbEditor::ImportAllExchangeSeries(bool MergeModus, bool Automatic) {
    RememberSelection();
    // The log may already be handed over by the caller. Whoever began the hand-over ends it, so
    // lines of the outer step are not cut off here.
    const bool handOver = DAF().LogStringList() != &fLogLines;
    if (handOver) BeginLogHandOver();
    tVDBConversion conversion(&fLogLines);
    conversion.SetMergeModus(MergeModus);
    // One undo point before the first series covers the whole import.
    AddUndoPoint(true, T(u"Import"));
    TClientDataSet* series = DAF().ClientDataSetSeries;
    // The names are collected first, because the converter works with the same exchange tables and
    // may move their cursor.
    std::vector<std::pair<QString, QString>> todo;
    for (series->First(); !series->Eof(); series->Next())
        todo.emplace_back(series->FieldByName(QStringLiteral("ManufacturerName"))->AsString(),
                          series->FieldByName(QStringLiteral("Caption"))->AsString());
    for (const auto& [maker, name] : todo) {
        try {
            conversion.CreateSeries(maker, name, Automatic);
        } catch (const std::exception&) {
            // logged by the converter; the next series
        }
        // Cancelling stops the remaining series. Those already converted stay, and the undo point
        // is there to take them back.
        if (conversion.Canceled()) break;
    }
    if (!Automatic) ReportConversion(conversion.AllValvesOvertaken(), conversion.AllMatOvertaken());
    if (handOver) EndLogHandOver();
    RefreshAfterImport();
}

void TFormValveDbEditor::ImportExchangeSeries(bool MergeModus, bool Automatic) {
    RememberSelection();
    FillTreeFromExchangeData();
    TClientDataSet* series = DAF().ClientDataSetSeries;
    // The filter is changed for each series below and is put back when the method ends.
    DBScopes::TFilterKeep keep(series);
    series->SetFiltered(false);
    const bool handOver = DAF().LogStringList() != &fLogLines;
    if (handOver) BeginLogHandOver();
    tVDBConversion conversion(&fLogLines);
    conversion.SetMergeModus(MergeModus);
    // Runs on a cancelled dialog as well. It is declared after the converter and so runs before
    // the converter is destroyed, whose results it still reads.
    const auto end = qScopeGuard([&] {
        if (!Automatic)
            ReportConversion(conversion.AllValvesOvertaken(), conversion.AllMatOvertaken());
        if (handOver) EndLogHandOver();
        RestoreSelection();
    });
    TFormDBImportDialog dialog(this);
    dialog.SetTreeCds(TreeCDS);
    dialog.SelectAll();
    // The undo point comes after this test, so a cancelled dialog leaves no empty undo step.
    if (ExecuteRecordDialog(dialog) != mrOk) return;
    fAbortDeleting = false;
    AddUndoPoint(true, T(u"Import"));
    for (const auto& [maker, name] : TickedSeries(TreeCDS)) {
        // The maker's name is data: quoted, never part of the expression.
        series->SetFilter(QStringLiteral("ManufacturerName=") + DBCommon::FilterLiteral(maker));
        series->SetFiltered(true);
        try {
            conversion.CreateSeries(maker, name, Automatic);
        } catch (const std::exception&) {
            // logged by the converter; the next series
        }
        if (conversion.Canceled()) break;
    }
    fAbortDeleting = true;
    for (TDBGridModel* m : {ValveGridModel, SeriesGridModel})
        m->Refresh();
    // The selection is restored by the guard, after the tree has been rebuilt.
    BuildSeriesTree();
    UpdateSaveStateAndCaption();
}

void TFormValveDbEditor::ImportExchangeFolder() {
    QFileDialog dialog(this, T(u"Datenaustauschformat importieren"), fDatabasePath,
                       QStringLiteral("ClientDataSet (*.cds *.CDS)"));
    dialog.setObjectName(QStringLiteral("OpenDialogCDS"));
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setDefaultSuffix(QStringLiteral("cds"));
    QString chosen = QStringLiteral("CDSValves.cds");
    if (!ExecuteFileDialog(dialog, chosen)) return;
    // The chosen file just names the folder; the tables are loaded from there as a set.
    const QString folder = WithSlash(QFileInfo(chosen).absolutePath());
    // Valves and series are the two tables an import cannot do without. A missing one is reported
    // by name before loading starts.
    for (const char16_t* name : {DMValves::cValvesFile, DMValves::cSeriesFile}) {
        const QString file = DBClient::TableFileName(folder, QString::fromUtf16(name));
        if (!QFileInfo::exists(file)) {
            YRKComCtrls::YRKMessageDlg(Rtl::Format(T(u"[%s] kann nicht geoeffnet werden."), {file}),
                                       mtError, {mbOK}, 0);
            return;
        }
    }
    DBScopes::THourglass hourglass;
    BeginLogHandOver();
    const auto end = qScopeGuard([this] { EndLogHandOver(); });
    try {
        DAF().LoadDAF(folder);
    } catch (const std::exception& e) {
        AddLog(QString::fromUtf8(e.what()));
        YRKComCtrls::YRKMessageDlg(QString::fromUtf8(e.what()), mtError, {mbOK}, 0);
        return;
    }
    ImportExchangeSeries(false, false);
}

void TFormValveDbEditor::ImportSpreadsheets(bool MergeModus) {
    TDataModuleValves& daf = DAF();
    const QStringList files = daf.GetExcelFiles();
    // Stops before the exchange tables are emptied when no workbook was chosen.
    if (files.isEmpty()) return;
    PrepareExchangeTables();
    BeginLogHandOver();
    const auto end = qScopeGuard([this] { EndLogHandOver(); });
    daf.SetWithDialog(true);
    {
        // The inner block ends the hourglass before the selection dialog opens.
        DBScopes::THourglass hourglass;
        for (int i = 0; i < files.size(); ++i) {
            QString file = files[i];
            bool read = false;
            try {
                // The second argument is true for the first workbook. The files are read one after
                // the other into the same exchange tables and offered together afterwards.
                read = daf.ImportValveSeriesFromSpreadSheet(file, i == 0);
            } catch (const std::exception& e) {
                daf.AddToLogFile(QString::fromUtf8(e.what()));
                read = false;
            }
            // The first workbook that fails ends the reading. What was read up to then still goes
            // to the selection below.
            if (!read) break;
        }
    }
    ImportExchangeSeries(MergeModus, false);
}

// ---- Exports ----

void TFormValveDbEditor::ExportExchangeFolder() {
    // The export reads the database from its folder, not from the open tables, so unsaved changes
    // have to be settled first.
    if (!QuerySaveChanges()) return;
    if (!LoadImportDatabase(fDatabasePath, true)) return;
    if (aDMVDB->FOVSeries->IsEmpty()) return;
    TDataModuleValves& daf = DAF();
    PrepareExchangeTables();
    BeginLogHandOver();
    DBScopes::THourglass hourglass;
    const auto end = qScopeGuard([this] { EndLogHandOver(); });
    FillTreeFromImportDatabase(ParKelvo());
    if (!MarkSeriesForTransfer(QStringLiteral("Export"), false, false, false)) return;
    if (!daf.ImportValveSeriesFromDB(aDMVDB.get(), false)) return;
    // Nothing was taken over, so the user is not asked for a target.
    if (daf.ClientDataSetSeries->IsEmpty()) return;
    QFileDialog dialog(this, T(u"In Datenaustauschformat exportieren"), fDatabasePath,
                       QStringLiteral("ClientDataSet (*.cds *.CDS)"));
    dialog.setObjectName(QStringLiteral("SaveDialog1"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(QStringLiteral("cds"));
    QString chosen = QStringLiteral("CDSValves.cds");
    if (!ExecuteFileDialog(dialog, chosen)) return;
    // Just the folder of the chosen name is used.
    daf.SaveDAF(WithSlash(QFileInfo(chosen).absolutePath()));
}

void TFormValveDbEditor::ExportToSpreadsheet(bool CurrentSeries, bool CurrentManufacturer) {
    if (!QuerySaveChanges()) return;
    if (!LoadImportDatabase(fDatabasePath, true)) return;
    if (aDMVDB->FOVSeries->IsEmpty()) return;
    TDataModuleValves& daf = DAF();
    PrepareExchangeTables();
    // Tells the data module that a whole manufacturer is exported, before the workbook is written.
    daf.SetExportManufacturer(CurrentManufacturer);
    BeginLogHandOver();
    DBScopes::THourglass hourglass;
    const auto end = qScopeGuard([this] { EndLogHandOver(); });
    FillTreeFromImportDatabase(false);
    // With one of the two flags set, the choice comes from the current selection. Otherwise the
    // dialog asks.
    if (!MarkSeriesForTransfer(QStringLiteral("Export"), CurrentSeries, false, CurrentManufacturer))
        return;
    if (!daf.ImportValveSeriesFromDB(aDMVDB.get(), false)) return;
    daf.ExportToFlexcel();
}

// ---- The unattended merge ----

bool TFormValveDbEditor::SetImportDatabase(const QString& Value) {
    // No value means there is nothing to merge, which counts as success; the window stays open.
    if (Value.isEmpty()) return true;
    // Kept for the automatic import, which tries this folder first.
    fImportDatabase = Value;
    QString message;
    bool merged = false;
    // The merge loads the process's database anew: the views leave it first.
    ValveGridModel->SetDataSet(nullptr);
    SeriesGridModel->SetDataSet(nullptr);
    // The grids are detached above before their clones are closed, so they do not read from closed
    // tables.
    for (TClientDataSet* c : {cdsManufacturerClone, static_cast<TClientDataSet*>(cdsSeriesClone),
                              static_cast<TClientDataSet*>(cdsBaseClone)})
        c->Close();
    {
        // The merge reads and writes the open folder under its own lock.
        fVDB->Unlock();
        TDMVDatabaseMerger merger;
        try {
            merged = merger.VDatabaseMerger(fDatabasePath, Value, message);
        } catch (const std::exception& e) {
            merged = false;
            message = QString::fromUtf8(e.what());
        }
    }
    // The reverse order of the detaching: first the clones on the newly loaded tables, then the
    // grids on the clones, then the tree.
    BindClones();
    ValveGridModel->SetDataSet(cdsBaseClone);
    SeriesGridModel->SetDataSet(cdsSeriesClone);
    BuildSeriesTree();
    // A failure, or what the unattended merge decided on its own.
    if (!message.isEmpty()) UDbEditorFrame::ToStandardError(message);
    // Nothing is left to save: the merged tables are in the folder.
    SetDBChanged(false);
    // The window closes after a failed merge too. The caller learns the outcome from the result.
    close();
    return merged;
}
