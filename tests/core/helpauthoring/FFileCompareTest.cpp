// The translation dialogs: the source language, the choice of a
// translation, the file list of a comparison and the walk through the
// files awaiting translation or review.
#include "base/help/HelpFunc.h"
#include "base/rtl/Classes.h"
#include "core/helpauthoring/CompHlpFile.h"
#include "core/helpauthoring/FFileCompare.h"
#include "tests/base/help/HelpTestFolders.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QRadioButton>
#include <QTextBrowser>
#include <gtest/gtest.h>

// A number stands for each language: 0 for German, 1 for English. A number without a button clears
// both, and reading then gives -1 instead of the number that was set.
TEST(FileCompare, TheLanguageReadsWhatIsChecked) {
    TFormSelectLanguage form;
    EXPECT_EQ(form.Lang(), 0);
    form.SetLang(1);
    EXPECT_TRUE(form.RadioEnglish->isChecked());
    EXPECT_EQ(form.Lang(), 1);
    form.SetLang(2);
    EXPECT_FALSE(form.RadioGerman->isChecked());
    EXPECT_FALSE(form.RadioEnglish->isChecked());
    EXPECT_EQ(form.Lang(), -1);
    form.SetLang(0);
    EXPECT_EQ(form.Lang(), 0);

    TFormMultiSelectTOCTranslation choice;
    choice.SetGermanText(QStringLiteral("Druckverlust"));
    TStringList translations;
    translations.Add(QStringLiteral("Pressure loss"));
    translations.Add(QStringLiteral("Pressure drop"));
    choice.AddTranslations(translations);
    EXPECT_EQ(choice.ComboBoxEnglish->count(), 2);
    EXPECT_EQ(choice.GermanText(), QStringLiteral("Druckverlust"));
    // The German text stays as set while the English one follows the choice in the box.
    choice.ComboBoxEnglish->setCurrentIndex(1);
    EXPECT_EQ(choice.EnglishText(), QStringLiteral("Pressure drop"));
    // This text is not among the two entries, so the box has to accept free text.
    choice.SetEnglishText(QStringLiteral("Head loss"));
    EXPECT_EQ(choice.EnglishText(), QStringLiteral("Head loss")) << "a typed translation";
}

// The entries are a and b, then c is inserted in front and d is added at the end, which gives c,
// a, b, d. Deleting b by name and c by pointer leaves a and d.
TEST(FileCompare, TheFileListFindsNamesExactlyAndOwnsItsEntries) {
    TCompHlpFileList list;
    EXPECT_EQ(list.Add(QStringLiteral("/h/Common/a.htm"), 3)->State, 3);
    list.Add()->FileName = QStringLiteral("/h/Common/b.htm");
    list.Insert(0, QStringLiteral("/h/Proj/c.htm"), 4);
    // The object is handed over with new and the test does not delete it: the list owns it from
    // here on.
    list.Add(new TCompHlpFile(QStringLiteral("/h/Proj/d.htm"), 1));
    ASSERT_EQ(list.Count(), 4);
    EXPECT_EQ(list.Items(0)->FileName, QStringLiteral("/h/Proj/c.htm"));
    EXPECT_EQ(list.IndexOf(QStringLiteral("/h/Common/a.htm")), 1);
    EXPECT_EQ(list.IndexOf(QStringLiteral("/h/common/A.htm")), -1) << "letter case counts";
    // An index beyond the end gives null instead of failing.
    EXPECT_EQ(list.Items(9), nullptr);
    list.Delete(QStringLiteral("/h/Common/b.htm"));
    list.Delete(list.Items(0));
    // There is no entry 7, and the call changes nothing.
    list.Delete(7);
    EXPECT_EQ(list.Count(), 2);
    EXPECT_EQ(list.Items(0)->FileName, QStringLiteral("/h/Common/a.htm"));
    list.Clear();
    EXPECT_EQ(list.Count(), 0);
}

// Writes four help pages in German and in English under the same relative names. The letter in
// each text shows which page a browser has loaded.
class FileCompareWalk : public ::testing::Test {
protected:
    FileCompareWalk() {
        for (const char* name : {"a", "b", "c", "d"}) {
            const QString rel = QStringLiteral("Common/%1.htm").arg(QLatin1String(name));
            WriteHelpFile(fFolders.SourceDir() + rel,
                          "<html><body><p>Deutsch " + QByteArray(name) + "</p></body></html>");
            WriteHelpFile(fFolders.Base() + QStringLiteral("/Help/Source/") + rel,
                          "<html><body><p>English " + QByteArray(name) + "</p></body></html>");
        }
    }
    // The folder comes from HelpFunc while the pages were written through fFolders; both have to
    // mean the same place for the German text to be found.
    QString File(const char* AName) const {
        return HelpFunc::HlpInfoClass().HlpSourceDir(-1) +
               QStringLiteral("Common/%1.htm").arg(QLatin1String(AName));
    }

