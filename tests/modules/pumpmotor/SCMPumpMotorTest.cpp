// The pump-motor document, its main and its step module, and the
// substance-flow document bases below it: identity, the defaults of a new
// document, the flow-input switches, the pressure rise in its three input
// forms, the outlet temperatures and the motor messages.
#include "modules/pumpmotor/SCMPumpMotor.h"

#include "base/declarations/BasicDecl.h"
#include "base/declarations/MathUtil.h"
#include "base/rtl/ClassRegistry.h"
#include "base/rtl/DBClient.h"
#include "base/units/CalcTypes.h"
#include "core/database/CDSPumpMotor.h"
#include "core/framework/CompCalcLinkConnectors.h"
#include "core/framework/CompCalcLinkMessages.h"
#include "core/framework/CompCalcLinkParamKinds.h"
#include "core/framework/CompCalcLinkSwitches.h"
#include "modulebase/CCMAllFLOW.h"
#include "modulebase/CustomSCMSubstancesFlow.h"
#include "modules/pumpmotor/UPumpMotor.h"

#include <QMetaProperty>
#include <QVariant>

#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <memory>

using MathUtil::IsAvail;
using MathUtil::IsNA;

namespace {

// Converted explicitly, because the googletest floating-point checks take plain doubles.
double V(const TCalcParameter* Item) {
    return double(Item->GetValue());
}

// Holds a document of class D together with the container that collects its messages, switched on
// for the lifetime of the fixture.
template <class D> struct TDoc {
    TDoc() {
        Doc = std::make_unique<D>();
        Doc->SetNoOptimization(true);
        // Attached before the activation, so that whatever the first calculation posts is already
        // collected.
        Doc->SetCalcMessages(&Container);
        Doc->SetActive(true);
    }
    ~TDoc() {
        // Teardown mirrors the constructor: the document is switched off and detached before it is
        // destroyed, so it never posts into a container that is going away. Container is also
        // declared before Doc and therefore outlives it.
        Doc->SetActive(false);
        Doc->SetCalcMessages(nullptr);
        Doc.reset();
    }
    // With Item null each message of that number counts, whatever it is about; otherwise only
    // those whose calc item is Item.
    int Count(int32_t No, const TCalcItem* Item = nullptr) const {
        int n = 0;
        for (int32_t i = 0; i < Container.GetMessageCount(); ++i) {
            const TCalcMessage* m = Container.GetMessageItem(i);
            if (m->GetNo() == No && (!Item || m->GetCalcItem() == Item)) ++n;
        }
        return n;
    }
    TCalcMessageContainer Container;
    std::unique_ptr<D> Doc;
};

} // namespace

// ---- substance-flow bases ----

TEST(SCMSubstancesFlow, StartsOnTheMassFlowAndSwitchesTheFlowInputs) {
    TDoc<TSCMSubstancesFlow> f;
    TCustomMCMSubstancesFlow* m = f.Doc->GetMCMSubstancesFlow();
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->objectName(), u"fMCMSubstances1");
    EXPECT_EQ(f.Doc->CCMFlow1()->objectName(), u"FCCMFlow1");
    EXPECT_EQ(m->QmOrQv()->GetSwitchStatus(), qoqQm);
    EXPECT_EQ(m->QmOrQvMoist()->GetSwitchStatus(), qqmQm);
    // The switch decides which flow is entered: on qoqQm the mass flow is the user's and the
    // volume flow is not.
    EXPECT_EQ(m->Qm()->GetInputState(), isUser);
    EXPECT_NE(m->Qv()->GetInputState(), isUser);
    EXPECT_EQ(m->QmOrQv()->GetValueCount(), 2);
    EXPECT_EQ((*m->QmOrQv()->GetValueList())[1], u"Volumenstrom");
    EXPECT_EQ((*m->QmOrQvMoist()->GetValueList())[2], u"qn,hum");
    EXPECT_EQ(m->Qm()->GetCaption(), u"Massendurchfluss");
    EXPECT_EQ(m->QnF()->GetShortCaption(), u"qn,hum");

    // One switch moves two items: standard and actual volume flow both become inputs, and the mass
    // flow stops being one.
    m->QmOrQv()->SetSwitchStatus(qoqQv);
    EXPECT_EQ(m->Qn()->GetInputState(), isUser);
    EXPECT_EQ(m->Qv()->GetInputState(), isUser);
    EXPECT_NE(m->Qm()->GetInputState(), isUser);

    // The second switch picks among the moist flows, so it is set while the first one already
    // stands on the volume flow.
    m->QmOrQvMoist()->SetSwitchStatus(qqmQnF);
    EXPECT_EQ(m->QnF()->GetInputState(), isUser);
    // The document publishes the main module's flow items.
    for (const char* name : {"QmOrQv", "QmOrQvMoist", "Qm", "Qv", "Qn", "QnTr", "QnF"})
        EXPECT_EQ(f.Doc->property(name).template value<QObject*>(),
                  m->property(name).template value<QObject*>())
            << name;
}

