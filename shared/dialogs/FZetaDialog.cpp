/*
 * Edits one parameter's list of flow resistances through a table in the shared zeta data module.
 * SetZetaName looks the parameter up and fills the table, the actions change its rows, and model
 * signals keep the sum and the action states in step. The table holds at most one row in insert or
 * edit state, so an action first posts or cancels that row before it moves, adds or deletes
 * another. ApplyValues reads the table back into the parameter on OK. InitCalcComponents has to
 * come before SetZetaName, as the name is looked up in the bound module.
 */
#include "shared/dialogs/FZetaDialog.h"

#include "base/controls/DBGridModel.h"
#include "base/controls/NumEdit.h"
#include "base/controls/YRKExtCtrlsBarManager.h"
#include "base/declarations/MathUtil.h"
#include "base/forms/YRKComCtrls.h"
#include "base/help/UHtmlHelp.h"
#include "base/procs/BasicProc.h"
#include "base/rtl/DBClient.h"
#include "base/rtl/Exceptions.h"
#include "base/rtl/Translate.h"
#include "base/rtl/TryFinally.h"
#include "core/database/cdsZeta.h"
#include "core/framework/CompCalcLinkDecl.h"
#include "core/framework/CompCalcLinkDocument.h"
#include "core/framework/CompCalcLinkItems.h"
#include "core/windows/UcxControlProcs.h"
#include "modulebase/UDBZetaInterface.h"
#include "shared/dialogs/FNewZetaValue.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMainWindow>
#include <QPushButton>
#include <QTableView>
#include <QToolBar>
#include <QVBoxLayout>

namespace {

// Used twice, for the dialog's own help context and for the Help button, so that both open the
// same topic.
constexpr int32_t cHelpContextZeta = 13;

// The German text itself is the key for the translation, so changing a literal also changes what
// is looked up.
QString Tr(const char16_t* Text) {
    return Rtl::Translate(QString::fromUtf16(Text));
}

// These two states are the ones with something to post or cancel; in other states Post and Cancel
// are left uncalled.
bool Editing(const TDataSet* Table) {
    return Table->State() == dsInsert || Table->State() == dsEdit;
}

// Runs in the destructor and inside catch blocks, where a second exception would end the program
// or hide the first, so a failing Cancel is swallowed. With no row pending it does nothing.
void CancelQuietly(TDataSet* Table) {
    try {
        if (Editing(Table)) Table->Cancel();
    } catch (const std::exception&) {
    }
}

} // namespace

// The table lives in a data module that this dialog uses but does not delete. CreateControls has
// to run first, since both the bar settings and UpdateActions need the objects it makes.
TFormZetaDialog::TFormZetaDialog(QWidget* AOwner)
    : TFormValueDialog(AOwner), fDatabase(cdsZeta::DataModuleZeta()) {
    setObjectName(QStringLiteral("FormZetaDialog"));
    setMinimumSize(588, 277);
    SetHelpContext(cHelpContextZeta);
    CreateControls();
    FBarManager->LoadFromFLUVONRegistry(RegKeyName(), -1);
    resize(640, 360);
    UpdateActions();
}

// The table outlives the dialog, so a half-typed row must not stay in it, and the model has to let
// go of it. Both happen in the destructor's body, while the slots that react to the model can
// still run.
TFormZetaDialog::~TFormZetaDialog() {
    CancelQuietly(fDatabase->ZetaItems);
    FModel->SetDataSet(nullptr);
}

// The action belongs to the dialog, so the bars and the grid can share it without owning it. The
// name is not translated, while caption and hint are.
QAction* TFormZetaDialog::NewAction(const char* Name, const char16_t* Caption,
                                    const char16_t* Hint) {
    auto* action = new QAction(Tr(Caption), this);
    action->setObjectName(QLatin1String(Name));
    action->setToolTip(Tr(Hint));
    action->setStatusTip(Tr(Hint));
    return action;
}

