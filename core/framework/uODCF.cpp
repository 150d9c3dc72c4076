// Operating-duty correction factors: items, settings with their three stored
// forms (settings store, calculation file, component stream), the calculator
// of one valve and the parameter that carries the settings.
#include "core/framework/uODCF.h"

#include "base/declarations/MathUtil.h"
#include "base/rtl/ClassRegistry.h"
#include "base/rtl/Exceptions.h"
#include "base/rtl/Streams.h"
#include "base/settings/uRegisterOptions.h"
#include "base/text/StrFuncConvert.h"
#include "base/units/CalcUnit.h"
#include "core/document/UFQFile.h"
#include "core/framework/uActValveFormula.h"

#include <algorithm>
#include <functional>

using MathUtil::IsAvail;
using MathUtil::NA;

namespace {

// clang-format off
constinit const TResourceString rsODCFNonCleanService{u"rsODCFNonCleanService", u"Verschmutztes Medium"};
constinit const TResourceString rsODCFLubricating{u"rsODCFLubricating", u"Schmierende Fluessigkeit"};
constinit const TResourceString rsODCFSlurries{u"rsODCFSlurries", u"Suspensionen"};
constinit const TResourceString rsODCFSticky{u"rsODCFSticky", u"Klebrige, nicht schmierende Fluessigkeit"};
constinit const TResourceString rsODCFChrystallizing{u"rsODCFChrystallizing", u"Kristallisierende oder polymerisierende Medien"};
constinit const TResourceString rsODCFDryGas{u"rsODCFDryGas", u"Trockenes, nicht schmierendes Gas"};
constinit const TResourceString rsODCFLongStandStill{u"rsODCFLongStandStill", u"Lange Stillstandszeit"};
constinit const TResourceString rsODCFMinTemp{u"rsODCFMinTemp", u"Min. Temperatur"};
constinit const TResourceString rsODCFMaxTemp{u"rsODCFMaxTemp", u"Max. Temperatur"};

constinit const TResourceString rsODCFTypeTime{u"rsODCFTypeTime", u"Langzeitstillstand"};
constinit const TResourceString rsODCFTypeTemp{u"rsODCFTypeTemp", u"Mediumstemperatur"};
constinit const TResourceString rsODCFTypeFluid{u"rsODCFTypeFluid", u"Mediumseigenschaften"};
constinit const TResourceString rsODCFApplyYes{u"rsODCFApplyYes", u"FC/FO"};
constinit const TResourceString rsODCFApplyFC{u"rsODCFApplyFC", u"FC"};
constinit const TResourceString rsODCFApplyFO{u"rsODCFApplyFO", u"FO"};
// clang-format on

constexpr TEnumArray<TODCFFluid, const char16_t*> cFluidIds{
    {u"Non-clean service", u"Lubricating", u"Slurries", u"Sticky", u"Chrystallizing", u"Dry gas"}};
// The entries match cFluidIds and the FluidV values by position, so a new fluid must be inserted
// at the same place in all of them.
const TEnumArray<TODCFFluid, const TResourceString*> cFluidCaptions{
    {&rsODCFNonCleanService, &rsODCFLubricating, &rsODCFSlurries, &rsODCFSticky,
     &rsODCFChrystallizing, &rsODCFDryGas}};
// The ids are the stems of the stored names: "Long standstill 1" plus "_Factor" names the factor
// both in the settings store and in the calculation file. Changing the spelling of an id orphans
// every value already saved under it.
constexpr TEnumArray<TODCFTime, const char16_t*> cTimeIds{
    {u"Long standstill 1", u"Long standstill 2"}};
constexpr TEnumArray<TODCFTemp, const char16_t*> cTempIds{{u"Min temp", u"Max temp"}};
const TEnumArray<TODCFTemp, const TResourceString*> cTempCaptions{{&rsODCFMinTemp, &rsODCFMaxTemp}};

// The order here is also the order of the letters in a usage text: letter one belongs to BTO,
// letter four to BTC.
constexpr TEnumArray<TTorqueSet, const char16_t*> cTorqueSetNames{
    {u"BTO", u"RTO", u"ETO", u"BTC", u"RTC", u"ETC"}};

// With this usage a factor applies to all six torques whatever the fail-safe position.
constexpr TODCFUsed cUsedAll{{oaYes, oaYes, oaYes, oaYes, oaYes, oaYes}};
// "o00c00": break torque when opening for fail-open valves, when closing for fail-close ones.
constexpr TODCFUsed cUsedStandStill{{oaFO, oaNo, oaNo, oaFC, oaNo, oaNo}};

// Indexed by the ordinal of TODCFApply. UsedToString looks the letter up and UsedOfString searches
// it back, and the letters end up in all three stored forms, so neither the letters nor their
// order can change freely.
constexpr TEnumArray<TODCFApply, char16_t> cUsedChars{{u'0', u'1', u'c', u'o'}};

// A function-local static is built on first use, so objects constructed during static
// initialization can already ask for the defaults.
const tODCItem& BuiltInDefaults() {
    static const tODCItem defaults{avcmSum,
                                   avcmProduct,
                                   {{1, 12}},
                                   {{1.3L, 1.5L}},
                                   {{1.4L, 0.8L, 1.5L, 1.4L, 1.6L, 1.3L}},
                                   {{-150, 500}},
                                   {{1.3L, 1.3L}}};
    return defaults;
}

// Each suffix is appended to an item's id. The same names serve the settings store and the
// calculation file, so both change together.
const QString cFactorSuffix = QStringLiteral("_Factor");
const QString cThresholdSuffix = QStringLiteral("_Threshold");
const QString cUsageSuffix = QStringLiteral("_Usage");
const QString cSettingsTag = QStringLiteral("ODCFSettings");
const QString cDescriptionTag = QStringLiteral("ODCFDescription");

// Significant digits at which a value counts as its built-in default.
constexpr Extended cDefaultDigits = 3;

// Takes a wide integer so that a number from a store or file is range-tested before it is cast to
// the enumeration. The test relies on avcmMax being the lowest and avcmProduct the highest
// ordinal.
bool ValidMethod(int64_t Ordinal) {
    return Ordinal >= avcmMax && Ordinal <= avcmProduct;
}

// Unit numbers are zero-based positions in the unit list of the quantity, so the count itself is
// already out of range.
bool ValidUnit(TQuantity Quantity, int64_t Unit) {
    return Unit >= 0 && Unit < TQuantityArray::GetCount(Quantity);
}

// The calculation file uses these names as attribute names; saving and loading both go through
// here and so agree.
QString FieldName(teFQRegistryFields Field) {
    return QString::fromUtf16(BasicDecl::CRegistryFieldNames[Field]);
}

// A stored text; empty when missing or stored as another type.
QString ReadStoredText(const QString& Name) {
    try {
        return uRegisterOptions::RegReadStr(uODCF::RegistrySection(), Name, QString());
    } catch (const Exception&) {
        return QString();
    }
}

// A stored float: only a non-empty text that parses replaces Value.
void ReadStoredFloat(const QString& Name, Extended& Value) {
    // The text is parsed by the counterpart of the FloatToStrUS call in WriteStoredFloat; the two
    // must stay a pair or stored values no longer read back.
    const QString text = ReadStoredText(Name);
    if (text.isEmpty()) return;
    try {
        Value = StrFunc::StrToFloatUS(text);
    } catch (const Exception&) {
    }
}

void WriteStoredFloat(const QString& Name, Extended Value, Extended Default) {
    // A value equal to its default is removed rather than written, so the entry follows the
    // built-in default from then on. The comparison is coarse: a factor matching 1.3 at that
    // precision reads back as exactly 1.3.
    if (MathUtil::Equal(Value, Default, cDefaultDigits))
        uRegisterOptions::RegDeleteValue(uODCF::RegistrySection(), Name);
    else
        uRegisterOptions::RegWriteStr(uODCF::RegistrySection(), Name, StrFunc::FloatToStrUS(Value));
}

// A stored integer is taken only when it is not negative and Valid accepts it.
template <class TValid>
void ReadStoredInt(teFQRegistryFields Field, TValid Valid,
                   const std::function<void(int32_t)>& Take) {
    // The fallback -1 can never be a valid ordinal or unit number, so a missing entry fails the
    // test below and Take is not called.
    const int32_t value = uRegisterOptions::GetIntFromRegistry(rkActuatedValve, Field, -1);
    if (value >= 0 && Valid(value)) Take(value);
}

void WriteStoredInt(teFQRegistryFields Field, int32_t Value, int32_t Default) {
    // As with the floats, a default is stored as the absence of the entry, which is why readers
    // must set the defaults before they read.
    if (Value == Default)
        uRegisterOptions::DeleteValueInRegistry(rkActuatedValve, Field);
    else
        uRegisterOptions::SetIntInRegistry(rkActuatedValve, Field, Value);
}

// Passes over what is left of a list so that the next property reads.
void SkipToListEnd(TReader& Reader) {
    // Must start at a value boundary inside the list. It also consumes the end marker, which the
    // next property would otherwise meet first.
    while (!Reader.EndOfList())
        Reader.SkipValue();
    Reader.ReadListEnd();
}

// Reads entries into Items until all are read or one fails; a failed entry
// changes nothing and ends the list.
template <class TItems, class TReadEntry>
void ReadItemList(TReader& Reader, TItems& Items, TReadEntry ReadEntry) {
    Reader.ReadListBegin();
    // Too few entries leave the remaining items as they are, and surplus entries are skipped after
    // the loop, so lists of another length still load.
    for (auto& item : Items) {
        if (Reader.EndOfList()) break;
        const int64_t start = Reader.Stream().Position();
        try {
            ReadEntry(Reader, *item);
        } catch (const Exception&) {
            // A failure may leave the stream in the middle of an entry. Going back to its start
            // puts SkipToListEnd on a value boundary again.
            Reader.Stream().SetPosition(start);
            break;
        }
    }
    SkipToListEnd(Reader);
}

} // namespace

