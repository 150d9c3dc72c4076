// Mixtures: the composition with its change cycle, sorting, copying and file
// form, and the gas and liquid mixing rules, checked with components whose
// values are set directly and against the published worked values.
#include "core/substances/uGasMixture.h"

#include "base/controls/YRKExtCtrlsDataSet.h"
#include "base/declarations/FQExceptions.h"
#include "base/declarations/MathUtil.h"
#include "base/declarations/uWSConst.h"
#include "base/forms/YRKComCtrls.h"
#include "base/rtl/DBClient.h"
#include "core/document/QorBinaryStreamData.h"
#include "core/document/UFQFile.h"
#include "core/substances/CDSSubstances.h"
#include "core/substances/CMSubstances.h"
#include "core/substances/dmRefProp.h"
#include "core/substances/refprop_unit.h"
#include "core/substances/uDataSubstances.h"
#include "core/substances/uRefProp.h"
#include "core/windows/UMainOptions.h"
#include "tests/core/substances/FakeRefpropFolder.h"
#include "tests/core/substances/FakeRefpropLibrary.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>

// Kept apart from the names of the test sources compiled with it in one unit.
namespace uGasMixtureTest {

using MathUtil::IsAvail;
using MathUtil::IsNA;
using MathUtil::NA;

namespace {

// Offset from the °C of the mixture's interface to the kelvin in which the expected values are
// worked out.
constexpr Extended cT0 = uWSConst::cPhysics.tn;
// Related to kmol: with M in kg/kmol the ideal density is p · M/(cR · T) without a further factor,
// while entropy in kJ/(kg·K) needs cR/1000.
constexpr Extended cR = uWSConst::cPhysics.r;

// The values and the phase a component of a rule test has.
struct TRecipe {
    // A kind missing here reads as undefined, which is how tests leave a single property out.
    std::map<teMixValue, Extended> Values;
    teCalculatedPhase Phase = cpGas;
};

// A component whose values are set, not computed by its step module.
template <typename Base> class TSetComponent : public Base {
public:
    // The recipe is copied, so a change in TSetMix::Recipes after the component was created does
    // not reach it. Tests must complete the recipes before Fill().
    TSetComponent(const QString& Name, Extended x, const TRecipe& Recipe)
        : Base(Name, x), fRecipe(Recipe) {}
    teCalculatedPhase GetCalculatedPhase() const override { return fRecipe.Phase; }
    // The set values do not depend on pressure, so there is nothing to refresh.
    void RefreshP() override {}

protected:
    Extended Value(teMixValue Kind) const override {
        const auto it = fRecipe.Values.find(Kind);
        return it == fRecipe.Values.end() ? NA() : it->second;
    }

private:
    TRecipe fRecipe;
};

// Puts set components into a real mixture class by overriding its factory, so the mixing rules
// under test run unchanged on known inputs.
template <typename Mix, typename Comp> class TSetMix : public Mix {
public:
    std::map<QString, TRecipe> Recipes;
    // Recipes is looked up with the exact spelling, although the mixture itself ignores case. A
    // name without a recipe gets an empty one: a gas whose values are all undefined.
    tMixtureComponent* CreateNewComponent(const QString& Name, Extended x) override {
        return new TSetComponent<Comp>(Name, x, Recipes[Name]);
    }
    // Adds the components, sets the state and switches on.
    void Fill(std::initializer_list<std::pair<const char*, Extended>> Fractions, Extended p,
              Extended t) {
        // Switched off while fractions and state arrive, so the calculation starts once, with
        // complete inputs, at the SetActive(true) below. Fill() accepts a portion of 0 as well.
        this->SetActive(false);
        for (const auto& [name, x] : Fractions)
            this->SetMixtureComponent(QString::fromLatin1(name), x, true);
        this->Setp(p);
        this->Sett(t);
        this->SetActive(true);
    }
};

using TSetGasMix = TSetMix<tGasMixCalc, tGasMixtureComponent>;
using TSetLiqMix = TSetMix<tLiqMixCalc, tLiqMixtureComponent>;

// The tolerance is relative to Expected, so an expected 0 would demand equality. The ASSERT for an
// undefined value leaves only this helper; the calling test goes on.
void ExpectRel(Extended Actual, Extended Expected, Extended Rel = 1E-6L) {
    ASSERT_TRUE(IsAvail(Actual));
    EXPECT_NEAR(double(Actual), double(Expected), double(std::fabs(Expected) * Rel));
}

// The components own step modules, which need the substance database.
class Mixture : public ::testing::Test {
protected:
    // The database must exist before a test creates its first component. Mixtures are local to the
    // test bodies and so are gone before TearDown() finalizes it.
    void SetUp() override {
        CDSSubstances::Initialize();
        CDSSubstances::CDSSubstance()->FillNamesList();
    }
    void TearDown() override { CDSSubstances::Finalize(); }
};

// ---------------------------------------------------------------------------
// Composition

TEST_F(Mixture, EmptyMixtureHasNoMolarMassAndWritesNothing) {
    tCustomMixCalc mix;
    EXPECT_EQ(mix.GetCount(), 0);
    // GetCSum() is the part still missing to 1, not the sum of the fractions; with no component
    // that is the whole 1.
    EXPECT_EQ(mix.GetCSum(), 1);
    EXPECT_TRUE(IsNA(mix.GetM()));
    TFQFile file;
    TQorBinaryStreamData document;
    mix.SaveToTag(&file, &document);
    EXPECT_EQ(document.TagCount(), 0);
    EXPECT_FALSE(file.AttributeExists(&document, QStringLiteral("CType")));
    // Saving to no tag is an error, whereas loading from a null tag is quietly ignored.
    EXPECT_THROW(mix.SaveToTag(&file, nullptr), EFQInternal);
}

TEST_F(Mixture, PortionZeroOnAnUnknownNameAddsOnlyWhenEmptyIsAccepted) {
    tCustomMixCalc mix;
    EXPECT_EQ(mix.SetMixtureComponent(QStringLiteral("A"), 0, false), nullptr);
    EXPECT_EQ(mix.GetCount(), 0);
    tMixtureComponent* a = mix.SetMixtureComponent(QStringLiteral("A"), 0, true);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->x(), 0);
    EXPECT_EQ(mix.GetCount(), 1);
    // An index outside the list yields a null pointer and no exception, so callers have to test
    // the result.
    EXPECT_EQ(mix.GetMixtureComponent(1), nullptr);
    EXPECT_EQ(mix.GetMixtureComponent(-1), nullptr);
    // Unknown names and indexes outside the list are ignored.
    mix.DeleteMixtureComponent(QStringLiteral("B"));
    mix.DeleteMixtureComponent(5);
    EXPECT_EQ(mix.GetCount(), 1);
    // Removes "A": names are compared without regard to case here too.
    mix.DeleteMixtureComponent(QStringLiteral("a"));
    EXPECT_EQ(mix.GetCount(), 0);
}

TEST_F(Mixture, EqualValueIsStoredWithoutRecalculationAndNamesIgnoreCase) {
    TSetGasMix mix;
    mix.Recipes[QStringLiteral("A")].Values = {{mvM, 10}};
    mix.Recipes[QStringLiteral("B")].Values = {{mvM, 30}};
    mix.Fill({{"A", 0.5}, {"B", 0.5}}, 1, 20);
    int changes = 0;
    mix.OnChange = [&](tCustomMixCalc* Sender) {
        EXPECT_EQ(Sender, &mix);
        ++changes;
    };
    // Off by 1E-15, which counts as equal: the new number is stored, but the change cycle does not
    // run and OnChange stays silent.
    const Extended nearly = 0.5L + 1E-15L;
    tMixtureComponent* a = mix.SetMixtureComponent(QStringLiteral("a"), nearly);
    ASSERT_EQ(a, mix.GetMixtureComponent(0));
    EXPECT_EQ(a->x(), nearly);
    EXPECT_EQ(changes, 0);
    // A real change runs the cycle: remainder, molar mass and mass fractions.
    mix.SetMixtureComponent(QStringLiteral("A"), 0.25);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(mix.GetCount(), 2);
    // 1 − 0.25 − 0.5 = 0.25. The other fraction is not adjusted when one is changed.
    EXPECT_NEAR(double(mix.GetCSum()), 0.25, 1E-15);
    // The molar mass is the plain sum 2.5 + 15 = 17.5 and is not divided by the fraction sum of
    // 0.75.
    EXPECT_NEAR(double(mix.GetM()), 0.25 * 10 + 0.5 * 30, 1E-12);
    EXPECT_NEAR(double(mix.GetMixtureComponent(0)->w()), 2.5 / 17.5, 1E-15);
    EXPECT_EQ(mix.IndexOf(QStringLiteral("b")), 1);
    EXPECT_EQ(mix.IndexOf(QStringLiteral("C")), -1);
}

TEST_F(Mixture, NormalizeScalesTheFractionsAndLeavesTheResults) {
    TSetGasMix mix;
    mix.Recipes[QStringLiteral("A")].Values = {{mvM, 10}};
    mix.Recipes[QStringLiteral("B")].Values = {{mvM, 30}};
    mix.Fill({{"A", 0.3}, {"B", 0.2}}, 1, 20);
    int changes = 0;
    mix.OnChange = [&](tCustomMixCalc*) { ++changes; };
    const Extended m = mix.GetM();
    mix.Normalize();
    // Divided by the sum of 0.5: 0.3 becomes 0.6 and 0.2 becomes 0.4.
    EXPECT_NEAR(double(mix.GetMixtureComponent(0)->x()), 0.6, 1E-15);
    EXPECT_NEAR(double(mix.GetMixtureComponent(1)->x()), 0.4, 1E-15);
    EXPECT_NEAR(double(mix.GetCSum()), 0, 1E-15);
    // Stays at 0.3 · 10 + 0.2 · 30 = 9, although the new fractions would give 18. Normalize()
    // starts no calculation and sends no OnChange, so results and fractions do not match directly
    // after it.
    EXPECT_EQ(mix.GetM(), m);
    EXPECT_EQ(changes, 0);
}

TEST_F(Mixture, SortsByFractionThenByName) {
    tCustomMixCalc mix;
    // Entered out of order in both keys: larger fractions must come first, and equal ones are
    // ordered by name.
    mix.SetMixtureComponent(QStringLiteral("Delta"), 0.2);
    mix.SetMixtureComponent(QStringLiteral("Beta"), 0.3);
    mix.SetMixtureComponent(QStringLiteral("Gamma"), 0.2);
    mix.SetMixtureComponent(QStringLiteral("Alpha"), 0.3);
    mix.SortComponents();
    QStringList names;
    for (int32_t i = 0; i < mix.GetCount(); ++i)
        names << mix.Name(i);
    EXPECT_EQ(names.join(QLatin1Char(',')), QStringLiteral("Alpha,Beta,Delta,Gamma"));
}

TEST_F(Mixture, AsStringGivesThreeSignificantDigitsPerCent) {
    tCustomMixCalc mix;
    // 33.333… is cut to 33.3 and 66.666… is rounded to 66.7, so the shown parts need not add up to
    // exactly 100 in general.
    mix.SetMixtureComponent(QStringLiteral("A"), 1.0L / 3);
    mix.SetMixtureComponent(QStringLiteral("B"), 2.0L / 3);
    EXPECT_EQ(mix.GetAsString(), QStringLiteral("A: 33.3 %, B: 66.7 %"));
}

TEST_F(Mixture, AssigningTheSameNamesCopiesOnlyTheFractions) {
    tCustomMixCalc source, target;
    for (tCustomMixCalc* mix : {&source, &target}) {
        mix->SetMixtureComponent(QStringLiteral("A"), 0.5);
        mix->SetMixtureComponent(QStringLiteral("B"), 0.5);
    }
    // Both mixtures hold the same names, only the fractions differ; that is the condition for the
    // short way in Assign().
    source.GetMixtureComponent(0)->Setx(0.7L);
    source.GetMixtureComponent(1)->Setx(0.3L);
    source.SetFractionType(ftMass);
    // The component and its step module are remembered to show that the short way keeps the
    // objects. Pointers held by callers stay valid in this case only.
    tMixtureComponent* a = target.GetMixtureComponent(0);
    TCMSubstances* step = a->CMS();
    target.Assign(&source);
    EXPECT_EQ(target.GetMixtureComponent(0), a);
    EXPECT_EQ(a->CMS(), step);
    EXPECT_EQ(a->x(), 0.7L);
    EXPECT_EQ(target.GetMixtureComponent(1)->x(), 0.3L);
    EXPECT_EQ(target.FractionType(), ftMass);
    EXPECT_TRUE(target.Active());

    // Other names: a new list without the empty components.
    tCustomMixCalc other;
    // Unlike the short way, a list with other names is built anew, and D with its fraction of 0 is
    // left behind.
    other.SetMixtureComponent(QStringLiteral("C"), 0.6L);
    other.SetMixtureComponent(QStringLiteral("D"), 0, true);
    target.Assign(&other);
    ASSERT_EQ(target.GetCount(), 1);
    EXPECT_EQ(target.GetMixtureComponent(0)->FluidName(), QStringLiteral("C"));
    EXPECT_EQ(target.GetMixtureComponent(0)->x(), 0.6L);

    // An empty source empties and switches off.
    tCustomMixCalc empty;
    target.Assign(&empty);
    EXPECT_EQ(target.GetCount(), 0);
    // Assign() also sets the switch: the target was active after the earlier copies and is
    // inactive after an empty source.
    EXPECT_FALSE(target.Active());
    EXPECT_EQ(target.GetSubstanceType(), stOthers);
}

// Needs no fixture, since the rule is a static function that touches neither components nor the
// database.
TEST(MixtureSubstanceType, LoweringFollowsTheGroupTable) {
    struct TCase {
        teSubstanceType Current, Component, Expected;
    };
    // N: water, pulp, REFPROP; E: outside library kinds; O: all others.
    const TCase cases[] = {
        {stNISTmix, stNISTpure, stNISTmix},  {stNISTmix, stWater, stNISTmix},
        {stWater, stPulpe, stNISTmix},       {stNISTmix, stRUBochum, stRUBochum},
        {stNISTpure, stAGA, stRUBochum},     {stNISTmix, stOthers, stOthers},
        {stRUBochum, stNISTmix, stRUBochum}, {stAGA, stGERG, stRUBochum},
        {stAir, stRUBochum, stRUBochum},     {stGERG, stGasMixStd, stOthers},
        {stOthers, stNISTmix, stOthers},     {stOthers, stAir, stOthers},
        {stSolution, stOthers, stOthers},    {stLiqMixStd, stSolution, stOthers},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.Current) << " + " << int(c.Component));
        EXPECT_EQ(tCustomMixCalc::LowerSubstanceType(c.Current, c.Component), c.Expected);
    }
}

