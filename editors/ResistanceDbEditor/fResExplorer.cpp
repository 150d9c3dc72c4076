/*
 * Shows the resistance database as two linked lists, the groups on the left and the types of the
 * selected group on the right, with actions, menus and undo around them. The lists read clones of
 * the data module's tables, so their filters, sorting and cursor moves leave the tables' own views
 * alone. After a load, ShowLoadedTables attaches the clones, SetupViews indexes, links and filters
 * them, and then the grid models get them. A selected grid row moves the clone's cursor through
 * SyncGridCursor, and ids and counts are read from the clones. ActionUndoExecute goes back a step
 * and restores the selection by id.
 */
#include "editors/ResistanceDbEditor/fResExplorer.h"

#include "editors/ResistanceDbEditor/fNewResNames.h"
#include "shared/forms/UDeviceGrid.h"

#include "base/controls/DBGridModel.h"
#include "base/controls/YRKExtCtrls.h"
#include "base/controls/YRKExtCtrlsBarManager.h"
#include "base/forms/YRKComCtrls.h"
#include "base/rtl/DBClient.h"
#include "base/rtl/Translate.h"
#include "core/database/cdsZeta.h"
#include "core/database/uCDSFuncs.h"
#include "core/database/uDBFuncs.h"
#include "core/windows/UMainOptions.h"
#include "core/windows/dmLanguage.h"
#include "core/windows/fAbout.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QSplitter>
#include <QTableView>
#include <QToolBar>
#include <QVBoxLayout>

namespace {

QString T(const char16_t* Text) {
    return Rtl::Translate(QString::fromUtf16(Text));
}

const QString cZGroupID = QStringLiteral("ZGroupID");
const QString cZValueID = QStringLiteral("ZvalueID");
const QString cUniqueName = QStringLiteral("Unique_Name");
constexpr int cFallBackLanguage = 3;

// Reads a number from the current row. A closed or empty table, a missing field and a null all
// give Default, so -1 can be taken as "nothing selected".
int IntOf(TClientDataSet* D, const QString& Field, int Default = -1) {
    if (!D->Active() || D->IsEmpty()) return Default;
    TField* f = D->FindField(Field);
    return !f || f->IsNull() ? Default : f->AsInteger();
}

// Adds the named index once and orders the cursor by it.
void UseUniqueIndex(TClientDataSet* D, const QString& Fields) {
    // SetupViews can run again after another load, when the index may already exist; it is then
    // only chosen again.
    if (D->IndexDefs().IndexOf(cUniqueName) < 0)
        D->IndexDefs().Add(cUniqueName, Fields, TIndexOptions{ixUnique, ixCaseInsensitive});
    D->SetIndexName(cUniqueName);
}

// Refuses the post of a name that another row of the same scope already
// bears, letter case ignored: the names of one language (and, for types, of
// one group) are unique. RowId tells the rows apart; Scope are the fields
// that must match as well.
void CheckUniqueName(TDataSet& Posted, TClientDataSet* Table, const QString& RowId,
                     const QStringList& Scope, const QString& Name) {
    const QString name = Posted.FieldByName(Name)->AsString();
    const int id = Posted.FieldByName(RowId)->AsInteger();
    TClientDataSet all;
    // The clone drops filter and master link, so rows hidden in the lists count too, and the table
    // being posted keeps its cursor.
    all.CloneCursor(Table, true);
    for (all.First(); !all.Eof(); all.Next()) {
        // An edited row also meets its own stored state here; without this test it could not be
        // posted with its name unchanged.
        if (all.FieldByName(RowId)->AsInteger() == id) continue;
        bool same = true;
        // All scope fields have to match. With the scope LanguageId, "Bogen" in language 3 clashes
        // with "BOGEN" in language 3 but not with "Bogen" in language 1.
        for (const QString& field : Scope)
            same = same && all.FieldByName(field)->Value() == Posted.FieldByName(field)->Value();
        // Run from BeforePost, the exception stops the post, so the row is not stored.
        if (same && all.FieldByName(Name)->AsString().compare(name, Qt::CaseInsensitive) == 0)
            throw EDatabaseError(QStringLiteral("Key violation: ") + name);
    }
}

// The type grid's rows with the values aligned right.
class TValueAlignProxy : public QIdentityProxyModel {
public:
    TValueAlignProxy(QObject* Parent, int ValueColumn)
        : QIdentityProxyModel(Parent), fValueColumn(ValueColumn) {}
    QVariant data(const QModelIndex& Index, int Role) const override {
        // Only the alignment is replaced. An identity proxy keeps the row numbers, which
        // TypeRowColours uses as record positions.
        if (Role == Qt::TextAlignmentRole && Index.column() == fValueColumn)
            return int(Qt::AlignRight | Qt::AlignVCenter);
        return QIdentityProxyModel::data(Index, Role);
    }

private:
    int fValueColumn;
};

} // namespace

