#include "core/helpauthoring/FHelpProject.h"

#include "base/controls/YRKExtCtrlsBarManager.h"
#include "base/forms/FProgress.h"
#include "base/forms/YRKComCtrls.h"
#include "base/help/HelpFunc.h"
#include "base/help/UHelpContextIDs.h"
#include "base/help/UHelpFileList.h"
#include "base/help/UHelpOptions.h"
#include "base/help/UHelpProject.h"
#include "base/help/UHelpTopic.h"
#include "base/rtl/Classes.h"
#include "base/rtl/ResourceString.h"
#include "base/rtl/Streams.h"
#include "base/rtl/Translate.h"
#include "base/settings/uRegisterOptions.h"
#include "base/text/StrFuncBasic.h"
#include "core/helpauthoring/FHelpEditorDialogs.h"
#include "core/helpauthoring/FHelpFileInfos.h"
#include "core/helpauthoring/FHelpOptions.h"
#include "core/windows/WindowProcs.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QHeaderView>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QProgressBar>
#include <QSplitter>
#include <QStatusBar>
#include <QTabWidget>
#include <QToolBar>
#include <QTreeView>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <exception>

namespace {

const QString cClassName = QStringLiteral("TFormHelpProject");
const QString cLogTime = QStringLiteral("dd.MM.yyyy hh:mm:ss");

QString Tr(const char* AText) {
    return Rtl::Translate(QString::fromUtf8(AText));
}

// The headers of the dialog-element tree, and of the message and free-help
// trees (whose first column is named after the tree), by logical column.
QStringList CtrlHeaders() {
    return {Tr("Dialogelement"),          Tr("Titel des Hilfethemas"),
            Tr("Dateiname des Hilfethemas"), Tr("Verzeichnis"),
            Tr("TOC"),                    Tr("Ext."),
            Tr("Art des Steuerelements"), Tr("Context ID"),
            Tr("Name des Dialogelements"), Tr("Status"),
            Tr("Status (Ctrl)"),          Tr("Schalter"),
            Tr("Names des Parameters")};
}

QStringList OtherHeaders(const QString& AFirst) {
    return {AFirst,           Tr("Titel des Hilfethemas"), Tr("Dateiname des Hilfethemas"),
            Tr("Verzeichnis"), Tr("TOC"),                  Tr("Ext."),
            Tr("Context ID"), Tr("Status"),                Tr("Status (Ctrl)")};
}

// Runs a step whose failure must not stop what follows.
template <typename Fn> void Swallowed(Fn&& Work) noexcept {
    try {
        Work();
    } catch (...) {
    }
}

// Opens a log section and closes it when the scope ends, also by an exception.
class TLogSection {
public:
    TLogSection(TFormHelpProject& AForm, const char* AMethod)
        : fForm(AForm), fName(QStringLiteral("TFormHelpProject.") + QLatin1String(AMethod)) {
        fForm.BeginSection(fName);
    }
    ~TLogSection() { fForm.EndSection(fName); }
    TLogSection(const TLogSection&) = delete;
    TLogSection& operator=(const TLogSection&) = delete;

private:
    TFormHelpProject& fForm;
    QString fName;
};

// Ends a progress when the scope ends.
class TProgressScope {
public:
    TProgressScope(TFormHelpProject& AForm, const QString& AText, int32_t ASteps) : fForm(AForm) {
        fForm.ProgressBegin(AText, ASteps);
    }
    ~TProgressScope() { fForm.ProgressEnd(); }
    TProgressScope(const TProgressScope&) = delete;
    TProgressScope& operator=(const TProgressScope&) = delete;

private:
    TFormHelpProject& fForm;
};

} // namespace

// The tree of the table of contents (its moves and keys go through the editor).
QTreeWidget* NewTOCTree(TFormHelpProject* AForm, QWidget* AParent);
// A tree of the dialog elements, messages or free help (drawing and input go
// through the editor).
QTreeView* NewHelpTree(TFormHelpProject* AForm, QWidget* AParent);

// ---- TCtrlData ----

TCtrlData::TCtrlData() = default;
TCtrlData::~TCtrlData() = default;
TCtrlData::TCtrlData(TCtrlData&&) noexcept = default;
TCtrlData& TCtrlData::operator=(TCtrlData&&) noexcept = default;

// ---- THelpTreeModel ----

struct THelpTreeModel::TNode {
    TCtrlData Data;
    TNode* Parent = nullptr;
    std::vector<std::unique_ptr<TNode>> Children;

    int Row() const {
        if (!Parent) return 0;
        for (size_t i = 0; i < Parent->Children.size(); ++i)
            if (Parent->Children[i].get() == this) return static_cast<int>(i);
        return 0;
    }
};

