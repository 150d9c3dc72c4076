// The window as it is drawn: the row colours, the maker mode's protected
// series, and on a real X display the texts in full and the tree's search.
#include "tests/XvfbDisplay.h"
#include "tests/editors/valvedb/ValveDbEditorFixture.h"

#include "base/settings/RegistryStore.h"
#include "tests/TestWait.h"

#include <QApplication>
#include <QHeaderView>
#include <QImage>
#include <QScreen>
#include <QTest>

#include <grp.h>
#include <unistd.h>

// Kept apart from the names of the test sources compiled with it in one unit.
namespace fValveDbEditorViewTest {

namespace {

// The colour in the middle of a cell, left of any text.
QColor CellColour(QTableView* View, int Row, int Column) {
    // visualRect answers in viewport coordinates, so the viewport is grabbed and not the whole
    // view; otherwise the headers would shift the sample point. The pixel lies two in from the
    // right edge at half height. The cell has to be laid out and within the viewport, which is why
    // the tests size and show the form before they ask for a colour.
    const QRect r = View->visualRect(View->model()->index(Row, Column));
    const QImage image = View->viewport()->grab().toImage();
    return image.pixelColor(r.right() - 2, r.center().y());
}

// Compares the whole display text, so "4" does not match a longer number that begins with it, and
// takes the first match. A missing text gives -1.
int RowOf(QTableView* View, int Column, const QString& Text) {
    for (int r = 0; r < View->model()->rowCount(); ++r)
        if (View->model()->index(r, Column).data().toString() == Text) return r;
    return -1;
}

// Decides through the registry who may enter maker mode. True stores the name of the process's own
// effective group; false, or a group id without a name, stores a made-up name that the process
// should not belong to.
void GrantMakerMode(bool Grant) {
    TRegistry registry(BasicDecl::cRootKeyMachine);
    // A failed ASSERT leaves this helper only. The calling test goes on, and would then run with
    // whatever group name was stored before.
    ASSERT_TRUE(
        registry.OpenKey(u'\\' + BasicDecl::rsProgramKey.Text() + QStringLiteral("General"), true));
    const group* g = ::getgrgid(::getegid());
    registry.WriteString(QStringLiteral("MakerGroup"),
                         Grant && g ? QString::fromLocal8Bit(g->gr_name)
                                    : QStringLiteral("fluvon-keine-gruppe-4711"));
}

} // namespace

// The three rows are found by their KVS text (10 entered by the user, 16 implausible, 4 ordinary),
// while the colour is sampled in the DNText column of the same row.
TEST_F(ValveDbEditorTest, UserAndImplausibleValvesAreDrawnInTheirColours) {
    Open();
    Form->resize(1200, 700);
    Form->show();
    ClickTree(QStringLiteral("Alpha Armaturen"), QStringLiteral("Globe A"));
    QTableView* g = Form->cxGrid1DBTableView1;
    const int dn = ColumnIndex(g, QStringLiteral("DNText"));
    const int kvs = ColumnIndex(g, QStringLiteral("KVS"));
    const int user = RowOf(g, kvs, QStringLiteral("10"));
    const int invalid = RowOf(g, kvs, QStringLiteral("16"));
    const int plain = RowOf(g, kvs, QStringLiteral("4"));
    // A row of -1 would give an invalid index with an empty rectangle, so the test stops here
    // before it samples pixels for it.
    ASSERT_GE(user, 0);
    ASSERT_GE(invalid, 0);
    ASSERT_GE(plain, 0);
    // A selected row has a different fill, as the check after selectRow shows. Selection and
    // current index are both dropped, so that the pale row colours can be compared.
    g->clearSelection();
    g->selectionModel()->clearCurrentIndex();
    EXPECT_EQ(CellColour(g, user, dn), QColor(226, 239, 218));
    EXPECT_EQ(CellColour(g, invalid, dn), QColor(255, 223, 175));
    EXPECT_NE(CellColour(g, plain, dn), QColor(226, 239, 218));
    EXPECT_NE(CellColour(g, plain, dn), QColor(255, 223, 175));
    g->selectRow(user);
    // The same cell as before, now selected: the pale green gives way to the strong one.
    EXPECT_EQ(CellColour(g, user, dn), QColor(112, 173, 71));
    // The text of a selected user row is white.
    const QRect r = g->visualRect(g->model()->index(user, dn));
    const QImage image = g->viewport()->grab().toImage();
    // One bright pixel is enough to prove white text. Lightness is the mean of the largest and
    // smallest colour part, so the selected fill (112, 173, 71) gives about 122 and even the pale
    // fill (226, 239, 218) only about 228. Neither passes the limit of 230 by itself.
    bool white = false;
    for (int x = r.left(); x < r.right() && !white; ++x)
        for (int y = r.top(); y < r.bottom() && !white; ++y)
            white = image.pixelColor(x, y).lightness() > 230;
    EXPECT_TRUE(white);
}

// Follows one protected series, "Geheim P", through maker mode: it appears in the tree and the
// grid when the mode is on, has its own colours there, and leaves the tree when the mode is off.
TEST_F(ValveDbEditorTest, MakerModeShowsProtectedSeriesInOrange) {
    GrantMakerMode(true);
    Open();
    Form->resize(1200, 700);
    Form->show();
    Form->SetParKelvo(true);
    // Asks the form whether it accepted the mode. If it had refused, the protected row would be
    // missing and the checks below would say nothing about colours.
    ASSERT_TRUE(Form->ParKelvo());
    EXPECT_TRUE(TreeRows().contains(QStringLiteral("Beta/Geheim P")));
    ClickTree(QStringLiteral("Beta"));
    QTableView* g = Form->cxGridDBTableView1;
    EXPECT_EQ(Column(g, QStringLiteral("SeriesName")),
              (QStringList{QStringLiteral("Geheim P"), QStringLiteral("Offen")}));
    const int name = ColumnIndex(g, QStringLiteral("SeriesName"));
    const int hidden = RowOf(g, name, QStringLiteral("Geheim P"));
    const int open = RowOf(g, name, QStringLiteral("Offen"));
    // Selecting the open series first leaves the protected row unselected, so its pale orange can
    // be read. Selecting the protected row afterwards shows the strong orange.
    g->selectRow(open);
    EXPECT_EQ(CellColour(g, hidden, name), QColor(252, 228, 214));
    g->selectRow(hidden);
    EXPECT_EQ(CellColour(g, hidden, name), QColor(237, 125, 49));
    EXPECT_NE(CellColour(g, open, name), QColor(252, 228, 214));
    // Back out of maker mode: hidden again.
    Form->SetParKelvo(false);
    EXPECT_FALSE(TreeRows().contains(QStringLiteral("Beta/Geheim P")));
    // Stores the refusing group name again, so that the key no longer grants the mode to whatever
    // reads it next.
    GrantMakerMode(false);
}

// Measures every text with the font of its own widget and compares it with the space it has, then
// drives the tree's search by keyboard. Both need real fonts and a window that can take the focus.
TEST_F(ValveDbEditorTest, OnDisplayNoTextIsCutAndTypingFindsASeries) {
    FLUVON_RUN_ON_X_DISPLAY();
    // The text widths compared below depend on the font, so it is fixed for the whole application
    // before the form opens.
    QApplication::setFont(QFont(QStringLiteral("DejaVu Sans"), 9));
    // However slow the machine, the typed letters make one search.
    QApplication::setKeyboardInputInterval(3600000);
    RememberLastSeries(QStringLiteral("Alpha Armaturen"), QStringLiteral("Globe A"));
    Open();
    Form->resize(1400, 800);
    Form->show();
    ASSERT_TRUE(TestWait::Exposed(Form.get()));
    // A child under a collapsed parent has an empty visual rectangle. Its name would then be
    // measured from the left edge without its indentation, so the tree is opened before the names
    // are checked.
    Form->cxDBTreeList1->expandAll();
    QApplication::processEvents();

    // Every shown column header and cell text fits its column.
    for (QTableView* g : {Form->cxGrid1DBTableView1, Form->cxGridDBTableView1}) {
        const int page = g == Form->cxGrid1DBTableView1 ? 0 : 1;
        // The second grid lists the series of a manufacturer, so a manufacturer has to be clicked
        // before its texts can be measured.
        if (page == 1) ClickTree(QStringLiteral("Alpha Armaturen"));
        Form->SetActivePage(page);
        QApplication::processEvents();
        const QFontMetrics fm(g->horizontalHeader()->font());
        for (int c = 0; c < g->model()->columnCount(); ++c) {
            // Hidden columns have a section size of 0 and would fail for any caption.
            if (g->isColumnHidden(c)) continue;
            const QString caption = g->model()->headerData(c, Qt::Horizontal).toString();
            EXPECT_GE(g->horizontalHeader()->sectionSize(c), fm.horizontalAdvance(caption))
                << caption.toStdString();
            const QFontMetrics cells(g->font());
            for (int r = 0; r < g->model()->rowCount(); ++r) {
                const QString text = g->model()->index(r, c).data().toString();
                EXPECT_GE(g->columnWidth(c), cells.horizontalAdvance(text)) << text.toStdString();
            }
        }
    }
    // The tree's names.
    const QFontMetrics tfm(Form->cxDBTreeList1->font());
    QStandardItemModel* m = Form->TreeModel;
    for (int r = 0; r < m->rowCount(); ++r) {
        // The rectangle's left edge already contains the indentation of the level, so left plus
        // text width is where the name ends. It must not pass the right edge of the viewport.
        const auto check = [&](const QModelIndex& i) {
            const QRect rect = Form->cxDBTreeList1->visualRect(i);
            EXPECT_LE(rect.left() + tfm.horizontalAdvance(i.data().toString()),
                      Form->cxDBTreeList1->viewport()->width())
                << i.data().toString().toStdString();
        };
        check(m->item(r)->index());
        // The tree has manufacturers at the top and their series one level below; these two levels
        // are walked.
        for (int c = 0; c < m->item(r)->rowCount(); ++c)
            check(m->item(r)->child(c)->index());
    }
    // The status panels hold their texts.
    for (TYRKdxStatusBar* bar : {Form->StatusBar, Form->StatusBarData}) {
        const QFontMetrics fm(bar->font());
        for (int p = 0; p < bar->PanelCount(); ++p) {
            const QString text = bar->Panels(p)->Text();
            if (text.isEmpty()) continue;
            EXPECT_GE(bar->PanelRect(p).width(), fm.horizontalAdvance(text)) << text.toStdString();
            // A panel can be wide enough for its text and still run out of the bar, so its right
            // edge is checked as well.
            EXPECT_LE(bar->PanelRect(p).right(), bar->width()) << text.toStdString();
        }
    }
    // The loop over the grids ended on page 1; the picture shall show the valves on page 0.
    Form->SetActivePage(0);
    QApplication::processEvents();
    Form->grab().save(XvfbDisplay::ArtefactFolder() + QStringLiteral("/ValveDbEditor.png"));

    // Typing a series name moves the tree there.
    Form->cxDBTreeList1->collapseAll();
    Form->cxDBTreeList1->setFocus();
    // The search starts on "Beta" with all branches closed, while "Rotary B" belongs to "Alpha
    // Armaturen". A hit therefore has to come from another, closed branch, which must open for it.
    Form->cxDBTreeList1->setCurrentIndex(TreeRow(QStringLiteral("Beta")));
    QTest::keyClicks(Form->cxDBTreeList1, QStringLiteral("Rota"));
    // The keys arrive one by one. Only because the input interval set above is an hour do they add
    // up to "Rota"; with a pause beyond the interval, a later letter would start a new search.
    EXPECT_EQ(Form->cxDBTreeList1->currentIndex().data().toString(), QStringLiteral("Rotary B"));
    EXPECT_TRUE(Form->cxDBTreeList1->isExpanded(TreeRow(QStringLiteral("Alpha Armaturen"))));
    // Once the focus rests the grids follow.
    QTRY_COMPARE_WITH_TIMEOUT(Form->cdsBaseClone->RecordCount(), 1, 60000);
    Form->grab().save(XvfbDisplay::ArtefactFolder() + QStringLiteral("/ValveDbEditorSearch.png"));
}

} // namespace fValveDbEditorViewTest
