/*
 * Checks how the flow module ties a document's items to the calculation embedded in it. Switches
 * in the document decide which input connector is enabled; the chosen flow then runs from the
 * document into the embedded item, and the other flows run back as results. The tests read these
 * links through GetSourceCalcItem, which names the item a value comes from, and then enter values
 * to see them arrive. Most of them use an active document with its own message container.
 */
#include "modulebase/CCMAllFLOW.h"

#include "FlowTestDocument.h"
#include "base/declarations/MathUtil.h"
#include "modulebase/CMFlow.h"
#include "modulebase/uQmQnQv.h"

#include <gtest/gtest.h>

namespace {

// The document as a window sets it up: active, with a container of its own.
struct ActiveFlowDocument {
    // The container is attached before anything is activated, so that messages raised by the
    // activation already have a place to go.
    ActiveFlowDocument() {
        document.SetCalcMessages(&container);
        container.SetActive(true);
        document.SetActive(true);
    }
    // The order of these members matters. The container is built before the document and destroyed
    // after it, so the document never holds a dead pointer; the references come last because they
    // are taken from the finished document.
    TCalcMessageContainer container;
    TFlowTestDocument document;
    TFlowTestMain& main = *document.Main();
    TCCMAllFlow& flow = *document.Flow();
    TCMAllFlow& embedded = *flow.CMFlowX();
};

TEST(CCMAllFlow, CreatesItsPartsUnderTheirNames) {
    // This document is never activated: the parts, their names and the default links must exist
    // from construction on.
    TFlowTestDocument document;
    TCCMAllFlow& flow = *document.Flow();
    EXPECT_EQ(flow.CMFlowX()->objectName(), QStringLiteral("fCMFlowX"));
    EXPECT_EQ(flow.CalcSourceFlowX()->objectName(), QStringLiteral("fCalcSourceFlowX"));
    EXPECT_EQ(flow.CalcConnectorInpQnFX()->objectName(), QStringLiteral("fCalcConnectorInpQnFX"));
    EXPECT_EQ(flow.GetCalcSource(), document.CalcSourceCustomMCM1());
    // An input connector reads from the document's source and writes to the module's own flow
    // source.
    EXPECT_EQ(flow.CalcConnectorInpQvQnX()->GetCalcSource(), document.CalcSourceCustomMCM1());
    EXPECT_EQ(flow.CalcConnectorInpQmX()->GetCalcTarget(), flow.CalcSourceFlowX());
    EXPECT_EQ(flow.Qm(), flow.CMFlowX()->Qm());
    EXPECT_EQ(flow.pvw1(), flow.CMFlowX()->pvw1());
    // The common items and the mass flow as input.
    EXPECT_TRUE(flow.CalcConnectorFlowX()->GetEnabled());
    EXPECT_TRUE(flow.CalcConnectorInpQmX()->GetEnabled());
    EXPECT_FALSE(flow.CalcConnectorInpQvQnX()->GetEnabled());
    EXPECT_FALSE(flow.CalcConnectorInpQnTrX()->GetEnabled());
    EXPECT_FALSE(flow.CalcConnectorInpQnFX()->GetEnabled());
    // The document's operating density feeds the embedded Rho.
    EXPECT_EQ(flow.Rho()->GetSourceCalcItem(), document.Main()->Rho1());
}

TEST(CCMAllFlow, DryNormalFlowInputEnablesOnlyItsLink) {
    // Three switches lead to this input: gas, then moist gas, then QnTr as the given flow. The
    // common connector stays enabled beside the one chosen for the input.
    ActiveFlowDocument d;
    d.main.Phase()->SetSwitchStatus(phGas);
    d.main.GasMedium()->SetSwitchStatus(gmGasMoist);
    d.main.QmOrQvMoist()->SetSwitchStatus(qqmQnTr);

    TCCMAllFlow& flow = d.flow;
    EXPECT_TRUE(flow.CalcConnectorFlowX()->GetEnabled());
    EXPECT_TRUE(flow.CalcConnectorInpQnTrX()->GetEnabled());
    EXPECT_FALSE(flow.CalcConnectorInpQmX()->GetEnabled());
    EXPECT_FALSE(flow.CalcConnectorInpQvQnX()->GetEnabled());
    EXPECT_FALSE(flow.CalcConnectorInpQnFX()->GetEnabled());
    // QnTr flows in; Qm, Qn and QnF flow back.
    EXPECT_EQ(d.embedded.QnTr()->GetSourceCalcItem(), d.main.QnTr());
    EXPECT_EQ(d.main.Qm()->GetSourceCalcItem(), d.embedded.Qm());
    EXPECT_EQ(d.main.Qn()->GetSourceCalcItem(), d.embedded.Qn());
    EXPECT_EQ(d.main.QnF()->GetSourceCalcItem(), d.embedded.QnF());
    // The embedded Qm is a result here. Were it still fed by the document's Qm, which takes its
    // value from it, the two would form a circle.
    EXPECT_EQ(d.embedded.Qm()->GetSourceCalcItem(), nullptr);

    d.main.RhoN()->SetValue(1.2L);
    d.main.Rho1()->SetValue(10);
    d.main.PhiRel()->SetValue(50);
    d.main.pvw1()->SetValue(0.03169L);
    d.main.p1()->SetValue(10);
    d.main.QnTr()->SetValue(1000);

    // The expected values come from the calculation class used directly with the same inputs. The
    // test thus proves that each input reaches its place through the links, without fixing flow
    // numbers of its own.
    TQmQnQv expected;
    expected.SetGas(true);
    expected.SetMoist(true);
    expected.SetRhoN(1.2L);
    expected.SetRho(10);
    expected.SetPhiRel(50);
    expected.Setpvw(0.03169L);
    expected.Setp1(10);
    expected.SetQmOrQvMoist(qqmQnTr);
    expected.SetQnTr(1000);
    expected.SetZn(MathUtil::NA()); // zn is left open in the document
    EXPECT_NEAR(d.main.Qm()->GetValue(), expected.GetQm(), 1e-9);
    EXPECT_NEAR(d.main.QnF()->GetValue(), expected.GetQnF(), 1e-9);
    // The entered flow keeps its user state; the results flowing back must not turn it into a
    // calculated value.
    EXPECT_EQ(d.main.QnTr()->GetInputState(), isUser);
    EXPECT_EQ(d.container.GetMessageCount(), 0);
}

TEST(CCMAllFlow, BackToMassFlowInputRelinksTheMassFlow) {
    ActiveFlowDocument d;
    d.main.Phase()->SetSwitchStatus(phLiquid);
    d.main.QmOrQv()->SetSwitchStatus(qoqQv);
    EXPECT_TRUE(d.flow.CalcConnectorInpQvQnX()->GetEnabled());
    EXPECT_FALSE(d.flow.CalcConnectorInpQmX()->GetEnabled());
    d.main.Rho1()->SetValue(800);
    d.main.Qv()->SetValue(2);
    // Mass flow from volume flow and density: 2 * 800 = 1600.
    EXPECT_EQ(d.main.Qm()->GetValue(), 1600);

    d.main.QmOrQv()->SetSwitchStatus(qoqQm);
    EXPECT_TRUE(d.flow.CalcConnectorInpQmX()->GetEnabled());
    EXPECT_FALSE(d.flow.CalcConnectorInpQvQnX()->GetEnabled());
    // Both links have turned round: Qm now feeds the calculation and Qv is fed by it.
    EXPECT_EQ(d.embedded.Qm()->GetSourceCalcItem(), d.main.Qm());
    EXPECT_EQ(d.main.Qv()->GetSourceCalcItem(), d.embedded.Qv());
    d.main.Qm()->SetValue(400);
    // The density of 800 entered before the switch still holds, so 400 / 800 = 0.5.
    EXPECT_EQ(d.main.Qv()->GetValue(), 0.5L);
}

TEST(CCMAllFlow, RaisesTheEventsOfTheEmbeddedSourceAsItsOwn) {
    ActiveFlowDocument d;
    int before = 0;
    int after = 0;
    // The calculation is started on the embedded part, yet the sender has to be the outer module,
    // so that a handler need not know the inner one.
    d.flow.OnBeforeCalculate = [&](QObject* Sender) {
        EXPECT_EQ(Sender, &d.flow);
        ++before;
    };
    d.flow.OnAfterCalculate = [&](QObject* Sender) {
        EXPECT_EQ(Sender, &d.flow);
        ++after;
    };
    d.embedded.Calculate();
    // Exactly one call each, counted right after Calculate returns: an event passed on twice would
    // show here as 2.
    EXPECT_EQ(before, 1);
    EXPECT_EQ(after, 1);
}

} // namespace
