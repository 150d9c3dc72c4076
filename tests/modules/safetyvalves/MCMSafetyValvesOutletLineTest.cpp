// The built-up back pressure of a gas outlet line of several sections
// through a whole document, against a calculation of its own: adiabatic
// flow with Darcy friction (the Fanno line) in each section, marched from
// the far end at pu back to the valve outlet, the friction factor by
// Colebrook–White, and the sudden expansion into each wider section by
// mass, stagnation temperature and momentum.
#include "modules/safetyvalves/MCMSafetyValves.h"

#include "base/declarations/MathUtil.h"
#include "core/framework/CompCalcLinkSwitches.h"

#include "tests/modules/safetyvalves/SafetyValveDocumentFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>
#include <string>
#include <vector>

// Kept apart from the names of the test sources compiled with it in one unit.
namespace MCMSafetyValvesOutletLineTest {

using MathUtil::IsAvail;
using SafetyValveDocumentTest::Enter;
using SafetyValveDocumentTest::TSafetyValveDocumentFixture;

namespace {

using LD = long double;

// The root of a function that changes sign between a and b.
LD Bisect(const std::function<LD(LD)>& f, LD a, LD b) {
    LD fa = f(a);
    for (int i = 0; i < 200; ++i) {
        const LD m = (a + b) / 2, fm = f(m);
        if ((fa <= 0) == (fm <= 0)) {
            a = m;
            fa = fm;
        } else {
            b = m;
        }
    }
    return (a + b) / 2;
}

// The gas of the line: mass flow (kg/s), stagnation temperature (K),
// isentropic exponent, specific gas constant Z·R/M (J/(kg·K)) and dynamic
// viscosity (Pa·s); the pipes' roughness (m).
struct TLineGas {
    LD qm, T0, kappa, Rs, eta, roughness;

