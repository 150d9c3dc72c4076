/*
 * Exercises the regression document, its step module and the list control that shows the measured
 * points. A curve comes either from a fit to points or from entered coefficients, and many
 * expectations depend on which of the two the input switch selects. The tests feed one of them in,
 * let the active module recalculate, and read the result back through the items, the curve
 * functions and the collected messages. TPostingCMRegression records messages before the container
 * merges them, and TAnswerBoxes answers dialogs through a hook shared by the process. The storage
 * tests pass points through a tag, a file or a clone, then check that the receiving document fits
 * them again.
 */
#include "modules/regression/SCMRegression.h"

#include "base/declarations/MathUtil.h"
#include "base/forms/YRKComCtrls.h"
#include "base/rtl/ClassRegistry.h"
#include "base/units/CalcTypes.h"
#include "core/document/QorBinaryStreamData.h"
#include "core/document/UFQFile.h"
#include "core/framework/CompCalcLinkConnectors.h"
#include "core/framework/CompCalcLinkSources.h"
#include "tests/modules/regression/RegressionTestDocument.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cmath>
#include <span>
#include <utility>
#include <vector>

using MathUtil::IsAvail;
using MathUtil::IsNA;
using MathUtil::NA;

namespace {

// Answers the message boxes in place of the user and keeps their texts.
class TAnswerBoxes {
public:
    // The hook captures this, so the object must stay where it is for as long as the hook is set.
    explicit TAnswerBoxes(TModalResult Answer) {
        YRKComCtrls::SetMessageDlgHook([this, Answer](YRKComCtrls::TMessageDlgContent& c) {
            Texts.push_back(c.Text);
            return Answer;
        });
    }
    // Clears the hook instead of restoring an earlier one, so two of these must not overlap; the
    // tests give each its own block.
    ~TAnswerBoxes() { YRKComCtrls::SetMessageDlgHook({}); }
    std::vector<QString> Texts;
};

// Every message of the container that lists Item.
bool AnyMessageAbout(const TCalcMessageContainer& Container, const TCalcItem* Item) {
    // Looks through the whole item list of each message, whatever its number, and stops at the
    // first hit.
    for (int32_t i = 0; i < Container.GetMessageCount(); ++i) {
        const auto& items = Container.GetMessageItem(i)->GetCalcItems();
        if (std::find(items.begin(), items.end(), Item) != items.end()) return true;
    }
    return false;
}

// The tag belongs to the tree of File, so it can be used only while File lives.
TQorBinaryTag* DocumentTag(TFQFile& File) {
    return File.ItemsTag()->AddTag(QStringLiteral("Regression"), nullptr, true, true);
}

} // namespace

// ---- identity and defaults ----------------------------------------------------------

TEST(SCMRegression, IdentityAndRegistration) {
    TRegressionFixture f;
    EXPECT_EQ(f.D().GetModuleId(), QStringLiteral("Regression"));
    EXPECT_EQ(f.D().FileExtension(), QStringLiteral("FRE"));
    EXPECT_EQ(f.D().HelpFileName(), QStringLiteral("Regression.chm"));
    EXPECT_EQ(f.D().Fq4FileName(), QStringLiteral("REGRESSI"));
    EXPECT_EQ(f.D().ModuleDescription(),
              QStringLiteral(
                  "Grafische Darstellung und Anpassung einer Kurve an eine Reihe von Messpunkten"));
    // The calculation-kind table finds the class by its name.
    const TClassInfo* info = CalcTypes::CalcSCM(ckRegression);
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->Name, QStringLiteral("TSCMRegression"));
    // Create passes ownership to the caller, and the cast checks the actual class behind the
    // registered name.
    std::unique_ptr<QObject> made(info->Create());
    EXPECT_NE(qobject_cast<TSCMRegression*>(made.get()), nullptr);
}

TEST(SCMRegression, StornoFitsAutomaticallyWithSplineAndNoPoints) {
    TRegressionFixture f;
    // Coefficients, a caption, a quantity and points are moved off their defaults first; otherwise
    // the checks below could pass without Storno having done anything.
    f.EnterCurve(rtPolynomial, {1, 2}, 1);
    f.D().XParamCaption();
    f.D().SetXParamCaption(QStringLiteral("Hub"));
    f.D().SetYParamQuantity(qTemperature);
    f.AddPoints({{1, 2}, {2, 3}});
    f.D().Storno();

    EXPECT_TRUE(f.D().Automatic()->GetChecked());
    EXPECT_EQ(f.D().InputOf()->GetSwitchStatus(), ioMeasuredValues);
    EXPECT_EQ(f.D().RegressionType()->GetSwitchStatus(), rtSpline);
    EXPECT_FALSE(f.D().yAxisLog()->GetChecked());
    EXPECT_FALSE(f.D().PreventYAxisLog()->GetChecked());
    EXPECT_EQ(f.D().MeasuredValues()->Count(), 0);
    EXPECT_EQ(f.D().XParamCaption(), QStringLiteral("x-Parameter"));
    EXPECT_EQ(f.D().YParamCaption(), QStringLiteral("y-Parameter"));
    EXPECT_EQ(f.D().XParamShortcaption(), QStringLiteral("x"));
    EXPECT_EQ(f.D().YParamShortcaption(), QStringLiteral("y"));
    EXPECT_EQ(f.D().XParamQuantity(), qNoUnit);
    EXPECT_EQ(f.D().YParamQuantity(), qNoUnit);
    EXPECT_TRUE(IsNA(f.D().Step()));
    EXPECT_TRUE(IsNA(f.D().UpperBound()));
    EXPECT_TRUE(IsNA(f.D().LowerBound()));
    // The entered 1 and 2 are gone too: undefined, not zero.
    EXPECT_TRUE(f.D().EmptyCoeff());
    // The x range and the roughness show only in the detailed view.
    EXPECT_EQ(f.D().minX()->GetDetailLevel(), dlHigh);
    EXPECT_EQ(f.D().Roughness()->GetDetailLevel(), dlHigh);
}

