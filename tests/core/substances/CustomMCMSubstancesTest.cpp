// The medium main-module base: its items, the reduced-view rules of the
// own-data and engine paths, the bounds warning on the isentropic exponent,
// the viscosity rule, the substance document's main module and the graph
// description.
#include "core/substances/CustomMCMSubstances.h"

#include "base/declarations/BasicDecl.h"
#include "base/declarations/MathUtil.h"
#include "base/rtl/Exceptions.h"
#include "core/framework/CompCalcLink.h"
#include "core/framework/CompCalcLinkMessages.h"

#include <gtest/gtest.h>

#include <QStringList>

#include <vector>

using MathUtil::IsNA;
using MathUtil::NA;

namespace {

// A main module on its own, switched on, with a container: the rules read
// only its own items.
class MediumMainModule : public ::testing::Test {
protected:
    // Googletest builds a new fixture for each test, so the container and the module start fresh.
    // The container is attached before the module is switched on, so a calculation already has
    // somewhere to post its messages.
    void SetUp() override {
        m.SetCalcMessages(&container);
        container.SetActive(true);
        m.SetActive(true);
    }

    // Writes the three switches that choose between the own-data and the engine path, but does not
    // calculate. A test that reads detail levels must call Calculate afterwards; UsesOwnData can
    // be asked straight away.
    void Set(teSubstanceType Type, TEPhase Phase, bool UseExtFluid = true) {
        m.SubstanceType()->SetSwitchStatus(Type);
        m.Phase()->SetSwitchStatus(Phase);
        m.UseExtFluid()->SetChecked(UseExtFluid);
    }

    // The names of Names whose detail level is not Level.
    QStringList NotAt(const char* Names, TEDetailLevel Level) const {
        // A name that finds no item is listed as wrong too, so a misspelt name fails the test
        // instead of passing unnoticed. An empty result means that every named item exists and
        // stands at Level; dlLow items belong to the reduced view, dlHigh ones to the full view.
        QStringList wrong;
        for (const QString& name : QString::fromLatin1(Names).split(u' ', Qt::SkipEmptyParts)) {
            TCalcItem* item = m.CalcItemByName(name);
            if (!item || item->GetDetailLevel() != Level) wrong << name;
        }
        return wrong;
    }

    // The pointers are borrowed from the container. A calculation can take a message away again,
    // so fetch the list anew after each Calculate and do not keep an old one.
    std::vector<TCalcMessage*> Messages(int32_t No) const {
        std::vector<TCalcMessage*> found;
        for (int32_t i = 0; i < container.GetMessageCount(); ++i)
            if (TCalcMessage* message = container.GetMessageItem(i); message->GetNo() == No)
                found.push_back(message);
        return found;
    }

    // Declared before the module, so it is destroyed after it: the module's pointer to its
    // container stays valid for the module's whole life.
    TCalcMessageContainer container;
    TMCMSubstances m;
};

} // namespace

