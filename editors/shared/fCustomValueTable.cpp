/*
 * Runs the dialog in which one property table is edited, as a one-row x grid above a grid of value
 * rows. Both grids show datasets handed in by the caller, and the dialog writes to these directly.
 * InitValueTable adapts columns and units to the table in fPT and has to follow the filling of the
 * datasets. A change of unit converts the numbers in the datasets themselves, with fShown
 * recording the unit they are in, and done converts them back to the stored units when the dialog
 * is accepted. SetSaveOK switches editing and accepting on or off, and UpdateActions derives the
 * state of the row and paste actions from it.
 */
#include "editors/shared/fCustomValueTable.h"

#include "base/controls/DBGridModel.h"
#include "base/procs/BasicProc.h"
#include "base/rtl/DBClient.h"
#include "base/rtl/Translate.h"
#include "base/text/StrFuncFiles.h"
#include "base/units/CalcUnit.h"
#include "core/windows/UcxControlProcs.h"
#include "editors/shared/DialogParts.h"
#include "editors/shared/ValueTables.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QTableView>
#include <QToolBar>
#include <QVBoxLayout>

namespace {

QString T(const char16_t* Text) {
    return Rtl::Translate(QString::fromUtf16(Text));
}

// Columns of the value grid (Direction first, so that it stands under the
// caption cell of the x row) and of the x row.
constexpr int cColDirection = 0, cColZ = 1, cColFirstY = 2;
constexpr int cColCaption = 0, cColFirstX = 1;
// Shared by both grids for the column at the left, so that the x and y columns after it line up.
constexpr int cWideColumn = 200;

QTableView* NewGrid(QWidget* Parent, const char* Name) {
    auto* grid = new QTableView(Parent);
    grid->setObjectName(QLatin1String(Name));
    grid->horizontalHeader()->hide();
    grid->verticalHeader()->hide();
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    // Any usual way of reaching a cell, a click or a key, opens its editor.
    grid->setEditTriggers(QAbstractItemView::AllEditTriggers);
    // The scroll bar value is then a pixel offset, which the x row can take over from the value
    // grid unchanged.
    grid->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    return grid;
}

} // namespace