THelpTreeModel::THelpTreeModel(const QStringList& AHeaders, QObject* AOwner)
    : QAbstractItemModel(AOwner), FHeaders(AHeaders), FRoot(std::make_unique<TNode>()) {}

THelpTreeModel::~THelpTreeModel() = default;

THelpTreeModel::TNode* THelpTreeModel::NodeOf(const QModelIndex& AIndex) const {
    if (!AIndex.isValid() || AIndex.model() != this) return FRoot.get();
    return static_cast<TNode*>(AIndex.internalPointer());
}

QModelIndex THelpTreeModel::AddNode(const QModelIndex& AParent, TCtrlData AData) {
    TNode* parent = NodeOf(AParent);
    const int row = static_cast<int>(parent->Children.size());
    beginInsertRows(AParent.isValid() ? AParent.siblingAtColumn(0) : QModelIndex(), row, row);
    auto node = std::make_unique<TNode>();
    node->Data = std::move(AData);
    node->Parent = parent;
    TNode* raw = node.get();
    parent->Children.push_back(std::move(node));
    endInsertRows();
    return createIndex(row, 0, raw);
}

void THelpTreeModel::Clear() {
    beginResetModel();
    FRoot->Children.clear();
    endResetModel();
}

TCtrlData* THelpTreeModel::Data(const QModelIndex& AIndex) const {
    if (!AIndex.isValid() || AIndex.model() != this) return nullptr;
    return &NodeOf(AIndex)->Data;
}

void THelpTreeModel::Collect(const QModelIndex& AParent, QModelIndexList& AList) const {
    for (int r = 0; r < rowCount(AParent); ++r) {
        const QModelIndex child = index(r, 0, AParent);
        AList << child;
        Collect(child, AList);
    }
}

QModelIndexList THelpTreeModel::AllNodes() const {
    QModelIndexList list;
    Collect({}, list);
    return list;
}

QModelIndexList THelpTreeModel::SubtreeNodes(const QModelIndex& ANode) const {
    QModelIndexList list;
    if (!ANode.isValid()) return list;
    list << ANode.siblingAtColumn(0);
    Collect(ANode.siblingAtColumn(0), list);
    return list;
}

void THelpTreeModel::DeleteNode(const QModelIndex& ANode) {
    if (!ANode.isValid() || ANode.model() != this) return;
    const QModelIndex node = ANode.siblingAtColumn(0);
    TNode* parent = NodeOf(node.parent());
    const int row = node.row();
    beginRemoveRows(node.parent(), row, row);
    parent->Children.erase(parent->Children.begin() + row);
    endRemoveRows();
}

void THelpTreeModel::MoveNode(const QModelIndex& ANode, int ARow) {
    if (!ANode.isValid() || ANode.model() != this) return;
    const QModelIndex node = ANode.siblingAtColumn(0);
    TNode* parent = NodeOf(node.parent());
    const int from = node.row();
    const int count = static_cast<int>(parent->Children.size());
    if (ARow < 0 || ARow >= count || ARow == from) return;
    // Qt names the destination as the row before which the node goes.
    if (!beginMoveRows(node.parent(), from, from, node.parent(), ARow > from ? ARow + 1 : ARow))
        return;
    auto moved = std::move(parent->Children[size_t(from)]);
    parent->Children.erase(parent->Children.begin() + from);
    parent->Children.insert(parent->Children.begin() + ARow, std::move(moved));
    endMoveRows();
}

void THelpTreeModel::NodeChanged(const QModelIndex& ANode) {
    if (!ANode.isValid()) return;
    emit dataChanged(ANode.siblingAtColumn(0), ANode.siblingAtColumn(columnCount() - 1));
}

QModelIndex THelpTreeModel::index(int Row, int Column, const QModelIndex& Parent) const {
    const TNode* parent = NodeOf(Parent);
    if (Row < 0 || Column < 0 || Column >= columnCount() ||
        Row >= static_cast<int>(parent->Children.size()))
        return {};
    return createIndex(Row, Column, parent->Children[size_t(Row)].get());
}

QModelIndex THelpTreeModel::parent(const QModelIndex& Child) const {
    if (!Child.isValid()) return {};
    TNode* parent = NodeOf(Child)->Parent;
    if (!parent || parent == FRoot.get()) return {};
    return createIndex(parent->Row(), 0, parent);
}

int THelpTreeModel::rowCount(const QModelIndex& Parent) const {
    if (Parent.isValid() && Parent.column() != 0) return 0;
    return static_cast<int>(NodeOf(Parent)->Children.size());
}

int THelpTreeModel::columnCount(const QModelIndex&) const {
    return static_cast<int>(FHeaders.size());
}

