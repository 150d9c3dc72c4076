// The curves of the valve edit window: entered, re-fitted and deleted
// through the curve regression window, what a fit leaves in the record,
// what a regression window left without a fit leaves as it was, the
// maker's records, the close questions, and the window on a record of the
// valve database.
#include "windows/controlvalves/fEditValve.h"

#include "base/forms/YRKComCtrls.h"
#include "base/rtl/DBClient.h"
#include "core/controls/ExtCalcControlsField.h"
#include "core/controls/AAGroupBox.h"
#include "core/framework/CompCalcLinkDocument.h"
#include "core/framework/CompCalcLinkMultiSwitches.h"
#include "core/framework/CompCalcLinkParameters.h"
#include "core/framework/CompCalcLinkSwitches.h"
#include "core/framework/PointSeries.h"
#include "modulebase/UDBControlValveInterface.h"
#include "modules/controlvalves/MCMControlValves.h"
#include "modules/controlvalves/MCMaValve.h"
#include "modules/controlvalves/SCMControlValves.h"
#include "modules/controlvalves/SCMaValve.h"
#include "modules/regression/SCMRegression.h"
#include "tests/modules/controlvalves/ValveRecordFixture.h"
#include "tests/windows/controlvalves/CVWindowTestWindow.h"
#include "windows/controlvalves/fShowAllControlValveFunctions.h"
#include "windows/regression/fMainRegression.h"

#include <QAction>
#include <QApplication>
#include <QPushButton>
#include <QComboBox>
#include <QStringList>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

// The edit window with its modal windows answered by the test.
class TEditValveTestForm : public TFormEditValve {
public:
    using TFormEditValve::TFormEditValve;
    // What the user does in the regression window; none closes it untouched.
    std::function<void(TFormMainRegression&)> Regression;
    // The counters start at 0 with each form. The overrides below raise them where the real window
    // would open and wait for a user.
    int Regressions = 0;
    int ShownFunctions = 0;
    int ShownAll = 0;
    int ChartsShown = 0;
    // The regression document as the window opened it.
    int OpenedType = -1;
    // -1, as for the type, is no status of the switch, so a test can tell that no regression
    // window was opened.
    int OpenedInput = -1;
    QString OpenedIdentifier;

protected:
    // The type, input and identifier are noted before the test's function runs, because that
    // function may change them. The result is 0 whether the fit was taken or dropped, so the edit
    // window has to learn the outcome in another way than from this value.
    int ExecuteRegression(TFormMainRegression& Window) override {
        ++Regressions;
        TSCMRegression* r = Window.GetCurrentSCM();
        OpenedType = r->RegressionType()->GetSwitchStatus();
        OpenedInput = r->InputOf()->GetSwitchStatus();
        OpenedIdentifier = r->Identifier()->GetText();
        if (Regression)
            Regression(Window);
        else
            Window.close();
        return 0;
    }
    int ExecuteShowFunction(TFormShowFunction&) override {
        ++ShownFunctions;
        return 0;
    }
    int ExecuteShowAllCurves(TFormShowAllControlValveFunctions& Window) override {
        ++ShownAll;
        // Asked here because this is where the test gets hold of the window.
        ChartsShown = Window.VisibleCharts();
        return 0;
    }
};

// The user enters y = K0 + K1·x over 0 .. 1 and saves and closes.
std::function<void(TFormMainRegression&)> Fit(Extended K0, Extended K1,
                                               tRegressionType Type = rtPolynomial) {
    // Captures by value: the function runs later, inside the regression window, when the arguments
    // of Fit are long gone.
    return [=](TFormMainRegression& Window) {
        TSCMRegression* r = Window.GetCurrentSCM();
        {
            // The block ends the update scope before the action is looked at, so its state belongs
            // to the finished entry.
            TModuleUpdateScope update(r, true);
            r->InputOf()->SetSwitchStatus(ioCoefficiants);
            r->Automatic()->SetChecked(false);
            r->RegressionType()->SetSwitchStatus(Type);
            r->Level()->SetValue(1);
            // All ten coefficients are cleared before k0 and k1 are set, so nothing of an earlier
            // curve is left in the straight line.
            for (int i = 0; i < 10; ++i)
                r->k(i)->SetValue(0);
            r->k0()->SetValue(K0);
            r->k1()->SetValue(K1);
            r->minX()->SetValue(0);
            r->maxX()->SetValue(1);
        }
        // Triggering a disabled action does nothing, and the fit would be missing without a word.
        // The check names that case.
        ASSERT_TRUE(Window.ActionSaveAndClose->isEnabled());
        Window.ActionSaveAndClose->trigger();
    };
}