// ---------------------------------------------------------------------------
// Free routines

namespace uODCF {

QString RegistrySection() {
    return QString::fromUtf16(BasicDecl::CRegistryKeyNames[rkActuatedValve]);
}

const tODCItem& DefaultODCItem() {
    return BuiltInDefaults();
}

// Gives one letter per torque, so cUsedStandStill becomes "o00c00".
QString UsedToString(const TODCFUsed& Used) {
    QString text;
    text.reserve(static_cast<qsizetype>(Used.size()));
    for (const TODCFApply apply : Used)
        text += QChar(cUsedChars[apply]);
    return text;
}

// Each position is taken on its own: an unknown letter or a missing tail keeps the setting from
// Current. With Current "111111", the text "c?0" gives "c10111". Letters past the sixth are
// ignored.
TODCFUsed UsedOfString(const QString& Text, const TODCFUsed& Current) {
    TODCFUsed used = Current;
    for (std::size_t i = 0; i < used.size() && i < static_cast<std::size_t>(Text.size()); ++i) {
        const char16_t c = Text.at(static_cast<qsizetype>(i)).unicode();
        for (std::size_t a = 0; a < cUsedChars.size(); ++a)
            if (cUsedChars.Items[a] == c) used.Items[i] = static_cast<TODCFApply>(a);
    }
    return used;
}

// Decides whether a factor counts for a torque. oaFC and oaFO depend on the valve's fail-safe
// position, and a value outside the enumeration counts as not applied.
bool Applies(TODCFApply Used, teFailSafe FailSafe) {
    switch (Used) {
    case oaYes:
        return true;
    case oaFC:
        return uActValveFormula::FSIsFC(FailSafe);
    case oaFO:
        return uActValveFormula::FSIsFO(FailSafe);
    case oaNo:
    default:
        return false;
    }
}

// NA is the neutral element, so a loop can start from NA and fold in factors, and the result stays
// NA when nothing contributed. For 1.4 and 1.3, avcmMax gives 1.4, avcmSum 1.7 and avcmProduct
// 1.82.
Extended Combine(Extended A, tActValveCalcMethod Method, Extended X) {
    if (MathUtil::IsNA(X)) return A;
    if (MathUtil::IsNA(A)) return X;
    switch (Method) {
    case avcmMax:
        return std::max(A, X);
    case avcmSum:
        // Only the part above 1 is added, since a factor of 1 means no change. A factor below 1
        // lowers the sum: 1.4 with 0.8 gives 1.2.
        return A + (X - 1);
    case avcmProduct:
        return A * X;
    }
    return A;
}

QString ODCFTypeCaption(TODCFType Type) {
    switch (Type) {
    case totTime:
        return rsODCFTypeTime();
    case totTemp:
        return rsODCFTypeTemp();
    case totFluid:
        return rsODCFTypeFluid();
    }
    return QString();
}

QString ODCFApplyCaption(TODCFApply Apply) {
    switch (Apply) {
    case oaNo:
        return QStringLiteral("-");
    case oaYes:
        return rsODCFApplyYes();
    case oaFC:
        return rsODCFApplyFC();
    case oaFO:
        return rsODCFApplyFO();
    }
    return QString();
}

QString TorqueSetName(TTorqueSet Torque) {
    return QString::fromUtf16(cTorqueSetNames[Torque]);
}

} // namespace uODCF

