/*
 * Builds two pieces of dialog furniture, the closing button row and the group of table buttons,
 * and wires them to the dialog they are given. Button texts come from the table list in
 * ValueTables, and a click hands the property type back through the caller's function. Widgets are
 * owned by their Qt parents, so the returned pointers are for access only.
 */
#include "editors/shared/DialogParts.h"

#include "base/rtl/Translate.h"
#include "editors/shared/ValueTables.h"

#include <QDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QPushButton>
#include <QShortcut>

namespace DialogParts {

// Both buttons end in QDialog::done, so a dialog that overrides done sees OK and cancel there.
TOkCancel AddOkCancelRow(QDialog& Dialog, QBoxLayout& Layout, const QString& OkText,
                         const QString& CancelText) {
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    TOkCancel b;
    b.Ok = new QPushButton(OkText, &Dialog);
    b.Ok->setObjectName(QStringLiteral("ButtonOk"));
    b.Ok->setDefault(true);
    b.Cancel = new QPushButton(CancelText, &Dialog);
    b.Cancel->setObjectName(QStringLiteral("ButtonCancel"));
    buttons->addWidget(b.Ok);
    buttons->addWidget(b.Cancel);
    Layout.addLayout(buttons);
    QObject::connect(b.Ok, &QPushButton::clicked, &Dialog, &QDialog::accept);
    QObject::connect(b.Cancel, &QPushButton::clicked, &Dialog, &QDialog::reject);
    return b;
}

// Buttons is added to, not cleared, and a type listed twice keeps only its last button there.
QGroupBox* AddTableButtons(QWidget& Dialog, QWidget* Parent, const QString& Title,
                           std::span<const TTableButton> Tables,
                           const std::function<void(int PropType)>& Open,
                           std::map<int, QPushButton*>& Buttons) {
    auto* tables = new QGroupBox(Title, Parent);
    auto* tableGrid = new QGridLayout(tables);
    int left = 0, right = 0;
    for (const TTableButton& t : Tables) {
        auto* button = new QPushButton(tables);
        button->setObjectName(QStringLiteral("cxButtonEdit%1").arg(t.PropType));
        // Layout is dereferenced directly, so a PropType in Tables has to be one that it knows.
        button->setText(
            Rtl::Translate(QString::fromUtf16(ValueTables::Layout(t.PropType)->PropTypeName)) +
            QStringLiteral(" - ") + QString::fromUtf16(t.Symbol));
        // Each column counts its own rows: left, right, left gives the cells (0,0), (0,1) and
        // (1,0).
        tableGrid->addWidget(button, t.Left ? left++ : right++, t.Left ? 0 : 1);
        Buttons[t.PropType] = button;
        const int type = t.PropType;
        // Open and type are captured by value, since the references to Open and to the table entry
        // end with this call while the connection lives on.
        QObject::connect(button, &QPushButton::clicked, &Dialog, [Open, type] { Open(type); });
        if (t.Shortcut > 0) {
            // Adding the digit to Key_0 gives its key, so 3 becomes Ctrl+3; only 1 to 9 yield
            // digits.
            auto* shortcut =
                new QShortcut(QKeySequence(Qt::CTRL | Qt::Key(Qt::Key_0 + t.Shortcut)), &Dialog);
            QObject::connect(shortcut, &QShortcut::activated, &Dialog,
                             [Open, type] { Open(type); });
        }
    }
    return tables;
}

} // namespace DialogParts