// Keeps order and duplicates, so comparing two of these lists also notices an entry that moved or
// was added twice.
QStringList Texts(const QComboBox* Combo) {
    QStringList texts;
    for (int i = 0; i < Combo->count(); ++i)
        texts << Combo->itemText(i);
    return texts;
}

// The same for the record document's switch. The tests compare these values besides the texts of
// the combo box, as the two lists are kept separately.
QStringList Values(const TCustomCalcMultiSwitch* Switch) {
    QStringList values;
    for (int i = 0; i < Switch->GetValueList()->Count(); ++i)
        values << (*Switch->GetValueList())[i];
    return values;
}

// A valid curve y = K0 + K1·x over 0 .. 1 in a valve description.
void Store(tValveDescription& D, teVMs Kind, Extended K0, Extended K1) {
    // The braces zero all coefficients, so only the two set below count.
    taPolynom k{};
    k[0] = K0;
    k[1] = K1;
    // The range is passed with its upper end first: 1, then 0.
    D.ValveFunction(Kind).LoadByHand(k, false, 1, 0, fnPolynomial1);
    // LoadByHand is not told which curve it loads, so the kind is set separately.
    D.ValveFunction(Kind).SetPropertyId(Kind);
}

// Each test works on a control-valve document with kvs 25 and on the valve description held by
// that document. A test prepares the description, opens the edit window on it and looks at the
// window's record, its lists and the boxes it raised.
class EditValveCurves : public ::testing::Test {
protected:
    void SetUp() override {
        YRKComCtrls::SetMessageDlgHook([this](YRKComCtrls::TMessageDlgContent& C) {
            Boxes << C.Text;
            return Answer;
        });
        window = std::make_unique<TCVTestWindow>();
        window->EnterLiquidCase();
        TCustomMCM3ControlValves* m = window->Document->MCMControlValves1();
        window->Document->BeginSetValues();
        qobject_cast<TCalcParameter*>(window->Item("kvs"))->SetValue(25);
        window->Document->EndSetValues();
        Valve = m->ValveType()->GetValveDescription();
        // Fills the description from the document once kvs is entered, so the edit window opens on
        // the same values the document shows.
        TFormEditValve::RefreshValveDescription(*Valve, *window->Document);
        Valve->SetValveFound(true);
    }
    // The hook holds a pointer to this fixture and must not outlive it.
    void TearDown() override { YRKComCtrls::SetMessageDlgHook({}); }

    // Both maker flags are set before InitSCM, which loads the record and decides with them
    // whether it can be edited.
    std::unique_ptr<TEditValveTestForm> Open(bool MakerRecord = false) {
        auto form = std::make_unique<TEditValveTestForm>();
        form->SetParKelvo(false);
        form->SetValveByKelvo(MakerRecord);
        form->InitSCM(window->Document, 3);
        return form;
    }
    static TMCMaValve* M(TFormEditValve& Form) {
        return Form.SCMaValve1()->GetMainCalcModuleaValve();
    }
    // The description behind the form's own record document. Valve, in contrast, is the one held
    // by the control-valve document.
    static tValveDescription& D(TFormEditValve& Form) { return *M(Form)->GetValveDescription(); }

    std::unique_ptr<TCVTestWindow> window;
    // Belongs to the document. Changes meant for the window have to be made before Open, which
    // loads them.
    tValveDescription* Valve = nullptr;
    QStringList Boxes;
    // Read each time a box opens, so a test can change it between two steps and even inside the
    // regression window.
    TModalResult Answer = mrYes;
};

} // namespace

