// Measured or computed curve points held by calculation code: x, y and a label
// per point, in the order they were added. Windows copy them into their chart
// series; engines and modules never include a chart header.
#pragma once

#include "base/rtl/Extended.h"

#include <QString>

#include <cstdint>
#include <vector>

class TPointSeries {
public:
    struct TPoint {
        Extended X;
        Extended Y;
        QString Label;
    };

    int32_t Count() const { return int32_t(fPoints.size()); }
    bool IsEmpty() const { return fPoints.empty(); }
    // Index from 0; the new point's index is returned.
    int32_t Add(Extended X, Extended Y, const QString& Label = QString());
    void Delete(int32_t Index);
    void Clear() { fPoints.clear(); }

    // Index from 0 to Count − 1; an index outside raises EFQInternal.
    const TPoint& Point(int32_t Index) const;
    Extended XValue(int32_t Index) const { return Point(Index).X; }
    Extended YValue(int32_t Index) const { return Point(Index).Y; }
    const QString& Label(int32_t Index) const { return Point(Index).Label; }
    void SetXValue(int32_t Index, Extended Value);
    void SetYValue(int32_t Index, Extended Value);
    void SetLabel(int32_t Index, const QString& Value);

    // Smallest and largest coordinates; the undefined value without points.
    Extended MinXValue() const;
    Extended MaxXValue() const;
    Extended MinYValue() const;
    Extended MaxYValue() const;

    const std::vector<TPoint>& Points() const { return fPoints; }

private:
    TPoint& At(int32_t Index);

    std::vector<TPoint> fPoints;
};
