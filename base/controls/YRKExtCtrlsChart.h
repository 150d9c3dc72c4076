// The chart of every diagram of the system: a Qt Charts view with the
// system's look, a vertical ruler that follows the mouse along the active
// curve and reports its value, a legend whose rows pick the active curve
// (marked by an arrow), highlighting of the curve under the mouse with a hint
// and axis titles built from the curve titles. Only windows include this
// header; engines never do.
#pragma once

#include "base/controls/YRKExtCtrls.h"
#include "base/declarations/BasicClasses.h"
#include "base/forms/GraphicProc.h"
#include "base/rtl/Extended.h"

#include <QPoint>
#include <QPointer>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QtCharts/QCategoryAxis>
#include <QtCharts/QChartView>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <utility>

class QAbstractSeries;
class QAreaSeries;
class QImage;
class QLineSeries;
class QPainter;
class QPicture;
class QTimer;
class QXYSeries;
class TYRKChart;
struct TFQPrintableMeta;

// Lets a window change the hint of the curve under the mouse.
using TBeforeShowSeriesHint =
    std::function<void(QObject* Sender, QString& Hint, QAbstractSeries* Series)>;
// Legend events after each drawing: the rectangle of the legend, the text of
// a row (a changed text is shown) and the top-left corner of a row, in
// pixels of the chart.
using TGetLegendRectEvent = std::function<void(TYRKChart* Sender, const QRect& Rect)>;
using TGetLegendTextEvent =
    std::function<void(TYRKChart* Sender, int32_t Index, QString& LegendText)>;
using TGetLegendPosEvent =
    std::function<void(TYRKChart* Sender, int32_t Index, int32_t X, int32_t Y)>;

// A value axis whose labels are FormatFloat patterns ("#,##0.0##") of the
// run-time layer. An automatic axis takes its range from the curves
// attached to it; SetMinMax fixes the range. Labels sit on round values,
// Increment apart when it is positive, else a step of 1, 2 or 5 times a
// power of ten that suits the axis length.
class TYRKChartAxis : public QCategoryAxis {
    Q_OBJECT

public:
    explicit TYRKChartAxis(QObject* Parent = nullptr);

    const QString& ValuesFormat() const { return fValuesFormat; }
    void SetValuesFormat(const QString& Value);
    bool Automatic() const { return fAutomatic; }
    void SetAutomatic(bool Value);
    // Fixes the range and switches Automatic off.
    void SetMinMax(Extended Min, Extended Max);
    Extended Minimum() const { return min(); }
    Extended Maximum() const { return max(); }
    // Range of the attached curves' values; equal ends when there are none.
    Extended AutomaticMinimum() const { return fAutoMin; }
    Extended AutomaticMaximum() const { return fAutoMax; }
    // Called by the chart when the curves change; applied when Automatic.
    void SetAutomaticRange(Extended Min, Extended Max);
    // Desired distance of the labels; 0 chooses it.
    Extended Increment() const { return fIncrement; }
    void SetIncrement(Extended Value);
    // Length of the axis in pixels, for the choice of the label step.
    void SetPixelLength(int32_t Value);
    // The values that carry a label, in ascending order.
    const QList<double>& LabelValues() const { return fLabelValues; }
    // Labels of their own at given values (the texts of a switch on the
    // axis) in place of the round values; none gives the round values back.
    void SetFixedLabels(const QList<std::pair<double, QString>>& Labels);
    const QList<std::pair<double, QString>>& FixedLabels() const { return fFixedLabels; }
    // Value as the axis shows it.
    QString FormatValue(Extended Value) const;

private:
    void ApplyAutomaticRange();
    void RebuildLabels();

    QString fValuesFormat;
    bool fAutomatic = true;
    Extended fAutoMin = 0;
    Extended fAutoMax = 0;
    Extended fIncrement = 0;
    int32_t fPixelLength = 0;
    QList<double> fLabelValues;
    QList<std::pair<double, QString>> fFixedLabels;
    bool fRebuilding = false;
};

// Rows of the legend that the user can click: fed from the Qt legend after
// each drawing (Clear, SetEntryTitle, AddEntry), it highlights the row under
// the mouse with a bevel, picks the active curve on a click and marks its
// row with an arrow. Coordinates are pixels of the chart.
class tYRKClickLegend {
public:
    explicit tYRKClickLegend(TYRKChart* Owner);
    virtual ~tYRKClickLegend();
    tYRKClickLegend(const tYRKClickLegend&) = delete;
    tYRKClickLegend& operator=(const tYRKClickLegend&) = delete;

