/*
 * Lists the materials of a database in a filterable grid and runs the commands that open, save,
 * edit, copy, delete, search and undo. The tables live in the data module fDM; MakeClones gives
 * the window its own cursors on them, and records pass from MaterialClone through the grid model
 * and the filter to the view. Commands that change data first take save points of the tables,
 * which form a single undo step. Because filtering and sorting shift rows, a material is
 * remembered by its MatNo and selected again after a refresh. LoadDatabase must have made the
 * clones before the record commands can work.
 */
#include "editors/MaterialDbEditor/fMaterialDbEditor.h"

#include "base/controls/DBGridModel.h"
#include "base/controls/YRKExtCtrls.h"
#include "base/controls/YRKExtCtrlsBarManager.h"
#include "base/controls/YRKExtCtrlsDataSet.h"
#include "base/forms/YRKComCtrls.h"
#include "base/help/UHtmlHelp.h"
#include "base/rtl/DBClient.h"
#include "base/rtl/Translate.h"
#include "core/database/DMMatDB.h"
#include "core/framework/CompCalcLinkItems.h"
#include "core/framework/CompCalcLinkSources.h"
#include "core/windows/UMainOptions.h"
#include "core/windows/dmLanguage.h"
#include "core/windows/fAbout.h"
#include "editors/shared/ValueTables.h"
#include "editors/MaterialDbEditor/fEditMaterial.h"
#include "modulebase/CustomSCMMaterial.h"
#include "shared/dialogs/FQDialogs.h"
#include "shared/forms/UDeviceGrid.h"

#include <QAction>
#include <QDir>
#include <QHeaderView>
#include <QInputDialog>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QSortFilterProxyModel>
#include <QTableView>
#include <QToolBar>
#include <QVBoxLayout>

namespace {

QString T(const char16_t* Text) {
    return Rtl::Translate(QString::fromUtf16(Text));
}

// Grid columns.
enum : int {
    // The order must match the column list in CreateLayout. cColName stands on the MatNo field, so
    // its raw value is the material's key while its shown text is a name.
    cColDIN,
    cColName,
    cColGroup,
    cColASME,
    cColSMax,
    cColAl,
    cColAt,
    cColRho,
    cColC,
    cColModified,
    cColFlag
};

// The material grid: the main name, the group and the ASME group looked up
// from their numbers.
class TMaterialGridModel : public TDBGridModel {
public:
    TMaterialGridModel(TFormMaterialDbEditor* Form) : TDBGridModel(Form), fForm(Form) {}

    // Reads the stored value past the lookups in data(). CurrentMatNo and SelectMatNo use it to
    // get the MatNo behind the name column, and RowColours to get the flag.
    QString Raw(int Row, int Column) const {
        return TDBGridModel::data(index(Row, Column), Qt::DisplayRole).toString();
    }

    // Only the display role is translated. The filter compares display text by default, so a
    // search in the group column matches the group's name and not its number.
    QVariant data(const QModelIndex& Index, int Role) const override {
        if (Role != Qt::DisplayRole || !Index.isValid()) return TDBGridModel::data(Index, Role);
        const QString raw = Raw(Index.row(), Index.column());
        // An empty field would turn into 0 in toInt and be looked up as a real key.
        if (raw.isEmpty()) return raw;
        switch (Index.column()) {
        case cColName:
            // Relies on MatNameClone being filtered to name number 1; otherwise one MatNo would
            // match several names.
            return Lookup(fForm->MatNameClone, QStringLiteral("MatNo"), raw.toInt(),
                          QStringLiteral("Name"));
        case cColGroup:
            return Lookup(fForm->MatGroupClone, QStringLiteral("GroupNo"), raw.toInt(),
                          QStringLiteral("GroupName"));
        case cColASME:
            for (const auto& [id, name] : TFormMaterialDbEditor::ASMEB165Names())
                if (id == raw.toInt()) return name;
            return QString();
        default:
            return raw;
        }
    }

private:
    static QString Lookup(TClientDataSet* Table, const QString& Key, int Value,
                          const QString& Result) {
        if (!Table || !Table->Active()) return {};
        try {
            // This runs while the view is painting, and Qt does not support exceptions passing
            // through its event handling, so a failed lookup becomes an empty cell.
            return Table->Lookup(Key, Value, Result).toString();
        } catch (const std::exception&) {
            return {};
        }
    }

    TFormMaterialDbEditor* fForm;
};

} // namespace

// Builds the list once, on first use. The numbers are stored in the material records as
// ASMEB165ID, so a change to the counts or their order would give existing records another group.
const std::vector<std::pair<int32_t, QString>>& TFormMaterialDbEditor::ASMEB165Names() {
    static const std::vector<std::pair<int32_t, QString>> names = [] {
        std::vector<std::pair<int32_t, QString>> rows;
        // The groups in their order; most numbers follow it, five were added later.
        const std::pair<int, int> groups[] = {{1, 18}, {2, 12}, {3, 19}};
        const std::pair<const char*, int> later[] = {
            {"1.6", 45}, {"1.8", 46}, {"1.12", 47}, {"1.16", 48}, {"3.18", 49}};
        int32_t next = 1;
        for (const auto& [group, count] : groups)
            for (int i = 1; i <= count; ++i) {
                const QString name = QStringLiteral("%1.%2").arg(group).arg(i);
                int32_t id = 0;
                // 1.1 to 1.5 get 1 to 5, 1.6 gets 45 and 1.7 goes on with 6. The 44 regular names
                // end with 3.19 as 44, so the later numbers 45 to 49 don't collide with them.
                for (const auto& [laterName, laterId] : later)
                    if (name == QLatin1String(laterName)) id = laterId;
                // The counter advances only when it is used, so a later number leaves no gap in
                // the regular ones.
                rows.emplace_back(id ? id : next++, name);
            }
        return rows;
    }();
    return names;
}

