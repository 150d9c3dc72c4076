/*
 * Compiled-in rating rows are copied into five client data sets, so that callers can read them as
 * ordinary tables. Rows are written by field position, not by field name, so each field list, its
 * row struct and the value list in LoadRows must keep the same column order. The constructor
 * declares the tables first and then calls LoadRows, which empties and refills them and can
 * therefore be repeated. A material row finds its curve points through CurveID, and the function
 * at the end hands out one shared module.
 */
#include "modulebase/DMPressureRating.h"

#include "base/rtl/DBClient.h"
#include "core/database/DBLayouts.h"

#include <QVariant>

#include <initializer_list>

namespace {

using DBLayouts::TFieldSpec;
constexpr TFieldType A = ftString, I = ftInteger, B = ftBoolean, F = ftFloat;

// The eight class columns must stay in the order of TAsmeRow::p, because LoadRows writes p[0] to
// class150 and so on up to p[7] to class4500.
constexpr TFieldSpec cASMEB165[] = {{"ID", I},        {"MatGroupID", I}, {"T", I},
                                    {"class150", I},  {"class300", I},   {"class400", I},
                                    {"class600", I},  {"class900", I},   {"class1500", I},
                                    {"class2500", I}, {"class4500", I}};
// CurveID is the link to the curve table below; MSMatID is shared by the rows of one material,
// which differ in PNID.
constexpr TFieldSpec cSIModStandardMaterialRatings[] = {
    {"CurveID", I}, {"MSMatID", I}, {"MatName", A, 50}, {"StandardName", A, 50},
    {"PNID", I},    {"tMin", F},    {"tmax", F}};
constexpr TFieldSpec cSIModStandardMaterialRatingCurves[] = {
    {"ID", I}, {"CurveID", I}, {"T", F}, {"p", F}};
constexpr TFieldSpec cSIEN1092MaterialRatings[] = {
    {"CurveID", I}, {"MatName", A, 50}, {"NoSrttWarning", B}, {"tMin", F}, {"tMax", F}};
constexpr TFieldSpec cSIEN1092MaterialRatingCurves[] = {
    {"ID", I}, {"CurveID", I}, {"T", F}, {"Rp_Srt", F}};

// ASME B16.5, ratings of the group 1.1 materials (Table 2-1.1): T in °F, then the
// permitted gauge pressure in psi of classes 150, 300, 400, 600, 900, 1500,
// 2500 and 4500. Only these rows of group number 1 are carried; the other
// rows of the standard and the mapping of the other group numbers to its
// material groups are not available here.
struct TAsmeRow {
    int32_t Group, T, p[8];
};
// Temperatures rise within the group. The rows for -20 and 100 carry equal ratings, so the rating
// stays flat over that range: class 150 is 285 psi at both and falls to 260 psi at 200 °F.
constexpr TAsmeRow cAsmeRows[] = {
    {1, -20, {285, 740, 985, 1480, 2220, 3705, 6170, 11110}},
    {1, 100, {285, 740, 985, 1480, 2220, 3705, 6170, 11110}},
    {1, 200, {260, 680, 905, 1360, 2035, 3395, 5655, 10185}},
    {1, 300, {230, 655, 870, 1310, 1965, 3270, 5450, 9815}},
};

// DIN 2401 flanges: CurveID, MSMatID, MatName, StandardName, PNID (PN index
// plus 1), tMin and tmax in °C.
struct TDinMaterial {
    int32_t Curve, Material;
    const char* Name;
    int32_t PN;
    double TMin, TMax;
};
// Only the first row of a material carries its name; the later rows repeat the material number
// with an empty name, so a material must be recognised by MSMatID. The PN index agrees with the
// curve's value at 120 °C: 4 goes with 16 bar, 5 with 25 bar and 6 with 40 bar, up to 12 with 400
// bar.
constexpr TDinMaterial cDinMaterials[] = {
    {1, 1, "0.6025 GG 25", 4, 120, 300},
    {2, 2, "0.7043 GGG-40.3", 4, 120, 350},
    {3, 2, "", 5, 120, 350},
    {4, 2, "", 6, 120, 350},
    {5, 3, "1.0305/1.0570", 4, 120, 450},
    {6, 3, "", 5, 120, 450},
    {7, 3, "", 6, 120, 450},
    {8, 3, "", 7, 120, 450},
    {9, 3, "", 8, 120, 450},
    {10, 3, "", 9, 120, 450},
    {11, 3, "", 10, 120, 450},
    {12, 3, "", 11, 120, 450},
    {13, 3, "", 12, 120, 450},
};

// A curve point: the curve, the temperature in °C and the value.
struct TPoint {
    // The points of a curve stand together in rising temperature, and the first and last T equal
    // the limits in its material row. DIN curve 1 runs from 120 to 300 °C, just as its material
    // row says, so a point added at either end needs the limit changed as well.
    int32_t Curve;
    double T, Value;
};

// DIN 2401 permitted gauge pressure in bar.
constexpr TPoint cDinCurves[] = {
    {1, 120, 16},   {1, 200, 13},   {1, 250, 11},   {1, 300, 10},   {2, 120, 16},   {2, 200, 13},
    {2, 250, 11},   {2, 300, 10},   {2, 350, 9},    {3, 120, 25},   {3, 200, 20},   {3, 250, 18},
    {3, 300, 16},   {3, 350, 14},   {4, 120, 40},   {4, 200, 32},   {4, 250, 28},   {4, 300, 24},
    {4, 350, 21},   {5, 120, 16},   {5, 200, 14},   {5, 250, 13},   {5, 300, 11},   {5, 350, 10},
    {5, 400, 8},    {5, 450, 6},    {6, 120, 25},   {6, 200, 22},   {6, 250, 20},   {6, 300, 17},
    {6, 350, 16},   {6, 400, 13},   {6, 450, 10},   {7, 120, 40},   {7, 200, 35},   {7, 250, 32},
    {7, 300, 28},   {7, 350, 24},   {7, 400, 21},   {7, 450, 18},   {8, 120, 63},   {8, 200, 50},
    {8, 250, 45},   {8, 300, 40},   {8, 350, 36},   {8, 400, 32},   {8, 450, 28},   {9, 120, 100},
    {9, 200, 80},   {9, 250, 70},   {9, 300, 60},   {9, 350, 56},   {9, 400, 50},   {9, 450, 46},
    {10, 120, 160}, {10, 200, 130}, {10, 250, 112}, {10, 300, 96},  {10, 350, 90},  {10, 400, 80},
    {10, 450, 70},  {11, 120, 250}, {11, 200, 200}, {11, 250, 175}, {11, 300, 150}, {11, 350, 140},
    {11, 400, 125}, {11, 450, 110}, {12, 120, 320}, {12, 200, 250}, {12, 250, 225}, {12, 300, 192},
    {12, 350, 180}, {12, 400, 160}, {12, 450, 140}, {13, 120, 400}, {13, 200, 320}, {13, 250, 280},
    {13, 300, 240}, {13, 350, 225}, {13, 400, 200}, {13, 450, 175},
};

// EN 1092-1 materials: CurveID, MatName, NoSrttWarning, tMin and tMax in °C.
struct TEnMaterial {
    int32_t Curve;
    const char* Name;
    bool NoSrttWarning;
    double TMin, TMax;
};
// Curve numbers start at 1 here as they do for DIN 2401. The two sets do not collide because their
// materials and points go into separate tables.
constexpr TEnMaterial cEnMaterials[] = {
    {1, "1.0619", false, 100, 500}, {2, "1.4408", false, 20, 400}, {3, "1.4571", true, 50, 550},
    {4, "1.0425", false, 150, 500}, {5, "1.4404", true, 45, 550},  {6, "1.4581", true, 20, 550},
    {7, "1.7357", false, 350, 550},
};

// EN 1092-1 strength values in N/mm².
constexpr TPoint cEnCurves[] = {
    {1, 100, 210}, {1, 200, 175}, {1, 300, 145}, {1, 350, 135}, {1, 400, 130}, {1, 450, 83},
    {1, 500, 40},  {2, 20, 210},  {2, 100, 170}, {2, 200, 135}, {2, 300, 115}, {2, 400, 105},
    {3, 50, 210},  {3, 100, 182}, {3, 150, 170}, {3, 200, 162}, {3, 250, 156}, {3, 300, 148},
    {3, 350, 144}, {3, 400, 140}, {3, 450, 135}, {3, 500, 132}, {3, 550, 130}, {4, 150, 210},
    {4, 200, 192}, {4, 250, 171}, {4, 300, 154}, {4, 350, 141}, {4, 400, 134}, {4, 410, 133},
    {4, 420, 114}, {4, 430, 100}, {4, 440, 88},  {4, 450, 77},  {4, 460, 66},  {4, 470, 56},
    {4, 480, 47},  {4, 490, 39},  {4, 500, 32},  {5, 45, 210},  {5, 100, 177}, {5, 150, 161},
    {5, 200, 148}, {5, 250, 139}, {5, 300, 133}, {5, 350, 127}, {5, 400, 123}, {5, 450, 118},
    {5, 500, 114}, {5, 550, 112}, {6, 20, 210},  {6, 100, 185}, {6, 200, 160}, {6, 300, 145},
    {6, 400, 130}, {6, 500, 120}, {6, 550, 115}, {7, 350, 210}, {7, 400, 200}, {7, 450, 190},
    {7, 500, 117}, {7, 550, 55},
};

// Appends one record, giving the n-th value to the n-th field. A shorter list leaves the remaining
// fields unset, while a longer one would address fields the table does not have.
void AppendRow(TClientDataSet* Table, std::initializer_list<QVariant> Values) {
    Table->Append();
    int i = 0;
    for (const QVariant& v : Values) {
        // Values travel as text, a boolean as "true" or "false". An invalid QVariant skips its
        // field but still counts as a position; an empty material name is a valid value and is
        // written as an empty string.
        if (v.isValid()) Table->Fields(i)->SetAsString(v.toString());
        ++i;
    }
    Table->Post();
}

// The array length is deduced, so points can be added without touching a count. IDs restart at 1
// with each call, which suits one call per emptied table; a second call on the same table would
// repeat them.
template <std::size_t N> void FillCurves(TClientDataSet* Table, const TPoint (&Points)[N]) {
    int32_t id = 0;
    for (const TPoint& p : Points)
        AppendRow(Table, {++id, p.Curve, p.T, p.Value});
}

} // namespace

