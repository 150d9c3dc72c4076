// The pressure-loss window: made from its calculation kind, its document
// bound before the base steps, its one page at the low detail level, the
// one- and two-fluid layouts of the substance data; on a real X display
// every field of both layouts in view and a value typed in reaching the
// document.
#include "windows/pressureloss/fMainPressureLoss.h"

#include "base/rtl/ClassRegistry.h"
#include "base/units/CalcTypes.h"
#include "core/controls/AAGroupBox.h"
#include "core/framework/CompCalcLinkDocument.h"
#include "core/framework/CompCalcLinkParameters.h"
#include "core/framework/CompCalcLinkSwitches.h"
#include "core/windows/UModuleWindowPages.h"
#include "core/windows/YRKNavBar.h"
#include "modules/pressureloss/SCMPressureLoss.h"
#include "shared/dialogs/FQDialogs.h"
#include "tests/windows/ModuleWindowFixture.h"
#include "tests/windows/ModuleWindowOnScreen.h"

#include <QTabWidget>

#include <gtest/gtest.h>

#include <memory>

namespace {

using WindowOnScreenChecks::WaitFor;

// The window as the kind table makes it, recording the order of the
// binding and the base steps.
using TProbeWindow = ModuleWindowChecks::TStepProbe<TFormFluvonMainPressureLoss>;

class PressureLossWindow
    : public ModuleWindowFixture::TModuleWindowTest<TProbeWindow, TSCMPressureLoss> {
protected:
    // A calculation of the document with the fluid state.
    void Calculate(TEFluidState State) {
        Doc->SetActive(true);
        Doc->BeginSetValues();
        Doc->FluidState()->SetSwitchStatus(State);
        Doc->EndSetValues();
    }
    // The substance data groups: the caption of the operating-point group,
    // whether the constants and the gas group are hidden.
    struct TLayout {
        QString Caption;
        bool ConstantsHidden;
        bool GasHidden;
        bool operator==(const TLayout&) const = default;
    };
    TLayout Layout() const {
        return {Window->AutoAlignGroupBoxSingleOrLiqOpData->Caption(),
                Window->AutoAlignGroupBoxPropConst->Invisible(),
                Window->AutoAlignGroupBoxGasOpData->Invisible()};
    }
    static TLayout OneFluid() {
        return {QStringLiteral("Stoffdaten im Betriebspunkt"), false, true};
    }
    static TLayout TwoFluids() {
        return {QStringLiteral("Stoffdaten der Fluessigkeit"), true, false};
    }
};

} // namespace

TEST(PressureLossWindowClass, IsRegisteredOnceAndMadeFromItsKind) {
    ModuleWindowFixture::ExpectMadeFromKind<TFormFluvonMainPressureLoss, TSCMPressureLoss>(
        "TFormFluvonMainPressureLoss", ckPressureLoss);
}

TEST_F(PressureLossWindow, BindsItsDocumentFirstAndShowsOnePageAtTheLowDetailLevel) {
    ASSERT_FALSE(Window->Steps.isEmpty());
    EXPECT_EQ(Window->Steps.first(), "bind");
    EXPECT_LT(Window->Steps.indexOf("bind"), Window->Steps.indexOf("base"));
    EXPECT_EQ(Window->SuperCalcModule(), Window->SCMPressureLoss1);
    ASSERT_EQ(Window->PageControlDialog->count(), 1);
    EXPECT_EQ(Window->PageControlDialog->tabText(0), "Druckverlust");
    EXPECT_TRUE(Window->DSubstances2->HideSol());
    EXPECT_FALSE(Window->DSubstances1->HideSol());
    EXPECT_EQ(Window->DSubstances2->ItemNames()->FluidName(), "FluidName2");
    EXPECT_EQ(Window->DSubstances2->ItemNames()->ExtFluids(), "ExtFluids2");
    EXPECT_EQ(Window->DMaterial1->ItemNames()->MatName(), "EN13480Name");
    EXPECT_EQ(Window->DMaterial1->ItemNames()->tmax(), "tMatMax");

    // The form as designed, before the base steps.
    TFormFluvonMainPressureLoss form;
    EXPECT_EQ(ModuleWindowOnScreen::OtherDetailLevels(form, dlLow), QStringList());
    QStringList groups;
    for (TAutoAlignGroupBox* group : form.AutoAlignGroupBoxMain->findChildren<TAutoAlignGroupBox*>(
             QString(), Qt::FindDirectChildrenOnly))
        groups << group->Caption();
    EXPECT_EQ(groups,
              (QStringList{"Berechnungskopf", "Auswahl und Zustand des Mediums", "Stoffkonstanten",
                           "Rohrleitung", "Betriebsdaten", "Stoffdaten im Betriebspunkt",
                           "Stoffdaten des Gases", "Berechnete Werte", "Haltedruckhoehe (NPSH)"}));
}

