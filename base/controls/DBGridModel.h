// The rows of a data set in a table view, as the grid views bound to a data
// set show them: one column per bound field with its caption and header
// alignment, shown anew whenever the data set changes. Columns are read only
// unless made editable; an edited cell is posted to its record at once.
#pragma once

#include "base/rtl/DB.h"

#include <QAbstractTableModel>
#include <QColor>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <vector>

class TDBGridModel : public QAbstractTableModel, private TDataLink {
    Q_OBJECT

public:
    explicit TDBGridModel(QObject* AOwner = nullptr);
    ~TDBGridModel() override;

    TDataSet* DataSet() const { return FDataSet.data(); }
    void SetDataSet(TDataSet* Value);

    // Columns, each bound to a field by name.
    void ClearColumns();
    // Its index; the caption is the field name until set.
    int AddColumn(const QString& FieldName);
    int ColumnCount() const { return static_cast<int>(FColumns.size()); }
    // Empty, nullptr, false and left-aligned for a column that does not exist.
    QString ColumnFieldName(int Column) const;
    // The bound field; nullptr when the data set has none of that name.
    TField* ColumnField(int Column) const;
    QString ColumnCaption(int Column) const;
    void SetColumnCaption(int Column, const QString& Value);
    Qt::Alignment HeaderAlignment(int Column) const;
    void SetHeaderAlignment(int Column, Qt::Alignment Value);
    // Whether the cells of the column can be selected (take the focus).
    bool ColumnFocusing(int Column) const;
    void SetColumnFocusing(int Column, bool Value);
    // Whether the cells of the column can be edited; never while the grid
    // is read only.
    bool ColumnEditable(int Column) const;
    void SetColumnEditable(int Column, bool Value);
    bool ReadOnly() const { return FReadOnly; }
    void SetReadOnly(bool Value);
    // A bold column (the editable ones of a table).
    bool ColumnBold(int Column) const;
    void SetColumnBold(int Column, bool Value);
    // Colours of the column's cells; invalid colours leave the view's own.
    void SetColumnColors(int Column, const QColor& Background, const QColor& Text);
    // The fields ("A;B") that identify a row.
    const QString& KeyFieldNames() const { return FKeyFieldNames; }
    void SetKeyFieldNames(const QString& Value) { FKeyFieldNames = Value; }

    // Reads the rows again (the cursor returns to its record); while a
    // record is edited the rows are read once it is posted or cancelled.
    void Refresh();
    // Boolean fields shown as a check box (Qt::CheckStateRole) with no
    // text, rather than as the field's "True" or "False" in no language.
    void SetBooleansChecked(bool Value) { FBooleansChecked = Value; }

    int rowCount(const QModelIndex& Parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& Parent = QModelIndex()) const override;
    // The field's display text (DisplayText).
    QVariant data(const QModelIndex& Index, int Role = Qt::DisplayRole) const override;
    QVariant headerData(int Section, Qt::Orientation Orientation,
                        int Role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& Index) const override;
    // Writes the text into the field of the row's record and posts it; an
    // empty text clears the field. False, with the record unchanged, when
    // the cell is not editable or the field refuses the text.
    bool setData(const QModelIndex& Index, const QVariant& Value, int Role = Qt::EditRole) override;

private:
    struct TColumn {
        QString FieldName;
        QString Caption;
        Qt::Alignment HeaderAlignment = Qt::AlignLeft | Qt::AlignVCenter;
        bool Focusing = true;
        bool Editable = false;
        bool Bold = false;
        QColor Background;
        QColor Text;
    };
    void ColumnChanged(int Column);

    void DataEvent(TDataEvent Event) override;
    void ReadRows();
    const TColumn* Column(int Index) const;

    QPointer<TDataSet> FDataSet;
    QMetaObject::Connection FDestroyedConnection;
    std::vector<TColumn> FColumns;
    std::vector<QStringList> FRows;
    // Per column: whether its field is a boolean one.
    std::vector<bool> FBooleanColumns;
    bool FBooleansChecked = false;
    QString FKeyFieldNames;
    // Set while the rows are read: the data set's own notices are not news.
    bool FReading = false;
    // Changes came while a record was edited.
    bool FPending = false;
    bool FReadOnly = false;
};
