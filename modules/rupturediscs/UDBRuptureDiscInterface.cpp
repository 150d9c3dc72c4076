/*
 * Reads the description of one rupture disc from shared database tables, keeps it as a record with
 * grouped design range and burst tolerance conditions, and moves it through calculation files and
 * component streams. A lookup goes down from manufacturer to series, disc and material, and each
 * level relies on the row the level above settled on. One set of templates serves both condition
 * lists, steered by a form table per kind, so files and streams share one field order. The switch
 * class wraps such a record and carries it through its own copying, resetting, saving and loading.
 */
#include "modules/rupturediscs/UDBRuptureDiscInterface.h"

#include "base/forms/YRKComCtrls.h"
#include "base/rtl/ClassRegistry.h"
#include "base/rtl/DB.h"
#include "base/rtl/DBClient.h"
#include "base/rtl/Exceptions.h"
#include "base/rtl/Streams.h"
#include "base/rtl/SyncObjs.h"
#include "core/database/DMRuptureDiscsDB.h"
#include "core/database/UDBInterface.h"
#include "core/document/UFQFile.h"
#include "core/framework/CompCalcLinkDecl.h"
#include "core/framework/CompCalcLinkDocument.h"
#include "core/framework/RecordSwitchAids.h"

#include <span>
#include <type_traits>
#include <variant>

using MathUtil::NA;

namespace UDBRuptureDiscInterface {

// Constant initialisation sets this object up before any dynamic initialiser runs. ReadStreamList
// reaches it through Error() of the matching condition form.
constinit const TResourceString rsRangesFormatError{
    u"rsRangesFormatError", u"Falsches Dateiformat beim Lesen der Herstellerbereiche."};
constinit const TResourceString rsTolerancesFormatError{
    u"rsTolerancesFormatError", u"Falsches Dateiformat beim Lesen der Bersttoleranzen."};

} // namespace UDBRuptureDiscInterface

