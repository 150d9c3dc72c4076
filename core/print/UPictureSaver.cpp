#include "core/print/UPictureSaver.h"

#include "base/rtl/Exceptions.h"
#include "base/rtl/Streams.h"
#include "core/document/QorBinaryAttributes.h"
#include "core/document/QorBinaryPictures.h"

#include <cstdint>

using namespace QorBinaryAttributes;

namespace {

// How the data of a graphic class follows its name.
enum TEDataForm : uint8_t { dfPlain, dfLengthInFront, dfLengthMaybeInFront };

struct TPictureClass {
    const char* Name;
    TEDataForm Form;
    std::unique_ptr<TGraphic> (*Create)();
};

template <class T> std::unique_ptr<TGraphic> New() {
    return std::make_unique<T>();
}

// Bitmaps store the length of their file in front of it; JPEG data is read
// with or without one.
const TPictureClass cPictureClasses[] = {
    {"TPngImage", dfPlain, &New<TPngImage>},
    {"TBitmap", dfLengthInFront, &New<TBitmap>},
    {"TJPEGImage", dfLengthMaybeInFront, &New<TJPEGImage>},
    {"TIcon", dfPlain, &New<TIcon>},
    {"TMetafile", dfPlain, &New<TMetafile>},
};

const TPictureClass* PictureClassOf(const QByteArray& Name) {
    for (const TPictureClass& c : cPictureClasses)
        if (Name.compare(c.Name, Qt::CaseInsensitive) == 0) return &c;
    return nullptr;
}

} // namespace

TPicture::TPicture() = default;

TPicture::TPicture(const TPicture& Source)
    : FGraphic(Source.FGraphic ? Source.FGraphic->Clone() : nullptr) {}

TPicture& TPicture::operator=(const TPicture& Source) {
    if (this != &Source) FGraphic = Source.FGraphic ? Source.FGraphic->Clone() : nullptr;
    return *this;
}

TPicture::~TPicture() = default;

void TPicture::SetGraphic(std::unique_ptr<TGraphic> Value) {
    FGraphic = std::move(Value);
}

void TPicture::SetImage(const QImage& Value) {
    if (Value.isNull()) {
        FGraphic.reset();
        return;
    }
    auto png = std::make_unique<TPngImage>();
    png->SetImage(Value);
    FGraphic = std::move(png);
}

QImage TPicture::Image() const {
    if (const auto* image = dynamic_cast<const TImageGraphic*>(FGraphic.get()))
        return image->Image();
    return QImage();
}

bool TPicture::Empty() const {
    return !FGraphic || FGraphic->Empty();
}

QString TPicture::ClassName() const {
    return FGraphic ? QString::fromLatin1(FGraphic->ClassName()) : QString();
}

void TPicture::WriteData(TStream& Stream) const {
    if (!FGraphic) {
        WriteShortString(Stream, QByteArray());
        return;
    }
    const QByteArray name(FGraphic->ClassName());
    WriteShortString(Stream, name);
    const TPictureClass* cls = PictureClassOf(name);
    if (!cls || cls->Form == dfPlain) {
        FGraphic->SaveToStream(Stream);
        return;
    }
    TMemoryStream data;
    FGraphic->SaveToStream(data);
    Stream.WriteValue<int32_t>(int32_t(data.Size()));
    Stream.WriteBytes(data.Bytes());
}

void TPicture::ReadData(TStream& Stream) {
    const QByteArray name = ReadShortString(Stream);
    if (name.isEmpty()) {
        FGraphic.reset();
        return;
    }
    const TPictureClass* cls = PictureClassOf(name);
    if (!cls)
        throw EClassNotFound(QStringLiteral("Class %1 not found").arg(QString::fromLatin1(name)));
    QByteArray data = Stream.ReadBytes(Stream.Size() - Stream.Position());
    if (cls->Form != dfPlain && data.size() >= 4) {
        const int32_t length =
            int32_t(uint32_t(uint8_t(data[0])) | uint32_t(uint8_t(data[1])) << 8 |
                    uint32_t(uint8_t(data[2])) << 16 | uint32_t(uint8_t(data[3])) << 24);
        if (length >= 0 && length <= data.size() - 4)
            data = data.mid(4, length);
        else if (cls->Form == dfLengthInFront)
            throw EReadError(QStringLiteral("Stream read error"));
    } else if (cls->Form == dfLengthInFront) {
        throw EReadError(QStringLiteral("Stream read error"));
    }
    std::unique_ptr<TGraphic> graphic = cls->Create();
    TMemoryStream source(data);
    graphic->LoadFromStream(source);
    FGraphic = std::move(graphic);
}

bool operator==(const TPicture& A, const TPicture& B) {
    if (A.ClassName() != B.ClassName()) return false;
    const auto* metaA = dynamic_cast<const TMetafile*>(A.Graphic());
    const auto* metaB = dynamic_cast<const TMetafile*>(B.Graphic());
    if (metaA || metaB) return metaA && metaB && metaA->Bytes() == metaB->Bytes();
    return A.Image() == B.Image();
}

namespace UPictureSaver {

void WritePictureToStream(const TPicture& Picture, TStream& Stream) {
    TMemoryStream data;
    Picture.WriteData(data);
    Stream.WriteValue<int32_t>(int32_t(data.Size()));
    Stream.WriteBytes(data.Bytes());
}

void ReadPictureFromStream(TPicture& Picture, TStream& Stream) {
    const int64_t start = Stream.Position();
    int32_t length = -1;
    if (Stream.Size() - start >= 4) length = Stream.ReadValue<int32_t>();
    // The length comes from a file: never allocate more than the stream holds.
    if (length < 0 || length > Stream.Size() - Stream.Position()) {
        Stream.SetPosition(start);
        throw EReadError(QStringLiteral("Stream read error"));
    }
    TMemoryStream data(Stream.ReadBytes(length));
    TPicture read;
    read.ReadData(data);
    Picture = read;
}

} // namespace UPictureSaver
