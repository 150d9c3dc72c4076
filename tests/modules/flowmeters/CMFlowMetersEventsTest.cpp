// The item events of the flow-meter step module: the device and the known
// coefficients, the ISO 5167 edition of nozzles, the older classification,
// and nothing at all while a document is converted.
#include "modules/flowmeters/CMFlowMeters.h"

#include "base/declarations/MathUtil.h"

#include "tests/modules/flowmeters/FlowMeterModuleDocument.h"

#include <gtest/gtest.h>

using MathUtil::IsAvail;

namespace {

// Sets the item and then sends the event by hand, in that order, because the handler has to find
// the new position. The tests here call no calculation, so what they check comes from the item
// changes and events alone.
void Change(TCMFlowMeters* m, TCalcListSwitch* Item, int32_t Position) {
    Item->SetSwitchStatus(Position);
    m->CalcEvent(ceValueFieldChange, Item);
}

// The same for a plain switch. The type of the item and the bool select this overload.
void Change(TCMFlowMeters* m, TCalcSwitch* Item, bool Checked) {
    Item->SetChecked(Checked);
    m->CalcEvent(ceValueFieldChange, Item);
}

} // namespace

TEST(CMFlowMetersEvents, DeviceDecidesKnownCAndWhatIsSolvedFor) {
    struct TCase {
        int32_t Device, WhatToCalc;
        bool CKnown;
        int32_t WhatToCalcAfter;
    };
    // Only the pitot tube asked for its bore changes what is solved for, from wtcD to wtcDp; asked
    // for the flow it keeps wtcQm, and an orifice keeps wtcD. The unspecified device is the one
    // case that ends with C known.
    for (const TCase& c : {TCase{dePitot, wtcD, false, wtcDp}, TCase{dePitot, wtcQm, false, wtcQm},
                          TCase{deOrifice, wtcD, false, wtcD}, TCase{deUnspecified, wtcD, true, wtcD},
                          TCase{deVenturi, wtcDp, false, wtcDp}}) {
        TFlowMeterModuleFixture f;
        TCMFlowMeters* m = f.M();
        m->FMWhatToCalc()->SetSwitchStatus(c.WhatToCalc);
        // Each switch starts at the opposite of its expected result, so an event that did nothing
        // would be noticed. Alpha starts as known and has to be cleared for each device listed.
        m->CKnown()->SetChecked(!c.CKnown);
        m->AlphaKnown()->SetChecked(true);
        m->E_C()->SetInputState(isUser);
        Change(m, m->Device(), c.Device);
        EXPECT_EQ(m->CKnown()->GetChecked(), c.CKnown) << c.Device;
        EXPECT_FALSE(m->AlphaKnown()->GetChecked()) << c.Device;
        EXPECT_EQ(m->FMWhatToCalc()->GetSwitchStatus(), c.WhatToCalcAfter) << c.Device;
        // A given C comes with a given uncertainty; any other is calculated.
        EXPECT_EQ(m->E_C()->GetInputState(), c.CKnown ? isUser : isCalculated) << c.Device;
    }
}

TEST(CMFlowMetersEvents, KnownCClearsItsUncertaintyAsAnInput) {
    TFlowMeterModuleFixture f;
    TCMFlowMeters* m = f.M();
    m->E_C()->SetValue(0.6L);
    m->E_C()->SetInputState(isCalculated);
    Change(m, m->CKnown(), true);
    // The 0.6 was a calculated uncertainty and says nothing about a C that the user enters, so it
    // is dropped and the item waits for an entry.
    EXPECT_FALSE(IsAvail(m->E_C()->GetValue()));
    EXPECT_EQ(m->E_C()->GetInputState(), isUser);
    Change(m, m->CKnown(), false);
    EXPECT_EQ(m->E_C()->GetInputState(), isCalculated);

    // A known alpha has the same effect on the input state as a known C, in both directions.
    Change(m, m->AlphaKnown(), true);
    EXPECT_EQ(m->E_C()->GetInputState(), isUser);
    Change(m, m->AlphaKnown(), false);
    EXPECT_EQ(m->E_C()->GetInputState(), isCalculated);
}

