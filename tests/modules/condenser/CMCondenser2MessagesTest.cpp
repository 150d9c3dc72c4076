// The condensing step module: the condensing temperature it hands the
// engine, the film iteration across calculations, and the numbered checks
// of the condensing side at their thresholds.
#include "modules/condenser/CMCondenser2.h"

#include "CondenserStepDocument.h"
#include "base/declarations/BasicDecl.h"
#include "base/declarations/MathUtil.h"
#include "core/framework/CompCalcLinkMultiSwitches.h"
#include "core/framework/CompCalcLinkParamKinds.h"
#include "modules/condenser/UCondenser2.h"

#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <utility>

using MathUtil::IsAvail;
using MathUtil::NA;

namespace {

// Each test, and each row of a case table, builds its own instance, so messages and a settled film
// cannot leak from one case into the next. The base is constructed before m is initialised, which
// is why D() can be called here.
struct TCondenserChecks : TCondenserStepFixture {
    TCMCondenser2* m = D();

    // Steam at 100 °C on four rows of 25 x 2 mm steel tubes, 2 m long, 20
    // per pass, 2 passes; coolant from 20 to 40 °C with 5000 W/(m²·K).
    void Condenser() {
        // These inputs are entered independently and must agree with each other: DiP 21 is 25 −
        // 2·2, and t2k 40 is 20 + 20. The set is also chosen to raise no message: 1000 kg/h at 0.6
        // kg/m³ is 0.463 m³/s, which in a 150 mm nozzle flows at about 26 m/s, under the limit of
        // 30.
        Values({{m->RfK(), 0},      {m->Tk(), 20},         {m->dTk(), 20},        {m->tvk(), 100},
                {m->t2k(), 40},     {m->alphaK(), 5000},   {m->RfD(), 0},         {m->dhvD(), 2257},
                {m->rhoD(), 0.6L},  {m->Td(), 100},        {m->tvD(), 100},       {m->qmD(), 1000},
                {m->rhoC(), 958},   {m->lambdaC(), 0.68L}, {m->etaC(), 2.82E-4L}, {m->ttC(), 0},
                {m->DaP(), 25},     {m->DiP(), 21},        {m->tP(), 2},          {m->L(), 2},
                {m->lambdaP(), 50}, {m->NK(), 20},         {m->Gk(), 2},          {m->Nu(), 4},
                {m->DD(), 150},     {m->DF(), 40}});
    }
    // The two wrappers hide the base functions of the same name, so the qualification is needed to
    // reach the versions that take a module.
    void Calculate() { TCondenserStepFixture::Calculate(m); }
    // Tests enter outputs such as UStD by hand and then call Run to have them checked, with the
    // rest of the inputs left out.
    void Run() { TCondenserStepFixture::Run(m); }
};

} // namespace

// The expected td is the lower of Td and tvD, or the one that is available: 110 and 100 give 100,
// 95 and 100 give 95, and a missing Td gives tvD.
TEST(CMCondenser2Messages, CondensesAtTheBoilingTemperature) {
    const Extended na = NA();
    const struct {
        const char* What;
        Extended Td, tvD, td;
    } cases[] = {
        {"superheated", 110, 100, 100},         {"saturated", 100, 100, 100},
        {"below boiling", 95, 100, 95},         {"no vapour temperature", na, 100, 100},
        {"no boiling temperature", 95, na, 95},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.What);
        TCondenserChecks c;
        c.Condenser();
        c.m->SetActive(true);
        // Written after Condenser(), so that the two temperatures replace its 100 °C and the other
        // inputs stay complete.
        c.Values({{c.m->Td(), k.Td}, {c.m->tvD(), k.tvD}});
        c.Calculate();
        EXPECT_EQ(c.m->Condenser2()->td(), k.td);
    }
}

