/*
 * Shows a flow meter's table of values in a dialog and lets the user choose its columns, export or
 * copy it and read the messages for a row. The rows belong to a value list of the calculation
 * module, and the grid displays them read-only through a TDBGridModel. Init must run after
 * construction: it notes the module's switches, takes a snapshot, forces the settings the table
 * needs and binds the rows. Selecting a row moves the dataset's record and sends that row's dp
 * into the module, whose messages then appear below the grid. The module is therefore altered
 * while the dialog lives, and the destructor puts back what Init noted.
 */
#include "windows/flowmeters/fFlowMeterTable.h"

#include "base/controls/DBGridModel.h"
#include "base/declarations/MathUtil.h"
#include "base/forms/YRKProcs.h"
#include "base/help/UHtmlHelp.h"
#include "base/procs/BasicProcDisplay.h"
#include "base/rtl/DBClient.h"
#include "base/rtl/FloatFormat.h"
#include "base/rtl/Translate.h"
#include "core/framework/CalcMessager.h"
#include "core/framework/CompCalcLinkDocument.h"
#include "core/framework/CompCalcLinkParameters.h"
#include "core/framework/CompCalcLinkSwitches.h"
#include "core/print/UValueList.h"
#include "core/windows/UcxControlProcs.h"
#include "modules/flowmeters/SCMFlowMeters.h"
#include "modules/flowmeters/uFlowMeters.h"
#include "shared/forms/FSelectParameters.h"
#include "shared/forms/FShowValueList.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFileDialog>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QScopeGuard>
#include <QScopedValueRollback>
#include <QScreen>
#include <QSplitter>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QToolBar>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Unscaled heights: each one goes through YRKProcs::Scale where it is used. A bare value in the
// sum of Init would give a wrong window height on a scaled display.
constexpr int cRowHeight = 22;
constexpr int cHeaderPanelHeight = 40;
constexpr int cMessagePanelHeight = 74;
constexpr int cBottomPanelHeight = 39;
// Rows of the message panel when "Meldungen anzeigen" opens it.
constexpr int cMessageRows = 4;
constexpr int cDigits = 5;
constexpr int cExpStep = 3;

QString Tr(const char* Text) {
    return Rtl::Translate(QString::fromUtf8(Text));
}

// Draws the cells as the table writes them: floats right-aligned and
// vertically centred over the filled background.
class TFlowCellDelegate : public QStyledItemDelegate {
public:
    // The form is kept by reference because the delegate needs its GridModel and CellText on each
    // paint; the grid owns the delegate, and the form owns the grid.
    TFlowCellDelegate(const TFormFlowMeterTable& Form, QObject* Owner)
        : QStyledItemDelegate(Owner), fForm(Form) {}

protected:
    // The base class fills the option first, so that colours, fonts and selection stay as the view
    // sets them and only text and alignment are replaced. Columns without a field, or with a field
    // that is not ftFloat, leave with the default text.
    void initStyleOption(QStyleOptionViewItem* Option, const QModelIndex& Index) const override {
        QStyledItemDelegate::initStyleOption(Option, Index);
        try {
            const TDBGridModel* model = fForm.GridModel();
            const TField* field = model ? model->ColumnField(Index.column()) : nullptr;
            if (!field || field->DataType() != ftFloat) return;
            Option->text = fForm.CellText(Index);
            Option->displayAlignment = Qt::AlignRight | Qt::AlignVCenter;
        } catch (...) {
            // A cell that cannot be written keeps its default painting.
        }
    }

private:
    const TFormFlowMeterTable& fForm;
};

// Caption and Hint are translated in here, so callers pass the raw text. Category may be null, as
// it is for the help action, and the property is then not set. An omitted Shortcut is an empty key
// sequence.
QAction* NewAction(QObject* Owner, const char* Name, const char* Caption, const char* Hint,
                   const char* Category, const QKeySequence& Shortcut = {}) {
    auto* action = new QAction(Tr(Caption), Owner);
    action->setObjectName(QLatin1String(Name));
    action->setToolTip(Tr(Hint));
    if (Category) action->setProperty("Category", QString::fromLatin1(Category));
    action->setShortcut(Shortcut);
    action->setShortcutContext(Qt::WindowShortcut);
    return action;
}

} // namespace

