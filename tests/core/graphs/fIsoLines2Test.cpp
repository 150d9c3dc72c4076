// The iso-line list: one column of unique values in ascending order, shown
// in the display unit and returned in internal units, at most 100 of them.
#include "core/graphs/fIsoLines2.h"

#include "base/rtl/DBClient.h"
#include "base/units/CalcUnit.h"

#include <QAction>
#include <QPushButton>
#include <QTableView>

#include <gtest/gtest.h>

#include <limits>

// Kept apart from the names of the test sources compiled with it in one unit.
namespace fIsoLines2Test {

namespace {

// Marks the unused places of a tIsoLines array.
constexpr double cInf = std::numeric_limits<double>::infinity();

// Writes into the last row, which is the new-item row as long as the dialog offers one.
// QString::number keeps six significant digits, enough for the values used here.
void Type(TFormIsoLines& Dialog, double Value) {
    QAbstractItemModel* model = Dialog.Grid()->model();
    model->setData(model->index(model->rowCount() - 1, 0), QString::number(Value));
}

// Reads the values in the order of the dataset, so the result also shows how the dialog sorts. The
// cursor ends behind the last record.
std::vector<double> Rows(TFormIsoLines& Dialog) {
    std::vector<double> rows;
    TClientDataSet* data = Dialog.DataSet();
    for (data->First(); !data->Eof(); data->Next())
        rows.push_back(data->FieldByName(QStringLiteral("x"))->AsFloat());
    return rows;
}

// Puts the values at the front and leaves infinity in the rest. There must be no more values than
// the array has places.
tIsoLines Lines(std::initializer_list<double> Values) {
    tIsoLines lines;
    lines.fill(cInf);
    size_t i = 0;
    for (double v : Values)
        lines[i++] = v;
    return lines;
}

} // namespace

TEST(IsoLines, OneSortedColumnOfUniqueValues) {
    TFormIsoLines dialog;
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Iso-Linien"));
    EXPECT_TRUE(dialog.Grid()->isColumnHidden(1)) << "y follows x unseen";
    EXPECT_FALSE(dialog.FindAction(QStringLiteral("ActionFlipValues"))->isVisible());
    EXPECT_FALSE(dialog.FindAction(QStringLiteral("ActionUnits"))->isVisible());
    EXPECT_EQ(dialog.FindAction(QStringLiteral("ActionNew"))->text(),
              QStringLiteral("Neue Iso-Linie"));
    EXPECT_EQ(dialog.FindAction(QStringLiteral("ActionDeleteAll"))->toolTip(),
              QStringLiteral("Alle Iso-Linien loeschen"));
    dialog.SetTitle(QStringLiteral("Temperatur [C]"));
    EXPECT_EQ(dialog.GetTitle(), QStringLiteral("Temperatur [C]"));
    dialog.SetIsoLines(Lines({}));
    // Four entries, but 10 comes twice: three lines are left, and they appear sorted whatever the
    // order of typing.
    for (double value : {50.0, 10.0, 30.0, 10.0})
        Type(dialog, value);
    EXPECT_EQ(Rows(dialog), (std::vector<double>{10, 30, 50})) << "ascending, 10 once";
    dialog.ButtonOk()->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.NoOfIsoLines(), 3);
    EXPECT_EQ(dialog.IsoLines()[0], 10);
    EXPECT_EQ(dialog.IsoLines()[1], 30);
    EXPECT_EQ(dialog.IsoLines()[2], 50);
    // The places behind the last line are filled with infinity, not left as they were.
    for (size_t i = 3; i < 100; ++i)
        EXPECT_EQ(dialog.IsoLines()[i], cInf) << i;
}

TEST(IsoLines, ValuesAreShownInTheDisplayUnitAndReturnedInternally) {
    const int32_t kelvin = TCalcUnits(qTemperature).UnitNoByName(QStringLiteral("K"));
    ASSERT_GT(kelvin, 0);
    // The internal values of 0 K and 100 K, computed here so that the test need not assume which
    // unit is the internal one.
    const double internal0 = double(CalcUnit::GetBasicUnitValue(0, kelvin, qTemperature));
    const double internal100 = double(CalcUnit::GetBasicUnitValue(100, kelvin, qTemperature));
    TFormIsoLines dialog;
    dialog.SetQuantity(qTemperature);
    dialog.SetCalcUnitNo(kelvin);
    // The quantity, the unit and the count are set before the values. With a count of 2 the third
    // value, 1E9, is not taken over.
    dialog.SetNoOfIsoLines(2);
    // Handed over with the higher value first; the rows must come out as 0 and 100.
    dialog.SetIsoLines(Lines({internal100, internal0, 1E9}));
    const std::vector<double> rows = Rows(dialog);
    ASSERT_EQ(rows.size(), 2u) << "only the first NoOfIsoLines values";
    EXPECT_NEAR(rows[0], 0, 1E-9);
    EXPECT_NEAR(rows[1], 100, 1E-9);
    // Writes the table back without closing the dialog. The 1E9 handed in before must be gone,
    // with infinity in its place.
    dialog.ReturnMeasuredValues();
    EXPECT_NEAR(dialog.IsoLines()[0], internal0, 1E-9);
    EXPECT_NEAR(dialog.IsoLines()[1], internal100, 1E-9);
    EXPECT_EQ(dialog.IsoLines()[2], cInf);
}

TEST(IsoLines, AtMostAHundredLinesTheLowestKept) {
    TFormIsoLines dialog;
    std::vector<double> values;
    tIsoLines lines = Lines({});
    // Fills all places in descending order, from 1000 down to 10.
    for (int i = 0; i < 100; ++i)
        lines[size_t(i)] = 1000 - 10 * i;
    dialog.SetNoOfIsoLines(100);
    dialog.SetIsoLines(lines);
    ASSERT_EQ(dialog.DataSet()->RecordCount(), 100);
    QAction* add = dialog.FindAction(QStringLiteral("ActionNew"));
    EXPECT_FALSE(add->isEnabled()) << "no new line at 100";
    // 5 would be the lowest line of all and still is not taken: a full list does not push out
    // another value.
    Type(dialog, 5);
    EXPECT_EQ(dialog.DataSet()->RecordCount(), 100) << "the new-item row takes no 101st";
    // The first record is the lowest, 10. The 99 lines from 20 to 1000 remain, and adding is
    // possible again.
    dialog.DataSet()->First();
    dialog.DataSet()->Delete();
    EXPECT_TRUE(add->isEnabled());

    // Rows beyond the 100th (pasted, for example): the 100 lowest count.
    TClientDataSet* data = dialog.DataSet();
    for (double value : {1.5, 2.5}) {
        // Appending to the dataset directly goes past the limit of the grid. The y field is set to
        // the same value as x by hand.
        data->Append();
        data->FieldByName(QStringLiteral("x"))->SetAsFloat(value);
        data->FieldByName(QStringLiteral("y"))->SetAsFloat(value);
        data->Post();
    }
    ASSERT_EQ(data->RecordCount(), 101);
    // Of the 101 rows the highest, 1000, is left out. That gives 1.5, 2.5 and the 98 values from
    // 20 to 990, so the last place holds 990.
    dialog.ReturnMeasuredValues();
    EXPECT_EQ(dialog.NoOfIsoLines(), 100);
    EXPECT_EQ(dialog.IsoLines()[0], 1.5);
    EXPECT_EQ(dialog.IsoLines()[1], 2.5);
    EXPECT_EQ(dialog.IsoLines()[2], 20);
    EXPECT_EQ(dialog.IsoLines()[99], 990) << "the highest of the lowest hundred";
}

} // namespace fIsoLines2Test
