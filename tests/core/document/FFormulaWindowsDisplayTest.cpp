// The formula list window and the formula editor as a person sees them, on a
// real X display: tabs, column headers, toolbar and buttons show their texts
// whole, the result of a formula stands uncut beside its SI value, and typing
// and clicks reach the editor and the module box. Pictures of both windows
// are left in the build's test-artefacts folder.
#include "core/document/FEditFormula.h"
#include "core/document/FFormulaList.h"

#include "tests/TestWait.h"
#include "tests/XvfbDisplay.h"
#include "tests/core/document/CalculatorTestWindows.h"
#include "tests/core/document/FormulaWindowsFixture.h"

#include <QAbstractItemView>
#include <QDir>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QTabBar>
#include <QTableWidget>
#include <QTest>
#include <QToolBar>

#include <gtest/gtest.h>

// Kept apart from the names of the test sources compiled with it in one unit.
namespace FFormulaWindowsDisplayTest {

namespace {

QString Artefact(const QString& Name) {
    return QDir(XvfbDisplay::ArtefactFolder()).absoluteFilePath(Name);
}

// Column headers whose caption does not fit their column.
QStringList CutHeaders(const QTableWidget& Grid) {
    QStringList cut;
    const QHeaderView* header = Grid.horizontalHeader();
    const int margin = 2 * header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
    for (int c = 0; c < Grid.columnCount(); ++c) {
        if (Grid.isColumnHidden(c)) continue;
        const QString text = Grid.horizontalHeaderItem(c)->text();
        const int needed = header->fontMetrics().horizontalAdvance(text) + margin;
        if (needed > header->sectionSize(c))
            cut << QStringLiteral("%1 (%2 of %3)").arg(text).arg(header->sectionSize(c)).arg(needed);
        // Scrolled out of sight counts as cut as well.
        else if (header->sectionViewportPosition(c) + header->sectionSize(c) >
                 header->viewport()->width())
            cut << QStringLiteral("%1 (beyond the grid's edge)").arg(text);
    }
    return cut;
}

// Actions of the bars that are not shown whole on their bar (pushed into
// its extension menu, or beyond its edge).
QStringList HiddenActions(const QWidget& Window) {
    QStringList hidden;
    for (const QToolBar* bar : Window.findChildren<QToolBar*>()) {
        for (QAction* action : bar->actions()) {
            if (action->isSeparator()) continue;
            const QWidget* button = bar->widgetForAction(action);
            if (!button || !button->isVisible() || !bar->rect().contains(button->geometry()) ||
                !Window.rect().contains(QRect(bar->mapTo(&Window, button->geometry().topLeft()),
                                              button->size())))
                hidden << action->text();
        }
    }
    return hidden;
}

class FormulaWindowsOnDisplay : public FormulaWindows {};

TEST_F(FormulaWindowsOnDisplay, ListWindowShowsItsTabsHeadersAndButtonsWhole) {
    FLUVON_RUN_ON_X_DISPLAY();
    TFormFormulaList window;
    TFQFormula* kv = window.ListPublic()->Add(QStringLiteral("Kv aus Durchfluss"));
    kv->SetFormula(QStringLiteral("param('Flow') / sqrt(param('Diameter'))"));
    window.ListPublic()->Add(QStringLiteral("Zeta"))->SetFormula(QStringLiteral("2.5"));
    window.RefreshGrid();
    window.show();
    window.activateWindow();
    ASSERT_TRUE(TestWait::Exposed(&window));

    EXPECT_EQ(CutCaptions(window), QStringList());
    EXPECT_EQ(HiddenActions(window), QStringList());
    EXPECT_EQ(CutHeaders(*window.GridFormulas()), QStringList());
    QTabBar* tabs = window.TabControlMain();
    for (int i = 0; i < tabs->count(); ++i)
        EXPECT_LE(tabs->fontMetrics().horizontalAdvance(tabs->tabText(i)), tabs->tabRect(i).width())
            << tabs->tabText(i).toStdString();
    // The names stand whole in their column.
    QTableWidget* grid = window.GridFormulas();
    EXPECT_LE(grid->fontMetrics().horizontalAdvance(grid->item(0, 0)->text()),
              grid->columnWidth(0));
    EXPECT_TRUE(window.grab().save(Artefact(QStringLiteral("formula-list.png"))));
}

TEST_F(FormulaWindowsOnDisplay, TypingInTheEditorUpdatesTheResultShownUncut) {
    FLUVON_RUN_ON_X_DISPLAY();
    TFormulaPump pump;
    TFormEditFormula editor;
    editor.SetSCM(&pump.document);
    editor.show();
    editor.activateWindow();
    ASSERT_TRUE(TestWait::Active(&editor));

    editor.EditName()->setFocus();
    QTest::keyClicks(editor.EditName(), QStringLiteral("Umfang"));
    EXPECT_EQ(editor.EditName()->text(), QStringLiteral("Umfang"));
    editor.MemoFormula()->setFocus();
    QTest::keyClicks(editor.MemoFormula(), QStringLiteral("param('Diameter') * 3.14159"));
    // The hint list offered after "(" does not swallow the typing.
    EXPECT_EQ(editor.MemoFormula()->toPlainText(), QStringLiteral("param('Diameter') * 3.14159"));
    EXPECT_EQ(editor.LabelCalcResult()->text(),
              QStringLiteral("Ergebnis: 125.664 - mit SI-Einheiten: 0.125664"));
    EXPECT_TRUE(editor.HasChanged());
    EXPECT_EQ(editor.ParamList()->item(0, 1)->text(), QStringLiteral("40.0 mm"));
    EXPECT_EQ(CutCaptions(editor), QStringList());
    EXPECT_EQ(HiddenActions(editor), QStringList());
    EXPECT_EQ(CutHeaders(*editor.ParamList()), QStringList());
    EXPECT_TRUE(editor.grab().save(Artefact(QStringLiteral("formula-editor.png"))));

    // A click on a module in the open box checks it, and the box stays open.
    TFQCheckComboBox* box = editor.CheckComboBoxModules();
    box->showPopup();
    QAbstractItemView* list = box->view();
    ASSERT_TRUE(TestWait::Exposed(list->window()));
    const QRect entry = list->visualRect(list->model()->index(1, 0));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, entry.center());
    EXPECT_TRUE(box->Checked(1));
    EXPECT_FALSE(box->Checked(0));
    EXPECT_TRUE(list->isVisible());
    EXPECT_TRUE(list->window()->grab().save(Artefact(QStringLiteral("formula-editor-modules.png"))));
    box->hidePopup();
    EXPECT_EQ(box->CheckedText(), box->itemText(1));
}

} // namespace

} // namespace FFormulaWindowsDisplayTest
