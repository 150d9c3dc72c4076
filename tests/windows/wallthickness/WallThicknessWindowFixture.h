// The wall-thickness window as the kind table makes it, recording the order
// of the binding and the base steps, with its message boxes answered by the
// test.
#pragma once

#include "base/forms/YRKComCtrls.h"
#include "core/controls/AAGroupBox.h"
#include "core/framework/CompCalcLinkDocument.h"
#include "core/framework/CompCalcLinkSwitches.h"
#include "core/windows/UModuleWindowPages.h"
#include "core/windows/YRKNavBar.h"
#include "modules/wallthickness/SCMWallThickness.h"
#include "tests/windows/ModuleWindowChecks.h"
#include "tests/windows/ModuleWindowFixture.h"
#include "windows/wallthickness/fMainWallThickness.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <memory>

using TProbeWallThicknessWindow = ModuleWindowChecks::TStepProbe<TFormFluvonMainWallThickness>;

class WallThicknessWindow
    : public ModuleWindowFixture::TModuleWindowTest<TProbeWallThicknessWindow, TSCMWallThickness> {
protected:
    WallThicknessWindow() : TModuleWindowTest(ModuleWindowFixture::TStart::Calculating) {}
    // Which input groups are shown: DIN, EN, ASME.
    QList<bool> Inputs() const {
        return {!Window->AutoAlignGroupBoxDIN->Invisible(), !Window->AutoAlignGroupBoxEN->Invisible(),
                !Window->AutoAlignGroupBoxASME->Invisible()};
    }
    // Which input groups the navigation offers: DIN, EN, ASME.
    QList<bool> Offered() const {
        QList<bool> offered;
        for (const TCustomAutoAlignGroupBox* box :
             {Window->AutoAlignGroupBoxDIN, Window->AutoAlignGroupBoxEN, Window->AutoAlignGroupBoxASME})
            offered << (Window->dxNavBarGroups->LinkOfGB(box) != nullptr);
        return offered;
    }
};