    // Starts a new filling: the rows follow with the next SetEntryTitle.
    void Clear(int32_t X1, int32_t X2);
    void SetEntryTitle(int32_t Index, const QString& Title);
    // Y is the top of row Index.
    void AddEntry(int32_t X, int32_t Y, int32_t Index);
    // The row at the point, -1 for none.
    int32_t GetIndex(int32_t X, int32_t Y) const;
    // Moves the highlight to the row at the point; whether a row is highlighted.
    bool HighLight(int32_t X, int32_t Y);
    // The series whose title is Title (the earliest whose title or name is
    // Title, when its name differs from it), else -1.
    int32_t LookForActiveCurveNo(const QString& Title) const;
    // Whether the series got a legend row; -1 deselects.
    bool SetActiveCurveNo(int32_t Index);
    void SetSelectedLegendIndex(int32_t Row);
    // Makes the series of the title the active curve and announces it.
    void SetAvtiveCurveTitle(const QString& Title);
    // Places the arrow beside the row of the active curve.
    virtual void DrawArrow();
    // Click on the highlighted row.
    void LegendClick();

    bool LegendVisible() const { return fLegendVisible; }
    void SetLegendVisible(bool Value);
    TColor LegendColor() const { return fLegendColor; }
    void SetLegendColor(TColor Value) { fLegendColor = Value; }
    int32_t X1() const { return fx1; }
    int32_t X2() const { return fx2; }
    int32_t Y1() const { return fy1; }
    int32_t Y2() const { return fy2; }
    const QStringList& Rows() const { return fListSeriesMapper; }
    // (Y2 - Y1) div the row count; 0 without rows.
    int32_t RowHeight() const;
    const QString& ActiveCurveTitle() const { return fActiveCurveTitle; }
    int32_t ActiveCurveNo() const { return fActiveCurveNo; }
    int32_t SelectedLegendIndex() const { return fSelectedLegendIndex; }
    int32_t HighlightedCurveNo() const { return fHighlightedCurveNo; }
    TYRKBevel* BevelHighlight() const { return fBevelHighlight; }
    TYRKSpeedButton* Arrow() const { return fArrow; }

    // Called when the user picks a curve (sender: the chart).
    TNotifyEvent fActiveCurveChanged;

private:
    // The series of a legend row, by its title.
    QAbstractSeries* RowSeries(int32_t Row) const;

    TYRKChart* fChart;
    TColor fLegendColor;
    bool fLegendVisible;
    int32_t fx1 = 0;
    int32_t fx2 = 0;
    int32_t fy1 = 0;
    int32_t fy2 = 0;
    QString fActiveCurveTitle;
    int32_t fSelectedLegendIndex = -1;
    int32_t fHighlightedCurveNo = -1;
    int32_t fActiveCurveNo = 0;
    QPointer<TYRKBevel> fBevelHighlight;
    QPointer<TYRKSpeedButton> fArrow;
    QStringList fListSeriesMapper;
    bool fClearSeriesMapper = false;
};

// Series are added with AddSeries, which attaches them to the bottom axis
// and the left or right axis. A series' title is its name(), its name its
// objectName(). Values are in the units of the axes; the undefined value
// stands for "none".
class TYRKChart : public QChartView {
    Q_OBJECT

public:
    explicit TYRKChart(QWidget* Owner = nullptr);
    ~TYRKChart() override;

    // ---- Curves and axes ----
    void AddSeries(QAbstractSeries* Series, bool OnRightAxis = false);
    // Takes the series out of the chart; the caller owns it afterwards.
    void RemoveSeries(QAbstractSeries* Series);
    QList<QAbstractSeries*> Series() const;
    int32_t SeriesCount() const;
    QAbstractSeries* SeriesAt(int32_t Index) const;
    int32_t IndexOfSeries(const QAbstractSeries* Series) const;
    TYRKChartAxis* LeftAxis() const { return fLeftAxis; }
    TYRKChartAxis* BottomAxis() const { return fBottomAxis; }
    TYRKChartAxis* RightAxis() const { return fRightAxis; }
    TYRKChartAxis* TopAxis() const { return fTopAxis; }
    // A further value axis beside the plot (AlignLeft or AlignRight; a later
    // one stands further out), with the look of the chart's own. It shows
    // only while a visible curve is attached to it.
    TYRKChartAxis* AddValueAxis(Qt::Alignment Side);
    // Left, bottom, right and top, then the added axes in their order.
    QList<TYRKChartAxis*> Axes() const;
    // Moves the series off its vertical axis onto Axis.
    void SetSeriesAxis(QAbstractSeries* Series, TYRKChartAxis* Axis);
    // Sets the automatic ranges of the axes from the curves' values again.
    void RefreshAutomaticAxes();
    // Picks the values format of the axis from its range.
    void SetAxisValues(TYRKChartAxis* Axis, bool AutoIncrement);
    // Title of the left axis from the visible line curves on it, of the right
    // axis from the others (the later curve first); the right axis shows
    // only with a title. Switches AutoTitles on.
    virtual void BuildAxisTitles();

