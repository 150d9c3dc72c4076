// The rupture-disc window: made from its calculation kind, its document
// bound before the base steps, its pages, the one- and two-fluid layouts
// of the medium and the disc selection action; on a real X display every
// field of both layouts in view and a value typed in reaching the document.
#include "windows/rupturediscs/fMainRuptureDiscs.h"

#include "base/rtl/ClassRegistry.h"
#include "base/units/CalcTypes.h"
#include "core/controls/AAGroupBox.h"
#include "core/framework/CompCalcLinkDocument.h"
#include "core/framework/CompCalcLinkParameters.h"
#include "core/framework/CompCalcLinkSwitches.h"
#include "core/windows/UModuleWindowPages.h"
#include "modules/rupturediscs/DRuptureDiscs.h"
#include "modules/rupturediscs/SCMRuptureDiscs.h"
#include "modules/rupturediscs/fRuptureDiscDataBase.h"
#include "shared/dialogs/FQDialogs.h"
#include "tests/windows/ModuleWindowFixture.h"
#include "tests/windows/ModuleWindowOnScreen.h"

#include <QAction>
#include <QMenu>
#include <QTabWidget>
#include <QToolBar>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>

namespace {

using WindowOnScreenChecks::WaitFor;

// The window as the kind table makes it, recording the order of the
// binding and the base steps, and keeping the disc selection from showing.
class TProbeWindow : public ModuleWindowChecks::TStepProbe<TFormFluvonMainRuptureDiscs> {
public:
    using TStepProbe::TStepProbe;

    std::function<void(QObject*)> OnSelect;

protected:
    void ExecuteSelectRuptureDisc(QObject* Sender) override {
        if (OnSelect)
            OnSelect(Sender);
        else
            TFormFluvonMainRuptureDiscs::ExecuteSelectRuptureDisc(Sender);
    }
};

class RuptureDiscWindow
    : public ModuleWindowFixture::TModuleWindowTest<TProbeWindow, TSCMRuptureDiscs> {
protected:
    // The tests set the values the handlers read; nothing recalculates.
    RuptureDiscWindow() : TModuleWindowTest(ModuleWindowFixture::TStart::Inactive) {}

    void SetFluidState(TEFluidState State) {
        Doc->FluidState()->SetSwitchStatus(State);
        ASSERT_TRUE(bool(Doc->AfterLastCalculate));
        Doc->AfterLastCalculate(Doc);
    }
    // The medium groups, hidden or not: relieving conditions, state at
    // them, constants, liquid, gas.
    QList<bool> Layout() const {
        return {Window->AutoAlignGroupBoxReliefConditions->Invisible(),
                Window->AutoAlignGroupBoxSinglePhaseOp->Invisible(),
                Window->AutoAlignGroupBoxPropConst->Invisible(),
                Window->AutoAlignGroupBoxLiqPhaseOp->Invisible(),
                Window->AutoAlignGroupBoxGasPhaseOp->Invisible()};
    }
    static QList<bool> OneFluid() { return {false, false, false, true, true}; }
    static QList<bool> TwoFluids() { return {false, true, true, false, false}; }
};

} // namespace

TEST(RuptureDiscWindowClass, IsRegisteredOnceAndMadeFromItsKind) {
    ModuleWindowFixture::ExpectMadeFromKind<TFormFluvonMainRuptureDiscs, TSCMRuptureDiscs>(
        "TFormFluvonMainRuptureDiscs", ckRuptureDisc);
}

TEST_F(RuptureDiscWindow, BindsItsDocumentFirstAndShowsItsPagesAndCommand) {
    ASSERT_FALSE(Window->Steps.isEmpty());
    EXPECT_EQ(Window->Steps.first(), "bind");
    EXPECT_LT(Window->Steps.indexOf("bind"), Window->Steps.indexOf("base"));
    EXPECT_EQ(Window->SuperCalcModule(), Window->SCMRuptureDiscs1);
    // The form as designed, before the base steps.
    TFormFluvonMainRuptureDiscs form;
    EXPECT_EQ(form.windowTitle(), "Berstscheiben");
    EXPECT_EQ(ModuleWindowOnScreen::OtherDetailLevels(form, dlHigh), QStringList());

    QTabWidget* pages = Window->PageControlDialog;
    ASSERT_EQ(pages->count(), 2);
    EXPECT_EQ(pages->tabText(0), "Medium");
    EXPECT_EQ(pages->tabText(1), "Berstscheibe");
    EXPECT_EQ(pages->currentWidget(), Window->cxTabSheet1);
    // The second substance's dialog offers no solutions, the first does.
    EXPECT_TRUE(Window->DSubstances2->HideSol());
    EXPECT_FALSE(Window->DSubstances1->HideSol());

    QAction* select = Window->ActionSelectRuptureDisc;
    EXPECT_EQ(select->text(), "Berstscheibe waehlen");
    EXPECT_EQ(select->toolTip(), "Berstscheibe aus Datenbank auswaehlen");
    QToolBar* standard = Window->Bar(QStringLiteral("Standard"));
    ASSERT_NE(standard, nullptr);
    EXPECT_EQ(standard->actions().last(), select);
    // In the calculation menu right after the characteristics, undo in a
    // group of its own after it.
    const QList<QAction*> menu = Window->SubMenu(QStringLiteral("Berechnen"))->actions();
    EXPECT_EQ(menu.indexOf(select), 1);
    ASSERT_GT(menu.size(), 2);
    EXPECT_TRUE(menu.at(2)->isSeparator());
}

