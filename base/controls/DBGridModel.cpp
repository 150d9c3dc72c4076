#include "base/controls/DBGridModel.h"

#include "base/rtl/Exceptions.h"
#include "base/rtl/TryFinally.h"

#include <QFont>
#include <QLocale>
#include <QScopedValueRollback>

TDBGridModel::TDBGridModel(QObject* AOwner) : QAbstractTableModel(AOwner) {}

TDBGridModel::~TDBGridModel() {
    disconnect(FDestroyedConnection);
}

void TDBGridModel::SetDataSet(TDataSet* Value) {
    if (Value == FDataSet.data()) return;
    disconnect(FDestroyedConnection);
    FDataSet = Value;
    TDataLink::SetDataSet(Value);
    if (Value)
        FDestroyedConnection = connect(Value, &QObject::destroyed, this, [this] { Refresh(); });
    Refresh();
}

void TDBGridModel::ClearColumns() {
    beginResetModel();
    FColumns.clear();
    FRows.clear();
    endResetModel();
}

int TDBGridModel::AddColumn(const QString& FieldName) {
    TColumn column;
    column.FieldName = FieldName;
    column.Caption = FieldName;
    FColumns.push_back(column);
    Refresh();
    return ColumnCount() - 1;
}

const TDBGridModel::TColumn* TDBGridModel::Column(int Index) const {
    return Index >= 0 && Index < ColumnCount() ? &FColumns[static_cast<std::size_t>(Index)]
                                               : nullptr;
}

QString TDBGridModel::ColumnFieldName(int Column) const {
    const TColumn* column = this->Column(Column);
    return column ? column->FieldName : QString();
}

TField* TDBGridModel::ColumnField(int Column) const {
    const TColumn* column = this->Column(Column);
    return column && FDataSet ? FDataSet->FindField(column->FieldName) : nullptr;
}

QString TDBGridModel::ColumnCaption(int Column) const {
    const TColumn* column = this->Column(Column);
    return column ? column->Caption : QString();
}

void TDBGridModel::SetColumnCaption(int Column, const QString& Value) {
    if (!this->Column(Column)) return;
    FColumns[static_cast<std::size_t>(Column)].Caption = Value;
    emit headerDataChanged(Qt::Horizontal, Column, Column);
}

Qt::Alignment TDBGridModel::HeaderAlignment(int Column) const {
    const TColumn* column = this->Column(Column);
    return column ? column->HeaderAlignment : Qt::Alignment(Qt::AlignLeft | Qt::AlignVCenter);
}

void TDBGridModel::SetHeaderAlignment(int Column, Qt::Alignment Value) {
    if (!this->Column(Column)) return;
    FColumns[static_cast<std::size_t>(Column)].HeaderAlignment = Value;
    emit headerDataChanged(Qt::Horizontal, Column, Column);
}

bool TDBGridModel::ColumnFocusing(int Column) const {
    const TColumn* column = this->Column(Column);
    return column && column->Focusing;
}

void TDBGridModel::SetColumnFocusing(int Column, bool Value) {
    if (!this->Column(Column)) return;
    FColumns[static_cast<std::size_t>(Column)].Focusing = Value;
    if (!FRows.empty())
        emit dataChanged(index(0, Column), index(rowCount() - 1, Column), {});
}

void TDBGridModel::ColumnChanged(int Column) {
    if (!FRows.empty()) emit dataChanged(index(0, Column), index(rowCount() - 1, Column), {});
}

bool TDBGridModel::ColumnEditable(int Column) const {
    const TColumn* column = this->Column(Column);
    return column && column->Editable && !FReadOnly;
}

void TDBGridModel::SetColumnEditable(int Column, bool Value) {
    if (!this->Column(Column)) return;
    FColumns[static_cast<std::size_t>(Column)].Editable = Value;
    ColumnChanged(Column);
}

void TDBGridModel::SetReadOnly(bool Value) {
    if (Value == FReadOnly) return;
    FReadOnly = Value;
    if (!FRows.empty() && ColumnCount() > 0)
        emit dataChanged(index(0, 0), index(rowCount() - 1, ColumnCount() - 1), {});
}

bool TDBGridModel::ColumnBold(int Column) const {
    const TColumn* column = this->Column(Column);
    return column && column->Bold;
}

void TDBGridModel::SetColumnBold(int Column, bool Value) {
    if (!this->Column(Column)) return;
    FColumns[static_cast<std::size_t>(Column)].Bold = Value;
    ColumnChanged(Column);
}

void TDBGridModel::SetColumnColors(int Column, const QColor& Background, const QColor& Text) {
    if (!this->Column(Column)) return;
    FColumns[static_cast<std::size_t>(Column)].Background = Background;
    FColumns[static_cast<std::size_t>(Column)].Text = Text;
    ColumnChanged(Column);
}

void TDBGridModel::Refresh() {
    beginResetModel();
    ReadRows();
    endResetModel();
}