QVariant THelpTreeModel::data(const QModelIndex& Index, int Role) const {
    const TCtrlData* d = Data(Index);
    if (!d) return {};
    const int column = Index.column();
    switch (Role) {
    case Qt::DisplayRole:
        if (column == 0) return d->Caption;
        if (column == 1) return d->FileTitle;
        if (column == 2) return d->FileName;
        if (column == 3) return d->SubDir;
        return {};
    case Qt::BackgroundRole:
        if (column == 0) return d->BgColorControl;
        if (column == 2) return d->BgColorFile;
        return {};
    case Qt::FontRole:
        if (column == 0 && d->Changed) {
            QFont font;
            font.setBold(true);
            return font;
        }
        return {};
    default:
        return {};
    }
}

QVariant THelpTreeModel::headerData(int Section, Qt::Orientation Orientation, int Role) const {
    if (Orientation != Qt::Horizontal || Role != Qt::DisplayRole || Section < 0 ||
        Section >= FHeaders.size())
        return {};
    return FHeaders[Section];
}

// ---- TFormHelpProject ----

bool TFormHelpProject::StateSearchPending = false;

TFormHelpProject::TFormHelpProject(QWidget* AOwner) : TFormMinMax(AOwner) {
    setObjectName(QStringLiteral("FormHelpProject"));
    setModal(false);
    setWindowFlag(Qt::Window);
    setWindowTitle(Tr("Hilfe-Projekt"));
    SetKeyPreview(true);
    SetSavePos(spClose);
    SetSaveSize(ssClose);
    SetRegKey(rkClassName);
    TProgressScope progress(*this, Tr("Hilfetool wird geoeffnet..."), 3);
    FFormFindDialog = new TFormFindDialog(this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    MainWindow = new QMainWindow(this);
    // A main window is always made a window of its own; this one is embedded.
    MainWindow->setWindowFlags(Qt::Widget);
    MainWindow->setObjectName(QStringLiteral("MainWindow"));
    layout->addWidget(MainWindow);
    CreateBars();
    ProgressStep();
    CreatePages();
    CreateStructureActions();
    CreateCompileActions();
    StatusBarMain = MainWindow->statusBar();
    StatusBarMain->setObjectName(QStringLiteral("StatusBarMain"));
    StatusPanel1 = new QLabel(StatusBarMain);
    StatusPanel1->setFixedWidth(Scale(250));
    StatusBarMain->addWidget(StatusPanel1);
    ProgressBarState->setFixedWidth(Scale(200));
    StatusPanel3 = new QLabel(StatusBarMain);
    StatusPanel3->setFixedWidth(Scale(50));
    CreateTopicFileActions();
    ProgressStep();
    cxPageControlCat->setCurrentIndex(0);
    PageControlMain->setCurrentIndex(0);
    FShownPage = 0;
    LoadColumns();
    LoadToolBars();
    connect(cxPageControlCat, &QTabWidget::currentChanged, this,
            [this](int Index) { PageChanged(Index); });
    InitTreeViews();
    resize(Scale(900), Scale(600));
    ProgressStep();
}

TFormHelpProject::~TFormHelpProject() {
    Swallowed([this] { SaveToolBars(); });
    Swallowed([this] { SaveColumns(); });
    // The record of an editor that saved; one that wrote nothing leaves none.
    if (FSaved) Swallowed([this] { WriteLog(); });
    if (FHlpProj) FHlpProj->DelEvent(this, &TFormHelpProject::HelpProjectChange);
    FHlpProj = nullptr;
    FTopicListFN.reset();
    FTopicListRelFN.reset();
}

void TFormHelpProject::CreateBars() {
    BarManager = new TYRKdxBarManager(MainWindow);
    BarMainMenu = new QMenuBar(MainWindow);
    BarMainMenu->setObjectName(QStringLiteral("Main Menu"));
    MainWindow->setMenuBar(BarMainMenu);
    ActionFileSave = new QAction(Tr("Speichern"), this);
    ActionFileSave->setObjectName(QStringLiteral("ActionFileSave"));
    ActionFileSave->setShortcut(QKeySequence::Save);
    connect(ActionFileSave, &QAction::triggered, this, [this] { ActionFileSaveExecute(); });
    ActionShowModuleForm = new QAction(Tr("Berechnungsmaske"), this);
    ActionShowModuleForm->setObjectName(QStringLiteral("ActionShowModuleForm"));
    connect(ActionShowModuleForm, &QAction::triggered, this,
            [this] { ActionShowModuleFormExecute(); });
    MIHelpOptions = new QAction(Tr("Optionen..."), this);
    MIHelpOptions->setObjectName(QStringLiteral("MIHelpOptions"));
    connect(MIHelpOptions, &QAction::triggered, this, [this] { MIHelpOptionsClick(); });

    MenuEdit = BarMainMenu->addMenu(Tr("Bearbeiten"));
    MenuEdit->addAction(ActionFileSave);
    MenuWindow = BarMainMenu->addMenu(Tr("Fenster"));
    connect(MenuWindow, &QMenu::aboutToShow, this, [this] {
        WindowProcs::BuildWindowList(
            MenuWindow, [this](QObject* Entry) {
                if (QWidget* form = WindowProcs::FormOfEntry(Entry))
                    WindowProcs::JumpToForm(form, this);
            },
            BarManager);
        MenuWindow->addSeparator();
        MenuWindow->addAction(ActionShowModuleForm);
    });
    MenuExtras = BarMainMenu->addMenu(Tr("Extras"));
    MenuExtras->addAction(MIHelpOptions);

    auto bar = [this](const char* AName, const char* ACaption) {
        auto* tool = new QToolBar(Tr(ACaption), MainWindow);
        tool->setObjectName(QLatin1String(AName));
        tool->setToolButtonStyle(Qt::ToolButtonTextOnly);
        MainWindow->addToolBar(Qt::TopToolBarArea, tool);
        return tool;
    };
    BarMain = bar("BarMain", "Hauptleiste");
    BarMain->addAction(ActionFileSave);
    BarMain->addAction(ActionShowModuleForm);
    BarMain->addAction(MIHelpOptions);
    BarCtrl = bar("BarCtrl", "Dialogelemente");
    BarCtrl2 = bar("BarCtrl2", "Dialogelemente 2");
    BarCtrl3 = bar("BarCtrl3", "Dialogelemente 3");
    BarTOC = bar("BarTOC", "Inhaltsverzeichnis");
    BarManager->SetCategories({Tr("Bearbeiten"), Tr("Fenster"), Tr("Extras")});
    BarManager->StoreOriginalCaptions();
}

QTreeView* TFormHelpProject::CreateTree(QWidget* APage, const QString& AName,
                                        const QStringList& AHeaders) {
    QTreeView* tree = NewHelpTree(this, APage);
    tree->setObjectName(AName);
    tree->setModel(new THelpTreeModel(AHeaders, tree));
    tree->setSelectionMode(QAbstractItemView::ExtendedSelection);
    tree->setUniformRowHeights(true);
    tree->header()->setSectionsMovable(true);
    tree->header()->setMinimumSectionSize(10);
    tree->header()->setStretchLastSection(false);
    tree->header()->setDefaultSectionSize(Scale(100));
    // Headers whole; the unused "Ext." column stays narrow.
    for (int c = 0; c < AHeaders.size(); ++c)
        tree->header()->resizeSection(
            c, std::max(Scale(60), tree->header()->fontMetrics().horizontalAdvance(AHeaders[c]) +
                                        Scale(16)));
    // Caption, topic title and file name take the room of their texts.
    tree->header()->resizeSection(0, Scale(200));
    tree->header()->resizeSection(1, Scale(260));
    // The file name leaves room for the four buttons at the cell's end.
    tree->header()->resizeSection(2, Scale(300));
    tree->header()->resizeSection(5, 10);
    auto* layout = new QVBoxLayout(APage);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(tree);
    return tree;
}

void TFormHelpProject::CreatePages() {
    cxPageControlCat = new QTabWidget(MainWindow);
    cxPageControlCat->setObjectName(QStringLiteral("cxPageControlCat"));
    MainWindow->setCentralWidget(cxPageControlCat);
    auto page = [this](const char* AName, const char* ACaption) {
        auto* sheet = new QWidget;
        sheet->setObjectName(QLatin1String(AName));
        cxPageControlCat->addTab(sheet, Tr(ACaption));
        return sheet;
    };
    QWidget* ctrls = page("cxTabSheetCtrls", "Dialogelemente");
    VSTreeCtrls = CreateTree(ctrls, QStringLiteral("VSTreeCtrls"), CtrlHeaders());
    // The state comes first, the dialog element second.
    VSTreeCtrls->header()->moveSection(VSTreeCtrls->header()->visualIndex(9), 0);
    ProgressBarState = new QProgressBar(ctrls);
    ProgressBarState->setObjectName(QStringLiteral("ProgressBarState"));
    ProgressBarState->setTextVisible(false);
    ctrls->layout()->addWidget(ProgressBarState);
    VSTreeMsg = CreateTree(page("cxTabSheetMsg", "Meldungen"), QStringLiteral("VSTreeMsg"),
                           OtherHeaders(Tr("Meldungen")));
    VSTreeOther = CreateTree(page("cxTabSheetOther", "Sonstige"), QStringLiteral("VSTreeOther"),
                             OtherHeaders(Tr("Titel")));

    QWidget* toc = page("cxTabSheetTOC", "Inhaltsverzeichnis");
    auto* splitter = new QSplitter(toc);
    TreeViewTOC = NewTOCTree(this, splitter);
    PageControlMain = new QTabWidget(splitter);
    PageControlMain->setObjectName(QStringLiteral("PageControlMain"));
    QList<QWidget*> sheets;
    for (const char* caption : {"Eigenschaften", "Inhalt", "Quelltext", "Projekt"}) {
        auto* sheet = new QWidget;
        sheet->setObjectName(QStringLiteral("TabSheet") + QLatin1String(caption));
        PageControlMain->addTab(sheet, Tr(caption));
        sheets << sheet;
    }
    splitter->setStretchFactor(1, 1);
    splitter->setSizes({Scale(260), Scale(640)});
    CreateTOCPages(sheets[0], sheets[1], sheets[2], sheets[3]);
    auto* layout = new QVBoxLayout(toc);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(splitter);
}

QList<QTreeView*> TFormHelpProject::Trees() const {
    return {VSTreeCtrls, VSTreeMsg, VSTreeOther};
}

// ---- Opening ----

void TFormHelpProject::SetHelpProject(THelpProject* Value) {
    if (FHlpProj) FHlpProj->DelEvent(this, &TFormHelpProject::HelpProjectChange);
    FHlpProj = Value;
    if (Value) FLogProjectName = Value->ProjectName();
    TLogSection section(*this, "SetHelpProject");
    if (!Value) return;
    TProgressScope progress(*this, Tr("Das Projekt wird geladen..."), 6);
    InitHelpContextIDs();
    Value->AddEvent(this, &TFormHelpProject::HelpProjectChange);
    LoadTOCTree();
    ProgressStep();
    ProgressStep();
    ProgressStep();
    setWindowTitle(Tr("Hilfe-Projekt") + QStringLiteral(" - ") + Value->ProjectName());
    ProgressStep();
    RefreshHelpProjectControls();
    ProgressStep();
    if (FRootControl) {
        if (FLogFile.isEmpty()) FLogFile << QDateTime::currentDateTime().toString(cLogTime);
        FLogFile << QStringLiteral("Bearbeitung der Hilfe, Modul \"%1\" (%2)")
                        .arg(Value->ProjectName(),
                             QDateTime::currentDateTime().toString(cLogTime));
        FillControlTree();
        ProgressStep();
    }
    TakeSavedForm();
}

void TFormHelpProject::HelpProjectChange(QObject*) {
    RefreshHelpProjectControls();
}

void TFormHelpProject::SetRootControl(QWidget* Value) {
    TLogSection section(*this, "SetRootControl");
    FRootControl = Value;
    TProgressScope progress(*this, Tr("Die Dialogelemente werden analysiert..."), 4);
    if (FHlpProj) FHlpProj->SetRootControl(Value);
    InitHelpContextIDs();
    ProgressStep();
    FillControlTree();
    ProgressStep();
    FillMessageTree();
    ProgressStep();
    FillFreeHelpTree();
    ProgressStep();
    TakeSavedForm();
}

void TFormHelpProject::SetCalcKind(TECalcKind Value) {
    FCalcKind = Value;
    FillMessageTree();
    TakeSavedForm();
}

void TFormHelpProject::SetActControl(QWidget* AControl) {
    FActiveControl = AControl;
    if (!AControl) return;
    QObject* relevant = HelpFunc::HlpInfoClass().GetRlvCtrl(AControl);
    if (!relevant) relevant = AControl;
    THelpTreeModel* model = ModelOf(VSTreeCtrls);
    for (const QModelIndex& node : model->AllNodes()) {
        const TCtrlData* d = model->Data(node);
        if (d->WinControl.data() == relevant && d->DepSwitch.isEmpty()) {
            VSTreeCtrls->setCurrentIndex(node);
            VSTreeCtrls->selectionModel()->select(
                node, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
            VSTreeCtrls->scrollTo(node);
            return;
        }
    }
}

void TFormHelpProject::InitHelpContextIDs() {
    if (!FHlpProj || !FRootControl) return;
    const QString form = QString::fromLatin1(FRootControl->window()->metaObject()->className());
    const QString name = FHlpProj->ProjectName();
    UHelpContextIDs::DsgHelpContextIDs(name).SetDefaultForm(form);
    UHelpContextIDs::ActHelpContextIDs(name).SetDefaultForm(form);
}

// ---- Accessors ----

QTreeView* TFormHelpProject::GetActTree() const {
    switch (cxPageControlCat->currentIndex()) {
    case 0:
        return VSTreeCtrls;
    case 1:
        return VSTreeMsg;
    case 2:
        return VSTreeOther;
    default:
        return nullptr;
    }
}

THelpTreeModel* TFormHelpProject::ModelOf(const QTreeView* ATree) const {
    return ATree ? static_cast<THelpTreeModel*>(ATree->model()) : nullptr;
}

QWidget* TFormHelpProject::GetActControl() const {
    const TCtrlData* d = ModelOf(VSTreeCtrls)->Data(VSTreeCtrls->currentIndex());
    return d ? d->WinControl.data() : nullptr;
}

QModelIndex TFormHelpProject::GetFirstSelectedOrFocused(const QTreeView* ATree) const {
    if (!ATree) return {};
    QModelIndexList rows = ATree->selectionModel()->selectedRows();
    if (!rows.isEmpty()) {
        const QModelIndexList order = ModelOf(ATree)->AllNodes();
        return *std::min_element(rows.begin(), rows.end(), [&](const auto& a, const auto& b) {
            return order.indexOf(a) < order.indexOf(b);
        });
    }
    return ATree->currentIndex().siblingAtColumn(0);
}

bool TFormHelpProject::JustOneSelectedOrFocused(const QTreeView* ATree) const {
    if (!ATree) return false;
    const qsizetype selected = ATree->selectionModel()->selectedRows().size();
    return selected == 1 || (selected == 0 && ATree->currentIndex().isValid());
}

bool TFormHelpProject::GetCanEditTree() const {
    return GetActTree() == VSTreeOther;
}

TStringList* TFormHelpProject::GetBookmarks(const QString& ATreeName) const {
    return FHlpProj ? FHlpProj->GetBookmarkList().GetBookmarks(ATreeName) : nullptr;
}

TFormHelpFileInfos* TFormHelpProject::GetFormHelpFileInfos() {
    if (!FFormHelpFileInfos) FFormHelpFileInfos = new TFormHelpFileInfos(this);
    return FFormHelpFileInfos;
}

// ---- Progress ----

TFormCustomProgress* TFormHelpProject::ProgressWindow() {
    if (fCustomProgress::FormProgress) return fCustomProgress::FormProgress.data();
    if (!FOwnProgress) FOwnProgress = new TFormProgress(this);
    return FOwnProgress.data();
}

void TFormHelpProject::ProgressBegin(const QString& AText, int32_t ASteps) {
    TFormCustomProgress* window = ProgressWindow();
    if (FProgressCounter == 0) {
        FProgressStepCount = ASteps;
        FProgressStepIndex = 0;
        window->Reset(false);
        window->SetCaption(AText);
        window->SetProgress(0);
        window->show();
    } else {
        window->SetCaption(AText);
        FProgressStepCount += ASteps;
    }
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    ++FProgressCounter;
}

void TFormHelpProject::ProgressStep(const QString& AText) {
    TFormCustomProgress* window = ProgressWindow();
    if (!AText.isEmpty()) window->SetCaption(AText);
    ++FProgressStepIndex;
    if (FProgressStepCount > 0)
        window->SetProgress(Extended(FProgressStepIndex) / Extended(FProgressStepCount));
}

void TFormHelpProject::ProgressEnd() {
    if (FProgressCounter <= 0) return;
    if (--FProgressCounter == 0) ProgressWindow()->hide();
}

// ---- Edit log ----

void TFormHelpProject::BeginSection(const QString& AName) {
    LogAction(QString(4 * FLogLevel, u' ') + QStringLiteral("<B> ") + AName);
    ++FLogLevel;
}

void TFormHelpProject::EndSection(const QString& AName) {
    if (FLogLevel > 0) --FLogLevel;
    LogAction(QString(4 * FLogLevel, u' ') + QStringLiteral("<E> ") + AName);
}

void TFormHelpProject::LogAction(const QString& AText) {
    if (FLogFile.isEmpty()) FLogFile << QDateTime::currentDateTime().toString(cLogTime);
    const qsizetype n = FLogFile.size();
    if (n >= 2 && FLogFile[n - 1].contains(AText))
        FLogFile[n - 1] = StrFunc::AddToIndex(FLogFile[n - 1], 1);
    else if (n >= 2 && FLogFile[n - 2].contains(AText))
        FLogFile[n - 2] = StrFunc::AddToIndex(FLogFile[n - 2], 1);
    else
        FLogFile << AText + QStringLiteral("  [1]");
}

QString TFormHelpProject::GetLogFileName() const {
    return HelpFunc::HlpInfoClass().GetBackupDir() + QStringLiteral("_HelpEditLog_") +
           FLogProjectName + QStringLiteral(".txt");
}

void TFormHelpProject::WriteLog() {
    if (FLogFile.isEmpty()) return;
    const QString name = GetLogFileName();
    if (!QFileInfo::exists(name)) {
        QFile made(name);
        if (made.open(QIODevice::WriteOnly)) made.write(" ");
    }
    QFile file(name);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append)) return;
    file.write(QByteArray("\n") + FLogFile.join(u'\n').toUtf8() + '\n');
    FLogFile.clear();
}

