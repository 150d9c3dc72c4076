// The file selection, the help options, the file info window, the file
// comparison, the tree entry dialog and the help project editor on a real X display: labels, buttons, tabs and columns whole, and typing reaches the
// edits. Their pictures go to the build's test artefacts.
#include "base/help/UHelpContextIDs.h"
#include "base/help/UHelpOptions.h"
#include "base/help/UHelpProject.h"
#include "base/rtl/Translate.h"
#include "base/settings/uRegisterOptions.h"
#include "core/helpauthoring/FFileCompare.h"
#include "core/helpauthoring/FHelpFileInfos.h"
#include "core/helpauthoring/FHelpOptions.h"
#include "core/helpauthoring/FHelpProject.h"
#include "core/helpauthoring/FHelpTreeDialogs.h"
#include "core/helpauthoring/FSelectHelpFile.h"
#include "core/helpauthoring/FrSingleList.h"
#include "tests/TestWait.h"
#include "tests/XvfbDisplay.h"
#include "tests/base/settings/SettingsTestFolders.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenuBar>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QStatusBar>
#include <QPushButton>
#include <QScrollBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>
#include <QToolBar>
#include <QToolButton>
#include <QTreeView>
#include <QTreeWidget>
#include <cstdlib>
#include <gtest/gtest.h>

// Kept apart from the names of the test sources compiled with it in one unit.
namespace HelpFileDialogsOnScreenTest {

namespace {

// An ampersand marks the shortcut letter and is not drawn, so "&Datei" is measured as "Datei". The
// text comes by value because remove() changes it in place.
QString Plain(QString AText) {
    return AText.remove(u'&');
}

// Every visible text of the window fits its control.
void ExpectWholeTexts(QWidget& AWindow) {
    // A wrapped label must be tall enough for its present width, any other one wide enough for its
    // text. Hidden controls are skipped, so callers bring each tab page to the front and call this
    // again.
    for (QLabel* label : AWindow.findChildren<QLabel*>()) {
        if (!label->isVisible() || label->text().isEmpty()) continue;
        if (label->wordWrap())
            EXPECT_GE(label->height(), label->heightForWidth(label->width()))
                << label->text().toStdString();
        else
            EXPECT_GE(label->width(), label->fontMetrics().horizontalAdvance(Plain(label->text())))
                << label->text().toStdString();
    }
    for (QAbstractButton* button : AWindow.findChildren<QAbstractButton*>()) {
        if (!button->isVisible() || button->text().isEmpty()) continue;
        // Pixels beside the text: 8 for a button's border, 20 where a check box also draws its
        // box.
        int extra = 8;
        if (qobject_cast<QCheckBox*>(button)) extra = 20;
        EXPECT_GE(button->width(),
                  button->fontMetrics().horizontalAdvance(Plain(button->text())) + extra)
            << button->text().toStdString();
    }
    for (QTabBar* bar : AWindow.findChildren<QTabBar*>()) {
        if (!bar->isVisible()) continue;
        for (int i = 0; i < bar->count(); ++i)
            EXPECT_GE(bar->tabRect(i).width(),
                      bar->fontMetrics().horizontalAdvance(Plain(bar->tabText(i))) + 8)
                << bar->tabText(i).toStdString();
    }
    // Covers QTreeWidget only; a view with a model of its own needs its header checked by the
    // test.
    for (QTreeWidget* tree : AWindow.findChildren<QTreeWidget*>()) {
        if (!tree->isVisible() || tree->isHeaderHidden()) continue;
        for (int c = 0; c < tree->columnCount(); ++c)
            EXPECT_GE(tree->header()->sectionSize(c),
                      tree->header()->fontMetrics().horizontalAdvance(tree->headerItem()->text(c)) +
                          8)
                << tree->headerItem()->text(c).toStdString();
    }
}

// Activates the window first, as a widget gets the keyboard focus only in the active one, and
// waits because the X server grants this later. Clearing the edit makes the final text exactly
// what was typed, so a character it refuses shows as a difference.
void ExpectTypingReaches(QLineEdit* AEdit, const QString& AText) {
    AEdit->window()->activateWindow();
    AEdit->setFocus();
    ASSERT_TRUE(TestWait::Until([AEdit] { return AEdit->hasFocus(); }, TestWait::Deadline(30000)));
    AEdit->clear();
    QTest::keyClicks(AEdit, AText);
    EXPECT_EQ(AEdit->text(), AText);
}

// Paints the window itself into the picture, so other windows on the display cannot cover it.
void Shoot(QWidget& AWindow, const QString& AName) {
    EXPECT_TRUE(AWindow.grab().toImage().save(
        QDir(XvfbDisplay::ArtefactFolder()).filePath(AName + QStringLiteral(".png"))));
}

// Sizes are final only after the window is on screen, so callers assert this before they measure
// anything.
bool ShowAndWait(QWidget& AWindow) {
    AWindow.show();
    return bool(TestWait::Exposed(&AWindow));
}

void Write(const QString& AFile, const QByteArray& AText) {
    QDir().mkpath(QFileInfo(AFile).absolutePath());
    QFile file(AFile);
    if (file.open(QIODevice::WriteOnly)) file.write(AText);
}

class HelpFileDialogsOnScreen : public ::testing::Test {
protected:
    HelpFileDialogsOnScreen() {
        // Source() below relies on these two names; other texts stay as they are.
        Rtl::SetTranslator([](const QString& s) {
            if (s == QStringLiteral("Hilfe\\(n.t.)")) return QStringLiteral("Hilfe\\");
            if (s == QStringLiteral("Source\\(n.t.)")) return QStringLiteral("Source\\");
            return s;
        });
        // fBase is a member and so already exists, and each dialog is made later in the test body,
        // after the path is stored.
        uRegisterOptions::SetStringInRegistry(rkMainOptions, ofCHMHelpPath, fBase.path(),
                                              rrmOnlyLM);
    }
    ~HelpFileDialogsOnScreen() override { Rtl::SetTranslator(nullptr); }
    QString Source() const { return fBase.path() + QStringLiteral("/Hilfe/Source/"); }