// ---- the step module ----------------------------------------------------------------

TEST(CMRegression, OnePointAsksForMoreAndChecksNoDeviation) {
    TRegressionFixture f;
    f.AddPoints({{1, 2}});
    const auto lists = f.Lists(TCMRegression::cMsgTooFewPoints);
    ASSERT_EQ(lists.size(), 1u);
    // The message is about the choice of input alone, since one point is a matter of missing data
    // and not of a single result.
    EXPECT_EQ(lists[0], std::vector<TCalcItem*>{f.S()->InputOf()});
    // Without a fit there are no deviations to judge, so none of these figures may carry a message
    // of any number.
    for (TCalcItem* figure : {static_cast<TCalcItem*>(f.S()->MaxDeviation()),
                              static_cast<TCalcItem*>(f.S()->AvDeviation()),
                              static_cast<TCalcItem*>(f.S()->Roughness())})
        EXPECT_FALSE(AnyMessageAbout(f.Container, figure)) << figure->Name().toStdString();

    // A second point fits: the message goes.
    f.AddPoints({{2, 4}});
    EXPECT_EQ(f.Count(TCMRegression::cMsgTooFewPoints), 0u);
}

// The step module alone, keeping every message it posts; the container
// merges messages of one number about the same item.
class TPostingCMRegression : public TCMRegression {
public:
    using TCMRegression::CreateMessage;
    // The using declaration above keeps the other overloads visible, which this override would
    // otherwise hide.
    void CreateMessage(int32_t MessageNo, std::span<TCalcItem* const> Items,
                       int8_t Importance) override {
        // The span only refers to items held by the caller, so they are copied into a vector
        // before the call goes on to the base class.
        Posted.push_back({MessageNo, {Items.begin(), Items.end()}});
        TCMRegression::CreateMessage(MessageNo, Items, Importance);
    }
    std::vector<std::vector<TCalcItem*>> ListsOf(int32_t No) const {
        std::vector<std::vector<TCalcItem*>> lists;
        for (const auto& [no, items] : Posted)
            if (no == No) lists.push_back(items);
        return lists;
    }
    // Grows over the whole life of the object; a test clears it right before the step whose
    // messages it wants to see.
    std::vector<std::pair<int32_t, std::vector<TCalcItem*>>> Posted;
};

TEST(CMRegression, FunctionTypesNeedPositiveValues) {
    TCalcMessageContainer container;
    TPointSeries points;
    // This point breaks both conditions at once: x = 0 is not positive, and neither is y = −1.
    points.Add(0, -1);
    points.Add(1, 2);
    TPostingCMRegression s;
    // The step works on this series through the pointer, which is why the values changed at the
    // end of the test reach it without being set again.
    s.SetMeasuredValues(&points);
    s.InputOf()->SetSwitchStatus(ioMeasuredValues);
    s.Automatic()->SetChecked(false);
    s.RegressionType()->SetSwitchStatus(rtPower);
    s.SetCalcMessages(&container);
    s.SetActive(true);
    // Drops what the activation has posted, so that the lists below come from one calculation
    // only.
    s.Posted.clear();
    // Marks the points as changed, which makes the active step calculate and post again.
    s.SetMeasuredValuesChanged(true);
    TCalcItem* x = s.x();
    TCalcItem* y = s.y();
    TCalcItem* type = s.RegressionType();
    // Each axis that fails gives two messages, one headed by the axis item and one by the curve
    // type, so that both items can show it. The power curve takes logarithms of x and y and so
    // complains about both.
    EXPECT_EQ(s.ListsOf(TCMRegression::cMsgNotPositive),
              (std::vector<std::vector<TCalcItem*>>{
                  {x, type, x}, {type, type, x}, {y, type, y}, {type, type, y}}));

    // The exponential curve needs positive y values only, the logarithmic one
    // positive x values only, the polynomial none.
    const std::vector<std::pair<tRegressionType, std::vector<std::vector<TCalcItem*>>>> cases{
        {rtExponential, {{y, type, y}, {type, type, y}}},
        {rtLogarithmic, {{x, type, x}, {type, type, x}}},
        {rtPolynomial, {}},
        {rtSpline, {}}};
    // Each case differs from the curve type before it, so that setting the switch really changes
    // it and the step posts afresh.
    for (const auto& [curve, expected] : cases) {
        s.Posted.clear();
        s.RegressionType()->SetSwitchStatus(curve);
        EXPECT_EQ(s.ListsOf(TCMRegression::cMsgNotPositive), expected) << int(curve);
    }
    // Positive points pass.
    points.SetXValue(0, 0.5L);
    points.SetYValue(0, 1);
    s.Posted.clear();
    // The loop ended on the spline, so going back to the power curve is a change and triggers the
    // check again.
    s.RegressionType()->SetSwitchStatus(rtPower);
    EXPECT_TRUE(s.ListsOf(TCMRegression::cMsgNotPositive).empty());
    s.SetActive(false);
    s.SetCalcMessages(nullptr);
}

