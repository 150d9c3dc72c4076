// The server's depressurisation window: the estimate and simulation commands
// follow the document, the simulation's characteristics are reused or made
// anew as the user chooses, printing computes outdated curves off screen and
// puts the curve window back, and the hint in the results returns after it.
#include "automation/fDepressure.h"

#include "base/controls/YRKExtCtrlsChart.h"
#include "base/declarations/MathUtil.h"
#include "base/forms/UPrintables.h"
#include "base/forms/YRKComCtrls.h"
#include "base/rtl/ClassRegistry.h"
#include "base/units/CalcTypes.h"
#include "core/framework/CompCalcLinkMultiSwitches.h"
#include "core/framework/CompCalcLinkParameters.h"
#include "core/framework/CompCalcLinkSwitches.h"
#include "core/windows/FNameDialog.h"
#include "modules/depressure/MCMDepressure.h"
#include "modules/depressure/SCMDepressure.h"
#include "windows/depressure/UDPCharacteristics.h"
#include "windows/depressure/fDepressureCurves.h"

#include <QAction>
#include <QLineSeries>
#include <QLabel>
#include <QMenu>
#include <QToolBar>

#include <gtest/gtest.h>

namespace {

// Answers the outdated-curves question with Choice (mrOk) or cancels.
struct TQuestionRecorder {
    // Tests declare the recorder before the window, so it is destroyed after it and the hook still
    // answers whatever the window asks while closing. The hook keeps a pointer to this object, so
    // a recorder must stay where it was built.
    TQuestionRecorder() {
        YRKComCtrls::SetMessageDlgHook([this](YRKComCtrls::TMessageDlgContent& Content) {
            // The simulation's own questions go on with it.
            if (!Content.HasChoices)
                return TModalResult(Content.DlgType == mtConfirmation ? mrYes : mrOk);
            Texts << Content.Text;
            // ChoiceIndex works in both directions: on entry it holds the preselected answer, on
            // return the chosen one. It has to be noted before the next line overwrites it.
            Presets << Content.ChoiceIndex;
            Content.ChoiceIndex = Choice;
            // Choice is handed back even when Answer is mrCancel, so a cancelled question still
            // carries an index that the window has to ignore.
            return Answer;
        });
    }
    // Sets an empty hook instead of an earlier one, so two recorders can't be nested: the inner
    // one's end would leave the outer one without questions.
    ~TQuestionRecorder() { YRKComCtrls::SetMessageDlgHook({}); }
    QStringList Texts;
    QList<int32_t> Presets;
    int32_t Choice = 0;
    TModalResult Answer = mrOk;
};

class TTestDepressureWindow : public TFormMainDepressure {
public:
    // The user's ideal gas of air's data from vessel 1 at 10 bar into
    // vessel 2 at 2 bar, both of 1 m³ at 20 °C, through 10 m of 100 mm pipe
    // on both sides of a valve of kvs 25 that opens in 10 s, simulated in
    // 20 steps.
    TTestDepressureWindow() {
        TCustomMCMDepressure* m = SCMDepressure1->MCMDepressure1();
        // Lives to the end of the constructor, so the switches, the overruled kappa and the whole
        // table below are set within one update.
        TModuleUpdateScope update(SCMDepressure1, true);
        m->FluidName()->SetText(QStringLiteral("Luftgemisch"));
        m->Phase()->SetSwitchStatus(phGas);
        m->GasMedium()->SetSwitchStatus(gmGasOp);
        m->RhoNRiM()->SetSwitchStatus(rrmM);
        m->kappa1V1()->OverruleValue(1.4L, false);
        // Only the first entry spells out std::pair: it fixes the element type as a C string with
        // a long double, and the braced entries after it convert to that. The names are looked up
        // at run time, so a misspelt one shows up as a failure in SetValue, not when compiling.
        for (const auto& [name, value] : {std::pair{"Tc", -140.5L},
                                          {"Pc", 37.9L},
                                          {"M", 28.96L},
                                          {"T1", 20.0L},
                                          {"t2V2", 20.0L},
                                          {"Vol1", 1.0L},
                                          {"Vol2", 1.0L},
                                          {"Len1", 10.0L},
                                          {"Len2", 10.0L},
                                          {"DiP1", 100.0L},
                                          {"DiP", 100.0L},
                                          {"K1", 0.05L},
                                          {"K", 0.05L},
                                          {"Zeta1", 0.0L},
                                          {"Zeta2", 0.0L},
                                          {"DNV", 100.0L},
                                          {"kvs", 25.0L},
                                          {"tclose", 10.0L},
                                          {"Resolution", 20.0L},
                                          {"p1V1", 10.0L},
                                          {"p2V2", 2.0L}})
            SetValue(name, value);
    }
    // The document set for the simulation, calculated.
    void CalculateForSimulation() {
        // The switch comes before the recalculation because the enabled state of the simulation
        // command depends on it: with ctEstimation the command stays disabled even where the
        // pressures would allow a run.
        SCMDepressure1->MCMDepressure1()->CalcType()->SetSwitchStatus(ctSimulation);
        CalcSourceAfterCalculate();
    }
    // The assertion leaves only this method, so after a wrong name the test is marked as failed
    // but runs on with the old value. Tests call CalcSourceAfterCalculate after it before they
    // look at the actions.
    void SetValue(const char* Name, Extended Value) {
        auto* parameter = qobject_cast<TCalcParameter*>(
            SCMDepressure1->GetMainCalcModule()->CalcItemByName(QLatin1String(Name)));
        ASSERT_NE(parameter, nullptr) << Name;
        parameter->SetValue(Value);
    }
    // Answers the name dialog without showing it, since a modal window would stop the test. A
    // refusal returns before the counter moves, so Copies counts accepted dialogs only and the
    // names run "Kopie 1", "Kopie 2" and so on.
    int ExecuteNameDialog(TFormNameDialog& Dialog) override {
        if (RefuseCopy) return QDialog::Rejected;
        Dialog.SetIdent(QStringLiteral("Kopie %1").arg(++Copies));
        return QDialog::Accepted;
    }
    bool RefuseCopy = false;
    bool PrintGraphicsWanted() const override { return WantGraphics; }
    using TFormMainDepressure::CalcSourceAfterCalculate;
    bool WantGraphics = true;
    int Copies = 0;
};

TEST(FormMainDepressure, RegisteredByClassNameForTheKind) {
    EXPECT_EQ(CalcTypes::CalcFormClass(ckDepressure), TFormMainDepressure::ClassInfo());
    EXPECT_NE(CalcTypes::CalcSCM(ckDepressure), nullptr);
    TFormMainDepressure window;
    EXPECT_EQ(window.GetSCMDepressure(), window.SCMDepressure1);
    EXPECT_EQ(window.ItemIndex(), 0);
    EXPECT_NE(window.FormCurves(), nullptr);
    EXPECT_EQ(window.ActionChars()->text(), QStringLiteral("Simulation"));
    EXPECT_EQ(window.ActionEstimation->text(), QStringLiteral("Abschaetzung"));
    EXPECT_FALSE(window.LabelActualize->isHidden());
    // The estimate follows the simulation wherever that stands.
    int places = 0;
    // An action's associated objects can include widgets other than bars and menus, where the
    // order of the actions says nothing to the user; those are passed over.
    for (QObject* object : window.ActionChars()->associatedObjects()) {
        auto* widget = qobject_cast<QWidget*>(object);
        if (!widget || !(qobject_cast<QToolBar*>(widget) || qobject_cast<QMenu*>(widget))) continue;
        const QList<QAction*> actions = widget->actions();
        const qsizetype at = actions.indexOf(window.ActionChars());
        // Ends the test before the next line could index past the last action.
        ASSERT_LT(at + 1, actions.size());
        EXPECT_EQ(actions[at + 1], window.ActionEstimation);
        ++places;
    }
    // Without this count the loop would pass even if the simulation stood in no toolbar or menu at
    // all.
    EXPECT_GE(places, 2);
    const QList<QAction*> standard = window.Bar(QStringLiteral("Standard"))->actions();
    const qsizetype at = standard.indexOf(window.ActionEstimation);
    // Rules out both an absent action (-1) and one in first place (0), so that at - 1 below is a
    // valid index.
    ASSERT_GT(at, 0);
    EXPECT_EQ(standard[at - 1], window.ActionChars());
    EXPECT_EQ(standard[at + 1], window.ActionUndo);
}

TEST(FormMainDepressure, ActionsFollowTheDocument) {
    TTestDepressureWindow window;
    window.CalcSourceAfterCalculate();
    EXPECT_TRUE(window.ActionEstimation->isEnabled());
    // The calculation type has not been chosen yet, so the expected state is taken from the
    // document instead of being fixed here.
    EXPECT_EQ(window.ActionChars()->isEnabled(), window.SCMDepressure1->SimulationIsPossible());
    window.CalculateForSimulation();
    EXPECT_TRUE(window.ActionChars()->isEnabled());
    // Vessel 1 stands at 10 bar, so 12 bar in vessel 2 leaves no pressure drop from 1 to 2, and
    // neither command has anything to compute.
    window.SetValue("p2V2", 12);
    window.CalcSourceAfterCalculate();
    EXPECT_FALSE(window.ActionEstimation->isEnabled());
    EXPECT_FALSE(window.ActionChars()->isEnabled());

    window.SetValue("p2V2", 2);
    window.SCMDepressure1->MCMDepressure1()->CalcType()->SetSwitchStatus(ctEstimation);
    window.CalcSourceAfterCalculate();
    EXPECT_TRUE(window.ActionEstimation->isEnabled());
    EXPECT_FALSE(window.ActionChars()->isEnabled());
    // Clearing the flag first makes the check after the trigger meaningful: only a new estimate
    // can have set it again.
    window.SCMDepressure1->SetValuesAreUpToDate(false);
    window.ActionEstimation->trigger();
    EXPECT_TRUE(window.SCMDepressure1->GetValuesAreUpToDate());
    EXPECT_TRUE(MathUtil::IsAvail(window.SCMDepressure1->MCMDepressure1()->te()->GetValue()));
}

TEST(FormMainDepressure, DisabledSimulationDoesNothing) {
    TTestDepressureWindow window;
    window.SetValue("p2V2", 12);
    window.CalcSourceAfterCalculate();
    ASSERT_FALSE(window.ActionChars()->isEnabled());
    // True here means "not cancelled", not "curves exist": with the command disabled the call
    // succeeds and still leaves no characteristics.
    EXPECT_TRUE(window.ShowGraphicsResult(false));
    EXPECT_EQ(window.GetCharacteristics(), nullptr);
}

TEST(FormMainDepressure, MutedShowReusesOutdatedCharacteristicsUnasked) {
    TQuestionRecorder questions;
    TTestDepressureWindow window;
    window.CalculateForSimulation();
    ASSERT_TRUE(window.ShowGraphicsResult(false));
    auto* first = dynamic_cast<tDPCharacteristics*>(window.GetCharacteristics());
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(window.GetCharIsCalculated());
    EXPECT_TRUE(window.FormCurves()->isVisible());
    EXPECT_EQ(window.FormCurves()->YRKChart->LeftAxis()->titleText(),
              QStringLiteral("p [bar(a)]"));
    // The vessel-1 pressure over the whole run.
    EXPECT_GT(window.FormCurves()->Seriesp1->count(), 10);
    EXPECT_TRUE(questions.Texts.isEmpty());

    // Marks the curves as outdated without touching the document, which is enough to bring up the
    // question in an unmuted call.
    window.SetCharIsCalculated(false);
    ASSERT_TRUE(window.ShowGraphicsResult(true));
    EXPECT_TRUE(questions.Texts.isEmpty());
    // The same object is filled again, so pointers to it stay valid and the curve window still
    // counts one.
    EXPECT_EQ(window.GetCharacteristics(), first);
    EXPECT_TRUE(window.GetCharIsCalculated());
    EXPECT_EQ(window.FormCurves()->CharacteristicCount(), 1);
}

TEST(FormMainDepressure, QuestionPreselectsTheLastAnswer) {
    TQuestionRecorder questions;
    TTestDepressureWindow window;
    window.CalculateForSimulation();
    ASSERT_TRUE(window.ShowGraphicsResult(false));
    tCharacteristics* first = window.GetCharacteristics();

    // A new graph: the document continues as a copy with characteristics of its own.
    window.SetCharIsCalculated(false);
    questions.Choice = 1;
    ASSERT_TRUE(window.ShowGraphicsResult(false));
    ASSERT_EQ(questions.Presets.size(), 1);
    // No answer has been given before, so the first question comes with index 0.
    EXPECT_EQ(questions.Presets[0], 0);
    EXPECT_TRUE(questions.Texts[0].contains(
        QStringLiteral("sind nicht mehr aktuell.\r\rSie koennen entweder")));
    EXPECT_EQ(window.ItemIndex(), 1);
    EXPECT_EQ(window.Copies, 1);
    EXPECT_NE(window.GetCharacteristics(), first);
    EXPECT_EQ(window.FormCurves()->CharacteristicCount(), 2);

    // The next question offers the answer given last; Cancel computes nothing.
    window.SetCharIsCalculated(false);
    // Choice is still 1 from above; only the button changes, so the preset of 1 checked below
    // stems from the earlier answer.
    questions.Answer = mrCancel;
    EXPECT_FALSE(window.ShowGraphicsResult(false));
    ASSERT_EQ(questions.Presets.size(), 2);
    EXPECT_EQ(questions.Presets[1], 1);
    EXPECT_FALSE(window.GetCharIsCalculated());
    EXPECT_EQ(window.ItemIndex(), 1);
}

TEST(FormMainDepressure, FailedCopyForANewGraphCountsAsCancel) {
    TQuestionRecorder questions;
    TTestDepressureWindow window;
    window.CalculateForSimulation();
    ASSERT_TRUE(window.ShowGraphicsResult(false));
    tCharacteristics* first = window.GetCharacteristics();
    window.SetCharIsCalculated(false);
    window.RefuseCopy = true;
    // Answer remains mrOk, so the false result below comes from the refused name dialog and not
    // from the question.
    questions.Choice = 1;
    EXPECT_FALSE(window.ShowGraphicsResult(false));
    EXPECT_EQ(window.GetCharacteristics(), first);
    EXPECT_FALSE(window.GetCharIsCalculated());
    EXPECT_EQ(window.FormCurves()->CharacteristicCount(), 1);
}

TEST(FormMainDepressure, PrintingComputesOutdatedCurvesOffScreenAndRestoresTheWindow) {
    TQuestionRecorder questions;
    TTestDepressureWindow window;
    window.CalculateForSimulation();
    TFormDepressureCurves* curves = window.FormCurves();
    // A position and size unlike a default one, so that a window left moved or resized by the
    // off-screen computation would be noticed.
    curves->setGeometry(120, 130, 500, 320);
    ASSERT_FALSE(curves->isVisible());
    const QRect before = curves->geometry();

    ASSERT_TRUE(window.BeforePrintElements(true));
    EXPECT_TRUE(questions.Texts.isEmpty());
    EXPECT_TRUE(window.GetCharIsCalculated());
    EXPECT_NE(window.GetCharacteristics(), nullptr);
    EXPECT_FALSE(curves->isVisible());
    EXPECT_EQ(curves->geometry().topLeft(), before.topLeft());
    EXPECT_EQ(curves->size(), before.size());
    EXPECT_EQ(curves->SavePos(), spClose);
    EXPECT_EQ(curves->SaveSize(), ssClose);
    // The hint is hidden from BeforePrintElements until AfterPrintElements, so the two calls
    // belong together; without the second the hint would stay away.
    EXPECT_TRUE(window.LabelActualize->isHidden());
    window.AfterPrintElements(true);
    EXPECT_FALSE(window.LabelActualize->isHidden());

    // A shown curve window is shown again after printing; current curves
    // are printed as they are.
    curves->show();
    TFQPrintableMeta target;
    ASSERT_TRUE(window.PrintGraphics(&target));
    EXPECT_TRUE(curves->isVisible());
    // One print in the whole test: the computation for BeforePrintElements above did not count as
    // one.
    EXPECT_EQ(curves->PrintCount(), 1);
}

TEST(FormMainDepressure, PrintingWithoutGraphicsLeavesOutdatedCurves) {
    TQuestionRecorder questions;
    TTestDepressureWindow window;
    window.WantGraphics = false;
    window.CalculateForSimulation();
    // Leaving out the graphics is no failure: printing may go on, although the simulation was
    // possible and its curves were never computed.
    ASSERT_TRUE(window.BeforePrintElements(true));
    EXPECT_EQ(window.GetCharacteristics(), nullptr);
    EXPECT_TRUE(window.LabelActualize->isHidden());
    window.AfterPrintElements(true);
    EXPECT_FALSE(window.LabelActualize->isHidden());
}

} // namespace
