// The import selection dialog over a caller's tree table: the ticks of
// manufacturers and series, the two commands, its texts and stripes, and on
// a real X display the names in full and the ticks by click and space key.
#include "tests/XvfbDisplay.h"
#include "tests/windows/WindowOnScreenChecks.h"

#include "base/rtl/DBClient.h"
#include "editors/shared/fDBImportDialog.h"
#include "tests/TestWait.h"

#include <QAbstractItemModel>
#include <QAction>
#include <QApplication>
#include <QHeaderView>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QTreeView>

#include <gtest/gtest.h>

#include <map>
#include <memory>

namespace {

// Drives the dialog against an in-memory table that the fixture owns, and judges the result from
// both sides: the records in the table and the items in the tree view. Each test first adds its
// rows, then binds a dialog to the table, and then changes ticks through the tree model, the
// commands or real input. The ticks are read back through a second cursor, so checking them leaves
// the table's current record alone. Tree items are found through their displayed name, which the
// helpers translate back to a key, so names in the test data have to be unique.
class ImportDialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Parent is text although SeriesID is an integer, so a series stores its maker's key as a
        // string such as "100". The fields have to be defined before CreateDataSet builds the
        // table from them.
        Tree.FieldDefs().Add(QStringLiteral("SeriesID"), ftInteger);
        Tree.FieldDefs().Add(QStringLiteral("SeriesName"), ftWideString, 100);
        Tree.FieldDefs().Add(QStringLiteral("Parent"), ftWideString, 20);
        Tree.FieldDefs().Add(QStringLiteral("Import"), ftBoolean);
        Tree.CreateDataSet();
    }
    // Leaves Import unset, so a new row starts with a null tick until a command or a click writes
    // it. An empty Parent makes the row a manufacturer at the top level.
    void Row(int Id, const QString& Name, const QString& Parent) {
        Tree.Append();
        Tree.FieldByName(QStringLiteral("SeriesID"))->SetAsInteger(Id);
        Tree.FieldByName(QStringLiteral("SeriesName"))->SetAsString(Name);
        Tree.FieldByName(QStringLiteral("Parent"))->SetAsString(Parent);
        Tree.Post();
    }
    // Maker A (100) with series 1 and 2, maker B (101) with series 3, maker
    // C (102) without series.
    void FillMakers() {
        // The series are added before the makers they refer to, so the tree has to resolve parents
        // that come later in the table.
        Row(1, QStringLiteral("Serie A1"), QStringLiteral("100"));
        Row(2, QStringLiteral("Serie A2"), QStringLiteral("100"));
        Row(3, QStringLiteral("Serie B1"), QStringLiteral("101"));
        Row(100, QStringLiteral("Hersteller A"), QString());
        Row(101, QStringLiteral("Hersteller B"), QString());
        Row(102, QStringLiteral("Hersteller C"), QString());
    }
    // The table must be set before SelectAll, which ticks its rows. Every test that starts here
    // therefore begins with all ticks on, and a test that needs null ticks has to build the dialog
    // itself.
    TFormDBImportDialog& Open() {
        Dialog = std::make_unique<TFormDBImportDialog>();
        Dialog->SetTreeCds(&Tree);
        Dialog->SelectAll();
        return *Dialog;
    }
    // "Import" of every row by key; null reads as not ticked.
    std::map<int, bool> Ticks() {
        std::map<int, bool> ticks;
        TClientDataSet reader;
        // The clone walks the same records with its own position. Looping over Tree itself would
        // leave it at the end and spoil the later check of its current record.
        reader.CloneCursor(&Tree, true);
        for (reader.First(); !reader.Eof(); reader.Next()) {
            TField* f = reader.FieldByName(QStringLiteral("Import"));
            ticks[reader.FieldByName(QStringLiteral("SeriesID"))->AsInteger()] =
                !f->IsNull() && f->AsBoolean();
        }
        return ticks;
    }
    // Searches two levels only, makers and their direct children, which is as deep as this data
    // goes. An unknown key gives an invalid index, which Tick checks for before using it.
    QModelIndex Index(int Key, int Column) const {
        QAbstractItemModel* m = Dialog->dxDBTreeList1->model();
        for (int r = 0; r < m->rowCount(); ++r) {
            const QModelIndex top = m->index(r, 0);
            if (KeyOf(top) == Key) return top.siblingAtColumn(Column);
            for (int c = 0; c < m->rowCount(top); ++c)
                if (KeyOf(m->index(c, 0, top)) == Key) return m->index(c, Column, top);
        }
        return {};
    }
    // Looks the displayed name up in the table, so it works only for names the tree shows in full.
    // A name that is not found gives -1. The const_cast is needed because this method is const
    // while CloneCursor is handed a non-const pointer.
    int KeyOf(const QModelIndex& I) const {
        const QString name = I.siblingAtColumn(0).data().toString();
        TClientDataSet reader;
        reader.CloneCursor(const_cast<TClientDataSet*>(&Tree), true);
        return reader.Locate(QStringLiteral("SeriesName"), name)
                   ? reader.FieldByName(QStringLiteral("SeriesID"))->AsInteger()
                   : -1;
    }
    // Clicks the check box of a row as the tree's check column takes it.
    void Tick(int Key, bool Checked) {
        // Column 1 holds the check box. The row is made current before the tick is written, as a
        // click would do, and the first test relies on that when it expects key 100 to be current
        // afterwards. A failed ASSERT leaves only this helper, not the calling test.
        const QModelIndex i = Index(Key, 1);
        ASSERT_TRUE(i.isValid()) << Key;
        Dialog->dxDBTreeList1->setCurrentIndex(i);
        ASSERT_TRUE(Dialog->dxDBTreeList1->model()->setData(
            i, Checked ? Qt::Checked : Qt::Unchecked, Qt::CheckStateRole));
    }

    // Declared before Dialog so that it is destroyed after it; the dialog was handed a pointer to
    // this table.
    TClientDataSet Tree;
    std::unique_ptr<TFormDBImportDialog> Dialog;
};

