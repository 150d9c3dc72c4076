/*
 * Runs a window with two lists over a database that is read from a folder or an SQL server.
 * Loading goes through ReloadDatabase and saving through SaveOrShowError; folder, read-only mark
 * and change mark are then set according to the outcome. Both work on a copy of the folder name,
 * so a failure does not move the window to another folder. Opening, switching the database mode
 * and closing first go through AskSaveChanges. Actions, lists and status bar must be created
 * before Initialize, because loading updates them.
 */
#include "editors/frame/FSQLDbExplorer.h"

#include "base/controls/YRKExtCtrls.h"
#include "base/controls/YRKExtCtrlsBarManager.h"
#include "base/forms/YRKComCtrls.h"
#include "base/rtl/DBClient.h"
#include "base/rtl/Exceptions.h"
#include "base/rtl/Translate.h"
#include "core/database/FQSQLDataModule.h"
#include "core/database/uCDSFuncs.h"
#include "core/database/uDBFuncs.h"
#include "core/windows/UMainOptions.h"
#include "core/windows/dmLanguage.h"

#include <QAction>
#include <QColor>
#include <QDialog>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QSplitter>
#include <QTableView>
#include <QVBoxLayout>

namespace {

QString T(const char16_t* Text) {
    return Rtl::Translate(QString::fromUtf16(Text));
}

} // namespace

TFormSQLDbExplorer::TFormSQLDbExplorer(const QString& Program, TFQSQLDataModule* Module,
                                       QWidget* AOwner)
    : TFormDbEditor(Program, AOwner), fModule(Module) {}

// ---- The window's parts ----

QAction* TFormSQLDbExplorer::NewAction(const char* Name, const char16_t* Caption,
                                       const char16_t* Hint, const QKeySequence& Key,
                                       std::function<void()> Run) {
    // Hint may be null and Run empty: the action then has no hint of its own or does nothing when
    // triggered.
    auto* a = new QAction(T(Caption), this);
    a->setObjectName(QString::fromLatin1(Name));
    if (Hint) {
        a->setToolTip(T(Hint));
        a->setStatusTip(T(Hint));
    }
    if (!Key.isEmpty()) a->setShortcut(Key);
    if (Run) connect(a, &QAction::triggered, this, std::move(Run));
    // Adding the action to the window itself keeps its shortcut working even when no menu or bar
    // contains it.
    addAction(a);
    return a;
}

// Must run before AddFileMenu and before the first load, as both use the action pointers set here.
void TFormSQLDbExplorer::CreateFileActions(const char16_t* OpenHint, const char16_t* SaveHint,
                                           const char16_t* SaveAsHint,
                                           std::function<void()> Merge) {
    ActionDBMode = NewAction("ActionDBMode", u"Datenbank-Modus", u"Datenbank-Modus ein-/ausschalten",
                             {}, [this] { ActionDBModeExecute(); });
    ActionDBMode->setCheckable(true);
    ActionRefresh = NewAction("ActionRefresh", u"Refresh", u"Datenbank neu einlesen", {},
                              [this] { ActionRefreshExecute(); });
    ActionOpen = NewAction("ActionOpen", u"Oeffnen...", OpenHint, QKeySequence(Qt::CTRL | Qt::Key_F),
                           [this] { ActionOpenExecute(); });
    ActionSave = NewAction("ActionSave", u"Speichern", SaveHint, QKeySequence(Qt::CTRL | Qt::Key_S),
                           [this] { ActionSaveExecute(); });
    ActionSaveAs = NewAction("ActionSaveAs", u"Speichern unter...", SaveAsHint, {},
                             [this] { ActionSaveAsExecute(); });
    ActionMerge = NewAction("ActionMerge", u"Datenbank abgleichen", u"Datenbank abgleichen", {},
                            std::move(Merge));
    // Goes through close(), so the question about unsaved changes is asked here just as for the
    // window's own close button.
    ActionClose = NewAction("ActionClose", u"Beenden", u"Beenden", {}, [this] { close(); });
}

