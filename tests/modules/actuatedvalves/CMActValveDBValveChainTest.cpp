// The valve chain of the actuated-valve database step module on a small
// database: maker, series, size, pressure class, seat material and
// additional description narrow each other down to one valve row.
#include "modules/actuatedvalves/CMActValveDB.h"

#include "ActValveDatabaseFixture.h"
#include "ActValveTestDocument.h"
#include "base/declarations/MathUtil.h"
#include "core/framework/CompCalcLinkLookupSwitches.h"
#include "core/framework/CompCalcLinkParamKinds.h"
#include "modules/actuatedvalves/UDBActValveInterface.h"

#include <QStringList>
#include <QVariant>

#include <gtest/gtest.h>

#include <memory>

namespace {

using ActValveTest::AddRow;
using ActValveTest::Values;

// One maker; series 10 and 12 name their sizes the ANSI way, series 11 the
// DIN way. Valve 102 has a size and valve 104 a pressure class that the
// tables lack; valve 100 leaves its additional description unset.
class CMActValveDBChain : public ActValveTest::TDatabases {
protected:
    CMActValveDBChain() {
        TDataModuleActValve& v = Valves();
        AddRow(v.FAVVManufacturer, {{"ManufacturerID", 1}, {"ManufacturerName", "Maker"}});
        for (auto [id, standard, name] :
             {std::tuple{10, 2, "Ball"}, {11, 1, "Plug"}, {12, 2, "Ball HP"}})
            AddRow(v.FAVVSeries, {{"SeriesID", id},
                                  {"SeriesName", name},
                                  {"ManufacturerID", 1},
                                  {"StandardID", standard},
                                  {"ValveTypeID", 4}});
        AddRow(v.FAVDNTable,
               {{"NominalDiameterId", 5}, {"DNName", "DN 50"}, {"ANSIDNName", "2\""}});
        AddRow(v.FAVDNTable,
               {{"NominalDiameterId", 6}, {"DNName", "DN 80"}, {"ANSIDNName", "3\""}});
        AddRow(v.FAVPNTable, {{"PressureClassID", 7}, {"PNName", "PN 16"}});
        AddRow(v.FAVPNTable, {{"PressureClassID", 8}, {"PNName", "PN 40"}});
        const auto valve = [&](int Id, int Series, int DN, double DNValue, int PN, const char* Seat,
                               QVariant Add) {
            AddRow(v.FAVValve, {{"VID", Id},
                                {"VMID", 1},
                                {"VSID", Series},
                                {"DNID", DN},
                                {"DNValue", DNValue},
                                {"PNID", PN},
                                {"PNValue", 16.0},
                                {"SeatMaterial", Seat},
                                {"AddDescription", Add},
                                {"DpMax", 40.0}});
        };
        valve(100, 10, 5, 50, 7, "PTFE", QVariant());
        valve(101, 10, 6, 80, 7, "PTFE", "fire safe");
        valve(105, 10, 6, 80, 7, "PTFE", "cryogenic");
        valve(106, 10, 6, 80, 7, "Metal", "hard");
        valve(102, 10, 98, 100, 7, "PTFE", "");
        valve(103, 11, 5, 50, 7, "PTFE", "");
        valve(104, 11, 6, 80, 99, "PTFE", "");
        valve(107, 12, 5, 50, 8, "PTFE", "");
        Fixture = std::make_unique<TActValveFixture>();
        db = Fixture->Document->DB();
    }

    tActValveDescription* Record() const { return db->SeatMaterial()->GetActValveDescription(); }

