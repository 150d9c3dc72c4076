#include "core/framework/CompCalcLinkModules.h"

#include "base/declarations/FQExceptions.h"
#include "base/declarations/MathUtil.h"
#include "base/forms/YRKComCtrls.h"
#include "base/rtl/ClassRegistry.h"
#include "base/rtl/ComponentStream.h"
#include "base/rtl/Streams.h"
#include "base/rtl/Translate.h"
#include "base/text/StrFuncBasic.h"
#include "base/units/CalcUnit.h"
#include "core/document/Paths.h"
#include "core/framework/CalculationsAfterScope.h"
#include "core/framework/CalcSourceEventsHold.h"
#include "core/framework/CompCalcLinkConnectors.h"
#include "core/framework/CompCalcLinkDocument.h"
#include "core/framework/CompCalcLinkItems.h"
#include "core/framework/CompCalcLinkLookupSwitches.h"
#include "core/framework/CompCalcLinkMessages.h"
#include "core/framework/CompCalcLinkMultiSwitches.h"
#include "core/framework/CompCalcLinkParameters.h"
#include "core/framework/CompCalcLinkSources.h"
#include "core/framework/KeptClassAnswers.h"
#include "core/framework/SameTextAids.h"
#include "core/windows/UMainOptions.h"

#include <QCursor>
#include <QFile>
#include <QGuiApplication>
#include <QHash>
#include <QMetaProperty>
#include <QPointer>
#include <QSaveFile>
#include <QScopeGuard>
#include <QThread>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cstring>
#include <exception>
#include <iterator>
#include <memory>
#include <mutex>
#include <unordered_map>

using namespace CompCalcLink;
using MathUtil::IsAvail;
using MathUtil::IsNA;

namespace {

constinit const TResourceFormat<QString, QString> rsNoConnector{
    {u"rsNoConnector", u"Das CalcModule %s hat keinen Konnektor mit dem Namen %s"}};
constinit const TResourceFormat<QString> rsItemNotCreated{
    {u"rsItemNotCreated", u"Das CalcItem [%s] wurde nicht kreiert."}};
constinit const TResourceFormat<QString> rsItemClassNotAllowed{
    {u"rsItemClassNotAllowed", u"Calcitems vom Typ [%s] nicht verwenden!"}};
constinit const TResourceFormat<int32_t, int32_t> rsPrecisionLowered{
    {u"rsPrecisionLowered", u"Die Iteration dauerte zu lange: die Ergebnisse wurden mit %d statt "
                            u"%d signifikanten Stellen berechnet."}};

// Written by the main thread only; other threads may read it.
std::atomic<Qt::CursorShape> gScreenCursor{Qt::ArrowCursor};

// The framework's own modules travel in the component streams of documents
// (undo states, clones), which create them again by class name.
const TClassInfo cCMAuthorsClass{QStringLiteral("TCMAuthors"), nullptr,
                                 [](QObject* owner) -> QObject* { return new TCMAuthors(owner); }};
const TClassInfo cCalcModuleDummyClass{
    QStringLiteral("TCalcModuleDummy"), nullptr,
    [](QObject* owner) -> QObject* { return new TCalcModuleDummy(owner); }};
const TClassRegistration cCMAuthorsRegistration(&cCMAuthorsClass);
const TClassRegistration cCalcModuleDummyRegistration(&cCalcModuleDummyClass);

// Ignoring case as QString::compare does. Item names are ASCII: there the
// case folding of a letter is its lower case, compared here directly (the
// comparison sorts every item of a module by name); from the first other
// character on Qt's comparison decides.
int CompareNames(QStringView A, QStringView B) {
    const qsizetype common = std::min(A.size(), B.size());
    const QChar* a = A.constData();
    const QChar* b = B.constData();
    for (qsizetype i = 0; i < common; ++i) {
        const char16_t x = a[i].unicode(), y = b[i].unicode();
        if (x > 0x7F || y > 0x7F) return A.compare(B, Qt::CaseInsensitive);
        if (x == y) continue;
        const int diff = int(StrFunc::AsciiLower(x)) - int(StrFunc::AsciiLower(y));
        if (diff != 0) return diff;
    }
    return A.size() == B.size() ? 0 : (A.size() < B.size() ? -1 : 1);
}

QByteArray ClassNameOf(QByteArray TypeName) {
    while (TypeName.endsWith('*') || TypeName.endsWith(' '))
        TypeName.chop(1);
    return TypeName;
}

template <std::size_t N>
bool IsNamedIn(const std::array<const char16_t*, N>& Names, const QByteArray& ClassName) {
    // Class names are identifiers: a case-insensitive comparison of the views
    // finds what the name comparison finds, without a string per property.
    const QLatin1StringView name(ClassName);
    return std::any_of(Names.begin(), Names.end(), [&](const char16_t* listed) {
        return QStringView(listed).compare(name, Qt::CaseInsensitive) == 0;
    });
}

// Whether a published class is one of the item classes, though not one that
// becomes an item: the abstract ones and every other class derived from
// TCalcItem.
bool IsOtherItemClass(const QMetaProperty& Property, const QByteArray& ClassName) {
    if (const QMetaObject* held = Property.metaType().metaObject())
        return held->inherits(&TCalcItem::staticMetaObject);
    return IsNamedIn(cNotAllowedCalcItemNames, ClassName);
}

// The options' ambient pressure in the base unit of qPressureBar.
Extended OptionsPEnv() {
    const TMainOptions* options = UMainOptions::MainOptions();
    return CalcUnit::GetBasicUnitValue(options->PEnvValue(), options->PEnvCalcUnit(), qPressureBar);
}

void ApplyOptionsPEnv(TModifyParameter* PEnv) {
    PEnv->SetCalcUnitNo(UMainOptions::MainOptions()->PEnvCalcUnit());
    PEnv->SetValue(OptionsPEnv());
}

void InitPEnv(TModifyParameter* PEnv) {
    PEnv->SetCaption(QStringLiteral("Umgebungsdruck"));
    PEnv->SetShortCaption(QStringLiteral("P,Env"));
    PEnv->SetDetailLevel(dlHigh);
    PEnv->SetIsUsed(true);
    PEnv->SetUseInGraphics(false);
}

tCalcString* NewText(TCalcModule* Owner, const char* Caption, TEDetailLevel Level) {
    auto* item = new tCalcString(Owner);
    item->SetCaption(QString::fromLatin1(Caption));
    item->SetDetailLevel(Level);
    return item;
}

// Calls Method on every owned module and compound module, in ownership order.
template <class ModuleCall, class CompoundCall>
void ForOwned(QObject* Owner, ModuleCall OnModule, CompoundCall OnCompound) {
    const QObjectList owned = Owner->children();
    for (QObject* child : owned) {
        if (auto* module = CastKept<TAncestorCalcModule>(child))
            OnModule(module);
        else if (auto* compound = CastKept<TCompoundCalcModule>(child))
            OnCompound(compound);
    }
}

// Num / Den to the nearest integer, ties to the even neighbour (Den > 0).
int64_t DivRoundHalfEven(int64_t Num, int64_t Den) {
    int64_t q = Num / Den;
    int64_t r = Num % Den;
    if (r < 0) {
        r += Den;
        --q;
    }
    if (2 * r > Den || (2 * r == Den && (q & 1) != 0)) ++q;
    return q;
}

} // namespace

namespace CompCalcLink {

Qt::CursorShape ScreenCursor() {
    return gScreenCursor;
}

void SetScreenCursor(Qt::CursorShape Value) {
    if (Value == gScreenCursor) return;
    if (!qGuiApp || QThread::currentThread() != qGuiApp->thread()) return;
    if (gScreenCursor != Qt::ArrowCursor) QGuiApplication::restoreOverrideCursor();
    if (Value != Qt::ArrowCursor) QGuiApplication::setOverrideCursor(QCursor(Value));
    gScreenCursor = Value;
}

tWatchDog& WatchDog() {
    // Per thread: it lowers the precision of its own thread's calculation.
    thread_local tWatchDog watchDog;
    return watchDog;
}

} // namespace CompCalcLink

// ---- TAncestorCalcModule --------------------------------------------------------------

TAncestorCalcModule::TAncestorCalcModule(QObject* AOwner)
    : QObject(AOwner), FOnFree(std::make_unique<TEventList>()) {}

TAncestorCalcModule::~TAncestorCalcModule() {
    fDestroying = true;
    FOnFree->Fire(this);
    // Freed here, while the module is still a module: an item unlinks itself
    // from items of other modules and asks whether its own is being destroyed.
    const QObjectList owned = children();
    for (auto it = owned.crbegin(); it != owned.crend(); ++it)
        if (auto* item = qobject_cast<TCalcItem*>(*it)) delete item;
}

namespace {

// Loading, creating and readiness are asked of the owners on nearly every
// bracket.
const TAncestorCalcModule* AsOwnerModule(const QObject* Object) {
    return InheritsKept<TAncestorCalcModule>(Object)
               ? static_cast<const TAncestorCalcModule*>(Object)
               : nullptr;
}

} // namespace

bool TAncestorCalcModule::GetIsLoading() const {
    if (fIsFileLoading || fIsStreamLoading) return true;
    for (const QObject* o = parent(); o; o = o->parent())
        if (const auto* owner = AsOwnerModule(o)) return owner->GetIsLoading();
    return false;
}

bool TAncestorCalcModule::GetIsNotReadyToUse() const {
    if (fIsNotReadyToUse) return true;
    for (const QObject* o = parent(); o; o = o->parent())
        if (const auto* owner = AsOwnerModule(o)) return owner->GetIsNotReadyToUse();
    return false;
}

bool TAncestorCalcModule::GetCreating() const {
    if (fCreating) return true;
    for (const QObject* o = parent(); o; o = o->parent())
        if (const auto* owner = AsOwnerModule(o)) return owner->GetCreating();
    return false;
}

bool TAncestorCalcModule::GetTranslating() const {
    if (const auto* owner = CastKept<TAncestorCalcModule>(parent()))
        return owner->GetTranslating();
    if (const auto* compound = CastKept<TCompoundCalcModule>(parent()))
        return compound->GetTranslating();
    return fTranslating > 0;
}

