// The ruler on a characteristic: where it stands on the stroke table, the
// values it interpolates, and the state it writes into the clone.
#include "windows/controlvalves/UPQCharacteristics.h"

#include "tests/windows/controlvalves/CVLiquidCaseTest.h"
#include "tests/windows/controlvalves/PQCharacteristicsProbe.h"

#include "base/declarations/BasicDecl.h"
#include "base/declarations/MathUtil.h"
#include "core/framework/UBasicCalculation.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using MathUtil::IsAvail;

// A table over the whole stroke: position i at stroke i %, every value
// rising linearly with it.
void FillLinearTable(tPQCharacteristics& Chars) {
    Chars.SetMaxh(100);
    for (int32_t i = 0; i < tPQCharacteristics::cPositions; ++i) {
        tAStrokePos& pos = Chars.Position(i);
        pos.Valid = true;
        pos.h = i;
        pos.qm = 10 * i;
        pos.p1 = 10;
        pos.p2 = 2 + 0.04L * i;
        pos.t1 = 20 + i;
        pos.xFG = 0.001L * i;
        pos.qq100 = i;
        pos.vDynX = 0.005L * i;
        pos.dqdh = 1 + 0.01L * i;
        pos.RiInfo.RiValue = 5 + 0.01L * i;
    }
}

TEST(PQRuler, SetHPlacesTheRulerOnThePositionBelowAndTheFractionTowardsTheNext) {
    tPQCharacteristics chars;
    FillLinearTable(chars);
    const struct {
        Extended H;
        int32_t Index;
        Extended Fraction;
        Extended Qm;
    } cases[] = {
        {30, 30, 0, 300}, // on a position: the next is the neighbour, no fraction
        {30.25L, 30, 0.25L, 302.5L},
        {30.75L, 30, 0.75L, 307.5L}, // rounds to 31, which lies above: the one below holds
        {100, 100, 0, 1000},         // the last position has no neighbour
        {0, 0, 0, 0},
    };
    for (const auto& c : cases) {
        tPQRuler ruler(&chars);
        ruler.SetH(c.H);
        EXPECT_EQ(ruler.h(), c.H);
        EXPECT_EQ(ruler.Index(), c.Index) << double(c.H);
        EXPECT_NEAR(double(ruler.Fraction()), double(c.Fraction), 1e-15) << double(c.H);
        EXPECT_NEAR(double(ruler.qm()), double(c.Qm), 1e-12) << double(c.H);
    }
}

TEST(PQRuler, StrokesOutsideTheRangeAndTheCurrentStrokeAreIgnored) {
    tPQCharacteristics chars;
    FillLinearTable(chars);
    tPQRuler ruler(&chars);
    // The new ruler stands at 50 % on position 0: 50 is its stroke already.
    ruler.SetH(50);
    EXPECT_EQ(ruler.Index(), 0);
    ruler.SetH(30.5L);
    for (Extended h : {Extended(-0.1L), Extended(100.1L)}) {
        ruler.SetH(h);
        EXPECT_EQ(ruler.h(), 30.5L);
        EXPECT_EQ(ruler.Index(), 30);
    }
    // A new table does not move a ruler set to the stroke it stands at.
    chars.Position(30).Valid = false;
    ruler.SetH(30.5L);
    EXPECT_EQ(ruler.Index(), 30);
    EXPECT_NEAR(double(ruler.Fraction()), 0.5, 1e-15);
    // Maxh bounds the stroke.
    chars.SetMaxh(50);
    ruler.SetH(60);
    EXPECT_EQ(ruler.h(), 30.5L);
}