// The order matters: CreateLayout puts the finished actions into menus and its model refers to the
// clones, while SetParKelvo and UpdateCaption at the end need both the actions and the status bar.
TFormMaterialDbEditor::TFormMaterialDbEditor(QWidget* AOwner)
    : TFormDbEditor(QStringLiteral("MaterialDbEditor"), AOwner), fDM(DMMatDB::DataModuleMatDB()),
      fMergeDatabase(std::make_unique<TDataModuleMatDB>(nullptr, false)) {
    setObjectName(QStringLiteral("FormMaterialDbEditor"));
    TableState.CDS1Copy = new TClientDataSet(this);
    TableState.CDS2Copy = new TClientDataSet(this);
    ValueTables::CreateGridTables(TableState.CDS1Copy, TableState.CDS2Copy);
    fDM->CalledFromMaterialDbEditor = true;
    // The clones start out closed and belong to the form. Until MakeClones opens them, code that
    // reads them has to ask Active() first.
    for (TClientDataSet** clone :
         {&MaterialClone, &MatNameClone, &MatStandardClone, &MatGroupClone, &MatGroupPolyClone,
          &MatValueTabClone, &MatMainGroupClone, &MatPropTypeClone})
        *clone = new TClientDataSet(this);
    CreateActions();
    CreateLayout();
    // The selection dialog of the search, on a material document of its own.
    auto* document = new TSCMMaterial(this);
    document->Storno();
    document->SetActive(true);
    auto* source = new TCalcSource(this);
    source->SetLinkedCalcModule(document);
    fDMaterial = new TDMaterial(this);
    fDMaterial->setObjectName(QStringLiteral("DMaterial1"));
    fDMaterial->ItemNames()->SetMatName(QStringLiteral("EN13480Name"));
    fDMaterial->ItemNames()->SetMatDINNo(QStringLiteral("EN13480No"));
    fDMaterial->SetCaller(mdcDatabase);
    fDMaterial->SetCalcSource(source);
    setWindowTitle(T(u"Materialexplorer"));
    setMinimumSize(640, 420);
    resize(980, 600);
    SetParKelvo(false);
    UpdateMergeActions();
    UpdateCaption();
}

TFormMaterialDbEditor::~TFormMaterialDbEditor() {
    // The model and the clones are both children of the form and are deleted after this body, so
    // the model lets go of MaterialClone before either disappears.
    fGridModel->SetDataSet(nullptr);
    // FormFluvonCloseQuery unlocks as well; this covers a window destroyed without being asked to
    // close.
    fDM->Unlock();
}

void TFormMaterialDbEditor::CreateActions() {
    // Handler takes only member functions without parameters or result. Commands that return bool
    // or need an argument pass nullptr and are connected by a lambda of their own.
    auto make = [this](QAction*& Action, const char* Name, const char16_t* Caption,
                       const char16_t* Hint, void (TFormMaterialDbEditor::*Handler)()) {
        Action = UDeviceGrid::NewAction(this, Name, Caption, Hint);
        if (Handler)
            connect(Action, &QAction::triggered, this, [this, Handler] { (this->*Handler)(); });
    };
    make(ActionOpenDB, "ActionOpenDB", u"Oeffnen...", u"Datenbank oeffnen",
         &TFormMaterialDbEditor::ActionOpenDBExecute);
    make(ActionSaveDB, "ActionSaveDB", u"Speichern", u"Datenbank speichern", nullptr);
    connect(ActionSaveDB, &QAction::triggered, this, [this] { ActionSaveDBExecute(); });
    make(ActionSaveAs, "ActionSaveAs", u"Speichern unter", u"Datenbank speichern unter", nullptr);
    connect(ActionSaveAs, &QAction::triggered, this, [this] { ActionSaveAsExecute(); });
    make(ActionClose, "ActionClose", u"Beenden", u"Beenden", nullptr);
    connect(ActionClose, &QAction::triggered, this, &QWidget::close);
    make(ActionInsertMaterial, "ActionInsertMaterial", u"Neues Material",
         u"Ein Material in die Datenbank einfuegen", nullptr);
    connect(ActionInsertMaterial, &QAction::triggered, this,
            [this] { ActionInsertMaterialExecute(); });
    make(ActionEditMaterial, "ActionEditMaterial", u"Material bearbeiten",
         u"Das ausgewaehlte Material bearbeiten", nullptr);
    ActionEditMaterial->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_E));
    connect(ActionEditMaterial, &QAction::triggered, this, [this] { ActionEditMaterialExecute(); });
    make(ActionCopyMaterial, "ActionCopyMaterial", u"Material kopieren",
         u"Das ausgewaehlte Material kopieren", nullptr);
    connect(ActionCopyMaterial, &QAction::triggered, this, [this] { ActionCopyMaterialExecute(); });
    make(ActionEditMaterialNames, "ActionEditMaterialNames", u"Materialnamen bearbeiten",
         u"Materialnamen bearbeiten", nullptr);
    ActionEditMaterialNames->setShortcut(QKeySequence(Qt::Key_F2));
    connect(ActionEditMaterialNames, &QAction::triggered, this,
            [this] { ActionEditMaterialNamesExecute(); });
    make(ActionDeleteMaterial, "ActionDeleteMaterial", u"Material loeschen",
         u"Das ausgewaehlte Material loeschen",
         &TFormMaterialDbEditor::ActionDeleteMaterialExecute);
    make(ActionSearch, "ActionSearch", u"Suchen", u"Suchen",
         &TFormMaterialDbEditor::ActionSearchExecute);
    make(ActionNewGroup, "ActionNewGroup", u"Neue Werkstoffgruppe...",
         u"Eine Werkstoffgruppe in die Datenbank einfuegen",
         &TFormMaterialDbEditor::ActionNewGroupExecute);
    make(ActionUndoMain, "ActionUndoMain", u"Rueckgaengig", u"Letzte Aktion rueckgaengig machen",
         &TFormMaterialDbEditor::ActionUndoMainExecute);
    make(ActionLanguage, "ActionLanguage", u"Sprache...", nullptr, nullptr);
    connect(ActionLanguage, &QAction::triggered, this, [this] {
        if (TDataModuleLanguages* languages = dmLanguage::DataModuleLanguages())
            languages->ActionLanguangeExecute(this);
        UpdateCaption();
    });
    make(ActionKelvoMode, "ActionKelvoMode", u"Kelvo-Modus", u"Kelvo-Modus", nullptr);
    make(ActionSetKelvo, "ActionSetKelvo", u"Materialien auf Kelvo setzen",
         u"Kelvo-Flag bei allen Materialien setzen", nullptr);
    // "F" marks maker records and "U" the user's own; RowColours and the edit commands decide by
    // this flag.
    connect(ActionSetKelvo, &QAction::triggered, this, [this] { SetFlags(QStringLiteral("F")); });
    make(ActionSetUser, "ActionSetUser", u"Materialien auf User setzen",
         u"User-Flag bei allen Materialien setzen", nullptr);
    connect(ActionSetUser, &QAction::triggered, this, [this] { SetFlags(QStringLiteral("U")); });
    make(ActionOpenMergeDB, "ActionOpenMergeDB", u"Datenaustauschformat laden", nullptr,
         &TFormMaterialDbEditor::ActionOpenMergeDBExecute);
    make(ActionEmptyMergeDB, "ActionEmptyMergeDB", u"Datenaustauschformat leeren", nullptr,
         &TFormMaterialDbEditor::ActionEmptyMergeDBExecute);
    make(ActionSaveMergeDB, "ActionSaveMergeDB", u"Datenaustauschformat speichern", nullptr,
         nullptr);
    connect(ActionSaveMergeDB, &QAction::triggered, this,
            [this] { ActionSaveMergeDBExecute(false); });
    make(ActionSaveAsMergeDB, "ActionSaveAsMergeDB", u"Datenaustauschformat speichern unter...",
         nullptr, nullptr);
    connect(ActionSaveAsMergeDB, &QAction::triggered, this,
            [this] { ActionSaveMergeDBExecute(true); });
    make(ActionAddMaterialToMergeDB, "ActionAddMaterialToMergeDB",
         u"Material in Datenaustauschformat uebertragen", nullptr,
         &TFormMaterialDbEditor::ActionAddMaterialToMergeDBExecute);
    make(ActionSynchronizeDB, "ActionSynchronizeDB", u"Datenbank synchronisieren", nullptr,
         &TFormMaterialDbEditor::ActionSynchronizeDBExecute);
    make(ActionMerge, "ActionMerge", u"Abgleichen", nullptr, nullptr);
    connect(ActionMerge, &QAction::triggered, this, [this] { MergeFromDatabase(false); });
    make(ActionHelp, "ActionHelp", u"Hilfe", nullptr, nullptr);
    ActionHelp->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_H));
    connect(ActionHelp, &QAction::triggered, this, [] {
        if (UHtmlHelp::FQHtmlHelp) UHtmlHelp::FQHtmlHelp->HelpContent(true, true);
    });
    make(ActionInfo, "ActionInfo", u"Info...", nullptr, nullptr);
    ActionInfo->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_I));
    connect(ActionInfo, &QAction::triggered, this, [] {
        if (fAbout::FormAbout) fAbout::FormAbout->exec();
    });
    SetUpMakerModeAction(ActionKelvoMode);
}