namespace {

using UDBInterface::FieldOf;
using UDBInterface::IsEmpty;

// ---- database fields: empty or unreadable fields never raise ----

// Undefined when empty or unreadable.
Extended Float(const TDataSet* DataSet, const char* Name) {
    Extended value;
    UDBInterface::GetFromDataBase(value, FieldOf(DataSet, Name));
    return value;
}

// An empty field leaves Value; an unreadable one makes it undefined.
void FloatIfNotEmpty(Extended& Value, const TDataSet* DataSet, const char* Name) {
    UDBInterface::GetFromDataBaseIfNotEmpty(Value, FieldOf(DataSet, Name));
}

// An empty field and one whose conversion throws a standard exception both give false, so callers
// cannot tell a blank flag from a cleared one.
bool Flag(const TDataSet* DataSet, const char* Name) {
    const TField* field = FieldOf(DataSet, Name);
    try {
        return !IsEmpty(field) && field->AsBoolean();
    } catch (const std::exception&) {
        return false;
    }
}

// Empty when the field is empty, else as AsInt.
int32_t Int(const TDataSet* DataSet, const char* Name, int32_t Empty) {
    // The empty test comes first, so the caller's default stands for a blank field as well. A
    // blank TypeID, for instance, becomes 0, which ReadSeries sends to its default types.
    return IsEmpty(FieldOf(DataSet, Name)) ? Empty : UDBInterface::AsInt(DataSet, Name, Empty);
}

// Builds an expression such as SeriesID=12 and switches the filter on again only once the new text
// is set. The filter stays on after the call, so the next user of the table has to set its own
// before searching or walking it.
void FilterBy(TClientDataSet* Table, const char* Key, int32_t Id) {
    Table->SetFiltered(false);
    Table->SetFilter(QStringLiteral("%1=%2").arg(QLatin1String(Key)).arg(Id));
    Table->SetFiltered(true);
}

// ---- the two kinds of condition in files and streams ----

template <class C> struct TConditionForm;

// Describes to the list templates how a range condition is stored: tag and attribute names for
// files, member pointers for the values, and the message for a damaged stream. SaveList and
// LoadList take their names from here, so a changed name no longer finds what existing files hold.
template <> struct TConditionForm<tRDRangeCondition> {
    static constexpr const char* ListTag = "RangesList";
    static constexpr const char* GroupTag = "Range_";
    static constexpr const char* CountAttr = "ConditionCount";
    static constexpr const char* ConditionTag = "ConditionNo_";
    static constexpr const char* ProcName = "ProcRange";
    static constexpr bool tRDRangeCondition::*Proc = &tRDRangeCondition::ProcRange;
    static const TResourceString& Error() { return UDBRuptureDiscInterface::rsRangesFormatError; }
    struct TFloat {
        const char* Name;
        Extended tRDRangeCondition::*Field;
    };
    // The order matters beyond files: streams carry no names, and WriteStreamList and
    // ReadStreamCondition both walk this table from top to bottom. Reordering, adding or dropping
    // an entry changes the stream layout and the result of StreamValueCount. The table is static
    // because the returned span only points at it.
    static std::span<const TFloat> Floats() {
        static const TFloat floats[] = {{"MinusRange", &tRDRangeCondition::MinusRange},
                                        {"PlusRange", &tRDRangeCondition::PlusRange},
                                        {"pMin", &tRDRangeCondition::pMin},
                                        {"pMax", &tRDRangeCondition::pMax},
                                        {"SMin", &tRDRangeCondition::SMin},
                                        {"sMax", &tRDRangeCondition::SMax}};
        return floats;
    }
};

// The counterpart for tolerances has one float fewer, because a single Tolerance takes the place
// of the MinusRange and PlusRange pair. Count and condition tags have names of their own, while
// the list logic is the same.
template <> struct TConditionForm<tRDToleranceCondition> {
    static constexpr const char* ListTag = "TolerancesList";
    static constexpr const char* GroupTag = "Tolerance_";
    static constexpr const char* CountAttr = "TolConditionCount";
    static constexpr const char* ConditionTag = "TolConditionNo_";
    static constexpr const char* ProcName = "ProcTolerance";
    static constexpr bool tRDToleranceCondition::*Proc = &tRDToleranceCondition::ProcTolerance;
    static const TResourceString& Error() {
        return UDBRuptureDiscInterface::rsTolerancesFormatError;
    }
    struct TFloat {
        const char* Name;
        Extended tRDToleranceCondition::*Field;
    };
    static std::span<const TFloat> Floats() {
        static const TFloat floats[] = {{"Tolerance", &tRDToleranceCondition::Tolerance},
                                        {"pMin", &tRDToleranceCondition::pMin},
                                        {"pMax", &tRDToleranceCondition::pMax},
                                        {"SMin", &tRDToleranceCondition::SMin},
                                        {"sMax", &tRDToleranceCondition::SMax}};
        return floats;
    }
};

// The inclusion flags after the percentage flag, in the order of files and streams.
struct TBound {
    const char* Name;
    bool tRDConditionBounds::*Field;
};
constexpr TBound cBounds[] = {{"EpMin", &tRDConditionBounds::EpMin},
                              {"EpMax", &tRDConditionBounds::EpMax},
                              {"ESMin", &tRDConditionBounds::ESMin},
                              {"ESMax", &tRDConditionBounds::ESMax}};

// Values of one condition in a component stream: floats, five flags, the text.
template <class C> int64_t StreamValueCount() {
    // Gives 6 + 5 + 1 = 12 for a range and 5 + 5 + 1 = 11 for a tolerance. The five flags are the
    // percentage flag and the four entries of cBounds. ReadStreamList skips by this number, so it
    // must change together with the values WriteStreamList puts out per condition.
    return int64_t(TConditionForm<C>::Floats().size()) + 5 + 1;
}

// Appends to the last group, or opens a group first when NewGroup is set. The list owns the
// condition. The returned pointer stays valid while the list grows, because the vectors move
// unique_ptrs and not the conditions themselves; it ends when the list is cleared.
template <class C>
C* AddCondition(std::vector<std::vector<std::unique_ptr<C>>>& List, bool NewGroup, C Condition) {
    if (NewGroup) List.emplace_back();
    // Without an open group there is nowhere to put the condition, so it is dropped and the caller
    // gets null.
    if (List.empty()) return nullptr;
    List.back().push_back(std::make_unique<C>(std::move(Condition)));
    return List.back().back().get();
}

// Makes deep copies, so the two records share no condition afterwards. Target is emptied first,
// which destroys its old conditions and would also empty Source if both were the same list; Assign
// rules that out before calling.
template <class C>
void CopyList(std::vector<std::vector<std::unique_ptr<C>>>& Target,
              const std::vector<std::vector<std::unique_ptr<C>>>& Source) {
    Target.clear();
    for (const auto& group : Source) {
        // Empty groups are not carried over, so the copy may have fewer groups than the source and
        // later groups move up.
        if (group.empty()) continue;
        auto& copy = Target.emplace_back();
        for (const auto& condition : group)
            copy.push_back(std::make_unique<C>(*condition));
    }
}

// Writes three levels of tags: the list, its groups and their conditions, with a count at the
// first two. Indices start at 0, so the second condition of the first range group is stored as
// ConditionNo_0_1 below Range_0. LoadList builds the same names from the counts.
template <class C>
void SaveList(TFQFile& f, TQorBinaryTag* Parent,
              std::vector<std::vector<std::unique_ptr<C>>>& List) {
    using F = TConditionForm<C>;
    TQorBinaryTag* list = f.AddTag(Parent, QLatin1String(F::ListTag), &List, true, true);
    f.AddLongIntAttr(list, QStringLiteral("Count"), int32_t(List.size()));
    for (size_t i = 0; i < List.size(); ++i) {
        auto& group = List[i];
        TQorBinaryTag* g =
            f.AddTag(list, QLatin1String(F::GroupTag) + QString::number(i), &group, true, false);
        f.AddLongIntAttr(g, QLatin1String(F::CountAttr), int32_t(group.size()));
        for (size_t j = 0; j < group.size(); ++j) {
            C& c = *group[j];
            TQorBinaryTag* t = f.AddTag(
                g, QStringLiteral("%1%2_%3").arg(QLatin1String(F::ConditionTag)).arg(i).arg(j), &c,
                true, false);
            for (const auto& v : F::Floats())
                f.AddExtendedAttr(t, QLatin1String(v.Name), c.*v.Field);
            f.AddBooleanAttr(t, QLatin1String(F::ProcName), c.*F::Proc);
            for (const TBound& b : cBounds)
                f.AddBooleanAttr(t, QLatin1String(b.Name), c.*b.Field);
            f.AddStrAttr(t, QStringLiteral("CondStr"), c.CondStr);
        }
    }
}

// A 32-bit count of a file; a stored count beyond 32 bits reads as none.
int32_t CountOf(TFQFile& f, TQorBinaryTag* Tag, const QString& Name) {
    const int64_t v = f.AttributeAsInteger(Tag, Name, 0, true);
    // Zero, negative and oversized counts all become 0, so the loops of LoadList do not run.
    // 2147483647 still passes, 2147483648 gives 0.
    return v > 0 && v <= INT32_MAX ? int32_t(v) : 0;
}

// Appends to List without clearing it, so the caller empties it beforehand, as LoadFromTag does.
// The counts are upper limits: a group or condition whose tag is absent is passed over and the
// search goes on with the next index.
template <class C>
void LoadList(TFQFile& f, TQorBinaryTag* Parent,
              std::vector<std::vector<std::unique_ptr<C>>>& List) {
    using F = TConditionForm<C>;
    TQorBinaryTag* list = f.FindFirstTag(Parent, QLatin1String(F::ListTag), &List, false, true);
    if (!list) return;
    const int32_t n = CountOf(f, list, QStringLiteral("Count"));
    for (int32_t i = 0; i < n; ++i) {
        TQorBinaryTag* g = f.FindFirstTag(list, QLatin1String(F::GroupTag) + QString::number(i),
                                          nullptr, false, true);
        if (!g) continue;
        const int32_t m = CountOf(f, g, QLatin1String(F::CountAttr));
        // A group is opened by its first condition actually found, not by index 0. If condition 0
        // is absent and 1 is present, condition 1 still starts a new group instead of joining the
        // previous one, and a group with no conditions found leaves no empty entry.
        bool first = true;
        for (int32_t j = 0; j < m; ++j) {
            TQorBinaryTag* t = f.FindFirstTag(
                g, QStringLiteral("%1%2_%3").arg(QLatin1String(F::ConditionTag)).arg(i).arg(j),
                nullptr, false, true);
            if (!t) continue;
            C c;
            // Absent attributes get fixed defaults: undefined for the numbers, true for the
            // percentage flag, false for the four inclusion flags and an empty text.
            for (const auto& v : F::Floats())
                c.*v.Field = f.AttributeAsFloat(t, QLatin1String(v.Name), NA(), true);
            c.*F::Proc = f.AttributeAsBoolean(t, QLatin1String(F::ProcName), true, true);
            for (const TBound& b : cBounds)
                c.*b.Field = f.AttributeAsBoolean(t, QLatin1String(b.Name), false, true);
            c.CondStr = f.AttributeAsString(t, QStringLiteral("CondStr"), QString(), true);
            // The condition is moved into the list first, and the tag then gets the pointer to the
            // stored object rather than to the local one, which ends with this pass of the loop.
            t->SetData(AddCondition(List, first, std::move(c)));
            first = false;
        }
    }
}

// The layout is the number of groups, then for each group its number of conditions and their
// values. Nothing is named, so position alone tells the reader what a value means.
template <class C>
void WriteStreamList(TWriter& w, const std::vector<std::vector<std::unique_ptr<C>>>& List) {
    using F = TConditionForm<C>;
    w.WriteListBegin();
    w.WriteInteger(int64_t(List.size()));
    for (const auto& group : List) {
        w.WriteInteger(int64_t(group.size()));
        for (const auto& c : group) {
            for (const auto& v : F::Floats())
                w.WriteFloat((*c).*v.Field);
            w.WriteBoolean((*c).*F::Proc);
            for (const TBound& b : cBounds)
                w.WriteBoolean((*c).*b.Field);
            w.WriteString(c->CondStr);
        }
    }
    w.WriteListEnd();
}

// Mirrors the inner loop of WriteStreamList value by value. An exception from the reader leaves
// the stream somewhere inside the condition, which is why ReadStreamList remembers where the
// condition started.
template <class C> C ReadStreamCondition(TReader& r) {
    using F = TConditionForm<C>;
    C c;
    for (const auto& v : F::Floats())
        c.*v.Field = r.ReadFloat();
    c.*F::Proc = r.ReadBoolean();
    for (const TBound& b : cBounds)
        c.*b.Field = r.ReadBoolean();
    c.CondStr = r.ReadString();
    return c;
}

// Passes over the values up to the list's end.
void SkipToListEnd(TReader& r) {
    while (!r.EndOfList())
        r.SkipValue();
}

// A condition that cannot be read is reported, and the reader goes on with
// the next group: the values of the rest of its group are passed over.
template <class C>
void ReadStreamList(TReader& r, std::vector<std::vector<std::unique_ptr<C>>>& List) {
    using F = TConditionForm<C>;
    // The stream replaces the list rather than adding to it, so the old conditions are gone even
    // if the stream turns out to be damaged.
    List.clear();
    r.ReadListBegin();
    try {
        const int64_t groups = r.EndOfList() ? 0 : r.ReadInteger();
        // The end-of-list test stops a group count that is larger than the data from leading the
        // reader past the list.
        for (int64_t i = 0; i < groups && !r.EndOfList(); ++i) {
            const int64_t count = r.ReadInteger();
            for (int64_t j = 0; j < count; ++j) {
                const int64_t start = r.Stream().Position();
                try {
                    C c = ReadStreamCondition<C>(r);
                    // Index 0 is enough to open a group here, unlike in LoadList, because a failed
                    // condition ends its group: no later condition can be added without the first
                    // one.
                    AddCondition(List, j == 0, std::move(c));
                } catch (const Exception&) {
                    // Going back to the start of the failed condition makes the distance to the
                    // next group countable in whole conditions, however many of its values had
                    // been read.
                    r.Stream().SetPosition(start);
                    YRKComCtrls::YRKMessageDlg(F::Error().Text() + u'\r' +
                                                   UDBInterface::rsFormatError.Text(),
                                               mtInformation, {mbOK}, 0);
                    // The failed condition itself is included in the count. If the second of three
                    // range conditions fails, j is 1 and (3 - 1) * 12 = 24 values are skipped,
                    // which puts the reader on the count of the next group. The first condition
                    // stays in the list.
                    for (int64_t k = (count - j) * StreamValueCount<C>(); k > 0 && !r.EndOfList();
                         --k)
                        r.SkipValue();
                    break;
                }
            }
        }
    } catch (const Exception&) {
        // The counts themselves are damaged: what was read stays.
    }
    // Whatever was left unread, the reader must end up behind this list, or the next property of
    // the stream would be read from the middle of it.
    SkipToListEnd(r);
    r.ReadListEnd();
}

} // namespace

