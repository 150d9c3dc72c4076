// The two device classifications of the flow-meter step module kept in step,
// the positions each list offers, and the selections that do not fit.
#include "modules/flowmeters/CMFlowMeters.h"

#include "base/declarations/FQConst.h"
#include "modules/flowmeters/uFlowMeters.h"

#include "tests/modules/flowmeters/FlowMeterModuleDocument.h"

#include <gtest/gtest.h>

#include <QScopedValueRollback>

TEST(CMFlowMetersClassification, OlderDevicesBecomeNewerAndBack) {
    struct TCase {
        int32_t DeviceType, FMDevice;
        int32_t Device, Variant; // Orifice, Nozzle or Venturi by the device
    };
    // The cases give the older pair and the newer pair that must result. For example, DeviceType 1
    // with fmdPTC6 becomes deNozzle, and the variant is then read from the nozzle list as
    // nozASMEPTC6.
    for (const TCase& c : {TCase{0, fmdNozzleQuadrant, deOrifice, orQuarterCircle},
                           TCase{0, fmdOrificeFlange, deOrifice, orCentric},
                           TCase{1, fmdPTC6, deNozzle, nozASMEPTC6},
                           TCase{0, fmdVNozzle, deVenturi, veNozzle},
                           TCase{0, fmdOrificeEccentric, deOrifice, orEccentric}}) {
        TFlowMeterModuleFixture f;
        TCMFlowMeters* m = f.M();
        m->FQ10()->SetChecked(false);
        m->DeviceType()->SetSwitchStatus(c.DeviceType);
        m->FMDevice()->SetSwitchStatus(c.FMDevice);
        f.Run();
        ASSERT_EQ(m->Device()->GetSwitchStatus(), c.Device) << c.FMDevice;
        // The variant sits in a different list for each kind of device, so the expected device
        // picks the list. The ASSERT above makes sure that the module has chosen that device.
        TCalcListSwitch* variant = c.Device == deOrifice ? m->Orifice()
                                   : c.Device == deNozzle ? m->Nozzle()
                                                          : m->Venturi();
        EXPECT_EQ(variant->GetSwitchStatus(), c.Variant) << c.FMDevice;
        // The newer classification leads now; the older one follows it back.
        m->FQ10()->SetChecked(true);
        // The older selection is overwritten on purpose, so that finding c.FMDevice afterwards
        // means that the calculation derived it from the newer lists and did not just leave it
        // standing.
        m->FMDevice()->SetSwitchStatus(fmdOther);
        m->Calculate();
        EXPECT_EQ(m->FMDevice()->GetSwitchStatus(), c.FMDevice);
        EXPECT_EQ(m->DeviceType()->GetSwitchStatus(), c.DeviceType) << c.FMDevice;
    }
}

TEST(CMFlowMetersClassification, TwoAndAHalfDiameterTapsFollowMiller) {
    TFlowMeterModuleFixture f;
    TCMFlowMeters* m = f.M();
    for (int32_t type : {0, 1}) {
        m->DeviceType()->SetSwitchStatus(type);
        m->FMDevice()->SetSwitchStatus(fmdOrifice2D8D);
        // Norm names the 2003 edition while the ISO 5167 list starts at 1995. If the standard took
        // part in the conversion, the edition would move; it has to remain at 1995.
        m->Norm()->SetSwitchStatus(ISO5167_2003);
        m->ASME()->SetSwitchStatus(fAsmeMfc3M_2004);
        m->ISO5167Edition()->SetSwitchStatus(te5167_1995);
        // The conversion is called directly, without a calculation, so the results are those of
        // this step alone.
        m->SetFQ10CLS();
        EXPECT_EQ(m->Base()->GetSwitchStatus(), baMiller) << type;
        EXPECT_EQ(m->Taps()->GetSwitchStatus(), tap2D8D) << type;
        // Neither standard list had a say.
        EXPECT_EQ(m->ISO5167Edition()->GetSwitchStatus(), te5167_1995) << type;
    }
}

TEST(CMFlowMetersClassification, IntegralOrificeOfAnotherMakerIsAnAsmeElement) {
    TFlowMeterModuleFixture f;
    TCMFlowMeters* m = f.M();
    m->FQ10()->SetChecked(true);
    // The drain hole is switched on only to show that the calculation takes it away again for this
    // element.
    m->Drainhole()->SetChecked(true);
    m->Device()->SetSwitchStatus(deIntegrated);
    m->IOManufacturer()->SetSwitchStatus(iomOthers);
    f.Run();
    EXPECT_EQ(m->DeviceType()->GetSwitchStatus(), 1);
    EXPECT_EQ(m->FMDevice()->GetSwitchStatus(), fmdOrificeCorner);
    EXPECT_EQ(m->ASME()->GetSwitchStatus(), fAsmeMfc14M_2003);
    EXPECT_FALSE(m->Drainhole()->GetChecked());
}