    std::unique_ptr<TActValveFixture> Fixture;
    TCMActValveDB* db = nullptr;
};

TEST_F(CMActValveDBChain, FromTheMakerToOneValveRow) {
    EXPECT_EQ(Values(db->VManufacturer()), QStringList{"Maker"});
    db->VManufacturer()->SetText(QStringLiteral("maker"));
    EXPECT_EQ(Values(db->VSeries()), QStringList({"Ball", "Ball HP", "Plug"}));
    db->VSeries()->SetText(QStringLiteral("Ball"));
    // ANSI names; the size without a table row is left out.
    EXPECT_EQ(Values(db->VSize()), QStringList({"2\"", "3\""}));
    db->VSize()->SetText(QStringLiteral("3\""));
    // One pressure class and one seat material are chosen at once.
    EXPECT_EQ(db->VPN()->GetText(), QStringLiteral("PN 16"));
    // In row order, each seat material once.
    EXPECT_EQ(Values(db->SeatMaterial()), QStringList({"PTFE", "Metal"}));
    db->SeatMaterial()->SetText(QStringLiteral("PTFE"));
    // Only the descriptions of that seat material, the first one chosen.
    EXPECT_EQ(Values(db->AddDescription()), QStringList({"fire safe", "cryogenic"}));
    EXPECT_EQ(db->AddDescription()->GetText(), QStringLiteral("fire safe"));
    EXPECT_TRUE(Record()->GetValveFound());
    EXPECT_EQ(Record()->ValveId(), 101);
    db->AddDescription()->SetText(QStringLiteral("Cryogenic"));
    EXPECT_EQ(Record()->ValveId(), 105);
    EXPECT_EQ(double(db->VdpMax()->GetValue()), 40);
    EXPECT_EQ(db->VdpMax()->GetInputState(), isDataBase);
}

TEST_F(CMActValveDBChain, AnEmptyDescriptionFindsTheRowThatLeavesItUnset) {
    db->VManufacturer()->SetText(QStringLiteral("Maker"));
    db->VSeries()->SetText(QStringLiteral("Ball"));
    db->VSize()->SetText(QStringLiteral("2\""));
    EXPECT_EQ(db->SeatMaterial()->GetText(), QStringLiteral("PTFE"));
    ASSERT_TRUE(Record()->GetValveFound());
    EXPECT_EQ(Record()->ValveId(), 100);
}

TEST_F(CMActValveDBChain, ATypedAnsiNameIsFoundAndDinSeriesShowDinNames) {
    db->VManufacturer()->SetText(QStringLiteral("Maker"));
    db->VSeries()->SetText(QStringLiteral("Plug"));
    EXPECT_EQ(Values(db->VSize()), QStringList({"DN 50", "DN 80"}));
    // A class without a table row is left out.
    db->VSize()->SetText(QStringLiteral("DN 80"));
    EXPECT_EQ(db->VPN()->GetValueCount(), 0);
    // Typed the ANSI way, the size is found all the same.
    db->VSize()->SetText(QStringLiteral("2\""));
    EXPECT_EQ(db->VPN()->GetText(), QStringLiteral("PN 16"));
    EXPECT_EQ(Record()->ValveId(), 103);
}

TEST_F(CMActValveDBChain, ANewSeriesSelectsTheRememberedSizeWhenStillOffered) {
    db->VManufacturer()->SetText(QStringLiteral("Maker"));
    db->VSeries()->SetText(QStringLiteral("Ball"));
    db->VSize()->SetText(QStringLiteral("2\""));
    db->VSeries()->SetText(QStringLiteral("Ball HP"));
    EXPECT_EQ(db->VSize()->GetText(), QStringLiteral("2\""));
    EXPECT_EQ(db->VPN()->GetText(), QStringLiteral("PN 40"));
    EXPECT_EQ(Record()->ValveId(), 107);
}

TEST_F(CMActValveDBChain, AnUnknownMakerEmptiesTheChainAndReleasesTheValve) {
    db->VManufacturer()->SetText(QStringLiteral("Maker"));
    db->VSeries()->SetText(QStringLiteral("Plug"));
    db->VSize()->SetText(QStringLiteral("DN 50"));
    ASSERT_TRUE(Record()->GetValveFound());
    EXPECT_EQ(db->VdpMax()->GetInputState(), isDataBase);
    db->VManufacturer()->SetText(QStringLiteral("Nobody"));
    EXPECT_FALSE(Record()->GetManufacturerFound());
    EXPECT_FALSE(Record()->GetValveFound());
    EXPECT_EQ(db->VSeries()->GetValueCount(), 0);
    EXPECT_EQ(db->VSize()->GetValueCount(), 0);
    EXPECT_EQ(db->VManufacturer()->GetInputState(), isUser);
    EXPECT_EQ(db->VdpMax()->GetInputState(), isUser);
}

} // namespace
