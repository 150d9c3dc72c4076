/*
 * Edits the points of a chart series as a table: Initialize copies the series into an in-memory
 * data set, the grid and the actions change the records, and ReturnMeasuredValues writes them back
 * when OK is clicked. TMeasuredValuesModel shows the records plus one extra row that collects a
 * new point until it is complete, and TPointCellDelegate carries the keyboard from cell to cell.
 * The counter fRecordNo numbers the records, and that number keeps them in the order of entry.
 * Numbers in the table are in the unit currently set on the quantity parameters, so a change of
 * unit has to be followed by ConvertX or ConvertY. Actions that walk or copy the records call
 * PostRecords first, so that no half-finished edit is left open under them.
 */
#include "core/graphs/fEditMeasuredValues.h"

#include "base/controls/DBGridModel.h"
#include "base/declarations/MathUtil.h"
#include "base/forms/YRKComCtrls.h"
#include "base/forms/YRKProcs.h"
#include "base/procs/BasicProc.h"
#include "base/rtl/DBClient.h"
#include "base/rtl/Exceptions.h"
#include "base/rtl/Translate.h"
#include "base/rtl/TryFinally.h"
#include "base/units/CalcUnit.h"
#include "core/document/FFQCalculator.h"
#include "core/framework/CompCalcLinkModules.h"
#include "core/framework/CompCalcLinkParamKinds.h"
#include "core/framework/CompCalcLinkSources.h"
#include "core/graphs/fMeasuredValuesUnits.h"
#include "core/windows/UcxControlProcs.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <QPushButton>
#include <QTableView>
#include <QToolBar>
#include <QVBoxLayout>
#include <QXYSeries>

#include <cmath>
#include <limits>

namespace {

QString Tr(const char* Text) {
    return Rtl::Translate(QString::fromUtf8(Text));
}

// Used for both value columns; it groups thousands and keeps at least one decimal place.
// ActionCopyToClipboardExecute takes it off the fields for a moment and has to put it back.
const QString cDisplayFormat = QStringLiteral("#,##0.0###########");
// These numbers must match the order in which the constructor adds the columns to the model; the
// record number follows as column 2.
constexpr int cColumnX = 0;
constexpr int cColumnY = 1;

// A value typed into a cell: null for an empty text, invalid for no number.
QVariant CellValue(const QVariant& Value, bool& Ok) {
    // Comma and point both count as the decimal sign, whatever the system's language: "3,5"
    // becomes "3.5" and gives 3.5. Grouped numbers are therefore refused, as "1.234,5" turns into
    // "1.234.5", which is no number, while "1,234" is read as 1.234.
    const QString text = Value.toString().trimmed();
    Ok = true;
    if (text.isEmpty()) return QVariant();
    const double number = QLocale::c().toDouble(QString(text).replace(u',', u'.'), &Ok);
    return Ok ? QVariant(number) : QVariant();
}

// Carries an empty field over as a null value, so that callers can tell "no value" from a measured
// 0.
QVariant FieldValue(const TField* Field) {
    return Field->IsNull() ? QVariant() : QVariant(Field->AsFloat());
}

// The editor of the x and y cells. Tab, Shift+Tab and Return take the
// value and move on from x to y and from y to the next point's x, as a
// person types a table. A value that completes or changes a point resets
// the grid while the editor is still open; the grid then has no current
// cell, and Qt's own move to the next cell, which needs one, is lost. So
// the move is made here, from the cell the editor stood on.
class TPointCellDelegate : public TSpinEditColumnDelegate {
public:
    explicit TPointCellDelegate(QTableView* Grid) : TSpinEditColumnDelegate(Grid), fGrid(Grid) {}

protected:
    bool eventFilter(QObject* Object, QEvent* Event) override {
        auto* editor = qobject_cast<QWidget*>(Object);
        if (!editor || Event->type() != QEvent::KeyPress)
            return TSpinEditColumnDelegate::eventFilter(Object, Event);
        const auto* key = static_cast<QKeyEvent*>(Event);
        // Shift is masked out because it only chooses the direction, and the keypad flag because
        // Enter on the number pad carries it. With Ctrl, Alt or Meta still set the key goes to the
        // inherited filter.
        const Qt::KeyboardModifiers mods = key->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier);
        const bool back = key->key() == Qt::Key_Backtab ||
                          (key->key() == Qt::Key_Tab && key->modifiers().testFlag(Qt::ShiftModifier));
        const bool forward = key->key() == Qt::Key_Tab || key->key() == Qt::Key_Return ||
                             key->key() == Qt::Key_Enter;
        if (mods != Qt::NoModifier || (!back && !forward))
            return TSpinEditColumnDelegate::eventFilter(Object, Event);
        // Position and row count are taken before the commit, since the commit may reset the model
        // and leave the grid without a current cell. Afterwards only the row and column numbers of
        // this index are used.
        const QModelIndex at = fGrid->currentIndex();
        QAbstractItemModel* model = fGrid->model();
        const int rowsBefore = model->rowCount();
        // Writes the editor's text through the model's setData, which may append a record, delete
        // one or refuse the value before the next statement runs.
        emit commitData(editor);
        // Released by a reset, the editor is hidden already.
        if (editor->isVisible()) emit closeEditor(editor, QAbstractItemDelegate::NoHint);
        if (!at.isValid()) return true;
        int row = at.row();
        int column = at.column();
        // Example: three points and the new-item row make 4 rows. Typing the missing y in row 3
        // appends a record, the count becomes 5, and the cursor goes to row 4, the new-item row
        // again, instead of to the cell after the old position.
        if (model->rowCount() > rowsBefore) {
            // The new-item row became a point: the next one starts at x.
            row = model->rowCount() - 1;
            column = cColumnX;
        } else if (back) {
            // Going back runs from y to x and from x to the y of the row above; in the very first
            // cell the position stays as it is. Forward does the same in the other direction and
            // stays on the y of the last row.
            if (column == cColumnY)
                column = cColumnX;
            else if (row > 0) {
                --row;
                column = cColumnY;
            }
        } else if (column == cColumnX) {
            column = cColumnY;
        } else if (row + 1 < model->rowCount()) {
            ++row;
            column = cColumnX;
        }
        fGrid->setCurrentIndex(model->index(row, column));
        fGrid->setFocus(Qt::TabFocusReason);
        // Reports the key as used up, otherwise the editor or the grid would handle it a second
        // time and move once more.
        return true;
    }

private:
    QTableView* fGrid;
};

} // namespace

