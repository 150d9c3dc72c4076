// The named empirical curves of the system (flow-resistance factors, the
// viscosity correction, pulp curves), read by name through the global curve
// store CDSCurve.
#pragma once

#include "base/rtl/Extended.h"

#include <cstdint>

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

// The curve store. The library carries no curve data yet: every curve answers
// the undefined value, so callers see "not available" rather than a guess.
class TFluvonCurves {
public:
    // Value of the curve at X; OutOfRange tells that X was clamped to the
    // curve's range.
    Extended ReadCurve(TCurveNames Id, Extended X, bool& OutOfRange) const;
    // The Reynolds-number factor FR of the stored viscosity curve at log10 Re.
    Extended GetFrFromCurves(Extended Re) const;
};

namespace cdsCurves {
// The one curve store of the program.
const TFluvonCurves& CDSCurve();
} // namespace cdsCurves
