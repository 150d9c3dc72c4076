// Scaled pictures of an image collection: fetched at a given size, or put
// into an image control at the control's own size.
#pragma once

#include <QImage>
#include <QString>

class QLabel;
class TImageCollection;

namespace Fluvon::Graphics::ImageHelpers {

// The collection's source image that best fits the size, scaled smoothly to
// Width x Height; a null image for an index or name not in the collection or
// an empty size.
QImage GetScaledImage(const TImageCollection& Collection, int Index, int Width, int Height);
QImage GetScaledImage(const TImageCollection& Collection, const QString& Name, int Width,
                      int Height);

// Shows the collection's image, scaled to the control's current width and
// height, in Image; an image that cannot be had clears it.
void UpdateImage(QLabel& Image, const TImageCollection& Collection, int Index);
void UpdateImage(QLabel& Image, const TImageCollection& Collection, const QString& Name);

} // namespace Fluvon::Graphics::ImageHelpers