// The order of the calls matters: the layout puts the actions into menus and connects the clones,
// and the last two calls use the actions and the grid model made before.
TFormResExplorer::TFormResExplorer(QWidget* AOwner)
    : TFormSQLDbExplorer(QStringLiteral("ResistanceDbEditor"), cdsZeta::DataModuleZeta(), AOwner),
      fDM(cdsZeta::DataModuleZeta()) {
    // Unlike the pitot editor, a save keeps the window's folder; only "Speichern unter" moves
    // it, or a save that chose one for a window without a folder.
    fTakesSavedFolder = false;
    setObjectName(QStringLiteral("FormResExplorer"));
    CreateActions();
    CreateClones();
    CreateLayout();
    setWindowTitle(T(u"Stroemungswiderstaende"));
    setMinimumSize(500, 400);
    resize(760, 520);
    SetParKelvo(false);
    DataSourceZGNameDataChange();
}

TFormResExplorer::~TFormResExplorer() {
    // The tables belong to the data module and not to the window, so the name checks that
    // SetupViews put on them are taken off here.
    fDM->ZgName->BeforePost = nullptr;
    fDM->ZvName->BeforePost = nullptr;
    // The models let go of the clones before both are destroyed as children of the window.
    DetachViews();
    fDM->Unlock();
}

void TFormResExplorer::CreateActions() {
    // Turns a member function pointer into the callback of the action. A null Run gives an action
    // without one, which is then wired separately, as for ActionKelvoModus and ActionInfo.
    const auto make = [this](const char* Name, const char16_t* Caption, const char16_t* Hint,
                             const QKeySequence& Key, void (TFormResExplorer::*Run)()) {
        return NewAction(Name, Caption, Hint, Key,
                         Run ? std::function<void()>([this, Run] { (this->*Run)(); }) : nullptr);
    };
    using W = TFormResExplorer;
    CreateFileActions(u"Eine Fluvon Widerstanddatenbank oeffnen",
                      u"Die Fluvon Widerstanddatenbank speichern",
                      u"Die Fluvon Widerstanddatenbank in einem anderen Ordner speichern",
                      [this] { ActionMergeExecute(); });
    ActionNewGroup = make("ActionNewGroup", u"Neuer Widerstand...",
                          u"Einen neuen Widerstand erfassen", {}, &W::ActionNewGroupExecute);
    ActionRenGroup = make("ActionRenGroup", u"Widerstand umbenennen...",
                          u"Den gewaehlten Widerstand umbenennen", {}, &W::ActionRenGroupExecute);
    ActionDelGroup = make("ActionDelGroup", u"Widerstand loeschen",
                          u"Den gewaehlten Widerstand loeschen", {}, &W::ActionDelGroupExecute);
    ActionNewType = make("ActionNewType", u"Neuer Typ...", u"Einen neuen Widerstandstyp erfassen",
                         QKeySequence(Qt::CTRL | Qt::Key_N), &W::ActionNewTypeExecute);
    ActionEditType =
        make("ActionEditType", u"Typ bearbeiten...", u"Den gewaehlten Widerstandstyp bearbeiten",
             QKeySequence(Qt::CTRL | Qt::Key_E), &W::ActionEditTypeExecute);
    ActionDelType = make("ActionDelType", u"Typ loeschen",
                         u"Den gewaehlten Widerstandstyp loeschen", {}, &W::ActionDelTypeExecute);
    ActionLanguage = make("ActionLanguage", u"Sprache...", u"Spracheinstellungen", {},
                          &W::ActionLanguageExecute);
    ActionUndo = make("ActionUndo", u"Rueckgaengig", u"Letzte Aenderung rueckgaengig machen", {},
                      &W::ActionUndoExecute);
    ActionUndo->setEnabled(false);
    ActionHideFlag =
        make("ActionHideFlag", u"Flag anzeigen/ausblenden", nullptr, {}, &W::ActionHideFlagExecute);
    ActionHideFlag->setVisible(false);
    ActionKelvoModus = make("ActionKelvoModus", u"Master-Modus", u"Master-Modus", {}, nullptr);
    // Hidden without the maker right; otherwise it switches ParKelvo.
    SetUpMakerModeAction(ActionKelvoModus);
    ActionInfo = make("ActionInfo", u"Info...", u"Versionsinformationen", {}, nullptr);
    connect(ActionInfo, &QAction::triggered, this, [this] {
        if (fAbout::FormAbout) ExecuteDialog(*fAbout::FormAbout);
    });
}

