#include "MCMControlValvesTestDocument.h"
#include "modules/controlvalves/MCMControlValves.h"

#include "base/declarations/FQCaptions.h"
#include "base/declarations/MathUtil.h"
#include "base/forms/YRKComCtrls.h"
#include "base/rtl/ResourceString.h"
#include "core/framework/CompCalcLink.h"
#include "core/framework/CompCalcLinkMultiSwitches.h"
#include "core/framework/CompCalcLinkParamKinds.h"
#include "core/framework/CompCalcLinkSwitches.h"
#include "modules/throttling/uControlValves.h"
#include "modules/throttling/uResistor.h"

#include <gtest/gtest.h>

#include <cmath>
#include <deque>
#include <functional>
#include <stdexcept>
#include <vector>

using MathUtil::IsAvail;
using MathUtil::IsNA;
using MathUtil::NA;

namespace {

// Answers the boxes in turn (Yes when the answers run out) and records them.
struct TBoxes {
    explicit TBoxes(std::deque<TModalResult> Answers = {}) : fAnswers(std::move(Answers)) {
        YRKComCtrls::SetMessageDlgHook([this](YRKComCtrls::TMessageDlgContent& c) {
            Shown.push_back(c);
            if (fAnswers.empty()) return TModalResult(mrYes);
            const TModalResult answer = fAnswers.front();
            fAnswers.pop_front();
            return answer;
        });
    }
    ~TBoxes() { YRKComCtrls::SetMessageDlgHook({}); }
    std::vector<YRKComCtrls::TMessageDlgContent> Shown;

private:
    std::deque<TModalResult> fAnswers;
};

// The main module with its hooks' callees recorded.
class THookModule : public TMCM3ControlValves {
    Q_OBJECT

public:
    explicit THookModule(QObject* AOwner) : TMCM3ControlValves(AOwner) {}

    void CalculateKvsOpt() override { ++KvsOpt; }
    void CheckPipesBeforeCalculation(TCalcItem*& DNItem, TCalcItem*& DN1Item) override {
        DNItem = DNV();
        DN1Item = DNV1();
    }
    void CheckMessages(TCalcItem* DNItem, TCalcItem* DN1Item, bool Initializing) override {
        Checks.push_back({DNItem, DN1Item, Initializing, GetCheckingMessages()});
        if (Nested) DoAfterLastCalculate(!Initializing);
        if (Fail) throw std::runtime_error("check");
    }
    void CalcEvent(tCalcEvent Event, TCalcItem* Info) override {
        if (Event == ceValueFieldChange && Info == kvRes()) ++KvResEvents;
        TMCM3ControlValves::CalcEvent(Event, Info);
    }

    struct TCheck {
        TCalcItem* DN;
        TCalcItem* DN1;
        bool Initializing;
        bool Flag;
    };
    std::vector<TCheck> Checks;
    int KvsOpt = 0;
    int KvResEvents = 0;
    bool Nested = false;
    bool Fail = false;
};

// A main module whose calculation stands in for the sizing steps of the
// document: Sizing is run on every calculation, never nested.
class TSizingModule : public TMCM3ControlValves {
    Q_OBJECT

public:
    explicit TSizingModule(QObject* AOwner) : TMCM3ControlValves(AOwner) {}
    void Calculate() override {
        if (fBusy || !Sizing) return;
        fBusy = true;
        CompCalcLink::TryFinally([&] { Sizing(*this); }, [&] { fBusy = false; });
    }
    TCalcParameter* P(const char* Name) const {
        return qobject_cast<TCalcParameter*>(CalcItemByName(QLatin1String(Name)));
    }
    void Result(const char* Name, Extended Value) const {
        TCalcParameter* p = P(Name);
        p->SetValue(Value);
        p->SetInputState(isCalculated);
    }
    std::function<void(TSizingModule&)> Sizing;

private:
    bool fBusy = false;
};

struct TFixture : TModuleItems<TFixture> {
    TFixture() : Module(new THookModule(&Document)) {
        Module->SteamConverter()->SetChecked(false);
        Module->SetCalcMessages(&Container);
    }
    ~TFixture() {
        Module->SetActive(false);
        Module->SetCalcMessages(nullptr);
    }
    // A value the user entered.
    void Enter(const char* Name, Extended Value) const {
        TCalcParameter* p = P(Name);
        p->SetInputState(isUser);
        p->SetValue(Value);
    }
    // The sizing steps of every clone the document makes.
    void CloneSizing(std::function<void(TSizingModule&)> Sizing) {
        Document.MakeCloneModule = [Sizing](QObject* Owner) {
            auto* m = new TSizingModule(Owner);
            m->Sizing = Sizing;
            return m;
        };
    }
    TSizingModule* Clone() const {
        return qobject_cast<TSizingModule*>(
            Module->GetClone() ? Module->GetClone()->GetMainCalcModule() : nullptr);
    }
    std::vector<std::vector<TCalcItem*>> Lists(int32_t No) const {
        std::vector<std::vector<TCalcItem*>> lists;
        for (int32_t i = 0; i < Container.GetMessageCount(); ++i)
            if (const TCalcMessage* m = Container.GetMessageItem(i); m->GetNo() == No)
                lists.push_back(m->GetCalcItems());
        return lists;
    }