// Each table is created with this object as its owner, which is why the destructor has nothing to
// delete. All five pointers must be set before LoadRows runs, since it walks through every one of
// them.
TDataModulePressureRating::TDataModulePressureRating(QObject* Owner) : QObject(Owner) {
    using DBLayouts::DeclaredTable;
    using DBLayouts::MakeFieldDefs;
    ASMEB165 = DeclaredTable(new TClientDataSet(this), "ASMEB165", MakeFieldDefs(cASMEB165));
    SIModStandardMaterialRatings =
        DeclaredTable(new TClientDataSet(this), "SIModStandardMaterialRatings",
                      MakeFieldDefs(cSIModStandardMaterialRatings));
    SIModStandardMaterialRatingCurves =
        DeclaredTable(new TClientDataSet(this), "SIModStandardMaterialRatingCurves",
                      MakeFieldDefs(cSIModStandardMaterialRatingCurves));
    SIEN1092MaterialRatings = DeclaredTable(new TClientDataSet(this), "SIEN1092MaterialRatings",
                                            MakeFieldDefs(cSIEN1092MaterialRatings));
    SIEN1092MaterialRatingCurves =
        DeclaredTable(new TClientDataSet(this), "SIEN1092MaterialRatingCurves",
                      MakeFieldDefs(cSIEN1092MaterialRatingCurves));
    LoadRows();
}

