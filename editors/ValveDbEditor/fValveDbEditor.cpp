#include "editors/ValveDbEditor/fValveDbEditor.h"
#include "editors/ValveDbEditor/fValveDbEditorConversion.h"

#include "base/controls/DBGridModel.h"
#include "base/controls/YRKExtCtrls.h"
#include "base/controls/YRKExtCtrlsBarManager.h"
#include "base/controls/YRKExtCtrlsDataSet.h"
#include "base/declarations/MathUtil.h"
#include "base/forms/YRKComCtrls.h"
#include "base/help/UHtmlHelp.h"
#include "base/rtl/DBClient.h"
#include "base/rtl/Translate.h"
#include "base/settings/Fluvon.Options.Base.h"
#include "base/settings/uRegisterOptions.h"
#include "core/database/DMMatDB.h"
#include "core/database/dmValveDB.h"
#include "core/database/uCDSFuncs.h"
#include "core/database/uDBFuncs.h"
#include "core/windows/UMainOptions.h"
#include "modules/controlvalves/DMValves.h"
#include "shared/forms/UDeviceGrid.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QSplitter>
#include <QStackedWidget>
#include <QStandardItemModel>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QTextBlock>
#include <QTimer>
#include <QToolBar>
#include <QTreeView>
#include <QVBoxLayout>

#include <cmath>

using namespace uRegisterOptions;

namespace {

const QString cSection = QStringLiteral("ValveDbEditor");
constexpr int cKeyRole = Qt::UserRole + 10;
constexpr int cImageRole = Qt::UserRole + 11;

QString T(const char16_t* Text) {
    return Rtl::Translate(QString::fromUtf16(Text));
}

// A number stored as text with a decimal point; the default for anything else.
QString ReadNumberText(const QString& Key, const QString& Default) {
    const QString stored = RegReadStr(cSection, Key, Default).trimmed();
    bool ok = false;
    const double value = stored.toDouble(&ok);
    if (!ok || !std::isfinite(value)) return Default;
    return stored;
}

bool SameName(const QString& A, const QString& B) {
    return A.compare(B, Qt::CaseInsensitive) == 0;
}

int IntOr(TField* Field, int Default) {
    return !Field || Field->IsNull() ? Default : Field->AsInteger();
}

// The tree's incremental search: typed letters find the next row whose name
// starts with them, through collapsed manufacturers too, which open.
class TSeriesTreeView : public QTreeView {
public:
    using QTreeView::QTreeView;

    void keyboardSearch(const QString& Search) override {
        if (!model()) return;
        if (!fTyped.isValid() || fTyped.elapsed() > QApplication::keyboardInputInterval())
            fText.clear();
        fTyped.start();
        fText += Search;
        const QModelIndexList hits =
            model()->match(model()->index(0, 0), Qt::DisplayRole, fText, -1,
                           Qt::MatchStartsWith | Qt::MatchRecursive | Qt::MatchWrap);
        if (hits.isEmpty()) return;
        // From the current row on, so that typing again finds the next one.
        QModelIndex target = hits.first();
        const QModelIndex current = currentIndex();
        if (current.isValid() && fText.size() == 1) {
            bool passed = false;
            for (const QModelIndex& hit : hits) {
                if (passed) {
                    target = hit;
                    break;
                }
                if (hit == current) passed = true;
            }
        } else {
            for (const QModelIndex& hit : hits)
                if (hit == current) target = hit;
        }
        for (QModelIndex p = target.parent(); p.isValid(); p = p.parent())
            expand(p);
        setCurrentIndex(target);
        scrollTo(target);
    }

private:
    QString fText;
    QElapsedTimer fTyped;
};

} // namespace

TFormValveDbEditor::TFormValveDbEditor(QWidget* AOwner)
    : TFormDbEditor(QStringLiteral("ValveDbEditor"), AOwner), fVDB(dmValveDB::DataModuleVDB()) {
    setObjectName(QStringLiteral("FormValveDbEditor"));
    if (UHtmlHelp::FQHtmlHelp)
        UHtmlHelp::FQHtmlHelp->RegisterForm(this, {QStringLiteral("Stellventildatenbank.chm")}, {});
    fSLDirection << QStringLiteral("Gegen Schliessrichtung")
                 << QStringLiteral("In Schliessrichtung") << QStringLiteral("Anstroemung beliebig");
    fSLKvOrCV << QStringLiteral("Kv") << QStringLiteral("Cv") << QStringLiteral("Kv + Cv");
    CreateActions();
    CreateTransferActions();
    CreateMakerActions();
    CreateClones();
    CreateLayout();
    // A database of its own for what imports read and exports write: never
    // on the server, never asking about older formats.
    aDMVDB = std::make_unique<TDataModuleVDB>();
    aDMVDB->DBFuncs()->SetExplorerMode(true, QString());
    aDMVDB->CDSFuncs()->ProvidersOff(true);
    aDMVDB->DBFuncs()->SetDBMode(false);
    aDMVDB->SetDoNotCheck1003Format(true);
    ReadSettings();
    PageChanged();
    const bool sql = UMainOptions::MainOptions()->UseSQLDB();
    ActionDBMode->setVisible(sql);
    ActionRefresh->setVisible(sql);
    FChangingDBMode = false;
    fVDB->DBFuncs()->SetExplorerMode(true, T(u"Fluvon Stellventildatenbank"));
    UpdateLogPathAndDBMode();
    setWindowTitle(T(u"Fluvon Stellventildatenbank"));
    resize(1100, 700);
}

TFormValveDbEditor::~TFormValveDbEditor() {
    // The views leave the clones before the clones go.
    cxGrid1DBTableView1->setModel(nullptr);
    cxGridDBTableView1->setModel(nullptr);
    ValveGridModel->SetDataSet(nullptr);
    SeriesGridModel->SetDataSet(nullptr);
    // Whatever way the window ends, the folder is given back.
    fVDB->Unlock();
}

// ---- Construction ----

void TFormValveDbEditor::CreateActions() {
    const auto make = [this](const char* Name, const char16_t* Caption, const char16_t* Hint,
                             void (TFormValveDbEditor::*Handler)()) {
        auto* a = new QAction(T(Caption), this);
        a->setObjectName(QString::fromLatin1(Name));
        if (Hint) a->setToolTip(T(Hint));
        if (Handler) connect(a, &QAction::triggered, this, [this, Handler] { (this->*Handler)(); });
        return a;
    };
    using F = TFormValveDbEditor;
    ActionOpenDatabase =
        make("ActionOpenDatabase", u"Oeffnen", u"Eine Fluvon Stellventildatenbank oeffnen",
             &F::ActionOpenDatabaseExecute);
    ActionSaveDataBase =
        make("ActionSaveDataBase", u"Speichern", u"Die Fluvon Stellventildatenbank speichern",
             &F::ActionSaveDataBaseExecute);
    ActionSaveDataBaseAs =
        make("ActionSaveDataBaseAs", u"Speichern als",
             u"Die Fluvon Stellventildatenbank in einem anderen Ordner speichern",
             &F::ActionSaveDataBaseAsExecute);
    ActionDBMode =
        make("ActionDBMode", u"Datenbank-Modus", u"Datenbank-Modus ein-/ausschalten", nullptr);
    ActionRefresh = make("ActionRefresh", u"Refresh", u"Datenbank neu einlesen", nullptr);
    ActionUndoMain = make("ActionUndoMain", u"Rueckgaengig",
                          u"Letzte Aenderung rueckgaengig machen", &F::UndoMain);
    ActionExit = make("ActionExit", u"Beenden", nullptr, nullptr);
    connect(ActionExit, &QAction::triggered, this, &QWidget::close);
    ActionMakerMode = make("ActionKelvoMode", u"Kelvo-Modus", nullptr, nullptr);
    ActionNewManufacturer =
        make("ActionNewManufacturer", u"Neuer Hersteller", nullptr, &F::NewManufacturer);
    ActionEditManufacturer =
        make("ActionEditManufacturer", u"Hersteller bearbeiten", nullptr, &F::EditManufacturer);
    ActionDeleteManufacturer =
        make("ActionDeleteManufacturer", u"Hersteller loeschen", nullptr, &F::DeleteManufacturer);
    ActionNewSeries = make("ActionNewSeries", u"Neue Baureihe", nullptr, &F::NewSeries);
    ActionEditSeries = make("ActionEditSeries", u"Baureihe bearbeiten", nullptr, &F::EditSeries);
    ActionDeleteSeries =
        make("ActionDeleteSeries", u"Baureihe loeschen", nullptr, &F::DeleteSeries);
    ActionDeleteAllValvesOfSeries =
        make("ActionDeleteValveOfSeries", u"Alle Ventile der Baureihe loeschen", nullptr, nullptr);
    connect(ActionDeleteAllValvesOfSeries, &QAction::triggered, this,
            [this] { DeleteAllValvesOfSeries(true); });
    ActionNewValve = make("ActionNewValve", u"Neues Ventil", nullptr, &F::NewValve);
    ActionNewValve->setShortcut(QKeySequence(Qt::Key_Insert));
    ActionEditValve = make("ActionEditValve", u"Ventil bearbeiten", nullptr, &F::EditValve);
    ActionCopyValve = make("ActionCopyValve", u"Ventil kopieren", nullptr, &F::CopyValve);
    ActionDeleteValve = make("ActionDeleteValve", u"Ventil loeschen", nullptr, &F::DeleteValve);
    ActionValveCurves = make("ActionShowCurves", u"Ventilkurven",
                             u"Alle Kurven des gewaehlten Ventils anzeigen", &F::ShowValveCurves);
    ActionSort =
        make("ActionSort", u"Sortieren", u"Ventile nach DN und Kvs sortieren", &F::SortValves);
    ActionEditDN = make("ActionEditDN", u"DN-Liste bearbeiten", nullptr, &F::EditDNList);
    ActionEditPN = make("ActionEditPN", u"PN-Liste bearbeiten", nullptr, &F::EditPNList);
    ActionClearRefNosManufacturer =
        make("ActionClearRefNosManufacturer", u"Referenznummern des Herstellers loeschen", nullptr,
             &F::ClearRefNosManufacturer);
    ActionClearRefNosSeries =
        make("ActionClearRefNosSeries", u"Referenznummern der Baureihe loeschen", nullptr,
             &F::ClearRefNosSeries);
    ActionClearRefNosValve = make("ActionClearRefNosValve", u"Referenznummern des Ventils loeschen",
                                  nullptr, &F::ClearRefNosValve);
    ActionSetKelvo = make("ActionSetKelvo", u"Kelvo-Flag setzen", nullptr, nullptr);
    connect(ActionSetKelvo, &QAction::triggered, this,
            [this] { SetValveFlagsTo(QStringLiteral("F")); });
    ActionSetUser = make("ActionSetUser", u"User-Flag setzen", nullptr, nullptr);
    connect(ActionSetUser, &QAction::triggered, this,
            [this] { SetValveFlagsTo(QStringLiteral("U")); });
    ActionEmptyDB = make("ActionEmptyDB", u"Datenbank leeren", nullptr, &F::EmptyDatabase);
    ActionCalcNewCurves =
        make("ActionCalcNewCurves", u"Alle Kurven neu berechnen", nullptr, nullptr);
    connect(ActionCalcNewCurves, &QAction::triggered, this, [this] { CalcNewCurves(false); });
    ActionRecalculateChars =
        make("ActionRecalculateChars", u"Kennlinien neu berechnen", nullptr, nullptr);
    connect(ActionRecalculateChars, &QAction::triggered, this, [this] { CalcNewCurves(true); });
    ActionCharName = make("ActionCharName", u"Kennlinien neu benennen",
                          u"Alle Kennlinien neu benennen", &F::RenameCharacteristics);
    ActionClearCV100 =
        make("ActionClearCV100", u"Gemessene Kv100-Werte des Herstellers auf Cv100 setzen", nullptr,
             &F::SetMeasuredKv100);
    ActionDelNotUsedPoints = make("ActionDelNotUsedPoints", u"Messwerttabelle bereinigen", nullptr,
                                  &F::CleanMeasuredPoints);
    ActionProoveFl2Xfz =
        make("ActionProoveFl2Xfz", u"FL²>xfz pruefen", nullptr, &F::CheckAllFL2Xfz);
    ActionSaveDataBase->setEnabled(false);
    ActionUndoMain->setEnabled(false);
    SetUpMakerModeAction(ActionMakerMode);
}