TEST_F(ImportDialogTest, AManufacturerTakesItsSeriesAlongAndStaysCurrent) {
    FillMakers();
    Open();
    const std::map<int, bool> all{{1, true},   {2, true},   {3, true},
                                  {100, true}, {101, true}, {102, true}};
    EXPECT_EQ(Ticks(), all);
    Tick(100, false);
    EXPECT_EQ(Ticks(),
              (std::map<int, bool>{
                  {1, false}, {2, false}, {3, true}, {100, false}, {101, true}, {102, true}}));
    // The manufacturer row stays the current one, in the table and in the tree.
    EXPECT_EQ(Tree.FieldByName(QStringLiteral("SeriesID"))->AsInteger(), 100);
    EXPECT_EQ(KeyOf(Dialog->dxDBTreeList1->currentIndex()), 100);
    // Reads the state from the tree model rather than the table, to prove that the change to a
    // series made through its maker also reaches the view.
    EXPECT_EQ(Index(1, 1).data(Qt::CheckStateRole).toInt(), Qt::Unchecked);
    Tick(100, true);
    EXPECT_EQ(Ticks(), all);
}

TEST_F(ImportDialogTest, ASeriesOrAManufacturerWithoutSeriesTogglesAlone) {
    FillMakers();
    Open();
    Tick(2, false);
    EXPECT_EQ(Ticks(),
              (std::map<int, bool>{
                  {1, true}, {2, false}, {3, true}, {100, true}, {101, true}, {102, true}}));
    // The manufacturer is not recomputed from its series.
    Tick(1, false);
    // Both series of maker A are now off, yet 100 stays ticked: ticks pass down from a maker but
    // not up to it.
    EXPECT_TRUE(Ticks()[100]);
    Tick(102, false);
    EXPECT_EQ(Ticks(),
              (std::map<int, bool>{
                  {1, false}, {2, false}, {3, true}, {100, true}, {101, true}, {102, false}}));
    // ToggleRow takes the key and inverts the stored tick, so 102 goes from off back to on.
    Dialog->ToggleRow(102);
    EXPECT_TRUE(Ticks()[102]);
}

