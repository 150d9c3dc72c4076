// A small document for the tests of the resistor step module: an empty main
// module, a throttle that stands for a control valve or for a stand-alone
// orifice and loads the stage engines with its medium, and the resistor
// module with the document's own stage lists.
#pragma once

#include "FakeValveDescription.h"
#include "base/declarations/BasicDecl.h"
#include "base/declarations/MathUtil.h"
#include "core/framework/CompCalcLink.h"
#include "core/windows/dmMessages.h"
#include "modules/throttling/CMOrificePlates.h"
#include "modules/throttling/CMResistor.h"
#include "modules/throttling/uControlValves.h"

#include <QString>

#include <memory>
#include <vector>

class TChainTestMainModule : public TMainCalcModule {
    Q_OBJECT

public:
    Q_INVOKABLE explicit TChainTestMainModule(QObject* AOwner = nullptr) : TMainCalcModule(AOwner) {
        BuildParameterList();
    }
};

// The throttle's medium lives in plain fields: the engines take it from
// Initialize as they would from a valve or an orifice module.
class TChainTestThrottle : public TCMThrottle {
    Q_OBJECT

public:
    Q_INVOKABLE explicit TChainTestThrottle(QObject* AOwner = nullptr) : TCMThrottle(AOwner) {
        fPhase = new TCalcListSwitch(this);
        TStringList phases;
        for (const char16_t* text : BasicDecl::CPhase)
            phases.Add(QString::fromUtf16(text));
        fPhase->AssignValues(phases);
        fT1 = new TInputParameter(this, qTemperature);
        fP1 = new TInOutParameter(this, qPressureBar);
        fKv = new TInOutParameter(this, qKvCv);
        BuildParameterList();
    }

    void SetStandAloneOrifice(bool Value) { fStandAloneOrifice = Value; }
    Extended GetDN2Value() override { return DN; }
    void Initialize(tControlValve* ControlValve) override {
        tControlValve& cv = *ControlValve;
        const auto phase = TEPhase(fPhase->GetSwitchStatus());
        cv.SetValveDescription(&fValve);
        cv.SetValveType(vtGlobe);
        cv.SetPhase(phase);
        cv.SetCalculatedPhase(phase == phLiquid ? cpLiquid : cpGas);
        cv.SetRho1(Rho1);
        cv.Setrho2(Rho1);
        cv.SetEta1(Eta1);
        cv.SetPv1(Pv1);
        cv.Setpv2(Pv1);
        cv.SetKappa1(Kappa1);
        cv.Setz1(Z1);
        cv.SetPc(Pc);
        cv.SetDNV(DN);
        cv.SetDN1(DN);
        cv.SetDN2(DN);
        // The valve's factors as given by its user, or none at all.
        if (GivesFactors) {
            cv.SetFl2(Fl2, true);
            cv.SetXT(XT, true);
            cv.SetFd(1, true);
        }
    }

    Extended Rho1 = MathUtil::NA();
    Extended Eta1 = MathUtil::NA();
    Extended Pv1 = MathUtil::NA();
    Extended Kappa1 = MathUtil::NA();
    Extended Z1 = MathUtil::NA();
    Extended Pc = MathUtil::NA();
    // The valve's own factors.
    bool GivesFactors = true;
    Extended Fl2 = 0.81L;
    Extended XT = 0.7L;
    Extended DN = 100;

private:
    FakeValveDescription fValve;
};

class TChainTestDocument : public TSuperCalcModule {
    Q_OBJECT

public:
    Q_INVOKABLE explicit TChainTestDocument(QObject* AOwner = nullptr) : TSuperCalcModule(AOwner) {
        auto* main = new TChainTestMainModule(this);
        main->setObjectName(QStringLiteral("MainModule"));
        SetMainCalcModule(main);
        fThrottle = new TChainTestThrottle(this);
        fThrottle->setObjectName(QStringLiteral("CMThrottle"));
        fResistor = new TCMResistor(this);
        fResistor->setObjectName(QStringLiteral("CMResistor"));
        fResistor->SetCMThrottle(fThrottle);
        fResistor->SetResistorKvList(&KvList);
        fResistor->SetResistorDList(&DList);
        fResistor->SetResistorNList(&NList);
        fResistor->SetResistorP1List(&P1List);
        fResistor->SetResistorDNList(&DNList);
        Init();
        AfterCreate();
    }

    QString FileExtension() const override { return QStringLiteral("FOP"); }
    QString GetModuleId() const override { return QStringLiteral("Widerstand"); }
    QString ModuleDescription() const override { return QStringLiteral("Widerstaende"); }
    void AddToHistory() override {}
    void CheckAutoSave() override {}

    TChainTestThrottle* Throttle() const { return fThrottle; }
    TCMResistor* Resistor() const { return fResistor; }

    std::vector<Extended> KvList, DList, NList, P1List, DNList;

private:
    TChainTestThrottle* fThrottle;
    TCMResistor* fResistor;
};

// The document with its container, switched on.
struct TChainFixture {
    TChainFixture() : Document(std::make_unique<TChainTestDocument>()) {
        Document->SetNoOptimization(true);
        Document->SetCalcMessages(&Container);
        Document->SetActive(true);
    }
    ~TChainFixture() {
        Document->SetActive(false);
        Document->SetCalcMessages(nullptr);
    }

    TCMResistor* R() const { return Document->Resistor(); }
    TChainTestThrottle* T() const { return Document->Throttle(); }
    const tResistorList& Records() const { return R()->LARes()->GetResistorList(); }

    TCalcMessageContainer Container;
    std::unique_ptr<TChainTestDocument> Document;
};
