/*
 * Keeps the substance database in client datasets and finds, for a medium's name or CasNo, the
 * engine or substance type that belongs to it. A load, from server or folder, replaces the tables;
 * AfterLoad then rebuilds the list of names and after it the engine lists, whose display names are
 * looked up in those tables. CheckLanguage filters the names to one language and rebuilds both
 * when that language changes. Name lookups are remembered in process-wide caches, which loads and
 * language changes clear. One shared read/write lock covers tables, lists and caches; a separate
 * mutex covers creating and destroying the module.
 */
#include "core/substances/CDSSubstances.h"

#include "base/controls/YRKExtCtrlsDataSet.h"
#include "base/declarations/BasicDecl.h"
#include "base/declarations/MathUtil.h"
#include "core/substances/uDLLList.h"
#include "base/declarations/uWSConst.h"
#include "base/forms/YRKComCtrls.h"
#include "base/rtl/Classes.h"
#include "base/rtl/DBClient.h"
#include "base/rtl/DBCommon.h"
#include "base/rtl/ResourceString.h"
#include "base/rtl/SyncObjs.h"
#include "base/rtl/Translate.h"
#include "base/text/StrFuncBasic.h"
#include "base/text/StrFuncFiles.h"
#include "core/database/DBLayouts.h"
#include "core/database/DMFQ6Cds.h"
#include "core/database/DMFQ8Cds.h"
#include "core/database/dmSQLDB.h"
#include "core/database/uCDSFuncs.h"
#include "core/database/uDBFuncs.h"
#include "core/framework/CompCalcLinkModules.h"
#include "core/substances/UDBPropertyInterface.h"
#include "core/substances/dmRefProp.h"
#include "core/substances/uAGA8.h"
#include "core/substances/uExtSubstances.h"
#include "core/substances/uGERG2004.h"
#include "core/substances/uGasMixture.h"
#include "core/substances/uRUB2.h"
#include "core/substances/uRefProp.h"
#include "core/windows/UMainOptions.h"
#include "core/windows/dmLanguage.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QThread>
#include <QVariantList>

#include <algorithm>
#include <cmath>
#include <exception>
#include <limits>
#include <mutex>
#include <utility>
#include <vector>

namespace CDSSubstances {

constinit const TResourceString rsMediendatenbank{u"rsMediendatenbank", u"Mediendatenbank"};
constinit const TResourceString rsUsers3CDS{u"rsUsers3CDS", u"Users3.CDS"};
constinit const TResourceString rsUsers4CDS{u"rsUsers4CDS", u"Users4.CDS"};
constinit const TResourceString rsUsers5CDS{u"rsUsers5CDS", u"Users5.CDS"};
constinit const TResourceString rsAGA8CDS{u"rsAGA8CDS", u"aga8.CDS"};
constinit const TResourceString rsLuftRub{u"rsLuftRub", u"Luft.rub"};
// Takes the display name of one medium. EngineBox and MissingLibraryText both format it with a
// single argument, so the text has to keep exactly one %s.
constinit const TResourceString rsModuleNotLoaded{
    u"rsModuleNotLoaded", u"Das Berechnungsmodul fuer %s konnte nicht geladen werden."};

} // namespace CDSSubstances

