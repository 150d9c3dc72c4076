// What the flow-meter step module hands to the flow-element engine and what
// it takes back: the solved-for value and the given ones, the bore of an
// IFOU, the outer diameter, the system uncertainty, the carrier ring, the
// approximated plate thickness and the hints on C and its uncertainty.
#include "modules/flowmeters/CMFlowMeters.h"

#include "base/declarations/MathUtil.h"

#include "tests/modules/flowmeters/FlowMeterModuleDocument.h"

#include <gtest/gtest.h>

using MathUtil::IsAvail;
using MathUtil::NA;

// Follows a mass flow calculation in both directions. The bore of 50 and the differential pressure
// of 100 reach the engine and stay user values, while Qm comes back marked as calculated and
// becomes the important item. The second part shows the case in which this exchange does not take
// place.
TEST(CMFlowMetersTransfer, SolvedForValueComesBackTheGivenOnesGoIn) {
    {
        TFlowMeterModuleFixture f;
        f.RoundTripOrifice(wtcQm);
        f.Run();
        TCMFlowMeters* m = f.M();
        ASSERT_TRUE(IsAvail(m->Qm()->GetValue()));
        EXPECT_EQ(m->Qm()->GetInputState(), isCalculated);
        EXPECT_EQ(f.E()->GetD(), 50);
        EXPECT_EQ(f.E()->GetDp(), 100);
        EXPECT_EQ(m->D()->GetInputState(), isUser);
        EXPECT_TRUE(m->Qm()->GetImportant());
        EXPECT_FALSE(m->D()->GetImportant());
        // The engine's own C is shown.
        EXPECT_NEAR(double(m->C()->GetValue()), double(f.E()->GetC()), 1E-15);
    }
    // A volume flow or a moist-gas flow: neither passed nor assigned.
    for (const auto& [qv, moist] : {std::pair{1, 0}, std::pair{0, 1}}) {
        TFlowMeterModuleFixture f;
        f.RoundTripOrifice(wtcQm);
        TCMFlowMeters* m = f.M();
        m->QmOrQv()->SetSwitchStatus(qv);
        m->QmOrQvMoist()->SetSwitchStatus(moist);
        // A recognisable figure: if the run wrote a result into Qm, 1234 and the user state would
        // be gone. The engine must not hold the bore of 50 or the pressure of 100 either, which
        // shows that the given values stay out as well.
        m->Qm()->SetValue(1234);
        f.Run();
        EXPECT_EQ(m->Qm()->GetValue(), 1234) << qv << moist;
        EXPECT_EQ(m->Qm()->GetInputState(), isUser);
        EXPECT_NE(f.E()->GetD(), 50) << qv << moist;
        EXPECT_NE(f.E()->GetDp(), 100) << qv << moist;
    }
}

// Even with the bore chosen as the value to solve for, an IFOU takes it from the dFoxIFOU
// position. D therefore ends as a user value, never a calculated one, and the flow of 50 is still
// passed on as given.
TEST(CMFlowMetersTransfer, FoxboroIFOUBoreIsAChoiceNeverSolvedFor) {
    TFlowMeterModuleFixture f;
    f.RoundTripOrifice(wtcD);
    TCMFlowMeters* m = f.M();
    m->Device()->SetSwitchStatus(deIntegrated);
    m->Base()->SetUtilized(false);
    m->IOManufacturer()->SetSwitchStatus(iomFoxboro);
    m->FoxboroSeries()->SetSwitchStatus(foxIFOU);
    m->Di()->SetValue(15.8L);
    m->dFoxIFOU()->SetSwitchStatus(dfi2500);
    m->Qm()->SetValue(50);
    f.Run();
    ASSERT_EQ(f.E()->GetModifiedDeviceType(), mdtFoxIFOU);
    // The position dfi2500 stands for a bore of 6.35; dfi200, used further down, gives 0.508.
    EXPECT_NEAR(double(m->D()->GetValue()), 6.35, 1E-15);
    EXPECT_EQ(m->D()->GetInputState(), isUser);
    EXPECT_EQ(f.E()->GetQm(), 50);
    // Another position gives another bore, which the engine takes.
    m->FMWhatToCalc()->SetSwitchStatus(wtcDp);
    m->dFoxIFOU()->SetSwitchStatus(dfi200);
    // Calculates the same document again instead of starting from a new fixture, so a bore kept
    // from the first pass would show up in the engine or in D.
    m->Calculate();
    EXPECT_NEAR(double(f.E()->GetD()), 0.508, 1E-15);
    EXPECT_NEAR(double(m->D()->GetValue()), 0.508, 1E-15);
    EXPECT_EQ(m->D()->GetInputState(), isUser);
}

