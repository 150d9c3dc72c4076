// The curve window of the depressurisation module: the pressures of both
// vessels and at the valve, the critical pressure drop, the Mach number, the
// mass flow, the flow coefficient, the temperatures and the sound level over
// time, from the document copy of the selected characteristics, with a time
// ruler whose twelve values the ruler-position window shows.
#pragma once

#include "core/graphs/fCustomChart.h"

#include <QString>

#include <cstdint>
#include <memory>

class QAbstractSeries;
class QLineSeries;
class TCalcParameter;
class TFormRulerPosDepressure;
class TSCMDepressure;
class TYRKChart;
class TYRKChartAxis;
class tDPCharacteristics;
class tDepressureRuler;
struct TFQPrintableMeta;
namespace fDepressChart2 {
class tCMRuler;
}

class TFormDepressureCurves : public TFormCustomCurves {
    Q_OBJECT

public:
    explicit TFormDepressureCurves(QWidget* AOwner = nullptr);
    ~TFormDepressureCurves() override;

    QString GetTitle() const override;
    void FormCreate() override;

    TYRKChart* YRKChart = nullptr;
    // In chart order: the number is the active-curve number.
    QLineSeries* Seriest2 = nullptr;
    QLineSeries* Seriest1 = nullptr;
    QLineSeries* SeriesMa = nullptr;
    QLineSeries* Seriesp2v = nullptr;
    QLineSeries* SeriesDpc = nullptr;
    QLineSeries* Seriesp1v = nullptr;
    QLineSeries* SeriesLpAa = nullptr;
    QLineSeries* Seriesqm = nullptr;
    QLineSeries* Serieskv = nullptr;
    QLineSeries* Seriesp2 = nullptr;
    QLineSeries* Seriesp1 = nullptr;

    tDepressureRuler* Ruler() const { return fRuler.get(); }
    TFormRulerPosDepressure* FormRulerPos() const { return fFormRulerPos; }
    tDPCharacteristics* DPCharacteristics() const;
    TSCMDepressure* GetSCMOriginal() const;
    // The ruler module of the selected characteristics; none.
    fDepressChart2::tCMRuler* GetActiveCMRuler() const;
    // A unit chosen in the ruler-position window goes into the copy, and
    // the chart is drawn again in it.
    void CheckOnUnitsChange();
    void UnitsChange();
    // The text of status panel Index.
    QString PanelText(int32_t Index) const;
    // The hint of a curve.
    QString SeriesHint(const QAbstractSeries* Series) const;
    // After the user's choice of the curves: each shown curve's axis shows,
    // every axis over the range of its curves again.
    void CurvesSelected();
    // The value axes beside the pressures (left) and the sound level
    // (right): each quantity in its unit.
    TYRKChartAxis* TemperatureAxis() const { return fTemperatureAxis; }
    TYRKChartAxis* MassFlowAxis() const { return fMassFlowAxis; }
    TYRKChartAxis* MachAxis() const { return fMachAxis; }
    TYRKChartAxis* KvAxis() const { return fKvAxis; }
    int32_t PrintCount() const { return fPrintCount; }

    void SetShowRuler(bool Value) override;
    void SetShowTable(bool Value) override;
    void SetRulerH(Extended Value) override;
    void SetZoomMode(bool Value) override;
    void UndoAllZooms() override;
    void ActualizeRulerValues() override;
    void FormKeyDown(int32_t& Key, Qt::KeyboardModifiers Shift) override;
    void Print(TFQPrintableMeta& Meta) override;
    void SetCharacteristic(tCharacteristics* Characteristic) override;
    void ActionShowLegendExecute() override;

    void YRKChartMouseMove(Qt::KeyboardModifiers Shift, int32_t X, int32_t Y);
    void YRKChartDblClick();
    // After the user zoomed or unzoomed with the mouse: zoom mode ends.
    void YRKChartZoom();
    void YRKChartUndoZoom();

protected:
    void ExportGraphics() override;
    void HardCopy(TFQPrintableMeta& Meta) override;
    void DrawCrosses() override;
    void SetChartCursor() override;
    void FullScreenView() override;
    void SelectCurves() override;
    TSuperCalcModule* SCMOfSelectedCharacteristic() const override;
    void Clear() override;
    bool eventFilter(QObject* Watched, QEvent* Event) override;

private:
    void CreateChart();
    void ResetAxes();
    // The left axis starts at absolute zero in the vessel pressure's unit.
    Extended PressureZero() const;
    void SetPanel(int32_t Index, const QString& Text);
    // Every curve from the copy, in the copy's units.
    void FillAll();
    // Titles of the value axes in the copy's units.
    void TitleAxes();

    std::unique_ptr<tDepressureRuler> fRuler;
    TFormRulerPosDepressure* fFormRulerPos = nullptr;
    int32_t fPrintCount = 0;
    TYRKChartAxis* fTemperatureAxis = nullptr;
    TYRKChartAxis* fMassFlowAxis = nullptr;
    TYRKChartAxis* fMachAxis = nullptr;
    TYRKChartAxis* fKvAxis = nullptr;
};
