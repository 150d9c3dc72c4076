// The heat-exchanger document and its main module: identity and
// registration, the defaults and connectors of a new document, the mean
// temperatures, the flow and mode switches, bounds and liquids only, and
// what the main module resets and hides at each calculation.
#include "modules/heatexchanger/SCMHeatExchanger.h"

#include "base/declarations/BasicDecl.h"
#include "base/declarations/MathUtil.h"
#include "base/rtl/ClassRegistry.h"
#include "base/units/CalcTypes.h"
#include "core/framework/CompCalcLinkConnectors.h"
#include "core/framework/CompCalcLinkMessages.h"
#include "core/framework/CompCalcLinkParamKinds.h"
#include "core/framework/CompCalcLinkSwitches.h"
#include "core/substances/CCMSubstances.h"
#include "modulebase/CMMeanValue.h"
#include "modules/heatexchanger/CMHeatExchanger.h"

#include <QMetaProperty>

#include <gtest/gtest.h>

#include <memory>

using MathUtil::IsAvail;

namespace {

struct TDoc {
    TDoc() : Doc(std::make_unique<TSCMHeatExchanger>()) {
        Doc->SetCalcMessages(&Container);
        Doc->SetActive(true);
    }
    ~TDoc() {
        Doc->SetActive(false);
        Doc->SetCalcMessages(nullptr);
    }
    TMCMHeatExchanger* M() const { return Doc->MCMHeatExchanger(); }
    TCMHeatExchanger* S() const { return Doc->CMHeatExchanger(); }
    int Count(const TCalcItem* Item) const {
        int n = 0;
        for (int32_t i = 0; i < Container.GetMessageCount(); ++i)
            if (Container.GetMessageItem(i)->GetCalcItem() == Item) ++n;
        return n;
    }