void TFormValveDbEditor::CreateLayout() {
    auto* central = new QWidget(BarWindow);
    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    auto* split = new QSplitter(Qt::Horizontal, central);
    auto* tree = new TSeriesTreeView(split);
    cxDBTreeList1 = tree;
    cxDBTreeList1->setObjectName(QStringLiteral("cxDBTreeList1"));
    cxDBTreeList1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    cxDBTreeList1->setUniformRowHeights(true);
    cxDBTreeList1->setTextElideMode(Qt::ElideRight);
    TreeModel = new QStandardItemModel(this);
    TreeModel->setHorizontalHeaderLabels({T(u"Uebersicht")});
    cxDBTreeList1->setModel(TreeModel);
    cxDBTreeList1->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    cxDBTreeList1->header()->setStretchLastSection(true);
    cxDBTreeList1->setMinimumWidth(220);
    cxDBTreeList1->installEventFilter(this);
    auto* treeTimer = new QTimer(this);
    treeTimer->setSingleShot(true);
    // Browsing with the keys moves the grids only once the focus rests.
    treeTimer->setInterval(1000);
    connect(treeTimer, &QTimer::timeout, this, [this] { TreeMoved(); });
    connect(cxDBTreeList1->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this, treeTimer] {
                if (!fTreeBuilding) treeTimer->start();
            });
    connect(cxDBTreeList1, &QTreeView::clicked, this, [this, treeTimer](const QModelIndex& i) {
        treeTimer->stop();
        TreeMoved();
        TreeClicked(i);
    });
    connect(cxDBTreeList1, &QTreeView::doubleClicked, this, [this] { TreeDblClick(); });

    auto* right = new QSplitter(Qt::Vertical, split);
    cxPageControl1 = new QStackedWidget(right);
    cxPageControl1->setObjectName(QStringLiteral("cxPageControl1"));
    cxGrid1DBTableView1 =
        UDeviceGrid::NewRecordGrid(cxPageControl1, QStringLiteral("cxGrid1DBTableView1"));
    cxGridDBTableView1 =
        UDeviceGrid::NewRecordGrid(cxPageControl1, QStringLiteral("cxGridDBTableView1"));
    cxPageControl1->addWidget(cxGrid1DBTableView1);
    cxPageControl1->addWidget(cxGridDBTableView1);
    ValveGridModel = new TDBGridModel(this);
    ValveGridModel->SetReadOnly(true);
    SeriesGridModel = new TDBGridModel(this);
    SeriesGridModel->SetReadOnly(true);
    // Yes-or-no columns as check boxes, in every language.
    ValveGridModel->SetBooleansChecked(true);
    SeriesGridModel->SetBooleansChecked(true);
    SetUpValveColumns();
    SetUpSeriesColumns();
    ValveGridModel->SetDataSet(cdsBaseClone);
    SeriesGridModel->SetDataSet(cdsSeriesClone);
    cxGrid1DBTableView1->setModel(ValveGridModel);
    cxGridDBTableView1->setModel(SeriesGridModel);
    for (QTableView* v : {cxGrid1DBTableView1, cxGridDBTableView1})
        v->installEventFilter(this);

    const int flagCol = 0, validCol = 1;
    cxGrid1DBTableView1->setItemDelegate(UDeviceGrid::NewRowColourDelegate(
        cxGrid1DBTableView1,
        [this, flagCol, validCol](int Row, QColor&, QColor& Back, QColor&, QColor& Sel) {
            const QString flag = ValveGridModel->index(Row, flagCol).data().toString();
            if (flag == QLatin1String("U")) {
                Back = UDeviceGrid::UserRowColor();
                Sel = UDeviceGrid::UserRowSelectedColor();
                return true;
            }
            if (ValveGridModel->index(Row, validCol).data().toString() == QLatin1String("I")) {
                Back = QColor(255, 223, 175);
                Sel = QColor(128, 0, 0);
                return true;
            }
            return false;
        }));
    cxGridDBTableView1->setItemDelegate(
        UDeviceGrid::NewRowColourDelegate(
            cxGridDBTableView1, [this](int Row, QColor&, QColor& Back, QColor&, QColor& Sel) {
            if (!ParKelvo()) return false;
            const int col = SeriesGridModel->ColumnCount() - 1; // SortCategory
            bool ok = false;
            const int sort = SeriesGridModel->index(Row, col).data().toString().toInt(&ok);
            if (!ok || sort >= 0) return false;
            Back = QColor(252, 228, 214);
            Sel = QColor(237, 125, 49);
            return true;
        }));
    connect(cxGrid1DBTableView1, &QTableView::doubleClicked, this, [this] { ValveGridDblClick(); });
    cxGrid1DBTableView1->horizontalHeader()->setSectionsClickable(false);
    connect(cxGrid1DBTableView1->horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this](int Column) { ValveHeaderClicked(Column); });
    connect(cxGridDBTableView1, &QTableView::doubleClicked, this, [this] { SeriesGridDblClick(); });
    connect(cxGrid1DBTableView1->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this] { SyncGridCursor(cxGrid1DBTableView1, cdsBaseClone); });
    connect(cxGridDBTableView1->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this] { SyncGridCursor(cxGridDBTableView1, cdsSeriesClone); });

    MemoResults = new QPlainTextEdit(right);
    MemoResults->setObjectName(QStringLiteral("MemoResults"));
    MemoResults->setReadOnly(true);
    MemoResults->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    MemoResults->hide();
    MemoResults->viewport()->installEventFilter(this);
    connect(MemoResults, &QPlainTextEdit::textChanged, this, [this] { MemoChange(); });
    right->setChildrenCollapsible(false);
    cxPageControl1->setMinimumHeight(20);
    split->setStretchFactor(1, 1);
    split->setSizes({260, 840});
    layout->addWidget(split, 1);

    StatusBarData = new TYRKdxStatusBar(central);
    StatusBarData->setObjectName(QStringLiteral("StatusBarData"));
    for (int i = 0; i < 7; ++i)
        StatusBarData->AddPanel();
    layout->addWidget(StatusBarData);
    StatusBar = new TYRKdxStatusBar(central);
    StatusBar->setObjectName(QStringLiteral("StatusBar"));
    for (int i = 0; i < 5; ++i)
        StatusBar->AddPanel();
    layout->addWidget(StatusBar);
    BarWindow->setCentralWidget(central);

    // Menus and bars.
    QMenuBar* menu = BarWindow->menuBar();
    QMenu* file = menu->addMenu(T(u"Datei"));
    file->addActions({ActionOpenDatabase, ActionSaveDataBase, ActionSaveDataBaseAs});
    file->addSeparator();
    file->addAction(ActionFind);
    file->addSeparator();
    QMenu* import = file->addMenu(T(u"Import"));
    import->setObjectName(QStringLiteral("MenuImport"));
    // In the menus the short texts; the commands' own captions as hints.
    const auto shortText = [](QAction* A, const char16_t* Text) {
        A->setToolTip(A->text());
        A->setText(T(Text));
    };
    shortText(ActionImportDB, u"Stellventildatenbank");
    shortText(ActionImportModifiedDB, u"Datenaustauschformat");
    shortText(ActionImportSpreadSheet, u"Excel-Datei");
    import->addActions({ActionImportDB, ActionImportModifiedDB, ActionImportSpreadSheet});
    QMenu* exportMenu = file->addMenu(T(u"Export"));
    exportMenu->setObjectName(QStringLiteral("MenuExport"));
    shortText(ActionExportDB, u"Datenaustauschformat");
    shortText(ActionDBToExcel, u"Excel-Datei");
    exportMenu->addActions({ActionExportDB, ActionDBToExcel});
    file->addAction(ActionMergeDB);
    file->addSeparator();
    file->addActions({ActionDBMode, ActionRefresh, ActionUndoMain});
    file->addSeparator();
    file->addAction(ActionExit);
    QMenu* man = menu->addMenu(T(u"Hersteller"));
    man->addActions({ActionNewManufacturer, ActionEditManufacturer, ActionDeleteManufacturer});
    man->addSeparator();
    man->addAction(ActionExportManufacturerToExcel);
    man->addAction(ActionImportFisherCurvesAll);
    QMenu* ser = menu->addMenu(T(u"Baureihe"));
    ser->addActions(
        {ActionNewSeries, ActionEditSeries, ActionDeleteSeries, ActionDeleteAllValvesOfSeries});
    ser->addSeparator();
    ser->addAction(ActionExportSeriesToExcel);
    QMenu* valve = menu->addMenu(T(u"Ventil"));
    valve->addActions(
        {ActionNewValve, ActionEditValve, ActionCopyValve, ActionDeleteValve, ActionValveCurves});
    valve->addSeparator();
    valve->addActions({ActionSort, ActionFisherDb, ActionImportFisherCurvesValve});
    ser->addAction(ActionImportFisherCurvesSeries);
    QMenu* extras = menu->addMenu(T(u"Extras"));
    extras->setObjectName(QStringLiteral("MenuExtras"));
    extras->addActions({ActionEditDN, ActionEditPN});
    extras->addSeparator();
    extras->addActions(
        {ActionClearRefNosManufacturer, ActionClearRefNosSeries, ActionClearRefNosValve});
    extras->addSeparator();
    extras->addActions(
        {ActionCalcNewCurves, ActionRecalculateChars, ActionCharName, ActionClearCV100});
    extras->addSeparator();
    extras->addActions({ActionEnableSort, ActionCharCoeffs});
    extras->addSeparator();
    extras->addActions({ActionSaveLog, ActionClearLog, ActionHideLog});
    extras->addSeparator();
    extras->addAction(ActionMakerMode);
    CreateMasterMenu(extras);

    // The pop-up menus of the two grids.
    PopupMenuValves = new QMenu(this);
    PopupMenuValves->setObjectName(QStringLiteral("PopupMenuValves"));
    PopupMenuValves->addActions(
        {ActionNewValve, ActionEditValve, ActionCopyValve, ActionDeleteValve, ActionValveCurves});
    PopupMenuValves->addSeparator();
    PopupMenuValves->addActions(
        {ActionSort, ActionClearRefNosValve, ActionFisherDb, ActionImportFisherCurvesValve});
    PopupMenuSeries = new QMenu(this);
    PopupMenuSeries->setObjectName(QStringLiteral("PopupMenuSeries"));
    PopupMenuSeries->addActions(
        {ActionNewSeries, ActionEditSeries, ActionDeleteSeries, ActionDeleteAllValvesOfSeries});
    PopupMenuSeries->addSeparator();
    PopupMenuSeries->addAction(ActionClearRefNosSeries);
    PopupMenuSeries->addSeparator();
    PopupMenuSeries->addActions({ActionExportSeriesToExcel, ActionExportManufacturerToExcel});
    PopupMenuSeries->addAction(ActionImportFisherCurvesSeries);
    for (auto [view, popup] : {std::pair{cxGrid1DBTableView1, PopupMenuValves},
                               std::pair{cxGridDBTableView1, PopupMenuSeries}}) {
        view->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(view, &QWidget::customContextMenuRequested, this, [view, popup](const QPoint& At) {
            popup->popup(view->viewport()->mapToGlobal(At));
        });
    }
    auto* barFile = BarWindow->addToolBar(T(u"Datei"));
    barFile->setObjectName(QStringLiteral("Toolbar"));
    barFile->addActions(
        {ActionOpenDatabase, ActionSaveDataBase, ActionUndoMain, ActionFind, ActionMakerMode});
    auto* barValve = BarWindow->addToolBar(T(u"Ventil"));
    barValve->setObjectName(QStringLiteral("BarValve"));
    barValve->addActions({ActionNewValve, ActionEditValve, ActionDeleteValve});
    auto* barSeries = BarWindow->addToolBar(T(u"Baureihe"));
    barSeries->setObjectName(QStringLiteral("BarSeries"));
    barSeries->addActions({ActionNewSeries, ActionEditSeries, ActionDeleteSeries});
    connect(cxPageControl1, &QStackedWidget::currentChanged, this, [this, barValve, barSeries] {
        barValve->setVisible(ActivePage() == 0);
        barSeries->setVisible(ActivePage() == 1);
        PageChanged();
    });
    barSeries->setVisible(false);

    TimercxGridSeriesDblClick = new QTimer(this);
    TimercxGridSeriesDblClick->setObjectName(QStringLiteral("TimercxGridSeriesDblClick"));
    TimercxGridSeriesDblClick->setSingleShot(true);
    TimercxGridSeriesDblClick->setInterval(20);
    connect(TimercxGridSeriesDblClick, &QTimer::timeout, this, [this] { TimerSeriesDblClick(); });
}

