// The result window of the HTML export: each result page in a browser of
// its own page. The browser shows the page as a document: it runs no script
// and loads nothing from elsewhere.
#pragma once

#include "automation/FExportAsciiResult.h"

#include <QTextBrowser>

// A browser that fetches no resource a page names (pictures, style sheets).
class TExportHtmlBrowser : public QTextBrowser {
    Q_OBJECT

public:
    using QTextBrowser::QTextBrowser;
    QVariant loadResource(int Type, const QUrl& Name) override;
};

class TFormExportHtml : public TFormExportAsciiResult {
    Q_OBJECT

public:
    explicit TFormExportHtml(QWidget* AOwner = nullptr);

    TExportHtmlBrowser* Browser(int32_t APage) const;
    // The result text of that page as it was produced, UTF-8.
    void SaveToFile(int32_t APage, const QString& AFileName) override;

protected:
    QWidget* CreatePageObject(QWidget* ASheet) override;

private:
    // The result texts as shown: the window outlives the export run.
    QStringList fTexts;
};

namespace FExportHtml {
// Makes and shows the window of an HTML template's results.
void ShowResult(TExportTemplate* ATemplate);
} // namespace FExportHtml
