// The valve record kept with a calculation: its tag form alone and through
// the seat-material switch, its component-stream lists, copies, and the
// switch's links, reset and valve-type texts.
#include "modules/actuatedvalves/UDBActValveInterface.h"

#include "base/declarations/MathUtil.h"
#include "base/rtl/Exceptions.h"
#include "core/framework/uODCF.h"
#include "tests/core/framework/CalcTestModules.h"
#include "tests/modules/actuatedvalves/ActValveDatabaseFixture.h"
#include "tests/modules/actuatedvalves/RecordTestSupport.h"

// Kept apart from the names of the test sources compiled with it in one unit.
namespace UDBActValveInterfaceFileTest {

using namespace ActValveTest;
using MathUtil::IsNA;

namespace {

// Every published value set, two stem materials, flanges, three torque rows
// and correction settings that differ from the built-in ones.
void Fill(tActValveDescription& r) {
    FillProperties(r);
    r.StemList() = {{QStringLiteral("Steel"), 300}, {QStringLiteral("1.4021"), 250.5L}};
    SetLines(r.GetFlangeList(), {"F05", "F07"});
    for (int i = 0; i < 3; ++i)
        r.TorquesList().push_back(
            {5.0L * i, 100.0L + i, 60.0L + i, 80.0L + i, 90.0L + i, 50.0L + i, 120.5L + i});
    r.GetODCFSettings()->FluidItem(tomSlurries)->SetFactor(1.9L);
    r.GetODCFSettings()->TimeItem(totShort)->SetODCFUsedAsString(QStringLiteral("o00c00"));
}

void ExpectSameLists(const tActValveDescription& a, const tActValveDescription& b) {
    ASSERT_EQ(a.StemList().size(), b.StemList().size());
    for (size_t i = 0; i < a.StemList().size(); ++i) {
        EXPECT_EQ(a.StemList()[i].Material, b.StemList()[i].Material) << i;
        EXPECT_EQ(a.StemList()[i].MAST, b.StemList()[i].MAST) << i;
    }
    ASSERT_EQ(a.TorquesList().size(), b.TorquesList().size());
    for (size_t i = 0; i < a.TorquesList().size(); ++i) {
        const tActValveTorques &x = a.TorquesList()[i], &y = b.TorquesList()[i];
        EXPECT_EQ(x.dp, y.dp) << i;
        EXPECT_EQ(x.BTO, y.BTO) << i;
        EXPECT_EQ(x.RTO, y.RTO) << i;
        EXPECT_EQ(x.ETO, y.ETO) << i;
        EXPECT_EQ(x.BTC, y.BTC) << i;
        EXPECT_EQ(x.RTC, y.RTC) << i;
        EXPECT_EQ(x.ETC, y.ETC) << i;
    }
    EXPECT_EQ(Lines(a.GetFlangeList()), Lines(b.GetFlangeList()));
    EXPECT_EQ(a.GetODCFSettings()->FluidItem(tomSlurries)->Factor(),
              b.GetODCFSettings()->FluidItem(tomSlurries)->Factor());
    EXPECT_EQ(a.GetODCFSettings()->TimeItem(totShort)->ODCFUsedAsString(),
              b.GetODCFSettings()->TimeItem(totShort)->ODCFUsedAsString());
}

// A valve located in a database of one maker, series and valve.
class ActValveFile : public TDatabases {
protected:
    ActValveFile() {
        AddRow(Valves().FAVVManufacturer, {{"ManufacturerID", 1}, {"ManufacturerName", "M"}});
        AddRow(Valves().FAVVSeries, {{"SeriesID", 2}, {"SeriesName", "S"}, {"ManufacturerID", 1}});
        AddRow(Valves().FAVValve, {{"VID", 3}, {"VMID", 1}, {"VSID", 2}, {"FlangeID", 0}});
    }
};

} // namespace

TEST_F(ActValveFile, EveryAttributeAndBothListsTravelThroughTheFileButNotTheIds) {
    tActValveDescription d;
    d.LocateValve(1, 2, 3, "", "", "", "", "", "");
    ASSERT_EQ(d.ValveId(), 3);
    Fill(d);
    TFileRoundTrip trip([&](TFQFile& f, TQorBinaryTag* t) { d.SaveToTag(&f, t); });
    ASSERT_NE(trip.Tag, nullptr);
    tActValveDescription e;
    e.LoadFromTag(trip.Read.get(), trip.Tag);
    // The two flags describe a look-up and are not stored.
    ExpectSameProperties(d, e, {"ODCFFound", "StemMatFound"});
    EXPECT_FALSE(e.GetODCFFound());
    EXPECT_FALSE(e.GetStemMatFound());
    ExpectSameLists(d, e);
    EXPECT_EQ(e.ManufacturerId(), -1);
    EXPECT_EQ(e.SeriesId(), -1);
    EXPECT_EQ(e.ValveId(), -1);

    // The names and kinds of the file form.
    TFQFile& f = *trip.Read;
    EXPECT_EQ(f.AttributeAsInteger(trip.Tag, "StandardId", 0), d.GetStandardID());
    EXPECT_EQ(f.AttributeAsFloat(trip.Tag, "tmin", 0), d.GettMin());
    EXPECT_EQ(f.AttributeAsFloat(trip.Tag, "tmax", 0), d.GettMax());
    EXPECT_EQ(f.AttributeAsAnsiChar(trip.Tag, "KelvoFlag", 0), 'F');
    EXPECT_EQ(f.AttributeAsString(trip.Tag, "FlangeList", {}), "F05\r\nF07\r\n");
    TQorBinaryTag* torques = trip.Tag->FindFirstTag("TorquesList");
    ASSERT_NE(torques, nullptr);
    EXPECT_EQ(f.AttributeAsInteger(torques, "Count", 0), 3);
    EXPECT_EQ(f.AttributeAsFloat(torques->FindFirstTag("Value_2"), "ETC", 0), 122.5L);
    ASSERT_NE(trip.Tag->FindFirstTag("StemList"), nullptr);
    ASSERT_NE(trip.Tag->FindFirstTag("ODCFSettings"), nullptr);
    EXPECT_FALSE(f.AttributeExists(trip.Tag, "ValveId"));
    EXPECT_FALSE(f.AttributeExists(trip.Tag, "ODCFFound"));

    // Saving again into the same tag replaces the lists.
    d.TorquesList().resize(1);
    d.SaveToTag(&f, trip.Tag);
    e.LoadFromTag(&f, trip.Tag);
    EXPECT_EQ(e.TorquesList().size(), 1u);
}

TEST(ActValveFileForm, EntriesOfAListAreReadByTheirIndexAndMissingOnesPassedOver) {
    TFQFile f;
    TQorBinaryTag* tag = f.CalculationTag();
    TQorBinaryTag* list = f.AddTag(tag, "TorquesList", nullptr, true, true);
    f.AddLongIntAttr(list, "Count", 3);
    f.AddExtendedAttr(f.AddTag(list, "Value_2", nullptr, true, true), "dp", 20);
    f.AddExtendedAttr(f.AddTag(list, "Value_0", nullptr, true, true), "dp", 0);
    // Beyond the count.
    f.AddExtendedAttr(f.AddTag(list, "Value_3", nullptr, true, true), "dp", 30);
    tActValveDescription r;
    r.SetManufacturer("kept");
    r.TorquesList().push_back({});
    SetLines(r.GetFlangeList(), {"F05"});
    r.LoadFromTag(&f, tag);
    ASSERT_EQ(r.TorquesList().size(), 2u);
    EXPECT_EQ(r.TorquesList()[0].dp, 0);
    EXPECT_EQ(r.TorquesList()[1].dp, 20);
    EXPECT_TRUE(IsNA(r.TorquesList()[1].BTO));
    // Missing attributes keep their values, but a missing flange list empties it.
    EXPECT_EQ(r.GetManufacturer(), "kept");
    EXPECT_EQ(r.GetFlangeList()->Count(), 0);
}

TEST(ActValveFileForm, NoTagFailsToSaveAndChangesNothingOnLoadAndDamageClears) {
    tActValveDescription r;
    Fill(r);
    TFQFile f;
    try {
        r.SaveToTag(&f, nullptr);
        ADD_FAILURE() << "saved without a tag";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), "Tag not Assigned!");
    }
    r.LoadFromTag(&f, nullptr);
    EXPECT_EQ(r.TorquesList().size(), 3u);

    // A date that cannot be read: the whole record is dropped.
    TQorBinaryTag* tag = f.CalculationTag();
    r.SaveToTag(&f, tag);
    f.AddWideStrAttr(tag, "Modified", "not a date");
    r.LoadFromTag(&f, tag);
    EXPECT_TRUE(r.GetManufacturer().isEmpty());
    EXPECT_TRUE(r.TorquesList().empty());
    EXPECT_EQ(r.GetStandardID(), -1);
    EXPECT_EQ(r.GetTheta(), 5);
    EXPECT_EQ(r.GetKelvoFlag(), u'U');
}

