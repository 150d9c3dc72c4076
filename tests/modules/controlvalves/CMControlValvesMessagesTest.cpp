// The plausibility messages of the sizing step: numbers and item lists.
#include "modules/controlvalves/CMControlValves.h"

#include "ControlValveTestDocument.h"
#include "base/declarations/MathUtil.h"

#include <gtest/gtest.h>

#include <functional>

// Kept apart from the names of the test sources compiled with it in one unit.
namespace CMControlValvesMessagesTest {

using MathUtil::NA;

namespace {

using TList = std::vector<TCalcItem*>;

// ---- boundaries of the checks ----

struct TBoundaryCase {
    const char* Name;
    bool Gas;
    std::function<void(TCMControlValves*)> Set;
    int32_t No;
    // The lists expected among the messages of No, each once; none expected when empty.
    std::function<std::vector<TList>(TCMControlValves*)> Lists;
};

TEST(CMControlValvesMessages, BoundaryCasesPostExactlyTheirLists) {
    const auto none = [](TCMControlValves*) { return std::vector<TList>{}; };
    const auto seat904 = [](TCMControlValves* s) {
        return std::vector<TList>{{s->Seat(), s->Seat(), s->DNV()}};
    };
    const auto kappa9950 = [](TCMControlValves* s) {
        return std::vector<TList>{{s->kappa1(), s->kappa1()}};
    };
    const auto xt9950 = [](TCMControlValves* s) { return std::vector<TList>{{s->xt(), s->xt()}}; };
    const auto seat = [](Extended Seat, Extended DNV) {
        return [=](TCMControlValves* s) {
            s->DNV()->SetValue(DNV);
            s->DN1()->SetValue(DNV);
            s->DN2()->SetValue(DNV);
            s->Seat()->SetValue(Seat);
        };
    };
    const auto kappa = [](Extended k) {
        return [=](TCMControlValves* s) { s->kappa1()->SetValue(k); };
    };
    const auto xt = [](Extended x, Extended Stages) {
        return [=](TCMControlValves* s) {
            s->xt()->OverruleValue(x, false);
            s->nStages()->SetValue(Stages);
        };
    };
    const TBoundaryCase cases[] = {
        {"seat at 1.2 DN + 20", false, seat(140, 100), 904, none},
        {"seat above 1.2 DN + 20", false, seat(141, 100), 904, seat904},
        {"seat above 1.2 DN1 + 20", false,
         [](TCMControlValves* s) {
             s->DNV1()->SetValue(50);
             s->Seat()->SetValue(81);
         },
         904,
         [](TCMControlValves* s) {
             return std::vector<TList>{{s->Seat(), s->Seat(), s->DNV1()}};
         }},
        {"kappa at the lower limit", true, kappa(1.08L), 9950, none},
        {"kappa at the upper limit", true, kappa(1.65L), 9950, none},
        {"kappa below the lower limit", true, kappa(1.07L), 9950, kappa9950},
        {"kappa above the upper limit", true, kappa(1.66L), 9950, kappa9950},
        {"kappa of a liquid", false, kappa(1.07L), 9950, none},
        {"xt at its limit", true, xt(0.84L, NA()), 9950, none},
        {"xt above its limit", true, xt(0.9L, NA()), 9950, xt9950},
        {"xt above its limit in a single stage", true, xt(0.9L, 1), 9950, xt9950},
        {"xt above its limit in two stages", true, xt(0.9L, 2), 9950, none},
        {"outlet pressure at the inlet pressure", false,
         [](TCMControlValves* s) { s->p2()->SetValue(6.8L); }, 903,
         [](TCMControlValves* s) {
             return std::vector<TList>{{s->P1(), s->P1(), s->p2()}, {s->p2(), s->P1(), s->p2()}};
         }},
        {"outlet pressure above the inlet pressure", false,
         [](TCMControlValves* s) { s->p2()->SetValue(7); }, 903,
         [](TCMControlValves* s) {
             return std::vector<TList>{{s->P1(), s->P1(), s->p2()}, {s->p2(), s->P1(), s->p2()}};
         }},
        {"kvs above Kv", false, [](TCMControlValves* s) { s->kvs()->SetValue(200); }, 935, none},
        {"kvs below Kv", false, [](TCMControlValves* s) { s->kvs()->SetValue(100); }, 935,
         [](TCMControlValves* s) {
             return std::vector<TList>{{s->kvs(), s->kvs(), s->Kv()}, {s->Kv(), s->kvs(), s->Kv()}};
         }},
        {"viscosity missing", false, [](TCMControlValves* s) { s->eta1()->SetValue(NA()); }, 966,
         [](TCMControlValves* s) {
             return std::vector<TList>{{s->eta1()}, {s->fr()}};
         }},
        {"viscosity given", false, [](TCMControlValves*) {}, 966, none},
        {"inlet pipe ten times the valve", false,
         [](TCMControlValves* s) {
             s->qm()->SetValue(20000);
             s->DNV()->SetValue(40);
             s->DN1()->SetValue(400);
             s->DN2()->SetValue(40);
         },
         905, none},
        {"inlet pipe more than ten times the valve", false,
         [](TCMControlValves* s) {
             s->qm()->SetValue(20000);
             s->DNV()->SetValue(40);
             s->DN1()->SetValue(401);
             s->DN2()->SetValue(40);
         },
         905,
         [](TCMControlValves* s) {
             return std::vector<TList>{{s->DN1(), s->DN1(), s->DNV()},
                                       {s->DNV(), s->DN1(), s->DNV()}};
         }},
        {"critical temperature exceeded in a vapour mixture", false,
         [](TCMControlValves* s) {
             s->Phase()->SetSwitchStatus(phMixPhaseV);
             s->tc()->SetValue(80);
         },
         132, [](TCMControlValves* s) { return std::vector<TList>{{s->T1()}}; }},
        {"measured characteristic without a valve", false,
         [](TCMControlValves* s) { s->CharacteristicType()->SetSwitchStatus(ctMeasuredValues); },
         915, [](TCMControlValves* s) { return std::vector<TList>{{s->CharacteristicType()}}; }},
        {"inherent characteristic without a valve", false,
         [](TCMControlValves* s) { s->CharacteristicType()->SetSwitchStatus(ctOnOff); }, 915, none},
        {"user's low-noise design without a valve", false,
         [](TCMControlValves* s) { s->LowNoiseDesign()->SetSwitchStatus(lnUserDefined); }, 915,
         [](TCMControlValves* s) { return std::vector<TList>{{s->LowNoiseDesign()}}; }},
    };
    for (const TBoundaryCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TCVFixture f;
        if (c.Gas)
            SetIECGas(*f.Document, ccKv);
        else
            SetIECWater(*f.Document, ccKv);
        f.Document->BeginSetValues();
        c.Set(f.S());
        f.Document->EndSetValues();
        const std::vector<TList> expected = c.Lists(f.S());
        const auto lists = f.Lists(c.No);
        if (expected.empty()) {
            EXPECT_TRUE(lists.empty()) << lists.size() << " messages";
            continue;
        }
        for (const TList& list : expected)
            EXPECT_EQ(std::count(lists.begin(), lists.end(), list), 1);
    }
}

TEST(CMControlValvesMessages, FittingsBelowTheirLimitAreToldOnTheSizes) {
    // The given value of fp is compared; it is not used, so it is not calculated.
    for (const Extended fp : {0.99L, 0.98L}) {
        TCVFixture f(false);
        SetIECGas(*f.Document, ccKv);
        TCMControlValves* s = f.S();
        for (TCalcItem* item : s->GetCalcItemsUnsorted())
            if (item != s->fp()) item->SetIsUsed(true);
        s->fp()->SetValue(fp);
        const auto lists = f.Lists(910);
        if (fp == 0.99L) {
            EXPECT_TRUE(lists.empty());
            continue;
        }
        EXPECT_EQ(lists, (std::vector<TList>{{s->Kv(), s->DNV(), s->DN1(), s->DN2(), s->fp()},
                                             {s->DNV(), s->DN1(), s->DN2(), s->fp()},
                                             {s->fp(), s->DN1(), s->DN2()}}));
    }
}

TEST(CMControlValvesMessages, TheIECGasWithReducersIsToldOfItsFittings) {
    TCVFixture f;
    SetIECGas(*f.Document, ccQm);
    TCMControlValves* s = f.S();
    s->Kv()->SetValue(68.13L);
    EXPECT_EQ(f.Lists(910), (std::vector<TList>{{s->qm(), s->DNV(), s->DN1(), s->DN2(), s->fp()},
                                                {s->DNV(), s->DN1(), s->DN2(), s->fp()},
                                                {s->fp(), s->DN1(), s->DN2()}}));
    // A size from the database is changed through the size list.
    f.Document->BeginSetValues();
    s->DNV()->SetInputState(isDataBase);
    s->EnterDi()->SetSwitchStatus(edDi);
    f.Document->EndSetValues();
    EXPECT_EQ(f.Lists(910), (std::vector<TList>{{s->qm(), s->ListDN(), s->DN1(), s->DN2(), s->fp()},
                                                {s->ListDN(), s->DN1(), s->DN2(), s->fp()},
                                                {s->fp(), s->DN1(), s->DN2()}}));
}

// ---- Kv against the size ----

TEST(CMControlValvesMessages, AFlowTooLargeForTheSizeIsToldThreeTimes) {
    TCVFixture f;
    SetIECWater(*f.Document, ccKv);
    TCMControlValves* s = f.S();
    f.Document->BeginSetValues();
    s->DNV()->SetValue(20);
    s->DN1()->SetValue(20);
    s->DN2()->SetValue(20);
    f.Document->EndSetValues();
    ASSERT_TRUE(s->QmTooHigh());
    EXPECT_EQ(f.Lists(905), (std::vector<TList>{{s->Kv(), s->qm(), s->DNV()},
                                                {s->qm(), s->qm(), s->DNV()},
                                                {s->DNV(), s->qm(), s->DNV()}}));
    s->DNV()->SetInputState(isDataBase);
    s->Reset();
    EXPECT_EQ(f.Lists(905), (std::vector<TList>{{s->Kv(), s->qm(), s->ListDN()},
                                                {s->qm(), s->qm(), s->ListDN()},
                                                {s->ListDN(), s->qm(), s->ListDN()}}));
}

TEST(CMControlValvesMessages, AGivenKvOfAQuarterOfTheSizeSquaredIsTooLarge) {
    TCVFixture f;
    SetIECWater(*f.Document, ccQm);
    TCMControlValves* s = f.S();
    f.Document->BeginSetValues();
    s->DNV()->SetValue(20);
    s->DN1()->SetValue(20);
    s->DN2()->SetValue(20);
    s->Kv()->SetValue(99);
    f.Document->EndSetValues();
    EXPECT_TRUE(f.Lists(905).empty());
    s->Kv()->SetValue(100);
    EXPECT_EQ(f.Lists(905),
              (std::vector<TList>{{s->DNV(), s->Kv(), s->DNV()}, {s->Kv(), s->Kv(), s->DNV()}}));
}

// ---- the unknown's special cases ----

TEST(CMControlValvesMessages, ASafetyRelevantValveIsNotSizedForKv) {
    TCVFixture f;
    SetIECWater(*f.Document, ccKv);
    TCMControlValves* s = f.S();
    s->SafetyRelevant()->SetChecked(true);
    EXPECT_EQ(f.Lists(1188),
              (std::vector<TList>{{s->Kv(), s->Kv(), s->SafetyRelevant()},
                                  {s->SafetyRelevant(), s->Kv(), s->SafetyRelevant()}}));
    s->WhatToCalculate()->SetSwitchStatus(ccQm);
    EXPECT_TRUE(f.Lists(1188).empty());
}

TEST(CMControlValvesMessages, ResistorsRecalculatedFromKvLeaveTheFlowOpen) {
    TCVFixture f;
    SetIECWater(*f.Document, ccQm);
    TCMControlValves* s = f.S();
    f.Document->BeginSetValues();
    s->Kv()->SetValue(164.92L);
    s->UseResistors()->SetChecked(true);
    s->ResistorCalcKind()->SetSwitchStatus(rkRecalc);
    f.Document->EndSetValues();
    EXPECT_FALSE(MathUtil::IsAvail(s->qm()->GetValue()));
    EXPECT_EQ(f.Lists(9966), (std::vector<TList>{{s->WhatToCalculate(), s->qm(), s->Kv(), s->qm()},
                                                 {s->qm(), s->qm(), s->Kv(), s->qm()}}));
}

TEST(CMControlValvesMessages, AnOutletPressureLeftToTheResistorsIsTold) {
    TCVFixture f;
    SetIECWater(*f.Document, ccP2);
    TCMControlValves* s = f.S();
    s->SetSuppressKvLifting(true);
    f.Document->BeginSetValues();
    s->Kv()->SetValue(164.92L);
    s->UseResistors()->SetChecked(true);
    f.Document->EndSetValues();
    EXPECT_FALSE(MathUtil::IsAvail(s->p2()->GetValue()));
    EXPECT_EQ(f.Lists(9964), (std::vector<TList>{{s->WhatToCalculate(), s->p2(), s->Kv(), s->qm()},
                                                 {s->p2(), s->p2(), s->Kv(), s->qm()}}));
    EXPECT_TRUE(f.Lists(902).empty());
}

TEST(CMControlValvesMessages, AnOutletPressureThatCannotBeReachedIsTold) {
    TCVFixture f;
    SetIECWater(*f.Document, ccP2);
    TCMControlValves* s = f.S();
    // Far more flow than the valve passes, and Kv may not be lifted.
    s->SetSuppressKvLifting(true);
    s->Kv()->SetValue(10);
    EXPECT_EQ(s->Kv()->GetValue(), 10);
    ASSERT_FALSE(MathUtil::IsAvail(s->p2()->GetValue()));
    EXPECT_EQ(f.Lists(902), (std::vector<TList>{{s->Kv()}, {s->P1()}}));
    EXPECT_EQ(f.Lists(901), (std::vector<TList>{{s->qm()}}));
}

// ---- flow type and flow state ----

TEST(CMControlValvesMessages, ALaminarFlowIsToldOnTheFlowTypeAndTheReynoldsNumber) {
    TCVFixture f;
    SetIECWater(*f.Document, ccKv);
    TCMControlValves* s = f.S();
    f.Document->BeginSetValues();
    s->qm()->SetValue(50);
    s->eta1()->SetValue(1);
    f.Document->EndSetValues();
    ASSERT_EQ(s->FlowType()->GetSwitchStatus(), ftLaminar);
    EXPECT_EQ(f.Lists(914), (std::vector<TList>{{s->FlowType()}, {s->RE(), s->FlowType()}}));
    EXPECT_TRUE(f.Lists(9869).empty());
    // Without a size, also on the unknown and the sizes.
    s->DNV()->SetValue(NA());
    ASSERT_EQ(s->FlowType()->GetSwitchStatus(), ftLaminar);
    EXPECT_EQ(f.Lists(9869), (std::vector<TList>{{s->Kv()}, {s->ListDN()}, {s->DNV()}}));
}

TEST(CMControlValvesMessages, ChokedFlowIsToldOnTheFlowStateAndTheUnknown) {
    TCVFixture f;
    SetIECGas(*f.Document, ccQm);
    TCMControlValves* s = f.S();
    f.Document->BeginSetValues();
    s->Kv()->SetValue(68.13L);
    s->p2()->SetValue(1);
    f.Document->EndSetValues();
    ASSERT_EQ(s->FlowState()->GetSwitchStatus(), fsChokedFlow);
    const TList rest = {s->P1(),      s->FlowState(), s->p2(), s->xt(), s->P1(),
                        s->dpLimit(), s->kappa1(),    s->dp(), s->dpc()};
    TList first{s->FlowState()}, second{s->qm()};
    first.insert(first.end(), rest.begin(), rest.end());
    second.insert(second.end(), rest.begin(), rest.end());
    EXPECT_EQ(f.Lists(916), (std::vector<TList>{first, second}));
}

TEST(CMControlValvesMessages, NormalFlowIsToldByPhase) {
    {
        TCVFixture f;
        SetIECWater(*f.Document, ccKv);
        TCMControlValves* s = f.S();
        // Far from the vapour pressure.
        s->p2()->SetValue(6);
        ASSERT_EQ(s->FlowState()->GetSwitchStatus(), fsNormal);
        const TList rest = {s->P1(), s->FlowState(), s->dp(), s->zy(), s->pv1(), s->dpLimit()};
        const auto lists = f.Lists(973);
        ASSERT_EQ(lists.size(), 2u);
        EXPECT_EQ(lists[1].front(), s->Kv());
        EXPECT_EQ(TList(lists[1].begin() + 1, lists[1].end()), rest);
        EXPECT_EQ(f.Count(976), 0u);
    }
    {
        TCVFixture f;
        SetIECGas(*f.Document, ccKv);
        TCMControlValves* s = f.S();
        ASSERT_EQ(s->FlowState()->GetSwitchStatus(), fsNormal);
        const TList rest = {s->P1(), s->FlowState(), s->dp(), s->p2(), s->pv1(), s->dpc()};
        const auto lists = f.Lists(976);
        ASSERT_EQ(lists.size(), 2u);
        EXPECT_EQ(lists[0].front(), s->FlowState());
        EXPECT_EQ(TList(lists[0].begin() + 1, lists[0].end()), rest);
        EXPECT_EQ(f.Count(973), 0u);
    }
}

TEST(CMControlValvesMessages, NoFlowStateIsToldWithoutAFlowCoefficientOrAState) {
    const int32_t stateMessages[] = {973, 976, 920, 919, 918, 917, 916, 964};
    const auto anyStateMessage = [&](const TCVFixture& f) {
        for (const int32_t no : stateMessages)
            if (f.Count(no) > 0) return true;
        return false;
    };
    TCVFixture f;
    SetIECGas(*f.Document, ccQm);
    TCMControlValves* s = f.S();
    f.Document->BeginSetValues();
    s->Kv()->SetValue(68.13L);
    s->p2()->SetValue(1);
    f.Document->EndSetValues();
    ASSERT_TRUE(anyStateMessage(f));
    s->Kv()->SetValue(0);
    ASSERT_NE(s->FlowState()->GetSwitchStatus(), fsUndefined);
    EXPECT_FALSE(anyStateMessage(f));

    // Without an outlet pressure there is no state to tell.
    f.Document->BeginSetValues();
    s->WhatToCalculate()->SetSwitchStatus(ccNone);
    s->Kv()->SetValue(68.13L);
    s->p2()->SetValue(NA());
    f.Document->EndSetValues();
    ASSERT_EQ(s->FlowState()->GetSwitchStatus(), fsUndefined);
    EXPECT_FALSE(anyStateMessage(f));
}

// Liquid propane at 20 °C from 15 bar(a) through the globe valve of the IEC
// water case: density, vapour pressure and critical pressure as a person
// types them.
void SetPropane(TCVTestDocument& Document) {
    SetIECWater(Document, ccKv);
    TCMControlValves* s = Document.Step();
    Document.BeginSetValues();
    s->T1()->SetValue(20);
    s->P1()->SetValue(15);
    s->qm()->SetValue(5000);
    s->rho1()->SetValue(498.77L);
    s->pv1()->SetValue(8.3781L);
    s->pc()->SetValue(42.512L);
    s->eta1()->SetValue(1.0E-4L);
    Document.EndSetValues();
}

// What the flow-state field shows, without its marks ("Unterkritisch*",
// "Choked Flow!").
QString StateText(const TCMControlValves* S) {
    return S->FlowState()->GetText().remove(u'*').remove(u'!').trimmed();
}

TEST(CMControlValvesMessages, TheFlowStateFieldAndItsMessageNameTheSameState) {
    const int32_t stateMessages[] = {973, 976, 920, 919, 918, 917, 916, 964};
    struct TLiquid {
        const char* Name;
        std::function<void(TCVTestDocument&)> Set;
        Extended P1;
    };
    const TLiquid liquids[] = {{"water", [](TCVTestDocument& d) { SetIECWater(d, ccKv); }, 6.8L},
                               {"propane", SetPropane, 15}};
    QStringList seen;
    for (const TLiquid& liquid : liquids) {
        // Outlet pressures from just below the inlet's down to a twentieth of it.
        for (int step = 1; step <= 19; ++step) {
            TCVFixture f;
            liquid.Set(*f.Document);
            TCMControlValves* s = f.S();
            const Extended p2 = liquid.P1 * (1 - step / 20.0L);
            s->p2()->SetValue(p2);
            SCOPED_TRACE(std::string(liquid.Name) + " at p2 " + std::to_string(double(p2)));
            const QString state = StateText(s);
            std::vector<const TCalcMessage*> told;
            for (const int32_t no : stateMessages)
                for (const TCalcMessage* m : f.Messages(no))
                    if (m->GetCalcItem() == s->FlowState()) told.push_back(m);
            if (state.isEmpty()) {
                EXPECT_TRUE(told.empty());
                continue;
            }
            seen << state;
            ASSERT_EQ(told.size(), 1u) << state.toStdString();
            const QString text = told[0]->GetMessageText();
            // The field's class below the first cavitation is the message's normal flow.
            const QString named = state == QLatin1String("Unterkritisch")
                                      ? QStringLiteral("Normale Stroemung ohne Kavitation")
                                      : state;
            EXPECT_TRUE(text.contains(named, Qt::CaseInsensitive))
                << "field " << state.toStdString() << ", message " << text.toStdString();
        }
    }
    // The sweep passes every state of a throttled liquid.
    for (const char* state : {"Unterkritisch", "Partielle Kavitation", "Starke Kavitation",
                              "Maximale Kavitation", "Flashing"})
        EXPECT_TRUE(seen.contains(QLatin1String(state))) << state;
}

// ---- order of the valve factors ----

TEST(CMControlValvesMessages, FactorsOutOfOrderAtThePointAreToldOnBothFactors) {
    TCVFixture f;
    SetIECWater(*f.Document, ccKv);
    TCMControlValves* s = f.S();
    f.Document->BeginSetValues();
    s->kvs()->SetValue(250);
    s->fl2()->OverruleValue(0.5L, false);
    s->zy()->OverruleValue(0.6L, false);
    f.Document->EndSetValues();
    const auto lists = f.Lists(935);
    for (const TList& list : std::vector<TList>{{s->fl2_75(), s->fl2(), s->zy()},
                                                {s->zy_75(), s->fl2(), s->zy()},
                                                {s->fl2(), s->fl2(), s->zy()},
                                                {s->zy(), s->fl2(), s->zy()}})
        EXPECT_EQ(std::count(lists.begin(), lists.end(), list), 1);
    // Without kvs the factors at the point are not compared.
    s->kvs()->SetValue(NA());
    const auto without = f.Lists(935);
    EXPECT_EQ(std::count(without.begin(), without.end(), TList{s->zy(), s->fl2(), s->zy()}), 0);
}

TEST(CMControlValvesMessages, FactorsOutOfOrderAt75PercentAreToldUnlessACurveGivesThem) {
    TCVFixture f;
    SetIECWater(*f.Document, ccKv);
    TCMControlValves* s = f.S();
    f.Document->BeginSetValues();
    s->fl2_75()->SetValue(0.6L);
    s->Kc_75()->SetValue(0.7L);
    f.Document->EndSetValues();
    const std::vector<TList> expected = {{s->fl2_75(), s->fl2_75(), s->Kc_75()},
                                         {s->Kc_75(), s->fl2_75(), s->Kc_75()}};
    const auto at75 = [&] {
        std::vector<TList> found;
        for (const TList& list : f.Lists(933))
            if (std::find(expected.begin(), expected.end(), list) != expected.end())
                found.push_back(list);
        return found;
    };
    EXPECT_EQ(at75(), expected);
    s->Kcfunc()->SetChecked(true);
    EXPECT_TRUE(at75().empty());
    s->Kcfunc()->SetChecked(false);
    s->fl2func()->SetChecked(true);
    EXPECT_TRUE(at75().empty());
}

} // namespace

// ---- texts ----

TEST(CMControlValvesMessages, EveryMessageOfTheValveStepHasItsCatalogueText) {
    TCVFixture f;
    SetIECWater(*f.Document, ccKv);
    TCMControlValves* s = f.S();
    s->qm()->SetShortCaption(QStringLiteral("Massenstrom"));
    s->DNV()->SetShortCaption(QStringLiteral("Nennweite"));
    f.Document->BeginSetValues();
    s->DNV()->SetValue(20);
    s->DN1()->SetValue(20);
    s->DN2()->SetValue(20);
    f.Document->EndSetValues();
    ASSERT_GT(f.Container.GetMessageCount(), 0);
    bool told905 = false;
    for (int32_t i = 0; i < f.Container.GetMessageCount(); ++i) {
        const TCalcMessage* m = f.Container.GetMessageItem(i);
        EXPECT_FALSE(m->GetMessageText().contains(QStringLiteral("unbekannt")))
            << m->GetNo() << ": " << m->GetMessageText().toStdString();
        if (m->GetNo() == 905) {
            told905 = true;
            // The flow is too large for the size: both are named.
            EXPECT_TRUE(m->GetMessageText().contains(QStringLiteral("Massenstrom")))
                << m->GetMessageText().toStdString();
            EXPECT_TRUE(m->GetMessageText().contains(QStringLiteral("Nennweite")));
        }
    }
    EXPECT_TRUE(told905);
}

} // namespace CMControlValvesMessagesTest