// Pins the published set of items. The count is written as a sum so that a changed total can be
// traced either to the medium items or to the header items of the framework.
TEST_F(MediumMainModule, ItemsCarryTheirClassesCaptionsAndSettings) {
    // The medium items and the framework's six header items.
    EXPECT_EQ(m.GetParameterCount(), 87 + 6);
    // qobject_cast gives null both for an item that was not found and for one of another class, so
    // each of these lines checks the name and the class at once.
    EXPECT_NE(qobject_cast<TFluidDataMultiSwitch*>(m.CalcItemByName(QStringLiteral("FluidName"))),
              nullptr);
    EXPECT_NE(qobject_cast<TDataListSwitch*>(m.CalcItemByName(QStringLiteral("ExtFluids"))),
              nullptr);
    EXPECT_NE(qobject_cast<TOutputParameter*>(m.CalcItemByName(QStringLiteral("PvW1"))), nullptr);
    EXPECT_NE(qobject_cast<TInputParameter*>(m.CalcItemByName(QStringLiteral("P1"))), nullptr);
    EXPECT_NE(qobject_cast<TOverruleParameter*>(m.CalcItemByName(QStringLiteral("XVol"))), nullptr);

    EXPECT_EQ(m.T1()->GetCaption(), QStringLiteral("Betriebstemperatur"));
    EXPECT_EQ(m.T1()->GetShortCaption(), QStringLiteral("t1"));
    EXPECT_EQ(m.Kappa1()->GetShortCaption(), QStringLiteral("ϰ"));
    EXPECT_EQ(m.Dhv()->GetShortCaption(), QStringLiteral("hV-hL"));
    EXPECT_EQ(m.Dhv()->GetDetailLevel(), dlLow);
    EXPECT_EQ(m.RhoNRiM()->GetShortCaption(), QStringLiteral("ϱN,Ri,M,Sg"));
    EXPECT_EQ(m.RhoNRiM()->GetDetailLevel(), dlHigh);
    EXPECT_TRUE(m.Phase()->GetShortCaption().isEmpty());
    EXPECT_EQ(m.Phase()->GetValueCount(), 7);
    EXPECT_EQ(m.SubstanceType()->GetValueCount(), 14);
    EXPECT_EQ(m.StandardConditions()->GetValueCount(), 13);
    EXPECT_EQ(m.CalculatedPhase()->GetValueCount(), 8);
    // The calculated phase is a result: it starts as a database value and cannot be modified, yet
    // it counts as used.
    EXPECT_EQ(m.CalculatedPhase()->GetInputState(), isDataBase);
    EXPECT_FALSE(m.CalculatedPhase()->GetCanBeModified());
    EXPECT_TRUE(m.CalculatedPhase()->GetIsUsed());
    EXPECT_FALSE(m.CASNo()->GetCanBeModified());
    EXPECT_EQ(m.CanHandlePulp()->GetDetailLevel(), dlInvisible);
    EXPECT_EQ(m.PhiRel()->GetUpperBound(), 100000);
    EXPECT_FALSE(m.PhiRel()->GetCanBeOverruled());
    EXPECT_EQ(m.XPulp()->GetUpperBound(), 16);
    EXPECT_FALSE(m.xConc()->GetUtilized());
    EXPECT_TRUE(m.Ts()->GetIsUsed());
    EXPECT_EQ(m.Sigma1()->GetCalcQuantity(), qOberflaechenspannung);
}

TEST_F(MediumMainModule, ResetMakesThePhaseSwitchesDatabaseValuesAgain) {
    // All three are moved to isUser first; otherwise the checks after Storno could pass on states
    // that the reset never touched.
    m.SubstanceType()->SetInputState(isUser);
    m.DisplayPhase()->SetInputState(isUser);
    m.CalculatedPhase()->SetInputState(isUser);
    m.Storno();
    EXPECT_EQ(m.SubstanceType()->GetInputState(), isDataBase);
    EXPECT_EQ(m.DisplayPhase()->GetInputState(), isDataBase);
    EXPECT_EQ(m.CalculatedPhase()->GetInputState(), isDataBase);
}

// ---- reduced view -----------------------------------------------------------------------

TEST_F(MediumMainModule, OwnDataGasAtStandardConditionsShowsTheStandardItems) {
    // stOthers takes the own-data path, where the gas medium decides first. With gmGasMoist the
    // standard items are in the reduced view and Rho1 is left to the full view.
    Set(stOthers, phGas);
    m.GasMedium()->SetSwitchStatus(gmGasMoist);
    m.Calculate();
    EXPECT_EQ(NotAt("StandardConditions RhoNRiM TN0 PN0 Z1 M Ri Sg RhoN Kappa1", dlLow),
              QStringList());
    EXPECT_EQ(NotAt("Rho1 Zn Pv1 Pl1", dlHigh), QStringList());

    // At operating conditions the gas falls to the liquid-medium rule.
    m.GasMedium()->SetSwitchStatus(gmGasOp);
    // The same module goes on without a reset, so the next calculation has to move items both
    // ways: TN0 from low to high, Rho1 from high to low.
    m.LiqMedium()->SetSwitchStatus(lmLiquidOp);
    m.Calculate();
    // LiqMedium goes to the full view together with the standard conditions and comes back with
    // them once lmLiquidStd is chosen below.
    EXPECT_EQ(NotAt("TN0 PN0 Z1 Zn LiqMedium", dlHigh), QStringList());
    EXPECT_EQ(NotAt("RhoNRiM M Ri Sg RhoN Rho1", dlLow), QStringList());

    // Only the liquid medium changes here, so the exchange is its work alone: TN0 and PN0 come
    // into the reduced view while RhoNRiM, M, Ri, Sg and RhoN leave it. Rho1 stays visible under
    // both settings.
    m.LiqMedium()->SetSwitchStatus(lmLiquidStd);
    m.Calculate();
    EXPECT_EQ(NotAt("StandardConditions TN0 PN0 LiqMedium Rho1", dlLow), QStringList());
    EXPECT_EQ(NotAt("Z1 Zn RhoNRiM M Ri Sg RhoN", dlHigh), QStringList());
}

