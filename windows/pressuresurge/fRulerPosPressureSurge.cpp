#include "windows/pressuresurge/fRulerPosPressureSurge.h"

#include "windows/pressuresurge/fPSChart2.h"

namespace {

// Four values in a sunken frame, without a head line; placed and sized as
// the window was when it closed.
const TFormRulerValues::TLayout cLayout{.ObjectName = "FormRulerPosPressureSurge",
                                        .FieldWidth = 256,
                                        .EditWidth = 110,
                                        .ButtonWidth = 70,
                                        .ShortLabelWidth = 60,
                                        .LongLabelWidth = 170,
                                        .KeptWhereMoved = false,
                                        .Sunken = true,
                                        .DetailHead = false,
                                        .Items = {"ts1", "p1max", "Qm", "qv"},
                                        .Width = 264,
                                        .Height = 123};

} // namespace

TFormRulerPosPressureSurge::TFormRulerPosPressureSurge(TFormPressureSurgeCurves* AOwner)
    : TFormRulerValues(AOwner, cLayout), FOwner(AOwner) {}

TFormRulerPosPressureSurge::~TFormRulerPosPressureSurge() = default;

void TFormRulerPosPressureSurge::UnitsChanged() {
    if (FOwner) FOwner->CheckOnUnitsChange();
}

void TFormRulerPosPressureSurge::Closed() {
    if (FOwner && FOwner->ShowRuler()) FOwner->SetShowRuler(false);
}
