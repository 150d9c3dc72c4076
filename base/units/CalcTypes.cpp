#include "base/units/CalcTypes.h"

#include "base/rtl/ClassRegistry.h"
#include "base/rtl/Translate.h"

#include <array>

namespace {

struct TKindRow {
    const char* Name;
    const char* FormClass;
    const char* SCMClass;
    const char* FileExt;
    const char* Caption;
    const char* CaptionHyphenation;
    const char* Description;
    int32_t Image;
    int32_t NewImage;
};

// One row per kind, in kind order; the last row also answers values outside the enumeration.
constexpr TKindRow cKinds[cCalcKindCount] = {
    {"ControlValves", "TFormFluvonMainControlValves", "TSCM3ControlValves", "FCV", "ControlValve",
     "Control|Valve",
     "Berechnung und Optimierung besonders unter regelungstechnischen Gesichtspunkten", 21, 19},
    {"OrificePlates", "TFormFluvonMainOrificePlates", "TSCMOrificePlates", "FOP",
     "RestrictionOrificePlate", "Restriction|Orifice|Plate", "Auslegung, Anpassung und Optimierung",
     2, 2},
    {"FlowMeter", "TFormFluvonMainFlowMeter", "TSCMFlowMeters", "FFM", "FlowElement",
     "Flow|Element", "Durchflussmessung mit Blenden, Duesen und Venturirohren nach EN ISO 5167", 1,
     1},
    {"PipeComp", "TFormFluvonMainPipeComp", "TSCMPipeComp", "FPC", "PipeCompensation",
     "Pipe|Compensation",
     "Laengenaenderungen, Festpunktbelastungen und Kompensation (L- oder U-Bogen)", 13, 11},
    {"PressureLoss", "TFormFluvonMainPressureLoss", "TSCMPressureLoss", "FPR", "PressureLoss",
     "Pressure|Loss",
     "Unter Beruecksichtigung der Rohrlaenge, einzelner Widerstaende und des Hoehenunterschieds",
     12, 10},
    {"PressureSurge", "TFormFluvonMainPressureSurge", "TSCMPressureSurge", "FPS", "PressureSurge",
     "Pressure|Surge", "Druckstossverlauf mit variablen Schliesszeiten und Ventilkennlinien", 17,
     15},
    {"Sizing", "TFormFluvonMainSizing", "TSCMSizing", "FSZ", "Sizing", "Sizing",
     "Querschnitts- und Mantelflaeche, Stroemungsgeschwindigkeiten, Joukowsky Stoss etc.", 9, 7},
    {"SpanCalc", "TFormFluvonMainSpanCalc", "TSCMSpanCalc", "FSC", "SpanCalc", "Span|Calc",
     "Berechnung unter Beruecksichtigung der Durchbiegung, Eigengewicht und Daemmung", 16, 14},
    {"WallThickness", "TFormFluvonMainWallThickness", "TSCMWallThickness", "FWT", "WallThickness",
     "Wall|Thickness", "Berechnung fuer Rohre mit Innendruck nach DIN 2413", 10, 8},
    {"SafetyValves", "TFormFluvonMainSafetyValves", "TSCMSafetyValves", "FSR", "SafetyValve",
     "Safety|Valve", "Berechnung nach AD Merkblatt A2, Druckverluste und Reaktionskraefte", 3, 3},
    {"Depressure", "TFormMainDepressure", "TSCMDepressure", "FDP", "TankDepressurization",
     "Tank|Depressurization",
     "Entspannung eines gasgefuellten Behaelters in einen zweiten Behaelter oder in die "
     "Atmosphaere",
     4, 4},
    {"HeatExchanger", "TFormMainHeatExchanger", "TSCMHeatExchanger", "FHE", "HeatExchanger",
     "Heat|Exchanger",
     "Auslegung und Nachrechnung von Fluessig-Fluessig-Rohrbuendelwaermetauschern", 14, 12},
    {"Substances", "TFormFluvonMainSubstances", "TSCMSubstances", "FSP", "PropertyCalc",
     "Property|Calc", "Berechnung der druck- und temperaturabhaengigen Stoffwerte", 15, 13},
    {"Regression", "TFormMainRegression", "TSCMRegression", "FRE", "Regression", "Regression",
     "Grafische Darstellung und Anpassung einer Kurve an eine Reihe von Messpunkten", 18, 16},
    {"Condenser", "TFormFluvonMainCondenser2", "TSCMCondenser2", "FCO", "Condenser", "Condenser",
     "Berechnung von fluessigkeitsgekuehlten Kondensatoren", 6, 6},
    {"PumpMotor", "TFormFluvonMainPumpMotor", "TSCMPumpMotor", "PMO", "PumpMotorOutput",
     "Pump|Motor|Output", "Fuer Pumpen oder Geblaese wird der Leistungsbedarf berechnet", 19, 17},
    {"Actuator", "TFormFluvonMainActuator", "TSCMActuator", "FAC", "Actuatorforces",
     "Actuator|forces", "Berechnung der erforderlichen Antriebskraefte", 20, 18},
    {"SteamConverter", "TFormFluvonMainSteamConverter", "TSCMSteamConverter", "FVS",
     "SteamConverter", "Steam|Converter",
     "Berechnung des Dampf- und Einspritzventils mit der benoetigten Kuehlwassermenge", 22, 20},
    {"MixPhase", "TFormFluvonMainCVTwoPhase", "TSCMCVMixPhase", "FVM", "ControlsValvesTwoPhase",
     "Controls|Valves|Two|Phase",
     "Berechnung und Optimierung von Stellventilen mit 2-Phasen-Stroemung", 25, 21},
    {"Materials", "TFormFluvonMainMaterials", "TSCMMaterial", "FMC", "MaterialCalc",
     "Material|Calc", "Berechnung der Eigenschaften von Rohr- und Geraetewerkstoffen", 24, 22},
    {"PropCalc", "TFormFluvonMainPropCalc", "TSCMRUB", "FRB", "Thermodynamic", "Thermo|dynamic",
     "Berechnung und grafischen Darstellung thermophysikalischer Stoffdaten", 26, 23},
    {"RuptureDiscs", "TFormFluvonMainRuptureDiscs", "TSCMRuptureDiscs", "FRU", "RuptureDiscs",
     "Rupture|Discs", "Berechnung nach EN ISO 4126", 27, 24},
    {"Thermowells", "TFormFluvonMainThermowells", "TSCMThermowells", "FTW", "Thermowells",
     "Thermo|wells", "Berechnung von Thermowells nach ASME PTC 19.3", 30, 25},
    {"Level", "TFormFluvonMainLevel", "TSCMLevel", "FLV", "Level", "Level",
     "Berechnung von Fuellstaenden", 33, 26},
    {"ActuatedValve", "TFormFluvonMainActValve", "TSCMActValve", "FAV", "ActuatedValve",
     "Actuated|Valve", "Auswahl AV nach RP", 34, 27},
    {"SteamCooler", "TFormFluvonMainSteamCooler", "TSCMSteamCooler", "FVC", "SteamCooler",
     "Steam|Cooler",
     "Berechnung und Optimierung des Einspritzventils mit der benoetigten Kuehlwassermenge", 35,
     28},
    {"OverflowValve", "TFormFluvonMainOverflowValve", "TSCMOverflowValve", "FOF", "OverflowValve",
     "Overflow|Valve", "Berechnung und Auswahl von Ueberstroemventilen", 35, 28},
    {"PropCalc", "TFormFluvonMainPropCalc", "TSCMRUBWater", "<Unknown file extension>",
     "<Unknown Module>", "<Unknown Module>", "<Unknown Module>", -1, -1},
    {"<Unknown Calculation Type>", "<Unknown MainForm>", "<Unknown SuperCalcModule>",
     "<Unknown file extension>", "<Unknown Module>", "<Unknown Module>", "<Unknown Module>", -1,
     -1},
};

// The program's own names of the module captions, kind order, for the
// captions that a dictionary does not translate.
constexpr const char16_t* cGermanCaptions[cCalcKindCount] = {
    u"Stellventil",
    u"Restriktionsblende",
    u"Wirkdruckgeber",
    u"Rohrleitungskompensation",
    u"Druckverlust",
    u"Druckstoss",
    u"Dimensionierung",
    u"Stuetzweiten",
    u"Rohrwanddicke",
    u"Sicherheitsventil",
    u"Behaelterentspannung",
    u"Waermetauscher",
    u"Stoffdatenberechnung",
    u"Kurvenregression",
    u"Kondensator",
    u"Pumpenmotorleistung",
    u"Antriebskraefte",
    u"Dampfumformventil",
    u"Stellventil mit Zweiphasenstroemung",
    u"Werkstoffdatenberechnung",
    u"Thermodynamik",
    u"Berstscheibe",
    u"Thermometerschutzrohr",
    u"Fuellstand",
    u"Automatisierte Armatur",
    u"Einspritzkuehler",
    u"Ueberstroemventil",
    nullptr,
    nullptr,
};

const TKindRow& Row(TECalcKind kind) {
    return cKinds[kind <= ckProConst ? kind : ckProConst];
}

// Found classes stay cached; a kind not yet registered is looked up again next time.
std::array<const TClassInfo*, cCalcKindCount> gFormClasses{};
std::array<const TClassInfo*, cCalcKindCount> gSCMClasses{};

// The registry's generation the caches were filled under: a class
// registered or taken back since makes them look again.
uint64_t gCachedGeneration = 0;

const TClassInfo* LookUp(std::array<const TClassInfo*, cCalcKindCount>& cache, TECalcKind kind,
                         const char* className) {
    if (kind > ckProConst) return nullptr;
    if (const uint64_t generation = ClassRegistry::Generation(); generation != gCachedGeneration) {
        gFormClasses.fill(nullptr);
        gSCMClasses.fill(nullptr);
        gCachedGeneration = generation;
    }
    if (!cache[kind]) cache[kind] = ClassRegistry::GetClass(QString::fromLatin1(className));
    return cache[kind];
}

template <class Pred> TECalcKind FirstKind(Pred pred) {
    for (int k = 0; k < cCalcKindCount; ++k)
        if (pred(static_cast<TECalcKind>(k), cKinds[k])) return static_cast<TECalcKind>(k);
    return CalcTypes::cNoCalcKind;
}

} // namespace