namespace {

constinit const TResourceString rsStoffdatenbankOeffnen{u"rsStoffdatenbankOeffnen",
                                                        u"Stoffdatenbank oeffnen"};
constinit const TResourceString rsStoffdatenbankUnvollstaendig{
    u"rsStoffdatenbankUnvollstaendig", u"Die Stoffdatenbank ist unvollstaendig"};

using DBLayouts::TFieldSpec;
// Short names for the field types keep each layout row on one line: {"SubstanceName", W, 60} is a
// wide string field of size 60, and {"SubstancesId", I} an integer that needs no size.
constexpr TFieldType A = ftString, W = ftWideString, S = ftSmallint, I = ftInteger, F = ftFloat,
                     D = ftDate, B = ftBoolean;

// One row holds one name of one substance in one language. SubstancesId points to SUBSTANCESID in
// PROBase, and LanguageId is what the language filter set by SetLanguageNo compares.
constexpr TFieldSpec cPROName[] = {{"SubstanceNameId", I},
                                   {"SubstancesId", I},
                                   {"LanguageId", S},
                                   {"SubstanceName", W, 60},
                                   {"Description", W, 120}};
// Order and number of these fields both matter when a folder is loaded. Rows of the FQ6 layout are
// copied by position, so a field inserted in the middle would shift the values behind it.
// LoadFromFolder also recognises older files by their field count alone, so this count must stay
// different from the counts of FQ6ProBase and PROBase901.
constexpr TFieldSpec cPROBase[] = {{"SUBSTANCESID", I},
                                   {"REFERENCEID", S},
                                   {"FORMULA", W, 25},
                                   {"MANUFACTURER", W, 25},
                                   {"COLLECTOR", W, 1},
                                   {"M", F},
                                   {"RHO25", F},
                                   {"RHON", F},
                                   {"ZN", F},
                                   {"TM", F},
                                   {"TS", F},
                                   {"TC", F},
                                   {"PC", F},
                                   {"RHOC", F},
                                   {"ZC", F},
                                   {"OMEGA", F},
                                   {"MY", F},
                                   {"CF", F},
                                   {"Modified", D},
                                   {"CANo", W, 15},
                                   {"Created", D},
                                   {"Author", W, 30},
                                   {"Editor", W, 30},
                                   {"OriginalAuthor", W, 30},
                                   {"OriginalEditor", W, 30},
                                   {"SolutionType", I},
                                   {"MSolv", F},
                                   {"MDiss", F}};
// Links a substance and a property to the curve that describes it; CurveId is the key of PROCurve
// and also appears in PROCPoints as CURVEID.
constexpr TFieldSpec cPROCross[] = {{"PropertyId", S}, {"SubstancesId", I}, {"CurveId", I}};
// Leading fields of a curve row. They are kept apart from the closing ones because PROCurveLayout
// generates the coefficient fields k0 to k9 between the two parts.
constexpr TFieldSpec cPROCurveHead[] = {
    {"CurveId", I}, {"FunctionTypeId", S}, {"tmin", F}, {"tmax", F}};
constexpr TFieldSpec cPROCurveTail[] = {
    {"PolyLevel", S}, {"Ylog", B}, {"MeanError", F}, {"MaxError", F}};
constexpr TFieldSpec cPROCPoints[] = {{"CURVEID", I}, {"MEASUREPOINTID", S}, {"X", F}, {"Y", F}};
constexpr TFieldSpec cPROValueTabHead[] = {
    {"SubstancesID", I}, {"PropType", S}, {"SolValueTab", I}, {"c", F}};
constexpr TFieldSpec cFluvonLanguages[] = {{"LANGUAGEID", S}, {"LANGUAGETEXT", A, 25}};
// The constructor fills this table by field position, 0 for Id up to 13 for CasNo. Moving or
// inserting a field here means changing those numbers as well.
constexpr TFieldSpec cPROThermodyn2[] = {
    {"Id", I},     {"Name_D", A, 50}, {"Name_E", A, 50}, {"Formula", A, 25}, {"DLLName", A, 25},
    {"SlotId", S}, {"pc", F},         {"tc", F},         {"tt", F},          {"ts", F},
    {"M", F},      {"RhoN", F},       {"FunctionID", S}, {"CasNo", A, 40}};

// Number of t/y pairs in one PROValueTab row. Changing it changes the table layout, and with it
// the field definitions that the load uses for the tables set aside.
constexpr int cValueTabPoints = 20;
// Sorts the value tables by substance, property and table number. It is set when the table is
// declared and again after each load.
const QString cValueTabIndex = QStringLiteral("SubstancesID;PropType;SolValueTab");

// Entries at the head of the substance list (water, pulp, natural gas, GERG
// mixture, gas mixture) answer even while their engine is inactive, so that
// the medium reports the missing library instead of passing for a database
// fluid.
constexpr int cAlwaysOffered = 5;

// Builds the layout from three parts: 4 leading fields, the 10 coefficients k0 to k9 and 4 closing
// fields, 18 in all. The loop runs to and including 9.
TFieldDefs PROCurveLayout() {
    TFieldDefs defs = DBLayouts::MakeFieldDefs(cPROCurveHead);
    for (int k = 0; k <= 9; ++k)
        defs.Add(QStringLiteral("k%1").arg(k), ftFloat);
    for (const TFieldSpec& f : cPROCurveTail)
        defs.Add(QString::fromLatin1(f.Name), f.DataType, f.Size);
    return defs;
}

// Appends the points as interleaved pairs, t1, y1, t2, y2 and so on to t20, y20. With the 4
// leading fields a row has 4 + 2 * 20 = 44 fields.
TFieldDefs PROValueTabLayout() {
    TFieldDefs defs = DBLayouts::MakeFieldDefs(cPROValueTabHead);
    for (int p = 1; p <= cValueTabPoints; ++p) {
        defs.Add(QStringLiteral("t%1").arg(p), ftFloat);
        defs.Add(QStringLiteral("y%1").arg(p), ftFloat);
    }
    return defs;
}

// One fluid of the outside property libraries; NaN: not available.
struct TThermodynRow {
    int32_t Id;
    const char* NameD;
    const char* NameE;
    const char* Formula;
    // Empty in the rows for natural gas and the mixtures, and FillExtSubstances skips such rows
    // because it makes those engines itself. The air row names Luft.rub, which turns its engine
    // into stAir instead of stRUBochum.
    const char* DLLName;
    // Handed to the engine as its slot number. FillExtSubstances offers a library fluid in the
    // general list only when this is above 0, so the -1 of the water and pulp rows keeps them from
    // being listed there as ordinary library fluids.
    int16_t SlotId;
    double pc, tc, tt, ts, M, RhoN; // bar, °C, °C, °C, kg/kmol, kg/m³ at 0 °C and 1.01325 bar
    // Handed to the engine both as its function number and with the fluid itself. Air and the
    // mixture rows carry -1, which is also what SelectFluidRow reports when no row was found.
    int16_t FunctionID;
    // Pulp, natural gas and the mixtures have no registry number, so their rows repeat the starred
    // name here. The field is therefore filled in every row, but does not hold a number in every
    // row.
    const char* CasNo;
};

// NaN does not compare equal to anything, itself included, so code has to test for it with
// std::isnan. The constructor does so and leaves the table field null, which FieldValue later
// turns into MathUtil::NA.
constexpr double cNone = std::numeric_limits<double>::quiet_NaN();

// Constants: ethylene, water and pulp as the database has always shipped
// them; ammonia (Tillner-Roth, Harms-Watzenberg and Baehr 1993) and air
// (Lemmon, Jacobsen, Penoncello and Friend 2000) as python3-iapws 1.5.3 gives
// them (its critical or maxcondentherm point, triple or solidification point,
// normal boiling point, molar mass and the density at 0 °C and 1.01325 bar).
// The other rows take theirs from databases/fluid-table-constants.tsv, which
// names the public sources (the constants of the reference equations of state,
// the PSRK appendix, Perry's vapour pressure equations) and how the normal
// density follows from them; every molar mass is the sum of the standard
// atomic weights over the formula. Empty: dipropyl ether's triple and boiling
// points, the boiling points of carbon dioxide and sulphur hexafluoride, which
// sublime, and the mixture rows.
constexpr TThermodynRow cThermodyn2[] = {
    {1, "Ethylen", "Ethylene", "C2H4", "users3.cds", 81, 50.4, 9.25, -169.15, -103.75, 28.054,
     1.2611, 16, "74-85-1"},
    {2, "Ammoniak", "Ammonia", "NH3", "users3.cds", 81, 113.33, 132.25, -77.655, -33.326465166,
     17.03026, 0.771484137, 53, "7664-41-7"},
    {3, "Argon", "Argon", "Ar", "users3.cds", 81, 48.63, -122.463, -189.3442, -185.8478638, 39.948,
     1.78396159, 41, "7440-37-1"},
    {4, "n-Butan", "Butane n", "C4H10", "users3.cds", 81, 37.96, 151.975, -138.255, -0.490099474,
     58.1222, 2.702364852, 4, "106-97-8"},
    {5, "Chlor", "Chlorine", "Cl2", "users3.cds", 81, 76.424, 143.7154, -100.98, -33.95236211,
     70.906, 3.215913136, 44, "7782-50-5"},
    {6, "Cyclohexan", "Cyclohexane", "C6H12", "users3.cds", 81, 40.805, 280.45, 6.71, 80.71494837,
     84.15948, 3.754778012, 18, "110-82-7"},
    {7, "Ethan", "Ethane", "C2H6", "users3.cds", 81, 48.722, 32.172, -182.782, -88.58141217,
     30.06904, 1.355045268, 2, "74-84-0"},
    {8, "n-Heptan", "Heptane n", "C7H16", "users3.cds", 81, 27.3573, 267.05, -90.6, 98.40036048,
     100.20194, 4.4705129, 7, "142-82-5"},
    {9, "n-Hexan", "Hexane n", "C6H14", "users3.cds", 81, 30.441, 234.67, -95.32, 68.71561663,
     86.17536, 3.844716565, 6, "110-54-3"},
    {10, "Isobutan", "Isobutane", "C4H10", "users3.cds", 81, 36.29, 134.66, -159.42, -11.74898536,
     58.1222, 2.689547157, 15, "75-28-5"},
    {11, "Kohlendioxid", "Carbondioxide", "CO2", "users3.cds", 81, 73.773, 30.9782, -56.558, cNone,
     44.0095, 1.976834534, 51, "124-38-9"},
    {12, "Methan", "Methane", "CH4", "users3.cds", 81, 45.992, -82.586, -182.4559, -161.4827945,
     16.04246, 0.7174590949, 1, "74-82-8"},
    {13, "Neon", "Neon", "Ne", "users3.cds", 81, 26.6163, -228.75, -248.5939, -246.0500203, 20.1797,
     0.8998466901, 40, "7440-01-9"},
    {14, "n-Octan", "Octane n", "C8H18", "users3.cds", 81, 24.8359, 295.59, -56.78, 125.6437551,
     114.22852, 5.096309236, 8, "111-65-9"},
    {15, "n-Pentan", "Pentane n", "C5H12", "users3.cds", 81, 33.675, 196.55, -129.68, 36.05934582,
     72.14878, 3.21892023, 5, "109-66-0"},
    {16, "Propan", "Propane", "C3H8", "users3.cds", 81, 42.512, 96.74, -187.625, -42.11375209,
     44.09562, 2.010464384, 3, "74-98-6"},
    {17, "Propylen", "Propylene", "C3H6", "users3.cds", 81, 45.55, 91.061, -185.197, -47.61912875,
     42.07974, 1.913679257, 17, "115-07-1"},
    {18, "R11", "R11", "CCl3F", "users3.cds", 81, 44.07638, 197.96, -110.47, 23.70824278,
     137.368103, 6.128682513, 60, "75-69-4"},
    {19, "R113", "R113", "C2Cl3F3", "users3.cds", 81, 33.922, 214.06, -36.22, 47.58521618,
     187.37561, 8.359769082, 66, "76-13-1"},
    {20, "R12", "R12", "CCl2F2", "users3.cds", 81, 41.361, 111.97, -157.051, -29.75225439,
     120.913506, 5.537072708, 61, "75-71-8"},
    {21, "R123", "R123", "C2HCl2F3", "users3.cds", 81, 36.618, 183.681, -107.15, 27.82399396,
     152.93055, 6.823001579, 67, "306-83-2"},
    {22, "R124", "R124", "C2HClF4", "users3.cds", 81, 36.24295, 122.275, -199.15, -11.96304844,
     136.475953, 6.310534029, 68, "2837-89-0"},
    {23, "R125", "R125", "C2HF5", "users3.cds", 81, 36.177, 66.023, -100.63, -48.08857773,
     120.021356, 5.467159532, 69, "354-33-6"},
    {24, "R134a", "R134a", "C2H2F4", "users3.cds", 81, 40.5928, 101.06, -103.3, -26.07380161,
     102.030893, 4.675256107, 70, "811-97-2"},
    {25, "R143a", "R143a", "C2H3F3", "users3.cds", 81, 37.61, 72.707, -111.81, -47.2405352,
     84.04043, 3.828730564, 73, "420-46-2"},
    {26, "R152a", "R152a", "C2H4F2", "users3.cds", 81, 45.1675, 113.261, -118.59, -24.02186912,
     66.049966, 3.024426103, 74, "75-37-6"},
    {27, "R22", "R22", "CHClF2", "users3.cds", 81, 49.9, 96.145, -157.42, -40.8103459, 86.468446,
     3.93276154, 62, "75-45-6"},
    {28, "R32", "R32", "CH2F2", "users3.cds", 81, 57.82, 78.105, -136.81, -51.65131755, 52.023386,
     2.354752829, 64, "75-10-5"},
    {29, "Sauerstoff", "Oxygen", "O2", "users3.cds", 81, 50.43, -118.569, -218.789, -182.9621921,
     31.9988, 1.429037066, 43, "7782-44-7"},
    {30, "Schwefelhexafluorid", "Sulfurhexafluoride", "SF6", "users3.cds", 81, 37.54983, 45.5732,
     -49.595, cNone, 146.055419, 6.618546549, 52, "2551-62-4"},
    {31, "Stickstoff", "Nitrogen", "N2", "users3.cds", 81, 33.958, -146.958, -209.999, -195.795005,
     28.0134, 1.250426648, 42, "7727-37-9"},
    {32, "n-Dodecan", "n-Dodecane", "C12H26", "users3.cds", 81, 18.17, 384.95, -9.55, 216.2915896,
     170.33484, 7.599494577, 12, "112-40-3"},
    {33, "1-Buten", "Butene 1", "C4H8", "users3.cds", 81, 40.051, 146.14, -185.35, -6.305937065,
     56.10632, 2.596977701, 30, "106-98-9"},
    {34, "Benzol", "Benzene", "C6H6", "users3.cds", 81, 49.07277, 288.87, 5.524, 80.06878005,
     78.11184, 3.484962351, 20, "71-43-2"},
    {35, "Cyclopentan", "Cyclopentane", "C5H10", "users3.cds", 81, 45.828, 238.57, -93.45,
     49.24988227, 70.1329, 3.128981676, 25, "287-92-3"},
    {36, "Cyclopropan", "Cyclopropane", "C3H6", "users3.cds", 81, 55.797, 125.15, -127.45, -32.8035,
     42.07974, 1.916642858, 24, "75-19-4"},
    {37, "n-Decan", "Decane n", "C10H22", "users3.cds", 81, 21.03, 344.55, -29.65, 174.1202294,
     142.28168, 6.347901906, 10, "124-18-5"},
    {38, "Diethylether", "Diethylether", "C4H10O", "users3.cds", 81, 37.202, 193.55, -116.23,
     34.45440182, 74.1216, 3.30693766, 32, "60-29-7"},
    {39, "Diisopropyl", "Diisopropyl", "C6H14", "users3.cds", 81, 31.61, 227.45, -128.1,
     58.02654093, 86.17536, 3.844716565, 29, "79-29-8"},
    {40, "Dipropylether", "Dipropylether", "C6H14O", "users3.cds", 81, 30.29617, 257.45, cNone,
     cNone, 102.17476, 4.558530331, 33, "111-43-3"},
    {41, "Distickstoffmonoxid", "Dinitrogenoxide", "N2O", "users3.cds", 81, 72.45, 36.37, -90.82,
     -88.46605635, 44.0128, 1.977755302, 54, "10024-97-2"},
    {42, "Ethylbenzol", "Ethylbenzene", "C8H10", "users3.cds", 81, 36.224, 343.97, -94.95,
     136.1642258, 106.165, 4.736555022, 22, "100-41-4"},
    {43, "Fluor", "Fluorine", "F2", "users3.cds", 81, 51.724, -128.736, -219.6689, -188.1131856,
     37.996806, 1.696393131, 46, "7782-41-4"},
    {44, "Helium-4", "Helium-4", "He (4)", "users3.cds", 81, 2.2832, -267.9547, -270.9732,
     -268.9261932, 4.002602, 0.1784050143, 49, "7440-59-7"},
    {45, "Isohexan", "Isohexane", "C6H14", "users3.cds", 81, 30.4, 224.55, -153.55, 60.21209862,
     86.17536, 3.844716565, 28, "107-83-5"},
    {46, "Isopentan", "Isopentane", "C5H12", "users3.cds", 81, 33.78, 187.2, -160.5, 27.82637426,
     72.14878, 3.21892023, 27, "78-78-4"},
    {47, "Kohlenmonoxid", "Carbonmonoxide", "CO", "users3.cds", 81, 34.94, -140.29, -204.99,
     -191.5118171, 28.0101, 1.250474728, 56, "630-08-0"},
    {48, "Krypton", "Krypton", "Kr", "users3.cds", 81, 55.25, -63.67, -157.375, -153.4150324,
     83.798, 3.748965448, 47, "7439-90-9"},
    {49, "Luft", "Air", "-", "Luft.rub", 80, 37.86, -140.5194, -213.4, -194.247, 28.96546,
     1.293065616, -1, "132259-10-0"},
    {50, "Methanol", "Methanol", "CH4O", "users3.cds", 81, 82.1585, 240.23, -97.54, 64.4823833,
     32.04186, 1.429548654, 19, "67-56-1"},
    {51, "Neopentan", "Neopentane", "C5H12", "users3.cds", 81, 31.96, 160.59, -16.55, 9.50501623,
     72.14878, 3.21892023, 26, "463-82-1"},
    {52, "n-Nonan", "Nonane n", "C9H20", "users3.cds", 81, 22.81, 321.4, -53.45, 150.7630498,
     128.2551, 5.722105571, 9, "111-84-2"},
    {53, "Phenol", "Phenol", "C6H6O", "users3.cds", 81, 61.30163, 421.05, 40.91, 181.933, 94.11124,
     4.198776117, 31, "108-95-2"},
    {54, "n-Propylbenzol", "Propylbenzene n", "C9H12", "users3.cds", 81, 32.0187, 365.15, -99.6,
     159.204, 120.19158, 5.362351357, 23, "103-65-1"},
    {55, "R141b", "R141b", "C2H3Cl2F", "users3.cds", 81, 42.12, 204.35, -103.47, 32.04539246,
     116.949623, 5.217711346, 71, "1717-00-6"},
    {56, "R142b", "R142b", "C2H3ClF2", "users3.cds", 81, 40.55, 137.11, -130.43, -9.123232913,
     100.495026, 4.642662275, 72, "75-68-3"},
    {57, "R218", "R218", "C3F8", "users3.cds", 81, 26.4, 71.87, -147.7, -36.78888016, 188.019326,
     8.648755026, 75, "76-19-7"},
    {58, "R23", "R23", "CHF3", "users3.cds", 81, 48.32, 26.143, -155.13, -82.01783843, 70.01385,
     3.154839323, 63, "75-46-7"},
    {59, "R41", "R41", "CH3F", "users3.cds", 81, 58.97, 44.13, -143.33, -78.31369125, 34.032923,
     1.533145873, 65, "593-53-3"},
    {60, "Toluol", "Toluene", "C7H8", "users3.cds", 81, 41.263, 318.6, -95.15, 110.5957531,
     92.13842, 4.110758686, 21, "108-88-3"},
    {61, "Wasserstoff", "Hydrogen", "H2", "users3.cds", 81, 12.964, -240.005, -259.193,
     -252.7810915, 2.01588, 0.08986394234, 45, "1333-74-0"},
    {62, "Xenon", "Xenon", "Xe", "users3.cds", 81, 58.42, 16.583, -111.745, -108.0987143, 131.293,
     5.89856014, 48, "7440-63-3"},
    {63, "Schwefelwasserstoff", "Hydrogensulfid", "H2S", "users3.cds", 81, 90, 99.95, -85.45,
     -60.29511685, 34.08088, 1.535930335, 55, "7783-06-4"},
    {64, "Aceton", "Acetone", "C3H6O", "users3.cds", 82, 46.924, 234.95, -94.65, 56.07492271,
     58.07914, 2.591202771, 13, "67-64-1"},
    {65, "Ethanol", "Ethanol", "C2H6O", "users3.cds", 82, 62.68, 241.56, -114.15, 78.42044166,
     46.06844, 2.05534499, 11, "64-17-5"},
    {66, "Isobuten", "Isobutylene", "C4H8", "users3.cds", 82, 40.098, 144.94, -140.75, -7.004207836,
     56.10632, 2.595968178, 14, "115-11-7"},
    {67, "Kohlenoxidsulfid", "Carbonyl sulphide", "COS", "users3.cds", 82, 63.7, 105.62, -138.85,
     -50.16132599, 60.0751, 2.720609193, 57, "463-58-1"},
    {68, "R116", "R116", "C2F6", "users3.cds", 82, 30.48, 19.88, -100.05, -78.09159932, 138.011819,
     6.248414377, 59, "76-16-4"},
    {69, "R227ea", "R227ea", "C3HF7", "users3.cds", 82, 29.25, 101.75, -126.8, -16.34092081,
     170.028862, 7.881626316, 76, "431-89-0"},
    {70, "Schwefeldioxid", "Sulfur dioxide", "SO2", "users3.cds", 82, 78.866, 157.49, -75.45,
     -10.01298465, 64.0638, 2.921297344, 58, "7446-09-5"},
    {71, "*Wasser", "*Wasser", "H2O", "users3.cds", -1, 220.64, 373.946, 0.01, 99.9743, 18.015257,
     0.803799741, 50, "7732-18-5"},
    {72, "cis-2-Buten", "cis-2-Butylene", "C4H8", "users3.cds", 82, 42.255, 162.6, -138.85,
     3.723555357, 56.10632, 2.503185341, 78, "590-18-1"},
    {73, "trans-2-Buten", "trans-2-Butylene", "C4H8", "users3.cds", 82, 40.273, 155.46, -105.55,
     0.879896572, 56.10632, 2.503185341, 77, "624-64-6"},
    {74, "*Pulpe", "*Pulpe", "H2O", "users3.cds", -1, 220.64, 373.946, 0.01, 99.9743, 18.015257,
     0.803799741, 50, "*Pulpe"},
    {75, "*Stoffgemisch (GERG)", "*Stoffgemisch (GERG)", "-", "", 82, cNone, cNone, cNone, cNone,
     cNone, cNone, -1, "*Stoffgemisch (GERG)"},
    {76, "*Erdgas (AGA8)", "*Erdgas (AGA8)", "-", "", -1, cNone, cNone, cNone, cNone, cNone, cNone,
     -1, "*Erdgas (AGA8)"},
    {77, "R245fa", "R245fa", "C3H3F5", "users3.cds", 82, 36.51, 153.86, -103.15, 15.04832749,
     134.047936, 5.980553143, 79, "460-73-1"},
    {78, "*Stoffgemisch (Gas)", "*Stoffgemisch (Gas)", "-", "", -1, cNone, cNone, cNone, cNone,
     cNone, cNone, -1, "*Stoffgemisch (Gas)"},
    {79, "*Stoffgemisch (Fluessig)", "*Stoffgemisch (Fluessig)", "-", "", -1, cNone, cNone, cNone,
     cNone, cNone, cNone, -1, "*Stoffgemisch (Fluessig)"},
    {80, "R1234yf", "R1234yf", "C3H2F4", "users3.cds", 82, 33.822, 94.7, -150.38, -29.48509278,
     114.0415928, 5.238658188, 80, "754-12-1"},
    {81, "Chlorwasserstoff", "Hydrogen chloride", "HCl", "users3.cds", 82, 83.135, 51.53, -114.08,
     -84.97739239, 36.46094, 1.638417227, 81, "7647-01-0"},
};

// Describes the database for the base class, which receives it in the module's constructor. Main
// only chooses the title of the open dialog; the files and the folder option are the same for the
// main module and a second one.
TFQDatabaseDescription SubstanceDescription(bool Main) {
    TFQDatabaseDescription d;
    d.Tag = QStringLiteral("PRO");
    d.Name = QString::fromUtf16(CDSSubstances::rsMediendatenbank.Source);
    d.MainCDSName = QStringLiteral("PROBase.CDS");
    d.UserFlagName = QStringLiteral("Collector");
    d.FolderOption = ofPropertiesDB;
    d.OpenTitle =
        QString::fromUtf16(Main ? rsStoffdatenbankOeffnen.Source : BasicDecl::rsLoadDAF.Source);
    d.URL = QString::fromUtf16(BasicDecl::cDatabaseURL);
    return d;
}

// Turns a table name into its file in the folder: "PROBase" becomes PROBase.CDS, with the path put
// together by TableFileName.
QString FileOf(const QString& Folder, const QString& Table) {
    return DBClient::TableFileName(Folder, Table + QStringLiteral(".CDS"));
}

// Reads the text as it is written in the code instead of asking for Text(). The special keys and
// the lookups in the compiled fluid table are compared against this form.
QString Source(const TResourceString& Text) {
    return QString::fromUtf16(Text.Source);
}

// "Die Stoffdatenbank ist unvollstaendig:" and the file that failed.
void ShowIncomplete(const QString& FileName) {
    YRKComCtrls::YRKMessageDlg(rsStoffdatenbankUnvollstaendig() + QStringLiteral(":\n") +
                                   BasicDecl::rsKannNichtGeoeffnetWerden(FileName),
                               mtError, {mbOK}, 0);
}

// Puts a table's cursor back where it was when the scope ends.
class TCursorKeeper {
public:
    // Takes the bookmark on construction, so it has to be created before the first move of the
    // cursor, and the table must outlive it. Copying is ruled out below because two keepers would
    // both move the cursor back.
    explicit TCursorKeeper(TDataSet* Table) : fTable(Table), fMark(Table->GetBookmark()) {}
    ~TCursorKeeper() {
        // Destructors are noexcept by default, so an exception leaving this one would end the
        // process. That is why a failing jump back is swallowed here.
        try {
            if (!fMark.IsNull() && fTable->BookmarkValid(fMark)) fTable->GotoBookmark(fMark);
        } catch (...) {
            // the record went away meanwhile; the cursor stays where it is
        }
    }
    TCursorKeeper(const TCursorKeeper&) = delete;
    TCursorKeeper& operator=(const TCursorKeeper&) = delete;

private:
    TDataSet* fTable;
    TBookmark fMark;
};

// Restores the screen cursor when the scope ends.
class TScreenCursorKeeper {
public:
    // DoLoadDatabase holds one of these over the whole load. LoadTables can therefore switch to
    // the wait cursor without undoing it, and the previous shape comes back on return as well as
    // on an exception.
    TScreenCursorKeeper() : fCursor(CompCalcLink::ScreenCursor()) {}
    ~TScreenCursorKeeper() { CompCalcLink::SetScreenCursor(fCursor); }
    TScreenCursorKeeper(const TScreenCursorKeeper&) = delete;
    TScreenCursorKeeper& operator=(const TScreenCursorKeeper&) = delete;

private:
    Qt::CursorShape fCursor;
};

// The special substances by key, in the order they are tried; the index
// into BasicDecl::cFluidNames.
struct TSpecialKey {
    // Each row fills either Key or Plain and leaves the other null. SpecialName uses Key when it
    // is set and reads Plain otherwise.
    const TResourceString* Key;
    const char16_t* Plain;
    int Name;
};
// SpecialName goes through the rows from the top and stops at the first match. Several spellings
// may lead to one name: the last four rows all point to index 0, so an older key as well as plain
// "Wasser" or "Water" give the same medium.
const TSpecialKey cSpecialKeys[] = {
    {&BasicDecl::rsErdgasGERG, nullptr, 5},
    {&BasicDecl::rsStoffGemischGas, nullptr, 7},
    {&BasicDecl::rsStoffGemischLiq, nullptr, 8},
    {&BasicDecl::rsStoffGemisch, nullptr, 4},
    {&BasicDecl::rsNaturgasGERG, nullptr, 6},
    {&BasicDecl::rsErdgas, nullptr, 2},
    {&BasicDecl::rsNaturgas, nullptr, 3},
    {&BasicDecl::rsPulpeNoTrans, nullptr, 1},
    {&BasicDecl::rsWasserNoTrans, nullptr, 0},
    {&BasicDecl::rsWasserOld, nullptr, 0},
    {nullptr, u"Wasser", 0},
    {nullptr, u"Water", 0},
};

// Empty for a null or missing value.
QString Text(const QVariant& Value) {
    return Value.isValid() && !Value.isNull() ? Value.toString() : QString();
}

} // namespace

