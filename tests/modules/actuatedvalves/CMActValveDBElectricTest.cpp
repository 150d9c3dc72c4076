// The electric actuator side of the actuated-valve database step module:
// the record's values copied into the items with the operating times chosen
// by the required mains and frequency, and the chain from maker to model on
// a small database with the explosion groups of the series.
#include "modules/actuatedvalves/CMActValveDB.h"

#include "ActValveDatabaseFixture.h"
#include "ActValveTestDocument.h"
#include "base/declarations/BasicDecl.h"
#include "base/declarations/MathUtil.h"
#include "core/framework/CompCalcLinkLookupSwitches.h"
#include "core/framework/CompCalcLinkMultiSwitches.h"
#include "core/framework/CompCalcLinkParamKinds.h"
#include "core/framework/CompCalcLinkSwitches.h"
#include "modules/actuatedvalves/UDBActValveEActuatorInterface.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using MathUtil::IsNA;
using MathUtil::NA;

namespace {

using ActValveTest::AddRow;
using ActValveTest::Values;

// The tests write straight into the actuator record r, which belongs to the model name switch, so
// no database rows are needed. The items show what was written once Calculate has run.
struct CMActValveDBElectric : TActValveFixture, ::testing::Test {
    TCMActValveDB* db = Document->DB();
    tEActuatorDescription* r = db->EAModelName()->GetEActuatorDescription();

    // The record counts as located through these flags. Clearing the model flag alone is enough to
    // give the values back, as WithoutTheModelTheValuesGoBack shows.
    CMActValveDBElectric() {
        r->SetManufacturerFound(true);
        r->SetSeriesFound(true);
        r->SetModelFound(true);
        r->SetModel(QStringLiteral("Q-60"));
    }
    // The order is a contract with the Expected column below: the times in use, the 50 Hz pair,
    // the 60 Hz pair, then the speeds, with the minimum before the maximum.
    std::vector<TModifyParameter*> TimesAndSpeeds() const {
        return {db->EAOperatingTimeMin(),   db->EAOperatingTimeMax(),   db->EAOperatingTimeMin50(),
                db->EAOperatingTimeMax50(), db->EAOperatingTimeMin60(), db->EAOperatingTimeMax60(),
                db->EAOutputSpeedMin(),     db->EAOutputSpeedMax()};
    }
};

// Type 1 fills the times, type 2 sends the pair to the output speeds, and type 3 leaves both
// undefined. With 10/20 for 50 Hz and 8/16 for 60 Hz, three-phase current at 60 Hz gives 8/16 as
// the times in use, while direct current gives 10/20 at the same setting. If the 50 Hz pair is
// undefined, the 60 Hz pair stands in, so 8/16 appears at 50 Hz.
TEST_F(CMActValveDBElectric, OperatingTimesByMainsAndFrequency) {
    const Extended na = NA();
    const struct {
        const char* What;
        int EType;
        int Current;
        int Frequency;
        Extended Min50, Max50, Min60, Max60;
        // One entry per item of TimesAndSpeeds, in that order; na means the item must be
        // undefined.
        std::vector<Extended> Expected;
    } cases[] = {
        {"3-phase at 60 Hz", 1, ctAC3, cf60Hz, 10, 20, 8, 16, {8, 16, 10, 20, 8, 16, na, na}},
        {"1-phase at 50 Hz", 1, ctAC1, cf50Hz, 10, 20, 8, 16, {10, 20, 10, 20, 8, 16, na, na}},
        {"DC takes 50 Hz", 1, ctDC, cf60Hz, 10, 20, 8, 16, {10, 20, 10, 20, 8, 16, na, na}},
        {"only 60 Hz times", 1, ctAC3, cf50Hz, na, na, 8, 16, {8, 16, na, na, 8, 16, na, na}},
        {"multi-turn speeds", 2, ctAC3, cf50Hz, 10, 20, 8, 16, {na, na, na, na, na, na, 10, 20}},
        {"linear", 3, ctAC3, cf50Hz, 10, 20, 8, 16, {na, na, na, na, na, na, na, na}},
    };
    // The rows share one module, so the multi-turn and linear rows also prove that times and
    // speeds left by the rows before them are cleared.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        r->SetEType(c.EType);
        r->SetMinOpT50(c.Min50);
        r->SetMaxOpT50(c.Max50);
        r->SetMinOpT60(c.Min60);
        r->SetMaxOpT60(c.Max60);
        db->DesCurrentFrequency()->SetSwitchStatus(c.Frequency);
        db->DesCurrentType()->SetSwitchStatus(c.Current);
        db->Calculate();
        const std::vector<TModifyParameter*> items = TimesAndSpeeds();
        for (std::size_t i = 0; i < items.size(); ++i) {
            SCOPED_TRACE(items[i]->Name().toStdString());
            if (IsNA(c.Expected[i]))
                EXPECT_TRUE(IsNA(items[i]->GetValue()));
            else
                EXPECT_EQ(double(items[i]->GetValue()), double(c.Expected[i]));
        }
    }
}