void TFormValveDbEditor::CreateClones() {
    cdsManufacturerClone = new TClientDataSet(this);
    cdsManufacturerClone->SetName(QStringLiteral("cdsManufacturerClone"));
    cdsSeriesClone = new TYRKClientDataSet(this);
    cdsSeriesClone->SetName(QStringLiteral("cdsSeriesClone"));
    DeclareSeriesFields(cdsSeriesClone);
    cdsBaseClone = new TYRKClientDataSet(this);
    cdsBaseClone->SetName(QStringLiteral("cdsBaseClone"));
    DeclareValveFields(cdsBaseClone);
    SeriesTree = new TClientDataSet(this);
    SeriesTree->SetName(QStringLiteral("SeriesTree"));
    SeriesTree->FieldDefs().Add(QStringLiteral("SeriesID"), ftInteger);
    SeriesTree->FieldDefs().Add(QStringLiteral("SeriesName"), ftWideString, 30);
    SeriesTree->FieldDefs().Add(QStringLiteral("Parent"), ftWideString, 20);
    SeriesTree->FieldDefs().Add(QStringLiteral("ImageNr"), ftInteger);
    SeriesTree->CreateDataSet();
    SeriesTree->SetLogChanges(false);
    STClone = new TClientDataSet(this);
    STClone->SetName(QStringLiteral("STClone"));
}

void TFormValveDbEditor::DeclareValveFields(TClientDataSet* DataSet) {
    for (const char* name : {"DNText", "DNANSIText", "DN1Text", "DN1ANSIText", "MinPNText",
                             "PNText", "MinClassText", "ClassText", "TranslatedCharacteristic"})
        DataSet->AddCalcField(QString::fromLatin1(name), ftWideString, 60);
    DataSet->AddCalcField(QStringLiteral("CVSCalc"), ftFloat);
    for (const char* name :
         {"HasXtFunc", "HasZyFunc", "HasFl2Func", "HasFdFunc", "HasKcFunc", "HasF1Func",
          "HasF2Func", "HasG1Func", "HasG2Func", "HasGas", "HasLiq"})
        DataSet->AddCalcField(QString::fromLatin1(name), ftBoolean);
    DataSet->SetAutoCalcFields(false);
    DataSet->OnCalcFields = [this](TDataSet& D) { ValveCalcFields(D); };
}

void TFormValveDbEditor::DeclareSeriesFields(TClientDataSet* DataSet) {
    for (const char* name :
         {"StandardText", "TranslatedValveType", "VTDetailsText", "TranslatedFlowDirection",
          "KvorCvText", "ValveClassText", "GlobeClassText"})
        DataSet->AddCalcField(QString::fromLatin1(name), ftWideString, 80);
    DataSet->SetAutoCalcFields(false);
    DataSet->OnCalcFields = [this](TDataSet& D) { SeriesCalcFields(D); };
}

QString TFormValveDbEditor::CharacteristicName(int CharTypeId) {
    static const char16_t* const names[] = {
        u"Gleichprozentig", u"Linear",          u"Modifiziert",
        u"Auf/Zu",          u"Messwerte",       u"Messwerte (gl)",
        u"Messwerte (lin)", u"Messwerte (a/z)", u"Messwerte (mod.gl)"};
    if (CharTypeId < 1 || CharTypeId > 9) return QString();
    return T(names[CharTypeId - 1]);
}

QString TFormValveDbEditor::ValveTypeText(const QVariant& ValveTypeId) {
    static const char16_t* const names[] = {
        u"Hubventil - Durchgang", u"Drehstellventil", u"Stellklappe", u"Kugelhahn",
        u"Sonstige Ventile",      u"Gleitschieber",   u"Axialventil", u"Hubventil - Schraegsitz",
        u"Hubventil - Eckventil", u"Membranventil",   u"Kuekenhahn"};
    bool ok = false;
    const int id = ValveTypeId.toInt(&ok);
    // An unknown type reads as the third name, as the database always had it.
    if (!ok || id < 1 || id > 11) return T(names[2]);
    return T(names[id - 1]);
}

