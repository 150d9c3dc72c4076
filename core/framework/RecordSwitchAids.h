// The record plumbing of the device list switches that carry the record of
// the chosen device (a safety valve, a rupture disc): which record a switch
// answers with, copies between switches, the record's child tag and its
// plain attributes in calculation files, the registration of the switch
// class; the stored-data flag of the lookup modules' owner.
#pragma once

#include "base/rtl/ClassRegistry.h"
#include "base/rtl/DateUtils.h"
#include "base/rtl/Extended.h"
#include "core/document/UFQFile.h"
#include "core/framework/CompCalcLinkDecl.h"
#include "core/framework/CompCalcLinkLookupSwitches.h"

#include <QChar>
#include <QObject>
#include <QPointer>
#include <QVariant>
#include <QString>

#include <cstdint>
#include <exception>
#include <type_traits>
#include <variant>

namespace RecordSwitchAids {

// A link target answers with its source's record, a data target with its
// data source's; any other switch with the record handed in, else its own.
template <class S, class R, class Get>
R* Record(const S& Switch, Get GetRecord, const QPointer<R>& HandedIn, R* Own) {
    if (auto* s = qobject_cast<S*>(Switch.GetSourceCalcItem())) return GetRecord(*s);
    if (auto* s = qobject_cast<S*>(Switch.GetDataSourceCalcItem())) return GetRecord(*s);
    return HandedIn ? HandedIn.data() : Own;
}

// A link target hands the record to its source; any other switch uses it
// from now on without owning it (its own record again for null or Own).
template <class S, class R, class Set>
void SetRecord(S& Switch, Set SetSource, QPointer<R>& HandedIn, R* Own, R* Value) {
    if (auto* s = qobject_cast<S*>(Switch.GetSourceCalcItem())) {
        SetSource(*s, Value);
        return;
    }
    HandedIn = Value == Own ? nullptr : Value;
}

// The inherited attributes, "SwitchIndex", then the record in the child tag
// Child; a missing tag is the fault "Tag not Assigned!".
template <class R>
void SaveSwitch(TDataListSwitch& Switch, TFQFile* AFile, TQorBinaryTag* ATag, const QString& Child,
                R* Record) {
    CompCalcLink::RequireTag(ATag);
    Switch.TDataListSwitch::SaveToTag(AFile, ATag);
    if (!AFile) return;
    AFile->AddLongIntAttr(ATag, QStringLiteral("SwitchIndex"), Switch.GetSwitchStatus());
    Record->SaveToTag(AFile, AFile->AddTag(ATag, Child, Record, true, false));
}

// Nothing without a tag; the inherited attributes and the switch status
// (an index below -1 or beyond 32 bits reads as no choice); the record
// reads itself from the child tag Child when there is one. With
// KeepOnFailure a record that fails to read leaves the switch as far as it
// was read.
template <class R>
void LoadSwitch(TDataListSwitch& Switch, TFQFile* AFile, TQorBinaryTag* ATag, const QString& Child,
                R* Record, bool KeepOnFailure) {
    if (!AFile || !ATag) return;
    Switch.TDataListSwitch::LoadFromTag(AFile, ATag);
    const int64_t index = AFile->AttributeAsInteger(ATag, QStringLiteral("SwitchIndex"),
                                                    Switch.GetSwitchStatus(), true);
    Switch.SetSwitchStatus(index >= -1 && index <= INT32_MAX ? int32_t(index) : -1);
    TQorBinaryTag* sub = AFile->FindFirstTag(ATag, Child, Record, false, true);
    if (!sub) return;
    if (!KeepOnFailure) {
        Record->LoadFromTag(AFile, sub);
        return;
    }
    try {
        Record->LoadFromTag(AFile, sub);
    } catch (const std::exception&) {
        // The switch stays as far as it was read.
    }
}

// The attributes of a record's fields of text, flag, whole number, number,
// date and letter (a letter as one Latin-1 character) in its tag; read back
// with the field's value as the default (also for a whole number beyond 32
// bits). Other fields are the record's own.
template <class V>
inline constexpr bool cPlainAttribute =
    std::is_same_v<V, QString> || std::is_same_v<V, bool> || std::is_same_v<V, int32_t> ||
    std::is_same_v<V, Extended> ||
    std::is_same_v<V, TDateTime> || std::is_same_v<V, QChar>;

inline void SaveAttribute(TFQFile& F, TQorBinaryTag* Tag, const QString& Name, const QString& V) {
    F.AddStrAttr(Tag, Name, V);
}
inline void SaveAttribute(TFQFile& F, TQorBinaryTag* Tag, const QString& Name, bool V) {
    F.AddBooleanAttr(Tag, Name, V);
}
inline void SaveAttribute(TFQFile& F, TQorBinaryTag* Tag, const QString& Name, int32_t V) {
    F.AddLongIntAttr(Tag, Name, V);
}
inline void SaveAttribute(TFQFile& F, TQorBinaryTag* Tag, const QString& Name, Extended V) {
    F.AddExtendedAttr(Tag, Name, V);
}
inline void SaveAttribute(TFQFile& F, TQorBinaryTag* Tag, const QString& Name, TDateTime V) {
    F.AddDateTimeAttr(Tag, Name, V);
}
inline void SaveAttribute(TFQFile& F, TQorBinaryTag* Tag, const QString& Name, QChar V) {
    F.AddAnsiCharAttr(Tag, Name, V.toLatin1());
}

inline void LoadAttribute(TFQFile& F, TQorBinaryTag* Tag, const QString& Name, QString& V) {
    V = F.AttributeAsString(Tag, Name, V, true);
}
inline void LoadAttribute(TFQFile& F, TQorBinaryTag* Tag, const QString& Name, bool& V) {
    V = F.AttributeAsBoolean(Tag, Name, V, true);
}
inline void LoadAttribute(TFQFile& F, TQorBinaryTag* Tag, const QString& Name, int32_t& V) {
    const int64_t v = F.AttributeAsInteger(Tag, Name, V, true);
    if (v >= INT32_MIN && v <= INT32_MAX) V = int32_t(v);
}
inline void LoadAttribute(TFQFile& F, TQorBinaryTag* Tag, const QString& Name, Extended& V) {
    V = F.AttributeAsFloat(Tag, Name, V, true);
}
inline void LoadAttribute(TFQFile& F, TQorBinaryTag* Tag, const QString& Name, TDateTime& V) {
    V = F.AttributeAsDateTime(Tag, Name, V, true);
}
inline void LoadAttribute(TFQFile& F, TQorBinaryTag* Tag, const QString& Name, QChar& V) {
    V = QChar::fromLatin1(F.AttributeAsAnsiChar(Tag, Name, V.toLatin1(), true));
}

// Visit(name, field) for each attribute of the file form F, in its order.
template <class F, class Visit>
void ForEachAttribute(const Visit& V) {
    for (const typename F::TAttribute& a : F::Attributes()) {
        const QString name = QLatin1String(a.Name);
        std::visit([&](const auto& Field) { V(name, Field); }, a.Field);
    }
}

// Registers the switch class S while it lives, so that files and streams
// create the switch again by its class name.
template <class S>
class TRegisteredSwitch {
public:
    TRegisteredSwitch() { ClassRegistry::RegisterClass(S::ClassInfo()); }
    ~TRegisteredSwitch() { ClassRegistry::UnRegisterClass(S::ClassInfo()); }
    TRegisteredSwitch(const TRegisteredSwitch&) = delete;
    TRegisteredSwitch& operator=(const TRegisteredSwitch&) = delete;
};

// The stored-data flag of a device lookup module lives in its owner, a
// document of any class that may publish "UseStoredValveData" or not: false
// without it, and a write is then ignored.
inline bool OwnerUseStoredValveData(const QObject* Module) {
    const QObject* owner = Module ? Module->parent() : nullptr;
    if (!owner || owner->metaObject()->indexOfProperty("UseStoredValveData") < 0) return false;
    return owner->property("UseStoredValveData").toBool();
}

inline void SetOwnerUseStoredValveData(QObject* Module, bool Value) {
    QObject* owner = Module ? Module->parent() : nullptr;
    if (owner && owner->metaObject()->indexOfProperty("UseStoredValveData") >= 0)
        owner->setProperty("UseStoredValveData", Value);
}

} // namespace RecordSwitchAids
