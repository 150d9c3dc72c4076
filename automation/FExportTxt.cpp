#include "automation/FExportTxt.h"

#include "core/export/Fluvon.Export.Ascii.h"
#include "core/export/Fluvon.Export.Register.h"

#include <QFont>
#include <QLayout>
#include <QPlainTextEdit>
#include <QTabWidget>

namespace {

const bool gRegistered = [] {
    Fluvon::Export::Register::ExportFormats().RegisterResultForm(QStringLiteral("TXT"),
                                                                 FExportTxt::ShowResult);
    return true;
}();

} // namespace

namespace FExportTxt {

void ShowResult(TExportTemplate* ATemplate) {
    // The result belongs to the window it was exported from and closes
    // with it.
    auto* form = new TFormExportTxt(qobject_cast<QWidget*>(ATemplate->FQForm()));
    form->SetTemplate(ATemplate);
    form->RefreshPages();
    form->show();
}

} // namespace FExportTxt

TFormExportTxt::TFormExportTxt(QWidget* AOwner) : TFormExportAsciiResult(AOwner) {
    setObjectName(QStringLiteral("FormExportTxt"));
    setWindowTitle(QStringLiteral("Fluvon Text Export"));
    SetSaveDialog(QStringLiteral("txt"), QStringLiteral("Text-Dateien (*.txt)|*.txt"));
}

QWidget* TFormExportTxt::CreatePageObject(QWidget* ASheet) {
    auto* memo = new QPlainTextEdit(ASheet);
    memo->setProperty("Tag", QVariant::fromValue(static_cast<QObject*>(ASheet)));
    memo->setFont(QFont(QStringLiteral("Courier New"), 10));
    memo->setLineWrapMode(QPlainTextEdit::NoWrap);
    memo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    ASheet->layout()->addWidget(memo);
    if (TAsciiExpTemplate* ascii = AsciiTemplate())
        if (const TAsciiExpFile* file = ascii->GetExpFiles(PageIndexOf(ASheet)))
            memo->setPlainText(file->Lines().join(u'\n'));
    return memo;
}

QPlainTextEdit* TFormExportTxt::Memo(int32_t APage) const {
    return qobject_cast<QPlainTextEdit*>(GetPageObject(APage));
}

void TFormExportTxt::SaveToFile(int32_t APage, const QString& AFileName) {
    QPlainTextEdit* memo = Memo(APage);
    if (!memo) return;
    TAsciiExpFile file(QString{});
    file.Lines() = memo->toPlainText().split(u'\n');
    file.SaveToFile(AFileName);
}
