#include "windows/depressure/fRulerPosDepressure.h"

#include "windows/depressure/fDepressureCurves.h"

namespace {

// Twelve values of 14 digits; the detail button shows the temperatures.
// Kept where the user moves it and as large as the user makes it.
const TFormRulerValues::TLayout cLayout{
    .ObjectName = "FormRulerPosDepressure",
    .FieldWidth = 226,
    .EditWidth = 96,
    .ButtonWidth = 64,
    .ShortLabelWidth = 60,
    .LongLabelWidth = 211,
    .KeptWhereMoved = true,
    .Sunken = false,
    .DetailHead = true,
    .Items = {"te", "p1", "p2", "qm", "kv", "LpAa", "p1v", "p2v", "p2c", "Ma", "t1", "t2"},
    .Width = 262,
    .Height = 344};

} // namespace

TFormRulerPosDepressure::TFormRulerPosDepressure(TFormDepressureCurves* AOwner)
    : TFormRulerValues(AOwner, cLayout), FOwner(AOwner) {}

TFormRulerPosDepressure::~TFormRulerPosDepressure() = default;

void TFormRulerPosDepressure::UnitsChanged() {
    if (FOwner) FOwner->CheckOnUnitsChange();
}

void TFormRulerPosDepressure::Closed() {
    if (FOwner && FOwner->ShowRuler()) FOwner->SetShowRuler(false);
}
