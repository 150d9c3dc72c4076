// A depressurisation document simulated on characteristics of its own and
// shown in the curve window: the two vessels of the module's tests (air as
// an ideal gas from 10 bar into 1 bar through a valve of Kvs 25 that opens
// in 10 s) in 20 steps.
#pragma once

#include "base/declarations/MathUtil.h"
#include "base/forms/YRKComCtrls.h"
#include "core/framework/CompCalcLinkMessages.h"
#include "core/framework/CompCalcLinkMultiSwitches.h"
#include "core/framework/CompCalcLinkParameters.h"
#include "core/framework/CompCalcLinkSwitches.h"
#include "modules/depressure/MCMDepressure.h"
#include "modules/depressure/SCMDepressure.h"
#include "tests/modules/depressure/DepressureFixture.h"
#include "windows/depressure/UDPCharacteristics.h"
#include "windows/depressure/fDepressureCurves.h"

#include <gtest/gtest.h>

#include <memory>
#include <utility>

class DepressureCurves : public ::testing::Test {
protected:
    void SetUp() override {
        // The simulation's own questions go on with it.
        YRKComCtrls::SetMessageDlgHook([](YRKComCtrls::TMessageDlgContent& Content) {
            return TModalResult(Content.DlgType == mtConfirmation ? mrYes : mrOk);
        });
        Fixture = std::make_unique<TDepressureFixture>();
        Fixture->SetTwoVessels(1000);
        Doc = Fixture->Doc.get();
        Doc->MCMDepressure1()->CalcType()->SetSwitchStatus(ctSimulation);
        Doc->MCMDepressure1()->Resolution()->SetValue(20);
        ASSERT_TRUE(Doc->SimulationIsPossible());
        C = std::make_unique<tDPCharacteristics>();
        ASSERT_TRUE(C->Init(Doc));
        ASSERT_TRUE(C->CalculateCurves(QStringLiteral("Simulation"), true));
        Curves = std::make_unique<TFormDepressureCurves>();
        Curves->AddCharacteristic(C.get());
        ASSERT_EQ(Curves->DPCharacteristics(), C.get());
    }
    void TearDown() override {
        Curves.reset();
        C.reset();
        Fixture.reset();
        YRKComCtrls::SetMessageDlgHook({});
    }
    TCalcParameter* Parameter(const char* Name, TSCMDepressure* Of = nullptr) const {
        TSCMDepressure* doc = Of ? Of : Doc;
        auto* p = qobject_cast<TCalcParameter*>(
            doc->GetMainCalcModule()->CalcItemByName(QLatin1String(Name)));
        EXPECT_NE(p, nullptr) << Name;
        return p;
    }
    TSCMDepressure* Copy() const { return C->SCMOriginal(); }

    std::unique_ptr<TDepressureFixture> Fixture;
    TSCMDepressure* Doc = nullptr;
    std::unique_ptr<tDPCharacteristics> C;
    std::unique_ptr<TFormDepressureCurves> Curves;
};
