#include "editors/devices/fDeviceDbExplorer.h"

#include "base/controls/DBGridModel.h"
#include "base/controls/YRKExtCtrls.h"
#include "base/controls/YRKExtCtrlsBarManager.h"
#include "base/controls/YRKExtCtrlsDataSet.h"
#include "base/forms/YRKComCtrls.h"
#include "base/rtl/DBClient.h"
#include "base/rtl/Translate.h"
#include "base/text/StrFuncBasic.h"
#include "core/database/DMActValve.h"
#include "core/database/DMPlainDevice.h"
#include "core/windows/UMainOptions.h"
#include "core/windows/dmLanguage.h"
#include "core/windows/fAbout.h"
#include "editors/devices/DeviceExchange.h"
#include "shared/forms/UDeviceGrid.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPlainTextEdit>
#include <QSplitter>
#include <QStackedWidget>
#include <QStandardItemModel>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QToolBar>
#include <QTreeView>
#include <QVBoxLayout>

#include <algorithm>
#include <functional>
#include <map>

namespace {

constexpr int cKeyRole = Qt::UserRole + 10;

QString T(const QString& Text) {
    return Rtl::Translate(Text);
}
QString T(const char16_t* Text) {
    return Rtl::Translate(QString::fromUtf16(Text));
}

int IntOr(TField* Field, int Default) {
    return !Field || Field->IsNull() ? Default : Field->AsInteger();
}

} // namespace

TFormDeviceDbExplorer::TFormDeviceDbExplorer(TDeviceDbMember Member, TDeviceDbTables Tables,
                                             std::unique_ptr<TFQPlainDeviceDataModule> Transfer,
                                             QWidget* AOwner)
    : TFormDbEditor(Member.Program, AOwner), fMember(std::move(Member)),
      fTables(std::move(Tables)), fTransfer(std::move(Transfer)) {
    CreateActions();
}

void TFormDeviceDbExplorer::Build() {
    CreateCloneDataSets();
    CreateLayout();
    ShowMakerCommands(false);
    setWindowTitle(T(fMember.Caption));
    resize(1000, 650);
}

TFormDeviceDbExplorer::~TFormDeviceDbExplorer() {
    // The views leave the clones before the clones go.
    cxGrid1DBTableView1->setModel(nullptr);
    cxGrid2DBTableView1->setModel(nullptr);
    DeviceGridModel->SetDataSet(nullptr);
    SeriesGridModel->SetDataSet(nullptr);
    // Whatever way the window ends, the folder is given back.
    fTables.Module->Unlock();
    // The exchange data outlives the window: it must not write into the
    // window's log afterwards.
    if (fExchange) fExchange->SetLogStringList(nullptr);
}

// ---- Construction ----

void TFormDeviceDbExplorer::CreateActions() {
    const auto make = [this](const char* Name, const char16_t* Caption,
                             const char16_t* Hint = nullptr) {
        auto* a = new QAction(T(Caption), this);
        a->setObjectName(QString::fromLatin1(Name));
        if (Hint) a->setToolTip(T(Hint));
        return a;
    };
    ActionOpenDB = make("ActionOpenDB", u"Oeffnen");
    connect(ActionOpenDB, &QAction::triggered, this, [this] { ActionOpenDBExecute(); });
    ActionSaveDB = make("ActionSaveDB", u"Speichern");
    connect(ActionSaveDB, &QAction::triggered, this, [this] { ActionSaveDBExecute(); });
    ActionSaveAs = make("ActionSaveAs", u"Speichern als");
    connect(ActionSaveAs, &QAction::triggered, this, [this] { ActionSaveAsExecute(); });
    ActionImportExcel = make("ActionImportExcel", u"Aus Excel importieren");
    ActionImportDAF = make("ActionImportDAF", u"Datenaustauschformat importieren");
    ActionImportDB = make("ActionImportDB", u"");
    ActionImportDB->setText(T(fMember.ImportCaption));
    ActionDBToExcel = make("ActionDBToExcel", u"In Exceldatenbank exportieren");
    ActionExportDAF = make("ActionExportDAF", u"In Datenaustauschformat exportieren");
    ActionMergeDB = make("ActionMergeDB", u"Datenbank abgleichen");
    ActionExit = make("ActionExit", u"Beenden");
    connect(ActionExit, &QAction::triggered, this, &QWidget::close);
    ActionNewManufacturer =
        make("ActionNewManufacturer", u"Neuer Hersteller", u"Einen neuen Hersteller einfuegen");
    ActionEditManufacturer = make("ActionEditManufacturer", u"Hersteller bearbeiten",
                                  u"Den gewaehlten Hersteller bearbeiten");
    ActionDeleteManufacturer = make("ActionDeleteManufacturer", u"Hersteller loeschen");
    ActionExportManufacturerToExcel =
        make("ActionExportManufacturerToExcel", u"Hersteller nach Excel exportieren");
    ActionProtectManufacturer = make("ActionProtectManufacturer", u"Hersteller schuetzen",
                                     u"Alle Baureihen des Herstellers schuetzen");
    ActionUnprotectManufacturer =
        make("ActionUnprotectManufacturer", u"Herstellerschutz aufheben",
             u"Schutz fuer alle Baureihen des Herstellers aufheben");
    ActionNewSeries =
        make("ActionNewSeries", u"Neue Baureihe", u"Eine neue Baureihe einfuegen");
    ActionEditSeries = make("ActionEditSeries", u"Baureihe bearbeiten",
                            u"Die gewaehlte Baureihe bearbeiten");
    ActionNewDevice = make("ActionNewDevice", u"");
    ActionNewDevice->setText(T(fMember.NewDeviceCaption));
    ActionEditDevice = make("ActionEditDevice", u"");
    ActionEditDevice->setText(T(fMember.EditDeviceCaption));
    // Offered by the members that name their device commands.
    for (QAction* a : {ActionNewSeries, ActionEditSeries, ActionNewDevice, ActionEditDevice})
        a->setVisible(!fMember.NewDeviceCaption.isEmpty());
    ActionDeleteSeries = make("ActionDeleteSeries", u"Baureihe loeschen");
    ActionDeleteValveOfSeries = make("ActionDeleteValveOfSeries", u"Baureihe leeren");
    ActionExportSeriesToExcel = make("ActionExportSeriesToExcel", u"Baureihe nach Excel exportieren");
    ActionChangeSeriesProtection =
        make("ActionChangeSeriesProtection", u"Sichtbarkeit der Baureihe aendern");
    ActionLanguage = make("ActionLanguage", u"Sprache...");
    connect(ActionLanguage, &QAction::triggered, this, [this] {
        RememberSelection();
        if (TDataModuleLanguages* l = dmLanguage::DataModuleLanguages())
            l->ActionLanguangeExecute(this);
        UpdateCaptionAndStatus();
        RestoreSelection();
        ManufacturerChange();
        SeriesChange();
    });
    ActionUndoMain =
        make("ActionUndoMain", u"Rueckgaengig", u"Die letzte Aktion rueckgaengig machen");
    connect(ActionUndoMain, &QAction::triggered, this, [this] { UndoLastAction(); });
    ActionEditDN = make("ActionEditDN", u"DN-Liste bearbeiten");
    ActionEditPN = make("ActionEditPN", u"PN-Liste bearbeiten");
    ActionKelvoMode = make("ActionKelvoMode", u"Kelvo-Modus");
    ActionSetKelvo = make("ActionSetKelvo", u"Kelvo-Flag setzen");
    ActionSetUser = make("ActionSetUser", u"User-Flag setzen");
    ActionDeleteProtectedSeries =
        make("ActionDeleteProtectedSeries", u"Geschuetzte Baureihen loeschen");
    ActionActualizeCDS = make("ActionActualizeCDS", u"CDS aktualisieren");
    connect(ActionActualizeCDS, &QAction::triggered, this, [this] { ActionActualizeCDSExecute(); });
    ActionEmptyDB = make("ActionEmptyDB", u"Datenbank leeren");
    connect(ActionEmptyDB, &QAction::triggered, this, [this] { ActionEmptyDBExecute(); });
    ActionInfo = make("ActionInfo", u"Info...");
    ActionInfo->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_I));
    connect(ActionInfo, &QAction::triggered, this, [] {
        if (fAbout::FormAbout) fAbout::FormAbout->exec();
    });
    ActionSaveDB->setEnabled(false);
    ActionUndoMain->setEnabled(false);
    ActionKelvoMode->setIcon(style()->standardIcon(QStyle::SP_DialogNoButton));
    SetUpMakerModeAction(ActionKelvoMode);
    ActionEditDN->setVisible(fMember.HasSizeTables);
    ActionEditPN->setVisible(fMember.HasSizeTables);
    ConnectCommands();
    ConnectTransferCommands();
}