TEST_F(EditValveCurves, TheToolBarsFollowTheCurvesOfTheRecord) {
    Store(*Valve, vmFl2, 0.8L, 0);
    auto form = Open();
    // Compares the whole list: the stored curve must be its only entry.
    EXPECT_EQ(Texts(form->ComboBoxEnteredCurves()), QStringList{form->CurveText(vmFl2)});
    EXPECT_TRUE(form->ComboBoxNewCurve()->findText(form->CurveText(vmXt)) >= 0);
    using T = TFormEditValve;
    // A curve that exists can be deleted, shown and edited but not created. For a missing curve,
    // vmXt here, it is the other way round.
    EXPECT_FALSE(form->CurveAction(vmFl2, T::ctNew)->isEnabled());
    for (T::TECurveTool tool : {T::ctDelete, T::ctShow, T::ctEdit})
        EXPECT_TRUE(form->CurveAction(vmFl2, tool)->isEnabled()) << int(tool);
    EXPECT_TRUE(form->CurveAction(vmXt, T::ctNew)->isEnabled());
    for (T::TECurveTool tool : {T::ctDelete, T::ctShow, T::ctEdit})
        EXPECT_FALSE(form->CurveAction(vmXt, tool)->isEnabled()) << int(tool);
    // Show all is one action shared by the tool bars, not one for each curve.
    EXPECT_EQ(form->CurveAction(vmXt, T::ctShowAll), form->ActionShowAllCurves());
    EXPECT_EQ(form->CurveAction(vmXt, T::ctNew)->toolTip(), QStringLiteral("Funktion neu erfassen"));
    // The sound exponents' tool bars show with every detail of their group.
    EXPECT_TRUE(form->CurveToolRow(vmF1)->isVisibleTo(form.get()));
    // Lowering the detail of the liquid group hides the rows of F1 and F2 once SetToolbarsVisible
    // has run; the row of G1 is not affected. isVisibleTo answers for the form as if it were
    // shown, so the window need not be opened.
    form->GroupBoxLiquid()->SetDetailLevel(dlLow);
    form->SetToolbarsVisible();
    EXPECT_FALSE(form->CurveToolRow(vmF1)->isVisibleTo(form.get()));
    EXPECT_FALSE(form->CurveToolRow(vmF2)->isVisibleTo(form.get()));
    EXPECT_TRUE(form->CurveToolRow(vmG1)->isVisibleTo(form.get()));

    // Show and show all open their windows.
    form->CurveAction(vmFl2, T::ctShow)->trigger();
    EXPECT_EQ(form->ShownFunctions, 1);
    form->ActionShowAllCurves()->trigger();
    EXPECT_EQ(form->ShownAll, 1);
    EXPECT_EQ(form->ChartsShown, 2) << "the characteristic and the valve factors";
}

TEST_F(EditValveCurves, AMakerRecordOutsideMakerModeIsOnlyShown) {
    Store(*Valve, vmXt, 0.7L, 0);
    // A maker record while maker mode is off: this pair of flags makes the record read-only.
    auto form = Open(true);
    EXPECT_FALSE(form->ButtonOK()->isEnabled());
    EXPECT_TRUE(form->SCMaValve1()->GetReadOnly());
    using T = TFormEditValve;
    // Walks the kinds by number, which needs the values from vmXt to vmSigma_mr to follow one
    // another without a gap.
    for (int k = vmXt; k <= vmSigma_mr; ++k) {
        EXPECT_FALSE(form->CurveAction(teVMs(k), T::ctNew)->isEnabled()) << k;
        EXPECT_FALSE(form->CurveAction(teVMs(k), T::ctDelete)->isEnabled()) << k;
    }
    EXPECT_TRUE(form->CurveAction(vmXt, T::ctShow)->isEnabled());
    // Editing stays possible for looking at the stored curve, although nothing can be created or
    // deleted.
    EXPECT_TRUE(form->CurveAction(vmXt, T::ctEdit)->isEnabled());
    // Closing asks nothing, whatever happened.
    form->SetDataChanged(true);
    form->reject();
    EXPECT_TRUE(Boxes.isEmpty()) << Boxes.join(u'|').toStdString();
    EXPECT_EQ(form->result(), int(QDialog::Rejected));
}