// ---- pump-motor document ----

TEST(SCMPumpMotor, NamesItsModuleAndIsCreatedByClassName) {
    TDoc<TSCMPumpMotor> f;
    EXPECT_EQ(f.Doc->GetModuleId(), u"PumpMotorOutput");
    EXPECT_EQ(f.Doc->FileExtension(), u"PMO");
    EXPECT_EQ(f.Doc->Fq4FileName(), u"PUMPMOTL");
    EXPECT_EQ(f.Doc->HelpFileName(), u"PumpMotorOutput.chm");
    EXPECT_EQ(f.Doc->ModuleDescription(),
              u"Fuer Pumpen oder Geblaese wird der Leistungsbedarf berechnet");
    // Looks the class up by calculation kind; a null result means that the document class was not
    // found, and Create below could not be called.
    const TClassInfo* info = CalcTypes::CalcSCM(ckPumpMotor);
    ASSERT_NE(info, nullptr);
    // Create hands over a new object, which the unique_ptr frees. The cast then proves that it is
    // the pump-motor document and not some other registered class.
    std::unique_ptr<QObject> created(info->Create());
    EXPECT_NE(qobject_cast<TSCMPumpMotor*>(created.get()), nullptr);
}

TEST(SCMPumpMotor, ANewDocumentEntersThePressureIncreaseAndTheMassFlow) {
    TDoc<TSCMPumpMotor> f;
    TMCMPumpMotor* m = f.Doc->MCMPumpMotor();
    EXPECT_EQ(m->dpInput()->GetSwitchStatus(), idDp);
    EXPECT_EQ(m->dpInput()->GetText(), u"Δp");
    EXPECT_EQ(m->Dp()->GetInputState(), isUser);
    EXPECT_EQ(m->QmOrQv()->GetSwitchStatus(), qoqQm);
    EXPECT_EQ(m->RhoNRiM()->GetSwitchStatus(), rrmM);
    EXPECT_EQ(m->GasMedium()->GetSwitchStatus(), gmGas);
    EXPECT_FALSE(m->MessageIfChangePhase()->GetChecked());
    // No proposal yet: without a flow and an efficiency there is no power demand to choose a motor
    // for.
    EXPECT_TRUE(IsNA(m->PTip1()->GetValue()));
    // Bounds of the efficiency: 1 … 100 in the document, 0 … 100 in the step module.
    EXPECT_EQ(double(m->Eta()->GetLowerBound()), 1);
    EXPECT_EQ(double(m->Eta()->GetUpperBound()), 100);
    TCMPumpMotor step;
    EXPECT_EQ(double(step.Eta()->GetLowerBound()), 0);
    EXPECT_EQ(double(step.Eta()->GetUpperBound()), 100);
    // The motor proposals share the unit of the power demand.
    m->P()->ChangeUnit(m->P()->GetCalcUnitNo() + 1, false);
    // P was moved to its next unit just above. Both proposals must follow, or a rating would be
    // shown in another unit than the demand it is compared with.
    EXPECT_EQ(m->PTip1()->GetCalcUnitNo(), m->P()->GetCalcUnitNo());
    EXPECT_EQ(m->PTip2()->GetCalcUnitNo(), m->P()->GetCalcUnitNo());
    EXPECT_TRUE(f.Doc->CalcConnectorMain()->GetEnabled());
    EXPECT_EQ(m->sl()->GetCaption(), u"Foerderhoehe");
    EXPECT_EQ(m->p2()->GetCaption(), m->P1()->GetCaption());
    EXPECT_EQ(m->rho2()->GetShortCaption(), u"ϱ2");
    for (const char* name : {"dpInput", "Dp", "Eta", "t2", "t2s", "p2", "sl", "rho2", "h2", "h2s",
                             "s2", "dH", "P", "PTip1", "PTip2"})
        EXPECT_EQ(f.Doc->property(name).value<QObject*>(),
                  m->property(name).value<QObject*>())
            << name;
}