// The film temperature difference depends on the film coefficient and the coefficient on the
// difference, so the module has to iterate. A single Calculate must end with outputs that fit
// together.
TEST(CMCondenser2Messages, OneCalculationSettlesTheFilmTemperature) {
    TCondenserChecks c;
    c.Condenser();
    c.m->SetActive(true);
    c.Calculate();
    // Checked before any result is read from the engine, because a getter may compute a missing
    // result and so hide one that was left invalid.
    ASSERT_TRUE(c.m->Condenser2()->CalcSet().GetValid(TCondenser2::cidtD));
    // All outputs belong to the settled film: the film carries the flux
    // that the overall coefficient carries over the mean difference.
    const double flux = double(c.m->KaD()->GetValue() * c.m->DtmD()->GetValue());
    EXPECT_NEAR(double(c.m->AlphaD()->GetValue() * c.m->DtD()->GetValue()), flux, 1e-5 * flux);
    // The condensate mean lies halfway between the condensing temperature, 100 here, and the
    // film's cold side: a DtD of 10 would give 95.
    EXPECT_NEAR(double(c.m->tmC()->GetValue()), 100 - double(c.m->DtD()->GetValue()) / 2, 1e-12);
    const Extended settled = c.m->DtD()->GetValue();
    c.Calculate();
    // Exact equality is intended: a repeated calculation must not move the settled value by even
    // one more small step.
    EXPECT_EQ(c.m->DtD()->GetValue(), settled);
    TCondenser2& e = *c.m->Condenser2();
    const std::pair<TCalcParameter*, Extended> results[] = {
        {c.m->tmC(), e.tmC()},       {c.m->Aa(), e.Aa()},       {c.m->DtmD(), e.dtmD()},
        {c.m->AlphaD(), e.alphaD()}, {c.m->QReal(), e.QReal()}, {c.m->KaD(), e.kaD()},
        {c.m->UStD(), e.wStD()},     {c.m->UStc(), e.wStC()}};
    // The tolerance is relative to the engine's value. Availability is asserted first, since a
    // comparison with an undefined value would say nothing.
    for (const auto& [item, value] : results) {
        ASSERT_TRUE(IsAvail(value)) << item->objectName().toStdString();
        EXPECT_NEAR(double(item->GetValue()), double(value), 1e-12 * std::fabs(double(value)))
            << item->objectName().toStdString();
    }
    // 1000 kg/h of steam in a 150 mm nozzle is fast but below 30 m/s.
    EXPECT_EQ(c.Total(), 0);
}

TEST(CMCondenser2Messages, AnInactiveModuleChangesNothing) {
    TCondenserChecks c;
    c.Condenser();
    // With DaP 25 this wall would raise message 108 if the checks ran, so the total of 0 shows
    // that they do not.
    c.Values({{c.m->tP(), 12.5L}});
    c.Calculate();
    EXPECT_EQ(c.Total(), 0);
    EXPECT_FALSE(IsAvail(c.m->QReal()->GetValue()));
}

TEST(CMCondenser2Messages, CoolantAsHotAsTheVapour) {
    const Extended na = NA();
    // Td is compared first, and tvD counts when Td is missing or not reached. In the second case
    // both are 100, yet the messages name Td alone. A gap of 0.001 at 100 counts as equal, one of
    // 0.01 does not.
    const struct {
        const char* What;
        Extended t2k, Td, tvD;
        bool OnTd, OnTvD;
    } cases[] = {
        {"below", 99.99L, 100, 100, false, false},
        {"within five digits", 99.999L, 100, 100, true, false},
        {"above the vapour", 101, 100, 120, true, false},
        {"no vapour temperature, at boiling", 100, na, 100, false, true},
        {"below the vapour, above boiling", 105, 110, 100, false, true},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.What);
        TCondenserChecks c;
        c.Values(
            {{c.m->t2k(), k.t2k}, {c.m->Td(), k.Td}, {c.m->tvD(), k.tvD}, {c.m->dhvD(), 2257}});
        c.Run();
        // Has takes the number, then the item that carries the message, then the items it names.
        // One breach puts the same number on both items, naming the pair in the same order.
        EXPECT_EQ(c.Has(2301, {c.m->t2k(), c.m->t2k(), c.m->Td()}), k.OnTd);
        EXPECT_EQ(c.Has(2301, {c.m->Td(), c.m->t2k(), c.m->Td()}), k.OnTd);
        EXPECT_EQ(c.Has(2301, {c.m->t2k(), c.m->t2k(), c.m->tvD()}), k.OnTvD);
        EXPECT_EQ(c.Has(2301, {c.m->tvD(), c.m->t2k(), c.m->tvD()}), k.OnTvD);
        // Counted by number and not in total, because Td 110 over tvD 100 also brings the messages
        // for superheated vapour.
        EXPECT_EQ(c.Count(2301), k.OnTd || k.OnTvD ? 2 : 0);
    }
}

