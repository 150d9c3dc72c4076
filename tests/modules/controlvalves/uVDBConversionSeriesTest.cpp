// The conversion of exchange series into the valve database: sizes and
// ratings found, rewritten or asked for once, the valve records with their
// flow coefficients and curves, the log, the progress window, and the merge
// of a series the database has already.
#include "modules/controlvalves/uVDBConversion.h"

#include "base/rtl/Exceptions.h"
#include "tests/modules/controlvalves/VDBConversionFixture.h"

#include <QDate>

namespace {

class VDBConversionSeries : public TVDBConversionTest {
protected:
    // Converts the exchange series "S1" of "Alpha".
    void Convert(const QString& Series = QStringLiteral("S1"), bool Merge = false) {
        tVDBConversion c(&Log);
        c.SetMergeModus(Merge);
        c.CreateSeries(QStringLiteral("Alpha"), Series, true);
        allValves = c.AllValvesOvertaken();
    }
    int NewSizeId() {
        auto row = RowOf(db->FOVBase, QStringLiteral("SeriesID>0"));
        return row ? Value(*row, "NominalDiameterId").toInt() : -1;
    }
    bool allValves = true;
};

} // namespace

TEST_F(VDBConversionSeries, AValveIsWrittenWithItsSizeRatingAndFlowCoefficients) {
    ExchangeSeries(1, QStringLiteral("S1"));
    ExchangeValve(1, QStringLiteral("DN 80"), 25,
                  {{"PN", "PN 40"}, {"Cvs", 11.5609922074612}, {"Seat", 40.1234567}});
    Convert();
    ASSERT_EQ(Count(db->FOVSeries), 1);
    ASSERT_EQ(Count(db->FOVManufacturer), 1);
    auto v = RowOf(db->FOVBase, QStringLiteral("VALVEID>0"));
    ASSERT_TRUE(v);
    EXPECT_EQ(Value(*v, "NominalDiameterId").toInt(), 2);
    EXPECT_EQ(Value(*v, "DNValue").toDouble(), 80);
    EXPECT_EQ(Value(*v, "PressureClassId").toInt(), 2);
    // A rating found in the table stands for one more than its value.
    EXPECT_EQ(Value(*v, "max_p").toDouble(), 41);
    EXPECT_EQ(Value(*v, "KVS").toDouble(), 25);
    EXPECT_NEAR(Value(*v, "Cvs").toDouble(), 10, 1E-12);
    EXPECT_EQ(Value(*v, "kv100m").toDouble(), 25);
    EXPECT_NEAR(Value(*v, "SEAT").toDouble(), 40.1235, 1E-12);
    EXPECT_EQ(Value(*v, "Flag").toString(), QStringLiteral("U"));
    EXPECT_EQ(Value(*v, "Modified").toDate(), QDate::currentDate());
    // The characteristic is a fitted curve of the series.
    const int characteristic = Value(*v, "Characteristic").toInt();
    EXPECT_GT(characteristic, 0);
    EXPECT_TRUE(RowOf(
        db->FOVCurve,
        QStringLiteral("CurveId=%1 and CurveTypeID=%2").arg(characteristic).arg(int(ctValve))));
    EXPECT_EQ(Log.value(0), QStringLiteral("-> Alpha, S1"));
    EXPECT_TRUE(Log.contains(QStringLiteral("1 von 1 Ventilen wurden uebernommen")));
}

TEST_F(VDBConversionSeries, TheProgressWindowShowsFromElevenValvesOn) {
    for (const int valves : {10, 11}) {
        SetUp();
        Progress.Shown = false;
        ExchangeSeries(1, QStringLiteral("S1"));
        for (int i = 0; i < valves; ++i)
            ExchangeValve(1, QStringLiteral("DN 50"), 1 + i);
        Convert();
        EXPECT_EQ(Progress.Shown, valves > 10) << valves;
        EXPECT_EQ(Count(db->FOVBase), valves);
    }
}

