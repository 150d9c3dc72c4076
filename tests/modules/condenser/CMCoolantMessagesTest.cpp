// The coolant step module: the engine's results in its outputs, and the
// numbered checks of the coolant side, by number, item and the items named,
// at their thresholds.
#include "modules/condenser/CMCoolant.h"

#include "CondenserStepDocument.h"
#include "base/declarations/MathUtil.h"
#include "core/framework/CompCalcLinkParamKinds.h"
#include "modules/condenser/uCoolant.h"

#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <utility>

using MathUtil::IsAvail;
using MathUtil::IsNA;

namespace {

// Works like the fixture of the condensing side, with K() supplying the module. The tests here do
// not call SetActive before Calculate.
struct TCoolantChecks : TCondenserStepFixture {
    tCMCoolant* m = K();

    // 25 x 2 mm tubes of 3 m, 10 per pass, 2 passes, 12 m³/h of water-like
    // coolant from 20 °C, 300 kg/h of steam condensing.
    void Exchanger() {
        // The expected numbers below rest on these inputs: Da and s give the 21 mm bore, and qmv
        // times dhv gives the heat flow. A change here has to be carried over to them.
        Values({{m->Da(), 25},
                {m->s(), 2},
                {m->qmv(), 300},
                {m->dhv(), 2257},
                {m->T1k(), 20},
                {m->TvK(), 100},
                {m->ttK(), 0},
                {m->P1k(), 5},
                {m->qvk(), 12},
                {m->nk(), 10},
                {m->l(), 3},
                {m->dStK(), 100},
                {m->nG(), 2},
                {m->EtaK(), 0.001L},
                {m->RhoK(), 1000},
                {m->LambdaK(), 0.6L},
                {m->cpK(), 4.2L}});
    }
    void Calculate() { TCondenserStepFixture::Calculate(m); }
    void Run() { TCondenserStepFixture::Run(m); }
    // Counts the messages numbered above 2300 and leaves out lower ones, which Total would
    // include.
    int Numbered() const {
        int n = 0;
        for (int32_t i = 0; i < Container.GetMessageCount(); ++i)
            if (Container.GetMessageItem(i)->GetNo() > 2300) ++n;
        return n;
    }
};

} // namespace

TEST(CMCoolantMessages, TheOutputsCarryTheEngineResults) {
    TCoolantChecks c;
    c.Exchanger();
    c.Calculate();
    tCoolant& e = *c.m->Coolant();
    // The flow stays clear of the limits: about 0.96 m/s in the tubes gives Re =
    // 0.96·0.021·1000/0.001, roughly 20 200 against 2300, and a 100 mm nozzle sees about 0.4 m/s
    // against 4.
    EXPECT_EQ(c.Total(), 0);
    const std::pair<TCalcParameter*, Extended> results[] = {
        {c.m->Q(), e.Q()},           {c.m->Di(), e.Di()},   {c.m->dtk(), e.dtk()},
        {c.m->wk(), e.wk()},         {c.m->Rek(), e.Rek()}, {c.m->tmk(), e.tmk()},
        {c.m->alphak(), e.alphak()}, {c.m->t2k(), e.t2k()}, {c.m->wStk(), e.wStk()},
        {c.m->dpK(), e.dpK()}};
    for (const auto& [item, value] : results) {
        ASSERT_TRUE(IsAvail(value)) << item->objectName().toStdString();
        EXPECT_NEAR(double(item->GetValue()), double(value), 1e-12 * std::fabs(double(value)))
            << item->objectName().toStdString();
    }
    // The Nusselt number is a whole number.
    EXPECT_EQ(c.m->Nuk()->GetValue(), std::round(double(e.Nuk())));
    // 300 kg/h times 2257 kJ/kg, in kJ/h. Whole numbers allow an exact comparison.
    EXPECT_EQ(c.m->Q()->GetValue(), 677100);
    EXPECT_EQ(c.m->Di()->GetValue(), 21);
    // 12 m³/h through 10 tubes of 21 mm.
    EXPECT_NEAR(double(c.m->wk()->GetValue()), 12 / 3600.0 / (10 * M_PI * 0.021 * 0.021 / 4),
                1e-12);
}

TEST(CMCoolantMessages, CoolantAtItsMeltingTemperatureStopsTheChecks) {
    TCoolantChecks c;
    c.Exchanger();
    // T1k equals the ttK of 0 set by Exchanger(), so equality already counts as frozen. P1k is so
    // low that even a small pressure drop would exceed it, and the count of one below therefore
    // covers the pressure messages too.
    c.Values({{c.m->T1k(), 0}, {c.m->P1k(), 0.001L}});
    c.Calculate();
    EXPECT_TRUE(IsNA(c.m->t2k()->GetValue()));
    EXPECT_EQ(c.Numbered(), 1);
    EXPECT_TRUE(c.Has(2307, {c.m->T1k(), c.m->ttK()}));
}