void TFormDeviceDbExplorer::CreateCloneDataSets() {
    ManufacturerClone = new TClientDataSet(this);
    ManufacturerClone->SetName(QStringLiteral("ManufacturerClone"));
    SeriesClone = new TYRKClientDataSet(this);
    SeriesClone->SetName(QStringLiteral("SeriesClone"));
    DeclareSeriesFields(SeriesClone);
    SeriesClone->OnCalcFields = [this](TDataSet& D) { SeriesCalcFields(D); };
    DeviceClone = NewDeviceClone();
    DeviceClone->SetName(QStringLiteral("DeviceClone"));
    DeclareDeviceFields(DeviceClone);
    DeviceClone->OnCalcFields = [this](TDataSet& D) { DeviceCalcFields(D); };
    SeriesTree = new TClientDataSet(this);
    SeriesTree->SetName(QStringLiteral("SeriesTree"));
    SeriesTree->FieldDefs().Add(QStringLiteral("SeriesID"), ftInteger);
    SeriesTree->FieldDefs().Add(QStringLiteral("SeriesName"), ftWideString, 64);
    SeriesTree->FieldDefs().Add(QStringLiteral("Parent"), ftWideString, 20);
    SeriesTree->FieldDefs().Add(QStringLiteral("ImageNr"), ftInteger);
    SeriesTree->CreateDataSet();
    SeriesTree->SetLogChanges(false);
    STClone = new TClientDataSet(this);
    STClone->SetName(QStringLiteral("STClone"));
    TreeCDS = new TClientDataSet(this);
    TreeCDS->SetName(QStringLiteral("TreeCDS"));
    TreeCDS->FieldDefs().Add(QStringLiteral("SeriesID"), ftInteger);
    TreeCDS->FieldDefs().Add(QStringLiteral("SeriesName"), ftWideString, 64);
    TreeCDS->FieldDefs().Add(QStringLiteral("Parent"), ftWideString, 20);
    TreeCDS->FieldDefs().Add(QStringLiteral("Import"), ftBoolean);
    TreeCDS->FieldDefs().Add(QStringLiteral("IsSeries"), ftInteger);
    TreeCDS->CreateDataSet();
    TreeCDS->SetLogChanges(false);
}

