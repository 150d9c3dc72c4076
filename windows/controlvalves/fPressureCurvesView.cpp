// The view commands of the operating characteristics: the title colours of
// the selected chart, zoom and panning per chart, "Zoom rueckgaengig", the
// curve choice of each chart, the full-screen view, help clicks on charts,
// curves and control-range bars, and the noise spectrum at the ruler.
#include "windows/controlvalves/fPressureCurves.h"

#include "base/controls/YRKExtCtrlsChart.h"
#include "base/forms/GraphicProc.h"
#include "base/forms/YRKComCtrls.h"
#include "base/help/UHelpContextIDs.h"
#include "base/rtl/Translate.h"
#include "core/windows/FFluvon.h"
#include "modules/controlvalves/SCMControlValves.h"
#include "windows/controlvalves/fVDMA89.h"

#include <QAction>
#include <QApplication>
#include <QAreaSeries>
#include <QBrush>
#include <QChart>
#include <QContextMenuEvent>
#include <QGraphicsRectItem>
#include <QGraphicsTextItem>
#include <QHelpEvent>
#include <QLineSeries>
#include <QLinearGradient>
#include <QMenu>
#include <QMouseEvent>
#include <QPainterPath>
#include <QPointer>
#include <QScatterSeries>

#include <algorithm>
#include <cmath>

using GraphicProc::ToQColor;

namespace {

QString Tr(const char* Text) {
    return Rtl::Translate(QString::fromUtf8(Text));
}

// The property of a chart that says whether the right mouse button pans it.
constexpr const char* cPanning = "fqPanning";
// The property that holds the help context of a series or chart, and the
// data keys of a control-range bar for its name and help context.
constexpr const char* cHelpContext = "HelpContext";
constexpr int cBarName = 1;
constexpr int cBarHelpContext = 2;

// How far from a curve, in pixels, a click still hits it.
constexpr double cHitDistance = 4;

double DistanceToSegment(const QPointF& P, const QPointF& A, const QPointF& B) {
    const QPointF ab = B - A;
    const double length2 = QPointF::dotProduct(ab, ab);
    const double t =
        length2 > 0 ? std::clamp(QPointF::dotProduct(P - A, ab) / length2, 0.0, 1.0) : 0.0;
    const QPointF nearest = A + t * ab;
    return std::hypot(P.x() - nearest.x(), P.y() - nearest.y());
}

// The title item of a chart: the text item above the plot that shows the
// title (the chart may shorten a long one).
QGraphicsTextItem* TitleItem(QChart* Chart) {
    if (!Chart || Chart->title().isEmpty()) return nullptr;
    QGraphicsTextItem* above = nullptr;
    QList<QGraphicsItem*> items = Chart->childItems();
    while (!items.isEmpty()) {
        QGraphicsItem* item = items.takeFirst();
        items += item->childItems();
        auto* text = qgraphicsitem_cast<QGraphicsTextItem*>(item);
        if (!text || !text->isVisible()) continue;
        if (text->toPlainText() == Chart->title()) return text;
        const QRectF box = Chart->mapFromItem(text, text->boundingRect()).boundingRect();
        if (box.bottom() <= Chart->plotArea().top() && (!above || box.top() < above->y()))
            above = text;
    }
    return above;
}

} // namespace

// ---- chart selection and title colours ----------------------------------------------

TFormPressureCurves::tTitleColors TFormPressureCurves::TitleColors(bool Selected) {
    const TColor background = GraphicProc::cCustomBKColor;
    if (Selected)
        return {GraphicProc::ColDarken(background, 0.2), GraphicProc::ColLighten(background, 0.3),
                GraphicProc::clWhite};
    return {GraphicProc::ColLighten(background, 0.5), GraphicProc::ColLighten(background, 0),
            GraphicProc::clWhite};
}

QGraphicsRectItem* TFormPressureCurves::TitleBand(const TYRKChart* Chart) const {
    for (std::size_t g = 0; g < FViews.size(); ++g)
        if (FViews[g] == Chart) return fTitleBands[g];
    return nullptr;
}

TFormPressureCurves::tTitleColors
TFormPressureCurves::ChartTitleColors(const TYRKChart* Chart) const {
    tTitleColors colors{GraphicProc::clNone, GraphicProc::clNone, GraphicProc::clNone};
    QGraphicsRectItem* band = TitleBand(Chart);
    if (!band) return colors;
    colors.Font = GraphicProc::FromQColor(Chart->chart()->titleBrush().color());
    if (const QGradient* gradient = band->brush().gradient();
        gradient && gradient->stops().size() >= 2) {
        colors.GradientStart = GraphicProc::FromQColor(gradient->stops().first().second);
        colors.Color = GraphicProc::FromQColor(gradient->stops().last().second);
    }
    return colors;
}

