#include "core/export/FExportWizard.h"

#include "base/forms/YRKComCtrls.h"
#include "base/rtl/Exceptions.h"
#include "base/rtl/Translate.h"
#include "core/export/Fluvon.Export.TempGlobalList.h"
#include "core/export/Fluvon.Export.Template.h"
#include "core/export/UExportTemplates.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

TFormExportWizard::TFormExportWizard(QWidget* Source, TECalcKind Kind, const QString& CurrentFile)
    : QDialog(Source), FSource(Source), FKind(Kind) {
    setObjectName(QStringLiteral("FormExportWizard"));
    setWindowTitle(Rtl::Translate(QStringLiteral("Mehrere Dateien verarbeiten")));
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    FTemplate = new QComboBox(this);
    FTemplate->setObjectName(QStringLiteral("ComboTemplate"));
    FTemplate->setEditable(true);
    UExportTemplates::DefaultExportTemplateFiles().BuildItems(
        Kind, [this](const TExportTemplateOffer& Offer) {
            if (!Offer.IsPdf) FTemplate->addItem(Offer.Caption, Offer.FileName);
        });
    form->addRow(Rtl::Translate(QStringLiteral("Vorlage:")), FTemplate);
    layout->addLayout(form);
    layout->addWidget(new QLabel(Rtl::Translate(QStringLiteral("Berechnungen:")), this));
    FFiles = new QListWidget(this);
    FFiles->setObjectName(QStringLiteral("ListFiles"));
    layout->addWidget(FFiles);
    auto* fileButtons = new QHBoxLayout;
    auto* add = new QPushButton(Rtl::Translate(QStringLiteral("Hinzufuegen...")), this);
    auto* remove = new QPushButton(Rtl::Translate(QStringLiteral("Entfernen")), this);
    fileButtons->addWidget(add);
    fileButtons->addWidget(remove);
    fileButtons->addStretch();
    layout->addLayout(fileButtons);
    auto* folderRow = new QHBoxLayout;
    FFolder = new QLineEdit(this);
    FFolder->setObjectName(QStringLiteral("EditFolder"));
    auto* browse = new QPushButton(QStringLiteral("..."), this);
    folderRow->addWidget(FFolder);
    folderRow->addWidget(browse);
    layout->addWidget(new QLabel(Rtl::Translate(QStringLiteral("Zielordner:")), this));
    layout->addLayout(folderRow);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Cancel)->setText(Rtl::Translate(QStringLiteral("Abbrechen")));
    FOk = buttons->button(QDialogButtonBox::Ok);
    layout->addWidget(buttons);

    connect(add, &QPushButton::clicked, this, [this] {
        AddFiles(
            QFileDialog::getOpenFileNames(this, Rtl::Translate(QStringLiteral("Berechnungen"))));
    });
    connect(remove, &QPushButton::clicked, this, [this] {
        delete FFiles->currentItem();
        RefreshButtons();
    });
    connect(browse, &QPushButton::clicked, this, [this] {
        const QString folder = QFileDialog::getExistingDirectory(this, QString(), FFolder->text());
        if (!folder.isEmpty()) SetTargetFolder(folder);
    });
    connect(FTemplate, &QComboBox::currentTextChanged, this, [this] { RefreshButtons(); });
    connect(FFolder, &QLineEdit::textChanged, this, [this] { RefreshButtons(); });
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    if (!CurrentFile.isEmpty()) AddFiles({CurrentFile});
    RefreshButtons();
}

QString TFormExportWizard::TemplateFile() const {
    const int index = FTemplate->currentIndex();
    if (index >= 0 && FTemplate->itemText(index) == FTemplate->currentText())
        return FTemplate->itemData(index).toString();
    return FTemplate->currentText().trimmed();
}

void TFormExportWizard::SetTemplateFile(const QString& Value) {
    const int index = FTemplate->findData(Value);
    if (index >= 0)
        FTemplate->setCurrentIndex(index);
    else
        FTemplate->setEditText(Value);
    RefreshButtons();
}

QStringList TFormExportWizard::Files() const {
    QStringList result;
    for (int i = 0; i < FFiles->count(); ++i)
        result << FFiles->item(i)->text();
    return result;
}

void TFormExportWizard::AddFiles(const QStringList& Value) {
    for (const QString& file : Value)
        if (!file.isEmpty() && !Files().contains(file)) FFiles->addItem(file);
    RefreshButtons();
}

QString TFormExportWizard::TargetFolder() const {
    return FFolder->text().trimmed();
}

void TFormExportWizard::SetTargetFolder(const QString& Value) {
    FFolder->setText(Value);
}

bool TFormExportWizard::CanRun() const {
    return !TemplateFile().isEmpty() && FFiles->count() > 0 && !TargetFolder().isEmpty();
}

void TFormExportWizard::RefreshButtons() {
    FOk->setEnabled(CanRun());
}

bool TFormExportWizard::Run() {
    if (!CanRun()) return false;
    if (!QDir(TargetFolder()).exists()) {
        YRKComCtrls::YRKMessageDlg(
            Rtl::Translate(QStringLiteral("Der Ordner \"%s\" existiert nicht."))
                .replace(QStringLiteral("%s"), TargetFolder()),
            mtError, {mbOK}, 0);
        return false;
    }
    TExportTemplate* exportTemplate = nullptr;
    try {
        exportTemplate = Fluvon::Export::TempGlobalList::ExpTempGlobalList().TemplateOfFileName(
            TemplateFile(), true);
    } catch (const Exception& e) {
        YRKComCtrls::YRKMessageDlg(e.Message(), mtError, {mbOK}, 0);
        return false;
    }
    if (!exportTemplate) return false;
    exportTemplate->SetFQForm(FSource);
    exportTemplate->SetCalculationMode(etcmSelection);
    exportTemplate->ClearCalculations();
    for (const QString& file : Files())
        exportTemplate->AddCalculation(file);
    exportTemplate->Process(emExport);
    bool saved = exportTemplate->LastError().isEmpty();
    if (saved) {
        try {
            exportTemplate->SaveResult(TargetFolder(), false, TargetFolder());
        } catch (const Exception& e) {
            YRKComCtrls::YRKMessageDlg(e.Message(), mtError, {mbOK}, 0);
            saved = false;
        }
    }
    exportTemplate->ClearCalculations();
    exportTemplate->CleanupTemplate();
    return saved;
}
