/*
 * Checks the pipe module that finds a pipe's dimensions inside a document. The switch EnterDi
 * chooses between two links: either outer diameter and wall thickness are entered, or they are
 * looked up from pipe class, DN and PN. The inner diameter follows in both cases and returns to
 * the document. The fixture supplies the pipe tables, and the active document collects its
 * messages in its own container.
 */
#include "modulebase/CCMNormPipeThickness.h"

#include "PipeTablesFixture.h"
#include "PipeTestDocument.h"
#include "modulebase/CMNormPipeThickness.h"

#include <gtest/gtest.h>

namespace {

// The document as a window sets it up: active, with a container of its own.
struct ActivePipeDocument {
    // Container first, activation last: the document must know where messages go before it starts
    // to work.
    ActivePipeDocument() {
        document.SetCalcMessages(&container);
        container.SetActive(true);
        document.SetActive(true);
    }
    // Stands before the document so that it outlives it; the two references need the document to
    // exist already.
    TCalcMessageContainer container;
    TPipeTestDocument document;
    TPipeTestMain& main = *document.Main();
    TCCMNormPipeThickness& pipe = *document.Pipe();
};

using CCMNormPipeThickness = PipeTables;

TEST_F(CCMNormPipeThickness, CreatesItsPartsUnderTheirNames) {
    TPipeTestDocument document;
    TCCMNormPipeThickness& pipe = *document.Pipe();
    EXPECT_EQ(pipe.CMNormPipeThickness1()->objectName(), QStringLiteral("fCMNormPipeThickness1"));
    EXPECT_EQ(pipe.CalcConnectorDaTp()->objectName(), QStringLiteral("fCalcConnectorDaTp"));
    EXPECT_EQ(pipe.GetCalcSource(), document.CalcSourceCustomMCM1());
    EXPECT_EQ(pipe.CalcConnectorPNDN()->GetCalcSource(), document.CalcSourceCustomMCM1());
    EXPECT_TRUE(pipe.CalcConnectorNormPipeThickness1()->GetEnabled());
    EXPECT_TRUE(pipe.CalcConnectorPNDN()->GetEnabled());
    // Before anything is switched, the dimensions come from DN and PN, so the link for entered
    // dimensions is off.
    EXPECT_FALSE(pipe.CalcConnectorDaTp()->GetEnabled());
    EXPECT_EQ(pipe.DaP(), pipe.CMNormPipeThickness1()->DaP());
    // The document's pressure feeds the embedded one, names matched without case.
    EXPECT_EQ(pipe.P1()->GetSourceCalcItem(), document.Main()->p1());
}

TEST_F(CCMNormPipeThickness, EnterDiSwitchesTheDimensionLinks) {
    ActivePipeDocument d;
    d.main.EnterDi()->SetSwitchStatus(edDoAndT);
    EXPECT_TRUE(d.pipe.CalcConnectorDaTp()->GetEnabled());
    EXPECT_FALSE(d.pipe.CalcConnectorPNDN()->GetEnabled());
    d.main.DaP()->SetValue(100);
    d.main.tP()->SetValue(5);
    // The wall counts on both sides: 100 - 2 * 5 = 90.
    EXPECT_EQ(d.main.DiP()->GetValue(), 90);

    d.main.EnterDi()->SetSwitchStatus(edDnAndPn);
    // Exactly one of the two links may be enabled, as both concern the same diameter and wall
    // thickness.
    EXPECT_FALSE(d.pipe.CalcConnectorDaTp()->GetEnabled());
    EXPECT_TRUE(d.pipe.CalcConnectorPNDN()->GetEnabled());
    d.main.PipeClass()->SetStandardId(pcEN1092);
    d.main.DN()->SetText(QStringLiteral("DN 80"));
    // Nobody entered a PN: choosing the DN within the class brought it along.
    EXPECT_EQ(d.main.PN()->GetText(), QStringLiteral("PN 40"));
    // The 100 and 5 entered earlier are replaced by the table's 88 and 3.5, which gives 88 - 2 *
    // 3.5 = 81 inside.
    EXPECT_EQ(d.main.DaP()->GetValue(), 88);
    EXPECT_EQ(d.main.tP()->GetValue(), 3.5L);
    EXPECT_EQ(d.main.DiP()->GetValue(), 81);
    // The value is the 40 of PN 40 plus 1.01325, the standard atmosphere in bar.
    EXPECT_NEAR(d.main.PNValue()->GetValue(), 41.01325L, 1e-12);
}

} // namespace
