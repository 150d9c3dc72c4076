// The pneumatic actuator record: its look-up in the actuator database, its
// file form and component stream, copies, and the model switch.
#include "modules/actuatedvalves/UDBActValveActuatorInterface.h"

#include "base/declarations/MathUtil.h"
#include "base/rtl/Exceptions.h"
#include "base/rtl/SyncObjs.h"
#include "tests/core/framework/CalcTestModules.h"
#include "tests/modules/actuatedvalves/ActValveDatabaseFixture.h"
#include "tests/modules/actuatedvalves/RecordTestSupport.h"

#include <thread>

// Kept apart from the names of the test sources compiled with it in one unit.
namespace UDBActValveActuatorInterfaceTest {

using namespace ActValveTest;
using MathUtil::IsNA;

namespace {

void Fill(tActuatorDescription& r) {
    FillProperties(r);
    SetLines(r.GetFlangeList(), {"F07", "F10"});
    for (int i = 0; i < 3; ++i)
        r.TorquesList().push_back(
            {4.0L + i, 100.0L + i, 60.0L + i, 80.0L + i, 90.0L + i, 50.0L + i, 120.5L + i});
}

void ExpectSameRows(const tActuatorDescription& a, const tActuatorDescription& b) {
    ASSERT_EQ(a.TorquesList().size(), b.TorquesList().size());
    for (size_t i = 0; i < a.TorquesList().size(); ++i) {
        const tAVActuatorTorques &x = a.TorquesList()[i], &y = b.TorquesList()[i];
        for (auto [u, v] : {std::pair{x.p, y.p},
                            {x.ATS, y.ATS},
                            {x.ATR, y.ATR},
                            {x.ATE, y.ATE},
                            {x.ATS2, y.ATS2},
                            {x.ATR2, y.ATR2},
                            {x.ATE2, y.ATE2}})
            EXPECT_EQ(u, v) << i;
    }
    EXPECT_EQ(Lines(a.GetFlangeList()), Lines(b.GetFlangeList()));
}

// One maker, series 20 (a Scotch yoke, style 1) with model 200 (style 2,
// three cross rows of which one names a missing flange) and model 201.
class ActuatorLocate : public TDatabases {
protected:
    ActuatorLocate() {
        TDataModuleAVActuator& db = Actuators();
        AddRow(db.FAVActManufacturer, {{"ManufacturerID", 1}, {"ManufacturerName", "Drives"}});
        AddRow(db.FAVActSeries, {{"SID", 20},
                                 {"MID", 1},
                                 {"SeriesName", "SY"},
                                 {"Description", "Scotch yoke"},
                                 {"Link", "https://drives.example"},
                                 {"SerATypeID", 1},
                                 {"SerActing", 1},
                                 {"SerATDetails", 1},
                                 {"SerFailDirection", 1},
                                 {"SerDrive", 1}});
        AddRow(db.FAVActuator,
               {{"AID", 200},         {"SID", 20},           {"MID", 1},        {"Model", "SY-100"},
                {"Springs", "S6"},    {"ATypeID", 2},        {"Acting", 3},     {"ATDetails", 4},
                {"FailDirection", 2}, {"Drive", 2},          {"STS", 120.0},    {"STE", 80.0},
                {"mATS", 30.0},       {"p0ATS", 0.5},        {"Apmin", 3.0},    {"Apmax", 8.0},
                {"MAWP", 10.0},       {"MinTemp", -20.0},    {"MaxTemp", 80.0}, {"p0ATE2", 0.25},
                {"Created", 45000.0}, {"Modified", 45001.0}, {"Flag", ""},      {"FlangeID", -1}});
        AddRow(db.FAVActuator, {{"AID", 201},
                                {"SID", 20},
                                {"MID", 1},
                                {"Model", "SY-200"},
                                {"FlangeID", 2},
                                {"Flag", "F"}});
        for (auto [id, name] : {std::pair{1, "F05"}, {2, "F07"}, {3, "F10"}})
            AddRow(db.FAVVFlange, {{"VFID", id}, {"Name", name}});
        for (auto [id, flange] : {std::pair{1, 3}, {2, 8}, {3, 1}})
            AddRow(db.FAVAFlCross, {{"ID", id}, {"AID", 200}, {"VFID", flange}});
        for (auto [id, p] : {std::pair{1, 6.0}, {2, 2.0}, {3, 4.0}})
            AddRow(db.FAVActTorques, {{"ATID", id},
                                      {"AID", 200},
                                      {"SID", 20},
                                      {"AirPressure", p},
                                      {"ATS", 10 * p},
                                      {"ATR", 6 * p},
                                      {"ATE", 8 * p},
                                      {"ATS2", 9 * p},
                                      {"ATR2", 5 * p},
                                      {"ATE2", 7 * p}});
    }
    void Locate(tActuatorDescription& r, int Manufacturer, int Series, int Model) {
        r.LocateModel(Manufacturer, Series, Model, "given maker", "given series", "given model");
    }
};

} // namespace

TEST_F(ActuatorLocate, AModelRowReplacesTheSeriesValues) {
    tActuatorDescription r;
    Locate(r, 1, 20, 200);
    EXPECT_TRUE(r.GetManufacturerFound());
    EXPECT_TRUE(r.GetSeriesFound());
    EXPECT_TRUE(r.GetModelFound());
    EXPECT_EQ(r.ModelId(), 200);
    EXPECT_EQ(r.GetManufacturer(), "Drives");
    EXPECT_EQ(r.GetSeries(), "SY");
    EXPECT_EQ(r.GetModel(), "SY-100");
    EXPECT_EQ(r.GetSprings(), "S6");
    EXPECT_EQ(r.GetInfo(), "Scotch yoke");
    EXPECT_EQ(r.GetATypeID(), 2);
    EXPECT_EQ(r.GetActing(), 3);
    EXPECT_EQ(r.GetATDetails(), 4);
    EXPECT_EQ(r.GetFailDirection(), 2);
    EXPECT_EQ(r.GetDrive(), 2);
    EXPECT_EQ(r.GetSTS(), 120);
    EXPECT_TRUE(IsNA(r.GetSTR()));
    EXPECT_EQ(r.Getp0ATS(), 0.5L);
    EXPECT_EQ(r.GetMAWP(), 10);
    EXPECT_EQ(r.GetMinTemp(), -20);
    EXPECT_EQ(r.Getp0ATE2(), 0.25L);
    EXPECT_EQ(r.GetModified(), 45001.0);
    EXPECT_EQ(r.GetKelvoFlag(), u' ');
    // The cross rows in flange order, flange 8 passed over.
    EXPECT_EQ(Lines(r.GetFlangeList()), (QStringList{"F05", "F10"}));
    // The rows by rising supply pressure.
    ASSERT_EQ(r.TorquesList().size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        const Extended p = 2.0L * Extended(i + 1);
        EXPECT_EQ(r.TorquesList()[i].p, p);
        EXPECT_EQ(r.TorquesList()[i].ATS, 10 * p);
        EXPECT_EQ(r.TorquesList()[i].ATE2, 7 * p);
    }

    // One flange by its id; the rows of the other model stay.
    Locate(r, 1, 20, 201);
    EXPECT_EQ(Lines(r.GetFlangeList()), (QStringList{"F07"}));
    EXPECT_EQ(r.GetKelvoFlag(), u'F');
    EXPECT_TRUE(r.TorquesList().empty());
}

TEST_F(ActuatorLocate, WhatIsNotFoundKeepsTheModelValuesAndEmptiesTheFlanges) {
    tActuatorDescription r;
    Locate(r, 1, 20, 200);
    Locate(r, 1, 20, 999);
    EXPECT_TRUE(r.GetSeriesFound());
    EXPECT_FALSE(r.GetModelFound());
    EXPECT_EQ(r.ModelId(), -1);
    EXPECT_EQ(r.SeriesId(), 20);
    // The series values again, the model's values as they were.
    EXPECT_EQ(r.GetATypeID(), 1);
    EXPECT_EQ(r.GetDrive(), 1);
    EXPECT_EQ(r.GetLink(), "https://drives.example");
    EXPECT_EQ(r.GetModel(), "given model");
    EXPECT_EQ(r.GetSTS(), 120);
    EXPECT_EQ(r.TorquesList().size(), 3u);
    EXPECT_EQ(r.GetFlangeList()->Count(), 0);

    Locate(r, 5, 20, 200);
    EXPECT_FALSE(r.GetManufacturerFound());
    EXPECT_FALSE(r.GetSeriesFound());
    EXPECT_FALSE(r.GetModelFound());
    EXPECT_EQ(r.ManufacturerId(), -1);
    EXPECT_EQ(r.SeriesId(), -1);
    EXPECT_EQ(r.GetManufacturer(), "given maker");
    EXPECT_EQ(r.GetSeries(), "given series");
    EXPECT_EQ(r.GetSTS(), 120);
}

TEST_F(ActuatorLocate, ADatasetErrorClearsTheFlagsAndReleasesTheLock) {
    tActuatorDescription r;
    Actuators().FAVActTorques->Close();
    EXPECT_THROW(Locate(r, 1, 20, 200), EDatabaseError);
    Actuators().FAVActTorques->Open();
    EXPECT_FALSE(r.GetManufacturerFound());
    EXPECT_FALSE(r.GetSeriesFound());
    EXPECT_FALSE(r.GetModelFound());
    bool written = false;
    std::thread other([&] {
        TSyncWriteLocker lock(DMAVActuator::ThreadSyncAVActuator());
        written = true;
    });
    other.join();
    EXPECT_TRUE(written);
}

// ---- file form, streams and copies ----

TEST_F(ActuatorLocate, EveryAttributeAndTheRowsTravelThroughTheFileButNotTheIds) {
    tActuatorDescription d;
    Locate(d, 1, 20, 200);
    d.ClearTorquesList();
    Fill(d);
    TFileRoundTrip trip([&](TFQFile& f, TQorBinaryTag* t) { d.SaveToTag(&f, t); });
    tActuatorDescription e;
    e.LoadFromTag(trip.Read.get(), trip.Tag);
    ExpectSameProperties(d, e);
    ExpectSameRows(d, e);
    EXPECT_EQ(e.ModelId(), -1);
    EXPECT_EQ(e.ManufacturerId(), -1);
    TQorBinaryTag* rows = trip.Tag->FindFirstTag("ActuatorTorquesList");
    ASSERT_NE(rows, nullptr);
    EXPECT_EQ(trip.Read->AttributeAsFloat(rows->FindFirstTag("Value_1"), "p", 0), 5);

    // Unlike the valve record, no tag or a damaged one clears the record.
    e.LoadFromTag(trip.Read.get(), nullptr);
    EXPECT_TRUE(e.GetModel().isEmpty());
    EXPECT_EQ(e.GetATypeID(), -1);
    e.Assign(&d);
    trip.Read->AddWideStrAttr(trip.Tag, "Created", "not a date");
    e.LoadFromTag(trip.Read.get(), trip.Tag);
    EXPECT_TRUE(e.TorquesList().empty());
    EXPECT_TRUE(IsNA(e.GetSTS()));
    EXPECT_THROW(d.SaveToTag(trip.Read.get(), nullptr), Exception);
}

TEST_F(TDatabases, ActuatorRowsTravelThroughTheStreamAndADamagedRowShowsItsBox) {
    tActuatorDescription d;
    Fill(d);
    TMemoryStream stream;
    ComponentStream::WriteComponent(stream, &d, {tsCompact, true});
    EXPECT_TRUE(stream.Bytes().contains("tAVActuatorTorquesList"));
    stream.SetPosition(0);
    tActuatorDescription e;
    ComponentStream::ReadComponent(stream, &e);
    ExpectSameProperties(d, e);
    ExpectSameRows(d, e);

    CatchBoxes();
    TMemoryStream cut(CutInside(d, "tAVActuatorTorquesList", IntoEntry(1, 7 * cFloatSize)));
    tActuatorDescription f;
    EXPECT_THROW(ComponentStream::ReadComponent(cut, &f), EReadError);
    ASSERT_EQ(Boxes.size(), 1);
    EXPECT_EQ(Boxes[0], "Falsches Dateiformat beim Lesen der Antriebsdrehmomente.\r"
                        "(Datei beschaedigt? Falsche Version? Falscher Dateityp?)");
    ASSERT_EQ(f.TorquesList().size(), 1u);
    EXPECT_EQ(f.TorquesList()[0].p, 4);
}

TEST(ActuatorCopy, ACopyStaysValidAndClearAlwaysEmptiesTheFlanges) {
    auto source = std::make_unique<tActuatorDescription>();
    Fill(*source);
    tActuatorDescription copy;
    copy.Assign(source.get());
    ExpectSameProperties(*source, copy);
    ExpectSameRows(*source, copy);
    source.reset();
    EXPECT_EQ(copy.TorquesList()[2].ATE2, 122.5L);

    copy.Clear(true);
    EXPECT_TRUE(copy.GetSeriesFound());
    EXPECT_FALSE(copy.GetSeries().isEmpty());
    EXPECT_NE(copy.GetATypeID(), -1);
    EXPECT_FALSE(copy.GetModelFound());
    EXPECT_TRUE(copy.GetModel().isEmpty());
    EXPECT_TRUE(copy.GetSprings().isEmpty());
    EXPECT_TRUE(IsNA(copy.GetMAWP()));
    EXPECT_EQ(copy.GetFlangeList()->Count(), 0);
    EXPECT_TRUE(copy.TorquesList().empty());
}

// ---- the switch ----

TEST(ActuatorSwitch, LinksCopiesResetsAndValveTypeTexts) {
    TActValveActuatorListSwitch source, target;
    target.SetSourceCalcItem(&source);
    EXPECT_EQ(target.GetActuatorDescription(), source.GetActuatorDescription());

    auto original = std::make_unique<TActValveActuatorListSwitch>();
    original->AddValue("SY-100");
    original->SetText("SY-100");
    Fill(*original->GetActuatorDescription());
    TActValveActuatorListSwitch copy;
    copy.Assign(original.get());
    original.reset();
    EXPECT_TRUE(copy.FromDatabase());
    EXPECT_EQ(copy.GetText(), "SY-100");
    EXPECT_EQ(copy.GetActuatorDescription()->TorquesList().size(), 3u);

    EXPECT_EQ(copy.IndexOfText("SY-100"), 0);
    EXPECT_EQ(copy.IndexOfText(QString::fromUtf8("Zawór kulowy")), 3);
    EXPECT_EQ(copy.IndexOfText(""), -1);

    copy.Storno();
    EXPECT_TRUE(copy.GetText().isEmpty());
    EXPECT_FALSE(copy.FromDatabase());
    EXPECT_FALSE(copy.GetActuatorDescription()->GetSeries().isEmpty());
}

TEST(ActuatorSwitch, AFileWithoutTheRecordClearsItAndAnnouncesNothing) {
    TActValveActuatorListSwitch s;
    s.SetText("SY-100");
    Fill(*s.GetActuatorDescription());
    TFileRoundTrip trip([&](TFQFile& File, TQorBinaryTag* Tag) { s.SaveToTag(&File, Tag); });
    ASSERT_NE(trip.Tag->FindFirstTag("ActuatorDescription"), nullptr);

    // With the record: loaded and, holding a model, announced.
    int withRecord = 0, withoutRecord = 0;
    {
        TTestModule module;
        auto* t = new TActValveActuatorListSwitch(&module);
        module.Forget();
        t->LoadFromTag(trip.Read.get(), trip.Tag);
        withRecord = module.Count(ceFieldChange, t);
        EXPECT_TRUE(t->FromDatabase());
        ExpectSameRows(*s.GetActuatorDescription(), *t->GetActuatorDescription());
    }
    delete trip.Tag->FindFirstTag("ActuatorDescription");
    {
        TTestModule module;
        auto* t = new TActValveActuatorListSwitch(&module);
        Fill(*t->GetActuatorDescription());
        module.Forget();
        t->LoadFromTag(trip.Read.get(), trip.Tag);
        withoutRecord = module.Count(ceFieldChange, t);
        EXPECT_FALSE(t->FromDatabase());
        EXPECT_TRUE(t->GetActuatorDescription()->GetSeries().isEmpty());
        EXPECT_TRUE(t->GetActuatorDescription()->TorquesList().empty());
        EXPECT_EQ(t->GetText(), "SY-100");
    }
    EXPECT_EQ(withRecord, withoutRecord + 1);
    EXPECT_THROW(s.SaveToTag(trip.Read.get(), nullptr), Exception);
}

} // namespace UDBActValveActuatorInterfaceTest
