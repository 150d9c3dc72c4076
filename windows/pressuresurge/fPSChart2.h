// The curves of a pressure surge: the pressure before the valve (right
// axis) and the volume or mass flow through it (left axis) over time, from
// the document copy of the selected characteristics, with a time ruler whose
// values the status bar and the ruler-position window show.
#pragma once

#include "core/graphs/fCustomChart.h"

#include <QString>

#include <cstdint>
#include <memory>

class QAbstractSeries;
class QLineSeries;
class TCalcParameter;
class TFormRulerPosPressureSurge;
class TSCMPressureSurge;
class TYRKChart;
class tPSCharacteristics;
class tPSRuler;
namespace fPSChart2 {
class tCMRuler;
}

class TFormPressureSurgeCurves : public TFormCustomCurves {
    Q_OBJECT

public:
    explicit TFormPressureSurgeCurves(QWidget* AOwner = nullptr);
    ~TFormPressureSurgeCurves() override;

    QString GetTitle() const override;
    void FormCreate() override;

    TYRKChart* YRKChart = nullptr;
    // In chart order: the number is the active-curve number.
    QLineSeries* SeriesP = nullptr;
    QLineSeries* SeriesQv = nullptr;
    QLineSeries* SeriesQm = nullptr;

    tPSRuler* Ruler() const { return fRuler.get(); }
    TFormRulerPosPressureSurge* FormRulerPos() const { return fFormRulerPos; }
    tPSCharacteristics* PSCharacteristics() const;
    TSCMPressureSurge* GetSCMOriginal() const;
    // The ruler module of the selected characteristics; none.
    fPSChart2::tCMRuler* GetActiveCMRuler() const;
    // The copy's parameter a curve shows; none.
    TCalcParameter* GetParameterOfSeries(const QAbstractSeries* Series) const;
    // Left axis title from the flow shown.
    void SetLeftAxisCaption();
    // A unit chosen in the ruler-position window goes into the copy, and
    // the chart is rebuilt in it.
    void CheckOnUnitsChange();
    void UnitsChange();
    // The text of status panel Index.
    QString PanelText(int32_t Index) const;
    // After the user's choice of the curves: the axis titles follow it.
    void CurvesSelected();

    void SetRulerH(Extended Value) override;
    void SetShowRuler(bool Value) override;
    void SetZoomMode(bool Value) override;
    void UndoAllZooms() override;
    void ActualizeRulerValues() override;
    void FormKeyDown(int32_t& Key, Qt::KeyboardModifiers Shift) override;
    void Print(TFQPrintableMeta& Meta) override;
    void SetCharacteristic(tCharacteristics* Characteristic) override;
    void ActionShowLegendExecute() override;
    void ActionNoZoomExecute() override;

    void YRKChartMouseMove(Qt::KeyboardModifiers Shift, int32_t X, int32_t Y);
    void YRKChartDblClick();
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
    void SetPanel(int32_t Index, const QString& Text);

    std::unique_ptr<tPSRuler> fRuler;
    TFormRulerPosPressureSurge* fFormRulerPos = nullptr;
};