TFormFlowMeterTable::TFormFlowMeterTable(QWidget* AOwner) : TFormFluvon(AOwner) {
    setObjectName(QStringLiteral("FormFlowMeterTable"));
    setWindowTitle(Tr("Wirkdruckgebertabelle"));
    SetSavePos(spClose);
    SetSaveSize(ssClose);
    setMinimumSize(YRKProcs::Scale(480), YRKProcs::Scale(320));

    ActionSelParams = NewAction(this, "ActionSelParams", "Parameter auswaehlen",
                                "Parameter der Tabelle waehlen", "View",
                                QKeySequence(Qt::CTRL | Qt::Key_A));
    ActionInfo = NewAction(this, "ActionInfo", "Info", "Info", "View");
    // Disabling the action does not stop the row messages: the row-change handler calls
    // ActionInfoExecute directly, not through the action.
    ActionInfo->setEnabled(false);
    ActionSave = NewAction(this, "ActionSave", "Speichern als...", "Werte der Tabelle speichern",
                           "File", QKeySequence(Qt::CTRL | Qt::Key_S));
    ActionShowMessages =
        NewAction(this, "ActionShowMessages", "Meldungen anzeigen", "Meldungen anzeigen", "View");
    ActionShowMessages->setCheckable(true);
    // Checked from the start because the message panel opens with a height of its own; the check
    // mark mirrors the panel's height from then on.
    ActionShowMessages->setChecked(true);
    ActionClipBoard = NewAction(this, "ActionClipBoard", "Kopieren",
                                "Alle Werte in die Zwischenablage kopieren", "File",
                                QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_C));
    ActionHelp = NewAction(this, "ActionHelp", "Hilfe", "Hilfe", nullptr);
    // The three actions with a shortcut are attached to the form itself, so their keys do not
    // depend on the tool bar that also shows them.
    for (QAction* action : {ActionSelParams, ActionSave, ActionClipBoard})
        addAction(action);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    ToolBar = new QToolBar(Tr("Default"), this);
    ToolBar->setObjectName(QStringLiteral("dxBarManager1Bar1"));
    ToolBar->setMovable(false);
    ToolBar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    ToolBar->addAction(ActionSave);
    ToolBar->addAction(ActionSelParams);
    ToolBar->addAction(ActionShowMessages);
    ToolBar->addAction(ActionClipBoard);
    layout->addWidget(ToolBar);

    PanelHeader = new QWidget(this);
    PanelHeader->setObjectName(QStringLiteral("PanelHeader"));
    PanelHeader->setFixedHeight(YRKProcs::Scale(cHeaderPanelHeight));
    PanelHeader->setEnabled(false);
    auto* headerLayout = new QHBoxLayout(PanelHeader);
    headerLayout->setContentsMargins(8, 2, 8, 2);
    LabelHeader = new QLabel(Tr("Beachten Sie bitte, dass sich die Werte der Tabelle immer auf "
                                "den Berechnungsbezug qm und nicht 2/3 qm beziehen."),
                             PanelHeader);
    LabelHeader->setObjectName(QStringLiteral("LabelHeader"));
    LabelHeader->setWordWrap(true);
    headerLayout->addWidget(LabelHeader);
    // Hidden until Init finds the module set to fmccwQ23, the case the notice is about.
    PanelHeader->hide();
    layout->addWidget(PanelHeader);

    PanelMain = new QWidget(this);
    PanelMain->setObjectName(QStringLiteral("PanelMain"));
    auto* mainLayout = new QVBoxLayout(PanelMain);
    mainLayout->setContentsMargins(0, 0, 0, 0);
    Splitter1 = new QSplitter(Qt::Vertical, PanelMain);
    Splitter1->setObjectName(QStringLiteral("Splitter1"));
    // Collapsing must stay allowed: hiding the messages means giving their panel a size of 0,
    // which the splitter would otherwise raise to the panel's minimum.
    Splitter1->setChildrenCollapsible(true);
    cxGrid1 = new QTableView(Splitter1);
    cxGrid1->setObjectName(QStringLiteral("cxGrid1"));
    auto* model = new TDBGridModel(cxGrid1);
    model->SetReadOnly(true);
    // The model has to be set before the selection model is used further down, since setModel
    // creates that selection model. GridModel also casts the view's model without a check, so a
    // proxy put in between would break it.
    cxGrid1->setModel(model);
    cxGrid1->setItemDelegate(new TFlowCellDelegate(*this, cxGrid1));
    cxGrid1->setSortingEnabled(false);
    cxGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    cxGrid1->setSelectionMode(QAbstractItemView::ExtendedSelection);
    cxGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    cxGrid1->verticalHeader()->hide();
    cxGrid1->verticalHeader()->setDefaultSectionSize(YRKProcs::Scale(cRowHeight));
    cxGrid1->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    cxGrid1->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    cxGrid1->horizontalHeader()->setSectionsMovable(false);
    cxGrid1->setContextMenuPolicy(Qt::CustomContextMenu);
    auto* popup = new QMenu(cxGrid1);
    popup->addAction(ActionSelParams);
    popup->addAction(ActionShowMessages);
    popup->addSeparator();
    popup->addAction(ActionSave);
    popup->addAction(ActionClipBoard);
    // For a scroll area such as the table view the position arrives in viewport coordinates, hence
    // the mapping through the viewport and not through the grid, which would be off by the
    // header's height.
    connect(cxGrid1, &QWidget::customContextMenuRequested, this, [this, popup](const QPoint& At) {
        popup->popup(cxGrid1->viewport()->mapToGlobal(At));
    });
    // Makes the dataset follow the grid. The connection belongs to the present selection model, so
    // giving the view another model would cut it without any error; Init avoids this by changing
    // only the dataset inside the model.
    connect(cxGrid1->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& Current) {
                TDataSet* rows = GridModel()->DataSet();
                // While Init binds the rows, a change of the current row must not start a
                // calculation, so fBinding blocks it. An invalid index means that no row is
                // current.
                if (fBinding || !rows || !Current.isValid()) return;
                if (Current.row() >= rows->RecordCount()) return;
                // Grid rows count from 0 and record numbers from 1: the fifth line has row 4 and
                // becomes record 5. The record has to be set before ActionInfoExecute, which reads
                // dp from the current record.
                rows->SetRecNo(Current.row() + 1);
                ActionInfoExecute();
            });
    PanelMessager = new QWidget(Splitter1);
    PanelMessager->setObjectName(QStringLiteral("PanelMessager"));
    auto* messagerLayout = new QVBoxLayout(PanelMessager);
    messagerLayout->setContentsMargins(0, 0, 0, 0);
    CalcMessager1 = new TCalcMessager(PanelMessager);
    CalcMessager1->setObjectName(QStringLiteral("CalcMessager1"));
    messagerLayout->addWidget(CalcMessager1);
    // The order fixes the splitter indexes used throughout the form: 0 is the grid, 1 the message
    // panel. The stretch factors below give extra height to the grid alone.
    Splitter1->addWidget(cxGrid1);
    Splitter1->addWidget(PanelMessager);
    Splitter1->setStretchFactor(0, 1);
    Splitter1->setStretchFactor(1, 0);
    Splitter1->setSizes({YRKProcs::Scale(300), YRKProcs::Scale(cMessagePanelHeight)});
    mainLayout->addWidget(Splitter1);
    layout->addWidget(PanelMain, 1);

    PanelBottom = new QWidget(this);
    PanelBottom->setObjectName(QStringLiteral("PanelBottom"));
    PanelBottom->setFixedHeight(YRKProcs::Scale(cBottomPanelHeight));
    auto* buttons = new QHBoxLayout(PanelBottom);
    buttons->setContentsMargins(8, 4, 8, 4);
    ButtonHelp = new QPushButton(ActionHelp->text(), PanelBottom);
    ButtonHelp->setObjectName(QStringLiteral("ButtonHelp"));
    ButtonDebug = new QPushButton(QStringLiteral("Debug"), PanelBottom);
    ButtonDebug->setObjectName(QStringLiteral("Button3"));
    ButtonDebug->hide();
    ButtonClose = new QPushButton(Tr("Schliessen"), PanelBottom);
    ButtonClose->setObjectName(QStringLiteral("ButtonClose"));
    ButtonClose->setDefault(true);
    buttons->addWidget(ButtonHelp);
    buttons->addWidget(ButtonDebug);
    buttons->addStretch(1);
    buttons->addWidget(ButtonClose);
    layout->addWidget(PanelBottom);

    connect(ActionSelParams, &QAction::triggered, this, [this] { ActionSelParamsExecute(); });
    connect(ActionInfo, &QAction::triggered, this, [this] { ActionInfoExecute(); });
    connect(ActionSave, &QAction::triggered, this, [this] { ActionSaveExecute(); });
    connect(ActionShowMessages, &QAction::triggered, this, [this] { ActionShowMessagesExecute(); });
    connect(ActionClipBoard, &QAction::triggered, this, [this] { ActionClipBoardExecute(); });
    connect(ActionHelp, &QAction::triggered, this, [this] { ActionHelpExecute(); });
    connect(ButtonHelp, &QPushButton::clicked, ActionHelp, &QAction::trigger);
    connect(ButtonDebug, &QPushButton::clicked, this, [this] { Button3Click(); });
    // "Schliessen" is the cancel button and closes with OK.
    connect(ButtonClose, &QPushButton::clicked, this, &QDialog::accept);
    // Dragging the handle can close or open the panel as well, so the check mark is taken from the
    // height that results.
    connect(Splitter1, &QSplitter::splitterMoved, this,
            [this] { ActionShowMessages->setChecked(MessagePanelHeight() > 0); });

    // The default size comes before LoadPosAndSize, so that it cannot overwrite what that call
    // sets. Init later keeps the width and works out the height anew.
    resize(YRKProcs::Scale(784), YRKProcs::Scale(561));
    LoadPosAndSize();
    setTabOrder(cxGrid1, ButtonHelp);
    setTabOrder(ButtonHelp, ButtonClose);
}

