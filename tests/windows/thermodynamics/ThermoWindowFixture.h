// The thermodynamics window over the substance database with one fluid of
// the fake property library (tests/data/rub/FakeRUB.cpp: triple point
// 200 K, critical point 400 K and 5 MPa, vapour pressure 0.025 (T - 200)
// MPa), its dialogs answered by the test and its message boxes collected.
#pragma once

#include "base/declarations/MathUtil.h"
#include "base/forms/YRKComCtrls.h"
#include "base/settings/uRegisterOptions.h"
#include "core/framework/CompCalcLinkMessages.h"
#include "core/framework/CompCalcLinkMultiSwitches.h"
#include "core/framework/CompCalcLinkParamKinds.h"
#include "core/framework/CompCalcLinkSources.h"
#include "core/framework/CompCalcLinkSwitches.h"
#include "core/substances/CDSSubstances.h"
#include "core/substances/UDBPropertyInterface.h"
#include "core/substances/uDLLList.h"
#include "core/substances/uRUB2.h"
#include "core/windows/UModuleWindowPages.h"
#include "modules/thermodynamics/SCMRUB.h"
#include "tests/core/substances/FakeRUBLibrary.h"
#include "windows/thermodynamics/fMainPropCalc.h"
#include "windows/thermodynamics/fSelectDiagramRUB.h"
#include "windows/thermodynamics/fShowGraphicsGERG.h"
#include "windows/thermodynamics/fShowGraphicsRUB.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

// The module window with the diagram-type dialog answered by Answer
// (cancelled without one).
class TPropCalcTestWindow : public TFormFluvonMainPropCalc {
public:
    using TFormFluvonMainPropCalc::TFormFluvonMainPropCalc;
    std::function<int(TfSelectDiagramTypeRUB&)> Answer;
    int DialogsShown = 0;
    int EnvelopesMade = 0;

protected:
    int ExecuteSelectDiagram(TfSelectDiagramTypeRUB& Dialog) override {
        ++DialogsShown;
        return Answer ? Answer(Dialog) : int(QDialog::Rejected);
    }
    TFormShowGraphicsGERG* NewEnvelopeWindow() override {
        ++EnvelopesMade;
        return TFormFluvonMainPropCalc::NewEnvelopeWindow();
    }
};

inline const QString cTestFluid = QStringLiteral("Testfluid");

class ThermoWindow : public ::testing::Test {
protected:
    void SetUp() override {
        using namespace uRegisterOptions;
        for (auto field : {ofNoOfCurves, ofNoOfPoints, ofMainDiagram, ofSubDiagram})
            SetStringInRegistry(rkGraphics, field, QString());
        YRKComCtrls::SetMessageDlgHook([this](YRKComCtrls::TMessageDlgContent& C) {
            Boxes << C.Text;
            return TModalResult(mrOk);
        });
        TFakeRUB::UseFolder();
        Fake = std::make_unique<TFakeRUB>();
        ASSERT_TRUE(Fake->Loaded());
        CDSSubstances::Finalize();
        CDSSubstances::Initialize();
        ASSERT_NE(CDSSubstances::CDSSubstance(), nullptr);
        CDSSubstances::CDSSubstance()->InitializeExtSubstancesList();
        OfferFluid(cTestFluid, 1);
        Window.reset(static_cast<TPropCalcTestWindow*>(
            UModuleWindowPages::NewModuleWindow<TPropCalcTestWindow>(nullptr)));
        Doc = Window->GetMySCM();
        ASSERT_NE(Doc, nullptr);
        Doc->SetActive(true);
    }
    void TearDown() override {
        if (Doc) Doc->SetActive(false);
        Window.reset();
        CDSSubstances::Finalize();
        Fake.reset();
        YRKComCtrls::SetMessageDlgHook({});
    }
    // A fluid of the fake library under Name with the fluid number Number.
    static void OfferFluid(const QString& Name, int32_t Number) {
        auto* engine = new tRUBDLLInterface(nullptr, stRUBochum);
        engine->SetName(Name);
        engine->SetDLLName(QStringLiteral("Users3.CDS"));
        engine->SetFunctionNo(Number);
        engine->SetActive(true);
        CDSSubstances::CDSSubstance()->AddExtSubstance(Name, engine);
        CDSSubstances::CDSSubstance()->FillNamesList();
    }
    // The document on the test fluid at T °C and P bar (undefined: left empty).
    void Fluid(Extended T, Extended P, const QString& Name = cTestFluid) {
        Doc->Fluidname()->SetText(Name);
        if (MathUtil::IsAvail(T)) Doc->T()->SetValue(T);
        if (MathUtil::IsAvail(P)) Doc->P()->SetValue(P);
    }
    // A diagram window bound to the document's plotted property Y.
    std::unique_ptr<TFormShowGraphicsRUB> Diagram(TCalcParameter* Y) {
        auto graph = std::make_unique<TFormShowGraphicsRUB>();
        EXPECT_TRUE(graph->InitParameters(Window->CalcSource, Y, false));
        return graph;
    }

    QStringList Boxes;
    std::unique_ptr<TFakeRUB> Fake;
    std::unique_ptr<TPropCalcTestWindow> Window;
    TSCMRUB* Doc = nullptr;
};