QVariant TFormValveDbEditor::CvsCalc(const QVariant& Cvs) {
    if (!Cvs.isValid() || Cvs.isNull()) return QVariant();
    return double(MathUtil::RoundSignificant(Extended(Cvs.toDouble()) * dmValveDB::cCvFactor, 6));
}

void TFormValveDbEditor::ValveCalcFields(TDataSet& D) {
    const auto set = [&D](const char* Name, const QVariant& V) {
        D.FieldByName(QString::fromLatin1(Name))->SetValue(V);
    };
    const auto curve = [&D](const char* Name) {
        TField* f = D.FindField(QString::fromLatin1(Name));
        return f && !f->IsNull() && f->AsInteger() > 0;
    };
    set("HasZyFunc", curve("ZYCurve"));
    set("HasXtFunc", curve("XTCurve"));
    set("HasFl2Func", curve("FL2Curve"));
    set("HasFdFunc", curve("FDCurve"));
    set("HasKcFunc", curve("KCCurve"));
    set("HasF1Func", curve("f1Curve"));
    set("HasF2Func", curve("f2Curve"));
    set("HasG1Func", curve("g1Curve"));
    set("HasG2Func", curve("g2Curve"));
    set("HasGas", curve("GasSoundCurve"));
    set("HasLiq", curve("LiqSoundCurve"));
    // Cv100 of a valve given by its Kvs alone is that Kvs in Cv.
    const QVariant cvs = D.FieldByName(QStringLiteral("Cvs"))->Value();
    set("CVSCalc", CvsCalc(cvs.isValid() && !cvs.isNull() ? cvs
                                                           : D.FieldByName(QStringLiteral("KVS"))->Value()));
    set("TranslatedCharacteristic",
        CharacteristicName(IntOr(D.FieldByName(QStringLiteral("CharTypeID")), 0)));
    const auto dn = [&](const char* Key, const char* Target, const char* AnsiTarget) {
        const QVariant id = D.FieldByName(QString::fromLatin1(Key))->Value();
        if (!id.isValid() || !fVDB->FOVDNTable->Active()) return;
        const QVariant names = fVDB->FOVDNTable->Lookup(QStringLiteral("NominalDiameterId"), id,
                                                        QStringLiteral("DNName;ANSIDNName"));
        const QVariantList l = names.toList();
        if (l.size() == 2) {
            set(Target, l[0]);
            set(AnsiTarget, l[1]);
        }
    };
    dn("NominalDiameterId", "DNText", "DNANSIText");
    dn("DNInlet", "DN1Text", "DN1ANSIText");
    const auto pn = [&](const char* Key, const char* Target) {
        const QVariant id = D.FieldByName(QString::fromLatin1(Key))->Value();
        if (!id.isValid() || !fVDB->FOVPNTable->Active()) return;
        set(Target, fVDB->FOVPNTable->Lookup(QStringLiteral("PressureClassID"), id,
                                             QStringLiteral("PNName")));
    };
    pn("PressureClassId", "PNText");
    pn("MinPressureClassID", "MinPNText");
    pn("ANSIclassID", "ClassText");
    pn("MinANSIClassID", "MinClassText");
}

void TFormValveDbEditor::SeriesCalcFields(TDataSet& D) {
    const auto set = [&D](const char* Name, const QVariant& V) {
        D.FieldByName(QString::fromLatin1(Name))->SetValue(V);
    };
    const auto entry = [](const QStringList& L, int Stored) {
        const int i = Stored - 1;
        return Rtl::Translate(L.value(i >= 0 && i <= 2 ? i : 2));
    };
    set("TranslatedFlowDirection",
        entry(fSLDirection, IntOr(D.FieldByName(QStringLiteral("FlowDirection")), 0)));
    set("KvorCvText", entry(fSLKvOrCV, IntOr(D.FieldByName(QStringLiteral("KvOrCv")), 0)));
    set("TranslatedValveType",
        ValveTypeText(D.FieldByName(QStringLiteral("ValveTypeId"))->Value()));
    const QVariant details = D.FieldByName(QStringLiteral("ValveTypeDetails"))->Value();
    set("VTDetailsText",
        details.isValid() ? TDataModuleVDB::GetValvetypeDetailName(details.toInt()) : QString());
    static const char16_t* const classes[] = {u"Standardventil", u"Hochleistungsventil",
                                              u"Mehrstufenventil",
                                              u"Mehrstufenventil (Hochleistung)", u"Spezialventil"};
    const int vc = IntOr(D.FieldByName(QStringLiteral("ValveClass")), 0);
    set("ValveClassText", vc >= 1 && vc <= 5 ? T(classes[vc - 1]) : QString());
    static const char16_t* const globes[] = {u"Oben spindelgefuehrt", u"Oben schaftgefuehrt",
                                             u"Oben und unten gefuehrt"};
    const int gc = IntOr(D.FieldByName(QStringLiteral("GlobeClass")), 0);
    set("GlobeClassText", gc >= 1 && gc <= 3 ? T(globes[gc - 1]) : QString());
    const QVariant std = D.FieldByName(QStringLiteral("StandardId"))->Value();
    if (std.isValid() && fVDB->FluvonStandard->Active())
        set("StandardText", fVDB->FluvonStandard->Lookup(QStringLiteral("StandardId"), std,
                                                         QStringLiteral("StandardName")));
}

void TFormValveDbEditor::SetUpValveColumns() {
    static const char* const fields[] = {"Flag",         "Valid",
                                         "DNText",       "DNANSIText",
                                         "DN1Text",      "DN1ANSIText",
                                         "MinPNText",    "PNText",
                                         "MinClassText", "ClassText",
                                         "KVS",          "CVSCalc",
                                         "SEAT",         "TranslatedCharacteristic",
                                         "XT75",         "HasXtFunc",
                                         "Z75",          "HasZyFunc",
                                         "FLSQUARE75",   "HasFl2Func",
                                         "VFD100",       "HasFdFunc",
                                         "KC75",         "HasKcFunc",
                                         "HasF1Func",    "HasF2Func",
                                         "HasG1Func",    "HasG2Func",
                                         "HasGas",       "HasLiq",
                                         "Stroke",       "Strut",
                                         "Snd_dn",       "DeadAngle",
                                         "vLowNoise",    "vAntiCav",
                                         "Modified",     "Ref1",
                                         "Ref2"};
    static const std::pair<const char*, const char16_t*> labels[] = {
        {"DNText", u"DN"},
        {"DNANSIText", u"DN"},
        {"DN1Text", u"DN1"},
        {"DN1ANSIText", u"DN1"},
        {"PNText", u"PN"},
        {"MinPNText", u"Min. PN"},
        {"ClassText", u"Class"},
        {"MinClassText", u"Min. Class"},
        {"KVS", u"Kvs"},
        {"CVSCalc", u"Cv100"},
        {"SEAT", u"Sitz"},
        {"TranslatedCharacteristic", u"Kennlinie"},
        {"XT75", u"xT 75%"},
        {"HasXtFunc", u"xT Funktion"},
        {"Z75", u"xFz 75%"},
        {"HasZyFunc", u"xFz Funktion"},
        {"FLSQUARE75", u"FL² 75%"},
        {"HasFl2Func", u"FL² Funktion"},
        {"VFD100", u"Fd 100%"},
        {"HasFdFunc", u"Fd Funktion"},
        {"KC75", u"Kc 75%"},
        {"HasKcFunc", u"Kc Funktion"},
        {"HasF1Func", u"f1 Funktion"},
        {"HasF2Func", u"f2 Funktion"},
        {"HasG1Func", u"g1 Funktion"},
        {"HasG2Func", u"g2 Funktion"},
        {"HasGas", u"Gas"},
        {"HasLiq", u"Fluessig"},
        {"Stroke", u"Hub"},
        {"Strut", u"Spindel"},
        {"DeadAngle", u"Tot-Winkel"},
        {"Snd_dn", u"Zus. Bezeichnung"},
        {"vLowNoise", u"Low Noise"},
        {"vAntiCav", u"Anti-Cav"},
        {"Modified", u"Geaendert"}};
    for (const char* f : fields) {
        const int c = ValveGridModel->AddColumn(QString::fromLatin1(f));
        for (const auto& [name, label] : labels)
            if (qstrcmp(name, f) == 0) ValveGridModel->SetColumnCaption(c, T(label));
    }
    ValveGridModel->SetKeyFieldNames(QStringLiteral("VALVEID"));
}

void TFormValveDbEditor::SetUpSeriesColumns() {
    static const std::pair<const char*, const char16_t*> columns[] = {
        {"SeriesName", u"Baureihe"},
        {"StandardText", u"Standard"},
        {"TranslatedValveType", u"Ventiltyp"},
        {"VTDetailsText", u"Drosseltyp"},
        {"TranslatedFlowDirection", u"Anstroemung"},
        {"KvorCvText", u"Kv oder Cv"},
        {"LowNoise", u"Low Noise"},
        {"AntiCav", u"Anti-Cav"},
        {"ValveClassText", u"Ventilklasse"},
        {"GlobeClassText", u"Ausfuehrung"},
        {"EnglishDescription", u"Description"},
        {"GermanDescription", u"Beschreibung"},
        {"EnglishLink", u"Link"},
        {"GermanLink", u"Link"},
        {"SortCategory", u"SortCategory"}};
    for (const auto& [name, label] : columns) {
        const int c = SeriesGridModel->AddColumn(QString::fromLatin1(name));
        SeriesGridModel->SetColumnCaption(c, T(label));
    }
    SeriesGridModel->SetKeyFieldNames(QStringLiteral("SeriesID"));
}

int TFormValveDbEditor::ActivePage() const {
    return cxPageControl1->currentIndex();
}

void TFormValveDbEditor::SetActivePage(int Page) {
    cxPageControl1->setCurrentIndex(Page);
}