// ---- Saving and commands ----

void TFormHelpProject::DoSaveStep(TESaveStep AStep) {
    if (!FHlpProj) return;
    const QString name = FHlpProj->ProjectName();
    switch (AStep) {
    case svTOC:
        FHlpProj->BuildHHC(TreeViewTOC);
        break;
    case svProject:
        FHlpProj->SaveToFile();
        break;
    case svDesignIDs:
        UHelpContextIDs::DsgHelpContextIDs(name).SaveToFile();
        break;
    case svActiveIDs:
        UHelpContextIDs::ActHelpContextIDs(name).SaveToFile();
        break;
    case svFreeHelpIDs:
        UHelpContextIDs::OhiOfModule(name).SaveToFile();
        break;
    }
}

void TFormHelpProject::SaveAll() {
    Swallowed([this] { TLogSection section(*this, "RefreshHelpProject"); });
    for (TESaveStep step : {svTOC, svProject, svDesignIDs, svActiveIDs, svFreeHelpIDs})
        Swallowed([&] { DoSaveStep(step); });
    FSaved = true;
    Swallowed([this] { WriteLog(); });
    TakeSavedForm();
}

QByteArray TFormHelpProject::SavedForm() const {
    if (!FHlpProj) return {};
    QByteArray form;
    const auto add = [&form](const QStringList& Lines) {
        form += Lines.join(u'\n').toUtf8();
        form += "\n\x1e\n";
    };
    add(FHlpProj->FileLines());
    add(FHlpProj->HHCLines(TreeViewTOC));
    TMemoryStream files;
    FHlpProj->GetHelpFileList().SaveToStream(files);
    form += files.Bytes();
    form += "\n\x1e\n";
    // The bookmarks set: a tree the editor only looked at has none.
    THelpBookmarkList& bookmarks = FHlpProj->GetBookmarkList();
    QStringList marks;
    for (int32_t i = 0; i < bookmarks.TreeCount(); ++i) {
        const QString tree = bookmarks.TreeName(i);
        const TStringList* set = bookmarks.GetBookmarks(tree);
        QStringList entries;
        bool any = false;
        for (int32_t m = 0; m < set->Count(); ++m) {
            entries << (*set)[m];
            any = any || (*set)[m] != UHelpFileList::cNotAssigned;
        }
        if (any) marks << tree + u'=' + entries.join(u'|');
    }
    add(marks);
    const QString name = FHlpProj->ProjectName();
    add(UHelpContextIDs::DsgHelpContextIDs(name).Lines());
    add(UHelpContextIDs::ActHelpContextIDs(name).Lines());
    add(UHelpContextIDs::OhiOfModule(name).Lines());
    return form;
}