// ---------------------------------------------------------------------------
// The record

tRDDescription::tRDDescription(QObject* AOwner) : QObject(AOwner) {}

tRDDescription::~tRDDescription() {
    ClearAndFree();
}

// Resets the single values: numbers become undefined rather than zero, so a missing value cannot
// pass for a real one, and the types go back to the same pair ReadSeries uses for an unknown
// TypeID. The condition lists are emptied separately through ClearAndFree.
void tRDDescription::Clear() {
    for (QString* s : {&fRDName, &fManufacturer, &fSeries, &fMaterial, &fDNText, &fANSIText,
                       &fPipeClass, &fSndDN, &fInfo, &fInfoE})
        s->clear();
    fRDFound = false;
    for (Extended* v : {&fDN, &fAnsiDN, &ftMax, &fMNFA, &fpMin, &fpMax, &fOperatingRatio, &fKrG,
                        &fKrL, &fKdG, &fKdL})
        *v = NA();
    fStandardId = fPressureUnit = fSizeUnit = fTemperatureUnit = 0;
    fModified = CompCalcLink::Now();
    fKelvoFlag = u'U';
    fTempDepID = -1;
    for (bool* b : {&fLiquid, &fGas, &fVacuumResistant, &fPulsating, &fNonFragmenting, &fSanitary})
        *b = false;
    fAPIRDType = APIrdtFAM;
    fISORDType = ISOrdtF;
}