TEST_F(RuptureDiscWindow, TheFluidStateSwitchesBetweenTheOneAndTheTwoFluidLayout) {
    EXPECT_FALSE(Window->ShowTwoFluids());
    EXPECT_EQ(Layout(), OneFluid()) << "at creation";
    struct TStep {
        TEFluidState State;
        QList<bool> Expected;
    };
    const TStep steps[] = {{fsTwoPhaseTwoFluid, TwoFluids()},
                           {fsTwoPhaseTwoFluid, TwoFluids()},
                           {fsSinglePhase, OneFluid()},
                           {fsTwoPhaseTwoFluid, TwoFluids()},
                           {fsTwoPhaseOneFluid, OneFluid()}};
    for (const TStep& s : steps) {
        SetFluidState(s.State);
        EXPECT_EQ(Layout(), s.Expected) << int(s.State);
        EXPECT_EQ(Window->ShowTwoFluids(), s.State == fsTwoPhaseTwoFluid);
    }
    // A calculation of the live document applies the layout by itself.
    Doc->SetActive(true);
    Doc->BeginSetValues();
    Doc->FluidState()->SetSwitchStatus(fsTwoPhaseTwoFluid);
    Doc->EndSetValues();
    EXPECT_EQ(Layout(), TwoFluids()) << "after a calculation";
    Doc->BeginSetValues();
    Doc->FluidState()->SetSwitchStatus(fsSinglePhase);
    Doc->EndSetValues();
    EXPECT_EQ(Layout(), OneFluid()) << "after a calculation";
    Doc->SetActive(false);
    // The group captions the user reads.
    EXPECT_EQ(Window->AutoAlignGroupBoxReliefConditions->Caption(), "Abblasebedingungen");
    EXPECT_EQ(Window->AutoAlignGroupBoxSinglePhaseOp->Caption(),
              "Stoffdaten bei Abblasebedingungen");
    EXPECT_EQ(Window->AutoAlignGroupBoxPropConst->Caption(), "Stoffkonstanten");
    EXPECT_EQ(Window->AutoAlignGroupBoxLiqPhaseOp->Caption(), "Stoffdaten der Fluessigkeit");
    EXPECT_EQ(Window->AutoAlignGroupBoxGasPhaseOp->Caption(), "Stoffdaten des Gases");
}

TEST_F(RuptureDiscWindow, TheSelectionActionIsEnabledAgainAfterTheSelection) {
    bool enabledWhileOpen = true;
    QObject* sender = nullptr;
    Window->OnSelect = [&](QObject* Sender) {
        enabledWhileOpen = Window->ActionSelectRuptureDisc->isEnabled();
        sender = Sender;
    };
    Window->ActionSelectRuptureDisc->trigger();
    EXPECT_FALSE(enabledWhileOpen);
    EXPECT_EQ(sender, Window->ActionSelectRuptureDisc);
    EXPECT_TRUE(Window->ActionSelectRuptureDisc->isEnabled());

    // A selection that fails still leaves the action usable.
    Window->OnSelect = [](QObject*) { throw std::runtime_error("database gone"); };
    EXPECT_THROW(Window->ActionSelectRuptureDiscExecute(), std::runtime_error);
    EXPECT_TRUE(Window->ActionSelectRuptureDisc->isEnabled());
    // So does the window's own selection dialog when it cannot open.
    Window->OnSelect = nullptr;
    Window->DSelectRuptureDisc1->SetCalcSource(nullptr);
    EXPECT_ANY_THROW(Window->ActionSelectRuptureDiscExecute());
    EXPECT_TRUE(Window->ActionSelectRuptureDisc->isEnabled());
}

TEST_F(RuptureDiscWindow, BothLayoutsOnScreen) {
    FLUVON_RUN_ON_X_DISPLAY();
    Doc->SetActive(true);
    ASSERT_TRUE(ModuleWindowOnScreen::ShowActive(*Window, 1300, 1000));
    Window->FrameAction(QStringLiteral("ActionViewDetails"))->trigger();

    // A relieving temperature typed into the first page reaches the document.
    TCalcNumContainer* t1 =
        ModuleWindowOnScreen::FieldOf(*Window->cxTabSheet1, QStringLiteral("T1"));
    ASSERT_NE(t1, nullptr);
    ASSERT_TRUE(ModuleWindowOnScreen::TypeInto(t1, QStringLiteral("120")));
    EXPECT_TRUE(WaitFor([this] { return Doc->T1()->GetDisplayValue() == 120; }))
        << double(Doc->T1()->GetDisplayValue());

    const int one =
        ModuleWindowOnScreen::CheckPages(*Window, QStringLiteral("rupturedisc-one-fluid"));
    EXPECT_GE(one, 60);
    Doc->BeginSetValues();
    Doc->FluidState()->SetSwitchStatus(fsTwoPhaseTwoFluid);
    Doc->EndSetValues();
    ASSERT_TRUE(Window->ShowTwoFluids());
    const int two =
        ModuleWindowOnScreen::CheckPages(*Window, QStringLiteral("rupturedisc-two-fluids"));
    EXPECT_GE(two, 60);
    Doc->SetActive(false);
}