    TCalcMessageContainer Container;
    std::unique_ptr<TSCMHeatExchanger> Doc;
};

TEST(SCMHeatExchanger, NamesItsModuleAndIsCreatedByClassName) {
    TSCMHeatExchanger doc;
    EXPECT_EQ(doc.GetModuleId(), u"HeatExchanger");
    EXPECT_EQ(doc.FileExtension(), u"FHE");
    EXPECT_EQ(doc.Fq4FileName(), u"WARMTSCH");
    EXPECT_EQ(doc.HelpFileName(), u"HeatExchanger.chm");
    EXPECT_EQ(doc.ModuleDescription(),
              u"Auslegung und Nachrechnung von Fluessig-Fluessig-Rohrbuendelwaermetauschern");
    const TClassInfo* info = CalcTypes::CalcSCM(ckHeatExchanger);
    ASSERT_NE(info, nullptr);
    std::unique_ptr<QObject> created(info->Create());
    EXPECT_NE(qobject_cast<TSCMHeatExchanger*>(created.get()), nullptr);
}

TEST(SCMHeatExchanger, PublishesTheMainModulesItems) {
    TDoc f;
    const char* names[] = {
        "HECalculationKind", "HEType", "HEFlowInputD", "HEFlowInputR", "HEDivision", "HEUNRRe",
        "Deposits", "Pr1", "T21", "TM1", "Qv1", "Qm1", "U1", "Re1", "Pr2", "T22", "TM2", "Qv2",
        "Qm2", "U2", "Re2", "LambdaP", "EtaP", "PrP", "DaP", "TP", "NG", "SB", "SQ", "SL", "RFi",
        "RFa", "L", "D", "K", "NR", "Q", "Dtm", "Aa", "AaReq", "AaExist", "X", "F"};
    EXPECT_EQ(std::size(names), 43u);
    for (const char* name : names) {
        const QVariant doc = f.Doc->property(name);
        const QVariant main = f.M()->property(name);
        ASSERT_TRUE(doc.isValid()) << name;
        EXPECT_EQ(doc.value<QObject*>(), main.value<QObject*>()) << name;
        EXPECT_NE(main.value<QObject*>(), nullptr) << name;
    }
    EXPECT_EQ(f.Doc->GetHECalculationKind(), f.M()->HECalculationKind());
    EXPECT_EQ(f.Doc->GetHEFlowInputD(), f.M()->HEFlowInputD());
    EXPECT_EQ(f.Doc->GetHEFlowInputR(), f.M()->HEFlowInputR());
}

TEST(SCMHeatExchanger, ANewDocumentIsACounterCurrentDesign) {
    TDoc f;
    TMCMHeatExchanger* m = f.M();
    EXPECT_EQ(m->HECalculationKind()->GetSwitchStatus(), ckDesign);
    EXPECT_EQ(m->HEType()->GetSwitchStatus(), hetCounter);
    EXPECT_EQ(m->HEFlowInputD()->GetText(), u"qm (Rohr)");
    EXPECT_EQ(m->HEFlowInputR()->GetText(), u"qm (Rohr)");
    EXPECT_EQ(m->HEDivision()->GetText(), u"Versetzt");
    EXPECT_EQ(m->HEUNRRe()->GetText(), u"uP");
    EXPECT_FALSE(m->Deposits()->GetChecked());
    TSCMHeatExchanger& d = *f.Doc;
    for (TCalcConnector* on : {d.CalcConnectorHeatExchanger(), d.CalcConnectorMeanValue1(),
                               d.CalcConnectorMeanValue2(), d.CalcConnectorDesign(),
                               d.CalcConnectorU(), d.CalcConnectorQmP()})
        EXPECT_TRUE(on->GetEnabled()) << on->objectName().toStdString();
    for (TCalcConnector* off : {d.CalcConnectorRecalculation(), d.CalcConnectorQvP(),
                                d.CalcConnectorQmJ(), d.CalcConnectorQvJ(),
                                d.CalcConnectornR(), d.CalcConnectorRe()})
        EXPECT_FALSE(off->GetEnabled()) << off->objectName().toStdString();
    EXPECT_EQ(d.CMMeanValue1()->M()->GetCalcQuantity(), qTemperature);
}

TEST(SCMHeatExchanger, BothMediaAreEvaluatedAtTheirMeanTemperatures) {
    TDoc f;
    const QStringList in1 =
        f.Doc->CCMSubstances1()->CalcConnectorSubstancesX()->InConnections()->ConnectionList();
    EXPECT_TRUE(in1.contains(QStringLiteral("TM1|T1")));
    EXPECT_FALSE(in1.contains(QStringLiteral("T1|T1"), Qt::CaseInsensitive));
    const QStringList in2 =
        f.Doc->CCMSubstances2()->CalcConnectorSubstancesX()->InConnections()->ConnectionList();
    EXPECT_TRUE(in2.contains(QStringLiteral("TM2|T1")));
    EXPECT_FALSE(in2.contains(QStringLiteral("T12|T1"), Qt::CaseInsensitive));

    TMCMHeatExchanger* m = f.M();
    m->T1()->SetValue(80);
    m->T21()->SetValue(60);
    m->T12()->SetValue(20);
    m->T22()->SetValue(40);
    EXPECT_NEAR(double(m->TM1()->GetValue()), 70, 1e-9);
    EXPECT_NEAR(double(m->TM2()->GetValue()), 30, 1e-9);
    m->T21()->SetValue(40);
    EXPECT_NEAR(double(m->TM1()->GetValue()), 60, 1e-9);
    // The temperatures reach the step module.
    EXPECT_NEAR(double(f.S()->T21()->GetValue()), 40, 1e-9);
    EXPECT_NEAR(double(f.S()->T11()->GetValue()), 80, 1e-9);
}

TEST(SCMHeatExchanger, TheShellSideVolumeFlowEnabledAloneInRating) {
    TDoc f;
    TSCMHeatExchanger& d = *f.Doc;
    f.M()->HECalculationKind()->SetSwitchStatus(ckRecalculation);
    f.M()->HEFlowInputR()->SetSwitchStatus(hefiQvJacket);
    EXPECT_TRUE(d.CalcConnectorQvJ()->GetEnabled());
    for (TCalcConnector* off : {d.CalcConnectorQmP(), d.CalcConnectorQvP(), d.CalcConnectorQmJ()})
        EXPECT_FALSE(off->GetEnabled()) << off->objectName().toStdString();
    // Back in design the design switch's entered flow counts again.
    f.M()->HECalculationKind()->SetSwitchStatus(ckDesign);
    EXPECT_TRUE(d.CalcConnectorQmP()->GetEnabled());
    EXPECT_FALSE(d.CalcConnectorQvJ()->GetEnabled());
    f.M()->HEFlowInputD()->SetSwitchStatus(hefiQvPipe);
    EXPECT_TRUE(d.CalcConnectorQvP()->GetEnabled());
    EXPECT_FALSE(d.CalcConnectorQmP()->GetEnabled());
}

TEST(SCMHeatExchanger, ModeConnectorsFollowTheKindAndTheTubeSideInput) {
    TDoc f;
    TSCMHeatExchanger& d = *f.Doc;
    TMCMHeatExchanger* m = f.M();
    m->HEUNRRe()->SetSwitchStatus(heurNR);
    EXPECT_TRUE(d.CalcConnectornR()->GetEnabled());
    EXPECT_FALSE(d.CalcConnectorU()->GetEnabled());

    m->HECalculationKind()->SetSwitchStatus(ckRecalculation);
    EXPECT_TRUE(d.CalcConnectorRecalculation()->GetEnabled());
    for (TCalcConnector* off : {d.CalcConnectorDesign(), d.CalcConnectorU(),
                                d.CalcConnectornR(), d.CalcConnectorRe()})
        EXPECT_FALSE(off->GetEnabled()) << off->objectName().toStdString();
    // In rating the tube-side input switches nothing on.
    m->HEUNRRe()->SetSwitchStatus(heurRe);
    for (TCalcConnector* off : {d.CalcConnectorU(), d.CalcConnectornR(), d.CalcConnectorRe()})
        EXPECT_FALSE(off->GetEnabled()) << off->objectName().toStdString();

    m->HECalculationKind()->SetSwitchStatus(ckDesign);
    EXPECT_FALSE(d.CalcConnectorRecalculation()->GetEnabled());
    EXPECT_TRUE(d.CalcConnectorDesign()->GetEnabled());
    EXPECT_TRUE(d.CalcConnectorRe()->GetEnabled());
    // Any other item leaves them as they are.
    m->HEType()->SetSwitchStatus(hetCross);
    EXPECT_TRUE(d.CalcConnectorRe()->GetEnabled());
    EXPECT_TRUE(d.CalcConnectorDesign()->GetEnabled());
}

TEST(SCMHeatExchanger, AHeatConductivityAboveTenIsOutOfBounds) {
    TDoc f;
    TMCMHeatExchanger* m = f.M();
    m->Lambda1()->SetValue(5);
    EXPECT_TRUE(IsAvail(m->Lambda1()->GetCalcValue()));
    m->Lambda1()->SetValue(12);
    EXPECT_FALSE(IsAvail(m->Lambda1()->GetCalcValue()));
    m->HECalculationKind()->SetSwitchStatus(ckRecalculation);
    EXPECT_FALSE(IsAvail(f.S()->LambdaM1()->GetCalcValue()));
    EXPECT_FALSE(IsAvail(m->K()->GetValue()));
}

TEST(SCMHeatExchanger, BothMediaArePlainLiquids) {
    TDoc f;
    for (TFluidDataMultiSwitch* fluid : {f.M()->FluidName(), f.M()->FluidName2()}) {
        const teForbiddenSubstanceTypes types = fluid->GetForbiddenSubstanceTypes();
        for (teSubstanceType t :
             {stPulpe, stGasMixStd, stLiqMixStd, stGasMixNist, stLiqMixNist, stAir})
            EXPECT_TRUE(types.Contains(t)) << int(t);
        EXPECT_FALSE(types.Contains(stSolution));
    }
}

TEST(MCMHeatExchanger, TheKindDecidesWhichMediumPropertiesAreUsed) {
    TDoc f;
    TMCMHeatExchanger* m = f.M();
    const TCalcItem* rating[] = {m->Eta12(), m->Ny12(), m->ViscosityType2(), m->Lambda1(),
                                 m->Lambda2()};
    m->Calculate();
    for (const TCalcItem* item : rating) EXPECT_FALSE(item->GetUtilized());
    m->HECalculationKind()->SetSwitchStatus(ckRecalculation);
    m->Calculate();
    for (const TCalcItem* item : rating) EXPECT_TRUE(item->GetUtilized());
}

TEST(MCMHeatExchanger, LiquidsKeepTheirPhaseAndBoilingPressuresStaySilent) {
    TDoc f;
    TMCMHeatExchanger* m = f.M();
    m->ChangePhase2()->SetChecked(true);
    m->Phase2()->SetSwitchStatus(1);
    m->Calculate();
    EXPECT_FALSE(m->ChangePhase2()->GetChecked());
    EXPECT_EQ(m->Phase2()->GetSwitchStatus(), 0);

    TCalcItem* pv[] = {m->Pv1(), m->Pv12()};
    f.S()->CreateMessage(2001, pv, 0);
    EXPECT_GT(f.Count(m->Pv1()), 0);
    m->Calculate();
    EXPECT_EQ(f.Count(m->Pv1()), 0);
    EXPECT_EQ(f.Count(m->Pv12()), 0);
}

TEST(MCMHeatExchanger, AnInactiveModuleCalculatesNothing) {
    TDoc f;
    TMCMHeatExchanger* m = f.M();
    m->SetActive(false);
    m->ChangePhase()->SetChecked(true);
    m->Calculate();
    EXPECT_TRUE(m->ChangePhase()->GetChecked());
}

} // namespace
