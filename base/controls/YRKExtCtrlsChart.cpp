/*
 * Extends a Qt Charts view with axes that place their own labels, a legend whose rows select the
 * active curve, a vertical ruler that reads values off that curve, and highlighting of the curve
 * under the mouse. Signals for changed points and visibility recompute the automatic axis ranges,
 * and a new range or plot size rebuilds the labels. Painting reads the legend rows back from the
 * scene, and later mouse moves and clicks work on the rows of the last paint. Moving the mouse
 * places the ruler first and computes the curve value after it, as that value needs a valid ruler
 * position.
 */
#include "base/controls/YRKExtCtrlsChart.h"

#include "base/declarations/MathUtil.h"
#include "base/declarations/SubProcs.h"
#include "base/forms/YRKProcs.h"
#include "base/rtl/FloatFormat.h"
#include "base/rtl/Translate.h"

#include <QEvent>
#include <QFocusEvent>
#include <QFontMetrics>
#include <QGraphicsLayout>
#include <QGraphicsObject>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QTimer>
#include <QToolTip>
#include <QtCharts/QAreaSeries>
#include <QtCharts/QLegend>
#include <QtCharts/QLegendMarker>
#include <QtCharts/QLineSeries>
#include <QtCharts/QScatterSeries>

#include <algorithm>
#include <cmath>

using namespace GraphicProc;
using MathUtil::NA;
using YRKProcs::Scale;

namespace {

constexpr TColor clSilver = 0xC0C0C0;
constexpr TColor clMenuBar = clSystemColor | 30;
const QString cDefaultValuesFormat = QStringLiteral("#,##0.0##");

bool WantFluvon6Style() {
    const TFqStyle* style = FqStyle();
    return style && style->WantFluvon6Style();
}

// The points of a curve: those of a line, spline or point series, the upper
// line of an area.
QList<QPointF> PointsOf(const QAbstractSeries* Series) {
    // Null and other kinds of series give an empty list, which callers treat as a curve without
    // data.
    if (const auto* xy = qobject_cast<const QXYSeries*>(Series)) return xy->points();
    if (const auto* area = qobject_cast<const QAreaSeries*>(Series))
        if (const QLineSeries* upper = area->upperSeries()) return upper->points();
    return {};
}

// Every point that decides the range of an axis, lower line of an area included.
QList<QPointF> RangePointsOf(const QAbstractSeries* Series) {
    QList<QPointF> points = PointsOf(Series);
    if (const auto* area = qobject_cast<const QAreaSeries*>(Series))
        if (const QLineSeries* lower = area->lowerSeries()) points += lower->points();
    return points;
}

bool IsLineSeries(const QAbstractSeries* Series) {
    // A spline counts too, since its class derives from the line series; null gives false.
    return qobject_cast<const QLineSeries*>(Series) != nullptr;
}

// Pen widths of line curves change while the mouse is over them.
void WidenPen(QAbstractSeries* Series, int32_t Pixels) {
    // The change is relative, so each widening needs its matching narrowing. With Pixels 2 a pen
    // of width 1 grows to 3 and returns to 1 with -2; the lower bound of 0 keeps the width valid.
    if (auto* line = qobject_cast<QLineSeries*>(Series)) {
        QPen pen = line->pen();
        pen.setWidthF(std::max<qreal>(0, pen.widthF() + Pixels));
        line->setPen(pen);
    }
}

// The marker items of the legend, in the toolkit's private class; the
// public API gives no geometry of the markers.
void CollectMarkerItems(QGraphicsItem* Item, QList<QGraphicsObject*>& Result) {
    // Matches the private class by name. If the toolkit named it differently, the list would stay
    // empty, ReadLegendEntries would find fewer items than markers, and the rows would not react
    // to the mouse.
    for (QGraphicsItem* child : Item->childItems()) {
        QGraphicsObject* object = child->toGraphicsObject();
        if (object && object->isVisible() &&
            qstrcmp(object->metaObject()->className(), "LegendMarkerItem") == 0)
            Result << object;
        else
            CollectMarkerItems(child, Result);
    }
}

// A step of 1, 2 or 5 times a power of ten near Raw.
double NiceStep(double Raw) {
    // For Raw 37 the magnitude is 10 and the norm 3.7, so the factor is 5 and the step 50.
    // Rounding goes upwards, so an axis does not get more intervals than asked for. The negated
    // test also catches NaN; 0 means that no step exists.
    if (!(Raw > 0) || !std::isfinite(Raw)) return 0;
    const double magnitude = std::pow(10.0, std::floor(std::log10(Raw)));
    const double norm = Raw / magnitude;
    const double factor = norm <= 1 ? 1 : norm <= 2 ? 2 : norm <= 5 ? 5 : 10;
    return factor * magnitude;
}

} // namespace

// ---- TYRKChartAxis ----

TYRKChartAxis::TYRKChartAxis(QObject* Parent)
    : QCategoryAxis(Parent), fValuesFormat(cDefaultValuesFormat) {
    setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    connect(this, &QValueAxis::rangeChanged, this, [this] { RebuildLabels(); });
    RebuildLabels();
}

void TYRKChartAxis::SetValuesFormat(const QString& Value) {
    if (Value == fValuesFormat) return;
    fValuesFormat = Value;
    // Same values, new texts: the labels are written again.
    fLabelValues.clear();
    RebuildLabels();
}

void TYRKChartAxis::SetAutomatic(bool Value) {
    if (Value == fAutomatic) return;
    fAutomatic = Value;
    ApplyAutomaticRange();
}

// Only the automatic mode ends here. The last automatic range stays stored, and SetAutomatic(true)
// brings it back.
void TYRKChartAxis::SetMinMax(Extended Min, Extended Max) {
    fAutomatic = false;
    setRange(double(Min), double(Max));
}

void TYRKChartAxis::SetAutomaticRange(Extended Min, Extended Max) {
    fAutoMin = Min;
    fAutoMax = Max;
    ApplyAutomaticRange();
}

void TYRKChartAxis::ApplyAutomaticRange() {
    if (!fAutomatic) return;
    double lo = double(fAutoMin);
    double hi = double(fAutoMax);
    // A single value of 50 gets a margin of 5 and the range 45 to 55; a single 0 gets -1 to 1.
    // Without the margin the range would be empty and RebuildLabels would find no numeric labels.
    if (!(hi > lo)) {
        // A single value stays visible in the middle of the axis.
        const double margin = lo == 0 ? 1 : std::fabs(lo) / 10;
        lo -= margin;
        hi += margin;
    }
    setRange(lo, hi);
}

void TYRKChartAxis::SetIncrement(Extended Value) {
    if (Value == fIncrement) return;
    // An increment of 0 or less leaves the step to RebuildLabels.
    fIncrement = Value;
    RebuildLabels();
}

void TYRKChartAxis::SetPixelLength(int32_t Value) {
    if (Value == fPixelLength) return;
    fPixelLength = Value;
    RebuildLabels();
}

QString TYRKChartAxis::FormatValue(Extended Value) const {
    return Rtl::FormatFloat(fValuesFormat, Value);
}

// An empty list returns the axis to numeric labels. The values must ascend, because QCategoryAxis
// refuses a category that does not end above the one before it.
void TYRKChartAxis::SetFixedLabels(const QList<std::pair<double, QString>>& Labels) {
    if (Labels == fFixedLabels) return;
    fFixedLabels = Labels;
    // Other texts at perhaps the same values: the labels are written again.
    fLabelValues.clear();
    for (const QString& label : categoriesLabels())
        remove(label);
    RebuildLabels();
}

