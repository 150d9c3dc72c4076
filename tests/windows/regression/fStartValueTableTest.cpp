// The range of the value table and the table itself: the proposed step, the
// two errors of an empty range, the units of a temperature's step, the rows
// from the start value in steps (the last one less than a step beyond the
// upper limit, x without a function value left out), the x column in the
// start value's unit, and the range kept in the document for the next time.
#include "tests/windows/regression/RegressionWindowFixture.h"

#include "base/units/CalcUnit.h"
#include "core/graphs/fStartValueTable.h"

#include <QPushButton>

#include <cmath>

using MathUtil::IsAvail;
using MathUtil::NA;

namespace {

// Expects the rows to lie on the line y = K0 + K1 * x, with x in first and y in second. The size
// is checked before any row is read, and a mismatch leaves only this helper, so the calling test
// carries on.
void ExpectRows(const TRows& Rows, const std::vector<double>& Xs, double K0, double K1) {
    ASSERT_EQ(Rows.size(), Xs.size());
    for (size_t i = 0; i < Xs.size(); ++i) {
        EXPECT_NEAR(Rows[i].first, Xs[i], 1e-9) << "row " << i;
        EXPECT_NEAR(Rows[i].second, K0 + K1 * Xs[i], 1e-9) << "row " << i;
    }
}

} // namespace

// The proposed step is the range divided by 20: 0 to 7 gives 0.35 and -2 to 2 gives 4 / 20 = 0.2.
// For 0 to 123 the plain quotient is 6.15 and 6.2 is expected, so the proposal is seen rounded to
// two significant digits.
TEST_F(RegressionWindow, TheRangeProposesATwentiethOfItAsStep) {
    struct TCase {
        double Lower, Upper, Step;
    };
    for (const TCase& c : {TCase{0, 10, 0.5}, TCase{0, 1, 0.05}, TCase{0, 7, 0.35},
                           TCase{-2, 2, 0.2}, TCase{0, 123, 6.2}}) {
        Doc->SetLowerBound(c.Lower);
        Doc->SetUpperBound(c.Upper);
        // Without a stored step the dialog has to propose one. The document outlives the cases, so
        // the step is cleared again for each.
        Doc->SetStep(NA());
        TSelectionTestDialog dialog;
        dialog.InitRgression(Doc);
        EXPECT_NEAR(double(dialog.CMDummy()->Step()->GetDisplayValue()), c.Step, 1e-12)
            << c.Lower << " .. " << c.Upper;
        EXPECT_TRUE(dialog.ButtonOk->isEnabled()) << c.Lower << " .. " << c.Upper;
    }
}

TEST_F(RegressionWindow, AStartAtTheUpperLimitPostsTwoErrorsAndKeepsOkDisabled) {
    Doc->SetLowerBound(4);
    Doc->SetUpperBound(4);
    Doc->SetStep(1);
    TSelectionTestDialog dialog;
    dialog.InitRgression(Doc);
    fStartValueTable::TCalcModuleDummy* m = dialog.CMDummy();
    TCalcMessageContainer* messages = dialog.CalcMessageContainer1;
    // Other messages may be in the container too, so only those with number 2 are collected, each
    // with the items it refers to.
    std::vector<std::vector<TCalcItem*>> lists;
    for (int32_t i = 0; i < messages->GetMessageCount(); ++i) {
        const TCalcMessage* message = messages->GetMessageItem(i);
        if (message->GetNo() != 2) continue;
        EXPECT_TRUE(message->InheritsFrom(tceOutOfBounds::ClassType()));
        EXPECT_EQ(message->GetRawMessage(), QStringLiteral("&1 ($1) < &2 ($2)"));
        lists.push_back(message->GetCalcItems());
    }
    // Both lists are indexed below, so the test stops here unless there are exactly two.
    ASSERT_EQ(lists.size(), 2u);
    // The two errors share their last two items, upper then lower limit, and differ only in the
    // first, which is the lower limit in one and the upper limit in the other.
    const std::vector<TCalcItem*> ofLower{m->LowerBound(), m->UpperBound(), m->LowerBound()};
    const std::vector<TCalcItem*> ofUpper{m->UpperBound(), m->UpperBound(), m->LowerBound()};
    // Either order of the two errors will do, but one must belong to each limit.
    EXPECT_TRUE((lists[0] == ofLower && lists[1] == ofUpper) ||
                (lists[0] == ofUpper && lists[1] == ofLower));
    EXPECT_FALSE(dialog.CheckInputs());
    EXPECT_FALSE(dialog.ButtonOk->isEnabled());

    // A start below the limit again: no error left, "Ok" usable.
    m->UpperBound()->SetValue(5);
    // Counted afresh from the container, since the change of the upper limit to 5 must have taken
    // both errors out of it: 4 is below 5 again.
    int32_t left = 0;
    for (int32_t i = 0; i < messages->GetMessageCount(); ++i)
        left += messages->GetMessageItem(i)->GetNo() == 2 ? 1 : 0;
    EXPECT_EQ(left, 0);
    EXPECT_TRUE(dialog.ButtonOk->isEnabled());

    // Missing inputs and a step not above 0 keep it disabled as well.
    m->Step()->SetValue(0);
    EXPECT_FALSE(dialog.ButtonOk->isEnabled());
    // The step of 0 is taken away first, so that it can't be what disables the button when the
    // start value is missing.
    m->Step()->SetValue(NA());
    m->LowerBound()->SetValue(NA());
    EXPECT_FALSE(dialog.ButtonOk->isEnabled());
}

