// Materials whose strengths are given at some temperatures only, for the
// tests of the documents that take a strength: made up to show where a
// strength holds, no material data.
//
// - "9.0001" (Werkstoff A, group 1.1): Rp0.2 265, 226, 192, 161 N/mm² at 20,
//   100, 200, 300 °C, Rm 410 at 20 °C only, creep rows at 250 and 300 °C
//   (100 000 h: 200 and 150; 200 000 h: 180 and 120), Rp1.0 of the same four
//   temperatures 20 N/mm² above Rp0.2.
// - "9.0002" (Werkstoff B, group 1.1): Rp0.2 265 and Rm 410 at 20 °C only,
//   as a material entered in the material editor.
// - "9.0003" (Werkstoff C, group 1.1): the allowable stress S 138, 138, 130,
//   122 N/mm² at 20, 100, 200, 300 °C besides Rp0.2 and Rm at 20 °C.
// - "9.0004" (Werkstoff D, group 1.1): the allowable stress S 138 N/mm² at
//   20 °C only.
#pragma once

#include "tests/modulebase/MaterialTablesFixture.h"

#include "base/rtl/DBClient.h"
#include "core/database/DMMatDB.h"
#include "core/framework/CompCalcLinkMessages.h"

#include <QStringList>
#include <QVariant>

#include <initializer_list>
#include <utility>
#include <vector>

// The rows of the three materials in the process's material database, beside
// what it holds; Remove takes them out again.
namespace StrengthMaterialRows {

inline constexpr const char* cA = "9.0001";
inline constexpr const char* cB = "9.0002";
inline constexpr const char* cC = "9.0003";
inline constexpr const char* cD = "9.0004";
inline constexpr int32_t cFirstMatNo = 911, cLastMatNo = 914;
inline constexpr int32_t cGroup = 1;

using Row = std::vector<QVariant>;

inline void Fill(TClientDataSet* Table, const std::vector<Row>& Rows) {
    for (const Row& r : Rows) {
        Table->Append();
        for (size_t i = 0; i < r.size(); ++i)
            if (r[i].isValid()) Table->Fields(int(i))->SetAsString(r[i].toString());
        Table->Post();
    }
}

inline void Add() {
    TDataModuleMatDB* db = DMMatDB::DataModuleMatDB();
    const QVariant none;
    // GroupNo, GroupName, MainGroupNo, lambdaT … Cp20T, rho20, minT, maxT, minWarnT, cf
    if (!db->MatGroup->Locate(QStringLiteral("GroupNo"), cGroup))
        Fill(db->MatGroup, {{cGroup, "1.1 Baustahl", 1, none, none, none, none, none, none, 7850,
                             -10, 450, -10, 5900}});
    // MatNo, DINNo, GroupNo, sMax, rho20, AlValue, AtValue, Flag, Modified,
    // CMValue, tMin, tMax, TWMatClassID, ASMEB165ID
    Fill(db->Material, {{911, cA, cGroup, 100, 7850, 25, 23, "U", none, 5920, -10, 450, 1, 0},
                        {912, cB, cGroup, 100, 7850, 25, 23, "U", none, 5920, -10, 450, 1, 0},
                        {913, cC, cGroup, 100, 7850, 25, 23, "U", none, 5920, -10, 450, 1, 0},
                        {914, cD, cGroup, 100, 7850, 25, 23, "U", none, 5920, -10, 450, 1, 0}});
    // MatNo, MatNameNo, MatStandardNo, LanguageNo, Name
    Fill(db->MatName, {{911, 1, 0, -1, "Werkstoff A"},
                       {912, 1, 0, -1, "Werkstoff B"},
                       {913, 1, 0, -1, "Werkstoff C"},
                       {914, 1, 0, -1, "Werkstoff D"}});
    int32_t id = 9100;
    // One row of the value table: the key s and its pairs (t, y).
    const auto values = [&](int32_t MatNo, int32_t PropType, double s,
                            std::initializer_list<std::pair<double, double>> Pairs) {
        Row r{MatNo, PropType, ++id, s};
        for (const auto& [t, y] : Pairs) {
            r.push_back(t);
            r.push_back(y);
        }
        Fill(db->MatValueTab, {r});
    };
    values(911, 12, 0, {{20, 265}, {100, 226}, {200, 192}, {300, 161}});
    values(911, 16, 0, {{20, 285}, {100, 246}, {200, 212}, {300, 181}});
    values(911, 11, 0, {{20, 410}});
    values(911, 15, 250, {{100000, 200}, {200000, 180}});
    values(911, 15, 300, {{100000, 150}, {200000, 120}});
    values(912, 12, 0, {{20, 265}});
    values(912, 11, 0, {{20, 410}});
    values(913, 12, 0, {{20, 265}});
    values(913, 11, 0, {{20, 410}});
    values(913, 20, 0, {{20, 138}, {100, 138}, {200, 130}, {300, 122}});
    values(914, 20, 0, {{20, 138}});
    db->FillLists();
}

inline void Remove() {
    TDataModuleMatDB* db = DMMatDB::DataModuleMatDB();
    for (TClientDataSet* t :
         {static_cast<TClientDataSet*>(db->Material), db->MatName, db->MatValueTab}) {
        t->SetFiltered(false);
        for (t->First(); !t->Eof();) {
            const int32_t no = t->FieldByName(QStringLiteral("MatNo"))->AsInteger();
            if (no >= cFirstMatNo && no <= cLastMatNo)
                t->Delete();
            else
                t->Next();
        }
    }
    db->FillLists();
}

} // namespace StrengthMaterialRows

// The texts of the container's messages of a number, in its order.
inline QStringList MessageTexts(const TCalcMessageContainer& Container, int32_t No) {
    QStringList texts;
    for (int32_t i = 0; i < Container.GetMessageCount(); ++i)
        if (const TCalcMessage* m = Container.GetMessageItem(i); m->GetNo() == No)
            texts << m->GetMessageText();
    return texts;
}

class StrengthMaterials : public MaterialTables {
protected:
    static constexpr const char* cA = StrengthMaterialRows::cA;
    static constexpr const char* cB = StrengthMaterialRows::cB;
    static constexpr const char* cC = StrengthMaterialRows::cC;
    static constexpr const char* cD = StrengthMaterialRows::cD;

    void SetUp() override {
        MaterialTables::SetUp();
        StrengthMaterialRows::Add();
    }
};
