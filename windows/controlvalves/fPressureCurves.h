// The operating-characteristics window of the control-valve module windows:
// plant and pressure curves over the relative flow, pressure, flow and Kv
// characteristics, valve factors and noise over the stroke, bands that mark
// cavitation, choked flow, high velocity, a low flow reserve and a low
// reliability, markers of the operating points and of the suggested valve
// size, the ruler with the clone of the document that calculates at it, the
// characteristic table, and the export of the charts as a picture.
#pragma once

#include "base/forms/GraphicProc.h"
#include "core/graphs/fCustomChart.h"
#include "windows/controlvalves/UPQCharacteristics.h"

#include <QList>
#include <QPointer>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QtCharts/QAreaSeries>

#include <array>
#include <optional>
#include <utility>

class QChart;
class QGraphicsRectItem;
class QLabel;
class QLineSeries;
class QScatterSeries;
class QXYSeries;
class TCalcItem;
class TCalcParameter;
class TCustomSCM3ControlValves;
class QPainter;
class TFormCharAsTable;
class TFormCustomEditCVCurves;
class TFormRulerPos;
class TFormRiDetails;
class TFormVDMA89;
class TYRKChart;
class TYRKChartAxis;
class TYRKLabel;

// A band over a guide line: visible where it is on, its off value lying
// below the charts' range, its edges vertical halfway between two stroke
// points. The fill may change its colour from point to point.
class TBandSeries : public QAreaSeries {
public:
    // The y value where the band is off.
    static constexpr double cOff = -0.1;
    // The height of a shade that covers the plot above its top.
    static constexpr double cAbove = 1.06;

    explicit TBandSeries(QObject* Parent = nullptr);

    // Adds the guide line's point (X, Y), which the guide holds already as
    // its last point with that X, with the band on; Color is the fill there
    // (the series colour when clNone).
    void SwitchOn(const QXYSeries* Guide, Extended X, Extended Y,
                  TColor Color = GraphicProc::clNone);
    void SwitchOff(const QXYSeries* Guide, Extended X, Extended Y);
    // A point of its own, without edges (the control-range shades).
    void AddPoint(double X, double Y);
    // Style 0 to 5 of the area-style table: transparency and colour.
    void SetAreaStyle(int32_t Index);
    int32_t AreaStyle() const { return fAreaStyle; }
    void Clear();
    QList<QPointF> Points() const;
    // The fill colours of the points; the series colour where none was given.
    const QList<QColor>& PointColors() const { return fPointColors; }

    struct tAreaStyle {
        uint8_t Transparency;
        TColor Color;
    };
    static const std::array<tAreaStyle, 6>& AreaStyles();

private:
    // The point of the guide before the one at X; false without one.
    static bool PreviousGuidePoint(const QXYSeries* Guide, Extended X, QPointF& Previous);
    void Add(double X, double Y, const QColor& Color);
    // A horizontal gradient through the points' colours, when they differ.
    void RefreshBrush();

    int32_t fAreaStyle = 0;
    QList<QColor> fPointColors;
};

class TFormPressureCurves : public TFormCustomCurves {
    Q_OBJECT

public:
    enum TEGraph : int32_t { grStaticPressure, grDynamicPressure, grCharacteristic, grModifiers };

    // The owner is the control-valve module window.
    explicit TFormPressureCurves(QWidget* AOwner = nullptr);
    ~TFormPressureCurves() override;

    QString GetTitle() const override;
    // The toolbar layout of an older release is replaced by the designed
    // one, then the base's start state and the refresh time of the ruler.
    void FormCreate() override;

    // The characteristic table of the window, owned by it.
    TFormCharAsTable* fFormCharAsTable = nullptr;
    // The ruler values beside the window, owned by it.
    TFormRulerPos* fFormRulerPos = nullptr;

