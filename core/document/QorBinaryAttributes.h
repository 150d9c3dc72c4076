// Typed, named attributes of the tagged document: the kinds with their codes and
// exact stream encodings, the registry of derived kinds, and the attribute list
// of a tag (a namespace of distinct names) with the typed accessors a tag offers.
#pragma once

#include "base/rtl/DateUtils.h"
#include "base/rtl/Extended.h"
#include "base/rtl/IntConvert.h"
#include "base/rtl/Streams.h"
#include "core/document/QorCollection.h"
#include "core/document/QorNamespace.h"

#include <QByteArray>
#include <QString>
#include <QVariant>
#include <QtEndian>
#include <array>
#include <cstdint>
#include <limits>
#include <memory>
#include <type_traits>

class TQorBinaryAttribute;
class TQorBinaryAttributes;

// A kind: the class reference of TQorBinaryAttribute or a class derived from it.
using TQorBinaryDataType = TQorItemClassRef;

namespace QorBinaryAttributes {

// Short strings of the stream: a length byte, then at most 255 bytes of
// Windows-1252 text.
QByteArray ToShortString(const QString& Text);
QString FromShortString(const QByteArray& Bytes);
void WriteShortString(TStream& Stream, const QByteArray& Bytes);
// Raises EReadError when the stream ends early.
QByteArray ReadShortString(TStream& Stream);


// The 6-byte real: byte 0 the exponent biased by 129 (0 meaning zero), then
// 39 fraction bits with a hidden leading 1, the sign in the top bit.
Extended Real48ToExtended(const std::array<uint8_t, 6>& Real);
// Rounded to the nearest 6-byte real; EOverflow beyond its range, EInvalidOp
// for a value that is not a number; tiny values become 0.
std::array<uint8_t, 6> ExtendedToReal48(Extended Value);

// An extended value in a narrower float type; beyond its range the infinity
// of the sign.
template <class T> T NarrowFloat(Extended Value) {
    if constexpr (std::is_same_v<T, Extended>) {
        return Value;
    } else {
        if (Value > std::numeric_limits<T>::max()) return std::numeric_limits<T>::infinity();
        if (Value < -std::numeric_limits<T>::max()) return -std::numeric_limits<T>::infinity();
        return static_cast<T>(Value);
    }
}

// Float text: general form, 15 digits, the user's decimal separator. From
// text by the number input parser; Current when it is not a number.
QString FloatText(Extended Value);
Extended FloatFromText(const QString& Text, Extended Current);

} // namespace QorBinaryAttributes

// ---------------------------------------------------------------------------

// The abstract base of every kind: a name (kept by an owned namespace member,
// so that an attribute list keeps names distinct), a null flag and a value.
// A new attribute is null.
class TQorBinaryAttribute : public TQorKompositionItem, public virtual IQorNamespaceMember {
public:
    TQorBinaryAttribute();
    ~TQorBinaryAttribute() override;
    static TQorItemClassRef Class();
    TQorItemClassRef ClassType() const override;

    // The class of a kind code, none outside 1 to 21.
    static TQorBinaryDataType DataTypeOf(uint8_t BaseId);
    // The code of the earliest coded kind that DataType is or derives from; 0 when none.
    static uint8_t BaseIdOf(TQorBinaryDataType DataType);
    // The registered derived kind of exactly that class name, or none.
    static TQorBinaryDataType DataTypeOfClassName(const QString& Name);
    static void RegisterBinaryDataType(TQorBinaryDataType DataType);

    uint8_t GetBaseTypeId() const { return BaseIdOf(ClassType()); }
    uint8_t BaseTypeId() const { return GetBaseTypeId(); }
    TQorBinaryDataType DataType() const { return ClassType(); }
    QString DataTypeAsString() const { return ClassName(); }
    // The list that holds the attribute, none outside one.
    TQorBinaryAttributes* Parent() const;