    TCalcMessageContainer Container;
    TCVBuildDocument Document;
    THookModule* Module;
};

tResistorList Stages(std::initializer_list<std::array<Extended, 3>> KvP1P2) {
    tResistorList list;
    for (const auto& s : KvP1P2) {
        tResistorStage stage;
        stage.fkv = s[0];
        stage.fp1 = s[1];
        stage.fp2 = s[2];
        list.push_back(stage);
    }
    return list;
}

// ---- document hooks ----

TEST(MCMControlValvesHooks, TheMessageCheckRunsOncePerCycleAndNeverNested) {
    TFixture f;
    THookModule& m = *f.Module;
    m.Nested = true;
    m.DoAfterLastCalculate(true);
    // The nested call inside the check only ran the inherited hook.
    ASSERT_EQ(m.Checks.size(), 1u);
    EXPECT_EQ(m.Checks[0].DN, m.DNV());
    EXPECT_EQ(m.Checks[0].DN1, m.DNV1());
    EXPECT_TRUE(m.Checks[0].Initializing);
    EXPECT_TRUE(m.Checks[0].Flag);
    EXPECT_FALSE(m.GetCheckingMessages());

    // A failing check leaves the flag cleared, so the next cycle checks again.
    m.Nested = false;
    m.Fail = true;
    EXPECT_THROW(m.DoAfterLastCalculate(false), std::runtime_error);
    EXPECT_FALSE(m.GetCheckingMessages());
    m.Fail = false;
    m.DoAfterLastCalculate(false);
    EXPECT_EQ(m.Checks.size(), 3u);
}

TEST(MCMControlValvesHooks, FilesBeforeBuild292RecalculateTheOptimalKvs) {
    for (const auto& [build, recalculates] :
         {std::pair{"8.0.0.291", true}, std::pair{"8.0.0.292", false}, std::pair{"7.5.3.900", true},
          std::pair{"8.1.0.0", false}}) {
        TFixture f;
        f.Document.SetFLUVONBuild(QLatin1String(build));
        f.Module->DoAfterOpen(QStringLiteral("valve.FCV"), true);
        EXPECT_EQ(f.Module->KvsOpt, recalculates ? 1 : 0) << build;
        // Only a file in the old format searches the maximum flow again;
        // the others judge the stored one.
        EXPECT_TRUE(f.Document.QMaxCalls.empty()) << build;
        EXPECT_EQ(f.Document.QmaxOutDatedCalls, std::vector<bool>{false}) << build;
    }
    TFixture old;
    old.Document.SetFLUVONBuild(QStringLiteral("8.0.0.300"));
    old.Document.SetOldFileFormat(true);
    old.Module->DoAfterOpen(QStringLiteral("old.FCV"), true);
    EXPECT_EQ(old.Document.QMaxCalls, std::vector<bool>{true});
    EXPECT_TRUE(old.Document.QmaxOutDatedCalls.empty());
}

TEST(MCMControlValvesHooks, AFixedResistorIsUncheckedAfterOpenWithABoxOnlyWhenResistorsAreUsed) {
    struct TCase {
        bool UseResistors;
        bool Silent;
        bool Box;
    };
    for (const TCase c : {TCase{false, false, false}, TCase{false, true, false},
                          TCase{true, false, true}, TCase{true, true, false}}) {
        TFixture f;
        f.Document.SetFLUVONBuild(QStringLiteral("8.0.0.292"));
        f.S("UseResistors")->SetChecked(c.UseResistors);
        f.S("FixedResistor")->SetChecked(true);
        TBoxes boxes;
        f.Module->DoAfterOpen(QStringLiteral("valve.FCV"), c.Silent);
        EXPECT_FALSE(f.S("FixedResistor")->GetChecked());
        ASSERT_EQ(boxes.Shown.size(), c.Box ? 1u : 0u) << c.UseResistors << c.Silent;
        if (c.Box) {
            EXPECT_EQ(boxes.Shown[0].Text,
                      QStringLiteral("Inkonsistente Daten der Berechnung werden korrigiert."));
            EXPECT_EQ(boxes.Shown[0].DlgType, mtInformation);
            EXPECT_EQ(boxes.Shown[0].Buttons, TMsgDlgButtons({mbOK}));
        }
    }
    // Nothing to repair without a fixed resistor.
    TFixture f;
    f.S("UseResistors")->SetChecked(true);
    TBoxes boxes;
    f.Module->DoAfterOpen(QStringLiteral("valve.FCV"), false);
    EXPECT_TRUE(boxes.Shown.empty());
}

TEST(MCMControlValvesHooks, SavingBringsMaximumFlowAndKvsUpToDateAndKeepsTheOutdatedFlag) {
    for (bool outDated : {false, true}) {
        TFixture f;
        f.Document.QMaxOutdates = true;
        f.Module->SetCharacteristicsOutDated(outDated);
        QString name = QStringLiteral("valve.FCV");
        bool canDo = true;
        f.Module->DoBeforeSave(name, canDo);
        EXPECT_TRUE(canDo);
        EXPECT_EQ(f.Document.QMaxCalls, std::vector<bool>{false});
        EXPECT_EQ(f.Module->KvsOpt, 1);
        EXPECT_EQ(f.Module->GetCharacteristicsOutDated(), outDated);
        // After saving the found maximum flow is judged again.
        EXPECT_TRUE(f.Document.QmaxOutDatedCalls.empty());
        f.Module->DoAfterSave(name);
        EXPECT_EQ(f.Document.QmaxOutDatedCalls, std::vector<bool>{false});
    }
    // A save that will not happen does nothing.
    TFixture f;
    QString name = QStringLiteral("valve.FCV");
    bool canDo = false;
    f.Module->DoBeforeSave(name, canDo);
    EXPECT_TRUE(f.Document.QMaxCalls.empty());
    EXPECT_EQ(f.Module->KvsOpt, 0);
}

TEST(MCMControlValvesHooks, AfterTranslationThePipeCaptionsNameTheSideOfTheValve) {
    TFixture f;
    f.Item("DN")->SetShortCaption(QStringLiteral("x"));
    f.Item("PN1")->SetCaption(QStringLiteral("x"));
    f.Module->DoAfterTranslate();
    EXPECT_TRUE(f.Item("DN")->GetShortCaption().endsWith(QLatin1Char('2')));
    EXPECT_TRUE(f.Item("PN")->GetShortCaption().endsWith(QLatin1Char('2')));
    EXPECT_TRUE(f.Item("DN1")->GetShortCaption().endsWith(QLatin1Char('1')));
    EXPECT_TRUE(f.Item("PN1")->GetShortCaption().endsWith(QLatin1Char('1')));
    EXPECT_TRUE(f.Item("PN")->GetCaption().endsWith(QStringLiteral(" nach dem Ventil")));
    EXPECT_TRUE(f.Item("PN1")->GetCaption().endsWith(QStringLiteral(" vor dem Ventil")));
}

// ---- resistor stores ----

TEST(MCMControlValvesStores, StageKvsAreStoredAndAFourthDigitChangeIsNoChange) {
    TFixture f;
    THookModule& m = *f.Module;
    m.LARes()->AssignResistorList(Stages({{10, 8, 6}, {20, 6, 4}, {30, 4, 3}}));
    // Only while the module is switched on.
    m.StoreResistorKvValues();
    EXPECT_TRUE(m.ResistorKvList().empty());

    m.SetActive(true);
    m.StoreResistorKvValues();
    EXPECT_EQ(*f.Document.ResistorKvList(), (std::vector<Extended>{10, 20, 30}));
    EXPECT_EQ(m.KvResEvents, 1);

    struct TCase {
        Extended Kv2;
        Extended Stored;
        int Events;
    };
    for (const TCase c : {TCase{20.01L, 20, 1}, TCase{19.99L, 20, 1}, TCase{20.5L, 20.5L, 2}}) {
        m.LARes()->AssignResistorList(Stages({{10, 8, 6}, {c.Kv2, 6, 4}, {30, 4, 3}}));
        m.StoreResistorKvValues();
        EXPECT_EQ(m.ResistorKvList()[1], c.Stored) << double(c.Kv2);
        EXPECT_EQ(m.KvResEvents, c.Events) << double(c.Kv2);
    }
    // Another number of stages refills the list.
    m.LARes()->AssignResistorList(Stages({{10, 8, 6}, {20, 6, 4}}));
    m.StoreResistorKvValues();
    EXPECT_EQ(m.ResistorKvList(), (std::vector<Extended>{10, 20}));
    EXPECT_EQ(m.KvResEvents, 3);
    // No stages, no store.
    m.LARes()->AssignResistorList({});
    m.StoreResistorKvValues();
    EXPECT_EQ(m.ResistorKvList().size(), 2u);
}

TEST(MCMControlValvesStores, ARedesignToFourStagesRefreshesTheResistorsOnlyOnceNResReadsFour) {
    for (int nres : {3, 4}) {
        TFixture f;
        THookModule& m = *f.Module;
        m.SetActive(true);
        m.NRes()->SetValue(3);
        m.LARes()->AssignResistorList(Stages({{10, 10, 8}, {20, 8, 6}, {30, 6, 4}}));
        m.StoreResistorP1Values();
        EXPECT_EQ(m.ResistorP1List(), (std::vector<Extended>{10, 8, 6, 4}));
        EXPECT_EQ(f.Document.RefreshCalls, 1);
        // The same stages again, the outlet changed in the fourth digit: no change.
        m.LARes()->AssignResistorList(Stages({{10, 10, 8}, {20, 8, 6}, {30, 6, 4.001L}}));
        m.StoreResistorP1Values();
        EXPECT_EQ(m.ResistorP1List()[3], 4);
        EXPECT_EQ(f.Document.RefreshCalls, 1);

        m.NRes()->SetValue(nres);
        m.LARes()->AssignResistorList(Stages({{10, 10, 8}, {20, 8, 6}, {30, 6, 5}, {40, 5, 3}}));
        m.StoreResistorP1Values();
        EXPECT_EQ(*f.Document.ResistorP1List(), (std::vector<Extended>{10, 8, 6, 5, 3})) << nres;
        EXPECT_EQ(f.Document.RefreshCalls, nres == 4 ? 2 : 1) << nres;
    }
}

// ---- inlet pressure ----

// A liquid clone: Kv = Qm · √(1/(p1 − p2)), undefined without a pressure drop.
void LiquidSizing(TSizingModule& M) {
    const Extended p1 = M.P("P1")->GetValue();
    const Extended p2 = M.P("p2")->GetValue();
    const Extended q = M.P("Qm")->GetValue();
    const bool drop = IsAvail(p1) && IsAvail(p2) && IsAvail(q) && p1 > p2;
    M.Result("kv", drop ? q * std::sqrt(1 / (p1 - p2)) : NA());
}

// Point 1 of a liquid: 10 through a Kv of 2 to 5 bar, p1 to be calculated.
void EnterP1Task(TFixture& f) {
    f.L("WhatToCalculate")->SetSwitchStatus(ccP1);
    f.Enter("Qm", 10);
    f.Enter("p2", 5);
    f.Enter("kv", 2);
    f.CloneSizing(LiquidSizing);
}

TEST(MCMControlValvesInverse, NothingIsCalculatedUnlessP1IsAsked) {
    for (int32_t target : {ccKv, ccQm, ccP2, ccNone}) {
        TFixture f;
        EnterP1Task(f);
        f.L("WhatToCalculate")->SetSwitchStatus(target);
        f.Enter("P1", 12);
        f.Module->DoP1Calculation();
        EXPECT_EQ(f.Document.Clones, 0) << target;
        EXPECT_EQ(f.P("P1")->GetValue(), 12) << target;
    }
    // Nor without the outlet pressure or the Kv of the point.
    for (const char* missing : {"p2", "kv"}) {
        TFixture f;
        EnterP1Task(f);
        f.Enter("P1", 12);
        f.Enter(missing, NA());
        f.Module->DoP1Calculation();
        EXPECT_EQ(f.P("P1")->GetValue(), 12) << missing;
    }
}

TEST(MCMControlValvesInverse, TheInletPressureMakesTheClonesKvEqualTheEnteredOne) {
    TFixture f;
    EnterP1Task(f);
    f.Enter("P1", 6);
    // An earlier note on the inlet pressures goes; other messages stay.
    for (const char* name : {"P1", "kv"}) {
        TCalcItem* items[1] = {f.Item(name)};
        f.Module->CreateMessage(977, items, 0);
    }
    f.Module->DoP1Calculation();
    EXPECT_EQ(f.Lists(977), (std::vector<std::vector<TCalcItem*>>{{f.Item("kv")}}));
    ASSERT_NE(f.Clone(), nullptr);
    // The clone computes Kv from p1.
    EXPECT_EQ(f.Clone()->WhatToCalculate()->GetSwitchStatus(), ccKv);
    // Δp = (10 / 2)² = 25 bar.
    EXPECT_NEAR(double(f.P("P1")->GetValue()), 30, 1e-9);
    EXPECT_EQ(f.P("P1")->GetInputState(), isCalculated);
    EXPECT_NEAR(double(f.Clone()->kv()->GetValue()), 2, 1e-9);

    // A second calculation refreshes the same clone.
    TSizingModule* clone = f.Clone();
    f.Enter("kv", 1);
    f.Module->DoP1Calculation();
    EXPECT_EQ(f.Clone(), clone);
    EXPECT_EQ(f.Document.Clones, 2);
    EXPECT_NEAR(double(f.P("P1")->GetValue()), 105, 1e-9);
}

TEST(MCMControlValvesInverse, AKvTooSmallAtTheVapourPressureIsRaisedOnlyWhenTheUserAgrees) {
    for (TModalResult answer : {mrYes, mrNo}) {
        TFixture f;
        EnterP1Task(f);
        f.Enter("P1", 12);
        // At p1 = pv1 = 9 bar the clone needs Kv 10 / √4 = 5.
        f.Enter("Pv1", 9);
        TBoxes boxes({answer});
        f.Module->DoP1Calculation();
        ASSERT_EQ(boxes.Shown.size(), 1u);
        EXPECT_EQ(boxes.Shown[0].DlgType, mtConfirmation);
        EXPECT_EQ(boxes.Shown[0].Buttons, TMsgDlgButtons({mbYes, mbNo}));
        TCalcParameter* kv = f.P("kv");
        if (answer == mrYes) {
            EXPECT_EQ(kv->GetValue(), 5);
            EXPECT_EQ(f.P("P1")->GetValue(), 9);
            EXPECT_EQ(f.P("P1")->GetInputState(), isCalculated);
            EXPECT_EQ(
                boxes.Shown[0].Text,
                Rtl::Format(QStringLiteral("%s ist zu klein. %s auf %s anheben?"),
                            {kv->GetHint(ahAuto), kv->GetShortCaption(), kv->GetDisplayText()}));
        } else {
            EXPECT_EQ(kv->GetValue(), 2);
            EXPECT_TRUE(IsNA(f.P("P1")->GetValue()));
            EXPECT_TRUE(f.P("P1")->GetText().isEmpty());
        }
        // The clone's inlet pressure went back to the entered one.
        EXPECT_EQ(f.Clone()->P1()->GetValue(), 12);
    }
    // A Kv large enough at the vapour pressure is not asked about.
    TFixture f;
    EnterP1Task(f);
    f.Enter("kv", 6);
    f.Enter("Pv1", 9);
    TBoxes boxes;
    f.Module->DoP1Calculation();
    EXPECT_TRUE(boxes.Shown.empty());
    EXPECT_NEAR(double(f.P("P1")->GetValue()), 5 + 100.0L / 36, 1e-9);
}

TEST(MCMControlValvesInverse, BehindResistorsFurtherPointsGetNoInletPressure) {
    TFixture f;
    EnterP1Task(f);
    for (const char* name : {"Use2ndOp", "Use3rdOp"}) {
        f.Item(name)->SetEnabled(true);
        f.S(name)->SetChecked(true);
    }
    f.Enter("P1Ap2", 7);
    f.Enter("P1Ap3", 8);
    f.S("UseResistors")->SetChecked(true);
    f.Module->DoP1Calculation();
    EXPECT_NEAR(double(f.P("P1")->GetValue()), 30, 1e-9);
    for (const char* name : {"P1Ap2", "P1Ap3"})
        EXPECT_TRUE(IsNA(f.P(name)->GetValue())) << name;
    const auto lists = f.Lists(9964);
    ASSERT_EQ(lists.size(), 2u);
    for (const char* name : {"P1Ap2", "P1Ap3"}) {
        const std::vector<TCalcItem*> items{f.Item(name), f.Item(name), f.Item("kv"), f.Item("Qm")};
        EXPECT_NE(std::find(lists.begin(), lists.end(), items), lists.end()) << name;
    }
}

TEST(MCMControlValvesInverse, FurtherPointsWithoutResistorsGetTheirOwnInletPressure) {
    TFixture f;
    EnterP1Task(f);
    f.Item("Use2ndOp")->SetEnabled(true);
    f.S("Use2ndOp")->SetChecked(true);
    f.Enter("QmAp2", 6);
    f.Enter("p2Ap2", 4);
    f.Enter("kvAp2", 3);
    f.CloneSizing([](TSizingModule& M) {
        LiquidSizing(M);
        const Extended p1 = M.P("P1Ap2")->GetValue();
        const Extended p2 = M.P("p2Ap2")->GetValue();
        const Extended q = M.P("QmAp2")->GetValue();
        M.Result("kvAp2", IsAvail(p1) && p1 > p2 ? q * std::sqrt(1 / (p1 - p2)) : NA());
    });
    f.Module->DoP1Calculation();
    EXPECT_NEAR(double(f.P("P1")->GetValue()), 30, 1e-9);
    EXPECT_NEAR(double(f.P("P1Ap2")->GetValue()), 8, 1e-9);
    EXPECT_TRUE(f.Lists(9964).empty());
}

TEST(MCMControlValvesInverse, AnInletPressureThatNeverSettlesStaysUndefined) {
    TFixture f;
    EnterP1Task(f);
    f.Enter("P1", 12);
    // A clone whose Kv jumps with every trial: the pressure drop swings
    // between two values a hundredfold apart.
    int trial = 0;
    f.CloneSizing([&trial](TSizingModule& M) { M.Result("kv", ++trial % 2 ? 0.2L : 20); });
    f.Module->DoP1Calculation();
    EXPECT_TRUE(IsNA(f.P("P1")->GetValue()));
    EXPECT_LE(trial, 1100);
}

TEST(MCMControlValvesInverse, AFailingCloneLeavesTheInletPressureUndefined) {
    TFixture f;
    EnterP1Task(f);
    f.Enter("P1", 12);
    // The trials fail, from the first at the outlet pressure on.
    bool trials = false;
    f.CloneSizing([&trials](TSizingModule& M) {
        trials = trials || M.P("P1")->GetValue() == 5;
        if (trials) throw std::runtime_error("sizing");
        LiquidSizing(M);
    });
    EXPECT_NO_THROW(f.Module->DoP1Calculation());
    EXPECT_TRUE(IsNA(f.P("P1")->GetValue()));
}

TEST(MCMControlValvesInverse, TheCloneOfADocumentComputesNothing) {
    TFixture f;
    EnterP1Task(f);
    f.Module->DoP1Calculation();
    TSizingModule* clone = f.Clone();
    ASSERT_NE(clone, nullptr);
    auto* cloneDocument = qobject_cast<TCVBuildDocument*>(f.Module->GetClone());
    clone->WhatToCalculate()->SetSwitchStatus(ccP1);
    clone->UseResistors()->SetChecked(true);
    clone->ResistorType()->SetSwitchStatus(rtValve);
    clone->p2()->SetValue(10);
    clone->p2res()->SetValue(1);
    clone->DoP1Calculation();
    clone->DoNResCalculation();
    EXPECT_EQ(clone->GuessNRes(), 0);
    EXPECT_EQ(cloneDocument->Clones, 0);
}

// ---- number of resistors ----

// Gas through resistors from 10 to 1 bar.
void EnterResistors(TFixture& f, int32_t Type = rtSingleHole) {
    f.L("Phase")->SetSwitchStatus(phGas);
    f.S("UseResistors")->SetChecked(true);
    f.L("ResistorType")->SetSwitchStatus(Type);
    f.Enter("p2", 10);
    f.Enter("p2res", 1);
    f.Enter("NRes", 1);
}

TEST(MCMControlValvesInverse, TheEstimateIsOneStagePerHalvingLessOne) {
    struct TCase {
        Extended P2;
        Extended P2Res;
        int32_t Type;
        bool Resistors;
        int Expected;
    };
    for (const TCase c :
         {TCase{10, 1, rtSingleHole, true, 2},    // 3.32 halvings
          TCase{10, 0.1L, rtSingleHole, true, 5}, // 6.64
          TCase{10, 5, rtValve, true, 1},         // one halving, at least one
          TCase{10, 10, rtSingleHole, true, 0},   // no pressure raised
          TCase{10, 12, rtSingleHole, true, 0}, TCase{10, NA(), rtSingleHole, true, 0},
          TCase{10, 1, rtUnknown, true, 0}, TCase{10, 1, rtInjectionNozzle, true, 0},
          TCase{10, 1, rtSingleHole, false, 0}}) {
        TFixture f;
        EnterResistors(f, c.Type);
        f.S("UseResistors")->SetChecked(c.Resistors);
        f.Enter("p2", c.P2);
        f.Enter("p2res", c.P2Res);
        EXPECT_EQ(f.Module->GuessNRes(), c.Expected) << double(c.P2Res) << " " << c.Type;
    }
}

// Resistor levels that fall by Step dB a stage from 110 dB(A), a valve
// level of 85 dB(A) and a total level Above dB above the resistor's.
std::function<void(TSizingModule&)> FallingLevels(Extended Step, Extended Above = 1) {
    return [Step, Above](TSizingModule& M) {
        const Extended n = M.NRes()->GetValue();
        const Extended la = IsAvail(n) ? 110 - Step * n : NA();
        M.Result("LARes", la);
        M.Result("LpAa", 85);
        M.Result("LaTot", IsAvail(la) ? la + Above : NA());
    };
}

TEST(MCMControlValvesInverse, StagesAreAddedUntilTheChainIsQuietAndAtMostTen) {
    struct TCase {
        Extended Step;
        int Expected;
    };
    // 110 − 5n < 90 from n = 5 on; without a fall the chain stays loud.
    for (const TCase c : {TCase{5, 5}, TCase{30, 2}, TCase{0, 10}}) {
        TFixture f;
        EnterResistors(f);
        f.CloneSizing(FallingLevels(c.Step));
        TBoxes boxes;
        f.Module->DoNResCalculation();
        EXPECT_EQ(f.P("NRes")->GetValue(), c.Expected) << double(c.Step);
        EXPECT_TRUE(boxes.Shown.empty());
        // Only point 1 is calculated on the clone.
        EXPECT_FALSE(f.Clone()->Use2ndOp()->GetChecked());
        EXPECT_FALSE(f.Clone()->Use3rdOp()->GetChecked());
    }
}

TEST(MCMControlValvesInverse, TheNoiseTestFollowsThePhaseAndTheResistorFlowState) {
    struct TCase {
        int32_t Phase;
        int32_t State;
        int32_t Regime;
        int Expected;
    };
    // Levels 110 − 5n: below 90 from n = 5, below 80 from n = 7; the total
    // level, 20 dB above, comes within 5 dB of the valve's 85 from n = 9.
    for (const TCase c :
         {TCase{phGas, fsNormal, reUndef, 5}, TCase{phGas, fsChokedFlow, re2, 5},
          TCase{phGas, fsChokedFlow, re4, 10}, TCase{phGas, fsCriticalChokedFlow, re1, 10},
          TCase{phLiquid, fsNormal, reUndef, 7}, TCase{phLiquid, fsFlashing, reUndef, 7},
          TCase{phLiquid, fsMechDamage, reUndef, 10}}) {
        TFixture f;
        EnterResistors(f);
        f.L("Phase")->SetSwitchStatus(c.Phase);
        f.CloneSizing([c](TSizingModule& M) {
            FallingLevels(5, 20)(M);
            M.FlowStateRes()->SetSwitchStatus(c.State);
            M.RegimeRes()->SetSwitchStatus(c.Regime);
        });
        f.Module->DoNResCalculation();
        EXPECT_EQ(f.P("NRes")->GetValue(), c.Expected) << c.Phase << " " << c.State;
    }
}

TEST(MCMControlValvesInverse, AnIndirectSilencerNeedsNoTotalLevel) {
    TFixture f;
    EnterResistors(f, rtSilencerIndirect);
    // Without a total level the resistor must be quieter than the valve.
    f.CloneSizing([](TSizingModule& M) {
        FallingLevels(5)(M);
        M.Result("LaTot", NA());
        M.Result("LpAa", 95);
    });
    TBoxes boxes;
    f.Module->DoNResCalculation();
    EXPECT_TRUE(boxes.Shown.empty());
    // 110 − 5n < 95 from n = 4 on.
    EXPECT_EQ(f.P("NRes")->GetValue(), 4);
}

TEST(MCMControlValvesInverse, MissingLevelsAreReportedAndNResTakesTheEstimate) {
    for (int32_t type : {rtSingleHole, rtSilencerIndirect}) {
        TFixture f;
        EnterResistors(f, type);
        f.CloneSizing([](TSizingModule& M) {
            FallingLevels(5)(M);
            // The valve level is missing; a total level counts only
            // where the chain needs one.
            M.Result("LpAa", NA());
        });
        TBoxes boxes;
        f.Module->DoNResCalculation();
        ASSERT_EQ(boxes.Shown.size(), 1u) << type;
        const QString expected =
            FQCaptions::rsCannotBeCalculated(f.Item("NRes")->GetHint(ahAuto)) + QChar(13) +
            QStringLiteral("Bitte vervollstaendigen und korrigieren Sie die Eingaben");
        EXPECT_EQ(boxes.Shown[0].Text, expected);
        EXPECT_EQ(boxes.Shown[0].DlgType, mtError);
        EXPECT_EQ(boxes.Shown[0].Buttons, TMsgDlgButtons({mbOK}));
        EXPECT_EQ(f.P("NRes")->GetValue(), 2) << type;
    }
    // A missing total level counts unless the silencer blows over the roof.
    TFixture f;
    EnterResistors(f);
    f.CloneSizing([](TSizingModule& M) {
        FallingLevels(5)(M);
        M.Result("LaTot", NA());
    });
    TBoxes boxes;
    f.Module->DoNResCalculation();
    EXPECT_EQ(boxes.Shown.size(), 1u);
}

TEST(MCMControlValvesInverse, ResistorCountNeedsResistorsThatRaiseThePressure) {
    struct TCase {
        bool Resistors;
        int32_t Type;
        Extended P2Res;
    };
    for (const TCase c : {TCase{true, rtSingleHole, 10}, TCase{true, rtSingleHole, 12},
                          TCase{true, rtSingleHole, NA()}, TCase{false, rtSingleHole, 1},
                          TCase{true, rtUnknown, 1}, TCase{true, rtInjectionNozzle, 1}}) {
        TFixture f;
        EnterResistors(f, c.Type);
        f.S("UseResistors")->SetChecked(c.Resistors);
        f.Enter("p2res", c.P2Res);
        f.Enter("NRes", 4);
        f.CloneSizing(FallingLevels(5));
        TBoxes boxes;
        f.Module->DoNResCalculation();
        EXPECT_EQ(f.Document.Clones, 0);
        EXPECT_EQ(f.P("NRes")->GetValue(), 4);
        EXPECT_TRUE(boxes.Shown.empty());
    }
}

TEST(MCMControlValvesInverse, TheHourglassShowsWhileTheStagesAreCountedAndGoesAlsoOnFailure) {
    // The screen's cursor as the suite's earlier documents left it.
    CompCalcLink::SetScreenCursor(Qt::ArrowCursor);
    ASSERT_EQ(CompCalcLink::ScreenCursor(), Qt::ArrowCursor);
    for (bool fail : {false, true}) {
        TFixture f;
        EnterResistors(f);
        std::vector<Qt::CursorShape> seen;
        f.CloneSizing([&seen, fail](TSizingModule& M) {
            seen.push_back(CompCalcLink::ScreenCursor());
            if (fail && M.NRes()->GetValue() >= 3) throw std::runtime_error("noise");
            FallingLevels(5)(M);
        });
        if (fail)
            EXPECT_THROW(f.Module->DoNResCalculation(), std::runtime_error);
        else
            f.Module->DoNResCalculation();
        ASSERT_FALSE(seen.empty());
        for (Qt::CursorShape shape : seen)
            EXPECT_EQ(shape, Qt::WaitCursor);
        EXPECT_EQ(CompCalcLink::ScreenCursor(), Qt::ArrowCursor);
    }
}

} // namespace

#include "MCMControlValvesInverseTest.moc"