    // The shown characteristic; none when nothing is selected.
    tPQCharacteristics* PQCharacteristics() const;
    // The three documents of the shown characteristic, or none: the clone
    // that calculates at the ruler, the copy the curves were computed
    // from, and the user's document.
    TCustomSCM3ControlValves* GetCharSCMClone() const;
    TCustomSCM3ControlValves* GetCharSCMCopy() const;
    TCustomSCM3ControlValves* GetCharSCMOriginal() const;
    tPQRuler& Ruler() { return fRuler; }
    // The largest stroke and flow of the shown characteristic; undefined without.
    Extended GetMaxH() const;
    Extended GetMaxQ() const;
    // Moves the ruler to the stroke (percent), limited to the largest
    // stroke, and recalculates the ruler values.
    void SetRulerH(Extended Stroke) override;
    // The base's renaming; the identifier goes into the copy of the
    // selected characteristic.
    void RenameCharacteristic(const QString& Title, const QString& Identifier) override;
    // Moves the ruler to Fraction of the flow at full stroke and recalculates.
    virtual void SetRulerQ(Extended Fraction);
    // The text the window shows for an item at the ruler.
    QString PanelValue(const TCalcItem* Item) const;
    // The items of the ruler panel, in its order.
    static const QStringList& RulerItemNames();

    // The characteristic table shows and hides with the value table.
    void SetShowTable(bool Value) override;
    // The ruler values show, bound to the clone at the ruler, and hide.
    void SetShowRuler(bool Value) override;

    // Writes the charts as a Width by Height picture: ".jpg" a JPEG, ".png"
    // a PNG, any other extension becomes ".bmp"; GraphIndex 0 to 3 draws one
    // chart over the whole picture, any other value all four. An empty name
    // asks for one (cancel: false). A file that cannot be written raises and
    // an existing file of that name stays as it was; a size that is not
    // positive or beyond the limits below raises before anything is asked.
    bool SaveGraphicsToFile(const QString& FileName, int32_t GraphIndex, int32_t Width,
                            int32_t Height);
    // The largest picture it writes: a side, and all its pixels.
    static constexpr int32_t cMaxGraphicSide = 16384;
    static constexpr int64_t cMaxGraphicPixels = int64_t(1) << 25;
    // Where each chart stands in such a picture, in the order of TEGraph;
    // an empty rectangle for a chart not drawn.
    static std::array<QRect, 4> GraphicsLayout(int32_t GraphIndex, int32_t Width, int32_t Height);
    // The file the picture goes to: the extension rule applied.
    static QString GraphicsFileName(const QString& FileName);
    QChart* Chart(TEGraph Graph) const;
    TYRKChart* YRKChart(TEGraph Graph) const { return FViews[std::size_t(Graph)]; }

    void Print(TFQPrintableMeta& Meta) override;

    // Each chart rebuilds its axis titles from its active series.
    void BuildAxisTitles();
    // The medium of the toolbar and its hint.
    static QString GetFluidNameOf(TCustomSCM3ControlValves* Module);
    static QString GetFluidHintOf(TCustomSCM3ControlValves* Module);
    // A stored release up to the one whose toolbar layout changed (or none
    // stored) restores the default toolbar layout; a release that cannot be
    // read does not.
    static bool ToolbarLayoutOutdated(const QString& StoredRelease);
    // The flow-reserve warning at a point: a low dynamic pressure ratio, or
    // the largest flows when the first point's flow is too high.
    static bool FlowReserveWarning(Extended VDynX, Extended Q, bool Q1TooHigh);
    // The label of the bottom axis at the chart's lower right corner.
    static void PositionAxisLabel(TYRKChart* Chart, TYRKLabel* Label);

    // ---- the charts and their series ----
    TYRKChart* YRKChartStaticPressure = nullptr;
    TYRKChart* YRKChartDynamicPressure = nullptr;
    TYRKChart* YRKChartCharacteristics = nullptr;
    TYRKChart* YRKChartModifiers = nullptr;
    QWidget* PanelLeft = nullptr;
    QWidget* PanelRight = nullptr;
    QWidget* PanelLeftTop = nullptr;
    QWidget* PanelLeftBottom = nullptr;
    QWidget* PanelRightTop = nullptr;
    QWidget* PanelRightBottom = nullptr;
    TYRKLabel* LabelQ1 = nullptr;
    TYRKLabel* LabelQ2 = nullptr;
    TYRKLabel* LabelQ3 = nullptr;
    TYRKLabel* LabelQ4 = nullptr;

