// The recalculation of a resistor chain gives the same stage pressures in a
// fresh document and in one that recalculated another chain before: liquids
// and gases behind a valve, one to four stages. The walk along the chain
// starts each stage from its record, which the document keeps (and stores),
// and searches its inlet pressure until the stage's Kv is met to 3 digits:
// the pressures agree to that search, not further.
#include "modules/throttling/CMResistor.h"

#include "ResistorChainTestDocument.h"
#include "base/declarations/MathUtil.h"

#include "tests/FreshAndUsedEngine.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

// Kept apart from the names of the test sources compiled with it in one unit.
namespace CMResistorRecalcFreshTest {

using FreshAndUsed::OneOf;
using FreshAndUsed::Uniform;

namespace {

struct TCase {
    bool Gas;
    Extended P1, P2, KvValve, Qm;
    std::vector<Extended> Kv;
};

TCase NewCase(std::mt19937& R, bool Gas) {
    TCase c{};
    c.Gas = Gas;
    c.P1 = Uniform(R, 5, 40);
    c.P2 = c.P1 * Uniform(R, 0.1, 0.6);
    c.KvValve = Uniform(R, 5, 60);
    const int stages = OneOf(R, {1, 2, 3, 4});
    for (int i = 0; i < stages; ++i)
        c.Kv.push_back(Uniform(R, 10, 120));
    // A flow that the valve and the chain pass between the two pressures.
    c.Qm = c.Gas ? Uniform(R, 300, 3000) : Uniform(R, 5000, 40000);
    return c;
}

void Apply(TChainFixture& f, const TCase& c) {
    f.Document->BeginSetValues();
    TChainTestThrottle* t = f.T();
    TCMResistor* r = f.R();
    SetSingleHoleChain(*r, Extended(c.Kv.size()), rkRecalc);
    if (c.Gas) {
        t->Phase()->SetSwitchStatus(phGas);
        t->T1()->SetValue(20);
        t->Rho1 = c.P1 * 1.19L;
        t->Eta1 = 1.8E-5L;
        t->Kappa1 = 1.4L;
        t->Z1 = 1;
        t->Pc = 37.7L;
        t->Pv1 = MathUtil::NA();
        r->Phase()->SetSwitchStatus(phGas);
        r->SubstanceType()->SetSwitchStatus(stAir);
        r->rho1()->SetValue(c.P1 * 0.6L * 1.19L);
        r->rho1Valve()->SetValue(c.P1 * 0.6L * 1.19L);
        r->eta1()->SetValue(1.8E-5L);
        r->kappa1()->SetValue(1.4L);
        r->Z1()->SetValue(1);
        r->pc()->SetValue(37.7L);
        r->pv1()->SetValue(MathUtil::NA());
        r->xt()->OverruleValue(0.7L, false);
    } else {
        SetThrottleWater(*t);
        t->Kappa1 = MathUtil::NA();
        t->Z1 = MathUtil::NA();
        SetResistorWater(*r);
        r->kappa1()->SetValue(MathUtil::NA());
        r->Z1()->SetValue(MathUtil::NA());
    }
    t->P1()->SetValue(c.P1);
    t->Kv()->SetValue(c.KvValve);
    r->fl2()->OverruleValue(0.8L, false);
    r->qm()->SetValue(c.Qm);
    r->p1()->SetValue(c.P1 * 0.6L);
    r->p2()->SetValue(c.P2);
    f.Document->KvList = c.Kv;
    f.Document->DNList = std::vector<Extended>(c.Kv.size(), 100);
    f.Document->EndSetValues();
    r->RecalculateResistors(rkRecalc, true);
    r->DesignResistors(rkRecalc);
}

FreshAndUsed::TResults Read(TChainFixture& f) {
    FreshAndUsed::TResults results{{"p1", f.R()->p1()->GetValue()}};
    for (const tAResistor& stage : f.Records()) {
        results.push_back({"stage p1", stage.fp1});
        results.push_back({"stage p2", stage.fp2});
        results.push_back({"stage rho1", stage.frho1});
        results.push_back({"stage Kv", stage.fkv});
    }
    return results;
}

} // namespace

// The test document has no medium module of its own: the stages take the
// medium the throttle and the resistor module give, so each run keeps to one
// kind of medium.
TEST(ResistorRecalculationFresh, AChainAfterAnotherGivesTheFreshStagePressures) {
    for (const bool gas : {false, true}) {
        SCOPED_TRACE(gas ? "gas" : "liquid");
        const int sized = FreshAndUsed::ExpectAgree<TChainFixture, TCase>(
            150, gas ? 1933 : 1932, [gas](std::mt19937& R) { return NewCase(R, gas); },
            [] { return std::make_unique<TChainFixture>(); }, Apply, Read, 2e-3);
        EXPECT_GT(sized, 100);
    }
}

} // namespace CMResistorRecalcFreshTest