// ---------------------------------------------------------------------------
// tFirstNamesList

void tFirstNamesList::Add(const QString& Original, const QString& Translated, bool IsExtSub,
                          const QString& CasNo) {
    // Engine names are counted in fLastExt, and ordinary names get about 100 places behind them,
    // as far as the capacity allows. With 80 engine names and enough capacity the limit is 180, so
    // ordinary names are appended while the count is at most 180.
    const int32_t limit = std::min(cCapacity - 1, fLastExt + 100);
    int32_t index;
    if (fCount <= cCapacity - 1 && (IsExtSub || fCount <= limit)) {
        ++fCount;
        if (IsExtSub) ++fLastExt;
        index = fCount - 1;
    } else {
        // Engine entries filling the whole cache leave nothing to replace.
        if (limit <= fLastExt) return;
        // With the places used up, ordinary slots are overwritten in turn. For 80 engine names and
        // a limit of 180 the offset runs from 0 to 99 and the index from 80 to 179, so the first
        // 80 entries are left alone. The return above also keeps this modulus from being zero or
        // negative.
        fCurrent = (fCurrent + 1) % (limit - fLastExt);
        index = fLastExt + fCurrent;
    }
    fFirstNames[size_t(index)] = {Original, Translated, CasNo};
}

void tFirstNamesList::Clear() {
    // Resetting the count is enough, because lookups read only the first fCount entries; the old
    // strings stay in the array until they are overwritten. With fCurrent at -1 the first
    // replacement after this uses offset 0.
    fCount = 0;
    fCurrent = -1;
    fLastExt = 0;
}

// Compares exactly, including upper and lower case, and returns the first match. On a miss
// Translated still receives Original although the result is false, so a caller that wants to see
// "nothing found" in the string must clear it.
bool tFirstNamesList::GetTranslatedNameOfName(const QString& Original, QString& Translated) const {
    for (int32_t i = 0; i < fCount; ++i)
        if (fFirstNames[size_t(i)].Original == Original) {
            Translated = fFirstNames[size_t(i)].Translated;
            return true;
        }
    Translated = Original;
    return false;
}

bool tFirstNamesList::GetTranslatedNameOfCasNo(const QString& CasNo, QString& Translated) const {
    // GetFirstNameOfName stores entries without a CasNo. An empty search value would match the
    // first of those and return an unrelated name. Unlike the search by name, a miss leaves
    // Translated as it was.
    if (CasNo.isEmpty()) return false;
    for (int32_t i = 0; i < fCount; ++i)
        if (fFirstNames[size_t(i)].CasNo == CasNo) {
            Translated = fFirstNames[size_t(i)].Translated;
            return true;
        }
    return false;
}

// ---------------------------------------------------------------------------
// Unit state

namespace CDSSubstances {

namespace {

// A static inside a function is created on first use and exactly once even when threads race for
// it, so the mutex exists before anyone can lock it, including during the start of the process.
std::mutex& InstanceMutex() {
    static std::mutex mutex;
    return mutex;
}

// The caller holds InstanceMutex. The lock and the caches are made first,
// and the first module is made inside the initialiser, after everything it
// uses: so at the end of the process the module goes before all of them.
std::unique_ptr<TDataModuleCDSSubstance>& Instance(bool Create) {
    ThreadSyncSubstance();
    FirstNamesList();
    TransNamesList();
    PropertyFuncList();
    // The initialiser runs on the first call only. The module's constructor runs while
    // InstanceMutex is held, and std::mutex cannot be locked twice by one thread, so nothing
    // called from the constructor may ask for CDSSubstance().
    static std::unique_ptr<TDataModuleCDSSubstance> instance =
        Create ? std::make_unique<TDataModuleCDSSubstance>(nullptr, true) : nullptr;
    // Covers the calls after the first: when Finalize has destroyed the module, or when the very
    // first call came from Finalize and left the pointer null, the next request creates a module
    // here.
    if (Create && !instance) instance = std::make_unique<TDataModuleCDSSubstance>(nullptr, true);
    return instance;
}

} // namespace

// Every instance of the module is given this same lock, so a second module and the main one
// exclude each other too. The code needs it to be re-entrant: DoLoadDatabase holds it for writing
// while FillNamesList, SetLanguageNo and InNamesList lock it again in the same thread.
TMultiReadExclusiveWriteSynchronizer& ThreadSyncSubstance() {
    static TMultiReadExclusiveWriteSynchronizer sync;
    return sync;
}

// Remembers what GetFirstNameOfName found, keyed by the name asked for. The entries are valid for
// the language in use, which is why SetLanguageNo empties the list.
tFirstNamesList& FirstNamesList() {
    static tFirstNamesList list;
    return list;
}

// Remembers results of TranslatedSubstanceName for calls that came with a CasNo. The engine
// fluids' names sit here as protected entries, marked by IsExtSub when they were added.
tFirstNamesList& TransNamesList() {
    static tFirstNamesList list;
    return list;
}

tPropertyFuncList& PropertyFuncList() {
    static tPropertyFuncList list;
    return list;
}

// The module stays owned by Instance. The pointer is valid until Finalize, so callers must neither
// delete it nor keep it beyond that.
TDataModuleCDSSubstance* CDSSubstance() {
    // Property calculations ask for it wherever they run.
    std::lock_guard<std::mutex> guard(InstanceMutex());
    return Instance(true).get();
}

void Initialize() {
    std::lock_guard<std::mutex> guard(InstanceMutex());
    // Makes sure that the module exists before the caches are emptied, so names remembered during
    // its construction do not survive. The order is the mutex first, then the shared lock.
    Instance(true);
    TSyncWriteLocker lock(ThreadSyncSubstance());
    FirstNamesList().Clear();
    TransNamesList().Clear();
    PropertyFuncList().Clear();
}

void Finalize() {
    {
        std::lock_guard<std::mutex> guard(InstanceMutex());
        // Destroying the module takes the shared lock itself, through ClearExtSubstances in the
        // destructor. The mutex is released at the end of this block, and the caches are emptied
        // after it, when no module is left that could refill them.
        Instance(false).reset();
    }
    TSyncWriteLocker lock(ThreadSyncSubstance());
    FirstNamesList().Clear();
    TransNamesList().Clear();
    PropertyFuncList().Clear();
}

} // namespace CDSSubstances

// ---------------------------------------------------------------------------
// TDataModuleCDSSubstance: creation

