/*
 * Holds the tables behind a control valve's reliability index and the object that serves the
 * index, its parts and a suggested valve class. ReadFromRegistry fills one shared set of tables
 * from the settings store or an ini file, with defaults for what cannot be read, and
 * WriteToRegistry stores it again. In tReliability the input setters record a changed item and
 * send a notice; the getters then recompute only what is out of date, in the order trigger row,
 * class suggestion, index, with separate routines for liquid and gas.
 */
#include "modulebase/uReliability.h"

#include "base/declarations/MathUtil.h"
#include "base/declarations/SpecialChar.h"
#include "base/procs/BasicProc.h"
#include "base/procs/BasicProcDisplay.h"
#include "base/rtl/Classes.h"
#include "base/rtl/Exceptions.h"
#include "base/rtl/FloatFormat.h"
#include "base/rtl/IntConvert.h"
#include "base/rtl/ResourceString.h"
#include "base/settings/Fluvon.Options.IniFiles.h"
#include "base/settings/uRegisterOptions.h"
#include "base/text/StrFuncLists.h"
#include "core/document/ResultsNotify.h"
#include "core/graphs/UDrawGradient.h"
#include "modulebase/CDSValves.h"

#include <QFileInfo>

#include <cmath>

using MathUtil::AreAvail;
using MathUtil::IsAvail;
using MathUtil::IsNA;
using MathUtil::NA;

namespace {

// clang-format off
constinit const TResourceString rsRiKavitationsschaeden{u"rsRiKavitationsschaeden",
    u"Kavitationsschaeden"};
constinit const TResourceString rsRiSchalldruckpegel{u"rsRiSchalldruckpegel",
    u"Schalldruckpegel"};
constinit const TResourceString rsRiKritDifferenzdruck{u"rsRiKritDifferenzdruck",
    u"Krit. Differenzdruck"};
constinit const TResourceString rsRiLeistung{u"rsRiLeistung", u"Leistung"};
constinit const TResourceString rsRiHoheGeschwindigkeit{u"rsRiHoheGeschwindigkeit",
    u"Hohe Geschwindigkeit"};
constinit const TResourceString rsRiWenigUeberhitzt{u"rsRiWenigUeberhitzt",
    u"Wenig ueberhitzt"};
constinit const TResourceString rsRiVerlustleistung{u"rsRiVerlustleistung",
    u"Verlustleistung"};
constinit const TResourceString rsRiRohrleitungsstress{u"rsRiRohrleitungsstress",
    u"Rohrleitungsstress"};
constinit const TResourceString rsRiKavitationsgefahr{u"rsRiKavitationsgefahr",
    u"Kavitationsgefahr"};
// clang-format on

const QString cSectionGeneral = QStringLiteral("General");
const QString cValueRelease = QStringLiteral("Release");
// Stored tables of older releases are not read.
const QString cFirstStoringRelease = QStringLiteral("9.0.1.0");

// The lists share the section of the rkFileDialog key in the settings store and in an ini file
// alike, so a file written by WriteToRegistry is found again by TRiListSource.
QString SectionDialogs() {
    return QString::fromUtf16(BasicDecl::CRegistryKeyNames[rkFileDialog]);
}

// clang-format off
const QString cNameWeights = QStringLiteral("Ri Weight Factors");
const QString cNameWeightsGas = QStringLiteral("Ri Weight Factors Gas");
const QString cNameMitigation = QStringLiteral("Ri Mitigation Factors");
const QString cNameMitigationGas = QStringLiteral("Ri Mitigation Factors Gas");
const QString cNamePolyFTC = QStringLiteral("Ri LpAe Poly Std FTC");
const QString cNamePolyHRD = QStringLiteral("Ri LpAe Poly Hard");
const QString cNamePolyFTO = QStringLiteral("Ri LpAe Poly Std FTO");
const QString cNamePolyHDP = QStringLiteral("Ri HDP Poly");
const QString cNamePolySTDGas = QStringLiteral("Ri LpAe Poly Standard Gas");
const QString cNamePolyHDGas = QStringLiteral("Ri LpAe Poly Heavy Duty Gas");
const QString cNameTriggers = QStringLiteral("Ri Triggers");
const QString cNameTriggersGas = QStringLiteral("Ri Triggers Gas");
// clang-format on

// The mitigation fields in their stored order.
constexpr Extended tRiMitigate::*cMitigateFields[] = {
    &tRiMitigate::HardCav,     &tRiMitigate::HeavyDuty,  &tRiMitigate::MultiStage,
    &tRiMitigate::Special,     &tRiMitigate::HardFlashV, &tRiMitigate::HardFlashP,
    &tRiMitigate::StraightIn,  &tRiMitigate::AngleFlash, &tRiMitigate::Standard,
    &tRiMitigate::FlashNoPipe, &tRiMitigate::Ceramic};
// The position in this array is the position in the stored list. ReadFields and FieldTexts both go
// through it, so reordering the pointers would assign stored numbers to the wrong fields, while a
// field appended at the end gets its default when a shorter, older list is read.
constexpr Extended tRigMitigate::*cRigMitigateFields[] = {&tRigMitigate::Hard,
                                                          &tRigMitigate::Ceramic};

// ---- Reading and writing the lists ----

bool ReadItem(const QString& Text, Extended& Value) {
    return Rtl::TryStrToFloatAnySeparator(Text, Value);
}

QString ItemText(Extended Value) {
    return Rtl::FloatToStr(Value);
}

// Each element from its item; a missing or unreadable item keeps the default.
template <typename TArray>
void ReadElements(const TStringList& List, TArray& Table, const TArray& Default) {
    // Both iterators advance together, so each element falls back on its own default. With the
    // stored items 2, x and 3 the first element becomes 2, the second keeps its default and the
    // third becomes 3. Surplus items are ignored.
    auto target = Table.Items.begin();
    auto source = Default.Items.begin();
    for (int i = 0; source != Default.Items.end(); ++i, ++target, ++source) {
        Extended value = 0;
        *target = i < List.Count() && ReadItem(List[i], value) ? value : *source;
    }
}

template <typename TRecord, std::size_t N>
void ReadFields(const TStringList& List, TRecord& Table, const TRecord& Default,
                Extended TRecord::*const (&Fields)[N]) {
    for (std::size_t i = 0; i < N; ++i) {
        Extended value = 0;
        const int index = static_cast<int>(i);
        Table.*Fields[i] =
            index < List.Count() && ReadItem(List[index], value) ? value : Default.*Fields[i];
    }
}

// All or nothing: exactly six readable items, else the default.
void ReadPoly(const TStringList& List, tRiPoly& Poly, const tRiPoly& Default) {
    Poly = Default;
    // The first item is the Used flag as an integer, the other five are c[0] to c[4]. A mixture of
    // stored and default coefficients would be a different curve, so the values gather in a local
    // copy that replaces Poly only when it is complete.
    if (List.Count() != 6) return;
    tRiPoly read{};
    int32_t used = 0;
    if (!Rtl::TryStrToInt(List[0].trimmed(), used)) return;
    read.Used = used != 0;
    for (int i = 0; i < 5; ++i)
        if (!ReadItem(List[i + 1], read.c[static_cast<std::size_t>(i)])) return;
    Poly = read;
}

// All or nothing: exactly 56 readable items, row by row, else the default.
void ReadTriggers(const TStringList& List, tRiTriggersArray& Triggers,
                  const tRiTriggersArray& Default) {
    Triggers = Default;
    // 56 is eight valve rows of seven triggers, as in cRiTriggers. The item index runs on across
    // the rows, so item 7 is the first trigger of row 1. If the table changes its size, this
    // number has to change with it, otherwise lists of the new size are rejected.
    if (List.Count() != 56) return;
    tRiTriggersArray read{};
    int i = 0;
    for (tRiTriggers& row : read)
        for (Extended& x : row)
            if (!ReadItem(List[i++], x)) return;
    Triggers = read;
}

template <typename TArray> QStringList ElementTexts(const TArray& Table) {
    QStringList texts;
    for (Extended x : Table)
        texts << ItemText(x);
    return texts;
}

template <typename TRecord, std::size_t N>
QStringList FieldTexts(const TRecord& Table, Extended TRecord::*const (&Fields)[N]) {
    QStringList texts;
    for (auto field : Fields)
        texts << ItemText(Table.*field);
    return texts;
}

QStringList PolyTexts(const tRiPoly& Poly) {
    QStringList texts{Poly.Used ? QStringLiteral("1") : QStringLiteral("0")};
    for (Extended x : Poly.c)
        texts << ItemText(x);
    return texts;
}

QStringList TriggerTexts(const tRiTriggersArray& Triggers) {
    QStringList texts;
    for (const tRiTriggers& row : Triggers)
        texts << ElementTexts(row);
    return texts;
}

// The stored list of one value, from the settings store or the ini file.
class TRiListSource {
public:
    // An empty name selects the settings store. A named file that is missing or unreadable raises
    // here, so a failed import cannot pass for a file with empty lists, which would load the
    // defaults without a word.
    explicit TRiListSource(const QString& FileName) {
        if (FileName.isEmpty()) return;
        const QFileInfo info(FileName);
        if (!info.isFile() || !info.isReadable())
            throw EFOpenError(QStringLiteral("Cannot open file \"%1\".").arg(FileName));
        fIni = std::make_unique<TMemIniFile>(FileName);
    }
    void Read(const QString& Name, TStringList& List) const {
        // An ini value is a single line of text, so its items are joined by '|'; the settings
        // store takes the string list as it is.
        if (fIni)
            StrFunc::StrToStrings(List, fIni->ReadString(SectionDialogs(), Name, QString()), u'|');
        else
            uRegisterOptions::RegReadStrings(SectionDialogs(), Name, List);
    }

private:
    std::unique_ptr<TMemIniFile> fIni;
};

void ResetGasTables(tRiTables& Tables) {
    const tRiTables& d = uReliability::cDefaultTables;
    Tables.RigWeight = d.RigWeight;
    Tables.RigMitigate = d.RigMitigate;
    Tables.RigLpAePolySTD = d.RigLpAePolySTD;
    Tables.RigLpAePolyHD = d.RigLpAePolyHD;
    Tables.RigTriggers = d.RigTriggers;
}

bool StoredTablesApply() {
    const QString release =
        uRegisterOptions::RegReadStr(cSectionGeneral, cValueRelease, QStringLiteral("9.0.0.0"));
    const tVersionInfo compared = BasicProc::CompareVersions(cFirstStoringRelease, release);
    return compared == tviOld || compared == tviError;
}

} // namespace

