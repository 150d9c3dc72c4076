// A small document for the tests of the pressure-surge step module: an
// empty main module and the step module, with a message container, and the
// frictionless water line of 1000 m that the engine tests use.
#pragma once

#include "CalcMessageQueries.h"
#include "core/framework/CompCalcLink.h"
#include "core/framework/CompCalcLinkMessages.h"
#include "core/framework/CompCalcLinkMultiSwitches.h"
#include "core/framework/CompCalcLinkParamKinds.h"
#include "core/framework/CompCalcLinkSwitches.h"
#include "core/windows/dmMessages.h"
#include "modules/pressuresurge/CMPressureSurge.h"

#include <QString>

#include <memory>
#include <vector>

class TPressureSurgeStepDocument : public TSuperCalcModule {
    Q_OBJECT

public:
    Q_INVOKABLE explicit TPressureSurgeStepDocument(QObject* AOwner = nullptr)
        : TSuperCalcModule(AOwner) {
        auto* main = new TMainCalcModule(this);
        main->setObjectName(QStringLiteral("MainModule"));
        SetMainCalcModule(main);
        fModule = new TCMPressureSurge(this);
        fModule->setObjectName(QStringLiteral("FCMPressureSurge"));
        Init();
        AfterCreate();
    }

    QString FileExtension() const override { return QStringLiteral("FPS"); }
    QString GetModuleId() const override { return QStringLiteral("PressureSurge"); }
    QString ModuleDescription() const override { return QStringLiteral("Druckstoss"); }
    void AddToHistory() override {}
    void CheckAutoSave() override {}

    TCMPressureSurge* Module() const { return fModule; }

private:
    TCMPressureSurge* fModule;
};

// 36 m³/h of water in DN 100 over 1000 m at 1000 m/s, 10 bar at the pump
// and before the valve, Kvs 36; P2 is calculated, the medium gives Cf.
struct TPressureSurgeFixture {
    TPressureSurgeFixture() : Document(std::make_unique<TPressureSurgeStepDocument>()) {
        Document->SetNoOptimization(true);
        Document->SetCalcMessages(&Container);
        TCMPressureSurge* m = M();
        m->CalcKvP1P2()->SetSwitchStatus(pscP2);
        m->EnterCf()->SetSwitchStatus(ecCf);
        m->CharacteristicType()->SetSwitchStatus(ctLinear);
        m->Qm()->SetValue(36000);
        m->Rho1()->SetValue(1000);
        m->T1()->SetValue(20);
        m->DiP()->SetValue(100);
        m->AlphaLin()->SetValue(0);
        m->Cf()->AssignValue(1000, 0, false);
        m->L()->SetValue(1000);
        m->Pp()->SetValue(10);
        m->Pb()->SetValue(10);
        m->P1()->SetValue(10);
        m->Kvs()->SetValue(36);
        m->Ts1()->SetValue(0);
    }
    ~TPressureSurgeFixture() {
        Document->SetActive(false);
        Document->SetCalcMessages(nullptr);
    }

    TCMPressureSurge* M() const { return Document->Module(); }
    void Calculate() {
        Container.RemoveAllMessages();
        M()->SetActive(true);
        M()->Calculate();
    }

    int Count(int32_t No) const { return CalcMessageQueries::Count(Container, No); }
    // Attached to Item and listing exactly these items after it.
    bool Has(int32_t No, TCalcItem* Item, std::vector<TCalcItem*> Named = {}) const {
        Named.insert(Named.begin(), Item);
        return CalcMessageQueries::Has(Container, No, Named);
    }

    TCalcMessageContainer Container;
    std::unique_ptr<TPressureSurgeStepDocument> Document;
};