    // Static pressure over q.
    QLineSeries *SeriesP1overQ, *SeriesP2overQ, *SeriesP2ResOverQ, *SeriesPv1OverQ, *SeriesPv2OverQ,
        *SeriesT1OverQ, *Seriest2overq, *SeriesVDynoverQ, *SeriesPOverQ, *SeriesPtotOverQ,
        *SeriesRiOverQ, *SeriesDQOverQ, *Seriesdq2dhoverq, *Seriesdp1dhOverQ, *Seriesdp2dhOverQ,
        *SeriesddpdhOverQ;
    TBandSeries *SeriesVDynWarning, *SeriesLowReliabilityQ4;
    QScatterSeries* SeriesOPoints1;
    // Dynamic pressure over h.
    QLineSeries *SeriesP1OverH, *SeriesP2overH, *Seriesdpoverh, *Seriesp1minusdpc,
        *Seriesp1minusdpXc, *SeriesPv1OverH, *SeriesPv2OverH, *SeriesMaOverH, *SeriesU1overH,
        *SeriesU2overH, *SeriesX1overH, *SeriesX2overH, *SeriesLAQ1overH, *Seriesdp1dhOverH,
        *Seriesdp2dhOverH, *SeriesddpdhOverH;
    TBandSeries *SeriesMechDamage, *SeriesHighMach;
    QScatterSeries* SeriesOPoints2;
    // Flow and Kv over h.
    QLineSeries *SeriesKvOverH, *SeriesQmOverH, *SeriesQm2OverH, *SeriesDQoverH, *Seriesdq2dhoverh,
        *SeriesRiOverH, *SeriesLaQ2overH;
    TBandSeries *SeriesLowReliabilityQ2, *SeriesChoked2, *SeriesPartCavi2;
    QScatterSeries *SeriesOPointsMaster, *SeriesSugKvs;
    // Valve factors and noise over h.
    QLineSeries *SeriesXoverH, *SeriesXToverH, *SeriesFkoverH, *SeriesFL2overH, *SeriesFL2StarOverH,
        *SeriesZYoverH, *SeriesSigmaMrOverH, *SeriesKcOverH, *SeriesKcStarOverH, *SeriesFdOverH,
        *SeriesCfcOverH, *SeriesLaResOverH, *SeriesLaTotOverH, *SeriesLaQ3overH;
    TBandSeries *SeriesChoked, *SeriesPartCavi;
    QScatterSeries* SeriesOPoints4;

    // Every band, line and point series of the four charts.
    QList<QAbstractSeries*> AllSeries() const;

    // ---- the toolbar texts: valve, medium and plant system ----
    QLabel* dxBarStaticValve = nullptr;
    QLabel* dxBarStaticFluid = nullptr;
    QLabel* dxBarStaticSystem = nullptr;
    // Whether the medium text is shown on the toolbar.
    bool FluidTextVisible() const;

    // The check mark of the control optimisation ("Regelung").
    bool Optimization() const { return FOptimization; }
    void SetOptimization(bool Value);