void TYRKChartAxis::RebuildLabels() {
    // Changing categories can lead back here, through rangeChanged for instance. The flag turns
    // such a nested call into a no-op while the labels are half replaced.
    if (fRebuilding) return;
    fRebuilding = true;
    const double lo = min();
    const double hi = max();
    const double range = hi - lo;
    QList<double> values;
    QStringList texts;
    if (!fFixedLabels.isEmpty()) {
        for (const auto& [value, text] : fFixedLabels)
            if (value >= lo && value <= hi) {
                values << value;
                texts << text;
            }
    } else if (range > 0 && std::isfinite(range)) {
        const double spacing = orientation() == Qt::Vertical ? 40 : 80;
        // A horizontal axis of 400 pixels gets 400 / 80 = 5 intervals, a vertical one 400 / 40 =
        // 10. Before the length is known 5 is assumed, and a very short axis still gets 2.
        const int intervals = std::max(2, int(fPixelLength > 0 ? fPixelLength / spacing : 5));
        double step = double(fIncrement);
        // A given increment is dropped when it would cut the range into more than 1000 steps. For
        // a range of 100 and 5 intervals the replacement is NiceStep(20) = 20.
        if (!(step > 0) || range / step > 1000) step = NiceStep(range / intervals);
        else if (fPixelLength > 0) {
            // Labels of a given increment that would stand closer than a
            // label needs show at a multiple of it (2, 5, 10, 20 ... times),
            // as they would be cut to "..." otherwise.
            const double closest = orientation() == Qt::Vertical ? 20 : 32;
            const double most = std::max(1.0, fPixelLength / closest);
            // The factors 2, 2.5 and 2 take turns, giving 2, 5, 10, 20, 50 times the increment.
            // With increment 1, range 100 and 320 horizontal pixels at most 10 intervals fit, so
            // the step goes 2, 5, 10 and stops there.
            for (int k = 0; range / step > most && k < 30; ++k)
                step *= k % 3 == 1 ? 2.5 : 2;
        }
        if (step > 0) {
            // The first label is the lowest multiple of the step inside the range: lo 3 with step
            // 5 starts at 5. The small tolerance keeps a label that rounding has pushed just past
            // an end of the axis.
            const double first = std::ceil(lo / step - 1e-9) * step;
            for (int k = 0;; ++k) {
                // Multiplying instead of adding up keeps rounding errors from growing along the
                // axis. The limit on k ends the loop even when the step is tiny against the
                // values.
                double v = first + k * step;
                if (v > hi + step * 1e-9 || k > 1000) break;
                // A remainder left by rounding would otherwise print as a tiny number or as minus
                // zero.
                if (std::fabs(v) < step * 1e-9) v = 0;
                values << v;
            }
        }
    }
    // Labels are rewritten only when their values change, which spares the work on small range
    // changes. Whoever changes just the texts must therefore clear fLabelValues first, as
    // SetValuesFormat does. The count also catches categories the axis did not accept.
    if (values != fLabelValues || categoriesLabels().size() != values.size()) {
        fLabelValues = values;
        for (const QString& label : categoriesLabels())
            remove(label);
        setStartValue(lo);
        QStringList used;
        for (qsizetype i = 0; i < values.size(); ++i) {
            const double v = values[i];
            // Category labels must differ; a coarse format can print equal texts.
            QString label = texts.isEmpty() ? FormatValue(v) : texts[i];
            // The added character is a zero-width space, so the labels look alike but differ as
            // strings. Of three equal texts the second gets one and the third two.
            while (used.contains(label))
                label += QChar(0x200B);
            used << label;
            append(label, v);
        }
    }
    fRebuilding = false;
}

// ---- tYRKClickLegend ----

tYRKClickLegend::tYRKClickLegend(TYRKChart* Owner)
    : fChart(Owner),
      fLegendColor(WantFluvon6Style() ? clBtnFace : FromQColor(Owner->chart()->legend()->color())),
      fLegendVisible(Owner->chart()->legend()->isVisible()) {
    QWidget* surface = Owner->viewport();
    fBevelHighlight = new TYRKBevel(surface);
    fBevelHighlight->setFrameShape(QFrame::Panel);
    fBevelHighlight->setFrameShadow(QFrame::Raised);
    // The bevel covers the row under the mouse, so a click on the row arrives at the bevel. The
    // chart's eventFilter turns it into LegendClick.
    fBevelHighlight->installEventFilter(Owner);
    fBevelHighlight->hide();

    const QImage& glyph = SubProcs::BitMapMarker();
    fArrow = new TYRKSpeedButton(surface);
    fArrow->setIcon(QPixmap::fromImage(glyph));
    fArrow->setIconSize(glyph.size());
    fArrow->setFixedSize(glyph.size());
    fArrow->setAutoRaise(true);
    fArrow->setStyleSheet(QStringLiteral("QToolButton { border: none; padding: 0px; }"));
    // The arrow is parked left of the visible area rather than hidden, which leaves its visibility
    // to SetLegendVisible alone.
    fArrow->move(-(glyph.width() + Scale(2)), 0);
    fArrow->setToolTip(Rtl::Translate(QStringLiteral("Gewaehlte Kurve")));
    fArrow->setEnabled(true);
}

// Both widgets are children of the chart's viewport, so the pointers are read through data(), and
// deleting null does nothing if a widget is already gone.
tYRKClickLegend::~tYRKClickLegend() {
    delete fArrow.data();
    delete fBevelHighlight.data();
}

// Starts a new reading of the legend. The old titles stay until the first new one arrives, so a
// curve can still be matched to its row, but with both Y bounds at 0 GetIndex finds no row until
// AddEntry is called. X2 lies one past the right edge: 300 and 400 give columns 300 to 399.
void tYRKClickLegend::Clear(int32_t X1, int32_t X2) {
    fClearSeriesMapper = true;
    if (fArrow) fArrow->update();
    fx1 = X1;
    fx2 = X2 - 1;
    fy1 = 0;
    fy2 = 0;
}

void tYRKClickLegend::SetEntryTitle(int32_t /*Index*/, const QString& Title) {
    if (fClearSeriesMapper) {
        fListSeriesMapper.clear();
        fClearSeriesMapper = false;
    }
    fListSeriesMapper << Title;
}

// Expects the titles to be complete and the rows to come from top to bottom. The bottom of the
// last row is estimated from the mean distance: tops 10, 30 and 50 of three rows give fy1 = 10 and
// finally fy2 = 50 + 40 / 2 = 70, hence a row height of 20. The bounds are right only after the
// last row.
void tYRKClickLegend::AddEntry(int32_t /*X*/, int32_t Y, int32_t Index) {
    if (Index == 0) {
        fy1 = Y;
        fy2 = Y + 16;
        return;
    }
    const int32_t rows = int32_t(fListSeriesMapper.size()) - 1;
    fy2 = rows > 0 ? Y + (Y - fy1) / rows : Y + 16;
}

int32_t tYRKClickLegend::RowHeight() const {
    const auto rows = int32_t(fListSeriesMapper.size());
    return rows > 0 ? (fy2 - fy1) / rows : 0;
}

// With rows from 10 to 70 and a height of 20, Y = 35 gives (35 - 10) / 20 = row 1. One pixel at
// the top and at the bottom belongs to no row; -1 stands for no row.
int32_t tYRKClickLegend::GetIndex(int32_t X, int32_t Y) const {
    if (fListSeriesMapper.isEmpty() || Y < fy1 + 1 || Y > fy2 - 1 || X < fx1 || X > fx2) return -1;
    const int32_t height = RowHeight();
    return height == 0 ? -1 : (Y - fy1) / height;
}

// Rows and curves are linked by title alone: the first curve of that name wins, and a title that
// OnGetLegendText changed to something else finds none. Row -1 gives null.
QAbstractSeries* tYRKClickLegend::RowSeries(int32_t Row) const {
    if (Row < 0 || Row >= fListSeriesMapper.size()) return nullptr;
    const QString& title = fListSeriesMapper[Row];
    for (QAbstractSeries* s : fChart->Series())
        if (s->name() == title) return s;
    return nullptr;
}