TDataModulePressureRating::~TDataModulePressureRating() = default;

void TDataModulePressureRating::LoadRows() {
    for (TClientDataSet* t :
         {ASMEB165, SIModStandardMaterialRatings, SIModStandardMaterialRatingCurves,
          SIEN1092MaterialRatings, SIEN1092MaterialRatingCurves}) {
        // Dropping the filter and the old rows first makes a repeated load give the same rows and
        // IDs again instead of adding duplicates.
        t->SetFiltered(false);
        t->EmptyDataSet();
    }
    int32_t id = 0;
    for (const TAsmeRow& r : cAsmeRows)
        AppendRow(ASMEB165, {++id, r.Group, r.T, r.p[0], r.p[1], r.p[2], r.p[3], r.p[4], r.p[5],
                             r.p[6], r.p[7]});
    for (const TDinMaterial& m : cDinMaterials)
        AppendRow(SIModStandardMaterialRatings, {m.Curve, m.Material, QString::fromLatin1(m.Name),
                                                 QStringLiteral("DIN 2401"), m.PN, m.TMin, m.TMax});
    FillCurves(SIModStandardMaterialRatingCurves, cDinCurves);
    for (const TEnMaterial& m : cEnMaterials)
        AppendRow(SIEN1092MaterialRatings,
                  {m.Curve, QString::fromLatin1(m.Name), m.NoSrttWarning, m.TMin, m.TMax});
    FillCurves(SIEN1092MaterialRatingCurves, cEnCurves);
    // Appending leaves each cursor on the last row written; the tables are handed over standing on
    // their first row.
    for (TClientDataSet* t :
         {ASMEB165, SIModStandardMaterialRatings, SIModStandardMaterialRatingCurves,
          SIEN1092MaterialRatings, SIEN1092MaterialRatingCurves})
        t->First();
}

namespace DMPressureRating {

TDataModulePressureRating* DataModulePressureRating() {
    // The local static is built once, even when several threads arrive together, and lives until
    // the program ends. Callers share its cursors and filters and must not delete it.
    static TDataModulePressureRating module;
    return &module;
}

} // namespace DMPressureRating
