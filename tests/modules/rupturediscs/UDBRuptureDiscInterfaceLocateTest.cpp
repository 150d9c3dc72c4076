// Filling the rupture-disc record from the rupture-disc database: the
// manufacturer, series, condition, disc and material steps, sizes in inches,
// the disc types of a series, material values over series values, and what
// stays when a step finds nothing.
#include "modules/rupturediscs/UDBRuptureDiscInterface.h"

#include "base/declarations/MathUtil.h"
#include "base/rtl/DB.h"
#include "base/rtl/DBClient.h"
#include "core/database/DMRuptureDiscsDB.h"

#include <gtest/gtest.h>

#include <QScopeGuard>
#include <QVariant>

#include <map>

// Kept apart from the names of the test sources compiled with it in one unit.
namespace UDBRuptureDiscInterfaceLocateTest {

using MathUtil::IsNA;

namespace {

using Named = std::map<QString, QVariant>;

void Add(TClientDataSet* Table, const Named& Values) {
    Table->Append();
    for (const auto& [name, value] : Values)
        Table->FieldByName(name)->SetValue(value);
    Table->Post();
}

// Maker 1 with series 10 (DIN, sizes in mm, API type 5, two materials for
// disc 100), series 20 (ANSI, sizes in inches) and series 30 (DIN + ANSI).
class RuptureDiscLookup : public ::testing::Test {
protected:
    void SetUp() override {
        db = DMRuptureDiscsDB::DataModuleRuptureDiscsDB();
        Empty();
        Add(db->RDManufacturer, {{"ManufacturerID", 1}, {"ManufacturerName", "Scheibenbau"}});
        Add(db->RDSeries, {{"SeriesID", 10},
                           {"ManufacturerID", 1},
                           {"StandardID", 1},
                           {"SeriesName", "S 10"},
                           {"GermanDescription", "Beschreibung"},
                           {"EnglishDescription", "Description"},
                           {"TypeID", 5},
                           {"PressureUnit", 1},
                           {"SizeUnit", 1},
                           {"TemperatureUnit", 1},
                           {"Gas", true},
                           {"Liquid", false},
                           {"VacuumResistant", true},
                           {"Pulsating", false},
                           {"NonFragmenting", true},
                           {"Sanitary", true},
                           {"OperatingRatio", 90.0},
                           {"KrG", 1.2},
                           {"KrL", 1.3},
                           {"KdG", 0.62},
                           {"KdL", 0.55}});
        Add(db->RDSeries, {{"SeriesID", 20},
                           {"ManufacturerID", 1},
                           {"StandardID", 2},
                           {"SeriesName", "S 20"},
                           {"TypeID", 12},
                           {"SizeUnit", 2}});
        Add(db->RDSeries, {{"SeriesID", 30},
                           {"ManufacturerID", 1},
                           {"StandardID", 3},
                           {"SeriesName", "S 30"},
                           {"SizeUnit", 1}});
        // Design ranges of series 10 with the group numbers 1, 1, 2, 1.
        const int rangeNo[] = {1, 1, 2, 1};
        for (int i = 0; i < 4; ++i)
            Add(db->RDDesignRange, {{"DesignRangeID", i + 1},
                                    {"SeriesID", 10},
                                    {"RangeNo", rangeNo[i]},
                                    {"DesignRange", QStringLiteral("Bereich %1").arg(i)},
                                    {"MinusRange", 5.0 + i},
                                    {"PlusRange", 10.0},
                                    {"ProcRange", i != 1},
                                    {"pMin", 1.0},
                                    {"EpMin", true},
                                    {"SMax", 100.0},
                                    {"ESMax", i == 2}});
        Add(db->RDDesignRange, {{"DesignRangeID", 9}, {"SeriesID", 20}, {"RangeNo", 1}});
        Add(db->RDBurstTolerance, {{"BurstToleranceID", 1},
                                   {"SeriesID", 10},
                                   {"ToleranceNo", 3},
                                   {"BurstTolerance", "bis 40 psi"},
                                   {"Tolerance", 0.14},
                                   {"ProcTolerance", false},
                                   {"pMax", 2.76},
                                   {"EpMax", true}});
        Add(db->RDBurstTolerance,
            {{"BurstToleranceID", 2}, {"SeriesID", 10}, {"ToleranceNo", 3}, {"Tolerance", 5.0}});
        Add(db->RDRuptureDiscs, {{"RDID", 100},
                                 {"SeriesID", 10},
                                 {"DNValue", 50.0},
                                 {"DNOrigValue", 2.0},
                                 {"Type", "KUB"}});
        Add(db->RDRuptureDiscs,
            {{"RDID", 200}, {"SeriesID", 20}, {"DNValue", 99.0}, {"DNOrigValue", 4.0}});
        Add(db->RDRuptureDiscs, {{"RDID", 201}, {"SeriesID", 20}, {"DNValue", 99.0}});
        Add(db->RDRuptureDiscs,
            {{"RDID", 300}, {"SeriesID", 30}, {"DNValue", 80.0}, {"DNOrigValue", 3.0}});
        Add(db->RDMaterial, {{"MaterialID", 1},
                             {"GermanName", "Edelstahl"},
                             {"EnglishName", "Stainless steel"},
                             {"TypicalMaxTemperature", 480.0},
                             {"TemperatureDependenceID", 0}});
        Add(db->RDMaterial, {{"MaterialID", 2},
                             {"GermanName", "Nickel"},
                             {"EnglishName", "Nickel"},
                             {"TypicalMaxTemperature", 400.0}});
        // Material 1: its own coefficients and temperature limit; material 2
        // with an empty KrG and an unreadable KdG is checked apart.
        Add(db->RDMatCross, {{"MatCrossID", 1},
                             {"RDID", 100},
                             {"SeriesID", 10},
                             {"MaterialID", 1},
                             {"tMax", 450.0},
                             {"MNFA", 1800.0},
                             {"pMin", 0.5},
                             {"pMax", 40.0},
                             {"KdG", 0.7}});
        Add(db->RDMatCross, {{"MatCrossID", 2},
                             {"RDID", 100},
                             {"SeriesID", 10},
                             {"MaterialID", 2},
                             {"MNFA", 1700.0},
                             {"pMin", 1.0},
                             {"pMax", 20.0},
                             {"OperatingRatio", 80.0}});
    }
    void TearDown() override { Empty(); }
    void Empty() {
        for (TClientDataSet* t :
             {db->RDManufacturer, db->RDSeries, db->RDRuptureDiscs, db->RDMatCross, db->RDMaterial,
              db->RDDesignRange, db->RDBurstTolerance}) {
            t->SetFiltered(false);
            t->EmptyDataSet();
        }
    }
    void Locate(tRDDescription& d, int32_t Manufacturer, int32_t Series, int32_t Disc,
                int32_t Material = 1) {
        d.LocateRD(Manufacturer, Series, Disc, Material, QStringLiteral("Hersteller"),
                   QStringLiteral("Baureihe"), QStringLiteral("Scheibe"),
                   QStringLiteral("Werkstoff"), true);
    }