// Acts only when the row changes, so repeated moves inside a row cost little. Leaving the rows
// starts the delayed end of the highlight. Going from row to row needs no leave call, as the enter
// handler ends the previous highlight itself.
bool tYRKClickLegend::HighLight(int32_t X, int32_t Y) {
    const int32_t row = GetIndex(X, Y);
    if (row != fHighlightedCurveNo) {
        if (row < 0) {
            if (fBevelHighlight) fBevelHighlight->hide();
            // The rows act like the curves' own mouse handlers, which only
            // curves reacting to the mouse have.
            if (QAbstractSeries* s = RowSeries(fHighlightedCurveNo);
                s && fChart->ActiveSeriesStyle())
                fChart->SetTimerForMouseLeave(s);
        } else {
            const int32_t height = RowHeight();
            if (fBevelHighlight) {
                // The frame is inset so that it stays inside the row. With columns 300 to 399, fy1
                // = 10 and height 20, row 1 gets position (302, 31) and size 96 by 19.
                fBevelHighlight->setGeometry(fx1 + 2, fy1 + row * height + 1, fx2 - fx1 - 3,
                                             height - 1);
                fBevelHighlight->show();
                fBevelHighlight->raise();
            }
            if (QAbstractSeries* s = RowSeries(row); s && fChart->ActiveSeriesStyle())
                fChart->DoOnSeriesMouseEnter(s);
        }
        fHighlightedCurveNo = row;
    }
    return fHighlightedCurveNo >= 0;
}

// The first curve whose name or object name equals the title decides. It counts only if the title
// is its name and not also its object name; otherwise the result is -1 and later curves are not
// looked at.
int32_t tYRKClickLegend::LookForActiveCurveNo(const QString& Title) const {
    if (Title.isEmpty()) return -1;
    const QList<QAbstractSeries*> series = fChart->Series();
    for (qsizetype i = 0; i < series.size(); ++i) {
        const QAbstractSeries* s = series[i];
        if (s->name() == Title || s->objectName() == Title)
            return s->name() == Title && s->objectName() != Title ? int32_t(i) : -1;
    }
    return -1;
}

// Returns true only when the curve has a row in the legend, which DrawArrow takes as leave to
// place the arrow. A curve without a row still becomes the active one, with the arrow parked. No
// change is reported from here.
bool tYRKClickLegend::SetActiveCurveNo(int32_t Index) {
    if (Index == -1) {
        SetSelectedLegendIndex(-1);
        return false;
    }
    const QAbstractSeries* series = fChart->SeriesAt(Index);
    const QString title = series ? series->name() : QString();
    const auto row = int32_t(fListSeriesMapper.indexOf(title));
    if (series && row >= 0) {
        SetSelectedLegendIndex(row);
        return true;
    }
    fActiveCurveNo = Index;
    fActiveCurveTitle = title;
    if (fArrow) fArrow->move(Scale(-20), fArrow->y());
    return false;
}

void tYRKClickLegend::SetSelectedLegendIndex(int32_t Row) {
    if (Row == fSelectedLegendIndex) return;
    // Must be set before DrawArrow below, which comes back here through SetActiveCurveNo. The
    // early return for an equal row then ends that circle.
    fSelectedLegendIndex = Row;
    if (Row == -1) {
        fActiveCurveTitle.clear();
        fActiveCurveNo = -1;
        if (fArrow) fArrow->move(Scale(-20), fArrow->y());
        return;
    }
    fActiveCurveTitle = Row < fListSeriesMapper.size() ? fListSeriesMapper[Row] : QString();
    // If the row's title names no curve, this gives -1, and DrawArrow then clears the selection
    // again.
    fActiveCurveNo = LookForActiveCurveNo(fActiveCurveTitle);
    DrawArrow();
}

// Unlike SetActiveCurveNo this reports to the chart, even when the curve stays the same, so the
// value at the ruler is computed again.
void tYRKClickLegend::SetAvtiveCurveTitle(const QString& Title) {
    SetActiveCurveNo(LookForActiveCurveNo(Title));
    if (fActiveCurveChanged) fActiveCurveChanged(fChart);
}

void tYRKClickLegend::SetLegendVisible(bool Value) {
    fLegendVisible = Value;
    if (fArrow) fArrow->setVisible(Value);
}

void tYRKClickLegend::DrawArrow() {
    // Selecting the curve again first finds its present row, which may have moved since the last
    // paint when curves were added, removed or hidden.
    if (!SetActiveCurveNo(fActiveCurveNo) || !fArrow) return;
    fArrow->move(fx1 - fArrow->width() - Scale(2), fy1 + RowHeight() * fSelectedLegendIndex + 1);
    fArrow->raise();
}

void tYRKClickLegend::LegendClick() {
    if (!fLegendVisible) return;
    // Takes the row found by the last mouse move, not the place of the click. With no row
    // highlighted this is -1 and clears the selection.
    SetSelectedLegendIndex(fHighlightedCurveNo);
    if (fActiveCurveChanged) fActiveCurveChanged(fChart);
}

// ---- TYRKChart ----

TYRKChart::TYRKChart(QWidget* Owner)
    : QChartView(Owner), fRulerXValue(NA()), fRulerYValue(NA()), fClSelectedSeries(0x317DED),
      fClAnySeries(0xD59B5B) {
    setFrameShape(QFrame::NoFrame);
    setRenderHint(QPainter::Antialiasing);
    setRubberBand(QChartView::NoRubberBand);
    setFocusPolicy(Qt::StrongFocus);
    // Without tracking, moves would arrive only while a button is held, and neither ruler nor
    // highlighting would follow the mouse.
    viewport()->setMouseTracking(true);

    QChart* c = chart();
    // The background fills the whole chart: the layout's own frame would stay
    // unpainted on screen, in picture files and on paper. The frame becomes
    // margin inside the background, so axis labels at the edges stay whole.
    qreal left = 0, top = 0, right = 0, bottom = 0;
    c->layout()->getContentsMargins(&left, &top, &right, &bottom);
    c->layout()->setContentsMargins(0, 0, 0, 0);
    c->setMargins(
        QMargins(1 + qRound(left), 1 + qRound(top), 1 + qRound(right), 1 + qRound(bottom)));
    c->setBackgroundRoundness(0);
    c->setBackgroundPen(Qt::NoPen);
    c->setPlotAreaBackgroundVisible(true);
    c->setPlotAreaBackgroundBrush(Qt::white);
    c->setPlotAreaBackgroundPen(Qt::NoPen);
    c->setAnimationOptions(QChart::NoAnimation);
    c->legend()->setAlignment(Qt::AlignRight);
    c->legend()->setShowToolTips(false);

    const QPen grid(ToQColor(clSilver), 1, Qt::DotLine);
    fLeftAxis = new TYRKChartAxis(c);
    fBottomAxis = new TYRKChartAxis(c);
    fRightAxis = new TYRKChartAxis(c);
    fTopAxis = new TYRKChartAxis(c);
    c->addAxis(fBottomAxis, Qt::AlignBottom);
    c->addAxis(fLeftAxis, Qt::AlignLeft);
    c->addAxis(fRightAxis, Qt::AlignRight);
    c->addAxis(fTopAxis, Qt::AlignTop);
    for (TYRKChartAxis* axis : {fLeftAxis, fBottomAxis, fRightAxis, fTopAxis})
        axis->setGridLinePen(grid);
    // Shown once curves use them.
    fRightAxis->setVisible(false);
    fTopAxis->setVisible(false);
    // A new plot size reaches the axes this way, and they then choose how many labels fit.
    connect(c, &QChart::plotAreaChanged, this, [this] { UpdateAxisLengths(); });

    fSeriesMouseTimer = new QTimer(this);
    fSeriesMouseTimer->setInterval(fActiveSeriesTime);
    connect(fSeriesMouseTimer, &QTimer::timeout, this, [this] { SeriesMouseTimerAction(); });

    // Needs the viewport and the chart's legend, and must exist before SetLegendColor below, which
    // passes the colour on to it.
    fClickLegend = std::make_unique<tYRKClickLegend>(this);
    fClickLegend->fActiveCurveChanged = [this](QObject*) { DoActiveCurveChanged(); };

    fRuler = new TYRKBevel(viewport());
    fRuler->setFrameShape(QFrame::VLine);
    fRuler->setFrameShadow(QFrame::Plain);
    fRuler->setLineWidth(1);
    fRuler->setGeometry(Scale(-10), 0, Scale(1), 10);
    // The ruler lies over the plot and takes the clicks meant for the curve below it; the filter
    // hands them on.
    fRuler->installEventFilter(this);

    SetLegendColor(clMenuBar);
    SetAutoColor(true);
    ResizeFonts();
}