// ---------------------------------------------------------------------------
// Items

TODCFCustomItem::TODCFCustomItem(TODCFType AType, const QString& AId,
                                 const TResourceString& ACaption)
    : fODCFType(AType), fODCFId(AId), fODCFCaption(&ACaption), fThreshold(NA()), fFactor(NA()),
      fODCFUsed(cUsedAll) {}

TODCFCustomItem::~TODCFCustomItem() = default;

QString TODCFCustomItem::ODCFCaption() const {
    // The item keeps only a pointer to the resource string, so that string must outlive the item.
    // The text is asked for on each call instead of being stored.
    return fODCFCaption->Text();
}

QString TODCFCustomItem::ODCFUsedAsString() const {
    return uODCF::UsedToString(fODCFUsed);
}

// Passes the present usage as the base, so a short or partly unreadable text changes only the
// positions it covers.
void TODCFCustomItem::SetODCFUsedAsString(const QString& Value) {
    fODCFUsed = uODCF::UsedOfString(Value, fODCFUsed);
}

// Identity (type, id, caption) stays with the target. A null source and self-assignment do
// nothing.
void TODCFCustomItem::Assign(const TODCFCustomItem* Source) {
    if (!Source || Source == this) return;
    fFactor = Source->fFactor;
    fODCFUsed = Source->fODCFUsed;
    // A threshold is copied only between items of the same class, because a number of months means
    // nothing as a temperature.
    if (HasThreshold() && Source->metaObject() == metaObject()) fThreshold = Source->fThreshold;
}

// rwUsed leaves out the factor and threshold, rwValues leaves out the usage, and rwAll writes
// both. Whatever equals its default is deleted from the store instead of written.
void TODCFCustomItem::WriteToRegistry(TODCFRWType RWType) {
    const QString section = uODCF::RegistrySection();
    if (RWType != rwUsed) {
        WriteStoredFloat(fODCFId + cFactorSuffix, fFactor, DefaultFactor());
        if (HasThreshold())
            WriteStoredFloat(fODCFId + cThresholdSuffix, fThreshold, DefaultThreshold());
    }
    if (RWType != rwValues) {
        if (fODCFUsed == DefaultUsed())
            uRegisterOptions::RegDeleteValue(section, fODCFId + cUsageSuffix);
        else
            uRegisterOptions::RegWriteStr(section, fODCFId + cUsageSuffix, ODCFUsedAsString());
    }
}

// Entries that are missing or do not parse keep the present value, so the caller has to set the
// defaults first, as TODCFSettings::ReadFromRegistry does.
void TODCFCustomItem::ReadFromRegistry() {
    ReadStoredFloat(fODCFId + cFactorSuffix, fFactor);
    if (HasThreshold()) ReadStoredFloat(fODCFId + cThresholdSuffix, fThreshold);
    const QString usage = ReadStoredText(fODCFId + cUsageSuffix);
    if (!usage.isEmpty()) SetODCFUsedAsString(usage);
}

// Drops the threshold as well as replacing the factor, which suits items that have no threshold.
// The usage is left alone.
void TODCFCustomItem::Storno(Extended AFactor) {
    fThreshold = NA();
    fFactor = AFactor;
}

// Replaces the two numbers and leaves the usage alone; usages are reset separately by
// RestoreODCFUsed.
void TODCFCustomItem::StornoBoth(Extended AFactor, Extended AThreshold) {
    fFactor = AFactor;
    fThreshold = AThreshold;
}

// Unlike the settings store, the file receives values that equal their defaults too, so a saved
// calculation keeps its numbers even if the built-in defaults change later.
void TODCFCustomItem::SaveToTag(TFQFile* AFile, TQorBinaryTag* ATag) {
    CompCalcLink::RequireTag(ATag);
    if (!AFile) return;
    AFile->AddExtendedAttr(ATag, fODCFId + cFactorSuffix, fFactor);
    if (HasThreshold()) AFile->AddExtendedAttr(ATag, fODCFId + cThresholdSuffix, fThreshold);
    AFile->AddStrAttr(ATag, fODCFId + cUsageSuffix, ODCFUsedAsString());
}

// The present values are handed over as fallbacks for the attributes, so they must already hold
// what an incomplete tag should yield.
void TODCFCustomItem::LoadFromTag(TFQFile* AFile, TQorBinaryTag* ATag) {
    if (!AFile || !ATag) return;
    fFactor = AFile->AttributeAsFloat(ATag, fODCFId + cFactorSuffix, fFactor, true);
    if (HasThreshold())
        fThreshold = AFile->AttributeAsFloat(ATag, fODCFId + cThresholdSuffix, fThreshold, true);
    SetODCFUsedAsString(
        AFile->AttributeAsString(ATag, fODCFId + cUsageSuffix, ODCFUsedAsString(), true));
}

// Clears the stored entries only; the values held in memory stay until the next read.
void TODCFCustomItem::DeleteFromRegistry() {
    const QString section = uODCF::RegistrySection();
    uRegisterOptions::RegDeleteValue(section, fODCFId + cFactorSuffix);
    if (HasThreshold()) uRegisterOptions::RegDeleteValue(section, fODCFId + cThresholdSuffix);
    uRegisterOptions::RegDeleteValue(section, fODCFId + cUsageSuffix);
}

// The enumeration value selects both the stored id and the caption, and later the default factor,
// so it must lie within those tables.
TODCFFluidItem::TODCFFluidItem(TODCFFluid aItem)
    : TODCFCustomItem(totFluid, QString::fromUtf16(cFluidIds[aItem]), *cFluidCaptions[aItem]),
      fItem(aItem) {}