void TFormDeviceDbExplorer::CreateLayout() {
    auto* central = new QWidget(BarWindow);
    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    auto* split = new QSplitter(Qt::Horizontal, central);
    cxDBTreeList1 = new QTreeView(split);
    cxDBTreeList1->setObjectName(QStringLiteral("cxDBTreeList1"));
    cxDBTreeList1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    cxDBTreeList1->setUniformRowHeights(true);
    TreeModel = new QStandardItemModel(this);
    TreeModel->setHorizontalHeaderLabels({T(u"Baureihe")});
    cxDBTreeList1->setModel(TreeModel);
    cxDBTreeList1->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    cxDBTreeList1->header()->setStretchLastSection(true);
    cxDBTreeList1->setMinimumWidth(220);
    // The grids follow the tree's current row at once, by mouse or keys.
    connect(cxDBTreeList1->selectionModel(), &QItemSelectionModel::currentChanged, this, [this] {
        if (!fTreeBuilding) TreeChange();
    });
    connect(cxDBTreeList1, &QTreeView::clicked, this,
            [this](const QModelIndex& I) { TreeClicked(I); });

    auto* right = new QSplitter(Qt::Vertical, split);
    cxPageControl1 = new QStackedWidget(right);
    cxPageControl1->setObjectName(QStringLiteral("cxPageControl1"));
    cxGrid1DBTableView1 =
        UDeviceGrid::NewRecordGrid(cxPageControl1, QStringLiteral("cxGrid1DBTableView1"));
    cxGrid2DBTableView1 =
        UDeviceGrid::NewRecordGrid(cxPageControl1, QStringLiteral("cxGrid2DBTableView1"));
    cxPageControl1->addWidget(cxGrid1DBTableView1);
    cxPageControl1->addWidget(cxGrid2DBTableView1);
    DeviceGridModel = new TDBGridModel(this);
    DeviceGridModel->SetReadOnly(true);
    SeriesGridModel = new TDBGridModel(this);
    SeriesGridModel->SetReadOnly(true);
    // Yes-or-no columns as check boxes, in every language.
    DeviceGridModel->SetBooleansChecked(true);
    SeriesGridModel->SetBooleansChecked(true);
    for (const TColumnSpec& c : DeviceColumns()) {
        const int i = DeviceGridModel->AddColumn(QString::fromLatin1(c.Field));
        DeviceGridModel->SetColumnCaption(
            i, c.Caption ? T(c.Caption) : QString::fromLatin1(c.Field));
    }
    DeviceGridModel->SetKeyFieldNames(fMember.DeviceKey);
    for (const TColumnSpec& c : SeriesColumns()) {
        const int i = SeriesGridModel->AddColumn(QString::fromLatin1(c.Field));
        SeriesGridModel->SetColumnCaption(
            i, c.Caption ? T(c.Caption) : QString::fromLatin1(c.Field));
    }
    SeriesGridModel->SetKeyFieldNames(fMember.SeriesKey);
    cxGrid1DBTableView1->setModel(DeviceGridModel);
    cxGrid2DBTableView1->setModel(SeriesGridModel);
    {
        const std::vector<TColumnSpec> d = DeviceColumns();
        for (int i = 0; i < int(d.size()); ++i)
            cxGrid1DBTableView1->setColumnHidden(i, d[i].Hidden);
        const std::vector<TColumnSpec> s = SeriesColumns();
        for (int i = 0; i < int(s.size()); ++i)
            cxGrid2DBTableView1->setColumnHidden(i, s[i].Hidden);
    }
    cxGrid1DBTableView1->setItemDelegate(UDeviceGrid::NewRowColourDelegate(
        cxGrid1DBTableView1, [this](int Row, QColor&, QColor& Back, QColor&, QColor& Sel) {
            return DeviceRowColours(Row, Back, Sel);
        }));
    cxGrid2DBTableView1->setItemDelegate(UDeviceGrid::NewRowColourDelegate(
        cxGrid2DBTableView1, [this](int Row, QColor&, QColor& Back, QColor&, QColor& Sel) {
            if (!ParKelvo()) return false;
            int col = -1;
            for (int c = 0; c < SeriesGridModel->ColumnCount(); ++c)
                if (SeriesGridModel->ColumnFieldName(c) == u"SortCategory") col = c;
            if (col < 0) return false;
            const QVariant v = SeriesGridModel->index(Row, col).data();
            bool ok = false;
            const int sort = v.toString().toInt(&ok);
            if (!ok || sort >= 0) return false;
            Back = QColor(252, 228, 214);
            Sel = QColor(237, 125, 49);
            return true;
        }));
    connect(cxGrid1DBTableView1->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this] { SyncGridCursor(cxGrid1DBTableView1, DeviceClone); });
    connect(cxGrid2DBTableView1->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this] { SyncGridCursor(cxGrid2DBTableView1, SeriesClone); });
    connect(cxGrid2DBTableView1, &QTableView::doubleClicked, this,
            [this] { SeriesGridDblClick(); });
    // A device is opened for editing by a double click where it can be typed in.
    connect(cxGrid1DBTableView1, &QTableView::doubleClicked, this, [this] {
        if (ActionEditDevice->isVisible()) ActionEditDeviceExecute();
    });
    connect(cxPageControl1, &QStackedWidget::currentChanged, this, [this] {
        UpdateDeviceColumns();
    });

    MemoResults = new QPlainTextEdit(right);
    MemoResults->setObjectName(QStringLiteral("MemoResults"));
    MemoResults->setReadOnly(true);
    MemoResults->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    right->setChildrenCollapsible(false);
    right->setStretchFactor(0, 4);
    right->setStretchFactor(1, 1);
    split->setStretchFactor(1, 1);
    split->setSizes({260, 740});
    layout->addWidget(split, 1);

    StatusBar1 = new TYRKdxStatusBar(central);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    const int widths[] = {149, 148, 86, 400};
    for (int w : widths)
        StatusBar1->AddPanel()->SetWidth(w);
    layout->addWidget(StatusBar1);
    BarWindow->setCentralWidget(central);

    // Menus and bars.
    QMenuBar* menu = BarWindow->menuBar();
    QMenu* file = menu->addMenu(T(u"Datei"));
    file->addActions({ActionOpenDB, ActionSaveDB, ActionSaveAs});
    file->addSeparator();
    QMenu* import = file->addMenu(T(u"Import"));
    // In the menus the short texts; the commands' own captions as hints.
    const auto shortText = [](QAction* A, const char16_t* Text) {
        A->setToolTip(A->text());
        A->setText(T(Text));
    };
    shortText(ActionImportExcel, u"Excel-Datei");
    shortText(ActionImportDAF, u"Datenaustauschformat");
    ActionImportDB->setToolTip(ActionImportDB->text());
    import->addActions({ActionImportExcel, ActionImportDAF, ActionImportDB});
    QMenu* exportMenu = file->addMenu(T(u"Export"));
    shortText(ActionDBToExcel, u"Excel-Datei");
    shortText(ActionExportDAF, u"Datenaustauschformat");
    exportMenu->addActions({ActionDBToExcel, ActionExportDAF});
    file->addAction(ActionMergeDB);
    file->addSeparator();
    file->addAction(ActionExit);
    QMenu* man = menu->addMenu(T(u"Hersteller"));
    man->addActions({ActionNewManufacturer, ActionEditManufacturer, ActionDeleteManufacturer,
                     ActionExportManufacturerToExcel, ActionProtectManufacturer,
                     ActionUnprotectManufacturer});
    QMenu* ser = menu->addMenu(T(u"Baureihe"));
    ser->addActions({ActionNewSeries, ActionEditSeries, ActionNewDevice, ActionEditDevice});
    ser->addSeparator();
    ser->addActions({ActionDeleteSeries, ActionExportSeriesToExcel, ActionChangeSeriesProtection});
    QMenu* extras = menu->addMenu(T(u"Extras"));
    extras->setObjectName(QStringLiteral("MenuExtras"));
    extras->addActions({ActionLanguage, ActionUndoMain});
    extras->addSeparator();
    extras->addActions({ActionEditDN, ActionEditPN});
    extras->addSeparator();
    extras->addActions({ActionKelvoMode, ActionSetKelvo, ActionSetUser,
                        ActionDeleteProtectedSeries, ActionActualizeCDS, ActionEmptyDB});
    QMenu* help = menu->addMenu(QStringLiteral("?"));
    help->addAction(ActionInfo);

    PopupMenuTreeList = new QMenu(this);
    PopupMenuTreeList->setObjectName(QStringLiteral("PopupMenuTreeList"));
    PopupMenuTreeList->addActions({ActionNewManufacturer, ActionEditManufacturer,
                                   ActionDeleteManufacturer, ActionExportManufacturerToExcel,
                                   ActionProtectManufacturer, ActionUnprotectManufacturer});
    PopupMenuTreeList->addSeparator();
    PopupMenuTreeList->addActions(
        {ActionNewSeries, ActionEditSeries, ActionNewDevice, ActionDeleteSeries, ActionExportSeriesToExcel, ActionChangeSeriesProtection});
    cxDBTreeList1->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(cxDBTreeList1, &QWidget::customContextMenuRequested, this, [this](const QPoint& At) {
        PopupMenuTreeList->popup(cxDBTreeList1->viewport()->mapToGlobal(At));
    });

    auto* barFile = BarWindow->addToolBar(T(u"Datei"));
    barFile->setObjectName(QStringLiteral("File"));
    barFile->addActions({ActionOpenDB, ActionSaveDB, ActionUndoMain, ActionKelvoMode});
    auto* barSeries = BarWindow->addToolBar(T(u"Baureihe"));
    barSeries->setObjectName(QStringLiteral("Series"));
    barSeries->addActions({ActionExportSeriesToExcel, ActionDeleteSeries});
    auto* barMan = BarWindow->addToolBar(T(u"Hersteller"));
    barMan->setObjectName(QStringLiteral("Manufacturer"));
    barMan->addActions({ActionExportManufacturerToExcel, ActionDeleteManufacturer});
}

