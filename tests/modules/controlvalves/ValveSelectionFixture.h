// A small control-valve database for the tests of the valve selection: two
// manufacturers, four series and eleven valves, written to a temporary
// folder and loaded into the process's database as the program loads it.
// The names and figures are made up for the tests.
#pragma once

#include "base/controls/YRKExtCtrlsDataSet.h"
#include "base/rtl/DBClient.h"
#include "core/database/dmValveDB.h"

#include <QTemporaryDir>
#include <QVariant>

#include <gtest/gtest.h>

#include <initializer_list>
#include <utility>
#include <vector>

struct TValveSelectionDatabase {
    struct TValve {
        int Id;
        int Series;
        int DN; // NominalDiameterId
        double Kvs;
        int CharTypeID;             // characteristic ordinal + 1
        QVariant MaxP = QVariant(); // bar, none when invalid
        QVariant Ref1 = QVariant();
    };

    TValveSelectionDatabase() {
        TDataModuleVDB db;
        for (TClientDataSet* t : db.ClientDataSets())
            t->SetLogChanges(false);
        const auto add = [](TClientDataSet* Table,
                            std::initializer_list<std::pair<const char*, QVariant>> Values) {
            Table->Append();
            for (const auto& [field, value] : Values)
                Table->FieldByName(QString::fromLatin1(field))->SetValue(value);
            Table->Post();
        };
        add(db.FOVManufacturer, {{"ManufacturerID", 1}, {"ManufacturerName", "Alpha Armaturen"}});
        add(db.FOVManufacturer, {{"ManufacturerID", 2}, {"ManufacturerName", "Beta Ventile"}});
        int id = 1;
        for (const auto& [name, value] :
             {std::pair{"DN 25", 25.0}, std::pair{"DN 50", 50.0}, std::pair{"DN 80", 80.0},
              std::pair{"DN 100", 100.0}, std::pair{"DN 150", 150.0}})
            add(db.FOVDNTable, {{"NominalDiameterId", id++},
                                {"StandardId", 1},
                                {"DNName", name},
                                {"DNValue", value}});
        // Application: 1 all media, 2 liquids, 3 gases and vapours.
        const auto series = [&](int Id, int Manufacturer, const char* Name, int ValveType,
                                int Application) {
            add(db.FOVSeries, {{"SeriesID", Id},
                               {"ManufacturerID", Manufacturer},
                               {"SeriesName", Name},
                               {"ValveTypeId", ValveType},
                               {"KvOrCv", 1},
                               {"StandardId", 1},
                               {"Application", Application}});
        };
        series(10, 1, "AX 100", 1, 1);
        series(11, 1, "AX 200", 1, 3);
        series(12, 1, "BX 300", 2, 2);
        series(20, 2, "Linea", 1, 1);
        for (const TValve& v : Valves()) {
            db.FOVBase->Append();
            const auto set = [&](const char* Field, const QVariant& Value) {
                db.FOVBase->FieldByName(QString::fromLatin1(Field))->SetValue(Value);
            };
            set("VALVEID", v.Id);
            set("SeriesID", v.Series);
            set("NominalDiameterId", v.DN);
            set("DNValue", cSizes[v.DN - 1]);
            set("KVS", v.Kvs);
            set("kv100m", v.Kvs);
            set("CharTypeID", v.CharTypeID);
            // An xFz of their own above the x of 0.40 of the selection tests'
            // water: the style's typical 0.36 would make it cavitate and ask
            // for a larger size.
            set("Z75", 0.5);
            if (v.MaxP.isValid()) set("max_p", v.MaxP);
            if (v.Ref1.isValid()) set("Ref1", v.Ref1);
            db.FOVBase->Post();
        }
        QString path = Dir.path() + u'/';
        Saved = db.SaveValveDatabase(path, true, false, false, false);
        bool switched = false;
        path = Dir.path() + u'/';
        Loaded =
            Saved && dmValveDB::DataModuleVDB()->LoadValveDatabaseCheckDef(path, switched, true);
    }
    ~TValveSelectionDatabase() { dmValveDB::DataModuleVDB()->ClearValveDatabase(); }

    static constexpr double cSizes[] = {25, 50, 80, 100, 150};
    static const std::vector<TValve>& Valves() {
        static const std::vector<TValve> valves = {
            {101, 10, 1, 4, 1},        {102, 10, 2, 16, 1},
            {103, 10, 2, 25, 1, 16.0}, {104, 10, 3, 63, 2},
            {105, 10, 4, 160, 1},      {106, 10, 5, 360, 1},
            {201, 11, 2, 20, 1},       {202, 11, 3, 80, 1},
            {301, 12, 2, 30, 2},       {302, 12, 3, 90, 2, {}, "R-7"},
            {401, 20, 2, 25, 1},
        };
        return valves;
    }

    QTemporaryDir Dir;
    bool Saved = false;
    bool Loaded = false;
};
