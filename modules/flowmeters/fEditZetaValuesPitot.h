// "Zeta-Werte": the editor of the measured points of a pitot-tube series
// (x = inner pipe diameter, y = resistance coefficient). The points are kept
// in the order of the diameter, and a second point with a diameter already
// in the list is refused.
#pragma once

#include "core/graphs/fEditMeasuredValues.h"

class TFormEditZetaValuesPitot : public TFormEditMeasuredValues {
    Q_OBJECT

public:
    // The base's buttons in three groups: new, cut, delete all; flip values
    // and units; copy, paste and calculator.
    explicit TFormEditZetaValuesPitot(QWidget* AOwner = nullptr);

    // The base's loading, then the unique index "Unique_x" on "x" becomes
    // the order of the points.
    void Initialize(QXYSeries* MeasuredValues, tVarQuantityParameter* x, tVarQuantityParameter* y,
                    TCalcSource* CalcSource, bool SetBackUnits, int32_t LastUnitx,
                    int32_t LastUnity) override;
};
