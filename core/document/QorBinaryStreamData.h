// The tagged binary document: a tree of named tags, each with an ordered list
// of typed attributes and ordered child tags, with lookups by name and path and
// one byte format for streams, files and the clipboard.
#pragma once

#include "core/document/QorBinaryAttributes.h"

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <memory>
#include <vector>

class TStream;
class TQorBinaryTag;

enum TQorBinaryLoadResult : uint8_t { blrOK, blrErrVersion, blrErrFormat, blrErrCorrupt };

enum TQorBinaryLoadClipboardResult : uint8_t {
    blcrOK,
    blcrEmpty,
    blcrErrVersion,
    blcrErrFormat,
    blcrErrCorrupt,
    blcrErrUnknown
};

// A list of tags it does not own.
class IQorBinaryTagList {
public:
    virtual ~IQorBinaryTagList() = default;
    virtual int32_t Count() const = 0;
    // Raises EListError for an invalid position.
    virtual TQorBinaryTag* Items(int32_t Idx) const = 0;
};
using IQorBinaryTagListPtr = std::shared_ptr<IQorBinaryTagList>;

class TQorBinaryTagList : public IQorBinaryTagList {
public:
    int32_t Count() const override { return static_cast<int32_t>(FList.size()); }
    TQorBinaryTag* Items(int32_t Idx) const override;
    void Add(TQorBinaryTag* Tag) { FList.push_back(Tag); }

private:
    std::vector<TQorBinaryTag*> FList;
};

// A tag: its collection items are its child tags, in order. Names need not
// be unique among siblings. Data links a caller's object; it is not owned and
// not stored.
class TQorBinaryTag : public TQorCollection {
public:
    TQorBinaryTag();
    ~TQorBinaryTag() override;
    static TQorItemClassRef Class();
    TQorItemClassRef ClassType() const override;

    QString TagName() const;
    // Stored as at most 255 Windows-1252 bytes.
    void SetTagName(const QString& Value);
    const QByteArray& RawTagName() const { return FTagName; }

    TQorBinaryAttributes* Attributes() const { return FAttributes.get(); }
    void* Data() const { return FData; }
    void SetData(void* Value) { FData = Value; }

    // Raises EListError outside the children.
    TQorBinaryTag* Tags(int32_t Idx) const;
    TQorBinaryTag* GetTags(int32_t Idx) const { return Tags(Idx); }
    int32_t TagCount() const { return Count(); }

    // A new unnamed child linked to AObject.
    TQorBinaryTag* AddTag(void* AObject = nullptr);
    // With IsUnique an existing child of that name (exact) is returned,
    // emptied first with WantClear; otherwise a new child is appended.
    TQorBinaryTag* AddTag(const QString& TagName, void* AObject, bool IsUnique, bool WantClear);
    // The earliest child of that name; with ForcePath a new one when none.
    // A found tag is linked to AObject when one is given.
    TQorBinaryTag* FindFirstTag(const QString& TagName, void* AObject = nullptr,
                                bool ForcePath = false, bool CaseSensitive = true);
    // Children (and with WithSubTags all descendants, pre-order) of exactly that name.
    IQorBinaryTagListPtr FindTagsByName(const QString& TagName, bool WithSubTags) const;
    // Names separated by AQualifier; a part "Name[k]" is the k-th child of
    // that name (from 0); ForcePath creates what is missing.
    TQorBinaryTag* TagByPath(const QString& APath, const QString& AQualifier = QStringLiteral("\\"),
                             bool ForcePath = false, bool CaseSensitive = true);
    // The tag path before the earliest AQualifier, the attribute name after it.
    TQorBinaryAttribute* AttributeByPath(const QString& APath,
                                         const QString& AQualifier = QStringLiteral("\\"),
                                         bool ForcePath = false, bool CaseSensitive = true);
    TQorBinaryAttribute* AttributeByName(const QString& Name, bool CaseSensitive = true) const;
    // Present and not null.
    bool AttributeExists(const QString& Name, bool CaseSensitive = true) const;

