/*
 * Drives the control-valve module inside a test document and checks how it reacts to item changes
 * and what a full calculation leaves behind. A fixture builds document, module and message
 * container; a test sets items by name or accessor, calls Calculate where needed, then reads item
 * states, captions, posted messages and the document's call counters. Reactions to a change run at
 * once inside the setter, so several tests never calculate at all. The module subclass replaces
 * three steps with counters, switchable failures or an optional call of the real code. Message
 * boxes are answered through a hook, which its recorder removes again.
 */
#include "core/substances/CCMSubstances.h"
#include "modules/controlvalves/MCMControlValves.h"
#include "MCMControlValvesTestDocument.h"

#include "base/declarations/MathUtil.h"
#include "base/forms/YRKComCtrls.h"
#include "core/framework/CompCalcLink.h"
#include "modulebase/CustomSCMSubstancesMaterialPipeFlow.h"
#include "modulebase/UDBControlValveInterface.h"
#include "modules/controlvalves/SCMCVMixPhase.h"
#include "modules/controlvalves/uRiDescription.h"
#include "modules/throttling/uControlValves.h"
#include "modules/throttling/uResistor.h"

#include <gtest/gtest.h>

#include <QMetaProperty>
#include <QPointer>

#include <algorithm>

#include <cmath>
#include <map>
#include <memory>
#include <stdexcept>
#include <vector>

using MathUtil::IsNA;
using MathUtil::NA;

namespace {

// ---- calculation and reaction to item changes ----

// The main module switched on in its document.
class TCalcTestModule : public TMCM3ControlValves {
    Q_OBJECT

public:
    explicit TCalcTestModule(QObject* AOwner) : TMCM3ControlValves(AOwner) {}
    // Writes the inherited flag directly, so that a test can hold the module in the middle of a
    // fluid name change without sending the event that normally raises and lowers the flag.
    void SetFluidNameChange(bool Value) { fFluidNameChange = Value; }

    // Counts the requests for the optimal-Kvs calculation. Setting up items raises it too, so
    // tests reset it or compare it with a value taken just before the change under test.
    int KvsOpt = 0;
    // The base is not called, so a request changes no item and the counter is its whole effect.
    void CalculateKvsOpt() override { ++KvsOpt; }
    // Failures of a step of the calculation and of the pressure store.
    bool FailNoise = false;
    // Is looked at before RealPressureStore: with both set the step throws and the stored
    // pressures are not touched.
    bool FailPressureStore = false;
    // Replaces the noise step: it either throws or does nothing. With FailNoise set, the exception
    // leaves from the middle of a calculation, which shows whether the steps around it still close
    // what they opened.
    void CheckNoise() override {
        if (FailNoise) throw std::runtime_error("noise");
    }
    // The real swap of the stored outlet pressures runs only when asked for.
    bool RealPressureStore = false;
    // By default this does nothing, so toggling the resistor switch leaves the entered outlet
    // pressures where a test put them. The swap test sets RealPressureStore to get the inherited
    // behaviour.
    void GetPressureStore() override {
        if (FailPressureStore) throw std::runtime_error("store");
        if (RealPressureStore) TMCM3ControlValves::GetPressureStore();
    }
};

// Answers the module's question and records it.
struct TDialogRecorder {
    // Gives the same answer to each box shown while the recorder lives. The hook keeps a pointer
    // to this object, so the recorder must stay where it was created and must not be copied.
    explicit TDialogRecorder(TModalResult Answer) {
        YRKComCtrls::SetMessageDlgHook([this, Answer](YRKComCtrls::TMessageDlgContent& c) {
            Texts.push_back(c.Text);
            return Answer;
        });
    }
    // Takes the hook out before Texts is destroyed; otherwise a later message box would write into
    // a recorder that no longer exists.
    ~TDialogRecorder() { YRKComCtrls::SetMessageDlgHook({}); }
    // One entry for each box, in the order shown. An empty list therefore proves that no question
    // was asked.
    std::vector<QString> Texts;
};

// The order of the members matters. Document is declared before Module because the initializer
// hands its address to the module as owner, and Container is declared first so that it outlives
// both. The short accessors P, S, L and Item come from the base template.
struct TCalcFixture : TModuleItems<TCalcFixture> {
    // A plain valve: the steam converter, on at construction, is switched off.
    TCalcFixture() : Module(new TCalcTestModule(&Document)) {
        // Done before the container is attached and the module activated, so that the tests start
        // with a plain valve rather than with the reactions of the converter.
        Module->SteamConverter()->SetChecked(false);
        Module->SetCalcMessages(&Container);
        Module->SetActive(true);
    }
    // Switches the module off and detaches the container while both still exist. The members are
    // destroyed after this body, in reverse order of declaration: the document first, the
    // container last.
    ~TCalcFixture() {
        Module->SetActive(false);
        Module->SetCalcMessages(nullptr);
    }

    void Recalculate() { Module->Calculate(); }
    // Counts messages by number, whatever items they name. Comparing with exactly 1 shows both
    // that a message was posted and that repeated calculations did not pile it up.
    std::size_t Count(int32_t No) const {
        std::size_t n = 0;
        for (int32_t i = 0; i < Container.GetMessageCount(); ++i)
            if (Container.GetMessageItem(i)->GetNo() == No) ++n;
        return n;
    }
    // The item list must match as a whole, in order, length and repetition: a message naming p2
    // twice is not found by a list naming it once. Use Count when the items do not matter.
    bool Has(int32_t No, const std::vector<TCalcItem*>& Items) const {
        for (int32_t i = 0; i < Container.GetMessageCount(); ++i)
            if (const TCalcMessage* m = Container.GetMessageItem(i);
                m->GetNo() == No && m->GetCalcItems() == Items)
                return true;
        return false;
    }
    // Holds the module's number of valid operating points as the last calculation stored it, so
    // changed inputs show here after the next Recalculate.
    Extended Valid() const { return P("NoOfValidOps")->GetValue(); }