void TFormMaterialDbEditor::CreateLayout() {
    auto* central = new QWidget(BarWindow);
    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    cxGrid1DBTableView1 =
        UDeviceGrid::NewRecordGrid(central, QStringLiteral("cxGrid1DBTableView1"));
    fGridModel = new TMaterialGridModel(this);
    // The grid never edits in place; changes go through the commands, which take care of the undo
    // points.
    fGridModel->SetReadOnly(true);
    const std::pair<const char*, const char16_t*> columns[] = {{"DINNo", u"Werkstoffnummer"},
                                                               {"MatNo", u"Kurzname"},
                                                               {"GroupNo", u"Gruppe"},
                                                               {"ASMEB165ID", u"ASME B16"},
                                                               {"sMax", u"sMax"},
                                                               {"AlValue", u"Al"},
                                                               {"AtValue", u"At"},
                                                               {"rho20", u"rho20"},
                                                               {"CMValue", u"c"},
                                                               {"Modified", u"Geaendert"},
                                                               {"Flag", u"Flag"}};
    for (const auto& [field, caption] : columns)
        fGridModel->SetColumnCaption(fGridModel->AddColumn(QLatin1String(field)), T(caption));
    fGridModel->SetKeyFieldNames(QStringLiteral("MatNo"));
    // From here on a row in the view is not a row in the model. Code going from one to the other
    // has to use mapToSource or mapFromSource.
    fGridFilter = new QSortFilterProxyModel(this);
    fGridFilter->setSourceModel(fGridModel);
    fGridFilter->setFilterCaseSensitivity(Qt::CaseInsensitive);
    cxGrid1DBTableView1->setModel(fGridFilter);
    // Hidden but still needed in the model, as RowColours reads the flag from this column.
    cxGrid1DBTableView1->setColumnHidden(cColFlag, true);
    cxGrid1DBTableView1->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    cxGrid1DBTableView1->horizontalHeader()->setStretchLastSection(true);
    cxGrid1DBTableView1->setItemDelegate(UDeviceGrid::NewRowColourDelegate(
        this, [this](int Row, QColor& Text, QColor& Back, QColor& SelText, QColor& SelBack) {
            return RowColours(Row, Text, Back, SelText, SelBack);
        }));
    // setModel creates the selection model, so this connection must follow it.
    connect(cxGrid1DBTableView1->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this] { SyncCursor(); });
    // RefreshStatus writes into StatusBar1, which is created further down, so the model must not
    // get a data set before the layout is complete.
    connect(fGridFilter, &QAbstractItemModel::modelReset, this, [this] { RefreshStatus(); });
    connect(fGridFilter, &QAbstractItemModel::rowsInserted, this, [this] { RefreshStatus(); });
    connect(fGridFilter, &QAbstractItemModel::rowsRemoved, this, [this] { RefreshStatus(); });
    layout->addWidget(cxGrid1DBTableView1, 1);
    StatusBar1 = new TYRKdxStatusBar(central);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    // Other methods address the panels by position: 0 holds the record count, 1 the read-only mark
    // and 2 the folder.
    for (int width : {220, 90, 200})
        StatusBar1->AddPanel()->SetWidth(width);
    layout->addWidget(StatusBar1);
    BarWindow->setCentralWidget(central);

    QMenuBar* menu = BarWindow->menuBar();
    QMenu* file = menu->addMenu(T(u"Datei"));
    // Menus, tool bars and the context menu share the same action objects, so enabling or hiding
    // an action once takes effect in all of them.
    file->addActions({ActionOpenDB, ActionSaveDB, ActionSaveAs});
    file->addSeparator();
    file->addAction(ActionSynchronizeDB);
    file->addSeparator();
    fMenuMerge = file->addMenu(T(u"Abgleich"));
    fMenuMerge->addActions(
        {ActionOpenMergeDB, ActionEmptyMergeDB, ActionSaveMergeDB, ActionSaveAsMergeDB});
    fMenuMerge->addSeparator();
    fMenuMerge->addAction(ActionAddMaterialToMergeDB);
    fMenuMerge->addSeparator();
    fMenuMerge->addAction(ActionMerge);
    // The merge commands depend on state that can change between two openings of the menu, so they
    // are updated just before it appears.
    connect(fMenuMerge, &QMenu::aboutToShow, this, [this] { UpdateMergeActions(); });
    file->addSeparator();
    file->addAction(ActionClose);
    QMenu* material = menu->addMenu(T(u"Material"));
    material->addActions({ActionInsertMaterial, ActionEditMaterial, ActionDeleteMaterial});
    material->addSeparator();
    material->addAction(ActionCopyMaterial);
    material->addSeparator();
    material->addAction(ActionEditMaterialNames);
    material->addSeparator();
    material->addAction(ActionNewGroup);
    material->addSeparator();
    material->addAction(ActionSearch);
    QMenu* extras = menu->addMenu(T(u"Extras"));
    extras->addAction(ActionLanguage);
    extras->addSeparator();
    extras->addAction(ActionUndoMain);
    extras->addSeparator();
    extras->addActions({ActionSetKelvo, ActionSetUser});
    extras->addSeparator();
    extras->addAction(ActionKelvoMode);
    QMenu* help = menu->addMenu(QStringLiteral("?"));
    help->addAction(ActionHelp);
    help->addSeparator();
    help->addAction(ActionInfo);

    auto* barFile = BarWindow->addToolBar(T(u"Datei"));
    barFile->setObjectName(QStringLiteral("dxBarManager1Bar1"));
    barFile->addActions({ActionOpenDB, ActionSaveDB});
    barFile->addSeparator();
    barFile->addAction(ActionUndoMain);
    barFile->addSeparator();
    barFile->addAction(ActionKelvoMode);
    auto* barMaterial = BarWindow->addToolBar(T(u"Material"));
    barMaterial->setObjectName(QStringLiteral("dxBarManager1Bar2"));
    barMaterial->addAction(ActionSearch);
    barMaterial->addSeparator();
    barMaterial->addActions({ActionInsertMaterial, ActionEditMaterial, ActionDeleteMaterial});
    barMaterial->addSeparator();
    barMaterial->addAction(ActionCopyMaterial);
    barMaterial->addSeparator();
    barMaterial->addAction(ActionEditMaterialNames);
    for (QToolBar* bar : {barFile, barMaterial})
        bar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    auto* popup = new QMenu(this);
    popup->addActions({ActionInsertMaterial, ActionEditMaterial, ActionDeleteMaterial});
    popup->addSeparator();
    popup->addAction(ActionCopyMaterial);
    popup->addSeparator();
    popup->addAction(ActionEditMaterialNames);
    popup->addSeparator();
    popup->addAction(ActionSearch);
    connect(cxGrid1DBTableView1, &QAbstractItemView::doubleClicked, this,
            [this] { ActionEditMaterialExecute(); });
    cxGrid1DBTableView1->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(cxGrid1DBTableView1, &QWidget::customContextMenuRequested, this,
            [this, popup](const QPoint& At) {
                popup->popup(cxGrid1DBTableView1->viewport()->mapToGlobal(At));
            });
}