TEST(CMFlowMetersClassification, PreferredStandardChoosesTheBaseOfANozzle) {
    for (tPreferredStandard preferred : {psASME, psISO}) {
        // The preferred standard is shared by the whole program. The rollback restores it at the
        // end of each pass, even if the pass is left early, so other tests keep their setting. It
        // is set before the fixture is built.
        QScopedValueRollback<tPreferredStandard> keep(FQConst::cPreferredStandard, preferred);
        TFlowMeterModuleFixture f;
        TCMFlowMeters* m = f.M();
        m->FQ10()->SetChecked(true);
        m->Device()->SetSwitchStatus(deNozzle);
        m->Nozzle()->SetSwitchStatus(nozISA1932);
        m->Base()->SetSwitchStatus(baPTC6); // not offered for this nozzle
        f.Run();
        // Since the base entered is not offered, the module has to choose one: baMFC3M with
        // DeviceType 1 for ASME, ba5167 with DeviceType 0 for ISO.
        EXPECT_EQ(m->Base()->GetSwitchStatus(), preferred == psASME ? baMFC3M : ba5167);
        EXPECT_EQ(m->DeviceType()->GetSwitchStatus(), preferred == psASME ? 1 : 0);
    }
}

TEST(CMFlowMetersClassification, FoxboroIFOAEntranceByPipeAndBore) {
    struct TCase {
        TEAnsiPipeSize Size;
        double Bore; // NaN: none
        int32_t Orifice;
    };
    // The quarter circle needs both conditions, the aps0p5 pipe and a small enough bore. A bore of
    // 1.5 fits and 1.525 does not; without a bore, or with 1.5 in an aps1 pipe, the entrance is
    // centric.
    for (const TCase& c : {TCase{aps0p5, 1.5, orQuarterCircle}, TCase{aps0p5, 1.525, orCentric},
                           TCase{aps0p5, NAN, orCentric}, TCase{aps1, 1.5, orCentric}}) {
        TFlowMeterModuleFixture f;
        TCMFlowMeters* m = f.M();
        m->FQ10()->SetChecked(true);
        m->Device()->SetSwitchStatus(deIntegrated);
        m->IOManufacturer()->SetSwitchStatus(iomFoxboro);
        m->FoxboroSeries()->SetSwitchStatus(foxIFOA);
        m->AnsiPipeSize()->SetSwitchStatus(c.Size);
        // Eccentric is none of the expected results, so the position found afterwards must have
        // been set by the module.
        m->Orifice()->SetSwitchStatus(orEccentric);
        // With the differential pressure solved for, the bore is an entry and can take the value
        // of the case, or stay empty for NaN.
        m->FMWhatToCalc()->SetSwitchStatus(wtcDp);
        if (!std::isnan(c.Bore)) m->D()->SetValue(c.Bore);
        f.Run();
        EXPECT_TRUE(m->Orifice()->GetUtilized());
        EXPECT_EQ(m->Orifice()->GetSwitchStatus(), c.Orifice) << c.Size << " " << c.Bore;
    }
}

TEST(CMFlowMetersClassification, DuctAllowsOnlyTheRectangularVenturiTube) {
    TFlowMeterModuleFixture f;
    TCMFlowMeters* m = f.M();
    m->FQ10()->SetChecked(true);
    m->SectionalAreaP()->SetSwitchStatus(fmsaRectangle);
    m->Device()->SetSwitchStatus(deVenturi);
    m->Venturi()->SetSwitchStatus(veTube);
    f.Run();
    // The classical tube chosen above does not fit a duct and is replaced, while the device itself
    // stays a Venturi.
    EXPECT_EQ(m->Venturi()->GetSwitchStatus(), veRect);
    EXPECT_FALSE(m->Device()->GetVisibleIndexes().Contains(deWedge));
    EXPECT_TRUE(m->Device()->GetVisibleIndexes().Contains(deVenturi));
    m->SectionalAreaP()->SetSwitchStatus(fmsaCircle);
    m->Calculate();
    // Back in a circular pipe, the list of visible positions is emptied rather than filled with
    // the full set of devices.
    EXPECT_TRUE(m->Device()->GetVisibleIndexes().IsEmpty());
}

TEST(CMFlowMetersClassification, CriticalNozzleNeedsAVapourOrAGas) {
    struct TCase {
        TEPhase Phase;
        bool Posted;
    };
    // phGasOp is treated like the liquid here: the message appears for both and stays away for
    // phGas and phVapour. It is looked for on the Venturi item, where the nozzle was chosen, not
    // on the device.
    for (const TCase& c : {TCase{phLiquid, true}, TCase{phGasOp, true}, TCase{phGas, false},
                           TCase{phVapour, false}}) {
        TFlowMeterModuleFixture f;
        TCMFlowMeters* m = f.M();
        m->FQ10()->SetChecked(true);
        m->Device()->SetSwitchStatus(deVenturi);
        m->Venturi()->SetSwitchStatus(veCrit);
        m->Phase()->SetSwitchStatus(c.Phase);
        m->FMWhatToCalc()->SetSwitchStatus(wtcQm);
        f.Run();
        EXPECT_EQ(f.On(1163, m->Venturi()), c.Posted) << c.Phase << " " << f.Numbers().toStdString();
    }
}
