// The series-level values, the pressure-class ranking, valve names, curves
// and the nominal-size and valve-type lookups of the control-valve database.
#include "core/database/dmValveDB.h"

#include "base/controls/YRKExtCtrlsDataSet.h"
#include "base/declarations/MathUtil.h"
#include "base/forms/YRKComCtrls.h"
#include "base/rtl/DBClient.h"
#include "base/rtl/Streams.h"
#include "base/rtl/SyncObjs.h"
#include "core/database/CDS.h"

#include <gtest/gtest.h>

#include <cmath>
#include <deque>
#include <limits>
#include <memory>
#include <tuple>
#include <utility>
#include <vector>

// Kept apart from the names of the test sources compiled with it in one unit.
namespace dmValveDBSeriesTest {

namespace {

using Values = std::vector<std::pair<const char*, QVariant>>;

// Fields not named in Row are never written and stay null. The tests of empty values depend on
// this, for example the missing ValveTrimType in the first copy-rule test.
void AddRow(TClientDataSet* Table, const Values& Row) {
    Table->Append();
    for (const auto& [name, value] : Row)
        Table->FieldByName(QString::fromLatin1(name))->SetValue(value);
    Table->Post();
}

// Moves the cursor of Table to the wanted record. The check is EXPECT because a fatal gtest
// assertion cannot be used in a function that returns a value, so after a failed Locate the value
// read belongs to whatever record is current.
QVariant Field(TClientDataSet* Table, const char* Key, int Id, const char* Name) {
    EXPECT_TRUE(Table->Locate(QString::fromLatin1(Key), Id)) << Key << " " << Id;
    return Table->FieldByName(QString::fromLatin1(Name))->AsVariant();
}

// Answers the message boxes in turn and keeps their texts.
class Answers {
public:
    // The hook captures this, so the object must stay at one address while it is installed. That
    // is why copying is deleted and the destructor takes the hook out again.
    explicit Answers(std::deque<TModalResult> Replies = {}) : fReplies(std::move(Replies)) {
        YRKComCtrls::SetMessageDlgHook([this](YRKComCtrls::TMessageDlgContent& c) {
            Texts.append(c.Text);
            // When the replies run out, further boxes are answered with mrNo, so front() is never
            // called on an empty deque. An unexpected question still shows up in Texts, because
            // the text is stored before the reply is chosen.
            if (fReplies.empty()) return TModalResult(mrNo);
            const TModalResult r = fReplies.front();
            fReplies.pop_front();
            return r;
        });
    }
    ~Answers() { YRKComCtrls::SetMessageDlgHook({}); }
    Answers(const Answers&) = delete;
    Answers& operator=(const Answers&) = delete;
    QStringList Texts;

private:
    std::deque<TModalResult> fReplies;
};

// Gives each test its own data module holding one manufacturer. The helpers add series and valves
// and read them back by id.
class ValveSeries : public ::testing::Test {
protected:
    void SetUp() override {
        AddRow(dm->FOVManufacturer, {{"ManufacturerID", 7}, {"ManufacturerName", "Acme"}});
    }
    // Extra goes behind the defaults and AddRow writes in list order, so an entry in Extra with
    // the same name as a default would win.
    void Series(int Id, const Values& Extra = {}) {
        Values row = {{"SeriesID", Id}, {"ManufacturerID", 7}, {"SeriesName", "Alpha"}};
        row.insert(row.end(), Extra.begin(), Extra.end());
        AddRow(dm->FOVSeries, row);
    }
    // SeriesId may name a series that was never added. Several tests use 9 that way to get a valve
    // without a series.
    void Valve(int Id, int SeriesId, const Values& Extra = {}) {
        Values row = {{"VALVEID", Id}, {"SeriesID", SeriesId}};
        row.insert(row.end(), Extra.begin(), Extra.end());
        AddRow(dm->FOVBase, row);
    }
    QVariant ValveField(int Id, const char* Name) {
        return Field(dm->FOVBase, "VALVEID", Id, Name);
    }
    QVariant SeriesValue(int Id, const char* Name) {
        return Field(dm->FOVSeries, "SeriesID", Id, Name);
    }
    // The copy rule on one valve, left unposted.
    void Apply(int Id, bool AutoApply) {
        // A failed ASSERT leaves only this helper, not the test that called it. On success the
        // valve stays in edit state, so callers look at it with Current and then Cancel.
        ASSERT_TRUE(dm->FOVBase->Locate("VALVEID", Id));
        dm->FOVBase->Edit();
        TDataModuleVDB::ApplySeriesData(*dm->FOVBase, *dm->FOVSeries, AutoApply);
    }
    // Reads the record under the cursor without a Locate, so the unposted values that Apply left
    // there can be checked. ValveField would search for the record first.
    QVariant Current(const char* Name) {
        return dm->FOVBase->FieldByName(QString::fromLatin1(Name))->AsVariant();
    }

