// "Linealwerte" of the pressure-surge curves: time, pressure and flows at
// the ruler in fields bound to the ruler module of the characteristics
// shown. The user chooses their units here; the values come from the chart.
#pragma once

#include "core/windows/FRulerValues.h"

#include <QPointer>

class TFormPressureSurgeCurves;

class TFormRulerPosPressureSurge : public TFormRulerValues {
    Q_OBJECT

public:
    // A tool window over its curve window (over the active window without one).
    explicit TFormRulerPosPressureSurge(TFormPressureSurgeCurves* AOwner);
    ~TFormRulerPosPressureSurge() override;

protected:
    void UnitsChanged() override;
    void Closed() override;

private:
    QPointer<TFormPressureSurgeCurves> FOwner;
};