TYRKChart::~TYRKChart() {
    fSeriesMouseTimer->stop();
    fClickLegend.reset();
}

// ---- Curves and axes ----

void TYRKChart::AddSeries(QAbstractSeries* Series, bool OnRightAxis) {
    // Null and a curve already in the chart are ignored. The chart takes ownership with addSeries,
    // which must come before attachAxis, since axes can be attached only to a curve that is in the
    // chart.
    if (!Series || chart()->series().contains(Series)) return;
    chart()->addSeries(Series);
    Series->attachAxis(fBottomAxis);
    Series->attachAxis(OnRightAxis ? fRightAxis : fLeftAxis);
    if (OnRightAxis) fRightAxis->setVisible(true);
    ConnectSeries(Series);
    RefreshAutomaticAxes();
}

// The axis stays hidden until RefreshAutomaticAxes finds a visible curve on it. On the left or
// right side it starts with the fonts of the chart's own axis there.
TYRKChartAxis* TYRKChart::AddValueAxis(Qt::Alignment Side) {
    auto* axis = new TYRKChartAxis(chart());
    chart()->addAxis(axis, Side);
    // Its grid would cross that of the axis beside the plot.
    axis->setGridLineVisible(false);
    axis->setVisible(false);
    const QList<TYRKChartAxis*> own{fLeftAxis, fRightAxis};
    for (TYRKChartAxis* model : own)
        if (model->alignment() == Side) {
            axis->setLabelsFont(model->labelsFont());
            axis->setTitleFont(model->titleFont());
        }
    fAddedAxes.append(axis);
    UpdateAxisLengths();
    return axis;
}

QList<TYRKChartAxis*> TYRKChart::Axes() const {
    QList<TYRKChartAxis*> axes{fLeftAxis, fBottomAxis, fRightAxis, fTopAxis};
    axes.append(fAddedAxes);
    return axes;
}

void TYRKChart::SetSeriesAxis(QAbstractSeries* Series, TYRKChartAxis* Axis) {
    if (!Series || !Axis || !chart()->series().contains(Series)) return;
    // A curve keeps one axis per direction. Only axes running the same way as the new one are
    // detached, so its other direction stays as it was.
    for (QAbstractAxis* attached : Series->attachedAxes())
        if (attached != Axis && attached->orientation() == Axis->orientation())
            Series->detachAxis(attached);
    if (!Series->attachedAxes().contains(Axis)) Series->attachAxis(Axis);
    RefreshAutomaticAxes();
}

void TYRKChart::RemoveSeries(QAbstractSeries* Series) {
    if (!Series || !chart()->series().contains(Series)) return;
    disconnect(Series, nullptr, this, nullptr);
    if (auto* area = qobject_cast<QAreaSeries*>(Series)) {
        // The lines of an area were watched on their own in ConnectSeries, so they need their own
        // disconnect. Otherwise their changes would go on refreshing a chart that no longer holds
        // the area.
        if (area->upperSeries()) disconnect(area->upperSeries(), nullptr, this, nullptr);
        if (area->lowerSeries()) disconnect(area->lowerSeries(), nullptr, this, nullptr);
    }
    // The chart gives up ownership here, so the curve then belongs to the caller.
    chart()->removeSeries(Series);
    RefreshAutomaticAxes();
}

QList<QAbstractSeries*> TYRKChart::Series() const {
    return chart()->series();
}

int32_t TYRKChart::SeriesCount() const {
    return int32_t(chart()->series().size());
}

QAbstractSeries* TYRKChart::SeriesAt(int32_t Index) const {
    const QList<QAbstractSeries*> series = chart()->series();
    return Index >= 0 && Index < series.size() ? series[Index] : nullptr;
}

int32_t TYRKChart::IndexOfSeries(const QAbstractSeries* Series) const {
    return int32_t(chart()->series().indexOf(const_cast<QAbstractSeries*>(Series)));
}

// Each point signal refreshes the axes by going through the points of the visible curves. Adding
// many points singly repeats that every time, while replacing the whole list does it once. The
// lines of an area are watched as they are at this moment, so they have to be set before the area
// is added.
void TYRKChart::ConnectSeries(QAbstractSeries* Series) {
    auto refresh = [this] { RefreshAutomaticAxes(); };
    connect(Series, &QAbstractSeries::visibleChanged, this, refresh);
    auto watchPoints = [&](QXYSeries* xy) {
        connect(xy, &QXYSeries::pointAdded, this, refresh);
        connect(xy, &QXYSeries::pointRemoved, this, refresh);
        connect(xy, &QXYSeries::pointReplaced, this, refresh);
        connect(xy, &QXYSeries::pointsReplaced, this, refresh);
        connect(xy, &QXYSeries::pointsRemoved, this, refresh);
    };
    // The handlers hold a guarded pointer, which turns null if the curve is deleted.
    QPointer<QAbstractSeries> guarded(Series);
    if (auto* xy = qobject_cast<QXYSeries*>(Series)) {
        watchPoints(xy);
        connect(xy, &QXYSeries::hovered, this, [this, guarded](const QPointF&, bool State) {
            if (guarded) SeriesHovered(guarded, State);
        });
        connect(xy, &QXYSeries::clicked, this, [this, guarded](const QPointF&) {
            if (guarded && fActiveSeriesStyle) DoOnSeriesClick(guarded);
        });
    } else if (auto* area = qobject_cast<QAreaSeries*>(Series)) {
        if (area->upperSeries()) watchPoints(area->upperSeries());
        if (area->lowerSeries()) watchPoints(area->lowerSeries());
        connect(area, &QAreaSeries::hovered, this, [this, guarded](const QPointF&, bool State) {
            if (guarded) SeriesHovered(guarded, State);
        });
        connect(area, &QAreaSeries::clicked, this, [this, guarded](const QPointF&) {
            if (guarded && fActiveSeriesStyle) DoOnSeriesClick(guarded);
        });
    }
}

// Ranges are handed over for axes with fixed limits too; those only store them for a later return
// to automatic. An axis without a finite point on a visible curve keeps its last range. Of the
// axes, just the added ones are shown or hidden here.
void TYRKChart::RefreshAutomaticAxes() {
    for (TYRKChartAxis* axis : Axes()) {
        const bool horizontal = axis->orientation() == Qt::Horizontal;
        bool any = false;
        double lo = 0;
        double hi = 0;
        for (QAbstractSeries* s : chart()->series()) {
            if (!s->isVisible() || !s->attachedAxes().contains(axis)) continue;
            for (const QPointF& p : RangePointsOf(s)) {
                const double v = horizontal ? p.x() : p.y();
                if (!std::isfinite(v)) continue;
                if (!any) {
                    lo = hi = v;
                    any = true;
                } else {
                    lo = std::min(lo, v);
                    hi = std::max(hi, v);
                }
            }
        }
        if (any) axis->SetAutomaticRange(lo, hi);
    }
    for (TYRKChartAxis* axis : fAddedAxes) {
        bool used = false;
        for (QAbstractSeries* s : chart()->series())
            used = used || (s->isVisible() && s->attachedAxes().contains(axis));
        if (axis->isVisible() != used) axis->setVisible(used);
    }
}