// ---- Entry points ----

void TFormDeviceDbExplorer::FormFluvonCreate() {
    TFormDbEditor::FormFluvonCreate();
    TFormDbEditor::SetParKelvo(false);
    ShowMakerCommands(false);
    fCdsReadOnly = false;
    fCdsCloned = false;
    fDBChanged = false;
    fDoChangeView = false;
    fAbortDeleting = true;
    fDelProt = false;
    fImportDatabase.clear();
}

void TFormDeviceDbExplorer::Initialize(const QString& DBPath, bool /*Automerge*/) {
    SetDataBasePath(DBPath.isEmpty() ? OptionsFolder() : DBPath);
    OpenDatabase(fDatabasePath, true);
}

void TFormDeviceDbExplorer::SetDataBasePath(const QString& Value) {
    if (Value == fDatabasePath) return;
    fDatabasePath = Value;
    SetStatusText(3, Value);
}

void TFormDeviceDbExplorer::SetDBChanged(bool Value) {
    fDBChanged = Value;
    UpdateCaptionAndStatus();
}

// ---- Opening ----

void TFormDeviceDbExplorer::MergeDatabaseChangeLog() {
    fTables.Module->MergeChangeLog();
}

bool TFormDeviceDbExplorer::OpenDatabase(const QString& Folder, bool NoDialog) {
    TFQPlainDeviceDataModule* dm = fTables.Module;
    cxGrid1DBTableView1->setUpdatesEnabled(false);
    QString path = Folder;
    bool readOnly = false;
    bool loaded = false;
    try {
        loaded = LoadModule(path, readOnly, NoDialog);
    } catch (const std::exception& E) {
        YRKComCtrls::YRKMessageDlg(QString::fromUtf8(E.what()), mtError, {mbOK}, 0);
        loaded = false;
    }
    if (loaded) {
        fCdsReadOnly = readOnly;
        SetDataBasePath(path);
        MergeDatabaseChangeLog();
        fActCDS = false;
    } else if (fMember.HasActualizeCDS) {
        // A folder of an older table layout can be converted in maker mode.
        fActCDSDatabasePath = dm->ImportPath().isEmpty() ? Folder : dm->ImportPath();
        fActCDS = true;
    }
    UpdateCaptionAndStatus();
    cxGrid1DBTableView1->setUpdatesEnabled(true);
    ShowMakerCommands(ParKelvo());
    // Tables replaced (or nothing attached yet): attach and start afresh. The
    // actuated-valve window attaches only what was loaded.
    const bool attach = fMember.HasActualizeCDS ? loaded : (dm->LoadingStarted() || !fCdsCloned);
    if (attach || (loaded && dm->LoadingStarted())) {
        AttachClones();
        SelectManufacturer(-1);
        ManufacturerClone->First();
        if (!ManufacturerClone->IsEmpty())
            SelectManufacturer(
                ManufacturerClone->FieldByName(QStringLiteral("ManufacturerID"))->AsInteger());
        fDBChanged = false;
        fSavePoints.clear();
        ActionUndoMain->setEnabled(false);
        BuildSeriesTree();
        fDoChangeView = true;
        TreeChange();
        ManufacturerChange();
        SeriesChange();
        UpdateCaptionAndStatus();
    }
    return loaded;
}

