#include "core/document/QorBinaryPictures.h"

#include "base/rtl/Exceptions.h"
#include "base/rtl/Streams.h"
#include "base/text/StrFuncBasic.h"
#include "core/document/QorBinaryStreamData.h"

#include <QBuffer>

#include <algorithm>

using namespace QorBinaryAttributes;

namespace {

QByteArray RestOf(TStream& Stream) {
    return Stream.ReadBytes(Stream.Size() - Stream.Position());
}

std::vector<const TGraphicClass*>& GraphicClasses() {
    static std::vector<const TGraphicClass*> classes;
    return classes;
}

const TGraphicClass* GraphicClassOf(const QString& Name) {
    for (const TGraphicClass* c : GraphicClasses())
        if (StrFunc::SameTextAscii(QString::fromLatin1(c->Name), Name)) return c;
    return nullptr;
}

template <class T> std::unique_ptr<TGraphic> NewGraphic() {
    return std::make_unique<T>();
}

} // namespace

namespace QorBinaryPictures {
const TGraphicClass cBitmapClass{"TBitmap", &NewGraphic<TBitmap>};
const TGraphicClass cIconClass{"TIcon", &NewGraphic<TIcon>};
const TGraphicClass cMetafileClass{"TMetafile", &NewGraphic<TMetafile>};
const TGraphicClass cJPEGImageClass{"TJPEGImage", &NewGraphic<TJPEGImage>};
} // namespace QorBinaryPictures

// ---------------------------------------------------------------------------
// Graphics

void TImageGraphic::SaveToStream(TStream& Stream) const {
    if (FImage.isNull()) return;
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!FImage.save(&buffer, Format()))
        throw EWriteError(QStringLiteral("Cannot write the image as %1").arg(Format()));
    Stream.WriteBytes(bytes);
}

void TImageGraphic::LoadFromStream(TStream& Stream) {
    const QByteArray bytes = RestOf(Stream);
    FImage = QImage();
    // Unreadable image data leaves an empty graphic.
    if (!bytes.isEmpty()) FImage.loadFromData(bytes, Format());
}

void TMetafile::SaveToStream(TStream& Stream) const {
    Stream.WriteBytes(FBytes);
}

void TMetafile::LoadFromStream(TStream& Stream) {
    FBytes = RestOf(Stream);
}

// ---------------------------------------------------------------------------
// Picture

void TQorBinaryPicture::RegisterGraphicClass(const TGraphicClass* AClass) {
    auto& classes = GraphicClasses();
    if (AClass && std::find(classes.begin(), classes.end(), AClass) == classes.end())
        classes.push_back(AClass);
}

void TQorBinaryPicture::SetGraphic(const TGraphic* Value) {
    if (Value && !GraphicClassOf(QLatin1StringView(Value->ClassName())))
        throw Exception(
            QStringLiteral("Die Klasse \"") + QLatin1StringView(Value->ClassName()) +
            QStringLiteral(
                "\" muss mit TQorBinaryPicture.RegisterGraphicClass registriert werden."));
    FPicture = Value ? Value->Clone() : nullptr;
    FIsNull = !FPicture || FPicture->Empty();
}

void TQorBinaryPicture::BeforeSaving() {
    FIsSaving = true;
    TMemoryStream& buffer = MemoryStream();
    buffer.Clear();
    WriteShortString(buffer, FPicture ? QByteArray(FPicture->ClassName()) : QByteArray());
    if (FPicture) FPicture->SaveToStream(buffer);
}

void TQorBinaryPicture::AfterSaving() {
    MemoryStream().Clear();
    FIsSaving = false;
}

void TQorBinaryPicture::AfterLoading() {
    TMemoryStream& buffer = MemoryStream();
    buffer.SetPosition(0);
    FPicture.reset();
    std::unique_ptr<TGraphic> graphic;
    try {
        if (const TGraphicClass* cls = GraphicClassOf(FromShortString(ReadShortString(buffer)))) {
            graphic = cls->Create();
            graphic->LoadFromStream(buffer);
        }
    } catch (const Exception&) {
        graphic.reset(); // a value too short for its class name holds no graphic
    }
    buffer.Clear();
    SetGraphic(graphic.get());
}

TQorBinaryPicture* TQorBinaryPicture::AddToTag(TQorBinaryAttributes* Tag, const QString& Name,
                                               const TGraphic* Value, bool AllowMulti) {
    auto* attr =
        Tag ? dynamic_cast<TQorBinaryPicture*>(Tag->AddAttributeOfKind(Class(), Name, AllowMulti))
            : nullptr;
    if (attr) attr->SetGraphic(Value);
    return attr;
}

// ---------------------------------------------------------------------------
// Graphic kinds

void TQorBinaryGraphic::InitGraphic() {
    FGraphic = CreateGraphic();
    FIsNull = false;
}

void TQorBinaryGraphic::SetValue(const TGraphic& Value) {
    if (!FGraphic || QByteArray(Value.ClassName()) != FGraphic->ClassName()) return;
    FGraphic = Value.Clone();
    FIsNull = false;
}

void TQorBinaryGraphic::BeforeSaving() {
    FIsSaving = true;
    TMemoryStream& buffer = MemoryStream();
    buffer.Clear();
    if (FGraphic) FGraphic->SaveToStream(buffer);
}

void TQorBinaryGraphic::AfterSaving() {
    MemoryStream().Clear();
    FIsSaving = false;
}

void TQorBinaryGraphic::AfterLoading() {
    TMemoryStream& buffer = MemoryStream();
    buffer.SetPosition(0);
    if (FGraphic) FGraphic->LoadFromStream(buffer);
    buffer.Clear();
}