// Message 2304 appears when Td is more than 5 K above tvD: not at 105, but at 105.1. Where dhvD
// was not entered by the user, a second message on it depends on the substance type, 2320 for
// water and the library, 2319 for the others tried here.
TEST(CMCondenser2Messages, SuperheatedVapourAndItsEnthalpyOfEvaporation) {
    const struct {
        const char* What;
        Extended Td;
        int Type;
        tInputState State;
        int Expected; // 0: only 2304, -1: nothing
    } cases[] = {
        {"5 K", 105, stWater, isDataBase, -1},
        {"water from the database", 105.1L, stWater, isDataBase, 2320},
        {"library substance", 120, stRUBochum, isCalculated, 2320},
        {"standard substance", 120, stOthers, isDataBase, 2319},
        {"solution", 120, stSolution, isCalculated, 2319},
        {"entered by the user", 120, stOthers, isUser, 0},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.What);
        TCondenserChecks c;
        c.Values({{c.m->Td(), k.Td}, {c.m->tvD(), 100}, {c.m->dhvD(), 2257}});
        // Follows Values so that the state of the case is the last one written.
        c.m->dhvD()->SetInputState(k.State);
        c.m->SubstanceType()->SetSwitchStatus(k.Type);
        c.Run();
        if (k.Expected < 0) {
            EXPECT_EQ(c.Total(), 0);
            continue;
        }
        EXPECT_TRUE(c.Has(2304, {c.m->Td()}));
        if (k.Expected > 0) {
            EXPECT_TRUE(c.Has(k.Expected, {c.m->dhvD()}));
        }
        EXPECT_EQ(c.Total(), k.Expected > 0 ? 2 : 1);
    }
    // Without an enthalpy of evaporation the vapour temperature must be
    // the boiling one.
    TCondenserChecks c;
    // dhvD is left out on purpose. The total of 3 below is 2303 on both items plus 2304 for the
    // 100 K of superheat.
    c.Values({{c.m->Td(), 200}, {c.m->tvD(), 100}});
    c.Run();
    EXPECT_TRUE(c.Has(2303, {c.m->Td(), c.m->dhvD()}));
    EXPECT_TRUE(c.Has(2303, {c.m->dhvD(), c.m->dhvD()}));
    EXPECT_TRUE(c.Has(2304, {c.m->Td()}));
    EXPECT_EQ(c.Total(), 3);
    // An excess of 0.4 K still passes as boiling. The total of 0 also shows that a new Run drops
    // the messages of the previous one.
    c.Values({{c.m->Td(), 100.4L}});
    c.Run();
    EXPECT_EQ(c.Total(), 0);
}

// The limits differ in kind: a wall of exactly half the diameter, 12.5 of 25, is already reported,
// while velocities of exactly 30 and 2 are still accepted.
TEST(CMCondenser2Messages, AWallOfHalfTheDiameterAndFastNozzles) {
    const struct {
        const char* What;
        Extended tP, UStD, UStc;
        int Messages;
    } cases[] = {
        {"at the limits", 12.499L, 30, 2, 0},
        {"wall of half the diameter", 12.5L, 30, 2, 2},
        {"vapour nozzle", 2, 30.01L, 2, 2},
        {"condensate nozzle", 2, 30, 2.01L, 2},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.What);
        TCondenserChecks c;
        c.Values(
            {{c.m->tP(), k.tP}, {c.m->DaP(), 25}, {c.m->UStD(), k.UStD}, {c.m->UStc(), k.UStc}});
        c.Run();
        EXPECT_EQ(c.Total(), k.Messages);
        if (k.tP >= 12.5L) {
            EXPECT_TRUE(c.Has(108, {c.m->tP(), c.m->tP(), c.m->DaP()}));
            EXPECT_TRUE(c.Has(108, {c.m->DaP(), c.m->tP(), c.m->DaP()}));
        }
        if (k.UStD > 30) {
            // Unlike 108, a nozzle breach uses two numbers: 2305 on the velocity, naming the
            // diameter, and 2306 the other way round. DD is not entered in this test and still
            // gets its message.
            EXPECT_TRUE(c.Has(2305, {c.m->UStD(), c.m->DD()}));
            EXPECT_TRUE(c.Has(2306, {c.m->DD(), c.m->UStD()}));
        }
        if (k.UStc > 2) {
            EXPECT_TRUE(c.Has(2305, {c.m->UStc(), c.m->DF()}));
            EXPECT_TRUE(c.Has(2306, {c.m->DF(), c.m->UStc()}));
        }
    }
}