// A step between temperatures converts without the offset of the scale: a difference of 10 °C is
// 18 °F, while a temperature of 10 °C is 50 °F. The step therefore needs another quantity than the
// limits; for length and pressure one quantity serves all three.
TEST_F(RegressionWindow, ATemperatureStepIsADifferenceWithAUnitOfItsOwn) {
    for (TQuantity q : {qTemperature, qLengthM, qPressureBar}) {
        Doc->SetXParamQuantity(q);
        TSelectionTestDialog dialog;
        dialog.InitRgression(Doc);
        fStartValueTable::TCalcModuleDummy* m = dialog.CMDummy();
        const bool temperature = q == qTemperature;
        EXPECT_EQ(m->LowerBound()->GetCalcQuantity(), q);
        EXPECT_EQ(m->UpperBound()->GetCalcQuantity(), q);
        EXPECT_EQ(m->Step()->GetCalcQuantity(), temperature ? qTemperatureDifference : q);
        // Taken before the limits change their unit, to show afterwards that a temperature's step
        // didn't follow.
        const int32_t stepUnit = m->Step()->GetCalcUnitNo();
        // Picks a unit that differs from the current one: 2 if that is 1, otherwise 1. With the
        // same unit the checks below would prove nothing.
        const int32_t other = m->LowerBound()->GetCalcUnitNo() == 1 ? 2 : 1;
        m->LowerBound()->ChangeUnit(other, false);
        EXPECT_EQ(m->UpperBound()->GetCalcUnitNo(), other) << int(q);
        if (temperature)
            EXPECT_EQ(m->Step()->GetCalcUnitNo(), stepUnit);
        else
            EXPECT_EQ(m->Step()->GetCalcUnitNo(), other) << int(q);
    }
}

TEST_F(RegressionWindow, TheTableListsFromTheStartInStepsUpToLessThanAStepBeyond) {
    // The curve is y = 1 + 2x, the same two coefficients that ExpectRows gets below.
    Curve(rtPolynomial, {1, 2}, 1);
    struct TCase {
        double Lower, Upper, Step;
        std::vector<double> Xs;
    };
    // The 21 x values 0, 0.5 to 10 for the case without a step, where the proposal is 10 / 20 =
    // 0.5.
    std::vector<double> half;
    for (int i = 0; i <= 20; ++i)
        half.push_back(i * 0.5);
    // From 0 to 1 in steps of 0.3 the row 0.9 doesn't reach the limit, so 1.2 is listed as well,
    // 0.2 beyond it. From 2 to 3 in steps of 1 the limit is met exactly and no row 4 follows.
    for (const TCase& c : {TCase{0, 10, NAN, half}, TCase{0, 1, 0.3, {0, 0.3, 0.6, 0.9, 1.2}},
                           TCase{2, 3, 1, {2, 3}}}) {
        Doc->SetLowerBound(c.Lower);
        Doc->SetUpperBound(c.Upper);
        // NAN only marks the missing step in the table of cases; the document gets its own value
        // for "not available".
        Doc->SetStep(std::isnan(c.Step) ? NA() : Extended(c.Step));
        TSelectionTestDialog dialog;
        dialog.InitRgression(Doc);
        ASSERT_TRUE(dialog.ButtonOk->isEnabled());
        dialog.ButtonOk->click();
        EXPECT_EQ(dialog.Shown, 1);
        EXPECT_EQ(dialog.result(), int(mrOk));
        ExpectRows(dialog.Rows, c.Xs, 1, 2);
    }
}

