#include "core/document/CalcSet.h"

#include "base/declarations/FQExceptions.h"

#include <algorithm>
#include <array>
#include <bit>

// The table of dependants reads the sources of a rule as the four words of
// their bit set, value i in bit i % 64 of word i / 64, as the standard
// library keeps them (checked here for the first word).
static_assert(std::bit_cast<std::array<uint64_t, 4>>(TSourceSet(0x8000000000000001ull)) ==
              std::array<uint64_t, 4>{0x8000000000000001ull, 0, 0, 0});

TRule::TRule(int32_t target, std::span<const int32_t> source) : FTarget(target) {
    for (int32_t s : source)
        if (uint32_t(s) <= 255u) FSource.set(size_t(s));
}

bool TRule::GetInSource(int32_t index) const {
    return uint32_t(index) <= 255u && FSource[index];
}

namespace {

// The end of SetIsOverruled for a cleared overrule, out of line: an overrule
// given again, which is most calls, then returns before any register is kept.
[[gnu::noinline]] void OverruleCleared(TCalcSet& set, int32_t index) {
    // The computed value it stood for is stale, and so is everything
    // computed from the overruled number.
    set.SetValid(index, false);
    set.MarkDependendParametersAsNotValid(index);
}

} // namespace

void TCalcSet::SetIsOverruled(int32_t index, bool value) {
    if (GetIsOverruled(index) == value) return;
    fOverruledSet.Set(index, value);
    if (!value) OverruleCleared(*this, index);
}

bool TCalcSet::AnyValidCalculatedDependant(int32_t index) const {
    if (fDependantsStale) {
        return std::any_of(FRules.begin(), FRules.end(), [&](const TRule& r) {
            return r.GetInSource(index) && GetValid(r.Target()) && !GetIsOverruled(r.Target());
        });
    }
    const TFlags& targets = fDependants[size_t(index)];
    for (int w = 0; w < 4; ++w)
        if ((targets.Word[w] & FCalc.Word[w] & ~fOverruledSet.Word[w]) != 0) return true;
    return false;
}

void TCalcSet::AddRule(int32_t target, std::span<const int32_t> source) {
    TestRule(target, source);
    DeleteRule(target);
    FRules.emplace_back(target, source);
    fDependantsStale = true;
    fQuickDependants = false;
}

void TCalcSet::TestRule(int32_t target, std::span<const int32_t> source) const {
    if (std::find(source.begin(), source.end(), target) != source.end())
        throw EFQInternal(QStringLiteral("#CS003"));
}

void TCalcSet::DeleteRule(int32_t target) {
    // AddRule deletes the rule of its target first, so a target has one rule
    // at most: the search ends at it.
    const auto rule = std::find_if(FRules.begin(), FRules.end(),
                                   [target](const TRule& r) { return r.Target() == target; });
    if (rule == FRules.end()) return;
    FRules.erase(rule);
    fDependantsStale = true;
    fQuickDependants = false;
}

bool TCalcSet::GetExists(int32_t target) const {
    return std::any_of(FRules.begin(), FRules.end(),
                       [target](const TRule& r) { return r.Target() == target; });
}

void TCalcSet::ResetAll() {
    FCalc = {};
    fOverruledSet = {};
    fApproximatedSet = {};
}

// The dependants vector holds, after the targets of each source index, the
// kept walks: which values a walk from an index reaches depends only on
// which of the values with dependants are valid (only those are followed),
// so the last two walks from each index are kept with that pattern and their
// reach, and a walk under one of these patterns clears its kept reach at
// once (a solve's passes mostly alternate between two patterns). Kept for
// sets whose targets lie in the first two words; word 3 of a pattern holds
// the count of rebuilds it belongs to. The four entries of an index (the
// last pattern, its reach, the pattern before and its reach) lie together,
// after the followed values and the count of rebuilds.
namespace {
constexpr size_t cFollowed = 256, cRebuilds = 257, cKept = 258, cKeptEntries = 4;
constexpr size_t cEntries = cKept + cKeptEntries * 256;
} // namespace

void TCalcSet::BuildDependants() {
    // The table depends on the rules in their order alone.
    std::swap(fDependants, fEarlierDependants);
    std::swap(fTargetWords, fEarlierTargetWords);
    std::swap(fBuiltRules, fEarlierRules);
    if (fBuiltRules == FRules && fDependants.size() == cEntries) {
        fDependantsStale = false;
        fQuickDependants = fTargetWords <= 2;
        return;
    }
    fBuiltRules = FRules;
    // A table made now is all zero already.
    if (fDependants.size() != cEntries) {
        fDependants.assign(cEntries, TFlags());
    } else {
        TFlags* rows = fDependants.data();
#pragma GCC unroll 4
        for (size_t i = 0; i < 256; ++i)
            rows[i] = TFlags();
    }
    TFlags* dependants = fDependants.data();
    TFlags& followed = dependants[cFollowed];
    followed = TFlags();
    fTargetWords = 0;
    for (const TRule& rule : FRules) {
        const int32_t target = rule.Target();
        if (!InRange(target)) continue;
        fTargetWords = std::max(fTargetWords, (target >> 6) + 1);
        const uint64_t bit = uint64_t(1) << (target & 63);
        const size_t word = size_t(target) >> 6;
        // The sources word by word, each set bit in turn.
        const auto sources = std::bit_cast<std::array<uint64_t, 4>>(rule.Source());
        TFlags* rows = dependants;
        for (size_t w = 0; w < 4; ++w, rows += 64) {
            followed.Word[w] |= sources[w];
            for (uint64_t rest = sources[w]; rest != 0; rest &= rest - 1)
                rows[std::countr_zero(rest)].Word[word] |= bit;
        }
    }
    // The kept walks belong to the earlier rules now; when the count runs
    // round they are forgotten outright.
    uint64_t& rebuilds = fDependants[cRebuilds].Word[0];
    if (++rebuilds == 0) {
        std::fill(fDependants.begin() + cKept, fDependants.end(), TFlags());
        rebuilds = 1;
    }
    fDependantsStale = false;
    fQuickDependants = fTargetWords <= 2;
}