TODCFFluidItem::~TODCFFluidItem() = default;

Extended TODCFFluidItem::DefaultFactor() const {
    return BuiltInDefaults().FluidV[fItem];
}

// A fluid property is switched on by a flag in the calculator, not by passing a limit, so there is
// no threshold to give.
Extended TODCFFluidItem::DefaultThreshold() const {
    return NA();
}

TODCFUsed TODCFFluidItem::DefaultUsed() const {
    return cUsedAll;
}

// Both standstill items show the same caption; only their ids and thresholds tell them apart.
TODCFTimeItem::TODCFTimeItem(TODCFTime aItem)
    : TODCFCustomItem(totTime, QString::fromUtf16(cTimeIds[aItem]), rsODCFLongStandStill),
      fItem(aItem) {}

TODCFTimeItem::~TODCFTimeItem() = default;

Extended TODCFTimeItem::DefaultFactor() const {
    return BuiltInDefaults().TimeV[fItem];
}

Extended TODCFTimeItem::DefaultThreshold() const {
    return BuiltInDefaults().TimeT[fItem];
}

// Standstill affects only the break torque of the stroke that cUsedStandStill picks for the
// valve's fail-safe position.
TODCFUsed TODCFTimeItem::DefaultUsed() const {
    return cUsedStandStill;
}

TODCFTempItem::TODCFTempItem(TODCFTemp aItem)
    : TODCFCustomItem(totTemp, QString::fromUtf16(cTempIds[aItem]), *cTempCaptions[aItem]),
      fItem(aItem) {}

TODCFTempItem::~TODCFTempItem() = default;

Extended TODCFTempItem::DefaultFactor() const {
    return BuiltInDefaults().TempV[fItem];
}

Extended TODCFTempItem::DefaultThreshold() const {
    return BuiltInDefaults().TempT[fItem];
}

TODCFUsed TODCFTempItem::DefaultUsed() const {
    return cUsedAll;
}

// ---------------------------------------------------------------------------
// Settings

TODCFSettings::TODCFSettings(QObject* AOwner) : QObject(AOwner) {
    // Each item is created in the slot of its own enumeration value. The copying methods rely on
    // this when they use item->Item() as an index into another settings object.
    for (std::size_t i = 0; i < fODCFFluidItems.size(); ++i)
        fODCFFluidItems.Items[i] = std::make_unique<TODCFFluidItem>(static_cast<TODCFFluid>(i));
    for (std::size_t i = 0; i < fODCFTimeItems.size(); ++i)
        fODCFTimeItems.Items[i] = std::make_unique<TODCFTimeItem>(static_cast<TODCFTime>(i));
    for (std::size_t i = 0; i < fODCFTempItems.size(); ++i)
        fODCFTempItems.Items[i] = std::make_unique<TODCFTempItem>(static_cast<TODCFTemp>(i));
    // Clear walks over the items, so it must follow their creation. It gives all fields a built-in
    // value first, and the stored settings are then laid over them.
    Clear();
    RestoreDefaultValues();
}

TODCFSettings::~TODCFSettings() = default;

// Although the method is const, Body receives modifiable items, because constness of a unique_ptr
// does not extend to the object it points to. The order is fluids, times, temperatures.
template <class Fn> void TODCFSettings::ForEachItem(Fn&& Body) const {
    for (const auto& item : fODCFFluidItems)
        Body(*item);
    for (const auto& item : fODCFTimeItems)
        Body(*item);
    for (const auto& item : fODCFTempItems)
        Body(*item);
}

// A value outside the enumeration is ignored and the present method stays.
void TODCFSettings::SetFluidMethod(tActValveCalcMethod Value) {
    if (ValidMethod(Value)) fFluidMethod = Value;
}

void TODCFSettings::SetCombinedMethod(tActValveCalcMethod Value) {
    if (ValidMethod(Value)) fCombinedMethod = Value;
}

void TODCFSettings::Clear() {
    // ApplySettings does not set the temperature unit, so it is set here.
    fTempUnitNo = TQuantityArray::GetDefaultUnit(qTemperature);
    fLSS1UnitNo = TQuantityArray::GetDefaultUnit(qTimeMon);
    fLSS2UnitNo = fLSS1UnitNo;
    ApplySettings(BuiltInDefaults());
    RestoreODCFUsed(nullptr);
}

// Replaces methods, factors, thresholds and time units but not the usages, so values and usages
// can be restored independently.
void TODCFSettings::ApplySettings(const tODCItem& ODCItem) {
    fFluidMethod = ODCItem.ODCFluidMethod;
    fCombinedMethod = ODCItem.ODCCombinedMethod;
    // The thresholds are replaced below, so the time units return to the default with them;
    // otherwise the new numbers would be shown in the old unit.
    fLSS1UnitNo = TQuantityArray::GetDefaultUnit(qTimeMon);
    fLSS2UnitNo = fLSS1UnitNo;
    for (const auto& item : fODCFFluidItems)
        item->Storno(ODCItem.FluidV[item->Item()]);
    for (const auto& item : fODCFTimeItems)
        item->Storno(ODCItem.TimeV[item->Item()], ODCItem.TimeT[item->Item()]);
    for (const auto& item : fODCFTempItems)
        item->Storno(ODCItem.TempV[item->Item()], ODCItem.TempT[item->Item()]);
}

// Takes the time units from the source together with the thresholds they belong to. Usages are not
// copied here; RestoreODCFUsed does that.
void TODCFSettings::ApplySettings(const TODCFSettings& aODCF) {
    fFluidMethod = aODCF.fFluidMethod;
    fCombinedMethod = aODCF.fCombinedMethod;
    fLSS1UnitNo = aODCF.fLSS1UnitNo;
    fLSS2UnitNo = aODCF.fLSS2UnitNo;
    for (const auto& item : fODCFFluidItems)
        item->Storno(aODCF.FluidItem(item->Item())->Factor());
    for (const auto& item : fODCFTimeItems) {
        const TODCFTimeItem* source = aODCF.TimeItem(item->Item());
        item->Storno(source->Factor(), source->Threshold());
    }
    for (const auto& item : fODCFTempItems) {
        const TODCFTempItem* source = aODCF.TempItem(item->Item());
        item->Storno(source->Factor(), source->Threshold());
    }
}

