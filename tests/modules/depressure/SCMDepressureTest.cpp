// The depressurisation document: a new calculation, the chain of pipe 1,
// valve and pipe 2 through its connectors, the repairs of older files, the
// identity and the published names.
#include "DepressureFixture.h"

#include "base/rtl/ClassRegistry.h"

#include <QMetaProperty>

#include <gtest/gtest.h>

#include <memory>

using MathUtil::IsAvail;

TEST(SCMDepressure, NewDocumentIsAGasEstimateWithPipesByInnerDiameter) {
    TDepressureFixture f;
    TCustomMCMDepressure* m = f.M();
    EXPECT_EQ(m->Phase()->GetSwitchStatus(), phGas);
    EXPECT_EQ(m->CalcType()->GetSwitchStatus(), ctEstimation);
    EXPECT_EQ(m->WhatToCalculate()->GetSwitchStatus(), 3);
    EXPECT_EQ(m->WhatToCalculate()->GetText(), QStringLiteral("p2"));
    EXPECT_EQ(m->dpe()->GetValue(), 0.1L);
    EXPECT_EQ(m->ki()->GetValue(), 0.25L);
    EXPECT_EQ(m->Resolution()->GetValue(), 50);
    EXPECT_EQ(m->Resolution1()->GetValue(), 5);
    EXPECT_EQ(m->Resolution2()->GetValue(), 5);
    for (TCalcSwitch* on : {m->FastCalc(), m->UseResolution1(), m->UseResolution2(), m->NonGUI()})
        EXPECT_TRUE(on->GetChecked()) << on->Name().toStdString();
    for (TCalcSwitch* off : {m->PressureGovernor(), m->pump(), m->atmosphere(), m->ChangePhase(),
                             m->FilterValveDatabase()})
        EXPECT_FALSE(off->GetChecked()) << off->Name().toStdString();
    EXPECT_EQ(m->Qm()->GetValue(), 1);
    EXPECT_EQ(m->dH1()->GetValue(), 0);
    EXPECT_EQ(m->dH2()->GetValue(), 0);
    for (TCalcListSwitch* entry :
         {m->EnterDi(), m->EnterDi1(), f.Pipe1()->EnterDi(), f.Pipe2()->EnterDi()})
        EXPECT_EQ(entry->GetSwitchStatus(), edDi);
    EXPECT_EQ(f.Pipe1()->NormInput()->GetSwitchStatus(), 2);
    EXPECT_EQ(f.Pipe2()->NormInput()->GetSwitchStatus(), 2);
    EXPECT_TRUE(f.Doc->SCMPressureLoss1()->PhaseCheck());
    EXPECT_FALSE(f.Doc->SCMPressureLoss2()->PhaseCheck());
    EXPECT_FALSE(m->p1Gov()->GetEnabled());
    // Bounds: the document asks for 20 steps at least.
    m->Resolution()->SetValue(20);
    EXPECT_TRUE(m->Resolution()->GetInBounds());
    m->Resolution()->SetValue(19);
    EXPECT_FALSE(m->Resolution()->GetInBounds());
    m->dpe()->SetValue(0.0005L);
    EXPECT_FALSE(m->dpe()->GetInBounds());
    // Point X never comes into use.
    f.Doc->SetOpXEnabled(true);
    f.Doc->SetActive(false);
    f.Doc->SetActive(true);
    EXPECT_FALSE(f.Doc->OpXEnabled());
}

