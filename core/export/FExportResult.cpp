#include "core/export/FExportResult.h"

#include "base/forms/YRKComCtrls.h"
#include "base/rtl/Exceptions.h"
#include "base/rtl/Translate.h"
#include "core/export/Fluvon.Export.Template.h"

#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

TFormExportResult::TFormExportResult(QWidget* AOwner) : TFormMinMax(AOwner) {
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlags(Qt::Window);
    SetSavePos(spClose);
    SetSaveSize(ssClose);
    resize(Scale(640), Scale(480));
    auto* layout = new QVBoxLayout(this);
    fPageControl = new QTabWidget(this);
    fPageControl->setObjectName(QStringLiteral("PageControl"));
    layout->addWidget(fPageControl, 1);
    auto* buttons = new QDialogButtonBox(this);
    QPushButton* save = buttons->addButton(Rtl::Translate(QStringLiteral("Speichern...")),
                                           QDialogButtonBox::ActionRole);
    save->setObjectName(QStringLiteral("ButtonSave"));
    QPushButton* close = buttons->addButton(QDialogButtonBox::Close);
    layout->addWidget(buttons);
    connect(save, &QPushButton::clicked, this, [this] {
        try {
            SaveCurrentPage();
        } catch (const Exception& E) {
            YRKComCtrls::YRKMessageDlg(E.Message(), mtError, {mbOK}, 0);
        }
    });
    connect(close, &QPushButton::clicked, this, &QWidget::close);
}

TFormExportResult::~TFormExportResult() = default;

void TFormExportResult::ShowTemplate(TExportTemplate* ATemplate) {
    fTemplate = ATemplate;
    if (!ATemplate) return;
    for (int32_t i = 0; i < ATemplate->ExpFileCount(); ++i) {
        auto* sheet = new QWidget;
        sheet->setLayout(new QVBoxLayout);
        sheet->layout()->setContentsMargins(0, 0, 0, 0);
        fPageControl->addTab(sheet, PageCaption(i));
        fPageObjects.push_back(CreatePageObject(sheet));
    }
}

int32_t TFormExportResult::PageCount() const {
    return fPageControl->count();
}

QWidget* TFormExportResult::GetPageObject(int32_t APage) const {
    if (APage < 0 || APage >= int32_t(fPageObjects.size())) return nullptr;
    return fPageObjects[size_t(APage)];
}

int32_t TFormExportResult::PageIndexOf(const QWidget* ASheet) const {
    return ASheet ? fPageControl->indexOf(const_cast<QWidget*>(ASheet)) : -1;
}

QString TFormExportResult::PageCaption(int32_t APage) const {
    return QString::number(APage + 1);
}

void TFormExportResult::SetSaveDialog(const QString& ADefaultExt, const QString& AFilter) {
    fDefaultExt = ADefaultExt;
    fFilter = AFilter;
}

QStringList TFormExportResult::NameFilters() const {
    // "Text|pattern;pattern|Text|pattern": the text without its own
    // bracket, the patterns separated by blanks.
    QStringList result;
    const QStringList parts = fFilter.split(u'|');
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        QString text = parts[i];
        const int bracket = text.indexOf(u'(');
        if (bracket > 0) text = text.left(bracket).trimmed();
        result << text + QStringLiteral(" (") + parts[i + 1].split(u';').join(u' ') + u')';
    }
    return result;
}

QString TFormExportResult::ExecuteSaveDialog(QFileDialog& Dialog) {
    return Dialog.exec() == QDialog::Accepted && !Dialog.selectedFiles().isEmpty()
               ? Dialog.selectedFiles().constFirst()
               : QString();
}

bool TFormExportResult::SaveCurrentPage() {
    const int32_t page = fPageControl->currentIndex();
    if (page < 0) return false;
    QFileDialog dialog(this);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(fDefaultExt);
    dialog.setNameFilters(NameFilters());
    QString fileName = ExecuteSaveDialog(dialog);
    if (fileName.isEmpty()) return false;
    if (QFileInfo(fileName).suffix().isEmpty()) fileName += u'.' + fDefaultExt;
    SaveToFile(page, fileName);
    return true;
}