    QString ItemName() const { return GetItemName(); }
    QString GetItemName() const;
    // An exact name through the namespace rules: in a list a name that is
    // empty, dotted or held by another attribute leaves the name unchanged.
    void SetItemName(const QString& Name);

    bool IsNull() const { return FIsNull; }
    void SetIsNull(bool Value) { FIsNull = Value; }

    // Empty for a null attribute; setting the empty text makes it null and
    // keeps the value. Texts the kind's conversion rejects raise its error.
    QString GetAsWideString();
    void SetAsWideString(const QString& Text);
    QString AsWideString() { return GetAsWideString(); }

    // The body: name, null flag, value when not null.
    void SaveToStream(TStream& Stream);
    void LoadFromStream(TStream& Stream);

    // Copies null flag and name; the kinds copy the value of their own kind.
    void Assign(TQorCollectionItem* Source) override;

    virtual void SaveValue(TStream& Stream) = 0;
    virtual void LoadValue(TStream& Stream) = 0;
    virtual void SetValueAsWideString(const QString& Text) = 0;
    virtual QString GetValueAsWideString() = 0;

    // IQorNamespaceMember, answered by the owned member
    void SetIDNameVar(const QString& NewIDName) override;
    QString GetIDName() override;
    bool SetIDName(const QString& WantedName, bool OnlyExact) override;
    QString GetCompleteName() override;
    IQorNamespace* IGetNamespace() override;
    void ISetNamespace(IQorNamespace* Value) override;
    TQorNamespaceMemberImplementation* NamespaceMember() const { return FNamespaceMember.get(); }

protected:
    bool FIsNull = true;

private:
    std::unique_ptr<TQorNamespaceMemberImplementation> FNamespaceMember;
};

// ---------------------------------------------------------------------------
// The attribute list of a tag

class TQorBinaryAttributes : public TQorCollection, public virtual IQorNamespace {
public:
    TQorBinaryAttributes();
    ~TQorBinaryAttributes() override;
    static TQorItemClassRef Class();
    TQorItemClassRef ClassType() const override;

    TQorNamespaceImplementation* Namespace() const { return FNamespace.get(); }

    // A new null attribute of the kind, appended (named "_", "_2", ...).
    TQorBinaryAttribute* Add(TQorBinaryDataType DataType);
    // Raises EListError for an invalid position.
    TQorBinaryAttribute* Items(int32_t Idx) const;
    // The earliest attribute of that name (ASCII case ignored unless CaseSensitive).
    TQorBinaryAttribute* AttributeByName(const QString& Name, bool CaseSensitive) const;

    // The count, then per attribute its kind (code, or 0, base code and
    // class name) and its body. Saving an unregistered derived kind raises.
    void SaveToStream(TStream& Stream);
    // Replaces the list; raises EReadError on a short stream or unknown kind.
    void LoadFromStream(TStream& Stream);

    // Without AllowMulti an attribute of that name is returned as it is,
    // whatever its kind; otherwise a new one is appended and named.
    TQorBinaryAttribute* AddAttribute(TQorBinaryDataType DataType, const QString& Name,
                                      bool AllowMulti, bool CaseSensitive);
    TQorBinaryAttribute* AddAttribute(TQorBinaryDataType DataType, const QString& Name,
                                      const QString& Value, bool AllowMulti, bool CaseSensitive);
    // As AddAttribute (case-sensitive), but an attribute of that name and of
    // another kind is replaced in its place by a new one of DataType.
    TQorBinaryAttribute* AddAttributeOfKind(TQorBinaryDataType DataType, const QString& Name,
                                            bool AllowMulti);

