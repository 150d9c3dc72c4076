#include "modules/controlvalves/CMControlValves.h"

#include "ControlValveTestDocument.h"
#include "base/declarations/MathUtil.h"
#include "modules/throttling/uControlValves.h"

#include <gtest/gtest.h>

#include <cmath>

using MathUtil::IsAvail;
using MathUtil::NA;

namespace {

using TItems = std::initializer_list<TCalcItem*>;

// The figure of a worked example, given to `decimals` decimal places.
::testing::AssertionResult Rounds(Extended actual, Extended expected, int decimals) {
    const Extended half = 0.5L * std::pow(10.0L, -decimals) * (1 + 1E-9L);
    if (IsAvail(actual) && std::fabs(actual - expected) <= half)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "actual " << double(actual) << " does not round to " << double(expected);
}

// ---- construction ----

TEST(CMControlValves, PublishesItsItemsInPropertyOrderWithTheirQuantities) {
    TCMControlValves s;
    EXPECT_FALSE(s.StandAloneOrifice());
    EXPECT_EQ(s.GetParameterCount(), 127);
    const std::vector<TCalcItem*>& items = s.GetCalcItemsUnsorted();
    ASSERT_EQ(items.size(), 127u);
    // The throttle's items first.
    EXPECT_EQ(items[0], s.Phase());
    EXPECT_EQ(items[1], s.T1());
    EXPECT_EQ(items[2], s.P1());
    EXPECT_EQ(items[3], s.Kv());
    EXPECT_EQ(items.back(), s.Sigma());
    for (const char* name : {"LineSize", "fdfunc", "ResistorCalcKind", "WhatToCalculate",
                             "ValveType", "PipeClass", "ListDNP2", "dpin", "hLimit", "fd", "fd_75c",
                             "g2", "phi0", "xVv1", "dpXc", "RE", "P2NC", "SigmaId"})
        EXPECT_NE(s.CalcItemByName(QString::fromLatin1(name)), nullptr) << name;
    EXPECT_EQ(s.ValveType()->metaObject()->className(), QByteArray("TDNVDataListSwitch"));
    EXPECT_EQ(s.PipeClass()->metaObject()->className(), QByteArray("TPipeClassSwitch"));
    EXPECT_EQ(s.ListDN1()->metaObject()->className(), QByteArray("TDataListSwitch"));

    EXPECT_EQ(s.Kv()->GetCalcQuantity(), qKvCv);
    EXPECT_EQ(s.hin()->GetCalcQuantity(), qPortion);
    EXPECT_EQ(s.dpin()->GetCalcQuantity(), qPressureDropBar);
    EXPECT_EQ(s.eta1()->GetCalcQuantity(), qDynamicViscosity);
    EXPECT_EQ(s.nStages()->GetCalcQuantity(), qInteger);
    EXPECT_EQ(s.xPulp()->GetUpperBound(), 16);
    EXPECT_EQ(s.xPulp()->GetLowerBound(), 0);
    EXPECT_EQ(s.Sigma()->GetLowerBound(), 1);
    EXPECT_EQ(s.Sigma()->GetUpperBound(), 1E20L);
    EXPECT_EQ(s.fl2()->GetInputState(), isCalculated);
}

TEST(CMControlValves, ValueListsAndInitialSettings) {
    TCMControlValves s;
    const auto count = [](TCustomCalcMultiSwitch* w) { return w->GetValueList()->Count(); };
    ASSERT_EQ(count(s.WhatToCalculate()), 5);
    const char* targets[] = {"Kv/Cv", "qm", "p1", "p2", "-"};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(s.WhatToCalculate()->GetValueOfIndex(i), QString::fromLatin1(targets[i]));
    EXPECT_EQ(count(s.Phase()), 7);
    EXPECT_EQ(count(s.ResistorType()), 7);
    EXPECT_EQ(count(s.ResistorCalcKind()), 3);
    EXPECT_EQ(count(s.Regime()), 6);
    EXPECT_EQ(count(s.EnterDi()), 3);
    EXPECT_EQ(count(s.LowNoiseDesign()), 4);
    EXPECT_EQ(count(s.CharacteristicType()), 9);
    EXPECT_EQ(count(s.CalculatedPhase()), 8);
    EXPECT_EQ(count(s.PulpeType()), 3);
    EXPECT_EQ(count(s.SubstanceType()), 14);
    EXPECT_EQ(count(s.FlowState()), 11);
    EXPECT_EQ(count(s.FlowType()), 6);
    EXPECT_EQ(count(s.InwardFlow()), 3);
    EXPECT_EQ(count(s.ViscosityNorm()), 5);
    EXPECT_EQ(count(s.GlobeType()), 7);
    EXPECT_EQ(count(s.AxialType()), 3);
    EXPECT_EQ(count(s.RotaryType()), 4);
    EXPECT_EQ(count(s.ButterflyType()), 9);
    EXPECT_EQ(count(s.BallValveType()), 4);
    EXPECT_EQ(count(s.ValveClass()), 6);
    EXPECT_EQ(count(s.ValveType()), 11);
    EXPECT_EQ(s.ResistorCalcKind()->GetValueOfIndex(2),
              QStringLiteral("Nachrechnung (Vorgabe des Kv-Werts)"));

    EXPECT_EQ(s.ResistorCalcKind()->GetSwitchStatus(), 2);
    EXPECT_EQ(s.Regime()->GetSwitchStatus(), 0);
    EXPECT_EQ(s.KvLimOrHLim()->GetSwitchStatus(), 0);
    EXPECT_TRUE(s.pv2()->GetIsUsed());
    EXPECT_TRUE(s.CalculatedPhase()->GetIsUsed());
    EXPECT_FALSE(s.dp()->GetIsUsed());
    for (TCalcItem* item : TItems{static_cast<TCalcItem*>(s.CalculatedPhase()), s.FlowState(),
                                  static_cast<TCalcItem*>(s.FlowType())}) {
        EXPECT_EQ(item->GetInputState(), isDataBase);
        EXPECT_FALSE(item->GetCanModify());
    }
    EXPECT_EQ(s.fPulp()->GetDetailLevel(), dlHigh);
    EXPECT_FALSE(s.SuppressKvLifting());
    EXPECT_TRUE(s.ClearKvIfTooBigForQm());
    EXPECT_EQ(s.APNo(), 0);
    EXPECT_FALSE(s.ValveType()->GetValveDescription()->GetValveFound());
}

TEST(CMControlValves, WithoutAControlValveDocumentTheOwnerFlagsAreFalse) {
    TCMControlValves alone;
    TCVFixture f;
    for (const TCMControlValves* s :
         std::initializer_list<const TCMControlValves*>{&alone, f.S()}) {
        EXPECT_FALSE(s->IsPhaseCM());
        EXPECT_FALSE(s->IsMinorPhase());
        EXPECT_FALSE(s->IterationFailed());
    }
    SetIECWater(*f.Document, ccKv);
    EXPECT_FALSE(f.S()->ControlValve()->GetQmTooHigh());
    EXPECT_FALSE(f.S()->QmTooHigh());
}

TEST(CMControlValves, AnswersTheOutletPipeSizeAsShown) {
    TCMControlValves s;
    s.DN2()->SetValue(100);
    s.DN2()->SetCalcUnitNo(1);
    EXPECT_EQ(s.GetDN2Value(), s.DN2()->GetDisplayValue());
    EXPECT_EQ(s.DN2Value(), s.DN2()->GetDisplayValue());
}

// ---- into the engine ----

TEST(CMControlValves, InitializeGivesTheEngineTheTrimTypeOfTheValveTypesDetailList) {
    struct {
        int32_t ValveType;
        TCalcListSwitch* (TCMControlValves::*Details)() const;
        int32_t Detail, TrimType;
    } const cases[] = {
        {vtGlobe, &TCMControlValves::GlobeType, gdCageTrim, 13},
        {vtAngle, &TCMControlValves::GlobeType, gdMultiChannel, 16},
        {vtRotary, &TCMControlValves::RotaryType, rdPlugValve, 22},
        {vtButterfly, &TCMControlValves::ButterflyType, bdFlutedVane, 32},
        {vtBall, &TCMControlValves::BallValveType, bvSegmentedBall, 42},
        {vtSleevedPlugValves, &TCMControlValves::BallValveType, bvFullBore, 41},
        {vtAxial, &TCMControlValves::AxialType, adLowNoisePlug, 72},
        // The detail list of another type does not count.
        {vtGlobe, &TCMControlValves::BallValveType, bvSegmentedBall, 0},
        {vtOther, &TCMControlValves::GlobeType, gdCageTrim, 0},
    };
    for (const auto& c : cases) {
        TCMControlValves s;
        s.ValveType()->SetSwitchStatus(c.ValveType);
        for (TCalcListSwitch* list :
             {s.GlobeType(), s.RotaryType(), s.ButterflyType(), s.BallValveType(), s.AxialType()})
            list->SetSwitchStatus(0);
        (s.*c.Details)()->SetSwitchStatus(c.Detail);
        tControlValve cv;
        s.Initialize(&cv);
        EXPECT_EQ(cv.GetValveType(), c.ValveType);
        EXPECT_EQ(cv.GetTrimType(), c.TrimType) << c.ValveType << " " << c.Detail;
        EXPECT_EQ(cv.GetValveDescription(), s.ValveType()->GetValveDescription());
    }
}

TEST(CMControlValves, ADatabaseSizeInPipesOfTheSameSizesIsALineSizeValve) {
    TCMControlValves s;
    const auto lineSize = [&] {
        tControlValve cv;
        s.Initialize(&cv);
        return cv.GetLineSize();
    };
    s.ListDN()->SetText(QStringLiteral("DN 100"));
    s.ListDNP2()->SetText(QStringLiteral("DN 100"));
    s.ListDN1()->SetText(QStringLiteral("DN 80"));
    s.ListDNP1()->SetText(QStringLiteral("DN 80"));
    s.EnterDi()->SetSwitchStatus(edDnAndPn);
    s.EnterDi1()->SetSwitchStatus(edDnAndPn);
    EXPECT_FALSE(lineSize()) << "the user's size";
    s.DNV()->SetInputState(isDataBase);
    EXPECT_TRUE(lineSize());
    s.ListDNP1()->SetText(QStringLiteral("DN 100"));
    EXPECT_FALSE(lineSize());
    s.ListDNP1()->SetText(QStringLiteral("DN 80"));
    s.EnterDi1()->SetSwitchStatus(edDi);
    EXPECT_FALSE(lineSize());
    s.LineSize()->SetChecked(true);
    EXPECT_TRUE(lineSize());
}

TEST(CMControlValves, InitializePassesSwitchesOnlyWhereTheyTakePart) {
    TCMControlValves s;
    s.SafetyRelevant()->SetChecked(true);
    s.nStages()->SetValue(3);
    s.WhatToCalculate()->SetSwitchStatus(ccP1);
    s.SubstanceType()->SetSwitchStatus(stPulpe);
    s.KvOrH()->SetSwitchStatus(inStroke);
    tControlValve cv;
    s.Initialize(&cv);
    EXPECT_TRUE(cv.GetSafetyRelevant());
    EXPECT_EQ(cv.GetnStages(), 3);
    EXPECT_EQ(cv.GetCanCalc(), ccP1);
    EXPECT_EQ(cv.GetSubstanceType(), stPulpe);
    EXPECT_EQ(cv.GetKvOrH(), inStroke);
    EXPECT_EQ(cv.GetKvLimOrHLim(), inKv);

    s.SafetyRelevant()->SetUtilized(false);
    s.nStages()->SetUtilized(false);
    s.WhatToCalculate()->SetSwitchStatus(-1);
    s.Initialize(&cv);
    EXPECT_FALSE(cv.GetSafetyRelevant());
    EXPECT_EQ(cv.GetnStages(), 1);
    EXPECT_EQ(cv.GetCanCalc(), ccNone);
}

// ---- the engine's solution ----

TEST(CMControlValves, SizesTheIECLiquidExampleForKv) {
    TCVFixture f;
    SetIECWater(*f.Document, ccKv);
    TCMControlValves* s = f.S();
    EXPECT_TRUE(Rounds(s->Kv()->GetValue(), 164.92L, 2));
    EXPECT_EQ(s->Kv()->GetInputState(), isCalculated);
    EXPECT_EQ(s->FlowType()->GetSwitchStatus(), ftTurbulent);
    EXPECT_TRUE(Rounds(s->RE()->GetValue() / 1E6L, 2.968L, 3));
    EXPECT_EQ(s->fp()->GetValue(), 1);
    EXPECT_EQ(s->fr()->GetValue(), 1);
    // The given factors stay the user's.
    EXPECT_EQ(s->fl2()->GetValue(), 0.81L);
    EXPECT_EQ(s->fl2()->GetInputState(), isUser);
    // The pressure drop follows from the pressures.
    EXPECT_TRUE(Rounds(s->dpin()->GetValue(), 4.6L, 12));
    EXPECT_EQ(s->dpin()->GetInputState(), isCalculated);
}

TEST(CMControlValves, SolvesTheIECLiquidExampleForFlowAndOutletPressure) {
    TCVFixture f;
    SetIECWater(*f.Document, ccQm);
    TCMControlValves* s = f.S();
    f.Document->BeginSetValues();
    s->Kv()->SetValue(164.92L);
    f.Document->EndSetValues();
    EXPECT_NEAR(double(s->qm()->GetValue()), 347544, 347544 * 1E-4);
    EXPECT_EQ(s->qm()->GetInputState(), isCalculated);
    EXPECT_EQ(s->Kv()->GetInputState(), isUser);
    EXPECT_TRUE(Rounds(s->Kv()->GetValue(), 164.92L, 2));

    f.Document->BeginSetValues();
    s->qm()->SetValue(347544);
    s->WhatToCalculate()->SetSwitchStatus(ccP2);
    f.Document->EndSetValues();
    EXPECT_EQ(s->qm()->GetInputState(), isUser);
    EXPECT_NEAR(double(s->p2()->GetValue()), 2.2, 1E-3);
    EXPECT_EQ(s->p2()->GetInputState(), isCalculated);
    EXPECT_NEAR(double(s->dpin()->GetValue()), 4.6, 1E-3);
}

TEST(CMControlValves, SizesTheIECGasExampleWithReducers) {
    TCVFixture f;
    SetIECGas(*f.Document, ccKv);
    TCMControlValves* s = f.S();
    EXPECT_TRUE(Rounds(s->Kv()->GetValue(), 68.13L, 2));
    EXPECT_TRUE(Rounds(s->fp()->GetValue(), 0.8752L, 4));
    EXPECT_TRUE(Rounds(s->xt()->GetValue(), 0.6238L, 4));
    EXPECT_EQ(s->FlowState()->GetSwitchStatus(), fsNormal);
}

TEST(CMControlValves, WithoutATargetNothingIsSolvedAndKvStandsForTheUnknown) {
    TCVFixture f;
    SetIECGas(*f.Document, ccNone);
    TCMControlValves* s = f.S();
    f.Document->BeginSetValues();
    s->Kv()->SetValue(50);
    f.Document->EndSetValues();
    EXPECT_EQ(s->Kv()->GetValue(), 50);
    EXPECT_EQ(s->qm()->GetValue(), 7461.3L);
    EXPECT_EQ(s->P1()->GetValue(), 6.8L);
    EXPECT_EQ(s->p2()->GetValue(), 3.1L);
    for (TCalcItem* item : TItems{s->Kv(), s->qm(), s->P1(), s->p2()})
        EXPECT_FALSE(item->GetImportant()) << item->Name().toStdString();
    // The fittings still count, with Kv in the place of the unknown.
    EXPECT_TRUE(f.Has(910, {s->Kv(), s->DNV(), s->DN1(), s->DN2(), s->fp()}));
}

TEST(CMControlValves, AtTheInletPressureOnlyKvOrTravelReceiveResults) {
    TCVFixture f;
    SetIECGas(*f.Document, ccP1);
    TCMControlValves* s = f.S();
    f.Document->BeginSetValues();
    s->Kv()->SetValue(68.13L);
    s->kvs()->SetValue(100);
    s->phi0()->SetValue(2);
    f.Document->EndSetValues();
    EXPECT_EQ(s->P1()->GetValue(), 6.8L);
    EXPECT_EQ(s->P1()->GetInputState(), isUser);
    EXPECT_EQ(s->Kv()->GetValue(), 68.13L);
    EXPECT_EQ(s->qm()->GetValue(), 7461.3L);
    EXPECT_EQ(s->p2()->GetValue(), 3.1L);
    EXPECT_TRUE(IsAvail(s->hin()->GetValue()));
    EXPECT_EQ(s->hin()->GetInputState(), isCalculated);
    EXPECT_TRUE(s->P1()->GetImportant());
    EXPECT_TRUE(f.Has(910, {s->P1(), s->DNV(), s->DN1(), s->DN2(), s->fp()}));

    // With the travel given, Kv is the result instead.
    f.Document->BeginSetValues();
    s->KvOrH()->SetSwitchStatus(inStroke);
    s->hin()->SetValue(70);
    f.Document->EndSetValues();
    EXPECT_EQ(s->hin()->GetValue(), 70);
    EXPECT_EQ(s->hin()->GetInputState(), isUser);
    EXPECT_EQ(s->Kv()->GetInputState(), isCalculated);
    const Extended kv =
        tControlValve::CalculateKvByStroke(ctEqualPercentage, 0.7L, 100, s->phi0()->GetValue(),
                                           s->ValveType()->GetValveDescription(), false);
    EXPECT_NEAR(double(s->Kv()->GetValue()), double(kv), double(kv) * 1E-12);
}

TEST(CMControlValves, TheUnknownIsTheImportantItem) {
    TCVFixture f;
    SetIECWater(*f.Document, ccKv);
    TCMControlValves* s = f.S();
    TCalcItem* const items[] = {s->Kv(), s->qm(), s->P1(), s->p2()};
    for (int target = ccKv; target <= ccNone; ++target) {
        s->WhatToCalculate()->SetSwitchStatus(target);
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(items[i]->GetImportant(), i == target) << target << " " << i;
    }
}

// ---- outlet pressure or pressure drop ----

TEST(CMControlValves, AnEnteredPressureDropGivesTheOutletPressure) {
    TCVFixture f;
    TCMControlValves* s = f.S();
    f.Document->BeginSetValues();
    s->WhatToCalculate()->SetSwitchStatus(ccKv);
    s->p2OrDp()->SetSwitchStatus(inDP);
    s->P1()->SetValue(10);
    s->dpin()->SetValue(3);
    f.Document->EndSetValues();
    EXPECT_EQ(s->p2()->GetValue(), 7);
    EXPECT_EQ(s->p2()->GetInputState(), isCalculated);
    EXPECT_EQ(s->dpin()->GetInputState(), isUser);

    s->P1()->SetValue(NA());
    EXPECT_FALSE(IsAvail(s->p2()->GetValue()));
    EXPECT_EQ(s->p2()->GetInputState(), isCalculated);
}

TEST(CMControlValves, AnEnteredOutletPressureGivesThePressureDrop) {
    TCVFixture f;
    TCMControlValves* s = f.S();
    f.Document->BeginSetValues();
    s->WhatToCalculate()->SetSwitchStatus(ccKv);
    s->p2OrDp()->SetSwitchStatus(inP2);
    s->P1()->SetValue(10);
    s->p2()->SetValue(4);
    f.Document->EndSetValues();
    EXPECT_EQ(s->dpin()->GetValue(), 6);
    EXPECT_EQ(s->dpin()->GetInputState(), isCalculated);

    // Resistors sized from the pressures take p2 as given, whatever p2OrDp says.
    f.Document->BeginSetValues();
    s->p2OrDp()->SetSwitchStatus(inDP);
    s->UseResistors()->SetChecked(true);
    s->ResistorCalcKind()->SetSwitchStatus(rkDesignAuto);
    s->p2()->SetValue(7);
    s->dpin()->SetValue(1);
    f.Document->EndSetValues();
    EXPECT_EQ(s->p2()->GetValue(), 7);
    EXPECT_EQ(s->p2()->GetInputState(), isUser);
    EXPECT_EQ(s->dpin()->GetValue(), 3);
    EXPECT_EQ(s->dpin()->GetInputState(), isCalculated);

    // Resistors recalculated from Kv leave both alone.
    f.Document->BeginSetValues();
    s->p2OrDp()->SetSwitchStatus(inP2);
    s->ResistorCalcKind()->SetSwitchStatus(rkRecalc);
    s->dpin()->SetValue(2);
    f.Document->EndSetValues();
    EXPECT_EQ(s->p2()->GetValue(), 7);
    EXPECT_EQ(s->dpin()->GetValue(), 2);
}

// ---- use and detail levels by phase ----

TEST(CMControlValves, AGasUsesTheGasFactorsAndHidesTheCavitationItems) {
    TCVFixture f;
    SetIECGas(*f.Document, ccKv);
    TCMControlValves* s = f.S();
    EXPECT_EQ(s->dp()->GetDetailLevel(), dlInvisible);
    EXPECT_TRUE(IsAvail(s->dpin()->GetValue()));
    for (TCalcItem* item :
         TItems{static_cast<TCalcItem*>(s->xt()), static_cast<TCalcItem*>(s->fk()),
                static_cast<TCalcItem*>(s->dpXc()), static_cast<TCalcItem*>(s->xc()),
                static_cast<TCalcItem*>(s->kappa1()), static_cast<TCalcItem*>(s->dpc())})
        EXPECT_TRUE(item->GetUtilized()) << item->Name().toStdString();
    for (TCalcItem* item : TItems{s->Sigma(), s->SigmaI(), s->SigmaId(), s->SigmaCh(), s->SigmaP(),
                                  s->SigmaV(), s->SigmaMr(), s->KcStar(), s->fPulp()})
        EXPECT_FALSE(item->GetUtilized()) << item->Name().toStdString();
    EXPECT_FALSE(s->Kc()->GetUtilized());
    EXPECT_FALSE(s->zy()->GetUtilized());
    EXPECT_FALSE(s->HasSigmaData()->GetChecked());
}

TEST(CMControlValves, ALiquidUsesTheCavitationItemsAndTheValveDataOnlyWithAValve) {
    TCVFixture f;
    SetIECWater(*f.Document, ccKv);
    TCMControlValves* s = f.S();
    for (TCalcItem* item :
         TItems{static_cast<TCalcItem*>(s->zy()), static_cast<TCalcItem*>(s->Kc()),
                static_cast<TCalcItem*>(s->Sigma()), static_cast<TCalcItem*>(s->SigmaI()),
                static_cast<TCalcItem*>(s->SigmaId()), static_cast<TCalcItem*>(s->SigmaCh()),
                static_cast<TCalcItem*>(s->dp())})
        EXPECT_TRUE(item->GetUtilized()) << item->Name().toStdString();
    for (TCalcItem* item :
         TItems{static_cast<TCalcItem*>(s->xt()), static_cast<TCalcItem*>(s->kappa1()),
                static_cast<TCalcItem*>(s->SigmaP()), static_cast<TCalcItem*>(s->SigmaV()),
                static_cast<TCalcItem*>(s->SigmaMr()), static_cast<TCalcItem*>(s->fPulp())})
        EXPECT_FALSE(item->GetUtilized()) << item->Name().toStdString();
    EXPECT_TRUE(s->HasSigmaData()->GetChecked());
    // dpin is shown, so the turbulent pressure drop is not.
    EXPECT_EQ(s->dp()->GetDetailLevel(), dlInvisible);

    s->ValveType()->GetValveDescription()->SetValveFound(true);
    s->Reset();
    for (TCalcItem* item : TItems{s->SigmaP(), s->SigmaV(), s->SigmaMr()})
        EXPECT_TRUE(item->GetUtilized()) << item->Name().toStdString();

    // A pulp is corrected for its content.
    s->SubstanceType()->SetSwitchStatus(stPulpe);
    EXPECT_TRUE(s->fPulp()->GetUtilized());
}

TEST(CMControlValves, TheTurbulentPressureDropShowsWhereThePressureDropDoesNot) {
    TCVFixture f;
    SetIECWater(*f.Document, ccKv);
    TCMControlValves* s = f.S();
    s->UseResistors()->SetChecked(true);
    EXPECT_EQ(s->dpin()->GetDetailLevel(), dlInvisible);
    EXPECT_EQ(s->dp()->GetDetailLevel(), dlHigh);
    s->UseResistors()->SetChecked(false);
    EXPECT_EQ(s->dpin()->GetDetailLevel(), dlLow);
    EXPECT_EQ(s->dp()->GetDetailLevel(), dlInvisible);
    // The choice of the unknown sets it too.
    s->dpin()->SetDetailLevel(dlHigh);
    s->WhatToCalculate()->SetSwitchStatus(ccQm);
    EXPECT_EQ(s->dpin()->GetDetailLevel(), dlLow);
}

TEST(CMControlValves, TwoPhaseFlowKeepsTheFlowStateOfTheDocument) {
    TCVFixture f;
    SetIECWater(*f.Document, ccKv);
    TCMControlValves* s = f.S();
    s->Phase()->SetSwitchStatus(phMixPhaseV);
    s->FlowState()->SetSwitchStatus(fsPartialCavitation);
    EXPECT_EQ(s->FlowState()->GetSwitchStatus(), fsPartialCavitation);
    for (TCalcItem* item : TItems{s->dp(), s->dpc(), s->dpXc(), s->xc(), s->fPulp()})
        EXPECT_FALSE(item->GetUtilized()) << item->Name().toStdString();
    for (TCalcItem* item :
         TItems{static_cast<TCalcItem*>(s->Kc()), static_cast<TCalcItem*>(s->zy()),
                static_cast<TCalcItem*>(s->xt()), static_cast<TCalcItem*>(s->Sigma())})
        EXPECT_TRUE(item->GetUtilized()) << item->Name().toStdString();
    EXPECT_EQ(s->kappa1()->GetUtilized(), s->ControlValve()->GetFlowState() == fsFlashing);
}

TEST(CMControlValves, TheCriticalPressureShowsNearTheVapourPressureOnly) {
    TCVFixture f;
    SetIECWater(*f.Document, ccKv);
    TCMControlValves* s = f.S();
    // pv1 0.701 bar against P1 6.8 bar.
    EXPECT_EQ(s->pc()->GetDetailLevel(), dlHigh);
    f.Document->BeginSetValues();
    s->pv1()->SetValue(3);
    s->pc()->SetValue(NA());
    f.Document->EndSetValues();
    EXPECT_EQ(s->pc()->GetDetailLevel(), dlLow);
    EXPECT_TRUE(f.Has(101, {s->pc()}));
    s->pv1()->SetValue(NA());
    EXPECT_EQ(s->pc()->GetDetailLevel(), dlHigh);
}

// ---- events ----

TEST(CMControlValves, ANewSizeMakesTheEngineForgetItsSolution) {
    TCVFixture f;
    SetIECWater(*f.Document, ccKv);
    TCMControlValves* s = f.S();
    const TCalcSet& set = s->ControlValve()->CalcSet();
    EXPECT_TRUE(set.GetValid(tControlValve::ciKv));
    s->SetActive(false);
    s->Seat()->SetValue(80);
    EXPECT_TRUE(set.GetValid(tControlValve::ciKv));
    s->DNV()->SetValue(100);
    EXPECT_FALSE(set.GetValid(tControlValve::ciKv));
}

TEST(CMControlValves, ResetClearsTheEngineAndCalculates) {
    TCVFixture f;
    SetIECWater(*f.Document, ccKv);
    TCMControlValves* s = f.S();
    const TCalcSet& set = s->ControlValve()->CalcSet();
    s->SetActive(false);
    s->Reset();
    EXPECT_FALSE(set.GetValid(tControlValve::ciKv));
    EXPECT_FALSE(set.GetValid(tControlValve::ciFlowType));
    s->SetActive(true);
    EXPECT_TRUE(set.GetValid(tControlValve::ciKv));
    s->RemoveMessages();
    ASSERT_EQ(s->GetMessageCount(), 0);
    s->eta1()->SetValue(NA());
    s->RemoveMessages();
    s->Reset();
    EXPECT_TRUE(f.Has(966, {s->eta1()}));
}

TEST(CMControlValves, ADissolvedGasCalculatesAnOverruledVapourPressureAgain) {
    TCVFixture f;
    SetIECWater(*f.Document, ccKv);
    TCMControlValves* s = f.S();
    s->pv1()->SetOverruled(true);
    s->xFG()->SetOverruled(true);
    s->DissolvedGas()->SetChecked(true);
    EXPECT_FALSE(s->pv1()->GetOverruled());
    EXPECT_FALSE(s->xFG()->GetOverruled());
    EXPECT_EQ(s->pv1()->GetInputState(), isCalculated);
}

TEST(CMControlValves, AnEngineFailureReachesTheCallerAfterTheAfterCalculationStep) {
    TCVFixture f;
    SetIECWater(*f.Document, ccKv);
    TCMControlValves* s = f.S();
    int before = 0, after = 0;
    s->BeforeCalculate = [&](QObject*) { ++before; };
    s->AfterCalculate = [&](QObject*) { ++after; };
    tControlValve* cv = s->ControlValve();
    cv->SetActive(true);
    cv->OnResultsChange = [](QObject*) { throw ECVCalcError(QStringLiteral("engine failure")); };
    s->SetActive(false);
    s->P1()->SetValue(7);
    EXPECT_THROW(s->SetActive(true), ECVCalcError);
    EXPECT_EQ(before, 1);
    EXPECT_EQ(after, 1);

    // The next calculation runs as usual.
    cv->OnResultsChange = nullptr;
    s->Calculate();
    EXPECT_EQ(after, 2);
    EXPECT_TRUE(IsAvail(s->Kv()->GetValue()));
}

// A module whose item follows the step's Kv and which answers one new Kv by
// changing the step's density, as a linked module of a document may.
class TKvEchoModule : public TCalcModule {
public:
    explicit TKvEchoModule(TCMControlValves* Step)
        : fStep(Step), fKv(new TInputParameter(this, qKvCv)) {
        fKv->SetName(QStringLiteral("Kv"));
        AddCalcItem(fKv);
        fKv->SetSourceCalcItem(Step->Kv());
    }
    void CalcEvent(tCalcEvent Event, TCalcItem* Info) override {
        if (Event == ceValueFieldChange && Info == fKv && Density > 0) {
            const Extended rho = Density;
            Density = 0;
            fStep->rho1()->SetValue(rho);
        }
        TCalcModule::CalcEvent(Event, Info);
    }