// ---- start-up ----

void TFormMaterialDbEditor::FormFluvonCreate() {
    if (UHtmlHelp::FQHtmlHelp)
        UHtmlHelp::FQHtmlHelp->RegisterForm(this, {QStringLiteral("Werkstoffdatenbank.chm")}, {});
    TFormDbEditor::FormFluvonCreate();
    TDataModuleLanguages* languages = dmLanguage::DataModuleLanguages();
    ActionLanguage->setEnabled(languages != nullptr);
    // Without a language module the action above stays disabled and no start language is set.
    if (languages) languages->SetLanguageNo(languages->GetStartLanguageNo());
}

// Loads without the dialog. The result is not needed here: opening and saving under another folder
// are enabled in either case, so the user can go on after a failed load.
void TFormMaterialDbEditor::Initialize(const QString& DBPath, bool /*Automerge*/) {
    SetDataBasePath(DBPath);
    fReadOnly = false;
    LoadDatabase(true);
    ActionOpenDB->setEnabled(true);
    ActionSaveAs->setEnabled(true);
}

// Gives each open table a second cursor over the same data, with its own order, filter and
// position, so the window can sort and filter without disturbing fDM. Run again after each
// successful load.
void TFormMaterialDbEditor::MakeClones() {
    // The grid must not read MaterialClone while it is being reopened; it gets it back once order
    // and filters are set.
    fGridModel->SetDataSet(nullptr);
    const std::pair<TClientDataSet*, TClientDataSet*> clones[] = {
        {MaterialClone, fDM->Material},         {MatNameClone, fDM->MatName},
        {MatStandardClone, fDM->MatStandard},   {MatGroupClone, fDM->MatGroup},
        {MatGroupPolyClone, fDM->MatGroupPoly}, {MatValueTabClone, fDM->MatValueTab},
        {MatMainGroupClone, fDM->MatMainGroup}, {MatPropTypeClone, fDM->MatPropType}};
    for (const auto& [clone, table] : clones)
        if (table->Active()) clone->CloneCursor(table, true);
    // This order is the row order of the model, on which SyncCursor and SelectMatNo rely.
    if (MaterialClone->Active()) MaterialClone->SetIndexFieldNames(QStringLiteral("DINNo"));
    if (MatNameClone->Active()) {
        MatNameClone->SetIndexFieldNames(QStringLiteral("Name"));
        // Leaves one name per material, which the name column then finds by MatNo alone.
        MatNameClone->SetFilter(QStringLiteral("MatNameNo=1"));
        MatNameClone->SetFiltered(true);
    }
    if (MatValueTabClone->Active()) MatValueTabClone->SetFiltered(true);
    // From now on a failed load keeps the present clones instead of building new ones.
    fClonesMade = true;
    fGridModel->SetDataSet(MaterialClone);
    if (fGridFilter->rowCount() > 0)
        cxGrid1DBTableView1->setCurrentIndex(fGridFilter->index(0, cColDIN));
    RefreshStatus();
}

// ---- state ----

void TFormMaterialDbEditor::SetDataBasePath(const QString& Value) {
    fDataBasePath = Value.isEmpty() || Value.endsWith(u'/') ? Value : Value + u'/';
    if (StatusBar1) StatusBar1->Panels(2)->SetText(QDir::toNativeSeparators(fDataBasePath));
}

