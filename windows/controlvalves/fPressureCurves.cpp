/*
 * Draws one operating characteristic as four charts: over the relative flow in the static-pressure
 * chart, over the stroke in the other three. The constructor builds charts, series and tool bars
 * once; SetCharacteristic then takes over a characteristic, and FillSeries decides which curves
 * its medium shows and calls FillPoint for each valid stroke position. Bands are filled areas that
 * follow a guide curve where a condition holds. The shown characteristic is shared by the ruler,
 * the table and the drawing handlers, which reach it through PQCharacteristics(). Printing and
 * picture export change the look of the views for a while, grab them and put the look back.
 */
#include "windows/controlvalves/fPressureCurves.h"

#include "base/controls/YRKExtCtrlsBarManager.h"
#include "base/controls/YRKExtCtrlsChart.h"
#include "base/controls/YRKStdCtrls.h"
#include "base/declarations/BasicDecl.h"
#include "base/declarations/MathUtil.h"
#include "base/forms/UCheckComServer.h"
#include "base/forms/YRKComCtrls.h"
#include "base/procs/BasicProc.h"
#include "base/procs/BasicProcDisplay.h"
#include "base/rtl/Exceptions.h"
#include "base/rtl/ResourceString.h"
#include "base/text/StrFuncFiles.h"
#include "base/rtl/Translate.h"
#include "base/settings/uRegisterOptions.h"
#include "core/framework/CompCalcLinkDocument.h"
#include "core/framework/CompCalcLinkItems.h"
#include "core/framework/CompCalcLinkMultiSwitches.h"
#include "core/framework/CompCalcLinkParameters.h"
#include "core/framework/CompCalcLinkSwitches.h"
#include "modulebase/uReliability.h"
#include "modules/controlvalves/SCMCVMixPhase.h"
#include "modules/controlvalves/SCMControlValves.h"
#include "windows/controlvalves/fCharAsTable.h"
#include "windows/controlvalves/fRulerPos.h"
#include "windows/controlvalves/fVDMA89.h"

#include <QChart>
#include <QEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QGraphicsScene>
#include <QGraphicsSimpleTextItem>
#include <QHBoxLayout>
#include <QHash>
#include <QImage>
#include <QImageWriter>
#include <QLabel>
#include <QLegendMarker>
#include <QLineSeries>
#include <QLinearGradient>
#include <QMainWindow>
#include <QPainter>
#include <QResizeEvent>
#include <QSaveFile>
#include <QScopeGuard>
#include <QScatterSeries>
#include <QToolBar>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

using GraphicProc::ToQColor;
using MathUtil::IsAvail;
using MathUtil::NA;
using UPQCharacteristics::ItemOf;

namespace {

QString Tr(const char* Text) {
    return Rtl::Translate(QString::fromUtf8(Text));
}

// Resource texts of the series titles (German source texts).
const char* const rsQQuadrat = "q\u00b2";
// The escapes in these narrow literals become bytes of the compiler's execution character set,
// while Tr() decodes UTF-8. That set must be UTF-8 for the squares and partial signs to appear.
const char* const rsFLQuadrat = "FL\u00b2";
const char* const rsXChoked = "xCh";
const char* const rsXFChoked = "xFch";
const char* const rsDQQuadratDurchDH = "\u2202q\u00b2/\u2202h";
const char* const rsdqdh = "\u2202q/\u2202h";
const char* const rsdp1dh = "\u2202p1/\u2202h";
const char* const rsdp2dh = "\u2202p2/\u2202h";
const char* const rsddpdh = "\u2202\u0394p/\u2202h";
const char* const rsLowReliability = "Erhoehtes Ausfallrisiko";
const char* const rsPartielleKavitation = "Partielle Kavitation";
const char* const rsMechanischeBeschaedigung = "Beschaedigung, hohe Geschwindigkeit!";
const char* const rsHoheGeschwindigkeit = "Erhoehte Geschwindigkeit";
const char* const rsKavitationFlashing = "Kavitation / Flashing";
const char* const rsChokedFlow = "Kavitation";

// The titles of the four charts and the label of their bottom axes.
const char* const cChartTitles[4] = {"Anlagenkennlinien...", "Druckbetriebskennlinien...",
                                     "Durchflussbetriebskennlinien...",
                                     "Ventilfaktoren, Schallbetriebskennlinien..."};
// Indexed by TEGraph like cChartTitles, and by the same number as FViews and FLabels. Entry 0
// belongs to the chart over the flow; the others run over the stroke. A change of the enum's order
// must be made in both tables too.
const char* const cAxisLabels[4] = {"q/q100", "h/h100", "h/h100", "h/h100"};

// The release whose toolbar layout this window last changed.
const char* const cLayoutRelease = "8.0.4.372";

// TColor holds blue in the high byte and red in the low one: 0x000080 is a dark red, 0xFFFF00 is
// blue plus green. The colour numbers in this file are written this way and must pass through
// ToQColor before Qt gets them.
constexpr TColor clGreen = 0x008000;
constexpr TColor clMaroon = 0x000080;
constexpr TColor clPurple = 0x800080;
constexpr TColor clAqua = 0xFFFF00;

// Null when the document has no item of this name or the item is not a parameter. The readers
// below build on the same kind of test and give a neutral answer in place of an error.
TCalcParameter* Param(TCustomSCM3ControlValves* Document, const char* Name) {
    return qobject_cast<TCalcParameter*>(ItemOf(Document, Name));
}
Extended CalcValueOf(TCustomSCM3ControlValves* Document, const char* Name) {
    TCalcParameter* param = Param(Document, Name);
    return param ? param->GetCalcValue() : NA();
}
bool Checked(TCustomSCM3ControlValves* Document, const char* Name) {
    auto* item = qobject_cast<TCalcSwitch*>(ItemOf(Document, Name));
    return item && item->GetChecked();
}
// A missing item reads as 0 and cannot be told from an item whose status is 0. Where that matters,
// the caller has to look for the item itself.
int32_t ListStatus(TCustomSCM3ControlValves* Document, const char* Name) {
    auto* item = qobject_cast<TCustomCalcMultiSwitch*>(ItemOf(Document, Name));
    return item ? item->GetSwitchStatus() : 0;
}
QString TextOf(TCustomSCM3ControlValves* Document, const char* Name) {
    TCalcItem* item = ItemOf(Document, Name);
    return item ? item->GetText() : QString();
}
QString CaptionOf(TCustomSCM3ControlValves* Document, const char* Name) {
    TCalcItem* item = ItemOf(Document, Name);
    return item ? item->GetCaption() : QString();
}

// A quotient for a chart: undefined where an operand is, and where the
// normalising maximum is 0 (that series then gets no points).
Extended Ratio(Extended a, Extended b) {
    if (!IsAvail(a) || !IsAvail(b) || b == 0) return NA();
    return a / b;
}

void SetPen(QXYSeries* Series, TColor Color, Qt::PenStyle Style, int Width) {
    QPen pen(ToQColor(Color));
    pen.setStyle(Style);
    pen.setWidth(Width);
    Series->setPen(pen);
}

} // namespace

// ---- bands --------------------------------------------------------------------------

TBandSeries::TBandSeries(QObject* Parent) : QAreaSeries(Parent) {
    // The points of the band live in this upper line, which is a child of the band. No lower line
    // is set, so the fill reaches down to the axis. The other methods reach their points through
    // upperSeries(), so it has to exist before they are used.
    setUpperSeries(new QLineSeries(this));
    SetAreaStyle(0);
}

// Each entry pairs a transparency in percent with a colour; the position in the array is the
// number that SetAreaStyle takes. Percent turns into alpha in RefreshBrush: 85 gives 255 * 15 /
// 100 = 38, and 55 gives 255 * 45 / 100 = 114.
const std::array<TBandSeries::tAreaStyle, 6>& TBandSeries::AreaStyles() {
    static const std::array<tAreaStyle, 6> styles{{{30, 0xA4A0A0},
                                                   {85, 0x00BF00},
                                                   {85, 0x01D8FE},
                                                   {65, 0x0080FF},
                                                   {65, 0x0000FF},
                                                   {55, 0x0000FF}}};
    return styles;
}

void TBandSeries::SetAreaStyle(int32_t Index) {
    // An index outside 0 to 5 is pulled to the nearer end, so the stored style can index
    // AreaStyles() without another test. Points already in the band keep the colour they were
    // added with; a style changed later therefore gives a gradient between old and new colours.
    // Set the style before filling the band.
    fAreaStyle = std::clamp(Index, 0, 5);
    const tAreaStyle& style = AreaStyles()[std::size_t(fAreaStyle)];
    setColor(ToQColor(style.Color));
    setBorderColor(Qt::transparent);
    setBrush(QBrush(ToQColor(style.Color)));
    YRKExtCtrls::SetAreaTransparency(this, style.Transparency);
    RefreshBrush();
}

void TBandSeries::Clear() {
    upperSeries()->clear();
    // The colours go together with the points, since fPointColors[i] belongs to point i. With both
    // lists empty RefreshBrush takes its plain branch and does not ask for a first point.
    fPointColors.clear();
    RefreshBrush();
}

QList<QPointF> TBandSeries::Points() const {
    return upperSeries()->points();
}

bool TBandSeries::PreviousGuidePoint(const QXYSeries* Guide, Extended X, QPointF& Previous) {
    if (!Guide) return false;
    const QList<QPointF> points = Guide->points();
    // Searched from the end, because the guide has just received the point at X. The tolerance is
    // needed since the guide stores double and X is an Extended: rounding may leave the stored
    // value slightly above X. With guide points at 0, 0.01 and 0.02 and X = 0.02 the hit is the
    // third one and Previous becomes the point at 0.01. The first guide point has no predecessor,
    // so the answer is false.
    for (qsizetype i = points.size() - 1; i >= 0; --i) {
        const double x = points[i].x();
        if (x <= double(X) || MathUtil::Equal(x, X, 10)) {
            if (i == 0) return false;
            Previous = points[i - 1];
            return true;
        }
    }
    return false;
}

// The one place that appends a point, which keeps the colour list as long as the point list. It
// leaves the brush alone, so callers can add several points and refresh once at the end.
void TBandSeries::Add(double X, double Y, const QColor& Color) {
    upperSeries()->append(X, Y);
    fPointColors.append(Color);
}

void TBandSeries::AddPoint(double X, double Y) {
    Add(X, Y, ToQColor(AreaStyles()[std::size_t(fAreaStyle)].Color));
    RefreshBrush();
}

void TBandSeries::SwitchOn(const QXYSeries* Guide, Extended X, Extended Y, TColor Color) {
    const QColor color = Color == GraphicProc::clNone
                             ? ToQColor(AreaStyles()[std::size_t(fAreaStyle)].Color)
                             : ToQColor(Color);
    // A band that was off rises midway between the previous guide point and this one. With the
    // guide at (0.2, 0.4) and (0.3, 0.6) it gets (0.25, cOff), (0.25, 0.5) and then (0.3, 0.6),
    // which gives an upright edge. A band already on, or one still empty, only gets the last of
    // these. The guide must hold its point at X before the call, or the midpoint is taken from the
    // wrong pair.
    QLineSeries* upper = upperSeries();
    QPointF previous;
    if (upper->count() > 0 && MathUtil::Equal(upper->at(upper->count() - 1).y(), cOff, 10) &&
        PreviousGuidePoint(Guide, X, previous)) {
        const double xm = (previous.x() + double(X)) / 2;
        Add(xm, cOff, color);
        Add(xm, (previous.y() + double(Y)) / 2, color);
    }
    Add(double(X), double(Y), color);
    RefreshBrush();
}

void TBandSeries::SwitchOff(const QXYSeries* Guide, Extended X, Extended Y) {
    // Mirrors SwitchOn: with the same guide points a band that was on gets (0.25, 0.5), (0.25,
    // cOff) and (0.3, cOff). The falling edge keeps the colour of the last point, so the gradient
    // does not change there. A point at cOff is added even if the band was off before, because the
    // next SwitchOn looks at the last point to know whether it has to draw an edge.
    QLineSeries* upper = upperSeries();
    const QColor color = fPointColors.isEmpty()
                             ? ToQColor(AreaStyles()[std::size_t(fAreaStyle)].Color)
                             : fPointColors.last();
    QPointF previous;
    if (upper->count() > 0 && !MathUtil::Equal(upper->at(upper->count() - 1).y(), cOff, 10) &&
        PreviousGuidePoint(Guide, X, previous)) {
        const double xm = (previous.x() + double(X)) / 2;
        Add(xm, (double(Y) + previous.y()) / 2, color);
        Add(xm, cOff, color);
    }
    Add(double(X), cOff, color);
    RefreshBrush();
}

