// The condenser window as the kind table makes it, recording the order of
// the binding and the base steps, with its message boxes answered by the
// test.
#pragma once

#include "base/forms/YRKComCtrls.h"
#include "core/framework/CompCalcLinkDocument.h"
#include "core/windows/UModuleWindowPages.h"
#include "modules/condenser/SCMCondenser2.h"
#include "tests/windows/ModuleWindowChecks.h"
#include "tests/windows/ModuleWindowFixture.h"
#include "windows/condenser/fMainCondenser2.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <memory>

using TProbeCondenserWindow = ModuleWindowChecks::TStepProbe<TFormFluvonMainCondenser2>;

class CondenserWindow
    : public ModuleWindowFixture::TModuleWindowTest<TProbeCondenserWindow, TSCMCondenser2> {
protected:
    CondenserWindow() : TModuleWindowTest(ModuleWindowFixture::TStart::Calculating) {}
};