// ---------------------------------------------------------------------------------------------
// Tables

Extended tRiPoly::Value(Extended x) const {
    // Horner's scheme for c[0] + c[1]·x + … + c[4]·x⁴. The default cRigLpAePolyHD with 0.2 as its
    // only coefficient other than 0 gives 2 at x = 10. Used is not consulted here, so a caller has
    // to check it.
    return c[0] + x * (c[1] + x * (c[2] + x * (c[3] + x * c[4])));
}

namespace uReliability {

// clang-format off
constinit const tRiWeight cRiWeight{{
    0.5L, 30, 1, 1, 1.5L, 1.5L, 0, 2, 1.92L, 0.46L, 3, 2, 1, 1, 1.3L, 1, 1}};
constinit const tRigWeight cRigWeight{{1, 0.5L, 1, 1, 2, 0.75L, 0.2L}};
constinit const tRiMitigate cRiMitigate{
    0.5L, 0.8L, 0.9L, 0.95L, 0.94L, 0.75L, 1.0L, 0.5L, 0.6L, 0.3L, 0.7L};
constinit const tRigMitigate cRigMitigate{1.0L, 0.7L};
constinit const tRiPoly cRiLpAePolyHRD{
    true, {0, 0.0846285297496409L, 0.0140484355787411L, -0.000186957959023265L, 0}};
constinit const tRiPoly cRiLpAePolyFTO{
    true, {0, -0.0312928296457516L, 0.015238340772209L, -0.000286716774322403L, 0}};
constinit const tRiPoly cRiLpAePolyFTC{
    true, {0, 0.00716112552973161L, 0.0129709939013873L, -0.00000951203973218906L, 0}};
// The one default polynomial whose Used flag is false. A complete stored list whose first item is
// not 0 switches it on.
constinit const tRiPoly cRiHDPPoly{false, {0, -0.125L, 0.0123L, -0.00025L, 0.00000365L}};
constinit const tRiPoly cRigLpAePolySTD{true, {0, 0.0062222L, -0.00071111L, 0.00031605L, 0}};
constinit const tRiPoly cRigLpAePolyHD{true, {0, 0.2L, 0, 0, 0}};
constinit const tRiTriggersArray cRiTriggers{{
    {15, 25, 40, 0.7L, 85, 100, 80},    // globe valve
    {10, 15, 30, 0.4L, 85, 50, 80},     // rotary valve
    {5, 10, 25, 0.25L, 85, 40, 80},     // ball valve
    {5, 10, 25, 0.25L, 85, 40, 80},     // butterfly up to 4"
    {3, 10, 25, 0.25L, 85, 40, 80},     // butterfly 6" to 8"
    {2, 10, 25, 0.25L, 85, 40, 80},     // butterfly 10" to 12"
    {1.5L, 10, 25, 0.25L, 85, 40, 80},  // butterfly from 14"
    {10, 15, 30, 0.4L, 85, 50, 80}}};   // other valves
// One row for all valve types, 14 values addressed by teRigTriggerIndexes. Their order has to
// follow that enumeration, because GetMaxPower, GetMaxMa and SeatHighT pick single values by its
// names.
constinit const tRigTriggersArray cRigTriggers{{
    100, 200, 2000, 10, 100, 1000, 0.1L, 0.4L, 0.7L, 95, 105, 300, 300, 10}};
constinit const tRiTables cDefaultTables{
    cRiWeight, cRigWeight, cRiMitigate, cRigMitigate, cRiLpAePolyHRD, cRiLpAePolyFTO,
    cRiLpAePolyFTC, cRiHDPPoly, cRigLpAePolySTD, cRigLpAePolyHD, cRiTriggers, cRigTriggers};
constinit const TEnumArray<teRiIndexes, Extended, cUmaxCount, riU2e3> cMaxU2{{3, 5, 8, 10, 60}};
// The steps of the colour scale: green below 0.1, yellow at 0.5, red above 1.0. RiColor and
// RiSeriesColor repeat these numbers as literals in their gradient terms, so a changed limit needs
// the literals changed too, or the colours jump at the limits.
constinit const std::array<Extended, 3> cRiLimits{0.1L, 0.5L, 1.0L};

namespace {
constexpr tSubClassItem Cell(teCvValveClass ValveClass, char16_t SubClass,
                             teCvHardClass HardClass, bool AntiCav = false,
                             bool LowNoise = false) {
    return {ValveClass, SubClass, HardClass, false, AntiCav, LowNoise};
}
} // namespace

// The first index is SC.c and the second SC.r, column before row, as BuildRiSubClassString reads
// it: eight groups of five cells. Cells may share a label: [2][0] and [3][0] both read as 2a and
// differ only in AntiCav.
constinit const tSubClasses cRiSubClasses{{
    {{Cell(vcStandard, u'a', haNotHardened), Cell(vcStandard, u'a', haNotHardened),
      Cell(vcStandard, u'a', haNotHardened), Cell(vcHeavyDuty, u'c', haHardened),
      Cell(vcHeavyDuty, u'c', haHardened)}},
    {{Cell(vcStandard, u'b', haNotHardened), Cell(vcStandard, u'b', haNotHardened),
      Cell(vcStandard, u'b', haNotHardened), Cell(vcHeavyDuty, u'd', haHardened),
      Cell(vcHeavyDuty, u'd', haHardened)}},
    {{Cell(vcHeavyDuty, u'a', haNotHardened, false, true),
      Cell(vcHeavyDuty, u'a', haNotHardened, false, true),
      Cell(vcHeavyDuty, u'a', haNotHardened, false, true),
      Cell(vcHeavyDuty, u'e', haHardened, false, true),
      Cell(vcHeavyDuty, u'e', haHardened, false, true)}},
    {{Cell(vcHeavyDuty, u'a', haNotHardened, true, true),
      Cell(vcHeavyDuty, u'b', haHardened, true, true),
      Cell(vcMultiStageStd, u'a', haHardened, true, true),
      Cell(vcMultiStageStd, u'c', haHardened, true, true),
      Cell(vcSpecial, u'a', haHardened, true, true)}},
    {{Cell(vcStandard, u'c', haNotHardened, true), Cell(vcStandard, u'd', haHardened, true),
      Cell(vcMultiStageStd, u'b', haHardened, true), Cell(vcMultiStageStd, u'd', haHardened, true),
      Cell(vcSpecial, u'b', haHardened, true)}},
    {{Cell(vcHeavyDuty, u'f', haHardOutlet), Cell(vcHeavyDuty, u'f', haHardOutlet),
      Cell(vcHeavyDuty, u'g', haHardOutlet), Cell(vcHeavyDuty, u'g', haHardOutlet),
      Cell(vcHeavyDuty, u'g', haHardOutlet)}},
    {{Cell(vcHeavyDuty, u'h', haHardOutlet), Cell(vcHeavyDuty, u'h', haHardOutlet),
      Cell(vcHeavyDuty, u'h', haHardOutlet), Cell(vcHeavyDuty, u'h', haHardOutlet),
      Cell(vcHeavyDuty, u'h', haHardOutlet)}},
    {{Cell(vcHeavyDuty, u'i', haHardOutlet), Cell(vcHeavyDuty, u'i', haHardOutlet),
      Cell(vcHeavyDuty, u'i', haHardOutlet), Cell(vcHeavyDuty, u'i', haHardOutlet),
      Cell(vcHeavyDuty, u'i', haHardOutlet)}}}};
// clang-format on

tRiTables& CurrentTables() {
    // A function-local static, so the tables hold the defaults even before anything has been read.
    // There is one set for the program, and callers write through the reference. tReliability
    // objects get no notice of such a write; a group they have already validated stays cached
    // until one of its inputs changes.
    static tRiTables tables = cDefaultTables;
    return tables;
}

QString RiPartName(teRiIndexes Index) {
    switch (Index) {
    case riCAV:
        return BasicDecl::rsKavitation();
    case riCDAM:
        return rsRiKavitationsschaeden();
    case riSPL:
        return rsRiSchalldruckpegel();
    case riCDP:
        return rsRiKritDifferenzdruck();
    case riHDP:
        return SpecialChar::rsHDP();
    case riHHDP:
        return SpecialChar::rsHHDP();
    case riPOWER:
        return rsRiLeistung();
    case riU2:
        return rsRiHoheGeschwindigkeit();
    case riFLASHv:
        return BasicDecl::rsFlashing();
    default:
        return QString();
    }
}

// Shares the texts for noise level and high velocity with RiPartName, so a change to either text
// shows for liquids and gases. An index without a case gives an empty name, as it does there.
QString RigPartName(teRigIndexes Index) {
    switch (Index) {
    case rigEVAP:
        return rsRiWenigUeberhitzt();
    case rigHIGHT:
        return SpecialChar::rsHARD();
    case rigSPL:
        return rsRiSchalldruckpegel();
    case rigMA:
        return rsRiHoheGeschwindigkeit();
    case rigPWRv:
        return rsRiVerlustleistung();
    case rigPWRp:
        return rsRiRohrleitungsstress();
    default:
        return QString();
    }
}

void Initialize() {
    ReadFromRegistry(nullptr, QString());
}

void ReadFromRegistry(IRiWeightFactorsForm* Form, const QString& FileName) {
    tRiTables& t = CurrentTables();
    const tRiTables& d = cDefaultTables;
    // The gas tables return to their defaults before the source is opened. If the file then cannot
    // be opened, the exception leaves them at the defaults, the liquid tables as they were and the
    // form untouched.
    ResetGasTables(t);
    if (!StoredTablesApply()) {
        t = d;
    } else {
        const TRiListSource source(FileName);
        TStringList list;
        source.Read(cNameWeights, list);
        ReadElements(list, t.RiWeight, d.RiWeight);
        source.Read(cNameWeightsGas, list);
        ReadElements(list, t.RigWeight, d.RigWeight);
        source.Read(cNameMitigation, list);
        ReadFields(list, t.RiMitigate, d.RiMitigate, cMitigateFields);
        source.Read(cNameMitigationGas, list);
        ReadFields(list, t.RigMitigate, d.RigMitigate, cRigMitigateFields);
        source.Read(cNamePolyFTC, list);
        ReadPoly(list, t.RiLpAePolyFTC, d.RiLpAePolyFTC);
        source.Read(cNamePolyHRD, list);
        ReadPoly(list, t.RiLpAePolyHRD, d.RiLpAePolyHRD);
        source.Read(cNamePolyFTO, list);
        ReadPoly(list, t.RiLpAePolyFTO, d.RiLpAePolyFTO);
        source.Read(cNamePolyHDP, list);
        ReadPoly(list, t.RiHDPPoly, d.RiHDPPoly);
        source.Read(cNamePolySTDGas, list);
        ReadPoly(list, t.RigLpAePolySTD, d.RigLpAePolySTD);
        source.Read(cNamePolyHDGas, list);
        ReadPoly(list, t.RigLpAePolyHD, d.RigLpAePolyHD);
        source.Read(cNameTriggers, list);
        ReadTriggers(list, t.RiTriggers, d.RiTriggers);
        source.Read(cNameTriggersGas, list);
        ReadElements(list, t.RigTriggers, d.RigTriggers);
    }
    if (Form) Form->SetRiTables(t);
}

void WriteToRegistry(bool& Changed, IRiWeightFactorsForm* Form, const QString& FileName) {
    Changed = false;
    // The form's tables become the current ones before anything is written, so they take effect
    // even if storing fails. Without a form the current tables are stored.
    if (Form) CurrentTables() = Form->GetRiTables();
    const tRiTables& t = CurrentTables();
    const tRiTables& d = cDefaultTables;
    struct TEntry {
        const QString& Name;
        QStringList Current;
        QStringList Default;
    };
    // The texts are made in the item order the Read routines expect. The names have to equal those
    // in ReadFromRegistry, since a list stored under another name is not found there.
    const TEntry entries[] = {
        {cNameWeights, ElementTexts(t.RiWeight), ElementTexts(d.RiWeight)},
        {cNameWeightsGas, ElementTexts(t.RigWeight), ElementTexts(d.RigWeight)},
        {cNameMitigation, FieldTexts(t.RiMitigate, cMitigateFields),
         FieldTexts(d.RiMitigate, cMitigateFields)},
        {cNameMitigationGas, FieldTexts(t.RigMitigate, cRigMitigateFields),
         FieldTexts(d.RigMitigate, cRigMitigateFields)},
        {cNamePolyHRD, PolyTexts(t.RiLpAePolyHRD), PolyTexts(d.RiLpAePolyHRD)},
        {cNamePolyFTO, PolyTexts(t.RiLpAePolyFTO), PolyTexts(d.RiLpAePolyFTO)},
        {cNamePolyFTC, PolyTexts(t.RiLpAePolyFTC), PolyTexts(d.RiLpAePolyFTC)},
        {cNamePolyHDP, PolyTexts(t.RiHDPPoly), PolyTexts(d.RiHDPPoly)},
        {cNamePolySTDGas, PolyTexts(t.RigLpAePolySTD), PolyTexts(d.RigLpAePolySTD)},
        {cNamePolyHDGas, PolyTexts(t.RigLpAePolyHD), PolyTexts(d.RigLpAePolyHD)},
        {cNameTriggers, TriggerTexts(t.RiTriggers), TriggerTexts(d.RiTriggers)},
        {cNameTriggersGas, ElementTexts(t.RigTriggers), ElementTexts(d.RigTriggers)},
    };
    const QString section = SectionDialogs();
    // A file gets all twelve lists, including those equal to their defaults, so it is complete on
    // its own. This path returns early: it leaves the settings store alone and Changed false.
    if (!FileName.isEmpty()) {
        TMemIniFile ini(FileName);
        for (const TEntry& entry : entries) {
            TStringList list;
            list.AddStrings(entry.Current);
            ini.WriteString(section, entry.Name, StrFunc::StringsToStr(list, u'|'));
        }
        // TMemIniFile collects the values in memory; without this call nothing would reach the
        // disk.
        ini.UpdateFile();
        return;
    }
    for (const TEntry& entry : entries) {
        TStringList stored;
        uRegisterOptions::RegReadStrings(section, entry.Name, stored);
        if (stored.ToQStringList() != entry.Current) Changed = true;
        // A table equal to its defaults is not kept in the store but deleted there. Reading an
        // empty list yields the defaults again, so such a table follows cDefaultTables if those
        // constants are changed.
        if (entry.Current == entry.Default) {
            uRegisterOptions::RegDeleteValue(section, entry.Name);
        } else if (Changed) {
            TStringList list;
            list.AddStrings(entry.Current);
            uRegisterOptions::RegWriteStrings(section, entry.Name, list);
        }
    }
}

void GetTriggers(tRiTriggers& Triggers, Extended x, teCVValveTypes ValveType) {
    // CalculateTriggers gives −1 for a valve type without a row, and the triggers are then all 0.
    // With the default tables a globe valve gets row 0, which begins 15, 25, 40.
    int32_t row = -1;
    tReliability::CalculateTriggers(row, x, ValveType);
    if (row < 0)
        Triggers.fill(0);
    else
        Triggers = CurrentTables().RiTriggers[static_cast<std::size_t>(row)];
}

void GetTriggersGas(tRigTriggersArray& Triggers) {
    Triggers = CurrentTables().RigTriggers;
}

TColor RiColor(Extended x) {
    constexpr TColor green = GraphicProc::RGBToColor(192, 228, 201);
    constexpr TColor yellow = GraphicProc::RGBToColor(255, 235, 132);
    constexpr TColor red = GraphicProc::RGBToColor(254, 163, 165);
    // An undefined index takes the same red as one above the last limit. Examples for the
    // gradients below: 0.3 gives (0.3 − 0.1) / 0.4 = 0.5, midway between green and yellow; 0.75
    // gives 0.5 between yellow and red; exactly 1.0 gives 1, the red end.
    if (IsNA(x) || x > cRiLimits[2]) return red;
    if (x < cRiLimits[0]) return green;
    if (x >= cRiLimits[1])
        return UDrawGradient::GradientColor(yellow, red, double((x - 0.5L) / 0.5L));
    return UDrawGradient::GradientColor(green, yellow, double((x - 0.1L) / 0.4L));
}

TColor RiSeriesColor(Extended x) {
    // The outer limits of RiColor with a single ramp from white to red: 0.55 gives (0.55 − 0.1) /
    // 0.9 = 0.5. At 0.1 the share is 0, so the ramp joins the white below it without a step.
    if (IsNA(x) || x > cRiLimits[2]) return GraphicProc::clRed;
    if (x < cRiLimits[0]) return GraphicProc::clWhite;
    return UDrawGradient::GradientColor(GraphicProc::clWhite, GraphicProc::clRed,
                                        double((x - 0.1L) / 0.9L));
}

// Only a hardened trim in an angle valve becomes a class of its own, haHardAngle; every other
// combination passes through unchanged.
teCvHardClass RealHardClass(teCvHardClass HardClass, teCVValveTypes ValveType) {
    return HardClass == haHardened && ValveType == vtAngle ? haHardAngle : HardClass;
}

} // namespace uReliability

