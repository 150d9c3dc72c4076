// The substance-library engine over the real water library, loaded from the
// program's folder under the name of the compiled substance table (the
// engine converts to °C and bar).
#include "core/substances/uRUB2.h"

#include "base/declarations/MathUtil.h"
#include "tests/core/substances/rublib/RUBEngineFixture.h"
#include "tests/core/substances/rublib/Users3Library.h"

#include <gtest/gtest.h>
#include <memory>

namespace {

class RUBEngineWater : public TRUBEngineTest {
protected:
    // Water as the substance table names its library, inputs T (°C) and p (bar).
    static std::unique_ptr<tRUBDLLInterface> Water(Extended t, Extended p) {
        return Engine({stRUBochum, "Wasser", "H2O", "users3.cds", "7732-18-5", 50}, t, p);
    }
};

} // namespace

TEST_F(RUBEngineWater, LiquidWater) {
    auto e = Water(20, 10);
    EXPECT_TRUE(AgreesWith(double(e->GetRho()), 998.618, 6, 0));
    EXPECT_TRUE(AgreesWith(double(e->GetEta()), 1.00132e-3, 6, 0));
    EXPECT_TRUE(AgreesWith(double(e->GetPv()), 0.023393, 5, 0));
    EXPECT_EQ(e->GetPhase(), cpLiquid);
    EXPECT_TRUE(e->GetCanCalcEta());
    EXPECT_TRUE(e->GetCanCalcLambda());
    EXPECT_TRUE(e->GetErrorCodes().none());
}

TEST_F(RUBEngineWater, Steam) {
    auto e = Water(300, 10);
    EXPECT_TRUE(AgreesWith(double(e->GetRho()), 3.87615, 6, 0));
    EXPECT_TRUE(AgreesWith(double(e->GetH()), 3051.63, 6, 0));
    EXPECT_TRUE(AgreesWith(double(e->Getcp()), 2.14249, 6, 0));
    EXPECT_TRUE(AgreesWith(double(e->Getcf()), 578.49, 5, 0));
    // 453.028 K at 1 MPa (IF97 puts it 0.008 K higher).
    EXPECT_TRUE(AgreesWith(double(e->GetTv()), 179.878008, 9, 0));
    EXPECT_NE(e->GetPhase(), cpLiquid);
    EXPECT_EQ(e->GetxFG(), 100);
}

// The liquid's surface tension after IAPWS R1-76(2014), 72.74 mN/m at
// 20 °C and 58.91 mN/m at 100 °C; none for steam or above the critical
// temperature.
TEST_F(RUBEngineWater, SurfaceTensionOfTheLiquidOnly) {
    EXPECT_NEAR(double(Water(20, 10)->GetSigma()), 72.74e-3, 0.005e-3);
    EXPECT_NEAR(double(Water(100, 2)->GetSigma()), 58.91e-3, 0.005e-3);
    EXPECT_FALSE(MathUtil::IsAvail(Water(300, 10)->GetSigma()));
    EXPECT_FALSE(MathUtil::IsAvail(Water(400, 300)->GetSigma()));
}

TEST_F(RUBEngineWater, CriticalPointAndConstants) {
    auto e = Water(20, 1);
    EXPECT_TRUE(AgreesWith(double(e->GetPc()), 220.64, 5, 0));
    EXPECT_TRUE(AgreesWith(double(e->GetTc()), 373.946, 6, 0));
    EXPECT_EQ(double(e->GetRhoC()), 322);
    EXPECT_EQ(double(e->GetM()), 18.015268);
    EXPECT_TRUE(AgreesWith(double(e->Gethmax()), 2803.17, 6, 0));
    EXPECT_TRUE(AgreesWith(double(e->GetTT()), 0.01, 3, 1e-9));
    // Above the critical temperature the vapour pressure is pc.
    auto hot = Water(400, 300);
    EXPECT_EQ(hot->GetPv(), hot->GetPc());
}

// A state outside the library's range is undefined and leaves the library's
// error code in the engine's set.
TEST_F(RUBEngineWater, StateOutsideTheRangeIsUndefinedWithItsCode) {
    auto e = Water(1100, 10);
    EXPECT_FALSE(MathUtil::IsAvail(e->GetRho()));
    EXPECT_TRUE(e->GetErrorCodes().test(1));
    e->ClearErrorCodes();
    e->SetT(500);
    EXPECT_TRUE(MathUtil::IsAvail(e->GetRho()));
    EXPECT_TRUE(e->GetErrorCodes().none());
}

// The isentropic expansion of steam at 10 bar and 300 °C chokes at 5.447
// bar and 224.26 °C with a mass flux of 1314.28 kg/(s m²) (IAPWS-95; the
// IF97 nozzle flux of the same state is 1314.30).
TEST_F(RUBEngineWater, CriticalFlowOfSteam) {
    auto e = Water(300, 10);
    const double flux = double(e->GetRhoStar() * e->GetCfStar());
    EXPECT_NEAR(flux, 1314.28, 1314.28e-3);
    EXPECT_NEAR(double(e->GetPStar()), 5.447, 0.001);
    EXPECT_NEAR(double(e->GetTStar()), 224.26, 0.01);
    // C* = sqrt(R T / M) rho* w* / p.
    const double c = std::sqrt(8314.4621 / 18.015268 * 573.15) * flux / 1e6;
    EXPECT_NEAR(double(e->GetCStar()), c, 1e-6 * c);
    EXPECT_TRUE(e->GetErrorCodes().none());
}

// Pressure and enthalpy as the engine's inputs, and the isentrope of an
// entropy.
TEST_F(RUBEngineWater, StateFromOtherInputPairs) {
    auto steam = Water(300, 10);
    const Extended h = steam->GetH(), s = steam->GetS();
    auto e = std::make_unique<tRUBDLLInterface>(nullptr, stRUBochum);
    e->SetFluid(QStringLiteral("Wasser"), QStringLiteral("H2O"), QStringLiteral("users3.cds"),
                QStringLiteral("7732-18-5"), 50);
    e->SetInput1(inP);
    e->SetInput2(3); // h
    e->SetP(10);
    e->SetH(h);
    EXPECT_NEAR(double(e->GetT()), 300, 1e-9);
    EXPECT_NEAR(double(e->GetRho()), double(steam->GetRho()), 1e-10);
    // Expanded isentropically to 1 bar the steam is wet, at 99.606 °C.
    Extended rhoS, t;
    e->CalculateRhoIsentrop(rhoS, t, 1, s);
    EXPECT_NEAR(double(t), 99.606, 0.001);
    EXPECT_GT(double(rhoS), 0.6);
    EXPECT_TRUE(e->GetErrorCodes().none());
}
