// The actuated-valve document: its identity, the state of a new document,
// the pipe entries it offers, the connector between main and database step
// module, the properties that hand out the items, the upgrade of older
// files and a file written and read back.
#include "modules/actuatedvalves/SCMActValve.h"
#include "modules/actuatedvalves/MCMActValve.h"

#include "ActValveDatabaseFixture.h"
#include "base/declarations/BasicDecl.h"
#include "base/declarations/MathUtil.h"
#include "core/framework/CompCalcLinkLookupSwitches.h"
#include "core/framework/CompCalcLinkMultiSwitches.h"
#include "core/framework/CompCalcLinkParamKinds.h"
#include "core/framework/CompCalcLinkSwitches.h"
#include "core/framework/uODCF.h"
#include "core/windows/dmMessages.h"
#include "modulebase/CCMNormPipeThickness.h"
#include "modulebase/CMNormPipeThickness.h"
#include "modules/actuatedvalves/CMActValveDB.h"
#include "modules/actuatedvalves/UDBActValveActuatorInterface.h"
#include "modules/actuatedvalves/UDBActValveEActuatorInterface.h"
#include "modules/actuatedvalves/UDBActValveInterface.h"

#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

using MathUtil::IsNA;

namespace {

struct SCMActValve : ActValveTest::TDatabases {
    SCMActValve() : Document(std::make_unique<TSCMActValve>()) { Activate(*Document); }
    ~SCMActValve() override {
        for (TSCMActValve* d : {Document.get(), Reopened.get()})
            if (d) {
                d->SetActive(false);
                d->SetCalcMessages(nullptr);
            }
    }
    void Activate(TSCMActValve& D) {
        D.SetNoOptimization(true);
        D.SetCalcMessages(&Container);
        D.SetActive(true);
    }