// Creates and connects the actions before CreateLayout puts them on the bar and into the menus.
// Columns and units are not yet fitted to a table here; InitValueTable does this.
TFormCustomValueTable::TFormCustomValueTable(TKind Kind, TValueTableBuffer& Buffer, TClientDataSet* CDS1,
                                 TClientDataSet* CDS2, QWidget* AOwner)
    : TFormMinMax(AOwner), fKind(Kind), fState(Buffer), fCDS1(CDS1), fCDS2(CDS2) {
    setWindowTitle(T(u"Materialtabelle bearbeiten"));
    SetSavePos(spNever);
    SetSaveSize(ssNever);
    // Also adds the action to the dialog itself, so that its shortcut works without a menu being
    // open.
    auto make = [this](QAction*& Action, const char* Name, const char16_t* Caption,
                       const char16_t* Hint) {
        Action = new QAction(T(Caption), this);
        Action->setObjectName(QLatin1String(Name));
        Action->setToolTip(T(Hint));
        Action->setStatusTip(T(Hint));
        addAction(Action);
    };
    make(ActionSaveAndClose, "ActionSaveAndClose", u"Speichern und schliessen",
         u"Speichern und schliessen");
    ActionSaveAndClose->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Return));
    make(ActionInsert, "ActionInsert", u"Neue Reihe", u"Eine neue Reihe einfuegen");
    ActionInsert->setShortcut(QKeySequence(Qt::Key_Insert));
    make(ActionDelete, "ActionDelete", u"Reihe loeschen", u"Die ausgewaehlte Reihe loeschen");
    // Plain Delete stays free for clearing a number cell.
    ActionDelete->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Delete));
    make(ActionCopy, "ActionCopy", u"Tabelle kopieren", u"Tabelle kopieren");
    make(ActionPaste, "ActionPaste", u"Tabelle einfuegen", u"Tabelle einfuegen");
    make(ActionCopyToClipboard, "ActionCopyToClipboard", u"Kopieren",
         u"Tabelle in die Zwischenablage kopieren");
    make(ActionPasteFromClipboard, "ActionPasteFromClipboard", u"Einfuegen",
         u"Tabelle aus der Zwischenablage einfuegen");
    make(ActionSaveAs, "ActionSaveAs", u"Speichern als...", u"Werte der Tabelle speichern");
    // The solution dialog has a separate pair for the x row, so there the grid is fixed by the
    // action and not by the focus.
    if (fKind == vtSubstance) {
        make(ActionCopyToClipboard2, "ActionCopyToClipboard2", u"Kopieren",
             u"Tabelle in die Zwischenablage kopieren");
        make(ActionPasteFromClipboard2, "ActionPasteFromClipboard2", u"Einfuegen",
             u"Tabelle aus der Zwischenablage einfuegen");
        connect(ActionCopyToClipboard2, &QAction::triggered, this,
                [this] { CopyToClipboard(true); });
        connect(ActionPasteFromClipboard2, &QAction::triggered, this,
                [this] { PasteFromClipboard(true); });
    }
    // Goes through accept and so through done, the same way as the OK button.
    connect(ActionSaveAndClose, &QAction::triggered, this, [this] {
        if (fSaveOK) accept();
    });
    connect(ActionInsert, &QAction::triggered, this, [this] {
        if (!ActionInsert->isEnabled()) return;
        // The new row is posted empty; StoreValueTable leaves it out unless a z value and at least
        // one pair are entered.
        fCDS1->Append();
        fCDS1->Post();
        fModelY->Refresh();
        UpdateActions();
    });
    connect(ActionDelete, &QAction::triggered, this, [this] {
        if (!ActionDelete->isEnabled() || fCDS1->RecordCount() == 0) return;
        const QModelIndex at = GridY->currentIndex();
        // Model rows count from 0 and record numbers from 1. Without a current cell the dataset's
        // own current record is deleted.
        if (at.isValid()) fCDS1->SetRecNo(at.row() + 1);
        fCDS1->Delete();
        fModelY->Refresh();
        UpdateActions();
    });
    connect(ActionCopy, &QAction::triggered, this, [this] { CopyTable(); });
    connect(ActionPaste, &QAction::triggered, this, [this] {
        if (ActionPaste->isEnabled()) PasteTable();
    });
    // The solution dialog's pair serves the value grid, the material dialog's
    // the grid that has the focus.
    connect(ActionCopyToClipboard, &QAction::triggered, this,
            [this] { CopyToClipboard(fKind == vtMaterial && XRowFocused()); });
    connect(ActionPasteFromClipboard, &QAction::triggered, this, [this] {
        if (fSaveOK) PasteFromClipboard(fKind == vtMaterial && XRowFocused());
    });
    connect(ActionSaveAs, &QAction::triggered, this, [this] {
        QFileDialog dialog(this);
        UcxControlProcs::PrepareGridExportDialog(dialog, windowTitle());
        if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
            ExportTo(dialog.selectedFiles().constFirst());
    });
    CreateLayout();
}

// The models are children of the dialog and are destroyed after this body, so they are detached
// from the caller's datasets first.
TFormCustomValueTable::~TFormCustomValueTable() {
    fModelX->SetDataSet(nullptr);
    fModelY->SetDataSet(nullptr);
}