void TYRKChart::SetAxisValues(TYRKChartAxis* Axis, bool AutoIncrement) {
    if (!Axis) return;
    const Extended lo = Axis->Automatic() ? Axis->AutomaticMinimum() : Axis->Minimum();
    const Extended hi = Axis->Automatic() ? Axis->AutomaticMaximum() : Axis->Maximum();
    // Done before the range test, so the increment is reset even when the range is empty.
    if (AutoIncrement) Axis->SetIncrement(0);
    if (!(hi > lo)) return;
    // The number of decimals follows a fiftieth of the range. From 0 to 100 that is 2, steps is 0
    // and the format "#,##0.0"; from 0 to 0.2 it is 0.004, steps is -2 and the format "#,##0.0##".
    const auto steps = int32_t(std::trunc(std::log10(std::fabs((hi - lo) / 50))));
    // Taking lo when hi is 0 avoids the logarithm of zero; lo cannot be 0 then, as it lies below
    // hi.
    const auto digits = int32_t(std::trunc(std::log10(std::fabs(hi != 0 ? hi : lo)))) + 1;
    const Extended absLo = std::fabs(lo);
    const Extended absHi = std::fabs(hi);
    QString format;
    // Very large or very small limits get an exponent. From 0 to 200000 steps is 3 and digits 6,
    // so 6 - 3 - 1 = 2 optional places give "0.0## E+0".
    if (absLo > 99999 || absHi > 99999 || (absLo < 0.001L && absHi < 0.001L))
        format = QStringLiteral("0.0") + QString(std::max(digits - steps - 1, 0), u'#') +
                 QStringLiteral(" E+0");
    else
        format = QStringLiteral("#,##0.0") + QString(std::max(1 - steps, 1) - 1, u'#');
    Axis->SetValuesFormat(format);
}

void TYRKChart::BuildAxisTitles() {
    fAutoTitles = true;
    QString left;
    QString right;
    for (QAbstractSeries* s : chart()->series()) {
        if (!s->isVisible() || !IsLineSeries(s)) continue;
        QString& title = s->attachedAxes().contains(fLeftAxis) ? left : right;
        // Later curves go in front: A, B and C on one axis give "C, B, A". A curve that is not on
        // the left axis counts towards the right title, and an empty right title hides that axis.
        title = title.isEmpty() ? s->name() : s->name() + QStringLiteral(", ") + title;
    }
    fLeftAxis->setTitleText(left);
    fRightAxis->setTitleText(right);
    fRightAxis->setVisible(!right.isEmpty());
}

// ---- Properties ----

void TYRKChart::SetAutoColor(bool Value) {
    fAutoColor = Value;
    if (Value) chart()->setBackgroundBrush(ToQColor(GetFQColor(cciColoredBg, 0)));
}

void TYRKChart::SetAutoTitles(bool Value) {
    if (Value == fAutoTitles) return;
    fAutoTitles = Value;
    if (Value) BuildAxisTitles();
}

void TYRKChart::SetActiveLegend(bool Value) {
    if (Value == fActiveLegend) return;
    fActiveLegend = Value;
    if (!Value) fClickLegend->SetSelectedLegendIndex(-1);
}

void TYRKChart::SetActiveSeriesStyle(bool Value) {
    fActiveSeriesStyle = Value;
}

void TYRKChart::SetActiveSeriesTime(int32_t Value) {
    fActiveSeriesTime = Value;
    fSeriesMouseTimer->setInterval(Value);
}

// ---- Ruler ----

QRect TYRKChart::PlotRect() const {
    const QRectF scene = chart()->mapRectToScene(chart()->plotArea());
    // A QRect built from two corners includes the second one, so one pixel is taken off. An area
    // from 10 to 110 then has 100 columns, 10 to 109.
    return QRect(mapFromScene(scene.topLeft()), mapFromScene(scene.bottomRight()) - QPoint(1, 1));
}

QRect TYRKChart::LegendRect() const {
    const QLegend* legend = chart()->legend();
    if (!legend->isVisible()) return {};
    return mapFromScene(legend->sceneBoundingRect()).boundingRect();
}

void TYRKChart::SetRulerVisible(bool Value) {
    if (Value == fRulerVisible) return;
    fRulerVisible = Value;
    // A chart without curves keeps the position for its first curve.
    if (Value && fRulerPosition > 0 && SeriesCount() > 0)
        PositionRuler(fRulerPosition);
    else if (!Value)
        HideRuler();
}

void TYRKChart::SetRulerPosition(Extended Value) {
    if (Value != fRulerPosition && SeriesCount() > 0) PositionRuler(Value);
}

// Needs a curve, because the chart converts a value to a position through the axes of a series.
// Only the x of the result is used. The position is stored even when it falls outside the plot, so
// the ruler can return once the range includes it again.
bool TYRKChart::PositionRuler(Extended Value) {
    if (SeriesCount() == 0)
        throw EYRKExtCtrls(QStringLiteral("Unable to position ruler. YRKChart ") + objectName() +
                           QStringLiteral(" has no series."));
    const QPointF position = chart()->mapToPosition(QPointF(double(Value), 0), SeriesAt(0));
    const QPoint pixel = mapFromScene(chart()->mapToScene(position));
    const bool result = PositionRulerByCoord(pixel.x());
    fRulerPosition = Value;
    return result;
}

bool TYRKChart::PositionRulerByCoord(int32_t X) {
    const QRect plot = PlotRect();
    // The top of the plot stands in for y, so the column alone decides. The flag set here is what
    // CalcYValue requires before it reads a value.
    if (fRulerVisible && plot.contains(X, plot.top())) {
        fRuler->setGeometry(X, plot.top(), Scale(1), plot.height());
        fRuler->raise();
        fValidRulerPosition = true;
    } else {
        HideRuler();
        fValidRulerPosition = false;
    }
    return fValidRulerPosition;
}

void TYRKChart::HideRuler() {
    fRuler->move(Scale(-10), fRuler->y());
}

// The result stays NA without a curve, without a valid ruler position, or for an X outside the
// curve. The points must be sorted by x, rising or falling; comparing the first and last tells
// which, and i becomes the first point at or past X in that direction.
void TYRKChart::CalcYValue(int32_t Curve, Extended X) {
    fRulerYValue = NA();
    if (Curve == -1 || !fValidRulerPosition || MathUtil::IsNA(X)) return;
    const QList<QPointF> points = PointsOf(SeriesAt(Curve));
    if (points.isEmpty()) return;
    const bool descending = points.last().x() < points.first().x();
    qsizetype i = -1;
    Extended lo = points.first().x();
    Extended hi = lo;
    for (qsizetype k = 0; k < points.size(); ++k) {
        const Extended xk = points[k].x();
        lo = std::min(lo, xk);
        hi = std::max(hi, xk);
        if (i < 0 && (descending ? X >= xk : X <= xk)) i = k;
    }
    if (i < 0 || X < lo || X > hi) return;
    if (i == 0) {
        fRulerYValue = points[0].y();
        return;
    }
    const Extended xi = points[i].x();
    const Extended yi = points[i].y();
    const Extended xp = points[i - 1].x();
    const Extended yp = points[i - 1].y();
    if (fRulerYValueInterpolation)
        fRulerYValue = xp == xi ? yi : yi + (yp - yi) * (X - xi) / (xp - xi);
    else
        fRulerYValue = X >= xi ? yi : yp;
}

// ---- Active curve and legend ----

