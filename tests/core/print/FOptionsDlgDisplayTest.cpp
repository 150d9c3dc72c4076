// The options dialog base as a person sees it, on a real X display: with the
// tree and without it every page name and tab is shown whole, the keyboard
// walks the tree, reaches the page it shows and, without the tree, the tabs.
// Pictures of both go to the build's test-artefacts folder.
#include "core/print/FOptionsDlg.h"

#include "core/print/FNormPrintOptions.h"
#include "tests/XvfbDisplay.h"

#include "FixPrintTestPaths.h"
#include "tests/TestWait.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <gtest/gtest.h>

// Kept apart from the names of the test sources compiled with it in one unit.
namespace FOptionsDlgDisplayTest {

namespace {

// Three pages of a dialog with the longest page names of the print options,
// each with an edit to type into.
struct TOptionsOnDisplay : TFormOptionsDlg {
    TOptionsOnDisplay() {
        setWindowTitle(QStringLiteral("Optionen"));
        setFont(QFont(QStringLiteral("DejaVu Sans"), 9));
        for (const char* caption : {"Inhalte", "Grafiken und Tabellen", "Kopf- und Fusszeilen"}) {
            auto* page = new QWidget;
            page->setObjectName(QStringLiteral("Page%1").arg(Edits.size()));
            auto* layout = new QVBoxLayout(page);
            layout->addWidget(new QLabel(QString::fromLatin1(caption) + u':', page));
            auto* edit = new QLineEdit(page);
            edit->setObjectName(QStringLiteral("Edit%1").arg(Edits.size()));
            layout->addWidget(edit);
            layout->addStretch();
            AddPage(page, QString::fromLatin1(caption));
            Edits << edit;
        }
        resize(560, 360);
    }
    QList<QLineEdit*> Edits;
};

QString Artefact(const QString& Name) {
    return QDir(XvfbDisplay::ArtefactFolder()).absoluteFilePath(Name);
}

void ShowActive(QWidget& Window) {
    Window.show();
    Window.activateWindow();
    ASSERT_TRUE(TestWait::Exposed(&Window));
    ASSERT_TRUE(TestWait::Active(&Window));
}

// Page names the tree cuts, and tabs narrower than their names.
QStringList CutNames(const TFormOptionsDlg& Form) {
    QStringList cut;
    const QTreeWidget* tree = Form.TreeViewMain();
    if (tree->isVisible())
        for (int i = 0; i < tree->topLevelItemCount(); ++i) {
            const QTreeWidgetItem* node = tree->topLevelItem(i);
            const QRect room = tree->visualItemRect(node);
            const int needed = tree->fontMetrics().horizontalAdvance(node->text(0));
            if (needed > room.width() || !tree->viewport()->rect().contains(room))
                cut << node->text(0);
        }
    const QTabBar* tabs = Form.PageControlMain()->tabBar();
    if (tabs->isVisible())
        for (int i = 0; i < tabs->count(); ++i) {
            if (!tabs->isTabVisible(i)) continue;
            const QRect room = tabs->tabRect(i);
            if (tabs->fontMetrics().horizontalAdvance(tabs->tabText(i)) > room.width() ||
                !tabs->rect().contains(room))
                cut << tabs->tabText(i);
        }
    return cut;
}

TEST(OptionsDialogOnDisplay, TheTreeShowsEveryNameAndTheKeyboardWalksIt) {
    FLUVON_RUN_ON_X_DISPLAY();
    TOptionsOnDisplay form;
    form.SetWantTree(true);
    ASSERT_NO_FATAL_FAILURE(ShowActive(form));
    EXPECT_EQ(CutNames(form), QStringList());
    EXPECT_FALSE(form.PageControlMain()->tabBar()->isVisible());
    EXPECT_TRUE(form.grab().save(Artefact(QStringLiteral("FormOptionsDlg-display-tree.png"))));

    // The window opens in the tree, on its first page.
    EXPECT_EQ(QApplication::focusWidget(), form.TreeViewMain());
    QTest::keyClick(form.TreeViewMain(), Qt::Key_Down);
    EXPECT_EQ(form.PageControlMain()->currentIndex(), 1);
    QTest::keyClick(form.TreeViewMain(), Qt::Key_End);
    EXPECT_EQ(form.PageControlMain()->currentIndex(), 2);
    // Tab goes on into the page the tree shows.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), form.Edits[2])
        << QApplication::focusWidget()->metaObject()->className() << " "
        << QApplication::focusWidget()->objectName().toStdString();
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("12,5 mm"));
    EXPECT_EQ(form.Edits[2]->text(), QStringLiteral("12,5 mm"));
    // Then to the buttons and round to the tree again.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), form.ButtonOK());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), form.ButtonCancel());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), form.TreeViewMain());
}

TEST(OptionsDialogOnDisplay, WithoutTheTreeTheTabsShowEveryNameAndTakeTheKeys) {
    FLUVON_RUN_ON_X_DISPLAY();
    TOptionsOnDisplay form;
    form.SetWantTree(true);
    form.SetWantTree(false);
    ASSERT_NO_FATAL_FAILURE(ShowActive(form));
    EXPECT_FALSE(form.PanelTree()->isVisible());
    EXPECT_EQ(CutNames(form), QStringList());
    EXPECT_TRUE(form.grab().save(Artefact(QStringLiteral("FormOptionsDlg-display-tabs.png"))));

    form.Edits[0]->setFocus();
    QTest::keyClicks(form.Edits[0], QStringLiteral("abc"));
    EXPECT_EQ(form.Edits[0]->text(), QStringLiteral("abc"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(form.PageControlMain()->currentIndex(), 1);
    form.PageList().MakeVisible(form.PageControlMain()->widget(1), false);
    EXPECT_EQ(CutNames(form), QStringList());
    EXPECT_EQ(form.PageControlMain()->currentIndex(), 0) << "the hidden page gave way";
    EXPECT_TRUE(form.Edits[0]->isVisible());
}

// The print options dialog on the same base: from its tree Tab walks the
// page that is shown, then the buttons, and never a page that is not.
TEST(OptionsDialogOnDisplay, ThePrintOptionsWalkTheShownPageThenTheButtons) {
    FLUVON_RUN_ON_X_DISPLAY();
    TFormNormPrintOptions form;
    ASSERT_NO_FATAL_FAILURE(ShowActive(form));
    EXPECT_EQ(CutNames(form), QStringList());
    ASSERT_EQ(QApplication::focusWidget(), form.TreeViewMain());
    QTest::keyClick(form.TreeViewMain(), Qt::Key_Down);
    QWidget* page = form.PageControlMain()->currentWidget();
    ASSERT_NE(page, form.PageControlMain()->widget(0));
    QStringList walked;
    bool inPage = false;
    for (int i = 0; i < 200; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QWidget* focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr);
        if (focus == form.TreeViewMain()) break;
        walked << focus->objectName();
        if (form.PageControlMain()->isAncestorOf(focus)) {
            EXPECT_TRUE(page->isAncestorOf(focus)) << focus->objectName().toStdString();
            EXPECT_FALSE(form.ButtonOK()->hasFocus());
            inPage = true;
        } else {
            EXPECT_TRUE(inPage) << "a button before the page: "
                                << focus->objectName().toStdString();
        }
    }
    EXPECT_TRUE(inPage) << walked.join(u' ').toStdString();
    EXPECT_TRUE(walked.contains(QStringLiteral("ButtonOK"))) << walked.join(u' ').toStdString();
    EXPECT_TRUE(form.grab().save(Artefact(QStringLiteral("FormNormPrintOptions-display.png"))));
}

} // namespace

} // namespace FOptionsDlgDisplayTest