void TFormMaterialDbEditor::SetDBChanged(bool Value) {
    fDBChanged = Value;
    UpdateCaption();
}

void TFormMaterialDbEditor::SetParKelvo(bool Value) {
    TFormDbEditor::SetParKelvo(Value);
    // Asks ParKelvo() again instead of using Value, so the actions follow the state the base class
    // really holds.
    ActionKelvoMode->setChecked(ParKelvo());
    ActionSetKelvo->setVisible(ParKelvo());
    ActionSetUser->setVisible(ParKelvo());
}

void TFormMaterialDbEditor::UpdateCaption() {
    // A read-only database can't be saved in place even with changes; saving under another folder
    // remains possible.
    ActionSaveDB->setEnabled(fDBChanged && !fReadOnly);
    setWindowTitle(T(u"Materialexplorer"));
    StatusBar1->Panels(1)->SetText(fReadOnly ? T(u" [nur lesen]").trimmed() : QString());
    StatusBar1->update();
}

void TFormMaterialDbEditor::RefreshStatus() {
    // Compares the rows left by the filter with all records, as in "12 von 340".
    const int all = MaterialClone->Active() ? MaterialClone->RecordCount() : 0;
    StatusBar1->Panels(0)->SetText(
        Rtl::Format(T(u"%d von %d Materialien angezeigt"), {fGridFilter->rowCount(), all}));
    StatusBar1->update();
}

QString TFormMaterialDbEditor::StatusText(int Panel) const {
    return StatusBar1->Panels(Panel)->Text();
}

// Column is one of the grid columns and Text is searched literally, without regard to case,
// anywhere in the shown text. "1.1" therefore also finds "1.10", and an empty text shows all rows
// again.
void TFormMaterialDbEditor::SetGridFilter(int Column, const QString& Text) {
    fGridFilter->setFilterKeyColumn(Column);
    fGridFilter->setFilterFixedString(Text);
    RefreshStatus();
}

// Row is a row of the view. The result false means the default colours; anything but "U", an empty
// flag included, gets the coloured row.
bool TFormMaterialDbEditor::RowColours(int Row, QColor& Text, QColor& Back, QColor& SelText,
                                       QColor& SelBack) {
    const QModelIndex source = fGridFilter->mapToSource(fGridFilter->index(Row, 0));
    if (!source.isValid()) return false;
    // Maker records stand out; the user's own are drawn plain.
    if (static_cast<TMaterialGridModel*>(fGridModel)->Raw(source.row(), cColFlag) ==
        QLatin1String("U"))
        return false;
    Text = Qt::black;
    Back = QColor(226, 239, 218);
    SelText = Qt::white;
    SelBack = QColor(112, 173, 71);
    return true;
}

// Returns -1 without a selection or when the field holds no number, so callers can test for a
// negative value.
int32_t TFormMaterialDbEditor::CurrentMatNo() const {
    const QModelIndex source = fGridFilter->mapToSource(cxGrid1DBTableView1->currentIndex());
    if (!source.isValid()) return -1;
    bool ok = false;
    const int32_t number =
        static_cast<TMaterialGridModel*>(fGridModel)->Raw(source.row(), cColName).toInt(&ok);
    return ok ? number : -1;
}

// Searches all rows of the model, also those hidden by the filter. A hidden material yields false
// and leaves the selection alone.
bool TFormMaterialDbEditor::SelectMatNo(int32_t MatNo) {
    auto* model = static_cast<TMaterialGridModel*>(fGridModel);
    for (int row = 0; row < model->rowCount(); ++row)
        if (model->Raw(row, cColName).toInt() == MatNo) {
            const QModelIndex shown = fGridFilter->mapFromSource(model->index(row, cColDIN));
            if (!shown.isValid()) return false;
            cxGrid1DBTableView1->setCurrentIndex(shown);
            return true;
        }
    return false;
}

// Keeps MaterialClone on the selected record, model row 0 being record 1. While a record is being
// edited or inserted the cursor stays put, since moving it would interfere with the open change.
void TFormMaterialDbEditor::SyncCursor() {
    const QModelIndex source = fGridFilter->mapToSource(cxGrid1DBTableView1->currentIndex());
    if (!source.isValid() || !MaterialClone->Active() || MaterialClone->State() != dsBrowse) return;
    if (MaterialClone->RecNo() != source.row() + 1) MaterialClone->SetRecNo(source.row() + 1);
    RefreshStatus();
}

// Brings the clones back to browsing before a command or a save. A record that can't be posted is
// cancelled, so one invalid entry is dropped and the command still goes on.
void TFormMaterialDbEditor::PostPending() {
    for (TClientDataSet* clone : {MaterialClone, MatNameClone, MatValueTabClone})
        if (clone->Active() && (clone->State() == dsEdit || clone->State() == dsInsert)) {
            try {
                clone->Post();
            } catch (const std::exception&) {
                clone->Cancel();
            }
        }
}

// ---- loading and saving ----

bool TFormMaterialDbEditor::LoadDatabase(bool NoDialog) {
    fGridModel->SetDataSet(nullptr);
    QString path = fDataBasePath;
    bool readOnly = fReadOnly;
    bool loaded = false;
    try {
        loaded = fDM->LoadDatabase(path, readOnly, NoDialog, true, false);
    } catch (const std::exception&) {
        loaded = false;
    }
    if (loaded) {
        SetDataBasePath(path);
        fReadOnly = readOnly;
        // The save points refer to the change log that is merged next, so they would be worthless
        // afterwards.
        fUndoPoints.clear();
        fDM->MergeChangeLog();
    }
    // The very first attempt makes the clones even when it fails, skipping closed tables, so the
    // window has a defined state. A later failure only hands the old clone back to the grid.
    if (loaded || !fClonesMade) {
        MakeClones();
        fUndoPoints.clear();
        fDBChanged = false;
    } else {
        fGridModel->SetDataSet(MaterialClone);
    }
    ActionUndoMain->setEnabled(UndoEnabled());
    UpdateCaption();
    RefreshStatus();
    return loaded;
}

