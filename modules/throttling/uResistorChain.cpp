/*
 * Does the arithmetic for a throttle followed by resistor stages: Kv and level sums as free
 * functions, a start-pressure estimate and a guard against an endless pressure iteration.
 * tPressureEstimation is lazy: Init and the setters store inputs and clear fCalculated when
 * something changed, and GetP1i then runs Calculate, which walks from the outlet to the inlet. p1,
 * p2 and the chain's Kv must be set before a read, otherwise the inner pressures come out
 * undefined. tIterationController keeps the inlet pressures offered for one mass flow; Setqm
 * starts that history over and Setps tests a new offer against it.
 */
#include "modules/throttling/uResistorChain.h"

#include "base/declarations/MathUtil.h"

#include <algorithm>
#include <cmath>

using MathUtil::AreAvail;
using MathUtil::IsAvail;
using MathUtil::NA;

namespace {

// Equal to the number of significant digits given; undefined equals undefined.
bool Same(Extended a, Extended b, Extended Digits) {
    if (!IsAvail(a) || !IsAvail(b)) return IsAvail(a) == IsAvail(b);
    return MathUtil::Equal(a, b, Digits);
}

// Exactly equal; undefined equals undefined.
bool Identical(Extended a, Extended b) {
    if (!IsAvail(a) || !IsAvail(b)) return IsAvail(a) == IsAvail(b);
    return a == b;
}

bool Positive(Extended v) { return IsAvail(v) && v > 0; }

Extended Positive(const std::vector<Extended>& List, int i) {
    if (i < 0 || std::size_t(i) >= List.size()) return NA();
    const Extended v = List[std::size_t(i)];
    return Positive(v) ? v : NA();
}

} // namespace

// ---- series values ------------------------------------------------------------------------

namespace uResistorChain {

namespace {
Extended RootOfPositive(Extended Sum) {
    // Written as a negated comparison so that NaN is rejected as well as zero and negative sums; a
    // sum that overflowed gives an infinite root and also ends as undefined.
    if (!(Sum > 0)) return NA();
    const Extended r = std::sqrt(Sum);
    return std::isfinite(r) ? r : NA();
}
} // namespace

Extended SeriesKv(const std::vector<Extended>& Kv) {
    Extended sum = 0;
    // Kv 30 and 40 give 1/900 + 1/1600 = 25/14400, whose root is 5/120, so the result is 24.
    // Unusable entries add nothing.
    for (Extended k : Kv)
        if (Positive(k)) sum += 1 / (k * k);
    const Extended root = RootOfPositive(sum);
    return IsAvail(root) ? 1 / root : NA();
}

Extended TotalKv(Extended KvRes, Extended Kv) {
    if (!Positive(KvRes) || !Positive(Kv)) return NA();
    const Extended root = RootOfPositive(1 / (KvRes * KvRes) + 1 / (Kv * Kv));
    return IsAvail(root) ? 1 / root : NA();
}

Extended DpHash(const std::vector<Extended>& P1) {
    Extended sum = 0;
    for (std::size_t i = 0; i < P1.size(); ++i) {
        if (!Positive(P1[i])) continue;
        const bool next = i + 1 < P1.size() && Positive(P1[i + 1]);
        // Inlet pressures 10, 6 and 2 give drops of 4, 4 and, for the last entry, 2: the root of
        // 36 is 6.
        const Extended dp = next ? P1[i] - P1[i + 1] : P1[i];
        sum += dp * dp;
    }
    return RootOfPositive(sum);
}

Extended StageAttenuation(teResistorType Type) {
    switch (Type) {
    case rtValve:
        return 5;
    case rtSingleHole:
        return 1;
    case rtSilencerDirect:
    case rtSilencerIndirect:
    case rtPerforatedPlug:
        return 4;
    default:
        return 0;
    }
}

Extended ChainLevel(const std::vector<Extended>& Levels, Extended Attenuation) {
    if (Levels.empty() || !IsAvail(Attenuation)) return NA();
    const auto n = Levels.size();
    Extended sum = 0;
    for (std::size_t j = 0; j < n; ++j) {
        if (!IsAvail(Levels[j])) return NA();
        // Stage j has n − 1 − j stages behind it. Two stages of 80 dB with 5 dB attenuation count
        // as 75 and 80 and add up to about 81.2 dB.
        sum += std::pow(10.0L, (Levels[j] - Extended(n - 1 - j) * Attenuation) / 10);
    }
    if (!std::isfinite(sum) || !(sum > 0)) return NA();
    return 10 * std::log10(sum);
}

} // namespace uResistorChain

// ---- pressure estimation --------------------------------------------------------------------

tPressureEstimation::tPressureEstimation() : fKv(NA()), fp1(NA()), fp2(NA()) {}

void tPressureEstimation::SetKv(Extended Value) {
    // The stored value is kept when the new one is close, so a slow drift is measured against the
    // last accepted value and not against the last call.
    if (Same(fKv, Value, 4)) return;
    fKv = Value;
    fCalculated = false;
}

void tPressureEstimation::Setp1(Extended Value) {
    if (Identical(fp1, Value)) return;
    fp1 = Value;
    fCalculated = false;
}