void TFormSQLDbExplorer::AddFileMenu(QMenuBar* Menu) {
    QMenu* file = Menu->addMenu(T(u"Datei"));
    file->addActions({ActionDBMode, ActionRefresh});
    file->addSeparator();
    file->addActions({ActionOpen, ActionSave, ActionSaveAs});
    file->addSeparator();
    file->addAction(ActionMerge);
    file->addSeparator();
    file->addAction(ActionClose);
}

// The splitter is not yet in the layout when it is returned, which lets the caller put other
// widgets above it. FinishLists adds it and the status bar below.
QSplitter* TFormSQLDbExplorer::NewListSplitter(QVBoxLayout*& Layout) {
    auto* central = new QWidget(BarWindow);
    Layout = new QVBoxLayout(central);
    Layout->setContentsMargins(0, 0, 0, 0);
    Layout->setSpacing(0);
    auto* split = new QSplitter(Qt::Horizontal, central);
    split->setHandleWidth(4);
    return split;
}

void TFormSQLDbExplorer::FinishLists(QVBoxLayout* Layout, QSplitter* Split, QTableView* Left,
                                     QTableView* Right, const QList<int>& Sizes) {
    Split->addWidget(Left);
    Split->addWidget(Right);
    // Stretch goes to the right list, so widening the window leaves the left one at its width.
    Split->setStretchFactor(1, 1);
    Split->setSizes(Sizes);
    Layout->addWidget(Split, 1);
    QWidget* central = Layout->parentWidget();
    StatusBar1 = new TYRKdxStatusBar(central);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    // The counts of both lists, read-only, database mode and folder.
    static const int widths[] = {40, 40, 90, 100, 200};
    // The order matters: panels are addressed by index, and ShowDatabaseMode hands out 3 and 4 for
    // mode and folder.
    for (int w : widths)
        StatusBar1->AddPanel()->SetWidth(w);
    Layout->addWidget(StatusBar1);
    BarWindow->setCentralWidget(central);
}

void TFormSQLDbExplorer::UsePopup(QTableView* View, QMenu* Popup) {
    View->setContextMenuPolicy(Qt::CustomContextMenu);
    // The position of this signal refers to the viewport of a table view, not to its frame and
    // headers, so the viewport must do the conversion.
    connect(View, &QWidget::customContextMenuRequested, this, [View, Popup](const QPoint& At) {
        Popup->popup(View->viewport()->mapToGlobal(At));
    });
}

// Carries the data set's position into the grid, the opposite direction of FollowGridRow.
void TFormSQLDbExplorer::SelectGridRow(QTableView* View, TClientDataSet* DataSet, int Column) {
    if (!DataSet->Active() || DataSet->IsEmpty()) return;
    // RecNo counts from 1 and rows from 0: record 3 is row 2. A RecNo of 0 gives -1 and is left
    // out by the next test.
    const int row = DataSet->RecNo() - 1;
    if (row < 0 || View->currentIndex().row() == row) return;
    // Keeps handlers of the selection from running, which could otherwise move the data set in
    // answer to its own move.
    const QSignalBlocker block(View->selectionModel());
    View->setCurrentIndex(
        View->model()->index(row, Column < View->model()->columnCount() ? Column : 0));
    View->selectRow(row);
}

bool TFormSQLDbExplorer::FollowGridRow(QTableView* View, TClientDataSet* DataSet) {
    const QModelIndex i = View->currentIndex();
    if (!i.isValid() || !DataSet->Active()) return false;
    // Sets the position only when it differs, so a grid that already agrees causes no further move
    // of the data set.
    if (DataSet->RecNo() != i.row() + 1) DataSet->SetRecNo(i.row() + 1);
    return true;
}

// The four colours are written only when the result is true; otherwise the caller's values stand.
bool TFormSQLDbExplorer::UserRowColours(const QString& Flag, QColor& Text, QColor& Back,
                                        QColor& SelText, QColor& SelBack) {
    if (Flag != QLatin1String("U")) return false;
    Text = Qt::black;
    Back = QColor(226, 239, 218);
    SelText = Qt::white;
    SelBack = QColor(112, 173, 71);
    return true;
}

