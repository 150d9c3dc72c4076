/*
 * Clones a document with several switches on, passes the clone to AfterCloned and checks that the
 * clone alone is changed.
 */
#include "windows/controlvalves/fMainCVCustom.h"

#include "tests/windows/controlvalves/CVWindowTestWindow.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// A missing item is reported as a failure and reads as off, so an EXPECT_FALSE around it cannot
// pass unnoticed.
bool On(TSuperCalcModule* Document, const char* Name) {
    auto* item = qobject_cast<TCalcSwitch*>(Document->CalcItemByName(QLatin1String(Name)));
    EXPECT_NE(item, nullptr) << Name;
    return item && item->GetChecked();
}

void Switch(TSuperCalcModule* Document, const char* Name, bool Value) {
    Document->BeginSetValues();
    qobject_cast<TCalcSwitch*>(Document->CalcItemByName(QLatin1String(Name)))->SetChecked(Value);
    Document->EndSetValues();
}

TEST(CVWindowOptimization, TheGraphCloneComputesOnePointWithoutTheScreen) {
    TCVTestWindow window;
    window.EnterLiquidCase();
    TCustomSCM3ControlValves* d = window.Document;
    for (const char* name : {"Use2ndOp", "Use3rdOp", "UseReliability", "Optimization"})
        Switch(d, name, true);
    TAncestorCalcModule* copy = nullptr;
    d->Clone(&window, copy, nullptr);
    auto* clone = qobject_cast<TSuperCalcModule*>(copy);
    ASSERT_NE(clone, nullptr);
    // Declared after window, so the clone is deleted first.
    std::unique_ptr<TAncestorCalcModule> owned(copy);
    // The clone starts with the switch on, which makes AfterCloned the one that turns it off.
    ASSERT_TRUE(On(clone, "Use2ndOp"));

    window.AfterCloned(clone);
    EXPECT_TRUE(On(clone, "NonGUI"));
    for (const char* name : {"UseReliability", "Optimization", "Use3rdOp", "Use2ndOp", "UseXthOp"})
        EXPECT_FALSE(On(clone, name)) << name;
    // The user's document keeps its switches.
    EXPECT_TRUE(On(d, "Use2ndOp"));
    EXPECT_TRUE(On(d, "Optimization"));
    EXPECT_FALSE(On(d, "NonGUI"));
    // A null clone must be accepted without a crash.
    window.AfterCloned(nullptr);
}

} // namespace
