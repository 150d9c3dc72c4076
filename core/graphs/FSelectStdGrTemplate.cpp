#include "core/graphs/FSelectStdGrTemplate.h"

#include "base/forms/DMGui.h"
#include "base/rtl/Translate.h"
#include "core/graphs/StdGraphGrid.h"
#include "core/graphs/UStdGraphSettings.h"

#include <QDialogButtonBox>
#include <QEvent>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

TFormSelectStdGrTemplate::TFormSelectStdGrTemplate(QWidget* AOwner)
    : QDialog(AOwner), FGrid(new QTableWidget(0, TGraphGridSettings().ColGUID + 1, this)),
      FDelegate(nullptr) {
    setObjectName(QStringLiteral("FormSelectStdGrTemplate"));
    setWindowTitle(Rtl::Translate(QStringLiteral("Neue Abhaengigkeitsgrafik")));
    const TGraphGridSettings columns;
    FGrid->setObjectName(QStringLiteral("GridStdGraphList"));
    FGrid->setColumnHidden(columns.ColImage, true);
    FGrid->setColumnHidden(columns.ColGUID, true);
    FGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
    FGrid->setSelectionMode(QAbstractItemView::SingleSelection);
    FGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    FGrid->setWordWrap(true);
    FGrid->setShowGrid(false);
    FGrid->verticalHeader()->hide();
    FGrid->horizontalHeader()->hide();
    FGrid->horizontalHeader()->setSectionResizeMode(columns.ColCaption, QHeaderView::Stretch);
    FGrid->setMinimumSize(360, 240);
    const TDataModuleGUI* gui = DMGui::DataModuleGUI();
    FDelegate = new TStdGraphGridDelegate(gui ? &gui->ImageListTB16() : nullptr, FGrid);
    FDelegate->OnAnchorClick = [this](int Row, const QString& Href) { AnchorClick(Row, Href); };
    FGrid->setItemDelegate(FDelegate);
    FGrid->viewport()->installEventFilter(this);

    auto* buttons = new QDialogButtonBox(this);
    QPushButton* ok =
        buttons->addButton(Rtl::Translate(QStringLiteral("OK")), QDialogButtonBox::AcceptRole);
    ok->setDefault(true);
    buttons->addButton(Rtl::Translate(QStringLiteral("Abbrechen")), QDialogButtonBox::RejectRole);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(FGrid);
    layout->addWidget(buttons);

    connect(FGrid, &QTableWidget::itemSelectionChanged, this,
            &TFormSelectStdGrTemplate::SelectionChanged);
    connect(FGrid, &QTableWidget::cellDoubleClicked, this, [this](int Row, int) {
        FStdGraphSettings = SettingsOfRow(Row);
        accept();
    });
}

TFormSelectStdGrTemplate::TFormSelectStdGrTemplate(TStdGraphSettingsList* List, QWidget* AOwner)
    : TFormSelectStdGrTemplate(AOwner) {
    SetStdGraphSettingsList(List);
}

void TFormSelectStdGrTemplate::SetStdGraphSettingsList(TStdGraphSettingsList* List) {
    FList = List;
    FStdGraphSettings = nullptr;
    if (!List) return;
    FGrid->setColumnHidden(List->GraphGridSettings().ColGUID, true);
    WriteGrid();
}

void TFormSelectStdGrTemplate::WriteGrid() {
    if (!FList) return;
    const TDataModuleGUI* gui = DMGui::DataModuleGUI();
    StdGraphGrid::WriteToGrid(
        FGrid,
        FList->GetGridRows(FList->SCM(), QUuid(), false, tigTemplatesOnly,
                           gui ? gui->ImageListTB16().Width() : 16),
        FList->GraphGridSettings());
}

TStdGraphSettings* TFormSelectStdGrTemplate::SettingsOfRow(int Row) const {
    if (!FList || Row < 0) return nullptr;
    const QTableWidgetItem* cell = FGrid->item(Row, FList->GraphGridSettings().ColGUID);
    const QUuid guid = cell ? QUuid(cell->text()) : QUuid();
    // The hint rows carry no GUID.
    return guid.isNull() ? nullptr : FList->ByGUID(guid);
}

void TFormSelectStdGrTemplate::SelectionChanged() {
    FStdGraphSettings = SettingsOfRow(FGrid->currentRow());
}

void TFormSelectStdGrTemplate::SetSelectedIndex(int Index) {
    int templates = -1;
    for (int row = 0; row < FGrid->rowCount(); ++row)
        if (SettingsOfRow(row) && ++templates == Index) {
            FGrid->setCurrentCell(row, TGraphGridSettings().ColCaption);
            FStdGraphSettings = SettingsOfRow(row);
            return;
        }
}

void TFormSelectStdGrTemplate::AnchorClick(int Row, const QString& Href) {
    if (Href != QStringLiteral("print")) return;
    if (TStdGraphSettings* settings = SettingsOfRow(Row)) {
        settings->SetWantPrint(!settings->WantPrint);
        WriteGrid();
    }
}

bool TFormSelectStdGrTemplate::eventFilter(QObject* Watched, QEvent* Event) {
    if (Watched == FGrid->viewport() && Event->type() == QEvent::Resize)
        // After the columns took the new width.
        QMetaObject::invokeMethod(
            FGrid, [Grid = FGrid] { Grid->resizeRowsToContents(); }, Qt::QueuedConnection);
    return QDialog::eventFilter(Watched, Event);
}