// ---- component streams ----

TEST(ActValveStream, TheListsTravelThroughTheComponentStream) {
    tActValveDescription d;
    Fill(d);
    TMemoryStream stream;
    ComponentStream::WriteComponent(stream, &d, {tsCompact, true});
    EXPECT_TRUE(stream.Bytes().contains("ActValveTorquesList"));
    EXPECT_TRUE(stream.Bytes().contains("ActValveStemList"));
    stream.SetPosition(0);
    tActValveDescription e;
    ComponentStream::ReadComponent(stream, &e);
    ExpectSameProperties(d, e);
    ExpectSameLists(d, e);
}

TEST_F(TDatabases, ADamagedListEntryShowsItsBoxAndKeepsTheEntriesBefore) {
    tActValveDescription d;
    Fill(d);
    CatchBoxes();
    const QString tail =
        QStringLiteral("\r(Datei beschaedigt? Falsche Version? Falscher Dateityp?)");
    {
        TMemoryStream cut(CutInside(d, "ActValveTorquesList", IntoEntry(2, 7 * cFloatSize)));
        tActValveDescription e;
        EXPECT_THROW(ComponentStream::ReadComponent(cut, &e), EReadError);
        ASSERT_EQ(Boxes.size(), 1);
        EXPECT_EQ(Boxes[0], "Falsches Dateiformat beim Lesen der Ventildrehmomente." + tail);
        ASSERT_EQ(e.TorquesList().size(), 2u);
        EXPECT_EQ(e.TorquesList()[1].ETC, 121.5L);
    }
    Boxes.clear();
    {
        // "Steel" is a string of 1 + 1 + 5 bytes.
        TMemoryStream cut(CutInside(d, "ActValveStemList", IntoEntry(1, 7 + cFloatSize)));
        tActValveDescription e;
        EXPECT_THROW(ComponentStream::ReadComponent(cut, &e), EReadError);
        ASSERT_EQ(Boxes.size(), 1);
        EXPECT_EQ(Boxes[0], "Falsches Dateiformat beim Lesen der Spindelwerkstoffe." + tail);
        ASSERT_EQ(e.StemList().size(), 1u);
        EXPECT_EQ(e.StemList()[0].Material, "Steel");
    }
}