// The records of the editor, then the new-item row, into which a new point
// is typed: it becomes a record once it holds both x and y.
class TMeasuredValuesModel : public TDBGridModel {
public:
    explicit TMeasuredValuesModel(TFormEditMeasuredValues* Form)
        : TDBGridModel(Form), fForm(Form) {}

    bool NewRowVisible() const { return fNewRowVisible; }
    // Showing or hiding the row resets the whole model, which costs the grid its current cell and
    // selection. Callers that want the cursor somewhere must set it afterwards; an unchanged value
    // returns early and leaves the cursor alone.
    void SetNewRowVisible(bool Value) {
        if (Value == fNewRowVisible) return;
        beginResetModel();
        fNewRowVisible = Value;
        endResetModel();
    }
    // The row index just behind the last record, for example 3 with three records in rows 0 to 2.
    // The inherited count is named explicitly because the count of this class already includes the
    // new-item row. The index belongs to an existing row only while that row is visible.
    int NewRow() const { return TDBGridModel::rowCount(); }
    const QVariant& Pending(int Column) const { return Column == cColumnX ? fPendingX : fPendingY; }
    // Drops a half-typed point. The notice covers the whole row, and through the form's connection
    // to dataChanged it also refreshes the enabled state of the actions.
    void ClearPending() {
        fPendingX = QVariant();
        fPendingY = QVariant();
        if (fNewRowVisible) emit dataChanged(index(NewRow(), 0), index(NewRow(), 2), {});
    }

    int rowCount(const QModelIndex& Parent = QModelIndex()) const override {
        if (Parent.isValid()) return 0;
        return TDBGridModel::rowCount() + (fNewRowVisible ? 1 : 0);
    }
    // Record rows are left to the inherited model. The new-item row answers from the pending
    // values with up to 15 significant digits, the same text for display and editing, and shows
    // nothing in the number column because the number is given only when the record is appended.
    QVariant data(const QModelIndex& Index, int Role = Qt::DisplayRole) const override {
        if (!Index.isValid() || !IsNewRow(Index.row())) return TDBGridModel::data(Index, Role);
        if (Role != Qt::DisplayRole && Role != Qt::EditRole) return {};
        if (Index.column() != cColumnX && Index.column() != cColumnY) return {};
        const QVariant& value = Pending(Index.column());
        return value.isNull() ? QVariant(QString()) : QVariant(QString::number(value.toDouble(), 'g', 15));
    }
    Qt::ItemFlags flags(const QModelIndex& Index) const override {
        if (!Index.isValid() || !IsNewRow(Index.row())) return TDBGridModel::flags(Index);
        Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
        if (Index.column() == cColumnX || Index.column() == cColumnY) flags |= Qt::ItemIsEditable;
        return flags;
    }
    // Takes a value for one cell and decides what it means for the point. In the new-item row it
    // is kept as pending until x and y are both there; in a record it is written, refused, or
    // removes the record. Text that is no number is refused before anything changes.
    bool setData(const QModelIndex& Index, const QVariant& Value, int Role = Qt::EditRole) override {
        if (Role != Qt::EditRole || !Index.isValid()) return false;
        if (Index.column() != cColumnX && Index.column() != cColumnY) return false;
        bool ok = false;
        const QVariant value = CellValue(Value, ok);
        if (!ok) return false;
        if (IsNewRow(Index.row())) {
            (Index.column() == cColumnX ? fPendingX : fPendingY) = value;
            emit dataChanged(Index, Index, {});
            // CompletePoint works on copies. Values it fills in count only when they make the
            // point complete; otherwise the pending cells keep just what was entered. When it
            // returns false both pending values are thrown away.
            QVariant x = fPendingX;
            QVariant y = fPendingY;
            if (!fForm->CompletePoint(x, y)) {
                ClearPending();
                return false;
            }
            if (!x.isNull() && !y.isNull()) {
                // The pending values are emptied before the record is appended, because appending
                // resets the grid, and the redrawn new-item row must not show the finished point
                // again.
                fPendingX = QVariant();
                fPendingY = QVariant();
                // Asked before appending, while the focus still tells whether the value came from
                // the grid. Only then is the cursor moved to the new-item row; a value set from
                // elsewhere does not pull the focus into the table.
                const bool typed = fForm->fGrid->isAncestorOf(QApplication::focusWidget());
                if (fForm->AppendRecord(x, y) && typed) fForm->ContinueOnNewRow();
            }
            return true;
        }
        // An existing point: without y it is no point (the edit is dropped);
        // with neither value it is removed.
        TDataSet* dataSet = DataSet();
        if (!dataSet || Index.row() >= dataSet->RecordCount()) return false;
        // Rows count from 0 and record numbers from 1, so row 0 is record 1. The data set must
        // stand on this record before the other coordinate is read, since the fields always give
        // the values of the current record.
        dataSet->SetRecNo(Index.row() + 1);
        const QVariant other =
            FieldValue(Index.column() == cColumnX ? fForm->fFieldY : fForm->fFieldX);
        // Example: in a record with only y = 7, clearing y deletes the record. With x = 2 and y =
        // 7, clearing y is refused by the next test, while clearing x is allowed and leaves a
        // point without x.
        if (value.isNull() && other.isNull()) {
            dataSet->Delete();
            return true;
        }
        if (value.isNull() && Index.column() == cColumnY) return false;
        if (!TDBGridModel::setData(Index, Value, Role)) {
            fForm->DoPostError();
            return false;
        }
        return true;
    }

private:
    // With the row hidden no index counts as the new-item row, so every request then goes to the
    // inherited model.
    bool IsNewRow(int Row) const { return fNewRowVisible && Row == NewRow(); }

