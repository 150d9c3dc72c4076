#include "modules/throttling/CMOrificePlates.h"

#include "OrificeTestDocument.h"
#include "base/declarations/MathUtil.h"
#include "base/rtl/Exceptions.h"
#include "core/database/UDBInterface.h"
#include "modules/throttling/uControlValves.h"

#include <gtest/gtest.h>

#include <cmath>

// Kept apart from the names of the test sources compiled with it in one unit.
namespace CMOrificePlatesTest {

using MathUtil::IsAvail;
using MathUtil::NA;

namespace {

::testing::AssertionResult Rel(Extended actual, Extended expected, Extended relative) {
    if (IsAvail(actual) && std::fabs(actual - expected) <= relative * std::fabs(expected))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "actual " << double(actual) << ", expected " << double(expected);
}

// Water at 20 °C through a 45° bore in a 100 mm pipe, by the extended method.
void SetWater(TOrificeTestDocument& Document, tOPDoCalcRest Target) {
    TCMOrificePlates* o = Document.Orifice();
    Document.BeginSetValues();
    o->Approach()->SetSwitchStatus(apIEC);
    o->Phase()->SetSwitchStatus(phLiquid);
    o->WhatToCalculate()->SetSwitchStatus(Target);
    o->BoreType()->SetSwitchStatus(bt45Degree);
    o->T1()->SetValue(20);
    o->P1()->SetValue(10);
    o->Pv1()->SetValue(0.0234L);
    o->pc()->SetValue(220.64L);
    o->Rho1()->SetValue(998.2L);
    o->Rho2()->SetValue(998.2L);
    o->Eta1()->SetValue(0.001L);
    o->DiP()->SetValue(100);
    o->tP()->SetValue(5);
    o->EPlate()->SetValue(5);
    o->eCyl()->SetValue(1);
    o->Qm()->SetValue(50000);
    o->Dp()->SetValue(2);
    o->D()->SetValue(40);
    Document.EndSetValues();
}

// Air at 10 bar through a 20 mm bore, blown down to 2 bar.
void SetAir(TOrificeTestDocument& Document) {
    TCMOrificePlates* o = Document.Orifice();
    Document.BeginSetValues();
    o->Approach()->SetSwitchStatus(apIEC);
    o->Phase()->SetSwitchStatus(phGas);
    o->WhatToCalculate()->SetSwitchStatus(dcQm);
    o->BoreType()->SetSwitchStatus(bt45Degree);
    o->T1()->SetValue(20);
    o->P1()->SetValue(10);
    o->Rho1()->SetValue(11.9L);
    o->Rho2()->SetValue(2.38L);
    o->Kappa1()->SetValue(1.4L);
    o->Z1()->SetValue(1);
    o->CStar()->SetValue(0.685L);
    o->cf1()->SetValue(343);
    o->Eta1()->SetValue(1.8E-5L);
    o->DiP()->SetValue(100);
    o->tP()->SetValue(5);
    o->EPlate()->SetValue(5);
    o->eCyl()->SetValue(1);
    o->D()->SetValue(20);
    o->Dp()->SetValue(8);
    Document.EndSetValues();
}

// The orifice model alone, without a document, to reach its protected checks.
class TOrificeProbe : public TCMOrificePlates {
public:
    using TCMOrificePlates::CheckFlowType;
    using TCMOrificePlates::TCMOrificePlates;
};

// ---- construction ----

TEST(CMOrificePlates, PublishesItsItemsByName) {
    TCMOrificePlates o;
    EXPECT_TRUE(o.StandAloneOrifice());
    for (const char* name : {"Phase",
                             "T1",
                             "P1",
                             "Kv",
                             "UseResistors",
                             "SafetyRelevant",
                             "TheoreticalDpc",
                             "AlphaKnown",
                             "CKnown",
                             "Drainhole",
                             "FlowType",
                             "FlowState",
                             "BoreType",
                             "DwOrDp",
                             "OPType",
                             "Approach",
                             "Taps",
                             "Regime",
                             "WhatToCalculate",
                             "EN13480No",
                             "Eta1",
                             "Pv1",
                             "pc",
                             "pl1",
                             "Rho1",
                             "Rho2",
                             "Kappa1",
                             "Z1",
                             "CStar",
                             "cf1",
                             "DiP",
                             "tP",
                             "dpMax",
                             "eCyl",
                             "EPlate",
                             "dk",
                             "P",
                             "La",
                             "D",
                             "Dp",
                             "dw",
                             "Qm",
                             "nBores",
                             "AlphaO",
                             "C",
                             "Alpha",
                             "AlphaRes",
                             "rw",
                             "Stp",
                             "Aeta",
                             "AEtaL",
                             "Rp02",
                             "Rp10",
                             "EM",
                             "StMax",
                             "FdV",
                             "Z",
                             "Fl2",
                             "XT",
                             "XTV",
                             "aRes",
                             "Dpc",
                             "qmc",
                             "Re",
                             "ReD",
                             "FR",
                             "Epsilon",
                             "Dt",
                             "sMin",
                             "sMinAct",
                             "D0",
                             "Dit",
                             "DNRes",
                             "betaT",
                             "uo"})
        EXPECT_NE(o.CalcItemByName(QString::fromLatin1(name)), nullptr) << name;
    EXPECT_EQ(o.GetParameterCount(), 75);
    EXPECT_EQ(o.CalcItemByName(QStringLiteral("dw")), o.dw());
    EXPECT_EQ(o.EN13480No()->metaObject()->className(), QByteArray("TMatDataMultiSwitch"));

    const auto values = [](TCalcListSwitch* s) { return s->GetValueList()->Count(); };
    EXPECT_EQ(values(o.Phase()), 7);
    EXPECT_EQ(values(o.FlowType()), 6);
    EXPECT_EQ(values(o.FlowState()), 11);
    EXPECT_EQ(values(o.Regime()), 6);
    EXPECT_EQ(values(o.WhatToCalculate()), 4);
    EXPECT_EQ(o.BoreType()->GetValueOfIndex(0), QStringLiteral("45° Auslaufschraege"));
    EXPECT_EQ(o.BoreType()->GetValueOfIndex(1), QStringLiteral("Zylindrische Bohrung"));
    EXPECT_EQ(o.OPType()->GetValueOfIndex(otSilencer), QStringLiteral("Mehrlochblende"));
    EXPECT_EQ(o.Taps()->GetValueOfIndex(tpRadius), QStringLiteral("D- und D/2-Druckentnahme"));
    EXPECT_EQ(o.DwOrDp()->GetValueOfIndex(dodDp), QStringLiteral("Δϖ"));
    EXPECT_EQ(o.WhatToCalculate()->GetValueOfIndex(dcN), QStringLiteral("n"));

    for (TCalcItem* item :
         std::initializer_list<TCalcItem*>{o.CStar(), o.rw(), o.Stp(), o.Aeta(), o.AEtaL(), o.XTV(),
                                           o.D0(), o.sMin(), o.sMinAct()})
        EXPECT_TRUE(item->GetIsUsed()) << item->Name().toStdString();
    EXPECT_FALSE(o.Dt()->GetIsUsed());
    EXPECT_FALSE(o.FdV()->GetCanBeOverruled());
    EXPECT_TRUE(o.XT()->GetCanBeOverruled());
    EXPECT_EQ(o.Regime()->GetDetailLevel(), dlHigh);
    EXPECT_EQ(o.XT()->GetInputState(), isCalculated);
    EXPECT_EQ(o.D()->GetInputState(), isUser);
}

TEST(CMOrificePlates, ThrottleBaseHasNoOperationsOfItsOwn) {
    TCMThrottle throttle;
    EXPECT_FALSE(throttle.StandAloneOrifice());
    EXPECT_THROW(throttle.GetDN2Value(), EAbstractError);
    EXPECT_THROW(throttle.DN2Value(), EAbstractError);
    tControlValve cv;
    EXPECT_THROW(throttle.Initialize(&cv), EAbstractError);
}

TEST(CMOrificePlates, InitializesAControlValveEngineAsTheOrifice) {
    TCMOrificePlates o;
    o.Phase()->SetSwitchStatus(phGas);
    o.WhatToCalculate()->SetSwitchStatus(dcQm);
    o.Regime()->SetSwitchStatus(re3);
    o.D()->SetValue(30);
    o.DiP()->SetValue(102.3L);
    o.DNRes()->SetValue(150);
    o.Pv1()->SetValue(0.5L);
    o.pl1()->SetValue(0.4L);
    o.Rho1()->SetValue(11.9L);
    o.Kappa1()->SetValue(1.4L);
    o.XT()->OverruleValue(0.6L, false);
    o.Z()->OverruleValue(0.3L, false);

    tControlValve cv;
    cv.SetValveDescription(reinterpret_cast<tValveDescription*>(&cv));
    o.Initialize(&cv);
    EXPECT_THROW(cv.GetValveDescription(), EDBInterface);
    EXPECT_EQ(cv.GetViscosityNorm(), vnvnEN60534_mod);
    EXPECT_TRUE(cv.GetLineSize());
    EXPECT_EQ(cv.GetValveClass(), vcStandard);
    EXPECT_EQ(cv.GetCalculatedPhase(), cpUndef);
    EXPECT_EQ(cv.GetPhase(), phGas);
    EXPECT_EQ(cv.GetCanCalc(), teCVCanCalcRest(dcQm));
    EXPECT_FALSE(cv.GetClearKvIfTooBigForQm());
    EXPECT_FALSE(cv.SuppressKvLifting);
    EXPECT_EQ(cv.GetDNV(), 150);
    EXPECT_EQ(cv.GetDNV1(), 150);
    EXPECT_EQ(cv.GetDN1(), 102.3L);
    EXPECT_EQ(cv.GetDN2(), 102.3L);
    EXPECT_EQ(cv.GetPv1(), 0.5L);
    EXPECT_EQ(cv.Getpv2(), 0.5L);
    EXPECT_EQ(cv.GetPvl1(), 0.4L);
    EXPECT_EQ(cv.GetRho1(), 11.9L);
    EXPECT_FALSE(IsAvail(cv.GetKvS()));
    // The user's valve factors are the engine's; the others it works out.
    EXPECT_TRUE(cv.CalcSet().GetIsOverruled(tControlValve::ciXt));
    EXPECT_EQ(cv.GetXT(), 0.6L);
    EXPECT_TRUE(cv.CalcSet().GetIsOverruled(tControlValve::ciZy));
    EXPECT_EQ(cv.GetZy(), 0.3L);
    EXPECT_FALSE(cv.CalcSet().GetIsOverruled(tControlValve::ciFl2));
    EXPECT_FALSE(cv.CalcSet().GetIsOverruled(tControlValve::ciFd));

    // The outlet pipe as shown, here in inches.
    o.DiP()->SetCalcUnitNo(1);
    EXPECT_TRUE(Rel(o.GetDN2Value(), 102.3L / 25.4L, 1E-12L));
    EXPECT_TRUE(Rel(o.DN2Value(), o.DiP()->GetDisplayValue(), 1E-15L));
}

// ---- reactions to changes ----

TEST(CMOrificePlates, ChangesThatTheModuleTakesBack) {
    TOrificeFixture f;
    TCMOrificePlates* o = f.O();
    o->Taps()->SetSwitchStatus(tpRadius);
    EXPECT_EQ(o->Taps()->GetSwitchStatus(), tpPipe);

    o->Approach()->SetSwitchStatus(apFQ9);
    o->DwOrDp()->SetSwitchStatus(dodDw);
    o->Approach()->SetSwitchStatus(apIEC);
    EXPECT_EQ(o->DwOrDp()->GetSwitchStatus(), dodDp);
    o->Approach()->SetSwitchStatus(apFQ9);
    o->DwOrDp()->SetSwitchStatus(dodDw);
    o->Approach()->SetSwitchStatus(apMiller);
    EXPECT_EQ(o->DwOrDp()->GetSwitchStatus(), dodDp);

    o->SafetyRelevant()->SetChecked(true);
    o->TheoreticalDpc()->SetChecked(true);
    EXPECT_FALSE(o->SafetyRelevant()->GetChecked());
    o->SafetyRelevant()->SetChecked(true);
    EXPECT_TRUE(o->SafetyRelevant()->GetChecked()) << "only switching it on takes it back";
}

TEST(CMOrificePlates, PlateKindSetsTheBoundsOfTheBore) {
    TOrificeFixture f;
    TCMOrificePlates* o = f.O();
    SetWater(*f.Document, dcDp);
    o->D()->SetValue(300);
    o->OPType()->SetSwitchStatus(otSilencer);
    EXPECT_EQ(o->D()->GetValue(), 5);
    EXPECT_EQ(o->D()->GetLowerBound(), 0.1L);
    EXPECT_EQ(o->D()->GetUpperBound(), 200);
    o->D()->SetValue(150);
    o->OPType()->SetSwitchStatus(otSingleHole);
    EXPECT_EQ(o->D()->GetValue(), 150);
    EXPECT_EQ(o->D()->GetUpperBound(), 10000);
    o->OPType()->SetSwitchStatus(otSilencer);
    EXPECT_EQ(o->D()->GetValue(), 150) << "only a bore above 200 mm is replaced";
}

// ---- calculation ----

TEST(CMOrificePlates, StandardApproachIsASingleHoleWithoutDischargeCoefficient) {
    TOrificeFixture f;
    TCMOrificePlates* o = f.O();
    SetWater(*f.Document, dcD);
    o->OPType()->SetSwitchStatus(otSilencer);
    ASSERT_EQ(o->OrificePlate()->GetOPType(), otSilencer);
    o->Approach()->SetSwitchStatus(apFQ9);
    EXPECT_EQ(o->OPType()->GetSwitchStatus(), otSingleHole);
    EXPECT_EQ(o->OrificePlate()->GetOPType(), otSingleHole);
    EXPECT_EQ(o->C()->GetDetailLevel(), dlInvisible);
    EXPECT_EQ(o->AlphaO()->GetDetailLevel(), dlLow);
    EXPECT_FALSE(o->EPlate()->GetUtilized());
    EXPECT_FALSE(o->CKnown()->GetUtilized());
    EXPECT_TRUE(o->AlphaKnown()->GetUtilized());
    EXPECT_EQ(o->OPType()->GetNoOfVisibleIndexes(), 1);
    // The extended method shows C again and hides α.
    o->Approach()->SetSwitchStatus(apIEC);
    EXPECT_EQ(o->C()->GetDetailLevel(), dlLow);
    EXPECT_EQ(o->AlphaO()->GetDetailLevel(), dlInvisible);
    EXPECT_TRUE(o->EPlate()->GetUtilized());
    EXPECT_EQ(o->OPType()->GetNoOfVisibleIndexes(), 2);
}

TEST(CMOrificePlates, SingleHoleIsSizedByItsBoreNotByBores) {
    TOrificeFixture f;
    TCMOrificePlates* o = f.O();
    SetWater(*f.Document, dcDp);
    o->nBores()->SetValue(3);
    EXPECT_EQ(o->nBores()->GetValue(), 1);
    o->WhatToCalculate()->SetSwitchStatus(dcN);
    EXPECT_EQ(o->OrificePlate()->GetCanCalc(), dcD);
    EXPECT_EQ(o->WhatToCalculate()->GetSwitchStatus(), dcD);
    const TVisibleSwitchIndexes single{dcD, dcDp, dcQm};
    EXPECT_EQ(o->WhatToCalculate()->GetVisibleIndexes(), single);
    EXPECT_TRUE(o->D()->GetImportant());
    EXPECT_FALSE(o->Dp()->GetImportant());
    ASSERT_TRUE(IsAvail(o->D()->GetValue()));
    // A result within the item's precision of its value leaves the value.
    EXPECT_TRUE(Rel(o->D()->GetValue(), o->OrificePlate()->GetD(), 1E-9L));

    o->OPType()->SetSwitchStatus(otSilencer);
    o->WhatToCalculate()->SetSwitchStatus(dcN);
    EXPECT_EQ(o->OrificePlate()->GetCanCalc(), dcN);
    const TVisibleSwitchIndexes all{dcD, dcDp, dcQm, dcN};
    EXPECT_EQ(o->WhatToCalculate()->GetVisibleIndexes(), all);
    EXPECT_TRUE(o->nBores()->GetImportant());
    EXPECT_FALSE(o->DwOrDp()->GetEnabled() == false);
    o->WhatToCalculate()->SetSwitchStatus(dcDp);
    EXPECT_FALSE(o->DwOrDp()->GetEnabled());
}

TEST(CMOrificePlates, ResultsComeBackFromTheEngine) {
    TOrificeFixture f;
    TCMOrificePlates* o = f.O();
    SetWater(*f.Document, dcDp);
    tOrificePlate* e = o->OrificePlate();
    EXPECT_TRUE(Rel(o->Dp()->GetValue(), e->GetDp(), 1E-12L));
    EXPECT_TRUE(Rel(o->Kv()->GetValue(), e->GetKv(), 1E-12L));
    EXPECT_TRUE(Rel(o->Fl2()->GetValue(), e->GetFl2(), 1E-12L));
    EXPECT_TRUE(Rel(o->C()->GetValue(), e->GetC(), 1E-12L));
    EXPECT_TRUE(Rel(o->Dit()->GetValue(), 100, 1E-12L));
    EXPECT_TRUE(Rel(o->sMinAct()->GetValue(), e->GetsMinAct(), 1E-12L));
    // No strength of the material: the thicknesses are estimates.
    EXPECT_TRUE(o->sMin()->GetIsApproximated());
    EXPECT_TRUE(o->sMinAct()->GetIsApproximated());
    o->Rp02()->SetValue(150);
    EXPECT_FALSE(o->sMinAct()->GetIsApproximated());
    EXPECT_FALSE(o->sMin()->GetIsApproximated());
    EXPECT_EQ(o->FlowType()->GetSwitchStatus(), e->GetFlowType());
    EXPECT_EQ(o->FlowState()->GetSwitchStatus(), e->GetFlowState());
    EXPECT_EQ(o->XT()->GetUtilized(), false);
    EXPECT_TRUE(o->Z()->GetUtilized());
}

TEST(CMOrificePlates, GasThrottleHandsItsXtOverAsFl2) {
    // Items not shown are not assigned, so the pass sees what it was given.
    TOrificeFixture f(false);
    TCMOrificePlates* o = f.O();
    SetAir(*f.Document);
    EXPECT_FALSE(o->Fl2()->GetUtilized());
    EXPECT_TRUE(o->XT()->GetUtilized());
    o->XT()->OverruleValue(0.68L, false);
    o->Phase()->SetSwitchStatus(phLiquid);
    tOrificePlate* e = o->OrificePlate();
    EXPECT_TRUE(e->CalcSet().GetIsOverruled(tOrificePlate::oiFl2));
    EXPECT_TRUE(Rel(e->GetFl2(), 0.8L, 1E-15L));
    EXPECT_TRUE(o->Fl2()->GetUtilized());
}

TEST(CMOrificePlates, ChokedGasTakesTheCriticalDischargeCoefficient) {
    TOrificeFixture f;
    TCMOrificePlates* o = f.O();
    SetAir(*f.Document);
    o->TheoreticalDpc()->SetChecked(true);
    ASSERT_TRUE(o->OrificePlate()->GetCriticalFlow());
    EXPECT_TRUE(Rel(o->C()->GetValue(), 0.83932L, 1E-15L));
    EXPECT_FALSE(o->CKnown()->GetUtilized());
    EXPECT_EQ(o->CStar()->GetDetailLevel(), dlLow);
    // The critical flow is a result when the flow is not the target.
    EXPECT_FALSE(o->qmc()->GetUtilized());
    o->WhatToCalculate()->SetSwitchStatus(dcD);
    EXPECT_TRUE(o->qmc()->GetUtilized());
    o->WhatToCalculate()->SetSwitchStatus(dcQm);
    o->TheoreticalDpc()->SetChecked(false);
    EXPECT_FALSE(o->OrificePlate()->GetCriticalFlow());
    EXPECT_TRUE(Rel(o->C()->GetValue(), o->OrificePlate()->GetC(), 1E-12L));
    EXPECT_EQ(o->CStar()->GetDetailLevel(), dlInvisible);
    EXPECT_FALSE(o->qmc()->GetUtilized());
}

// ---- messages ----

TEST(CMOrificePlatesMessages, BoreNotBelowThePipeBore) {
    TOrificeFixture f;
    TCMOrificePlates* o = f.O();
    SetWater(*f.Document, dcDp);
    EXPECT_FALSE(f.Has(1004));
    o->D()->SetValue(100);
    EXPECT_TRUE(f.Has(1004, {o->D(), o->D(), o->DiP()}));
    EXPECT_FALSE(f.Has(1005));

    // A bore that is sized: the flow and the pressure loss are the ones to change.
    o->WhatToCalculate()->SetSwitchStatus(dcD);
    o->Dp()->SetValue(2);
    o->D()->OverruleValue(120, false);
    f.Document->Calculate();
    EXPECT_TRUE(f.Has(1004, {o->D(), o->D(), o->DiP()}));
    EXPECT_TRUE(f.Has(1005, {o->Qm()}));
    ASSERT_TRUE(o->Dpc()->GetValue() > o->Dp()->GetValue());
    EXPECT_TRUE(f.Has(1006, {o->Dp()}));
    // Choked: a pressure loss above the critical one is no cure.
    o->Dp()->SetValue(9.9L);
    ASSERT_TRUE(o->Dpc()->GetValue() <= o->Dp()->GetValue());
    EXPECT_TRUE(f.Has(1005));
    EXPECT_FALSE(f.Has(1006));
}

TEST(CMOrificePlatesMessages, DifferentialPressureAboveTheDesignOne) {
    TOrificeFixture f;
    TCMOrificePlates* o = f.O();
    SetWater(*f.Document, dcQm);
    o->Approach()->SetSwitchStatus(apFQ9);
    o->DwOrDp()->SetSwitchStatus(dodDw);
    o->dw()->SetValue(3);
    o->dpMax()->SetValue(4);
    EXPECT_FALSE(f.Has(904));
    o->dpMax()->SetValue(2);
    EXPECT_TRUE(f.Has(904, {o->dw(), o->dw(), o->dpMax()}));
}

TEST(CMOrificePlatesMessages, DrainHoleAgainstTheBore) {
    TOrificeFixture f;
    TCMOrificePlates* o = f.O();
    SetWater(*f.Document, dcDp);
    o->Drainhole()->SetChecked(true);
    o->dk()->SetValue(2);
    EXPECT_FALSE(f.Has(1008));
    EXPECT_FALSE(f.Has(1009));
    EXPECT_EQ(o->dk()->GetDetailLevel(), dlLow);
    o->dk()->SetValue(6);
    EXPECT_TRUE(f.Has(1008, {o->dk()}));
    o->dk()->SetValue(10);
    EXPECT_FALSE(f.Has(1008));
    EXPECT_TRUE(f.Has(1009, {o->dk(), o->Dp()}));
    o->Drainhole()->SetChecked(false);
    EXPECT_FALSE(o->dk()->GetEnabled());
    EXPECT_FALSE(f.Has(1009));
    EXPECT_EQ(o->dk()->GetDetailLevel(), dlHigh);
}

TEST(CMOrificePlatesMessages, NonTurbulentFlowTypes) {
    TOrificeFixture f;
    TCMOrificePlates* o = f.O();
    SetWater(*f.Document, dcDp);
    EXPECT_EQ(o->FlowType()->GetSwitchStatus(), ftTurbulent);
    EXPECT_EQ(o->FlowType()->GetDetailLevel(), dlHigh);
    // A thick oil through the bore.
    o->Qm()->SetValue(1000);
    o->Eta1()->SetValue(10);
    ASSERT_EQ(o->FlowType()->GetSwitchStatus(), ftLaminar);
    EXPECT_TRUE(f.Has(914, {o->Dp(), o->FlowType()}));
    EXPECT_EQ(o->FlowType()->GetDetailLevel(), dlLow);

    TCalcMessageContainer container;
    TOrificeProbe probe;
    probe.SetCalcMessages(&container);
    const struct {
        TECVFlowType type;
        int32_t no;
    } cases[] = {{ftTransient, 913}, {ftLaminar, 914}, {ftPlugs, 911}, {ftMechDamage, 912}};
    for (const auto& c : cases) {
        container.RemoveAllMessages();
        probe.CheckFlowType(c.type, probe.Qm());
        ASSERT_EQ(container.GetMessageCount(), 1) << c.no;
        const TCalcMessage* m = container.GetMessageItem(0);
        EXPECT_EQ(m->GetNo(), c.no);
        EXPECT_EQ(m->GetCalcItems(), (std::vector<TCalcItem*>{probe.Qm(), probe.FlowType()}));
        EXPECT_EQ(probe.FlowType()->GetDetailLevel(), dlLow);
    }
    container.RemoveAllMessages();
    probe.CheckFlowType(ftTurbulent, probe.Qm());
    EXPECT_EQ(container.GetMessageCount(), 0);
    EXPECT_EQ(probe.FlowType()->GetDetailLevel(), dlHigh);
    probe.SetCalcMessages(nullptr);
}

TEST(CMOrificePlatesMessages, WideBoreIsAnApproximation) {
    TOrificeFixture f;
    TCMOrificePlates* o = f.O();
    SetWater(*f.Document, dcDp);
    EXPECT_FALSE(f.Has(102, {o->Dp()}));
    o->D()->SetValue(80);
    EXPECT_TRUE(f.Has(102, {o->Dp()}));
}

// ---- geometry checks ----

// Items of a plain module for the geometry checks.
struct TGeometryFixture {
    TGeometryFixture() {
        Module.SetCalcMessages(&Container);
        for (TCalcParameter** p : {&aRes, &nBores, &DNRes, &DiP, &D, &AlphaO, &C, &EPlate, &eCyl,
                                   &sMinAct, &sMin, &Fl2, &XT, &Rp02, &Rp10, &StMax})
            *p = new TInputParameter(&Module, qNoUnit);
        SafetyRelevant = new TCalcSwitch(&Module);
        SafetyRelevant->SetChecked(false);
    }
    ~TGeometryFixture() { Module.SetCalcMessages(nullptr); }