TDataModuleCDSSubstance::TDataModuleCDSSubstance(QObject* Owner, bool MainInstance)
    : TFQDataModule(SubstanceDescription(MainInstance), CDSSubstances::ThreadSyncSubstance(),
                    Owner),
      fMain(MainInstance) {
    using DBLayouts::DeclaredTable;
    using DBLayouts::MakeFieldDefs;
    PROName = DeclaredTable(new TClientDataSet(this), "PROName", MakeFieldDefs(cPROName),
                            QStringLiteral("SubstanceName"));
    PROBase = DeclaredTable(new TYRKClientDataSet(this), "PROBase", MakeFieldDefs(cPROBase));
    // Two indexes serve the two ways to a substance: its number and its CANo. The one on the
    // number is made current right away.
    PROBase->IndexDefs().Add(QStringLiteral("PROBaseIndexNo"), QStringLiteral("SUBSTANCESID"),
                             {ixPrimary, ixUnique});
    PROBase->IndexDefs().Add(QStringLiteral("PROBaseIndexCasNo"), QStringLiteral("CANo"),
                             {ixUnique});
    PROBase->SetIndexName(QStringLiteral("PROBaseIndexNo"));
    PROCross = DeclaredTable(new TClientDataSet(this), "PROCross", MakeFieldDefs(cPROCross));
    PROCurve = DeclaredTable(new TClientDataSet(this), "PROCurve", PROCurveLayout());
    PROCPoints = DeclaredTable(new TClientDataSet(this), "PROCPoints", MakeFieldDefs(cPROCPoints));
    PROValueTab =
        DeclaredTable(new TClientDataSet(this), "PROValueTab", PROValueTabLayout(), cValueTabIndex);
    FluvonLanguages = DeclaredTable(new TClientDataSet(this), "FluvonLanguages",
                                    MakeFieldDefs(cFluvonLanguages), QStringLiteral("LANGUAGEID"));
    PROThermodyn2 =
        DeclaredTable(new TClientDataSet(this), "PROThermodyn2", MakeFieldDefs(cPROThermodyn2));
    // Compiled in: original data, nothing to undo.
    PROThermodyn2->SetLogChanges(false);
    for (const TThermodynRow& r : cThermodyn2) {
        PROThermodyn2->Append();
        // Leaves the field untouched for NaN. The appended record then keeps a null there, so "not
        // available" stays distinct from 0: carbon dioxide gets a null ts, not a boiling point of
        // 0 °C.
        const auto number = [&](int Field, double Value) {
            if (!std::isnan(Value)) PROThermodyn2->Fields(Field)->SetAsFloat(Value);
        };
        PROThermodyn2->Fields(0)->SetAsInteger(r.Id);
        PROThermodyn2->Fields(1)->SetAsString(QString::fromLatin1(r.NameD));
        PROThermodyn2->Fields(2)->SetAsString(QString::fromLatin1(r.NameE));
        PROThermodyn2->Fields(3)->SetAsString(QString::fromLatin1(r.Formula));
        PROThermodyn2->Fields(4)->SetAsString(QString::fromLatin1(r.DLLName));
        PROThermodyn2->Fields(5)->SetAsInteger(r.SlotId);
        number(6, r.pc);
        number(7, r.tc);
        number(8, r.tt);
        number(9, r.ts);
        number(10, r.M);
        number(11, r.RhoN);
        PROThermodyn2->Fields(12)->SetAsInteger(r.FunctionID);
        PROThermodyn2->Fields(13)->SetAsString(QString::fromLatin1(r.CasNo));
        PROThermodyn2->Post();
    }
    PROThermodyn2->First();
    // MyCheckExtSubstances looks at this before it searches for an engine. With an empty fluid
    // table it would go straight to the database's own classification.
    fExtSubstancesExist = PROThermodyn2->RecordCount() > 0;
    fUseRUBSubstances = PROThermodyn2->Active();

    // The clones show the rows of PROName and PROBase with a cursor, index and filter of their
    // own. Lookups can so search the names of all languages without touching the language filter
    // or the position of the tables themselves.
    fProNameClone = std::make_unique<TYRKClientDataSet>();
    fProNameClone->SetName(QStringLiteral("ProNameClone"));
    fProBaseClone = std::make_unique<TYRKClientDataSet>();
    fProBaseClone->SetName(QStringLiteral("ProBaseClone"));
    // Sorted lists that ignore a name added twice. Code that adds an engine therefore tests
    // IndexOf first, so that no second engine is made for a listed name.
    const auto sortedList = [] {
        auto list = std::make_unique<TStringList>();
        list->SetSorted(true);
        list->SetDuplicates(dupIgnore);
        return list;
    };
    fFluidNameValueList = sortedList();
    fRUBDLLList = sortedList();
    fNISTDLLList = sortedList();
    fNegativeList = sortedList();
    fSolvantList = sortedList();
    // Left unsorted on purpose of its use: FindExtSubstance treats the first cAlwaysOffered
    // positions specially, and GetExtSubstance addresses entries by index. A name may occur more
    // than once here, and the first one is met first.
    fExtSubstancesList = std::make_unique<TStringList>();

    // Has to exist before FDBFuncs, which receives a plain pointer to it. The SQL module is
    // likewise captured as a pointer and must live as long as the helper may connect.
    FCDSFuncs = std::make_unique<TCDSFuncs>(*this);
    TDataModuleSQLPro* sql = dmSQLDB::DataModuleSQLPro();
    FDBFuncs = std::make_unique<TDBFuncs>(
        fqmProperties, FCDSFuncs.get(), [sql] { return sql->ConnectToDB(); },
        &sql->ADOConnection1());
    FCDSFuncs->SetSubCDS(FluvonLanguages);
    // The fluid table is compiled in and has no file in a database folder, so the helper must not
    // load, save or send it. LoadFromFolder skips it once more in its own loop.
    FCDSFuncs->RemoveCDS(PROThermodyn2);
    // Pairs each table with the key fields its SQL provider is made with. The names have to match
    // fields of the layouts above; a renamed key field must be changed in both places.
    const std::pair<TClientDataSet*, const char*> providers[] = {
        {PROBase, "SUBSTANCESID"},
        {PROCPoints, "CURVEID;MEASUREPOINTID"},
        {PROCross, "PropertyId;SubstancesId"},
        {PROCurve, "CurveId"},
        {PROName, "SubstanceNameId"},
        {PROValueTab, "SubstancesID;PropType;SolValueTab"},
        {FluvonLanguages, "LANGUAGEID"}};
    for (const auto& [table, keys] : providers)
        FCDSFuncs->SetProvider(table, sql->Provider(table->Name(), QString::fromLatin1(keys)));
    FDBFuncs->FinalizeSetup();
    TMainOptions* options = UMainOptions::MainOptions();
    // Server mode needs both options, the general one for SQL and the one for the properties
    // database. Otherwise the module stays with files.
    if (options->UseSQLDB() && options->PropertiesSQLOnline()) FDBFuncs->SetDBMode(true);
}

TDataModuleCDSSubstance::~TDataModuleCDSSubstance() {
    // The lists hold the engines as plain object pointers, so they have to be freed here
    // explicitly before the lists go.
    ClearExtSubstances(true);
    // The clones share the rows of the tables: they go first.
    fProCrossClone.reset();
    fProNameClone.reset();
    fProBaseClone.reset();
}

const QStringList& TDataModuleCDSSubstance::GetCDSNames() {
    // The helper is asked on the first call only, or again as long as it gave no names; later
    // calls return the stored list by reference.
    if (fCDSNames.isEmpty()) FCDSFuncs->GetCDSNames(fCDSNames);
    return fCDSNames;
}

// ---------------------------------------------------------------------------
// Loading

bool TDataModuleCDSSubstance::LoadDatabase(QString& APath, bool NoDialog, bool NoPoints,
                                           bool NoOpenDialog) {
    bool readOnly = false;
    return LoadDatabase(APath, readOnly, NoDialog, NoPoints, false, NoOpenDialog);
}

bool TDataModuleCDSSubstance::LoadDatabase(QString& APath, bool& cdsReadOnly, bool NoDialog,
                                           bool NoPoints, bool WantLock, bool NoOpenDialog) {
    bool switched = false;
    return DoLoadDatabase(APath, cdsReadOnly, NoDialog, switched, NoPoints, WantLock, NoOpenDialog);
}

// A load without dialog and without measuring points that tells the caller, through
// SwitchedToDefault, how the load went about the folder. The flags passed on by reference need
// variables of their own here, since the load may write to them.
bool TDataModuleCDSSubstance::LoadDatabaseCheckDef(QString& APath, bool& SwitchedToDefault,
                                                   bool NoOpenDialog) {
    bool readOnly = false;
    bool noDialog = true;
    return DoLoadDatabase(APath, readOnly, noDialog, SwitchedToDefault, true, false, NoOpenDialog);
}

bool TDataModuleCDSSubstance::DoLoadDatabase(QString& APath, bool& cdsReadOnly, bool& NoDialog,
                                             bool& SwitchedToDefault, bool NoPoints, bool WantLock,
                                             bool NoOpenDialog) {
    // Held for writing over the whole load, so no other thread can look up a name while tables,
    // names and engines belong partly to the old and partly to the new database.
    TSyncWriteLocker lock(ThreadSync());
    TScreenCursorKeeper cursor;
    CDSSubstances::FirstNamesList().Clear();
    CDSSubstances::TransNamesList().Clear();
    CDSSubstances::PropertyFuncList().Clear();
    bool result = false;
    // Runs after success, after failure and before an exception is passed on, so the module ends
    // in a usable state each time: tables open, value tables indexed, language checked. It reads
    // result by reference, so result must be final before the call.
    const auto finish = [&] {
        FCDSFuncs->SetLoadSuccessful(result);
        // A server that failed halfway may leave tables closed: they open empty.
        for (TClientDataSet* table : ClientDataSets())
            if (!table->Active()) table->Open();
        // The rows just read become the original data, so later changes can be told from them.
        // This is done for a successful load only, and MergeChangeLog itself holds back for a
        // checked-out database.
        if (result) MergeChangeLog();
        PROValueTab->SetIndexFieldNames(cValueTabIndex);
        // Comes last because it needs the language and name tables open. When the language changes
        // it rebuilds names and engines once more, now under the new filter.
        CheckLanguage();
    };
    try {
        FDBFuncs->SetCurrentDBMode();
        FDBFuncs->CheckProviders();
        // On failure the mode helper falls back to file mode.
        if (FDBFuncs->DBMode() && FDBFuncs->LoadFromDB()) {
            // The server path does not pass through the base class, so what the base class does
            // for a folder is done here by hand: forget the noted files, rebuild the lists and set
            // the path. An empty APath takes the current database path.
            SwitchedToDefault = false;
            result = true;
            ForgetFolderFiles();
            AfterLoad();
            if (APath.isEmpty()) APath = GetDatabasePath();
            if (!APath.isEmpty()) {
                APath = StrFunc::MakeFilePath(APath);
                SetDatabasePath(APath);
            }
        } else {
            // Kept in a member because LoadTables receives only the folder. LoadFromFolder reads
            // it to decide whether PROCPoints is loaded.
            fNoPoints = NoPoints;
            result = TFQDataModule::DoLoadDatabase(APath, cdsReadOnly, NoDialog, SwitchedToDefault,
                                                   WantLock, NoOpenDialog);
        }
    } catch (...) {
        // An exception can come after result was set, for instance from AfterLoad. Resetting it
        // keeps finish from reporting a successful load and from merging the changes.
        result = false;
        finish();
        throw;
    }
    finish();
    return result;
}

bool TDataModuleCDSSubstance::LoadTables(const QString& APath) {
    // Not restored here; the keeper in DoLoadDatabase puts the former shape back.
    CompCalcLink::SetScreenCursor(Qt::WaitCursor);
    try {
        return LoadFromFolder(APath);
    } catch (const std::exception& e) {
        // The program's own Exception carries its text as a QString. For other standard exceptions
        // there is only what(), which is taken as text in the local 8-bit encoding. Either way the
        // user sees a message and the caller gets false.
        const auto* own = dynamic_cast<const Exception*>(&e);
        YRKComCtrls::YRKMessageDlg(own ? own->Message() : QString::fromLocal8Bit(e.what()), mtError,
                                   {mbOK}, 0);
        return false;
    }
}