TEST(CMRegression, DocumentShowsTheNotPositiveMessages) {
    TRegressionFixture f;
    // Both settings take effect together, so there is no calculation with only one of them made.
    f.D().BeginSetValues();
    f.D().Automatic()->SetChecked(false);
    f.D().RegressionType()->SetSwitchStatus(rtPower);
    f.D().EndSetValues();
    f.AddPoints({{0, -1}, {1, 2}});
    EXPECT_TRUE(f.About(TCMRegression::cMsgNotPositive, f.S()->x()));
    EXPECT_TRUE(f.About(TCMRegression::cMsgNotPositive, f.S()->y()));
}

TEST(CMRegression, EnteredCoefficientsTakeOnlyThoseOfTheCurve) {
    TRegressionFixture f;
    // Five coefficients are entered, but an exponential curve k0 · e^(k1 · x) uses two; the sevens
    // must not reach the engine.
    f.EnterCurve(rtExponential, {2, 0.5L, 7, 7, 7});
    EXPECT_EQ(f.S()->InternalLevel(), 1);
    // A reference to the engine's own coefficients: the second half of the test reads the new
    // curve through it.
    const tCoefficients& k = f.S()->Regression()->Coefficients();
    EXPECT_EQ(k[0], 2);
    EXPECT_EQ(k[1], 0.5L);
    // Coefficients beyond the curve are handed over as 0, although the items hold 7.
    for (int i = 2; i < 10; ++i)
        EXPECT_EQ(k[std::size_t(i)], 0) << i;
    EXPECT_NEAR(double(f.D().yValue(1)), 2 * std::exp(0.5), 1E-12);
    // The degree means nothing to an exponential curve, so its item is marked as not utilized, as
    // is k2.
    EXPECT_FALSE(f.S()->Level()->GetUtilized());
    EXPECT_TRUE(f.S()->k1()->GetUtilized());
    EXPECT_FALSE(f.S()->k2()->GetUtilized());
    EXPECT_EQ(f.S()->k0()->GetInputState(), isUser);

    // Six coefficients at degree 3: k0 to k3 count, while the 5 and 6 in k4 and k5 are left out.
    f.EnterCurve(rtPolynomial, {1, 2, 3, 4, 5, 6}, 3);
    EXPECT_EQ(f.S()->InternalLevel(), 3);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(k[std::size_t(i)], i + 1) << i;
    for (int i = 4; i < 10; ++i)
        EXPECT_EQ(k[std::size_t(i)], 0) << i;
    // 1 + 4 + 12 + 32 = 49; had k4 slipped in, 5 · 16 = 80 would be added.
    EXPECT_NEAR(double(f.D().yValue(2)), 1 + 2 * 2 + 3 * 4 + 4 * 8, 1E-12);
    EXPECT_TRUE(f.S()->k3()->GetUtilized());
    EXPECT_FALSE(f.S()->k4()->GetUtilized());
}