TEST_F(Mixture, TagRoundTripKeepsNamesFractionsAndFractionType) {
    tCustomMixCalc mix;
    // Beta goes in first with the smaller share, so the order read back later shows the sorting
    // done on saving.
    mix.SetMixtureComponent(QStringLiteral("Beta"), 0.25);
    mix.SetMixtureComponent(QStringLiteral("Alpha"), 0.75);
    mix.SetMixtureComponent(QStringLiteral("Empty"), 0, true);
    mix.SetFractionType(ftMass);
    TFQFile file;
    TQorBinaryStreamData document;
    mix.SaveToTag(&file, &document);
    // The default of −1 would show up if the attribute had not been written.
    EXPECT_EQ(file.AttributeAsInteger(&document, QStringLiteral("CType"), -1), ftMass);
    TQorBinaryTag* items = document.FindFirstTag(QStringLiteral("Items"));
    ASSERT_NE(items, nullptr);
    // Sorted, and a component with x = 0 is not written.
    ASSERT_EQ(items->TagCount(), 2);
    EXPECT_EQ(items->Tags(0)->TagName(), QStringLiteral("Alpha"));
    EXPECT_EQ(file.AttributeAsString(items->Tags(0), QStringLiteral("FluidNameText"), {}),
              QStringLiteral("Alpha"));
    // 0.25 and 0.75 are exact binary fractions, so a round trip can be compared for equality.
    EXPECT_EQ(file.AttributeAsFloat(items->Tags(1), QStringLiteral("Concentration"), 0), 0.25L);
    EXPECT_NE(items->Tags(0)->FindFirstTag(QStringLiteral("PropertyDescription")), nullptr);

    tCustomMixCalc loaded;
    loaded.LoadFromTag(&file, &document);
    ASSERT_EQ(loaded.GetCount(), 2);
    EXPECT_EQ(loaded.GetMixtureComponent(0)->FluidName(), QStringLiteral("Alpha"));
    EXPECT_EQ(loaded.GetMixtureComponent(0)->x(), 0.75L);
    EXPECT_EQ(loaded.GetMixtureComponent(1)->FluidName(), QStringLiteral("Beta"));
    EXPECT_EQ(loaded.GetMixtureComponent(1)->x(), 0.25L);
    EXPECT_EQ(loaded.FractionType(), ftMass);
    // A mixture that was never switched on is active after loading.
    EXPECT_TRUE(loaded.Active());
}

