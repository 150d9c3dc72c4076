// The pipe-compensation window as a person sees it on a real X display, for
// each fitting arrangement: every field in view whole with its captions and
// unit, and a pipe length typed in reaching the document. Pictures are left
// in the build's test-artefacts folder.
#include "tests/windows/pipecomp/PipeCompWindowFixture.h"

#include "core/framework/CompCalcLinkMultiSwitches.h"
#include "core/framework/CompCalcLinkParameters.h"
#include "tests/XvfbDisplay.h"

using WindowOnScreenChecks::WaitFor;

TEST_F(PipeCompWindow, EachArrangementOnScreen) {
    FLUVON_RUN_ON_X_DISPLAY();
    ASSERT_TRUE(ModuleWindowChecks::ShowOnDisplay(*Window, 1300, 1000));
    auto* fitting =
        qobject_cast<TCustomCalcMultiSwitch*>(Doc->CalcItemByName(QStringLiteral("Fitting")));
    ASSERT_NE(fitting, nullptr);
    for (const auto& [state, name] : {std::pair{fitStrain, "strain"}, std::pair{fitClamped, "clamped"},
                                      std::pair{fitL, "l"}, std::pair{fitU, "u"}}) {
        fitting->SetSwitchStatus(state);
        EXPECT_GE(ModuleWindowChecks::CheckPagesOnScreen(
                      *Window, QStringLiteral("pipecomp-%1").arg(QLatin1String(name))),
                  5)
            << name;
    }
    fitting->SetSwitchStatus(fitStrain);
    TCalcNumContainer* l = ModuleWindowChecks::ShownField(*Window->cxTabSheet1, QStringLiteral("L"));
    ASSERT_TRUE(ModuleWindowChecks::TypeInto(l, QStringLiteral("12")));
    auto* length = qobject_cast<TCalcParameter*>(Doc->CalcItemByName(QStringLiteral("L")));
    ASSERT_NE(length, nullptr);
    EXPECT_TRUE(WaitFor([length] { return length->GetDisplayValue() == 12; }))
        << double(length->GetDisplayValue());
}