    std::unique_ptr<TDataModuleVDB> dm = std::make_unique<TDataModuleVDB>();
};

// ---- Copy rule ----

TEST_F(ValveSeries, TheCopyRuleFillsOnlyEmptyValveValues) {
    Series(2, {{"ValveClass", 2}, {"LowNoise", 1}});
    // Valve 1 has no class and takes 2 from the series, while valve 2 brings its own class 1 and
    // must keep it. The trim type stays null because the series has none to give.
    Valve(1, 2);
    Valve(2, 2, {{"VValveClass", 1}});
    Apply(1, false);
    EXPECT_EQ(Current("VValveClass").toInt(), 2);
    EXPECT_EQ(Current("VLowNoise").toInt(), 1);
    EXPECT_TRUE(Current("ValveTrimType").isNull());
    // Drops the unposted copy, so the stored valve is unchanged and the next Apply starts from a
    // record that is not being edited.
    dm->FOVBase->Cancel();
    Apply(2, false);
    EXPECT_EQ(Current("VValveClass").toInt(), 1);
    dm->FOVBase->Cancel();
}

// The three valves share class 3 and trim 14. Valve 2 adds nSt 3 and valve 3 adds its own gas
// sound curve, so each effect can be told apart.
TEST_F(ValveSeries, AMultiStageMultiPortValveGetsPerforatedPlugSoundAndLowNoise) {
    Series(2);
    Valve(1, 2, {{"VValveClass", 3}, {"ValveTrimType", 14}});
    Valve(2, 2, {{"VValveClass", 3}, {"ValveTrimType", 14}, {"nSt", 3}});
    Valve(3, 2, {{"VValveClass", 3}, {"ValveTrimType", 14}, {"GasSoundCurve", 5}});
    // Without AutoApply the two sound curves are filled with -2, but low noise stays null and the
    // class stays 3.
    Apply(1, false);
    EXPECT_EQ(Current("GasSoundCurve").toInt(), -2);
    EXPECT_EQ(Current("LiqSoundCurve").toInt(), -2);
    EXPECT_TRUE(Current("VLowNoise").isNull());
    EXPECT_EQ(Current("VValveClass").toInt(), 3);
    dm->FOVBase->Cancel();
    // AutoApply adds low noise 1. The class still stays 3, because valve 1 has no nSt; valve 2
    // with nSt 3 is raised to class 4 below.
    Apply(1, true);
    EXPECT_EQ(Current("VLowNoise").toInt(), 1);
    EXPECT_EQ(Current("VValveClass").toInt(), 3);
    dm->FOVBase->Cancel();
    Apply(2, true);
    EXPECT_EQ(Current("VValveClass").toInt(), 4);
    dm->FOVBase->Cancel();
    // The two curves are filled independently: the valve's own gas curve 5 is kept while the empty
    // liquid curve still gets -2.
    Apply(3, false);
    EXPECT_EQ(Current("GasSoundCurve").toInt(), 5);
    EXPECT_EQ(Current("LiqSoundCurve").toInt(), -2);
    dm->FOVBase->Cancel();
}

TEST_F(ValveSeries, OnlyMultiPortTrimsOfMultiStageValvesGetTheSoundCurves) {
    Series(2);
    // The flag says whether a valve of class 4 with this trim is expected to get a sound curve.
    const std::pair<int, bool> trims[] = {{14, true}, {16, true},  {23, true},  {43, true},
                                          {96, true}, {11, false}, {72, false}, {113, false}};
    int id = 0;
    for (const auto& [trim, multiPort] : trims) {
        SCOPED_TRACE(trim);
        Valve(++id, 2, {{"VValveClass", 4}, {"ValveTrimType", trim}});
        Apply(id, false);
        EXPECT_EQ(Current("GasSoundCurve").isNull(), !multiPort);
        dm->FOVBase->Cancel();
    }
    // The same trim 14 that got curves in the loop gets none at class 2, so the class counts as
    // well as the trim. Low noise is set all the same.
    Valve(++id, 2, {{"VValveClass", 2}, {"ValveTrimType", 14}});
    Apply(id, true);
    EXPECT_TRUE(Current("GasSoundCurve").isNull());
    EXPECT_EQ(Current("VLowNoise").toInt(), 1);
    dm->FOVBase->Cancel();
}

// Valve 1 has both values and takes KVS 63, valve 2 has only Cvs and takes 50, and valve 3 has
// neither. Valve 4 shows that a kv100m already present, 60, is not replaced by KVS 63.
TEST_F(ValveSeries, Kv100mTakesKvsElseCvsElseStaysEmpty) {
    Series(2);
    Valve(1, 2, {{"KVS", 63.0}, {"Cvs", 50.0}});
    Valve(2, 2, {{"Cvs", 50.0}});
    Valve(3, 2);
    Valve(4, 2, {{"KVS", 63.0}, {"kv100m", 60.0}});
    const std::pair<int, QVariant> cases[] = {{1, 63.0}, {2, 50.0}, {3, QVariant()}, {4, 60.0}};
    for (const auto& [id, expected] : cases) {
        SCOPED_TRACE(id);
        Apply(id, true);
        EXPECT_EQ(Current("kv100m").isNull(), expected.isNull());
        if (!expected.isNull()) {
            EXPECT_DOUBLE_EQ(Current("kv100m").toDouble(), expected.toDouble());
        }
        dm->FOVBase->Cancel();
    }
}

TEST_F(ValveSeries, AValveOfAMissingSeriesRaisesEConversion) {
    Series(2);
    Valve(1, 9);
    ASSERT_TRUE(dm->FOVBase->Locate("VALVEID", 1));
    dm->FOVBase->Edit();
    // The exception is caught by hand because its message is checked too. ADD_FAILURE makes the
    // test fail if the call returns normally.
    try {
        TDataModuleVDB::ApplySeriesData(*dm->FOVBase, *dm->FOVSeries, true);
        ADD_FAILURE() << "no exception";
    } catch (const EConversion& e) {
        EXPECT_EQ(e.Message(), "Error ApplySeriesData");
    }
    dm->FOVBase->Cancel();
}

// ---- Refill ----

TEST_F(ValveSeries, TheRefillMarksAntiCavitationNamesAndOldSpecialClasses) {
    // The mixed case of "Ac-100" shows that the name is matched without regard to case. Its
    // AntiCav is empty and becomes 1, while the explicit 0 of "AC-200" is kept in spite of the
    // name.
    AddRow(dm->FOVSeries, {{"SeriesID", 1}, {"ManufacturerID", 7}, {"SeriesName", "Ac-100"}});
    AddRow(dm->FOVSeries,
           {{"SeriesID", 2}, {"ManufacturerID", 7}, {"SeriesName", "AC-200"}, {"AntiCav", 0}});
    // Class 4 gets low noise 1 in the first refill and keeps its number. The second call, with the
    // two flags swapped, turns the 4 into 5.
    AddRow(dm->FOVSeries,
           {{"SeriesID", 3}, {"ManufacturerID", 7}, {"SeriesName", "Plain"}, {"ValveClass", 4}});
    Valve(1, 1);
    Valve(2, 2);
    Valve(3, 3);
    // KVS 1.0 is there so that a copy would be visible: it would set kv100m to 1. Unlike
    // ApplySeriesData called directly, the refill does not raise for the missing series.
    Valve(4, 9, {{"KVS", 1.0}});
    dm->FillValveFlags(true, false);
    EXPECT_EQ(SeriesValue(1, "AntiCav").toInt(), 1);
    EXPECT_EQ(SeriesValue(2, "AntiCav").toInt(), 0);
    EXPECT_TRUE(SeriesValue(3, "AntiCav").isNull());
    EXPECT_EQ(ValveField(1, "VAntiCav").toInt(), 1);
    EXPECT_EQ(ValveField(2, "VAntiCav").toInt(), 0);
    // A valve of a missing series is left alone.
    EXPECT_TRUE(ValveField(4, "kv100m").isNull());
    EXPECT_EQ(SeriesValue(3, "ValveClass").toInt(), 4);
    EXPECT_EQ(SeriesValue(3, "LowNoise").toInt(), 1);
    dm->FillValveFlags(false, true);
    EXPECT_EQ(SeriesValue(3, "ValveClass").toInt(), 5);
}

// ---- Property check ----

TEST_F(ValveSeries, ThePropertyCheckOverwritesAgreeingValvesAndLogsMixedOnes) {
    QStringList log;
    dm->SetLogStringList(&log);
    // Five situations against the series class: valves agreeing on another value, valves that
    // differ, no valves, one matching and one empty valve, and a series without a class.
    Series(1, {{"ValveClass", 3}});
    Series(2, {{"ValveClass", 3}});
    Series(3, {{"ValveClass", 3}});
    Series(4, {{"ValveClass", 3}});
    Series(5);
    Valve(1, 1, {{"VValveClass", 2}});
    Valve(2, 1, {{"VValveClass", 2}});
    Valve(3, 2, {{"VValveClass", 2}});
    Valve(4, 2, {{"VValveClass", 4}});
    Valve(5, 4, {{"VValveClass", 3}});
    Valve(6, 4);
    Valve(7, 5, {{"VValveClass", 1}});
    // Valve 7 is hidden while the check runs. The filter text and its active state must be the
    // same afterwards, whatever the check does with the table in between.
    dm->FOVBase->SetFilter("VALVEID < 7");
    dm->FOVBase->SetFiltered(true);
    dm->TestVSField(svValveClass);
    // The log starts with an empty line and a heading. Series 1 is overwritten and series 2 is
    // only reported as Variable. Series 3 has no valves and logs an empty valve value, while
    // series 4 and 5 leave no entry.
    EXPECT_EQ(log, (QStringList{"", "Ventilleistungsklasse pruefen",
                                "Acme Alpha: Series:3, Valve:2 => Overwrite",
                                "Acme Alpha: Series:3, Valve:Variable => Proove",
                                "Acme Alpha: Series:3, Valve: => Overwrite"}));
    EXPECT_EQ(dm->FOVBase->Filter(), "VALVEID < 7");
    EXPECT_TRUE(dm->FOVBase->Filtered());
    // The filter has to go before the values are read, or Locate could not find valve 7.
    dm->FOVBase->SetFiltered(false);
    // Valves 1 and 2 take the series value 3. The mixed valves 3 and 4 keep 2 and 4, and valve 6
    // stays empty although its series has a class.
    const std::pair<int, QVariant> expected[] = {{1, 3}, {2, 3},          {3, 2}, {4, 4},
                                                 {5, 3}, {6, QVariant()}, {7, 1}};
    for (const auto& [id, value] : expected) {
        SCOPED_TRACE(id);
        const QVariant v = ValveField(id, "VValveClass");
        EXPECT_EQ(v.isNull(), value.isNull());
        if (!value.isNull()) {
            EXPECT_EQ(v.toInt(), value.toInt());
        }
    }
}

// Manufacturer 8 has no row in the table, so the log line shows the number where "Acme" stands in
// the test above.
TEST_F(ValveSeries, AnUnknownManufacturerIsLoggedByItsId) {
    QStringList log;
    dm->SetLogStringList(&log);
    AddRow(dm->FOVSeries,
           {{"SeriesID", 1}, {"ManufacturerID", 8}, {"SeriesName", "Beta"}, {"AntiCav", 1}});
    dm->TestVSField(svAntiCav);
    // Fatal, because the lines below index into the list.
    ASSERT_EQ(log.size(), 3);
    EXPECT_EQ(log[1], "Anti-Cav pruefen");
    EXPECT_EQ(log[2], "8 Beta: Series:1, Valve: => Overwrite");
}

// ---- Cv rounding ----

TEST_F(ValveSeries, RoundingCvKeepsEightSignificantDigitsOfTheCvValue) {
    Series(1);
    const double cvs = 12.3456789123;
    // A kv100m equal to Cvs is rounded along with it. In valve 2 it differs, 11.0, and must stay
    // as it is.
    Valve(1, 1, {{"Cvs", cvs}, {"kv100m", cvs}});
    Valve(2, 1, {{"Cvs", cvs}, {"kv100m", 11.0}});
    // Zero and negative values have to come through unchanged.
    Valve(3, 1, {{"Cvs", 0.0}, {"kv100m", 0.0}});
    Valve(4, 1, {{"Cvs", -1.0}});
    dm->RoundCV();
    const double rounded =
        double(MathUtil::RoundSignificant(cvs * dmValveDB::cCvFactor, 8) / dmValveDB::cCvFactor);
    // Makes sure the sample value really is altered by the rounding. Otherwise the checks below
    // would also pass if RoundCV did nothing.
    EXPECT_NE(rounded, cvs);
    EXPECT_DOUBLE_EQ(ValveField(1, "Cvs").toDouble(), rounded);
    EXPECT_DOUBLE_EQ(ValveField(1, "kv100m").toDouble(), rounded);
    EXPECT_DOUBLE_EQ(ValveField(2, "Cvs").toDouble(), rounded);
    EXPECT_DOUBLE_EQ(ValveField(2, "kv100m").toDouble(), 11.0);
    EXPECT_EQ(ValveField(3, "Cvs").toDouble(), 0.0);
    EXPECT_EQ(ValveField(4, "Cvs").toDouble(), -1.0);
    // Checks against a written-out number, because rounded was computed with the same function and
    // factor that the rounding relies on.
    EXPECT_NEAR(ValveField(1, "Cvs").toDouble() * double(dmValveDB::cCvFactor), 14.27283, 1e-12);
    EXPECT_EQ(dm->FOVBase->IndexFieldNames(), "SeriesID");
}

// ---- Series handler ----

TEST_F(ValveSeries, TheHandlerCarriesAnAcceptedChangeIntoEveryValve) {
    // The handler works on cloned cursors, which share the records of the source tables but have
    // their own position. The test can therefore read valves through dm without moving the cursors
    // the handler uses.
    auto series = std::make_unique<TYRKClientDataSet>();
    auto valves = std::make_unique<TYRKClientDataSet>();
    Series(1, {{"ValveClass", 2}, {"SHardened", 1}, {"ActuatorType", 2}});
    // Class and actuator differ between the two valves, while Hardened is the same in both and
    // equal to the series value. This decides later which changes need a question.
    Valve(1, 1, {{"VValveClass", 2}, {"Hardened", 1}, {"ValveActuatorType", 2}});
    Valve(2, 1, {{"VValveClass", 1}, {"Hardened", 1}, {"ValveActuatorType", 1}});
    series->CloneCursor(dm->FOVSeries, true);
    valves->CloneCursor(dm->FOVBase, true);
    // The series cursor must stand on the right record before Init, since the old values are taken
    // there and later compared with the edited record.
    ASSERT_TRUE(series->Locate("SeriesID", 1));

    tSeriesValveHandler handler;
    handler.Init(valves.get(), series.get());
    EXPECT_TRUE(handler.Data(svValveClass).NotMatching);
    EXPECT_FALSE(handler.Data(svHardened).NotMatching);
    EXPECT_TRUE(handler.Data(svGlobeClass).OldValue.isNull());
    // Without the check nothing is applied.
    handler.ApplySeriesData();
    EXPECT_EQ(ValveField(2, "VValveClass").toInt(), 1);

    // Three properties are changed and posted between Init and CheckChanged. One of them is
    // cleared, so that removing a value counts as a change too.
    series->Edit();
    series->FieldByName("ValveClass")->SetAsInteger(3);
    series->FieldByName("SHardened")->SetAsInteger(2);
    series->FieldByName("ActuatorType")->Clear();
    series->Post();
    // Yes answers the question about the class and No the one about the actuator. Hardened uses up
    // no reply, because its valves agree.
    Answers answers({mrYes, mrNo});
    // Starts as true so that the check has to write false itself. The cancel test starts from the
    // opposite value for the same reason.
    bool canceled = true;
    EXPECT_TRUE(handler.CheckChanged(canceled));
    EXPECT_FALSE(canceled);
    // Only the fields whose valves differ are asked for.
    ASSERT_EQ(answers.Texts.size(), 2);
    EXPECT_EQ(answers.Texts[0], "Soll die geaenderte Eigenschaft \"Ventilleistungsklasse\" fuer "
                                "alle Ventile der Baureihe uebernommen werden?");
    EXPECT_TRUE(answers.Texts[1].contains("\"Antrieb\""));
    // Hardened is marked for copying without a question, since no valve deviates. The refused
    // actuator is not marked, and seat sealing was never edited.
    EXPECT_TRUE(handler.Data(svHardened).Perform);
    EXPECT_FALSE(handler.Data(svActuatorType).Perform);
    EXPECT_FALSE(handler.Data(svSeatSealing).Changed);
    handler.ApplySeriesData();
    for (int id : {1, 2}) {
        EXPECT_EQ(ValveField(id, "VValveClass").toInt(), 3);
        EXPECT_EQ(ValveField(id, "Hardened").toInt(), 2);
    }
    // The actuator change was refused, so valve 2 keeps its own 1 while both valves took the new
    // class and hardening.
    EXPECT_EQ(ValveField(2, "ValveActuatorType").toInt(), 1);
}

TEST_F(ValveSeries, CancellingTheHandlerCheckReportsNoChange) {
    auto series = std::make_unique<TYRKClientDataSet>();
    auto valves = std::make_unique<TYRKClientDataSet>();
    Series(1, {{"ValveClass", 2}});
    // The valve's class 1 differs from the series class 2, which is what makes the check open a
    // box that can be cancelled.
    Valve(1, 1, {{"VValveClass", 1}});
    series->CloneCursor(dm->FOVSeries, true);
    valves->CloneCursor(dm->FOVBase, true);
    tSeriesValveHandler handler;
    handler.Init(valves.get(), series.get());
    series->Edit();
    series->FieldByName("ValveClass")->Clear();
    series->Post();
    Answers answers({mrCancel});
    bool canceled = false;
    EXPECT_FALSE(handler.CheckChanged(canceled));
    EXPECT_TRUE(canceled);
}

// ---- Pressure classes ----

class PressureClasses : public ValveSeries {
protected:
    // Does not call the base SetUp, so there is no manufacturer here. The classes are added out of
    // order, with values 10, 20 and 16, so a ranking in row order would be noticed.
    void SetUp() override {
        AddRow(dm->FOVPNTable,
               {{"PressureClassID", 1}, {"PNName", "PN 10"}, {"StandardId", 1}, {"PNValue", 10.0}});
        AddRow(dm->FOVPNTable, {{"PressureClassID", 3},
                                {"PNName", "Class 150"},
                                {"StandardId", 2},
                                {"PNValue", 20.0}});
        AddRow(dm->FOVPNTable,
               {{"PressureClassID", 2}, {"PNName", "PN 16"}, {"StandardId", 1}, {"PNValue", 16.0}});
        dm->PressureClassField().SetPNTable(dm->FOVPNTable);
    }
    tPressureClassField& pc() { return dm->PressureClassField(); }
};

TEST_F(PressureClasses, TheRankingRunsFromTheHighestValueDown) {
    EXPECT_EQ(pc().PNRanking(), (QStringList{"Class 150", "PN 16", "PN 10"}));
    // Each entry holds the ids from the top of the ranking down to its own class, joined by #.
    // Classes of standard 2 carry a minus sign: PN 16 gives -3#2, which is Class 150 and PN 16
    // itself.
    EXPECT_EQ(pc().PNItems(), (QStringList{"-3", "-3#2", "-3#2#1"}));
    // The result is -1 when the first class ranks higher: 20 against 16 here. An id that is not in
    // the table, such as 99, also compares as -1.
    EXPECT_EQ(pc().PNCompare(3, 2), -1);
    EXPECT_EQ(pc().PNCompare(1, 2), 1);
    EXPECT_EQ(pc().PNCompare(2, 2), 0);
    EXPECT_EQ(pc().PNCompare("PN 10", 3), 1);
    EXPECT_EQ(pc().PNCompare(99, 3), -1);
}

TEST_F(PressureClasses, SelectingAClassFiltersThatClassOrAHigherOne) {
    pc().SetPN("pn 16");
    // Built from the entry -3#2: the negative id is looked for in ANSIclassID and the positive one
    // in PressureClassID. The name was found in spite of its lower case.
    EXPECT_EQ(pc().PNFilter(), "(ANSIclassID = 3) or (PressureClassID = 2)");
    Valve(1, 1, {{"PressureClassId", 1}});
    Valve(2, 1, {{"PressureClassId", 2}});
    Valve(3, 1, {{"ANSIclassID", 3}});
    dm->FOVBase->SetFilter(pc().PNFilter());
    dm->FOVBase->SetFiltered(true);
    QList<int> ids;
    for (dm->FOVBase->First(); !dm->FOVBase->Eof(); dm->FOVBase->Next())
        ids.append(dm->FOVBase->FieldByName("VALVEID")->AsInteger());
    EXPECT_EQ(ids, (QList<int>{2, 3}));
    // An unknown name leaves no filter at all, so nothing of the earlier selection remains.
    pc().SetPN("PN 99");
    EXPECT_TRUE(pc().PNFilter().isEmpty());
}

// The arguments are the class, the lower bound and the upper bound, and 0 leaves a bound open. PN
// 16 fits between 10 and 20, while Class 150 with value 20 is above an upper bound of PN 16.
TEST_F(PressureClasses, AClassFitsBetweenTwoBoundsByValue) {
    EXPECT_TRUE(pc().PNFitsIn(2, 1, 3));
    EXPECT_FALSE(pc().PNFitsIn(1, 2, 0));
    EXPECT_TRUE(pc().PNFitsIn(1, 0, 0));
    EXPECT_FALSE(pc().PNFitsIn(3, 0, 2));
    EXPECT_TRUE(pc().PNFitsIn("PN 16", 1, 3));
    EXPECT_FALSE(pc().PNFitsIn("PN 10", 2, 0));
    EXPECT_FALSE(pc().PNFitsIn("Class 150", 0, 2));
}

TEST_F(PressureClasses, TheEquivalentClassIsTheNextOfTheOtherStandardAboveTheThreshold) {
    AddRow(dm->FOVPNTable,
           {{"PressureClassID", 4}, {"PNName", "Class 300"}, {"StandardId", 2}, {"PNValue", 50.0}});
    AddRow(dm->FOVPNTable,
           {{"PressureClassID", 5}, {"PNName", "PN 40"}, {"StandardId", 1}, {"PNValue", 40.0}});
    // From 16 upwards the first class of standard 2 is Class 150 with value 20; PN 16 itself
    // belongs to standard 1.
    EXPECT_EQ(dm->GetClassOrDNEquivalent("PN 16", 16, 2), "Class 150");
    // The class already belongs to the wanted standard, so the name comes back exactly as passed
    // in, lower case included.
    EXPECT_EQ(dm->GetClassOrDNEquivalent("class 150", 20, 2), "class 150");
    EXPECT_EQ(dm->GetClassOrDNEquivalent("Class 150", 21, 1), "PN 16");
    // 51 lies above the highest value in the table, 50, so there is no match and the given name is
    // returned.
    EXPECT_EQ(dm->GetClassOrDNEquivalent("Class 300", 51, 1), "Class 300");
    EXPECT_EQ(dm->GetClassOrDNEquivalent("", 16, 2), "");
    // The lookup leaves the table sorted by value, and code that uses it afterwards finds it in
    // that order.
    EXPECT_EQ(dm->FOVPNTable->IndexFieldNames(), "PNValue");
}

// ---- Valve names ----

QString Name(Extended Kvs, Extended Cvs, Extended Seat, const QString& DN, const QString& ANSI,
             const QString& DN1, const QString& ANSI1, const QString& Body, const QString& ANSIBody,
             tPipeClass Standard, bool UseDN = true, bool UseKv = true,
             const QString& Second = QString()) {
    // Fixes the arguments these tests do not vary. None of the expected names contains the two
    // pressure classes passed here.
    return TDataModuleVDB::DoBuildValveName(Kvs, Cvs, Seat, DN, ANSI, DN1, ANSI1, Body, ANSIBody,
                                            Second, "PN 16", "Class 150", QString(), ctLinear,
                                            Standard, 3, UseDN, UseKv);
}

TEST(ValveNames, TheSizePartKeepsTheFirstPrefixAndTheLastInchMark) {
    const Extended na = MathUtil::NA();
    EXPECT_EQ(Name(63, na, 65, "DN 80", "", "", "", "", "", pcDIN),
              "Kvs: 63, DN 80, Linear, d: 65mm");
    // The parts are joined in the order inlet, body, nominal size. Only the first keeps its DN:
    // inlet DN 100, body DN 65 and size DN 80 give "DN 100x65x80".
    EXPECT_EQ(Name(63, na, 65, "DN 80", "", "DN 100", "", "", "", pcDIN),
              "Kvs: 63, DN 100x80, Linear, d: 65mm");
    EXPECT_EQ(Name(63, na, 65, "DN 80", "", "DN 100", "", "DN 65", "", pcDIN),
              "Kvs: 63, DN 100x65x80, Linear, d: 65mm");
    // In the inch form the mark is kept on the last size only. The seat is converted from
    // millimetres: 50.8 / 25.4 = 2.
    EXPECT_EQ(Name(63, na, 50.8L, "", "2 \"", "", "3 \"", "", "", pcANSI),
              "Kvs: 63, 3x2 \", Linear, d: 2\"");
    // A body size equal to the nominal size is not repeated, and a seat that is not available
    // leaves out the d part.
    EXPECT_EQ(Name(63, na, na, "DN 80", "3\"", "", "", "DN 80", "", pcDIN),
              "Kvs: 63, DN 80, Linear");
    // Without a flow value the name starts with the bare separator. With UseDN false and an
    // unknown standard, the inch size is the one shown.
    EXPECT_EQ(Name(na, na, na, "DN 80", "3\"", "", "", "", "", pcUnknown, false), ", 3\", Linear");
    // The double blank in the special text is reduced to one.
    EXPECT_EQ(Name(63, na, 65, "DN 80", "", "", "", "", "", pcDIN, true, true, "Sonder  A"),
              "Kvs: 63, DN 80, Sonder A, Linear, d: 65mm");
}

TEST(ValveNames, ACharacteristicOutsideTheTableHasNoName) {
    const Extended na = MathUtil::NA();
    // The value 40 has no name, so the text ends with the separator that would have come before
    // it.
    EXPECT_EQ(TDataModuleVDB::DoBuildValveName(63, na, na, "DN 80", "", "", "", "", "", "", "", "",
                                               "", teCharacteristicType(40), pcDIN, 1, true, true),
              "Kvs: 63, DN 80, ");
    EXPECT_EQ(TDataModuleVDB::DoBuildValveName(63, na, na, "DN 80", "", "", "", "", "", "", "", "",
                                               "Option", ctMVMODEQ, pcDIN, 1, true, true),
              "Kvs: 63, DN 80, Option, Messwerte (mod.gl)");
}

TEST(ValveNames, CvValuesShowFourSignificantDigitsFiveAboveTenThousand) {
    const Extended na = MathUtil::NA();
    // Cuts the name at the first separator and returns just the flow part.
    const auto flow = [&](Extended Kvs, Extended Cvs, bool UseKv) {
        return Name(Kvs, Cvs, na, "DN 80", "", "", "", "", "", pcDIN, true, UseKv)
            .section(QStringLiteral(", "), 0, 0);
    };
    EXPECT_EQ(flow(63, 50, true), "Kvs: 63");
    // Both values are present and UseKv picks one. With only one available, that one is shown
    // whatever UseKv says, as the next line and the 123.456 case show.
    EXPECT_EQ(flow(63, 50, false), "Cv: 57.8");      // 57.804961
    EXPECT_EQ(flow(na, 12.3456, true), "Cv: 14.27"); // 14.27277
    EXPECT_EQ(flow(na, 10000, true), "Cv: 11561");   // 11560.99
    EXPECT_EQ(flow(123.456, na, false), "Kvs: 123.5");
    EXPECT_EQ(flow(na, na, true), "");
}

TEST_F(ValveSeries, AValveNameReadsItsSeriesAndTheSizeTable) {
    AddRow(dm->FOVDNTable, {{"NominalDiameterId", 1}, {"DNName", "DN 80"}, {"ANSIDNName", "3\""}});
    AddRow(dm->FOVDNTable, {{"NominalDiameterId", 2}, {"DNName", "DN 100"}, {"ANSIDNName", "4\""}});
    AddRow(dm->FOVDNTable,
           {{"NominalDiameterId", 3}, {"DNName", "DN 65"}, {"ANSIDNName", "2.5\""}});
    // Valve 4 still shows a Cv, because its series asks for it. The setting matters for valve 5,
    // whose series does not exist and whose name comes out in Kv.
    dm->SetUseKv(true);
    Series(1, {{"KvOrCv", 1}, {"StandardId", 1}});
    Series(2, {{"KvOrCv", 2}, {"StandardId", 2}});
    const Values common = {
        {"KVS", 63.0}, {"Cvs", 50.0}, {"SEAT", 65.0}, {"CharTypeID", 2}, {"NominalDiameterId", 1}};
    Valve(1, 1, common);
    Values inlet = common;
    inlet.push_back({"DNInlet", 2});
    Valve(2, 1, inlet);
    // Added to the same list, so valve 3 has the inlet and the body size.
    inlet.push_back({"DNBody", 3});
    Valve(3, 1, inlet);
    Valve(4, 2, common);
    Valve(5, 9, common);
    const std::pair<int, const char*> cases[] = {{1, "Kvs: 63, DN 80, Linear, d: 65mm"},
                                                 {2, "Kvs: 63, DN 100x80, Linear, d: 65mm"},
                                                 {3, "Kvs: 63, DN 100x65x80, Linear, d: 65mm"},
                                                 {4, "Cv: 57.8, 3\", Linear, d: 2.6\""},
                                                 {5, "Kvs: 63, DN 80, Linear, d: 65mm"}};
    for (const auto& [id, expected] : cases) {
        SCOPED_TRACE(id);
        ASSERT_TRUE(dm->FOVBase->Locate("VALVEID", id));
        EXPECT_EQ(dm->BuildValveName(*dm->FOVBase, *dm->FOVSeries), expected);
    }
    // The valve table's Caption field carries the name.
    ASSERT_TRUE(dm->FOVBase->Locate("VALVEID", 3));
    EXPECT_EQ(dm->FOVBase->FieldByName("Caption")->AsString(),
              "Kvs: 63, DN 100x65x80, Linear, d: 65mm");
    // Building a name switches off a filter on the pressure-class table and does not restore it.
    dm->FOVPNTable->SetFiltered(true);
    dm->BuildValveName(*dm->FOVBase, *dm->FOVSeries);
    EXPECT_FALSE(dm->FOVPNTable->Filtered());
}

// ---- Curves ----

class ValveCurves : public ValveSeries {
protected:
    void Curve(int Id, const Values& Extra) {
        Values row = {{"CurveId", Id}, {"SeriesID", 1}};
        row.insert(row.end(), Extra.begin(), Extra.end());
        AddRow(dm->FOVCurve, row);
    }
    double At(int Id, double x, bool Limit01 = false) {
        return TDataModuleVDB::GetValueFromFOVCurve(dm->FOVCurve, Id, x, Limit01);
    }
};

TEST_F(ValveCurves, ACurveIsItsPolynomialInsideItsArgumentRange) {
    // With Ylog the polynomial gives the exponent, so k0 = 2 means 10² = 100. The limit to the
    // range 0 to 1 then cuts this to 1.
    Curve(1, {{"k0", 2.0}, {"Ylog", true}});
    Curve(2,
          {{"k0", 1.0}, {"k1", 2.0}, {"k9", 1.0}, {"tmin", 0.1}, {"tmax", 1.0}, {"PolyLevel", 1}});
    // 10 to the power 5000 overflows to infinity, and the limit must not turn that into 1.
    // Infinity is also the result for curve ids that do not exist.
    Curve(3, {{"k0", 5000.0}, {"Ylog", true}});
    EXPECT_DOUBLE_EQ(At(1, 0.5), 100);
    EXPECT_DOUBLE_EQ(At(1, 0.5, true), 1);
    // The argument 0 is raised to tmin 0.1, and 5 is lowered to tmax 1, giving 1 + 2 + 1 = 4. The
    // k9 term counts although PolyLevel is 1.
    const double at01 = 1 + 0.2 + 1e-9;
    EXPECT_DOUBLE_EQ(At(2, 0), at01);
    EXPECT_DOUBLE_EQ(At(2, 0.1), at01);
    EXPECT_DOUBLE_EQ(At(2, 0.5), 1 + 1 + std::pow(0.5, 9));
    EXPECT_DOUBLE_EQ(At(2, 5), 4);
    const double inf = std::numeric_limits<double>::infinity();
    EXPECT_EQ(At(9, 0.5), inf);
    EXPECT_EQ(At(0, 0.5), inf);
    EXPECT_EQ(At(3, 0.5, true), inf);
}

// Curve 2 is found although the active filter lets only curve 1 through. The record count of 1
// shows that the filter is really in force again, not just flagged.
TEST_F(ValveCurves, ACurveHiddenByTheFilterIsFoundAndTheFilterStays) {
    Curve(1, {{"k0", 0.5}});
    Curve(2, {{"k0", 0.25}});
    dm->FOVCurve->SetFilter("CurveId = 1");
    dm->FOVCurve->SetFiltered(true);
    EXPECT_DOUBLE_EQ(At(2, 0.5), 0.25);
    EXPECT_TRUE(dm->FOVCurve->Filtered());
    EXPECT_EQ(dm->FOVCurve->RecordCount(), 1);
}

TEST_F(ValveCurves, The75PercentValuesComeFromTheValveCurves) {
    // At 0.75 this gives 0.1 + 0.6 = 0.7 for Z75, and at full opening 0.9 for VFD100.
    Curve(1, {{"k0", 0.1}, {"k1", 0.8}, {"tmax", 1.0}});
    Curve(2, {{"k0", 1.23456}, {"tmax", 1.0}});
    Valve(1, 1,
          {{"ZYCurve", 1},
           {"FDCurve", 1},
           {"f1Curve", 2},
           {"KCCurve", 2},
           {"XTCurve", 9},
           {"XT75", 0.5}});
    ASSERT_TRUE(dm->FOVBase->Locate("VALVEID", 1));
    dm->FOVBase->Edit();
    TDataModuleVDB::Get75Values(dm->FOVBase, dm->FOVCurve);
    EXPECT_DOUBLE_EQ(Current("Z75").toDouble(), 0.7);
    EXPECT_DOUBLE_EQ(Current("VFD100").toDouble(), 0.9);
    // The same curve value 1.23456 is rounded to 1.23 for f1Value but limited to 1 for KC75.
    EXPECT_DOUBLE_EQ(Current("f1Value").toDouble(), 1.23);
    EXPECT_DOUBLE_EQ(Current("KC75").toDouble(), 1);
    // Curve 9 does not exist, so the value already in the record survives instead of being
    // overwritten with infinity.
    EXPECT_DOUBLE_EQ(Current("XT75").toDouble(), 0.5);
    EXPECT_TRUE(Current("FLSQUARE75").isNull());
    dm->FOVBase->Cancel();
}

// The arguments are the curves for z, FL² and Kc, which must lie in the order z, Kc, FL². A curve
// that is 0 or not found is left out of the comparison.
TEST_F(ValveCurves, XFzMustStayBelowKcAndFL2) {
    Curve(1, {{"k0", 0.5}, {"tmax", 1.0}});              // z
    Curve(2, {{"k0", 0.4}, {"tmax", 1.0}});              // FL² below z
    Curve(3, {{"k0", 0.6}, {"tmax", 1.0}});              // FL² above z
    Curve(4, {{"k0", 0.55}, {"tmax", 1.0}});             // Kc between
    Curve(5, {{"k0", 0.3}, {"k1", 0.5}, {"tmax", 1.0}}); // FL² crossing z at 0.4
    EXPECT_TRUE(dm->CheckFL2Xfz(1, 0, 0));
    EXPECT_FALSE(dm->CheckFL2Xfz(1, 2, 0));
    EXPECT_TRUE(dm->CheckFL2Xfz(1, 3, 0));
    EXPECT_TRUE(dm->CheckFL2Xfz(1, 3, 4));
    EXPECT_FALSE(dm->CheckFL2Xfz(4, 3, 1));
    // Without a z curve the other two are still compared: FL² at 0.4 lies below Kc at 0.55.
    EXPECT_FALSE(dm->CheckFL2Xfz(0, 2, 4));
    // FL² is 0.3 + 0.5x and passes 0.5 at x = 0.4, so it is too low only for small openings. That
    // is enough to fail the check.
    EXPECT_FALSE(dm->CheckFL2Xfz(1, 5, 0));
    EXPECT_TRUE(dm->CheckFL2Xfz(1, 9, 8));
    Valve(1, 1, {{"ZYCurve", 1}, {"FL2Curve", 2}});
    Valve(2, 1, {{"ZYCurve", 1}, {"FL2Curve", 3}, {"KCCurve", 4}});
    dm->FOVBase->SetFilter("VALVEID = 2");
    dm->FOVBase->SetFiltered(true);
    // The form with one argument takes the curves from the valve record. Valve 1 is hidden by the
    // filter but must be found, and the cursor has to be back on valve 2 afterwards.
    EXPECT_FALSE(dm->CheckFL2Xfz(1));
    EXPECT_TRUE(dm->FOVBase->Filtered());
    EXPECT_EQ(dm->FOVBase->FieldByName("VALVEID")->AsInteger(), 2);
    // With no valve to look up there is nothing to object to, so the result is true.
    EXPECT_TRUE(dm->CheckFL2Xfz(0));
    EXPECT_TRUE(dm->CheckFL2Xfz(77));
}

// ---- Nominal sizes ----

class NominalSizes : public ValveSeries {
protected:
    // The sizes are added out of order, so a search that took the first fitting row without
    // sorting would return a wrong one. DN 15 has zero values and no inch name.
    void SetUp() override {
        ValveSeries::SetUp();
        const struct {
            int Id;
            const char* DN;
            double Value;
            const char* ANSI;
            double ANSIValue;
        } rows[] = {{1, "DN 65", 65, "2.5\"", 2.5},
                    {2, "DN 40", 40, "1.5\"", 1.5},
                    {3, "DN 50", 50, "2\"", 2},
                    {4, "DN 15", 0, "", 0}};
        for (const auto& r : rows)
            AddRow(dm->FOVDNTable, {{"NominalDiameterId", r.Id},
                                    {"DNName", r.DN},
                                    {"DNValue", r.Value},
                                    {"ANSIDNName", r.ANSI},
                                    {"ANSIDNValue", r.ANSIValue}});
    }
};

TEST_F(NominalSizes, TheSuggestedSizeIsTheNextStandardSizeOrTheRoundedValue) {
    EXPECT_EQ(dm->SuggestDN(47, 0), 50);
    // No size in the table reaches 70, the largest being 65, so the value itself is used, rounded
    // to a whole number.
    EXPECT_EQ(dm->SuggestDN(70, 0), 70);
    EXPECT_EQ(dm->SuggestDNText(47, 0), "DN 50");
    EXPECT_EQ(dm->SuggestDNText(70.4L, 0), "DN 70");
    EXPECT_EQ(dm->SuggestDNText(1.7L, 1), "2\"");
    EXPECT_EQ(dm->SuggestDNText(2.26L, 1), "2.5\"");
    EXPECT_EQ(dm->FOVDNTable->IndexFieldNames(), "ANSIDNValue");
    // Hides the 2.5 inch row, so that 2.26 has no next size and is shown itself with two decimals.
    dm->FOVDNTable->SetFilter("ANSIDNValue < 2.3");
    dm->FOVDNTable->SetFiltered(true);
    EXPECT_EQ(dm->SuggestDNText(2.26L, 1), "2.26\"");
    EXPECT_EQ(dm->SuggestDNText(2.2649L, 1), "2.26\"");
}

TEST_F(NominalSizes, TheDiameterForAVelocityIsSuggestedFromTheFlow) {
    // 10 000 kg/h of water (1000 kg/m³) at 2 m/s: d = 42.05 mm.
    EXPECT_EQ(dm->DNforU(2, 10000, 1000, 0), 50);
    // A quarter of the velocity doubles the diameter to 84.1 mm, which is beyond the table and is
    // therefore rounded to 84.
    EXPECT_EQ(dm->DNforU(0.5, 10000, 1000, 0), 84);
    // A zero velocity, a negative flow and a density that is not available must give "not
    // available" and not a number.
    for (const auto& [u, qm, rho] : {std::tuple<Extended, Extended, Extended>{0, 10000, 1000},
                                     {2, -1, 1000},
                                     {2, 10000, MathUtil::NA()}})
        EXPECT_FALSE(MathUtil::IsAvail(dm->DNforU(u, qm, rho, 0)));
}

TEST_F(NominalSizes, TheSizeOfTheOtherStandardIsFoundByEitherName) {
    Extended value = 0;
    EXPECT_EQ(dm->GetANSIorDNEquivalent("DN 50", 2, value), "2\"");
    // The value is the DN size even when the inch name is the one returned.
    EXPECT_EQ(value, 50);
    EXPECT_EQ(dm->GetANSIorDNEquivalent("2.5\"", 1, value), "DN 65");
    EXPECT_EQ(value, 65);
    EXPECT_EQ(dm->GetANSIorDNEquivalent("DN 15", 1, value), "DN 15");
    EXPECT_FALSE(MathUtil::IsAvail(value));
    // Reset so that the next check proves this call writes "not available" itself. The lower-case
    // name is not found here and comes back unchanged.
    value = 0;
    EXPECT_EQ(dm->GetANSIorDNEquivalent("dn 50", 2, value), "dn 50");
    EXPECT_FALSE(MathUtil::IsAvail(value));
    // DN 40 is hidden by this filter but must still be found, with the filter active again
    // afterwards.
    dm->FOVDNTable->SetFilter("DNValue > 60");
    dm->FOVDNTable->SetFiltered(true);
    EXPECT_EQ(dm->GetANSIorDNEquivalent("DN 40", 2, value), "1.5\"");
    EXPECT_TRUE(dm->FOVDNTable->Filtered());
}

// ---- Valve types ----

TEST(ValveTypes, TrimTypeNamesFollowTheGroupOfTheValveType) {
    const std::pair<int, const char*> cases[] = {{14, "Lochkegel"},
                                                 {43, "Schallarmer Kegel"},
                                                 {17, ""},
                                                 {50, ""},
                                                 {84, "Lochkegel"},
                                                 {113, "Schallarmer Kegel"},
                                                 {72, "Schallarmer Kegel"},
                                                 {38, "Zentrisch verstaerkt"},
                                                 {39, ""},
                                                 {10, " "},
                                                 {-4, ""},
                                                 {23, "Schallarmer Kegel"}};
    // The last digit picks an entry, counted from 0, in the trim list of the type: 84 is entry 4
    // of type 8 and 72 is entry 2 of type 7. Numbers with no entry give an empty text.
    for (const auto& [n, name] : cases)
        EXPECT_EQ(TDataModuleVDB::GetValvetypeDetailName(n), QString::fromUtf8(name)) << n;
}

TEST(ValveTypes, TypeNamesAreFoundByTheirGermanName) {
    EXPECT_EQ(TDataModuleVDB::GetValvetypeName(4), "Kugelhahn");
    EXPECT_EQ(TDataModuleVDB::GetValvetypeName(11), "Kuekenhahn");
    EXPECT_EQ(TDataModuleVDB::GetValvetypeName(0), "");
    EXPECT_EQ(TDataModuleVDB::GetValvetypeName(12), "");
    EXPECT_EQ(TDataModuleVDB::FindValveTypeIdOf("Kugelhahn"), 4);
    EXPECT_EQ(TDataModuleVDB::FindValveTypeIdOf("Hubventil - Eckventil"), 9);
    // An unknown name gives -1, while the translation of an unknown name is an empty text.
    EXPECT_EQ(TDataModuleVDB::FindValveTypeIdOf("Schieber"), -1);
    EXPECT_EQ(TDataModuleVDB::TranslatedValveType("Stellklappe"), "Stellklappe");
    EXPECT_EQ(TDataModuleVDB::TranslatedValveType("Schieber"), "");
}

TEST_F(ValveSeries, TheTrimListOfATypeStartsWithTheBlank) {
    // Each call replaces the list of the call before. A type without trims, such as 5, gets one
    // empty entry and not an empty list.
    dm->SetVTDetailsList(8);
    EXPECT_EQ(dm->VTDetailsList(),
              (QStringList{" ", "Parabolkegel", "V-Port-Kegel", "Kaefiggarnitur", "Lochkegel",
                           "Sitzgefuehrter Konturkegel", "Mehrstufig, mehrkanalig"}));
    dm->SetVTDetailsList(7);
    EXPECT_EQ(dm->VTDetailsList(), (QStringList{" ", "Standardkegel", "Schallarmer Kegel"}));
    dm->SetVTDetailsList(5);
    EXPECT_EQ(dm->VTDetailsList(), QStringList{""});
}

} // namespace

} // namespace dmValveDBSeriesTest
