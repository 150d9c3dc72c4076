/*
 * Draws the curves of the selected characteristic over time and lets the user read them with a
 * ruler. SetCharacteristic fills the chart from the copy's display series, picks the flow curve to
 * show and resets the axes. Mouse and keys move the ruler as a percentage of the time range:
 * SetRulerH passes it to tPSRuler, ActualizeRulerValues fetches the values for the status bar, and
 * DrawCrosses puts the line at the matching time. The ruler computes in base units while the chart
 * shows display units, so times are converted between the two. UnitsChange carries units chosen at
 * the ruler back to the copy and redraws.
 */
#include "windows/pressuresurge/fPSChart2.h"

#include "base/controls/YRKExtCtrlsChart.h"
#include "base/declarations/MathUtil.h"
#include "base/forms/GraphicProc.h"
#include "base/forms/UPrintables.h"
#include "base/forms/YRKComCtrlsWidgets.h"
#include "base/rtl/Translate.h"
#include "core/framework/CompCalcLinkParamKinds.h"
#include "core/framework/CompCalcLinkParameters.h"
#include "core/framework/CompCalcLinkSources.h"
#include "core/framework/CompCalcLinkSwitches.h"
#include "core/print/Fluvon.Print.Tools.h"
#include "core/framework/PointSeries.h"
#include "modules/pressuresurge/SCMPressureSurge.h"
#include "windows/pressuresurge/UPSCharacteristics.h"
#include "windows/pressuresurge/fRulerPosPressureSurge.h"

#include <QComboBox>
#include <QEvent>
#include <QLegend>
#include <QLineSeries>
#include <QMouseEvent>
#include <QVBoxLayout>

#include <algorithm>

using GraphicProc::ToQColor;
using MathUtil::IsAvail;
using MathUtil::IsNA;

namespace {

QString Tr(const char* Text) {
    return Rtl::Translate(QString::fromUtf8(Text));
}

// "short caption [unit]" of an axis.
QString AxisTitle(const TCalcParameter* P) {
    return P ? P->GetShortCaption() + QStringLiteral(" [") + P->GetCalcUnitName() +
                   QStringLiteral("]")
             : QString();
}

// An axis of what a curve draws over time: its symbol, the unit of P ("t [s]",
// "p1 [bar(a)]"), not the name of the single figure P is.
QString AxisTitle(const char* Symbol, const TCalcParameter* P) {
    // For a symbol "p1" and the unit bar(a) this gives "p1 [bar(a)]". Without a parameter the
    // title is empty, with no lone brackets.
    return P ? QString::fromUtf8(Symbol) + QStringLiteral(" [") + P->GetCalcUnitName() +
                   QStringLiteral("]")
             : QString();
}

// "short caption = value unit" of a status panel.
QString PanelValue(const TCalcParameter* P) {
    return P ? P->GetShortCaption() + QStringLiteral(" = ") + P->GetDisplayText() +
                   QStringLiteral(" ") + P->GetCalcUnitName()
             : QString();
}

// The largest x of the curve as drawn (display units); 0 without points.
double MaxX(const QLineSeries* Series) {
    double top = 0;
    // The start value 0 is also the result for an empty curve; YRKChartMouseMove tests for it
    // before dividing.
    for (const QPointF& p : Series->points()) top = std::max(top, p.x());
    return top;
}

void Fill(QLineSeries* Series, const TPointSeries& Points) {
    QList<QPointF> points;
    points.reserve(Points.Count());
    // A point with an undefined coordinate is left out, so the line joins its neighbours directly.
    // The curve may therefore have fewer points than the series, and an index into one does not
    // fit the other.
    for (const TPointSeries::TPoint& p : Points.Points())
        if (IsAvail(p.X) && IsAvail(p.Y)) points.append(QPointF(double(p.X), double(p.Y)));
    // Replaces all points at once, so that the chart is notified once and not for each point.
    Series->replace(points);
}

} // namespace

