// Value changes that reach a module while its own calculation runs: results
// it writes itself, and results that come back through another module.
#include "CalcTestDocument.h"
#include "CalcTestModules.h"

#include "base/declarations/MathUtil.h"
#include "core/framework/CalculationsAfterScope.h"
#include "core/framework/CompCalcLink.h"
#include "core/framework/CompCalcLinkMultiSwitches.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>

namespace {

using MathUtil::IsAvail;
using MathUtil::NA;

// A module with the framework's own event dispatch; it counts its
// calculations and how deep they nest.
class TNestingModule : public TCalcModule {
public:
    using TCalcModule::TCalcModule;
    void Calculate() override {
        ++Calculations;
        ++fDepth;
        MaxDepth = std::max(MaxDepth, fDepth);
        try {
            if (OnCalculate) OnCalculate();
        } catch (...) {
            --fDepth;
            throw;
        }
        --fDepth;
    }
    void Forget() { Calculations = MaxDepth = 0; }

    std::function<void()> OnCalculate;
    int Calculations = 0;
    int MaxDepth = 0;

private:
    int fDepth = 0;
};

// Writes an output as module code does: without calculating its own module.
void PutOutput(TOutputParameter& Item, Extended Value) {
    const bool check = CompCalcLink::CheckOutputParameter;
    CompCalcLink::CheckOutputParameter = false;
    Item.SetValue(Value);
    CompCalcLink::CheckOutputParameter = check;
}

Extended Half(const TCalcParameter& P) {
    const Extended v = P.GetValue();
    return IsAvail(v) ? v / 2 : NA();
}

// The first module hands input + 1 on, in an output of its own; the second
// returns one, two and three times it, into three items of the first, each
// of which asks the first module to calculate while it still does. The
// second writes its results inside a result bracket when Bracketed, and
// fails after them when Fails.
struct TReturningPair {
    explicit TReturningPair(bool HoldsDocument) {
        if (HoldsDocument) new TPumpDocument(&Document);
        for (int i = 0; i < 3; ++i) {
            Results[i] = new TInputParameter(&Second, qNoUnit);
            Back[i] = new TInputParameter(&First, qNoUnit);
            Back[i]->SetSourceCalcItem(Results[i]);
        }
        Received.SetSourceCalcItem(&Sent);
        First.OnCalculate = [this] {
            const Extended v = Input.GetValue();
            PutOutput(Sent, IsAvail(v) ? v + 1 : NA());
            SeenSum = Back[0]->GetValue() + Back[1]->GetValue() + Back[2]->GetValue();
        };
        Second.OnCalculate = [this] {
            std::optional<TResultBracket> bracket;
            if (Bracketed) bracket.emplace();
            const Extended v = Received.GetValue();
            for (int i = 0; i < 3; ++i)
                Results[i]->SetValue(IsAvail(v) ? (i + 1) * v : NA());
            if (Fails) throw std::runtime_error("failed");
        };
        First.SetActive(true);
        Second.SetActive(true);
        First.Forget();
        Second.Forget();
    }
    ~TReturningPair() {
        // Items freed before their modules give their values back.
        First.OnCalculate = Second.OnCalculate = nullptr;
    }
    TReturningPair(const TReturningPair&) = delete;
    TReturningPair& operator=(const TReturningPair&) = delete;