TEST_F(Mixture, UnreadableFractionTypeLoadsAsMolar) {
    TFQFile file;
    TQorBinaryStreamData document;
    // Builds the smallest tag tree the loader accepts: Items with one entry that has a name and a
    // fraction but no property description.
    TQorBinaryTag* item =
        file.AddTag(file.AddTag(&document, QStringLiteral("Items"), nullptr, true, false),
                    QStringLiteral("A"), nullptr, false, false);
    file.AddStrAttr(item, QStringLiteral("FluidNameText"), QStringLiteral("A"));
    file.AddExtendedAttr(item, QStringLiteral("Concentration"), 1);
    // Text where a number is expected.
    file.AddStrAttr(&document, QStringLiteral("CType"), QStringLiteral("molar?"));
    tCustomMixCalc mix;
    // Set to the other type beforehand, so ftMolar afterwards must come from the loader and is not
    // just the initial value.
    mix.SetFractionType(ftMass);
    mix.LoadFromTag(&file, &document);
    EXPECT_EQ(mix.FractionType(), ftMolar);
    ASSERT_EQ(mix.GetCount(), 1);
    EXPECT_EQ(mix.GetMixtureComponent(0)->x(), 1);
    // A missing tag reads nothing.
    mix.LoadFromTag(&file, nullptr);
    EXPECT_EQ(mix.GetCount(), 1);
}

// ---------------------------------------------------------------------------
// Common and gas rules

TEST_F(Mixture, WilkeViscosityOfMethaneAndButane) {
    // Methane and n-butane at 1 bar: Poling, Prausnitz & O'Connell, the Wilke example.
    TSetGasMix mix;
    // Wilke's rule uses only ratios of the viscosities, so the result has the unit of the inputs,
    // whatever that is.
    mix.Recipes[QStringLiteral("Methan")].Values = {{mvM, 16.043L}, {mvEta, 109.4L}};
    mix.Recipes[QStringLiteral("Butan")].Values = {{mvM, 58.123L}, {mvEta, 72.74L}};
    mix.Fill({{"Methan", 0.697L}, {"Butan", 0.303L}}, 1, 20);
    // A plain mole average would give 0.697 · 109.4 + 0.303 · 72.74 = 98.29, so the weighting by
    // molar mass is really tested.
    ExpectRel(mix.Eta(), 92.24540893L);
}

TEST_F(Mixture, KappaIsMoleAdditiveInItsReciprocalExcess) {
    // Exact for ideal gases: 1/(κ − 1) = Σ x_i/(κ_i − 1).
    TSetGasMix mix;
    mix.Recipes[QStringLiteral("A")].Values = {{mvM, 28}, {mvKappa, 1.4L}};
    mix.Recipes[QStringLiteral("B")].Values = {{mvM, 28}, {mvKappa, 1.3L}};
    mix.Fill({{"A", 0.5}, {"B", 0.5}}, 1, 20);
    // 0.5/0.4 + 0.5/0.3 = 2.9167, and its reciprocal 0.342857 plus 1 is the result. A linear mean
    // would give 1.35.
    ExpectRel(mix.Kappa(), 1 + 1 / (0.5L / 0.4L + 0.5L / 0.3L));
    ExpectRel(mix.Kappa(), 1.342857142857L);

    // κ = 1 takes part as 1.000001.
    TSetGasMix one;
    // κ − 1 = 0 would divide by zero, which is why the rule replaces the value by one slightly
    // above 1.
    one.Recipes[QStringLiteral("A")].Values = {{mvM, 28}, {mvKappa, 1}};
    one.Recipes[QStringLiteral("B")].Values = {{mvM, 28}, {mvKappa, 1.4L}};
    one.Fill({{"A", 0.5}, {"B", 0.5}}, 1, 20);
    const Extended guard = 1.000001L;
    // Same rule written as Σ κ/(κ − 1) over Σ 1/(κ − 1); the equal fractions cancel. The tight
    // tolerance is needed because the result lies very close to 1.
    ExpectRel(one.Kappa(), (guard / (guard - 1) + 1.4L / 0.4L) / (1 / (guard - 1) + 1 / 0.4L),
              1E-12L);
}

TEST_F(Mixture, EntropyAddsTheIdealEntropyOfMixing) {
    TSetGasMix mix;
    for (const char* name : {"A", "B"})
        mix.Recipes[QString::fromLatin1(name)].Values = {{mvM, 28}, {mvs, 1.5L}};
    // Both components have the same entropy of 1.5, so whatever exceeds it comes from mixing
    // alone.
    mix.Fill({{"A", 0.5}, {"B", 0.5}}, 1, 20);
    ExpectRel(mix.s() - 1.5L, 0.2058266415L);
    // −Σ x · ln x is ln 2 for halves; with R in kJ/(kmol·K) and M = 28 this is 8.314 · 0.6931/28 =
    // 0.2058.
    ExpectRel(mix.s() - 1.5L, cR / 1000 * std::log(2.0L) / 28, 1E-12L);
}

TEST_F(Mixture, KayCriticalTemperatureAndCommonConstants) {
    // Methane 190.56 K and ethane 305.32 K at 0.4/0.6.
    TSetGasMix mix;
    mix.Recipes[QStringLiteral("A")].Values = {
        {mvM, 16.043L}, {mvTc, 190.56L - cT0}, {mvOmega, 0.011L}, {mvRhoC, 162.66L},
        {mvZc, 0.286L}, {mvzN, 0.998L},        {mvRhoN, 0.3L}};
    // Zc and zN are left out for this component, which has the larger share, to show what a
    // missing constant does to each result.
    mix.Recipes[QStringLiteral("B")].Values = {
        {mvM, 30.07L}, {mvTc, 305.32L - cT0}, {mvOmega, 0.099L}, {mvRhoC, 206.18L}, {mvRhoN, 0.8L}};
    mix.Fill({{"A", 0.4}, {"B", 0.6}}, 1, 20);
    // Mole-weighted in kelvin: 76.224 + 183.192 = 259.416 K. Averaging in °C gives the same only
    // because the fractions sum to 1.
    ExpectRel(mix.Gettc() + cT0, 0.4L * 190.56L + 0.6L * 305.32L, 1E-12L);
    ExpectRel(mix.GetOmega(), 0.4L * 0.011L + 0.6L * 0.099L, 1E-12L);
    // Volumes add, not densities, hence the reciprocal of the weighted reciprocals.
    ExpectRel(mix.GetRhoC(), 1 / (0.4L / 162.66L + 0.6L / 206.18L), 1E-12L);
    EXPECT_TRUE(IsNA(mix.GetZc()));
    EXPECT_TRUE(IsNA(mix.GetzN()));
    // The components' normal densities are added without weights: 0.3 + 0.8 = 1.1.
    ExpectRel(mix.RhoN(), 1.1L, 1E-12L);
    // A missing Zc counts as 1 in the pseudo-critical pressure.
    const Extended v = 0.4L * 16.043L / 162.66L + 0.6L * 30.07L / 206.18L;
    // The mean Zc becomes 0.4 · 0.286 + 0.6 · 1 = 0.7144, although GetZc() itself is undefined
    // here. Division by 1E5 turns Pa into bar.
    ExpectRel(mix.Getpc(), (mix.Gettc() + cT0) * cR * (0.4L * 0.286L + 0.6L) / v / 1E5, 1E-12L);
}

TEST_F(Mixture, GasVapourPressureLimit) {
    // One component: no limit and no boiling temperature.
    TSetGasMix single;
    // The component has both a vapour pressure and a boiling temperature, so the undefined results
    // come from the rule for a single component and not from missing data.
    single.Recipes[QStringLiteral("A")].Values = {{mvPv, 2}, {mvTc, 100}, {mvTv, 50}};
    single.Fill({{"A", 1}}, 1, 20);
    EXPECT_TRUE(IsNA(single.GetPv()));
    EXPECT_TRUE(IsNA(single.GetTv()));

    TSetGasMix mix;
    mix.Recipes[QStringLiteral("A")].Values = {{mvPv, 2}, {mvTc, 100}};
    mix.Recipes[QStringLiteral("B")].Values = {{mvPv, 5}, {mvTc, 150}};
    mix.Fill({{"A", 0.5}, {"B", 0.5}}, 1, 20);
    // Each component limits the total pressure to Pv/x; the smallest counts: 2/0.5 = 4 against
    // 5/0.5 = 10.
    ExpectRel(mix.GetPv(), 4, 1E-15L);

    // A component above its critical temperature is left out ...
    TSetGasMix above;
    above.Recipes = mix.Recipes;
    // At 20 °C this one is far above its critical temperature of −100 °C. Were it counted, 0.1/0.2
    // = 0.5 would be the limit.
    above.Recipes[QStringLiteral("C")].Values = {{mvPv, 0.1L}, {mvTc, -100}};
    above.Fill({{"A", 0.4}, {"B", 0.4}, {"C", 0.2}}, 1, 20);
    // A decides with 2/0.4 = 5; B would allow 12.5.
    ExpectRel(above.GetPv(), 5, 1E-15L);
    // ... but its undefined vapour pressure leaves the limit undefined.
    TSetGasMix missing;
    missing.Recipes = mix.Recipes;
    missing.Recipes[QStringLiteral("C")].Values = {{mvTc, -100}};
    missing.Fill({{"A", 0.4}, {"B", 0.4}, {"C", 0.2}}, 1, 20);
    EXPECT_TRUE(IsNA(missing.GetPv()));
}