namespace {

// The walk over the first W words of the flags, which hold every target;
// the flags are worked on in locals, which the dependants cannot alias.
// Reached receives every value the walk reaches, valid or not.
template <int W, class Flags>
void Walk(uint64_t* calc, const Flags* dependants, int32_t index, uint64_t* reached) {
    uint64_t valid[W], pending[W], all[W];
    for (int w = 0; w < W; ++w) {
        valid[w] = calc[w];
        pending[w] = 0;
        all[w] = 0;
    }
    const auto reach = [&valid, &pending, &all](const uint64_t* targets) {
        for (int w = 0; w < W; ++w) {
            const uint64_t hit = targets[w] & valid[w];
            all[w] |= targets[w];
            valid[w] &= ~hit;
            pending[w] |= hit;
        }
    };
    reach(dependants[index].Word);
    for (;;) {
        int w = 0;
        while (w < W && pending[w] == 0)
            ++w;
        if (w == W) break;
        const int bit = __builtin_ctzll(pending[w]);
        pending[w] &= pending[w] - 1;
        reach(dependants[w * 64 + bit].Word);
    }
    for (int w = 0; w < W; ++w) {
        calc[w] = valid[w];
        if (reached) reached[w] = all[w];
    }
}

// The walk of W (at most 2) words through the kept walks of its index: the
// last one first, then the one before. A walk under a pattern kept clears
// its reach here; the others go to NewKeptWalk.
template <int W, class Flags>
[[gnu::always_inline]] inline bool KeptReach(uint64_t* calc, const Flags* dependants,
                                             int32_t index) {
    static_assert(W <= 2);
    const Flags* kept = dependants + cKept + cKeptEntries * size_t(index);
    const uint64_t* followed = dependants[cFollowed].Word;
    const uint64_t rebuilds = dependants[cRebuilds].Word[0];
    uint64_t now[W];
    for (int w = 0; w < W; ++w)
        now[w] = calc[w] & followed[w];
    const auto holds = [&now, rebuilds](const Flags& pattern) {
        bool same = pattern.Word[3] == rebuilds;
        for (int w = 0; w < W; ++w)
            same = same && now[w] == pattern.Word[w];
        return same;
    };
    const auto clear = [calc](const Flags& reach) {
        for (int w = 0; w < W; ++w)
            calc[w] &= ~reach.Word[w];
        return true;
    };
    if (holds(kept[0])) return clear(kept[1]);
    if (holds(kept[2])) return clear(kept[3]);
    return false;
}

// A walk under a pattern not kept: it is kept as the last, the last before
// it as the one before.
template <int W, class Flags>
[[gnu::noinline]] void NewKeptWalk(uint64_t* calc, Flags* dependants, int32_t index) {
    static_assert(W <= 2);
    Flags* kept = dependants + cKept + cKeptEntries * size_t(index);
    const uint64_t* followed = dependants[cFollowed].Word;
    kept[2] = kept[0];
    kept[3] = kept[1];
    for (int w = 0; w < W; ++w)
        kept[0].Word[w] = calc[w] & followed[w];
    kept[0].Word[3] = dependants[cRebuilds].Word[0];
    Walk<W>(calc, dependants, index, kept[1].Word);
}

// The walk over all four words, without kept walks.
template <class Flags>
[[gnu::noinline]] void FullWalk(uint64_t* calc, const Flags* dependants, int32_t index) {
    Walk<4>(calc, dependants, index, nullptr);
}

// The walk from the index over the words that hold a target.
template <class Flags>
[[gnu::always_inline]] inline void WalkFrom(int words, uint64_t* calc, Flags* dependants,
                                            int32_t index) {
    // Each valid dependant becomes invalid when it is first reached and is
    // followed once, so the walk ends after at most 256 steps, cycles
    // included. Which values end invalid does not depend on the order of
    // the walk. Words above the highest target hold no dependant and are
    // left out; two words, the most common, are asked for first.
    if (words == 2) {
        if (!KeptReach<2>(calc, dependants, index)) NewKeptWalk<2>(calc, dependants, index);
    } else if (words == 1) {
        if (!KeptReach<1>(calc, dependants, index)) NewKeptWalk<1>(calc, dependants, index);
    } else if (words != 0) {
        FullWalk(calc, dependants, index);
    }
}

// The walk of a set whose dependants are to be built or reach past the
// first two words, out of line: the quick walk then needs no registers kept.
[[gnu::noinline]] void MarkOutOfLine(TCalcSet& set, int32_t index) {
    set.MarkDependendParametersAsNotValid(index);
}

} // namespace

void TCalcSet::InvalidateFrom(int32_t index) {
    WalkFrom(fTargetWords, FCalc.Word, fDependants.data(), index);
}

void TCalcSet::InvalidateDependants(int32_t index) {
    if (!InRange(index)) return;
    if (!fQuickDependants) {
        MarkOutOfLine(*this, index);
        return;
    }
    // A valid dependant was found a moment ago; the walk holds without one
    // all the same.
    WalkFrom(fTargetWords, FCalc.Word, fDependants.data(), index);
}
