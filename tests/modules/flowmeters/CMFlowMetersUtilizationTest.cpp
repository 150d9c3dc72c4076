// Which items of the flow-meter step module are in use for a device,
// standard and medium, and which straight-length fittings are shown.
#include "modules/flowmeters/CMFlowMeters.h"

#include "modules/flowmeters/uFlowMeters.h"

#include "tests/modules/flowmeters/FlowMeterModuleDocument.h"

#include <gtest/gtest.h>

#include <QString>

// Kept apart from the names of the test sources compiled with it in one unit.
namespace CMFlowMetersUtilizationTest {

namespace {

// A selection of the newer classification.
struct TSelection {
    // The one field without a default, since Select() switches the device in every case. In the
    // others, -1 means that the switch keeps the state left by the fixture.
    int32_t Device;
    int32_t Variant = -1; // Orifice, Nozzle or Venturi by the device; maker's series
    int32_t Base = -1;
    int32_t Maker = -1;
    int32_t Taps = -1;
};

// Maker, series, variant and taps are entered first, then the device, and the standard last. The
// tests call it after RoundTripOrifice, whose choices it overrides, and before the run.
void Select(TFlowMeterModuleFixture& f, const TSelection& s) {
    TCMFlowMeters* m = f.M();
    if (s.Maker >= 0) m->IOManufacturer()->SetSwitchStatus(s.Maker);
    // The series is passed on without a test for -1, so a selection naming Rosemount or Foxboro
    // must give a Variant. Another maker, such as Taylor in the table below, can leave it out.
    if (s.Maker == iomRosemount) m->RosemountSeries()->SetSwitchStatus(s.Variant);
    if (s.Maker == iomFoxboro) m->FoxboroSeries()->SetSwitchStatus(s.Variant);
    if (s.Device == deOrifice && s.Variant >= 0) m->Orifice()->SetSwitchStatus(s.Variant);
    if (s.Device == deNozzle && s.Variant >= 0) m->Nozzle()->SetSwitchStatus(s.Variant);
    if (s.Device == deVenturi && s.Variant >= 0) m->Venturi()->SetSwitchStatus(s.Variant);
    if (s.Taps >= 0) m->Taps()->SetSwitchStatus(s.Taps);
    m->Device()->SetSwitchStatus(s.Device);
    if (s.Base >= 0) m->Base()->SetSwitchStatus(s.Base);
}

TCalcItem* Item(const TCMFlowMeters* m, const QString& Name) {
    return m->CalcItemByName(Name);
}

// The fittings whose item of that prefix is in use ("Factor", "", "AddFactor", "Add").
int Shown(const TCMFlowMeters* m, const char* Prefix) {
    // The whole name is built and looked up, so the prefixes do not overlap: "Add" with BendOrT
    // finds AddBendOrT and not AddFactorBendOrT. The result is used without a null check; this
    // relies on an item existing for each prefix and fitting, which the items test verifies.
    int n = 0;
    for (const uFlowMeters::TFMFittingCodes& fitting : uFlowMeters::cFittings)
        if (Item(m, QLatin1String(Prefix) + QLatin1String(fitting.Name))->GetUtilized()) ++n;
    return n;
}

} // namespace

// Straight lengths, their additional uncertainty and the E_Zu item must appear or vanish together,
// so one flag per row covers them all. Two rows differ only in NoPipe: the ISO orifice shows
// lengths, and the same orifice without an inlet pipe shows none.
TEST(CMFlowMetersUtilization, DevicesWithoutStraightLengths) {
    struct TCase {
        const char* Name;
        TSelection Selection;
        bool NoPipe;
        bool Lengths;
    };
    for (const TCase& c : {
             TCase{"Miller", {deOrifice, orQuarterCircle, baMiller}, false, false},
             TCase{"2.5D and 8D", {deOrifice, orCentric, -1, -1, tap2D8D}, false, false},
             TCase{"pitot tube", {dePitot}, false, false},
             TCase{"without inlet pipe", {deOrifice, orCentric, ba5167, -1, tapCorner}, true, false},
             TCase{"ISO orifice", {deOrifice, orCentric, ba5167, -1, tapCorner}, false, true},
             TCase{"IFOA", {deIntegrated, foxIFOA, -1, iomFoxboro}, false, true},
             TCase{"IFO", {deIntegrated, foxIFO, -1, iomFoxboro}, false, false},
             TCase{"IFOU", {deIntegrated, foxIFOU, -1, iomFoxboro}, false, false},
             TCase{"Taylor", {deIntegrated, -1, -1, iomTaylor}, false, false},
         }) {
        TFlowMeterModuleFixture f;
        TCMFlowMeters* m = f.M();
        f.RoundTripOrifice(wtcDp);
        Select(f, c.Selection);
        m->NoPipe()->SetChecked(c.NoPipe);
        f.Run();
        // Compares the effective state, in use and ticked. In the other rows it makes sure that a
        // missing inlet pipe is not the reason why the lengths are hidden.
        ASSERT_EQ(c.NoPipe, m->NoPipe()->GetUtilized() && m->NoPipe()->GetChecked()) << c.Name;
        EXPECT_EQ(Shown(m, "") > 0, c.Lengths) << c.Name;
        // ShowFactor is not touched by this test, so the Factor items are expected to stay hidden
        // even for devices that do have lengths.
        EXPECT_EQ(Shown(m, "Factor"), 0) << c.Name;
        EXPECT_EQ(m->AddFactor()->GetUtilized(), c.Lengths) << c.Name;
        EXPECT_EQ(m->E_Zu()->GetUtilized(), c.Lengths) << c.Name;
        EXPECT_EQ(Shown(m, "Add") > 0, c.Lengths) << c.Name;
    }
}

// The two series differ in two fittings: the 405P has factors for the expander and the open gate
// valve, the 405C has neither. Both keep the factor for BendOrT, so the difference cannot come
// from all factors being hidden.
TEST(CMFlowMetersUtilization, RosemountFactorsOfExpanderAndGateValve) {
    for (int32_t series : {ro405P, ro405C}) {
        TFlowMeterModuleFixture f;
        TCMFlowMeters* m = f.M();
        f.RoundTripOrifice(wtcDp);
        Select(f, {deManufacturer, series, -1, iomRosemount});
        m->ShowFactor()->SetChecked(true);
        f.Run();
        ASSERT_EQ(m->FlowMeters()->GetModifiedDeviceType(),
                  series == ro405P ? mdtRose405P : mdtRose405C);
        EXPECT_EQ(m->FactorExpander()->GetUtilized(), series == ro405P);
        EXPECT_EQ(m->FactorGateOpen()->GetUtilized(), series == ro405P);
        EXPECT_TRUE(m->FactorBendOrT()->GetUtilized());
        // With factors shown, the plain lengths and the choice of additional uncertainty must both
        // be gone.
        EXPECT_EQ(Shown(m, ""), 0);
        EXPECT_FALSE(m->AddFactor()->GetUtilized());
    }
}

TEST(CMFlowMetersUtilization, GostOrificeFromFactorsToLengths) {
    TFlowMeterModuleFixture f;
    TCMFlowMeters* m = f.M();
    f.RoundTripOrifice(wtcDp);
    Select(f, {deOrifice, orCentric, baGOST8586, -1, tapCorner});
    m->ShowFactor()->SetChecked(true);
    f.Run();
    ASSERT_EQ(m->FlowMeters()->GetNormIndex(), niGOST8586);
    EXPECT_TRUE(m->FactorShutter()->GetUtilized());
    EXPECT_TRUE(m->FactorSingleTPass()->GetUtilized());
    // Counted before the switch is changed, because the next calculation hides these items. The
    // same number of lengths must then appear, so no fitting is lost or gained between the two
    // views.
    const int factors = Shown(m, "Factor");
    m->ShowFactor()->SetChecked(false);
    // Works on the document just run, so a Factor item left in use from the first pass would be
    // noticed.
    m->Calculate();
    EXPECT_EQ(Shown(m, "Factor"), 0);
    EXPECT_EQ(Shown(m, ""), factors);
    EXPECT_TRUE(m->Shutter()->GetUtilized());
}

// The hint 1177 on FactorMinDownstream depends on ShowFactor alone here: device, tube and standard
// are the same in both passes.
TEST(CMFlowMetersUtilization, VenturiTubeAsFactorsIsHinted) {
    for (bool factors : {true, false}) {
        TFlowMeterModuleFixture f;
        TCMFlowMeters* m = f.M();
        f.RoundTripOrifice(wtcDp);
        Select(f, {deVenturi, veTube, ba5167});
        m->ShowFactor()->SetChecked(factors);
        f.Run();
        EXPECT_EQ(f.On(1177, m->FactorMinDownstream()), factors) << f.Numbers().toStdString();
    }
}

TEST(CMFlowMetersUtilization, AdditionalUncertaintyOfTheStandards) {
    struct TCase {
        TSelection Selection;
        bool Additional;
        // The switch starts at af05outlet in every row. The cone is the one case where the run
        // must move it to af05Inlet; the others keep the choice, even where the item is out of
        // use.
        int32_t AddFactorAfter;
    };
    for (const TCase& c : {TCase{{deOrifice, orCentric, baAPI143, -1, tapCorner}, false, af05outlet},
                           TCase{{deOrifice, orCentric, baMFC14M, -1, tapCorner}, false, af05outlet},
                           TCase{{deCone, -1, ba5167}, true, af05Inlet},
                           TCase{{deOrifice, orCentric, ba5167, -1, tapCorner}, true, af05outlet}}) {
        TFlowMeterModuleFixture f;
        TCMFlowMeters* m = f.M();
        f.RoundTripOrifice(wtcDp);
        Select(f, c.Selection);
        m->AddFactor()->SetSwitchStatus(af05outlet);
        f.Run();
        EXPECT_EQ(m->AddFactor()->GetUtilized(), c.Additional) << c.Selection.Base;
        EXPECT_EQ(m->E_Zu()->GetUtilized(), c.Additional) << c.Selection.Base;
        // Adds up both kinds of additional items, since either one would show that the standard
        // allows the extra uncertainty.
        EXPECT_EQ(Shown(m, "Add") + Shown(m, "AddFactor") > 0, c.Additional);
        EXPECT_EQ(m->AddFactor()->GetSwitchStatus(), c.AddFactorAfter) << c.Selection.Device;
    }
}

// Both standards run the same critical nozzle with gas. After MFC-7M the entry at index 1 is
// hidden while 0 and 2 remain; after ISO 9300 all three are offered.
TEST(CMFlowMetersUtilization, CriticalNozzleAfterMfc7OffersTwoThroats) {
    for (int32_t base : {baMFC7M, ba9300}) {
        TFlowMeterModuleFixture f;
        TCMFlowMeters* m = f.M();
        f.RoundTripOrifice(wtcQm);
        m->Phase()->SetSwitchStatus(phGas);
        Select(f, {deVenturi, veCrit, base});
        f.Run();
        // Confirms that the nozzle accepted the standard; the visible entries depend on it.
        ASSERT_EQ(m->Base()->GetSwitchStatus(), base);
        const TVisibleSwitchIndexes& shown = m->VNozzleCriticalType()->GetVisibleIndexes();
        EXPECT_TRUE(shown.Contains(0) && shown.Contains(2)) << base;
        EXPECT_EQ(shown.Contains(1), base != baMFC7M) << base;
        // The critical nozzle works without a differential pressure item and uses E_Cst instead,
        // under either standard.
        EXPECT_FALSE(m->Dp()->GetUtilized());
        EXPECT_TRUE(m->E_Cst()->GetUtilized());
    }
}

// The phase is the only thing changed between the passes, so the four expansion items must follow
// it alone: all in use for gas, none for liquid.
TEST(CMFlowMetersUtilization, ExpansionOnlyForACompressibleMedium) {
    for (TEPhase phase : {phLiquid, phGas}) {
        TFlowMeterModuleFixture f;
        TCMFlowMeters* m = f.M();
        f.RoundTripOrifice(wtcDp);
        m->Phase()->SetSwitchStatus(phase);
        f.Run();
        const bool gas = phase == phGas;
        EXPECT_EQ(m->Epsilon()->GetUtilized(), gas);
        EXPECT_EQ(m->Tau()->GetUtilized(), gas);
        EXPECT_EQ(m->TauMin()->GetUtilized(), gas);
        EXPECT_EQ(m->E_E()->GetUtilized(), gas);
    }
}

TEST(CMFlowMetersUtilization, OlderSeriesOnlyForOtherDevices) {
    for (int32_t type : {0, 1, 2, 3}) {
        TFlowMeterModuleFixture f;
        TCMFlowMeters* m = f.M();
        // The older classification leads.
        m->FQ10()->SetChecked(false);
        // Tries the types 0 to 3. Only the last one brings the list of other series into use.
        m->DeviceType()->SetSwitchStatus(type);
        f.Run();
        EXPECT_EQ(m->FMOtherSeries()->GetUtilized(), type == 3) << type;
    }
}

} // namespace CMFlowMetersUtilizationTest