TFormPressureSurgeCurves::TFormPressureSurgeCurves(QWidget* AOwner)
    : TFormCustomCurves(AOwner) {
    setObjectName(QStringLiteral("FormPressureSurgeCurves"));
    setWindowTitle(Tr("Druckstosskennlinien"));
    setMinimumSize(Scale(462), Scale(346));
    SetSavePos(spClose);
    SetSaveSize(ssClose);
    resize(Scale(680), Scale(460));
    CreateChart();
    // The ruler-position window first: the start state switches the ruler
    // display off through SetShowRuler.
    fFormRulerPos = new TFormRulerPosPressureSurge(this);
    // The ruler starts without a characteristic; SetCharacteristic gives it one. It has to exist
    // before FormCreate, because SetShowRuler asks it for its characteristic.
    fRuler = std::make_unique<tPSRuler>(nullptr);
    FormCreate();
}

TFormPressureSurgeCurves::~TFormPressureSurgeCurves() {
    // The linked module belongs to a tPSCharacteristics and not to this window, so the link is cut
    // before the ruler goes.
    if (fFormRulerPos) fFormRulerPos->CalcSourceRuler()->SetLinkedCalcModule(nullptr);
    fRuler.reset();
}

QString TFormPressureSurgeCurves::GetTitle() const {
    return QStringLiteral("Druckstosskennlinien");
}

void TFormPressureSurgeCurves::FormCreate() {
    // Makes a second call harmless to the start state: the constructor has already run this method
    // once.
    if (FormCreated()) return;
    TFormCustomCurves::FormCreate();
    YRKChart->SetRulerVisible(true);
}

void TFormPressureSurgeCurves::CreateChart() {
    QWidget* main = PanelClient();
    auto* layout = new QVBoxLayout(main);
    layout->setContentsMargins(0, 0, 0, 0);
    YRKChart = new TYRKChart(main);
    YRKChart->setObjectName(QStringLiteral("YRKChart"));
    layout->addWidget(YRKChart);
    SetUpTimeChart(YRKChart);
    YRKChart->LeftAxis()->setTitleText(QStringLiteral("qv [m^3/h]"));
    YRKChart->LeftAxis()->setGridLineVisible(false);
    YRKChart->RightAxis()->setTitleText(QStringLiteral("p [bar]"));
    if (YRKChart->TopAxis()) YRKChart->TopAxis()->setVisible(false);
    YRKChart->chart()->setTitle(QString());

    // The legend names the quantity with its symbol.
    auto line = [this](const char* Name, const char* Caption, const char* Symbol, TColor Colour,
                       bool Right) {
        // The last argument chooses the axis: the pressure is drawn against the right one, both
        // flows against the left one.
        QLineSeries* s = AddLine(YRKChart, Name, "", ToQColor(Colour), 2, Qt::SolidLine, Right);
        s->setName(Tr(Caption) + QStringLiteral(" ") + QString::fromUtf8(Symbol));
        return s;
    };
    // The order of creation gives the curve numbers used with ActiveCurveNo: 0 for the pressure, 1
    // for qv and 2 for qm. The two flows share a colour, as SetCharacteristic shows just one of
    // them.
    SeriesP = line("SeriesP", "Druck vor der Armatur", "p1", 4227072, true);
    SeriesQv = line("SeriesQv", "Volumendurchfluss", "qv", 682978, false);
    SeriesQm = line("SeriesQm", "Massendurchfluss", "qm", 682978, false);
    YRKChart->RightAxis()->setVisible(true);
    YRKChart->SetLegendVisible(true);
    ConnectChart(YRKChart);
    YRKChart->OnMouseMove = [this](QObject*, Qt::KeyboardModifiers Shift, int32_t X, int32_t Y) {
        YRKChartMouseMove(Shift, X, Y);
    };
    YRKChart->OnDblClick = [this](QObject*) { YRKChartDblClick(); };
    YRKChart->OnBeforeShowSeriesHint = [this](QObject*, QString& Hint, QAbstractSeries* Series) {
        // For a series that is none of the three, or without a document, the hint stays as the
        // chart passed it in.
        if (TCalcParameter* p = GetParameterOfSeries(Series)) Hint = p->GetHint(ahAuto);
    };
    // Before each drawing of the axes their label formats suit their ranges.
    YRKChart->OnBeforeDrawChart = [this](QObject*) {
        for (TYRKChartAxis* axis : {YRKChart->BottomAxis(), YRKChart->LeftAxis(),
                                    YRKChart->RightAxis()})
            YRKChart->SetAxisValues(axis, true);
    };
    // A Qt graphics view receives its mouse events at the viewport, so the filter is installed
    // there and not on the chart itself.
    YRKChart->viewport()->installEventFilter(this);
    // Panels 1 (ruler time) and 2 (value of the active curve).
    if (StatusBar1())
        while (StatusBar1()->PanelCount() < 3) StatusBar1()->AddPanel()->SetWidth(Scale(200));
}

