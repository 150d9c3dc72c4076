// A whole control-valve document with a given resistor chain behind the
// valve: the chain is solved back from its outlet to the valve outlet, and
// the valve is sized for the drop that is left to it.
#include "core/framework/CompCalcLink.h"
#include "modules/controlvalves/CMControlValves.h"
#include "modules/controlvalves/MCMControlValves.h"
#include "modules/controlvalves/SCMControlValves.h"
#include "modules/throttling/CMResistor.h"
#include "modules/throttling/uResistor.h"
#include "tests/modules/controlvalves/TypedInWater.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

// Kept apart from the names of the test sources compiled with it in one unit.
namespace SCMControlValvesResistorChainTest {

namespace {

// The document as the program makes it.
class TDocument : public TSCM3ControlValves {
public:
    TCalcItem* Item(const char* Name) const {
        return MCMControlValves1()->CalcItemByName(QString::fromLatin1(Name));
    }
    TCalcParameter* Param(const char* Name) const {
        return qobject_cast<TCalcParameter*>(Item(Name));
    }
};

struct TFixture {
    TFixture() : Document(std::make_unique<TDocument>()) {
        // Window-less, as the automation makes it: every result is calculated.
        Document->SetNoOptimization(true);
        Document->SetCalcMessages(&Container);
        Document->SetActive(true);
    }
    ~TFixture() {
        Document->SetActive(false);
        Document->SetCalcMessages(nullptr);
    }
    void Status(const char* Name, int Value) const {
        auto* s = qobject_cast<TCustomCalcMultiSwitch*>(Document->Item(Name));
        ASSERT_NE(s, nullptr) << Name;
        s->SetSwitchStatus(Value);
    }
    void Check(const char* Name, bool Value) const {
        auto* s = qobject_cast<TCalcSwitch*>(Document->Item(Name));
        ASSERT_NE(s, nullptr) << Name;
        s->SetChecked(Value);
    }
    void Enter(const char* Name, Extended Value) const {
        TCalcParameter* p = Document->Param(Name);
        ASSERT_NE(p, nullptr) << Name;
        p->SetValuesParallel(Value, isUser, p->GetCalcUnitNo(), false);
    }
    Extended Value(const char* Name) const {
        TCalcParameter* p = Document->Param(Name);
        EXPECT_NE(p, nullptr) << Name;
        return p ? p->GetValue() : MathUtil::NA();
    }

    // Water at 20 °C through a globe valve DN 50 (in bar, kg/h and kg/m³).
    void Water(Extended p2) const {
        TDocument& d = *Document;
        Status("WhatToCalculate", 0);
        Status("Phase", phLiquid);
        Status("CalculatedPhase", cpLiquid);
        Status("ValveType", vtGlobe);
        Check("LineSize", true);
        Status("EnterDi", edDi);
        Status("EnterDi1", edDi);
        d.BeginSetValues();
        for (const auto& [name, value] : ControlValveTest::cTypedInWater) Enter(name, value);
        if (MathUtil::IsAvail(p2)) Enter("p2", p2);
        d.EndSetValues();
    }

    // Two stages of the given Kv in the given type, recalculated for the
    // chain outlet p2Res.
    void Chain(teResistorType Type, Extended Kv1, Extended Kv2, Extended p2Res) const {
        TDocument& d = *Document;
        Check("UseResistors", true);
        Status("ResistorType", Type);
        Status("ResistorCalcKind", rkRecalc);
        d.BeginSetValues();
        Enter("NRes", 2);
        Enter("p2Res", p2Res);
        d.MCMControlValves1()->ResistorDNList() = {50, 50};
        d.SetResistorKvValues({Kv1, Kv2}, true);
        d.EndSetValues();
    }