// ---------------------------------------------------------------------------------------------
// tReliability

tReliability::tReliability(QObject* AOwner)
    : QObject(AOwner), fSeat(NA()), fzy(NA()), fKcStar(NA()), fSigmaP(NA()), ft1(NA()), fp1(NA()),
      fp2(NA()), fxF(NA()), fu2(NA()), fLpAe(NA()), fcf2(NA()), fPNV(NA()), fpv(NA()), fdpc(NA()),
      fkv(NA()), ftv(NA()), fW(NA()), fxCR(NA()), fMa(NA()), fDNV(NA()), fdLaIso(NA()), fu1(NA()),
      fu2Max(NA()), fRi(NA()), fu2cav(NA()) {
    // The lookup takes the ordinal of the valve type plus one. It has to run here because
    // SetValveType returns early when it is given the type the object already has, so the initial
    // type would otherwise never get its equivalent.
    fEqValveType = TStandardValveData::EquivalentValveTypeID(int32_t(fValveType) + 1);
    // A rule names a group and the items it depends on. Groups serve as items as well: the class
    // group depends on the trigger group, the index group on both, so a new trigger row reaches
    // everything computed after it. A new argument of a Validate routine needs its item in the
    // rule, or a change to it would leave the old result cached.
    fCalcSet.AddRule(rlTriggerGroup, {rlSeat, rlPNV, rlValveType});
    // The phase chooses between the liquid and the gas computation; the
    // class suggestion also reads the vapour pressure, the index the
    // saturation temperature.
    fCalcSet.AddRule(
        rlClassGroup,
        {rlTriggerGroup, rlP1,        rlP2,          rlXF,        rlSigmaP,       rlKcStar,
         rlPNV,          rlCf2,       rlLpAe,        rlDLaIso,    rlMa,           rlW,
         rlXCR,          rlCorrosive, rlAbrasive,    rlHardClass, rlUseResistors, rlLeakageCheck,
         rlFlowState,    rlUMaxCav,   rlUMaxPartCav, rlUMaxNoCav, rlUMaxFlashing, rlSeat,
         rlPhase,        rlPv});
    fCalcSet.AddRule(rlIndexGroup, {rlTriggerGroup,
                                    rlClassGroup,
                                    rlCorrosive,
                                    rlAbrasive,
                                    rlNoDownstreamPipe,
                                    rlP1,
                                    rlP2,
                                    rlPv,
                                    rlDpc,
                                    rlXF,
                                    rlZy,
                                    rlSigmaP,
                                    rlKcStar,
                                    rlCf2,
                                    rlU1,
                                    rlU2,
                                    rlU2MaxOverrule,
                                    rlLpAe,
                                    rlDLaIso,
                                    rlFlowState,
                                    rlValveClass,
                                    rlHardClass,
                                    rlValveType,
                                    rlInwardFlow,
                                    rlUseResistors,
                                    rlInternalStages,
                                    rlLeakageCheck,
                                    rlTrimType,
                                    rlKv,
                                    rlT1,
                                    rlXCR,
                                    rlMa,
                                    rlW,
                                    rlNStages,
                                    rlSeat,
                                    rlDNV,
                                    rlPNV,
                                    rlPhase,
                                    rlTv});
}