void TFormCustomValueTable::CreateLayout() {
    auto* layout = new QVBoxLayout(this);
    BarEdit = new QToolBar(T(u"Bearbeiten"), this);
    BarEdit->setObjectName(QStringLiteral("BarEdit"));
    BarEdit->setToolButtonStyle(Qt::ToolButtonTextOnly);
    BarEdit->addActions({ActionInsert, ActionDelete});
    BarEdit->addSeparator();
    BarEdit->addActions({ActionCopy, ActionPaste});
    // Set as the menu bar, the tool bar does not count as an item of the layout.
    layout->setMenuBar(BarEdit);

    // Has to stay the first item of the dialog's layout, because InitValueTable fetches it as item
    // 0 and casts it to QGridLayout without a check.
    auto* upper = new QGridLayout;
    Labely = new QLabel(this);
    Labely->setObjectName(QStringLiteral("Labely"));
    Labelx = new QLabel(this);
    Labelx->setObjectName(QStringLiteral("Labelx"));
    ComboY = new QComboBox(this);
    ComboY->setObjectName(QStringLiteral("ComboY"));
    ComboX = new QComboBox(this);
    ComboX->setObjectName(QStringLiteral("ComboX"));
    ComboZ = new QComboBox(this);
    ComboZ->setObjectName(QStringLiteral("ComboZ"));
    for (QComboBox* combo : {ComboX, ComboY, ComboZ})
        combo->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    // The z unit stands above the z column, the labels to its right.
    upper->addWidget(Labely, 0, 1);
    upper->addWidget(ComboY, 0, 2, Qt::AlignLeft);
    upper->addWidget(ComboZ, 1, 0, Qt::AlignLeft);
    upper->addWidget(Labelx, 1, 1);
    upper->addWidget(ComboX, 1, 2, Qt::AlignLeft);
    upper->setColumnMinimumWidth(0, 0);
    // The empty fourth column takes up the spare width and keeps labels and boxes at the left.
    upper->setColumnStretch(3, 1);
    layout->addLayout(upper);
    Labely->setBuddy(ComboY);
    Labelx->setBuddy(ComboX);

    GridX = NewGrid(this, "cxGrid2DBTableView1");
    GridY = NewGrid(this, "cxGrid1DBTableView1");
    fModelX = new TDBGridModel(this);
    fModelX->SetColumnCaption(fModelX->AddColumn(QStringLiteral("Caption")), QString());
    fModelX->SetColumnEditable(cColCaption, false);
    for (int i = 1; i <= ValueTables::cMaxColumns; ++i)
        fModelX->SetColumnEditable(fModelX->AddColumn(QStringLiteral("x%1").arg(i)), true);
    // Columns have to be added in the order of the cCol constants, Direction, zValue, then y1 and
    // so on, as the code addresses them by these numbers.
    fModelY = new TDBGridModel(this);
    fModelY->SetColumnCaption(fModelY->AddColumn(QStringLiteral("Direction")), T(u"Richtung"));
    fModelY->SetColumnEditable(cColDirection, false);
    fModelY->SetColumnEditable(fModelY->AddColumn(QStringLiteral("zValue")), true);
    for (int i = 1; i <= ValueTables::cMaxColumns; ++i)
        fModelY->SetColumnEditable(fModelY->AddColumn(QStringLiteral("y%1").arg(i)), true);
    fModelX->SetDataSet(fCDS2);
    fModelY->SetDataSet(fCDS1);
    GridX->setModel(fModelX);
    GridY->setModel(fModelY);
    // Every number column edits without spin buttons; Delete clears it.
    for (int c = cColFirstX; c < fModelX->ColumnCount(); ++c)
        UcxControlProcs::ConvertToSpinEditColumn(*GridX, c);
    for (int c = cColZ; c < fModelY->ColumnCount(); ++c)
        UcxControlProcs::ConvertToSpinEditColumn(*GridY, c);
    // The x row has no scroll bars of its own to use; it is moved by the value grid alone.
    GridX->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    GridX->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Room for exactly one row plus the frame above and below it.
    GridX->setFixedHeight(GridX->verticalHeader()->defaultSectionSize() + 2 * GridX->frameWidth());
    // The x row scrolls with the value grid, so that each x stays above its column.
    connect(GridY->horizontalScrollBar(), &QScrollBar::valueChanged,
            GridX->horizontalScrollBar(), &QScrollBar::setValue);
    layout->addWidget(GridX);
    layout->addWidget(GridY, 1);

    const DialogParts::TOkCancel buttons =
        DialogParts::AddOkCancelRow(*this, *layout, T(u"OK"), T(u"Abbrechen"));
    ButtonOk = buttons.Ok;
    ButtonCancel = buttons.Cancel;

    auto* popupY = new QMenu(this);
    popupY->addActions({ActionInsert, ActionDelete});
    popupY->addSeparator();
    popupY->addActions({ActionCopyToClipboard, ActionPasteFromClipboard});
    popupY->addSeparator();
    popupY->addAction(ActionSaveAs);
    // The material dialog can use the same two actions in both menus, as they pick the grid by
    // focus.
    auto* popupX = new QMenu(this);
    if (fKind == vtSubstance)
        popupX->addActions({ActionCopyToClipboard2, ActionPasteFromClipboard2});
    else
        popupX->addActions({ActionCopyToClipboard, ActionPasteFromClipboard});
    for (auto [grid, popup] : {std::pair{GridY, popupY}, std::pair{GridX, popupX}}) {
        grid->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(grid, &QWidget::customContextMenuRequested, this,
                [grid, popup](const QPoint& At) {
                    popup->popup(grid->viewport()->mapToGlobal(At));
                });
    }
    for (int axis = axX; axis <= axZ; ++axis) {
        QComboBox* combo = axis == axX ? ComboX : axis == axY ? ComboY : ComboZ;
        // Choosing a unit leads to SetShownUnit, which converts the values. Filling the boxes also
        // raises this signal, which is why fLoading exists.
        connect(combo, &QComboBox::currentIndexChanged, this,
                [this, axis](int N) { SetShownUnit(TAxis(axis), N); });
    }
    // Follows the order of work: units first, then the x row, the values and the buttons.
    setTabOrder(ComboY, ComboZ);
    setTabOrder(ComboZ, ComboX);
    setTabOrder(ComboX, GridX);
    setTabOrder(GridX, GridY);
    setTabOrder(GridY, ButtonOk);
    setTabOrder(ButtonOk, ButtonCancel);
    resize(900, 420);
}