void tPressureEstimation::Setp2(Extended Value) {
    if (Identical(fp2, Value)) return;
    fp2 = Value;
    fCalculated = false;
}

void tPressureEstimation::SetLiquid(bool Value) {
    if (fLiquid == Value) return;
    fLiquid = Value;
    fCalculated = false;
}

void tPressureEstimation::SetListValue(std::vector<Extended>& List, std::size_t i,
                                       Extended Value) {
    if (i < List.size()) {
        if (Same(List[i], Value, 4)) return;
    } else {
        List.resize(i + 1, NA());
    }
    List[i] = Value;
    fCalculated = false;
}

void tPressureEstimation::SetKvi(std::size_t i, Extended Value) { SetListValue(fKvList, i, Value); }

void tPressureEstimation::SetDNi(std::size_t i, Extended Value) { SetListValue(fDNList, i, Value); }

void tPressureEstimation::Init(Extended KvValve, const std::vector<Extended>& ResKvList,
                               const std::vector<Extended>& ResDNList, bool IsLiquid) {
    fn = int(ResKvList.size()) + 1;
    // Must run before fP1List is overwritten below, since entry 0 tells whether an estimate
    // exists.
    if (fKvList.size() < std::size_t(fn) || fP1List.empty() || !IsAvail(fP1List[0]))
        fCalculated = false;
    SetKvi(0, KvValve);
    if (fDNList.empty()) fDNList.push_back(NA());
    for (int i = 1; i < fn; ++i) {
        const auto k = std::size_t(i - 1);
        SetKvi(std::size_t(i), ResKvList[k]);
        SetDNi(std::size_t(i), k < ResDNList.size() ? ResDNList[k] : NA());
    }
    fP1List.assign(std::size_t(fn), NA());
    SetLiquid(IsLiquid);
}

Extended tPressureEstimation::GetKvi(int i) const { return Positive(fKvList, i); }

Extended tPressureEstimation::GetDNi(int i) const { return Positive(fDNList, i); }

Extended tPressureEstimation::GetP1i(int i) {
    if (!fCalculated) Calculate();
    if (i == 0) return fp1;
    if (i == fn) return fp2;
    if (i < 0 || std::size_t(i) >= fP1List.size()) return NA();
    return fP1List[std::size_t(i)];
}

void tPressureEstimation::Calculate() {
    // Set before the loop because the loop reads GetP1i, which would otherwise call Calculate
    // again without end.
    fCalculated = true;
    fP1List.resize(std::size_t(std::max(fn, 0)), NA());
    for (int p = fn - 1; p >= 0; --p) {
        Extended estimate = NA();
        if (AreAvail({fp1, fp2, fKv})) {
            const Extended P = GetP1i(p + 1);
            const Extended kvi = GetKvi(p);
            if (!IsAvail(kvi)) {
                estimate = P;
            } else if (IsAvail(P)) {
                const Extended r = fKv / kvi;
                if (fLiquid) {
                    // With p1 = 10, p2 = 2, a chain Kv of 24 and elements of 30 and 40, stage 1
                    // gets 2 + 8 · 0.6² = 4.88 and element 0 gets 4.88 + 8 · 0.8² = 10, the given
                    // inlet.
                    estimate = P + (fp1 - fp2) * r * r;
                } else if (fp1 / fp2 < 2) {
                    estimate = std::sqrt(P * P + (fp1 * fp1 - P * P) * r * r);
                } else {
                    const Extended e = fp1 * fKv / (1.155L * kvi);
                    estimate = std::sqrt(P * P + e * e);
                    // For p1 = 10, P = 2 and r = 0.6 the root is about 5.57, not below 2 · P = 4,
                    // so the estimate becomes 10 · 0.6 = 6 and no longer depends on P.
                    if (estimate >= 2 * P) estimate = fp1 * r;
                }
                if (!std::isfinite(estimate)) estimate = NA();
            }
        }
        fP1List[std::size_t(p)] = estimate;
    }
}

// ---- iteration controller -------------------------------------------------------------------

tIterationController::tIterationController() : fqm(NA()), fp1a(NA()), fp1b(NA()) {}

void tIterationController::Setqm(Extended Value) {
    if (Identical(fqm, Value)) return;
    fqm = Value;
    fp1a = fp1b = NA();
    fFailed = false;
    fp1List.clear();
}

void tIterationController::Setps(Extended pa, Extended pb) {
    if (std::any_of(fp1List.begin(), fp1List.end(),
                    [pa](Extended v) { return Identical(v, pa); })) {
        fFailed = true;
        return;
    }
    fp1List.push_back(pa);
    // After the pair (5, 6) the pair (6, 5) fails. The pair kept for comparison is then left as it
    // was, while pa is already in the history.
    fFailed = !Same(pa, pb, 4) && IsAvail(fp1a) && IsAvail(fp1b) && Same(pa, fp1b, 4) &&
              Same(pb, fp1a, 4);
    if (!fFailed) {
        fp1a = pa;
        fp1b = pb;
    }
}

Extended tIterationController::LastValue() const {
    return fp1List.empty() ? NA() : fp1List.back();
}
