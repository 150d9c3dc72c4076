#include "core/document/QorBinaryStreamData.h"

#include "base/rtl/Exceptions.h"
#include "base/rtl/Streams.h"
#include "base/text/StrFuncBasic.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QtEndian>

#include <algorithm>

using namespace QorBinaryAttributes;

namespace {

void WriteCount(TStream& Stream, uint32_t Count) {
    Stream.WriteValue(qToLittleEndian(Count));
}

uint32_t ReadCount(TStream& Stream) {
    return qFromLittleEndian(Stream.ReadValue<uint32_t>());
}

bool SameName(const QByteArray& Stored, const QString& Name, bool CaseSensitive) {
    const QString stored = FromShortString(Stored);
    return CaseSensitive ? stored == Name : StrFunc::SameTextAscii(stored, Name);
}

bool IsAscii(const QString& Name) {
    return std::all_of(Name.begin(), Name.end(), [](QChar c) { return c.unicode() < 0x80; });
}

// SameName for an ASCII Name without decoding Stored: every stored byte
// stands for one character, and a byte from 0x80 up for none of ASCII.
bool SameAsciiName(const QByteArray& Stored, const QString& Name, bool CaseSensitive) {
    if (Stored.size() != Name.size()) return false;
    for (qsizetype i = 0; i < Name.size(); ++i) {
        const char16_t stored = uchar(Stored[i]);
        const char16_t name = Name[i].unicode();
        if (stored == name) continue;
        if (CaseSensitive || StrFunc::AsciiLower(stored) != StrFunc::AsciiLower(name)) return false;
    }
    return true;
}

} // namespace

TQorBinaryTag* TQorBinaryTagList::Items(int32_t Idx) const {
    if (Idx < 0 || Idx >= Count())
        throw EListError(QStringLiteral("List index out of bounds (%1)").arg(Idx));
    return FList[static_cast<size_t>(Idx)];
}

// ---------------------------------------------------------------------------
// TQorBinaryTag

TQorBinaryTag::TQorBinaryTag() : FAttributes(std::make_unique<TQorBinaryAttributes>()) {}

TQorBinaryTag::~TQorBinaryTag() {
    DestroyItems();
}

TQorItemClassRef TQorBinaryTag::Class() {
    static const TQorItemClass c{"TQorBinaryTag", TQorCollection::Class(),
                                 &QorCollection::New<TQorBinaryTag>};
    return &c;
}

TQorItemClassRef TQorBinaryTag::ClassType() const {
    return Class();
}

QString TQorBinaryTag::TagName() const {
    return FromShortString(FTagName);
}

void TQorBinaryTag::SetTagName(const QString& Value) {
    FTagName = ToShortString(Value);
}

bool TQorBinaryTag::CanAddItem(TQorItemClassRef TheClass) {
    return TheClass && TheClass->InheritsFrom(TQorBinaryTag::Class());
}

bool TQorBinaryTag::CanAddItem(TQorCollectionItem* Item) {
    return dynamic_cast<TQorBinaryTag*>(Item) != nullptr;
}

TQorBinaryTag* TQorBinaryTag::Tags(int32_t Idx) const {
    return static_cast<TQorBinaryTag*>(Items(Idx));
}

TQorBinaryTag* TQorBinaryTag::AddTag(void* AObject) {
    auto* tag = static_cast<TQorBinaryTag*>(CreateItem(TQorBinaryTag::Class()));
    tag->FData = AObject;
    return tag;
}

TQorBinaryTag* TQorBinaryTag::AddTag(const QString& TagName, void* AObject, bool IsUnique,
                                     bool WantClear) {
    if (TQorBinaryTag* found = FindFirstTag(TagName, AObject, false, true); found && IsUnique) {
        if (WantClear) found->Clear();
        return found;
    }
    TQorBinaryTag* tag = AddTag(AObject);
    tag->SetTagName(TagName);
    return tag;
}