void TDBGridModel::ReadRows() {
    FRows.clear();
    FPending = false;
    TDataSet* dataSet = FDataSet.data();
    if (!dataSet || !dataSet->Active()) return;
    if (dataSet->State() != dsBrowse) {
        FPending = true;
        return;
    }
    const QScopedValueRollback<bool> reading(FReading, true);
    std::vector<TField*> fields;
    FBooleanColumns.clear();
    for (int c = 0; c < ColumnCount(); ++c) {
        fields.push_back(ColumnField(c));
        FBooleanColumns.push_back(fields.back() && fields.back()->DataType() == ftBoolean);
    }
    const TBookmark current = dataSet->GetBookmark();
    dataSet->DisableControls();
    Rtl::TryFinally(
        [&] {
            for (dataSet->First(); !dataSet->Eof(); dataSet->Next()) {
                QStringList row;
                for (TField* field : fields)
                    row << (field ? field->DisplayText() : QString());
                FRows.push_back(row);
            }
            if (!current.IsNull() && dataSet->BookmarkValid(current))
                dataSet->GotoBookmark(current);
        },
        [&] { dataSet->EnableControls(); });
}

void TDBGridModel::DataEvent(TDataEvent Event) {
    if (FReading) return;
    switch (Event) {
    case deFieldChange:
    case deDataSetScroll:
        return;
    case deUpdateState:
        if (FPending && FDataSet && FDataSet->State() == dsBrowse) Refresh();
        return;
    default:
        Refresh();
    }
}

int TDBGridModel::rowCount(const QModelIndex& Parent) const {
    return Parent.isValid() ? 0 : static_cast<int>(FRows.size());
}

int TDBGridModel::columnCount(const QModelIndex& Parent) const {
    return Parent.isValid() ? 0 : ColumnCount();
}

QVariant TDBGridModel::data(const QModelIndex& Index, int Role) const {
    if (!Index.isValid() || Index.row() >= rowCount()) return {};
    const TColumn* column = Column(Index.column());
    switch (Role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
    case Qt::CheckStateRole: {
        const QStringList& row = FRows[static_cast<std::size_t>(Index.row())];
        const QString text = Index.column() < row.size() ? row[Index.column()] : QString();
        const bool boolean = FBooleansChecked &&
                             static_cast<std::size_t>(Index.column()) < FBooleanColumns.size() &&
                             FBooleanColumns[static_cast<std::size_t>(Index.column())];
        if (Role == Qt::CheckStateRole) {
            if (!boolean || text.isEmpty()) return {};
            return text.compare(u"True", Qt::CaseInsensitive) == 0 ? Qt::Checked : Qt::Unchecked;
        }
        // A boolean shows as its check box only.
        if (boolean && Role == Qt::DisplayRole) return {};
        return Index.column() < row.size() ? QVariant(text) : QVariant();
    }
    case Qt::FontRole:
        if (column && column->Bold) {
            QFont font;
            font.setBold(true);
            return font;
        }
        return {};
    case Qt::BackgroundRole:
        return column && column->Background.isValid() ? QVariant(column->Background) : QVariant();
    case Qt::ForegroundRole:
        return column && column->Text.isValid() ? QVariant(column->Text) : QVariant();
    default:
        return {};
    }
}

bool TDBGridModel::setData(const QModelIndex& Index, const QVariant& Value, int Role) {
    if (Role != Qt::EditRole || !Index.isValid() || !ColumnEditable(Index.column())) return false;
    TDataSet* dataSet = FDataSet.data();
    TField* field = ColumnField(Index.column());
    if (!dataSet || !field || Index.row() >= dataSet->RecordCount()) return false;
    const QString text = Value.toString().trimmed();
    dataSet->SetRecNo(Index.row() + 1);
    dataSet->Edit();
    try {
        if (text.isEmpty()) {
            field->Clear();
        } else if (field->DataType() == ftFloat) {
            // Typed with either decimal separator.
            bool ok = false;
            const double value = QLocale::c().toDouble(QString(text).replace(u',', u'.'), &ok);
            if (!ok) throw EConvertError(QStringLiteral("'%1' is not a valid number").arg(text));
            field->SetAsFloat(value);
        } else {
            field->SetAsString(text);
        }
        dataSet->Post();
    } catch (const std::exception&) {
        dataSet->Cancel();
        return false;
    }
    return true;
}

QVariant TDBGridModel::headerData(int Section, Qt::Orientation Orientation, int Role) const {
    if (Orientation != Qt::Horizontal || !Column(Section))
        return QAbstractTableModel::headerData(Section, Orientation, Role);
    if (Role == Qt::DisplayRole) return ColumnCaption(Section);
    if (Role == Qt::TextAlignmentRole) return int(HeaderAlignment(Section));
    return {};
}

Qt::ItemFlags TDBGridModel::flags(const QModelIndex& Index) const {
    if (!Index.isValid()) return Qt::NoItemFlags;
    Qt::ItemFlags flags = Qt::ItemIsEnabled;
    if (ColumnFocusing(Index.column())) flags |= Qt::ItemIsSelectable;
    if (ColumnEditable(Index.column())) flags |= Qt::ItemIsEditable;
    return flags;
}