TEST_F(MediumMainModule, OwnDataLiquidShowsThePressuresAndHidesTheGasData) {
    // Pv1 and Pl1 stand at dlHigh for the own-data gas with gmGasMoist; for the liquid they must
    // come down to dlLow.
    Set(stOthers, phLiquid);
    m.LiqMedium()->SetSwitchStatus(lmLiquidOp);
    m.Calculate();
    EXPECT_EQ(NotAt("Pv1 Pl1 Rho1", dlLow), QStringList());
    EXPECT_EQ(NotAt("RhoNRiM M Ri Sg RhoN TN0 PN0 Z1 Zn LiqMedium", dlHigh), QStringList());
}

TEST_F(MediumMainModule, EnginePathShowsTheDensityAndFollowsOnlyTheLiquidMedium) {
    // gmGasMoist would bring TN0 and PN0 into the reduced view on the own-data path. Here they
    // stay at dlHigh, which shows that the engine path does not read the gas medium.
    Set(stGERG, phGas);
    m.GasMedium()->SetSwitchStatus(gmGasMoist);
    m.LiqMedium()->SetSwitchStatus(lmLiquidOp);
    m.Calculate();
    EXPECT_FALSE(m.UsesOwnData());
    EXPECT_EQ(NotAt("Rho1 Kappa1", dlLow), QStringList());
    EXPECT_EQ(NotAt("TN0 PN0 LiqMedium Pv1 Pl1", dlHigh), QStringList());

    // Liquid medium and phase both change before the one calculation, so the check below covers
    // their joint result, not the share of each.
    m.LiqMedium()->SetSwitchStatus(lmLiquidStd);
    m.Phase()->SetSwitchStatus(phLiquid);
    m.Calculate();
    EXPECT_EQ(NotAt("StandardConditions TN0 PN0 LiqMedium Pv1 Pl1", dlLow), QStringList());
}

TEST_F(MediumMainModule, WaterTakesTheEnginePathOnlyWithTheOutsideLibrary) {
    // With gmGasMoist the two paths disagree about Rho1: the engine path shows it, the own-data
    // path hides it. Its detail level therefore reveals which rule ran, besides what UsesOwnData
    // answers.
    Set(stWater, phGas);
    m.GasMedium()->SetSwitchStatus(gmGasMoist);
    m.Calculate();
    EXPECT_FALSE(m.UsesOwnData());
    EXPECT_EQ(m.Rho1()->GetDetailLevel(), dlLow);

    m.UseExtFluid()->SetChecked(false);
    m.Calculate();
    EXPECT_TRUE(m.UsesOwnData());
    EXPECT_EQ(m.Rho1()->GetDetailLevel(), dlHigh);

    // Standard substances always use their own data, engine media never.
    for (teSubstanceType type : {stOthers, stSolution}) {
        // UseExtFluid is set against the expected answer here and in the loop below: true for the
        // own-data types, false for the engine types. The flag must not sway either group; it
        // matters for water alone among the types tried.
        Set(type, phGas, true);
        EXPECT_TRUE(m.UsesOwnData()) << int(type);
    }
    for (teSubstanceType type : {stGERG, stAGA, stPulpe}) {
        Set(type, phGas, false);
        EXPECT_FALSE(m.UsesOwnData()) << int(type);
    }
}

// ---- bounds warning ---------------------------------------------------------------------

