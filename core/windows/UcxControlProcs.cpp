#include "core/windows/UcxControlProcs.h"

#include "base/rtl/Extended.h"
#include "base/rtl/FloatFormat.h"

#include <QAbstractItemView>
#include <QLineEdit>
#include <QRegularExpression>

TFloatTextValidator::TFloatTextValidator(QObject* AOwner, bool AcceptEmpty)
    : QDoubleValidator(AOwner), fAcceptEmpty(AcceptEmpty) {
    setNotation(QDoubleValidator::ScientificNotation);
}

QValidator::State TFloatTextValidator::validate(QString& Input, int&) const {
    const QString text = Input.trimmed();
    if (text.isEmpty()) return fAcceptEmpty ? Acceptable : Intermediate;
    static const QRegularExpression cPartialNumber(
        QStringLiteral(R"(^[+-]?[0-9]*([.,][0-9]*)?([eE][+-]?[0-9]*)?$)"));
    if (!cPartialNumber.match(text).hasMatch()) return Invalid;
    Extended value = 0;
    return Rtl::TryStrToFloatAnySeparator(text, value) ? Acceptable : Intermediate;
}

QWidget* TSpinEditColumnDelegate::createEditor(QWidget* Parent, const QStyleOptionViewItem&,
                                               const QModelIndex&) const {
    auto* editor = new QLineEdit(Parent);
    editor->setFrame(false);
    editor->setValidator(new TFloatTextValidator(editor, true));
    return editor;
}

void TSpinEditColumnDelegate::setEditorData(QWidget* Editor, const QModelIndex& Index) const {
    if (auto* edit = qobject_cast<QLineEdit*>(Editor))
        edit->setText(Index.data(Qt::EditRole).toString());
}

void TSpinEditColumnDelegate::setModelData(QWidget* Editor, QAbstractItemModel* Model,
                                           const QModelIndex& Index) const {
    auto* edit = qobject_cast<QLineEdit*>(Editor);
    if (!edit) return;
    // Partial input keeps the cell as it was.
    if (!edit->hasAcceptableInput()) return;
    Model->setData(Index, edit->text().trimmed(), Qt::EditRole);
}

namespace UcxControlProcs {

void ConvertToSpinEditColumn(QAbstractItemView& View, int Column) {
    View.setItemDelegateForColumn(Column, new TSpinEditColumnDelegate(&View));
}

} // namespace UcxControlProcs