// A null argument means the built-in defaults, not the ones saved by the user.
void TODCFSettings::RestoreODCFValues(const TODCFSettings* aODCF) {
    if (aODCF)
        ApplySettings(*aODCF);
    else
        ApplySettings(BuiltInDefaults());
}

// A null argument gives each item its own default usage, which differs between standstill and the
// other items.
void TODCFSettings::RestoreODCFUsed(const TODCFSettings* aODCF) {
    for (const auto& item : fODCFFluidItems)
        item->SetODCFUsed(aODCF ? aODCF->FluidItem(item->Item())->ODCFUsed() : item->DefaultUsed());
    for (const auto& item : fODCFTimeItems)
        item->SetODCFUsed(aODCF ? aODCF->TimeItem(item->Item())->ODCFUsed() : item->DefaultUsed());
    for (const auto& item : fODCFTempItems)
        item->SetODCFUsed(aODCF ? aODCF->TempItem(item->Item())->ODCFUsed() : item->DefaultUsed());
}

// Default here means the user's saved settings, with the built-in values filling in wherever
// nothing is stored.
void TODCFSettings::RestoreDefaultValues() {
    ReadFromRegistry();
}

// The reset has to come first. Values equal to a default are not stored, so without it an item
// would keep its old value where the store means the default.
void TODCFSettings::ReadFromRegistry() {
    RestoreODCFUsed(nullptr);
    RestoreODCFValues(nullptr);
    ForEachItem([](TODCFCustomItem& item) { item.ReadFromRegistry(); });
    ReadStoredInt(ofODCFluidMethod, ValidMethod,
                  [this](int32_t v) { fFluidMethod = static_cast<tActValveCalcMethod>(v); });
    ReadStoredInt(ofODCCombinedMethod, ValidMethod,
                  [this](int32_t v) { fCombinedMethod = static_cast<tActValveCalcMethod>(v); });
    const auto temperatureUnit = [](int64_t v) { return ValidUnit(qTemperature, v); };
    const auto timeUnit = [](int64_t v) { return ValidUnit(qTimeMon, v); };
    ReadStoredInt(ofODCTempUnitNo, temperatureUnit, [this](int32_t v) { fTempUnitNo = v; });
    // Read after RestoreODCFValues, which sets both time units back and would otherwise overwrite
    // these.
    ReadStoredInt(ofODCLSS1UnitNo, timeUnit, [this](int32_t v) { fLSS1UnitNo = v; });
    ReadStoredInt(ofODCLSS2UnitNo, timeUnit, [this](int32_t v) { fLSS2UnitNo = v; });
}

void TODCFSettings::WriteToRegistry(TODCFRWType RWType) {
    ForEachItem([RWType](TODCFCustomItem& item) { item.WriteToRegistry(RWType); });
    // Methods and units count as values, so a call that writes only the usages ends here.
    if (RWType == rwUsed) return;
    const tODCItem& defaults = BuiltInDefaults();
    WriteStoredInt(ofODCFluidMethod, fFluidMethod, defaults.ODCFluidMethod);
    WriteStoredInt(ofODCCombinedMethod, fCombinedMethod, defaults.ODCCombinedMethod);
    WriteStoredInt(ofODCTempUnitNo, fTempUnitNo, TQuantityArray::GetDefaultUnit(qTemperature));
    const int32_t timeUnit = TQuantityArray::GetDefaultUnit(qTimeMon);
    WriteStoredInt(ofODCLSS1UnitNo, fLSS1UnitNo, timeUnit);
    WriteStoredInt(ofODCLSS2UnitNo, fLSS2UnitNo, timeUnit);
}

// The saved values become the starting point of settings constructed later and of
// RestoreDefaultValues.
void TODCFSettings::SaveAsDefault() {
    WriteToRegistry(rwAll);
}

// A full copy of values, usages, methods and units. Items are matched by slot and thus have the
// same class, so their thresholds are copied too. Null and self change nothing.
void TODCFSettings::Assign(const TODCFSettings* Source) {
    if (!Source || Source == this) return;
    for (const auto& item : fODCFFluidItems)
        item->Assign(Source->FluidItem(item->Item()));
    for (const auto& item : fODCFTimeItems)
        item->Assign(Source->TimeItem(item->Item()));
    for (const auto& item : fODCFTempItems)
        item->Assign(Source->TempItem(item->Item()));
    fFluidMethod = Source->fFluidMethod;
    fCombinedMethod = Source->fCombinedMethod;
    fTempUnitNo = Source->fTempUnitNo;
    fLSS1UnitNo = Source->fLSS1UnitNo;
    fLSS2UnitNo = Source->fLSS2UnitNo;
}

void TODCFSettings::SaveToTag(TFQFile* AFile, TQorBinaryTag* ATag) {
    CompCalcLink::RequireTag(ATag);
    if (!AFile) return;
    TQorBinaryTag* tag = AFile->FindFirstTag(ATag, cSettingsTag, this, true, true);
    // The items share one tag without clashing because each attribute name begins with the item's
    // id.
    ForEachItem([AFile, tag](TODCFCustomItem& item) { item.SaveToTag(AFile, tag); });
    AFile->AddLongIntAttr(tag, FieldName(ofODCFluidMethod), fFluidMethod);
    AFile->AddLongIntAttr(tag, FieldName(ofODCCombinedMethod), fCombinedMethod);
    AFile->AddLongIntAttr(tag, FieldName(ofODCTempUnitNo), fTempUnitNo);
    AFile->AddLongIntAttr(tag, FieldName(ofODCLSS1UnitNo), fLSS1UnitNo);
    AFile->AddLongIntAttr(tag, FieldName(ofODCLSS2UnitNo), fLSS2UnitNo);
}

