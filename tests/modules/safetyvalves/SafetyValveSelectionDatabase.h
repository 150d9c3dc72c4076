// Rows of the process's safety-valve database for the selection tests and
// benchmarks: typed in by name, cleared again at the end.
#pragma once

#include "base/rtl/DBClient.h"
#include "core/database/DMSiVDB.h"

#include <QString>
#include <QVariant>

#include <map>

namespace SafetyValveSelectionTest {

using TNamed = std::map<QString, QVariant>;

// The map hands the fields over sorted by name, not in the order typed: for a valve, A0 is set
// before ValveId. A name listed twice in the braces keeps its first value. Post comes after the
// last field, so the row goes in as a whole.
inline void Add(TClientDataSet* Table, const TNamed& Values) {
    Table->Append();
    for (const auto& [name, value] : Values)
        Table->FieldByName(name)->SetValue(value);
    Table->Post();
}

// Clears on construction too, so rows left by an earlier test don't leak in. The tables belong to
// the process: two instances alive at once share them, and the end of either wipes the other's
// rows.
struct TSelectionDatabase {
    TSelectionDatabase() : DB(DMSiVDB::DataModuleSIVDB()) { Clear(); }
    ~TSelectionDatabase() { Clear(); }
    void Clear() {
        DB->ClearValveDatabase();
        DB->SetLanguageNo(1);
        // A filter left on could hide rows added afterwards.
        for (TClientDataSet* t : {DB->SIVManufacturer, DB->SIVSerie, DB->SIVMatCross,
                                  static_cast<TClientDataSet*>(DB->SIVValve), DB->SIVDNTable,
                                  DB->SIVPNTable, DB->SIVMaterial})
            t->SetFiltered(false);
    }
    void Manufacturer(int Id, const char* Name, const char* Link = "") {
        Add(DB->SIVManufacturer,
            {{"ManufacturerID", Id}, {"ManufacturerName", Name}, {"EnglishLink", Link}});
    }
    // A series for gases and liquids unless the values say otherwise.
    void Series(int Id, int Manufacturer, const char* Name, TNamed More = {}) {
        TNamed values{{"SeriesID", Id},     {"ManufacturerID", Manufacturer},
                      {"SeriesName", Name}, {"StandardId", 1},
                      {"Gas", true},        {"Liquid", true},
                      {"API526", 0}};
        // Indexing replaces a default or adds a new field, where insert would keep the default.
        // With Gas given as false, Liquid stays true.
        for (auto& [k, v] : More)
            values[k] = v;
        Add(DB->SIVSerie, values);
    }
    void Valve(int Id, int Series, double A0, TNamed More = {}) {
        // DN1 and DN2 hold row ids, not diameters: the default 1 refers to the entry that Size
        // adds with Id 1.
        TNamed values{
            {"ValveId", Id}, {"SeriesID", Series}, {"A0", A0},           {"DN1", 1},
            {"DN2", 1},      {"PN1", 1},           {"AlphaWGas", 0.8},   {"AlphaWLiquid", 0.5},
            {"pMin", 0.5},   {"pMax", 100.0},      {"TypNo", QString()}, {"Flag", "K"}};
        for (auto& [k, v] : More)
            values[k] = v;
        Add(DB->SIVValve, values);
    }
    void Material(int Id, const char* English, const char* German) {
        Add(DB->SIVMaterial,
            {{"MaterialId", Id}, {"EnglishName", English}, {"GermanName", German}});
    }
    void SeriesMaterial(int Series, int Material, double tMin = -200, double tMax = 600) {
        Add(DB->SIVMatCross,
            {{"SeriesID", Series}, {"MaterialId", Material}, {"tMin", tMin}, {"tMax", tMax}});
    }
    // Series defaults to StandardId 1, so sizes meant for such a series take Standard 1.
    void Size(int Id, int Standard, const char* Name, double Value) {
        Add(DB->SIVDNTable, {{"NominalDiameterId", Id},
                             {"StandardId", Standard},
                             {"DNName", Name},
                             {"DNValue", Value}});
    }
    void PressureClass(int Id, int Standard, const char* Name, double Value) {
        Add(DB->SIVPNTable, {{"PressureClassId", Id},
                             {"StandardId", Standard},
                             {"PNName", Name},
                             {"PNValue", Value}});
    }

    // Borrowed from the process and not deleted here.
    TDataModuleSIVDB* DB;
};

} // namespace SafetyValveSelectionTest
