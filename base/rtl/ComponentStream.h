// The binary component stream "TPF0": an object as its class name, its name,
// its stored properties as tagged values and its child objects. Undo states,
// clones, old calculation files and scheme files are written and read with it.
#pragma once

#include "base/rtl/Extended.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>

class QMetaEnum;
class QMetaObject;
class QMetaProperty;
class QObject;
class TStream;

// Value tags of the stream; the ordinals are the stored bytes.
// clang-format off
enum TValueType : uint8_t {
    vaNull, vaList, vaInt8, vaInt16, vaInt32, vaExtended, vaString, vaIdent, vaFalse, vaTrue,
    vaBinary, vaSet, vaLString, vaNil, vaCollection, vaSingle, vaCurrency, vaDate, vaWString,
    vaInt64, vaUTF8String, vaDouble
};
// clang-format on

// How the writer tags texts. tsCompact: ASCII-only texts as 8-bit texts (tag 6
// up to 255 characters, else 12), other texts as tsUnicode. tsUnicode: UTF-8
// (tag 20) when that is shorter than UTF-16, else UTF-16 (tag 18).
enum TTextStyle : uint8_t { tsCompact, tsUnicode };

// Kinds of Q_PROPERTY types as property access and streaming tell them apart.
// pkChar is an 8-bit character (char), pkWChar a 16-bit one (QChar, char16_t);
// pkSet is a Q_FLAG type; pkClass a pointer to a QObject; pkStringList a
// TStringList* or QStringList; pkMethod an event (a std::function type).
// clang-format off
enum TPropKind : uint8_t {
    pkUnknown, pkInteger, pkChar, pkWChar, pkEnumeration, pkBoolean, pkSet, pkFloat, pkString,
    pkInt64, pkClass, pkStringList, pkVariant, pkMethod, pkBinary
};
// clang-format on

class TReader;
class TWriter;
struct TWriterCaches;

// Common base of reader and writer: the stream and the hook through which an
// object streams data beyond its Q_PROPERTYs.
class TFiler {
public:
    explicit TFiler(TStream& stream) : fStream(stream) {}
    virtual ~TFiler();
    TFiler(const TFiler&) = delete;
    TFiler& operator=(const TFiler&) = delete;

    TStream& Stream() const { return fStream; }

    // A property the object reads and writes itself: written (under its name
    // and the object's property path) only when hasData; readData is called
    // when the stream holds it and must read exactly one value.
    virtual void DefineProperty(const QString& name, const std::function<void(TReader&)>& readData,
                                const std::function<void(TWriter&)>& writeData, bool hasData) = 0;
    // The same with the data as one binary value (tag 10).
    virtual void DefineBinaryProperty(const QString& name,
                                      const std::function<void(TStream&)>& readData,
                                      const std::function<void(TStream&)>& writeData,
                                      bool hasData) = 0;

protected:
    TStream& fStream;
};

// Objects that stream more than their Q_PROPERTYs (item lists, binary data)
// announce it here; reader and writer find it by dynamic_cast.
class IStreamPersistent {
public:
    virtual ~IStreamPersistent();
    virtual void DefineProperties(TFiler& filer) = 0;
};

// Which properties are written: a readable, writable Q_PROPERTY with STORED
// true (objectName goes into the object's header instead), unless it equals
// its default, which is Q_CLASSINFO("default:<Name>", "<text>") where the class
// declares one, else the value of a freshly created instance of the class
// (from the class registry or a Q_INVOKABLE constructor);
// Q_CLASSINFO("nodefault:<Name>", "") writes it always;
// Q_CLASSINFO("stored:<Name>", "<method>") names a Q_INVOKABLE bool method
// that decides per object whether the property is written at all. An owned object
// (its parent is the object, the class declares Q_CLASSINFO("owned:<Name>", ""),
// or the class declares Q_CLASSINFO("owned:*", "<Class>") and the object is a
// <Class>) behind a QObject* property is written as its properties under
// "<Name>.<Property>"; a string list as "<Name>.Strings".
// Child objects are written when their class is in the class registry, unless
// the class declares Q_CLASSINFO("StreamChildren", "false") (it then streams
// what it owns itself, through IStreamPersistent).
class TWriter : public TFiler {
public:
    explicit TWriter(TStream& stream, TTextStyle textStyle = tsCompact);
    ~TWriter() override;

