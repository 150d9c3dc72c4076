#include "automation/FExportHtml.h"

#include "base/text/StrFuncFiles.h"
#include "core/export/Fluvon.Export.Ascii.h"
#include "core/export/Fluvon.Export.Register.h"

#include <QLayout>
#include <QTabWidget>

namespace {

const bool gRegistered = [] {
    Fluvon::Export::Register::ExportFormats().RegisterResultForm(QStringLiteral("HTML"),
                                                                 FExportHtml::ShowResult);
    return true;
}();

} // namespace

namespace FExportHtml {

void ShowResult(TExportTemplate* ATemplate) {
    // The result belongs to the window it was exported from and closes
    // with it.
    auto* form = new TFormExportHtml(qobject_cast<QWidget*>(ATemplate->FQForm()));
    form->SetTemplate(ATemplate);
    form->RefreshPages();
    form->show();
}

} // namespace FExportHtml

QVariant TExportHtmlBrowser::loadResource(int /*Type*/, const QUrl& /*Name*/) {
    return {};
}

TFormExportHtml::TFormExportHtml(QWidget* AOwner) : TFormExportAsciiResult(AOwner) {
    setObjectName(QStringLiteral("FormExportHtml"));
    setWindowTitle(QStringLiteral("Fluvon HTML Export"));
    SetSaveDialog(QStringLiteral("html"),
                  QStringLiteral("HTML-Dateien (*.html,*.htm)|*.html;*.htm"));
}

QWidget* TFormExportHtml::CreatePageObject(QWidget* ASheet) {
    auto* browser = new TExportHtmlBrowser(ASheet);
    browser->setProperty("Tag", QVariant::fromValue(static_cast<QObject*>(ASheet)));
    browser->setOpenLinks(false);
    browser->setOpenExternalLinks(false);
    ASheet->layout()->addWidget(browser);
    const int32_t page = PageIndexOf(ASheet);
    if (page >= 0) {
        QString text;
        if (TAsciiExpTemplate* ascii = AsciiTemplate())
            if (const TAsciiExpFile* file = ascii->GetExpFiles(page)) text = file->Text();
        if (fTexts.size() <= page) fTexts.resize(page + 1);
        fTexts[page] = text;
        PageControl()->setCurrentWidget(ASheet);
        show();
        browser->setHtml(text);
    }
    return browser;
}

TExportHtmlBrowser* TFormExportHtml::Browser(int32_t APage) const {
    return qobject_cast<TExportHtmlBrowser*>(GetPageObject(APage));
}

void TFormExportHtml::SaveToFile(int32_t APage, const QString& AFileName) {
    if (APage < 0 || APage >= fTexts.size()) return;
    StrFunc::StringToFile(fTexts[APage], AFileName);
}
