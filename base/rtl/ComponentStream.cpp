#include "base/rtl/ComponentStream.h"

#include "base/rtl/ClassRegistry.h"
#include "base/rtl/Classes.h"
#include "base/rtl/Exceptions.h"
#include "base/rtl/FloatFormat.h"
#include "base/rtl/FormatSettings.h"
#include "base/rtl/Streams.h"
#include "base/rtl/TryFinally.h"

#include <QCoreApplication>
#include <QMetaEnum>
#include <QMetaProperty>
#include <QObject>
#include <QStringDecoder>
#include <QVarLengthArray>
#include <QWidget>
#include <QtEndian>
#include <algorithm>
#include <bit>
#include <cstring>
#include <functional>
#include <limits>
#include <mutex>
#include <tuple>
#include <type_traits>
#include <typeinfo>
#include <unordered_map>
#include <utility>
#include <vector>

namespace {

const char cSignature[4] = {'T', 'P', 'F', '0'};
// Nesting of objects and lists a stream may have; deeper input is corrupt.
constexpr int cMaxDepth = 64;

[[noreturn]] void Corrupt(const QString& detail = QString()) {
    throw EReadError(detail.isEmpty() ? QStringLiteral("Invalid stream format")
                                      : QStringLiteral("Invalid stream format: %1").arg(detail));
}

bool IsAscii(const QString& s) {
    for (QChar c : s)
        if (c.unicode() > 0x7F) return false;
    return true;
}

// A short text as tag, length and bytes at At, each character tested while
// it is copied: true when every one is plain; otherwise the bytes put there
// count for nothing.
[[gnu::always_inline]] inline bool PutShortPlain(char* At, const QString& Value) {
    const qsizetype size = Value.size();
    const QChar* units = Value.constData();
    char16_t any = 0;
    for (qsizetype i = 0; i < size; ++i) {
        const char16_t unit = units[i].unicode();
        any |= unit;
        At[2 + i] = char(unit);
    }
    if (any > 0x7F) return false;
    At[0] = char(vaString);
    At[1] = char(static_cast<uint8_t>(size));
    return true;
}

// Pointers spread over a table of a power of two entries (by the high bits
// of a multiplication, which the alignment of the low bits does not cluster).
inline std::size_t PointerHash(const void* pointer) {
    return std::size_t((uint64_t(reinterpret_cast<std::uintptr_t>(pointer)) *
                        UINT64_C(0x9E3779B97F4A7C15)) >>
                       32);
}

// A name of at most 255 ASCII characters: its bytes are its UTF-8 and its
// length fits the length byte, so it goes out as it is.
inline bool IsShortAscii(const char* text, std::size_t length) {
    return length <= 255 && std::all_of(text, text + length, [](char c) {
               return static_cast<unsigned char>(c) < 0x80;
           });
}

// The value an identifier goes out as: the names of the constants stand for
// their own value, any other name is an identifier (vaIdent).
template <class Text> TValueType IdentValueOf(const Text& ident) {
    auto is = [&ident](const char* s) {
        return ident.compare(QLatin1StringView(s), Qt::CaseInsensitive) == 0;
    };
    if (is("False")) return vaFalse;
    if (is("True")) return vaTrue;
    if (is("Null")) return vaNull;
    if (is("nil")) return vaNil;
    return vaIdent;
}

bool IsIntegerTag(TValueType t) {
    return t == vaInt8 || t == vaInt16 || t == vaInt32 || t == vaInt64;
}

bool IsTextTag(TValueType t) {
    return t == vaString || t == vaLString || t == vaWString || t == vaUTF8String;
}

bool IsFloatTag(TValueType t) {
    return t == vaExtended || t == vaSingle || t == vaDouble || t == vaDate || t == vaCurrency;
}

QStringList LinesOf(const QVariant& value) {
    if (value.metaType() == QMetaType::fromType<QStringList>()) return value.toStringList();
    const TStringList* list = value.value<TStringList*>();
    return list ? list->ToQStringList() : QStringList();
}

} // namespace

TFiler::~TFiler() = default;

IStreamPersistent::~IStreamPersistent() = default;

// ---------------------------------------------------------------- helpers

namespace ComponentStream {

TPropKind PropKind(const QMetaProperty& prop) {
    if (prop.isFlagType()) return pkSet;
    if (prop.isEnumType()) return pkEnumeration;
    const QMetaType t = prop.metaType();
    switch (t.id()) {
    case QMetaType::Bool:
        return pkBoolean;
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::SChar:
    case QMetaType::UChar:
        return pkInteger;
    case QMetaType::Long:
    case QMetaType::ULong:
        return sizeof(long) == 8 ? pkInt64 : pkInteger;
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        return pkInt64;
    case QMetaType::Char:
        return pkChar;
    case QMetaType::QChar:
    case QMetaType::Char16:
        return pkWChar;
    case QMetaType::Float:
    case QMetaType::Double:
        return pkFloat;
    case QMetaType::QString:
        return pkString;
    case QMetaType::QByteArray:
        return pkBinary;
    case QMetaType::QStringList:
        return pkStringList;
    case QMetaType::QVariant:
        return pkVariant;
    default:
        break;
    }
    if (t == QMetaType::fromType<long double>()) return pkFloat;
    if (t == QMetaType::fromType<TStringList*>()) return pkStringList;
    if (t.flags() & QMetaType::PointerToQObject) return pkClass;
    if (t.flags() & QMetaType::IsEnumeration) return pkEnumeration;
    if (QByteArray(t.name()).startsWith("std::function<")) return pkMethod;
    return pkUnknown;
}

} // namespace ComponentStream

