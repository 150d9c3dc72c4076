/*
 * Provides two dialogs for group boxes: a table that counts the controls inside a box by class,
 * and the options for automatic alignment. The table is rebuilt on each SetGroupBox call by a
 * recursive walk through the child widgets. The options dialog is reached through a callback that
 * is registered with AAGroupBox when the application object starts up, so the group box code does
 * not have to call this dialog directly.
 */
#include "core/controls/FormGroupBoxProperties.h"

#include "base/help/HelpFunc.h"
#include "base/rtl/Translate.h"
#include "core/controls/AAGroupBox.h"
#include "core/controls/ExtCalcControlsField.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace {
QString Tr(const char* Text) {
    return Rtl::Translate(QString::fromUtf8(Text));
}
} // namespace

TFormGroupBoxProperties::TFormGroupBoxProperties(QWidget* AOwner)
    : QDialog(AOwner), FTable(new QStandardItemModel(0, 3, this)) {
    setWindowTitle(Tr("Eigenschaften des Abschnitts"));
    FTable->setHorizontalHeaderLabels(
        {QStringLiteral("Type"), QStringLiteral("Count"), QStringLiteral("CountWithId")});
    auto* layout = new QVBoxLayout(this);
    auto* pages = new QTabWidget(this);
    // Created without a parent; addTab hands the grid over to the tab widget, which then deletes
    // it.
    FGrid = new QTableView;
    FGrid->setModel(FTable);
    FGrid->verticalHeader()->hide();
    FGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    pages->addTab(FGrid, Tr("Dialogelemente"));
    layout->addWidget(pages);
    auto* buttons = new QDialogButtonBox(this);
    buttons->addButton(Tr("OK"), QDialogButtonBox::AcceptRole);
    buttons->addButton(Tr("Abbrechen"), QDialogButtonBox::RejectRole);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
}

void TFormGroupBoxProperties::SetGroupBox(QWidget* Box) {
    // Removing the rows keeps the column headers, which clear() would drop. A null box leaves the
    // table empty.
    FTable->removeRows(0, FTable->rowCount());
    if (Box) Count(Box);
    // The counts are stored as integers, so 10 sorts before 9; as text, 9 would come first.
    FTable->sort(1, Qt::DescendingOrder);
}

// Counts the control itself and then everything below it, so the box passed to SetGroupBox appears
// in its own table. A plain QWidget holding two QPushButtons and a QLabel gives QPushButton 2 and
// QWidget 1. Classes are matched by exact name, so a derived class with its own meta object gets
// its own row.
void TFormGroupBoxProperties::Count(QWidget* Control) {
    // Labels are painted controls without a window of their own: not counted.
    if (!qobject_cast<QLabel*>(Control)) {
        const QString type = QLatin1String(Control->metaObject()->className());
        int row = 0;
        while (row < FTable->rowCount() && FTable->item(row, 0)->text() != type)
            ++row;
        if (row == FTable->rowCount()) {
            auto* count = new QStandardItem;
            // Both cells start at an integer 0, so a class whose controls have no help context
            // shows 0 and not a blank cell.
            count->setData(0, Qt::DisplayRole);
            auto* withId = new QStandardItem;
            withId->setData(0, Qt::DisplayRole);
            FTable->appendRow({new QStandardItem(type), count, withId});
        }
        QStandardItem* count = FTable->item(row, 1);
        count->setData(count->data(Qt::DisplayRole).toInt() + 1, Qt::DisplayRole);
        // Counts a control a second time, in CountWithId, when its help context is above 0; that
        // column can therefore never exceed Count.
        if (HelpFunc::HlpInfoClass().GetCtrlHelpContext(Control, -1, QString(), -1) > 0) {
            QStandardItem* withId = FTable->item(row, 2);
            withId->setData(withId->data(Qt::DisplayRole).toInt() + 1, Qt::DisplayRole);
        }
    }
    // Runs for labels too: a label is left out of the table, but widgets placed inside it are
    // still counted.
    for (QObject* child : Control->children())
        if (auto* w = qobject_cast<QWidget*>(child)) Count(w);
}

