// The pipe-compensation window as the kind table makes it, recording the
// order of the binding and the base steps, with its message boxes answered
// by the test.
#pragma once

#include "base/forms/YRKComCtrls.h"
#include "core/framework/CompCalcLinkDocument.h"
#include "core/framework/CompCalcLinkSwitches.h"
#include "core/windows/UModuleWindowPages.h"
#include "modules/pipecomp/SCMPipeComp.h"
#include "tests/windows/ModuleWindowChecks.h"
#include "tests/windows/ModuleWindowFixture.h"
#include "windows/pipecomp/fMainPipeComp.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <memory>

using TProbePipeCompWindow = ModuleWindowChecks::TStepProbe<TFormFluvonMainPipeComp>;

class PipeCompWindow
    : public ModuleWindowFixture::TModuleWindowTest<TProbePipeCompWindow, TSCMPipeComp> {
protected:
    PipeCompWindow() : TModuleWindowTest(ModuleWindowFixture::TStart::Calculating) {}
};