bool TYRKChart::UseActiveLegend() const {
    // A single curve leaves nothing to choose, so the chart then uses its own fActiveCurveNo. The
    // legend's choice and that field are separate, and adding a second curve switches from one to
    // the other.
    return fActiveLegend && SeriesCount() > 1;
}

int32_t TYRKChart::ActiveCurveNo() const {
    return UseActiveLegend() ? fClickLegend->ActiveCurveNo() : fActiveCurveNo;
}

void TYRKChart::SetActiveCurveNo(int32_t Value) {
    // Numbers past the last curve are ignored; -1 passes and means no active curve.
    if (Value >= SeriesCount()) return;
    if (UseActiveLegend())
        fClickLegend->SetActiveCurveNo(Value);
    else
        fActiveCurveNo = Value;
}

int32_t TYRKChart::HighlightedCurveNo() const {
    return UseActiveLegend() ? fClickLegend->HighlightedCurveNo() : -1;
}

int32_t TYRKChart::GetIndexOfSeries(const QString& Title) const {
    return UseActiveLegend() ? fClickLegend->LookForActiveCurveNo(Title) : -1;
}

bool TYRKChart::LegendVisible() const {
    return fClickLegend->LegendVisible();
}

void TYRKChart::SetLegendVisible(bool Value) {
    fClickLegend->SetLegendVisible(Value);
    chart()->legend()->setVisible(Value);
}

TColor TYRKChart::LegendColor() const {
    return fClickLegend->LegendColor();
}

void TYRKChart::SetLegendColor(TColor Value) {
    const TColor color = WantFluvon6Style() ? clBtnFace : Value;
    fClickLegend->SetLegendColor(color);
    QLegend* legend = chart()->legend();
    legend->setBackgroundVisible(true);
    legend->setBrush(ToQColor(color));
    legend->setPen(Qt::NoPen);
}

int32_t TYRKChart::LegendTop() const {
    return fClickLegend->Y1();
}

int32_t TYRKChart::LegendLeft() const {
    return fClickLegend->X1();
}

int32_t TYRKChart::LegendRight() const {
    return fClickLegend->X2();
}

void TYRKChart::SetLegendCaptionVisible(bool Value) {
    if (Value == fLegendCaptionVisible) return;
    fLegendCaptionVisible = Value;
    ApplyLegendCaptionRoom();
    if (!LegendCaptionText().isEmpty()) viewport()->update();
}

void TYRKChart::SetLegendCaptionText(const QString& Value) {
    if (Value == LegendCaptionText()) return;
    fLegendCaption = Value.isEmpty() ? QStringList() : Value.split(u'\n');
    ApplyLegendCaptionRoom();
    if (fLegendCaptionVisible) viewport()->update();
}

void TYRKChart::ApplyLegendCaptionRoom() {
    // A legend beside the plot reaches up to the chart's margin: the caption
    // above its rows needs room of its own there.
    const int32_t lines = fLegendCaptionVisible ? int32_t(fLegendCaption.size()) : 0;
    const int32_t room =
        lines > 0 ? QFontMetrics(chart()->legend()->font()).height() * lines + 4 : 0;
    if (room == fLegendCaptionRoom) return;
    QMargins margins = chart()->margins();
    // The room given before is taken off first, so changes others made to the margin survive. With
    // a top margin of 10 and two lines of 15 pixels the room is 34 and the margin 44; without the
    // caption it is 44 - 34 = 10 again.
    margins.setTop(std::max(0, margins.top() - fLegendCaptionRoom + room));
    fLegendCaptionRoom = room;
    chart()->setMargins(margins);
}

// Runs at the end of a paint, when the legend has its final place. Order matters: Clear, then
// every title, then the rows from top to bottom, because AddEntry divides by the number of titles.
void TYRKChart::ReadLegendEntries() {
    if (!UseActiveLegend()) return;
    QLegend* legend = chart()->legend();
    const QRect rect = LegendRect();
    if (OnGetLegendRect) OnGetLegendRect(this, rect);
    fClickLegend->Clear(rect.left(), rect.left() + rect.width());
    if (!legend->isVisible()) return;

    QList<QLegendMarker*> markers;
    for (QLegendMarker* marker : legend->markers())
        if (marker->isVisible()) markers << marker;
    if (legend->reverseMarkers()) std::reverse(markers.begin(), markers.end());
    QList<QGraphicsObject*> items;
    CollectMarkerItems(legend, items);
    // The order of the scene's child items need not be the order on screen, so the items are
    // sorted by their top edge to pair them with the markers.
    std::sort(items.begin(), items.end(), [](const QGraphicsObject* a, const QGraphicsObject* b) {
        return a->sceneBoundingRect().top() < b->sceneBoundingRect().top();
    });
    // Only a legend whose rows can be told apart is clickable.
    if (items.size() != markers.size()) return;

    for (qsizetype row = 0; row < markers.size(); ++row) {
        QLegendMarker* marker = markers[row];
        const QAbstractSeries* series = marker->series();
        QString text = series ? series->name() : marker->label();
        // Callbacks get the place in the unreversed order: with three reversed markers row 0 has
        // index 2.
        const auto index = int32_t(legend->reverseMarkers() ? markers.size() - 1 - row : row);
        if (OnGetLegendText) {
            OnGetLegendText(this, index, text);
            // Compared first because this runs within a paint; setting the label every time could
            // ask for the next paint again and again.
            if (marker->label() != text) marker->setLabel(text);
        }
        fClickLegend->SetEntryTitle(index, text);
    }
    for (qsizetype row = 0; row < items.size(); ++row) {
        const QPoint topLeft = mapFromScene(items[row]->sceneBoundingRect().topLeft());
        const auto index = int32_t(row);
        fClickLegend->AddEntry(topLeft.x(), topLeft.y(), index);
        // The row height is final only after the last row, so the arrow waits for it.
        if (row == items.size() - 1 && fClickLegend->ActiveCurveNo() != -1)
            fClickLegend->DrawArrow();
        if (OnGetLegendPos) OnGetLegendPos(this, index, topLeft.x(), topLeft.y());
    }
}

void TYRKChart::DoActiveCurveChanged() {
    // The value for the new curve at the unchanged ruler position is ready before the handler
    // runs, which can therefore read it.
    CalcYValue(ActiveCurveNo(), fRulerXValue);
    if (OnActiveCurveChanged) OnActiveCurveChanged(this);
}

// ---- Curve highlighting ----

Qt::CursorShape TYRKChart::OriginalCursor() const {
    return viewport()->cursor().shape();
}

void TYRKChart::SetOriginalCursor(Qt::CursorShape Value) {
    ApplyCursor(Value);
    fRuler->setCursor(Value);
    if (Value != Qt::ArrowCursor) fStoredCursor = Value;
}

void TYRKChart::ApplyCursor(Qt::CursorShape Shape) {
    if (viewport()->cursor().shape() != Shape) viewport()->setCursor(Shape);
}

void TYRKChart::SeriesHovered(QAbstractSeries* Series, bool State) {
    // Kept up to date even with the active style off, since PartAt depends on it. Leaving clears
    // it only for the same curve, as the enter of the next curve may arrive before the leave of
    // the last.
    if (State)
        fSeriesUnderMouse = Series;
    else if (fSeriesUnderMouse == Series)
        fSeriesUnderMouse = nullptr;
    if (!fActiveSeriesStyle) return;
    if (State)
        DoOnSeriesMouseEnter(Series);
    else
        SetTimerForMouseLeave(Series);
}

void TYRKChart::DoOnSeriesMouseEnter(QAbstractSeries* Series) {
    if (!Series) return;
    // This comes before the pen is widened, because it ends the previous highlight and narrows
    // that pen. When the same curve is entered twice its width goes from 3 back to 1 and to 3
    // again instead of growing.
    SetHighlightedSeries(Series);
    if (OnSeriesMouseEnter) OnSeriesMouseEnter(Series);
    WidenPen(Series, Scale(2));
}