void TFormHelpProject::TakeSavedForm() {
    FSavedForm = SavedForm();
    if (!FHlpProj) return;
    const QString name = FHlpProj->ProjectName();
    FSavedDesignIDs = UHelpContextIDs::DsgHelpContextIDs(name).Lines();
    FSavedActiveIDs = UHelpContextIDs::ActHelpContextIDs(name).Lines();
    FSavedFreeHelpIDs = UHelpContextIDs::OhiOfModule(name).Lines();
}

bool TFormHelpProject::HasChanges() const {
    return FHlpProj && SavedForm() != FSavedForm;
}

void TFormHelpProject::RevertChanges() {
    if (!FHlpProj) return;
    TLogSection section(*this, "RevertChanges");
    FHlpProj->Revert();
    const QString name = FHlpProj->ProjectName();
    UHelpContextIDs::DsgHelpContextIDs(name).LoadFromStringList(TStringList(FSavedDesignIDs));
    UHelpContextIDs::ActHelpContextIDs(name).LoadFromStringList(TStringList(FSavedActiveIDs));
    UHelpContextIDs::OhiOfModule(name).LoadFromStringList(TStringList(FSavedFreeHelpIDs));
    LoadTOCTree();
    Swallowed([this] { FillControlTree(); });
    Swallowed([this] { FillMessageTree(); });
    Swallowed([this] { FillFreeHelpTree(); });
    TakeSavedForm();
}

