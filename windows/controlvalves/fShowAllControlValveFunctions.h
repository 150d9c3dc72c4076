// "Ventilkurven": the curves of one control valve. The inherent
// characteristic stands beside the standard linear and equal-percentage
// curves with the operating points and the travel limit of a document; the
// valve factors, the sound corrections and the sound exponents have their
// own charts. Every stored curve is drawn from its fit in a regression
// document, never from its coefficients directly.
#pragma once

#include "base/declarations/BasicDecl.h"
#include "core/windows/FFluvon.h"

#include <QPointer>

#include <array>
#include <cstdint>

class QAreaSeries;
class QLineSeries;
class QPushButton;
class QScatterSeries;
class QTabWidget;
class TCalcSource;
class TCustomSCM3ControlValves;
class TSCMRegression;
class TYRKChart;
class tCustomFunctionDescription;

class TFormShowAllControlValveFunctions : public TFormFluvon {
    Q_OBJECT

public:
    explicit TFormShowAllControlValveFunctions(QWidget* AOwner = nullptr);
    ~TFormShowAllControlValveFunctions() override;

    // Calling order: Init once per curve, ShowStandardCharacteristic,
    // SetSCM when a document's points are wanted, Finish; then show or Print.

    // Loads one stored curve into the chart of its kind; a curve that is not
    // valid, or of no kind the window draws, is skipped.
    void Init(const tCustomFunctionDescription* Description, int32_t LowNoise);
    // The standard linear and equal-percentage curves, and a standard
    // characteristic type drawn in place of the loaded characteristic.
    void ShowStandardCharacteristic(teCharacteristicType CharacteristicType, Extended phi0,
                                    bool Origin);
    // The document's operating points and travel limit; none clears them.
    void SetSCM(TCustomSCM3ControlValves* Value);
    // Only the tabs of charts with curves are shown.
    void Finish();
    // Prints the characteristic chart into the meta's rectangle; nothing
    // without a canvas.
    void Print(TFQPrintableMeta& Meta);

    int32_t ActiveTabNo() const;
    void SetActiveTabNo(int32_t Value);

    // The chart and the series of a curve kind (teVMs); an unknown kind is
    // an xT curve of the valve factors.
    TYRKChart* GetYRKChart(int32_t Kind) const;
    QLineSeries* GetSeriesCalc(int32_t Kind) const;

    TSCMRegression* SCMRegression1() const { return fSCMRegression1; }
    QTabWidget* cxPageControl1 = nullptr;
    TYRKChart* YRKChartCharacteristic = nullptr;
    TYRKChart* YRKChartValveFactors = nullptr;
    TYRKChart* YRKChartSound = nullptr;
    TYRKChart* YRKChartF1F2G1G2 = nullptr;
    QAreaSeries* SeriesTravelStop = nullptr;
    QLineSeries* SeriesTravelStopLine = nullptr;
    QLineSeries* SeriesLin = nullptr;
    QLineSeries* SeriesEqp = nullptr;
    QLineSeries* LineSeriesCharacteristic = nullptr;
    QScatterSeries* SeriesPoints = nullptr;
    QLineSeries* LineSeriesFd = nullptr;
    QLineSeries* LineSeriesXt = nullptr;
    QLineSeries* LineSeriesxfz = nullptr;
    QLineSeries* LineSeriesSigma_mr = nullptr;
    QLineSeries* LineSerieskc = nullptr;
    QLineSeries* LineSeriesFl2 = nullptr;
    QLineSeries* LineSeriesLowNoiseGas = nullptr;
    QLineSeries* LineSeriesLowNoiseLiq = nullptr;
    QLineSeries* LineSeriesG2 = nullptr;
    QLineSeries* LineSeriesG1 = nullptr;
    QLineSeries* LineSeriesF2 = nullptr;
    QLineSeries* LineSeriesF1 = nullptr;
    QPushButton* ButtonOk = nullptr;

private:
    void CreateCharts();
    // The fit of the regression document into the series of fActiveChart.
    void CalcSourceAfterCalculate();
    void SetChartVisible(TYRKChart* Chart);

    int32_t fActiveChart = 0;
    int32_t fVisibleCharts = 0;
    QPointer<TCustomSCM3ControlValves> FSCM;
    TSCMRegression* fSCMRegression1 = nullptr;
    TCalcSource* CalcSource = nullptr;
    std::array<QWidget*, 4> fTabs{};
    std::array<bool, 4> fChartVisible{};
};
