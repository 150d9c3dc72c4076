// The named empirical curves of the system (flow-resistance factors, the
// viscosity correction, pulp curves), compiled in as constant polynomials and
// read by name through the global curve store CDSCurve.
#pragma once

#include "base/rtl/Extended.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>

// clang-format off
enum TCurveNames : uint8_t {
    cnDepressure,
    cnPulpeKraft2, cnPulpeKraft4, cnPulpeKraft6, cnPulpeKraft8, cnPulpeKraft10, cnPulpeKraft12,
    cnPulpeKraft14, cnPulpeKraft16, cnPulpeKraftMinUp,
    cnPulpeMechanical2, cnPulpeMechanical4, cnPulpeMechanical6, cnPulpeMechanical8,
    cnPulpeMechanical10, cnPulpeMechanical12, cnPulpeMechanical14, cnPulpeMechanical16,
    cnPulpeMechanicalMinUp,
    cnPulpeRecycled2, cnPulpeRecycled4, cnPulpeRecycled6, cnPulpeRecycled8, cnPulpeRecycled10,
    cnPulpeRecycled12, cnPulpeRecycled14, cnPulpeRecycled16, cnPulpeRecycledMinUp,
    cnResistanceFl2Orifice, cnResistanceFl2Valve, cnResistanceZyOrifice, cnTanh, cnViscosityFRe,
    cnSiViscositySmall, cnSiViscosityLarge, cnResistanceFl2Silencer
};
// clang-format on

inline constexpr std::size_t cCurveCount = cnResistanceFl2Silencer + 1;

// One stored curve: k0 + k1·x + … + k9·x⁹ with x clamped to tmin … tmax, and
// 10 raised to that sum when yLog is set.
struct TCurveCoefficients {
    std::array<Extended, 10> k;
    Extended tmin;
    Extended tmax;
    bool yLog;
};

// One row of the constant curve table: the coefficients k0 … k9 where the
// system has them, and the valid argument range.
struct TCurveRow {
    std::optional<std::array<Extended, 10>> k;
    Extended tmin;
    Extended tmax;
};

// The curve store, filled with the compiled-in curves. A curve without
// coefficients answers the undefined value, so callers see "not available"
// rather than a guess.
class TFluvonCurves {
public:
    TFluvonCurves();

    // Value of the curve at X; OutOfRange tells that X was clamped to the
    // curve's range.
    Extended ReadCurve(TCurveNames Id, Extended X, bool& OutOfRange) const;
    // The polynomial of one curve at x; undefined for an undefined x.
    static Extended CalculatePolyValueByKoeffs(Extended x, const TCurveCoefficients& Curve,
                                               bool& OutOfRange);
    // FL² of a single-hole orifice, of a multi-hole plate, and xFz of a single
    // hole, each over ln d (d in mm); raise EMathError for d ≤ 0.
    Extended GetFl2OfOrifices(Extended d) const;
    Extended GetFl2OfSilencer(Extended d) const;
    Extended GetZyOfOrifices(Extended d) const;
    // The Reynolds-number factor FR of the stored viscosity curve at log10 Re.
    Extended GetFrFromCurves(Extended Re) const;
    // The viscosity correction Kv of a liquid relief at the Reynolds number
    // Re: 0.3 below Re 32.66, 1 above 100000 and where Re is missing or not
    // positive.
    Extended GetKviFromCurve(Extended Re) const;

    // Puts in (or, with no value, takes out) the coefficients of one curve.
    void SetCurve(TCurveNames Id, const std::optional<TCurveCoefficients>& Curve);

private:
    std::array<std::optional<TCurveCoefficients>, cCurveCount> fCurves;
};

namespace cdsCurves {
// The compiled-in curves by name, and whether a curve's value is 10 raised
// to its polynomial.
extern const std::array<TCurveRow, cCurveCount> cCurves;
extern const std::array<bool, cCurveCount> ccnYLog;
// The compiled-in curve of Id; none where its coefficients are not known.
std::optional<TCurveCoefficients> CompiledCurve(TCurveNames Id);

// The one curve store of the program, filled on first use.
const TFluvonCurves& CDSCurve();
// Replaces the coefficients of one curve of the global store (test curves).
void SetCurve(TCurveNames Id, const std::optional<TCurveCoefficients>& Curve);
} // namespace cdsCurves
