// Pictures of the line designs and the header and footer areas, and the
// block they are stored in: a 32-bit length N, then N bytes of the picture's
// data (its graphic class name as a short string, then the graphic's own data).
#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

#include <memory>

class TGraphic;
class TStream;

// Holds at most one graphic: a PNG, bitmap, JPEG or icon image, or the
// bytes of a metafile, which this build keeps but cannot draw.
class TPicture {
public:
    TPicture();
    TPicture(const TPicture& Source);
    TPicture& operator=(const TPicture& Source);
    ~TPicture();

    const TGraphic* Graphic() const { return FGraphic.get(); }
    void SetGraphic(std::unique_ptr<TGraphic> Value);
    // A copy of the image as a PNG graphic; a null image empties the picture.
    void SetImage(const QImage& Value);
    // The image to draw; null without a graphic and for a metafile.
    QImage Image() const;
    bool Empty() const;
    int Width() const { return Image().width(); }
    int Height() const { return Image().height(); }
    // The graphic's class name, empty without one.
    QString ClassName() const;

    // The picture's data: the class name as a short string, then the
    // graphic's data (a bitmap's and a JPEG's with their length in front).
    void WriteData(TStream& Stream) const;
    // Reads the data from the stream's position to its end. An unknown class
    // name raises EClassNotFound; the picture is then left as it was.
    void ReadData(TStream& Stream);

    // Same graphic class and the same image (or metafile bytes).
    friend bool operator==(const TPicture& A, const TPicture& B);

private:
    std::unique_ptr<TGraphic> FGraphic;
};

namespace UPictureSaver {

// Writes the block at the stream's position.
void WritePictureToStream(const TPicture& Picture, TStream& Stream);
// Reads a block at the stream's position. A length that is negative or
// larger than what is left raises EReadError and reads nothing: the stream
// keeps its position and the picture stays as it was.
void ReadPictureFromStream(TPicture& Picture, TStream& Stream);

} // namespace UPictureSaver