    // As a member it exists before the constructor body writes the pages, and it lasts until the
    // test is over.
    THelpTestFolders fFolders;
};

// Lists four files by state and then walks the list of state 3. A file that gets a new state keeps
// its row and only changes colour, so row numbers stay valid during the walk; the steps skip rows
// whose state is no longer 3.
TEST_F(FileCompareWalk, FilesAreListedOnceByStateAndWalkedWithTheirNewStates) {
    TFormFileCompare form;
    form.AddFile(File("a"), 3);
    form.AddFile(File("b"), 4);
    form.AddFile(File("c"), 3);
    form.AddFile(File("a"), 3);
    // The file is already listed with state 3, so this second state is ignored: the list of state
    // 4 holds b alone.
    form.AddFile(File("a"), 4);
    form.AddFile(File("d"), 2);
    EXPECT_EQ(form.Files3().Count(), 2) << "a file that two entries share is listed once";
    EXPECT_EQ(form.Files4().Count(), 1);
    EXPECT_EQ(form.ListBox3->count(), 2);
    EXPECT_EQ(form.ListBox3->item(0)->text(), QStringLiteral("Common/a.htm"));
    EXPECT_EQ(form.StateOfFile(File("b")), 4);
    EXPECT_EQ(form.StateOfFile(File("d")), -1) << "other states are not taken";
    EXPECT_EQ(form.ListBox3->item(0)->background().color(), QColor(192, 255, 192));
    EXPECT_EQ(form.ListBox4->item(0)->background().color(), QColor(192, 255, 255));

    form.ListBox3->setCurrentRow(0);
    EXPECT_TRUE(form.BrowserGerman->toPlainText().contains(QStringLiteral("Deutsch a")));
    EXPECT_TRUE(form.BrowserEnglish->toPlainText().contains(QStringLiteral("English a")));
    // Sets the state of the selected file and moves on at once. Row 0 now has the colour of state
    // 4, and c in row 1 is shown.
    form.ActionState4->trigger();
    EXPECT_EQ(form.StateOfFile(File("a")), 4);
    EXPECT_EQ(form.ListBox3->item(0)->background().color(), QColor(192, 255, 255));
    EXPECT_EQ(form.ListBox3->currentRow(), 1) << "on to the next file of state 3";
    EXPECT_TRUE(form.BrowserGerman->toPlainText().contains(QStringLiteral("Deutsch c")));
    // The last state-3 file marked 5 stays selected and is shown again.
    form.ActionState5->trigger();
    EXPECT_EQ(form.StateOfFile(File("c")), 5);
    EXPECT_EQ(form.ListBox3->currentRow(), 1);
    EXPECT_TRUE(form.BrowserGerman->toPlainText().contains(QStringLiteral("Deutsch c")));
    EXPECT_EQ(form.ListBox3->item(1)->background().color(), QColor(192, 192, 255));
    // The only row before this one is a, which has state 4, so the selection does not move.
    form.ActionPrevious->trigger();
    EXPECT_EQ(form.ListBox3->currentRow(), 1) << "no earlier file still awaits translation";
    // Puts c back to state 3, so that the step forward from row 0 has a file to go to.
    form.ActionState3->trigger();
    form.ListBox3->setCurrentRow(0);
    form.ActionNext->trigger();
    EXPECT_EQ(form.ListBox3->currentRow(), 1);
    form.ActionPrevious->trigger();
    EXPECT_EQ(form.ListBox3->currentRow(), 1) << "the file before has state 4 now";

    int refreshes = 0;
    form.OnRequestRefresh = [&](QObject* Sender) {
        EXPECT_EQ(Sender, &form);
        ++refreshes;
    };
    form.ActionRefresh->trigger();
    EXPECT_EQ(refreshes, 1);
    // Empties the lists and the texts. With no file selected there is nothing to mark, and the
    // action is disabled.
    form.ClearAllLists();
    EXPECT_EQ(form.ListBox3->count(), 0);
    EXPECT_EQ(form.StateOfFile(File("b")), -1);
    EXPECT_EQ(form.BrowserGerman->toPlainText(), QString());
    EXPECT_FALSE(form.ActionState5->isEnabled());
}
