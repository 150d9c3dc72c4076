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

void TCalcSet::SetValid(int32_t index, bool value) {
    if (value) {
        MakeValid(index);
        return;
    }
    MakeInvalid(index);
    MarkDependendParametersAsNotValid(index);
}

void TCalcSet::HasChanged(int32_t index) {
    MakeValid(index);
    MarkDependendParametersAsNotValid(index);
}

void TCalcSet::SetIsOverruled(int32_t index, bool value) {
    if (GetIsOverruled(index) == value) return;
    Set(fOverruledSet, index, value);
    if (value) return;
    // The computed value it stood for is stale, and so is everything
    // computed from the overruled number.
    SetValid(index, false);
    MarkDependendParametersAsNotValid(index);
}

void TCalcSet::SetIsApproximated(int32_t index, bool value) {
    Set(fApproximatedSet, index, value);
}

void TCalcSet::AddRule(int32_t target, std::span<const int32_t> source) {
    TestRule(target, source);
    DeleteRule(target);
    FRules.emplace_back(target, source);
    fDependantsStale = true;
}

void TCalcSet::TestRule(int32_t target, std::span<const int32_t> source) const {
    if (std::find(source.begin(), source.end(), target) != source.end())
        throw EFQInternal(QStringLiteral("#CS003"));
}

void TCalcSet::DeleteRule(int32_t target) {
    if (std::erase_if(FRules, [target](const TRule& r) { return r.Target() == target; }) != 0)
        fDependantsStale = true;
}

bool TCalcSet::GetExists(int32_t target) const {
    return std::any_of(FRules.begin(), FRules.end(),
                       [target](const TRule& r) { return r.Target() == target; });
}

void TCalcSet::ResetAll() {
    FCalc.reset();
    fOverruledSet.reset();
    fApproximatedSet.reset();
}

const std::vector<TSourceSet>& TCalcSet::Dependants() {
    if (fDependantsStale) {
        fDependants.assign(256, TSourceSet());
        for (const TRule& rule : FRules) {
            if (!InRange(rule.Target())) continue;
            const TSourceSet& source = rule.Source();
            for (size_t s = source._Find_first(); s < source.size(); s = source._Find_next(s))
                fDependants[s].set(size_t(rule.Target()));
        }
        fDependantsStale = false;
    }
    return fDependants;
}

void TCalcSet::MarkDependendParametersAsNotValid(int32_t index) {
    if (!InRange(index)) return;
    // The valid dependants become invalid before the walk goes deeper, so it
    // ends after at most 256 steps, cycles included. Which values end invalid
    // does not depend on the order of the walk.
    const TSourceSet hit = Dependants()[size_t(index)] & FCalc;
    if (hit.none()) return;
    FCalc &= ~hit;
    for (size_t t = hit._Find_first(); t < hit.size(); t = hit._Find_next(t))
        MarkDependendParametersAsNotValid(int32_t(t));
}