    TFormEditMeasuredValues* fForm;
    bool fNewRowVisible = true;
    QVariant fPendingX;
    QVariant fPendingY;
};

TFormEditMeasuredValues::TFormEditMeasuredValues(QWidget* AOwner) : TFormFluvon(AOwner) {
    setObjectName(QStringLiteral("FormEditMeasuredValues"));
    setWindowTitle(Tr("Messwerte"));
    SetSavePos(spClose);
    SetSaveSize(ssClose);
    setMinimumSize(YRKProcs::Scale(320), YRKProcs::Scale(240));

    fDataSet = new TClientDataSet(this);
    fDataSet->setObjectName(QStringLiteral("ClientDataSet1"));
    fDataSet->FieldDefs().Add(QStringLiteral("x"), ftFloat);
    fDataSet->FieldDefs().Add(QStringLiteral("y"), ftFloat);
    fDataSet->FieldDefs().Add(QStringLiteral("No"), ftInteger);
    // The fields are created from the definitions above, so the index and the field pointers can
    // be set up only after this call.
    fDataSet->CreateDataSet();
    // The number is the key: the rows stay in the order they were entered.
    fDataSet->SetIndexFieldNames(QStringLiteral("No"));
    fFieldX = fDataSet->FieldByName(QStringLiteral("x"));
    fFieldY = fDataSet->FieldByName(QStringLiteral("y"));
    fFieldNo = fDataSet->FieldByName(QStringLiteral("No"));
    fFieldX->SetDisplayFormat(cDisplayFormat);
    fFieldY->SetDisplayFormat(cDisplayFormat);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // Must come before the bars and the popup menu, which look the actions up by name and would
    // get null for one that does not exist yet.
    CreateActions();

    // Two bars, so that every action shows in a window of usual width.
    const auto bar = [this, layout](const QString& Title, const char* Name,
                                    std::initializer_list<const char*> Actions) {
        auto* toolBar = new QToolBar(Title, this);
        toolBar->setObjectName(QString::fromLatin1(Name));
        toolBar->setMovable(false);
        toolBar->setToolButtonStyle(Qt::ToolButtonTextOnly);
        for (const char* action : Actions)
            toolBar->addAction(FindAction(QString::fromLatin1(action)));
        layout->addWidget(toolBar);
    };
    bar(Tr("Bearbeiten"), "dxBarManager1Bar1",
        {"ActionNew", "ActionCut", "ActionDeleteAll", "ActionCopyToClipboard",
         "ActionPasteFromClipboard"});
    bar(Tr("Werte"), "dxBarManager1Bar2",
        {"ActionFlipValues", "ActionNormalize", "ActionUnits", "ActionCalculator"});

    fModel = new TMeasuredValuesModel(this);
    fModel->SetDataSet(fDataSet);
    fModel->AddColumn(QStringLiteral("x"));
    fModel->AddColumn(QStringLiteral("y"));
    fModel->AddColumn(QStringLiteral("No"));
    fModel->SetColumnEditable(cColumnX, true);
    fModel->SetColumnEditable(cColumnY, true);
    // The cursor skips the number column, as its values are assigned by the form and not typed.
    fModel->SetColumnFocusing(2, false);
    fGrid = new QTableView(this);
    fGrid->setObjectName(QStringLiteral("cxGrid1"));
    fGrid->setModel(fModel);
    fGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
    fGrid->setSelectionMode(QAbstractItemView::ExtendedSelection);
    fGrid->setTabKeyNavigation(true);
    fGrid->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                           QAbstractItemView::AnyKeyPressed | QAbstractItemView::SelectedClicked);
    fGrid->verticalHeader()->hide();
    // The order matters: this call sets the mode of all columns, and the next one then makes the
    // exception for the number column. Both need the model to be set already, since the columns
    // come from it.
    fGrid->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    fGrid->horizontalHeader()->setSectionResizeMode(2, QHeaderView::ResizeToContents);
    auto* cells = new TPointCellDelegate(fGrid);
    fGrid->setItemDelegateForColumn(cColumnX, cells);
    fGrid->setItemDelegateForColumn(cColumnY, cells);
    fGrid->setContextMenuPolicy(Qt::CustomContextMenu);
    auto* popup = new QMenu(fGrid);
    for (const char* name : {"ActionNew", "ActionCut", "ActionDeleteAll", "", "ActionFlipValues",
                             "ActionNormalize", "ActionUnits", "ActionCalculator", "",
                             "ActionCopyToClipboard", "ActionPasteFromClipboard"}) {
        if (*name)
            popup->addAction(FindAction(QString::fromLatin1(name)));
        else
            popup->addSeparator();
    }
    connect(fGrid, &QWidget::customContextMenuRequested, this,
            [this, popup](const QPoint& At) { popup->popup(fGrid->viewport()->mapToGlobal(At)); });
    layout->addWidget(fGrid, 1);

    auto* bottom = new QWidget(this);
    auto* buttons = new QHBoxLayout(bottom);
    buttons->setContentsMargins(8, 6, 8, 6);
    buttons->addStretch(1);
    fButtonOk = new QPushButton(Tr("OK"), bottom);
    fButtonOk->setObjectName(QStringLiteral("ButtonOk"));
    fButtonCancel = new QPushButton(Tr("Abbrechen"), bottom);
    fButtonCancel->setObjectName(QStringLiteral("ButtonCancel"));
    for (QPushButton* button : {fButtonOk, fButtonCancel}) {
        // Push buttons in a dialog react to Return by default. Here Return belongs to the grid,
        // where it takes a value and moves on, so it must not press OK or Abbrechen.
        button->setAutoDefault(false);
        buttons->addWidget(button);
    }
    layout->addWidget(bottom);
    connect(fButtonOk, &QPushButton::clicked, this, [this] { OkClick(); });
    connect(fButtonCancel, &QPushButton::clicked, this, &QDialog::reject);
    // Appending, deleting or showing the new-item row reaches the form as a reset, and edits as
    // changed data. Both are needed to keep the actions in step with the number of records.
    connect(fModel, &QAbstractItemModel::modelReset, this, [this] { UpdateActions(); });
    connect(fModel, &QAbstractItemModel::dataChanged, this, [this] { UpdateActions(); });

    setTabOrder(fGrid, fButtonOk);
    setTabOrder(fButtonOk, fButtonCancel);
    resize(YRKProcs::Scale(480), YRKProcs::Scale(420));
    UpdateActions();
}