    // Static pressure (Pa) of the flow through area A (m²) at Mach Ma:
    // ṁ = p·A·Ma·√(κ/(Rs·T)), T = T0/(1 + (κ − 1)/2·Ma²).
    LD PressureAt(LD Ma, LD A) const {
        const LD T = T0 / (1 + (kappa - 1) / 2 * Ma * Ma);
        return qm / (A * Ma * std::sqrt(kappa / (Rs * T)));
    }
    // Mach number at static pressure p in area A, at most 1.
    LD MachAt(LD p, LD A) const {
        if (p <= PressureAt(1, A)) return 1;
        return Bisect([&](LD Ma) { return PressureAt(Ma, A) - p; }, 1E-6L, 1);
    }
    // Fanno: 4f·L*/D from Mach Ma to Mach 1.
    LD Fanno(LD Ma) const {
        const LD k = kappa, M2 = Ma * Ma;
        return (1 - M2) / (k * M2) +
               (k + 1) / (2 * k) * std::log((k + 1) * M2 / (2 + (k - 1) * M2));
    }
    // Darcy friction factor of Colebrook–White.
    LD Lambda(LD D) const {
        const LD Re = 4 * qm / (std::numbers::pi_v<LD> * D * eta);
        LD lambda = 0.02L;
        for (int i = 0; i < 100; ++i) {
            const LD x = -2 * std::log10(2.51L / (Re * std::sqrt(lambda)) + roughness / D / 3.71L);
            lambda = 1 / (x * x);
        }
        return lambda;
    }
    // Mach number ahead of a sudden expansion from A1 into A2 with the Mach
    // number MaE behind it: p1·A2 + ṁ·v1 = pE·A2 + ṁ·vE, at most 1.
    LD MachAheadOfExpansion(LD MaE, LD A1, LD A2) const {
        const LD k = kappa;
        const auto F = [&](LD Ma, LD r) {
            return Ma * std::sqrt(2 + (k - 1) * Ma * Ma) / (r + k * Ma * Ma);
        };
        const LD target = F(MaE, 1);
        const auto g = [&](LD Ma) { return F(Ma, A2 / A1) - target; };
        return g(1) < 0 ? 1 : Bisect(g, 1E-6L, 1);
    }
};

LD Area(LD D) {
    return std::numbers::pi_v<LD> * D * D / 4;
}

// One section: its diameter and the diameter ahead of it (m), its length
// (m) and the resistance of its fittings.
struct TSection {
    LD D, DAhead, l, zeta;
};

// The static pressures along the line (Pa), from the far end at pu: for
// each section the pressure ahead of it, its exit pressure (the pressure
// behind it, or the critical pressure when it chokes) and its entry
// pressure. The pressure ahead of a section is not taken below its exit
// pressure.
struct TSectionState {
    LD pAhead, pExit, pEntry;
};

std::vector<TSectionState> Line(const TLineGas& g, const std::vector<TSection>& sections, LD pu) {
    std::vector<TSectionState> states(sections.size());
    LD pBehind = pu;
    for (size_t i = sections.size(); i-- > 0;) {
        const TSection& s = sections[i];
        const LD A = Area(s.D);
        const LD pExit = std::max(pBehind, g.PressureAt(1, A));
        const LD Ma2 = g.MachAt(pExit, A);
        const LD zeta = g.Lambda(s.D) * s.l / s.D + s.zeta;
        const LD MaE = Bisect([&](LD Ma) { return g.Fanno(Ma) - g.Fanno(Ma2) - zeta; }, 1E-4L, Ma2);
        const LD Ma1 = g.MachAheadOfExpansion(MaE, Area(s.DAhead), A);
        const LD pAhead = std::max(g.PressureAt(Ma1, Area(s.DAhead)), pExit);
        states[i] = {pAhead, pExit, g.PressureAt(MaE, A)};
        pBehind = pAhead;
    }
    return states;
}

// The fixture's gas (M 51, κ 1.11, Z 0.90, η 10⁻⁵ Pa·s) in pipes of 0.05 mm
// roughness, at the flow the line is rated for and the stagnation
// temperature, both as the document has them.
TLineGas GasOf(TMCMSafetyValves* m) {
    return {LD(m->Qmmax()->GetValue()) / 3600,
            LD(m->t0()->GetValue()) + 273.15L,
            1.11L,
            0.9L * 8314.4621L / 51,
            1E-5L,
            0.05E-3L};
}

// The fixture's gas line with two expansions (DN 200 and DN 250, fittings
// ζ 0.2) of the given length behind the 10 m at DN 150.
struct TLineFixture : TSafetyValveDocumentFixture {
    explicit TLineFixture(LD ExpansionLength) {
        GasWithOutletLine();
        TMCMSafetyValves* m = M();
        Doc->BeginSetValues();
        m->UsePipeP4()->SetChecked(false);
        Enter(m->linpP2(), ExpansionLength);
        Enter(m->linpP3(), ExpansionLength);
        Doc->EndSetValues();
    }
    static std::vector<TSection> Sections() {
        return {
            {0.1541L, 0.150L, 10, 0.5L}, {0.2027L, 0.1541L, 0, 0.2L}, {0.2545L, 0.2027L, 0, 0.2L}};
    }
};

struct TSectionItems {
    TCalcParameter *dp, *pui, *p1i, *pEi, *p2i;
};

std::vector<TSectionItems> Items(TMCMSafetyValves* m) {
    return {{m->dp(), m->pui(), m->p1i(), m->pEi(), m->p2i()},
            {m->dpP2(), m->puiP2(), m->p1iP2(), m->pEiP2(), m->p2iP2()},
            {m->dpP3(), m->puiP3(), m->p1iP3(), m->pEiP3(), m->p2iP3()}};
}

// Long expansions lose more by friction than they regain in static
// pressure behind the step: each section adds to the back pressure, each
// ends at the pressure ahead of the next, the last at pu, and the
// built-up back pressure is the sum of the losses.
TEST(MCMSafetyValvesOutletLine, BuiltUpBackPressureOfExpandingSectionsFollowsTheFannoLine) {
    for (const LD length : {30.0L, 60.0L}) {
        SCOPED_TRACE(std::to_string(double(length)) + " m");
        TLineFixture f(length);
        TMCMSafetyValves* m = f.M();
        std::vector<TSection> sections = TLineFixture::Sections();
        sections[1].l = sections[2].l = length;
        const LD pu = LD(m->pu()->GetValue());
        const std::vector<TSectionState> expected = Line(GasOf(m), sections, pu * 1E5L);
        const std::vector<TSectionItems> items = Items(m);

        LD sum = 0;
        for (size_t i = 0; i < items.size(); ++i) {
            SCOPED_TRACE("section " + std::to_string(i + 1));
            const TSectionItems& s = items[i];
            ASSERT_TRUE(IsAvail(s.dp->GetValue()));
            EXPECT_GT(s.dp->GetValue(), 0);
            sum += LD(s.dp->GetValue());
            // The section ends where the next one begins, the last at pu.
            const LD behind = i + 1 < items.size() ? LD(items[i + 1].p1i->GetValue()) : pu;
            EXPECT_NEAR(double(s.pui->GetValue()), double(behind), 1E-9);
            EXPECT_NEAR(double(s.p1i->GetValue()), double(s.pui->GetValue() + s.dp->GetValue()),
                        1E-9);
            // Both solve the same relations, to far better than 10⁻⁶.
            EXPECT_NEAR(double(s.p1i->GetValue() / (expected[i].pAhead / 1E5L)), 1, 1E-6);
            EXPECT_NEAR(double(s.pEi->GetValue() / (expected[i].pEntry / 1E5L)), 1, 1E-6);
            EXPECT_NEAR(double(s.p2i->GetValue() / (expected[i].pExit / 1E5L)), 1, 1E-6);
        }
        EXPECT_NEAR(double(m->pae()->GetValue()), double(sum), 1E-4);
        EXPECT_NEAR(double(m->pae()->GetValue() / (expected[0].pAhead / 1E5L - pu)), 1, 1E-6)
            << double(m->pae()->GetValue());
        EXPECT_NEAR(double(m->p0a()->GetValue()), double(m->p1i()->GetValue()), 1E-4);
    }
}

// Short expansions regain more static pressure behind the step than their
// friction costs: the pressure ahead of each is taken at its exit
// pressure, so it adds nothing, and the built-up back pressure is that of
// the first section discharging at pu. Every section still reports its
// entry state.
TEST(MCMSafetyValvesOutletLine, ShortExpansionsAddNoLossBeyondTheirExitPressure) {
    TSafetyValveDocumentFixture f;
    f.GasWithOutletLine();
    TMCMSafetyValves* m = f.M();
    std::vector<TSection> sections = TLineFixture::Sections();
    sections[1].l = sections[2].l = 5;
    sections.push_back({0.3032L, 0.2545L, 5, 0.2L});
    const LD pu = LD(m->pu()->GetValue());
    const std::vector<TSectionState> expected = Line(GasOf(m), sections, pu * 1E5L);
    for (size_t i = 1; i < sections.size(); ++i) {
        EXPECT_EQ(expected[i].pAhead, expected[i].pExit);
        EXPECT_GT(expected[i].pEntry, expected[i].pExit);
    }
    const struct {
        TCalcParameter *dp, *pEi, *MaEi;
    } expansions[] = {{m->dpP2(), m->pEiP2(), m->MaEiP2()},
                      {m->dpP3(), m->pEiP3(), m->MaEiP3()},
                      {m->dpP4(), m->pEiP4(), m->MaEiP4()}};
    for (size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE("section " + std::to_string(i + 2));
        EXPECT_EQ(expansions[i].dp->GetValue(), 0);
        ASSERT_TRUE(IsAvail(expansions[i].MaEi->GetValue()));
        EXPECT_NEAR(double(expansions[i].pEi->GetValue() / (expected[i + 1].pEntry / 1E5L)), 1,
                    2E-4);
    }
    EXPECT_NEAR(double(m->pae()->GetValue() / (expected[0].pAhead / 1E5L - pu)), 1, 1E-6);
    EXPECT_NEAR(double(m->pae()->GetValue()), double(m->dp()->GetValue()), 1E-4);
}

} // namespace

} // namespace MCMSafetyValvesOutletLineTest
