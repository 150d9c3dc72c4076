// The heat-exchanger window: made from its calculation kind, its document
// bound before the base steps, its pages and detail levels, and which flow
// and geometry fields are shown in each calculation kind and flow input.
#include "tests/windows/heatexchanger/HeatExchangerWindowFixture.h"

#include "base/rtl/ClassRegistry.h"
#include "base/units/CalcTypes.h"
#include "core/controls/ExtCalcControlsField.h"
#include "shared/dialogs/FQDialogs.h"
#include "tests/windows/ModuleWindowChecks.h"

#include <QTabWidget>

#include <map>
#include <string>

namespace {

// Which of the window's named flow and geometry fields are shown.
std::map<std::string, bool> Shown(const TFormMainHeatExchanger& W) {
    std::map<std::string, bool> shown;
    for (TCalcNumContainer* f :
         {W.CalcNumContainerQm1, W.CalcNumContainerQv1, W.CalcNumContainerQm2,
          W.CalcNumContainerQv2, W.CalcNumContainerL, W.CalcNumContainerD,
          W.CalcNumContainerU11, W.CalcNumContainerRe11, W.CalcNumContainerK,
          W.CalcNumContainerK1, W.CalcNumContainerL1, W.CalcNumContainerD1,
          W.CalcNumContainerU1, W.CalcNumContainerRe1, W.CalcNumContainerQm11,
          W.CalcNumContainerQv11, W.CalcNumContainerU2, W.CalcNumContainerRe2,
          W.CalcNumContainerQm21, W.CalcNumContainerQv21})
        shown[f->objectName().mid(16).toStdString()] = !f->Invisible();
    return shown;
}

} // namespace

TEST(HeatExchangerWindowClass, IsRegisteredAndMadeFromItsKind) {
    ModuleWindowFixture::ExpectMadeFromKind<TFormMainHeatExchanger, TSCMHeatExchanger>(
        "TFormMainHeatExchanger", ckHeatExchanger);
}

TEST_F(HeatExchangerWindow, BindsItsDocumentFirstAndShowsItsPages) {
    EXPECT_TRUE(Window->BoundFirst()) << Window->Steps.join(' ').toStdString();
    EXPECT_EQ(Window->SuperCalcModule(), Window->SCMHeatExchanger1);
    EXPECT_EQ(Window->GetMySCMHeatExchanger(), Window->SCMHeatExchanger1);
    EXPECT_EQ(TFormMainHeatExchanger().windowTitle(), "Rohrbuendelwaermetauscher");
    QTabWidget* pages = Window->PageControlDialog;
    ASSERT_EQ(pages->count(), 2);
    EXPECT_EQ(pages->tabText(0), "Betriebsdaten");
    EXPECT_EQ(pages->tabText(1), "Geometrie und Ergebnisse");
    EXPECT_EQ(pages->currentWidget(), Window->cxTabSheetOperatingData);
    EXPECT_EQ(pages->widget(1), Window->cxTabSheetGeometry);
    // The shell medium's dialogs read and write the second medium.
    EXPECT_EQ(Window->DSubstances2->ItemNames()->FluidName(), "FluidName2");
    EXPECT_EQ(Window->DConcentration2->ConcentrationName(), "Concentration2");
    EXPECT_EQ(Window->DConcentration2->FluidName(), "FluidName2");
}

TEST(HeatExchangerWindowForm, EveryGroupAndControlIsMadeAtTheLowDetailLevel) {
    // As the form makes them: the window's own steps then show the level
    // the user chose, which every control follows.
    TFormMainHeatExchanger form;
    EXPECT_GE(ModuleWindowChecks::ControlsWithLevel(form), 90);
    EXPECT_EQ(ModuleWindowChecks::NotAtLevel(form, dlLow), QStringList());
}

TEST_F(HeatExchangerWindow, DesignWithTheTubeMassFlow) {
    Choose(ckRecalculation, hefiQvJacket);
    Choose(ckDesign, hefiQmPipe);
    const std::map<std::string, bool> expected = {
        // The tube-side mass flow is given, the shell-side flows are results.
        {"Qm1", true}, {"Qv1", false}, {"Qm2", false}, {"Qv2", false},
        {"Qm11", false}, {"Qv11", false}, {"Qm21", true}, {"Qv21", true},
        // Length and diameter are results; velocity, Reynolds number and
        // heat-transfer coefficient of the tubes are geometry inputs.
        {"L", false}, {"D", false}, {"L1", true}, {"D1", true},
        {"U11", true}, {"Re11", true}, {"K", true}, {"K1", false},
        {"U1", false}, {"Re1", false}, {"U2", false}, {"Re2", false}};
    EXPECT_EQ(Shown(*Window), expected);
}

TEST_F(HeatExchangerWindow, RecalculationWithTheShellVolumeFlow) {
    Choose(ckRecalculation, hefiQvJacket);
    const std::map<std::string, bool> expected = {
        {"Qm1", false}, {"Qv1", false}, {"Qm2", false}, {"Qv2", true},
        {"Qm11", true}, {"Qv11", true}, {"Qm21", false}, {"Qv21", false},
        {"L", true}, {"D", true}, {"L1", false}, {"D1", false},
        {"U11", false}, {"Re11", false}, {"K", false}, {"K1", true},
        {"U1", true}, {"Re1", true}, {"U2", true}, {"Re2", true}};
    EXPECT_EQ(Shown(*Window), expected);
}

TEST_F(HeatExchangerWindow, TheFlowInputOfTheOtherCalculationKindIsNotRead) {
    struct Case {
        TECalculationKind Kind;
        TEHEFlowInput Design;
        TEHEFlowInput Recalculation;
        const char* Given;
    };
    const Case cases[] = {{ckDesign, hefiQvPipe, hefiQmJacket, "Qv1"},
                          {ckDesign, hefiQmJacket, hefiQvPipe, "Qm2"},
                          {ckRecalculation, hefiQvJacket, hefiQmPipe, "Qm1"},
                          {ckRecalculation, hefiQmPipe, hefiQvPipe, "Qv1"}};
    for (const Case& c : cases) {
        Doc->HEFlowInputD()->SetSwitchStatus(c.Design);
        Doc->HEFlowInputR()->SetSwitchStatus(c.Recalculation);
        Doc->HECalculationKind()->SetSwitchStatus(c.Kind);
        std::map<std::string, bool> shown = Shown(*Window);
        for (const char* given : {"Qm1", "Qv1", "Qm2", "Qv2"})
            EXPECT_EQ(shown[given], std::string(given) == c.Given) << c.Given << " " << given;
    }
}
