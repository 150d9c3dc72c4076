// The sizing engine gives the same results fresh and after sizing another
// valve: gases and vapours after every standard, liquids without viscosity
// correction (the viscous area loop is tested on its own) and flashing
// liquids by the omega method.
#include "modules/safetyvalves/uSafetyValves.h"

#include "base/declarations/BasicDecl.h"
#include "base/declarations/MathUtil.h"

#include "tests/FreshAndUsedEngine.h"

#include <gtest/gtest.h>

#include <memory>

// Kept apart from the names of the test sources compiled with it in one unit.
namespace uSafetyValvesFreshTest {

using FreshAndUsed::OneOf;
using FreshAndUsed::Uniform;
using MathUtil::NA;

namespace {

// One complete set of inputs. Apply hands over every field, so a quantity that a kind of case does
// not use must be NA here and not left at the zero of the initialisation.
struct TCase {
    TeSIVNorm Norm;
    TEPhase Phase;
    teCalculatedPhase Calculated;
    teSIBellows Bellows;
    Extended psp, Accumulation, p0a, T, Rho, Kappa, M, z, x, Kc, KGas, KLiquid, AlphaGas,
        AlphaLiquid, QmE, A0Valve, Pv, Pl, rhoL, rhoV, cp, dHvT;
};

// Draws the inputs common to all cases first and then lets the kind of fluid overwrite some of
// them, so the switch must stay last. Adding or moving a draw changes all later cases of the same
// seed.
TCase NewCase(std::mt19937& R) {
    TCase c{};
    c.Norm = OneOf(R, {svAd2000A2, svISO4126, svAPI520, svASME_VIII});
    c.Bellows = OneOf(R, {beOptional, beBellows, beNoBellows});
    c.psp = Uniform(R, 2.5, 60);
    c.Accumulation = OneOf<Extended>(R, {3, 10, 16, 21});
    // At most 1.01325 + 0.3·psp, which for the lowest psp of 2.5 is 1.763, so the back pressure
    // stays below the set pressure.
    c.p0a = 1.01325L + Uniform(R, 0, 0.3) * c.psp;
    c.Kc = OneOf<Extended>(R, {1, 0.9L});
    c.KGas = Uniform(R, 0.6, 0.975);
    c.KLiquid = Uniform(R, 0.45, 0.75);
    c.AlphaGas = Uniform(R, 0.5, 0.9);
    c.AlphaLiquid = Uniform(R, 0.4, 0.7);
    c.A0Valve = Uniform(R, 200, 20000);
    c.QmE = Uniform(R, 500, 200000);
    c.x = 100;
    c.Pv = c.Pl = c.rhoL = c.rhoV = c.cp = c.dHvT = NA();
    c.M = Uniform(R, 2, 120);
    c.z = Uniform(R, 0.7, 1.0);
    c.Kappa = Uniform(R, 1.05, 1.66);
    c.T = Uniform(R, -20, 400);
    // A simple estimate for the fluid data only. The engine applies the accumulation to the
    // pressure above atmosphere: for psp 10 and 10 % this gives 11, the engine 10.898675.
    const Extended p = c.psp * (1 + c.Accumulation / 100);
    switch (std::uniform_int_distribution<int>(0, 2)(R)) {
    case 0: // a gas or vapour
        c.Phase = OneOf(R, {phGas, phVapour});
        c.Calculated = c.Phase == phGas ? cpGas : cpVapour;
        c.x = OneOf<Extended>(R, {100, 100, 95});
        // The real-gas law p·M/(z·R·T) in pascal and kelvin, which keeps density, temperature and
        // molar mass consistent: p 11, M 28, z 1 and 0 °C give about 13.56 kg/m³.
        c.Rho = p * 1E5L * c.M / (c.z * 8314.46L * (c.T + 273.15L));
        break;
    case 1: // a liquid far below its vapour pressure, no viscosity correction
        c.Phase = phLiquid;
        c.Calculated = cpLiquid;
        c.Rho = Uniform(R, 600, 1400);
        // At most 0.5, while the back pressure is at least 1.01325, so the liquid does not flash
        // in the valve.
        c.Pv = Uniform(R, 0.01, 0.5);
        c.Pl = c.Pv;
        c.T = Uniform(R, 0, 80);
        break;
    default: // a saturated or slightly subcooled liquid: omega method
        c.Phase = phLiquid;
        c.Calculated = cpLiquid;
        c.Norm = OneOf(R, {svAPI520, svISO4126});
        // At least 0.9 of p and thus above every back pressure drawn, so the liquid flashes on its
        // way out. Pl is set equal, so a Pv slightly above the engine's relieving pressure, which
        // reads as Pl, keeps its value.
        c.Pv = p * Uniform(R, 0.9, 1.0);
        c.Pl = c.Pv;
        c.T = Uniform(R, 120, 250);
        c.rhoL = Uniform(R, 750, 950);
        c.Rho = c.rhoL;
        c.rhoV = Uniform(R, 2, 20);
        c.cp = Uniform(R, 4.2, 4.9);
        c.dHvT = Uniform(R, 1700, 2200);
        c.Kappa = 1.3L;
        break;
    }
    return c;
}

// Sets every input, the undefined ones too. A setter skipped for NA would leave the value of the
// previous valve in the used engine, and the comparison would fail for that reason alone.
void Apply(tSafetyValves& sv, const TCase& c) {
    sv.SetNorm(c.Norm);
    sv.SetPhase(c.Phase);
    sv.SetCalculatedPhase(c.Calculated);
    sv.SetBellows(c.Bellows);
    sv.Setpsp(c.psp);
    sv.SetAccumulation(c.Accumulation);
    sv.Setp0a(c.p0a);
    sv.SetT(c.T);
    sv.SetRho(c.Rho);
    // Without a viscosity no correction of the area for it takes place.
    sv.SetEta(NA());
    sv.SetKappa(c.Kappa);
    sv.SetM(c.M);
    sv.Setz(c.z);
    sv.Setx(c.x);
    sv.SetKc(c.Kc);
    sv.SetkASMEGas(c.KGas);
    sv.SetkASMELiquid(c.KLiquid);
    sv.SetAlphaWGas(c.AlphaGas);
    sv.SetAlphaWLiquid(c.AlphaLiquid);
    sv.SetPv(c.Pv);
    sv.SetPl(c.Pl);
    sv.SetrhoL(c.rhoL);
    sv.SetrhoV(c.rhoV);
    sv.Setcp(c.cp);
    sv.SetdHvT(c.dHvT);
    sv.SetxMv(NA());
    sv.SetA0Valve(c.A0Valve);
    sv.SetQmE(c.QmE);
}

// Reads the sizes first and the intermediate factors after them. The flow and flash types are
// turned into numbers so that one list of named values holds everything compared.
FreshAndUsed::TResults Read(tSafetyValves& sv) {
    return {{"A0Calc", sv.GetA0Calc()},
            {"QmT", sv.GetQmT()},
            {"AlphaWCalc", sv.GetAlphaWCalc()},
            {"Res", sv.GetRes()},
            {"QmMax", sv.GetQmMax()},
            {"psi", sv.Getpsi()},
            {"xacp", sv.Getxacp()},
            {"KbAPI", sv.GetKbAPI()},
            {"KbISO", sv.GetKbISO()},
            {"Kw", sv.GetKw()},
            {"Ksh", sv.GetKsh()},
            {"Kn", sv.GetKn()},
            {"OmegaS", sv.GetOmegaS()},
            {"etaCr", sv.GetetaCr()},
            {"gAPI", sv.GetgAPI()},
            {"gISO", sv.GetgISO()},
            {"alphaWMix", sv.GetalphaWMix()},
            {"FlowType", Extended(sv.GetFlowType())},
            {"FlashType", Extended(sv.GetFlashType())}};
}

} // namespace

TEST(uSafetyValvesFresh, ASizingAfterAnotherValveGivesTheFreshResults) {
    const int sized = FreshAndUsed::ExpectAgree<tSafetyValves, TCase>(
        300, 4126, NewCase, [] { return std::make_unique<tSafetyValves>(); }, Apply, Read);
    // Two undefined results agree as well, so enough cases must really have been sized for the
    // agreement to mean anything.
    EXPECT_GT(sized, 250);
}

} // namespace uSafetyValvesFreshTest
