/*
 * Ties the shared value table dialog to the substance tables by telling it, per property type and
 * axis, where the last chosen unit is kept.
 */
#include "editors/PropertyDbEditor/fProValueTable.h"

TFormProValueTable::TFormProValueTable(TProTableState& State, TClientDataSet* CDS1,
                                       TClientDataSet* CDS2, QWidget* AOwner)
    : TFormCustomValueTable(vtSubstance, State, CDS1, CDS2, AOwner), fUnits(State), fCds1(CDS1),
      fCds2(CDS2) {
    setObjectName(QStringLiteral("FormProValueTable"));
}

// The pointer leads into the shared state, so a unit written through it outlives the dialog. Null
// means nothing is remembered; type 6 has its temperature on the y axis.
int* TFormProValueTable::Remembered(TAxis Axis) const {
    switch (Axis) {
    case axX:
        return PT() >= 1 && PT() <= 5 ? &fUnits.TemperatureUnit : nullptr;
    case axY:
        switch (PT()) {
        case 1: return &fUnits.DensityUnit;
        case 2: return &fUnits.HeatCapacityUnit;
        case 3: return &fUnits.DynamicViscosityUnit;
        case 4: return &fUnits.HeatConductivityUnit;
        case 5: return &fUnits.PressureBarUnit;
        case 6: return &fUnits.TemperatureUnit;
        default: return nullptr;
        }
    case axZ:
        return nullptr;
    }
    return nullptr;
}
