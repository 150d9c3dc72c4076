// Value changes that reach a module while its own calculation runs: results
// it writes itself, and results that come back through another module.
#include "CalcTestDocument.h"
#include "CalcTestModules.h"

#include "base/declarations/MathUtil.h"
#include "core/framework/CompCalcLink.h"
#include "core/framework/CompCalcLinkMultiSwitches.h"

#include <QStringList>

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

// The first module hands input + 1 on, in an output of its own;
// the second returns one, two and three times it, into three items of the
// first, each of which asks the first module to calculate while it still
// does. Within a document that holds a document each of them still
// calculates it at once, nested.
TEST(CalcModuleCascade, ResultsComingBackThroughAnotherModuleRepeatTheCalculationOnce) {
    struct Case {
        bool HoldsDocument;
        int Calculations;
        int MaxDepth;
    } cases[] = {{false, 2, 1}, {true, 4, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.HoldsDocument);
        TPumpDocument document;
        if (c.HoldsDocument) new TPumpDocument(&document);
        TNestingModule first(&document);
        TNestingModule second(&document);
        TInputParameter input(&first, qNoUnit);
        TOutputParameter sent(&first, qNoUnit);
        TInputParameter received(&second, qNoUnit);
        TInputParameter* results[3];
        TInputParameter* back[3];
        for (int i = 0; i < 3; ++i) {
            results[i] = new TInputParameter(&second, qNoUnit);
            back[i] = new TInputParameter(&first, qNoUnit);
            back[i]->SetSourceCalcItem(results[i]);
        }
        received.SetSourceCalcItem(&sent);
        Extended seenSum = NA();
        first.OnCalculate = [&] {
            const Extended v = input.GetValue();
            PutOutput(sent, IsAvail(v) ? v + 1 : NA());
            seenSum = back[0]->GetValue() + back[1]->GetValue() + back[2]->GetValue();
        };
        second.OnCalculate = [&] {
            const Extended v = received.GetValue();
            for (int i = 0; i < 3; ++i)
                results[i]->SetValue(IsAvail(v) ? (i + 1) * v : NA());
        };
        first.SetActive(true);
        second.SetActive(true);
        first.Forget();
        second.Forget();

        input.SetValue(1);
        EXPECT_EQ(first.Calculations, c.Calculations);
        EXPECT_EQ(first.MaxDepth, c.MaxDepth);
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(back[i]->GetValue(), 2 * (i + 1));
        // The last calculation saw every value that came back.
        EXPECT_EQ(seenSum, 12);
        // Items freed before their modules give their values back.
        first.OnCalculate = second.OnCalculate = nullptr;
    }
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

// The second module returns what it receives, and the first hands on one
// more than came back: the values never settle. Nested, the calculations
// would overflow the stack; marked, they end after bounded repeats.
TEST(CalcModuleCascade, ACascadeThatNeverSettlesEndsAfterBoundedRepeats) {
    TNestingModule first;
    TNestingModule second;
    TInputParameter input(&first, qNoUnit);
    TOutputParameter sent(&first, qNoUnit);
    TInputParameter back(&first, qNoUnit);
    TInputParameter received(&second, qNoUnit);
    TOutputParameter result(&second, qNoUnit);
    received.SetSourceCalcItem(&sent);
    back.SetSourceCalcItem(&result);
    first.OnCalculate = [&] {
        const Extended v = back.GetValue();
        PutOutput(sent, IsAvail(v) ? v + 1 : input.GetValue());
    };
    second.OnCalculate = [&] { PutOutput(result, received.GetValue()); };
    second.SetActive(true);
    first.SetActive(true);
    first.Forget();
    input.SetValue(1);
    EXPECT_EQ(first.Calculations, 101);
    EXPECT_EQ(first.MaxDepth, 1);
    // Each calculation handed on one more than the one before, from 1.
    EXPECT_EQ(back.GetValue(), 101);
    first.OnCalculate = second.OnCalculate = nullptr;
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