void TFormResExplorer::CreateClones() {
    ZGNameClone = new TClientDataSet(this);
    ZGNameClone->SetName(QStringLiteral("ZGNameClone"));
    ZVNameClone = new TClientDataSet(this);
    ZVNameClone->SetName(QStringLiteral("ZVNameClone"));
    ZetaValueClone = new TClientDataSet(this);
    ZetaValueClone->SetName(QStringLiteral("ZetaValueClone"));
    // The value, flag and date of a type, from its value row.
    const QString key = QStringLiteral("ZGroupId;ZvalueID");
    // The lookup takes group and type id together: a name row with group 4 and type 2 shows the
    // ZetaValue of the value row with the same pair. The language is not part of the key, so the
    // names of a type in different languages share one value.
    TField* value = ZVNameClone->AddLookupField(QStringLiteral("Value"), ftFloat, 0, key,
                                                ZetaValueClone, key, QStringLiteral("ZetaValue"));
    value->SetDisplayLabel(T(u"Wert"));
    ZVNameClone
        ->AddLookupField(QStringLiteral("Flag"), ftWideString, 1, key, ZetaValueClone, key,
                         QStringLiteral("Flag"))
        ->SetDisplayLabel(T(u"F"));
    ZVNameClone->AddLookupField(QStringLiteral("Modified"), ftDate, 0, key, ZetaValueClone, key,
                                QStringLiteral("Modified"));
}