void TFormPressureCurves::ApplyTitleColors(TYRKChart* Chart, bool Selected) {
    const std::size_t g =
        std::size_t(std::find(FViews.begin(), FViews.end(), Chart) - FViews.begin());
    if (g >= FViews.size()) return;
    const tTitleColors colors = TitleColors(Selected);
    fTitleSelected[g] = Selected;
    // From the start colour at the top down to the title colour.
    QLinearGradient gradient(0, 0, 0, 1);
    gradient.setCoordinateMode(QGradient::ObjectBoundingMode);
    gradient.setColorAt(0, ToQColor(colors.GradientStart));
    gradient.setColorAt(1, ToQColor(colors.Color));
    fTitleBands[g]->setBrush(QBrush(gradient));
    Chart->chart()->setTitleBrush(QBrush(ToQColor(colors.Font)));
}

void TFormPressureCurves::RefreshTitleBands() {
    for (std::size_t g = 0; g < FViews.size(); ++g) {
        TYRKChart* view = FViews[g];
        QGraphicsRectItem* band = fTitleBands[g];
        if (!view || !band) continue;
        QGraphicsTextItem* title = TitleItem(view->chart());
        band->setVisible(title != nullptr);
        if (!title) continue;
        if (band->parentItem() != title->parentItem() || band->zValue() != title->zValue()) {
            // Right below the title, above the chart's background.
            band->setParentItem(title->parentItem());
            band->setZValue(title->zValue());
            band->stackBefore(title);
        }
        const QRectF text = title->mapRectToParent(title->boundingRect());
        const qreal pad = Scale(6);
        const QRectF rect = text.adjusted(-pad, 0, pad, 0);
        if (band->rect() != rect) band->setRect(rect);
    }
}

void TFormPressureCurves::SetSelectedChart(TYRKChart* Chart) {
    if (!Chart || Chart == fSelectedChart || MenuOpen()) return;
    fSelectedChart = Chart;
    if (!isVisible()) return;
    for (TYRKChart* view : FViews)
        if (view) ApplyTitleColors(view, view == Chart);
    TFormCustomCurves::SetSelectedChart(Chart);
}

TYRKChart* TFormPressureCurves::CommandChart() const {
    // The keys step along the dynamic-pressure chart as long as none is selected.
    return fSelectedChart ? fSelectedChart : YRKChartDynamicPressure;
}

// ---- zoom and panning ---------------------------------------------------------------

void TFormPressureCurves::SetZoomMode(bool Value) {
    if (Value == ZoomMode()) return;
    TFormCustomCurves::SetZoomMode(Value);
    for (TYRKChart* chart : FViews) {
        if (!chart) continue;
        chart->setRubberBand(Value ? QChartView::RectangleRubberBand : QChartView::NoRubberBand);
        chart->setProperty(cPanning, Value);
        // The right mouse button pans while zooming: no context menu then.
        chart->setContextMenuPolicy(Value ? Qt::PreventContextMenu : Qt::DefaultContextMenu);
    }
    fPanFrom.reset();
    fZoomFrom.reset();
}

bool TFormPressureCurves::ChartPanning(const TYRKChart* Chart) const {
    return Chart && Chart->property(cPanning).toBool();
}

void TFormPressureCurves::YRKChartZoom(TYRKChart* /*Chart*/) {
    SetZoomMode(false);
}

void TFormPressureCurves::UndoAllZooms() {
    TFormCustomCurves::UndoAllZooms();
    for (TYRKChart* chart : FViews)
        if (chart) chart->chart()->zoomReset();
}

void TFormPressureCurves::UndoSelectedZoom() {
    if (TYRKChart* chart = CommandChart()) chart->chart()->zoomReset();
}