// Destroys the conditions of both lists, so pointers handed out by AddRangeCondition and
// AddToleranceCondition must not be used afterwards.
void tRDDescription::ClearAndFree() {
    ClearAndFreeRanges();
    ClearAndFreeTolerances();
}

void tRDDescription::ClearAndFreeRanges() {
    fRangesList.clear();
}

void tRDDescription::ClearAndFreeTolerances() {
    fTolerancesList.clear();
}

// Pass true for NewGroup with the first condition of a group and false for those that follow. The
// result belongs to this record and is null if no group was open.
tRDRangeCondition* tRDDescription::AddRangeCondition(bool NewGroup, Extended MinusRange,
                                                     Extended PlusRange, Extended pMin,
                                                     Extended pMax, Extended SMin, Extended SMax,
                                                     bool ProcRange, bool EpMin, bool EpMax,
                                                     bool ESMin, bool ESMax,
                                                     const QString& CondStr) {
    tRDRangeCondition c;
    // The braces fill the shared base part by position, so their order has to follow the
    // declaration of tRDConditionBounds. Two swapped floats or two swapped flags would still
    // compile.
    static_cast<tRDConditionBounds&>(c) = {pMin,  pMax,  SMin,  SMax,   EpMin,
                                           EpMax, ESMin, ESMax, CondStr};
    c.MinusRange = MinusRange;
    c.PlusRange = PlusRange;
    c.ProcRange = ProcRange;
    return AddCondition(fRangesList, NewGroup, std::move(c));
}

tRDToleranceCondition* tRDDescription::AddToleranceCondition(
    bool NewGroup, Extended Tolerance, Extended pMin, Extended pMax, Extended SMin, Extended SMax,
    bool ProcTolerance, bool EpMin, bool EpMax, bool ESMin, bool ESMax, const QString& CondStr) {
    tRDToleranceCondition c;
    static_cast<tRDConditionBounds&>(c) = {pMin,  pMax,  SMin,  SMax,   EpMin,
                                           EpMax, ESMin, ESMax, CondStr};
    c.Tolerance = Tolerance;
    c.ProcTolerance = ProcTolerance;
    return AddCondition(fTolerancesList, NewGroup, std::move(c));
}

// A number outside the enumeration is ignored and the current type stays, so fAPIRDType never
// receives an invalid value from here.
void tRDDescription::SetAPIRDTypeOrdinal(int Value) {
    if (Value >= 0 && size_t(Value) < BasicDecl::cEnumCount<tAPIRDType>)
        fAPIRDType = tAPIRDType(Value);
}