// Undoes Init. Without a module there is nothing to give back. The child widgets still exist here,
// as the base class deletes them only after this body, so grid and messages can be detached first.
TFormFlowMeterTable::~TFormFlowMeterTable() {
    TSCMFlowMeters* scm = fSCM.data();
    if (!scm) return;
    // The grid lets go of the rows before the document refills them.
    GridModel()->SetDataSet(nullptr);
    CalcMessager1->SetMessageContainer(nullptr);
    try {
        // The stored switches go back before the snapshot is restored. An exception in one step
        // skips the steps after it.
        scm->GetCalcCAndEWith()->SetSwitchStatus(fFMCalcCAndEWithStore);
        scm->GetFMWhatToCalc()->SetSwitchStatus(fFMWhatToCalcStore);
        scm->GetudpRelOrAbs()->SetSwitchStatus(fFMUdpRelAbsStore);
        scm->GetShowSensitivity()->SetChecked(fShowSensitivityStore);
        scm->RestoreFromSnapShot();
    } catch (...) {
        // A destructor passes nothing on; the document keeps what it got back.
    }
}

TSCMFlowMeters* TFormFlowMeterTable::SCM() const {
    return fSCM.data();
}

// Null without a module; callers have to check.
TValList* TFormFlowMeterTable::GetValList() const {
    return fSCM ? fSCM->ValueTableList() : nullptr;
}