tReliability::~tReliability() = default;

void tReliability::DoOnResultsChange() {
    NotifyResultsGuarded(OnResultsChange, fActive, this);
}

void tReliability::Changed(int32_t Item) {
    // The dependent groups are marked out of date before the notice goes out, since a listener may
    // read a result at once; in the reverse order it would get the old cached value.
    fCalcSet.HasChanged(Item);
    DoOnResultsChange();
}

void tReliability::SetNumber(Extended& Field, Extended Value, int32_t Item) {
    // Values that agree to cDigits digits count as unchanged: the old value stays, no group
    // becomes invalid and no notice is sent. A value that differs only by rounding therefore
    // starts no new calculation.
    if (MathUtil::Equal(Field, Value, BasicDecl::cDigits())) return;
    Field = Value;
    Changed(Item);
}

void tReliability::SetTemperature(Extended& Field, Extended Value, int32_t Item) {
    if (MathUtil::EqualTemp(Field, Value, BasicDecl::cDigits())) return;
    Field = Value;
    Changed(Item);
}

template <typename T> void tReliability::SetPlain(T& Field, T Value, int32_t Item) {
    // Exact comparison, which is enough for flags, enumerations and whole numbers; floating-point
    // inputs go through the setters that compare to a number of digits.
    if (Field == Value) return;
    Field = Value;
    Changed(Item);
}