void tRDDescription::SetISORDTypeOrdinal(int Value) {
    if (Value >= 0 && size_t(Value) < BasicDecl::cEnumCount<tISORDType>)
        fISORDType = tISORDType(Value);
}

// ---- the lookup ----

void tRDDescription::LocateRD(int32_t AManufacturerId, int32_t ASeriesId, int32_t ARDId,
                              int32_t AMatID, const QString& AManufacturer, const QString& ASeries,
                              const QString& ARuptureDisc, const QString& AMaterial,
                              bool /*Confirmation*/) {
    TDataModuleRuptureDiscsDB* dm = DMRuptureDiscsDB::DataModuleRuptureDiscsDB();
    // Filters and row positions belong to the shared tables, so the write lock is held for the
    // whole lookup. Another thread taking it cannot move a table between a Locate and the reads
    // that depend on its row.
    TSyncWriteLocker lock(DMRuptureDiscsDB::ThreadSyncRDDB());
    try {
        // The given names are stored before the search, so they are kept even when the ids lead
        // nowhere. The material name is later replaced by the translated one if the material is
        // found.
        fRDName = ARuptureDisc;
        fManufacturer = AManufacturer;
        fSeries = ASeries;
        fMaterial = AMaterial;
        ClearAndFree();
        fRDFound = dm->RDManufacturer->Locate(QStringLiteral("ManufacturerID"), AManufacturerId);
        if (!fRDFound) {
            // Each failed level sets its own id and the ids below it to -1 and keeps those above.
            // A missing series, for example, leaves the manufacturer id valid, so the ids show how
            // far the search got.
            fManufacturerID = fRDID = fSeriesID = fMaterialID = -1;
            return;
        }
        fManufacturerID = AManufacturerId;
        // The filter restricts the search to this manufacturer, so a series id that belongs to
        // another one counts as not found.
        FilterBy(dm->RDSeries, "ManufacturerID", AManufacturerId);
        fRDFound = dm->RDSeries->Locate(QStringLiteral("SeriesID"), ASeriesId);
        if (!fRDFound) {
            fRDID = fSeriesID = fMaterialID = -1;
            return;
        }
        fSeriesID = ASeriesId;
        // This has to come before ReadDisc, which needs the standard and size unit, and before
        // ReadMaterial, which overrides some of the series' values. The conditions are read before
        // the disc is searched, so they are present even if the disc is missing.
        ReadSeries();
        ReadConditions(ASeriesId);
        FilterBy(dm->RDRuptureDiscs, "SeriesID", ASeriesId);
        fRDFound = dm->RDRuptureDiscs->Locate(QStringLiteral("RDID"), ARDId);
        if (!fRDFound) {
            fRDID = fMaterialID = -1;
            return;
        }
        fRDID = ARDId;
        ReadDisc();
        ReadMaterial(ARDId, AMatID);
    } catch (...) {
        // An upper level may already have set the flag to true when a later read throws. It is
        // taken back, so a half-filled record does not count as found, and the caller still gets
        // the exception.
        fRDFound = false;
        throw;
    }
}

// Expects the series table to stand on the row wanted; it does no search of its own there.
void tRDDescription::ReadSeries() {
    TDataModuleRuptureDiscsDB* dm = DMRuptureDiscsDB::DataModuleRuptureDiscsDB();
    const TClientDataSet* series = dm->RDSeries;
    fStandardId = Int(series, "StandardID", 0);
    fPressureUnit = Int(series, "PressureUnit", 0);
    fSizeUnit = Int(series, "SizeUnit", 0);
    fTemperatureUnit = Int(series, "TemperatureUnit", 0);
    // The standard's name comes from a second table by id. An id without an entry gives an empty
    // pipe class.
    const QVariant name = dm->FluvonStandard->Lookup(QStringLiteral("StandardID"), fStandardId,
                                                     QStringLiteral("StandardName"));
    fPipeClass = name.isValid() && !name.isNull() ? name.toString() : QString();
    fInfo = UDBInterface::Str(series, "GermanDescription");
    fInfoE = UDBInterface::Str(series, "EnglishDescription");
    fLiquid = Flag(series, "Liquid");
    fGas = Flag(series, "Gas");
    fVacuumResistant = Flag(series, "VacuumResistant");
    fPulsating = Flag(series, "Pulsating");
    fNonFragmenting = Flag(series, "NonFragmenting");
    fSanitary = Flag(series, "Sanitary");
    fOperatingRatio = Float(series, "OperatingRatio");
    fKrG = Float(series, "KrG");
    fKrL = Float(series, "KrL");
    fKdG = Float(series, "KdG");
    fKdL = Float(series, "KdL");
    // Types 1 to 6 are the API types, 11 to 21 the ISO types.
    const int32_t type = Int(series, "TypeID", 0);
    // One number sets both types: the kind it names directly, and the other by conversion. TypeID
    // 3 becomes API ordinal 2, TypeID 13 becomes ISO ordinal 2. The subtraction relies on the
    // order of the enumerations, and numbers outside both ranges, such as 0 or 8, take the
    // defaults below.
    if (type >= 1 && type <= 6) {
        fAPIRDType = tAPIRDType(type - 1);
        fISORDType = TDataModuleRuptureDiscsDB::APIToISORDType(fAPIRDType);
    } else if (type >= 11 && type <= 21) {
        fISORDType = tISORDType(type - 11);
        fAPIRDType = TDataModuleRuptureDiscsDB::ISOToAPIRDType(fISORDType);
    } else {
        fAPIRDType = APIrdtFAM;
        fISORDType = ISOrdtF;
    }
}