TEST_F(Mixture, SmallComponentWithoutHeatCapacityIsSkippedAndRenormalised) {
    // One value on each side of 0.05, the mole fraction below which a component without the
    // property may be skipped.
    for (const Extended xc : {0.04L, 0.06L}) {
        SCOPED_TRACE(double(xc));
        TSetGasMix mix;
        mix.Recipes[QStringLiteral("A")].Values = {{mvM, 20}, {mvcp, 1}};
        mix.Recipes[QStringLiteral("B")].Values = {{mvM, 40}, {mvcp, 2}};
        mix.Recipes[QStringLiteral("C")].Values = {{mvM, 30}};
        const Extended xa = (1 - xc) / 2;
        mix.Fill({{"A", xa}, {"B", xa}, {"C", xc}}, 1, 20);
        if (xc < 0.05L) {
            // For 0.04: xa = 0.48 and m = 28.8 + 1.2 = 30, so wa = 0.32 and wb = 0.64. The mean
            // (0.32 + 1.28)/0.96 = 1.6667 is divided by the mass fractions that took part, not by
            // 1.
            const Extended m = xa * 60 + xc * 30, wa = xa * 20 / m, wb = xa * 40 / m;
            ExpectRel(mix.cp(), (wa * 1 + wb * 2) / (wa + wb), 1E-12L);
        } else {
            EXPECT_TRUE(IsNA(mix.cp()));
        }
    }
}

TEST_F(Mixture, LiquidAndGasComponentStopAfterThePhase) {
    TSetGasMix mix;
    mix.Recipes[QStringLiteral("A")] = {{{mvM, 20}, {mvRho, 1}, {mvcp, 1}}, cpGas};
    mix.Recipes[QStringLiteral("B")] = {{{mvM, 40}, {mvRho, 900}, {mvcp, 2}}, cpLiquid};
    // Both components offer density and heat capacity, so the undefined results below follow from
    // the mixed phases and not from a gap in the inputs.
    mix.Fill({{"A", 0.5}, {"B", 0.5}}, 1, 20);
    EXPECT_EQ(mix.CalculatedPhase(), cpZweiPhasig);
    EXPECT_TRUE(IsNA(mix.Rho()));
    EXPECT_TRUE(IsNA(mix.cp()));
}

TEST_F(Mixture, GasAbovePseudoCriticalStateIsSupercriticalAndCalculated) {
    TSetGasMix mix;
    const std::map<teMixValue, Extended> common = {
        {mvM, 28},    {mvTc, -150}, {mvRhoC, 300},     {mvZc, 0.29L},
        {mvRho, 40},  {mvEta, 18},  {mvLambda, 0.03L}, {mvcp, 1.1L},
        {mvcv, 0.8L}, {mvh, 300},   {mvs, 6},          {mvKappa, 1.4L}};
    // One supercritical and one gas component together do not count as two phases.
    mix.Recipes[QStringLiteral("A")] = {common, cpSuperCritical};
    mix.Recipes[QStringLiteral("B")] = {common, cpGas};
    mix.Fill({{"A", 0.5}, {"B", 0.5}}, 200, 20);
    // Guards the premise of the test: with Tc = 123.15 K, Zc = 0.29 and a critical volume of
    // 28/300 the pseudo-critical pressure is about 31.8 bar, below the 200 bar set here and above
    // the 10 bar used later.
    ASSERT_GT(200, double(mix.Getpc()));
    EXPECT_EQ(mix.CalculatedPhase(), cpSuperCritical);
    // Densities of the components add up, 40 + 40, while the properties below are means and return
    // the common value.
    ExpectRel(mix.Rho(), 80, 1E-12L);
    ExpectRel(mix.Eta(), 18, 1E-12L);
    ExpectRel(mix.Lambda(), 0.03L, 1E-12L);
    ExpectRel(mix.cp(), 1.1L, 1E-12L);
    ExpectRel(mix.cv(), 0.8L, 1E-12L);
    ExpectRel(mix.h(), 300, 1E-12L);
    ExpectRel(mix.Kappa(), 1.4L, 1E-12L);
    // The components' 6 plus the entropy of mixing, so only a lower bound is given.
    EXPECT_GT(mix.s(), 6);
    // Below its pseudo-critical pressure the same mixture is gas.
    mix.Setp(10);
    EXPECT_EQ(mix.CalculatedPhase(), cpGas);
    // Without a state nothing is calculated.
    mix.Sett(NA());
    EXPECT_TRUE(IsNA(mix.Rho()));
    EXPECT_EQ(mix.CalculatedPhase(), cpUndef);
}

// ---------------------------------------------------------------------------
// Liquid rules

// Two liquids of molar mass M and critical density M/V each.
TSetLiqMix* Liquids(TSetLiqMix& Mix, Extended V1, Extended V2, Extended Omega1 = 0.2L,
                    Extended Omega2 = 0.2L) {
    // Since ρc = M/V, V1 and V2 are the critical volumes in m³/kmol. At equal mole fractions the
    // molar masses 50 and 100 give mass fractions of 1/3 and 2/3, on which many expected values
    // below rest. Only the recipes are set, so a test can still change them before Fill(), for
    // which the returned pointer is handy.
    Mix.Recipes[QStringLiteral("A")] = {{{mvM, 50},
                                         {mvRhoC, 50 / V1},
                                         {mvTc, 250},
                                         {mvOmega, Omega1},
                                         {mvRho, 800},
                                         {mvPv, 0.5L},
                                         {mvEta, 1},
                                         {mvcf, 1200},
                                         {mvcp, 2},
                                         {mvcv, 1.5L},
                                         {mvKappa, 1.1L},
                                         {mvLambda, 0.1L},
                                         {mvh, 100},
                                         {mvs, 1}},
                                        cpLiquid};
    Mix.Recipes[QStringLiteral("B")] = {{{mvM, 100},
                                         {mvRhoC, 100 / V2},
                                         {mvTc, 300},
                                         {mvOmega, Omega2},
                                         {mvRho, 700},
                                         {mvPv, 0.2L},
                                         {mvEta, 2},
                                         {mvcf, 1000},
                                         {mvcp, 2},
                                         {mvcv, 1.5L},
                                         {mvKappa, 1.1L},
                                         {mvLambda, 0.1L},
                                         {mvh, 100},
                                         {mvs, 1}},
                                        cpLiquid};
    return &Mix;
}

TEST_F(Mixture, HankinsonThomsonCriticalVolume) {
    TSetLiqMix equal;
    // With equal volumes every mean in the rule collapses to that volume, whatever the fractions.
    Liquids(equal, 0.3L, 0.3L)->Fill({{"A", 0.3}, {"B", 0.7}}, 5, 20);
    ExpectRel(equal.calcVcm(), 0.3L, 1E-12L);

    TSetLiqMix mix;
    Liquids(mix, 0.1L, 0.4L)->Fill({{"A", 0.5}, {"B", 0.5}}, 5, 20);
    // ¼ · (ΣxV + 3 · ΣxV^⅔ · ΣxV^⅓) = ¼ · (0.25 + 3 · 0.37916 · 0.60048) = 0.23326. The plain mean
    // would be 0.25.
    ExpectRel(mix.calcVcm(), 0.2332608091L);
    // Pcm = (0.291 − 0.080·ω)·R·Tcm/Vcm.
    ExpectRel(mix.calcPcm(),
              (0.291L - 0.08L * mix.GetOmega()) * cR * (mix.Gettc() + cT0) / mix.calcVcm() / 1E5,
              1E-12L);
    // The critical temperature weights √(Tc_i·Tc_j) by volume fractions.
    const Extended phiA = 0.05L / 0.25L, phiB = 0.2L / 0.25L;
    const Extended ta = 250 + cT0, tb = 300 + cT0;
    ExpectRel(mix.Gettc() + cT0,
              phiA * phiA * ta + 2 * phiA * phiB * std::sqrt(ta * tb) + phiB * phiB * tb, 1E-12L);
}

