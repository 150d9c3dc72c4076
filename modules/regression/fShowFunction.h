// The function display window: shows a stored curve function (a property
// function of the substance database, a curve of a valve record) as a chart
// between its x bounds. It keeps a private regression document that takes
// the function's coefficients as entered coefficients.
#pragma once

#include "core/windows/FFluvon.h"

#include <QString>

#include <cstdint>
#include <map>

class QAction;
class QActionGroup;
class QLineSeries;
class QPushButton;
class QScatterSeries;
class QToolBar;
class QWidget;
class TCalcItem;
class TCalcParameter;
class TCalcSource;
class TPointSeries;
class TSCMRegression;
class TYRKChart;
class tCustomFunctionDescription;

class TFormShowFunction : public TFormFluvon {
    Q_OBJECT

public:
    explicit TFormShowFunction(QWidget* AOwner = nullptr);
    ~TFormShowFunction() override;

    // Sets the window up for one function. The parameters of the calling
    // module give the captions, quantities and units of x and y; a missing
    // one leaves its axis as it is, a missing description shows no curve.
    void Init(const QString& Title, const tCustomFunctionDescription* Description,
              const TCalcParameter* xParameter, const TCalcParameter* yParameter);

    // The measured points of the document feed the series "Messwerte".
    void FormCreate();
    // The curve: 101 points of the document's fit into "Funktion".
    void CalcSourceAfterCalculate(QObject* Sender);
    // Axis titles and tool bar follow the items of the document.
    void CalcSourceAfterDataChange(QObject* Sender, TCalcItem* Field);
    // Room at the top of the plot for the tool bar while it shows.
    void SetChartMargins();

    TSCMRegression* SCMRegression1() const { return fSCMRegression1; }
    TCalcSource* CalcSource() const { return fCalcSource; }
    TYRKChart* Chart() const { return fChart; }
    QToolBar* ToolBarQuick() const { return fToolBarQuick; }
    // The tool bar button of that caption ("Spline", " 1 " .. " 9 ", "Ex",
    // "Lg", "Pot", "y-log"); null for none.
    QAction* ToolButton(const QString& Caption) const;
    QLineSeries* SeriesFunction() const { return fSeriesFunction; }
    QScatterSeries* SeriesMeasuredValues() const { return fSeriesMeasuredValues; }
    QScatterSeries* SeriesSelected() const { return fSeriesSelected; }
    QPushButton* ButtonOK() const { return fButtonOK; }
    // The chart's top margin in percent of its height.
    int32_t TopMarginPercent() const { return fTopMarginPercent; }

private:
    void CreateToolBar();
    void ShowMeasuredValues();
    static void CopyPoints(const TPointSeries& From, QScatterSeries* To);

    TSCMRegression* fSCMRegression1;
    TCalcSource* fCalcSource;
    TYRKChart* fChart;
    QToolBar* fToolBarQuick;
    QActionGroup* fFitGroup;
    std::map<QString, QAction*> fButtons;
    QLineSeries* fSeriesFunction;
    QScatterSeries* fSeriesMeasuredValues;
    QScatterSeries* fSeriesSelected;
    QWidget* fPanelBottom;
    QPushButton* fButtonOK;
    int32_t fTopMarginPercent = 1;
};
