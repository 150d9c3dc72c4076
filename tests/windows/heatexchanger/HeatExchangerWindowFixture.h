// The heat-exchanger window as the kind table makes it, recording the order
// of the binding and the base steps, with its message boxes answered by the
// test.
#pragma once

#include "base/forms/YRKComCtrls.h"
#include "core/framework/CompCalcLinkDocument.h"
#include "core/framework/CompCalcLinkSwitches.h"
#include "core/windows/UModuleWindowPages.h"
#include "modules/heatexchanger/SCMHeatExchanger.h"
#include "tests/windows/ModuleWindowChecks.h"
#include "tests/windows/ModuleWindowFixture.h"
#include "windows/heatexchanger/FHeatExchanger.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <memory>

using TProbeHeatExchangerWindow = ModuleWindowChecks::TStepProbe<TFormMainHeatExchanger>;

class HeatExchangerWindow : public ModuleWindowFixture::TModuleWindowTest<
                                TProbeHeatExchangerWindow, TSCMHeatExchanger,
                                &TProbeHeatExchangerWindow::GetMySCMHeatExchanger> {
protected:
    HeatExchangerWindow() : TModuleWindowTest(ModuleWindowFixture::TStart::Calculating) {}
    // The calculation kind and the given flow, as the user chooses them;
    // the document calculates after each.
    void Choose(TECalculationKind Kind, TEHEFlowInput Flow) {
        Doc->HECalculationKind()->SetSwitchStatus(Kind);
        (Kind == ckDesign ? Doc->HEFlowInputD() : Doc->HEFlowInputR())->SetSwitchStatus(Flow);
    }
};