bool TFormPressureCurves::ChartZoomEvent(TYRKChart* Chart, QEvent* Event) {
    const QEvent::Type type = Event->type();
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseMove &&
        type != QEvent::MouseButtonRelease)
        return false;
    const auto* mouse = static_cast<QMouseEvent*>(Event);
    const QPointF at = mouse->position();
    if (ChartPanning(Chart)) {
        if (type == QEvent::MouseButtonPress && mouse->button() == Qt::RightButton) {
            // The zoom before the first pan is the state "Zoom rueckgaengig" returns to.
            if (!Chart->chart()->isZoomed()) Chart->chart()->zoomIn(Chart->chart()->plotArea());
            fPanFrom = at;
            return true;
        }
        if (type == QEvent::MouseMove && fPanFrom && mouse->buttons().testFlag(Qt::RightButton)) {
            const QPointF delta = at - *fPanFrom;
            fPanFrom = at;
            Chart->chart()->scroll(-delta.x(), delta.y());
            return true;
        }
        if (type == QEvent::MouseButtonRelease && mouse->button() == Qt::RightButton) {
            // The chart would zoom out on this release.
            fPanFrom.reset();
            return true;
        }
    }
    if (!ZoomMode() || Chart->rubberBand() == QChartView::NoRubberBand) return false;
    if (type == QEvent::MouseButtonPress && mouse->button() == Qt::LeftButton) {
        fZoomFrom = std::pair{Chart->BottomAxis()->min(), Chart->BottomAxis()->max()};
    } else if (type == QEvent::MouseButtonRelease && mouse->button() == Qt::LeftButton &&
               fZoomFrom) {
        // The chart zooms on this release: the mode ends once it did.
        const std::pair<double, double> from = *fZoomFrom;
        fZoomFrom.reset();
        QPointer<TYRKChart> chart(Chart);
        QMetaObject::invokeMethod(
            this,
            [this, chart, from] {
                if (chart && ZoomMode() &&
                    std::pair{chart->BottomAxis()->min(), chart->BottomAxis()->max()} != from)
                    YRKChartZoom(chart);
            },
            Qt::QueuedConnection);
    }
    return false;
}

// ---- curve choice and full screen ---------------------------------------------------

void TFormPressureCurves::CreateViewItems() {
    const auto action = [this](const char* Name, const char* Caption, const char* Hint) {
        auto* result = new QAction(Tr(Caption), this);
        result->setObjectName(QLatin1String(Name));
        // Translated again with the base's commands.
        result->setProperty("fqOriginalText", QString::fromUtf8(Caption));
        if (Hint) {
            result->setToolTip(Tr(Hint));
            result->setProperty("fqOriginalHint", QString::fromUtf8(Hint));
        }
        addAction(result);
        return result;
    };
    ActionUndoSelectedZoom =
        action("ActionUndoSelectedZoom", "Zoom rueckgaengig", "Zoom rueckgaengig machen");
    connect(ActionUndoSelectedZoom, &QAction::triggered, this, [this] { UndoSelectedZoom(); });
    const struct {
        QAction** Button;
        const char* Name;
        TYRKChart* Chart;
    } buttons[] = {{&dxBarButtonQ1, "dxBarButtonQ1", YRKChartDynamicPressure},
                   {&dxBarButtonQ2, "dxBarButtonQ2", YRKChartCharacteristics},
                   {&dxBarButtonQ3, "dxBarButtonQ3", YRKChartModifiers},
                   {&dxBarButtonQ4, "dxBarButtonQ4", YRKChartStaticPressure}};
    for (const auto& b : buttons) {
        // Named after the chart's title, also after a change of language.
        *b.Button = new QAction(this);
        (*b.Button)->setObjectName(QLatin1String(b.Name));
        addAction(*b.Button);
        TYRKChart* chart = b.Chart;
        connect(*b.Button, &QAction::triggered, this, [chart] { chart->SelectSeries(); });
    }
    RenameCurveMenuItems();

    // The entries stand beside the commands they belong to.
    if (QMenu* view = SubMenu(QStringLiteral("Ansicht"))) {
        QAction* after = nullptr;
        const QList<QAction*> actions = view->actions();
        for (qsizetype i = 0; i < actions.size(); ++i)
            if (actions[i] == ActionSelectCurves && i + 1 < actions.size()) after = actions[i + 1];
        for (QAction* button : {dxBarButtonQ1, dxBarButtonQ2, dxBarButtonQ3, dxBarButtonQ4})
            view->insertAction(after, button);
        view->insertAction(nullptr, ActionUndoSelectedZoom);
        const QList<QAction*> now = view->actions();
        for (qsizetype i = 0; i < now.size(); ++i)
            if (now[i] == ActionNoZoom) {
                view->removeAction(ActionUndoSelectedZoom);
                view->insertAction(i + 1 < now.size() ? now[i + 1] : nullptr,
                                   ActionUndoSelectedZoom);
                break;
            }
    }
    QMenu* popup = PopupMenu1();
    const QList<QAction*> entries = popup->actions();
    const qsizetype noZoom = entries.indexOf(ActionNoZoom);
    popup->insertAction(noZoom >= 0 && noZoom + 1 < entries.size() ? entries[noZoom + 1] : nullptr,
                        ActionUndoSelectedZoom);
    // The chart of the context menu counts for the command chosen in it only.
    connect(popup, &QMenu::aboutToHide, this, [this] {
        QMetaObject::invokeMethod(
            this, [this] { fPopUpSelectedChart = nullptr; }, Qt::QueuedConnection);
    });

    const char* const barNames[3][3] = {
        {"BevelControlRangeQ", "BevelControlExtendedRangeQ", "BevelControlExtendedRangeQHigh"},
        {"BevelControlRangeP", "BevelControlExtendedRangeP", "BevelControlExtendedRangePHigh"},
        {"BevelControlRangeH", "BevelControlExtendedRangeH", "BevelControlExtendedRangeHHigh"}};
    for (std::size_t b = 0; b < ControlRangeBars.size(); ++b) {
        const tControlRangeBars& bars = ControlRangeBars[b];
        QGraphicsRectItem* const items[3] = {bars.Optimal, bars.Extended, bars.ExtendedHigh};
        for (int k = 0; k < 3; ++k)
            if (items[k]) items[k]->setData(cBarName, QString::fromLatin1(barNames[b][k]));
    }

    for (std::size_t g = 0; g < FViews.size(); ++g) {
        auto* band = new QGraphicsRectItem(FViews[g]->chart());
        band->setPen(Qt::NoPen);
        band->setZValue(-0.5);
        fTitleBands[g] = band;
        ApplyTitleColors(FViews[g], false);
        connect(FViews[g]->chart(), &QChart::plotAreaChanged, this,
                [this] { RefreshTitleBands(); });
    }
    RefreshTitleBands();
}