// Type 0 means the record names no style. The style switch then goes to -1 and the times are not
// written, so the maximum stays 20 although the record now says 30. Type 3 in the test above
// behaves differently: it clears the times.
TEST_F(CMActValveDBElectric, NoActuatorStyleLeavesTheTimesAsTheyAre) {
    r->SetEType(1);
    r->SetMinOpT50(10);
    r->SetMaxOpT50(20);
    db->Calculate();
    // The 20 must have reached the item first, or the last check could not tell a kept value from
    // one never written.
    ASSERT_EQ(double(db->EAOperatingTimeMax()->GetValue()), 20);
    r->SetEType(0);
    r->SetMaxOpT50(30);
    db->Calculate();
    EXPECT_EQ(db->EAType()->GetSwitchStatus(), -1);
    EXPECT_EQ(double(db->EAOperatingTimeMax()->GetValue()), 20);
}

// The record stores codes, not positions or texts: protection 67 becomes the text IP67 and current
// type 2 becomes ctAC1. Self-locking has three states, where 2 checks, 1 unchecks, and 0 says
// nothing and hands the switch back to the user.
TEST_F(CMActValveDBElectric, RecordCodesBecomeChoices) {
    r->SetIECprotection(67);
    r->SetCurrentType(2);
    r->SetSIL(3);
    const struct {
        int SelfLocking;
        bool Checked;
        tInputState State;
    } cases[] = {{2, true, isDataBase}, {1, false, isDataBase}, {0, false, isUser}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.SelfLocking);
        r->SetSelfLocking(c.SelfLocking);
        db->Calculate();
        EXPECT_EQ(db->SelfLocking()->GetChecked(), c.Checked);
        EXPECT_EQ(db->SelfLocking()->GetInputState(), c.State);
    }
    EXPECT_EQ(db->EAIECprotection()->GetText(), QStringLiteral("IP67"));
    EXPECT_EQ(db->EACurrentType()->GetSwitchStatus(), ctAC1);
    EXPECT_EQ(db->EASIL()->GetSwitchStatus(), 3);
    EXPECT_EQ(db->EAModel()->GetText(), QStringLiteral("Q-60"));
}

TEST_F(CMActValveDBElectric, AnApproximatedRunTorqueStaysWhileTheRecordHasNone) {
    r->SetMaxTorque(100);
    // This puts the item into the calculated state, the one case in which a missing record value
    // must not clear it.
    db->ETorqueRun()->AssignCalculatedValue(30, false);
    ASSERT_EQ(db->ETorqueRun()->GetInputState(), isCalculated);
    db->Calculate();
    EXPECT_EQ(double(db->ETorqueRun()->GetValue()), 30);
    EXPECT_EQ(db->ETorqueRun()->GetInputState(), isCalculated);
    EXPECT_EQ(double(db->ETorqueMax()->GetValue()), 100);
    // As soon as the record has a run torque it wins over the approximation: 30 becomes 40 and the
    // state changes from calculated to database.
    r->SetRunTorque(40);
    db->Calculate();
    EXPECT_EQ(double(db->ETorqueRun()->GetValue()), 40);
    EXPECT_EQ(db->ETorqueRun()->GetInputState(), isDataBase);
}