    // ---- Properties ----
    bool AutoColor() const { return fAutoColor; }
    void SetAutoColor(bool Value);
    bool AutoTitles() const { return fAutoTitles; }
    virtual void SetAutoTitles(bool Value);
    bool AutoRuler() const { return fAutoRuler; }
    virtual void SetAutoRuler(bool Value) { fAutoRuler = Value; }
    bool ActiveLegend() const { return fActiveLegend; }
    virtual void SetActiveLegend(bool Value);
    bool ActiveSeriesStyle() const { return fActiveSeriesStyle; }
    void SetActiveSeriesStyle(bool Value);
    bool SelectAllCurves() const { return fSelectAllCurves; }
    void SetSelectAllCurves(bool Value) { fSelectAllCurves = Value; }
    bool FirstSeriesFixed() const { return fFirstSeriesFixed; }
    void SetFirstSeriesFixed(bool Value) { fFirstSeriesFixed = Value; }
    TColor ClSelectedSeries() const { return fClSelectedSeries; }
    void SetClSelectedSeries(TColor Value) { fClSelectedSeries = Value; }
    TColor ClAnySeries() const { return fClAnySeries; }
    void SetClAnySeries(TColor Value) { fClAnySeries = Value; }
    int32_t ActiveSeriesTime() const { return fActiveSeriesTime; }
    void SetActiveSeriesTime(int32_t Value);

    // ---- Ruler ----
    bool RulerVisible() const { return fRulerVisible; }
    void SetRulerVisible(bool Value);
    bool RulerFixed() const { return fRulerFixed; }
    void SetRulerFixed(bool Value) { fRulerFixed = Value; }
    Extended RulerPosition() const { return fRulerPosition; }
    void SetRulerPosition(Extended Value);
    // The ruler lies inside the plot.
    bool ValidRulerPosition() const { return fValidRulerPosition; }
    const QString& RulerXLabel() const { return fRulerXLabel; }
    Extended RulerXValue() const { return fRulerXValue; }
    Extended RulerYValue() const { return fRulerYValue; }
    bool RulerYValueInterpolation() const { return fRulerYValueInterpolation; }
    void SetRulerYValueInterpolation(bool Value) { fRulerYValueInterpolation = Value; }
    // Raises EYRKExtCtrls when the chart has no series; whether the ruler
    // lies inside the plot at the bottom-axis value.
    virtual bool PositionRuler(Extended Value);
    virtual bool PositionRulerByCoord(int32_t X);
    virtual void HideRuler();
    // RulerYValue of the curve at the bottom-axis value X.
    void CalcYValue(int32_t Curve, Extended X);
    TYRKBevel* Ruler() const { return fRuler; }

    // ---- Active curve and legend ----
    // ActiveLegend and more than one series.
    virtual bool UseActiveLegend() const;
    // Whether Point (in the chart's pixels) lies on a shown axis beside the
    // plot or on the chart's title while one is shown.
    bool AxisOrTitleAt(const QPoint& Point) const;
    int32_t ActiveCurveNo() const;
    void SetActiveCurveNo(int32_t Value);
    int32_t HighlightedCurveNo() const;
    // The series of the title in the clickable legend, else -1.
    int32_t GetIndexOfSeries(const QString& Title) const;
    bool LegendVisible() const;
    void SetLegendVisible(bool Value);
    TColor LegendColor() const;
    void SetLegendColor(TColor Value);
    int32_t LegendTop() const;
    int32_t LegendLeft() const;
    int32_t LegendRight() const;
    bool LegendCaptionVisible() const { return fLegendCaptionVisible; }
    void SetLegendCaptionVisible(bool Value);
    const QStringList& LegendCaption() const { return fLegendCaption; }
    QString LegendCaptionText() const { return fLegendCaption.join(u'\n'); }
    void SetLegendCaptionText(const QString& Value);
    tYRKClickLegend* ClickLegend() const { return fClickLegend.get(); }
    // Reads the legend's rows from the Qt legend into the clickable legend,
    // through the three legend events; runs after each drawing.
    void ReadLegendEntries();