TEST(CMFlowMetersEvents, NozzlesOfTheEdition2003MoveTo2020) {
    struct TCase {
        int32_t Device, Venturi, Edition;
        bool EditionInUse;
        int32_t EditionAfter;
    };
    // The move needs three things at once: the edition list in use, the edition of 2003, and a
    // nozzle or a Venturi nozzle. An orifice with veNozzle still set in the Venturi list stays at
    // 2003, since that list counts only for a Venturi device. The edition of 1998 is left alone.
    for (const TCase& c : {TCase{deNozzle, veTube, te5167_2003, true, te5167_3_2020},
                          TCase{deVenturi, veNozzle, te5167_2003, true, te5167_3_2020},
                          TCase{deVenturi, veTube, te5167_2003, true, te5167_2003},
                          TCase{deOrifice, veNozzle, te5167_2003, true, te5167_2003},
                          TCase{deNozzle, veTube, te5167_1998, true, te5167_1998},
                          TCase{deNozzle, veTube, te5167_2003, false, te5167_2003}}) {
        TFlowMeterModuleFixture f;
        TCMFlowMeters* m = f.M();
        m->ISO5167Edition()->SetUtilized(c.EditionInUse);
        // The Venturi kind is set without an event, so that the change of device below is the only
        // event under test.
        m->Venturi()->SetSwitchStatus(c.Venturi);
        m->ISO5167Edition()->SetSwitchStatus(c.Edition);
        Change(m, m->Device(), c.Device);
        EXPECT_EQ(m->ISO5167Edition()->GetSwitchStatus(), c.EditionAfter)
            << c.Device << " " << c.Venturi;
        // A change of the Venturi kind alone does the same.
        m->ISO5167Edition()->SetSwitchStatus(c.Edition);
        Change(m, m->Venturi(), c.Venturi);
        EXPECT_EQ(m->ISO5167Edition()->GetSwitchStatus(), c.EditionAfter)
            << c.Device << " " << c.Venturi;
    }
}

TEST(CMFlowMetersEvents, NewerClassificationHidesTheOlderSelections) {
    TFlowMeterModuleFixture f;
    TCMFlowMeters* m = f.M();
    const TCalcItem* older[] = {m->FMDevice(), m->FMOtherSeries(), m->DeviceType(), m->Norm(),
                                m->ASME()};
    // The switch is turned on and off again, because the older items have to come back at dlLow
    // and not stay hidden.
    Change(m, m->FQ10(), true);
    for (const TCalcItem* item : older)
        EXPECT_EQ(item->GetDetailLevel(), dlInvisible) << item->Name().toStdString();
    Change(m, m->FQ10(), false);
    for (const TCalcItem* item : older)
        EXPECT_EQ(item->GetDetailLevel(), dlLow) << item->Name().toStdString();
}

TEST(CMFlowMetersEvents, EnteredDpUncertaintyBecomesAnInputAgain) {
    TFlowMeterModuleFixture f;
    TCMFlowMeters* m = f.M();
    // Both forms start as calculated, so the one that turns into an input shows which form the
    // selection reached; the other must not follow.
    m->E_Dp()->SetInputState(isCalculated);
    m->E_Dp_abs()->SetInputState(isCalculated);
    Change(m, m->udpRelOrAbs(), udpAbs);
    EXPECT_EQ(m->E_Dp_abs()->GetInputState(), isUser);
    EXPECT_EQ(m->E_Dp()->GetInputState(), isCalculated);
    Change(m, m->udpRelOrAbs(), udpRel);
    EXPECT_EQ(m->E_Dp()->GetInputState(), isUser);
}

TEST(CMFlowMetersEvents, NothingChangesWhileLoading) {
    TFlowMeterModuleFixture f;
    TCMFlowMeters* m = f.M();
    // An older document: its older classification shown until loaded.
    Change(m, m->FQ10(), false);
    // From here on the events must do nothing. The entries that follow are chosen so that a
    // working handler would disturb them: a pitot tube would turn wtcD into wtcDp and clear both
    // known coefficients, and a known C would discard the 0.6.
    m->SetSCMLoading(true);
    m->FMWhatToCalc()->SetSwitchStatus(wtcD);
    m->CKnown()->SetChecked(true);
    m->AlphaKnown()->SetChecked(true);
    m->E_C()->SetValue(0.6L);
    m->E_C()->SetInputState(isCalculated);
    m->ISO5167Edition()->SetSwitchStatus(te5167_2003);
    Change(m, m->Device(), dePitot);
    Change(m, m->CKnown(), true);
    // Outside loading, this would hide the older selections; they must stay visible here. That is
    // why the older classification was shown by an event before the flag was set.
    Change(m, m->FQ10(), true);
    Change(m, m->Device(), deNozzle);
    EXPECT_EQ(m->FMWhatToCalc()->GetSwitchStatus(), wtcD);
    EXPECT_TRUE(m->CKnown()->GetChecked());
    EXPECT_TRUE(m->AlphaKnown()->GetChecked());
    EXPECT_EQ(m->E_C()->GetInputState(), isCalculated);
    EXPECT_EQ(m->E_C()->GetValue(), 0.6L);
    EXPECT_EQ(m->ISO5167Edition()->GetSwitchStatus(), te5167_2003);
    EXPECT_NE(m->FMDevice()->GetDetailLevel(), dlInvisible);
    m->SetSCMLoading(false);
    // The same event takes effect as soon as the flag is off. This shows that it was the flag, and
    // not the state of the items, that held the changes back.
    Change(m, m->Device(), dePitot);
    EXPECT_EQ(m->FMWhatToCalc()->GetSwitchStatus(), wtcDp);
}
