// The last few results of a pure computation over the third-octave bands of
// a noise engine, kept per thread and reused for inputs that are the very
// same numbers. A document computes its bands again for unchanged inputs many
// times over, and its operating points often share them, so a single kept
// result would be replaced before it is asked for again.
#pragma once

#include "base/declarations/BasicDecl.h"

#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>

namespace uBandsMemo {

// The same bits, padding left aside: a kept result is reused only for inputs
// that are the very same numbers (NaN payloads and signed zeros too).
inline bool SameBits(Extended a, Extended b) {
    constexpr std::size_t cSignificantBytes =
        std::numeric_limits<Extended>::digits == 64 ? 10 : sizeof(Extended);
    return std::memcmp(&a, &b, cSignificantBytes) == 0;
}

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
    // SameBits of every input. For the 80-bit format in 16 bytes, the
    // differences of all inputs are gathered as two integers per input (eight
    // bytes of significand, then sign and exponent in the low two bytes of the
    // other eight) and tested once; the first input alone is tested first, as
    // most kept keys differ there.
    static bool SameKey(const TKey& A, const TKey& B) {
        if constexpr (std::numeric_limits<Extended>::digits == 64 && sizeof(Extended) == 16) {
            const auto* a = reinterpret_cast<const unsigned char*>(A.data());
            const auto* b = reinterpret_cast<const unsigned char*>(B.data());
            const auto differs = [&](std::size_t i) {
                std::uint64_t la, lb, ha, hb;
                std::memcpy(&la, a + 16 * i, 8);
                std::memcpy(&lb, b + 16 * i, 8);
                std::memcpy(&ha, a + 16 * i + 8, 8);
                std::memcpy(&hb, b + 16 * i + 8, 8);
                return std::array<std::uint64_t, 2>{la ^ lb, ha ^ hb};
            };
            const auto first = differs(0);
            if ((first[0] | (first[1] & 0xFFFF)) != 0) return false;
            std::uint64_t low = 0, high = 0;
            for (std::size_t i = 1; i < NInputs; ++i) {
                const auto d = differs(i);
                low |= d[0];
                high |= d[1];
            }
            return (low | (high & 0xFFFF)) == 0;
        } else {
            for (std::size_t i = 0; i < NInputs; ++i)
                if (!SameBits(A[i], B[i])) return false;
            return true;
        }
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