TQorBinaryTag* TQorBinaryTag::FindFirstTag(const QString& TagName, void* AObject, bool ForcePath,
                                           bool CaseSensitive) {
    TQorBinaryTag* result = nullptr;
    // Names are looked up on every value an export or a calculation reads:
    // an ASCII name is compared without decoding the stored ones.
    const bool ascii = IsAscii(TagName);
    for (int32_t i = 0; i < Count() && !result; ++i) {
        auto* child = static_cast<TQorBinaryTag*>(TQorCollection::Items(i));
        if (child && (ascii ? SameAsciiName(child->FTagName, TagName, CaseSensitive)
                            : SameName(child->FTagName, TagName, CaseSensitive)))
            result = child;
    }
    if (!result && ForcePath) return AddTag(TagName, AObject, false, true);
    if (result && AObject) result->FData = AObject;
    return result;
}

IQorBinaryTagListPtr TQorBinaryTag::FindTagsByName(const QString& TagName, bool WithSubTags) const {
    auto list = std::make_shared<TQorBinaryTagList>();
    const QByteArray name = ToShortString(TagName);
    // Pre-order without recursion: a deep tree cannot exhaust the stack.
    std::vector<std::pair<const TQorBinaryTag*, int32_t>> stack{{this, 0}};
    while (!stack.empty()) {
        auto& [tag, next] = stack.back();
        if (next >= tag->Count()) {
            stack.pop_back();
            continue;
        }
        auto* child = static_cast<TQorBinaryTag*>(tag->TQorCollection::Items(next++));
        if (!child) continue;
        if (child->FTagName == name) list->Add(child);
        if (WithSubTags) stack.emplace_back(child, 0);
    }
    return list;
}

TQorBinaryTag* TQorBinaryTag::TagByPath(const QString& APath, const QString& AQualifier,
                                        bool ForcePath, bool CaseSensitive) {
    TQorBinaryTag* current = this;
    QString rest = APath;
    while (!rest.isEmpty() && current) {
        const qsizetype at = AQualifier.isEmpty() ? -1 : rest.indexOf(AQualifier);
        const QString part = at < 0 ? rest : rest.left(at);
        rest = at < 0 ? QString() : rest.mid(at + AQualifier.size());
        if (!part.contains(u'[')) {
            current = current->FindFirstTag(part, nullptr, ForcePath, CaseSensitive);
            continue;
        }
        bool ok = false;
        const int32_t k = StrFunc::StrInBrackets(part, u'[').toInt(&ok);
        if (!ok || k < 0) continue;
        const QString name = StrFunc::StrBeforeBrackets(part);
        IQorBinaryTagListPtr same = current->FindTagsByName(name, false);
        if (ForcePath)
            for (int32_t n = same->Count(); n <= k; ++n)
                current->AddTag(nullptr)->SetTagName(name);
        if (ForcePath && same->Count() <= k) same = current->FindTagsByName(name, false);
        current = k < same->Count() ? same->Items(k) : nullptr;
    }
    return current;
}

TQorBinaryAttribute* TQorBinaryTag::AttributeByPath(const QString& APath, const QString& AQualifier,
                                                    bool ForcePath, bool CaseSensitive) {
    const qsizetype at = AQualifier.isEmpty() ? -1 : APath.indexOf(AQualifier);
    const QString tagPath = at < 0 ? APath : APath.left(at);
    const QString attrName = at < 0 ? QString() : APath.mid(at + AQualifier.size());
    TQorBinaryTag* tag = TagByPath(tagPath, AQualifier, ForcePath, true);
    return tag ? tag->AttributeByName(attrName, CaseSensitive) : nullptr;
}

TQorBinaryAttribute* TQorBinaryTag::AttributeByName(const QString& Name, bool CaseSensitive) const {
    return FAttributes->AttributeByName(Name, CaseSensitive);
}

bool TQorBinaryTag::AttributeExists(const QString& Name, bool CaseSensitive) const {
    const TQorBinaryAttribute* attr = AttributeByName(Name, CaseSensitive);
    return attr && !attr->IsNull();
}

TQorBinaryAttribute* TQorBinaryTag::AddAttribute(TQorBinaryDataType DataType, const QString& Name,
                                                 bool AllowMulti, bool CaseSensitive) {
    return FAttributes->AddAttribute(DataType, Name, AllowMulti, CaseSensitive);
}

