/*
 * Fetches collection images at a wanted size and shows them in labels. The overloads by name turn
 * the name into an index with IndexOf and pass on to those by index, so lookup and null handling
 * sit in one place.
 */
#include "core/graphs/Fluvon.Graphics.ImageHelpers.h"

#include "base/forms/ImageCollection.h"

#include <QLabel>
#include <QPixmap>

namespace Fluvon::Graphics::ImageHelpers {

QImage GetScaledImage(const TImageCollection& Collection, int Index, int Width, int Height) {
    const TImageCollectionItem* item = Collection.Item(Index);
    return item ? item->Image(Width, Height) : QImage();
}

QImage GetScaledImage(const TImageCollection& Collection, const QString& Name, int Width,
                      int Height) {
    return GetScaledImage(Collection, Collection.IndexOf(Name), Width, Height);
}

void UpdateImage(QLabel& Image, const TImageCollection& Collection, int Index) {
    const QImage scaled = GetScaledImage(Collection, Index, Image.width(), Image.height());
    // A label that has no width or height yet also ends here and is emptied.
    if (scaled.isNull())
        Image.clear();
    else
        Image.setPixmap(QPixmap::fromImage(scaled));
}

void UpdateImage(QLabel& Image, const TImageCollection& Collection, const QString& Name) {
    UpdateImage(Image, Collection, Collection.IndexOf(Name));
}

} // namespace Fluvon::Graphics::ImageHelpers