TEST(CMRegression, AutomaticChoiceShowsTheChosenFit) {
    TRegressionFixture f;
    f.AddPoints({{0, 1}, {1, 3}});
    // Two points: the straight line wins.
    EXPECT_EQ(f.D().RegressionType()->GetSwitchStatus(), rtPolynomial);
    // The user did not pick this type: the automatic choice writes its result back into the switch
    // and marks it as calculated.
    EXPECT_EQ(f.D().RegressionType()->GetInputState(), isCalculated);
    EXPECT_EQ(f.D().Level()->GetValue(), 1);
    // The line through (0, 1) and (1, 3) is 1 + 2x, hence k0 = 1, k1 = 2 and 5 at x = 2, outside
    // the points.
    EXPECT_NEAR(double(f.D().k0()->GetValue()), 1, 1E-12);
    EXPECT_NEAR(double(f.D().k1()->GetValue()), 2, 1E-12);
    EXPECT_NEAR(double(f.D().yValue(2)), 5, 1E-12);
    EXPECT_EQ(f.D().minX()->GetValue(), 0);
    EXPECT_EQ(f.D().maxX()->GetValue(), 1);
    // Exactly 0, because the line runs through both points.
    EXPECT_EQ(f.D().AvDeviation()->GetValue(), 0);
    EXPECT_FALSE(f.D().EmptyCoeff());

    // An undefined x gives an undefined y, not an error.
    EXPECT_TRUE(IsNA(f.D().yValue(NA())));
    // The empty sixth type has no curve.
    f.D().BeginSetValues();
    f.D().Automatic()->SetChecked(false);
    f.D().RegressionType()->SetSwitchStatus(rtUndef);
    f.D().EndSetValues();
    // −1 stands for no curve; 0 would be a valid degree, the constant.
    EXPECT_EQ(f.S()->InternalLevel(), -1);
    EXPECT_TRUE(IsNA(f.D().yValue(1)));
    EXPECT_TRUE(IsNA(f.D().Area(0, 1)));
}

TEST(CMRegression, AreaIsTheDifferenceOfThePrimitives) {
    TRegressionFixture f;
    // The primitive of 1 + 2x is x + x²: 6 at 2, 2 at 1 and 0 at 0, which gives the areas 6 and 4
    // below.
    f.EnterCurve(rtPolynomial, {1, 2}, 1);
    // ∫ 1 + 2x dx from 0 to 2 = 2 + 4.
    EXPECT_NEAR(double(f.D().Area(0, 2)), 6, 1E-12);
    EXPECT_NEAR(double(f.D().Area(1, 2)), 4, 1E-12);
    // One undefined bound is enough to make the area undefined.
    EXPECT_TRUE(IsNA(f.D().Area(NA(), 2)));
    f.EnterCurve(rtLogarithmic, {0, 1});
    // ∫ ln x dx from 1 to e = 1.
    EXPECT_NEAR(double(f.D().Area(1, std::exp(1.0L))), 1, 1E-12);
}

TEST(CMRegression, XRangeIsTheUsersOnlyForEnteredCurvesWithoutPoints) {
    TRegressionFixture f;
    tVarQuantityParameter* minX = f.S()->minX();
    EXPECT_EQ(minX->GetInputState(), isCalculated);
    EXPECT_TRUE(minX->GetCanBeOverruled());
    f.EnterCurve(rtPolynomial, {1, 1}, 1);
    // Entered coefficients bring no x range with them, so without points the user has to supply
    // it: the bounds turn into inputs and appear at the low detail level.
    EXPECT_EQ(minX->GetInputState(), isUser);
    EXPECT_FALSE(minX->GetCanBeOverruled());
    EXPECT_EQ(minX->GetDetailLevel(), dlLow);
    f.D().minX()->SetValue(-2);
    // The entered bound must arrive in the engine as well, not only in the item.
    EXPECT_EQ(f.S()->Regression()->GetMinX(), -2);

    // Points make the range theirs again, open to overruling.
    f.AddPoints({{1, 2}, {3, 4}});
    EXPECT_EQ(minX->GetInputState(), isCalculated);
    EXPECT_TRUE(minX->GetCanBeOverruled());
    EXPECT_EQ(minX->GetDetailLevel(), dlHigh);
    // The curve still comes from the coefficients, but now there are points, and their smallest x
    // becomes the bound in place of the entered −2.
    EXPECT_EQ(f.D().minX()->GetValue(), 1);
    f.D().minX()->OverruleValue(0, false);
    EXPECT_EQ(f.S()->Regression()->GetMinX(), 0);
    f.AddPoints({{5, 6}});
    // The overruled 0 survives the new point, where the points alone would give 1; the upper bound
    // was not overruled and moves on from 3 to 5.
    EXPECT_EQ(f.D().minX()->GetValue(), 0);
    EXPECT_EQ(f.D().maxX()->GetValue(), 5);
}

// ---- points -------------------------------------------------------------------------

TEST(SCMRegression, AddedPointsAreNumberedAndFittedAtOnce) {
    TRegressionFixture f;
    f.AddPoints({{0, 0}, {1, 1}});
    // No explicit calculation is needed: adding a point to the active document refits the curve.
    EXPECT_NEAR(double(f.D().k1()->GetValue()), 1, 1E-12);
    EXPECT_EQ(f.D().maxX()->GetValue(), 1);
    f.AddPoints({{2, 4}});
    // Three points on x²: the fit follows the third point.
    EXPECT_EQ(f.D().maxX()->GetValue(), 2);
    // A line kept from the first two points would give 2 here instead of 4.
    EXPECT_NEAR(double(f.D().yValue(2)), 4, 1E-9);
    // Refers to the document's own series, not to a copy, so it also shows the clearing further
    // down.
    const TPointSeries& points = *f.D().MeasuredValues();
    ASSERT_EQ(points.Count(), 3);
    // Labels count from 1 while indices count from 0, and the numbering goes on across separate
    // AddPoints calls.
    EXPECT_EQ(points.Label(0), QStringLiteral("1"));
    EXPECT_EQ(points.Label(1), QStringLiteral("2"));
    EXPECT_EQ(points.Label(2), QStringLiteral("3"));

    f.D().ClearMeasuredValues();
    EXPECT_EQ(points.Count(), 0);
    EXPECT_TRUE(f.D().EmptyCoeff());
    // Clearing leads back to the state with too few points, message included.
    EXPECT_EQ(f.Count(TCMRegression::cMsgTooFewPoints), 1u);
}