    TPumpDocument Document;
    TNestingModule First{&Document};
    TNestingModule Second{&Document};
    TInputParameter Input{&First, qNoUnit};
    TOutputParameter Sent{&First, qNoUnit};
    TInputParameter Received{&Second, qNoUnit};
    TInputParameter* Results[3] = {};
    TInputParameter* Back[3] = {};
    Extended SeenSum = NA();
    bool Bracketed = false;
    bool Fails = false;
};

// Within a document that holds a document each returning result still
// calculates the first module at once, nested; elsewhere they are collected
// into one repeat. In a result bracket, within a document that holds a
// document, the first calculates once after the results, nested; elsewhere
// the bracket changes nothing. Left by an exception, the bracket calculates
// nothing more.
TEST(CalcModuleCascade, ResultsComingBackThroughAnotherModuleRepeatTheCalculationOnce) {
    struct Case {
        bool HoldsDocument;
        bool Bracketed;
        bool Fails;
        int Calculations;
        int MaxDepth;
    } cases[] = {{false, false, false, 2, 1},
                 {true, false, false, 4, 2},
                 {false, true, false, 2, 1},
                 {true, true, false, 2, 2},
                 {true, true, true, 1, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.HoldsDocument << c.Bracketed << c.Fails);
        TReturningPair pair(c.HoldsDocument);
        pair.Bracketed = c.Bracketed;
        pair.Fails = c.Fails;
        if (c.Fails) {
            EXPECT_ANY_THROW(pair.Input.SetValue(1));
        } else {
            pair.Input.SetValue(1);
        }
        EXPECT_EQ(pair.First.Calculations, c.Calculations);
        EXPECT_EQ(pair.First.MaxDepth, c.MaxDepth);
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(pair.Back[i]->GetValue(), 2 * (i + 1));
        // The last calculation saw every value that came back.
        if (!c.Fails) {
            EXPECT_EQ(pair.SeenSum, 12);
        }
    }
}

// Whether a document holds a document is known again after every change of
// its children: a document made in it, freed, moved in and moved out again.
TEST(CalcModuleCascade, ReturningResultsNestExactlyWhileTheDocumentHoldsADocument) {
    TReturningPair pair(false);
    Extended input = 0;
    const auto change = [&pair, &input](int Calculations, int MaxDepth) {
        pair.First.Forget();
        pair.Input.SetValue(++input);
        EXPECT_EQ(pair.First.Calculations, Calculations) << input;
        EXPECT_EQ(pair.First.MaxDepth, MaxDepth) << input;
        EXPECT_EQ(pair.Back[2]->GetValue(), 3 * (input + 1)) << input;
        EXPECT_EQ(pair.Document.HoldsDocuments(), Calculations == 4) << input;
    };
    change(2, 1);
    auto* held = new TPumpDocument(&pair.Document);
    change(4, 2);
    delete held;
    change(2, 1);
    TPumpDocument elsewhere;
    elsewhere.setParent(&pair.Document);
    change(4, 2);
    elsewhere.setParent(nullptr);
    change(2, 1);
    // A child that is no document changes nothing.
    QObject other(&pair.Document);
    change(2, 1);
}

// What a module writes into its own items calculates it at once, nested, as
// before: a module may calculate with what it just entered, or refuse to run
// nested.
TEST(CalcModuleCascade, OwnResultsStillCalculateTheModuleAtOnce) {
    TNestingModule module;
    TInputParameter input(&module, qNoUnit);
    TInputParameter half(&module, qNoUnit);
    TInputParameter quarter(&module, qNoUnit);
    module.OnCalculate = [&] {
        half.SetValue(Half(input));
        quarter.SetValue(Half(half));
    };
    module.SetActive(true);
    module.Forget();
    input.SetValue(8);
    EXPECT_EQ(module.Calculations, 3);
    EXPECT_EQ(module.MaxDepth, 3);
    EXPECT_EQ(quarter.GetValue(), 2);
    module.OnCalculate = nullptr;
}

// A result written into an item of its own module inside a TOwnResultScope
// does not calculate the module again, but still reaches the module linked
// to the item, which calculates once with it; the next write outside the
// scope calculates the module again as before.
TEST(CalcModuleCascade, AnOwnResultInItsScopeReachesOtherModulesButNotItsOwn) {
    TNestingModule module, reader;
    TInputParameter input(&module, qNoUnit);
    TInputParameter half(&module, qNoUnit);
    TInputParameter received(&reader, qNoUnit);
    received.SetSourceCalcItem(&half);
    bool own = true;
    module.OnCalculate = [&] {
        std::optional<TOwnResultScope> scope;
        if (own) scope.emplace(&half);
        half.SetValue(Half(input));
    };
    Extended seen = NA();
    reader.OnCalculate = [&] { seen = received.GetValue(); };
    module.SetActive(true);
    reader.SetActive(true);
    module.Forget();
    reader.Forget();
    input.SetValue(8);
    EXPECT_EQ(module.Calculations, 1);
    EXPECT_EQ(reader.Calculations, 1);
    EXPECT_EQ(seen, 4);

    own = false;
    module.Forget();
    reader.Forget();
    input.SetValue(6);
    EXPECT_EQ(module.Calculations, 2) << "outside the scope its own result calculates it again";
    EXPECT_EQ(reader.Calculations, 1);
    EXPECT_EQ(seen, 3);
    module.OnCalculate = reader.OnCalculate = nullptr;
    received.SetSourceCalcItem(nullptr);
}

// The second module returns what it receives, and the first hands on one
// more than came back: the values never settle.
struct TNeverSettlingPair {
    TNestingModule First;
    TNestingModule Second;
    TInputParameter Input{&First, qNoUnit};
    TOutputParameter Sent{&First, qNoUnit};
    TInputParameter Back{&First, qNoUnit};
    TInputParameter Received{&Second, qNoUnit};
    TOutputParameter Result{&Second, qNoUnit};