void TBandSeries::RefreshBrush() {
    const tAreaStyle& style = AreaStyles()[std::size_t(fAreaStyle)];
    const int alpha = 255 * (100 - style.Transparency) / 100;
    const QColor base = ToQColor(style.Color);
    // True for an empty band as well, since all_of over nothing holds. The code after this branch
    // can therefore count on at least one point.
    const bool uniform = std::all_of(fPointColors.begin(), fPointColors.end(),
                                     [&base](const QColor& C) { return C == base; });
    if (uniform) {
        QColor color = base;
        color.setAlpha(alpha);
        // This method runs after each added point, so an unchanged brush is not set again.
        if (brush().style() != Qt::SolidPattern || brush().color() != color)
            setBrush(QBrush(color));
        return;
    }
    // The fill runs over the band's own extent: a horizontal gradient through
    // the colours of its points.
    const QList<QPointF> points = Points();
    double lo = points.first().x();
    double hi = lo;
    for (const QPointF& p : points) {
        lo = std::min(lo, p.x());
        hi = std::max(hi, p.x());
    }
    QLinearGradient gradient(0, 0, 1, 0);
    gradient.setCoordinateMode(QGradient::ObjectBoundingMode);
    for (qsizetype i = 0; i < points.size(); ++i) {
        QColor color = fPointColors[i];
        color.setAlpha(alpha);
        // Positions are fractions of the band's width: between 0.2 and 0.6 a point at 0.3 lands at
        // 0.25. When all points share one x the width is 0, and position 0 avoids the division.
        gradient.setColorAt(hi > lo ? (points[i].x() - lo) / (hi - lo) : 0, color);
    }
    setBrush(QBrush(gradient));
}

// ---- the window ---------------------------------------------------------------------

TFormPressureCurves::TFormPressureCurves(QWidget* AOwner) : TFormCustomCurves(AOwner) {
    setObjectName(QStringLiteral("FormPressureCurves"));
    // The steps build on each other: the series need the charts, the control series come after the
    // ordinary ones, and the detail windows exist before FormCreate runs. FormCreate is called
    // inside the constructor, so it is this class's version that runs, whatever a derived class
    // overrides.
    CreateCharts();
    CreateSeries();
    CreateControlSeries();
    CreateToolbarItems();
    CreateControlItems();
    CreateEditActions();
    CreateStatusBar();
    CreateViewItems();
    // Room for the legends and labels of all four charts below the tool bars.
    resize(Scale(1100), Scale(820));
    fFormCharAsTable = new TFormCharAsTable(this);
    fFormRulerPos = new TFormRulerPos(this);
    fFormVDMA89 = new TFormVDMA89(this);
    fFormVDMA89->installEventFilter(this);
    FormCreate();
}

TFormPressureCurves::~TFormPressureCurves() {
    // The ruler lets go of the characteristic while all members of the window still exist.
    fRuler.SetCharacteristics(nullptr);
}

QString TFormPressureCurves::GetTitle() const {
    return QStringLiteral("Betriebskennlinien");
}

bool TFormPressureCurves::ToolbarLayoutOutdated(const QString& StoredRelease) {
    const tVersionInfo info =
        BasicProc::CompareVersions(StoredRelease, QLatin1String(cLayoutRelease));
    return info == tviOld || info == tviSame;
}

void TFormPressureCurves::FormCreate() {
    // The constructor has already run this once; a further call must not build the inherited parts
    // twice. An outdated toolbar layout is reset before the inherited creation steps run.
    if (FormCreated()) return;
    if (ToolbarLayoutOutdated(uRegisterOptions::RegReadStr(
            QStringLiteral("General"), QStringLiteral("Release"), QStringLiteral("8.0.0.330"))))
        dxBarManager()->RestoreDefault(RegKeyName());
    TFormCustomCurves::FormCreate();
    SetRefreshTime(350);
    RenameCurveMenuItems();
    // The table and the noise diagram belong to every operating characteristic.
    ActionShowTable->setVisible(true);
    ActionShowNoise->setVisible(true);
}