TEST(SCMRegression, AssignedPointsReplaceTheOldOnes) {
    TRegressionFixture f;
    f.AddPoints({{5, 5}});
    TPointSeries other;
    other.Add(0, 1, QStringLiteral("a"));
    other.Add(2, 5, QStringLiteral("b"));
    // False suppresses the question about fitting the curve, so no dialog opens here.
    f.D().AssignMeasuredValues(&other, false);
    ASSERT_EQ(f.D().MeasuredValues()->Count(), 2);
    // The line through (0, 1) and (2, 5) is 1 + 2x; the old point (5, 5) no longer takes part.
    EXPECT_NEAR(double(f.D().yValue(1)), 3, 1E-12);
    // The document's own series stays as it is.
    f.D().AssignMeasuredValues(f.D().MeasuredValues(), false);
    EXPECT_EQ(f.D().MeasuredValues()->Count(), 2);
}

TEST(SCMRegression, CheckInputOffersToFitEnteredCurvesToThePoints) {
    const QString question =
        QStringLiteral("Moechten Sie die Kurve an die geaenderten Messwerten anpassen?");
    TRegressionFixture f;
    f.EnterCurve(rtPolynomial, {1, 2}, 1);
    TPointSeries points;
    points.Add(0, 0);
    points.Add(1, 3);
    {
        // The first answer is No. These boxes live in a block of their own, so that the hook is
        // free before the next ones set theirs.
        TAnswerBoxes boxes(mrNo);
        f.D().AssignMeasuredValues(&points, true);
        ASSERT_EQ(boxes.Texts.size(), 1u);
        EXPECT_EQ(boxes.Texts[0], question);
        // After No the coefficients remain the source of the curve, although the new points have
        // been taken over.
        EXPECT_EQ(f.D().InputOf()->GetSwitchStatus(), ioCoefficiants);
        EXPECT_NEAR(double(f.D().yValue(1)), 3, 1E-12);
    }
    {
        TAnswerBoxes boxes(mrYes);
        // The question comes up again as long as the document holds points but still draws the
        // entered curve.
        f.D().CheckInput();
        ASSERT_EQ(boxes.Texts.size(), 1u);
        EXPECT_EQ(f.D().InputOf()->GetSwitchStatus(), ioMeasuredValues);
        // The slope tells the curves apart: 2 as entered, 3 through (0, 0) and (1, 3). At x = 1
        // both give 3.
        EXPECT_NEAR(double(f.D().k1()->GetValue()), 3, 1E-12);
        // Fitting to the points asks nothing.
        f.D().CheckInput();
        EXPECT_EQ(boxes.Texts.size(), 1u);
    }
}

// ---- storage ------------------------------------------------------------------------

TEST(SCMRegression, TagHoldsPointsAndCaptions) {
    TRegressionFixture f;
    f.D().SetXParamCaption(QStringLiteral("Hub"));
    f.D().SetXParamShortcaption(QStringLiteral("h"));
    f.D().SetYParamCaption(QStringLiteral("Durchfluss"));
    f.D().SetYParamShortcaption(QStringLiteral("Kv"));
    f.AddPoints({{0, 0.5L}, {10, 2.25L}});
    TFQFile file;
    TQorBinaryTag* tag = DocumentTag(file);
    f.D().SaveToTag(&file, tag);
    TQorBinaryTag* points = tag->FindFirstTag(QStringLiteral("MeasuredValues"));
    ASSERT_NE(points, nullptr);
    // The default of −1 can be no real count, so a missing attribute fails the check instead of
    // passing for an empty series.
    EXPECT_EQ(file.AttributeAsInteger(points, QStringLiteral("Count"), -1), 2);
    // Points are stored as numbered attribute pairs from 0 on, XValue0 with YValue0 and so forth;
    // the default NA would again reveal a missing one.
    EXPECT_EQ(file.AttributeAsFloat(points, QStringLiteral("XValue0"), NA()), 0);
    EXPECT_EQ(file.AttributeAsFloat(points, QStringLiteral("YValue0"), NA()), 0.5L);
    EXPECT_EQ(file.AttributeAsFloat(points, QStringLiteral("XValue1"), NA()), 10);
    EXPECT_EQ(file.AttributeAsFloat(points, QStringLiteral("YValue1"), NA()), 2.25L);
    EXPECT_EQ(file.AttributeAsString(tag, QStringLiteral("XParamCaption"), {}),
              QStringLiteral("Hub"));
    EXPECT_EQ(file.AttributeAsString(tag, QStringLiteral("XParamShortCaption"), {}),
              QStringLiteral("h"));
    EXPECT_EQ(file.AttributeAsString(tag, QStringLiteral("YParamCaption"), {}),
              QStringLiteral("Durchfluss"));
    EXPECT_EQ(file.AttributeAsString(tag, QStringLiteral("YParamShortCaption"), {}),
              QStringLiteral("Kv"));

    // A later save with fewer points leaves none of the earlier ones behind.
    f.D().ClearMeasuredValues();
    f.AddPoints({{3, 4}});
    // Saves into the same tag a second time; Count falls from 2 to 1, and the attributes of the
    // second point have to disappear with it.
    f.D().SaveToTag(&file, tag);
    points = tag->FindFirstTag(QStringLiteral("MeasuredValues"));
    EXPECT_EQ(file.AttributeAsInteger(points, QStringLiteral("Count"), -1), 1);
    EXPECT_FALSE(file.AttributeExists(points, QStringLiteral("XValue1")));
}

