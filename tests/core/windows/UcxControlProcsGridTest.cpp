/*
 * Exports a small tree view through ExportGrid and reads the written file back for each format,
 * then tries the list, combo, tree list and tab helpers on widgets built in the test. The export
 * tests share the model, view and temporary directory of GridExport and choose the format by the
 * file name they pass. The tree moves and the tab search run from tables: the widget is brought to
 * a known start, one call is made and the result is compared, for trees as a text such as
 * A(A1,A2,A3) B C. Message boxes are answered by a hook, so none waits for input.
 */
#include "core/windows/UcxControlProcs.h"

#include "base/forms/YRKComCtrls.h"
#include "core/database/ExcelFile.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTreeView>
#include <QTreeWidget>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

// Kept apart from the names of the test sources compiled with it in one unit.
namespace UcxControlProcsGridTest {

namespace {

// Answers every message box and remembers its text.
struct TBoxTexts {
    // The hook captures this, so the object must stay where it is until its destructor has taken
    // the hook out.
    TBoxTexts() {
        YRKComCtrls::SetMessageDlgHook([this](YRKComCtrls::TMessageDlgContent& Content) {
            Texts << Content.Text;
            return mrOk;
        });
    }
    // Otherwise the hook would go on writing to the destroyed Texts. It is set to empty and not to
    // an earlier one, so the lifetimes of two such objects must not overlap.
    ~TBoxTexts() { YRKComCtrls::SetMessageDlgHook({}); }
    // In the order the boxes came up, so comparing the whole list also checks how many there were.
    QStringList Texts;
};

// A tree grid: two rows, the first with one child row, a hidden column.
class GridExport : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure here makes gtest skip the test body, which could do nothing without the
        // directory.
        ASSERT_TRUE(dir.isValid());
        model.setHorizontalHeaderLabels(
            {QStringLiteral("Name"), QStringLiteral("Wert"), QStringLiteral("Intern")});
        // The value goes in as a QVariant, so 2.5 and 7 stay numbers in the model while 20 °C is a
        // text. The x lands in the hidden column.
        auto row = [](const QString& Name, const QVariant& Value) {
            auto* name = new QStandardItem(Name);
            auto* value = new QStandardItem;
            value->setData(Value, Qt::DisplayRole);
            return QList<QStandardItem*>{name, value, new QStandardItem(QStringLiteral("x"))};
        };
        QList<QStandardItem*> first = row(QStringLiteral("p1 <Eintritt>"), 2.5);
        // Children hang on the item of column 0, the only column whose children a QTreeView shows.
        // The model owns the items once their row is appended.
        first[0]->appendRow(row(QStringLiteral("p1 & Kind"), 7));
        model.appendRow(first);
        model.appendRow(row(QStringLiteral("t1"), QStringLiteral("20 °C")));
        view.setModel(&model);
        // Column 2 is headed Intern; neither its header nor its x may turn up in an export.
        view.setColumnHidden(2, true);
        // Collapsed rows are written all the same.
        view.collapseAll();
    }
    QString Path(const QString& Name) const { return dir.filePath(Name); }
    // Decodes as UTF-8 and opens without text mode, so a wrong encoding or a CR LF line end would
    // show in a comparison. EXPECT is used because ASSERT needs a function returning void; a file
    // that does not open yields an empty text.
    static QString Read(const QString& Name) {
        QFile file(Name);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << Name.toStdString();
        return QString::fromUtf8(file.readAll());
    }

    // Members are destroyed from the last to the first: the view goes before its model, and the
    // directory with the written files goes last.
    QTemporaryDir dir;
    QStandardItemModel model;
    QTreeView view;
};

TEST_F(GridExport, HtmlForEveryCaseOfHtmAndHtml) {
    for (const char* name : {"a.htm", "b.HTM", "c.html", "d.HTML", "e.Html"}) {
        const QString path = Path(QLatin1String(name));
        EXPECT_EQ(UcxControlProcs::ExportGrid(path, view), path) << name;
        const QString html = Read(path);
        EXPECT_TRUE(html.contains(QStringLiteral("<table"))) << name;
        // The row ends right after Wert, so the hidden column leaves no header cell behind, not
        // even an empty one.
        EXPECT_TRUE(html.contains(QStringLiteral("<th>Name</th><th>Wert</th></tr>"))) << name;
        // Brackets and ampersands must be written as entities; left raw, Eintritt would be read as
        // a tag and vanish from the page.
        EXPECT_TRUE(html.contains(QStringLiteral("p1 &lt;Eintritt&gt;"))) << name;
        EXPECT_TRUE(html.contains(QStringLiteral("p1 &amp; Kind"))) << name;
        EXPECT_FALSE(html.contains(QStringLiteral("Intern"))) << name;
    }
}