TEST(MCMPumpMotor, PressureRiseOfALiquidInItsThreeInputForms) {
    TDoc<TSCMPumpMotor> f;
    TMCMPumpMotor* m = f.Doc->MCMPumpMotor();
    // Switched off, so that the items are set by hand and the results are read after an explicit
    // Calculatep2 call.
    f.Doc->SetActive(false);
    m->CalculatedPhase()->SetSwitchStatus(cpLiquid);
    m->P1()->SetValue(1);
    m->Rho1()->OverruleValue(1000, false);
    m->Dp()->SetValue(5);
    m->Calculatep2();
    // The entered rise is added to the inlet pressure: 1 + 5 = 6 bar.
    EXPECT_NEAR(V(m->p2()), 6, 1e-12);
    // Delivery head = Δp / (ρ · g): 5 bar are 500000 Pa, and 1000 kg/m³ · 9.80665 m/s² = 9806.65
    // Pa per metre.
    EXPECT_NEAR(V(m->sl()), 500000 / 9806.65, 1e-9);
    EXPECT_NEAR(V(m->sl()), 50.9858, 5e-5);

    // Now the outlet pressure is the input and the rise follows from it: 3 − 1 = 2 bar. The
    // earlier rise of 5 bar must not win.
    m->dpInput()->SetSwitchStatus(idP2);
    m->p2()->SetValue(3);
    m->Calculatep2();
    EXPECT_EQ(m->p2()->GetInputState(), isUser);
    EXPECT_NEAR(V(m->Dp()), 2, 1e-12);

    m->dpInput()->SetSwitchStatus(idSl);
    m->sl()->SetValue(10);
    m->Calculatep2();
    EXPECT_EQ(m->sl()->GetInputState(), isUser);
    // The head runs the formula backwards: 10 m · 9806.65 Pa/m = 98066.5 Pa = 0.980665 bar, which
    // is then added to the 1 bar at the inlet.
    EXPECT_NEAR(V(m->Dp()), 0.980665, 1e-12);
    EXPECT_NEAR(V(m->p2()), 1.980665, 1e-12);
}

TEST(MCMPumpMotor, AGasReturnsFromTheDeliveryHeadToThePressureIncrease) {
    TDoc<TSCMPumpMotor> f;
    TMCMPumpMotor* m = f.Doc->MCMPumpMotor();
    f.Doc->SetActive(false);
    m->CalculatedPhase()->SetSwitchStatus(cpGas);
    m->P1()->SetValue(1);
    m->Rho1()->OverruleValue(1.2, false);
    m->Dp()->SetValue(1);
    m->Calculatep2();
    // A gas gets no delivery head; the item stays undefined although pressure rise and density are
    // known.
    EXPECT_TRUE(IsNA(m->sl()->GetValue()));
    m->dpInput()->SetSwitchStatus(idSl);
    m->Calculatep2();
    // The head cannot serve as input for a gas, so Calculatep2 itself puts the switch back to the
    // pressure increase.
    EXPECT_EQ(m->dpInput()->GetSwitchStatus(), idDp);
}

