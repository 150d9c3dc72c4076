#include "SeriesEditorFixture.h"

#include "base/controls/DBGridModel.h"
#include "modules/controlvalves/fSoundValueTable.h"

#include <QAction>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>

namespace {

using SoundValueTable = SeriesDatabase;

QStringList Headers(const TDBGridModel& Model) {
    QStringList headers;
    for (int c = 0; c < Model.ColumnCount(); ++c)
        headers << Model.headerData(c, Qt::Horizontal).toString();
    return headers;
}

TEST_F(SoundValueTable, ShowsTheRowsOfOneSeriesAndStateByStandardAndRatio) {
    TFormSoundValueTable form;
    form.InitSoundValueTable(10, 1, false);
    const TDBGridModel& model = *form.Model();
    ASSERT_EQ(model.rowCount(), 2);
    EXPECT_EQ(Headers(model),
              (QStringList{"Norm", "xF", "dL(0%)", "dL(10%)", "dL(20%)", "dL(30%)", "dL(40%)",
                           "dL(50%)", "dL(60%)", "dL(70%)", "dL(80%)", "dL(90%)", "dL(100%)"}));
    // Ordered by standard, then x; the standard by its name.
    EXPECT_EQ(model.data(model.index(0, 0)).toString(), QStringLiteral("VDMA 24422 (1979)"));
    EXPECT_EQ(model.data(model.index(1, 0)).toString(), QStringLiteral("IEC 60534-8-4 (1994)"));
    EXPECT_EQ(form.CDSSLCClone()->Filter(), QStringLiteral("SeriesID=10 and  StateID=1"));
    EXPECT_EQ(form.CDSSLCClone()->IndexFieldNames(),
              QStringLiteral("SeriesID;StateID;SLCStandardID;x"));
    // "x" and "Norm" stay in the band on the left, the corrections beside it.
    EXPECT_FALSE(form.FixedGrid()->isColumnHidden(0));
    EXPECT_FALSE(form.FixedGrid()->isColumnHidden(1));
    EXPECT_TRUE(form.FixedGrid()->isColumnHidden(2));
    EXPECT_TRUE(form.Grid()->isColumnHidden(1));
    EXPECT_FALSE(form.Grid()->isColumnHidden(12));

    TFormSoundValueTable gas;
    gas.InitSoundValueTable(11, 2, false);
    EXPECT_EQ(gas.Model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("xG"));
    EXPECT_EQ(gas.Model()->data(gas.Model()->index(0, 0)).toString(),
              QStringLiteral("IEC 60534-8-3 (2000)"));
    EXPECT_EQ(gas.FOVSLCStandardName()->RecordCount(), 5);
    EXPECT_EQ(form.FOVSLCStandardName()->RecordCount(), 4);
}

TEST_F(SoundValueTable, ANewRowTakesTheNextFreeIdTheSeriesAndTheState) {
    TFormSoundValueTable form;
    form.InitSoundValueTable(20, 2, false);
    EXPECT_EQ(form.Model()->rowCount(), 0);
    EXPECT_FALSE(form.ActionDeleteRow()->isEnabled());
    form.ActionNewRow()->trigger();
    form.ActionNewRow()->trigger();
    EXPECT_EQ(form.Model()->rowCount(), 2);
    EXPECT_EQ(Column(DB->FOVSoundLevelSeries, "SLCID"), (QStringList{"1", "2", "7", "8", "9"}));
    EXPECT_EQ(Column(DB->FOVSoundLevelSeries, "SeriesID"),
              (QStringList{"10", "10", "11", "20", "20"}));
    EXPECT_EQ(Column(DB->FOVSoundLevelSeries, "StateID"), (QStringList{"1", "1", "2", "2", "2"}));
    // Deleting takes the current row only.
    ASSERT_TRUE(form.ActionDeleteRow()->isEnabled());
    form.Grid()->setCurrentIndex(form.Model()->index(0, 5));
    form.ActionDeleteRow()->trigger();
    EXPECT_EQ(Column(DB->FOVSoundLevelSeries, "SLCID").size(), 4);
    EXPECT_EQ(form.Model()->rowCount(), 1);
}

TEST_F(SoundValueTable, TypingReachesTheCellsAndTheStandardIsChosenByName) {
    TFormSoundValueTable form;
    form.InitSoundValueTable(10, 1, false);
    form.show();
    QTableView* grid = form.Grid();
    // dL(10%) of the first row.
    const QModelIndex cell = form.Model()->index(0, 3);
    grid->setFocus();
    grid->setCurrentIndex(cell);
    QTest::keyClick(grid, Qt::Key_2);
    auto* editor = grid->findChild<QLineEdit*>();
    ASSERT_NE(editor, nullptr);
    QTest::keyClicks(editor, QStringLiteral(",5"));
    QTest::keyClick(editor, Qt::Key_Return);
    // The delegate takes the text once the key is handled.
    QCoreApplication::processEvents();
    EXPECT_EQ(Column(DB->FOVSoundLevelSeries, "dL10"), (QStringList{"", "2.5", ""}));
    // The standard of the second row through its name.
    QTableView* fixed = form.FixedGrid();
    const QModelIndex norm = form.Model()->index(1, 0);
    fixed->setCurrentIndex(norm);
    fixed->edit(norm);
    auto* combo = fixed->findChild<QComboBox*>(QStringLiteral("ComboStandard"));
    ASSERT_NE(combo, nullptr);
    combo->setCurrentIndex(3);
    QTest::keyClick(combo, Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_EQ(Column(DB->FOVSoundLevelSeries, "SLCStandardID"), (QStringList{"4", "1", "3"}));
}

TEST_F(SoundValueTable, ReadOnlyShowsOnlyOkWhichClosesWithCancel) {
    TFormSoundValueTable form;
    form.InitSoundValueTable(10, 1, true);
    form.show();
    EXPECT_FALSE(form.ButtonCancel()->isVisible());
    EXPECT_FALSE(form.ActionNewRow()->isEnabled());
    EXPECT_FALSE(form.ActionDeleteRow()->isEnabled());
    EXPECT_TRUE(form.Model()->ReadOnly());
    EXPECT_FALSE(form.Model()->flags(form.Model()->index(0, 3)) & Qt::ItemIsEditable);
    form.NewRow();
    EXPECT_EQ(DB->FOVSoundLevelSeries->ChangeCount(), 0);
    form.ButtonOK()->click();
    EXPECT_EQ(form.result(), QDialog::Rejected);
}

TEST_F(SoundValueTable, AutoSizeFitsTheColumnsToTheGrid) {
    TFormSoundValueTable form;
    form.InitSoundValueTable(10, 1, false);
    EXPECT_FALSE(form.AutoSize());
    EXPECT_EQ(form.Grid()->horizontalHeader()->sectionResizeMode(5), QHeaderView::Interactive);
    form.SetAutoSize(true);
    EXPECT_EQ(form.Grid()->horizontalHeader()->sectionResizeMode(5), QHeaderView::Stretch);
}

} // namespace
