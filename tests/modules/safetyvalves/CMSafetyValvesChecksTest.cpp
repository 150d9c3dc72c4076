/*
 * Loads a gas or a liquid base case into a safety-valve document, changes a few inputs and checks
 * which numbered messages appear and on which item. The first calculation goes through the
 * fixture's Run; later changes to the same document are followed by Calculate, so a message that
 * has to vanish is tested against one posted before. Besides messages, the tests read the marks
 * the calculation leaves on items: in use or not, detail level, input state and whether the user
 * may change them. The bellows limit alone is tested as a plain function, without a document.
 */
#include "modules/safetyvalves/CMSafetyValves.h"

#include "base/declarations/MathUtil.h"
#include "core/database/UDBInterface.h"

#include "tests/modules/safetyvalves/SafetyValvesTestDocument.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

// Kept apart from the names of the test sources compiled with it in one unit.
namespace CMSafetyValvesChecksTest {

using MathUtil::IsAvail;
using MathUtil::NA;

namespace {

// A found valve whose liquid coefficient falls linearly with the
// back-pressure ratio from 1 at 0.1 to 0.6 at 0.5.
std::unique_ptr<tSIVDescription2> LiquidCurveValve() {
    // The caller owns the record and a switch gets only the raw pointer, so the caller has to keep
    // it alive while the document calculates and detach it afterwards.
    auto d = std::make_unique<tSIVDescription2>();
    d->SetSIVFound(true);
    tAlphaWFunctionDescription2* c = d->GetAlphaWFunction(aw2pLiq);
    c->SetValid(true);
    c->SetFunctionType(fnPolynomial1);
    // Read as k0 + k1 * ratio: 1.1 - 0.1 = 1 at the lower end and 1.1 - 0.5 = 0.6 at the upper end
    // of the range set below.
    c->Setk0(1.1L);
    c->Setk1(-1);
    c->SetTmin(0.1L);
    c->SetTmax(0.5L);
    return d;
}

// True if none of the numbers was posted on any item; an empty list gives true. The caller prints
// the numbers found, as the result does not tell which one broke the expectation.
bool None(const TSafetyValvesFixture& f, std::initializer_list<int32_t> Nos) {
    for (int32_t no : Nos)
        if (!f.Messages(no).empty()) return false;
    return true;
}

} // namespace

// The difference is 10 - 9.95 = 0.05 bar, below the 0.1 named in the message. The back-pressure
// ratio of 0.995 would lie above the limits of the valve types, so their silence shows that this
// check comes first and ends the others.
TEST(CMSafetyValvesBackPressure, SmallPressureDifferenceStopsTheTypeChecks) {
    TSafetyValvesFixture f;
    f.ApiExample1();
    TCMSafetyValves* m = f.M();
    m->psp()->SetValue(10);
    m->p0a()->SetValue(9.95L);
    f.Run();
    // Asserted and not just expected, because the text of the first message is read below. That
    // text may carry a decimal point or a comma.
    ASSERT_EQ(f.Messages(1838).size(), 1u) << f.Numbers().toStdString();
    EXPECT_TRUE(f.On(1838, m->p0a()));
    EXPECT_TRUE(f.Messages(1838)[0]->GetMessageText().contains(QStringLiteral("0.1")) ||
                f.Messages(1838)[0]->GetMessageText().contains(QStringLiteral("0,1")))
        << f.Messages(1838)[0]->GetMessageText().toStdString();
    EXPECT_TRUE(None(f, {1805, 1858, 1860, 1861, 1862})) << f.Numbers().toStdString();
}

// The limit is a ratio of absolute pressures: with 6.70 bar a quarter is 1.675 bar. The test takes
// 0.26 (1.742 bar) and 0.24 (1.608 bar) to enclose it from both sides.
TEST(CMSafetyValvesBackPressure, SpringValveWithoutBellowsAboveAQuarter) {
    TSafetyValvesFixture f;
    f.ApiExample1();
    TCMSafetyValves* m = f.M();
    m->p0a()->SetValue(0.26L * 6.70L);
    f.Run();
    EXPECT_TRUE(f.On(1805, m->p0a())) << f.Numbers().toStdString();
    EXPECT_TRUE(f.On(1860, m->PRVType()));
    // The coefficient in use under API 520 is the database's K.
    EXPECT_TRUE(f.On(1804, m->kASMEGas())) << f.Numbers().toStdString();
    EXPECT_TRUE(m->kASMEGas()->GetCanModify());
    EXPECT_TRUE(m->kASMEGas()->GetCanBeOverruled());

    // A coefficient the user entered brings no 1804.
    m->kASMEGas()->ModifyValue(0.97L);
    // The back pressure is unchanged, so 1805 has to come again while 1804, posted by the run
    // before, has to be gone.
    m->Calculate();
    EXPECT_TRUE(f.On(1805, m->p0a()));
    EXPECT_EQ(m->kASMEGas()->GetInputState(), isUser);
    EXPECT_TRUE(f.Messages(1804).empty()) << f.Numbers().toStdString();

    // Just below the quarter nothing is posted.
    m->p0a()->SetValue(0.24L * 6.70L);
    m->Calculate();
    EXPECT_TRUE(None(f, {1804, 1805, 1860})) << f.Numbers().toStdString();
}

// A back pressure of 0.35 * 6.70 = 2.345 bar exceeds the limit without accumulation, 0.3 * 6.70 =
// 2.01 bar, but not the one with 16 %, 0.376 * 6.70 = 2.519 bar. The same back pressure therefore
// gives both outcomes.
TEST(CMSafetyValvesBackPressure, BellowsLimitAndPilotValves) {
    TSafetyValvesFixture f;
    f.ApiExample1();
    TCMSafetyValves* m = f.M();
    m->Norm()->SetSwitchStatus(svISO4126);
    m->Bellows()->SetSwitchStatus(beBellows);
    m->p0a()->SetValue(0.35L * 6.70L);
    f.Run();
    // Above the limit 0.3 of a bellows valve without correction factor.
    EXPECT_TRUE(f.On(1858, m->p0a())) << f.Numbers().toStdString();
    EXPECT_TRUE(f.On(1859, m->PRVType()));
    EXPECT_TRUE(f.Messages(1805).empty());
    // 16 % accumulation raise the limit to 0.376.
    m->UseAccumulation()->SetChecked(true);
    m->Accumulation()->SetValue(16);
    // The set pressure is lowered so that 16 % on top of its gauge value leads back to 6.70 bar:
    // 5.916 - 1.013 = 4.902, times 1.16 is 5.687, plus 1.013 is 6.70. The ratio stays at 0.35 and
    // only the limit moves.
    m->psp()->SetValue(6.70L - 0.16L * (6.70L - 1.01325L) / 1.16L);
    m->Calculate();
    EXPECT_TRUE(f.Messages(1858).empty()) << f.Numbers().toStdString();

    // A pilot valve never gets the type checks.
    for (teSIBellows bellows : {beBellows, beNoBellows}) {
        m->UseAccumulation()->SetChecked(false);
        m->Bellows()->SetSwitchStatus(bellows);
        m->PRVType()->SetSwitchStatus(tyPilot);
        // 4.02 bar is more than half of the set pressure and of 6.70 bar, hence above the highest
        // limit a bellows valve can reach. Silence can then only come from the pilot type.
        m->p0a()->SetValue(0.6L * 6.70L);
        m->Calculate();
        EXPECT_TRUE(None(f, {1805, 1858, 1859, 1860, 1861, 1862})) << f.Numbers().toStdString();
        m->Phase()->SetSwitchStatus(phLiquid);
        m->CalculatedPhase()->SetSwitchStatus(cpLiquid);
        m->Calculate();
        EXPECT_TRUE(None(f, {1805, 1858, 1859, 1860, 1861, 1862})) << f.Numbers().toStdString();
        // Back to gas, so that the second pass also tests the gas before the liquid.
        m->Phase()->SetSwitchStatus(phGas);
        m->CalculatedPhase()->SetSwitchStatus(cpGas);
    }
}

TEST(CMSafetyValvesBackPressure, BellowsLimitFollowsTheAccumulation) {
    const struct {
        Extended a, L;
    } cases[] = {{NA(), 0.3L}, {10, 0.3L}, {13, 0.338L}, {16, 0.376L}, {18.5L, 0.438L},
                 {21, 0.5L},   {30, 0.5L}};
    for (const auto& c : cases)
        EXPECT_NEAR(double(TCMSafetyValves::BellowsLimit(c.a)), double(c.L), 1e-15)
            << double(c.a);
}

TEST(CMSafetyValvesChecks, TableOfCases) {
    // One row is one change to the gas example. Expected pairs a message number with the name of
    // the item it must stand on; names are used because the table is built before any document
    // exists. Absent lists numbers that may not appear on any item. Messages in neither list are
    // not looked at.
    struct Case {
        const char* Name;
        std::function<void(TCMSafetyValves*)> Set;
        std::vector<std::pair<int32_t, const char*>> Expected;
        std::vector<int32_t> Absent;
    };
    // Rows often come in pairs around a limit. The required flow of 30000 lies above the certified
    // 26240.2 and is reported, while an excess of one part in 1E9, about 0.00003, has to count as
    // equal.
    const std::vector<Case> cases = {
        {"required above certified", [](TCMSafetyValves* m) { m->QmE()->SetValue(30000); },
         {{1801, "QmE"}, {1801, "QmT"}}, {}},
        {"required equal to certified at the digits",
         [](TCMSafetyValves* m) { m->QmE()->SetValue(26240.2236L * (1 + 1E-9L)); }, {}, {1801}},
        {"relieving pressure not above back pressure",
         [](TCMSafetyValves* m) { m->p0a()->SetValue(6.70L); },
         {{1803, "p0a"}, {1803, "psp"}}, {}},
        {"low set pressure under API 520", [](TCMSafetyValves* m) { m->psp()->SetValue(1.9L); },
         {{1107, "psp"}}, {}},
        {"1.9 bar under ISO 4126",
         [](TCMSafetyValves* m) {
             // The same 1.9 bar as in the row before; only the standard differs, so the lower
             // limit of the set pressure depends on it.
             m->Norm()->SetSwitchStatus(svISO4126);
             m->psp()->SetValue(1.9L);
         },
         {}, {1107}},
        {"1.05 bar under ISO 4126",
         [](TCMSafetyValves* m) {
             m->Norm()->SetSwitchStatus(svISO4126);
             m->psp()->SetValue(1.05L);
             // Keeps the back pressure below the set pressure of 1.05 bar.
             m->p0a()->SetValue(1);
         },
         {{1107, "psp"}}, {}},
        {"small flow diameter under ISO 4126",
         [](TCMSafetyValves* m) {
             m->Norm()->SetSwitchStatus(svISO4126);
             m->A0ord0()->SetSwitchStatus(svd0);
             m->d0Valve()->SetValue(5);
         },
         {{1156, "d0Valve"}}, {}},
        {"operating pressure near the set pressure",
         [](TCMSafetyValves* m) {
             // 95 % of the gauge set pressure, 6.416 bar absolute: near enough for 1826 but still
             // below 6.70 bar, so 1803 must stay away.
             m->pOperate()->SetValue(1.01325L + 0.95L * (6.70L - 1.01325L));
         },
         {{1826, "psp"}, {1826, "pOperate"}}, {1803}},
        {"operating pressure above the set pressure",
         [](TCMSafetyValves* m) {
             // 105 % gives 6.984 bar, above the set pressure. 1803 then replaces 1826; the two
             // exclude each other.
             m->pOperate()->SetValue(1.01325L + 1.05L * (6.70L - 1.01325L));
         },
         {{1803, "pOperate"}, {1803, "psp"}}, {1826}},
        {"zero gauge set pressure gives no ratio",
         [](TCMSafetyValves* m) {
             // A set pressure equal to the atmosphere makes the gauge value zero, and the ratio of
             // operating to set pressure would divide by it.
             m->psp()->SetValue(1.01325L);
             m->p0a()->SetValue(0.5L);
             m->pOperate()->SetValue(3);
         },
         {}, {1826}},
        {"legacy standard", [](TCMSafetyValves* m) { m->Norm()->SetSwitchStatus(svASME_VIII); },
         {{134, "Norm"}}, {}},
        {"current standard", [](TCMSafetyValves*) {}, {}, {134, 1801, 1803, 1107, 1156}},
        {"an error brings the fallback checks",
         [](TCMSafetyValves* m) {
             // The excessive flow supplies the error that 1801 stands for. Only then is the
             // missing viscosity named by 101; the last row removes the same viscosity without an
             // error and expects silence.
             m->QmE()->SetValue(30000);
             m->Eta1()->SetValue(NA());
         },
         {{101, "Eta1"}}, {}},
        {"no error, no fallback checks", [](TCMSafetyValves* m) { m->Eta1()->SetValue(NA()); },
         {}, {101}},
    };
    {
        // The flow diameter's limit stands in the text.
        TSafetyValvesFixture f;
        f.ApiExample1();
        // Picks the row of the small flow diameter by position, so a row inserted before it shifts
        // this index.
        cases[6].Set(f.M());
        f.Run();
        ASSERT_EQ(f.Messages(1156).size(), 1u) << f.Numbers().toStdString();
        EXPECT_TRUE(f.Messages(1156)[0]->GetMessageText().contains(QLatin1Char('6')))
            << f.Messages(1156)[0]->GetMessageText().toStdString();
    }
    for (const Case& c : cases) {
        TSafetyValvesFixture f;
        f.ApiExample1();
        c.Set(f.M());
        f.Run();
        for (const auto& [no, item] : c.Expected)
            EXPECT_TRUE(f.On(no, f.M()->CalcItemByName(QLatin1String(item))))
                << c.Name << ": " << no << "@" << item << " in " << f.Numbers().toStdString();
        for (int32_t no : c.Absent)
            EXPECT_TRUE(f.Messages(no).empty())
                << c.Name << ": " << no << " in " << f.Numbers().toStdString();
        // Where both expected entries share one number, exactly two messages are allowed; a third
        // item named by mistake would pass the loop above.
        if (c.Expected.size() == 2 && c.Expected[0].first == c.Expected[1].first) {
            EXPECT_EQ(f.Messages(c.Expected[0].first).size(), 2u) << c.Name;
        }
    }
}

TEST(CMSafetyValvesChecks, ViscosityCorrection) {
    // A viscous liquid under ISO 4126: the lower the Reynolds number, the
    // stronger the correction.
    bool strong = false, mild = false;
    // The sweep runs over several decades because the factor itself is not prescribed; the
    // expectations are derived from whatever value the engine returns.
    for (const Extended eta : {50.0L, 5.0L, 0.5L, 0.05L, 1E-3L}) {
        TSafetyValvesFixture f;
        f.Liquid();
        TCMSafetyValves* m = f.M();
        m->Norm()->SetSwitchStatus(svISO4126);
        m->Eta1()->SetValue(eta);
        f.Run();
        ASSERT_TRUE(m->KviAct()->GetUtilized());
        const Extended kvi = m->KviAct()->GetValue();
        ASSERT_TRUE(IsAvail(kvi)) << double(eta);
        // Exactly 0.3 still belongs to 1820. From 0.99 on no message comes, yet the factor is
        // shown as long as it is below 1: 0.995 is silent but has the low detail level.
        EXPECT_EQ(f.On(1820, m->KviAct()), kvi <= 0.3L) << double(kvi);
        EXPECT_EQ(f.On(1821, m->KviAct()), kvi > 0.3L && kvi < 0.99L) << double(kvi);
        EXPECT_EQ(m->KviAct()->GetDetailLevel(), kvi < 1 ? dlLow : dlHigh) << double(kvi);
        strong = strong || kvi <= 0.3L;
        mild = mild || (kvi > 0.3L && kvi < 0.99L);
    }
    // These two make sure that the sweep reached both message bands. Otherwise the loop could pass
    // without ever expecting one of the messages.
    EXPECT_TRUE(strong);
    EXPECT_TRUE(mild);
}

TEST(CMSafetyValvesFlowCases, LiquidWithoutFlashing) {
    TSafetyValvesFixture f;
    f.Liquid();
    TCMSafetyValves* m = f.M();
    f.Run();
    EXPECT_FALSE(m->Flashing()->GetChecked());
    EXPECT_TRUE(f.On(1848, m->Fr())) << f.Numbers().toStdString();
    // The flash checks stay silent: nothing flashes.
    EXPECT_TRUE(None(f, {101, 102, 1836, 1837, 1863, 1865})) << f.Numbers().toStdString();
    EXPECT_TRUE(m->Fr()->GetUtilized());
    // The casts give the braced list a single element type, which the loop needs because the items
    // are of different classes.
    for (TCalcItem* item : {static_cast<TCalcItem*>(m->Phi()), static_cast<TCalcItem*>(m->psi()),
                            static_cast<TCalcItem*>(m->FlashType()),
                            static_cast<TCalcItem*>(m->OmegaS()),
                            static_cast<TCalcItem*>(m->FlowType())})
        EXPECT_FALSE(item->GetUtilized()) << item->Name().toStdString();
    // ISO 4126 sizes it too, without the message.
    m->Norm()->SetSwitchStatus(svISO4126);
    m->Calculate();
    EXPECT_TRUE(f.Messages(1848).empty()) << f.Numbers().toStdString();
}

TEST(CMSafetyValvesFlowCases, FlashingLiquid) {
    TSafetyValvesFixture f;
    f.Liquid();
    TCMSafetyValves* m = f.M();
    // Saturated water at 150 °C relieving at 5 bar.
    m->Norm()->SetSwitchStatus(svISO4126);
    // The set pressure lies just above the vapour pressure of 4.76 bar entered below: the water
    // enters as a liquid and can flash on its way through the valve.
    m->psp()->SetValue(5);
    m->T1()->SetValue(150);
    m->pv1()->SetValue(4.76L);
    m->Rho1()->SetValue(917);
    m->rhoL()->SetValue(917);
    m->rhoV()->SetValue(2.55L);
    m->dHvT()->SetValue(2114);
    m->Cp1()->SetValue(4.31L);
    m->EnterAPI520()->SetSwitchStatus(eaDHV);
    m->QmE()->SetValue(20000);
    f.Run();
    ASSERT_TRUE(m->Flashing()->GetChecked());
    const int32_t flash = m->FlashType()->GetSwitchStatus();
    // Either flash type is accepted; the test fixes that the liquid flashes, not which regime the
    // engine finds.
    ASSERT_TRUE(flash == ftFlashHigh || flash == ftFlashLow) << flash << f.Numbers().toStdString();
    EXPECT_TRUE(m->gISO()->GetUtilized());
    EXPECT_TRUE(m->cISO()->GetUtilized());
    EXPECT_FALSE(m->gAPI()->GetUtilized());
    EXPECT_TRUE(m->NISO()->GetUtilized());
    EXPECT_TRUE(m->OmegaS()->GetUtilized());
    EXPECT_FALSE(m->pVC()->GetUtilized());
    EXPECT_FALSE(m->Fr()->GetUtilized());
    EXPECT_TRUE(f.On(1829, m->FlashType())) << f.Numbers().toStdString();
    EXPECT_TRUE(f.On(1856, m->Norm()));
    EXPECT_EQ(m->dHvT()->GetDetailLevel(), dlLow);

    // With integration the state in the throat takes the place of the omega parameter and of NISO,
    // so the two groups of items swap their use.
    m->EnterAPI520()->SetSwitchStatus(eaIntegration);
    m->Calculate();
    EXPECT_FALSE(m->NISO()->GetUtilized());
    EXPECT_FALSE(m->OmegaS()->GetUtilized());
    for (TCalcItem* item : {static_cast<TCalcItem*>(m->pVC()), static_cast<TCalcItem*>(m->tVC()),
                            static_cast<TCalcItem*>(m->rhoVC())})
        EXPECT_TRUE(item->GetUtilized()) << item->Name().toStdString();

    // A standard neither API 520 nor of the ISO group.
    m->EnterAPI520()->SetSwitchStatus(eaDHV);
    // The entry mode is back at its first setting, so the standard alone accounts for the change
    // from 1856 to 1828 and to gAPI.
    m->Norm()->SetSwitchStatus(svASME_XIII);
    m->Calculate();
    EXPECT_TRUE(f.On(1828, m->Norm())) << f.Numbers().toStdString();
    EXPECT_TRUE(f.Messages(1856).empty());
    EXPECT_TRUE(m->gAPI()->GetUtilized());
}

TEST(CMSafetyValvesCoefficients, ShownCoefficientAndCaseInUse) {
    TSafetyValvesFixture f;
    f.Liquid();
    TCMSafetyValves* m = f.M();
    m->Norm()->SetSwitchStatus(svISO4126);
    f.Run();
    // The given coefficient is the one in use.
    EXPECT_EQ(m->AlphaWLiquid()->GetDetailLevel(), dlLow);
    EXPECT_EQ(m->AlphaWxLiquid()->GetDetailLevel(), dlInvisible);
    EXPECT_EQ(m->kASMELiquid()->GetDetailLevel(), dlInvisible);
    EXPECT_TRUE(m->AlphaWLiquid()->GetUtilized());
    EXPECT_FALSE(m->AlphaWGas()->GetUtilized());
    EXPECT_FALSE(m->Kappa1()->GetUtilized());
    EXPECT_EQ(m->AlphaWMix()->GetDetailLevel(), dlInvisible);

    // A database valve's curve lowers the coefficient: the one in use is
    // shown and the given ones are looked up again.
    auto valve = LiquidCurveValve();
    // The switch keeps pointing to a record that this test owns.
    m->A0ord0()->SetSIVDescription2(valve.get());
    m->ValveFromDatabase()->SetChecked(true);
    m->p0a()->SetValue(1.01325L + 0.3L * 10);
    // A user value entered on purpose: the database has to overwrite it and take back the modified
    // mark, as checked below.
    m->kASMELiquid()->ModifyValue(0.6L);
    m->Calculate();
    // The given 0.55 times the curve at the absolute pressure ratio 4.01325 / 11.01325 = 0.3644,
    // within the curve's range: 0.55 * 0.7356 = 0.4046.
    EXPECT_NEAR(double(m->AlphaWxLiquid()->GetValue()), 0.55 * (1.1 - 4.01325 / 11.01325), 1e-12)
        << f.Numbers().toStdString();
    EXPECT_EQ(m->AlphaWxLiquid()->GetDetailLevel(), dlLow);
    EXPECT_EQ(m->AlphaWLiquid()->GetDetailLevel(), dlInvisible);
    EXPECT_EQ(m->kASMELiquid()->GetDetailLevel(), dlInvisible);
    EXPECT_FALSE(m->kASMELiquid()->GetModified());
    EXPECT_EQ(m->kASMELiquid()->GetInputState(), isDataBase);

    // A two-phase inlet uses the two-phase coefficient.
    m->FluidState()->SetSwitchStatus(fsTwoPhaseOneFluid);
    // The liquid coefficient stays in use for a two-phase inlet, although the mixture's
    // coefficient is now the one shown.
    m->Calculate();
    EXPECT_EQ(m->AlphaWMix()->GetDetailLevel(), dlLow);
    EXPECT_FALSE(m->Kappa1()->GetUtilized());
    EXPECT_TRUE(m->AlphaWLiquid()->GetUtilized());
    EXPECT_NE(m->AlphaWxLiquid()->GetDetailLevel(), dlLow);
    // The record is declared after the fixture and so destroyed before it; without this the switch
    // would hold a dangling pointer while the document is taken down.
    m->A0ord0()->SetSIVDescription2(nullptr);
}

// Counterpart of the spring valve above a quarter, where the same coefficient is open for entry.
// Here the 0.9 entered before the run is dropped and the item stays closed to changes.
TEST(CMSafetyValvesCoefficients, DatabaseCoefficientIsLockedWithinTheLimits) {
    TSafetyValvesFixture f;
    f.ApiExample1();
    TCMSafetyValves* m = f.M();
    m->ValveFromDatabase()->SetChecked(true);
    m->kASMEGas()->ModifyValue(0.9L);
    f.Run();
    EXPECT_FALSE(m->kASMEGas()->GetModified());
    EXPECT_FALSE(m->kASMEGas()->GetCanModify());
    EXPECT_FALSE(m->kASMEGas()->GetCanBeOverruled());
}

} // namespace CMSafetyValvesChecksTest