    void Check(tOPDoCalcRest Target, TEOPType Type, TEOPApproach Approach,
               tOPBoreType BoreType = bt45Degree, bool CheckPipe = true) {
        Container.RemoveAllMessages();
        TCMOrificePlates::CheckGeometry(D, BoreType, Target, Type, Approach, aRes, nBores, DNRes,
                                        DiP, D, AlphaO, C, EPlate, eCyl, sMinAct, sMin, Fl2, XT,
                                        Rp02, Rp10, StMax, SafetyRelevant, CheckPipe, &Module);
    }
    bool Has(int32_t No, std::vector<TCalcItem*> Items) const {
        for (int32_t i = 0; i < Container.GetMessageCount(); ++i) {
            const TCalcMessage* m = Container.GetMessageItem(i);
            if (m->GetNo() == No && m->GetCalcItems() == Items) return true;
        }
        return false;
    }
    bool Has(int32_t No) const {
        for (int32_t i = 0; i < Container.GetMessageCount(); ++i)
            if (Container.GetMessageItem(i)->GetNo() == No) return true;
        return false;
    }

    TCalcMessageContainer Container;
    TCalcModule Module;
    TCalcParameter *aRes, *nBores, *DNRes, *DiP, *D, *AlphaO, *C, *EPlate, *eCyl, *sMinAct, *sMin,
        *Fl2, *XT, *Rp02, *Rp10, *StMax;
    TCalcSwitch* SafetyRelevant;
};

TEST(CMOrificePlatesGeometry, SafetyRelevantOrificeIsNotSized) {
    TGeometryFixture g;
    g.SafetyRelevant->SetChecked(true);
    g.Check(dcD, otSingleHole, apIEC);
    EXPECT_TRUE(g.Has(1188, {g.D, g.SafetyRelevant}));
    g.Check(dcN, otSilencer, apIEC);
    EXPECT_TRUE(g.Has(1188, {g.nBores, g.SafetyRelevant}));
    g.Check(dcDp, otSingleHole, apIEC);
    EXPECT_FALSE(g.Has(1188));
    g.SafetyRelevant->SetChecked(false);
    g.Check(dcD, otSingleHole, apIEC);
    EXPECT_FALSE(g.Has(1188));
}

TEST(CMOrificePlatesGeometry, SilencerBoresPitchAndBody) {
    TGeometryFixture g;
    g.D->SetValue(3);
    g.aRes->SetValue(6);
    g.nBores->SetValue(3);
    g.Check(dcDp, otSilencer, apIEC);
    EXPECT_TRUE(g.Has(104, {g.nBores}));
    EXPECT_FALSE(g.Has(121));
    g.nBores->SetValue(1);
    g.Check(dcDp, otSilencer, apIEC);
    EXPECT_TRUE(g.Has(121, {g.nBores}));
    EXPECT_FALSE(g.Has(104));
    g.nBores->SetValue(100);
    g.Check(dcDp, otSilencer, apIEC);
    EXPECT_FALSE(g.Has(104));
    EXPECT_FALSE(g.Has(941));
    g.Check(dcDp, otSingleHole, apIEC);
    g.nBores->SetValue(1);
    g.Check(dcDp, otSingleHole, apIEC);
    EXPECT_FALSE(g.Has(121)) << "a single hole has one bore";

    g.nBores->SetValue(100);
    g.aRes->SetValue(3.9L);
    g.Check(dcDp, otSilencer, apIEC);
    EXPECT_TRUE(g.Has(941, {g.aRes, g.D}));
    g.D->SetValue(25);
    g.aRes->SetValue(31);
    g.Check(dcDp, otSilencer, apIEC);
    EXPECT_TRUE(g.Has(104, {g.D}));

    g.DiP->SetValue(200);
    g.DNRes->SetValue(250);
    g.Check(dcDp, otSilencer, apIEC);
    EXPECT_TRUE(g.Has(903, {g.DNRes, g.D, g.nBores}));
    EXPECT_EQ(g.DNRes->GetDetailLevel(), dlLow);
    g.Check(dcDp, otSilencer, apIEC, bt45Degree, false);
    EXPECT_FALSE(g.Has(903, {g.DNRes, g.D, g.nBores}));
    EXPECT_EQ(g.DNRes->GetDetailLevel(), dlHigh);
    // The user's pitch, or one that was worked out, can be overruled.
    EXPECT_TRUE(g.aRes->GetCanBeOverruled());
}

TEST(CMOrificePlatesGeometry, BoreLengthAgainstTheBore) {
    TGeometryFixture g;
    g.D->SetValue(4);
    g.EPlate->SetValue(50);
    g.eCyl->SetValue(1);
    g.Check(dcDp, otSingleHole, apIEC, btSharpe);
    EXPECT_TRUE(g.Has(805, {g.EPlate, g.D}));
    EXPECT_FALSE(g.Has(805, {g.eCyl, g.D})) << "a 45° bore is as long as its cylinder";
    g.Check(dcDp, otSingleHole, apIEC, bt45Degree);
    EXPECT_FALSE(g.Has(805));

    // A bore as long as half its diameter: between thin and thick.
    {
        QWriteLocker lock(&dmMessages::ThreadSyncMessages());
        if (!dmMessages::DataModuleMessages()->Locate(1178))
            dmMessages::DataModuleMessages()->Append(
                {1178, 0, 0, QStringLiteral("§0 zu §1 zwischen %g und %g"), cmWarning, 0});
    }
    g.D->SetValue(10);
    g.EPlate->SetValue(5);
    g.Check(dcDp, otSingleHole, apMiller, btSharpe);
    ASSERT_TRUE(g.Has(1178, {g.EPlate, g.D}));
    for (int32_t i = 0; i < g.Container.GetMessageCount(); ++i) {
        const TCalcMessage* m = g.Container.GetMessageItem(i);
        if (m->GetNo() == 1178) {
            EXPECT_TRUE(m->GetRawMessage().endsWith(QStringLiteral("zwischen 0.3 und 1")))
                << m->GetRawMessage().toStdString();
        }
    }
    g.EPlate->SetValue(2);
    g.Check(dcDp, otSingleHole, apMiller, btSharpe);
    EXPECT_FALSE(g.Has(1178));
    g.Check(dcDp, otSingleHole, apFQ9, btSharpe);
    EXPECT_FALSE(g.Has(805));
}

TEST(CMOrificePlatesGeometry, PlateThinnerThanItsMinimum) {
    TGeometryFixture g;
    g.D->SetValue(40);
    g.EPlate->SetValue(5);
    g.eCyl->SetValue(1);
    g.sMinAct->SetValue(6);
    g.sMin->SetValue(4);
    g.Check(dcDp, otSingleHole, apIEC);
    EXPECT_TRUE(g.Has(903, {g.EPlate, g.EPlate, g.sMinAct}));
    EXPECT_EQ(g.sMinAct->GetDetailLevel(), dlLow);
    EXPECT_EQ(g.sMin->GetDetailLevel(), dlHigh);
    EXPECT_TRUE(g.sMinAct->GetIsApproximated()) << "no strength given";
    g.sMinAct->SetValue(4);
    g.Rp02->SetValue(150);
    g.Check(dcDp, otSingleHole, apIEC);
    EXPECT_FALSE(g.Has(903));
    EXPECT_EQ(g.sMinAct->GetDetailLevel(), dlHigh);
    EXPECT_FALSE(g.sMinAct->GetIsApproximated());
    g.sMin->SetValue(6);
    g.Check(dcDp, otSingleHole, apIEC);
    EXPECT_TRUE(g.Has(903, {g.EPlate, g.EPlate, g.sMin}));
    EXPECT_EQ(g.sMin->GetDetailLevel(), dlLow);
    // A cylinder as long as the plate.
    g.sMin->SetValue(4);
    g.eCyl->SetValue(5);
    g.Check(dcDp, otSingleHole, apIEC);
    EXPECT_TRUE(g.Has(903, {g.EPlate, g.EPlate, g.eCyl}));
}

TEST(CMOrificePlatesGeometry, StandardApproachFlagsEstimatedFactors) {
    TGeometryFixture g;
    g.Fl2->SetValuesParallel(0.8L, isCalculated, 0, false);
    g.XT->SetValue(0.7L);
    g.Check(dcD, otSingleHole, apFQ9);
    EXPECT_TRUE(g.Has(1179, {g.Fl2}));
    EXPECT_FALSE(g.Has(1179, {g.XT})) << "the user's xT";
    EXPECT_EQ(g.sMinAct->GetDetailLevel(), dlLow);
    EXPECT_EQ(g.sMin->GetDetailLevel(), dlHigh);
    g.Check(dcD, otSingleHole, apFQ9, btSharpe);
    EXPECT_FALSE(g.Has(1179));
    g.SafetyRelevant->SetChecked(true);
    g.Check(dcD, otSingleHole, apFQ9);
    EXPECT_FALSE(g.Has(1179));
}

} // namespace

} // namespace CMOrificePlatesTest
