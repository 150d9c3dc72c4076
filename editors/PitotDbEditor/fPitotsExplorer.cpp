/*
 * Lets the user browse and maintain manufacturers and their series through cloned cursors over the
 * tables of the flow-meter data module. A move in the manufacturer grid passes through
 * SyncGridCursor to DataSourceManufacturerDataChange, which refilters the series cursor and then
 * updates counts and enabled commands. After a load the clones are attached before the grid
 * models, and the remembered manufacturer id is reset so that the next update sets the filter.
 * Undo rolls the data module back and finds the former selection again by id. The name dialog
 * edits a series cursor handed to it and makes its checks in done, before it may close.
 */
#include "editors/PitotDbEditor/fPitotsExplorer.h"

#include "shared/forms/UDeviceGrid.h"

#include "base/controls/DBGridModel.h"
#include "base/controls/YRKExtCtrls.h"
#include "base/controls/YRKExtCtrlsBarManager.h"
#include "base/forms/YRKComCtrls.h"
#include "base/help/UHtmlHelp.h"
#include "base/rtl/DBClient.h"
#include "base/rtl/DateUtils.h"
#include "base/rtl/Translate.h"
#include "base/text/StrFuncBasic.h"
#include "core/database/dmFMDB.h"
#include "core/database/uCDSFuncs.h"
#include "core/windows/UMainOptions.h"
#include "core/windows/dmLanguage.h"
#include "core/windows/fAbout.h"
#include "editors/frame/UDbEditorFrame.h"
#include "modules/flowmeters/fPitots.h"
#include "shared/forms/FEditManufacturer.h"

#include <QAction>
#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPushButton>
#include <QSplitter>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QToolBar>
#include <QVBoxLayout>

#include <functional>

namespace {

QString T(const char16_t* Text) {
    return Rtl::Translate(QString::fromUtf16(Text));
}

const QString cManufacturerID = QStringLiteral("ManufacturerID");
const QString cSeriesID = QStringLiteral("SeriesID");
const QString cSeriesName = QStringLiteral("SeriesName");
const QString cCurveID = QStringLiteral("CurveID");

// Gives Default for a closed or empty table, an unknown field and a null value alike, so callers
// can read the -1 as "no row".
int IntOf(TClientDataSet* D, const QString& Field, int Default = -1) {
    if (!D->Active() || D->IsEmpty()) return Default;
    TField* f = D->FindField(Field);
    return !f || f->IsNull() ? Default : f->AsInteger();
}

TDateTime NowDateTime() {
    return Rtl::QDateTimeToDateTime(QDateTime::currentDateTime());
}

// The series of a manufacturer whose name equals Name, letter case ignored,
// over every row of the table whatever the filters of the window.
int CountNamed(TClientDataSet* Table, int ManufacturerId, const QString& Name) {
    // The walk runs on a cursor of its own, so the current row and the filter of Table stay as
    // they are.
    TClientDataSet all;
    all.CloneCursor(Table, true);
    int n = 0;
    for (all.First(); !all.Eof(); all.Next()) {
        if (all.FieldByName(QStringLiteral("ManufacturerId"))->AsInteger() != ManufacturerId)
            continue;
        // Called after the row under test is posted, the count includes that row: a unique name
        // gives 1, while "Probe A" beside "PROBE A" gives 2.
        if (all.FieldByName(cSeriesName)->AsString().compare(Name, Qt::CaseInsensitive) == 0) ++n;
    }
    return n;
}

// The empty table with the stored fields of Source, in their order.
void LayoutLike(TClientDataSet* Copy, TClientDataSet* Source) {
    // The field definitions describe a table still to be created, so the old one is closed and its
    // definitions cleared first.
    Copy->Close();
    Copy->FieldDefs().Clear();
    for (int i = 0; i < Source->FieldCount(); ++i) {
        TField* f = Source->Fields(i);
        Copy->FieldDefs().Add(f->FieldName(), f->DataType(), f->Size());
    }
    Copy->CreateDataSet();
    // Without a change log, rows put into the copy count as plain data and not as pending changes.
    Copy->SetLogChanges(false);
}

} // namespace

// ---- The name dialog ----

