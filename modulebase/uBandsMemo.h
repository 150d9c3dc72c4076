// The last few results of a pure computation over the third-octave bands of
// a noise engine, kept per thread and reused for inputs that are the very
// same numbers. A document computes its bands again for unchanged inputs many
// times over, and its operating points often share them, so a single kept
// result would be replaced before it is asked for again.
#pragma once

#include "base/declarations/BasicDecl.h"
#include "base/rtl/ExtendedBits.h"

#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>

namespace uBandsMemo {

// A kept result is reused only for inputs of the very same bits.
using ExtendedBits::SameBits;

// The last power of one place in the code whose inputs seldom change from
// call to call (a medium's isentropic exponent, a valve's factors, an
// acoustic efficiency factor): the very same inputs give the kept result.
class TLastPower {
public:
    Extended operator()(Extended x, Extended y) {
        if (!fValid || !SameBits(fX, x) || !SameBits(fY, y)) {
            fResult = std::pow(x, y);
            fX = x;
            fY = y;
            fValid = true;
        }
        return fResult;
    }

private:
    Extended fX = 0;
    Extended fY = 0;
    Extended fResult = 0;
    bool fValid = false;
};

template <std::size_t NInputs, class TResult> class TBandsMemo {
public:
    using TKey = std::array<Extended, NInputs>;

    // The kept result of these inputs, or none.
    const TResult* Find(const TKey& Key) const {
        for (const TEntry& e : fEntries)
            if (e.Valid && SameKey(e.Key, Key)) return &e.Result;
        return nullptr;
    }
    // Keeps the result in place of the oldest one; the result kept.
    const TResult& Keep(const TKey& Key, const TResult& Result) {
        TEntry& e = fEntries[fNext];
        fNext = (fNext + 1) % cEntries;
        e.Valid = true;
        e.Key = Key;
        e.Result = Result;
        return e.Result;
    }

private:
    // SameBits of every input: the differences of all inputs gathered and
    // tested once, the first input alone first, as most kept keys differ
    // there.
    static bool SameKey(const TKey& A, const TKey& B) {
        const ExtendedBits::TDifference first = ExtendedBits::Difference(A[0], B[0]);
        if ((first.Significand | first.SignExponent) != 0) return false;
        std::uint64_t low = 0, high = 0;
        for (std::size_t i = 1; i < NInputs; ++i) {
            const ExtendedBits::TDifference d = ExtendedBits::Difference(A[i], B[i]);
            low |= d.Significand;
            high |= d.SignExponent;
        }
        return (low | high) == 0;
    }

    static constexpr std::size_t cEntries = 8;
    struct TEntry {
        bool Valid = false;
        TKey Key{};
        TResult Result{};
    };
    std::array<TEntry, cEntries> fEntries{};
    std::size_t fNext = 0;
};

} // namespace uBandsMemo
