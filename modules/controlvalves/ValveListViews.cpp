/*
 * Shows datasets as read-only lists of one column and keeps the current grid row and the current
 * record together. FillListGrid copies the records into a TListModel through a cursor of its own
 * and then selects the row of the current record; in the other direction, a grid reports its new
 * row and MoveToRow takes the dataset there. Both rely on grid row n being record n + 1, so a grid
 * has to be filled again when its dataset changes. The remaining functions choose texts by
 * language, search by caption and report the closing of a combo box list.
 */
#include "modules/controlvalves/ValveListViews.h"

#include "base/controls/YRKExtCtrlsDataSet.h"
#include "shared/forms/UDeviceGrid.h"

#include <QHeaderView>
#include <QSplitter>
#include <QTableView>

#include <utility>

namespace ValveListViews {

TListModel::TListModel(const QString& Header, QObject* Parent)
    : QAbstractTableModel(Parent), fHeader(Header) {}

// The list is flat: a valid parent would be a row, and rows have no children.
int TListModel::rowCount(const QModelIndex& Parent) const {
    return Parent.isValid() ? 0 : int(fRows.size());
}

int TListModel::columnCount(const QModelIndex& Parent) const {
    return Parent.isValid() ? 0 : 1;
}

QVariant TListModel::data(const QModelIndex& Index, int Role) const {
    if (!Index.isValid() || Index.row() >= int(fRows.size())) return {};
    const TRow& row = fRows[size_t(Index.row())];
    switch (Role) {
    case Qt::DisplayRole:
    case Qt::ToolTipRole:
        return row.Text;
    default:
        // Font, colour and the like are left to the shared grid code, which gets the two marks of
        // the row.
        return UDeviceGrid::RowData(Role, row.Bold, row.User);
    }
}

QVariant TListModel::headerData(int Section, Qt::Orientation Orientation, int Role) const {
    if (Section == 0 && Orientation == Qt::Horizontal && Role == Qt::DisplayRole) return fHeader;
    return {};
}

void TListModel::SetHeader(const QString& Header) {
    fHeader = Header;
    emit headerDataChanged(Qt::Horizontal, 0, 0);
}

void TListModel::SetRows(std::vector<TRow> Rows) {
    // The reset also clears the current row of an attached view, so FillListGrid selects it again
    // afterwards.
    beginResetModel();
    fRows = std::move(Rows);
    endResetModel();
}

QTableView* NewListGrid(QSplitter* Splitter, const char* Name, const QString& Header,
                        TListModel*& Model, const std::function<void(int)>& RowChanged) {
    // The splitter owns the view and the view owns the model, so the caller deletes neither.
    auto* view = new QTableView(Splitter);
    view->setObjectName(QLatin1String(Name));
    Model = new TListModel(Header, view);
    view->setModel(Model);
    view->setItemDelegate(UDeviceGrid::NewUserRowDelegate(view));
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->horizontalHeader()->setStretchLastSection(true);
    view->verticalHeader()->setVisible(false);
    view->verticalHeader()->setDefaultSectionSize(view->fontMetrics().height() + 6);
    view->setWordWrap(false);
    view->setContextMenuPolicy(Qt::ActionsContextMenu);
    // Must follow setModel, which gives the view a new selection model; a later setModel would
    // lose this connection. The callback is stored as a copy and gets -1 when no row is current.
    QObject::connect(view->selectionModel(), &QItemSelectionModel::currentRowChanged, view,
                     [RowChanged](const QModelIndex& Current) { RowChanged(Current.row()); });
    Splitter->addWidget(view);
    return view;
}

void FillListGrid(QTableView* Grid, TListModel* Model, TYRKClientDataSet* List, const char* Field,
                  const TRowMarker& Row) {
    std::vector<TListModel::TRow> rows;
    // A closed or empty dataset still reaches SetRows, with no rows, and so empties the grid.
    if (List->Active() && !List->IsEmpty()) {
        TYRKClientDataSet cursor;
        // The calculated field and both handlers are set up before the cursor is cloned, so that
        // they are in place when its rows are read.
        if (List->OnCalcFields) {
            cursor.AddCalcField(QStringLiteral("Caption"), ftWideString, 255);
            cursor.SetAutoCalcFields(false);
            cursor.OnCalcFields = List->OnCalcFields;
        }
        // The cursor has to filter as the list does, otherwise grid rows and record numbers would
        // drift apart.
        cursor.OnFilterRecord = List->OnFilterRecord;
        cursor.CloneCursor(List, false);
        TField* field = cursor.FieldByName(QString::fromLatin1(Field));
        for (cursor.First(); !cursor.Eof(); cursor.Next()) {
            TListModel::TRow row{field->AsString()};
            if (Row) Row(cursor, row);
            rows.push_back(std::move(row));
        }
    }
    Model->SetRows(std::move(rows));
    // Records count from 1, rows from 0: record 3 is row 2. The -1 of a closed list selects
    // nothing.
    const int current = List->Active() ? List->RecNo() - 1 : -1;
    if (current >= 0 && current < Model->rowCount({})) {
        const QModelIndex index = Model->index(current, 0);
        // This triggers the callback of the grid. If that leads to MoveToRow, the record is
        // already current and nothing moves.
        Grid->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect |
                                                           QItemSelectionModel::Rows);
        Grid->scrollTo(index);
    }
}