    // Typed reads: a missing or null attribute, or a kind the accessor does
    // not read, gives the default (see the source for the conversions).
    int64_t AttributeAsInteger(const QString& Name, int64_t DefaultValue, bool CaseSensitive) const;
    Extended AttributeAsFloat(const QString& Name, Extended DefaultValue, bool CaseSensitive) const;
    QString AttributeAsString(const QString& Name, const QString& DefaultValue,
                              bool CaseSensitive) const;
    bool AttributeAsBoolean(const QString& Name, bool DefaultValue, bool CaseSensitive) const;
    char AttributeAsAnsiChar(const QString& Name, char DefaultValue, bool CaseSensitive) const;
    // Also reads a wide text of the form yyyymmddhhnnss (EConvertError when malformed).
    TDateTime AttributeAsDateTime(const QString& Name, TDateTime DefaultValue,
                                  bool CaseSensitive) const;
    QVariant AttributeAsVariant(const QString& Name, const QVariant& DefaultValue,
                                bool CaseSensitive) const;

    bool CanAddItem(TQorItemClassRef TheClass) override;
    bool CanAddItem(TQorCollectionItem* Item) override;

    // IQorNamespace, answered by the owned namespace
    using TQorCollection::IPlugOff;
    using TQorCollection::IPlugOn;
    QString ISetMemberIDName(IQorNamespaceMember* Member, const QString& WantedName,
                             bool OnlyExact) override;
    void IPlugOn(IQorNamespaceMember* NewMember) override;
    void IPlugOff(IQorNamespaceMember* DelMember) override;
    QChar GetSeparaterChar() override;
    QString GetPath() override;
    IQorNamespaceMember* IMemberByIDName(const QString& IDName) override;
    IQorNamespaceMember* IMemberByCompleteName(const QString& CompleteName) override;
    IQorNamespaceMember* IGetMember(int32_t Idx) override;

protected:
    void ItemAdded(TQorCollectionItem* Item) override;
    void ItemDeleted(TQorCollectionItem* Item) override;

private:
    TQorBinaryAttribute* Usable(const QString& Name, bool CaseSensitive) const;
    std::unique_ptr<TQorNamespaceImplementation> FNamespace;
};

// ---------------------------------------------------------------------------
// Common form of the kinds that hold one plain value

template <class TSelf, class TValue> class TQorBinaryValue : public TQorBinaryAttribute {
public:
    using ValueType = TValue;
    void SetValue(const TValue& Value) {
        FValue = Value;
        FIsNull = false;
    }
    const TValue& GetValue() const { return FValue; }

    void Assign(TQorCollectionItem* Source) override {
        TQorBinaryAttribute::Assign(Source);
        if (auto* src = dynamic_cast<TSelf*>(Source)) FValue = src->FValue;
    }

    // The attribute Name of Tag (a tag's attribute list) of this kind, set to Value.
    static TSelf* AddToTag(TQorBinaryAttributes* Tag, const QString& Name, const TValue& Value,
                           bool AllowMulti) {
        auto* attr =
            Tag ? dynamic_cast<TSelf*>(Tag->AddAttributeOfKind(TSelf::Class(), Name, AllowMulti))
                : nullptr;
        if (attr) attr->SetValue(Value);
        return attr;
    }

protected:
    TValue FValue{};
};

// Integers stored little-endian in their own width, written as decimal text.
template <class TSelf, class TValue>
class TQorBinaryOrdinal : public TQorBinaryValue<TSelf, TValue> {
public:
    void SaveValue(TStream& Stream) override { Stream.WriteValue(qToLittleEndian(this->FValue)); }
    void LoadValue(TStream& Stream) override {
        this->FValue = qFromLittleEndian(Stream.ReadValue<TValue>());
    }
    QString GetValueAsWideString() override {
        if constexpr (std::is_signed_v<TValue>)
            return QString::number(static_cast<qlonglong>(this->FValue));
        else
            return QString::number(static_cast<qulonglong>(this->FValue));
    }
    // Narrow kinds keep the low bits of a 32-bit text; Longword reads a signed one.
    void SetValueAsWideString(const QString& Text) override {
        if constexpr (sizeof(TValue) == 8)
            this->SetValue(Rtl::StrToInt64(Text));
        else
            this->SetValue(static_cast<TValue>(Rtl::StrToInt(Text)));
    }
};

