// The pressure-loss document: identity and registration, the published
// items, the defaults and wiring of a new document, the NPSH connector,
// embedding as a flow model and the calculation file.
#include "modules/pressureloss/SCMPressureLoss.h"

#include "PressureLossDocumentFixture.h"

#include "base/declarations/MathUtil.h"
#include "base/rtl/ClassRegistry.h"
#include "base/units/CalcTypes.h"
#include "core/framework/CompCalcLinkConnectors.h"
#include "core/framework/CompCalcLinkSources.h"
#include "core/substances/CMSubstances.h"
#include "modulebase/CCMAllFLOW.h"
#include "modulebase/CCMAlphaLin.h"
#include "modulebase/CCMSubstances2nd.h"
#include "modules/pressureloss/CMNPSH.h"
#include "modules/pressureloss/CMPressureLoss.h"
#include "modules/pressureloss/UPressureLossPart.h"

#include <QMetaProperty>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

using MathUtil::IsAvail;

namespace {

using TDoc = TPressureLossDocumentFixture<TSCMPressureLoss>;

bool Holds(TCalcConnector* Connector, const char* Entry, bool Out = false, bool Pump = false) {
    const TConnections* list = Pump ? Connector->InDataPump()
                               : Out ? Connector->OutConnections()
                                     : Connector->InConnections();
    return list->ConnectionList().contains(QLatin1String(Entry), Qt::CaseInsensitive);
}

} // namespace

TEST(SCMPressureLoss, NamesItsModuleAndIsCreatedByClassName) {
    TSCMPressureLoss doc;
    EXPECT_EQ(doc.GetModuleId(), u"PressureLoss");
    EXPECT_EQ(doc.FileExtension(), u"FPR");
    EXPECT_EQ(doc.Fq4FileName(), u"DRUCKVER");
    EXPECT_EQ(doc.HelpFileName(), u"PressureLoss.chm");
    EXPECT_EQ(doc.ModuleDescription(), u"Unter Beruecksichtigung der Rohrlaenge, einzelner "
                                       u"Widerstaende und des Hoehenunterschieds");
    const TClassInfo* info = CalcTypes::CalcSCM(ckPressureLoss);
    ASSERT_NE(info, nullptr);
    std::unique_ptr<QObject> created(info->Create());
    EXPECT_NE(qobject_cast<TSCMPressureLoss*>(created.get()), nullptr);
}

TEST(SCMPressureLoss, PublishesTheMainModulesItemsUnderTheirNames) {
    TDoc f;
    const QMetaObject& meta = TSCMPressureLossND::staticMetaObject;
    EXPECT_EQ(meta.propertyCount() - meta.propertyOffset(), 79);
    for (int i = meta.propertyOffset(); i < meta.propertyCount(); ++i) {
        const char* name = meta.property(i).name();
        QObject* item = f.Doc->property(name).value<QObject*>();
        EXPECT_NE(item, nullptr) << name;
        EXPECT_EQ(item, f.M()->property(name).value<QObject*>()) << name;
        EXPECT_EQ(item, f.M()->CalcItemByName(QLatin1String(name))) << name;
    }
    EXPECT_EQ(f.Doc->GetFluidState(), f.M()->FluidState());
}

TEST(SCMPressureLoss, ANewDocumentStartsWithTheDefaults) {
    TDoc f;
    TMCMPressureLoss* m = f.M();
    EXPECT_EQ(m->Resolution()->GetValue(), 50);
    EXPECT_FALSE(m->UseResolution()->GetChecked());
    EXPECT_FALSE(m->FastCalc()->GetChecked());
    EXPECT_EQ(m->dp2PhaseMethod()->GetSwitchStatus(), dmHomogen);
    EXPECT_EQ(m->dp2PhaseMethod()->GetText(), u"Homogen");
    EXPECT_EQ(m->FluidState()->GetSwitchStatus(), fsSinglePhase);
    EXPECT_EQ(m->FluidState()->GetVisibleIndexes(),
              (TVisibleSwitchIndexes{fsSinglePhase, fsTwoPhaseTwoFluid}));
    EXPECT_EQ(m->Phase2()->GetSwitchStatus(), phGas);
    EXPECT_EQ(m->RhoNRiM2()->GetSwitchStatus(), 2);
    EXPECT_EQ(m->EnterDi()->GetSwitchStatus(), 0);
    EXPECT_TRUE(m->CheckP1()->GetChecked());
    EXPECT_EQ(m->H()->GetLowerBound(), -100000);
    EXPECT_EQ(m->H()->GetUpperBound(), 100000);
    EXPECT_EQ(m->OperatingMode()->GetText(), u"Saugbetrieb");
    EXPECT_FALSE(f.Doc->CCMSubstances2nd()->CMSubstancesX()->ChangePhase()->GetChecked());
    for (const char* name : {"Fluidname", "DiP", "Zeta", "Qm", "DP", "UMax", "L"})
        EXPECT_TRUE(m->CalcItemByName(QLatin1String(name))->GetImportant()) << name;
}