TEST(SCMDepressure, PipesCarryTheFlowFromVessel1ThroughTheValveToVessel2) {
    TDepressureFixture f;
    f.SetTwoVessels(1000);
    TCustomMCMDepressure* m = f.M();
    TMCMPressureLoss* pipe1 = f.Pipe1();
    TMCMPressureLoss* pipe2 = f.Pipe2();
    for (int governed = 0; governed < 2; ++governed) {
        SCOPED_TRACE(governed);
        m->PressureGovernor()->SetChecked(governed == 1);
        m->p1Gov()->SetValue(8);
        const Extended start = m->p1V1max()->GetValue();
        EXPECT_EQ(start, governed ? 8 : 10);
        EXPECT_EQ(pipe1->P1()->GetValue(), start);
        EXPECT_EQ(pipe1->T1()->GetValue(), 20);
        EXPECT_EQ(pipe1->Qm()->GetValue(), 1000);
        EXPECT_EQ(pipe1->L()->GetValue(), 10);
        ASSERT_TRUE(IsAvail(m->DP1()->GetValue())) << f.Numbers().toStdString();
        EXPECT_GT(m->DP1()->GetValue(), 0);
        EXPECT_NEAR(double(m->P1()->GetValue()), double(start - m->DP1()->GetValue()), 1E-9);
        const Extended p2 = m->p2()->GetValue();
        ASSERT_TRUE(IsAvail(p2));
        EXPECT_LT(p2, m->P1()->GetValue());
        EXPECT_EQ(pipe2->P1()->GetValue(), p2);
        EXPECT_EQ(pipe2->T1()->GetValue(), 20);
        EXPECT_NEAR(double(m->p2V2Calc()->GetValue()), double(p2 - m->DP2()->GetValue()), 1E-9);
        // Properties at the vessels come back from the pipes: an ideal gas
        // of 28.96 kg/kmol at 20 °C is ρ = p·M/(R·T) within its real-gas factor.
        EXPECT_EQ(m->rho1V1()->GetValue(), pipe1->Rho1()->GetValue());
        EXPECT_NEAR(double(m->rho1V1()->GetValue()),
                    double(start) * 1E5 * 28.96 / (8314.46 * 293.15), 0.02 * double(start));
        EXPECT_EQ(m->rho1V2()->GetValue(), pipe2->Rho1()->GetValue());
        EXPECT_NEAR(double(m->rho1V2()->GetValue()), double(p2) * 1E5 * 28.96 / (8314.46 * 293.15),
                    0.02 * double(p2));
        EXPECT_EQ(m->Eta1V1()->GetValue(), pipe1->Eta1()->GetValue());
        EXPECT_EQ(m->Eta1V2()->GetValue(), pipe2->Eta1()->GetValue());
        EXPECT_EQ(m->Kappa1V2()->GetValue(), 1.4L);
        EXPECT_EQ(m->NyM1()->GetValue(), pipe1->NyM()->GetValue());
    }
    // The step module sees the vessels.
    EXPECT_EQ(f.S()->p1V1()->GetValue(), 10);
    EXPECT_EQ(f.S()->p2V2()->GetValue(), 1);
    EXPECT_EQ(f.S()->Vol1()->GetValue(), 1);
}

TEST(SCMDepressure, OlderFilesGetTheKvLimitAndThePipeSections) {
    const struct {
        const char* Build;
        bool Limit, Sections;
    } cases[] = {{"6.5.0.0", true, true},
                 {"7.5.0.0", true, false},
                 {"8.0.3.0", false, false},
                 {"9.1.0.0", false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Build);
        TDepressureFixture f;
        TCustomMCMDepressure* m = f.M();
        m->kvs()->SetValue(25);
        m->kv()->SetValue(12);
        m->FastCalc()->SetChecked(false);
        m->UseResolution1()->SetChecked(false);
        m->UseResolution2()->SetChecked(false);
        m->Resolution1()->SetValue(40);
        m->Resolution2()->SetValue(40);
        m->ChangePhase()->SetChecked(true);
        for (bool upToDate : {true, false}) {
            f.Doc->SetValuesAreUpToDate(upToDate);
            f.Doc->SetFLUVONBuild(QString::fromLatin1(c.Build));
            f.Doc->Loaded();
            EXPECT_EQ(f.Doc->GetValuesAreUpToDate(), upToDate);
        }
        EXPECT_EQ(m->UsekvLimit()->GetChecked(), c.Limit);
        if (c.Limit) {
            EXPECT_EQ(m->kvLimit()->GetValue(), 12);
        }
        EXPECT_EQ(m->FastCalc()->GetChecked(), c.Sections);
        EXPECT_EQ(m->UseResolution1()->GetChecked(), c.Sections);
        EXPECT_EQ(m->UseResolution2()->GetChecked(), c.Sections);
        EXPECT_EQ(m->Resolution1()->GetValue(), c.Sections ? 5 : 40);
        EXPECT_EQ(m->Resolution2()->GetValue(), c.Sections ? 5 : 40);
        EXPECT_EQ(m->ChangePhase()->GetChecked(), !c.Sections);
        for (TCalcItem* list :
             {static_cast<TCalcItem*>(m->SuggestedDN()), static_cast<TCalcItem*>(m->ListDN()),
              static_cast<TCalcItem*>(m->ListDN1())})
            EXPECT_TRUE(list->GetModified()) << list->Name().toStdString();
    }
}

