#include "core/document/QorBinaryPictures.h"

#include "base/rtl/Exceptions.h"
#include "base/rtl/Streams.h"
#include "core/document/QorBinaryStreamData.h"

#include <gtest/gtest.h>

// Kept apart from the names of the test sources compiled with it in one unit.
namespace QorBinaryPicturesTest {

namespace {

QByteArray Saved(TQorBinaryAttributes& list) {
    TMemoryStream stream;
    list.SaveToStream(stream);
    return stream.Bytes();
}

void Load(TQorBinaryAttributes& list, const QByteArray& bytes) {
    TMemoryStream stream(bytes);
    list.LoadFromStream(stream);
}

TBitmap SmallBitmap() {
    QImage image(3, 2, QImage::Format_RGB32);
    image.fill(Qt::red);
    image.setPixel(1, 1, qRgb(0, 0, 255));
    TBitmap bitmap;
    bitmap.SetImage(image);
    return bitmap;
}

// A graphic class nobody registered.
class TStrangeGraphic : public TMetafile {
public:
    const char* ClassName() const override { return "TStrange"; }
    std::unique_ptr<TGraphic> Clone() const override {
        return std::make_unique<TStrangeGraphic>(*this);
    }
};

} // namespace

TEST(QorBinaryPicture, NullWithoutGraphicAndNamesItsClass) {
    TQorBinaryAttributes list;
    auto* picture = static_cast<TQorBinaryPicture*>(list.Add(TQorBinaryPicture::Class()));
    picture->SetItemName(QStringLiteral("P"));
    EXPECT_TRUE(picture->IsNull());
    // Code 0, base code 1, class name, attribute name, null flag only.
    EXPECT_EQ(Saved(list), QByteArray::fromHex("01000000"
                                               "00"
                                               "01") +
                               QByteArray("\x11TQorBinaryPicture\x01P") + QByteArray(1, '\x01'));

    const TBitmap bitmap = SmallBitmap();
    picture->SetGraphic(&bitmap);
    EXPECT_FALSE(picture->IsNull());
    QByteArray value(picture->GetBinarySize(), '\0');
    ASSERT_EQ(picture->GetAsBinary(value.data(), static_cast<int32_t>(value.size())), value.size());
    EXPECT_TRUE(value.startsWith(QByteArray("\x07TBitmapBM")));

    TQorBinaryAttributes back;
    Load(back, Saved(list));
    auto* loaded = dynamic_cast<TQorBinaryPicture*>(back.Items(0));
    ASSERT_NE(loaded, nullptr);
    auto* graphic = dynamic_cast<const TBitmap*>(loaded->GetGraphic());
    ASSERT_NE(graphic, nullptr);
    EXPECT_EQ(graphic->Image().pixel(1, 1), qRgb(0, 0, 255));
    EXPECT_EQ(Saved(back), Saved(list));

    // Another letter case of the class name still loads the graphic.
    value.replace(1, 7, "tbitmap");
    loaded->SetAsBinary(value.constData(), static_cast<int32_t>(value.size()));
    EXPECT_NE(dynamic_cast<const TBitmap*>(loaded->GetGraphic()), nullptr);

    const TStrangeGraphic strange;
    EXPECT_THROW(picture->SetGraphic(&strange), Exception);
}

TEST(QorBinaryGraphic, NewBitmapIsNotNullAndRoundTrips) {
    TQorBinaryAttributes list;
    auto* bitmap = TQorBinaryBitmap::AddToTag(&list, QStringLiteral("B"), SmallBitmap(), false);
    ASSERT_NE(bitmap, nullptr);
    TQorBinaryBitmap fresh;
    EXPECT_FALSE(fresh.IsNull());
    TQorBinaryMetafile meta;
    TMetafile bytes;
    bytes.SetBytes(QByteArray("EMF-bytes"));
    meta.SetValue(bytes);
    EXPECT_EQ(meta.AsWideString().size(), 18);

    TQorBinaryAttributes back;
    Load(back, Saved(list));
    auto* loaded = dynamic_cast<TQorBinaryBitmap*>(back.Items(0));
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(static_cast<TBitmap*>(loaded->GetValue())->Image().size(), QSize(3, 2));
}

TEST(QorBinaryTShiftState, TwoBytesNullWhenNewAndReadValue) {
    TQorBinaryTag tag;
    TQorBinaryTShiftState fresh;
    EXPECT_TRUE(fresh.IsNull());
    const TShiftState state{ssShift, ssCtrl};
    TQorBinaryTShiftState::AddToTag(tag.Attributes(), QStringLiteral("S"), state, false);
    EXPECT_EQ(TQorBinaryTShiftState::ReadValue(&tag, QStringLiteral("s"), TShiftState(), false),
              state);
    EXPECT_EQ(TQorBinaryTShiftState::ReadValue(&tag, QStringLiteral("x"), TShiftState{ssAlt}, true),
              TShiftState{ssAlt});
    auto* attr = static_cast<TQorBinaryTShiftState*>(tag.AttributeByName(QStringLiteral("S")));
    EXPECT_EQ(attr->GetBinarySize(), 2);
}

TEST(QorBinaryPicture, UnknownDerivedKindReadsAsBlob) {
    // A derived kind a reader does not know keeps its bytes as a plain blob.
    QByteArray bytes = QByteArray::fromHex("01000000"
                                           "00"
                                           "01") +
                       QByteArray("\x0ATQorFuture\x01X") + QByteArray(1, '\0') +
                       QByteArray::fromHex("0200000000000000"
                                           "1fa0");
    TQorBinaryAttributes list;
    Load(list, bytes);
    auto* blob = list.Items(0);
    EXPECT_EQ(blob->ClassType(), TQorBinaryBlob::Class());
    EXPECT_EQ(blob->AsWideString(), QStringLiteral("BPKA"));
}

} // namespace QorBinaryPicturesTest
