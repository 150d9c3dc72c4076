// The fire-case step: its items and lists, the engine's results in its
// outputs, the relieving temperature of a boiling liquid, entered and
// overruled values, and a step switched off.
#include "modules/safetyvalves/CMFireCase.h"

#include "base/declarations/MathUtil.h"
#include "modules/safetyvalves/uFireCase.h"

#include "tests/modulebase/ModuleTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <numbers>
#include <utility>

// Kept apart from the names of the test sources compiled with it in one unit.
namespace CMFireCaseTest {

using MathUtil::IsAvail;

namespace {

constexpr long double cPi = std::numbers::pi_v<long double>;
constexpr long double cQGood = 155497.51020899L;

// A standing flat-ended bare vessel of 2 m × 6 m on the ground, filled
// 3 m with a liquid boiling at 150 °C under 10 bar.
struct TFireFixture {
    TFireFixture() {
        Container.SetActive(true);
        m.SetCalcMessages(&Container);
        m.SetActive(true);
        // The outputs are marked as used and the module is active before the first input is set,
        // so the tests can read results without calling Calculate themselves.
        for (TCalcParameter* p : std::initializer_list<TCalcParameter*>{
                 m.T(), m.WettedArea(), m.EnvFactor(), m.ficaSizingFactor(), m.ficaQm(), m.ficaQ()})
            p->SetIsUsed(true);
        m.ShowFireCase()->SetChecked(true);
        m.Orientation()->SetSwitchStatus(orVertical);
        m.Insulation()->SetSwitchStatus(inBare);
        m.GoodDrainage()->SetChecked(true);
        Set({{m.ficaLs(), 6},
             {m.ficaD(), 2},
             {m.ficaH(), 0},
             {m.ficaF(), 3},
             {m.dHvp(), 400},
             {m.tv(), 150},
             {m.p(), 10},
             {m.pOperate(), 5},
             {m.tOperate(), 20},
             {m.Kappa(), 1.4L},
             {m.Rho(), 9},
             {m.TWall(), 593}});
        m.Alpha()->SetValue(0.975L);
    }
    // The container is declared before the module and so outlives it; the pointer is still taken
    // back before either member is destroyed.
    ~TFireFixture() { m.SetCalcMessages(nullptr); }

    void Set(std::initializer_list<std::pair<TCalcParameter*, Extended>> Values) {
        for (const auto& [p, v] : Values)
            p->SetValue(v);
    }

