// The condenser window: made from its calculation kind, its document bound
// before the base steps, its pages, the dialogs of the three media and the
// detail level of its controls.
#include "tests/windows/condenser/CondenserWindowFixture.h"

#include "base/rtl/ClassRegistry.h"
#include "base/units/CalcTypes.h"
#include "shared/dialogs/FQDialogs.h"

#include <QTabWidget>

TEST(CondenserWindowClass, IsRegisteredAndMadeFromItsKind) {
    ModuleWindowFixture::ExpectMadeFromKind<TFormFluvonMainCondenser2, TSCMCondenser2>(
        "TFormFluvonMainCondenser2", ckCondenser);
}

TEST_F(CondenserWindow, BindsItsDocumentFirstAndShowsItsPages) {
    EXPECT_TRUE(Window->BoundFirst()) << Window->Steps.join(' ').toStdString();
    EXPECT_EQ(Window->SuperCalcModule(), Window->SCMCondenser);
    EXPECT_EQ(TFormFluvonMainCondenser2().windowTitle(), "Kondensator");
    QTabWidget* pages = Window->PageControlDialog;
    ASSERT_EQ(pages->count(), 2);
    EXPECT_EQ(pages->tabText(0), "Betriebsdaten");
    EXPECT_EQ(pages->tabText(1), "Geometrie und Ergebnisse");
    EXPECT_EQ(pages->currentWidget(), Window->cxTabSheetOperatingData);
    EXPECT_EQ(pages->widget(1), Window->cxTabSheetGeometry);
}

TEST_F(CondenserWindow, TheVapoursDialogsReadAndWriteTheSecondMedium) {
    // The vapour is no solution; the coolant may be one.
    EXPECT_TRUE(Window->DSubstances2->HideSol());
    EXPECT_FALSE(Window->DSubstances1->HideSol());
    EXPECT_EQ(Window->DSubstances2->ItemNames()->FluidName(), "FluidName2");
    EXPECT_EQ(Window->DSubstances2->ItemNames()->ExtFluids(), "ExtFluids2");
    EXPECT_EQ(Window->DConcentrationK->ConcentrationName(), "Concentration");
    EXPECT_EQ(Window->DConcentrationK->FluidName(), "FluidName");
    EXPECT_EQ(Window->DConcentration1->ConcentrationName(), "Concentration2");
    EXPECT_EQ(Window->DConcentration1->FluidName(), "FluidName2");
    EXPECT_EQ(Window->DGasConcentration1->GasMixtureName(), "GasMixture2");
    EXPECT_EQ(Window->DGasConcentration1->FluidName(), "FluidName2");
    EXPECT_EQ(Window->DUsePv1->Pv1Name(), "pv12");
    EXPECT_EQ(Window->DUsePv1->P1Name(), "p12");
    EXPECT_EQ(Window->DUseTv1->tv1Name(), "tv12");
    EXPECT_EQ(Window->DUseTv1->t1Name(), "t12");
}

TEST(CondenserWindowForm, EveryGroupAndControlIsMadeAtTheLowDetailLevel) {
    // As the form makes them: the window's own steps then show the level
    // the user chose, which every control follows.
    TFormFluvonMainCondenser2 form;
    EXPECT_GE(ModuleWindowChecks::ControlsWithLevel(form), 90);
    EXPECT_EQ(ModuleWindowChecks::NotAtLevel(form, dlLow), QStringList());
}