TYRKClientDataSet* TFormDeviceDbExplorer::NewDeviceClone() {
    return new TYRKClientDataSet(this);
}

bool TFormDeviceDbExplorer::LoadModule(QString& Folder, bool& ReadOnly, bool NoDialog) {
    return fTables.Module->LoadDatabase(Folder, ReadOnly, NoDialog, true, false);
}

void TFormDeviceDbExplorer::AttachClones() {
    DeviceGridModel->SetDataSet(nullptr);
    SeriesGridModel->SetDataSet(nullptr);
    ManufacturerClone->CloneCursor(fTables.Manufacturers, true);
    ManufacturerClone->SetIndexFieldNames(QStringLiteral("ManufacturerName"));
    SeriesClone->CloneCursor(fTables.Series, true);
    SeriesClone->SetIndexFieldNames(QStringLiteral("SeriesName"));
    DeviceClone->CloneCursor(fTables.Devices, true);
    DeviceClone->SetIndexFieldNames(fMember.DeviceIndex);
    SeriesClone->SetFilter(fMember.ManufacturerKey + QStringLiteral(" = -1"));
    SeriesClone->SetFiltered(true);
    DeviceClone->SetFilter(fMember.DeviceSeriesKey + QStringLiteral("=-1"));
    DeviceClone->SetFiltered(true);
    fManId = fSerId = -2;
    fCdsCloned = true;
    if (fMember.HasSizeTables) {
        if (auto* av = qobject_cast<TDataModuleActValve*>(fTables.Module))
            if (av->FAVDNTable->Active()) av->FAVDNTable->SetIndexFieldNames(QStringLiteral("DNValue"));
    }
    ClonesAttached();
    DeviceGridModel->SetDataSet(DeviceClone);
    SeriesGridModel->SetDataSet(SeriesClone);
}

// ---- Tree ----

void TFormDeviceDbExplorer::BuildSeriesTree() {
    fTreeBuilding = true;
    SeriesTree->EmptyDataSet();
    TreeModel->removeRows(0, TreeModel->rowCount());
    if (!fCdsCloned) {
        fTreeBuilding = false;
        return;
    }
    struct TNode {
        int Key;
        QString Name;
        QString Parent; // the manufacturer's name until its node exists
    };
    std::vector<TNode> series;
    int maxKey = 1;
    TClientDataSet all;
    all.CloneCursor(fTables.Series, true);
    all.SetIndexFieldNames(QStringLiteral("SeriesName"));
    for (all.First(); !all.Eof(); all.Next()) {
        try {
            const int man = IntOr(all.FieldByName(fMember.ManufacturerKey), -1);
            const QVariant name = ManufacturerClone->Lookup(QStringLiteral("ManufacturerID"), man,
                                                            QStringLiteral("ManufacturerName"));
            if (!name.isValid() || name.isNull()) continue;
            if (!ParKelvo() && fMember.HasSortCategory) {
                TField* sort = all.FieldByName(QStringLiteral("SortCategory"));
                if (!sort->IsNull() && sort->AsInteger() < 0) continue;
            }
            const int key = all.FieldByName(fMember.SeriesKey)->AsInteger();
            series.push_back({key, all.FieldByName(QStringLiteral("SeriesName"))->AsString(),
                              name.toString()});
            maxKey = std::max(maxKey, key);
        } catch (const std::exception&) {
            // that row only
        }
    }
    // Manufacturer nodes get keys above every series key; one node a name.
    TClientDataSet mans;
    mans.CloneCursor(fTables.Manufacturers, true);
    mans.SetIndexFieldNames(QStringLiteral("ManufacturerName"));
    std::vector<std::pair<int, QString>> manNodes;
    for (mans.First(); !mans.Eof(); mans.Next()) {
        const QString name = mans.FieldByName(QStringLiteral("ManufacturerName"))->AsString();
        const bool known = std::any_of(manNodes.begin(), manNodes.end(), [&](const auto& N) {
            return N.second == name;
        });
        if (known) continue;
        manNodes.emplace_back(++maxKey, name);
    }
    for (const auto& [key, name] : manNodes) {
        try {
            SeriesTree->Append();
            SeriesTree->FieldByName(QStringLiteral("SeriesID"))->SetAsInteger(key);
            SeriesTree->FieldByName(QStringLiteral("SeriesName"))->SetAsString(name);
            SeriesTree->FieldByName(QStringLiteral("ImageNr"))->SetAsInteger(1);
            SeriesTree->Post();
        } catch (const std::exception&) {
            if (SeriesTree->State() != dsBrowse) SeriesTree->Cancel();
            continue;
        }
        auto* item = new QStandardItem(name);
        item->setData(key, cKeyRole);
        item->setEditable(false);
        for (const TNode& s : series) {
            if (s.Parent.compare(name, Qt::CaseInsensitive) != 0) continue;
            try {
                SeriesTree->Append();
                SeriesTree->FieldByName(QStringLiteral("SeriesID"))->SetAsInteger(s.Key);
                SeriesTree->FieldByName(QStringLiteral("SeriesName"))->SetAsString(s.Name);
                SeriesTree->FieldByName(QStringLiteral("Parent"))
                    ->SetAsString(QString::number(key));
                SeriesTree->FieldByName(QStringLiteral("ImageNr"))->SetAsInteger(0);
                SeriesTree->Post();
            } catch (const std::exception&) {
                if (SeriesTree->State() != dsBrowse) SeriesTree->Cancel();
                continue;
            }
            auto* child = new QStandardItem(s.Name);
            child->setData(s.Key, cKeyRole);
            child->setEditable(false);
            item->appendRow(child);
        }
        TreeModel->appendRow(item);
    }
    STClone->CloneCursor(SeriesTree, true);
    fTreeBuilding = false;
    LocateTreeNode();
}