    // ---- gain bands, control range, tuning point and controllability ----
    // Gain bands along the stroke (characteristics chart for flow control,
    // dynamic-pressure chart for pressure control) and along the flow.
    TBandSeries *SeriesTuningArea, *SeriesHighGain, *SeriesVeryHighGain, *SeriesControlRange;
    TBandSeries *SeriesTuningAreaP, *SeriesHighGainP, *SeriesVeryHighGainP, *SeriesControlRangeP;
    TBandSeries *SeriesTuningAreaQ, *SeriesHighGainQ, *SeriesVeryHighGainQ, *SeriesControlRangeQ;
    TBandSeries* SeriesControlRangeX;
    QScatterSeries *SeriesTuningPointH, *SeriesTuningPointP, *SeriesTuningPointQ;
    // The three control-range bars below the plot of the static-pressure,
    // dynamic-pressure and characteristics charts: optimal, acceptable and
    // small gain.
    struct tControlRangeBars {
        QGraphicsRectItem* Optimal = nullptr;
        QGraphicsRectItem* Extended = nullptr;
        QGraphicsRectItem* ExtendedHigh = nullptr;
    };
    std::array<tControlRangeBars, 3> ControlRangeBars{};
    QLabel* dxBarStaticControl = nullptr;
    QLabel* dxBarStaticCiR = nullptr;
    QLabel* dxBarStaticRi = nullptr;
    QLabel* dxBarStaticReliability = nullptr;
    QAction* ActionTuningPoint = nullptr;
    QAction* ActionCompareChars = nullptr;
    QAction* ActionReliability = nullptr;
    QAction* ActionOptimization = nullptr;
    // Made when it is first needed: most curves windows never show it.
    TFormRiDetails* FormRiDetails() const;
    // "Analyse": the selection of the calculations to compare, then the
    // comparison of their controllability indexes.
    void ActionCompareCharsExecute();
    bool CiRVisible() const;
    bool RiVisible() const;
    bool ReliabilityVisible() const;

    // The evaluation of the control after the curves are drawn: bands,
    // tuning point, axes, indexes, messages, results into the copy, the
    // toolbar and the reliability window. Nothing without a valid
    // characteristic.
    virtual void InlistControlCurves();
    // The titles of the gain, tuning and choked-flow bands for the medium.
    virtual void SetAreaTitles(bool TwoPhase, bool Liquid);
    void SetControlRangeTitle();
    void CalculateTuningPoint();
    void CheckControlSeries();
    bool Tuned() const { return FTuned; }
    void SetTuned(bool Value);
    // Raise "Scale Axis Range Check" for a value above 1E10 or not a
    // number; 0 gives an automatic maximum.
    void ScaleStrokeAxis(Extended Value);
    void ScaleDQDHGainAxis(Extended Value);
    void ScaleDPDHGainAxis(Extended Value);
    void ScaleNoiseAxis(Extended Value);
    // The bars for the ruler stroke (percent).
    void DrawControlRange1(Extended H);
    void DrawControlRange2(Extended H);
    void DrawControlRange3(Extended H);
    // Zeros without a characteristic or a ruler position.
    void GetControlRangeH(Extended& LeftH, Extended& RightH, Extended& LeftQ, Extended& RightQ,
                          Extended& LeftExtH, Extended& RightExtH, Extended& LeftExtQ,
                          Extended& RightExtQ, Extended AH);
    bool ShowRiDetails() const { return fShowRiDetails; }
    void SetShowRiDetails(bool Value);
    void RefreshRiDetails(bool ClearFirst);
    bool CheckForRiDetails();
    // Gain G is high against Limit when a neighbour's gain is high as well;
    // a missing neighbour is the point itself.
    static bool HighGainAt(Extended G, Extended Previous, Extended Next, Extended Limit);
    // The status and hint text of a reliability index.
    static QString RiWarning(Extended Ri);
    // The icon indexes of the status bar; -1 for none.
    static int32_t FlowStateIcon(int32_t FlowState);
    static int32_t RiIcon(Extended Ri);
    static int32_t FlowTypeIcon(int32_t FlowType);