    TTextStyle TextStyle() const { return fTextStyle; }
    void SetTextStyle(TTextStyle value) { fTextStyle = value; }
    // With WriteDefaults every stored property is written, also one at its default.
    bool WriteDefaults() const { return fWriteDefaults; }
    void SetWriteDefaults(bool value) { fWriteDefaults = value; }
    // With DirectReads (the default) properties of the common types are read
    // through the class's generated accessor straight into a typed value;
    // without, every property goes through a QVariant. The bytes are the same.
    bool DirectReads() const { return fDirectReads; }
    void SetDirectReads(bool value) { fDirectReads = value; }
    // The stream with everything written so far in it.
    TStream& Stream();

    void WriteSignature();
    void WriteValue(TValueType value);
    void WriteListBegin() { WriteValue(vaList); }
    void WriteListEnd() { WriteValue(vaNull); }
    // The smallest of tags 2, 3 and 4 that holds the value, else tag 19.
    void WriteInteger(int64_t value);
    void WriteBoolean(bool value);
    void WriteFloat(Extended value);
    void WriteSingle(float value);
    void WriteDouble(double value);
    // Days since 1899-12-30.
    void WriteDate(double value);
    // Tagged as TextStyle says.
    void WriteString(const QString& value);
    void WriteUTF8Str(const QString& value);
    void WriteWideString(const QString& value);
    // "True", "False", "nil" and "Null" (any case) take their own tags.
    void WriteIdent(const QString& ident);
    void WriteSet(const QStringList& members);
    void WriteBinary(const QByteArray& data);
    void WriteVariant(const QVariant& value);
    // An untagged short string (length byte, UTF-8 bytes); raises EWriteError
    // beyond 255 bytes.
    void WriteStr(const QString& value);
    void WritePropName(const QString& name);

    // An object without the signature: header, properties, children.
    void WriteComponent(const QObject* component);
    // The object's stored and defined properties, then the closing tag 0.
    void WriteProperties(const QObject* object);

    void DefineProperty(const QString& name, const std::function<void(TReader&)>& readData,
                        const std::function<void(TWriter&)>& writeData, bool hasData) override;
    void DefineBinaryProperty(const QString& name, const std::function<void(TStream&)>& readData,
                              const std::function<void(TStream&)>& writeData,
                              bool hasData) override;

private:
    class TDefaults;

    // The property path of object in UTF-8 is the first prefixSize bytes of
    // fPath, empty or ending in a point.
    void WriteObjectProperties(const QObject* object, qsizetype prefixSize,
                               const TDefaults& defaults);
    void WriteComponentBody(const QObject* component);
    bool IsDefault(const QObject* object, const QMetaProperty& prop, const QVariant& value,
                   const TDefaults& defaults);
    void WritePropValue(const QMetaProperty& prop, TPropKind kind, const QVariant& value);
    void WriteEnumValue(const QMetaProperty& prop, int64_t value);
    void WriteBytes(const void* data, int64_t count);
    // WriteBytes when the bytes do not simply go into the buffer.
    void WriteBytesSlow(const void* data, int64_t count);
    // The same as WriteValue, WriteInteger and WriteFloat, for the writer's
    // own use: not exported, so they are made in place.
    void PutByte(uint8_t value);
    void PutInteger(int64_t value);
    void PutFloat(Extended value);
    // The two texts as one name (WriteStr) when they are ASCII and not
    // longer than 255 together; false, with nothing written, otherwise.
    bool PutShortAscii(QStringView first, QStringView second);
    // WriteStr of path + name, without making the text where it can.
    void WritePathName(const QString& path, const QString& name);
    void Flush();
    const QObject* FreshInstance(const QMetaObject* metaObject);

    TTextStyle fTextStyle;
    bool fWriteDefaults = false;
    bool fDirectReads = true;
    QString fPrefix;
    // The paths of the owned objects being written, one after the other.
    QByteArray fPath;
    // How many WriteProperties are under way (0 or 1: deeper ones keep theirs).
    int fPropertyDepth = 0;
    // What the writer found of the classes it wrote, for the rest of its run.
    std::unique_ptr<TWriterCaches> fCaches;
    // While a component is written to a stream other than a plain memory
    // stream (whose own bytes take them in place), they gather here and go
    // to the stream in large blocks.
    std::unique_ptr<char[]> fBuffer;
    int64_t fBuffered = 0;
    int fBuffering = 0;
    std::map<const QMetaObject*, std::unique_ptr<QObject>> fFresh;
};