namespace CalcTypes {

QString CalcName(TECalcKind kind) {
    return QString::fromLatin1(Row(kind).Name);
}
QString CalcFormClassName(TECalcKind kind) {
    return QString::fromLatin1(Row(kind).FormClass);
}
QString CalcSCMName(TECalcKind kind) {
    return QString::fromLatin1(Row(kind).SCMClass);
}
QString CalcFileExt(TECalcKind kind) {
    return QString::fromLatin1(Row(kind).FileExt);
}
QString CalcModuleCaption(TECalcKind kind) {
    return QString::fromLatin1(Row(kind).Caption);
}
QString ShownModuleCaption(const QString& Caption) {
    const QString translated = Rtl::Translate(Caption);
    if (translated != Caption) return translated;
    for (int k = 0; k < cCalcKindCount; ++k)
        if (cGermanCaptions[k] && Caption.compare(QLatin1String(cKinds[k].Caption),
                                                  Qt::CaseInsensitive) == 0)
            return QString::fromUtf16(cGermanCaptions[k]);
    return translated;
}
QString ShownModuleCaption(TECalcKind kind) {
    return ShownModuleCaption(CalcModuleCaption(kind));
}
QString CalcModuleCaptionHyphenation(TECalcKind kind) {
    return QString::fromLatin1(Row(kind).CaptionHyphenation);
}
QString CalcModuleDescription(TECalcKind kind) {
    return QString::fromLatin1(Row(kind).Description);
}
int32_t ImageIndexOfCalcKind(TECalcKind kind) {
    return Row(kind).Image;
}
int32_t ImageIndexOfCalcKindNew(TECalcKind kind) {
    return Row(kind).NewImage;
}

const TClassInfo* CalcFormClass(TECalcKind kind) {
    return LookUp(gFormClasses, kind, Row(kind).FormClass);
}

const TClassInfo* CalcSCM(TECalcKind kind) {
    return LookUp(gSCMClasses, kind, Row(kind).SCMClass);
}

TECalcKind CalcKindOfCalcName(const QString& name) {
    return FirstKind([&](TECalcKind, const TKindRow& r) { return name == QLatin1String(r.Name); });
}

TECalcKind CalcKindOfSCM(const TClassInfo* classInfo) {
    // Without a class every unregistered kind would match.
    if (!classInfo) return cNoCalcKind;
    return FirstKind([&](TECalcKind k, const TKindRow&) { return CalcSCM(k) == classInfo; });
}

TECalcKind CalcKindOfSCMName(const QString& name) {
    return FirstKind([&](TECalcKind, const TKindRow& r) {
        return name.compare(QLatin1String(r.SCMClass), Qt::CaseInsensitive) == 0;
    });
}

TECalcKind CalcKindOfFileExt(const QString& ext) {
    const QString bare = ext.startsWith(u'.') ? ext.mid(1) : ext;
    return FirstKind([&](TECalcKind, const TKindRow& r) {
        return bare.compare(QLatin1String(r.FileExt), Qt::CaseInsensitive) == 0;
    });
}

TECalcKind CalcKindOfForm(const QString& name) {
    return FirstKind(
        [&](TECalcKind, const TKindRow& r) { return name == QLatin1String(r.FormClass); });
}

bool FileExtCanBeFound(const QString& ext) {
    return CalcKindOfFileExt(ext) != cNoCalcKind;
}

QString FileFilterOfCalcKinds(TCalcKinds kinds) {
    QString filter;
    for (int k = 0; k < cCalcKindCount; ++k) {
        const auto kind = static_cast<TECalcKind>(k);
        if (!kinds.Contains(kind)) continue;
        const QString ext = CalcFileExt(kind);
        if (!filter.isEmpty()) filter += u'|';
        filter +=
            CalcModuleCaption(kind) + QStringLiteral(" (*.") + ext + QStringLiteral(")|*.") + ext;
    }
    return filter;
}

QString CheckModules(TECalcKind highest, TECalcKind lowest) {
    QString missing;
    const int last = std::min<int>(highest, ckProConst);
    for (int k = lowest; k <= last; ++k) {
        const auto kind = static_cast<TECalcKind>(k);
        if (kind == ckProConst) continue;
        // The property calculation kinds are not checked.
        const QString formName = CalcFormClassName(kind);
        const QString scmName = CalcSCMName(kind);
        if (scmName.contains(QLatin1String("RUB")) || formName.contains(QLatin1String("PropCalc")))
            continue;
        if (!CalcFormClass(kind)) missing += formName + u'\r';
        if (!CalcSCM(kind)) missing += scmName + u'\r';
    }
    return missing;
}

bool IsValidCalcKind(TECalcKind kind) {
    return kind <= ckProConst;
}

} // namespace CalcTypes
