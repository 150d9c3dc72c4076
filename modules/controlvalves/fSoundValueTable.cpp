/*
 * Edits the sound-level corrections of one series and one state in a grid whose first two columns
 * stay put while the others scroll. Two table views share one model and one selection, and the
 * model reads a filtered cursor cloned from the corrections table of the valve database.
 * InitSoundValueTable must run before rows can be added or deleted, because it creates that
 * cursor, the list of standards and the columns. Cell edits, NewRow and DeleteRow all go through
 * the clone, and done posts whatever row is still open before the window closes.
 */
#include "modules/controlvalves/fSoundValueTable.h"

#include "base/controls/DBGridModel.h"
#include "base/declarations/BasicDecl.h"
#include "base/rtl/DBClient.h"
#include "base/rtl/Translate.h"
#include "core/database/dmValveDB.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QToolBar>
#include <QVBoxLayout>

using namespace BasicDecl;

namespace {

QString T(const char16_t* Text) {
    return Rtl::Translate(QString::fromUtf16(Text));
}

// These numbers follow the order in which InitSoundValueTable adds the columns. Columns below
// cFixedColumns appear in the left view, the others in the scrolling one, so a change of order
// there has to be matched here.
constexpr int cNormColumn = 0;
constexpr int cXColumn = 1;
constexpr int cFixedColumns = 2;

// The "Norm" cells choose one of the state's standards by name; the row
// keeps the standard's number.
class TStandardDelegate : public QStyledItemDelegate {
public:
    TStandardDelegate(TFormSoundValueTable* Form) : QStyledItemDelegate(Form), fForm(Form) {}

    // The list is read through a cursor of its own, so that walking it does not move
    // fStandardNames, which the lookup field of the rows uses. The standard's number travels as
    // item data, for setModelData to store.
    QWidget* createEditor(QWidget* Parent, const QStyleOptionViewItem& Option,
                          const QModelIndex& Index) const override {
        if (Index.column() != cNormColumn)
            return QStyledItemDelegate::createEditor(Parent, Option, Index);
        auto* combo = new QComboBox(Parent);
        combo->setObjectName(QStringLiteral("ComboStandard"));
        TClientDataSet names;
        names.CloneCursor(fForm->FOVSLCStandardName(), true);
        for (names.First(); !names.Eof(); names.Next())
            combo->addItem(names.FieldByName(QStringLiteral("StandardName"))->AsString(),
                           names.FieldByName(QStringLiteral("SLCStandardID"))->AsInteger());
        return combo;
    }
    // Matches by the displayed name. A row without a standard finds nothing, which gives index -1:
    // the combo box starts empty, and setModelData writes nothing until a name is chosen.
    void setEditorData(QWidget* Editor, const QModelIndex& Index) const override {
        if (auto* combo = qobject_cast<QComboBox*>(Editor); combo && Index.column() == cNormColumn)
            combo->setCurrentIndex(combo->findText(Index.data().toString()));
        else
            QStyledItemDelegate::setEditorData(Editor, Index);
    }
    // The "Norm" column is a lookup, so the choice is stored in its key field SLCStandardID, past
    // the model. The grid row gives the record: row 0 is record number 1. Other columns take the
    // normal way through the model.
    void setModelData(QWidget* Editor, QAbstractItemModel* Model,
                      const QModelIndex& Index) const override {
        auto* combo = qobject_cast<QComboBox*>(Editor);
        if (!combo || Index.column() != cNormColumn) {
            QStyledItemDelegate::setModelData(Editor, Model, Index);
            return;
        }
        TClientDataSet* rows = fForm->CDSSLCClone();
        if (!rows || combo->currentIndex() < 0 || Index.row() >= rows->RecordCount()) return;
        // Finishes an edit still open on another record before the cursor moves.
        rows->CheckBrowseMode();
        rows->SetRecNo(Index.row() + 1);
        rows->Edit();
        try {
            rows->FieldByName(QStringLiteral("SLCStandardID"))
                ->SetAsInteger(combo->currentData().toInt());
            rows->Post();
        } catch (...) {
            // A refused post drops the edit, so the row keeps its former standard, and the
            // exception does not travel on into Qt's event handling.
            rows->Cancel();
        }
    }

private:
    TFormSoundValueTable* fForm;
};

} // namespace