void TFormSQLDbExplorer::SetStatusText(int Panel, const QString& Text) {
    // A panel number that does not exist is passed over, but the status bar itself must have been
    // created.
    if (TYRKStatusPanel* p = StatusBar1->Panels(Panel)) p->SetText(Text);
    StatusBar1->update();
}

// ---- Start-up and loading ----

void TFormSQLDbExplorer::Initialize(const QString& DBPath, bool /*Automerge*/) {
    // The folder ends with a slash because file names are appended to it directly, as RetakeLock
    // does: "D:/Db" becomes "D:/Db/". An empty path stays empty and must not become "/", the root
    // folder.
    fVDBPath = DBPath.isEmpty() || DBPath.endsWith(u'/') ? DBPath : DBPath + u'/';
    fCdsReadOnly = false;
    OpenStartDatabase();
}

void TFormSQLDbExplorer::OpenStartDatabase() {
    ReloadDatabase(true);
    const bool sql = UMainOptions::MainOptions()->UseSQLDB();
    ActionDBMode->setVisible(sql);
    ActionRefresh->setVisible(sql);
    FChangingDBMode = false;
    // Comes after the load because UpdateCaption runs in there, and the title is read at this
    // point.
    fModule->DBFuncs()->SetExplorerMode(true, windowTitle());
    ShowDatabaseMode();
}

bool TFormSQLDbExplorer::ReloadDatabase(bool NoDialog) {
    // The views are detached before the tables change under them. ShowLoadedTables follows on
    // success and failure alike, so no path leaves without it.
    DetachViews();
    // Loading may change both values; the copies are taken over only on success. An exception
    // counts as a failed load.
    QString path = fVDBPath;
    bool readOnly = fCdsReadOnly;
    bool loaded = false;
    try {
        loaded = LoadDatabaseTables(path, readOnly, NoDialog);
    } catch (const std::exception&) {
        loaded = false;
    }
    if (loaded) {
        fVDBPath = path;
        fCdsReadOnly = readOnly;
        // Set to true first because SetDBChanged returns at once when nothing changes. Without
        // this, a load into an unchanged window would skip clearing the save points and disabling
        // undo.
        fDBChanged = true;
        SetDBChanged(false);
        if (TDataModuleLanguages* l = dmLanguage::DataModuleLanguages()) {
            l->AssignLanguages(DatabaseLanguages());
            // The database chose its language while the program did not yet
            // know the database's number of it, and showed English.
            fModule->CheckLanguage();
        }
    } else if (!fModule->CDSFuncs()->LoadSuccessful()) {
        fModule->CDSFuncs()->SetIsCheckedOut(false);
    }
    ShowLoadedTables();
    UpdateCaption();
    ShowDatabaseMode();
    return loaded;
}

// ---- State ----

void TFormSQLDbExplorer::SetDBChanged(bool Value) {
    // Handles changes of the mark only; a second edit in a row costs nothing here.
    if (Value == fDBChanged) return;
    fDBChanged = Value;
    UndoAction()->setEnabled(Value);
    if (!Value) {
        // Once the data counts as unchanged, the save points go, so undo cannot lead back behind a
        // save or load.
        fModule->CDSFuncs()->ClearSavePoints();
        UndoAction()->setToolTip(T(u"Letzte Aenderung rueckgaengig machen"));
    }
    UpdateCaption();
}

int TFormSQLDbExplorer::MenuStyle() const {
    return dxBarManager ? int(dxBarManager->Style()) : 2;
}

void TFormSQLDbExplorer::SetMenuStyle(int Value) {
    if (!dxBarManager) return;
    // Numbers outside the known styles fall back to 2, the value MenuStyle also reports without a
    // bar manager; -1 gives 2.
    dxBarManager->SetStyle(Value >= 0 && Value <= int(bmsUseLookAndFeel) ? TdxBarManagerStyle(Value)
                                                                         : TdxBarManagerStyle(2));
}

