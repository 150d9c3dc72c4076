// The phase envelope of a natural-gas composition after GERG-2004: pressure
// over temperature, the lower and the upper branch, with the critical point
// and the document's state point. It is computed once, when it is opened.
#pragma once

#include "core/graphs/FShowGraphics.h"
#include "core/substances/uGERG2004.h"

class QScatterSeries;
class TSCMRUB;

namespace fShowGraphicsGERG {
// The envelope points (K, MPa) into the two curves in °C and bar: the lower
// branch up to the first point at the maximum temperature (°C), which also
// starts the upper branch; the points end at the first one without a
// temperature or pressure or with pressure 0. The number of points taken.
int32_t SplitEnvelope(const tGERGPoints& Temperatures, const tGERGPoints& Pressures,
                      Extended MaxTemperature, tValueArrayItem& Upper, tValueArrayItem& Lower);
} // namespace fShowGraphicsGERG

class TFormShowGraphicsGERG : public TFormShowGraphics {
    Q_OBJECT

public:
    explicit TFormShowGraphicsGERG(QWidget* AOwner = nullptr);

    TSCMRUB* Clone() const;
    // 0 … 2 pc for every parameter.
    void CalcBounds(Extended& Lower, Extended& Upper, bool Flag,
                    const TCalcParameter* Parameter) const override;
    QString ModifyCaption(const QString& Text, bool Changed) const override;
    void SetAutomatic(bool Value) override;
    void SetCalculationChanged(bool Value) override;
    void SetShowLegend(bool Value) override;
    void DoCalculate() override;
    void NewSettings() override;
    void DoBeforeAxisOptions(TFormAxisOptions& Dialog) override;
    void DoAfterFillGraphics() override;
    void ClearPoints(int32_t K);

    QScatterSeries* SeriesCriticalData = nullptr;
    QScatterSeries* SeriesInputData = nullptr;

protected:
    void DoAfterHaveCloned() override;
    void ThreadDone(TThreadGraphics* Sender) override;
    void RangeChanged(bool ForZ) override;
    void showEvent(QShowEvent* Event) override;
    // The envelope of the copy's composition (tests give their own).
    virtual void CalculateEnvelope(TSCMRUB& Clone, tGERGPoints& Temperatures,
                                   tGERGPoints& Pressures, Extended& TMax, Extended& TMin,
                                   Extended& PMax, Extended& PMin);

private:
    // One point at the value pair of two parameters of the copy, converted
    // as the curves are, or the series deactivated.
    void ShowPoint(QScatterSeries* Series, const char* Title, Extended X, Extended Y);
};