TEST_F(VDBConversionSeries, AMissingSizeIsAskedForOnceAcrossSeries) {
    int asked = 0;
    TFormNewDN::SetHook([&](TFormNewDN& Dialog) {
        ++asked;
        EXPECT_EQ(Dialog.DNText(), QStringLiteral("DN 65"));
        EXPECT_EQ(Dialog.DNValue(), 65);
        Row(db->FOVDNTable,
            {{"NominalDiameterId", 9}, {"StandardId", 3}, {"DNName", "DN65"}, {"DNValue", 65.5}});
        EXPECT_TRUE(Dialog.Choose(9));
        return int32_t(mrOk);
    });
    ExchangeSeries(1, QStringLiteral("S1"));
    ExchangeSeries(2, QStringLiteral("S2"));
    ExchangeValve(1, QStringLiteral("DN 65"), 1);
    ExchangeValve(1, QStringLiteral("DN 65"), 2);
    ExchangeValve(2, QStringLiteral("DN 65"), 3);
    tVDBConversion c(&Log);
    c.CreateSeries(QStringLiteral("Alpha"), QStringLiteral("S1"), true);
    c.CreateSeries(QStringLiteral("Alpha"), QStringLiteral("S2"), true);
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(Count(db->FOVBase, QStringLiteral("NominalDiameterId=9")), 3);
}

TEST_F(VDBConversionSeries, SizeTextsAreReadAsNamesInchesOrNumbers) {
    Row(db->FOVDNTable, {{"NominalDiameterId", 4},
                         {"StandardId", 2},
                         {"DNName", "DN 40"},
                         {"DNValue", 40},
                         {"ANSIDNName", "1 1/2\""},
                         {"ANSIDNValue", 38.1}});
    Row(db->FOVDNTable,
        {{"NominalDiameterId", 5}, {"StandardId", 1}, {"DNName", "DN125"}, {"DNValue", 125.001}});
    Row(db->FOVDNTable,
        {{"NominalDiameterId", 6}, {"StandardId", 1}, {"DNName", "DN150"}, {"DNValue", 150.01}});
    Row(db->FOVDNTable,
        {{"NominalDiameterId", 7}, {"StandardId", 1}, {"DNName", "DN2"}, {"DNValue", 2}});
    struct TCase {
        const char* Text;
        int Standard;
        int Id; // -1: not found, the dialog answers Cancel
    };
    for (const TCase& c : {TCase{"11/2\"", 1, 4}, TCase{"DN 125", 1, 5}, TCase{"DN 150", 1, -1},
                           TCase{"2", 2, 1}, TCase{"2", 1, 7}, TCase{"dn 80", 1, 2}}) {
        SetUp();
        for (const auto& [id, name, value] : {std::tuple{4, "DN 40", 40.0},
                                              {5, "DN125", 125.001},
                                              {6, "DN150", 150.01},
                                              {7, "DN2", 2.0}})
            Row(db->FOVDNTable, {{"NominalDiameterId", id},
                                 {"StandardId", 1},
                                 {"DNName", name},
                                 {"DNValue", value},
                                 {"ANSIDNName", id == 4 ? QVariant("1 1/2\"") : QVariant()},
                                 {"ANSIDNValue", id == 4 ? QVariant(38.1) : QVariant()}});
        Boxes.Answers = {mrNo};
        ExchangeSeries(1, QStringLiteral("S1"), {{"StandardID", c.Standard}});
        ExchangeValve(1, QString::fromUtf8(c.Text), 1);
        Convert();
        EXPECT_EQ(NewSizeId(), c.Id) << c.Text << " " << c.Standard;
        if (c.Id < 0) {
            // Refused once, the size is not asked for again at the valve.
            ASSERT_EQ(Boxes.Texts.size(), 1);
            EXPECT_TRUE(Boxes.Texts.value(0).contains(
                QStringLiteral("Nennweite DN 150 ist nicht in der Datenbank vorhanden")))
                << Boxes.Texts.value(0).toStdString();
            EXPECT_EQ(Count(db->FOVSeries), 1);
        }
    }
}

TEST_F(VDBConversionSeries, AClassNumberBecomesAClassTextWithItsProposedValue) {
    db->FOVPNTable->Locate(QStringLiteral("PressureClassID"), 3);
    db->FOVPNTable->Delete();
    QString text;
    Extended value = 0;
    int32_t standard = 0;
    TFormNewPN::SetHook([&](TFormNewPN& Dialog) {
        text = Dialog.PNText();
        value = Dialog.PNValue();
        standard = Dialog.PNStandardID();
        Row(db->FOVPNTable,
            {{"PressureClassID", 8}, {"PNName", "class 300"}, {"StandardId", 2}, {"PNValue", 51}});
        Dialog.Choose(8);
        return int32_t(mrOk);
    });
    ExchangeSeries(1, QStringLiteral("S1"), {{"StandardID", 2}});
    ExchangeValve(1, QStringLiteral("DN 50"), 1, {{"Class", "300"}});
    Convert();
    EXPECT_EQ(text, QStringLiteral("class 300"));
    EXPECT_EQ(value, 50);
    EXPECT_EQ(standard, 2);
    auto v = RowOf(db->FOVBase, QStringLiteral("VALVEID>0"));
    ASSERT_TRUE(v);
    EXPECT_EQ(Value(*v, "ANSIclassID").toInt(), 8);
    // The size check before the valves took the entry over; at the valve it
    // is a rating of the table, one above its value.
    EXPECT_EQ(Value(*v, "max_p").toDouble(), 52);
}