// With false the grids are locked and the dialog cannot be accepted, as done checks the flag too.
// The unit boxes stay usable, so the values can still be viewed in other units.
void TFormCustomValueTable::SetSaveOK(bool Value) {
    fSaveOK = Value;
    ActionSaveAndClose->setEnabled(Value);
    ButtonOk->setEnabled(Value);
    ActionPasteFromClipboard->setEnabled(Value);
    GridX->setEnabled(Value);
    GridY->setEnabled(Value);
    UpdateActions();
}

// Has to be called after each change of the row count, of fPT or of the copied table, since
// nothing else refreshes these actions.
void TFormCustomValueTable::UpdateActions() {
    const bool z = ValueTables::HasZ(fPT);
    // Rows can be added or deleted only in tables with a z value; the others keep the rows that
    // FillValueTable gave them.
    ActionInsert->setEnabled(fSaveOK && z);
    ActionDelete->setEnabled(fSaveOK && z && fCDS1->Active() && fCDS1->RecordCount() > 0);
    // A copied table can be pasted only into a table of the same property type. The tests for a
    // missing or closed copy come before the counts are read.
    ActionPaste->setEnabled(fSaveOK && fState.CopyPropNo == fPT && fState.CDS1Copy &&
                            fState.CDS1Copy->Active() &&
                            fState.CDS1Copy->RecordCount() + fState.CDS2Copy->RecordCount() > 0);
}

// Offers the units of the axis and selects the one the values are stored in, without converting
// anything. An axis without a quantity ends with a hidden box and no unit object, which
// SetShownUnit and Convert take as nothing to do. It has to run with fLoading set, because
// clearing and filling the box changes its index.
void TFormCustomValueTable::FillUnits(TAxis Axis) {
    const ValueTables::TTableLayout* table = ValueTables::Layout(fPT);
    const std::optional<TQuantity> quantity =
        !table ? std::nullopt : Axis == axX ? table->X : Axis == axY ? table->Y : table->Z;
    QComboBox* combo = Axis == axX ? ComboX : Axis == axY ? ComboY : ComboZ;
    combo->clear();
    fUnits[Axis].reset();
    combo->setVisible(quantity.has_value());
    if (quantity) {
        fUnits[Axis] = std::make_unique<TCalcUnits>(*quantity);
        // A separate object for reading the names, so that stepping through the units leaves the
        // one in fUnits alone.
        TCalcUnits names(*quantity);
        for (int u = 0; u < names.Count(); ++u) {
            names.SetCalcUnit(u);
            combo->addItem(names.CalcUnitName());
        }
        // For table 19 the y box starts at index 3, or at the last entry if there are fewer units.
        combo->setCurrentIndex(Axis == axY && table ? std::min(table->StoredYUnit, combo->count() - 1)
                                                   : 0);
    }
    // Is -1 for an axis without units.
    fShown[Axis] = combo->currentIndex();
}

