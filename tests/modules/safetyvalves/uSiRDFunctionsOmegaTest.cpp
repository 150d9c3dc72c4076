#include "modules/safetyvalves/uSiRDFunctions.h"

#include "base/declarations/MathUtil.h"
#include "base/rtl/Exceptions.h"

#include "tests/modules/safetyvalves/FakeSiRdDocument.h"

#include <gtest/gtest.h>

#include <cmath>

// Kept apart from the names of the test sources compiled with it in one unit.
namespace uSiRDFunctionsOmegaTest {

using namespace uSiRDFunctions;
using MathUtil::IsAvail;
using MathUtil::NA;

namespace {

// Saturated water at 10 bar after IAPWS-IF97 (python3-iapws 1.5): 179.886 °C,
// liquid 887.1275 kg/m³, vapour 5.145386 kg/m³, cp 4.405112 kJ/(kg·K),
// latent heat 2014.4367 kJ/kg.
struct TSaturatedWater {
    Extended t = 179.88563239L;
    Extended p = 10;
    Extended rhoL = 887.12745167L;
    Extended rhoV = 5.14538585L;
    Extended cp = 4.40511205L;
    Extended dHv = 2014.43669335L;
};

struct TOmegaResult {
    Extended OmegaS = NA();
    Extended Omega1 = NA();
    Extended NISO = NA();
};

TOmegaResult OmegaOfSubcooled(TeSIVNorm norm, const TSaturatedWater& w, Extended eta = NA(),
                              Extended etaCr = 0.88L) {
    TOmegaResult r;
    CalculateOmegaS(r.OmegaS, r.Omega1, r.NISO, w.t, w.p, w.p, 1, w.rhoL, w.rhoL, w.rhoV, NA(),
                    w.cp, w.dHv, NA(), NA(), eta, etaCr, cpLiquid, phLiquid, norm, false, false,
                    false);
    return r;
}

struct TFlash {
    teSIVFlashType FlashType = ftUnknown;
    bool Approximated = false;
    teSIVFlowType FlowType = flUnknown;
    Extended etaCr = NA();
};

TFlash Flash(Extended p0, Extended pv, Extended pa, Extended Omega1, Extended OmegaS,
             teCalculatedPhase cp, TEPhase phase, teSIVEnterAPI520 enter, TeSIVNorm norm,
             Extended rho9 = NA()) {
    TFlash f;
    f.Approximated = true;
    CalculateFlashType(f.FlashType, f.Approximated, f.FlowType, f.etaCr, p0, pv, pa, NA(), Omega1,
                       OmegaS, rho9, cp, phase, enter, norm);
    return f;
}

} // namespace

TEST(uSiRDFunctionsOmega, StartValuesMeetAtTheirLimits) {
    EXPECT_NEAR(double(EtaSaturated(40 - 1e-9L)), 0.9, 2e-5);
    EXPECT_NEAR(double(EtaSaturated(40)), 0.9, 1e-15);
    EXPECT_NEAR(double(EtaSaturated(40 + 1e-9L)), 0.9, 1e-9);
    EXPECT_FALSE(IsAvail(EtaSaturated(NA())));
    for (Extended w : {Extended(0.01L), Extended(0.001L), Extended(0), NA()})
        EXPECT_NEAR(double(EtaTwoPhase(w)), 0.119771, 5e-7);
    EXPECT_NEAR(double(EtaTwoPhase(0.0100001L)), 0.119771, 5e-6);
    EXPECT_NEAR(double(EtaTwoPhase(100)), 0.971080, 5e-7);
    EXPECT_NEAR(double(EtaTwoPhase(100.5L)), 0.971080, 5e-7);
    EXPECT_NEAR(double(EtaTwoPhase(1e6L)), 0.971080, 5e-7);
}

TEST(uSiRDFunctionsOmega, CriticalFlowOfATwoPhaseInletConvergesToTheRoot) {
    // The roots of η² + (ω² − 2ω)(1 − η)² + 2ω² ln η + 2ω²(1 − η) = 0, found by
    // bisection to 1e-15; for ω = 1 the root is e^−0.5.
    const struct {
        Extended omega;
        double eta;
    } cases[] = {{0.5L, 0.515219}, {1, 0.606531},  {2, 0.692504},
                 {5, 0.790060},    {10, 0.848569}, {50, 0.935796}};
    for (const auto& c : cases) {
        SCOPED_TRACE(double(c.omega));
        for (TeSIVNorm norm : {svAPI520, svISO4126}) {
            const TFlash f =
                Flash(10, NA(), 1, c.omega, c.omega, cpZweiPhasig, phMixPhaseV, eaDHV, norm);
            EXPECT_EQ(f.FlashType, ftFlashLow);
            EXPECT_EQ(f.FlowType, flCritical);
            EXPECT_FALSE(f.Approximated);
            EXPECT_NEAR(double(f.etaCr), c.eta, 1e-4 * c.eta);
        }
    }
    EXPECT_NEAR(double(Flash(10, NA(), 1, 1, 1, cpZweiPhasig, phLiquid, eaDHV, svAPI520).etaCr),
                std::exp(-0.5), 1e-5);
}

TEST(uSiRDFunctionsOmega, AFailingOrEndlessSecantGivesNinetyNinePercentOfTheStart) {
    int calls = 0;
    const Extended raising = IterateEtaCr(0.6L, [&](Extended) -> Extended {
        ++calls;
        throw EMathError(QStringLiteral("Iteration not possible"));
    });
    EXPECT_NEAR(double(raising), 0.594, 1e-15);
    EXPECT_EQ(calls, 1);
    // A constant has no secant: the step divides by zero.
    EXPECT_NEAR(double(IterateEtaCr(0.6L, [](Extended) { return Extended(1); })), 0.594, 1e-15);
    // 1 + η² has no root; the secant wanders without failing.
    calls = 0;
    const Extended endless = IterateEtaCr(0.5L, [&](Extended e) {
        ++calls;
        return 1 + e * e;
    });
    EXPECT_NEAR(double(endless), 0.495, 1e-15);
    EXPECT_EQ(calls, 200);
    // An exact start is kept.
    EXPECT_EQ(IterateEtaCr(0.25L, [](Extended e) { return e - 0.25L; }), 0.25L);
}

TEST(uSiRDFunctionsOmega, FlashingRegionAndFlowState) {
    struct Case {
        const char* name;
        TFlash f;
        teSIVFlashType flash;
        teSIVFlowType flow;
        bool approximated;
        double etaCr; // negative: undefined
    };
    const Case cases[] = {
        // ηst = 2ω/(2ω + 1) = 0.5: pv 2 bar of 10 is high subcooling, and the
        // back pressure 3 bar lies above pv.
        {"pv below pa at high subcooling",
         Flash(10, 2, 3, 0.5L, 0.5L, cpLiquid, phLiquid, eaDHV, svAPI520), ftNoFlash, flSubcritical,
         false, 0.2},
        {"high subcooling against a low back pressure",
         Flash(10, 2, 1, 0.5L, 0.5L, cpLiquid, phLiquid, eaDHV, svAPI520), ftFlashHigh, flCritical,
         false, 0.2},
        {"no omega, one-point method", Flash(10, 2, 1, 0, 0, cpLiquid, phLiquid, eaDHV, svAPI520),
         ftFlashHigh, flCritical, true, 0.2},
        {"no omega, two-point method",
         Flash(10, 2, 1, NA(), NA(), cpLiquid, phLiquid, eaRho9, svASME_VIII), ftFlashHigh,
         flCritical, true, 0.2},
        {"no omega, integration",
         Flash(10, 2, 1, 0, 0, cpLiquid, phLiquid, eaIntegration, svAPI520), ftFlashHigh,
         flCritical, false, 0.2},
        {"two-phase inlet", Flash(10, 10, 1, 2, 2, cpLiquid, phMixPhaseG, eaDHV, svAPI520),
         ftFlashLow, flCritical, false, 0.692504},
        {"two-phase inlet against a high back pressure",
         Flash(10, NA(), 8, 2, 2, cpZweiPhasig, phLiquid, eaDHV, svISO4126), ftFlashLow,
         flSubcritical, false, 0.692504},
        // Without omega the ISO group flashes upstream of the throat when pv
        // reaches pa, but never at a ratio above pv/p0.
        {"ISO, pv above pa", Flash(10, 5, 1, 2, 2, cpLiquid, phLiquid, eaDHV, svISO4126),
         ftFlashHigh, flCritical, false, 0.5},
        {"ISO, pv near p0", Flash(10, 9.9L, 1, 2, 2, cpLiquid, phLiquid, eaDHV, svISO4126),
         ftFlashLow, flCritical, false, 0.692504},
        {"ISO, pv below pa", Flash(10, 2, 3, 2, 2, cpLiquid, phLiquid, eaDHV, svISO4126), ftNoFlash,
         flSubcritical, false, 0.2},
        {"gas", Flash(10, 2, 1, 2, 2, cpGas, phGas, eaDHV, svAPI520), ftUnknown, flUnknown, false,
         -1},
        {"liquid without vapour pressure",
         Flash(10, NA(), 1, 2, 2, cpLiquid, phLiquid, eaDHV, svAPI520), ftUnknown, flUnknown, false,
         -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.f.FlashType, c.flash);
        EXPECT_EQ(c.f.FlowType, c.flow);
        EXPECT_EQ(c.f.Approximated, c.approximated);
        if (c.etaCr < 0)
            EXPECT_FALSE(IsAvail(c.f.etaCr));
        else
            EXPECT_NEAR(double(c.f.etaCr), c.etaCr, 1e-4);
    }
}

TEST(uSiRDFunctionsOmega, TwoPhaseMassFluxAtTheCriticalPoint) {
    const Extended eta = std::exp(-0.5L);
    const Extended api = CalculateGApi2Phase(10, 100, 1, eta, NA(), flCritical, svAPI520);
    // 68.09 is √(2·32.174·144)/√2 rounded up, so the flux lies 0.035 % above
    // the exact η·√(P0·ρ0/ω) = 6 065.3 kg/(s·m²).
    EXPECT_NEAR(double(api), 6067.4, 0.05);
    EXPECT_NEAR(double(api / (eta * std::sqrt(10e5L * 100))),
                68.09 / std::sqrt(2 * 32.174 * 144 / 2), 1e-4);
    EXPECT_NEAR(double(CalculateGApi2Phase(10, 100, 1, eta, NA(), flCritical, svISO4126) / api), 1,
                1e-12);
    // At ω 5 the ISO form meets the API form at the iterated ratio.
    const Extended eta5 = Flash(10, NA(), 1, 5, 5, cpZweiPhasig, phLiquid, eaDHV, svAPI520).etaCr;
    EXPECT_NEAR(double(CalculateGApi2Phase(10, 100, 5, eta5, NA(), flCritical, svISO4126) /
                       CalculateGApi2Phase(10, 100, 5, eta5, NA(), flCritical, svAPI520)),
                1, 1e-4);
    // Below the critical ratio both forms are one equation.
    EXPECT_NEAR(double(CalculateGApi2Phase(10, 100, 2, NA(), 0.8L, flSubcritical, svAPI520) /
                       CalculateGApi2Phase(10, 100, 2, NA(), 0.8L, flSubcritical, svISO4126)),
                1, 1e-15);
    struct Case {
        const char* name;
        Extended G;
    };
    const Case undefined[] = {
        {"omega 0", CalculateGApi2Phase(10, 100, 0, eta, eta, flCritical, svAPI520)},
        {"no omega", CalculateGApi2Phase(10, 100, NA(), eta, eta, flCritical, svAPI520)},
        {"no pressure", CalculateGApi2Phase(NA(), 100, 1, eta, eta, flCritical, svAPI520)},
        {"critical without etaC", CalculateGApi2Phase(10, 100, 1, NA(), eta, flCritical, svAPI520)},
        {"subcritical without etaA",
         CalculateGApi2Phase(10, 100, 1, eta, NA(), flSubcritical, svAPI520)},
        {"unknown flow", CalculateGApi2Phase(10, 100, 1, eta, eta, flUnknown, svAPI520)},
        {"negative ratio", CalculateGApi2Phase(10, 100, 1, NA(), -0.5L, flSubcritical, svISO4126)},
    };
    for (const Case& c : undefined) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(IsAvail(c.G));
    }
}