    Extended Density = 0;

private:
    TCMControlValves* fStep;
    TInputParameter* fKv;
};

TEST(CMControlValves, AnInputChangedByAnotherModuleWhileResultsAreWrittenIsSizedAgain) {
    TCVFixture reference;
    SetIECWater(*reference.Document, ccKv);
    reference.Document->BeginSetValues();
    reference.S()->rho1()->SetValue(900);
    reference.S()->qm()->SetValue(300000);
    reference.Document->EndSetValues();
    const Extended kv = reference.S()->Kv()->GetValue();
    ASSERT_TRUE(IsAvail(kv));

    TCVFixture f;
    SetIECWater(*f.Document, ccKv);
    TCMControlValves* s = f.S();
    TKvEchoModule echo(s);
    echo.Density = 900;
    s->qm()->SetValue(300000);
    ASSERT_EQ(echo.Density, 0) << "the new Kv reached the other module";
    EXPECT_EQ(s->rho1()->GetValue(), 900);
    EXPECT_EQ(s->Kv()->GetValue(), kv);
}

TEST(CMControlValves, AnInactiveStepCalculatesNothing) {
    TCVFixture f;
    TCMControlValves* s = f.S();
    SetIECWater(*f.Document, ccKv);
    s->SetActive(false);
    s->Kv()->SetValue(NA());
    s->Calculate();
    EXPECT_FALSE(IsAvail(s->Kv()->GetValue()));
}

} // namespace
