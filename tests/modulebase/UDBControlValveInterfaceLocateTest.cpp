// The valve description filled from a small valve database: one manufacturer,
// series of several styles and valves with curves, ratings, sizes, sound-level
// rows and body materials. The names and figures are made up for the tests.
#include "modulebase/UDBControlValveInterface.h"

#include "base/controls/YRKExtCtrlsDataSet.h"
#include "base/declarations/MathUtil.h"
#include "base/rtl/DBClient.h"
#include "base/rtl/SyncObjs.h"
#include "core/database/dmValveDB.h"
#include "modulebase/CDSValves.h"

#include <QVariant>

#include <gtest/gtest.h>

#include <initializer_list>
#include <utility>

// Kept apart from the names of the test sources compiled with it in one unit.
namespace UDBControlValveInterfaceLocateTest {

using MathUtil::IsAvail;
using MathUtil::IsNA;
using MathUtil::NA;

namespace {

using TRow = std::initializer_list<std::pair<const char*, QVariant>>;

void Add(TClientDataSet* Table, TRow Values) {
    Table->Append();
    for (const auto& [field, value] : Values)
        Table->FieldByName(QString::fromLatin1(field))->SetValue(value);
    Table->Post();
}

// The typical sound values of a globe valve with a parabolic plug, flow to open.
tTypicalSoundValues TypicalGlobe(Extended Kvs) {
    tTypicalSoundValues t{};
    TStandardValveData::GetTypicalValues7(1, 11, 1, Kvs, t);
    return t;
}

// The tables of the process's valve database, emptied again afterwards.
class ValveLookup : public testing::Test {
protected:
    void SetUp() override {
        TSyncWriteLocker lock(dmValveDB::ThreadSyncVDB());
        db = dmValveDB::DataModuleVDB();
        ResetFilters();
        db->ClearValveDatabase();
        Add(db->FOVManufacturer, {{"ManufacturerID", 1}, {"ManufacturerName", "Alpha Armaturen"}});
        Add(db->FOVDNTable, {{"NominalDiameterId", 1},
                             {"StandardId", 1},
                             {"DNName", "DN 50"},
                             {"DNValue", 50},
                             {"ANSIDNName", "2\""}});
        Add(db->FOVDNTable, {{"NominalDiameterId", 2},
                             {"StandardId", 1},
                             {"DNName", "DN 80"},
                             {"DNValue", 80},
                             {"ANSIDNName", "3\""}});
        Add(db->FOVDNTable, {{"NominalDiameterId", 3},
                             {"StandardId", 1},
                             {"DNName", "DN 100"},
                             {"DNValue", 100},
                             {"ANSIDNName", "4\""}});
        Add(db->FOVPNTable,
            {{"PressureClassID", 1}, {"PNName", "PN 16"}, {"StandardId", 1}, {"PNValue", 16}});
        Add(db->FOVPNTable,
            {{"PressureClassID", 2}, {"PNName", "PN 40"}, {"StandardId", 1}, {"PNValue", 40}});
        Add(db->FOVPNTable,
            {{"PressureClassID", 3}, {"PNName", "Class 300"}, {"StandardId", 2}, {"PNValue", 50}});
        const auto series = [&](int Id, int Type, int KvOrCv, TRow More) {
            Add(db->FOVSeries, {{"SeriesID", Id},
                                {"ManufacturerID", 1},
                                {"SeriesName", QStringLiteral("S%1").arg(Id)},
                                {"ValveTypeId", Type},
                                {"KvOrCv", KvOrCv},
                                {"StandardId", 1}});
            db->FOVSeries->Edit();
            for (const auto& [field, value] : More)
                db->FOVSeries->FieldByName(QString::fromLatin1(field))->SetValue(value);
            db->FOVSeries->Post();
        };
        // A globe series flowed to open with a parabolic plug.
        series(10, 1, 1,
               {{"FlowDirection", 1},
                {"ValveTypeDetails", 11},
                {"GermanDescription", "Durchgangsventil"},
                {"EnglishDescription", "Globe valve"},
                {"ReferenceUnit", 1},
                {"rw", 0.25},
                {"a", -4.5},
                {"b", 1.5},
                {"StP", -9.5},
                {"AEta", -4.2},
                {"AEtaLiq", -4.6},
                {"ValveClass", 1},
                {"GlobeClass", 1},
                {"BalancedTrim", 1},
                {"Bellows", 0},
                {"SSeatSealing", 3},
                {"SHardened", 2},
                {"LowNoise", 0},
                {"AntiCav", 1},
                {"ActuatorType", 2},
                {"Application", 2}});
        series(11, 1, 2, {});
        series(12, 3, 1, {});
        series(13, 8, 1, {});
        series(14, 9, 1, {});
        // Multi-stage, heavy duty, with a multi-hole plug.
        series(15, 1, 1, {{"ValveClass", 4}, {"ValveTypeDetails", 14}});
        series(16, 1, 3, {});
        series(17, 1, 1, {{"FlowDirection", 1}, {"ValveTypeDetails", 11}});
        series(18, 1, 1, {{"FlowDirection", 1}, {"ValveTypeDetails", 11}});

        const auto valve = [&](int Id, int Series, TRow More) {
            Add(db->FOVBase, {{"VALVEID", Id}, {"SeriesID", Series}, {"NominalDiameterId", 1}});
            db->FOVBase->Edit();
            for (const auto& [field, value] : More)
                db->FOVBase->FieldByName(QString::fromLatin1(field))->SetValue(value);
            db->FOVBase->Post();
        };
        valve(101, 10,
              {{"KVS", 25},
               {"Cvs", 29},
               {"SEAT", 40},
               {"PressureClassId", 1},
               {"ANSIclassID", 3},
               {"CharTypeID", 5},
               {"Characteristic", 1002},
               {"FL2Curve", 1001},
               {"ZYCurve", 1004},
               {"XTCurve", 9999},
               {"KCCurve", 2001},
               {"GasSoundCurve", -2},
               {"LiqSoundCurve", -3},
               {"XT75", 0.7},
               {"Z75", 0.55},
               {"FLSQUARE75", 0.8},
               {"VFD100", 0.46},
               {"KC75", 0.6},
               {"Stroke", 20},
               {"CageDiameter", 60},
               {"BellowDiameter", 30},
               {"n_holes", 40},
               {"hole_diameter", 3.5},
               {"Cv_Ratio", 2},
               {"UMaxCav", 4},
               {"min_T", -10},
               {"max_T", 300},
               {"max_p", 40},
               {"Flag", "F"},
               {"ModelCode", "AX-50"},
               {"Ref1", "R1"}});
        valve(102, 10,
              {{"KVS", 63},
               {"DNInlet", 2},
               {"DNBody", 3},
               {"NominalDiameterId", 2},
               {"PressureClassId", 7},
               {"CharTypeID", 2},
               {"Characteristic", 1002},
               {"GasSoundCurve", -4},
               {"LiqSoundCurve", 1003},
               {"VValveClass", 2},
               {"SeatSealing", 2},
               {"ValveTrimType", 13}});
        const tTypicalSoundValues t = TypicalGlobe(25);
        valve(103, 10,
              {{"KVS", 25},
               {"g1Value", double(t.g1 + 0.5L)},
               {"g2Value", double(t.g2 - 0.5L)},
               {"f1Value", double(t.f1 + 0.9L)},
               {"f2Value", double(t.f2)}});
        valve(104, 10, {{"KVS", 25}, {"g1Value", double(t.g1 + 1.5L)}, {"g2Value", double(t.g2)}});
        valve(111, 11, {{"KVS", 25}, {"Cvs", 28.9}});
        valve(151, 15, {{"KVS", 25}});
        valve(161, 16, {{"KVS", 25}, {"Cvs", 21.6}});
        valve(171, 17, {{"KVS", 25}, {"g1Value", double(t.g1 + 5)}, {"g2Value", double(t.g2 + 5)}});
        valve(181, 18, {{"KVS", 25}});

        const auto curve = [&](int Id, int Series, std::initializer_list<double> K) {
            Add(db->FOVCurve, {{"CurveId", Id},
                               {"SeriesID", Series},
                               {"FunctionTypeId", 1},
                               {"tmin", 0},
                               {"tmax", 1}});
            db->FOVCurve->Edit();
            int i = 0;
            for (double k : K)
                db->FOVCurve->FieldByName(QStringLiteral("k%1").arg(i++))->SetAsFloat(k);
            db->FOVCurve->Post();
        };
        curve(1001, 10, {0.81});
        curve(1002, 10, {0, 1});
        curve(1003, 10, {-5});
        curve(1004, 10, {0, 0});
        // A curve of another series is not the located valve's.
        curve(2001, 11, {0.5});

        const auto rows = [&](int Id, int Series, int State, int Standard) {
            db->FOVSoundLevelSeries->Append();
            const QVariant values[] = {Id, Series, State, Standard, 0.3};
            for (int i = 0; i < 5; ++i)
                db->FOVSoundLevelSeries->Fields(i)->SetValue(values[i]);
            for (int i = 0; i <= 10; ++i)
                db->FOVSoundLevelSeries->Fields(5 + i)->SetAsFloat(-i);
            db->FOVSoundLevelSeries->Post();
        };
        rows(1, 17, 2, 4);
        rows(2, 18, 2, 3);
        rows(3, 18, 1, 2);

        Add(db->FOVMatCross, {{"MCID", 1},
                              {"SeriesID", 10},
                              {"MatNo", "1.0619"},
                              {"MatName", "GP240GH"},
                              {"tMin", -10},
                              {"tMax", 400}});
        Add(db->FOVMatCross, {{"MCID", 2},
                              {"SeriesID", 11},
                              {"MatNo", "1.4408"},
                              {"MatName", "GX5CrNiMo19-11-2"},
                              {"tMin", -196},
                              {"tMax", 550}});
        Add(db->FOVMatCross, {{"MCID", 3},
                              {"SeriesID", 11},
                              {"MatNo", "1.0619"},
                              {"MatName", "GP240GH"},
                              {"tMin", -10},
                              {"tMax", 400}});
    }