TEST(uSiRDFunctionsOmega, FlashingLiquidMassFlux) {
    // High subcooling: √(2·ρ·Δp) of a liquid, 96.3 = 0.04 % above 68.09·√2.
    const Extended liquid = std::sqrt(2 * 900 * 8e5L);
    EXPECT_NEAR(
        double(CalculateGApiFlash(10, 1, 2, 900, 0.5L, NA(), NA(), ftFlashHigh, flCritical) /
               liquid),
        1, 6e-4);
    EXPECT_NEAR(
        double(CalculateGApiFlash(10, 2, 1, 900, 0.5L, NA(), NA(), ftFlashHigh, flSubcritical) /
               liquid),
        1, 6e-4);
    // Low subcooling: a critical ratio at or above 1 counts as 1.
    const Extended at1 = CalculateGApiFlash(10, 1, 9, 900, 5, 1, NA(), ftFlashLow, flCritical);
    ASSERT_TRUE(IsAvail(at1));
    EXPECT_EQ(CalculateGApiFlash(10, 1, 9, 900, 5, 1.2L, NA(), ftFlashLow, flCritical), at1);
    EXPECT_EQ(at1, 0);
    // A ratio above pv/p0 is taken as ηs too: the flashing term vanishes and
    // the liquid formula across (1 − η)·p0 remains.
    EXPECT_NEAR(double(CalculateGApiFlash(10, 1, 9, 900, 5, 0.95L, NA(), ftFlashLow, flCritical) /
                       std::sqrt(2 * 900 * 0.5e5L)),
                1, 6e-4);
    // Below pv/p0 the equation in SI units, √(2(1 − ηs) + 2(ω·ηs·ln(ηs/η) −
    // (ω − 1)(ηs − η)))·√(p0·ρ)/(ω(ηs/η − 1) + 1), gives 12 999.0 kg/(s·m²).
    EXPECT_NEAR(
        double(CalculateGApiFlash(10, 1, 9, 900, 5, 0.85L, NA(), ftFlashLow, flCritical) / 12999.0),
        1.00035, 1e-4);
    for (teSIVFlashType ft : {ftUnknown, ftNoFlash})
        EXPECT_FALSE(IsAvail(CalculateGApiFlash(10, 1, 9, 900, 5, 0.9L, 0.9L, ft, flCritical)));
    EXPECT_FALSE(IsAvail(CalculateGApiFlash(10, 1, 9, 900, 5, 0.9L, 0.9L, ftFlashLow, flUnknown)));
    EXPECT_FALSE(IsAvail(CalculateGApiFlash(10, 1, 9, 900, 5, 0, NA(), ftFlashLow, flCritical)));
}