TFormAutoAlignOptions::TFormAutoAlignOptions(QWidget* AOwner) : QDialog(AOwner) {
    setWindowTitle(Tr("Optionen"));
    auto* layout = new QVBoxLayout(this);
    auto* group = new QGroupBox(Tr("&Ausrichtung"), this);
    auto* groupLayout = new QVBoxLayout(group);
    CheckBoxVertical = new QCheckBox(Tr("&Vertikal"), group);
    CheckBoxHorizontal = new QCheckBox(Tr("&Horizontal"), group);
    CheckBoxRecursive = new QCheckBox(Tr("Untergeordnete einbeziehen"), group);
    CheckBoxSpaces = new QCheckBox(Tr("Abstaende uebernehmen"), group);
    for (QCheckBox* box : {CheckBoxVertical, CheckBoxHorizontal, CheckBoxRecursive, CheckBoxSpaces})
        groupLayout->addWidget(box);
    layout->addWidget(group);
    CheckBoxTabs = new QCheckBox(Tr("Tabstops"), this);
    CheckBoxAllVert = new QCheckBox(Tr("Alle untereinander"), this);
    layout->addWidget(CheckBoxTabs);
    layout->addWidget(CheckBoxAllVert);
    // CheckBoxAllVert is missing from this list on purpose of the defaults: it starts unchecked
    // while the other five start checked. Since CheckBoxRecursive starts checked, CheckBoxSpaces
    // is rightly enabled before the first toggle.
    for (QCheckBox* box :
         {CheckBoxVertical, CheckBoxHorizontal, CheckBoxRecursive, CheckBoxSpaces, CheckBoxTabs})
        box->setChecked(true);
    // The spacing properties only matter when the nested boxes are included.
    connect(CheckBoxRecursive, &QCheckBox::toggled, CheckBoxSpaces, &QWidget::setEnabled);
    auto* buttons = new QDialogButtonBox(this);
    QPushButton* ok = buttons->addButton(Tr("OK"), QDialogButtonBox::AcceptRole);
    ok->setDefault(true);
    buttons->addButton(Tr("Abbrechen"), QDialogButtonBox::RejectRole);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
}

namespace FormGroupBoxProperties {

// Runs modally and writes Options only after OK, so cancelling leaves the caller's values
// untouched. The incoming values are not shown: each call opens with the dialog's own defaults.
// Spaces can come back true while Recursive is false, because disabling a check box keeps its
// check mark.
bool ShowAutoAlignOptions(QWidget* Owner, AAGroupBox::TAutoAlignOptions& Options) {
    TFormAutoAlignOptions dialog(Owner);
    if (dialog.exec() != QDialog::Accepted) return false;
    Options.Vertical = dialog.CheckBoxVertical->isChecked();
    Options.Horizontal = dialog.CheckBoxHorizontal->isChecked();
    Options.Recursive = dialog.CheckBoxRecursive->isChecked();
    Options.Spaces = dialog.CheckBoxSpaces->isChecked();
    Options.Tabs = dialog.CheckBoxTabs->isChecked();
    Options.AllVert = dialog.CheckBoxAllVert->isChecked();
    return true;
}

void InstallAutoAlignOptionsDialog() {
    // The box becomes the dialog's parent, so the dialog opens over the window that holds it.
    AAGroupBox::SetAutoAlignOptionsDialog(
        [](TCustomAutoAlignGroupBox* Box, AAGroupBox::TAutoAlignOptions& Options) {
            return ShowAutoAlignOptions(Box, Options);
        });
}

} // namespace FormGroupBoxProperties

namespace {
// The boxes show the dialog from the start of the program.
void InstallAtStart() {
    // Only stores the callback; no widget is created this early, since the dialog is built when a
    // box asks for it.
    FormGroupBoxProperties::InstallAutoAlignOptionsDialog();
}
} // namespace

// Qt calls the function while the QCoreApplication object is being constructed, or at once if one
// already exists.
Q_COREAPP_STARTUP_FUNCTION(InstallAtStart)