TEST(PQRuler, AnInvalidPositionLeavesNoUsablePosition) {
    tPQCharacteristics chars;
    FillLinearTable(chars);
    chars.Position(40).Valid = false;
    tPQRuler ruler(&chars);
    ruler.SetH(40.2L);
    EXPECT_EQ(ruler.Index(), -1);
    for (Extended v : {ruler.qm(), ruler.p1(), ruler.p2(), ruler.p2Res(), ruler.t1(), ruler.t2(),
                       ruler.pv1(), ruler.pv2(), ruler.Tv1(), ruler.phiRel()})
        EXPECT_EQ(v, 0);
    for (Extended v : {ruler.xFG(), ruler.xFG1(), ruler.xFG2L(), ruler.GetQQ100(), ruler.GetVdynX(),
                       ruler.GetDqDh(), ruler.GetDq2Dh(), ruler.GetDp1Dh(), ruler.GetDp2Dh(),
                       ruler.GetDdpDh(), ruler.GetRelii()})
        EXPECT_FALSE(IsAvail(v));
    // An invalid neighbour gives the position's own values.
    ruler.SetH(39.3L);
    EXPECT_EQ(ruler.Index(), 39);
    EXPECT_EQ(ruler.Fraction(), 0);
    EXPECT_EQ(ruler.qm(), 390);
}

TEST(PQRuler, GainsAreInterpolatedButUndefinedAtPositionZero) {
    tPQCharacteristics chars;
    FillLinearTable(chars);
    tPQRuler ruler(&chars);
    ruler.SetH(0.4L);
    ASSERT_EQ(ruler.Index(), 0);
    EXPECT_FALSE(IsAvail(ruler.GetDqDh()));
    EXPECT_FALSE(IsAvail(ruler.GetRelii()));
    EXPECT_NEAR(double(ruler.xFG()), 0.0004, 1e-15);
    ruler.SetH(20.5L);
    EXPECT_NEAR(double(ruler.GetDqDh()), 1.205, 1e-15);
    EXPECT_NEAR(double(ruler.GetRelii()), 5.205, 1e-15);
    EXPECT_NEAR(double(ruler.GetVdynX()), 0.1025, 1e-15);
    EXPECT_NEAR(double(ruler.p2()), 2.82, 1e-15);
}

TEST(PQRuler, SetHViaQInterpolatesTheInverseTableAndIgnoresAWholeRange) {
    tPQCharacteristics chars;
    FillLinearTable(chars);
    tPQCharacteristicsProbe probe(chars);
    // The flow reaches j % at a stroke of 0.5·j + 20.
    for (int32_t j = 0; j < tPQCharacteristics::cPositions; ++j)
        probe.HOverQ()[std::size_t(j)] = 20 + 0.5L * j;
    tPQRuler ruler(&chars);
    ruler.SetHViaQ(0.255L);
    EXPECT_NEAR(double(ruler.h()), 32.75, 1e-12);
    EXPECT_EQ(ruler.Index(), 32);
    ruler.SetHViaQ(1);
    EXPECT_NEAR(double(ruler.h()), 32.75, 1e-12);
}

// The ruler on the characteristic of the water case.
class PQRulerOnTheWaterCase : public TCVLiquidCaseTest {
protected:
    void SetUp() override {
        TCVLiquidCaseTest::SetUp();
        Document->CalculateQmin();
        Document->CalculateQMax(false);
        ASSERT_TRUE(Chars.Init(Document));
        ASSERT_TRUE(Chars.CalculateCurves(QStringLiteral("Test"), true));
        Clone = Chars.SCMClone();
    }
    // The tests count the clone's calculations in a local of their own; the
    // clone outlives them and calculates again while the fixture goes (the
    // messages are removed first), so the counter is taken off beforehand.
    void TearDown() override {
        if (Clone) Clone->AfterLastCalculate = nullptr;
        TCVLiquidCaseTest::TearDown();
    }
    TCalcParameter* CloneParam(const char* Name) const {
        return qobject_cast<TCalcParameter*>(Clone->CalcItemByName(QLatin1String(Name)));
    }

    tPQCharacteristics Chars;
    TCustomSCM3ControlValves* Clone = nullptr;
};