TEST(uSiRDFunctionsOmega, OmegaParameterOfSaturatedWaterAgainstIapws) {
    const TSaturatedWater w;
    // ω = ρ0·cp·T0·p0·(Δv/Δh)² in SI units from the same IF97 states: 16.28845.
    const TOmegaResult api = OmegaOfSubcooled(svAPI520, w);
    EXPECT_NEAR(double(api.Omega1), 16.28845, 16.28845 * 5e-4);
    EXPECT_EQ(api.NISO, 1);
    EXPECT_EQ(api.OmegaS, api.Omega1);
    // The boiling delay of ISO 4126-10 at ηcr 0.88: (cp·p0·T0·Δv/Δh² ·
    // ln(1/0.88))^0.4 = 0.171314 from the same states.
    const TOmegaResult iso = OmegaOfSubcooled(svISO4126, w);
    EXPECT_NEAR(double(iso.NISO), 0.171314, 2e-6);
    EXPECT_EQ(iso.Omega1, api.Omega1);
    EXPECT_NEAR(double(iso.OmegaS), double(api.Omega1 * iso.NISO), 1e-12);
    // A viscous liquid has no boiling delay factor; at most 1 otherwise.
    EXPECT_FALSE(IsAvail(OmegaOfSubcooled(svISO4126, w, 0.1L).NISO));
    EXPECT_TRUE(IsAvail(OmegaOfSubcooled(svISO4126, w, 0.099L).NISO));
    EXPECT_EQ(OmegaOfSubcooled(svISO4126, w, NA(), 1e-30L).NISO, 1);
    EXPECT_EQ(OmegaOfSubcooled(svAd2000A2, w, NA(), 1e-30L).NISO, 1);
}

