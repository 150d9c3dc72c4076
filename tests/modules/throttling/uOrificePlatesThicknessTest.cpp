#include "modules/throttling/uOrificePlates.h"

#include "base/declarations/MathUtil.h"
#include "core/database/dmValveDB.h"
#include "base/rtl/DBClient.h"
#include "base/rtl/Streams.h"
#include "base/rtl/SyncObjs.h"
#include "modulebase/UDBMaterialInterface.h"

#include <gtest/gtest.h>

#include <cmath>

// Kept apart from the names of the test sources compiled with it in one unit.
namespace uOrificePlatesThicknessTest {

using MathUtil::IsAvail;
using MathUtil::NA;
using OP = tOrificePlate;

namespace {

::testing::AssertionResult Rel(Extended actual, Extended expected, Extended relative) {
    if (IsAvail(actual) && std::fabs(actual - expected) <= relative * std::fabs(expected))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "actual " << double(actual) << ", expected " << double(expected);
}

Extended Thickness(Extended Da, Extended Di, Extended D, Extended dp, Extended Rp02, Extended Rp10,
                   Extended StMax, Extended EM, Extended C, Extended n = 1, Extended ARes = NA(),
                   Extended DNcalc = NA(), bool ForceRp02 = false) {
    Extended s;
    OP::CalculatesMin(s, Da, Di, D, dp, Rp02, Rp10, StMax, EM, C, n, ARes, DNcalc, true, ForceRp02);
    return s;
}

// Hand computations, 30 digits, of the three thicknesses for pipe bore Di,
// outer diameter Da (1.1·Di when missing), bore D and a loss dp across a
// nozzle-like plate: β = D/Di, βa = D/Da, Δϖ = dp·(s + Cβ²)/(s − Cβ²) with
// s = √(1 − β⁴), s₁ = 0.17893·Da·√(Δϖ/K), φ and ψ from their polynomials in βa.
struct ThicknessCase {
    const char* what;
    Extended Da, Di, D, dp, StMax, EM, C, n, ARes, DNcalc;
    Extended sMin;
};

TEST(OrificePlateThickness, LargestOfPressureLigamentAndDeflection) {
    const ThicknessCase cases[] = {
        // β 0.4, βa 0.3636, Δϖ 12.194449311852453, K = 1.707517·150 = 256.12755,
        // s₁ 4.2946600851152069, φ 0.62858136583430094: s_P 3.9316868080678068
        // above s_D 2.7904465044837017 (ψ 0.1168313521032468, E 200000).
        {"single hole, pressure", 110, 100, 40, 10, 150, 200000, 0.61L, 1, NA(), NA(),
         3.9316868080678068L},
        // β 0.85, βa 0.7727: φ 0.131396, s_P 1.0086508614732739 below s_D
        // 1.0227698375854884 (ψ 0.0043872939789938436, K 200, E 150000).
        {"single hole, deflection", NA(), 100, 85, 1, NA(), NA(), 0.6L, 1, NA(), NA(),
         1.0227698375854884L},
        // βa 0.818: ψ 0.000786 ≤ 0.001 leaves no deflection thickness, φ at its 0.1.
        {"single hole, no deflection", 110, 100, 90, 1, NA(), NA(), 0.6L, 1, NA(), NA(),
         0.87993298816551602L},
        // 1500 bores of 3 mm on a 6 mm pitch in a body of 246.934 mm: the ligaments
        // (19.021300311871687) above s_P 18.44497506052271 and s_D 11.255908266105045.
        {"silencer, ligaments", 323.9L, 300, 3, 20, NA(), NA(), 0.6L, 1500, 6, 246.93405876400936L,
         19.021300311871687L},
    };
    for (const ThicknessCase& c : cases)
        EXPECT_TRUE(Rel(
            Thickness(c.Da, c.Di, c.D, c.dp, NA(), NA(), c.StMax, c.EM, c.C, c.n, c.ARes, c.DNcalc),
            c.sMin, 1E-13L))
            << c.what;
}

TEST(OrificePlateThickness, NoThicknessWithoutRoomOrLoad) {
    // √n·D reaches the pipe bore.
    EXPECT_FALSE(IsAvail(Thickness(110, 100, 100, 10, NA(), NA(), NA(), NA(), 0.6L)));
    EXPECT_FALSE(IsAvail(Thickness(110, 100, 50, 10, NA(), NA(), NA(), NA(), 0.6L, 4)));
    EXPECT_TRUE(IsAvail(Thickness(110, 100, 49, 10, NA(), NA(), NA(), NA(), 0.6L, 4)));
    EXPECT_FALSE(IsAvail(Thickness(110, 100, 40, 0, NA(), NA(), NA(), NA(), 0.6L)));
    EXPECT_FALSE(IsAvail(Thickness(110, 100, 0, 10, NA(), NA(), NA(), NA(), 0.6L)));
    EXPECT_FALSE(IsAvail(Thickness(110, 100, 40, NA(), NA(), NA(), NA(), NA(), 0.6L)));
    EXPECT_FALSE(IsAvail(Thickness(110, NA(), 40, 10, NA(), NA(), NA(), NA(), 0.6L)));
    // The differential pressure needs the discharge coefficient.
    EXPECT_FALSE(IsAvail(Thickness(110, 100, 40, 10, NA(), NA(), NA(), NA(), NA())));
}

TEST(OrificePlateThickness, StrengthAndModulusDefaults) {
    const Extended none = Thickness(110, 100, 40, 10, NA(), NA(), NA(), NA(), 0.61L);
    // Without any strength K is 200 N/mm², which each strength gives as well.
    EXPECT_TRUE(
        Rel(none, Thickness(110, 100, 40, 10, NA(), NA(), 200 / 1.707517L, NA(), 0.61L), 1E-15L));
    EXPECT_TRUE(Rel(none, Thickness(110, 100, 40, 10, 150, NA(), NA(), NA(), 0.61L), 1E-15L));
    EXPECT_TRUE(
        Rel(none, Thickness(110, 100, 40, 10, NA(), 150 * 1.165L, NA(), NA(), 0.61L), 1E-15L));
    EXPECT_TRUE(Rel(none, Thickness(110, 100, 40, 10, 0, -1, 0, NA(), 0.61L), 1E-15L));
    // Without a modulus E is 150000 N/mm² (deflection leading).
    const Extended deflection = Thickness(NA(), 100, 85, 1, NA(), NA(), NA(), NA(), 0.6L);
    EXPECT_TRUE(
        Rel(deflection, Thickness(NA(), 100, 85, 1, NA(), NA(), NA(), 150000, 0.6L), 1E-15L));
    EXPECT_FALSE(
        Rel(deflection, Thickness(NA(), 100, 85, 1, NA(), NA(), NA(), 200000, 0.6L), 1E-3L));
}

TEST(OrificePlateThickness, ForcedProofStrengthReplacesTheAllowableStress) {
    const Extended byStress = Thickness(110, 100, 40, 10, 150, NA(), 100, NA(), 0.61L);
    const Extended byRp02 = Thickness(110, 100, 40, 10, 150, NA(), NA(), NA(), 0.61L);
    EXPECT_FALSE(Rel(byStress, byRp02, 1E-3L));
    // StMax given, but Rp0.2 forced: K = 4/3·Rp02.
    EXPECT_TRUE(Rel(Thickness(110, 100, 40, 10, 150, NA(), 100, NA(), 0.61L, 1, NA(), NA(), true),
                    byRp02, 1E-15L));

    // The engine asks its EN 13480 description: a found material without a
    // stress table forces Rp0.2.
    tOrificePlate o;
    EXPECT_FALSE(o.ForceRp02(150)) << "no description";
    tEN13480Description material;
    o.SetEN13480Description(&material);
    EXPECT_FALSE(o.ForceRp02(150)) << "no material";
    material.SetMatNo(7);
    EXPECT_TRUE(o.ForceRp02(150));
    EXPECT_FALSE(o.ForceRp02(NA()));
    material.SetMatValueOk(tEN13480Description::cStMaxPropType, true);
    EXPECT_FALSE(o.ForceRp02(150));
}

// A single hole of 40 mm in a 100 × 5 pipe with a known C, for the getters.
void SetSingleHole(tOrificePlate& o) {
    o.SetCanCalc(dcQm);
    o.SetDi(100);
    o.SettP(5);
    o.SetD(40);
    o.SetCKnown(true);
    o.SetC(0.61L);
    o.SetdpMax(10);
    o.SetDp(4);
    o.SetRp02Res(150);
}

TEST(OrificePlateThickness, GettersUseTheDesignAndTheActualLoss) {
    tOrificePlate o;
    SetSingleHole(o);
    EXPECT_TRUE(Rel(o.GetsMin(), Thickness(110, 100, 40, 10, 150, 0, 0, 0, 0.61L), 1E-15L));
    EXPECT_TRUE(Rel(o.GetsMinAct(), Thickness(110, 100, 40, 4, 150, 0, 0, 0, 0.61L), 1E-15L));
    EXPECT_TRUE(o.CalcSet().GetValid(OP::oiSMin));
    // A new design difference is seen on the next read.
    o.SetdpMax(20);
    EXPECT_FALSE(o.CalcSet().GetValid(OP::oiSMin));
    EXPECT_TRUE(Rel(o.GetsMin(), Thickness(110, 100, 40, 20, 150, 0, 0, 0, 0.61L), 1E-15L));
    EXPECT_TRUE(o.CalcSet().GetValid(OP::oiSMinAct));
    o.SetDp(5);
    EXPECT_TRUE(Rel(o.GetsMinAct(), Thickness(110, 100, 40, 5, 150, 0, 0, 0, 0.61L), 1E-15L));
}

// ---- silencer size ----

// Gives the control-valve database's nominal-size table the listed sizes and
// puts its rows back afterwards.
struct TDNTableScope {
    TDNTableScope(std::initializer_list<Extended> DN) {
        TSyncWriteLocker lock(dmValveDB::ThreadSyncVDB());
        TClientDataSet* t = dmValveDB::DataModuleVDB()->FOVDNTable;
        t->SaveToStream(fSaved);
        t->EmptyDataSet();
        int id = 0;
        for (Extended dn : DN) {
            t->Append();
            t->FieldByName("NominalDiameterId")->SetAsInteger(++id);
            t->FieldByName("DNValue")->SetAsExtended(dn);
            t->Post();
        }
    }
    ~TDNTableScope() {
        TSyncWriteLocker lock(dmValveDB::ThreadSyncVDB());
        fSaved.SetPosition(0);
        dmValveDB::DataModuleVDB()->FOVDNTable->LoadFromStream(fSaved);
    }
    TDNTableScope(const TDNTableScope&) = delete;
    TDNTableScope& operator=(const TDNTableScope&) = delete;

private:
    TMemoryStream fSaved;
};

TEST(SilencerSize, SmallBoresOfALargeBodyTakeTheWiderPitch) {
    Extended dn, a, calc;
    // 3 mm bores: pitch 5 gives 206.28 mm, above 200 with a bore of at most
    // 5 mm, so the body is sized again with pitch 6.
    OP::CalculateDNandA(dn, a, calc, 3, 1500, rtSilencerDirect, false, 0);
    EXPECT_EQ(a, 6);
    EXPECT_TRUE(Rel(calc, 246.93405876400936L, 1E-15L));
    EXPECT_EQ(dn, 247) << "no stored sizes: the nearest whole number";
    {
        TDNTableScope table({200, 250, 300});
        OP::CalculateDNandA(dn, a, calc, 3, 1500, rtSilencerIndirect, false, 0);
        EXPECT_EQ(dn, 250);
    }
    // An entered pitch is kept: no table, no second sizing.
    a = 5;
    OP::CalculateDNandA(dn, a, calc, 3, 1500, rtPerforatedPlug, true, 0);
    EXPECT_EQ(a, 5);
    EXPECT_TRUE(Rel(calc, 206.27838230334113L, 1E-15L));
    EXPECT_EQ(dn, 206);
    a = NA();
    OP::CalculateDNandA(dn, a, calc, 3, 1500, rtSilencerDirect, true, 0);
    EXPECT_FALSE(IsAvail(calc));
    EXPECT_FALSE(IsAvail(dn));
}

TEST(SilencerSize, PitchTableAndSizedTypes) {
    struct PitchCase {
        Extended dRes, nBores, pitch;
    };
    // Column 1 of the table by the smallest tabulated bore not below dRes,
    // above 20 mm the bore plus 6 mm; column 2 once the body exceeds 250 mm.
    const PitchCase cases[] = {{1, 20, 5},      {3, 20, 5},   {3.5L, 20, 6},
                               {6, 20, 9},      {20, 20, 24}, {25, 20, 30},
                               {25.5L, 20, 31}, {6, 400, 9},  {6, 700, 10}};
    for (const PitchCase& c : cases) {
        Extended dn, a, calc;
        OP::CalculateDNandA(dn, a, calc, c.dRes, c.nBores, rtSilencerDirect, false, 0);
        EXPECT_EQ(a, c.pitch) << double(c.dRes) << " mm, " << double(c.nBores) << " bores";
        EXPECT_TRUE(Rel(calc,
                        c.dRes + std::sqrt(2 * std::sqrt(3.0L) * (c.nBores - 1) * a * a /
                                           3.14159265358979323846L),
                        1E-15L));
    }
    for (teResistorType type : {rtUnknown, rtValve, rtSingleHole, rtInjectionNozzle}) {
        Extended dn, a = 5, calc;
        OP::CalculateDNandA(dn, a, calc, 3, 100, type, false, 0);
        EXPECT_FALSE(IsAvail(dn)) << int(type);
        EXPECT_FALSE(IsAvail(a)) << int(type);
        EXPECT_FALSE(IsAvail(calc)) << int(type);
    }
}

TEST(SilencerSize, EngineSizesSilencersOnly) {
    tOrificePlate o;
    o.SetCanCalc(dcDp);
    o.SetD(3);
    o.SetnBores(1500);
    EXPECT_FALSE(IsAvail(o.GetARes()));
    EXPECT_FALSE(IsAvail(o.GetDNRes()));
    EXPECT_FALSE(IsAvail(o.GetDNcalc()));
    o.SetOPType(otSilencer);
    EXPECT_EQ(o.GetARes(), 6);
    EXPECT_TRUE(Rel(o.GetDNcalc(), 246.93405876400936L, 1E-15L));
    EXPECT_EQ(o.GetDNRes(), 247);
    // The user's pitch.
    o.SetARes(5, true);
    EXPECT_EQ(o.GetARes(), 5);
    EXPECT_TRUE(Rel(o.GetDNcalc(), 206.27838230334113L, 1E-15L));
    o.SetARes(5, false);
    EXPECT_EQ(o.GetARes(), 6);
    // The pitch enters the ligament thickness.
    o.SetDi(300);
    o.SettP(11.95L);
    o.SetCKnown(true);
    o.SetC(0.6L);
    o.SetdpMax(20);
    EXPECT_TRUE(Rel(o.GetsMin(), 19.021300311871687L, 1E-13L));
}

} // namespace

} // namespace uOrificePlatesThicknessTest