TFormEditMeasuredValues::~TFormEditMeasuredValues() {
    // The data set goes before the grid: nothing may answer its last notices.
    disconnect(fModel, nullptr, this, nullptr);
    fModel->SetDataSet(nullptr);
}

QXYSeries* TFormEditMeasuredValues::MeasuredValues() const {
    return fMeasuredValues.data();
}

tVarQuantityParameter* TFormEditMeasuredValues::x() const {
    return fx.data();
}

tVarQuantityParameter* TFormEditMeasuredValues::y() const {
    return fy.data();
}

TCalcSource* TFormEditMeasuredValues::CalcSourceMV() const {
    return fCalcSource.data();
}

// True while a cell editor inside the grid has the keyboard. The grid itself is excluded, because
// focus on it means that a cell is selected but not being typed into.
bool TFormEditMeasuredValues::GridEditing() const {
    const QWidget* focus = QApplication::focusWidget();
    return focus && focus != fGrid && fGrid->isAncestorOf(focus);
}

void TFormEditMeasuredValues::CreateActions() {
    struct TActionText {
        const char* Name;
        const char* Caption;
        const char* Hint;
        void (TFormEditMeasuredValues::*Handler)();
    };
    // One row for each action. The object name is the key by which FindAction, the bars and the
    // popup menu find it, so renaming an action means changing those lists too.
    static const TActionText texts[] = {
        {"ActionNew", "Neuer Messwert", "Einen neuen Messwert hinzufuegen",
         &TFormEditMeasuredValues::ActionNewExecute},
        {"ActionCut", "Ausschneiden", "Den markierten Messwert ausschneiden",
         &TFormEditMeasuredValues::ActionCutExecute},
        {"ActionDeleteAll", "Alle loeschen", "Alle Messwerte loeschen",
         &TFormEditMeasuredValues::ActionDeleteAllExecute},
        {"ActionCopyToClipboard", "Kopieren", "Alle Werte in die Zwischenablage kopieren",
         &TFormEditMeasuredValues::ActionCopyToClipboardExecute},
        {"ActionPasteFromClipboard", "Einfuegen", "Aus der Zwischenablage einfuegen",
         &TFormEditMeasuredValues::ActionPasteFromClipboardExecute},
        {"ActionFlipValues", "Vertauschen", "Die Werte der Spalten vertauschen",
         &TFormEditMeasuredValues::ActionFlipValuesExecute},
        {"ActionNormalize", "Normalisieren", "Alle Werte normalisieren",
         &TFormEditMeasuredValues::ActionNormalizeExecute},
        {"ActionCalculator", "Taschenrechner", "Taschenrechner",
         &TFormEditMeasuredValues::ActionCalculatorExecute},
        {"ActionUnits", "Einheiten", "Einheiten bearbeiten",
         &TFormEditMeasuredValues::ActionUnitsExecute},
    };
    for (const TActionText& text : texts) {
        auto* action = new QAction(Tr(text.Caption), this);
        action->setObjectName(QString::fromLatin1(text.Name));
        action->setToolTip(Tr(text.Hint));
        action->setStatusTip(Tr(text.Hint));
        action->setProperty("Category", QStringLiteral("Edit"));
        const auto handler = text.Handler;
        connect(action, &QAction::triggered, this, [this, handler] { (this->*handler)(); });
        // Adding the action to the window makes its shortcut work without a menu being open, and
        // puts it into the list that the loop at the end of this method goes through.
        addAction(action);
    }
    FindAction(QStringLiteral("ActionCopyToClipboard"))->setShortcut(QKeySequence::Copy);
    FindAction(QStringLiteral("ActionPasteFromClipboard"))->setShortcut(QKeySequence::Paste);
    FindAction(QStringLiteral("ActionCut"))->setShortcut(QKeySequence::Cut);
    for (QAction* action : actions())
        action->setShortcutContext(Qt::WindowShortcut);
}

// Searches only the direct children of the window and returns null for an unknown name; callers
// use the result unchecked, so the name must be one from the table in CreateActions.
QAction* TFormEditMeasuredValues::FindAction(const QString& Name) const {
    return findChild<QAction*>(Name, Qt::FindDirectChildrenOnly);
}

