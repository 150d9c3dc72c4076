// The window on a real X display: the unit-dependent headers and every
// header, cell, tree and status text uncut, and the arrow keys in the tree
// moving the grids along.
#include "tests/TestWait.h"
#include "tests/XvfbDisplay.h"
#include "tests/editors/rddb/RuptureDiscDbEditorFixture.h"

#include <QApplication>
#include <QHeaderView>
#include <QTest>

namespace {

// Measures each text with the font of the widget that draws it and compares that width in pixels
// with the room the text has. The grids are visited in the order of their pages, so the second
// page is the active one on return; a caller that goes on with the first grid must set page 0
// again.
void ExpectNothingCut(TFormDeviceDbExplorer& Form) {
    for (QTableView* g : {Form.cxGrid1DBTableView1, Form.cxGrid2DBTableView1}) {
        // The page of a grid is brought to the front and the pending events are run before its
        // widths are read, so that no size from before the layout is measured.
        Form.SetActivePage(g == Form.cxGrid1DBTableView1 ? 0 : 1);
        QApplication::processEvents();
        const QFontMetrics head(g->horizontalHeader()->font());
        const QFontMetrics cells(g->font());
        for (int c = 0; c < g->model()->columnCount(); ++c) {
            if (g->isColumnHidden(c)) continue;
            const QString caption = g->model()->headerData(c, Qt::Horizontal).toString();
            EXPECT_GE(g->horizontalHeader()->sectionSize(c), head.horizontalAdvance(caption))
                << caption.toStdString();
            for (int r = 0; r < g->model()->rowCount(); ++r) {
                const QString text = g->model()->index(r, c).data().toString();
                EXPECT_GE(g->columnWidth(c), cells.horizontalAdvance(text)) << text.toStdString();
            }
        }
    }
    const QFontMetrics tfm(Form.cxDBTreeList1->font());
    QStandardItemModel* m = Form.TreeModel;
    const auto check = [&](const QModelIndex& I) {
        const QRect rect = Form.cxDBTreeList1->visualRect(I);
        // The text starts at the left edge of its rectangle, which contains the indentation, so a
        // child has less room than its parent. A node at 40 pixels with a text of 100 needs a
        // viewport of at least 140.
        EXPECT_LE(rect.left() + tfm.horizontalAdvance(I.data().toString()),
                  Form.cxDBTreeList1->viewport()->width())
            << I.data().toString().toStdString();
    };
    for (int r = 0; r < m->rowCount(); ++r) {
        check(m->item(r)->index());
        // Two levels are walked, the makers and their series; a deeper level would go unmeasured.
        for (int c = 0; c < m->item(r)->rowCount(); ++c)
            check(m->item(r)->child(c)->index());
    }
    TYRKdxStatusBar* bar = Form.StatusBar1;
    const QFontMetrics fm(bar->font());
    for (int p = 0; p < bar->PanelCount(); ++p) {
        const QString text = bar->Panels(p)->Text();
        if (text.isEmpty()) continue;
        // Two conditions per panel: the text fits into the panel, and the panel itself ends within
        // the bar. A wide panel pushed over the right edge passes the first and fails the second.
        EXPECT_GE(bar->PanelRect(p).width(), fm.horizontalAdvance(text)) << text.toStdString();
        EXPECT_LE(bar->PanelRect(p).right(), bar->width()) << text.toStdString();
    }
}

} // namespace

TEST_F(RuptureDiscDbEditorTest, OnDisplayUnitHeadersUncutAndTheTreeKeysMoveTheGrids) {
    FLUVON_RUN_ON_X_DISPLAY();
    // Set before the window is built, so the measured widths do not hang on the default font of
    // the display.
    QApplication::setFont(QFont(QStringLiteral("DejaVu Sans"), 9));
    Open();
    Form->resize(1200, 700);
    Form->show();
    ASSERT_TRUE(TestWait::Exposed(Form.get()));
    // A child of a collapsed node has an empty rectangle starting at 0, and its check would leave
    // out the indentation.
    Form->cxDBTreeList1->expandAll();
    QTableView* g = Form->cxGrid1DBTableView1;

    // The ANSI series in inches, psi and °F, then the DIN one in mm, bar and °C.
    ClickTree(QStringLiteral("Acme"), QStringLiteral("B-ANSI"));
    QApplication::processEvents();
    EXPECT_EQ(Header(g, QStringLiteral("DNOrigValue")), QStringLiteral("d[in]"));
    EXPECT_EQ(Header(g, QStringLiteral("tMaxE")), QStringLiteral("tmax[°F]"));
    EXPECT_EQ(Header(g, QStringLiteral("pMinE")), QStringLiteral("pMin[psi]"));
    ExpectNothingCut(*Form);
    // The check before left the second page active; the picture is to show the first.
    Form->SetActivePage(0);
    QApplication::processEvents();
    Form->grab().save(XvfbDisplay::ArtefactFolder() +
                      QStringLiteral("/RuptureDiscDbEditor-psi.png"));

    ClickTree(QStringLiteral("Acme"), QStringLiteral("A-DIN"));
    QApplication::processEvents();
    EXPECT_EQ(Header(g, QStringLiteral("DNOrigValue")), QStringLiteral("d[mm]"));
    EXPECT_EQ(Header(g, QStringLiteral("pMaxE")), QStringLiteral("pMax[bar]"));
    ExpectNothingCut(*Form);
    Form->SetActivePage(0);
    QApplication::processEvents();
    Form->grab().save(XvfbDisplay::ArtefactFolder() + QStringLiteral("/RuptureDiscDbEditor.png"));

    // Down moves to the next series, the discs and the headers follow at
    // once; Up goes back, and once more to the maker's node.
    Form->cxDBTreeList1->setFocus();
    // The click above left A-DIN current. Down must lead from it to B-ANSI, and the first Up back
    // to this same number.
    const int before = Form->SeriesId();
    QTest::keyClick(Form->cxDBTreeList1, Qt::Key_Down);
    EXPECT_EQ(Form->cxDBTreeList1->currentIndex().data().toString(), QStringLiteral("B-ANSI"));
    EXPECT_NE(Form->SeriesId(), before);
    EXPECT_EQ(Header(g, QStringLiteral("tMaxE")), QStringLiteral("tmax[°F]"));
    // Two discs, the second without a maximum temperature: its empty cell is still a row, and the
    // status text counts both.
    EXPECT_EQ(Column(g, QStringLiteral("tMaxE")), (QStringList{"212", ""}));
    EXPECT_EQ(Status(1), QStringLiteral("Berstscheiben: 2"));
    QTest::keyClick(Form->cxDBTreeList1, Qt::Key_Up);
    EXPECT_EQ(Form->SeriesId(), before);
    EXPECT_EQ(Header(g, QStringLiteral("tMaxE")), QStringLiteral("tmax[°C]"));
    QTest::keyClick(Form->cxDBTreeList1, Qt::Key_Up);
    EXPECT_EQ(Form->cxDBTreeList1->currentIndex().data().toString(), QStringLiteral("Acme"));
    Form->close();
    Form.reset();
}