void TYRKChart::DoOnSeriesMouseLeave(QAbstractSeries* Series) {
    if (!Series) return;
    if (OnSeriesMouseLeave) OnSeriesMouseLeave(Series);
    WidenPen(Series, -Scale(2));
}

void TYRKChart::SetTimerForMouseLeave(QAbstractSeries* /*Series*/) {
    // The highlight outlasts the mouse by the timer's interval, and starting a running timer
    // begins the wait anew.
    fSeriesMouseTimer->start();
}

void TYRKChart::SeriesMouseTimerAction() {
    SetHighlightedSeries(nullptr);
    fSeriesMouseTimer->stop();
}

// The old curve gets its leave handler and pen width back before the new one is noted. Null ends
// the highlight; the tool tips are then cleared only if no curve's hint is still current.
void TYRKChart::SetHighlightedSeries(QAbstractSeries* Series) {
    if (fHighlightedSeries) DoOnSeriesMouseLeave(fHighlightedSeries);
    fHighlightedSeries = Series;
    if (IsLineSeries(Series)) {
        DoShowSeriesHint(Series);
    } else if (!fHintSeries) {
        setToolTip(QString());
        fRuler->setToolTip(QString());
    }
}

void TYRKChart::DoShowSeriesHint(QAbstractSeries* Series) {
    if (!Series) return;
    QString hint = Series->name();
    if (OnBeforeShowSeriesHint) OnBeforeShowSeriesHint(this, hint, Series);
    setToolTip(hint);
    fRuler->setToolTip(hint);
    // The tip pops up only when the curve changes, as showing it on every move would make it
    // flicker. The ruler carries the same tip because it may lie between the mouse and the curve.
    if (Series != fHintSeries && isVisible())
        QToolTip::showText(viewport()->mapToGlobal(fMousePoint), hint, this);
    fHintSeries = Series;
}

void TYRKChart::DoOnSeriesClick(QAbstractSeries* Series) {
    // A handler replaces the built-in selection of the clicked curve; it does not add to it.
    if (OnSeriesClick)
        OnSeriesClick(Series);
    else if (fActiveLegend && Series)
        fClickLegend->SetAvtiveCurveTitle(Series->name());
}

void TYRKChart::DoOnRulerClick() {
    // The click landed on the ruler, so the highlighted curve is taken as the one that was meant.
    if (fActiveLegend && fHighlightedSeries)
        fClickLegend->SetAvtiveCurveTitle(fHighlightedSeries->name());
}

TYRKChart::TChartPart TYRKChart::PartAt(const QPoint& Point) const {
    // The curve is tested first, since it lies inside the plot and would otherwise be reported as
    // Plot. An axis owns the whole strip beside the plot on its side, but only while it is
    // visible.
    if (fSeriesUnderMouse) return TChartPart::Series;
    if (LegendRect().contains(Point)) return TChartPart::Legend;
    const QRect plot = PlotRect();
    if (plot.contains(Point)) return TChartPart::Plot;
    const bool besideVertically = Point.y() >= plot.top() && Point.y() <= plot.bottom();
    const bool besideHorizontally = Point.x() >= plot.left() && Point.x() <= plot.right();
    if ((besideVertically && Point.x() < plot.left() && fLeftAxis->isVisible()) ||
        (besideVertically && Point.x() > plot.right() && fRightAxis->isVisible()) ||
        (besideHorizontally && Point.y() > plot.bottom() && fBottomAxis->isVisible()) ||
        (besideHorizontally && Point.y() < plot.top() && fTopAxis->isVisible()))
        return TChartPart::Axis;
    return TChartPart::None;
}

bool TYRKChart::AxisOrTitleAt(const QPoint& Point) const {
    if (PartAt(Point) == TChartPart::Axis) return true;
    const QChart* c = chart();
    if (c->title().isEmpty()) return false;
    // The title stands centred above the plot, one text line high.
    const QRect plot = PlotRect();
    const QRect area = mapFromScene(c->sceneBoundingRect()).boundingRect();
    const QFontMetrics metrics(c->titleFont());
    const int halfWidth = metrics.horizontalAdvance(c->title()) / 2 + 4;
    return Point.y() >= area.top() && Point.y() < plot.top() &&
           std::abs(Point.x() - area.center().x()) <= halfWidth && !LegendRect().contains(Point);
}

// Works in two parts. The first adapts cursor, ruler visibility, hint and legend row, with errors
// swallowed; the second moves the ruler and reads values, and runs even if the first failed.
void TYRKChart::DoMouseMove(QObject* Sender, Qt::KeyboardModifiers Shift, int32_t X, int32_t Y) {
    const QPoint point(X, Y);
    QWidget* form = window();
    try {
        if (!fRulerFixed && focusPolicy() != Qt::NoFocus && form->isActiveWindow()) setFocus();
        switch (PartAt(point)) {
        case TChartPart::Axis:
            fMousePoint = point;
            ApplyCursor(Qt::ArrowCursor);
            fRuler->show();
            break;
        case TChartPart::Series: {
            QAbstractSeries* series = fSeriesUnderMouse;
            fMousePoint = point;
            ApplyCursor(Qt::ArrowCursor);
            // Over an active line the ruler steps aside, so that it does not cover the curve that
            // should get the hover and the click. A fixed ruler stays.
            fRuler->setVisible(fRulerFixed || !fActiveSeriesStyle || !IsLineSeries(series));
            if ((qobject_cast<QAreaSeries*>(series) || qobject_cast<QScatterSeries*>(series)) &&
                fStoredCursor)
                ApplyCursor(*fStoredCursor);
            if (Y < PlotRect().bottom()) DoShowSeriesHint(series);
            break;
        }
        case TChartPart::Plot:
            fHintSeries = nullptr;
            if (fStoredCursor) ApplyCursor(*fStoredCursor);
            fRuler->show();
            break;
        case TChartPart::Legend:
        case TChartPart::None:
            fHintSeries = nullptr;
            ApplyCursor(Qt::ArrowCursor);
            fRuler->show();
            break;
        }
        if (UseActiveLegend() && LegendVisible()) fClickLegend->HighLight(X, Y);
    } catch (...) {
    }

    if ((form->isActiveWindow() || !form->isVisible()) && !fRulerFixed && fAutoRuler) {
        const int32_t curve = ActiveCurveNo();
        QAbstractSeries* series = SeriesAt(curve);
        const QList<QPointF> points = PointsOf(series);
        // Without an active curve that has points the ruler still follows the mouse by pixel, but
        // there is nothing to read, so the values become NA.
        if (points.isEmpty()) {
            PositionRulerByCoord(X);
            fRulerYValue = NA();
            fRulerXValue = NA();
            fRulerXLabel.clear();
        } else {
            const Extended value =
                chart()->mapToValue(chart()->mapFromScene(mapToScene(point)), series).x();
            if (PositionRuler(value)) {
                fRulerXValue = value;
                fRulerXLabel.clear();
                // A stair curve holds its value from one point to the next, so the reading goes to
                // the last point at or left of the mouse. With points at 1, 2 and 3 and the mouse
                // at 2.6, the loop stops at 2 and takes that point's label.
                if (YRKExtCtrls::Stairs(series))
                    for (qsizetype i = points.size() - 1; i >= 1; --i)
                        if (points[i].x() <= value) {
                            fRulerXValue = points[i].x();
                            fRulerXLabel = YRKExtCtrls::PointLabel(series, int32_t(i));
                            break;
                        }
                CalcYValue(curve, value);
            } else {
                fRulerXValue = NA();
                fRulerYValue = NA();
                fRulerXLabel.clear();
            }
        }
    }
    if (OnMouseMove) OnMouseMove(Sender, Shift, X, Y);
}