    // Filled by the module with pointers to its calculation items, which Has compares by address.
    TCalcMessageContainer Container;
    TCVBuildDocument Document;
    TCalcTestModule* Module;
};

// Point 1 complete: p1 10 bar, p2 6 bar, kv 5, flow 1000.
void SetPoint1(TCalcFixture& f) {
    // The flow state is left alone here. It decides whether the point is valid: with fsUndefined
    // the same four values count as an entered point but not as a valid one. The pressure drop of
    // this point is 10 - 6 = 4 bar.
    f.P("P1")->SetValue(10);
    f.P("p2")->SetValue(6);
    f.P("kv")->SetValue(5);
    f.P("Qm")->SetValue(1000);
}

// The steam converter normally forces the perforated plug, so the resistor type serves as the
// witness: it stays rtUnknown while the flag is up and changes in the first calculation after the
// flag is down.
TEST(MCMControlValvesCalc, NothingHappensWhileTheFluidNameChanges) {
    TCalcFixture f;
    TCalcTestModule& m = *f.Module;
    int after = 0;
    m.AfterCalculate = [&after](QObject*) { ++after; };
    m.SetFluidNameChange(true);
    m.SteamConverter()->SetChecked(true);
    m.ResistorType()->SetSwitchStatus(rtUnknown);
    // Changing the two switches may itself have sent notifications. The count starts again here so
    // that it measures the explicit Calculate alone.
    after = 0;
    m.Calculate();
    EXPECT_EQ(after, 0);
    EXPECT_EQ(m.ResistorType()->GetSwitchStatus(), rtUnknown);
    m.SetFluidNameChange(false);
    m.Calculate();
    EXPECT_GT(after, 0);
    EXPECT_EQ(m.ResistorType()->GetSwitchStatus(), rtPerforatedPlug);
}

// The inherited calculation nests its own bracket inside the module's: its
// opening removes no message the module raises, and the module's closing
// notification is the last one, made after the evaluation.
TEST(MCMControlValvesCalc, TheLastAfterCalculationNotificationSeesTheFinishedEvaluation) {
    TCalcFixture f;
    TCalcTestModule& m = *f.Module;
    SetPoint1(f);
    m.FlowState()->SetSwitchStatus(1);
    // The direction ifAny makes the evaluation post message 101, which the notifications below
    // look for.
    m.InwardFlow()->SetSwitchStatus(ifAny);
    // One pair for each notification: how many messages 101 the container held at that moment and
    // how many points were valid. Nested brackets may notify several times, so the earlier pairs
    // are left unchecked and the last one is compared.
    std::vector<std::pair<std::size_t, Extended>> seen;
    m.AfterCalculate = [&](QObject*) { seen.emplace_back(f.Count(101), f.Valid()); };
    f.Recalculate();
    ASSERT_FALSE(seen.empty());
    // Exactly one message at the last notification means that the nested opening did not remove it
    // and that the evaluation did not post it twice. The count after the run confirms that nothing
    // was added later.
    EXPECT_EQ(seen.back().first, 1u);
    EXPECT_EQ(seen.back().second, 1);
    EXPECT_EQ(f.Count(101), 1u);
}

// Covers both directions: with the converter on its own items appear and SafetyRelevant
// disappears, with it off the reverse holds and the external-fluid switch can be edited again.
TEST(MCMControlValvesCalc, TheSteamConverterForcesAPerforatedPlugAndTheExternalFluid) {
    TCalcFixture f;
    TCalcTestModule& m = *f.Module;
    m.SteamConverter()->SetChecked(true);
    // The second pass undoes both settings once more, which shows that the calculation forces them
    // each time and not just when the converter is switched on.
    for (int run = 0; run < 2; ++run) {
        m.ResistorType()->SetSwitchStatus(rtValve);
        f.S("UseExtFluid")->SetChecked(false);
        f.Recalculate();
        EXPECT_EQ(m.ResistorType()->GetSwitchStatus(), rtPerforatedPlug);
        EXPECT_TRUE(f.S("UseExtFluid")->GetChecked());
        EXPECT_EQ(f.Item("UseExtFluid")->GetDetailLevel(), dlInvisible);
        EXPECT_TRUE(f.Item("UseExtFluid")->GetReadOnly());
    }
    for (const char* name : {"dt", "dsApX", "T2orDtv", "dpowi", "qmwiApX", "pvwiAp2"})
        EXPECT_TRUE(f.Item(name)->GetUtilized()) << name;
    EXPECT_FALSE(m.SafetyRelevant()->GetUtilized());
    m.SteamConverter()->SetChecked(false);
    f.Recalculate();
    for (const char* name : {"dt", "dsApX", "T2orDtv", "qmwiApX", "pvwiAp2"})
        EXPECT_FALSE(f.Item(name)->GetUtilized()) << name;
    EXPECT_FALSE(m.dpowi()->GetUtilized());
    EXPECT_TRUE(m.SafetyRelevant()->GetUtilized());
    EXPECT_FALSE(f.Item("UseExtFluid")->GetReadOnly());
}

TEST(MCMControlValvesCalc, AnUnknownResistorUtilizesOnlyItsPowerItems) {
    TCalcFixture f;
    TCalcTestModule& m = *f.Module;
    m.UseResistors()->SetChecked(true);
    m.ResistorType()->SetSwitchStatus(rtUnknown);
    struct TCase {
        int32_t Kind;
        bool Enabled;
    };
    // Within this unknown type the three links to the pressure behind the resistor are enabled for
    // the automatic design and disabled for the other two kinds.
    for (const TCase& c : {TCase{rkDesignAuto, true}, TCase{rkDesignP1, false},
                           TCase{rkRecalc, false}}) {
        m.ResistorCalcKind()->SetSwitchStatus(c.Kind);
        f.Recalculate();
        for (const char* name :
             {"fCalcConnectorP2ResAp2", "fCalcConnectorP2ResAp3", "fCalcConnectorP2ResApX"})
            EXPECT_EQ(f.Document.Connector(name), c.Enabled) << name << " " << c.Kind;
    }
    // These checks follow the last pass of the loop, so they describe rkRecalc: pressure, power
    // and approximation items stay visible although the links are off.
    for (const char* name : {"PVertot", "PVertotAp2", "PVertotAp3", "PVertotApX", "p2res",
                             "p2resApX", "ApproximateResistor"})
        EXPECT_TRUE(f.Item(name)->GetUtilized()) << name;
    for (const char* name : {"LARes", "KvTotAp2", "lpi0500Res", "LpAa8000Res", "FlowStateResApX",
                             "LaTot", "LaTotApX", "dLaRes", "dLaCoRes"})
        EXPECT_FALSE(f.Item(name)->GetUtilized()) << name;
    // A known resistor type shows its results; without resistors none.
    m.ResistorType()->SetSwitchStatus(rtValve);
    f.Recalculate();
    EXPECT_FALSE(f.Document.Connector("fCalcConnectorP2ResAp2"));
    for (const char* name : {"LARes", "KvTotAp2", "lpi0500Res", "LaTot", "dLaRes"})
        EXPECT_TRUE(f.Item(name)->GetUtilized()) << name;
    m.UseResistors()->SetChecked(false);
    f.Recalculate();
    for (const char* name : {"LARes", "p2res", "PVertot", "LaTot", "ApproximateResistor"})
        EXPECT_FALSE(f.Item(name)->GetUtilized()) << name;
}

// p2Test(i) returns the item the calculation takes as valve outlet pressure, with 0 to 2 for
// points 1 to 3 and 3 for the internal point X. The result is compared by address, so the right
// item is needed and not just an equal number.
TEST(MCMControlValvesCalc, AnIndirectSilencerKeepsP2UnderTestAndItsTotalsFollowAddNoise) {
    TCalcFixture f;
    TCalcTestModule& m = *f.Module;
    m.p2()->SetValue(6);
    // The two pressures differ on purpose: p2Star shows 6 when p2 was taken and 4 when p2res was
    // taken.
    m.p2res()->SetValue(4);
    m.UseResistors()->SetChecked(true);
    m.ResistorType()->SetSwitchStatus(rtSilencerIndirect);
    for (bool addNoise : {false, true}) {
        m.AddNoise()->SetChecked(addNoise);
        f.Recalculate();
        EXPECT_EQ(m.p2Test(0), m.p2());
        EXPECT_EQ(m.p2Test(3), m.p2ApX());
        EXPECT_EQ(m.p2Star()->GetValue(), 6);
        for (const char* name : {"LaTot", "LaTotAp2", "LaTotAp3", "LaTotApX", "dLaRes"})
            EXPECT_EQ(f.Item(name)->GetUtilized(), addNoise) << name;
        EXPECT_TRUE(m.LARes()->GetUtilized());
    }
    // Any type that sits directly behind the valve would make p2res the valve outlet; the single
    // hole stands for them here, and p2Star moves from 6 to 4.
    m.ResistorType()->SetSwitchStatus(rtSingleHole);
    f.Recalculate();
    EXPECT_EQ(m.p2Test(0), m.p2res());
    EXPECT_EQ(m.p2Test(1), m.p2resAp2());
    EXPECT_EQ(m.p2Star()->GetValue(), 4);
}

// Runs the same document through three situations in turn, so each part starts from the state the
// one before it left: ideal gases first, then another substance type, then an operating-point gas.
TEST(MCMControlValvesCalc, IdealGasesSkipThePoint2And3DensitiesAndOthersAreCalculated) {
    TCalcFixture f;
    TCalcTestModule& m = *f.Module;
    m.Optimization()->SetChecked(true);
    f.L("Phase")->SetSwitchStatus(phGas);
    f.P("Rho1")->SetValue(5);
    f.P("Rho1")->SetInputState(isUser);
    f.P("P1")->SetValue(10);
    f.P("P1Ap2")->SetValue(5);
    f.P("T1")->SetValue(20);
    f.P("T1Ap2")->SetValue(20);
    for (int32_t medium : {gmGas, gmGasMoist}) {
        f.L("GasMedium")->SetSwitchStatus(medium);
        f.P("Rho1Ap2")->SetOverruled(false);
        // The value is emptied before each run, so any density the calculation wrote for point 2
        // would show up as a number.
        f.P("Rho1Ap2")->SetValue(NA());
        f.Recalculate();
        EXPECT_FALSE(f.P("Rho1Ap2")->GetOverruled()) << medium;
        EXPECT_TRUE(IsNA(f.P("Rho1Ap2")->GetValue())) << medium;
    }
    // Overruled and overrulable as before; the next run makes them calculated.
    for (TCalcParameter* p : {m.rho2(), m.rho2rAp2()}) {
        // Both flags are raised first, otherwise finding them cleared afterwards would prove
        // nothing about the calculation.
        p->SetCanBeOverruled(true);
        p->SetOverruled(true);
    }
    f.L("SubstanceType")->SetSwitchStatus(stOthers);
    f.Recalculate();
    for (TCalcParameter* p : {m.rho2(), m.rho2r(), m.rho2rAp2(), m.rho2Ap3()}) {
        EXPECT_FALSE(p->GetOverruled()) << p->Name().toStdString();
        EXPECT_EQ(p->GetInputState(), isCalculated) << p->Name().toStdString();
        EXPECT_FALSE(p->GetCanBeOverruled()) << p->Name().toStdString();
    }
    // An operating-point gas takes the density of point 2 from point 1.
    f.L("GasMedium")->SetSwitchStatus(gmGasOp);
    f.Recalculate();
    EXPECT_TRUE(f.P("Rho1Ap2")->GetOverruled());
    // At equal temperature the density scales with the pressure: 5 at 10 bar becomes 5 * 5 / 10 =
    // 2.5 at the 5 bar of point 2.
    EXPECT_NEAR(double(f.P("Rho1Ap2")->GetValue()), 2.5, 1e-9);
}

// The medium properties of point 1 the user entered reach points 2 and 3
// through the base's own point items; the gas density of a point follows its
// pressure, and the outlet estimates take the inlet's state.
TEST(MCMControlValvesCalc, UserPropertiesOfPoint1ReachPoints2And3AndTheOutletEstimates) {
    TCalcFixture f;
    TCalcTestModule& m = *f.Module;
    // The copies to points 2 and 3 are made while the optimization is on, so it is switched on
    // before anything is entered.
    m.Optimization()->SetChecked(true);
    f.L("Phase")->SetSwitchStatus(phGas);
    f.L("CalculatedPhase")->SetSwitchStatus(cpGas);
    f.L("GasMedium")->SetSwitchStatus(gmGasOp);
    f.S("Use2ndOp")->SetChecked(true);
    f.S("Use3rdOp")->SetChecked(true);
    const std::pair<const char*, Extended> entered[] = {
        {"P1", 10},       {"T1", 20},        {"Rho1", 10},   {"Z1", 0.8L},
        {"Kappa1", 1.3L}, {"Eta1", 1.5E-5L}, {"Ny1", 2E-6L}, {"Cf", 300}};
    for (const auto& [name, value] : entered) {
        f.P(name)->SetValue(value);
        // The input state matters as much as the value: a property marked isUser is passed on, one
        // marked isCalculated is not, as the last part of the test shows.
        f.P(name)->SetInputState(isUser);
    }
    // Point 2 has half and point 3 twice the pressure of point 1, all at 20 degrees. From a
    // density of 10 at 10 bar this gives 10 * 5 / 10 = 5 and 10 * 20 / 10 = 20, and for the outlet
    // at 6 bar 10 * 6 / 10 = 6.
    f.P("P1Ap2")->SetValue(5);
    f.P("T1Ap2")->SetValue(20);
    f.P("P1Ap3")->SetValue(20);
    f.P("T1Ap3")->SetValue(20);
    m.p2()->SetValue(6);
    m.t2()->SetValue(20);
    f.Recalculate();
    for (const char* name : {"Z1", "Kappa1", "Eta1", "Ny1", "Cf"})
        for (const char* suffix : {"Ap2", "Ap3"}) {
            TCalcParameter* copy = f.P((std::string(name) + suffix).c_str());
            // Compared exactly because these properties are copied unchanged; the densities below
            // are computed and need a tolerance.
            EXPECT_EQ(copy->GetValue(), f.P(name)->GetValue()) << name << suffix;
            EXPECT_TRUE(copy->GetOverruled()) << name << suffix;
        }
    EXPECT_NEAR(double(f.P("Rho1Ap2")->GetValue()), 5, 1e-9);
    EXPECT_NEAR(double(f.P("Rho1Ap3")->GetValue()), 20, 1e-9);
    EXPECT_NEAR(double(m.rho2Star()->GetValue()), 6, 1e-9);
    EXPECT_EQ(m.kappa2Star()->GetValue(), 1.3L);
    EXPECT_TRUE(m.kappa2Star()->GetOverruled());

    // Calculated properties release what the program had taken over.
    f.P("Z1")->SetInputState(isCalculated);
    f.P("Kappa1")->SetInputState(isCalculated);
    f.Recalculate();
    EXPECT_FALSE(f.P("Z1Ap2")->GetOverruled());
    EXPECT_FALSE(f.P("Z1Ap3")->GetOverruled());
    EXPECT_FALSE(m.kappa2Star()->GetOverruled());
    // Eta1 is still marked as entered by the user, so its copy stays taken over. The release works
    // for each property on its own.
    EXPECT_TRUE(f.P("Eta1Ap2")->GetOverruled());
}

// A liquid passes its concentration to points 2 and 3 while the design
// optimizes; the heat capacity ratio of a liquid stays with point 1.
TEST(MCMControlValvesCalc, ALiquidPassesItsConcentrationOnlyWhileOptimizing) {
    TCalcFixture f;
    TCalcTestModule& m = *f.Module;
    f.L("Phase")->SetSwitchStatus(phLiquid);
    f.L("CalculatedPhase")->SetSwitchStatus(cpLiquid);
    f.S("Use2ndOp")->SetChecked(true);
    f.S("Use3rdOp")->SetChecked(true);
    m.Optimization()->SetChecked(true);
    f.P("xConc")->SetValue(0.3L);
    f.P("Kappa1")->SetValue(1.3L);
    f.P("Kappa1")->SetInputState(isUser);
    f.Recalculate();
    for (const char* name : {"xConcAp2", "xConcAp3"}) {
        EXPECT_EQ(f.P(name)->GetValue(), 0.3L) << name;
        EXPECT_EQ(f.P(name)->GetInputState(), isCalculated) << name;
    }
    // Kappa1 is marked as entered and the optimization is on, yet nothing arrives at point 2,
    // since the phase is liquid.
    EXPECT_TRUE(IsNA(f.P("Kappa1Ap2")->GetValue()));
    m.Optimization()->SetChecked(false);
    f.Recalculate();
    // The input state is compared and not the value: without the optimization the number may
    // remain, but it no longer counts as calculated.
    for (const char* name : {"xConcAp2", "xConcAp3"})
        EXPECT_NE(f.P(name)->GetInputState(), isCalculated) << name;
}

TEST(MCMControlValvesCalc, TheHumidityOfPoint2FollowsItsPressureUntilOverruled) {
    TCalcFixture f;
    TCalcParameter* phi = f.P("PhiRel");
    TCalcParameter* phi2 = f.P("PhiRelAp2");
    phi->SetValue(0.5L);
    phi->SetInputState(isUser);
    f.P("P1")->SetValue(10);
    f.P("P1Ap2")->SetValue(8);
    f.Recalculate();
    // The relative humidity scales with the pressure: 0.5 * 8 / 10 = 0.4.
    EXPECT_NEAR(double(phi2->GetValue()), 0.4, 1e-12);
    EXPECT_TRUE(phi2->GetCanBeOverruled());
    // A zero inlet pressure cannot serve as divisor, so the humidity of point 2 becomes empty, the
    // same as for a missing inlet pressure just below.
    f.P("P1")->SetValue(0);
    f.Recalculate();
    EXPECT_TRUE(IsNA(phi2->GetValue()));
    f.P("P1")->SetValue(NA());
    f.Recalculate();
    EXPECT_TRUE(IsNA(phi2->GetValue()));
    f.P("P1")->SetValue(10);
    // The rule would give 0.4 again here. The overruled value has to survive the calculation,
    // which is why 0.7 is expected exactly.
    Overrule(phi2, 0.7L);
    f.Recalculate();
    EXPECT_EQ(phi2->GetValue(), 0.7L);
    // A looked-up humidity cannot be overruled at the other points.
    phi->SetInputState(isDataBase);
    f.Recalculate();
    EXPECT_FALSE(phi2->GetCanBeOverruled());
}

TEST(MCMControlValvesCalc, ValidPointsNeedAFlowStateAndTheirSwitches) {
    TCalcFixture f;
    TCalcTestModule& m = *f.Module;
    SetPoint1(f);
    m.FlowState()->SetSwitchStatus(fsUndefined);
    f.Recalculate();
    EXPECT_EQ(f.Valid(), 0);
    // Entered points and valid points are counted apart: complete values make point 1 an entered
    // point even while its flow state is undefined.
    EXPECT_EQ(f.P("NoOfEnteredOps")->GetValue(), 1);
    m.FlowState()->SetSwitchStatus(fsNormal);
    f.Recalculate();
    EXPECT_EQ(f.Valid(), 1);
    // Points 2 and 3 complete, but switched off.
    f.P("P1Ap2")->SetValue(10);
    f.P("p2Ap2")->SetValue(5);
    f.P("kvAp2")->SetValue(4);
    f.P("QmAp2")->SetValue(800);
    m.FlowStateAp2()->SetSwitchStatus(fsNormal);
    f.P("P1Ap3")->SetValue(10);
    f.P("p2Ap3")->SetValue(4);
    m.kvAp3()->SetValue(3);
    f.P("QmAp3")->SetValue(600);
    m.FlowStateAp3()->SetSwitchStatus(fsNormal);
    f.Recalculate();
    // Points 2 and 3 now have pressures, kv, flow and a flow state, but their switches are off and
    // the count stays at 1.
    EXPECT_EQ(f.Valid(), 1);
    f.S("Use2ndOp")->SetChecked(true);
    f.Recalculate();
    EXPECT_EQ(f.Valid(), 2);
    EXPECT_EQ(f.P("NoOfEnteredOps")->GetValue(), 2);
    f.S("Use3rdOp")->SetEnabled(true);
    f.S("Use3rdOp")->SetChecked(true);
    f.Recalculate();
    EXPECT_EQ(f.Valid(), 3);
    EXPECT_EQ(f.P("NoOfEnteredOps")->GetValue(), 3);
    // Behind resistors the resistor outlet must lie below p2.
    m.UseResistors()->SetChecked(true);
    // The resistor outlet of 7 lies above the p2 of 6, which drops point 1. Points 2 and 3 get no
    // resistor outlet in this test and do not count either, so the number falls from 3 to 0.
    m.p2res()->SetValue(7);
    f.Recalculate();
    EXPECT_EQ(f.Valid(), 0);
}

TEST(MCMControlValvesCalc, TheFpItemsShowTogetherWhenOneIsBelow099) {
    TCalcFixture f;
    TCalcTestModule& m = *f.Module;
    // 0.99 itself is not below the limit, so this first run checks the boundary and expects the
    // items at the high detail level.
    for (TCalcParameter* p : {m.fp(), m.fpAp2(), m.fpAp3()}) p->SetValue(0.99L);
    f.Recalculate();
    for (TCalcParameter* p : {m.fp(), m.fpAp2(), m.fpAp3()})
        EXPECT_EQ(p->GetDetailLevel(), dlHigh) << p->Name().toStdString();
    // One point alone falls below the limit, yet the three items must change their level together.
    m.fpAp3()->SetValue(0.98L);
    f.Recalculate();
    for (TCalcParameter* p : {m.fp(), m.fpAp2(), m.fpAp3()})
        EXPECT_EQ(p->GetDetailLevel(), dlLow) << p->Name().toStdString();
}

TEST(MCMControlValvesCalc, MessagesOfTheChokedOutletTheFlowDirectionAndTheInletTarget) {
    TCalcFixture f;
    TCalcTestModule& m = *f.Module;
    m.WhatToCalculate()->SetSwitchStatus(ccP2);
    SetPoint1(f);
    // Message 931 compares the pressure drop with dpc. With p1 at 10, a p2 of 6 gives a drop of 4,
    // equal to dpc, and is reported; 6.5 gives 3.5 and is not; 5 gives 5 and is.
    m.dpc()->SetValue(4);
    m.InwardFlow()->SetSwitchStatus(ifOpening);
    f.Recalculate();
    EXPECT_TRUE(f.Has(931, {m.kv()}));
    EXPECT_EQ(f.Count(101), 0u);
    m.p2()->SetValue(6.5L);
    f.Recalculate();
    EXPECT_EQ(f.Count(931), 0u);
    m.p2()->SetValue(5);
    f.Recalculate();
    EXPECT_EQ(f.Count(931), 1u);

    // Having no direction chosen and choosing ifAny are treated alike: both bring message 101 on
    // the direction switch, while ifOpening above brought none.
    for (int32_t direction : {-1, int32_t(ifAny)}) {
        m.InwardFlow()->SetSwitchStatus(direction);
        f.Recalculate();
        EXPECT_TRUE(f.Has(101, {m.InwardFlow()})) << direction;
    }

    m.WhatToCalculate()->SetSwitchStatus(ccP1);
    f.Recalculate();
    EXPECT_TRUE(f.Has(977, {f.Item("P1")}));
    // One message 977 is posted for each point in use: one while point 1 stands alone, three once
    // points 2 and 3 are switched on.
    EXPECT_EQ(f.Count(977), 1u);
    f.S("Use2ndOp")->SetChecked(true);
    f.S("Use3rdOp")->SetEnabled(true);
    f.S("Use3rdOp")->SetChecked(true);
    f.Recalculate();
    EXPECT_TRUE(f.Has(977, {f.Item("P1Ap2")}));
    EXPECT_TRUE(f.Has(977, {f.Item("P1Ap3")}));
    EXPECT_EQ(f.Count(977), 3u);
}

// The messages have a rank. With manufacturer and series both entered, 143 on the manufacturer
// wins; once the manufacturer is empty, 142 on the series follows; without the database selection
// none is posted.
TEST(MCMControlValvesCalc, OfTheDatabaseSelectionMessagesAtMostOneIsPosted) {
    TCalcFixture f;
    TCalcTestModule& m = *f.Module;
    m.ValveFromDatabase()->SetChecked(true);
    // The three items are marked as user input together, so the selection has more than one
    // candidate for a message.
    for (TCalcItem* item :
         std::initializer_list<TCalcItem*>{m.VManufacturer(), m.VSeries(), m.OnlyFittingValves()})
        item->SetInputState(isUser);
    m.VManufacturer()->SetText(QStringLiteral("Hersteller"));
    m.VSeries()->SetText(QStringLiteral("Serie"));
    f.Recalculate();
    EXPECT_TRUE(f.Has(143, {m.VManufacturer()}));
    EXPECT_EQ(f.Count(142) + f.Count(141), 0u);
    m.VManufacturer()->SetText(QString());
    f.Recalculate();
    EXPECT_TRUE(f.Has(142, {m.VSeries()}));
    EXPECT_EQ(f.Count(143) + f.Count(141), 0u);
    m.ValveFromDatabase()->SetChecked(false);
    f.Recalculate();
    EXPECT_EQ(f.Count(141) + f.Count(142) + f.Count(143), 0u);
}

TEST(MCMControlValvesCalc, UncheckingPoint2AsksWhetherPoint3IsKept) {
    const QString question =
        QStringLiteral("Moechten Sie die Daten des dritten Betriebspunktes beibehalten?");
    struct TCase {
        TModalResult Answer;
        int Sorts;
        std::vector<int> Removed;
    };
    // Yes keeps the data of point 3 by having the document sort its points once, and no messages
    // of point 2 are removed. No skips the sorting and removes them. With either answer the switch
    // of point 3 ends unchecked and disabled.
    for (const TCase& c : {TCase{mrYes, 1, {}}, TCase{mrNo, 0, {2}}}) {
        TCalcFixture f;
        f.S("Use2ndOp")->SetChecked(true);
        f.S("Use3rdOp")->SetChecked(true);
        TDialogRecorder dialog(c.Answer);
        // Setting up the points may already have left entries, so the list is emptied just before
        // the change under test.
        f.Document.RemovedOps.clear();
        f.S("Use2ndOp")->SetChecked(false);
        ASSERT_EQ(dialog.Texts.size(), 1u);
        EXPECT_EQ(dialog.Texts[0], question);
        EXPECT_EQ(f.Document.SortOpsCalls, c.Sorts);
        EXPECT_FALSE(f.S("Use3rdOp")->GetChecked());
        EXPECT_FALSE(f.S("Use3rdOp")->GetEnabled());
        // Searches for point 2 alone; entries for other points do not affect the result.
        const bool removed2 = std::find(f.Document.RemovedOps.begin(), f.Document.RemovedOps.end(),
                                        2) != f.Document.RemovedOps.end();
        EXPECT_EQ(removed2, !c.Removed.empty());
    }
    // In storno mode nothing is asked and point 2's messages go.
    TCalcFixture f;
    f.S("Use2ndOp")->SetChecked(true);
    f.S("Use3rdOp")->SetChecked(true);
    f.Document.SetStornoMode(true);
    // Would answer yes if it were asked. It stays in place to the end of the test, so the last
    // check also covers the change made without point 3.
    TDialogRecorder dialog(mrYes);
    f.S("Use2ndOp")->SetChecked(false);
    f.Document.SetStornoMode(false);
    EXPECT_TRUE(dialog.Texts.empty());
    EXPECT_EQ(f.Document.SortOpsCalls, 0);
    EXPECT_FALSE(f.S("Use3rdOp")->GetChecked());
    EXPECT_FALSE(f.S("Use3rdOp")->GetEnabled());
    // Without point 3 nothing is asked either; checking point 2 enables it.
    f.S("Use2ndOp")->SetChecked(true);
    EXPECT_TRUE(f.S("Use3rdOp")->GetEnabled());
    f.S("Use2ndOp")->SetChecked(false);
    EXPECT_TRUE(dialog.Texts.empty());
}

// The three-point document removes the messages of points 3 and X when they
// are switched off.
TEST(MCMControlValvesCalc, SwitchingOffPoint3OrTheInternalPointRemovesItsMessages) {
    TCalcFixture f;
    f.S("Use2ndOp")->SetChecked(true);
    f.S("Use3rdOp")->SetChecked(true);
    f.S("UseXthOp")->SetChecked(true);
    f.Document.RemovedOps.clear();
    f.S("Use3rdOp")->SetChecked(false);
    EXPECT_EQ(f.Document.RemovedOps, std::vector<int>{3});
    f.S("UseXthOp")->SetChecked(false);
    // The list grows in the order of the switches, and the internal point X goes by the number 4.
    EXPECT_EQ(f.Document.RemovedOps, (std::vector<int>{3, 4}));
}

// Both halves work through the reaction to the target switch; no calculation runs. Choosing ccP1
// empties the four inlet pressures, since they are now the result.
TEST(MCMControlValvesCalc, TheInletPressureTargetClearsTheInletPressuresAndMarksThemImportant) {
    TCalcFixture f;
    TCalcTestModule& m = *f.Module;
    const char* const names[] = {"P1", "P1Ap2", "P1Ap3", "P1ApX"};
    for (const char* name : names) f.P(name)->SetValue(7);
    m.WhatToCalculate()->SetSwitchStatus(ccP1);
    for (const char* name : names) {
        EXPECT_TRUE(IsNA(f.P(name)->GetValue())) << name;
        EXPECT_TRUE(f.Item(name)->GetImportant()) << name;
    }
    for (const char* name : names) f.P(name)->SetValue(8);
    // Leaving the target removes the important mark but keeps the pressures, so the 8 entered
    // meanwhile must survive.
    m.WhatToCalculate()->SetSwitchStatus(ccKv);
    for (const char* name : names) {
        EXPECT_EQ(f.P(name)->GetValue(), 8) << name;
        EXPECT_FALSE(f.Item(name)->GetImportant()) << name;
    }
}

TEST(MCMControlValvesCalc, ResistorTypeAndControlRangeSetTheirDependentSwitches) {
    TCalcFixture f;
    TCalcTestModule& m = *f.Module;
    // Starts from a kind other than the automatic design, so that the valve type can be seen to
    // keep it and the indirect silencer to replace it.
    m.ResistorCalcKind()->SetSwitchStatus(rkRecalc);
    m.ResistorType()->SetSwitchStatus(rtValve);
    EXPECT_EQ(m.ResistorCalcKind()->GetSwitchStatus(), rkRecalc);
    m.ResistorType()->SetSwitchStatus(rtSilencerIndirect);
    EXPECT_EQ(m.ResistorCalcKind()->GetSwitchStatus(), rkDesignAuto);
    // Moves the kind away from automatic again; otherwise the following check for the unknown type
    // would pass without any reaction.
    m.ResistorCalcKind()->SetSwitchStatus(rkDesignP1);
    m.ResistorType()->SetSwitchStatus(rtUnknown);
    EXPECT_EQ(m.ResistorCalcKind()->GetSwitchStatus(), rkDesignAuto);

    // Indexed by the control range: 0 and 3 give set point 1, 1 and 2 give 0. The loop begins with
    // 3 so that setting range 0 is a real change.
    const int32_t expected[] = {1, 0, 0, 1};
    for (int32_t range : {3, 0, 1, 2, 3}) {
        m.ControlRange()->SetSwitchStatus(range);
        EXPECT_EQ(m.SetPoint()->GetSwitchStatus(), expected[range]) << range;
    }
}

TEST(MCMControlValvesCalc, CheckingResistorsEstimatesAMissingOutletPressure) {
    TCalcFixture f;
    TCalcTestModule& m = *f.Module;
    f.P("P1")->SetValue(10);
    m.p2res()->SetValue(4);
    m.P2NC()->SetValue(3);
    m.UseResistors()->SetChecked(true);
    // The choked outlet of 3 lies below the resistor outlet of 4, so it is not used. The estimate
    // is halfway between inlet and resistor outlet: (10 + 4) / 2 = 7.
    EXPECT_NEAR(double(m.p2()->GetValue()), 7.0, 1e-12);
    // A choked outlet above the resistor outlet is taken as it is.
    m.UseResistors()->SetChecked(false);
    m.p2()->SetValue(NA());
    m.P2NC()->SetValue(5);
    m.UseResistors()->SetChecked(true);
    EXPECT_NEAR(double(m.p2()->GetValue()), 5.0, 1e-12);
    // An entered outlet pressure stays.
    m.UseResistors()->SetChecked(false);
    m.p2()->SetValue(6);
    m.UseResistors()->SetChecked(true);
    // The choked outlet is still 5 from the step before, so a new estimate would be visible next
    // to the entered 6.
    EXPECT_EQ(m.p2()->GetValue(), 6);
    // Without an inlet pressure nothing is estimated and nothing raises.
    m.UseResistors()->SetChecked(false);
    m.p2()->SetValue(NA());
    m.P2NC()->SetValue(NA());
    f.P("P1")->SetValue(NA());
    EXPECT_NO_THROW(m.UseResistors()->SetChecked(true));
    EXPECT_TRUE(IsNA(m.p2()->GetValue()));
}

// The user's toggle of the resistor switch goes through the switch itself: it announces
// the change before it takes it over and reports it afterwards, so the outlet pressures
// are stored first and swapped back in after the change. Nothing entered may get lost:
// not when the switch leaves its undefined state, and not when the change is announced
// once more before it is made.
TEST(MCMControlValvesCalc, TogglingTheResistorsSwapsTheEnteredOutletPressuresAndBack) {
    for (const bool announcedTwice : {false, true}) {
        SCOPED_TRACE(announcedTwice ? "announced twice" : "switch only");
        TCalcFixture f;
        TCalcTestModule& m = *f.Module;
        const char* p2s[4] = {"p2", "p2Ap2", "p2Ap3", "p2ApX"};
        const char* p2res[4] = {"p2res", "p2resAp2", "p2resAp3", "p2resApX"};
        f.P("P1")->SetValue(20);
        // Eight different pressures, so that a swap between points would be noticed as well: p2
        // gets 9 to 12 and p2res 3 to 6, all below the inlet pressure of 20.
        for (int i = 0; i < 4; ++i) {
            f.P(p2s[i])->SetValue(9 + i);
            f.P(p2res[i])->SetValue(3 + i);
        }
        // Turns on the inherited store, which the other tests leave out.
        m.RealPressureStore = true;
        m.Optimization()->SetChecked(true);
        // A new module's switch is undefined: nothing was stored before it is first
        // set, so nothing is written back either.
        ASSERT_EQ(m.UseResistors()->GetSwitchStatus(), cbGrayed);
        m.UseResistors()->SetChecked(false);
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(f.P(p2s[i])->GetValue(), 9 + i) << p2s[i];
            EXPECT_EQ(f.P(p2res[i])->GetValue(), 3 + i) << p2res[i];
        }
        auto toggle = [&](bool Value) {
            // Sends the announcement once by hand before the switch sends its own. A second
            // storing must not replace the kept pressures with wrong ones.
            if (announcedTwice) m.CalcEvent(ceBeforeFieldChange, m.UseResistors());
            m.UseResistors()->SetChecked(Value);
        };
        // After switching on, each pair has changed places. For point 3 that means p2Ap3 goes from
        // 11 to 5 and p2resAp3 from 5 to 11; switching off brings both back.
        toggle(true);
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(f.P(p2s[i])->GetValue(), 3 + i) << p2s[i];
            EXPECT_EQ(f.P(p2res[i])->GetValue(), 9 + i) << p2res[i];
        }
        toggle(false);
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(f.P(p2s[i])->GetValue(), 9 + i) << p2s[i];
            EXPECT_EQ(f.P(p2res[i])->GetValue(), 3 + i) << p2res[i];
        }
        EXPECT_TRUE(m.Optimization()->GetChecked());
        // Setting the switch to the state it already has changes nothing.
        m.UseResistors()->SetChecked(false);
        EXPECT_EQ(f.P("p2")->GetValue(), 9);
        EXPECT_EQ(f.P("p2res")->GetValue(), 3);
    }
}