TEST_F(ImportDialogTest, SelectNoneAndSelectAllReachEveryRow) {
    FillMakers();
    // A null tick reads as not ticked.
    Dialog = std::make_unique<TFormDBImportDialog>();
    // Open is bypassed here because its SelectAll would overwrite the null ticks this test starts
    // from.
    Dialog->SetTreeCds(&Tree);
    EXPECT_EQ(Index(100, 1).data(Qt::CheckStateRole).toInt(), Qt::Unchecked);
    Dialog->ActionSelectAll->trigger();
    for (const auto& [key, ticked] : Ticks())
        EXPECT_TRUE(ticked) << key;
    Dialog->ActionSelectNone->trigger();
    for (const auto& [key, ticked] : Ticks())
        EXPECT_FALSE(ticked) << key;
    // The command leaves the caller's table at its end instead of returning to the row that was
    // current before.
    EXPECT_TRUE(Tree.Eof());
    // Ok after "Keine auswaehlen": the dialog accepts with nothing ticked.
    QTimer::singleShot(0, Dialog.get(), [this] { Dialog->ButtonOk->click(); });
    // exec blocks in its own event loop, so the click has to be queued beforehand; the zero timer
    // fires once that loop runs.
    EXPECT_EQ(Dialog->exec(), QDialog::Accepted);
    for (const auto& [key, ticked] : Ticks())
        EXPECT_FALSE(ticked) << key;
    Dialog->ActionSelectAll->trigger();
    EXPECT_TRUE(Ticks()[100] && Ticks()[101] && Ticks()[102]);
    QTimer::singleShot(0, Dialog.get(), [this] { Dialog->ButtonCancel->click(); });
    EXPECT_EQ(Dialog->exec(), QDialog::Rejected);
}