TEST_F(MediumMainModule, KappaOutsideOneToTwoWarnsOnTheOwnDataPathOnly) {
    // Both bounds belong to the permitted range: 1.0 and 2.0 pass, 0.9999 and 2.0001 warn. A value
    // that is not available gives no warning, nor does a liquid. Water appears twice with the same
    // 2.5 and warns only when UseExtFluid is off.
    const struct {
        teSubstanceType Type;
        TEPhase Phase;
        bool UseExtFluid;
        Extended Kappa;
        size_t Warnings;
    } cases[] = {
        {stOthers, phGas, true, 1.0L, 0},     {stOthers, phGas, true, 2.0L, 0},
        {stOthers, phGas, true, 2.0001L, 1},  {stOthers, phVapour, true, 0.9999L, 1},
        {stOthers, phLiquid, true, 2.5L, 0},  {stOthers, phGas, true, NA(), 0},
        {stGERG, phGas, true, 2.5L, 0},       {stGERG, phLiquid, true, 0.5L, 0},
        {stWater, phVapour, true, 2.5L, 0},   {stWater, phVapour, false, 2.5L, 1},
        {stSolution, phGasOp, true, 2.5L, 1},
    };
    // One module runs through all rows, so their order is part of the test. The row with 0.9999
    // follows one that has already warned and must still end with a single message; the liquid row
    // after it needs that message gone.
    for (const auto& c : cases) {
        Set(c.Type, c.Phase, c.UseExtFluid);
        m.Kappa1()->SetValue(c.Kappa);
        m.Calculate();
        const std::vector<TCalcMessage*> warnings = Messages(119);
        // An assertion that stops the test, because warnings[0] below may be read only if the
        // count is right.
        ASSERT_EQ(warnings.size(), c.Warnings)
            << int(c.Type) << " " << int(c.Phase) << " " << double(c.Kappa);
        if (warnings.empty()) continue;
        EXPECT_EQ(warnings[0]->GetCalcItem(), m.Kappa1());
        EXPECT_TRUE(warnings[0]->GetMessageText().contains(QStringLiteral(" 1 bis 2")))
            << warnings[0]->GetMessageText().toStdString();
    }
    // A value back inside the bounds takes the warning away.
    Set(stOthers, phGas);
    m.Kappa1()->SetValue(2.5L);
    m.Calculate();
    // Makes sure the warning is really there; without this the empty list at the end would prove
    // nothing.
    ASSERT_EQ(Messages(119).size(), 1u);
    m.Kappa1()->SetValue(1.4L);
    m.Calculate();
    EXPECT_TRUE(Messages(119).empty());
}

// ---- viscosity --------------------------------------------------------------------------

TEST_F(MediumMainModule, ViscosityRuleShowsWhatTheLiquidNeedsAndHidesItForAGas) {
    // The phase is written by hand and CheckViscosity is called directly, so the rule is tested
    // without a whole calculation.
    m.CalculatedPhase()->SetSwitchStatus(cpLiquid);
    m.HideIfMinus(std::vector<TCalcItem*>{m.Eta1(), m.Ny1(), m.ViscosityType()});
    m.CheckViscosity();
    EXPECT_EQ(NotAt("Eta1 Ny1 ViscosityType", dlLow), QStringList());

    // With a value the chosen kind is shown.
    m.Eta1()->SetValue(0.001L);
    m.ViscosityType()->SetSwitchStatus(vtKinematic);
    m.CheckViscosity();
    EXPECT_EQ(NotAt("Ny1 ViscosityType", dlLow), QStringList());
    EXPECT_EQ(m.Eta1()->GetDetailLevel(), dlHigh);
    m.ViscosityType()->SetSwitchStatus(vtDynamic);
    m.CheckViscosity();
    EXPECT_EQ(m.Eta1()->GetDetailLevel(), dlLow);
    EXPECT_EQ(m.Ny1()->GetDetailLevel(), dlHigh);

    // A gas whose Ny1 was overruled keeps the switch and hides both.
    m.CalculatedPhase()->SetSwitchStatus(cpGas);
    // The switch still stands at vtDynamic, so Ny1 is in sight because it is overruled, not
    // because its kind is chosen.
    m.Ny1()->OverruleValue(1E-5L, false);
    m.CheckViscosity();
    EXPECT_TRUE(m.Ny1()->GetShowAlways());
    EXPECT_FALSE(m.Eta1()->GetShowAlways());
    EXPECT_EQ(m.ViscosityType()->GetDetailLevel(), dlLow);
    // Both are hidden; the overruled one stays in sight through ShowAlways.
    EXPECT_EQ(m.Eta1()->GetDetailLevel(), dlHigh);
    EXPECT_EQ(m.Ny1()->GetDetailLevel(), dlLow);

    // Nothing overruled: the switch goes too.
    m.Ny1()->SetOverruled(false);
    // Taking the overrule away is enough: Ny1 loses its special place and the next check hides all
    // three items.
    m.CheckViscosity();
    EXPECT_EQ(NotAt("Eta1 Ny1 ViscosityType", dlHigh), QStringList());
}

