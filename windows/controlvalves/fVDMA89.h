// The noise spectrum "Schallspektrum": the sound levels a control-valve
// calculation predicts as bars over the octave bands 500 Hz to 8 kHz beside
// their totals: the internal level (Lwi, or Lpi after the standards that
// give it), LwAa and LpAa. It redraws after every calculation of the
// document it is linked to (a main window's document, or the clone at the
// ruler of the pressure-curves window).
#pragma once

#include "base/rtl/Extended.h"
#include "core/windows/FFluvon.h"

#include <QPointer>

#include <array>

class QAction;
class QActionGroup;
class QBarSeries;
class QBarSet;
class QGraphicsSimpleTextItem;
class QMenuBar;
class TCalcParameter;
class TCalcSource;
class TCustomSCM3ControlValves;
class TYRKChart;

class TFormVDMA89 : public TFormFluvon {
    Q_OBJECT

public:
    static constexpr int cSeriesCount = 3;
    static constexpr int cPointCount = 6;

    // A tool window over the owner's window (over the active window when
    // the owner is none).
    explicit TFormVDMA89(QWidget* AOwner = nullptr);
    ~TFormVDMA89() override;

    // Linked by the owner to the calculation whose spectrum is shown.
    TCalcSource* CalcSourceRuler() const { return FCalcSourceRuler; }
    // None when nothing, or no control-valve document, is linked.
    TCustomSCM3ControlValves* GetSCM() const;

    // What an owner calls to show the spectrum of Document (its own
    // document, or the clone calculated at the ruler's stroke): links it,
    // redraws and shows the window. None unlinks the window and closes it.
    void ShowSpectrum(TCustomSCM3ControlValves* Document);
    // Links Document and redraws, without showing the window.
    void LinkDocument(TCustomSCM3ControlValves* Document);

    // Redraws from the linked calculation.
    void Refresh();
    // The left axis up to MaxDB dB(A); 0 for an automatic maximum.
    void Scale(int32_t MaxDB);
    int32_t ScaleMax() const { return fScaleMax; }

    // Series 0 (Lwi or Lpi), 1 (LwAa) and 2 (LpAa): whether it is drawn, its
    // title, whether point P (0 total, 1 to 5 the bands from 500 Hz) has a
    // bar and the level of that bar in dB(A) (undefined without one).
    bool SeriesShown(int Series) const;
    QString SeriesTitle(int Series) const;
    bool HasBar(int Series, int Point) const;
    Extended BarValue(int Series, int Point) const;
    // The value mark of a bar as it is shown; empty when it shows none.
    QString ValueMark(int Series, int Point) const;

    TYRKChart* YRKChartVDMA89 = nullptr;
    QBarSeries* BarSeries = nullptr;
    QBarSet* SeriesLwi = nullptr;
    QBarSet* SeriesLwAa = nullptr;
    QBarSet* SeriesLpAa = nullptr;
    QMenuBar* MainMenu = nullptr;
    QAction* ActionLegend = nullptr;
    QAction* ActionValues = nullptr;
    QAction* ActionUndoZoom = nullptr;
    QAction* ActionScaleAuto = nullptr;
    QAction* ActionScale100 = nullptr;
    QAction* ActionScale140 = nullptr;
    QAction* ActionScale180 = nullptr;

protected:
    void resizeEvent(QResizeEvent* Event) override;
    // A change of the language translates the menu, the bands and the caption anew.
    void changeEvent(QEvent* Event) override;
    // Dragging with the right mouse button pans the levels up and down; the
    // chart does not zoom.
    bool eventFilter(QObject* Watched, QEvent* Event) override;

private:
    // Fills series S from its total and its band items; off without a
    // usable total.
    void FillSeries(int S, const TCalcParameter* Total,
                    const std::array<const TCalcParameter*, 5>& Bands);
    void SwitchOff(int S);
    // Puts the shown sets into the bar series, in their order, and the
    // left axis over them.
    void Redraw();
    void ApplyScale();
    void PlaceValueMarks();
    void SetBandLabels();

    TCalcSource* FCalcSourceRuler = nullptr;
    std::array<QBarSet*, cSeriesCount> fSets{};
    std::array<bool, cSeriesCount> fShown{};
    std::array<std::array<Extended, cPointCount>, cSeriesCount> fValues{};
    std::array<std::array<QGraphicsSimpleTextItem*, cPointCount>, cSeriesCount> fMarks{};
    int32_t fScaleMax = 140;
    bool fPlacing = false;
    // Where the pan by the right mouse button last was; negative for none.
    int fPanY = -1;
    QPointer<QWidget> fPanSurface;
};