int TFormValveDbEditor::MenuStyle() const {
    return int(dxBarManager->Style());
}

void TFormValveDbEditor::SetMenuStyle(int Value) {
    dxBarManager->SetStyle(Value >= 0 && Value <= int(bmsUseLookAndFeel) ? TdxBarManagerStyle(Value)
                                                                         : TdxBarManagerStyle(2));
}

// ---- Settings ----

void TFormValveDbEditor::ReadSettings() {
    fActionSeriesDoubleClick = RegReadInt(cSection, QStringLiteral("ActionSeriesDoubleClick"), 0);
    SetCharCoeffs(RegReadBool(cSection, QStringLiteral("CharCoeffs"), false));
    fLogMinDiffCv = ReadNumberText(QStringLiteral("LogMinDiffCv"), QStringLiteral("2"));
    fLogMinDiffCurve = ReadNumberText(QStringLiteral("LogMinDiffCurve"), QStringLiteral("2.5"));
    fLogMinDiffFactor = ReadNumberText(QStringLiteral("LogMinDiffFactor"), QStringLiteral("10"));
}

void TFormValveDbEditor::WriteSettings() {
    RegWriteInt(cSection, QStringLiteral("ActionSeriesDoubleClick"), fActionSeriesDoubleClick);
    RegWriteBool(cSection, QStringLiteral("CharCoeffs"), fCharCoeffs);
    try {
        // With a decimal point whatever the locale.
        const auto text = [](const QString& V) {
            return QString::number(QString(V).replace(u',', u'.').toDouble(), 'g', 15);
        };
        RegWriteStr(cSection, QStringLiteral("LogMinDiffCv"), text(fLogMinDiffCv));
        RegWriteStr(cSection, QStringLiteral("LogMinDiffCurve"), text(fLogMinDiffCurve));
        RegWriteStr(cSection, QStringLiteral("LogMinDiffFactor"), text(fLogMinDiffFactor));
    } catch (...) {
    }
}

// ---- Entry points ----

void TFormValveDbEditor::FormFluvonCreate() {
    TFormDbEditor::FormFluvonCreate();
}

void TFormValveDbEditor::SetDataBasePath(const QString& Value) {
    if (Value != fDatabasePath) fDatabasePath = Value;
}

void TFormValveDbEditor::Initialize(const QString& DBPath, bool /*Automerge*/) {
    SetDataBasePath(DBPath.isEmpty() || DBPath.endsWith(u'/') ? DBPath : DBPath + u'/');
    fCdsReadOnly = false;
    ReloadDatabase(true);
    for (QAction* a : {ActionOpenDatabase, ActionSaveDataBaseAs, ActionDBMode})
        a->setEnabled(true);
    UpdateSaveStateAndCaption();
    // The material database from its own folder, never with a dialog.
    try {
        QString matPath;
        bool switched = false;
        DMMatDB::DataModuleMatDB()->LoadDatabaseCheckDef(matPath, switched, true);
    } catch (const std::exception&) {
        // the valve database works without it
    }
    const bool sql = UMainOptions::MainOptions()->UseSQLDB();
    ActionDBMode->setVisible(sql);
    ActionRefresh->setVisible(sql);
    for (QAction* a : {ActionMergeDB, ActionImportDB, ActionImportModifiedDB,
                       ActionImportSpreadSheet, ActionDBToExcel, ActionExportDB})
        a->setEnabled(true);
    FChangingDBMode = false;
    UpdateLogPathAndDBMode();
}

// ---- Loading ----

bool TFormValveDbEditor::ReloadDatabase(bool UseGivenFolder) {
    ValveGridModel->SetDataSet(nullptr);
    SeriesGridModel->SetDataSet(nullptr);
    for (TClientDataSet* c : {cdsManufacturerClone, static_cast<TClientDataSet*>(cdsSeriesClone),
                              static_cast<TClientDataSet*>(cdsBaseClone)})
        c->Close();
    QString path = fDatabasePath;
    bool readOnly = fCdsReadOnly;
    bool loaded = false;
    try {
        loaded =
            fVDB->LoadValveDatabase(path, readOnly, UseGivenFolder, false,
                                    ValveDbEditorConversion::ConvertOldFormatDatabase, true, false);
    } catch (const std::exception&) {
        loaded = false;
    }
    if (loaded) {
        fDatabasePath = path;
        fCdsReadOnly = readOnly;
    }
    if (!loaded && !fVDB->CDSFuncs()->LoadSuccessful()) fVDB->CDSFuncs()->SetIsCheckedOut(false);
    BindClones();
    ValveGridModel->SetDataSet(cdsBaseClone);
    SeriesGridModel->SetDataSet(cdsSeriesClone);
    SetDBChanged(false);
    fCdsCloned = true;
    SelectLastUsedSeries();
    BuildSeriesTree();
    fDoChangeView = true;
    TreeMoved();
    SeriesChange();
    ValveDataChange();
    UpdateSaveStateAndCaption();
    UpdateLogPathAndDBMode();
    return loaded;
}

void TFormValveDbEditor::BindClones() {
    cdsManufacturerClone->CloneCursor(fVDB->FOVManufacturer, true);
    cdsManufacturerClone->SetIndexFieldNames(QStringLiteral("ManufacturerName"));
    cdsSeriesClone->CloneCursor(fVDB->FOVSeries, true);
    cdsSeriesClone->SetIndexFieldNames(QStringLiteral("SeriesName"));
    cdsBaseClone->CloneCursor(fVDB->FOVBase, true);
    cdsBaseClone->SetIndexFieldNames(QStringLiteral("DNValue;kvs;Cvs;Characteristic;Snd_dn"));
    fManId = fSerId = -2;
    cdsSeriesClone->SetFilter(QStringLiteral("ManufacturerId = -1"));
    cdsSeriesClone->SetFiltered(true);
    cdsBaseClone->SetFilter(QStringLiteral("SeriesID = -1"));
    cdsBaseClone->SetFiltered(true);
}

void TFormValveDbEditor::SelectLastUsedSeries() {
    SelectManufacturer(-1);
    QString man, ser;
    try {
        bool found = false;
        man = MainSettingsManager().ReadString(rkFileDialog, ofCVManufacturer, QString(), found,
                                               rrmOnlyUser);
        ser = MainSettingsManager().ReadString(rkFileDialog, ofCVSeries, QString(), found,
                                               rrmOnlyUser);
    } catch (const std::exception&) {
        man.clear();
    }
    if (man.isEmpty()) return;
    if (!cdsManufacturerClone->Locate(QStringLiteral("ManufacturerName"), man, {loCaseInsensitive}))
        return;
    SelectManufacturer(
        cdsManufacturerClone->FieldByName(QStringLiteral("ManufacturerID"))->AsInteger());
    if (!ser.isEmpty() &&
        cdsSeriesClone->Locate(QStringLiteral("SeriesName"), ser, {loCaseInsensitive}))
        SelectSeries(cdsSeriesClone->FieldByName(QStringLiteral("SeriesID"))->AsInteger());
}

void TFormValveDbEditor::RememberSelection() {
    fActManID = fManId;
    fActSerID = fSerId;
}

void TFormValveDbEditor::RestoreSelection() {
    const int ser = fActSerID;
    fManId = -2;
    fSerId = -2;
    SelectManufacturer(fActManID);
    SelectSeries(ser);
    QString man, series;
    if (cdsManufacturerClone->Active() &&
        cdsManufacturerClone->Locate(QStringLiteral("ManufacturerID"), fActManID))
        man = cdsManufacturerClone->FieldByName(QStringLiteral("ManufacturerName"))->AsString();
    if (cdsSeriesClone->Active() && !cdsSeriesClone->IsEmpty())
        series = cdsSeriesClone->FieldByName(QStringLiteral("SeriesName"))->AsString();
    LocateTreeRow(man, series);
}

// ---- Selection ----

void TFormValveDbEditor::SelectManufacturer(int Id) {
    if (Id == fManId) return;
    ManufacturerIdChanged(Id);
}

void TFormValveDbEditor::SelectSeries(int Id) {
    if (Id == fSerId) return;
    if (cdsSeriesClone->Active() && Id >= 0) cdsSeriesClone->Locate(QStringLiteral("SeriesID"), Id);
    SeriesIdChanged(Id);
    SeriesChange();
}

void TFormValveDbEditor::ManufacturerIdChanged(int Id) {
    if (fDelProt || !cdsSeriesClone->Active()) return;
    fManId = Id;
    QString filter = QStringLiteral("ManufacturerId = %1").arg(Id);
    if (!ParKelvo())
        filter += QStringLiteral(" and ((SortCategory >= 0) or (SortCategory = NULL))");
    cdsSeriesClone->SetFilter(filter);
    cdsSeriesClone->SetFiltered(true);
    SeriesIdChanged(cdsSeriesClone->IsEmpty()
                        ? -1
                        : cdsSeriesClone->FieldByName(QStringLiteral("SeriesID"))->AsInteger());
    SeriesChange();
    UpdateManufacturerActions();
}

void TFormValveDbEditor::SeriesIdChanged(int Id) {
    if (!cdsBaseClone->Active()) return;
    fSerId = Id;
    cdsBaseClone->SetFilter(QStringLiteral("SeriesID = %1").arg(Id));
    cdsBaseClone->SetFiltered(true);
    UpdateColumnVisibility();
    ValveDataChange();
}