namespace {

using ComponentStream::PropKind;

// The property types the writer reads without a QVariant.
enum TDirectRead : uint8_t {
    drNone, drBool, drInt, drString, drLongDouble, drDouble, drFloat, drEnum, drStringList,
    drObject
};

// One key of an enumeration as the writer writes it: a constant's name
// (False, True, Null, nil) as its tag alone, any other name as vaIdent, its
// length and its bytes.
struct TEnumKey {
    int Value = 0;
    const char* Key = nullptr;
    // The bytes that go out, unless the name is longer than 255 bytes or
    // not ASCII: it then goes out through WriteIdent.
    QByteArray Bytes;
    bool Short = true;
};

// What the writer needs of one property, looked up once per class: the
// class infos that steer it are found by name, which is slow per object.
struct TPropertyPlan {
    QMetaProperty Prop;
    TPropKind Kind = pkUnknown;
    // How the value is read without a QVariant, and the generated accessor
    // of the declaring class with the property's index there.
    TDirectRead Direct = drNone;
    QMetaObject::Data::StaticMetacallFunction StaticCall = nullptr;
    int RelativeIndex = -1;
    // An enumeration's width in bytes and whether it is unsigned.
    int EnumSize = 0;
    bool EnumUnsigned = false;
    // The name as it goes into the stream, and as the meta object has it.
    QByteArray NameUtf8;
    const char* Name = nullptr;
    // The name as the direct reads write it (a string list's with
    // ".Strings"), in a block of fixed size when it fits one, else
    // PaddedSize -1: the property loop copies the whole block without
    // looking at the length.
    static constexpr qsizetype cPadSize = 32;
    char PaddedName[cPadSize] = {};
    qsizetype PaddedSize = -1;
    // Q_CLASSINFO("stored:<Name>", "<method>") is declared, with its method.
    bool HasStoredMethod = false;
    QByteArray StoredMethod;
    // Q_CLASSINFO("owned:<Name>", "") is declared.
    bool OwnedByName = false;
    // The property has a setter (as QMetaProperty::isWritable tells).
    bool Writable = false;
    // An object property that the property loop looks at whenever it
    // looks at the object: stored, with no method that decides it.
    bool AlwaysInLoop = false;
    // What the property loop does with the property when it reads the common
    // types directly, found once for the class from the fields above:
    // dsWrite writes its name and value (always stored, a value read without
    // a QVariant, with a setter), dsSkip passes it over (the same without a
    // setter), dsStrings writes it as a TStringList read directly (always
    // stored), dsLook goes through every test.
    enum TDirectStep : uint8_t { dsLook, dsWrite, dsSkip, dsStrings };
    TDirectStep DirectStep = dsLook;
    // The same with the read of a dsWrite in it, so that the loop branches
    // once: the read itself (drBool to drEnum) for dsWrite, else one of
    // the steps below.
    enum TLoopStep : uint8_t {
        lsLook = drNone,
        lsLastWrite = drEnum,
        lsSkip = drStringList,
        lsStrings = drObject
    };
    uint8_t LoopStep = lsLook;
    // A registered enumeration (QMetaProperty::isEnumType), with its keys in
    // the enumeration's order; DenseKeys when the values are 0, 1, 2, ...
    bool IsEnum = false;
    bool DenseKeys = false;
    std::vector<TEnumKey> EnumKeys;
};

// The owned objects found behind a component's own properties.
struct TOwnedObjects {
    QVarLengthArray<const QObject*, 16> Items;
};

// Whether an object is one of a few, or one of many (a document owns hundreds
// of items): these are looked up in a table of a power of two entries, at
// most half of them used.
class TObjectSet {
public:
    explicit TObjectSet(const QVarLengthArray<const QObject*, 16>& objects) : fObjects(objects) {
        if (objects.size() <= 8) return;
        fSlots.assign(std::bit_ceil(std::size_t(2 * objects.size())), nullptr);
        const std::size_t mask = fSlots.size() - 1;
        for (const QObject* object : objects) {
            std::size_t i = PointerHash(object) & mask;
            while (fSlots[i] && fSlots[i] != object)
                i = (i + 1) & mask;
            fSlots[i] = object;
        }
    }
    bool Contains(const QObject* object) const {
        if (fSlots.empty())
            return std::find(fObjects.cbegin(), fObjects.cend(), object) != fObjects.cend();
        const std::size_t mask = fSlots.size() - 1;
        for (std::size_t i = PointerHash(object) & mask; fSlots[i]; i = (i + 1) & mask)
            if (fSlots[i] == object) return true;
        return false;
    }

private:
    const QVarLengthArray<const QObject*, 16>& fObjects;
    std::vector<const QObject*> fSlots;
};

struct TClassPlan {
    // The readable, stored properties but objectName, in declaration order.
    std::vector<TPropertyPlan> Stored;
    // Every property holding an object, in declaration order.
    std::vector<TPropertyPlan> Objects;
    // Q_CLASSINFO("owned:*", "<Class>"), else empty.
    QByteArray OwnedClass;
    bool WithChildren = true;
};

TDirectRead DirectReadOf(const QMetaProperty& prop, TPropKind kind) {
    const QMetaType t = prop.metaType();
    switch (kind) {
    case pkBoolean:
        return t.id() == QMetaType::Bool ? drBool : drNone;
    case pkInteger:
        return t.id() == QMetaType::Int ? drInt : drNone;
    case pkString:
        return drString;
    case pkFloat:
        if (t == QMetaType::fromType<long double>()) return drLongDouble;
        if (t.id() == QMetaType::Double) return drDouble;
        return t.id() == QMetaType::Float ? drFloat : drNone;
    case pkEnumeration: {
        // Also an enumeration the meta object has no keys of: it goes out as
        // its number, which the value of its width and sign is, as a QVariant
        // converts it.
        const qsizetype size = t.sizeOf();
        const bool sized = size == 1 || size == 2 || size == 4 || size == 8;
        return (t.flags() & QMetaType::IsEnumeration) && sized ? drEnum : drNone;
    }
    case pkStringList:
        return t == QMetaType::fromType<TStringList*>() ? drStringList : drNone;
    case pkClass:
        return drObject;
    default:
        return drNone;
    }
}

TPropertyPlan PlanOf(const QMetaObject* mo, const QMetaProperty& prop) {
    TPropertyPlan plan;
    plan.Prop = prop;
    plan.Kind = PropKind(prop);
    const QMetaObject* declaring = prop.enclosingMetaObject();
    if (declaring && declaring->d.static_metacall) {
        plan.Direct = DirectReadOf(prop, plan.Kind);
        plan.StaticCall = declaring->d.static_metacall;
        plan.RelativeIndex = prop.relativePropertyIndex();
        plan.EnumSize = int(prop.metaType().sizeOf());
        plan.EnumUnsigned = (prop.metaType().flags() & QMetaType::IsUnsignedEnumeration) != 0;
    }
    plan.NameUtf8 = QString::fromLatin1(prop.name()).toUtf8();
    plan.Name = prop.name();
    const QByteArray padded =
        plan.Direct == drStringList ? plan.NameUtf8 + ".Strings" : plan.NameUtf8;
    if (padded.size() <= TPropertyPlan::cPadSize) {
        std::memcpy(plan.PaddedName, padded.constData(), std::size_t(padded.size()));
        plan.PaddedSize = padded.size();
    }
    const int stored = mo->indexOfClassInfo(QByteArray("stored:") + prop.name());
    if (stored >= 0) {
        plan.HasStoredMethod = true;
        plan.StoredMethod = mo->classInfo(stored).value();
    }
    plan.OwnedByName = mo->indexOfClassInfo(QByteArray("owned:") + prop.name()) >= 0;
    plan.Writable = prop.isWritable();
    if (prop.isEnumType()) {
        // The keys as QMetaEnum::valueToKey goes through them, the first of
        // a value winning.
        plan.IsEnum = true;
        plan.DenseKeys = true;
        const QMetaEnum enumerator = prop.enumerator();
        for (int k = 0; k < enumerator.keyCount(); ++k) {
            TEnumKey key;
            key.Value = enumerator.value(k);
            key.Key = enumerator.key(k);
            const std::size_t length = std::strlen(key.Key);
            key.Short = IsShortAscii(key.Key, length);
            if (key.Short) {
                const TValueType type = IdentValueOf(QLatin1StringView(key.Key, qsizetype(length)));
                key.Bytes.append(char(type));
                if (type == vaIdent) {
                    key.Bytes.append(char(static_cast<uint8_t>(length)));
                    key.Bytes.append(key.Key, qsizetype(length));
                }
            }
            plan.DenseKeys = plan.DenseKeys && key.Value == k;
            plan.EnumKeys.push_back(std::move(key));
        }
    }
    return plan;
}

// The key QMetaEnum::valueToKey gives for the value, else nullptr.
[[gnu::always_inline]] inline const TEnumKey* EnumKeyOf(const TPropertyPlan& prop, int64_t value) {
    const int v = int(value);
    const std::vector<TEnumKey>& keys = prop.EnumKeys;
    if (prop.DenseKeys) return v >= 0 && std::size_t(v) < keys.size() ? &keys[std::size_t(v)] : nullptr;
    for (const TEnumKey& key : keys)
        if (key.Value == v) return &key;
    return nullptr;
}

// Class plans live as long as the process: meta objects of compiled classes
// do not go away.
const TClassPlan& ClassPlan(const QMetaObject* mo) {
    static std::mutex guard;
    static std::unordered_map<const QMetaObject*, std::unique_ptr<TClassPlan>> plans;
    const std::lock_guard<std::mutex> lock(guard);
    std::unique_ptr<TClassPlan>& plan = plans[mo];
    if (plan) return *plan;
    auto made = std::make_unique<TClassPlan>();
    for (int i = 0; i < mo->propertyCount(); ++i) {
        const QMetaProperty prop = mo->property(i);
        const bool stored =
            prop.isReadable() && prop.isStored() && qstrcmp(prop.name(), "objectName") != 0;
        if (stored) {
            TPropertyPlan plan = PlanOf(mo, prop);
            const bool value = plan.Kind != pkClass && plan.Kind != pkUnknown &&
                               plan.Kind != pkMethod && plan.Direct >= drBool &&
                               plan.Direct <= drEnum;
            if (!plan.HasStoredMethod && value)
                plan.DirectStep = plan.Writable ? TPropertyPlan::dsWrite : TPropertyPlan::dsSkip;
            if (!plan.HasStoredMethod && plan.Kind == pkStringList &&
                plan.Direct == drStringList)
                plan.DirectStep = TPropertyPlan::dsStrings;
            plan.LoopStep = plan.DirectStep == TPropertyPlan::dsWrite ? uint8_t(plan.Direct)
                            : plan.DirectStep == TPropertyPlan::dsSkip
                                ? uint8_t(TPropertyPlan::lsSkip)
                            : plan.DirectStep == TPropertyPlan::dsStrings
                                ? uint8_t(TPropertyPlan::lsStrings)
                                : uint8_t(TPropertyPlan::lsLook);
            // A name too long for a padded block goes the way of every test,
            // which writes the same bytes: the loop's own steps then need
            // not ask.
            if (plan.PaddedSize < 0 && plan.LoopStep != TPropertyPlan::lsSkip)
                plan.LoopStep = TPropertyPlan::lsLook;
            made->Stored.push_back(std::move(plan));
        }
        if (PropKind(prop) == pkClass) {
            made->Objects.push_back(PlanOf(mo, prop));
            made->Objects.back().AlwaysInLoop = stored && !made->Objects.back().HasStoredMethod;
        }
    }
    const int byClass = mo->indexOfClassInfo("owned:*");
    if (byClass >= 0) made->OwnedClass = mo->classInfo(byClass).value();
    const int childInfo = mo->indexOfClassInfo("StreamChildren");
    made->WithChildren =
        childInfo < 0 || qstricmp(mo->classInfo(childInfo).value(), "false") != 0;
    plan = std::move(made);
    return *plan;
}

// What the object's method says (StoredByObject).
[[gnu::noinline]] bool AskStored(const QObject* object, const TPropertyPlan& prop) {
    bool stored = true;
    if (!QMetaObject::invokeMethod(const_cast<QObject*>(object), prop.StoredMethod.constData(),
                                   Qt::DirectConnection, Q_RETURN_ARG(bool, stored)))
        throw EWriteError(QStringLiteral("%1 cannot tell whether %2 is stored")
                              .arg(QLatin1String(object->metaObject()->className()),
                                   QLatin1String(prop.Prop.name())));
    return stored;
}

// The object's own say whether a property is written: Q_CLASSINFO("stored:<Name>", "<method>").
// Most properties have no such method: made in place.
[[gnu::always_inline]] inline bool StoredByObject(const QObject* object, const TPropertyPlan& prop) {
    return !prop.HasStoredMethod || AskStored(object, prop);
}

// The value as the class's generated accessor gives it, as QMetaProperty::read
// would get it but without a QVariant around it. T has the property's type
// (or its width, for an enumeration).
template <typename T>
T ReadDirect(const QObject* object, const TPropertyPlan& prop) {
    T value{};
    int status = -1;
    void* argv[] = {&value, nullptr, &status};
    prop.StaticCall(const_cast<QObject*>(object), QMetaObject::ReadProperty, prop.RelativeIndex,
                    argv);
    return value;
}

// The same for a value of a plain type, through an argument block made once
// for many reads: only the value and the status are set again before each.
struct TPlainRead {
    alignas(16) unsigned char Value[16];
    int Status = -1;
    void* Argv[3] = {Value, nullptr, &Status};

    TPlainRead() = default;
    TPlainRead(const TPlainRead&) = delete;
    TPlainRead& operator=(const TPlainRead&) = delete;

    template <typename T>
    [[gnu::always_inline]] T Read(const QObject* object, const TPropertyPlan& prop) {
        static_assert(std::is_trivially_copyable_v<T> && sizeof(T) <= sizeof Value);
        const T zero{};
        std::memcpy(Value, &zero, sizeof(T));
        Status = -1;
        prop.StaticCall(const_cast<QObject*>(object), QMetaObject::ReadProperty,
                        prop.RelativeIndex, Argv);
        T value;
        std::memcpy(&value, Value, sizeof(T));
        return value;
    }
};

// An enumeration's value widened as a QVariant's conversion widens it.
[[gnu::always_inline]] inline int64_t ReadDirectEnum(TPlainRead& plain, const QObject* object,
                                                     const TPropertyPlan& prop) {
    switch (prop.EnumSize) {
    case 1:
        return prop.EnumUnsigned ? int64_t(plain.Read<uint8_t>(object, prop))
                                 : int64_t(plain.Read<int8_t>(object, prop));
    case 2:
        return prop.EnumUnsigned ? int64_t(plain.Read<uint16_t>(object, prop))
                                 : int64_t(plain.Read<int16_t>(object, prop));
    case 4:
        return prop.EnumUnsigned ? int64_t(plain.Read<uint32_t>(object, prop))
                                 : int64_t(plain.Read<int32_t>(object, prop));
    default:
        return prop.EnumUnsigned ? int64_t(plain.Read<uint64_t>(object, prop))
                                 : plain.Read<int64_t>(object, prop);
    }
}

// Where the IStreamPersistent lies in objects of a class, or that they are
// none: by the class's type_info (which may exist more than once: then once
// per copy), in a table of a power of two entries, at most half of them used.
class TPersistentOffsets {
public:
    static constexpr std::ptrdiff_t cNone = std::numeric_limits<std::ptrdiff_t>::min();

    std::ptrdiff_t Find(QObject* object) {
        const std::type_info* type = &typeid(*object);
        const std::size_t mask = fSlots.size() - 1;
        for (std::size_t i = PointerHash(type) & mask; fSlots[i].first; i = (i + 1) & mask)
            if (fSlots[i].first == type) return fSlots[i].second;
        return Add(type, object);
    }

private:
    using TSlot = std::pair<const std::type_info*, std::ptrdiff_t>;

    [[gnu::noinline]] std::ptrdiff_t Add(const std::type_info* type, QObject* object) {
        auto* persistent = dynamic_cast<IStreamPersistent*>(object);
        const std::ptrdiff_t offset =
            persistent ? reinterpret_cast<char*>(persistent) - reinterpret_cast<char*>(object)
                       : cNone;
        if (2 * (fUsed + 1) > fSlots.size()) {
            std::vector<TSlot> old(2 * fSlots.size());
            old.swap(fSlots);
            for (const TSlot& slot : old)
                if (slot.first) Put(slot);
        }
        Put({type, offset});
        ++fUsed;
        return offset;
    }
    void Put(const TSlot& entry) {
        const std::size_t mask = fSlots.size() - 1;
        std::size_t i = PointerHash(entry.first) & mask;
        while (fSlots[i].first)
            i = (i + 1) & mask;
        fSlots[i] = entry;
    }

