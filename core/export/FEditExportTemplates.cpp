#include "core/export/FEditExportTemplates.h"

#include "base/rtl/Translate.h"
#include "core/export/UExportTemplates.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

TFormEditExportTemplates::TFormEditExportTemplates(QWidget* Window, TECalcKind Kind)
    : QDialog(Window) {
    setObjectName(QStringLiteral("FormEditExportTemplates"));
    setWindowTitle(Rtl::Translate(QStringLiteral("Export-Vorlagen verwalten")));
    auto* layout = new QVBoxLayout(this);
    FList = new QTreeWidget(this);
    FList->setObjectName(QStringLiteral("ListTemplates"));
    FList->setRootIsDecorated(false);
    FList->setHeaderLabels(
        {Rtl::Translate(QStringLiteral("Vorlage")), Rtl::Translate(QStringLiteral("Datei"))});
    UExportTemplates::DefaultExportTemplateFiles().BuildItems(
        Kind, [this](const TExportTemplateOffer& Offer) {
            new QTreeWidgetItem(FList, {Offer.Caption, Offer.FileName});
        });
    FList->header()->setStretchLastSection(true);
    layout->addWidget(FList);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    buttons->button(QDialogButtonBox::Close)->setText(Rtl::Translate(QStringLiteral("Schliessen")));
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    resize(560, 320);
}