int TFormHelpProject::AskToSaveChanges() {
    return YRKComCtrls::YRKMessageDlg(
        Rtl::Format(Tr("Das Hilfe-Projekt \"%s\" wurde geaendert. Sollen die Aenderungen "
                       "gespeichert werden?"),
                    {FHlpProj ? FHlpProj->ProjectName() : FLogProjectName}),
        mtConfirmation, {mbYes, mbNo, mbCancel}, 0);
}

void TFormHelpProject::ActionFileSaveExecute() {
    TLogSection section(*this, "ActionFileSaveExecute");
    SaveAll();
    const bool shown = isVisible();
    hide();
    Swallowed([this] { FillControlTree(); });
    Swallowed([this] { FillMessageTree(); });
    Swallowed([this] { FillFreeHelpTree(); });
    if (shown) show();
}

void TFormHelpProject::ActionShowModuleFormExecute() {
    if (QWidget* owner = parentWidget()) {
        owner->window()->show();
        owner->window()->raise();
        owner->window()->activateWindow();
    }
}

int TFormHelpProject::ExecModal(QDialog& ADialog) {
    return ADialog.exec();
}

void TFormHelpProject::MIHelpOptionsClick() {
    TFormHelpOptions form(this);
    form.SetOptions(UHelpOptions::HelpOptions());
    if (ExecModal(form) != QDialog::Accepted) return;
    THelpOptions& options = UHelpOptions::HelpOptions();
    options.Assign(&form.GetOptions());
    options.SaveToReg();
}