TEST_F(GridExport, TextIsTabSeparatedWithEveryRow) {
    const QString path = Path(QStringLiteral("grid.txt"));
    EXPECT_EQ(UcxControlProcs::ExportGrid(path, view), path);
    // Comparing the whole file fixes the format: header line first, a tab between cells but none
    // at the end, a newline after the last row too, nothing escaped, and the child row straight
    // below its parent without indentation.
    EXPECT_EQ(Read(path), QStringLiteral("Name\tWert\n"
                                         "p1 <Eintritt>\t2.5\n"
                                         "p1 & Kind\t7\n"
                                         "t1\t20 °C\n"));
}

TEST_F(GridExport, XmlHoldsColumnsAndRows) {
    // The suffix in capitals checks that the case does not matter for XML either.
    const QString path = Path(QStringLiteral("grid.XML"));
    EXPECT_EQ(UcxControlProcs::ExportGrid(path, view), path);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QXmlStreamReader xml(&file);
    QStringList columns;
    QStringList cells;
    QStringList levels;
    // Only start tags are looked at. readElementText runs on to the end tag and raises an error on
    // a nested element, so column and cell may hold nothing but text.
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement) continue;
        // A row without the attribute adds an empty text, which keeps levels at one entry per row.
        if (xml.name() == QLatin1StringView("row"))
            levels << xml.attributes().value(QStringLiteral("level")).toString();
        else if (xml.name() == QLatin1StringView("column"))
            columns << xml.readElementText();
        else if (xml.name() == QLatin1StringView("cell"))
            cells << xml.readElementText();
    }
    // atEnd also turns true on a parse error, and the lists would then merely be too short, so the
    // error is asked for separately.
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString() << " line "
                                 << xml.lineNumber();
    EXPECT_EQ(columns, (QStringList{QStringLiteral("Name"), QStringLiteral("Wert")}));
    // Three rows of two cells in one flat list: parent, its child, then the next top row.
    EXPECT_EQ(cells, (QStringList{QStringLiteral("p1 <Eintritt>"), QStringLiteral("2.5"),
                                  QStringLiteral("p1 & Kind"), QStringLiteral("7"),
                                  QStringLiteral("t1"), QStringLiteral("20 °C")}));
    // The child row bears level 1, while the top rows read as empty.
    EXPECT_EQ(levels, (QStringList{QString(), QStringLiteral("1"), QString()}));
}

// Asking for .xls yields .xlsx. The caller must go on with the returned path, since no file exists
// under the name it asked for.
TEST_F(GridExport, XlsAskedWritesAnXlsxWorkbookThatReadsBack) {
    const QString asked = Path(QStringLiteral("grid.xls"));
    const QString written = UcxControlProcs::ExportGrid(asked, view);
    EXPECT_EQ(written, Path(QStringLiteral("grid.xlsx")));
    EXPECT_FALSE(QFile::exists(asked));
    // Cells are addressed from 1, row before column: row 1 is the header, row 3 the child row and
    // row 4 holds t1.
    const TExcelFile book(written);
    EXPECT_EQ(book.GetStringFromCell(1, 1), QStringLiteral("Name"));
    EXPECT_EQ(book.GetStringFromCell(1, 2), QStringLiteral("Wert"));
    EXPECT_EQ(book.GetStringFromCell(2, 1), QStringLiteral("p1 <Eintritt>"));
    // Read as a number, so the check does not depend on how the cell is formatted.
    EXPECT_DOUBLE_EQ(book.GetCellValue(2, 2).AsNumber(), 2.5);
    EXPECT_DOUBLE_EQ(book.GetCellValue(3, 2).AsNumber(), 7);
    EXPECT_EQ(book.GetStringFromCell(4, 2), QStringLiteral("20 °C"));
    // Column 3 would be the hidden Intern.
    EXPECT_EQ(book.GetStringFromCell(1, 3), QString());
}