    // ---- Curve highlighting ----
    // The chart's normal cursor; one other than the arrow is also kept for
    // the plot and the area and point curves.
    Qt::CursorShape OriginalCursor() const;
    void SetOriginalCursor(Qt::CursorShape Value);
    QAbstractSeries* HighlightedSeries() const { return fHighlightedSeries; }
    void SetHighlightedSeries(QAbstractSeries* Series);
    void DoShowSeriesHint(QAbstractSeries* Series);
    // The series' mouse handlers while ActiveSeriesStyle is on.
    void DoOnSeriesMouseEnter(QAbstractSeries* Series);
    void DoOnSeriesMouseLeave(QAbstractSeries* Series);
    void SetTimerForMouseLeave(QAbstractSeries* Series);
    void DoOnSeriesClick(QAbstractSeries* Series);
    // Ends the highlight; the timer calls it ActiveSeriesTime ms after the
    // mouse left the curve.
    void SeriesMouseTimerAction();
    QTimer* SeriesMouseTimer() const { return fSeriesMouseTimer; }
    void DoMouseMove(QObject* Sender, Qt::KeyboardModifiers Shift, int32_t X, int32_t Y);

    // ---- Fonts and titles ----
    const QString& FontName() const { return fFontName; }
    void SetFontName(const QString& Value);
    int32_t AxisLabelHeight() const { return fAxisLabelHeight; }
    void SetAxisLabelHeight(int32_t Value);
    int32_t DefaultTitleFontSize() const { return fDefaultTitleFontSize; }
    void SetDefaultTitleFontSize(int32_t Value);
    int32_t DefaultAxisFontSize() const { return fDefaultAxisFontSize; }
    void SetDefaultAxisFontSize(int32_t Value);
    void ResizeFonts();

    // ---- Look of the whole chart ----
    // The caption is the window title of the chart; exports show it as title.
    QString Caption() const { return windowTitle(); }
    void SetCaption(const QString& Value) { setWindowTitle(Value); }
    TColor Color() const;
    void SetColor(TColor Value);
    TBevelCut BevelInner() const { return fBevelInner; }
    void SetBevelInner(TBevelCut Value) { fBevelInner = Value; }
    TBevelCut BevelOuter() const { return fBevelOuter; }
    void SetBevelOuter(TBevelCut Value);
    bool TitleGradientVisible() const { return fTitleGradientVisible; }
    void SetTitleGradientVisible(bool Value) { fTitleGradientVisible = Value; }

    // ---- Export, printing and full-screen view ----
    // Saves the chart as a picture: ".png" PNG, ".jpg" JPEG, ".wmf" or
    // ".svg" SVG, anything else a bitmap. With the default resolution it is
    // drawn at 800 x 600 pixels with opaque areas, and a bitmap gets ".bmp";
    // at screen resolution JPEG and PNG become bitmaps as well. The name
    // written, or empty text when no name was chosen; write errors pass on.
    QString SaveAsBmp(const QString& FileName, bool WithDialog, bool DefaultResolution);
    // Draws the chart into the meta's rectangle at 5 pixels per printed
    // millimetre, white and without bevels; areas are made opaque unless the
    // target supports transparency. Errors pass on after the chart is restored.
    void PrintScaled(TFQPrintableMeta& Meta, bool TransparencySupported);
    // The picture of the rectangle's size, with opaque areas, drawn on the
    // bitmap at (X, Y).
    void ScaleToBitmap(const TRect& Rect, QImage& Bitmap, int32_t X, int32_t Y);
    // Size of the picture PrintScaled draws: raises EYRKExtCtrls for an empty
    // rectangle or page width.
    QSize PrintMetafileSize(const TFQPrintableMeta& Meta) const;
    // The chart drawn at Size into a picture kept in memory.
    void RenderMetafile(QPicture& Metafile, const QSize& Size);
    // Shows the chart alone in the full-screen window, or ends that view
    // when the chart is shown there.
    virtual void FullScreenZoom();
    // Lets the user choose the curves shown.
    virtual void SelectSeries();
    // Transparent areas become opaque in a lighter colour, and back.
    void LightenSeries();
    void DarkenSeries();
    const tColorArray& ColorArray() const { return fColorArray; }

