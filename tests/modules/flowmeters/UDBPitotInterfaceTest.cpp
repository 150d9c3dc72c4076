// The pitot-tube record a document keeps: zeta over the pipe diameter, its
// tag form in calculation files, the older component-stream list, the zeta
// item that linked items share, and the lookup in the flow-meter database.
#include "modules/flowmeters/UDBPitotInterface.h"

#include "base/declarations/MathUtil.h"
#include "base/forms/YRKComCtrls.h"
#include "base/rtl/ComponentStream.h"
#include "base/rtl/DB.h"
#include "base/rtl/DBClient.h"
#include "base/rtl/Exceptions.h"
#include "base/rtl/Streams.h"
#include "base/rtl/SyncObjs.h"
#include "core/database/UDBInterface.h"
#include "core/database/dmFMDB.h"
#include "core/document/QorBinaryAttributes.h"
#include "core/document/QorBinaryStreamData.h"
#include "core/document/UFQFile.h"
#include "tests/core/document/StoredTagTestSupport.h"
#include "tests/modules/flowmeters/FlowMeterTableRows.h"

#include <gtest/gtest.h>

#include <QVariant>

#include <thread>

// Kept apart from the names of the test sources compiled with it in one unit.
namespace UDBPitotInterfaceTest {

using MathUtil::IsAvail;
using MathUtil::IsNA;
using MathUtil::NA;

namespace {

// Replaces the points the record had; the new ones are added in the order given.
void Points(tPitotDescription& d, std::initializer_list<std::pair<Extended, Extended>> List) {
    d.ClearAndFree();
    for (const auto& [di, zeta] : List)
        d.AddZeta(di, zeta);
}

// Collects the texts of message dialogs and answers them with mrOk, so no test waits for a user.
// The hook holds a pointer to this object, hence the destructor must remove it. It sets the hook
// to null and not to an earlier one, so two of these must not be nested.
struct TBoxes {
    TBoxes() {
        YRKComCtrls::SetMessageDlgHook([this](YRKComCtrls::TMessageDlgContent& c) {
            Texts << c.Text;
            return mrOk;
        });
    }
    ~TBoxes() { YRKComCtrls::SetMessageDlgHook(nullptr); }
    QStringList Texts;
};

} // namespace

TEST(PitotRecord, ZetaOverThePipeDiameter) {
    tPitotDescription d;
    // Without points there is no value, not a zero.
    EXPECT_TRUE(IsNA(d.ZetaValue(100)));
    // A single point holds for every diameter.
    Points(d, {{100, 0.8L}});
    for (const Extended di : {1.0L, 100.0L, 1000.0L})
        EXPECT_EQ(d.ZetaValue(di), 0.8L) << double(di);
    // Between two points the value is interpolated linearly: at 150 it is 0.8 - 0.2 * 50 / 100 =
    // 0.7. The two outer sides differ. Below the first point its value is held, so 50 gives 0.8.
    // Above the last one the final segment is continued: from 200 to 400 zeta falls by 0.1, so 600
    // gives 0.5 - 0.1 = 0.4.
    Points(d, {{100, 0.8L}, {200, 0.6L}, {400, 0.5L}});
    struct TCase {
        Extended Di, Zeta;
    };
    for (const TCase& c : {TCase{50, 0.8L}, TCase{100, 0.8L}, TCase{150, 0.7L}, TCase{200, 0.6L},
                           TCase{300, 0.55L}, TCase{400, 0.5L}, TCase{600, 0.4L}})
        EXPECT_NEAR(double(d.ZetaValue(c.Di)), double(c.Zeta), 1E-15) << double(c.Di);
    EXPECT_TRUE(IsNA(d.ZetaValue(NA())));
    // Two points of one diameter give no slope.
    Points(d, {{100, 0.8L}, {100, 0.6L}});
    // 150 lies above both points and needs the slope, whose diameter difference is zero, so the
    // result is undefined. 90 lies below the first point and takes its value without a slope.
    EXPECT_TRUE(IsNA(d.ZetaValue(150)));
    EXPECT_EQ(d.ZetaValue(90), 0.8L);
}

TEST(PitotRecord, TheFileKeepsTheAttributesInOrderAndTheList) {
    // pMin is deliberately absent from the values set here, so the round trip below also covers an
    // attribute nobody assigned.
    tPitotDescription d;
    d.SetpMax(40);
    d.SetDiOS(104);
    d.SetOffSupport(1);
    d.SetEpsilonCalculationAn(2);
    d.SetInfo(QStringLiteral("Sonde ä"));
    d.SetManufacturer(QStringLiteral("Sondenbau"));
    d.SetSeries(QStringLiteral("SB-1"));
    d.SetFMFound(true);
    d.SetSeriesID(7);
    d.SetManufacturerID(3);
    d.SetDpMaxMatDependent(true);
    Points(d, {{100, 0.8L}, {200, 0.6L}, {400, 0.5L}});
    TStoredRecord<tPitotDescription> stored(d, QStringLiteral("ZetaDescription"));
    ASSERT_NE(stored.Tag, nullptr);
    const QStringList names = [&] {
        QStringList n;
        for (const QString& a : AttributesOf(stored.Tag))
            n << a.section(u':', 0, 0);
        return n;
    }();
    // The comparison includes the order, so moving an attribute in the stored form fails here just
    // as renaming one does.
    EXPECT_EQ(names,
              (QStringList{"pMax", "pMin", "DiMax", "DiOS", "DiMin", "BsAn", "UnCAn", "Liquid",
                           "Gas", "Vapour", "OffSupport", "EpsilonCalculationAn", "ProbeSizeAn",
                           "MinReynoldsNoAn", "A0dpMax", "A1dpMax", "A2dpMax", "A3dpMax",
                           "DpMaxMatDependent", "Info", "InfoE", "Manufacturer", "Series",
                           "FMFound", "SeriesID", "ManufacturerID"}));
    // The points are child tags numbered from zero, Value_0 to Value_2, beside a Count attribute
    // of 3.
    TQorBinaryTag* list = stored.Tag->FindFirstTag(QStringLiteral("ZetaList"));
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(stored.Read.AttributeAsInteger(list, QStringLiteral("Count"), 0), 3);
    ASSERT_EQ(list->TagCount(), 3);
    EXPECT_EQ(list->Tags(2)->TagName(), QStringLiteral("Value_2"));

    tPitotDescription e;
    e.LoadFromTag(&stored.Read, stored.Tag);
    for (const char* p : {"pMax", "DiOS", "OffSupport", "EpsilonCalculationAn", "Info",
                          "Manufacturer", "Series", "FMFound", "SeriesID", "ManufacturerID",
                          "DpMaxMatDependent", "pMin"})
        EXPECT_EQ(e.property(p).toString(), d.property(p).toString()) << p;
    ASSERT_EQ(e.ZetaList().size(), 3u);
    EXPECT_EQ(e.ZetaValue(150), d.ZetaValue(150));

    // A missing entry is passed over, a missing diameter reads as undefined.
    delete list->FindFirstTag(QStringLiteral("Value_1"));
    // Value_2 loses its diameter but keeps its zeta.
    delete stored.Read.AttributeByName(list->FindFirstTag(QStringLiteral("Value_2")),
                                       QStringLiteral("Di"));
    tPitotDescription g;
    g.LoadFromTag(&stored.Read, stored.Tag);
    // The gap at Value_1 does not end the reading: Value_2 is still found and moves up to index 1.
    // It is kept although its diameter is undefined.
    ASSERT_EQ(g.ZetaList().size(), 2u);
    EXPECT_EQ(g.ZetaList()[0]->GetDi(), 100);
    EXPECT_TRUE(IsNA(g.ZetaList()[1]->GetDi()));
    EXPECT_EQ(g.ZetaList()[1]->GetZeta(), 0.5L);
}

TEST(PitotRecord, OlderStreamListAndATruncatedEntry) {
    tPitotDescription d;
    d.SetSeries(QStringLiteral("SB-1"));
    Points(d, {{100, 0.8L}, {200, 0.6L}});
    TMemoryStream stream;
    ComponentStream::WriteComponent(stream, &d, {tsCompact, true});
    {
        // Writing left the position at the end of the stream; reading has to start at the
        // beginning.
        stream.SetPosition(0);
        tPitotDescription e;
        TBoxes boxes;
        ComponentStream::ReadComponent(stream, &e);
        EXPECT_TRUE(boxes.Texts.isEmpty());
        ASSERT_EQ(e.ZetaList().size(), 2u);
        EXPECT_EQ(e.ZetaList()[1]->GetZeta(), 0.6L);
        EXPECT_EQ(e.GetSeries(), QStringLiteral("SB-1"));
    }
    // The count promises three entries; two follow.
    QByteArray bytes = stream.Bytes();
    // The count is found through the property name in the raw bytes: eight characters of name, one
    // byte after them, then the count. The check for 2 makes sure this is the right byte before it
    // is changed, so another layout fails there and not in a confusing way later.
    const qsizetype at = bytes.indexOf("ZetaList");
    ASSERT_GT(at, 0);
    const qsizetype count = at + qsizetype(strlen("ZetaList")) + 1;
    ASSERT_EQ(bytes[count], 2);
    bytes[count] = 3;
    TMemoryStream damaged(bytes);
    tPitotDescription e;
    // Four old points are put in beforehand. Two entries remaining, the first with diameter 100,
    // prove that the list was replaced and not extended, even though the reading broke off.
    Points(e, {{1, 1}, {2, 2}, {3, 3}, {4, 4}});
    TBoxes boxes;
    ComponentStream::ReadComponent(damaged, &e);
    // The format error is shown in one message box and does not leave ReadComponent as an
    // exception. The entries read before the error are kept.
    ASSERT_EQ(boxes.Texts.size(), 1);
    EXPECT_TRUE(boxes.Texts[0].startsWith(
        QStringLiteral("Falsches Dateiformat beim Lesen der Widerstaende.")));
    EXPECT_TRUE(boxes.Texts[0].endsWith(UDBInterface::rsFormatError.Text()));
    ASSERT_EQ(e.ZetaList().size(), 2u);
    EXPECT_EQ(e.ZetaList()[0]->GetDi(), 100);
}

TEST(PitotZetaParameter, LinkedItemsSeeOneRecordAndItTravelsWithTheItem) {
    tPitotZetaModifyParameter source, target, dataTarget;
    target.SetSourceCalcItem(&source);
    dataTarget.SetDataSourceCalcItem(&source);
    // The pointers are compared: a linked item hands out the record of its source and not a copy,
    // through either kind of link. That is why a point added to the source later shows up in both
    // targets.
    EXPECT_EQ(target.GetZetaDescription(), source.GetZetaDescription());
    EXPECT_EQ(dataTarget.GetZetaDescription(), source.GetZetaDescription());
    EXPECT_FALSE(target.HasZetaList());
    source.GetZetaDescription()->AddZeta(100, 0.8L);
    EXPECT_TRUE(target.HasZetaList());
    EXPECT_TRUE(dataTarget.HasZetaList());
    // Once the link is gone the item uses its own record again, which never received a point.
    target.SetSourceCalcItem(nullptr);
    dataTarget.SetDataSourceCalcItem(nullptr);
    EXPECT_FALSE(target.HasZetaList());

    source.GetZetaDescription()->SetSeries(QStringLiteral("SB-1"));
    // The item stores its record as a nested ZetaDescription tag, so series and points come back
    // together with the item.
    TStoredRecord<tPitotZetaModifyParameter> stored(source, QStringLiteral("ZetaAn"));
    ASSERT_NE(stored.Tag, nullptr);
    ASSERT_NE(stored.Tag->FindFirstTag(QStringLiteral("ZetaDescription")), nullptr);
    tPitotZetaModifyParameter back;
    back.LoadFromTag(&stored.Read, stored.Tag);
    EXPECT_EQ(back.GetZetaDescription()->GetSeries(), QStringLiteral("SB-1"));
    EXPECT_TRUE(back.HasZetaList());

    // Cancelling the item also empties its list of points.
    back.Storno();
    EXPECT_FALSE(back.HasZetaList());
}

namespace {

// Each test starts with one manufacturer and two series. A series finds its points through
// CurveId: 7 has two, 8 has one. The data module is shared by the tests, so its tables are emptied
// before and after each of them.
class PitotLookup : public ::testing::Test {
protected:
    void SetUp() override {
        db = dmFMDB::DataModuleFMDB();
        db->ClearValveDatabase();
        Add(db->FMManufacturer, {{"ManufacturerID", 3}, {"ManufacturerName", "Sondenbau"}});
        // No lower pressure is entered, and the opposite support is given only by its diameter of
        // 104, without the OppSupport flag.
        Add(db->FMSeries, {{"SeriesId", 7},
                           {"CurveId", 7},
                           {"StandardId", 1},
                           {"ManufacturerId", 3},
                           {"SeriesName", "SB-7"},
                           {"Info", "Sonde"},
                           {"InfoE", "Probe"},
                           {"Pmax", 40},
                           {"Dimin", 50},
                           {"Dimax", 2000},
                           {"Bs", 0.5},
                           {"DNOppSupp", 104},
                           {"Gas", true},
                           {"UsedCalculation", 2}});
        Add(db->FMSeries, {{"SeriesId", 8}, {"CurveId", 8}, {"StandardId", 1},
                           {"ManufacturerId", 3}, {"SeriesName", "SB-8"},
                           {"OppSupport", true}, {"UsedCalculation", 4}});
        Add(db->FMPoints, {{"CurveId", 7}, {"MeasurePointId", 1}, {"x", 100}, {"y", 0.8}});
        Add(db->FMPoints, {{"CurveId", 7}, {"MeasurePointId", 2}, {"x", 200}, {"y", 0.6}});
        Add(db->FMPoints, {{"CurveId", 8}, {"MeasurePointId", 1}, {"x", 100}, {"y", 0.9}});
    }
    void TearDown() override {
        // The filters belong to the shared tables; one left on would hide rows from a later test.
        db->FMSeries->SetFiltered(false);
        db->FMPoints->SetFiltered(false);
        db->ClearValveDatabase();
    }
    TDataModuleFMDB* db = nullptr;
};

} // namespace

TEST_F(PitotLookup, FillsTheRecordFromTheSeriesAndItsPoints) {
    tPitotDescription d;
    d.LocateFM(3, 7, QStringLiteral("Sondenbau"), QStringLiteral("SB-7"), false);
    ASSERT_TRUE(d.GetFMFound());
    EXPECT_EQ(d.GetSeriesID(), 7);
    EXPECT_EQ(d.GetManufacturerID(), 3);
    EXPECT_EQ(d.GetpMax(), 40);
    // A value the series leaves out becomes undefined, not zero.
    EXPECT_TRUE(IsNA(d.GetpMin()));
    EXPECT_EQ(d.GetDiOS(), 104);
    EXPECT_TRUE(d.GetGas());
    EXPECT_FALSE(d.GetLiquid());
    // The diameter of 104 alone leads to 2, while the plain OppSupport flag of series 8 leads to 1
    // below.
    EXPECT_EQ(d.GetOffSupport(), 2);
    // The calculation number 2 of the table becomes 1 in the record.
    EXPECT_EQ(d.GetEpsilonCalculationAn(), 1);
    EXPECT_EQ(d.GetInfoE(), QStringLiteral("Probe"));
    ASSERT_EQ(d.ZetaList().size(), 2u);
    // The tolerance is wider than in the test of the curve itself because these points were
    // entered as double and not as Extended.
    EXPECT_NEAR(double(d.ZetaValue(150)), 0.7, 1E-12);

    d.LocateFM(3, 8, QStringLiteral("Sondenbau"), QStringLiteral("SB-8"), false);
    EXPECT_EQ(d.GetOffSupport(), 1);
    // Neither 1, 2 nor 3: the probe coefficient.
    EXPECT_EQ(d.GetEpsilonCalculationAn(), 0);
    // The second lookup replaces the two points of series 7; appending would give three.
    ASSERT_EQ(d.ZetaList().size(), 1u);

    // Nothing found: only the keys and the outcome change.
    d.LocateFM(3, 99, QStringLiteral("Sondenbau"), QStringLiteral("SB-99"), false);
    EXPECT_FALSE(d.GetFMFound());
    // The manufacturer exists, so its key stays and only the series key becomes -1. The single
    // point of series 8 is still in the list.
    EXPECT_EQ(d.GetSeriesID(), -1);
    EXPECT_EQ(d.GetManufacturerID(), 3);
    EXPECT_EQ(d.ZetaList().size(), 1u);
    // Series 7 exists, but not for manufacturer 9, so both keys become -1. The name asked for is
    // kept all the same.
    d.LocateFM(9, 7, QStringLiteral("Anders"), QStringLiteral("SB-7"), false);
    EXPECT_FALSE(d.GetFMFound());
    EXPECT_EQ(d.GetManufacturerID(), -1);
    EXPECT_EQ(d.GetSeriesID(), -1);
    EXPECT_EQ(d.GetManufacturer(), QStringLiteral("Anders"));
}

TEST_F(PitotLookup, AFailingLookupClearsTheOutcomeAndReleasesTheLock) {
    tPitotDescription d;
    // A successful lookup comes first, so that the flag is true and the failing one really has to
    // clear it.
    d.LocateFM(3, 7, QStringLiteral("Sondenbau"), QStringLiteral("SB-7"), false);
    ASSERT_TRUE(d.GetFMFound());
    // With the table of points closed, the lookup throws after the data it needs before that is
    // still available.
    db->FMPoints->Close();
    EXPECT_THROW(d.LocateFM(3, 7, QStringLiteral("Sondenbau"), QStringLiteral("SB-7"), false),
                 Exception);
    EXPECT_FALSE(d.GetFMFound());
    // The lock is requested from a second thread, because the same thread might be granted a lock
    // it already holds. If the failed lookup still held it, the test would hang in join instead of
    // reporting a failure.
    std::thread([] { TSyncWriteLocker lock(dmFMDB::ThreadSyncFMDB()); }).join();
    // The table is shared, so it has to be open again for the clean-up and the tests that follow.
    db->FMPoints->Open();
}

} // namespace UDBPitotInterfaceTest