    std::vector<TSlot> fSlots = std::vector<TSlot>(64);
    std::size_t fUsed = 0;
};

// The offsets the thread found: a dynamic_cast compares the names of the
// classes between libraries, and where the interface lies in an object
// depends only on its class.
TPersistentOffsets& ThreadPersistentOffsets() {
    thread_local TPersistentOffsets offsets;
    return offsets;
}

// The object as an IStreamPersistent, else nullptr.
IStreamPersistent* PersistentOf(QObject* object, TPersistentOffsets& offsets) {
    const std::ptrdiff_t offset = offsets.Find(object);
    return offset == TPersistentOffsets::cNone
               ? nullptr
               : reinterpret_cast<IStreamPersistent*>(reinterpret_cast<char*>(object) + offset);
}

// Whether objects of a class inherit a class by name, as the writer found:
// by the pair, in a table of a power of two entries, at most half used.
class TInherits {
public:
    // The answer when it was found before, else nullptr. Objects of one
    // class mostly come one after the other: the last answer is tried first.
    const bool* Find(const QMetaObject* type, const char* name) const {
        if (fLast && fLast->Type == type && fLast->Name == name) return &fLast->Inherits;
        const std::size_t mask = fSlots.size() - 1;
        for (std::size_t i = Slot(type, name, mask);; i = (i + 1) & mask) {
            const TSlot& slot = fSlots[i];
            if (!slot.Type) return nullptr;
            if (slot.Type == type && slot.Name == name) {
                fLast = &slot;
                return &slot.Inherits;
            }
        }
    }
    void Add(const QMetaObject* type, const char* name, bool inherits) {
        // The slots may move.
        fLast = nullptr;
        if (2 * (fUsed + 1) > fSlots.size()) {
            std::vector<TSlot> old(2 * fSlots.size());
            old.swap(fSlots);
            for (const TSlot& slot : old)
                if (slot.Type) Put(slot);
        }
        Put({type, name, inherits});
        ++fUsed;
    }

private:
    struct TSlot {
        const QMetaObject* Type = nullptr;
        const char* Name = nullptr;
        bool Inherits = false;
    };

    static std::size_t Slot(const QMetaObject* type, const char* name, std::size_t mask) {
        return (PointerHash(type) ^ (PointerHash(name) >> 7)) & mask;
    }
    void Put(const TSlot& entry) {
        const std::size_t mask = fSlots.size() - 1;
        std::size_t i = Slot(entry.Type, entry.Name, mask);
        while (fSlots[i].Type)
            i = (i + 1) & mask;
        fSlots[i] = entry;
    }

    std::vector<TSlot> fSlots = std::vector<TSlot>(64);
    std::size_t fUsed = 0;
    mutable const TSlot* fLast = nullptr;
};

// What the thread found of classes inheriting the classes that class plans
// name: it depends on the classes alone, and both meta objects and plans
// live as long as the process.
TInherits& ThreadInherits() {
    thread_local TInherits inherits;
    return inherits;
}

// The owned object behind a QObject* property that is not a child of the
// object, else nullptr: one the class declares its own although one of its
// parts holds it, by the property's name, or by the object's class for every
// property, those its ancestors publish included (class infos are inherited).
// A class met for the first time: asked and kept.
[[gnu::noinline]] bool AskInherits(QObject* sub, const QMetaObject* type, const char* owned,
                                   TInherits& Inherits) {
    const bool inherits = sub->inherits(owned);
    Inherits.Add(type, owned, inherits);
    return inherits;
}

[[gnu::always_inline]] inline QObject* OwnedElsewhere(QObject* sub, const TClassPlan& plan,
                                                      const TPropertyPlan& prop,
                                                      TInherits& Inherits) {
    if (prop.OwnedByName) return sub;
    if (plan.OwnedClass.isEmpty()) return nullptr;
    const QMetaObject* type = sub->metaObject();
    const char* owned = plan.OwnedClass.constData();
    if (const bool* known = Inherits.Find(type, owned)) return *known ? sub : nullptr;
    return AskInherits(sub, type, owned, Inherits) ? sub : nullptr;
}

// The owned object behind a QObject* property, else nullptr. Inherits keeps
// what was found of classes: it depends on the classes alone. A direct read
// goes through the caller's argument block; made in place at both callers,
// for a document has hundreds of these properties.
[[gnu::always_inline]] inline QObject* OwnedSubObject(const QObject* object,
                                                      const TClassPlan& plan,
                                                      const TPropertyPlan& prop, bool direct,
                                                      TInherits& Inherits, TPlainRead& plain) {
    QObject* sub = direct && prop.Direct == drObject ? plain.Read<QObject*>(object, prop)
                                                     : prop.Prop.read(object).value<QObject*>();
    if (!sub) return nullptr;
    if (sub->parent() == object) return sub;
    return OwnedElsewhere(sub, plan, prop, Inherits);
}

} // namespace

