#include "shared/dialogs/fSelectCompositions.h"

#include "base/controls/DBGridModel.h"
#include "base/declarations/BasicDecl.h"
#include "base/forms/YRKComCtrls.h"
#include "base/forms/YRKProcs.h"
#include "base/help/UHtmlHelp.h"
#include "base/procs/BasicProc.h"
#include "base/rtl/DBClient.h"
#include "base/rtl/Exceptions.h"
#include "base/rtl/Translate.h"
#include "base/settings/uRegisterOptions.h"
#include "core/controls/ExtCalcControlsField.h"
#include "core/framework/CalculationsAfterScope.h"
#include "core/framework/CompCalcLinkDocument.h"
#include "core/framework/CompCalcLinkLookupSwitches.h"
#include "core/framework/CompCalcLinkSources.h"
#include "core/substances/uCompositionStore.h"
#include "core/windows/UcxControlProcs.h"

#include <QAction>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QMenu>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QTabBar>
#include <QTableView>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <memory>

namespace {

QString Tr(const char16_t* Text) {
    return Rtl::Translate(QString::fromUtf16(Text));
}

QAction* NewAction(QObject* Owner, const char* Name, const char16_t* Caption,
                   const char16_t* Hint = nullptr, bool Checkable = false) {
    auto* action = new QAction(Tr(Caption), Owner);
    action->setObjectName(QLatin1String(Name));
    if (Hint) action->setToolTip(Tr(Hint));
    action->setCheckable(Checkable);
    return action;
}

} // namespace

// ---- TCompositionSortModel ----

TCompositionSortModel::TCompositionSortModel(TClientDataSet* Table, QObject* Parent)
    : QSortFilterProxyModel(Parent), fTable(Table) {
    setDynamicSortFilter(true);
}

void TCompositionSortModel::SetSourceModel(QAbstractItemModel* Model) {
    // Connected before the proxy's own handlers, so the keys are stale
    // before it sorts again.
    connect(Model, &QAbstractItemModel::modelAboutToBeReset, this, [this] { fDirty = true; });
    connect(Model, &QAbstractItemModel::layoutAboutToBeChanged, this, [this] { fDirty = true; });
    connect(Model, &QAbstractItemModel::rowsAboutToBeInserted, this, [this] { fDirty = true; });
    connect(Model, &QAbstractItemModel::dataChanged, this, [this] { fDirty = true; });
    setSourceModel(Model);
    sort(0, Qt::AscendingOrder);
}

void TCompositionSortModel::SetByDate(bool Value) {
    if (Value == fByDate) return;
    fByDate = Value;
    invalidate();
    sort(0, Qt::AscendingOrder);
}

void TCompositionSortModel::ReadKeys() const {
    fKeys.clear();
    fDirty = false;
    if (!fTable || !fTable->Active()) return;
    // A cursor of its own: moving the table's cursor would show the grid a
    // change and make it read its rows again.
    TClientDataSet rows;
    try {
        rows.CloneCursor(fTable, false);
        TField* date = rows.FindField(QStringLiteral("LastUsed"));
        TField* name = rows.FindField(QStringLiteral("ConcName"));
        for (rows.First(); !rows.Eof(); rows.Next())
            fKeys.emplace_back(date && !date->IsNull() ? date->AsFloat() : 0.0,
                               name ? name->AsString() : QString());
    } catch (const std::exception&) {
        fKeys.clear();
    }
}

QVariant TCompositionSortModel::data(const QModelIndex& Index, int Role) const {
    if (Role == Qt::TextAlignmentRole) {
        const auto* model = qobject_cast<const TDBGridModel*>(sourceModel());
        const TField* field = model ? model->ColumnField(mapToSource(Index).column()) : nullptr;
        if (field && (field->DataType() == ftFloat || field->DataType() == ftInteger))
            return QVariant::fromValue(Qt::Alignment(Qt::AlignRight | Qt::AlignVCenter));
    }
    return QSortFilterProxyModel::data(Index, Role);
}

