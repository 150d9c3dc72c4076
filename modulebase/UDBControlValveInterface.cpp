#include "modulebase/UDBControlValveInterface.h"

#include "base/controls/YRKExtCtrlsDataSet.h"
#include "base/declarations/BasicDecl.h"
#include "base/declarations/MathUtil.h"
#include "base/declarations/SpecialChar.h"
#include "base/forms/YRKComCtrls.h"
#include "base/procs/BasicProcDisplay.h"
#include "base/rtl/ClassRegistry.h"
#include "base/rtl/DBClient.h"
#include "base/rtl/Exceptions.h"
#include "base/rtl/Streams.h"
#include "base/rtl/SyncObjs.h"
#include "core/database/dmValveDB.h"
#include "core/document/UFQFile.h"
#include "core/framework/CompCalcLinkDecl.h"
#include "core/framework/CompCalcLinkDocument.h"
#include "core/framework/KeptClassAnswers.h"

#include <QDateTime>
#include <QMetaProperty>
#include <QScopeGuard>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <span>
#include <type_traits>
#include <variant>

using MathUtil::AreAvail;
using MathUtil::IsAvail;
using MathUtil::NA;

namespace UDBControlValveInterface {

constinit const TResourceString rsControlValveError{
    u"rsControlValveError", u"Falsches Dateiformat beim Lesen der Stellventilkurven."};
constinit const TResourceString rsControlValveMatError{
    u"rsControlValveMatError", u"Falsches Dateiformat beim Lesen der Gehaeusewerkstoffe."};

const std::array<const char*, 6> cValveClassIdents = {
    "vcUndefined", "vcStandard", "vcHeavyDuty", "vcMultiStageStd", "vcMultiStageHD", "vcSpecial"};
const std::array<const char*, 9> cHardClassIdents = {
    "haNA",         "haNotHardened", "haHardened",    "haHardAngle",  "haHardOutlet",
    "haSoftSeated", "haPTFElining",  "haCeramicTrim", "haCeramicBody"};

void ShowFormatError(const TResourceString& Text, QChar Separator) {
    YRKComCtrls::YRKMessageDlg(Text.Text() + Separator + UDBInterface::rsFormatError.Text(),
                               mtInformation, {mbOK}, 0);
}

std::vector<TQorBinaryTag*> IndexedEntryTags(TQorBinaryTag* List, int64_t Count) {
    std::map<int64_t, TQorBinaryTag*> items;
    for (int32_t i = 0; List && i < List->TagCount(); ++i) {
        TQorBinaryTag* item = List->GetTags(i);
        const QString name = item->TagName();
        if (!name.startsWith(QLatin1String("Value_"))) continue;
        bool ok = false;
        const int64_t n = name.mid(6).toLongLong(&ok);
        if (ok && n >= 0 && n < Count && QString::number(n) == name.mid(6)) items.emplace(n, item);
    }
    std::vector<TQorBinaryTag*> tags;
    tags.reserve(items.size());
    for (const auto& entry : items)
        tags.push_back(entry.second);
    return tags;
}

int32_t ValveTypeOfText(const QString& Text) {
    int32_t row = -1;
    // Compared with views of the table's texts: a document asks this while
    // it is made, and a string made for each of the forty texts cost most.
    for (std::size_t i = 0; i < SpecialChar::DNVText.size(); ++i)
        if (Text == QStringView(SpecialChar::DNVText[i])) row = int32_t(i / 4);
    return row;
}

int ReadEnumIdent(TReader& Reader, std::span<const char* const> Members, const QString& Name) {
    const TValueType tag = Reader.NextValue();
    const auto count = int64_t(Members.size());
    if (tag == vaIdent || tag == vaFalse || tag == vaTrue) {
        const QString ident = Reader.ReadIdent();
        for (int64_t i = 0; i < count; ++i)
            if (ident.compare(QLatin1String(Members[size_t(i)]), Qt::CaseInsensitive) == 0)
                return int(i);
    } else {
        const int64_t n = Reader.ReadInt64();
        if (n >= 0 && n < count) return int(n);
    }
    throw EReadError(QStringLiteral("Error reading %1: invalid property value").arg(Name));
}

} // namespace UDBControlValveInterface