// With a null file or tag the settings stay untouched.
void TODCFSettings::LoadFromTag(TFQFile* AFile, TQorBinaryTag* ATag) {
    if (!AFile || !ATag) return;
    // The built-in defaults are set before the search, so a file without this tag yields them
    // rather than the user's saved settings, and missing attributes fall back to them.
    RestoreODCFUsed(nullptr);
    RestoreODCFValues(nullptr);
    TQorBinaryTag* tag = AFile->FindFirstTag(ATag, cSettingsTag, nullptr, false, true);
    if (!tag) return;
    ForEachItem([AFile, tag](TODCFCustomItem& item) { item.LoadFromTag(AFile, tag); });
    // A number outside its range (a damaged or foreign file) keeps the current value.
    const auto read = [AFile, tag](teFQRegistryFields Field, int32_t Current, auto Valid) {
        // Held in 64 bits until it is checked, so a large number cannot wrap into a valid one when
        // narrowed.
        const int64_t v = AFile->AttributeAsInteger(tag, FieldName(Field), Current, true);
        return Valid(v) ? static_cast<int32_t>(v) : Current;
    };
    fFluidMethod =
        static_cast<tActValveCalcMethod>(read(ofODCFluidMethod, fFluidMethod, ValidMethod));
    fCombinedMethod =
        static_cast<tActValveCalcMethod>(read(ofODCCombinedMethod, fCombinedMethod, ValidMethod));
    const auto temperatureUnit = [](int64_t v) { return ValidUnit(qTemperature, v); };
    const auto timeUnit = [](int64_t v) { return ValidUnit(qTimeMon, v); };
    fTempUnitNo = read(ofODCTempUnitNo, fTempUnitNo, temperatureUnit);
    fLSS1UnitNo = read(ofODCLSS1UnitNo, fLSS1UnitNo, timeUnit);
    fLSS2UnitNo = read(ofODCLSS2UnitNo, fLSS2UnitNo, timeUnit);
}

// Only the three item lists pass through here; the methods and unit numbers are not part of them.
// The property names and the value order inside each list form the stream format.
void TODCFSettings::DefineProperties(TFiler& Filer) {
    Filer.DefineProperty(
        QStringLiteral("ODCFFluidItems"), [this](TReader& r) { ReadFluidItems(r); },
        [this](TWriter& w) { WriteFluidItems(w); }, true);
    Filer.DefineProperty(
        QStringLiteral("ODCFTimeItems"), [this](TReader& r) { ReadTimeItems(r); },
        [this](TWriter& w) { WriteTimeItems(w); }, true);
    Filer.DefineProperty(
        QStringLiteral("ODCFTempItems"), [this](TReader& r) { ReadTempItems(r); },
        [this](TWriter& w) { WriteTempItems(w); }, true);
}

namespace {

// An entry: a factor and a usage text.
void ReadFactorEntry(TReader& Reader, TODCFCustomItem& Item) {
    // Both values are read before either is set. If the second read throws, the item is unchanged
    // and ReadItemList can rewind.
    const Extended factor = Reader.ReadFloat();
    const QString usage = Reader.ReadString();
    Item.SetFactor(factor);
    Item.SetODCFUsedAsString(usage);
}

// An entry: a threshold, a factor and a usage text.
void ReadThresholdEntry(TReader& Reader, TODCFCustomItem& Item) {
    // The three reads finish before the first assignment, so an entry is taken whole or not at
    // all.
    const Extended threshold = Reader.ReadFloat();
    const Extended factor = Reader.ReadFloat();
    const QString usage = Reader.ReadString();
    Item.SetThreshold(threshold);
    Item.SetFactor(factor);
    Item.SetODCFUsedAsString(usage);
}

// The order threshold, factor, usage must match ReadThresholdEntry. No count is written; the end
// marker closes the list.
template <class TItems> void WriteThresholdEntries(TWriter& Writer, const TItems& Items) {
    Writer.WriteListBegin();
    for (const auto& item : Items) {
        Writer.WriteFloat(item->Threshold());
        Writer.WriteFloat(item->Factor());
        Writer.WriteString(item->ODCFUsedAsString());
    }
    Writer.WriteListEnd();
}

} // namespace

// Fluid entries have two values instead of three, so they need their own entry reader.
void TODCFSettings::ReadFluidItems(TReader& Reader) {
    ReadItemList(Reader, fODCFFluidItems, ReadFactorEntry);
}

void TODCFSettings::ReadTimeItems(TReader& Reader) {
    ReadItemList(Reader, fODCFTimeItems, ReadThresholdEntry);
}

void TODCFSettings::ReadTempItems(TReader& Reader) {
    ReadItemList(Reader, fODCFTempItems, ReadThresholdEntry);
}

// Writes the pairs that ReadFactorEntry expects, in slot order, because an entry carries no id and
// is matched by position alone.
void TODCFSettings::WriteFluidItems(TWriter& Writer) const {
    Writer.WriteListBegin();
    for (const auto& item : fODCFFluidItems) {
        Writer.WriteFloat(item->Factor());
        Writer.WriteString(item->ODCFUsedAsString());
    }
    Writer.WriteListEnd();
}

void TODCFSettings::WriteTimeItems(TWriter& Writer) const {
    WriteThresholdEntries(Writer, fODCFTimeItems);
}

void TODCFSettings::WriteTempItems(TWriter& Writer) const {
    WriteThresholdEntries(Writer, fODCFTempItems);
}

// ---------------------------------------------------------------------------
// Calculator

namespace {

// A new value is a change unless it compares equal (so the undefined value
// replacing itself is none).
bool Changed(Extended Old, Extended New) {
    // The comparison is exact, without a tolerance, so even a tiny difference leads to a
    // recalculation.
    return !(Old == New);
}

template <class TArray> void FillNA(TArray& Values) {
    for (auto& v : Values.Items)
        v = NA();
}

} // namespace

// The new settings object already holds the saved defaults. The results start as NA and nothing is
// computed until a setter reports a change or Recalculate is called.
TODCF::TODCF() : fSettings(std::make_unique<TODCFSettings>()) {
    ResetManualCorrection();
    fODCFTimeFactor = NA();
    FillNA(fODCFTempFactors);
    FillNA(fODCFFuildFactors);
    FillNA(fODCFactors);
    FillNA(fNetValues);
    FillNA(fGrossValues);
}

TODCF::~TODCF() = default;

// Copies the settings without recalculating; call Recalculate afterwards to bring the factors up
// to date.
void TODCF::SetSettings(const TODCFSettings* Value) {
    fSettings->Assign(Value);
}

// The first three steps are independent of each other, but all must run before the last one, which
// combines their results and then updates the gross values.
void TODCF::Recalculate() {
    ComputeFluidFactors();
    ComputeTempFactors();
    ComputeTimeFactor();
    RecalculateCombined();
}