TEST_F(GridExport, OtherExtensionsShowTheErrorAndWriteNothing) {
    for (const char* name : {"grid.csv", "grid.Csv", "grid"}) {
        // One recorder per name, so the list compared below holds the boxes of this call alone.
        TBoxTexts boxes;
        const QString path = Path(QLatin1String(name));
        // The empty path tells the caller that nothing was exported.
        EXPECT_EQ(UcxControlProcs::ExportGrid(path, view), QString()) << name;
        const QString suffix = QFileInfo(path).suffix();
        // suffix leaves out the dot and keeps the case: grid.Csv is reported as .Csv, while plain
        // grid gives an empty extension and so two blanks in a row in the message.
        const QString extension = suffix.isEmpty() ? QString() : u'.' + suffix;
        EXPECT_EQ(boxes.Texts,
                  QStringList{QStringLiteral("Die Dateiendung %1 wird nicht unterstuetzt.")
                                  .arg(extension)})
            << name;
        EXPECT_FALSE(QFile::exists(path)) << name;
    }
}

TEST_F(GridExport, AFileThatCannotBeWrittenRaises) {
    // The folder missing is never created, so the file cannot be opened for writing. Unlike an
    // unknown extension, which shows a box and returns an empty path, this raises, for the text
    // and the workbook alike.
    const QString path = Path(QStringLiteral("missing/grid.txt"));
    EXPECT_THROW(UcxControlProcs::ExportGrid(path, view), Exception);
    EXPECT_THROW(UcxControlProcs::ExportGrid(Path(QStringLiteral("missing/grid.xls")), view),
                 Exception);
}

// ---- Lists, tree lists and page controls ----

QStringList Texts(const QListWidget& List) {
    // Writes each entry as text=data, so one comparison covers text, user data and order. An entry
    // without data ends in the bare equals sign.
    QStringList texts;
    for (int i = 0; i < List.count(); ++i)
        texts << List.item(i)->text() + u'=' + List.item(i)->data(Qt::UserRole).toString();
    return texts;
}

TEST(ListBoxMoveSelected, KeepsTextsObjectsAndOrder) {
    QListWidget source;
    QListWidget target;
    source.setSelectionMode(QAbstractItemView::MultiSelection);
    for (const char* text : {"a", "b", "c", "d"}) {
        // Naming the list as parent appends the entry and makes the list its owner.
        auto* entry = new QListWidgetItem(QLatin1String(text), &source);
        entry->setData(Qt::UserRole, QStringLiteral("o") + QLatin1String(text));
    }
    new QListWidgetItem(QStringLiteral("t"), &target);
    // Two entries with a gap between them: b and d must go behind the t already in the target, in
    // their old order and with their data, while a and c close up.
    source.item(1)->setSelected(true);
    source.item(3)->setSelected(true);
    UcxControlProcs::ListBoxMoveSelected(source, target);
    EXPECT_EQ(Texts(source), (QStringList{QStringLiteral("a=oa"), QStringLiteral("c=oc")}));
    EXPECT_EQ(Texts(target), (QStringList{QStringLiteral("t="), QStringLiteral("b=ob"),
                                          QStringLiteral("d=od")}));
    // Nothing selected moves nothing.
    UcxControlProcs::ListBoxMoveSelected(source, target);
    EXPECT_EQ(source.count(), 2);
    EXPECT_EQ(target.count(), 3);
}

// Two ways to have no object: an empty combo without a current entry, and the entry b that carries
// no data. Both give null.
TEST(cxComboSelectedObj, TheObjectOfTheChosenEntryOrNone) {
    QComboBox combo;
    QObject object;
    EXPECT_EQ(UcxControlProcs::cxComboSelectedObj(combo), nullptr);
    combo.addItem(QStringLiteral("a"), QVariant::fromValue(&object));
    combo.addItem(QStringLiteral("b"));
    combo.setCurrentIndex(0);
    EXPECT_EQ(UcxControlProcs::cxComboSelectedObj(combo), &object);
    combo.setCurrentIndex(1);
    EXPECT_EQ(UcxControlProcs::cxComboSelectedObj(combo), nullptr);
}