void TFormResExplorer::CreateLayout() {
    QVBoxLayout* layout = nullptr;
    QSplitter* split = NewListSplitter(layout);
    cxGrid1DBTableView1 = UDeviceGrid::NewRecordGrid(split, QStringLiteral("cxGrid1DBTableView1"));
    cxGrid2DBTableView1 = UDeviceGrid::NewRecordGrid(split, QStringLiteral("cxGrid2DBTableView1"));
    GroupGridModel = new TDBGridModel(this);
    GroupGridModel->SetReadOnly(true);
    GroupGridModel->SetColumnCaption(GroupGridModel->AddColumn(QStringLiteral("ZetaGroupName")),
                                     T(u"Widerstand"));
    GroupGridModel->SetKeyFieldNames(QStringLiteral("ZetaGroupNameId"));
    TypeGridModel = new TDBGridModel(this);
    TypeGridModel->SetReadOnly(true);
    static const std::pair<const char*, const char16_t*> columns[] = {
        {"ZetaValueName", u"Typ"}, {"Value", u"Wert"}, {"Flag", u"F"}, {"Modified", u"Geaendert"}};
    // The columns have to be added in the order of the cCol constants, by which they are addressed
    // from here on.
    for (const auto& [field, caption] : columns)
        TypeGridModel->SetColumnCaption(TypeGridModel->AddColumn(QString::fromLatin1(field)),
                                        T(caption));
    TypeGridModel->SetHeaderAlignment(cColValue, Qt::AlignRight | Qt::AlignVCenter);
    TypeGridModel->SetKeyFieldNames(QStringLiteral("ZetaValueNameId"));
    cxGrid1DBTableView1->setModel(GroupGridModel);
    auto* aligned = new TValueAlignProxy(this, cColValue);
    aligned->setSourceModel(TypeGridModel);
    cxGrid2DBTableView1->setModel(aligned);
    // The name takes what the value and date columns leave.
    QHeaderView* header = cxGrid2DBTableView1->horizontalHeader();
    header->setStretchLastSection(false);
    header->setMinimumSectionSize(40);
    header->setSectionResizeMode(cColName, QHeaderView::Stretch);
    for (int column : {int(cColValue), int(cColFlag), int(cColModified)})
        header->setSectionResizeMode(column, QHeaderView::Interactive);
    cxGrid2DBTableView1->setColumnWidth(cColName, 142);
    cxGrid2DBTableView1->setColumnWidth(cColValue, 86);
    cxGrid2DBTableView1->setColumnWidth(cColFlag, 40);
    cxGrid2DBTableView1->setColumnWidth(cColModified, 107);
    // Both columns start hidden. ActionHideFlagExecute flips each one by itself, so they have to
    // start in the same state to stay together.
    cxGrid2DBTableView1->setColumnHidden(cColFlag, true);
    cxGrid2DBTableView1->setColumnHidden(cColModified, true);
    cxGrid2DBTableView1->setItemDelegate(UDeviceGrid::NewRowColourDelegate(
        this, [this](int Row, QColor& Text, QColor& Back, QColor& SelText, QColor& SelBack) {
            return TypeRowColours(Row, Text, Back, SelText, SelBack);
        }));
    FinishLists(layout, split, cxGrid1DBTableView1, cxGrid2DBTableView1, {240, 520});

    for (QTableView* view : {cxGrid1DBTableView1, cxGrid2DBTableView1}) {
        TClientDataSet* data = view == cxGrid1DBTableView1 ? ZGNameClone : ZVNameClone;
        // Connected after setModel, because setModel gives the view a new selection model and a
        // connection to the old one would be lost.
        connect(view->selectionModel(), &QItemSelectionModel::currentChanged, this,
                [this, view, data] { SyncGridCursor(view, data); });
    }
    connect(cxGrid1DBTableView1, &QTableView::doubleClicked, this,
            [this] { ActionRenGroupExecute(); });
    connect(cxGrid2DBTableView1, &QTableView::doubleClicked, this,
            [this] { ActionEditTypeExecute(); });

    QMenuBar* menu = BarWindow->menuBar();
    AddFileMenu(menu);
    menu->addMenu(T(u"Widerstand"))->addActions({ActionNewGroup, ActionRenGroup, ActionDelGroup});
    menu->addMenu(T(u"Typ"))->addActions({ActionNewType, ActionEditType, ActionDelType});
    QMenu* extras = menu->addMenu(T(u"Extras"));
    extras->addAction(ActionLanguage);
    extras->addSeparator();
    extras->addAction(ActionUndo);
    extras->addSeparator();
    extras->addActions({ActionHideFlag, ActionKelvoModus});
    menu->addMenu(QStringLiteral("?"))->addAction(ActionInfo);

    PopupMenuGroup = new QMenu(this);
    PopupMenuGroup->addActions({ActionNewGroup, ActionRenGroup, ActionDelGroup});
    PopupMenuType = new QMenu(this);
    PopupMenuType->addActions({ActionNewType, ActionEditType, ActionDelType});
    UsePopup(cxGrid1DBTableView1, PopupMenuGroup);
    UsePopup(cxGrid2DBTableView1, PopupMenuType);
    auto* barFile = BarWindow->addToolBar(T(u"Datei"));
    barFile->setObjectName(QStringLiteral("dxBarManager1Bar1"));
    barFile->addActions({ActionDBMode, ActionRefresh, ActionOpen, ActionSave, ActionUndo});
    barFile->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    // Two bars the user may fill with commands; they start empty.
    auto* barType = BarWindow->addToolBar(T(u"Typ"));
    barType->setObjectName(QStringLiteral("dxBarManager1Bar2"));
    auto* barGroup = BarWindow->addToolBar(T(u"Widerstand"));
    barGroup->setObjectName(QStringLiteral("dxBarManager1Bar3"));
}

// ---- Start-up and loading ----

void TFormResExplorer::FormFluvonCreate() {
    // Start-up problems are not reported: the window shows what could be loaded.
    try {
        // An exception in one step skips the remaining ones; after a failure in the ancestor's
        // start, for example, no database is opened.
        fCdsReadOnly = false;
        TFormDbEditor::FormFluvonCreate();
        // The languages module applies the start language when it is made.
        ActionLanguage->setEnabled(dmLanguage::DataModuleLanguages() != nullptr);
        SetParKelvo(false);
        fDM->SetUseMasterSources(true);
        fDM->SetUseMasterSources(false);
        OpenStartDatabase();
    } catch (const std::exception&) {
    }
}