TEST_F(Mixture, NegativeAcentricFactorFallsBackToTheLinearRule) {
    TSetLiqMix roots;
    Liquids(roots, 0.2L, 0.3L, 0.04L, 0.16L)->Fill({{"A", 0.5}, {"B", 0.5}}, 5, 20);
    // (0.5 · √0.04 + 0.5 · √0.16)² = 0.3² = 0.09; the linear mean would be 0.10, so the two rules
    // can be told apart.
    ExpectRel(roots.GetOmega(), 0.09L, 1E-12L);
    TSetLiqMix negative;
    // −0.1 has no real square root. One negative factor sends the whole mixture to the linear
    // rule: −0.05 + 0.15 = 0.1.
    Liquids(negative, 0.2L, 0.3L, -0.1L, 0.3L)->Fill({{"A", 0.5}, {"B", 0.5}}, 5, 20);
    ExpectRel(negative.GetOmega(), 0.1L, 1E-12L);
}

TEST_F(Mixture, VapourPressureAtReducedTemperatureSevenTenthsFollowsTheAcentricFactor) {
    // Equal critical temperatures and acentric factors: Tcm = Tc, ω the components'.
    for (const Extended omega : {0.05L, 0.1L, 0.3L}) {
        SCOPED_TRACE(double(omega));
        TSetLiqMix mix;
        Liquids(mix, 0.2L, 0.3L, omega, omega);
        // Changed between Liquids() and Fill(), because a component copies its recipe when it is
        // created.
        mix.Recipes[QStringLiteral("B")].Values[mvTc] = 250;
        // 0.7 · 523.15 = 366.205 K, which is 93.055 °C.
        const Extended t = 0.7L * (250 + cT0) - cT0;
        mix.Fill({{"A", 0.5}, {"B", 0.5}}, 5, t);
        ExpectRel(mix.calcTrm(), 0.7L, 1E-12L);
        // Both pressures carry the same unit, so it drops out of the ratio.
        const Extended log10Pr = std::log10(mix.calcPvm() / mix.calcPcm());
        // The published log form: α = 35 − 36/Tr − 96.736·log Tr + Tr⁶.
        const Extended lt = std::log10(0.7L), a = 35 - 36 / 0.7L - 96.736L * lt + std::pow(0.7L, 6);
        const Extended published =
            5.8031817L * lt + 0.07608141L * a + omega * 4.86601L * (lt + 0.03721754L * a);
        EXPECT_NEAR(double(log10Pr), double(published), 1E-5);
        if (omega <= 0.1L) {
            // The acentric factor is defined by log10(pr) = −1 − ω at Tr = 0.7. The correlation
            // meets this closely only for small ω, so 0.3 is compared with the published form
            // alone.
            EXPECT_NEAR(double(log10Pr), double(-1 - omega), 1E-3);
        }
    }
}

TEST_F(Mixture, LiquidVapourPressureIsMassWeightedNotRaoult) {
    TSetLiqMix mix;
    Liquids(mix, 0.2L, 0.3L)->Fill({{"A", 0.5}, {"B", 0.5}}, 5, 20);
    // w = 1/3 and 2/3; Raoult would give Σ x·Pv = 0.35 bar.
    ExpectRel(mix.GetPv(), 0.5L / 3 + 0.4L / 3, 1E-12L);
    // The mass-weighted value is 0.3 bar and lies 0.05 below or above nothing else in play but
    // Raoult's 0.35, so a change to mole fractions would fail here.
    EXPECT_GT(std::fabs(double(mix.GetPv()) - 0.35), 0.04);

    TSetLiqMix single;
    Liquids(single, 0.2L, 0.3L)->Fill({{"A", 1}}, 5, 20);
    EXPECT_TRUE(IsNA(single.GetPv()));
}

TEST_F(Mixture, LiquidDensityFromCostaldAndItsFallback) {
    TSetLiqMix mix;
    Liquids(mix, 0.2L, 0.3L)->Fill({{"A", 0.5}, {"B", 0.5}}, 5, 20);
    EXPECT_EQ(mix.CalculatedPhase(), cpLiquid);
    Extended expected = NA();
    bool approximated = false;
    // The expected density comes from the same function the mixture relies on. The test therefore
    // checks which pseudo-critical values are passed, among them M/Vcm as critical density, and
    // not the correlation itself.
    uDataSubstances::DensityLiquid(expected, 20, 5, mix.calcPvm(), mix.Gettc(), mix.calcPcm(),
                                   mix.GetOmega(), mix.GetM() / mix.calcVcm(), NA(), NA(),
                                   approximated);
    ExpectRel(mix.Rho(), expected, 1E-12L);
    // Wilke's viscosity and the mass-weighted speed of sound.
    EXPECT_TRUE(IsAvail(mix.Eta()));
    // 1200 · 1/3 + 1000 · 2/3 = 1066.67. The recipes also hold cp, cv, κ, λ, h and s, so their
    // absence below is a decision of the rule.
    ExpectRel(mix.cf(), 1200.0L / 3 + 2000.0L / 3, 1E-12L);
    // Never calculated for a liquid mixture.
    for (const Extended v :
         {mix.cp(), mix.cv(), mix.Kappa(), mix.Lambda(), mix.h(), mix.s(), mix.Sigma()})
        EXPECT_TRUE(IsNA(v));

    // At and above the pseudo-critical temperature: the harmonic mean of the components.
    mix.Sett(mix.Gettc() + 5);
    EXPECT_EQ(mix.CalculatedPhase(), cpLiquid);
    ExpectRel(mix.Rho(), 1 / ((1.0L / 3) / 800 + (2.0L / 3) / 700), 1E-12L);
}

TEST_F(Mixture, GasLiquidMixtureTakesRedlichKwongDensity) {
    TSetLiqMix mix;
    Liquids(mix, 0.2L, 0.3L);
    for (auto& [name, recipe] : mix.Recipes)
        recipe.Phase = cpGas;
    // The recipes are turned to gas before Fill() creates the components from them.
    mix.Fill({{"A", 0.5}, {"B", 0.5}}, 5, 280);
    EXPECT_EQ(mix.CalculatedPhase(), cpGas);
    Extended expected = NA();
    // Takes Getpc() as critical pressure, while the liquid density above takes calcPcm().
    uDataSubstances::DensityVapour(expected, 280, 5, mix.Gettc(), mix.Getpc(), mix.GetM());
    ExpectRel(mix.Rho(), expected, 1E-12L);
    // The recipes do contain viscosity and speed of sound, but the liquid rules give them for a
    // liquid only.
    EXPECT_TRUE(IsNA(mix.Eta()));
    EXPECT_TRUE(IsNA(mix.cf()));
}

TEST_F(Mixture, LiquidWithGasComponentIsTwoPhaseUnlessAboveTheVapourPressure) {
    TSetLiqMix mix;
    Liquids(mix, 0.2L, 0.3L);
    // A stays liquid and B becomes gas, so the components disagree and the vapour pressure has to
    // decide.
    mix.Recipes[QStringLiteral("B")].Phase = cpGas;
    // Pv = 0.3 bar.
    mix.Fill({{"A", 0.5}, {"B", 0.5}}, 0.1L, 20);
    EXPECT_EQ(mix.CalculatedPhase(), cpZweiPhasig);
    EXPECT_TRUE(IsNA(mix.Eta()));
    // At 5 bar, above the 0.3 bar, the mixture counts as liquid although B still reports gas.
    mix.Setp(5);
    EXPECT_EQ(mix.CalculatedPhase(), cpLiquid);
    EXPECT_TRUE(IsAvail(mix.Rho()));
}

// ---------------------------------------------------------------------------
// Components computed by their step modules from the substance database