// Tree "A(A1,A2,A3) B C" as text.
QString Shape(const QTreeWidget& Tree) {
    // A std::function, since the lambda calls itself for the children.
    std::function<QString(const QTreeWidgetItem*)> node = [&](const QTreeWidgetItem* Item) {
        QString text = Item->text(0);
        // A leaf gets no brackets, so a node that has lost its last child reads like one that
        // never had any.
        if (Item->childCount() == 0) return text;
        QStringList children;
        for (int i = 0; i < Item->childCount(); ++i)
            children << node(Item->child(i));
        return text + u'(' + children.join(u',') + u')';
    };
    QStringList top;
    for (int i = 0; i < Tree.topLevelItemCount(); ++i)
        top << node(Tree.topLevelItem(i));
    return top.join(u' ');
}

// Brings the tree to A(A1,A2,A3) B C, the start of each case. clear deletes the old items, so a
// node pointer taken before a Fill must not be used after it.
void Fill(QTreeWidget& Tree) {
    Tree.clear();
    auto* a = new QTreeWidgetItem(&Tree, {QStringLiteral("A")});
    for (const char* name : {"A1", "A2", "A3"})
        new QTreeWidgetItem(a, {QLatin1String(name)});
    new QTreeWidgetItem(&Tree, {QStringLiteral("B")});
    new QTreeWidgetItem(&Tree, {QStringLiteral("C")});
}

// Searches all levels for the exact text; value(0) gives null when nothing matches.
QTreeWidgetItem* Find(QTreeWidget& Tree, const char* Name) {
    return Tree.findItems(QLatin1String(Name), Qt::MatchExactly | Qt::MatchRecursive).value(0);
}

// MoveLeftcxTL has a third parameter, and a default value cannot be used through a function
// pointer. The wrapper gives it the signature that the table needs.
bool MoveLeft(QTreeWidget& Tree, QTreeWidgetItem* Node) {
    return UcxControlProcs::MoveLeftcxTL(Tree, Node);
}

TEST(TreeListMoves, MoveNodesAmongAndOutOfTheirSiblings) {
    using Move = bool (*)(QTreeWidget&, QTreeWidgetItem*);
    // A refused move returns false and must leave the shape as it was.
    struct TCase {
        const char* Name;
        Move Function;
        const char* Node;
        bool Moved;
        const char* Shape;
    };
    // Left puts the node right behind its former parent, so A2 lands between A and B; a top node
    // has nowhere to go. Right makes the node the last child of the sibling before it: B follows
    // A3 below A, and A3 goes below A2. A first sibling such as A1 has none before it and stays.
    const TCase cases[] = {
        {"up", &UcxControlProcs::MoveUpcxTL, "A2", true, "A(A2,A1,A3) B C"},
        {"up first", &UcxControlProcs::MoveUpcxTL, "A1", false, "A(A1,A2,A3) B C"},
        {"up top", &UcxControlProcs::MoveUpcxTL, "C", true, "A(A1,A2,A3) C B"},
        {"down", &UcxControlProcs::MoveDowncxTL, "A1", true, "A(A2,A1,A3) B C"},
        {"down to last", &UcxControlProcs::MoveDowncxTL, "A2", true, "A(A1,A3,A2) B C"},
        {"down last", &UcxControlProcs::MoveDowncxTL, "A3", false, "A(A1,A2,A3) B C"},
        {"down top", &UcxControlProcs::MoveDowncxTL, "A", true, "B A(A1,A2,A3) C"},
        {"left", &MoveLeft, "A2", true, "A(A1,A3) A2 B C"},
        {"left top", &MoveLeft, "B", false, "A(A1,A2,A3) B C"},
        {"right", &UcxControlProcs::MoveRightcxTL, "B", true, "A(A1,A2,A3,B) C"},
        {"right first", &UcxControlProcs::MoveRightcxTL, "A1", false, "A(A1,A2,A3) B C"},
        {"right child", &UcxControlProcs::MoveRightcxTL, "A3", true, "A(A1,A2(A3)) B C"},
    };
    QTreeWidget tree;
    for (const TCase& c : cases) {
        // Each case runs twice, with the node passed and with null, from a freshly filled tree
        // each time.
        Fill(tree);
        QTreeWidgetItem* node = Find(tree, c.Node);
        tree.setCurrentItem(node);
        EXPECT_EQ(c.Function(tree, node), c.Moved) << c.Name;
        EXPECT_EQ(Shape(tree), QLatin1String(c.Shape)) << c.Name;
        // Taking an item out of a tree can shift the current item, so the moved node has to be
        // current again, and as the same object.
        EXPECT_EQ(tree.currentItem(), node) << c.Name;
        // Without a node the focused one moves.
        Fill(tree);
        // Looked up again because Fill has deleted the earlier node.
        tree.setCurrentItem(Find(tree, c.Node));
        EXPECT_EQ(c.Function(tree, nullptr), c.Moved) << c.Name;
        EXPECT_EQ(Shape(tree), QLatin1String(c.Shape)) << c.Name;
    }
}