    void TearDown() override {
        TSyncWriteLocker lock(dmValveDB::ThreadSyncVDB());
        ResetFilters();
        db->ClearValveDatabase();
    }

    void ResetFilters() {
        for (TClientDataSet* t :
             {db->FOVSeries, static_cast<TClientDataSet*>(db->FOVBase), db->FOVCurve,
              db->FOVSoundLevelSeries, db->FOVMatCross, db->FOVPNTable}) {
            t->SetFiltered(false);
            t->SetFilter(QString());
        }
    }

    void Locate(tValveDescription& d, int Series, int Valve, bool UseKv) {
        const bool useKv = UseKv ? db->UseKv() : !db->UseKv();
        d.LocateValve(1, Series, Valve, QStringLiteral("Alpha"), QStringLiteral("Serie"),
                      QStringLiteral("Ventil"), QStringLiteral("GP240GH"), QStringLiteral("1.0619"),
                      false, db->UseDIN(), useKv);
    }
    void Locate(tValveDescription& d, int Series, int Valve) { Locate(d, Series, Valve, true); }

    TDataModuleVDB* db = nullptr;
};

TEST_F(ValveLookup, AValveOfTheDatabaseWithItsSeriesSizesAndRatings) {
    {
        TSyncWriteLocker lock(dmValveDB::ThreadSyncVDB());
        db->FOVPNTable->SetFilter(QStringLiteral("PNValue > 0"));
        db->FOVPNTable->SetFiltered(true);
    }
    tValveDescription d;
    Locate(d, 10, 101);
    ASSERT_TRUE(d.GetValveFound());
    EXPECT_TRUE(d.GetSeriesFound());
    EXPECT_EQ(d.GetValveID(), 101);
    EXPECT_EQ(d.GetSeriesID(), 10);
    EXPECT_EQ(d.GetManufacturerID(), 1);
    EXPECT_EQ(d.GetManufacturer(), QStringLiteral("Alpha Armaturen"));
    EXPECT_EQ(d.GetSeries(), QStringLiteral("S10"));
    EXPECT_EQ(d.GetValveName(), d.BuildValveName(db->UseDIN(), db->UseKv()));
    // Series values.
    EXPECT_EQ(d.GetPipeClass(), QStringLiteral("DIN"));
    EXPECT_EQ(d.GetValveTypeIndex(), 1);
    EXPECT_EQ(d.GetValveType(), TDataModuleVDB::GetValvetypeName(1));
    EXPECT_EQ(d.GetInfo(), QStringLiteral("Durchgangsventil"));
    EXPECT_EQ(d.GetInfoE(), QStringLiteral("Globe valve"));
    EXPECT_EQ(d.GetReferenceUnit(), 1);
    EXPECT_EQ(d.GetaPSE(), -4.5L);
    EXPECT_EQ(d.GetbSSE(), 1.5L);
    EXPECT_EQ(d.GetStp(), -9.5L);
    EXPECT_EQ(double(d.GetAEtaL()), -4.6);
    EXPECT_TRUE(IsNA(d.Getcvr()));
    EXPECT_EQ(d.GetValveTrim(), 11);
    EXPECT_EQ(d.ValveClass, vcStandard);
    EXPECT_EQ(d.GlobeClass, gcStemGuided);
    EXPECT_TRUE(d.BalancedTrim);
    EXPECT_FALSE(d.Bellows);
    EXPECT_EQ(d.GetSeatSealing(), sdClassVI);
    EXPECT_EQ(d.HardClass, haHardened);
    EXPECT_EQ(d.GetLowNoise(), lnNo);
    EXPECT_EQ(d.GetAntiCav(), acYes);
    EXPECT_EQ(d.GetActuatorType(), atPneumatic);
    EXPECT_EQ(d.InwardFlow, ifOpening);
    EXPECT_EQ(d.GetApplication(), 2);
    // Valve values: the ratings in absolute bar with the class names.
    EXPECT_EQ(d.GetPN(), 17);
    EXPECT_EQ(d.GetPNText(), QStringLiteral("PN 16"));
    EXPECT_EQ(d.GetPNClass(), 51);
    EXPECT_EQ(d.GetPNClassText(), QStringLiteral("Class 300"));
    EXPECT_TRUE(IsNA(d.GetMinPN()));
    EXPECT_TRUE(d.GetMinPNText().isEmpty());
    // No inlet size: the nominal one; no body size: none.
    EXPECT_EQ(d.GetDN(), 50);
    EXPECT_EQ(d.GetDNText(), QStringLiteral("DN 50"));
    EXPECT_EQ(d.GetDNInlet(), 50);
    EXPECT_EQ(d.GetDNInletText(), QStringLiteral("DN 50"));
    EXPECT_EQ(d.GetANSIInletText(), QStringLiteral("2\""));
    EXPECT_TRUE(IsNA(d.GetDNBody()));
    EXPECT_TRUE(d.GetDNBodyText().isEmpty());
    // Kv series: the Cvs of the record is not the valve's.
    EXPECT_EQ(d.Getkvs(), 25);
    EXPECT_TRUE(IsNA(d.GetCvs()));
    EXPECT_TRUE(IsNA(d.GetCv100m()));
    EXPECT_EQ(d.GetSeat(), 40);
    EXPECT_EQ(double(d.GetFd100()), 0.46);
    EXPECT_EQ(double(d.GetKc75()), 0.6);
    // The cage counts with a balanced trim, the bellows only with bellows.
    EXPECT_EQ(d.Getdk(), 60);
    EXPECT_TRUE(IsNA(d.Getdf()));
    EXPECT_EQ(d.Getn0(), 40);
    EXPECT_EQ(d.Getdh(), 3.5L);
    EXPECT_EQ(d.GetnSt(), -1);
    EXPECT_EQ(d.Getphi0(), 2);
    EXPECT_EQ(d.GetuMaxCav(), 4);
    EXPECT_TRUE(IsNA(d.GetuMaxNoCav()));
    EXPECT_EQ(d.GettMinValve(), -10);
    EXPECT_EQ(d.GetpMaxValve(), 40);
    EXPECT_EQ(d.GetKelvoFlag(), QChar(u'F'));
    EXPECT_EQ(d.GetModelCode(), QStringLiteral("AX-50"));
    EXPECT_EQ(d.GetRef1(), QStringLiteral("R1"));
    EXPECT_EQ(d.GetCharacteristicType(), ctMeasuredValues);
    // The body material of the series.
    EXPECT_TRUE(d.GetMaterialFound());
    EXPECT_EQ(d.GettMinValveMat(), -10);
    EXPECT_EQ(d.GettMaxValveMat(), 400);
    // The pressure-class table gets its filter back.
    TSyncWriteLocker lock(dmValveDB::ThreadSyncVDB());
    EXPECT_EQ(db->FOVPNTable->Filter(), QStringLiteral("PNValue > 0"));
    EXPECT_TRUE(db->FOVPNTable->Filtered());
}

TEST_F(ValveLookup, CurvesOfTheValveAndTheirGuards) {
    tValveDescription d;
    Locate(d, 10, 101);
    bool out = true;
    EXPECT_EQ(double(d.GetCurveValue(vmFl2, 0.5L, out)), 0.81);
    EXPECT_FALSE(out);
    EXPECT_TRUE(d.GetCurveValid(vmFl2));
    EXPECT_EQ(d.ValveFunction(vmFl2).CurveID(), 1001);
    // The measured characteristic is read; its inverse gives the travel.
    EXPECT_NEAR(double(d.GetCurveValue(vmCharacteristic, 0.4L, out)), 0.4, 1E-15);
    EXPECT_NEAR(double(d.GetInvCurveValue(vmCharacteristic, 0.4L, out)), 0.4, 1E-9);
    // A valid curve with all coefficients 0 is of no use.
    EXPECT_TRUE(d.ValveFunction(vmZy).Valid());
    EXPECT_FALSE(d.GetCurveValid(vmZy));
    // A curve the table lacks and a curve of another series are invalid.
    EXPECT_FALSE(d.ValveFunction(vmXt).Valid());
    EXPECT_EQ(d.ValveFunction(vmXt).CurveID(), -1);
    EXPECT_FALSE(d.ValveFunction(vmKc).Valid());
    EXPECT_TRUE(IsNA(d.GetCurveValue(vmXt, 0.5L, out)));
    EXPECT_TRUE(IsNA(d.GetCurveValue(vmKc, 0.5L, out)));
    EXPECT_FALSE(d.GetValveFunction(vmXt).fValid);
    EXPECT_TRUE(d.GetValveFunction(vmFl2).fValid);
    EXPECT_EQ(d.GetValveFunction(vmFl2).fTmin, 0);
    // Built-in characteristics leave no measured curve behind.
    Locate(d, 10, 102);
    EXPECT_EQ(d.GetCharacteristicType(), ctLinear);
    EXPECT_FALSE(d.ValveFunction(vmCharacteristic).Valid());
    EXPECT_FALSE(d.ValveFunction(vmFl2).Valid());
    // A valve that was not found reads nothing from its curves.
    d.LoadByHand(vmFl2, {0.7L}, false, 1, 0, fnPolynomial1);
    EXPECT_EQ(d.GetCurveValue(vmFl2, 0.5L, out), 0.7L);
    d.SetValveFound(false);
    EXPECT_TRUE(IsNA(d.GetCurveValue(vmFl2, 0.5L, out)));
    EXPECT_TRUE(IsNA(d.GetInvCurveValue(vmFl2, 0.7L, out)));
}

TEST_F(ValveLookup, LowNoiseDesignsFromTheSoundCurveCodes) {
    tValveDescription d;
    Locate(d, 10, 101);
    EXPECT_EQ(d.GetLowNoiseDesignGas(), lnPerforatedPlug);
    EXPECT_EQ(d.GetLowNoiseDesignLiq(), lnSilentPack);
    Locate(d, 10, 102);
    EXPECT_EQ(d.GetLowNoiseDesignGas(), lnUserDefined);
    EXPECT_FALSE(d.ValveFunction(vmLowNoiseGas).Valid());
    EXPECT_EQ(d.GetLowNoiseDesignLiq(), lnUserDefined);
    EXPECT_TRUE(d.ValveFunction(vmLowNoiseLiq).Valid());
    bool out = false;
    EXPECT_EQ(d.GetCurveValue(vmLowNoiseLiq, 0.5L, out), -5);
    // Valve-level construction overrides the series'.
    EXPECT_EQ(d.ValveClass, vcHeavyDuty);
    EXPECT_EQ(d.GetSeatSealing(), sdClassV);
    EXPECT_EQ(d.GetValveTrim(), 13);
    // Sizes of their own: inlet and body.
    EXPECT_EQ(d.GetDN(), 80);
    EXPECT_EQ(d.GetDNInlet(), 80);
    EXPECT_EQ(d.GetDNBody(), 100);
    EXPECT_EQ(d.GetANSIBodyText(), QStringLiteral("4\""));
    // A rating the table does not know.
    EXPECT_TRUE(IsNA(d.GetPN()));
    EXPECT_TRUE(d.GetPNText().isEmpty());
    // Without codes a multi-stage valve with a multi-hole plug is perforated.
    Locate(d, 15, 151);
    EXPECT_EQ(d.GetLowNoiseDesignGas(), lnPerforatedPlug);
    EXPECT_EQ(d.GetLowNoiseDesignLiq(), lnPerforatedPlug);
    Locate(d, 10, 104);
    EXPECT_EQ(d.GetLowNoiseDesignGas(), lnNone);
}

TEST_F(ValveLookup, FlowCoefficientsOfACvSeries) {
    tValveDescription d;
    Locate(d, 11, 111);
    ASSERT_TRUE(d.GetValveFound());
    EXPECT_EQ(d.GetKvOrCvId(), 2);
    EXPECT_TRUE(IsNA(d.Getkvs()));
    EXPECT_EQ(double(d.GetCvs()), 28.9);
    EXPECT_EQ(d.KvsValue(), Extended(28.9) / 1.15609922074612L);
    d.SetCvs(NA());
    EXPECT_TRUE(IsNA(d.KvsValue()));
}

TEST_F(ValveLookup, FlowDirectionOfASeriesWithoutOne) {
    const struct {
        int Series;
        int32_t Direction;
    } cases[] = {{11, ifOpening}, {12, ifAny}, {13, ifOpening}, {14, ifOpening}};
    for (const auto& c : cases) {
        tValveDescription d;
        Locate(d, c.Series, -1);
        EXPECT_TRUE(d.GetSeriesFound()) << c.Series;
        EXPECT_FALSE(d.GetValveFound()) << c.Series;
        EXPECT_EQ(d.InwardFlow, c.Direction) << c.Series;
    }
}

TEST_F(ValveLookup, WhatIsNotFoundLeavesNoValveBehind) {
    tValveDescription d;
    Locate(d, 10, 101);
    ASSERT_TRUE(d.ValveFunction(vmFl2).Valid());
    // The series but not the valve.
    Locate(d, 10, 999);
    EXPECT_TRUE(d.GetSeriesFound());
    EXPECT_FALSE(d.GetValveFound());
    EXPECT_EQ(d.GetValveID(), -1);
    EXPECT_EQ(d.GetSeriesID(), 10);
    EXPECT_EQ(d.GetInfo(), QStringLiteral("Durchgangsventil"));
    EXPECT_FALSE(d.ValveFunction(vmFl2).Valid());
    EXPECT_FALSE(d.GetdLAFunctions()->Active());
    // Neither series nor manufacturer.
    Locate(d, 99, 101);
    EXPECT_FALSE(d.GetSeriesFound());
    EXPECT_EQ(d.GetSeriesID(), -1);
    EXPECT_EQ(d.GetManufacturerID(), 1);
    d.LocateValve(7, 10, 101, {}, {}, {}, {}, {}, false, db->UseDIN(), db->UseKv());
    EXPECT_FALSE(d.GetValveFound());
    EXPECT_EQ(d.GetManufacturerID(), -1);
    EXPECT_FALSE(d.GetHasMaterialList());
}

TEST_F(ValveLookup, ANameUnlikeTheRecordsCaptionFailsTheLookup) {
    tValveDescription d;
    Locate(d, 10, 101);
    ASSERT_TRUE(d.ValveFunction(vmFl2).Valid());
    // The record's name is built with the database's choice of Kv or Cv.
    QString caption;
    {
        TSyncWriteLocker lock(dmValveDB::ThreadSyncVDB());
        db->FOVBase->SetFiltered(false);
        ASSERT_TRUE(db->FOVBase->Locate(QStringLiteral("VALVEID"), 161));
        caption = db->FOVBase->FieldByName(QStringLiteral("Caption"))->AsString();
    }
    try {
        Locate(d, 16, 161, false);
        FAIL() << "no failure";
    } catch (const EDBInterface& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Invalid valve name :[") + d.GetValveName() +
                                   QStringLiteral("] - [") + caption + u']');
        EXPECT_NE(d.GetValveName(), caption);
    }
    EXPECT_FALSE(d.GetValveFound());
    EXPECT_FALSE(d.GetSeriesFound());
    for (int k = vmUndef; k <= vmSigma_mr; ++k)
        EXPECT_FALSE(d.ValveFunction(teVMs(k)).Valid()) << k;
    Locate(d, 16, 161);
    EXPECT_TRUE(d.GetValveFound());
}

TEST_F(ValveLookup, NoiseStandardsOfTheValvesSoundData) {
    tValveDescription d;
    // Within ±1 of the typical values: the data are the style's.
    Locate(d, 10, 103);
    EXPECT_EQ(d.GetTypicalSoundValues().g1, TypicalGlobe(25).g1);
    EXPECT_EQ(d.ValidGasStandards, 0);
    EXPECT_EQ(d.ValidLiqStandards, 0);
    EXPECT_FALSE(d.ForceVDMA89Gas);
    // 1.5 away: VDMA 24422 (1989) and only that, without sound-level rows.
    Locate(d, 10, 104);
    EXPECT_EQ(d.ValidGasStandards, 1u << 1);
    EXPECT_TRUE(d.ForceVDMA89Gas);
    EXPECT_FALSE(d.ForceVDMA89Liq);
    EXPECT_TRUE(d.GetForceVDMA89());
    // Rows of the fourth gas standard stand for the three IEC editions.
    Locate(d, 17, 171);
    ASSERT_TRUE(d.GetHasdLaFunctions());
    EXPECT_EQ(d.ValidGasStandards, (1u << 1) | (1u << 2) | (1u << 3) | (1u << 4));
    EXPECT_FALSE(d.ForceVDMA89Gas);
    Locate(d, 18, 181);
    EXPECT_EQ(d.ValidGasStandards, (1u << 2) | (1u << 3) | (1u << 4));
    EXPECT_EQ(d.ValidLiqStandards, 1u << 1);
    // The rows in the layout the noise engines read.
    TClientDataSet* rows = d.GetdLAFunctions();
    ASSERT_EQ(rows->RecordCount(), 2);
    rows->First();
    EXPECT_EQ(rows->FieldByName(QStringLiteral("SeriesID"))->AsInteger(), 18);
    EXPECT_EQ(rows->FieldByName(QStringLiteral("dL(50%)"))->AsFloat(), -5);
    EXPECT_EQ(rows->FieldByName(QStringLiteral("dL(100%)"))->AsFloat(), -10);
    // Only the rows count, not a filter a noise engine left on them.
    rows->SetFilter(QStringLiteral("StateID = 1"));
    rows->SetFiltered(true);
    d.CheckValidStandards();
    EXPECT_EQ(d.ValidGasStandards, (1u << 2) | (1u << 3) | (1u << 4));
    EXPECT_TRUE(rows->Filtered());
}

TEST_F(ValveLookup, BodyMaterialsOfASeries) {
    tValveDescription d;
    QString name = QStringLiteral("X"), no = QStringLiteral("Y");
    d.GetValveMaterials(10, true, name, no);
    EXPECT_EQ(name, QStringLiteral("GP240GH"));
    EXPECT_EQ(no, QStringLiteral("1.0619"));
    ASSERT_EQ(d.MaterialList().size(), 1u);
    EXPECT_EQ(d.MaterialList().front().tmax, 400);
    // Two materials and no match: nothing chosen.
    name = QStringLiteral("X");
    no = QStringLiteral("Y");
    d.GetValveMaterials(11, true, name, no);
    EXPECT_TRUE(name.isEmpty());
    EXPECT_TRUE(no.isEmpty());
    EXPECT_EQ(d.MaterialList().size(), 2u);
    // A name in another case completes the number.
    name = QStringLiteral("gp240gh");
    no.clear();
    d.GetValveMaterials(11, true, name, no);
    EXPECT_EQ(name, QStringLiteral("gp240gh"));
    EXPECT_EQ(no, QStringLiteral("1.0619"));
    // Without the check one material is not taken over.
    name = QStringLiteral("X");
    no = QStringLiteral("Y");
    d.GetValveMaterials(10, false, name, no);
    EXPECT_EQ(name, QStringLiteral("X"));
    // The located material must match exactly.
    d.LocateMaterial(QStringLiteral("gp240gh"), QStringLiteral("1.0619"));
    EXPECT_FALSE(d.GetMaterialFound());
    d.LocateMaterial(QStringLiteral("GP240GH"), QStringLiteral("1.0619"));
    EXPECT_TRUE(d.GetMaterialFound());
    EXPECT_EQ(d.GettMinValveMat(), -10);
}

} // namespace

} // namespace UDBControlValveInterfaceLocateTest