// Four gases with their critical data (Poling, Prausnitz & O'Connell, The
// Properties of Gases and Liquids, 5th ed., Appendix A; ρc = M/Vc).
class DatabaseMixture : public Mixture {
protected:
    // Extends the base set-up, whose names list was filled before these rows existed; that is why
    // it is filled again at the end.
    void SetUp() override {
        Mixture::SetUp();
        TDataModuleCDSSubstance* db = CDSSubstances::CDSSubstance();
        struct TGas {
            const char* Name;
            double M, Ts, Tc, Pc, RhoC, Zc, Omega;
        };
        // Temperatures are stored in °C, hence the 273.15 taken off the published kelvin values.
        // Pressures are in bar and densities in kg/m³.
        const TGas gases[] = {
            {"Methan", 16.043, -161.49, 190.56 - 273.15, 45.99, 162.7, 0.286, 0.011},
            {"Ethan", 30.070, -88.60, 305.32 - 273.15, 48.72, 206.7, 0.279, 0.099},
            {"Propan", 44.097, -42.13, 369.83 - 273.15, 42.48, 220.5, 0.276, 0.152},
            {"Stickstoff", 28.014, -195.80, 126.20 - 273.15, 33.98, 310.9, 0.289, 0.037}};
        // The same number links a row in the names table with its row of constants, so both Add()
        // calls must use it before it moves on.
        int id = 1;
        for (const TGas& g : gases) {
            Add(db->PROName, {{"SubstanceNameId", id},
                              {"SubstancesId", id},
                              {"LanguageId", 2},
                              {"SubstanceName", g.Name}});
            Add(db->PROBase, {{"SUBSTANCESID", id},
                              {"M", g.M},
                              {"TS", g.Ts},
                              {"TC", g.Tc},
                              {"PC", g.Pc},
                              {"RHOC", g.RhoC},
                              {"ZC", g.Zc},
                              {"OMEGA", g.Omega},
                              {"SolutionType", 0}});
            ++id;
        }
        db->FillNamesList();
    }
    static void Add(TClientDataSet* Table,
                    std::initializer_list<std::pair<const char*, QVariant>> Values) {
        // The fields belong to the row opened by Append() and are kept with Post(); each call adds
        // exactly one row.
        Table->Append();
        for (const auto& [name, value] : Values)
            Table->FieldByName(QString::fromLatin1(name))->SetValue(value);
        Table->Post();
    }
};

TEST_F(DatabaseMixture, NaturalGasLikeMixtureIsNearlyIdealAtOneBar) {
    tGasMixCalc mix;
    mix.SetMixtureComponent(QStringLiteral("methan"), 0.85);
    mix.SetMixtureComponent(QStringLiteral("Ethan"), 0.08);
    mix.SetMixtureComponent(QStringLiteral("Propan"), 0.04);
    mix.SetMixtureComponent(QStringLiteral("Stickstoff"), 0.03);
    // The component takes the database's spelling.
    EXPECT_EQ(mix.GetMixtureComponent(0)->FluidName(), QStringLiteral("Methan"));
    mix.SetPN0(1.01325L);
    mix.SetTN0(cT0);
    mix.Setp(1);
    mix.Sett(20);
    // Composition and state are complete, but nothing is calculated until the mixture is switched
    // on.
    EXPECT_TRUE(IsNA(mix.Rho()));
    mix.SetActive(true);
    // 13.6366 + 2.4056 + 1.7639 + 0.8404 = 18.6465 kg/kmol.
    const Extended m = 0.85L * 16.043L + 0.08L * 30.07L + 0.04L * 44.097L + 0.03L * 28.014L;
    ExpectRel(mix.GetM(), m, 1E-9L);
    EXPECT_EQ(mix.CalculatedPhase(), cpGas);
    // Ideal gas at 293.15 K: about 0.765 kg/m³. One per cent leaves room for the real gas
    // behaviour of the components.
    ExpectRel(mix.Rho(), 1E5L * m / (cR * (20 + cT0)), 1E-2L);
    // The normal density uses the state given by SetPN0() and SetTN0(), not p and t: about 0.832
    // kg/m³.
    ExpectRel(mix.RhoN(), 1.01325E5L * m / (cR * cT0), 1E-2L);
    EXPECT_TRUE(IsAvail(mix.Eta()));
    // Afterwards every step module is at the total pressure.
    for (int32_t i = 0; i < mix.GetCount(); ++i)
        EXPECT_EQ(mix.GetMixtureComponent(i)->CMS()->p1()->GetValue(), 1);

    // A new temperature reaches every component and recalculates.
    const Extended rho = mix.Rho();
    mix.Sett(60);
    for (int32_t i = 0; i < mix.GetCount(); ++i)
        EXPECT_EQ(mix.GetMixtureComponent(i)->CMS()->T1()->GetValue(), 60);
    // At constant pressure the density falls with 1/T: 293.15/333.15 = 0.88.
    ExpectRel(mix.Rho(), rho * (20 + cT0) / (60 + cT0), 1E-2L);

    // At 10 bar propane is liquid at the total pressure; for η it counts as
    // gas at its own vapour pressure, and the cap is lifted afterwards.
    mix.Sett(20);
    mix.Setp(10);
    EXPECT_EQ(mix.CalculatedPhase(), cpGas);
    tMixtureComponent* propane = mix.GetMixtureComponent(mix.IndexOf(QStringLiteral("Propan")));
    EXPECT_EQ(propane->GetCalculatedPhase(), cpLiquid);
    EXPECT_TRUE(IsAvail(mix.Eta()));
    // The viscosity calculation lowers the pressure of a liquid component for its own purpose. If
    // it stayed lowered, later results of the component would belong to the wrong state.
    EXPECT_EQ(propane->CMS()->p1()->GetValue(), 10);

    // A copy lowers the common type by the components' types and calculates.
    tGasMixCalc copy;
    // The state is set before Assign(), which switches the copy on, so it calculates without a
    // further call.
    copy.Setp(10);
    copy.Sett(20);
    copy.Assign(&mix);
    EXPECT_EQ(copy.GetSubstanceType(), stOthers);
    ASSERT_EQ(copy.GetCount(), 4);
    ExpectRel(copy.Rho(), mix.Rho(), 1E-9L);
}

TEST_F(DatabaseMixture, HexaneHeptaneLiquidDensityIsNearTheMeasuredOne) {
    // n-hexane and n-heptane (same source); measured at 20 °C: 659.4 and
    // 683.8 kg/m³ (CRC Handbook), about 672 kg/m³ mixed ideally at 0.5/0.5.
    TDataModuleCDSSubstance* db = CDSSubstances::CDSSubstance();
    // Numbers 5 and 6 continue after the four gases added by the fixture.
    Add(db->PROName, {{"SubstanceNameId", 5},
                      {"SubstancesId", 5},
                      {"LanguageId", 2},
                      {"SubstanceName", "Hexan"}});
    Add(db->PROBase, {{"SUBSTANCESID", 5},
                      {"M", 86.177},
                      {"TS", 341.88 - 273.15},
                      {"TC", 507.6 - 273.15},
                      {"PC", 30.25},
                      {"RHOC", 234.2},
                      {"ZC", 0.264},
                      {"OMEGA", 0.301},
                      {"SolutionType", 0}});
    Add(db->PROName, {{"SubstanceNameId", 6},
                      {"SubstancesId", 6},
                      {"LanguageId", 2},
                      {"SubstanceName", "Heptan"}});
    Add(db->PROBase, {{"SUBSTANCESID", 6},
                      {"M", 100.204},
                      {"TS", 371.57 - 273.15},
                      {"TC", 540.2 - 273.15},
                      {"PC", 27.40},
                      {"RHOC", 234.1},
                      {"ZC", 0.261},
                      {"OMEGA", 0.350},
                      {"SolutionType", 0}});
    // The new names can be found only after the list is rebuilt, so this must come before the
    // first SetMixtureComponent().
    db->FillNamesList();
    tLiqMixCalc mix;
    mix.SetMixtureComponent(QStringLiteral("Hexan"), 0.5);
    mix.SetMixtureComponent(QStringLiteral("Heptan"), 0.5);
    mix.Setp(5);
    mix.Sett(20);
    mix.SetActive(true);
    EXPECT_EQ(mix.CalculatedPhase(), cpLiquid);
    // Here the mixing rules and the database constants are held against a measured value, not
    // against the program's own functions. One per cent is about 6.7 kg/m³.
    ExpectRel(mix.Rho(), 672, 1E-2L);
    // The components' vapour pressures weighted by mass.
    ExpectRel(mix.GetPv(),
              mix.GetMixtureComponent(0)->w() * mix.GetMixtureComponent(0)->GetPv() +
                  mix.GetMixtureComponent(1)->w() * mix.GetMixtureComponent(1)->GetPv(),
              1E-12L);
}

// ---------------------------------------------------------------------------
// The mixture engine

// The engine's list: components with set values and a set substance type.
class TEngineMix : public TSetGasMix {
public:
    // The type decides whether the engine may hand a component to REFPROP. A name not listed
    // counts as a database substance.
    std::map<QString, teSubstanceType> Types;
    tMixtureComponent* CreateNewComponent(const QString& Name, Extended x) override {
        tMixtureComponent* c = TSetGasMix::CreateNewComponent(Name, x);
        // Set at creation, so the type is known before the engine looks at the new component. The
        // count() test avoids adding an entry for an unknown name.
        c->PropertyDescription()->SetCalcSubstanceType(Types.count(Name) ? Types[Name] : stOthers);
        return c;
    }
};