void TFormEditMeasuredValues::UpdateActions() {
    // Only records count. A half-typed point in the new-item row does not enable these actions.
    const bool any = fDataSet->RecordCount() > 0;
    for (const char* name :
         {"ActionCut", "ActionDeleteAll", "ActionCopyToClipboard", "ActionFlipValues"})
        FindAction(QString::fromLatin1(name))->setEnabled(any);
}

// Counts the logged changes since Initialize merged its own. Unit conversions after that are
// posted to the records and so count as changes too; ActionDeleteAllExecute additionally sets
// fValuesDeleted.
bool TFormEditMeasuredValues::ValuesChanged() const {
    return fDataSet->ChangeCount() > 0;
}

bool TFormEditMeasuredValues::NewItemRowVisible() const {
    return fModel->NewRowVisible();
}

QVariant TFormEditMeasuredValues::PendingX() const {
    return fModel->Pending(cColumnX);
}

QVariant TFormEditMeasuredValues::PendingY() const {
    return fModel->Pending(cColumnY);
}

// Restarts the numbering, so that the next record gets number 1, and drops a half-typed point
// along with the records.
void TFormEditMeasuredValues::EmptyDataSet() {
    fDataSet->EmptyDataSet();
    fRecordNo = 0;
    fModel->ClearPending();
}

// Appends one point and tells whether it was stored. One missing coordinate is accepted, as a
// loaded series may have gaps, but a point with neither is skipped without a message.
bool TFormEditMeasuredValues::AppendRecord(const QVariant& X, const QVariant& Y) {
    if (X.isNull() && Y.isNull()) return false;
    fDataSet->Append();
    try {
        fFieldX->SetValue(X);
        fFieldY->SetValue(Y);
        // The counter itself moves only after the post succeeded: with fRecordNo at 4 a failed
        // post leaves it at 4, and the next attempt uses 5 again. Deleting a record does not lower
        // it, so numbers stay unique and a new point is always sorted to the end.
        fFieldNo->SetAsInteger(fRecordNo + 1);
        fDataSet->Post();
    } catch (const std::exception&) {
        fDataSet->Cancel();
        DoPostError();
        return false;
    }
    ++fRecordNo;
    return true;
}

void TFormEditMeasuredValues::ContinueOnNewRow() {
    // The new record resets the grid while the editor that typed the point
    // is still closing: the grid is left without a current cell, and the
    // editor, hidden on its way out, would keep the focus and take the next
    // keys. The grid takes the focus back, on the new-item row.
    if (!fModel->NewRowVisible()) return;
    fGrid->setCurrentIndex(fModel->index(fModel->NewRow(), cColumnX));
    fGrid->setFocus(Qt::OtherFocusReason);
}

// This implementation accepts every point unchanged, so a point is complete only when both values
// were entered. The model calls it after each value typed into the new-item row; a false result
// discards the pending values, and values set through the references go into the record.
bool TFormEditMeasuredValues::CompletePoint(QVariant& /*X*/, QVariant& /*Y*/) {
    return true;
}

// The title is kept in two places: the model shows it in the header, and the field's label is what
// ColumnTitle reads back. Any column other than x is taken for y.
void TFormEditMeasuredValues::SetColumnTitle(int Column, const QString& Title) {
    fModel->SetColumnCaption(Column, Title);
    (Column == cColumnX ? fFieldX : fFieldY)->SetDisplayLabel(Title);
}

QString TFormEditMeasuredValues::ColumnTitle(int Column) const {
    return (Column == cColumnX ? fFieldX : fFieldY)->DisplayLabel();
}

// Builds a title such as "Q [l/s]" from the short hint and the name of the parameter's current
// unit, so the unit must be switched before this is called. Without a parameter the title is plain
// "x" or "y".
void TFormEditMeasuredValues::SetColumnCaption(int Column, const tVarQuantityParameter* Parameter) {
    const QString caption =
        Parameter ? Parameter->GetHint(ahShort) + QStringLiteral(" [") +
                        Parameter->GetCalcUnitName() + QStringLiteral("]")
                  : (Column == cColumnX ? QStringLiteral("x") : QStringLiteral("y"));
    SetColumnTitle(Column, caption);
}

// Loads the series and prepares the table for editing. The values are taken as being in the unit
// the parameters have at this moment; with SetBackUnits they are then converted to the units used
// last, where -1 stands for none. The parameters are stored first because ConvertX and ConvertY
// work with fx and fy.
void TFormEditMeasuredValues::Initialize(QXYSeries* MeasuredValues, tVarQuantityParameter* x,
                                         tVarQuantityParameter* y, TCalcSource* CalcSource,
                                         bool SetBackUnits, int32_t LastUnitx, int32_t LastUnity) {
    fSetBackUnits = SetBackUnits;
    fCalcSource = CalcSource;
    fValuesDeleted = false;
    TModuleUpdateScope update(x ? x->CalcModule() : nullptr, true);
    fMeasuredValues = MeasuredValues;
    fx = x;
    fy = y;
    fLastUnitx = LastUnitx;
    fLastUnity = LastUnity;
    SetColumnCaption(cColumnX, x);
    SetColumnCaption(cColumnY, y);

    // Loading is no change of the user's.
    fDataSet->SetLogChanges(false);
    Rtl::TryFinally(
        [&] {
            fDataSet->DisableControls();
            Rtl::TryFinally(
                [&] {
                    EmptyDataSet();
                    // An unavailable coordinate becomes an empty cell. A point with neither
                    // coordinate is not loaded and uses no number: five points, one of them empty,
                    // give records 1 to 4.
                    const auto value = [](qreal V) {
                        return MathUtil::IsAvail(V) ? QVariant(double(V)) : QVariant();
                    };
                    if (MeasuredValues)
                        for (const QPointF& point : MeasuredValues->points())
                            AppendRecord(value(point.x()), value(point.y()));
                },
                [&] { fDataSet->EnableControls(); });
        },
        [&] {
            // Example: x is in unit 0 and LastUnitx is 2. The parameter is set to 2 first, so that
            // the title names the new unit, and then the records are converted from 0 to 2. This
            // runs before the change log is merged, so it does not count as a change by the user.
            if (fSetBackUnits) {
                if (x && LastUnitx != -1 && LastUnitx != x->GetCalcUnitNo()) {
                    const int32_t from = x->GetCalcUnitNo();
                    x->SetCalcUnitNo(LastUnitx);
                    ConvertX(from, x->GetCalcUnitNo());
                }
                if (y && LastUnity != -1 && LastUnity != y->GetCalcUnitNo()) {
                    const int32_t from = y->GetCalcUnitNo();
                    y->SetCalcUnitNo(LastUnity);
                    ConvertY(from, y->GetCalcUnitNo());
                }
            }
            fDataSet->MergeChangeLog();
            fDataSet->SetLogChanges(true);
        });
    UpdateActions();
    // An empty table opens with the cursor in the new-item row, ready for typing.
    if (fDataSet->RecordCount() == 0) ActionNewExecute();
}