void TFormDeviceDbExplorer::LocateTreeNode() {
    const QString man = CurrentManufacturerName();
    const QString ser = CurrentSeriesName();
    for (int r = 0; r < TreeModel->rowCount(); ++r) {
        QStandardItem* m = TreeModel->item(r);
        if (m->text() != man) continue;
        QModelIndex target = m->index();
        for (int c = 0; c < m->rowCount(); ++c)
            if (!ser.isEmpty() && m->child(c)->text() == ser) target = m->child(c)->index();
        const bool old = fTreeBuilding;
        fTreeBuilding = true;
        cxDBTreeList1->setCurrentIndex(target);
        cxDBTreeList1->scrollTo(target);
        fTreeBuilding = old;
        fTreeMan = man;
        return;
    }
}

void TFormDeviceDbExplorer::TreeChange() {
    const QModelIndex current = cxDBTreeList1->currentIndex();
    if (!current.isValid() || !fCdsCloned) return;
    const bool seriesNode = current.parent().isValid();
    const QString man = (seriesNode ? current.parent() : current).data().toString();
    if (ManufacturerClone->Locate(QStringLiteral("ManufacturerName"), man)) {
        fTreeMan = man;
        SelectManufacturer(
            ManufacturerClone->FieldByName(QStringLiteral("ManufacturerID"))->AsInteger());
        if (seriesNode && SeriesClone->Locate(QStringLiteral("SeriesName"), current.data()))
            SelectSeries(SeriesClone->FieldByName(fMember.SeriesKey)->AsInteger());
    }
    if (fDoChangeView) SetActivePage(seriesNode ? 0 : 1);
    fDoChangeView = false;
}

void TFormDeviceDbExplorer::TreeClicked(const QModelIndex& Index) {
    SetActivePage(Index.parent().isValid() ? 0 : 1);
}

void TFormDeviceDbExplorer::SeriesGridDblClick() {
    LocateTreeNode();
    SetActivePage(0);
}

int TFormDeviceDbExplorer::ActivePage() const {
    return cxPageControl1->currentIndex();
}

void TFormDeviceDbExplorer::SetActivePage(int Page) {
    cxPageControl1->setCurrentIndex(Page);
}

// ---- Selection ----

void TFormDeviceDbExplorer::SelectManufacturer(int Id) {
    if (Id == fManId) return;
    fManId = Id;
    ManufacturerChange();
}

void TFormDeviceDbExplorer::SelectSeries(int Id) {
    if (Id == fSerId) return;
    fSerId = Id;
    SeriesChange();
}

QString TFormDeviceDbExplorer::SeriesFilter() const {
    return fSeriesFilter;
}

void TFormDeviceDbExplorer::ManufacturerChange() {
    if (fDelProt || !fCdsCloned) return;
    // The key field of the series table names the manufacturer ("MID" for
    // the actuators); its filter reads as it always did.
    const QString key = fMember.ManufacturerKey.compare(QStringLiteral("ManufacturerID"),
                                                        Qt::CaseInsensitive) == 0
                            ? QStringLiteral("ManufacturerId")
                            : fMember.ManufacturerKey;
    QString filter;
    if (fManId >= 0) {
        filter = key + QStringLiteral(" =") + QString::number(fManId);
        if (!ParKelvo() && fMember.HasSortCategory)
            StrFunc::AddToFilter(filter,
                                      QStringLiteral("(SortCategory >= 0) or (SortCategory = NULL)"),
                                      true);
        if (!fTreeMan.isEmpty() && fTreeMan != CurrentManufacturerName()) {
            fTreeMan = CurrentManufacturerName();
            LocateTreeNode();
        }
    } else {
        filter = key + QStringLiteral(" = -1");
    }
    fSeriesFilter = filter;
    SeriesClone->SetFilter(filter);
    SeriesClone->SetFiltered(true);
    const int count = SeriesClone->RecordCount();
    SetStatusText(0, Rtl::Format(T(u"Baureihen: %d"), {count}));
    for (QAction* a : {ActionDeleteSeries, ActionDeleteValveOfSeries, ActionExportSeriesToExcel,
                       ActionExportManufacturerToExcel})
        a->setEnabled(count > 0);
    SeriesClone->First();
    const int ser = SeriesClone->IsEmpty() ? -1 : SeriesClone->FieldByName(fMember.SeriesKey)->AsInteger();
    fSerId = -2;
    SelectSeries(ser);
}

void TFormDeviceDbExplorer::SeriesChange() {
    if (!fCdsCloned) return;
    if (fSerId >= 0 && SeriesClone->FieldByName(fMember.SeriesKey)->AsInteger() != fSerId)
        SeriesClone->Locate(fMember.SeriesKey, fSerId);
    DeviceClone->SetFilter(fMember.DeviceSeriesKey + QStringLiteral("=") +
                           QString::number(fSerId));
    DeviceClone->SetFiltered(true);
    SetStatusText(1, Rtl::Format(T(fMember.DeviceCount), {DeviceClone->RecordCount()}));
    UpdateDeviceColumns();
    SelectGridRow(cxGrid2DBTableView1, SeriesClone);
    SelectGridRow(cxGrid1DBTableView1, DeviceClone);
    SeriesRowChanged();
}

void TFormDeviceDbExplorer::RememberSelection() {
    fActManID = fManId;
    fActSerID = fSerId;
}

void TFormDeviceDbExplorer::RestoreSelection() {
    const int ser = fActSerID;
    fManId = fSerId = -2;
    SelectManufacturer(fActManID);
    if (ser >= 0 && SeriesClone->Locate(fMember.SeriesKey, ser)) SelectSeries(ser);
    LocateTreeNode();
}

QString TFormDeviceDbExplorer::CurrentManufacturerName() const {
    if (!fCdsCloned || fManId < 0) return {};
    return ManufacturerClone
        ->Lookup(QStringLiteral("ManufacturerID"), fManId, QStringLiteral("ManufacturerName"))
        .toString();
}

QString TFormDeviceDbExplorer::CurrentSeriesName() const {
    if (!fCdsCloned || SeriesClone->IsEmpty() || fSerId < 0) return {};
    return SeriesClone->FieldByName(QStringLiteral("SeriesName"))->AsString();
}

int TFormDeviceDbExplorer::SeriesInt(const QString& Field, int Default) const {
    if (!fCdsCloned || SeriesClone->IsEmpty() || fSerId < 0) return Default;
    return IntOr(SeriesClone->FieldByName(Field), Default);
}