void TAncestorCalcModule::SetControlsDisabled(bool Value) {
    if (Value == fControlsDisabled) return;
    fControlsDisabled = Value;
    if (!Value) Refresh(true);
}

// ---- items ----------------------------------------------------------------------------

namespace {

// Index in a sorted name list of the earliest entry not before Name.
std::size_t LowerBoundIn(const std::vector<TCalcItemEntry>& List, QStringView Name) {
    const auto it = std::lower_bound(
        List.begin(), List.end(), Name,
        [](const TCalcItemEntry& e, QStringView n) { return CompareNames(e.Name, n) < 0; });
    return static_cast<std::size_t>(it - List.begin());
}

// The home slot of an item in a table of Capacity slots (a power of two).
std::size_t ListedSlot(const TCalcItem* Item, std::size_t Capacity) {
    auto key = reinterpret_cast<std::uintptr_t>(Item);
    key ^= key >> 17;
    key *= 0x9E3779B97F4A7C15ULL;
    return static_cast<std::size_t>(key >> 20) & (Capacity - 1);
}

} // namespace

std::size_t TAncestorCalcModule::LowerBound(const QString& Name) const {
    return LowerBoundIn(NameList(), Name);
}

void TAncestorCalcModule::MergePendingNames() const {
    if (fPendingNames.empty()) return;
    std::vector<TCalcItemEntry> pending;
    pending.swap(fPendingNames);
    // Each entry as if inserted in its turn: before the entries of an equal
    // name already there, so the later of two equal names comes first.
    if (pending.size() <= 4) {
        for (TCalcItemEntry& e : pending) {
            const std::size_t pos = LowerBoundIn(fCalcItemNameList, e.Name);
            fCalcItemNameList.insert(fCalcItemNameList.begin() + static_cast<std::ptrdiff_t>(pos),
                                     std::move(e));
        }
        return;
    }
    const auto before = [](const TCalcItemEntry& A, const TCalcItemEntry& B) {
        return CompareNames(A.Name, B.Name) < 0;
    };
    std::reverse(pending.begin(), pending.end());
    // The sort compares by the first four characters in lower case, packed
    // into one number, and only names that agree there by whole names: for
    // ASCII characters that is the order CompareNames gives (an ended name,
    // packed as 0, before any character). A name with another character
    // among its first four sorts the whole batch as CompareNames alone.
    struct TKeyed {
        uint64_t Prefix;
        uint32_t Index;
    };
    std::vector<TKeyed> keyed;
    keyed.reserve(pending.size());
    bool ascii = true;
    for (std::size_t i = 0; i < pending.size() && ascii; ++i) {
        const QString& name = pending[i].Name;
        uint64_t prefix = 0;
        for (qsizetype c = 0; c < 4; ++c) {
            const char16_t u = c < name.size() ? name[c].unicode() : u'\0';
            if (u > 0x7F) {
                ascii = false;
                break;
            }
            prefix = (prefix << 16) | StrFunc::AsciiLower(u);
        }
        keyed.push_back({prefix, static_cast<uint32_t>(i)});
    }
    if (ascii) {
        std::stable_sort(keyed.begin(), keyed.end(), [&](const TKeyed& A, const TKeyed& B) {
            if (A.Prefix != B.Prefix) return A.Prefix < B.Prefix;
            return CompareNames(pending[A.Index].Name, pending[B.Index].Name) < 0;
        });
        std::vector<TCalcItemEntry> sorted;
        sorted.reserve(pending.size());
        for (const TKeyed& k : keyed)
            sorted.push_back(std::move(pending[k.Index]));
        pending.swap(sorted);
    } else {
        std::stable_sort(pending.begin(), pending.end(), before);
    }
    std::vector<TCalcItemEntry> merged;
    merged.reserve(fCalcItemNameList.size() + pending.size());
    // Of equal names the merge takes those of its first range first.
    std::merge(std::make_move_iterator(pending.begin()), std::make_move_iterator(pending.end()),
               std::make_move_iterator(fCalcItemNameList.begin()),
               std::make_move_iterator(fCalcItemNameList.end()), std::back_inserter(merged),
               before);
    fCalcItemNameList.swap(merged);
}

bool TAncestorCalcModule::ListsItem(const TCalcItem* Item) const {
    if (!fListedSlotsValid) {
        std::size_t capacity = 16;
        while (capacity < FCalcItemUnsortedList.size() * 2)
            capacity *= 2;
        fListedSlots.assign(capacity, nullptr);
        for (TCalcItem* item : FCalcItemUnsortedList)
            for (std::size_t i = ListedSlot(item, capacity);; i = (i + 1) & (capacity - 1))
                if (!fListedSlots[i] || fListedSlots[i] == item) {
                    fListedSlots[i] = item;
                    break;
                }
        fListedSlotsValid = true;
    }
    const std::size_t mask = fListedSlots.size() - 1;
    for (std::size_t i = ListedSlot(Item, fListedSlots.size());; i = (i + 1) & mask) {
        if (fListedSlots[i] == Item) return true;
        if (!fListedSlots[i]) return false;
    }
}

void TAncestorCalcModule::NoteListed(TCalcItem* Item) {
    // Kept at most half full; a full table is made again, larger.
    if (FCalcItemUnsortedList.size() * 2 > fListedSlots.size()) {
        fListedSlotsValid = false;
        return;
    }
    const std::size_t mask = fListedSlots.size() - 1;
    for (std::size_t i = ListedSlot(Item, fListedSlots.size());; i = (i + 1) & mask)
        if (!fListedSlots[i] || fListedSlots[i] == Item) {
            fListedSlots[i] = Item;
            return;
        }
}

void TAncestorCalcModule::AddCalcItem(TCalcItem* Item) {
    if (!Item) return;
    const QString& name = Item->Name();
    if (!ListsItem(Item)) {
        // Under no name yet, so not under this one either.
        fPendingNames.push_back({name, Item});
        fCalcItemListStamp = NextChangeStamp();
        FCalcItemUnsortedList.push_back(Item);
        NoteListed(Item);
        return;
    }
    MergePendingNames();
    std::size_t pos = LowerBoundIn(fCalcItemNameList, name);
    for (std::size_t i = pos;
         i < fCalcItemNameList.size() && CompareNames(fCalcItemNameList[i].Name, name) == 0; ++i)
        if (fCalcItemNameList[i].Item == Item) return;
    fCalcItemNameList.insert(fCalcItemNameList.begin() + static_cast<std::ptrdiff_t>(pos),
                             {name, Item});
    fCalcItemListStamp = NextChangeStamp();
}

void TAncestorCalcModule::RemoveCalcItem(TCalcItem* Item) {
    MergePendingNames();
    if (std::erase_if(fCalcItemNameList, [&](const TCalcItemEntry& e) { return e.Item == Item; }))
        fCalcItemListStamp = NextChangeStamp();
    if (std::erase(FCalcItemUnsortedList, Item)) fListedSlotsValid = false;
}

namespace {

// A published property of a module class that holds one of its items, or
// one of an item class that does not become an item.
struct TItemProperty {
    QString Name;
    // The absolute property index and whether it has a setter.
    int Index;
    bool Writable;
    // The class of a refused property; empty for an item.
    QString RefusedClass;
};

// The item properties of a module class in their order: every module of a
// class has the same, and a document makes hundreds of modules, whose class
// names were compared for every property of each.
const std::vector<TItemProperty>& ItemPropertiesOf(const QMetaObject* Class) {
    // Modules are also made on the threads of background computations.
    static std::mutex mutex;
    static std::unordered_map<const QMetaObject*, std::unique_ptr<std::vector<TItemProperty>>>
        classes;
    const std::lock_guard<std::mutex> lock(mutex);
    std::unique_ptr<std::vector<TItemProperty>>& properties = classes[Class];
    if (!properties) {
        properties = std::make_unique<std::vector<TItemProperty>>();
        for (int i = 0; i < Class->propertyCount(); ++i) {
            const QMetaProperty prop = Class->property(i);
            if (!(prop.metaType().flags() & QMetaType::PointerToQObject)) continue;
            const QByteArray className = ClassNameOf(prop.typeName());
            if (IsNamedIn(cAllowedCalcItemNames, className))
                properties->push_back(
                    {QLatin1String(prop.name()), prop.propertyIndex(), prop.isWritable(), {}});
            else if (IsOtherItemClass(prop, className))
                properties->push_back({QLatin1String(prop.name()), prop.propertyIndex(),
                                       prop.isWritable(), QLatin1String(className)});
        }
    }
    return *properties;
}

} // namespace

void TAncestorCalcModule::BuildParameterList() {
    const std::vector<TItemProperty>& properties = ItemPropertiesOf(metaObject());
    // Room for every item at once instead of growing an item at a time.
    fPendingNames.reserve(fPendingNames.size() + properties.size());
    FCalcItemUnsortedList.reserve(FCalcItemUnsortedList.size() + properties.size());
    for (const TItemProperty& property : properties) {
        const QString& name = property.Name;
        // An item published under a class that is no item class of the
        // rule would be lost without a word: it is refused aloud.
        if (!property.RefusedClass.isEmpty()) {
            YRKComCtrls::YRKMessageDlg(
                rsFatalError() + rsItemClassNotAllowed(property.RefusedClass), mtError, {mbOK}, 0);
            continue;
        }
        // The getter's pointer straight into place, as QMetaProperty::read
        // reads it, without a variant made and converted for each item.
        QObject* held = nullptr;
        int status = -1;
        void* arguments[] = {&held, nullptr, &status};
        QMetaObject::metacall(this, QMetaObject::ReadProperty, property.Index, arguments);
        auto* item = CastKept<TCalcItem>(held);
        if (!item) {
            YRKComCtrls::YRKMessageDlg(rsFatalError() + rsItemNotCreated(name), mtError, {mbOK}, 0);
            continue;
        }
        item->SetName(name);
        if (item->GetCaption().isEmpty()) item->SetCaption(name);
        if (!property.Writable) item->SetReadOnly(true);
        AddCalcItem(item);
    }
    fCreating = false;
}