TFormRenamePitot::TFormRenamePitot(TClientDataSet* Series, QWidget* AOwner)
    : TFormMinMax(AOwner), fSeries(Series) {
    setObjectName(QStringLiteral("FormRenamePitot"));
    // The title bar gets no close button, which leaves OK, Abbrechen and the Escape key as ways
    // out; these end in done.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    SetSavePos(spNever);
    SetSaveSize(ssNever);
    auto* layout = new QVBoxLayout(this);
    Label1 = new QLabel(T(u"Neuen Namen eingeben:"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setMaxLength(30);
    Label1->setBuddy(Edit1);
    layout->addWidget(Label1);
    layout->addWidget(Edit1);
    layout->addStretch(1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    Button1 = new QPushButton(T(u"OK"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setDefault(true);
    Button2 = new QPushButton(T(u"Abbrechen"), this);
    Button2->setObjectName(QStringLiteral("Button2"));
    buttons->addWidget(Button1);
    buttons->addWidget(Button2);
    layout->addLayout(buttons);
    setTabOrder(Edit1, Button1);
    setTabOrder(Button1, Button2);
    // Button1Click stores the name first and accept then leads through done to FormClose, which
    // may still refuse. The dialog can therefore stay open after this click.
    connect(Button1, &QPushButton::clicked, this, [this] {
        Button1Click();
        accept();
    });
    connect(Button2, &QPushButton::clicked, this, &QDialog::reject);
    // Typing edits the series row at once.
    connect(Edit1, &QLineEdit::textEdited, this, [this](const QString& Text) {
        // textEdited fires for typing but not for setText, so filling the edit from code leaves
        // the row untouched.
        if (!fSeries->Active()) return;
        // The first keystroke opens the row for editing; later ones find it in dsEdit or dsInsert
        // and write on.
        if (fSeries->State() == dsBrowse) fSeries->Edit();
        // An emptied edit stores null instead of an empty string.
        if (Text.isEmpty())
            fSeries->FieldByName(cSeriesName)->Clear();
        else
            fSeries->FieldByName(cSeriesName)->SetAsString(Text);
    });
    resize(std::max(262, sizeHint().width()), std::max(106, sizeHint().height()));
}

void TFormRenamePitot::showEvent(QShowEvent* Event) {
    TFormMinMax::showEvent(Event);
    // With the whole text selected, typing replaces the old name at once.
    Edit1->setFocus();
    Edit1->selectAll();
}

void TFormRenamePitot::ShowBox(const QString& Text) {
    YRKComCtrls::YRKMessageDlg(Text, mtConfirmation, {mbOK}, 0);
}

// Posts the trimmed name before the close check runs. If the row is in browse state and the name
// is unchanged, nothing is posted here; FormClose then opens the row itself to stamp it.
void TFormRenamePitot::Button1Click() {
    if (!fSeries->Active()) return;
    const QString name = Edit1->text().trimmed();
    if (fSeries->State() == dsBrowse && name != fSeries->FieldByName(cSeriesName)->AsString())
        fSeries->Edit();
    // Writing a field needs an open edit or insert, so a row left in browse state ends the method
    // here.
    if (fSeries->State() != dsEdit && fSeries->State() != dsInsert) return;
    // An empty name stays pending: the close check refuses it.
    if (name.isEmpty()) {
        fSeries->FieldByName(cSeriesName)->Clear();
        return;
    }
    fSeries->FieldByName(cSeriesName)->SetAsString(name);
    fSeries->Post();
}

// Puts the row back into an editable state after a refusal, so the user can go on typing. A row
// found by its id is edited; a new row whose insert was cancelled no longer exists and is inserted
// again under the same id.
void TFormRenamePitot::ReEdit(int SeriesId, const QString& Name, int ManufacturerId) {
    if (fSeries->Locate(cSeriesID, SeriesId))
        fSeries->Edit();
    else
        fSeries->Insert();
    fSeries->FieldByName(cSeriesID)->SetAsInteger(SeriesId);
    // An empty Name leaves the field as it stands: the stored name in an edited row, null in a
    // fresh insert.
    if (!Name.isEmpty()) fSeries->FieldByName(cSeriesName)->SetAsString(Name);
    fSeries->FieldByName(QStringLiteral("ManufacturerId"))->SetAsInteger(ManufacturerId);
    fSeries->FieldByName(QStringLiteral("StandardID"))->SetAsInteger(1);
}

// Decides whether the dialog may close. Abbrechen drops a pending edit and agrees at once. OK
// refuses an empty name, posts the row with its stamp, and refuses again if the name is taken or
// the post throws. After each refusal of OK, ReEdit reopens the row.
bool TFormRenamePitot::FormClose(bool Ok) {
    // Cancel is called just for a pending edit or insert; in browse state there is nothing to
    // drop.
    const auto cancelPending = [this] {
        if (fSeries->State() == dsEdit || fSeries->State() == dsInsert) fSeries->Cancel();
    };
    if (!Ok) {
        cancelPending();
        return true;
    }
    // Name and ids are read before any cancel, because cancelling an insert removes the row that
    // holds them and ReEdit needs them.
    const QString name = fSeries->FieldByName(cSeriesName)->AsString().trimmed();
    const int seriesId = fSeries->FieldByName(cSeriesID)->AsInteger();
    const int manId = fSeries->FieldByName(QStringLiteral("ManufacturerId"))->AsInteger();
    if (name.isEmpty()) {
        cancelPending();
        ShowBox(T(u"Der Baureihenname darf nicht leer bleiben."));
        ReEdit(seriesId, QString(), manId);
        return false;
    }
    bool ok = true;
    try {
        // Button1Click has usually posted already, so the row is opened once more for the flag and
        // the time.
        if (fSeries->State() == dsBrowse) fSeries->Edit();
        // Maker mode leaves the flag null; otherwise "U" marks the series as the user's own, which
        // SeriesRowColours later reads for the row's colours.
        if (fParKelvo)
            fSeries->FieldByName(QStringLiteral("Flag"))->Clear();
        else
            fSeries->FieldByName(QStringLiteral("Flag"))->SetAsString(QStringLiteral("U"));
        fSeries->FieldByName(QStringLiteral("Modified"))->SetAsDateTime(NowDateTime());
        fSeries->Post();
        // The test follows Post because the counting clone sees posted rows. The row itself
        // accounts for one match, so two or more mean that another series of this manufacturer has
        // the name.
        if (CountNamed(fSeries, manId, name) >= 2) {
            ok = false;
            cancelPending();
            ShowBox(T(u"Eine Baureihe mit gleichem Namen ist dem Hersteller bereits zugeordnet"));
            ReEdit(seriesId, name, manId);
        }
    } catch (const std::exception&) {
        // A failed post is handled like a refusal, but without a message box: the pending change
        // is dropped and the row reopened with the typed name.
        ok = false;
        cancelPending();
        ReEdit(seriesId, name, manId);
    }
    // Browse state means that no refusal has reopened the row. The cursor is then narrowed to the
    // manufacturer and set back on the series, since changing the filter can move it; a row in
    // edit is left alone.
    if (fSeries->State() == dsBrowse) {
        fSeries->SetFilter(QStringLiteral("ManufacturerId=%1").arg(manId));
        fSeries->SetFiltered(true);
        fSeries->Locate(cSeriesID, seriesId);
    }
    return ok;
}

// QDialog's accept and reject both arrive here, so one check covers the buttons and Escape.
// Returning without the base call keeps the dialog open.
void TFormRenamePitot::done(int Result) {
    if (!FormClose(Result == QDialog::Accepted)) return;
    TFormMinMax::done(Result);
}

// ---- The main window ----

TFormPitotsExplorer::TFormPitotsExplorer(QWidget* AOwner)
    : TFormSQLDbExplorer(QStringLiteral("PitotDbEditor"), dmFMDB::DataModuleFMDB(), AOwner),
      fDM(dmFMDB::DataModuleFMDB()) {
    setObjectName(QStringLiteral("FormPitotsExplorer"));
    // The order matters: the menus and toolbars of CreateLayout take the finished actions, and its
    // signal handlers capture the clone pointers by value, so both must exist by then.
    CreateActions();
    CreateClones();
    CreateLayout();
    setWindowTitle(T(u"Fluvon Staudrucksonden"));
    setMinimumSize(577, 462);
    resize(900, 560);
    // The tables of the database are read whole: the window filters itself.
    fDM->SetUseMasterSources(false);
    // Needs the actions, because it checks ActionKelvoModus and, through UpdateCaption, enables or
    // disables ActionSave.
    SetParKelvo(false);
    fImportDatabase.clear();
    // The clones are still closed here, so this shows counts of 0 and disables the commands that
    // need a row.
    DataSourceManufacturerDataChange();
}

TFormPitotsExplorer::~TFormPitotsExplorer() {
    // The grid models let go of the clones before the window's child objects are destroyed, so a
    // model cannot reach a clone that is already gone.
    DetachViews();
    fDM->Unlock();
}

void TFormPitotsExplorer::CreateActions() {
    // Wraps a member function pointer into the callback NewAction takes. A null Run passes no
    // callback, and such an action gets its handler elsewhere, as Help and Info do below.
    const auto make = [this](const char* Name, const char16_t* Caption, const char16_t* Hint,
                             const QKeySequence& Key, void (TFormPitotsExplorer::*Run)()) {
        return NewAction(Name, Caption, Hint, Key,
                         Run ? std::function<void()>([this, Run] { (this->*Run)(); }) : nullptr);
    };
    using W = TFormPitotsExplorer;
    // The callback is the merge command in its interactive form; true would select the unattended
    // one.
    CreateFileActions(u"Eine Fluvon Staudrucksondendatenbank oeffnen",
                      u"Die Fluvon Staudrucksondendatenbank speichern",
                      u"Die Fluvon Staudrucksondendatenbank in einem anderen Ordner speichern",
                      [this] { MergeFromDatabase(false); });
    ActionNewManuafacturer = make("ActionNewManuafacturer", u"Neuer Hersteller...",
                                  u"Einen neuen Hersteller erfassen", {},
                                  &W::ActionNewManuafacturerExecute);
    ActionEditManufacturer = make("ActionEditManufacturer", u"Hersteller bearbeiten...",
                                  u"Den gewaehlten Hersteller bearbeiten", {},
                                  &W::ActionEditManufacturerExecute);
    ActionDeleteManufacturer = make("ActionDeleteManufacturer", u"Hersteller loeschen",
                                    u"Den gewaehlten Hersteller loeschen", {},
                                    &W::ActionDeleteManufacturerExecute);
    ActionNewPitot = make("ActionNewPitot", u"Neue Baureihe...", u"Eine neue Baureihe erfassen",
                          QKeySequence(Qt::CTRL | Qt::Key_N), &W::ActionNewPitotExecute);
    ActionEditPitot = make("ActionEditPitot", u"Baureihe bearbeiten...",
                           u"Die gewaehlte Baureihe bearbeiten", QKeySequence(Qt::CTRL | Qt::Key_E),
                           &W::ActionEditPitotExecute);
    ActionRenamePitot = make("ActionRenamePitot", u"Baureihe umbenennen...",
                             u"Die gewaehlte Baureihe umbenennen", QKeySequence(Qt::Key_F2),
                             &W::ActionRenamePitotExecute);
    ActionDeletePitot = make("ActionDeletePitot", u"Baureihe loeschen",
                             u"Die gewaehlte Baureihe loeschen", {}, &W::ActionDeletePitotExecute);
    ActionCopyPitot = make("ActionCopyPitot", u"Baureihe kopieren", u"Die gewaehlte Baureihe kopieren",
                           QKeySequence(Qt::CTRL | Qt::Key_C), &W::ActionCopyPitotExecute);
    ActionInsertPitot = make("ActionInsertPitot", u"Baureihe einfuegen",
                             u"Die kopierte Baureihe einfuegen", QKeySequence(Qt::CTRL | Qt::Key_V),
                             &W::ActionInsertPitotExecute);
    // Nothing has been copied yet; DataSourceManufacturerDataChange enables the command once
    // CopyFMSeries holds a row and a manufacturer exists.
    ActionInsertPitot->setEnabled(false);
    ActionLanguage = make("ActionLanguage", u"Sprache...", u"Spracheinstellungen", {},
                          &W::ActionLanguageExecute);
    ActionUndoMain = make("ActionUndoMain", u"Rueckgaengig", u"Letzte Aenderung rueckgaengig machen",
                          {}, &W::ActionUndoMainExecute);
    ActionUndoMain->setEnabled(false);
    ActionKelvoModus = make("ActionKelvoModus", u"Kelvo-Modus", u"Kelvo-Modus", {}, nullptr);
    // Hidden without the maker right; otherwise it switches ParKelvo.
    SetUpMakerModeAction(ActionKelvoModus);
    ActionHelp = make("ActionHelp", u"Hilfe", u"Hilfe", {}, nullptr);
    // The help object is looked up at each click, so the command does nothing while there is none.
    connect(ActionHelp, &QAction::triggered, this, [] {
        if (UHtmlHelp::FQHtmlHelp) UHtmlHelp::FQHtmlHelp->HelpContent(false, true);
    });
    ActionInfo = make("ActionInfo", u"Info...", u"Versionsinformationen", {}, nullptr);
    connect(ActionInfo, &QAction::triggered, this, [this] {
        if (fAbout::FormAbout) ExecuteDialog(*fAbout::FormAbout);
    });
}

// Creates the cursors closed, apart from CdsXY, which gets its two columns at once. The three
// clones receive data in AttachClones after a load.
void TFormPitotsExplorer::CreateClones() {
    FMManufacturerClone = new TClientDataSet(this);
    FMManufacturerClone->SetName(QStringLiteral("FMManufacturerClone"));
    FMSeriesClone = new TClientDataSet(this);
    FMSeriesClone->SetName(QStringLiteral("FMSeriesClone"));
    FMPointsClone = new TClientDataSet(this);
    FMPointsClone->SetName(QStringLiteral("FMPointsClone"));
    CopyFMSeries = new TClientDataSet(this);
    CopyFMSeries->SetName(QStringLiteral("CopyFMSeries"));
    CopyFMPoints = new TClientDataSet(this);
    CopyFMPoints->SetName(QStringLiteral("CopyFMPoints"));
    CdsXY = new TClientDataSet(this);
    CdsXY->SetName(QStringLiteral("CdsXY"));
    CdsXY->FieldDefs().Add(QStringLiteral("x"), ftFloat);
    CdsXY->FieldDefs().Add(QStringLiteral("y"), ftFloat);
    CdsXY->CreateDataSet();
    CdsXY->SetLogChanges(false);
}

void TFormPitotsExplorer::CreateLayout() {
    // NewListSplitter takes this pointer as an argument, and FinishLists uses the layout
    // afterwards.
    QVBoxLayout* layout = nullptr;
    QSplitter* split = NewListSplitter(layout);
    cxGridManDBTableView1 =
        UDeviceGrid::NewRecordGrid(split, QStringLiteral("cxGridManDBTableView1"));
    cxGridSerDBTableView1 =
        UDeviceGrid::NewRecordGrid(split, QStringLiteral("cxGridSerDBTableView1"));
    ManufacturerGridModel = new TDBGridModel(this);
    ManufacturerGridModel->SetReadOnly(true);
    ManufacturerGridModel->SetColumnCaption(
        ManufacturerGridModel->AddColumn(QStringLiteral("ManufacturerName")), T(u"Hersteller"));
    // The key field lets the model identify a row by its id and not by its position.
    ManufacturerGridModel->SetKeyFieldNames(cManufacturerID);
    SeriesGridModel = new TDBGridModel(this);
    SeriesGridModel->SetReadOnly(true);
    // The order fixes the column numbers used below: Flag is 0, SeriesName 1, and Gas, Vapour and
    // Liquid are 2 to 4. A column inserted before Liquid shifts the centred headers, and one
    // before Flag also changes which column is hidden.
    static const std::pair<const char*, const char16_t*> columns[] = {
        {"Flag", u"Flag"},       {"SeriesName", u"Baureihe"}, {"Gas", u"G"},
        {"Vapour", u"V"},        {"Liquid", u"L"},            {"Pmin", u"P,min"},
        {"Pmax", u"P,max"},      {"Dimin", u"Di,min"},        {"Dimax", u"Di,max"},
        {"Modified", u"Geaendert"}};
    for (const auto& [field, caption] : columns) {
        const int c = SeriesGridModel->AddColumn(QString::fromLatin1(field));
        SeriesGridModel->SetColumnCaption(c, T(caption));
        if (c >= 2 && c <= 4) SeriesGridModel->SetHeaderAlignment(c, Qt::AlignCenter);
    }
    SeriesGridModel->SetKeyFieldNames(QStringLiteral("SeriesId"));
    cxGridManDBTableView1->setModel(ManufacturerGridModel);
    cxGridSerDBTableView1->setModel(SeriesGridModel);
    // Hiding comes after setModel, since the view has no columns before it has a model. The flag
    // shows through the row colours instead.
    cxGridSerDBTableView1->setColumnHidden(0, true);
    cxGridSerDBTableView1->setItemDelegate(UDeviceGrid::NewRowColourDelegate(
        this, [this](int Row, QColor& Text, QColor& Back, QColor& SelText, QColor& SelBack) {
            return SeriesRowColours(Row, Text, Back, SelText, SelBack);
        }));
    FinishLists(layout, split, cxGridManDBTableView1, cxGridSerDBTableView1, {174, 700});

    for (QTableView* view : {cxGridManDBTableView1, cxGridSerDBTableView1}) {
        // Each view is paired with its own cursor here, and the handler passes both on to
        // SyncGridCursor.
        TClientDataSet* data = view == cxGridManDBTableView1 ? FMManufacturerClone : FMSeriesClone;
        // setModel gives a view a new selection model, so connecting before it would watch the
        // wrong object.
        connect(view->selectionModel(), &QItemSelectionModel::currentChanged, this,
                [this, view, data] { SyncGridCursor(view, data); });
    }
    connect(cxGridManDBTableView1, &QTableView::doubleClicked, this,
            [this] { ActionEditManufacturerExecute(); });
    connect(cxGridSerDBTableView1, &QTableView::doubleClicked, this,
            [this] { ActionEditPitotExecute(); });

    QMenuBar* menu = BarWindow->menuBar();
    AddFileMenu(menu);
    QMenu* man = menu->addMenu(T(u"Hersteller"));
    man->addActions({ActionNewManuafacturer, ActionEditManufacturer, ActionDeleteManufacturer});
    QMenu* ser = menu->addMenu(T(u"Baureihe"));
    ser->addActions({ActionNewPitot, ActionEditPitot, ActionRenamePitot, ActionDeletePitot});
    ser->addSeparator();
    ser->addActions({ActionCopyPitot, ActionInsertPitot});
    QMenu* extras = menu->addMenu(T(u"Extras"));
    extras->addAction(ActionLanguage);
    extras->addSeparator();
    extras->addAction(ActionUndoMain);
    extras->addSeparator();
    extras->addAction(ActionKelvoModus);
    QMenu* help = menu->addMenu(QStringLiteral("?"));
    help->addAction(ActionHelp);
    help->addSeparator();
    help->addAction(ActionInfo);

    PopupMenuManufacturer = new QMenu(this);
    PopupMenuManufacturer->addActions(
        {ActionNewManuafacturer, ActionEditManufacturer, ActionDeleteManufacturer});
    PopupMenuSeries = new QMenu(this);
    PopupMenuSeries->addActions(
        {ActionNewPitot, ActionEditPitot, ActionRenamePitot, ActionDeletePitot});
    UsePopup(cxGridManDBTableView1, PopupMenuManufacturer);
    UsePopup(cxGridSerDBTableView1, PopupMenuSeries);
    auto* barFile = BarWindow->addToolBar(T(u"Datei"));
    barFile->setObjectName(QStringLiteral("dxBarManager1Bar1"));
    barFile->addActions({ActionDBMode, ActionRefresh, ActionOpen, ActionSave, ActionUndoMain});
    barFile->addSeparator();
    barFile->addAction(ActionKelvoModus);
    auto* barSeries = BarWindow->addToolBar(T(u"Baureihe"));
    barSeries->setObjectName(QStringLiteral("dxBarManager1Bar2"));
    barSeries->addActions({ActionNewPitot, ActionEditPitot, ActionDeletePitot});
    for (QToolBar* bar : {barFile, barSeries})
        bar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
}

// ---- Start-up and loading ----

void TFormPitotsExplorer::FormFluvonCreate() {
    if (UHtmlHelp::FQHtmlHelp)
        UHtmlHelp::FQHtmlHelp->RegisterForm(this, {QStringLiteral("Staudrucksondendatenbank.chm")},
                                            {});
    // Cleared before the base start-up, so that this line cannot overwrite a value set there.
    fCdsReadOnly = false;
    TFormDbEditor::FormFluvonCreate();
    // Without a language module there is nothing to choose from, so the command stays disabled.
    ActionLanguage->setEnabled(dmLanguage::DataModuleLanguages() != nullptr);
}

// Takes the grids off the cursors, so that they do not read them while the tables behind are
// replaced or destroyed.
void TFormPitotsExplorer::DetachViews() {
    ManufacturerGridModel->SetDataSet(nullptr);
    SeriesGridModel->SetDataSet(nullptr);
}

// Counterpart of DetachViews; the clones must already be attached, as ShowLoadedTables does.
void TFormPitotsExplorer::AttachViews() {
    ManufacturerGridModel->SetDataSet(FMManufacturerClone);
    SeriesGridModel->SetDataSet(FMSeriesClone);
    // Repeated after the data set changes, in case the view has laid out its columns anew and
    // shows the flag again.
    cxGridSerDBTableView1->setColumnHidden(0, true);
}

// Binds the clones to the loaded tables. The clones share the module's rows but keep their own
// position, filter and sort order, so browsing here does not move the module's cursors.
void TFormPitotsExplorer::AttachClones() {
    FMSeriesClone->CloneCursor(fDM->FMSeries, true);
    FMSeriesClone->SetIndexFieldNames(cSeriesName);
    // No manufacturer has the id -1, so the series list stays empty until a manufacturer is
    // chosen.
    FMSeriesClone->SetFilter(QStringLiteral("ManufacturerId = -1"));
    FMSeriesClone->SetFiltered(true);
    FMManufacturerClone->CloneCursor(fDM->FMManufacturer, true);
    FMManufacturerClone->SetIndexFieldNames(QStringLiteral("ManufacturerName"));
    FMPointsClone->CloneCursor(fDM->FMPoints, true);
    // -2 is neither an id nor the -1 for "none", so the next DataSourceManufacturerDataChange sees
    // a difference and sets the filter, even when the manufacturer table is empty and gives -1.
    fShownManId = -2;
}

bool TFormPitotsExplorer::LoadDatabaseTables(QString& Path, bool& ReadOnly, bool NoDialog) {
    return fDM->LoadValveDatabase(Path, ReadOnly, NoDialog, true, false);
}

// Saves as the database module does: an exception reaches the save
// commands, which show it.
bool TFormPitotsExplorer::SaveDatabaseTables(QString& Path, bool NoDialog) {
    return fDM->SaveValveDatabase(Path, NoDialog, ParKelvo(), true);
}

TClientDataSet* TFormPitotsExplorer::DatabaseLanguages() const {
    return fDM->FluvonLanguages;
}

// Clones first, then the models that show them; after that the first manufacturer is made current,
// its series are filtered, and the grids are drawn and selected to match.
void TFormPitotsExplorer::ShowLoadedTables() {
    AttachClones();
    AttachViews();
    FMManufacturerClone->First();
    DataSourceManufacturerDataChange();
    RefreshViews();
}

void TFormPitotsExplorer::OfferSaveAsFolder(const QString& Path) {
    // The lambda makes Path the configured database folder; OfferSavedFolder decides whether it
    // runs.
    OfferSavedFolder(T(u"Staudrucksonden"), UMainOptions::MainOptions()->FlowMeterDBPath(), Path,
                     [&] { UMainOptions::MainOptions()->SetFlowMeterDBPath(Path); });
}

// ---- State ----

void TFormPitotsExplorer::SetParKelvo(bool Value) {
    TFormDbEditor::SetParKelvo(Value);
    // Reads the mode back instead of using Value, so the check mark shows what the base class has
    // really set.
    ActionKelvoModus->setChecked(ParKelvo());
    UpdateCaption();
}

void TFormPitotsExplorer::UpdateCaption() {
    // Saving needs unsaved changes, a writable folder and a successful load; without the last, a
    // failed load could be written over the stored tables.
    ActionSave->setEnabled(fDBChanged && !fCdsReadOnly && fDM->CDSFuncs()->LoadSuccessful());
    setWindowTitle(T(u"Fluvon Staudrucksonden"));
    SetStatusText(2, fCdsReadOnly ? T(u" [nur lesen]").trimmed() : QString());
}

int TFormPitotsExplorer::SelectedManufacturerId() const {
    return IntOf(FMManufacturerClone, cManufacturerID);
}

int TFormPitotsExplorer::SelectedSeriesId() const {
    return IntOf(FMSeriesClone, cSeriesID);
}

// If the id is not found, the lists are still refreshed for whichever manufacturer is current.
void TFormPitotsExplorer::SelectManufacturer(int Id) {
    if (FMManufacturerClone->Active()) FMManufacturerClone->Locate(cManufacturerID, Id);
    DataSourceManufacturerDataChange();
    RefreshViews();
}

// Searches within the current filter, so the manufacturer of the series has to be selected first.
void TFormPitotsExplorer::SelectSeries(int Id) {
    if (FMSeriesClone->Active()) FMSeriesClone->Locate(cSeriesID, Id);
    DataSourceSeriesDataChange();
    RefreshViews();
}

// Brings the series list, counts and commands into line with the current manufacturer. It may be
// called at any time, also with closed clones.
void TFormPitotsExplorer::DataSourceManufacturerDataChange() {
    const bool active = FMManufacturerClone->Active();
    const int count = active ? FMManufacturerClone->RecordCount() : 0;
    const int id = count > 0 ? SelectedManufacturerId() : -1;
    // The filter is set just when the manufacturer changes. Otherwise each refresh would run First
    // and throw the user back to the top of the series list.
    if (FMSeriesClone->Active() && id != fShownManId) {
        fShownManId = id;
        // With id 7 the filter reads "ManufacturerId =7"; without a manufacturer, -1 matches no
        // row and empties the list.
        FMSeriesClone->SetFilter(id >= 0 ? QStringLiteral("ManufacturerId =%1").arg(id)
                                         : QStringLiteral("ManufacturerId = -1"));
        FMSeriesClone->SetFiltered(true);
        FMSeriesClone->First();
        SeriesGridModel->Refresh();
    }
    SetStatusText(0, QString::number(count));
    ActionEditManufacturer->setEnabled(count > 0);
    ActionDeleteManufacturer->setEnabled(count > 0);
    ActionNewPitot->setEnabled(count > 0);
    // Inserting needs a target manufacturer and exactly one copied series.
    ActionInsertPitot->setEnabled(count > 0 && CopyFMSeries->Active() &&
                                  CopyFMSeries->RecordCount() == 1);
    // Comes last, so that the series count is taken under the new filter.
    DataSourceSeriesDataChange();
}

void TFormPitotsExplorer::DataSourceSeriesDataChange() {
    const int count = FMSeriesClone->Active() ? FMSeriesClone->RecordCount() : 0;
    SetStatusText(1, QString::number(count));
    for (QAction* a : {ActionRenamePitot, ActionEditPitot, ActionDeletePitot, ActionCopyPitot})
        a->setEnabled(count > 0);
}

bool TFormPitotsExplorer::SeriesRowColours(int Row, QColor& Text, QColor& Back, QColor& SelText,
                                           QColor& SelBack) {
    // The grid may ask for a row that the cursor no longer has, for example after a filter change;
    // such a row keeps the default look.
    if (!FMSeriesClone->Active() || Row < 0 || Row >= FMSeriesClone->RecordCount()) return false;
    TClientDataSet row;
    // A second cursor keeps painting from moving the current row. False takes over filter and sort
    // order, without which the record numbers would not match the grid rows.
    row.CloneCursor(FMSeriesClone, false);
    // Grid rows count from 0 and record numbers from 1: row 0 is record 1.
    row.SetRecNo(Row + 1);
    return UserRowColours(row.FieldByName(QStringLiteral("Flag"))->AsString(), Text, Back, SelText,
                          SelBack);
}

// Redraws both grids and then sets their selection from the cursors, so the cursors decide which
// row is marked.
void TFormPitotsExplorer::RefreshViews() {
    ManufacturerGridModel->Refresh();
    SeriesGridModel->Refresh();
    cxGridSerDBTableView1->setColumnHidden(0, true);
    SelectGridRow(cxGridManDBTableView1, FMManufacturerClone, 1);
    SelectGridRow(cxGridSerDBTableView1, FMSeriesClone, 1);
}

// The opposite direction to RefreshViews: here the grid's current row moves the cursor.
void TFormPitotsExplorer::SyncGridCursor(QTableView* View, TClientDataSet* DataSet) {
    // False means there is no move to follow, so filter and counts stay untouched.
    if (!FollowGridRow(View, DataSet)) return;
    if (DataSet == FMManufacturerClone) {
        DataSourceManufacturerDataChange();
        // The new filter has put the series cursor on its first row, and the series grid must mark
        // that same row.
        SelectGridRow(cxGridSerDBTableView1, FMSeriesClone, 1);
    } else {
        DataSourceSeriesDataChange();
    }
}

// ---- Undo ----

void TFormPitotsExplorer::AddUndoPoint() {
    const QString hint = fDM->CDSFuncs()->AddSavePoint(QString(), false);
    ActionUndoMain->setToolTip(hint);
    // Also makes undo usable, since ActionUndoMainExecute returns at once while nothing counts as
    // changed.
    SetDBChanged(true);
}

void TFormPitotsExplorer::UndoLastSavePoint() {
    bool more = false;
    // A half-finished edit is dropped first, so that it is not posted later on top of the
    // rolled-back rows.
    for (TClientDataSet* c : {FMManufacturerClone, FMSeriesClone, FMPointsClone})
        if (c->State() == dsEdit || c->State() == dsInsert) c->Cancel();
    const QString hint = fDM->CDSFuncs()->UndoLastChange(more);
    ActionUndoMain->setToolTip(hint);
    // UndoLastChange reports through more whether earlier changes remain. When the last one is
    // undone, the database counts as unchanged, and UpdateCaption disables saving.
    SetDBChanged(more);
    ActionUndoMain->setEnabled(fDBChanged);
    UpdateCaption();
}

// Keeps ids and not record positions, because an undo can add or remove rows; -1 stands for no
// selection.
void TFormPitotsExplorer::RememberSelection() {
    fActManID = SelectedManufacturerId();
    fActSerID = SelectedSeriesId();
}

void TFormPitotsExplorer::RestoreSelection() {
    // Forces the series filter to be set again even if the same manufacturer comes back.
    fShownManId = -2;
    // The undo may have removed the remembered manufacturer; the first one then takes its place.
    if (!FMManufacturerClone->Locate(cManufacturerID, fActManID)) FMManufacturerClone->First();
    DataSourceManufacturerDataChange();
    // Must follow the filtering, which moves the cursor to the first row and hides the series of
    // other manufacturers.
    FMSeriesClone->Locate(cSeriesID, fActSerID);
    DataSourceSeriesDataChange();
    RefreshViews();
}

void TFormPitotsExplorer::ActionUndoMainExecute() {
    if (!fDBChanged) return;
    // The ids have to be read before the rollback, which can move the cursors or remove their
    // rows.
    RememberSelection();
    UndoLastSavePoint();
    RestoreSelection();
}

void TFormPitotsExplorer::ActionKelvoModusExecute() {
    SetParKelvo(!ParKelvo());
}

// ---- Saving ----