// Expects fPT to be set and the tables to be freshly filled: FillUnits declares the values to be
// in the stored units. A second call without refilling would convert values that are already
// converted.
void TFormCustomValueTable::InitValueTable() {
    fLoading = true;
    const bool material = fKind == vtMaterial;
    // The caption cell is shown where the value grid has a z or a direction column below it.
    const bool caption = material ? fPT == 11 || fPT == 12 || fPT == 13 || fPT == 15
                                  : ValueTables::HasZ(fPT);
    GridX->setColumnHidden(cColCaption, !caption);
    GridY->setColumnHidden(cColZ, !ValueTables::HasZ(fPT));
    // Only table 13 of a material names its rows by direction; the 1 and 2 in its z column stay
    // hidden.
    GridY->setColumnHidden(cColDirection, !material || fPT != 13);
    for (TAxis axis : {axX, axY, axZ})
        FillUnits(axis);
    // The labels stand right of the z unit where the table has one.
    auto* upper = static_cast<QGridLayout*>(layout()->itemAt(0)->layout());
    upper->setColumnMinimumWidth(0, material && caption ? cWideColumn - Scale(30) : 0);
    // From here on a change in a box converts values, which the next loop depends on.
    fLoading = false;
    // Selecting the unit used last time raises the box's signal, so the fresh values are converted
    // from the stored unit to that one. An index that does not fit the list is ignored.
    for (TAxis axis : {axX, axY, axZ}) {
        const int* remembered = Remembered(axis);
        QComboBox* combo = axis == axX ? ComboX : axis == axY ? ComboY : ComboZ;
        if (fUnits[axis] && remembered && *remembered >= 0 && *remembered < combo->count())
            combo->setCurrentIndex(*remembered);
    }
    FitColumns();
    UpdateActions();
}

// Gives both grids the same widths, without which an x value would not stand above its y column
// when scrolled.
void TFormCustomValueTable::FitColumns() {
    // Wide enough for a value with two decimals.
    const int number =
        std::max(50, GridY->fontMetrics().horizontalAdvance(QStringLiteral("8888888,88")) + 12);
    for (QTableView* grid : {GridX, GridY}) {
        grid->setColumnWidth(0, cWideColumn);
        // The z column is as wide as the caption cell that stands over it.
        for (int c = 1; c < grid->model()->columnCount(); ++c)
            grid->setColumnWidth(c, grid == GridY && c == cColZ ? cWideColumn : number);
    }
    // In the value grid the z or the direction column stands under the caption.
    if (!GridY->isColumnHidden(cColZ) && !GridY->isColumnHidden(cColDirection))
        GridY->setColumnWidth(cColZ, cWideColumn);
    // With nothing below it, the caption cell would push x1 away from y1.
    if (GridY->isColumnHidden(cColZ) && GridY->isColumnHidden(cColDirection) &&
        !GridX->isColumnHidden(cColCaption))
        GridX->setColumnHidden(cColCaption, true);
}

int TFormCustomValueTable::ShownUnit(TAxis Axis) const {
    return fShown[Axis];
}

// fShown tells which unit the numbers are in now, so it may change only together with a
// conversion.
void TFormCustomValueTable::SetShownUnit(TAxis Axis, int N) {
    // Ignores changes during setup, axes without units, an emptied box and the unit already shown.
    if (fLoading || !fUnits[Axis] || N < 0 || N == fShown[Axis]) return;
    Convert(Axis, fShown[Axis], N);
    fShown[Axis] = N;
}

