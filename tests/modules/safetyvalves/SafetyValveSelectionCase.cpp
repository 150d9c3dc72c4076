/*
 * Wraps the complete document fixture behind a pointer and forwards to it. The constructor already
 * enters the API 520 gas example, so the setters here change a filled document, not an empty one.
 */
#include "tests/modules/safetyvalves/SafetyValveSelectionCase.h"

#include "tests/modules/safetyvalves/SafetyValveDocumentFixture.h"

namespace SafetyValveSelectionTest {

struct TSelectionCase::TImpl : SafetyValveDocumentTest::TSafetyValveDocumentFixture {};

TSelectionCase::TSelectionCase() : fImpl(std::make_unique<TImpl>()) {
    fImpl->ApiExample1();
}

// Defaulted here because unique_ptr needs the complete TImpl to delete it.
TSelectionCase::~TSelectionCase() = default;

TSCMSafetyValves* TSelectionCase::Doc() const {
    return fImpl->Doc.get();
}

TMCMSafetyValves* TSelectionCase::M() const {
    return fImpl->M();
}

void TSelectionCase::Enter(TCalcParameter* P, Extended Value) {
    SafetyValveDocumentTest::Enter(P, Value);
}

void TSelectionCase::SetPhase(TEPhase Phase) {
    M()->Phase()->SetSwitchStatus(Phase);
}

void TSelectionCase::UseISO4126() {
    M()->Norm()->SetSwitchStatus(svISO4126);
}

// Switching off comes first, and nothing here switches the document on again.
void TSelectionCase::Areas(Extended A0Calc, Extended AlphaWMix) {
    Doc()->SetActive(false);
    Doc()->A0Calc()->AssignValue(A0Calc, 0, false);
    Doc()->AlphaWMix()->AssignValue(AlphaWMix, 0, false);
}

} // namespace SafetyValveSelectionTest
