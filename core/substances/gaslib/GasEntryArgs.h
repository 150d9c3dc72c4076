// What the entry points of both natural-gas libraries share: the 21
// fractions arrive one double each by reference in the composition order of
// the program (methane, nitrogen, carbon dioxide, ethane, propane, n-butane,
// isobutane, n-pentane, isopentane, n-hexane ... argon), while the
// equations' tables put isobutane before n-butane and isopentane before
// n-pentane.
#pragma once

#include <array>

#define GASLIB_EXPORT extern "C" __attribute__((visibility("default")))

#define GASLIB_X21_PARAMS                                                                          \
    double *x1, double *x2, double *x3, double *x4, double *x5, double *x6, double *x7,            \
        double *x8, double *x9, double *x10, double *x11, double *x12, double *x13, double *x14,   \
        double *x15, double *x16, double *x17, double *x18, double *x19, double *x20, double *x21
#define GASLIB_X21_ARGS                                                                            \
    x1, x2, x3, x4, x5, x6, x7, x8, x9, x10, x11, x12, x13, x14, x15, x16, x17, x18, x19, x20, x21

namespace GasLib {

using tTableFractions = std::array<double, 21>;

// The program's order to the tables' order; false when an argument is missing.
inline bool TableOrder(double* const (&In)[21], tTableFractions& Out) {
    // Position in the tables of each component of the program's order.
    static constexpr int cToTable[21] = {0,  1,  2,  3,  4,  6,  5,  8,  7,  9, 10,
                                         11, 12, 13, 14, 15, 16, 17, 18, 19, 20};
    for (int i = 0; i < 21; ++i) {
        if (!In[i]) return false;
        Out[cToTable[i]] = *In[i];
    }
    return true;
}

} // namespace GasLib
