// A test on a control-valve window with the water case typed in; the
// message boxes are collected and answered with OK.
#pragma once

#include "tests/windows/controlvalves/CVWindowTestWindow.h"

#include "base/forms/YRKComCtrls.h"

#include <QStringList>
#include <gtest/gtest.h>

#include <memory>

class TCVLiquidCaseTest : public ::testing::Test {
protected:
    void SetUp() override {
        YRKComCtrls::SetMessageDlgHook([this](YRKComCtrls::TMessageDlgContent& C) {
            Boxes.append(C.Text);
            return mrOk;
        });
        Window = std::make_unique<TCVTestWindow>();
        Window->EnterLiquidCase();
        Document = Window->Document;
    }
    void TearDown() override {
        Window.reset();
        YRKComCtrls::SetMessageDlgHook({});
    }

    QStringList Boxes;
    std::unique_ptr<TCVTestWindow> Window;
    TCustomSCM3ControlValves* Document = nullptr;
};