void TFormHelpProject::RefreshHelpProjectControls() {
    TLogSection section(*this, "RefreshHelpProjectControls");
}

void TFormHelpProject::FillControlTree() {
    TLogSection section(*this, "FillControlTree");
    DoFillControlTree();
    RelinkBookmarks(VSTreeCtrls);
}

void TFormHelpProject::FillMessageTree() {
    TLogSection section(*this, "FillMessageTree");
    DoFillMessageTree();
    RelinkBookmarks(VSTreeMsg);
}

void TFormHelpProject::FillFreeHelpTree() {
    TLogSection section(*this, "FillFreeHelpTree");
    DoFillFreeHelpTree();
    RelinkBookmarks(VSTreeOther);
}

// ---- View settings ----

void TFormHelpProject::LoadColumns() {
    for (QTreeView* tree : Trees()) {
        const QString section = QStringLiteral("Windows\\") + cClassName + u'\\' + tree->objectName();
        QHeaderView* header = tree->header();
        const int count = header->count();
        std::vector<std::pair<int, int>> positions;
        for (int i = 0; i < count; ++i) {
            const int width = uRegisterOptions::RegReadInt(
                section, QStringLiteral("ColWidth%1").arg(i), header->sectionSize(i));
            header->resizeSection(i, std::max(10, width));
            positions.emplace_back(uRegisterOptions::RegReadInt(
                                       section, QStringLiteral("ColPos%1").arg(i),
                                       header->visualIndex(i)),
                                   i);
        }
        // Only a whole arrangement is applied; a damaged one keeps the design.
        std::vector<std::pair<int, int>> sorted = positions;
        std::sort(sorted.begin(), sorted.end());
        bool whole = true;
        for (int p = 0; p < count; ++p)
            whole = whole && sorted[size_t(p)].first == p;
        if (!whole) continue;
        for (const auto& [position, logical] : sorted)
            header->moveSection(header->visualIndex(logical), position);
    }
}

