// The pump-motor engine: the enthalpy increase from the enthalpies or from
// the pressure rise, the power demand, the selection of the standard motors
// and what a change of an input or of the motor table invalidates.
#include "modules/pumpmotor/UPumpMotor.h"

#include "base/declarations/MathUtil.h"
#include "base/rtl/DBClient.h"

#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <memory>

using MathUtil::IsAvail;
using MathUtil::IsNA;

namespace {

std::unique_ptr<TClientDataSet> Motors(std::initializer_list<double> Ratings) {
    auto t = std::make_unique<TClientDataSet>();
    t->FieldDefs().Add(QStringLiteral("Pumpenmotorleistung"), ftFloat);
    t->CreateDataSet();
    for (double r : Ratings) {
        t->Append();
        t->FieldByName(QStringLiteral("Pumpenmotorleistung"))->SetAsFloat(r);
        t->Post();
    }
    t->SetIndexFieldNames(QStringLiteral("Pumpenmotorleistung"));
    return t;
}

// 36000 kg/h of water raised from 1 to 6 bar at 1000 kg/m³ by a pump of
// 80 %: the hydraulic work v·Δp = 0.5 kJ/kg, over η 0.625 kJ/kg, and
// P = 10 kg/s · 0.625 kJ/kg = 6.25 kW.
void WaterPump(TPumpMotor& e) {
    e.SetLiquid(true);
    e.Setp1(1);
    e.Setp2(6);
    e.SetRho1(1000);
    e.SetQm(36000);
    e.SetEta(80);
    e.SetH1(MathUtil::NA());
    e.SetH2(MathUtil::NA());
}

// A demand of exactly P kW: Qm 3600 kg/h and dH = P from the enthalpies.
void Demand(TPumpMotor& e, double P) {
    e.SetQm(3600);
    e.SetEta(100);
    e.SetH1(0);
    e.SetH2(P);
}

} // namespace

TEST(UPumpMotor, StartsUndefinedWithZeroEnthalpiesAndExponent) {
    TPumpMotor e;
    for (Extended v : {e.p1(), e.p2(), e.Qm(), e.Rho1(), e.rho2(), e.Eta()})
        EXPECT_TRUE(IsNA(v));
    EXPECT_EQ(e.kappa1(), 0);
    EXPECT_EQ(e.H1(), 0);
    EXPECT_EQ(e.H2(), 0);
    EXPECT_FALSE(e.Liquid());
    EXPECT_FALSE(e.NormMotorFound());
    EXPECT_TRUE(IsNA(e.dH()));
    EXPECT_TRUE(IsNA(e.P()));
}

TEST(UPumpMotor, EnthalpiesWithEfficiencyGiveTheirDifferenceWhateverThePressures) {
    auto motors = Motors({});
    TPumpMotor e;
    e.SetMotorTable(motors.get());
    WaterPump(e);
    e.SetH1(100);
    e.SetH2(112.5);
    EXPECT_DOUBLE_EQ(double(e.dH()), 12.5);
    e.Setp2(60);
    EXPECT_DOUBLE_EQ(double(e.dH()), 12.5);
    EXPECT_DOUBLE_EQ(double(e.P()), 36000.0 / 3600 * 12.5);
    // Without the efficiency the pressure formula is taken, and it needs it too.
    e.SetEta(MathUtil::NA());
    EXPECT_TRUE(IsNA(e.dH()));
    EXPECT_TRUE(IsNA(e.P()));
}

TEST(UPumpMotor, HydraulicPowerOfAWaterPump) {
    auto motors = Motors({});
    TPumpMotor e;
    e.SetMotorTable(motors.get());
    WaterPump(e);
    EXPECT_NEAR(double(e.dH()), 0.625, 1e-12);
    EXPECT_NEAR(double(e.P()), 6.25, 1e-12);
    // The outlet density of a liquid falls back to the inlet's.
    e.Setrho2(MathUtil::NA());
    EXPECT_NEAR(double(e.P()), 6.25, 1e-12);
    // Half the efficiency, twice the power.
    e.SetEta(40);
    EXPECT_NEAR(double(e.P()), 12.5, 1e-12);
}

TEST(UPumpMotor, NoPositiveEfficiencyLeavesEnthalpyAndPowerUndefined) {
    for (double eta : {0.0, -10.0}) {
        auto motors = Motors({1.0});
        TPumpMotor e;
        e.SetMotorTable(motors.get());
        WaterPump(e);
        e.SetEta(eta);
        EXPECT_TRUE(IsNA(e.dH())) << eta;
        EXPECT_TRUE(IsNA(e.P())) << eta;
        EXPECT_TRUE(IsNA(e.PTip1())) << eta;
    }
}