bool TDataModuleCDSSubstance::LoadFromFolder(const QString& APath) {
    // Every table is read into a table aside; the module's tables take the
    // rows only when all were read, so a failed load leaves the previous
    // database whole instead of a mixture of two folders.
    std::vector<std::pair<TClientDataSet*, std::unique_ptr<TClientDataSet>>> staged;
    // Makes an empty table with the target's name and fields and notes the pair for the final
    // move. The returned pointer stays valid when the vector grows, because the table itself sits
    // on the heap and only its owner moves. No change log is kept while the rows are read.
    const auto aside = [&](TClientDataSet* Target) {
        auto table = std::make_unique<TClientDataSet>();
        table->SetName(Target->Name());
        table->FieldDefs().Assign(Target->FieldDefs());
        table->SetLogChanges(false);
        table->CreateDataSet();
        staged.emplace_back(Target, std::move(table));
        return staged.back().second.get();
    };
    const auto load = [&](TClientDataSet* Table, const QString& Name) {
        return FCDSFuncs->CDSLoadFromFile(Table, FileOf(APath, Name));
    };
    // An older table read into its layout and copied into the table aside.
    const auto convert = [&](TClientDataSet* Old, TClientDataSet* Target, const QString& Name) {
        // The old-layout tables belong to conversion modules shared by all loads. They serve as a
        // stopover: the file is read into one, its rows are transferred to the table aside, and it
        // is emptied again whether that worked or not.
        bool ok = load(Old, Name);
        if (ok && !TDataModuleFQ8CDS::TransferData(Old, aside(Target))) {
            ShowIncomplete(FileOf(APath, Name));
            ok = false;
        }
        Old->EmptyDataSet();
        return ok;
    };

    const QString baseName = QStringLiteral("PROBase");
    const QString nameName = QStringLiteral("PROName");
    const QString baseFile = FileOf(APath, baseName);
    // Stays without fields when PROBase.CDS does not exist or cannot be read. Neither older layout
    // then matches, and the normal load below meets the file and reports the failure.
    TFieldDefs layout;
    try {
        if (QFileInfo::exists(baseFile)) layout = TClientDataSet::ReadFieldDefs(baseFile);
    } catch (...) {
        // read as the current layout: the load below reports the file
    }
    bool baseDone = false, nameDone = false, valuesDone = false;
    TDataModuleFQ8CDS* fq8 = DMFQ8Cds::DataModuleFQ8CDS();
    // The layout is told by the number of fields only, not by their names. This is the oldest one
    // handled here and needs its own copying loop, because some of the new fields are derived from
    // old ones.
    if (layout.Count() == DBLayouts::FQ6ProBase().Count()) {
        TClientDataSet* old = DMFQ6Cds::DataModuleFQ6CDS()->FQ6ProBase;
        bool ok = load(old, baseName);
        if (ok) {
            TClientDataSet* target = aside(PROBase);
            try {
                TField* modified = old->FieldByName(QStringLiteral("Modified"));
                TField* collector = old->FieldByName(QStringLiteral("COLLECTOR"));
                const std::vector<TField*> authors = target->GetFieldList(
                    QStringLiteral("Author;Editor;OriginalAuthor;OriginalEditor"));
                TField* created = target->FieldByName(QStringLiteral("Created"));
                const QString maker = QString::fromUtf16(BasicDecl::cCompanyNameKelvo);
                // Values go over by position for as many fields as both tables have. Created and
                // the author fields are filled afterwards, so they overwrite whatever the
                // positional copy may have put there.
                for (old->First(); !old->Eof(); old->Next()) {
                    target->Append();
                    for (int i = 0; i < old->FieldCount() && i < target->FieldCount(); ++i)
                        target->Fields(i)->SetValue(old->Fields(i)->Value());
                    // Created takes the old Modified date. Rows whose collector is "K" also get
                    // the maker's name in all four author and editor fields; the other rows keep
                    // what the copy gave them.
                    created->SetValue(modified->Value());
                    if (collector->AsString() == QLatin1String("K"))
                        for (TField* f : authors)
                            f->SetAsString(maker);
                    target->Post();
                }
            } catch (...) {
                // Drops the record that was being filled. The table aside is thrown away with the
                // false result below, so the module's own PROBase has not been touched.
                target->Cancel();
                ShowIncomplete(baseFile);
                ok = false;
            }
        }
        old->EmptyDataSet();
        if (!ok || !convert(fq8->PROName901, PROName, nameName)) return false;
        // Set aside without loading anything. The empty table still takes part in the final move
        // and clears the value tables of the previously loaded database, which would otherwise
        // stay beside the new substances.
        aside(PROValueTab);
        baseDone = nameDone = valuesDone = true;
    } else if (layout.Count() == DBLayouts::PROBase901().Count()) {
        // Two layouts share this field count and differ in the type of Formula. As ftString it
        // marks the older pair, where PROName has to be converted as well; otherwise just PROBase
        // is converted, nameDone stays false and PROName is read by the loop below.
        const int formula = layout.IndexOf(QStringLiteral("Formula"));
        if (formula >= 0 && layout[formula].DataType == ftString) {
            if (!convert(fq8->PROName901, PROName, nameName)) return false;
            if (!convert(fq8->PROBase901, PROBase, baseName)) return false;
            nameDone = true;
        } else if (!convert(fq8->PROBase10, PROBase, baseName)) {
            return false;
        }
        aside(PROValueTab);
        baseDone = valuesDone = true;
    }

    // The helper's order: main tables, then the secondary ones.
    std::vector<TClientDataSet*> order;
    TClientDataSet* table = FCDSFuncs->FirstCDS();
    while (!FCDSFuncs->EOLCDS()) {
        order.push_back(table);
        table = FCDSFuncs->NextCDS();
    }
    // Continues with the table that the last NextCDS of the first loop returned, which is already
    // the first secondary one. Resetting the variable or calling NextCDS in between would lose it.
    while (!FCDSFuncs->EOLSubCDS()) {
        order.push_back(table);
        table = FCDSFuncs->NextCDS();
    }
    for (TClientDataSet* t : order) {
        // Leaves out null entries, the compiled fluid table, tables already converted above and,
        // on request, the measuring points. A table left out here without having been set aside
        // keeps the rows it has.
        if (!t || t == PROThermodyn2 || (t == PROCPoints && fNoPoints) ||
            (t == PROBase && baseDone) || (t == PROName && nameDone) ||
            (t == PROValueTab && valuesDone))
            continue;
        // A single unreadable file ends the load. The tables read so far are discarded with the
        // vector, and no table of the module has changed yet.
        if (!load(aside(t), t->Name())) return false;
    }

    // From here on the previous rows are replaced. Controls are disabled around each move so that
    // bound views do not follow it row by row, and they are enabled again even when the move
    // throws, since they would stay frozen otherwise.
    for (auto& [target, rows] : staged) {
        if (!target->Active()) target->Open();
        target->DisableControls();
        try {
            // A checked-out copy's files carry its changes still to be checked in.
            target->MoveDataFrom(*rows, true);
        } catch (...) {
            target->EnableControls();
            throw;
        }
        target->EnableControls();
    }
    AfterLoad();
    return true;
}

// Common end of both ways of loading, from the server and from a folder.
void TDataModuleCDSSubstance::AfterLoad() {
    try {
        // The clones are attached again because the tables have received new data. The name clone
        // works by substance name number, while PROName itself is sorted by name.
        fProNameClone->CloneCursor(PROName, true);
        fProNameClone->SetIndexFieldNames(QStringLiteral("SubstanceNameID"));
        fProBaseClone->CloneCursor(PROBase, true);
    } catch (...) {
        // a table the server left closed: the lookups give their fallbacks
    }
    // The names must come first: FillExtSubstances translates each engine's name, and the
    // translation begins with a look into this list.
    FillNamesList();
    FillExtSubstances();
}

namespace {

// The cast is unchecked, so whatever is put into these lists as an object has to be a
// tExtSubstances or null. Null entries do occur, while ClearExtSubstances is at work, so callers
// test the result.
tExtSubstances* EngineAt(const TStringList& List, int Index) {
    return static_cast<tExtSubstances*>(List.Objects(Index));
}

} // namespace

void TDataModuleCDSSubstance::InitializeExtSubstancesList() {
    // The automation server asks for it and has no one to show a box to.
    TSyncWriteLocker lock(ThreadSync());
    const uDLLList::TQuietLoads quietLoads;
    // The former value is put back on both ways out. Setting the flag to false at the end instead
    // would switch the boxes on for an outer caller that had them off.
    const bool quiet = fQuietEngineBoxes;
    fQuietEngineBoxes = true;
    try {
        FillExtSubstances();
    } catch (...) {
        fQuietEngineBoxes = quiet;
        throw;
    }
    fQuietEngineBoxes = quiet;
}

namespace {

// Gives MathUtil::NA for a field that is null or does not exist, so an engine can tell "unknown"
// from 0.
Extended FieldValue(TClientDataSet* Table, const char* Name) {
    TField* field = Table->FieldByName(QLatin1String(Name));
    return !field || field->IsNull() ? MathUtil::NA() : Extended(field->AsFloat());
}

// The engine of a special substance could not be loaded.
void EngineBox(const QString& Name, TMsgDlgType Type, bool Quiet) {
    if (Quiet) return;
    YRKComCtrls::YRKMessageDlg(Rtl::Format(CDSSubstances::rsModuleNotLoaded.Text(), {Name}), Type,
                               {mbOK}, 0);
}

} // namespace

void TDataModuleCDSSubstance::FillExtSubstances() {
    TSyncWriteLocker lock(ThreadSync());
    // The language filter is in place: every load and language change comes here after it.
    // Without a loaded database the compiled fluid table still gives its
    // engines, under the table's own names.
    ClearExtSubstances(true);

    // The fluids of the outside libraries.
    if (PROThermodyn2->Active()) {
        // The loop below runs through the whole table, and others such as SelectFluidRow read the
        // current row, so the position is put back afterwards.
        TCursorKeeper keep(PROThermodyn2);
        const QString nameField = GetFluidFieldName();
        for (PROThermodyn2->First(); !PROThermodyn2->Eof(); PROThermodyn2->Next()) {
            // Declared outside the try block so that the handler can free it. While it is still
            // null the delete does nothing, and a row that fails does not stop the rows after it.
            tRUBDLLInterface* engine = nullptr;
            try {
                const QString dllName =
                    PROThermodyn2->FieldByName(QStringLiteral("DLLName"))->AsString();
                if (dllName.isEmpty()) continue;
                const QString casNo =
                    PROThermodyn2->FieldByName(QStringLiteral("CasNo"))->AsString();
                const QString name = TranslatedSubstanceName(
                    PROThermodyn2->FieldByName(nameField)->AsString(), casNo, true, false);
                // The name is empty when the database knows the fluid but has no name for it in
                // the current language; such a fluid is left out. The second test keeps the first
                // of two rows whose names translate alike.
                if (name.isEmpty() || fRUBDLLList->IndexOf(name) >= 0) continue;
                const bool air =
                    dllName.compare(CDSSubstances::rsLuftRub.Text(), Qt::CaseInsensitive) == 0;
                engine = new tRUBDLLInterface(nullptr, air ? stAir : stRUBochum);
                const int32_t functionId =
                    PROThermodyn2->FieldByName(QStringLiteral("FunctionID"))->AsInteger();
                engine->SetSlotNo(
                    PROThermodyn2->FieldByName(QStringLiteral("SlotId"))->AsInteger());
                engine->SetFunctionNo(functionId);
                engine->SetFluid(name,
                                 PROThermodyn2->FieldByName(QStringLiteral("Formula"))->AsString(),
                                 dllName, casNo, functionId);
                engine->SetTT(FieldValue(PROThermodyn2, "tt"));
                engine->SetTc(FieldValue(PROThermodyn2, "tc"));
                engine->SetTs(FieldValue(PROThermodyn2, "ts"));
                engine->SetM(FieldValue(PROThermodyn2, "M"));
                engine->SetPc(FieldValue(PROThermodyn2, "pc"));
                engine->SetInput1(teInput(0));
                engine->SetInput2(0);
                // Where the library is not installed, or carries no such
                // fluid (it knows no critical temperature for its number),
                // the fluid stays inactive and is not offered.
                if (!engine->CheckDLLHandle() || !MathUtil::IsAvail(engine->GetTc()))
                    engine->SetActive(false);
                // Inactive engines are listed too, so that special can find water and pulp and
                // name the library that did not load. MyCheckExtSubstances checks Active() before
                // it uses an entry.
                fRUBDLLList->AddObject(name, engine);
            } catch (...) {
                // A row that gives no engine is not offered.
                delete engine;
            }
        }
    }

    // The fluids of the user's REFPROP.
    TRefprop* refprop = dmRefProp::Refprop();
    // The REFPROP fluids are read only after its library has been initialised. They go into a list
    // of their own, which FindExtSubstanceDLL prefers when asked to.
    if (refprop && refprop->GetDLLInitialized()) {
        TClientDataSet* fluids = refprop->PRORefProp();
        for (fluids->First(); !fluids->Eof(); fluids->Next()) {
            tRefProp* engine = nullptr;
            try {
                const QString casNo = fluids->FieldByName(QStringLiteral("CASNo"))->AsString();
                const QString name = TranslatedSubstanceName(
                    fluids->FieldByName(QStringLiteral("ShortName"))->AsString(), casNo, true,
                    false);
                if (name.isEmpty() || fNISTDLLList->IndexOf(name) >= 0) continue;
                // The Mixture flag of the row decides between the two REFPROP substance types;
                // everything else is set in the same way for both.
                engine = new tRefProp(nullptr,
                                      fluids->FieldByName(QStringLiteral("Mixture"))->AsBoolean()
                                          ? stNISTmix
                                          : stNISTpure);
                engine->SetFluid(name, fluids->FieldByName(QStringLiteral("Formula"))->AsString(),
                                 fluids->FieldByName(QStringLiteral("DLLName"))->AsString(), casNo);
                engine->SetM(FieldValue(fluids, "M"));
                engine->SetTT(FieldValue(fluids, "TM"));
                engine->SetTs(FieldValue(fluids, "TS"));
                engine->SetTc(FieldValue(fluids, "TC"));
                engine->SetPc(FieldValue(fluids, "PC"));
                engine->SetRhoC(FieldValue(fluids, "RhoC"));
                engine->SetOmega(FieldValue(fluids, "Omega"));
                engine->SetMy(FieldValue(fluids, "MY"));
                fNISTDLLList->AddObject(name, engine);
            } catch (...) {
                delete engine;
            }
        }
    }

    // A special substance keeps its display name where the database has no
    // name for it in the current language.
    const auto specialName = [this](const QString& Key, const QString& CasNo) {
        const QString name = TranslatedSubstanceName(Key, CasNo, true, false);
        return name.isEmpty() ? SpecialName(Key) : name;
    };
    // Water and pulp: engines of REFPROP or of the libraries, under their own names.
    const auto special = [this](const QString& Name, bool UseNist, teSubstanceType Type) {
        // The engine stays owned by the list it was found in; fExtSubstancesList gets a second
        // pointer to it. ClearExtSubstances takes care that such a shared engine is freed once.
        tExtSubstances* engine = FindExtSubstanceDLL(Name, UseNist);
        if (!engine) {
            EngineBox(Name, mtError, fQuietEngineBoxes);
            return;
        }
        if (auto* library = qobject_cast<tCustomRUBDLLInterface*>(engine))
            if (!library->CheckDLLHandle()) library->SetActive(false);
        if (!engine->Active()) EngineBox(Name, mtWarning, fQuietEngineBoxes);
        // Changes the shared engine itself, so the library's water now answers as stWater or
        // stPulpe wherever it is found. An inactive engine is still listed, after a warning.
        engine->SetSubstanceType(Type);
        fExtSubstancesList->AddObject(Name, engine);
    };
    // The order of the additions from here on is what cAlwaysOffered counts on. When each one
    // succeeds, water is at 0, pulp at 1, natural gas at 2, the GERG mixture at 3 and the gas
    // mixture at 4; the liquid mixture at 5 answers only while active.
    special(specialName(BasicDecl::rsWasserNoTrans.Text(),
                        QString::fromUtf16(uWSConst::cWaterValues.CasNo)),
            true, stWater);
    special(specialName(BasicDecl::rsPulpeNoTrans.Text(), QStringLiteral("Pulpe")), false, stPulpe);

    // Natural gas and GERG mixtures: engines of their own libraries, which
    // come from outside and are usually not installed. A missing one is only
    // noted here; the user hears of it at the start and on choosing the medium.
    fMissingLibraries.clear();
    const auto library = [&](tCustomRUBDLLInterface* Engine, const QString& DLLName,
                             const QString& Key) {
        Engine->SetDLLName(DLLName);
        {
            // Limited to the library check by its own block, so message boxes are held back for
            // exactly this load. The engine is created by the caller and belongs to
            // fExtSubstancesList alone.
            const uDLLList::TQuietLoads quietLoads;
            if (!Engine->CheckDLLHandle()) Engine->SetActive(false);
        }
        const QString name = specialName(Key, QString());
        if (!Engine->Active()) fMissingLibraries.append(name);
        Engine->SetName(name);
        fExtSubstancesList->AddObject(name, Engine);
    };
    auto* aga8 = new tAGA8Property(nullptr, stAGA);
    // The compiled row for natural gas has no constants, so they are set directly at the engine
    // here.
    aga8->SetTT(-182.45L);
    aga8->SetTc(-82.55L);
    aga8->SetTs(-161.45L);
    aga8->SetM(16.80358L);
    aga8->SetPc(46.0L);
    library(aga8, CDSSubstances::rsAGA8CDS.Text(), BasicDecl::rsErdgas.Text());
    library(new tGERG2004Property(nullptr, stGERG), CDSSubstances::rsUsers4CDS.Text(),
            BasicDecl::rsStoffGemisch.Text());

    // The own mixtures.
    const QString gasName = specialName(BasicDecl::rsStoffGemischGas.Text(), QString());
    auto* gas = new tGasMixture(nullptr, stGasMixStd);
    gas->SetName(gasName);
    fExtSubstancesList->AddObject(gasName, gas);
    const QString liqName = specialName(BasicDecl::rsStoffGemischLiq.Text(), QString());
    auto* liq = new tLiqMixture(nullptr, stLiqMixStd);
    liq->SetName(liqName);
    fExtSubstancesList->AddObject(liqName, liq);

    // Then every usable REFPROP fluid and every usable library fluid of a package.
    const auto listed = [this](const QString& Name) {
        // The list is unsorted, so this compares entry by entry, with the list's own string
        // comparison as FindExtSubstance does.
        for (int i = 0; i < fExtSubstancesList->Count(); ++i)
            if (fExtSubstancesList->CompareStrings((*fExtSubstancesList)[i], Name) == 0)
                return true;
        return false;
    };
    // REFPROP fluids come before the library fluids. When both know a fluid under the same display
    // name, listed() then keeps the library's engine out and the REFPROP one is offered.
    for (int i = 0; i < fNISTDLLList->Count(); ++i) {
        tExtSubstances* engine = EngineAt(*fNISTDLLList, i);
        if (engine && engine->Active() && !listed((*fNISTDLLList)[i]))
            fExtSubstancesList->AddObject((*fNISTDLLList)[i], engine);
    }
    for (int i = 0; i < fRUBDLLList->Count(); ++i) {
        // fRUBDLLList is filled with tRUBDLLInterface objects only, and the cast relies on that.
        // Water and pulp, with slot -1, are stopped by the SlotNo test; they have been added above
        // under their own types.
        auto* engine = static_cast<tCustomRUBDLLInterface*>(EngineAt(*fRUBDLLList, i));
        if (engine && engine->Active() && engine->SlotNo() > 0 && !listed((*fRUBDLLList)[i]))
            fExtSubstancesList->AddObject((*fRUBDLLList)[i], engine);
    }
}