void tRDDescription::ReadConditions(int32_t ASeriesId) {
    TDataModuleRuptureDiscsDB* dm = DMRuptureDiscsDB::DataModuleRuptureDiscsDB();
    // A row whose group number differs from the row before opens a group.
    const auto walk = [&](TClientDataSet* Table, const char* GroupField, const auto& Add) {
        FilterBy(Table, "SeriesID", ASeriesId);
        // Needed because a missing group number reads as 0, the same as the starting value of
        // last. Without this flag such a first row would open no group and AddCondition would drop
        // it.
        bool first = true;
        int32_t last = 0;
        // Only neighbouring rows are compared, so the rows of a group must follow each other.
        // Group numbers 1, 1, 2 give two groups, whereas 1, 2, 1 would give three.
        for (Table->First(); !Table->Eof(); Table->Next()) {
            const int32_t group = UDBInterface::AsInt(Table, GroupField, 0);
            Add(first || group != last);
            first = false;
            last = group;
        }
    };
    walk(dm->RDDesignRange, "RangeNo", [&](bool NewGroup) {
        const TClientDataSet* t = dm->RDDesignRange;
        AddRangeCondition(NewGroup, Float(t, "MinusRange"), Float(t, "PlusRange"), Float(t, "pMin"),
                          Float(t, "pMax"), Float(t, "SMin"), Float(t, "SMax"),
                          Flag(t, "ProcRange"), Flag(t, "EpMin"), Flag(t, "EpMax"),
                          Flag(t, "ESMin"), Flag(t, "ESMax"), UDBInterface::Str(t, "DesignRange"));
    });
    walk(dm->RDBurstTolerance, "ToleranceNo", [&](bool NewGroup) {
        const TClientDataSet* t = dm->RDBurstTolerance;
        AddToleranceCondition(NewGroup, Float(t, "Tolerance"), Float(t, "pMin"), Float(t, "pMax"),
                              Float(t, "SMin"), Float(t, "SMax"), Flag(t, "ProcTolerance"),
                              Flag(t, "EpMin"), Flag(t, "EpMax"), Flag(t, "ESMin"),
                              Flag(t, "ESMax"), UDBInterface::Str(t, "BurstTolerance"));
    });
}

void tRDDescription::ReadDisc() {
    const TClientDataSet* disc = DMRuptureDiscsDB::DataModuleRuptureDiscsDB()->RDRuptureDiscs;
    fSndDN = UDBInterface::Str(disc, "Type");
    // Series in inches give the original size.
    if (fStandardId == 2 || (fStandardId == 3 && fSizeUnit == 2)) {
        // A size of 2 inches becomes 2 * 25.4 = 50.8. An undefined size is tested first and stays
        // undefined instead of going through the multiplication.
        const Extended inches = Float(disc, "DNOrigValue");
        fDN = MathUtil::IsAvail(inches) ? inches * 25.4L : NA();
    } else {
        fDN = Float(disc, "DNValue");
    }
}

// Combines three sources: the cross table of disc and material, the material table, and the series
// values ReadSeries has already stored. A missing material does not change the found flag; it
// shows as a material id of -1.
void tRDDescription::ReadMaterial(int32_t ARDId, int32_t AMatID) {
    TDataModuleRuptureDiscsDB* dm = DMRuptureDiscsDB::DataModuleRuptureDiscsDB();
    TClientDataSet* cross = dm->RDMatCross;
    FilterBy(cross, "RDID", ARDId);
    if (!cross->Locate(QStringLiteral("MaterialID"), AMatID)) {
        // No values of another material may remain for the checks.
        fMaterialID = -1;
        ftMax = fpMin = fpMax = fMNFA = NA();
        fTempDepID = -1;
        return;
    }
    // The name lookup leaves the material table on the material.
    fMaterial = dm->GetTranslatedMaterialName(AMatID);
    fMaterialID = AMatID;
    TClientDataSet* material = dm->RDMaterial;
    // A material the table lacks has no values (the row it stands on is another's).
    const bool onMaterial = !material->IsEmpty() && Int(material, "MaterialID", -1) == AMatID;
    ftMax = onMaterial ? Float(material, "TypicalMaxTemperature") : NA();
    fTempDepID = onMaterial ? Int(material, "TemperatureDependenceID", -1) : -1;
    fpMin = Float(cross, "pMin");
    fpMax = Float(cross, "pMax");
    fMNFA = Float(cross, "MNFA");
    // A value of the disc in this material replaces the series' or the material's.
    FloatIfNotEmpty(fOperatingRatio, cross, "OperatingRatio");
    // An empty cell keeps what is there. If the series gives a KrG of 2.4 and the cross row 1.9,
    // the result is 1.9; with an empty cross cell it stays 2.4. The maximum temperature works the
    // same way on top of the material's value, so these lines must follow the reads above.
    FloatIfNotEmpty(fKrG, cross, "KrG");
    FloatIfNotEmpty(fKrL, cross, "KrL");
    FloatIfNotEmpty(fKdG, cross, "KdG");
    FloatIfNotEmpty(fKdL, cross, "KdL");
    FloatIfNotEmpty(ftMax, cross, "tMax");
}

