// Helpers of the windows' grids and number fields: a validator for number
// texts written with either decimal separator, and number columns edited in
// place by a plain number field that may be left empty.
#pragma once

#include <QDoubleValidator>
#include <QStyledItemDelegate>

class QAbstractItemView;

// Accepts a number with "." or "," as decimal separator and an optional
// exponent; an empty text only with AcceptEmpty. Partial input ("1e", "-")
// is intermediate, any other character invalid.
class TFloatTextValidator : public QDoubleValidator {
    Q_OBJECT

public:
    explicit TFloatTextValidator(QObject* AOwner = nullptr, bool AcceptEmpty = false);

    bool AcceptEmpty() const { return fAcceptEmpty; }
    State validate(QString& Input, int& Pos) const override;

private:
    bool fAcceptEmpty;
};

// The editor of a number column: a line edit without spin buttons that keeps
// the cell's text and accepts an empty cell.
class TSpinEditColumnDelegate : public QStyledItemDelegate {
    Q_OBJECT

public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QWidget* createEditor(QWidget* Parent, const QStyleOptionViewItem& Option,
                          const QModelIndex& Index) const override;
    void setEditorData(QWidget* Editor, const QModelIndex& Index) const override;
    void setModelData(QWidget* Editor, QAbstractItemModel* Model,
                      const QModelIndex& Index) const override;
};

namespace UcxControlProcs {

// The column's cells are edited by a TSpinEditColumnDelegate owned by the view.
void ConvertToSpinEditColumn(QAbstractItemView& View, int Column);

} // namespace UcxControlProcs
