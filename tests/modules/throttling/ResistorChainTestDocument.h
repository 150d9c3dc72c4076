// The resistor test document with a throttle that stands for a control valve
// or for a stand-alone orifice and loads the stage engines with its medium.
#pragma once

#include "FakeValveDescription.h"
#include "ResistorTestDocument.h"
#include "base/declarations/BasicDecl.h"
#include "base/declarations/MathUtil.h"
#include "modules/throttling/uControlValves.h"

#include <QString>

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

class TChainTestDocument : public TResistorTestDocument {
    Q_OBJECT

public:
    Q_INVOKABLE explicit TChainTestDocument(QObject* AOwner = nullptr)
        : TResistorTestDocument(
              [](QObject* Document) -> TCMThrottle* { return new TChainTestThrottle(Document); },
              AOwner) {}

    TChainTestThrottle* Throttle() const {
        return static_cast<TChainTestThrottle*>(TResistorTestDocument::Throttle());
    }
};

struct TChainFixture : TResistorDocumentFixture<TChainTestDocument> {
    TChainTestThrottle* T() const { return Document->Throttle(); }
    const tResistorList& Records() const { return R()->LARes()->GetResistorList(); }
};

// A chain of single-hole stages with sharp bores at 20 °C in a line of
// DN 100: given and recalculated (rkRecalc) or sized by the kind given.
inline void SetSingleHoleChain(TCMResistor& r, Extended Stages, TEResistorCalcKind Kind) {
    const bool given = Kind == rkRecalc;
    r.UseResistors()->SetChecked(true);
    r.ResistorType()->SetSwitchStatus(rtSingleHole);
    r.ResistorCalcKind()->SetSwitchStatus(Kind);
    r.Recalculation()->SetChecked(given);
    r.FixedResistor()->SetChecked(given);
    r.Approximation()->SetChecked(true);
    r.BoreType()->SetSwitchStatus(btSharpe);
    r.NRes()->SetValue(Stages);
    r.DN2()->SetValue(100);
    r.DNV()->SetValue(100);
    r.t1()->SetValue(20);
    r.t2()->SetValue(20);
}

// Water at 20 °C in front of the throttle.
inline void SetThrottleWater(TChainTestThrottle& t) {
    t.Phase()->SetSwitchStatus(phLiquid);
    t.T1()->SetValue(20);
    t.Rho1 = 1000;
    t.Eta1 = 0.001L;
    t.Pv1 = 0.0234L;
    t.Pc = 220.64L;
}

// The same water as the resistor's medium.
inline void SetResistorWater(TCMResistor& r) {
    r.Phase()->SetSwitchStatus(phLiquid);
    r.SubstanceType()->SetSwitchStatus(stWater);
    r.pv1()->SetValue(0.0234L);
    r.pc()->SetValue(220.64L);
    r.rho1()->SetValue(1000);
    r.rho1Valve()->SetValue(1000);
    r.eta1()->SetValue(0.001L);
}