int32_t TAncestorCalcModule::GetParameterCount() const {
    return static_cast<int32_t>(NameList().size());
}

namespace {

// The hash of a name ignoring the case of ASCII letters; false for a name
// with other characters, whose case-insensitive equality the hash cannot
// follow. Four characters at a time, each with its 0x20 bit set: names equal
// ignoring the case of ASCII letters hash alike, and the few other pairs
// that do as well ("@" and "`", "[" and "{", ...) are told apart by the
// comparison of the names. A table is made of every name of a module each
// time its name list changes, and names were hashed a character at a time.
[[gnu::always_inline]] inline bool AsciiNameHash(QStringView Name, std::size_t& Hash) {
    constexpr uint64_t multiplier = 0x9E3779B97F4A7C15ULL;
    constexpr uint64_t caseBits = 0x0020002000200020ULL;
    const char16_t* chars = Name.utf16();
    qsizetype left = Name.size();
    uint64_t hash = 1469598103934665603ULL ^ uint64_t(left);
    uint64_t seen = 0;
    for (; left >= 4; left -= 4, chars += 4) {
        uint64_t word;
        std::memcpy(&word, chars, sizeof word);
        seen |= word;
        hash = (hash ^ (word | caseBits)) * multiplier;
        hash = (hash << 31) | (hash >> 33);
    }
    uint64_t word = 0;
    for (qsizetype i = 0; i < left; ++i)
        word |= uint64_t(chars[i]) << (16 * i);
    seen |= word;
    if (seen & 0xFF80FF80FF80FF80ULL) return false;
    hash = (hash ^ (word | caseBits)) * multiplier;
    hash ^= hash >> 32;
    hash *= 0xD6E8FEB86659FD93ULL;
    Hash = std::size_t(hash ^ (hash >> 29));
    return true;
}

} // namespace

namespace {

// The table of a name list: each name's position at its hash, the first of
// equal names only. False when a name is not ASCII: a name beyond ASCII may
// equal an ASCII one ignoring case (the Kelvin sign and "k"), and such a list
// is searched as before. Out of line: made once per change of the list, and
// the look-up itself keeps fewer registers without it.
[[gnu::noinline]] bool FillNameSlots(const std::vector<TCalcItemEntry>& List,
                                     std::vector<int32_t>& Slots) {
    std::size_t capacity = 16;
    while (capacity < List.size() * 2)
        capacity *= 2;
    Slots.assign(capacity, -1);
    for (std::size_t i = 0; i < List.size(); ++i) {
        std::size_t hash = 0;
        if (!AsciiNameHash(List[i].Name, hash)) return false;
        for (std::size_t slot = hash & (capacity - 1);; slot = (slot + 1) & (capacity - 1)) {
            const int32_t held = Slots[slot];
            if (held < 0) {
                Slots[slot] = static_cast<int32_t>(i);
                break;
            }
            // Equal names: the earliest in the sorted list answers, as
            // the binary search finds it.
            if (CompareNames(List[std::size_t(held)].Name, List[i].Name) == 0) break;
        }
    }
    return true;
}

} // namespace

// Inlined into its one caller: a look-up is asked on every relayed event.
[[gnu::always_inline]] inline int32_t
TAncestorCalcModule::IndexedPosition(QStringView Name) const {
    const std::vector<TCalcItemEntry>& list = NameList();
    if (fNameSlotsStamp != fCalcItemListStamp) {
        fNameSlotsStamp = fCalcItemListStamp;
        fNameSlotsUsable = true;
        fNameSlotsUsable = FillNameSlots(list, fNameSlots);
    }
    std::size_t hash = 0;
    if (!fNameSlotsUsable || !AsciiNameHash(Name, hash)) return -2;
    const std::size_t mask = fNameSlots.size() - 1;
    for (std::size_t slot = hash & mask;; slot = (slot + 1) & mask) {
        const int32_t held = fNameSlots[slot];
        if (held < 0) return -1;
        // The name asked is mostly the listed name itself (an item asking by
        // its own name shares the text): the same characters need no
        // comparison. Otherwise both names are ASCII: equal ignoring case as
        // CompareNames finds them.
        const QString& listed = list[std::size_t(held)].Name;
        if ((listed.constData() == Name.data() && listed.size() == Name.size()) ||
            StrFunc::SameTextAscii(listed, Name))
            return held;
    }
}

namespace {

// The binary search of the sorted list, for a list or name the table cannot
// take.
[[gnu::noinline]] int32_t SearchedPosition(const std::vector<TCalcItemEntry>& List,
                                           QStringView Name) {
    const std::size_t pos = LowerBoundIn(List, Name);
    if (pos < List.size() && CompareNames(List[pos].Name, Name) == 0)
        return static_cast<int32_t>(pos);
    return -1;
}

} // namespace

int32_t TAncestorCalcModule::IndexOfName(QStringView Name) const {
    const int32_t indexed = IndexedPosition(Name);
    if (indexed != -2) return indexed;
    return SearchedPosition(NameList(), Name);
}

int32_t TAncestorCalcModule::CalcItemIndexByName(const QString& Name) const {
    return IndexOfName(Name);
}

TCalcItem* TAncestorCalcModule::CalcItemByNameView(QStringView Name) const {
    const int32_t index = IndexOfName(Name);
    return index < 0 ? nullptr : NameList()[static_cast<std::size_t>(index)].Item;
}

bool TAncestorCalcModule::HasCalcItemView(QStringView Name) const {
    return IndexOfName(Name) >= 0;
}

TCalcItem* TAncestorCalcModule::CalcItemByName(const QString& Name) const {
    const int32_t index = CalcItemIndexByName(Name);
    return index < 0 ? nullptr : NameList()[static_cast<std::size_t>(index)].Item;
}

TCalcParameter* TAncestorCalcModule::CalcParameterByName(const QString& Name) const {
    return ParameterCast(CalcItemByName(Name));
}

bool TAncestorCalcModule::HasCalcItem(const QString& Name) const {
    return CalcItemIndexByName(Name) >= 0;
}

void TAncestorCalcModule::GetParameterNames(QStringList& List, const QMetaObject* ItemClass,
                                            bool ClearList, const tQuantitySet& Quantities) const {
    std::vector<TCalcItemEntry> entries;
    GetParameters(entries, ItemClass, true, Quantities);
    if (ClearList) List.clear();
    for (const TCalcItemEntry& e : entries)
        List.append(e.Name);
}

void TAncestorCalcModule::GetParameters(std::vector<TCalcItemEntry>& List,
                                        const QMetaObject* ItemClass, bool ClearList,
                                        const tQuantitySet& Quantities) const {
    if (ClearList) List.clear();
    for (const TCalcItemEntry& e : NameList()) {
        if (ItemClass && !e.Item->metaObject()->inherits(ItemClass)) continue;
        if (const auto* p = ParameterCast(e.Item))
            if (!Quantities.Contains(p->GetCalcQuantity())) continue;
        List.push_back(e);
    }
}

void TAncestorCalcModule::StartEdit() {
    for (const TCalcItemEntry& e : NameList())
        e.Item->SetXTimesInUse(e.Item->GetXTimesInUse() + 1);
}

void TAncestorCalcModule::EndEdit() {
    for (const TCalcItemEntry& e : NameList())
        e.Item->SetXTimesInUse(e.Item->GetXTimesInUse() - 1);
}

void TAncestorCalcModule::CopyCalcItemsFrom(TAncestorCalcModule* Source, const QStringList& Names) {
    if (!Source || Source == this) return;
    TModuleUpdateScope bracket(this, true);
    for (const QString& name : Names) {
        TCalcItem* own = CalcItemByName(name);
        TCalcItem* theirs = Source->CalcItemByName(name);
        if (own && theirs) own->Assign(theirs);
    }
}

void TAncestorCalcModule::Assign(const QObject* Source) {
    if (const auto* module = qobject_cast<const TAncestorCalcModule*>(Source)) {
        Assign(module, {});
        return;
    }
    const QString from =
        Source ? QLatin1String(Source->metaObject()->className()) : QStringLiteral("nil");
    throw EConvertError(QStringLiteral("Cannot assign a %1 to a %2")
                            .arg(from, QLatin1String(metaObject()->className())));
}

void TAncestorCalcModule::Assign(const TAncestorCalcModule* Source,
                                 std::span<TCalcItem* const> Excluded) {
    if (!Source) return;
    const bool active = GetActive();
    const bool fileLoading = fIsFileLoading;
    SetActive(false);
    fIsFileLoading = true;
    CompCalcLink::TryFinally(
        [&] {
            // A copy: assigning may change the list.
            const std::vector<TCalcItemEntry> entries = NameList();
            for (const TCalcItemEntry& e : entries) {
                TCalcItem* theirs = Source->CalcItemByName(e.Name);
                if (!theirs ||
                    std::find(Excluded.begin(), Excluded.end(), e.Item) != Excluded.end())
                    continue;
                if (e.Item->GetText() == theirs->GetText()) continue;
                if (e.Item->GetInputState() == theirs->GetInputState() &&
                    e.Item->GetInputState() == isCalculated)
                    continue;
                e.Item->Assign(theirs);
            }
        },
        [&] {
            fIsFileLoading = fileLoading;
            SetActive(active);
        });
}

void TAncestorCalcModule::Clear() {
    for (TCalcItem* item : std::vector<TCalcItem*>(FCalcItemUnsortedList))
        item->Storno();
    AfterStorno();
}

// ---- detail levels --------------------------------------------------------------------

void TAncestorCalcModule::ShowIfMinus(std::span<TCalcItem* const> Items) {
    for (TCalcItem* item : Items)
        if (item) item->SetDetailLevel(dlLow);
}

void TAncestorCalcModule::HideIfMinus(std::span<TCalcItem* const> Items) {
    for (TCalcItem* item : Items)
        if (item) item->SetDetailLevel(dlHigh);
}

void TAncestorCalcModule::Hide(std::span<TCalcItem* const> Items) {
    for (TCalcItem* item : Items)
        if (item) item->SetDetailLevel(dlInvisible);
}