void TFormZetaDialog::CreateControls() {
    FActionNew = NewAction("ActionNew", u"&Neu", u"Einen neuen Widerstand einfuegen");
    FActionCopyRow =
        NewAction("ActionCopyRow", u"&Kopieren", u"Den gewaehlten Widerstand kopieren");
    FActionEdit = NewAction("ActionEdit", u"&Bearbeiten", u"Den gewaehlten Widerstand bearbeiten");
    FActionUndo = NewAction("ActionUndo", u"&Rueckgaengig", u"Die letzte Aenderung verwerfen");
    FActionDelete = NewAction("ActionDelete", u"Loeschen", u"Den gewaehlten Widerstand loeschen");
    FActionDeleteAll =
        NewAction("ActionDeleteAll", u"Alle &loeschen", u"Alle Widerstaende loeschen");
    FActionSave = NewAction("ActionSave", u"Speichern als...", u"Werte der Tabelle speichern");
    FActionCopyTable =
        NewAction("ActionCopyTable", u"Kopieren", u"Alle Werte in die Zwischenablage kopieren");
    FActionPaste = NewAction("ActionPaste", u"Einfuegen", u"Aus der Zwischenablage einfuegen");
    // The keys work in the grid, where the rows are.
    FActionNew->setShortcut(QKeySequence(Qt::Key_Insert));
    FActionCopyRow->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Insert));
    FActionDelete->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Delete));
    // One table ties each action to its method, so a new action needs its entry here as well as a
    // place in a bar and in the grid's list.
    const std::pair<QAction*, void (TFormZetaDialog::*)()> handlers[] = {
        {FActionNew, &TFormZetaDialog::NewExecute},
        {FActionCopyRow, &TFormZetaDialog::CopyRowExecute},
        {FActionEdit, &TFormZetaDialog::EditExecute},
        {FActionUndo, &TFormZetaDialog::UndoExecute},
        {FActionDelete, &TFormZetaDialog::DeleteExecute},
        {FActionDeleteAll, &TFormZetaDialog::DeleteAllExecute},
        {FActionSave, &TFormZetaDialog::SaveExecute},
        {FActionCopyTable, &TFormZetaDialog::CopyTableExecute},
        {FActionPaste, &TFormZetaDialog::PasteExecute}};
    for (const auto& [action, handler] : handlers) {
        // With this context a key works only while a widget that holds the action has the focus.
        // The grid receives the actions further down; without that step the shortcuts would not
        // reach it.
        action->setShortcutContext(Qt::WidgetShortcut);
        // The lambda drops the checked flag that triggered sends, as the handlers take no
        // argument.
        connect(action, &QAction::triggered, this, [this, handler] { (this->*handler)(); });
    }

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 4, 6, 6);
    FBarWindow = new QMainWindow(this);
    // A QMainWindow is a window of its own by default. This flag turns it into a plain child,
    // which lets it sit in the layout and still offer docking for the tool bars.
    FBarWindow->setWindowFlags(Qt::Widget);
    FBarWindow->setObjectName(QStringLiteral("BarWindow"));
    FBarEdit = new QToolBar(FBarWindow);
    FBarEdit->setObjectName(QStringLiteral("dxBarManager1Bar1"));
    FBarEdit->setWindowTitle(QStringLiteral("Edit"));
    FBarEdit->setToolButtonStyle(Qt::ToolButtonTextOnly);
    FBarEdit->addActions(
        {FActionNew, FActionCopyRow, FActionEdit, FActionUndo, FActionDelete, FActionDeleteAll});
    FBarFile = new QToolBar(FBarWindow);
    FBarFile->setObjectName(QStringLiteral("dxBarManager1Bar2"));
    FBarFile->setWindowTitle(QStringLiteral("File"));
    FBarFile->setToolButtonStyle(Qt::ToolButtonTextOnly);
    FBarFile->addActions({FActionSave, FActionCopyTable, FActionPaste});
    FBarWindow->addToolBar(FBarEdit);
    // The file bar in a row of its own: both fit the window's least width.
    FBarWindow->addToolBarBreak();
    FBarWindow->addToolBar(FBarFile);
    FBarManager = new TYRKdxBarManager(FBarWindow);
    FBarManager->setObjectName(QStringLiteral("dxBarManager1"));
    // The captions are stored before they are translated; in the reverse order the stored ones
    // would already be translated.
    FBarManager->StoreOriginalCaptions();
    FBarManager->TranslateCaptions();

    auto* body = new QWidget(FBarWindow);
    body->setObjectName(QStringLiteral("PanelBody"));
    auto* bodyLayout = new QVBoxLayout(body);
    bodyLayout->setContentsMargins(0, 4, 0, 0);
    auto* head = new QGridLayout;
    FLabelCaption = new QLabel(body);
    FLabelCaption->setObjectName(QStringLiteral("LabelCaption"));
    FLabelShortCaption = new QLabel(body);
    FLabelShortCaption->setObjectName(QStringLiteral("LabelShortCaption"));
    FEditSum = new TFQNumEdit(body);
    FEditSum->setObjectName(QStringLiteral("EditZetaSum"));
    FEditSum->SetReadOnly(true);
    // The field can be clicked, for instance to copy the sum, but the Tab key passes it by.
    FEditSum->setFocusPolicy(Qt::ClickFocus);
    TDisplayNumFormat* format = FEditSum->DisplayFormat();
    format->SetNumberFormat(nfFloat);
    format->SetSignificantDigits(5);
    format->SetMinDigits(2);
    format->SetMaxDigits(8);
    format->SetThousandSeparator(true);
    // Room for a sum like "12,345.6" with some to spare.
    FEditSum->setMinimumWidth(
        FEditSum->fontMetrics().horizontalAdvance(QStringLiteral("000,000,000.00")) + 16);
    FEditSum->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    head->addWidget(FLabelCaption, 0, 0);
    head->addWidget(FLabelShortCaption, 0, 1);
    head->addWidget(FEditSum, 0, 2);
    head->setColumnStretch(0, 1);
    bodyLayout->addLayout(head);

    // AddColumn returns the column's index, and the code below uses these indexes instead of fixed
    // numbers, so the columns can be reordered here alone.
    FModel = new TDBGridModel(this);
    const int group = FModel->AddColumn(QStringLiteral("Group"));
    const int type = FModel->AddColumn(QStringLiteral("Name"));
    const int count = FModel->AddColumn(QStringLiteral("Count"));
    const int value = FModel->AddColumn(QStringLiteral("Value"));
    const int sum = FModel->AddColumn(QStringLiteral("Sum"));
    FModel->SetColumnCaption(group, Tr(u"Widerstand"));
    FModel->SetColumnCaption(type, Tr(u"Typ"));
    FModel->SetColumnCaption(count, Tr(u"Anzahl"));
    FModel->SetColumnCaption(value, Tr(u"Einzelwert"));
    FModel->SetColumnCaption(sum, Tr(u"Summe"));
    for (int column : {count, value, sum})
        FModel->SetHeaderAlignment(column, Qt::AlignRight | Qt::AlignVCenter);
    // Count and value can be typed straight into the grid. Group and type change only through the
    // edit window, and the sum is a result.
    FModel->SetColumnEditable(count, true);
    FModel->SetColumnEditable(value, true);
    FModel->SetDataSet(fDatabase->ZetaItems);
    FGrid = new QTableView(body);
    FGrid->setObjectName(QStringLiteral("cxGridZeta"));
    FGrid->setModel(FModel);
    FGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
    FGrid->setSelectionMode(QAbstractItemView::SingleSelection);
    FGrid->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                           QAbstractItemView::AnyKeyPressed);
    FGrid->verticalHeader()->hide();
    // Tab leaves the grid for the OK button instead of walking through the cells.
    FGrid->setTabKeyNavigation(false);
    QHeaderView* header = FGrid->horizontalHeader();
    header->setSectionResizeMode(group, QHeaderView::Stretch);
    header->setSectionResizeMode(type, QHeaderView::Stretch);
    // The number columns keep a fixed width of caption plus 24 pixels, but at least 90: a caption
    // of 50 pixels gives 74 and so 90, one of 80 gives 104. The two text columns share the rest.
    for (int column : {count, value, sum}) {
        header->setSectionResizeMode(column, QHeaderView::Fixed);
        header->resizeSection(
            column,
            std::max(header->fontMetrics().horizontalAdvance(FModel->ColumnCaption(column)) + 24,
                     90));
    }
    UcxControlProcs::ConvertToSpinEditColumn(*FGrid, value);
    // This one list serves two purposes: it is the grid's popup menu, through ActionsContextMenu
    // below, and it makes the shortcuts work in the grid.
    FGrid->addActions(
        {FActionNew, FActionCopyRow, FActionEdit, FActionUndo, FActionDelete, FActionDeleteAll});
    auto* separator = new QAction(FGrid);
    separator->setSeparator(true);
    FGrid->addAction(separator);
    FGrid->addActions({FActionSave, FActionCopyTable, FActionPaste});
    FGrid->setContextMenuPolicy(Qt::ActionsContextMenu);
    FGrid->installEventFilter(this);
    // The selection model comes into being with setModel, so this connection must follow it.
    // Another setModel call would bring a new selection model and lose the connection.
    connect(FGrid->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this] { CurrentRowToTable(); });
    // A reset can add or remove rows, which affects both the sum and the enabled actions. A mere
    // change of data below leaves the row count alone, so there the sum is enough.
    connect(FModel, &QAbstractItemModel::modelReset, this, [this] {
        ShowSum();
        UpdateActions();
    });
    connect(FModel, &QAbstractItemModel::dataChanged, this, [this] { ShowSum(); });
    bodyLayout->addWidget(FGrid, 1);
    FBarWindow->setCentralWidget(body);
    layout->addWidget(FBarWindow, 1);

    auto* buttons = new QDialogButtonBox(this);
    FButtonOk = buttons->addButton(Tr(u"OK"), QDialogButtonBox::AcceptRole);
    FButtonOk->setObjectName(QStringLiteral("ButtonOk"));
    FButtonCancel = buttons->addButton(Tr(u"Abbrechen"), QDialogButtonBox::RejectRole);
    FButtonCancel->setObjectName(QStringLiteral("ButtonCancel"));
    QPushButton* help = buttons->addButton(Tr(u"Hilfe"), QDialogButtonBox::HelpRole);
    help->setObjectName(QStringLiteral("ButtonHelp"));
    // The order counts: a row still being typed must be posted before ApplyValues reads the table.
    // If ApplyValues throws, accept is not reached and the dialog stays open.
    connect(FButtonOk, &QPushButton::clicked, this, [this] {
        PostPending();
        ApplyValues();
        accept();
    });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(help, &QPushButton::clicked, this, [this] {
        // The help object is global and may not exist, in which case the button does nothing.
        if (UHtmlHelp::FQHtmlHelp) UHtmlHelp::FQHtmlHelp->HelpContext(cHelpContextZeta, true, true);
    });
    layout->addWidget(buttons);
    setTabOrder(FGrid, FButtonOk);
    setTabOrder(FButtonOk, FButtonCancel);
    setTabOrder(FButtonCancel, help);
}