bool TCompositionSortModel::lessThan(const QModelIndex& Left, const QModelIndex& Right) const {
    if (fDirty || std::size_t(sourceModel()->rowCount()) != fKeys.size()) ReadKeys();
    const auto l = std::size_t(Left.row()), r = std::size_t(Right.row());
    if (l >= fKeys.size() || r >= fKeys.size()) return Left.row() < Right.row();
    const int byName = fKeys[l].second.compare(fKeys[r].second, Qt::CaseInsensitive);
    if (fByDate && fKeys[l].first != fKeys[r].first) return fKeys[l].first > fKeys[r].first;
    if (byName != 0) return byName < 0;
    return l < r;
}

// ---- TFormSelectCompositions ----

void TFormSelectCompositions::Guarded(const std::function<void()>& Action) {
    try {
        Action();
    } catch (const Exception& E) {
        YRKComCtrls::YRKMessageDlg(E.Message(), mtError, {mbOK}, 0);
    } catch (const std::exception& E) {
        YRKComCtrls::YRKMessageDlg(QString::fromUtf8(E.what()), mtError, {mbOK}, 0);
    }
}

TFormSelectCompositions::TFormSelectCompositions(QWidget* AOwner) : TFormValueDialog(AOwner) {
    FShowDateColumn =
        uRegisterOptions::GetIntFromStringRegistry(rkFileDialog, ofAGAShowDate, 0) == 1;
    FShowDetailColumns =
        uRegisterOptions::GetIntFromStringRegistry(rkFileDialog, ofAGAShowDetails, 0) == 1;
}

TFormSelectCompositions::~TFormSelectCompositions() {
    uRegisterOptions::SetIntAsStringInRegistry(rkFileDialog, ofAGAShowDate,
                                               FShowDateColumn ? 1 : 0);
    uRegisterOptions::SetIntAsStringInRegistry(rkFileDialog, ofAGAShowDetails,
                                               FShowDetailColumns ? 1 : 0);
}