// Floats stored as the ten bytes of the extended format.
template <class TSelf, class TValue> class TQorBinaryFloat : public TQorBinaryValue<TSelf, TValue> {
public:
    void SaveValue(TStream& Stream) override;
    void LoadValue(TStream& Stream) override;
    QString GetValueAsWideString() override { return QorBinaryAttributes::FloatText(this->FValue); }
    void SetValueAsWideString(const QString& Text) override {
        this->SetValue(QorBinaryAttributes::NarrowFloat<TValue>(
            QorBinaryAttributes::FloatFromText(Text, this->FValue)));
    }
};

// ---------------------------------------------------------------------------
// The kinds with a code, in code order

// 1: bytes; 8-byte length, then the bytes. Text: two letters "A".."P" per byte.
// Derived kinds (pictures, graphics, ...) expose an encoded value through the
// loading and saving hooks.
class TQorBinaryBlob : public TQorBinaryAttribute {
public:
    static TQorItemClassRef Class();
    TQorItemClassRef ClassType() const override;

    void SaveValue(TStream& Stream) override;
    void LoadValue(TStream& Stream) override;
    void SetValueAsWideString(const QString& Text) override;
    QString GetValueAsWideString() override;

    // Sets the buffer to Size bytes and returns it.
    virtual char* GetPointerForLoading(int32_t Size);
    virtual const char* GetPointerForSaving();
    virtual void BeforeLoading() {}
    virtual void AfterLoading() {}
    virtual void BeforeSaving() {}
    virtual void AfterSaving() {}
    virtual int32_t GetBinarySize();
    // The size copied, or the negated size (nothing copied) when Count is too small.
    virtual int32_t GetAsBinary(void* Puffer, int32_t Count);
    virtual void SetAsBinary(const void* Puffer, int32_t Count);

    // Raise "Index out of range" at or beyond the size.
    uint8_t AByte(int32_t Idx);
    void SetAByte(int32_t Idx, uint8_t Value);

    // Text over the XXencode alphabet: the byte count modulo 3, then four
    // characters per three bytes. Text of any other form sets an empty value.
    QString GetAsBase64();
    void SetAsBase64(const QString& Text);

    void Assign(TQorCollectionItem* Source) override;
    static TQorBinaryBlob* AddToTag(TQorBinaryAttributes* Tag, const QString& Name,
                                    const QByteArray& Value, bool AllowMulti);

protected:
    TMemoryStream& MemoryStream() { return FMemoryStream; }
    // The encoded value, through the saving hooks.
    QByteArray EncodedValue();
    // Replaces the encoded value through the loading hooks; clears the null flag.
    void SetEncodedValue(const QByteArray& Bytes);

private:
    TMemoryStream FMemoryStream;
};

// 2: one byte, kept as read; text "Ja" / "Nein".
class TQorBinaryBoolean : public TQorBinaryAttribute {
public:
    static TQorItemClassRef Class();
    TQorItemClassRef ClassType() const override;
    void SetValue(bool Value) {
        FValue = Value ? 1 : 0;
        FIsNull = false;
    }
    bool GetValue() const { return FValue != 0; }
    void SaveValue(TStream& Stream) override;
    void LoadValue(TStream& Stream) override;
    void SetValueAsWideString(const QString& Text) override;
    QString GetValueAsWideString() override;
    void Assign(TQorCollectionItem* Source) override;
    static TQorBinaryBoolean* AddToTag(TQorBinaryAttributes* Tag, const QString& Name, bool Value,
                                       bool AllowMulti);

private:
    uint8_t FValue = 0;
};