TEST(SCMRegression, FileRoundTripGivesUnlabelledPoints) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString name = dir.filePath(QStringLiteral("Kennlinie.FRE"));
    {
        // The writing document is gone before the reading one is made, so everything checked below
        // comes from the file.
        TRegressionFixture f;
        f.D().SetYParamCaption(QStringLiteral("Durchfluss"));
        f.AddPoints({{0, 1}, {1, 3}, {2, 5}});
        ASSERT_TRUE(f.D().SaveToFile(name, true));
    }
    TRegressionFixture g;
    ASSERT_TRUE(g.D().ReadFromFile(name, true));
    const TPointSeries& points = *g.D().MeasuredValues();
    ASSERT_EQ(points.Count(), 3);
    for (int32_t i = 0; i < 3; ++i) {
        EXPECT_EQ(points.XValue(i), i);
        EXPECT_EQ(points.YValue(i), 2 * i + 1);
        // Labels are not stored: the numbers 1 to 3 given when the points were added do not come
        // back.
        EXPECT_TRUE(points.Label(i).isEmpty());
    }
    EXPECT_EQ(g.D().YParamCaption(), QStringLiteral("Durchfluss"));
    // The points lie on 1 + 2x, so 7 at x = 3 shows that the loaded document has fitted them
    // again.
    EXPECT_NEAR(double(g.D().yValue(3)), 7, 1E-9);
}

TEST(SCMRegression, NoPointsSaveACountOfZero) {
    TRegressionFixture f;
    TFQFile file;
    TQorBinaryTag* tag = DocumentTag(file);
    f.D().SaveToTag(&file, tag);
    TQorBinaryTag* points = tag->FindFirstTag(QStringLiteral("MeasuredValues"));
    // The tag is written even without points, so a reader finds a count of 0 and not a missing
    // tag.
    ASSERT_NE(points, nullptr);
    EXPECT_EQ(file.AttributeAsInteger(points, QStringLiteral("Count"), -1), 0);

    TRegressionFixture g;
    g.D().LoadFromTag(&file, tag);
    EXPECT_EQ(g.D().MeasuredValues()->Count(), 0);
}

TEST(SCMRegression, DamagedCountReadsNoMorePointsThanStored) {
    TRegressionFixture f;
    f.AddPoints({{1, 1}});
    TFQFile file;
    TQorBinaryTag* tag = DocumentTag(file);
    f.D().SaveToTag(&file, tag);
    TQorBinaryTag* points = tag->FindFirstTag(QStringLiteral("MeasuredValues"));
    // Overwrites the stored count of 1. Taken at its word, it would make the loading loop over two
    // billion points.
    file.AddLongIntAttr(points, QStringLiteral("Count"), 2000000000);
    TRegressionFixture g;
    g.D().LoadFromTag(&file, tag);
    // The number of points read has to follow what the tag really holds, not the attribute; the
    // genuine first point must still arrive.
    EXPECT_LE(g.D().MeasuredValues()->Count(), 3);
    EXPECT_EQ(g.D().MeasuredValues()->XValue(0), 1);
}

TEST(SCMRegression, StreamPropertyCarriesThePoints) {
    TRegressionFixture f;
    f.AddPoints({{0, 2}, {4, 10}});
    TAncestorCalcModule* clone = nullptr;
    f.D().Clone(nullptr, clone, nullptr);
    // Clone returns the copy through its reference parameter, and the caller owns it. It is
    // wrapped before the first ASSERT, which leaves the test at once when it fails.
    std::unique_ptr<TAncestorCalcModule> owned(clone);
    auto* copy = qobject_cast<TSCMRegression*>(clone);
    ASSERT_NE(copy, nullptr);
    const TPointSeries& points = *copy->MeasuredValues();
    ASSERT_EQ(points.Count(), 2);
    EXPECT_EQ(points.XValue(1), 4);
    EXPECT_EQ(points.YValue(1), 10);
    // As with files, the points travel without their labels.
    EXPECT_TRUE(points.Label(0).isEmpty());
    // The line through (0, 2) and (4, 10) is 2 + 2x, which gives 6; the copy is asked without
    // having been switched on here.
    EXPECT_NEAR(double(copy->yValue(2)), 6, 1E-9);
}