// ---- Columns ----

int TFormDeviceDbExplorer::DeviceColumn(const QString& Field) const {
    for (int c = 0; c < DeviceGridModel->ColumnCount(); ++c)
        if (DeviceGridModel->ColumnFieldName(c).compare(Field, Qt::CaseInsensitive) == 0) return c;
    return -1;
}

void TFormDeviceDbExplorer::SetDeviceColumnShown(const QString& Field, bool Shown) {
    const int c = DeviceColumn(Field);
    if (c >= 0) cxGrid1DBTableView1->setColumnHidden(c, !Shown);
}

bool TFormDeviceDbExplorer::DeviceColumnShown(const QString& Field) const {
    const int c = DeviceColumn(Field);
    return c >= 0 && !cxGrid1DBTableView1->isColumnHidden(c);
}

bool TFormDeviceDbExplorer::AnyDeviceHas(const QString& /*Field*/, const QString& Condition,
                                         bool CurrentHas) {
    if (CurrentHas) return true;
    if (!fCdsCloned || DeviceClone->IsEmpty()) return false;
    if (!DeviceClone->LocateViaFilter(Condition, false)) return false;
    DeviceClone->First();
    return true;
}

// ---- Grid cursors ----

void TFormDeviceDbExplorer::SyncGridCursor(QTableView* View, TClientDataSet* DataSet) {
    const QModelIndex i = View->currentIndex();
    if (!i.isValid() || !fCdsCloned) return;
    if (DataSet->RecNo() != i.row() + 1) DataSet->SetRecNo(i.row() + 1);
    if (DataSet == SeriesClone) {
        SelectSeries(DataSet->FieldByName(fMember.SeriesKey)->AsInteger());
    } else {
        UpdateDeviceColumns();
    }
}

void TFormDeviceDbExplorer::SelectGridRow(QTableView* View, TClientDataSet* DataSet) {
    if (!DataSet->Active() || DataSet->IsEmpty()) return;
    const int row = DataSet->RecNo() - 1;
    if (row < 0 || View->currentIndex().row() == row) return;
    const QSignalBlocker block(View->selectionModel());
    View->setCurrentIndex(View->model()->index(row, 0));
    View->selectRow(row);
}

bool TFormDeviceDbExplorer::DeviceRowColours(int Row, QColor& Back, QColor& Selected) {
    const int flag = DeviceColumn(QStringLiteral("Flag"));
    if (flag < 0 || DeviceGridModel->index(Row, flag).data().toString() != u"U") return false;
    Back = UDeviceGrid::UserRowColor();
    Selected = UDeviceGrid::UserRowSelectedColor();
    return true;
}

void TFormDeviceDbExplorer::SetStatusText(int Panel, const QString& Text) {
    if (!StatusBar1 || !StatusBar1->Panels(Panel)) return;
    TYRKStatusPanel* p = StatusBar1->Panels(Panel);
    p->SetText(Text);
    // The designed widths, wider only where a text needs it.
    static const int widths[] = {149, 148, 86, 400};
    const QFontMetrics fm(StatusBar1->font());
    p->SetWidth(std::max(widths[Panel], fm.horizontalAdvance(Text) + fm.averageCharWidth() * 3));
    StatusBar1->update();
}

// ---- Caption and maker mode ----

void TFormDeviceDbExplorer::UpdateCaptionAndStatus() {
    ActionSaveDB->setEnabled(fDBChanged && !fCdsReadOnly);
    setWindowTitle(T(fMember.Caption));
    SetStatusText(2, fCdsReadOnly ? T(u" [nur lesen]").trimmed() : QString());
}

void TFormDeviceDbExplorer::ShowMakerCommands(bool On) {
    for (QAction* a : {ActionSetUser, ActionSetKelvo})
        a->setVisible(On);
    for (QAction* a : {ActionDeleteProtectedSeries, ActionChangeSeriesProtection,
                       ActionProtectManufacturer, ActionUnprotectManufacturer})
        a->setVisible(On && fMember.HasSortCategory);
    ActionEmptyDB->setVisible(On && fMember.HasEmptyDatabase);
    ActionActualizeCDS->setVisible(On && fMember.HasActualizeCDS && fActCDS);
    // The open padlock in maker mode, the closed one outside it.
    ActionKelvoMode->setIcon(style()->standardIcon(On ? QStyle::SP_DialogYesButton
                                                      : QStyle::SP_DialogNoButton));
}

void TFormDeviceDbExplorer::SetParKelvo(bool Value) {
    TFormDbEditor::SetParKelvo(Value);
    const bool on = ParKelvo();
    if (ActionKelvoMode->isChecked() != on) {
        const QSignalBlocker block(ActionKelvoMode);
        ActionKelvoMode->setChecked(on);
    }
    ShowMakerCommands(on);
    // Workbook devices get the maker's flag in maker mode.
    if (fExchange) fExchange->SetParKelvo(on);
    UpdateCaptionAndStatus();
    if (!fCdsCloned) return;
    // Tree and series grid show or hide the protected series together.
    const int man = fManId, ser = fSerId;
    BuildSeriesTree();
    fManId = fSerId = -2;
    SelectManufacturer(man);
    if (ser >= 0 && SeriesClone->Locate(fMember.SeriesKey, ser)) SelectSeries(ser);
    LocateTreeNode();
    cxGrid2DBTableView1->viewport()->update();
}

// ---- Undo ----

std::vector<int> TFormDeviceDbExplorer::CurrentSavePoints() const {
    std::vector<int> points;
    for (TClientDataSet* t : fTables.Undoable)
        points.push_back(t->Active() ? t->SavePoint() : 0);
    return points;
}

void TFormDeviceDbExplorer::SetUndoPoint(bool RebuildTree) {
    fSavePoints = CurrentSavePoints();
    fDBChangedUndo = fDBChanged;
    fDoInitTree = RebuildTree;
    ActionUndoMain->setEnabled(true);
    SetDBChanged(true);
}