    // ---- ruler, status bar, keys and hints ----
    // The status-bar parameter; none shows the clone's Kv.
    TCalcParameter* PanelCalcParameter() const;
    void SetPanelCalcParameter(TCalcParameter* Value);
    // The text of a parameter at the ruler: short hint, value and unit.
    QString PanelText(TCalcParameter* Parameter) const;
    // The clone's item a legend curve stands for; none.
    TCalcParameter* GetParameterOfSeries(TYRKChart* Chart, int32_t CurveNo) const;
    TCalcParameter* ParameterOfSeries(const QAbstractSeries* Series) const;
    // The icon of status panel 3 or 4; -1 for none.
    int32_t PanelIcon(int32_t Panel) const {
        return Panel == 3 ? fIcon3 : Panel == 4 ? fIcon4 : -1;
    }
    // The velocity limit of the damage text (m/s); undefined without one.
    // FlowState -1 takes the clone's.
    Extended DamageVelocityLimit(int32_t FlowState = -1) const;
    // The damage warning with that limit, without it when the limit fails.
    QString DamageText(int32_t FlowState = -1) const;
    // The hint text of a series under the mouse.
    QString SeriesHint(TYRKChart* Chart, QAbstractSeries* Series);
    // A mouse move over a chart at the pixel (X, Y).
    void ChartMouseMove(TYRKChart* Chart, int32_t X, int32_t Y);
    void FormKeyDown(int32_t& Key, Qt::KeyboardModifiers Shift) override;
    void ActualizeRulerValues() override;
    void DrawCrosses() override;
    // Noise spectrum possible for the copy's medium and standard.
    bool CheckForVDMA89();
    // The detail windows follow the shown characteristic.
    virtual void CheckDetailForms();
    TYRKChart* SelectedChart() const { return fSelectedChart; }

    // ---- chart selection, zoom, curve choice, full screen and help ----
    // The colours of a chart title: its colour, the gradient from a start
    // colour to it, and the font colour.
    struct tTitleColors {
        TColor Color;
        TColor GradientStart;
        TColor Font;
    };
    // From the background of the custom controls: darker for the selected
    // chart, lighter for the others.
    static tTitleColors TitleColors(bool Selected);
    // The colours the chart's title shows.
    tTitleColors ChartTitleColors(const TYRKChart* Chart) const;
    // The band behind a chart's title.
    QGraphicsRectItem* TitleBand(const TYRKChart* Chart) const;
    void SetZoomMode(bool Value) override;
    // Whether the chart pans with the right mouse button (in zoom mode).
    bool ChartPanning(const TYRKChart* Chart) const;
    // A zoom of the chart by the user ends zoom mode.
    void YRKChartZoom(TYRKChart* Chart);
    void UndoAllZooms() override;
    // "Zoom rueckgaengig": the selected chart only.
    void UndoSelectedZoom();
    QAction* ActionUndoSelectedZoom = nullptr;
    // The curve choice of the dynamic-pressure, characteristics, modifiers
    // and static-pressure chart, named after them.
    QAction* dxBarButtonQ1 = nullptr;
    QAction* dxBarButtonQ2 = nullptr;
    QAction* dxBarButtonQ3 = nullptr;
    QAction* dxBarButtonQ4 = nullptr;
    void RenameCurveMenuItems();
    // "Kurven...": the chart under the context menu, else the selected one.
    void ActionSelectCurvesExecute() override;
    // The chart the context menu was opened on; none.
    TYRKChart* PopUpSelectedChart() const { return fPopUpSelectedChart; }
    // A click on the chart in help mode, at the point of its viewport: the
    // help of the control-range bar, the series or the chart there.
    void YRKChartClick(TYRKChart* Chart, const QPoint& Point);
    // The visible series drawn at the point of the chart's viewport; none.
    QAbstractSeries* SeriesAtPoint(TYRKChart* Chart, const QPoint& Point) const;
    // The help context of a series, chart or control-range bar of the
    // window in the owner's help project; 0 for none.
    int32_t HelpContextOf(const QObject* Object) const;
    int32_t HelpContextOf(const QGraphicsRectItem* Bar) const;
    void ActualizeActionHelpContexts() override;

    // ---- the noise spectrum at the ruler ----
    TFormVDMA89* FormVDMA89() const { return fFormVDMA89; }
    // On: linked to the clone of the shown characteristic and shown; off:
    // closed and unlinked.
    void SetShowNoise(bool Value) override;
    void ActionShowNoiseExecute() override;

    // The language changed: titles of the charts and series again.
    void TranslateTitles();

