#include "core/document/CalcSet.h"

#include "base/declarations/FQExceptions.h"

#include <gtest/gtest.h>

#include <array>
#include <random>
#include <string>
#include <vector>

namespace {

// Value indices of a small engine: B is computed from A, C from B.
constexpr int32_t A = 1, B = 2, C = 3;

void MakeAllValid(TCalcSet& set, std::initializer_list<int32_t> indices) {
    for (int32_t i : indices)
        set.SetValid(i, true);
}

TEST(CalcSet, NewSetHasNothingValidAndEverythingToBeCalculated) {
    TCalcSet set;
    for (int32_t i = 0; i <= 255; ++i) {
        EXPECT_FALSE(set.GetValid(i)) << i;
        EXPECT_FALSE(set.GetIsOverruled(i)) << i;
        EXPECT_FALSE(set.GetIsApproximated(i)) << i;
        EXPECT_TRUE(set.GetShouldBecalculated(i)) << i;
    }
    EXPECT_TRUE(set.Rules().empty());
}

TEST(CalcSet, IndicesOutsideTheRangeReadFalseAndIgnoreWrites) {
    TCalcSet set;
    for (int32_t i : {256, -1, 300, -256}) {
        set.SetValid(i, true);
        set.HasChanged(i);
        set.SetIsOverruled(i, true);
        set.SetIsApproximated(i, true);
        EXPECT_FALSE(set.GetValid(i)) << i;
        EXPECT_FALSE(set.GetIsOverruled(i)) << i;
        EXPECT_FALSE(set.GetIsApproximated(i)) << i;
        EXPECT_TRUE(set.GetShouldBecalculated(i)) << i;
    }
    // No write wrapped round onto a stored bit (300 mod 256, -1 as 255, ...).
    for (int32_t i = 0; i <= 255; ++i)
        EXPECT_FALSE(set.GetValid(i) || set.GetIsOverruled(i) || set.GetIsApproximated(i)) << i;
}

TEST(CalcSet, RuleKeepsOnlySourcesInsideTheRange) {
    TCalcSet set;
    set.AddRule(5, {300, -1, 6});
    ASSERT_EQ(set.Rules().size(), 1u);
    const TRule& rule = set.Rules().front();
    EXPECT_EQ(rule.Target(), 5);
    EXPECT_EQ(rule.GetSourceCount(), 1);
    EXPECT_TRUE(rule.GetInSource(6));
    EXPECT_FALSE(rule.GetInSource(300));
    EXPECT_FALSE(rule.GetInSource(-1));
    EXPECT_FALSE(rule.GetInSource(44)); // 300 mod 256
}

TEST(CalcSet, ChangeInvalidatesDependantsThroughTheChain) {
    TCalcSet set;
    set.AddRule(B, {A});
    set.AddRule(C, {B});
    MakeAllValid(set, {A, B, C});
    set.HasChanged(A);
    EXPECT_TRUE(set.GetValid(A));
    EXPECT_FALSE(set.GetValid(B));
    EXPECT_FALSE(set.GetValid(C));
}

TEST(CalcSet, InvalidDependantIsNotFollowed) {
    TCalcSet set;
    set.AddRule(B, {A});
    set.AddRule(C, {B});
    MakeAllValid(set, {A, C});
    set.HasChanged(A);
    EXPECT_TRUE(set.GetValid(A));
    EXPECT_FALSE(set.GetValid(B));
    // C was set from outside after B went invalid: it stays.
    EXPECT_TRUE(set.GetValid(C));
}

TEST(CalcSet, MarkingValidTouchesNoDependant) {
    TCalcSet set;
    set.AddRule(C, {B});
    set.SetValid(C, true);
    set.SetValid(B, true);
    EXPECT_TRUE(set.GetValid(C));
    set.SetValid(B, false);
    EXPECT_FALSE(set.GetValid(C));
}

TEST(CalcSet, AValidDependantCountsUnlessItIsOverruled) {
    // B and D are computed from A, C from B; a target beyond the first two
    // words (200) keeps the quick table from being used.
    constexpr int32_t D = 4, Far = 200;
    const struct {
        const char* Name;
        std::vector<int32_t> Valid, Overruled;
        bool Expected;
    } cases[] = {
        {"none valid", {A}, {}, false},
        {"a direct dependant", {A, B}, {}, true},
        {"only an indirect dependant", {A, C}, {}, false},
        {"an overruled direct dependant", {A, D}, {D}, false},
        {"an overruled one beside a computed one", {A, B, D}, {D}, true},
        {"an overruled invalid one", {A}, {B}, false},
    };
    for (const bool far : {false, true})
        for (const bool built : {false, true})
            for (const auto& c : cases) {
                SCOPED_TRACE(std::string(c.Name) + (far ? ", far target" : "") +
                             (built ? ", table built" : ""));
                TCalcSet set;
                set.AddRule(B, {A});
                set.AddRule(C, {B});
                set.AddRule(D, {A});
                if (far) set.AddRule(Far, {A});
                // A walk that reaches nothing builds the table of dependants.
                if (built) set.HasChanged(C);
                for (int32_t i : c.Overruled)
                    set.SetIsOverruled(i, true);
                for (int32_t i : c.Valid)
                    set.MakeValid(i);
                EXPECT_EQ(set.HasValidCalculatedDependant(A), c.Expected);
                if (far) {
                    set.MakeValid(Far);
                    EXPECT_TRUE(set.HasValidCalculatedDependant(A));
                }
            }
    TCalcSet set;
    EXPECT_FALSE(set.HasValidCalculatedDependant(-1));
    EXPECT_FALSE(set.HasValidCalculatedDependant(256));
}

TEST(CalcSet, CyclicRulesEndBothInvalid) {
    TCalcSet set;
    set.AddRule(A, {B});
    set.AddRule(B, {A});
    MakeAllValid(set, {A, B});
    set.HasChanged(A);
    EXPECT_FALSE(set.GetValid(A));
    EXPECT_FALSE(set.GetValid(B));
}

TEST(CalcSet, RuleWithItsOwnTargetRaisesAndKeepsTheEarlierRule) {
    TCalcSet set;
    set.AddRule(5, {6});
    try {
        set.AddRule(5, {5, 6});
        FAIL() << "no exception";
    } catch (const EFQInternal& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Interner Fehler: #CS003"));
    }
    ASSERT_EQ(set.Rules().size(), 1u);
    EXPECT_TRUE(set.Rules().front().GetInSource(6));
    set.SetValid(5, true);
    set.HasChanged(6);
    EXPECT_FALSE(set.GetValid(5));
}

TEST(CalcSet, NewRuleOfATargetReplacesTheOldOneAtTheEnd) {
    TCalcSet set;
    set.AddRule(5, {6});
    set.AddRule(9, {8});
    set.AddRule(5, {7});
    ASSERT_EQ(set.Rules().size(), 2u);
    EXPECT_EQ(set.Rules()[0].Target(), 9);
    EXPECT_EQ(set.Rules()[1].Target(), 5);
    set.SetValid(5, true);
    set.HasChanged(6);
    EXPECT_TRUE(set.GetValid(5));
    set.HasChanged(7);
    EXPECT_FALSE(set.GetValid(5));

    EXPECT_TRUE(set.GetExists(9));
    set.DeleteRule(9);
    EXPECT_FALSE(set.GetExists(9));
    EXPECT_TRUE(set.GetExists(5));
}

TEST(CalcSet, ClearingAnOverruleInvalidatesTheValueAndItsDependants) {
    TCalcSet set;
    set.AddRule(C, {B});
    MakeAllValid(set, {B, C});
    set.SetIsOverruled(B, true);
    EXPECT_TRUE(set.GetValid(B));
    EXPECT_TRUE(set.GetValid(C));

    // An overruled value is never to be calculated, valid or not.
    set.MakeInvalid(B);
    EXPECT_FALSE(set.GetShouldBecalculated(B));
    set.MakeValid(B);

    set.SetIsOverruled(B, false);
    EXPECT_FALSE(set.GetIsOverruled(B));
    EXPECT_FALSE(set.GetValid(B));
    EXPECT_FALSE(set.GetValid(C));
    EXPECT_TRUE(set.GetShouldBecalculated(B));
}

TEST(CalcSet, ClearingAnAbsentOverruleChangesNothing) {
    TCalcSet set;
    set.AddRule(C, {B});
    MakeAllValid(set, {B, C});
    set.SetIsOverruled(B, false);
    EXPECT_TRUE(set.GetValid(B));
    EXPECT_TRUE(set.GetValid(C));
}

TEST(CalcSet, ApproximatedBitHasNoOtherEffect) {
    TCalcSet set;
    set.AddRule(C, {B});
    MakeAllValid(set, {B, C});
    set.SetIsApproximated(B, true);
    EXPECT_TRUE(set.GetIsApproximated(B));
    set.SetIsApproximated(B, false);
    EXPECT_FALSE(set.GetIsApproximated(B));
    EXPECT_TRUE(set.GetValid(B));
    EXPECT_TRUE(set.GetValid(C));
}

TEST(CalcSet, ResetAllClearsTheBitsAndKeepsTheRules) {
    TCalcSet set;
    set.AddRule(B, {A});
    MakeAllValid(set, {A, B});
    set.SetIsOverruled(A, true);
    set.SetIsApproximated(B, true);
    set.ResetAll();
    for (int32_t i : {A, B}) {
        EXPECT_FALSE(set.GetValid(i));
        EXPECT_FALSE(set.GetIsOverruled(i));
        EXPECT_FALSE(set.GetIsApproximated(i));
    }
    ASSERT_EQ(set.Rules().size(), 1u);
    set.SetValid(B, true);
    set.HasChanged(A);
    EXPECT_FALSE(set.GetValid(B));
}

TEST(CalcSet, NamesAreKeptInOrder) {
    TCalcSet set;
    set.SetParamStr({QStringLiteral("p1"), QStringLiteral("p2")});
    EXPECT_EQ(set.ParamStr(), QStringList({QStringLiteral("p1"), QStringLiteral("p2")}));
    set.SetParamStr({QStringLiteral("t")});
    EXPECT_EQ(set.ParamStr(), QStringList({QStringLiteral("t")}));
}

// A change repeated under other valid values, or after new rules, reaches
// what a first change would.
TEST(CalcSet, RepeatedChangeFollowsTheValidValuesAndTheRules) {
    constexpr int32_t D = 4, E = 5;
    TCalcSet set;
    set.AddRule(B, {A});
    set.AddRule(C, {B});
    set.AddRule(E, {A});
    MakeAllValid(set, {A, B, C, E});
    set.HasChanged(A);
    EXPECT_FALSE(set.GetValid(C));
    // Now B is invalid and is not followed: C stays.
    MakeAllValid(set, {C, E});
    set.HasChanged(A);
    EXPECT_FALSE(set.GetValid(E));
    EXPECT_TRUE(set.GetValid(C));
    MakeAllValid(set, {B, C, E});
    set.HasChanged(A);
    // A new rule from A; the values with dependants are the same as before.
    set.AddRule(D, {A});
    MakeAllValid(set, {B, C, D, E});
    set.HasChanged(A);
    for (int32_t i : {B, C, D, E})
        EXPECT_FALSE(set.GetValid(i)) << i;
}

// A walk from one index under two patterns that differ in one value only,
// the link of a chain, again and again (a second dependant of the index
// starts every walk): under the second pattern the walk stops at the invalid
// link. The link lies at each end of each word of the flags, and the chain
// ends in the first or the second word.
TEST(CalcSet, WalksThatDifferInOneLinkEndApartInEveryWord) {
    constexpr int32_t source = 10, other = 7;
    for (const int32_t link : {0, 63, 64, 127, 128, 191, 192, 255}) {
        for (const int32_t end : {5, 100}) {
            TCalcSet set;
            set.AddRule(link, {source});
            set.AddRule(end, {link});
            set.AddRule(other, {source});
            for (int round = 0; round < 3; ++round) {
                MakeAllValid(set, {source, link, end, other});
                set.HasChanged(source);
                for (int32_t i : {link, end, other})
                    EXPECT_FALSE(set.GetValid(i)) << link << " " << end << ": " << i;
                MakeAllValid(set, {end, other});
                set.HasChanged(source);
                EXPECT_FALSE(set.GetValid(other)) << link << " " << end;
                EXPECT_TRUE(set.GetValid(end)) << link << " " << end << " round " << round;
            }
        }
    }
}

// The plain walk: every valid value reachable from the index through valid
// values becomes invalid.
void ModelInvalidate(const std::vector<std::vector<int32_t>>& dependants, std::array<bool, 256>& valid,
                     int32_t index) {
    std::vector<int32_t> pending(dependants[size_t(index)]);
    while (!pending.empty()) {
        const int32_t v = pending.back();
        pending.pop_back();
        if (!valid[size_t(v)]) continue;
        valid[size_t(v)] = false;
        pending.insert(pending.end(), dependants[size_t(v)].begin(), dependants[size_t(v)].end());
    }
}

// Engines invalidate from the same index under the same pattern again and
// again, so the set keeps its walks; here random cyclic rules over one, two
// and four words of targets meet changes, made in each of the ways the
// engines make them, under patterns that repeat, while
// the values without dependants change freely, and the rules change in
// between. Every outcome must be the plain walk's.
TEST(CalcSet, RepeatedWalksEndAsTheirPlainWalk) {
    std::mt19937 random(20261220);
    for (const int32_t span : {40, 120, 256}) {
        TCalcSet set;
        std::vector<std::vector<int32_t>> dependants(256);
        const auto addRules = [&] {
            for (int r = 0; r < 8; ++r) {
                const int32_t target = int32_t(random() % uint32_t(span));
                std::vector<int32_t> sources;
                for (int k = 0; k < 3; ++k) {
                    // Sources mostly among the first values, so that cycles form.
                    const int32_t s = int32_t(random() % uint32_t(k == 0 ? span : 24));
                    if (s != target) sources.push_back(s);
                }
                set.AddRule(target, std::span<const int32_t>(sources));
            }
            for (auto& d : dependants)
                d.clear();
            for (const TRule& rule : set.Rules())
                for (int32_t s = 0; s < 256; ++s)
                    if (rule.GetInSource(s)) dependants[size_t(s)].push_back(rule.Target());
        };
        addRules();
        // Patterns that differ in one value each, where a walk most easily
        // goes astray.
        std::array<std::array<bool, 256>, 3> patterns{};
        const auto newPatterns = [&] {
            for (bool& b : patterns[0])
                b = random() % 4 != 0;
            for (size_t k = 1; k < patterns.size(); ++k) {
                patterns[k] = patterns[0];
                const size_t flip = random() % uint32_t(span);
                patterns[k][flip] = !patterns[k][flip];
            }
        };
        newPatterns();
        std::array<bool, 256> model{};
        for (int step = 0; step < 6000; ++step) {
            if (step % 2000 == 1999) addRules();
            if (step % 50 == 49) newPatterns();
            // A pattern of the followed values, the others at random.
            const auto& pattern = patterns[random() % patterns.size()];
            for (int32_t i = 0; i < 256; ++i) {
                const bool v = dependants[size_t(i)].empty() ? random() % 2 == 0 : pattern[size_t(i)];
                model[size_t(i)] = v;
                v ? set.MakeValid(i) : set.MakeInvalid(i);
            }
            const int32_t index = int32_t(random() % uint32_t(span));
            switch (random() % 3) {
            case 0:
                set.HasChanged(index);
                model[size_t(index)] = true;
                break;
            case 1:
                set.SetValid(index, false);
                model[size_t(index)] = false;
                break;
            default:
                // As an engine's setter: the value valid, and its dependants
                // walked once a valid one is found.
                set.MakeValid(index);
                model[size_t(index)] = true;
                if (set.MayInvalidateDependants(index)) set.InvalidateDependants(index);
                break;
            }
            ModelInvalidate(dependants, model, index);
            for (int32_t i = 0; i < 256; ++i)
                ASSERT_EQ(set.GetValid(i), model[size_t(i)])
                    << "span " << span << ", step " << step << ", value " << i;
        }
    }
}

// An engine switches its calculation target for a check and back, and so
// replaces the rules of a few targets again and again; the set takes the
// table of the rules it had before instead of building it anew. Through
// switches between two sets of rules, now and then a third, every walk must
// still be the plain walk under the rules of the moment.
TEST(CalcSet, RulesSwitchedToAndFroWalkAsTheirPlainWalk) {
    std::mt19937 random(20261221);
    constexpr int32_t span = 100;
    TCalcSet set;
    const auto rule = [&](int32_t target) {
        std::vector<int32_t> sources;
        for (int k = 0; k < 4; ++k)
            if (const int32_t s = int32_t(random() % uint32_t(k == 0 ? span : 20)); s != target)
                sources.push_back(s);
        return sources;
    };
    for (int r = 0; r < 30; ++r) {
        const int32_t target = int32_t(random() % uint32_t(span));
        const std::vector<int32_t> sources = rule(target);
        set.AddRule(target, std::span<const int32_t>(sources));
    }
    // Two targets whose rules the switch replaces, and one it drops.
    constexpr int32_t K = 1, P = 4, Q = 2;
    std::vector<int32_t> kOne = rule(K), kOther = rule(K), p = rule(P), q = rule(Q);
    const auto toOne = [&] {
        set.AddRule(K, std::span<const int32_t>(kOne));
        set.DeleteRule(P);
        set.DeleteRule(Q);
    };
    const auto toOther = [&] {
        set.AddRule(K, std::span<const int32_t>(kOther));
        set.AddRule(P, std::span<const int32_t>(p));
        set.AddRule(Q, std::span<const int32_t>(q));
        set.DeleteRule(Q);
    };
    std::vector<std::vector<int32_t>> dependants(256);
    const auto model = [&] {
        for (auto& d : dependants)
            d.clear();
        for (const TRule& r : set.Rules())
            for (int32_t s = 0; s < 256; ++s)
                if (r.GetInSource(s)) dependants[size_t(s)].push_back(r.Target());
    };
    std::array<bool, 256> valid{};
    for (int step = 0; step < 4000; ++step) {
        if (step % 500 == 499) {
            // A third set: the switch's rule of K changes.
            kOne = rule(K);
        }
        if (step % 3 == 0)
            toOne();
        else
            toOther();
        model();
        // Repeated patterns, so that kept walks are met again.
        std::mt19937 pattern(uint32_t(step % 7));
        for (int32_t i = 0; i < 256; ++i) {
            valid[size_t(i)] = pattern() % 4 != 0;
            valid[size_t(i)] ? set.MakeValid(i) : set.MakeInvalid(i);
        }
        for (int change = 0; change < 3; ++change) {
            const int32_t index = int32_t(random() % uint32_t(span));
            set.HasChanged(index);
            valid[size_t(index)] = true;
            ModelInvalidate(dependants, valid, index);
            for (int32_t i = 0; i < 256; ++i)
                ASSERT_EQ(set.GetValid(i), valid[size_t(i)]) << "step " << step << ", value " << i;
        }
    }
}

} // namespace
