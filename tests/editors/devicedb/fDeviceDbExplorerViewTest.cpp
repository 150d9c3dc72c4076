// The three windows on a real X display: no header, cell, tree or status
// text is cut, and the arrow keys in the tree move the grids along.
#include "tests/TestWait.h"
#include "tests/XvfbDisplay.h"
#include "tests/editors/devicedb/DeviceDbEditorFixture.h"

#include <QApplication>
#include <QHeaderView>
#include <QTest>

namespace {

void ExpectNothingCut(TFormDeviceDbExplorer& Form) {
    for (QTableView* g : {Form.cxGrid1DBTableView1, Form.cxGrid2DBTableView1}) {
        // Brings the grid's page to the front and lets pending layout events run, so that the
        // column widths read below are those of a grid on show.
        Form.SetActivePage(g == Form.cxGrid1DBTableView1 ? 0 : 1);
        QApplication::processEvents();
        const QFontMetrics head(g->horizontalHeader()->font());
        const QFontMetrics cells(g->font());
        for (int c = 0; c < g->model()->columnCount(); ++c) {
            // A hidden column has no width to compare, and its text would fail the check for
            // nothing.
            if (g->isColumnHidden(c)) continue;
            const QString caption = g->model()->headerData(c, Qt::Horizontal).toString();
            // Captions are measured in the header's font and cells in the grid's, since the two
            // may differ. A column must be as wide as its caption and its widest cell.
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
        // The left edge already includes the indentation of the level: a text of 90 pixels
        // starting at 40 needs a viewport of at least 130. The nodes must be expanded beforehand,
        // because a row that is not shown has no useful rectangle.
        EXPECT_LE(rect.left() + tfm.horizontalAdvance(I.data().toString()),
                  Form.cxDBTreeList1->viewport()->width())
            << I.data().toString().toStdString();
    };
    for (int r = 0; r < m->rowCount(); ++r) {
        check(m->item(r)->index());
        for (int c = 0; c < m->item(r)->rowCount(); ++c)
            check(m->item(r)->child(c)->index());
    }
    TYRKdxStatusBar* bar = Form.StatusBar1;
    const QFontMetrics fm(bar->font());
    for (int p = 0; p < bar->PanelCount(); ++p) {
        const QString text = bar->Panels(p)->Text();
        if (text.isEmpty()) continue;
        // A text can be cut in two ways: by a panel narrower than it, or by a panel that runs past
        // the right edge of the bar. Both are checked.
        EXPECT_GE(bar->PanelRect(p).width(), fm.horizontalAdvance(text)) << text.toStdString();
        EXPECT_LE(bar->PanelRect(p).right(), bar->width()) << text.toStdString();
    }
}

} // namespace

TEST_F(DeviceDbEditorTest, OnDisplayNoTextIsCutAndTheTreeKeysMoveTheGrids) {
    FLUVON_RUN_ON_X_DISPLAY();
    // Text widths depend on the font, so it is fixed before a window is created.
    QApplication::setFont(QFont(QStringLiteral("DejaVu Sans"), 9));
    // Picture names the screenshot and the trace. Series must be the maker's first two in tree
    // order, because the Down key is expected to lead from one to the other.
    struct TCase {
        const char* Picture;
        std::function<void()> OpenIt;
        QString Maker;
        QStringList Series;
    };
    const TCase cases[] = {
        {"ActValveDbEditor", [this] { Open<TFormAVValveExplorer>(); }, QStringLiteral("Alpha"),
         {QStringLiteral("A-Klappe"), QStringLiteral("B-Kugel")}},
        {"ElActuatorDbEditor", [this] { Open<TFormAVEActuatorExplorer>(); },
         QStringLiteral("Elektro"), {QStringLiteral("AM"), QStringLiteral("BM")}},
        {"ActuatorDbEditor", [this] { Open<TFormAVActuatorExplorer>(); }, QStringLiteral("Pneuma"),
         {QStringLiteral("Doppel"), QStringLiteral("Feder")}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Picture);
        c.OpenIt();
        Form->resize(1200, 700);
        Form->show();
        ASSERT_TRUE(TestWait::Exposed(Form.get()));
        // Both the text check and the key presses need the series rows on show.
        Form->cxDBTreeList1->expandAll();
        ClickTree(c.Maker, c.Series[0]);
        QApplication::processEvents();
        ExpectNothingCut(*Form);
        // The check above leaves the second page in front; the picture is taken of the first.
        Form->SetActivePage(0);
        QApplication::processEvents();
        Form->grab().save(XvfbDisplay::ArtefactFolder() + u'/' + QString::fromLatin1(c.Picture) +
                          QStringLiteral(".png"));

        // Down moves to the next series, the device grid follows at once;
        // Up goes back to the first.
        Form->cxDBTreeList1->setFocus();
        const int before = Form->SeriesId();
        QTest::keyClick(Form->cxDBTreeList1, Qt::Key_Down);
        EXPECT_EQ(Form->cxDBTreeList1->currentIndex().data().toString(), c.Series[1]);
        EXPECT_NE(Form->SeriesId(), before);
        // The key press must have moved the current record of the series grid as well as the tree,
        // without any event processing in between.
        EXPECT_EQ(Form->SeriesClone->FieldByName(QStringLiteral("SeriesName"))->AsString(),
                  c.Series[1]);
        const int devices = Form->DeviceClone->RecordCount();
        // The expected text is built from the rows now in the device grid: with 3 devices, the %d
        // in the member's text becomes 3. A status line left over from the previous series fails
        // if its count differs.
        EXPECT_EQ(Status(1), QString(Form->Member().DeviceCount)
                                 .replace(QStringLiteral("%d"), QString::number(devices)));
        QTest::keyClick(Form->cxDBTreeList1, Qt::Key_Up);
        EXPECT_EQ(Form->SeriesId(), before);
        // Up once more: the maker's node, its series on the grid.
        QTest::keyClick(Form->cxDBTreeList1, Qt::Key_Up);
        // The first series stands directly below its maker, so one more step up leaves the series
        // level.
        EXPECT_EQ(Form->cxDBTreeList1->currentIndex().data().toString(), c.Maker);
        Form->close();
        Form.reset();
    }
}