void TFormSelectCompositions::Init(const std::vector<std::pair<QString, QString>>& Description,
                                   const std::vector<std::pair<QString, QString>>& Components,
                                   int WideWidth, bool NameOrderWithoutDate) {
    FWideWidth = WideWidth;
    FNameOrderWithoutDate = NameOrderWithoutDate;
    auto* layout = new QVBoxLayout(this);

    // The field containers only name the document's items; never shown.
    auto* hidden = new QWidget(this);
    hidden->hide();
    CalcNumContainerFluidName = new TCalcNumContainer(hidden);
    CalcNumContainerFluidName->setObjectName(QStringLiteral("CalcNumContainerFluidName"));
    CalcNumContainerConcentration = new TCalcNumContainer(hidden);
    CalcNumContainerConcentration->setObjectName(QStringLiteral("CalcNumContainerConcentration"));
    CalcNumContainerSubstanceType = new TCalcNumContainer(hidden);
    CalcNumContainerSubstanceType->setObjectName(QStringLiteral("CalcNumContainerSubstanceType"));

    ActionNew = NewAction(this, "ActionNew", u"Neu", u"Neues Gemisch erfassen");
    ActionEdit = NewAction(this, "ActionEdit", u"Bearbeiten", u"Gewaehltes Gemisch bearbeiten");
    ActionDelete = NewAction(this, "ActionDelete", u"Loeschen", u"Gewaehltes Gemisch loeschen");
    ActionCopy = NewAction(this, "ActionCopy", u"Kopieren", u"Gewaehltes Gemisch kopieren");
    ActionMove = NewAction(this, "ActionMove", u"Verschieben");
    ActionBestFit = NewAction(this, "ActionBestFit", u"Spalten ausrichten", nullptr, true);
    ActionBestFit->setChecked(true);
    ActionExport = NewAction(this, "ActionExport", u"Export nach Excel",
                             u"Alle Gemische nach Excel exportieren");
    ActionImportDatabase = NewAction(this, "ActionImportDatabase", u"Datenbank importieren",
                                     u"Import von Stoffzusammensetzungen aus einer Datenbank");
    ActionShowComponents = NewAction(this, "ActionShowComponents", u"Komponenten anzeigen",
                                     u"Stoffkomponenten anzeigen", true);
    ActionShowDate = NewAction(this, "ActionShowDate", u"Datumspalte anzeigen",
                               u"Datum der letzten Verwendung anzeigen", true);
    ActionOpenFolder = NewAction(this, "ActionOpenFolder", u"Dateipfad oeffnen");
    ActionHelp = NewAction(this, "ActionHelp", u"Hilfe");

    ToolBar = new QToolBar(this);
    ToolBar->setObjectName(QStringLiteral("ToolBar"));
    ToolBar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    ButtonMenu = new QToolButton(ToolBar);
    ButtonMenu->setObjectName(QStringLiteral("ButtonMenu"));
    ButtonMenu->setText(Tr(u"Menue"));
    ButtonMenu->setPopupMode(QToolButton::InstantPopup);
    auto* menu = new QMenu(ButtonMenu);
    MenuFile = menu->addMenu(Tr(u"Datei"));
    MenuFile->setObjectName(QStringLiteral("MenuFile"));
    MenuView = menu->addMenu(Tr(u"Ansicht"));
    MenuView->setObjectName(QStringLiteral("MenuView"));
    ButtonMenu->setMenu(menu);
    ToolBar->addWidget(ButtonMenu);
    ToolBar->addSeparator();
    for (QAction* action : {ActionNew, ActionEdit, ActionCopy, ActionDelete, ActionMove})
        ToolBar->addAction(action);
    layout->addWidget(ToolBar);

    TabStore = new QTabBar(this);
    TabStore->setObjectName(QStringLiteral("TabStore"));
    TabStore->addTab(Tr(u"Oeffentlich"));
    TabStore->addTab(Tr(u"Privat"));
    TabStore->setDrawBase(false);
    layout->addWidget(TabStore);

    Grid = new QTableView(this);
    Grid->setObjectName(QStringLiteral("Grid"));
    Grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    Grid->setSelectionMode(QAbstractItemView::SingleSelection);
    Grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Grid->setAlternatingRowColors(true);
    Grid->verticalHeader()->hide();
    Grid->verticalHeader()->setDefaultSectionSize(Grid->fontMetrics().height() +
                                                  YRKProcs::Scale(6));
    Grid->setContextMenuPolicy(Qt::CustomContextMenu);
    FModel = new TDBGridModel(this);
    for (const auto& [field, caption] : Description) {
        const int column = FModel->AddColumn(field);
        FModel->SetColumnCaption(column, caption);
    }
    for (const auto& [field, caption] : Components) {
        const int column = FModel->AddColumn(field);
        FModel->SetColumnCaption(column, caption);
        FModel->SetHeaderAlignment(column, Qt::AlignRight | Qt::AlignVCenter);
        FComponentFields << field;
    }
    FModel->SetReadOnly(true);
    FSort = new TCompositionSortModel(Table(), this);
    FModel->SetDataSet(Table());
    FSort->SetSourceModel(FModel);
    Grid->setModel(FSort);
    layout->addWidget(Grid, 1);

    auto* buttons = new QHBoxLayout;
    ButtonHelp = new QPushButton(Tr(u"Hilfe"), this);
    ButtonHelp->setObjectName(QStringLiteral("ButtonHelp"));
    ButtonOK = new QPushButton(Tr(u"OK"), this);
    ButtonOK->setObjectName(QStringLiteral("ButtonOK"));
    ButtonCancel = new QPushButton(Tr(u"Abbrechen"), this);
    ButtonCancel->setObjectName(QStringLiteral("ButtonCancel"));
    for (QPushButton* b : {ButtonHelp, ButtonCancel})
        b->setAutoDefault(false);
    ButtonOK->setDefault(true);
    buttons->addWidget(ButtonHelp);
    buttons->addStretch(1);
    buttons->addWidget(ButtonOK);
    buttons->addWidget(ButtonCancel);
    layout->addLayout(buttons);

    PopupMenu = new QMenu(this);
    PopupMenu->setObjectName(QStringLiteral("PopupMenu"));
    for (QMenu* m : {MenuFile, PopupMenu}) {
        for (QAction* action : {ActionNew, ActionEdit, ActionCopy, ActionDelete, ActionMove})
            m->addAction(action);
        m->addSeparator();
    }
    MenuFile->addAction(ActionImportDatabase);
    for (QAction* action : ImportActions()) {
        MenuFile->addAction(action);
        PopupMenu->addAction(action);
    }
    MenuFile->addAction(ActionExport);
    MenuFile->addSeparator();
    MenuFile->addAction(ActionOpenFolder);
    for (QAction* action : {ActionShowComponents, ActionShowDate, ActionBestFit})
        MenuView->addAction(action);
    MenuView->addSeparator();
    MenuView->addAction(ActionHelp);
    PopupMenu->addAction(ActionShowComponents);
    PopupMenu->addAction(ActionShowDate);

    connect(Grid, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& At) { PopupMenu->popup(Grid->viewport()->mapToGlobal(At)); });
    connect(Grid->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] {
        TakeGridRow();
        UpdateActions();
    });
    connect(FSort, &QAbstractItemModel::modelReset, this, [this] { ShowCurrentRecord(); });
    connect(Grid, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& Index) {
        if (Index.isValid()) RowDoubleClicked();
    });
    connect(TabStore, &QTabBar::currentChanged, this, [this](int Index) {
        if (!FSwitching) StoreChanged(Index == 1);
    });
    connect(ActionNew, &QAction::triggered, this, [this] { Guarded([this] { NewClick(); }); });
    connect(ActionEdit, &QAction::triggered, this, [this] { Guarded([this] { EditClick(); }); });
    connect(ActionCopy, &QAction::triggered, this, [this] { Guarded([this] { CopyClick(); }); });
    connect(ActionDelete, &QAction::triggered, this,
            [this] { Guarded([this] { DeleteClick(); }); });
    connect(ActionMove, &QAction::triggered, this, [this] { Guarded([this] { MoveClick(); }); });
    connect(ActionImportDatabase, &QAction::triggered, this,
            [this] { Guarded([this] { ImportDatabaseClick(); }); });
    connect(ActionExport, &QAction::triggered, this,
            [this] { Guarded([this] { ExportClick(); }); });
    connect(ActionOpenFolder, &QAction::triggered, this,
            [this] { Guarded([this] { OpenFolderClick(); }); });
    connect(ActionHelp, &QAction::triggered, this, [this] { HelpClick(); });
    connect(ActionBestFit, &QAction::triggered, this, [this] { FitColumns(); });
    connect(ActionShowComponents, &QAction::toggled, this,
            [this](bool On) { SetShowDetailColumns(On); });
    connect(ActionShowDate, &QAction::toggled, this, [this](bool On) { SetShowDateColumn(On); });
    connect(ButtonOK, &QPushButton::clicked, this, [this] { OkClick(); });
    connect(ButtonCancel, &QPushButton::clicked, this, &TFormSelectCompositions::reject);
    connect(ButtonHelp, &QPushButton::clicked, this, [this] { HelpClick(); });

    setTabOrder(TabStore, Grid);
    setTabOrder(Grid, ButtonOK);
    setTabOrder(ButtonOK, ButtonCancel);
    setTabOrder(ButtonCancel, ButtonHelp);

    // The store the module works in, as it is now.
    StoreSetDataChanged(false);
    StoreChanged(StorePrivate());
    ActionShowDate->setChecked(FShowDateColumn);
    ActionShowComponents->setChecked(FShowDetailColumns);
    ApplyShowDate();
    ApplyShowComponents();
    Grid->setFocus();
}