    TQorBinaryAttribute* AddAttribute(TQorBinaryDataType DataType, const QString& Name,
                                      bool AllowMulti = false, bool CaseSensitive = true);
    TQorBinaryAttribute* AddAttribute(TQorBinaryDataType DataType, const QString& Name,
                                      const QString& Value, bool AllowMulti = false,
                                      bool CaseSensitive = true);
    int64_t AttributeAsInteger(const QString& Name, int64_t DefaultValue,
                               bool CaseSensitive = true) const;
    Extended AttributeAsFloat(const QString& Name, Extended DefaultValue,
                              bool CaseSensitive = true) const;
    QString AttributeAsString(const QString& Name, const QString& DefaultValue,
                              bool CaseSensitive = true) const;
    bool AttributeAsBoolean(const QString& Name, bool DefaultValue,
                            bool CaseSensitive = true) const;
    char AttributeAsAnsiChar(const QString& Name, char DefaultValue,
                             bool CaseSensitive = true) const;
    TDateTime AttributeAsDateTime(const QString& Name, TDateTime DefaultValue,
                                  bool CaseSensitive = true) const;
    QVariant AttributeAsVariant(const QString& Name, const QVariant& DefaultValue,
                                bool CaseSensitive = true) const;

    // Frees children and attributes; name and Data stay.
    virtual void Clear();
    // Deep copy of the subtree: children, name and attributes; not Data.
    void Assign(TQorCollectionItem* Source) override;

    bool CanAddItem(TQorItemClassRef TheClass) override;
    bool CanAddItem(TQorCollectionItem* Item) override;

    // The tag record: name, attribute count and records, child count and records.
    void SaveTagToStream(TStream& Stream);
    // Replaces name, attributes and children as it reads; raises on a short
    // stream, an unknown kind or a nesting deeper than any real document.
    void LoadTagFromStream(TStream& Stream, int32_t Depth = 0);

private:
    QByteArray FTagName;
    std::unique_ptr<TQorBinaryAttributes> FAttributes;
    void* FData = nullptr;
};

// The root of a document with the writing application's name and version.
class TQorBinaryStreamData : public TQorBinaryTag {
public:
    TQorBinaryStreamData() = default;
    static TQorItemClassRef Class();
    TQorItemClassRef ClassType() const override;

    QString ApplicationName() const;
    void SetApplicationName(const QString& Value);
    QString ApplicationVersion() const;
    void SetApplicationVersion(const QString& Value);

    // Writes at the stream's position; an unregistered derived kind raises.
    void SaveToStream(TStream& Stream);
    // Never raises; after blrErrCorrupt the document holds what was read.
    TQorBinaryLoadResult LoadFromStream(TStream& Stream);
    // Serialised in memory, then written to a temporary file that replaces the
    // target: a failure (EFCreateError with its cause) leaves the old file.
    void SaveToFile(const QString& FileName);
    // Raises EFOpenError when the file cannot be opened; the rest are result codes.
    TQorBinaryLoadResult LoadFromFile(const QString& FileName);

    // The document's bytes on the system clipboard under a MIME type.
    void SaveToClipboardFormat(const QString& ClipboardFormat, bool ClearData);
    // Clears the document first, whatever the outcome.
    TQorBinaryLoadClipboardResult LoadFromClipboardFormat(const QString& ClipboardFormat);

    void Clear() override;
    void Assign(TQorCollectionItem* Source) override;

private:
    QByteArray FApplicationName;
    QByteArray FApplicationVersion;
};

namespace QorBinaryStreamData {
// The header text of every document stream.
inline constexpr char cHeader[] = "TQorBinaryStreamData";
// Nesting beyond this in a stream is taken as damage.
inline constexpr int32_t cMaxTagDepth = 1000;
} // namespace QorBinaryStreamData