// ---- calculation files ----

// The attributes of the record in the order of the file.
struct TRDDescriptionFileForm {
    using D = tRDDescription;
    using TField = std::variant<QString D::*, bool D::*, Extended D::*, int32_t D::*,
                                TDateTime D::*, QChar D::*, tAPIRDType D::*, tISORDType D::*>;
    struct TAttribute {
        const char* Name;
        TField Field;
    };
    // The same table drives Assign, SaveToTag and LoadFromTag, so a new entry is copied, saved and
    // loaded at once. The names are the keys in the file and need not match the fields, as tmax
    // and max_p show. The ids of manufacturer, series and disc are not listed and therefore
    // neither stored nor copied.
    static std::span<const TAttribute> Attributes() {
        static const TAttribute attributes[] = {
            {"RDName", &D::fRDName},
            {"Manufacturer", &D::fManufacturer},
            {"Series", &D::fSeries},
            {"RDFound", &D::fRDFound},
            {"Liquid", &D::fLiquid},
            {"Gas", &D::fGas},
            {"VacuumResistant", &D::fVacuumResistant},
            {"Pulsating", &D::fPulsating},
            {"NonFragmenting", &D::fNonFragmenting},
            {"Sanitary", &D::fSanitary},
            {"OperatingRatio", &D::fOperatingRatio},
            {"KrG", &D::fKrG},
            {"KrL", &D::fKrL},
            {"KdG", &D::fKdG},
            {"KdL", &D::fKdL},
            {"DN", &D::fDN},
            {"AnsiDN", &D::fAnsiDN},
            {"DNText", &D::fDNText},
            {"ANSIText", &D::fANSIText},
            {"PipeClass", &D::fPipeClass},
            {"StandardId", &D::fStandardId},
            {"PressureUnit", &D::fPressureUnit},
            {"SizeUnit", &D::fSizeUnit},
            {"TemperatureUnit", &D::fTemperatureUnit},
            {"SndDN", &D::fSndDN},
            {"Modified", &D::fModified},
            {"KelvoFlag", &D::fKelvoFlag},
            {"tmax", &D::ftMax},
            {"MNFA", &D::fMNFA},
            {"pMin", &D::fpMin},
            {"TempDepID", &D::fTempDepID},
            {"max_p", &D::fpMax},
            {"Info", &D::fInfo},
            {"InfoE", &D::fInfoE},
            {"Material", &D::fMaterial},
            {"MaterialID", &D::fMaterialID},
            {"APIRDType", &D::fAPIRDType},
            {"ISORDType", &D::fISORDType},
        };
        return attributes;
    }
};

void tRDDescription::Assign(const QObject* Source) {
    using F = TRDDescriptionFileForm;
    // A null source, another class or the record itself changes nothing. The test for the record
    // itself also protects the lists, which CopyList empties before it copies.
    const auto* s = qobject_cast<const tRDDescription*>(Source);
    if (!s || s == this) return;
    // The material id is in the attribute table for the sake of files, so the loop below
    // overwrites it. It is saved here and put back afterwards.
    const int32_t materialID = fMaterialID;
    for (const F::TAttribute& a : F::Attributes())
        std::visit([&](const auto& Field) { this->*Field = s->*Field; }, a.Field);
    // The database ids stay this record's own.
    fMaterialID = materialID;
    CopyList(fRangesList, s->fRangesList);
    CopyList(fTolerancesList, s->fTolerancesList);
}

void tRDDescription::SaveToTag(TFQFile* AFile, TQorBinaryTag* ATag) {
    using F = TRDDescriptionFileForm;
    CompCalcLink::RequireTag(ATag);
    if (!AFile) return;
    TFQFile& f = *AFile;
    RecordSwitchAids::ForEachAttribute<F>([&](const QString& name, const auto& Field) {
        using V = std::remove_reference_t<decltype(this->*Field)>;
        // Chosen at compile time for each field type. The two disc types take the other branch and
        // are stored as ordinals, so reordering their enumerations would change the meaning of
        // existing files.
        if constexpr (RecordSwitchAids::cPlainAttribute<V>)
            RecordSwitchAids::SaveAttribute(f, ATag, name, this->*Field);
        else // choices as whole numbers
            f.AddLongIntAttr(ATag, name, int32_t(this->*Field));
    });
    SaveList(f, ATag, fRangesList);
    SaveList(f, ATag, fTolerancesList);
}