void TFormResExplorer::Initialize(const QString& DBPath, bool Automerge) {
    // The link between groups and types that the lists show is made on the window's clones in
    // SetupViews, so it does not depend on the module's master sources.
    fDM->SetUseMasterSources(false);
    TFormSQLDbExplorer::Initialize(DBPath, Automerge);
}
bool TFormResExplorer::SetImportDatabase(const QString& Value) {
    return Value.isEmpty();
}

bool TFormResExplorer::LoadDatabaseTables(QString& Path, bool& ReadOnly, bool NoDialog) {
    return fDM->LoadResistanceDatabase(Path, ReadOnly, NoDialog, true, false);
}

// A save that throws counts as not saved.
bool TFormResExplorer::SaveDatabaseTables(QString& Path, bool NoDialog) {
    try {
        return fDM->SaveResistanceDatabase(Path, NoDialog, ParKelvo(), true);
    } catch (const std::exception&) {
        return false;
    }
}

TClientDataSet* TFormResExplorer::DatabaseLanguages() const {
    return fDM->FluvonLanguages;
}

void TFormResExplorer::DetachViews() {
    GroupGridModel->SetDataSet(nullptr);
    TypeGridModel->SetDataSet(nullptr);
}

void TFormResExplorer::ShowLoadedTables() {
    // The models come last, when index, link and filter are set, so the lists do not first show
    // rows of all groups and languages. First() then gives the type list a group to follow.
    AttachClones();
    SetupViews();
    GroupGridModel->SetDataSet(ZGNameClone);
    TypeGridModel->SetDataSet(ZVNameClone);
    ZGNameClone->First();
    DataSourceZGNameDataChange();
    RefreshViews();
}

void TFormResExplorer::OfferSaveAsFolder(const QString& Path) {
    OfferSavedFolder(T(u"Stroemungswiderstaende"), UMainOptions::MainOptions()->ZetaValuesDBPath(),
                     Path, [&] { UMainOptions::MainOptions()->SetZetaValuesDBPath(Path); });
}

void TFormResExplorer::AttachClones() {
    // The links are cut first, so no clone follows ZGNameClone while that one is being attached
    // again; SetupViews makes them anew.
    ZVNameClone->SetMasterSource(nullptr);
    ZetaValueClone->SetMasterSource(nullptr);
    // ZetaValueClone is attached before ZVNameClone, whose lookup fields read it. A table that is
    // not open closes its clone, and SetupViews then stops at its first test.
    for (auto [clone, table] :
         {std::pair{ZetaValueClone, fDM->ZetaValue}, std::pair{ZGNameClone, fDM->ZgName},
          std::pair{ZVNameClone, fDM->ZvName}}) {
        if (table->Active())
            clone->CloneCursor(table, true);
        else
            clone->Close();
    }
}

void TFormResExplorer::SetupViews() {
    if (!ZGNameClone->Active() || !ZVNameClone->Active() || !ZetaValueClone->Active()) return;
    // The types and values of the group selected on the left.
    UseUniqueIndex(ZVNameClone, QStringLiteral("ZGroupID;LanguageID;ZetaValueName"));
    ZVNameClone->SetMasterFields(cZGroupID);
    ZVNameClone->SetMasterSource(ZGNameClone);
    ZetaValueClone->SetIndexFieldNames(QStringLiteral("ZGroupID;ZValueID"));
    ZetaValueClone->SetMasterFields(cZGroupID);
    ZetaValueClone->SetMasterSource(ZGNameClone);
    UseUniqueIndex(ZGNameClone, QStringLiteral("LanguageID;ZetaGroupName"));
    // The indexes order the lists; every store through the data module is
    // held to the same uniqueness, also the merge's.
    TClientDataSet* groups = fDM->ZgName;
    groups->BeforePost = [groups](TDataSet& D) {
        CheckUniqueName(D, groups, QStringLiteral("ZetaGroupNameId"),
                        {QStringLiteral("LanguageId")}, QStringLiteral("ZetaGroupName"));
    };
    TClientDataSet* types = fDM->ZvName;
    // The group is part of the scope here: two groups may both have a type "DN 50" in the same
    // language.
    types->BeforePost = [types](TDataSet& D) {
        CheckUniqueName(D, types, QStringLiteral("ZetaValueNameId"),
                        {QStringLiteral("ZGroupId"), QStringLiteral("LanguageId")},
                        QStringLiteral("ZetaValueName"));
    };
    // Comes last, because it filters the clones and refreshes the lists from them.
    SetLanguageID(fDM->LanguageNo());
}