TEST(CMFlowMetersTransfer, OuterDiameterSystemUncertaintyAndCarrierRing) {
    struct TCase {
        int32_t EnterDi;
        // NA leaves the item as the fixture made it. The engine is then expected to hold 0, not
        // NA, so a missing system uncertainty counts as none.
        Extended Sys;
        bool Ring;
        // Da is set to 114.3 in every row, so only the way of entering the diameter decides. With
        // edDi the engine must have no outer diameter even though the item holds one.
        bool DaPassed;
        Extended SysPassed;
        bool BcrPassed;
    };
    for (const TCase& c : {TCase{edDi, NA(), false, false, 0, false},
                          TCase{edDoAndT, 0.5L, true, true, 0.5L, true},
                          TCase{edDnAndPn, NA(), true, true, 0, true},
                          TCase{edDi, 0.25L, false, false, 0.25L, false}}) {
        TFlowMeterModuleFixture f;
        f.RoundTripOrifice(wtcQm);
        TCMFlowMeters* m = f.M();
        m->EnterDi()->SetSwitchStatus(c.EnterDi);
        m->Da()->SetValue(114.3L);
        if (IsAvail(c.Sys)) m->E_Sys()->SetValue(c.Sys);
        m->UseCarrierRing()->SetChecked(c.Ring);
        // Entered in every row, ring or not, so the tick on UseCarrierRing alone decides whether
        // 150 reaches the engine.
        m->Bcr()->SetValue(150);
        f.Run();
        EXPECT_EQ(IsAvail(f.E()->GetDa()), c.DaPassed) << c.EnterDi;
        if (c.DaPassed) {
            EXPECT_EQ(f.E()->GetDa(), 114.3L);
        }
        EXPECT_EQ(f.E()->GetUnSys(), c.SysPassed) << c.EnterDi;
        // Compares two truth values. Where no ring is used, this only says that the engine's width
        // is not 150, not what it is.
        EXPECT_EQ(f.E()->GetBcr() == 150, c.BcrPassed) << c.EnterDi;
    }
}

// The thickness counts as approximated when only one criterion can be worked out. A yield strength
// alone (200) or a modulus alone (200000) gives the mark; the modulus together with any one of
// Rp02, Rp10 or StMax removes it.
TEST(CMFlowMetersTransfer, PlateThicknessOnOneCriterionIsApproximated) {
    struct TCase {
        Extended Em, Rp02, Rp10, StMax;
        bool Approximated;
    };
    for (const TCase& c : {TCase{NA(), 200, NA(), NA(), true},
                          TCase{200000, NA(), NA(), NA(), true},
                          TCase{200000, 200, NA(), NA(), false},
                          TCase{200000, NA(), 230, NA(), false},
                          TCase{200000, NA(), NA(), 150, false}}) {
        TFlowMeterModuleFixture f;
        f.RoundTripOrifice(wtcQm);
        TCMFlowMeters* m = f.M();
        // Pairs each item with its table value so that one loop can fill them. Values of NA are
        // skipped, and those items keep the state the fixture gave them.
        for (const auto& [item, value] : {std::pair{m->EmAn(), c.Em}, std::pair{m->Rp02An(), c.Rp02},
                                         std::pair{m->Rp10An(), c.Rp10},
                                         std::pair{m->StMaxAn(), c.StMax}})
            if (IsAvail(value)) item->SetValue(value);
        f.Run();
        // The mark says something only about a thickness that exists, so an empty result has to
        // stop the test here.
        ASSERT_TRUE(IsAvail(m->sMinAct()->GetValue()));
        EXPECT_EQ(m->sMinAct()->GetIsApproximated(), c.Approximated)
            << double(c.Em) << " " << double(c.Rp02);
    }
}

// The hints 102 on C and 1186 on E_C are expected only when an orifice lies outside its standard
// and the values are not the user's. Each other row changes one of these conditions, and the part
// after the loop covers a given C.
TEST(CMFlowMetersTransfer, HintsOnCAndItsUncertainty) {
    struct TCase {
        int32_t Device, Venturi;
        // For the Venturi rows this only selects the larger bore; the module's own MeetsStandard
        // item is checked for the orifice alone.
        bool MeetsStandard, Hints;
    };
    for (const TCase& c : {TCase{deOrifice, veTube, false, true},
                          TCase{deOrifice, veTube, true, false},
                          TCase{deVenturi, veTube, false, false},
                          TCase{deVenturi, veRect, false, false}}) {
        TFlowMeterModuleFixture f;
        f.RoundTripOrifice(wtcQm);
        TCMFlowMeters* m = f.M();
        m->Device()->SetSwitchStatus(c.Device);
        m->Venturi()->SetSwitchStatus(c.Venturi);
        // β 0.8 lies beyond the orifice's standard, 0.5 within.
        if (!c.MeetsStandard) m->D()->SetValue(80);
        // Within the Reynolds numbers of the Venturi tube too.
        m->Dp()->SetValue(2000);
        // Marks C and its uncertainty as the program's own results. The last part of this test
        // shows that values given by the user carry no hint, so a leftover user state would hide
        // what is being tested.
        m->C()->SetInputState(isCalculated);
        m->E_C()->SetInputState(isCalculated);
        f.Run();
        // The Venturi tube's C waits for the limits of use.
        if (c.Device == deOrifice) {
            ASSERT_TRUE(IsAvail(m->C()->GetValue()));
            ASSERT_TRUE(IsAvail(m->E_C()->GetValue()));
            ASSERT_EQ(m->MeetsStandard()->GetChecked(), c.MeetsStandard);
        }
        EXPECT_EQ(f.On(102, m->C()), c.Hints) << c.Device << " " << f.Numbers().toStdString();
        EXPECT_EQ(f.On(1186, m->E_C()), c.Hints) << c.Device << " " << f.Numbers().toStdString();
    }
    // A C the user gave is no approximation of ours.
    TFlowMeterModuleFixture f;
    f.RoundTripOrifice(wtcQm);
    TCMFlowMeters* m = f.M();
    // Both are needed to hand over a known C: the tick and the value. The bore stays at the
    // fixture's 50.
    m->CKnown()->SetChecked(true);
    m->C()->SetValue(0.6L);
    m->E_C()->SetValue(0.5L);
    m->E_C()->SetInputState(isUser);
    f.Run();
    // Exact comparison is possible because the given value is to be passed on as it stands, with
    // no calculation in between.
    EXPECT_EQ(f.E()->GetC(), 0.6L);
    EXPECT_FALSE(f.On(102, m->C())) << f.Numbers().toStdString();
    EXPECT_FALSE(f.On(1186, m->E_C())) << f.Numbers().toStdString();
}
