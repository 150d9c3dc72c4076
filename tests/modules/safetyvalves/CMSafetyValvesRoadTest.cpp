/*
 * Checks what the safety-valve module creates and how values travel between its items and the
 * engine. The item tests read a fresh document without calculating it; the road tests fill a base
 * case, call Run, and after each further change Calculate, then compare the items with the
 * engine's inputs. Switches decide which item feeds an engine input, so the tests give competing
 * items different values to see which one arrived.
 */
#include "modules/safetyvalves/CMSafetyValves.h"

#include "base/declarations/MathUtil.h"

#include "tests/modules/safetyvalves/SafetyValvesTestDocument.h"

#include <gtest/gtest.h>

#include <QSet>

#include <cmath>

// Kept apart from the names of the test sources compiled with it in one unit.
namespace CMSafetyValvesRoadTest {

using MathUtil::IsAvail;
using MathUtil::IsNA;
using MathUtil::NA;

namespace {

// Qt lists children in the order they were added, so this yields the creation order. Children that
// are no calculation items are skipped by the cast.
QStringList ItemNames(const TCalcModule* Module) {
    QStringList names;
    for (QObject* child : Module->children())
        if (auto* item = qobject_cast<TCalcItem*>(child)) names << item->Name();
    return names;
}

// Copies the texts in index order. A switch status is such an index, so a comparison with a
// literal list also fixes which number belongs to which text.
QStringList Values(const TCustomCalcMultiSwitch* Switch) {
    QStringList values;
    for (int32_t i = 0; i < Switch->GetValueCount(); ++i)
        values << (*Switch->GetValueList())[i];
    return values;
}

} // namespace

TEST(CMSafetyValvesItems, CreatedInOrderWithOneParameterList) {
    TSafetyValvesFixture f;
    TCMSafetyValves* m = f.M();
    const QStringList names = ItemNames(m);
    // Asserted first, since the positions below count on it: the tail from 106 on has 110 - 106 =
    // 4 names. A new item changes this number and perhaps the positions.
    ASSERT_EQ(names.size(), 110);
    // Creation order: the first and last items, a switch and the valve switch.
    EXPECT_EQ(names.mid(0, 4), (QStringList{"T1", "T2", "P1", "pv1"}));
    EXPECT_EQ(names.indexOf("FluidState"), 25);
    EXPECT_EQ(names.indexOf("A0ord0"), 31);
    EXPECT_EQ(names.mid(106), (QStringList{"FlashType", "xacp", "Phi", "dHvp"}));
    // Each item is registered once by its name.
    EXPECT_EQ(m->GetCalcItems().size(), names.size());
    // A set drops duplicates, so equal sizes prove that no name occurs twice.
    EXPECT_EQ(QSet<QString>(names.begin(), names.end()).size(), names.size());
    EXPECT_EQ(m->CalcItemByName(QStringLiteral("Kc")), m->Kc());
    // No captions, units or defaults of their own.
    EXPECT_TRUE(IsNA(m->psp()->GetValue()));
    EXPECT_TRUE(IsNA(m->Kc()->GetValue()));
}

TEST(CMSafetyValvesItems, SwitchesAndMarksOfTheConstructor) {
    TSafetyValvesFixture f;
    TCMSafetyValves* m = f.M();
    EXPECT_EQ(Values(m->Norm()),
              (QStringList{"AD 2000-Merkblatt A2:2015", "ISO 4126:2016", "API 520:2020",
                           "ASME BPVC-VIII:2011", "ASME BPVC-XIII:2021"}));
    EXPECT_EQ(m->Norm()->GetSwitchStatus(), 0);
    EXPECT_EQ(m->FluidState()->GetValueCount(), 3);
    EXPECT_EQ(m->Phase()->GetValueCount(), 7);
    EXPECT_EQ(m->CalculatedPhase()->GetValueCount(), 8);
    EXPECT_EQ(m->SubstanceType()->GetValueCount(), 14);
    EXPECT_EQ(m->A0ord0()->GetValueCount(), 2);
    EXPECT_EQ(m->Bellows()->GetValueCount(), 3);
    EXPECT_EQ(m->PRVType()->GetValueCount(), 4);
    EXPECT_EQ(m->EnterAPI520()->GetValueCount(), 3);
    EXPECT_EQ(m->FlowType()->GetValueCount(), 3);
    EXPECT_EQ(m->FlashType()->GetValueCount(), 4);
    // Both switches are results: before the first calculation they are already marked as program
    // values and closed to the user.
    for (TCalcItem* item : {static_cast<TCalcItem*>(m->FlowType()),
                            static_cast<TCalcItem*>(m->FlashType())}) {
        EXPECT_EQ(item->GetInputState(), isDataBase) << item->Name().toStdString();
        EXPECT_FALSE(item->GetCanModify()) << item->Name().toStdString();
    }
    EXPECT_TRUE(m->rhoVp()->GetUtilized());
}

TEST(CMSafetyValvesRoad, RuptureDiscFactorDrynessAndMawp) {
    TSafetyValvesFixture f;
    f.ApiExample1();
    TCMSafetyValves* m = f.M();
    // Entered before its check box is set, to show that the value alone has no effect: the engine
    // still gets 6.70.
    m->MAWP()->SetValue(8);
    f.Run();
    // Kc is the program's 0.9; without a disc the engine sizes with 1.
    EXPECT_EQ(m->Kc()->GetValue(), 0.9L);
    EXPECT_EQ(m->Kc()->GetInputState(), isDataBase);
    EXPECT_EQ(f.E()->GetKc(), 1);
    EXPECT_EQ(f.E()->Getx(), 100);
    EXPECT_FALSE(m->x()->GetUtilized());
    // Without the box the engine works with the pressure of the example instead of the 8 entered.
    EXPECT_EQ(f.E()->GetMAWP(), 6.70L);

    m->UseRD()->SetChecked(true);
    m->Showx()->SetChecked(true);
    m->x()->SetValue(95);
    m->UseMAWP()->SetChecked(true);
    m->Calculate();
    EXPECT_EQ(f.E()->GetKc(), 0.9L);
    EXPECT_EQ(f.E()->Getx(), 95);
    EXPECT_TRUE(m->x()->GetUtilized());
    EXPECT_EQ(f.E()->GetMAWP(), 8);

    // A value the user gave stays; MAWP counts under API 520 only.
    m->Kc()->ModifyValue(0.8L);
    // The box for MAWP stays checked, so the return to 6.70 below is due to the standard alone.
    m->Norm()->SetSwitchStatus(svASME_VIII);
    m->Calculate();
    EXPECT_EQ(m->Kc()->GetValue(), 0.8L);
    EXPECT_EQ(f.E()->GetKc(), 0.8L);
    EXPECT_EQ(f.E()->GetMAWP(), 6.70L);
}

// The engine has one input for the density at the inlet and one for the liquid. For the mixture
// they take 120 and 998.2, and the 500 is ignored; for a plain liquid they take 998.2 and 500.
// Three different numbers show which item was read.
TEST(CMSafetyValvesRoad, TwoFluidMixtureFeedsLiquidAndMixtureDensity) {
    TSafetyValvesFixture f;
    f.Liquid();
    TCMSafetyValves* m = f.M();
    m->Phase()->SetSwitchStatus(phMixPhaseG);
    m->rho1Mix()->SetValue(120);
    m->rhoL()->SetValue(500);
    f.Run();
    EXPECT_EQ(f.E()->GetRho(), 120);
    EXPECT_EQ(f.E()->GetrhoL(), 998.2L);

    m->Phase()->SetSwitchStatus(phLiquid);
    m->Calculate();
    EXPECT_EQ(f.E()->GetRho(), 998.2L);
    EXPECT_EQ(f.E()->GetrhoL(), 500);
}

TEST(CMSafetyValvesRoad, EqualStagnationTemperatureIsLeftUntouched) {
    TSafetyValvesFixture f;
    f.ApiExample1();
    TCMSafetyValves* m = f.M();
    m->cf()->SetValue(250);
    m->DN1()->SetValue(80);
    f.Run();
    const Extended t0 = m->t0()->GetValue();
    ASSERT_TRUE(IsAvail(t0));
    // Equal at three digits: the stored value is not replaced.
    m->t0()->AssignValue(t0 + 0.01L, 0, false);
    m->Calculate();
    // Compared exactly: a tolerance would hide whether the stored value was replaced by one that
    // differs by only 0.01.
    EXPECT_EQ(m->t0()->GetValue(), t0 + 0.01L);
    // Apart at three digits: the engine's value is taken.
    m->t0()->AssignValue(t0 + 5, 0, false);
    m->Calculate();
    // The engine arrives at its first result again, so the value disturbed by 5 did not enter the
    // calculation.
    EXPECT_EQ(m->t0()->GetValue(), t0);
}

TEST(CMSafetyValvesRoad, ApiExample1EndToEnd) {
    TSafetyValvesFixture f;
    f.ApiExample1();
    f.Run();
    TCMSafetyValves* m = f.M();
    EXPECT_NEAR(double(m->A0Calc()->GetValue()), 3699.66, 0.01);
    EXPECT_NEAR(double(m->QmT()->GetValue()), 26240.2, 0.05);
    EXPECT_NEAR(double(m->Res()->GetValue()), 8.118, 0.001);
    // The largest flow is the certified one divided by 0.9, about 29156; the quotient is tested
    // against 1 to make the tolerance relative.
    EXPECT_NEAR(double(m->Qmmax()->GetValue() / (m->QmT()->GetValue() / 0.9L)), 1, 1e-12);
    EXPECT_EQ(m->P1()->GetValue(), 6.70L);
    EXPECT_EQ(m->FlowType()->GetSwitchStatus(), flCritical);
    // The gas case.
    for (TCalcItem* item : {static_cast<TCalcItem*>(m->Phi()), static_cast<TCalcItem*>(m->psi()),
                            static_cast<TCalcItem*>(m->Fr()), static_cast<TCalcItem*>(m->FlowType())})
        EXPECT_TRUE(item->GetUtilized()) << item->Name().toStdString();
    // Items of the liquid, flash and viscosity calculations have to be marked as not in use for a
    // gas.
    for (TCalcItem* item :
         {static_cast<TCalcItem*>(m->OmegaS()), static_cast<TCalcItem*>(m->gAPI()),
          static_cast<TCalcItem*>(m->gISO()), static_cast<TCalcItem*>(m->FlashType()),
          static_cast<TCalcItem*>(m->rho9()), static_cast<TCalcItem*>(m->EnterAPI520()),
          static_cast<TCalcItem*>(m->ReAct()), static_cast<TCalcItem*>(m->KviAct())})
        EXPECT_FALSE(item->GetUtilized()) << item->Name().toStdString();
    EXPECT_TRUE(f.Messages(1801).empty()) << f.Numbers().toStdString();
    // The unchanged example posts nothing, so a message in a test built on it stems from what that
    // test changed.
    EXPECT_EQ(f.Container.GetMessageCount(), 0) << f.Numbers().toStdString();
}

namespace {

// A valve switch whose record is missing.
class TNoDescriptionSwitch : public TSIVDataMultiSwitch2 {
public:
    using TSIVDataMultiSwitch2::TSIVDataMultiSwitch2;
    // Stands for a lookup that finds nothing; the rest of the switch behaves as in the base class.
    tSIVDescription2* GetSIVDescription2() const override { return nullptr; }
};

} // namespace

TEST(CMSafetyValvesRoad, DatabaseValveWithoutRecordStillCalculates) {
    TSafetyValvesFixture f;
    f.ApiExample1();
    TCMSafetyValves* m = f.M();
    auto* valve = new TNoDescriptionSwitch(m);
    valve->SetIsUsed(true);
    // Remembered so that the document gets its own switch back at the end.
    TSIVDataMultiSwitch2* own = m->A0ord0();
    m->SetA0ord0(valve);
    m->ValveFromDatabase()->SetChecked(true);
    EXPECT_NO_THROW(f.Run());
    // The box is checked, but without a record the engine is not told of a database valve and
    // reaches the same flow as in the plain example.
    EXPECT_FALSE(f.E()->GetValveFromDB());
    EXPECT_NEAR(double(m->QmT()->GetValue()), 26240.2, 0.05);
    m->SetA0ord0(own);
}

} // namespace CMSafetyValvesRoadTest
