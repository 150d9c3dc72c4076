// Value changes that reach a module while its own calculation runs: results
// it writes itself, and results that come back through another module.
#include "CalcTestDocument.h"
#include "CalcTestModules.h"

#include "base/declarations/MathUtil.h"
#include "core/framework/CompCalcLink.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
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

Extended Half(const TCalcParameter& P) {
    const Extended v = P.GetValue();
    return IsAvail(v) ? v / 2 : NA();
}

// The module halves its input twice, into items that raise value changes of
// their own. Within a document that holds a document every change still
// calculates at once, nested: the first result calculates the module again
// inside itself, and that calculation the second one.
TEST(CalcModuleCascade, OwnResultsRepeatTheCalculationOnceInsteadOfNesting) {
    struct Case {
        bool HoldsDocument;
        int Calculations;
        int MaxDepth;
    } cases[] = {{false, 2, 1}, {true, 3, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.HoldsDocument);
        TPumpDocument document;
        if (c.HoldsDocument) new TPumpDocument(&document);
        TNestingModule module(&document);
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
        EXPECT_EQ(module.Calculations, c.Calculations);
        EXPECT_EQ(module.MaxDepth, c.MaxDepth);
        EXPECT_EQ(half.GetValue(), 4);
        EXPECT_EQ(quarter.GetValue(), 2);
        // A change that leaves the results as they are calculates once.
        module.Forget();
        input.SetText(QStringLiteral("8.0"));
        EXPECT_EQ(module.Calculations, 1);
    }
}

// The first module hands input + 1 to the second, which returns ten times
// it; the returned value arrives while the first module still calculates.
TEST(CalcModuleCascade, ResultsComingBackThroughAnotherModuleRepeatTheCalculationOnce) {
    TNestingModule first;
    TNestingModule second;
    TInputParameter input(&first, qNoUnit);
    TInputParameter sent(&first, qNoUnit);
    TInputParameter back(&first, qNoUnit);
    TInputParameter received(&second, qNoUnit);
    TInputParameter result(&second, qNoUnit);
    received.SetSourceCalcItem(&sent);
    back.SetSourceCalcItem(&result);
    Extended seenBack = NA();
    first.OnCalculate = [&] {
        const Extended v = input.GetValue();
        sent.SetValue(IsAvail(v) ? v + 1 : NA());
        seenBack = back.GetValue();
    };
    second.OnCalculate = [&] {
        const Extended v = received.GetValue();
        result.SetValue(IsAvail(v) ? 10 * v : NA());
    };
    first.SetActive(true);
    second.SetActive(true);
    first.Forget();
    second.Forget();

    input.SetValue(1);
    EXPECT_EQ(first.Calculations, 2);
    EXPECT_EQ(first.MaxDepth, 1);
    // Its own result asks the second module once more too.
    EXPECT_EQ(second.Calculations, 2);
    EXPECT_EQ(second.MaxDepth, 1);
    EXPECT_EQ(back.GetValue(), 20);
    // The repeat saw the value that came back.
    EXPECT_EQ(seenBack, 20);
}

// Each calculation raises its own counter: without a bound the repeats
// would never end (and nested calculations would overflow the stack).
TEST(CalcModuleCascade, ACalculationThatAlwaysChangesItsItemsEndsAfterBoundedRepeats) {
    TNestingModule module;
    TInputParameter input(&module, qNoUnit);
    TInputParameter counter(&module, qNoUnit);
    counter.SetValue(0);
    module.OnCalculate = [&] { counter.SetValue(counter.GetValue() + 1); };
    module.SetActive(true);
    module.Forget();
    const Extended before = counter.GetValue();
    input.SetValue(1);
    EXPECT_EQ(module.Calculations, 101);
    EXPECT_EQ(module.MaxDepth, 1);
    EXPECT_EQ(counter.GetValue() - before, 101);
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