void TFormHelpProject::SaveColumns() const {
    for (const QTreeView* tree : Trees()) {
        const QString section = QStringLiteral("Windows\\") + cClassName + u'\\' + tree->objectName();
        const QHeaderView* header = tree->header();
        for (int i = 0; i < header->count(); ++i) {
            uRegisterOptions::RegWriteInt(section, QStringLiteral("ColPos%1").arg(i),
                                          header->visualIndex(i));
            uRegisterOptions::RegWriteInt(section, QStringLiteral("ColWidth%1").arg(i),
                                          header->sectionSize(i));
        }
    }
}

QString TFormHelpProject::ToolBarKey() const {
    const QWidget* page = cxPageControlCat->widget(FShownPage < 0 ? 0 : FShownPage);
    return cClassName + u'\\' + (page ? page->objectName() : QString());
}

void TFormHelpProject::LoadToolBars() {
    BarManager->LoadFromFLUVONRegistry(ToolBarKey(), -1);
}

void TFormHelpProject::SaveToolBars() {
    BarManager->SaveToFLUVONRegistry();
}

void TFormHelpProject::PageChanged(int Index) {
    // The layout of the page that is left, then that of the new page.
    SaveToolBars();
    FShownPage = Index;
    LoadToolBars();
}

// ---- Window events ----

void TFormHelpProject::reject() {
    if (HasChanges()) {
        switch (AskToSaveChanges()) {
        case mrYes:
            SaveAll();
            break;
        case mrNo:
            RevertChanges();
            break;
        default:
            // Kept open with its changes.
            return;
        }
    }
    TFormMinMax::reject();
}

void TFormHelpProject::showEvent(QShowEvent* Event) {
    TFormMinMax::showEvent(Event);
    // What showing brings in step is no change of the person's.
    const bool unchanged = !HasChanges();
    RefreshHelpProjectControls();
    if (unchanged) TakeSavedForm();
    if (ProgressBarState->parentWidget() != StatusBarMain) {
        StatusBarMain->addWidget(ProgressBarState);
        StatusBarMain->addWidget(StatusPanel3);
        ProgressBarState->show();
        StatusPanel3->show();
    }
}

void TFormHelpProject::hideEvent(QHideEvent* Event) {
    if (FFormHelpFileInfos) FFormHelpFileInfos->hide();
    TFormMinMax::hideEvent(Event);
}
