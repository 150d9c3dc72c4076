// Step modules with plain inputs for the tests of calculation sources,
// connectors and switches: they pass every item event on as real modules do.
#pragma once

#include "core/framework/CompCalcLink.h"

class TLinkTestModule : public TCalcModule {
    Q_OBJECT
    Q_PROPERTY(TInputParameter* A READ A WRITE SetA)
    Q_PROPERTY(TInputParameter* B READ B WRITE SetB)
    Q_PROPERTY(TInputParameter* C READ C WRITE SetC)

public:
    explicit TLinkTestModule(QObject* AOwner = nullptr)
        : TCalcModule(AOwner), fA(new TInputParameter(this, qNoUnit)),
          fB(new TInputParameter(this, qNoUnit)), fC(new TInputParameter(this, qNoUnit)) {
        BuildParameterList();
    }
    void Calculate() override {
        DoBeforeCalculate();
        ++Calculations;
        DoAfterCalculate();
    }

    TInputParameter* A() const { return fA; }
    void SetA(TInputParameter* Value) { fA = Value; }
    TInputParameter* B() const { return fB; }
    void SetB(TInputParameter* Value) { fB = Value; }
    TInputParameter* C() const { return fC; }
    void SetC(TInputParameter* Value) { fC = Value; }

    int Calculations = 0;

private:
    TInputParameter* fA;
    TInputParameter* fB;
    TInputParameter* fC;
};

// Module M1 with a switch Sw and an item P1, linked to M2 through connector
// C1 (M1.A feeds M2.B while C1 is enabled); the tests name what Sw steers.
template <class TSwitch> struct TSwitchedTestModules {
    TLinkTestModule M1, M2;
    TCalcSource S1, S2;
    TCalcConnector* C1 = nullptr;
    TSwitch* Sw = nullptr;
    TInputParameter* P1 = nullptr;

    TSwitchedTestModules() {
        S1.SetLinkedCalcModule(&M1);
        S2.SetLinkedCalcModule(&M2);
        C1 = new TCalcConnector;
        C1->setObjectName(QStringLiteral("C1"));
        C1->SetCalcSource(&S1);
        C1->SetCalcTarget(&S2);
        C1->InConnections()->AddConnection(QStringLiteral("A|B"));
        Sw = new TSwitch(&M1);
        Sw->SetName(QStringLiteral("Sw"));
        M1.AddCalcItem(Sw);
        P1 = new TInputParameter(&M1, qNoUnit);
        P1->SetName(QStringLiteral("P1"));
        M1.AddCalcItem(P1);
    }
    ~TSwitchedTestModules() { delete C1; }
    TSwitchedTestModules(const TSwitchedTestModules&) = delete;
    TSwitchedTestModules& operator=(const TSwitchedTestModules&) = delete;
};
