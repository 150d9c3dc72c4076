/*
 * Exercises the rule methods of a control valve module: a test sets items of a document by hand,
 * calls one rule method and reads back flags, values, detail levels or posted messages. Most tests
 * build their own TRulesFixture, so nothing carries over from one test to the next, and messages
 * reach its container from the call of Listen on. Setting some switches already runs rules, so the
 * order of setting, calling and checking inside a test matters. Where a rule should change
 * something, the test often puts the opposite state in first, so that a result cannot be there by
 * accident. The QObject classes declared here need the moc include near the end.
 */
#include "core/substances/CCMSubstances.h"
#include "modules/controlvalves/MCMControlValves.h"
#include "MCMControlValvesTestDocument.h"

#include "base/declarations/MathUtil.h"
#include "base/forms/YRKComCtrls.h"
#include "core/framework/CompCalcLink.h"
#include "core/framework/CompCalcLinkParamKinds.h"
#include "modulebase/CustomSCMSubstancesMaterialPipeFlow.h"
#include "modulebase/UDBControlValveInterface.h"
#include "modules/controlvalves/SCMCVMixPhase.h"
#include "modules/controlvalves/uRiDescription.h"
#include "modules/throttling/uControlValves.h"
#include "modules/throttling/uResistor.h"

#include <gtest/gtest.h>

#include <QMetaProperty>
#include <QPointer>

#include <algorithm>

#include <cmath>
#include <map>
#include <memory>
#include <stdexcept>
#include <vector>

using MathUtil::IsNA;
using MathUtil::NA;

namespace {

// The raw flow coefficients of the vapour and the liquid part of a
// two-phase document at point Op (1 to 4, 4 is X).
void SetPartKv(TSCMCVMixPhase& TwoPhase, int Op, Extended KvV, Extended KvL) {
    // Indexed by the point number directly: Op 1 gives the bare stem, Op 4 gives "KvVApX" and
    // "KvLApX". The table has five entries, so Op must stay within 0 to 4; nothing checks it.
    static const char* const cSuffix[] = {"", "", "Ap2", "Ap3", "ApX"};
    for (const auto& [stem, value] : {std::pair{"KvV", KvV}, std::pair{"KvL", KvL}}) {
        auto* p = qobject_cast<TCalcParameter*>(TwoPhase.MCMCvMixPhase()->CalcItemByName(
            QLatin1String(stem) + QLatin1String(cSuffix[Op])));
        // A failed ASSERT leaves this helper but not the test that called it, which then goes on
        // with the old coefficients. It also forces the helper to return void.
        ASSERT_NE(p, nullptr);
        p->SetValuesParallel(value, isCalculated, p->GetCalcUnitNo(), false);
    }
}

// ---- rules on the items ----

// The main module in its document, with a message container.
class TRulesModule : public TMCM3ControlValves {
    Q_OBJECT

public:
    explicit TRulesModule(QObject* AOwner) : TMCM3ControlValves(AOwner) {}
};

// The fixture hands itself to its base as the template argument; the item helpers the tests call
// on it without a declaration here, such as Item, come from that base.
struct TRulesFixture : TModuleItems<TRulesFixture> {
    // Document is declared before Module and is therefore complete when its address is passed as
    // the owner. Keep that order of the members.
    TRulesFixture() : Module(new TRulesModule(&Document)) {}
    // Takes the container away from the module while both still exist, so that nothing is posted
    // into it while the document is torn down.
    ~TRulesFixture() { Module->SetCalcMessages(nullptr); }

    // Collects the messages from here on.
    void Listen() { Module->SetCalcMessages(&Container); }
    // Returns the messages of one number in the container's order. The pointers are borrowed from
    // Container, so use them before its messages are removed or replaced.
    std::vector<const TCalcMessage*> Messages(int32_t No) const {
        std::vector<const TCalcMessage*> found;
        for (int32_t i = 0; i < Container.GetMessageCount(); ++i)
            if (const TCalcMessage* m = Container.GetMessageItem(i); m->GetNo() == No)
                found.push_back(m);
        return found;
    }
    std::size_t Count(int32_t No) const { return Messages(No).size(); }
    // The item list must match as a whole, in order and with repetitions: {pDesign, pDesign,
    // pmaxValve} is not matched by {pDesign, pmaxValve}. Judging by the expectations below, the
    // first entry is the item that carries the message and the rest are the items it speaks of.
    // The importance has to match as well.
    bool Has(int32_t No, const std::vector<TCalcItem*>& Items, int8_t Importance = 0) const {
        for (const TCalcMessage* m : Messages(No))
            if (m->GetCalcItems() == Items && m->GetImportance() == Importance) return true;
        return false;
    }

