// The document's rupture-disc step module: which items the standards group,
// the temperature dependence and the sizing method put to use, and the
// list switches that join the items of it and of the lookup module by name.
#include "modules/rupturediscs/CMRuptureDiscs.h"

#include "base/declarations/MathUtil.h"
#include "base/forms/YRKComCtrls.h"
#include "modules/rupturediscs/CMRDDatabase.h"

#include "tests/modules/rupturediscs/RuptureDiscsTestDocument.h"

#include <gtest/gtest.h>

// Kept apart from the names of the test sources compiled with it in one unit.
namespace CMRuptureDiscsItemsTest {

using MathUtil::IsAvail;
using MathUtil::IsNA;

namespace {

using Items = std::initializer_list<TCalcItem*>;

// Reads GetUtilized of each listed item and compares it with the one expected value. EXPECT rather
// than ASSERT lets the loop go on, so one run names every item that is wrong, not just the first.
void ExpectUse(Items List, bool Used, const char* What) {
    for (TCalcItem* item : List)
        EXPECT_EQ(item->GetUtilized(), Used) << What << ": " << item->Name().toStdString();
}

} // namespace

TEST(CMRuptureDiscsItems, TheListSwitchesAreItemsUnderTheirNames) {
    // A document's connections find the items by these names; the
    // registration takes every published item without refusing one.
    QStringList dialogs;
    // The hook has to be in place before the two modules are built, because their items are
    // registered during construction. A refusal shown in a message box would land in the list, and
    // the answer mrOk keeps the test from waiting for a user. The hook refers to a local list, so
    // it is taken off again before the checks.
    YRKComCtrls::SetMessageDlgHook([&](YRKComCtrls::TMessageDlgContent& Content) {
        dialogs << Content.Text;
        return TModalResult(mrOk);
    });
    TCMRuptureDiscs sizing;
    TCMRDDatabase lookup;
    YRKComCtrls::SetMessageDlgHook({});
    EXPECT_EQ(dialogs, QStringList{});
    for (TCalcItem* item : Items{sizing.Norm(), sizing.Phase(), sizing.CalculatedPhase(),
                                 sizing.FluidState(), sizing.FlowType(), sizing.RDBasicType()})
        EXPECT_EQ(sizing.CalcItemByName(item->Name()), item) << item->Name().toStdString();
    // The loop above looks items up by whatever name they report, so it would not notice a renamed
    // item. This line ties one item to a literal name.
    EXPECT_EQ(sizing.CalcItemByName(QStringLiteral("EnterAPI520")), sizing.EnterAPI520());
    for (TCalcItem* item : Items{lookup.Norm(), lookup.NozzleType(), lookup.EnterDi(),
                                 lookup.APIRDType(), lookup.ISORDType(), lookup.RDMatTDep()})
        EXPECT_EQ(lookup.CalcItemByName(item->Name()), item) << item->Name().toStdString();
}

TEST(CMRuptureDiscsItems, TheStandardsGroupChoosesTypesAndRanges) {
    TRuptureDiscsFixture f;
    f.Gas();
    TCMRuptureDiscs* m = f.M();
    const Items api{m->APIRDType(), m->APIPosMDR(), m->APINegMDR(), m->APIMarkedBP(),
                    m->APIMaxBP(),  m->APIMinBP()};
    const Items iso{m->ISORDType(), m->ISOPosTolerance(), m->ISONegTolerance()};
    // One document runs through all five standards in turn, so each step also checks that the
    // items of the previous standard go out of use. From svASME_XIII to svAd2000A2, for instance,
    // both groups have to change over.
    for (TeSIVNorm norm : {svAPI520, svASME_VIII, svASME_XIII, svAd2000A2, svISO4126}) {
        m->Norm()->SetSwitchStatus(norm);
        f.Run();
        // AD 2000 shares the ISO items: svAd2000A2 makes this false, so the API list is expected
        // unused and the ISO list used, just as for svISO4126.
        const bool isApi = norm == svAPI520 || norm == svASME_VIII || norm == svASME_XIII;
        ExpectUse(api, isApi, "API items");
        ExpectUse(iso, !isApi, "ISO items");
    }
}

TEST(CMRuptureDiscsItems, TheSecondTemperatureIsUsedExactlyWithTheDependence) {
    TRuptureDiscsFixture f;
    f.Gas();
    TCMRuptureDiscs* m = f.M();
    m->Norm()->SetSwitchStatus(svISO4126);
    m->ISORDType()->SetSwitchStatus(ISOrdtF);
    m->RDMatTDep()->SetSwitchStatus(rdmtSteel);
    m->SpecBP()->SetValue(10);
    m->ISOPosTolerance()->SetValue(10);
    m->ISONegTolerance()->SetValue(10);
    m->tBurst()->SetValue(20);
    // Both temperatures are set before the first run. The missing SpecBP2 below is therefore due
    // to the switched-off dependence and not to a missing input.
    m->tBurst2()->SetValue(200);
    const Items second{m->tBurst2(),     m->RDMatTDep(),     m->SpecBP2(),
                       m->MinRatedBP2(), m->MaxRatedBP2(), m->OperatingRatio2()};
    f.Run();
    ExpectUse(second, false, "without dependence");
    EXPECT_TRUE(IsNA(m->SpecBP2()->GetValue()));
    m->tDependence()->SetChecked(true);
    m->Calculate();
    ExpectUse(second, true, "with dependence");
    // From 20 to 200 the forward type falls from 10 to 7.6476. The negative tolerance of 10 acts
    // as a percentage of this second pressure, so MinRatedBP2 is 7.6476 * 0.9 = 6.8828.
    EXPECT_NEAR(double(m->SpecBP2()->GetValue()), 7.6476, 5e-5);
    EXPECT_NEAR(double(m->MinRatedBP2()->GetValue()), 7.6476 * 0.9, 5e-5);
    EXPECT_EQ(m->RDBasicType()->GetSwitchStatus(), int32_t(rdbtF));
    // A reverse-acting type follows the material only part of the way.
    m->ISORDType()->SetSwitchStatus(ISOrdtRV);
    m->Calculate();
    EXPECT_EQ(m->RDBasicType()->GetSwitchStatus(), int32_t(rdbtR));
    // The forward type lost 10 - 7.6476 = 2.3524; the reverse type loses 10 - 8.5885 = 1.4115,
    // about 0.6 of it. Temperatures and material are unchanged, so the difference comes from the
    // disc type alone.
    EXPECT_NEAR(double(m->SpecBP2()->GetValue()), 8.5885, 5e-5);
}

TEST(CMRuptureDiscsItems, TheSizingMethodChoosesCoefficientsOrResistances) {
    struct Case {
        bool Resistance, Liquid;
    };
    for (const Case c : {Case{false, false}, Case{false, true}, Case{true, false}, Case{true, true}}) {
        // A new document for each of the four cases, so that no switch or result of the case
        // before is carried over.
        TRuptureDiscsFixture f;
        if (c.Liquid)
            f.Liquid();
        else
            f.Gas();
        TCMRuptureDiscs* m = f.M();
        m->UseFlowResistanceMethod()->SetChecked(c.Resistance);
        // Both phases get the same resistance, whichever of them the case uses, so the inputs do
        // not differ between liquid and gas.
        m->KrL()->SetValue(1.5);
        m->KrG()->SetValue(1.5);
        m->DiP()->SetValue(100);
        m->LRDPipe()->SetValue(1);
        m->kRDPipe()->SetValue(0.05L);
        m->ZetaiRDPipe()->SetValue(0);
        f.Run();
        const char* what = c.Resistance ? "flow resistance" : "coefficient";
        // Use depends on the method only: KdL and KdG are both expected in use for a liquid as
        // well as for a gas. The phase shows in the detail level, which is checked further down.
        ExpectUse({m->KdL(), m->KdG(), m->AlphaWCalc(), m->A0ord0(), m->A0Calc(), m->d0Calc(),
                   m->A0Valve()},
                  !c.Resistance, what);
        ExpectUse({m->ZetaRD(), m->LRDPipe(), m->kRDPipe(), m->KrL(), m->KrG(), m->ZetaiRDPipe(),
                   m->ZetaLRDPipe(), m->ReRDPipe(), m->LambdaRDPipe(), m->DReq(), m->AReq()},
                  c.Resistance, what);
        // The cast to the common base lets the conditional operator join items of different
        // classes.
        TCalcItem* forLiquid = c.Resistance ? static_cast<TCalcItem*>(m->KrL()) : m->KdL();
        TCalcItem* forGas = c.Resistance ? static_cast<TCalcItem*>(m->KrG()) : m->KdG();
        EXPECT_EQ(forLiquid->GetDetailLevel(), c.Liquid ? dlLow : dlInvisible) << what;
        EXPECT_EQ(forGas->GetDetailLevel(), c.Liquid ? dlInvisible : dlLow) << what;
        // Only one of the four cases, resistance with gas, gives dlHigh; the other three expect
        // both items to be invisible.
        const TEDetailLevel expansion = c.Resistance && !c.Liquid ? dlHigh : dlInvisible;
        EXPECT_EQ(m->NetExpansionFactor()->GetDetailLevel(), expansion) << what;
        EXPECT_EQ(m->DpRD()->GetDetailLevel(), expansion) << what;
        // Kappa1 follows the phase alone, whichever method is chosen.
        EXPECT_EQ(m->Kappa1()->GetUtilized(), !c.Liquid) << what;
        if (c.Resistance) {
            // The resistance method has to arrive at a mass flow and a required diameter for both
            // phases; on failure the numbers of the document are printed as well.
            EXPECT_TRUE(IsAvail(m->QmT()->GetValue())) << what << " " << f.Numbers().toStdString();
            EXPECT_TRUE(IsAvail(m->DReq()->GetValue())) << what << " " << f.Numbers().toStdString();
        }
    }
}

} // namespace CMRuptureDiscsItemsTest
