// The property diagram of the thermodynamics module: a plotted property (y)
// over one state quantity (x) with iso lines of a second one (z) and the
// two-phase boundary, read from the curve tables of the substance's property
// library. It computes on the main thread, once per explicit request; the
// diagram kind comes from the diagram-type dialog.
#pragma once

#include "core/graphs/FShowGraphics.h"
#include "core/substances/uRUBCurves.h"

#include <memory>

class TSCMRUB;

namespace fShowGraphicsRUB {
// A coordinate the tables mark as missing.
inline constexpr Extended cBreak = -99999;
// At most this many points of an iso line are taken over.
inline constexpr int32_t cMaxPointsTaken = 1000;
// Appends (X, Y) to Curve after the rules of the diagrams: an undefined X
// or Y is a break, which repeats the last point marked as a break (nothing
// on an empty curve); a point without Z is dropped. The curve takes Z as
// its iso value; its y extremes follow the points added unbroken.
void AddPointTo(tValueArrayItem& Curve, Extended X, Extended Y, Extended Z);
// No points, maximum -1E200 and minimum +1E200.
void ClearCurve(tValueArrayItem& Curve);
} // namespace fShowGraphicsRUB

class TFormShowGraphicsRUB : public TFormShowGraphics {
    Q_OBJECT

public:
    explicit TFormShowGraphicsRUB(QWidget* AOwner = nullptr);
    ~TFormShowGraphicsRUB() override;

    tRUBDiagram1 SubDiagram1() const { return fSubDiagram1; }
    void SetSubDiagram1(tRUBDiagram1 Value) { fSubDiagram1 = Value; }
    tRUBDiagram2 SubDiagram2() const { return fSubDiagram2; }
    void SetSubDiagram2(tRUBDiagram2 Value) { fSubDiagram2 = Value; }
    // The window's copy of the document, none before it is bound.
    TSCMRUB* Clone() const;

    // Default ranges in calculation units from the substance's triple and
    // critical point and its saturation functions; swapped when inverted.
    void CalcBounds(Extended& Lower, Extended& Upper, bool Flag,
                    const TCalcParameter* Parameter) const override;
    QString ModifyCaption(const QString& Text, bool Changed) const override;
    // Automatic recalculation is always off.
    void SetAutomatic(bool Value) override;
    void SetCalculationChanged(bool Value) override;
    // Computes the curve tables and takes them over.
    void DoCalculate() override;
    void NewSettings() override;

    // Curve K of the window (record K + 2 of the curve store) takes a point.
    void AddPoint(int32_t K, int32_t J, Extended Z, Extended Y, Extended X);
    void ClearPoints(int32_t K);
    // The iso lines of the computed tables into the curve store.
    void IsoCurvesFromBuffer();
    // The two saturation branches into the phase curves; true when either
    // has at least two points.
    bool SatLineFromBuffer();
    bool CalculateSaturationLine();
    // The tables of the running calculation, none outside it.
    tRUBCurves* Curves() const { return fCurves.get(); }

protected:
    void DoAfterCalculation() override;
    // Unset inputs of the copy take the mean of their default bounds; the
    // copy calculates in graphics mode without saturation temperatures.
    void DoAfterHaveCloned() override;
    void ThreadDone(TThreadGraphics* Sender) override;
    // x ranges do not recalculate; z ranges only drop user iso lines.
    void RangeChanged(bool ForZ) override;
    // The library's tables for the chosen kinds (tests give their own).
    virtual std::unique_ptr<tRUBCurves> CreateCurves(TSCMRUB& Clone);

private:
    tRUBDiagram1 fSubDiagram1 = rd1H;
    tRUBDiagram2 fSubDiagram2 = rd2DT;
    std::unique_ptr<tRUBCurves> fCurves;
};
