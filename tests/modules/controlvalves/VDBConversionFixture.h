// The process's valve database and exchange tables, emptied for a test of
// the valve database conversion and emptied again after it: nominal sizes
// DN 50 (2"), DN 80 (3"), DN 100 (4"), the ratings PN 16, PN 40 and class
// 300, message boxes answered in turn and the progress window watched. The
// names and figures are made up for the tests.
#pragma once

#include "base/controls/YRKExtCtrlsDataSet.h"
#include "base/rtl/DBClient.h"
#include "base/rtl/SyncObjs.h"
#include "core/database/dmValveDB.h"
#include "modules/controlvalves/DMValves.h"
#include "modules/controlvalves/fNewDNPN.h"
#include "modules/controlvalves/uVDBConversion.h"
#include "tests/modules/controlvalves/DMValvesTestSupport.h"

#include <QStringList>
#include <QVariant>

#include <gtest/gtest.h>

#include <memory>
#include <tuple>

class TVDBConversionTest : public testing::Test {
protected:
    using TValues = DMValvesTestSupport::TValues;

    void SetUp() override {
        db = dmValveDB::DataModuleVDB();
        ResetFilters();
        db->ClearValveDatabase();
        if (!DMValves::DataModuleValves()) DMValves::Create();
        daf = DMValves::DataModuleValves();
        daf->EmptyDAF();
        for (TClientDataSet* t : ExchangeTables()) {
            t->SetFiltered(false);
            t->SetFilter(QString());
        }
        int id = 1;
        for (const auto& [dn, ansi, value, inch] :
             {std::tuple{"DN 50", "2\"", 50.0, 50.8}, std::tuple{"DN 80", "3\"", 80.0, 76.2},
              std::tuple{"DN 100", "4\"", 100.0, 101.6}})
            Row(db->FOVDNTable, {{"NominalDiameterId", id++},
                                 {"StandardId", 1},
                                 {"DNName", dn},
                                 {"DNValue", value},
                                 {"ANSIDNName", ansi},
                                 {"ANSIDNValue", inch}});
        Row(db->FOVPNTable,
            {{"PressureClassID", 1}, {"PNName", "PN 16"}, {"StandardId", 1}, {"PNValue", 16}});
        Row(db->FOVPNTable,
            {{"PressureClassID", 2}, {"PNName", "PN 40"}, {"StandardId", 1}, {"PNValue", 40}});
        Row(db->FOVPNTable,
            {{"PressureClassID", 3}, {"PNName", "class 300"}, {"StandardId", 2}, {"PNValue", 50}});
    }

    void TearDown() override {
        TFormNewDN::SetHook(nullptr);
        TFormNewPN::SetHook(nullptr);
        ResetFilters();
        db->ClearValveDatabase();
        daf->EmptyDAF();
    }

    std::vector<TClientDataSet*> ExchangeTables() const {
        return {daf->ClientDataSetSeries, daf->ClientDataSetValves, daf->ClientDataSetSLC,
                daf->ClientDataSetMaterials};
    }

    void ResetFilters() {
        for (TClientDataSet* t : db->ClientDataSets()) {
            t->SetFiltered(false);
            t->SetFilter(QString());
        }
    }

    static void Row(TClientDataSet* Table, const TValues& Values) {
        DMValvesTestSupport::AddRow(*Table, Values);
    }
    static void Row(TClientDataSet* Table,
                    std::initializer_list<std::pair<const char*, QVariant>> Values) {
        TValues v;
        for (const auto& [f, x] : Values)
            v.emplace_back(QString::fromLatin1(f), x);
        DMValvesTestSupport::AddRow(*Table, v);
    }

    // An exchange series of the maker "Alpha" (id 1 in the exchange tables).
    void ExchangeSeries(int Id, const QString& Caption, TValues More = {}) {
        TValues v{{"SeriesID", Id},     {"Caption", Caption}, {"ManufacturerName", "Alpha"},
                  {"StandardID", 1},    {"ValveTypeID", 1},   {"KVorCV", 1},
                  {"FlowDirection", 1}, {"Dependency", 1},    {"TrimType", 11}};
        for (auto& m : More)
            v.push_back(m);
        Row(daf->ClientDataSetSeries, v);
    }

    // An exchange valve of series SeriesId with a linear characteristic.
    void ExchangeValve(int SeriesId, const QString& DN, double Kvs, TValues More = {}) {
        TValues v{{"SeriesID", SeriesId},
                  {"DN", DN},
                  {"Kvs", Kvs},
                  {"CharacteristicId", 0},
                  {"Flag", "U"}};
        for (int i = 0; i < 10; ++i)
            v.emplace_back(QStringLiteral("Cv/Cv100(%1%)").arg(i * 10), 0.1 * i);
        for (auto& m : More) {
            bool set = false;
            for (auto& [name, value] : v)
                if (name.compare(m.first, Qt::CaseInsensitive) == 0) value = m.second, set = true;
            if (!set) v.push_back(m);
        }
        Row(daf->ClientDataSetValves, v);
    }

    // Rows of a table, each a cursor of its own without filter.
    int Count(TClientDataSet* Table, const QString& Filter = QString()) {
        TYRKClientDataSet all;
        all.CloneCursor(Table, true);
        if (!Filter.isEmpty()) {
            all.SetFilter(Filter);
            all.SetFiltered(true);
        }
        return all.RecordCount();
    }

    std::unique_ptr<TYRKClientDataSet> RowOf(TClientDataSet* Table, const QString& Filter) {
        auto row = std::make_unique<TYRKClientDataSet>();
        row->CloneCursor(Table, true);
        row->SetFilter(Filter);
        row->SetFiltered(true);
        if (row->IsEmpty()) return nullptr;
        row->First();
        return row;
    }

    static QVariant Value(TDataSet& Row, const char* Name) {
        return Row.FieldByName(QString::fromLatin1(Name))->Value();
    }

    TDataModuleVDB* db = nullptr;
    TDataModuleValves* daf = nullptr;
    DMValvesTestSupport::TBoxAnswers Boxes;
    DMValvesTestSupport::TProgressProbe Progress;
    QStringList Log;
};