TEST(SCMPressureLoss, ConnectorsCarryTheLineTheMeanTemperatureAndTheMixtureDensity) {
    TDoc f;
    TSCMPressureLoss* d = f.Doc.get();
    TCalcConnector* alpha = d->CCMALphaLin1()->CalcConnectorAlphaLin1();
    EXPECT_TRUE(Holds(alpha, "TM|T1"));
    EXPECT_FALSE(Holds(alpha, "T1|T1"));
    TCalcConnector* flow = d->CCMFlow1()->CalcConnectorFlowX();
    EXPECT_TRUE(Holds(flow, "Rho1Mix|Rho"));
    EXPECT_FALSE(Holds(flow, "Rho1|Rho"));
    TCalcConnector* gas = d->CCMSubstances2nd()->CalcConnectorSubstancesX();
    for (const char* gone : {"P12|P1", "PN02|PN0", "StandardConditions2|StandardConditions",
                             "T12|T1", "TN02|TN0"})
        EXPECT_FALSE(Holds(gas, gone)) << gone;
    for (const char* added : {"PN0|PN0", "StandardConditions|StandardConditions", "TN0|TN0"})
        EXPECT_TRUE(Holds(gas, added)) << added;
    for (const char* pumped : {"T1|T1", "P1|P1", "UseExtFluid|UseExtFluid"})
        EXPECT_TRUE(Holds(gas, pumped, false, true)) << pumped;
    TCalcConnector* line = d->CalcConnectorPressureLoss();
    EXPECT_TRUE(line->GetEnabled());
    EXPECT_TRUE(Holds(line, "Tv1|tv1"));
    EXPECT_TRUE(Holds(line, "Tt|Tt", false, true));
    EXPECT_TRUE(Holds(line, "UMax|Umax", true));
    EXPECT_EQ(line->InConnections()->ConnectionList().size(), 92);
    EXPECT_EQ(line->OutConnections()->ConnectionList().size(), 16);
}

TEST(SCMPressureLoss, TheLineOfTheEngineExampleLosesItsDarcyWeisbachLoss) {
    TDoc f;
    f.SetLine();
    TMCMPressureLoss* m = f.M();
    EXPECT_NEAR(double(m->DP()->GetValue()), 0.1599, 5E-5);
    EXPECT_NEAR(double(m->P2()->GetValue()), 10 - 0.1599, 5E-5);
    EXPECT_FALSE(m->FastCalc()->GetChecked());
}

TEST(SCMPressureLoss, WithoutNPSHTheStepModuleIsDisconnectedAndKeepsItsResults) {
    TDoc f;
    f.SetLine();
    TMCMPressureLoss* m = f.M();
    m->ShowNPSH()->SetChecked(true);
    m->ps()->SetValue(1.01325L);
    m->H()->SetValue(1);
    EXPECT_TRUE(f.Doc->CalcConnectorNPSH()->GetEnabled());
    const Extended npsh = f.Doc->CMNPSH()->NPSH()->GetValue();
    ASSERT_TRUE(IsAvail(npsh));
    EXPECT_EQ(m->NPSH()->GetValue(), npsh);

    m->ShowNPSH()->SetChecked(false);
    EXPECT_FALSE(f.Doc->CalcConnectorNPSH()->GetEnabled());
    m->ps()->SetValue(2);
    EXPECT_EQ(f.Doc->CMNPSH()->NPSH()->GetValue(), npsh);
    for (TCalcItem* item : {static_cast<TCalcItem*>(m->NPSH()), static_cast<TCalcItem*>(m->Hvs()),
                            static_cast<TCalcItem*>(m->Hms()), static_cast<TCalcItem*>(m->ps())})
        EXPECT_FALSE(item->GetUtilized()) << item->Name().toStdString();
}
