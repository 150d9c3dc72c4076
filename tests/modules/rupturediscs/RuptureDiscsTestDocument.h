// A small document around the rupture-disc step module, with a message
// container, and the inputs of a gas and of a water discharge.
#pragma once

#include "core/framework/CompCalcLink.h"
#include "core/framework/CompCalcLinkMessages.h"
#include "core/framework/CompCalcLinkMultiSwitches.h"
#include "core/framework/CompCalcLinkParamKinds.h"
#include "core/framework/CompCalcLinkSwitches.h"
#include "modules/rupturediscs/CMRuptureDiscs.h"
#include "modules/rupturediscs/UDBRuptureDiscInterface.h"
#include "modules/rupturediscs/uRuptureDiscs.h"

#include "tests/CalcMessageProbe.h"

#include <memory>

class TRuptureDiscsTestDocument : public TSuperCalcModule {
public:
    explicit TRuptureDiscsTestDocument(QObject* AOwner = nullptr) : TSuperCalcModule(AOwner) {
        auto* main = new TMainCalcModule(this);
        main->setObjectName(QStringLiteral("MainModule"));
        SetMainCalcModule(main);
        fModule = new TCMRuptureDiscs(this);
        fModule->setObjectName(QStringLiteral("FCMRuptureDiscs"));
        Init();
        AfterCreate();
    }

    QString FileExtension() const override { return QStringLiteral("FRD"); }
    QString GetModuleId() const override { return QStringLiteral("RuptureDiscs"); }
    QString ModuleDescription() const override { return QStringLiteral("Berstscheiben"); }
    void AddToHistory() override {}
    void CheckAutoSave() override {}

    TCMRuptureDiscs* Module() const { return fModule; }

private:
    TCMRuptureDiscs* fModule;
};

struct TRuptureDiscsFixture : TCalcMessageProbe {
    TRuptureDiscsFixture() {
        Document = std::make_unique<TRuptureDiscsTestDocument>();
        Document->SetNoOptimization(true);
        Document->SetCalcMessages(&Container);
        M()->StartEdit();
    }
    ~TRuptureDiscsFixture() {
        Document->SetActive(false);
        Document->SetCalcMessages(nullptr);
        Document.reset();
    }

    TCMRuptureDiscs* M() const { return Document->Module(); }
    tRuptureDiscs* E() const { return M()->RuptureDiscs(); }

    // 24 270 kg/h of a hydrocarbon vapour (M 51, κ 1.11, Z 0.90) at 348 K
    // and 6.70 bar into the atmosphere through a disc of 4 000 mm² with a
    // coefficient of discharge of 0.62.
    void Gas() {
        TCMRuptureDiscs* m = M();
        m->Norm()->SetSwitchStatus(svAPI520);
        m->Phase()->SetSwitchStatus(phGas);
        m->CalculatedPhase()->SetSwitchStatus(cpGas);
        m->FluidState()->SetSwitchStatus(fsSinglePhase);
        m->A0ord0()->SetSwitchStatus(svA0);
        m->P1()->SetValue(6.70L);
        m->T1()->SetValue(348 - 273.15L);
        m->Kappa1()->SetValue(1.11L);
        m->M()->SetValue(51);
        m->Z1()->SetValue(0.9L);
        m->Rho1()->SetValue(6.70e5L * 51 / (0.9L * 8314.46L * 348));
        m->Eta1()->SetValue(1E-5L);
        m->KdG()->AssignValue(0.62L, 0, false);
        m->KdL()->AssignValue(0.62L, 0, false);
        m->pu()->SetValue(1.01325L);
        m->p0a()->SetValue(1.01325L);
        m->QmE()->SetValue(24270);
        m->A0Valve()->SetValue(4000);
        m->Showx()->SetChecked(true);
        m->x()->SetValue(100);
    }

    // Water at 20 °C relieved at 11 bar into the atmosphere.
    void Liquid() {
        Gas();
        TCMRuptureDiscs* m = M();
        m->Phase()->SetSwitchStatus(phLiquid);
        m->CalculatedPhase()->SetSwitchStatus(cpLiquid);
        m->P1()->SetValue(11);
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

    std::unique_ptr<TRuptureDiscsTestDocument> Document;
};
