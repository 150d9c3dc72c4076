#include "modulebase/UDBControlValveInterface.h"

#include "base/declarations/MathUtil.h"

#include <cmath>

trValveDataStore::trValveDataStore() {
    const Extended na = MathUtil::NA();
    for (Extended* v : {&f1, &f2, &g1, &g2, &fl2, &zy, &xt, &fd, &rw, &Stp, &Aeta, &AEtaL, &uMaxCav,
                        &uMaxNoCav, &uMaxFlashing, &uMaxPartCav})
        *v = na;
    flPoly.fill(na);
    fdPoly.fill(na);
}

tValveDescription::~tValveDescription() = default;

Extended tValveDescription::GetInvCurveValue(teVMs Kind, Extended Y, bool& OutOfRange) const {
    OutOfRange = false;
    if (MathUtil::IsNA(Y)) return MathUtil::NA();
    bool out = false;
    const Extended y0 = GetCurveValue(Kind, 0, out), y1 = GetCurveValue(Kind, 1, out);
    if (MathUtil::IsNA(y0) || MathUtil::IsNA(y1)) return MathUtil::NA();
    if (Y <= y0 || Y >= y1) {
        OutOfRange = Y < y0 || Y > y1;
        return Y <= y0 ? 0 : 1;
    }
    // Bisection: a measured characteristic rises but need not be smooth.
    Extended lo = 0, hi = 1;
    for (int i = 0; i < 100 && hi - lo > 1E-15L; ++i) {
        const Extended mid = (lo + hi) / 2;
        const Extended y = GetCurveValue(Kind, mid, out);
        if (MathUtil::IsNA(y)) return MathUtil::NA();
        (y < Y ? lo : hi) = mid;
    }
    return (lo + hi) / 2;
}