// ---- binding ----

bool TFormZetaDialog::InitCalcComponents(TCalcSource* Source, bool ConnectControls) {
    if (!TFormValueDialog::InitCalcComponents(Source, ConnectControls)) return false;
    // SetZetaName returns at once for an unchanged name. Clearing it here makes the same name load
    // again after a new binding.
    fZetaName.clear();
    FEditSum->SetValue(MathUtil::NA());
    return true;
}

// Looks the parameter up anew on each call instead of keeping a pointer that could go stale. It
// returns null without a module or a name, for an item of another type and for a parameter without
// a description, so callers may use the description of a non-null result unchecked.
tZetaModifyParameter* TFormZetaDialog::ZetaParameter() const {
    TAncestorCalcModule* module = CalcModuleOriginal();
    if (!module || fZetaName.isEmpty()) return nullptr;
    auto* parameter = qobject_cast<tZetaModifyParameter*>(module->CalcItemByName(fZetaName));
    return parameter && parameter->GetZetaDescription() ? parameter : nullptr;
}

void TFormZetaDialog::SetZetaName(const QString& Value) {
    if (Value == fZetaName) return;
    // The old sum goes first, so that a failed lookup does not leave the previous parameter's
    // figure on view.
    FEditSum->SetValue(MathUtil::NA());
    fZetaName = Value;
    tZetaModifyParameter* parameter = ZetaParameter();
    if (!parameter) {
        // Without a module the brackets in the message stay empty.
        TAncestorCalcModule* module = CalcModuleOriginal();
        throw ECompCalcLink(Value + QStringLiteral(" [") +
                            (module ? module->objectName() : QString()) +
                            QStringLiteral("] ist kein tZetaModifyParameter!"));
    }
    TClientDataSet* items = fDatabase->ZetaItems;
    // A pending row still belongs to the previous list and must be gone before the table is filled
    // anew.
    CancelQuietly(items);
    parameter->GetZetaDescription()->WriteCDS(*items);
    // New rows count on from the number of rows loaded: after three rows the next one gets 4.
    fNextNumber = items->RecordCount();
    FLabelCaption->setText(parameter->GetCaption());
    FLabelShortCaption->setText(parameter->GetShortCaption());
    fDatabase->CalculateZetaSum();
    FModel->Refresh();
    // Making the first row current also moves the table's cursor there, through currentRowChanged
    // and CurrentRowToTable.
    if (FModel->rowCount() > 0) FGrid->setCurrentIndex(FModel->index(0, 0));
    ShowSum();
    UpdateActions();
}

