// The condenser window as the kind table makes it, recording the order of
// the binding and the base steps, with its message boxes answered by the
// test.
#pragma once

#include "base/forms/YRKComCtrls.h"
#include "core/framework/CompCalcLinkDocument.h"
#include "core/windows/UModuleWindowPages.h"
#include "modules/condenser/SCMCondenser2.h"
#include "tests/windows/ModuleWindowChecks.h"
#include "windows/condenser/fMainCondenser2.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <memory>

using TProbeCondenserWindow = ModuleWindowChecks::TStepProbe<TFormFluvonMainCondenser2>;

class CondenserWindow : public ::testing::Test {
protected:
    void SetUp() override {
        YRKComCtrls::SetMessageDlgHook([this](YRKComCtrls::TMessageDlgContent& C) {
            Boxes.append(C.Text);
            return TModalResult(mrOk);
        });
        Window.reset(static_cast<TProbeCondenserWindow*>(
            UModuleWindowPages::NewModuleWindow<TProbeCondenserWindow>(nullptr)));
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
    std::unique_ptr<TProbeCondenserWindow> Window;
    TSCMCondenser2* Doc = nullptr;
};