TEST(MCMControlValvesCalc, TheInletSizeIsCopiedToAnOutletPipeWithoutSize) {
    TCalcFixture f;
    TCalcTestModule& m = *f.Module;
    auto* enterDi = qobject_cast<TCalcListSwitch*>(f.Item("EnterDi"));
    for (const char* kind : {"DN", "Di", "Da"}) enterDi->AddValue(QLatin1String(kind));
    enterDi->SetSwitchStatus(0);
    auto* dn = qobject_cast<TCustomCalcMultiSwitch*>(f.Item("DN"));
    for (TCustomCalcMultiSwitch* s : {dn, static_cast<TCustomCalcMultiSwitch*>(m.DN1())})
        for (const char* size : {"DN 80", "DN 100", "DN 150"}) s->AddValue(QLatin1String(size));
    // -1 stands for no size chosen. This is the state in which the outlet pipe accepts the inlet's
    // size.
    dn->SetSwitchStatus(-1);
    m.DN1()->SetText(QStringLiteral("DN 100"));
    EXPECT_EQ(dn->GetText(), u"DN 100");
    // An outlet pipe larger than the inlet keeps its size.
    dn->SetText(QStringLiteral("DN 150"));
    // The outer diameters are set before DN1 changes, because the reaction to DN1 compares them:
    // 168.3 at the outlet is larger than 114.3 at the inlet, so the outlet stays at DN 150.
    f.P("DaP")->SetValue(168.3L);
    m.DaP1()->SetValue(114.3L);
    m.DN1()->SetText(QStringLiteral("DN 80"));
    EXPECT_EQ(dn->GetText(), u"DN 150");
}