// Giving back does not treat the items alike. The maximum torque becomes undefined and the model
// text empty, while the minimum temperature keeps its -20 and merely becomes a user value.
TEST_F(CMActValveDBElectric, WithoutTheModelTheValuesGoBack) {
    r->SetMaxTorque(100);
    r->SetMinTemp(-20);
    db->Calculate();
    r->SetModelFound(false);
    db->Calculate();
    EXPECT_TRUE(IsNA(db->ETorqueMax()->GetValue()));
    EXPECT_TRUE(db->EAModel()->GetText().isEmpty());
    EXPECT_EQ(db->EAtMin()->GetInputState(), isUser);
    EXPECT_EQ(double(db->EAtMin()->GetValue()), -20);
}

// One maker with series 30 (NEC groups A, B, D) and 31 (no groups); models
// 300 and 301 of series 30.
class CMActValveDBEChain : public ActValveTest::TDatabases {
protected:
    // The rows are added before the document is built, so the module finds them from its first
    // look-up on.
    CMActValveDBEChain() {
        TDataModuleEActuator& e = EActuators();
        AddRow(e.FAEManufacturer, {{"ManufacturerID", 1}, {"ManufacturerName", "Motors"}});
        AddRow(e.FAESeries, {{"SID", 30},
                             {"MID", 1},
                             {"SeriesName", "Quarter"},
                             {"Type", 1},
                             {"ExGroupNEC", "ABD"},
                             {"ExGroupIEC", "IIB"}});
        AddRow(e.FAESeries, {{"SID", 31}, {"MID", 1}, {"SeriesName", "Turn"}, {"Type", 2}});
        // Model 301 is added before 300 on purpose, so that a list in row order would differ from
        // one in id order.
        AddRow(e.FAEActuator, {{"EID", 301},
                               {"SID", 30},
                               {"MID", 1},
                               {"Model", "Q-90"},
                               {"MaxTorque", 90.0},
                               {"FlangeID", 0}});
        AddRow(e.FAEActuator, {{"EID", 300},
                               {"SID", 30},
                               {"MID", 1},
                               {"Model", "Q-60"},
                               {"MaxTorque", 60.0},
                               {"FlangeID", 0}});
        Fixture = std::make_unique<TActValveFixture>();
        db = Fixture->Document->DB();
    }

    // Owns the document that db points into. As a member of the derived class it is destroyed
    // before the TDatabases base, so the module never outlives the tables.
    std::unique_ptr<TActValveFixture> Fixture;
    TCMActValveDB* db = nullptr;
};

TEST_F(CMActValveDBEChain, FromTheMakerToAModelByItsStoredId) {
    // The maker is stored as "Motors"; the lower-case text checks that case does not matter.
    db->EAManufacturer()->SetText(QStringLiteral("motors"));
    ASSERT_EQ(Values(db->EASeries()), QStringList({"Quarter", "Turn"}));
    db->EASeries()->SetText(QStringLiteral("Quarter"));
    // The stored letters offer only their groups.
    EXPECT_EQ(Values(db->EAExGroupNEC()), QStringList({"I A", "I B", "I D"}));
    EXPECT_EQ(Values(db->EAExGroupIEC()), QStringList{"II B"});
    // The names are built by the database, in the order of the ids.
    ASSERT_EQ(db->EAModelName()->GetValueCount(), 2);
    EXPECT_TRUE(db->EAModelName()->GetValueOfIndex(0).startsWith(QStringLiteral("Q-60")));
    // Position 1 is the second smallest id, 301, although that row was added first.
    db->EAModelName()->SetSwitchStatus(1);
    // The pointer is used again after the series has changed, so the test relies on the record
    // being updated in place and not replaced.
    const tEActuatorDescription* r = db->EAModelName()->GetEActuatorDescription();
    ASSERT_TRUE(r->GetModelFound());
    EXPECT_EQ(r->ModelId(), 301);
    db->Calculate();
    EXPECT_EQ(db->EAModel()->GetText(), QStringLiteral("Q-90"));
    EXPECT_EQ(double(db->ETorqueMax()->GetValue()), 90);
    // A series without groups offers every group again.
    db->EASeries()->SetText(QStringLiteral("Turn"));
    EXPECT_EQ(db->EAExGroupNEC()->GetValueCount(), 10);
    EXPECT_EQ(db->EAExGroupIEC()->GetValueCount(), 9);
    // The model belonged to series 30, so changing to series 31 must also drop the located model.
    EXPECT_FALSE(r->GetModelFound());
}

} // namespace