namespace ComponentStream {

int FindProperty(const QMetaObject* metaObject, const QString& name) {
    if (!metaObject || name.isEmpty()) return -1;
    const int exact = metaObject->indexOfProperty(name.toUtf8().constData());
    if (exact >= 0) return exact;
    for (int i = 0; i < metaObject->propertyCount(); ++i)
        if (name.compare(QLatin1String(metaObject->property(i).name()), Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

namespace {
bool IsMember(int v) {
    return v != 0 && (v & (v - 1)) == 0;
}
} // namespace

QStringList SetToNames(const QMetaEnum& setEnum, int value) {
    QStringList names;
    for (int k = 0; k < setEnum.keyCount(); ++k) {
        const int v = setEnum.value(k);
        if (IsMember(v) && (value & v) == v) names << QString::fromLatin1(setEnum.key(k));
    }
    return names;
}

bool NamesToSet(const QMetaEnum& setEnum, const QStringList& names, int& value, QString& badName) {
    int result = 0;
    for (const QString& name : names) {
        bool found = false;
        for (int k = 0; k < setEnum.keyCount() && !found; ++k) {
            if (IsMember(setEnum.value(k)) &&
                name.compare(QLatin1String(setEnum.key(k)), Qt::CaseInsensitive) == 0) {
                result |= setEnum.value(k);
                found = true;
            }
        }
        if (!found) {
            badName = name;
            return false;
        }
    }
    value = result;
    return true;
}

bool IntegerOf(const QVariant& value, int64_t& result) {
    bool ok = false;
    if (value.metaType().id() == QMetaType::ULongLong ||
        (value.metaType().id() == QMetaType::ULong && sizeof(long) == 8))
        result = static_cast<int64_t>(value.toULongLong(&ok));
    else
        result = value.toLongLong(&ok);
    return ok;
}

QVariant IntegerVariant(const QMetaProperty& prop, int64_t value) {
    const QMetaType t = prop.metaType();
    auto fits = [value](int64_t lo, int64_t hi) { return value >= lo && value <= hi; };
    bool ok = true;
    switch (t.id()) {
    case QMetaType::Bool:
        return QVariant(value != 0);
    case QMetaType::Int:
        ok = fits(INT32_MIN, INT32_MAX);
        break;
    case QMetaType::UInt:
        ok = fits(0, UINT32_MAX);
        break;
    case QMetaType::Short:
        ok = fits(INT16_MIN, INT16_MAX);
        break;
    case QMetaType::UShort:
    case QMetaType::Char16:
        ok = fits(0, UINT16_MAX);
        break;
    case QMetaType::SChar:
        ok = fits(INT8_MIN, INT8_MAX);
        break;
    case QMetaType::UChar:
        ok = fits(0, UINT8_MAX);
        break;
    case QMetaType::Char:
        ok = fits(INT8_MIN, UINT8_MAX);
        break;
    case QMetaType::QChar:
        if (!fits(0, UINT16_MAX)) return QVariant();
        return QVariant(QChar(static_cast<char16_t>(value)));
    case QMetaType::Long:
    case QMetaType::LongLong:
    case QMetaType::ULong:
    case QMetaType::ULongLong:
        break;
    default:
        if (t.flags() & QMetaType::IsEnumeration) {
            // Any value of the enumeration's width, signed or not.
            const int bits = static_cast<int>(t.sizeOf()) * 8;
            if (bits < 64) ok = fits(-(int64_t(1) << (bits - 1)), (int64_t(1) << bits) - 1);
        }
        break;
    }
    if (!ok) return QVariant();
    QVariant v(static_cast<qlonglong>(value));
    if (!v.convert(t)) return QVariant();
    return v;
}

Extended FloatOf(const QVariant& value) {
    if (value.metaType() == QMetaType::fromType<long double>()) return value.value<long double>();
    return value.toDouble();
}

QVariant FloatVariant(const QMetaProperty& prop, Extended value) {
    const QMetaType t = prop.metaType();
    if (t == QMetaType::fromType<long double>()) return QVariant::fromValue<long double>(value);
    if (t.id() == QMetaType::Float) return QVariant(static_cast<float>(value));
    return QVariant(static_cast<double>(value));
}

void WriteComponent(TStream& stream, const QObject* component, const TWriteOptions& options) {
    TWriter writer(stream, options.TextStyle);
    writer.SetWriteDefaults(options.WriteDefaults);
    writer.WriteSignature();
    writer.WriteComponent(component);
}

QObject* ReadComponent(TStream& stream, QObject* root, QObject* owner) {
    TReader reader(stream);
    return reader.ReadRootComponent(root, owner);
}

} // namespace ComponentStream

using namespace ComponentStream;

namespace {

// A Q_CLASSINFO("default:<Name>") text as a value of the property's type;
// invalid when it cannot be read as one.
QVariant DefaultFromText(const QMetaProperty& prop, const QString& text) {
    const TPropKind kind = PropKind(prop);
    const QString t = text.trimmed();
    bool ok = false;
    switch (kind) {
    case pkBoolean:
        if (t.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0) return QVariant(true);
        if (t.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0) return QVariant(false);
        {
            const qlonglong n = t.toLongLong(&ok);
            return ok ? QVariant(n != 0) : QVariant();
        }
    case pkEnumeration:
        if (prop.isEnumType()) {
            const int v = prop.enumerator().keyToValue(t.toLatin1().constData(), &ok);
            if (ok) return IntegerVariant(prop, v);
        }
        [[fallthrough]];
    case pkInteger:
    case pkInt64: {
        const qlonglong n = t.toLongLong(&ok);
        return ok ? IntegerVariant(prop, n) : QVariant();
    }
    case pkChar:
    case pkWChar:
        return text.size() == 1 ? IntegerVariant(prop, text.at(0).unicode()) : QVariant();
    case pkSet: {
        int v = 0;
        QString bad;
        QStringList names = t.split(QLatin1Char(','), Qt::SkipEmptyParts);
        for (QString& n : names)
            n = n.trimmed();
        return NamesToSet(prop.enumerator(), names, v, bad) ? IntegerVariant(prop, v) : QVariant();
    }
    case pkFloat: {
        Extended x = 0;
        return Rtl::TryStrToFloat(t, x, TFormatSettings::Invariant()) ? FloatVariant(prop, x)
                                                                      : QVariant();
    }
    case pkString:
        return QVariant(text);
    default:
        return QVariant();
    }
}

} // namespace

// ---------------------------------------------------------------- TWriter

// The defaults of one object: the freshly created instance of the root's
// class, walked down the path of owned objects; made only when first needed.
// A sub-object's defaults refer to those of its owner, which outlive them
// (they live in the calling frame of the writer).
class TWriter::TDefaults {
public:
    TDefaults(TWriter& writer, const QMetaObject* rootMeta)
        : fWriter(&writer), fRootMeta(rootMeta) {}

    TDefaults Sub(const char* name) const {
        TDefaults d(*fWriter, fRootMeta);
        d.fOwner = this;
        d.fName = name;
        return d;
    }

    const QObject* Get() const {
        if (!fResolved) {
            fResolved = true;
            const QObject* o = fOwner ? fOwner->Get() : fWriter->FreshInstance(fRootMeta);
            if (o && fOwner) o = o->property(fName).value<QObject*>();
            fObject = o;
        }
        return fObject;
    }

private:
    TWriter* fWriter;
    const QMetaObject* fRootMeta;
    const TDefaults* fOwner = nullptr;
    const char* fName = nullptr;
    mutable bool fResolved = false;
    mutable const QObject* fObject = nullptr;
};

namespace {

// The class plans a thread met, by meta object, without the lock of the
// process's plans: open addressing in a table of a power of two entries, at
// most half of them used.
class TPlanTable {
public:
    [[gnu::always_inline]] const TClassPlan& Find(const QMetaObject* Class) {
        const std::size_t mask = fSlots.size() - 1;
        for (std::size_t i = Slot(Class, mask);; i = (i + 1) & mask) {
            if (fSlots[i].first == Class) return *fSlots[i].second;
            if (!fSlots[i].first) break;
        }
        return Add(Class);
    }

private:
    using TSlot = std::pair<const QMetaObject*, const TClassPlan*>;

    [[gnu::noinline]] const TClassPlan& Add(const QMetaObject* Class) {
        const TClassPlan* plan = &ClassPlan(Class);
        if (2 * (fUsed + 1) > fSlots.size()) {
            std::vector<TSlot> old(2 * fSlots.size());
            old.swap(fSlots);
            for (const TSlot& slot : old)
                if (slot.first) Put(slot.first, slot.second);
        }
        Put(Class, plan);
        ++fUsed;
        return *plan;
    }

    static std::size_t Slot(const QMetaObject* Class, std::size_t mask) {
        return PointerHash(Class) & mask;
    }
    void Put(const QMetaObject* Class, const TClassPlan* plan) {
        const std::size_t mask = fSlots.size() - 1;
        std::size_t i = Slot(Class, mask);
        while (fSlots[i].first)
            i = (i + 1) & mask;
        fSlots[i] = {Class, plan};
    }

    std::vector<TSlot> fSlots = std::vector<TSlot>(64);
    std::size_t fUsed = 0;
};

TPlanTable& ThreadPlans() {
    thread_local TPlanTable table;
    return table;
}

// Whether the registry knows a class, as it answered the thread for its
// current generation: every writer asks it for the children it meets, and
// the registry finds a class by its case-folded name. Meta objects are kept
// by address, as the plans are.
struct TRegisteredClasses {
    std::vector<std::pair<const QMetaObject*, bool>> Known;
    uint64_t Generation = 0;
};

TRegisteredClasses& ThreadRegisteredClasses() {
    thread_local TRegisteredClasses classes;
    return classes;
}

} // namespace

// What a writer finds of the classes it writes: it writes thousands of
// objects of a few dozen classes.
struct TWriterCaches {
    // The plans and interface offsets of the thread, found once per writer.
    TPlanTable& Plans = ThreadPlans();
    TPersistentOffsets& PersistentOffsets = ThreadPersistentOffsets();
    // While a component is written, its bytes are made in place in a window
    // (TWriter::fBuffered of them): in the bytes of a memory stream at its
    // position (Memory), else in the writer's buffer, whose bytes go to the
    // stream in large blocks. The stream takes them at TWriter::Flush.
    // Without a window, Window is null, WindowSize 0 and no byte is made:
    // a test of the room alone says whether bytes go there.
    char* Window = nullptr;
    int64_t WindowSize = 0;
    TMemoryStream* Memory = nullptr;
    // Where the window starts in the memory stream, and the stream's size
    // before it was opened.
    int64_t WindowStart = 0;
    // No byte of the stream lies in the window beyond the bytes made: what
    // is put there ahead is written over by the bytes that follow, or cut
    // away when the window closes.
    bool TailFree = false;
    // The most bytes made at which 256 more still fit in a window with a
    // free tail (-1 for none), so that a padded name asks once: set with
    // the window, its size and TailFree.
    int64_t PadLimit = -1;
    int64_t SizeBefore = 0;
    // Where the next WriteObjectProperties (the one of a component's own
    // properties) gathers the owned objects it finds.
    TOwnedObjects* Owned = nullptr;
    TInherits& Inherits = ThreadInherits();
    TRegisteredClasses& Registered = ThreadRegisteredClasses();
    // While an object's defined properties are written: the UTF-8 bytes of
    // TWriter::fPrefix (in the paths of the owned objects), and whether they
    // are short ASCII, so the names go out from them.
    QByteArrayView Prefix;
    bool PrefixAscii = true;

    const TClassPlan& Plan(const QMetaObject* Class) { return Plans.Find(Class); }
    bool IsRegistered(const QMetaObject* Class) {
        const uint64_t generation = ClassRegistry::Generation();
        if (generation != Registered.Generation) {
            Registered.Known.clear();
            Registered.Generation = generation;
        }
        for (const auto& [known, registered] : Registered.Known)
            if (known == Class) return registered;
        const bool registered =
            ClassRegistry::GetClass(QLatin1String(Class->className())) != nullptr;
        Registered.Known.emplace_back(Class, registered);
        return registered;
    }
};

TWriter::TWriter(TStream& stream, TTextStyle textStyle)
    : TFiler(stream), fTextStyle(textStyle), fCaches(std::make_unique<TWriterCaches>()) {}

TWriter::~TWriter() = default;

namespace {
// A component's bytes go to the stream in blocks of about this size.
constexpr int64_t cWriteBufferSize = int64_t(1) << 16;
} // namespace

// Every tag, name and value passes here; only this file calls it. The
// common case (room in the window) is made in place, the rest is a call.
[[gnu::always_inline]] inline void TWriter::WriteBytes(const void* data, int64_t count) {
    TWriterCaches& c = *fCaches;
    if (c.Window && count >= 0 && count <= c.WindowSize - fBuffered) {
        std::memcpy(c.Window + fBuffered, data, static_cast<size_t>(count));
        fBuffered += count;
        return;
    }
    WriteBytesSlow(data, count);
}

namespace {

// Opens a window with room for at least count bytes (none are made yet).
void OpenWindow(TWriterCaches& c, std::unique_ptr<char[]>& buffer, int64_t count) {
    if (!c.Memory) {
        // Not cleared: every byte is written before it goes out.
        if (!buffer) buffer = std::make_unique_for_overwrite<char[]>(cWriteBufferSize);
        c.Window = buffer.get();
        c.WindowSize = cWriteBufferSize;
        c.TailFree = true;
        c.PadLimit = c.WindowSize - 256;
        return;
    }
    // The bytes are made where the stream's writes would put them. They grow
    // as those writes grow them, unless the room they have is enough.
    QByteArray& bytes = c.Memory->Bytes();
    const int64_t position = c.Memory->Position();
    const int64_t needed = position + count;
    const int64_t size = bytes.capacity() >= needed ? std::max<int64_t>(needed, bytes.capacity())
                                                    : position + std::max(count, cWriteBufferSize);
    c.SizeBefore = bytes.size();
    c.WindowStart = position;
    c.TailFree = position >= c.SizeBefore;
    if (bytes.size() < size) bytes.resize(size);
    c.Window = bytes.data() + position;
    c.WindowSize = bytes.size() - position;
    c.PadLimit = c.TailFree ? c.WindowSize - 256 : -1;
}

} // namespace

void TWriter::WriteBytesSlow(const void* data, int64_t count) {
    if (fBuffering == 0) {
        fStream.WriteBuffer(data, count);
        return;
    }
    if (count < 0) throw EWriteError(QStringLiteral("Stream write error"));
    TWriterCaches& c = *fCaches;
    if (!c.Window || count > c.WindowSize - fBuffered) {
        Flush();
        if (!c.Memory && count > cWriteBufferSize) {
            fStream.WriteBuffer(data, count);
            return;
        }
        if (!c.Window) OpenWindow(c, fBuffer, count);
    }
    std::memcpy(c.Window + fBuffered, data, static_cast<size_t>(count));
    fBuffered += count;
}

void TWriter::Flush() {
    TWriterCaches& c = *fCaches;
    if (c.Memory) {
        // The window closes; the stream's size and position are what its
        // writes of the bytes made would have left.
        if (!c.Window) return;
        const int64_t end = c.WindowStart + fBuffered;
        c.Window = nullptr;
        c.WindowSize = 0;
        c.TailFree = false;
        c.PadLimit = -1;
        fBuffered = 0;
        c.Memory->Bytes().resize(std::max(c.SizeBefore, end));
        c.Memory->SetPosition(end);
        return;
    }
    if (fBuffered == 0) return;
    // Emptied also when the stream fails: no byte goes out twice.
    const int64_t count = fBuffered;
    fBuffered = 0;
    fStream.WriteBuffer(fBuffer.get(), count);
}

TStream& TWriter::Stream() {
    Flush();
    return fStream;
}

void TWriter::WriteSignature() {
    WriteBytes(cSignature, sizeof cSignature);
}

[[gnu::always_inline]] inline void TWriter::PutByte(uint8_t value) {
    TWriterCaches& c = *fCaches;
    if (fBuffered < c.WindowSize) {
        c.Window[fBuffered++] = char(value);
        return;
    }
    WriteBytesSlow(&value, 1);
}

namespace {

// A number's tag and bytes in its narrowest form, into at (room for 9); how
// many bytes were put there.
[[gnu::always_inline]] inline int64_t MakeInteger(char* at, int64_t value) {
    if (value >= INT8_MIN && value <= INT8_MAX) {
        at[0] = char(vaInt8);
        at[1] = char(static_cast<int8_t>(value));
        return 2;
    }
    if (value >= INT16_MIN && value <= INT16_MAX) {
        at[0] = char(vaInt16);
        qToLittleEndian(static_cast<int16_t>(value), at + 1);
        return 3;
    }
    if (value >= INT32_MIN && value <= INT32_MAX) {
        at[0] = char(vaInt32);
        qToLittleEndian(static_cast<int32_t>(value), at + 1);
        return 5;
    }
    at[0] = char(vaInt64);
    qToLittleEndian(value, at + 1);
    return 9;
}

// An extended value's tag and ten bytes, into at (room for 11); how many.
[[gnu::always_inline]] inline int64_t MakeExtended(char* at, Extended value) {
    at[0] = char(vaExtended);
    std::memcpy(at + 1, &value, 10);
    return 11;
}

// A single value's tag and four bytes, into at (room for 5); how many.
[[gnu::always_inline]] inline int64_t MakeSingle(char* at, float value) {
    at[0] = char(vaSingle);
    qToLittleEndian(value, at + 1);
    return 5;
}

} // namespace

[[gnu::always_inline]] inline void TWriter::PutInteger(int64_t value) {
    // Tag and number at once where the window has room for the widest form.
    TWriterCaches& c = *fCaches;
    if (c.WindowSize - fBuffered >= 9) {
        fBuffered += MakeInteger(c.Window + fBuffered, value);
        return;
    }
    char bytes[9];
    WriteBytes(bytes, MakeInteger(bytes, value));
}

[[gnu::always_inline]] inline void TWriter::PutFloat(Extended value) {
    // The tag and the ten bytes at once where the window has room for both.
    TWriterCaches& c = *fCaches;
    if (c.WindowSize - fBuffered >= 11) {
        fBuffered += MakeExtended(c.Window + fBuffered, value);
        return;
    }
    char bytes[11];
    WriteBytes(bytes, MakeExtended(bytes, value));
}

void TWriter::WriteValue(TValueType value) {
    PutByte(value);
}

void TWriter::WriteInteger(int64_t value) {
    PutInteger(value);
}

void TWriter::WriteBoolean(bool value) {
    PutByte(value ? vaTrue : vaFalse);
}

void TWriter::WriteFloat(Extended value) {
    PutFloat(value);
}

void TWriter::WriteSingle(float value) {
    char bytes[5];
    WriteBytes(bytes, MakeSingle(bytes, value));
}

void TWriter::WriteDouble(double value) {
    WriteValue(vaDouble);
    const double v = qToLittleEndian(value);
    WriteBytes(&v, 8);
}

void TWriter::WriteDate(double value) {
    WriteValue(vaDate);
    const double v = qToLittleEndian(value);
    WriteBytes(&v, 8);
}

void TWriter::WriteString(const QString& value) {
    const qsizetype size = value.size();
    TWriterCaches& c = *fCaches;
    if (fTextStyle == tsCompact && size <= 255 && c.TailFree &&
        c.WindowSize - fBuffered >= 2 + size) {
        // Most texts of a document are short and plain: the characters go
        // into the window as bytes while they are tested, in one pass. Where
        // one is not plain, nothing counts as made, and the text goes out as
        // below over the bytes put ahead (no byte of the stream lies there).
        if (PutShortPlain(c.Window + fBuffered, value)) {
            fBuffered += 2 + size;
            return;
        }
    } else if (fTextStyle == tsCompact && size <= 255 && IsAscii(value)) {
        // Tag, length and the characters as bytes, made in place: most texts
        // of a document are short and plain.
        char bytes[2 + 255];
        bytes[0] = char(vaString);
        bytes[1] = char(static_cast<uint8_t>(value.size()));
        const QChar* units = value.constData();
        for (qsizetype i = 0; i < value.size(); ++i)
            bytes[2 + i] = char(units[i].unicode());
        WriteBytes(bytes, 2 + value.size());
        return;
    }
    if (fTextStyle == tsCompact && size > 255 && IsAscii(value)) {
        const QByteArray bytes = value.toLatin1();
        WriteValue(vaLString);
        const int32_t n = qToLittleEndian(static_cast<int32_t>(bytes.size()));
        WriteBytes(&n, 4);
        WriteBytes(bytes.constData(), bytes.size());
        return;
    }
    if (value.toUtf8().size() < value.size() * 2)
        WriteUTF8Str(value);
    else
        WriteWideString(value);
}

void TWriter::WriteUTF8Str(const QString& value) {
    const QByteArray bytes = value.toUtf8();
    WriteValue(vaUTF8String);
    const int32_t n = qToLittleEndian(static_cast<int32_t>(bytes.size()));
    WriteBytes(&n, 4);
    WriteBytes(bytes.constData(), bytes.size());
}

void TWriter::WriteWideString(const QString& value) {
    WriteValue(vaWString);
    const int32_t n = qToLittleEndian(static_cast<int32_t>(value.size()));
    WriteBytes(&n, 4);
    QByteArray units(value.size() * 2, Qt::Uninitialized);
    qToLittleEndian<char16_t>(value.utf16(), value.size(), units.data());
    WriteBytes(units.constData(), units.size());
}

void TWriter::WriteIdent(const QString& ident) {
    // Only names of three to five letters can be one of the constants.
    const TValueType type =
        ident.size() >= 3 && ident.size() <= 5 ? IdentValueOf(ident) : vaIdent;
    WriteValue(type);
    if (type == vaIdent) WriteStr(ident);
}

void TWriter::WriteSet(const QStringList& members) {
    WriteValue(vaSet);
    for (const QString& m : members)
        if (!m.isEmpty()) WriteStr(m);
    WriteStr(QString());
}

void TWriter::WriteBinary(const QByteArray& data) {
    WriteValue(vaBinary);
    const int32_t n = qToLittleEndian(static_cast<int32_t>(data.size()));
    WriteBytes(&n, 4);
    WriteBytes(data.constData(), data.size());
}

void TWriter::WriteVariant(const QVariant& value) {
    if (!value.isValid() || value.isNull()) {
        WriteValue(vaNil);
        return;
    }
    switch (value.metaType().id()) {
    case QMetaType::Bool:
        WriteBoolean(value.toBool());
        return;
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::SChar:
    case QMetaType::UChar:
    case QMetaType::Long:
    case QMetaType::LongLong:
    case QMetaType::ULong:
    case QMetaType::ULongLong: {
        int64_t n = 0;
        IntegerOf(value, n);
        WriteInteger(n);
        return;
    }
    case QMetaType::Float:
    case QMetaType::Double:
        WriteFloat(value.toDouble());
        return;
    case QMetaType::QString:
        WriteString(value.toString());
        return;
    default:
        break;
    }
    if (value.metaType() == QMetaType::fromType<long double>()) {
        WriteFloat(value.value<long double>());
        return;
    }
    throw EWriteError(
        QStringLiteral("A variant of type %1 cannot be streamed").arg(value.metaType().name()));
}

// An ASCII text up to 255 characters is its own UTF-8: the length byte and
// the characters go out as they are, without a converted copy.
inline bool TWriter::PutShortAscii(QStringView first, QStringView second) {
    const qsizetype size = first.size() + second.size();
    if (size > 255) return false;
    char bytes[1 + 255];
    char* at = bytes + 1;
    for (const QStringView part : {first, second})
        for (const QChar c : part) {
            if (c.unicode() > 0x7F) return false;
            *at++ = char(c.unicode());
        }
    bytes[0] = char(static_cast<uint8_t>(size));
    WriteBytes(bytes, 1 + size);
    return true;
}

void TWriter::WriteStr(const QString& value) {
    if (PutShortAscii(value, {})) return;
    const QByteArray bytes = value.toUtf8();
    if (bytes.size() > 255)
        throw EWriteError(QStringLiteral("Name too long for a component stream: %1").arg(value));
    const uint8_t n = static_cast<uint8_t>(bytes.size());
    WriteBytes(&n, 1);
    WriteBytes(bytes.constData(), bytes.size());
}

void TWriter::WritePropName(const QString& name) {
    WriteStr(name);
}

namespace {

// The length byte, the prefix's bytes and the name's characters, as WriteStr
// writes prefix + name, into bytes (room for 256) when the name is ASCII and
// both fit the length byte; 0 otherwise.
qsizetype PrefixedAsciiName(char* bytes, QByteArrayView prefix, QStringView name) {
    const qsizetype size = prefix.size() + name.size();
    if (size > 255) return 0;
    char* at = bytes + 1;
    if (!prefix.isEmpty()) std::memcpy(at, prefix.data(), std::size_t(prefix.size()));
    at += prefix.size();
    for (const QChar c : name) {
        if (c.unicode() > 0x7F) return 0;
        *at++ = char(c.unicode());
    }
    bytes[0] = char(static_cast<uint8_t>(size));
    return 1 + size;
}

} // namespace

void TWriter::WritePathName(const QString& path, const QString& name) {
    // While an object's defined properties are written, fPrefix stands as its
    // UTF-8 bytes as well: short ASCII ones go out as they are.
    if (&path == &fPrefix && fCaches->PrefixAscii) {
        char bytes[256];
        if (const qsizetype size = PrefixedAsciiName(bytes, fCaches->Prefix, name)) {
            WriteBytes(bytes, size);
            return;
        }
    }
    if (!PutShortAscii(path, name)) WriteStr(path + name);
}

const QObject* TWriter::FreshInstance(const QMetaObject* metaObject) {
    const auto it = fFresh.find(metaObject);
    if (it != fFresh.end()) return it->second.get();
    QObject* made = nullptr;
    // A class that cannot be made (a singleton, a constructor that needs more,
    // a widget in a process without widgets) simply has no defaults.
    const QCoreApplication* app = QCoreApplication::instance();
    const bool widgetsAllowed = app && app->inherits("QApplication");
    if (metaObject->inherits(&QWidget::staticMetaObject) && !widgetsAllowed) {
        fFresh[metaObject].reset();
        return nullptr;
    }
    try {
        if (const TClassInfo* info =
                ClassRegistry::GetClass(QLatin1String(metaObject->className())))
            made = info->Create(nullptr);
        if (!made) made = metaObject->newInstance();
    } catch (...) {
        made = nullptr;
    }
    if (made && made->metaObject() != metaObject) {
        delete made;
        made = nullptr;
    }
    fFresh[metaObject].reset(made);
    return made;
}

bool TWriter::IsDefault(const QObject* object, const QMetaProperty& prop, const QVariant& value,
                        const TDefaults& defaults) {
    if (fWriteDefaults) return false;
    const QMetaObject* mo = object->metaObject();
    if (mo->indexOfClassInfo(QByteArray("nodefault:").append(prop.name()).constData()) >= 0)
        return false;
    const int declared =
        mo->indexOfClassInfo(QByteArray("default:").append(prop.name()).constData());
    if (declared >= 0) {
        const QVariant d =
            DefaultFromText(prop, QString::fromUtf8(mo->classInfo(declared).value()));
        return d.isValid() && d == value;
    }
    const QObject* fresh = defaults.Get();
    if (!fresh || fresh->metaObject() != mo) return false;
    const QVariant d = prop.read(fresh);
    if (PropKind(prop) == pkStringList) return LinesOf(d) == LinesOf(value);
    return d == value;
}

void TWriter::WritePropValue(const QMetaProperty& prop, TPropKind kind, const QVariant& value) {
    int64_t n = 0;
    switch (kind) {
    case pkBoolean:
        WriteBoolean(value.toBool());
        break;
    case pkInteger:
    case pkInt64:
        IntegerOf(value, n);
        WriteInteger(n);
        break;
    case pkChar:
    case pkWChar:
        IntegerOf(value, n);
        WriteString(QString(QChar(static_cast<char16_t>(kind == pkChar ? uint8_t(n) : n))));
        break;
    case pkEnumeration:
        IntegerOf(value, n);
        WriteEnumValue(prop, n);
        break;
    case pkSet:
        IntegerOf(value, n);
        WriteSet(SetToNames(prop.enumerator(), int(n)));
        break;
    case pkFloat:
        if (prop.metaType().id() == QMetaType::Float)
            WriteSingle(value.toFloat());
        else
            WriteFloat(FloatOf(value));
        break;
    case pkString:
        WriteString(value.toString());
        break;
    case pkBinary:
        WriteBinary(value.toByteArray());
        break;
    case pkVariant:
        WriteVariant(value);
        break;
    default:
        break;
    }
}

namespace {

// A few bytes copied with fixed-size moves, which the compiler makes in
// place: names and short texts are mostly under 16 bytes, where a call of
// memcpy costs more than the copy. No byte is read for a count of 0: an
// empty part may have no data at all.
// Count bytes, sizeof(T) to 2 * sizeof(T) of them, as two words that may overlap.
template <class T> inline void CopyHeadAndTail(char* to, const char* from, std::size_t count) {
    T head, tail;
    std::memcpy(&head, from, sizeof(T));
    std::memcpy(&tail, from + count - sizeof(T), sizeof(T));
    std::memcpy(to, &head, sizeof(T));
    std::memcpy(to + count - sizeof(T), &tail, sizeof(T));
}

[[gnu::always_inline]] inline void CopyShort(char* to, const char* from, std::size_t count) {
    if (count >= 8) {
        if (count > 16) {
            std::memcpy(to, from, count);
            return;
        }
        CopyHeadAndTail<uint64_t>(to, from, count);
        return;
    }
    if (count >= 4) {
        CopyHeadAndTail<uint32_t>(to, from, count);
        return;
    }
    for (std::size_t i = 0; i < count; ++i)
        to[i] = from[i];
}

// At most 32 bytes (an object's path on the padded names' way), in place.
[[gnu::always_inline]] inline void CopyPath(char* to, const char* from, std::size_t count) {
    struct TBlock {
        char Bytes[16];
    };
    if (count > 16) {
        CopyHeadAndTail<TBlock>(to, from, count);
        return;
    }
    CopyShort(to, from, count);
}

[[noreturn, gnu::noinline]] void NameTooLong(QByteArrayView prefix, const QByteArray& name,
                                             QByteArrayView suffix) {
    throw EWriteError(
        QStringLiteral("Name too long for a component stream: %1")
            .arg(QString::fromUtf8(prefix.toByteArray() + name + suffix.toByteArray())));
}

// A property name made of its path, its own name and a suffix, as WriteStr
// writes a name (length byte, UTF-8 bytes), without building the text, into
// bytes (room for 256); the number of bytes put there. Made in place at
// each of its few callers: it runs for every property written.
[[gnu::always_inline]] inline qsizetype NameParts(char* bytes, QByteArrayView prefix,
                                                 const QByteArray& name, QByteArrayView suffix) {
    const qsizetype size = prefix.size() + name.size() + suffix.size();
    if (size > 255) [[unlikely]]
        NameTooLong(prefix, name, suffix);
    bytes[0] = char(static_cast<uint8_t>(size));
    char* at = bytes + 1;
    CopyShort(at, prefix.data(), std::size_t(prefix.size()));
    at += prefix.size();
    CopyShort(at, name.constData(), std::size_t(name.size()));
    at += name.size();
    CopyShort(at, suffix.data(), std::size_t(suffix.size()));
    return 1 + size;
}

} // namespace

void TWriter::WriteEnumValue(const QMetaProperty& prop, int64_t value) {
    const char* key = prop.isEnumType() ? prop.enumerator().valueToKey(int(value)) : nullptr;
    if (!key) {
        PutInteger(value);
        return;
    }
    // An ASCII name (every C++ name is one) goes out as WriteIdent writes it,
    // without the way through a QString and its UTF-8 bytes.
    const std::size_t length = std::strlen(key);
    if (!IsShortAscii(key, length)) {
        WriteIdent(QString::fromLatin1(key));
        return;
    }
    // Only names of three to five letters can be one of the constants.
    const TValueType type = length >= 3 && length <= 5
                                ? IdentValueOf(QLatin1StringView(key, qsizetype(length)))
                                : vaIdent;
    PutByte(type);
    if (type != vaIdent) return;
    PutByte(static_cast<uint8_t>(length));
    WriteBytes(key, int64_t(length));
}

void TWriter::WriteObjectProperties(const QObject* object, qsizetype prefixSize,
                                    const TDefaults& defaults) {
    TWriterCaches& c = *fCaches;
    // Only a component's own properties gather its owned objects, not those
    // of its owned objects.
    TOwnedObjects* const owned = std::exchange(c.Owned, nullptr);
    const TClassPlan& plan = c.Plan(object->metaObject());
    // Every stored property is written, so no default is needed and the
    // common types are read without a QVariant.
    const bool direct = fDirectReads && fWriteDefaults;
    // The path of this object; fPath may grow beyond it for the owned objects.
    const auto prefix = [this, prefixSize] {
        return QByteArrayView(fPath.constData(), prefixSize);
    };
    // Made in place at each use, as NameParts is.
    auto writeName = [this, &c, &prefix](const QByteArray& name,
                                         QByteArrayView suffix) __attribute__((always_inline)) {
        // A name has at most 256 bytes: made in place in the window when it has room.
        if (c.WindowSize - fBuffered >= 256) {
            fBuffered += NameParts(c.Window + fBuffered, prefix(), name, suffix);
            return;
        }
        char bytes[256];
        WriteBytes(bytes, NameParts(bytes, prefix(), name, suffix));
    };
    // As WriteEnumValue writes the value, from the keys of the class plan.
    auto writeEnum = [this, &c](const TPropertyPlan& entry,
                                int64_t value) __attribute__((always_inline)) {
        const TEnumKey* key = entry.IsEnum ? EnumKeyOf(entry, value) : nullptr;
        if (!key) {
            PutInteger(value);
            return;
        }
        if (!key->Short) {
            WriteIdent(QString::fromLatin1(key->Key));
            return;
        }
        const qsizetype size = key->Bytes.size();
        if (size > 0 && c.WindowSize - fBuffered >= size) {
            CopyShort(c.Window + fBuffered, key->Bytes.constData(), std::size_t(size));
            fBuffered += size;
            return;
        }
        WriteBytes(key->Bytes.constData(), size);
    };
    // Where nothing of the stream can be written over ahead of the bytes
    // made, a short name goes out as two copies of fixed size: the path's
    // bytes, padded, then the property's. The bytes put beyond the name
    // are written over by its value.
    constexpr qsizetype padSize = TPropertyPlan::cPadSize;
    static_assert(padSize <= 32, "CopyPath copies at most 32 bytes");
    const bool padNames = prefixSize <= padSize;
    char prefixPad[padSize];
    if (padNames) {
        // Cleared whole and then copied over, both in place: every object
        // does this, and the two variable-length calls cost more.
        std::memset(prefixPad, 0, std::size_t(padSize));
        CopyPath(prefixPad, fPath.constData(), std::size_t(prefixSize));
    }
    auto writePaddedName = [this, &c, padNames, prefixSize, &prefixPad](
                               const TPropertyPlan& entry, bool sized = false)
                               __attribute__((always_inline)) {
        if (!padNames || (!sized && entry.PaddedSize < 0) || fBuffered > c.PadLimit) return false;
        char* at = c.Window + fBuffered;
        const qsizetype size = prefixSize + entry.PaddedSize;
        at[0] = char(static_cast<uint8_t>(size));
        std::memcpy(at + 1, prefixPad, std::size_t(padSize));
        std::memcpy(at + 1 + prefixSize, entry.PaddedName, std::size_t(padSize));
        fBuffered += 1 + size;
        return true;
    };
    // As the direct reads below write the value, the type known.
    TPlainRead plain;
    auto writeDirect = [this, &object, &writeEnum, &plain](const TPropertyPlan& entry,
                                                           TDirectRead read)
                           __attribute__((always_inline)) {
        switch (read) {
        case drBool:
            PutByte(plain.Read<bool>(object, entry) ? vaTrue : vaFalse);
            break;
        case drInt:
            PutInteger(plain.Read<int>(object, entry));
            break;
        case drString:
            WriteString(ReadDirect<QString>(object, entry));
            break;
        case drLongDouble:
            PutFloat(plain.Read<long double>(object, entry));
            break;
        case drDouble:
            PutFloat(plain.Read<double>(object, entry));
            break;
        case drFloat:
            WriteSingle(plain.Read<float>(object, entry));
            break;
        case drEnum:
            writeEnum(entry, ReadDirectEnum(plain, object, entry));
            break;
        default:
            break;
        }
    };
    // The same right after a padded name: the window has room for any of
    // these values then (the name took at most 65 of the 256 bytes that fit,
    // which leaves room for a text of 189 characters too), and its tail is
    // free, so the bytes go there without asking. A read does not touch the
    // writer.
    auto writeDirectInRoom = [this, &c, &object, &writeEnum, &plain](const TPropertyPlan& entry,
                                                                   TDirectRead read)
                                 __attribute__((always_inline)) {
        switch (read) {
        case drBool:
            c.Window[fBuffered] = char(plain.Read<bool>(object, entry) ? vaTrue : vaFalse);
            fBuffered += 1;
            break;
        case drInt: {
            const int value = plain.Read<int>(object, entry);
            fBuffered += MakeInteger(c.Window + fBuffered, value);
            break;
        }
        case drString: {
            // As WriteString's first way: a short plain text as tag, length
            // and bytes, tested while it is copied (the window's tail is free).
            const QString value = ReadDirect<QString>(object, entry);
            const qsizetype size = value.size();
            if (fTextStyle == tsCompact && size <= 189) {
                if (PutShortPlain(c.Window + fBuffered, value)) {
                    fBuffered += 2 + size;
                    break;
                }
            }
            WriteString(value);
            break;
        }
        case drLongDouble:
        case drDouble: {
            const Extended value = read == drDouble ? Extended(plain.Read<double>(object, entry))
                                                    : plain.Read<long double>(object, entry);
            fBuffered += MakeExtended(c.Window + fBuffered, value);
            break;
        }
        case drFloat:
            fBuffered += MakeSingle(c.Window + fBuffered, plain.Read<float>(object, entry));
            break;
        case drEnum:
            writeEnum(entry, ReadDirectEnum(plain, object, entry));
            break;
        default:
            break;
        }
    };
    // A TStringList read directly: its name, then its lines as a list. It is
    // filled in place, so it needs no setter.
    auto writeDirectLines = [this, &c, &object, &writeName, &writePaddedName, &plain](
                                const TPropertyPlan& entry) __attribute__((always_inline)) {
        const TStringList* list = plain.Read<TStringList*>(object, entry);
        if (!list && !entry.Writable) return;
        // A padded name leaves room for the two tags.
        const bool padded = writePaddedName(entry);
        if (!padded) writeName(entry.NameUtf8, ".Strings");
        if ((!list || list->Count() == 0) && (padded || c.WindowSize - fBuffered >= 2)) {
            // Most are empty: the list's two tags at once.
            c.Window[fBuffered] = char(vaList);
            c.Window[fBuffered + 1] = char(vaNull);
            fBuffered += 2;
            return;
        }
        PutByte(vaList);
        for (int i = 0; list && i < list->Count(); ++i)
            WriteString(list->Strings(i));
        PutByte(vaNull);
    };
    for (const TPropertyPlan& entry : plan.Stored) {
        // Most properties are values of the common types: what the tests
        // below would find for them was found once for the class.
        const uint8_t step = direct ? entry.LoopStep : uint8_t(TPropertyPlan::lsLook);
        if (step != TPropertyPlan::lsLook) {
            if (step <= TPropertyPlan::lsLastWrite) {
                // The plan gave these steps only to names with a padded block.
                if (writePaddedName(entry, true)) {
                    writeDirectInRoom(entry, TDirectRead(step));
                    continue;
                }
                writeName(entry.NameUtf8, {});
                writeDirect(entry, TDirectRead(step));
                continue;
            }
            if (step == TPropertyPlan::lsSkip) continue;
            writeDirectLines(entry);
            continue;
        }
        const QMetaProperty& prop = entry.Prop;
        if (!StoredByObject(object, entry)) continue;
        const TPropKind kind = entry.Kind;
        if (kind == pkClass) {
            if (const QObject* sub =
                    OwnedSubObject(object, plan, entry, fDirectReads, fCaches->Inherits, plain)) {
                if (owned) owned->Items << sub;
                // Only the first bytes of the path count, so it is written
                // over in place and grows only when it must.
                const qsizetype nameSize = entry.NameUtf8.size();
                const qsizetype subSize = prefixSize + nameSize + 1;
                if (fPath.size() < subSize) fPath.resize(subSize);
                char* path = fPath.data();
                CopyShort(path + prefixSize, entry.NameUtf8.constData(), std::size_t(nameSize));
                path[prefixSize + nameSize] = '.';
                WriteObjectProperties(sub, subSize, defaults.Sub(entry.Name));
            }
            continue;
        }
        if (kind == pkUnknown || kind == pkMethod) continue;
        if (direct && entry.Direct != drNone) {
            if (entry.Direct == drStringList) {
                writeDirectLines(entry);
                continue;
            }
            if (!entry.Writable) continue;
            writeName(entry.NameUtf8, {});
            writeDirect(entry, entry.Direct);
            continue;
        }
        const QVariant value = prop.read(object);
        if (kind == pkStringList) {
            // A TStringList is filled in place, so it needs no setter.
            if (!value.value<TStringList*>() && !entry.Writable) continue;
            if (IsDefault(object, prop, value, defaults)) continue;
            writeName(entry.NameUtf8, ".Strings");
            WriteListBegin();
            for (const QString& line : LinesOf(value))
                WriteString(line);
            WriteListEnd();
            continue;
        }
        if (!entry.Writable || IsDefault(object, prop, value, defaults)) continue;
        if (kind == pkVariant) {
            // Check before the name goes out, so a failure leaves no half entry.
            TMemoryStream probe;
            TWriter(probe, fTextStyle).WriteVariant(value);
        }
        writeName(entry.NameUtf8, {});
        WritePropValue(prop, kind, value);
    }
    if (IStreamPersistent* persistent =
            PersistentOf(const_cast<QObject*>(object), c.PersistentOffsets)) {
        const QString saved = fPrefix;
        const QByteArrayView savedBytes = c.Prefix;
        const bool savedAscii = c.PrefixAscii;
        fPrefix = QString::fromUtf8(prefix());
        // The path stays where it is while the object's own data is written:
        // components written meanwhile have paths of their own.
        c.Prefix = prefix();
        c.PrefixAscii = IsShortAscii(c.Prefix.data(), std::size_t(c.Prefix.size()));
        Rtl::TryFinally([&] { persistent->DefineProperties(*this); },
                        [&] {
                            fPrefix = saved;
                            c.Prefix = savedBytes;
                            c.PrefixAscii = savedAscii;
                        });
    }
}

void TWriter::WriteProperties(const QObject* object) {
    // A component written while another's properties are (by a defined
    // property) leaves the paths of the other as they were; the outermost
    // keeps the one buffer of paths from object to object.
    const TDefaults defaults(*this, object->metaObject());
    if (fPropertyDepth == 0) {
        ++fPropertyDepth;
        Rtl::TryFinally([&] { WriteObjectProperties(object, 0, defaults); },
                        [&] { --fPropertyDepth; });
    } else {
        QByteArray outer = std::exchange(fPath, QByteArray());
        Rtl::TryFinally([&] { WriteObjectProperties(object, 0, defaults); },
                        [&] { fPath = std::move(outer); });
    }
    WriteListEnd();
}

void TWriter::WriteComponent(const QObject* component) {
    if (!component) throw EWriteError(QStringLiteral("No object to write"));
    if (fBuffering > 0) {
        WriteComponentBody(component);
        return;
    }
    fBuffering = 1;
    // A memory stream (not one derived from it, which may write its own way)
    // is written in place.
    TWriterCaches& c = *fCaches;
    c.Memory = typeid(fStream) == typeid(TMemoryStream) ? static_cast<TMemoryStream*>(&fStream)
                                                        : nullptr;
    // Without buffering, every byte goes to the stream at once again.
    const auto finish = [this, &c] {
        fBuffering = 0;
        Rtl::TryFinally([this] { Flush(); },
                        [this, &c] {
                            c.Window = nullptr;
                            c.WindowSize = 0;
                            c.TailFree = false;
                            c.PadLimit = -1;
                            fBuffered = 0;
                            c.Memory = nullptr;
                        });
    };
    try {
        WriteComponentBody(component);
    } catch (...) {
        // What was written before the failure reaches the stream as it did
        // without the buffer.
        try {
            finish();
        } catch (...) {
        }
        throw;
    }
    finish();
}

void TWriter::WriteComponentBody(const QObject* component) {
    const char* className = component->metaObject()->className();
    const std::size_t classSize = std::strlen(className);
    if (IsShortAscii(className, classSize)) {
        PutByte(static_cast<uint8_t>(classSize));
        WriteBytes(className, int64_t(classSize));
    } else {
        WriteStr(QLatin1String(className));
    }
    WriteStr(component->objectName());
    // Owned objects behind properties go out with the properties, which
    // find most of them; the rest are looked for here. One found twice
    // (behind a property whose object decides whether it is stored) does
    // no harm.
    TOwnedObjects owned;
    fCaches->Owned = &owned;
    Rtl::TryFinally([&] { WriteProperties(component); }, [&] { fCaches->Owned = nullptr; });
    const TClassPlan& plan = fCaches->Plan(component->metaObject());
    // Mostly none or a few: kept on the stack.
    QVarLengthArray<const QObject*, 16>& subObjects = owned.Items;
    TPlainRead plain;
    for (const TPropertyPlan& entry : plan.Objects)
        if (!entry.AlwaysInLoop)
            if (const QObject* sub = OwnedSubObject(component, plan, entry, fDirectReads,
                                                    fCaches->Inherits, plain))
                subObjects << sub;
    if (plan.WithChildren) {
        // A child is one of the owned objects only if it is one of those
        // that are children too: the set holds those alone (of a document's
        // hundreds of items, most belong to its modules).
        QVarLengthArray<const QObject*, 16> ownedChildren;
        for (const QObject* sub : subObjects)
            if (sub->parent() == component) ownedChildren << sub;
        const TObjectSet ownedSet(ownedChildren);
        for (const QObject* child : component->children())
            if (!ownedSet.Contains(child) && fCaches->IsRegistered(child->metaObject()))
                WriteComponent(child);
    }
    WriteListEnd();
}


void TWriter::DefineProperty(const QString& name, const std::function<void(TReader&)>&,
                             const std::function<void(TWriter&)>& writeData, bool hasData) {
    if (!hasData || !writeData) return;
    WritePathName(fPrefix, name);
    writeData(*this);
}

void TWriter::DefineBinaryProperty(const QString& name, const std::function<void(TStream&)>&,
                                   const std::function<void(TStream&)>& writeData, bool hasData) {
    if (!hasData || !writeData) return;
    TMemoryStream data;
    writeData(data);
    WritePathName(fPrefix, name);
    WriteBinary(data.Bytes());
}

// ---------------------------------------------------------------- TReader

// Counts the nesting of objects and lists while they are read.
class TReader::TDepth {
public:
    explicit TDepth(TReader& reader) : fReader(reader) {
        if (++fReader.fDepth > cMaxDepth) {
            --fReader.fDepth;
            Corrupt(QStringLiteral("nested too deeply"));
        }
    }
    ~TDepth() { --fReader.fDepth; }
    TDepth(const TDepth&) = delete;
    TDepth& operator=(const TDepth&) = delete;

private:
    TReader& fReader;
};

TReader::TReader(TStream& stream) : TFiler(stream) {}

TReader::~TReader() = default;

void TReader::ReadBytes(void* data, int64_t count) {
    fStream.ReadBuffer(data, count);
}

uint8_t TReader::ReadByte() {
    uint8_t b = 0;
    ReadBytes(&b, 1);
    return b;
}

void TReader::Skip(int64_t count) {
    if (count < 0 || count > fStream.Size() - fStream.Position())
        throw EReadError(QStringLiteral("Stream read error"));
    fStream.Seek(count, soCurrent);
}

// A 32-bit count of units and the units' bytes, the count checked first.
QByteArray TReader::ReadCounted(int64_t unitSize) {
    int32_t n = 0;
    ReadBytes(&n, 4);
    n = qFromLittleEndian(n);
    if (n < 0) Corrupt(QStringLiteral("negative length"));
    return fStream.ReadBytes(int64_t(n) * unitSize);
}

void TReader::ReadSignature() {
    char sig[4] = {};
    if (fStream.Read(sig, 4) != 4 || memcmp(sig, cSignature, 4) != 0) Corrupt();
}

TValueType TReader::ReadValue() {
    const uint8_t b = ReadByte();
    if (b > vaDouble) Corrupt(QStringLiteral("unknown value tag %1").arg(b));
    return static_cast<TValueType>(b);
}

TValueType TReader::NextValue() {
    const TValueType t = ReadValue();
    fStream.Seek(-1, soCurrent);
    return t;
}

bool TReader::EndOfList() {
    const uint8_t b = ReadByte();
    fStream.Seek(-1, soCurrent);
    return b == vaNull;
}

void TReader::ReadListBegin() {
    if (ReadValue() != vaList) Corrupt(QStringLiteral("list expected"));
}

void TReader::ReadListEnd() {
    if (ReadValue() != vaNull) Corrupt(QStringLiteral("end of list expected"));
}

int64_t TReader::ReadInt64() {
    switch (ReadValue()) {
    case vaInt8:
        return static_cast<int8_t>(ReadByte());
    case vaInt16: {
        int16_t v = 0;
        ReadBytes(&v, 2);
        return qFromLittleEndian(v);
    }
    case vaInt32: {
        int32_t v = 0;
        ReadBytes(&v, 4);
        return qFromLittleEndian(v);
    }
    case vaInt64: {
        int64_t v = 0;
        ReadBytes(&v, 8);
        return qFromLittleEndian(v);
    }
    default:
        Corrupt(QStringLiteral("integer expected"));
    }
}

int32_t TReader::ReadInteger() {
    const int64_t v = ReadInt64();
    if (v < INT32_MIN || v > INT32_MAX) Corrupt(QStringLiteral("integer out of range"));
    return static_cast<int32_t>(v);
}

bool TReader::ReadBoolean() {
    const TValueType t = NextValue();
    if (IsIntegerTag(t)) return ReadInt64() != 0;
    if (ReadValue() == vaTrue) return true;
    if (t != vaFalse) Corrupt(QStringLiteral("boolean expected"));
    return false;
}

Extended TReader::ReadFloat() {
    const TValueType t = NextValue();
    if (IsIntegerTag(t)) return static_cast<Extended>(ReadInt64());
    ReadValue();
    switch (t) {
    case vaExtended: {
        Extended v = 0;
        ReadBytes(&v, 10);
        return v;
    }
    case vaSingle: {
        float v = 0;
        ReadBytes(&v, 4);
        return qFromLittleEndian(v);
    }
    case vaDouble:
    case vaDate: {
        double v = 0;
        ReadBytes(&v, 8);
        return qFromLittleEndian(v);
    }
    case vaCurrency: {
        // Currency: a 64-bit integer in units of 1/10000.
        int64_t v = 0;
        ReadBytes(&v, 8);
        return static_cast<Extended>(qFromLittleEndian(v)) / 10000;
    }
    default:
        Corrupt(QStringLiteral("number expected"));
    }
}

QString TReader::ReadString() {
    switch (ReadValue()) {
    case vaString: {
        const uint8_t n = ReadByte();
        return QStringDecoder("windows-1252")(fStream.ReadBytes(n));
    }
    case vaLString:
        return QStringDecoder("windows-1252")(ReadCounted(1));
    case vaUTF8String:
        return QString::fromUtf8(ReadCounted(1));
    case vaWString: {
        const QByteArray units = ReadCounted(2);
        QString s(units.size() / 2, Qt::Uninitialized);
        qFromLittleEndian<char16_t>(units.constData(), s.size(), s.data());
        return s;
    }
    default:
        Corrupt(QStringLiteral("text expected"));
    }
}

QString TReader::ReadIdent() {
    switch (ReadValue()) {
    case vaIdent:
        return ReadStr();
    case vaFalse:
        return QStringLiteral("False");
    case vaTrue:
        return QStringLiteral("True");
    case vaNil:
        return QStringLiteral("nil");
    case vaNull:
        return QStringLiteral("Null");
    default:
        Corrupt(QStringLiteral("identifier expected"));
    }
}

QStringList TReader::ReadSet() {
    if (ReadValue() != vaSet) Corrupt(QStringLiteral("set expected"));
    QStringList members;
    for (QString m = ReadStr(); !m.isEmpty(); m = ReadStr())
        members << m;
    return members;
}

QByteArray TReader::ReadBinary() {
    if (ReadValue() != vaBinary) Corrupt(QStringLiteral("binary data expected"));
    return ReadCounted(1);
}

QVariant TReader::ReadVariant() {
    const TValueType t = NextValue();
    if (IsIntegerTag(t)) {
        const int64_t n = ReadInt64();
        return t == vaInt64 ? QVariant(qlonglong(n)) : QVariant(int(n));
    }
    if (IsFloatTag(t)) return QVariant(static_cast<double>(ReadFloat()));
    if (IsTextTag(t)) return QVariant(ReadString());
    switch (ReadValue()) {
    case vaFalse:
        return QVariant(false);
    case vaTrue:
        return QVariant(true);
    case vaNil:
    case vaNull:
        return QVariant();
    default:
        Corrupt(QStringLiteral("variant expected"));
    }
}

QString TReader::ReadStr() {
    const uint8_t n = ReadByte();
    return QString::fromUtf8(fStream.ReadBytes(n));
}

void TReader::SkipValue() {
    const TDepth depth(*this);
    switch (ReadValue()) {
    case vaNull:
    case vaFalse:
    case vaTrue:
    case vaNil:
        break;
    case vaList:
        while (!EndOfList())
            SkipValue();
        ReadListEnd();
        break;
    case vaInt8:
        Skip(1);
        break;
    case vaInt16:
        Skip(2);
        break;
    case vaInt32:
    case vaSingle:
        Skip(4);
        break;
    case vaExtended:
        Skip(10);
        break;
    case vaInt64:
    case vaDouble:
    case vaDate:
    case vaCurrency:
        Skip(8);
        break;
    case vaString:
    case vaIdent:
        Skip(ReadByte());
        break;
    case vaSet:
        for (uint8_t n = ReadByte(); n > 0; n = ReadByte())
            Skip(n);
        break;
    case vaBinary:
    case vaLString:
    case vaUTF8String:
        ReadCounted(1);
        break;
    case vaWString:
        ReadCounted(2);
        break;
    case vaCollection:
        while (!EndOfList()) {
            if (IsIntegerTag(NextValue())) ReadInt64();
            ReadListBegin();
            while (!EndOfList()) {
                ReadStr();
                SkipValue();
            }
            ReadListEnd();
        }
        ReadListEnd();
        break;
    }
}

QObject* TReader::ReadRootComponent(QObject* root, QObject* owner) {
    ReadSignature();
    return ReadObject(root, owner, false);
}

QObject* TReader::ReadComponent(QObject* component, QObject* parent) {
    return ReadObject(component, parent, true);
}

QString TReader::ReadClassName() {
    uint8_t n = ReadByte();
    if ((n & 0xF0) == 0xF0) {
        // Filer flags of inherited forms; a child position may follow.
        if (n & 0x02) ReadInt64();
        n = ReadByte();
    }
    return QString::fromUtf8(fStream.ReadBytes(n));
}

QString TReader::NextClassName() {
    const int64_t start = fStream.Position();
    const QString className = ReadClassName();
    fStream.SetPosition(start);
    return className;
}

void TReader::SkipComponent() {
    const TDepth depth(*this);
    ReadClassName();
    ReadStr();
    while (!EndOfList()) {
        ReadStr();
        SkipValue();
    }
    ReadListEnd();
    while (!EndOfList())
        SkipComponent();
    ReadListEnd();
}

QObject* TReader::ReadObject(QObject* component, QObject* parent, bool findExisting) {
    const TDepth depth(*this);
    const QString className = ReadClassName();
    const QString name = ReadStr();

    QObject* result = component;
    std::unique_ptr<QObject> made;
    if (!result && findExisting && parent && !name.isEmpty()) {
        for (QObject* child : parent->children())
            if (child->objectName().compare(name, Qt::CaseInsensitive) == 0 &&
                className.compare(QLatin1String(child->metaObject()->className()),
                                  Qt::CaseInsensitive) == 0) {
                result = child;
                break;
            }
    }
    if (!result) {
        const TClassInfo* info = ClassRegistry::FindClass(className);
        made.reset(info->Create(parent));
        if (!made)
            throw EClassNotFound(QStringLiteral("Class %1 cannot be created").arg(className));
        if (parent && made->parent() != parent) {
            if (auto* widget = qobject_cast<QWidget*>(made.get())) {
                auto* parentWidget = qobject_cast<QWidget*>(parent);
                if (!parentWidget)
                    Corrupt(
                        QStringLiteral("the widget %1 needs a widget as parent").arg(className));
                widget->setParent(parentWidget);
            } else {
                made->setParent(parent);
            }
        }
        made->setObjectName(name);
        result = made.get();
    }
    ReadProperties(result);
    while (!EndOfList())
        ReadComponent(nullptr, result);
    ReadListEnd();
    made.release();
    return result;
}

void TReader::ReadProperties(QObject* object) {
    while (!EndOfList())
        ReadProperty(object);
    ReadListEnd();
}

void TReader::ReadProperty(QObject* object) {
    const QString path = ReadStr();
    const QStringList parts = path.split(QLatin1Char('.'));
    QObject* current = object;
    int used = 0;
    // Walk down the owned objects; "<list>.Strings" ends at a string list.
    while (used < parts.size() - 1) {
        const int index = FindProperty(current->metaObject(), parts.at(used));
        if (index < 0) break;
        const QMetaProperty prop = current->metaObject()->property(index);
        const TPropKind kind = PropKind(prop);
        if (kind == pkClass) {
            QObject* sub = prop.read(current).value<QObject*>();
            if (!sub) break;
            current = sub;
            ++used;
            continue;
        }
        if (kind == pkStringList && used == parts.size() - 2 &&
            parts.last().compare(QLatin1String("Strings"), Qt::CaseInsensitive) == 0) {
            ReadStringList(current, prop, path);
            return;
        }
        break;
    }
    if (used == parts.size() - 1) {
        const int index = FindProperty(current->metaObject(), parts.last());
        if (index >= 0) {
            ApplyValue(current, current->metaObject()->property(index), path);
            return;
        }
    }
    if (auto* persistent = dynamic_cast<IStreamPersistent*>(current)) {
        const QString savedSought = fSought;
        const bool savedFound = fFound;
        fSought = parts.mid(used).join(QLatin1Char('.'));
        fFound = false;
        try {
            persistent->DefineProperties(*this);
        } catch (...) {
            fSought = savedSought;
            fFound = savedFound;
            throw;
        }
        const bool found = fFound;
        fSought = savedSought;
        fFound = savedFound;
        if (found) return;
    }
    const QString message = QStringLiteral("Error reading %1: property %2 does not exist")
                                .arg(QLatin1String(object->metaObject()->className()), path);
    if (OnError && OnError(message)) {
        SkipValue();
        return;
    }
    throw EReadError(message);
}

void TReader::ReadStringList(QObject* object, const QMetaProperty& prop, const QString& path) {
    ReadListBegin();
    QStringList lines;
    while (!EndOfList())
        lines << ReadString();
    ReadListEnd();
    if (TStringList* list = prop.read(object).value<TStringList*>()) {
        list->BeginUpdate();
        list->Clear();
        list->AddStrings(lines);
        list->EndUpdate();
        return;
    }
    if (!prop.isWritable() || !prop.write(object, QVariant(lines)))
        throw EReadError(QStringLiteral("Error reading %1: cannot set it").arg(path));
}

void TReader::ApplyValue(QObject* object, const QMetaProperty& prop, const QString& path) {
    auto invalid = [&path]() {
        return EReadError(QStringLiteral("Error reading %1: invalid property value").arg(path));
    };
    const TPropKind kind = PropKind(prop);
    const TValueType tag = NextValue();
    QVariant value;
    switch (kind) {
    case pkBoolean:
        if (tag != vaTrue && tag != vaFalse && !IsIntegerTag(tag)) throw invalid();
        value = QVariant(ReadBoolean());
        break;
    case pkInteger:
    case pkInt64:
        if (!IsIntegerTag(tag)) throw invalid();
        value = IntegerVariant(prop, ReadInt64());
        break;
    case pkChar:
    case pkWChar:
        if (IsIntegerTag(tag)) {
            value = IntegerVariant(prop, ReadInt64());
        } else if (IsTextTag(tag)) {
            const QString s = ReadString();
            if (s.size() != 1) throw invalid();
            value = IntegerVariant(prop, s.at(0).unicode());
        } else {
            throw invalid();
        }
        break;
    case pkEnumeration:
        if (IsIntegerTag(tag)) {
            const int64_t n = ReadInt64();
            if (prop.isEnumType() && !prop.enumerator().valueToKey(int(n))) throw invalid();
            value = IntegerVariant(prop, n);
        } else if (tag == vaIdent || tag == vaTrue || tag == vaFalse) {
            const QString ident = ReadIdent();
            bool ok = false;
            const int v = prop.isEnumType()
                              ? prop.enumerator().keyToValue(ident.toLatin1().constData(), &ok)
                              : 0;
            if (!ok) throw invalid();
            value = IntegerVariant(prop, v);
        } else {
            throw invalid();
        }
        break;
    case pkSet:
        if (IsIntegerTag(tag)) {
            value = IntegerVariant(prop, ReadInt64());
        } else if (tag == vaSet) {
            int v = 0;
            QString bad;
            if (!NamesToSet(prop.enumerator(), ReadSet(), v, bad))
                throw EReadError(
                    QStringLiteral("Error reading %1: %2 is no member of the set").arg(path, bad));
            value = IntegerVariant(prop, v);
        } else {
            throw invalid();
        }
        break;
    case pkFloat:
        if (!IsIntegerTag(tag) && !IsFloatTag(tag)) throw invalid();
        value = FloatVariant(prop, ReadFloat());
        break;
    case pkString:
        if (!IsTextTag(tag)) throw invalid();
        value = QVariant(ReadString());
        break;
    case pkBinary:
        if (tag != vaBinary) throw invalid();
        value = QVariant(ReadBinary());
        break;
    case pkVariant:
        value = ReadVariant();
        break;
    default:
        throw invalid();
    }
    if (kind != pkVariant && !value.isValid()) throw invalid();
    if (!prop.isWritable() || !prop.write(object, value))
        throw EReadError(QStringLiteral("Error reading %1: cannot set it").arg(path));
}

void TReader::DefineProperty(const QString& name, const std::function<void(TReader&)>& readData,
                             const std::function<void(TWriter&)>&, bool) {
    if (fFound || !readData || name.compare(fSought, Qt::CaseInsensitive) != 0) return;
    fFound = true;
    readData(*this);
}

void TReader::DefineBinaryProperty(const QString& name,
                                   const std::function<void(TStream&)>& readData,
                                   const std::function<void(TStream&)>&, bool) {
    if (fFound || !readData || name.compare(fSought, Qt::CaseInsensitive) != 0) return;
    fFound = true;
    TMemoryStream data(ReadBinary());
    readData(data);
}