TEST(MCMControlValvesCalc, ValvesOutsideTheGlobeGroupHaveNoLowNoiseTrim) {
    for (int32_t design : {1, 2}) {
        TCalcFixture f;
        TCalcTestModule& m = *f.Module;
        // A globe valve comes first so that the low-noise design can be chosen at all before the
        // change of type takes it away.
        m.ValveType()->SetSwitchStatus(vtGlobe);
        m.LowNoiseDesign()->SetSwitchStatus(design);
        m.ValveType()->SetSwitchStatus(vtButterfly);
        // The chosen design must fall back to 0 and both trims must leave the visible list;
        // otherwise a hidden choice would remain in effect.
        EXPECT_EQ(m.LowNoiseDesign()->GetSwitchStatus(), 0) << design;
        EXPECT_FALSE(m.LowNoiseDesign()->GetVisibleIndexes().Contains(1));
        EXPECT_FALSE(m.LowNoiseDesign()->GetVisibleIndexes().Contains(2));
        EXPECT_TRUE(m.ButterflyType()->GetUtilized());
        EXPECT_FALSE(m.GlobeType()->GetUtilized());
    }
}

TEST(MCMControlValvesCalc, CaptionsOfTheMachNumberAndOfThePressureRatio) {
    TCalcFixture f;
    TCalcTestModule& m = *f.Module;
    m.UseResistors()->SetChecked(true);
    m.ResistorType()->SetSwitchStatus(rtPerforatedPlug);
    // Read directly after the switch, without a calculation: the caption follows the resistor type
    // and the use of resistors. With the resistors off the perforated plug no longer counts and
    // the valve outlet is named again.
    EXPECT_EQ(m.MaDNsound()->GetCaption(), u"Machzahl (nach der 1. Stufe)");
    m.ResistorType()->SetSwitchStatus(rtValve);
    EXPECT_EQ(m.MaDNsound()->GetCaption(), u"Machzahl (Ventilaustritt)");
    m.ResistorType()->SetSwitchStatus(rtPerforatedPlug);
    m.UseResistors()->SetChecked(false);
    EXPECT_EQ(m.MaDNsound()->GetCaption(), u"Machzahl (Ventilaustritt)");

    // The medium starts as a liquid: a gas first, so that both changes are seen.
    f.L("Phase")->SetSwitchStatus(phGas);
    EXPECT_EQ(m.x()->GetShortCaption(), u"x");
    f.L("Phase")->SetSwitchStatus(phLiquid);
    EXPECT_EQ(m.x()->GetShortCaption(), u"xF");
    EXPECT_FALSE(m.SteamConverter()->GetUtilized());
    f.L("Phase")->SetSwitchStatus(phGas);
    EXPECT_EQ(m.x()->GetShortCaption(), u"x");
}