TEST(uSiRDFunctionsOmega, SaturatedWaterFluxAgreesWithTheIntegratedIsentrope) {
    const TSaturatedWater w;
    const TOmegaResult omega = OmegaOfSubcooled(svAPI520, w);
    const TFlash f =
        Flash(w.p, w.p, 1, omega.Omega1, omega.OmegaS, cpLiquid, phLiquid, eaDHV, svAPI520);
    ASSERT_EQ(f.FlashType, ftFlashLow);
    ASSERT_EQ(f.FlowType, flCritical);
    // The root of the saturated form of the low-subcooling equation at the
    // SI omega: 0.881703.
    EXPECT_NEAR(double(f.etaCr), 0.881703, 2e-4);
    const Extended G = CalculateGApiFlash(w.p, 1, w.p, w.rhoL, omega.OmegaS, f.etaCr, NA(),
                                          f.FlashType, f.FlowType);
    // η·√(p0·ρ0/ω) = 6 506.9 kg/(s·m²); the homogeneous equilibrium flux,
    // ∫dp/ρ summed in 20 000 steps along the IF97 isentrope of the
    // saturated liquid, peaks at 6 440.2 kg/(s·m²) near 8.9 bar.
    EXPECT_NEAR(double(G), 6506.9, 6506.9 * 1e-3);
    EXPECT_NEAR(double(G / 6440.2), 1, 0.02);
}

