// The result window base: one page per result file named by the
// calculations, no tabs for a single result, save as and save all.
#include "base/forms/YRKComCtrls.h"
#include "core/export/FExportResult.h"
#include "core/export/Fluvon.Export.Ascii.h"
#include "core/export/Fluvon.Export.TempGlobalList.h"
#include "tests/core/export/ExportTestFiles.h"

#include <QAction>
#include <QDir>
#include <QFileDialog>
#include <QPlainTextEdit>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QVBoxLayout>

#include <gtest/gtest.h>

using namespace ExportTestFiles;
using Fluvon::Export::TempGlobalList::ExpTempGlobalList;

namespace {

// Shows each result text in a text field; the dialogs answer as told.
class TTestResultWindow : public TFormExportResult {
public:
    // The extension given here shows up in the names the tests expect: page 2 proposes "Ventil
    // 3.txt", and a dialog answer of "zweites" is saved as "zweites.txt".
    TTestResultWindow() { SetSaveDialog(QStringLiteral("txt"), QStringLiteral("Text|*.txt")); }
    QString FileAnswer;
    QString FolderAnswer;
    QString FolderProposed;
    // Takes the text back from the page's field, not from the template, so the file shows what the
    // page holds. The cast result is used unchecked and relies on CreatePageObject having put a
    // QPlainTextEdit on the page. A field with "Ventil 1" becomes one line, written with a UTF-8
    // byte order mark and a closing CR LF.
    void SaveToFile(int32_t APage, const QString& AFileName) override {
        TAsciiExpFile file(QString{});
        file.Lines() = qobject_cast<QPlainTextEdit*>(GetPageObject(APage))->toPlainText().split(u'\n');
        file.SaveToFile(AFileName);
    }

protected:
    // The sheet must already have a layout, as the field is added to it without a check. The sheet
    // is the field's parent and deletes it.
    QWidget* CreatePageObject(QWidget* ASheet) override {
        auto* memo = new QPlainTextEdit(ASheet);
        ASheet->layout()->addWidget(memo);
        // With no template, or one of another kind, the cast gives null and the field stays empty.
        if (auto* ascii = dynamic_cast<TAsciiExpTemplate*>(Template()))
            memo->setPlainText(ascii->ResultAsString(PageIndexOf(ASheet)));
        return memo;
    }
    QString ExecuteSaveDialog(QFileDialog&) override { return FileAnswer; }
    // The proposed folder is noted before AFolder is overwritten. An empty FolderAnswer plays the
    // cancelled dialog.
    bool ExecuteFolderDialog(QString& AFolder) override {
        FolderProposed = AFolder;
        AFolder = FolderAnswer;
        return !FolderAnswer.isEmpty();
    }
};

class ExportResultWindowTest : public ExportTestFiles::TExportTest {
protected:
    // ACount goes into the template's settings and decides how the calculations are spread over
    // result files: "MultiFile" with 3 calculations gives three pages.
    TExportTemplate* Run(const QByteArray& ACount, int32_t ACalcs) {
        TExportTemplate* t = ExpTempGlobalList().TemplateOfFileName(
            MakeTemplate(Dir, QStringLiteral("blatt.txt"), "{Param(Identifier, DisplayText)}\r\n",
                         ACount),
            true);
        t->SetCalculationMode(etcmSelection);
        // File names count from 0 and captions from 1, so c0.FCV carries "Ventil 1".
        for (int32_t i = 0; i < ACalcs; ++i)
            t->AddCalculation(SaveCalculation(Dir, QStringLiteral("c%1.FCV").arg(i),
                                              QStringLiteral("Ventil %1").arg(i + 1)));
        // Mode and calculations have to be set before this call; the results it makes are what the
        // window's RefreshPages later turns into pages.
        t->Process(emExport);
        return t;
    }
};

TEST_F(ExportResultWindowTest, PagesAreNamedByTheirCalculations) {
    TExportTemplate* t = Run("MultiFile", 3);
    TTestResultWindow window;
    window.SetTemplate(t);
    window.RefreshPages();
    ASSERT_EQ(window.PageCount(), 3);
    for (int32_t i = 0; i < 3; ++i)
        EXPECT_EQ(window.PageControl()->tabText(i), QStringLiteral("Ventil %1").arg(i + 1));
    EXPECT_EQ(window.PageControl()->currentIndex(), 0);
    // One entry per page, empty as long as the page has not been saved to a file of its own.
    EXPECT_EQ(window.FileNames(), QStringList({"", "", ""}));
    EXPECT_EQ(window.DefaultFileName(2), QStringLiteral("Ventil 3.txt"));
    EXPECT_EQ(qobject_cast<QPlainTextEdit*>(window.GetPageObject(1))->toPlainText(),
              QStringLiteral("Ventil 2"));

    // A freed template leaves the window standing, without template.
    delete t;
    EXPECT_EQ(window.Template(), nullptr);
    window.RefreshPages();
    EXPECT_EQ(window.PageCount(), 0);
}

TEST_F(ExportResultWindowTest, OneResultShowsNoTabs) {
    TExportTemplate* t = Run("Continous", 1);
    TTestResultWindow window;
    window.SetTemplate(t);
    window.RefreshPages();
    // The tab bar of a window never shown is not visible in any case, so the check below means
    // something only after show().
    window.show();
    ASSERT_EQ(window.PageCount(), 1);
    EXPECT_FALSE(window.PageControl()->tabBar()->isVisible());
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Fluvon Export"));
    for (QAction* action : {window.ActionFileSave, window.ActionFileSaveAs, window.ActionSaveAll,
                            window.ActionHelp})
        EXPECT_TRUE(action->isEnabled()) << action->objectName().toStdString();
    EXPECT_EQ(window.ActionSaveAll->text(), QStringLiteral("Alle speichern"));
    window.close();
}

TEST_F(ExportResultWindowTest, SaveAsRemembersTheFileAndSaveAllNumbersTakenNames) {
    TExportTemplate* t = Run("MultiFile", 2);
    TTestResultWindow window;
    window.SetTemplate(t);
    window.RefreshPages();
    QTemporaryDir out;

    // Save without a file of its own asks; afterwards it saves to that file.
    window.PageControl()->setCurrentIndex(1);
    window.FileAnswer = out.filePath(QStringLiteral("zweites"));
    EXPECT_TRUE(window.FileSave());
    EXPECT_EQ(window.CurrentFileName(), out.filePath(QStringLiteral("zweites.txt")));
    EXPECT_EQ(window.FileNames()[0], QString());
    // Another question would now get an empty name, so success here rests on the remembered file.
    window.FileAnswer.clear();
    EXPECT_TRUE(window.FileSave()) << "saved to its file without asking";

    // Save all into a folder that holds a page's default name.
    ASSERT_TRUE(WriteText(out.filePath(QStringLiteral("Ventil 1.txt")), "alt"));
    window.FolderAnswer = out.path();
    EXPECT_TRUE(window.ActionSaveAllExecute());
    EXPECT_EQ(ReadBytes(out.filePath(QStringLiteral("Ventil 1.txt"))), QByteArray("alt"));
    // "Ventil 1.txt" is taken, so the number goes in before the extension and the old file keeps
    // its "alt".
    EXPECT_EQ(ReadBytes(out.filePath(QStringLiteral("Ventil 1 (1).txt"))),
              QByteArray("\xEF\xBB\xBFVentil 1\r\n"));
    // This page already has "zweites.txt" as its own file, yet save all writes it under its
    // default name.
    EXPECT_TRUE(QFileInfo::exists(out.filePath(QStringLiteral("Ventil 2.txt"))));
    EXPECT_EQ(window.FileNames()[0], QString()) << "save all keeps the pages' own files";
    // A cancelled folder dialog makes save all return false, without a message box.
    window.FolderAnswer.clear();
    EXPECT_FALSE(window.ActionSaveAllExecute());
    EXPECT_TRUE(Boxes.isEmpty()) << Boxes.join(u'|').toStdString();
}

} // namespace