TEST_F(VDBConversionSeries, ASecondIdenticalValveIsIgnoredAndCounted) {
    ExchangeSeries(1, QStringLiteral("S1"));
    ExchangeValve(1, QStringLiteral("DN 50"), 10);
    ExchangeValve(1, QStringLiteral("DN 50"), 10);
    ExchangeValve(1, QStringLiteral("DN 80"), 16);
    Convert();
    EXPECT_EQ(Count(db->FOVBase), 2);
    EXPECT_FALSE(allValves);
    EXPECT_TRUE(Log.contains(QStringLiteral("2 von 3 Ventilen wurden uebernommen")));
    int ignored = 0;
    for (const QString& line : Log)
        if (line.startsWith(QStringLiteral("Aenderungen des Ventils mit ")) &&
            line.endsWith(QStringLiteral(" werden ignoriert.")))
            ++ignored;
    EXPECT_EQ(ignored, 1);
}

// Valves left out because their size is not in the database are valves not
// taken over: the caller's warning depends on it.
TEST_F(VDBConversionSeries, ValvesLeftOutForAMissingSizeAreNotAllTakenOver) {
    TFormNewDN::SetHook([](TFormNewDN&) { return int32_t(mrCancel); });
    Boxes.Answers = {mrNo, mrNo, mrNo};
    ExchangeSeries(1, QStringLiteral("S1"));
    for (int i = 0; i < 3; ++i)
        ExchangeValve(1, QStringLiteral("DN 65"), 10 + i);
    Convert();
    EXPECT_EQ(Count(db->FOVBase), 0);
    EXPECT_TRUE(Log.contains(QStringLiteral("0 von 3 Ventilen wurden uebernommen")));
    EXPECT_FALSE(allValves);
}

TEST_F(VDBConversionSeries, AnEqualNoiseCurveIsNotStoredAndItsScalarIsTheNinetyPercentValue) {
    ExchangeSeries(1, QStringLiteral("S1"));
    TValues more;
    for (int i = 0; i <= 10; ++i) {
        more.emplace_back(QStringLiteral("f1(%1%)").arg(i * 10), 0.4);
        more.emplace_back(QStringLiteral("XT(%1%)").arg(i * 10), 0.3 + 0.04 * i);
    }
    more.emplace_back(QStringLiteral("f1"), 0.9);
    ExchangeValve(1, QStringLiteral("DN 50"), 10, more);
    Convert();
    auto v = RowOf(db->FOVBase, QStringLiteral("VALVEID>0"));
    ASSERT_TRUE(v);
    EXPECT_TRUE(Value(*v, "f1Curve").isNull());
    EXPECT_DOUBLE_EQ(Value(*v, "f1Value").toDouble(), 0.4);
    // A rising xT is stored and its scalar read off at 75 %.
    const int xt = Value(*v, "XTCurve").toInt();
    ASSERT_GT(xt, 0);
    EXPECT_NEAR(Value(*v, "XT75").toDouble(), 0.6, 1E-9);
}

TEST_F(VDBConversionSeries, InvalidCodesAreLoggedAndKept) {
    ExchangeSeries(1, QStringLiteral("S1"));
    ExchangeValve(1, QStringLiteral("DN 50"), 10,
                  {{"VValveClass", 6}, {"VGlobeClass", 2}, {"Hardened", 9}});
    Convert();
    auto v = RowOf(db->FOVBase, QStringLiteral("VALVEID>0"));
    ASSERT_TRUE(v);
    EXPECT_EQ(Value(*v, "VValveClass").toInt(), 6);
    EXPECT_EQ(Value(*v, "Hardened").toInt(), 9);
    EXPECT_TRUE(Log.contains(
        QStringLiteral("Warnung: \"Ungueltige Ventilleistungsklasse\" bei Ventil Nr. 1.")));
    EXPECT_TRUE(Log.contains(
        QStringLiteral("Warnung: \"Ungueltige Schutzeinrichtung\" bei Ventil Nr. 1.")));
    EXPECT_FALSE(Log.join(u'\n').contains(QStringLiteral("Ungueltige Ventilausfuehrung")));
}

