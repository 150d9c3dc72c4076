/*
 * Shows a table of values in a read-only grid and lets the user save it to a file or copy it as
 * text. The constructor builds the window with an empty dataset and a model that has no columns
 * yet. The caller then defines and fills the dataset and calls InitValueTable, which derives the
 * columns and attaches the data to the model. Both export actions read from the grid rather than
 * the dataset, so they depend on that call having been made.
 */
#include "core/graphs/FValueTable.h"

#include "base/controls/DBGridModel.h"
#include "base/controls/YRKExtCtrlsDataSet.h"
#include "base/forms/YRKProcs.h"
#include "base/rtl/Translate.h"
#include "core/windows/UcxControlProcs.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QMenu>
#include <QPushButton>
#include <QTableView>
#include <QToolBar>
#include <QVBoxLayout>

namespace {

QString Tr(const char* Text) {
    return Rtl::Translate(QString::fromUtf8(Text));
}

} // namespace

TFormValueTable::TFormValueTable(QWidget* AOwner) : TFormFluvon(AOwner) {
    setObjectName(QStringLiteral("FormValueTable"));
    setWindowTitle(Tr("Wertetabelle"));
    SetSavePos(spClose);
    SetSaveSize(ssClose);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    fActionSave = new QAction(Tr("Speichern als..."), this);
    fActionSave->setObjectName(QStringLiteral("ActionSave"));
    fActionSave->setToolTip(Tr("Werte der Tabelle speichern"));
    fActionSave->setShortcut(QKeySequence::Save);
    fActionClipboard = new QAction(Tr("Kopieren"), this);
    fActionClipboard->setObjectName(QStringLiteral("ActionClipboard"));
    fActionClipboard->setToolTip(Tr("Alle Werte in die Zwischenablage kopieren"));
    fActionClipboard->setShortcut(QKeySequence::Copy);
    // Adding the actions to the form itself ties their shortcuts to the window, so they don't
    // depend on the toolbar or the popup menu being shown.
    for (QAction* action : {fActionSave, fActionClipboard}) {
        action->setProperty("Category", QStringLiteral("File"));
        action->setShortcutContext(Qt::WindowShortcut);
        addAction(action);
    }
    auto* toolBar = new QToolBar(Tr("Table"), this);
    toolBar->setObjectName(QStringLiteral("dxBarManager1Bar1"));
    toolBar->setMovable(false);
    toolBar->addAction(fActionSave);
    toolBar->addAction(fActionClipboard);
    layout->addWidget(toolBar);

    fClientDataSet = new TYRKClientDataSet(this);
    fClientDataSet->setObjectName(QStringLiteral("ClientDataSet1"));
    fModel = new TDBGridModel(this);
    fModel->SetReadOnly(true);
    fGrid = new QTableView(this);
    fGrid->setObjectName(QStringLiteral("cxGrid1"));
    fGrid->setModel(fModel);
    fGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    fGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
    fGrid->verticalHeader()->hide();
    fGrid->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    fGrid->horizontalHeader()->setStretchLastSection(true);
    fGrid->setContextMenuPolicy(Qt::CustomContextMenu);
    auto* popup = new QMenu(fGrid);
    popup->addAction(fActionSave);
    popup->addAction(fActionClipboard);
    // The grid is a scroll area, so the signal's position is relative to its viewport; mapping it
    // through the grid itself would shift the menu by the header height.
    connect(fGrid, &QWidget::customContextMenuRequested, this,
            [this, popup](const QPoint& At) { popup->popup(fGrid->viewport()->mapToGlobal(At)); });
    layout->addWidget(fGrid, 1);

    auto* bottom = new QWidget(this);
    auto* buttons = new QHBoxLayout(bottom);
    buttons->setContentsMargins(8, 6, 8, 6);
    buttons->addStretch(1);
    fButtonClose = new QPushButton(Tr("Schliessen"), bottom);
    fButtonClose->setObjectName(QStringLiteral("ButtonClose"));
    buttons->addWidget(fButtonClose);
    layout->addWidget(bottom);
    connect(fButtonClose, &QPushButton::clicked, this, &QDialog::close);
    connect(fActionSave, &QAction::triggered, this, [this] { ActionSaveExecute(); });
    connect(fActionClipboard, &QAction::triggered, this, [this] { ActionClipboardExecute(); });
    resize(YRKProcs::Scale(560), YRKProcs::Scale(420));
}

TFormValueTable::~TFormValueTable() = default;

void TFormValueTable::InitValueTable(const QString& Identifier) {
    // Detaching the dataset first keeps the model from showing rows while its columns are rebuilt.
    // Clearing the columns lets the method run again without appending a second set.
    fModel->SetDataSet(nullptr);
    fModel->ClearColumns();
    // The index is selected only if the dataset is open and defines it; otherwise the current
    // order stays.
    if (fClientDataSet->Active() &&
        fClientDataSet->IndexDefs().IndexOf(QStringLiteral("DEFAULT_ORDER")) >= 0)
        fClientDataSet->SetIndexName(QStringLiteral("DEFAULT_ORDER"));
    // Columns follow field order: fields X and Y give two columns, captioned with their display
    // labels, and X becomes the key below.
    for (int i = 0; i < fClientDataSet->FieldCount(); ++i) {
        const TField* field = fClientDataSet->Fields(i);
        const int column = fModel->AddColumn(field->FieldName());
        fModel->SetColumnCaption(column, field->DisplayLabel());
    }
    // A dataset without fields has no Fields(0), so the key is skipped.
    if (fClientDataSet->FieldCount() > 0)
        fModel->SetKeyFieldNames(fClientDataSet->Fields(0)->FieldName());
    fModel->SetDataSet(fClientDataSet);
    // Widths are measured from the contents, so this has to follow attaching the dataset.
    fGrid->resizeColumnsToContents();
    fIdentifier = Identifier;
}

// Virtual so that a subclass can supply the dialog's result without running it modally.
int TFormValueTable::ExecuteSaveDialog(QFileDialog& Dialog) {
    return Dialog.exec();
}

void TFormValueTable::ActionSaveExecute() {
    QFileDialog dialog(this);
    UcxControlProcs::PrepareGridExportDialog(dialog, fIdentifier);
    // Cancelling, or accepting without a file, ends here with nothing exported; if several files
    // are selected, the first is used.
    if (ExecuteSaveDialog(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
    UcxControlProcs::ExportGrid(dialog.selectedFiles().constFirst(), *fGrid);
}

void TFormValueTable::ActionClipboardExecute() {
    QApplication::clipboard()->setText(UcxControlProcs::GridText(*fGrid));
}