TEST(SCMDepressure, IdentityAndCreationByClassName) {
    const TClassInfo* info = ClassRegistry::FindClass(QStringLiteral("TSCMDepressure"));
    ASSERT_NE(info, nullptr);
    CDSSubstances::Initialize();
    {
        std::unique_ptr<QObject> created(info->Create(nullptr));
        auto* d = qobject_cast<TSCMDepressure*>(created.get());
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->GetModuleId(), QStringLiteral("TankDepressurization"));
        EXPECT_EQ(d->FileExtension(), QStringLiteral("FDP"));
        EXPECT_EQ(d->Fq4FileName(), QStringLiteral("BEHALTER"));
        EXPECT_EQ(d->HelpFileName(), QStringLiteral("Behaelterentspannung.CHM"));
        EXPECT_EQ(d->ModuleDescription(),
                  QStringLiteral("Entspannung eines gasgefuellten Behaelters in einen zweiten "
                                 "Behaelter oder in die Atmosphaere"));
        EXPECT_EQ(d->MCMDepressure1()->objectName(), QStringLiteral("FMCMControlValves1"));
        EXPECT_EQ(d->CMDepressure1()->objectName(), QStringLiteral("FCMDepressure1"));
        EXPECT_EQ(d->SCMPressureLoss2()->objectName(), QStringLiteral("fSCMPressureLoss2"));
        EXPECT_EQ(d->CalcConnectorPipe1()->objectName(), QStringLiteral("fCalcConnectorPipe1"));
    }
    CDSSubstances::Finalize();
}

TEST(SCMDepressure, PublishedNamesReachTheMainModulesItemsWhateverTheirCase) {
    TDepressureFixture f;
    TCustomMCMDepressure* m = f.M();
    const QMetaObject& own = TCustomSCMDepressure::staticMetaObject;
    EXPECT_EQ(own.propertyCount() - own.propertyOffset(), 150);
    const struct {
        const char* Name;
        TCalcItem* Item;
    } cases[] = {{"Pump", m->pump()},
                 {"tclose", m->TClose()},
                 {"Kappa1V1", m->kappa1V1()},
                 {"Tv1V1", m->TV1V1()},
                 {"Ploss1", m->PLoss1()},
                 {"Pl2", m->PLoss2()},
                 {"UseKvLimit", m->UsekvLimit()},
                 {"KvLimit", m->kvLimit()},
                 {"tp1", m->tP1()},
                 {"DNV", m->DNV()},
                 {"ViscosityType2", m->ViscosityType2()},
                 {"p2V2Calc", m->p2V2Calc()}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        const int index = own.indexOfProperty(c.Name);
        ASSERT_GE(index, own.propertyOffset());
        EXPECT_EQ(f.Doc->property(c.Name).value<QObject*>(), c.Item);
        // Pl2 is the document's own name of PLoss2.
        if (QByteArray(c.Name) != "Pl2") {
            EXPECT_EQ(m->CalcItemByName(QString::fromLatin1(c.Name)), c.Item);
        }
    }
    // Connection entries name the items in their own case.
    f.M()->pump()->SetChecked(true);
    EXPECT_TRUE(f.S()->pump()->GetChecked());
    f.M()->TClose()->SetValue(7);
    EXPECT_EQ(f.S()->TClose()->GetValue(), 7);
}
