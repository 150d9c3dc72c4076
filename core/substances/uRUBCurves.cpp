#include "core/substances/uRUBCurves.h"

#include "base/declarations/MathUtil.h"
#include "core/framework/CompCalcLinkModules.h"

#include <QReadWriteLock>

#include <limits>

using MathUtil::IsAvail;
using MathUtil::NA;

namespace {

constexpr Extended cK = 273.15L;
// Table values below this mark a missing point.
constexpr double cMissing = -999998;

// The hourglass over the program's windows while a diagram is computed; the
// cursor before comes back in every case.
class TDiagramCursor {
public:
    TDiagramCursor() : fOld(CompCalcLink::ScreenCursor()) {
        CompCalcLink::SetScreenCursor(Qt::WaitCursor);
    }
    ~TDiagramCursor() { CompCalcLink::SetScreenCursor(fOld); }
    TDiagramCursor(const TDiagramCursor&) = delete;
    TDiagramCursor& operator=(const TDiagramCursor&) = delete;

private:
    Qt::CursorShape fOld;
};

} // namespace

namespace uRUBCurves {

bool XIsTemperature(tRUBDiagram2 Sub2) {
    return Sub2 == rd2TP || Sub2 == rd2TD;
}
bool XIsPressure(tRUBDiagram2 Sub2) {
    return Sub2 == rd2PT;
}
bool YIsTemperature(tRUBDiagram1 Sub1) {
    return Sub1 == rd1T;
}
bool YIsPressure(tRUBDiagram1 Sub1) {
    return Sub1 == rd1P;
}
bool ZIsTemperature(tRUBDiagram2 Sub2) {
    return Sub2 == rd2DT || Sub2 == rd2PT || Sub2 == rd2ST || Sub2 == rd2HT;
}
bool ZIsPressure(tRUBDiagram2 Sub2) {
    return Sub2 == rd2DP || Sub2 == rd2TP || Sub2 == rd2SP;
}

} // namespace uRUBCurves

using namespace uRUBCurves;

tRUBCurves::tRUBCurves(tDiagramFUnc Diagram, QReadWriteLock* ThreadSync, tRUBDiagram1 Sub1,
                       tRUBDiagram2 Sub2, bool useMols, int32_t FunctionId)
    : fx1(std::numeric_limits<double>::infinity()), fx2(fx1), fz1(fx1), fz2(fx1),
      fxMol(useMols ? -1 : 0), fyMol(fxMol), fzMol(fxMol), fFunctionId(FunctionId),
      fBuffer(std::make_unique<double[]>(size_t(cBufferRows) * cBufferCols)), fSub1(Sub1),
      fSub2(Sub2), fDiagram(Diagram), fThreadSync(ThreadSync) {}

tRUBCurves::~tRUBCurves() = default;

bool tRUBCurves::IsTemperature(tAxis Axis) const {
    switch (Axis) {
    case axX:
        return XIsTemperature(fSub2);
    case axY:
        return YIsTemperature(fSub1);
    case axZ:
        return ZIsTemperature(fSub2);
    }
    return false;
}

bool tRUBCurves::IsPressure(tAxis Axis) const {
    switch (Axis) {
    case axX:
        return XIsPressure(fSub2);
    case axY:
        return YIsPressure(fSub1);
    case axZ:
        return ZIsPressure(fSub2);
    }
    return false;
}

double tRUBCurves::ToLibrary(Extended Value, tAxis Axis) const {
    if (!IsAvail(Value)) return std::numeric_limits<double>::infinity();
    if (IsTemperature(Axis)) return double(Value + cK);
    if (IsPressure(Axis)) return double(Value / 10);
    return double(Value);
}

void tRUBCurves::Setx1(Extended Value) {
    fx1 = ToLibrary(Value, axX);
}
void tRUBCurves::Setx2(Extended Value) {
    fx2 = ToLibrary(Value, axX);
}
void tRUBCurves::Setz1(Extended Value) {
    fz1 = ToLibrary(Value, axZ);
}
void tRUBCurves::Setz2(Extended Value) {
    fz2 = ToLibrary(Value, axZ);
}

void tRUBCurves::SetxStep(double Value) {
    fxStep = Value >= cMaxXStep ? cMaxXStep : Value;
}

void tRUBCurves::SetzStep(double Value) {
    // The table has room for no more iso-lines.
    fzStep = Value > cMaxIsoLines ? double(cMaxIsoLines) : Value;
    fIsoLines[0] = fzStep;
}

void tRUBCurves::SetIsoLines(const Extended (&Values)[cMaxIsoLines]) {
    for (int32_t k = 0; k < cMaxIsoLines; ++k)
        fIsoLines[k + 1] = ToLibrary(Values[k], axZ);
}

void tRUBCurves::Calculate() {
    TDiagramCursor cursor;
    fCalculated = false;
    if (!IsAvail(fx1) || !IsAvail(fx2) || !IsAvail(fz1) || !IsAvail(fz2)) return;
    // A step that cannot be compared is let through.
    if (fxStep <= 1 || fzStep <= 0 || !fDiagram) return;
    if (fxStep > cCalcXStep) fxStep = cCalcXStep;
    fCols = 0;
    fRows = 0;
    try {
        QWriteLocker lock(fThreadSync);
        fDiagram(&fFunctionId, &fyMol, &fxMol, &fzMol, &fx1, &fx2, &fxStep, fIsoLines,
                 fBuffer.get(), &fCols, &fRows);
    } catch (...) {
        // A failing library leaves no table.
        return;
    }
    fCalculated = fCols > 1 && fRows > 1;
}

Extended tRUBCurves::Read(int32_t Row, int32_t Col, tAxis Axis) const {
    // The counts come from the library: the table's own size bounds them too.
    if (!fCalculated || Row < 0 || Col < 0 || Row >= fRows || Col >= fCols || Row >= cBufferRows ||
        Col >= cBufferCols)
        return NA();
    const double v = fBuffer[size_t(Row) * cBufferCols + size_t(Col)];
    if (!(v >= cMissing) || !IsAvail(v)) return NA();
    if (IsTemperature(Axis)) return v - cK;
    if (IsPressure(Axis)) return Extended(v) * 10;
    return v;
}

Extended tRUBCurves::GetX(int32_t Col, int32_t Row) const {
    if (Col < 0 || Col >= cMaxIsoLines || Row < 0 || Row >= cBufferRows) return NA();
    return Read(Row + 1, 4 + 2 * Col, axX);
}

Extended tRUBCurves::GetY(int32_t Col, int32_t Row) const {
    if (Col < 0 || Col >= cMaxIsoLines || Row < 0 || Row >= cBufferRows) return NA();
    return Read(Row + 1, 5 + 2 * Col, axY);
}

Extended tRUBCurves::GetZ(int32_t Col) const {
    if (Col < 0 || Col >= cMaxIsoLines) return NA();
    return Read(0, 5 + 2 * Col, axZ);
}

Extended tRUBCurves::GetXSat(int32_t Row, bool Liquid) const {
    return Read(Row, Liquid ? 2 : 0, axX);
}

Extended tRUBCurves::GetYSat(int32_t Row, bool Liquid) const {
    return Read(Row, Liquid ? 3 : 1, axY);
}