TEST_F(EditValveCurves, ANewCurveLeftWithoutAFitLeavesEverythingAsItWas) {
    // Gives the record a definite type before a new characteristic is begun, so a type changed on
    // the way and not put back is noticed.
    Valve->SetCharacteristicType(ctLinear);
    // Covers the kinds that touch other items besides their curve: the characteristic its type,
    // the two low-noise curves their design switches. Each kind is left in two ways, so ten
    // windows are opened.
    for (const teVMs kind : {vmCharacteristic, vmLowNoiseGas, vmLowNoiseLiq, vmFl2, vmG1}) {
        for (const bool escape : {false, true}) {
            auto form = Open();
            TMCMaValve* m = M(*form);
            const QStringList entered = Texts(form->ComboBoxEnteredCurves());
            const QStringList free = Texts(form->ComboBoxNewCurve());
            const QStringList enteredValues = Values(m->EnteredCurves());
            const QStringList freeValues = Values(m->FreeCurves());
            // Compared with its value before the click, not with false, since only a change caused
            // by the abandoned curve matters.
            const bool changed = form->DataChanged();
            const QString type = m->CharacteristicType()->GetText();
            const QString liquid = m->LowNoiseDesignLiq()->GetText();
            const QString gas = m->LowNoiseDesignGas()->GetText();
            // Escape ends the regression window through reject(). Without a function the test form
            // calls close(), and both ways must leave the same result.
            if (escape) form->Regression = [](TFormMainRegression& W) { W.reject(); };
            form->CurveToolClick(kind, TFormEditValve::ctNew);
            const std::string name = std::to_string(int(kind)) + (escape ? " escape" : " close");
            EXPECT_EQ(form->Regressions, 1) << name;
            EXPECT_EQ(Texts(form->ComboBoxEnteredCurves()), entered) << name;
            EXPECT_EQ(Texts(form->ComboBoxNewCurve()), free) << name;
            EXPECT_EQ(Values(m->EnteredCurves()), enteredValues) << name;
            EXPECT_EQ(Values(m->FreeCurves()), freeValues) << name;
            EXPECT_EQ(form->DataChanged(), changed) << name;
            EXPECT_EQ(m->CharacteristicType()->GetText(), type) << name;
            EXPECT_EQ(m->LowNoiseDesignLiq()->GetText(), liquid) << name;
            EXPECT_EQ(m->LowNoiseDesignGas()->GetText(), gas) << name;
            EXPECT_FALSE(D(*form).ValveFunction(kind).Valid()) << name;
            // Nothing was entered, so there is nothing to ask about. Boxes is not cleared between
            // the passes, so this covers the earlier ones too.
            EXPECT_TRUE(Boxes.isEmpty()) << name;
        }
    }
}

TEST_F(EditValveCurves, TheGasLowNoiseCurveSwitchesTheDesign) {
    auto form = Open();
    TMCMaValve* m = M(*form);
    // The start must be lnNone, otherwise the user-defined design below would not show that the
    // fit switched it.
    ASSERT_EQ(m->LowNoiseDesignGas()->GetSwitchStatus(), lnNone);
    form->Regression = Fit(-5, 2);
    // One taken fit has four effects: the design switches to user-defined, the curve becomes
    // valid, its name appears among the entered ones and the record counts as changed.
    form->CurveToolClick(vmLowNoiseGas, TFormEditValve::ctNew);
    EXPECT_EQ(m->LowNoiseDesignGas()->GetSwitchStatus(), lnUserDefined);
    EXPECT_TRUE(D(*form).ValveFunction(vmLowNoiseGas).Valid());
    EXPECT_TRUE(form->ComboBoxEnteredCurves()->findText(form->CurveText(vmLowNoiseGas)) >= 0);
    EXPECT_TRUE(form->DataChanged());
    // Deleting asks first; No keeps it.
    Answer = mrNo;
    form->CurveToolClick(vmLowNoiseGas, TFormEditValve::ctDelete);
    // Exactly one box in all, so neither opening the window nor taking the fit asked anything. The
    // check also guards the access to the first text.
    ASSERT_EQ(Boxes.size(), 1);
    EXPECT_EQ(Boxes[0], QStringLiteral("Soll die ausgewaehlte Funktion geloescht werden?"));
    EXPECT_EQ(m->LowNoiseDesignGas()->GetSwitchStatus(), lnUserDefined);
    Answer = mrYes;
    // Yes undoes what the fit did: the design returns to none, the curve is no longer valid and
    // its name is offered again as a new one.
    form->CurveToolClick(vmLowNoiseGas, TFormEditValve::ctDelete);
    EXPECT_EQ(m->LowNoiseDesignGas()->GetSwitchStatus(), lnNone);
    EXPECT_FALSE(D(*form).ValveFunction(vmLowNoiseGas).Valid());
    EXPECT_TRUE(form->ComboBoxNewCurve()->findText(form->CurveText(vmLowNoiseGas)) >= 0);
}

TEST_F(EditValveCurves, DeletingAMeasuredCharacteristicLeavesItsPlainType) {
    // Each measured type falls back to the plain type of the same shape. ctMeasuredValues names no
    // shape and falls back to equal percentage.
    const struct {
        teCharacteristicType Measured, Plain;
    } cases[] = {{ctMVEQ, ctEqualPercentage},
                 {ctMVLin, ctLinear},
                 {ctMVOO, ctOnOff},
                 {ctMVMODEQ, ctModified_eq},
                 {ctMeasuredValues, ctEqualPercentage}};
    for (const auto& c : cases) {
        // Stored again in each pass, because the pass before it deleted the curve.
        Store(*Valve, vmCharacteristic, 0, 1);
        Valve->SetCharacteristicType(c.Measured);
        auto form = Open();
        TMCMaValve* m = M(*form);
        ASSERT_TRUE(m->CharFunc()->GetChecked());
        ASSERT_EQ(m->CharacteristicType()->GetSwitchStatus(), int(c.Measured));
        // The question this raises is answered by the default mrYes.
        form->CurveToolClick(vmCharacteristic, TFormEditValve::ctDelete);
        EXPECT_FALSE(m->CharFunc()->GetChecked()) << int(c.Measured);
        EXPECT_EQ(m->CharacteristicType()->GetSwitchStatus(), int(c.Plain)) << int(c.Measured);
    }
}