TQorBinaryAttribute* TQorBinaryTag::AddAttribute(TQorBinaryDataType DataType, const QString& Name,
                                                 const QString& Value, bool AllowMulti,
                                                 bool CaseSensitive) {
    return FAttributes->AddAttribute(DataType, Name, Value, AllowMulti, CaseSensitive);
}

int64_t TQorBinaryTag::AttributeAsInteger(const QString& Name, int64_t DefaultValue,
                                          bool CaseSensitive) const {
    return FAttributes->AttributeAsInteger(Name, DefaultValue, CaseSensitive);
}

Extended TQorBinaryTag::AttributeAsFloat(const QString& Name, Extended DefaultValue,
                                         bool CaseSensitive) const {
    return FAttributes->AttributeAsFloat(Name, DefaultValue, CaseSensitive);
}

QString TQorBinaryTag::AttributeAsString(const QString& Name, const QString& DefaultValue,
                                         bool CaseSensitive) const {
    return FAttributes->AttributeAsString(Name, DefaultValue, CaseSensitive);
}

bool TQorBinaryTag::AttributeAsBoolean(const QString& Name, bool DefaultValue,
                                       bool CaseSensitive) const {
    return FAttributes->AttributeAsBoolean(Name, DefaultValue, CaseSensitive);
}

char TQorBinaryTag::AttributeAsAnsiChar(const QString& Name, char DefaultValue,
                                        bool CaseSensitive) const {
    return FAttributes->AttributeAsAnsiChar(Name, DefaultValue, CaseSensitive);
}

TDateTime TQorBinaryTag::AttributeAsDateTime(const QString& Name, TDateTime DefaultValue,
                                             bool CaseSensitive) const {
    return FAttributes->AttributeAsDateTime(Name, DefaultValue, CaseSensitive);
}

QVariant TQorBinaryTag::AttributeAsVariant(const QString& Name, const QVariant& DefaultValue,
                                           bool CaseSensitive) const {
    return FAttributes->AttributeAsVariant(Name, DefaultValue, CaseSensitive);
}

void TQorBinaryTag::Clear() {
    FreeAll();
    FAttributes->FreeAll();
}

void TQorBinaryTag::Assign(TQorCollectionItem* Source) {
    auto* src = dynamic_cast<TQorBinaryTag*>(Source);
    if (!src || src == this) return;
    TQorCollection::Assign(src);
    FTagName = src->FTagName;
    FAttributes->Assign(src->FAttributes.get());
}

void TQorBinaryTag::SaveTagToStream(TStream& Stream) {
    WriteShortString(Stream, FTagName);
    FAttributes->SaveToStream(Stream);
    std::vector<TQorBinaryTag*> children;
    children.reserve(static_cast<size_t>(Count()));
    for (int32_t i = 0; i < Count(); ++i)
        if (auto* child = static_cast<TQorBinaryTag*>(TQorCollection::Items(i)))
            children.push_back(child);
    WriteCount(Stream, static_cast<uint32_t>(children.size()));
    for (TQorBinaryTag* child : children)
        child->SaveTagToStream(Stream);
}

void TQorBinaryTag::LoadTagFromStream(TStream& Stream, int32_t Depth) {
    if (Depth > QorBinaryStreamData::cMaxTagDepth)
        throw EReadError(QStringLiteral("Tags nested too deeply"));
    FTagName = ReadShortString(Stream);
    FAttributes->LoadFromStream(Stream);
    FreeAll();
    // The count only bounds the loop: every child must arrive before it is kept.
    const uint32_t count = ReadCount(Stream);
    for (uint32_t i = 0; i < count; ++i)
        AddTag(nullptr)->LoadTagFromStream(Stream, Depth + 1);
}

// ---------------------------------------------------------------------------
// TQorBinaryStreamData

TQorItemClassRef TQorBinaryStreamData::Class() {
    static const TQorItemClass c{"TQorBinaryStreamData", TQorBinaryTag::Class(),
                                 &QorCollection::New<TQorBinaryStreamData>};
    return &c;
}