    // ---- editing the document behind the curves ----
    // The editors of the points, medium, valve, control task, resistors and
    // noise, the plant system and the smoothing ("Bearbeiten").
    QAction* ActionEditOp1 = nullptr;
    QAction* ActionEditOp2 = nullptr;
    QAction* ActionEditOp3 = nullptr;
    QAction* ActionEditFluid = nullptr;
    QAction* ActionEditValveData = nullptr;
    QAction* ActionEditOptimization = nullptr;
    QAction* ActionEditResistor = nullptr;
    QAction* ActionEditNoise = nullptr;
    QAction* ActionPlantSystem = nullptr;
    QAction* ActionSmoothCurves = nullptr;
    // What an editor's OK runs before the undo step; it gets whether the
    // document's characteristics were out of date before the edit.
    using TAfterEdit = void (TFormPressureCurves::*)(bool OutDated);
    // Runs the editor modally on the owning main window's document, with
    // the document's undo history off: OK runs After and adds one undo
    // step, anything else restores the document and the main window's
    // characteristics state. The main window's characteristics state from
    // before the edit.
    bool Launch(TFormCustomEditCVCurves& Editor, TAfterEdit After);
    // Whether the valve, medium and dynamic pressure ratio of the copy the
    // curves came from still match: with the document when synchronised,
    // else with the values stored when the curves were drawn or last
    // edited. True without a copy; the item is italic while out of date.
    bool CheckValveIsUpToDate();
    bool CheckFluidIsUpToDate();
    bool CheckVDynIsUpToDate();
    void SetUpToDate(bool Value) override;
    // Out of date: asks whether to recompute; Yes recomputes.
    void AskForActualization(bool OutOfDate);
    void AfterFluidDataExecute(bool OutDated);
    void AfterValveDataExecute(bool OutDated);
    void AfterNewValveDataExecute(bool OutDated);
    void AfterOptimizationExecute(bool OutDated);
    // The control parameters one by one; a switch only where its value or
    // in-use state differs, which marks the characteristic table up to date
    // when only the in-use state differed and out of date otherwise.
    void CopyControlParameters(TCustomSCM3ControlValves* Source, TCustomSCM3ControlValves* Target);
    bool EditFormsEnabled() const { return FEditFormsEnabled; }
    void SetEditFormsEnabled(bool Value);
    // A new characteristic with other valve data for the comparison.
    tPQCharacteristics* GenerateChar();
    void ActionEditOp1Execute();
    void ActionEditFluidExecute();
    void ActionEditValveDataExecute();
    void ActionEditOptimizationExecute();
    void ActionEditResistorExecute();
    void ActionEditNoiseExecute();
    void ActionPlantSystemExecute();
    void ActionSmoothCurvesExecute();
    // The filter of the picture's save dialog.
    static QString GraphicsFileFilter();

protected:
    // Prints one chart into its quarter of the meta's rectangle.
    virtual void PrintChart(TYRKChart* Chart, QPainter& Canvas, const QRect& Rect);
    void SetCharacteristic(tCharacteristics* Characteristic) override;
    void AfterSetCharacteristic(tCharacteristics* Characteristic) override;
    // The four charts as an image file (the picture export).
    void ExportGraphics() override;
    // The four charts side by side in the meta's rectangle.
    void HardCopy(TFQPrintableMeta& Meta) override;
    // The selected chart alone, full screen.
    void FullScreenView() override;
    // The curve choice of the selected chart.
    void SelectCurves() override;
    void SetChartCursor() override;
    void SetSelectedChart(TYRKChart* Chart) override;
    bool eventFilter(QObject* Watched, QEvent* Event) override;
    // The control quantity of the shown characteristic's copy; cqNA without one.
    virtual tControlQuantity ControlQuantity() const;
    // The assessed control range as shades outside it.
    void ControlRangeShading(tPQCharacteristics* Chars);
    // The working copy the shown curves were computed from.
    TSuperCalcModule* SCMOfSelectedCharacteristic() const override;
    void Clear() override;
    // The save dialog of the picture export; empty when cancelled.
    virtual QString AskGraphicsFileName(const QString& Proposal);

    // The curves of stroke position Index; raises what the values raise.
    virtual void FillPoint(tPQCharacteristics* Chars, int32_t Index, bool Liquid, bool TwoPhase,
                           bool& PvBelowP1, bool& DpDiffers, bool& DpXcBelow, bool& FlStarAbove);
    void SetToolbarTexts(TCustomSCM3ControlValves* Copy);

