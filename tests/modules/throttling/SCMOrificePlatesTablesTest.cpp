// The stage tables of a restriction-orifice document: cells from its stage
// records, missing cells, flow states and the units of the document items.
#include "modules/throttling/SCMOrificePlatesTables.h"

#include "base/declarations/MathUtil.h"
#include "base/forms/YRKComCtrls.h"
#include "base/rtl/Dialogs.h"
#include "base/rtl/Exceptions.h"
#include "base/units/CalcUnit.h"
#include "core/framework/CompCalcLink.h"
#include "core/framework/CompCalcLinkDecl.h"
#include "modules/throttling/MCMOrificePlates.h"
#include "modules/throttling/SCMOrificePlates.h"
#include "modules/throttling/uResistor.h"

#include <gtest/gtest.h>

#include <memory>

// Kept apart from the names of the test sources compiled with it in one unit.
namespace SCMOrificePlatesTablesTest {

namespace {

tAResistor Record(Extended P1, Extended P2, TECVFlowState State) {
    tAResistor r;
    r.fp1 = P1;
    r.fp2 = P2;
    r.ft1 = 20;
    r.fkv = 12.5L;
    r.fla = 85;
    r.fpv2 = 0.5L;
    r.fFL2 = 0.81L;
    r.fFlowstate = State;
    return r;
}

class OrificeStageTables : public ::testing::Test {
protected:
    void SetUp() override {
        Doc = std::make_unique<TSCMOrificePlates>();
        Doc->MCMOrificePlates1()->La()->SetResistorList(
            {Record(10, 6, fsNormal), Record(6, 3, fsFlashing), Record(3, 1, fsChokedFlow)});
        Source = new TCalcSource(Doc.get());
        Source->SetLinkedCalcModule(Doc.get());
        Gas.SetCalcSource(Source);
        Liquid.SetCalcSource(Source);
    }
    TCalcParameter* Item(const char* Name) const {
        return Doc->CalcParameterByName(QLatin1String(Name));
    }

    std::unique_ptr<TSCMOrificePlates> Doc;
    TCalcSource* Source = nullptr;
    tDescriptionListViewGasOP Gas;
    tDescriptionListViewLiquidOP Liquid;
};

} // namespace

TEST_F(OrificeStageTables, RowsNumbersAndMissingCells) {
    for (tDescriptionListViewResistor* view :
         {static_cast<tDescriptionListViewResistor*>(&Gas),
          static_cast<tDescriptionListViewResistor*>(&Liquid)}) {
        EXPECT_EQ(view->GetRowCount(), 3);
        EXPECT_EQ(view->GetEntry(0, 0), "1");
        EXPECT_EQ(view->GetValueEntry(0, 0), 1);
        EXPECT_EQ(view->GetEntry(0, 2), "3");
        EXPECT_EQ(view->GetEntry(1, 3), "Zeile 3, Spalte 1 fehlt.");
        EXPECT_TRUE(MathUtil::IsNA(view->GetValueEntry(1, 3)));
    }
    EXPECT_EQ(Gas.GetEntry(19, 0), "Zeile 0, Spalte 19 fehlt.");
    EXPECT_TRUE(MathUtil::IsNA(Gas.GetValueEntry(19, 0)));
    EXPECT_EQ(Liquid.GetEntry(17, 1), "Zeile 1, Spalte 17 fehlt.");
    EXPECT_TRUE(MathUtil::IsNA(Liquid.GetValueEntry(17, 1)));
    // The same records whatever operating point is asked for.
    EXPECT_EQ(Gas.GetResistorList(1), Gas.GetResistorList(7));
}

TEST_F(OrificeStageTables, FlowStatesShowTheirCaption) {
    EXPECT_EQ(Gas.GetEntry(cigState, 1), "Flashing");
    EXPECT_EQ(Gas.GetValueEntry(cigState, 1), 5);
    EXPECT_EQ(Liquid.GetEntry(cilState, 1), "Flashing");
    EXPECT_EQ(Liquid.GetValueEntry(cilState, 2), int(fsChokedFlow));
    EXPECT_EQ(Liquid.GetEntry(cilState, 2), "Choked Flow!");
}

TEST_F(OrificeStageTables, ValuesTakeTheUnitsOfTheDocumentItems) {
    const auto shown = [](Extended Value, int Unit, TQuantity Q) {
        return CompCalcLink::ModifiedDisplayText(Value, Unit, Q);
    };
    EXPECT_EQ(Gas.GetEntry(cigp1, 0), shown(10, 0, qPressureBar));
    EXPECT_EQ(Gas.GetValueEntry(cigp2, 0), 6);
    // Another unit of p2 moves every pressure column, pv2 of the liquids too.
    TCalcParameter* p2 = Item("p2");
    ASSERT_NE(p2, nullptr);
    p2->SetCalcUnitNo(1);
    ASSERT_EQ(p2->GetCalcUnitNo(), 1);
    const Extended p1InUnit = TQuantityArray::ConvertFromTo(qPressureBar, 10, 0, 1);
    ASSERT_NE(double(p1InUnit), 10.0);
    EXPECT_EQ(Gas.GetEntry(cigp1, 0), shown(10, 1, qPressureBar));
    EXPECT_NEAR(double(Gas.GetValueEntry(cigp1, 0)), double(p1InUnit), 1e-9);
    EXPECT_NEAR(double(Liquid.GetValueEntry(cilp2, 0)),
                double(TQuantityArray::ConvertFromTo(qPressureBar, 6, 0, 1)), 1e-9);
    EXPECT_NEAR(double(Liquid.GetValueEntry(cilpv2, 0)),
                double(TQuantityArray::ConvertFromTo(qPressureBar, 0.5L, 0, 1)), 1e-9);

    // The level has one unit (dB(A)): both tables show it alike.
    EXPECT_EQ(Liquid.GetEntry(cilLa, 0), shown(85, 0, qWeightSoundPress));
    EXPECT_EQ(Gas.GetEntry(cigLa, 0), shown(85, 0, qWeightSoundPress));
    EXPECT_EQ(Liquid.GetValueEntry(cilFl2, 0), 0.81L);
}

TEST_F(OrificeStageTables, AModuleOfAnotherClassIsRefused) {
    TCalcModule other;
    Source->SetLinkedCalcModule(&other);
    EXPECT_THROW(Gas.GetResistorList(1), EInvalidCast);
    EXPECT_THROW(Liquid.GetRowCount(), EInvalidCast);
    Source->SetLinkedCalcModule(nullptr);
}

} // namespace SCMOrificePlatesTablesTest