void TFormDeviceDbExplorer::RememberDialogUndoPoint() {
    fSavePoints2 = CurrentSavePoints();
}

void TFormDeviceDbExplorer::TakeDialogUndoPoint(bool RebuildTree) {
    if (RebuildTree) BuildSeriesTree();
    fDoInitTree = RebuildTree;
    fSavePoints = fSavePoints2;
    fDBChangedUndo = fDBChanged;
    ActionUndoMain->setEnabled(true);
    SetDBChanged(true);
}

void TFormDeviceDbExplorer::UndoLastAction() {
    if (fSavePoints.size() != fTables.Undoable.size()) return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    RememberSelection();
    for (std::size_t i = 0; i < fTables.Undoable.size(); ++i) {
        TClientDataSet* t = fTables.Undoable[i];
        if (!t->Active()) continue;
        try {
            t->SetSavePoint(fSavePoints[i]);
        } catch (const std::exception&) {
            // a point the table no longer knows: that table stays
        }
    }
    fSavePoints.clear();
    if (fDoInitTree) BuildSeriesTree();
    RestoreSelection();
    fDBChanged = fDBChangedUndo;
    ActionUndoMain->setEnabled(false);
    UpdateCaptionAndStatus();
    DeviceGridModel->Refresh();
    SeriesGridModel->Refresh();
    QApplication::restoreOverrideCursor();
    SeriesChange();
}

// ---- Saving ----

bool TFormDeviceDbExplorer::SaveDatabaseTo(const QString& Folder, bool NoDialog, bool Maker) {
    QString path = Folder;
    bool saved = false;
    try {
        saved = fTables.Module->SaveDatabase(path, NoDialog, Maker, true, false);
    } catch (const std::exception& E) {
        YRKComCtrls::YRKMessageDlg(QString::fromUtf8(E.what()), mtError, {mbOK}, 0);
        saved = false;
    }
    if (saved) {
        SetDataBasePath(path);
        fCdsReadOnly = false;
        fDBChanged = false;
        fSavePoints.clear();
        ActionUndoMain->setEnabled(false);
    }
    UpdateCaptionAndStatus();
    return saved;
}

void TFormDeviceDbExplorer::ActionSaveDBExecute() {
    if (!SaveDatabaseTo(fDatabasePath, true, ParKelvo())) {
        fCdsReadOnly = true;
        UpdateCaptionAndStatus();
    }
}

void TFormDeviceDbExplorer::ActionSaveAsExecute() {
    const QString before = fDatabasePath;
    if (SaveDatabaseTo(QString(), false, ParKelvo())) {
        OfferSavedFolder(T(fMember.SaveAsText), OptionsFolder(), fDatabasePath,
                         [this] { SetOptionsFolder(fDatabasePath); });
        return;
    }
    fDatabasePath = before;
    if (!fCdsReadOnly) RetakeLock();
    UpdateCaptionAndStatus();
}

void TFormDeviceDbExplorer::RetakeLock() {
    // The failed attempt may have given up the lock of the open folder.
    if (fDatabasePath.isEmpty()) return;
    bool readOnly = false;
    QString folder = fDatabasePath;
    if (!folder.endsWith(u'/')) folder += u'/';
    fTables.Module->TakeLock(folder + fTables.Module->LockFileName(), readOnly);
    fCdsReadOnly = readOnly;
}

bool TFormDeviceDbExplorer::QuerySave() {
    if (!fDBChanged) return true;
    const TModalResult answer = YRKComCtrls::YRKMessageDlg(T(fMember.SaveQuestion), mtConfirmation,
                                                           {mbYes, mbNo, mbCancel}, 0);
    if (answer == mrNo) return true;
    if (answer != mrYes) return false;
    return SaveDatabaseTo(fDatabasePath, true, ParKelvo());
}

void TFormDeviceDbExplorer::ActionOpenDBExecute() {
    if (!QuerySave()) return;
    RememberSelection();
    if (!OpenDatabase(fDatabasePath, false)) RestoreSelection();
}

bool TFormDeviceDbExplorer::FormFluvonCloseQuery() {
    if (!QuerySave()) return false;
    fTables.Module->Unlock();
    return true;
}

void TFormDeviceDbExplorer::FormFluvonClose() {
    TFormDbEditor::FormFluvonClose();
}

// ---- Maker commands ----

void TFormDeviceDbExplorer::ActionActualizeCDSExecute() {
    auto* av = qobject_cast<TDataModuleActValve*>(fTransfer.get());
    if (!av || fActCDSDatabasePath.isEmpty()) return;
    bool converted = false;
    try {
        converted = TDataModuleActValve::ActualizeCDS(fActCDSDatabasePath, av->FAVValve,
                                                      av->FAVVSeries);
    } catch (const std::exception& E) {
        YRKComCtrls::YRKMessageDlg(QString::fromUtf8(E.what()), mtError, {mbOK}, 0);
        return;
    }
    if (converted) close();
}

void TFormDeviceDbExplorer::ActionEmptyDBExecute() {
    if (!fCdsCloned) return;
    // Under an undo point, and marked changed, so that the emptied database
    // is never taken for the saved one.
    SetUndoPoint(true);
    std::vector<TClientDataSet*> tables{fTables.Manufacturers, fTables.Series, fTables.Devices};
    tables.insert(tables.end(), fTables.EmptiedToo.begin(), fTables.EmptiedToo.end());
    DeviceGridModel->SetDataSet(nullptr);
    SeriesGridModel->SetDataSet(nullptr);
    for (TClientDataSet* t : tables) {
        if (!t->Active()) continue;
        TClientDataSet rows;
        rows.CloneCursor(t, true);
        rows.First();
        while (!rows.IsEmpty())
            rows.Delete();
    }
    DeviceGridModel->SetDataSet(DeviceClone);
    SeriesGridModel->SetDataSet(SeriesClone);
    fManId = fSerId = -2;
    SelectManufacturer(-1);
    BuildSeriesTree();
}

bool TFormDeviceDbExplorer::eventFilter(QObject* Watched, QEvent* Event) {
    return TFormDbEditor::eventFilter(Watched, Event);
}