TEST_F(PQRulerOnTheWaterCase, TheCloneTakesTheRulersStateAndTheGainsAsTheyAre) {
    tPQRuler ruler(&Chars);
    ruler.SetH(40.5L);
    ASSERT_EQ(ruler.Index(), 40);
    int calculations = 0;
    Clone->AfterLastCalculate = [&calculations](QObject*) { ++calculations; };
    const tInputState gainState = CloneParam("DQDH")->GetInputState();
    ruler.DoActualizeValues();
    // A liquid first calculates the flow state at the ruler, which decides
    // about the outlet densities, then the state with them.
    EXPECT_EQ(calculations, 2);
    EXPECT_TRUE(Clone->GetChangeScreenCursor());
    EXPECT_NEAR(double(CloneParam("Qm")->GetValue()), double(ruler.qm()), 1e-9);
    EXPECT_NEAR(double(CloneParam("P1")->GetValue()), double(ruler.p1()), 1e-9);
    EXPECT_NEAR(double(CloneParam("h")->GetValue()), 40.5, 0.5);
    const struct {
        const char* Name;
        Extended Value;
    } plain[] = {
        {"DQDH", ruler.GetDqDh()}, {"QQ100", ruler.GetQQ100()}, {"VdynX", ruler.GetVdynX()}};
    for (const auto& p : plain) {
        ASSERT_TRUE(IsAvail(p.Value)) << p.Name;
        EXPECT_NEAR(double(CloneParam(p.Name)->GetValue()), double(p.Value),
                    1e-9 * std::fabs(double(p.Value)))
            << p.Name;
    }
    EXPECT_EQ(CloneParam("DQDH")->GetInputState(), gainState);
}

TEST_F(PQRulerOnTheWaterCase, WithoutAUsablePositionTheClonesStateValuesAreEmptied) {
    Chars.Position(60).Valid = false;
    tPQRuler ruler(&Chars);
    ruler.SetH(60);
    ASSERT_EQ(ruler.Index(), -1);
    ruler.DoActualizeValues();
    for (const char* name : {"Qm", "P1", "p2", "T1", "QQ100", "DQDH", "VdynX"})
        EXPECT_FALSE(IsAvail(CloneParam(name)->GetValue())) << name;
}

TEST_F(PQRulerOnTheWaterCase, AGasDensityTheUserEnteredFollowsTheRulersStateInOneCalculation) {
    // The clone calculates the plant as a gas; the copy's inlet density is
    // the user's.
    auto* phase =
        qobject_cast<TCustomCalcMultiSwitch*>(Clone->CalcItemByName(QStringLiteral("Phase")));
    ASSERT_NE(phase, nullptr);
    phase->SetSwitchStatus(phGas);
    auto* copyRho =
        qobject_cast<TCalcParameter*>(Chars.SCMCopy()->CalcItemByName(QStringLiteral("Rho1")));
    ASSERT_EQ(copyRho->GetInputState(), isUser);
    const auto copyValue = [this](const char* Name) {
        return qobject_cast<TCalcParameter*>(Chars.SCMCopy()->CalcItemByName(QLatin1String(Name)))
            ->GetValue();
    };
    tPQRuler ruler(&Chars);
    ruler.SetH(70.5L);
    ASSERT_EQ(ruler.Index(), 70);
    int calculations = 0;
    Clone->AfterLastCalculate = [&calculations](QObject*) { ++calculations; };
    ruler.DoActualizeValues();
    EXPECT_EQ(calculations, 1);
    const Extended expected = UBasicCalculation::ApproxDensityOfGas(
        ruler.p1(), ruler.t1(), copyRho->GetValue(), copyValue("P1"), copyValue("T1"));
    ASSERT_TRUE(IsAvail(expected));
    EXPECT_NEAR(double(CloneParam("Rho1")->GetValue()), double(expected), 1e-9);
}

} // namespace