int TFormSelectCompositions::ColumnOf(const QString& FieldName) const {
    for (int c = 0; c < FModel->ColumnCount(); ++c)
        if (FModel->ColumnFieldName(c).compare(FieldName, Qt::CaseInsensitive) == 0) return c;
    return -1;
}

bool TFormSelectCompositions::InitCalcComponents(TCalcSource* Source, bool ConnectControls) {
    if (!TFormValueDialog::InitCalcComponents(Source, ConnectControls)) return false;
    TAncestorCalcModule* module = Source ? Source->GetLinkedCalcModule() : nullptr;
    const QString itemName = CalcNumContainerConcentration->CalcItemName();
    FConcentrationItem = module && !itemName.isEmpty()
                             ? dynamic_cast<TDataListSwitch*>(module->CalcItemByName(itemName))
                             : nullptr;
    if (!FConcentrationItem) return true;
    QString name = FConcentrationItem->GetText();
    bool cancel = false;
    Reconcile(name, cancel);
    // The store may have switched while it looked for the composition.
    FSwitching = true;
    TabStore->setCurrentIndex(StorePrivate() ? 1 : 0);
    FSwitching = false;
    Refill();
    SetMoveHint();
    if (!cancel) {
        FConcentrationItem->AssignValues(TStringList(StoreNames()));
        FConcentrationItem->SetText(name);
    }
    SelectName(FConcentrationItem->GetText());
    UpdateActions();
    return true;
}