    TSettingsTestFolders fSettings;
    QTemporaryDir fBase;
};

} // namespace

TEST_F(HelpFileDialogsOnScreen, TheFileSelectionWithTitlesIsWhole) {
    FLUVON_RUN_ON_X_DISPLAY();
    // A long banner on purpose, as the test measures whether the title column has room for it.
    Write(Source() + QStringLiteral("Common/druck.htm"),
          "<html><body><p class=\"banner\">Druckverlust in geraden Rohrleitungen</p></body></html>");
    Write(Source() + QStringLiteral("Stellventil/kv.htm"),
          "<html><body><p class=\"banner\">Kv-Wert</p></body></html>");
    QDir().mkpath(Source() + QStringLiteral("Sicherheitsventil"));
    TFormSelectHelpFile form;
    form.SetProjectName(QStringLiteral("Stellventil"));
    form.SetItemName(QStringLiteral("edDruckverlust"));
    form.SetFileName(QStringLiteral("Common\\druck.htm"));
    ASSERT_TRUE(ShowAndWait(form));
    EXPECT_TRUE(form.HTMLTitles());
    ExpectWholeTexts(form);
    // A tool bar that is too narrow hides the buttons that do not fit behind its extension arrow,
    // so a hidden button means an overflow.
    for (QToolBar* bar : {form.ToolBarView, form.ToolBarFiles})
        for (QAction* action : bar->actions()) {
            QWidget* button = bar->widgetForAction(action);
            ASSERT_NE(button, nullptr);
            EXPECT_TRUE(button->isVisible()) << action->text().toStdString() << " in the overflow";
        }
    // The title column shows the whole banner of the page.
    QTreeWidget& files = *form.ListViewFiles;
    // The path selected "Common", which holds one page; row 0 is read next.
    ASSERT_EQ(files.topLevelItemCount(), 1);
    EXPECT_GE(files.header()->sectionSize(0),
              files.fontMetrics().horizontalAdvance(files.topLevelItem(0)->text(0)) + 8);
    Shoot(form, QStringLiteral("FSelectHelpFile"));

    TFormNewHelpFile created(&form);
    ASSERT_TRUE(ShowAndWait(created));
    ExpectWholeTexts(created);
    ExpectTypingReaches(created.EditTitle, QStringLiteral("Kennlinie"));
    Shoot(created, QStringLiteral("FNewHelpFile"));
}

TEST_F(HelpFileDialogsOnScreen, TheHelpOptionsAreWholeOnEveryPage) {
    FLUVON_RUN_ON_X_DISPLAY();
    TFormHelpOptions form;
    form.SetOptions(UHelpOptions::HelpOptions());
    ASSERT_TRUE(ShowAndWait(form));
    // Controls on pages that are not in front count as hidden, so each page is made current and
    // laid out before it is measured.
    for (QWidget* page : {form.TabSheetEditor, form.TabSheetNotes, form.TabSheetMore}) {
        form.PageControlMain()->setCurrentWidget(page);
        QCoreApplication::processEvents();
        SCOPED_TRACE(page->objectName().toStdString());
        ExpectWholeTexts(form);
        Shoot(form, QStringLiteral("FHelpOptions-") + page->objectName());
    }
    // Every state shows whole in the list frame, its tool bar without overflow.
    form.PageControlMain()->setCurrentWidget(form.TabSheetNotes);
    // The loop above ended on another page, so the notes page needs a layout again before its list
    // has a valid width.
    QCoreApplication::processEvents();
    QListWidget& states = *form.FrameStates->ListBox;
    for (int i = 0; i < states.count(); ++i)
        EXPECT_LE(states.fontMetrics().horizontalAdvance(states.item(i)->text()),
                  states.viewport()->width());
    for (QAction* action : form.FrameStates->ToolBar->actions())
        EXPECT_TRUE(form.FrameStates->ToolBar->widgetForAction(action)->isVisible())
            << action->text().toStdString();
    form.PageControlMain()->setCurrentWidget(form.TabSheetMore);
    // The edit must be on the visible page to take the focus. "2,5" is typed with a decimal comma
    // and has to stay as it is.
    ExpectTypingReaches(form.EditDays, QStringLiteral("2,5"));
    form.PageControlMain()->setCurrentWidget(form.TabSheetEditor);
    // The combo box is editable, and it is its inner line edit that receives the keys.
    ExpectTypingReaches(form.ComboBoxEditor->lineEdit(), QStringLiteral("/usr/bin/bluefish"));
}

TEST_F(HelpFileDialogsOnScreen, TheFileInfoWindowIsWhole) {
    FLUVON_RUN_ON_X_DISPLAY();
    const QString page = Source() + QStringLiteral("Common/druck.htm");
    // The page exists before the window is given its name, so there are facts to list.
    Write(page, "<html><body><p class=\"banner\">Druckverlust</p></body></html>");
    TFormHelpFileInfos form;
    form.SetFileName(page);
    form.SetParamName(QStringLiteral("DeltaP"));
    form.SetControlName(QStringLiteral("FormPressureLoss.edDeltaP"));
    form.SetNewFileName(QStringLiteral("edDeltaP.htm"));
    ASSERT_TRUE(ShowAndWait(form));
    for (int i = 0; i < form.PageControl->count(); ++i) {
        form.PageControl->setCurrentIndex(i);
        QCoreApplication::processEvents();
        ExpectWholeTexts(form);
        // The two lists may lie on different pages, so the hidden one is passed over in each
        // round.
        for (QListWidget* list : {form.ListFileInfos, form.ListControlInfos}) {
            if (!list->isVisible()) continue;
            // A long path scrolls; every other fact fits.
            for (int r = 0; r < list->count(); ++r)
                if (list->fontMetrics().horizontalAdvance(list->item(r)->text()) >
                    list->viewport()->width()) {
                    // Row 0 alone may be wider than the list. The user can then still read it by
                    // scrolling or from the tool tip, which must repeat the full text.
                    EXPECT_EQ(r, 0) << list->item(r)->text().toStdString();
                    EXPECT_GT(list->horizontalScrollBar()->maximum(), 0);
                    EXPECT_EQ(list->item(r)->toolTip(), list->item(r)->text());
                }
        }
        Shoot(form, QStringLiteral("FHelpFileInfos-%1").arg(i));
    }
    // The loop ended on the last page, but the note field is on the first.
    form.PageControl->setCurrentIndex(0);
    form.activateWindow();
    ASSERT_TRUE(TestWait::Active(&form));
    form.MemoFileNote->setFocus();
    ASSERT_TRUE(TestWait::Until([&form] { return form.MemoFileNote->hasFocus(); },
                                TestWait::Deadline(30000)));
    QTest::keyClicks(form.MemoFileNote, QStringLiteral("Neu"));
    EXPECT_TRUE(form.MemoFileNote->toPlainText().contains(QStringLiteral("Neu")));
    EXPECT_TRUE(form.HasChanged());
    // Typing has set the flag; it is cleared so that the form goes away with no change pending.
    form.SetHasChanged(false);
}

TEST_F(HelpFileDialogsOnScreen, TheFileComparisonAndTheEntryDialogAreWhole) {
    FLUVON_RUN_ON_X_DISPLAY();
    const QString page = Source() + QStringLiteral("Common/druckverlust_rohrleitung.htm");
    Write(page, "<html><body><p>Druckverlust</p></body></html>");
    // The English page has the same place and name under Help/Source as the German one under
    // Hilfe/Source, and this is how the two are paired.
    Write(fBase.path() + QStringLiteral("/Help/Source/Common/druckverlust_rohrleitung.htm"),
          "<html><body><p>Pressure loss</p></body></html>");
    TFormFileCompare compare;
    // The number picks the list: the file put in with 3 is row 0 of ListBox3.
    compare.AddFile(page, 3);
    compare.ListBox3->setCurrentRow(0);
    ASSERT_TRUE(ShowAndWait(compare));
    ExpectWholeTexts(compare);
    for (QAction* action : compare.ToolBarView->actions()) {
        // A separator has no text that could be lost in the overflow.
        if (action->isSeparator()) continue;
        QWidget* button = compare.ToolBarView->widgetForAction(action);
        ASSERT_NE(button, nullptr);
        EXPECT_TRUE(button->isVisible()) << action->text().toStdString() << " in the overflow";
    }
    // Two pixels of tolerance, as an odd width and the splitter handle cannot be shared out
    // evenly.
    EXPECT_LE(std::abs(compare.BrowserGerman->width() - compare.BrowserEnglish->width()), 2)
        << "the German page takes half of the panel";
    EXPECT_LE(compare.ListBox3->fontMetrics().horizontalAdvance(compare.ListBox3->item(0)->text()),
              compare.ListBox3->viewport()->width());
    Shoot(compare, QStringLiteral("FFileCompare"));

    TFormNewHelpTreeEntry entry;
    ASSERT_TRUE(ShowAndWait(entry));
    ExpectWholeTexts(entry);
    ExpectTypingReaches(entry.EditTitle, QStringLiteral("Warnung 12"));
    ExpectTypingReaches(entry.EditID, QStringLiteral("1012"));
    ExpectTypingReaches(entry.EditIdent, QStringLiteral("IDH_Warnung12"));
    ExpectTypingReaches(entry.EditComponentName, QStringLiteral("FormMain"));
    // OK is checked after the four fields have been filled, so the typed values must have been
    // accepted.
    EXPECT_TRUE(entry.ButtonOK->isEnabled());
    Shoot(entry, QStringLiteral("FNewHelpTreeEntry"));
}

TEST_F(HelpFileDialogsOnScreen, TheHelpProjectEditorShowsItsBarsAndColumnsWhole) {
    FLUVON_RUN_ON_X_DISPLAY();
    TFormHelpProject form;
    // The tests fill the tree's model directly, so no project file is needed for this window.
    THelpTreeModel& model = *form.ModelOf(form.VSTreeCtrls);
    TCtrlData page;
    page.DataKind = htdkNoHelp;
    page.Caption = QStringLiteral("Eingabe");
    // An empty parent index makes a top-level node. Its index is kept as the parent of the field
    // and as the start for the keyboard check below; page itself is moved from and not used again.
    const QModelIndex parent = model.AddNode({}, std::move(page));
    TCtrlData field;
    field.Caption = QStringLiteral("Druckverlust");
    // Long texts in the columns, so the picture shows how the tree deals with them.
    field.FileTitle = QStringLiteral("Druckverlust in geraden Rohrleitungen");
    field.FileName = QStringLiteral("druckverlust_rohrleitung.htm");
    field.SubDir = QStringLiteral("Common");
    model.AddNode(parent, std::move(field));
    // The child must be visible, or the Down key further on could not step into it.
    form.VSTreeCtrls->expandAll();
    ASSERT_TRUE(ShowAndWait(form));
    ASSERT_EQ(form.cxPageControlCat->currentIndex(), 0) << "the editor opens on \"Dialogelemente\"";
    ExpectWholeTexts(form);
    for (QToolBar* bar : {form.BarMain}) {
        EXPECT_TRUE(bar->isVisible()) << bar->objectName().toStdString();
        for (QAction* action : bar->actions()) {
            QWidget* button = bar->widgetForAction(action);
            ASSERT_NE(button, nullptr);
            EXPECT_TRUE(button->isVisible()) << action->text().toStdString() << " in the overflow";
        }
    }
    // The menu bar is not covered by the text check above, so each menu title is measured here.
    for (QAction* menu : form.BarMainMenu->actions())
        EXPECT_GE(form.BarMainMenu->actionGeometry(menu).width(),
                  form.BarMainMenu->fontMetrics().horizontalAdvance(Plain(menu->text())))
            << menu->text().toStdString();
    // Every header is whole but that of the empty "Ext." column, which is
    // kept narrow on purpose.
    QHeaderView& header = *form.VSTreeCtrls->header();
    for (int c = 0; c < header.count(); ++c) {
        if (c == 5) continue;
        const QString text = model.headerData(c, Qt::Horizontal).toString();
        EXPECT_GE(header.sectionSize(c), header.fontMetrics().horizontalAdvance(text) + 8)
            << text.toStdString();
    }
    // Asks which column lies at pixel 1 from the left. Getting 9 means the column was moved to the
    // front while its number in the model stayed the same.
    EXPECT_EQ(header.logicalIndexAt(1), 9) << "the state column comes first";
    EXPECT_TRUE(form.ProgressBarState->isVisible());
    // The progress bar has to be a child of the status bar, not a free control on the form.
    EXPECT_EQ(form.ProgressBarState->parentWidget(), form.StatusBarMain);
    Shoot(form, QStringLiteral("FHelpProject"));
    // Keys reach the tree.
    form.activateWindow();
    form.VSTreeCtrls->setFocus();
    ASSERT_TRUE(TestWait::Until([&form] { return form.VSTreeCtrls->hasFocus(); },
                                TestWait::Deadline(30000)));
    // From the expanded parent, Down leads to its first child, so the new current index must have
    // that parent.
    form.VSTreeCtrls->setCurrentIndex(parent);
    QTest::keyClick(form.VSTreeCtrls, Qt::Key_Down);
    EXPECT_EQ(form.VSTreeCtrls->currentIndex().parent(), parent);
    // Starts at 1, as page 0 was measured and saved above.
    for (int i = 1; i < form.cxPageControlCat->count(); ++i) {
        form.cxPageControlCat->setCurrentIndex(i);
        QCoreApplication::processEvents();
        SCOPED_TRACE(form.cxPageControlCat->tabText(i).toStdString());
        ExpectWholeTexts(form);
        Shoot(form, QStringLiteral("FHelpProject-%1").arg(i));
    }
}

TEST_F(HelpFileDialogsOnScreen, TheTopicsPageWithASelectedEntryIsWholeAndTakesTyping) {
    FLUVON_RUN_ON_X_DISPLAY();
    // This setting is global and not part of the fixture, so it is reset at the end of the test.
    UHelpContextIDs::SetHelpIDsFolder(fBase.path());
    Write(Source() + QStringLiteral("Proj.hhp"), "[OPTIONS]\nTitle=Proj\n");
    // The contents tree has "Druckverlust" with "Rohrleitung" below it. The nested list sits after
    // the parent's object, and the Local paths use a backslash.
    Write(Source() + QStringLiteral("Proj.hhc"),
          "<html><body><ul><li><object type=\"text/sitemap\"><param name=\"Name\" "
          "value=\"Druckverlust\"><param name=\"Local\" value=\"Proj\\dp.htm\"></object>"
          "<ul><li><object type=\"text/sitemap\"><param name=\"Name\" value=\"Rohrleitung\">"
          "<param name=\"Local\" value=\"Proj\\rohr.htm\"></object></ul></ul></body></html>");
    Write(Source() + QStringLiteral("Proj/dp.htm"),
          "<html><body><p class=\"banner\">Druckverlust</p><p>Text</p></body></html>");
    Write(Source() + QStringLiteral("Proj/rohr.htm"), "<html><body><h1>Rohr</h1></body></html>");
    {
        // The form holds a pointer to the project. Declared first, the project is destroyed last,
        // and both are gone before the folder setting is reset.
        THelpProject project;
        project.SetFileName(Source() + QStringLiteral("Proj.hhp"));
        TFormHelpProject form;
        form.SetHelpProject(&project);
        ASSERT_TRUE(ShowAndWait(form));
        form.cxPageControlCat->setCurrentIndex(3);
        // The child "Rohrleitung" is selected, not its parent, so the file name below must be
        // rohr.htm.
        form.TreeViewTOC->setCurrentItem(form.TreeViewTOC->topLevelItem(0)->child(0));
        QCoreApplication::processEvents();
        EXPECT_TRUE(form.TreeViewTOC->isVisible());
        // The pages for editing a topic can be used once an entry is selected.
        EXPECT_TRUE(form.PageControlMain->isEnabled());
        EXPECT_EQ(form.EditTPFileName->text(), QStringLiteral("Proj\\rohr.htm"));
        EXPECT_GE(form.EditTPFileName->width(),
                  form.EditTPFileName->fontMetrics().horizontalAdvance(form.EditTPFileName->text()));
        ExpectWholeTexts(form);
        for (QAction* action : form.BarTOC->actions()) {
            QWidget* button = form.BarTOC->widgetForAction(action);
            ASSERT_NE(button, nullptr);
            EXPECT_TRUE(button->isVisible()) << action->text().toStdString() << " in the overflow";
        }
        Shoot(form, QStringLiteral("FHelpProject-Topics"));
        ExpectTypingReaches(form.EditTPCaption, QStringLiteral("Gerade Rohre"));
        // The tree entry follows the caption while it is typed, without a separate step to apply
        // it.
        EXPECT_EQ(form.TreeViewTOC->currentItem()->text(0), QStringLiteral("Gerade Rohre"));
        // Page 0 was measured before the typing, so the loop begins with the next one.
        for (int i = 1; i < form.PageControlMain->count(); ++i) {
            form.PageControlMain->setCurrentIndex(i);
            QCoreApplication::processEvents();
            SCOPED_TRACE(form.PageControlMain->tabText(i).toStdString());
            ExpectWholeTexts(form);
            Shoot(form, QStringLiteral("FHelpProject-Topics-%1").arg(i));
        }
        // Typing reaches the source editor, and Ctrl+S there saves the page.
        form.PageControlMain->setCurrentIndex(2);
        // The source editor is on page 2, which has to be in front before the editor can take the
        // focus.
        form.HTMLSource->setFocus();
        ASSERT_TRUE(TestWait::Until([&form] { return form.HTMLSource->hasFocus(); },
                                    TestWait::Deadline(30000)));
        // The cursor goes to the end so that the typed text is the last in the page, which both
        // endsWith checks depend on.
        form.HTMLSource->moveCursor(QTextCursor::End);
        QTest::keyClicks(form.HTMLSource, QStringLiteral("<p>neu</p>"));
        EXPECT_TRUE(form.HTMLSource->toPlainText().endsWith(QStringLiteral("<p>neu</p>")));
        EXPECT_TRUE(form.HTMLChanged());
        QTest::keyClick(form.HTMLSource, Qt::Key_S, Qt::ControlModifier);
        // Saving clears the flag that typing has set.
        EXPECT_FALSE(form.HTMLChanged());
        // Reads the page from disk, as the cleared flag alone would not prove that the text was
        // written.
        QFile page(Source() + QStringLiteral("Proj/rohr.htm"));
        ASSERT_TRUE(page.open(QIODevice::ReadOnly));
        EXPECT_TRUE(page.readAll().endsWith("<p>neu</p>"));
        // Takes the window off the screen before the form and then the project are destroyed.
        form.hide();
    }
    UHelpContextIDs::SetHelpIDsFolder(QString());
}

} // namespace HelpFileDialogsOnScreenTest
