/*
 * Fits the shared value table dialog to materials by telling it, per table type and axis, which
 * remembered unit applies.
 */
#include "editors/MaterialDbEditor/fMatValueTable.h"

#include "base/help/UHtmlHelp.h"

TFormMatValueTable::TFormMatValueTable(TMatTableState& State, TClientDataSet* CDS1,
                                       TClientDataSet* CDS2, QWidget* AOwner)
    : TFormCustomValueTable(vtMaterial, State, CDS1, CDS2, AOwner), fUnits(State) {
    setObjectName(QStringLiteral("FormMatValueTable"));
    if (UHtmlHelp::FQHtmlHelp)
        UHtmlHelp::FQHtmlHelp->RegisterForm(this, {QStringLiteral("Werkstoffdatenbank.chm")}, {});
}

// Returns a pointer into the shared state, so a unit stored through it outlives the dialog. Type
// 15, for example, has time on X, strength on Y and temperature on Z; nullptr means no unit is
// remembered for that axis.
int* TFormMatValueTable::Remembered(TAxis Axis) const {
    switch (Axis) {
    case axX:
        if (PT() == 13) return &fUnits.NominalSizeUnit;
        if (PT() == 15) return &fUnits.TimeUnit;
        return &fUnits.TemperatureUnit;
    case axY:
        if (PT() == 18) return &fUnits.HeatConductivityUnit;
        if (PT() == 19) return &fUnits.EModulUnit;
        if (PT() == 11 || PT() == 12 || PT() == 15 || PT() == 16 || PT() == 20)
            return &fUnits.StrengthUnit;
        return nullptr;
    case axZ:
        if (PT() == 11 || PT() == 12) return &fUnits.NominalSizeUnit;
        if (PT() == 15) return &fUnits.TemperatureUnit;
        return nullptr;
    }
    return nullptr;
}
