#include "core/print/UPictureSaver.h"

#include "base/rtl/Exceptions.h"
#include "base/rtl/Streams.h"
#include "core/document/QorBinaryPictures.h"

#include <gtest/gtest.h>

#include <QBuffer>

// Kept apart from the names of the test sources compiled with it in one unit.
namespace UPictureSaverStreamTest {

namespace {

QImage Sample() {
    QImage image(7, 5, QImage::Format_RGB32);
    image.fill(qRgb(10, 200, 30));
    image.setPixel(3, 2, qRgb(255, 0, 0));
    return image;
}

QByteArray FileBytes(const QImage& Image, const char* Format) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    Image.save(&buffer, Format);
    return bytes;
}

QByteArray Int32(int32_t Value) {
    return QByteArray(reinterpret_cast<const char*>(&Value), 4);
}

// A block as an older build stores it: N, class name, data.
QByteArray Block(const QByteArray& ClassName, const QByteArray& Data) {
    const QByteArray body = char(ClassName.size()) + ClassName + Data;
    return Int32(int32_t(body.size())) + body;
}

} // namespace

TEST(PictureStream, PngAndEmptyPicturesReadBackEqual) {
    TPicture png;
    png.SetImage(Sample());
    TPicture empty;
    for (const TPicture* picture : {&png, &empty}) {
        TMemoryStream stream;
        stream.WriteBytes("head"); // blocks stand anywhere in a stream
        UPictureSaver::WritePictureToStream(*picture, stream);
        stream.WriteBytes("tail");
        stream.SetPosition(4);
        TPicture read;
        read.SetImage(QImage(1, 1, QImage::Format_RGB32)); // replaced by what is read
        UPictureSaver::ReadPictureFromStream(read, stream);
        EXPECT_TRUE(read == *picture) << picture->ClassName().toStdString();
        EXPECT_EQ(stream.ReadBytes(4), QByteArray("tail"));
    }
    EXPECT_EQ(png.ClassName(), QStringLiteral("TPngImage"));

    // The empty picture is its empty class name alone: N = 1.
    TMemoryStream stream;
    UPictureSaver::WritePictureToStream(empty, stream);
    EXPECT_EQ(stream.Bytes(), Int32(1) + QByteArray(1, '\0'));

    // A PNG block holds the class name and the PNG file.
    TMemoryStream pngStream;
    UPictureSaver::WritePictureToStream(png, pngStream);
    EXPECT_EQ(pngStream.Bytes().mid(4, 10), QByteArray("\x09TPngImage"));
    EXPECT_EQ(pngStream.Bytes().mid(14, 4), QByteArray("\x89PNG"));
}

TEST(PictureStream, BitmapsWithTheirLengthAndJpegsAreRead) {
    const QByteArray bmp = FileBytes(Sample(), "BMP");
    const QByteArray jpeg = FileBytes(Sample(), "JPG");
    struct TCase {
        QByteArray Block;
        QString ClassName;
    };
    const TCase cases[] = {
        {Block("TBitmap", Int32(int32_t(bmp.size())) + bmp), QStringLiteral("TBitmap")},
        {Block("TJPEGImage", Int32(int32_t(jpeg.size())) + jpeg), QStringLiteral("TJPEGImage")},
        {Block("TJPEGImage", jpeg), QStringLiteral("TJPEGImage")},
    };
    for (const TCase& c : cases) {
        TMemoryStream stream(c.Block);
        TPicture read;
        UPictureSaver::ReadPictureFromStream(read, stream);
        EXPECT_EQ(read.ClassName(), c.ClassName);
        EXPECT_EQ(read.Image().size(), QSize(7, 5)) << c.ClassName.toStdString();
        EXPECT_EQ(stream.Position(), c.Block.size());

        // Written again, it reads back the same.
        TMemoryStream again;
        UPictureSaver::WritePictureToStream(read, again);
        again.SetPosition(0);
        TPicture second;
        UPictureSaver::ReadPictureFromStream(second, again);
        if (c.ClassName == QStringLiteral("TJPEGImage")) // encoded again, with its losses
            EXPECT_EQ(second.Image().size(), read.Image().size());
        else
            EXPECT_TRUE(second == read) << c.ClassName.toStdString();
    }
    {
        TMemoryStream stream(cases[0].Block);
        TPicture bitmap;
        UPictureSaver::ReadPictureFromStream(bitmap, stream);
        EXPECT_EQ(bitmap.Image().pixel(3, 2), qRgb(255, 0, 0)) << "the pixels, not only the size";
    }

    // Metafile bytes are kept as they are, though not drawn.
    TMemoryStream meta(Block("TMetafile", "EMF bytes"));
    TPicture metafile;
    UPictureSaver::ReadPictureFromStream(metafile, meta);
    ASSERT_NE(dynamic_cast<const TMetafile*>(metafile.Graphic()), nullptr);
    EXPECT_EQ(dynamic_cast<const TMetafile*>(metafile.Graphic())->Bytes(), QByteArray("EMF bytes"));
    EXPECT_TRUE(metafile.Image().isNull());
}

TEST(PictureStream, ABadLengthRaisesTheReadErrorAndReadsNothing) {
    TPicture kept;
    kept.SetImage(Sample());
    const TPicture before = kept;
    const QByteArray valid = Block("TPngImage", FileBytes(Sample(), "PNG"));
    const QByteArray cases[] = {
        Int32(0x7FFFFFF0) + valid.mid(4),                    // far beyond the stream
        Int32(int32_t(valid.size() - 3)) + valid.mid(4),     // one byte more than is left
        Int32(-5) + valid.mid(4), QByteArray("\x01\x00", 2), // not even a length
    };
    for (const QByteArray& bytes : cases) {
        TMemoryStream stream(bytes);
        EXPECT_THROW(UPictureSaver::ReadPictureFromStream(kept, stream), EReadError);
        EXPECT_EQ(stream.Position(), 0);
        EXPECT_TRUE(kept == before);
    }
    // A bitmap whose own length does not fit, and an unknown class.
    TMemoryStream shortBitmap(Block("TBitmap", Int32(1000) + "BM"));
    EXPECT_THROW(UPictureSaver::ReadPictureFromStream(kept, shortBitmap), EReadError);
    TMemoryStream unknown(Block("TGIFImage", "GIF89a"));
    EXPECT_THROW(UPictureSaver::ReadPictureFromStream(kept, unknown), EClassNotFound);
    EXPECT_TRUE(kept == before);
}

} // namespace UPictureSaverStreamTest
