// The grid of graphs: rows written into a table keep the selection on their
// graph, the delegate draws the cells' rich text with the image list and
// reports clicks on the print link; a picture of a grid with a template, a
// graph of the current and one of another calculation is written for a look
// at the layout (not compared, not committed).
#include "core/graphs/StdGraphGrid.h"

#include "base/declarations/SubProcs.h"
#include "base/forms/DMGui.h"
#include "core/document/QorBinaryStreamData.h"
#include "core/document/UFQFile.h"
#include "tests/TestWait.h"

#include <QApplication>
#include <QDir>
#include <QHeaderView>
#include <QImage>
#include <QScopeGuard>
#include <QTableWidget>
#include <QTest>

#include <gtest/gtest.h>

// Kept apart from the names of the test sources compiled with it in one unit.
namespace StdGraphGridTest {

namespace {

std::unique_ptr<TStdGraphSettings> Graph(const QString& Title, const QUuid& File = {}) {
    auto result = std::make_unique<TStdGraphSettings>();
    result->Title = Title;
    result->YParameter = QStringLiteral("Outlet");
    result->FileGUID = File;
    return result;
}

QStringList Keys(const QTableWidget& Grid) {
    QStringList keys;
    for (int row = 0; row < Grid.rowCount(); ++row)
        keys << Grid.item(row, TGraphGridSettings().ColGUID)->text();
    return keys;
}

} // namespace

TEST(StdGraphGridDelegate, MakesTheGridsTextQtRichText) {
    const QString gray = GraphicProc::ToQColor(GraphicProc::clGrayText).name();
    struct TCase {
        QString Text, Rich;
    };
    for (const TCase& c :
         {TCase{"Druck &&amp; Hub", "Druck &amp; Hub"}, TCase{"a &&&& b", "a && b"},
          TCase{"<font color=\"clGrayText\">x</font>", "<font color=\"" + gray + "\">x</font>"},
          TCase{"<font color=\"clBlue\">x</font><font color=\"clBlack\">",
                "<font color=\"#0000ff\">x</font><font color=\"#000000\">"},
          TCase{"<font color=\"#123456\">", "<font color=\"#123456\">"}})
        EXPECT_EQ(TStdGraphGridDelegate::RichText(c.Text), c.Rich) << c.Text.toStdString();
}

TEST(StdGraphGridDelegate, FindsThePrintLinkAndKeepsTheSelectionOnItsGraph) {
    const QUuid current = QUuid::createUuid();
    TStdGraphSettingsList list;
    TStdGraphSettings* a = list.Add(Graph(QStringLiteral("A"), current));
    TStdGraphSettings* b = list.Add(Graph(QStringLiteral("B"), current));
    TStdGraphSettings* c = list.Add(Graph(QStringLiteral("C"), current));
    TImageList images(16, 16);
    QImage strip(16 * 800, 16, QImage::Format_ARGB32);
    strip.fill(Qt::darkGreen);
    images.AddMasked(strip, SubProcs::cTransparentColor);
    QTableWidget grid(0, 3);
    auto* delegate = new TStdGraphGridDelegate(&images, &grid);
    grid.setItemDelegate(delegate);
    grid.setColumnWidth(0, 300);
    grid.resize(420, 300);
    const auto write = [&] {
        StdGraphGrid::WriteToGrid(&grid, list.GetGridRows(nullptr, current, false, tigAuto, 16));
    };
    write();
    ASSERT_EQ(Keys(grid),
              (QStringList{a->GUID.toString(), b->GUID.toString(), c->GUID.toString()}));
    EXPECT_TRUE(grid.isColumnHidden(2));
    EXPECT_GE(grid.rowHeight(0), 2 * QFontMetrics(grid.font()).height()) << "two lines";
    EXPECT_EQ(grid.item(1, 0)->background().color(), QColor(0xE0, 0xFF, 0xE0));

    // The current row stays with its graph, else goes to the one below, else above.
    grid.setCurrentCell(1, 0);
    a->Title = QStringLiteral("Z");
    write();
    EXPECT_EQ(grid.currentRow(), 0) << "B moved up";
    list.Remove(b);
    write();
    EXPECT_EQ(Keys(grid)[grid.currentRow()], c->GUID.toString()) << "the one below B";
    grid.setCurrentCell(1, 0); // Z, the last
    list.Remove(a);
    write();
    EXPECT_EQ(Keys(grid)[grid.currentRow()], c->GUID.toString()) << "the one above Z";

    // The print image is the link; the text beside it is none.
    const QString text = grid.item(0, 0)->text();
    EXPECT_EQ(delegate->AnchorAt(text, 300, QPoint(16 + 8, 8), grid.font()), "print")
        << text.toStdString();
    EXPECT_TRUE(delegate->AnchorAt(text, 300, QPoint(4, 8), grid.font()).isEmpty());
    EXPECT_TRUE(delegate->AnchorAt(text, 300, QPoint(200, 8), grid.font()).isEmpty());
    QList<std::pair<int, QString>> clicks;
    delegate->OnAnchorClick = [&clicks](int Row, const QString& Href) {
        clicks.append({Row, Href});
    };
    grid.show();
    ASSERT_TRUE(TestWait::Exposed(&grid));
    const QRect cell = grid.visualRect(grid.model()->index(0, 0));
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, cell.topLeft() + QPoint(16 + 8, 8));
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, cell.topLeft() + QPoint(200, 8));
    EXPECT_EQ(clicks, (QList<std::pair<int, QString>>{{0, QStringLiteral("print")}}));
}