// Returns what the field shows and calculates nothing. Until a list is loaded this is the NA
// value.
Extended TFormZetaDialog::ZetaSum() const {
    return FEditSum->Value();
}

// The data module keeps the total, and it is worked out again before each display, since any row
// may have changed since the last time.
void TFormZetaDialog::ShowSum() {
    fDatabase->CalculateZetaSum();
    FEditSum->SetValue(fDatabase->ZetaSum());
}

// The four row actions need at least one row, and undo needs a pending one. New, paste, save and
// copying the table are not touched here and stay enabled. Active is tested first, so a closed
// table is not asked for its count.
void TFormZetaDialog::UpdateActions() {
    TClientDataSet* items = fDatabase->ZetaItems;
    const bool rows = items->Active() && items->RecordCount() > 0;
    FActionDelete->setEnabled(rows);
    FActionCopyRow->setEnabled(rows);
    FActionDeleteAll->setEnabled(rows);
    FActionEdit->setEnabled(rows);
    FActionUndo->setEnabled(Editing(items));
}

// Brings the table's cursor to the grid's current row. Grid rows count from 0 and record numbers
// from 1, so row 2 becomes record 3. A pending row blocks the move, because moving away would end
// its editing; callers therefore post or cancel first.
void TFormZetaDialog::CurrentRowToTable() {
    TClientDataSet* items = fDatabase->ZetaItems;
    const QModelIndex current = FGrid->currentIndex();
    if (!current.isValid() || Editing(items)) return;
    if (current.row() < items->RecordCount()) items->SetRecNo(current.row() + 1);
}

