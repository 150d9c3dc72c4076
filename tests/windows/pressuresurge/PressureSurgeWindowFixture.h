// The pressure-surge window with its message boxes answered by the test,
// and a water-like line of 1000 m and 100 mm whose valve of Kvs 36 closes
// in 1 s, with the medium's values given directly.
#pragma once

#include "base/declarations/MathUtil.h"
#include "base/forms/YRKComCtrls.h"
#include "core/framework/CompCalcLinkParamKinds.h"
#include "core/framework/CompCalcLinkParameters.h"
#include "core/framework/CompCalcLinkSwitches.h"
#include "core/windows/UModuleWindowPages.h"
#include "modulebase/CCMAlphaLin.h"
#include "modules/pressuresurge/SCMPressureSurge.h"
#include "modules/pressuresurge/UPressureSurge.h"
#include "windows/pressuresurge/FMainPressureSurge.h"
#include "windows/pressuresurge/fPSChart2.h"

#include <QAction>
#include <QStringList>

#include <gtest/gtest.h>

#include <memory>

class PressureSurgeWindow : public ::testing::Test {
protected:
    void SetUp() override {
        YRKComCtrls::SetMessageDlgHook([this](YRKComCtrls::TMessageDlgContent& C) {
            Boxes.append(C.Text);
            if (C.HasChoices) C.ChoiceIndex = Choice;
            return Answer;
        });
        Window.reset(static_cast<TFormFluvonMainPressureSurge*>(
            UModuleWindowPages::NewModuleWindow<TFormFluvonMainPressureSurge>(nullptr)));
        Doc = Window->GetMySCMPressureSurge();
        ASSERT_NE(Doc, nullptr);
        Doc->SetActive(true);
    }
    void TearDown() override {
        if (Doc) Doc->SetActive(false);
        Window.reset();
        YRKComCtrls::SetMessageDlgHook({});
    }
    TMCMPressureSurge* M() const { return Doc->MCMPressureSurge(); }
    // The line, valve and medium; the flow entered as volume flow 36 m³/h.
    void Line(Extended ClosingTime = 1) {
        TMCMPressureSurge* m = M();
        Doc->BeginUpdate();
        m->EnterDi()->SetSwitchStatus(2);
        m->DiP()->SetValue(100);
        m->Alpha()->ModifyValue(0);
        m->Pp()->SetValue(10);
        m->Pb()->SetValue(10);
        m->P1()->SetValue(10);
        m->Kvs()->SetValue(36);
        m->L()->SetValue(1000);
        m->Ts1()->SetValue(ClosingTime);
        m->Rho1()->OverruleValue(1000, false);
        m->Qv()->SetValue(36);
        m->EnterCf()->SetSwitchStatus(ecCf);
        m->cfR()->OverruleValue(1000, false);
        Doc->EndUpdate();
    }
    QAction* Chars() const { return Window->ActionChars(); }
    TFormPressureSurgeCurves* Curves() const { return Window->FormCurves(); }

    QStringList Boxes;
    TModalResult Answer = mrOk;
    int32_t Choice = 0;
    std::unique_ptr<TFormFluvonMainPressureSurge> Window;
    TSCMPressureSurge* Doc = nullptr;
};