    // Stands before Document and so is destroyed after it; a module that goes down with the
    // document never outlives the container.
    TCalcMessageContainer Container;
    TCVBuildDocument Document;
    // Created with Document as its owner; the fixture itself does not delete it.
    TRulesModule* Module;
};

TEST(MCMControlValvesRules, OptimizationForbidsOverrulingPoints2And3AndClearsOverrules) {
    TRulesFixture f;
    TRulesModule& m = *f.Module;
    const char* const names[] = {"Rho1Ap2", "Rho1Ap3", "rho2Ap2",  "rho2Ap3", "rho2StarAp2",
                                 "cf2Ap3",  "Z2Ap2",   "CpL2Ap3",  "KcAp2",   "zyAp3",
                                 "fdAp2",   "xtAp3",   "fl2Ap2",   "Eta1Ap2", "Kappa1Ap3",
                                 "CfAp2",   "Z1Ap3"};
    // Everything is overruled beforehand, so the checks below show that the rule removes existing
    // overrules and does not merely refuse new ones.
    for (const char* name : names) Overrule(f.P(name), 5);
    m.Optimization()->SetChecked(true);
    m.SetCanBeOverruled();
    for (const char* name : names) {
        EXPECT_FALSE(f.P(name)->GetCanBeOverruled()) << name;
        EXPECT_FALSE(f.P(name)->GetOverruled()) << name;
    }
    // Without optimisation they follow their point-1 items.
    m.Optimization()->SetChecked(false);
    // The two point-1 items are given opposite permissions. Rho1Ap2 must come out true and rho2Ap2
    // false, which a common setting for all items of point 2 could not produce.
    m.rho2()->SetCanBeOverruled(false);
    m.Rho1()->SetCanBeOverruled(true);
    m.SetCanBeOverruled();
    EXPECT_TRUE(f.P("Rho1Ap2")->GetCanBeOverruled());
    EXPECT_FALSE(m.rho2Ap2()->GetCanBeOverruled());
    EXPECT_TRUE(m.fdAp2()->GetCanBeOverruled());
    EXPECT_TRUE(m.xtAp2()->GetCanBeOverruled());
}

TEST(MCMControlValvesRules, SafetyRelevantValvesKeepTheirXtAndFl2AtEveryPoint) {
    TRulesFixture f;
    TRulesModule& m = *f.Module;
    // Here the items of point 1 are covered too, unlike under optimisation, where the names tested
    // belong to points 2 and 3.
    const char* const names[] = {"xt", "xtAp2", "xtAp3", "fl2", "fl2Ap2", "fl2Ap3"};
    for (const char* name : names) Overrule(f.P(name), 0.7L);
    // The counterexample: fd is overruled in the same way but is not among the names above, so it
    // must keep both its overrule and its permission after the rule has run.
    Overrule(m.fd(), 0.4L);
    m.SafetyRelevant()->SetChecked(true);
    m.SetCanBeOverruled();
    for (const char* name : names) {
        EXPECT_FALSE(f.P(name)->GetOverruled()) << name;
        EXPECT_FALSE(f.P(name)->GetCanBeOverruled()) << name;
    }
    EXPECT_TRUE(m.fd()->GetOverruled());
    EXPECT_TRUE(m.fd()->GetCanBeOverruled());
}

TEST(MCMControlValvesRules, OverruleRulesWaitWhileTheDocumentLoads) {
    TRulesFixture f;
    TRulesModule& m = *f.Module;
    // Checking the option applies the rules at once; the overruling comes after.
    m.Optimization()->SetChecked(true);
    Overrule(m.xtAp2(), 0.7L);
    // Under optimisation the rule would clear this overrule. While the loading flag is set it has
    // to leave it alone, or overrules read from a file would be lost before loading ends.
    f.Document.SetIsFileLoading(true);
    m.SetCanBeOverruled();
    EXPECT_TRUE(m.xtAp2()->GetOverruled());
    EXPECT_TRUE(m.xtAp2()->GetCanBeOverruled());
    // The same call with the flag cleared now does its work, which shows that the flag alone held
    // it back.
    f.Document.SetIsFileLoading(false);
    m.SetCanBeOverruled();
    EXPECT_FALSE(m.xtAp2()->GetOverruled());
}

TEST(MCMControlValvesRules, OutletTemperaturesAreDerivedOnlyWhereCalculatedAtEveryValidPoint) {
    TRulesFixture f;
    TRulesModule& m = *f.Module;
    // The rest of the test rests on these default states: t2 is calculated and t2Ap2 is the
    // user's. If a default changes, the test stops here instead of failing further down for an
    // unclear reason.
    ASSERT_EQ(m.t2()->GetInputState(), isCalculated);
    ASSERT_EQ(m.t2Ap2()->GetInputState(), isUser);
    m.t2Ap3()->SetInputState(isCalculated);
    // With one valid point the user state of t2Ap2 does not count; with two it blocks the
    // derivation. t2Ap3 was set to isCalculated so that it cannot be the reason for a refusal.
    f.P("NoOfValidOps")->SetValue(1);
    EXPECT_TRUE(m.t2CanBeCalculated());
    f.P("NoOfValidOps")->SetValue(2);
    EXPECT_FALSE(m.t2CanBeCalculated());
    m.t2Ap2()->SetInputState(isCalculated);
    EXPECT_TRUE(m.t2CanBeCalculated());
    // Point 1 has the same veto as the others: one user state among the valid points is enough.
    m.t2()->SetInputState(isUser);
    EXPECT_FALSE(m.t2CanBeCalculated());
}

TEST(MCMControlValvesRules, VapourFractionsAreDerivedFromEnthalpiesOnly) {
    TRulesFixture f;
    TRulesModule& m = *f.Module;
    m.EnterXorH()->SetSwitchStatus(eXH_H);
    // All fifteen items start as calculated, so each refusal further down can be traced to the one
    // state changed just before it.
    for (const char* name :
         {"H1", "h2", "dhv2", "h1Ap2", "h2Ap2", "dhv2Ap2", "h1Ap3", "h2Ap3", "dhv2Ap3", "xFG",
          "xFGAp2", "xFGAp3", "xFG2L", "xFG2LAp2", "xFG2LAp3"})
        f.Item(name)->SetInputState(isCalculated);
    EXPECT_TRUE(m.xFGCanBeCalculated());
    EXPECT_TRUE(m.xFG2LCanBeCalculated());
    // A user's fraction at point 3 counts only while it takes part.
    m.xFGAp3()->SetInputState(isUser);
    m.xFG2LAp3()->SetInputState(isUser);
    EXPECT_FALSE(m.xFGCanBeCalculated());
    EXPECT_FALSE(m.xFG2LCanBeCalculated());
    // The state isUser stays on both items; taking them out of use is what makes the derivation
    // possible again.
    m.xFGAp3()->SetUtilized(false);
    m.xFG2LAp3()->SetUtilized(false);
    EXPECT_TRUE(m.xFGCanBeCalculated());
    EXPECT_TRUE(m.xFG2LCanBeCalculated());
    // The enthalpies have a veto as well: xFG itself is still calculated at point 2, but h2Ap2 now
    // comes from the user.
    f.Item("h2Ap2")->SetInputState(isUser);
    EXPECT_FALSE(m.xFGCanBeCalculated());
    m.EnterXorH()->SetSwitchStatus(eXH_X);
    EXPECT_FALSE(m.xFG2LCanBeCalculated());
}

TEST(MCMControlValvesRules, TheMinorPhaseIsTheOneWithAFourTimesSmallerKv) {
    TSCMCVMixPhase twoPhase;
    auto* document = new TCVBuildDocument(&twoPhase);
    // Both modules share one document that hangs on the same two-phase document, so they read the
    // same pair of coefficients and differ by their phase alone.
    auto* liquid = new TRulesModule(document);
    auto* vapour = new TRulesModule(document);
    liquid->SetIsPhaseMCM(true);
    vapour->SetIsPhaseMCM(true);
    qobject_cast<TCalcListSwitch*>(liquid->CalcItemByName(u"Phase"_qs))->SetSwitchStatus(phLiquid);
    qobject_cast<TCalcListSwitch*>(vapour->CalcItemByName(u"Phase"_qs))->SetSwitchStatus(phVapour);
    // 10 / 2 = 5 is more than 4, so the liquid is the minor phase and the vapour is not.
    SetPartKv(twoPhase, 2, 10, 2);
    EXPECT_TRUE(liquid->IsMinorPhase(2));
    EXPECT_FALSE(vapour->IsMinorPhase(2));
    // 10 / 2.5 is exactly 4, which is not enough: the ratio has to exceed four.
    SetPartKv(twoPhase, 2, 10, 2.5L);
    EXPECT_FALSE(liquid->IsMinorPhase(2));
    // With one coefficient missing there is no ratio, and both phases then count as minor.
    SetPartKv(twoPhase, 2, 10, NA());
    EXPECT_TRUE(liquid->IsMinorPhase(2));
    EXPECT_TRUE(vapour->IsMinorPhase(2));
    // Point X has its own coefficients; any other number means point 1.
    SetPartKv(twoPhase, 4, 1, 5);
    EXPECT_TRUE(vapour->IsMinorPhase(4));
    EXPECT_FALSE(liquid->IsMinorPhase(4));
    // Equal coefficients at point 1 give false for number 7. Read as point 2, where the liquid's
    // coefficient is still missing, the answer would have been true.
    SetPartKv(twoPhase, 1, 1, 1);
    EXPECT_FALSE(liquid->IsMinorPhase(7));
    // Only the phase modules of a two-phase document have a minor phase.
    liquid->SetIsPhaseMCM(false);
    EXPECT_FALSE(liquid->IsMinorPhase(2));
    TRulesFixture plain;
    // The reverse case: the flag is set, but the document does not belong to a two-phase document.
    plain.Module->SetIsPhaseMCM(true);
    EXPECT_FALSE(plain.Module->IsMinorPhase(2));
}

TEST(MCMControlValvesRules, TheRatedCoefficientIsLimitedByTheSmallerOfKvsAndKvLimit) {
    TRulesFixture f;
    TRulesModule& m = *f.Module;
    struct TCase {
        bool Use;
        Extended Kvs, Limit;
        bool LimitWins;
    };
    // Equal values keep kvs, and so does a missing or larger limit. A missing kvs lets the limit
    // win. The row with Use false has the smaller limit 5 and still expects kvs, because the limit
    // is switched off.
    const TCase cases[] = {
        {true, 10, 10, false}, {true, 10, NA(), false}, {true, 10, 5, true},
        {true, NA(), 5, true}, {false, 10, 5, false},   {true, 10, 12, false},
    };
    for (const TCase& c : cases) {
        m.UsekvLimit()->SetChecked(c.Use);
        m.kvs()->SetValue(c.Kvs);
        m.kvLimit()->SetValue(c.Limit);
        // Compares the returned items and not their numbers; in the row with 10 and 10 the numbers
        // could not tell which one was chosen. The casts give both branches of the conditional the
        // same pointer type.
        EXPECT_EQ(m.GetKvMaxParam(), c.LimitWins ? static_cast<TCalcParameter*>(m.kvLimit())
                                                 : static_cast<TCalcParameter*>(m.kvs()))
            << c.Use << " " << double(c.Kvs) << " " << double(c.Limit);
    }
}

TEST(MCMControlValvesRules, Point2ItemsFollowTheirSwitchAndTheirPoint1Items) {
    TRulesFixture f;
    TRulesModule& m = *f.Module;
    // Switched on first because the resistor items of point 2 depend on it as well as on Use2ndOp;
    // the end of the test switches it off to show that.
    m.UseResistors()->SetChecked(true);
    f.S("Use2ndOp")->SetChecked(false);
    m.PerformOpParameters();
    for (const char* name :
         {"p2Ap2", "pv2Ap2", "xFGAp2", "uAp2", "kvAp2", "LAResAp2", "LpiResAp2", "KvTotAp2",
          "LaTotAp2", "FlowStateResAp2", "Eta1Ap2", "CfAp2", "h1Ap2"})
        EXPECT_FALSE(f.Item(name)->GetEnabled()) << name;
    f.S("Use2ndOp")->SetChecked(true);
    // The point is in use now, yet kvAp2 has to stay disabled because its point-1 item is. Both
    // conditions must hold for an item that follows point 1.
    m.kv()->SetEnabled(false);
    m.PerformOpParameters();
    EXPECT_FALSE(m.kvAp2()->GetEnabled());
    for (const char* name : {"p2Ap2", "pv2Ap2", "uAp2", "LAResAp2", "KvTotAp2", "FlowStateResAp2",
                             "Eta1Ap2", "CfAp2"})
        EXPECT_TRUE(f.Item(name)->GetEnabled()) << name;
    // Left as it was when the point is used.
    EXPECT_FALSE(m.xFGAp2()->GetEnabled());
    m.kv()->SetEnabled(true);
    // Point 2 is still used here, so the resistor items go off because of this switch, while kvAp2
    // comes back with kv.
    m.UseResistors()->SetChecked(false);
    m.PerformOpParameters();
    EXPECT_TRUE(m.kvAp2()->GetEnabled());
    EXPECT_FALSE(m.LAResAp2()->GetEnabled());
    EXPECT_FALSE(m.FlowStateResAp2()->GetEnabled());
}

TEST(MCMControlValvesRules, ThePointsSubstanceModulesKeepTheModulesPhase) {
    TRulesFixture f;
    TRulesModule& m = *f.Module;
    f.L("Phase")->SetSwitchStatus(phGas);
    f.S("Use2ndOp")->SetChecked(true);
    f.S("Use3rdOp")->SetChecked(false);
    // Reads the phase before the run instead of assuming a default, so the test still holds if the
    // default of point 3 changes.
    const int32_t third = f.Document.CCMSubstances(3)->Phase()->GetSwitchStatus();
    m.PerformOpParameters();
    EXPECT_EQ(f.Document.CCMSubstances(2)->Phase()->GetSwitchStatus(), phGas);
    EXPECT_EQ(f.Document.CCMSubstances(3)->Phase()->GetSwitchStatus(), third)
        << "an unused point keeps its own phase";
}

TEST(MCMControlValvesRules, AnItemShownAtOnePointIsShownAtAllUsedPoints) {
    TRulesFixture f;
    TRulesModule& m = *f.Module;
    // Point 2 is unused while point 3 is used. The low level of xAp3 has to reach x and also xAp2,
    // although point 2 takes no part in the decision.
    f.S("Use2ndOp")->SetChecked(false);
    f.S("Use3rdOp")->SetChecked(true);
    m.x()->SetDetailLevel(dlHigh);
    m.xAp2()->SetDetailLevel(dlHigh);
    m.xAp3()->SetDetailLevel(dlLow);
    m.PerformOpParameters();
    EXPECT_EQ(m.x()->GetDetailLevel(), dlLow);
    EXPECT_EQ(m.xAp2()->GetDetailLevel(), dlLow);
    EXPECT_EQ(m.xAp3()->GetDetailLevel(), dlLow);
    // An unused point shows nothing of its own; its items take point 1's level.
    m.x()->SetDetailLevel(dlHigh);
    // The low level is put on the unused point, where it must not count: it is overwritten with
    // the high level of point 1 instead of spreading.
    m.xAp2()->SetDetailLevel(dlLow);
    m.xAp3()->SetDetailLevel(dlHigh);
    m.PerformOpParameters();
    EXPECT_EQ(m.x()->GetDetailLevel(), dlHigh);
    EXPECT_EQ(m.xAp2()->GetDetailLevel(), dlHigh);
    // Not without a window.
    m.NonGUI()->SetChecked(true);
    // With NonGUI checked, this low level would have pulled x down in an ordinary run; x staying
    // high shows that the levels are not taken over.
    m.xAp3()->SetDetailLevel(dlLow);
    m.PerformOpParameters();
    EXPECT_EQ(m.x()->GetDetailLevel(), dlHigh);
    m.NonGUI()->SetChecked(false);
    // The level goes back to high so that being shown always is the one thing left that point 3
    // can pass on.
    m.xAp3()->SetDetailLevel(dlHigh);
    m.xAp3()->SetShowAlways(true);
    m.PerformOpParameters();
    EXPECT_TRUE(m.x()->GetShowAlways());
    EXPECT_TRUE(m.xAp2()->GetShowAlways());
}

// The items whose levels are taken over are kept from run to run: an item
// that takes the place of another of its name between two runs is the one
// that follows point 1, the one it replaced is left alone.
TEST(MCMControlValvesRules, TheLevelsFollowTheItemThatNowHasTheName) {
    TRulesFixture f;
    TRulesModule& m = *f.Module;
    f.S("Use2ndOp")->SetChecked(true);
    f.S("Use3rdOp")->SetChecked(false);
    // This first run lets the module collect its items under the present names. Without it the
    // exchange below would not meet anything kept from an earlier run.
    m.PerformOpParameters();
    TCalcItem* old = m.xAp2();
    old->SetName(QStringLiteral("xAp2Old"));
    auto* replacement = new TInputParameter(&m, qNoUnit);
    replacement->SetName(QStringLiteral("xAp2"));
    m.AddCalcItem(replacement);
    // Makes sure that the name already leads to the new item; otherwise a failure below could lie
    // in the lookup and not in the take-over of levels.
    ASSERT_EQ(m.Named(QStringLiteral("xAp2")), replacement);
    // Both items get the high level and x the low one, so the one that changes to low is the one
    // that follows point 1.
    old->SetDetailLevel(dlHigh);
    replacement->SetDetailLevel(dlHigh);
    m.x()->SetDetailLevel(dlLow);
    m.PerformOpParameters();
    EXPECT_EQ(replacement->GetDetailLevel(), dlLow);
    EXPECT_EQ(old->GetDetailLevel(), dlHigh);
    // Taken away again: the item of point 1 keeps its level, none is left
    // for point 2.
    delete replacement;
    m.x()->SetDetailLevel(dlHigh);
    m.PerformOpParameters();
    EXPECT_EQ(m.x()->GetDetailLevel(), dlHigh);
    EXPECT_EQ(old->GetDetailLevel(), dlHigh);
}

// A parameter shown always shows its high level as the low one: taking the
// points over must not write that low level into it, or the steps that hide
// it in the minus view (each run again) and the take-over flip it on every
// run, and it keeps the low level once it is no longer shown always.
TEST(MCMControlValvesRules, AnItemShownAlwaysKeepsTheLevelItsStepsGaveIt) {
    struct TCase {
        bool Use2, Use3;
        const char* ShownAlways;
    };
    // The item shown always sits at each point in turn, with the switches set so that its point
    // takes part. It has to reach the other two in every case.
    const TCase cases[] = {{false, false, "x"}, {true, false, "xAp2"}, {true, true, "xAp3"}};
    for (const TCase& c : cases) {
        TRulesFixture f;
        TRulesModule& m = *f.Module;
        f.S("Use2ndOp")->SetChecked(c.Use2);
        f.S("Use3rdOp")->SetChecked(c.Use3);
        TCalcItem* const trio[] = {m.x(), m.xAp2(), m.xAp3()};
        // dlHigh is the level the items hold for themselves. While an item is shown always it
        // reports dlLow, and the held level comes to light once that ends.
        for (TCalcItem* item : trio) item->SetDetailLevel(dlHigh);
        f.Item(c.ShownAlways)->SetShowAlways(true);
        // Settles the three items before the links are attached, so that the run counted later is
        // a repetition with nothing new to pass on.
        m.PerformOpParameters();
        TCalcSource source;
        source.SetLinkedCalcModule(&m);
        int states = 0;
        TFieldCalcLink links[3];
        // The links stand in the place of a window: each one watches an item by its name and
        // counts when it is told of a change.
        for (int i = 0; i < 3; ++i) {
            links[i].SetCalcSource(&source);
            links[i].SetCalcItemName(trio[i]->Name());
            links[i].OnEditingChange = [&states](QObject*) { ++states; };
        }
        // Attaching the links may have called the handler already; only changes from the second
        // run should count.
        states = 0;
        // One more run: a step hides them in the minus view, the points are
        // taken over again.
        m.HideIfMinus(trio);
        m.PerformOpParameters();
        for (TCalcItem* item : trio) {
            EXPECT_TRUE(item->GetShowAlways()) << c.ShownAlways << " " << qPrintable(item->Name());
            EXPECT_EQ(item->GetDetailLevel(), dlLow) << c.ShownAlways << " " << qPrintable(item->Name());
        }
        EXPECT_EQ(states, 0) << c.ShownAlways << ": nothing a window shows changed";
        // All three lose the mark before any level is read. dlHigh below proves that the held
        // level was never replaced by the dlLow reported until now.
        for (TCalcItem* item : trio) item->SetShowAlways(false);
        for (TCalcItem* item : trio)
            EXPECT_EQ(item->GetDetailLevel(), dlHigh) << c.ShownAlways << " " << qPrintable(item->Name());
        // Detaches the links while the source and the module are still there.
        for (TFieldCalcLink& link : links) link.SetCalcSource(nullptr);
    }
}

TEST(MCMControlValvesRules, MaterialLimitsAreComparedToTwoDigits) {
    TRulesFixture f;
    TRulesModule& m = *f.Module;
    // 10.04 is 0.4 % above the limit of 10 and passes; 10.2 further down is 2 % above it and is
    // reported.
    m.pDesign()->SetValue(10.04L);
    m.pmaxValve()->SetValue(10);
    m.Seat()->SetText(u"25"_qs);
    f.Listen();
    // The further items are meant to carry the message too. Seat has a text and gets one;
    // tminValve has been given no value yet and gets none, which is why three messages are
    // expected and not four.
    TCalcItem* const further[] = {m.Seat(), m.tminValve()};
    // A check whose items are passed as null is left out, so this call compares the pressure
    // alone. The value and its limit follow the item that carries the message.
    m.CheckMaterialMinMaxValues(m.pDesign(), nullptr, nullptr, m.pmaxValve(), nullptr, nullptr,
                                further);
    EXPECT_EQ(f.Count(904), 0u);
    m.pDesign()->SetValue(10.2L);
    m.CheckMaterialMinMaxValues(m.pDesign(), nullptr, nullptr, m.pmaxValve(), nullptr, nullptr,
                                further);
    EXPECT_EQ(f.Count(904), 3u);
    EXPECT_TRUE(f.Has(904, {m.pDesign(), m.pDesign(), m.pmaxValve()}));
    EXPECT_TRUE(f.Has(904, {m.pmaxValve(), m.pDesign(), m.pmaxValve()}));
    EXPECT_TRUE(f.Has(904, {m.Seat(), m.pDesign(), m.pmaxValve()}));
    // Temperatures against both limits, both given temperatures.
    m.tDesign()->SetValue(400);
    m.t2Design()->SetValue(-20);
    m.tmaxValve()->SetValue(350);
    m.tminValve()->SetValue(-10);
    m.CheckMaterialMinMaxValues(nullptr, m.tDesign(), m.t2Design(), nullptr, m.tminValve(),
                                m.tmaxValve(), {});
    EXPECT_TRUE(f.Has(904, {m.tDesign(), m.tDesign(), m.tmaxValve()}));
    EXPECT_TRUE(f.Has(903, {m.t2Design(), m.t2Design(), m.tminValve()}));
    EXPECT_TRUE(f.Has(903, {m.tminValve(), m.t2Design(), m.tminValve()}));
    EXPECT_EQ(f.Count(903), 2u);
}

TEST(MCMControlValvesRules, ValveLimitsPostOnTheSelectionAndOnBothItems) {
    TRulesFixture f;
    TRulesModule& m = *f.Module;
    // 0.8 lies above 0.7, one violation with three carriers: the selection with the essential
    // importance, and the value and its limit with the normal one.
    m.x()->SetValue(0.8L);
    m.ValveXmax()->SetValue(0.7L);
    m.ValveXmin()->SetValue(0.1L);
    f.Listen();
    m.CheckValveMinMaxValues(nullptr, nullptr, nullptr, nullptr, m.dpin(), m.x());
    EXPECT_EQ(f.Count(997), 3u);
    EXPECT_TRUE(
        f.Has(997, {m.OnlyFittingValves(), m.x(), m.ValveXmax()}, CompCalcLink::cEssential));
    EXPECT_TRUE(f.Has(997, {m.x(), m.x(), m.ValveXmax()}, CompCalcLink::cNormal));
    EXPECT_TRUE(f.Has(997, {m.ValveXmax(), m.x(), m.ValveXmax()}, CompCalcLink::cNormal));
    // Below the lower limit the pair is (limit, value).
    f.Container.RemoveAllMessages();
    // 0.05 lies below 0.1. The order in the list turns round, so that the smaller number stands
    // first in both directions.
    m.x()->SetValue(0.05L);
    m.CheckValveMinMaxValues(nullptr, nullptr, nullptr, nullptr, m.dpin(), m.x());
    EXPECT_TRUE(f.Has(997, {m.x(), m.ValveXmin(), m.x()}));
    EXPECT_TRUE(
        f.Has(997, {m.OnlyFittingValves(), m.ValveXmin(), m.x()}, CompCalcLink::cEssential));
    // A flashing medium is not judged by its pressure ratio.
    f.Container.RemoveAllMessages();
    // x still holds 0.05, which was reported a moment ago, so the silence is due to the flashing
    // switch.
    m.Flashing()->SetChecked(true);
    m.CheckValveMinMaxValues(nullptr, nullptr, nullptr, nullptr, m.dpin(), m.x());
    EXPECT_EQ(f.Count(997), 0u);
    // The outlet design pressure above the inlet one; a temperature below the valve's.
    m.pDesign()->SetValue(10);
    m.p2Design()->SetValue(12);
    m.tMinDesign()->SetValue(-40);
    m.tminValve()->SetValue(-10);
    m.CheckValveMinMaxValues(m.pDesign(), m.p2Design(), nullptr, m.tMinDesign(), nullptr, nullptr);
    EXPECT_TRUE(f.Has(903, {m.pDesign(), m.pDesign(), m.p2Design()}));
    EXPECT_TRUE(f.Has(903, {m.p2Design(), m.pDesign(), m.p2Design()}));
    EXPECT_TRUE(f.Has(903, {m.tMinDesign(), m.tMinDesign(), m.tminValve()}));
    EXPECT_EQ(f.Count(997), 0u);
    // Pressure drop and temperature above the valve's; equal to 5 digits is no violation.
    m.dpin()->SetValue(12);
    m.ValvedpMax()->SetValue(10);
    m.tDesign()->SetValue(450);
    m.tmaxValve()->SetValue(400);
    m.CheckValveMinMaxValues(nullptr, nullptr, m.tDesign(), nullptr, m.dpin(), nullptr);
    EXPECT_TRUE(f.Has(997, {m.dpin(), m.dpin(), m.ValvedpMax()}));
    EXPECT_TRUE(f.Has(997, {m.tmaxValve(), m.tDesign(), m.tmaxValve()}));
    // The selection carries one message of the number.
    EXPECT_EQ(f.Count(997), 5u);
    f.Container.RemoveAllMessages();
    // 400.001 differs from 400 by 2.5 parts in a million, too little to count as a violation.
    m.tDesign()->SetValue(400.001L);
    m.CheckValveMinMaxValues(nullptr, nullptr, m.tDesign(), nullptr, nullptr, nullptr);
    EXPECT_EQ(f.Count(997), 0u);
}

TEST(MCMControlValvesRules, PipeSizeQueriesAndValveClasses) {
    TRulesFixture f;
    TRulesModule& m = *f.Module;
    // Neither way of entry gives the valve's size to the pipes, so both queries say no until
    // LineSize answers for the inlet and the outlet at once.
    m.EnterDi1()->SetSwitchStatus(edDi);
    f.L("EnterDi")->SetSwitchStatus(edDoAndT);
    EXPECT_FALSE(m.DN1EqualDNV());
    EXPECT_FALSE(m.DN2EqualDNV());
    m.LineSize()->SetChecked(true);
    EXPECT_TRUE(m.DN1EqualDNV());
    EXPECT_TRUE(m.DN2EqualDNV());

    m.HardClass()->SetSwitchStatus(haHardened);
    // The hardened class becomes haHardAngle for an angle valve; for a globe valve the chosen
    // class is returned unchanged.
    m.ValveType()->SetSwitchStatus(vtAngle);
    EXPECT_EQ(m.GetRealValveClass(), haHardAngle);
    m.ValveType()->SetSwitchStatus(vtGlobe);
    EXPECT_EQ(m.GetRealValveClass(), haHardened);
    // Whether GlobeClass is in use decides which of the two class items is the visible one.
    m.GlobeClass()->SetUtilized(false);
    EXPECT_EQ(m.GetVisibleValveClass(), m.ValveClass());
    m.GlobeClass()->SetUtilized(true);
    EXPECT_EQ(m.GetVisibleValveClass(), m.GlobeClass());
    // Seat has no value yet, so DNV stands in with 80. Once Seat holds 40, that value goes first.
    m.DNV()->SetValue(80);
    EXPECT_EQ(m.GetSeatValue(), 80);
    m.Seat()->SetValue(40);
    EXPECT_EQ(m.GetSeatValue(), 40);
    // The flow must not be typed in while it is the result of the calculation; with another target
    // it becomes editable again.
    m.WhatToCalculate()->SetSwitchStatus(ccQm);
    m.CheckQmOrQvReadonly();
    EXPECT_TRUE(f.Item("QmOrQv")->GetReadOnly());
    m.WhatToCalculate()->SetSwitchStatus(ccKv);
    m.CheckQmOrQvReadonly();
    EXPECT_FALSE(f.Item("QmOrQv")->GetReadOnly());
}

// ---- phase and take-over rules ----

// An external mixture (substance type 5) in the liquid phase.
void SetExternalLiquid(TRulesFixture& F) {
    F.L("SubstanceType")->SetSwitchStatus(5);
    F.L("Phase")->SetSwitchStatus(phLiquid);
}

TEST(MCMControlValvesRules, AnExternalMixtureFlashesWhereAUsedPointHasVapour) {
    TRulesFixture f;
    TRulesModule& m = *f.Module;
    SetExternalLiquid(f);
    f.S("Use2ndOp")->SetChecked(true);
    m.xFG()->SetValue(0);
    m.xFGAp2()->SetValue(0);
    // Point 3 is not switched on, so its fraction of 0.3 must not set Flashing; the 0.1 at the
    // used point 2 does.
    m.xFGAp3()->SetValue(0.3L);
    m.CheckPhaseAndFlashing();
    EXPECT_FALSE(m.Flashing()->GetChecked());
    m.xFGAp2()->SetValue(0.1L);
    m.CheckPhaseAndFlashing();
    EXPECT_TRUE(m.Flashing()->GetChecked());
    // Point 3 used without point 2: its own fraction counts.
    f.S("Use2ndOp")->SetChecked(false);
    f.S("Use3rdOp")->SetChecked(true);
    m.xFGAp3()->SetValue(0);
    m.CheckPhaseAndFlashing();
    EXPECT_FALSE(m.Flashing()->GetChecked());
    m.xFGAp3()->SetValue(0.2L);
    m.CheckPhaseAndFlashing();
    EXPECT_TRUE(m.Flashing()->GetChecked());
    // A gas never flashes by its fraction; a flashing flow state always.
    f.L("Phase")->SetSwitchStatus(phGas);
    m.CheckPhaseAndFlashing();
    EXPECT_FALSE(m.Flashing()->GetChecked());
    m.FlowState()->SetSwitchStatus(fsFlashing);
    m.CheckPhaseAndFlashing();
    EXPECT_TRUE(m.Flashing()->GetChecked());
    EXPECT_EQ(m.Compressible()->GetSwitchStatus(), 1);
}

TEST(MCMControlValvesRules, OutletVapourPressuresTakeTheInletOnesOverAndHideWhenEqual) {
    TRulesFixture f;
    TRulesModule& m = *f.Module;
    f.L("Phase")->SetSwitchStatus(phLiquid);
    // A user's value of the inlet is copied to the outlet item as an overrule marked as set by the
    // program. That mark is what tells it from an overrule of the user's own.
    f.P("Pv1")->SetInputState(isUser);
    f.P("Pv1")->SetValue(2);
    // The input state of Pv1ApX is not touched here; the copy to pv2ApX is allowed by the state of
    // Pv1.
    f.P("Pv1ApX")->SetValue(3);
    m.CheckPhaseAndFlashing();
    EXPECT_EQ(m.pv2()->GetValue(), 2);
    EXPECT_TRUE(m.pv2()->GetSetByProgram());
    EXPECT_EQ(m.pv2()->GetDetailLevel(), dlInvisible);
    // Point X follows the input state of point 1's vapour pressure.
    EXPECT_EQ(m.pv2ApX()->GetValue(), 3);
    // Calculated inlet pressures give the take-over back.
    f.P("Pv1")->SetInputState(isCalculated);
    m.CheckPhaseAndFlashing();
    EXPECT_FALSE(m.pv2()->GetOverruled());
    EXPECT_FALSE(m.pv2ApX()->GetOverruled());
    // 1.99 against 2 counts as equal and keeps the outlet item hidden; 1.5 differs enough to show
    // it.
    m.pv2()->SetValue(1.99L);
    f.P("Pv1")->SetValue(2);
    m.CheckPhaseAndFlashing();
    EXPECT_EQ(m.pv2()->GetDetailLevel(), dlInvisible);
    m.pv2()->SetValue(1.5L);
    m.CheckPhaseAndFlashing();
    EXPECT_EQ(m.pv2()->GetDetailLevel(), dlHigh);
    // A user's own outlet value is left to him.
    Overrule(m.pv2Ap2(), 1.2L);
    m.CheckPhaseAndFlashing();
    EXPECT_TRUE(m.pv2Ap2()->GetOverruled());
    EXPECT_EQ(m.pv2Ap2()->GetValue(), 1.2L);
}

TEST(MCMControlValvesRules, ATwoPhaseInletSwitchesTheReliabilityOff) {
    TRulesFixture f;
    TRulesModule& m = *f.Module;
    f.L("Phase")->SetSwitchStatus(phLiquid);
    // The phase chosen is liquid, but the calculated one is two-phase, and the calculated one
    // decides here. The switch is both unchecked and locked, so the user cannot set it again.
    f.L("CalculatedPhase")->SetSwitchStatus(cpZweiPhasig);
    m.UseReliability()->SetChecked(true);
    m.CheckPhaseAndFlashing();
    EXPECT_FALSE(m.UseReliability()->GetChecked());
    EXPECT_FALSE(m.UseReliability()->GetEnabled());
    EXPECT_TRUE(m.xFG()->GetUtilized());
    EXPECT_TRUE(m.xFG1()->GetUtilized());
    f.L("CalculatedPhase")->SetSwitchStatus(cpLiquid);
    m.CheckPhaseAndFlashing();
    EXPECT_TRUE(m.UseReliability()->GetEnabled());
    EXPECT_FALSE(m.xFG1()->GetUtilized());
    EXPECT_FALSE(m.xFG()->GetUtilized());
    // Taking the fraction out of use also empties it, so no value of the two-phase state is left
    // behind.
    EXPECT_TRUE(IsNA(m.xFG()->GetValue()));
    // The phase module stops before.
    m.SetIsPhaseMCM(true);
    // With a liquid inlet the rule would enable the switch, as it did above. That it stays
    // disabled shows the early return for a phase module.
    m.UseReliability()->SetEnabled(false);
    m.CheckPhaseAndFlashing();
    EXPECT_FALSE(m.UseReliability()->GetEnabled());
}

TEST(MCMControlValvesRules, VapourFractionItemsOfMixedPhasesAndOfThePhaseModule) {
    TRulesFixture f;
    TRulesModule& m = *f.Module;
    f.S("Use2ndOp")->SetChecked(false);
    f.S("Use3rdOp")->SetChecked(true);
    // Taken out of use first, so that each one found in use afterwards was put there by CheckXFGs.
    for (TCalcItem* item : std::initializer_list<TCalcItem*>{m.xFG1Ap2(), m.xFG1Ap3(), m.xFGAp2(),
                                                             m.h2Ap3(), m.dhv2ApX()})
        item->SetUtilized(false);
    f.L("Phase")->SetSwitchStatus(phMixPhaseV);
    m.CheckXFGs();
    // Point 2 is not used, so its items stay out, while those of point 3 and of point X come in.
    EXPECT_FALSE(m.xFG1Ap2()->GetUtilized());
    EXPECT_FALSE(m.xFGAp2()->GetUtilized());
    for (TCalcItem* item : std::initializer_list<TCalcItem*>{m.xFG1(), m.xFG1Ap3(), m.xFG1ApX(),
                                                             m.EnterXorH(), m.h2Ap3(), m.dhv2ApX()})
        EXPECT_TRUE(item->GetUtilized()) << item->Name().toStdString();
    // The phase module of a liquid: a point's fraction takes part where it flashes.
    m.SetIsPhaseMCM(true);
    f.L("Phase")->SetSwitchStatus(phLiquid);
    m.FlowState()->SetSwitchStatus(fsNormal);
    // Only the flow state of point 3 is flashing; the fraction of each point follows its own flow
    // state and not that of point 1.
    m.FlowStateAp3()->SetSwitchStatus(fsFlashing);
    m.CheckXFGs();
    EXPECT_FALSE(m.xFG()->GetUtilized());
    EXPECT_FALSE(m.xFGAp2()->GetUtilized());
    EXPECT_TRUE(m.xFGAp3()->GetUtilized());
    // Its vapour phase leaves them as they are.
    f.L("Phase")->SetSwitchStatus(phVapour);
    // For a liquid this flow state would take xFGAp3 out of use. It stays in, because nothing is
    // changed for the vapour phase.
    m.FlowStateAp3()->SetSwitchStatus(fsNormal);
    m.CheckXFGs();
    EXPECT_TRUE(m.xFGAp3()->GetUtilized());
}

TEST(MCMControlValvesRules, OutletDensitiesOfAFlashingMedium) {
    TRulesFixture f;
    TRulesModule& m = *f.Module;
    f.L("Phase")->SetSwitchStatus(phLiquid);
    // The flow state is put to flashing before the rule runs; the rule derives the Flashing switch
    // from it and the visibility of the outlet items from that.
    m.FlowState()->SetSwitchStatus(fsFlashing);
    m.CheckPhaseAndFlashing();
    EXPECT_TRUE(m.rho2StarAp2()->GetUtilized());
    EXPECT_EQ(m.kappa2Star()->GetDetailLevel(), dlInvisible);
    EXPECT_EQ(m.rho2Ap3()->GetDetailLevel(), dlLow);
    EXPECT_TRUE(m.MaDNAp2()->GetUtilized());
    EXPECT_EQ(m.u()->GetDetailLevel(), dlLow);
    // The flow state is still flashing. With the external mixture the starred density goes out of
    // use, the starred kappa comes into view, and the fraction can no longer be overruled.
    SetExternalLiquid(f);
    m.CheckPhaseAndFlashing();
    EXPECT_FALSE(m.rho2StarAp2()->GetUtilized());
    EXPECT_EQ(m.kappa2StarAp3()->GetDetailLevel(), dlLow);
    EXPECT_FALSE(m.xFG()->GetCanBeOverruled());
    // Both the flow state and the substance go back, so each item changed above has to return; the
    // rule must work in both directions and not just switch things on.
    m.FlowState()->SetSwitchStatus(fsNormal);
    f.L("SubstanceType")->SetSwitchStatus(0);
    m.CheckPhaseAndFlashing();
    EXPECT_FALSE(m.Flashing()->GetChecked());
    EXPECT_FALSE(m.rho2Star()->GetUtilized());
    EXPECT_EQ(m.rho2()->GetDetailLevel(), dlHigh);
    EXPECT_FALSE(m.MaDN()->GetUtilized());
    EXPECT_TRUE(m.xFG()->GetCanBeOverruled());
}

TEST(MCMControlValvesRules, TakeOverOfPoint1ValuesNeedsAnEnabledUserSource) {
    TRulesFixture f;
    TRulesModule& m = *f.Module;
    TCalcParameter* source = f.P("Rho1");
    TCalcParameter* target2 = f.P("Rho1Ap2");
    TCalcParameter* target3 = f.P("Rho1Ap3");
    m.Optimization()->SetChecked(true);
    source->SetInputState(isUser);
    source->SetValue(900);
    // The two targets are offered different values, 900 and 910, so a mix-up of the points would
    // show. The temperatures and pressures of the points are passed along for the filling case.
    auto run = [&](bool Fill, bool Force) {
        m.CheckApXOverruled(source, target2, target3, 900, 910, f.P("T1Ap2"), f.P("T1Ap3"),
                            f.P("P1Ap2"), f.P("P1Ap3"), Fill, Force);
    };
    run(false, false);
    EXPECT_TRUE(target2->GetOverruled());
    EXPECT_TRUE(target2->GetSetByProgram());
    EXPECT_EQ(target3->GetValue(), 910);
    // The source is still the user's and still has its 900. Being disabled is enough to withdraw
    // both overrules together with their mark.
    source->SetEnabled(false);
    run(false, false);
    EXPECT_FALSE(target2->GetOverruled());
    EXPECT_FALSE(target3->GetOverruled());
    EXPECT_FALSE(target3->GetSetByProgram());
    // Filling an empty target of a used point without a phase change.
    source->SetInputState(isCalculated);
    f.S("Use2ndOp")->SetChecked(true);
    f.P("T1Ap2")->SetValue(20);
    f.P("P1Ap2")->SetValue(5);
    target2->SetValue(NA());
    f.L("CalculatedPhase")->SetSwitchStatus(cpLiquid);
    f.L("CalculatedPhaseAp2")->SetSwitchStatus(cpLiquid);
    run(true, false);
    EXPECT_EQ(target2->GetValue(), 900);
    EXPECT_TRUE(target2->GetSetByProgram());
    EXPECT_FALSE(target3->GetOverruled());
    // Without optimisation only the by-program mark goes.
    m.Optimization()->SetChecked(false);
    // The source is calculated and filling is off, so this run has nothing to hand over; it has to
    // remove the mark left by the filling.
    run(false, false);
    EXPECT_FALSE(target2->GetSetByProgram());
}

TEST(MCMControlValvesRules, TheOutletIsEnteredAsPressureBehindResistorsOrForAnInletPressure) {
    TRulesFixture f;
    TRulesModule& m = *f.Module;
    struct TCase {
        int32_t Target;
        bool Resistors;
        bool ReadOnly;
    };
    // Locked when P1 is sought or when resistors are used, whatever the target. The last row has
    // neither, and the choice of the user stays.
    for (const TCase& c : {TCase{ccP1, false, true}, TCase{ccP2, true, true},
                           TCase{ccKv, true, true}, TCase{ccP2, false, false}}) {
        // The switches apply the rule themselves; it is applied again on a
        // reset outlet choice.
        m.WhatToCalculate()->SetSwitchStatus(c.Target);
        m.UseResistors()->SetChecked(c.Resistors);
        m.P2OrDp()->SetReadOnly(false);
        // Starts from the other choice, so that inP2 afterwards must have been set by the rule.
        m.P2OrDp()->SetSwitchStatus(inDP);
        m.Checkp2ordp();
        EXPECT_EQ(m.P2OrDp()->GetReadOnly(), c.ReadOnly) << c.Target << c.Resistors;
        EXPECT_EQ(m.P2OrDp()->GetSwitchStatus(), c.ReadOnly ? inP2 : inDP) << c.Target;
    }
    // The rule is static and works on two items alone, so no module is needed. The source never
    // gets a value: the 3 comes from the argument, and the source contributes its input state.
    TOverruleParameter source(nullptr, qDensity), target(nullptr, qDensity);
    source.SetInputState(isUser);
    TCustomMCM3ControlValves::CheckRho2Overruled(&source, &target, 3);
    EXPECT_EQ(target.GetValue(), 3);
    EXPECT_TRUE(target.GetSetByProgram());
    source.SetInputState(isCalculated);
    TCustomMCM3ControlValves::CheckRho2Overruled(&source, &target, 3);
    EXPECT_FALSE(target.GetOverruled());
}

// ---- pipe checks ----

TEST(MCMControlValvesRules, ThePressureRatingOfTheValveIsExceededOnlyAboveIt) {
    TRulesFixture f;
    TRulesModule& m = *f.Module;
    m.LineSize()->SetChecked(true);
    // A pressure of 16 against a rating of 16 is allowed. The 20 at point 2 exceeds it but counts
    // only after the point is switched on.
    m.PNV()->SetValue(16);
    f.P("P1")->SetValue(16);
    f.P("P1Ap2")->SetValue(20);
    f.S("Use2ndOp")->SetChecked(false);
    f.Listen();
    m.CheckPipesAfterCalculation(m.ListDN(), m.ListDN(), m.ListPN());
    EXPECT_EQ(f.Count(121), 0u);
    f.S("Use2ndOp")->SetChecked(true);
    m.CheckPipesAfterCalculation(m.ListDN(), m.ListDN(), m.ListPN());
    EXPECT_EQ(f.Count(121), 1u);
    EXPECT_TRUE(f.Has(121, {m.ListPN()}));
}

TEST(MCMControlValvesRules, AnInletPipeSmallerThanTheValveIsReported) {
    TRulesFixture f;
    TRulesModule& m = *f.Module;
    m.EnterDi1()->SetSwitchStatus(edDi);
    m.DiP1()->SetValue(100);
    // 107 against an inner diameter of 100 is tolerated, 108 is reported. The pair of values
    // encloses the tolerance closely, so a small change of it fails the test.
    m.DNV()->SetValue(107);
    f.Listen();
    m.CheckPipesAfterCalculation(m.DNV(), m.DNV(), m.PNV());
    EXPECT_EQ(f.Count(9970), 0u);
    // As the way of entry has it: only the inner diameter shows.
    EXPECT_EQ(m.DN1()->GetDetailLevel(), dlHigh);
    EXPECT_EQ(m.DiP1()->GetDetailLevel(), dlLow);
    m.DNV()->SetValue(108);
    m.CheckPipesAfterCalculation(m.DNV(), m.DNV(), m.PNV());
    EXPECT_EQ(f.Count(9970), 2u);
    EXPECT_TRUE(f.Has(9970, {m.DNV(), m.DNV(), m.DiP1(), m.DaP1(), m.DN1()}));
    EXPECT_TRUE(f.Has(9970, {m.DiP1(), m.DiP1(), m.DNV()}));
    // After a message every input of the inlet pipe is brought into view, not just the one the way
    // of entry would show, so that the user can reach whatever he needs to correct.
    for (TCalcItem* item : std::initializer_list<TCalcItem*>{m.EnterDi1(), m.DN1(), m.PN1(),
                                                             m.DaP1(), m.tP1(), m.DiP1()})
        EXPECT_EQ(item->GetDetailLevel(), dlLow) << item->Name().toStdString();
}

TEST(MCMControlValvesRules, PipesOfTheValvesSizeHaveNoReducerAndNoVelocityMessage) {
    TRulesFixture f;
    TRulesModule& m = *f.Module;
    m.LineSize()->SetChecked(true);
    m.EnterDi1()->SetSwitchStatus(edDi);
    f.L("EnterDi")->SetSwitchStatus(edDi);
    // Pipes of 50 at a valve of 200 and a velocity of 30 against 10 would both be reported.
    // LineSize keeps them quiet, and unchecking it further down, with all numbers unchanged,
    // brings the messages.
    m.DiP1()->SetValue(50);
    f.P("DiP")->SetValue(50);
    m.DNV()->SetValue(200);
    m.uDiP2()->SetValue(30);
    m.MaxU2()->SetValue(10);
    f.Listen();
    m.CheckPipesAfterCalculation(m.DNV(), m.DNV(), m.PNV());
    EXPECT_EQ(f.Count(9970), 0u);
    EXPECT_EQ(f.Count(9971), 0u);
    EXPECT_EQ(f.Count(932), 0u);
    m.LineSize()->SetChecked(false);
    m.CheckPipesAfterCalculation(m.DNV(), m.DNV(), m.PNV());
    EXPECT_EQ(f.Count(9971), 2u);
    EXPECT_EQ(f.Count(932), 2u);
    EXPECT_TRUE(f.Has(932, {m.uDiP2(), m.uDiP2(), m.MaxU2(), f.Item("DiP")}));
}

TEST(MCMControlValvesRules, AVelocityMessageShowsAllOutletPipeInputs) {
    TRulesFixture f;
    TRulesModule& m = *f.Module;
    f.L("EnterDi")->SetSwitchStatus(edDnAndPn);
    m.uDiP2()->SetValue(30);
    m.MaxU2()->SetValue(10);
    f.Listen();
    m.CheckPipesAfterCalculation(m.DNV(), m.DNV(), m.PNV());
    // With this way of entry the message sits on the item DN, the one the user fills in, and not
    // on the velocity.
    EXPECT_TRUE(f.Has(932, {f.Item("DN"), m.uDiP2(), m.MaxU2(), f.Item("DiP")}));
    for (const char* name : {"EnterDi", "DN", "PN", "DaP", "tP", "DiP"})
        EXPECT_EQ(f.Item(name)->GetDetailLevel(), dlLow) << name;
    // Without a message the way of entry decides.
    m.uDiP2()->SetValue(5);
    m.CheckPipesAfterCalculation(m.DNV(), m.DNV(), m.PNV());
    EXPECT_EQ(f.Item("DaP")->GetDetailLevel(), dlHigh);
    EXPECT_EQ(f.Item("DN")->GetDetailLevel(), dlLow);
}

TEST(MCMControlValvesRules, ResistorsLargerThanTheOutletPipeExceptIndirectSilencers) {
    TRulesFixture f;
    TRulesModule& m = *f.Module;
    f.L("EnterDi")->SetSwitchStatus(edDoAndT);
    f.P("DiP")->SetValue(100);
    m.UseResistors()->SetChecked(true);
    // Both resistor sizes, 150, exceed the pipe of 100. The indirect silencer is exempt, so no
    // message comes and the pipe's diameter stays hidden.
    m.DNcalc()->SetValue(150);
    m.DNResMa()->SetValue(150);
    m.ResistorType()->SetSwitchStatus(rtSilencerIndirect);
    f.Listen();
    m.CheckPipesAfterCalculation(m.DNV(), m.DNV(), m.PNV());
    EXPECT_EQ(f.Count(934), 0u);
    EXPECT_EQ(f.Count(9871), 0u);
    EXPECT_EQ(f.Item("DiP")->GetDetailLevel(), dlHigh);
    m.ResistorType()->SetSwitchStatus(rtSilencerDirect);
    m.CheckPipesAfterCalculation(m.DNV(), m.DNV(), m.PNV());
    // The same conflict is posted on the resistor's side and on the pipe's side, so it is seen
    // wherever the user is looking.
    EXPECT_TRUE(f.Has(934, {m.DNRes(), m.DNcalc(), f.Item("DiP")}));
    EXPECT_TRUE(f.Has(9871, {f.Item("DaP"), f.Item("DiP"), m.DNRes()}));
    EXPECT_TRUE(f.Has(9871, {m.DNResMa(), f.Item("DiP"), m.DNResMa()}));
    // The pipe's own message of the second size may replace the first's.
    EXPECT_GE(f.Count(9871), 2u);
    for (const char* name : {"EnterDi", "DN", "PN", "DaP", "tP", "DiP"})
        EXPECT_EQ(f.Item(name)->GetDetailLevel(), dlLow) << name;
}

TEST(MCMControlValvesRules, TheValveInletTakesTheValvesSizeWithLineValveSize) {
    TRulesFixture f;
    TRulesModule& m = *f.Module;
    m.LineValveSize()->SetChecked(true);
    m.ManualDN()->SetChecked(true);
    m.DNV()->SetValue(80);
    // The call returns the items that hold the valve's outlet and inlet size through these two
    // references. Starting from null shows that it sets both.
    TCalcItem* dn = nullptr;
    TCalcItem* dn1 = nullptr;
    m.CheckPipesBeforeCalculation(dn, dn1);
    EXPECT_EQ(dn, m.DNV());
    EXPECT_EQ(dn1, dn);
    // The inlet is a copy of the outlet size here: it takes over the 80, cannot be edited, and its
    // own velocity limit is hidden.
    EXPECT_TRUE(m.DNV1()->GetReadOnly());
    EXPECT_EQ(m.DNV1()->GetValue(), 80);
    EXPECT_EQ(m.Maxu1()->GetDetailLevel(), dlInvisible);
    // The same rule with sizes chosen from lists. The inlet list is filled beforehand so that the
    // text taken over is one of its entries.
    m.ManualDN()->SetChecked(false);
    for (const char* size : {"DN 50", "DN 80"}) m.ListDN1()->AddValue(QString::fromLatin1(size));
    m.ListDN()->SetText(u"DN 80"_qs);
    m.CheckPipesBeforeCalculation(dn, dn1);
    EXPECT_EQ(dn, m.ListDN());
    EXPECT_EQ(dn1, dn);
    EXPECT_TRUE(m.ListDN1()->GetReadOnly());
    EXPECT_EQ(m.ListDN1()->GetText(), u"DN 80");
    EXPECT_EQ(m.ListDN()->GetDetailLevel(), dlLow);
    // Its own size otherwise, editable.
    m.LineValveSize()->SetChecked(false);
    // Two separate items come back now. The typed size stays hidden because the sizes still come
    // from the lists.
    m.CheckPipesBeforeCalculation(dn, dn1);
    EXPECT_EQ(dn1, m.ListDN1Item());
    EXPECT_FALSE(m.ListDN1()->GetReadOnly());
    EXPECT_EQ(m.ListDN1()->GetDetailLevel(), dlLow);
    EXPECT_EQ(m.DNV1()->GetDetailLevel(), dlInvisible);
    EXPECT_EQ(m.Maxu1()->GetDetailLevel(), dlLow);
}

// ---- design envelope ----

TEST(MCMControlValvesRules, TheEnvelopeOfPoint1IsTakenAgainstTheDesignValues) {
    TRulesFixture f;
    TRulesModule& m = *f.Module;
    m.p1Max()->SetIsUsed(true);
    f.P("P1")->SetValue(5);
    // 8 is more than 5, so the design pressure supplies the maximum; with 10 at the inlet the
    // point itself does. P1maxParam names the item the maximum came from.
    m.pDesign()->SetValue(8);
    m.SetPNSwitches();
    EXPECT_EQ(m.p1Max()->GetValue(), 8);
    EXPECT_EQ(m.P1maxParam(), m.pDesign());
    f.P("P1")->SetValue(10);
    m.SetPNSwitches();
    EXPECT_EQ(m.p1Max()->GetValue(), 10);
    EXPECT_EQ(m.P1maxParam(), f.P("P1"));
    EXPECT_EQ(m.GetValveRequirements().pMax, 10);
    // Point 2 is left out while unused.
    f.P("P1Ap2")->SetValue(30);
    m.SetPNSwitches();
    EXPECT_EQ(m.p1Max()->GetValue(), 10);
    // Once the point is in use, its 30 replaces the 10 without any other change.
    f.S("Use2ndOp")->SetChecked(true);
    m.SetPNSwitches();
    EXPECT_EQ(m.p1Max()->GetValue(), 30);
}

TEST(MCMControlValvesRules, PipesOfTheValvesSizeAreRatedForAtLeast40Bar) {
    TRulesFixture f;
    TRulesModule& m = *f.Module;
    m.p1Max()->SetIsUsed(true);
    m.p2Max()->SetIsUsed(true);
    m.LineSize()->SetChecked(true);
    // The rating is left to the module to choose: the check is switched on and the state of PN is
    // calculated. Afterwards the state is isDataBase, as the rating now comes from a table.
    f.S("CheckP1")->SetChecked(true);
    f.Item("PN")->SetInputState(isCalculated);
    f.P("P1")->SetValue(16);
    m.p2()->SetValue(45);
    m.SetPNSwitches();
    // 16 is raised to 40, whereas 45 is already above and stays as it is: a lower bound, not a
    // fixed value.
    EXPECT_EQ(m.p1Max()->GetValue(), 40);
    EXPECT_EQ(m.p2Max()->GetValue(), 45);
    // The first fitting ratings of the document's pipe models.
    EXPECT_EQ(f.L("PN")->GetSwitchStatus(), 3);
    EXPECT_EQ(f.Item("PN")->GetInputState(), isDataBase);
    EXPECT_EQ(m.PN1()->GetSwitchStatus(), 4);
    EXPECT_TRUE(m.PN1()->GetReadOnly());
}

TEST(MCMControlValvesRules, PressureDropsAndVelocityLimitsOfTheEnvelope) {
    TRulesFixture f;
    TRulesModule& m = *f.Module;
    f.S("Use2ndOp")->SetChecked(true);
    // Point 1 has no pressure drop yet. A maximum over some of the used points would be
    // misleading, so it stays empty until dpin has a value; then the larger of 2 and 3 is taken.
    m.dpinAp2()->SetValue(3);
    m.SetPNSwitches();
    EXPECT_TRUE(IsNA(m.GetValveRequirements().dpMax));
    m.dpin()->SetValue(2);
    m.SetPNSwitches();
    EXPECT_EQ(m.GetValveRequirements().dpMax, 3);

    m.Maxu1()->SetIsUsed(true);
    m.MaxU2()->SetIsUsed(true);
    // For the velocities the strictest point decides: the smaller of 4 and 3 at the inlet.
    m.Maxu1Ap1()->SetValue(4);
    m.Maxu1Ap2()->SetValue(3);
    m.Maxu2Ap1()->SetValue(6);
    m.Maxu2Ap2()->SetValue(5);
    // With point 2 flashing, its 5 is passed over and the 6 of point 1 stands; once both flow
    // normally the smaller 5 is taken.
    m.FlowStateAp2()->SetSwitchStatus(fsFlashing);
    m.SetPNSwitches();
    EXPECT_EQ(m.Maxu1()->GetValue(), 3);
    // A flashing point 2 does not lower the limit of a non-flashing point 1.
    EXPECT_EQ(m.MaxU2()->GetValue(), 6);
    m.FlowStateAp2()->SetSwitchStatus(fsNormal);
    m.SetPNSwitches();
    EXPECT_EQ(m.MaxU2()->GetValue(), 5);
    // The user's limit stays.
    m.Maxu1()->SetInputState(isUser);
    m.Maxu1()->SetValue(7);
    m.SetPNSwitches();
    EXPECT_EQ(m.Maxu1()->GetValue(), 7);
}

// A pressure drop whose reading fails.
class TFailingParameter : public TInOutParameter {
    Q_OBJECT

public:
    explicit TFailingParameter(QObject* AOwner) : TInOutParameter(AOwner, qPressureDropBar) {}
    // Throws as soon as the value is asked for, which lets a test break the envelope calculation
    // halfway.
    Extended GetCalcValue() const override { throw std::runtime_error("unreadable"); }
};

// A module whose pressure drop at point 2 cannot be read. The failing item is put in before
// BuildParameterList runs, so the list is built with it in place.
class TFailingEnvelopeModule : public TCustomMCM3ControlValves {
    Q_OBJECT

public:
    explicit TFailingEnvelopeModule(QObject* AOwner) : TCustomMCM3ControlValves(AOwner) {
        SetdpinAp2(new TFailingParameter(this));
        BuildParameterList();
    }
};

TEST(MCMControlValvesRules, AFailedEnvelopeFallsBackToTheDesignValues) {
    TCVBuildDocument document;
    auto* m = new TFailingEnvelopeModule(&document);
    // Point 2 has to be in use, or its failing pressure drop might not be read at all.
    qobject_cast<TCalcSwitch*>(m->CalcItemByName(u"Use2ndOp"_qs))->SetChecked(true);
    // 50 is far above the design pressure of 10. Without the failure P1maxParam would name P1, so
    // the design item below shows the fallback.
    qobject_cast<TCalcParameter*>(m->CalcItemByName(u"P1"_qs))->SetValue(50);
    m->pDesign()->SetValue(10);
    m->dpin()->SetValue(2);
    m->SetPNSwitches();
    EXPECT_EQ(m->P1maxParam(), m->pDesign());
    EXPECT_EQ(m->P2maxParam(), m->pDesign());
    EXPECT_EQ(m->T1maxParam(), m->tDesign());
    EXPECT_EQ(m->TminParam(), m->tMinDesign());
    // Point 1 alone has a drop of 2; after the failure no partial maximum may be left standing.
    EXPECT_TRUE(IsNA(m->GetValveRequirements().dpMax));
}

TEST(MCMControlValvesRules, QmaxOutdatedMarksOnlyOnAChange) {
    TRulesFixture f;
    TRulesModule& m = *f.Module;
    // Marked by hand. Setting the state to false when it is false already must leave the mark
    // alone, as this was no change.
    m.vDyn()->SetOutDated(true);
    m.SetQmaxOutDated(false);
    EXPECT_TRUE(m.vDyn()->GetOutDated());
    m.SetQmaxOutDated(true);
    EXPECT_TRUE(m.GetQmaxOutDated());
    EXPECT_TRUE(m.RecommendedCharacteristic()->GetOutDated());
    m.SetQmaxOutDated(false);
    EXPECT_FALSE(m.vDyn()->GetOutDated());
    EXPECT_FALSE(m.RecommendedCharacteristic()->GetOutDated());
    // Guards against the module being left in its checking state by the switching above.
    EXPECT_FALSE(m.GetCheckingMessages());
}

TEST(MCMControlValvesRules, TheRecommendationUsesTheItemsOfItsControl) {
    TRulesFixture f;
    TRulesModule& m = *f.Module;
    m.Optimization()->SetChecked(true);
    m.RecommendChar()->SetChecked(true);
    m.Control()->SetSwitchStatus(coTemperature);
    // Temperature control with a heat exchanger leaves HeaterDisturbance out; the superheater
    // further down brings it in although the kind of control is the same.
    m.ApplicationOf()->SetSwitchStatus(apHeatExchanger);
    m.CheckOptimization();
    EXPECT_FALSE(m.HeaterDisturbance()->GetUtilized());
    EXPECT_TRUE(m.ApplicationOf()->GetUtilized());
    EXPECT_FALSE(m.ControlRange()->GetUtilized());
    EXPECT_TRUE(m.Ci()->GetUtilized());
    m.ApplicationOf()->SetSwitchStatus(apSuperHeater);
    m.CheckOptimization();
    EXPECT_TRUE(m.HeaterDisturbance()->GetUtilized());
    // Flow control turns the selection round: ControlRange comes in, which was out under
    // temperature control.
    m.Control()->SetSwitchStatus(coFlow);
    m.SetPoint()->SetSwitchStatus(spConstant);
    m.CheckOptimization();
    EXPECT_TRUE(m.ControlRange()->GetUtilized());
    EXPECT_FALSE(m.Measurement()->GetUtilized());
    EXPECT_EQ(m.SetPoint()->GetDetailLevel(), dlInvisible);
    m.Optimization()->SetChecked(false);
    m.CheckOptimization();
    // Items that were in use a moment ago have to go as well when optimisation is switched off.
    for (TCalcItem* item : std::initializer_list<TCalcItem*>{
             m.vDyn(), m.QMax(), m.Control(), m.Ci(), m.ControlRange(), m.HeaterDisturbance()})
        EXPECT_FALSE(item->GetUtilized()) << item->Name().toStdString();
    // The pipe material's elongation at fracture stays in use.
    EXPECT_TRUE(m.A()->GetUtilized());
}

TEST(MCMControlValvesRules, PressureStoreResistorConstructionAndValueHelpers) {
    TRulesFixture f;
    TRulesModule& m = *f.Module;
    m.p2()->SetValue(3);
    m.p2resAp3()->SetValue(2);
    m.SetPressureStore();
    // The store counts from zero, so [0] is point 1, [2] is point 3 and [3] is point X, which has
    // been given nothing here.
    EXPECT_EQ(m.PressureStore()[0].p2, 3);
    EXPECT_EQ(m.PressureStore()[2].p2Res, 2);
    EXPECT_TRUE(IsNA(m.PressureStore()[3].p2));

    m.LARes()->AssignResistorList({{10, 8, 6, 50}});
    m.LARes()->SetConstructionChanged(true);
    // Resistors are not in use yet, so the changed construction must stay pending; applying it
    // while they are in use clears the mark.
    m.ApplyResistorConstruction();
    EXPECT_TRUE(m.LARes()->GetConstructionChanged());
    m.UseResistors()->SetChecked(true);
    m.ApplyResistorConstruction();
    EXPECT_FALSE(m.LARes()->GetConstructionChanged());

    // 50 * 2 / 4 = 25. A divisor of zero or a missing value gives a missing result, not an
    // infinite number or an error.
    EXPECT_EQ(TCustomMCM3ControlValves::ScaledValue(50, 2, 4), 25);
    EXPECT_TRUE(IsNA(TCustomMCM3ControlValves::ScaledValue(50, 2, 0)));
    EXPECT_TRUE(IsNA(TCustomMCM3ControlValves::ScaledValue(NA(), 2, 4)));
    EXPECT_FALSE(TCustomMCM3ControlValves::IsUsableValue(m.kv()));
    m.kv()->SetValue(5);
    EXPECT_TRUE(TCustomMCM3ControlValves::IsUsableValue(m.kv()));
}

// The rules look their items up by Latin-1 literals: such a name finds the
// item its string finds, in any case, beyond ASCII, at the stack buffer's
// length and past it, and nothing where the string finds nothing.
TEST(MCMControlValvesRules, ALatin1NameFindsTheItemItsStringFinds) {
    TRulesFixture f;
    TRulesModule& m = *f.Module;
    // Names of exactly 32 and 33 characters lie on both sides of the buffer's length. The last one
    // begins with "kv" and is longer than the buffer, so a shortened comparison would confuse the
    // two.
    const QString extra[] = {QString::fromLatin1("T\xfcrDruck\xe4"), QString(32, u'W'),
                             QString(33, u'V'), QStringLiteral("kv") + QString(40, u'z')};
    for (const QString& name : extra) {
        auto* item = new TInputParameter(&m, qNoUnit);
        item->SetName(name);
        m.AddCalcItem(item);
    }
    std::vector<QString> names;
    for (const TCalcItem* item : m.GetCalcItemsUnsorted()) names.push_back(item->Name());
    ASSERT_GT(names.size(), 100u);
    // Runs over a copy, because names itself grows inside the loop and its iterators would become
    // invalid.
    for (const QString& name : std::vector<QString>(names)) {
        names.push_back(name.toLower());
        names.push_back(name.toUpper());
        // A name one character short and one character too long are near misses: a lookup that
        // compares beginnings would find something where the string finds nothing.
        names.push_back(name.chopped(1));
        names.push_back(name + u'x');
    }
    names.insert(names.end(), {QString(), QStringLiteral("NoSuchItem"), QString(32, u'w'),
                               QString(33, u'v'), QString::fromLatin1("t\xfcrdruck\xe4"),
                               QString::fromLatin1("T\xdcRDRUCK\xc4")});
    int found = 0;
    for (const QString& name : names) {
        // Characters outside Latin-1 would be lost in the conversion, and the two lookups would
        // then be asked for different names.
        ASSERT_EQ(QString::fromLatin1(name.toLatin1()), name);
        // Kept in a variable because QLatin1String only points at these bytes and does not hold
        // them.
        const QByteArray latin = name.toLatin1();
        TCalcItem* expected = m.Named(name);
        // The lookup by string is the measure, also where it finds nothing: both must then give
        // null.
        EXPECT_EQ(m.Named(QLatin1String(latin)), expected) << name.toStdString();
        if (expected) ++found;
    }
    // More than 100 items, each found in its own, its lower-case and its upper-case form, give at
    // least 303 hits. The bound stops the test from passing with lookups that all come back empty.
    EXPECT_GT(found, 300);
    EXPECT_NE(m.Named(QLatin1String("kv")), nullptr);
    EXPECT_EQ(m.Named(QLatin1String("kv")), m.kv());
}

} // namespace