TEST(MCMControlValvesCalc, AFluidNameChangeRevertsTheCasNumbersAlsoWhenTheRecalculationFails) {
    TCalcFixture f;
    TCalcTestModule& m = *f.Module;
    // The inlet and the outlet substance modules are gathered in one list, since the name change
    // has to clear the CAS number in both groups.
    std::vector<TCVSubstanceModule*> all(std::begin(f.Document.Substances),
                                         std::end(f.Document.Substances));
    all.insert(all.end(), std::begin(f.Document.Substances2), std::end(f.Document.Substances2));
    for (TCVSubstanceModule* s : all) s->CASNo()->SetText(QStringLiteral("7732-18-5"));
    m.CalcEvent(ceBeforeFieldChange, f.Item("Fluidname"));
    for (TCVSubstanceModule* s : all) EXPECT_TRUE(s->CASNo()->GetText().isEmpty());
    // The event recalculates the first substance module once, after which the flag is down again.
    EXPECT_EQ(f.Document.Substances[0]->Calculations, 1);
    EXPECT_FALSE(m.GetFluidNameChange());
    f.Document.Substances[0]->Fail = true;
    // The exception reaches the caller, but the flag must be lowered all the same. If it stayed
    // up, later calls of Calculate would do nothing, as the first test shows.
    EXPECT_THROW(m.CalcEvent(ceBeforeFieldChange, f.Item("Fluidname")), std::runtime_error);
    EXPECT_FALSE(m.GetFluidNameChange());
}

