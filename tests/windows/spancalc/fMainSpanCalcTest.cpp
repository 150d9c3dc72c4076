// The support-span window: made from its calculation kind, its document
// bound before the base steps, its page and detail level, and on a real X
// display every field whole with a height typed in reaching the document.
#include "windows/spancalc/fMainSpanCalc.h"

#include "base/forms/YRKComCtrls.h"
#include "base/rtl/ClassRegistry.h"
#include "base/units/CalcTypes.h"
#include "core/framework/CompCalcLinkDocument.h"
#include "core/framework/CompCalcLinkParameters.h"
#include "core/framework/CompCalcLinkSwitches.h"
#include "core/windows/UModuleWindowPages.h"
#include "modules/spancalc/SCMSpanCalc.h"
#include "shared/dialogs/FQDialogs.h"
#include "tests/XvfbDisplay.h"
#include "tests/windows/ModuleWindowChecks.h"
#include "tests/windows/ModuleWindowFixture.h"

#include <QTabWidget>

#include <gtest/gtest.h>

#include <memory>

namespace {

using TProbeSpanCalcWindow = ModuleWindowChecks::TStepProbe<TFormFluvonMainSpanCalc>;
using WindowOnScreenChecks::WaitFor;

// TStepProbe records the order of the window's set-up steps in Steps, and the shared fixture
// supplies Window and Doc to the tests below.
class SpanCalcWindow
    : public ModuleWindowFixture::TModuleWindowTest<TProbeSpanCalcWindow, TSCMSpanCalc> {
protected:
    // The start mode is passed here once, so the tests of this class begin from the same state and
    // don't activate the document themselves.
    SpanCalcWindow() : TModuleWindowTest(ModuleWindowFixture::TStart::Calculating) {}
};

} // namespace

TEST(SpanCalcWindowClass, IsRegisteredAndMadeFromItsKind) {
    ModuleWindowFixture::ExpectMadeFromKind<TFormFluvonMainSpanCalc, TSCMSpanCalc>(
        "TFormFluvonMainSpanCalc", ckSpanCalc);
}

TEST_F(SpanCalcWindow, BindsItsDocumentFirstAndShowsItsPage) {
    // On failure the recorded steps are printed in order, which shows what ran ahead of the
    // binding.
    EXPECT_TRUE(Window->BoundFirst()) << Window->Steps.join(' ').toStdString();
    EXPECT_EQ(Window->SuperCalcModule(), Window->SCMSpanCalc);
    // A second form made directly, without the fixture, shows that the title comes from the form
    // itself and not from the bound document.
    EXPECT_EQ(TFormFluvonMainSpanCalc().windowTitle(), "Stuetzweiten");
    QTabWidget* pages = Window->PageControlDialog;
    ASSERT_EQ(pages->count(), 1);
    EXPECT_EQ(pages->tabText(0), "Stuetzweiten");
    EXPECT_EQ(pages->currentWidget(), Window->cxTabSheet1);
    EXPECT_EQ(Window->DMaterial1->ItemNames()->tmin(), "tMatMin");
    EXPECT_EQ(Window->DMaterial1->ItemNames()->tmax(), "tMatMax");
    EXPECT_EQ(Window->DMaterial1->ItemNames()->MatName(), "EN13480Name");
}

// Uses no fixture, so the levels are those the constructor leaves, before a document could change
// them.
TEST(SpanCalcWindowForm, EveryGroupAndControlIsMadeAtTheLowDetailLevel) {
    TFormFluvonMainSpanCalc form;
    // Guards the next check: if no controls were found, the list of deviating ones would be empty
    // too and the test would pass without testing a thing.
    EXPECT_GE(ModuleWindowChecks::ControlsWithLevel(form), 30);
    EXPECT_EQ(ModuleWindowChecks::NotAtLevel(form, dlLow), QStringList());
}

TEST_F(SpanCalcWindow, ThePageOnScreen) {
    FLUVON_RUN_ON_X_DISPLAY();
    ASSERT_TRUE(ModuleWindowChecks::ShowOnDisplay(*Window, 1300, 1000));
    Doc->Insulated()->SetChecked(true);
    Doc->PressureTest()->SetChecked(true);
    EXPECT_GE(ModuleWindowChecks::CheckPagesOnScreen(*Window, QStringLiteral("spancalc")), 10);
    TCalcNumContainer* h = ModuleWindowChecks::ShownField(*Window->cxTabSheet1, QStringLiteral("H"));
    ASSERT_TRUE(ModuleWindowChecks::TypeInto(h, QStringLiteral("3")));
    // The typed value is polled for, because it may reach the document only after further events
    // have run.
    EXPECT_TRUE(WaitFor([this] { return Doc->H()->GetDisplayValue() == 3; }))
        << double(Doc->H()->GetDisplayValue());
}
