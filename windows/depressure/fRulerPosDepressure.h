// "Linealwerte" of the depressurisation curves: the twelve values at the
// ruler in fields bound to the ruler module of the characteristics
// shown. The user chooses their units here; the values come from the chart.
#pragma once

#include "core/windows/FRulerValues.h"

#include <QPointer>

class TFormDepressureCurves;

class TFormRulerPosDepressure : public TFormRulerValues {
    Q_OBJECT

public:
    // A tool window over its curve window (over the active window without one).
    explicit TFormRulerPosDepressure(TFormDepressureCurves* AOwner);
    ~TFormRulerPosDepressure() override;

protected:
    void UnitsChanged() override;
    void Closed() override;

private:
    QPointer<TFormDepressureCurves> FOwner;
};