TEST_F(EditValveCurves, ATakenFitSetsTheCurveAndTheValueOfTheRecord) {
    // The expected values follow from y = K0 + K1·x. For vmXt it is 0.5 + 0.2 · 0.75 = 0.65, for
    // vmF1 -7.5 + 0.75 = -6.75. vmFl2 gives 1.2 and is cut to 1, vmKc gives -0.2 and is raised to
    // 0. vmFd is taken at x = 1: 0.2 + 0.3 = 0.5.
    const struct {
        teVMs Kind;
        Extended K0, K1;
        std::function<Extended(const tValveDescription&)> Value;
        double Expected;
    } cases[] = {
        // At 0.75, limited to 0 .. 1.
        {vmXt, 0.5L, 0.2L, &tValveDescription::GetXt75, 0.65},
        {vmFl2, 1.2L, 0, &tValveDescription::GetFlSquare75, 1.0},
        {vmZy, 0.4L, 0.4L, &tValveDescription::GetZy75, 0.7},
        {vmKc, -0.2L, 0, &tValveDescription::GetKc75, 0.0},
        // The form factor at full load.
        {vmFd, 0.2L, 0.3L, &tValveDescription::GetFd100, 0.5},
        // The sound exponents are not limited.
        {vmF1, -7.5L, 1, &tValveDescription::GetInterceptLiq, -6.75},
        {vmF2, 2, 0, &tValveDescription::GetInclinationLiq, 2.0},
        {vmG1, -4, 2, &tValveDescription::GetInterceptGas, -2.5},
        {vmG2, 1.5L, 0, &tValveDescription::GetInclinationGas, 1.5},
    };
    for (const auto& c : cases) {
        // A new window for each kind, so a value cannot come from the fit before it.
        auto form = Open();
        form->Regression = Fit(c.K0, c.K1);
        form->CurveToolClick(c.Kind, TFormEditValve::ctNew);
        const tValveFunctionDescription& f = D(*form).ValveFunction(c.Kind);
        ASSERT_TRUE(f.Valid()) << int(c.Kind);
        EXPECT_TRUE(f.HasChanged);
        EXPECT_EQ(f.FunctionType(), fnPolynomial1);
        EXPECT_NEAR(double(f.k0()), double(c.K0), 1e-9);
        EXPECT_NEAR(double(f.k1()), double(c.K1), 1e-9);
        // Compared exactly, as 0 and 1 pass from the regression without rounding.
        EXPECT_EQ(double(f.Tmin()), 0.0);
        EXPECT_EQ(double(f.Tmax()), 1.0);
        EXPECT_FALSE(f.Ylog());
        EXPECT_NEAR(double(c.Value(D(*form))), c.Expected, 1e-9) << int(c.Kind);
        EXPECT_EQ(form->OpenedIdentifier, form->CurveText(c.Kind));
        EXPECT_EQ(form->OpenedInput, int(ioMeasuredValues)) << "a new curve starts from points";
        EXPECT_TRUE(form->DataChanged());
    }
}