QStringList TDataModuleCDSSubstance::MissingLibraries() const {
    TSyncReadLocker lock(CDSSubstances::ThreadSyncSubstance());
    // Returns a copy made under the lock, so the caller can walk through it while the engine lists
    // are being rebuilt.
    return fMissingLibraries;
}

// Gives the display name of the medium if its engine's library did not load, and an empty string
// in every other case. It works because FindExtSubstance also answers with inactive engines at the
// head of the list, so the name is still classified as stAGA or stGERG.
QString TDataModuleCDSSubstance::MissingLibraryOf(const QString& Name) {
    if (Name.trimmed().isEmpty()) return QString();
    TSyncWriteLocker lock(ThreadSync());
    if (fMissingLibraries.isEmpty()) return QString();
    const teSubstanceType type = CheckExtSubstances(Name, QString(), false);
    if (type != stAGA && type != stGERG) return QString();
    // Looks for the first engine of that type and decides by it alone. An active engine, or one
    // whose name was not noted while the lists were filled, gives an empty string.
    for (int i = 0; i < fExtSubstancesList->Count(); ++i) {
        tExtSubstances* engine = EngineAt(*fExtSubstancesList, i);
        if (engine && engine->GetSubstanceType() == type)
            return !engine->Active() && fMissingLibraries.contains((*fExtSubstancesList)[i])
                       ? (*fExtSubstancesList)[i]
                       : QString();
    }
    return QString();
}

QString TDataModuleCDSSubstance::MissingLibraryText(const QString& Medium) {
    return Rtl::Format(CDSSubstances::rsModuleNotLoaded.Text(), {Medium});
}

// The library list takes over only when the REFPROP list is empty; a name that REFPROP does not
// have gives null and is not searched for in the other list. Takes no lock: FillExtSubstances
// calls it while writing, and ExtSubstanceDLL locks for callers from outside.
tExtSubstances* TDataModuleCDSSubstance::FindExtSubstanceDLL(const QString& Name,
                                                             bool UseNist) const {
    const TStringList& list = UseNist && !fNISTDLLList->IsEmpty() ? *fNISTDLLList : *fRUBDLLList;
    const int index = list.IndexOf(Name);
    return index >= 0 ? EngineAt(list, index) : nullptr;
}

tExtSubstances* TDataModuleCDSSubstance::ExtSubstanceDLL(const QString& Name, bool UseNist) const {
    TSyncReadLocker lock(CDSSubstances::ThreadSyncSubstance());
    return FindExtSubstanceDLL(Name, UseNist);
}

tExtSubstances* TDataModuleCDSSubstance::ExtSubstanceDLL(int32_t Index, bool UseNist) const {
    TSyncReadLocker lock(CDSSubstances::ThreadSyncSubstance());
    const TStringList& list = UseNist && !fNISTDLLList->IsEmpty() ? *fNISTDLLList : *fRUBDLLList;
    // An index outside the chosen list gives null. The same index can mean another fluid depending
    // on UseNist and on whether REFPROP fluids were found.
    return Index >= 0 && Index < list.Count() ? EngineAt(list, Index) : nullptr;
}

// ---------------------------------------------------------------------------
// Registry of outside property engines

void TDataModuleCDSSubstance::AddExtSubstance(const QString& Name, tExtSubstances* Engine) {
    TSyncWriteLocker lock(ThreadSync());
    // The list takes the engine over and frees it in ClearExtSubstances(true). The names noted as
    // unknown are forgotten, because one of them may be the name just added.
    fExtSubstancesList->AddObject(Name, Engine);
    fNegativeList->Clear();
}

void TDataModuleCDSSubstance::ClearExtSubstances(bool FreeObjects) {
    TSyncWriteLocker lock(ThreadSync());
    // The two library lists go first. Clearing them takes their engines out of fExtSubstancesList,
    // so the last call meets just the engines that list owns itself. In the opposite order shared
    // engines would be freed there while the library lists still pointed to them.
    ClearExtSubstances(*fNISTDLLList, FreeObjects);
    ClearExtSubstances(*fRUBDLLList, FreeObjects);
    ClearExtSubstances(*fExtSubstancesList, FreeObjects);
    fNegativeList->Clear();
}

void TDataModuleCDSSubstance::ClearExtSubstances(TStringList& List, bool FreeObjects) {
    TSyncWriteLocker lock(ThreadSync());
    // Tells the shared list from the owning ones by address, so the argument must be the member
    // itself and not a copy.
    const bool substances = &List == fExtSubstancesList.get();
    for (int i = 0; i < List.Count(); ++i) {
        tExtSubstances* engine = EngineAt(List, i);
        if (!engine) continue;
        // Before an engine is freed, each entry of fExtSubstancesList that points to it is set to
        // null. The search repeats until nothing is found, since an engine can be listed under
        // more than one name.
        if (!substances)
            for (int k = fExtSubstancesList->IndexOfObject(engine); k >= 0;
                 k = fExtSubstancesList->IndexOfObject(engine))
                fExtSubstancesList->PutObject(k, nullptr);
        // An engine listed twice in a row is freed once.
        const bool sharedWithNext = i + 1 < List.Count() && EngineAt(List, i + 1) == engine;
        if (FreeObjects && !sharedWithNext) delete engine;
        // Set to null even when the engine is not freed, so the list holds no pointer to it in the
        // moment before Clear.
        List.PutObject(i, nullptr);
    }
    List.Clear();
}

int32_t TDataModuleCDSSubstance::ExtSubstanceCount() const {
    TSyncReadLocker lock(CDSSubstances::ThreadSyncSubstance());
    return fExtSubstancesList->Count();
}

tExtSubstances* TDataModuleCDSSubstance::GetExtSubstance(int32_t Index) const {
    TSyncReadLocker lock(CDSSubstances::ThreadSyncSubstance());
    // Out-of-range indexes give null, so a caller that read ExtSubstanceCount before the lists
    // were rebuilt gets no stray entry.
    if (Index < 0 || Index >= fExtSubstancesList->Count()) return nullptr;
    return EngineAt(*fExtSubstancesList, Index);
}

// Returns the first entry with this name that may answer. An inactive engine beyond the head of
// the list is passed over and the search goes on, so a later active entry of the same name can
// still be found.
tExtSubstances* TDataModuleCDSSubstance::FindExtSubstance(const QString& Name) const {
    for (int i = 0; i < fExtSubstancesList->Count(); ++i) {
        tExtSubstances* engine = EngineAt(*fExtSubstancesList, i);
        if (!engine || fExtSubstancesList->CompareStrings((*fExtSubstancesList)[i], Name) != 0)
            continue;
        if (i < cAlwaysOffered || engine->Active()) return engine;
    }
    return nullptr;
}

// Finds the engine for a medium in steps: the library list under the given name and then the
// translated one, next the substance list likewise, and last the database's own classification.
// With DoCopy the caller also gets an engine of its own in NewExtSubstance.
teSubstanceType TDataModuleCDSSubstance::MyCheckExtSubstances(const QString& Name,
                                                              const QString& CasNo, bool DoCopy,
                                                              bool UseNIST,
                                                              tExtSubstances*& NewExtSubstance,
                                                              tPropertyDescription* PD) {
    TSyncWriteLocker lock(ThreadSync());
    tExtSubstances* engine = nullptr;
    if (!Name.isEmpty() && fNegativeList->IndexOf(Name) < 0 && fExtSubstancesExist &&
        !(fRUBDLLList->IsEmpty() && fExtSubstancesList->IsEmpty())) {
        // The name as the database of the current language knows it.
        QString translated;
        bool haveTranslated = false;
        // Translating can mean searches in the database, so it is done on first need and at most
        // once per call. Without name rows the compiled table gives the name; with a CasNo the
        // number helps the search, otherwise the name alone decides.
        const auto translation = [&]() -> const QString& {
            if (!haveTranslated) {
                if (!PROName->Active() || PROName->IsEmpty())
                    translated = CompiledFluidName(Name);
                else
                    translated = CasNo.isEmpty()
                                     ? GetFirstNameofName(Name, false)
                                     : TranslatedSubstanceName(Name, CasNo, false, false);
                haveTranslated = true;
            }
            return translated;
        };
        if (!UseNIST) {
            int index = fRUBDLLList->IndexOf(Name);
            if (index < 0) index = fRUBDLLList->IndexOf(translation());
            tExtSubstances* library = index >= 0 ? EngineAt(*fRUBDLLList, index) : nullptr;
            if (library && library->Active()) engine = library;
        }
        // The library's air gives way to an air of the substance list.
        if (!engine || engine->GetSubstanceType() == stAir) {
            // Reached when no library engine was found or when it is the library's air. An entry
            // of the substance list then takes precedence; if there is none, the library's air
            // stays in place.
            tExtSubstances* listed = FindExtSubstance(Name);
            if (!listed && translation() != Name) listed = FindExtSubstance(translation());
            if (listed) engine = listed;
        }
    }
    if (engine) {
        if (DoCopy) {
            // The copy gets the name the caller used, not the translated one. CheckExtSubstances
            // compares this name on the next call and can so keep the engine instead of copying it
            // again.
            engine->Copy(NewExtSubstance);
            NewExtSubstance->SetName(Name);
        }
        return engine->GetSubstanceType();
    }
    // No engine was found. A description that has found its fluid determines the type itself;
    // otherwise the database decides between stSolution and stOthers.
    const teSubstanceType result =
        PD && PD->FluidFound() ? PD->CalcSubstanceType() : StandardSubstanceType(Name, CasNo, true);
    // Notes the name so that the next call skips the engine search, also when that call brings no
    // CasNo. Without a CasNo nothing is noted here. The list is emptied whenever the engines are
    // cleared or one is added.
    if (!Name.isEmpty() && !CasNo.isEmpty()) fNegativeList->Add(Name);
    return result;
}

