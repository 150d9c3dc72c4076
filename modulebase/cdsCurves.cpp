#include "modulebase/cdsCurves.h"

#include "base/declarations/MathUtil.h"

#include <cmath>

Extended TFluvonCurves::ReadCurve(TCurveNames, Extended, bool& OutOfRange) const {
    OutOfRange = false;
    return MathUtil::NA();
}

Extended TFluvonCurves::GetFrFromCurves(Extended Re) const {
    bool outOfRange = false;
    const Extended x = MathUtil::IsAvail(Re) && Re > 0 ? std::log10(Re) : MathUtil::NA();
    return ReadCurve(cnViscosityFRe, x, outOfRange);
}

namespace cdsCurves {
const TFluvonCurves& CDSCurve() {
    static const TFluvonCurves store;
    return store;
}
} // namespace cdsCurves