TEST(MCMPumpMotor, OutletOfAnIdealGasWithoutIsentropicEngine) {
    TDoc<TSCMPumpMotor> f;
    TMCMPumpMotor* m = f.Doc->MCMPumpMotor();
    f.Doc->SetActive(false);
    // Air at 20 °C, κ 1.4, compressed 1 → 2 bar at η 80 %:
    // T2s = 293.15 K · 2^(0.4/1.4) = 357.354 K, t2 = 20 + 64.2039 / 0.8.
    m->CalculatedPhase()->SetSwitchStatus(cpGas);
    m->T1()->OverruleValue(20, false);
    m->P1()->SetValue(1);
    // The outlet pressure is set directly, since CalculateOutlet is called here without a
    // preceding Calculatep2.
    m->p2()->SetValue(2);
    m->Kappa1()->OverruleValue(1.4, false);
    m->Rho1()->OverruleValue(1.189, false);
    m->Eta()->SetValue(80);
    m->CalculateOutlet();
    // The pressure ratio acts on the absolute temperature, hence the 273.15 added before and taken
    // off after the power.
    const double t2s = 293.15 * std::pow(2.0, 0.4 / 1.4) - 273.15;
    EXPECT_NEAR(V(m->t2s()), t2s, 1e-9);
    EXPECT_NEAR(V(m->t2s()), 84.2039, 5e-5);
    // Losses enlarge the rise: the isentropic 64.2039 K divided by 0.8 gives 80.2548 K above the
    // 20 °C at the inlet.
    EXPECT_NEAR(V(m->t2()), 20 + (t2s - 20) / 0.8, 1e-9);
    EXPECT_NEAR(V(m->t2()), 100.2548, 1e-4);
    // A liquid heats by its isentropic rise only.
    m->CalculatedPhase()->SetSwitchStatus(cpLiquid);
    m->t2s()->AssignValue(20.5, 0, false);
    m->CalculateOutlet();
    // The efficiency is still 80 %. Dividing by it as for a gas would turn a t2s of 20.5 into 20 +
    // 0.5 / 0.8 = 20.625, so equality shows that it is not applied.
    EXPECT_DOUBLE_EQ(V(m->t2()), V(m->t2s()));
}

// ---- step module ----

namespace {

// The step module alone, without a document around it, with a motor table and a message container
// of its own.
struct TStep {
    TStep() {
        Motors.FieldDefs().Add(QStringLiteral("Pumpenmotorleistung"), ftFloat);
        Motors.CreateDataSet();
        // Indexed by rating, so that the search meets the motors in ascending order however they
        // were added; the first one that is large enough is then the smallest.
        Motors.SetIndexFieldNames(QStringLiteral("Pumpenmotorleistung"));
        // The engine is given the address of the table, so Motors has to outlive S.
        S.PumpMotor()->SetMotorTable(&Motors);
        // In a document the connector marks the results used.
        for (TCalcItem* result : {S.dH(), S.P(), S.PTip1(), S.PTip2()})
            result->SetIsUsed(true);
        S.SetCalcMessages(&Container);
        S.SetActive(true);
    }
    ~TStep() {
        S.SetActive(false);
        S.SetCalcMessages(nullptr);
    }
    // Only the table changes here. Once proposals have been calculated, DataBaseHasChanged must be
    // called before a new motor is taken into account.
    void Add(double Rating) {
        Motors.Append();
        Motors.FieldByName(QStringLiteral("Pumpenmotorleistung"))->SetAsFloat(Rating);
        Motors.Post();
    }
    // Item is compared in every case, so null is no wildcard here as it is in TDoc::Count.
    int Count(int32_t No, const TCalcItem* Item) const {
        int n = 0;
        for (int32_t i = 0; i < Container.GetMessageCount(); ++i) {
            const TCalcMessage* m = Container.GetMessageItem(i);
            if (m->GetNo() == No && m->GetCalcItem() == Item) ++n;
        }
        return n;
    }
    // The water pump of the worked example: 6.25 kW.
    void WaterPump(int32_t Phase) {
        // Worked through: 5 bar at 1000 kg/m³ is 0.5 kJ/kg, divided by 0.8 gives 0.625 kJ/kg,
        // times 36000 / 3600 = 10 kg/s gives 6.25 kW.
        S.CalculatedPhase()->SetSwitchStatus(Phase);
        S.p1()->SetValue(1);
        S.p2()->SetValue(6);
        S.Rho1()->SetValue(1000);
        S.kappa1()->SetValue(1.4);
        S.Qm()->SetValue(36000);
        S.Eta()->SetValue(80);
        S.Calculate();
    }
    // The order of these members matters: S is declared last and so destroyed first, while the
    // table and the container it refers to still exist.
    TClientDataSet Motors;
    TCalcMessageContainer Container;
    TCMPumpMotor S;
};

} // namespace

