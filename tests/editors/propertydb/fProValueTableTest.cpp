// The value table dialog of the substance property editor: the solution
// tables 1 to 6, their columns and units, the x-row clipboard commands and
// the melting-temperature table without z values.
#include "editors/PropertyDbEditor/fProValueTable.h"
#include "editors/shared/ValueTables.h"

#include "base/rtl/DBClient.h"
#include "base/units/CalcUnit.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QTableView>

#include <gtest/gtest.h>

namespace {

using namespace ValueTables;

// The fixture walks the path of the value table editor: Add writes property records into Rows,
// Fill spreads them over the two grid tables, and Dialog opens a form on those tables. CDS1 holds
// the curves, one record per z value with y1, y2 and so on. CDS2 holds the row of x values they
// share, in x1, x2 and so on. StoreValueTable takes the way back into Rows.
class ProValueTableTest : public ::testing::Test {
protected:
    void SetUp() override {
        CreateValueRows(&Rows);
        CreateGridTables(&CDS1, &CDS2);
        CreateGridTables(&Copy1, &Copy2);
        State.CDS1Copy = &Copy1;
        State.CDS2Copy = &Copy2;
    }
    // Writes one curve as a record of material 5. The pairs are (t, y) and fill t1/y1, t2/y2 in
    // their order. Without C the field s stays null, which is not the same as a concentration of
    // 0.
    void Add(int Type, std::optional<double> C, std::vector<std::pair<double, double>> Pairs) {
        Rows.Append();
        Rows.FieldByName("MatNo")->SetAsInteger(5);
        Rows.FieldByName("PropType")->SetAsInteger(Type);
        Rows.FieldByName("MatValueTab")->SetAsInteger(Rows.RecordCount() + 1);
        if (C) Rows.FieldByName("s")->SetAsFloat(*C);
        for (std::size_t i = 0; i < Pairs.size(); ++i) {
            Rows.FieldByName(QStringLiteral("t%1").arg(i + 1))->SetAsFloat(Pairs[i].first);
            Rows.FieldByName(QStringLiteral("y%1").arg(i + 1))->SetAsFloat(Pairs[i].second);
        }
        Rows.Post();
    }
    void Fill(int Type) {
        TFillTexts texts;
        texts.ZCaption = Type <= 5 ? QStringLiteral("Konzentration (%)") : QString();
        FillValueTable(&Rows, Type, &CDS1, &CDS2, texts, std::nullopt, std::nullopt);
    }
    // SetPT comes before InitProValueTable, so that the form is set up for the right table type.
    // The form works on the fixture's tables and State, so what it changes can be read there
    // afterwards.
    std::unique_ptr<TFormProValueTable> Dialog(int Type) {
        auto dialog = std::make_unique<TFormProValueTable>(State, &CDS1, &CDS2);
        dialog->SetPT(Type);
        dialog->InitProValueTable();
        return dialog;
    }