// After this call the table is out of insert and edit state either way, which is what the actions
// rely on. The price is that input the table rejects is dropped without a message.
void TFormZetaDialog::PostPending() {
    TClientDataSet* items = fDatabase->ZetaItems;
    if (!Editing(items)) return;
    try {
        items->Post();
    } catch (const std::exception&) {
        CancelQuietly(items);
    }
    UpdateActions();
}

bool TFormZetaDialog::eventFilter(QObject* Watched, QEvent* Event) {
    if (Watched == FGrid) {
        if (Event->type() == QEvent::KeyPress) {
            auto* key = static_cast<QKeyEvent*>(Event);
            // Only the bare key is taken here; Ctrl+Insert goes on to the shortcut for copying a
            // row.
            if (key->key() == Qt::Key_Insert && key->modifiers() == Qt::NoModifier) {
                // The grid inserts nothing itself: the new row comes from the database.
                NewExecute();
                return true;
            }
        } else if (Event->type() == QEvent::FocusOut && !FGrid->isAncestorOf(focusWidget())) {
            PostPending();
        }
    }
    return TFormValueDialog::eventFilter(Watched, Event);
}

// ---- the small windows ----

int TFormZetaDialog::ExecuteNewForm(TFormNewZetaValue& Form) {
    return Form.exec();
}