TEST(StdGraphGridDelegate, PictureOfAGridWithATemplateAndTwoCalculationsGraphs) {
    TFQFileList* files = UFQFile::FQFileList();
    TFQFile* other = files->Add();
    const auto cleanup = qScopeGuard([&] { files->Delete(other, true); });
    other->AddStrAttr(
        other->ItemsTag()->AddTag(QStringLiteral("Identifier"), nullptr, false, false),
        QStringLiteral("DisplayText"), QStringLiteral("Ventil 2"));
    const QUuid current = QUuid::createUuid();
    TStdGraphSettingsList list;
    list.Add(Graph(QStringLiteral("Muster: Hub & Druck")))->Description =
        QStringLiteral("Vorlage fuer alle Ventile");
    TStdGraphSettings* own = list.Add(Graph(QStringLiteral("Austrittsdruck = f(Hub)"), current));
    own->Description = QStringLiteral("Zeile 1\nZeile 2");
    ASSERT_TRUE(own->SetIsOpen(true, {}));
    list.Add(Graph(QStringLiteral("Kv = f(Hub)"), other->GUID()))->WantPrint = false;

    TDataModuleGUI* gui = DMGui::DataModuleGUI();
    ASSERT_TRUE(gui);
    QTableWidget grid(0, 3);
    grid.setItemDelegate(new TStdGraphGridDelegate(&gui->ImageListTB16(), &grid));
    grid.horizontalHeader()->hide();
    grid.setColumnWidth(0, 320);
    grid.setColumnWidth(1, 24);
    grid.resize(380, 260);
    grid.show();
    ASSERT_TRUE(TestWait::Exposed(&grid));
    StdGraphGrid::WriteToGrid(
        &grid, list.GetGridRows(nullptr, current, true, tigYes, gui->ImageListTB16().Width()));
    ASSERT_EQ(grid.rowCount(), 4) << "the template hint, the template, two graphs";
    QApplication::processEvents();
    const QString folder = qEnvironmentVariableIsEmpty("FLUVON_ARTEFACT_DIR")
                               ? QDir::temp().filePath(QStringLiteral("fluvon-artefacts"))
                               : qEnvironmentVariable("FLUVON_ARTEFACT_DIR");
    ASSERT_TRUE(QDir().mkpath(folder));
    const QImage image = grid.grab().toImage();
    EXPECT_TRUE(image.save(QDir(folder).filePath(QStringLiteral("StdGraphGrid.png"))));
    EXPECT_GT(grid.rowHeight(2), grid.rowHeight(0)) << "the open graph has a note of two lines";
}

namespace {

// Counts the focus the grid loses and gets back.
class TFocusCounter : public QObject {
public:
    int Out = 0;
    int In = 0;

protected:
    bool eventFilter(QObject*, QEvent* Event) override {
        if (Event->type() == QEvent::FocusOut) ++Out;
        if (Event->type() == QEvent::FocusIn) ++In;
        return false;
    }
};

} // namespace

TEST(StdGraphGridDelegate, OnlyChangedRowsAreWrittenAndTheFocusComesBack) {
    const QUuid current = QUuid::createUuid();
    TStdGraphSettingsList list;
    TStdGraphSettings* a = list.Add(Graph(QStringLiteral("A"), current));
    list.Add(Graph(QStringLiteral("B"), current));
    QTableWidget grid(0, 3);
    grid.setColumnWidth(0, 300);
    const auto write = [&] {
        StdGraphGrid::WriteToGrid(&grid, list.GetGridRows(nullptr, current, false, tigAuto, 16));
    };
    write();
    grid.show();
    grid.activateWindow();
    grid.setFocus();
    ASSERT_TRUE(TestWait::Active(&grid));
    ASSERT_TRUE(grid.hasFocus());
    TFocusCounter focus;
    grid.installEventFilter(&focus);
    const QTableWidgetItem* first = grid.item(0, 0);
    const QTableWidgetItem* second = grid.item(1, 0);
    grid.setRowHeight(1, 77);

    // Nothing changed: nothing is written and the focus stays.
    write();
    EXPECT_EQ(grid.item(0, 0), first);
    EXPECT_EQ(grid.rowHeight(1), 77) << "an unchanged row keeps its height";
    EXPECT_EQ(focus.Out, 0);

    // A changed note rewrites its row only; the focus goes and comes back.
    a->SetDescription(QStringLiteral("Zeile 1\nZeile 2"));
    write();
    EXPECT_EQ(grid.item(0, 0), first) << "the cell stays, its text changes";
    EXPECT_TRUE(grid.item(0, 0)->text().contains(QStringLiteral("Zeile 2")));
    EXPECT_EQ(grid.item(1, 0), second);
    EXPECT_EQ(grid.rowHeight(1), 77);
    EXPECT_EQ(focus.Out, 1);
    EXPECT_EQ(focus.In, 1);
    EXPECT_TRUE(grid.hasFocus());

    // Fewer rows: the rest goes.
    list.Remove(a);
    write();
    ASSERT_EQ(grid.rowCount(), 1);
    EXPECT_TRUE(grid.item(0, 0)->text().contains(QStringLiteral(">B<br>")));
}

} // namespace StdGraphGridTest