// 3: fixed point with 4 decimals; 8 bytes, the value times 10000.
class TQorBinaryCurrency : public TQorBinaryAttribute {
public:
    static TQorItemClassRef Class();
    TQorItemClassRef ClassType() const override;
    // Rounded to 4 decimals; EOverflow beyond the 64-bit range.
    void SetValue(Extended Value);
    Extended GetValue() const { return static_cast<Extended>(FValue) / 10000; }
    int64_t ScaledValue() const { return FValue; }
    void SetScaledValue(int64_t Value) {
        FValue = Value;
        FIsNull = false;
    }
    void SaveValue(TStream& Stream) override;
    void LoadValue(TStream& Stream) override;
    void SetValueAsWideString(const QString& Text) override;
    QString GetValueAsWideString() override;
    void Assign(TQorCollectionItem* Source) override;
    static TQorBinaryCurrency* AddToTag(TQorBinaryAttributes* Tag, const QString& Name,
                                        Extended Value, bool AllowMulti);

private:
    int64_t FValue = 0;
};

// 4: days since 1899-12-30; 8-byte double.
class TQorBinaryDateTime : public TQorBinaryValue<TQorBinaryDateTime, TDateTime> {
public:
    static TQorItemClassRef Class();
    TQorItemClassRef ClassType() const override;
    void SaveValue(TStream& Stream) override;
    void LoadValue(TStream& Stream) override;
    void SetValueAsWideString(const QString& Text) override;
    QString GetValueAsWideString() override;
};

// 5: a 6-byte real, stored as extended.
class TQorBinaryReal48 : public TQorBinaryAttribute {
public:
    static TQorItemClassRef Class();
    TQorItemClassRef ClassType() const override;
    // Rounded to the 6-byte real (see ExtendedToReal48).
    void SetValue(Extended Value);
    Extended GetValue() const { return QorBinaryAttributes::Real48ToExtended(FValue); }
    void SaveValue(TStream& Stream) override;
    void LoadValue(TStream& Stream) override;
    void SetValueAsWideString(const QString& Text) override;
    QString GetValueAsWideString() override;
    void Assign(TQorCollectionItem* Source) override;
    static TQorBinaryReal48* AddToTag(TQorBinaryAttributes* Tag, const QString& Name,
                                      Extended Value, bool AllowMulti);

private:
    std::array<uint8_t, 6> FValue{};
};

// 6, 7, 8: stored as extended.
class TQorBinarySingle : public TQorBinaryFloat<TQorBinarySingle, float> {
public:
    static TQorItemClassRef Class();
    TQorItemClassRef ClassType() const override;
};

class TQorBinaryDouble : public TQorBinaryFloat<TQorBinaryDouble, double> {
public:
    static TQorItemClassRef Class();
    TQorItemClassRef ClassType() const override;
};

class TQorBinaryExtended : public TQorBinaryFloat<TQorBinaryExtended, Extended> {
public:
    static TQorItemClassRef Class();
    TQorItemClassRef ClassType() const override;
};

// 9: a 64-bit integer held as a float; stored as extended, read back to the
// nearest integer.
class TQorBinaryComp : public TQorBinaryValue<TQorBinaryComp, int64_t> {
public:
    static TQorItemClassRef Class();
    TQorItemClassRef ClassType() const override;
    void SaveValue(TStream& Stream) override;
    void LoadValue(TStream& Stream) override;
    void SetValueAsWideString(const QString& Text) override;
    QString GetValueAsWideString() override;
};

// 10 to 17: integers.
class TQorBinaryByte : public TQorBinaryOrdinal<TQorBinaryByte, uint8_t> {
public:
    static TQorItemClassRef Class();
    TQorItemClassRef ClassType() const override;
};

class TQorBinaryShortint : public TQorBinaryOrdinal<TQorBinaryShortint, int8_t> {
public:
    static TQorItemClassRef Class();
    TQorItemClassRef ClassType() const override;
};

// 12: one single-byte character; its text is the byte as a UTF-16 unit.
class TQorBinaryAnsiChar : public TQorBinaryValue<TQorBinaryAnsiChar, char> {
public:
    static TQorItemClassRef Class();
    TQorItemClassRef ClassType() const override;
    void SaveValue(TStream& Stream) override;
    void LoadValue(TStream& Stream) override;
    void SetValueAsWideString(const QString& Text) override;
    QString GetValueAsWideString() override;
};