TEST_F(PressureLossWindow, OpensWithOneFluidAndFollowsTheCalculatedFluidState) {
    EXPECT_FALSE(Window->ShowTwoFluids());
    EXPECT_TRUE(Layout() == OneFluid()) << "at creation";
    struct TStep {
        TEFluidState State;
        TLayout Expected;
    };
    const TStep steps[] = {{fsTwoPhaseTwoFluid, TwoFluids()},
                           {fsTwoPhaseTwoFluid, TwoFluids()},
                           {fsSinglePhase, OneFluid()},
                           {fsTwoPhaseTwoFluid, TwoFluids()},
                           {fsTwoPhaseOneFluid, OneFluid()}};
    for (const TStep& s : steps) {
        Calculate(s.State);
        const TLayout now = Layout();
        EXPECT_TRUE(now == s.Expected) << int(s.State) << " " << now.Caption.toStdString() << " "
                                       << now.ConstantsHidden << now.GasHidden;
        EXPECT_EQ(Window->ShowTwoFluids(), s.State == fsTwoPhaseTwoFluid);
    }
    // The navigation names the group by its new caption.
    Calculate(fsTwoPhaseTwoFluid);
    const TNavBarGroup* page = Window->dxNavBarGroups->GroupOfPage(Window->cxTabSheet1);
    ASSERT_NE(page, nullptr);
    QStringList links;
    for (int32_t i = 0; i < page->LinkCount(); ++i)
        links << page->Link(i)->Item->Caption;
    EXPECT_TRUE(links.contains("Stoffdaten der Fluessigkeit")) << links.join('|').toStdString();
    EXPECT_TRUE(links.contains("Stoffdaten des Gases")) << links.join('|').toStdString();
    EXPECT_FALSE(links.contains("Stoffkonstanten")) << links.join('|').toStdString();
}

TEST_F(PressureLossWindow, BothLayoutsOnScreen) {
    FLUVON_RUN_ON_X_DISPLAY();
    Doc->SetActive(true);
    ASSERT_TRUE(ModuleWindowOnScreen::ShowActive(*Window, 1300, 1000));
    Window->FrameAction(QStringLiteral("ActionViewDetails"))->trigger();

    // A pipe length typed into the page reaches the document.
    TCalcNumContainer* length =
        ModuleWindowOnScreen::FieldOf(*Window->cxTabSheet1, QStringLiteral("L"));
    ASSERT_NE(length, nullptr);
    ASSERT_TRUE(ModuleWindowOnScreen::TypeInto(length, QStringLiteral("25")));
    EXPECT_TRUE(WaitFor([this] { return Doc->L()->GetDisplayValue() == 25; }))
        << double(Doc->L()->GetDisplayValue());

    EXPECT_GE(ModuleWindowOnScreen::CheckPages(*Window, QStringLiteral("pressureloss-one-fluid")),
              40);
    Calculate(fsTwoPhaseTwoFluid);
    ASSERT_TRUE(Window->ShowTwoFluids());
    EXPECT_GE(ModuleWindowOnScreen::CheckPages(*Window, QStringLiteral("pressureloss-two-fluids")),
              40);
}