void TFormPressureCurves::CreateCharts() {
    QWidget* main = PanelClient();
    auto* columns = new QHBoxLayout(main);
    columns->setContentsMargins(0, 0, 0, 0);
    columns->setSpacing(0);
    const auto panel = [](QWidget* Parent, const char* Name) {
        auto* result = new QWidget(Parent);
        result->setObjectName(QLatin1String(Name));
        return result;
    };
    PanelLeft = panel(main, "PanelLeft");
    PanelRight = panel(main, "PanelRight");
    columns->addWidget(PanelLeft);
    columns->addWidget(PanelRight);
    PanelLeftTop = panel(PanelLeft, "PanelLeftTop");
    PanelLeftBottom = panel(PanelLeft, "PanelLeftBottom");
    PanelRightTop = panel(PanelRight, "PanelRightTop");
    PanelRightBottom = panel(PanelRight, "PanelRightBottom");
    for (QWidget* column : {PanelLeft, PanelRight}) {
        auto* rows = new QVBoxLayout(column);
        rows->setContentsMargins(0, 0, 0, 0);
        rows->setSpacing(0);
        // The children come in the order they were created, so the top panel takes the first row
        // and the bottom panel the second. Creating the panels in another order would swap the
        // charts.
        for (QWidget* child : column->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            rows->addWidget(child);
    }
    // Ties each graph to its panel, object name and the fields that receive its chart and label.
    // FViews and FLabels get the same objects under the graph's number, so both ways lead to one
    // chart.
    const struct {
        TEGraph Graph;
        QWidget* Panel;
        const char* Name;
        TYRKChart** Chart;
        TYRKLabel** Label;
    } charts[] = {
        {grStaticPressure, PanelLeftTop, "YRKChartStaticPressure", &YRKChartStaticPressure,
         &LabelQ1},
        {grDynamicPressure, PanelRightTop, "YRKChartDynamicPressure", &YRKChartDynamicPressure,
         &LabelQ2},
        {grCharacteristic, PanelRightBottom, "YRKChartCharacteristics", &YRKChartCharacteristics,
         &LabelQ3},
        {grModifiers, PanelLeftBottom, "YRKChartModifiers", &YRKChartModifiers, &LabelQ4},
    };
    for (const auto& c : charts) {
        auto* chart = new TYRKChart(c.Panel);
        chart->setObjectName(QLatin1String(c.Name));
        auto* layout = new QVBoxLayout(c.Panel);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(chart);
        chart->SetColor(GraphicProc::clWhite);
        chart->chart()->setTitle(Tr(cChartTitles[c.Graph]));
        for (TYRKChartAxis* axis : {chart->BottomAxis(), chart->LeftAxis(), chart->TopAxis()}) {
            // Most curves are plotted as a share of a maximum, hence a start range of 0 to 1. The
            // right axis is left out here because its curves carry their own values.
            axis->SetMinMax(0, 1);
            axis->SetIncrement(0.1L);
            axis->SetValuesFormat(QStringLiteral("#,##0.0##"));
        }
        chart->TopAxis()->setVisible(false);
        chart->RightAxis()->setVisible(false);
        chart->SetRulerVisible(true);
        chart->SetActiveSeriesStyle(true);
        chart->SetActiveLegend(true);
        auto* label = new TYRKLabel(chart);
        label->setObjectName(QStringLiteral("LabelQ%1").arg(int(c.Graph) + 1));
        label->setText(Tr(cAxisLabels[c.Graph]));
        label->adjustSize();
        // Runs after each drawing of the chart, so whatever it does must not itself cause endless
        // drawing; PositionAxisLabel moves the label only when its place has changed. The bars are
        // drawn for the ruler's present stroke and are left out without a characteristic. Chart
        // and label are captured by value because the loop variables change with each pass.
        chart->OnAfterDraw = [this, chart, label](QObject*) {
            PositionAxisLabel(chart, label);
            // The control-range bars follow the plot after each drawing.
            if (!PQCharacteristics()) return;
            if (chart == YRKChartStaticPressure) {
                try {
                    DrawControlRange1(fRuler.h());
                } catch (const Exception&) {
                }
            } else if (chart == YRKChartDynamicPressure) {
                DrawControlRange2(fRuler.h());
            } else if (chart == YRKChartCharacteristics) {
                DrawControlRange3(fRuler.h());
            }
        };
        chart->OnMouseMove = [this, chart](QObject*, Qt::KeyboardModifiers, int32_t X, int32_t Y) {
            ChartMouseMove(chart, X, Y);
        };
        chart->OnBeforeShowSeriesHint = [this, chart](QObject*, QString& Hint,
                                                      QAbstractSeries* Series) {
            Hint = SeriesHint(chart, Series);
        };
        chart->OnSeriesMouseEnter = [this](QObject* Sender) {
            // Moving onto a choked band asks for fresh status texts.
            if (Sender == SeriesChoked || Sender == SeriesChoked2) FChokedHintIsActualized = false;
        };
        chart->OnActiveCurveChanged = [this, chart](QObject*) { ActiveCurveChanged(chart); };
        chart->OnDblClick = [this](QObject*) { SetFixedRuler(!FixedRuler()); };
        *c.Chart = chart;
        *c.Label = label;
        // Indexed by graph for the loops over all four charts, such as printing, export and
        // translation.
        FViews[std::size_t(c.Graph)] = chart;
        FLabels[std::size_t(c.Graph)] = label;
        ConnectChart(chart);
        // The labels of the point series follow the plot and its zoom.
        connect(chart->chart(), &QChart::plotAreaChanged, this, [this] { RefreshPointLabels(); });
        connect(chart->BottomAxis(), &QValueAxis::rangeChanged, this,
                [this] { RefreshPointLabels(); });
    }
}

void TFormPressureCurves::PositionAxisLabel(TYRKChart* Chart, TYRKLabel* Label) {
    if (!Chart || !Label) return;
    // In the chart's own coordinates: the label is a child of the chart.
    const int top = Chart->height() - Label->height() - Chart->height() * 3 / 100;
    const int left = Chart->width() - Label->width() - Chart->width() * 3 / 100;
    // A move asks for a new drawing, and the drawing handler calls this method again. Without the
    // comparison the two would keep each other going.
    if (Label->pos() != QPoint(left, top)) Label->move(left, top);
}

void TFormPressureCurves::FormFluvonResize() {
    QWidget* main = PanelClient();
    // Resize events can arrive before CreateCharts has made the panels.
    if (!PanelLeft || !main) return;
    // Only the left column and the two top panels get a fixed size; the layouts give the rest to
    // the others. With a client width of 801 the left column takes 400 and the right one 401, so
    // no pixel is lost.
    PanelLeft->setFixedWidth(main->width() / 2);
    PanelLeftTop->setFixedHeight(main->height() / 2);
    PanelRightTop->setFixedHeight(main->height() / 2);
}

void TFormPressureCurves::resizeEvent(QResizeEvent* Event) {
    TFormCustomCurves::resizeEvent(Event);
    FormFluvonResize();
    // The client panel takes its new size with the next layout pass.
    if (QLayout* layout =
            PanelClient()->parentWidget() ? PanelClient()->parentWidget()->layout() : nullptr)
        layout->activate();
    // The halves are fixed sizes worked out from the client panel, which the activated layout may
    // just have changed. Without this second call the charts would lag one resize behind.
    FormFluvonResize();
    for (int g = 0; g < 4; ++g)
        PositionAxisLabel(FViews[std::size_t(g)], FLabels[std::size_t(g)]);
}

void TFormPressureCurves::showEvent(QShowEvent* Event) {
    TFormCustomCurves::showEvent(Event);
    // The markers of the point series reach 4 px (at the screen's
    // resolution) to each side of their point.
    for (QScatterSeries* points :
         {SeriesOPoints1, SeriesOPoints4, SeriesOPoints2, SeriesOPointsMaster, SeriesSugKvs})
        points->setMarkerSize(2 * Scale(4));
    FormFluvonResize();
    // A chart selected while the window was hidden shows it now.
    for (TYRKChart* view : FViews)
        if (view) ApplyTitleColors(view, view == fSelectedChart);
}

// Three helpers build lines, bands and point series, and each puts its series both into the chart
// and into fSeries, which Clear and the label refresh walk through. In each chart the bands come
// first and the point series last, and this is also the order in fSeries and in the legend.
void TFormPressureCurves::CreateSeries() {
    // Right sends a curve to the right axis. It is set for the curves FillPoint plots with their
    // own values: Ri, the derivatives, and the LpAe, LaRes and LaTot curves. The low-reliability
    // bands stand there too because they follow Ri. Visible is only the state at the start;
    // FillSeries decides again for the curves that depend on the medium.
    const auto line = [this](TYRKChart* Chart, const char* Name, const QString& Title, TColor Color,
                             Qt::PenStyle Style, int Width, bool Right, bool Visible) {
        auto* series = new QLineSeries(Chart);
        series->setObjectName(QLatin1String(Name));
        series->setName(Title);
        SetPen(series, Color, Style, Width);
        Chart->AddSeries(series, Right);
        series->setVisible(Visible);
        fSeries.append(series);
        return series;
    };
    const auto band = [this](TYRKChart* Chart, const char* Name, const QString& Title,
                             int32_t Style, bool Right, bool Visible) {
        auto* series = new TBandSeries(Chart);
        series->setObjectName(QLatin1String(Name));
        series->setName(Title);
        series->SetAreaStyle(Style);
        Chart->AddSeries(series, Right);
        series->setVisible(Visible);
        fSeries.append(series);
        return series;
    };
    const auto points = [this](TYRKChart* Chart, const char* Name, const QString& Title,
                               TColor Color, QScatterSeries::MarkerShape Shape) {
        auto* series = new QScatterSeries(Chart);
        series->setObjectName(QLatin1String(Name));
        series->setName(Title);
        series->setColor(ToQColor(Color));
        series->setBorderColor(ToQColor(Color));
        series->setMarkerShape(Shape);
        series->setMarkerSize(8);
        Chart->AddSeries(series);
        fSeries.append(series);
        return series;
    };
    const auto dot = Qt::DotLine;
    const auto solid = Qt::SolidLine;
    const QString ops = Tr("Arbeitspunkte");

    TYRKChart* c = YRKChartStaticPressure;
    SeriesVDynWarning = band(c, "SeriesVDynWarning", Tr("Regelverhalten"), 2, false, false);
    SeriesLowReliabilityQ4 =
        band(c, "SeriesLowReliabilityQ4", Tr(rsLowReliability), 5, true, false);
    SeriesP1overQ = line(c, "SeriesP1overQ", QStringLiteral("p1"), 0x408000, solid, 2, false, true);
    SeriesP2overQ = line(c, "SeriesP2overQ", QStringLiteral("p2"), 0x408000, solid, 2, false, true);
    SeriesP2ResOverQ =
        line(c, "SeriesP2ResOverQ", QStringLiteral("p2end"), 0x00BF00, solid, 2, false, false);
    SeriesPv1OverQ =
        line(c, "SeriesPv1OverQ", QStringLiteral("pv1"), 0x00BF00, solid, 1, false, false);
    SeriesPv2OverQ =
        line(c, "SeriesPv2OverQ", QStringLiteral("pv2"), 0x00BF00, solid, 1, false, false);
    SeriesT1OverQ = line(c, "SeriesT1OverQ", QStringLiteral("t1"), 0x4080FF, dot, 1, false, false);
    Seriest2overq = line(c, "Seriest2overq", QStringLiteral("t2"), 0x4080FF, dot, 1, false, false);
    SeriesVDynoverQ =
        line(c, "SeriesVDynoverQ", QStringLiteral("va"), 0xFF8080, dot, 1, false, true);
    SeriesPOverQ =
        line(c, "SeriesPOverQ", QStringLiteral("P"), GraphicProc::clRed, dot, 2, false, false);
    SeriesPtotOverQ =
        line(c, "SeriesPtotOverQ", QStringLiteral("Ptot"), 0x0A6BE2, dot, 2, false, false);
    SeriesRiOverQ = line(c, "SeriesRiOverQ", QStringLiteral("Ri"), 0x400080, solid, 2, true, false);
    SeriesDQOverQ = line(c, "SeriesDQOverQ", Tr(rsdqdh), clMaroon, dot, 1, true, false);
    Seriesdq2dhoverq =
        line(c, "Seriesdq2dhoverq", Tr(rsDQQuadratDurchDH), clMaroon, dot, 1, true, false);
    Seriesdp1dhOverQ = line(c, "Seriesdp1dhOverQ", Tr(rsdp1dh), clMaroon, dot, 1, true, false);
    Seriesdp2dhOverQ = line(c, "Seriesdp2dhOverQ", Tr(rsdp2dh), clMaroon, dot, 1, true, false);
    SeriesddpdhOverQ = line(c, "SeriesddpdhOverQ", Tr(rsddpdh), clMaroon, dot, 1, true, false);
    SeriesOPoints1 =
        points(c, "SeriesOPoints1", ops, 0x0080FF, QScatterSeries::MarkerShapeRotatedRectangle);

    c = YRKChartDynamicPressure;
    SeriesMechDamage = band(c, "SeriesMechDamage", Tr(rsMechanischeBeschaedigung), 4, false, true);
    SeriesHighMach = band(c, "SeriesHighMach", Tr(rsHoheGeschwindigkeit), 2, false, true);
    SeriesP1OverH = line(c, "SeriesP1OverH", QStringLiteral("p1"), 0x408000, solid, 2, false, true);
    SeriesP2overH = line(c, "SeriesP2overH", QStringLiteral("p2"), 0x408000, solid, 2, false, true);
    Seriesdpoverh = line(c, "Seriesdpoverh", QStringLiteral("dp"), clGreen, solid, 2, false, true);
    Seriesp1minusdpc =
        line(c, "Seriesp1minusdpc", QStringLiteral("p1-dpc"), 0x00BF00, dot, 1, false, false);
    Seriesp1minusdpXc =
        line(c, "Seriesp1minusdpXc", QStringLiteral("p1-dpXc"), 0x00BF00, dot, 1, false, false);
    SeriesPv1OverH =
        line(c, "SeriesPv1OverH", QStringLiteral("pv1"), 0x00BF00, solid, 1, false, false);
    SeriesPv2OverH =
        line(c, "SeriesPv2OverH", QStringLiteral("pv2"), 0x00BF00, solid, 1, false, false);
    SeriesMaOverH =
        line(c, "SeriesMaOverH", QStringLiteral("Ma"), 0x0080FF, solid, 1, false, false);
    SeriesU1overH = line(c, "SeriesU1overH", QStringLiteral("u1"), 0x0A6BE2, dot, 1, false, false);
    SeriesU2overH =
        line(c, "SeriesU2overH", QStringLiteral("u2"), GraphicProc::clRed, dot, 1, false, false);
    SeriesX1overH = line(c, "SeriesX1overH", QStringLiteral("x1"), clPurple, dot, 1, false, false);
    SeriesX2overH = line(c, "SeriesX2overH", QStringLiteral("x2"), 0xB300B3, dot, 1, false, false);
    SeriesLAQ1overH =
        line(c, "SeriesLAQ1overH", QStringLiteral("LpAe"), 0xFF8000, solid, 2, true, false);
    Seriesdp1dhOverH = line(c, "Seriesdp1dhOverH", Tr(rsdp1dh), clMaroon, dot, 1, true, false);
    Seriesdp2dhOverH = line(c, "Seriesdp2dhOverH", Tr(rsdp2dh), clMaroon, dot, 1, true, false);
    SeriesddpdhOverH = line(c, "SeriesddpdhOverH", Tr(rsddpdh), clMaroon, dot, 1, true, false);
    SeriesOPoints2 =
        points(c, "SeriesOPoints2", ops, GraphicProc::clRed, QScatterSeries::MarkerShapeCircle);

    c = YRKChartCharacteristics;
    SeriesLowReliabilityQ2 =
        band(c, "SeriesLowReliabilityQ2", Tr(rsLowReliability), 5, true, false);
    SeriesChoked2 = band(c, "SeriesChoked2", Tr(rsChokedFlow), 3, false, false);
    SeriesPartCavi2 = band(c, "SeriesPartCavi2", Tr(rsPartielleKavitation), 2, false, false);
    SeriesKvOverH =
        line(c, "SeriesKvOverH", QStringLiteral("Kv"), GraphicProc::clRed, solid, 2, false, true);
    SeriesQmOverH = line(c, "SeriesQmOverH", QStringLiteral("q"), 0x0A6BE2, solid, 2, false, true);
    SeriesQm2OverH = line(c, "SeriesQm2OverH", Tr(rsQQuadrat), 0x0A6BE2, solid, 2, false, false);
    SeriesDQoverH = line(c, "SeriesDQoverH", Tr(rsdqdh), clMaroon, dot, 1, true, false);
    Seriesdq2dhoverh =
        line(c, "Seriesdq2dhoverh", Tr(rsDQQuadratDurchDH), clMaroon, dot, 1, true, false);
    SeriesRiOverH = line(c, "SeriesRiOverH", QStringLiteral("Ri"), 0x400080, solid, 2, true, false);
    SeriesLaQ2overH =
        line(c, "SeriesLaQ2overH", QStringLiteral("LpAe"), 0xFF8000, solid, 2, true, false);
    SeriesOPointsMaster =
        points(c, "SeriesOPointsMaster", ops, 0x0080FF, QScatterSeries::MarkerShapeCircle);
    SeriesSugKvs = points(c, "SeriesSugKvs", Tr("Recommended flow coeffient"), 0x0080FF,
                          QScatterSeries::MarkerShapeRectangle);
    SeriesSugKvs->setVisible(false);

    c = YRKChartModifiers;
    SeriesChoked = band(c, "SeriesChoked", Tr(rsChokedFlow), 3, false, true);
    SeriesPartCavi = band(c, "SeriesPartCavi", Tr(rsPartielleKavitation), 2, false, true);
    SeriesXoverH = line(c, "SeriesXoverH", QStringLiteral("x"), 0x408000, solid, 2, false, true);
    SeriesXToverH = line(c, "SeriesXToverH", QStringLiteral("xT"), 0x4080FF, solid, 1, false, true);
    SeriesFkoverH = line(c, "SeriesFkoverH", Tr(rsXChoked), 0x4080FF, dot, 1, false, false);
    SeriesFL2overH = line(c, "SeriesFL2overH", Tr(rsFLQuadrat), 0x4080FF, solid, 1, false, false);
    SeriesFL2StarOverH =
        line(c, "SeriesFL2StarOverH", Tr(rsXFChoked), 0x4080FF, dot, 1, false, false);
    SeriesZYoverH = line(c, "SeriesZYoverH", QStringLiteral("xFz"), 0x00BF00, dot, 1, false, false);
    SeriesSigmaMrOverH =
        line(c, "SeriesSigmaMrOverH", QStringLiteral("xmr"), clGreen, solid, 1, false, false);
    SeriesKcOverH = line(c, "SeriesKcOverH", QStringLiteral("Kc"), 0x400080, dot, 1, false, false);
    SeriesKcStarOverH =
        line(c, "SeriesKcStarOverH", QStringLiteral("Kc*"), 0x400080, dot, 1, false, false);
    SeriesFdOverH =
        line(c, "SeriesFdOverH", QStringLiteral("fd"), GraphicProc::clRed, solid, 1, false, false);
    SeriesCfcOverH = line(c, "SeriesCfcOverH", QStringLiteral("cF"), clAqua, dot, 1, false, false);
    SeriesLaResOverH =
        line(c, "SeriesLaResOverH", QStringLiteral("LaRes"), 0x9D9D00, dot, 1, true, false);
    SeriesLaTotOverH =
        line(c, "SeriesLaTotOverH", QStringLiteral("LaTot"), clAqua, solid, 1, true, false);
    SeriesLaQ3overH =
        line(c, "SeriesLaQ3overH", QStringLiteral("LpAe"), 0xFF8000, solid, 2, true, true);
    SeriesOPoints4 = points(c, "SeriesOPoints4", ops, 0x0080FF, QScatterSeries::MarkerShapeCircle);

    // Small circles mark the stroke points of the pressures and the flow.
    for (QLineSeries* marked : {SeriesP1OverH, SeriesP2overH, SeriesQmOverH}) {
        marked->setPointsVisible(true);
        marked->setMarkerSize(Scale(3));
    }
    // The operating points and the suggested size sit on the x axis: their
    // markers are no curves of the legend.
    for (QScatterSeries* p :
         {SeriesOPoints1, SeriesOPoints2, SeriesOPointsMaster, SeriesOPoints4, SeriesSugKvs})
        for (QLegendMarker* marker : p->chart()->legend()->markers(p))
            marker->setVisible(false);
    // FillPoint and AddMarkers fill only the first series of each pair. The links must be in place
    // before data arrives, because Mirror does not copy points that are already there.
    Mirror(SeriesLAQ1overH, SeriesLaQ3overH);
    Mirror(SeriesLAQ1overH, SeriesLaQ2overH);
    Mirror(SeriesOPointsMaster, SeriesOPoints4);
    Mirror(SeriesOPointsMaster, SeriesOPoints2);
}

void TFormPressureCurves::Mirror(QXYSeries* Source, QXYSeries* Target) {
    const auto follow = [Source, Target] {
        // Takes over all points at each change, so the target cannot drift from its source. The
        // labels are read from the source at that moment: they have to be set on the source before
        // its points change, or the target gets the old ones.
        Target->replace(Source->points());
        QStringList labels;
        for (int32_t i = 0; i < Source->count(); ++i)
            labels << YRKExtCtrls::PointLabel(Source, i);
        YRKExtCtrls::SetPointLabels(Target, labels);
    };
    // Appending, replacing and removing each send a signal of their own, so all four are needed,
    // clearing included. With the target as context a link ends when either series is deleted.
    connect(Source, &QXYSeries::pointsReplaced, Target, follow);
    connect(Source, &QXYSeries::pointAdded, Target, follow);
    connect(Source, &QXYSeries::pointsRemoved, Target, follow);
    connect(Source, &QXYSeries::pointRemoved, Target, follow);
}

QList<QAbstractSeries*> TFormPressureCurves::AllSeries() const {
    return fSeries;
}

void TFormPressureCurves::CreateToolbarItems() {
    // The window that holds the tool bars is found through an existing bar. Without it the three
    // labels and FFluidItem stay null; SetToolbarTexts and FluidTextVisible test for that.
    QToolBar* calculation = Bar(QStringLiteral("Berechnung"));
    auto* barWindow =
        calculation ? qobject_cast<QMainWindow*>(calculation->parentWidget()) : nullptr;
    if (!barWindow) return;
    // A row of its own: the texts are long and would vanish in the overflow
    // of the command bars.
    barWindow->addToolBarBreak(Qt::TopToolBarArea);
    auto* bar = new QToolBar(Tr("Kennlinie"), barWindow);
    bar->setObjectName(QStringLiteral("BarCharacteristic"));
    barWindow->addToolBar(Qt::TopToolBarArea, bar);
    const auto label = [this, bar](const char* Name) {
        auto* result = new QLabel(bar);
        result->setObjectName(QLatin1String(Name));
        result->setContentsMargins(Scale(6), 0, Scale(6), 0);
        return result;
    };
    dxBarStaticValve = label("dxBarStaticValve");
    dxBarStaticFluid = label("dxBarStaticFluid");
    dxBarStaticSystem = label("dxBarStaticSystem");
    bar->addWidget(dxBarStaticValve);
    bar->addSeparator();
    // Keeps the action and not only the label: a widget in a QToolBar is hidden through its
    // action, and hiding the widget itself has no lasting effect.
    FFluidItem = bar->addWidget(dxBarStaticFluid);
    bar->addSeparator();
    bar->addWidget(dxBarStaticSystem);
}

bool TFormPressureCurves::FluidTextVisible() const {
    return FFluidItem && FFluidItem->isVisible();
}

const QStringList& TFormPressureCurves::RulerItemNames() {
    static const QStringList names{
        QStringLiteral("T1"),     QStringLiteral("P1"),        QStringLiteral("p2"),
        QStringLiteral("kv"),     QStringLiteral("Qm"),        QStringLiteral("Qv"),
        QStringLiteral("Qn"),     QStringLiteral("h"),         QStringLiteral("LpAa"),
        QStringLiteral("MaDN"),   QStringLiteral("fr"),        QStringLiteral("fp"),
        QStringLiteral("xt"),     QStringLiteral("fd"),        QStringLiteral("fl2"),
        QStringLiteral("zy"),     QStringLiteral("FlowState"), QStringLiteral("FlowType"),
        QStringLiteral("dpc"),    QStringLiteral("PVer"),      QStringLiteral("Pv1"),
        QStringLiteral("Rho1"),   QStringLiteral("QQ100"),     QStringLiteral("DQDH"),
        QStringLiteral("p2Res"),  QStringLiteral("LARes"),     QStringLiteral("u"),
        QStringLiteral("cf2"),    QStringLiteral("LaTot"),     QStringLiteral("dq2dh"),
        QStringLiteral("dp1dh"),  QStringLiteral("dp2dh"),     QStringLiteral("ddpdh"),
        QStringLiteral("x"),      QStringLiteral("Kappa1"),    QStringLiteral("t2"),
        QStringLiteral("qmwi"),   QStringLiteral("rho2"),      QStringLiteral("u2"),
        QStringLiteral("xFG2L"),  QStringLiteral("VdynX"),     QStringLiteral("kvkvs"),
        QStringLiteral("xFG"),    QStringLiteral("Kc"),        QStringLiteral("PhiRel"),
        QStringLiteral("SigmaP"), QStringLiteral("QnF"),       QStringLiteral("QnTr"),
        QStringLiteral("Pv2"),    QStringLiteral("Relii"),     QStringLiteral("dpXc")};
    return names;
}

tPQCharacteristics* TFormPressureCurves::PQCharacteristics() const {
    // The base forgets a characteristic that was deleted.
    return Characteristic() == fShownCharacteristic ? fShownCharacteristic : nullptr;
}

TCustomSCM3ControlValves* TFormPressureCurves::GetCharSCMClone() const {
    // The clone is the document the table, the ruler window and the status-bar parameter work on.
    // The curves and toolbar texts are filled from the copy, given by GetCharSCMCopy. Each of
    // these getters gives null, and GetMaxH and GetMaxQ give NA, without a shown characteristic.
    tPQCharacteristics* chars = PQCharacteristics();
    return chars ? chars->SCMClone() : nullptr;
}

TCustomSCM3ControlValves* TFormPressureCurves::GetCharSCMCopy() const {
    tPQCharacteristics* chars = PQCharacteristics();
    return chars ? chars->SCMCopy() : nullptr;
}

TCustomSCM3ControlValves* TFormPressureCurves::GetCharSCMOriginal() const {
    tPQCharacteristics* chars = PQCharacteristics();
    return chars ? chars->SCMOriginal() : nullptr;
}

Extended TFormPressureCurves::GetMaxH() const {
    tPQCharacteristics* chars = PQCharacteristics();
    return chars ? chars->Maxh() : NA();
}

Extended TFormPressureCurves::GetMaxQ() const {
    tPQCharacteristics* chars = PQCharacteristics();
    return chars ? chars->MaxQ() : NA();
}

void TFormPressureCurves::SetShowTable(bool Value) {
    TFormCustomCurves::SetShowTable(Value);
    // The table window is created late in the constructor, so a call before that only sets the
    // inherited flag. The table is filled before it is shown.
    if (!fFormCharAsTable) return;
    if (Value) {
        fFormCharAsTable->FillTable(GetCharSCMClone(), false);
        fFormCharAsTable->show();
    } else {
        fFormCharAsTable->hide();
    }
}

void TFormPressureCurves::SetShowRuler(bool Value) {
    if (Value == ShowRuler()) return;
    // The inherited flag changes even if the window cannot follow, for instance while no
    // characteristic is shown.
    TFormCustomCurves::SetShowRuler(Value);
    if (!fFormRulerPos) return;
    tPQCharacteristics* chars = PQCharacteristics();
    if (Value && chars) {
        // Hidden while title and document change, then shown and brought to the front. When the
        // ruler is switched off, the window is closed first and unlinked after that, so it does
        // not show itself without a document.
        fFormRulerPos->hide();
        fFormRulerPos->setWindowTitle(chars->Title());
        fFormRulerPos->LinkDocument(chars->SCMClone());
        fFormRulerPos->show();
        fFormRulerPos->raise();
    } else if (!Value) {
        fFormRulerPos->close();
        fFormRulerPos->LinkDocument(nullptr);
    }
}

TSuperCalcModule* TFormPressureCurves::SCMOfSelectedCharacteristic() const {
    // Asks for the selected characteristic, while GetCharSCMCopy answers for the shown one. The
    // cast gives null for a characteristic of another kind.
    auto* chars = dynamic_cast<tPQCharacteristics*>(GetSelectedCharacteristic());
    return chars ? chars->SCMCopy() : nullptr;
}

void TFormPressureCurves::SetChartCursor() {
    // A graphics view shows the cursor of its viewport, so the cursor has to be set there and not
    // on the view.
    for (TYRKChart* view : FViews)
        if (view) view->viewport()->setCursor(NewCursor());
}

void TFormPressureCurves::Clear() {
    for (QAbstractSeries* series : fSeries) {
        // A band is an area series and no QXYSeries, and its colours must go with its points, so
        // it has its own Clear. Clearing a source series empties its mirrored ones through their
        // signals. The labels come last because they are drawn from the points that are left.
        if (auto* band = dynamic_cast<TBandSeries*>(series))
            band->Clear();
        else if (auto* xy = qobject_cast<QXYSeries*>(series))
            xy->clear();
    }
    RefreshPointLabels();
}

void TFormPressureCurves::BuildAxisTitles() {
    for (TYRKChart* chart : FViews)
        if (chart) chart->BuildAxisTitles();
}

void TFormPressureCurves::ExportGraphics() {
    SaveGraphicsToFile(QString(), -1, 800, 600);
}

// Saves the present look and changes it; each call needs one UndoPrintLook with the same value of
// Print. Two calls in a row would save the changed look as the original: the labels would count as
// hidden and stay so. With Print false only the axis labels change, with true also the titles and
// the low-reliability bands.
void TFormPressureCurves::PreparePrintLook(bool Print) {
    for (std::size_t g = 0; g < FViews.size(); ++g) {
        TYRKChart* view = FViews[g];
        if (!view) continue;
        tPrintLook& look = fPrintLook[g];
        look.TitleBrush = view->chart()->titleBrush();
        look.BandBrush = fTitleBands[g] ? fTitleBands[g]->brush() : QBrush();
        // isHidden tells whether the label itself was switched off. isVisible would also be false
        // while the whole window is hidden, and the label would then not come back after an export
        // from a hidden window.
        look.LabelVisible = FLabels[g] && !FLabels[g]->isHidden();
        // The label's text as the axis title: the label itself stays out
        // of the picture.
        if (FLabels[g]) {
            view->BottomAxis()->setTitleText(FLabels[g]->text());
            FLabels[g]->hide();
        }
        if (Print) {
            view->chart()->setTitleBrush(QBrush(Qt::black));
            if (fTitleBands[g]) fTitleBands[g]->setBrush(QBrush(Qt::white));
        }
    }
    if (!Print) return;
    // The low-reliability bands print opaque, lightened by their transparency.
    const std::array<TBandSeries*, 2> bands{SeriesLowReliabilityQ4, SeriesLowReliabilityQ2};
    for (std::size_t b = 0; b < bands.size(); ++b) {
        TBandSeries* band = bands[b];
        // Saved before the test below can skip the band, because UndoPrintLook sets both brushes
        // back in any case.
        fRiBandBrush[b] = band->brush();
        const QList<QPointF> points = band->Points();
        const QList<QColor>& colors = band->PointColors();
        if (points.isEmpty() || colors.size() != points.size()) continue;
        // The percent of the area style as a fraction: style 5 has 55, so each colour is lightened
        // by 0.55. The result is opaque and does not rely on the printer to blend.
        const double factor =
            TBandSeries::AreaStyles()[std::size_t(std::clamp(band->AreaStyle(), 0, 5))]
                .Transparency /
            100.0;
        const auto lighten = [factor](const QColor& Color) {
            return ToQColor(GraphicProc::ColLighten(GraphicProc::FromQColor(Color), factor));
        };
        double lo = points.first().x(), hi = lo;
        for (const QPointF& p : points) {
            lo = std::min(lo, p.x());
            hi = std::max(hi, p.x());
        }
        QLinearGradient gradient(0, 0, 1, 0);
        gradient.setCoordinateMode(QGradient::ObjectBoundingMode);
        // The positions are worked out as in RefreshBrush, so print and screen show a colour at
        // the same place.
        for (qsizetype i = 0; i < points.size(); ++i)
            gradient.setColorAt(hi > lo ? (points[i].x() - lo) / (hi - lo) : 0, lighten(colors[i]));
        band->setBrush(QBrush(gradient));
    }
}

// Takes back what PreparePrintLook did with the same Print. The axis title is emptied in both
// cases, since the label carries that text on the screen. The brushes are set only for a print,
// because otherwise none were saved for the bands.
void TFormPressureCurves::UndoPrintLook(bool Print) {
    for (std::size_t g = 0; g < FViews.size(); ++g) {
        TYRKChart* view = FViews[g];
        if (!view) continue;
        const tPrintLook& look = fPrintLook[g];
        view->BottomAxis()->setTitleText(QString());
        if (FLabels[g]) FLabels[g]->setVisible(look.LabelVisible);
        if (Print) {
            view->chart()->setTitleBrush(look.TitleBrush);
            if (fTitleBands[g]) fTitleBands[g]->setBrush(look.BandBrush);
        }
    }
    if (!Print) return;
    const std::array<TBandSeries*, 2> bands{SeriesLowReliabilityQ4, SeriesLowReliabilityQ2};
    for (std::size_t b = 0; b < bands.size(); ++b)
        bands[b]->setBrush(fRiBandBrush[b]);
}

void TFormPressureCurves::PrintChart(TYRKChart* Chart, QPainter& Canvas, const QRect& Rect) {
    // A printer or PDF page has many more pixels than the screen: the view
    // is laid out at the screen size of the printed rectangle, and its
    // picture scaled into it.
    const QPaintDevice* device = Canvas.device();
    // Relates the device to a screen of 96 dots per inch. At 600 dpi the scale is 6.25, so a
    // rectangle 2500 pixels wide is laid out as a view of 400 and fonts and lines keep their
    // proportion. Devices below 96 dpi count as 1, so the view is not laid out larger than the
    // rectangle.
    const double scale = device ? std::max(1.0, device->logicalDpiX() / 96.0) : 1.0;
    // Drawn through the view, as the picture export does: rendering the
    // chart's scene on its own crashed once a characteristic had been
    // computed into the hidden window.
    const QSize shown = Chart->size();
    // Gives the view its old size on each way out, also when the drawing throws.
    auto back = qScopeGuard([Chart, shown] { Chart->resize(shown); });
    // A very small rectangle would round down to 0, and an empty view gives no picture; at least
    // one pixel is kept.
    Chart->resize(
        QSize(std::max(1, int(Rect.width() / scale)), std::max(1, int(Rect.height() / scale))));
    Canvas.drawPixmap(Rect, Chart->grab());
}

void TFormPressureCurves::HardCopy(TFQPrintableMeta& Meta) {
    if (!Meta.Canvas) return;
    const QRect target = Meta.Rect.ToQRect();
    // The index -1 stands for all four charts. The rectangles start at 0, 0 and are moved to the
    // corner of the target below, so the same layout serves print and export.
    const std::array<QRect, 4> rects = GraphicsLayout(-1, target.width(), target.height());
    PreparePrintLook(true);
    // The window's look comes back also when a chart fails to print.
    auto undo = qScopeGuard([this] { UndoPrintLook(true); });
    for (int g = 0; g < 4; ++g) {
        TYRKChart* view = FViews[std::size_t(g)];
        const QRect rect = rects[std::size_t(g)].translated(target.topLeft());
        if (!view || rect.isEmpty()) continue;
        PrintChart(view, *Meta.Canvas, rect);
    }
}

void TFormPressureCurves::Print(TFQPrintableMeta& Meta) {
    HardCopy(Meta);
}

QChart* TFormPressureCurves::Chart(TEGraph Graph) const {
    return FViews[std::size_t(Graph)]->chart();
}

// ---- filling a characteristic -------------------------------------------------------

void TFormPressureCurves::SetCharacteristic(tCharacteristics* Characteristic) {
    // The base has to know the new characteristic first, because PQCharacteristics() compares its
    // pointer with fShownCharacteristic.
    TFormCustomCurves::SetCharacteristic(Characteristic);
    auto* chars = dynamic_cast<tPQCharacteristics*>(Characteristic);
    if (!chars) {
        // Nothing to show: the ruler and the detail windows are unlinked so that none of them
        // keeps a document of the old characteristic.
        fShownCharacteristic = nullptr;
        fRuler.SetCharacteristics(nullptr);
        if (fFormCharAsTable) fFormCharAsTable->LinkDocument(nullptr);
        if (fFormRulerPos) fFormRulerPos->LinkDocument(nullptr);
        // A shown spectrum stays open, empty, for the next characteristic.
        if (fFormVDMA89) fFormVDMA89->LinkDocument(nullptr);
        ComboBoxChars()->setCurrentIndex(-1);
        return;
    }
    // An invalid characteristic leaves curves, ruler and windows as they are. fShownCharacteristic
    // is not moved to it, so PQCharacteristics() does not give it out.
    if (!chars->Valid()) return;
    TCustomSCM3ControlValves* copy = chars->SCMCopy();
    // The reference of the up-to-date checks.
    tOriginalStore store;
    copy->GetValveName(store.ValveName);
    store.ValveClass = uint8_t(ListStatus(copy, "ValveClass"));
    store.HardClass = uint8_t(ListStatus(copy, "HardClass"));
    store.StraightUpstream = Checked(copy, "StraightUpstream");
    store.NoDownstreamPipe = Checked(copy, "NoDownstreamPipe");
    store.Fluid = GetFluidNameOf(copy);
    store.vDyn = CalcValueOf(copy, "vDyn");
    chars->SetOriginalStore(store);
    // Set before the filling below, since FillSeries leads to code that asks PQCharacteristics().
    // The ruler needs it as well, because FillSeries ends by having the ruler renew its values.
    fShownCharacteristic = chars;
    fRuler.SetCharacteristics(chars);
    if (fFormCharAsTable) fFormCharAsTable->LinkDocument(chars->SCMClone());
    setEnabled(true);
    // The flow coefficient and the pressure ratio carry the document's names.
    for (const auto& [series, name] :
         {std::pair{SeriesKvOverH, "kv"}, std::pair{SeriesXoverH, "x"}})
        if (TCalcItem* item = ItemOf(chars->SCMClone(), name))
            series->setName(item->GetShortCaption());
    // The status-bar parameter moves to the new clone by name.
    if (!fPanelParameterName.isEmpty()) {
        // The old pointer belongs to the previous clone, so only the name is carried over and
        // looked up again. If the new clone lacks the parameter, the name is dropped together with
        // the pointer.
        fPanelCalcParameter =
            qobject_cast<TCalcParameter*>(ItemOf(chars->SCMClone(), fPanelParameterName));
        if (!fPanelCalcParameter) fPanelParameterName.clear();
    }
    FillSeries(chars);
    SetToolbarTexts(copy);
    SetOptimization(Checked(copy, "RecommendChar"));
    if (ActionSmoothCurves) ActionSmoothCurves->setChecked(chars->UseSmoothCurves());
    // The three checks compare against the store set above and therefore run after it.
    CheckValveIsUpToDate();
    CheckFluidIsUpToDate();
    CheckVDynIsUpToDate();
}

// Works in three passes: first visibility, pens and names by the medium and the document's
// switches, then the points of all valid positions, then whatever depends on the points, such as
// flags, markers, axes and labels. FillPoint only appends, so the series must be empty when this
// starts.
void TFormPressureCurves::FillSeries(tPQCharacteristics* Chars) {
    TCustomSCM3ControlValves* copy = Chars->SCMCopy();
    const auto phase = TEPhase(ListStatus(copy, "Phase"));
    const bool liquid = phase == phLiquid;
    const bool twoPhase = phase == phMixPhaseV || phase == phMixPhaseG;
    const bool liquidOr2 = liquid || twoPhase;

    // The series the medium and the document switch on and off.
    const bool withRi = Chars->MaxRi() != -NA();
    // A maximum still at -NA() is read as "no position gave a value", for the reliability as for
    // the noise. The curves and bands that need such values are then hidden.
    const bool withNoise = Chars->MaxLa() != -NA();
    const std::array<QAbstractSeries*, 4> riSeries{SeriesRiOverQ, SeriesRiOverH,
                                                   SeriesLowReliabilityQ4, SeriesLowReliabilityQ2};
    for (QAbstractSeries* s : riSeries)
        s->setVisible(withRi);
    SeriesLAQ1overH->setVisible(withNoise);
    const bool resistors = Checked(copy, "UseResistors");
    SeriesP2ResOverQ->setVisible(resistors);
    // Without a liquid part the vapour pressure is shown at first only if p1 comes near it. The
    // test after the loop may still switch it on.
    const bool pv1 = liquidOr2 || Chars->IsP1NearPv();
    SeriesPv1OverQ->setVisible(pv1);
    SeriesPv1OverH->setVisible(pv1);
    SeriesVDynWarning->setVisible(Chars->VDynXTooHigh() || Chars->Q1TooHigh());
    SeriesMaOverH->setVisible(!liquidOr2);
    SeriesXToverH->setVisible(!liquid);
    bool fk = false;
    if (!liquid) {
        // An exponent of 1.4 gives no choked-flow factor of its own; one
        // that cannot be read shows none.
        const char* name = twoPhase && qobject_cast<TSCMCVMixPhase*>(copy) ? "Kappa1V" : "Kappa1";
        TCalcParameter* exponent = Param(copy, name);
        const Extended kappa = exponent ? exponent->GetValue() : NA();
        fk = IsAvail(kappa) && !MathUtil::Equal(kappa, 1.4L, 3);
    }
    SeriesFkoverH->setVisible(fk);
    SeriesZYoverH->setVisible(liquidOr2);
    SeriesFL2overH->setVisible(liquidOr2);
    SeriesKcOverH->setVisible(liquidOr2);
    // Kept hidden although FillPoint gives it points. Its values still count: kcStar is one of the
    // two reasons for FlStarAbove.
    SeriesKcStarOverH->setVisible(false);
    SeriesSigmaMrOverH->setVisible(liquidOr2 && Checked(copy, "ValveFromDatabase") &&
                                   IsAvail(CalcValueOf(copy, "SigmaP")));
    SeriesU1overH->setVisible(liquidOr2);
    SeriesU2overH->setVisible(liquidOr2);
    SeriesMechDamage->setVisible(!liquid);
    const int32_t resistorType = ListStatus(copy, "ResistorType");
    // A total level needs resistors and a type other than 0; type 4 also needs the AddNoise
    // switch. With type 4 and AddNoise off the valve's own level stays the main curve.
    const bool laTot =
        resistors && resistorType != 0 && (resistorType != 4 || Checked(copy, "AddNoise"));
    SeriesLaTotOverH->setVisible(laTot);
    // With the total level shown, the valve's own level steps back.
    SetPen(SeriesLaTotOverH, laTot ? 0xFF8000 : clAqua, Qt::SolidLine, laTot ? 2 : 1);
    // The two kinds of curve swap roles: with a total level it gets colour 0xFF8000 and width 2
    // while the valve's level gets clAqua and width 1, and the other way round without one. Both
    // sides are set each time because the previous characteristic may have left the opposite.
    for (QLineSeries* la : {SeriesLAQ1overH, SeriesLaQ2overH, SeriesLaQ3overH})
        SetPen(la, laTot ? clAqua : 0xFF8000, Qt::SolidLine, laTot ? 1 : 2);
    // FillPoint may have renamed this band for an earlier characteristic, so the ordinary name is
    // put back before the points are read.
    SeriesChoked->setName(Tr(rsChokedFlow));
    SetAreaTitles(twoPhase, liquid);

    // Must precede the filling: a point takes the style's colour when it is added.
    SeriesVDynWarning->SetAreaStyle(Chars->VDynXTooHigh() ? 3 : 2);

    // Collected over all positions. FillPoint only ever sets them to true, so one position is
    // enough, and they can be used only after the loop.
    bool pvBelowP1 = false, dpDiffers = false, dpXcBelow = false, flStarAbove = false;
    for (int32_t i = 0; i < tPQCharacteristics::cPositions; ++i) {
        if (!Chars->Positions()[std::size_t(i)].Valid) continue;
        // Each position has its own try block. One that fails is reported with its index, and the
        // loop goes on, so the curves keep the points of the others.
        try {
            FillPoint(Chars, i, liquid, twoPhase, pvBelowP1, dpDiffers, dpXcBelow, flStarAbove);
        } catch (const Exception& E) {
            YRKComCtrls::YRKMessageDlg(
                Tr("Error initializing curves. Index: %1, Error: %2").arg(i).arg(E.Message()),
                mtWarning, {mbOK}, 0);
        }
    }
    // Overrules the earlier choice when the vapour pressure lay below p1 at some position of a
    // medium without liquid.
    if (!liquidOr2 && pvBelowP1) {
        SeriesPv1OverQ->setVisible(true);
        SeriesPv1OverH->setVisible(true);
    }
    // Taken over after the loop, because a flashing position renames SeriesChoked only while the
    // points are filled.
    SeriesChoked2->setName(SeriesChoked->name());
    Chars->SetChokedFlowArea(dpDiffers);
    Chars->SetShowDpXc(dpXcBelow);
    // A pressure counts as constant when its smallest and largest value agree within the 4 given
    // to Equal, so tiny numerical differences do not make it variable.
    Chars->Setp1constant(MathUtil::Equal(Chars->MinP1(), Chars->MaxP1(), 4));
    Chars->Setp2constant(MathUtil::Equal(Chars->MinP2(), Chars->MaxP2(), 4));
    InlistControlCurves();
    AddMarkers(Chars);
    SeriesFL2StarOverH->setVisible(liquidOr2 && flStarAbove);
    fRuler.DoActualizeValues();
    // The automatic ranges depend on the final points and on which curves are visible, so this
    // follows the last setVisible. The axis titles come after the ranges.
    for (TYRKChart* chart : FViews)
        chart->RefreshAutomaticAxes();
    BuildAxisTitles();
    CheckDetailForms();
    // Comes last, since a label's place is found by mapping its point through the finished axes.
    RefreshPointLabels();
}

void TFormPressureCurves::FillPoint(tPQCharacteristics* Chars, int32_t Index, bool Liquid,
                                    bool TwoPhase, bool& PvBelowP1, bool& DpDiffers,
                                    bool& DpXcBelow, bool& FlStarAbove) {
    const tAStrokePos& pos = Chars->Positions()[std::size_t(Index)];
    TCustomSCM3ControlValves* copy = Chars->SCMCopy();
    const bool liquidOr2 = Liquid || TwoPhase;
    // A position normally needs flow, both pressures and Kv. If the document says that no
    // operating characteristic is possible, Kv alone is enough: the Kv curve is drawn, and the
    // curves that lack a value simply get no point.
    if (!MathUtil::AreAvail({pos.qm, pos.p1, pos.p2, pos.kv}) &&
        (copy->GetCharIsPossible() || !IsAvail(pos.kv)))
        return;
    // Tells whether the point went in. The bands need this answer, because they may only follow a
    // guide that has a point at this X.
    const auto add = [](QXYSeries* Series, Extended X, Extended Y) {
        if (IsAvail(X) && IsAvail(Y)) Series->append(double(X), double(Y));
        return IsAvail(X) && IsAvail(Y);
    };
    // A band follows its guide line at the points the guide has.
    const auto band = [](TBandSeries* Band, const QXYSeries* Guide, bool Added, Extended X,
                         Extended Y, bool On, TColor Color = GraphicProc::clNone) {
        if (!Added) return;
        if (On)
            Band->SwitchOn(Guide, X, Y, Color);
        else
            Band->SwitchOff(Guide, X, Y);
    };
    const Extended p1Max = Chars->MaxP1();
    const Extended q = Ratio(pos.qm, Chars->MaxQ());
    // The stroke is stored in percent and plotted as a fraction: 75 becomes 0.75. AddMarkers
    // divides in the same way, so markers and curves share one scale.
    const Extended h = pos.h / 100;
    const Extended ri = pos.RiInfo.RiValue;

    // Static pressure over the relative flow.
    const bool vDynAdded = add(SeriesVDynoverQ, q, pos.vDynX);
    band(SeriesVDynWarning, SeriesVDynoverQ, vDynAdded, q, pos.vDynX,
         FlowReserveWarning(pos.vDynX, q, Chars->Q1TooHigh()));
    // Temperatures are compared as absolute ones, since a quotient of Celsius values would mean
    // nothing near or below zero. Both use the larger of the two maxima: with t1 at 20 and t2 at
    // 10 the curves stand at 1 and at 283.15 / 293.15 = 0.966.
    const Extended tRef = std::max(Chars->MaxT1(), Chars->MaxT2()) + 273.15L;
    add(SeriesT1OverQ, q, Ratio(pos.t1 + 273.15L, tRef));
    add(Seriest2overq, q, Ratio(pos.t2 + 273.15L, tRef));
    // All pressures here and over the stroke are divided by the largest p1. Only with this one
    // divisor can the curves be compared with each other and their distance be read as a pressure
    // difference.
    add(SeriesP1overQ, q, Ratio(pos.p1, p1Max));
    add(SeriesP2overQ, q, Ratio(pos.p2, p1Max));
    add(SeriesP2ResOverQ, q, Ratio(pos.p2Res, p1Max));
    add(SeriesPv1OverQ, q, Ratio(pos.pv1, p1Max));
    add(SeriesPv2OverQ, q, Ratio(pos.pv2, p1Max));
    if (IsAvail(pos.pv1) && IsAvail(pos.p1) && pos.pv1 < pos.p1) PvBelowP1 = true;
    add(SeriesPOverQ, q, Ratio(pos.PLoss, Chars->MaxPloss()));
    add(SeriesPtotOverQ, q, Ratio(pos.PLossTot, Chars->MaxPloss()));
    const struct {
        QLineSeries* OverQ;
        QLineSeries* OverH;
        Extended Value;
        Extended Max;
    } gains[] = {{SeriesDQOverQ, SeriesDQoverH, pos.dqdh, Chars->MaxDQDH()},
                 {Seriesdq2dhoverq, Seriesdq2dhoverh, pos.dq2dh, Chars->MaxDQ2DH()},
                 {Seriesdp1dhOverQ, Seriesdp1dhOverH, pos.dp1dh, Chars->Maxdp1dh()},
                 {Seriesdp2dhOverQ, Seriesdp2dhOverH, pos.dp2dh, Chars->Maxdp2dh()},
                 {SeriesddpdhOverQ, SeriesddpdhOverH, pos.ddpdh, Chars->Maxddpdh()}};
    for (const auto& g : gains) {
        // Max only decides whether there is a curve at all; the values go in unscaled. A
        // derivative whose maximum is 0 is left out and does not draw a line along the axis.
        if (g.Max == 0) continue;
        add(g.OverQ, q, g.Value);
        add(g.OverH, h, g.Value);
    }
    // Each point of this band carries a colour of its own, chosen from its Ri, which makes
    // RefreshBrush draw a gradient. The band is on at each point Ri has, so it fills the whole
    // area under the curve.
    const TColor riColor = IsAvail(ri) ? uReliability::RiSeriesColor(ri) : GraphicProc::clNone;
    band(SeriesLowReliabilityQ4, SeriesRiOverQ, add(SeriesRiOverQ, q, ri), q, ri, true, riColor);

    // Flow and Kv over the stroke.
    const Extended kv = Ratio(pos.kv, Chars->MaxKv());
    const bool kvAdded = add(SeriesKvOverH, h, kv);
    if (IsAvail(pos.qm)) {
        const Extended qq = Ratio(pos.qm, Chars->MaxQ());
        add(SeriesQmOverH, h, qq);
        // The square of the relative flow: half the flow stands at 0.25.
        add(SeriesQm2OverH, h, IsAvail(qq) ? qq * qq : NA());
    }
    band(SeriesLowReliabilityQ2, SeriesRiOverH, add(SeriesRiOverH, h, ri), h, ri, true, riColor);

    // Pressures over the stroke.
    add(SeriesP1OverH, h, Ratio(pos.p1, p1Max));
    // Compares p2 with what the pressure would be if only pos.dp were lost. With p1 = 10, p2 = 2
    // and dp = 6 the difference is 4 and not 2, so the flag is set, and FillSeries passes it on as
    // the choked-flow area. The call of add comes first in the condition because the point has to
    // be added in any case.
    if (add(SeriesP2overH, h, Ratio(pos.p2, p1Max)) && IsAvail(pos.dp) &&
        !MathUtil::Equal(pos.p1 - pos.dp, pos.p2, 2))
        DpDiffers = true;
    add(Seriesdpoverh, h,
        IsAvail(pos.p1) && IsAvail(pos.p2) ? Ratio(pos.p1 - pos.p2, p1Max) : NA());
    add(Seriesp1minusdpc, h, IsAvail(pos.dpc) ? Ratio(pos.p1 - pos.dpc, p1Max) : NA());
    // Marks positions whose real difference p1 - p2 is larger than dpXc: with p1 = 10, p2 = 6 and
    // dpXc = 3 the flag is set, since 3 is less than 4.
    if (add(Seriesp1minusdpXc, h, IsAvail(pos.dpXc) ? Ratio(pos.p1 - pos.dpXc, p1Max) : NA()) &&
        pos.dpXc < pos.p1 - pos.p2)
        DpXcBelow = true;
    add(SeriesPv1OverH, h, Ratio(pos.pv1, p1Max));
    add(SeriesPv2OverH, h, Ratio(pos.pv2, p1Max));
    const bool maAdded = add(SeriesMaOverH, h, Ratio(pos.Ma, Chars->MaxMa()));
    bool u1Added = false, u2Added = false;
    if (liquidOr2) {
        // Inlet and outlet velocity share the largest u2 as divisor, so the two curves can be
        // compared. The answers are kept for the mechanical-damage and high-velocity bands further
        // down.
        u1Added = add(SeriesU1overH, h, Ratio(pos.u1, Chars->MaxU2()));
        u2Added = add(SeriesU2overH, h, Ratio(pos.u2, Chars->MaxU2()));
    }
    // With a maximum of 0 there is no share to plot, and both curves stay empty.
    if (Chars->MaxX2() != 0) {
        add(SeriesX1overH, h, Ratio(pos.xFG1, Chars->MaxX2()));
        if (liquidOr2) add(SeriesX2overH, h, Ratio(pos.xFG, Chars->MaxX2()));
    }
    add(SeriesLAQ1overH, h, pos.LA);

    // Valve factors and noise over the stroke.
    const bool xAdded = add(SeriesXoverH, h, pos.x);
    if (!Liquid) {
        add(SeriesXToverH, h, pos.xt);
        add(SeriesFkoverH, h, pos.fk);
    }
    add(SeriesFL2overH, h, pos.fl2);
    add(SeriesFL2StarOverH, h, pos.flStar);
    if (liquidOr2) add(SeriesZYoverH, h, pos.zy);
    // Plots the reciprocal: a SigmaP of 2.5 stands at 0.4. An unknown SigmaP or one of 0 gives no
    // point, as Ratio returns NA.
    add(SeriesSigmaMrOverH, h, Ratio(1, pos.SigmaP));
    if (liquidOr2) add(SeriesKcOverH, h, pos.kc);
    add(SeriesKcStarOverH, h, pos.kcStar);
    add(SeriesFdOverH, h, pos.fd);
    add(SeriesCfcOverH, h, Ratio(pos.cf2, Chars->MaxCf2()));
    add(SeriesLaResOverH, h, pos.LaRes);
    add(SeriesLaTotOverH, h, pos.LaTot);
    // Small differences do not count: flStar must exceed fl2 by more than 1 percent or kcStar must
    // exceed kc by more than 5. With fl2 = 0.80 the limit is 0.808. Only then does FillSeries show
    // the FL2Star curve for media with liquid.
    if ((IsAvail(pos.flStar) && IsAvail(pos.fl2) && pos.flStar > 1.01L * pos.fl2) ||
        (IsAvail(pos.kcStar) && IsAvail(pos.kc) && pos.kcStar > 1.05L * pos.kc))
        FlStarAbove = true;

    // Cavitation and choked flow by the flow state.
    const uint8_t state = pos.FlowState;
    // Defined by exclusion: each state other than these four counts as choked, including one added
    // to the enum later. Partial cavitation is excluded because it has a band of its own.
    const bool choked = !(state == fsUndefined || state == fsNormal ||
                          state == fsPartialCavitation || state == fsMechDamage);
    const bool partial = state == fsPartialCavitation;
    // Each band is told on or off at each point of its guide, also where nothing changes. SwitchOn
    // and SwitchOff need this to place an edge midway between the last point of one state and the
    // first of the next.
    band(SeriesChoked, SeriesXoverH, xAdded, h, pos.x, choked);
    band(SeriesPartCavi, SeriesXoverH, xAdded, h, pos.x, partial);
    band(SeriesChoked2, SeriesKvOverH, kvAdded, h, kv, choked);
    band(SeriesPartCavi2, SeriesKvOverH, kvAdded, h, kv, partial);
    // One flashing position is enough to rename the band for the whole characteristic.
    if (liquidOr2 && state == fsFlashing) {
        SeriesChoked->setName(Tr(rsKavitationFlashing));
        Chars->SetFlashingArea(true);
    }

    // High velocities.
    const Extended u1Rel = Ratio(pos.u1, Chars->MaxU2());
    const Extended u2Rel = Ratio(pos.u2, Chars->MaxU2());
    const Extended maRel = Ratio(pos.Ma, Chars->MaxMa());
    const Extended maxU2 = CalcValueOf(copy, "MaxU2");
    // The sound-velocity limits need all three values. If one is missing, the high-velocity band
    // gets no point at this position.
    const bool machKnown = MathUtil::AreAvail({pos.Ma, pos.u2, pos.cf2});
    if (liquidOr2) {
        // Plug flow marks the inlet velocity whether or not damage is reported, so it is asked
        // first.
        if (pos.FlowType == ftPlugs) {
            band(SeriesMechDamage, SeriesU1overH, u1Added, h, u1Rel, true);
        } else if (pos.MechDamage) {
            const Extended maxUMD1 = CalcValueOf(copy, "MaxUMD1");
            // Chooses the curve that caused the damage. If u1 stays within its limit, the cause
            // must be u2; u2 is also taken when it exceeds cf2 in flashing or two-phase flow. The
            // band can change guides between positions because both curves use the same strokes.
            const bool onU2 = !(pos.u1 > maxUMD1) || ((state == fsFlashing || TwoPhase) &&
                                                      IsAvail(pos.cf2) && pos.u2 > pos.cf2);
            if (onU2)
                band(SeriesMechDamage, SeriesU2overH, u2Added, h, u2Rel, true);
            else
                band(SeriesMechDamage, SeriesU1overH, u1Added, h, u1Rel, true);
        } else {
            band(SeriesMechDamage, SeriesU1overH, u1Added, h, u1Rel, false);
        }
        if (machKnown) {
            // With flashing in the document the limit is the smaller of MaxU2 and 80 percent of
            // cf2, otherwise half of cf2. For cf2 = 100 and MaxU2 = 60 that is 60 with flashing
            // and 50 without. The document's FlowState is asked here and not the state of this
            // position.
            const Extended limit = IsAvail(maxU2) && ListStatus(copy, "FlowState") == fsFlashing
                                       ? std::min(maxU2, 0.8L * pos.cf2)
                                       : 0.5L * pos.cf2;
            band(SeriesHighMach, SeriesU2overH, u2Added, h, u2Rel, pos.u2 > limit);
        }
    } else {
        band(SeriesMechDamage, SeriesMaOverH, maAdded, h, maRel, pos.MechDamage);
        if (machKnown) {
            // Without liquid 80 percent of cf2 applies in each case, lowered by MaxU2 where that
            // is known: cf2 = 400 gives 320, or 300 with a MaxU2 of 300. The velocity u2 is
            // tested, but the band follows the Mach curve, which is the one shown for these media.
            const Extended limit =
                IsAvail(maxU2) ? std::min(maxU2, 0.8L * pos.cf2) : 0.8L * pos.cf2;
            band(SeriesHighMach, SeriesMaOverH, maAdded, h, maRel, pos.u2 > limit);
        }
    }
}

bool TFormPressureCurves::FlowReserveWarning(Extended VDynX, Extended Q, bool Q1TooHigh) {
    // Warns in two cases: a vDynX below 0.23 at any flow, or a flow of at least 0.9 while
    // Q1TooHigh is set. So 0.20 warns on its own; 0.50 warns at a flow of 0.95 only with
    // Q1TooHigh, and not at 0.85.
    return VDynX < 0.23L || (Q >= 0.9L && Q1TooHigh);
}

void TFormPressureCurves::AddMarkers(tPQCharacteristics* Chars) {
    TCustomSCM3ControlValves* copy = Chars->SCMCopy();
    const Extended kvMax = Chars->MaxKv();
    QList<QPointF> strokes;
    QStringList strokeLabels;
    const struct {
        Extended H;
        const char* Kv;
        const char* Label;
    } ops[] = {{Chars->HAp1(), "kv", " 1"},
               {Chars->HAp2(), "kvAp2", " 2"},
               {Chars->HAp3(), "kvAp3", " 3"}};
    for (const auto& op : ops) {
        // A point beyond the largest Kv of the curves lies outside the stroke charts.
        if (!IsAvail(op.H) || !(CalcValueOf(copy, op.Kv) <= kvMax)) continue;
        // Markers lie on the x axis: a stroke of 60 percent becomes the point (0.6, 0).
        strokes.append(QPointF(double(op.H / 100), 0));
        strokeLabels.append(Tr(op.Label));
    }
    // The labels go in before the points, because replace sends the signal on which Mirror copies
    // both to the other two charts. In the opposite order those charts would show the labels of
    // the previous characteristic.
    YRKExtCtrls::SetPointLabels(SeriesOPointsMaster, strokeLabels);
    SeriesOPointsMaster->replace(strokes);
    QList<QPointF> suggested;
    if (IsAvail(Chars->HSuggOpt()) && CalcValueOf(copy, "KvsSuggOpt") <= kvMax)
        suggested.append(QPointF(double(Chars->HSuggOpt() / 100), 0));
    // As many labels as points, so none or one.
    YRKExtCtrls::SetPointLabels(SeriesSugKvs, QStringList(suggested.size(), Tr("O")));
    SeriesSugKvs->replace(suggested);
    QList<QPointF> flows;
    QStringList flowLabels;
    const struct {
        Extended Qm;
        int32_t Ops;
        const char* Label;
    } points[] = {{Chars->QmAp1(), 1, " 1"}, {Chars->QmAp2(), 2, " 2"}, {Chars->QmAp3(), 3, " 3"}};
    for (const auto& p : points) {
        const Extended q = Ratio(p.Qm, Chars->MaxQ());
        // A point is dropped when its flow is unknown or the characteristic has fewer valid
        // operating points than its number. With two valid points the third is left out even if a
        // flow is stored for it.
        if (!IsAvail(q) || Chars->NoOfValidOps() < p.Ops) continue;
        flows.append(QPointF(double(q), 0));
        flowLabels.append(Tr(p.Label));
    }
    YRKExtCtrls::SetPointLabels(SeriesOPoints1, flowLabels);
    SeriesOPoints1->replace(flows);
}

void TFormPressureCurves::RefreshPointLabels() {
    for (QAbstractSeries* series : fSeries) {
        auto* points = qobject_cast<QScatterSeries*>(series);
        if (!points || !points->chart()) continue;
        QChart* chart = points->chart();
        // The labels are children of the chart, named after their series.
        const QString tag = points->objectName();
        // childItems() returns a list of its own, so items can be deleted while it is walked. The
        // old labels go even if the series is hidden, and only after that is visibility asked;
        // otherwise a hidden series would leave its labels behind.
        for (QGraphicsItem* item : chart->childItems())
            if (item->data(0).toString() == tag) delete item;
        if (!points->isVisible()) continue;
        for (int32_t i = 0; i < points->count(); ++i) {
            const QString text = YRKExtCtrls::PointLabel(points, i);
            if (text.trimmed().isEmpty()) continue;
            auto* item = new QGraphicsSimpleTextItem(text.trimmed(), chart);
            item->setData(0, tag);
            item->setBrush(points->color());
            // Converts the point into chart coordinates by the present axes. The result is
            // outdated after a zoom or resize, so CreateCharts connects both changes to this
            // method.
            const QPointF at = chart->mapToPosition(points->at(i), points);
            const QRectF box = item->boundingRect();
            // Above the marker, which sits on the x axis.
            item->setPos(at.x() - box.width() / 2,
                         at.y() - box.height() - points->markerSize() / 2);
        }
    }
}

void TFormPressureCurves::RenameCharacteristic(const QString& Title, const QString& Identifier) {
    TFormCustomCurves::RenameCharacteristic(Title, Identifier);
    // The identifier is written into the characteristic's copy of the document too, so that it
    // agrees with the renamed entry.
    if (TSuperCalcModule* copy = SCMOfSelectedCharacteristic())
        if (tCalcString* identifier = copy->Identifier()) identifier->SetText(Identifier);
}

void TFormPressureCurves::AfterSetCharacteristic(tCharacteristics* Characteristic) {
    TFormCustomCurves::AfterSetCharacteristic(Characteristic);
    tPQCharacteristics* chars = PQCharacteristics();
    // The base may report a characteristic that this window does not show, for instance one that
    // was not valid; the ruler is then left alone.
    if (!chars || chars != Characteristic) return;
    // A ruler before the first valid point moves onto it.
    const auto& positions = chars->Positions();
    int32_t first = 0;
    // The bound is tested before the element is read, so a characteristic without valid positions
    // ends the search in order. If positions 0 to 4 are invalid, first is 5: a ruler at 2 moves to
    // 5, one at 40 stays.
    while (first < tPQCharacteristics::cPositions && !positions[std::size_t(first)].Valid)
        ++first;
    if (fRuler.Index() < first && first <= 100) fRuler.SetIndex(first);
}

// ---- toolbar texts and media --------------------------------------------------------

void TFormPressureCurves::SetToolbarTexts(TCustomSCM3ControlValves* Copy) {
    // Without a tool bar none of the labels exist, so testing one of them is enough.
    if (!dxBarStaticValve) return;
    // A valve from the database is named by its selection, with maker and series only in the tool
    // tip. For one entered by hand GetValveName puts the text together into its argument.
    if (Checked(Copy, "ValveFromDatabase")) {
        dxBarStaticValve->setText(TextOf(Copy, "OnlyFittingValves"));
        dxBarStaticValve->setToolTip(QStringList{TextOf(Copy, "VManufacturer"),
                                                 TextOf(Copy, "VSeries"),
                                                 TextOf(Copy, "OnlyFittingValves")}
                                         .join(QStringLiteral(", ")));
    } else {
        QString name;
        Copy->GetValveName(name);
        dxBarStaticValve->setText(name);
        dxBarStaticValve->setToolTip(name);
    }
    const QString fluid = GetFluidNameOf(Copy);
    // An empty name hides the whole toolbar entry through its action, so no blank space is left.
    FFluidItem->setVisible(!fluid.isEmpty());
    dxBarStaticFluid->setText(fluid);
    dxBarStaticFluid->setToolTip(GetFluidHintOf(Copy));
    TCalcParameter* vDyn = Param(Copy, "vDyn");
    const QString system =
        vDyn ? BasicProc::PanelText(vDyn->GetShortCaption(), vDyn->GetCalcValue(), QString(), 2)
             : QString();
    dxBarStaticSystem->setText(system);
    dxBarStaticSystem->setToolTip(vDyn ? vDyn->GetCaption() + u' ' + system : QString());
}

QString TFormPressureCurves::GetFluidNameOf(TCustomSCM3ControlValves* Module) {
    if (!Module) return QString();
    // A mixed-phase document keeps its two substances in separate items. Phase phMixPhaseG with
    // both names gives "liquid / vapour". In other phases the liquid's name is given, or the
    // vapour's if there is no liquid.
    if (qobject_cast<TSCMCVMixPhase*>(Module)) {
        const QString liquid = TextOf(Module, "Fluidname");
        const QString vapour = TextOf(Module, "FluidnameV");
        const bool phase5 = ListStatus(Module, "Phase") == phMixPhaseG;
        if (phase5 && !liquid.isEmpty() && !vapour.isEmpty())
            return liquid + QStringLiteral(" / ") + vapour;
        if (liquid.isEmpty() && !phase5) return vapour;
        return liquid;
    }
    const auto type = teSubstanceType(ListStatus(Module, "SubstanceType"));
    // Mixtures keep their composition in an item of their own, so the type decides where to read.
    // Natural gas is asked before the general gas mixture: a type that met both tests would count
    // as natural gas. GetFluidHintOf keeps the same order.
    if (BasicProc::IsNaturalGasMixture(type)) return TextOf(Module, "Concentration");
    if (BasicProc::IsGasMixture(type)) return TextOf(Module, "GasMixture");
    if (BasicProc::IsLiqMixture(type)) return TextOf(Module, "LiqMixture");
    return TextOf(Module, "Fluidname");
}

QString TFormPressureCurves::GetFluidHintOf(TCustomSCM3ControlValves* Module) {
    if (!Module) return QString();
    const QString name = GetFluidNameOf(Module);
    const QString phase = TextOf(Module, "DisplayPhase");
    const QString withPhase = phase.isEmpty() ? QString() : QStringLiteral(" (") + phase + u')';
    if (qobject_cast<TSCMCVMixPhase*>(Module)) {
        const QString liquid = TextOf(Module, "Fluidname");
        const QString vapour = TextOf(Module, "FluidnameV");
        const QString liquidLine = CaptionOf(Module, "Fluidname") + QStringLiteral(": ") + liquid;
        const QString vapourLine = CaptionOf(Module, "FluidnameV") + QStringLiteral(": ") + vapour;
        // Two substances give two lines, each with its item's caption. With only one name its line
        // stands alone; with none the vapour's line appears with an empty name.
        if (!liquid.isEmpty() && !vapour.isEmpty()) return liquidLine + u'\n' + vapourLine;
        return liquid.isEmpty() ? vapourLine : liquidLine;
    }
    const auto type = teSubstanceType(ListStatus(Module, "SubstanceType"));
    const QString caption = CaptionOf(Module, "Fluidname") + QStringLiteral(": ") + name;
    if (BasicProc::IsNaturalGasMixture(type)) return caption + withPhase;
    // These mixtures are shown without the phase, while natural gas and single substances carry it
    // in brackets when it is known.
    if (BasicProc::IsGasMixture(type) || BasicProc::IsLiqMixture(type)) return caption;
    return caption + withPhase;
}

// ---- the language -------------------------------------------------------------------

void TFormPressureCurves::TranslateTitles() {
    for (int g = 0; g < 4; ++g) {
        FViews[std::size_t(g)]->chart()->setTitle(Tr(cChartTitles[g]));
        FLabels[std::size_t(g)]->setText(Tr(cAxisLabels[g]));
        // The translated text may be longer or shorter, and PositionAxisLabel measures the label's
        // width, so the size must follow the text.
        FLabels[std::size_t(g)]->adjustSize();
    }
    RenameCurveMenuItems();
    RefreshTitleBands();
    SeriesFL2overH->setName(Tr(rsFLQuadrat));
    SeriesFL2StarOverH->setName(Tr(rsXFChoked));
    SeriesFkoverH->setName(Tr(rsXChoked));
    SeriesQm2OverH->setName(Tr(rsQQuadrat));
    const struct {
        QLineSeries* Series;
        const char* Title;
    } gains[] = {{SeriesDQOverQ, rsdqdh},     {Seriesdq2dhoverq, rsDQQuadratDurchDH},
                 {Seriesdp1dhOverQ, rsdp1dh}, {Seriesdp2dhOverQ, rsdp2dh},
                 {SeriesddpdhOverQ, rsddpdh}, {Seriesdp1dhOverH, rsdp1dh},
                 {Seriesdp2dhOverH, rsdp2dh}, {SeriesddpdhOverH, rsddpdh},
                 {SeriesDQoverH, rsdqdh},     {Seriesdq2dhoverh, rsDQQuadratDurchDH}};
    for (const auto& g : gains)
        g.Series->setName(Tr(g.Title));
}

void TFormPressureCurves::changeEvent(QEvent* Event) {
    // The event can arrive while the window is still being built, and TranslateTitles needs charts
    // and series to exist.
    if (Event->type() == QEvent::LanguageChange && FormCreated()) {
        TranslateTitles();
        // Clone and copy are translated, as the detail windows and the toolbar read their texts
        // there. The bracket of BeginUpdate and EndUpdate is closed even if the translation
        // throws.
        for (TCustomSCM3ControlValves* doc : {GetCharSCMClone(), GetCharSCMCopy()}) {
            if (!doc) continue;
            doc->BeginUpdate();
            CompCalcLink::TryFinally([&] { doc->DoAfterTranslate(); },
                                     [&] { doc->EndUpdate(false); });
        }
    }
    TFormCustomCurves::changeEvent(Event);
}

std::array<QRect, 4> TFormPressureCurves::GraphicsLayout(int32_t GraphIndex, int32_t Width,
                                                         int32_t Height) {
    std::array<QRect, 4> rects{};
    // A number from 0 to 3 gives one chart the full size; the other rectangles stay empty, and the
    // callers skip them. Any other number, such as -1, lays out all four.
    if (GraphIndex >= 0 && GraphIndex <= 3) {
        rects[std::size_t(GraphIndex)] = QRect(0, 0, Width, Height);
        return rects;
    }
    // Dividing by 2.05 and not by 2 leaves a gap in the middle. For 1000 by 800 each chart is 488
    // by 390, the right column starts at 512 and the lower row at 410, so 24 and 20 pixels stay
    // free.
    const int w = int(std::lround(Width / 2.05));
    const int h = int(std::lround(Height / 2.05));
    const int right = int(std::lround(Width - Width / 2.05));
    const int bottom = int(std::lround(Height - Height / 2.05));
    rects[grStaticPressure] = QRect(0, 0, w, h);
    rects[grDynamicPressure] = QRect(right, 0, w, h);
    rects[grCharacteristic] = QRect(right, bottom, w, h);
    rects[grModifiers] = QRect(0, bottom, w, h);
    return rects;
}

QString TFormPressureCurves::GraphicsFileName(const QString& FileName) {
    const QString suffix = QFileInfo(FileName).suffix().toLower();
    if (suffix == QStringLiteral("jpg") || suffix == QStringLiteral("png")) return FileName;
    // A dot counts as the start of an ending only if it comes after the last slash of either kind.
    // So "plot.gif" becomes "plot.bmp", and "v1.2/plot" becomes "v1.2/plot.bmp" and is not cut
    // inside the folder name. An ending "jpeg" is replaced as well, since only jpg and png are
    // kept.
    const int dot = FileName.lastIndexOf(u'.');
    const int slash = std::max(FileName.lastIndexOf(u'/'), FileName.lastIndexOf(u'\\'));
    const QString base = dot > slash ? FileName.left(dot) : FileName;
    return base + QStringLiteral(".bmp");
}

QString TFormPressureCurves::GraphicsFileFilter() {
    // Pairs of type name and pattern.
    const QStringList parts =
        Rtl::Format(QStringLiteral("%s|*.bmp|%s|*.jpg|%s|*.png"),
                    {Tr("Windows Bitmap"), Tr("JPEG"), Tr("Portable Network Graphics")})
            .split(u'|');
    QStringList filters;
    // Takes type name and pattern in steps of two and builds entries such as "JPEG (*.jpg)",
    // joined by the two semicolons Qt expects. A translated name containing a bar would shift the
    // pairs.
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2)
        filters << parts[i] + QStringLiteral(" (") + parts[i + 1] + u')';
    return filters.join(QStringLiteral(";;"));
}

