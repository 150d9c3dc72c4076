// The limits of use the flow-meter step module shows for a standard or a
// maker's device.
#include "modules/flowmeters/CMFlowMeters.h"

#include "base/declarations/MathUtil.h"
#include "modules/flowmeters/UDBPitotInterface.h"
#include "modules/flowmeters/uFlowMeters.h"

#include "tests/modules/flowmeters/FlowMeterModuleDocument.h"

#include <gtest/gtest.h>

#include <cmath>

using MathUtil::IsAvail;
using MathUtil::IsNA;

namespace {

// Puts the module on a centric orifice with corner taps and chooses the standard last. Callers run
// the fixture's RoundTripOrifice first, so these switches override what it has set up.
void Orifice(TCMFlowMeters* m, int32_t Base) {
    m->Orifice()->SetSwitchStatus(orCentric);
    m->Taps()->SetSwitchStatus(tapCorner);
    m->Device()->SetSwitchStatus(deOrifice);
    m->Base()->SetSwitchStatus(Base);
}

} // namespace

TEST(CMFlowMetersLimits, PlateThicknessOfAnOrifice) {
    struct TCase {
        int32_t Base;
        // NaN is only the table's mark for a missing bore. It is turned into MathUtil::NA() before
        // it reaches the item.
        double Di, D; // D: NaN without a bore
        // For Di 65 the limits are 0.05 × 65 = 3.25 and 0.02 × 65 = 1.3; at 64 the first formula
        // gives just 3.2, so the two rules meet there. For MFC-14M with Di 100 and bore 10, 0.02 ×
        // 100 = 2 and 0.125 × 10 = 1.25, and the smaller counts. Without a bore no e limit is
        // expected, though the part from Di alone could be worked out.
        double sMax, eMax; // NaN: none
    };
    // ISO 5167-2:2003, 5.1.5: E ≤ 3.2 mm up to D = 64 mm, else 0.05 D; e ≤ 0.02 D.
    // ASME MFC-14M: E ≤ 3.2 mm, e the smaller of 0.02 D and 0.125 d.
    for (const TCase& c : {TCase{ba5167, 64, 30, 3.2, 1.28}, TCase{ba5167, 65, 30, 3.25, 1.3},
                           TCase{baMFC14M, 100, 10, 3.2, 1.25}, TCase{baMFC14M, 100, NAN, 3.2, NAN}}) {
        TFlowMeterModuleFixture f;
        TCMFlowMeters* m = f.M();
        f.RoundTripOrifice(wtcDp);
        Orifice(m, c.Base);
        m->Di()->SetValue(c.Di);
        m->D()->SetValue(std::isnan(c.D) ? MathUtil::NA() : Extended(c.D));
        f.Run();
        // Makes sure the run has kept the chosen standard; otherwise the thickness limits below
        // would be compared with those of another one.
        ASSERT_EQ(m->Base()->GetSwitchStatus(), c.Base);
        EXPECT_NEAR(double(m->sMaxNorm()->GetValue()), c.sMax, 1e-12) << c.Base << " " << c.Di;
        if (std::isnan(c.eMax))
            EXPECT_TRUE(IsNA(m->eMaxNorm()->GetValue())) << c.Base;
        else
            EXPECT_NEAR(double(m->eMaxNorm()->GetValue()), c.eMax, 1e-12) << c.Base << " " << c.Di;
    }
}

TEST(CMFlowMetersLimits, RosemountConditioningOrificeAboveEightHundredFahrenheit) {
    struct TCase {
        double T1; // NaN: none
        double DeltapMax;
    };
    // 800 °F is (800 − 32) / 1.8 ≈ 426.67 °C, so 430 lies above and 420 below. Above it the
    // permitted differential pressure is half: 1992.7112 / 2 = 996.3556. With no temperature the
    // higher limit is expected.
    for (const TCase& c : {TCase{430, 996.3556}, TCase{420, 1992.7112}, TCase{NAN, 1992.7112}}) {
        TFlowMeterModuleFixture f;
        TCMFlowMeters* m = f.M();
        f.RoundTripOrifice(wtcDp);
        m->IOManufacturer()->SetSwitchStatus(iomRosemount);
        m->RosemountSeries()->SetSwitchStatus(ro1595);
        m->Device()->SetSwitchStatus(deManufacturer);
        m->T1()->SetValue(std::isnan(c.T1) ? MathUtil::NA() : Extended(c.T1));
        f.Run();
        ASSERT_EQ(f.E()->GetModifiedDeviceType(), mdtRose1595);
        EXPECT_NEAR(double(m->DeltapMaxAn()->GetValue()), c.DeltapMax, 1e-9) << c.T1;
        EXPECT_NEAR(double(m->t1Max()->GetValue()), 648.8889, 1e-9);
        // The maker's limits include a smallest pipe diameter but no pressure limit, so pMax has
        // to be out of use.
        EXPECT_TRUE(m->DiMin()->GetUtilized());
        EXPECT_FALSE(m->pMax()->GetUtilized());
    }
}