int TFormZetaDialog::ExecuteEditForm(TFormEditZetaValue& Form) {
    return Form.exec();
}

int TFormZetaDialog::ExecuteSaveDialog(QFileDialog& Dialog) {
    return Dialog.exec();
}

// Appends the row first and opens the window while it is still in insert state. Accepting posts
// the row; cancelling, or an exception on the way, removes it again. The number taken from
// fNextNumber is not handed back, so the numbers can have gaps.
void TFormZetaDialog::NewExecute() {
    TClientDataSet* items = fDatabase->ZetaItems;
    PostPending();
    try {
        items->Append();
        ++fNextNumber;
        items->FieldByName(QStringLiteral("ZINumber"))->SetAsInteger(fNextNumber);
        items->FieldByName(QStringLiteral("Count"))->SetAsInteger(1);
        UpdateActions();
        TFormNewZetaValue form(this, fDatabase);
        form.SetZetaCount(1);
        // The window opens with the group and the type at the current records of the two name
        // tables; an empty table gives an empty text.
        const QString group =
            fDatabase->ZgName->IsEmpty()
                ? QString()
                : fDatabase->ZgName->FieldByName(QStringLiteral("ZetaGroupName"))->AsString();
        const QString type =
            fDatabase->ZvName->IsEmpty()
                ? QString()
                : fDatabase->ZvName->FieldByName(QStringLiteral("ZetaValueName"))->AsString();
        form.SetZetaGroup(group);
        form.SetZetaType(type);
        // The window works on the same database, so the row's state is tested again before
        // anything is written. Only count and value are taken from the form here, while
        // EditExecute also writes group and type.
        if (ExecuteNewForm(form) == QDialog::Accepted && Editing(items)) {
            items->FieldByName(QStringLiteral("Count"))->SetAsInteger(form.ZetaCount());
            items->FieldByName(QStringLiteral("Value"))->SetAsFloat(double(form.ZetaValue()));
            items->Post();
        } else {
            CancelQuietly(items);
        }
    } catch (const std::exception&) {
        CancelQuietly(items);
    }
    UpdateActions();
    ShowSum();
}