TDBGridModel* TFormFlowMeterTable::GridModel() const {
    return static_cast<TDBGridModel*>(cxGrid1->model());
}

// Meant to run once per form: a second call would note the switches forced below as if they were
// the user's, and the destructor would then restore those. A null SCM leaves the table empty, and
// a null ValueList stands for the module's own list.
void TFormFlowMeterTable::Init(TSCMFlowMeters* SCM, TValList* ValueList) {
    fSCM = SCM;
    if (!SCM) return;
    // Has to be read before the switch is forced to fmccwQ below; afterwards the notice would
    // never show.
    PanelHeader->setVisible(SCM->GetCalcCAndEWith()->GetSwitchStatus() == fmccwQ23);

    // Switches and snapshot are taken while the user's settings are still in force, so nothing may
    // be changed above this point.
    fFMWhatToCalcStore = SCM->GetFMWhatToCalc()->GetSwitchStatus();
    fFMCalcCAndEWithStore = SCM->GetCalcCAndEWith()->GetSwitchStatus();
    fFMUdpRelAbsStore = SCM->GetudpRelOrAbs()->GetSwitchStatus();
    fShowSensitivityStore = SCM->GetShowSensitivity()->GetChecked();
    SCM->TakeSnapShot();

    SCM->GetShowSensitivity()->SetChecked(false);
    SCM->GetFMWhatToCalc()->SetSwitchStatus(wtcQm);
    SCM->GetCalcCAndEWith()->SetSwitchStatus(fmccwQ);
    SCM->GetudpRelOrAbs()->SetSwitchStatus(udpAbs);

    TValList* list = ValueList ? ValueList : GetValList();
    TClientDataSet* rows = list ? list->CDS() : nullptr;
    {
        // Set for this block only and put back on leaving it, even by an exception, so that row
        // changes caused by the binding are ignored.
        const QScopedValueRollback<bool> binding(fBinding, true);
        GridModel()->SetDataSet(rows);
        if (list) list->ParamsFromCDS();
        RefreshColumns();
    }
    CalcMessager1->SetMessageContainer(SCM->GetCalcMessages());

    // Every row and the column headers, unless that is more than two thirds
    // of the screen.
    const int records = rows && rows->Active() ? rows->RecordCount() : 0;
    // Adds up the parts from top to bottom. With a scale of one, 20 records take (22 + 1) * 20 =
    // 460 pixels. isHidden is asked because isVisible would be false for every child as long as
    // the dialog itself is not on screen.
    const int wanted = (PanelHeader->isHidden() ? 0 : PanelHeader->height()) +
                       (YRKProcs::Scale(cRowHeight) + 1) * records +
                       cxGrid1->horizontalHeader()->sizeHint().height() + PanelBottom->height() +
                       YRKProcs::Scale(cMessagePanelHeight) + Splitter1->handleWidth() +
                       2 * PanelMain->contentsMargins().top() + 10 +
                       ToolBar->sizeHint().height() + 3;
    const QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    // The division comes first and drops the remainder: 1040 pixels give 346 * 2 = 692. Without a
    // screen the wanted height stands uncapped.
    const int limit = screen ? screen->availableGeometry().height() / 3 * 2 : wanted;
    resize(width(), std::min(wanted, limit));
    // The message panel keeps its height and the grid gets the rest, for instance 692 - 74 = 618;
    // the lower bound of 0 covers a very small window.
    Splitter1->setSizes({std::max(0, std::min(wanted, limit) - YRKProcs::Scale(cMessagePanelHeight)),
                         YRKProcs::Scale(cMessagePanelHeight)});
}