bool TFormPressureSurgeCurves::eventFilter(QObject* Watched, QEvent* Event) {
    // Looks at the event for the end of a zoom. Whether the event is swallowed is decided by the
    // base class alone.
    ZoomOnRelease(
        YRKChart, Watched, Event, [this] { YRKChartZoom(); }, [this] { YRKChartUndoZoom(); });
    return TFormCustomCurves::eventFilter(Watched, Event);
}

tPSCharacteristics* TFormPressureSurgeCurves::PSCharacteristics() const {
    // Gives null when nothing is selected or the selection is of another class; the methods built
    // on it pass that null on, and their callers test for it.
    return dynamic_cast<tPSCharacteristics*>(GetSelectedCharacteristic());
}

TSCMPressureSurge* TFormPressureSurgeCurves::GetSCMOriginal() const {
    tPSCharacteristics* c = PSCharacteristics();
    return c ? c->SCMOriginal() : nullptr;
}

TSuperCalcModule* TFormPressureSurgeCurves::SCMOfSelectedCharacteristic() const {
    return GetSCMOriginal();
}

fPSChart2::tCMRuler* TFormPressureSurgeCurves::GetActiveCMRuler() const {
    tPSCharacteristics* c = PSCharacteristics();
    return c ? c->CMRuler() : nullptr;
}

TCalcParameter* TFormPressureSurgeCurves::GetParameterOfSeries(const QAbstractSeries* Series) const {
    TSCMPressureSurge* doc = GetSCMOriginal();
    if (!doc || !Series) return nullptr;
    TMCMPressureSurge* m = doc->MCMPressureSurge();
    // P1Max stands for the whole pressure curve, since it supplies the unit and the hint, although
    // its own value is the single highest pressure.
    if (Series == SeriesP) return m->P1Max();
    if (Series == SeriesQv) return m->Qv();
    if (Series == SeriesQm) return m->Qm();
    return nullptr;
}

void TFormPressureSurgeCurves::Clear() {
    for (QLineSeries* s : {SeriesP, SeriesQv, SeriesQm})
        if (s) s->clear();
}

void TFormPressureSurgeCurves::SetLeftAxisCaption() {
    TSCMPressureSurge* doc = GetSCMOriginal();
    if (!doc) return;
    TMCMPressureSurge* m = doc->MCMPressureSurge();
    // Goes by the curve's visibility, so it has to run after setVisible in SetCharacteristic. The
    // cast gives both branches of the conditional a common type.
    YRKChart->LeftAxis()->setTitleText(AxisTitle(SeriesQm->isVisible() ? static_cast<TCalcParameter*>(m->Qm())
                                                                        : m->Qv()));
}