TEST(CMCoolantMessages, BoilingCoolantKeepsTheLastMeanTemperature) {
    TCoolantChecks c;
    c.Exchanger();
    c.Calculate();
    const Extended mean = c.m->tmk()->GetValue();
    // Makes sure that a real mean was computed, so the later equality cannot hold just because tmk
    // stayed at the inlet temperature.
    EXPECT_GT(mean, 20);
    // Ten times the steam raises the outlet above boiling.
    c.Values({{c.m->qmv(), 3000}});
    // 3000 kg/h release 6 771 000 kJ/h. Divided by 12·1000·4.2 = 50 400 kJ/(h·K), that is a rise
    // of about 134 K, so the outlet would reach 154 °C. It is held at TvK instead, and tmk is not
    // updated from it.
    c.Calculate();
    EXPECT_EQ(c.m->t2k()->GetValue(), 100);
    EXPECT_EQ(c.m->tmk()->GetValue(), mean);
    // Two of 2308, one on each temperature, and one each of 2309 and 2310 on the inputs T1k and
    // qvk.
    EXPECT_EQ(c.Numbered(), 4);
    EXPECT_TRUE(c.Has(2308, {c.m->t2k(), c.m->t2k(), c.m->TvK()}));
    EXPECT_TRUE(c.Has(2308, {c.m->TvK(), c.m->t2k(), c.m->TvK()}));
    EXPECT_TRUE(c.Has(2309, {c.m->T1k()}));
    EXPECT_TRUE(c.Has(2310, {c.m->qvk()}));

    // Within five digits of boiling counts as boiling.
    TCoolantChecks v;
    // A fresh fixture with just these two values keeps the other checks quiet, so the result
    // depends on the comparison alone.
    v.Values({{v.m->t2k(), 99.999L}, {v.m->TvK(), 100}});
    v.Run();
    EXPECT_EQ(v.Count(2308), 2);
    v.Values({{v.m->t2k(), 99.9L}});
    v.Run();
    EXPECT_EQ(v.Total(), 0);
}

// Both limits are themselves accepted: Re 2300 and 4 m/s give nothing. The two checks are
// independent, each adding a pair of messages, hence 4 when both fail.
TEST(CMCoolantMessages, LaminarFlowAndAFastNozzleAtTheirLimits) {
    const struct {
        const char* What;
        Extended Rek, wStk;
        int Messages;
    } cases[] = {
        {"Re 2300, 4 m/s", 2300, 4, 0},
        {"Re 2299", 2299, 4, 2},
        {"4.01 m/s", 2300, 4.01L, 2},
        {"both", 1000, 5, 4},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.What);
        TCoolantChecks c;
        c.Values({{c.m->Rek(), k.Rek}, {c.m->wStk(), k.wStk}});
        c.Run();
        EXPECT_EQ(c.Total(), k.Messages);
        if (k.Rek < 2300) {
            EXPECT_TRUE(c.Has(2313, {c.m->Rek(), c.m->Da()}));
            EXPECT_TRUE(c.Has(2314, {c.m->Da(), c.m->Rek()}));
        }
        if (k.wStk > 4) {
            EXPECT_TRUE(c.Has(2305, {c.m->wStk(), c.m->dStK()}));
            EXPECT_TRUE(c.Has(2306, {c.m->dStK(), c.m->wStk()}));
        }
    }
}

TEST(CMCoolantMessages, APressureDropAboveTheInletPressure) {
    const struct {
        const char* What;
        Extended nG;
        bool Passes;
    } cases[] = {{"one pass", 1, false}, {"two passes", 2, true}};
    for (const auto& k : cases) {
        SCOPED_TRACE(k.What);
        TCoolantChecks c;
        // A drop equal to the inlet pressure is accepted, 0.5 against 0.5. The geometry is entered
        // because the messages go to the items that have a value.
        c.Values({{c.m->P1k(), 0.5L},
                  {c.m->dpK(), 0.5L},
                  {c.m->Da(), 25},
                  {c.m->nk(), 10},
                  {c.m->l(), 3},
                  {c.m->nG(), k.nG},
                  {c.m->qvk(), 12}});
        c.Run();
        EXPECT_EQ(c.Total(), 0);
        c.Values({{c.m->dpK(), 0.6L}});
        c.Run();
        EXPECT_TRUE(c.Has(2301, {c.m->dpK(), c.m->dpK(), c.m->P1k()}));
        EXPECT_TRUE(c.Has(2301, {c.m->P1k(), c.m->dpK(), c.m->P1k()}));
        EXPECT_TRUE(c.Has(2312, {c.m->Da()}));
        EXPECT_TRUE(c.Has(2312, {c.m->nk()}));
        EXPECT_TRUE(c.Has(2311, {c.m->l()}));
        EXPECT_TRUE(c.Has(2311, {c.m->qvk()}));
        // With a single pass, nG gets no message. The total is 2 of 2301, 2 of 2312 and 2 of 2311,
        // which makes 6, and nG adds the seventh.
        EXPECT_EQ(c.Has(2311, {c.m->nG()}), k.Passes);
        EXPECT_EQ(c.Total(), k.Passes ? 7 : 6);
    }
    // The entered inlet pressure counts even out of its bounds; a missing
    // geometry item is not named.
    TCoolantChecks c;
    // The bound of 0.1 makes the entered 0.5 unavailable as a calculation value, so the two
    // messages of 2301 below can come only from a check that reads the value as entered.
    c.m->P1k()->SetUpperBound(0.1L);
    c.Values({{c.m->P1k(), 0.5L}, {c.m->dpK(), 0.6L}});
    EXPECT_TRUE(IsNA(c.m->P1k()->GetCalcValue()));
    c.Run();
    EXPECT_EQ(c.Count(2301), 2);
    EXPECT_EQ(c.Total(), 2);
}