TFormSoundValueTable::TFormSoundValueTable(QWidget* AOwner)
    : TFormFluvon(AOwner), fStandardNames(std::make_unique<TClientDataSet>()) {
    setObjectName(QStringLiteral("FormSoundValueTable"));
    setWindowTitle(T(u"Soundlevelkorrektur"));
    SetKeyNavigate(false);
    // The structure is created once here; InitSoundValueTable empties and refills the rows for its
    // state.
    fStandardNames->SetName(QStringLiteral("FOVSLCStandardName"));
    fStandardNames->FieldDefs().Add(QStringLiteral("StateID"), ftSmallint);
    fStandardNames->FieldDefs().Add(QStringLiteral("SLCStandardID"), ftSmallint);
    fStandardNames->FieldDefs().Add(QStringLiteral("StandardName"), ftWideString, 60);
    fStandardNames->CreateDataSet();

    auto* layout = new QVBoxLayout(this);
    fToolBar = new QToolBar(T(u"Bearbeiten"), this);
    fToolBar->setObjectName(QStringLiteral("ToolBarEdit"));
    fActionNew = fToolBar->addAction(T(u"Neue Reihe"));
    fActionNew->setObjectName(QStringLiteral("ActionNewRow"));
    fActionNew->setShortcut(QKeySequence(Qt::Key_Insert));
    fActionDelete = fToolBar->addAction(T(u"Reihe loeschen"));
    fActionDelete->setObjectName(QStringLiteral("ActionDeleteRow"));
    fActionDelete->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Delete));
    for (QAction* action : {fActionNew, fActionDelete})
        action->setShortcutContext(Qt::WindowShortcut);
    connect(fActionNew, &QAction::triggered, this, [this] { NewRow(); });
    connect(fActionDelete, &QAction::triggered, this, [this] { DeleteRow(); });
    layout->addWidget(fToolBar);

    fModel = new TDBGridModel(this);
    fFixedView = new QTableView(this);
    fFixedView->setObjectName(QStringLiteral("cxGridFixed"));
    fView = new QTableView(this);
    fView->setObjectName(QStringLiteral("cxGridSoundValues"));
    auto* delegate = new TStandardDelegate(this);
    for (QTableView* view : {fFixedView, fView}) {
        view->setModel(fModel);
        view->setItemDelegate(delegate);
        view->verticalHeader()->hide();
        view->setSelectionMode(QAbstractItemView::SingleSelection);
        view->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                              QAbstractItemView::AnyKeyPressed |
                              QAbstractItemView::SelectedClicked);
        // A bar that came and went in one view alone would give the two viewports different
        // heights, and their rows would no longer line up at the lower end.
        view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        // Scroll positions are then pixels in both views, so the value of one bar can be handed to
        // the other unchanged.
        view->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
        view->setContextMenuPolicy(Qt::ActionsContextMenu);
        view->addActions({fActionNew, fActionDelete});
    }
    // Must follow setModel, which gives a view a new selection model. With the shared one, a cell
    // picked in either view is the current cell of both, which NewRow and DeleteRow rely on.
    fFixedView->setSelectionModel(fView->selectionModel());
    fFixedView->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    fFixedView->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    // The two connections do not chase each other: a scroll bar emits valueChanged only when its
    // value really changes.
    connect(fView->verticalScrollBar(), &QScrollBar::valueChanged, fFixedView->verticalScrollBar(),
            &QScrollBar::setValue);
    connect(fFixedView->verticalScrollBar(), &QScrollBar::valueChanged, fView->verticalScrollBar(),
            &QScrollBar::setValue);
    connect(fModel, &QAbstractItemModel::modelReset, this, [this] {
        FitColumns();
        UpdateActions();
    });
    auto* grids = new QHBoxLayout;
    grids->setSpacing(0);
    grids->addWidget(fFixedView);
    grids->addWidget(fView, 1);
    layout->addLayout(grids, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    fButtonOK = new QPushButton(T(u"OK"), this);
    fButtonOK->setObjectName(QStringLiteral("ButtonOK"));
    // Keeps Enter, pressed while working in the grid, from triggering the button.
    fButtonOK->setAutoDefault(false);
    fButtonCancel = new QPushButton(T(u"Abbrechen"), this);
    fButtonCancel->setObjectName(QStringLiteral("ButtonCancel"));
    fButtonCancel->setAutoDefault(false);
    // In read-only mode OK ends with the rejected result, so the caller does not take the closing
    // for an accepted change.
    connect(fButtonOK, &QPushButton::clicked, this, [this] {
        if (fReadOnly)
            reject();
        else
            accept();
    });
    connect(fButtonCancel, &QPushButton::clicked, this, [this] { reject(); });
    buttons->addWidget(fButtonOK);
    buttons->addWidget(fButtonCancel);
    layout->addLayout(buttons);
    setTabOrder(fFixedView, fView);
    setTabOrder(fView, fButtonOK);
    setTabOrder(fButtonOK, fButtonCancel);
    resize(Scale(860), Scale(360));
}