    TCalcMessageContainer Container;
    std::unique_ptr<TDocument> Document;
};

// Volume flow of the case in m³/h.
const Extended cQ = 36000 / 998.2L;

// Liquid, turbulent: the drop over a Kv is (Q/Kv)² bar.
Extended Drop(Extended Kv) {
    return (cQ / Kv) * (cQ / Kv);
}

} // namespace

class SCMControlValvesResistorChain : public testing::TestWithParam<double> {};

INSTANTIATE_TEST_SUITE_P(ValveOutlet, SCMControlValvesResistorChain,
                         testing::Values(6.0, double(MathUtil::NA())));

TEST_P(SCMControlValvesResistorChain, AGivenValveChainIsSolvedBackToTheValveOutlet) {
    TFixture f;
    TDocument& d = *f.Document;
    f.Water(GetParam());
    f.Chain(rtValve, 30, 40, 4);

    const tResistorList& stages = d.GetLARes()->GetResistorList();
    ASSERT_EQ(stages.size(), 2u);
    // Each stage reproduces its Kv; the pressures fall along the chain to
    // the given outlet.
    EXPECT_NEAR(double(stages[1].fp2), 4, 1e-6);
    for (std::size_t i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        const Extended kv = i == 0 ? 30 : 40;
        EXPECT_NEAR(double(stages[i].fkv), double(kv), double(kv) * 1e-3);
        EXPECT_GT(stages[i].fp1, stages[i].fp2);
        EXPECT_NEAR(double(stages[i].fp1 - stages[i].fp2), double(Drop(kv)),
                    double(Drop(kv)) * 0.02);
    }
    EXPECT_NEAR(double(stages[0].fp2), double(stages[1].fp1), 1e-6);

    // The valve outlet is the chain inlet, above the chain outlet, and the
    // valve is sized for the rest of the drop.
    const Extended p2 = f.Value("p2");
    EXPECT_NEAR(double(p2), double(stages[0].fp1), 1e-3);
    EXPECT_GT(p2, f.Value("p2Res"));
    const Extended kv = f.Value("kv");
    const Extended expected = cQ / std::sqrt(double(10 - p2));
    EXPECT_NEAR(double(kv), double(expected), double(expected) * 0.01);
    EXPECT_EQ(kv, d.CMControlValves(1)->Kv()->GetValue());

    // The chain's and the whole line's flow coefficients.
    const Extended kvRes = 1 / std::sqrt(1 / 900.0L + 1 / 1600.0L);
    EXPECT_NEAR(double(f.Value("kvRes")), double(kvRes), double(kvRes) * 1e-3);
    const Extended kvTot = 1 / std::sqrt(1 / (kv * kv) + 1 / (kvRes * kvRes));
    EXPECT_NEAR(double(f.Value("KvTot")), double(kvTot), double(kvTot) * 2e-3);
    // Within the document's own calculation passes.
    EXPECT_FALSE(d.MCMControlValves1()->GetIterationFailed());
}

// The given chain is part of the calculation file: read back, the document
// has its stages, its lists and the recalculation again.
TEST(SCMControlValvesResistorChainFile, TheStagesOfAGivenChainAreKeptInTheFile) {
    QTemporaryDir dir;
    const QString name = dir.filePath(QStringLiteral("chain.FCV"));
    {
        TFixture f;
        f.Water(6);
        f.Chain(rtValve, 30, 40, 4);
        ASSERT_EQ(f.Document->GetLARes()->GetResistorList().size(), 2u);
        ASSERT_TRUE(f.Document->SaveToFile(name, true));
    }
    TFixture f;
    TDocument& d = *f.Document;
    ASSERT_TRUE(d.ReadFromFile(name, true));
    const tResistorList& stages = d.GetLARes()->GetResistorList();
    ASSERT_EQ(stages.size(), 2u);
    EXPECT_NEAR(double(stages[0].fkv), 30, 0.03);
    EXPECT_NEAR(double(stages[1].fp2), 4, 1e-6);
    EXPECT_EQ(d.MCMControlValves1()->ResistorKvList().size(), 2u);
    EXPECT_EQ(d.MCMControlValves1()->ResistorP1List().size(), 3u);
    auto* kind = qobject_cast<TCustomCalcMultiSwitch*>(d.Item("ResistorCalcKind"));
    ASSERT_NE(kind, nullptr);
    EXPECT_EQ(kind->GetSwitchStatus(), rkRecalc);
    EXPECT_NEAR(double(f.Value("p2")), double(stages[0].fp1), 1e-3);
}

// A second operating point recalculates the chain of point 1 for its own
// flow: its stages take point 1's construction.
TEST(SCMControlValvesResistorChainPoints, ASecondPointRecalculatesTheChainForItsFlow) {
    TFixture f;
    TDocument& d = *f.Document;
    f.Water(6);
    f.Chain(rtValve, 30, 40, 4);
    f.Check("Use2ndOp", true);
    d.BeginSetValues();
    f.Enter("qmAp2", 30000);
    f.Enter("P1Ap2", 10);
    f.Enter("p2ResAp2", 4);
    d.EndSetValues();
    const tResistorList* stages = d.GetResistorList(2);
    ASSERT_NE(stages, nullptr);
    ASSERT_EQ(stages->size(), 2u);
    const Extended q = 30000 / 998.2L;
    const auto drop = [&](Extended Kv) { return (q / Kv) * (q / Kv); };
    EXPECT_NEAR(double((*stages)[1].fp2), 4, 1e-6);
    EXPECT_NEAR(double((*stages)[1].fp1 - 4), double(drop(40)), double(drop(40)) * 0.02);
    EXPECT_NEAR(double((*stages)[0].fp1 - (*stages)[0].fp2), double(drop(30)),
                double(drop(30)) * 0.02);
    EXPECT_NEAR(double((*stages)[0].fkv), 30, 0.03);
    // Point 1 keeps its own stages.
    EXPECT_NEAR(double(d.GetResistorList(1)->front().fp1), double(f.Value("p2")), 1e-3);
    const Extended p2 = f.Value("p2Ap2");
    EXPECT_NEAR(double(p2), double((*stages)[0].fp1), 1e-3);
    EXPECT_LT(p2, f.Value("p2"));
    const Extended kv = q / std::sqrt(double(10 - p2));
    EXPECT_NEAR(double(f.Value("kvAp2")), double(kv), double(kv) * 0.01);
}

} // namespace SCMControlValvesResistorChainTest