// The cursor has to be moved before Edit, because CurrentRowToTable does nothing once a row is in
// edit state. The row stays in that state while the window is open, and whatever is not accepted
// is cancelled.
void TFormZetaDialog::EditExecute() {
    TClientDataSet* items = fDatabase->ZetaItems;
    PostPending();
    if (items->IsEmpty()) return;
    CurrentRowToTable();
    try {
        items->Edit();
        UpdateActions();
        TFormEditZetaValue form(this);
        form.SetZetaGroup(items->FieldByName(QStringLiteral("Group"))->AsString());
        form.SetZetaType(items->FieldByName(QStringLiteral("Name"))->AsString());
        form.SetZetaCount(items->FieldByName(QStringLiteral("Count"))->AsInteger());
        form.SetZetaValue(items->FieldByName(QStringLiteral("Value"))->AsFloat());
        if (ExecuteEditForm(form) == QDialog::Accepted) {
            items->FieldByName(QStringLiteral("Group"))->SetAsString(form.ZetaGroup());
            items->FieldByName(QStringLiteral("Name"))->SetAsString(form.ZetaType());
            items->FieldByName(QStringLiteral("Count"))->SetAsInteger(form.ZetaCount());
            items->FieldByName(QStringLiteral("Value"))->SetAsFloat(double(form.ZetaValue()));
            items->Post();
        } else {
            CancelQuietly(items);
        }
    } catch (const std::exception&) {
        CancelQuietly(items);
    }
    UpdateActions();
    ShowSum();
}

// Adds a copy of the current row under a number of its own.
void TFormZetaDialog::CopyRowExecute() {
    TClientDataSet* items = fDatabase->ZetaItems;
    PostPending();
    if (items->IsEmpty()) return;
    CurrentRowToTable();
    try {
        // All fields are read before Append, since afterwards the current record is the new, empty
        // one. The value travels as a variant, so an empty one stays empty instead of turning into
        // 0.
        const QString group = items->FieldByName(QStringLiteral("Group"))->AsString();
        const QString type = items->FieldByName(QStringLiteral("Name"))->AsString();
        const QVariant value = items->FieldByName(QStringLiteral("Value"))->Value();
        const int32_t count = items->FieldByName(QStringLiteral("Count"))->AsInteger();
        items->Append();
        ++fNextNumber;
        items->FieldByName(QStringLiteral("ZINumber"))->SetAsInteger(fNextNumber);
        items->FieldByName(QStringLiteral("Group"))->SetAsString(group);
        items->FieldByName(QStringLiteral("Name"))->SetAsString(type);
        items->FieldByName(QStringLiteral("Value"))->SetValue(value);
        items->FieldByName(QStringLiteral("Count"))->SetAsInteger(count);
        items->Post();
    } catch (const std::exception&) {
        CancelQuietly(items);
    }
    UpdateActions();
    ShowSum();
}

// Reverts only the row still in insert or edit state; rows already posted stay as they are.
void TFormZetaDialog::UndoExecute() {
    CancelQuietly(fDatabase->ZetaItems);
    UpdateActions();
    ShowSum();
}

void TFormZetaDialog::DeleteExecute() {
    TClientDataSet* items = fDatabase->ZetaItems;
    // A pending row is cancelled here, not posted, as its input is about to lose its purpose. Only
    // then can the table be tested for emptiness: cancelling the sole, newly inserted row leaves
    // nothing to delete.
    CancelQuietly(items);
    if (items->IsEmpty()) return;
    CurrentRowToTable();
    try {
        items->Delete();
    } catch (const std::exception&) {
    }
    UpdateActions();
    ShowSum();
}

void TFormZetaDialog::DeleteAllExecute() {
    TClientDataSet* items = fDatabase->ZetaItems;
    // The question comes before any change, so answering No leaves even a pending row untouched.
    if (YRKComCtrls::YRKMessageDlg(Tr(u"Moechten Sie alle Stroemungswiderstaende loeschen?"),
                                   mtConfirmation, {mbYes, mbNo}, 0) != mrYes)
        return;
    CancelQuietly(items);
    items->EmptyDataSet();
    // The numbering starts over, and the next new row gets 1.
    fNextNumber = 0;
    UpdateActions();
    ShowSum();
}

// ---- file and clipboard ----