void TFormPressureCurves::RenameCurveMenuItems() {
    const struct {
        QAction* Button;
        TYRKChart* Chart;
    } buttons[] = {{dxBarButtonQ1, YRKChartDynamicPressure},
                   {dxBarButtonQ2, YRKChartCharacteristics},
                   {dxBarButtonQ3, YRKChartModifiers},
                   {dxBarButtonQ4, YRKChartStaticPressure}};
    for (const auto& b : buttons)
        if (b.Button && b.Chart)
            b.Button->setText(u'&' + b.Chart->chart()->title().section(u'\n', 0, 0));
}

void TFormPressureCurves::ActionSelectCurvesExecute() {
    TYRKChart* chart = fPopUpSelectedChart ? fPopUpSelectedChart : CommandChart();
    fPopUpSelectedChart = nullptr;
    if (chart) chart->SelectSeries();
}

void TFormPressureCurves::SelectCurves() {
    if (TYRKChart* chart = CommandChart()) chart->SelectSeries();
}

void TFormPressureCurves::FullScreenView() {
    if (TYRKChart* chart = CommandChart()) chart->FullScreenZoom();
}

// ---- help clicks --------------------------------------------------------------------

int32_t TFormPressureCurves::HelpContextOf(const QObject* Object) const {
    return Object ? Object->property(cHelpContext).toInt() : 0;
}

int32_t TFormPressureCurves::HelpContextOf(const QGraphicsRectItem* Bar) const {
    return Bar ? Bar->data(cBarHelpContext).toInt() : 0;
}

void TFormPressureCurves::ActualizeActionHelpContexts() {
    TFormCustomCurves::ActualizeActionHelpContexts();
    const QString project = OwnerForm() ? OwnerForm()->HelpProjectName() : QString();
    if (project.isEmpty()) return;
    // Only an entry of its own counts: without one the click names what lacks help.
    THelpContextIDs& ids = UHelpContextIDs::ActHelpContextIDs(project);
    const QString form = QString::fromLatin1(metaObject()->className()) + u'.';
    const auto idOf = [&](const QString& Name) {
        return Name.isEmpty() ? 0 : ids.HlpIndexOfIdent(form + Name);
    };
    for (TYRKChart* chart : FViews) {
        chart->setProperty(cHelpContext, idOf(chart->objectName()));
        for (QAbstractSeries* series : chart->chart()->series())
            series->setProperty(cHelpContext, idOf(series->objectName()));
    }
    for (const tControlRangeBars& bars : ControlRangeBars)
        for (QGraphicsRectItem* bar : {bars.Optimal, bars.Extended, bars.ExtendedHigh})
            if (bar) bar->setData(cBarHelpContext, idOf(bar->data(cBarName).toString()));
}