teSubstanceType TDataModuleCDSSubstance::CheckExtSubstances(const QString& NewValue,
                                                            const QString& CasNo,
                                                            tExtSubstances*& NewExtSubstance,
                                                            tPropertyDescription* PD,
                                                            bool UseNIST) {
    // Keeps the engine the caller already has if it is active and fits each value given; an empty
    // name or number counts as "not asked". With both empty the engine is not kept.
    if (NewExtSubstance && NewExtSubstance->Active() && !(NewValue.isEmpty() && CasNo.isEmpty()) &&
        (NewValue.isEmpty() || NewExtSubstance->Name() == NewValue) &&
        (CasNo.isEmpty() || NewExtSubstance->GetCasNo() == CasNo))
        return NewExtSubstance->GetSubstanceType();
    // The caller's engine is owned through this reference and is freed before the new search. It
    // stays null when the medium has no outside engine, so callers must test it and not just the
    // returned type.
    delete NewExtSubstance;
    NewExtSubstance = nullptr;
    return MyCheckExtSubstances(NewValue, CasNo, true, UseNIST, NewExtSubstance, PD);
}

teSubstanceType TDataModuleCDSSubstance::CheckExtSubstances(const QString& NewValue,
                                                            const QString& CasNo, bool UseNIST) {
    // Only a placeholder for the reference parameter: without DoCopy it is not written to, so
    // there is nothing to free.
    tExtSubstances* engine = nullptr;
    return MyCheckExtSubstances(NewValue, CasNo, false, UseNIST, engine, nullptr);
}

tExtSubstances* TDataModuleCDSSubstance::GetWaterTable() const {
    TSyncReadLocker lock(CDSSubstances::ThreadSyncSubstance());
    const QString waterName = BasicDecl::rsWasserNoTrans.Text();
    const QString waterCasNo = QString::fromUtf16(uWSConst::cWaterValues.CasNo);
    const TStringList& list = *fExtSubstancesList;
    // Looks for water under its own key first and, if it is listed under a translated name, by
    // substance type and CasNo. Activity is not tested, so the engine returned may be one whose
    // library did not load.
    for (int i = 0; i < list.Count(); ++i)
        if (EngineAt(list, i) && list[i].compare(waterName, Qt::CaseInsensitive) == 0)
            return EngineAt(list, i);
    for (int i = 0; i < list.Count(); ++i) {
        tExtSubstances* engine = EngineAt(list, i);
        if (engine && engine->GetSubstanceType() == stWater && engine->GetCasNo() == waterCasNo)
            return engine;
    }
    return nullptr;
}

// ---------------------------------------------------------------------------
// Saving

bool TDataModuleCDSSubstance::SaveDatabase(QString& APath, bool NoDialog, bool ParKelvo,
                                           bool WantLock, bool /*NoPoints*/) {
    return SaveDatabase(APath, NoDialog, ParKelvo, WantLock);
}

bool TDataModuleCDSSubstance::SaveDatabase(QString& APath, bool NoDialog, bool ParKelvo,
                                           bool WantLock) {
    bool result = false;
    try {
        // The server is updated directly only for a save without dialog to a path that is given.
        // In the other cases the tables are written to a folder, even in server mode.
        if (FDBFuncs->DBMode() && NoDialog && !APath.isEmpty()) {
            result = FDBFuncs->UpdateDB();
        } else {
            // ParKelvo has an effect in the main module only; a module used for data exchange
            // passes false.
            result =
                TFQDataModule::SaveDatabase(APath, NoDialog, ParKelvo && fMain, WantLock, false);
            // A data exchange folder is never kept locked.
            if (!fMain && WantLock && !LockPath().isEmpty()) {
                // The path is copied before Unlock, since it is still needed afterwards to remove
                // the file.
                const QString lockFile = LockPath();
                TFQDataModule::Unlock();
                QFile::remove(lockFile);
            }
        }
    } catch (...) {
        // The helper learns of the failed save before the exception goes on to the caller.
        FDBFuncs->SetSaveResult(false);
        throw;
    }
    FDBFuncs->SetSaveResult(result);
    return result;
}

bool TDataModuleCDSSubstance::SaveTables(const QString& APath) {
    return FCDSFuncs->SaveToFile(APath, true);
}

void TDataModuleCDSSubstance::MergeChangeLogs() {
    MergeChangeLog();
}

void TDataModuleCDSSubstance::MergeChangeLog() {
    // A checked-out database keeps its changes for the check-in.
    if (!FCDSFuncs->IsCheckedOut()) FCDSFuncs->MergeChangeLog();
}

// ---------------------------------------------------------------------------
// Language filter

bool TDataModuleCDSSubstance::UsableLanguage(int32_t Number, int32_t FallBack) {
    // The fallback is accepted untested, so CheckLanguage is sure to end with a language. Any
    // other number has to be listed in FluvonLanguages and to have at least one name; with no
    // names at all the listing is enough. PROName must be unfiltered here, or Locate would see the
    // current language only.
    if (Number == FallBack) return true;
    if (Number < 0 || !FluvonLanguages->Locate(QStringLiteral("LANGUAGEID"), Number)) return false;
    return PROName->RecordCount() == 0 || PROName->Locate(QStringLiteral("LanguageId"), Number);
}

void TDataModuleCDSSubstance::CheckLanguage() {
    TDataModuleLanguages* languages = dmLanguage::DataModuleLanguages();
    if (!languages || !FluvonLanguages->Active()) return;
    TSyncWriteLocker lock(ThreadSync());
    PROName->SetFiltered(false);
    const int32_t fallBack = TDataModuleLanguages::GetFallBackDBLanguageNo();
    int32_t number = fallBack;
    // The active language is tried first, then the default, then the fallback. If the active one
    // is listed but the database has no names in it, the default is tried next.
    for (const int32_t candidate :
         {languages->GetActiveDBLanguageNo(), languages->DefaultDBLanguageNo, fallBack})
        if (UsableLanguage(candidate, fallBack)) {
            number = candidate;
            break;
        }
    // Switched on again before the call below, because SetLanguageNo returns at once when the
    // number has not changed and would leave the names of all languages visible.
    PROName->SetFiltered(true);
    SetLanguageNo(number);
}

void TDataModuleCDSSubstance::SetLanguageNo(int32_t LanguageNo) {
    TSyncWriteLocker lock(ThreadSync());
    if (LanguageNo == fLanguageNo) return;
    CDSSubstances::FirstNamesList().Clear();
    CDSSubstances::TransNamesList().Clear();
    // Set before the lists are rebuilt: GetFluidFieldName, SpecialName and the name lookups all
    // read it. The two caches are emptied first because their names belong to the former language.
    fLanguageNo = LanguageNo;
    try {
        PROName->SetFilter(QStringLiteral("LanguageID = %1").arg(LanguageNo));
        PROName->SetFiltered(true);
        FillNamesList();
        FillExtSubstances();
    } catch (...) {
        // If the filter or a rebuild fails, the names of all languages are shown rather than none.
        PROName->SetFiltered(false);
    }
}

// ---------------------------------------------------------------------------
// Names and lookups

bool TDataModuleCDSSubstance::InNamesList(const QString& Name) {
    TSyncReadLocker lock(ThreadSync());
    return fFluidNameValueList->IndexOf(Name) >= 0;
}

bool TDataModuleCDSSubstance::FluidDoesExist(const QString& AFluidName) {
    return InNamesList(AFluidName);
}

void TDataModuleCDSSubstance::ReloadForUnknownName(const QString& Name) {
    // A thread that holds a read hold on the database relies on the tables staying as they are, so
    // nothing is reloaded under it.
    if (Name.trimmed().isEmpty() || FQDMInterface::TDatabaseReadHold::Held()) return;
    const QCoreApplication* app = QCoreApplication::instance();
    // Reloads are limited to the application's main thread; calculations in other threads go on
    // with the loaded data.
    if (!app || QThread::currentThread() != app->thread()) return;
    // Both conditions are needed: the files have changed and the name is still unknown. Changed
    // files alone do not cause a reload here.
    if (!FilesChangedOnDisk() || FluidDoesExist(Name)) return;
    ReloadWhenChanged();
}

// Collects the names PROName currently shows, so with the language filter on just those of one
// language. InNamesList answers from this list without moving the table's cursor. After an error
// the list is empty rather than half filled.
void TDataModuleCDSSubstance::FillNamesList() {
    TSyncWriteLocker lock(ThreadSync());
    fFluidNameValueList->Clear();
    if (!PROName->Active()) return;
    PROName->DisableControls();
    try {
        TField* name = PROName->FieldByName(QStringLiteral("SubstanceName"));
        for (PROName->First(); !PROName->Eof(); PROName->Next())
            fFluidNameValueList->Add(name->AsString());
    } catch (...) {
        fFluidNameValueList->Clear();
    }
    PROName->EnableControls();
}

// Translates between the two name columns of the compiled table when the database has no names. In
// language 3 "Benzol" matches Name_D of its row and gives "Benzene" from Name_E; a name found in
// neither column comes back unchanged. The row's name passes through SpecialName because some rows
// carry a starred key instead of a name to show.
QString TDataModuleCDSSubstance::CompiledFluidName(const QString& Name) {
    const QString special = SpecialName(Name);
    if (special.compare(Name, Qt::CaseInsensitive) != 0) return special;
    // Either language's name of a row of the compiled fluid table gives the
    // name of the language in use.
    TCursorKeeper keep(PROThermodyn2);
    const QString field = GetFluidFieldName();
    for (PROThermodyn2->First(); !PROThermodyn2->Eof(); PROThermodyn2->Next())
        for (const char* other : {"Name_D", "Name_E"})
            if (PROThermodyn2->FieldByName(QLatin1String(other))
                    ->AsString()
                    .compare(Name, Qt::CaseInsensitive) == 0)
                return SpecialName(PROThermodyn2->FieldByName(field)->AsString());
    return Name;
}

QString TDataModuleCDSSubstance::SpecialName(const QString& Name) const {
    for (const TSpecialKey& key : cSpecialKeys) {
        const QString text = key.Key ? Source(*key.Key) : QString::fromUtf16(key.Plain);
        if (Name.compare(text, Qt::CaseInsensitive) == 0) {
            const BasicDecl::TFluidNames& names = BasicDecl::cFluidNames[size_t(key.Name)];
            // Language 3 gives the English name and every other number, also an unset one, the
            // German name. Names that match no key come back unchanged.
            return QString::fromUtf16(fLanguageNo == 3 ? names.English : names.German);
        }
    }
    return Name;
}

QString TDataModuleCDSSubstance::TranslatedSubstanceName(const QString& Value,
                                                         const QString& CasNo) {
    // A name already valid in the current language is kept as it is, even if a CasNo is given that
    // belongs to another substance.
    if (InNamesList(Value)) return Value;
    try {
        TSyncWriteLocker lock(ThreadSync());
        // Special keys are replaced first, then come the cache, the CasNo and finally the name.
        // The number is tried before the name because it does not depend on language. An empty
        // result means that the substance is known but has no name in this language; after an
        // error the value comes back unchanged.
        const QString name = SpecialName(Value);
        QString result;
        if (CDSSubstances::TransNamesList().GetTranslatedNameOfName(name, result)) return result;
        // The cache lookup writes the name into result even when it finds nothing, so it must be
        // cleared for the isEmpty test below to work.
        result.clear();
        if (!CasNo.isEmpty()) result = GetFirstNameofCasNo(CasNo);
        if (result.isEmpty()) result = GetFirstNameofName(name, false);
        return result;
    } catch (...) {
        return Value;
    }
}

QString TDataModuleCDSSubstance::TranslatedSubstanceName(const QString& Name, const QString& CasNo,
                                                         bool IsExtSub, bool AnyName) {
    if (AnyName && InNamesList(Name)) return Name;
    TSyncWriteLocker lock(ThreadSync());
    QString result;
    // The cache is keyed by CasNo alone here: once a number has been translated, its result is
    // returned whatever name comes with it.
    if (CDSSubstances::TransNamesList().GetTranslatedNameOfCasNo(CasNo, result)) return result;
    result = TranslatedSubstanceName(Name, CasNo);
    // Results without a CasNo are not stored, since they could not be found again by number.
    // IsExtSub puts the entry among those that ordinary names do not overwrite.
    if (!CasNo.isEmpty()) CDSSubstances::TransNamesList().Add(Name, result, IsExtSub, CasNo);
    return result;
}