// Writes the table back to the series. The units are set back first, and that happens even when
// there is no series to write to, because the parameters themselves must return to unit 0.
void TFormEditMeasuredValues::ReturnMeasuredValues() {
    PostRecords();
    if (fSetBackUnits) {
        // The series always holds unit-0 values; the editor reopens in the
        // unit the user chose last.
        if (fx) {
            // The chosen unit has to be remembered before it is overwritten: it is the source of
            // the conversion here and the value for the next opening.
            fLastUnitx = fx->GetCalcUnitNo();
            fx->SetCalcUnitNo(0);
            ConvertX(fLastUnitx, 0);
        }
        if (fy) {
            fLastUnity = fy->GetCalcUnitNo();
            fy->SetCalcUnitNo(0);
            ConvertY(fLastUnity, 0);
        }
    }
    if (!fMeasuredValues) return;
    TModuleUpdateScope update(fx ? fx->CalcModule() : nullptr, true);
    // The counterpart of loading: an empty cell goes back into the series as NaN, so the point
    // keeps its place and is not mistaken for 0.
    const auto value = [](const TField* Field) {
        return Field->IsNull() ? std::numeric_limits<qreal>::quiet_NaN() : Field->AsFloat();
    };
    QList<QPointF> points;
    for (fDataSet->First(); !fDataSet->Eof(); fDataSet->Next())
        points.append(QPointF(value(fFieldX), value(fFieldY)));
    // The points are replaced in one step, so a chart showing the series is told once and not for
    // every point.
    fMeasuredValues->replace(points);
}

// Brings the data set to rest before its records are walked or copied: an open edit is posted if
// it makes a point and cancelled if not. A half-typed point in the new-item row is lost.
void TFormEditMeasuredValues::PostRecords() {
    // The new-item row holds a point only with both values.
    fModel->ClearPending();
    const TDataSetState state = fDataSet->State();
    if (state != dsEdit && state != dsInsert) return;
    // The same rule as in the model's setData: y is required, while x may be missing in an
    // existing record but not in a new one. An edit to x empty and y = 7 is posted; an insert with
    // these values is cancelled.
    if ((state == dsInsert && fFieldX->IsNull()) || fFieldY->IsNull()) {
        fDataSet->Cancel();
        return;
    }
    try {
        fDataSet->Post();
    } catch (const std::exception&) {
        fDataSet->Cancel();
        DoPostError();
    }
}

void TFormEditMeasuredValues::OkClick() {
    ReturnMeasuredValues();
    accept();
}

void TFormEditMeasuredValues::closeEvent(QCloseEvent* Event) {
    // Taking the focus out of the cell editor ends the editing before the window closes, while
    // grid and data set are still in place.
    if (GridEditing()) fGrid->setFocus(Qt::OtherFocusReason);
    TFormFluvon::closeEvent(Event);
}

void TFormEditMeasuredValues::ActionNewExecute() {
    // The row must be visible before its index is asked for, as a hidden one has no cell to put
    // the cursor on.
    fModel->SetNewRowVisible(true);
    const QModelIndex cell = fModel->index(fModel->NewRow(), cColumnX);
    fGrid->setCurrentIndex(cell);
    fGrid->scrollTo(cell);
    fGrid->setFocus(Qt::OtherFocusReason);
}

void TFormEditMeasuredValues::ActionCutExecute() {
    PostRecords();
    const QModelIndex current = fGrid->currentIndex();
    // The new-item row holds no record, so with the cursor there nothing is cut and the clipboard
    // keeps its content.
    if (!current.isValid() || current.row() >= fDataSet->RecordCount()) return;
    // The rows cut go to the clipboard as plain numbers.
    QStringList lines;
    QList<int> rows;
    for (const QModelIndex& index : fGrid->selectionModel()->selectedRows())
        if (index.row() < fDataSet->RecordCount()) rows.append(index.row());
    if (rows.isEmpty()) rows.append(current.row());
    // The selection lists its rows in no particular order, for instance the order of clicking.
    // Sorting puts them on the clipboard as they stand in the table.
    std::sort(rows.begin(), rows.end());
    for (int row : rows) {
        fDataSet->SetRecNo(row + 1);
        QStringList cells;
        for (const TField* field : {fFieldX, fFieldY, fFieldNo})
            cells << (field->IsNull() ? QString() : field->AsString());
        lines << cells.join(u'\t');
    }
    QApplication::clipboard()->setText(lines.join(u'\n') + u'\n');
    fDataSet->SetRecNo(current.row() + 1);
    try {
        fDataSet->Delete();
    } catch (...) {
        if (fDataSet->State() == dsEdit || fDataSet->State() == dsInsert) fDataSet->Cancel();
        throw;
    }
}