TEST(CMPumpMotor, UnknownLiquidAndTwoPhaseMediaTakeTheLiquidFormula) {
    for (int32_t phase : {int32_t(cpUndef), int32_t(cpLiquid), int32_t(cpZweiPhasig)}) {
        // A fresh step for each phase, so that neither a result nor a message of the previous one
        // can make the checks pass.
        TStep s;
        s.Add(7.5);
        s.WaterPump(phase);
        EXPECT_TRUE(s.S.PumpMotor()->Liquid()) << phase;
        EXPECT_NEAR(V(s.S.P()), 6.25, 1e-12) << phase;
        // A motor must exceed the demand by the reserve of 15 %: 1.15 · 6.25 = 7.1875, which 7.5
        // just satisfies.
        EXPECT_DOUBLE_EQ(V(s.S.PTip1()), 7.5) << phase;
        EXPECT_EQ(s.Count(2401, s.S.PTip1()), 0) << phase;
    }
    // Only the choice of the formula matters here, so the table stays empty.
    TStep gas;
    gas.WaterPump(cpGas);
    EXPECT_FALSE(gas.S.PumpMotor()->Liquid());
}

TEST(CMPumpMotor, NoSufficientMotorPostsItsMessageOnTheFirstProposal) {
    TStep s;
    s.Add(5.5);
    s.Add(7.0); // 1.15 · 6.25 = 7.1875
    s.WaterPump(cpLiquid);
    EXPECT_TRUE(IsNA(s.S.PTip1()->GetValue()));
    EXPECT_EQ(s.Count(2401, s.S.PTip1()), 1);
    s.Add(11);
    // The proposals are kept until the step is told of the new record; Calculate alone would not
    // look at the table again.
    s.S.DataBaseHasChanged();
    s.S.Calculate();
    EXPECT_DOUBLE_EQ(V(s.S.PTip1()), 11);
    // The message is withdrawn as soon as a motor fits; it does not linger from the earlier
    // calculation.
    EXPECT_EQ(s.Count(2401, s.S.PTip1()), 0);
}

TEST(CMPumpMotor, NoProposalIsLookedForBeforeTheDemandAndAnEmptyTableIsNamedAsSuch) {
    // Without flow and efficiency there is no demand and no message about motors.
    {
        TStep s;
        s.Add(7.5);
        s.S.Calculate();
        EXPECT_TRUE(IsNA(s.S.P()->GetValue()));
        EXPECT_EQ(s.Count(2401, s.S.PTip1()), 0);
        EXPECT_EQ(s.Count(2402, s.S.PTip1()), 0);
    }
    // A table without motors is not a table whose motors are too small.
    TStep empty;
    empty.WaterPump(cpLiquid);
    EXPECT_NEAR(V(empty.S.P()), 6.25, 1e-12);
    EXPECT_TRUE(IsNA(empty.S.PTip1()->GetValue()));
    EXPECT_EQ(empty.Count(2401, empty.S.PTip1()), 0);
    // An empty table has a number of its own, 2402, and excludes 2401, so the user can tell a lack
    // of data from a lack of power.
    EXPECT_EQ(empty.Count(2402, empty.S.PTip1()), 1);
}