QString TDataModuleCDSSubstance::GetFirstNameOfName(const QString& OfName, int32_t LanguageNo,
                                                    bool DBMode) {
    QString result = OfName;
    try {
        TSyncWriteLocker lock(ThreadSync());
        // Without a loaded name table the name comes back unchanged. DBMode below skips the
        // remembered result and searches the table again.
        if (!fProNameClone->Active()) return result;
        // The cache holds names of the language in use only.
        const bool cached = LanguageNo == fLanguageNo;
        if (cached && !DBMode &&
            CDSSubstances::FirstNamesList().GetTranslatedNameOfName(OfName, result))
            return result;
        result = OfName;
        fProNameClone->SetIndexFieldNames(QStringLiteral("SubstanceNameID"));
        // The filter is taken off so that the name is found in whichever language it is written.
        // Its substance number then leads to the name in the wanted language: "Benzene" gives the
        // number of that substance, and the number with language 2 gives "Benzol" if the database
        // has it.
        fProNameClone->SetFiltered(false);
        if (fProNameClone->Locate(QStringLiteral("SubstanceName"), OfName, {loCaseInsensitive})) {
            const QVariant id = fProNameClone->FieldByName(QStringLiteral("SubstancesID"))->Value();
            // Empty when the substance has no name in that language, in contrast to an unknown
            // name, which comes back as it was. FillExtSubstances uses this difference to leave a
            // fluid out or to fall back on its special name.
            result = Text(fProNameClone->Lookup(QStringLiteral("SubstancesID;LanguageID"),
                                                QVariantList{id, LanguageNo},
                                                QStringLiteral("SubstanceName")));
            if (cached) CDSSubstances::FirstNamesList().Add(OfName, result, false, QString());
        }
    } catch (...) {
        return OfName;
    }
    return result;
}

QString TDataModuleCDSSubstance::GetFirstNameofName(const QString& OfName, bool DBMode) {
    return GetFirstNameOfName(OfName, fLanguageNo, DBMode);
}

// Goes from the number to the PROBase record and from there to the name in the wanted language.
// Each step that finds nothing, and any exception, gives an empty string, which tells
// TranslatedSubstanceName to try by name instead.
QString TDataModuleCDSSubstance::GetFirstNameofCasNo(const QString& CasNo, int32_t LanguageNo) {
    if (CasNo.isEmpty()) return {};
    try {
        TSyncWriteLocker lock(ThreadSync());
        if (!fProBaseClone->Active() || !fProNameClone->Active()) return {};
        // The number comes from calculation files: a literal, never part of the expression.
        if (!fProBaseClone->LocateViaFilter(
                QStringLiteral("CaNo=") + DBCommon::FilterLiteral(CasNo), false))
            return {};
        const QVariant id = fProBaseClone->FieldByName(QStringLiteral("SUBSTANCESID"))->Value();
        fProNameClone->SetIndexFieldNames(QStringLiteral("SubstanceNameID"));
        fProNameClone->SetFiltered(false);
        if (!fProNameClone->Locate(QStringLiteral("SubstancesID"), id)) return {};
        return Text(fProNameClone->Lookup(QStringLiteral("SubstancesID;LanguageID"),
                                          QVariantList{id, LanguageNo},
                                          QStringLiteral("SubstanceName")));
    } catch (...) {
        return {};
    }
}

QString TDataModuleCDSSubstance::GetFirstNameofCasNo(const QString& CasNo) {
    return GetFirstNameofCasNo(CasNo, fLanguageNo);
}

// Searches PROName itself and so obeys the language filter, unlike the lookups through the clones.
// True means that the name was found; Value may still be invalid or null when PROBase has no
// matching record or an empty field. The cursor of PROName is put back.
bool TDataModuleCDSSubstance::LocateName(const QString& Name, const QString& ResultField,
                                         QVariant& Value) {
    TCursorKeeper keep(PROName);
    if (!PROName->Locate(QStringLiteral("SubstanceName"), Name, {loCaseInsensitive})) return false;
    Value =
        PROBase->Lookup(QStringLiteral("SUBSTANCESID"),
                        PROName->FieldByName(QStringLiteral("SubstancesId"))->Value(), ResultField);
    return true;
}

// Returns 0 for an empty or unknown name, 1 for a substance of the user, 2 for another database
// substance and 3 for one known through an engine only. A name in the database without a base
// value counts as the user's, so 1 does not prove that a flag "U" is stored.
int32_t TDataModuleCDSSubstance::IsModifiedByUser(const QString& Name, const QString& CasNo,
                                                  bool DoTransLate) {
    if (Name.isEmpty()) return 0;
    TSyncWriteLocker lock(ThreadSync());
    const QString name = DoTransLate ? TranslatedSubstanceName(Name, CasNo, false, true) : Name;
    QVariant flag;
    if (LocateName(name, QStringLiteral("COLLECTOR"), flag))
        return !flag.isValid() || Text(flag) == QLatin1String("U") ? 1 : 2;
    return IsExtFluid(Name, CasNo, true, true) ? 3 : 0;
}

teSubstanceType TDataModuleCDSSubstance::StandardSubstanceType(const QString& Name,
                                                               const QString& CasNo,
                                                               bool DoTranslate) {
    TSyncWriteLocker lock(ThreadSync());
    const QString name = DoTranslate ? TranslatedSubstanceName(Name, CasNo, false, true) : Name;
    QVariant type;
    // The empty test comes before toInt so that a null field is not mistaken for a number. A
    // SolutionType of 1 or more gives stSolution; 0, a null or an unknown name gives stOthers.
    if (LocateName(name, QStringLiteral("SolutionType"), type) && !Text(type).isEmpty() &&
        type.toInt() > 0)
        return stSolution;
    return stOthers;
}

// Tells whether the name stands for one of the compiled fluids or special media in either
// language. Unlike IsExtFluid it does not look at the engine lists, so the answer does not depend
// on installed libraries.
bool TDataModuleCDSSubstance::IsExtAlias(const QString& Name) {
    if (Name.isEmpty()) return false;
    TSyncWriteLocker lock(ThreadSync());
    {
        TCursorKeeper keep(PROThermodyn2);
        if (PROThermodyn2->Locate(QStringLiteral("Name_D"), Name, {loCaseInsensitive}) ||
            PROThermodyn2->Locate(QStringLiteral("Name_E"), Name, {loCaseInsensitive}))
            return true;
    }
    // Both sides are translated in the same way before they are compared, so a name matches
    // whether it is given as a key or in the current language.
    const QString name = TranslatedSubstanceName(Name, QString());
    if (name == TranslatedSubstanceName(Source(BasicDecl::rsWasserNoTrans),
                                        QString::fromUtf16(uWSConst::cWaterValues.CasNo), true,
                                        false) ||
        name == TranslatedSubstanceName(Source(BasicDecl::rsPulpeNoTrans),
                                        Source(BasicDecl::rsPulpe), true, false))
        return true;
    // The key is passed in place of a CasNo as well. These media have no number, and results are
    // remembered only under a non-empty one.
    for (const TResourceString* key :
         {&BasicDecl::rsErdgas, &BasicDecl::rsNaturgas, &BasicDecl::rsNaturgasGERG,
          &BasicDecl::rsErdgasGERG, &BasicDecl::rsStoffGemisch})
        if (name == TranslatedSubstanceName(Source(*key), Source(*key), true, false)) return true;
    return false;
}

bool TDataModuleCDSSubstance::IsExtFluid(const QString& Name, const QString& CasNo,
                                         bool DoTransLate, bool /*UseNist*/) {
    TSyncWriteLocker lock(ThreadSync());
    // With no engines listed the answer is no, without any translation.
    if (fExtSubstancesList->IsEmpty()) return false;
    const auto listed = [this](const QString& S) {
        return fExtSubstancesList->IndexOf(S) >= 0 ||
               fExtSubstancesList->IndexOf(Rtl::Translate(S)) >= 0;
    };
    // The name is tried as given and through Rtl::Translate before the database is asked, so the
    // costlier lookup is made only when both fail and the caller allows it.
    if (listed(Name)) return true;
    return DoTransLate && listed(TranslatedSubstanceName(Name, CasNo, false, false));
}

void TDataModuleCDSSubstance::FillSolvantList() {
    if (!fProBaseClone->Active()) return;
    TSyncWriteLocker lock(ThreadSync());
    // The loop below replaces the filter of PROName for each substance, so the language filter and
    // its on/off state are saved first and restored at the end.
    const QString filter = PROName->Filter();
    const bool filtered = PROName->Filtered();
    fSolvantList->Clear();
    try {
        fProBaseClone->SetFilter(QStringLiteral("SolutionType = 1"));
        fProBaseClone->SetFiltered(true);
        TField* id = fProBaseClone->FieldByName(QStringLiteral("SUBSTANCESID"));
        TField* formula = fProBaseClone->FieldByName(QStringLiteral("FORMULA"));
        TField* collector = fProBaseClone->FieldByName(QStringLiteral("COLLECTOR"));
        TField* name = PROName->FieldByName(QStringLiteral("SubstanceName"));
        for (fProBaseClone->First(); !fProBaseClone->Eof(); fProBaseClone->Next()) {
            // Within the language filter, whether or not it is switched on.
            QString names = filter;
            // Adds the substance number to the language filter: with "LanguageID = 2" in place,
            // only the German names of substance 17 remain for id 17. Each pass starts from the
            // saved filter, otherwise the conditions of all substances would pile up and match
            // nothing.
            StrFunc::AddToFilter(names, QStringLiteral("SubstancesId = %1").arg(id->AsInteger()),
                                 true);
            PROName->SetFilter(names);
            PROName->SetFiltered(true);
            // An entry has three parts separated by tabs: name, formula and collector. Readers of
            // the list have to split it in that order. A substance with several names in the
            // language gets an entry for each.
            const QString tail = u'\t' + formula->AsString() + u'\t' + collector->AsString();
            for (PROName->First(); !PROName->Eof(); PROName->Next())
                fSolvantList->Add(name->AsString() + tail);
        }
    } catch (...) {
        fSolvantList->Clear();
    }
    try {
        // The filter is switched off before its text is replaced and then set back to its former
        // state. This is done after an error too, since the table would otherwise stay limited to
        // a single substance.
        PROName->SetFiltered(false);
        PROName->SetFilter(filter);
        PROName->SetFiltered(filtered);
        fProBaseClone->SetFiltered(false);
    } catch (...) {
        // the filters were valid before
    }
}

// German while no database language is chosen yet (a fresh installation),
// as the program's own texts and the special substances' names are: water
// and air then both carry their German names.
bool TDataModuleCDSSubstance::GermanFluidNames() const {
    // True for language 2 and for 0 or a negative number; any other language uses the English
    // column.
    return fLanguageNo == 2 || fLanguageNo <= 0;
}

QString TDataModuleCDSSubstance::GetFluidFieldName() const {
    return GermanFluidNames() ? QStringLiteral("Name_D") : QStringLiteral("Name_E");
}

QString TDataModuleCDSSubstance::GetOtherFluidFieldName() const {
    return GermanFluidNames() ? QStringLiteral("Name_E") : QStringLiteral("Name_D");
}

// Copies the current row of the fluid table into the selection, so the caller must have placed the
// cursor by a successful Locate just before. When nothing was found, all six fields are reset
// together, with -1 for both numbers, and no value of an earlier selection remains.
void TDataModuleCDSSubstance::SelectFluidRow(bool Found) {
    if (!Found) {
        fSelectedFormula.clear();
        fSelectedCasNo.clear();
        fSelectedDLLName.clear();
        fSelectedFluid.clear();
        fSelectedFunctionId = -1;
        fSelectedFluidId = -1;
        return;
    }
    const auto field = [this](const char* Name) {
        return PROThermodyn2->FieldByName(QString::fromLatin1(Name));
    };
    fSelectedFormula = field("Formula")->AsString();
    fSelectedCasNo = field("CasNo")->AsString();
    fSelectedDLLName = field("DLLName")->AsString();
    fSelectedFunctionId = field("FunctionID")->AsInteger();
    // Takes the name in the language in use, even if the row was found through the other column.
    fSelectedFluid = PROThermodyn2->FieldByName(GetFluidFieldName())->AsString();
    fSelectedFluidId = field("Id")->AsInteger();
}

void TDataModuleCDSSubstance::SetSelectedFluid(const QString& Value,
                                               teSubstanceType SubstanceType) {
    TSyncWriteLocker lock(ThreadSync());
    QString value = Value;
    // For these four types the type decides and the text given is ignored, so a translated or
    // user-chosen name of water still finds the water row. Other types are searched for by the
    // name itself.
    switch (SubstanceType) {
    case stWater:
        value = Source(BasicDecl::rsWasserNoTrans);
        break;
    case stPulpe:
        value = Source(BasicDecl::rsPulpeNoTrans);
        break;
    case stAGA:
        value = Source(BasicDecl::rsErdgas);
        break;
    case stGERG:
        value = Source(BasicDecl::rsStoffGemisch);
        break;
    default:
        break;
    }
    // Tries the column of the current language first and the other one after it. In language 3
    // "Toluol" is not in Name_E but is found in Name_D, and the selection then shows "Toluene".
    const auto locate = [this](const QString& Name) {
        return PROThermodyn2->Locate(GetFluidFieldName(), Name) ||
               PROThermodyn2->Locate(GetOtherFluidFieldName(), Name);
    };
    try {
        // The fluid table names water by the older key.
        SelectFluidRow(locate(value) ||
                       (SubstanceType == stWater && locate(Source(BasicDecl::rsWasserOld))));
    } catch (...) {
        // An error while searching counts as not found, so the selection is cleared rather than
        // left at the former fluid.
        SelectFluidRow(false);
    }
}

void TDataModuleCDSSubstance::SetSelectedFluidId(int32_t Id) {
    TSyncWriteLocker lock(ThreadSync());
    try {
        // Selects by the Id of the compiled row, which does not depend on language: 34 is benzene
        // in both. An Id that is not in the table clears the selection.
        SelectFluidRow(PROThermodyn2->Locate(QStringLiteral("Id"), Id));
    } catch (...) {
        SelectFluidRow(false);
    }
}
