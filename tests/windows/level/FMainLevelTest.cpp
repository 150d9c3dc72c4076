// The level window: made from its calculation kind, its document bound
// before the base steps, its one page at the low detail level, the
// compositions of the upper medium and of the liquid kept apart; on a real
// X display every field in view and a value typed in reaching the document.
#include "windows/level/FMainLevel.h"

#include "base/rtl/ClassRegistry.h"
#include "base/units/CalcTypes.h"
#include "core/controls/AAGroupBox.h"
#include "core/framework/CompCalcLinkDocument.h"
#include "core/framework/CompCalcLinkItems.h"
#include "core/framework/CompCalcLinkLookupSwitches.h"
#include "core/framework/CompCalcLinkParameters.h"
#include "core/windows/UModuleWindowPages.h"
#include "modules/level/SCMLevel.h"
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
using TProbeWindow = ModuleWindowChecks::TStepProbe<TFormFluvonMainLevel>;

class LevelWindow : public ModuleWindowFixture::TModuleWindowTest<TProbeWindow, TSCMLevel> {
protected:
    // The field of the item on the page, shown or not.
    TCalcNumContainer* Field(const char* ItemName) const {
        for (TCalcNumContainer* field : Window->cxTabSheet1->findChildren<TCalcNumContainer*>())
            if (field->CalcItemName().compare(QLatin1String(ItemName), Qt::CaseInsensitive) == 0)
                return field;
        return nullptr;
    }
    // A composition chosen in the dialog of the item's field, written as
    // the dialog writes it: into the items its names map to.
    void Choose(const char* ItemName, const QString& Composition) {
        TCalcNumContainer* field = Field(ItemName);
        ASSERT_NE(field, nullptr) << ItemName;
        auto* dialog = qobject_cast<TDConcentration*>(field->Dialog());
        ASSERT_NE(dialog, nullptr) << ItemName << " offers no composition";
        ASSERT_NE(Doc->CalcItemByName(dialog->FluidName()), nullptr) << ItemName;
        auto* target =
            qobject_cast<TDataMultiSwitch*>(Doc->CalcItemByName(dialog->ConcentrationName()));
        ASSERT_NE(target, nullptr) << ItemName;
        target->SetTextOnly(Composition);
    }
};

} // namespace

TEST(LevelWindowClass, IsRegisteredOnceAndMadeFromItsKind) {
    ModuleWindowFixture::ExpectMadeFromKind<TFormFluvonMainLevel, TSCMLevel>("TFormFluvonMainLevel",
                                                                             ckLevel);
}

TEST_F(LevelWindow, BindsItsDocumentFirstAndShowsOnePageAtTheLowDetailLevel) {
    ASSERT_FALSE(Window->Steps.isEmpty());
    EXPECT_EQ(Window->Steps.first(), "bind");
    EXPECT_LT(Window->Steps.indexOf("bind"), Window->Steps.indexOf("base"));
    EXPECT_EQ(Window->SuperCalcModule(), Window->SCMLevel1);
    ASSERT_EQ(Window->PageControlDialog->count(), 1);
    EXPECT_EQ(Window->PageControlDialog->tabText(0), "Fuellstand");

    TFormFluvonMainLevel form;
    EXPECT_EQ(ModuleWindowOnScreen::OtherDetailLevels(form, dlLow), QStringList());
    QStringList groups;
    for (TAutoAlignGroupBox* group : form.AutoAlignGroupBoxMain->findChildren<TAutoAlignGroupBox*>(
             QString(), Qt::FindDirectChildrenOnly))
        groups << group->Caption();
    EXPECT_EQ(groups, (QStringList{"Berechnungskopf", "Betriebsdaten", "Gas / Oberes Medium",
                                   "Fluessigkeit", "Behaelter", "Saeulen", "Kalibrierung", "Unsicherheit"}));
}

TEST_F(LevelWindow, EachMediumOffersItsOwnSubstanceAndCompositionDialogs) {
    struct TCase {
        const char* Item;
        TDSubstances* Dialog;
        const char* FluidName;
        teSubstanceDialogCaller Caller;
    };
    const TCase substances[] = {
        {"Fluidname", Window->DSubstances, "FluidName", sdcStandard},
        {"Fluidname2", Window->DSubstances2, "FluidName2", sdcStandard},
        {"FluidnameH", Window->DSubstancesH, "FluidNameH", sdcLevel},
        {"FluidnameL", Window->DSubstancesL, "FluidNameL", sdcLevel},
    };
    for (const TCase& c : substances) {
        ASSERT_NE(Field(c.Item), nullptr) << c.Item;
        EXPECT_EQ(Field(c.Item)->Dialog(), c.Dialog) << c.Item;
        EXPECT_EQ(c.Dialog->ItemNames()->FluidName(), c.FluidName) << c.Item;
        EXPECT_EQ(c.Dialog->ItemNames()->ExtFluids(), "ExtFluids") << c.Item;
        EXPECT_EQ(c.Dialog->Caller(), c.Caller) << c.Item;
    }
    EXPECT_EQ(Field("GasMixture2")->Dialog(), Window->DGasConcentration2);
    EXPECT_EQ(Window->DGasConcentration2->FluidName(), "FluidName2");
    EXPECT_EQ(Window->DGasConcentration2->SubstanceType(), "SubstanceType2");
    EXPECT_EQ(Field("LiqMixture")->Dialog(), Window->DLiqConcentration1);
}

TEST_F(LevelWindow, AChoiceForTheUpperMediumLeavesTheLiquidsCompositionAlone) {
    Doc->Concentration()->SetTextOnly(QStringLiteral("Liquid mix"));
    Doc->Concentration2()->SetTextOnly(QString());
    Choose("Concentration2", QStringLiteral("Upper mix"));
    EXPECT_EQ(Doc->Concentration2()->GetText(), "Upper mix");
    EXPECT_EQ(Doc->Concentration()->GetText(), "Liquid mix");
    EXPECT_EQ(Window->DConcentration2->FluidName(), "FluidName2");
    EXPECT_EQ(Window->DConcentration2->SubstanceType(), "SubstanceType2");
    // And the liquid's choice stays with the liquid.
    Choose("Concentration", QStringLiteral("Other liquid mix"));
    EXPECT_EQ(Doc->Concentration()->GetText(), "Other liquid mix");
    EXPECT_EQ(Doc->Concentration2()->GetText(), "Upper mix");
}

TEST_F(LevelWindow, ThePageOnScreen) {
    FLUVON_RUN_ON_X_DISPLAY();
    Doc->SetActive(true);
    ASSERT_TRUE(ModuleWindowOnScreen::ShowActive(*Window, 1300, 1000));
    Window->FrameAction(QStringLiteral("ActionViewDetails"))->trigger();

    // The maximum level typed into the page reaches the document.
    TCalcNumContainer* hMax =
        ModuleWindowOnScreen::FieldOf(*Window->cxTabSheet1, QStringLiteral("HMax"));
    ASSERT_NE(hMax, nullptr);
    ASSERT_TRUE(ModuleWindowOnScreen::TypeInto(hMax, QStringLiteral("1500")));
    EXPECT_TRUE(WaitFor([this] { return Doc->HMax()->GetDisplayValue() == 1500; }))
        << double(Doc->HMax()->GetDisplayValue());

    EXPECT_GE(ModuleWindowOnScreen::CheckPages(*Window, QStringLiteral("level")), 25);
    Window->FrameAction(QStringLiteral("ActionViewNoDetails"))->trigger();
    EXPECT_GE(ModuleWindowOnScreen::CheckPages(*Window, QStringLiteral("level-low")), 5);
}