// Rebuilds the columns from the selected parameters. The old ones are cleared before the check for
// a list and rows, so the grid has no columns if either is null.
void TFormFlowMeterTable::RefreshColumns() {
    TDBGridModel* model = GridModel();
    model->ClearColumns();
    TValList* list = GetValList();
    TDataSet* rows = model->DataSet();
    if (!list || !rows) return;
    QList<int> hidden;
    for (int32_t i = 0; i < list->GetSelParamCount(); ++i) {
        const QString name = list->GetSelParamName(i);
        TField* field = rows->FindField(name);
        // A parameter without a field in the dataset gets no column, so column numbers can lag
        // behind i: if the second of three has no field, the third becomes column 1. Hence hidden
        // collects the number from AddColumn and not i.
        if (!field) continue;
        const int column = model->AddColumn(field->FieldName());
        model->SetColumnCaption(column, field->DisplayLabel());
        model->SetHeaderAlignment(column, name.compare(QLatin1String("NormOK"),
                                                       Qt::CaseInsensitive) == 0
                                              ? Qt::AlignCenter
                                              : Qt::AlignLeft | Qt::AlignVCenter);
        if (list->GetIsDisabledByName(name)) hidden << column;
    }
    model->Refresh();
    // Applied to the finished set of columns, and to each of them: the false values matter too, as
    // they show a column again that an earlier selection had hidden.
    for (int c = 0; c < model->ColumnCount(); ++c)
        cxGrid1->setColumnHidden(c, hidden.contains(c));
}

// Runs through the OnApply hook of the selection window, so the grid can follow while that window
// is still open. The private flag and the scheme name are kept in the list, where
// ActionSelParamsExecute reads them for the next opening.
void TFormFlowMeterTable::ApplyParams(TFormSelectParameters& Form) {
    RefreshColumns();
    if (TValList* list = GetValList()) {
        list->IsPrivate = Form.IsPrivate();
        list->SchemeName = Form.SchemeName();
    }
}

int TFormFlowMeterTable::ExecuteSelectParameters(TFormSelectParameters& Form) {
    return Form.exec();
}