#include "MCMControlValvesRulesTest.moc"

// The names the module keeps answer what its name list holds: every item of
// the module at point 1 and with the suffixes of the other points (most of
// those are missing), more than the first table holds, asked twice; and
// again after an item has taken the name of another.
TEST(MCMControlValvesRules, KeptNamesAnswerWhatTheNameListHolds) {
    // Declared before the fixture and so destroyed after it: the character pointers handed to
    // NamedAt stay valid for as long as the module lives.
    std::vector<QByteArray> stems;
    TRulesFixture f;
    TRulesModule& m = *f.Module;
    for (const TCalcItemEntry& e : m.GetCalcItems())
        stems.push_back(e.Name.toLatin1());
    // Makes sure that four points for each stem ask for more than 1024 names, so that the table
    // has to grow during the test.
    ASSERT_GT(stems.size() * 4, std::size_t(1024));
    static const char* const cSuffix[] = {"", "", "Ap2", "Ap3", "ApX"};
    const auto check = [&](const char* When) {
        // The second round asks for names that were answered before, including the missing ones,
        // and has to give the same answers.
        for (int round = 0; round < 2; ++round)
            for (const QByteArray& stem : stems)
                for (int point = 1; point <= 4; ++point) {
                    const QString name =
                        QLatin1String(stem.constData()) + QLatin1String(cSuffix[point]);
                    // Compared against the plain lookup by name. A failure leaves the lambda but
                    // not the test, so the later checks still run; When says which one failed.
                    ASSERT_EQ(m.NamedAt(stem.constData(), point), m.Named(name))
                        << When << ' ' << name.toStdString() << " round " << round;
                }
    };
    check("first");
    TCalcItem* old = m.xAp2();
    // Takes the name away from an item whose answer is already kept. From here on the kept answer
    // for it is out of date and must be looked up anew.
    old->SetName(QStringLiteral("xAp2Old"));
    auto* replacement = new TInputParameter(&m, qNoUnit);
    replacement->SetName(QStringLiteral("xAp2"));
    m.AddCalcItem(replacement);
    check("replaced");
    EXPECT_EQ(m.NamedAt("x", 2), replacement);
    // After the deletion no item has the name, so the kept pointer must be gone too; the last
    // check would otherwise return it.
    delete replacement;
    check("removed");
}