// clang-format off
void tReliability::SetPhase(TEPhase Value) { SetPlain(fPhase, Value, rlPhase); }
void tReliability::SetFlowState(TECVFlowState Value) { SetPlain(fFlowState, Value, rlFlowState); }
void tReliability::SetValveClass(teCvValveClass Value) { SetPlain(fValveClass, Value, rlValveClass); }
void tReliability::SetUseResistors(bool Value) { SetPlain(fUseResistors, Value, rlUseResistors); }
void tReliability::SetSeat(Extended Value) { SetNumber(fSeat, Value, rlSeat); }
void tReliability::Setzy(Extended Value) { SetNumber(fzy, Value, rlZy); }
void tReliability::SetKcStar(Extended Value) { SetNumber(fKcStar, Value, rlKcStar); }
void tReliability::SetSigmaP(Extended Value) { SetNumber(fSigmaP, Value, rlSigmaP); }
void tReliability::Sett1(Extended Value) { SetTemperature(ft1, Value, rlT1); }
void tReliability::Setp1(Extended Value) { SetTemperature(fp1, Value, rlP1); }
void tReliability::Setp2(Extended Value) { SetNumber(fp2, Value, rlP2); }
void tReliability::SetxF(Extended Value) { SetNumber(fxF, Value, rlXF); }
void tReliability::Setu2(Extended Value) { SetNumber(fu2, Value, rlU2); }
void tReliability::SetLpAe(Extended Value) { SetNumber(fLpAe, Value, rlLpAe); }
void tReliability::Setcf2(Extended Value) { SetNumber(fcf2, Value, rlCf2); }
void tReliability::SetLowNoise(bool Value) { SetPlain(fLowNoise, Value, rlLowNoise); }
void tReliability::SetAntiCav(bool Value) { SetPlain(fAntiCav, Value, rlAntiCav); }
void tReliability::SetStraightUpstream(bool Value) { SetPlain(fStraightUpstream, Value, rlStraightUpstream); }
void tReliability::SetCorrosive(bool Value) { SetPlain(fCorrosive, Value, rlCorrosive); }
void tReliability::SetAbrasive(bool Value) { SetPlain(fAbrasive, Value, rlAbrasive); }
void tReliability::SetPNV(Extended Value) { SetNumber(fPNV, Value, rlPNV); }
void tReliability::SetuMaxCav(Extended Value) { SetNumber(fuMaxCav, Value, rlUMaxCav); }
void tReliability::SetuMaxPartCav(Extended Value) { SetNumber(fuMaxPartCav, Value, rlUMaxPartCav); }
void tReliability::SetuMaxNoCav(Extended Value) { SetNumber(fuMaxNoCav, Value, rlUMaxNoCav); }
void tReliability::SetTrimType(int32_t Value) { SetPlain(fTrimType, Value, rlTrimType); }
void tReliability::SetInwardFlow(teCvInwardFlow Value) { SetPlain(fInwardFlow, Value, rlInwardFlow); }
void tReliability::SetuMaxFlashing(Extended Value) { SetNumber(fuMaxFlashing, Value, rlUMaxFlashing); }
void tReliability::Setpv(Extended Value) { SetNumber(fpv, Value, rlPv); }
void tReliability::Setdpc(Extended Value) { SetNumber(fdpc, Value, rlDpc); }
void tReliability::Setkv(Extended Value) { SetNumber(fkv, Value, rlKv); }
void tReliability::SetHardClass(teCvHardClass Value) { SetPlain(fHardClass, Value, rlHardClass); }
void tReliability::Settv(Extended Value) { SetTemperature(ftv, Value, rlTv); }
void tReliability::SetW(Extended Value) { SetNumber(fW, Value, rlW); }
void tReliability::SetxCR(Extended Value) { SetNumber(fxCR, Value, rlXCR); }
void tReliability::SetMa(Extended Value) { SetNumber(fMa, Value, rlMa); }
void tReliability::SetNoDownstreamPipe(bool Value) { SetPlain(fNoDownstreamPipe, Value, rlNoDownstreamPipe); }
void tReliability::SetLeakageCheck(bool Value) { SetPlain(fLeakageCheck, Value, rlLeakageCheck); }
void tReliability::SetBalancedTrim(bool Value) { SetPlain(fBalancedTrim, Value, rlBalancedTrim); }
void tReliability::SetDNV(Extended Value) { SetNumber(fDNV, Value, rlDNV); }
void tReliability::SetnStages(Extended Value) { SetNumber(fnStages, Value, rlNStages); }
void tReliability::SetInternalStages(bool Value) { SetPlain(fInternalStages, Value, rlInternalStages); }
void tReliability::SetdLaIso(Extended Value) { SetNumber(fdLaIso, Value, rlDLaIso); }
void tReliability::Setu1(Extended Value) { SetNumber(fu1, Value, rlU1); }
// clang-format on