TEST_F(EditValveCurves, TheRegressionTypeBecomesTheFunctionTypeAndBack) {
    // The table is read in both directions: from regression type to stored function type, and back
    // when the curve is opened again. The names do not always match, as rtSpline is stored as
    // fnPolynomial2.
    const struct {
        tRegressionType Type;
        teFunctionType Function;
    } cases[] = {{rtPolynomial, fnPolynomial1}, {rtSpline, fnPolynomial2},
                 {rtExponential, fnExponential}, {rtLogarithmic, fnLogarithmic},
                 {rtPower, fnPower}};
    for (const auto& c : cases) {
        auto form = Open();
        // A regression document without a window. It is handed straight to ReturnFromRegression,
        // so range and logarithmic axis can be chosen freely, which Fit does not offer.
        TSCMRegression r;
        r.SetActive(true);
        {
            TModuleUpdateScope update(&r, true);
            r.InputOf()->SetSwitchStatus(ioCoefficiants);
            r.RegressionType()->SetSwitchStatus(c.Type);
            r.k0()->SetValue(0.5L);
            r.k1()->SetValue(0.1L);
            r.minX()->SetValue(0.1L);
            r.maxX()->SetValue(0.9L);
            r.yAxisLog()->SetChecked(true);
        }
        // One measured point, added after the update scope has ended. It must arrive in the
        // record's point series of the same curve.
        r.AddMeasuredValue(0.2L, 0.6L);
        form->ReturnFromRegression(&r, vmXt);
        const tValveFunctionDescription& f = D(*form).ValveFunction(vmXt);
        EXPECT_EQ(f.FunctionType(), c.Function) << int(c.Type);
        EXPECT_NEAR(double(f.Tmin()), 0.1, 1e-12);
        EXPECT_NEAR(double(f.Tmax()), 0.9, 1e-12);
        EXPECT_TRUE(f.Ylog());
        EXPECT_EQ(form->SCMaValve1()->GetPointSeries(vmXt)->Count(), 1) << "the points go along";
        // Opened again, the regression starts from the same type.
        form->ComboBoxEnteredCurves()->addItem(form->CurveText(vmXt), int(vmXt));
        // No function is set for the regression, so the window opens, has its type and input noted
        // and closes untouched.
        form->EditCurveByName(form->CurveText(vmXt));
        EXPECT_EQ(form->OpenedType, int(c.Type)) << int(c.Type);
        // An existing curve opens on its coefficients, whereas a new one starts from measured
        // points.
        EXPECT_EQ(form->OpenedInput, int(ioCoefficiants));
    }
}

TEST_F(EditValveCurves, AFitOfTheCharacteristicSetsItsType) {
    auto form = Open();
    // The line y = x, which runs from 0 at closed to 1 at open.
    form->Regression = Fit(0, 1);
    form->CurveToolClick(vmCharacteristic, TFormEditValve::ctNew);
    ASSERT_TRUE(D(*form).ValveFunction(vmCharacteristic).Valid());
    // A straight rise from closed to open: a measured linear characteristic.
    EXPECT_EQ(int(D(*form).GetCharacteristicType()), int(ctMVLin));
    // The type must arrive both in the description and in the switch the user sees.
    EXPECT_EQ(int(M(*form)->CharacteristicType()->GetSwitchStatus()), int(ctMVLin));
    EXPECT_FALSE(D(*form).GetCharName().isEmpty());
}

TEST_F(EditValveCurves, TheRegressionWindowAsksBeforeItsFitIsTakenOrDropped) {
    // The stored 0.6 is what a dropped fit must leave behind. The window below enters 0.4.
    Store(*Valve, vmXt, 0.6L, 0);
    auto form = Open();
    int closes = 0;
    bool stayedOpen = false;
    // Captures by reference, which holds because the function runs inside CurveToolClick while
    // these locals still exist.
    form->Regression = [&](TFormMainRegression& W) {
        TSCMRegression* r = W.GetCurrentSCM();
        r->k0()->SetValue(0.4L);
        // Marks the fit as changed, so that closing asks its question.
        W.SetDataChanged(true);
        // Cancel keeps the window; No drops the fit.
        Answer = mrCancel;
        // Shown first, so that isVisible() after the refused close can tell that the window stayed
        // open.
        W.show();
        W.close();
        ++closes;
        stayedOpen = W.isVisible();
        Answer = mrNo;
        W.close();
        ++closes;
    };
    form->CurveToolClick(vmXt, TFormEditValve::ctEdit);
    EXPECT_EQ(closes, 2);
    EXPECT_TRUE(stayedOpen);
    // One box for each close: the first was answered with Cancel, the second with No.
    ASSERT_EQ(Boxes.size(), 2);
    EXPECT_EQ(Boxes[0], QStringLiteral("Aktuelle Berechnung schliessen. '%1' uebernehmen?")
                            .arg(form->CurveText(vmXt)));
    EXPECT_NEAR(double(D(*form).ValveFunction(vmXt).k0()), 0.6, 1e-12) << "dropped";
    // Yes takes it.
    Boxes.clear();
    form->Regression = [&](TFormMainRegression& W) {
        W.GetCurrentSCM()->k0()->SetValue(0.4L);
        W.SetDataChanged(true);
        Answer = mrYes;
        W.close();
    };
    form->CurveToolClick(vmXt, TFormEditValve::ctEdit);
    EXPECT_EQ(Boxes.size(), 1);
    EXPECT_NEAR(double(D(*form).ValveFunction(vmXt).k0()), 0.4, 1e-12) << "taken";
    // The value of the record follows the curve that was taken: a constant 0.4 is also 0.4 at
    // 0.75.
    EXPECT_NEAR(double(D(*form).GetXt75()), 0.4, 1e-12);
}