void TFormFlowMeterTable::ActionSelParamsExecute() {
    TValList* list = GetValList();
    if (!list) return;
    TFormSelectParameters form(this, fSCM.data());
    form.SetIsPrivate(list->IsPrivate);
    form.SetSchemeName(list->SchemeName);
    // Capturing form by reference works because the hook is a member of that same form and is not
    // needed beyond this method.
    form.OnApply = [this, &form](QObject*) { ApplyParams(form); };
    if (ExecuteSelectParameters(form) == QDialog::Accepted) RefreshColumns();
}

// Brings the module to the state of the current record, so that its messages fit the selected row.
// With no rows, no dp field or a null dp it returns early and the module keeps its last state.
void TFormFlowMeterTable::ActionInfoExecute() {
    TSCMFlowMeters* scm = fSCM.data();
    TDataSet* rows = GridModel()->DataSet();
    if (!scm || !rows || !rows->Active() || rows->IsEmpty()) return;
    TField* field = rows->FindField(QStringLiteral("dp"));
    if (!field || field->IsNull()) return;
    TCalcParameter* dp = scm->GetDp();
    // Converted before BeginUpdate, so an exception here leaves no update open.
    const Extended value = dp->ConvertToBasic(Extended(field->AsFloat()));
    scm->BeginUpdate();
    // Pairs EndUpdate with BeginUpdate on every way out, including an exception from SetValue.
    const auto close = qScopeGuard([scm] { scm->EndUpdate(); });
    dp->SetValue(value);
    CalcMessager1->SetMessageContainer(scm->GetCalcMessages());
}

// A collapsed panel reports 0, which is what the callers take as "messages hidden".
int TFormFlowMeterTable::MessagePanelHeight() const {
    const QList<int> sizes = Splitter1->sizes();
    return sizes.size() > 1 ? sizes.at(1) : 0;
}

// Goes by the panel's real height and not by the check mark, which the click has already flipped.
// With sizes 300 and 74 the panel closes to 374 and 0; the next call opens it with 4 * 22 = 88 and
// leaves 286 for the grid. The mark is then set from the result.
void TFormFlowMeterTable::ActionShowMessagesExecute() {
    QList<int> sizes = Splitter1->sizes();
    if (sizes.size() < 2) return;
    const int total = sizes.at(0) + sizes.at(1);
    const int wanted =
        sizes.at(1) > 0 ? 0 : cMessageRows * cxGrid1->verticalHeader()->defaultSectionSize();
    Splitter1->setSizes({std::max(0, total - wanted), wanted});
    ActionShowMessages->setChecked(MessagePanelHeight() > 0);
}

// Empty text and text that does not read as a number come back unchanged; the rest is formatted
// anew with cDigits and cExpStep.
QString TFormFlowMeterTable::CellText(const QModelIndex& Index) const {
    const QString text = Index.data(Qt::DisplayRole).toString();
    Extended value = 0;
    if (text.isEmpty() || !Rtl::TryStrToFloat(text, value)) return text;
    return BasicProc::FQFormatFloat(value, cDigits, true, cExpStep);
}

int TFormFlowMeterTable::ExecuteSaveDialog(QFileDialog& Dialog) {
    return Dialog.exec();
}

void TFormFlowMeterTable::ActionSaveExecute() {
    QFileDialog dialog(this);
    // The module and its identifier may each be null; the dialog is then prepared with an empty
    // text.
    UcxControlProcs::PrepareGridExportDialog(dialog, fSCM && fSCM->Identifier() ? fSCM->Identifier()->GetText() : QString());
    if (ExecuteSaveDialog(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
    UcxControlProcs::ExportGrid(dialog.selectedFiles().constFirst(), *cxGrid1);
}

void TFormFlowMeterTable::ActionClipBoardExecute() {
    QApplication::clipboard()->setText(UcxControlProcs::GridText(*cxGrid1));
}

void TFormFlowMeterTable::ActionHelpExecute() {
    // Does nothing without a help object or a positive context. The test also protects the cast,
    // which would turn -1 into 4294967295.
    if (UHtmlHelp::FQHtmlHelp && HelpContext() > 0)
        UHtmlHelp::FQHtmlHelp->HelpContext(uint32_t(HelpContext()), false, false);
}

void TFormFlowMeterTable::Button3Click() {
    TFormShowValueList form(this);
    form.SetValueList(GetValList());
    form.exec();
}