void tReliability::SetValveType(teCVValveTypes Value) {
    if (fValveType == Value) return;
    fValveType = Value;
    Changed(rlValveType);
    fEqValveType = TStandardValveData::EquivalentValveTypeID(int32_t(Value) + 1);
}

// ---- Writable results ----

void tReliability::SetRi(Extended Value) {
    // The setters of results compare with the cached field without validating it first, and they
    // report the item of the group instead of that of an input. The value compared may therefore
    // stem from an earlier calculation.
    SetNumber(fRi, Value, rlIndexGroup);
}

void tReliability::SetSuggHardClass(teCvHardClass Value) {
    SetPlain(fSuggHardClass, Value, rlIndexGroup);
}

void tReliability::SetU2cav(Extended Value) {
    SetNumber(fu2cav, Value, rlIndexGroup);
}

void tReliability::SetSuggValveClass(teCvValveClass Value) {
    SetPlain(fSuggValveClass, Value, rlClassGroup);
}

void tReliability::SetSC(teSubClasses Value) {
    SetPlain(fSC, Value, rlClassGroup);
}

void tReliability::SetiTrigger(int32_t Value) {
    SetPlain(fiTrigger, Value, rlTriggerGroup);
}

void tReliability::SetU2max(Extended Value, bool Overruled) {
    // The earlier state is read first because the next line replaces it. Value counts only with
    // Overruled set. When an overrule is withdrawn Value is ignored, and for a liquid the next
    // validation of the class group computes the limit anew.
    const bool wasOverruled = fCalcSet.GetIsOverruled(rlU2MaxOverrule);
    fCalcSet.SetIsOverruled(rlU2MaxOverrule, Overruled);
    if (Overruled) {
        if (MathUtil::Equal(fu2Max, Value, BasicDecl::cDigits())) return;
        fu2Max = Value;
        // The class and sub-class do not depend on the limit; the index does.
        Changed(rlU2MaxOverrule);
    } else if (wasOverruled) {
        // The class suggestion computes the limit again.
        fCalcSet.SetValid(rlClassGroup, false);
    }
}