TEST(MCMControlValvesCalc, TheDocumentIsToldOfOutletSubstancesConnectionsAndCleanUps) {
    TCalcFixture f;
    TCalcTestModule& m = *f.Module;
    // A looked-up density needs the outlet substance modules.
    f.P("Rho1")->SetValue(5);
    f.P("Rho1")->SetInputState(isDataBase);
    f.Recalculate();
    EXPECT_TRUE(f.Document.CalcSubstances2);
    f.P("Rho1")->SetInputState(isUser);
    f.Recalculate();
    EXPECT_FALSE(f.Document.CalcSubstances2);
    EXPECT_GT(f.Document.CleanUps, 0);
    EXPECT_GT(f.Document.AdditionalCleanUps, 0);
    // Exactly one of the two density links is on at a time: fCCRho2v for the plain valve, fCCRho2r
    // once the perforated plug stands behind it.
    EXPECT_TRUE(f.Document.Connector("fCCRho2v"));
    EXPECT_FALSE(f.Document.Connector("fCCRho2r"));
    m.UseResistors()->SetChecked(true);
    m.ResistorType()->SetSwitchStatus(rtPerforatedPlug);
    f.Recalculate();
    EXPECT_FALSE(f.Document.Connector("fCCRho2v"));
    EXPECT_TRUE(f.Document.Connector("fCCRho2r"));
    // A flashing resistor outside automatic design is reported twice.
    f.Document.Flashing1 = true;
    m.ResistorCalcKind()->SetSwitchStatus(rkRecalc);
    f.Recalculate();
    // The two messages share a number and differ in their first item. The second names p2 twice,
    // and Has expects the repetition.
    EXPECT_TRUE(f.Has(922, {m.ResistorCalcKind(), m.p2(), f.Item("Pv1")}));
    EXPECT_TRUE(f.Has(922, {m.p2(), m.p2(), f.Item("Pv1")}));
    f.Document.ShowDP2DH = true;
    f.Recalculate();
    EXPECT_EQ(m.GetControlQuantity(), cqP2);
    // Changes of the sizing data start the optimal-Kvs calculation.
    m.KvsOpt = 0;
    // Changing kvs triggers the request through the reaction to the item, without a calculation.
    m.kvs()->SetValue(20);
    EXPECT_GT(m.KvsOpt, 0);
}

// A link the document lacks is looked for again once the document gains a
// child or one of its children takes the link's name.
TEST(MCMControlValvesCalc, ALinkTheDocumentLackedIsFoundOnceItIsThere) {
    TCalcFixture f;
    auto* rho2v = f.Document.findChild<TCVConnector*>(QStringLiteral("fCCRho2v"));
    ASSERT_NE(rho2v, nullptr);
    // Takes the name away from the existing link, so the module searches for it in vain. The link
    // is switched off here to reveal any access to it.
    rho2v->setObjectName(QStringLiteral("fCCRho2vElsewhere"));
    rho2v->SetEnabled(false);
    f.Recalculate();
    // The second run starts after a search that found nothing. It must neither fail nor switch the
    // link that now has another name.
    f.Recalculate();
    EXPECT_FALSE(rho2v->GetEnabled());
    // Renamed to the link's name: switched as the calculation says.
    rho2v->setObjectName(QStringLiteral("fCCRho2v"));
    f.Recalculate();
    EXPECT_TRUE(rho2v->GetEnabled());
    // Gone, then a new link of that name.
    delete rho2v;
    // Runs once with the link destroyed, so a pointer kept from the earlier runs must have been
    // dropped by now.
    f.Recalculate();
    // The new link is a child of the document, which deletes it; it starts disabled so that the
    // next calculation has something to change.
    auto* added = new TCVConnector(&f.Document, "fCCRho2v");
    added->SetEnabled(false);
    f.Recalculate();
    EXPECT_TRUE(added->GetEnabled());
}