TEST_F(ImportDialogTest, TextsColumnsAndStripes) {
    FillMakers();
    // The name has 41 characters and fits the table field of 100, but the tree is expected to show
    // only the first 30. It sorts before "Serie B1" although it was added last.
    Row(4, QStringLiteral("Eine Baureihe mit einem sehr langen Namen"), QStringLiteral("101"));
    Open();
    Dialog->SetImportCaption(QStringLiteral("Import"));
    EXPECT_EQ(Dialog->windowTitle(), QStringLiteral("Ventilbaureihen auswaehlen"));
    QAbstractItemModel* m = Dialog->dxDBTreeList1->model();
    EXPECT_EQ(m->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Baureihe"));
    EXPECT_EQ(m->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Import"));
    EXPECT_EQ(Dialog->ActionSelectAll->text(), QStringLiteral("Alle auswaehlen"));
    EXPECT_EQ(Dialog->ActionSelectAll->toolTip(), QStringLiteral("Alle Baureihen auswaehlen"));
    EXPECT_EQ(Dialog->ActionSelectNone->text(), QStringLiteral("Keine auswaehlen"));
    EXPECT_EQ(Dialog->ActionSelectNone->toolTip(), QStringLiteral("Keine Baureihe auswaehlen"));
    EXPECT_EQ(Dialog->ButtonOk->text(), QStringLiteral("OK"));
    EXPECT_TRUE(Dialog->ButtonOk->isDefault());
    EXPECT_EQ(Dialog->ButtonCancel->text(), QStringLiteral("Abbrechen"));
    EXPECT_EQ(Dialog->dxDBTreeList1->actions().size(), 2);
    // Makers at the top, names ascending, series below their maker.
    ASSERT_EQ(m->rowCount(), 3);
    EXPECT_EQ(m->index(0, 0).data().toString(), QStringLiteral("Hersteller A"));
    EXPECT_EQ(m->index(2, 0).data().toString(), QStringLiteral("Hersteller C"));
    const QModelIndex b = m->index(1, 0);
    ASSERT_EQ(m->rowCount(b), 2);
    EXPECT_EQ(m->index(0, 0, b).data().toString(),
              QStringLiteral("Eine Baureihe mit einem sehr l"));
    EXPECT_EQ(m->index(1, 0, b).data().toString(), QStringLiteral("Serie B1"));
    EXPECT_EQ(m->rowCount(m->index(2, 0)), 0);
    // The name is read-only; only the check column can be ticked.
    EXPECT_FALSE(m->flags(m->index(0, 0)) & Qt::ItemIsEditable);
    EXPECT_FALSE(m->flags(m->index(0, 0)) & Qt::ItemIsUserCheckable);
    EXPECT_TRUE(m->flags(m->index(0, 1)) & Qt::ItemIsUserCheckable);
    QTreeView* v = Dialog->dxDBTreeList1;
    EXPECT_TRUE(v->alternatingRowColors());
    EXPECT_EQ(v->palette().color(QPalette::Base), QColor(255, 255, 192));
    EXPECT_EQ(v->palette().color(QPalette::AlternateBase), QColor(255, 255, 232));
    EXPECT_GE(Dialog->minimumWidth(), 389);
    EXPECT_GE(Dialog->minimumHeight(), 381);
}

TEST_F(ImportDialogTest, OnDisplayLongNamesShowWholeAndClicksAndSpaceTick) {
    FLUVON_RUN_ON_X_DISPLAY();
    const QString maker = QStringLiteral("Armaturenwerk Nordhausen GmbHX");
    const QString series = QStringLiteral("Hochdruck-Regelventil Typ 30WW");
    // Thirty characters is the longest name the tree shows without cutting it, so these two are
    // the worst case for the column width. The size checks guard against an edit that shortens
    // them.
    ASSERT_EQ(maker.size(), 30);
    ASSERT_EQ(series.size(), 30);
    Row(1, series, QStringLiteral("100"));
    Row(2, QStringLiteral("Zweite Reihe"), QStringLiteral("100"));
    Row(100, maker, QString());
    Open();
    Dialog->SetImportCaption(QStringLiteral("Import"));
    Dialog->show();
    ASSERT_TRUE(TestWait::Exposed(Dialog.get()));
    QApplication::processEvents();
    QTreeView* v = Dialog->dxDBTreeList1;
    for (const QString& name : {maker, series}) {
        // MatchRecursive also searches below the makers, and given alone it compares the whole
        // text exactly.
        const QModelIndexList hits = v->model()->match(v->model()->index(0, 0), Qt::DisplayRole,
                                                       name, 1, Qt::MatchRecursive);
        ASSERT_EQ(hits.size(), 1) << name.toStdString();
        const QRect cell = v->visualRect(hits.first());
        const int text = v->fontMetrics().horizontalAdvance(name);
        EXPECT_GE(cell.width(), text + 6) << name.toStdString();
    }
    EXPECT_EQ(WindowOnScreenChecks::ClippedBy(Dialog->ButtonOk, Dialog.get()), QString());
    EXPECT_EQ(WindowOnScreenChecks::ClippedBy(Dialog->ButtonCancel, Dialog.get()), QString());
    for (QToolButton* b : Dialog->Toolbar->findChildren<QToolButton*>()) {
        // A QToolBar also owns an extension button that is normally hidden, so buttons without
        // visible text are left out.
        if (!b->isVisible() || b->text().isEmpty()) continue;
        EXPECT_GE(b->width(), b->fontMetrics().horizontalAdvance(b->text()))
            << b->text().toStdString();
    }
    // Odd rows light yellow, even rows the paler one.
    v->clearSelection();
    // Selection and current cell are cleared before the picture is taken, since their highlight
    // would cover the stripe colours.
    v->selectionModel()->clearCurrentIndex();
    QApplication::processEvents();
    const QImage picture = v->viewport()->grab().toImage();
    const auto stripe = [&](const QModelIndex& I) {
        const QRect r = v->visualRect(I);
        // Samples near the right edge of the name cell at mid height, past the end of the text, so
        // that the background is read and not a letter.
        return picture.pixelColor(r.right() - 2, r.center().y());
    };
    // The maker is the first visible row and takes the base colour, series 1 the alternate one,
    // and series 2 the base colour again.
    EXPECT_EQ(stripe(Index(1, 0)), QColor(255, 255, 232));
    EXPECT_EQ(stripe(Index(2, 0)), QColor(255, 255, 192));
    Dialog->grab().save(XvfbDisplay::ArtefactFolder() + QStringLiteral("/DBImportDialog.png"));

    // A click on the series' check box unticks that row alone.
    const QModelIndex check = Index(1, 1);
    const QStyleOptionViewItem option = [&] {
        QStyleOptionViewItem o;
        o.initFrom(v);
        o.rect = v->visualRect(check);
        // Without this feature flag the style reserves no place for a check box and the computed
        // rectangle would be useless for the click.
        o.features |= QStyleOptionViewItem::HasCheckIndicator;
        return o;
    }();
    const QRect box = v->style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, v);
    // Mouse events go to the viewport, whose coordinates visualRect uses, while the key presses
    // below go to the view itself.
    QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, box.center());
    QApplication::processEvents();
    EXPECT_EQ(Ticks(), (std::map<int, bool>{{1, false}, {2, true}, {100, true}}));
    // The space key on the maker row unticks it with its series.
    v->setFocus();
    // Column 0 has no check box of its own, so this shows that the space key acts on the whole
    // row.
    v->setCurrentIndex(Index(100, 0));
    QTest::keyClick(v, Qt::Key_Space);
    // Series 1 was already off and stays off, so the maker's new state is copied to its series
    // rather than each one being inverted. The second press likewise turns all three on.
    EXPECT_EQ(Ticks(), (std::map<int, bool>{{1, false}, {2, false}, {100, false}}));
    QTest::keyClick(v, Qt::Key_Space);
    EXPECT_EQ(Ticks(), (std::map<int, bool>{{1, true}, {2, true}, {100, true}}));
}

} // namespace
