#include "core/print/FNormPrintOptionsDlg.h"

#include "base/rtl/Translate.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

TNormPrintOptionsDlg::TNormPrintOptionsDlg(QWidget* AParent) : QDialog(AParent) {
    setObjectName(QStringLiteral("NormPrintOptionsDlg"));
    setWindowTitle(Rtl::Translate(QStringLiteral("Druckoptionen")));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(Rtl::Translate(QStringLiteral("Gedruckte Abschnitte:")), this));
    FList = new QListWidget(this);
    FList->setObjectName(QStringLiteral("ListSections"));
    layout->addWidget(FList);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Cancel)->setText(Rtl::Translate(QStringLiteral("Abbrechen")));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
}

void TNormPrintOptionsDlg::SetSections(const QList<QPair<QString, QString>>& Sections,
                                       const QHash<QString, bool>& Marks) {
    FList->clear();
    for (const auto& [name, caption] : Sections) {
        auto* item = new QListWidgetItem(caption.isEmpty() ? name : caption, FList);
        item->setData(Qt::UserRole, name);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Marks.value(name, true) ? Qt::Checked : Qt::Unchecked);
    }
}

QHash<QString, bool> TNormPrintOptionsDlg::Marks() const {
    QHash<QString, bool> result;
    for (int i = 0; i < FList->count(); ++i)
        result.insert(FList->item(i)->data(Qt::UserRole).toString(),
                      FList->item(i)->checkState() == Qt::Checked);
    return result;
}

bool TNormPrintOptionsDlg::SetMark(const QString& Section, bool WantPrint) {
    for (int i = 0; i < FList->count(); ++i)
        if (FList->item(i)->data(Qt::UserRole).toString() == Section) {
            FList->item(i)->setCheckState(WantPrint ? Qt::Checked : Qt::Unchecked);
            return true;
        }
    return false;
}