class TQorBinaryWord : public TQorBinaryOrdinal<TQorBinaryWord, uint16_t> {
public:
    static TQorItemClassRef Class();
    TQorItemClassRef ClassType() const override;
};

class TQorBinarySmallint : public TQorBinaryOrdinal<TQorBinarySmallint, int16_t> {
public:
    static TQorItemClassRef Class();
    TQorItemClassRef ClassType() const override;
};

class TQorBinaryLongword : public TQorBinaryOrdinal<TQorBinaryLongword, uint32_t> {
public:
    static TQorItemClassRef Class();
    TQorItemClassRef ClassType() const override;
};

class TQorBinaryLongint : public TQorBinaryOrdinal<TQorBinaryLongint, int32_t> {
public:
    static TQorItemClassRef Class();
    TQorItemClassRef ClassType() const override;
};

class TQorBinaryInt64 : public TQorBinaryOrdinal<TQorBinaryInt64, int64_t> {
public:
    static TQorItemClassRef Class();
    TQorItemClassRef ClassType() const override;
};

// 18: Windows-1252 bytes as they stand; 4-byte byte count, then the bytes.
class TQorBinaryAnsiString : public TQorBinaryValue<TQorBinaryAnsiString, QByteArray> {
public:
    static TQorItemClassRef Class();
    TQorItemClassRef ClassType() const override;
    void SaveValue(TStream& Stream) override;
    void LoadValue(TStream& Stream) override;
    void SetValueAsWideString(const QString& Text) override;
    QString GetValueAsWideString() override;
};

// 19: UTF-16 text; 4-byte count of 16-bit units, then UTF-16LE.
class TQorBinaryWideString : public TQorBinaryValue<TQorBinaryWideString, QString> {
public:
    static TQorItemClassRef Class();
    TQorItemClassRef ClassType() const override;
    void SaveValue(TStream& Stream) override;
    void LoadValue(TStream& Stream) override;
    void SetValueAsWideString(const QString& Text) override { SetValue(Text); }
    QString GetValueAsWideString() override { return FValue; }
};

// 20: at most 255 Windows-1252 bytes; a short string.
class TQorBinaryShortString : public TQorBinaryValue<TQorBinaryShortString, QByteArray> {
public:
    static TQorItemClassRef Class();
    TQorItemClassRef ClassType() const override;
    // Longer values are cut to 255 bytes.
    void SetValue(const QByteArray& Value);
    void SaveValue(TStream& Stream) override;
    void LoadValue(TStream& Stream) override;
    void SetValueAsWideString(const QString& Text) override;
    QString GetValueAsWideString() override;
    static TQorBinaryShortString* AddToTag(TQorBinaryAttributes* Tag, const QString& Name,
                                           const QByteArray& Value, bool AllowMulti);
};

// 21: XML text, stored as code 19. Derived, and not registered: saving one
// raises the registration error.
class TQorBinaryXMLData : public TQorBinaryWideString {
public:
    static TQorItemClassRef Class();
    TQorItemClassRef ClassType() const override;
    static TQorBinaryXMLData* AddToTag(TQorBinaryAttributes* Tag, const QString& Name,
                                       const QString& Value, bool AllowMulti);
};

namespace QorBinaryAttributes {
void WriteExtended(TStream& Stream, Extended Value);
Extended ReadExtended(TStream& Stream);
} // namespace QorBinaryAttributes

template <class TSelf, class TValue>
void TQorBinaryFloat<TSelf, TValue>::SaveValue(TStream& Stream) {
    QorBinaryAttributes::WriteExtended(Stream, static_cast<Extended>(this->FValue));
}

template <class TSelf, class TValue>
void TQorBinaryFloat<TSelf, TValue>::LoadValue(TStream& Stream) {
    this->FValue =
        QorBinaryAttributes::NarrowFloat<TValue>(QorBinaryAttributes::ReadExtended(Stream));
}
