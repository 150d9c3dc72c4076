// Bookkeeping of a lazily evaluated calculation engine: for each of 256
// numbered values whether it is current, overruled by the user or only
// approximated, and the rules that invalidate the dependants of a change.
#pragma once

#include <QStringList>

#include <bitset>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <vector>

// One bit per value index 0 to 255.
using TSourceSet = std::bitset<256>;

// The target value is computed from the source values.
class TRule {
public:
    // Sources outside 0 to 255 are dropped.
    TRule(int32_t target, std::span<const int32_t> source);

    int32_t Target() const { return FTarget; }
    const TSourceSet& Source() const { return FSource; }
    // False for an index outside 0 to 255.
    bool GetInSource(int32_t index) const;
    int32_t GetSourceCount() const { return int32_t(FSource.count()); }
    bool operator==(const TRule&) const = default;

private:
    int32_t FTarget;
    TSourceSet FSource;
};

// Indices outside 0 to 255 never fail: their flags read false and writes to
// them are ignored. The engines ask and set these flags on every read of a
// value, so the small operations are inline.
class TCalcSet {
public:
    bool GetValid(int32_t index) const { return FCalc.Test(index); }
    // True only sets the bit; false clears it and invalidates the dependants.
    void SetValid(int32_t index, bool value) {
        if (value) {
            MakeValid(index);
            return;
        }
        MakeInvalid(index);
        MarkDependendParametersAsNotValid(index);
    }
    // The value was set from outside: valid, and its dependants invalid.
    // With the dependants built and every target in the first two words,
    // only those two words are asked whether a dependant is valid.
    void HasChanged(int32_t index) {
        MakeValid(index);
        if (MayInvalidateDependants(index)) InvalidateDependants(index);
    }

    bool GetIsOverruled(int32_t index) const { return fOverruledSet.Test(index); }
    // Clearing the bit invalidates the value and its dependants.
    void SetIsOverruled(int32_t index, bool value);
    bool GetIsApproximated(int32_t index) const { return fApproximatedSet.Test(index); }
    void SetIsApproximated(int32_t index, bool value) { fApproximatedSet.Set(index, value); }
    // Neither valid nor overruled.
    bool GetShouldBecalculated(int32_t index) const {
        return !GetValid(index) && !GetIsOverruled(index);
    }

    // Replaces every rule of the target; raises EFQInternal "#CS003" (and
    // keeps the earlier rule) when the target is among its own sources.
    void AddRule(int32_t target, std::span<const int32_t> source);
    void AddRule(int32_t target, std::initializer_list<int32_t> source) {
        AddRule(target, std::span<const int32_t>(source.begin(), source.size()));
    }
    void TestRule(int32_t target, std::span<const int32_t> source) const;
    void DeleteRule(int32_t target);
    bool GetExists(int32_t target) const;
    // The rules in the order they were added.
    const std::vector<TRule>& Rules() const { return FRules; }

    // Forgets every valid, overruled and approximated bit; the rules stay.
    void ResetAll();

    // Names of the values, for diagnostics only.
    void SetParamStr(std::initializer_list<QString> names) { FParamStr = QStringList(names); }
    const QStringList& ParamStr() const { return FParamStr; }

    // Every valid target of a rule with the index among its sources becomes
    // invalid, and so on; invalid targets are not followed.
    void MarkDependendParametersAsNotValid(int32_t index) {
        if (!InRange(index)) return;
        if (fDependantsStale) BuildDependants();
        if (fDependants[size_t(index)].Meets(FCalc)) InvalidateFrom(index);
    }
    // False when invalidating the dependants of the index would change no
    // flag: none of them is valid. True without a look while the dependants
    // are to be built or reach past the first two words.
    bool MayInvalidateDependants(int32_t index) const {
        if (!InRange(index)) return false;
        if (!fQuickDependants) return true;
        const uint64_t* targets = fDependants[size_t(index)].Word;
        return ((targets[0] & FCalc.Word[0]) | (targets[1] & FCalc.Word[1])) != 0;
    }
    // True when a dependant of the index that is not overruled is valid: a
    // value worked out from it is current (or being worked out). An
    // overruled value is never worked out, whatever its flag.
    bool HasValidCalculatedDependant(int32_t index) const {
        if (!InRange(index)) return false;
        if (!fQuickDependants) return AnyValidCalculatedDependant(index);
        const uint64_t* targets = fDependants[size_t(index)].Word;
        return ((targets[0] & FCalc.Word[0] & ~fOverruledSet.Word[0]) |
                (targets[1] & FCalc.Word[1] & ~fOverruledSet.Word[1])) != 0;
    }
    // MarkDependendParametersAsNotValid out of line, for a caller that found
    // MayInvalidateDependants true and changed no flag since.
    void InvalidateDependants(int32_t index);
    void MakeValid(int32_t index) { FCalc.Set(index, true); }
    void MakeInvalid(int32_t index) { FCalc.Set(index, false); }

private:
    static bool InRange(int32_t index) { return uint32_t(index) <= 255u; }

    // 256 flags in four words.
    struct TFlags {
        uint64_t Word[4] = {};
        bool Test(int32_t index) const {
            return InRange(index) && (Word[uint32_t(index) >> 6] >> (index & 63) & 1) != 0;
        }
        void Set(int32_t index, bool value) {
            if (!InRange(index)) return;
            const uint64_t bit = uint64_t(1) << (index & 63);
            uint64_t& word = Word[uint32_t(index) >> 6];
            word = value ? word | bit : word & ~bit;
        }
        bool Meets(const TFlags& other) const {
            return ((Word[0] & other.Word[0]) | (Word[1] & other.Word[1]) |
                    (Word[2] & other.Word[2]) | (Word[3] & other.Word[3])) != 0;
        }
    };

    // The targets of each source index, rebuilt after the rules change; a
    // walk then touches only the dependants of the values it invalidates.
    void BuildDependants();
    // HasValidCalculatedDependant without the quick table.
    bool AnyValidCalculatedDependant(int32_t index) const;
    // The walk itself, once a valid dependant of the index is known.
    void InvalidateFrom(int32_t index);

    std::vector<TRule> FRules;
    std::vector<TFlags> fDependants;
    // Words of a flag set that hold a target of some rule (0 to 4).
    int fTargetWords = 0;
    // The rules the dependants were built from, and the table built before
    // it with its rules: an engine that switches its target and back gets
    // the earlier table, kept walks included, instead of building it again.
    std::vector<TRule> fBuiltRules;
    std::vector<TRule> fEarlierRules;
    std::vector<TFlags> fEarlierDependants;
    int fEarlierTargetWords = 0;
    bool fDependantsStale = true;
    // Built, and every target in the first two words.
    bool fQuickDependants = false;
    QStringList FParamStr;
    TFlags FCalc;
    TFlags fOverruledSet;
    TFlags fApproximatedSet;
};