void TFormPressureSurgeCurves::SetCharacteristic(tCharacteristics* Characteristic) {
    TFormCustomCurves::SetCharacteristic(Characteristic);
    if (!Characteristic) {
        // The ruler keeps a plain pointer to the characteristic and must let go of it once none is
        // selected.
        fRuler->SetCharacteristics(nullptr);
        if (ComboBoxChars()) ComboBoxChars()->setCurrentIndex(-1);
        return;
    }
    auto* c = dynamic_cast<tPSCharacteristics*>(Characteristic);
    if (!c || !c->Valid() || !c->SCMOriginal()) return;
    fRuler->SetCharacteristics(c);
    setEnabled(true);
    TSCMPressureSurge* doc = c->SCMOriginal();
    TMCMPressureSurge* m = doc->MCMPressureSurge();
    // The display series are in the units chosen in the copy, the same units the axis titles name
    // below.
    Fill(SeriesP, doc->GetSeriesPDisplay());
    Fill(SeriesQv, doc->GetSeriesQvDisplay());
    Fill(SeriesQm, doc->GetSeriesQmDisplay());
    // The flow the user entered is the one shown.
    const bool volume =
        m->QmOrQv()->GetSwitchStatus() != 0 && m->LiqMedium()->GetSwitchStatus() != 1;
    const int32_t active = YRKChart->ActiveCurveNo();
    SeriesQv->setVisible(volume);
    SeriesQm->setVisible(!volume);
    // Moves the active curve along with the visible flow: if qm (2) was active and qv is now
    // shown, 1 becomes active, and the other way round. An active pressure curve (0) stays.
    if (volume && active == 2) YRKChart->SetActiveCurveNo(1);
    if (!volume && active == 1) YRKChart->SetActiveCurveNo(2);
    SetLeftAxisCaption();
    // The curves run over the time; the pressure curve is p1 at each moment,
    // its highest value is the result p1,max.
    YRKChart->RightAxis()->setTitleText(AxisTitle("p1", m->P1Max()));
    YRKChart->BottomAxis()->setTitleText(AxisTitle("t", m->Ts1()));
    // Needs the new points and visibilities set above, as the axes are fitted to them.
    ResetAxes();
    YRKChart->chart()->setTitle(c->Title());
    RebindRulerWindow();
    c->CMRuler()->Calculate();
    show();
}

void TFormPressureSurgeCurves::SetShowRuler(bool Value) {
    if (Value == ShowRuler()) return;
    TFormCustomCurves::SetShowRuler(Value);
    // The start state may switch the ruler at a time when there is no ruler-position window.
    if (!fFormRulerPos) return;
    if (Value) {
        // With no characteristic the setting is still stored by the base call above, but there are
        // no values to show and the window stays closed.
        if (fRuler->Characteristics() && PSCharacteristics()) {
            // Linked before the window appears, so that it opens with the module of the selected
            // curves. Switching off goes in reverse: close first, then unlink.
            fFormRulerPos->CalcSourceRuler()->SetLinkedCalcModule(GetActiveCMRuler());
            fFormRulerPos->ShowAndScreenPos();
        }
    } else {
        fFormRulerPos->close();
        fFormRulerPos->CalcSourceRuler()->SetLinkedCalcModule(nullptr);
    }
}

void TFormPressureSurgeCurves::CheckOnUnitsChange() {
    fPSChart2::tCMRuler* r = GetActiveCMRuler();
    TSCMPressureSurge* doc = GetSCMOriginal();
    if (!r || !doc) return;
    TMCMPressureSurge* m = doc->MCMPressureSurge();
    // A single differing unit is enough. UnitsChange makes all four pairs equal, so the next check
    // finds nothing to do.
    if (r->ts1()->GetCalcUnitNo() != m->Ts1()->GetCalcUnitNo() ||
        r->p1max()->GetCalcUnitNo() != m->P1Max()->GetCalcUnitNo() ||
        r->qv()->GetCalcUnitNo() != m->Qv()->GetCalcUnitNo() ||
        r->Qm()->GetCalcUnitNo() != m->Qm()->GetCalcUnitNo())
        UnitsChange();
}

void TFormPressureSurgeCurves::UnitsChange() {
    fPSChart2::tCMRuler* r = GetActiveCMRuler();
    TSCMPressureSurge* doc = GetSCMOriginal();
    if (!r || !doc) return;
    TMCMPressureSurge* m = doc->MCMPressureSurge();
    // The four units are set inside one Begin/End pair, so the document can treat them as a single
    // change. The ruler's choice wins here; Init copied the units in the opposite direction.
    doc->BeginSetValues();
    m->Ts1()->SetCalcUnitNo(r->ts1()->GetCalcUnitNo());
    m->P1Max()->SetCalcUnitNo(r->p1max()->GetCalcUnitNo());
    m->Qv()->SetCalcUnitNo(r->qv()->GetCalcUnitNo());
    m->Qm()->SetCalcUnitNo(r->Qm()->GetCalcUnitNo());
    doc->EndSetValues();
    // The display series follow the copy's units: the chart is rebuilt.
    SetCharacteristic(PSCharacteristics());
}

