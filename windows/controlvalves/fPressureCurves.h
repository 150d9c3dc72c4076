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
#include <QRect>
#include <QString>
#include <QStringList>
#include <QtCharts/QAreaSeries>

#include <array>

class QChart;
class QLabel;
class QLineSeries;
class QScatterSeries;
class QXYSeries;
class TCalcItem;
class TCalcParameter;
class TCustomSCM3ControlValves;
class TFormCharAsTable;
class TYRKChart;
class TYRKLabel;

// A band over a guide line: visible where it is on, its off value lying
// below the charts' range, its edges vertical halfway between two stroke
// points. The fill may change its colour from point to point.
class TBandSeries : public QAreaSeries {
public:
    // The y value where the band is off.
    static constexpr double cOff = -0.1;

    explicit TBandSeries(QObject* Parent = nullptr);

    // Adds the guide line's point (X, Y), which the guide holds already as
    // its last point with that X, with the band on; Color is the fill there
    // (the series colour when clNone).
    void SwitchOn(const QXYSeries* Guide, Extended X, Extended Y,
                  TColor Color = GraphicProc::clNone);
    void SwitchOff(const QXYSeries* Guide, Extended X, Extended Y);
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

    // The check mark of the control optimisation.
    bool Optimization() const { return FOptimization; }
    void SetOptimization(bool Value) { FOptimization = Value; }

    // ---- operations of the later parts, kept empty until they land ----
    // The gain bands, control range and tuning point of the characteristic.
    virtual void InlistControlCurves() {}
    // The titles of the choked-flow band and its kin for the medium.
    virtual void SetAreaTitles(bool /*TwoPhase*/, bool /*Liquid*/) {}
    // The detail windows follow the shown characteristic.
    virtual void CheckDetailForms() {}

    // The language changed: titles of the charts and series again.
    void TranslateTitles();

protected:
    void SetCharacteristic(tCharacteristics* Characteristic) override;
    void AfterSetCharacteristic(tCharacteristics* Characteristic) override;
    // The four charts as an image file (the picture export).
    void ExportGraphics() override;
    // The four charts side by side in the meta's rectangle.
    void HardCopy(TFQPrintableMeta& Meta) override;
    // The charts have no marks, no full-screen view and no curve choice yet.
    void DrawCrosses() override {}
    void FullScreenView() override {}
    void SelectCurves() override {}
    void SetChartCursor() override;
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

    tPQRuler fRuler;
    tPQCharacteristics* fShownCharacteristic = nullptr;
    std::array<TYRKChart*, 4> FViews{};
    std::array<TYRKLabel*, 4> FLabels{};
    QAction* FFluidItem = nullptr;
    QList<QAbstractSeries*> fSeries;
    bool FOptimization = false;
};