// The clone is a member and is destroyed before the base class deletes the child model, so the
// model has to let go of it first.
TFormSoundValueTable::~TFormSoundValueTable() {
    fModel->SetDataSet(nullptr);
}

void TFormSoundValueTable::InitSoundValueTable(int32_t SeriesID, int32_t StateID, bool ReadOnly) {
    fSID = SeriesID;
    fStateID = StateID;
    fReadOnly = ReadOnly;
    // Detached before the old clone is replaced below; otherwise the model would hold a deleted
    // data set on a second call.
    fModel->SetDataSet(nullptr);

    fStandardNames->EmptyDataSet();
    QStringList names;
    if (StateID == 1)
        for (const char16_t* name : cCVNoiseNormLiquid)
            names << Rtl::Translate(QString::fromUtf16(name));
    else if (StateID == 2)
        for (const char16_t* name : cCVNoiseNormGas)
            names << Rtl::Translate(QString::fromUtf16(name));
    // A standard's number is its place in the list counted from 1: the third name gets 3. The rows
    // store this number, so reordering the name lists would change the meaning of saved rows. A
    // state other than 1 or 2 leaves the list empty.
    for (int i = 0; i < names.size(); ++i) {
        fStandardNames->Append();
        fStandardNames->FieldByName(QStringLiteral("StateID"))->SetAsInteger(StateID);
        fStandardNames->FieldByName(QStringLiteral("SLCStandardID"))->SetAsInteger(i + 1);
        fStandardNames->FieldByName(QStringLiteral("StandardName"))->SetAsString(names[i]);
        fStandardNames->Post();
    }

    fClone = std::make_unique<TClientDataSet>();
    fClone->SetName(QStringLiteral("CDSSLCClone"));
    fClone->AddLookupField(QStringLiteral("SLCStandardName"), ftWideString, 60,
                           QStringLiteral("StateID;SLCStandardID"), fStandardNames.get(),
                           QStringLiteral("StateID;SLCStandardID"), QStringLiteral("StandardName"));
    fClone->CloneCursor(dmValveDB::DataModuleVDB()->FOVSoundLevelSeries, true);
    // Rows are grouped by standard and rise with x inside a group. Changing either value can
    // therefore move a row to another place in the grid.
    fClone->SetIndexFieldNames(QStringLiteral("SeriesID;StateID;SLCStandardID;x"));
    fClone->SetFilter(QStringLiteral("SeriesID=%1 and  StateID=%2").arg(SeriesID).arg(StateID));
    fClone->SetFiltered(true);

    fModel->ClearColumns();
    fModel->SetColumnCaption(fModel->AddColumn(QStringLiteral("SLCStandardName")), T(u"Norm"));
    fModel->SetColumnCaption(fModel->AddColumn(QStringLiteral("x")),
                             StateID == 1 ? QStringLiteral("xF") : QStringLiteral("xG"));
    // Adds eleven columns, dL0 to dL100, at positions 2 to 12; dL50, for example, is column 2 + 5
    // = 7.
    for (int percent = 0; percent <= 100; percent += 10)
        fModel->SetColumnCaption(fModel->AddColumn(QStringLiteral("dL%1").arg(percent)),
                                 QStringLiteral("dL(%1%)").arg(percent));
    for (int c = 0; c < fModel->ColumnCount(); ++c) {
        fModel->SetColumnEditable(c, true);
        fModel->SetHeaderAlignment(c, c == cNormColumn ? Qt::AlignLeft | Qt::AlignVCenter
                                                       : Qt::AlignRight | Qt::AlignVCenter);
    }
    fModel->SetReadOnly(ReadOnly);
    fModel->SetDataSet(fClone.get());
    // Both views see all columns of the model; hiding them by opposite conditions leaves every
    // column visible in exactly one view.
    for (int c = 0; c < fModel->ColumnCount(); ++c) {
        fFixedView->setColumnHidden(c, c >= cFixedColumns);
        fView->setColumnHidden(c, c < cFixedColumns);
    }

    if (ReadOnly) {
        fActionNew->setEnabled(false);
        fActionDelete->setEnabled(false);
        fButtonCancel->setVisible(false);
    }
    fToolBar->setVisible(!ReadOnly);
    // Fits the columns now, because the sum below reads their widths.
    SetAutoSize(false);
    // Wide enough to show every correction column without scrolling.
    int width = fFixedView->width() + 2 * fView->frameWidth() +
                fView->verticalScrollBar()->sizeHint().width() + Scale(24);
    for (int c = cFixedColumns; c < fModel->ColumnCount(); ++c)
        width += fView->columnWidth(c);
    // The window only grows here; a larger size is kept.
    if (width > this->width()) resize(width, height());
    UpdateActions();
    if (fModel->rowCount() > 0) fView->setCurrentIndex(fModel->index(0, cFixedColumns));
}

