#include "modulebase/UDBControlValveInterface.h"

#include "base/declarations/MathUtil.h"

#include <cmath>

Extended PolynomValue(const taPolynom& c, Extended x) {
    if (MathUtil::IsNA(x)) return MathUtil::NA();
    Extended sum = 0;
    for (std::size_t i = c.size(); i-- > 0;) {
        if (MathUtil::IsNA(c[i])) return MathUtil::NA();
        sum = sum * x + c[i];
    }
    return std::isfinite(sum) ? sum : MathUtil::NA();
}

trValveDataStore::trValveDataStore() {
    const Extended na = MathUtil::NA();
    for (Extended* v : {&f1, &f2, &g1, &g2, &fl2, &zy, &xt, &fd, &rw, &Stp, &Aeta, &AEtaL, &uMaxCav,
                        &uMaxNoCav, &uMaxFlashing, &uMaxPartCav})
        *v = na;
    flPoly.fill(na);
    fdPoly.fill(na);
}

tValveDescription::~tValveDescription() = default;
