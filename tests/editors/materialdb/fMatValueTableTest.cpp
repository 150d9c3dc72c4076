// The property tables of a material: filling the grid tables from stored rows
// and storing them back, the value table dialog with its units, copy buffer,
// clipboard and export.
#include "editors/shared/ValueTables.h"
#include "editors/MaterialDbEditor/fMatValueTable.h"

#include "base/forms/YRKComCtrls.h"
#include "base/rtl/DBClient.h"
#include "base/units/CalcUnit.h"
#include "tests/shared/ArtefactFile.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

namespace {

using namespace ValueTables;

// S is optional because a table can have no z: an empty S leaves field s null instead of 0, and
// Stored() then shows an empty third part, as in "16|1||100:5". Pairs land in t1/y1, t2/y2 and so
// on in the order given.
struct TStored {
    int Type;
    std::optional<double> S;
    std::vector<std::pair<double, double>> Pairs;
};

// Works on five data sets. Add() writes stored rows into Rows, Fill() spreads those of one type
// over CDS1 (a record per z) and CDS2 (the one x row), and the tests then edit these two or hand
// them to a dialog. StoreValueTable takes them back into Rows. The text helpers turn each side
// into strings that compare in one step.
class MatValueTableTest : public ::testing::Test {
protected:
    void SetUp() override {
        CreateValueRows(&Rows);
        CreateGridTables(&CDS1, &CDS2);
        // The copy buffer belongs to the fixture, not to a dialog, so what one dialog copies is
        // still there for the next one built on the same State.
        State.CDS1Copy = &Copy1;
        State.CDS2Copy = &Copy2;
        CreateGridTables(&Copy1, &Copy2);
        // The hook answers OK without opening a box, which would block the run, and keeps the text
        // for the test to compare. It captures this, so TearDown has to remove it before the
        // fixture is gone.
        YRKComCtrls::SetMessageDlgHook([this](YRKComCtrls::TMessageDlgContent& Content) {
            Messages << Content.Text;
            return TModalResult(mrOk);
        });
    }
    void TearDown() override { YRKComCtrls::SetMessageDlgHook(nullptr); }