void TFormValveDbEditor::SeriesChange() {
    if (!cdsSeriesClone->Active()) return;
    const bool has = !cdsSeriesClone->IsEmpty();
    if (fVDB->FOVCurve->Active()) {
        if (has) {
            fVDB->FOVCurve->SetFilter(
                QStringLiteral("(SeriesID < 0) or (SeriesId = %1)")
                    .arg(cdsSeriesClone->FieldByName(QStringLiteral("SeriesID"))->AsInteger()));
            fVDB->FOVCurve->SetFiltered(true);
        } else {
            fVDB->FOVCurve->SetFiltered(false);
        }
    }
    UpdateSeriesActions();
    SetStatusText(StatusBar, 0, Rtl::Format(T(u"Baureihen: %d"), {cdsSeriesClone->RecordCount()}));
    SetKvCvIndex(has ? IntOr(cdsSeriesClone->FieldByName(QStringLiteral("KvOrCv")), 0) - 1 : 2);
    SetDirectionIndex(
        has ? IntOr(cdsSeriesClone->FieldByName(QStringLiteral("FlowDirection")), 0) - 1 : 2);
    QString man;
    if (fManId >= 0) {
        const QVariant v = cdsManufacturerClone->Lookup(QStringLiteral("ManufacturerID"), fManId,
                                                        QStringLiteral("ManufacturerName"));
        man = v.toString();
    }
    SetStatusText(StatusBarData, fiMan, man);
    const auto text = [this, has](const char* Name) {
        return has ? cdsSeriesClone->FieldByName(QString::fromLatin1(Name))->AsString() : QString();
    };
    SetStatusText(StatusBarData, fiSer, text("SeriesName"));
    SetStatusText(StatusBarData, fiStd, text("StandardText"));
    SetStatusText(StatusBarData, fiVT, text("TranslatedValveType"));
    SetStatusText(StatusBarData, fiVTD, text("VTDetailsText"));
    UpdateColumnVisibility();
    SelectGridRow(cxGridDBTableView1, cdsSeriesClone);
}

void TFormValveDbEditor::SetKvCvIndex(int Index) {
    fkvCVIndex = Index >= 0 && Index <= 2 ? Index : 2;
    cxGrid1DBTableView1->setColumnHidden(10, !(fkvCVIndex == 0 || fkvCVIndex == 2));
    cxGrid1DBTableView1->setColumnHidden(11, !(fkvCVIndex == 1 || fkvCVIndex == 2));
    SetStatusText(StatusBarData, fiKvCv, Rtl::Translate(fSLKvOrCV.value(fkvCVIndex)));
}

void TFormValveDbEditor::SetDirectionIndex(int Index) {
    FDirectionIndex = Index >= 0 && Index <= 2 ? Index : 2;
    SetStatusText(StatusBarData, fiDir, Rtl::Translate(fSLDirection.value(FDirectionIndex)));
}

void TFormValveDbEditor::ValveDataChange() {
    if (cdsBaseClone->Active() && ActivePage() == 0)
        SetStatusText(StatusBar, 1, Rtl::Format(T(u"Ventile: %d"), {cdsBaseClone->RecordCount()}));
    UpdateValveActions();
    SelectGridRow(cxGrid1DBTableView1, cdsBaseClone);
}

void TFormValveDbEditor::PageChanged() {
    if (ActivePage() == 0)
        ValveDataChange();
    else
        SetStatusText(StatusBar, 1, QString());
    UpdateValveActions();
    UpdateColumnVisibility();
}

void TFormValveDbEditor::UpdateManufacturerActions() {
    const bool any = cdsManufacturerClone->Active() && !cdsManufacturerClone->IsEmpty();
    for (QAction* a : {ActionDeleteManufacturer, ActionEditManufacturer, ActionNewSeries,
                       ActionClearRefNosManufacturer})
        a->setEnabled(any);
}

void TFormValveDbEditor::UpdateSeriesActions() {
    const bool shows = cdsSeriesClone->Active() && !cdsSeriesClone->IsEmpty();
    const bool open =
        shows &&
        (ParKelvo() || IntOr(cdsSeriesClone->FieldByName(QStringLiteral("SortCategory")), 0) >= 0);
    ActionEditSeries->setEnabled(open);
    ActionNewValve->setEnabled(open);
    ActionDeleteSeries->setEnabled(shows);
    ActionExportManufacturerToExcel->setEnabled(shows);
    ActionExportSeriesToExcel->setEnabled(open);
    ActionDeleteAllValvesOfSeries->setEnabled(open);
    ActionClearRefNosSeries->setEnabled(open);
    UpdateFisherCurveActions();
}

void TFormValveDbEditor::UpdateValveActions() {
    const bool shows = cdsBaseClone->Active() && !cdsBaseClone->IsEmpty();
    const bool page = ActivePage() == 0;
    ActionEditValve->setEnabled(shows && page);
    ActionDeleteValve->setEnabled(shows && page);
    ActionCopyValve->setEnabled(shows && page);
    ActionValveCurves->setEnabled(shows && page);
    ActionClearRefNosValve->setEnabled(shows && page);
    ActionFisherDb->setEnabled(shows && page);
    UpdateFisherCurveActions();
}

void TFormValveDbEditor::UpdateColumnVisibility() {
    if (!cdsBaseClone->Active() || !cdsSeriesClone->Active()) return;
    // Valve page.
    QTableView* v = cxGrid1DBTableView1;
    const auto column = [this](const char* Name) {
        for (int c = 0; c < ValveGridModel->ColumnCount(); ++c)
            if (ValveGridModel->ColumnFieldName(c).compare(QString::fromLatin1(Name),
                                                           Qt::CaseInsensitive) == 0)
                return c;
        return -1;
    };
    for (const char* hidden :
         {"Flag",   "Valid",     "MinPNText",  "MinClassText", "XT75",      "HasXtFunc",
          "Z75",    "HasZyFunc", "FLSQUARE75", "HasFl2Func",   "VFD100",    "HasFdFunc",
          "KC75",   "HasKcFunc", "HasF1Func",  "HasF2Func",    "HasG1Func", "HasG2Func",
          "HasGas", "HasLiq",    "Stroke",     "Strut",        "DeadAngle"})
        v->setColumnHidden(column(hidden), true);
    bool inlet = false, snd = false, seat = false, pn = false, ansi = false;
    const TBookmark mark = cdsBaseClone->GetBookmark();
    cdsBaseClone->DisableControls();
    for (cdsBaseClone->First(); !cdsBaseClone->Eof(); cdsBaseClone->Next()) {
        inlet = inlet || IntOr(cdsBaseClone->FieldByName(QStringLiteral("DNInlet")), 0) != 0;
        snd = snd || !cdsBaseClone->FieldByName(QStringLiteral("SND_DN"))->AsString().isEmpty();
        const TField* s = cdsBaseClone->FieldByName(QStringLiteral("SEAT"));
        seat = seat || (!s->IsNull() && s->AsFloat() != 0);
        pn = pn || IntOr(cdsBaseClone->FieldByName(QStringLiteral("PressureClassId")), 0) != 0;
        ansi = ansi || IntOr(cdsBaseClone->FieldByName(QStringLiteral("ANSIclassID")), 0) != 0;
    }
    if (!mark.IsNull() && cdsBaseClone->BookmarkValid(mark)) cdsBaseClone->GotoBookmark(mark);
    cdsBaseClone->EnableControls();
    const int standard = cdsSeriesClone->IsEmpty()
                             ? -1
                             : IntOr(cdsSeriesClone->FieldByName(QStringLiteral("StandardId")), -1);
    const int dn = column("DNText"), dnAnsi = column("DNANSIText");
    const int dn1 = column("DN1Text"), dn1Ansi = column("DN1ANSIText");
    const QString label = inlet ? T(u"DN2") : T(u"DN");
    ValveGridModel->SetColumnCaption(dn, label);
    ValveGridModel->SetColumnCaption(dnAnsi, label);
    if (inlet) {
        v->setColumnHidden(dn, standard == 2);
        v->setColumnHidden(dnAnsi, standard != 2);
        v->setColumnHidden(dn1, v->isColumnHidden(dn));
        v->setColumnHidden(dn1Ansi, v->isColumnHidden(dnAnsi));
    } else {
        v->setColumnHidden(dn, standard == 2);
        v->setColumnHidden(dnAnsi, standard == 1);
        v->setColumnHidden(dn1, true);
        v->setColumnHidden(dn1Ansi, true);
    }
    v->setColumnHidden(column("Snd_dn"), !snd);
    v->setColumnHidden(column("SEAT"), !seat);
    v->setColumnHidden(column("PNText"), !pn);
    v->setColumnHidden(column("ClassText"), !ansi);
    v->setColumnHidden(10, !(fkvCVIndex == 0 || fkvCVIndex == 2));
    v->setColumnHidden(11, !(fkvCVIndex == 1 || fkvCVIndex == 2));

    // Series page.
    QTableView* s = cxGridDBTableView1;
    bool valveClass = false, globeClass = false, sort = false;
    const TBookmark smark = cdsSeriesClone->GetBookmark();
    cdsSeriesClone->DisableControls();
    for (cdsSeriesClone->First(); !cdsSeriesClone->Eof(); cdsSeriesClone->Next()) {
        valveClass =
            valveClass || IntOr(cdsSeriesClone->FieldByName(QStringLiteral("ValveClass")), 0) != 0;
        globeClass =
            globeClass || IntOr(cdsSeriesClone->FieldByName(QStringLiteral("GlobeClass")), 0) != 0;
        sort = sort || IntOr(cdsSeriesClone->FieldByName(QStringLiteral("SortCategory")), 0) != 0;
    }
    if (!smark.IsNull() && cdsSeriesClone->BookmarkValid(smark))
        cdsSeriesClone->GotoBookmark(smark);
    cdsSeriesClone->EnableControls();
    s->setColumnHidden(8, !valveClass);
    s->setColumnHidden(9, !globeClass);
    for (int c = 10; c <= 13; ++c)
        s->setColumnHidden(c, true);
    s->setColumnHidden(14, !(ParKelvo() && sort));
}