// True means the caller may go on: nothing was changed, the user declined to save, or saving
// worked. Cancel and a failed save both give false, so opening or closing stops and the changes
// stay in memory.
bool TFormMaterialDbEditor::AskSaveChanges() {
    if (!fDBChanged) return true;
    const TModalResult answer =
        YRKComCtrls::YRKMessageDlg(T(u"Aenderungen in der Materialdatenbank sichern?"),
                                   mtConfirmation, {mbYes, mbNo, mbCancel}, 0);
    if (answer == mrNo) return true;
    if (answer != mrYes) return false;
    return ActionSaveDBExecute();
}

void TFormMaterialDbEditor::ActionOpenDBExecute() {
    if (!AskSaveChanges()) return;
    LoadDatabase(false);
}

bool TFormMaterialDbEditor::ActionSaveDBExecute() {
    // A record still open in a clone has to be posted first, or it would be missing from the saved
    // data.
    PostPending();
    QString path = fDataBasePath;
    bool saved = false;
    try {
        saved = fDM->SaveDatabase(path, true, ParKelvo(), true, false);
    } catch (const std::exception&) {
        saved = false;
    }
    if (saved) {
        SetDataBasePath(path);
        fReadOnly = false;
        fDBChanged = false;
        // ActionSearchExecute refills the lists only while there are unsaved changes. The flag has
        // just been cleared, so the refill must happen here.
        fDM->FillLists();
        // Undo reaches back to the last save and not beyond it.
        fUndoPoints.clear();
    } else {
        // After a failed save the database counts as read-only, which disables ActionSaveDB. The
        // changes remain marked as unsaved, so closing still asks about them.
        fReadOnly = true;
    }
    ActionUndoMain->setEnabled(UndoEnabled());
    UpdateCaption();
    return saved;
}

// Starts with an empty path, which SaveDatabase fills in; only after success does it become the
// open folder. A failure leaves path and change flag untouched, unlike in ActionSaveDBExecute.
bool TFormMaterialDbEditor::ActionSaveAsExecute() {
    PostPending();
    QString path;
    bool saved = false;
    try {
        saved = fDM->SaveDatabase(path, false, ParKelvo(), true, false);
    } catch (const std::exception&) {
        saved = false;
    }
    if (saved) {
        SetDataBasePath(path);
        fReadOnly = false;
        fDBChanged = false;
        fDM->FillLists();
        fUndoPoints.clear();
        OfferSavedFolder(T(u"Materialien"), UMainOptions::MainOptions()->MaterialsDBPath(), path,
                         [&] { UMainOptions::MainOptions()->SetMaterialsDBPath(path); });
    } else if (!fReadOnly) {
        RetakeLock();
    }
    ActionUndoMain->setEnabled(UndoEnabled());
    UpdateCaption();
    return saved;
}

void TFormMaterialDbEditor::RetakeLock() {
    // The failed attempt may have given up the lock of the open folder.
    if (fDataBasePath.isEmpty()) return;
    bool readOnly = false;
    // Joins the path and the lock file name directly, relying on the slash added by
    // SetDataBasePath. The new read-only state reaches the save action only through the
    // UpdateCaption that the caller runs next.
    fDM->TakeLock(fDataBasePath + fDM->GetLockFileName(), readOnly);
    fReadOnly = readOnly;
}

bool TFormMaterialDbEditor::FormFluvonCloseQuery() {
    if (!AskSaveChanges()) return false;
    // The lock is given up only once closing is certain; a cancelled question keeps it.
    fDM->Unlock();
    return true;
}

// ---- commands ----

bool TFormMaterialDbEditor::SayNoMaterial() {
    const bool none = !MaterialClone || !MaterialClone->Active() || MaterialClone->IsEmpty();
    YRKComCtrls::YRKMessageDlg(none ? T(u"Die Datenbank enthaelt kein Material.")
                                    : T(u"Bitte waehlen Sie ein Material aus."),
                               mtInformation, {mbOK}, 0);
    return false;
}

int TFormMaterialDbEditor::ExecuteDialog(QDialog& Dialog) {
    return Dialog.exec();
}

void TFormMaterialDbEditor::ActionNewGroupExecute() {
    PostPending();
    QInputDialog dialog(this);
    dialog.setWindowTitle(T(u"Neue Werkstoffgruppe"));
    dialog.setLabelText(T(u"Nummer und Name der Gruppe (z. B. \"10.1 Duplex-Staehle\"):"));
    dialog.setInputMode(QInputDialog::TextInput);
    dialog.setOkButtonText(T(u"OK"));
    dialog.setCancelButtonText(T(u"Abbrechen"));
    dialog.resize(std::max(dialog.sizeHint().width(), 420), dialog.sizeHint().height());
    if (ExecuteDialog(dialog) != QDialog::Accepted) return;
    AddGroup(dialog.textValue());
}

// Adds a group under the next free number. Its checks all come before AddUndoPoint, so a refused
// name changes nothing and keeps the previous undo step.
bool TFormMaterialDbEditor::AddGroup(const QString& Name) {
    // Trims the ends and joins runs of blanks, so "10.1   Duplex" and "10.1 Duplex" count as the
    // same name.
    const QString name = Name.simplified();
    TClientDataSet* groups = fDM->MatGroup;
    const auto refuse = [](const QString& Text) {
        YRKComCtrls::YRKMessageDlg(Text, mtError, {mbOK}, 0);
        return false;
    };
    if (!groups->Active()) return refuse(T(u"Es ist keine Materialdatenbank geoeffnet."));
    if (name.isEmpty()) return refuse(T(u"Bitte geben Sie einen Namen fuer die Gruppe ein."));
    const int size = groups->FieldByName(QStringLiteral("GroupName"))->Size();
    // A size of 0 sets no limit; otherwise a longer name is refused here instead of failing or
    // being cut when it is stored.
    if (size > 0 && name.size() > size)
        return refuse(Rtl::Format(T(u"Der Name ist laenger als %d Zeichen."), {size}));
    // A private cursor leaves the position of the shared table alone. With the filter off, hidden
    // groups count too, both for duplicate names and for the next number.
    TClientDataSet all;
    all.CloneCursor(groups, true);
    all.SetFiltered(false);
    int next = 1;
    for (all.First(); !all.Eof(); all.Next()) {
        if (all.FieldByName(QStringLiteral("GroupName"))->AsString().compare(
                name, Qt::CaseInsensitive) == 0)
            return refuse(Rtl::Format(
                T(u"Eine Werkstoffgruppe mit dem Namen %s existiert bereits."), {name}));
        // Always one above the highest number seen: 1, 2 and 7 give 8, and an empty table gives 1.
        next = std::max(next, all.FieldByName(QStringLiteral("GroupNo"))->AsInteger() + 1);
    }
    AddUndoPoint();
    // The main group is the number before the first point, made when the
    // database does not know it yet.
    bool numbered = false;
    // "10.1 Duplex-Staehle" gives 10. "Duplex" has no number, and plain "10" has no point, so
    // neither gets a main group and MainGroupNo stays unset.
    const int main = name.section(u'.', 0, 0).toInt(&numbered);
    TClientDataSet* mains = fDM->MatMainGroup;
    const bool withMain = numbered && main > 0 && name.contains(u'.') && mains->Active();
    if (withMain) {
        TClientDataSet known;
        known.CloneCursor(mains, true);
        known.SetFiltered(false);
        // Checked on an unfiltered cursor so that a main group hidden by a filter is not created
        // twice.
        if (!known.Locate(QStringLiteral("MainGroupNo"), main)) {
            mains->Append();
            mains->FieldByName(QStringLiteral("MainGroupNo"))->SetAsInteger(main);
            mains->FieldByName(QStringLiteral("MainGroupName"))->SetAsString(QString::number(main));
            mains->Post();
        }
    }
    groups->Append();
    groups->FieldByName(QStringLiteral("GroupNo"))->SetAsInteger(next);
    groups->FieldByName(QStringLiteral("GroupName"))->SetAsString(name);
    if (withMain) groups->FieldByName(QStringLiteral("MainGroupNo"))->SetAsInteger(main);
    groups->Post();
    return true;
}

