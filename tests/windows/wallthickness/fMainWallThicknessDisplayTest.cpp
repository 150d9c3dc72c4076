// The wall-thickness window as a person sees it on a real X display, with
// the inputs of each standard group in turn: every field in view whole with
// its captions and unit, and a pressure typed in reaching the document.
// Pictures are left in the build's test-artefacts folder.
#include "tests/windows/wallthickness/WallThicknessWindowFixture.h"

#include "core/framework/CompCalcLinkParameters.h"
#include "tests/XvfbDisplay.h"

using WindowOnScreenChecks::WaitFor;

TEST_F(WallThicknessWindow, EachStandardsInputsOnScreen) {
    FLUVON_RUN_ON_X_DISPLAY();
    ASSERT_TRUE(ModuleWindowChecks::ShowOnDisplay(*Window, 1300, 1000));
    for (const auto& [norm, name] : {std::pair{wtnDIN93, "din"}, std::pair{wtnEN13480, "en"},
                                     std::pair{wtnASMEB31, "asme"}}) {
        Doc->Norm()->SetSwitchStatus(norm);
        EXPECT_GE(ModuleWindowChecks::CheckPagesOnScreen(
                      *Window, QStringLiteral("wallthickness-%1").arg(QLatin1String(name))),
                  10)
            << name;
    }
    TCalcNumContainer* p = ModuleWindowChecks::ShownField(*Window->cxTabSheet1, QStringLiteral("P"));
    ASSERT_TRUE(ModuleWindowChecks::TypeInto(p, QStringLiteral("16")));
    EXPECT_TRUE(WaitFor([this] { return Doc->P()->GetDisplayValue() == 16; }))
        << double(Doc->P()->GetDisplayValue());
}