QString TFormPressureCurves::AskGraphicsFileName(const QString& Proposal) {
    QFileDialog dialog(this, Tr("Grafik speichern"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setDefaultSuffix(QStringLiteral("bmp"));
    dialog.setNameFilter(GraphicsFileFilter());
    dialog.selectFile(Proposal);
    try {
        if (ExecuteDialog(dialog) != QDialog::Accepted) return QString();
    } catch (const std::exception&) {
        // A dialog that fails leaves no name, as a cancelled one.
        return QString();
    }
    // Gives an empty string if the list has no entry, which the caller treats like a cancelled
    // dialog.
    return dialog.selectedFiles().value(0);
}

// Returns false only when the user gives no file name; each failure is thrown. The size is checked
// before the user is asked, so nobody chooses a name for a picture that cannot be made. The
// product of the sides is formed in 64 bits, since two large int values could overflow.
bool TFormPressureCurves::SaveGraphicsToFile(const QString& FileName, int32_t GraphIndex,
                                             int32_t Width, int32_t Height) {
    if (Width <= 0 || Height <= 0)
        throw Exception(Rtl::Translate(QStringLiteral("Ungueltige Bildgroesse %1 x %2."))
                            .arg(Width)
                            .arg(Height));
    // The picture and the charts' grabs are held in memory at once: a size
    // beyond them would exhaust the memory or the disk before it failed.
    if (Width > cMaxGraphicSide || Height > cMaxGraphicSide ||
        int64_t(Width) * Height > cMaxGraphicPixels)
        throw Exception(Rtl::Translate(QStringLiteral("Die Bildgroesse %1 x %2 ist zu gross: "
                                                      "hoechstens %3 Pixel je Seite und %4 "
                                                      "Pixel insgesamt."))
                            .arg(Width)
                            .arg(Height)
                            .arg(cMaxGraphicSide)
                            .arg(cMaxGraphicPixels));
    QString name = FileName;
    if (name.isEmpty()) {
        // Only an empty FileName leads to the dialog. A call with a name runs through without a
        // question.
        UCheckComServer::RequireSomeoneToAsk();
        name = AskGraphicsFileName(StrFunc::ValidFileName(windowTitle()));
        if (name.isEmpty()) return false;
    }
    name = GraphicsFileName(name);
    const QString suffix = QFileInfo(name).suffix().toLower();
    // Derived from the name as GraphicsFileName left it. The remaining case is bmp, the ending
    // that function puts on all names without jpg or png.
    const QByteArray format = suffix == QStringLiteral("jpg")   ? QByteArray("JPEG")
                              : suffix == QStringLiteral("png") ? QByteArray("PNG")
                                                                : QByteArray("BMP");
    QImage image(Width, Height, QImage::Format_RGB32);
    // A new QImage holds undefined pixels, and the charts do not cover the gaps between them.
    image.fill(Qt::white);
    {
        PreparePrintLook(false);
        // The axis titles go also when drawing fails.
        auto undo = qScopeGuard([this] { UndoPrintLook(false); });
        // Declared after undo, so at the end of the block the painter finishes first, then the
        // window's look returns. Only after that is the picture written, when nothing paints on it
        // any more.
        QPainter painter(&image);
        const std::array<QRect, 4> rects = GraphicsLayout(GraphIndex, Width, Height);
        for (int g = 0; g < 4; ++g) {
            const QRect& rect = rects[std::size_t(g)];
            if (rect.isEmpty()) continue;
            TYRKChart* view = FViews[std::size_t(g)];
            // Drawn at the picture's size; the window keeps its own.
            const QSize shown = view->size();
            view->resize(rect.size());
            PositionAxisLabel(view, FLabels[std::size_t(g)]);
            painter.drawPixmap(rect.topLeft(), view->grab());
            // The view goes back to its window size at once, and the label is placed again because
            // its position depends on that size.
            view->resize(shown);
            PositionAxisLabel(view, FLabels[std::size_t(g)]);
        }
    }
    // Written beside the old file and swapped in at the end: a failed export
    // leaves an existing file as it was.
    const auto notWritten = [&name](const QString& Reason) {
        return Exception(
            Rtl::Translate(QStringLiteral("Die Datei %1 kann nicht geschrieben werden: %2"))
                .arg(name, Reason));
    };
    QSaveFile file(name);
    if (!file.open(QIODevice::WriteOnly)) throw notWritten(file.errorString());
    QImageWriter writer(&file, format);
    if (!writer.write(image)) {
        file.cancelWriting();
        throw notWritten(writer.errorString());
    }
    // The commit also fails if an earlier write to the file did, for instance on a full disk.
    // Testing it catches errors that the image writer did not report.
    if (!file.commit()) throw notWritten(file.errorString());
    return true;
}