// A gas mixture engine over such a list, whose REFPROP components name their fluid files.
class TTestGasMixture : public tGasMixture {
public:
    // The list goes to the base class, which returns it through Mixture(); the recipes are filled
    // here because components copy them when SetMixture() creates them. Nitrogen is left out of
    // Types and is thus the database substance of the tests.
    TTestGasMixture() : tGasMixture(nullptr, stGasMixStd, new TEngineMix) {
        TEngineMix& list = List();
        list.Recipes["Isobutan"] = {{{mvM, 58.12L}, {mvOmega, 0.184L}, {mvRhoC, 225.5L}}, cpGas};
        list.Recipes["Butan"] = {{{mvM, 58.12L}, {mvOmega, 0.201L}, {mvRhoC, 228.0L}}, cpGas};
        list.Recipes["Stickstoff"] = {{{mvM, 28.0134L}, {mvOmega, 0.037L}, {mvRhoC, 313.3L}},
                                      cpGas};
        list.Types = {{"Isobutan", stNISTpure}, {"Butan", stNISTpure}};
    }
    // The cast holds because the constructor itself passed a TEngineMix.
    TEngineMix& List() { return *static_cast<TEngineMix*>(Mixture()); }
    // Fluid files by component name, used by the override below in place of the program's own
    // lookup.
    std::map<QString, QString> Files{{"Isobutan", "ISOBUTANE.FLD"}, {"Butan", "BUTANE.FLD"}};

protected:
    QString ComponentFluidFile(const tMixtureComponent* C) const override {
        const auto it = Files.find(C->FluidName());
        return it == Files.end() ? QString() : it->second;
    }
};

// A composition as the medium description hands it over; its butanes are REFPROP fluids.
std::unique_ptr<tGasMixCalc>
Composition(std::initializer_list<std::pair<const char*, Extended>> F) {
    auto mix = std::make_unique<tGasMixCalc>();
    // Off until the types are set as well, since each component gets its type only after it was
    // added.
    mix->SetActive(false);
    for (const auto& [name, x] : F) {
        const QString fluid = QString::fromLatin1(name);
        tMixtureComponent* c = mix->SetMixtureComponent(fluid, x, true);
        // "utan" matches both Butan and Isobutan in spite of the different case of the b.
        c->PropertyDescription()->SetCalcSubstanceType(
            fluid.contains(QLatin1String("utan")) ? stNISTpure : stOthers);
    }
    mix->SetActive(true);
    return mix;
}

// The engines over the program's REFPROP, the fake library, bound again for
// each test: a test of another suite may have bound another library.
class MixtureEngine : public Mixture {
protected:
    // The order counts: the library must be bound before the fake is attached to its handle, and
    // the fake must be attached before Reset() and the answers below. The default answers can be
    // replaced by each test.
    void SetUp() override {
        Mixture::SetUp();
        YRKComCtrls::SetMessageDlgHook([](YRKComCtrls::TMessageDlgContent&) { return mrOk; });
        sHandle = FakeRefpropFolder::Use();
        // The member was initialised with the handle of an earlier test, or with null in the first
        // one, and has to be attached to the current handle.
        fFake = TFakeRefprop(sHandle);
        ASSERT_TRUE(dmRefProp::Refprop()->GetDLLInitialized());
        ASSERT_NE(sHandle, nullptr);
        fFake.Reset();
        // These globals and the stores outlive an engine. Left as they are, a fluid or an error
        // set up by an earlier test would be taken as current.
        refprop_unit::NistDLL.clear();
        refprop_unit::NistMixSetupError = 0;
        uRefProp::ResetStores();
        // Saturation calls fail unless a test sets the error back to 0, so no vapour pressure
        // appears by accident.
        for (const char* r : {"SATTdll1", "SATTdll2", "SATPdll1", "SATPdll2"})
            fFake.Error(r, 1);
        // Differs on purpose from the 58.12 of the recipes: the molar mass tells whether REFPROP
        // or the mixing rules answered.
        fFake.Outs("WMOLdll", {55.0});
        // REFPROP's units: K, kPa and mol/l.
        fFake.Outs("CRITPdll", {420.0, 3700.0, 3.9});
    }
    // A flash answer: D, Dl, Dv, q, e, h, s, cv, cp, w.
    void Flash(double D, double q, double w, double Dl = 11, double Dv = 0.5) {
        fFake.Outs("TPFLSHdll", {D, Dl, Dv, q, 0, 1500, 60, 70, 90, w});
    }

    void TearDown() override {
        // Undone in reverse order of SetUp(): the library folder, then the dialog hook, then the
        // database.
        FakeRefpropFolder::Leave();
        YRKComCtrls::SetMessageDlgHook({});
        Mixture::TearDown();
    }

    // Shared by all tests of the fixture and read by the initialiser of fFake before SetUp() runs.
    static inline void* sHandle = nullptr;
    TFakeRefprop fFake{sHandle};
};

TEST_F(MixtureEngine, TwoRefPropComponentsGoToRefPropAndADatabaseComponentBackToTheRules) {
    TTestGasMixture e;
    EXPECT_TRUE(e.Active());
    EXPECT_EQ(e.GetSubstanceType(), stGasMixStd);
    e.SetT(20);
    e.SetP(10);
    // The composition is a temporary that ends with this statement, so SetMixture() has to copy
    // what it needs and must not keep the pointer.
    e.SetMixture(Composition({{"Isobutan", 0.3L}, {"Butan", 0.7L}}).get());
    // The REFPROP engine exists only while all components are REFPROP fluids; its absence is a
    // normal state that callers must test for.
    ASSERT_NE(e.RefPropMix(), nullptr);
    EXPECT_EQ(e.GetInternalSubstanceType(), stNISTmix);
    EXPECT_EQ(e.GetSubstanceType(), stGasMixNist);
    const tRefPropMixtureList& list = e.RefPropMix()->RefPropMixtureList();
    ASSERT_EQ(list.size(), 2U);
    EXPECT_EQ(list[0].fDLLName, "ISOBUTANE.FLD");
    EXPECT_EQ(list[0].fFluidName, "Isobutan");
    EXPECT_DOUBLE_EQ(double(list[0].fPortion), 0.3);
    EXPECT_EQ(list[1].fDLLName, "BUTANE.FLD");
    Flash(0.4, 998, 210);
    EXPECT_NEAR(double(e.GetM()), 55, 1e-12);
    // The flash answers in mol/l: 0.4 · 55 = 22 kg/m³.
    EXPECT_NEAR(double(e.GetRho()), 0.4 * 55, 1e-9);
    EXPECT_NEAR(double(e.Getcf()), 210, 1e-12);
    EXPECT_NEAR(double(e.GetTc()), 420 - 273.15, 1e-9);
    // The critical density follows the mixing rule also here.
    const Extended rhoC = e.Mixture()->GetRhoC();
    ASSERT_TRUE(IsAvail(rhoC));
    // The rule gives about 227.2 kg/m³ from the recipes, while REFPROP's critical point would mean
    // 3.9 · 55 = 214.5.
    EXPECT_EQ(e.GetRhoC(), rhoC);
    EXPECT_NE(e.RefPropMix()->GetRhoC(), rhoC);

    // Approximated: the rules answer, the REFPROP engine stays.
    e.SetApproximate(true);
    ASSERT_NE(e.RefPropMix(), nullptr);
    e.SetT(21);
    // The change from 55 to 58.12 shows that the mixing rules answer now.
    EXPECT_NEAR(double(e.GetM()), 58.12, 1e-9);
    EXPECT_EQ(e.GetRho(), e.Mixture()->Rho());
    EXPECT_EQ(e.GetRhoC(), rhoC);
    e.SetApproximate(false);

    // A database substance in the composition frees the REFPROP engine.
    e.SetMixture(Composition({{"Isobutan", 0.3L}, {"Stickstoff", 0.7L}}).get());
    EXPECT_EQ(e.RefPropMix(), nullptr);
    EXPECT_EQ(e.GetSubstanceType(), stGasMixStd);
    EXPECT_NEAR(double(e.GetM()), double(e.Mixture()->GetM()), 1e-12);
    // 17.436 + 19.609 = 37.045 kg/kmol.
    EXPECT_NEAR(double(e.GetM()), 0.3 * 58.12 + 0.7 * 28.0134, 1e-9);
    EXPECT_EQ(e.GetRho(), e.Mixture()->Rho());
    EXPECT_EQ(e.GetOmega(), e.Mixture()->GetOmega());
}