    TCalcMessageContainer Container;
    TCMFireCase m;
};

// For 2 m diameter and 3 m filling this is 6π for the shell and π·2²/4 = π for the bottom, 7π or
// about 21.99 m².
const long double cWettedArea = cPi * 2 * 3 + cPi; // shell to 3 m and the bottom

} // namespace

TEST(CMFireCase, CarriesItsItemsWithTheirLists) {
    // The bare module, without the fixture, shows that items and lists exist right after
    // construction, with no container attached and nothing switched on.
    TCMFireCase m;
    for (const char* name : {"ShowFireCase",
                             "EnterFGas",
                             "T",
                             "tOperate",
                             "tv",
                             "p",
                             "pOperate",
                             "Rho",
                             "Kappa",
                             "FireSizingMethod",
                             "Tankshape",
                             "CylEnds",
                             "Orientation",
                             "GoodDrainage",
                             "Insulation",
                             "Alpha",
                             "ficaLs",
                             "ficaD",
                             "dHvp",
                             "KIns",
                             "DIns",
                             "ficaH",
                             "ficaF",
                             "WettedArea",
                             "EnvFactor",
                             "ficaSizingFactor",
                             "ficaQm",
                             "ficaQ",
                             "TWall"})
        EXPECT_NE(m.CalcItemByName(QString::fromLatin1(name)), nullptr) << name;
    EXPECT_EQ(m.EnterFGas()->GetValueCount(), 2);
    EXPECT_EQ(m.FireSizingMethod()->GetValueCount(), 2);
    EXPECT_EQ(m.Tankshape()->GetValueCount(), 2);
    EXPECT_EQ(m.CylEnds()->GetValueCount(), 3);
    EXPECT_EQ(m.Orientation()->GetValueCount(), 2);
    EXPECT_EQ(m.Insulation()->GetValueCount(), 4);
    EXPECT_NE(m.FireCase(), nullptr);
}

TEST(CMFireCase, WettedVesselRelievesJustAboveTheBoilingPoint) {
    TFireFixture f;
    EXPECT_NEAR(double(f.m.FireCase()->GetT()), 150.01, 1e-12);
    EXPECT_NEAR(double(f.m.T()->GetValue()), 150.01, 1e-12);
    EXPECT_NEAR(double(f.m.WettedArea()->GetValue()), double(cWettedArea), 1e-9);
    EXPECT_EQ(f.m.EnvFactor()->GetValue(), 1);
    // With 21.99 m² the load is about 1.96 million, and divided by the 400 entered for dHvp it
    // gives a flow of about 4900. The quotients are compared with 1, which makes the tolerance
    // relative.
    const long double Q = cQGood * std::pow(cWettedArea, 0.82L);
    EXPECT_NEAR(double(f.m.ficaQ()->GetValue() / Q), 1, 1e-9);
    EXPECT_NEAR(double(f.m.ficaQm()->GetValue() / (Q / 400)), 1, 1e-9);
    // A new boiling point reaches the engine, not only the item.
    f.m.tv()->SetValue(160);
    EXPECT_NEAR(double(f.m.FireCase()->GetT()), 160.01, 1e-12);
    EXPECT_NEAR(double(f.m.T()->GetValue()), 160.01, 1e-12);
}

TEST(CMFireCase, OverruledAreaAndFactorsStayAsSet) {
    TFireFixture f;
    f.m.WettedArea()->SetOverruled(true);
    f.m.WettedArea()->SetValue(100);
    // A diameter of 3 would give a calculated area of 11.25π, about 35.3, so reading 100
    // afterwards proves that the overruled value was not calculated over.
    f.m.ficaD()->SetValue(3);
    EXPECT_EQ(f.m.WettedArea()->GetValue(), 100);
    EXPECT_NEAR(double(f.m.ficaQ()->GetValue()), 6787713, 1);
    f.m.EnvFactor()->SetOverruled(true);
    f.m.EnvFactor()->SetValue(0.5L);
    EXPECT_EQ(f.m.EnvFactor()->GetValue(), 0.5L);
    EXPECT_NEAR(double(f.m.ficaQ()->GetValue()), 0.5 * 6787713, 1);
}

TEST(CMFireCase, UnwettedVesselWithAnEnteredSizingFactor) {
    TFireFixture f;
    f.m.FireSizingMethod()->SetSwitchStatus(fsmUnwetted);
    // The temperature now follows from the pressure ratio on the absolute scale: 293.15 K × 10 / 5
    // = 586.3 K, which is 313.15 °C. The boiling point of 150 °C does not enter.
    const long double T = (20 + 273.15L) * 10 / 5 - 273.15L;
    EXPECT_NEAR(double(f.m.T()->GetValue()), double(T), 1e-9);
    // The expected factor comes from the engine's own static function, so this checks the inputs
    // the step hands over, not the formula itself.
    const long double F = tFireCase::CalculateficaSizingFactor(1.4L, T, 593, 0.975L);
    EXPECT_NEAR(double(f.m.ficaSizingFactor()->GetValue()), double(F), 1e-12);
    // 12π for the full 6 m of shell plus two ends of π each, 14π in sum; the 3 m filling does not
    // limit it.
    const long double A = cPi * 2 * 6 + cPi * 2 * 2 / 2; // the whole shell
    EXPECT_NEAR(double(f.m.WettedArea()->GetValue()), double(A), 1e-9);
    EXPECT_NEAR(double(f.m.ficaQm()->GetValue()),
                double(tFireCase::CalculateUnwettedqm(1.4L, 9, F, 0.975L, A)), 1e-6);

    // "yes": the user's factor stands and sizes the load.
    f.m.EnterFGas()->SetSwitchStatus(1);
    f.m.ficaSizingFactor()->SetValue(0.03L);
    // The wall temperature is an input of the calculated factor, so a change after the entry would
    // show if the factor were still being calculated.
    f.m.TWall()->SetValue(650);
    EXPECT_EQ(f.m.ficaSizingFactor()->GetValue(), 0.03L);
    EXPECT_EQ(f.m.FireCase()->GetficaSizingFactor(), 0.03L);
    EXPECT_NEAR(double(f.m.ficaQm()->GetValue()),
                double(tFireCase::CalculateUnwettedqm(1.4L, 9, 0.03L, 0.975L, A)), 1e-6);
}

TEST(CMFireCase, SwitchedOffTheTemperatureIsNoLongerCalculated) {
    TFireFixture f;
    // The flow is kept from before the switch-off and must be an available value, otherwise the
    // comparison at the end would prove nothing.
    const Extended qm = f.m.ficaQm()->GetValue();
    ASSERT_TRUE(IsAvail(qm));
    ASSERT_EQ(f.m.T()->GetInputState(), isCalculated);
    f.m.ShowFireCase()->SetChecked(false);
    EXPECT_EQ(f.m.T()->GetInputState(), isUser);
    // Nothing else is touched: the engine keeps its state and the outputs.
    f.m.ficaF()->SetValue(1);
    EXPECT_EQ(f.m.ficaQm()->GetValue(), qm);
    // The engine still holds the fixture's 3, so the 1 just entered was not passed on while the
    // step is off.
    EXPECT_EQ(f.m.FireCase()->GetficaF(), 3);
}

} // namespace CMFireCaseTest