void TFormPressureSurgeCurves::SetPanel(int32_t Index, const QString& Text) {
    // Without a status bar, or without a panel at this index, the text is dropped.
    if (TYRKStatusPanel* panel = StatusBar1() ? StatusBar1()->Panels(Index) : nullptr)
        panel->SetText(Text);
}

QString TFormPressureSurgeCurves::PanelText(int32_t Index) const {
    TYRKStatusPanel* panel = StatusBar1() ? StatusBar1()->Panels(Index) : nullptr;
    return panel ? panel->Text() : QString();
}

void TFormPressureSurgeCurves::SetRulerH(Extended X) {
    // X is a percentage of the time range, not a time; SetPosition clamps it and derives the time.
    fRuler->SetPosition(X);
    if (fPSChart2::tCMRuler* r = GetActiveCMRuler()) {
        // The time is written at once, so that panel 1 follows the ruler; pressure and flows wait
        // for ActualizeRulerValues. A negative time means no position yet and is shown as
        // undefined.
        r->ts1()->SetValue(fRuler->ts1() < 0 ? MathUtil::NA() : fRuler->ts1());
        SetPanel(1, PanelValue(r->ts1()));
    }
    TFormCustomCurves::SetRulerH(X);
}

void TFormPressureSurgeCurves::ActualizeRulerValues() {
    TFormCustomCurves::ActualizeRulerValues();
    fPSChart2::tCMRuler* r = GetActiveCMRuler();
    if (!r) return;
    // Has to come before the panel text, which is read from the module's items.
    fRuler->DoActualizeValues();
    switch (YRKChart->ActiveCurveNo()) {
    case 0: SetPanel(2, PanelValue(r->p1max())); break;
    case 1: SetPanel(2, PanelValue(r->qv())); break;
    case 2: SetPanel(2, PanelValue(r->Qm())); break;
    default: SetPanel(2, QString()); break;
    }
}

void TFormPressureSurgeCurves::FormKeyDown(int32_t& Key, Qt::KeyboardModifiers Shift) {
    TFormCustomCurves::FormKeyDown(Key, Shift);
    // The position is passed as a function, so it is read when the key is handled and not taken
    // from a stored copy.
    MoveRulerByKey(Key, Shift, YRKChart, [this] { return fRuler->Position(); }, SeriesP);
}

void TFormPressureSurgeCurves::YRKChartMouseMove(Qt::KeyboardModifiers, int32_t X, int32_t Y) {
    if ((isVisible() && !isActiveWindow()) || !PSCharacteristics()) return;
    // The fixed state is brought up to date before it is tested: a ruler the user has fixed, or
    // one in zoom mode, does not follow the mouse.
    YRKChart->SetRulerFixed(FixedRuler() || ZoomMode());
    if (YRKChart->RulerFixed()) return;
    const QRectF plot = YRKChart->chart()->plotArea();
    // The position goes from the viewport to the scene, then to the chart, and the axes of SeriesP
    // turn it into a time. A point outside the plot area is ignored, which leaves the ruler at its
    // last place.
    const QPointF point = YRKChart->chart()->mapFromScene(YRKChart->mapToScene(QPoint(X, Y)));
    if (!plot.contains(point)) return;
    const Extended value = YRKChart->chart()->mapToValue(point, SeriesP).x();
    const double tMax = MaxX(SeriesP);
    if (tMax <= 0) return;
    // Both numbers are in the display unit, so it cancels out: 1.5 of 6 s gives 25, and so does
    // 1500 of 6000 ms. In a zoomed chart the percentage still refers to the whole curve, as tMax
    // comes from the points and not from the axis.
    SetRulerH(value / tMax * 100);
    DrawCrosses();
}

void TFormPressureSurgeCurves::YRKChartDblClick() {
    SetFixedRuler(!FixedRuler());
}

