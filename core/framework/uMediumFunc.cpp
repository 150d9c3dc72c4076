#include "core/framework/uMediumFunc.h"

#include "base/declarations/MathUtil.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <span>

namespace uMediumFunc {

using MathUtil::NA;

namespace {

// One curve: its grid value of Tr and the coefficients c0..c9 of a
// polynomial in log10(Pr).
struct TCurve {
    Extended Tr;
    std::array<Extended, 10> c;
};

// One record of the broken line: from 1 at Pr = 0 to (X1, Y1), then the line
// through (X1, Y1) and (X2, Y2).
struct TKappaRecord {
    Extended Tr, X1, Y1, X2, Y2;
};

const TCurve cTableR[] = {
    {1.2L,
     {-0.377037347L, 1.281332087L, 0.034383582L, -2.923789266L, -5.678607872L, 4.126182505L,
      15.83730157L, 2.232711717L, -15.13538625L, -8.525595674L}},
    {1.3L,
     {-0.507204863L, 1.232827402L, 0.054385472L, -2.290406277L, -2.778669943L, 3.373109509L,
      5.535086904L, -1.399435992L, -4.176901256L, -1.276458607L}},
    {1.4L,
     {-0.611852342L, 1.152940234L, 0.256696315L, -0.919764235L, -2.835054078L, -1.835325582L,
      4.232538707L, 5.299168014L, -1.19565042L, -2.294223561L}},
    {1.5L,
     {-0.693592361L, 1.002993964L, 0.059483637L, -0.104418333L, -0.714326091L, -1.7846704L,
      -2.312754704L, 1.373175268L, 5.346587733L, 2.753062343L}},
    {1.6L,
     {-0.768338762L, 0.903725703L, 0.019260129L, -0.248338254L, 1.178804899L, -0.227327065L,
      -8.98550504L, -3.096533082L, 12.97992101L, 8.650362413L}},
    {1.8L,
     {-0.901527043L, 0.856395141L, 0.353676049L, 0.123588605L, -1.41618825L, -1.141730828L,
      1.109602178L, 0.944744625L, 0.0L, 0.0L}},
    {2.0L,
     {-1.042901374L, 0.956076433L, 0.308016773L, -0.170631124L, -1.545049132L, -0.738389881L,
      1.566108537L, 1.011227952L, 0.0L, 0.0L}},
    {2.5L,
     {-1.268044431L, 0.897202745L, -0.196169136L, -0.122984405L, 1.512844759L, 0.013836703L,
      -1.966584156L, -0.892354537L, 0.0L, 0.0L}},
    {3.0L,
     {-1.41781077L, 0.925548076L, -0.156174016L, -0.813713804L, 0.564811869L, 0.85053503L, 0.0L,
      0.0L, 0.0L, 0.0L}},
    {4.0L,
     {-1.800600392L, 0.574052002L, 0.765106686L, 0.13789557L, -0.815618066L, -0.528276679L, 0.0L,
      0.0L, 0.0L, 0.0L}},
};

const TCurve cTableP[] = {
    {1.2L,
     {0.60560928L, 1.845480393L, 0.554762028L, -3.21509957L, -6.860663334L, -1.301794464L,
      7.896623303L, 8.495373656L, 3.450102026L, 0.507086106L}},
    {1.3L,
     {0.386933259L, 1.52721939L, 0.426836151L, -1.404859552L, -3.576994989L, -1.664417072L,
      2.567235209L, 3.33896975L, 1.412988032L, 0.208411594L}},
    {1.4L,
     {0.233919265L, 1.369364105L, 0.472810495L, -0.777813443L, -2.706638135L, -1.647719969L,
      1.519625065L, 2.326988107L, 1.030806328L, 0.156559357L}},
    {1.5L,
     {0.111916132L, 1.168172466L, 0.330418695L, 0.277980991L, -0.824844175L, -1.871113652L,
      -1.166204744L, -0.015691199L, 0.206450893L, 0.050238026L}},
    {1.6L,
     {0.013371551L, 1.063877872L, 0.157990381L, 0.582969657L, 0.377574232L, -1.323809756L,
      -2.462186346L, -1.694951284L, -0.532897024L, -0.064043922L}},
    {1.8L,
     {-0.120538722L, 1.123537295L, 0.071316164L, -0.151293435L, -0.167909254L, -0.045589273L, 0.0L,
      0.0L, 0.0L, 0.0L}},
    {2.0L,
     {-0.250551095L, 1.109853458L, 0.109175722L, -0.148153996L, -0.262107883L, -0.121090469L,
      -0.016163392L, 0.0L, 0.0L, 0.0L}},
    {2.6L,
     {-0.537173656L, 1.005812557L, -0.049067039L, -0.122753162L, -0.119080249L, -0.046794912L,
      -0.004826394L, 0.0L, 0.0L, 0.0L}},
    {3.2L,
     {-0.752146612L, 0.970714062L, 0.119273753L, 0.344094038L, -0.060926067L, -0.594795651L,
      -0.430087431L, -0.091996737L, 0.0L, 0.0L}},
    {4.0L,
     {-0.979082408L, 0.93461545L, -0.192226946L, -0.147633778L, 0.076276802L, 0.115255971L,
      0.031621581L, 0.0L, 0.0L, 0.0L}},
};

const TKappaRecord cTableK[] = {
    {1.15L, 1.65L, 0.58L, 3.88L, 3.0L}, {1.2L, 1.82L, 0.66L, 4.77L, 3.0L},
    {1.3L, 2.0L, 0.76L, 5.0L, 2.13L},   {1.4L, 2.2L, 0.83L, 5.0L, 1.62L},
    {1.5L, 2.3L, 0.88L, 5.0L, 1.39L},   {1.6L, 2.5L, 0.9L, 5.0L, 1.25L},
    {2.0L, 2.5L, 0.9L, 5.0L, 1.1L},
};

Extended Clamp(Extended x, Extended low, Extended high, bool& outOfRange) {
    if (x < low) {
        outOfRange = true;
        return low;
    }
    if (x > high) {
        outOfRange = true;
        return high;
    }
    return x;
}

// Horner's scheme from c9 down; doubleExp gives 10^(10^P) instead of 10^P.
// A curve that cannot be evaluated is undefined.
Extended CurveValue(const TCurve& curve, Extended L, bool doubleExp) {
    Extended P = 0;
    for (auto it = curve.c.rbegin(); it != curve.c.rend(); ++it)
        P = P * L + *it;
    Extended v = std::pow(10.0L, P);
    if (doubleExp && std::isfinite(v)) v = std::pow(10.0L, v);
    return std::isfinite(v) && MathUtil::IsAvail(v) ? v : NA();
}

// Geometric interpolation over Tr between the two curves around it.
Extended FGamma(std::span<const TCurve> table, Extended Pr, Extended Tr, Extended PrLow,
                bool doubleExp, bool& outOfRange) {
    if (!MathUtil::AreAvail({Pr, Tr}) || !(Tr > 0) || !(Pr > 0)) return NA();
    Pr = Clamp(Pr, PrLow, 4, outOfRange);
    Tr = Clamp(Tr, table.front().Tr, table.back().Tr, outOfRange);
    size_t k = 1;
    while (k + 1 < table.size() && table[k].Tr < Tr)
        ++k;
    const Extended w = (Tr - table[k - 1].Tr) / (table[k].Tr - table[k - 1].Tr);
    const Extended L = std::log10(Pr);
    const Extended upper = w == 0 ? 1 : CurveValue(table[k], L, doubleExp);
    const Extended lower = w == 1 ? 1 : CurveValue(table[k - 1], L, doubleExp);
    if (MathUtil::IsNA(upper) || MathUtil::IsNA(lower)) return NA();
    return std::pow(upper, w) * std::pow(lower, 1 - w);
}

} // namespace

Extended CalculateFGammaR(Extended Pr, Extended Tr, bool& outOfRange) {
    return FGamma(cTableR, Pr, Tr, 0.1L, true, outOfRange);
}

Extended CalculateFGammaP(Extended Pr, Extended Tr, bool& outOfRange) {
    return FGamma(cTableP, Pr, Tr, 0.01L, false, outOfRange);
}

Extended CalculateFKappa(Extended Pr, Extended Tr, bool& outOfRange) {
    if (!MathUtil::AreAvail({Pr, Tr}) || !(Tr > 0) || !(Pr >= 0)) return NA();
    if (Pr > 5) {
        outOfRange = true;
        Pr = 5;
    }
    Tr = Clamp(Tr, 1.2L, 2, outOfRange);
    const std::span<const TKappaRecord> table(cTableK);
    size_t k = 1;
    while (k + 1 < table.size() && table[k].Tr < Tr)
        ++k;
    const TKappaRecord& lo = table[k - 1];
    const TKappaRecord& hi = table[k];
    const Extended w = (Tr - lo.Tr) / (hi.Tr - lo.Tr);
    const auto lerp = [w](Extended a, Extended b) { return a + w * (b - a); };
    const Extended X1 = lerp(lo.X1, hi.X1), Y1 = lerp(lo.Y1, hi.Y1);
    const Extended X2 = lerp(lo.X2, hi.X2), Y2 = lerp(lo.Y2, hi.Y2);
    if (Pr < X1) return 1 + Pr / X1 * (Y1 - 1);
    return Y1 + (Pr - X1) / (X2 - X1) * (Y2 - Y1);
}

} // namespace uMediumFunc