// ---- copies ----

TEST(ActValveCopy, ACopyHasListsOfItsOwnAndKeepsItsIds) {
    auto source = std::make_unique<tActValveDescription>();
    Fill(*source);
    source->SetODCFFound(true);
    source->SetStemMatFound(true);
    tActValveDescription copy;
    copy.Assign(source.get());
    ExpectSameProperties(*source, copy);
    ExpectSameLists(*source, copy);
    EXPECT_EQ(copy.ValveId(), -1);
    source->Clear(false);
    source.reset();
    EXPECT_EQ(copy.TorquesList().size(), 3u);
    EXPECT_EQ(copy.StemList()[1].Material, "1.4021");
    EXPECT_EQ(copy.GetODCFSettings()->FluidItem(tomSlurries)->Factor(), 1.9L);
    // Anything but a valve record is ignored.
    TODCFSettings other;
    copy.Assign(&other);
    EXPECT_EQ(copy.TorquesList().size(), 3u);
}

TEST(ActValveCopy, ClearKeepingTheSeriesDataResetsOnlyTheValve) {
    tActValveDescription r;
    Fill(r);
    r.Clear(true);
    EXPECT_FALSE(r.GetValveFound());
    EXPECT_TRUE(r.GetSeriesFound());
    EXPECT_FALSE(r.GetSeries().isEmpty());
    EXPECT_NE(r.GetStandardID(), -1);
    EXPECT_EQ(Lines(r.GetFlangeList()), (QStringList{"F05", "F07"}));
    EXPECT_EQ(r.GetODCFSettings()->FluidItem(tomSlurries)->Factor(), 1.9L);
    EXPECT_NE(r.GetTheta(), 5);
    EXPECT_TRUE(r.GetPNText().isEmpty());
    EXPECT_TRUE(IsNA(r.Getkvs()));
    EXPECT_TRUE(IsNA(r.GettMax()));
    EXPECT_TRUE(r.TorquesList().empty());
    EXPECT_TRUE(r.StemList().empty());
    EXPECT_EQ(r.GetKelvoFlag(), u'U');
    r.Clear(false);
    EXPECT_FALSE(r.GetSeriesFound());
    EXPECT_EQ(r.GetStandardID(), -1);
    EXPECT_EQ(r.GetFlangeList()->Count(), 0);
    EXPECT_EQ(r.GetTheta(), 5);
    EXPECT_TRUE(IsNA(r.GetThetaEnd()));
}

// ---- the switch ----