void TFormSelectCompositions::InitAsImportSource() {
    FImportSource = true;
    UpdateActions();
}

bool TFormSelectCompositions::PrivateStored() const {
    return StorePrivate();
}

void TFormSelectCompositions::SetPrivateStored(bool Value) {
    StoreChanged(Value);
}

void TFormSelectCompositions::StoreChanged(bool Private) {
    if (Private != StorePrivate() && CompositionStore::PermissionsOf(Private).CanRead) {
        try {
            StoreSave();
        } catch (const std::exception&) {
            // Reported by the store; what it holds stays in memory.
        }
        SwitchStore(Private);
        Refill();
    }
    // The tab shows the store the module works in.
    FSwitching = true;
    TabStore->setCurrentIndex(StorePrivate() ? 1 : 0);
    FSwitching = false;
    SetMoveHint();
    UpdateActions();
    FitColumns();
}

void TFormSelectCompositions::Refill() {
    FModel->SetDataSet(Table());
    FModel->Refresh();
    ShowCurrentRecord();
}

void TFormSelectCompositions::SetMoveHint() {
    ActionMove->setToolTip(StorePrivate() ? Tr(u"In die oeffentlichen verschieben")
                                          : Tr(u"In die privaten verschieben"));
}

void TFormSelectCompositions::UpdateActions() {
    TClientDataSet* table = Table();
    const bool savable = !FImportSource && StoreCanSave();
    const bool rows = table && table->Active() && !table->IsEmpty();
    ActionNew->setEnabled(savable);
    ActionImportDatabase->setEnabled(savable);
    for (QAction* action : ImportActions())
        action->setEnabled(savable);
    ActionDelete->setEnabled(savable && rows);
    ActionEdit->setEnabled(savable && rows);
    ActionCopy->setEnabled(savable && rows);
    ActionMove->setEnabled(!FImportSource && StoreCanMove() && rows);
    ActionExport->setEnabled(!FImportSource);
}

QString TFormSelectCompositions::CurrentName() const {
    TClientDataSet* table = Table();
    if (!table || !table->Active() || table->IsEmpty()) return {};
    return table->FieldByName(QStringLiteral("ConcName"))->AsString();
}