    void Add(const TStored& Row, int MatNo = 7) {
        Rows.Append();
        Rows.FieldByName("MatNo")->SetAsInteger(MatNo);
        Rows.FieldByName("PropType")->SetAsInteger(Row.Type);
        // The number counts through the whole data set, not per material and type, so rows of
        // several types get numbers with gaps. AppendRenumbered has to replace them.
        Rows.FieldByName("MatValueTab")->SetAsInteger(Rows.RecordCount() + 1);
        if (Row.S) Rows.FieldByName("s")->SetAsFloat(*Row.S);
        for (std::size_t i = 0; i < Row.Pairs.size(); ++i) {
            Rows.FieldByName(QStringLiteral("t%1").arg(i + 1))->SetAsFloat(Row.Pairs[i].first);
            Rows.FieldByName(QStringLiteral("y%1").arg(i + 1))->SetAsFloat(Row.Pairs[i].second);
        }
        Rows.Post();
    }
    // Rm and Rp02 only matter when no rows of the type are stored: type 11 then takes Rm into its
    // first cell and type 12 takes Rp02. Left out, that cell stays empty.
    int Fill(int Type, std::optional<double> Rm = {}, std::optional<double> Rp02 = {}) {
        TFillTexts texts;
        texts.ZCaption = QStringLiteral("Wanddicke");
        return FillValueTable(&Rows, Type, &CDS1, &CDS2, texts, Rm, Rp02);
    }
    // The x row as text: "20 100 150".
    QString XRow() {
        // Null columns are skipped, not marked, so the text tells the values and their order but
        // not whether there is a gap between them.
        CDS2.First();
        QStringList xs;
        for (int i = 1; i <= cMaxColumns; ++i)
            if (!CDS2.FieldByName(QStringLiteral("x%1").arg(i))->IsNull())
                xs << CDS2.FieldByName(QStringLiteral("x%1").arg(i))->AsString();
        return xs.join(u' ');
    }
    // Each value row as "z|direction|y1 y2 ..." with "-" for an empty cell.
    QStringList ValueRows() {
        QStringList rows;
        for (CDS1.First(); !CDS1.Eof(); CDS1.Next()) {
            QStringList ys;
            int last = 0;
            // Finds the last filled column first, so the trailing empty cells are cut off while a
            // gap in the middle stays visible. With y1, y2 and y4 filled, last is 4 and the row
            // reads "500 480 - 450".
            for (int i = 1; i <= cMaxColumns; ++i)
                if (!CDS1.FieldByName(QStringLiteral("y%1").arg(i))->IsNull()) last = i;
            for (int i = 1; i <= last; ++i) {
                TField* y = CDS1.FieldByName(QStringLiteral("y%1").arg(i));
                ys << (y->IsNull() ? QStringLiteral("-") : y->AsString());
            }
            rows << CDS1.FieldByName("zValue")->AsString() + u'|' +
                        CDS1.FieldByName("Direction")->AsString() + u'|' + ys.join(u' ');
        }
        return rows;
    }
    // Each stored row as "type|number|s|t1:y1 t2:y2".
    QStringList Stored() {
        QStringList rows;
        TClientDataSet c;
        // A clone has its own cursor and index, so sorting and walking here leaves the position
        // and order of Rows as the test had them.
        c.CloneCursor(&Rows, true);
        c.SetIndexFieldNames("MatNo;PropType;MatValueTab");
        for (c.First(); !c.Eof(); c.Next()) {
            QStringList pairs;
            // The t field decides whether a pair is listed; pairs are shown in field order, which
            // is how the tests see that the columns were stored sorted.
            for (int i = 1; i <= cMaxColumns; ++i)
                if (!c.FieldByName(QStringLiteral("t%1").arg(i))->IsNull())
                    pairs << c.FieldByName(QStringLiteral("t%1").arg(i))->AsString() + u':' +
                                 c.FieldByName(QStringLiteral("y%1").arg(i))->AsString();
            rows << QStringLiteral("%1|%2|%3|%4")
                        .arg(c.FieldByName("PropType")->AsString(),
                             c.FieldByName("MatValueTab")->AsString(),
                             c.FieldByName("s")->AsString(), pairs.join(u' '));
        }
        return rows;
    }
    // Overwrites only as many columns as are given, and the ones behind keep their values. An
    // empty optional writes a null, so a preset value has to be cleared by naming its column.
    void SetX(const std::vector<std::optional<double>>& Xs) {
        CDS2.First();
        CDS2.Edit();
        for (std::size_t i = 0; i < Xs.size(); ++i)
            CDS2.FieldByName(QStringLiteral("x%1").arg(i + 1))
                ->SetValue(Xs[i] ? QVariant(*Xs[i]) : QVariant());
        CDS2.Post();
    }
    // Without Z the field zValue stays null, which is different from 0: a type 11 row without z is
    // dropped on storing, one with 0 is kept.
    void AddValueRow(std::optional<double> Z, const std::vector<std::optional<double>>& Ys) {
        CDS1.Append();
        if (Z) CDS1.FieldByName("zValue")->SetAsFloat(*Z);
        for (std::size_t i = 0; i < Ys.size(); ++i)
            CDS1.FieldByName(QStringLiteral("y%1").arg(i + 1))
                ->SetValue(Ys[i] ? QVariant(*Ys[i]) : QVariant());
        CDS1.Post();
    }
    double X1() {
        CDS2.First();
        return CDS2.FieldByName("x1")->AsFloat();
    }