QAbstractSeries* TFormPressureCurves::SeriesAtPoint(TYRKChart* Chart, const QPoint& Point) const {
    if (!Chart) return nullptr;
    QChart* chart = Chart->chart();
    const QPointF at = chart->mapFromScene(Chart->mapToScene(Point));
    if (!chart->plotArea().contains(at)) return nullptr;
    const auto pixels = [chart](const QList<QPointF>& Values, QAbstractSeries* Series) {
        QList<QPointF> result;
        result.reserve(Values.size());
        for (const QPointF& v : Values)
            result.append(chart->mapToPosition(v, Series));
        return result;
    };
    // Curves and points lie over the bands: they are hit first, the
    // latest drawn before the earlier.
    const QList<QAbstractSeries*> series = chart->series();
    for (qsizetype i = series.size() - 1; i >= 0; --i) {
        QAbstractSeries* s = series[i];
        if (!s->isVisible() || qobject_cast<QAreaSeries*>(s)) continue;
        const auto* xy = qobject_cast<QXYSeries*>(s);
        if (!xy) continue;
        const QList<QPointF> points = pixels(xy->points(), s);
        if (qobject_cast<const QScatterSeries*>(xy)) {
            const double radius = static_cast<const QScatterSeries*>(xy)->markerSize() / 2 + 2;
            for (const QPointF& p : points)
                if (std::hypot(p.x() - at.x(), p.y() - at.y()) <= radius) return s;
            continue;
        }
        for (qsizetype k = 1; k < points.size(); ++k)
            if (DistanceToSegment(at, points[k - 1], points[k]) <= cHitDistance) return s;
    }
    for (qsizetype i = series.size() - 1; i >= 0; --i) {
        auto* area = qobject_cast<QAreaSeries*>(series[i]);
        if (!area || !area->isVisible() || !area->upperSeries()) continue;
        const QList<QPointF> upper = area->upperSeries()->points();
        if (upper.size() < 2) continue;
        // The band fills down to the bottom of the plot.
        QPainterPath path;
        const QList<QPointF> points = pixels(upper, area);
        path.moveTo(points.first().x(), chart->plotArea().bottom());
        for (const QPointF& p : points)
            path.lineTo(p);
        path.lineTo(points.last().x(), chart->plotArea().bottom());
        path.closeSubpath();
        if (path.contains(at)) return area;
    }
    return nullptr;
}

void TFormPressureCurves::YRKChartClick(TYRKChart* Chart, const QPoint& Point) {
    if (!HelpMode() || !Chart) return;
    const auto done = qScopeGuard([this] { EndHelpMode(); });
    // A control-range bar below the plot.
    const QPointF scene = Chart->mapToScene(Point);
    for (const tControlRangeBars& bars : ControlRangeBars)
        for (QGraphicsRectItem* bar : {bars.Optimal, bars.Extended, bars.ExtendedHigh})
            if (bar && bar->isVisible() && bar->scene() == Chart->scene() &&
                bar->sceneBoundingRect().contains(scene)) {
                if (const int32_t context = HelpContextOf(bar); context > 0)
                    CallModuleHelp(context);
                return;
            }
    QAbstractSeries* series = SeriesAtPoint(Chart, Point);
    int32_t context = HelpContextOf(series);
    if (context <= 0) context = HelpContextOf(Chart);
    if (context > 0) {
        CallModuleHelp(context);
        return;
    }
    YRKComCtrls::YRKMessageDlg(QStringLiteral("Need help for ") +
                                   (series ? series->name() : Chart->chart()->title()),
                               mtInformation, {mbOK}, 0);
}

// ---- the noise spectrum -------------------------------------------------------------

void TFormPressureCurves::SetShowNoise(bool Value) {
    if (Value == ShowNoise()) return;
    TFormCustomCurves::SetShowNoise(Value);
    if (!fFormVDMA89) return;
    if (!Value) {
        fFormVDMA89->ShowSpectrum(nullptr);
        return;
    }
    if (TCustomSCM3ControlValves* clone = GetCharSCMClone()) fFormVDMA89->ShowSpectrum(clone);
}

void TFormPressureCurves::ActionShowNoiseExecute() {
    SetShowNoise(!ShowNoise());
}