void TAncestorCalcModule::HideInGraphics(std::span<TCalcItem* const> Items) {
    for (TCalcItem* item : Items)
        if (item) item->SetUseInGraphics(false);
}

void TAncestorCalcModule::CheckCanBeOverruled(std::span<TCalcItem* const> Items) {
    for (TCalcItem* item : Items)
        if (item && item->GetCanBeOverruled() && !item->GetOverruled())
            item->SetCanBeOverruled(false);
}

void TAncestorCalcModule::SetOutDated(std::span<TCalcItem* const> Items, bool Value) {
    TCalcMessageContainer* container = GetCalcMessages();
    if (!container) return;
    for (TCalcItem* item : Items)
        if (item) item->SetOutDated(Value);
    if (GetUpdateCounter() == 0) container->DoAfterCalculate(false);
}

// ---- translation, loading, bracket ----------------------------------------------------

void TAncestorCalcModule::DoBeforeTranslate() {
    ForOwned(
        this, [](TAncestorCalcModule* m) { m->DoBeforeTranslate(); },
        [](TCompoundCalcModule* c) { c->BeforeTranslate(); });
}

void TAncestorCalcModule::DoAfterTranslate() {
    std::exception_ptr failure;
    try {
        ForOwned(
            this, [](TAncestorCalcModule* m) { m->DoAfterTranslate(); },
            [](TCompoundCalcModule* c) { c->AfterTranslate(); });
    } catch (...) {
        failure = std::current_exception();
    }
    for (TCalcItem* item : std::vector<TCalcItem*>(FCalcItemUnsortedList))
        item->DoAfterTranslate();
    if (failure) std::rethrow_exception(failure);
}

void TAncestorCalcModule::AddCalcSource(TCalcSource* /*S*/) {
    throw EAbstractError(QStringLiteral("TAncestorCalcModule.AddCalcSource"));
}

void TAncestorCalcModule::RemoveCalcSource(TCalcSource* /*S*/) {
    throw EAbstractError(QStringLiteral("TAncestorCalcModule.RemoveCalcSource"));
}

void TAncestorCalcModule::Loaded() {
    fIsStreamLoading = false;
}

void TAncestorCalcModule::EndUpdate(bool /*WithRefresh*/, bool /*Initializing*/) {
    if (fUpdateCounter > 0) --fUpdateCounter;
}

void TAncestorCalcModule::Refresh(bool /*NoHistory*/) {
    fUpdateCounter = 0;
}

// ---- cloning --------------------------------------------------------------------------

TAncestorCalcModule* TAncestorCalcModule::CreateClone(QObject* AOwner) const {
    const QString className = QLatin1String(metaObject()->className());
    QObject* made = nullptr;
    if (const TClassInfo* info = ClassRegistry::GetClass(className)) made = info->Create(AOwner);
    if (!made) made = metaObject()->newInstance(Q_ARG(QObject*, AOwner));
    auto* clone = qobject_cast<TAncestorCalcModule*>(made);
    if (!clone) {
        delete made;
        throw EFQInternal(QStringLiteral("%1 kann nicht geklont werden").arg(className));
    }
    return clone;
}

void TAncestorCalcModule::Clone(QObject* AOwner, TAncestorCalcModule*& AClone,
                                TCalcMessageContainer* Container) {
    const bool created = AClone == nullptr;
    if (created) AClone = CreateClone(AOwner);
    TAncestorCalcModule* clone = AClone;
    clone->fIsCloning = true;
    clone->BeginUpdate();
    auto finish = [&] {
        clone->fIsStreamLoading = false;
        clone->SetCalcMessages(Container);
        clone->fIsCloning = false;
        clone->EndUpdate(false, false);
    };
    CompCalcLink::TryFinally(
        [&] {
            TMemoryStream stream;
            ComponentStream::WriteComponent(stream, this);
            stream.SetPosition(0);
            clone->fIsStreamLoading = true;
            try {
                TReader reader(stream);
                reader.OnError = [](const QString&) { return true; };
                reader.ReadRootComponent(clone);
            } catch (const Exception&) {
                // The clone keeps what was read.
            }
            clone->Loaded();
            clone->fIsStreamLoading = false;
            if (created)
                for (const TCalcItemEntry& e : NameList())
                    if (TCalcItem* copy = clone->CalcItemByName(e.Name))
                        copy->SetXTimesInUse(e.Item->GetXTimesInUse());
        },
        finish);
}

// ---- details file ---------------------------------------------------------------------

QString TAncestorCalcModule::DetailsFileName() const {
    return Paths::GetExePath() + QLatin1String(metaObject()->className()) +
           QStringLiteral(".FQDetails");
}

void TAncestorCalcModule::SaveDetailsInFile() const {
    QString text;
    for (const TCalcItemEntry& e : NameList())
        if (e.Item->GetDetailLevel() == dlLow) text += e.Name + QLatin1Char('\n');
    QSaveFile file(DetailsFileName());
    if (!file.open(QIODevice::WriteOnly)) return;
    file.write(text.toUtf8());
    file.commit();
}