// ---- the whole document ----

namespace {

// The process's standard motor table with the given ratings, emptied again
// at the end.
struct TProcessMotors {
    explicit TProcessMotors(std::initializer_list<double> Ratings) {
        // This table is shared by the whole process, so it is closed and its fields are cleared
        // before it is built anew; field definitions left from an earlier use would otherwise
        // remain.
        TClientDataSet* t = CDSPumpMotor::CDSMotors();
        t->Close();
        t->FieldDefs().Clear();
        t->FieldDefs().Add(QStringLiteral("Pumpenmotorleistung"), ftFloat);
        t->CreateDataSet();
        for (double r : Ratings) {
            t->Append();
            t->FieldByName(QStringLiteral("Pumpenmotorleistung"))->SetAsFloat(r);
            t->Post();
        }
        t->SetIndexFieldNames(QStringLiteral("Pumpenmotorleistung"));
    }
    ~TProcessMotors() { CDSPumpMotor::CDSMotors()->Close(); }
};

} // namespace

TEST(SCMPumpMotor, ComputesPowerAndProposalsThroughItsConnectors) {
    // Declared before the document, so the table is filled when the document first calculates and
    // is closed only after the document is gone.
    TProcessMotors motors({5.5, 7.0, 7.5, 11});
    TDoc<TSCMPumpMotor> f;
    TMCMPumpMotor* m = f.Doc->MCMPumpMotor();
    {
        // Groups the entries; the results are read only after the scope has ended.
        TModuleUpdateScope update(f.Doc.get(), true);
        m->P1()->SetValue(1);
        m->Dp()->SetValue(5);
        m->Rho1()->OverruleValue(1000, false);
        m->Qm()->SetValue(36000);
        m->Eta()->SetValue(80);
    }
    EXPECT_NEAR(V(m->p2()), 6, 1e-12);
    EXPECT_NEAR(V(m->dH()), 0.625, 1e-12);
    EXPECT_NEAR(V(m->P()), 6.25, 1e-12);
    // The limit is 7.1875 kW: 5.5 and 7.0 are too small, 7.5 is the first above it and 11 the next
    // larger one.
    EXPECT_DOUBLE_EQ(V(m->PTip1()), 7.5);
    EXPECT_DOUBLE_EQ(V(m->PTip2()), 11);
    EXPECT_EQ(f.Count(2401), 0);

    // Twice the demand: no motor is large enough.
    m->Eta()->SetValue(40);
    EXPECT_NEAR(V(m->P()), 12.5, 1e-12);
    // 1.15 · 12.5 = 14.375 kW is more than the largest motor, 11 kW, so both proposals become
    // undefined instead of keeping 7.5 and 11.
    EXPECT_TRUE(IsNA(m->PTip1()->GetValue()));
    EXPECT_TRUE(IsNA(m->PTip2()->GetValue()));
    EXPECT_EQ(f.Count(2401), 1);

    // A larger motor edited into the table is proposed after the document is told.
    TClientDataSet* t = CDSPumpMotor::CDSMotors();
    t->Append();
    t->FieldByName(QStringLiteral("Pumpenmotorleistung"))->SetAsFloat(15);
    t->Post();
    f.Doc->DataBaseHasChanged();
    // 15 exceeds 14.375 and is the largest rating, so with no next one it serves as both
    // proposals.
    EXPECT_DOUBLE_EQ(V(m->PTip1()), 15);
    EXPECT_DOUBLE_EQ(V(m->PTip2()), 15);
    EXPECT_EQ(f.Count(2401), 0);
}