bool TFormSelectCompositions::SelectName(const QString& Name) {
    TClientDataSet* table = Table();
    if (Name.isEmpty() || !table || !table->Active()) return false;
    const int column = ColumnOf(QStringLiteral("ConcName"));
    for (int row = 0; row < FSort->rowCount(); ++row) {
        const QModelIndex index = FSort->index(row, std::max(column, 0));
        if (index.data().toString().compare(Name, Qt::CaseInsensitive) == 0) {
            Grid->setCurrentIndex(index);
            TakeGridRow();
            UpdateActions();
            return true;
        }
    }
    return false;
}

QStringList TFormSelectCompositions::ShownNames() const {
    QStringList names;
    const int column = ColumnOf(QStringLiteral("ConcName"));
    for (int row = 0; row < FSort->rowCount(); ++row)
        names << FSort->index(row, column).data().toString();
    return names;
}

void TFormSelectCompositions::TakeGridRow() {
    TClientDataSet* table = Table();
    const QModelIndex current = Grid->currentIndex();
    if (!current.isValid() || !table || !table->Active()) return;
    const int row = FSort->mapToSource(current).row();
    if (row >= 0 && row < table->RecordCount() && table->RecNo() != row + 1) {
        table->CheckBrowseMode();
        table->SetRecNo(row + 1);
    }
}

void TFormSelectCompositions::ShowCurrentRecord() {
    TClientDataSet* table = Table();
    if (!table || !table->Active() || table->IsEmpty() || !Grid) return;
    const int row = table->RecNo() - 1;
    const int column = std::max(ColumnOf(QStringLiteral("ConcName")), 0);
    const QModelIndex index = FSort->mapFromSource(FModel->index(row, column));
    if (index.isValid() && index != Grid->currentIndex()) {
        const QSignalBlocker block(Grid->selectionModel());
        Grid->setCurrentIndex(index);
        Grid->selectionModel()->select(index, QItemSelectionModel::ClearAndSelect |
                                                  QItemSelectionModel::Rows);
    }
    if (index.isValid()) Grid->scrollTo(index);
}

void TFormSelectCompositions::SaveStore() {
    if (ActionNew->isEnabled()) {
        try {
            StoreSave();
        } catch (const std::exception&) {
            // Reported by the store; the item gets the names all the same.
        }
    }
    const QStringList names = StoreNames();
    if (FConcentrationItem) FConcentrationItem->AssignValues(TStringList(names));
}

void TFormSelectCompositions::OkClick(bool KeepOpen) {
    TClientDataSet* table = Table();
    const bool rows = table && table->Active() && !table->IsEmpty();
    const QString name = CurrentName();
    if (rows) {
        try {
            StoreTouch();
            table->Post();
        } catch (const std::exception&) {
            if (table->State() == dsEdit) table->Cancel();
        }
    }
    // One update of the document: the new value list and the name are
    // calculated once. Empty first, so that the document reads the
    // composition again even when its name stays.
    TAncestorCalcModule* module = FConcentrationItem ? CalcModuleOriginal() : nullptr;
    if (module) module->BeginUpdate();
    try {
        // The values written here calculate the document once, at the end.
        TCalculationsAfterScope once;
        SaveStore();
        if (FConcentrationItem && rows) {
            FConcentrationItem->SetText(QString());
            FConcentrationItem->SetText(name);
        }
    } catch (...) {
        if (module) module->EndUpdate(true);
        throw;
    }
    if (module) module->EndUpdate(true);
    if (!KeepOpen) accept();
}

void TFormSelectCompositions::reject() {
    SaveStore();
    TFormValueDialog::reject();
}