    explicit TNeverSettlingPair(QObject* Owner = nullptr) : First(Owner), Second(Owner) {
        Received.SetSourceCalcItem(&Sent);
        Back.SetSourceCalcItem(&Result);
        First.OnCalculate = [this] {
            const Extended v = Back.GetValue();
            PutOutput(Sent, IsAvail(v) ? v + 1 : Input.GetValue());
        };
        Second.OnCalculate = [this] { PutOutput(Result, Received.GetValue()); };
        Second.SetActive(true);
        First.SetActive(true);
    }
    ~TNeverSettlingPair() {
        First.OnCalculate = Second.OnCalculate = nullptr;
        Received.SetSourceCalcItem(nullptr);
        Back.SetSourceCalcItem(nullptr);
    }
};

// Nested, the calculations of the pair would overflow the stack; marked,
// they end after bounded repeats.
TEST(CalcModuleCascade, ACascadeThatNeverSettlesEndsAfterBoundedRepeats) {
    TNeverSettlingPair pair;
    pair.First.Forget();
    pair.Input.SetValue(1);
    EXPECT_EQ(pair.First.Calculations, 101);
    EXPECT_EQ(pair.First.MaxDepth, 1);
    // Each calculation handed on one more than the one before, from 1.
    EXPECT_EQ(pair.Back.GetValue(), 101);
}

// The same never-settling pair inside a reached scope, in a plain document
// and in one that holds a document (where value changes otherwise nest): the
// scope's close hands the calculations on as they come, and they still end
// after bounded repeats instead of running on for ever.
TEST(CalcModuleCascade, ACascadeThatNeverSettlesInAReachedScopeEndsAfterBoundedRepeats) {
    for (const bool holdsDocument : {false, true}) {
        SCOPED_TRACE(holdsDocument);
        TPumpDocument document;
        if (holdsDocument) new TPumpDocument(&document);
        TNeverSettlingPair pair(&document);
        pair.First.Forget();
        pair.Second.Forget();
        {
            const TCalculateReachedScope reached;
            pair.Input.SetValue(1);
            EXPECT_EQ(pair.First.Calculations, 0);
        }
        EXPECT_GE(pair.First.Calculations, 1);
        EXPECT_LE(pair.First.Calculations, 101);
        EXPECT_LE(pair.Second.Calculations, 102);
    }
}

// A module of a class that calculates after the calculations writing into it.
class TAfterWritersModule : public TNestingModule {
    Q_OBJECT

public:
    using TNestingModule::TNestingModule;
};

// The first module writes three results, each into an item of the second.
// Inside a scope, or when the second's class asks for it, the second
// calculates once, after the first, with all three; otherwise once for
// each. Within a document that holds a document each change still
// calculates at once.
TEST(CalcModuleCascade, ResultsWrittenInABracketCalculateTheModuleTheyReachOnceAfterwards) {
    CompCalcLink::CalculateAfterWriters(&TAfterWritersModule::staticMetaObject);
    struct Case {
        const char* What;
        bool Scope;
        bool AfterWriters;
        bool HoldsDocument;
        int Calculations;
    } cases[] = {{"plain", false, false, false, 3},
                 {"scope", true, false, false, 1},
                 {"class", false, true, false, 1},
                 {"scope, document holding a document", true, false, true, 3},
                 {"class, document holding a document", false, true, true, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        TPumpDocument document;
        if (c.HoldsDocument) new TPumpDocument(&document);
        TNestingModule first(&document);
        std::unique_ptr<TNestingModule> second(c.AfterWriters ? new TAfterWritersModule(&document)
                                                              : new TNestingModule(&document));
        TInputParameter input(&first, qNoUnit);
        TOutputParameter* sent[3];
        TInputParameter* received[3];
        for (int i = 0; i < 3; ++i) {
            sent[i] = new TOutputParameter(&first, qNoUnit);
            received[i] = new TInputParameter(second.get(), qNoUnit);
            received[i]->SetSourceCalcItem(sent[i]);
        }
        first.OnCalculate = [&] {
            std::optional<TCalculationsAfterScope> after;
            if (c.Scope) after.emplace();
            const Extended v = input.GetValue();
            for (int i = 0; i < 3; ++i)
                PutOutput(*sent[i], IsAvail(v) ? (i + 1) * v : NA());
        };
        Extended seenSum = NA();
        second->OnCalculate = [&] {
            seenSum = received[0]->GetValue() + received[1]->GetValue() + received[2]->GetValue();
        };
        first.SetActive(true);
        second->SetActive(true);
        first.Forget();
        second->Forget();

        input.SetValue(1);
        EXPECT_EQ(first.Calculations, 1);
        EXPECT_EQ(second->Calculations, c.Calculations);
        EXPECT_EQ(seenSum, 6);
        first.OnCalculate = second->OnCalculate = nullptr;
        for (int i = 0; i < 3; ++i)
            received[i]->SetSourceCalcItem(nullptr);
    }
}

// A module of a class that leaves the modules it reaches to calculate after
// the others noted with it.
class TLeavingModule : public TNestingModule {
    Q_OBJECT

public:
    using TNestingModule::TNestingModule;
};

// The source writes, inside a scope, into a summary (of a class that
// calculates after its writers), into a sizes module and into a factors
// module, in that order; sizes and factors both write into a point, which
// writes into the summary. The summary calculates once, after the others
// noted with it and after the point. When the sizes module's class leaves
// what it reaches to the others, the point calculates once, after sizes and
// factors, with what both wrote; otherwise once after each.
TEST(CalcModuleCascade, AModuleThatTwoNotedModulesReachCalculatesOnceAfterBoth) {
    CompCalcLink::CalculateAfterWriters(&TAfterWritersModule::staticMetaObject);
    CompCalcLink::CalculateReachedAfterTheOthersNoted(&TLeavingModule::staticMetaObject);
    struct Case {
        const char* What;
        bool Leaves;
        int PointCalculations;
    } cases[] = {{"the sizes leave the point to the others", true, 1},
                 {"the sizes calculate the point at once", false, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        TPumpDocument document;
        TNestingModule source(&document);
        TAfterWritersModule summary(&document);
        std::unique_ptr<TNestingModule> sizes(c.Leaves ? new TLeavingModule(&document)
                                                       : new TNestingModule(&document));
        TNestingModule factors(&document);
        TNestingModule point(&document);
        TInputParameter input(&source, qNoUnit);
        // Each link: an output of the writer, an input of the reached module.
        const auto link = [](TNestingModule& From, TNestingModule& To) {
            auto* out = new TOutputParameter(&From, qNoUnit);
            auto* in = new TInputParameter(&To, qNoUnit);
            in->SetSourceCalcItem(out);
            return std::pair{out, in};
        };
        const auto toSummary = link(source, summary);
        const auto toSizes = link(source, *sizes);
        const auto toFactors = link(source, factors);
        const auto sizesToPoint = link(*sizes, point);
        const auto factorsToPoint = link(factors, point);
        const auto pointToSummary = link(point, summary);
        QStringList order;
        source.OnCalculate = [&] {
            TCalculationsAfterScope after;
            const Extended v = input.GetValue();
            PutOutput(*toSummary.first, v);
            PutOutput(*toSizes.first, v);
            PutOutput(*toFactors.first, v);
        };
        sizes->OnCalculate = [&] {
            order << QStringLiteral("sizes");
            TCalculationsAfterScope after;
            PutOutput(*sizesToPoint.first, toSizes.second->GetValue() * 2);
        };
        factors.OnCalculate = [&] {
            order << QStringLiteral("factors");
            TCalculationsAfterScope after;
            PutOutput(*factorsToPoint.first, toFactors.second->GetValue() * 3);
        };
        Extended pointSaw = NA();
        point.OnCalculate = [&] {
            order << QStringLiteral("point");
            pointSaw = sizesToPoint.second->GetValue() + factorsToPoint.second->GetValue();
            PutOutput(*pointToSummary.first, pointSaw);
        };
        Extended summarySaw = NA();
        summary.OnCalculate = [&] {
            order << QStringLiteral("summary");
            summarySaw = toSummary.second->GetValue() + pointToSummary.second->GetValue();
        };
        for (TNestingModule* m : {&source, static_cast<TNestingModule*>(&summary), sizes.get(),
                                  &factors, &point})
            m->SetActive(true);
        order.clear();
        for (TNestingModule* m : {&source, static_cast<TNestingModule*>(&summary), sizes.get(),
                                  &factors, &point})
            m->Forget();

        input.SetValue(1);
        EXPECT_EQ(source.Calculations, 1);
        EXPECT_EQ(sizes->Calculations, 1);
        EXPECT_EQ(factors.Calculations, 1);
        EXPECT_EQ(point.Calculations, c.PointCalculations);
        EXPECT_EQ(summary.Calculations, 1);
        EXPECT_EQ(order.last(), QStringLiteral("summary")) << order.join(u' ').toStdString();
        EXPECT_EQ(pointSaw, 5);
        EXPECT_EQ(summarySaw, 6);
        for (TNestingModule* m : {&source, static_cast<TNestingModule*>(&summary), sizes.get(),
                                  &factors, &point})
            m->OnCalculate = nullptr;
        for (const auto& l : {toSummary, toSizes, toFactors, sizesToPoint, factorsToPoint,
                              pointToSummary})
            l.second->SetSourceCalcItem(nullptr);
    }
}

// A bracket left by a failure drops the calculations it noted: the failure
// is what the caller learns, and the next change calculates as usual.
TEST(CalcModuleCascade, ABracketLeftByAFailureCalculatesNothingItNoted) {
    TNestingModule first, second;
    TInputParameter input(&first, qNoUnit);
    TOutputParameter sent(&first, qNoUnit);
    TInputParameter received(&second, qNoUnit);
    received.SetSourceCalcItem(&sent);
    first.OnCalculate = [&] {
        TCalculationsAfterScope after;
        PutOutput(sent, input.GetValue());
        if (input.GetValue() == 13) throw std::runtime_error("unlucky");
    };
    first.SetActive(true);
    second.SetActive(true);
    second.Forget();
    EXPECT_ANY_THROW(input.SetValue(13));
    EXPECT_EQ(second.Calculations, 0);
    input.SetValue(14);
    EXPECT_EQ(second.Calculations, 1);
    first.OnCalculate = nullptr;
    received.SetSourceCalcItem(nullptr);
}

// A calculation that fails must not leave the module marked as running:
// the next change calculates it again.
TEST(CalcModuleCascade, AFailedCalculationLeavesNoModuleRunning) {
    TNestingModule module;
    TInputParameter input(&module, qNoUnit);
    TInputParameter twice(&module, qNoUnit);
    module.OnCalculate = [&] {
        const Extended v = input.GetValue();
        twice.SetValue(IsAvail(v) ? 2 * v : NA());
        if (v == 13) throw std::runtime_error("unlucky");
    };
    module.SetActive(true);
    module.Forget();
    EXPECT_ANY_THROW(input.SetValue(13));
    module.Forget();
    input.SetValue(14);
    EXPECT_EQ(module.Calculations, 2);
    EXPECT_EQ(twice.GetValue(), 28);
    module.OnCalculate = nullptr;
}

// Switching an item to the state it has tells the module nothing; a change
// does, once.
TEST(CalcModuleCascade, EnablingAnItemAsItIsSendsNoStateChange) {
    TTestModule module;
    TInputParameter item(&module, qNoUnit);
    module.Forget();
    item.SetEnabled(true);
    EXPECT_EQ(module.Count(ceUpdateState, &item), 0);
    item.SetEnabled(false);
    item.SetEnabled(false);
    EXPECT_EQ(module.Count(ceUpdateState, &item), 1);
    EXPECT_FALSE(item.GetEnabled());
    item.SetEnabled(true);
    EXPECT_EQ(module.Count(ceUpdateState, &item), 2);
}

} // namespace

// A multi-switch hands a new status to its targets, each of which tells its
// own module; the change event the switch sends afterwards must not tell
// those modules once more, along a chain of targets as well.
TEST(CalcModuleCascade, ASwitchedStatusCalculatesEachTargetModuleOnce) {
    TNestingModule owner, middle, last;
    auto* source = new TCalcListSwitch(&owner);
    auto* relay = new TCalcListSwitch(&middle);
    auto* end = new TCalcListSwitch(&last);
    source->AssignValues(QStringLiteral("A\nB\nC"));
    relay->SetSourceCalcItem(source);
    end->SetSourceCalcItem(relay);
    QStringList seen;
    last.OnCalculate = [&] { seen << end->GetText(); };
    for (TNestingModule* m : {&owner, &middle, &last})
        m->SetActive(true);
    for (TNestingModule* m : {&owner, &middle, &last})
        m->Forget();
    seen.clear();
    source->SetSwitchStatus(2);
    EXPECT_EQ(owner.Calculations, 1);
    EXPECT_EQ(middle.Calculations, 1);
    EXPECT_EQ(last.Calculations, 1);
    EXPECT_EQ(seen, QStringList{QStringLiteral("C")});
    // The same status again tells nobody.
    source->SetSwitchStatus(2);
    EXPECT_EQ(middle.Calculations + last.Calculations, 2);
    end->SetSourceCalcItem(nullptr);
    relay->SetSourceCalcItem(nullptr);
}

// Three values written from outside into the first module of a document that
// holds a document; the first hands their sum on to the second, which returns
// twice it into a fourth item of the first. Each change calculates at once,
// nested, as before; inside a reached scope the first calculates once with
// all three, the second once after it, and the first once more with what came
// back, to the same values.
TEST(CalcModuleCascade, AReachedScopeCalculatesEachModuleOnceItsSourcesHaveSettled) {
    struct Case {
        bool Scope;
        int First;
        int Second;
        int MaxDepth;
    } cases[] = {{false, 6, 3, 2}, {true, 2, 1, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Scope);
        TPumpDocument document;
        new TPumpDocument(&document);
        TNestingModule first(&document), second(&document);
        TInputParameter* inputs[3];
        for (TInputParameter*& input : inputs)
            input = new TInputParameter(&first, qNoUnit);
        TOutputParameter sent(&first, qNoUnit);
        TInputParameter back(&first, qNoUnit);
        TInputParameter received(&second, qNoUnit);
        TOutputParameter result(&second, qNoUnit);
        received.SetSourceCalcItem(&sent);
        back.SetSourceCalcItem(&result);
        Extended seenBack = NA();
        first.OnCalculate = [&] {
            Extended sum = 0;
            for (TInputParameter* input : inputs)
                sum += IsAvail(input->GetValue()) ? input->GetValue() : 0;
            PutOutput(sent, sum);
            seenBack = back.GetValue();
        };
        second.OnCalculate = [&] {
            const Extended v = received.GetValue();
            PutOutput(result, IsAvail(v) ? 2 * v : NA());
        };
        first.SetActive(true);
        second.SetActive(true);
        first.Forget();
        second.Forget();
        {
            std::optional<TCalculateReachedScope> reached;
            if (c.Scope) reached.emplace();
            for (int i = 0; i < 3; ++i)
                inputs[i]->SetValue(i + 1);
            if (c.Scope) {
                EXPECT_EQ(first.Calculations + second.Calculations, 0);
            }
        }
        EXPECT_EQ(first.Calculations, c.First);
        EXPECT_EQ(second.Calculations, c.Second);
        EXPECT_EQ(first.MaxDepth, c.MaxDepth);
        EXPECT_EQ(received.GetValue(), 6);
        EXPECT_EQ(seenBack, 12);
        first.OnCalculate = second.OnCalculate = nullptr;
        received.SetSourceCalcItem(nullptr);
        back.SetSourceCalcItem(nullptr);
    }
}

// A reached scope left by a failure drops what it noted; afterwards changes
// calculate as before.
TEST(CalcModuleCascade, AReachedScopeLeftByAFailureCalculatesNothingItNoted) {
    TPumpDocument document;
    new TPumpDocument(&document);
    TNestingModule module(&document);
    TInputParameter input(&module, qNoUnit);
    module.SetActive(true);
    module.Forget();
    EXPECT_ANY_THROW({
        const TCalculateReachedScope reached;
        input.SetValue(1);
        throw std::runtime_error("failed");
    });
    EXPECT_EQ(module.Calculations, 0);
    input.SetValue(2);
    EXPECT_EQ(module.Calculations, 1);
}

// One value reaches the last module of a chain before the first: the first,
// in a held document, hands its result on to the last. Taken in the order
// reached, the last calculates before and after the first; given the
// documents in the order of the chain, once, after it.
TEST(CalcModuleCascade, AReachedScopeGivenTheOrderOfTheDocumentsCalculatesAChainFromItsStart) {
    for (const bool ordered : {false, true}) {
        SCOPED_TRACE(ordered);
        TPumpDocument document;
        auto* held = new TPumpDocument(&document);
        TNestingModule source(&document), last(&document), first(held);
        TInputParameter flow(&source, qNoUnit);
        TInputParameter lastFlow(&last, qNoUnit), firstFlow(&first, qNoUnit);
        TOutputParameter handed(&first, qNoUnit);
        TInputParameter received(&last, qNoUnit);
        lastFlow.SetSourceCalcItem(&flow);
        firstFlow.SetSourceCalcItem(&flow);
        received.SetSourceCalcItem(&handed);
        Extended seen = NA();
        first.OnCalculate = [&] {
            const Extended v = firstFlow.GetValue();
            PutOutput(handed, IsAvail(v) ? v + 1 : NA());
        };
        last.OnCalculate = [&] { seen = lastFlow.GetValue() + received.GetValue(); };
        for (TNestingModule* m : {&source, &first, &last})
            m->SetActive(true);
        for (TNestingModule* m : {&source, &first, &last})
            m->Forget();
        {
            std::optional<TCalculateReachedScope> reached;
            if (ordered)
                reached.emplace(std::initializer_list<const TSuperCalcModule*>{held, &document});
            else
                reached.emplace();
            flow.SetValue(3);
        }
        EXPECT_EQ(first.Calculations, 1);
        EXPECT_EQ(last.Calculations, ordered ? 1 : 2);
        EXPECT_EQ(seen, 7);
        first.OnCalculate = last.OnCalculate = nullptr;
        for (TCalcItem* item : std::initializer_list<TCalcItem*>{&lastFlow, &firstFlow, &received})
            item->SetSourceCalcItem(nullptr);
    }
}

#include "CompCalcLinkModulesCascadeTest.moc"