void TFormSQLDbExplorer::ShowDatabaseMode() {
    fModule->DBFuncs()->ShowDBMode(ActionDBMode, ActionRefresh, StatusBar1->Panels(3),
                                   StatusBar1->Panels(4), fVDBPath);
    const bool sql = UMainOptions::MainOptions()->UseSQLDB();
    // Set after ShowDBMode so that the option has the last word on whether both commands are
    // visible.
    ActionDBMode->setVisible(sql);
    ActionRefresh->setVisible(sql);
}

void TFormSQLDbExplorer::ActionLanguageExecute() {
    // The selection is remembered before the language changes and restored last, so the user stays
    // on the same entry.
    RememberSelection();
    if (TDataModuleLanguages* l = dmLanguage::DataModuleLanguages())
        l->ActionLanguangeExecute(this);
    UpdateCaption();
    RestoreSelection();
}

int TFormSQLDbExplorer::ExecuteDialog(QDialog& Dialog) {
    return Dialog.exec();
}

// ---- Saving ----

// A save that the database module answers with an exception did not happen:
// the error is shown, and the caller keeps the changes pending.
bool TFormSQLDbExplorer::SaveOrShowError(QString& Path, bool NoDialog) {
    // Path is a reference the save may change, so callers pass a copy and take it over only on
    // true. A plain false from the save brings up no message here; only an exception does.
    try {
        return SaveDatabaseTables(Path, NoDialog);
    } catch (const std::exception& E) {
        // The program's own exceptions carry their text as a QString; others offer only what(),
        // read as UTF-8.
        const auto* own = dynamic_cast<const Exception*>(&E);
        YRKComCtrls::YRKMessageDlg(
            Rtl::Format(T(u"Die %s kann nicht gespeichert werden:"),
                        {fModule->CDSFuncs()->GetDatabaseName()}) +
                u'\r' + (own ? own->Message() : QString::fromUtf8(E.what())),
            mtError, {mbOK}, 0);
        return false;
    }
}

// True means the caller may go on. "No" also returns true but leaves the change mark set, while a
// dialog closed without an answer counts as cancel.
bool TFormSQLDbExplorer::AskSaveChanges() {
    if (!fDBChanged) return true;
    const TModalResult answer = YRKComCtrls::YRKMessageDlg(
        T(u"Aenderungen in der Datenbank sichern?"), mtConfirmation, {mbYes, mbNo, mbCancel}, 0);
    if (answer == mrCancel || answer == mrNone) return false;
    if (answer == mrNo) return true;
    const bool checkedOut = fModule->CDSFuncs()->IsCheckedOut();
    QString path = fVDBPath;
    const bool saved = SaveOrShowError(path, fModule->CDSFuncs()->LoadSuccessful());
    if (saved) {
        // A window without a folder keeps the one its save chose, as every
        // later save and open starts there.
        if (fTakesSavedFolder || fVDBPath.isEmpty()) {
            fVDBPath = path;
            fCdsReadOnly = false;
        }
    } else {
        // The attempt may have altered the checked-out state, so the value from before is put
        // back.
        fModule->CDSFuncs()->SetIsCheckedOut(checkedOut);
    }
    // Keeps the changes pending after a failed save, which returns false and so stops the opening
    // or closing that asked.
    SetDBChanged(!saved);
    return saved;
}

void TFormSQLDbExplorer::ActionOpenExecute() {
    if (!AskSaveChanges()) return;
    TDBFuncs* db = fModule->DBFuncs();
    const bool wasSQL = db->DBMode();
    // The mode is switched off first so that the load reads a folder; if it fails, the former mode
    // returns.
    db->SetDBMode(false);
    if (!ReloadDatabase(false)) db->SetDBMode(wasSQL);
    if (db->DBMode()) {
        fCdsReadOnly = false;
        UpdateCaption();
    }
    ShowDatabaseMode();
}

