// A small document around the safety-valve step module, with a message
// container and every item counted as used, and the items of API 520 Part I,
// sizing for critical flow, Example 1 in SI units.
#pragma once

#include "core/framework/CompCalcLink.h"
#include "core/framework/CompCalcLinkLookupSwitches.h"
#include "core/framework/CompCalcLinkMessages.h"
#include "core/framework/CompCalcLinkMultiSwitches.h"
#include "core/framework/CompCalcLinkParamKinds.h"
#include "core/framework/CompCalcLinkSwitches.h"
#include "modules/safetyvalves/CMSafetyValves.h"
#include "modules/safetyvalves/UDBSafetyValvesInterface.h"
#include "modules/safetyvalves/uSafetyValves.h"

#include "tests/CalcMessageProbe.h"

#include <memory>

class TSafetyValvesTestDocument : public TSuperCalcModule {
public:
    explicit TSafetyValvesTestDocument(QObject* AOwner = nullptr) : TSuperCalcModule(AOwner) {
        auto* main = new TMainCalcModule(this);
        main->setObjectName(QStringLiteral("MainModule"));
        SetMainCalcModule(main);
        fModule = new TCMSafetyValves(this);
        fModule->setObjectName(QStringLiteral("FCMSafetyValves"));
        Init();
        AfterCreate();
    }

    QString FileExtension() const override { return QStringLiteral("FSV"); }
    QString GetModuleId() const override { return QStringLiteral("SafetyValves"); }
    QString ModuleDescription() const override { return QStringLiteral("Sicherheitsventile"); }
    void AddToHistory() override {}
    void CheckAutoSave() override {}

    TCMSafetyValves* Module() const { return fModule; }

private:
    TCMSafetyValves* fModule;
};

struct TSafetyValvesFixture : TCalcMessageProbe {
    TSafetyValvesFixture() {
        Document = std::make_unique<TSafetyValvesTestDocument>();
        Document->SetNoOptimization(true);
        Document->SetCalcMessages(&Container);
        M()->StartEdit();
    }
    ~TSafetyValvesFixture() {
        Document->SetActive(false);
        Document->SetCalcMessages(nullptr);
        Document.reset();
    }

    TCMSafetyValves* M() const { return Document->Module(); }
    tSafetyValves* E() const { return M()->SafetyValves(); }

    // 24 270 kg/h of a hydrocarbon vapour (M 51, k 1.11, Z 0.90) at 348 K
    // relieving at 670 kPa into the atmosphere, K 0.975 from the valve's
    // data, a valve area of 4 000 mm².
    void ApiExample1() {
        TCMSafetyValves* m = M();
        m->Norm()->SetSwitchStatus(svAPI520);
        m->Phase()->SetSwitchStatus(phGas);
        m->CalculatedPhase()->SetSwitchStatus(cpGas);
        m->FluidState()->SetSwitchStatus(fsSinglePhase);
        m->A0ord0()->SetSwitchStatus(svA0);
        m->Bellows()->SetSwitchStatus(beNoBellows);
        m->PRVType()->SetSwitchStatus(tySpring);
        m->psp()->SetValue(6.70L);
        m->T1()->SetValue(348 - 273.15L);
        m->Kappa1()->SetValue(1.11L);
        m->M()->SetValue(51);
        m->Z1()->SetValue(0.9L);
        m->Rho1()->SetValue(6.70e5L * 51 / (0.9L * 8314.46L * 348));
        m->Eta1()->SetValue(1E-5L);
        m->kASMEGas()->AssignValue(0.975L, 0, false);
        m->AlphaWGas()->AssignValue(0.75L, 0, false);
        m->kASMELiquid()->AssignValue(0.65L, 0, false);
        m->AlphaWLiquid()->AssignValue(0.55L, 0, false);
        m->p0a()->SetValue(1.01325L);
        m->QmE()->SetValue(24270);
        m->A0Valve()->SetValue(4000);
        // The document uses the vapour fraction of two-phase inlets only.
        m->xMv1()->SetUtilized(false);
    }

    // Water at 20 °C relieving a liquid at a gauge set pressure of 10 bar.
    void Liquid() {
        ApiExample1();
        TCMSafetyValves* m = M();
        m->Phase()->SetSwitchStatus(phLiquid);
        m->CalculatedPhase()->SetSwitchStatus(cpLiquid);
        m->psp()->SetValue(11.01325L);
        m->T1()->SetValue(20);
        m->Rho1()->SetValue(998.2L);
        m->Eta1()->SetValue(1.002E-3L);
        m->pv1()->SetValue(0.02339L);
        m->QmE()->SetValue(100000);
    }

    void Run() {
        Document->SetActive(true);
        M()->Calculate();
    }

    std::unique_ptr<TSafetyValvesTestDocument> Document;
};
