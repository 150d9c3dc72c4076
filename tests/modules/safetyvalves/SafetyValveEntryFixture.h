// A small safety-valve database for the tests of the safety-valve entry
// document: series 3 (standard 1, the current one) with valve 50 (lift
// curve 70 with two points, pressure curve 71) and valve 51 (sharing curve
// 70), series 4 without valves, sizes DN 25 and DN 40 of standard 1, a
// DN 25 of standard 2, two pressure classes. It fills the process's
// database and empties it again; message boxes are answered with OK and
// recorded. The names and figures are made up for the tests.
#pragma once

#include "base/controls/YRKExtCtrlsDataSet.h"
#include "base/forms/YRKComCtrls.h"
#include "base/rtl/DBClient.h"
#include "core/database/DMSiVDB.h"
#include "modules/safetyvalves/SCMaSValve.h"

#include <QStringList>
#include <QVariant>

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <utility>

class TSafetyValveEntryTest : public testing::Test {
protected:
    using TRow = std::initializer_list<std::pair<const char*, QVariant>>;

    static void Add(TClientDataSet* Table, TRow Values) {
        Table->Append();
        for (const auto& [field, value] : Values)
            Table->FieldByName(QString::fromLatin1(field))->SetValue(value);
        Table->Post();
    }

    void SetUp() override {
        YRKComCtrls::SetMessageDlgHook([this](YRKComCtrls::TMessageDlgContent& c) {
            Boxes << c.Text;
            Kinds << c.DlgType;
            return mrOk;
        });
        db = DMSiVDB::DataModuleSIVDB();
        ResetTables();
        Add(db->SIVManufacturer, {{"ManufacturerID", 1}, {"ManufacturerName", "Ventilbau"}});
        Add(db->SIVSerie,
            {{"SeriesID", 3}, {"ManufacturerID", 1}, {"StandardId", 1}, {"SeriesName", "S 3"}});
        Add(db->SIVSerie,
            {{"SeriesID", 4}, {"ManufacturerID", 1}, {"StandardId", 1}, {"SeriesName", "S 4"}});
        Add(db->SIVDNTable,
            {{"NominalDiameterId", 5}, {"StandardId", 1}, {"DNName", "DN 25"}, {"DNValue", 25.0}});
        Add(db->SIVDNTable,
            {{"NominalDiameterId", 6}, {"StandardId", 1}, {"DNName", "DN 40"}, {"DNValue", 40.0}});
        Add(db->SIVDNTable,
            {{"NominalDiameterId", 8}, {"StandardId", 2}, {"DNName", "DN 25"}, {"DNValue", 25.4}});
        Add(db->SIVPNTable,
            {{"PressureClassId", 1}, {"PNName", "PN 16"}, {"StandardId", 1}, {"PNValue", 16.0}});
        Add(db->SIVPNTable,
            {{"PressureClassId", 2}, {"PNName", "PN 40"}, {"StandardId", 1}, {"PNValue", 40.0}});
        Curve(70, SCMaSValve::ctLiqAlphaH, 0, 0.3, {0.1, 2});
        Curve(71, SCMaSValve::ctLiqAlphaP, 0, 1, {0.7});
        for (int p = 1; p <= 2; ++p)
            Add(db->SIVCPoints,
                {{"CurveId", 70}, {"MeasurePointId", p}, {"x", 0.1 * p}, {"y", 0.1 + 0.2 * p}});
        Add(db->SIVValve, {{"ValveId", 50},
                           {"SeriesID", 3},
                           {"DN1", 5},
                           {"DN2", 6},
                           {"A0", 100.0},
                           {"HLiqPoly", 70},
                           {"ALiqPoly", 71},
                           {"Flag", "U"}});
        Add(db->SIVValve, {{"ValveId", 51},
                           {"SeriesID", 3},
                           {"DN1", 5},
                           {"DN2", 6},
                           {"A0", 200.0},
                           {"HLiqPoly", 70},
                           {"Flag", "U"}});
        db->SIVSerie->Locate(QStringLiteral("SeriesID"), 3);
        db->FluvonStandard->Locate(QStringLiteral("StandardId"), 1);
        db->SIVValve->Locate(QStringLiteral("ValveId"), 50);
    }