// ---- Groups ----

void tReliability::ValidateTriggerGroup() {
    // Results are cached in fields and computed only while their group is invalid. MakeValid
    // follows the calculation, so after an exception the group stays invalid and the next read
    // tries again. The other two Validate routines keep the same order.
    if (fCalcSet.GetValid(rlTriggerGroup)) return;
    CalculateTriggers(fiTrigger, fSeat, fValveType);
    fCalcSet.MakeValid(rlTriggerGroup);
}

void tReliability::ValidateClassGroup() {
    if (fCalcSet.GetValid(rlClassGroup)) return;
    ValidateTriggerGroup();
    // The liquid routine can also write fu2Max; its last argument tells it whether the limit is
    // free or overruled. The gas routine does not receive fu2Max, so for a gas GetU2max returns
    // whatever value was there before.
    if (fPhase == phLiquid)
        CalculateSuggValveClass(fSuggValveClass, fu2Max, fSC, fiTrigger, fp1, fp2, fpv, fxF,
                                fSigmaP, fKcStar, fPNV, fcf2, GetLpAeV(), fCorrosive, fAbrasive,
                                fHardClass, fuMaxCav, fuMaxNoCav, fuMaxPartCav, fuMaxFlashing,
                                fFlowState, !fCalcSet.GetIsOverruled(rlU2MaxOverrule));
    else
        CalculateSuggValveClassGas(fSuggValveClass, fSC, GetLpAeV(), fW, fxF, fxCR, fMa,
                                   GetnStages(), fSeat, fPNV, fCorrosive, fAbrasive, fUseResistors,
                                   fNoDownstreamPipe, fLeakageCheck, fHardClass, fFlowState);
    fCalcSet.MakeValid(rlClassGroup);
}

void tReliability::ValidateIndexGroup() {
    if (fCalcSet.GetValid(rlIndexGroup)) return;
    ValidateTriggerGroup();
    // fSC and fu2Max are results of the class group and arguments of CalculateRi, so the class
    // group has to be current before the index is computed.
    ValidateClassGroup();
    // A liquid fills fRiItems and a gas fRigItems. The other list keeps its earlier contents, so a
    // reader has to choose by phase, as BuildRiItemsString does.
    if (fPhase == phLiquid)
        CalculateRi(fRi, fu2cav, fRiItems, fSuggHardClass, fiTrigger, fp1, fp2, fpv, fdpc, fkv, fxF,
                    fzy, fSigmaP, fKcStar, fDNV, fPNV, fcf2, fu1, fu2, fu2Max, GetLpAeV(),
                    GetnStages(), fSC, fFlowState, fValveClass, fHardClass, fuMaxCav, fuMaxNoCav,
                    fuMaxPartCav, fuMaxFlashing, fStraightUpstream, fNoDownstreamPipe, fAbrasive,
                    fLeakageCheck, fInternalStages, fEqValveType, fTrimType, fInwardFlow,
                    fValveType);
    else
        CalculateRig(fRi, fRigItems, fSuggHardClass, fu2cav, ft1, fp1, fp2, ftv, fW, fxF, fxCR, fMa,
                     GetLpAeV(), fkv, GetnStages(), fSeat, fPNV, fAbrasive, fUseResistors,
                     fLeakageCheck, fNoDownstreamPipe, fFlowState, fValveClass, fHardClass,
                     fEqValveType, fTrimType, fInwardFlow, fValveType);
    fCalcSet.MakeValid(rlIndexGroup);
}

Extended tReliability::GetRi() {
    ValidateIndexGroup();
    return fRi;
}

teCvHardClass tReliability::GetSuggHardClass() {
    ValidateIndexGroup();
    return fSuggHardClass;
}

Extended tReliability::GetU2cav() {
    ValidateIndexGroup();
    return fu2cav;
}

const tRiItems& tReliability::GetRiItems() {
    ValidateIndexGroup();
    return fRiItems;
}

const tRigItems& tReliability::GetRigItems() {
    ValidateIndexGroup();
    return fRigItems;
}

teCvValveClass tReliability::GetSuggValveClass() {
    ValidateClassGroup();
    return fSuggValveClass;
}

teSubClasses tReliability::GetCS() {
    ValidateClassGroup();
    return fSC;
}

Extended tReliability::GetU2max() {
    ValidateClassGroup();
    return fu2Max;
}

int32_t tReliability::GetiTrigger() {
    ValidateTriggerGroup();
    return fiTrigger;
}

Extended tReliability::GetLpAeV() const {
    // fdLaIso is subtracted only when both values exist: 90 and 10 give 80, while 90 with an
    // undefined fdLaIso stays 90. An undefined fLpAe stays undefined.
    return AreAvail({fLpAe, fdLaIso}) ? fLpAe - fdLaIso : fLpAe;
}

Extended tReliability::GetnStages() const {
    // Only multi-stage classes count stages, and at least 2 of them: an entered 1 becomes 2, 4
    // stays 4 and an undefined number gives 2. For other classes the entered number is ignored and
    // the result is 1.
    if (!BasicProc::IsMultiStage(fValveClass)) return 1;
    return IsAvail(fnStages) ? std::max<Extended>(2, fnStages) : 2;
}

QString tReliability::GetRiItemsAsString() {
    tRiInfos info;
    info.Liquid = fPhase == phLiquid;
    // GetRi validates the index group, so the items copied after it belong to the same
    // calculation. Both lists are handed over, and Liquid decides which one is read.
    info.RiValue = GetRi();
    info.RiItems = GetRiItems();
    info.RigItems = GetRigItems();
    return BuildRiItemsString(info);
}

// ---- Class routines ----