#define QOR_BINARY_GRAPHIC_ADD(TKind, TGraphicClassName)                                           \
    TKind* TKind::AddToTag(TQorBinaryAttributes* Tag, const QString& Name,                         \
                           const TGraphicClassName& Value, bool AllowMulti) {                      \
        auto* attr =                                                                               \
            Tag ? dynamic_cast<TKind*>(Tag->AddAttributeOfKind(Class(), Name, AllowMulti))         \
                : nullptr;                                                                         \
        if (attr) attr->SetValue(Value);                                                           \
        return attr;                                                                               \
    }

QOR_BINARY_GRAPHIC_ADD(TQorBinaryBitmap, TBitmap)
QOR_BINARY_GRAPHIC_ADD(TQorBinaryIcon, TIcon)
QOR_BINARY_GRAPHIC_ADD(TQorBinaryMetafile, TMetafile)
QOR_BINARY_GRAPHIC_ADD(TQorBinaryJPEG, TJPEGImage)

#undef QOR_BINARY_GRAPHIC_ADD

// ---------------------------------------------------------------------------
// Shift state

TQorBinaryTShiftState::TQorBinaryTShiftState() {
    MemoryStream().SetBytes(QByteArray(2, '\0'));
}

void TQorBinaryTShiftState::SetValue(TShiftState Value) {
    const uint16_t bits = Value.Bits();
    const char bytes[2] = {static_cast<char>(bits & 0xFF), static_cast<char>(bits >> 8)};
    SetEncodedValue(QByteArray(bytes, 2));
}

TShiftState TQorBinaryTShiftState::GetValue() {
    const QByteArray bytes = EncodedValue();
    const uint16_t low = bytes.size() > 0 ? static_cast<uint8_t>(bytes.at(0)) : 0;
    const uint16_t high = bytes.size() > 1 ? static_cast<uint8_t>(bytes.at(1)) : 0;
    return TShiftState::FromBits(static_cast<uint16_t>(low | (high << 8)));
}

TShiftState TQorBinaryTShiftState::ReadValue(TQorBinaryTag* Tag, const QString& Name,
                                             TShiftState DefaultValue, bool CaseSensitive) {
    auto* attr =
        Tag ? dynamic_cast<TQorBinaryTShiftState*>(Tag->AttributeByName(Name, CaseSensitive))
            : nullptr;
    return attr && !attr->IsNull() ? attr->GetValue() : DefaultValue;
}

TQorBinaryTShiftState* TQorBinaryTShiftState::AddToTag(TQorBinaryAttributes* Tag,
                                                       const QString& Name, TShiftState Value,
                                                       bool AllowMulti) {
    auto* attr = Tag ? dynamic_cast<TQorBinaryTShiftState*>(
                           Tag->AddAttributeOfKind(Class(), Name, AllowMulti))
                     : nullptr;
    if (attr) attr->SetValue(Value);
    return attr;
}

// ---------------------------------------------------------------------------
// Class records and registration

#define QOR_BINARY_DERIVED(TClass, TParentClass, Factory)                                          \
    TQorItemClassRef TClass::Class() {                                                             \
        static const TQorItemClass c{#TClass, TParentClass::Class(), Factory};                     \
        return &c;                                                                                 \
    }                                                                                              \
    TQorItemClassRef TClass::ClassType() const {                                                   \
        return Class();                                                                            \
    }

QOR_BINARY_DERIVED(TQorBinaryPicture, TQorBinaryBlob, &QorCollection::New<TQorBinaryPicture>)
QOR_BINARY_DERIVED(TQorBinaryGraphic, TQorBinaryBlob, nullptr)
QOR_BINARY_DERIVED(TQorBinaryBitmap, TQorBinaryGraphic, &QorCollection::New<TQorBinaryBitmap>)
QOR_BINARY_DERIVED(TQorBinaryIcon, TQorBinaryGraphic, &QorCollection::New<TQorBinaryIcon>)
QOR_BINARY_DERIVED(TQorBinaryMetafile, TQorBinaryGraphic, &QorCollection::New<TQorBinaryMetafile>)
QOR_BINARY_DERIVED(TQorBinaryJPEG, TQorBinaryGraphic, &QorCollection::New<TQorBinaryJPEG>)
QOR_BINARY_DERIVED(TQorBinaryTShiftState, TQorBinaryBlob,
                   &QorCollection::New<TQorBinaryTShiftState>)
QOR_BINARY_DERIVED(TQorBinarytClientDataSet, TQorBinaryBlob,
                   &QorCollection::New<TQorBinarytClientDataSet>)

#undef QOR_BINARY_DERIVED

namespace {

// Filled when the library is loaded, so that streams name these kinds.
const bool cRegistered = [] {
    TQorBinaryAttribute::RegisterBinaryDataType(TQorBinaryPicture::Class());
    TQorBinaryAttribute::RegisterBinaryDataType(TQorBinaryBitmap::Class());
    TQorBinaryAttribute::RegisterBinaryDataType(TQorBinaryIcon::Class());
    TQorBinaryAttribute::RegisterBinaryDataType(TQorBinaryMetafile::Class());
    TQorBinaryAttribute::RegisterBinaryDataType(TQorBinaryJPEG::Class());
    TQorBinaryAttribute::RegisterBinaryDataType(TQorBinaryTShiftState::Class());
    TQorBinaryAttribute::RegisterBinaryDataType(TQorBinarytClientDataSet::Class());
    TQorBinaryPicture::RegisterGraphicClass(&QorBinaryPictures::cBitmapClass);
    TQorBinaryPicture::RegisterGraphicClass(&QorBinaryPictures::cIconClass);
    TQorBinaryPicture::RegisterGraphicClass(&QorBinaryPictures::cMetafileClass);
    TQorBinaryPicture::RegisterGraphicClass(&QorBinaryPictures::cJPEGImageClass);
    return true;
}();

} // namespace
