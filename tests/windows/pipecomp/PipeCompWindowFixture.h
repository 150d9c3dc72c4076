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
#include "windows/pipecomp/fMainPipeComp.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <memory>

using TProbePipeCompWindow = ModuleWindowChecks::TStepProbe<TFormFluvonMainPipeComp>;

class PipeCompWindow : public ::testing::Test {
protected:
    void SetUp() override {
        YRKComCtrls::SetMessageDlgHook([this](YRKComCtrls::TMessageDlgContent& C) {
            Boxes.append(C.Text);
            return TModalResult(mrOk);
        });
        Window.reset(static_cast<TProbePipeCompWindow*>(
            UModuleWindowPages::NewModuleWindow<TProbePipeCompWindow>(nullptr)));
        Doc = Window->GetMySCM();
        ASSERT_NE(Doc, nullptr);
        Doc->SetActive(true);
    }
    void TearDown() override {
        if (Doc) Doc->SetActive(false);
        Window.reset();
        YRKComCtrls::SetMessageDlgHook({});
    }

    QStringList Boxes;
    std::unique_ptr<TProbePipeCompWindow> Window;
    TSCMPipeComp* Doc = nullptr;
};