TEST_F(EditValveCurves, ClosingAChangedRecordAsksWhetherToKeepTheChanges) {
    // The result in the Cancel row is not compared, as the window is still open and has none yet.
    const struct {
        TModalResult Answer;
        bool Closed;
        int Result;
    } cases[] = {{mrCancel, false, 0}, {mrNo, true, QDialog::Rejected},
                 {mrYes, true, QDialog::Accepted}};
    for (const auto& c : cases) {
        auto form = Open();
        form->show();
        // Entered in the record document, as a user would do in a field. This alone must mark the
        // record as changed.
        form->SCMaValve1()->BeginSetValues();
        qobject_cast<TCalcParameter*>(form->SCMaValve1()->CalcItemByName(QStringLiteral("Stroke")))
            ->SetValue(33);
        form->SCMaValve1()->EndSetValues();
        ASSERT_TRUE(form->DataChanged());
        Boxes.clear();
        Answer = c.Answer;
        form->close();
        ASSERT_EQ(Boxes.size(), 1);
        EXPECT_EQ(Boxes[0], QStringLiteral("Wollen Sie die Aenderungen uebernehmen?"));
        EXPECT_EQ(form->isVisible(), !c.Closed) << int(c.Answer);
        if (c.Closed) EXPECT_EQ(form->result(), c.Result) << int(c.Answer);
        // Only Yes leaves the new stroke in the description. After No and after Cancel it must not
        // be there.
        EXPECT_EQ(D(*form).GetStroke() == 33, c.Answer == mrYes);
    }
    // "Abbrechen" asks nothing.
    auto form = Open();
    form->SetDataChanged(true);
    Boxes.clear();
    // The button drops the changes without a question, unlike closing the window.
    form->ButtonCancel()->click();
    EXPECT_TRUE(Boxes.isEmpty());
    EXPECT_EQ(form->result(), int(QDialog::Rejected));
}

TEST_F(EditValveCurves, TheWindowKeepsItsWidthAndResizesInHeight) {
    auto form = Open();
    form->show();
    QApplication::processEvents();
    // Equal limits fix the width, while the height keeps a range between its two limits.
    EXPECT_EQ(form->minimumWidth(), form->maximumWidth());
    EXPECT_GE(form->width(), 558);
    EXPECT_LT(form->minimumHeight(), form->maximumHeight());
}

namespace {

// The window on a record of the small valve database of the record tests.
class EditValveDatabase : public TValveRecordTest {
protected:
    void SetUp() override {
        TValveRecordTest::SetUp();
        YRKComCtrls::SetMessageDlgHook([this](YRKComCtrls::TMessageDlgContent& C) {
            Boxes << C.Text;
            return Answer;
        });
        // With the change log on, posted changes to the valve table can be taken back, which the
        // test of Cancel needs.
        db->FOVBase->SetLogChanges(true);
        // Puts the table on valve 101, the record that Open hands to the window.
        ASSERT_TRUE(db->FOVBase->Locate(QStringLiteral("VALVEID"), 101));
    }
    // Opens the window on the table's record instead of a document's description. With CopyMode
    // the record is treated as a new valve made from 101, otherwise as an edit of it.
    std::unique_ptr<TEditValveTestForm> Open(bool CopyMode) {
        auto form = std::make_unique<TEditValveTestForm>();
        form->SetParKelvo(false);
        form->InitSCM(1, 10, 101, QStringLiteral("Alpha Armaturen"), QStringLiteral("Globe 10"),
                      11, db->FOVBase, CopyMode, 3);
        return form;
    }
    // Looks the row up by its id. When there is none the variant is invalid, which reads as 0 when
    // taken as a number.
    QVariant Kvs(int Id) {
        auto row = ValveRow(Id);
        return row ? row->FieldByName(QStringLiteral("KVS"))->Value() : QVariant();
    }
    TModalResult Answer = mrOk;
};

} // namespace