TEST_F(MediumMainModule, SubstanceDocumentUsesTheHeatOfEvaporationOnTheSaturationLine) {
    // For stSolution the display phase decides: cpSaturated uses Dhv, cpLiquid does not. stWater
    // and stGERG use it in phases off the saturation line as well, and stOthers as a gas does not.
    const struct {
        teSubstanceType Type;
        teCalculatedPhase DisplayPhase;
        bool Dhv;
    } cases[] = {{stSolution, cpSaturated, true},
                 {stSolution, cpLiquid, false},
                 {stOthers, cpGas, false},
                 {stWater, cpLiquid, true},
                 {stGERG, cpGas, true}};
    for (const auto& c : cases) {
        // Both flags are cleared in every round, so the true values checked below must come from
        // this round's calculation and not from the one before.
        m.S1()->SetUtilized(false);
        m.H1()->SetUtilized(false);
        m.SubstanceType()->SetSwitchStatus(c.Type);
        m.DisplayPhase()->SetSwitchStatus(c.DisplayPhase);
        m.Calculate();
        EXPECT_EQ(m.Dhv()->GetUtilized(), c.Dhv) << int(c.Type) << " " << int(c.DisplayPhase);
        EXPECT_TRUE(m.S1()->GetUtilized());
        EXPECT_TRUE(m.H1()->GetUtilized());
    }
}

// ---- graph description ------------------------------------------------------------------

TEST(GraphicsDescription, StartsEmptyAndCopiesOnlyAnotherDescription) {
    tGraphicsDescription own;
    // The names start empty, but the limits start as not available instead of zero, since zero
    // would be an ordinary axis limit.
    EXPECT_TRUE(own.XParameter().isEmpty());
    EXPECT_TRUE(IsNA(own.MinX()) && IsNA(own.MaxX()) && IsNA(own.MinZ()) && IsNA(own.MaxZ()));

    tGraphicsDescription chosen;
    chosen.SetXParameter(QStringLiteral("S1"));
    chosen.SetYParameter(QStringLiteral("T1"));
    chosen.SetZParameter(QStringLiteral("P1"));
    chosen.SetMinX(1);
    chosen.SetMaxX(9);
    chosen.SetMinZ(2);
    chosen.SetMaxZ(20);
    // Copies values: three parameter names and four limits. The limits are given four different
    // numbers, so a mix-up of minimum and maximum or of X and Z would show.
    own.Assign(&chosen);
    EXPECT_EQ(own.XParameter(), QStringLiteral("S1"));
    EXPECT_EQ(own.YParameter(), QStringLiteral("T1"));
    EXPECT_EQ(own.ZParameter(), QStringLiteral("P1"));
    EXPECT_EQ(own.MinX(), 1);
    EXPECT_EQ(own.MaxX(), 9);
    EXPECT_EQ(own.MinZ(), 2);
    EXPECT_EQ(own.MaxZ(), 20);

    QObject other;
    // Assign accepts any QObject at compile time and rejects a wrong class at run time. The X
    // parameter checked afterwards is still the one from the successful copy.
    EXPECT_THROW(own.Assign(&other), EConvertError);
    EXPECT_EQ(own.XParameter(), QStringLiteral("S1"));

    // The module keeps its own description and copies into it.
    TMCMSubstances m;
    // Setting the description must leave this pointer as it is. Because the module copies, the
    // caller keeps ownership of what it passes in, here a local object on the stack.
    tGraphicsDescription* kept = m.GraphicsDescription();
    m.SetGraphicsDescription(&chosen);
    EXPECT_EQ(m.GraphicsDescription(), kept);
    EXPECT_EQ(kept->ZParameter(), QStringLiteral("P1"));
}