TEST(SCMRegression, CopyWithoutCoefficientsFitsItsPoints) {
    TRegressionFixture f;
    TAncestorCalcModule* clone = nullptr;
    f.D().Clone(nullptr, clone, nullptr);
    std::unique_ptr<TAncestorCalcModule> owned(clone);
    auto* copy = qobject_cast<TSCMRegression*>(clone);
    ASSERT_NE(copy, nullptr);
    copy->SetActive(true);
    EXPECT_EQ(copy->InputOf()->GetSwitchStatus(), ioMeasuredValues);
    // The two sources exclude each other: while the points are the input, the connector of the
    // coefficients stays disabled.
    EXPECT_TRUE(copy->CalcConnectorMeasuredValues()->GetEnabled());
    EXPECT_FALSE(copy->CalcConnectorCoefficients()->GetEnabled());
    copy->AddMeasuredValue(0, 1);
    copy->AddMeasuredValue(2, 5);
    // (5 − 1) / (2 − 0) = 2: the copy fits its own points although its original never had one.
    EXPECT_NEAR(double(copy->k1()->GetValue()), 2, 1E-12);
    // Switched off before owned destroys it at the end of the test.
    copy->SetActive(false);
}

// ---- the curve ----------------------------------------------------------------------

TEST(SCMRegression, FillSeriesSamplesTheDefinedCurve) {
    TRegressionFixture f;
    f.EnterCurve(rtPolynomial, {0, 2}, 1);
    f.D().minX()->SetValue(0);
    f.D().maxX()->SetValue(100);
    TPointSeries curve;
    // The samples include both ends of the range, so 101 values from 0 to 100 lie 100 / (101 − 1)
    // = 1 apart and fall on whole numbers.
    f.D().FillSeries(&curve, 101);
    ASSERT_EQ(curve.Count(), 101);
    for (int32_t i = 0; i <= 100; ++i) {
        EXPECT_EQ(curve.XValue(i), i);
        EXPECT_NEAR(double(curve.YValue(i)), 2 * i, 1E-12);
    }
    // ln x has no value at 0.
    f.EnterCurve(rtLogarithmic, {0, 1});
    f.D().FillSeries(&curve, 101);
    // The range still starts at 0, where the logarithm is undefined; that sample is left out, not
    // stored as an undefined point. The series is also filled anew, not appended to.
    ASSERT_EQ(curve.Count(), 100);
    EXPECT_EQ(curve.XValue(0), 1);
    EXPECT_EQ(curve.XValue(99), 100);

    // Fewer than two values give no point, and the series is emptied.
    for (int32_t n : {1, 0, -3}) {
        // With one value there is no interval to divide, and zero or negative counts are treated
        // alike: the 100 points from before must be gone.
        f.D().FillSeries(&curve, n);
        EXPECT_EQ(curve.Count(), 0) << n;
    }
    // A null series is accepted and nothing happens.
    f.D().FillSeries(nullptr, 101);
}

TEST(SCMRegression, RegressionTitleNamesTheFit) {
    TRegressionFixture f;
    EXPECT_EQ(f.D().RegressionTitle(), QStringLiteral("Spline"));
    f.D().BeginSetValues();
    f.D().Automatic()->SetChecked(false);
    f.D().yAxisLog()->SetChecked(true);
    f.D().EndSetValues();
    // The logarithmic y axis is appended to the name of the curve, since it changes the fit that
    // the title describes.
    EXPECT_EQ(f.D().RegressionTitle(), QStringLiteral("Spline,lg"));
    f.EnterCurve(rtPolynomial, {1, 1, 1, 1}, 3);
    f.D().yAxisLog()->SetChecked(false);
    // A polynomial is named by its degree, here 3, and no longer carries the suffix once the axis
    // is linear again.
    EXPECT_EQ(f.D().RegressionTitle(), QStringLiteral("Grad=3"));
    f.D().RegressionType()->SetSwitchStatus(rtExponential);
    EXPECT_EQ(f.D().RegressionTitle(), QStringLiteral("Exponential"));
}

TEST(SCMRegression, EmptyCoeffWhileNoCoefficientIsAvailable) {
    TRegressionFixture f;
    // An empty list leaves the coefficients undefined, whatever the degree says.
    f.EnterCurve(rtPolynomial, {}, 9);
    EXPECT_TRUE(f.D().EmptyCoeff());
    // 0 is an entered value, so one coefficient of 0 is enough to make the set non-empty, even the
    // last one.
    f.D().k9()->SetValue(0);
    EXPECT_FALSE(f.D().EmptyCoeff());
    // An empty text makes the item undefined again, which is not the same as entering 0.
    f.D().k9()->SetText(QString());
    EXPECT_TRUE(f.D().EmptyCoeff());
}