void TFormSoundValueTable::SetAutoSize(bool Value) {
    fAutoSize = Value;
    FitColumns();
}

// Sizes the columns to the window (fAutoSize) or to their contents, then applies the minimum width
// and makes the left view exactly as wide as its columns. It also runs after every model reset.
void TFormSoundValueTable::FitColumns() {
    QHeaderView* header = fView->horizontalHeader();
    if (fAutoSize) {
        header->setSectionResizeMode(QHeaderView::Stretch);
        fFixedView->resizeColumnToContents(cNormColumn);
        fFixedView->resizeColumnToContents(cXColumn);
    } else {
        header->setSectionResizeMode(QHeaderView::Interactive);
        fFixedView->resizeColumnsToContents();
        fView->resizeColumnsToContents();
    }
    // A column at least as wide as a typical value with its decimals.
    const int minimum = fView->fontMetrics().horizontalAdvance(QStringLiteral("-00,000")) + 12;
    for (int c = 0; c < fModel->ColumnCount(); ++c) {
        QTableView* view = c < cFixedColumns ? fFixedView : fView;
        if (view->columnWidth(c) < minimum) view->setColumnWidth(c, minimum);
    }
    // The left view has no visible vertical bar, so frame and columns are all it needs: a frame of
    // 1 with columns of 120 and 70 gives 2 + 120 + 70 = 192.
    int width = 2 * fFixedView->frameWidth();
    for (int c = 0; c < cFixedColumns && c < fModel->ColumnCount(); ++c)
        width += fFixedView->columnWidth(c);
    fFixedView->setFixedWidth(width);
}

void TFormSoundValueTable::UpdateActions() {
    const bool rows = fClone && fClone->Active() && fModel->rowCount() > 0;
    fActionNew->setEnabled(!fReadOnly && fClone != nullptr);
    // isVisibleTo asks whether the button would show with the window, so it also answers correctly
    // before the window is first shown, when InitSoundValueTable calls this.
    fActionDelete->setEnabled(fButtonCancel->isVisibleTo(this) && !fReadOnly && rows);
}

// Posts any open row, then adds one that carries only its key, series and state. The last two must
// match the clone's filter, or the new row would not appear in the grid. On failure the insert is
// cancelled and the exception passed on.
void TFormSoundValueTable::NewRow() {
    if (fReadOnly || !fClone || !fClone->Active()) return;
    const int32_t id = dmValveDB::DataModuleVDB()->GetMaxSLCID();
    fClone->CheckBrowseMode();
    fClone->Append();
    try {
        fClone->FieldByName(QStringLiteral("SLCID"))->SetAsInteger(id);
        fClone->FieldByName(QStringLiteral("SeriesID"))->SetAsInteger(fSID);
        fClone->FieldByName(QStringLiteral("StateID"))->SetAsInteger(fStateID);
        fClone->Post();
    } catch (...) {
        fClone->Cancel();
        throw;
    }
    // The new row is the current one: its standard is chosen first.
    if (fClone->Locate(QStringLiteral("SLCID"), id)) {
        const QModelIndex index = fModel->index(fClone->RecNo() - 1, cNormColumn);
        fFixedView->setCurrentIndex(index);
        fFixedView->setFocus();
    }
}

// Deletes the row of the current cell, whichever view it was picked in, without asking. An open
// edit is posted first, since moving to the record needs a cursor at rest.
void TFormSoundValueTable::DeleteRow() {
    if (!fActionDelete->isEnabled() || !fClone) return;
    const QModelIndex current = fView->currentIndex();
    if (!current.isValid() || current.row() >= fClone->RecordCount()) return;
    fClone->CheckBrowseMode();
    fClone->SetRecNo(current.row() + 1);
    fClone->Delete();
}

// Taking the focus from a cell editor makes it hand its text to the model; when the view itself
// has the focus there is nothing to take. The row is posted for OK and Cancel alike, and if that
// throws, the base class is not reached and the window stays open.
void TFormSoundValueTable::done(int Result) {
    // A cell still being typed is taken first.
    if (QWidget* focus = QApplication::focusWidget();
        focus && (fView->isAncestorOf(focus) || fFixedView->isAncestorOf(focus)) &&
        focus != fView && focus != fFixedView)
        focus->clearFocus();
    if (fClone && fClone->Active()) fClone->CheckBrowseMode();
    TFormFluvon::done(Result);
}
