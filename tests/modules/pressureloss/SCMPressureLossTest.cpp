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

// Kept apart from the names of the test sources compiled with it in one unit.
namespace SCMPressureLossTest {

using MathUtil::IsAvail;

namespace {

using TDoc = TPressureLossDocumentFixture<TSCMPressureLoss>;

bool Holds(TCalcConnector* Connector, const char* Entry, bool Out = false, bool Pump = false) {
    const TConnections* list = Pump  ? Connector->InDataPump()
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
    EXPECT_FALSE(m->Resolution()->GetEnabled());
    EXPECT_FALSE(m->ShowNPSH()->GetChecked());
    EXPECT_FALSE(f.Doc->CalcConnectorNPSH()->GetEnabled());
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
    for (const char* gone :
         {"P12|P1", "PN02|PN0", "StandardConditions2|StandardConditions", "T12|T1", "TN02|TN0"})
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

namespace {

// A document that owns a pressure-loss document as the flow model of a
// pipe and reaches its items through a calc source of its own.
class TOwnerDocument : public TSuperCalcModule {
public:
    TOwnerDocument() {
        auto* main = new TMainCalcModule(this);
        main->setObjectName(QStringLiteral("MainModule"));
        SetMainCalcModule(main);
        fLine = new TSCMPressureLossND(this);
        fLine->setObjectName(QStringLiteral("FLine"));
        fSource = new TCalcSource(this);
        Init();
        fSource->SetLinkedCalcModule(fLine);
        AfterCreate();
    }
    QString FileExtension() const override { return QStringLiteral("FTS"); }
    QString GetModuleId() const override { return QStringLiteral("Owner"); }
    QString ModuleDescription() const override { return QStringLiteral("Eigentuemer"); }
    void AddToHistory() override {}
    void CheckAutoSave() override {}

    TSCMPressureLossND* Line() const { return fLine; }
    TCalcItem* Item(const char* Name) const {
        return fSource->GetCalcModule()->CalcItemByName(QLatin1String(Name));
    }
    void Set(const char* Name, Extended Value) const {
        static_cast<TCalcParameter*>(Item(Name))->SetValue(Value);
    }
    Extended Get(const char* Name) const {
        return static_cast<TCalcParameter*>(Item(Name))->GetValue();
    }

private:
    TSCMPressureLossND* fLine;
    TCalcSource* fSource;
};

struct TOwnerFixture {
    TOwnerFixture() {
        CDSSubstances::Initialize();
        AddTestLiquid();
        Owner = std::make_unique<TOwnerDocument>();
        for (TSuperCalcModule* d : {static_cast<TSuperCalcModule*>(Owner.get()),
                                    static_cast<TSuperCalcModule*>(Owner->Line())}) {
            d->SetNoOptimization(true);
            d->SetCalcMessages(&Container);
        }
        Owner->SetActive(true);
    }
    ~TOwnerFixture() {
        Owner->SetActive(false);
        Owner->Line()->SetCalcMessages(nullptr);
        Owner->SetCalcMessages(nullptr);
        Owner.reset();
        CDSSubstances::Finalize();
    }
    // The line of the engine example, written through the owner's source.
    void Feed() const {
        TModuleUpdateScope update(Owner->Line(), true);
        Owner->Item("FluidName")->SetText(QStringLiteral("Testfluessigkeit"));
        static_cast<TCalcListSwitch*>(Owner->Item("EnterDi"))->SetSwitchStatus(edDi);
        for (const auto& [name, value] :
             {std::pair{"T1", 20.0L}, std::pair{"T2", 20.0L}, std::pair{"P1", 10.0L},
              std::pair{"DiP", 100.0L}, std::pair{"K", 0.05L}, std::pair{"L", 100.0L},
              std::pair{"H", 0.0L}, std::pair{"Zeta", 0.0L}, std::pair{"Qm", 36000.0L}})
            Owner->Set(name, value);
    }
    int Count(int32_t No) const {
        int n = 0;
        for (int32_t i = 0; i < Container.GetMessageCount(); ++i)
            if (Container.GetMessageItem(i)->GetNo() == No) ++n;
        return n;
    }

    TCalcMessageContainer Container;
    std::unique_ptr<TOwnerDocument> Owner;
};

} // namespace

TEST(SCMPressureLoss, AnEmbeddedDocumentIsAFlowModelOfItsOwner) {
    TOwnerFixture f;
    f.Feed();
    EXPECT_NEAR(double(f.Owner->Get("DP")), 0.1599, 5E-5);
    EXPECT_NEAR(double(f.Owner->Get("P2")), 10 - 0.1599, 5E-5);
    // The owner's change ended with the fine pass.
    EXPECT_FALSE(f.Owner->Line()->MCMPressureLoss()->FastCalc()->GetChecked());
    EXPECT_EQ(f.Count(1302) + f.Count(1303), 0);
}

TEST(SCMPressureLoss, WithoutPhaseCheckTheEmbeddedMarchPostsNoPhaseMessages) {
    for (const bool check : {true, false}) {
        TOwnerFixture f;
        f.Owner->Line()->SetPhaseCheck(check);
        EXPECT_EQ(f.Owner->Line()->PhaseCheck(), check);
        f.Feed();
        // The liquid of the database taken for a gas, and kept so.
        TMCMPressureLoss* m = f.Owner->Line()->MCMPressureLoss();
        m->ChangePhase()->SetChecked(false);
        m->Phase()->SetSwitchStatus(phGas);
        EXPECT_EQ(f.Count(1302) + f.Count(1303) > 0, check) << check;
    }
}

TEST(SCMPressureLoss, ACalculationFileKeepsInputsResultsAndSwitchTexts) {
    QTemporaryDir dir;
    const QString name = dir.filePath(QStringLiteral("line.FPR"));
    Extended dp = 0, npsh = 0;
    {
        TDoc f;
        f.SetLine();
        TMCMPressureLoss* m = f.M();
        m->ShowNPSH()->SetChecked(true);
        m->ps()->SetValue(1.01325L);
        m->H()->SetValue(2);
        dp = m->DP()->GetValue();
        npsh = m->NPSH()->GetValue();
        ASSERT_TRUE(IsAvail(dp) && IsAvail(npsh));
        ASSERT_TRUE(f.Doc->SaveToFile(name, true));
    }
    TDoc g;
    ASSERT_TRUE(g.Doc->ReadFromFile(name, true));
    TMCMPressureLoss* m = g.M();
    EXPECT_EQ(m->FluidName()->GetText(), u"Testfluessigkeit");
    EXPECT_EQ(m->L()->GetValue(), 100);
    EXPECT_EQ(m->DiP()->GetValue(), 100);
    EXPECT_EQ(m->Qm()->GetValue(), 36000);
    EXPECT_EQ(m->H()->GetValue(), 2);
    EXPECT_EQ(m->ps()->GetValue(), 1.01325L);
    EXPECT_TRUE(m->ShowNPSH()->GetChecked());
    EXPECT_EQ(m->FluidState()->GetText(), u"Einphasig");
    EXPECT_EQ(m->dp2PhaseMethod()->GetText(), u"Homogen");
    EXPECT_EQ(m->OperatingMode()->GetText(), u"Saugbetrieb");
    EXPECT_TRUE(g.Doc->CalcConnectorNPSH()->GetEnabled());
    EXPECT_NEAR(double(m->DP()->GetValue()), double(dp), 1E-9);
    EXPECT_NEAR(double(m->NPSH()->GetValue()), double(npsh), 1E-9);
    EXPECT_EQ(m->Resolution()->GetValue(), 50);
}

} // namespace SCMPressureLossTest