    // Rows holds the stored form, CDS1 the value rows and CDS2 the x row; Copy1 and Copy2 mirror
    // CDS1 and CDS2 as the copy buffer.
    TClientDataSet Rows, CDS1, CDS2, Copy1, Copy2;
    TMatTableState State;
    QStringList Messages;
};

TEST_F(MatValueTableTest, FillingGathersNearXValuesIntoOneColumnAndMakesARowPerZ) {
    Add({11, 0, {{20, 500}, {100.00005, 480}, {200, 450}}});
    // 20.00009 shares the column of 20 (the first value met); 100.0001 is a column of its own.
    Add({11, 5, {{20.00009, 490}, {100.00015, 470}}});
    // Two x values share a column when they are less than about 0.0001 apart. 20.00009 is 0.00009
    // from 20 and joins it; 100.00015 is 0.0001 from 100.00005 and gets its own column. With 200
    // that makes four, and a z without a value at a column leaves the cell empty.
    EXPECT_EQ(Fill(11), 4);
    EXPECT_EQ(XRow(), QStringLiteral("20 100.00005 100.00015 200"));
    EXPECT_EQ(ValueRows(), (QStringList{"0||500 480 - 450", "5||490 - 470"}));
    CDS2.First();
    EXPECT_EQ(CDS2.FieldByName("Caption")->AsString(), QStringLiteral("Wanddicke"));
}

// Filling type 13 also gathers type 14: the first becomes row 1, the second row 2, and both share
// the x row. The type 11 row is there to show that other types stay out; its x of 20 must not turn
// up beside 0 and 10.
TEST_F(MatValueTableTest, TheElongationTableShowsItsTwoDirections) {
    Add({13, {}, {{0, 25}, {10, 22}}});
    Add({14, {}, {{0, 20}}});
    Add({11, 0, {{20, 500}}});
    Fill(13);
    EXPECT_EQ(XRow(), QStringLiteral("0 10"));
    EXPECT_EQ(ValueRows(), (QStringList{"1|Laengsrichtung|25 22", "2|Querrichtung|20"}));
    // Without stored rows the two directions are there all the same.
    Rows.EmptyDataSet();
    Fill(13);
    EXPECT_EQ(ValueRows(), (QStringList{"1|Laengsrichtung|", "2|Querrichtung|"}));
}

// With no stored rows, the type decides the x values, whether the row starts with z 0 or with
// none, and whether a typed value enters the first cell. Types 15 and 18 start without z, the
// three temperature tables with 0.
TEST_F(MatValueTableTest, EmptyTablesArePreset) {
    const QString temperatures = QStringLiteral("20 100 150 200 250 300 350 400 450 500 550");
    struct TCase {
        int Type;
        QString X;
        QString Row;
    } cases[] = {
        {15, "10000 100000 200000 250000", "||"},
        {11, temperatures, "0||470"},
        {12, temperatures, "0||300"},
        {16, temperatures, "0||"},
        {18, "", "||"},
    };
    for (const TCase& c : cases) {
        // Both typed values are passed for every type, so a value in the wrong table would show:
        // 470 may appear only under 11 and 300 only under 12. The tables are reused as well, so
        // type 18 ends with an empty x row only if the temperatures of type 16 before it were
        // cleared.
        Fill(c.Type, 470.0, 300.0);
        EXPECT_EQ(XRow(), c.X) << c.Type;
        EXPECT_EQ(ValueRows(), QStringList{c.Row}) << c.Type;
    }
    // Without a typed value the first cell stays empty.
    Fill(11);
    EXPECT_EQ(ValueRows(), QStringList{"0||"});
}

// The result of FillValueTable is the number of different x values found, not the number of
// columns shown. Twenty values from 100 to 119 and one at 5 give 21, one more than fits.
TEST_F(MatValueTableTest, MoreThanTwentyXValuesAreCountedSoTheTableCanBeProtected) {
    std::vector<std::pair<double, double>> pairs;
    for (int i = 0; i < 20; ++i)
        pairs.emplace_back(100 + i, i);
    Add({18, {}, pairs});
    Add({18, {}, {{5, 99}}});
    EXPECT_EQ(Fill(18), 21);
    // The 20 smallest are shown.
    EXPECT_TRUE(XRow().startsWith(QStringLiteral("5 100 101")));
    // 119 is the largest of the 21 values and so the one that loses its column, although the 5
    // that pushed it out was stored last.
    EXPECT_FALSE(XRow().contains(QStringLiteral("119")));
}

// The x values are entered as 300, 20, 100 on purpose. Storing pairs every y with the x above it
// and then sorts, so the row 1, 2, 3 becomes 20:2 100:3 300:1. Rows are numbered by z: the one
// with z 0 gets number 1 although it was added after z 5.
TEST_F(MatValueTableTest, StoringSortsTheColumnsDropsIncompleteRowsAndRenumbers) {
    Add({12, 0, {{20, 300}}});
    Fill(11);
    // Type 11 has no stored rows here, so Fill has preset eleven temperatures. All eleven columns
    // are named: three get new values and eight are cleared, since a preset left over would still
    // be an x value for the fourth y below.
    SetX({300, 20, 100, std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt,
          std::nullopt, std::nullopt, std::nullopt});
    // The preset row with z 0 goes first, so that the only z 0 row is the one the test adds.
    CDS1.First();
    CDS1.Delete();
    AddValueRow(5, {1, 2, 3});
    AddValueRow(0, {30, std::nullopt, 10});
    AddValueRow(std::nullopt, {7, 7, 7}); // no z: dropped
    AddValueRow(9, {std::nullopt, std::nullopt, std::nullopt, 4}); // no pair: dropped
    // The result is true because two rows were stored. The type 12 row added at the start must
    // survive, as storing replaces only the rows of the type it is given.
    EXPECT_TRUE(StoreValueTable(&Rows, 11, 7, &CDS1, &CDS2));
    EXPECT_EQ(Stored(), (QStringList{"11|1|0|100:10 300:30", "11|2|5|20:2 100:3 300:1",
                                     "12|1|0|20:300"}));

    // Tables without z keep a row without one.
    Fill(16);
    SetX({20, 100});
    CDS1.First();
    CDS1.Edit();
    // The preset z of 0 is cleared to get a row without z. Type 16 keeps it with s null, where
    // type 11 dropped such a row.
    CDS1.FieldByName("zValue")->Clear();
    // Only y2 is filled, so the stored row starts with the pair of the second column: t1 is 100
    // and y1 is 5, with no gap left for x 20.
    CDS1.FieldByName("y2")->SetAsFloat(5);
    CDS1.Post();
    EXPECT_TRUE(StoreValueTable(&Rows, 16, 7, &CDS1, &CDS2));
    EXPECT_TRUE(Stored().contains(QStringLiteral("16|1||100:5"))) << Stored().join(u',').toStdString();
    EXPECT_TRUE(Stored().contains(QStringLiteral("16|1||100:5")));

    // Table 13 stores its two directions as types 13 and 14; an empty table stores nothing.
    Fill(13);
    SetX({0});
    CDS1.First();
    CDS1.Edit();
    CDS1.FieldByName("y1")->SetAsFloat(25);
    CDS1.Post();
    CDS1.Next();
    CDS1.Edit();
    CDS1.FieldByName("y1")->SetAsFloat(20);
    CDS1.Post();
    // One call for type 13 writes both types, and the numbering runs on across them: the second
    // direction is type 14 with number 2, not 1.
    EXPECT_TRUE(StoreValueTable(&Rows, 13, 7, &CDS1, &CDS2));
    EXPECT_TRUE(Stored().contains(QStringLiteral("13|1||0:25")));
    EXPECT_TRUE(Stored().contains(QStringLiteral("14|2||0:20")));
    Fill(18);
    EXPECT_FALSE(StoreValueTable(&Rows, 18, 7, &CDS1, &CDS2));
}

// The y values 1 to 4 serve as marks that show which source row ended up where. The order is
// material, type, then z, so mark 2 (z 0) comes before mark 1 (z 5), and the number starts again
// at 1 with every new material or type.
TEST_F(MatValueTableTest, WrittenRowsAreOrderedAndNumberedPerRecordAndType) {
    Add({11, 5, {{20, 1}}}, 8);
    Add({11, 0, {{20, 2}}}, 8);
    Add({12, 0, {{20, 3}}}, 8);
    Add({11, 0, {{20, 4}}}, 2);
    TClientDataSet target;
    CreateValueRows(&target);
    AppendRenumbered(&Rows, &target);
    QStringList got;
    for (target.First(); !target.Eof(); target.Next())
        got << QStringLiteral("%1/%2/%3/%4")
                   .arg(target.FieldByName("MatNo")->AsString(),
                        target.FieldByName("PropType")->AsString(),
                        target.FieldByName("MatValueTab")->AsString(),
                        target.FieldByName("y1")->AsString());
    EXPECT_EQ(got, (QStringList{"2/11/1/4", "8/11/1/2", "8/11/2/1", "8/12/1/3"}));
}

// The tables are converted in place when a unit is chosen and converted back on OK, while State
// carries the chosen temperature unit from one dialog to the next. The dialogs sit in blocks of
// their own so that one is gone before Fill loads the tables again.
TEST_F(MatValueTableTest, UnitsOpenInTheStoredOrRememberedUnitAndOKStoresUnitZero) {
    // The elastic modulus opens in its stored unit 3, the values unchanged.
    Add({19, {}, {{20, 210}}});
    Fill(19);
    {
        TFormMatValueTable dialog(State, &CDS1, &CDS2);
        // SetPT comes before InitMatValueTable, because the property decides which units the
        // dialog opens with and which unit boxes it shows.
        dialog.SetPT(19);
        dialog.InitMatValueTable();
        EXPECT_EQ(dialog.ShownUnit(TFormMatValueTable::axY), 3);
        EXPECT_EQ(dialog.ComboY->currentIndex(), 3);
        // Asks isVisibleTo, not isVisible, because the dialog is not shown here and isVisible
        // would be false for every child.
        EXPECT_FALSE(dialog.ComboZ->isVisibleTo(&dialog));
        CDS1.First();
        EXPECT_DOUBLE_EQ(CDS1.FieldByName("y1")->AsFloat(), 210);
        dialog.done(QDialog::Accepted);
        CDS1.First();
        EXPECT_DOUBLE_EQ(CDS1.FieldByName("y1")->AsFloat(), 210);
    }
    // Works out the expected number without the dialog: 20 is taken from unit 0 to the common
    // value and from there to unit 1.
    TCalcUnits temperature(qTemperature);
    ASSERT_GT(temperature.Count(), 1);
    temperature.SetCalcUnit(0);
    const Extended basic = temperature.ConvertToUnit(20);
    temperature.SetCalcUnit(1);
    const double shown = double(temperature.ConvertToBasic(basic));
    // If both units gave the same number, the checks below would pass even when the dialog
    // converted nothing.
    ASSERT_NE(shown, 20.0);

    Add({11, 0, {{20, 500}}});
    Fill(11);
    {
        TFormMatValueTable dialog(State, &CDS1, &CDS2);
        dialog.SetPT(11);
        dialog.InitMatValueTable();
        EXPECT_EQ(dialog.ShownUnit(TFormMatValueTable::axX), 0);
        dialog.ComboX->setCurrentIndex(1);
        EXPECT_NEAR(X1(), shown, 1e-9);
        dialog.done(QDialog::Accepted);
        // OK brings the x values back to unit 0 before they are stored, so x1 is 20 again although
        // the dialog showed unit 1.
        EXPECT_NEAR(X1(), 20, 1e-9);
    }
    EXPECT_EQ(State.TemperatureUnit, 1);
    // Cancel keeps the unit for the next table; the record editor stores nothing.
    Fill(11);
    {
        TFormMatValueTable dialog(State, &CDS1, &CDS2);
        dialog.SetPT(11);
        dialog.InitMatValueTable();
        EXPECT_EQ(dialog.ShownUnit(TFormMatValueTable::axX), 1);
        EXPECT_NEAR(X1(), shown, 1e-9);
        dialog.ComboX->setCurrentIndex(0);
        dialog.ComboX->setCurrentIndex(1);
        dialog.done(QDialog::Rejected);
    }
    EXPECT_EQ(State.TemperatureUnit, 1);
    Fill(16);
    TFormMatValueTable dialog(State, &CDS1, &CDS2);
    dialog.SetPT(16);
    dialog.InitMatValueTable();
    // Type 16 has temperatures too, so it opens in the unit that was picked while type 11 was
    // edited, and its preset 20 is shown converted.
    EXPECT_EQ(dialog.ShownUnit(TFormMatValueTable::axX), 1);
    EXPECT_NEAR(X1(), shown, 1e-9);
}

// Copying notes the property number in State.CopyPropNo, and a later dialog offers pasting only if
// its own number is the same. The buffer filled under 11 is therefore refused under 12 and offered
// again under 11.
TEST_F(MatValueTableTest, TheCopyBufferPastesOnlyIntoTheSameProperty) {
    Add({11, 0, {{20, 500}, {100, 480}}});
    Fill(11);
    {
        TFormMatValueTable dialog(State, &CDS1, &CDS2);
        dialog.SetPT(11);
        dialog.InitMatValueTable();
        EXPECT_FALSE(dialog.ActionPaste->isEnabled());
        dialog.ActionCopy->trigger();
        EXPECT_EQ(State.CopyPropNo, 11);
        EXPECT_TRUE(dialog.ActionPaste->isEnabled());
    }
    Fill(12);
    {
        TFormMatValueTable dialog(State, &CDS1, &CDS2);
        dialog.SetPT(12);
        dialog.InitMatValueTable();
        EXPECT_FALSE(dialog.ActionPaste->isEnabled());
    }
    // With the stored rows gone, Fill(11) presets eleven temperatures. Pasting has to replace all
    // of them, not only the first two, for the x row to read "20 100".
    Rows.EmptyDataSet();
    Fill(11);
    TFormMatValueTable dialog(State, &CDS1, &CDS2);
    dialog.SetPT(11);
    dialog.InitMatValueTable();
    ASSERT_TRUE(dialog.ActionPaste->isEnabled());
    dialog.ActionPaste->trigger();
    EXPECT_EQ(XRow(), QStringLiteral("20 100"));
    EXPECT_EQ(ValueRows(), QStringList{"0||500 480"});
}

// SetSaveOK(false) blocks what would change or store the table, but copying only reads it and
// stays enabled.
TEST_F(MatValueTableTest, AProtectedTableCanStillBeCopied) {
    Add({11, 0, {{20, 500}}});
    Fill(11);
    TFormMatValueTable dialog(State, &CDS1, &CDS2);
    dialog.SetPT(11);
    dialog.InitMatValueTable();
    dialog.SetSaveOK(false);
    EXPECT_FALSE(dialog.GridX->isEnabled());
    EXPECT_FALSE(dialog.GridY->isEnabled());
    EXPECT_FALSE(dialog.ButtonOk->isEnabled());
    for (QAction* a : {dialog.ActionInsert, dialog.ActionDelete, dialog.ActionPaste,
                       dialog.ActionPasteFromClipboard, dialog.ActionSaveAndClose})
        EXPECT_FALSE(a->isEnabled()) << a->objectName().toStdString();
    ASSERT_TRUE(dialog.ActionCopy->isEnabled());
    dialog.ActionCopy->trigger();
    EXPECT_EQ(State.CopyPropNo, 11);
    EXPECT_EQ(Copy1.RecordCount(), 1);
    EXPECT_EQ(Copy2.RecordCount(), 1);
    // OK cannot close a protected table.
    dialog.done(QDialog::Accepted);
    // 0 is what a dialog returns that was not accepted; QDialog::Accepted is 1. The call to done
    // must therefore have been turned away.
    EXPECT_EQ(dialog.result(), 0);
}

// GridText and PasteFromClipboard take true for the x row and false for the value rows. The x row
// is a single record that gets overwritten from the first line; value rows are added behind the
// existing ones.
TEST_F(MatValueTableTest, TheClipboardFillsTheXRowFromOneLineAndAppendsValueRows) {
    Add({11, 0, {{20, 500}}});
    Fill(11);
    TFormMatValueTable dialog(State, &CDS1, &CDS2);
    dialog.SetPT(11);
    dialog.InitMatValueTable();
    // The visible columns, empty ones included, without a header.
    EXPECT_EQ(dialog.GridText(true), QStringLiteral("Wanddicke\t20") + QString(19, u'\t'));
    EXPECT_EQ(dialog.GridText(false), QStringLiteral("0\t500") + QString(19, u'\t'));
    QApplication::clipboard()->setText(QStringLiteral("Wanddicke\t30\t40\nx\t1\t2\n"));
    dialog.PasteFromClipboard(true);
    EXPECT_EQ(CDS2.RecordCount(), 1);
    EXPECT_EQ(XRow(), QStringLiteral("30 40"));
    // A line without a stored cell adds no row.
    QApplication::clipboard()->setText(QStringLiteral("5\t10\t11\n\t\n7\t12\n"));
    dialog.PasteFromClipboard(false);
    EXPECT_EQ(ValueRows(), (QStringList{"0||500", "5||10 11", "7||12"}));
}

TEST_F(MatValueTableTest, TheExportChoosesItsWriterByExtension) {
    Add({11, 0, {{20, 500}}});
    Fill(11);
    TFormMatValueTable dialog(State, &CDS1, &CDS2);
    dialog.setWindowTitle(QStringLiteral("1.4571 - a\"b*c/d:e<f>g?h\\i|j; Zugfestigkeit"));
    dialog.SetPT(11);
    dialog.InitMatValueTable();
    // The nine characters that file names cannot hold on Windows each become an underscore, while
    // dots, blanks and the semicolon stay.
    EXPECT_EQ(dialog.ProposedFileName(), QStringLiteral("1.4571 - a_b_c_d_e_f_g_h_i_j; Zugfestigkeit"));
    QTemporaryDir dir;
    for (const char* name : {"t.htm", "t.txt", "t.xml"}) {
        const QString file = dir.filePath(QLatin1String(name));
        EXPECT_EQ(dialog.ExportTo(file), file);
        EXPECT_TRUE(QFileInfo(file).size() > 0) << name;
    }
    // The caller gets the name that was really written, which differs from the one asked for: .xls
    // is turned into .xlsx. An empty result, as for .csv below, means that nothing was written.
    EXPECT_EQ(dialog.ExportTo(dir.filePath("t.xls")), dir.filePath("t.xlsx"));
    EXPECT_TRUE(QFileInfo::exists(dir.filePath("t.xlsx")));
    EXPECT_TRUE(Messages.isEmpty());
    EXPECT_TRUE(dialog.ExportTo(dir.filePath("t.csv")).isEmpty());
    EXPECT_FALSE(QFileInfo::exists(dir.filePath("t.csv")));
    EXPECT_EQ(Messages, QStringList{"Die Dateiendung .csv wird nicht unterstuetzt."});
}

// Twenty pairs fill every column, the widest case for the layout: x runs from 20 to 970 in steps
// of 50 and y from 500 down to 481. Two z rows make sure that typing reaches the row that was
// meant.
TEST_F(MatValueTableTest, TheShownDialogKeepsLabelsAndUnitsWholeAndTypingReachesTheTable) {
    std::vector<std::pair<double, double>> pairs;
    for (int i = 0; i < 20; ++i)
        pairs.emplace_back(20 + 50 * i, 500 - i);
    Add({11, 0, pairs});
    Add({11, 12.5, pairs});
    Fill(11);
    TFormMatValueTable dialog(State, &CDS1, &CDS2);
    dialog.setWindowTitle(QStringLiteral("1.4571 - X6CrNiMoTi17-12-2; Zugfestigkeit"));
    dialog.Labelx->setText(QStringLiteral("Temperatur"));
    dialog.Labely->setText(QStringLiteral("Zugfestigkeit (s,T)"));
    dialog.SetPT(11);
    dialog.InitMatValueTable();
    dialog.show();
    // Column and label widths are only final once the layout events have run, so they are worked
    // off before anything is measured.
    QCoreApplication::processEvents();
    for (QLabel* label : {dialog.Labelx, dialog.Labely})
        EXPECT_GE(label->width(), label->fontMetrics().horizontalAdvance(label->text()))
            << label->text().toStdString();
    for (QComboBox* combo : {dialog.ComboX, dialog.ComboY, dialog.ComboZ}) {
        EXPECT_TRUE(combo->isVisible());
        EXPECT_GE(combo->width(), combo->fontMetrics().horizontalAdvance(combo->currentText()));
    }
    // Each value cell holds its value with two decimals.
    const int cell = dialog.GridY->fontMetrics().horizontalAdvance(QStringLiteral("1000,00"));
    // GridY has z and the direction in front of its values, so the twenty y columns are 2 to 21.
    // GridX has only the caption in front, which is why its column c is compared with column c + 1
    // of GridY below.
    for (int c = 2; c < 22; ++c)
        EXPECT_GE(dialog.GridY->columnWidth(c), cell);
    // The x row stands over the value rows, column by column.
    for (int c = 1; c < 21; ++c)
        EXPECT_EQ(dialog.GridX->columnViewportPosition(c), dialog.GridY->columnViewportPosition(c + 1));
    dialog.grab().save(ArtefactFile(QStringLiteral("FormMatValueTable.png")));

    // A value typed into a cell's editor reaches the value rows.
    const QModelIndex cellY = dialog.GridY->model()->index(1, 3);
    // The cell is row 1, column 3: the z 12.5 row and its second y, 500 - 1 = 499. The delegate is
    // driven directly, through the same three steps a view takes: create the editor, load it,
    // write it back.
    QAbstractItemDelegate* delegate = dialog.GridY->itemDelegateForIndex(cellY);
    std::unique_ptr<QWidget> editor(
        delegate->createEditor(dialog.GridY->viewport(), QStyleOptionViewItem(), cellY));
    auto* edit = qobject_cast<QLineEdit*>(editor.get());
    ASSERT_NE(edit, nullptr);
    delegate->setEditorData(edit, cellY);
    EXPECT_EQ(edit->text(), QStringLiteral("499"));
    edit->selectAll();
    QTest::keyClicks(edit, QStringLiteral("321"));
    delegate->setModelData(edit, dialog.GridY->model(), cellY);
    // The z 12.5 row is the last one, so this reads the record behind the edited cell and not the
    // equal value in the row of z 0.
    CDS1.Last();
    EXPECT_DOUBLE_EQ(CDS1.FieldByName("y2")->AsFloat(), 321);
    dialog.hide();
}

} // namespace