void TFormZetaDialog::SaveExecute() {
    PostPending();
    QString name;
    try {
        TSuperCalcModule* document = SuperCalcModule();
        // The document's identifier serves as the suggested file name. If there is none, it is
        // blank or reading it fails, the window title steps in.
        if (document && document->Identifier()) name = document->Identifier()->GetText();
    } catch (const std::exception&) {
        name.clear();
    }
    if (name.trimmed().isEmpty()) name = windowTitle();
    QFileDialog dialog(this);
    UcxControlProcs::PrepareGridExportDialog(dialog, name);
    if (ExecuteSaveDialog(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
    UcxControlProcs::ExportGrid(dialog.selectedFiles().constFirst(), *FGrid);
}

void TFormZetaDialog::CopyTableExecute() {
    // Posting first lets the copied text include a row that was still being typed.
    PostPending();
    QApplication::clipboard()->setText(UcxControlProcs::GridText(*FGrid));
}

void TFormZetaDialog::Renumber() {
    TClientDataSet* items = fDatabase->ZetaItems;
    // A cursor of its own, in the grid's order, keeps the rows in place while
    // the numbers change.
    TClientDataSet view;
    view.CloneCursor(items, false);
    int32_t number = 0;
    // Five rows get the numbers 0 to 4 and fNextNumber becomes 5, which lies above each of them. A
    // row that cannot be posted keeps its old number, but the counter still moves on.
    for (view.First(); !view.Eof(); view.Next()) {
        try {
            view.Edit();
            view.FieldByName(QStringLiteral("ZINumber"))->SetAsInteger(number);
            view.Post();
        } catch (const std::exception&) {
            CancelQuietly(&view);
        }
        ++number;
    }
    fNextNumber = number;
}

void TFormZetaDialog::PasteExecute() {
    TClientDataSet* items = fDatabase->ZetaItems;
    PostPending();
    // Each row is checked before its post, so that a bad row is dropped quietly.
    items->DisableControls();
    // The controls must be switched on again even if pasting throws; otherwise the grid would stay
    // cut off from the table. Renumbering follows the paste, as the new rows' numbers could clash
    // with those already there.
    Rtl::TryFinally(
        [&] {
            BasicProc::ClipboardToCDS(
                items, [items] { return cdsZeta::CheckDataNoMessage(*items); }, 0);
            Renumber();
        },
        [&] { items->EnableControls(); });
    // The grid saw none of the changes made while the controls were off, so it is refreshed as a
    // whole.
    FModel->Refresh();
    UpdateActions();
    ShowSum();
}

// ---- OK and closing ----

void TFormZetaDialog::ApplyValues() {
    tZetaModifyParameter* parameter = ZetaParameter();
    TAncestorCalcModule* module = CalcModuleOriginal();
    // Without a parameter nothing is written, and the base class's step is left out too.
    if (!parameter || !module) return;
    tZetaDescription* description = parameter->GetZetaDescription();
    module->BeginUpdate();
    CompCalcLink::TryFinally(
        [&] {
            // The description has to take in the table first, since the text and the test for an
            // empty list below are both read from it.
            description->ReadCDS(*fDatabase->ZetaItems);
            parameter->AssignComments(description->GetAsString());
            parameter->SetModified(false);
            fDatabase->CalculateZetaSum();
            // An empty list gives NA, not 0, so that "no resistances entered" can be told from
            // resistances that add up to zero.
            parameter->AssignValue(
                description->GetHasZetaList() ? fDatabase->ZetaSum() : MathUtil::NA(), 0, true);
        },
        [&] { module->EndUpdate(true); });
    TFormValueDialog::ApplyValues();
}

// The dialog ends here whether it was accepted or not. Otherwise than on OK a pending row is
// dropped, while the layout of the bars is saved in both cases; a failure to save it must not keep
// the window open.
void TFormZetaDialog::done(int Result) {
    if (Result != QDialog::Accepted) CancelQuietly(fDatabase->ZetaItems);
    try {
        FBarManager->SaveToFLUVONRegistry();
    } catch (const std::exception&) {
    }
    TFormValueDialog::done(Result);
}