void TFormValveDbEditor::SetParKelvo(bool Value) {
    const int series = fSerId;
    int valve = -1;
    if (cdsBaseClone->Active() && !cdsBaseClone->IsEmpty())
        valve = IntOr(cdsBaseClone->FieldByName(QStringLiteral("VALVEID")), -1);
    TFormDbEditor::SetParKelvo(Value);
    const bool on = ParKelvo();
    if (ActionMakerMode->isChecked() != on) {
        const QSignalBlocker block(ActionMakerMode);
        ActionMakerMode->setChecked(on);
    }
    ShowMakerCommands(on);
    if (!DMValves::DataModuleValves()) DMValves::Create();
    DMValves::DataModuleValves()->SetParKelvo(on);
    if (!cdsSeriesClone || !cdsSeriesClone->Active()) return;
    // The series of the current manufacturer filtered anew; series and valve
    // stay where they still are in their views.
    const int man = fManId;
    BuildSeriesTree();
    fManId = fSerId = -2;
    SelectManufacturer(man);
    if (series >= 0 && cdsSeriesClone->Locate(QStringLiteral("SeriesID"), series)) {
        SelectSeries(series);
        if (valve >= 0) cdsBaseClone->Locate(QStringLiteral("VALVEID"), valve);
        ValveDataChange();
    }
    LocateTreeRow(CurrentManufacturerName(), CurrentSeriesName());
    UpdateManufacturerActions();
    UpdateSeriesActions();
    UpdateValveActions();
    UpdateColumnVisibility();
    cxGridDBTableView1->viewport()->update();
}

// ---- Tree ----

void TFormValveDbEditor::BuildSeriesTree() {
    fTreeBuilding = true;
    SeriesTree->EmptyDataSet();
    TreeModel->removeRows(0, TreeModel->rowCount());
    if (!cdsSeriesClone->Active() || !cdsManufacturerClone->Active()) {
        fTreeBuilding = false;
        return;
    }
    TClientDataSet series;
    series.CloneCursor(fVDB->FOVSeries, true);
    series.SetIndexFieldNames(QStringLiteral("SeriesName"));
    int maxId = 1;
    struct TRow {
        int Id;
        QString Name;
    };
    QHash<int, std::vector<TRow>> byMan;
    for (series.First(); !series.Eof(); series.Next()) {
        try {
            const int man = IntOr(series.FieldByName(QStringLiteral("ManufacturerID")), -1);
            const int sort = IntOr(series.FieldByName(QStringLiteral("SortCategory")), 0);
            if (!ParKelvo() && sort < 0) continue;
            const QVariant name = cdsManufacturerClone->Lookup(
                QStringLiteral("ManufacturerID"), man, QStringLiteral("ManufacturerName"));
            if (!name.isValid()) continue;
            const int id = series.FieldByName(QStringLiteral("SeriesID"))->AsInteger();
            byMan[man].push_back(
                {id, series.FieldByName(QStringLiteral("SeriesName"))->AsString()});
            maxId = std::max(maxId, id);
        } catch (const std::exception&) {
            // that row only
        }
    }
    const TBookmark mark = cdsManufacturerClone->GetBookmark();
    cdsManufacturerClone->DisableControls();
    int next = maxId;
    QSet<QString> done;
    for (cdsManufacturerClone->First(); !cdsManufacturerClone->Eof();
         cdsManufacturerClone->Next()) {
        try {
            const QString name =
                cdsManufacturerClone->FieldByName(QStringLiteral("ManufacturerName"))->AsString();
            const int man =
                cdsManufacturerClone->FieldByName(QStringLiteral("ManufacturerID"))->AsInteger();
            if (done.contains(name.toUpper())) continue;
            done.insert(name.toUpper());
            const int key = ++next;
            SeriesTree->Append();
            SeriesTree->FieldByName(QStringLiteral("SeriesID"))->SetAsInteger(key);
            SeriesTree->FieldByName(QStringLiteral("SeriesName"))->SetAsString(name);
            SeriesTree->FieldByName(QStringLiteral("ImageNr"))->SetAsInteger(1);
            SeriesTree->Post();
            auto* item = new QStandardItem(name);
            item->setData(key, cKeyRole);
            item->setData(1, cImageRole);
            item->setEditable(false);
            // Every manufacturer of that name collects the series.
            for (cdsManufacturerClone->First(); !cdsManufacturerClone->Eof();
                 cdsManufacturerClone->Next()) {
                if (!SameName(cdsManufacturerClone->FieldByName(QStringLiteral("ManufacturerName"))
                                  ->AsString(),
                              name))
                    continue;
                const int other =
                    cdsManufacturerClone->FieldByName(QStringLiteral("ManufacturerID"))
                        ->AsInteger();
                for (const TRow& r : byMan.value(other)) {
                    SeriesTree->Append();
                    SeriesTree->FieldByName(QStringLiteral("SeriesID"))->SetAsInteger(r.Id);
                    SeriesTree->FieldByName(QStringLiteral("SeriesName"))->SetAsString(r.Name);
                    SeriesTree->FieldByName(QStringLiteral("Parent"))
                        ->SetAsString(QString::number(key));
                    SeriesTree->FieldByName(QStringLiteral("ImageNr"))->SetAsInteger(0);
                    SeriesTree->Post();
                    auto* child = new QStandardItem(r.Name);
                    child->setData(r.Id, cKeyRole);
                    child->setData(0, cImageRole);
                    child->setEditable(false);
                    item->appendRow(child);
                }
            }
            cdsManufacturerClone->Locate(QStringLiteral("ManufacturerID"), man);
            TreeModel->appendRow(item);
        } catch (const std::exception&) {
            if (SeriesTree->State() != dsBrowse) SeriesTree->Cancel();
        }
    }
    if (!mark.IsNull() && cdsManufacturerClone->BookmarkValid(mark))
        cdsManufacturerClone->GotoBookmark(mark);
    cdsManufacturerClone->EnableControls();
    STClone->CloneCursor(SeriesTree, true);
    fTreeBuilding = false;
    QString man, ser;
    if (fManId >= 0)
        man = cdsManufacturerClone
                  ->Lookup(QStringLiteral("ManufacturerID"), fManId,
                           QStringLiteral("ManufacturerName"))
                  .toString();
    if (!cdsSeriesClone->IsEmpty())
        ser = cdsSeriesClone->FieldByName(QStringLiteral("SeriesName"))->AsString();
    LocateTreeRow(man, ser);
}

bool TFormValveDbEditor::LocateTreeRow(const QString& Manufacturer, const QString& Series) {
    for (int r = 0; r < TreeModel->rowCount(); ++r) {
        QStandardItem* m = TreeModel->item(r);
        if (!SameName(m->text(), Manufacturer)) continue;
        QModelIndex target = m->index();
        for (int c = 0; c < m->rowCount(); ++c)
            if (!Series.isEmpty() && m->child(c)->text() == Series) target = m->child(c)->index();
        const bool old = fTreeBuilding;
        fTreeBuilding = true;
        cxDBTreeList1->setCurrentIndex(target);
        cxDBTreeList1->scrollTo(target);
        fTreeBuilding = old;
        fTreeMan = m->text();
        return true;
    }
    return false;
}

void TFormValveDbEditor::TreeMoved() {
    const QModelIndex current = cxDBTreeList1->currentIndex();
    if (!current.isValid()) return;
    const bool seriesRow = current.parent().isValid();
    const QModelIndex manRow = seriesRow ? current.parent() : current;
    const QString man = manRow.data().toString();
    if (cdsManufacturerClone->Locate(QStringLiteral("ManufacturerName"), man)) {
        fTreeMan = man;
        SelectManufacturer(
            cdsManufacturerClone->FieldByName(QStringLiteral("ManufacturerID"))->AsInteger());
        if (seriesRow) SelectSeries(current.data(cKeyRole).toInt());
    }
    if (fDoChangeView) {
        SetActivePage(seriesRow ? 0 : 1);
        fDoChangeView = false;
    }
}

void TFormValveDbEditor::TreeClicked(const QModelIndex& Index) {
    SetActivePage(Index.parent().isValid() ? 0 : 1);
}

QModelIndex TFormValveDbEditor::TreeIndexOfKey(int Key) const {
    const QModelIndexList hits = TreeModel->match(TreeModel->index(0, 0), cKeyRole, Key, 1,
                                                  Qt::MatchExactly | Qt::MatchRecursive);
    return hits.isEmpty() ? QModelIndex() : hits.first();
}

// ---- Grid cursors ----

void TFormValveDbEditor::SyncGridCursor(QTableView* View, TClientDataSet* DataSet) {
    const QModelIndex i = View->currentIndex();
    if (!i.isValid() || !DataSet->Active()) return;
    if (DataSet->RecNo() != i.row() + 1) DataSet->SetRecNo(i.row() + 1);
    if (DataSet == cdsSeriesClone) {
        SeriesIdChanged(DataSet->FieldByName(QStringLiteral("SeriesID"))->AsInteger());
        SeriesChange();
    } else {
        UpdateValveActions();
    }
}

void TFormValveDbEditor::SelectGridRow(QTableView* View, TClientDataSet* DataSet) {
    if (!DataSet->Active() || DataSet->IsEmpty()) return;
    const int row = DataSet->RecNo() - 1;
    if (row < 0) return;
    if (View->currentIndex().row() == row) return;
    const QSignalBlocker block(View->selectionModel());
    View->setCurrentIndex(View->model()->index(row, 0));
    View->selectRow(row);
}

// ---- Status bars ----

void TFormValveDbEditor::SetStatusText(TYRKdxStatusBar* Bar, int Panel, const QString& Text) {
    if (!Bar || !Bar->Panels(Panel)) return;
    Bar->Panels(Panel)->SetText(Text);
    FitStatusPanels(Bar);
}