// Any answer other than Yes leaves the records alone. The flag fValuesDeleted is set only once the
// data set is really empty; after a failure an open edit is cancelled and the exception passed on.
void TFormEditMeasuredValues::ActionDeleteAllExecute() {
    if (YRKComCtrls::YRKMessageDlg(Tr("Wollen Sie alle Messwerte loeschen?"), mtConfirmation, {mbYes, mbNo},
                      0) != mrYes)
        return;
    try {
        EmptyDataSet();
        fValuesDeleted = true;
    } catch (...) {
        if (fDataSet->State() == dsEdit || fDataSet->State() == dsInsert) fDataSet->Cancel();
        throw;
    }
}

void TFormEditMeasuredValues::ActionCopyToClipboardExecute() {
    PostRecords();
    // Without the display formats the clipboard gets the numbers without
    // thousands separators; the new-item row is no value.
    const bool newRow = fModel->NewRowVisible();
    // Formats and new-item row are restored even when copying fails, otherwise the table would
    // stay without its number format.
    Rtl::TryFinally(
        [&] {
            fFieldX->SetDisplayFormat(QString());
            fFieldY->SetDisplayFormat(QString());
            fModel->SetNewRowVisible(false);
            fModel->Refresh();
            QApplication::clipboard()->setText(UcxControlProcs::GridText(*fGrid));
        },
        [&] {
            fFieldX->SetDisplayFormat(cDisplayFormat);
            fFieldY->SetDisplayFormat(cDisplayFormat);
            fModel->SetNewRowVisible(newRow);
            fModel->Refresh();
        });
}

void TFormEditMeasuredValues::ActionPasteFromClipboardExecute() {
    PostRecords();
    BasicProc::ClipboardToCDS(
        fDataSet,
        [this] {
            // A record with neither value is turned down before a number is used up. With
            // fRecordNo at 4, the next two records accepted get 5 and 6 and so sort behind the
            // existing ones.
            if (fFieldX->IsNull() && fFieldY->IsNull()) return false;
            fFieldNo->SetAsInteger(++fRecordNo);
            return true;
        },
        0);
    UpdateActions();
}

// Exchanges x and y in every record, so (2, 7) becomes (7, 2) and an empty cell changes sides as
// well. Only the values move; titles and units stay with their columns.
void TFormEditMeasuredValues::ActionFlipValuesExecute() {
    PostRecords();
    const bool newRow = fModel->NewRowVisible();
    fModel->SetNewRowVisible(false);
    fDataSet->DisableControls();
    Rtl::TryFinally(
        [&] {
            // Posting inside the loop does not disturb the walk, because the records are sorted by
            // number and the number is not touched. A record that cannot be opened for editing
            // ends the loop; one that cannot be posted keeps its values and the loop goes on.
            for (fDataSet->First(); !fDataSet->Eof(); fDataSet->Next()) {
                try {
                    fDataSet->Edit();
                } catch (const std::exception&) {
                    break;
                }
                try {
                    const QVariant x = FieldValue(fFieldX);
                    fFieldX->SetValue(FieldValue(fFieldY));
                    fFieldY->SetValue(x);
                    fDataSet->Post();
                } catch (const std::exception&) {
                    fDataSet->Cancel();
                }
            }
        },
        [&] {
            fDataSet->EnableControls();
            fModel->SetNewRowVisible(newRow);
        });
}

// Works in two passes, since the divisors are known only after all records were seen. The values
// 2, -8 and 4 give the divisor -8 and become -0.25, 1 and -0.5. Of two values with equal magnitude
// the first one decides, so 5 and -5 become 1 and -1.
void TFormEditMeasuredValues::ActionNormalizeExecute() {
    PostRecords();
    fDataSet->DisableControls();
    Rtl::TryFinally(
        [&] {
            double divisorX = 0;
            double divisorY = 0;
            for (fDataSet->First(); !fDataSet->Eof(); fDataSet->Next()) {
                if (!fFieldX->IsNull() && std::fabs(fFieldX->AsFloat()) > std::fabs(divisorX))
                    divisorX = fFieldX->AsFloat();
                if (!fFieldY->IsNull() && std::fabs(fFieldY->AsFloat()) > std::fabs(divisorY))
                    divisorY = fFieldY->AsFloat();
            }
            // The value of largest magnitude becomes 1 (its sign kept); a
            // column of zeros cannot be divided and leaves its record as it is.
            for (fDataSet->First(); !fDataSet->Eof(); fDataSet->Next()) {
                try {
                    // One divisor of 0 is enough to leave both columns unchanged: if all x are 0
                    // or empty, y is not divided either.
                    if (divisorX == 0 || divisorY == 0) continue;
                    fDataSet->Edit();
                    if (!fFieldX->IsNull()) fFieldX->SetAsFloat(fFieldX->AsFloat() / divisorX);
                    if (!fFieldY->IsNull()) fFieldY->SetAsFloat(fFieldY->AsFloat() / divisorY);
                    fDataSet->Post();
                } catch (const std::exception&) {
                    if (fDataSet->State() == dsEdit) fDataSet->Cancel();
                }
            }
        },
        [&] { fDataSet->EnableControls(); });
}