namespace {

// ---- database fields: empty or unreadable fields never raise ----

using UDBInterface::AsInt;
using UDBInterface::FieldOf;
using UDBInterface::IsEmpty;
using UDBInterface::Str;

// The field as a float; undefined when empty or unreadable.
template <typename TName> Extended Read(const TDataSet* DataSet, const TName& Name) {
    Extended value;
    UDBInterface::GetFromDataBase(value, FieldOf(DataSet, Name));
    return value;
}

// False when the field is empty or unreadable.
bool TryInt(const TDataSet* DataSet, const char* Name, int32_t& Value) {
    const TField* field = FieldOf(DataSet, Name);
    if (IsEmpty(field)) return false;
    try {
        Value = field->AsInteger();
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

// An ordinal outside the enumeration is its first member.
template <typename E> E EnumOf(int64_t Value) {
    return Value >= 0 && Value < int64_t(BasicDecl::cEnumCount<E>) ? static_cast<E>(Value) : E(0);
}

// A new record's time stamp comes from the documents' clock, so that a
// document holding a new record is stored alike under a fixed clock.
TDateTime Now() {
    return CompCalcLink::Now();
}

// ---- the noise-standard sets as the property system writes sets: "[1,2]" ----

QString SetText(tSetOfValidNoiseStandards Set) {
    QStringList members;
    for (int n = 0; n < 16; ++n)
        if (Set & (1u << n)) members << QString::number(n);
    return u'[' + members.join(u',') + u']';
}

// The set of a text with or without brackets; Current when a member is no
// element number.
tSetOfValidNoiseStandards SetOfText(QString Text, tSetOfValidNoiseStandards Current) {
    Text = Text.trimmed();
    if (Text.startsWith(u'[')) Text.remove(0, 1);
    if (Text.endsWith(u']')) Text.chop(1);
    tSetOfValidNoiseStandards set = 0;
    for (const QString& part : Text.split(u',', Qt::SkipEmptyParts)) {
        bool ok = false;
        const int n = part.trimmed().toInt(&ok);
        if (!ok || n < 0 || n > 15) return Current;
        set = tSetOfValidNoiseStandards(set | (1u << n));
    }
    return set;
}

// ---- the enumerations of the description in component streams, by member name ----

struct TEnumProperty {
    const char* Name;
    std::span<const char* const> Members;
    int (*Get)(const tValveDescription&);
    void (*Set)(tValveDescription&, int);
    // The setter maps an ordinal outside the enumeration to its undefined member.
    bool AnyOrdinal = false;
};

constexpr const char* cCharacteristicTypes[] = {
    "ctEqualPercentage", "ctLinear", "ctModified_eq", "ctOnOff", "ctMeasuredValues", "ctMVEQ",
    "ctMVLin",           "ctMVOO",   "ctMVMODEQ"};
constexpr const char* cLowNoiseDesigns[] = {"lnNone", "lnSilentPack", "lnPerforatedPlug",
                                            "lnUserDefined"};
constexpr const char* cGlobeClasses[] = {"gcUndefined", "gcStemGuided", "gcShaftGuided",
                                         "gcDoubleGuided"};
constexpr const char* cLowNoises[] = {"lnUndef", "lnNo", "lnYes"};
constexpr const char* cAntiCavs[] = {"acUndef", "acNo", "acYes"};
constexpr const char* cActuatorTypes[] = {"atNA", "atMotor", "atPneumatic", "atManual"};
constexpr const char* cInwardFlows[] = {"ifOpening", "ifClosing", "ifAny"};
constexpr const char* cSeatSealings[] = {"sdClassIV", "sdClassV", "sdClassVI", "sdClassIII",
                                         "sdClassII"};

const TEnumProperty cEnumProperties[] = {
    {"CharacteristicType", cCharacteristicTypes,
     [](const tValveDescription& d) { return int(d.GetCharacteristicType()); },
     [](tValveDescription& d, int v) { d.SetCharacteristicType(teCharacteristicType(v)); }},
    {"LowNoiseDesignGas", cLowNoiseDesigns,
     [](const tValveDescription& d) { return int(d.GetLowNoiseDesignGas()); },
     [](tValveDescription& d, int v) { d.SetLowNoiseDesignGas(teLowNoiseDesign(v)); }},
    {"LowNoiseDesignLiq", cLowNoiseDesigns,
     [](const tValveDescription& d) { return int(d.GetLowNoiseDesignLiq()); },
     [](tValveDescription& d, int v) { d.SetLowNoiseDesignLiq(teLowNoiseDesign(v)); }},
    {"InwardFlow", cInwardFlows, [](const tValveDescription& d) { return int(d.InwardFlow); },
     [](tValveDescription& d, int v) { d.InwardFlow = v; }},
    {"GlobeClass", cGlobeClasses, [](const tValveDescription& d) { return int(d.GlobeClass); },
     [](tValveDescription& d, int v) { d.GlobeClass = v; }},
    {"ValveClass", UDBControlValveInterface::cValveClassIdents,
     [](const tValveDescription& d) { return int(d.ValveClass); },
     [](tValveDescription& d, int v) { d.ValveClass = teCvValveClass(v); }},
    {"HardClass", UDBControlValveInterface::cHardClassIdents,
     [](const tValveDescription& d) { return int(d.HardClass); },
     [](tValveDescription& d, int v) { d.HardClass = teCvHardClass(v); }},
    {"LowNoise", cLowNoises, [](const tValveDescription& d) { return int(d.GetLowNoise()); },
     [](tValveDescription& d, int v) { d.SetLowNoise(v); }, true},
    {"AntiCav", cAntiCavs, [](const tValveDescription& d) { return int(d.GetAntiCav()); },
     [](tValveDescription& d, int v) { d.SetAntiCav(v); }, true},
    {"ActuatorType", cActuatorTypes,
     [](const tValveDescription& d) { return int(d.GetActuatorType()); },
     [](tValveDescription& d, int v) { d.SetActuatorType(teCvActuatorType(v)); }},
    {"SeatSealing", cSeatSealings,
     [](const tValveDescription& d) { return int(d.GetSeatSealing()); },
     [](tValveDescription& d, int v) { d.SetSeatSealing(teSeatSealing(v)); }},
};

// The member of a stream value: a name or an ordinal.
int ReadEnum(TReader& Reader, const TEnumProperty& Property) {
    return UDBControlValveInterface::ReadEnumIdent(Reader, Property.Members,
                                                   QLatin1String(Property.Name));
}

// The sound-level rows in the layout the engines read.
void DeclareSoundLevelLayout(TClientDataSet& DataSet) {
    TFieldDefs& defs = DataSet.FieldDefs();
    defs.Clear();
    defs.Add(QStringLiteral("SLCID"), ftInteger);
    defs.Add(QStringLiteral("SeriesID"), ftInteger);
    defs.Add(QStringLiteral("StateID"), ftSmallint);
    defs.Add(QStringLiteral("SLCStandardID"), ftSmallint);
    defs.Add(QStringLiteral("x"), ftFloat);
    for (int p = 0; p <= 100; p += 10)
        defs.Add(QStringLiteral("dL(%1%)").arg(p), ftFloat);
}

constexpr int cSoundLevelFields = 16;

} // namespace

// ---------------------------------------------------------------------------
// Typical data store

trValveDataStore::trValveDataStore() {
    const Extended na = NA();
    for (Extended* v : {&f1, &f2, &g1, &g2, &fl2, &zy, &xt, &fd, &rw, &Stp, &Aeta, &AEtaL, &uMaxCav,
                        &uMaxNoCav, &uMaxFlashing, &uMaxPartCav})
        *v = na;
    flPoly.fill(na);
    fdPoly.fill(na);
}

// ---------------------------------------------------------------------------
// One curve

tValveFunctionDescription::tValveFunctionDescription(int32_t APropertyId, QObject* AOwner)
    : tCustomFunctionDescription(APropertyId, AOwner) {}

tValveFunctionDescription::~tValveFunctionDescription() = default;

void tValveFunctionDescription::Load(int32_t ID) {
    if (ID < 1) {
        SetValid(false);
        return;
    }
    TSyncWriteLocker lock(dmValveDB::ThreadSyncVDB());
    fCurveID = ID;
    TClientDataSet* curves = dmValveDB::DataModuleVDB()->FOVCurve;
    const bool found = curves->Active() && curves->Locate(QStringLiteral("CurveID"), ID);
    if (found) {
        for (int i = 0; i < 10; ++i) {
            const Extended k = Read(curves, QStringLiteral("k%1").arg(i));
            Setk(i, IsAvail(k) ? k : 0);
        }
        const TField* yLog = FieldOf(curves, "Ylog");
        bool logarithmic = false;
        try {
            logarithmic = !IsEmpty(yLog) && yLog->AsBoolean();
        } catch (const std::exception&) {
        }
        SetYlog(logarithmic);
        SetTmax(Read(curves, "tmax"));
        SetTmin(Read(curves, "tmin"));
        SetFunctionType(FunctionTypeOf(AsInt(curves, "FunctionTypeId")));
    }
    SetValid(found);
}

void tValveFunctionDescription::LoadByHand(const taPolynom& k, bool nyLog, Extended ntMax,
                                           Extended ntMin, uint8_t nFunctionType) {
    for (int i = 0; i < 10; ++i)
        Setk(i, k[size_t(i)]);
    SetYlog(nyLog);
    SetTmax(ntMax);
    SetTmin(ntMin);
    SetFunctionType(FunctionTypeOf(nFunctionType));
    SetValid(true);
}

void tValveFunctionDescription::Assign(const tCustomFunctionDescription* Source) {
    tCustomFunctionDescription::Assign(Source);
    if (const auto* curve = qobject_cast<const tValveFunctionDescription*>(Source))
        fCurveID = curve->fCurveID;
}

// ---------------------------------------------------------------------------
// The valve description

tValveDescription::tValveDescription(QObject* AOwner)
    : QObject(AOwner), fdLAFunctions(std::make_unique<TYRKClientDataSet>()) {
    for (size_t slot = 0; slot < fValveFunctions.size(); ++slot)
        fValveFunctions[slot] = std::make_unique<tValveFunctionDescription>(int32_t(slot));
    fTypicalSoundValues = {NA(), NA(), NA(), NA()};
    Clear();
}

tValveDescription::~tValveDescription() = default;

void tValveDescription::Clear() {
    const Extended na = NA();
    ClearAndFreeMaterials();
    for (Extended* v : {&fValveDataStore.f1, &fValveDataStore.f2, &fValveDataStore.g1,
                        &fValveDataStore.g2, &fValveDataStore.uMaxCav, &fValveDataStore.uMaxNoCav,
                        &fValveDataStore.uMaxFlashing, &fValveDataStore.uMaxPartCav})
        *v = na;
    fTypicalSoundValues = {na, na, na, na};
    for (Extended* v : {&fPN,         &fPNClass,      &fMinPN,
                        &fMinPNClass, &fkvs,          &fkv100m,
                        &fCvs,        &fCv100m,       &fSpareSound,
                        &fStroke,     &fStrut,        &fDeadAngle,
                        &fSeat,       &fSeatSupport,  &fShaft,
                        &fCn,         &fAn,           &fFL2n,
                        &fLch,        &fValveXmax,    &fValveXmin,
                        &fValveDpMax, &fdf,           &fdk,
                        &fDN,         &fDNInlet,      &fDNBody,
                        &fFlSquare75, &fInterceptGas, &fInclinationGas,
                        &fDlaGas,     &fInterceptLiq, &fInclinationLiq,
                        &fDlaLiq,     &fZy75,         &fXt75,
                        &fFd100,      &fKc75,         &ftMinValve,
                        &ftMaxValve,  &ftMinValveMat, &ftMaxValveMat,
                        &fpMaxValve,  &fdh,           &fphi0,
                        &frw,         &fAeta,         &fAEtaL,
                        &fStp,        &fcvr,          &fdr,
                        &fpr})
        *v = na;
    faPSE = fbSSE = 0;
    fuMaxCav = 3;
    fuMaxNoCav = 8;
    fuMaxFlashing = 60;
    fuMaxPartCav = 5;
    fnSt = fn0 = fValveID = -1;
    fKelvoFlag = u'U';
    fModified = Now();
    for (QString* s : {&fValveName, &fManufacturer,   &fSeries,        &fCharName,   &fDNText,
                       &fANSIText,  &fDNInletText,    &fANSIInletText, &fDNBodyText, &fANSIBodyText,
                       &fSndDN,     &fValveType,      &fPipeClass,     &fPNText,     &fPNClassText,
                       &fMinPNText, &fMinPNClassText, &fModelCode,     &fGUID,       &fRef1,
                       &fRef2})
        s->clear();
    fValveFound = fSeriesFound = fMaterialFound = false;
    ForceVDMA89Gas = ForceVDMA89Liq = false;
    ValidGasStandards = ValidLiqStandards = 0;
    fCharacteristicType = ctEqualPercentage;
    fLowNoiseDesignGas = fLowNoiseDesignLiq = lnNone;
    GlobeClass = gcUndefined;
    ValveClass = vcUndefined;
    HardClass = haNA;
    fLowNoise = lnUndef;
    fAntiCav = acUndef;
    fActuatorType = atNA;
    InwardFlow = ifOpening;
    fSeatSealing = sdClassIV;
    BalancedTrim = Bellows = false;
    fValveTypeIndex = fValveTrim = fStandardId = fKvOrCvId = fApplication = fReferenceUnit = 0;
}

void tValveDescription::Assign(const tValveDescription* Source) {
    if (!Source || Source == this) return;
    // The published values by their properties: nothing of them is forgotten.
    const QMetaObject& meta = tValveDescription::staticMetaObject;
    for (int i = meta.propertyOffset(); i < meta.propertyCount(); ++i) {
        const QMetaProperty prop = meta.property(i);
        if (prop.isWritable()) prop.write(this, prop.read(Source));
    }
    for (const TEnumProperty& p : cEnumProperties)
        p.Set(*this, p.Get(*Source));
    // The stored designs, not what the getters derive from them.
    fLowNoiseDesignGas = Source->fLowNoiseDesignGas;
    fLowNoiseDesignLiq = Source->fLowNoiseDesignLiq;
    fCv100m = NA();
    for (size_t slot = 0; slot < fValveFunctions.size(); ++slot)
        fValveFunctions[slot]->Assign(Source->fValveFunctions[slot].get());
    fValveDataStore = Source->fValveDataStore;
    fTypicalSoundValues = Source->fTypicalSoundValues;
    fValveID = Source->fValveID;
    fSeriesID = Source->fSeriesID;
    fManufacturerID = Source->fManufacturerID;
    fMaterialList = Source->fMaterialList;
    fdLAFunctions->SetFiltered(false);
    fdLAFunctions->Assign(Source->fdLAFunctions.get());
    CheckValidStandards();
}

// ---- lookup ----

void tValveDescription::LocateValve(int32_t AManufacturerId, int32_t ASeriesId, int32_t AValveId,
                                    const QString& AManufacturer, const QString& ASeries,
                                    const QString& AValve, const QString& AMatName,
                                    const QString& AMatNo, bool /*Confirmation*/, bool MyUseDN,
                                    bool MyUseKv) {
    // Cursors move and filters change on the shared tables.
    TSyncWriteLocker lock(dmValveDB::ThreadSyncVDB());
    TDataModuleVDB& db = *dmValveDB::DataModuleVDB();
    fValveName = AValve;
    fManufacturer = AManufacturer;
    fSeries = ASeries;
    fSeriesFound = false;
    fMaterialFound = false;
    try {
        fValveFound = db.FOVManufacturer->Active() &&
                      db.FOVManufacturer->Locate(QStringLiteral("ManufacturerId"), AManufacturerId);
        if (!fValveFound) {
            fManufacturerID = fValveID = fSeriesID = -1;
            ClearAndFreeMaterials();
        } else {
            fManufacturerID = AManufacturerId;
            db.FOVSeries->SetFilter(QStringLiteral("ManufacturerID=%1").arg(AManufacturerId));
            db.FOVSeries->SetFiltered(true);
            fValveFound = db.FOVSeries->Locate(QStringLiteral("SeriesId"), ASeriesId);
            if (!fValveFound) {
                fValveID = fSeriesID = -1;
                ClearAndFreeMaterials();
            } else {
                ReadSeries(ASeriesId, AMatName, AMatNo);
                ReadValve(ASeriesId, AValveId, MyUseDN, MyUseKv);
            }
        }
    } catch (...) {
        fdLAFunctions->Close();
        CheckValidStandards();
        fSeriesFound = false;
        fValveFound = false;
        StornoAllCurves();
        throw;
    }
    if (!fValveFound) CloseLookup();
}

void tValveDescription::CloseLookup() {
    fValveID = -1;
    fdLAFunctions->Close();
    CheckValidStandards();
    StornoAllCurves();
}

void tValveDescription::StornoAllCurves() {
    for (const auto& curve : fValveFunctions)
        curve->Storno();
}

void tValveDescription::ReadSeries(int32_t ASeriesId, const QString& AMatName,
                                   const QString& AMatNo) {
    TDataModuleVDB& db = *dmValveDB::DataModuleVDB();
    const TClientDataSet* s = db.FOVSeries;
    fSeriesID = ASeriesId;
    fSeriesFound = true;
    QString matName = AMatName;
    QString matNo = AMatNo;
    GetValveMaterials(ASeriesId, false, matName, matNo);
    LocateMaterial(matName, matNo);

    fPipeClass.clear();
    int32_t standard = 0;
    if (TryInt(s, "StandardId", standard) && db.FluvonStandard->Active()) {
        const QVariant name = db.FluvonStandard->Lookup(QStringLiteral("StandardID"), standard,
                                                        QStringLiteral("StandardName"));
        if (name.isValid() && !name.isNull()) fPipeClass = name.toString();
    }
    fValveTypeIndex = AsInt(s, "ValveTypeId");
    fValveType = TDataModuleVDB::GetValvetypeName(fValveTypeIndex);
    fStandardId = AsInt(s, "StandardId");
    fKvOrCvId = AsInt(s, "KvOrCv");
    fInfo = Str(s, "GermanDescription");
    fInfoE = Str(s, "EnglishDescription");
    fReferenceUnit = AsInt(s, "ReferenceUnit", 2);
    frw = Read(s, "rw");
    fcvr = Read(s, "cvr");
    faPSE = Read(s, "a");
    fbSSE = Read(s, "b");
    fpr = Read(s, "pr");
    fdr = Read(s, "dr");
    fStp = Read(s, "StP");
    fAeta = Read(s, "AEta");
    fAEtaL = Read(s, "AEtaLiq");

    fValveTrim = AsInt(s, "ValveTypeDetails");
    GlobeClass = EnumOf<teCvGlobeClass>(AsInt(s, "GlobeClass"));
    ValveClass = EnumOf<teCvValveClass>(AsInt(s, "ValveClass"));
    fActuatorType = EnumOf<teCvActuatorType>(AsInt(s, "ActuatorType"));
    BalancedTrim = AsInt(s, "BalancedTrim") > 0;
    Bellows = AsInt(s, "Bellows") > 0;
    const int32_t sealing = AsInt(s, "SSeatSealing");
    fSeatSealing = sealing >= 1 ? EnumOf<teSeatSealing>(sealing - 1) : sdClassIV;
    HardClass = EnumOf<teCvHardClass>(AsInt(s, "SHardened"));
    int32_t value = 0;
    SetLowNoise(TryInt(s, "LowNoise", value) ? value + 1 : int32_t(lnUndef));
    SetAntiCav(TryInt(s, "AntiCav", value) ? value + 1 : int32_t(acUndef));

    const TField* direction = FieldOf(s, "FlowDirection");
    if (!direction) {
        InwardFlow = ifAny;
    } else if (IsEmpty(direction)) {
        // Globe, angle-seat and angle valves are flowed to open.
        const bool globe = fValveTypeIndex == 1 || fValveTypeIndex == 8 || fValveTypeIndex == 9;
        InwardFlow = globe ? ifOpening : ifAny;
    } else {
        const int32_t d = AsInt(s, "FlowDirection", 0) - 1;
        InwardFlow = d >= ifOpening && d <= ifAny ? d : int32_t(ifAny);
    }
    fApplication = AsInt(s, "Application");

    db.FOVSoundLevelSeries->SetFilter(QStringLiteral("SeriesID=%1").arg(ASeriesId));
    db.FOVSoundLevelSeries->SetFiltered(true);
    CopySoundLevelRows(*db.FOVSoundLevelSeries);
}

void tValveDescription::CopySoundLevelRows(TClientDataSet& Source) {
    TYRKClientDataSet& rows = *fdLAFunctions;
    rows.Close();
    rows.SetFiltered(false);
    rows.SetFilter(QString());
    DeclareSoundLevelLayout(rows);
    rows.CreateDataSet();
    rows.SetLogChanges(false);
    if (!Source.Active()) return;
    // By position: the table's columns may be named otherwise.
    const int count = std::min(cSoundLevelFields, Source.FieldCount());
    for (Source.First(); !Source.Eof(); Source.Next()) {
        rows.Append();
        for (int i = 0; i < count; ++i)
            rows.Fields(i)->SetValue(Source.Fields(i)->Value());
        rows.Post();
    }
}

void tValveDescription::ReadValve(int32_t ASeriesId, int32_t AValveId, bool MyUseDN, bool MyUseKv) {
    TDataModuleVDB& db = *dmValveDB::DataModuleVDB();
    TYRKClientDataSet* b = db.FOVBase;
    const QString seriesFilter = QStringLiteral("SeriesID=%1").arg(ASeriesId);
    b->SetFilter(seriesFilter);
    b->SetFiltered(true);
    db.FOVCurve->SetFilter(seriesFilter);
    db.FOVCurve->SetFiltered(true);
    fValveFound = b->Locate(QStringLiteral("ValveId"), AValveId);
    if (!fValveFound) {
        fValveID = -1;
        return;
    }
    fValveID = AValveId;
    fManufacturer = Str(db.FOVManufacturer, "ManufacturerName");
    fSeries = Str(db.FOVSeries, "SeriesName");
    const int32_t trim = AsInt(b, "ValveTrimType");
    if (trim > 0) fValveTrim = trim;
    const int32_t charType = AsInt(b, "CharTypeID");
    fCharacteristicType =
        charType >= 1 ? EnumOf<teCharacteristicType>(charType - 1) : ctEqualPercentage;

    // Sizes: the nominal size, the inlet (the nominal one when missing) and the body.
    const auto size = [&](const char* IdField, Extended& Value, QString& DN, QString& ANSI) {
        int32_t id = 0;
        if (TryInt(b, IdField, id) && db.FOVDNTable->Active() &&
            db.FOVDNTable->Locate(QStringLiteral("NominalDiameterID"), id)) {
            Value = Read(db.FOVDNTable, "DNValue");
            DN = Str(db.FOVDNTable, "DNName");
            ANSI = Str(db.FOVDNTable, "ANSIDNName");
            return true;
        }
        Value = NA();
        DN.clear();
        ANSI.clear();
        return false;
    };
    size("NominalDiameterId", fDN, fDNText, fANSIText);
    if (!size("DNInlet", fDNInlet, fDNInletText, fANSIInletText)) {
        fDNInlet = fDN;
        fDNInletText = fDNText;
        fANSIInletText = fANSIText;
    }
    size("DNBody", fDNBody, fDNBodyText, fANSIBodyText);

    // Pressure ratings: the table holds gauge values, the description absolute bar.
    TClientDataSet* pn = db.FOVPNTable;
    const QString pnFilter = pn->Filter();
    const bool pnFiltered = pn->Filtered();
    const auto restore = qScopeGuard([&] {
        try {
            pn->SetFilter(pnFilter);
            pn->SetFiltered(pnFiltered);
        } catch (const std::exception&) {
        }
    });
    const auto rating = [&](const char* IdField, Extended& Value, QString& Text) {
        Value = NA();
        Text.clear();
        int32_t id = 0;
        if (!TryInt(b, IdField, id) || !pn->Active() ||
            !pn->Locate(QStringLiteral("PressureClassID"), id))
            return;
        const Extended gauge = Read(pn, "PNValue");
        Value = IsAvail(gauge) ? gauge + 1 : NA();
        Text = Str(pn, "PNName");
    };
    pn->SetFilter(QStringLiteral("StandardId = 1"));
    pn->SetFiltered(true);
    rating("PressureClassId", fPN, fPNText);
    rating("MinPressureClassID", fMinPN, fMinPNText);
    pn->SetFilter(QStringLiteral("StandardId = 2"));
    rating("ANSIclassID", fPNClass, fPNClassText);
    rating("MinANSIClassID", fMinPNClass, fMinPNClassText);

    fkvs = fKvOrCvId == 1 || fKvOrCvId == 3 ? Read(b, "KVS") : NA();
    fCvs = fKvOrCvId == 2 || fKvOrCvId == 3 ? Read(b, "Cvs") : NA();
    fkv100m = Read(b, "kv100m");
    fCv100m = NA();
    fSeat = Read(b, "SEAT");
    fXt75 = Read(b, "XT75");
    fZy75 = Read(b, "Z75");
    fFlSquare75 = Read(b, "FLSQUARE75");
    fFd100 = Read(b, "VFD100");
    fKc75 = Read(b, "KC75");
    fStroke = Read(b, "Stroke");
    fStrut = Read(b, "Strut");
    fShaft = Read(b, "Shaft");
    fSeatSupport = Read(b, "SeatSupport");
    fCn = Read(b, "Cn");
    fAn = Read(b, "An");
    fFL2n = Read(b, "FL2n");
    fLch = Read(b, "Lch");
    fValveXmax = Read(b, "dpp1");
    fValveXmin = Read(b, "dpp1Min");
    fValveDpMax = Read(b, "dp");
    fdf = Bellows ? Read(b, "BellowDiameter") : NA();
    fdk = BalancedTrim ? Read(b, "CageDiameter") : NA();

    fModelCode = Str(b, "ModelCode");
    fGUID = Str(b, "GUID");
    fRef1 = Str(b, "Ref1");
    fRef2 = Str(b, "Ref2");
    const int32_t sealing = AsInt(b, "SeatSealing");
    if (sealing > 0) fSeatSealing = EnumOf<teSeatSealing>(sealing - 1);
    if (!TryInt(b, "nSt", fnSt)) fnSt = -1;
    fDeadAngle = Read(b, "DeadAngle");
    fSndDN = Str(b, "SND_DN");
    fModified = Now();
    if (const TField* modified = FieldOf(b, "Modified"); !IsEmpty(modified)) {
        try {
            fModified = modified->AsDateTime();
        } catch (const std::exception&) {
        }
    }
    const QString flag = Str(b, "Flag");
    fKelvoFlag = flag.isEmpty() ? QChar(u' ') : flag.at(0);

    fuMaxCav = Read(b, "UMaxCav");
    fuMaxNoCav = Read(b, "UMaxNoCav");
    fuMaxPartCav = Read(b, "UMaxPartCav");
    fuMaxFlashing = Read(b, "UMaxFlashing");
    fphi0 = Read(b, "Cv_Ratio");
    ftMinValve = Read(b, "min_T");
    ftMaxValve = Read(b, "max_T");
    fpMaxValve = Read(b, "max_p");
    if (!TryInt(b, "n_holes", fn0)) fn0 = -1;
    fdh = Read(b, "hole_diameter");

    GetTypicalValues();
    ForceVDMA89Gas = ForceVDMA89Liq = false;
    fInterceptGas = Read(b, "g1Value");
    fInclinationGas = Read(b, "g2Value");
    fDlaGas = Read(b, "dlaGasValue");
    fInterceptLiq = Read(b, "f1Value");
    fInclinationLiq = Read(b, "f2Value");
    fDlaLiq = Read(b, "dlaLiqValue");

    // The valve's own construction overrides its series'.
    int32_t value = 0;
    if (TryInt(b, "VGlobeClass", value)) GlobeClass = EnumOf<teCvGlobeClass>(value);
    if (TryInt(b, "VValveClass", value)) ValveClass = EnumOf<teCvValveClass>(value);
    if (TryInt(b, "Hardened", value)) HardClass = EnumOf<teCvHardClass>(value);
    if (TryInt(b, "VLowNoise", value)) SetLowNoise(value + 1);
    if (TryInt(b, "vAntiCav", value)) SetAntiCav(value + 1);
    if (TryInt(b, "ValveActuatorType", value)) fActuatorType = EnumOf<teCvActuatorType>(value);

    // Low-noise designs: codes -2 and -3 are built-in designs, any other a curve
    // of the user's.
    const bool multiPort =
        BasicProc::IsMultiStage(ValveClass) && BasicProc::HasMultiPortTrim(fValveTrim, lnNone);
    const auto design = [&](const char* Field, teVMs Slot) {
        int32_t code = 0;
        fValveFunctions[Slot]->Storno();
        if (!TryInt(b, Field, code)) return multiPort ? lnPerforatedPlug : lnNone;
        if (code == -2) return lnPerforatedPlug;
        if (code == -3) return lnSilentPack;
        fValveFunctions[Slot]->Load(code);
        return lnUserDefined;
    };
    fLowNoiseDesignGas = design("GasSoundCurve", vmLowNoiseGas);
    fLowNoiseDesignLiq = design("LiqSoundCurve", vmLowNoiseLiq);

    const auto load = [&](const char* Field, teVMs Slot) {
        fValveFunctions[Slot]->Load(AsInt(b, Field));
    };
    load("f1Curve", vmF1);
    load("f2Curve", vmF2);
    load("g1Curve", vmG1);
    load("g2Curve", vmG2);
    CheckValidStandards();
    load("XTCurve", vmXt);
    load("FL2Curve", vmFl2);
    load("ZYCurve", vmZy);
    load("FDCurve", vmFd);
    load("KCCurve", vmKc);
    load("Sigma_mrCurve", vmSigma_mr);
    // Characteristics 1 to 4 are built in; a measured curve of an earlier
    // valve must not stay behind.
    if (charType >= 1 && charType <= 4)
        fValveFunctions[vmCharacteristic]->Storno();
    else
        load("Characteristic", vmCharacteristic);

    fValveName = BuildValveName(MyUseDN, MyUseKv);
    const QString caption = Str(b, "Caption");
    if (fValveName != caption)
        throw EDBInterface(QStringLiteral("Invalid valve name :[") + fValveName +
                           QStringLiteral("] - [") + caption + u']');
}

void tValveDescription::GetValveMaterials(int32_t SeriesID, bool CheckMaterial, QString& MatName,
                                          QString& MatNo) {
    ClearAndFreeMaterials();
    try {
        TSyncWriteLocker lock(dmValveDB::ThreadSyncVDB());
        TClientDataSet* m = dmValveDB::DataModuleVDB()->FOVMatCross;
        if (!m->Active()) return;
        m->SetFilter(QStringLiteral("SeriesID=%1").arg(SeriesID));
        m->SetFiltered(true);
        bool match = false;
        for (m->First(); !m->Eof(); m->Next()) {
            ftMinValveMat = Read(m, "tMin");
            ftMaxValveMat = Read(m, "tMax");
            tMaterialListItem item;
            item.MatName = Str(m, "MatName");
            item.MatNo = Str(m, "MatNo");
            item.tmin = ftMinValveMat;
            item.tmax = ftMaxValveMat;
            fMaterialList.push_back(item);
            if (item.MatName.compare(MatName, Qt::CaseInsensitive) == 0) {
                MatNo = item.MatNo;
                match = true;
            } else if (item.MatNo.compare(MatNo, Qt::CaseInsensitive) == 0) {
                MatName = item.MatName;
                match = true;
            }
        }
        if (!CheckMaterial) return;
        if (fMaterialList.size() == 1) {
            MatName = fMaterialList.front().MatName;
            MatNo = fMaterialList.front().MatNo;
        } else if (fMaterialList.size() > 1 && !match) {
            MatName.clear();
            MatNo.clear();
        }
    } catch (const std::exception&) {
        UDBControlValveInterface::ShowFormatError(UDBControlValveInterface::rsControlValveMatError);
        ClearAndFreeMaterials();
    }
}

void tValveDescription::LocateMaterial(const QString& AMatName, const QString& AMatNo) {
    fMaterialFound = false;
    ftMinValveMat = ftMaxValveMat = NA();
    if (fMaterialList.empty() || (AMatName.isEmpty() && AMatNo.isEmpty())) return;
    for (const tMaterialListItem& item : fMaterialList)
        if (item.MatName == AMatName && item.MatNo == AMatNo) {
            fMaterialFound = true;
            ftMinValveMat = item.tmin;
            ftMaxValveMat = item.tmax;
            return;
        }
}

void tValveDescription::ClearAndFreeMaterials() {
    fMaterialList.clear();
}

void tValveDescription::GetTypicalValues() {
    TSyncReadLocker lock(dmValveDB::ThreadSyncVDB());
    const TDataModuleVDB& db = *dmValveDB::DataModuleVDB();
    const int32_t valveType = AsInt(db.FOVSeries, "ValveTypeId");
    const int32_t direction = AsInt(db.FOVSeries, "FlowDirection");
    int32_t trim = AsInt(db.FOVBase, "ValveTrimType");
    if (trim <= 0) trim = AsInt(db.FOVSeries, "ValveTypeDetails");
    TStandardValveData::GetTypicalValues7(valveType, trim, direction, KvsValue(),
                                          fTypicalSoundValues);
}

void tValveDescription::CheckValidStandards() {
    ValidGasStandards = ValidLiqStandards = 0;
    ForceVDMA89Gas = ForceVDMA89Liq = false;
    const bool rows = GetHasdLaFunctions();
    const auto deviates = [](Extended Value, Extended Typical) {
        return Value < Typical - 1 || Value > Typical + 1;
    };
    const tTypicalSoundValues& t = fTypicalSoundValues;
    if (AreAvail({fInterceptGas, fInclinationGas, t.g1, t.g2}) &&
        (deviates(fInterceptGas, t.g1) || deviates(fInclinationGas, t.g2))) {
        ValidGasStandards |= 1u << 1;
        if (!rows) ForceVDMA89Gas = true;
    }
    if (AreAvail({fInterceptLiq, fInclinationLiq, t.f1, t.f2}) &&
        (deviates(fInterceptLiq, t.f1) || deviates(fInclinationLiq, t.f2))) {
        ValidLiqStandards |= 1u << 1;
        if (!rows) ForceVDMA89Liq = true;
    }
    if (rows) {
        // Every row counts, whatever a noise engine filtered last.
        TYRKClientDataSet& d = *fdLAFunctions;
        const bool filtered = d.Filtered();
        if (filtered) d.SetFiltered(false);
        const auto restore = qScopeGuard([&] {
            try {
                if (filtered) d.SetFiltered(true);
            } catch (const std::exception&) {
            }
        });
        // Rows without these fields support no standard.
        const auto has = [&](int State, int Standard) {
            try {
                return d.LocateViaFilter(QStringLiteral("(StateID = %1) and (SLCStandardId = %2)")
                                             .arg(State)
                                             .arg(Standard),
                                         false);
            } catch (const std::exception&) {
                return false;
            }
        };
        for (int n = 1; n <= 4; ++n)
            if (has(1, n)) ValidLiqStandards |= 1u << (n - 1);
        for (int n = 1; n <= 5; ++n)
            if (has(2, n)) ValidGasStandards |= 1u << (n - 1);
        // IEC 60534-8-3 rows stand for the other editions of the gas standard too.
        if (ValidGasStandards & (1u << 3)) ValidGasStandards |= (1u << 2) | (1u << 4);
        if (ValidGasStandards & (1u << 2)) ValidGasStandards |= (1u << 3) | (1u << 4);
    } else {
        ForceVDMA89Gas =
            ForceVDMA89Gas || fValveFunctions[vmG1]->Valid() || fValveFunctions[vmG2]->Valid();
        ForceVDMA89Liq =
            ForceVDMA89Liq || fValveFunctions[vmF1]->Valid() || fValveFunctions[vmF2]->Valid();
    }
}

// ---- curves ----

void tValveDescription::LoadByHand(teVMs Index, const taPolynom& k, bool nyLog, Extended ntMax,
                                   Extended ntMin, uint8_t nFunctionType) {
    fValveFound = true;
    fValveFunctions.at(Index)->LoadByHand(k, nyLog, ntMax, ntMin, nFunctionType);
}

void tValveDescription::Storno(teVMs Index) {
    fValveFunctions.at(Index)->Storno();
}

bool tValveDescription::GetCurveValid(teVMs Kind) const {
    if (std::size_t(Kind) >= fValveFunctions.size()) return false;
    const tValveFunctionDescription& c = *fValveFunctions[Kind];
    if (!c.Valid()) return false;
    const taPolynom& k = c.Coefficients();
    return std::any_of(k.begin(), k.end(), [](Extended v) { return v != 0; });
}

Extended tValveDescription::GetCurveValue(teVMs Kind, Extended X, bool& OutOfRange) const {
    OutOfRange = false;
    if (!fValveFound || std::size_t(Kind) >= fValveFunctions.size() ||
        !fValveFunctions[Kind]->Valid())
        return NA();
    return fValveFunctions[Kind]->CurveValue(OutOfRange, X);
}

Extended tValveDescription::GetInvCurveValue(teVMs Kind, Extended Y, bool& OutOfRange) const {
    OutOfRange = false;
    if (std::size_t(Kind) >= fValveFunctions.size() || MathUtil::IsNA(Y)) return NA();
    if (fValveFunctions[Kind]->Valid())
        return fValveFound ? fValveFunctions[Kind]->InvCurveValue(OutOfRange, Y) : NA();
    // A description that stands in its own curves through GetCurveValue
    // (no curve object) is inverted over the travel 0 … 1 by bisection.
    if (!GetCurveValid(Kind)) return NA();
    bool out = false;
    const Extended y0 = GetCurveValue(Kind, 0, out), y1 = GetCurveValue(Kind, 1, out);
    if (MathUtil::IsNA(y0) || MathUtil::IsNA(y1)) return NA();
    if (Y <= y0 || Y >= y1) {
        OutOfRange = Y < y0 || Y > y1;
        return Y <= y0 ? 0 : 1;
    }
    Extended lo = 0, hi = 1;
    for (int i = 0; i < 100 && hi - lo > 1E-15L; ++i) {
        const Extended mid = (lo + hi) / 2;
        const Extended y = GetCurveValue(Kind, mid, out);
        if (MathUtil::IsNA(y)) return NA();
        (y < Y ? lo : hi) = mid;
    }
    return (lo + hi) / 2;
}

tValveFunction tValveDescription::GetValveFunction(teVMs Kind) const {
    tValveFunction function;
    function.fValid = GetCurveValid(Kind);
    if (std::size_t(Kind) < fValveFunctions.size() && fValveFunctions[Kind]->Valid())
        function.fTmin = fValveFunctions[Kind]->Tmin();
    return function;
}

void tValveDescription::SetValveFunction(teVMs Kind, const tValveFunctionDescription* Value) {
    fValveFunctions.at(Kind)->Assign(Value);
}

// ---- derived values ----

QString tValveDescription::BuildValveName(bool MyUseDN, bool MyUseKv) const {
    return TDataModuleVDB::DoBuildValveName(
        fkvs, fCvs, fSeat, fDNText, fANSIText, fDNInletText, fANSIInletText, fDNBodyText,
        fANSIBodyText, fSndDN, fPNText, fPNClassText, QString(), fCharacteristicType,
        tPipeClass(std::clamp<int32_t>(fStandardId, 0, 255)), fKvOrCvId, MyUseDN, MyUseKv);
}

Extended tValveDescription::KvsValue() const {
    if (IsAvail(fkvs)) return fkvs;
    if (IsAvail(fCvs)) return fCvs / dmValveDB::cCvFactor;
    return NA();
}

TClientDataSet* tValveDescription::GetdLAFunctions() const {
    return fdLAFunctions.get();
}

void tValveDescription::SetdLAFunctions(TClientDataSet* Value) {
    if (!Value || !Value->Active()) {
        fdLAFunctions->Close();
        return;
    }
    fdLAFunctions->CloneCursor(Value, true);
}

bool tValveDescription::GetHasdLaFunctions() const {
    return fdLAFunctions->Active() && !fdLAFunctions->IsEmpty();
}

teLowNoiseDesign tValveDescription::GetLowNoiseDesignLiq() const {
    if (fLowNoiseDesignLiq == lnNone && BasicProc::IsMultiStage(ValveClass) &&
        BasicProc::HasMultiPortTrim(fValveTrim, lnNone))
        return lnPerforatedPlug;
    return fLowNoiseDesignLiq;
}

teLowNoiseDesign tValveDescription::GetLowNoiseDesignGas() const {
    if (fLowNoiseDesignGas == lnNone && BasicProc::IsMultiStage(ValveClass) &&
        BasicProc::HasMultiPortTrim(fValveTrim, lnNone))
        return lnPerforatedPlug;
    return fLowNoiseDesignGas;
}

void tValveDescription::SetLowNoise(int32_t Value) {
    fLowNoise = EnumOf<teLowNoise>(Value);
}

void tValveDescription::SetAntiCav(int32_t Value) {
    fAntiCav = EnumOf<teAntiCav>(Value);
}

// ---- trim codes ----

int32_t tValveDescription::GetValveTypedetails(int32_t aValveType, int32_t aValveTypeDetails) {
    if (aValveTypeDetails <= 0) return 0;
    switch (aValveType) {
    case vtGlobe:
    case vtAngleSeat:
    case vtAngle:
        return aValveTypeDetails + 10;
    case vtBall:
    case vtSleevedPlugValves:
        return aValveTypeDetails + 40;
    case vtRotary:
    case vtButterfly:
    case vtAxial:
        return 10 * aValveType + aValveTypeDetails + 10;
    default:
        return 0;
    }
}

namespace {

// The types whose trims have details.
bool HasTrimDetails(int32_t aValveType) {
    switch (aValveType) {
    case vtGlobe:
    case vtAngleSeat:
    case vtAngle:
    case vtBall:
    case vtSleevedPlugValves:
    case vtRotary:
    case vtButterfly:
    case vtAxial:
        return true;
    default:
        return false;
    }
}

} // namespace

int32_t tValveDescription::GetValveTypedetails2(int32_t aValveType, int32_t aValveTypeDetails) {
    if (aValveTypeDetails <= 0 || !HasTrimDetails(aValveType)) return 0;
    return 10 * aValveType + aValveTypeDetails + 10;
}

int32_t tValveDescription::SetValveTypeDetails(int32_t aValveType, int32_t aValveTypeDetailsId) {
    return HasTrimDetails(aValveType) ? aValveTypeDetailsId % 10 : 0;
}

// ---- calculation files ----

// The attributes of the calculation-file form, in the order written. The
// sub-tags of the store, the curves and the materials follow them.
struct TValveDescriptionFileForm {
    using D = tValveDescription;
    // A Boolean stored as the integer 0 or 1.
    struct TFlag {
        bool D::*Field;
    };
    enum TSpecial : uint8_t { spModified, spKelvoFlag, spGasStandards, spLiqStandards, spRows };
    using TField = std::variant<QString D::*, bool D::*, Extended D::*, int32_t D::*,
                                const TEnumProperty*, TFlag, TSpecial>;
    struct TAttribute {
        const char* Name;
        TField Field;
    };

    static const TEnumProperty* Enum(const char* Name) {
        for (const TEnumProperty& p : cEnumProperties)
            if (qstrcmp(p.Name, Name) == 0) return &p;
        return nullptr;
    }

    static const std::vector<TAttribute>& Attributes() {
        static const std::vector<TAttribute> attributes = {
            {"ValveName", &D::fValveName},
            {"Manufacturer", &D::fManufacturer},
            {"Series", &D::fSeries},
            {"ValveFound", &D::fValveFound},
            {"SeriesFound", &D::fSeriesFound},
            {"MaterialFound", &D::fMaterialFound},
            {"ForceVDMA89Gas", &D::ForceVDMA89Gas},
            {"ForceVDMA89Liq", &D::ForceVDMA89Liq},
            {"CharacteristicType", Enum("CharacteristicType")},
            {"LowNoiseDesignGas", Enum("LowNoiseDesignGas")},
            {"LowNoiseDesignLiq", Enum("LowNoiseDesignLiq")},
            {"ValveClass", Enum("ValveClass")},
            {"GlobeClass", Enum("GlobeClass")},
            {"HardClass", Enum("HardClass")},
            {"LowNoise", Enum("LowNoise")},
            {"AntiCav", Enum("AntiCav")},
            {"ActuatorType", Enum("ActuatorType")},
            {"BalancedTrim", TFlag{&D::BalancedTrim}},
            {"Bellows", TFlag{&D::Bellows}},
            {"DN", &D::fDN},
            {"DNInlet", &D::fDNInlet},
            {"DNBody", &D::fDNBody},
            {"kvs", &D::fkvs},
            {"kv100m", &D::fkv100m},
            {"Cvs", &D::fCvs},
            {"Seat", &D::fSeat},
            {"Xt75", &D::fXt75},
            {"Zy75", &D::fZy75},
            {"FlSquare75", &D::fFlSquare75},
            {"Fd100", &D::fFd100},
            {"Kc75", &D::fKc75},
            {"InterceptGas", &D::fInterceptGas},
            {"InclinationGas", &D::fInclinationGas},
            {"DlaGas", &D::fDlaGas},
            {"f1000Gas", &D::fSpareSound},
            {"f2000Gas", &D::fSpareSound},
            {"f4000Gas", &D::fSpareSound},
            {"f8000Gas", &D::fSpareSound},
            {"InterceptLiq", &D::fInterceptLiq},
            {"InclinationLiq", &D::fInclinationLiq},
            {"DlaLiq", &D::fDlaLiq},
            {"f1000Liq", &D::fSpareSound},
            {"f2000Liq", &D::fSpareSound},
            {"f4000Liq", &D::fSpareSound},
            {"f8000Liq", &D::fSpareSound},
            {"ValveType", &D::fValveType},
            {"ValveTypeIndex", &D::fValveTypeIndex},
            {"ValveTrim", &D::fValveTrim},
            {"DNText", &D::fDNText},
            {"ANSIText", &D::fANSIText},
            {"DNInletText", &D::fDNInletText},
            {"ANSIInletText", &D::fANSIInletText},
            {"DNBodyText", &D::fDNBodyText},
            {"ANSIBodyText", &D::fANSIBodyText},
            {"CharName", &D::fCharName},
            {"PipeClass", &D::fPipeClass},
            {"StandardId", &D::fStandardId},
            {"KvOrCvId", &D::fKvOrCvId},
            {"InwardFlow", Enum("InwardFlow")},
            {"Application", &D::fApplication},
            {"Stroke", &D::fStroke},
            {"Strut", &D::fStrut},
            {"Shaft", &D::fShaft},
            {"SeatSupport", &D::fSeatSupport},
            {"Cn", &D::fCn},
            {"An", &D::fAn},
            {"FL2n", &D::fFL2n},
            {"Lch", &D::fLch},
            {"ValveXmax", &D::fValveXmax},
            {"ValveXmin", &D::fValveXmin},
            {"ValveDpMax", &D::fValveDpMax},
            {"df", &D::fdf},
            {"dk", &D::fdk},
            {"SeatSealing", Enum("SeatSealing")},
            {"nSt", &D::fnSt},
            {"PN", &D::fPN},
            {"PNClass", &D::fPNClass},
            {"PNText", &D::fPNText},
            {"PNClassText", &D::fPNClassText},
            {"MinPN", &D::fMinPN},
            {"MinPNClass", &D::fMinPNClass},
            {"MinPNText", &D::fMinPNText},
            {"MinPNClassText", &D::fMinPNClassText},
            {"DeadAngle", &D::fDeadAngle},
            {"SndDN", &D::fSndDN},
            {"ModelCode", &D::fModelCode},
            {"GUID", &D::fGUID},
            {"Ref1", &D::fRef1},
            {"Ref2", &D::fRef2},
            {"Modified", spModified},
            {"KelvoFlag", spKelvoFlag},
            {"uMaxCav", &D::fuMaxCav},
            {"uMaxNoCav", &D::fuMaxNoCav},
            {"uMaxFlashing", &D::fuMaxFlashing},
            {"uMaxPartCav", &D::fuMaxPartCav},
            {"min_T", &D::ftMinValve},
            {"max_T", &D::ftMaxValve},
            {"tmin", &D::ftMinValveMat},
            {"tmax", &D::ftMaxValveMat},
            {"max_p", &D::fpMaxValve},
            {"n_holes", &D::fn0},
            {"hole_diameter", &D::fdh},
            {"ValidGasStandards", spGasStandards},
            {"ValidLiqStandards", spLiqStandards},
            {"dLAFunctions", spRows},
            {"ReferenceUnit", &D::fReferenceUnit},
            {"phi0", &D::fphi0},
            {"rw", &D::frw},
            {"Stp", &D::fStp},
            {"Aeta", &D::fAeta},
            {"AEtaL", &D::fAEtaL},
            {"cvr", &D::fcvr},
            {"dr", &D::fdr},
            {"pr", &D::fpr},
            {"bSSE", &D::fbSSE},
            {"aPSE", &D::faPSE},
            {"Info", &D::fInfo},
            {"InfoE", &D::fInfoE},
        };
        return attributes;
    }

    struct TStoreValue {
        const char* Name;
        Extended trValveDataStore::*Field;
    };
    static constexpr TStoreValue cStore[] = {
        {"f1", &trValveDataStore::f1},
        {"f2", &trValveDataStore::f2},
        {"g1", &trValveDataStore::g1},
        {"g2", &trValveDataStore::g2},
        {"fl2", &trValveDataStore::fl2},
        {"zy", &trValveDataStore::zy},
        {"xt", &trValveDataStore::xt},
        {"fd", &trValveDataStore::fd},
        {"rw", &trValveDataStore::rw},
        {"Stp", &trValveDataStore::Stp},
        {"Aeta", &trValveDataStore::Aeta},
        {"AEtaL", &trValveDataStore::AEtaL},
        {"uMaxCav", &trValveDataStore::uMaxCav},
        {"uMaxNoCav", &trValveDataStore::uMaxNoCav},
        {"uMaxFlashing", &trValveDataStore::uMaxFlashing},
        {"uMaxPartCav", &trValveDataStore::uMaxPartCav},
    };
    struct TPolynom {
        const char* Name;
        taPolynom trValveDataStore::*Field;
    };
    static constexpr TPolynom cPolynoms[] = {{"flPoly", &trValveDataStore::flPoly},
                                             {"fdPoly", &trValveDataStore::fdPoly}};

    static QString Name(const char* Text) { return QString::fromLatin1(Text); }
    static QString Indexed(const char* Prefix, size_t Index) {
        return QString::fromLatin1(Prefix) + QString::number(Index);
    }
};

void tValveDescription::SaveToTag(TFQFile* AFile, TQorBinaryTag* ATag) {
    using F = TValveDescriptionFileForm;
    CompCalcLink::RequireTag(ATag);
    if (!AFile) return;
    TFQFile& f = *AFile;
    for (const F::TAttribute& a : F::Attributes()) {
        const QString name = F::Name(a.Name);
        std::visit(
            [&](const auto& Field) {
                using T = std::decay_t<decltype(Field)>;
                if constexpr (std::is_same_v<T, QString tValveDescription::*>)
                    f.AddStrAttr(ATag, name, this->*Field);
                else if constexpr (std::is_same_v<T, bool tValveDescription::*>)
                    f.AddBooleanAttr(ATag, name, this->*Field);
                else if constexpr (std::is_same_v<T, Extended tValveDescription::*>)
                    f.AddExtendedAttr(ATag, name, this->*Field);
                else if constexpr (std::is_same_v<T, int32_t tValveDescription::*>)
                    f.AddLongIntAttr(ATag, name, this->*Field);
                else if constexpr (std::is_same_v<T, const TEnumProperty*>)
                    f.AddLongIntAttr(ATag, name, Field->Get(*this));
                else if constexpr (std::is_same_v<T, F::TFlag>)
                    f.AddLongIntAttr(ATag, name, this->*Field.Field ? 1 : 0);
                else
                    switch (Field) {
                    case F::spModified:
                        f.AddDateTimeAttr(ATag, name, fModified);
                        break;
                    case F::spKelvoFlag:
                        f.AddAnsiCharAttr(ATag, name, fKelvoFlag.toLatin1());
                        break;
                    case F::spGasStandards:
                        f.AddStrAttr(ATag, name, SetText(ValidGasStandards));
                        break;
                    case F::spLiqStandards:
                        f.AddStrAttr(ATag, name, SetText(ValidLiqStandards));
                        break;
                    case F::spRows:
                        f.AddCDSAttr(ATag, name, fdLAFunctions.get());
                        break;
                    }
            },
            a.Field);
    }

    TQorBinaryTag* store = f.AddTag(ATag, QStringLiteral("ValveDataStore"), nullptr, true, true);
    for (const F::TStoreValue& v : F::cStore)
        f.AddExtendedAttr(store, F::Name(v.Name), fValveDataStore.*v.Field);
    for (const F::TPolynom& p : F::cPolynoms) {
        TQorBinaryTag* t = f.AddTag(store, F::Name(p.Name), nullptr, true, true);
        const taPolynom& poly = fValveDataStore.*p.Field;
        for (size_t i = 0; i < poly.size(); ++i)
            f.AddExtendedAttr(t, F::Indexed("Coefficient", i), poly[i]);
    }

    TQorBinaryTag* list = f.AddTag(ATag, QStringLiteral("ValveFunctionList"), nullptr, true, true);
    for (size_t slot = 0; slot < fValveFunctions.size(); ++slot) {
        const tValveFunctionDescription& c = *fValveFunctions[slot];
        c.SaveToItemTag(f, f.AddTag(list, F::Indexed("Items_", slot), nullptr, false, false));
    }

    TQorBinaryTag* materials = f.AddTag(ATag, QStringLiteral("MaterialList"), nullptr, true, true);
    f.AddLongIntAttr(materials, QStringLiteral("Count"), int32_t(fMaterialList.size()));
    for (size_t i = 0; i < fMaterialList.size(); ++i) {
        const tMaterialListItem& m = fMaterialList[i];
        TQorBinaryTag* item = f.AddTag(materials, F::Indexed("Value_", i), nullptr, false, false);
        f.AddStrAttr(item, QStringLiteral("MatName"), m.MatName);
        f.AddStrAttr(item, QStringLiteral("MatNo"), m.MatNo);
        f.AddExtendedAttr(item, QStringLiteral("tmin"), m.tmin);
        f.AddExtendedAttr(item, QStringLiteral("tmax"), m.tmax);
    }
}

void tValveDescription::LoadFromTag(TFQFile* AFile, TQorBinaryTag* ATag) {
    using F = TValveDescriptionFileForm;
    if (!AFile || !ATag) return;
    TFQFile& f = *AFile;
    // Every value defaults to its current one.
    const auto integer = [&](const QString& Name, int32_t Current) {
        const int64_t v = f.AttributeAsInteger(ATag, Name, Current, true);
        return v >= INT32_MIN && v <= INT32_MAX ? int32_t(v) : Current;
    };
    for (const F::TAttribute& a : F::Attributes()) {
        const QString name = F::Name(a.Name);
        std::visit(
            [&](const auto& Field) {
                using T = std::decay_t<decltype(Field)>;
                if constexpr (std::is_same_v<T, QString tValveDescription::*>) {
                    this->*Field = f.AttributeAsString(ATag, name, this->*Field, true);
                } else if constexpr (std::is_same_v<T, bool tValveDescription::*>) {
                    this->*Field = f.AttributeAsBoolean(ATag, name, this->*Field, true);
                } else if constexpr (std::is_same_v<T, Extended tValveDescription::*>) {
                    this->*Field = f.AttributeAsFloat(ATag, name, this->*Field, true);
                } else if constexpr (std::is_same_v<T, int32_t tValveDescription::*>) {
                    this->*Field = integer(name, this->*Field);
                } else if constexpr (std::is_same_v<T, const TEnumProperty*>) {
                    // An ordinal outside the enumeration keeps the current
                    // member, but for those whose setters take any ordinal.
                    const int32_t v = integer(name, Field->Get(*this));
                    if (Field->AnyOrdinal || (v >= 0 && size_t(v) < Field->Members.size()))
                        Field->Set(*this, v);
                } else if constexpr (std::is_same_v<T, F::TFlag>) {
                    this->*Field.Field = integer(name, this->*Field.Field ? 1 : 0) != 0;
                } else {
                    switch (Field) {
                    case F::spModified:
                        fModified = f.AttributeAsDateTime(ATag, name, fModified, true);
                        break;
                    case F::spKelvoFlag:
                        fKelvoFlag = QChar::fromLatin1(
                            f.AttributeAsAnsiChar(ATag, name, fKelvoFlag.toLatin1(), true));
                        break;
                    case F::spGasStandards:
                        ValidGasStandards = SetOfText(
                            f.AttributeAsString(ATag, name, SetText(ValidGasStandards), true),
                            ValidGasStandards);
                        break;
                    case F::spLiqStandards:
                        ValidLiqStandards = SetOfText(
                            f.AttributeAsString(ATag, name, SetText(ValidLiqStandards), true),
                            ValidLiqStandards);
                        break;
                    case F::spRows:
                        if (!f.AttributeExists(ATag, name, true)) break;
                        try {
                            f.AttributeAsCDS(ATag, name, fdLAFunctions.get(), true);
                        } catch (const std::exception&) {
                            // Damaged rows are dropped; the rest of the valve stays.
                            fdLAFunctions->Close();
                        }
                        break;
                    }
                }
            },
            a.Field);
    }

    // Values missing from a stored store read as 0.
    if (TQorBinaryTag* store =
            f.FindFirstTag(ATag, QStringLiteral("ValveDataStore"), nullptr, false, true)) {
        for (const F::TStoreValue& v : F::cStore)
            fValveDataStore.*v.Field = f.AttributeAsFloat(store, F::Name(v.Name), 0, true);
        for (const F::TPolynom& p : F::cPolynoms) {
            TQorBinaryTag* t = f.FindFirstTag(store, F::Name(p.Name), nullptr, false, true);
            taPolynom& poly = fValveDataStore.*p.Field;
            for (size_t i = 0; i < poly.size(); ++i)
                poly[i] = f.AttributeAsFloat(t, F::Indexed("Coefficient", i), 0, true);
        }
    }

    TQorBinaryTag* list =
        f.FindFirstTag(ATag, QStringLiteral("ValveFunctionList"), nullptr, false, true);
    for (size_t slot = 0; slot < fValveFunctions.size(); ++slot) {
        tValveFunctionDescription& c = *fValveFunctions[slot];
        TQorBinaryTag* item =
            list ? f.FindFirstTag(list, F::Indexed("Items_", slot), nullptr, false, true) : nullptr;
        if (!item) {
            c.Storno();
            continue;
        }
        c.LoadFromItemTag(f, item);
    }

    // The items "Value_0" … "Value_<Count - 1>"; a missing one is passed over.
    ClearAndFreeMaterials();
    TQorBinaryTag* materials =
        f.FindFirstTag(ATag, QStringLiteral("MaterialList"), nullptr, false, true);
    const int64_t count = f.AttributeAsInteger(materials, QStringLiteral("Count"), 0, true);
    for (TQorBinaryTag* item : UDBControlValveInterface::IndexedEntryTags(materials, count)) {
        tMaterialListItem m;
        m.MatName = f.AttributeAsString(item, QStringLiteral("MatName"), QString(), true);
        m.MatNo = f.AttributeAsString(item, QStringLiteral("MatNo"), QString(), true);
        m.tmin = f.AttributeAsFloat(item, QStringLiteral("tmin"), NA(), true);
        m.tmax = f.AttributeAsFloat(item, QStringLiteral("tmax"), NA(), true);
        fMaterialList.push_back(m);
    }
}

// ---- component streams ----

void tValveDescription::DefineProperties(TFiler& Filer) {
    for (const TEnumProperty& p : cEnumProperties)
        Filer.DefineProperty(
            QLatin1String(p.Name), [this, &p](TReader& r) { p.Set(*this, ReadEnum(r, p)); },
            [this, &p](TWriter& w) {
                w.WriteIdent(QLatin1String(p.Members[size_t(p.Get(*this))]));
            },
            true);
    for (auto* set : {&ValidGasStandards, &ValidLiqStandards}) {
        const QString name = set == &ValidGasStandards ? QStringLiteral("ValidGasStandards")
                                                       : QStringLiteral("ValidLiqStandards");
        Filer.DefineProperty(
            name,
            [set, name](TReader& r) {
                tSetOfValidNoiseStandards value = 0;
                for (const QString& member : r.ReadSet()) {
                    bool ok = false;
                    const int n = member.toInt(&ok);
                    if (!ok || n < 0 || n > 15)
                        throw EReadError(
                            QStringLiteral("Error reading %1: %2 is no member of the set")
                                .arg(name, member));
                    value = tSetOfValidNoiseStandards(value | (1u << n));
                }
                *set = value;
            },
            [set](TWriter& w) {
                QStringList members;
                for (int n = 0; n < 16; ++n)
                    if (*set & (1u << n)) members << QString::number(n);
                w.WriteSet(members);
            },
            true);
    }
    Filer.DefineProperty(
        QStringLiteral("ValveFunction"), [this](TReader& r) { ReadValveFunctions(r); },
        [this](TWriter& w) { WriteValveFunctions(w); }, true);
    Filer.DefineBinaryProperty(
        QStringLiteral("dLaFunctions"),
        [this](TStream& s) {
            try {
                fdLAFunctions->SetFiltered(false);
                fdLAFunctions->LoadFromStream(s);
            } catch (const std::exception&) {
                fdLAFunctions->Close();
            }
            CheckValidStandards();
        },
        [this](TStream& s) { fdLAFunctions->SaveToStream(s); }, GetHasdLaFunctions());
    Filer.DefineProperty(
        QStringLiteral("MaterialList"), [this](TReader& r) { ReadMaterialList(r); },
        [this](TWriter& w) { WriteMaterialList(w); }, true);
}

void tValveDescription::ReadValveFunctions(TReader& Reader) {
    Reader.ReadListBegin();
    UDBControlValveInterface::ReadEntries(
        Reader, int64_t(fValveFunctions.size()), UDBControlValveInterface::rsControlValveError,
        [&](int64_t i) { fValveFunctions[size_t(i)]->ReadEntry(Reader); },
        [&](int64_t i) { fValveFunctions[size_t(i)]->Storno(); });
}

void tValveDescription::WriteValveFunctions(TWriter& Writer) const {
    Writer.WriteListBegin();
    for (const auto& curve : fValveFunctions)
        curve->WriteEntry(Writer);
    Writer.WriteListEnd();
}

void tValveDescription::ReadMaterialList(TReader& Reader) {
    Reader.ReadListBegin();
    ClearAndFreeMaterials();
    const int32_t count = Reader.ReadInteger();
    UDBControlValveInterface::ReadEntries(
        Reader, count, UDBControlValveInterface::rsControlValveMatError,
        [&](int64_t) {
            tMaterialListItem m;
            m.MatName = Reader.ReadString();
            m.MatNo = Reader.ReadString();
            m.tmin = Reader.ReadFloat();
            m.tmax = Reader.ReadFloat();
            fMaterialList.push_back(m);
        },
        [](int64_t) {});
}

void tValveDescription::WriteMaterialList(TWriter& Writer) const {
    Writer.WriteListBegin();
    Writer.WriteInteger(int64_t(fMaterialList.size()));
    for (const tMaterialListItem& m : fMaterialList) {
        Writer.WriteString(m.MatName);
        Writer.WriteString(m.MatNo);
        Writer.WriteFloat(m.tmin);
        Writer.WriteFloat(m.tmax);
    }
    Writer.WriteListEnd();
}

// ---------------------------------------------------------------------------
// TDNVDataListSwitch

TDNVDataListSwitch::TDNVDataListSwitch(QObject* AOwner)
    : TCalcListSwitch(AOwner), fValveDescription(std::make_unique<tValveDescription>()) {}

TDNVDataListSwitch::~TDNVDataListSwitch() = default;

const TClassInfo* TDNVDataListSwitch::ClassInfo() {
    static const TClassInfo info =
        CompCalcLink::ItemClassInfo<TDNVDataListSwitch>(TCalcListSwitch::ClassInfo());
    return &info;
}

tValveDescription* TDNVDataListSwitch::GetValveDescription() const {
    if (auto* s = CompCalcLink::CastKept<TDNVDataListSwitch>(GetSourceCalcItem()))
        return s->GetValveDescription();
    if (auto* s = CompCalcLink::CastKept<TDNVDataListSwitch>(GetDataSourceCalcItem()))
        return s->GetValveDescription();
    return fValveDescription.get();
}

bool TDNVDataListSwitch::GetFromDataBase() const {
    return GetValveDescription()->GetValveFound();
}

void TDNVDataListSwitch::SetValveDescription(tValveDescription* Value) {
    if (auto* s = CompCalcLink::CastKept<TDNVDataListSwitch>(GetSourceCalcItem())) {
        s->SetValveDescription(Value);
        return;
    }
    if (!Value || Value == fValveDescription.get()) return;
    // The description held before is the caller's now.
    (void)fValveDescription.release();
    fValveDescription.reset(Value);
}

void TDNVDataListSwitch::Assign(const QObject* Source) {
    const bool item = qobject_cast<const TCalcItem*>(Source) != nullptr;
    if (item) GetValveDescription()->SetValveFound(false);
    TCalcListSwitch::Assign(Source);
    if (const auto* other = qobject_cast<const TDNVDataListSwitch*>(Source))
        GetValveDescription()->Assign(other->GetValveDescription());
}

void TDNVDataListSwitch::Storno() {
    TCalcListSwitch::Storno();
    GetValveDescription()->Clear();
}

int32_t TDNVDataListSwitch::IndexOfText(const QString& InpText) const {
    const int32_t index = TCalcListSwitch::IndexOfText(InpText);
    return index != -1 ? index : UDBControlValveInterface::ValveTypeOfText(InpText);
}

void TDNVDataListSwitch::SaveToTag(TFQFile* AFile, TQorBinaryTag* ATag) {
    TCalcListSwitch::SaveToTag(AFile, ATag);
    if (!AFile) return;
    TQorBinaryTag* sub =
        AFile->AddTag(ATag, QStringLiteral("ValveDescription"), nullptr, true, false);
    GetValveDescription()->SaveToTag(AFile, sub);
}

void TDNVDataListSwitch::LoadFromTag(TFQFile* AFile, TQorBinaryTag* ATag) {
    if (!AFile || !ATag) return;
    TCalcListSwitch::LoadFromTag(AFile, ATag);
    if (GetSwitchStatus() == -1) {
        const int32_t row = UDBControlValveInterface::ValveTypeOfText(
            AFile->AttributeAsString(ATag, QStringLiteral("Text"), GetText(), true));
        if (row >= 0) SetSwitchStatus(row);
    }
    if (TQorBinaryTag* sub =
            AFile->FindFirstTag(ATag, QStringLiteral("ValveDescription"), nullptr, false, true))
        GetValveDescription()->LoadFromTag(AFile, sub);
}

namespace {

// Files and streams create the switch again by its class name.
class TControlValveInterfaceUnit {
public:
    TControlValveInterfaceUnit() { ClassRegistry::RegisterClass(TDNVDataListSwitch::ClassInfo()); }
    ~TControlValveInterfaceUnit() {
        ClassRegistry::UnRegisterClass(TDNVDataListSwitch::ClassInfo());
    }
};

const TControlValveInterfaceUnit cUnit;

} // namespace
