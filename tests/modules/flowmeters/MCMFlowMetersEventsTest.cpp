// The reactions of the flow-element main module to changed items.
#include "modules/flowmeters/MCMFlowMeters.h"

#include "modules/flowmeters/uFlowMeters.h"

#include "tests/modules/flowmeters/FlowElementTestDocument.h"

#include <gtest/gtest.h>

TEST(MCMFlowMetersEvents, BoreNamesFollowTheDevice) {
    struct TCase {
        TEDevice Device;
        TEOrifice Orifice;
        const char16_t* Bore;
        const char16_t* Minimum;
    };
    for (const TCase& c : {TCase{deWedge, orCentric, u"h.", u"h,min"},
                           TCase{deOrifice, orSegmental, u"h.", u"h,min"},
                           TCase{deCone, orCentric, u"dc", u"d,min"},
                           TCase{deNozzle, orCentric, u"d", u"d,min"}}) {
        TFlowElementFixture f;
        TMCMFlowMeters* m = f.M();
        m->FMWhatToCalc()->SetSwitchStatus(wtcD);
        m->Orifice()->SetSwitchStatus(c.Orifice);
        // Through another device, so that the last change is one of Device.
        m->Device()->SetSwitchStatus(c.Device == deNozzle ? deCone : deNozzle);
        m->Device()->SetSwitchStatus(c.Device);
        const QString bore = QString::fromUtf16(c.Bore);
        EXPECT_EQ(m->D()->GetShortCaption(), bore);
        EXPECT_EQ(m->dMin()->GetShortCaption(), QString::fromUtf16(c.Minimum));
        EXPECT_EQ(m->FMWhatToCalc()->GetTranslatedValueList()->Strings(0), bore);
        EXPECT_EQ(m->FMWhatToCalc()->GetText(), bore);
    }
}

TEST(MCMFlowMetersEvents, IntegralOrificeTakesItsPipeFromTheSizeTable) {
    TFlowElementFixture f;
    TMCMFlowMeters* m = f.M();
    m->EnterDi()->SetSwitchStatus(edDnAndPn);
    Enter(m->DiP(), 52);
    m->IOManufacturer()->SetSwitchStatus(iomRosemount);
    m->RosemountSeries()->SetSwitchStatus(ro405C);
    m->Device()->SetSwitchStatus(deIntegrated);
    EXPECT_EQ(m->AnsiPipeSize()->GetSwitchStatus(), aps2);
    EXPECT_EQ(m->PipeSchedule()->GetSwitchStatus(), psc40);
    EXPECT_EQ(m->EnterDi()->GetSwitchStatus(), edDi);
    EXPECT_EQ(m->SectionalAreaP()->GetSwitchStatus(), fmsaCircle);
    const Extended table =
        TFlowMeters::CalculateDiWithPipeSizeAndSchedule(aps2, psc40, iomRosemount, foxIFOA);
    EXPECT_NE(double(table), 52.0);
    EXPECT_EQ(m->DiP()->GetValue(), table);
    // The pipe follows the size, so it is not entered.
    EXPECT_FALSE(m->EnterDi()->GetUtilized());
    // Neither the pipe's roughness nor its condition count for an integral device.
    EXPECT_FALSE(m->K()->GetUtilized());
    EXPECT_FALSE(m->Condition()->GetUtilized());
}

TEST(MCMFlowMetersEvents, RectangularDuctUsesItsSides) {
    TFlowElementFixture f;
    TMCMFlowMeters* m = f.M();
    m->SectionalAreaP()->SetSwitchStatus(fmsaRectangle);
    EXPECT_TRUE(m->AP()->GetUtilized());
    EXPECT_TRUE(m->BP()->GetUtilized());
    EXPECT_FALSE(m->EnterDi()->GetUtilized());
    m->SectionalAreaP()->SetSwitchStatus(fmsaCircle);
    EXPECT_FALSE(m->AP()->GetUtilized());
    EXPECT_TRUE(m->EnterDi()->GetUtilized());
}

TEST(MCMFlowMetersEvents, OneOpeningConnectorOfARectangularVenturiTube) {
    TFlowElementFixture f;
    TMCMFlowMeters* m = f.M();
    TFlowElementTestDocument* d = f.Document.get();
    m->Venturi()->SetSwitchStatus(veRect);
    m->Device()->SetSwitchStatus(deVenturi);
    struct TCase {
        TEFMWhatToCalc Sought;
        bool Sides;
    };
    // A sought bore gives the sides of the opening; given sides give the bore.
    for (const TCase& c : {TCase{wtcDp, false}, TCase{wtcD, true}, TCase{wtcQm, false}}) {
        m->FMWhatToCalc()->SetSwitchStatus(c.Sought);
        EXPECT_EQ(d->CalcConnectorRectangularFMCalcAB()->GetEnabled(), c.Sides) << c.Sought;
        EXPECT_EQ(d->CalcConnectorRectangularFMCalcD()->GetEnabled(), !c.Sides) << c.Sought;
    }
    m->Device()->SetSwitchStatus(deOrifice);
    EXPECT_FALSE(d->CalcConnectorRectangularFMCalcAB()->GetEnabled());
    EXPECT_FALSE(d->CalcConnectorRectangularFMCalcD()->GetEnabled());
}

TEST(MCMFlowMetersEvents, DocumentHearsOfSwitchesAndTheValueTable) {
    TFlowElementFixture f;
    TMCMFlowMeters* m = f.M();
    TFlowElementTestDocument* d = f.Document.get();
    m->CKnown()->SetChecked(true);
    m->AlphaKnown()->SetChecked(true);
    EXPECT_TRUE(d->CKnownChecked);
    EXPECT_TRUE(d->AlphaKnownChecked);
    m->CalcCAndEWith()->SetSwitchStatus(1);
    EXPECT_TRUE(d->ValueTableNote.contains(QStringLiteral("2/3 qm")));
    m->CalcCAndEWith()->SetSwitchStatus(0);
    EXPECT_TRUE(d->ValueTableNote.isEmpty());
    m->QmOrQvMoist()->SetSwitchStatus(2);
    EXPECT_EQ(d->SelectedQ, m->QnF());
    m->QmOrQvMoist()->SetSwitchStatus(1);
    EXPECT_EQ(d->SelectedQ, m->QnTr());
}

TEST(MCMFlowMetersEvents, CriticalNozzleUsesTheCriticalState) {
    TFlowElementFixture f;
    TMCMFlowMeters* m = f.M();
    m->Device()->SetSwitchStatus(deVenturi);
    m->Venturi()->SetSwitchStatus(veCrit);
    EXPECT_TRUE(m->pStar()->GetUtilized());
    EXPECT_TRUE(m->tStar()->GetUtilized());
    m->Venturi()->SetSwitchStatus(veTube);
    EXPECT_FALSE(m->pStar()->GetUtilized());
    EXPECT_FALSE(m->rhoStar()->GetUtilized());
}