TEST(UPumpMotor, GasWork) {
    auto motors = Motors({});
    TPumpMotor e;
    e.SetMotorTable(motors.get());
    // Air at 1 bar and 1.189 kg/m³ compressed to 2 bar, η 100 %.
    e.SetLiquid(false);
    e.Setp1(1);
    e.Setp2(2);
    e.SetRho1(1.189);
    e.SetQm(3600);
    e.SetEta(100);
    e.SetH1(MathUtil::NA());
    // κ ≤ 1: the isothermal work p1/ρ1 · ln(p2/p1).
    e.Setkappa1(1);
    const double v1p1 = 1e5 / 1.189 / 1000; // kJ/kg
    EXPECT_NEAR(double(e.dH()), v1p1 * std::log(2.0), 1e-9);
    // κ 1.4: the isentropic work κ/(κ−1) · p1/ρ1 · ((p2/p1)^((κ−1)/κ) − 1).
    e.Setkappa1(1.4);
    EXPECT_NEAR(double(e.dH()), 3.5 * v1p1 * (std::pow(2.0, 0.4 / 1.4) - 1), 1e-9);
}

TEST(UPumpMotor, ProposesTheSmallestRatingAboveTheReserveAndTheNextOne) {
    struct {
        double P;
        std::initializer_list<double> Ratings;
        double Tip1, Tip2;
        bool Found;
    } const cases[] = {
        // 1.15 · 0.6 = 0.69.
        {0.6, {0.55, 0.75, 1.1}, 0.75, 1.1, true},
        // Inserted out of order, visited ascending.
        {0.6, {1.1, 0.55, 0.75}, 0.75, 1.1, true},
        // 1.15 · 2 = 2.3: equal does not qualify.
        {2.0, {1.5, 2.3, 3.0, 4.0}, 3.0, 4.0, true},
        // Only the largest is enough: it is both proposals.
        {2.0, {1.5, 2.2, 3.0}, 3.0, 3.0, true},
        {5.0, {1.5, 2.2, 3.0}, NAN, NAN, false},
        {5.0, {}, NAN, NAN, false},
    };
    for (const auto& c : cases) {
        auto motors = Motors(c.Ratings);
        TPumpMotor e;
        e.SetMotorTable(motors.get());
        Demand(e, c.P);
        ASSERT_NEAR(double(e.P()), c.P, 1e-12);
        if (std::isnan(c.Tip1)) {
            EXPECT_TRUE(IsNA(e.PTip1())) << c.P;
            EXPECT_TRUE(IsNA(e.PTip2())) << c.P;
        } else {
            EXPECT_DOUBLE_EQ(double(e.PTip1()), c.Tip1) << c.P;
            EXPECT_DOUBLE_EQ(double(e.PTip2()), c.Tip2) << c.P;
        }
        EXPECT_EQ(e.NormMotorFound(), c.Found) << c.P;
    }
}

// Each proposal carries what the table holds for its rating: the efficiency
// class of its efficiency fields and the pole counts that have a value.
TEST(UPumpMotor, ProposalsCarryTheTablesEfficiencyClassAndPoleCounts) {
    TClientDataSet t;
    t.FieldDefs().Add(QStringLiteral("Pumpenmotorleistung"), ftFloat);
    for (const char* poles : {"EtaIE3_2Pol", "EtaIE3_4Pol", "EtaIE3_6Pol", "EtaIE3_8Pol"})
        t.FieldDefs().Add(QLatin1String(poles), ftFloat);
    t.CreateDataSet();
    // The 0.55 kW row as shipped holds the four-pole efficiency alone.
    const struct {
        double Rating;
        std::initializer_list<std::pair<const char*, double>> Etas;
    } rows[] = {{0.55, {{"EtaIE3_4Pol", 80.8}}},
                {0.75, {{"EtaIE3_8Pol", 75.0}, {"EtaIE3_2Pol", 80.7}, {"EtaIE3_4Pol", 82.5}}}};
    for (const auto& row : rows) {
        t.Append();
        t.FieldByName(QStringLiteral("Pumpenmotorleistung"))->SetAsFloat(row.Rating);
        for (const auto& [field, eta] : row.Etas)
            t.FieldByName(QLatin1String(field))->SetAsFloat(eta);
        t.Post();
    }
    t.SetIndexFieldNames(QStringLiteral("Pumpenmotorleistung"));
    TPumpMotor e;
    e.SetMotorTable(&t);
    Demand(e, 0.4);
    ASSERT_DOUBLE_EQ(double(e.PTip1()), 0.55);
    ASSERT_DOUBLE_EQ(double(e.PTip2()), 0.75);
    EXPECT_EQ(e.Tip1Motor(), (UPumpMotor::TStandardMotor{QStringLiteral("IE3"), {4}}));
    EXPECT_EQ(e.Tip2Motor(), (UPumpMotor::TStandardMotor{QStringLiteral("IE3"), {2, 4, 8}}));
    EXPECT_EQ(UPumpMotor::MotorText(e.Tip2Motor()), QStringLiteral("IE3, Polzahl 2, 4, 8"));
    // The largest motor is both proposals.
    Demand(e, 0.6);
    EXPECT_EQ(e.Tip1Motor(), e.Tip2Motor());
    // No motor large enough, and no demand: no class and no poles.
    Demand(e, 5);
    EXPECT_TRUE(IsNA(e.PTip1()));
    EXPECT_EQ(UPumpMotor::MotorText(e.Tip1Motor()), QString());
    e.SetQm(MathUtil::NA());
    EXPECT_EQ(UPumpMotor::MotorText(e.Tip2Motor()), QString());
}