void tRDDescription::LoadFromTag(TFQFile* AFile, TQorBinaryTag* ATag) {
    using F = TRDDescriptionFileForm;
    // Without a file or tag the record stays as it was, lists included.
    if (!AFile || !ATag) return;
    TFQFile& f = *AFile;
    // A stored number beyond the field's range keeps the field.
    const auto integer = [&](const QString& Name, int64_t Default, int64_t Min, int64_t Max) {
        // The default passed in is the field's current value, so an absent attribute and one out
        // of range both leave the field alone. For a choice the valid range runs from 0 to the
        // number of kinds minus 1.
        const int64_t v = f.AttributeAsInteger(ATag, Name, Default, true);
        return v >= Min && v <= Max ? v : Default;
    };
    RecordSwitchAids::ForEachAttribute<F>([&](const QString& name, const auto& Field) {
        using V = std::remove_reference_t<decltype(this->*Field)>;
        if constexpr (RecordSwitchAids::cPlainAttribute<V>)
            RecordSwitchAids::LoadAttribute(f, ATag, name, this->*Field);
        else // a choice beyond its kinds keeps the field
            this->*Field = V(integer(name, this->*Field, 0, int64_t(BasicDecl::cEnumCount<V>) - 1));
    });
    // LoadList appends, so the old conditions have to go first. A file without the list tags
    // leaves the lists empty.
    ClearAndFree();
    LoadList(f, ATag, fRangesList);
    LoadList(f, ATag, fTolerancesList);
}

// ---- component streams ----

void tRDDescription::DefineProperties(TFiler& Filer) {
    // Registers the condition lists under stream names of their own, each with a matching reader
    // and writer, because nested lists of conditions need the custom layout of WriteStreamList.
    Filer.DefineProperty(
        QStringLiteral("RangesList"), [this](TReader& r) { ReadRangesList(r); },
        [this](TWriter& w) { WriteRangesList(w); }, true);
    Filer.DefineProperty(
        QStringLiteral("TolerancesList"), [this](TReader& r) { ReadTolerancesList(r); },
        [this](TWriter& w) { WriteTolerancesList(w); }, true);
}

void tRDDescription::ReadRangesList(TReader& Reader) {
    ReadStreamList(Reader, fRangesList);
}

void tRDDescription::WriteRangesList(TWriter& Writer) const {
    WriteStreamList(Writer, fRangesList);
}

void tRDDescription::ReadTolerancesList(TReader& Reader) {
    ReadStreamList(Reader, fTolerancesList);
}

void tRDDescription::WriteTolerancesList(TWriter& Writer) const {
    WriteStreamList(Writer, fTolerancesList);
}

// ---------------------------------------------------------------------------
// TRDDataMultiSwitch

TRDDataMultiSwitch::TRDDataMultiSwitch(QObject* AOwner)
    : TDataListSwitch(AOwner), fOwnRDDescription(std::make_unique<tRDDescription>()) {}

TRDDataMultiSwitch::~TRDDataMultiSwitch() = default;

const TClassInfo* TRDDataMultiSwitch::ClassInfo() {
    static const TClassInfo info =
        CompCalcLink::ItemClassInfo<TRDDataMultiSwitch>(TDataListSwitch::ClassInfo());
    return &info;
}

// Hands the helper the possible sources of the record: another switch of this class, asked through
// the same getter, the record set from outside, and the own one created in the constructor. The
// methods below go through this getter and not to the fields, so they work on the record in
// effect.
tRDDescription* TRDDataMultiSwitch::GetRDDescription() const {
    return RecordSwitchAids::Record(
        *this, [](const TRDDataMultiSwitch& s) { return s.GetRDDescription(); }, fRDDescription,
        fOwnRDDescription.get());
}

// Takes the same sources as the getter, so that writing and reading agree on which record is in
// effect.
void TRDDataMultiSwitch::SetRDDescription(tRDDescription* Value) {
    RecordSwitchAids::SetRecord(
        *this, [](TRDDataMultiSwitch& s, tRDDescription* v) { s.SetRDDescription(v); },
        fRDDescription, fOwnRDDescription.get(), Value);
}

// The switch keeps no flag of its own for this; the answer is the result of the record's last
// lookup, copy or load.
bool TRDDataMultiSwitch::GetFromDataBase() const {
    return GetRDDescription()->GetRDFound();
}

void TRDDataMultiSwitch::Assign(const QObject* Source) {
    if (!qobject_cast<const TCalcItem*>(Source)) return;
    // Cleared before the copy, because a source that is a calculation item but no switch of this
    // class brings no disc data, and the old disc must not go on counting as found. A switch with
    // a different record passes on its flag along with the other attributes.
    GetRDDescription()->SetRDFound(false);
    TDataListSwitch::Assign(Source);
    if (const auto* other = qobject_cast<const TRDDataMultiSwitch*>(Source))
        GetRDDescription()->Assign(other->GetRDDescription());
}

// The base resets the switch itself; the values of the record in effect are then reset through
// Clear, which leaves the condition lists to ClearAndFree.
void TRDDataMultiSwitch::Storno() {
    TDataListSwitch::Storno();
    GetRDDescription()->Clear();
}

// The record is stored under the name RDDescription, which LoadFromTag has to use as well to find
// it again.
void TRDDataMultiSwitch::SaveToTag(TFQFile* AFile, TQorBinaryTag* ATag) {
    RecordSwitchAids::SaveSwitch(*this, AFile, ATag, QStringLiteral("RDDescription"),
                                 GetRDDescription());
}

void TRDDataMultiSwitch::LoadFromTag(TFQFile* AFile, TQorBinaryTag* ATag) {
    RecordSwitchAids::LoadSwitch(*this, AFile, ATag, QStringLiteral("RDDescription"),
                                 GetRDDescription(), true);
}

namespace {

// Files and streams create the switch again by its class name.
const RecordSwitchAids::TRegisteredSwitch<TRDDataMultiSwitch> cUnit;

} // namespace