TEST(ActValveSwitch, ATargetReadsAndWritesItsSourcesRecord) {
    TActValveListSwitch source, target, dataTarget;
    target.SetSourceCalcItem(&source);
    EXPECT_EQ(target.GetActValveDescription(), source.GetActValveDescription());
    dataTarget.SetDataSourceCalcItem(&source);
    EXPECT_EQ(dataTarget.GetActValveDescription(), source.GetActValveDescription());
    source.GetActValveDescription()->SetValveFound(true);
    EXPECT_TRUE(target.FromDatabase());

    auto* given = new tActValveDescription;
    tActValveDescription* before = source.GetActValveDescription();
    target.SetActValveDescription(given);
    EXPECT_EQ(source.GetActValveDescription(), given);
    EXPECT_EQ(target.GetActValveDescription(), given);
    delete before;
}

TEST(ActValveSwitch, AssignDropsTheValveThenCopiesEntriesTextAndRecord) {
    auto source = std::make_unique<TActValveListSwitch>();
    source->AddValue("PTFE");
    source->AddValue("Metal");
    source->SetText("Metal");
    Fill(*source->GetActValveDescription());
    TActValveListSwitch copy;
    copy.Assign(source.get());
    EXPECT_EQ(copy.GetValueCount(), 2);
    EXPECT_EQ(copy.GetText(), "Metal");
    EXPECT_TRUE(copy.FromDatabase());
    EXPECT_EQ(copy.GetActValveDescription()->TorquesList().size(), 3u);
    source.reset();
    EXPECT_EQ(copy.GetActValveDescription()->StemList()[0].Material, "Steel");

    // Another item: the record only loses its valve.
    TDataMultiSwitch plain;
    copy.Assign(&plain);
    EXPECT_FALSE(copy.FromDatabase());
    EXPECT_EQ(copy.GetActValveDescription()->TorquesList().size(), 3u);
    // Not an item: nothing at all.
    copy.GetActValveDescription()->SetValveFound(true);
    tActValveDescription notAnItem;
    copy.Assign(&notAnItem);
    EXPECT_TRUE(copy.FromDatabase());
}

TEST(ActValveSwitch, StornoEmptiesTheTextAndKeepsTheSeriesData) {
    TActValveListSwitch s;
    s.SetText("PTFE");
    Fill(*s.GetActValveDescription());
    s.Storno();
    EXPECT_TRUE(s.GetText().isEmpty());
    EXPECT_FALSE(s.FromDatabase());
    EXPECT_FALSE(s.GetActValveDescription()->GetSeries().isEmpty());
    EXPECT_TRUE(s.GetActValveDescription()->TorquesList().empty());
}

TEST(ActValveSwitch, UnlistedTextsNameTheirValveType) {
    TActValveListSwitch s;
    s.AddValue("PTFE");
    const struct {
        const char* Text;
        int32_t Index;
    } cases[] = {{"PTFE", 0},
                 // The Polish name of rotary plug and ball valves: the last type.
                 {"Zawór kulowy", 3},
                 {"Butterfly valve", 2},
                 {"Membranventil", 9},
                 {"Wasserhahn", -1},
                 {"", -1}};
    for (const auto& c : cases)
        EXPECT_EQ(s.IndexOfText(QString::fromUtf8(c.Text)), c.Index) << c.Text;
    EXPECT_EQ(TActValveListSwitch::GetSwitchOfText(""), -1);
}

TEST(ActValveSwitch, TheFileFormCarriesTheRecordAndAnnouncesAValveFoundBefore) {
    TActValveListSwitch s;
    s.SetText("PTFE");
    Fill(*s.GetActValveDescription());
    TFQFile f;
    EXPECT_THROW(s.SaveToTag(&f, nullptr), Exception);
    TFileRoundTrip trip([&](TFQFile& File, TQorBinaryTag* Tag) { s.SaveToTag(&File, Tag); });
    ASSERT_NE(trip.Tag->FindFirstTag("ActValveDescription"), nullptr);

    // The announcement follows the flag as it stood before the load.
    int announced[2] = {};
    for (bool before : {false, true}) {
        TTestModule module;
        auto* t = new TActValveListSwitch(&module);
        t->GetActValveDescription()->SetValveFound(before);
        module.Forget();
        t->LoadFromTag(trip.Read.get(), trip.Tag);
        announced[before] = module.Count(ceFieldChange, t);
        EXPECT_EQ(t->GetText(), "PTFE");
        EXPECT_TRUE(t->FromDatabase());
        EXPECT_EQ(t->GetActValveDescription()->TorquesList().size(), 3u);
    }
    EXPECT_EQ(announced[1], announced[0] + 1);

    // Without the child tag the record stays as it is.
    delete trip.Tag->FindFirstTag("ActValveDescription");
    TActValveListSwitch u;
    u.GetActValveDescription()->SetSeries("kept");
    u.LoadFromTag(trip.Read.get(), trip.Tag);
    EXPECT_EQ(u.GetActValveDescription()->GetSeries(), "kept");
}

} // namespace UDBActValveInterfaceFileTest