TEST_F(EditValveDatabase, TheRecordComesFromTheDatabaseWithItsCurvesAndPoints) {
    // Valve 101 with its measured linear characteristic.
    db->FOVBase->Edit();
    // The table holds the type one higher than the enumeration value.
    db->FOVBase->FieldByName(QStringLiteral("CharTypeID"))->SetAsInteger(int(ctMVLin) + 1);
    db->FOVBase->Post();
    auto form = Open(false);
    EXPECT_TRUE(form->DatabaseMode());
    TMCMaValve* m = form->SCMaValve1()->GetMainCalcModuleaValve();
    EXPECT_EQ(double(m->kvs()->GetValue()), 63.0);
    const QStringList entered = Texts(form->ComboBoxEnteredCurves());
    EXPECT_TRUE(entered.contains(form->CurveText(vmCharacteristic)));
    EXPECT_TRUE(entered.contains(form->CurveText(vmFl2)));
    // Filling the window from the table must not count as a change by the user.
    EXPECT_FALSE(form->DataChanged());
    // The measured points arrive when a curve is first edited.
    EXPECT_EQ(form->SCMaValve1()->GetPointSeries(vmCharacteristic)->Count(), 0);
    // Loads the points of the whole record: the characteristic goes from 0 to 3, while vmFl2 has a
    // curve but no points and stays at 0.
    form->FillMeasuredValues();
    EXPECT_EQ(form->SCMaValve1()->GetPointSeries(vmCharacteristic)->Count(), 3);
    EXPECT_EQ(form->SCMaValve1()->GetPointSeries(vmFl2)->Count(), 0);
}

TEST_F(EditValveDatabase, CancelReturnsTheValveTableToWhereItWas) {
    // Opened before the table is changed, so the state Cancel returns to is the one without the
    // change.
    auto form = Open(false);
    // A change made to the table while the window is open.
    db->FOVBase->Edit();
    db->FOVBase->FieldByName(QStringLiteral("KVS"))->SetAsFloat(99);
    db->FOVBase->Post();
    // Makes sure that 99 was really posted. Otherwise the 63 at the end would show nothing.
    ASSERT_EQ(Kvs(101).toDouble(), 99.0);
    form->ButtonCancel()->click();
    EXPECT_EQ(form->result(), int(QDialog::Rejected));
    EXPECT_EQ(Kvs(101).toDouble(), 63.0);
}

TEST_F(EditValveDatabase, ARefusedRecordKeepsTheWindowOpenAndAnAcceptedOneIsStored) {
    // A copy with the key values of the valve it copies is refused.
    auto copy = Open(true);
    copy->show();
    // Remembered to show that the refused copy adds no row.
    const int valves = db->FOVBase->RecordCount();
    copy->ButtonOK()->click();
    EXPECT_TRUE(copy->isVisible()) << "still open with the user's data";
    // Still 0 because the dialog has not been closed by OK. The one box is the refusal.
    EXPECT_EQ(copy->result(), 0);
    EXPECT_EQ(Boxes.size(), 1);
    EXPECT_EQ(db->FOVBase->RecordCount(), valves);
    copy->close();
    // The edit itself replaces the row.
    Boxes.clear();
    // The copy's window worked on the same table, so the table is put back on valve 101 before it
    // is opened again.
    ASSERT_TRUE(db->FOVBase->Locate(QStringLiteral("VALVEID"), 101));
    auto edit = Open(false);
    edit->show();
    edit->ButtonOK()->click();
    EXPECT_FALSE(edit->isVisible());
    EXPECT_EQ(edit->result(), int(QDialog::Accepted));
    // The stored edit is found under a new id: row 101 itself no longer exists.
    EXPECT_FALSE(ValveRow(101)) << "replaced by its new row";
    EXPECT_TRUE(Boxes.isEmpty()) << Boxes.join(u'|').toStdString();
}

TEST_F(EditValveCurves, ADescriptionInBothStandardsLoadsInTheOneOfThePipeClass) {
    // Both size texts are filled, so the one the window shows tells which standard it loaded.
    Valve->SetDNText(QStringLiteral("DN 50"));
    Valve->SetANSIText(QStringLiteral("2\""));
    auto* pipeClass = qobject_cast<TCustomCalcMultiSwitch*>(window->Item("PipeClass"));
    ASSERT_NE(pipeClass, nullptr);
    for (const int status : {0, 1}) {
        window->Document->BeginSetValues();
        pipeClass->SetSwitchStatus(status);
        window->Document->EndSetValues();
        ASSERT_EQ(pipeClass->GetSwitchStatus(), status);
        // 3 marks a description that carries both standards, where 1 is DN and 2 is ANSI. It is
        // set in each pass, after the pipe class, so the window starts from it both times.
        Valve->SetStandardId(3);
        auto form = Open();
        // Status 0 loads the ANSI sizes (standard 2), any other the DN sizes (1).
        EXPECT_EQ(M(*form)->DNV()->GetText(), status == 0 ? QStringLiteral("2\"")
                                                          : QStringLiteral("DN 50"))
            << status;
        // The pipe class decides only which sizes are loaded. The description must still be marked
        // as carrying both.
        EXPECT_EQ(D(*form).GetStandardId(), 3) << "kept afterwards";
    }
}