// Must run before the change it is meant to undo. There is one undo step only: the new points
// replace the old ones.
void TFormMaterialDbEditor::AddUndoPoint() {
    fUndoPoints.clear();
    // The cast gives the elements of the list one common type, which the loop needs. The points
    // are taken on the tables of fDM but cover changes made through the clones too, as both share
    // the same data.
    for (TClientDataSet* table :
         {static_cast<TClientDataSet*>(fDM->Material), fDM->MatName, fDM->MatStandard,
          fDM->MatGroup, fDM->MatGroupPoly, fDM->MatValueTab, fDM->MatMainGroup})
        if (table->Active()) fUndoPoints.emplace_back(table, table->SavePoint());
    // Has to be read before the next line sets the flag; undo restores it, so taking back the
    // first change after a save leaves nothing to save.
    fUndoDBChanged = fDBChanged;
    SetDBChanged(true);
    ActionUndoMain->setEnabled(true);
}

bool TFormMaterialDbEditor::UndoEnabled() const {
    return !fUndoPoints.empty();
}

void TFormMaterialDbEditor::ActionUndoMainExecute() {
    if (fUndoPoints.empty()) return;
    // Remembered as a number because the rows may shift. If the undo removes this material,
    // SelectMatNo simply finds nothing.
    const int32_t current = CurrentMatNo();
    PostPending();
    for (const auto& [table, point] : fUndoPoints) {
        try {
            // A table that can't return to its point is passed over, and the remaining ones are
            // still set back.
            table->SetSavePoint(point);
        } catch (const std::exception&) {
        }
    }
    fUndoPoints.clear();
    SetDBChanged(fUndoDBChanged);
    ActionUndoMain->setEnabled(false);
    fGridModel->Refresh();
    if (current >= 0) SelectMatNo(current);
    RefreshStatus();
}

void TFormMaterialDbEditor::ActionDeleteMaterialExecute() {
    const int32_t number = CurrentMatNo();
    if (number <= 0) {
        SayNoMaterial();
        return;
    }
    // Taken before the deletion, since afterwards the row is gone. The selection stays at the same
    // position or moves to the new last row: deleting row 4 of five leaves four rows, and min(4,
    // 3) selects row 3.
    const QModelIndex at = cxGrid1DBTableView1->currentIndex();
    AddUndoPoint();
    fDM->DeleteMaterialID(number);
    fGridModel->Refresh();
    if (fGridFilter->rowCount() > 0)
        cxGrid1DBTableView1->setCurrentIndex(
            fGridFilter->index(std::min(at.row(), fGridFilter->rowCount() - 1), cColDIN));
    RefreshStatus();
}

// Sets the flag on the records through a cursor of its own, so the grid's record doesn't move with
// it. The whole run is one undo step.
void TFormMaterialDbEditor::SetFlags(const QString& Flag) {
    if (!MaterialClone->Active()) return;
    const int32_t current = CurrentMatNo();
    AddUndoPoint();
    TClientDataSet rows;
    rows.CloneCursor(MaterialClone, true);
    TField* flag = rows.FieldByName(QStringLiteral("Flag"));
    for (rows.First(); !rows.Eof(); rows.Next()) {
        // Records that already carry the flag are not touched, which keeps needless entries out of
        // the change log.
        if (flag->AsString() == Flag) continue;
        rows.Edit();
        flag->SetAsString(Flag);
        rows.Post();
    }
    fGridModel->Refresh();
    if (current >= 0) SelectMatNo(current);
}

void TFormMaterialDbEditor::ActionSearchExecute() {
    // The dialog searches prepared lists, which don't contain unsaved changes until they are
    // filled again.
    if (fDBChanged) fDM->FillLists();
    const QModelIndex source = fGridFilter->mapToSource(cxGrid1DBTableView1->currentIndex());
    // The dialog works with the DINNo, not with the numeric MatNo of the grid, so the present row
    // is handed over by that column and the result is searched in it as well.
    fDMaterial->SetMatNo(
        source.isValid() ? static_cast<TMaterialGridModel*>(fGridModel)->Raw(source.row(), cColDIN)
                         : QString());
    fDMaterial->Execute(nullptr);
    const QString number = fDMaterial->MatNo();
    if (number.isEmpty()) return;
    auto* model = static_cast<TMaterialGridModel*>(fGridModel);
    for (int row = 0; row < model->rowCount(); ++row)
        if (model->Raw(row, cColDIN).compare(number, Qt::CaseInsensitive) == 0) {
            // Goes from the DINNo found to the key of that row. If the filter hides the row, the
            // selection stays where it was.
            SelectMatNo(model->Raw(row, cColName).toInt());
            return;
        }
}

// ---- the record commands ----

void TFormMaterialDbEditor::TakePendingPoints() {
    fPendingPoints.clear();
    for (TClientDataSet* table :
         {static_cast<TClientDataSet*>(fDM->Material), fDM->MatName, fDM->MatStandard,
          fDM->MatGroup, fDM->MatGroupPoly, fDM->MatValueTab, fDM->MatMainGroup})
        if (table->Active()) fPendingPoints.emplace_back(table, table->SavePoint());
}