// Only clears the manual values; the computed factors stay until the next recalculation.
void TODCF::ResetManualCorrection() {
    fManualCorrection.TimeV = NA();
    fManualCorrection.TempV = NA();
    FillNA(fManualCorrection.FluidV);
}

// The flag says whether the property applies to the medium. An unchanged flag skips the work.
void TODCF::SetFluidData(TODCFFluid Index, bool Value) {
    if (fFluidData[Index] == Value) return;
    fFluidData[Index] = Value;
    RecalculateFluidODCF();
}

// With Modified false the given value is dropped and the correction cleared, so the factor from
// the settings applies again.
void TODCF::SetManualFluidCorrection(Extended Value, bool Modified, TODCFFluid Index) {
    const Extended manual = Modified ? Value : NA();
    if (!Changed(fManualCorrection.FluidV[Index], manual)) return;
    fManualCorrection.FluidV[Index] = manual;
    RecalculateFluidODCF();
}

// There is one manual value for standstill; it replaces the factor of whichever of the two limits
// is reached.
void TODCF::SetManualTimeCorrection(Extended Value, bool Modified) {
    const Extended manual = Modified ? Value : NA();
    if (!Changed(fManualCorrection.TimeV, manual)) return;
    fManualCorrection.TimeV = manual;
    RecalculateTimeODCF();
}

// One manual value serves both the minimum and the maximum side.
void TODCF::SetManualTempCorrection(Extended Value, bool Modified) {
    const Extended manual = Modified ? Value : NA();
    if (!Changed(fManualCorrection.TempV, manual)) return;
    fManualCorrection.TempV = manual;
    RecalculateTempODCF();
}

void TODCF::SetLongStandStillTime(Extended Value) {
    if (!Changed(fLongStandStillTime, Value)) return;
    fLongStandStillTime = Value;
    RecalculateTimeODCF();
}

void TODCF::SetTMin(Extended Value) {
    if (!Changed(fTMin, Value)) return;
    fTMin = Value;
    RecalculateTempODCF();
}

void TODCF::SetTMax(Extended Value) {
    if (!Changed(fTMax, Value)) return;
    fTMax = Value;
    RecalculateTempODCF();
}

// The fail-safe position only decides which factors apply to which torque, so the single factors
// remain valid and just the combination is repeated.
void TODCF::SetFailSafe(teFailSafe Value) {
    if (fFailSafe == Value) return;
    fFailSafe = Value;
    RecalculateCombined();
}

// Net torques do not influence the factors, so only the products are renewed.
void TODCF::SetNetValue(TTorqueSet Index, Extended Value) {
    if (!Changed(fNetValues[Index], Value)) return;
    fNetValues[Index] = Value;
    RecalculateGrossValues();
}

// The flag comes first: a manual value for an inactive property has no effect but is kept and used
// once the flag is set. Otherwise a manual value goes before the one from the settings.
void TODCF::ComputeFluidFactors() {
    for (std::size_t i = 0; i < fODCFFuildFactors.size(); ++i) {
        const auto f = static_cast<TODCFFluid>(i);
        if (!fFluidData[f])
            fODCFFuildFactors[f] = NA();
        else if (IsAvail(fManualCorrection.FluidV[f]))
            fODCFFuildFactors[f] = fManualCorrection.FluidV[f];
        else
            fODCFFuildFactors[f] = fSettings->FluidItem(f)->Factor();
    }
}

// Each side is judged on its own and the limits themselves are still allowed. With the default
// limits of -150 and 500, a minimum of -151 or a maximum of 501 gives 1.3, while -150 and 500 give
// NA.
void TODCF::ComputeTempFactors() {
    const Extended manual = fManualCorrection.TempV;
    // An undefined temperature or threshold meets no test.
    const TODCFTempItem* low = fSettings->TempItem(totMin);
    const bool belowMin = MathUtil::AreAvail({fTMin, low->Threshold()}) && fTMin < low->Threshold();
    fODCFTempFactors[totMin] = belowMin ? (IsAvail(manual) ? manual : low->Factor()) : NA();
    const TODCFTempItem* high = fSettings->TempItem(totMax);
    const bool aboveMax =
        MathUtil::AreAvail({fTMax, high->Threshold()}) && fTMax > high->Threshold();
    fODCFTempFactors[totMax] = aboveMax ? (IsAvail(manual) ? manual : high->Factor()) : NA();
}

// The time is compared with the thresholds as it stands, without unit conversion. With the
// defaults, 12 gives 1.5, 11 gives 1.3 and 0.5 gives NA. Reaching a limit is enough here, unlike
// with the temperatures.
void TODCF::ComputeTimeFactor() {
    const Extended time = fLongStandStillTime;
    const Extended manual = fManualCorrection.TimeV;
    const TODCFTimeItem* shortItem = fSettings->TimeItem(totShort);
    const TODCFTimeItem* longItem = fSettings->TimeItem(totLong);
    // The long limit is tested before the short one, because a long standstill meets both and
    // would otherwise get the smaller factor. An unknown time gives 1 whatever the manual value.
    if (MathUtil::IsNA(time))
        fODCFTimeFactor = 1.0L;
    else if (IsAvail(longItem->Threshold()) && time >= longItem->Threshold())
        fODCFTimeFactor = IsAvail(manual) ? manual : longItem->Factor();
    else if (IsAvail(shortItem->Threshold()) && time >= shortItem->Threshold())
        fODCFTimeFactor = IsAvail(manual) ? manual : shortItem->Factor();
    else
        fODCFTimeFactor = NA();
}

// Renews just the fluid group; the stored temperature and time factors are reused by the
// combination.
void TODCF::RecalculateFluidODCF() {
    ComputeFluidFactors();
    RecalculateCombined();
}

void TODCF::RecalculateTempODCF() {
    ComputeTempFactors();
    RecalculateCombined();
}

void TODCF::RecalculateTimeODCF() {
    ComputeTimeFactor();
    RecalculateCombined();
}