bool TAncestorCalcModule::LoadDetailsFromFile() {
    QFile file(DetailsFileName());
    if (!file.exists() || !file.open(QIODevice::ReadOnly)) return false;
    QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
    for (QString& line : lines)
        if (line.endsWith(QLatin1Char('\r'))) line.chop(1);
    while (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    const bool apply = lines.size() > 1;
    BeginUpdate();
    CompCalcLink::TryFinally(
        [&] {
            if (apply) {
                for (TCalcItem* item : FCalcItemUnsortedList)
                    item->SetDetailLevel(dlHigh);
                for (const QString& name : lines)
                    if (TCalcItem* item = CalcItemByName(name)) item->SetDetailLevel(dlLow);
            }
        },
        [&] { EndUpdate(apply, false); });
    return true;
}

void TAncestorCalcModule::DeleteDetailsFile() const {
    QFile::remove(DetailsFileName());
}

namespace {

// The calculations that value changes started and that still run on this
// thread, innermost last, each with the mark that a value change asked for
// it again meanwhile.
struct TRunningCalculation {
    TCalcModule* Module;
    bool Again;
    // Calculating as one of the calculations noted together, the module
    // leaves those it reaches to calculate after the others noted with it
    // (CompCalcLink::CalculateReachedAfterTheOthersNoted).
    bool LeavesReached = false;
};
thread_local std::vector<TRunningCalculation> tRunningCalculations;

// Bounds the repeats of one calculation that its results keep asking for.
constexpr int cMaxCalculationRepeats = 100;

// The running calculation of Module that a value change may mark: one
// further out than the innermost. The innermost calculation is the module's
// own work: what it writes into its own items calculates it at once, nested,
// as it always did (a module may mean to calculate with what it just entered,
// or may itself refuse to run nested).
// The thread's lists are named once per function: each naming of a
// thread-local of a shared library asks the run-time for its address.
TRunningCalculation* OuterCalculationOf(const TCalcModule* Module) {
    std::vector<TRunningCalculation>& running = tRunningCalculations;
    if (running.empty() || running.back().Module == Module) return nullptr;
    for (auto it = running.rbegin(); it != running.rend(); ++it)
        if (it->Module == Module) return &*it;
    return nullptr;
}

// The item whose change the running calculation of its module makes and
// does not read back (TOwnResultScope); none outside such a scope.
thread_local const TCalcItem* tOwnResult = nullptr;

// Open TCalculateReachedScope brackets on this thread: while one is open,
// documents that hold documents postpone their calculations like any other.
thread_local int tReachedScopes = 0;

// A document that holds documents of its own, or is held by one, hands
// values to and fro between them while they calculate, and the iterations of
// the held documents start from the values they last had: there each change
// still calculates its module at once, nested, as the last digits of the
// results depend on that order. Inside a TCalculateReachedScope they calculate
// like the modules of any other document.
bool CalculatesNested(const TCalcModule* Module) {
    if (tReachedScopes > 0) return false;
    const TSuperCalcModule* document = Module->GetOwnerSuperCalcModule();
    if (!document) return false;
    if (CastKept<TSuperCalcModule>(document->parent())) return true;
    // Kept by the document as its children come and go: asked at every
    // value change, it used to look at each of hundreds of children.
    return document->HoldsDocuments();
}

// The modules that value changes inside an open TCalculationsAfterScope
// asked to calculate, in the order first asked; a module destroyed meanwhile
// drops out.
thread_local int tPostponingScopes = 0;
thread_local std::vector<QPointer<TCalcModule>> tPostponedCalculations;

bool IsRunning(const TCalcModule* Module) {
    const std::vector<TRunningCalculation>& running = tRunningCalculations;
    return std::any_of(running.begin(), running.end(),
                       [Module](const TRunningCalculation& R) { return R.Module == Module; });
}

// The classes whose modules calculate after the calculations that write
// into them (CompCalcLink::CalculateAfterWriters), registered at start.
constexpr std::size_t cMaxAfterWriterClasses = 8;
std::array<std::atomic<const QMetaObject*>, cMaxAfterWriterClasses> gAfterWriterClasses{};

bool OfRegisteredClass(
    const TCalcModule* Module,
    const std::array<std::atomic<const QMetaObject*>, cMaxAfterWriterClasses>& Classes) {
    if (!Classes[0].load(std::memory_order_acquire)) return false;
    for (const QMetaObject* meta = Module->metaObject(); meta; meta = meta->superClass())
        for (const auto& registered : Classes) {
            const QMetaObject* known = registered.load(std::memory_order_acquire);
            if (!known) break;
            if (known == meta) return true;
        }
    return false;
}

bool CalculatesAfterWriters(const TCalcModule* Module) {
    return OfRegisteredClass(Module, gAfterWriterClasses);
}

// The classes whose modules leave what they reach to the calculations noted
// with them (CompCalcLink::CalculateReachedAfterTheOthersNoted).
std::array<std::atomic<const QMetaObject*>, cMaxAfterWriterClasses> gLeavingClasses{};

void RegisterClass(std::array<std::atomic<const QMetaObject*>, cMaxAfterWriterClasses>& Classes,
                   const QMetaObject* ModuleClass, const char* What) {
    for (auto& registered : Classes) {
        const QMetaObject* expected = nullptr;
        if (registered.compare_exchange_strong(expected, ModuleClass) || expected == ModuleClass)
            return;
    }
    throw EFQInternal(QStringLiteral("CompCalcLink::%1: no room for %2")
                          .arg(QLatin1String(What), QLatin1String(ModuleClass->className())));
}

// Inside a scope, or while another module's calculation writes into a module
// whose class asks for it, a module that is not calculating already is
// noted once instead of calculating at this change.
bool PostponeCalculationOf(TCalcModule* Module) {
    if (tPostponingScopes == 0 && (tRunningCalculations.empty() || !CalculatesAfterWriters(Module)))
        return false;
    if (IsRunning(Module) || CalculatesNested(Module)) return false;
    std::vector<QPointer<TCalcModule>>& postponed = tPostponedCalculations;
    const bool noted = std::any_of(postponed.begin(), postponed.end(),
                                   [Module](const QPointer<TCalcModule>& P) { return P == Module; });
    if (!noted) postponed.emplace_back(Module);
    return true;
}

void RunCalculation(TCalcModule* Module, bool Noted = false);

// Calculates the modules noted from position From on, each once, and those
// their calculations note meanwhile.
// The documents of the innermost open TCalculateReachedScope in the order of
// their dependence; empty without one or when it names none.
thread_local std::vector<const TSuperCalcModule*> tReachedOrder;

// The place of the module's document in that order; after them all when it
// is none of them.
std::size_t ReachedRank(const TCalcModule* Module) {
    const TSuperCalcModule* document = Module ? Module->GetOwnerSuperCalcModule() : nullptr;
    const auto found = std::find(tReachedOrder.begin(), tReachedOrder.end(), document);
    return std::size_t(found - tReachedOrder.begin());
}

// The next noted module to calculate: the first, or under an order of
// documents the first of the earliest document.
std::size_t NextPostponed(std::size_t From) {
    if (tReachedOrder.empty()) {
        // A module that calculates after its writers waits for the others
        // noted with it, which may write into it.
        const std::vector<QPointer<TCalcModule>>& postponed = tPostponedCalculations;
        for (std::size_t i = From; i < postponed.size(); ++i)
            if (!postponed[i] || !CalculatesAfterWriters(postponed[i])) return i;
        return From;
    }
    const std::vector<QPointer<TCalcModule>>& postponed = tPostponedCalculations;
    std::size_t best = From, rank = ReachedRank(postponed[From]);
    for (std::size_t i = From + 1; i < postponed.size() && rank > 0; ++i)
        if (const std::size_t r = ReachedRank(postponed[i]); r < rank) {
            best = i;
            rank = r;
        }
    return best;
}

void CalculatePostponed(std::size_t From) {
    std::vector<QPointer<TCalcModule>>& postponed = tPostponedCalculations;
    while (postponed.size() > From) {
        const std::size_t next = NextPostponed(From);
        const QPointer<TCalcModule> module = postponed[next];
        postponed.erase(postponed.begin() + std::ptrdiff_t(next));
        if (!module || module->IsDestroying() || !module->GetActive() || !module->GetEnabled())
            continue;
        if (TRunningCalculation* running = OuterCalculationOf(module);
            running && !CalculatesNested(module))
            running->Again = true;
        else
            RunCalculation(module, true);
    }
}

// The open result brackets on this thread and the modules they noted, in
// the order they were first asked for.
thread_local int tResultBrackets = 0;
thread_local std::vector<QPointer<TCalcModule>> tBracketedModules;

// A value change asks a module to calculate. When that module's calculation
// already runs further out, and the change comes back to it through the
// calculation of another module (a result that a connector hands back), the
// change only marks it: the running calculation is repeated once at its end,
// and again while marks remain. Entered anew at every returning result, the
// module would calculate once for each of them, nested inside itself, to the
// same end. Where the module calculates nested, a change inside a result
// bracket only notes it for the bracket's end.
void CalculateAfterValueChange(TCalcModule* Module) {
    if (TRunningCalculation* running = OuterCalculationOf(Module)) {
        if (!CalculatesNested(Module)) {
            running->Again = true;
            return;
        }
        if (tResultBrackets > 0) {
            std::vector<QPointer<TCalcModule>>& bracketed = tBracketedModules;
            if (std::none_of(bracketed.begin(), bracketed.end(),
                             [Module](const QPointer<TCalcModule>& m) { return m == Module; }))
                bracketed.emplace_back(Module);
            return;
        }
    }
    if (PostponeCalculationOf(Module)) return;
    RunCalculation(Module);
}

// The modules the calculation noted calculate after each of its passes,
// while it still counts as running: what they hand back marks it again.
// A module that leaves what it reaches to the calculations noted with it
// calculates only those after its passes that were noted before it reached
// them: the loop that calculates the noted ones takes the rest after the
// others (a module its calculation reaches is noted once, at its first place).
void RunCalculation(TCalcModule* Module, bool Noted) {
    std::vector<TRunningCalculation>& running = tRunningCalculations;
    std::vector<QPointer<TCalcModule>>& postponed = tPostponedCalculations;
    const std::size_t depth = running.size();
    const std::size_t noted = postponed.size();
    const bool leaves = Noted && OfRegisteredClass(Module, gLeavingClasses);
    running.push_back({Module, false, leaves});
    const auto shrink = qScopeGuard([&] { running.resize(depth); });
    try {
        Module->Calculate();
        if (!leaves) CalculatePostponed(noted);
        for (int repeat = 0; repeat < cMaxCalculationRepeats && running[depth].Again &&
                             !Module->IsDestroying() && Module->GetActive() && Module->GetEnabled();
             ++repeat) {
            running[depth].Again = false;
            Module->Calculate();
            if (!leaves) CalculatePostponed(noted);
        }
    } catch (...) {
        postponed.resize(std::min(noted, postponed.size()));
        throw;
    }
}

} // namespace

TResultBracket::TResultBracket() : fUncaught(std::uncaught_exceptions()) {
    ++tResultBrackets;
}

TResultBracket::~TResultBracket() noexcept(false) {
    if (--tResultBrackets > 0) return;
    std::vector<QPointer<TCalcModule>> noted;
    noted.swap(tBracketedModules);
    // Leaving by an exception: its course is kept, nothing calculates.
    if (std::uncaught_exceptions() > fUncaught) return;
    for (const QPointer<TCalcModule>& module : noted)
        if (module && !module->IsDestroying() && module->GetActive() && module->GetEnabled())
            CalculateAfterValueChange(module);
}

// ---- TCalcModule ----------------------------------------------------------------------

TCalcModule::TCalcModule(QObject* AOwner) : TAncestorCalcModule(AOwner) {
    const TSuperCalcModule* document = GetOwnerSuperCalcModule();
    fCalcOnOutputParamChange =
        !(document && CastKept<TSuperCalcModule>(document->parent()));
}

TCalcModule::~TCalcModule() {
    // Sources outlive their module: they keep their connectors but lose the module.
    while (!fCalcSourceList.empty()) {
        TCalcSource* source = fCalcSourceList.back();
        fCalcSourceList.pop_back();
        source->DeactivateConnectors();
        source->StoreCalcModule(nullptr);
        if (source->GetLinkedCalcModule() == this) source->StoreLinkedCalcModule(nullptr);
        source->UpdateState(nullptr);
    }
    SetActive(false);
    if (fCalcMessageContainer) fCalcMessageContainer->RemoveCalcModule(this);
    fDestroying = true;
    // The list is taken over, not copied: it is emptied here anyway.
    std::vector<TCalcItem*> listed;
    listed.swap(FCalcItemUnsortedList);
    fCalcItemNameList.clear();
    fPendingNames.clear();
    fListedSlotsValid = false;
    fCalcItemListStamp = NextChangeStamp();
    for (TCalcItem* item : listed)
        if (item->parent() == this) delete item;
}

bool TCalcModule::GetActive() const {
    return fActive && GetEnabled() && !fDestroying;
}

void TCalcModule::SetActive(bool Value) {
    if (Value == fActive) return;
    fActive = Value;
    if (!GetEnabled()) return;
    if (Value)
        Calculate();
    else
        RemoveMessages();
}

void TCalcModule::SetReadOnly(bool Value) {
    if (Value == fReadOnly) return;
    fReadOnly = Value;
    CalcEvent(ceUpdateState, nullptr);
}

void TCalcModule::SetCalcMessages(TCalcMessageContainer* Value) {
    if (fCalcMessageContainer) fCalcMessageContainer->RemoveCalcModule(this);
    fCalcMessageContainer = nullptr;
    if (!Value) return;
    Value->AddCalcModule(this);
    if (GetEnabled()) Calculate();
}

void TCalcModule::AddCalcItem(TCalcItem* Item) {
    TAncestorCalcModule::AddCalcItem(Item);
    if (!fDestroying) CalcEvent(ceFieldListChange, nullptr);
}

void TCalcModule::RemoveCalcItem(TCalcItem* Item) {
    TAncestorCalcModule::RemoveCalcItem(Item);
    // Messages must not outlive the items they name.
    if (Item && Item->GetWillSoonBeDestroyed() && fCalcMessageContainer)
        fCalcMessageContainer->ItemDestroyed(Item);
    if (!fDestroying) CalcEvent(ceFieldListChange, nullptr);
}

void TCalcModule::Calculate() {
    DoBeforeCalculate();
    DoAfterCalculate();
}

namespace {

// qobject_cast<TSuperCalcModule*> with the answers per class kept: every
// update bracket of a module asks for its document, and the class chain of
// a document is long. Kept for all threads (a clone calculates on a thread of
// its own), without a per-thread look-up on every step of the walk.
TSuperCalcModule* AsDocument(QObject* Object) {
    return InheritsKept<TSuperCalcModule>(Object)
               ? static_cast<TSuperCalcModule*>(Object)
               : nullptr;
}

} // namespace

TSuperCalcModule* TCalcModule::GetOwnerSuperCalcModule() const {
    for (QObject* o = parent(); o; o = o->parent())
        if (auto* document = AsDocument(o)) return document;
    return nullptr;
}

void TCalcModule::BeginUpdate() {
    if (fDestroying) return;
    if (TSuperCalcModule* document = GetOwnerSuperCalcModule()) document->BeginUpdate();
    ++fUpdateCounter;
    if (fCalcMessageContainer) fCalcMessageContainer->BeginUpdate();
    for (TCalcSource* source : fCalcSourceList) source->BeginUpdate();
}

void TCalcModule::EndUpdate(bool WithRefresh, bool /*Initializing*/) {
    if (fDestroying || fControlsDisabled) return;
    if (fUpdateCounter > 0) --fUpdateCounter;
    // By index: a replay may attach or detach sources.
    for (std::size_t i = 0; i < fCalcSourceList.size(); ++i)
        fCalcSourceList[i]->EndUpdate(WithRefresh);
    TSuperCalcModule* document = GetOwnerSuperCalcModule();
    if (document) document->EndUpdate(WithRefresh, false);
    if (!fCalcMessageContainer) return;
    // The container refreshes only as its last bracket closes: only then is
    // it asked whether the document is loading.
    if (WithRefresh && fCalcMessageContainer->GetUpdateCounter() <= 1 && document &&
        document->GetIsLoading() && CastKept<TMainCalcModule>(this))
        WithRefresh = false;
    fCalcMessageContainer->EndUpdate(WithRefresh);
}

bool TCalcModule::CountEmptyBracket() {
    if (fDestroying || fControlsDisabled) return false;
    TSuperCalcModule* document = GetOwnerSuperCalcModule();
    if (!document || !CastKept<TSuperCalcModule>(document->parent()) ||
        !document->KeepsEmptyBracketUnseen())
        return false;
    if (fCalcMessageContainer && fCalcMessageContainer->GetUpdateCounter() <= 0) return false;
    for (const TCalcSource* source : fCalcSourceList)
        if (!source->KeepsEmptyBracketUnseen()) return false;
    document->CountEmptyBracket();
    return true;
}

void TCalcModule::Refresh(bool /*NoHistory*/) {
    if (fControlsDisabled) return;
    fUpdateCounter = 0;
    for (std::size_t i = 0; i < fCalcSourceList.size(); ++i) fCalcSourceList[i]->Refresh();
    if (fCalcMessageContainer) fCalcMessageContainer->Refresh(false);
}

void TCalcModule::SetDetailLevel(TEDetailLevel Value) {
    if (Value == fDetailLevel) return;
    fDetailLevel = Value;
    UpdateState(nullptr);
}

namespace CompCalcLink {

namespace {

// The held modules of this thread and how often each is held: a clone
// calculates on a thread of its own.
QHash<const TCalcModule*, int>& HeldModules() {
    thread_local QHash<const TCalcModule*, int> held;
    return held;
}

} // namespace

TCalcSourceEventsHold::TCalcSourceEventsHold(const TCalcModule* Module) : fModule(Module) {
    ++HeldModules()[fModule];
}

TCalcSourceEventsHold::~TCalcSourceEventsHold() {
    QHash<const TCalcModule*, int>& held = HeldModules();
    auto found = held.find(fModule);
    if (found != held.end() && --*found <= 0) held.erase(found);
}

bool CalcSourceEventsHeld(const TCalcModule* Module) {
    const QHash<const TCalcModule*, int>& held = HeldModules();
    return !held.isEmpty() && held.contains(Module);
}

} // namespace CompCalcLink

void TCalcModule::DoBeforeCalculate() {
    if (BeforeCalculate) BeforeCalculate(this);
    if (!CompCalcLink::CalcSourceEventsHeld(this))
        for (std::size_t i = 0; i < fCalcSourceList.size(); ++i)
            fCalcSourceList[i]->DoBeforeCalculate();
    RemoveMessages();
}

void TCalcModule::DoAfterCalculate() {
    if (fControlsDisabled) return;
    if (!CompCalcLink::CalcSourceEventsHeld(this))
        for (std::size_t i = 0; i < fCalcSourceList.size(); ++i)
            fCalcSourceList[i]->DoAfterCalculate();
    if (AfterCalculate) AfterCalculate(this);
}

void TCalcModule::AddCalcSource(TCalcSource* S) {
    if (!S) return;
    if (!HasCalcSource(S)) fCalcSourceList.push_back(S);
    S->StoreCalcModule(this);
    S->UpdateState(nullptr);
}

void TCalcModule::RemoveCalcSource(TCalcSource* S) {
    if (!S) return;
    S->StoreCalcModule(nullptr);
    if (S->GetLinkedCalcModule() == this) S->StoreLinkedCalcModule(nullptr);
    auto it = std::find(fCalcSourceList.begin(), fCalcSourceList.end(), S);
    if (it != fCalcSourceList.end()) fCalcSourceList.erase(it);
    S->UpdateState(nullptr);
}

bool TCalcModule::HasCalcSource(const TCalcSource* S) const {
    return std::find(fCalcSourceList.begin(), fCalcSourceList.end(), S) != fCalcSourceList.end();
}

TCalcConnector* TCalcModule::ConnectorByName(const QString& Name) const {
    // Case folding keeps the length of a name, so only names of its length
    // can equal it.
    for (TCalcSource* source : fCalcSourceList)
        for (TCalcConnector* connector : source->Connectors()) {
            const QString name = connector->objectName();
            if (SameTextAids::SameTextIgnoringCase(name, Name)) return connector;
        }
    throw EParameterNotFound(rsFatalError() + rsNoConnector(objectName(), Name));
}

void TCalcModule::DoBeforeSave(QString& FileName, bool& CanDo) {
    for (std::size_t i = 0; i < fCalcSourceList.size(); ++i)
        fCalcSourceList[i]->DoBeforeSave(FileName, CanDo);
}

void TCalcModule::DoAfterSave(const QString& FileName) {
    for (std::size_t i = 0; i < fCalcSourceList.size(); ++i)
        fCalcSourceList[i]->DoAfterSave(FileName);
}

void TCalcModule::DoBeforeOpen(QString& FileName, bool& CanDo) {
    for (std::size_t i = 0; i < fCalcSourceList.size(); ++i)
        fCalcSourceList[i]->DoBeforeOpen(FileName, CanDo);
}

void TCalcModule::DoAfterOpen(const QString& FileName, bool Silent) {
    for (std::size_t i = 0; i < fCalcSourceList.size(); ++i)
        fCalcSourceList[i]->DoAfterOpen(FileName, Silent);
}

void TCalcModule::DoBeforeClose() {
    for (std::size_t i = 0; i < fCalcSourceList.size(); ++i) fCalcSourceList[i]->DoBeforeClose();
}

void TCalcModule::CalcEvent(tCalcEvent Event, TCalcItem* Info) {
    if (fDestroying) return;
    if (!GetEnabled()) {
        SetEnabled(false);
        return;
    }
    if (Info && Info->GetIsSource()) {
        // By index: a receiver may relink while it is told.
        const std::vector<TCalcItem*>& targets = Info->TargetCalcItems();
        for (std::size_t i = 0; i < targets.size(); ++i) {
            TCalcItem* target = targets[i];
            // A multi-switch's target that took its new status has told its
            // module itself; told again, the module would calculate once more.
            if (Event == ceValueFieldChange && TCustomCalcMultiSwitch::ToldBySource(Info, target))
                continue;
            if (TCalcModule* module = target->CalcModule(); module && !module->IsDestroying())
                module->CalcEvent(Event, target);
        }
    }
    if (Event == ceValueFieldChange && Info) {
        const bool mayCalculate =
            !ItemCast<TOutputParameter>(Info) ||
            (CheckOutputParameter && fCalcOnOutputParamChange && !GetTranslating());
        if (mayCalculate && GetActive() && GetEnabled() && !Info->GetReadOnly() &&
            Info != tOwnResult)
            CalculateAfterValueChange(this);
    }
    if (fDestroying) return;
    for (std::size_t i = 0; i < fCalcSourceList.size(); ++i)
        fCalcSourceList[i]->CalcEvent(Event, Info);
}

// ---- messages -------------------------------------------------------------------------

namespace {

// Messages of one class (and its descendants) that the module posted.
int32_t TypedCount(const TCalcMessageContainer* Container, const TCalcModule* Module,
                   TCalcMessageClass Type) {
    return Container ? Container->GetTypedMessageCountOf(Module, Type) : 0;
}

} // namespace

int32_t TCalcModule::GetMessageCount() const {
    return TypedCount(fCalcMessageContainer, this, TCalcMessage::ClassType());
}

int32_t TCalcModule::GetErrorCount() const {
    return TypedCount(fCalcMessageContainer, this, tCalcError::ClassType());
}

int32_t TCalcModule::GetFatalWarningCount() const {
    return TypedCount(fCalcMessageContainer, this, tCalcFatalWarning::ClassType());
}

int32_t TCalcModule::GetWarningCount() const {
    return TypedCount(fCalcMessageContainer, this, tCalcWarning::ClassType());
}

int32_t TCalcModule::GetHintCount() const {
    return TypedCount(fCalcMessageContainer, this, tCalcHint::ClassType());
}

int32_t TCalcModule::GetCorrectCount() const {
    return TypedCount(fCalcMessageContainer, this, tCalcCorrect::ClassType());
}

void TCalcModule::RemoveMessages() {
    if (!fCalcMessageContainer) return;
    fCalcMessageContainer->RemoveMessagesOfItemsOf(this);
    fCalcMessageContainer->DoAfterCalculate(false);
}

void TCalcModule::RemoveMessagesOf(std::span<TCalcItem* const> Items, bool OnlyIfNotEmpty,
                                   int32_t MessageNo) {
    if (!fCalcMessageContainer) return;
    for (TCalcItem* item : Items) {
        if (!item || (OnlyIfNotEmpty && !item->GetText().isEmpty())) continue;
        fCalcMessageContainer->RemoveMessagesOf(this, item, MessageNo);
    }
    if (GetUpdateCounter() == 0) fCalcMessageContainer->DoAfterCalculate(false);
}

void TCalcModule::RemoveMessagesOfAssignedParameters(std::span<TCalcItem* const> Items) {
    if (!fCalcMessageContainer) return;
    for (TCalcItem* item : Items)
        if (const auto* p = ParameterCast(item); p && IsAvail(p->GetValue()))
            fCalcMessageContainer->RemoveMessagesOf(this, item, -1);
    if (GetUpdateCounter() == 0) fCalcMessageContainer->DoAfterCalculate(false);
}

void TCalcModule::CreateMessage(TCalcMessageClass MessageClass, int32_t MessageNo,
                                const QString& Text, std::span<TCalcItem* const> Items,
                                int8_t Importance) {
    if (!fCalcMessageContainer) return;
    fCalcMessageContainer->CreateMessage(MessageClass, MessageNo, Importance, {}, Items, this,
                                         Rtl::Translate(Text), -1, -1);
}

void TCalcModule::CreateMessage(int32_t MessageNo, std::span<TCalcItem* const> Items,
                                int8_t Importance) {
    CreateMessage(MessageNo, Items, {}, Importance);
}

void TCalcModule::CreateMessage(int32_t MessageNo, std::span<TCalcItem* const> Items,
                                std::initializer_list<Rtl::TFormatArg> Constants,
                                int8_t Importance) {
    if (!fCalcMessageContainer) return;
    fCalcMessageContainer->CreateCatalogueMessage(this, MessageNo, Items, Constants, Importance);
}

void TCalcModule::GetTroubleMakers(std::vector<TCalcItem*>& List) const {
    if (fCalcMessageContainer) fCalcMessageContainer->AppendItemsOf(this, List);
}

// ---- parameter checks -----------------------------------------------------------------

namespace {

// Whether the item of a compound module is shown as a result of the main
// module, which no person can enter.
bool StandsForAResult(TCalcItem* Item) {
    TCalcItem* shown = Representative(Item);
    if (shown == Item) return false;
    const TCalcParameter* p = ParameterCast(shown);
    return p && !p->GetCanModify();
}

} // namespace

void TCalcModule::CheckParameters(std::span<TCalcItem* const> Items, bool ShowCalculationFails) {
    for (TCalcItem* item : Items) {
        if (!item) continue;
        TCalcItem* const one[] = {item};
        // Asked only where it decides: most parameters checked have a value.
        const auto inPlay = [item] {
            return item->GetIsTarget() ||
                   (item->GetIsUsed() && item->GetUtilized() && item->GetEnabled());
        };
        if (auto* p = ParameterCast(item)) {
            if (IsAvail(p->GetCalcValue())) {
                if (p->GetInputState() != isUser && p->GetIsApproximated())
                    CreateMessage(102, one, cNormal);
                continue;
            }
            const bool empty = p->GetText().isEmpty();
            if (p->GetInputState() == isCalculated) {
                if (empty) {
                    if (p->GetCanModify() || ShowCalculationFails) CalculationFails(one, false);
                } else if (p->GetOutDated()) {
                    CreateMessage(925, one, cNegligible - 3);
                } else {
                    CreateMessage(120, one,
                                  {p->ConvertToUnitString(p->GetLowerBound()),
                                   p->ConvertToUnitString(p->GetUpperBound())},
                                  cNormal);
                }
                continue;
            }
            if (!inPlay()) continue;
            if (empty) {
                // An input that stands for a result (a medium's state at an
                // outlet the module calculates) is no value a person enters:
                // the result is what cannot be calculated.
                if (StandsForAResult(item))
                    CalculationFails(one, false);
                else if (p->GetCanModify())
                    CreateMessage(101, one, cNormal);
            } else {
                CreateMessage(120, one,
                              {p->ConvertToUnitString(p->GetLowerBound()),
                               p->ConvertToUnitString(p->GetUpperBound())},
                              cNormal);
            }
            continue;
        }
        if (auto* dataList = CastKept<TDataListSwitch>(item);
            dataList && !item->GetText().isEmpty()) {
            // A user's text, or a database text without a choice, must name a value.
            const tInputState state = item->GetInputState();
            if ((state == isUser && !item->GetModified()) ||
                (state == isDataBase && dataList->GetSwitchStatus() == -1)) {
                const int position = dataList->GetValueList()->IndexOf(item->GetText());
                if (position < 0)
                    CreateMessage(118, one, cNormal);
                else
                    dataList->SetSwitchStatus(position);
            }
            continue;
        }
        if (item->GetText().isEmpty() && item->GetInputState() < isCalculated && inPlay()) {
            if (item->GetCanModify())
                CreateMessage(101, one, cNormal);
            else
                CalculationFails(one, false);
        }
    }
}

void TCalcModule::CalculationFails(std::span<TCalcItem* const> Items, bool OnlyCalculated) {
    for (TCalcItem* item : Items) {
        if (!item || !item->GetIsUsed() || !item->GetUtilized() || !item->GetEnabled()) continue;
        if (item->GetInputState() != isUser || !OnlyCalculated) {
            TCalcItem* const one[] = {item};
            CreateMessage(103, one, cNormal);
        }
    }
}

void TCalcModule::CheckWarningBounds(std::span<TCalcItem* const> Items, Extended Lower,
                                     Extended Upper) {
    for (TCalcItem* item : Items) {
        auto* p = ParameterCast(item);
        if (!p || IsNA(p->GetValue())) continue;
        const Extended v = p->GetCalcValue();
        if (v >= Lower && v <= Upper) continue;
        TCalcItem* const one[] = {item};
        CreateMessage(119, one, {p->ConvertToUnitString(Lower), p->ConvertToUnitString(Upper)},
                      cNormal);
    }
}

void TCalcModule::EnableParameters(std::span<TCalcItem* const> Items) {
    bool changed = false;
    for (TCalcItem* item : Items)
        if (item && !item->GetEnabled()) {
            item->SetEnabled(true);
            changed = true;
        }
    if (changed) CalcEvent(ceUpdateState, nullptr);
}

void TCalcModule::DisableParameters(std::span<TCalcItem* const> Items) {
    bool changed = false;
    for (TCalcItem* item : Items)
        if (item && item->GetEnabled()) {
            item->SetEnabled(false);
            changed = true;
        }
    if (changed) CalcEvent(ceUpdateState, nullptr);
}

void TCalcModule::MakeUtilized(std::span<TCalcItem* const> Items) {
    for (TCalcItem* item : Items)
        if (item) item->SetUtilized(true);
}

void TCalcModule::MakeNotUtilized(std::span<TCalcItem* const> Items) {
    for (TCalcItem* item : Items)
        if (item) item->SetUtilized(false);
}

// ---- TModuleUpdateScope ---------------------------------------------------------------

TModuleUpdateScope::TModuleUpdateScope(TAncestorCalcModule* Module, bool WithRefresh)
    : fModule(Module && !Module->IsDestroying() ? Module : nullptr), fWithRefresh(WithRefresh),
      fUncaught(std::uncaught_exceptions()) {
    if (fModule) fModule->BeginUpdate();
}

TModuleUpdateScope::~TModuleUpdateScope() noexcept(false) {
    if (!fModule || fModule->IsDestroying()) return;
    // Whether the scope is left by a failure is asked only when closing the
    // bracket fails: inside the handler the failure of EndUpdate counts no
    // longer, one that leaves the scope still does.
    try {
        fModule->EndUpdate(fWithRefresh, false);
    } catch (...) {
        // The failure that leaves the scope is the one to report.
        if (std::uncaught_exceptions() > fUncaught) return;
        throw;
    }
}

// ---- TCalculationsAfterScope ----------------------------------------------------------

void CompCalcLink::CalculateAfterWriters(const QMetaObject* ModuleClass) {
    RegisterClass(gAfterWriterClasses, ModuleClass, "CalculateAfterWriters");
}

void CompCalcLink::CalculateReachedAfterTheOthersNoted(const QMetaObject* ModuleClass) {
    RegisterClass(gLeavingClasses, ModuleClass, "CalculateReachedAfterTheOthersNoted");
}

TOwnResultScope::TOwnResultScope(const TCalcItem* Item) : fOuter(tOwnResult) {
    tOwnResult = Item;
}

TOwnResultScope::~TOwnResultScope() {
    tOwnResult = fOuter;
}

TCalculationsAfterScope::TCalculationsAfterScope()
    : fUncaught(std::uncaught_exceptions()), fFrom(tPostponedCalculations.size()),
      // Opened by the module's own calculation, not by one it started.
      fLeaves(!tRunningCalculations.empty() && tRunningCalculations.back().LeavesReached) {
    ++tPostponingScopes;
}

TCalculationsAfterScope::~TCalculationsAfterScope() noexcept(false) {
    --tPostponingScopes;
    if (std::uncaught_exceptions() > fUncaught) {
        // The failure that leaves the scope is the one to report.
        tPostponedCalculations.resize(std::min(fFrom, tPostponedCalculations.size()));
        return;
    }
    if (!fLeaves) CalculatePostponed(fFrom);
}

TCalculateReachedScope::TCalculateReachedScope(std::initializer_list<const TSuperCalcModule*> Order)
    : fUncaught(std::uncaught_exceptions()), fFrom(tPostponedCalculations.size()) {
    ++tPostponingScopes;
    ++tReachedScopes;
    if (Order.size() > 0) {
        fOuterOrder = std::move(tReachedOrder);
        tReachedOrder.assign(Order.begin(), Order.end());
        fOrdered = true;
    }
}

TCalculateReachedScope::~TCalculateReachedScope() noexcept(false) {
    // The calculations at the close still postpone what they reach: each
    // module calculates after those that write into it.
    const auto close = qScopeGuard([this] {
        if (fOrdered) tReachedOrder = std::move(fOuterOrder);
        --tReachedScopes;
        --tPostponingScopes;
    });
    if (std::uncaught_exceptions() > fUncaught) {
        tPostponedCalculations.resize(std::min(fFrom, tPostponedCalculations.size()));
        return;
    }
    CalculatePostponed(fFrom);
}

// ---- TMainCalcModule ------------------------------------------------------------------

TMainCalcModule::TMainCalcModule(QObject* AOwner) : TCalcModule(AOwner) {
    fIdentifier = NewText(this, "Kennung", dlLow);
    fRevisor = NewText(this, "Bearbeiter", dlHigh);
    fAuthor = NewText(this, "Autor", dlHigh);
    fWhenCreated = new tHeaderParameter(this, qDateTime);
    fWhenCreated->SetCaption(QStringLiteral("Angelegt am"));
    fWhenCreated->SetDetailLevel(dlHigh);
    fWhenCreated->SetReadOnly(true);
    fWhenModified = new tHeaderParameter(this, qDateTime);
    fWhenModified->SetCaption(QStringLiteral("Geaendert am"));
    fWhenModified->SetDetailLevel(dlHigh);
    fWhenModified->SetReadOnly(true);
    fPEnv = new TModifyParameter(this, qPressureBar);
    InitPEnv(fPEnv);
    ApplyOptionsPEnv(fPEnv);
}

TMainCalcModule::~TMainCalcModule() = default;

void TMainCalcModule::AddCalcSource(TCalcSource* S) {
    TCalcModule::AddCalcSource(S);
    if (S && fSuperCalcModule && S->GetLinkedCalcModule() == fSuperCalcModule) {
        fSuperCalcModule->AddCalcSource(S);
        S->StoreCalcModule(this);
    }
}

void TMainCalcModule::RemoveCalcSource(TCalcSource* S) {
    TCalcModule::RemoveCalcSource(S);
    if (S && fSuperCalcModule && S->GetLinkedCalcModule() == fSuperCalcModule) {
        fSuperCalcModule->RemoveCalcSource(S);
        S->StoreLinkedCalcModule(nullptr);
    }
}

int32_t TMainCalcModule::GetUpdateCounter() const {
    return fSuperCalcModule ? std::max(fUpdateCounter, fSuperCalcModule->GetUpdateCounter())
                            : fUpdateCounter;
}

void TMainCalcModule::Calculate() {
    IncCalcCounter();
    if (fSuperCalcModule && fSuperCalcModule->BeforeCalculate)
        fSuperCalcModule->BeforeCalculate(this);
    TCalcModule::Calculate();
    if (fSuperCalcModule && fSuperCalcModule->AfterCalculate)
        fSuperCalcModule->AfterCalculate(this);
}

void TMainCalcModule::Clone(QObject* AOwner, TAncestorCalcModule*& AClone,
                            TCalcMessageContainer* Container) {
    if (fSuperCalcModule)
        fSuperCalcModule->Clone(AOwner, AClone, Container);
    else
        TCalcModule::Clone(AOwner, AClone, Container);
}

void TMainCalcModule::IncCalcCounter() {
    if (fSuperCalcModule) fSuperCalcModule->IncCalcCounter();
}

bool TMainCalcModule::GetIterationFailed() const {
    return fSuperCalcModule && fSuperCalcModule->GetIterationFailed();
}

// ---- TCMAuthors -----------------------------------------------------------------------

TCMAuthors::TCMAuthors(QObject* AOwner) : TCalcModule(AOwner) {
    fRevisor = NewText(this, "Bearbeiter", dlHigh);
    fAuthor = NewText(this, "Autor", dlHigh);
    fPEnv = new TModifyParameter(this, qPressureBar);
    InitPEnv(fPEnv);
    BuildParameterList();
    ApplyOptionsPEnv(fPEnv);
}

TCMAuthors::~TCMAuthors() = default;

void TCMAuthors::Calculate() {
    DoBeforeCalculate();
    CompCalcLink::TryFinally(
        [&] {
            if (fAuthor->GetInputState() != isUser) fAuthor->SetText(fOriginalAuthor);
            if (fRevisor->GetInputState() != isUser) fRevisor->SetText(fOriginalRevisor);
            if (IsNA(fPEnv->GetValue())) {
                ApplyOptionsPEnv(fPEnv);
                fPEnv->SetDetailLevel(dlHigh);
            } else if (MathUtil::Equal(fPEnv->GetValue(), OptionsPEnv(), BasicDecl::cDigits())) {
                fPEnv->SetDetailLevel(dlHigh);
            } else {
                TCalcItem* const items[] = {fPEnv};
                CreateMessage(139, items, cNormal);
                fPEnv->SetDetailLevel(dlLow);
            }
        },
        [&] { DoAfterCalculate(); });
}

// ---- TCalcModuleDummy -----------------------------------------------------------------

TCalcModuleDummy::TCalcModuleDummy(QObject* AOwner)
    : TCalcModule(AOwner), fParameter(new TInputParameter(this, qNoUnit)) {
    BuildParameterList();
}

TCalcModuleDummy::~TCalcModuleDummy() = default;

// ---- TCompoundCalcModule --------------------------------------------------------------

TCompoundCalcModule::TCompoundCalcModule(QObject* AOwner) : QObject(AOwner) {}

TCompoundCalcModule::~TCompoundCalcModule() = default;

void TCompoundCalcModule::SetActive(bool Value) {
    fActive = Value;
    ForOwned(
        this, [&](TAncestorCalcModule* m) { m->SetActive(Value); },
        [&](TCompoundCalcModule* c) { c->SetActive(Value); });
}

void TCompoundCalcModule::SetReadOnly(bool Value) {
    if (Value == fReadOnly) return;
    fReadOnly = Value;
    ForOwned(
        this, [&](TAncestorCalcModule* m) { m->SetReadOnly(Value); },
        [&](TCompoundCalcModule* c) { c->SetReadOnly(Value); });
}

bool TCompoundCalcModule::GetTranslating() const {
    if (const auto* owner = CastKept<TAncestorCalcModule>(parent()))
        return owner->GetTranslating();
    if (const auto* compound = CastKept<TCompoundCalcModule>(parent()))
        return compound->GetTranslating();
    return fTranslating > 0;
}

void TCompoundCalcModule::BeforeTranslate() {
    ++fTranslating;
    ForOwned(
        this, [](TAncestorCalcModule* m) { m->DoBeforeTranslate(); },
        [](TCompoundCalcModule* c) { c->BeforeTranslate(); });
}

void TCompoundCalcModule::AfterTranslate() {
    std::exception_ptr failure;
    try {
        ForOwned(
            this, [](TAncestorCalcModule* m) { m->DoAfterTranslate(); },
            [](TCompoundCalcModule* c) { c->AfterTranslate(); });
    } catch (...) {
        failure = std::current_exception();
    }
    if (fTranslating > 0) --fTranslating;
    if (failure) std::rethrow_exception(failure);
}

void TCompoundCalcModule::AfterStorno() {
    ForOwned(
        this, [](TAncestorCalcModule* m) { m->AfterStorno(); },
        [](TCompoundCalcModule* c) { c->AfterStorno(); });
}

void TCompoundCalcModule::Calculate() {
    if (!fActive) return;
    ForOwned(
        this, [](TAncestorCalcModule* m) { m->Calculate(); },
        [](TCompoundCalcModule* c) { c->Calculate(); });
}

void TCompoundCalcModule::Loaded() {
    ForOwned(
        this, [](TAncestorCalcModule* m) { m->Loaded(); },
        [](TCompoundCalcModule* c) { c->Loaded(); });
}

// ---- tWatchDog ------------------------------------------------------------------------

tWatchDog::tWatchDog() {
    SetModIntervall();
}

void tWatchDog::SetClock(std::function<int64_t()> Clock) {
    fClock = std::move(Clock);
}

int64_t tWatchDog::Now() const {
    if (fClock) return fClock();
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

void tWatchDog::SetModIntervall() {
    // (2.3125 - 0.325 d + 0.0125 d^2) * interval, computed in ten-thousandths
    // so that the ties of the rounding are exact.
    const int64_t d = BasicDecl::cDigits();
    const int64_t factor = 23125 - 3250 * d + 125 * d * d;
    fModIntervall = static_cast<int32_t>(DivRoundHalfEven(factor * fIntervall, 10000));
}

void tWatchDog::Start(int32_t MinDigits, TCalcModule* Reporter) {
    fReporter = Reporter;
    SetMinDigits(MinDigits);
    SetEnabled(true);
}

void tWatchDog::Stopp() {
    SetEnabled(false);
    fReporter = nullptr;
}

void tWatchDog::SetEnabled(bool Value) {
    if (Value == fEnabled) return;
    fEnabled = Value;
    if (Value) {
        fMaxDigits = fDigitsStore = BasicDecl::cDigits();
        fCursorStore = ScreenCursor();
        Reset();
    } else {
        BasicDecl::SetCDigits(fDigitsStore);
        SetScreenCursor(fCursorStore);
    }
}

void tWatchDog::Reset() {
    if (!fEnabled) return;
    fStartTime = Now();
    BasicDecl::SetCDigits(fMaxDigits);
    SetScreenCursor(fCursorStore);
    SetModIntervall();
}

bool tWatchDog::Check() {
    if (!fEnabled || BasicDecl::cDigits() <= fMinDigits) return false;
    const int64_t now = Now();
    if (now - fStartTime <= fModIntervall) return false;
    SetScreenCursor(Qt::WaitCursor);
    fStartTime = now;
    BasicDecl::SetCDigits(BasicDecl::cDigits() - 1);
    SetModIntervall();
    ReportPrecision();
    return true;
}

void tWatchDog::ReportPrecision() {
    TCalcModule* module = fReporter.data();
    if (!module || module->IsDestroying()) return;
    TCalcMessageContainer* container = module->GetCalcMessages();
    if (!container) return;
    container->RemoveMessagesOf(module, nullptr, cPrecisionHintNo);
    container->CreateMessage(tCalcHint::ClassType(), cPrecisionHintNo, cNormal, {}, {}, module,
                             rsPrecisionLowered(int32_t(BasicDecl::cDigits()), fMaxDigits), -1, -1);
}

void tWatchDog::SetIntervall(int32_t Value) {
    fIntervall = Value;
    SetModIntervall();
}

void tWatchDog::SetMinDigits(int32_t Value) {
    fMinDigits = Value;
    if (BasicDecl::cDigits() < Value) BasicDecl::SetCDigits(Value);
}

void tWatchDog::SetMaxDigits(int32_t Value) {
    fMaxDigits = Value;
    if (BasicDecl::cDigits() > Value) BasicDecl::SetCDigits(Value);
}