    TDataModuleRuptureDiscsDB* db = nullptr;
};

} // namespace

TEST_F(RuptureDiscLookup, ADiscOfTheDatabaseFillsTheRecord) {
    tRDDescription d;
    d.Clear();
    Locate(d, 1, 10, 100);
    EXPECT_TRUE(d.GetRDFound());
    EXPECT_EQ(d.GetManufacturerID(), 1);
    EXPECT_EQ(d.GetSeriesID(), 10);
    EXPECT_EQ(d.GetRDID(), 100);
    EXPECT_EQ(d.GetMaterialID(), 1);
    // The callers' names stay; the material's is the database's.
    EXPECT_EQ(d.GetManufacturer(), QStringLiteral("Hersteller"));
    EXPECT_EQ(d.GetSeries(), QStringLiteral("Baureihe"));
    EXPECT_EQ(d.GetRDName(), QStringLiteral("Scheibe"));
    EXPECT_EQ(d.GetMaterial(), db->GetTranslatedMaterialName(1));
    // Series.
    EXPECT_EQ(d.GetStandardId(), 1);
    EXPECT_EQ(d.GetPipeClass(), QStringLiteral("DIN"));
    EXPECT_EQ(d.GetInfo(), QStringLiteral("Beschreibung"));
    EXPECT_EQ(d.GetInfoE(), QStringLiteral("Description"));
    const bool flags[] = {d.GetLiquid(),          d.GetGas(),
                          d.GetVacuumResistant(), d.GetPulsating(),
                          d.GetNonFragmenting(),  d.GetSanitary()};
    const bool expected[] = {false, true, true, false, true, true};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(flags[i], expected[i]) << i;
    EXPECT_EQ(d.GetAPIRDType(), APIrdtRA);
    EXPECT_EQ(d.GetISORDType(), TDataModuleRuptureDiscsDB::APIToISORDType(APIrdtRA));
    // The material's values over the series' where it has them.
    EXPECT_DOUBLE_EQ(double(d.GetOperatingRatio()), 90);
    EXPECT_DOUBLE_EQ(double(d.GetKrG()), 1.2);
    EXPECT_DOUBLE_EQ(double(d.GetKdG()), 0.7);
    EXPECT_DOUBLE_EQ(double(d.GetKdL()), 0.55);
    EXPECT_DOUBLE_EQ(double(d.GettMax()), 450);
    EXPECT_DOUBLE_EQ(double(d.GetMNFA()), 1800);
    EXPECT_DOUBLE_EQ(double(d.GetpMin()), 0.5);
    EXPECT_DOUBLE_EQ(double(d.GetpMax()), 40);
    EXPECT_EQ(d.GetTempDepID(), 0);
    // Disc: sizes in mm.
    EXPECT_EQ(d.GetDN(), 50);
    EXPECT_EQ(d.GetSndDN(), QStringLiteral("KUB"));

    // Design ranges grouped by changes of the group number: 1, 1 | 2 | 1.
    const tRDRangesList& ranges = d.RangesList();
    ASSERT_EQ(ranges.size(), 3u);
    EXPECT_EQ(ranges[0].size(), 2u);
    EXPECT_EQ(ranges[1].size(), 1u);
    EXPECT_EQ(ranges[2].size(), 1u);
    const tRDRangeCondition& second = *ranges[0][1];
    EXPECT_EQ(second.CondStr, QStringLiteral("Bereich 1"));
    EXPECT_DOUBLE_EQ(double(second.MinusRange), 6);
    EXPECT_DOUBLE_EQ(double(second.PlusRange), 10);
    EXPECT_FALSE(second.ProcRange);
    EXPECT_DOUBLE_EQ(double(second.pMin), 1);
    EXPECT_TRUE(IsNA(second.pMax) && IsNA(second.SMin));
    EXPECT_DOUBLE_EQ(double(second.SMax), 100);
    EXPECT_TRUE(second.EpMin);
    EXPECT_FALSE(second.EpMax || second.ESMin || second.ESMax);
    EXPECT_TRUE(ranges[1][0]->ESMax);
    EXPECT_EQ(ranges[2][0]->CondStr, QStringLiteral("Bereich 3"));
    // Tolerances: one group of two.
    ASSERT_EQ(d.TolerancesList().size(), 1u);
    ASSERT_EQ(d.TolerancesList()[0].size(), 2u);
    const tRDToleranceCondition& t = *d.TolerancesList()[0][0];
    EXPECT_EQ(t.CondStr, QStringLiteral("bis 40 psi"));
    EXPECT_DOUBLE_EQ(double(t.Tolerance), 0.14);
    EXPECT_FALSE(t.ProcTolerance);
    EXPECT_DOUBLE_EQ(double(t.pMax), 2.76);
    EXPECT_TRUE(t.EpMax);
    // The tables stay filtered as the lookup left them.
    EXPECT_EQ(db->RDSeries->RecordCount(), 3);
    EXPECT_EQ(db->RDRuptureDiscs->RecordCount(), 1);
    EXPECT_EQ(db->RDMatCross->RecordCount(), 2);
}

TEST_F(RuptureDiscLookup, SizesInInchesAndInMillimetres) {
    struct TCase {
        int32_t Series, Disc;
        double DN; // negative: undefined
    };
    const TCase cases[] = {
        {20, 200, 101.6}, // ANSI: the original size in inches
        {20, 201, -1},    // ANSI without an original size; DNValue is not used
        {30, 300, 80},    // DIN + ANSI with sizes in mm
    };
    for (const TCase& c : cases) {
        tRDDescription d;
        Locate(d, 1, c.Series, c.Disc);
        EXPECT_TRUE(d.GetRDFound()) << c.Disc; // found, though not offered in the material
        if (c.DN < 0)
            EXPECT_TRUE(IsNA(d.GetDN())) << c.Disc;
        else
            EXPECT_NEAR(double(d.GetDN()), c.DN, 1e-12) << c.Disc;
    }
    // Series 30 again, now with sizes in inches.
    db->RDSeries->SetFiltered(false);
    ASSERT_TRUE(db->RDSeries->Locate(QStringLiteral("SeriesID"), 30));
    db->RDSeries->Edit();
    db->RDSeries->FieldByName(QStringLiteral("SizeUnit"))->SetAsInteger(2);
    db->RDSeries->Post();
    tRDDescription d;
    Locate(d, 1, 30, 300);
    EXPECT_NEAR(double(d.GetDN()), 76.2, 1e-12);
}

TEST_F(RuptureDiscLookup, TheDiscTypesOfASeries) {
    struct TCase {
        QVariant TypeID;
        tAPIRDType API;
        tISORDType ISO;
    };
    const TCase cases[] = {
        {1, APIrdtFAM, TDataModuleRuptureDiscsDB::APIToISORDType(APIrdtFAM)},
        {6, APIrdtG, TDataModuleRuptureDiscsDB::APIToISORDType(APIrdtG)},
        {11, TDataModuleRuptureDiscsDB::ISOToAPIRDType(ISOrdtF), ISOrdtF},
        {15, TDataModuleRuptureDiscsDB::ISOToAPIRDType(ISOrdtRV), ISOrdtRV},
        {21, TDataModuleRuptureDiscsDB::ISOToAPIRDType(ISOrdtCF), ISOrdtCF},
        {0, APIrdtFAM, ISOrdtF},
        {7, APIrdtFAM, ISOrdtF},
        {10, APIrdtFAM, ISOrdtF},
        {22, APIrdtFAM, ISOrdtF},
        {QVariant(), APIrdtFAM, ISOrdtF},
    };
    for (const TCase& c : cases) {
        db->RDSeries->SetFiltered(false);
        ASSERT_TRUE(db->RDSeries->Locate(QStringLiteral("SeriesID"), 10));
        db->RDSeries->Edit();
        db->RDSeries->FieldByName(QStringLiteral("TypeID"))->SetValue(c.TypeID);
        db->RDSeries->Post();
        tRDDescription d;
        d.SetAPIRDType(APIrdtFACF);
        d.SetISORDType(ISOrdtRM);
        Locate(d, 1, 10, 100);
        EXPECT_EQ(d.GetAPIRDType(), c.API) << c.TypeID.toString().toStdString();
        EXPECT_EQ(d.GetISORDType(), c.ISO) << c.TypeID.toString().toStdString();
    }
}

TEST_F(RuptureDiscLookup, AMaterialValueEmptyKeepsTheSeriesValueUnreadableIsUndefined) {
    tRDDescription d;
    Locate(d, 1, 10, 100, 2);
    ASSERT_TRUE(d.GetRDFound());
    EXPECT_EQ(d.GetMaterialID(), 2);
    EXPECT_DOUBLE_EQ(double(d.GetKrG()), 1.2);           // empty: the series' value
    EXPECT_DOUBLE_EQ(double(d.GetOperatingRatio()), 80); // the material's
    EXPECT_DOUBLE_EQ(double(d.GettMax()), 400);          // the material table's limit
    EXPECT_EQ(d.GetTempDepID(), -1);                     // empty class: none

    // A cross table of an older layout that keeps KrG as text.
    TClientDataSet cross;
    for (const TFieldDef& f : db->RDMatCross->FieldDefs())
        cross.FieldDefs().Add(f.Name, f.Name == QLatin1String("KrG") ? ftWideString : f.DataType,
                              f.Name == QLatin1String("KrG") ? 20 : f.Size);
    cross.CreateDataSet();
    Add(&cross, {{"MatCrossID", 1}, {"RDID", 100}, {"MaterialID", 1}, {"KrG", "n. b."}});
    TClientDataSet* kept = db->RDMatCross;
    db->RDMatCross = &cross;
    const auto restore = qScopeGuard([&] { db->RDMatCross = kept; });
    Locate(d, 1, 10, 100, 1);
    ASSERT_TRUE(d.GetRDFound());
    EXPECT_TRUE(IsNA(d.GetKrG()));
    EXPECT_DOUBLE_EQ(double(d.GetKrL()), 1.3);
}

TEST_F(RuptureDiscLookup, WhatStaysWhenAStepFindsNothing) {
    // A record filled by an earlier lookup of disc 100 in material 1.
    const auto earlier = [&] {
        auto d = std::make_unique<tRDDescription>();
        Locate(*d, 1, 10, 100);
        return d;
    };
    {
        // An unknown disc: not found, no disc or material ids, the series
        // data and both lists as the series gave them.
        auto d = earlier();
        Locate(*d, 1, 10, 999);
        EXPECT_FALSE(d->GetRDFound());
        EXPECT_EQ(d->GetRDID(), -1);
        EXPECT_EQ(d->GetMaterialID(), -1);
        EXPECT_EQ(d->GetSeriesID(), 10);
        EXPECT_EQ(d->GetManufacturerID(), 1);
        EXPECT_EQ(d->GetAPIRDType(), APIrdtRA);
        EXPECT_EQ(d->RangesList().size(), 3u);
        EXPECT_EQ(d->TolerancesList().size(), 1u);
    }
    {
        // An unknown manufacturer: every id -1, no lists, no series data touched.
        auto d = earlier();
        d->SetPipeClass(QStringLiteral("vorher"));
        Locate(*d, 7, 10, 100);
        EXPECT_FALSE(d->GetRDFound());
        for (int32_t id :
             {d->GetManufacturerID(), d->GetSeriesID(), d->GetRDID(), d->GetMaterialID()})
            EXPECT_EQ(id, -1);
        EXPECT_TRUE(d->RangesList().empty() && d->TolerancesList().empty());
        EXPECT_EQ(d->GetPipeClass(), QStringLiteral("vorher"));
        EXPECT_EQ(d->GetSeries(), QStringLiteral("Baureihe"));
    }
    {
        // A series of another maker: the maker stays, series, disc and material do not.
        auto d = earlier();
        Locate(*d, 1, 11, 100);
        EXPECT_FALSE(d->GetRDFound());
        EXPECT_EQ(d->GetManufacturerID(), 1);
        EXPECT_EQ(d->GetSeriesID(), -1);
        EXPECT_TRUE(d->RangesList().empty());
    }
    {
        // A material the disc is not offered in leaves no values of the
        // earlier material for the checks.
        auto d = earlier();
        Locate(*d, 1, 10, 100, 5);
        EXPECT_TRUE(d->GetRDFound());
        EXPECT_EQ(d->GetRDID(), 100);
        EXPECT_EQ(d->GetMaterialID(), -1);
        EXPECT_TRUE(IsNA(d->GettMax()) && IsNA(d->GetpMin()) && IsNA(d->GetpMax()) &&
                    IsNA(d->GetMNFA()));
        EXPECT_EQ(d->GetTempDepID(), -1);
        // The series' coefficients are the disc's now.
        EXPECT_DOUBLE_EQ(double(d->GetKdG()), 0.62);
        EXPECT_EQ(d->GetMaterial(), QStringLiteral("Werkstoff"));
    }
}

} // namespace UDBRuptureDiscInterfaceLocateTest