// ---- merge mode ----

namespace {

class VDBConversionMerge : public VDBConversionSeries {
protected:
    void SetUp() override {
        VDBConversionSeries::SetUp();
        Row(db->FOVManufacturer, {{"ManufacturerID", 1}, {"ManufacturerName", "Alpha"}});
        Row(db->FOVSeries, {{"SeriesID", 1},
                            {"StandardId", 1},
                            {"ValveTypeId", 1},
                            {"ManufacturerID", 1},
                            {"SeriesName", "S1"},
                            {"KvOrCv", 1}});
    }
    // A valve of series 1 with the standard linear characteristic.
    void OldValve(int Id, int DNId, double Kvs, const char* Flag, QDate Modified,
                  QVariant XtCurve = QVariant()) {
        Row(db->FOVBase, {{"VALVEID", Id},
                          {"SeriesID", 1},
                          {"NominalDiameterId", DNId},
                          {"KVS", Kvs},
                          {"CharTypeID", 2},
                          {"Characteristic", -2},
                          {"Flag", Flag},
                          {"Modified", Modified},
                          {"XTCurve", XtCurve}});
    }
    // The exchange valve of the same name: DN 50, Kvs 10, linear.
    void NewValve(const char* Flag, QDate Modified, TValues More = {}) {
        TValues v{{"CharacteristicId", 2}, {"Flag", Flag}, {"Modified", Modified}};
        for (auto& m : More)
            v.push_back(m);
        ExchangeValve(1, QStringLiteral("DN 50"), 10, v);
    }
    QString FlagOfDN50() {
        auto v = RowOf(db->FOVBase, QStringLiteral("NominalDiameterId=1"));
        return v ? Value(*v, "Flag").toString() + u'@' + Value(*v, "Modified").toDate().toString()
                 : QString();
    }
};

const QDate cOld(2020, 1, 1);
const QDate cNew(2024, 1, 1);

} // namespace

TEST_F(VDBConversionMerge, ASeriesWithOtherFlowCoefficientsIsNotConverted) {
    ExchangeSeries(1, QStringLiteral("S1"), {{"KVorCV", 2}});
    NewValve("U", cNew);
    Convert(QStringLiteral("S1"), true);
    EXPECT_EQ(Count(db->FOVSeries), 1);
    EXPECT_EQ(Count(db->FOVBase), 0);
    EXPECT_FALSE(allValves);
    EXPECT_TRUE(Log.contains(QStringLiteral(
        "Ein Abgleich der Baureihe Alpha, S1 kann nicht stattfinden, da die "
        "Durchflusskoeffizienten (Kv oder Cv) der Baureihen unterschiedlich sind.")));
}

TEST_F(VDBConversionMerge, ValvesOfTheSameNameKeepTheMakerOneOrTheLaterOne) {
    struct TCase {
        const char* OldFlag;
        QDate OldDate;
        const char* NewFlag;
        QDate NewDate;
        QString Kept;
    };
    for (const TCase& c : {TCase{"", cOld, "U", cNew, QStringLiteral("@") + cOld.toString()},
                           TCase{"U", cOld, "U", cNew, QStringLiteral("U@") + cNew.toString()},
                           TCase{"U", cNew, "U", cOld, QStringLiteral("U@") + cNew.toString()},
                           TCase{"U", cNew, "U", cNew, QStringLiteral("U@") + cNew.toString()},
                           TCase{"U", cNew, "", cOld, QStringLiteral("@") + cOld.toString()}}) {
        SetUp();
        OldValve(1, 1, 10, c.OldFlag, c.OldDate);
        OldValve(2, 2, 16, "", cOld);
        ExchangeSeries(1, QStringLiteral("S1"));
        NewValve(c.NewFlag, c.NewDate);
        Convert(QStringLiteral("S1"), true);
        EXPECT_EQ(FlagOfDN50(), c.Kept) << c.OldFlag << c.OldDate.year() << c.NewFlag;
        // One series with both sizes; the temporary series and its curves are gone.
        EXPECT_EQ(Count(db->FOVSeries), 1);
        EXPECT_EQ(Count(db->FOVBase, QStringLiteral("SeriesID=1")), 2);
        EXPECT_EQ(Count(db->FOVBase), 2);
        EXPECT_EQ(Count(db->FOVCurve, QStringLiteral("SeriesID<>1")), 0);
    }
    // Equal dates: the old valve stays (its id).
    SetUp();
    OldValve(1, 1, 10, "U", cNew);
    ExchangeSeries(1, QStringLiteral("S1"));
    NewValve("U", cNew);
    Convert(QStringLiteral("S1"), true);
    EXPECT_TRUE(RowOf(db->FOVBase, QStringLiteral("VALVEID=1")));
}