TEST(uSiRDFunctionsOmega, OmegaParameterGuards) {
    TSaturatedWater w;
    // A latent heat a tenth as large makes ω a hundred times as large.
    w.dHv /= 10;
    const TOmegaResult large = OmegaOfSubcooled(svAPI520, w);
    EXPECT_FALSE(IsAvail(large.Omega1));
    EXPECT_FALSE(IsAvail(large.OmegaS));

    struct Case {
        const char* name;
        teCalculatedPhase cp;
        bool nearCrit;
    } const none[] = {{"gas", cpGas, false}, {"near the critical point", cpLiquid, true}};
    for (const Case& c : none) {
        SCOPED_TRACE(c.name);
        TOmegaResult r;
        r.OmegaS = r.Omega1 = 3;
        CalculateOmegaS(r.OmegaS, r.Omega1, r.NISO, 100, 10, 10, 1, 900, 900, 5, NA(), 4, 2000,
                        NA(), NA(), NA(), 0.8L, c.cp, phLiquid, svAPI520, false, false, c.nearCrit);
        EXPECT_FALSE(IsAvail(r.OmegaS));
        EXPECT_FALSE(IsAvail(r.Omega1));
    }
}

TEST(uSiRDFunctionsOmega, LiquidWithANonCondensingGas) {
    const TSaturatedWater w;
    // 1 % gas by mass of density 10 kg/m³ in a mixture of 500 kg/m³: α0 0.5.
    auto omega = [&](Extended pa, TeSIVNorm norm) {
        TOmegaResult r;
        CalculateOmegaS(r.OmegaS, r.Omega1, r.NISO, w.t, w.p, 4, pa, 500, w.rhoL, w.rhoV, 10, w.cp,
                        w.dHv, 1, 1.25L, NA(), 0.88L, cpLiquid, phMixPhaseG, norm, false, false,
                        false);
        return r;
    };
    // Above the vapour pressure nothing flashes: α0/k, without boiling delay.
    for (TeSIVNorm norm : {svAPI520, svISO4126}) {
        const TOmegaResult r = omega(5, norm);
        EXPECT_NEAR(double(r.Omega1), 0.5 / 1.25, 1e-15);
        EXPECT_EQ(r.OmegaS, r.Omega1);
    }
    const TOmegaResult iso = omega(3, svISO4126);
    ASSERT_LT(iso.NISO, 1);
    EXPECT_GT(iso.Omega1, 0.4L);
    EXPECT_NEAR(double(iso.OmegaS), double(iso.Omega1 * iso.NISO), 1e-12);
}

