// A whole flow-element document for the tests: with its message container,
// switched on; no window shows its items. Values are typed in, without a
// substance or material database (bar, °C, kg/h, kg/m³, Pa·s, mm).
#pragma once

#include "core/framework/CompCalcLink.h"
#include "modules/flowmeters/MCMFlowMeters.h"
#include "modules/flowmeters/SCMFlowMeters.h"

#include <memory>

namespace FlowElementDocumentTest {

// A value the user entered; a property of the medium or the material, which
// no database supplies here, is overruled.
inline void Type(TCalcParameter* P, Extended Value) {
    P->SetInputState(isUser);
    P->SetValue(Value);
    if (qobject_cast<TOverruleParameter*>(P) || qobject_cast<TModifyParameter*>(P))
        P->SetOverruled(true);
}

// Water at 20 °C, 5 bar (ρ 998 kg/m³, η 1 mPa·s) through a corner-tap
// orifice after ISO 5167:2003 in a 100 mm pipe; SolveFor is sought, the
// other two of d 50 mm, Δp 100 mbar and qm 10000 kg/h are given.
inline void WaterOrifice(TSCMFlowMeters& Doc, TEFMWhatToCalc SolveFor, Extended D, Extended Dp,
                         Extended Qm) {
    TMCMFlowMeters* m = Doc.MCMFlowMeters();
    Doc.BeginSetValues();
    m->Phase()->SetSwitchStatus(phLiquid);
    Type(m->T1(), 20);
    Type(m->P1(), 5);
    Type(m->Rho1(), 998);
    Type(m->Eta1(), 0.001L);
    Type(m->Kappa1(), 1.4L);
    Type(m->Alpha(), 11.5E-6L);
    Type(m->AlphaRes(), 16E-6L);
    m->EnterDi()->SetSwitchStatus(edDi);
    Type(m->DiP(), 100);
    m->Device()->SetSwitchStatus(deOrifice);
    m->Orifice()->SetSwitchStatus(orCentric);
    m->Taps()->SetSwitchStatus(tapCorner);
    m->Base()->SetSwitchStatus(ba5167);
    m->ISO5167Edition()->SetSwitchStatus(te5167_2003);
    m->FMWhatToCalc()->SetSwitchStatus(SolveFor);
    if (SolveFor != wtcD) Type(m->D(), D);
    if (SolveFor != wtcDp) Type(m->Dp(), Dp);
    if (SolveFor != wtcQm) Type(m->Qm(), Qm);
    Doc.EndSetValues();
}

struct TFlowElementDocumentFixture {
    TFlowElementDocumentFixture() : Doc(std::make_unique<TSCMFlowMeters>()) {
        Doc->SetNoOptimization(true);
        Doc->SetCalcMessages(&Container);
        Doc->SetActive(true);
    }
    ~TFlowElementDocumentFixture() {
        if (!Doc) return;
        Doc->SetActive(false);
        Doc->SetCalcMessages(nullptr);
    }
    TMCMFlowMeters* M() const { return Doc->MCMFlowMeters(); }

    // The water orifice above in this document.
    void WaterOrifice(TEFMWhatToCalc SolveFor, Extended D, Extended Dp, Extended Qm) {
        FlowElementDocumentTest::WaterOrifice(*Doc, SolveFor, D, Dp, Qm);
    }

    TCalcMessageContainer Container;
    std::unique_ptr<TSCMFlowMeters> Doc;
};

} // namespace FlowElementDocumentTest
