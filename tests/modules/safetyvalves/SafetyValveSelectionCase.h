// A calculated safety-valve document for the selection tests and
// benchmarks, behind a header that leaves the sizing functions out (their
// flashing states share names with the table layer's field types).
#pragma once

#include "base/declarations/BasicDecl.h"
#include "base/rtl/Extended.h"

#include <memory>

class TCalcParameter;
class TMCMSafetyValves;
class TSCMSafetyValves;

namespace SafetyValveSelectionTest {

class TSelectionCase {
public:
    // API 520 Part I, Example 1: a hydrocarbon vapour, calculated.
    TSelectionCase();
    ~TSelectionCase();

    TSCMSafetyValves* Doc() const;
    TMCMSafetyValves* M() const;
    // A value the user entered.
    static void Enter(TCalcParameter* P, Extended Value);
    void SetPhase(TEPhase Phase);
    void UseISO4126();
    // The calculation stands still with these areas (mm²).
    void Areas(Extended A0Calc, Extended AlphaWMix);

private:
    struct TImpl;
    std::unique_ptr<TImpl> fImpl;
};

} // namespace SafetyValveSelectionTest