    void resizeEvent(QResizeEvent* Event) override;
    void changeEvent(QEvent* Event) override;
    void showEvent(QShowEvent* Event) override;

private:
    void CreateCharts();
    void CreateSeries();
    void CreateToolbarItems();
    // Half the width to the left panel, half the height to each top panel.
    void FormFluvonResize();
    void FillSeries(tPQCharacteristics* Chars);
    void AddMarkers(tPQCharacteristics* Chars);
    // The point labels of a point series as text items on its chart.
    void RefreshPointLabels();
    void Mirror(QXYSeries* Source, QXYSeries* Target);

    void ActiveCurveChanged(TYRKChart* Chart);
    void CreateControlSeries();
    void CreateControlItems();
    void CreateStatusBar();
    void DrawControlRange(int32_t Bars, TYRKChart* Chart, QXYSeries* Guide, Extended Left,
                          Extended Right, Extended LeftExt, Extended RightExt, Extended Scale);
    void HideControlRange(int32_t Bars);
    void WriteControlMessages(tPQCharacteristics* Chars, tControlQuantity Quantity);
    void WriteControlResults(tPQCharacteristics* Chars);
    void SetControlToolbar(tPQCharacteristics* Chars, tControlQuantity Quantity);
    void SetRiToolbar(tPQCharacteristics* Chars);
    void ScaleAxes(const QList<TYRKChartAxis*>& Axes, const QList<TYRKChart*>& Charts,
                   Extended Value);
    void DrawStatusPanel(int32_t Panel, QPainter& Canvas, const QRect& Rect);
    QString ControlRangeText() const;
    QString ValveClassText(bool LongHardClass) const;

    void CreateViewItems();
    void RefreshTitleBands();
    void ApplyTitleColors(TYRKChart* Chart, bool Selected);
    // The chart for a command without one of its own.
    TYRKChart* CommandChart() const;
    // Right-button panning and the end of a rubber-band zoom; true: used up.
    bool ChartZoomEvent(TYRKChart* Chart, QEvent* Event);

    tPQRuler fRuler;
    TFormRiDetails* fFormRiDetails = nullptr;
    TFormVDMA89* fFormVDMA89 = nullptr;
    TYRKChart* fSelectedChart = nullptr;
    TYRKChart* fPopUpSelectedChart = nullptr;
    std::array<QGraphicsRectItem*, 4> fTitleBands{};
    std::array<bool, 4> fTitleSelected{};
    // Where a right-button pan last was; none outside a pan.
    std::optional<QPointF> fPanFrom;
    // The bottom axis range when a rubber-band zoom started.
    std::optional<std::pair<double, double>> fZoomFrom;
    // Bound to the clone of the shown characteristic, again by name for a
    // new one; the guard forgets it when its clone goes.
    QPointer<TCalcParameter> fPanelCalcParameter;
    QString fPanelParameterName;
    bool FTuned = false;
    bool fShowRiDetails = false;
    bool FChokedHintIsActualized = true;
    bool FDrawingStatusBar = false;
    int32_t fIcon3 = -1, fIcon4 = -1;
    QAction* FCiRItem = nullptr;
    QAction* FRiItem = nullptr;
    QAction* FReliabilityItem = nullptr;
    tPQCharacteristics* fShownCharacteristic = nullptr;
    std::array<TYRKChart*, 4> FViews{};
    std::array<TYRKLabel*, 4> FLabels{};
    QAction* FFluidItem = nullptr;
    QList<QAbstractSeries*> fSeries;
    bool FOptimization = false;
    bool FEditFormsEnabled = true;

    void CreateEditActions();
    // The printed look of the charts for a printout or a picture: axis
    // titles, titles black on white, opaque bands; Undo puts them back.
    void PreparePrintLook(bool Titles);
    void UndoPrintLook(bool Titles);
    struct tPrintLook {
        QBrush TitleBrush;
        QBrush BandBrush;
        bool LabelVisible = false;
    };
    std::array<tPrintLook, 4> fPrintLook{};
    std::array<QBrush, 2> fRiBandBrush{};
};
