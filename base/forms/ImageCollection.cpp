#include "base/forms/ImageCollection.h"

#include <utility>

TImageCollectionItem::TImageCollectionItem(QString Name) : fName(std::move(Name)) {}

void TImageCollectionItem::AddSourceImage(const QImage& Image) {
    if (!Image.isNull()) fSourceImages.append(Image);
}

QImage TImageCollectionItem::Image(int Width, int Height) const {
    if (fSourceImages.isEmpty() || Width <= 0 || Height <= 0) return QImage();
    const QImage* best = nullptr;
    for (const QImage& image : fSourceImages) {
        const bool fits = image.width() >= Width && image.height() >= Height;
        if (!best) {
            best = &image;
            continue;
        }
        const bool bestFits = best->width() >= Width && best->height() >= Height;
        if (fits && (!bestFits || image.width() * image.height() < best->width() * best->height()))
            best = &image;
        else if (!fits && !bestFits &&
                 image.width() * image.height() > best->width() * best->height())
            best = &image;
    }
    if (best->width() == Width && best->height() == Height) return *best;
    return best->scaled(Width, Height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

void TImageCollectionItem::Change() {
    if (OnChange) OnChange(*this);
}

TImageCollectionItem* TImageCollection::Item(int Index) const {
    if (Index < 0 || Index >= Count()) return nullptr;
    return fItems[static_cast<std::size_t>(Index)].get();
}

TImageCollectionItem& TImageCollection::Add(const QString& Name) {
    fItems.push_back(std::make_unique<TImageCollectionItem>(Name));
    return *fItems.back();
}

TImageCollectionItem& TImageCollection::Add(const QString& Name, const QImage& Image) {
    TImageCollectionItem& item = Add(Name);
    item.AddSourceImage(Image);
    return item;
}

TImageCollectionItem& TImageCollection::AddCopy(const TImageCollectionItem& Source) {
    TImageCollectionItem& item = Add(Source.Name());
    for (const QImage& image : Source.SourceImages())
        item.AddSourceImage(image);
    return item;
}

int TImageCollection::IndexOf(const QString& Name) const {
    for (int i = 0; i < Count(); ++i)
        if (fItems[static_cast<std::size_t>(i)]->Name().compare(Name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

TImageCollectionItem* TImageCollection::Find(const QString& Name) const {
    return Item(IndexOf(Name));
}

namespace ImageCollection {

QList<QImage> CutStrip(const QImage& Strip, int Width, int Height) {
    QList<QImage> images;
    if (Width <= 0 || Height <= 0 || Strip.isNull() || Strip.height() < Height) return images;
    const QImage source = Strip.convertToFormat(QImage::Format_ARGB32);
    const int count = source.width() / Width;
    images.reserve(count);
    for (int i = 0; i < count; ++i)
        images.append(source.copy(i * Width, 0, Width, Height));
    return images;
}

} // namespace ImageCollection