TEST(TreeListMoves, WithoutANodeAndNoneFocusedNothingMoves) {
    QTreeWidget tree;
    Fill(tree);
    // With neither an argument nor a current item there is nothing to act on: the queries and the
    // moves must return false instead of using a null item.
    tree.setCurrentItem(nullptr);
    ASSERT_EQ(tree.currentItem(), nullptr);
    EXPECT_FALSE(UcxControlProcs::CanMoveUpcxTL(tree));
    EXPECT_FALSE(UcxControlProcs::MoveUpcxTL(tree));
    EXPECT_FALSE(UcxControlProcs::CanMoveDowncxTL(tree));
    EXPECT_FALSE(UcxControlProcs::MoveDowncxTL(tree));
    EXPECT_FALSE(UcxControlProcs::CanMoveLeftcxTL(tree, nullptr, true));
    EXPECT_FALSE(UcxControlProcs::MoveLeftcxTL(tree, nullptr, true));
    EXPECT_FALSE(UcxControlProcs::CanMoveRightcxTL(tree));
    EXPECT_FALSE(UcxControlProcs::MoveRightcxTL(tree));
    EXPECT_FALSE(UcxControlProcs::DeletecxTL(tree));
    EXPECT_EQ(Shape(tree), QStringLiteral("A(A1,A2,A3) B C"));

    tree.setCurrentItem(Find(tree, "A2"));
    // Once a node is focused, the same call deletes it and its siblings close up.
    EXPECT_TRUE(UcxControlProcs::DeletecxTL(tree));
    EXPECT_EQ(Shape(tree), QStringLiteral("A(A1,A3) B C"));
}

TEST(FindVisiblecxTabSheet, ActivatesTheFirstVisiblePage) {
    // Visible holds one flag per page and so also sets the number of pages. Active is current when
    // the search starts, Expected when it ends.
    struct TCase {
        const char* Name;
        QList<bool> Visible;
        int Active;
        bool FromStart;
        int Expected;
    };
    // Without FromStart the search begins at the active page, so a visible one stays, and it goes
    // on past the end: with page 2 active but hidden it arrives at page 0. With FromStart it
    // begins at page 0 whichever page is active. If no page is visible, the current index stays.
    const TCase cases[] = {
        {"visible active stays", {true, true, true}, 1, false, 1},
        {"from start", {true, true, true}, 2, true, 0},
        {"next after hidden active", {true, false, true}, 1, false, 2},
        {"wraps round", {true, true, false}, 2, false, 0},
        {"from start skips hidden", {false, false, true}, 0, true, 2},
        {"all hidden", {false, false, false}, 1, false, 1},
        {"all hidden from start", {false, false, false}, 1, true, 1},
    };
    for (const TCase& c : cases) {
        QTabWidget pages;
        for (qsizetype i = 0; i < c.Visible.size(); ++i)
            pages.addTab(new QWidget, QString::number(i));
        pages.setCurrentIndex(c.Active);
        for (qsizetype i = 0; i < c.Visible.size(); ++i)
            pages.setTabVisible(static_cast<int>(i), c.Visible[i]);
        // Hiding the active tab may have moved the current page: start where the case says.
        pages.setCurrentIndex(c.Active);
        UcxControlProcs::FindVisiblecxTabSheet(pages, c.FromStart);
        EXPECT_EQ(pages.currentIndex(), c.Expected) << c.Name;
    }
}

} // namespace

} // namespace UcxControlProcsGridTest