// Chooses the language whose names the lists show. If the database has no row for it, or its
// language table is closed, language 3 is taken: Value 7 without a LANGUAGEID 7 gives the filter
// "LanguageID=3". The filters sit on the clones, so the module's tables still show the other
// languages.
void TFormResExplorer::SetLanguageID(int Value) {
    bool known = false;
    if (fDM->FluvonLanguages->Active()) {
        TClientDataSet languages;
        languages.CloneCursor(fDM->FluvonLanguages, true);
        known = languages.Locate(QStringLiteral("LANGUAGEID"), Value);
    }
    FLanguageID = known ? Value : cFallBackLanguage;
    for (TClientDataSet* names : {ZGNameClone, ZVNameClone}) {
        if (!names->Active()) continue;
        names->SetFilter(QStringLiteral("LanguageID=%1").arg(FLanguageID));
        names->SetFiltered(true);
    }
    DataSourceZGNameDataChange();
    RefreshViews();
}

// ---- State ----

void TFormResExplorer::SetParKelvo(bool Value) {
    // The ancestor takes the value first. What follows reads ParKelvo() back instead of using
    // Value, so module, menu and caption show the state really in force.
    TFormDbEditor::SetParKelvo(Value);
    fDM->SetParKelvo(ParKelvo());
    ActionKelvoModus->setChecked(ParKelvo());
    ActionHideFlag->setVisible(ParKelvo());
    UpdateCaption();
}

void TFormResExplorer::UpdateCaption() {
    // Saving needs a change, a writable database and a load that succeeded; after a failed load
    // the tables could be incomplete, and a save would write them out like that.
    ActionSave->setEnabled(fDBChanged && !fCdsReadOnly && fDM->CDSFuncs()->LoadSuccessful());
    QString caption = T(u"Stroemungswiderstaende");
    if (ParKelvo()) caption += QStringLiteral("  /Kelvo");
    setWindowTitle(caption);
    SetStatusText(2, fCdsReadOnly ? T(u" [nur lesen]").trimmed() : QString());
}

// ---- Lists ----

int TFormResExplorer::SelectedGroupId() const {
    // Taken from the clone's cursor, which SyncGridCursor moves with the grid row; -1 when there
    // is no group.
    return IntOf(ZGNameClone, cZGroupID);
}

int TFormResExplorer::SelectedTypeId() const {
    return IntOf(ZVNameClone, cZValueID);
}

void TFormResExplorer::SelectGroup(int Id) {
    if (ZGNameClone->Active()) ZGNameClone->Locate(cZGroupID, Id);
    DataSourceZGNameDataChange();
    RefreshViews();
}

void TFormResExplorer::SelectType(int Id) {
    if (ZVNameClone->Active()) ZVNameClone->Locate(cZValueID, Id);
    DataSourceZVNameDataChange();
    RefreshViews();
}

// To be called whenever the group cursor or the group rows change. The linked types then differ
// too, so it refreshes their model and goes on to DataSourceZVNameDataChange. A closed table
// counts as 0 rows, which disables the actions.
void TFormResExplorer::DataSourceZGNameDataChange() {
    const int count = ZGNameClone->Active() ? ZGNameClone->RecordCount() : 0;
    SetStatusText(0, QString::number(count));
    ActionRenGroup->setEnabled(count > 0);
    ActionDelGroup->setEnabled(count > 0);
    // A type belongs to a group: without one it would be stored unseen.
    ActionNewType->setEnabled(count > 0);
    TypeGridModel->Refresh();
    DataSourceZVNameDataChange();
}

void TFormResExplorer::DataSourceZVNameDataChange() {
    // The clone is linked and filtered, so this counts the types of the selected group in the
    // chosen language, not those of the whole table.
    const int count = ZVNameClone->Active() ? ZVNameClone->RecordCount() : 0;
    SetStatusText(1, QString::number(count));
    ActionEditType->setEnabled(count > 0);
    ActionDelType->setEnabled(count > 0);
}