// Null when there is no current cell or when it lies in the number column.
TField* TFormEditMeasuredValues::FocusedField() const {
    const QModelIndex current = fGrid->currentIndex();
    if (!current.isValid()) return nullptr;
    if (current.column() == cColumnX) return fFieldX;
    if (current.column() == cColumnY) return fFieldY;
    return nullptr;
}

// Runs the calculator modally, starting with Value. Value is changed only when the dialog is
// accepted; on any other ending the caller's number stays as it was and the result is false.
bool TFormEditMeasuredValues::ExecuteCalculator(Extended& Value) {
    TFormFQCalculator* calculator = FFQCalculator::FormFQCalculator();
    calculator->SetValue(Value);
    // A window that is already visible does not become modal just by being run; it has to be
    // hidden and shown anew.
    if (calculator->isVisible()) calculator->hide();
    calculator->SetWantApplyButton(true);
    // The window frees itself when it closes: its result is taken on the way.
    Extended value = Value;
    const QMetaObject::Connection taken =
        connect(calculator, &QDialog::accepted, this, [&] { value = calculator->GetValue(); });
    const int result = calculator->exec();
    // The handler refers to local variables of this method, so the connection must not outlive the
    // call.
    disconnect(taken);
    if (result != QDialog::Accepted) return false;
    Value = value;
    return true;
}

void TFormEditMeasuredValues::ActionCalculatorExecute() {
    // A cell being typed into hands its text over first.
    if (GridEditing()) {
        // Moving the cursor to the other column and back makes the grid finish the open editor.
        // The current cell is read again below, because taking over the text may have reset the
        // grid.
        const QModelIndex current = fGrid->currentIndex();
        const int other = current.column() == cColumnX ? cColumnY : cColumnX;
        fGrid->setCurrentIndex(fModel->index(current.row(), other));
        fGrid->setCurrentIndex(current);
    }
    const QModelIndex current = fGrid->currentIndex();
    const int column = current.isValid() ? current.column() : -1;
    Extended value = 0;
    if (column == cColumnX || column == cColumnY) {
        const QString text = fModel->data(fModel->index(current.row(), column), Qt::EditRole).toString();
        bool ok = false;
        const QVariant cell = CellValue(QString(text).remove(QLocale().groupSeparator()), ok);
        if (ok && !cell.isNull()) value = cell.toDouble();
    }
    if (!ExecuteCalculator(value)) return;
    // Outside the value columns the calculator can still be used, but its result is not stored.
    if (column != cColumnX && column != cColumnY) return;
    // The result takes the same way as typed text and so follows the same rules: in the new-item
    // row it may complete the point and append a record.
    fModel->setData(fModel->index(current.row(), column),
                    QString::number(double(value), 'g', 15), Qt::EditRole);
}

int TFormEditMeasuredValues::ExecuteUnits(TFormMVUnits& Dialog) {
    return Dialog.exec();
}

void TFormEditMeasuredValues::ActionUnitsExecute() {
    PostRecords();
    // The old units are noted before the dialog runs, as the parameters then hold the new ones.
    // Convert needs both, and does nothing for a column whose unit stayed the same.
    const int32_t unitX = fx ? fx->GetCalcUnitNo() : 0;
    const int32_t unitY = fy ? fy->GetCalcUnitNo() : 0;
    TFormMVUnits dialog(this);
    dialog.InitCalcSources(this, fCalcSource.data());
    if (ExecuteUnits(dialog) != QDialog::Accepted) return;
    if (fx) ConvertX(unitX, fx->GetCalcUnitNo());
    if (fy) ConvertY(unitY, fy->GetCalcUnitNo());
}

void TFormEditMeasuredValues::ConvertX(int32_t FromUnit, int32_t ToUnit) {
    Convert(fFieldX, fx.data(), FromUnit, ToUnit);
}

void TFormEditMeasuredValues::ConvertY(int32_t FromUnit, int32_t ToUnit) {
    Convert(fFieldY, fy.data(), FromUnit, ToUnit);
}

// Converts one column in place. The parameter must already be set to ToUnit, because the title is
// built from its current unit. Nothing happens without a parameter or when the two units are
// equal.
void TFormEditMeasuredValues::Convert(TField* Field, const tVarQuantityParameter* Parameter,
                                      int32_t FromUnit, int32_t ToUnit) {
    if (FromUnit == ToUnit || !Parameter) return;
    SetColumnCaption(Field == fFieldX ? cColumnX : cColumnY, Parameter);
    PostRecords();
    const TQuantity quantity = Parameter->GetCalcQuantity();
    fDataSet->DisableControls();
    Rtl::TryFinally(
        [&] {
            // Through the base unit of the quantity; the order by number
            // does not depend on the values, so it stays.
            for (fDataSet->First(); !fDataSet->Eof(); fDataSet->Next()) {
                if (Field->IsNull()) continue;
                try {
                    // Example: 1.5 in a unit worth 1000 base units is 1500 in the base unit, and
                    // 15 in a unit worth 100. Both steps run before the record is opened, so a
                    // failing calculation leaves no edit to undo; that is why the handler checks
                    // the state before it cancels.
                    const Extended basic =
                        CalcUnit::GetBasicUnitValue(Field->AsExtended(), FromUnit, quantity);
                    const Extended value = CalcUnit::GetUnitValue(basic, ToUnit, quantity);
                    fDataSet->Edit();
                    // A result that is not available empties the cell, so that no placeholder
                    // number gets into the table.
                    if (MathUtil::IsAvail(value))
                        Field->SetAsExtended(value);
                    else
                        Field->Clear();
                    fDataSet->Post();
                } catch (const std::exception&) {
                    if (fDataSet->State() == dsEdit) fDataSet->Cancel();
                }
            }
        },
        [&] { fDataSet->EnableControls(); });
}