void TFormSelectCompositions::DeleteClick() {
    TClientDataSet* table = Table();
    if (!table || !table->Active() || table->IsEmpty()) return;
    const QString name = CurrentName();
    if (YRKComCtrls::YRKMessageDlg(
            Tr(u"Moechten Sie die Werte von %s loeschen?").replace(QStringLiteral("%s"), name),
            mtConfirmation, {mbOK, mbCancel}, 0) != mrOk)
        return;
    table->CheckBrowseMode();
    table->Delete();
    StoreSetDataChanged(true);
    StoreNames();
    ShowCurrentRecord();
    UpdateActions();
}

void TFormSelectCompositions::SetShowDateColumn(bool Value) {
    FShowDateColumn = Value;
    if (ActionShowDate && ActionShowDate->isChecked() != Value) ActionShowDate->setChecked(Value);
    ApplyShowDate();
}

void TFormSelectCompositions::SetShowDetailColumns(bool Value) {
    FShowDetailColumns = Value;
    if (ActionShowComponents && ActionShowComponents->isChecked() != Value)
        ActionShowComponents->setChecked(Value);
    ApplyShowComponents();
}

void TFormSelectCompositions::ApplyShowDate() {
    if (!Grid) return;
    const int column = ColumnOf(QStringLiteral("LastUsed"));
    if (column >= 0) Grid->setColumnHidden(column, !FShowDateColumn);
    if (FNameOrderWithoutDate) FSort->SetByDate(FShowDateColumn);
    ShowCurrentRecord();
    FitColumns();
}

void TFormSelectCompositions::ApplyShowComponents() {
    if (!Grid) return;
    for (const QString& field : FComponentFields)
        Grid->setColumnHidden(ColumnOf(field), !FShowDetailColumns);
    Grid->setShowGrid(!FShowDetailColumns);
    const int wide = YRKProcs::Scale(FWideWidth);
    const int narrow = YRKProcs::Scale(420);
    if (FShowDetailColumns && width() < wide)
        resize(wide, height());
    else if (!FShowDetailColumns && width() > narrow)
        resize(narrow, height());
    FitColumns();
}

void TFormSelectCompositions::FitColumns() {
    if (!Grid) return;
    QHeaderView* header = Grid->horizontalHeader();
    const int name = ColumnOf(QStringLiteral("ConcName"));
    // Automatic widths fill the grid with the name; otherwise every column
    // is as wide as its contents and the grid scrolls.
    const bool automatic = !FShowDetailColumns || ActionBestFit->isChecked();
    header->setStretchLastSection(false);
    for (int c = 0; c < FModel->ColumnCount(); ++c)
        header->setSectionResizeMode(c, QHeaderView::Interactive);
    Grid->resizeColumnsToContents();
    if (automatic && name >= 0) header->setSectionResizeMode(name, QHeaderView::Stretch);
}

void TFormSelectCompositions::ExportTo(const QString& FileName) {
    UcxControlProcs::ExportGrid(FileName, *Grid);
}

void TFormSelectCompositions::ExportClick() {
    QFileDialog dialog(this);
    UcxControlProcs::PrepareGridExportDialog(dialog, windowTitle());
    QString file;
    if (fExportFileChooser)
        file = fExportFileChooser(dialog);
    else if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
        file = dialog.selectedFiles().constFirst();
    if (file.isEmpty()) return;
    try {
        ExportTo(file);
    } catch (const std::exception& E) {
        YRKComCtrls::YRKMessageDlg(QString::fromUtf8(E.what()), mtError, {mbOK}, 0);
    }
}

void TFormSelectCompositions::OpenFolderClick() {
    const QString file = StoreFileName();
    if (fFolderOpener)
        fFolderOpener(file);
    else
        BasicProc::OpenFolderAndSelectFile(file);
}

void TFormSelectCompositions::HelpClick() {
    if (UHtmlHelp::FQHtmlHelp)
        UHtmlHelp::FQHtmlHelp->HelpContext(uint32_t(HelpContext()), false, true);
}
