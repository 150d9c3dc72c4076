// A whole safety-valve document for the tests and the benchmarks: with its
// message container, switched on; no window shows its items, so every one
// counts as used. Values are typed in, without a substance or valve
// database (bar, °C, kg/h, kg/m³, Pa·s, mm, m).
#pragma once

#include "core/framework/CompCalcLink.h"
#include "core/framework/CompCalcLinkMessages.h"
#include "core/framework/CompCalcLinkMultiSwitches.h"
#include "core/framework/CompCalcLinkParamKinds.h"
#include "core/framework/CompCalcLinkSwitches.h"
#include "modulebase/UDBZetaInterface.h"
#include "modules/safetyvalves/MCMSafetyValves.h"
#include "modules/safetyvalves/SCMSafetyValves.h"
#include "modules/safetyvalves/uSiRDFunctions.h"

#include "tests/CalcMessageProbe.h"

#include <memory>

namespace SafetyValveDocumentTest {

// A value the user entered; a property of the medium, which no database
// supplies here, is overruled.
inline void Enter(TCalcParameter* P, Extended Value) {
    P->SetInputState(isUser);
    P->SetValue(Value);
    if (qobject_cast<TOverruleParameter*>(P) || qobject_cast<TModifyParameter*>(P))
        P->SetOverruled(true);
}

// The set pressure that a 10 % accumulation raises to the relieving
// pressure P (bar abs): P = pSet + 0.1·(pSet − 1.01325).
constexpr long double SetPressureFor(long double P) {
    return (P + 0.101325L) / 1.1L;
}

struct TSafetyValveDocumentFixture : TCalcMessageProbe {
    TSafetyValveDocumentFixture() : Doc(std::make_unique<TSCMSafetyValves>()) {
        Doc->SetNoOptimization(true);
        Doc->SetUseHistory(false);
        Doc->SetCalcMessages(&Container);
        Doc->SetActive(true);
    }
    ~TSafetyValveDocumentFixture() {
        Doc->SetActive(false);
        Doc->SetCalcMessages(nullptr);
    }
    TMCMSafetyValves* M() const { return Doc->MCMSafetyValves(); }

    // API 520 Part I, sizing for critical flow, Example 1 in SI units:
    // 24 270 kg/h of a hydrocarbon vapour (M 51, k 1.11, Z 0.90) at 348 K
    // relieving at 670 kPa abs into the atmosphere, Kd 0.975, Kb 1, no pipes;
    // the valve a 4P6 of API 526 (P orifice 4 116 mm², outlet DN 150).
    void ApiExample1() {
        TMCMSafetyValves* m = M();
        Doc->BeginSetValues();
        m->Norm()->SetSwitchStatus(svAPI520);
        m->Phase()->SetSwitchStatus(phGas);
        m->UsePipe1()->SetChecked(false);
        m->UsePipe()->SetChecked(false);
        m->Bellows()->SetSwitchStatus(beNoBellows);
        m->PRVType()->SetSwitchStatus(tySpring);
        Enter(m->T1(), 348 - 273.15L);
        Enter(m->psp(), SetPressureFor(6.70L));
        Enter(m->M(), 51);
        Enter(m->Z1(), 0.9L);
        Enter(m->Kappa1(), 1.11L);
        Enter(m->Rho1(), 6.70e5L * 51 / (0.9L * 8314.46L * 348));
        Enter(m->Eta1(), 1E-5L);
        Enter(m->kASMEGas(), 0.975L);
        Enter(m->AlphaWGas(), 0.975L);
        Enter(m->Qm(), 24270);
        m->ManualDN()->SetChecked(true);
        Enter(m->DNValve1(), 100);
        Enter(m->DNValve2(), 150);
        Enter(m->A0Valve(), 4116);
        Doc->EndSetValues();
    }

    // The same valve blowing off through an outlet line of 10 m at DN 150
    // (154.1 mm inside, fittings ζ 0.5) with three expansions of 5 m each
    // (ζ 0.2) to DN 200, 250 and 300 (schedule 40 inside diameters).
    void GasWithOutletLine() {
        ApiExample1();
        TMCMSafetyValves* m = M();
        Doc->BeginSetValues();
        m->UsePipe()->SetChecked(true);
        m->EnterDi()->SetSwitchStatus(edDi);
        Enter(m->DiP(), 154.1L);
        Enter(m->linp(), 10);
        Enter(m->K(), 0.05L);
        Enter(m->ZetaI(), 0.5L);
        struct TExpansion {
            TCalcSwitch* Use;
            TCalcParameter* Di;
            TCalcParameter* Length;
            TCalcParameter* Zeta;
            Extended D;
        };
        const TExpansion expansions[] = {
            {m->UsePipeP2(), m->DiPP2(), m->linpP2(), m->ZetaIP2(), 202.7L},
            {m->UsePipeP3(), m->DiPP3(), m->linpP3(), m->ZetaIP3(), 254.5L},
            {m->UsePipeP4(), m->DiPP4(), m->linpP4(), m->ZetaIP4(), 303.2L}};
        for (const TExpansion& e : expansions) {
            e.Use->SetChecked(true);
            Enter(e.Di, e.D);
            Enter(e.Length, 5);
            Enter(e.Zeta, 0.2L);
        }
        Doc->EndSetValues();
    }

    std::unique_ptr<TSCMSafetyValves> Doc;
};

// The main module alone switched on: the values a test gives the step
// modules' results stand, and each Run is one pass of the main module.
struct TCalcFixture : TSafetyValveDocumentFixture {
    TCalcFixture() {
        Doc->SetActive(false);
        M()->SetActive(true);
    }
    void Run() { M()->Calculate(); }
    void Set(TCalcParameter* Item, Extended Value) { Item->AssignValue(Value, 0, false); }
};

} // namespace SafetyValveDocumentTest