TEST(MCMControlValvesCalc, AFailingStepStillEndsTheCalculationAndTheBracket) {
    TCalcFixture f;
    TCalcTestModule& m = *f.Module;
    int after = 0;
    m.AfterCalculate = [&after](QObject*) { ++after; };
    m.FailNoise = true;
    EXPECT_THROW(m.Calculate(), std::runtime_error);
    // The closing notification is sent although the noise step threw, so listeners are not left
    // waiting for the end of a calculation.
    EXPECT_GT(after, 0);
    m.FailNoise = false;
    m.UseResistors()->SetChecked(true);
    m.ResistorType()->SetSwitchStatus(rtValve);
    EXPECT_EQ(m.MaDNsound()->GetCaption(), u"Machzahl (Ventilaustritt)");
    // The next run is not taken for a nested one.
    m.ResistorType()->SetSwitchStatus(rtPerforatedPlug);
    f.Recalculate();
    // With the perforated plug this link is switched off at the end of a full run. A module still
    // believing itself inside the failed calculation would not get that far.
    EXPECT_FALSE(f.Document.Connector("fCCRho2v"));

    m.UseResistors()->SetChecked(false);
    m.FailPressureStore = true;
    // The update bracket is counted, so the depth before the failing change is kept and compared:
    // an opening without its closing would leave the module blocked for updates.
    const int32_t depth = m.OwnUpdateCounter();
    EXPECT_THROW(m.UseResistors()->SetChecked(true), std::runtime_error);
    EXPECT_EQ(m.OwnUpdateCounter(), depth);
}

TEST(MCMControlValvesCalc, PipeAndValveSizeCaptionsFollowThePipeClassAndTheLineSwitch) {
    TCalcFixture f;
    TCalcTestModule& m = *f.Module;
    // Sends the event of a changed pipe class by hand, so the captions are tested without needing
    // any classes in the list.
    m.CalcEvent(ceValueFieldChange, f.Item("PipeClass"));
    EXPECT_TRUE(f.Item("PN")->GetCaption().endsWith(u" nach dem Ventil"))
        << f.Item("PN")->GetCaption().toStdString();
    EXPECT_TRUE(m.PN1()->GetCaption().endsWith(u" vor dem Ventil"));
    EXPECT_TRUE(f.Item("DN")->GetShortCaption().endsWith(u"2"));
    EXPECT_TRUE(m.DN1()->GetShortCaption().endsWith(u"1"));
    // Switched off first, so that switching on is a change and the two captions can be compared.
    // With the line size on, the valve's short caption equals that of the inlet list.
    m.LineValveSize()->SetChecked(false);
    const QString outlet = m.ListDN()->GetCaption();
    m.LineValveSize()->SetChecked(true);
    EXPECT_NE(m.ListDN()->GetCaption(), outlet);
    EXPECT_EQ(m.ListDN()->GetShortCaption(), m.ListDN1()->GetShortCaption());
}

TEST(MCMControlValvesCalc, TheValveStyleOffersItsClassesAndTheResistorTakesTheValvesClass) {
    TCalcFixture f;
    TCalcTestModule& m = *f.Module;
    // Hidden beforehand, so that the low detail level found later must come from the reaction to
    // the rotary type.
    m.InwardFlow()->SetDetailLevel(dlInvisible);
    m.ListPN()->AddValue(QStringLiteral("class 300"));
    // The resistor takes over the valve's class only for a rating from the database, so the state
    // is set before the text and the valve type.
    m.PNV()->SetInputState(isDataBase);
    m.ListPN()->SetText(QStringLiteral("class 300"));
    m.ValveType()->SetSwitchStatus(vtRotary);
    // A rotary valve is a heavy-duty valve without balanced trim or bellows.
    EXPECT_FALSE(m.ValveClass()->GetVisibleIndexes().Contains(vcUndefined));
    EXPECT_FALSE(m.ValveClass()->GetVisibleIndexes().Contains(vcStandard));
    for (int32_t c = vcHeavyDuty; c <= vcSpecial; ++c)
        EXPECT_TRUE(m.ValveClass()->GetVisibleIndexes().Contains(c)) << c;
    EXPECT_FALSE(m.BalancedTrim()->GetUtilized());
    EXPECT_FALSE(m.Bellows()->GetUtilized());
    EXPECT_EQ(m.InwardFlow()->GetDetailLevel(), dlLow);
    EXPECT_EQ(m.PNClassRes()->GetText(), u"class 300");
    EXPECT_TRUE(m.PNClassRes()->GetReadOnly());
    // A rating the user typed is no pressure class of the resistor.
    m.PNV()->SetInputState(isUser);
    // Stands for any change that makes the module look at the class again. The rating now counts
    // as typed by the user, so the resistor's class becomes -1, none chosen.
    m.BalancedTrim()->SetChecked(true);
    EXPECT_EQ(m.PNClassRes()->GetSwitchStatus(), -1);
}

TEST(MCMControlValvesCalc, TheOutletSubstanceModulesFollowThePhaseAndFlashing) {
    TCalcFixture f;
    TCalcTestModule& m = *f.Module;
    auto* phase = qobject_cast<TCalcListSwitch*>(f.Item("Phase"));
    for (const char* value : {"fluessig", "Dampf", "Gas"}) phase->AddValue(QLatin1String(value));
    phase->SetSwitchStatus(phLiquid);
    m.FlowStateAp2()->SetSwitchStatus(fsFlashing);
    // Index 1 belongs to point 2: the array starts with point 1. Flashing at point 2 must show in
    // this module.
    TCVSubstanceModule* outlet2 = f.Document.Substances2[1];
    EXPECT_EQ(outlet2->Phase()->GetSwitchStatus(), 1);
    EXPECT_EQ(outlet2->SaturatedPhase()->GetSwitchStatus(), 1);
    m.FlowStateAp2()->SetSwitchStatus(fsNormal);
    EXPECT_EQ(outlet2->Phase()->GetSwitchStatus(), 0);
    EXPECT_EQ(outlet2->SaturatedPhase()->GetSwitchStatus(), 0);
    // A gas passes its phase to every point; the saturated phase stays.
    phase->SetSwitchStatus(phGas);
    // The gas phase is written to each outlet module, while the saturated phase keeps the 0 it had
    // from the liquid.
    for (TCVSubstanceModule* s : f.Document.Substances2) {
        EXPECT_EQ(s->Phase()->GetSwitchStatus(), phGas);
        EXPECT_EQ(s->SaturatedPhase()->GetSwitchStatus(), 0);
    }
}

TEST(MCMControlValvesCalc, TheKvRatioIsShownUnlessOnOffOrTakenFromTheValvesCurve) {
    TCalcFixture f;
    TCalcTestModule& m = *f.Module;
    TCharacteristicValveSwitch valve;
    m.CharacteristicType()->SetSwitchStatus(3);
    f.Recalculate();
    EXPECT_FALSE(m.Phi0()->GetUtilized());
    m.CharacteristicType()->SetSwitchStatus(ctModified_eq);
    f.Recalculate();
    EXPECT_TRUE(m.Phi0()->GetUtilized());
    // With a data source that carries its own characteristic, the ratio is hidden even for a type
    // that showed it a moment ago.
    m.ValveType()->SetDataSourceCalcItem(&valve);
    f.Recalculate();
    EXPECT_FALSE(m.Phi0()->GetUtilized());
    // The switch is a local object that is destroyed before the fixture, so the module must let go
    // of it first.
    m.ValveType()->SetDataSourceCalcItem(nullptr);
}

TEST(MCMControlValvesCalc, OutletTemperaturesOfTheSteamConverterFollowItsChoice) {
    TCalcFixture f;
    TCalcTestModule& m = *f.Module;
    m.SteamConverter()->SetChecked(true);
    m.T2orDtv()->SetSwitchStatus(wiT2);
    // While wiT2 is chosen the two items of a point mirror each other in both directions: point 2
    // is entered on the converter's item, point 3 on the outlet temperature.
    m.t2wiAp2()->SetValue(150);
    EXPECT_EQ(m.t2Ap2()->GetValue(), 150);
    m.t2Ap3()->SetValue(120);
    EXPECT_EQ(m.t2wiAp3()->GetValue(), 120);
    m.T2orDtv()->SetSwitchStatus(wiDTv);
    // Choosing the difference empties t2 but leaves the converter's items alone. That is why 150
    // and 120 can come back as soon as wiT2 is chosen again.
    EXPECT_TRUE(IsNA(m.t2Ap2()->GetValue()));
    EXPECT_TRUE(IsNA(m.t2Ap3()->GetValue()));
    m.T2orDtv()->SetSwitchStatus(wiT2);
    EXPECT_EQ(m.t2Ap2()->GetValue(), 150);
    EXPECT_EQ(m.t2Ap3()->GetValue(), 120);
    // Without the converter an outlet temperature fills only an empty one.
    m.SteamConverter()->SetChecked(false);
    EXPECT_EQ(m.T2orDtv()->GetSwitchStatus(), wiDTv);
    m.t2Ap2()->SetValue(130);
    // The converter's item still holds 150 and is therefore not filled with the new 130.
    EXPECT_EQ(m.t2wiAp2()->GetValue(), 150);
}