TEST_F(RegressionWindow, AnXWithoutFunctionValueIsLeftOut) {
    // y = 1 + 2 ln x has no value at 0 and below.
    Curve(rtLogarithmic, {1, 2});
    // The steps are -1, -0.5, 0, 0.5 and 1. The first three have no logarithm, which leaves two
    // rows, and the list must not end at the first x that fails.
    Doc->SetLowerBound(-1);
    Doc->SetUpperBound(1);
    Doc->SetStep(0.5);
    TSelectionTestDialog dialog;
    dialog.InitRgression(Doc);
    ASSERT_TRUE(dialog.ButtonOk->isEnabled());
    dialog.ButtonOk->click();
    ASSERT_EQ(dialog.Rows.size(), 2u);
    EXPECT_NEAR(dialog.Rows[0].first, 0.5, 1e-12);
    EXPECT_NEAR(dialog.Rows[0].second, 1 + 2 * std::log(0.5), 1e-12);
    EXPECT_NEAR(dialog.Rows[1].first, 1, 1e-12);
    EXPECT_NEAR(dialog.Rows[1].second, 1, 1e-12);
}

TEST_F(RegressionWindow, TheXColumnNamesTheUnitOfTheStartValue) {
    Curve(rtPolynomial, {0, 1}, 1);
    Doc->SetXParamQuantity(qLengthM);
    Doc->SetYParamQuantity(qLengthM);
    Doc->SetLowerBound(0);
    Doc->SetUpperBound(1);
    Doc->SetStep(0.5);
    TSelectionTestDialog dialog;
    dialog.InitRgression(Doc);
    fStartValueTable::TCalcModuleDummy* m = dialog.CMDummy();
    // Any unit other than the document's current one, so that a change made in the dialog can be
    // told apart.
    const int32_t unit = Doc->x()->GetCalcUnitNo() == 1 ? 2 : 1;
    // The user picks another unit for the start value in the dialog.
    m->LowerBound()->ChangeUnit(unit, false);
    dialog.ButtonOk->click();
    const QString unitName = TQuantityArray::GetUnitName(qLengthM, unit);
    EXPECT_TRUE(dialog.XCaption.endsWith(QStringLiteral(" [") + unitName + u']'))
        << dialog.XCaption.toStdString();
    // The unit picked in the dialog has passed to the document's x.
    EXPECT_EQ(Doc->x()->GetCalcUnitNo(), unit);
    ASSERT_EQ(dialog.Rows.size(), 3u);
    // The limit was set as 1 before the unit changed. The last of the rows 0, 0.5 and 1 must now
    // show that 1 converted to the picked unit; the tolerance grows with the factor, as that may
    // be large or small.
    const double factor = double(CalcUnit::GetUnitValue(1, unit, qLengthM));
    EXPECT_NEAR(dialog.Rows[2].first, factor, 1e-9 * factor);
    EXPECT_EQ(dialog.YCaption,
              Doc->y()->GetHint(ahShort) + QStringLiteral(" [") + Doc->y()->GetCalcUnitName() + u']');
}

TEST_F(RegressionWindow, TheRangeIsKeptInTheDocumentAndProposedNextTime) {
    Curve(rtPolynomial, {1, 2}, 1);
    Doc->x()->SetValue(3);
    {
        // Nothing stored: the start is x's current value.
        TSelectionTestDialog dialog;
        dialog.InitRgression(Doc);
        EXPECT_EQ(double(dialog.CMDummy()->LowerBound()->GetValue()), 3);
        EXPECT_FALSE(IsAvail(dialog.CMDummy()->UpperBound()->GetValue()));
        dialog.CMDummy()->LowerBound()->SetValue(1);
        dialog.CMDummy()->UpperBound()->SetValue(2);
        dialog.CMDummy()->Step()->SetValue(0.25);
        dialog.ButtonOk->click();
        // 1, 1.25, 1.5, 1.75 and 2: the upper limit is met exactly and adds no further row.
        EXPECT_EQ(dialog.Rows.size(), 5u);
    }
    // The first dialog is gone by now, so these values can only come from the document.
    EXPECT_EQ(double(Doc->LowerBound()), 1);
    EXPECT_EQ(double(Doc->UpperBound()), 2);
    EXPECT_EQ(double(Doc->Step()), 0.25);
    // A stored range goes before the proposals: the start is 1 although x is still 3, and the step
    // stays 0.25 where a twentieth of the range would be 0.05.
    TSelectionTestDialog again;
    again.InitRgression(Doc);
    EXPECT_EQ(double(again.CMDummy()->LowerBound()->GetValue()), 1);
    EXPECT_EQ(double(again.CMDummy()->UpperBound()->GetValue()), 2);
    EXPECT_EQ(double(again.CMDummy()->Step()->GetValue()), 0.25);
    // The window's command opens the dialog on its document.
    int opened = 0;
    // Stands in for showing the dialog, which would otherwise wait for the user. Returning
    // mrCancel ends it without asking for a table.
    Window->Selection = [&](TFormSelection& Dialog) {
        ++opened;
        EXPECT_EQ(double(Dialog.CMDummy()->UpperBound()->GetValue()), 2);
        return int(mrCancel);
    };
    Window->ActionValuesTable->trigger();
    EXPECT_EQ(opened, 1);
}
