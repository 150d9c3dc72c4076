#include "core/document/CalcSet.h"

#include "base/declarations/FQExceptions.h"

#include <algorithm>

TRule::TRule(int32_t target, std::span<const int32_t> source) : FTarget(target) {
    for (int32_t s : source)
        if (uint32_t(s) <= 255u) FSource.set(size_t(s));
}

bool TRule::GetInSource(int32_t index) const {
    return uint32_t(index) <= 255u && FSource[index];
}

void TCalcSet::SetIsOverruled(int32_t index, bool value) {
    if (GetIsOverruled(index) == value) return;
    fOverruledSet.Set(index, value);
    if (value) return;
    // The computed value it stood for is stale, and so is everything
    // computed from the overruled number.
    SetValid(index, false);
    MarkDependendParametersAsNotValid(index);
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

void TCalcSet::InvalidateDependants(int32_t index) {
    if (!InRange(index)) return;
    if (!fQuickDependants) {
        MarkDependendParametersAsNotValid(index);
        return;
    }
    // A valid dependant was found a moment ago; the walk holds without one
    // all the same.
    InvalidateFrom(index);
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
    if (std::erase_if(FRules, [target](const TRule& r) { return r.Target() == target; }) != 0) {
        fDependantsStale = true;
        fQuickDependants = false;
    }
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
// the count of rebuilds it belongs to.
namespace {
constexpr size_t cPatterns = 256, cReaches = 512, cFollowed = 768, cRebuilds = 769;
constexpr size_t cOlderPatterns = 770, cOlderReaches = 1026, cEntries = 1282;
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
    if (fDependants.size() != cEntries) fDependants.assign(cEntries, TFlags());
    std::fill_n(fDependants.begin(), 256, TFlags());
    TFlags& followed = fDependants[cFollowed];
    followed = TFlags();
    fTargetWords = 0;
    for (const TRule& rule : FRules) {
        if (!InRange(rule.Target())) continue;
        fTargetWords = std::max(fTargetWords, (rule.Target() >> 6) + 1);
        const TSourceSet& source = rule.Source();
        for (size_t s = source._Find_first(); s < source.size(); s = source._Find_next(s)) {
            fDependants[s].Set(rule.Target(), true);
            followed.Set(int32_t(s), true);
        }
    }
    // The kept walks belong to the earlier rules now; when the count runs
    // round they are forgotten outright.
    uint64_t& rebuilds = fDependants[cRebuilds].Word[0];
    if (++rebuilds == 0) {
        std::fill(fDependants.begin() + cPatterns, fDependants.begin() + cFollowed, TFlags());
        std::fill(fDependants.begin() + cOlderPatterns, fDependants.end(), TFlags());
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
// last one first, then the one before; a new walk is kept as the last, the
// last before it as the one before.
template <int W, class Flags> void KeptWalk(uint64_t* calc, Flags* dependants, int32_t index) {
    static_assert(W <= 2);
    Flags& pattern = dependants[cPatterns + size_t(index)];
    Flags& reach = dependants[cReaches + size_t(index)];
    Flags& olderPattern = dependants[cOlderPatterns + size_t(index)];
    Flags& olderReach = dependants[cOlderReaches + size_t(index)];
    const uint64_t* followed = dependants[cFollowed].Word;
    const uint64_t rebuilds = dependants[cRebuilds].Word[0];
    uint64_t now[W];
    for (int w = 0; w < W; ++w)
        now[w] = calc[w] & followed[w];
    const auto holds = [&now, rebuilds](const Flags& kept) {
        bool same = kept.Word[3] == rebuilds;
        for (int w = 0; w < W; ++w)
            same = same && now[w] == kept.Word[w];
        return same;
    };
    if (holds(pattern)) {
        for (int w = 0; w < W; ++w)
            calc[w] &= ~reach.Word[w];
        return;
    }
    if (holds(olderPattern)) {
        for (int w = 0; w < W; ++w)
            calc[w] &= ~olderReach.Word[w];
        return;
    }
    olderPattern = pattern;
    olderReach = reach;
    for (int w = 0; w < W; ++w)
        pattern.Word[w] = now[w];
    pattern.Word[3] = rebuilds;
    Walk<W>(calc, dependants, index, reach.Word);
}

} // namespace

void TCalcSet::InvalidateFrom(int32_t index) {
    // Each valid dependant becomes invalid when it is first reached and is
    // followed once, so the walk ends after at most 256 steps, cycles
    // included. Which values end invalid does not depend on the order of
    // the walk. Words above the highest target hold no dependant and are
    // left out.
    TFlags* dependants = fDependants.data();
    switch (fTargetWords) {
    case 0:
        break;
    case 1:
        KeptWalk<1>(FCalc.Word, dependants, index);
        break;
    case 2:
        KeptWalk<2>(FCalc.Word, dependants, index);
        break;
    default:
        Walk<4>(FCalc.Word, dependants, index, nullptr);
        break;
    }
}