TEST(SCMRegression, CharTypeClassifiesTheCharacteristic) {
    TRegressionFixture f;
    f.AddPoints({{0, 0}, {100, 100}});
    // A straight line through the origin, from 0 to 100 on both axes, is recognised as linear.
    EXPECT_EQ(f.D().CharType(), ctMVLin);

    f.D().ClearMeasuredValues();
    f.AddPoints({{0, 100}, {50, 60}, {100, 0}});
    // A falling curve matches none of the known shapes, and the result falls back to the general
    // kind.
    EXPECT_EQ(f.D().CharType(), ctMeasuredValues);

    // 0.02^(1 − h) over the travel h = 0 .. 1, entered as 0.02·e^(h·ln 50).
    f.D().ClearMeasuredValues();
    // Runs from 0.02 at h = 0 to 0.02 · 50 = 1 at h = 1. The points were cleared first, because
    // with points the x range would be theirs and not the one entered next.
    f.EnterCurve(rtExponential, {0.02L, std::log(50.0L)});
    f.D().minX()->SetValue(0);
    f.D().maxX()->SetValue(1);
    EXPECT_EQ(f.D().CharType(), ctMVEQ);

    // Quick opening: √h.
    f.EnterCurve(rtPower, {1, 0.5L});
    EXPECT_EQ(f.D().CharType(), ctMVOO);

    // No range, no classification.
    f.D().minX()->SetText(QString());
    EXPECT_EQ(f.D().CharType(), ctMeasuredValues);
}

// ---- the list control ---------------------------------------------------------------

TEST(DescriptionListViewMeasuredValues, ColumnsAndRows) {
    TDescriptionListViewMeasuredValues view;
    view.setObjectName(QStringLiteral("ListMesswerte"));
    ASSERT_EQ(view.ColumnCount(), 3);
    EXPECT_EQ(view.ColumnCaption(0), QStringLiteral("nP"));
    EXPECT_EQ(view.ColumnCaption(1), QStringLiteral("x"));
    EXPECT_EQ(view.ColumnCaption(2), QStringLiteral("y"));
    EXPECT_EQ(view.GetColumnWidth(0), 30);
    EXPECT_EQ(view.GetColumnWidth(1), 80);
    EXPECT_EQ(view.GetColumnWidth(2), 80);
    EXPECT_EQ(view.GetColumnType(0), ftInteger);
    EXPECT_EQ(view.GetColumnType(1), ftFloat);
    for (int32_t i = 0; i < 3; ++i)
        EXPECT_EQ(view.ColumnCaptionAlignment(i), Qt::AlignLeft);
    // Valid columns are 0 to 2; asking for the caption of another one throws.
    EXPECT_THROW(view.ColumnCaption(3), EListError);

    {
        TAnswerBoxes boxes(mrOk);
        // Without a calc source the view returns −1, which differs from 0 rows, and reports the
        // fault in a box that names the control.
        EXPECT_EQ(view.GetRowCount(), -1);
        ASSERT_EQ(boxes.Texts.size(), 1u);
        EXPECT_EQ(boxes.Texts[0], QStringLiteral("Schwerwiegender Fehler: ListMesswerte is not "
                                                 "connected to a Calcmodule"));
    }

    TRegressionFixture f;
    // Gives x a length unit, so that the entries below must be formatted by quantity and not as
    // bare numbers.
    f.D().SetXParamQuantity(qLengthMM);
    f.AddPoints({{1.5L, 2}, {3, 4}});
    TCalcSource source;
    source.SetLinkedCalcModule(f.Document.get());
    view.SetCalcSource(&source);
    EXPECT_EQ(view.GetRowCount(), 2);
    // The column comes first, then the row. Column 0 shows the point number counted from 1, so row
    // 1 reads 2.
    EXPECT_EQ(view.GetEntry(0, 1), QStringLiteral("2"));
    EXPECT_EQ(view.GetEntry(1, 0),
              CompCalcLink::ModifiedDisplayText(1.5L, f.D().x()->GetCalcUnitNo(), qLengthMM));
    EXPECT_EQ(view.GetEntry(2, 1), CompCalcLink::ModifiedDisplayText(4, 0, qNoUnit));
    // The two points fill rows 0 and 1. Beyond them GetEntry answers with a text instead of
    // throwing as ColumnCaption does.
    EXPECT_EQ(view.GetEntry(1, 2), QStringLiteral("Row 2, column 1 is missing."));
    EXPECT_EQ(view.GetEntry(2, 5), QStringLiteral("Row 5, column 2 is missing."));
    // Returns the number behind the entry, the x value 3 of the second point, without unit
    // formatting.
    EXPECT_EQ(view.GetValueEntry(1, 1), 3);
}
