// Named pictures, each kept in one or more resolutions, in place of the
// platform's image collection: windows ask for a picture by name or index in
// the size they draw it.
#pragma once

#include <QImage>
#include <QList>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

// One named picture with its source images (one per resolution).
class TImageCollectionItem {
public:
    explicit TImageCollectionItem(QString Name = QString());

    const QString& Name() const { return fName; }
    void SetName(const QString& Value) { fName = Value; }

    const QList<QImage>& SourceImages() const { return fSourceImages; }
    void ClearSourceImages() { fSourceImages.clear(); }
    // A null image is not added.
    void AddSourceImage(const QImage& Image);
    // The smallest source image at least Width x Height, else the largest,
    // scaled to that size; null without sources or for an empty size.
    QImage Image(int Width, int Height) const;

    // Tells the users of the item that its pictures changed.
    void Change();
    std::function<void(TImageCollectionItem&)> OnChange;

private:
    QString fName;
    QList<QImage> fSourceImages;
};

// The items in order; references to items stay valid until they are removed.
class TImageCollection {
public:
    TImageCollection() = default;
    TImageCollection(const TImageCollection&) = delete;
    TImageCollection& operator=(const TImageCollection&) = delete;

    int Count() const { return static_cast<int>(fItems.size()); }
    // nullptr for an index outside the collection.
    TImageCollectionItem* Item(int Index) const;
    TImageCollectionItem& Add(const QString& Name);
    TImageCollectionItem& Add(const QString& Name, const QImage& Image);
    // A copy of Source (name and source images) appended.
    TImageCollectionItem& AddCopy(const TImageCollectionItem& Source);
    // The earliest item of that name, case ignored; -1 when none.
    int IndexOf(const QString& Name) const;
    TImageCollectionItem* Find(const QString& Name) const;
    void Clear() { fItems.clear(); }

private:
    std::vector<std::unique_ptr<TImageCollectionItem>> fItems;
};

namespace ImageCollection {

// Strip cut from the left into images of Width x Height (a remainder
// narrower than Width is dropped), converted to 32-bit ARGB.
QList<QImage> CutStrip(const QImage& Strip, int Width, int Height);

} // namespace ImageCollection