// Reads what TWriter writes and what older writers of the format wrote: every
// text tag for a text, every floating and integer tag for a number. Properties
// are applied by name (ignoring case) in stream order. Truncated or corrupt
// input raises EReadError, an unknown class EClassNotFound; counts are checked
// against the stream before anything is allocated. Reading into an existing
// object is not all-or-nothing: on an error it keeps the values already read.
class TReader : public TFiler {
public:
    explicit TReader(TStream& stream);
    ~TReader() override;

    // Asked with the message when the stream names a property the object does
    // not have; true skips the value, false (or no handler) raises EReadError.
    std::function<bool(const QString& message)> OnError;

    // Raises EReadError "Invalid stream format" unless the next bytes are "TPF0".
    void ReadSignature();
    TValueType ReadValue();
    TValueType NextValue();
    // Only the next byte's zero-ness: at a property the byte is a name length,
    // which is no value tag.
    bool EndOfList();
    void ReadListBegin();
    void ReadListEnd();
    int32_t ReadInteger();
    int64_t ReadInt64();
    bool ReadBoolean();
    Extended ReadFloat();
    QString ReadString();
    // Tags 8, 9, 13 and 0 read as "False", "True", "nil" and "Null".
    QString ReadIdent();
    QStringList ReadSet();
    QByteArray ReadBinary();
    QVariant ReadVariant();
    QString ReadStr();
    void SkipValue();

    // The signature and one object: into root, or into a new instance of the
    // stream's class owned by owner when root is nullptr (its name taken from
    // the stream; a given root keeps its name).
    QObject* ReadRootComponent(QObject* root, QObject* owner = nullptr);
    // One object without signature: into component, or into the child of
    // parent with the stream's name and class, or into a new child of parent.
    QObject* ReadComponent(QObject* component, QObject* parent = nullptr);
    // The class name of the object that starts here; the position stays.
    QString NextClassName();
    // Passes over one object with its properties and children, creating nothing.
    void SkipComponent();
    void ReadProperty(QObject* object);
    // Properties up to and including the closing tag 0.
    void ReadProperties(QObject* object);

    void DefineProperty(const QString& name, const std::function<void(TReader&)>& readData,
                        const std::function<void(TWriter&)>& writeData, bool hasData) override;
    void DefineBinaryProperty(const QString& name, const std::function<void(TStream&)>& readData,
                              const std::function<void(TStream&)>& writeData,
                              bool hasData) override;

private:
    class TDepth;

    QObject* ReadObject(QObject* component, QObject* parent, bool findExisting);
    // The flags of inherited forms (when present) and the class name.
    QString ReadClassName();
    void ApplyValue(QObject* object, const QMetaProperty& prop, const QString& path);
    void ReadStringList(QObject* object, const QMetaProperty& prop, const QString& path);
    uint8_t ReadByte();
    void ReadBytes(void* data, int64_t count);
    QByteArray ReadCounted(int64_t unitSize);
    void Skip(int64_t count);

    QString fSought;
    bool fFound = false;
    int fDepth = 0;
};

namespace ComponentStream {

struct TWriteOptions {
    TTextStyle TextStyle = tsCompact;
    bool WriteDefaults = false;
};

// "TPF0" and the object.
void WriteComponent(TStream& stream, const QObject* component, const TWriteOptions& options = {});
// See TReader::ReadRootComponent.
QObject* ReadComponent(TStream& stream, QObject* root, QObject* owner = nullptr);

TPropKind PropKind(const QMetaProperty& prop);
// Index of the property of that name (an exact match first, else ignoring
// case); -1 when the class has none.
int FindProperty(const QMetaObject* metaObject, const QString& name);
// Names of the members (single-bit keys) contained in a set value, in order.
QStringList SetToNames(const QMetaEnum& setEnum, int value);
// False with badName set when a name is no member.
bool NamesToSet(const QMetaEnum& setEnum, const QStringList& names, int& value, QString& badName);
// Ordinal and integer values of any width; false when the variant holds none.
bool IntegerOf(const QVariant& value, int64_t& result);
// A variant of type for the integer; invalid when the value does not fit.
QVariant IntegerVariant(const QMetaProperty& prop, int64_t value);
Extended FloatOf(const QVariant& value);
QVariant FloatVariant(const QMetaProperty& prop, Extended value);

} // namespace ComponentStream
