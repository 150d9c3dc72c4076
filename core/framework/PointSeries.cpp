/*
 * Keeps labelled points in insertion order, with reads, writes and deletions by index all passing
 * the range check in Point, and finds extremes by a fresh scan on each request, so no edit has a
 * stored result to update.
 */
#include "core/framework/PointSeries.h"

#include "base/declarations/FQExceptions.h"
#include "base/declarations/MathUtil.h"

namespace {

// Starts from the first point, not from zero, so the largest of -5 and -2 comes out as -2.
template <class TKey>
Extended Extreme(const std::vector<TPointSeries::TPoint>& points, TKey key, bool largest) {
    // Must come before front(), which is undefined on an empty vector.
    if (points.empty()) return MathUtil::NA();
    Extended r = key(points.front());
    for (const TPointSeries::TPoint& p : points) {
        const Extended v = key(p);
        if (largest ? v > r : v < r) r = v;
    }
    return r;
}

} // namespace

int32_t TPointSeries::Add(Extended X, Extended Y, const QString& Label) {
    fPoints.push_back({X, Y, Label});
    return Count() - 1;
}

void TPointSeries::Delete(int32_t Index) {
    // Called only for its range check, as erase does not check; later points then move down one
    // index.
    At(Index);
    fPoints.erase(fPoints.begin() + Index);
}

const TPointSeries::TPoint& TPointSeries::Point(int32_t Index) const {
    if (Index < 0 || Index >= Count())
        throw EFQInternal(QStringLiteral("TPointSeries: Punkt %1 von %2").arg(Index).arg(Count()));
    return fPoints[size_t(Index)];
}

TPointSeries::TPoint& TPointSeries::At(int32_t Index) {
    // Casting const away is valid because this method runs only on a non-const series.
    return const_cast<TPoint&>(Point(Index));
}

void TPointSeries::SetXValue(int32_t Index, Extended Value) {
    At(Index).X = Value;
}
void TPointSeries::SetYValue(int32_t Index, Extended Value) {
    At(Index).Y = Value;
}
void TPointSeries::SetLabel(int32_t Index, const QString& Value) {
    At(Index).Label = Value;
}

Extended TPointSeries::MinXValue() const {
    return Extreme(
        fPoints, [](const TPoint& p) { return p.X; }, false);
}
Extended TPointSeries::MaxXValue() const {
    return Extreme(
        fPoints, [](const TPoint& p) { return p.X; }, true);
}
Extended TPointSeries::MinYValue() const {
    return Extreme(
        fPoints, [](const TPoint& p) { return p.Y; }, false);
}
Extended TPointSeries::MaxYValue() const {
    return Extreme(
        fPoints, [](const TPoint& p) { return p.Y; }, true);
}