TEST(uSiRDFunctionsOmega, TwoPointOmegaFromTheDensityAtNinetyPercent) {
    TFakeSiRdDocument doc;
    doc.Density = [](Extended p) { return 100 * p / 10; };
    Extended omega = NA(), omega1 = NA(), rho9 = NA(), rho9l = NA(), rho9v = NA();
    // A liquid is expanded to 90 % of its vapour pressure.
    CalculateOmega9(omega, omega1, rho9, rho9l, rho9v, 10, 8, 1, 2, 100, cpLiquid, phLiquid, false,
                    false, &doc);
    ASSERT_EQ(doc.Pressures.size(), 1u);
    EXPECT_NEAR(double(doc.Pressures[0]), 7.2, 1e-15);
    EXPECT_NEAR(double(rho9), 72, 1e-12);
    EXPECT_NEAR(double(omega), 9 * (100 / 72.0 - 1), 1e-12);
    EXPECT_EQ(omega1, omega);
    // A two-phase inlet is expanded to 90 % of the inlet pressure.
    doc.Pressures.clear();
    CalculateOmega9(omega, omega1, rho9, rho9l, rho9v, 10, NA(), 1, 2, 100, cpZweiPhasig,
                    phMixPhaseV, false, false, &doc);
    EXPECT_NEAR(double(doc.Pressures.at(0)), 9, 1e-15);
    EXPECT_NEAR(double(omega), 1, 1e-12);
    // A density at or above the inlet's gives no omega.
    for (Extended rho0 : {Extended(90), Extended(80)}) {
        CalculateOmega9(omega, omega1, rho9, rho9l, rho9v, 10, NA(), 1, 2, rho0, cpZweiPhasig,
                        phMixPhaseV, false, false, &doc);
        EXPECT_FALSE(IsAvail(omega));
    }
    // An overruled omega is passed on; an overruled ρ9 is used as it stands.
    omega1 = 4;
    rho9 = 50;
    doc.Pressures.clear();
    CalculateOmega9(omega, omega1, rho9, rho9l, rho9v, 10, 8, 1, 2, 100, cpLiquid, phLiquid, true,
                    false, &doc);
    EXPECT_TRUE(doc.Pressures.empty());
    EXPECT_NEAR(double(omega), 9, 1e-12);
    CalculateOmega9(omega, omega1, rho9, rho9l, rho9v, 10, 8, 1, 2, 100, cpLiquid, phLiquid, true,
                    true, &doc);
    EXPECT_EQ(omega, omega1);
    // A liquid with a gas: both components at 90 % of p0, ρ9 left alone.
    rho9 = 50;
    CalculateOmega9(omega, omega1, rho9, rho9l, rho9v, 10, 8, 1, 2, 100, cpLiquid, phMixPhaseG,
                    false, false, &doc);
    EXPECT_NEAR(double(rho9l), 90, 1e-12);
    EXPECT_NEAR(double(rho9v), 9, 1e-12);
    EXPECT_EQ(rho9, 50);
    // A liquid without vapour pressure has no ρ9.
    CalculateOmega9(omega, omega1, rho9, rho9l, rho9v, 10, NA(), 1, 2, 100, cpLiquid, phLiquid,
                    false, false, &doc);
    EXPECT_FALSE(IsAvail(rho9));
    EXPECT_FALSE(IsAvail(rho9l));
    EXPECT_FALSE(IsAvail(omega));
}

} // namespace uSiRDFunctionsOmegaTest
