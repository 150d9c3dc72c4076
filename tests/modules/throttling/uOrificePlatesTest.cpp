/*
 * Checks the static calculations of tOrificePlate with fixed inputs: the viscosity factor and flow
 * type by edition of the norm, the Reynolds numbers, the critical pressure drop of a liquid and
 * the flow state. No engine object is set up; results come back through reference arguments, and
 * the flow state as the return value. Expected numbers come from worked examples or are written
 * out as formulas, while the quick turbulent answer is compared with the full calculation over a
 * grid of inputs. One test swaps the stored viscosity curve while it runs.
 */
#include "modules/throttling/uOrificePlates.h"

#include "FakeCurves.h"
#include "base/declarations/MathUtil.h"

#include <gtest/gtest.h>

#include <cmath>

// Kept apart from the names of the test sources compiled with it in one unit.
namespace uOrificePlatesTest {

using MathUtil::IsAvail;
using MathUtil::NA;

namespace {

::testing::AssertionResult Near(Extended actual, Extended expected, Extended relative) {
    // A missing result fails here before it can enter the comparison. The tolerance scales with
    // the expected value, so an expected 0 would demand an exact match.
    if (IsAvail(actual) && std::fabs(actual - expected) <= relative * std::fabs(expected))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "actual " << double(actual) << ", expected " << double(expected);
}

struct FrCase {
    teCvViscosityNorm norm;
    Extended Re;
    Extended fr;
    TECVFlowType type;
};

// The rows of the 2011 edition share size, kv and FL², so Re alone moves the flow from laminar (8)
// over transient (1202) to turbulent (20000). In the modified edition Re 10000 itself already
// gives a factor of 1.
TEST(OrificePlateViscosity, ReynoldsFactorAndFlowTypeByEdition) {
    // IEC 60534-2-1:2011 Annex E example 4: Kv 0.015483 in DN 15 with FL² 0.9604.
    const FrCase cases[] = {
        {vnEN60534_2011, 1202, 0.714875L, ftTransient},
        {vnEN60534_2011, 8, 0.083395L, ftLaminar},
        {vnEN60534_2011, 20000, 1, ftTurbulent},
        {vnIEC89, 10, 0.02L * std::pow(10.0L, 0.66L), ftLaminar},
        {vnvnEN60534_mod, 20000, 1, ftTurbulent},
        {vnvnEN60534_mod, 10000, 1, ftTurbulent},
    };
    for (const FrCase& c : cases) {
        Extended fr;
        TECVFlowType type;
        tOrificePlate::CalculatefrQm(fr, type, c.Re, 0.015483L, 0.015483L, 15, NA(), 0.9604L, false,
                                     c.norm);
        EXPECT_TRUE(Near(fr, c.fr, 1E-5L)) << int(c.norm) << " Re " << double(c.Re);
        EXPECT_EQ(type, c.type) << int(c.norm) << " Re " << double(c.Re);
    }
    Extended fr;
    TECVFlowType type;
    // Re 10 again, but with kv 1 instead of 0.015483: the factor is still 0.02·10^0.66 = 0.0914,
    // so the laminar value of this edition does not follow the flow coefficient.
    tOrificePlate::CalculatefrQm(fr, type, 10, 1, 1, 15, NA(), 0.9L, false, vnIEC89);
    EXPECT_TRUE(Near(fr, 0.0914L, 1E-3L));
}

TEST(OrificePlateViscosity, ModifiedEditionIsLaminarLowAndTransientHigher) {
    Extended fr;
    TECVFlowType type;
    tOrificePlate::CalculatefrQm(fr, type, 50, 2, 2, 25, NA(), 0.81L, false, vnvnEN60534_mod);
    EXPECT_LT(fr, 1);
    EXPECT_EQ(type, ftLaminar);
    tOrificePlate::CalculatefrQm(fr, type, 500, 2, 2, 25, NA(), 0.81L, false, vnvnEN60534_mod);
    EXPECT_EQ(type, ftTransient);
    // The same inputs as the transient call above; the flag alone forces the factor to 1 and the
    // type to turbulent.
    tOrificePlate::CalculatefrQm(fr, type, 500, 2, 2, 25, NA(), 0.81L, true, vnvnEN60534_mod);
    EXPECT_EQ(fr, 1);
    EXPECT_EQ(type, ftTurbulent) << "no correction asked";
    // Without a Reynolds number the factor falls back to 1, so callers must look at the type to
    // tell this from a turbulent flow.
    tOrificePlate::CalculatefrQm(fr, type, NA(), 2, 2, 25, NA(), 0.81L, false, vnvnEN60534_mod);
    EXPECT_EQ(fr, 1);
    EXPECT_EQ(type, ftUndefined);
}

// The quick answer of a turbulent flow must be the one of the full
// calculation wherever it is given, and be given for every turbulent flow
// after 1994 (else the engines would work the factor out after all).
TEST(OrificePlateViscosity, QuickTurbulentAnswerIsTheCalculatedOne) {
    const Extended na = NA();
    // The values close in on the switch at 10000: that number itself gets no quick answer, the
    // next representable one above it does.
    const Extended res[] = {na, -na, 0, 100, 9999.999L, 10000, std::nextafter(10000.0L, 1E5L),
                            20000, 1E5L, 2E5L};
    // Re, kv, kvs, DNV, MinDN, fl2: the sizes and FL² available or not.
    const tOrificePlate::TFrInputs sizes[] = {
        {0, 2, 3, 25, na, 0.81L}, {0, 2, 1, 25, na, 0.81L},  {0, 2, na, 25, na, 0.81L},
        {0, 2, 2, na, 40, 0.81L}, {0, 2, 2, na, na, 0.81L},  {0, 2, 2, 0, na, 0.81L},
        {0, na, 2, 25, na, 0.81L}, {0, na, na, 25, na, 0.81L}, {0, 2, 2, 25, na, na}};
    for (int n = 0; n <= int(vnvnEN60534_mod); ++n) {
        const auto norm = teCvViscosityNorm(n);
        for (const bool noCorrection : {false, true})
            for (const Extended Re : res)
                for (tOrificePlate::TFrInputs in : sizes) {
                    // The leading 0 of each size row is a placeholder. The loop variable is a
                    // copy, so the table keeps its rows for the next Re.
                    in[0] = Re;
                    // A factor of -1 and ftPlugs mark untouched outputs. They show below that a
                    // declined quick answer writes neither of them, so a caller can go on to the
                    // full calculation.
                    Extended fr = -1, expected;
                    TECVFlowType type = ftPlugs, expectedType;
                    tOrificePlate::CalculatefrQm(expected, expectedType, in, noCorrection, norm);
                    const bool quick =
                        tOrificePlate::TurbulentFrQm(fr, type, in, noCorrection, norm);
                    // The editions of 1989 and 1994 get a quick answer only when no correction is
                    // asked, however high Re is. Missing sizes or FL² do not matter to this
                    // condition.
                    const bool turbulentAfter94 = norm != vnIEC89 && norm != vnIEC94 &&
                                                  IsAvail(Re) && Re > 10000;
                    EXPECT_EQ(quick, noCorrection || turbulentAfter94)
                        << n << " Re " << double(Re) << " DNV " << double(in[3]);
                    if (!quick) {
                        EXPECT_EQ(fr, -1);
                        EXPECT_EQ(type, ftPlugs);
                        continue;
                    }
                    EXPECT_EQ(fr, expected) << n << " Re " << double(Re);
                    EXPECT_EQ(type, expectedType)
                        << n << " Re " << double(Re) << " DNV " << double(in[3]);
                }
    }
}

TEST(OrificePlateViscosity, IEC89TransitionReadsTheStoredCurve) {
    Extended fr;
    TECVFlowType type;
    // FR of the stored curve over log10 Re, at most 1.
    tOrificePlate::CalculatefrQm(fr, type, 1000, 2, 2, 25, NA(), 0.81L, false, vnIEC89);
    // Re 1000 reads the curve at log10 Re = 3, between the laminar range and the limit of 1.
    EXPECT_NEAR(double(fr), 0.800385970486473, 1E-11);
    EXPECT_EQ(type, ftTransient);
    tOrificePlate::CalculatefrQm(fr, type, 99000, 2, 2, 25, NA(), 0.81L, false, vnIEC89);
    EXPECT_EQ(fr, 1);
    EXPECT_EQ(type, ftTurbulent);
    tOrificePlate::CalculatefrQm(fr, type, 2E5L, 2, 2, 25, NA(), 0.81L, false, vnIEC89);
    EXPECT_EQ(fr, 1);
    // Without curve data: no factor rather than a turbulent guess.
    const TScopedCurve none(cnViscosityFRe);
    // The curve stays replaced until the end of the test, so checks against the stored data have
    // to come before this point.
    tOrificePlate::CalculatefrQm(fr, type, 1000, 2, 2, 25, NA(), 0.81L, false, vnIEC89);
    EXPECT_FALSE(IsAvail(fr));
    EXPECT_EQ(type, ftUndefined);
}

TEST(OrificePlateViscosity, SmallerKvsStandsForTheFlowCoefficient) {
    Extended a, b;
    TECVFlowType ta, tb;
    // A kv of 4 with a kvs of 2 is worked out as kv 2, hence the exact equality with the second
    // call.
    tOrificePlate::CalculatefrQm(a, ta, 500, 4, 2, 25, NA(), 0.81L, false, vnEN60534_2011);
    tOrificePlate::CalculatefrQm(b, tb, 500, 2, 2, 25, NA(), 0.81L, false, vnEN60534_2011);
    EXPECT_EQ(a, b);
}

TEST(OrificePlateViscosity, ValveReynoldsNumberAndItsSizeFallback) {
    // IEC 60534-2-1:2011 Annex E example 1.
    Extended Re;
    // The flow of 347544 kg/h is 360 m³/h times the density of 965.4 kg/m³.
    tOrificePlate::CalculateRe(Re, 150, NA(), 3.1472E-4L, 347544, 0.46L, 0.81L, 965.4L, NA(),
                               164.92L, vnEN60534_2011);
    EXPECT_TRUE(Near(Re, 2.968E6L, 5E-4L));
    Extended fallback;
    tOrificePlate::CalculateRe(fallback, NA(), 150, 3.1472E-4L, 347544, 0.46L, 0.81L, 965.4L, NA(),
                               164.92L, vnEN60534_2011);
    EXPECT_EQ(fallback, Re);
    // A viscosity of 0 would be a divisor, so the result is missing. Re still holds the earlier
    // number here, which shows that it is overwritten.
    tOrificePlate::CalculateRe(Re, 150, NA(), 0, 347544, 0.46L, 0.81L, 965.4L, NA(), 164.92L,
                               vnEN60534_2011);
    EXPECT_FALSE(IsAvail(Re));
    Extended ReD;
    tOrificePlate::CalculateReD(ReD, 3600, 1, 100, 0.001L);
    // In SI units 3600 kg/h is 1 kg/s, and 4·1/(π·0.1·0.001) = 12732. The 0.9 gathers the
    // conversions: 3600/4/1000.
    EXPECT_TRUE(Near(ReD, 3600 / (0.9L * M_PIl * 100 * 0.001L), 1E-15L));
}

// The vapour pressure 6 lies above the inlet pressure 5, so the usual difference of the two would
// be negative. With nothing else known the drop is 0.3·0.81·5 = 1.215; a given 4.5 makes it
// 0.81·(5 − 4.5) = 0.405. Without a vapour pressure there is no result.
TEST(OrificePlateCritical, LiquidFlashingAtTheInletWithoutVapourFraction) {
    Extended dpc;
    tOrificePlate::CriticalPressureDropLiquid(dpc, 0.81L, 5, 6, NA(), NA(), NA(), NA(), false,
                                              cpLiquid);
    EXPECT_TRUE(Near(dpc, 0.3L * 0.81L * 5, 1E-15L));
    tOrificePlate::CriticalPressureDropLiquid(dpc, 0.81L, 5, 6, NA(), NA(), 4.5L, NA(), false,
                                              cpLiquid);
    EXPECT_TRUE(Near(dpc, 0.81L * 0.5L, 1E-15L));
    tOrificePlate::CriticalPressureDropLiquid(dpc, 0.81L, 5, 6, NA(), NA(), NA(), 10, false,
                                              cpLiquid);
    EXPECT_TRUE(Near(dpc, 0.94L * 0.81L * 5, 1E-15L));
    tOrificePlate::CriticalPressureDropLiquid(dpc, 0.81L, 5, NA(), NA(), NA(), NA(), NA(), false,
                                              cpLiquid);
    EXPECT_FALSE(IsAvail(dpc));
}

TEST(OrificePlateFlowState, LiquidCavitationStartsAtXFz) {
    const Extended p1 = 10, pv = 1, xFz = 0.3L;
    const auto state = [&](Extended p2) {
        Extended limit;
        return tOrificePlate::CalculateFlowState(limit, phLiquid, cpLiquid, p1, p2, 5, 4, pv, 0.81L,
                                                 NA(), NA(), xFz, 0.5L, NA(), NA(), NA(), NA(),
                                                 NA(), NA(), reUndef, ftTurbulent);
    };
    // The onset is at p2 = 10 − 0.3·(10 − 1) = 7.3, so these two calls stand at about 7.303 and
    // 7.297, just either side of it.
    EXPECT_EQ(state(p1 - 0.999L * xFz * (p1 - pv)), fsNormal);
    EXPECT_EQ(state(p1 - 1.001L * xFz * (p1 - pv)), fsPartialCavitation);
    // Here (10 − 5.5)/(10 − 1) is 0.5, the value passed after xFz. The next two outlets lie below
    // 5 and then below the vapour pressure 1.
    EXPECT_EQ(state(5.5L), fsStrongCavitation);
    EXPECT_EQ(state(4.5L), fsMaximumCavitation);
    EXPECT_EQ(state(0.9L), fsFlashing);
}

// Sigma 2 is under the limit 3. At p2 5.5 the other inputs equal those of the test above, which
// reports strong cavitation there, so the sigma pair alone changes the state.
TEST(OrificePlateFlowState, SigmaBelowTheManufacturersLimitMarksCavitation) {
    Extended limit;
    EXPECT_EQ(tOrificePlate::CalculateFlowState(limit, phLiquid, cpLiquid, 10, 6.5L, 5, 4, 1, 0.81L,
                                                2, 3, 0.3L, 0.5L, NA(), NA(), NA(), NA(), NA(),
                                                NA(), reUndef, ftTurbulent),
              fsPartCavSigmaMr);
    EXPECT_EQ(tOrificePlate::CalculateFlowState(limit, phLiquid, cpLiquid, 10, 5.5L, 5, 4, 1, 0.81L,
                                                2, 3, 0.3L, 0.5L, NA(), NA(), NA(), NA(), NA(),
                                                NA(), reUndef, ftTurbulent),
              fsMaxCavSigmaMr);
    EXPECT_EQ(limit, 4);
}

// The outlet 2 is below the limit 5, so each of these flows is choked; regime, Ma and PVer decide
// whether it is critical. In re4 at Ma 0.05 the change lies between PVer 1500 and 3000, while re2
// stays uncritical even at 3000.
TEST(OrificePlateFlowState, GasChokedFlowByRegime) {
    const auto state = [](teRegime regime, Extended Ma, Extended PVer) {
        Extended limit;
        return tOrificePlate::CalculateFlowState(limit, phGas, cpGas, 10, 2, 5, NA(), NA(), NA(),
                                                 NA(), NA(), NA(), NA(), NA(), NA(), Ma, 1, 100,
                                                 PVer, regime, ftTurbulent);
    };
    EXPECT_EQ(state(re4, 0.05L, 3000), fsCriticalChokedFlow);
    EXPECT_EQ(state(re4, 0.05L, 1500), fsChokedFlow);
    EXPECT_EQ(state(re5, 0.3L, 1500), fsCriticalChokedFlow);
    EXPECT_EQ(state(re2, 0.3L, 3000), fsChokedFlow);

    Extended limit;
    // An outlet of 8 is above the limit 5, so the flow is normal although Ma and PVer are missing.
    EXPECT_EQ(tOrificePlate::CalculateFlowState(limit, phGas, cpGas, 10, 8, 5, NA(), NA(), NA(),
                                                NA(), NA(), NA(), NA(), NA(), NA(), NA(), NA(),
                                                NA(), NA(), re4, ftTurbulent),
              fsNormal);
    EXPECT_EQ(limit, 5);
}

// An outlet pressure of 0 counts as missing. The limit is still written, so it can be used without
// a state.
TEST(OrificePlateFlowState, MissingOutletPressureGivesALimitButNoState) {
    Extended limit;
    EXPECT_EQ(tOrificePlate::CalculateFlowState(limit, phGas, cpGas, 10, 0, 4, NA(), NA(), NA(),
                                                NA(), NA(), NA(), NA(), NA(), NA(), NA(), NA(),
                                                NA(), NA(), reUndef, ftTurbulent),
              fsUndefined);
    EXPECT_EQ(limit, 4);
    EXPECT_EQ(tOrificePlate::CalculateFlowState(limit, phLiquid, cpGas, 10, 5, 4, NA(), 1, 0.81L,
                                                NA(), NA(), 0.3L, 0.5L, NA(), NA(), NA(), NA(),
                                                NA(), NA(), reUndef, ftTurbulent),
              fsUndefined)
        << "phase and calculated phase disagree";
}

} // namespace

} // namespace uOrificePlatesTest