// Turns the points taken before the editor into the undo step once it was accepted. As in
// AddUndoPoint, the old change flag is kept before it is set.
void TFormMaterialDbEditor::AcceptPendingPoints() {
    fUndoPoints = fPendingPoints;
    fUndoDBChanged = fDBChanged;
    SetDBChanged(true);
    ActionUndoMain->setEnabled(true);
}

// The editor is given this form and can reach the same clones, so the filters of MakeClones are
// set again whatever it left behind. The grid's name column depends on the one for name number 1.
void TFormMaterialDbEditor::RestoreMainNames() {
    if (!MatNameClone->Active()) return;
    MatNameClone->SetFilter(QStringLiteral("MatNameNo=1"));
    MatNameClone->SetFiltered(true);
    if (MatValueTabClone->Active()) MatValueTabClone->SetFiltered(true);
    fGridModel->Refresh();
    RefreshStatus();
}

// The record is created before the editor opens, since the editor works on an existing one.
// Cancelling takes it away again by way of the save point.
bool TFormMaterialDbEditor::ActionInsertMaterialExecute() {
    if (!MaterialClone->Active()) return false;
    PostPending();
    TakePendingPoints();
    // Taken before Append, so going back to it removes the appended record together with its
    // edits.
    const int point = MaterialClone->SavePoint();
    const int32_t number = fDM->GetMaxMatNo();
    MaterialClone->Append();
    MaterialClone->FieldByName(QStringLiteral("MatNo"))->SetAsInteger(number);
    MaterialClone->Post();
    // The table is sorted by DINNo, which the new record lacks, so it is located by its key to be
    // sure the editor starts on it.
    MaterialClone->Locate(QStringLiteral("MatNo"), number);
    bool ok = false;
    {
        // The inner block destroys the editor before the save point and the filters are restored,
        // so it can't hold on to a state that is being replaced.
        TFormEditMaterial editor(this, this);
        editor.setWindowTitle(T(u"Neues Material"));
        editor.InitMat(-1);
        ok = editor.exec() == QDialog::Accepted;
    }
    if (ok)
        AcceptPendingPoints();
    else
        MaterialClone->SetSavePoint(point);
    RestoreMainNames();
    SelectMatNo(ok ? number : CurrentMatNo());
    return ok;
}

bool TFormMaterialDbEditor::ActionEditMaterialExecute() {
    const int32_t number = CurrentMatNo();
    // Locate also puts MaterialClone on the selected record, from which the flag is read and the
    // editor starts.
    if (number < 0 || !MaterialClone->Locate(QStringLiteral("MatNo"), number)) return SayNoMaterial();
    PostPending();
    TakePendingPoints();
    bool ok = false;
    {
        TFormEditMaterial editor(this, this);
        // A maker record is only shown outside maker mode.
        if (MaterialClone->FieldByName(QStringLiteral("Flag"))->AsString() == QLatin1String("F") &&
            !ParKelvo())
            editor.ButtonOk->setEnabled(false);
        editor.InitMat(-1);
        ok = editor.exec() == QDialog::Accepted;
    }
    // Nothing was appended here, so a cancelled editor needs no save point on MaterialClone; the
    // pending points are just not taken over.
    if (ok) AcceptPendingPoints();
    RestoreMainNames();
    SelectMatNo(number);
    return ok;
}

// Creates a new record that takes over the group and the ASME group here, while InitMat gets the
// new number to prepare the rest.
bool TFormMaterialDbEditor::ActionCopyMaterialExecute() {
    const int32_t source = CurrentMatNo();
    if (source < 0 || !MaterialClone->Locate(QStringLiteral("MatNo"), source)) return SayNoMaterial();
    PostPending();
    TakePendingPoints();
    const int32_t number = fDM->GetMaxMatNo();
    const auto intOf = [this](const char* Field) {
        TField* f = MaterialClone->FieldByName(QLatin1String(Field));
        // An empty field reads as 0, and the tests for values above 0 below then leave it empty in
        // the copy too.
        return f->IsNull() ? 0 : f->AsInteger();
    };
    // Both values must be read now; after Append the current record is the new, blank one.
    const int group = intOf("GroupNo");
    const int asme = intOf("ASMEB165ID");
    const int point = MaterialClone->SavePoint();
    bool ok = false;
    {
        TFormEditMaterial editor(this, this);
        editor.setWindowTitle(T(u"Material kopieren"));
        // Runs while MaterialClone still stands on the source record, so it has to come before
        // Append.
        editor.InitMat(number);
        MaterialClone->Append();
        MaterialClone->FieldByName(QStringLiteral("MatNo"))->SetAsInteger(number);
        if (group > 0) MaterialClone->FieldByName(QStringLiteral("GroupNo"))->SetAsInteger(group);
        if (asme > 0) MaterialClone->FieldByName(QStringLiteral("ASMEB165ID"))->SetAsInteger(asme);
        MaterialClone->Post();
        MaterialClone->Locate(QStringLiteral("MatNo"), number);
        ok = editor.exec() == QDialog::Accepted;
    }
    if (ok)
        AcceptPendingPoints();
    else
        MaterialClone->SetSavePoint(point);
    RestoreMainNames();
    // The source stays selected whether the copy was accepted or cancelled.
    SelectMatNo(source);
    return ok;
}

// Follows the same course as ActionEditMaterialExecute, with the same limit for maker records, but
// lets the editor run only its name dialog. Accepted names become one undo step.
bool TFormMaterialDbEditor::ActionEditMaterialNamesExecute() {
    const int32_t number = CurrentMatNo();
    if (number < 0 || !MaterialClone->Locate(QStringLiteral("MatNo"), number)) return SayNoMaterial();
    PostPending();
    TakePendingPoints();
    bool ok = false;
    {
        TFormEditMaterial editor(this, this);
        if (MaterialClone->FieldByName(QStringLiteral("Flag"))->AsString() == QLatin1String("F") &&
            !ParKelvo())
            editor.ButtonOk->setEnabled(false);
        editor.InitMat(-1);
        ok = editor.EditNames();
    }
    if (ok) AcceptPendingPoints();
    RestoreMainNames();
    SelectMatNo(number);
    return ok;
}