void TFormValveDbEditor::FitStatusPanels(TYRKdxStatusBar* Bar) {
    const QFontMetrics fm(Bar->font());
    for (int i = 0; i < Bar->PanelCount(); ++i) {
        TYRKStatusPanel* p = Bar->Panels(i);
        p->SetWidth(std::max(40, fm.horizontalAdvance(p->Text()) + fm.averageCharWidth() * 3));
    }
    Bar->update();
}

// ---- Save state ----

void TFormValveDbEditor::UpdateSaveStateAndCaption() {
    const bool changes = fDBChanged || fVDB->CDSFuncs()->HasChanges();
    ActionSaveDataBase->setEnabled(changes && !fCdsReadOnly && fVDB->CDSFuncs()->LoadSuccessful());
    setWindowTitle(T(u"Fluvon Stellventildatenbank"));
    SetStatusText(StatusBar, 2, fCdsReadOnly ? T(u" [nur lesen]").trimmed() : QString());
}

void TFormValveDbEditor::UpdateLogPathAndDBMode() {
    fVDB->DBFuncs()->ShowDBMode(ActionDBMode, ActionRefresh, StatusBar->Panels(3),
                                StatusBar->Panels(4), fDatabasePath);
    // The SQL server mode is offered only where the options say so.
    const bool sql = UMainOptions::MainOptions()->UseSQLDB();
    ActionDBMode->setVisible(sql);
    ActionRefresh->setVisible(sql);
    FitStatusPanels(StatusBar);
    // The log lives in the database folder.
    SetSaveLogPath(fDatabasePath);
}

void TFormValveDbEditor::SetDBChanged(bool Value) {
    fDBChanged = Value;
    ActionUndoMain->setEnabled(Value);
    if (!Value) {
        fVDB->CDSFuncs()->ClearSavePoints();
        fUndoRebuild.clear();
        ActionUndoMain->setToolTip(T(u"Letzte Aenderung rueckgaengig machen"));
    }
    UpdateSaveStateAndCaption();
}

// ---- File commands ----

bool TFormValveDbEditor::QuerySaveChanges() {
    if (!fDBChanged) return true;
    const TModalResult answer =
        YRKComCtrls::YRKMessageDlg(T(u"Aenderungen in der Ventildatenbank sichern?"),
                                   mtConfirmation, {mbYes, mbNo, mbCancel}, 0);
    if (answer == mrCancel || answer == mrNone) return false;
    if (answer == mrNo) return true;
    const bool checkedOut = fVDB->CDSFuncs()->IsCheckedOut();
    QString path = fDatabasePath;
    const bool saved =
        fVDB->SaveValveDatabase(path, fVDB->CDSFuncs()->LoadSuccessful(), ParKelvo(), true, false);
    if (saved) {
        fDatabasePath = path;
        fCdsReadOnly = false;
    } else {
        fVDB->CDSFuncs()->SetIsCheckedOut(checkedOut);
    }
    SetDBChanged(!saved);
    return saved;
}

void TFormValveDbEditor::ActionOpenDatabaseExecute() {
    if (!QuerySaveChanges()) return;
    RememberSelection();
    if (!ReloadDatabase(false)) RestoreSelection();
    UpdateLogPathAndDBMode();
}

void TFormValveDbEditor::ActionSaveDataBaseExecute() {
    const bool checkedOut = fVDB->CDSFuncs()->IsCheckedOut();
    QString path = fDatabasePath;
    const bool saved = fVDB->SaveValveDatabase(path, true, ParKelvo(), true, false);
    if (saved) {
        SetDataBasePath(path);
        fCdsReadOnly = false;
        SetDBChanged(false);
    } else {
        // The usual cause is a lock another user holds: work on read-only.
        if (!fVDB->DBFuncs()->DBMode()) fCdsReadOnly = true;
        fVDB->CDSFuncs()->SetIsCheckedOut(checkedOut);
    }
    UpdateSaveStateAndCaption();
    UpdateLogPathAndDBMode();
}

void TFormValveDbEditor::ActionSaveDataBaseAsExecute() {
    const bool checkedOut = fVDB->CDSFuncs()->IsCheckedOut();
    QString path;
    const bool saved = fVDB->SaveValveDatabase(path, false, ParKelvo(), true, false);
    if (saved) {
        SetDataBasePath(path);
        fCdsReadOnly = false;
        SetDBChanged(false);
        OfferSavedFolder(T(u"Stellventile"), UMainOptions::MainOptions()->ControlValvesDBPath(), path,
                         [&] { UMainOptions::MainOptions()->SetControlValvesDBPath(path); });
    } else {
        fVDB->CDSFuncs()->SetIsCheckedOut(checkedOut);
        if (!fCdsReadOnly && !fVDB->DBFuncs()->DBMode() && !FChangingDBMode) RetakeLock();
    }
    UpdateSaveStateAndCaption();
    UpdateLogPathAndDBMode();
}

void TFormValveDbEditor::RetakeLock() {
    // The failed attempt may have given up the lock of the current folder.
    if (fDatabasePath.isEmpty()) return;
    bool readOnly = false;
    fVDB->TakeLock(fDatabasePath + fVDB->LockFileName(), readOnly);
    fCdsReadOnly = readOnly;
}

bool TFormValveDbEditor::FormFluvonCloseQuery() {
    if (!QuerySaveChanges()) return false;
    fVDB->Unlock();
    return true;
}

void TFormValveDbEditor::FormFluvonClose() {
    SaveLog();
    WriteSettings();
    TFormDbEditor::FormFluvonClose();
}

// ---- Undo ----

void TFormValveDbEditor::AddUndoPoint(bool RebuildTree, const QString& ActionName) {
    const QString hint = fVDB->CDSFuncs()->AddSavePoint(ActionName, false);
    fUndoRebuild.push_back(RebuildTree);
    ActionUndoMain->setToolTip(hint);
    SetDBChanged(true);
}

void TFormValveDbEditor::UndoLastSavePoint(bool Rebuild) {
    bool more = false;
    const bool wanted = !fUndoRebuild.empty() && fUndoRebuild.back();
    if (!fUndoRebuild.empty()) fUndoRebuild.pop_back();
    const QString hint = fVDB->CDSFuncs()->UndoLastChange(more);
    ActionUndoMain->setToolTip(hint);
    fDBChanged = more;
    ActionUndoMain->setEnabled(more);
    UpdateSaveStateAndCaption();
    if (Rebuild && wanted) BuildSeriesTree();
    for (TDBGridModel* m : {ValveGridModel, SeriesGridModel})
        m->Refresh();
}

void TFormValveDbEditor::UndoMain() {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const bool wanted = !fUndoRebuild.empty() && fUndoRebuild.back();
    RememberSelection();
    UndoLastSavePoint(false);
    if (wanted) BuildSeriesTree();
    RestoreSelection();
    QApplication::restoreOverrideCursor();
}

// ---- Mouse and keys ----

void TFormValveDbEditor::ValveGridDblClick() {
    for (QAction* a : {ActionEditValve, ActionNewValve, ActionNewSeries, ActionNewManufacturer})
        if (a->isEnabled()) {
            a->trigger();
            return;
        }
}

void TFormValveDbEditor::SeriesGridDblClick() {
    if (fActionSeriesDoubleClick == 0) {
        QString man = fTreeMan;
        const QString ser =
            cdsSeriesClone->IsEmpty()
                ? QString()
                : cdsSeriesClone->FieldByName(QStringLiteral("SeriesName"))->AsString();
        LocateTreeRow(man, ser);
        SetActivePage(0);
        return;
    }
    // The double click ends before the editor opens.
    TimercxGridSeriesDblClick->start();
}

void TFormValveDbEditor::TimerSeriesDblClick() {
    TimercxGridSeriesDblClick->stop();
    if (ActionEditSeries->isEnabled())
        ActionEditSeries->trigger();
    else if (ActionEditManufacturer->isEnabled())
        ActionEditManufacturer->trigger();
}

void TFormValveDbEditor::TreeDblClick() {
    const QModelIndex i = cxDBTreeList1->currentIndex();
    if (!i.isValid()) return;
    if (i.parent().isValid() && ActionEditSeries->isEnabled())
        ActionEditSeries->trigger();
    else if (ActionEditManufacturer->isEnabled())
        ActionEditManufacturer->trigger();
}

void TFormValveDbEditor::DeleteKey(QWidget* Control) {
    QAction* a = nullptr;
    if (Control == cxGrid1DBTableView1)
        a = ActionDeleteValve;
    else if (Control == cxGridDBTableView1)
        a = ActionDeleteSeries;
    else if (Control == cxDBTreeList1) {
        const QModelIndex i = cxDBTreeList1->currentIndex();
        if (i.isValid()) a = i.parent().isValid() ? ActionDeleteSeries : ActionDeleteManufacturer;
    }
    if (a && a->isEnabled()) a->trigger();
}

bool TFormValveDbEditor::eventFilter(QObject* Watched, QEvent* Event) {
    if (Event->type() == QEvent::MouseButtonDblClick && MemoResults &&
        Watched == MemoResults->viewport()) {
        const QPoint at = static_cast<QMouseEvent*>(Event)->position().toPoint();
        LogLineDblClick(MemoResults->cursorForPosition(at).block().text());
        return false;
    }
    if (Event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(Event)->key() == Qt::Key_Delete) {
        DeleteKey(qobject_cast<QWidget*>(Watched));
        return true;
    }
    return TFormDbEditor::eventFilter(Watched, Event);
}

void TFormValveDbEditor::keyPressEvent(QKeyEvent* Event) {
    TFormDbEditor::keyPressEvent(Event);
}