TQorItemClassRef TQorBinaryStreamData::ClassType() const {
    return Class();
}

QString TQorBinaryStreamData::ApplicationName() const {
    return FromShortString(FApplicationName);
}

void TQorBinaryStreamData::SetApplicationName(const QString& Value) {
    FApplicationName = ToShortString(Value);
}

QString TQorBinaryStreamData::ApplicationVersion() const {
    return FromShortString(FApplicationVersion);
}

void TQorBinaryStreamData::SetApplicationVersion(const QString& Value) {
    FApplicationVersion = ToShortString(Value);
}

void TQorBinaryStreamData::SaveToStream(TStream& Stream) {
    WriteShortString(Stream, QByteArray(QorBinaryStreamData::cHeader));
    Stream.WriteValue(qToLittleEndian<uint16_t>(1));
    WriteShortString(Stream, FApplicationName);
    WriteShortString(Stream, FApplicationVersion);
    SaveTagToStream(Stream);
}

TQorBinaryLoadResult TQorBinaryStreamData::LoadFromStream(TStream& Stream) {
    try {
        if (ReadShortString(Stream) != QByteArray(QorBinaryStreamData::cHeader))
            return blrErrFormat;
    } catch (...) {
        return blrErrFormat;
    }
    try {
        if (qFromLittleEndian(Stream.ReadValue<uint16_t>()) != 1) return blrErrVersion;
        FApplicationName = ReadShortString(Stream);
        FApplicationVersion = ReadShortString(Stream);
        LoadTagFromStream(Stream, 0);
    } catch (...) {
        return blrErrCorrupt;
    }
    return blrOK;
}

void TQorBinaryStreamData::SaveToFile(const QString& FileName) {
    TMemoryStream buffer;
    SaveToStream(buffer);
    buffer.SaveToFile(FileName);
}

TQorBinaryLoadResult TQorBinaryStreamData::LoadFromFile(const QString& FileName) {
    TMemoryStream buffer;
    {
        TFileStream file(FileName, fmOpenRead);
        try {
            buffer.SetBytes(file.ReadBytes(file.Size()));
        } catch (...) {
            return blrErrCorrupt;
        }
    }
    return LoadFromStream(buffer);
}

void TQorBinaryStreamData::SaveToClipboardFormat(const QString& ClipboardFormat, bool ClearData) {
    TMemoryStream buffer;
    SaveToStream(buffer);
    if (ClearData) Clear();
    auto mime = std::make_unique<QMimeData>();
    mime->setData(ClipboardFormat, buffer.Bytes());
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (!clipboard) throw Exception(QStringLiteral("No clipboard"));
    clipboard->setMimeData(mime.release()); // the clipboard takes ownership
}

TQorBinaryLoadClipboardResult
TQorBinaryStreamData::LoadFromClipboardFormat(const QString& ClipboardFormat) {
    Clear();
    try {
        QClipboard* clipboard = QGuiApplication::clipboard();
        const QMimeData* mime = clipboard ? clipboard->mimeData() : nullptr;
        if (!mime || !mime->hasFormat(ClipboardFormat)) return blcrEmpty;
        TMemoryStream buffer(mime->data(ClipboardFormat));
        switch (LoadFromStream(buffer)) {
        case blrOK:
            return blcrOK;
        case blrErrVersion:
            return blcrErrVersion;
        case blrErrFormat:
            return blcrErrFormat;
        case blrErrCorrupt:
            return blcrErrCorrupt;
        }
    } catch (...) {
    }
    return blcrErrUnknown;
}

void TQorBinaryStreamData::Clear() {
    TQorBinaryTag::Clear();
    FApplicationName.clear();
    FApplicationVersion.clear();
}

void TQorBinaryStreamData::Assign(TQorCollectionItem* Source) {
    TQorBinaryTag::Assign(Source);
    if (auto* src = dynamic_cast<TQorBinaryStreamData*>(Source); src && src != this) {
        FApplicationName = src->FApplicationName;
        FApplicationVersion = src->FApplicationVersion;
    }
}