    TClientDataSet Rows, CDS1, CDS2, Copy1, Copy2;
    TProTableState State;
};

TEST_F(ProValueTableTest, TheColumnsAndUnitSelectorsFollowTheTable) {
    // Types 1, 3 and 5 have a concentration axis. Type 6 has none, so it loses the caption column,
    // the z column, the x unit selector and the insert command together.
    struct TCase {
        int Type;
        bool Caption, Z, XUnit;
    } cases[] = {{1, true, true, true}, {3, true, true, true}, {5, true, true, true},
                 {6, false, false, false}};
    for (const TCase& c : cases) {
        Fill(c.Type);
        auto dialog = Dialog(c.Type);
        EXPECT_EQ(!dialog->GridX->isColumnHidden(0), c.Caption) << c.Type;
        EXPECT_EQ(!dialog->GridY->isColumnHidden(1), c.Z) << c.Type;
        EXPECT_TRUE(dialog->GridY->isColumnHidden(0)) << c.Type;
        EXPECT_EQ(dialog->ComboX->isVisibleTo(dialog.get()), c.XUnit) << c.Type;
        EXPECT_TRUE(dialog->ComboY->isVisibleTo(dialog.get())) << c.Type;
        EXPECT_FALSE(dialog->ComboZ->isVisibleTo(dialog.get())) << c.Type;
        EXPECT_EQ(dialog->ActionInsert->isEnabled(), c.Z) << c.Type;
    }
}

TEST_F(ProValueTableTest, AMeltingTableWithoutRowsOpensEmptyAndStoresRowsWithoutZ) {
    Fill(6);
    EXPECT_EQ(CDS1.RecordCount(), 0);
    auto dialog = Dialog(6);
    EXPECT_FALSE(dialog->ActionInsert->isEnabled());
    // Its first row can only come from a paste.
    QApplication::clipboard()->setText(QStringLiteral("Konzentration\t10\t20\n"));
    // The flag chooses the target: true pastes into the x row, false into the curves. In both
    // texts the first cell belongs to the leading column, so 10 and 20 become x1 and x2. The
    // second text starts with a tab because a melting row has no z, and -5 and -12 become y1 and
    // y2.
    dialog->PasteFromClipboard(true);
    QApplication::clipboard()->setText(QStringLiteral("\t-5\t-12\n"));
    dialog->PasteFromClipboard(false);
    dialog->done(QDialog::Accepted);
    EXPECT_TRUE(StoreValueTable(&Rows, 6, 5, &CDS1, &CDS2));
    Rows.First();
    EXPECT_TRUE(Rows.FieldByName("s")->IsNull());
    EXPECT_DOUBLE_EQ(Rows.FieldByName("t2")->AsFloat(), 20);
    EXPECT_DOUBLE_EQ(Rows.FieldByName("y2")->AsFloat(), -12);
    // A density row without concentration is dropped.
    Fill(1);
    // The x value 20 and the y value 1000 are both there and only z is missing, so the false
    // result comes from the missing concentration alone.
    CDS2.Edit();
    CDS2.FieldByName("x1")->SetAsFloat(20);
    CDS2.Post();
    CDS1.Append();
    CDS1.FieldByName("y1")->SetAsFloat(1000);
    CDS1.Post();
    EXPECT_FALSE(StoreValueTable(&Rows, 1, 5, &CDS1, &CDS2));
}

TEST_F(ProValueTableTest, TheXRowHasClipboardCommandsOfItsOwn) {
    Add(1, 10, {{20, 1050}, {40, 1040}});
    Fill(1);
    auto dialog = Dialog(1);
    ASSERT_NE(dialog->ActionCopyToClipboard2, nullptr);
    dialog->GridX->setFocus();
    // The plain copy command takes the curve row even while GridX has the focus: z 10 first, then
    // the y values.
    dialog->ActionCopyToClipboard->trigger();
    EXPECT_TRUE(QApplication::clipboard()->text().startsWith(QStringLiteral("10\t1050\t1040")));
    dialog->ActionCopyToClipboard2->trigger();
    EXPECT_TRUE(QApplication::clipboard()->text().startsWith(
        QStringLiteral("Konzentration (%)\t20\t40")));
    // The cell "c" stands in the caption's place, so 25 lands in x1. The curve count of 1 shows
    // that the paste added no curve.
    QApplication::clipboard()->setText(QStringLiteral("c\t25\t45\n"));
    dialog->ActionPasteFromClipboard2->trigger();
    CDS2.First();
    EXPECT_DOUBLE_EQ(CDS2.FieldByName("x1")->AsFloat(), 25);
    EXPECT_EQ(CDS1.RecordCount(), 1);
}

TEST_F(ProValueTableTest, EachPropertyRemembersItsOwnUnit) {
    Add(3, 10, {{20, 0.002}});
    Fill(3);
    State.DynamicViscosityUnit = 1;
    // Works out the expected figure independently of the dialog: 0.002 is read in unit 0 and the
    // result is turned into unit 1. SetCalcUnit has to precede each conversion, as it selects the
    // unit that conversion uses.
    TCalcUnits viscosity(qDynamicViscosity);
    viscosity.SetCalcUnit(0);
    const Extended basic = viscosity.ConvertToUnit(0.002);
    viscosity.SetCalcUnit(1);
    const double shown = double(viscosity.ConvertToBasic(basic));
    {
        auto dialog = Dialog(3);
        EXPECT_EQ(dialog->ShownUnit(TFormCustomValueTable::axY), 1);
        CDS1.First();
        EXPECT_NEAR(CDS1.FieldByName("y1")->AsFloat(), shown, 1e-12);
        dialog->ComboX->setCurrentIndex(1);
        // Closing puts the tables back into their stored units, whatever was shown: y1 is 0.002
        // again and x1 is 20, although both axes stood at unit 1.
        dialog->done(QDialog::Accepted);
        CDS1.First();
        EXPECT_NEAR(CDS1.FieldByName("y1")->AsFloat(), 0.002, 1e-12);
        CDS2.First();
        EXPECT_NEAR(CDS2.FieldByName("x1")->AsFloat(), 20, 1e-9);
    }
    EXPECT_EQ(State.TemperatureUnit, 1);
    EXPECT_EQ(State.DynamicViscosityUnit, 1);
    EXPECT_EQ(State.DensityUnit, -1);
    // The melting temperatures are shown in the remembered temperature unit.
    Fill(6);
    auto dialog = Dialog(6);
    EXPECT_EQ(dialog->ShownUnit(TFormCustomValueTable::axY), 1);
}

} // namespace
