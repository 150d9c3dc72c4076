// The heat-exchanger window as a person sees it on a real X display, in the
// design and in the recalculation layout: every field of both pages in view
// whole with its captions and unit, and a temperature typed into the first
// page reaching the document. Pictures are left in the build's
// test-artefacts folder.
#include "tests/windows/heatexchanger/HeatExchangerWindowFixture.h"

#include "core/framework/CompCalcLinkParameters.h"
#include "tests/XvfbDisplay.h"
#include "tests/windows/ModuleWindowChecks.h"

using WindowOnScreenChecks::WaitFor;

TEST_F(HeatExchangerWindow, BothLayoutsOnScreen) {
    FLUVON_RUN_ON_X_DISPLAY();
    ASSERT_TRUE(ModuleWindowChecks::ShowOnDisplay(*Window, 1300, 1000));
    EXPECT_GE(ModuleWindowChecks::CheckPagesOnScreen(*Window, QStringLiteral("heatexchanger-design")),
              40);
    Choose(ckRecalculation, hefiQvJacket);
    EXPECT_GE(ModuleWindowChecks::CheckPagesOnScreen(
                  *Window, QStringLiteral("heatexchanger-recalculation")),
              40);

    // Typing the tubes' outlet temperature reaches the document.
    QWidget* page = Window->cxTabSheetOperatingData;
    TCalcNumContainer* t2 = ModuleWindowChecks::ShownField(*page, QStringLiteral("T21"));
    ASSERT_TRUE(ModuleWindowChecks::TypeInto(t2, QStringLiteral("45")));
    EXPECT_TRUE(WaitFor([this] { return Doc->T21()->GetDisplayValue() == 45; }))
        << double(Doc->T21()->GetDisplayValue());
    // And the shell's volume flow, shown as an input in this layout.
    TCalcNumContainer* qv = ModuleWindowChecks::ShownField(*page, QStringLiteral("Qv2"));
    ASSERT_NE(qv, nullptr);
    EXPECT_EQ(qv, Window->CalcNumContainerQv2);
    ASSERT_TRUE(ModuleWindowChecks::TypeInto(qv, QStringLiteral("12")));
    EXPECT_TRUE(WaitFor([this] { return Doc->Qv2()->GetDisplayValue() == 12; }))
        << double(Doc->Qv2()->GetDisplayValue());
}