TYRKClientDataSet* NewList(QObject* Owner, const char* Name) {
    auto* list = new TYRKClientDataSet(Owner);
    list->SetName(QLatin1String(Name));
    return list;
}

bool MoveToRow(TYRKClientDataSet* List, int Row) {
    if (Row < 0 || !List->Active() || Row >= List->RecordCount()) return false;
    // True is returned only for a real move, which keeps grid and dataset from setting each other
    // off in turn.
    if (List->RecNo() == Row + 1) return false;
    List->SetRecNo(Row + 1);
    return true;
}

QString RowLink(TYRKClientDataSet* List, bool German) {
    if (!List->Active() || List->IsEmpty()) return QString();
    const QString de = List->FieldByName(QStringLiteral("GermanLink"))->AsString().trimmed();
    const QString en = List->FieldByName(QStringLiteral("EnglishLink"))->AsString().trimmed();
    const QString first = German ? de : en;
    // The other language steps in when the wanted one has no link, and the result is empty only if
    // both are.
    return first.isEmpty() ? (German ? en : de) : first;
}

QString SeriesDescription(TYRKClientDataSet* Series, bool German) {
    if (!Series->Active() || Series->IsEmpty()) return QString();
    const QString de = Series->FieldByName(QStringLiteral("GermanDescription"))->AsString();
    const QString en = Series->FieldByName(QStringLiteral("EnglishDescription"))->AsString();
    // German is taken if it has text and is either wanted or the only one there; in all other
    // cases the English text is returned, even when it is empty.
    return !de.trimmed().isEmpty() && (en.trimmed().isEmpty() || German) ? de : en;
}

bool WalkToCaption(TYRKClientDataSet* Valves, const QString& Caption, bool Whole) {
    const TField* caption = Valves->FieldByName(QStringLiteral("Caption"));
    // Starts at the current record and not at the first, so the caller sets the starting point and
    // can search on from a match. The dataset stays on the match, or at its end if there is none.
    for (; !Valves->Eof(); Valves->Next()) {
        const QString c = caption->AsString();
        if (Whole ? c.compare(Caption, Qt::CaseInsensitive) == 0
                  : c.contains(Caption, Qt::CaseInsensitive))
            return true;
    }
    return false;
}

void TFilterComboBox::showPopup() {
    QComboBox::showPopup();
    fDroppedDown = true;
}

void TFilterComboBox::hidePopup() {
    // The mark is cleared before the list is hidden, so one opening is reported once, even if
    // hidePopup is called again or with no list open.
    const bool closedUp = std::exchange(fDroppedDown, false);
    QComboBox::hidePopup();
    if (closedUp && OnCloseUp) OnCloseUp();
}

} // namespace ValveListViews