// ---- Fonts ----

void TYRKChart::ResizeFonts() {
    // Runs on every paint, hence the comparison before each set: a font set without need would
    // cause another layout and paint. A size of 0 or less leaves the font alone.
    QChart* c = chart();
    auto sized = [](QFont Font, int32_t Points) {
        if (Points > 0 && Font.pointSize() != Points) Font.setPointSize(Points);
        return Font;
    };
    const QFont title = sized(c->titleFont(), fDefaultTitleFontSize);
    if (title != c->titleFont()) c->setTitleFont(title);
    // An axis font height of its own wins over the default size.
    if (fAxisLabelHeight == 0)
        for (TYRKChartAxis* axis : Axes()) {
            const QFont labels = sized(axis->labelsFont(), fDefaultAxisFontSize);
            if (labels != axis->labelsFont()) axis->setLabelsFont(labels);
            const QFont titles = sized(axis->titleFont(), fDefaultAxisFontSize);
            if (titles != axis->titleFont()) axis->setTitleFont(titles);
        }
    const QFont legend = sized(c->legend()->font(), fDefaultAxisFontSize);
    if (legend != c->legend()->font()) c->legend()->setFont(legend);
}

void TYRKChart::SetFontName(const QString& Value) {
    if (Value == fFontName || Value.isEmpty()) return;
    fFontName = Value;
    QChart* c = chart();
    auto named = [&](QFont Font) {
        Font.setFamily(Value);
        return Font;
    };
    c->setTitleFont(named(c->titleFont()));
    c->legend()->setFont(named(c->legend()->font()));
    for (TYRKChartAxis* axis : Axes()) {
        axis->setTitleFont(named(axis->titleFont()));
        axis->setLabelsFont(named(axis->labelsFont()));
    }
}

// The height is in pixels. While it is not 0, ResizeFonts leaves the axis fonts alone, as it would
// otherwise put its point size in place of the pixel size at the next paint; 0 returns to the
// default size.
void TYRKChart::SetAxisLabelHeight(int32_t Value) {
    if (Value == fAxisLabelHeight) return;
    fAxisLabelHeight = Value;
    if (Value == 0) {
        ResizeFonts();
        return;
    }
    for (TYRKChartAxis* axis : Axes()) {
        QFont titles = axis->titleFont();
        titles.setPixelSize(Value);
        axis->setTitleFont(titles);
        QFont labels = axis->labelsFont();
        labels.setPixelSize(Value);
        axis->setLabelsFont(labels);
    }
}

void TYRKChart::SetDefaultTitleFontSize(int32_t Value) {
    fDefaultTitleFontSize = Value;
    ResizeFonts();
}

void TYRKChart::SetDefaultAxisFontSize(int32_t Value) {
    fDefaultAxisFontSize = Value;
    ResizeFonts();
}

// ---- Events ----

void TYRKChart::UpdateAxisLengths() {
    const QRectF plot = chart()->plotArea();
    // Vertical axes get the height and horizontal ones the width of the plot; an unchanged length
    // does nothing.
    for (TYRKChartAxis* axis : Axes())
        axis->SetPixelLength(
            int32_t(axis->orientation() == Qt::Vertical ? plot.height() : plot.width()));
}

void TYRKChart::DoAfterDraw() {
    // The paint may follow a new size or range, so the same value can belong to another pixel
    // column and the ruler is placed again.
    if (fRulerVisible && fRulerPosition > 0 && SeriesCount() > 0) PositionRuler(fRulerPosition);
    if (OnAfterDraw) OnAfterDraw(this);
}

// Fonts and the two handlers come before the base class paints, so what they change shows in this
// paint. Caption and legend rows come after it, as they need the legend's place.
void TYRKChart::paintEvent(QPaintEvent* Event) {
    ResizeFonts();
    if (OnPaint) OnPaint(this);
    if (OnBeforeDrawChart) OnBeforeDrawChart(this);
    QChartView::paintEvent(Event);
    // Qt Charts legends have no title of their own: the caption is drawn above the rows.
    const QRect legend = LegendRect();
    if (fLegendCaptionVisible && !fLegendCaption.isEmpty() && legend.isValid()) {
        QPainter painter(viewport());
        painter.setFont(chart()->legend()->font());
        painter.setPen(chart()->legend()->labelColor());
        const int32_t height = painter.fontMetrics().height() * int32_t(fLegendCaption.size());
        painter.drawText(QRect(legend.left(), legend.top() - height - 2, legend.width(), height),
                         Qt::AlignLeft | Qt::AlignBottom, LegendCaptionText());
    }
    ReadLegendEntries();
    DoAfterDraw();
}

void TYRKChart::mouseMoveEvent(QMouseEvent* Event) {
    // The scene first: its hover events tell which curve is under the mouse.
    QChartView::mouseMoveEvent(Event);
    const QPoint p = Event->position().toPoint();
    DoMouseMove(this, Event->modifiers(), p.x(), p.y());
}

void TYRKChart::mouseDoubleClickEvent(QMouseEvent* Event) {
    QChartView::mouseDoubleClickEvent(Event);
    if (OnDblClick) OnDblClick(this);
}

void TYRKChart::focusOutEvent(QFocusEvent* Event) {
    QChartView::focusOutEvent(Event);
    // The corner lies outside the legend rows, so this ends any row highlight when the focus goes.
    fClickLegend->HighLight(0, 0);
    if (OnExit) OnExit(this);
}

void TYRKChart::resizeEvent(QResizeEvent* Event) {
    QChartView::resizeEvent(Event);
    UpdateAxisLengths();
}

bool TYRKChart::eventFilter(QObject* Watched, QEvent* Event) {
    const bool ruler = Watched == fRuler;
    // The legend's bevel reports events while the legend is being built.
    const bool bevel = fClickLegend && Watched == fClickLegend->BevelHighlight();
    // Releasing the left button inside the widget counts as the click, while a release after
    // dragging out of it does not. Returning true keeps the event from the widget itself.
    if ((ruler || bevel) && Event->type() == QEvent::MouseButtonRelease) {
        const auto* mouse = static_cast<QMouseEvent*>(Event);
        const auto* widget = static_cast<QWidget*>(Watched);
        if (mouse->button() == Qt::LeftButton &&
            widget->rect().contains(mouse->position().toPoint())) {
            if (ruler)
                DoOnRulerClick();
            else
                fClickLegend->LegendClick();
            return true;
        }
    }
    if (ruler && Event->type() == QEvent::MouseButtonDblClick && OnDblClick) {
        OnDblClick(this);
        return true;
    }
    return QChartView::eventFilter(Watched, Event);
}

// ---- Stairs and point labels ----

namespace YRKExtCtrls {

namespace {
// Both facts are dynamic properties of the series object, so they need no class of their own,
// travel with the curve and vanish with it.
constexpr const char* cStairsProperty = "YRKStairs";
constexpr const char* cPointLabelsProperty = "YRKPointLabels";
} // namespace

void SetStairs(QXYSeries* Series, bool Value) {
    if (Series) Series->setProperty(cStairsProperty, Value);
}

bool Stairs(const QAbstractSeries* Series) {
    // The class test comes first and also rejects null, so the property is read only from an
    // existing line curve.
    return IsLineSeries(Series) && Series->property(cStairsProperty).toBool();
}

void SetPointLabels(QXYSeries* Series, const QStringList& Labels) {
    if (Series) Series->setProperty(cPointLabelsProperty, Labels);
}

QString PointLabel(const QAbstractSeries* Series, int32_t Index) {
    if (!Series) return {};
    const QStringList labels = Series->property(cPointLabelsProperty).toStringList();
    // A missing label list is empty, so an index without a label gives an empty text.
    return Index >= 0 && Index < labels.size() ? labels[Index] : QString();
}

} // namespace YRKExtCtrls