bool TFormResExplorer::TypeRowColours(int Row, QColor& Text, QColor& Back, QColor& SelText,
                                      QColor& SelBack) {
    if (!ZVNameClone->Active() || Row < 0 || Row >= ZVNameClone->RecordCount()) return false;
    TClientDataSet row;
    // Passing false keeps the filter, index and link of ZVNameClone, so record positions agree
    // with the grid: grid row 0 is RecNo 1. Moving this clone leaves the cursor of the selected
    // type alone.
    row.CloneCursor(ZVNameClone, false);
    row.SetRecNo(Row + 1);
    // The flag is read by group and type id from the module's table. Without a matching row or
    // with a null flag, toString gives an empty text.
    const QVariant flag = fDM->ZetaValue->Lookup(
        QStringLiteral("ZGroupId;ZvalueID"),
        QVariantList{row.FieldByName(cZGroupID)->Value(), row.FieldByName(cZValueID)->Value()},
        QStringLiteral("Flag"));
    return UserRowColours(flag.toString(), Text, Back, SelText, SelBack);
}

void TFormResExplorer::RefreshViews() {
    // The models are refreshed before the selection is set, so that it falls on rows of the
    // current data. The cursors of the clones decide which rows these are.
    GroupGridModel->Refresh();
    TypeGridModel->Refresh();
    SelectGridRow(cxGrid1DBTableView1, ZGNameClone, 0);
    SelectGridRow(cxGrid2DBTableView1, ZVNameClone, 0);
}

void TFormResExplorer::SyncGridCursor(QTableView* View, TClientDataSet* DataSet) {
    if (!FollowGridRow(View, DataSet)) return;
    // A new group brings other types, so their count is updated and the right grid is put on the
    // row of the type cursor. A new type affects only the right side.
    if (DataSet == ZGNameClone) {
        DataSourceZGNameDataChange();
        SelectGridRow(cxGrid2DBTableView1, ZVNameClone, 0);
    } else {
        DataSourceZVNameDataChange();
    }
}

void TFormResExplorer::ActionHideFlagExecute() {
    for (int column : {int(cColFlag), int(cColModified)})
        cxGrid2DBTableView1->setColumnHidden(column, !cxGrid2DBTableView1->isColumnHidden(column));
}

void TFormResExplorer::ActionKelvoModusExecute() {
    SetParKelvo(!ParKelvo());
}

// ---- Undo ----

void TFormResExplorer::AddUndoPoint(const QString& ActionName, const QString& Detail) {
    // The hint goes to the Undo action. The database counts as changed from here on, without a
    // test whether a row really differs.
    const QString hint = fDM->CDSFuncs()->AddSavePoint(ActionName, Detail, false);
    ActionUndo->setToolTip(hint);
    SetDBChanged(true);
    ActionUndo->setEnabled(true);
}

void TFormResExplorer::NameLastAction(QAction* Action, const QString& Detail) {
    ActionUndo->setToolTip(fDM->CDSFuncs()->SetLastActionName(Action->text(), Detail));
}

void TFormResExplorer::RememberSelection() {
    // Ids are kept and not row numbers, because an undo can add or remove rows and shift the
    // positions. Without a selection the id is -1.
    fActManID = SelectedGroupId();
    fActSerID = SelectedTypeId();
}

void TFormResExplorer::RestoreSelection() {
    // The language comes first, as its filter decides which rows can be found, then the group, as
    // the type clone holds only the types of the current group. If the remembered group is gone,
    // the first one is taken.
    SetLanguageID(fDM->LanguageNo());
    if (ZGNameClone->Active() && !ZGNameClone->Locate(cZGroupID, fActManID)) ZGNameClone->First();
    DataSourceZGNameDataChange();
    if (ZVNameClone->Active()) ZVNameClone->Locate(cZValueID, fActSerID);
    DataSourceZVNameDataChange();
    RefreshViews();
}

void TFormResExplorer::ActionUndoExecute() {
    if (!fDBChanged) return;
    RememberSelection();
    // A row still being edited is given up first, as its unposted input belongs to the state that
    // the undo is about to replace.
    for (TClientDataSet* c : {ZGNameClone, ZVNameClone, ZetaValueClone})
        if (c->State() == dsEdit || c->State() == dsInsert) c->Cancel();
    bool more = false;
    const QString hint = fDM->CDSFuncs()->UndoLastChange(more);
    // When no step is left, the database counts as unchanged again, and the test at the top ends a
    // further call.
    SetDBChanged(more);
    ActionUndo->setToolTip(hint);
    RestoreSelection();
}

// ---- Saving ----

