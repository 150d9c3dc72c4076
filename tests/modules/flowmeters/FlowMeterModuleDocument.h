// A small document around a step module of the flow-element document, the
// flow-meter step module with a message
// container, and the round-trip orifice entered on its items: water at 20 °C
// through a corner-tap orifice after ISO 5167:2003, Di 100 mm, d 50 mm,
// Δp 100 mbar.
#pragma once

#include "core/framework/CompCalcLink.h"
#include "core/framework/CompCalcLinkMessages.h"
#include "core/framework/CompCalcLinkMultiSwitches.h"
#include "core/framework/CompCalcLinkParamKinds.h"
#include "core/framework/CompCalcLinkSwitches.h"
#include "modules/flowmeters/CMFlowMeters.h"
#include "modules/flowmeters/uFlowMeters.h"

#include "tests/modules/flowmeters/FlowMeterMessages.h"

#include <QString>
#include <QStringList>

#include <memory>

// A document of one step module of the flow-element document, named as the
// document names it.
template <class TModule> class TFlowMeterStepDocument : public TSuperCalcModule {
public:
    explicit TFlowMeterStepDocument(const char* Name, QObject* AOwner = nullptr)
        : TSuperCalcModule(AOwner) {
        auto* main = new TMainCalcModule(this);
        main->setObjectName(QStringLiteral("MainModule"));
        SetMainCalcModule(main);
        fModule = new TModule(this);
        fModule->setObjectName(QString::fromLatin1(Name));
        Init();
        AfterCreate();
    }

    QString FileExtension() const override { return QStringLiteral("FFM"); }
    QString GetModuleId() const override { return QStringLiteral("FlowMeters"); }
    QString ModuleDescription() const override { return QStringLiteral("Durchflussmessung"); }
    void AddToHistory() override {}
    void CheckAutoSave() override {}

    TModule* Module() const { return fModule; }

private:
    TModule* fModule;
};

using TFlowMeterTestDocument = TFlowMeterStepDocument<TCMFlowMeters>;

struct TFlowMeterModuleFixture {
    TFlowMeterModuleFixture() {
        Document = std::make_unique<TFlowMeterTestDocument>("FCMFlowMeters");
        Document->SetNoOptimization(true);
        Document->SetCalcMessages(&Container);
        M()->StartEdit();
        // As the reset of a new document leaves them: the newer device
        // classification leads, in a circular pipe.
        M()->FQ10()->SetChecked(true);
        M()->SectionalAreaP()->SetSwitchStatus(fmsaCircle);
    }
    ~TFlowMeterModuleFixture() {
        Document->SetActive(false);
        Document->SetCalcMessages(nullptr);
        Document.reset();
    }

    TCMFlowMeters* M() const { return Document->Module(); }
    TFlowMeters* E() const { return M()->FlowMeters(); }

    void RoundTripOrifice(TEFMWhatToCalc SolveFor) {
        TCMFlowMeters* m = M();
        m->Phase()->SetSwitchStatus(phLiquid);
        m->T1()->SetValue(20);
        m->P1()->SetValue(5);
        m->Rho1()->SetValue(998);
        m->Eta1()->SetValue(0.001L);
        m->Kappa1()->SetValue(1.4L);
        m->AlphaLinP()->SetValue(11.5E-6L);
        m->AlphaLinF()->SetValue(16E-6L);
        m->Di()->SetValue(100);
        m->SectionalAreaP()->SetSwitchStatus(fmsaCircle);
        m->Device()->SetSwitchStatus(deOrifice);
        m->Orifice()->SetSwitchStatus(orCentric);
        m->Taps()->SetSwitchStatus(tapCorner);
        m->Base()->SetSwitchStatus(ba5167);
        m->ISO5167Edition()->SetSwitchStatus(te5167_2003);
        m->CalcCAndEWith()->SetSwitchStatus(fmccwQ);
        m->QmOrQv()->SetSwitchStatus(0);
        m->QmOrQvMoist()->SetSwitchStatus(0);
        m->FMWhatToCalc()->SetSwitchStatus(SolveFor);
        if (SolveFor != wtcD) m->D()->SetValue(50);
        if (SolveFor != wtcDp) m->Dp()->SetValue(100);
        if (SolveFor != wtcQm) m->Qm()->SetValue(10000);
    }

    void Run() {
        Document->SetActive(true);
        M()->Calculate();
    }

    bool On(int32_t No, const TCalcItem* Item) const { return HasMessage(Container, No, Item); }
    QString Numbers() const { return MessageNumbers(Container); }

    TCalcMessageContainer Container;
    std::unique_ptr<TFlowMeterTestDocument> Document;
};