    TCalcMessageContainer Container;
    std::unique_ptr<TSCMActValve> Document;
    std::unique_ptr<TSCMActValve> Reopened;
    TMCMActValve* m = Document->MCMActValve();
};

TEST_F(SCMActValve, IdentityAndANewDocument) {
    EXPECT_EQ(Document->GetModuleId(), QStringLiteral("ActuatedValve"));
    EXPECT_EQ(Document->FileExtension(), QStringLiteral("FAV"));
    EXPECT_EQ(Document->HelpFileName(), QStringLiteral("ActuatedValve.chm"));
    EXPECT_EQ(Document->ModuleDescription(), QStringLiteral("Auswahl AV nach RP"));
    EXPECT_EQ(double(m->Theta()->GetValue()), 5);
    EXPECT_EQ(double(m->Theta()->GetLowerBound()), 1);
    EXPECT_EQ(double(m->Theta()->GetUpperBound()), 40);
    EXPECT_TRUE(IsNA(m->ThetaEnd()->GetValue()));
    EXPECT_EQ(double(m->ThetaEnd()->GetLowerBound()), 50);
    EXPECT_EQ(double(m->ThetaEnd()->GetUpperBound()), 89);
    EXPECT_EQ(double(m->SSF()->GetLowerBound()), 1);
    EXPECT_EQ(double(m->SSF()->GetUpperBound()), 10);
    EXPECT_EQ(m->DesActing()->GetSwitchStatus(), actSpring);
    EXPECT_EQ(m->DesDriveMedium()->GetSwitchStatus(), drPneumatic);
    EXPECT_EQ(m->DesDutyClass()->GetSwitchStatus(), dcOnOff);
    for (TCalcItem* item : std::initializer_list<TCalcItem*>{
             m->VManufacturer(), m->VSeries(), m->VSize(), m->SeatMaterial(), m->AModel(),
             m->EAModelName(), m->EAModel(), m->VType()})
        EXPECT_TRUE(item->GetText().isEmpty()) << item->Name().toStdString();
    const TCalcListSwitch* entry =
        Document->CCMNormPipeThickness()->CMNormPipeThickness1()->EnterDi();
    ASSERT_EQ(entry->GetValueCount(), 2);
    EXPECT_EQ(entry->GetValueOfIndex(0), QStringLiteral("Rohrklasse, DN und PN"));
    EXPECT_EQ(entry->GetValueOfIndex(1), QStringLiteral("Da und s"));
}

TEST_F(SCMActValve, TheConnectorCarriesTheValveTorquesThroughTheCorrection) {
    m->SSF()->SetValue(1.25L);
    m->BTOnet()->SetValue(100);
    // Net torque to the step module, gross torque back, safety factor here.
    EXPECT_EQ(double(Document->CMActValveDB()->BTOnet()->GetValue()), 100);
    EXPECT_EQ(double(m->BTO()->GetValue()), 100);
    EXPECT_EQ(double(m->CF_BTO()->GetValue()), 1);
    EXPECT_EQ(double(m->BTOssf()->GetValue()), 125);
    // Fail close: the air opens against the break torque.
    m->FailSafe()->SetSwitchStatus(fsFC);
    EXPECT_EQ(double(m->ATSReq()->GetValue()), 125);
    // Without a stem material the stem torque follows the break torque.
    EXPECT_EQ(double(m->MAST()->GetValue()), 400);
}

TEST_F(SCMActValve, PropertiesHandOutTheMainModulesItems) {
    const QObject* doc = Document.get();
    EXPECT_EQ(doc->property("MKMast").value<QObject*>(), m->MKMAST());
    EXPECT_EQ(doc->property("SeatMaterial").value<QObject*>(), m->SeatMaterial());
    EXPECT_FALSE(doc->property("MKMAST").isValid());
    TInputParameter* replacement = m->Voltage();
    Document->SetMKMast(replacement);
    EXPECT_EQ(m->MKMAST(), replacement);
}

TEST_F(SCMActValve, TheElectricActuatorsDisplayName) {
    // As a located model leaves them; no look-up clears them meanwhile.
    Document->CMActValveDB()->SetActive(false);
    m->EAModel()->SetText(QStringLiteral("Q-60"));
    m->EAMinVolt()->SetValue(220);
    m->EAMaxVolt()->SetValue(240);
    m->MinOpT50()->SetValue(20);
    m->MaxOpT50()->SetValue(30);
    m->DesCurrentType()->SetSwitchStatus(ctAC1);
    EXPECT_EQ(Document->BuildEAModelName(), QStringLiteral("Q-60, AC, 220-240V, t:20-30s"));
    m->DesCurrentType()->SetSwitchStatus(-1);
    EXPECT_EQ(Document->BuildEAModelName(), QStringLiteral("Q-60, 220-240V, t:20-30s"));
}

TEST_F(SCMActValve, OlderFilesKeepATypedStemTorque) {
    const struct {
        const char* Build;
        bool Overruled;
    } cases[] = {{"11.1.0.0", true}, {"11.2.0.0", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Build);
        TSCMActValve d;
        TMCMActValve* dm = d.MCMActValve();
        dm->MAST()->SetValue(300);
        dm->MAST()->SetIsApproximated(true);
        d.SetFLUVONBuild(QString::fromLatin1(c.Build));
        d.Loaded();
        EXPECT_EQ(dm->MAST()->GetOverruled(), c.Overruled);
        EXPECT_EQ(dm->MAST()->GetIsApproximated(), !c.Overruled);
        EXPECT_EQ(double(dm->MAST()->GetValue()), 300);
    }
}

TEST_F(SCMActValve, OlderFilesGetTheStemMaterialsAndKeepTheirCorrection) {
    using ActValveTest::AddRow;
    TDataModuleActValve& v = Valves();
    AddRow(v.FAVVManufacturer, {{"ManufacturerID", 1}, {"ManufacturerName", "Maker"}});
    AddRow(v.FAVVSeries,
           {{"SeriesID", 10}, {"SeriesName", "Ball"}, {"ManufacturerID", 1}, {"StandardID", 1}});
    AddRow(v.FAVDNTable, {{"NominalDiameterId", 5}, {"DNName", "DN 50"}});
    AddRow(v.FAVPNTable, {{"PressureClassID", 7}, {"PNName", "PN 16"}});
    AddRow(v.FAVValve, {{"VID", 100},
                        {"VMID", 1},
                        {"VSID", 10},
                        {"DNID", 5},
                        {"DNValue", 50.0},
                        {"PNID", 7},
                        {"PNValue", 16.0},
                        {"SeatMaterial", "PTFE"},
                        {"AddDescription", ""}});
    AddRow(v.FAVVStemMat, {{"ID", 1}, {"VID", 100}, {"StemMaterial", "1.4021"}, {"MAST", 250.0}});
    TSCMActValve d;
    Activate(d);
    TMCMActValve* dm = d.MCMActValve();
    dm->VManufacturer()->SetText(QStringLiteral("Maker"));
    dm->VSeries()->SetText(QStringLiteral("Ball"));
    dm->VSize()->SetText(QStringLiteral("DN 50"));
    tActValveDescription* r = dm->SeatMaterial()->GetActValveDescription();
    ASSERT_TRUE(r->GetValveFound());
    ASSERT_EQ(dm->SeatMaterial()->GetInputState(), isDataBase);
    // As an old file brings it: no stem materials, correction settings of its own.
    r->ClearStemList();
    dm->SSF()->GetODCFDescription()->FluidItem(tomSlurries)->SetFactor(2.5L);
    d.SetFLUVONBuild(QStringLiteral("11.0.1.0"));
    d.Loaded();
    ASSERT_EQ(r->StemList().size(), 1u);
    EXPECT_EQ(r->StemList().front().Material, QStringLiteral("1.4021"));
    EXPECT_EQ(double(dm->SSF()->GetODCFDescription()->FluidItem(tomSlurries)->Factor()), 2.5);
    d.SetActive(false);
    d.SetCalcMessages(nullptr);
}

TEST_F(SCMActValve, AFileWrittenAndReadBackGivesTheSameDocument) {
    m->Vdp()->SetValue(16);
    m->FailSafe()->SetSwitchStatus(fsFO);
    m->t1Max()->SetValue(180);
    m->Remarks()->SetText(QStringLiteral("Kühlwasser, Strang 2"));
    m->SeatMaterial()->GetActValveDescription()->SetSeries(QStringLiteral("Ball"));
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString file = dir.filePath(QStringLiteral("valve.FAV"));
    ASSERT_TRUE(Document->SaveToFile(file, true));
    Reopened = std::make_unique<TSCMActValve>();
    ASSERT_TRUE(Reopened->ReadFromFile(file, true));
    TMCMActValve* r = Reopened->MCMActValve();
    EXPECT_EQ(double(r->Vdp()->GetValue()), 16);
    EXPECT_EQ(r->FailSafe()->GetSwitchStatus(), fsFO);
    EXPECT_EQ(r->FailSafe()->GetText(), m->FailSafe()->GetText());
    EXPECT_EQ(double(r->t1Max()->GetValue()), 180);
    EXPECT_EQ(r->Remarks()->GetText(), QStringLiteral("Kühlwasser, Strang 2"));
    EXPECT_EQ(r->SeatMaterial()->GetActValveDescription()->GetSeries(), QStringLiteral("Ball"));
    EXPECT_EQ(double(r->Theta()->GetValue()), 5);
}

} // namespace
