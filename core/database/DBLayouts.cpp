#include "core/database/DBLayouts.h"

#include "base/declarations/FQExceptions.h"
#include "base/rtl/DBClient.h"

#include <initializer_list>

namespace DBLayouts {

namespace {

constexpr TFieldType I = ftInteger;
constexpr TFieldType S = ftSmallint;
constexpr TFieldType F = ftFloat;
constexpr TFieldType B = ftBoolean;
constexpr TFieldType D = ftDate;
constexpr TFieldType A = ftString; // 8-bit text
constexpr TFieldType W = ftWideString;

// ---- Current tables ----

constexpr TFieldSpec cFOVManufacturer[] = {
    {"ManufacturerID", I},         {"ManufacturerName", W, 30}, {"EnglishDescription", W, 255},
    {"GermanDescription", W, 255}, {"EnglishLink", W, 255},     {"GermanLink", W, 255},
};

constexpr TFieldSpec cFOVSeries[] = {
    {"SeriesID", I},
    {"StandardId", I},
    {"ValveTypeId", I},
    {"ManufacturerID", I},
    {"SeriesName", W, 30},
    {"FlowDirection", I},
    {"KvOrCv", S},
    {"ValveTypeDetails", I},
    {"EnglishDescription", W, 255},
    {"GermanDescription", W, 255},
    {"EnglishLink", W, 255},
    {"GermanLink", W, 255},
    {"rw", F},
    {"ReferenceUnit", S},
    {"cvr", F},
    {"dr", F},
    {"pr", F},
    {"a", F},
    {"b", F},
    {"VFStandardID", S},
    {"ValveClass", I},
    {"ActuatorType", I},
    {"StP", F},
    {"AEta", F},
    {"GlobeClass", I},
    {"SHardened", I},
    {"BalancedTrim", I},
    {"Bellows", I},
    {"SteamConditioning", I},
    {"SSeatSealing", I},
    {"LowNoise", I},
    {"AntiCav", I},
    {"SortCategory", I},
    {"AEtaLiq", F},
    {"Application", I},
};

constexpr TFieldSpec cFOVBase[] = {
    {"VALVEID", I},
    {"PressureClassId", I},
    {"KVS", F},
    {"SEAT", F},
    {"NominalDiameterId", I},
    {"Z75", F},
    {"XT75", F},
    {"SeriesID", I},
    {"FLSQUARE75", F},
    {"VFD100", F},
    {"Characteristic", I},
    {"ZYCurve", I},
    {"FDCurve", I},
    {"FL2Curve", I},
    {"XTCurve", I},
    {"LiqSoundCurve", I},
    {"GasSoundCurve", I},
    {"f1Curve", I},
    {"f2Curve", I},
    {"g1Curve", I},
    {"g2Curve", I},
    {"DNValue", F},
    {"Stroke", F},
    {"Strut", F},
    {"DeadAngle", F},
    {"SND_DN", W, 50},
    {"Flag", A, 1},
    {"Modified", D},
    {"CharTypeID", I},
    {"Valid", A, 1},
    {"kv100m", F},
    {"Cvs", F},
    {"Cv100m", F},
    {"KC75", F},
    {"KCCurve", I},
    {"DNInlet", I},
    {"ANSIclassID", I},
    {"f1Value", F},
    {"f2Value", F},
    {"dlaLiqValue", F},
    {"g1Value", F},
    {"g2Value", F},
    {"dlaGasValue", F},
    {"ValveTrimType", I},
    {"UMaxNoCav", F},
    {"UMaxPartCav", F},
    {"UMaxCav", F},
    {"UMaxFlashing", F},
    {"Sigma_mrCurve", I},
    {"Cv_Ratio", F},
    {"min_T", F},
    {"max_T", F},
    {"max_p", F},
    {"n_holes", I},
    {"hole_diameter", F},
    {"MinPressureClassID", I},
    {"MinANSIClassID", I},
    {"VGlobeClass", I},
    {"VValveClass", I},
    {"Hardened", I},
    {"ValveActuatorType", I},
    {"Shaft", F},
    {"SeatSupport", F},
    {"Cn", F},
    {"An", F},
    {"FL2n", F},
    {"nSt", I},
    {"Lch", F},
    {"dpp1", F},
    {"dpp1Min", F},
    {"dp", F},
    {"BellowDiameter", F},
    {"CageDiameter", F},
    {"SeatSealing", I},
    {"ModelCode", W, 50},
    {"VLowNoise", I},
    {"vAntiCav", I},
    {"GUID", A, 36},
    {"Ref1", W, 50},
    {"Ref2", W, 50},
    {"DNBody", I},
};

constexpr TFieldSpec cFOVDNTable[] = {
    {"NominalDiameterId", I}, {"StandardId", I},     {"DNName", W, 50},
    {"DNValue", F},           {"ANSIDNName", W, 50}, {"ANSIDNValue", F},
};

constexpr TFieldSpec cFOVPNTable[] = {
    {"PressureClassID", I}, {"PNName", W, 50}, {"StandardId", I}, {"PNValue", F}};

constexpr TFieldSpec cMaterial[] = {
    {"MatNo", I},   {"DINNo", W, 10}, {"GroupNo", I},      {"sMax", F},       {"rho20", F},
    {"AlValue", F}, {"AtValue", F},   {"Flag", W, 1},      {"Modified", D},   {"CMValue", F},
    {"tMin", F},    {"tMax", F},      {"TWMatClassID", I}, {"ASMEB165ID", I},
};

constexpr TFieldSpec cMatName[] = {
    {"MatNo", I}, {"MatNameNo", I}, {"MatStandardNo", I}, {"LanguageNo", S}, {"Name", W, 50}};

constexpr TFieldSpec cMatGroupPoly[] = {
    {"MatGroupPoly", I}, {"PropType", S}, {"c0", F},   {"c1", F},   {"c2", F},
    {"c3", F},           {"c4", F},       {"tMin", F}, {"tMax", F},
};

constexpr TFieldSpec cMatValueTabKeys[] = {
    {"MatNo", I}, {"PropType", S}, {"MatValueTab", I}, {"s", F}};

constexpr TFieldSpec cSIVDNSort[] = {{"DNValue", F}, {"DNName", A, 20}};

constexpr TFieldSpec cSIVCPoints[] = {{"CurveId", I}, {"MeasurePointId", S}, {"x", F}, {"y", F}};

constexpr TFieldSpec cSIVCurve[] = {
    {"CurveID", I},
    {"SeriesID", I},
    {"CurveTypeID", S},
    {"FunctionTypeID", S},
    {"Curvename", A, 25},
    {"Tmin", F},
    {"Tmax", F},
    {"K0", F},
    {"K1", F},
    {"K2", F},
    {"K3", F},
    {"K4", F},
    {"K5", F},
    {"K6", F},
    {"K7", F},
    {"K8", F},
    {"K9", F},
    {"PolyLevel", S},
    {"Ylog", B},
    {"MeanError", F},
    {"MaxError", F},
};

constexpr TFieldSpec cSIVPNTable[] = {
    {"PressureClassId", I}, {"PNName", W, 20}, {"StandardId", I}, {"PNValue", F}};

constexpr TFieldSpec cSIVDNTable[] = {
    {"NominalDiameterId", I}, {"StandardId", I}, {"DNName", W, 20}, {"DNValue", F}};

constexpr TFieldSpec cSIVSerie[] = {
    {"SeriesID", I},
    {"StandardId", I},
    {"ManufacturerID", I},
    {"SeriesName", W, 30},
    {"CharIdLiq", I},
    {"CharIdGas", I},
    {"SaturatedSteam", B},
    {"OverheatedSteam", B},
    {"Liquid", B},
    {"Gas", B},
    {"Water", B},
    {"Corrosive", B},
    {"HotWater", B},
    {"HeatTransfer", B},
    {"Info", W, 255},
    {"InfoE", W, 255},
    {"Type", I},
    {"CleanService", B},
    {"EnglishLink", W, 255},
    {"GermanLink", W, 255},
    {"Connection", I},
    {"API526", I},
    {"Bellows", I},
};

constexpr TFieldSpec cSIVMaterial[] = {
    {"MaterialId", I}, {"GermanName", W, 40}, {"EnglishName", W, 40},
    {"DIN1092ID", I},  {"OtherDINID", I},     {"ASME165ID", I},
};

constexpr TFieldSpec cSIVValve[] = {
    {"ValveId", I},  {"SeriesID", I}, {"TypNo", W, 20},        {"PN1", I},       {"PN2", I},
    {"DN1", I},      {"DN2", I},      {"AlphaWLiquid", F},     {"AlphaWGas", F}, {"A0", F},
    {"pMin", F},     {"pMax", F},     {"PA0_P0", F},           {"H_D0Liq", F},   {"H_D0Gas", F},
    {"ALiqPoly", I}, {"AGasPoly", I}, {"HLiqPoly", I},         {"HGasPoly", I},  {"DN1Value", F},
    {"DN2Value", F}, {"PN1Value", F}, {"PN2Value", F},         {"KAPILiq", F},   {"KAPIGas", F},
    {"Flag", A, 1},  {"Modified", D}, {"API526Orifice", A, 1}, {"GUID", A, 36},  {"Ref1", W, 50},
    {"Ref2", W, 50},
};

constexpr TFieldSpec cZetaValue[] = {
    {"ZGroupId", I}, {"ZvalueID", I}, {"ZetaValue", F}, {"ZetaName", W, 50},
    {"ZetaNo", I},   {"Flag", W, 1},  {"Modified", D},
};

constexpr TFieldSpec cZgName[] = {
    {"ZetaGroupNameId", I}, {"ZGroupId", I}, {"LanguageId", S}, {"ZetaGroupName", W, 50}};

constexpr TFieldSpec cZvName[] = {{"ZetaValueNameId", I},
                                  {"ZGroupId", I},
                                  {"ZvalueID", I},
                                  {"LanguageId", S},
                                  {"ZetaValueName", W, 50}};

constexpr TFieldSpec cFluvonLanguages[] = {{"LANGUAGEID", S}, {"LANGUAGETEXT", A, 25}};
constexpr TFieldSpec cFluvonStandard[] = {{"StandardId", I}, {"StandardName", A, 30}};

constexpr TFieldSpec cFMSeries[] = {
    {"SeriesId", I},
    {"CurveId", I},
    {"StandardId", I},
    {"ManufacturerId", I},
    {"SeriesName", W, 30},
    {"Info", W, 255},
    {"InfoE", W, 255},
    {"Pmin", F},
    {"Pmax", F},
    {"Dimin", F},
    {"Dimax", F},
    {"Bs", F},
    {"DNOppSupp", F},
    {"OppSupport", B},
    {"Gas", B},
    {"Vapour", B},
    {"Liquid", B},
    {"EZeta", F},
    {"UsedCalculation", S},
    {"ProbeWidth", F},
    {"MinReynold", F},
    {"Flag", W, 1},
    {"Modified", D},
    {"A0dpMax", F},
    {"A1dpMax", F},
    {"A2dpMax", F},
    {"A3dpMax", F},
    {"DpMaxMatDependent", B},
};

constexpr TFieldSpec cFAVVSeries[] = {
    {"SeriesID", I},        {"SeriesName", W, 64}, {"ManufacturerID", I}, {"Description", W, 255},
    {"Link", W, 255},       {"StandardID", I},     {"ValveTypeID", I},    {"Vdesign", I},
    {"Vporttype", I},       {"Vdirection", I},     {"SeatType", I},       {"SeatingMethod", I},
    {"Theta", F},           {"UnitDp", I},         {"UnitTorque", I},     {"SortCategory", I},
    {"UnitTemperature", I}, {"BuiltInSF", F},
};

constexpr TFieldSpec cFAVValve[] = {
    {"VID", I},        {"VMID", I},     {"VSID", I},
    {"DNID", I},       {"DNValue", F},  {"PNID", I},
    {"PNValue", F},    {"DpMax", F},    {"SeatMaterial", W, 64},
    {"VSeatType", I},  {"FlangeID", I}, {"kvs", F},
    {"CV", F},         {"kv100", F},    {"Created", D},
    {"Modified", D},   {"Flag", A, 1},  {"AddDescription", W, 50},
    {"x1", F},         {"x2", F},       {"x3", F},
    {"ThetaClose", F},
};

constexpr TFieldSpec cFAVActSeries[] = {
    {"SID", I},
    {"MID", I},
    {"SeriesName", W, 64},
    {"Description", W, 255},
    {"Link", W, 255},
    {"SerATypeID", I},
    {"SerActing", I},
    {"SerATDetails", I},
    {"SerFailDirection", I},
    {"SerDrive", I},
    {"UnitPressure", I},
    {"UnitTorque", I},
    {"UnitWeight", I},
    {"UnitVolume", I},
    {"UnitArea", I},
    {"SortCategory", I},
    {"RunAngleSpring", F},
    {"RunAngleAir", F},
    {"UnitTemperature", I},
};

constexpr TFieldSpec cFAVActuator[] = {
    {"AID", I},      {"SID", I},         {"MID", I},     {"Model", W, 64}, {"STS", F},
    {"STR", F},      {"STE", F},         {"ATypeID", I}, {"mATS", F},      {"mATR", F},
    {"mATE", F},     {"p0ATS", F},       {"p0ATR", F},   {"p0ATE", F},     {"Apmin", F},
    {"Apmax", F},    {"Springs", W, 64}, {"Area", F},    {"Acting", I},    {"VolClose", F},
    {"VolOpen", F},  {"MAWP", F},        {"Weight", F},  {"ATDetails", I}, {"FailDirection", I},
    {"Drive", I},    {"mATS2", F},       {"mATR2", F},   {"mATE2", F},     {"p0ATS2", F},
    {"p0ATR2", F},   {"p0ATE2", F},      {"Created", D}, {"Modified", D},  {"Flag", A, 1},
    {"FlangeID", I}, {"MinTemp", F},     {"MaxTemp", F},
};

constexpr TFieldSpec cFOVValveType[] = {
    {"ValveTypeId", I}, {"ValveTypeName", A, 30}, {"LanguageId", S},
    {"LiqSoundId", I},  {"GasSoundId", I},
};

constexpr TFieldSpec cFAVManufacturer[] = {
    {"ManufacturerID", I},   {"ManufacturerName", W, 64}, {"GroupName", W, 64},
    {"Description", W, 255}, {"Link", W, 255},
};

constexpr TFieldSpec cFAVVFlange[] = {{"VFID", I}, {"Name", W, 25}, {"Torque", F}};

// ---- Earlier tables given in full ----

constexpr TFieldSpec cFQ6FOVBase[] = {
    {"VALVEID", I},
    {"GasSoundId", I},
    {"PressureClassId", I},
    {"LiqSoundId", I},
    {"KVS", F},
    {"SEAT", F},
    {"NominalDiameterId", I},
    {"Z75", F},
    {"XT75", F},
    {"SeriesID", I},
    {"FLSQUARE75", F},
    {"VFD100", F},
    {"Characteristic", I},
    {"ZYCurve", I},
    {"FDCurve", I},
    {"FL2Curve", I},
    {"XTCurve", I},
    {"LiqSoundCurve", I},
    {"GasSoundCurve", I},
    {"f1Curve", I},
    {"f2Curve", I},
    {"g1Curve", I},
    {"g2Curve", I},
    {"DNValue", F},
    {"Stroke", F},
    {"Strut", F},
    {"DeadAngle", F},
    {"SND_DN", A, 10},
    {"Flag", A, 1},
    {"Modified", D},
};

constexpr TFieldSpec cValveManufacturer[] = {{"ManufacturerID", I},
                                             {"ManufacturerName", A, 30},
                                             {"ControlValves", B},
                                             {"SavetyReliefValves", B},
                                             {"Info", ftMemo}};

constexpr TFieldSpec cDNTableConvert[] = {{"FQ6ID", I}, {"FQ7ID", I}, {"DNValue", F}};

constexpr TFieldSpec cFOVGasSound[] = {
    {"GasSoundId", I}, {"CurveId", I},   {"f1000", F},     {"f2000", F},       {"f4000", F},
    {"f8000", F},      {"dla", F},       {"Intercept", F}, {"Inclination", F}, {"Name", A, 25},
    {"G1CurveId", I},  {"G2CurveId", I}, {"SeriesID", I},
};

constexpr TFieldSpec cFOVLiqSound[] = {
    {"LiqSoundId", I}, {"CurveId", I},   {"f1000", F},     {"f2000", F},       {"f4000", F},
    {"f8000", F},      {"dla", F},       {"Intercept", F}, {"Inclination", F}, {"Name", A, 25},
    {"F1CurveId", I},  {"F2CurveId", I}, {"SeriesID", I},
};

constexpr TFieldSpec cUsedCurveIDs[] = {{"CurveID", I}};

constexpr TFieldSpec cFMManufacturer702[] = {
    {"ManufacturerID", I}, {"ManufacturerName", A, 30}, {"Pitot_tube", B}, {"Info", ftMemo}};

constexpr TFieldSpec cFQ6ProBase[] = {
    {"SUBSTANCESID", I}, {"REFERENCEID", S}, {"FORMULA", A, 25}, {"MANUFACTURER", A, 25},
    {"COLLECTOR", A, 1}, {"M", F},           {"RHO25", F},       {"RHON", F},
    {"ZN", F},           {"TM", F},          {"TS", F},          {"TC", F},
    {"PC", F},           {"RHOC", F},        {"ZC", F},          {"OMEGA", F},
    {"MY", F},           {"CF", F},          {"Modified", D},    {"CANo", A, 15},
};

constexpr TFieldSpec cPROBase901Tail[] = {{"Created", D},
                                          {"Author", A, 30},
                                          {"Editor", A, 30},
                                          {"OriginalAuthor", A, 30},
                                          {"OriginalEditor", A, 30}};

constexpr TFieldSpec cPROName901[] = {{"SubstanceNameId", I},
                                      {"SubstancesId", I},
                                      {"LanguageId", S},
                                      {"SubstanceName", A, 60},
                                      {"Description", A, 120}};

constexpr TFieldSpec cFQ6CdsSeries[] = {
    {"SeriesID", I},      {"ValveTypeID", I}, {"StandardID", I},      {"KVorCV", I},
    {"FlowDirection", I}, {"Caption", A, 30}, {"Description", A, 20}, {"ManufacturerName", A, 30},
};

constexpr TFieldSpec cFieldNoTable[] = {{"FQ6FieldNo", I}, {"FQ7FieldNo", I}};

// ---- Text of earlier releases ----

constexpr TFieldSpec cManufacturerText8[] = {{"ManufacturerName", A, 30},
                                             {"EnglishDescription", A, 255},
                                             {"GermanDescription", A, 255},
                                             {"EnglishLink", A, 255},
                                             {"GermanLink", A, 255}};

constexpr TFieldSpec cFOVSeriesText8[] = {{"SeriesName", A, 30},
                                          {"EnglishDescription", A, 255},
                                          {"GermanDescription", A, 255},
                                          {"EnglishLink", A, 255},
                                          {"GermanLink", A, 255}};

constexpr TFieldSpec cMaterialText8[] = {{"DINNo", A, 10}, {"Flag", A, 1}};

constexpr TFieldSpec cFMSeriesText8[] = {
    {"SeriesName", A, 30}, {"Info", A, 255}, {"InfoE", A, 255}, {"Flag", A, 1}};

constexpr TFieldSpec cSeriesExchangeText8[] = {{"Caption", A, 30},
                                               {"ManufacturerName", A, 30},
                                               {"EnglishDescription", A, 255},
                                               {"GermanDescription", A, 255},
                                               {"EnglishLink", A, 255},
                                               {"GermanLink", A, 255}};

constexpr TFieldSpec cValvesExchangeText709[] = {
    {"DN", A, 20}, {"PN", A, 20}, {"DNInlet", A, 20}, {"Class", A, 20}, {"AddDescription", A, 10}};

constexpr TFieldSpec cValvesExchangeText802[] = {
    {"DN", A, 50},    {"PN", A, 50},       {"DNInlet", A, 50},        {"Class", A, 50},
    {"MinPN", A, 50}, {"MinClass", A, 50}, {"AddDescription", A, 10},
};

constexpr TFieldSpec cValvesExchangeText905[] = {{"AddDescription", W, 10}};

template <const auto& Spec> const TFieldDefs& Cached() {
    static const TFieldDefs defs = MakeFieldDefs(Spec);
    return defs;
}

TFieldDefs Narrowed(const TFieldDefs& Layout, int Count, std::span<const TFieldSpec> Changes) {
    return WithTextTypes(FirstFields(Layout, Count), Changes);
}

void AppendFields(TFieldDefs& To, const TFieldDefs& From, int First, int Count) {
    if (First < 0 || Count < 0 || First + Count > From.Count())
        throw EFQInternal(QStringLiteral("Layout of %1 fields has no fields %2 to %3")
                              .arg(From.Count())
                              .arg(First + 1)
                              .arg(First + Count));
    for (int i = First; i < First + Count; ++i)
        To.Add(From[i].Name, From[i].DataType, From[i].Size);
}

void AppendSpecs(TFieldDefs& To, std::span<const TFieldSpec> Fields) {
    for (const TFieldSpec& f : Fields)
        To.Add(QString::fromLatin1(f.Name), f.DataType, f.Size);
}

// Name (0%), Name (10%) … Name (100%), or Name0 … Name100 without the blank
// and brackets.
void AppendPercentGroup(TFieldDefs& To, const QString& Name, bool Bracketed) {
    for (int p = 0; p <= 100; p += 10)
        To.Add(Bracketed ? QStringLiteral("%1 (%2%)").arg(Name).arg(p)
                         : QStringLiteral("%1%2").arg(Name).arg(p),
               ftFloat);
}

int IndexOfField(const TFieldDefs& Layout, const QString& Name) {
    const int i = Layout.IndexOf(Name);
    if (i < 0) throw EFQInternal(QStringLiteral("Layout has no field '%1'").arg(Name));
    return i;
}

} // namespace

TFieldDefs MakeFieldDefs(std::span<const TFieldSpec> Fields) {
    TFieldDefs defs;
    AppendSpecs(defs, Fields);
    return defs;
}

TFieldDefs FirstFields(const TFieldDefs& Layout, int Count) {
    TFieldDefs defs;
    AppendFields(defs, Layout, 0, Count);
    return defs;
}

TFieldDefs WithTextTypes(const TFieldDefs& Layout, std::span<const TFieldSpec> Changes) {
    std::vector<TFieldDef> fields(Layout.begin(), Layout.end());
    for (const TFieldSpec& c : Changes) {
        const QString name = QString::fromLatin1(c.Name);
        const int i = IndexOfField(Layout, name);
        fields[std::size_t(i)].DataType = c.DataType;
        fields[std::size_t(i)].Size = c.Size;
    }
    TFieldDefs defs;
    for (const TFieldDef& f : fields)
        defs.Add(f.Name, f.DataType, f.Size);
    return defs;
}

void AppendField(TFieldDefs& To, const TFieldDefs& From, const QString& Name) {
    AppendFields(To, From, IndexOfField(From, Name), 1);
}

bool HasFields(const TFieldDefs& Layout, const QString& FieldNames) {
    for (const QString& name : DB::SplitFieldNames(FieldNames))
        if (Layout.IndexOf(name) < 0) return false;
    return true;
}

void DeclareTable(TClientDataSet& Table, const TFieldDefs& Layout, const QString& IndexFieldNames) {
    if (!HasFields(Layout, IndexFieldNames))
        throw EFQInternal(QStringLiteral("%1: the layout lacks a field of the order \"%2\"")
                              .arg(Table.Name(), IndexFieldNames));
    Table.FieldDefs().Assign(Layout);
    Table.CreateDataSet();
    Table.SetIndexFieldNames(IndexFieldNames);
}

// ---- Current layouts ----

const TFieldDefs& FOVManufacturer() {
    return Cached<cFOVManufacturer>();
}
const TFieldDefs& FOVSeries() {
    return Cached<cFOVSeries>();
}
const TFieldDefs& FOVBase() {
    return Cached<cFOVBase>();
}
const TFieldDefs& FOVDNTable() {
    return Cached<cFOVDNTable>();
}
const TFieldDefs& FOVPNTable() {
    return Cached<cFOVPNTable>();
}
const TFieldDefs& Material() {
    return Cached<cMaterial>();
}
const TFieldDefs& MatName() {
    return Cached<cMatName>();
}
const TFieldDefs& MatGroupPoly() {
    return Cached<cMatGroupPoly>();
}

const TFieldDefs& MatValueTab() {
    static const TFieldDefs defs = [] {
        TFieldDefs d = MakeFieldDefs(cMatValueTabKeys);
        for (int i = 1; i <= 20; ++i) {
            d.Add(QStringLiteral("t%1").arg(i), ftFloat);
            d.Add(QStringLiteral("y%1").arg(i), ftFloat);
        }
        return d;
    }();
    return defs;
}

const TFieldDefs& SIVDNSort() {
    return Cached<cSIVDNSort>();
}
const TFieldDefs& SIVCPoints() {
    return Cached<cSIVCPoints>();
}
const TFieldDefs& SIVCurve() {
    return Cached<cSIVCurve>();
}
const TFieldDefs& SIVManufacturer() {
    return Cached<cFOVManufacturer>();
}
const TFieldDefs& SIVPNTable() {
    return Cached<cSIVPNTable>();
}
const TFieldDefs& SIVDNTable() {
    return Cached<cSIVDNTable>();
}
const TFieldDefs& SIVSerie() {
    return Cached<cSIVSerie>();
}
const TFieldDefs& SIVMaterial() {
    return Cached<cSIVMaterial>();
}
const TFieldDefs& SIVValve() {
    return Cached<cSIVValve>();
}
const TFieldDefs& ZetaValue() {
    return Cached<cZetaValue>();
}
const TFieldDefs& ZgName() {
    return Cached<cZgName>();
}
const TFieldDefs& ZvName() {
    return Cached<cZvName>();
}
const TFieldDefs& FMManufacturer() {
    return Cached<cFOVManufacturer>();
}
const TFieldDefs& FluvonLanguages() {
    return Cached<cFluvonLanguages>();
}
const TFieldDefs& FluvonStandard() {
    return Cached<cFluvonStandard>();
}
const TFieldDefs& FMSeries() {
    return Cached<cFMSeries>();
}
const TFieldDefs& FAVVSeries() {
    return Cached<cFAVVSeries>();
}
const TFieldDefs& FAVValve() {
    return Cached<cFAVValve>();
}
const TFieldDefs& FAVActSeries() {
    return Cached<cFAVActSeries>();
}
const TFieldDefs& FAVActuator() {
    return Cached<cFAVActuator>();
}
const TFieldDefs& FOVValveType() {
    return Cached<cFOVValveType>();
}
const TFieldDefs& FAVManufacturer() {
    return Cached<cFAVManufacturer>();
}
const TFieldDefs& FAVVFlange() {
    return Cached<cFAVVFlange>();
}

// ---- Earlier layouts: control valves ----

TFieldDefs FQ7FOVDNTable() {
    static constexpr TFieldSpec text[] = {{"DNName", A, 20}, {"ANSIDNName", A, 20}};
    return WithTextTypes(FOVDNTable(), text);
}

TFieldDefs FQ6FOVSeries() {
    static constexpr TFieldSpec text[] = {{"SeriesName", A, 30}};
    return Narrowed(FOVSeries(), 7, text);
}

TFieldDefs FQ701FOVSeries() {
    return Narrowed(FOVSeries(), 12, cFOVSeriesText8);
}
TFieldDefs FQ804FOVSeries() {
    return Narrowed(FOVSeries(), 20, cFOVSeriesText8);
}
TFieldDefs FQ905FOVSeries() {
    return FirstFields(FOVSeries(), 27);
}
TFieldDefs FQ1006FOVSeries() {
    return FirstFields(FOVSeries(), 34);
}
TFieldDefs FQ6FOVBase() {
    return MakeFieldDefs(cFQ6FOVBase);
}

TFieldDefs FQ7FOVBase(int FieldCount) {
    const TFieldDefs& current = FOVBase();
    // VALVEID … Valid, then KC75 and KCCurve, then kv100m, Cvs and Cv100m.
    constexpr int cLeading = 30, cMoved = 5;
    if (FieldCount < cLeading + cMoved)
        throw EFQInternal(
            QStringLiteral("An earlier valve table has at least %1 fields").arg(cLeading + cMoved));
    TFieldDefs defs = FirstFields(current, cLeading);
    for (const char* name : {"KC75", "KCCurve", "kv100m", "Cvs", "Cv100m"})
        AppendField(defs, current, QString::fromLatin1(name));
    AppendFields(defs, current, IndexOfField(current, QStringLiteral("DNInlet")),
                 FieldCount - cLeading - cMoved);
    static constexpr TFieldSpec text[] = {{"SND_DN", A, 10}};
    return WithTextTypes(defs, text);
}

TFieldDefs FQ905FOVBase() {
    static constexpr TFieldSpec text[] = {{"SND_DN", W, 10}};
    return Narrowed(FOVBase(), 68, text);
}

TFieldDefs FQ1006FOVBase() {
    static constexpr TFieldSpec text[] = {{"SND_DN", W, 10}};
    return Narrowed(FOVBase(), 80, text);
}

TFieldDefs FQ804FOVManufacturer() {
    return WithTextTypes(FOVManufacturer(), cManufacturerText8);
}

TFieldDefs FQ804FOVDNTable() {
    static constexpr TFieldSpec text[] = {{"DNName", A, 50}, {"ANSIDNName", A, 50}};
    return WithTextTypes(FOVDNTable(), text);
}

TFieldDefs FQ804FOVPNTable() {
    static constexpr TFieldSpec text[] = {{"PNName", A, 50}};
    return WithTextTypes(FOVPNTable(), text);
}

TFieldDefs ValveManufacturer() {
    return MakeFieldDefs(cValveManufacturer);
}
TFieldDefs DNTableConvert() {
    return MakeFieldDefs(cDNTableConvert);
}
TFieldDefs FOVGasSound() {
    return MakeFieldDefs(cFOVGasSound);
}
TFieldDefs FOVLiqSound() {
    return MakeFieldDefs(cFOVLiqSound);
}

// ---- Materials ----

TFieldDefs Material801() {
    return Narrowed(Material(), 9, cMaterialText8);
}
TFieldDefs FQ804Material() {
    return Narrowed(Material(), 10, cMaterialText8);
}
TFieldDefs Material901() {
    return Narrowed(Material(), 13, cMaterialText8);
}
TFieldDefs Material905() {
    return FirstFields(Material(), 13);
}

TFieldDefs MatName901() {
    static constexpr TFieldSpec text[] = {{"Name", A, 50}};
    return WithTextTypes(MatName(), text);
}

// Twelve value pairs instead of twenty.
TFieldDefs MatValueTab910() {
    return FirstFields(MatValueTab(), 28);
}
TFieldDefs FQ804MatGroupPoly() {
    return FirstFields(MatGroupPoly(), 7);
}

// ---- Safety valves ----

TFieldDefs SIVSortDNFQ7() {
    return SIVDNSort();
}
TFieldDefs SIVCPointsCopy() {
    return SIVCPoints();
}
TFieldDefs SIVCurveCopy() {
    return SIVCurve();
}

TFieldDefs SIVValveFQ7() {
    static constexpr TFieldSpec text[] = {{"TypNo", A, 20}};
    static constexpr TFieldSpec tail[] = {{"Flag", A, 1}, {"Modified", D}};
    TFieldDefs defs = Narrowed(SIVValve(), 23, text);
    AppendSpecs(defs, tail);
    return defs;
}

TFieldDefs UsedCurveIDs() {
    return MakeFieldDefs(cUsedCurveIDs);
}
TFieldDefs SIVManufacturer8() {
    return WithTextTypes(SIVManufacturer(), cManufacturerText8);
}

TFieldDefs SIVPNTable8() {
    static constexpr TFieldSpec text[] = {{"PNName", A, 20}};
    return WithTextTypes(SIVPNTable(), text);
}

TFieldDefs SIVDNTable8() {
    static constexpr TFieldSpec text[] = {{"DNName", A, 20}};
    return WithTextTypes(SIVDNTable(), text);
}

TFieldDefs SIVSerie8() {
    static constexpr TFieldSpec text[] = {
        {"SeriesName", A, 30}, {"Info", A, 255}, {"InfoE", A, 255}};
    return Narrowed(SIVSerie(), 16, text);
}

TFieldDefs SIVMaterial8() {
    static constexpr TFieldSpec text[] = {{"GermanName", A, 40}, {"EnglishName", A, 40}};
    return Narrowed(SIVMaterial(), 3, text);
}

TFieldDefs SIVValve8() {
    static constexpr TFieldSpec text[] = {{"TypNo", A, 20}};
    return Narrowed(SIVValve(), 27, text);
}

TFieldDefs SIVValve9() {
    return FirstFields(SIVValve(), 28);
}

TFieldDefs SIVSerie9() {
    // API526Type stands where the current table has Type.
    static constexpr TFieldSpec tail[] = {{"API526Type", I}, {"CleanService", B}};
    TFieldDefs defs = FirstFields(SIVSerie(), 16);
    AppendSpecs(defs, tail);
    return defs;
}

TFieldDefs SIVSerie10() {
    static constexpr TFieldSpec tail[] = {
        {"EnglishLink", W, 255}, {"GermanLink", W, 255}, {"Connection", I}};
    TFieldDefs defs = SIVSerie9();
    AppendSpecs(defs, tail);
    return defs;
}

// ---- Zeta values ----

TFieldDefs ZetaValue901() {
    static constexpr TFieldSpec text[] = {{"ZetaName", A, 50}, {"Flag", A, 1}};
    return WithTextTypes(ZetaValue(), text);
}

TFieldDefs ZgName901() {
    static constexpr TFieldSpec text[] = {{"ZetaGroupName", A, 50}};
    return WithTextTypes(ZgName(), text);
}

TFieldDefs ZvName901() {
    static constexpr TFieldSpec text[] = {{"ZetaValueName", A, 50}};
    return WithTextTypes(ZvName(), text);
}

// ---- Flow meters ----

TFieldDefs FMManufacturer702() {
    return MakeFieldDefs(cFMManufacturer702);
}
TFieldDefs FMSeries704() {
    return Narrowed(FMSeries(), 23, cFMSeriesText8);
}
TFieldDefs FMManufacturer901() {
    return WithTextTypes(FMManufacturer(), cManufacturerText8);
}
TFieldDefs FMSeries901() {
    return WithTextTypes(FMSeries(), cFMSeriesText8);
}

// ---- Actuated valves and actuators ----

TFieldDefs FAVVSeries10() {
    return FirstFields(FAVVSeries(), 15);
}
TFieldDefs FAVVSeries1101() {
    return FirstFields(FAVVSeries(), 16);
}
TFieldDefs FAVValve10() {
    return FirstFields(FAVValve(), 17);
}
TFieldDefs FAVValve1101() {
    return FirstFields(FAVValve(), 21);
}
TFieldDefs FAVActSeries10() {
    return FirstFields(FAVActSeries(), 15);
}
TFieldDefs FAVActSeries1101() {
    return FirstFields(FAVActSeries(), 16);
}
TFieldDefs FAVActuator10() {
    return FirstFields(FAVActuator(), 35);
}
TFieldDefs FAVActuator1101() {
    return FirstFields(FAVActuator(), 36);
}

// ---- Substances ----

TFieldDefs FQ6ProBase() {
    return MakeFieldDefs(cFQ6ProBase);
}

TFieldDefs PROBase901() {
    TFieldDefs defs = FQ6ProBase();
    AppendSpecs(defs, cPROBase901Tail);
    return defs;
}

TFieldDefs PROBase10() {
    TFieldDefs defs;
    for (const TFieldDef& f : PROBase901())
        defs.Add(f.Name, f.DataType == ftString ? ftWideString : f.DataType, f.Size);
    return defs;
}

TFieldDefs PROName901() {
    return MakeFieldDefs(cPROName901);
}

// ---- Release 6 exchange data ----

TFieldDefs FQ6CdsSeries() {
    return MakeFieldDefs(cFQ6CdsSeries);
}

TFieldDefs FQ6CdsValves() {
    static constexpr TFieldSpec head[] = {
        {"ValveID", I}, {"SeriesID", I}, {"DN", A, 20}, {"PN", A, 20}, {"Seat", F},
        {"Stroke", F},  {"Strut", F},    {"XFz", F},    {"XT", F},     {"FL2", F},
        {"Fd", F},      {"F1", F},       {"F2", F},     {"G1", F},     {"G2", F},
    };
    static constexpr TFieldSpec middle[] = {
        {"Snd_DN", A, 10}, {"XfzMin", F}, {"XtMin", F}, {"FL2Min", F}, {"FdMin", F}};
    static constexpr TFieldSpec tail[] = {{"f1Min", F}, {"f2Min", F},   {"g1Min", F},
                                          {"g2Min", F}, {"Flag", A, 1}, {"Modified", D}};
    TFieldDefs defs = MakeFieldDefs(head);
    AppendPercentGroup(defs, QStringLiteral("XFz"), true);
    AppendSpecs(defs, middle);
    for (const char* name : {"f1", "f2", "g1", "g2"})
        AppendPercentGroup(defs, QString::fromLatin1(name), true);
    AppendSpecs(defs, tail);
    return defs;
}

TFieldDefs CDSValvesSiFQ7() {
    static constexpr TFieldSpec head[] = {
        {"ValveID", I}, {"SeriesID", I}, {"TypeNo", A, 20}, {"DN1", A, 20},   {"DN2", A, 20},
        {"PN1", A, 20}, {"PN2", A, 20},  {"AlphaWLiq", F},  {"AlphaWGas", F}, {"A0", F},
        {"PMin", F},    {"PMax", F},     {"H_D0Liq", F},    {"H_D0Gas", F},   {"Pa0_p0", F},
    };
    static constexpr TFieldSpec tail[] = {{"Flag", A, 1}, {"Modified", D}};
    TFieldDefs defs = MakeFieldDefs(head);
    for (const char* name : {"AGas", "HLiq", "HGas"})
        AppendPercentGroup(defs, QString::fromLatin1(name), false);
    AppendSpecs(defs, tail);
    return defs;
}

TFieldDefs FieldNoTable() {
    return MakeFieldDefs(cFieldNoTable);
}

// ---- Exchange format ----

TFieldDefs ClientDataSetSeries701(const TFieldDefs& Series) {
    return Narrowed(Series, 12, cSeriesExchangeText8);
}

TFieldDefs ClientDataSetSeries804(const TFieldDefs& Series) {
    return Narrowed(Series, 21, cSeriesExchangeText8);
}

TFieldDefs ClientDataSetSeries905(const TFieldDefs& Series) {
    // The current table has SHardened before ActuatorType and BalancedTrim after it.
    static constexpr TFieldSpec tail[] = {
        {"ActuatorType", I}, {"StP", F}, {"AEta", F}, {"SHardened", I}, {"BalancedTrim", I}};
    TFieldDefs defs = FirstFields(Series, 23);
    AppendSpecs(defs, tail);
    return defs;
}

TFieldDefs ClientDataSetSeries1006(const TFieldDefs& Series) {
    return FirstFields(Series, 35);
}

TFieldDefs ClientDataSetValves701(const TFieldDefs& Valves) {
    constexpr int cCount = 176;
    const int last = IndexOfField(Valves, QStringLiteral("UMaxFlashing"));
    TFieldDefs defs;
    for (int i = 0; i <= last; ++i) {
        const TFieldDef& f = Valves[i];
        // The points are named with or without a blank before the bracket.
        if (f.Name.startsWith(QLatin1String("Sigma_mr ("), Qt::CaseInsensitive) ||
            f.Name.startsWith(QLatin1String("Sigma_mr("), Qt::CaseInsensitive) ||
            f.Name.compare(QLatin1String("Sigma_mrMin"), Qt::CaseInsensitive) == 0)
            continue;
        defs.Add(f.Name, f.DataType, f.Size);
    }
    if (defs.Count() != cCount)
        throw EFQInternal(
            QStringLiteral("The valve layout handed in gives release 7.01 %1 fields, not %2")
                .arg(defs.Count())
                .arg(cCount));
    static constexpr TFieldSpec text[] = {{"DN", A, 20}, {"PN", A, 20}};
    return WithTextTypes(defs, text);
}

TFieldDefs ClientDataSetValves709(const TFieldDefs& Valves) {
    return Narrowed(Valves, 189, cValvesExchangeText709);
}

TFieldDefs ClientDataSetValves801(const TFieldDefs& Valves) {
    return Narrowed(Valves, 194, cValvesExchangeText709);
}

TFieldDefs ClientDataSetValves802(const TFieldDefs& Valves) {
    return Narrowed(Valves, 196, cValvesExchangeText802);
}

TFieldDefs ClientDataSetValves804(const TFieldDefs& Valves) {
    return Narrowed(Valves, 197, cValvesExchangeText802);
}

TFieldDefs ClientDataSetValves905(const TFieldDefs& Valves) {
    return Narrowed(Valves, 208, cValvesExchangeText905);
}

TFieldDefs ClientDataSetValves1006(const TFieldDefs& Valves) {
    return Narrowed(Valves, 220, cValvesExchangeText905);
}

} // namespace DBLayouts
