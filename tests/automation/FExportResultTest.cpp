// The text and HTML result windows of the export: their registration, one
// page per result text, saving a page, the save dialogs' filters, and an
// HTML page that shows without running its script.
#include "automation/FExportHtml.h"
#include "automation/FExportTxt.h"

#include "core/export/Fluvon.Export.Ascii.h"
#include "core/export/Fluvon.Export.Register.h"

#include <QFile>
#include <QFileDialog>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// A text template with two result texts, as a finished run leaves them.
struct TResultFixture {
    TResultFixture() : Template(Dir.filePath(QStringLiteral("Liste.txt"))) {
        TAsciiExpFile* first = Template.AddExpFile(QStringLiteral("Ventil 1"));
        first->Lines() << QStringLiteral("Kennung\tV-Ü1") << QStringLiteral("t1\t20 °C");
        TAsciiExpFile* second = Template.AddExpFile(QStringLiteral("Ventil 2"));
        second->Lines() << QStringLiteral(
            "<html><body><p id=\"x\">Inhalt</p>"
            "<script>document.write('GELAUFEN')</script>"
            "<img src=\"http://example.invalid/a.png\"></body></html>");
    }
    QTemporaryDir Dir;
    TTxtExpTemplate Template;
};

class TTestExportTxt : public TFormExportTxt {
public:
    QString Answer;
    QString ExecuteSaveDialog(QFileDialog&) override { return Answer; }
};

TEST(ExportResultForms, RegisteredAsTxtAndHtml) {
    TExportFormats& formats = Fluvon::Export::Register::ExportFormats();
    EXPECT_TRUE(formats.HasResultForm(QStringLiteral("TXT")));
    EXPECT_TRUE(formats.HasResultForm(QStringLiteral("HTML")));
}

TEST(ExportResultForms, TextWindowShowsOnePagePerResultAndSavesUtf8) {
    TResultFixture fixture;
    TTestExportTxt form;
    form.SetTemplate(&fixture.Template);
    form.RefreshPages();
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Fluvon Text Export"));
    ASSERT_EQ(form.PageCount(), 2);
    EXPECT_EQ(form.PageControl()->tabText(0), QStringLiteral("Ventil 1"));
    QPlainTextEdit* memo = form.Memo(0);
    ASSERT_NE(memo, nullptr);
    EXPECT_EQ(memo->font().family(), QStringLiteral("Courier New"));
    EXPECT_EQ(memo->font().pointSize(), 10);
    EXPECT_EQ(memo->property("Tag").value<QObject*>(), form.PageControl()->widget(0));
    EXPECT_EQ(form.GetPageObject(2), nullptr);

    const QString fileName = fixture.Dir.filePath(QStringLiteral("out.txt"));
    form.SaveToFile(0, fileName);
    QFile file(fileName);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QByteArray bytes = file.readAll();
    if (bytes.startsWith("\xEF\xBB\xBF")) bytes.remove(0, 3);
    EXPECT_EQ(QString::fromUtf8(bytes), QStringLiteral("Kennung\tV-Ü1\r\nt1\t20 °C\r\n"));

    // The dialog's choice without extension gets the default one.
    form.Answer = fixture.Dir.filePath(QStringLiteral("gewaehlt"));
    form.PageControl()->setCurrentIndex(0);
    EXPECT_TRUE(form.FileSaveAs());
    EXPECT_TRUE(QFile::exists(form.Answer + QStringLiteral(".txt")));
    form.Answer.clear();
    EXPECT_FALSE(form.FileSaveAs());
}

TEST(ExportResultForms, SaveDialogsOfferTheirFilters) {
    TFormExportTxt text;
    EXPECT_EQ(text.DefaultExt(), QStringLiteral("txt"));
    EXPECT_EQ(text.Filter(), QStringLiteral("Text-Dateien (*.txt)|*.txt"));
    EXPECT_EQ(text.NameFilters(), QStringList{QStringLiteral("Text-Dateien (*.txt)")});
    TFormExportHtml html;
    EXPECT_EQ(html.windowTitle(), QStringLiteral("Fluvon HTML Export"));
    EXPECT_EQ(html.DefaultExt(), QStringLiteral("html"));
    EXPECT_EQ(html.Filter(), QStringLiteral("HTML-Dateien (*.html,*.htm)|*.html;*.htm"));
    EXPECT_EQ(html.NameFilters(), QStringList{QStringLiteral("HTML-Dateien (*.html *.htm)")});
}

TEST(ExportResultForms, HtmlPageShowsWithoutRunningItsScript) {
    TResultFixture fixture;
    TFormExportHtml form;
    form.SetTemplate(&fixture.Template);
    form.RefreshPages();
    ASSERT_EQ(form.PageCount(), 2);
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(form.PageControl()->currentIndex(), 1);
    TExportHtmlBrowser* browser = form.Browser(1);
    ASSERT_NE(browser, nullptr);
    EXPECT_TRUE(browser->toPlainText().contains(QStringLiteral("Inhalt")));
    EXPECT_FALSE(browser->toPlainText().contains(QStringLiteral("GELAUFEN")));
    EXPECT_FALSE(browser
                     ->loadResource(QTextDocument::ImageResource,
                                    QUrl(QStringLiteral("http://example.invalid/a.png")))
                     .isValid());
    EXPECT_FALSE(browser->openLinks());

    // Saving writes the page as it was produced, script included.
    const QString fileName = fixture.Dir.filePath(QStringLiteral("out.html"));
    form.SaveToFile(1, fileName);
    QFile file(fileName);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(QString::fromUtf8(file.readAll()).contains(QStringLiteral("<script>")));
    form.close();
}

} // namespace