// Example with default settings on a fail-open valve: unclean medium, dry gas, a minimum of -151
// and a standstill of 12. The fluids give 1.4 + 0.3 = 1.7, the temperature raises this to 2.0, and
// the standstill makes it 2.0 * 1.5 = 3.0 for BTO. RTO has no standstill share and gets 2.0.
void TODCF::RecalculateCombined() {
    const tActValveCalcMethod fluidMethod = fSettings->FluidMethod();
    const tActValveCalcMethod combinedMethod = fSettings->CombinedMethod();
    for (std::size_t i = 0; i < fODCFactors.size(); ++i) {
        const auto t = static_cast<TTorqueSet>(i);
        // All three start as NA so that the first applicable factor is taken over unchanged by
        // Combine.
        Extended factor = NA();
        Extended fluid = NA();
        Extended temp = NA();
        // The usage of the second standstill item is kept but not consulted.
        if (uODCF::Applies(fSettings->TimeItem(totShort)->ODCFUsed()[t], fFailSafe))
            factor = fODCFTimeFactor;
        for (std::size_t k = 0; k < fODCFFuildFactors.size(); ++k) {
            const auto f = static_cast<TODCFFluid>(k);
            if (uODCF::Applies(fSettings->FluidItem(f)->ODCFUsed()[t], fFailSafe))
                fluid = uODCF::Combine(fluid, fluidMethod, fODCFFuildFactors[f]);
        }
        // The two temperature sides always combine by maximum, whatever methods are set: being
        // outside both limits costs the larger factor, not both.
        for (std::size_t k = 0; k < fODCFTempFactors.size(); ++k) {
            const auto tk = static_cast<TODCFTemp>(k);
            if (uODCF::Applies(fSettings->TempItem(tk)->ODCFUsed()[t], fFailSafe))
                temp = uODCF::Combine(temp, avcmMax, fODCFTempFactors[tk]);
        }
        // The temperature joins the fluid group by the fluid method, as if it were one more
        // property of the medium.
        fluid = uODCF::Combine(fluid, fluidMethod, temp);
        // Without any fluid or temperature share the group becomes the neutral 1, so the torque
        // factor is defined even when nothing applies.
        if (MathUtil::IsNA(fluid)) fluid = 1;
        factor = uODCF::Combine(factor, combinedMethod, fluid);
        fODCFactors[t] = MathUtil::IsNA(factor) ? 1 : factor;
    }
    RecalculateGrossValues();
}

// An unknown net torque gives an unknown gross torque instead of a number. A net value of 100 with
// a factor of 3.0 gives 300.
void TODCF::RecalculateGrossValues() {
    for (std::size_t i = 0; i < fGrossValues.size(); ++i) {
        const auto t = static_cast<TTorqueSet>(i);
        fGrossValues[t] = MathUtil::AreAvail({fNetValues[t], fODCFactors[t]})
                              ? fNetValues[t] * fODCFactors[t]
                              : NA();
    }
}

// ---------------------------------------------------------------------------
// Parameter

namespace {

// A static object, so the class is registered during static initialization, without an explicit
// call.
const TClassRegistration cODCFInputParameterRegistration(TODCFInputParameter::ClassInfo());

} // namespace

// The settings get this parameter as their QObject parent, which deletes them; the destructor
// therefore has nothing to release.
TODCFInputParameter::TODCFInputParameter(QObject* AOwner)
    : TInputParameter(AOwner), fODCFDescription(new TODCFSettings(this)) {}

TODCFInputParameter::TODCFInputParameter(QObject* AOwner, TQuantity Quantity)
    : TInputParameter(AOwner, Quantity), fODCFDescription(new TODCFSettings(this)) {}

TODCFInputParameter::~TODCFInputParameter() = default;

const TClassInfo* TODCFInputParameter::ClassInfo() {
    static const TClassInfo info =
        CompCalcLink::ItemClassInfo<TODCFInputParameter>(TInputParameter::ClassInfo());
    return &info;
}

// Follows the links to the parameter that supplies the settings, trying the target link before the
// data link. A source of another class has none, so the search falls through to the own object.
// The result can belong to another parameter, and changes made through it take effect there.
TODCFSettings* TODCFInputParameter::GetODCFDescription() const {
    if (GetIsTarget())
        if (auto* source = qobject_cast<const TODCFInputParameter*>(GetSourceCalcItem()))
            return source->GetODCFDescription();
    if (GetIsDataTarget())
        if (auto* source = qobject_cast<const TODCFInputParameter*>(GetDataSourceCalcItem()))
            return source->GetODCFDescription();
    return fODCFDescription;
}

// A target hands the settings on to its source, where GetODCFDescription reads them. The content
// is copied, so the caller keeps ownership of Value.
void TODCFInputParameter::SetODCFDescription(TODCFSettings* Value) {
    if (GetIsTarget())
        if (auto* source = qobject_cast<TODCFInputParameter*>(GetSourceCalcItem())) {
            source->SetODCFDescription(Value);
            return;
        }
    fODCFDescription->Assign(Value);
}

// Anything that is not a TCalcItem, null included, is ignored entirely. A calculation item without
// these settings still passes on its base part.
void TODCFInputParameter::Assign(const QObject* Source) {
    if (!qobject_cast<const TCalcItem*>(Source)) return;
    TInputParameter::Assign(Source);
    if (auto* source = qobject_cast<const TODCFInputParameter*>(Source))
        GetODCFDescription()->Assign(source->GetODCFDescription());
}

// Returns to the user's saved settings, not merely to the built-in ones, and acts on the linked
// settings if there is a link.
void TODCFInputParameter::Storno() {
    TInputParameter::Storno();
    GetODCFDescription()->RestoreDefaultValues();
}

void TODCFInputParameter::SaveToTag(TFQFile* AFile, TQorBinaryTag* ATag) {
    CompCalcLink::RequireTag(ATag);
    TInputParameter::SaveToTag(AFile, ATag);
    if (!AFile) return;
    // These are the settings in effect, so a linked parameter saves the values of its source. They
    // are nested: the description tag is added here and the settings put their own tag inside it.
    TODCFSettings* settings = GetODCFDescription();
    settings->SaveToTag(AFile, AFile->AddTag(ATag, cDescriptionTag, settings, true, false));
}

void TODCFInputParameter::LoadFromTag(TFQFile* AFile, TQorBinaryTag* ATag) {
    if (!ATag) return;
    TInputParameter::LoadFromTag(AFile, ATag);
    if (!AFile) return;
    // If the description tag is not found, null is passed on and the settings keep their present
    // values.
    GetODCFDescription()->LoadFromTag(
        AFile, AFile->FindFirstTag(ATag, cDescriptionTag, nullptr, false, true));
}
