// The strength, pressure, flow and frequency formulas of the thermowell check
// against hand values of their equations, with the undefined value for
// missing or out-of-range input.
#include "modules/thermowells/uThermowellFormula.h"

#include "base/declarations/MathUtil.h"
#include "base/rtl/Exceptions.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

// Kept apart from the names of the test sources compiled with it in one unit.
namespace uThermowellFormulaTest {

using namespace uThermowellFormula;
using MathUtil::IsAvail;
using MathUtil::NA;

namespace {

const Extended cNA = NA();
constexpr Extended cPi = 3.14159265358979323846264338327950288L;

struct TCase {
    const char* name;
    std::function<Extended()> value;
    double expected; // NaN: the undefined value
    double relTol;
};

constexpr double cUndef = std::numeric_limits<double>::quiet_NaN();

void Check(const std::vector<TCase>& cases) {
    for (const TCase& c : cases) {
        const Extended v = c.value();
        if (std::isnan(c.expected)) {
            EXPECT_FALSE(IsAvail(v)) << c.name << " gave " << double(v);
            continue;
        }
        ASSERT_TRUE(IsAvail(v)) << c.name << " is undefined";
        EXPECT_NEAR(double(v), c.expected, std::fabs(c.expected) * c.relTol + 1E-300) << c.name;
    }
}

} // namespace

TEST(uThermowellFormula, GeometricStressFactors) {
    const Extended D = 20;
    Check({
        {"Grd(D, D, D/2)", [&] { return CalculateGrd(D, D, D / 2); }, 5.43249, 1E-5},
        {"Grd d = D", [&] { return CalculateGrd(D, D, D); }, cUndef, 0},
        {"Grd d = 0", [&] { return CalculateGrd(D, D, 0); }, cUndef, 0},
        {"Grd x missing", [&] { return CalculateGrd(cNA, D, 5); }, cUndef, 0},
        // A straight well (B = A) is the plain root factor.
        {"GspTapered B = A", [] { return CalculateGspTapered(20, 20, 6.6L, 200) / CalculateGrd(200, 20, 6.6L); }, 1, 1E-15},
        {"GspTapered B > A", [] { return CalculateGspTapered(20, 21, 6.6L, 200); }, cUndef, 0},
        {"GspTaperedSFF L0 = 0", [] { return CalculateGspTaperedSFF(30, 20, 6.6L, 200, 0) - CalculateGspTapered(30, 20, 6.6L, 200); }, 0, 0},
        {"GspTaperedSFF L0 = L", [] { return CalculateGspTaperedSFF(30, 20, 6.6L, 200, 200); }, 0, 0},
        {"GspTaperedSFF L0 > L", [] { return CalculateGspTaperedSFF(30, 20, 6.6L, 200, 201); }, cUndef, 0},
        {"GspStepSFF L0 = 0", [] { return CalculateGspStepSFF(22.225L, 12.7L, 6.6L, 200, 60, 0) - CalculateGspStep(22.225L, 12.7L, 6.6L, 200, 60); }, 0, 0},
        // Without a reduced shank the step well is a straight one.
        {"GspStep Ls = 0", [] { return CalculateGspStep(20, 12.7L, 6.6L, 200, 0) / CalculateGrd(200, 20, 6.6L); }, 1, 1E-15},
        {"GspStep d > B", [] { return CalculateGspStep(20, 6, 6.6L, 200, 50); }, cUndef, 0},
        // L0 = L − Ls exactly takes the second formula: G(L)·(1 − L0/L)·(2·Ls/L − 1 + L0/L).
        {"GrdSFF second formula", [] { return CalculateGrdSFF(12.7L, 6.6L, 200, 50, 150); },
         double(CalculateGrd(200, 12.7L, 6.6L) * 0.25L * 0.25L), 1E-15},
        {"GrdSFF first formula", [] { return CalculateGrdSFF(12.7L, 6.6L, 200, 50, 100) - CalculateGrd(50, 12.7L, 6.6L); }, 0, 0},
        {"GrdSFF d >= B (first)", [] { return CalculateGrdSFF(12.7L, 12.7L, 200, 50, 100); }, cUndef, 0},
        {"GrdSFF d >= B (second)", [] { return CalculateGrdSFF(12.7L, 13, 200, 50, 150); }, cUndef, 0},
    });
}

TEST(uThermowellFormula, StressesFatigueAndRatings) {
    Check({
        {"FM c·r = 1, zeta", [] { return CalculateFM(0.02L, 50, 0.0005L); }, 1000, 1E-12},
        {"FM c·r = 1, no zeta", [] { return CalculateFM(0.02L, 50, cNA); }, cUndef, 0},
        {"FM c·r = 0.5, zeta", [] { return CalculateFM(0.01L, 50, 0.0005L); }, 4.0 / 3, 1E-15},
        {"FM c·r = 0.5, no zeta", [] { return CalculateFM(0.01L, 50, cNA); }, 4.0 / 3, 1E-15},
        // Close to resonance the damping caps the magnification.
        {"FM capped", [] { return CalculateFM(0.02L, 50.001L, 0.05L); }, 10, 1E-12},
        {"Kt", [] { return CalculateKt(10, 0.5L); }, 1.76, 1E-15},
        {"Kt capped", [] { return CalculateKt(10, 0.1L); }, 2.2, 0},
        {"Kt no fillet", [] { return CalculateKt(10, cNA); }, 2.2, 0},
        {"Kt zero fillet", [] { return CalculateKt(10, 0); }, 2.2, 0},
        {"SoMax", [] { return CalculateSoMax(2, -3, 4); }, 10, 1E-15},
        {"SoMax S2 = 0", [] { return CalculateSoMax(2, -3, 0); }, 6, 1E-15},
        {"Sa", [] { return CalculateSa(1, 20, 10); }, 4.0 / 3, 1E-15},
        {"St", [] { return CalculateSt(1, 20, 10); }, 5.0 / 3, 1E-15},
        {"Sa d = D", [] { return CalculateSa(1, 20, 20); }, cUndef, 0},
        {"von Mises uniaxial", [] { return CalculateVonMisesStressLimit(100, 0, 0); }, 100, 1E-15},
        {"von Mises", [] { return CalculateVonMisesStressLimit(100, -10, 30); }, std::sqrt((110.0 * 110 + 70 * 70 + 40 * 40) / 2), 1E-15},
        {"Sfu van Stone B", [] { return CalculateSfu(twmsVanStone, twmB); }, 93.8, 1E-15},
        {"Sfu welded A", [] { return CalculateSfu(twmsWelded, twmA); }, 32.4, 1E-15},
        {"Sfu threaded B", [] { return CalculateSfu(twmsThreaded, twmB); }, 37.2, 1E-15},
        {"FT", [] { return CalculateFT(180000, 200000); }, 0.9, 1E-15},
        {"FT above 1", [] { return CalculateFT(210000, 200000); }, 1, 0},
        {"FT missing", [] { return CalculateFT(cNA, 200000); }, 1, 0},
        {"FT Eref 0", [] { return CalculateFT(180000, 0); }, 1, 0},
        {"Sfel", [] { return CalculateSfel(37.2L, 0.9L, 0.5L); }, 16.74, 1E-15},
        {"Pc", [] { return CalculatePc(100, 20, 6.6L); }, 424.146, 2E-6},
        {"Pc negative bracket", [] { return CalculatePc(100, 20, 19); }, cUndef, 0},
        {"Pt", [] { return CalculatePt(100, 5, 6.6L); }, 4414.78, 2E-6},
        {"Pt d = 0", [] { return CalculatePt(100, 5, 0); }, cUndef, 0},
    });
    for (tTWMetalStateatLoMS m : {twmsAsWelded, twmsThreaded, twmsWelded, twmsVanStone, twmsSocket})
        EXPECT_FALSE(IsAvail(CalculateSfu(m, twmNa))) << int(m);
    EXPECT_EQ(CalculateKt(cNA, cNA), 2.2L);
    EXPECT_EQ(CalculateFT(cNA, cNA), 1);
}

TEST(uThermowellFormula, Method1974AndDin43772) {
    Check({
        {"pMax1974", [] { return CalculatepMax1974(100, ds025); }, 413.01325, 1E-15},
        {"Kf at 24 in", [] { return CalculateKf1974(609.6L, ds025); }, 2.09, 1E-15},
        {"Kf at 150 mm", [] { return CalculateKf1974(150, ds025); }, 2.07970, 5E-6},
        {"Kf below 2.5 in", [] { return CalculateKf1974(63.4L, ds025); }, cUndef, 0},
        {"Kf above 24 in", [] { return CalculateKf1974(609.7L, ds025); }, cUndef, 0},
        {"Fn1974", [] { return CalculateFn1974(CalculateKf1974(150, ds025), 150, 189000, 7800); }, 588.156, 2E-6},
        {"LMax1974", [] { return CalculateLMax1974(10, 100, 11.01325L, 1000, 50, ds025); }, 383.009, 2E-6},
        {"LMax1974 r = 100", [] { return CalculateLMax1974(10, 100, 11.01325L, 1000, 100, ds025); }, cUndef, 0},
        {"LMax1974 r > 100", [] { return CalculateLMax1974(10, 100, 11.01325L, 1000, 120, ds025); }, cUndef, 0},
        // The pressure term exceeds the strength.
        {"LMax1974 pressure", [] { return CalculateLMax1974(10, 10, 1001.01325L, 1000, 50, ds025); }, cUndef, 0},
        // The shank governs; the bottom alone would allow about 1564 bar.
        {"DIN shank", [] { return CalculatepMaxDIN43772_2000(200, 7, 0.2L, 12, 3); }, 396.285, 2E-6},
        {"DIN bottom", [] { return CalculatepMaxDIN43772_2000(200, 7, 0.2L, 12, 1); },
         10 * (200 / 1.707517 / 0.13) * (1 / 7.2) * (1 / 7.2), 1E-15},
        {"DIN without t", [] { return CalculatepMaxDIN43772_2000(200, 7, 0.2L, 12, cNA); }, 396.285, 2E-6},
        {"DIN without dPd", [] { return CalculatepMaxDIN43772_2000(200, 7, cNA, 12, cNA); },
         10 * 200 * (144.0 - 49) / 144 / 1.9 / 1.7, 1E-15},
        {"DIN without d", [] { return CalculatepMaxDIN43772_2000(200, cNA, 0.2L, 12, 3); }, cUndef, 0},
        {"DIN bore >= B", [] { return CalculatepMaxDIN43772_2000(200, 12, 0, 12, 3); }, cUndef, 0},
    });
}

TEST(uThermowellFormula, StrouhalNumberAndResonanceVelocities) {
    Check({
        {"Ns 1300", [] { return CalculateStrouhalNumber(1300); }, 0.213, 1E-15},
        {"Ns 4E5 linear side", [] { return CalculateStrouhalNumber(400000); }, 0.205800856547823, 1E-14},
        {"Ns 1E6", [] { return CalculateStrouhalNumber(1E6L); }, 0.22, 0},
        {"Ns 10", [] { return CalculateStrouhalNumber(10); }, 0.0099999995661157, 1E-15},
        {"Ns undefined", [] { return CalculateStrouhalNumber(cNA); }, 0.22, 0},
        {"Ns end of the bridge", [] { return CalculateStrouhalNumber(646636.096747924L); }, 0.22, 1E-12},
        {"Ns 1000", [] { return CalculateStrouhalNumber(1000); }, 0.22 * (1 - 0.022), 1E-15},
        {"Re", [] { return CalculateReNumber(2, 1000, 20, 0.001L); }, 40000, 1E-15},
        {"Re eta 0", [] { return CalculateReNumber(2, 1000, 20, 0); }, cUndef, 0},
        {"fs", [] { return CalculateFs(0.2L, 10, 20); }, 100, 1E-15},
        {"u80 DIN", [] { return Calculateu80DIN(20, 500); }, 38.0952, 2E-6},
    });
    // Both neighbouring pieces meet at Re = 400000.
    const Extended x = std::log10(400000.0L / 1300);
    EXPECT_NEAR(double(0.213L - 0.0248L * x * x + 0.0095L * x * x * x), 0.205800856547823, 1E-14);
    EXPECT_NEAR(double(CalculateStrouhalNumber(399999.999L)), 0.205800856547823, 1E-9);

    Extended uIR, u40, u80;
    CalculateVIR(uIR, u40, u80, 20, 500, 0.001L, 1000);
    EXPECT_NEAR(double(uIR), 23.7908, 1E-4);
    EXPECT_NEAR(double(u40), 19.4919, 1E-4);
    EXPECT_NEAR(double(u80), 36.3636, 1E-4);
    CalculateVIR(uIR, u40, u80, 20, cNA, 0.001L, 1000);
    EXPECT_FALSE(IsAvail(uIR) || IsAvail(u40) || IsAvail(u80));
    // Without fluid data the Strouhal number is 0.22.
    CalculateVIR(uIR, u40, u80, 20, 500, cNA, 1000);
    EXPECT_NEAR(double(uIR), 20.0 * 500 * 50 / 100000 / 0.22, 1E-12);

    Extended Re = 0, Ns = 0;
    CalculateRe_Ns(Re, Ns, 20, cNA, 1000, 2);
    EXPECT_FALSE(IsAvail(Re));
    EXPECT_EQ(Ns, 0.22L);
}

TEST(uThermowellFormula, FrequencyCorrectionFactors) {
    Check({
        {"Hf tapered", [] { return CalculateHf(30, 20, 6.6L, 200, cNA, twtTapered); }, 1.41862, 5E-6},
        {"Hf straight = tapered with B = A", [] { return CalculateHf(20, 12, 6.6L, 200, cNA, twtStraight) - CalculateHf(20, 20, 6.6L, 200, cNA, twtTapered); }, 0, 0},
        {"Hf step B 15", [] { return CalculateHf(22, 15, 6.6L, 200, 50, twtStepShank); }, cUndef, 0},
        {"Hf free section", [] { return CalculateHf(30, 20, 6.6L, 200, cNA, twtFree2Sec); }, cUndef, 0},
        {"Haf", [] { return CalculateHaf(1000, 8000); }, 0.9375, 1E-15},
        {"Has without sensor density", [] { return CalculateHas(cNA, 8000, 20, 20, 6.6L, twtStraight) - CalculateHas(2700, 8000, 20, 20, 6.6L, twtStraight); }, 0, 0},
        {"Has", [] { return CalculateHas(2700, 8000, 20, cNA, 10, twtStraight); }, 1 - 2700.0 / 16000 / 3, 1E-15},
        // A threaded well ignores the fillet radius.
        {"Hc threaded", [] { return CalculateHc(5, 20, 200, twmsThreaded); }, 0.91, 1E-15},
        {"Hc welded without fillet", [] { return CalculateHc(0, 20, 200, twmsWelded); }, 1 - 0.061, 1E-15},
        {"Hc missing fillet", [] { return CalculateHc(cNA, 20, 200, twmsSocket); }, 1 - 0.061, 1E-15},
        {"Hc with fillet", [] { return CalculateHc(4, 20, 200, twmsAsWelded); }, 1 - 0.061 / 1.69, 1E-15},
        {"Hc A >= L", [] { return CalculateHc(0, 200, 200, twmsWelded); }, cUndef, 0},
        {"Fa tapered without B", [] { return CalculateFa(200000, 8000, 30, cNA, 6.6L, 200, twtTapered); }, cUndef, 0},
        {"Fa bore 0", [] { return CalculateFa(200000, 8000, 20, 20, 0, 200, twtStraight); }, cUndef, 0},
        {"NSc", [] { return CalculateNSc(cNA, 8000, 1000, 10, 20); }, cPi * cPi * 0.0005 * 8 * 0.75, 1E-15},
    });
    // B within three digits of 12.7 mm selects the first coefficient row.
    const Extended hf = CalculateHf(22.225L, 12.7005L, cNA, 200, 50, twtStepShank);
    ASSERT_TRUE(IsAvail(hf));
    EXPECT_NEAR(double(hf), double(CalculateHf(22.225L, 12.7L, cNA, 200, 50, twtStepShank)), 1E-4);
    EXPECT_TRUE(IsAvail(CalculateHf(31.75L, 22.225L, cNA, 200, 50, twtStepShank)));

    // A straight well takes A as its mean diameter whatever B says; the ideal
    // cantilever is the Euler–Bernoulli beam with 1.875.
    const Extended faStraight = CalculateFa(200000, 8000, 20, 12, 6.6L, 200, twtStraight);
    EXPECT_EQ(faStraight, CalculateFa(200000, 8000, 20, cNA, 6.6L, 200, twtStraight));
    EXPECT_EQ(faStraight, CalculateFa(200000, 8000, 20, 20, 6.6L, 200, twtTapered));
    EXPECT_NEAR(double(faStraight), 368.255, 1E-3);
    // A negative modulus leaves no real frequency: a math error, not a NaN.
    EXPECT_THROW(CalculateFa(-200000, 8000, 20, 20, 6.6L, 200, twtStraight), EMathError);
    EXPECT_THROW(CalculateFn1974(2, 150, -189000, 7800), EMathError);
}

// A single straight section of 200 mm, 20 mm outside and 6.6 mm bore.
TEST(uThermowellFormula, SigmaVStraightWellByHand) {
    const Extended U = 10, p1 = 1, rho = 1000, E = 200000, d = 6.6L, L = 200, D = 20;
    const Extended sv = CalculateSigmaV(U, p1, rho, E, d, L, cNA, cNA, D, cNA, cNA, D, cNA, cNA,
                                        cNA, cNA, cNA, cNA, cNA);
    // Drag 200 N at 100 mm, the axial force magnifies the moment a little.
    const Extended drag = L * D * rho / 2 * U * U / 1E6L;
    const Extended moment = drag * L / 2;
    const Extended I = cPi / 64 * (D * D * D * D - d * d * d * d);
    const Extended axial = cPi / 4 * D * D * p1 / 10;
    const Extended lambda = std::sqrt(axial / E / I) * L;
    const Extended g = (std::cos(lambda) + lambda * std::sin(lambda) - 1) / (lambda * lambda * std::cos(lambda)) - 0.5L;
    const Extended W = cPi / 32 * (D * D * D * D - d * d * d * d) / D;
    const Extended bending = (moment + g * L * drag) / W;
    const Extended pressure = 1.7L * p1 / 10 * D * D / (D * D - d * d);
    EXPECT_NEAR(double(sv), double(bending + pressure / 3), 1E-9 * double(sv));
    EXPECT_NEAR(double(bending), 25.775, 1E-3);
    // The deviations that are missing count as 0.
    EXPECT_EQ(sv, CalculateSigmaV(U, p1, rho, E, d, L, cNA, cNA, D, cNA, cNA, D, cNA, cNA, 0, 0, 0, 0, 0));
    // L3 without L2 is still one section.
    EXPECT_EQ(sv, CalculateSigmaV(U, p1, rho, E, d, L, 50, cNA, D, cNA, cNA, D, cNA, cNA, cNA, cNA, cNA, cNA, cNA));
}

TEST(uThermowellFormula, SigmaVPressureOnlyAndFaults) {
    const Extended p1 = 100, d = 6.6L;
    const auto sigmaP = [&](Extended D) { return 1.7L * p1 / 10 * D * D / (D * D - d * d); };
    // Without flow only the pressure stress is left: at the tip for a taper.
    EXPECT_NEAR(double(CalculateSigmaV(0, p1, 1000, 200000, d, 200, cNA, cNA, 24, cNA, cNA, 16, cNA,
                                       cNA, cNA, cNA, cNA, cNA, cNA)),
                double(sigmaP(16)), 1E-12);
    // Three sections: the narrowest end is the middle section's tip side.
    EXPECT_NEAR(double(CalculateSigmaV(0, p1, 1000, 200000, d, 200, 40, 60, 26, 22, 18, 24, 14, 17,
                                       cNA, cNA, cNA, cNA, cNA)),
                double(sigmaP(14)), 1E-12);
    // Two sections with their minus deviations: the tip end shrinks by dMDe2.
    EXPECT_NEAR(double(CalculateSigmaV(0, p1, 1000, 200000, d, 200, cNA, 80, 26, 18, cNA, 24, 16,
                                       cNA, cNA, cNA, 0.4L, 0.5L, cNA)),
                double(sigmaP(15.5L)), 1E-12);
    // No pressure: the magnification is 0/0, a math error rather than a NaN.
    EXPECT_THROW(CalculateSigmaV(10, 0, 1000, 200000, d, 200, cNA, cNA, 20, cNA, cNA, 20, cNA, cNA,
                                 cNA, cNA, cNA, cNA, cNA),
                 EMathError);
    // Invalid geometry.
    EXPECT_FALSE(IsAvail(CalculateSigmaV(10, p1, 1000, 200000, 20, 200, cNA, cNA, 20, cNA, cNA, 20,
                                         cNA, cNA, cNA, cNA, cNA, cNA, cNA)));
    EXPECT_FALSE(IsAvail(CalculateSigmaV(10, p1, 1000, 200000, d, 200, 150, 60, 26, 22, 18, 24, 20,
                                         17, cNA, cNA, cNA, cNA, cNA)));
    EXPECT_FALSE(IsAvail(CalculateSigmaV(cNA, p1, 1000, 200000, d, 200, cNA, cNA, 20, cNA, cNA, 20,
                                         cNA, cNA, cNA, cNA, cNA, cNA, cNA)));
}

} // namespace uThermowellFormulaTest
