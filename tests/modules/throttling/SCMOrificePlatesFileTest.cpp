// The restriction-orifice document after loading: the stage lists rebuilt
// from the stage records, the repairs of files of older builds, the version
// number; and the stage values the window hands back.
#include "base/declarations/MathUtil.h"
#include "core/document/UFQFile.h"
#include "core/framework/CompCalcLink.h"
#include "modulebase/UDBMaterialInterface.h"
#include "modules/throttling/SCMOrificePlates.h"
#include "modules/throttling/uResistor.h"
#include "tests/modules/throttling/OrificeDocumentMedia.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

// Kept apart from the names of the test sources compiled with it in one unit.
namespace SCMOrificePlatesFileTest {

namespace {

// Counts the edits reported to the main module.
class TCountingDocument : public TSCMOrificePlates {
public:
    int Reports = 0;

protected:
    void ReportResistorChange() override {
        ++Reports;
        TSCMOrificePlates::ReportResistorChange();
    }
};

struct TDoc : OrificeDocumentTest::TOrificeDocumentFixture<TCountingDocument> {
    // Loaded as the framework calls it after a read, for a file of Build.
    void LoadedAs(const char* Build, int32_t VersionNo = 1100) const {
        Doc->SetFLUVONBuild(QLatin1String(Build));
        Doc->SetVersionNo(VersionNo);
        Doc->Loaded();
    }
    // Three stages (kv, p1, p2, nDN; bore, bore count), bar and mm.
    void ThreeStages() const {
        tResistorList stages(3);
        const Extended values[3][6] = {
            {40, 20, 12, 80, 12, 7}, {55, 12, 6.5L, 100, 15, 9}, {80, 6.5L, 2, 150, 18, 19}};
        for (int i = 0; i < 3; ++i) {
            stages[i].fkv = values[i][0];
            stages[i].fp1 = values[i][1];
            stages[i].fp2 = values[i][2];
            stages[i].fnDN = values[i][3];
            stages[i].fdRes = values[i][4];
            stages[i].fnBores = values[i][5];
        }
        M()->La()->SetResistorList(stages);
    }
    const tResistorList& Stages() const { return *Doc->GetResistorList(1); }
};

using List = std::vector<Extended>;

TEST(SCMOrificePlatesFile, LoadingRebuildsTheStageListsFromTheRecords) {
    TDoc d;
    d.M()->ResistorCalcKind()->SetSwitchStatus(2);
    d.ThreeStages();
    d.Doc->GetResistorKvList() = {1, 2, 3, 4, 5};
    d.LoadedAs("11.2.0.0");
    EXPECT_EQ(d.Doc->GetResistorKvList(), (List{40, 55, 80}));
    EXPECT_EQ(d.Doc->GetResistorDList(), (List{12, 15, 18}));
    EXPECT_EQ(d.Doc->GetResistorNList(), (List{7, 9, 19}));
    EXPECT_EQ(d.Doc->GetResistorDNList(), (List{80, 100, 150}));
    EXPECT_EQ(d.Doc->GetResistorP1List(), (List{20, 12, 6.5L, 2}));
    EXPECT_EQ(d.M()->ResistorCalcKind()->GetSwitchStatus(), 2);
}

TEST(SCMOrificePlatesFile, LoadingWithoutRecordsDesignsAutomatically) {
    TDoc d;
    d.M()->ResistorCalcKind()->SetSwitchStatus(2);
    d.Doc->GetResistorP1List() = {3, 2};
    d.LoadedAs("11.2.0.0");
    EXPECT_TRUE(d.Doc->GetResistorP1List().empty());
    EXPECT_TRUE(d.Doc->GetResistorKvList().empty());
    EXPECT_EQ(d.M()->ResistorCalcKind()->GetSwitchStatus(), 0);
}

TEST(SCMOrificePlatesFile, OlderBuildsGetTheBoreBoundAndUnit) {
    const struct {
        const char* Build;
        bool Bound, Unit;
    } cases[] = {{"10.9.9.9", true, true},   {"11.0.0.0", true, false},  {"11.1.5.0", true, false},
                 {"11.2.0.0", false, false}, {"12.0.0.0", false, false}, {"kein", false, false}};
    for (const auto& c : cases) {
        TDoc d;
        TInOutParameter* bore = d.M()->D();
        bore->SetLowerBound(0);
        bore->SetCalcUnitNo(0);
        d.M()->EPlate()->SetCalcUnitNo(2);
        d.LoadedAs(c.Build);
        EXPECT_EQ(bore->GetLowerBound() == 0.1L, c.Bound) << c.Build;
        EXPECT_EQ(bore->GetCalcUnitNo(), c.Unit ? 1 : 0) << c.Build;
    }
    // Only a plate thickness in unit 2 moves the bore's unit.
    TDoc d;
    d.M()->D()->SetCalcUnitNo(0);
    d.M()->EPlate()->SetCalcUnitNo(1);
    d.LoadedAs("10.0.0.0");
    EXPECT_EQ(d.M()->D()->GetCalcUnitNo(), 0);
}

TEST(SCMOrificePlatesFile, BuildsBetweenSevenAndNinePointFourKeepTheStoredXT) {
    const struct {
        const char* Build;
        bool Overruled;
    } cases[] = {{"7.0.0.0", false},   {"7.0.0.1", true},  {"8.1.2.3", true},   {"9.0.4.697", true},
                 {"9.0.4.698", false}, {"9.0.5.0", false}, {"11.2.0.0", false}, {"", false}};
    for (const auto& c : cases) {
        TDoc d;
        d.M()->XT()->SetOverruled(false);
        d.LoadedAs(c.Build);
        EXPECT_EQ(d.M()->XT()->GetOverruled(), c.Overruled) << c.Build;
    }
}

TEST(SCMOrificePlatesFile, VersionNumbersUpToNineHundredUseTheStandardApproach) {
    const struct {
        int32_t VersionNo;
        int Approach;
    } cases[] = {{900, 0}, {-900, 0}, {12, 0}, {901, 1}, {-901, 1}, {1100, 1}};
    for (const auto& c : cases) {
        TDoc d;
        d.M()->Approach()->SetSwitchStatus(1);
        d.LoadedAs("11.2.0.0", c.VersionNo);
        EXPECT_EQ(d.M()->Approach()->GetSwitchStatus(), c.Approach) << c.VersionNo;
        EXPECT_EQ(d.Doc->GetVersionNo(), 1100) << c.VersionNo;
    }
}

TEST(SCMOrificePlatesFile, WhileTheFileIsReadNothingIsRebuilt) {
    TDoc d;
    d.ThreeStages();
    d.Doc->SetIsFileLoading(true);
    d.LoadedAs("8.0.0.0", 900);
    d.Doc->SetIsFileLoading(false);
    EXPECT_TRUE(d.Doc->GetResistorKvList().empty());
    EXPECT_FALSE(d.M()->XT()->GetOverruled());
    EXPECT_EQ(d.M()->Approach()->GetSwitchStatus(), 1);
}

// ---- stage values from the window ---------------------------------------------------------

TEST(SCMOrificePlatesFile, StageValuesAreReportedOnlyForTheirCalculationKinds) {
    const struct {
        int Kind;
        bool KvReported, P1Reported;
    } cases[] = {{0, false, false}, {1, false, true}, {2, true, true}};
    for (const auto& c : cases) {
        TDoc d;
        d.ThreeStages();
        d.M()->ResistorCalcKind()->SetSwitchStatus(c.Kind);
        d.Doc->Reports = 0;
        d.Doc->SetResistorKvValues({40, 56, 80}, false);
        EXPECT_EQ(d.Doc->Reports, c.KvReported ? 1 : 0) << c.Kind;
        d.Doc->Reports = 0;
        // The window edits the document's own list.
        d.Doc->GetResistorP1List() = {20, 12, 7, 2};
        d.Doc->SetResistorP1Values(d.Doc->GetResistorP1List(), false);
        EXPECT_EQ(d.Doc->Reports, c.P1Reported ? 1 : 0) << c.Kind;
    }
}

TEST(SCMOrificePlatesFile, EqualValuesToFourDigitsRaiseNoEvent) {
    TDoc d;
    d.ThreeStages();
    d.M()->ResistorCalcKind()->SetSwitchStatus(2);
    d.Doc->Reports = 0;
    d.Doc->SetResistorKvValues({40.0001L, 55.001L, 80}, false);
    d.Doc->SetResistorDValues({12, 15.0001L, 18}, false);
    d.Doc->SetResistorNValues({7, 9, 19}, false);
    EXPECT_EQ(d.Doc->Reports, 0);
    d.Doc->SetResistorDValues({12, 16, 18}, false);
    EXPECT_EQ(d.Doc->Reports, 1);
    d.Doc->SetResistorNValues({7, 9, 20}, false);
    EXPECT_EQ(d.Doc->Reports, 2);
}

TEST(SCMOrificePlatesFile, AddReplacesTheListAndOtherKindsChangeOnlyIt) {
    TDoc d;
    d.ThreeStages();
    d.M()->ResistorCalcKind()->SetSwitchStatus(0);
    d.Doc->Reports = 0;
    d.Doc->SetResistorKvValues({41, 56, 81}, true);
    EXPECT_EQ(d.Doc->GetResistorKvList(), (List{41, 56, 81}));
    EXPECT_EQ(d.Stages()[0].fkv, 40);
    EXPECT_EQ(d.Doc->Reports, 0);
    // Under a recalculation an added list is an edit even where it agrees.
    d.M()->ResistorCalcKind()->SetSwitchStatus(2);
    d.Doc->SetResistorNValues({7, 9, 19}, true);
    EXPECT_EQ(d.Doc->Reports, 1);
    EXPECT_EQ(d.Doc->GetResistorNList(), (List{7, 9, 19}));
}

TEST(SCMOrificePlatesFile, NominalDiametersGoIntoTheRecordsThatHaveAnEntry) {
    TDoc d;
    d.ThreeStages();
    d.M()->ResistorCalcKind()->SetSwitchStatus(0);
    d.Doc->Reports = 0;
    d.Doc->SetResistorDNValues({65, 125}, true);
    EXPECT_EQ(d.Stages()[0].fnDN, 65);
    EXPECT_EQ(d.Stages()[1].fnDN, 125);
    EXPECT_EQ(d.Stages()[2].fnDN, 150);
    EXPECT_EQ(d.Doc->Reports, 1);
    // The window's own list, unchanged, is no edit.
    d.Doc->Reports = 0;
    d.Doc->SetResistorDNValues(d.Doc->GetResistorDNList(), false);
    EXPECT_EQ(d.Doc->Reports, 0);
}

TEST(SCMOrificePlatesFile, EditedPressuresGiveThePermanentPressureLoss) {
    TDoc d;
    d.ThreeStages();
    d.M()->ResistorCalcKind()->SetSwitchStatus(1);
    // The bore sought: the pressure loss is no result of the plate here.
    d.M()->WhatToCalculate()->SetSwitchStatus(0);
    TInOutParameter* dp = d.M()->Dp();
    d.Doc->SetResistorP1Values({20, 12, 6.5L, 3}, true);
    EXPECT_NEAR(double(dp->GetValue()), 17, 1e-9);
    // A pressure loss that agrees leaves Dp and marks p2 calculated.
    d.M()->p2()->SetInputState(isUser);
    dp->SetInputState(isUser);
    d.Doc->SetResistorP1Values({20, 12, 6.5L, 3.00001L}, true);
    EXPECT_EQ(dp->GetInputState(), isUser);
    EXPECT_EQ(d.M()->p2()->GetInputState(), isCalculated);
}

TEST(SCMOrificePlatesFile, TheResistorListIsTheSameForEveryIndex) {
    TDoc d;
    d.ThreeStages();
    EXPECT_EQ(d.Doc->GetResistorList(1), d.Doc->GetResistorList(7));
    EXPECT_EQ(d.Doc->GetResistorList(1)->size(), 3u);
}

} // namespace

} // namespace SCMOrificePlatesFileTest