void TFormPressureSurgeCurves::YRKChartZoom() {
    // One zoom ends the zoom mode, unless ShiftZoom() says it is held; undoing a zoom follows the
    // same rule.
    if (!ShiftZoom()) SetZoomMode(false);
}

void TFormPressureSurgeCurves::YRKChartUndoZoom() {
    if (!ShiftZoom()) SetZoomMode(false);
}

void TFormPressureSurgeCurves::SetZoomMode(bool Value) {
    if (Value == ZoomMode()) return;
    TFormCustomCurves::SetZoomMode(Value);
    // In zoom mode the right mouse button must not open the context menu; on leaving the mode the
    // custom menu is available again.
    YRKChart->setContextMenuPolicy(Value ? Qt::NoContextMenu : Qt::CustomContextMenu);
}

void TFormPressureSurgeCurves::ResetAxes() {
    // Every axis from 0 up to what its curves reach.
    for (TYRKChartAxis* axis : {YRKChart->RightAxis(), YRKChart->LeftAxis(), YRKChart->BottomAxis()})
        axis->SetAutomatic(true);
    // The maxima read below are worked out here, so this must follow SetAutomatic and come before
    // the loop.
    YRKChart->RefreshAutomaticAxes();
    for (TYRKChartAxis* axis : {YRKChart->RightAxis(), YRKChart->LeftAxis(), YRKChart->BottomAxis()}) {
        const Extended top = axis->AutomaticMaximum();
        // A maximum of 7.2 gives the range 0 to 7.2. If the maximum is undefined or not above 0,
        // as with no points or a flow of zero, 0 to 1 is used so that the axis keeps a length.
        axis->SetMinMax(0, IsAvail(top) && top > 0 ? top : Extended(1));
    }
}

void TFormPressureSurgeCurves::UndoAllZooms() {
    TFormCustomCurves::UndoAllZooms();
    // The base class undoes its zooms first; the ranges starting at 0 are set last, so that they
    // are the ones that remain.
    ResetAxes();
}

void TFormPressureSurgeCurves::ActionNoZoomExecute() {
    TFormCustomCurves::ActionNoZoomExecute();
    ResetAxes();
}

void TFormPressureSurgeCurves::ActionShowLegendExecute() {
    TFormCustomCurves::ActionShowLegendExecute();
    // Read after the base call, so the legend follows the state the action has once that call is
    // done.
    YRKChart->SetLegendVisible(ActionShowLegend->isChecked());
}

void TFormPressureSurgeCurves::ExportGraphics() {
    YRKChart->SaveAsBmp(windowTitle(), true, true);
}

void TFormPressureSurgeCurves::HardCopy(TFQPrintableMeta& Meta) {
    // Whether transparency may be used depends on the print target, so it is asked for at each
    // print.
    YRKChart->PrintScaled(Meta, TPrintTools::TransparencySupported());
}

void TFormPressureSurgeCurves::Print(TFQPrintableMeta& Meta) {
    HardCopy(Meta);
}

void TFormPressureSurgeCurves::DrawCrosses() {
    TSCMPressureSurge* doc = GetSCMOriginal();
    // The ruler's time is in the base unit, the axis in the display unit: with seconds as base and
    // ms shown, 1.5 is drawn at 1500. Before the first placement the time is -1 and no line is
    // set.
    if (doc && fRuler->ts1() >= 0)
        YRKChart->SetRulerPosition(doc->MCMPressureSurge()->Ts1()->ConvertToUnit(fRuler->ts1()));
}

void TFormPressureSurgeCurves::SetChartCursor() {
    YRKChart->SetOriginalCursor(NewCursor());
}

void TFormPressureSurgeCurves::FullScreenView() {
    YRKChart->FullScreenZoom();
}

void TFormPressureSurgeCurves::SelectCurves() {
    // Set before the selection starts, so that the first series, the pressure, is treated as fixed
    // in it.
    YRKChart->SetFirstSeriesFixed(true);
    YRKChart->SelectSeries();
    CurvesSelected();
}

void TFormPressureSurgeCurves::CurvesSelected() {
    // The selection may change which flow curve is visible, and the left axis has to name that
    // one.
    SetLeftAxisCaption();
}