// Rewrites the numbers of one axis in the datasets and leaves fShown to the caller. The x axis
// lives in the x row, y and z in the value rows.
void TFormCustomValueTable::Convert(TAxis Axis, int From, int To) {
    if (From == To || !fUnits[Axis] || From < 0 || To < 0) return;
    TCalcUnits& units = *fUnits[Axis];
    // Empty cells stay empty. The unit object holds one selected unit at a time, so From has to be
    // selected before the first step and To before the second.
    const auto convert = [&](TField* Field) {
        if (Field->IsNull()) return;
        units.SetCalcUnit(From);
        const Extended basic = units.ConvertToUnit(Field->AsExtended());
        units.SetCalcUnit(To);
        Field->SetAsExtended(units.ConvertToBasic(basic));
    };
    // Posts a cell still being edited, so that its new value is converted with the rest.
    for (TClientDataSet* table : {fCDS1, fCDS2})
        if (table->State() == dsEdit || table->State() == dsInsert) table->Post();
    if (Axis == axX) {
        // The x row is a single row, so only the first one is converted.
        fCDS2->First();
        if (!fCDS2->Eof()) {
            fCDS2->Edit();
            for (int i = 1; i <= ValueTables::cMaxColumns; ++i)
                convert(fCDS2->FieldByName(QStringLiteral("x%1").arg(i)));
            fCDS2->Post();
        }
        fModelX->Refresh();
        return;
    }
    // The rows must not move while their z values change.
    const QString index = fCDS1->IndexFieldNames();
    // With the rows 10 and 20 and a factor of 1000, the index would move the first row behind the
    // second once it became 10000, and Next would reach the end with 20 not converted.
    if (Axis == axZ) fCDS1->SetIndexFieldNames(QString());
    for (fCDS1->First(); !fCDS1->Eof(); fCDS1->Next()) {
        fCDS1->Edit();
        if (Axis == axZ)
            convert(fCDS1->FieldByName(QStringLiteral("zValue")));
        else
            for (int i = 1; i <= ValueTables::cMaxColumns; ++i)
                convert(fCDS1->FieldByName(QStringLiteral("y%1").arg(i)));
        fCDS1->Post();
    }
    // Restores the order by z value once the numbers are final.
    if (Axis == axZ) fCDS1->SetIndexFieldNames(index);
    fModelY->Refresh();
}

// Accepting, rejecting and closing all pass through here.
void TFormCustomValueTable::done(int Result) {
    // Keeps the dialog open, whichever way the accept came about.
    if (Result == QDialog::Accepted && !fSaveOK) return;
    // The chosen units are remembered on cancel as well.
    for (TAxis axis : {axX, axY, axZ})
        if (int* remembered = Remembered(axis); remembered && fUnits[axis])
            *remembered = fShown[axis];
    // The caller reads the tables after an accept, so they go back to the stored units first:
    // index 0 for x and z, the table's own unit for y. After a cancel the numbers stay in the
    // units shown.
    if (Result == QDialog::Accepted) {
        const ValueTables::TTableLayout* table = ValueTables::Layout(fPT);
        Convert(axX, fShown[axX], 0);
        Convert(axY, fShown[axY], table ? table->StoredYUnit : 0);
        Convert(axZ, fShown[axZ], 0);
    }
    TFormMinMax::done(Result);
}

namespace {

// Copies by field position, so both tables need the same field order, as CreateGridTables gives
// it. Rows are added to those already in To, and From is left at its end.
void CopyRows(TClientDataSet* From, TClientDataSet* To) {
    for (From->First(); !From->Eof(); From->Next()) {
        To->Append();
        for (int i = 0; i < From->FieldCount() && i < To->FieldCount(); ++i)
            To->Fields(i)->SetValue(From->Fields(i)->Value());
        To->Post();
    }
}

void PostPending(TClientDataSet* Table) {
    if (Table->State() == dsEdit || Table->State() == dsInsert) Table->Post();
}

} // namespace

