// The pipe-sizing window: made from its calculation kind, its document
// bound before the base steps, its one page at the low detail level, and
// the inner diameter kept in view at low detail while the document
// calculates it; on a real X display every field in view and a value typed
// in reaching the document.
#include "windows/sizing/fMainSizing.h"

#include "base/rtl/ClassRegistry.h"
#include "base/units/CalcTypes.h"
#include "core/controls/AAGroupBox.h"
#include "core/controls/AAGroupBoxMultiSwitch.h"
#include "core/framework/CompCalcLinkDocument.h"
#include "core/framework/CompCalcLinkParameters.h"
#include "core/framework/CompCalcLinkSwitches.h"
#include "core/windows/UModuleWindowPages.h"
#include "modules/sizing/SCMSizing.h"
#include "shared/dialogs/FQDialogs.h"
#include "tests/windows/ModuleWindowFixture.h"
#include "tests/windows/ModuleWindowOnScreen.h"

#include <QTabWidget>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

using WindowOnScreenChecks::WaitFor;

// The window as the kind table makes it, recording the order of the
// binding and the base steps, and each refresh of the diameter.
class TProbeWindow : public ModuleWindowChecks::TStepProbe<TFormFluvonMainSizing> {
public:
    using TStepProbe::TStepProbe;
    void AfterCalculate() { CalcSourceAfterCalculate(); }
};

class SizingWindow : public ModuleWindowFixture::TModuleWindowTest<TProbeWindow, TSCMSizing,
                                                                   &TProbeWindow::GetMySCMSizing> {
protected:
    void SetUp() override {
        TModuleWindowTest::SetUp();
        if (HasFatalFailure()) return;
        DiP = Doc->CalcItemByName(QStringLiteral("DiP"));
        ASSERT_NE(DiP, nullptr);
    }
    // The shown field of the inner diameter in the diameter choice.
    TCalcNumContainer* DiameterField() const {
        for (TCalcNumContainer* field :
             Window->MultiSwitchGroupBoxEnterDi->findChildren<TCalcNumContainer*>())
            if (field->CalcItemName().compare(QLatin1String("DiP"), Qt::CaseInsensitive) == 0)
                return field;
        return nullptr;
    }

    TCalcItem* DiP = nullptr;
};

} // namespace

TEST(SizingWindowClass, IsRegisteredOnceAndMadeFromItsKind) {
    ModuleWindowFixture::ExpectMadeFromKind<TFormFluvonMainSizing, TSCMSizing>(
        "TFormFluvonMainSizing", ckSizing);
}

TEST_F(SizingWindow, BindsItsDocumentFirstAndShowsOnePageAtTheLowDetailLevel) {
    ASSERT_FALSE(Window->Steps.isEmpty());
    EXPECT_EQ(Window->Steps.first(), "bind");
    EXPECT_LT(Window->Steps.indexOf("bind"), Window->Steps.indexOf("base"));
    EXPECT_EQ(Window->SuperCalcModule(), Window->SCMSizing);
    ASSERT_EQ(Window->PageControlDialog->count(), 1);
    EXPECT_EQ(Window->PageControlDialog->tabText(0), "Dimensionierung");
    EXPECT_EQ(Window->DMaterial1->ItemNames()->DefaultSet(), dfNoPipe);
    EXPECT_EQ(Window->DMaterial1->ItemNames()->MatDINNo(), "EN13480No");
    EXPECT_EQ(Window->DPipeClass1->ItemNames()->PNclass(), "PNclass");

    // The form as designed, before the base steps: without a current
    // document the window answers with its own.
    TFormFluvonMainSizing form;
    EXPECT_EQ(form.SuperCalcModule(), nullptr);
    EXPECT_EQ(form.GetMySCMSizing(), form.SCMSizing);
    EXPECT_EQ(ModuleWindowOnScreen::OtherDetailLevels(form, dlLow), QStringList());
}

TEST_F(SizingWindow, TheCalculatedInnerDiameterStaysInViewAtLowDetail) {
    struct TCase {
        TESZWhatToCalc What;
        TEDetailLevel Expected;
    };
    const TCase cases[] = {{szwtcDi, dlLow}, {szwtcU, dlHigh}, {szwtcQm, dlHigh}, {szwtcDi, dlLow}};
    // Lowering the detail of "Rohrleitung", of its diameter choice, or a
    // calculation refreshes the diameter's level.
    const std::function<void()> refreshes[] = {
        [this] {
            Window->AutoAlignGroupBoxRohrleitung->SetDetailLevel(dlHigh);
            Window->AutoAlignGroupBoxRohrleitung->SetDetailLevel(dlLow);
        },
        [this] {
            Window->MultiSwitchGroupBoxEnterDi->SetDetailLevel(dlHigh);
            Window->MultiSwitchGroupBoxEnterDi->SetDetailLevel(dlLow);
        },
        [this] { Window->AfterCalculate(); },
    };
    for (const TCase& c : cases)
        for (const auto& refresh : refreshes) {
            // The document shows the diameter at high detail only.
            Doc->SZWhatToCalc()->SetSwitchStatus(c.What);
            DiP->SetDetailLevel(dlHigh);
            refresh();
            EXPECT_EQ(DiP->GetDetailLevel(), c.Expected) << int(c.What);
        }

    // With the diameter calculated and entered as inner diameter, its field
    // shows while the group is at low detail.
    Doc->SetActive(true);
    Doc->BeginSetValues();
    Doc->SZWhatToCalc()->SetSwitchStatus(szwtcDi);
    auto* enterDi = qobject_cast<TCalcListSwitch*>(Doc->CalcItemByName(QStringLiteral("EnterDi")));
    ASSERT_NE(enterDi, nullptr);
    enterDi->SetSwitchStatus(2);
    Doc->EndSetValues();
    DiP->SetDetailLevel(dlHigh);
    Window->AutoAlignGroupBoxRohrleitung->SetDetailLevel(dlHigh);
    Window->AutoAlignGroupBoxRohrleitung->SetDetailLevel(dlLow);
    TCalcNumContainer* field = DiameterField();
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(DiP->GetDetailLevel(), dlLow);
    EXPECT_FALSE(field->isHidden());
}

TEST_F(SizingWindow, ThePageOnScreen) {
    FLUVON_RUN_ON_X_DISPLAY();
    Doc->SetActive(true);
    ASSERT_TRUE(ModuleWindowOnScreen::ShowActive(*Window, 1300, 1000));
    Window->FrameAction(QStringLiteral("ActionViewDetails"))->trigger();

    // A pipe length typed into the page reaches the document.
    TCalcNumContainer* length =
        ModuleWindowOnScreen::FieldOf(*Window->cxTabSheet1, QStringLiteral("L"));
    ASSERT_NE(length, nullptr);
    ASSERT_TRUE(ModuleWindowOnScreen::TypeInto(length, QStringLiteral("40")));
    EXPECT_TRUE(WaitFor([this] { return Doc->L()->GetDisplayValue() == 40; }))
        << double(Doc->L()->GetDisplayValue());

    EXPECT_GE(ModuleWindowOnScreen::CheckPages(*Window, QStringLiteral("sizing")), 25);
    Window->FrameAction(QStringLiteral("ActionViewNoDetails"))->trigger();
    EXPECT_GE(ModuleWindowOnScreen::CheckPages(*Window, QStringLiteral("sizing-low")), 5);
}