// The same items changed again and again: an item that matched no reaction
// by name still gets the reactions to itself each time, a reacting item
// reacts each time, and an item under a new, reacting name reacts to it.
TEST(MCMControlValvesCalc, ReactionsHoldOverRepeatedChangesOfTheSameItems) {
    TCalcFixture f;
    TCalcTestModule& m = *f.Module;
    m.SteamConverter()->SetChecked(true);
    m.T2orDtv()->SetSwitchStatus(wiT2);
    for (Extended t : {150.0L, 160.0L, 170.0L}) {
        m.t2wiAp2()->SetValue(t);
        EXPECT_EQ(m.t2Ap2()->GetValue(), t);
        // A different value in each round, 120, 130 and 140, so each assignment is a real change
        // and has to be mirrored.
        m.t2Ap3()->SetValue(t - 30);
        EXPECT_EQ(m.t2wiAp3()->GetValue(), t - 30);
    }
    const int32_t expected[] = {1, 0, 0, 1};
    for (int round = 0; round < 2; ++round)
        for (int32_t range : {3, 0, 1, 2}) {
            m.ControlRange()->SetSwitchStatus(range);
            EXPECT_EQ(m.SetPoint()->GetSwitchStatus(), expected[range]) << range;
        }
    TCalcParameter* renamed = m.t2wiAp3();
    const QString name = renamed->Name();
    renamed->SetValue(90);
    // Taken after one change under the old name, when the module has already met the item and
    // found no reaction for it by name.
    const int before = m.KvsOpt;
    renamed->SetValue(95);
    EXPECT_EQ(m.KvsOpt, before);
    // Takes a name that does start the optimal-Kvs calculation. The next change must count once,
    // which fails if the earlier finding is kept for the item and not for its name.
    renamed->SetName(QStringLiteral("aMin"));
    renamed->SetValue(100);
    EXPECT_EQ(m.KvsOpt, before + 1);
    renamed->SetName(name);
    renamed->SetValue(105);
    // With the old name back the count stands still. The values 90, 95, 100 and 105 differ so that
    // none of the assignments is skipped as unchanged.
    EXPECT_EQ(m.KvsOpt, before + 1);
}

TEST(MCMControlValvesCalc, PipesOfTheLineSizeTakeTheDocumentsRatings) {
    TCalcFixture f;
    TCalcTestModule& m = *f.Module;
    auto* pn = qobject_cast<TCustomCalcMultiSwitch*>(f.Item("PN"));
    for (TCustomCalcMultiSwitch* s : {pn, static_cast<TCustomCalcMultiSwitch*>(m.PN1())})
        for (const char* rating : {"PN 6", "PN 10", "PN 16", "PN 25", "PN 40"})
            s->AddValue(QLatin1String(rating));
    // No rating is chosen yet, and the state is set to isDataBase so that the check below can see
    // it kept when the rating is filled in.
    pn->SetSwitchStatus(-1);
    pn->SetInputState(isDataBase);
    f.S("CheckP1")->SetChecked(true);
    m.LineSize()->SetChecked(true);
    // The index comes from the document, separately for outlet and inlet pipe, and the inlet
    // rating stays read-only as long as the line size is used.
    EXPECT_EQ(pn->GetSwitchStatus(), f.Document.FirstPNIndex);
    EXPECT_EQ(pn->GetInputState(), isDataBase);
    EXPECT_EQ(m.PN1()->GetSwitchStatus(), f.Document.FirstPN1Index);
    EXPECT_TRUE(m.PN1()->GetReadOnly());
    m.LineSize()->SetChecked(false);
    EXPECT_FALSE(m.PN1()->GetReadOnly());
}

} // namespace

#include "MCMControlValvesCalcTest.moc"

// The steps keep the items of their name lists for the item list: an item
// that takes the name of another between two calculations is the one the
// next calculation treats, the renamed one is left alone.
TEST(MCMControlValvesCalc, TheStepsTreatTheItemThatNowHasTheName) {
    TCalcFixture f;
    TCalcTestModule& m = *f.Module;
    // Lets the steps look up and keep their items under the original names before any name changes
    // hands.
    f.Recalculate();
    // One of the cases, EnterDi1, is used just when the line size is off.
    m.LineSize()->SetChecked(false);
    struct TCase {
        const char* Name;
        // What the calculation makes of the item: not used without the
        // steam converter, resistors and a gas, used without the line
        // size, not overrulable, or (a point-2 copy of a point-1 property
        // without the optimisation) no longer marked as set by the program.
        enum { Unused, Used, NotOverrulable, NotSetByProgram } Treated;
    };
    const TCase cases[] = {{"dsApX", TCase::Unused},
                           {"LaTot", TCase::Unused},
                           {"tvcAp2", TCase::Unused},
                           {"EnterDi1", TCase::Used},
                           {"rho2Ap2", TCase::NotOverrulable},
                           {"Eta1Ap2", TCase::NotSetByProgram}};
    std::vector<std::pair<TCalcItem*, TCalcItem*>> swapped;
    for (const TCase& c : cases) {
        TCalcItem* old = f.Item(c.Name);
        ASSERT_NE(old, nullptr);
        // The old item gives up the name before the new one takes it, so there is never more than
        // one item of that name in the list.
        old->SetName(QLatin1String(c.Name) + QStringLiteral("Old"));
        auto* replacement = new TInputParameter(&m, qNoUnit);
        replacement->SetName(QLatin1String(c.Name));
        m.AddCalcItem(replacement);
        ASSERT_EQ(m.CalcItemByName(QLatin1String(c.Name)), replacement);
        for (TCalcItem* item : {old, static_cast<TCalcItem*>(replacement)}) {
            // Both items start opposite to the expected result: EnterDi1 begins unused, dsApX
            // begins used. Whichever item the calculation treats therefore changes visibly, and
            // the other keeps its start value.
            item->SetUtilized(c.Treated != TCase::Used);
            item->SetCanBeOverruled(true);
            item->SetSetByProgram(true);
        }
        swapped.emplace_back(old, replacement);
    }
    // The case Eta1Ap2 depends on this: with the optimization on, the mark set by the program
    // would be wanted and not removed.
    ASSERT_FALSE(m.Optimization()->GetChecked());
    f.Recalculate();
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const auto [old, replacement] = swapped[i];
        SCOPED_TRACE(cases[i].Name);
        if (cases[i].Treated == TCase::NotOverrulable) {
            EXPECT_FALSE(replacement->GetCanBeOverruled());
            EXPECT_TRUE(old->GetCanBeOverruled());
        } else if (cases[i].Treated == TCase::NotSetByProgram) {
            EXPECT_FALSE(replacement->GetSetByProgram());
            EXPECT_TRUE(old->GetSetByProgram());
        } else {
            const bool used = cases[i].Treated == TCase::Used;
            EXPECT_EQ(replacement->GetUtilized(), used);
            // The old item still has its start value, the opposite of the result. For EnterDi1 the
            // replacement goes from unused to used and the old one stays unused.
            EXPECT_EQ(old->GetUtilized(), !used);
        }
    }
}

// The clean-up at the end of the steps reads the document's items by name,
// kept for the document's item list: an item the document gains later is the
// one the next calculation reads (here a sizing value without a value, which
// asks the document to clean up the additional calculations).
TEST(MCMControlValvesCalc, TheCleanUpReadsTheItemTheDocumentNowHas) {
    TCalcFixture f;
    TCalcTestModule& m = *f.Module;
    SetPoint1(f);
    // With point 1 complete and a value for kvs, nothing asks for the additional clean-up, which
    // gives a steady starting point.
    m.kvs()->SetValue(20);
    f.Recalculate();
    const int before = f.Document.AdditionalCleanUps;
    f.Recalculate();
    // Two runs in a row must leave the counter unchanged; otherwise the increase expected at the
    // end would say nothing about the new item.
    ASSERT_EQ(f.Document.AdditionalCleanUps, before);
    auto* empty = new TInputParameter(&m, qNoUnit);
    empty->SetName(QStringLiteral("kvs"));
    // Added to the document's own list and not to the module's, because that is where the clean-up
    // looks up its items. The assertion after it makes sure the name now leads to the empty item.
    f.Document.AddCalcItem(empty);
    ASSERT_EQ(f.Document.CalcItemByName(QStringLiteral("kvs")), empty);
    f.Recalculate();
    EXPECT_EQ(f.Document.AdditionalCleanUps, before + 1);
}
