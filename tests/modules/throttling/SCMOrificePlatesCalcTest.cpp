// Whole restriction-orifice documents: water through a single hole, the
// sought value moved between the pressure loss and the flow, a saved file
// read back, and a two-stage gas design.
#include "base/declarations/MathUtil.h"
#include "base/forms/YRKComCtrls.h"
#include "core/framework/CompCalcLink.h"
#include "modulebase/UDBMaterialInterface.h"
#include "modules/throttling/CMOrificePlates.h"
#include "modules/throttling/SCMOrificePlates.h"
#include "modules/throttling/uResistor.h"
#include "tests/modules/throttling/OrificeDocumentMedia.h"

#include <QScopeGuard>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

// Kept apart from the names of the test sources compiled with it in one unit.
namespace SCMOrificePlatesCalcTest {

using MathUtil::IsAvail;

namespace {

struct TDoc : OrificeDocumentTest::TOrificeDocumentFixture<> {
    static void Enter(TCalcParameter* P, Extended Value) { OrificeDocumentTest::Enter(P, Value); }
    void Water() const { OrificeDocumentTest::SetWater(*Doc); }
    void Air() const { OrificeDocumentTest::SetAir(*Doc); }
};

TEST(SCMOrificePlatesCalc, WaterThroughASingleHoleGivesThePressureLoss) {
    TDoc d;
    d.Water();
    TMCMOrificePlates* m = d.M();
    const Extended dp = m->Dp()->GetValue();
    ASSERT_TRUE(IsAvail(dp));
    // The engine's result, handed back through the connector of the sought value.
    EXPECT_EQ(dp, d.Doc->CMOrificePlates1()->Dp()->GetValue());
    // ISO 5167-2 with C ≈ 0.60 at β = 0.4: Δp = 1.66 bar, Δϖ ≈ (1 − β^1.9)·Δp = 1.36 bar.
    EXPECT_NEAR(double(dp), 1.36, 0.04);
    EXPECT_EQ(m->Dp()->GetInputState(), isCalculated);
    EXPECT_TRUE(IsAvail(m->Kv()->GetValue()));

    // With the pressure loss given and the flow sought: four times the loss
    // passes about twice the flow.
    m->WhatToCalculate()->SetSwitchStatus(2);
    TDoc::Enter(m->Dp(), 4 * dp);
    EXPECT_EQ(m->Qm()->GetInputState(), isCalculated);
    EXPECT_NEAR(double(m->Qm()->GetValue()), 100000, 100000 * 0.01);
    TDoc::Enter(m->Dp(), dp);
    EXPECT_NEAR(double(m->Qm()->GetValue()), 50000, 50000 * 1e-4);
    // The bore, sought from flow and pressure loss, is the one given before.
    m->WhatToCalculate()->SetSwitchStatus(0);
    TDoc::Enter(m->Qm(), 50000);
    EXPECT_EQ(m->D()->GetInputState(), isCalculated);
    EXPECT_NEAR(double(m->D()->GetValue()), 40, 40 * 1e-4);
}

TEST(SCMOrificePlatesCalc, ASavedFileReopensWithTheSameResults) {
    QTemporaryDir dir;
    const QString name = dir.filePath(QStringLiteral("plate.FOP"));
    TDoc source;
    source.Water();
    const Extended dp = source.M()->Dp()->GetValue();
    const Extended kv = source.M()->Kv()->GetValue();
    ASSERT_TRUE(IsAvail(dp));
    ASSERT_TRUE(source.Doc->SaveToFile(name, true));

    TDoc target;
    ASSERT_TRUE(target.Doc->ReadFromFile(name, true));
    TMCMOrificePlates* m = target.M();
    EXPECT_EQ(m->WhatToCalculate()->GetSwitchStatus(), 1);
    EXPECT_NEAR(double(m->D()->GetValue()), 40, 1e-12);
    EXPECT_NEAR(double(m->Dp()->GetValue()), double(dp), double(dp) * 1e-9);
    EXPECT_NEAR(double(m->Kv()->GetValue()), double(kv), double(kv) * 1e-9);
    EXPECT_EQ(target.Doc->GetVersionNo(), 1100);
}

TEST(SCMOrificePlatesCalc, ATwoStageGasChainIsDesignedIntoTheRecordsAndLists) {
    TDoc d;
    d.Air();
    TMCMOrificePlates* m = d.M();
    d.Doc->BeginSetValues();
    m->UseResistors()->SetChecked(true);
    m->NRes()->SetValue(2);
    d.Doc->EndSetValues();
    ASSERT_TRUE(d.Doc->CalcConnectorResistor()->GetEnabled());
    const tResistorList& stages = *d.Doc->GetResistorList(1);
    ASSERT_EQ(stages.size(), 2u);
    EXPECT_NEAR(double(stages.front().fp1), 10, 1e-9);
    EXPECT_NEAR(double(stages.back().fp2), 2, 1e-6);
    // Each stage takes the same pressure ratio: 10 → √20 → 2 bar.
    EXPECT_NEAR(double(stages[0].fp2), std::sqrt(20.0), 1e-3);
    EXPECT_NEAR(double(stages[1].fp1), std::sqrt(20.0), 1e-3);
    for (const tAResistor& s : stages) {
        EXPECT_TRUE(IsAvail(s.fkv) && s.fkv > 0);
        EXPECT_TRUE(IsAvail(s.fdRes) && s.fdRes > 0);
    }
    EXPECT_EQ(d.Doc->GetResistorKvList().size(), 2u);
    EXPECT_EQ(d.Doc->GetResistorDList().size(), 2u);
    EXPECT_EQ(d.Doc->GetResistorNList().size(), 2u);
    EXPECT_EQ(d.Doc->GetResistorDNList().size(), 2u);
    ASSERT_EQ(d.Doc->GetResistorP1List().size(), 3u);
    EXPECT_EQ(d.Doc->GetResistorKvList()[1], stages[1].fkv);
    EXPECT_NEAR(double(d.Doc->GetResistorP1List()[2]), double(stages[1].fp2), 1e-9);
}

// The stage search works on a copy of the whole document, which must carry
// the document's items.
TEST(SCMOrificePlatesCalc, TheStageSearchCopiesTheWholeDocument) {
    int boxes = 0;
    YRKComCtrls::SetMessageDlgHook([&](YRKComCtrls::TMessageDlgContent&) {
        ++boxes;
        return mrOk;
    });
    const auto unhook = qScopeGuard([] { YRKComCtrls::SetMessageDlgHook(nullptr); });
    TDoc d;
    d.Air();
    TMCMOrificePlates* m = d.M();
    m->UseResistors()->SetChecked(true);
    EXPECT_GE(d.Doc->GuessNRes(), 1);
    d.Doc->DoNResCalculation();
    EXPECT_EQ(boxes, 0);
    auto* copy = qobject_cast<TSCMOrificePlates*>(m->GetClone());
    ASSERT_NE(copy, nullptr);
    TMCMOrificePlates* c = copy->MCMOrificePlates1();
    EXPECT_EQ(c->P1()->GetValue(), 10);
    EXPECT_EQ(c->Qm()->GetValue(), 5000);
    EXPECT_EQ(c->Dp()->GetValue(), 8);
    EXPECT_TRUE(c->UseResistors()->GetChecked());
    EXPECT_GE(m->NRes()->GetValue(), 1);
}

} // namespace

} // namespace SCMOrificePlatesCalcTest