// Both copy tables have to exist and be open at this point. Their former content is lost, as only
// one table is kept at a time.
void TFormCustomValueTable::CopyTable() {
    // The type is kept with the copy, because UpdateActions allows pasting only into a table of
    // that type.
    fState.CopyPropNo = fPT;
    fState.CDS1Copy->EmptyDataSet();
    fState.CDS2Copy->EmptyDataSet();
    // Without this a value still being typed would be missing from the copy.
    PostPending(fCDS1);
    PostPending(fCDS2);
    CopyRows(fCDS1, fState.CDS1Copy);
    CopyRows(fCDS2, fState.CDS2Copy);
    UpdateActions();
}

// Replaces the whole content, x row and value rows together, because the y values have a meaning
// only under their own x values.
void TFormCustomValueTable::PasteTable() {
    // Ends a pending edit before the row it belongs to is removed.
    PostPending(fCDS1);
    PostPending(fCDS2);
    fCDS1->EmptyDataSet();
    fCDS2->EmptyDataSet();
    CopyRows(fState.CDS1Copy, fCDS1);
    CopyRows(fState.CDS2Copy, fCDS2);
    fModelX->Refresh();
    fModelY->Refresh();
    UpdateActions();
}

bool TFormCustomValueTable::XRowFocused() const {
    const QWidget* focus = QApplication::focusWidget();
    // While a cell is edited the focus is on its editor, a widget inside the grid, so descendants
    // count too.
    return focus && (focus == GridX || GridX->isAncestorOf(focus));
}

// Takes the displayed text of the visible columns, with tabs between cells and line breaks between
// rows, so that it pastes into a spreadsheet as cells. Hidden columns, such as the direction marks
// of table 13, are left out.
QString TFormCustomValueTable::GridText(bool XRow) const {
    const QTableView* grid = XRow ? GridX : GridY;
    const QAbstractItemModel* model = grid->model();
    QStringList lines;
    for (int r = 0; r < model->rowCount(); ++r) {
        QStringList cells;
        for (int c = 0; c < model->columnCount(); ++c)
            if (!grid->isColumnHidden(c)) cells << model->index(r, c).data().toString();
        lines << cells.join(u'\t');
    }
    return lines.join(u'\n');
}

void TFormCustomValueTable::CopyToClipboard(bool XRow) {
    QApplication::clipboard()->setText(GridText(XRow));
}

void TFormCustomValueTable::PasteFromClipboard(bool XRow) {
    // The solution dialog's second paste action is not switched by SetSaveOK, so the flag is
    // checked here as well.
    if (!fSaveOK) return;
    TClientDataSet* table = XRow ? fCDS2 : fCDS1;
    PostPending(table);
    if (XRow) {
        const QString text = QApplication::clipboard()->text();
        // An empty clipboard leaves the x row as it is.
        if (text.isEmpty()) return;
        // Read before EmptyDataSet removes the row that holds it.
        const QString caption = fCDS2->FieldByName(QStringLiteral("Caption"))->AsString();
        fCDS2->EmptyDataSet();
        BasicProc::ClipboardToCDS(fCDS2, {}, 1);
        // The x row is one row, whatever the clipboard held.
        fCDS2->First();
        // If nothing could be read, an empty x row is put back with its caption, so that there is
        // still a row to type in.
        if (fCDS2->Eof()) {
            fCDS2->Append();
            fCDS2->FieldByName(QStringLiteral("Caption"))->SetAsString(caption);
            fCDS2->Post();
        }
        fModelX->Refresh();
    } else {
        BasicProc::ClipboardToCDS(fCDS1, {}, 0);
        fModelY->Refresh();
    }
    UpdateActions();
}

QString TFormCustomValueTable::ProposedFileName() const {
    return StrFunc::ValidFileName(windowTitle());
}

// Passes on the value grid only, and returns what ExportGrid reports.
QString TFormCustomValueTable::ExportTo(const QString& FileName) {
    return UcxControlProcs::ExportGrid(FileName, *GridY);
}