TEST_F(MixtureEngine, OmegaFallsBackToTheMoleFractionRuleAndTwoPhaseHasAMixtureSpeedOfSound) {
    TTestGasMixture e;
    e.SetT(20);
    e.SetP(10);
    e.SetMixture(Composition({{"Isobutan", 0.3L}, {"Butan", 0.7L}}).get());
    ASSERT_NE(e.RefPropMix(), nullptr);
    // Makes sure the fallback is really needed. REFPROP has no acentric factor here because the
    // saturation calls report an error.
    ASSERT_TRUE(IsNA(e.RefPropMix()->GetOmega()));
    // 0.0552 + 0.1407 = 0.1959 from the recipes.
    EXPECT_NEAR(double(e.GetOmega()), 0.3 * 0.184 + 0.7 * 0.201, 1e-12);

    for (const char* r : {"SATTdll1", "SATTdll2"}) {
        // Both saturation routines now answer 800 kPa with liquid and vapour densities in mol/l,
        // which the two-phase evaluation needs.
        fFake.Error(r, 0);
        fFake.Outs(r, {800, 11, 0.5});
    }
    fFake.Outs("THERMdll", {800, 0, 0, 0, 0, 0, 300, 0});
    // The quality of 0.5 puts the state between the phases; the speed of sound in this answer is
    // 0, so the expected value cannot come from it.
    Flash(2, 0.5, 0, 12, 0.6);
    fFake.Outs("QMASSdll", {0.4, 44, 44.2});
    EXPECT_EQ(e.GetPhase(), cpZweiPhasig);
    // The mass quality of 0.4 goes in as 40 per cent. Densities are molar ones times the molar
    // mass of each phase, 12 · 44 = 528 and 0.6 · 44.2 = 26.52 kg/m³, and 300 m/s from THERMdll
    // serves both phases.
    const Extended cf = uDataSubstances::cfMixStoffel(40, 10, 12 * 44, 0.6L * 44.2L, 300, 300);
    ASSERT_TRUE(IsAvail(cf));
    EXPECT_NEAR(double(e.Getcf()), double(cf), 1e-9);
}

TEST_F(MixtureEngine, ResultsAreCachedUntilTheirInputsChange) {
    TTestGasMixture e;
    e.SetT(20);
    e.SetP(10);
    e.SetMixture(Composition({{"Isobutan", 0.3L}, {"Butan", 0.7L}}).get());
    fFake.Error("SATTdll1", 0);
    fFake.Outs("SATTdll1", {200, 11, 0.5});
    EXPECT_NEAR(double(e.GetPv()), 2, 1e-12);
    // The library would now say 3 bar. The old 2 bar below prove that it is not asked while the
    // inputs stay the same.
    fFake.Outs("SATTdll1", {300, 11, 0.5});
    EXPECT_NEAR(double(e.GetPv()), 2, 1e-12);
    // A change of T alone computes the vapour pressure again.
    e.SetT(25);
    EXPECT_NEAR(double(e.GetPv()), 3, 1e-12);
    // So does the composition.
    fFake.Outs("SATTdll1", {400, 11, 0.5});
    e.SetMixture(Composition({{"Isobutan", 0.5L}, {"Butan", 0.5L}}).get());
    ASSERT_NE(e.RefPropMix(), nullptr);
    EXPECT_NEAR(double(e.GetPv()), 4, 1e-12);
}

// A liquid mixture engine over the same list.
class TTestLiqMixture : public tLiqMixture {
public:
    TTestLiqMixture() : tLiqMixture(nullptr, stLiqMixStd, new TEngineMix) {
        // Only types are given and no recipes: the components have no values, which is enough for
        // tests that look at the choice of the engine.
        static_cast<TEngineMix*>(Mixture())->Types = {{"Isobutan", stNISTpure},
                                                      {"Butan", stNISTpure}};
    }

protected:
    QString ComponentFluidFile(const tMixtureComponent* C) const override {
        // Derives the name by rule, so butane becomes BUTAN.FLD and not BUTANE.FLD as in the gas
        // engine. The list must show what this function returns.
        return C->FluidName().toUpper() + QStringLiteral(".FLD");
    }
};

TEST_F(MixtureEngine, TheLiquidMixtureIsOfTheRefPropTypeWhileAllComponentsAreRefPropFluids) {
    TTestLiqMixture e;
    e.SetMixture(Composition({{"Isobutan", 0.3L}, {"Butan", 0.7L}}).get());
    ASSERT_NE(e.RefPropMix(), nullptr);
    EXPECT_EQ(e.GetSubstanceType(), stLiqMixNist);
    EXPECT_EQ(e.RefPropMix()->RefPropMixtureList()[1].fDLLName, "BUTAN.FLD");
    // Exchanging one fluid for a database substance brings back the ordinary type.
    e.SetMixture(Composition({{"Isobutan", 0.3L}, {"Stickstoff", 0.7L}}).get());
    EXPECT_EQ(e.RefPropMix(), nullptr);
    EXPECT_EQ(e.GetSubstanceType(), stLiqMixStd);
}

TEST_F(MixtureEngine, TheRefPropSetupErrorBecomesTheEnginesError) {
    // Must be set before SetMixture(), which carries out the REFPROP setup.
    fFake.SetSetupError(117);
    TTestGasMixture e;
    e.SetMixture(Composition({{"Isobutan", 0.3L}, {"Butan", 0.7L}}).get());
    // A failed setup does not remove the REFPROP engine; the code is passed on through
    // GeneralError().
    ASSERT_NE(e.RefPropMix(), nullptr);
    EXPECT_EQ(e.GeneralError(), 117);
    fFake.SetSetupError(0);
}

TEST_F(Mixture, EqualTemperatureChangesNothingAndAHandlerIsNotCalledAgainByItsOwnInputs) {
    TTestGasMixture e;
    // Contains nitrogen, so no REFPROP engine is involved and the plain Mixture fixture is enough.
    e.SetMixture(Composition({{"Isobutan", 0.3L}, {"Stickstoff", 0.7L}}).get());
    int calls = 0;
    e.OnResultsChange = [&](QObject* Sender) {
        EXPECT_EQ(Sender, &e);
        ++calls;
    };
    e.SetT(20);
    EXPECT_EQ(calls, 1);
    // Equal in cDigits significant digits, temperatures in kelvin.
    const Extended same = std::pow(10.0L, -Extended(BasicDecl::cDigits()) - 1);
    e.SetT(20 + 293.15L * same);
    EXPECT_EQ(calls, 1);
    // The old number stays in place; a value regarded as equal is dropped, unlike a nearly equal
    // fraction in SetMixtureComponent(), which is stored.
    EXPECT_EQ(e.GetT(), 20);
    e.SetP(5);
    EXPECT_EQ(calls, 2);
    e.SetP(5 * (1 + same));
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(e.Mixture()->p(), 5);
    // A handler setting T again is not called a second time.
    e.OnResultsChange = [&](QObject*) {
        ++calls;
        e.SetT(30);
    };
    e.SetT(25);
    // Two earlier calls plus this one. The inner change is not announced, but engine and mixture
    // both end at 30.
    EXPECT_EQ(calls, 3);
    EXPECT_EQ(e.GetT(), 30);
    EXPECT_EQ(e.Mixture()->t(), 30);
    EXPECT_TRUE(e.Active());
}

TEST_F(Mixture, LiquidMixtureEngineReportsItsTypeAndTheBaseIterations) {
    // Without a list of its own the engine creates one of the liquid kind. The engine is active at
    // once, while its still empty mixture is not.
    tLiqMixture e(nullptr, stLiqMixStd);
    EXPECT_TRUE(e.Active());
    EXPECT_EQ(e.GetSubstanceType(), stLiqMixStd);
    EXPECT_NE(qobject_cast<tLiqMixCalc*>(e.Mixture()), nullptr);
    EXPECT_FALSE(e.Mixture()->Active());
    EXPECT_EQ(e.Mixture()->GetCount(), 0);
    // Starts at 0 so that an undefined result shows the call has written it.
    Extended s = 0;
    e.CalculateEntropy(s, 20, 1);
    EXPECT_TRUE(IsNA(s));
    tExtSubstances* copy = nullptr;
    e.Copy(copy);
    // The caller owns the copy, as with the other engines; the cast checks that it is of the
    // liquid class and not only of the base.
    std::unique_ptr<tExtSubstances> owner(copy);
    EXPECT_NE(qobject_cast<tLiqMixture*>(copy), nullptr);
}

} // namespace

} // namespace uGasMixtureTest