void TFormSQLDbExplorer::ActionSaveExecute() {
    const bool checkedOut = fModule->CDSFuncs()->IsCheckedOut();
    QString path = fVDBPath;
    const bool saved = SaveOrShowError(path, true);
    if (saved) {
        // The chosen folder is taken over only under the same condition as in AskSaveChanges;
        // "Save as" takes it over without one.
        if (fTakesSavedFolder || fVDBPath.isEmpty()) fVDBPath = path;
        fCdsReadOnly = false;
        SetDBChanged(false);
    } else {
        // A folder that could not be written is treated as read-only from here on; with the SQL
        // server the mark does not apply.
        if (!fModule->DBFuncs()->DBMode()) fCdsReadOnly = true;
        fModule->CDSFuncs()->SetIsCheckedOut(checkedOut);
    }
    UpdateCaption();
    ShowDatabaseMode();
}

void TFormSQLDbExplorer::ActionSaveAsExecute() {
    const QString oldPath = fVDBPath;
    const bool checkedOut = fModule->CDSFuncs()->IsCheckedOut();
    QString path = fVDBPath;
    const bool saved = SaveOrShowError(path, false);
    if (saved) {
        fVDBPath = path;
        fCdsReadOnly = false;
        SetDBChanged(false);
        // The data now lives in a folder, so the SQL mode ends before the status is shown.
        fModule->DBFuncs()->SetDBMode(false);
        OfferSaveAsFolder(path);
    } else {
        fVDBPath = oldPath;
        fModule->CDSFuncs()->SetIsCheckedOut(checkedOut);
        // Retaken only for a folder that was open for writing; a read-only window or the SQL mode
        // has no such lock to win back.
        if (!fCdsReadOnly && !fModule->DBFuncs()->DBMode() && !FChangingDBMode) RetakeLock();
    }
    UpdateCaption();
    ShowDatabaseMode();
}

void TFormSQLDbExplorer::RetakeLock() {
    // The failed attempt may have given up the lock of the open folder.
    if (fVDBPath.isEmpty()) return;
    bool readOnly = false;
    fModule->TakeLock(fVDBPath + fModule->LockFileName(), readOnly);
    // The result may be read-only if the lock was not obtained, and the window then follows it.
    fCdsReadOnly = readOnly;
}

void TFormSQLDbExplorer::ActionRefreshExecute() {
    if (fDBChanged) {
        if (YRKComCtrls::YRKMessageDlg(T(u"Aenderungen verwerfen und Daten neu laden?"),
                                       mtConfirmation, {mbYes, mbNo}, 0) != mrYes)
            return;
        // The pending edits are cancelled before the reload, so that they are not mixed with the
        // data read anew.
        fModule->CDSFuncs()->CancelUpdates();
    }
    RememberSelection();
    if (!fModule->CDSFuncs()->LoadSuccessful())
        OpenSQLDatabase();
    else if (fModule->DBFuncs()->Refresh())
        SetDBChanged(false);
    RestoreSelection();
}

bool TFormSQLDbExplorer::OpenSQLDatabase() {
    fModule->DBFuncs()->SetDBMode(true);
    // The mode is asked again after loading, so a load that succeeded but ended outside SQL mode
    // still returns false.
    return ReloadDatabase(true) && fModule->DBFuncs()->DBMode();
}

void TFormSQLDbExplorer::ActionDBModeExecute() {
    // Reachable only where the options offer the SQL server.
    if (!AskSaveChanges()) return;
    // Marks the switch for the time of the load; ActionSaveAsExecute takes no lock back while it
    // is set.
    FChangingDBMode = true;
    TDBFuncs* db = fModule->DBFuncs();
    db->SetDBMode(!db->DBMode());
    ReloadDatabase(true);
    FChangingDBMode = false;
    if (db->DBMode()) fCdsReadOnly = false;
    UpdateCaption();
    ShowDatabaseMode();
}

bool TFormSQLDbExplorer::FormFluvonCloseQuery() {
    if (!AskSaveChanges()) return false;
    // The lock is released only after the question was answered; a cancelled close keeps it, since
    // editing goes on.
    fModule->Unlock();
    return true;
}
