// The curve table of one thermodynamic diagram (saturation line and
// iso-lines), computed in one call of a diagram function of a RUB property
// library and read point by point in the program's units (°C, bar); the
// library works in K and MPa.
#pragma once

#include "base/rtl/Extended.h"

#include <cstdint>
#include <memory>

class QReadWriteLock;

// The plotted quantity (y).
enum tRUBDiagram1 : uint8_t {
    rd1H,
    rd1T,
    rd1P,
    rd1z,
    rd1cp,
    rd1cv,
    rd1lambda,
    rd1eta,
    rd1ny,
    rd1w
};
// The x quantity, then the iso-line quantity (D density, T temperature,
// P pressure, S entropy, H enthalpy): rd2TP is x = T with isobars.
enum tRUBDiagram2 : uint8_t {
    rd2DT,
    rd2DP,
    rd2DS,
    rd2DH,
    rd2TP,
    rd2TD,
    rd2PT,
    rd2SP,
    rd2ST,
    rd2SH,
    rd2HS,
    rd2HT
};

// A diagram entry of the library, every argument by reference: Id, yMol,
// xMol, zMol, x1, x2, xStep, IsoLines, Buffer, Cols, Rows. It fills Buffer
// and reports the filled size in Cols and Rows.
using tDiagramFUnc = void (*)(double* Id, int32_t* yMol, int32_t* xMol, int32_t* zMol, double* x1,
                              double* x2, double* xStep, double* IsoLines, double* Buffer,
                              int32_t* Cols, int32_t* Rows);

namespace uRUBCurves {
inline constexpr int32_t cBufferRows = 2020;
inline constexpr int32_t cBufferCols = 204;
inline constexpr int32_t cMaxIsoLines = 100;
// Highest point count stored, and the highest one computed.
inline constexpr double cMaxXStep = 995;
inline constexpr double cCalcXStep = 500;

bool XIsTemperature(tRUBDiagram2 Sub2);
bool XIsPressure(tRUBDiagram2 Sub2);
bool YIsTemperature(tRUBDiagram1 Sub1);
bool YIsPressure(tRUBDiagram1 Sub1);
bool ZIsTemperature(tRUBDiagram2 Sub2);
bool ZIsPressure(tRUBDiagram2 Sub2);
} // namespace uRUBCurves

// One diagram: created by the library engine for a pair of diagram kinds,
// given the x range, the point count and the iso-line values, calculated
// once and read by the diagram window, which frees it.
class tRUBCurves {
public:
    // Diagram may be null (nothing can be calculated); ThreadSync, when
    // given, is held for writing around the library call.
    tRUBCurves(tDiagramFUnc Diagram, QReadWriteLock* ThreadSync, tRUBDiagram1 Sub1,
               tRUBDiagram2 Sub2, bool useMols, int32_t FunctionId);
    ~tRUBCurves();
    tRUBCurves(const tRUBCurves&) = delete;
    tRUBCurves& operator=(const tRUBCurves&) = delete;

    // The range ends are written in program units and read back as stored,
    // in library units.
    double x1() const { return fx1; }
    double x2() const { return fx2; }
    double z1() const { return fz1; }
    double z2() const { return fz2; }
    void Setx1(Extended Value);
    void Setx2(Extended Value);
    void Setz1(Extended Value);
    void Setz2(Extended Value);
    double xStep() const { return fxStep; }
    // Point counts of 995 or more are stored as 995.
    void SetxStep(double Value);
    double zStep() const { return fzStep; }
    // The iso-line count, at most 100.
    void SetzStep(double Value);
    // The 100 iso-line values in program units.
    void SetIsoLines(const Extended (&Values)[uRUBCurves::cMaxIsoLines]);
    int32_t Cols() const { return fCols; }
    int32_t Rows() const { return fRows; }
    bool Calculated() const { return fCalculated; }
    tRUBDiagram1 Sub1() const { return fSub1; }
    tRUBDiagram2 Sub2() const { return fSub2; }
    tDiagramFUnc Diagram() const { return fDiagram; }
    QReadWriteLock* ThreadSync() const { return fThreadSync; }
    double FunctionId() const { return fFunctionId; }
    bool UseMols() const { return fyMol != 0; }

    // Computes the table in one library call; the point count is capped at
    // 500 first. Calculated tells whether it gave a table.
    void Calculate();

    // Point Row of iso-line Col, in program units; the undefined value for a
    // missing point or one outside the filled table.
    Extended GetX(int32_t Col, int32_t Row) const;
    Extended GetY(int32_t Col, int32_t Row) const;
    // The value of iso-line Col.
    Extended GetZ(int32_t Col) const;
    // Point Row of the saturation line, the liquid side when Liquid is true.
    Extended GetXSat(int32_t Row, bool Liquid) const;
    Extended GetYSat(int32_t Row, bool Liquid) const;

private:
    enum tAxis : uint8_t { axX, axY, axZ };
    // The stored double at (Row, Col) converted back along Axis.
    Extended Read(int32_t Row, int32_t Col, tAxis Axis) const;
    bool IsTemperature(tAxis Axis) const;
    bool IsPressure(tAxis Axis) const;
    double ToLibrary(Extended Value, tAxis Axis) const;

    double fx1, fx2;
    double fxStep = 0;
    double fz1, fz2;
    double fzStep = 0;
    int32_t fxMol, fyMol, fzMol;
    double fFunctionId;
    // Rows of cBufferCols doubles.
    std::unique_ptr<double[]> fBuffer;
    bool fCalculated = false;
    int32_t fCols = 0, fRows = 0;
    tRUBDiagram1 fSub1;
    tRUBDiagram2 fSub2;
    tDiagramFUnc fDiagram;
    // Element 0: the iso-line count; then the values in library units.
    double fIsoLines[uRUBCurves::cMaxIsoLines + 1] = {};
    QReadWriteLock* fThreadSync;
};
