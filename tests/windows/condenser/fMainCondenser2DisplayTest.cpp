// The condenser window as a person sees it on a real X display: every field
// of both pages in view whole with its captions and unit, and the coolant's
// inlet temperature typed into the first page reaching the document.
// Pictures are left in the build's test-artefacts folder.
#include "tests/windows/condenser/CondenserWindowFixture.h"

#include "core/framework/CompCalcLinkParameters.h"
#include "tests/XvfbDisplay.h"

using WindowOnScreenChecks::WaitFor;

TEST_F(CondenserWindow, BothPagesOnScreen) {
    FLUVON_RUN_ON_X_DISPLAY();
    ASSERT_TRUE(ModuleWindowChecks::ShowOnDisplay(*Window, 1300, 1000));
    EXPECT_GE(ModuleWindowChecks::CheckPagesOnScreen(*Window, QStringLiteral("condenser")), 40);
    QWidget* page = Window->cxTabSheetOperatingData;
    TCalcNumContainer* t1 = ModuleWindowChecks::ShownField(*page, QStringLiteral("t1K"));
    ASSERT_TRUE(ModuleWindowChecks::TypeInto(t1, QStringLiteral("18")));
    EXPECT_TRUE(WaitFor([this] { return Doc->t1K()->GetDisplayValue() == 18; }))
        << double(Doc->t1K()->GetDisplayValue());
    EXPECT_TRUE(Boxes.isEmpty()) << Boxes.join(u'\n').toStdString();
}