    void TearDown() override {
        YRKComCtrls::SetMessageDlgHook(nullptr);
        ResetTables();
    }

    void ResetTables() {
        for (TClientDataSet* t : {db->SIVSerie, static_cast<TClientDataSet*>(db->SIVValve),
                                  static_cast<TClientDataSet*>(db->SIVCurve), db->SIVCPoints,
                                  db->SIVDNTable, db->SIVPNTable}) {
            t->SetFiltered(false);
            t->SetFilter(QString());
            t->BeforePost = nullptr;
        }
        db->ClearValveDatabase();
    }

    // A polynomial curve of series 3; missing coefficients are 0. The name
    // and errors show whether a later write touched the row.
    void Curve(int Id, SCMaSValve::teCurveTypeIds Type, double Tmin, double Tmax,
               std::initializer_list<double> K) {
        Add(db->SIVCurve, {{"CurveID", Id},
                           {"SeriesID", 3},
                           {"CurveTypeID", int(Type)},
                           {"FunctionTypeID", 1},
                           {"Curvename", "gemessen"},
                           {"Tmin", Tmin},
                           {"Tmax", Tmax},
                           {"PolyLevel", int(K.size()) - 1},
                           {"Ylog", false},
                           {"MeanError", 0.01},
                           {"MaxError", 0.02}});
        db->SIVCurve->Edit();
        for (int i = 0; i < 10; ++i)
            db->SIVCurve->FieldByName(QStringLiteral("K%1").arg(i))
                ->SetAsFloat(i < int(K.size()) ? K.begin()[i] : 0.0);
        db->SIVCurve->Post();
    }

    // A new entry document, calculating.
    static std::unique_ptr<TSCMaSValve> NewDocument() {
        auto d = std::make_unique<TSCMaSValve>();
        d->SetActive(true);
        return d;
    }

    // The entries of valve 50 as the editor leaves them: its sizes, A0 and
    // lift curve (equal to curve 70), nothing else.
    static void EnterValve50(TSCMaSValve& d) {
        TMCMaSValve* m = d.GetMainCalcModuleaSValve();
        m->DN1()->SetText(QStringLiteral("DN 25"));
        m->DN2()->SetText(QStringLiteral("DN 40"));
        m->A0()->SetValue(100);
        LoadCurve(d, aw2hLiq, {0.1L, 2}, 0, 0.3L);
        d.Calculate();
    }

    static void LoadCurve(TSCMaSValve& d, teAWs2 Kind, std::initializer_list<Extended> K,
                          Extended Tmin, Extended Tmax, int FunctionType = 1) {
        Extended k[10] = {};
        int i = 0;
        for (Extended v : K)
            k[i++] = v;
        d.GetMainCalcModuleaSValve()->GetSIVDescription()->GetAlphaWFunction(Kind)->LoadByHand(
            k[0], k[1], k[2], k[3], k[4], k[5], k[6], k[7], k[8], k[9], false, Tmax, Tmin,
            FunctionType);
    }

    static int Count(TClientDataSet* Table, const QString& Filter = QString()) {
        TYRKClientDataSet all;
        all.CloneCursor(Table, true);
        if (!Filter.isEmpty()) {
            all.SetFilter(Filter);
            all.SetFiltered(true);
        }
        return all.RecordCount();
    }

    // The row of an id, as a cursor of its own; null when there is none.
    static std::unique_ptr<TYRKClientDataSet> Row(TClientDataSet* Table, const char* Key, int Id) {
        auto row = std::make_unique<TYRKClientDataSet>();
        row->CloneCursor(Table, true);
        if (!row->Locate(QString::fromLatin1(Key), Id)) return nullptr;
        return row;
    }

    static QVariant Field(TDataSet& Row, const char* Name) {
        return Row.FieldByName(QString::fromLatin1(Name))->Value();
    }

    static bool IsNull(TDataSet& Row, const char* Name) {
        return Row.FieldByName(QString::fromLatin1(Name))->IsNull();
    }

    TDataModuleSIVDB* db = nullptr;
    QStringList Boxes;
    QList<TMsgDlgType> Kinds;
};