    TNotifyEvent OnPaint;
    TNotifyEvent OnAfterFullScreenZoom;
    TNotifyEvent OnBeforeFullScreenZoom;
    TNotifyEvent OnActiveCurveChanged;
    // Sender: the series.
    TNotifyEvent OnSeriesMouseEnter;
    TNotifyEvent OnSeriesMouseLeave;
    TNotifyEvent OnSeriesClick;
    TBeforeShowSeriesHint OnBeforeShowSeriesHint;
    TMouseMoveEvent OnMouseMove;
    TNotifyEvent OnExit;
    TGetLegendPosEvent OnGetLegendPos;
    TGetLegendTextEvent OnGetLegendText;
    TGetLegendRectEvent OnGetLegendRect;
    TNotifyEvent OnAfterDraw;
    TNotifyEvent OnBeforeDrawChart;
    // On the chart and on the ruler.
    TNotifyEvent OnDblClick;

protected:
    void paintEvent(QPaintEvent* Event) override;
    void mouseMoveEvent(QMouseEvent* Event) override;
    void mouseDoubleClickEvent(QMouseEvent* Event) override;
    void focusOutEvent(QFocusEvent* Event) override;
    void resizeEvent(QResizeEvent* Event) override;
    bool eventFilter(QObject* Watched, QEvent* Event) override;

private:
    enum class TChartPart : uint8_t { None, Axis, Series, Plot, Legend };

    void DoActiveCurveChanged();
    void DoOnRulerClick();
    void DoAfterDraw();
    void ConnectSeries(QAbstractSeries* Series);
    void SeriesHovered(QAbstractSeries* Series, bool State);
    TChartPart PartAt(const QPoint& Point) const;
    // The plot rectangle in pixels of the chart.
    QRect PlotRect() const;
    QRect LegendRect() const;
    void ApplyCursor(Qt::CursorShape Shape);
    // Room above the plot for the legend caption while it is shown.
    void ApplyLegendCaptionRoom();
    void UpdateAxisLengths();

    bool fAutoColor = true;
    bool fAutoTitles = false;
    bool fAutoRuler = false;
    bool fActiveLegend = false;
    bool fActiveSeriesStyle = true;
    bool fSelectAllCurves = false;
    bool fFirstSeriesFixed = false;
    bool fRulerVisible = false;
    bool fRulerFixed = false;
    Extended fRulerPosition = -1;
    bool fValidRulerPosition = false;
    QString fRulerXLabel;
    Extended fRulerXValue;
    Extended fRulerYValue;
    bool fRulerYValueInterpolation = true;
    TColor fClSelectedSeries;
    TColor fClAnySeries;
    int32_t fActiveSeriesTime = 1000;
    QString fFontName;
    int32_t fAxisLabelHeight = 0;
    int32_t fDefaultTitleFontSize = 10;
    int32_t fDefaultAxisFontSize = 9;
    bool fLegendCaptionVisible = false;
    QStringList fLegendCaption;
    int32_t fLegendCaptionRoom = 0;
    std::optional<Qt::CursorShape> fStoredCursor;
    int32_t fActiveCurveNo = 0;

    TYRKChartAxis* fLeftAxis;
    TYRKChartAxis* fBottomAxis;
    TYRKChartAxis* fRightAxis;
    TYRKChartAxis* fTopAxis;
    QList<TYRKChartAxis*> fAddedAxes;
    TYRKBevel* fRuler = nullptr;
    std::unique_ptr<tYRKClickLegend> fClickLegend;
    QTimer* fSeriesMouseTimer;
    QPointer<QAbstractSeries> fHighlightedSeries;
    QPointer<QAbstractSeries> fHintSeries;
    // The series the mouse is over, from the series' hover signals.
    QPointer<QAbstractSeries> fSeriesUnderMouse;
    QPoint fMousePoint;
    TBevelCut fBevelInner = bvNone;
    TBevelCut fBevelOuter = bvNone;
    bool fTitleGradientVisible = false;
    tColorArray fColorArray{};
    int32_t fLightened = 0;
};

namespace YRKExtCtrls {

// Qt Charts draws no stairs: a line series flagged here stands for one, and
// the ruler snaps to its points.
void SetStairs(QXYSeries* Series, bool Value);
bool Stairs(const QAbstractSeries* Series);
// Labels of the points of a series (the ruler shows that of its point).
void SetPointLabels(QXYSeries* Series, const QStringList& Labels);
QString PointLabel(const QAbstractSeries* Series, int32_t Index);
// Transparency of an area in percent: its brush alpha is 255 x (100 - t) / 100.
uint8_t AreaTransparency(const QAreaSeries* Series);
void SetAreaTransparency(QAreaSeries* Series, uint8_t Percent);
// The filter of the chart's save dialog: bitmap, vector, JPEG and PNG with
// the default resolution, else bitmap and vector.
QString ChartExportFilter(bool DefaultResolution);

} // namespace YRKExtCtrls
