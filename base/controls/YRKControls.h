// The in-house image list: the pictures of one size that tree views and tool
// bars show, which can also be drawn stretched to any rectangle.
#pragma once

#include "base/declarations/SubProcs.h"

#include <cstdint>

class QPainter;

class TYRKCustomImageList : public TImageList {
public:
    using TImageList::TImageList;

    // Draws image Index stretched into the rectangle (X, Y, W, H) of Canvas;
    // the colour of its bottom-left pixel counts as transparent. Nothing for
    // an index outside the list or an empty rectangle.
    void StretchedDraw(QPainter& Canvas, int32_t X, int32_t Y, int32_t W, int32_t H,
                       int32_t Index) const;
};

class TYRKImageList : public TYRKCustomImageList {
public:
    using TYRKCustomImageList::TYRKCustomImageList;
};
