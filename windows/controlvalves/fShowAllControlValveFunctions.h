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

#include <QPointF>
#include <QString>

#include <array>
#include <cstdint>
#include <vector>

class QAreaSeries;
class QEvent;
class QGraphicsSimpleTextItem;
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

    // Loads one curve into the chart of its kind. A low-noise curve with the
    // silent pack or the perforated plug (LowNoise 1 or 2) is drawn from the
    // built-in correction of that design; one with the user's design (3) and
    // no valid curve leaves its chart empty. Any other curve that is not
    // valid, or of no kind the window draws, is skipped.
    void Init(const tCustomFunctionDescription* Description, int32_t LowNoise);
    // The standard linear and equal-percentage curves, and a standard
    // characteristic type drawn in place of the loaded characteristic.
    void ShowStandardCharacteristic(teCharacteristicType CharacteristicType, Extended phi0,
                                    bool Origin);
    // The document's operating points and travel limit; none clears them.
    void SetSCM(TCustomSCM3ControlValves* Value);
    // Only the tabs of charts with curves are shown; one chart fills the
    // window, several open on the overview, which places them in a grid.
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

    // Tab change: a chart's own tab shows it alone and without its title;
    // the overview shows every chart with curves, titled.
    void cxPageControl1Change(int32_t Index);
    // Two charts side by side in the top row, three or four in a grid of
    // half the overview's width and height.
    void cxTabSheetOverViewResize();
    // The chart titles again from the translated texts.
    void IvTranslator1AfterTranslate();
    int32_t VisibleCharts() const { return fVisibleCharts; }
    // The numbers of the drawn operating points, at their points' values.
    struct TPointLabel {
        QString Text;
        QPointF Value;
        QGraphicsSimpleTextItem* Item = nullptr;
    };
    const std::vector<TPointLabel>& PointLabels() const { return fPointLabels; }
    // The tab indexes.
    static constexpr int32_t cTabCharacteristic = 0;
    static constexpr int32_t cTabOverview = 4;

    TSCMRegression* SCMRegression1() const { return fSCMRegression1; }
    QTabWidget* cxPageControl1 = nullptr;
    QWidget* cxTabSheetOverView = nullptr;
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

protected:
    void changeEvent(QEvent* Event) override;
    bool eventFilter(QObject* Watched, QEvent* Event) override;

private:
    void CreateCharts();
    // Titles hidden and charts filling their tab, or titled and placed freely.
    void SetAlignMode(bool On);
    // Each chart into its own tab when that tab is active, else onto the overview.
    void PlaceCharts(int32_t Index);
    // The built-in correction of a low-noise design into the regression document.
    void LoadLowNoiseCorrection(int32_t Kind, int32_t Design);
    void ClearPointLabels();
    void PlacePointLabels();
    std::array<TYRKChart*, 4> Charts() const;
    // The tab index of a chart.
    int32_t GetTab(const TYRKChart* Chart) const;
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
    bool fAlignMode = true;
    bool fPlacing = false;
    std::vector<TPointLabel> fPointLabels;
};