TEST(CMFlowMetersLimits, FoxboroIFOAPressureByTemperature) {
    struct TCase {
        double T1; // NaN: none
        double pMax;
    };
    // The step lies between 39 and 40: the pressure limit falls from 207 to 159. A missing
    // temperature gives the lower limit here, the opposite of the Rosemount case above, where it
    // gives the higher one.
    for (const TCase& c : {TCase{39, 207}, TCase{40, 159}, TCase{NAN, 159}}) {
        TFlowMeterModuleFixture f;
        TCMFlowMeters* m = f.M();
        f.RoundTripOrifice(wtcDp);
        m->IOManufacturer()->SetSwitchStatus(iomFoxboro);
        m->FoxboroSeries()->SetSwitchStatus(foxIFOA);
        m->AnsiPipeSize()->SetSwitchStatus(aps0p5);
        m->Device()->SetSwitchStatus(deIntegrated);
        m->T1()->SetValue(std::isnan(c.T1) ? MathUtil::NA() : Extended(c.T1));
        f.Run();
        ASSERT_EQ(f.E()->GetModifiedDeviceType(), mdtFoxIFOA);
        EXPECT_EQ(double(m->pMax()->GetValue()), c.pMax) << c.T1;
        EXPECT_TRUE(m->pMax()->GetUtilized());
        EXPECT_EQ(double(m->BetaMax()->GetValue()), 0.55);
    }
}

// Edition 0 must show a fixed smallest pipe diameter of 100, whatever the engine reports. Edition
// 1 is compared with the engine's own GetDiMin() after the same run, so no number is pinned for
// it.
TEST(CMFlowMetersLimits, DrainHoleAfterTheOlderTechnicalReport) {
    for (int32_t edition : {0, 1}) {
        TFlowMeterModuleFixture f;
        TCMFlowMeters* m = f.M();
        f.RoundTripOrifice(wtcDp);
        Orifice(m, ba5167);
        m->Drainhole()->SetChecked(true);
        m->Dk()->SetValue(2);
        m->SubStandardTR15377()->SetSwitchStatus(edition);
        f.Run();
        // Proves that the drain hole is really in effect; without it the edition would have
        // nothing to act on and the diameters below would say little.
        ASSERT_TRUE(m->Dk()->GetEnabled());
        if (edition == 0)
            EXPECT_EQ(double(m->DiMin()->GetValue()), 100);
        else
            EXPECT_EQ(m->DiMin()->GetValue(), f.E()->GetDiMin());
    }
}

TEST(CMFlowMetersLimits, PitotRecordWithoutMinimumPressure) {
    TFlowMeterModuleFixture f;
    TCMFlowMeters* m = f.M();
    f.RoundTripOrifice(wtcDp);
    m->FQ10()->SetChecked(false);
    m->DeviceType()->SetSwitchStatus(2);
    m->ValveFromDatabase()->SetChecked(true);
    // The record belongs to the ZetaAn item and is edited in place, so the run that follows reads
    // these limits. The ASSERT guards the calls on the pointer.
    tPitotDescription* record = m->ZetaAn()->GetZetaDescription();
    ASSERT_TRUE(record);
    record->SetpMax(40);
    record->SetpMin(MathUtil::NA());
    record->SetDiMin(50);
    // Gives pMin a value before the run. Without it, finding the item empty afterwards would not
    // show that the run had cleared it.
    m->pMin()->AssignValue(2, 0, false);
    f.Run();
    EXPECT_EQ(double(m->pMax()->GetValue()), 40);
    EXPECT_EQ(m->pMax()->GetInputState(), isDataBase);
    // Cleared; the release from the lookup shows only on a main module's item.
    EXPECT_TRUE(IsNA(m->pMin()->GetValue()));
    // A limit absent from the record leaves the item empty but still in use, whereas BetaMax is
    // taken out of use altogether.
    EXPECT_TRUE(m->pMin()->GetUtilized());
    EXPECT_FALSE(m->BetaMax()->GetUtilized());
}