QString tReliability::BuildRiItemsString(const tRiInfos& RiInfo, Extended Threshold) {
    if (IsNA(RiInfo.RiValue)) return QString();
    QStringList entries;
    auto add = [&entries, Threshold](const tRiItem& Item, const QString& Name) {
        // A part exactly at the threshold is left out. The amount is a fraction and is shown in
        // percent with two significant digits: 0.1234 becomes 12.34 and then 12.
        if (!Item.Active || !(Item.Amount > Threshold)) return;
        const Extended percent = MathUtil::RoundSignificant(Item.Amount * 100, 2);
        entries << Name + Rtl::Format(QStringLiteral(": %s %%"),
                                      {Rtl::FloatToStrF(percent, ffGeneral, 5, 0)});
    };
    if (RiInfo.Liquid) {
        // The list starts at riCDAM, so riCAV is not reported. When flashing has an amount above
        // 0, the entry for cavitation damage appears under rsRiKavitationsgefahr instead; that
        // test looks at the amount alone, not at Active or the threshold.
        for (int i = riCDAM; i <= riFLASHv; ++i) {
            const auto index = static_cast<teRiIndexes>(i);
            const QString name = index == riCDAM && RiInfo.RiItems[riFLASHv].Amount > 0
                                     ? rsRiKavitationsgefahr()
                                     : uReliability::RiPartName(index);
            add(RiInfo.RiItems[index], name);
        }
    } else {
        for (int i = rigEVAP; i <= rigPWRp; ++i) {
            const auto index = static_cast<teRigIndexes>(i);
            add(RiInfo.RigItems[index], uReliability::RigPartName(index));
        }
    }
    return entries.join(QStringLiteral("; "));
}

QString tReliability::BuildRiSubClassString(teSubClasses SC) {
    if (SC.r < 0 || SC.c < 0 || SC.r >= cSubClassRows || SC.c >= cSubClassCols)
        return QStringLiteral("??");
    const tSubClassItem& cell = uReliability::cRiSubClasses[std::size_t(SC.c)][std::size_t(SC.r)];
    QString digit;
    switch (cell.ValveClass) {
    case vcStandard:
        digit = QStringLiteral("1");
        break;
    case vcHeavyDuty:
        digit = QStringLiteral("2");
        break;
    case vcMultiStageStd:
    case vcMultiStageHD:
        digit = QStringLiteral("3");
        break;
    case vcSpecial:
        digit = QStringLiteral("4");
        break;
    default:
        digit = QStringLiteral("?");
        break;
    }
    return digit + QChar(cell.SubClass);
}

bool tReliability::SeatHighT(Extended t1) {
    return IsAvail(t1) && t1 > uReliability::CurrentTables().RigTriggers[rigMaxT];
}

bool tReliability::SeatHighW(Extended W, Extended Seat, Extended PN, Extended x, Extended xCr) {
    // An undefined power is not high. Choked flow needs both x and xCr, and the power has to lie
    // strictly above the limit for this seat.
    if (IsNA(W)) return false;
    const bool choked = AreAvail({x, xCr}) && x > xCr;
    return W > GetMaxPower(Seat, PN, x, xCr, choked, rigMaxW);
}

Extended tReliability::GetMaxMa(bool Abrasive, bool Liquid, teCvValveClass ValveClass) {
    // An abrasive medium takes precedence over the valve class. The limits for liquids and for
    // abrasive gases are fixed here; only the remaining gas limits come from the tables, where an
    // undefined class is treated as standard.
    if (Liquid) return Abrasive ? 0.3L : 0.5L;
    if (Abrasive) return 0.2L;
    const tRigTriggersArray& g = uReliability::CurrentTables().RigTriggers;
    return ValveClass == vcStandard || ValveClass == vcUndefined ? g[rigMaS] : g[rigMaH];
}

Extended tReliability::GetMaxPowerFactor(Extended Seat, Extended, Extended x, Extended xcr, bool) {
    Extended b = 0;
    if (AreAvail({x, xcr})) {
        try {
            // The quotient compares the logarithmic terms of xcr and x. Clamping it to 0.58 … 1.58
            // and subtracting 0.58 gives b between 0 and 1; at x = xcr the quotient is 1 and b is
            // 0.42. A math fault or a quotient that is not finite leaves b at 0, which means no
            // increase.
            const Extended e = MathUtil::Quot(MathUtil::lne(MathUtil::Quot(1, 1 - xcr)),
                                              MathUtil::lne(MathUtil::Quot(1, 1 - x)));
            if (std::isfinite(e)) b = std::clamp(e, 0.58L, 1.58L) - 0.58L;
        } catch (const Exception&) {
            b = 0;
        }
    }
    // Only seats above 200 raise the limit, and the increase starts from 0 there, so the factor
    // never falls below 1. A seat of 300 with b = 0.42 gives 0.42 · 100 / 200 + 1 = 1.21; an
    // undefined seat gives 1.
    return IsAvail(Seat) && Seat > 200 ? b * (Seat - 200) / 200 + 1 : 1;
}

Extended tReliability::GetMaxPower(Extended Seat, Extended PN, Extended x, Extended xcr,
                                   bool ChokedFlow, teRigTriggerIndexes Trigger) {
    // Only these five triggers are power limits that grow with the seat. Any other trigger gives
    // 0, and against a limit of 0 every positive power would be too high, so a new power trigger
    // needs its case here.
    switch (Trigger) {
    case rigWvA:
    case rigWvS:
    case rigWvH:
    case rigWpH:
    case rigMaxW:
        return GetMaxPowerFactor(Seat, PN, x, xcr, ChokedFlow) *
               uReliability::CurrentTables().RigTriggers[Trigger];
    default:
        return 0;
    }
}

Extended tReliability::MitigateSPLforMultiStage(Extended LpAe, bool Mitigate, bool MultiStage) {
    // Takes off 5 once, however many stages there are, and only when both flags are set; an
    // undefined level is passed on as it is.
    return Mitigate && MultiStage && IsAvail(LpAe) ? LpAe - 5 : LpAe;
}

void tReliability::CalculateTriggers(int32_t& iTrigger, Extended x, teCVValveTypes ValveType) {
    // The numbers are the row indices of cRiTriggers, so the cases and the order of that table
    // have to change together. The size x matters for butterfly valves alone.
    switch (ValveType) {
    case vtGlobe:
    case vtAngleSeat:
    case vtAngle:
        iTrigger = 0;
        break;
    case vtRotary:
        iTrigger = 1;
        break;
    case vtBall:
    case vtSleevedPlugValves:
        iTrigger = 2;
        break;
    case vtButterfly:
        // Four rows by size, each starting at its lower bound: 12.5 takes row 4 and 32.5 row 6.
        // The isnan test is needed because every comparison with NaN is false, so an unknown size
        // would otherwise fall through to row 6.
        if (std::isnan(x) || x < 12.5L)
            iTrigger = 3;
        else if (x < 22.5L)
            iTrigger = 4;
        else if (x < 32.5L)
            iTrigger = 5;
        else
            iTrigger = 6;
        break;
    case vtOther:
    case vtSlideValve:
    case vtAxial:
    case vtDiaphragmValve:
        iTrigger = 7;
        break;
    default:
        // Marks a valve type without a row. GetTriggers turns it into zero triggers, so the result
        // has to be checked before it serves as an index.
        iTrigger = -1;
        break;
    }
}