TEST_F(VDBConversionMerge, AMovedValveTakesAnEqualCurveOfTheSeries) {
    TValues more;
    for (int i = 0; i <= 10; ++i)
        more.emplace_back(QStringLiteral("XT(%1%)").arg(i * 10), 0.3 + 0.04 * i);
    // The release's curve is the one this conversion would write.
    {
        ExchangeSeries(9, QStringLiteral("Probe"));
        NewValve("U", cNew, more);
        daf->ClientDataSetValves->Last();
        daf->ClientDataSetValves->Edit();
        daf->ClientDataSetValves->FieldByName(QStringLiteral("SeriesID"))->SetAsInteger(9);
        daf->ClientDataSetValves->Post();
        Convert(QStringLiteral("Probe"));
    }
    auto probe = RowOf(db->FOVCurve, QStringLiteral("CurveTypeID=%1").arg(int(ctXt)));
    ASSERT_TRUE(probe);
    const int probeId = Value(*probe, "CurveId").toInt();
    db->FOVCurve->Locate(QStringLiteral("CurveId"), probeId);
    db->FOVCurve->Edit();
    db->FOVCurve->FieldByName(QStringLiteral("SeriesID"))->SetAsInteger(1);
    db->FOVCurve->Post();
    db->DeleteValvesOfSeries(2, false);
    db->FOVSeries->Locate(QStringLiteral("SeriesID"), 2);
    db->FOVSeries->Delete();
    const int curvesBefore = Count(db->FOVCurve, QStringLiteral("CurveTypeID=%1").arg(int(ctXt)));

    ExchangeSeries(1, QStringLiteral("S1"));
    NewValve("U", cNew, more);
    Convert(QStringLiteral("S1"), true);
    auto moved = RowOf(db->FOVBase, QStringLiteral("SeriesID=1"));
    ASSERT_TRUE(moved);
    EXPECT_EQ(Value(*moved, "XTCurve").toInt(), probeId);
    EXPECT_EQ(Count(db->FOVCurve, QStringLiteral("CurveTypeID=%1").arg(int(ctXt))), curvesBefore);
    EXPECT_EQ(Count(db->FOVCurve, QStringLiteral("SeriesID<>1")), 0);
}

TEST_F(VDBConversionMerge, AFailureWhileMergingLeavesTheTablesAsBefore) {
    OldValve(1, 1, 10, "U", cOld);
    ExchangeSeries(1, QStringLiteral("S1"));
    NewValve("U", cNew);
    ExchangeValve(1, QStringLiteral("DN 80"), 16, {{"CharacteristicId", 2}});
    const int series = Count(db->FOVSeries), valves = Count(db->FOVBase),
              curves = Count(db->FOVCurve);
    // Moving a valve into the series fails.
    auto before = db->FOVBase->BeforePost;
    db->FOVBase->BeforePost = [&](TDataSet& Data) {
        if (Data.State() == dsEdit &&
            Data.FieldByName(QStringLiteral("SeriesID"))->AsInteger() == 1)
            throw EConversion(QStringLiteral("refused"));
        if (before) before(Data);
    };
    tVDBConversion c(&Log);
    c.SetMergeModus(true);
    EXPECT_THROW(c.CreateSeries(QStringLiteral("Alpha"), QStringLiteral("S1"), true), EConversion);
    db->FOVBase->BeforePost = before;
    ResetFilters();
    EXPECT_EQ(Count(db->FOVSeries), series);
    EXPECT_EQ(Count(db->FOVBase), valves);
    EXPECT_EQ(Count(db->FOVCurve), curves);
    EXPECT_TRUE(RowOf(db->FOVBase, QStringLiteral("VALVEID=1 and SeriesID=1")));
}