TEST(UPumpMotor, AnOutletPressureBelowTheInletGivesANegativePowerAndTheSmallestMotor) {
    auto motors = Motors({0.37, 0.55, 0.75});
    TPumpMotor e;
    e.SetMotorTable(motors.get());
    WaterPump(e);
    e.Setp2(0.5);
    EXPECT_LT(double(e.dH()), 0);
    EXPECT_LT(double(e.P()), 0);
    EXPECT_DOUBLE_EQ(double(e.PTip1()), 0.37);
    EXPECT_DOUBLE_EQ(double(e.PTip2()), 0.55);
    EXPECT_TRUE(e.NormMotorFound());
}

TEST(UPumpMotor, ATableWithoutTheRatingFieldGivesNoProposal) {
    TClientDataSet t;
    t.FieldDefs().Add(QStringLiteral("Leistung"), ftFloat);
    t.CreateDataSet();
    TPumpMotor e;
    e.SetMotorTable(&t);
    Demand(e, 1);
    EXPECT_NEAR(double(e.P()), 1, 1e-12);
    EXPECT_TRUE(IsNA(e.PTip1()));
    EXPECT_TRUE(IsNA(e.PTip2()));
}

TEST(UPumpMotor, ReCalcInvalidatesOnlyTheProposals) {
    auto motors = Motors({0.55, 0.75, 1.1});
    TPumpMotor e;
    e.SetMotorTable(motors.get());
    Demand(e, 0.6);
    EXPECT_DOUBLE_EQ(double(e.PTip1()), 0.75);
    const TCalcSet& s = e.CalcSet();
    EXPECT_TRUE(s.GetValid(TPumpMotor::ciP));
    // A larger motor table is edited in.
    motors->First();
    motors->Edit();
    motors->FieldByName(QStringLiteral("Pumpenmotorleistung"))->SetAsFloat(0.7);
    motors->Post();
    EXPECT_DOUBLE_EQ(double(e.PTip1()), 0.75) << "kept until told";
    e.ReCalc();
    EXPECT_TRUE(s.GetValid(TPumpMotor::ciP));
    EXPECT_TRUE(s.GetValid(TPumpMotor::ciDH));
    EXPECT_FALSE(s.GetValid(TPumpMotor::ciPTip1));
    EXPECT_FALSE(s.GetValid(TPumpMotor::ciPTip2));
    EXPECT_DOUBLE_EQ(double(e.PTip1()), 0.7);
    EXPECT_DOUBLE_EQ(double(e.PTip2()), 0.75);
}

TEST(UPumpMotor, ADensityChangeInvalidatesEnthalpyPowerAndProposals) {
    auto motors = Motors({10.0});
    TPumpMotor e;
    e.SetMotorTable(motors.get());
    WaterPump(e);
    e.PTip2();
    const TCalcSet& s = e.CalcSet();
    for (int32_t i : {TPumpMotor::ciDH, TPumpMotor::ciP, TPumpMotor::ciPTip1, TPumpMotor::ciPTip2})
        EXPECT_TRUE(s.GetValid(i)) << i;
    e.SetRho1(1000); // equal: nothing happens
    EXPECT_TRUE(s.GetValid(TPumpMotor::ciP));
    e.SetRho1(500);
    for (int32_t i : {TPumpMotor::ciDH, TPumpMotor::ciP, TPumpMotor::ciPTip1, TPumpMotor::ciPTip2})
        EXPECT_FALSE(s.GetValid(i)) << i;
    EXPECT_NEAR(double(e.P()), 12.5, 1e-12);
}
