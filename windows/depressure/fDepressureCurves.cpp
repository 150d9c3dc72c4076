/*
 * Draws the curves of a depressurisation over time and lets a ruler read them. SetCharacteristic
 * is the entry: it links the ruler to the selected characteristics, fills the series from their
 * document copy, fits the axes and shows the window. Mouse and keys move the ruler as a percentage
 * of the time range, and ActualizeRulerValues then writes the values into the ruler module and the
 * status line. Units go the other way: a unit changed on a ruler item is carried to the copy by
 * UnitsChange, which ends by calling SetCharacteristic again. The order in which CreateChart adds
 * the series is shared state, because the status line looks curves up by number.
 */
#include "windows/depressure/fDepressureCurves.h"

#include "base/controls/YRKExtCtrlsChart.h"
#include "base/declarations/MathUtil.h"
#include "base/declarations/uWSConst.h"
#include "base/forms/GraphicProc.h"
#include "base/forms/UPrintables.h"
#include "base/forms/YRKComCtrlsWidgets.h"
#include "base/rtl/Translate.h"
#include "core/framework/CompCalcLinkParamKinds.h"
#include "core/framework/CompCalcLinkParameters.h"
#include "core/framework/CompCalcLinkSources.h"
#include "core/framework/PointSeries.h"
#include "core/print/Fluvon.Print.Tools.h"
#include "modules/depressure/SCMDepressure.h"
#include "windows/depressure/UDPCharacteristics.h"
#include "windows/depressure/fRulerPosDepressure.h"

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

QString UnitName(const TCalcParameter* P) {
    return P ? P->GetCalcUnitName() : QString();
}

// The largest x of the curve as drawn (display units); 0 without points.
double MaxX(const QLineSeries* Series) {
    double top = 0;
    for (const QPointF& p : Series->points()) top = std::max(top, p.x());
    return top;
}

// Recorded in base units drawn in display units: the time through Time,
// the value times Factor plus Offset through Unit (none: as it is).
void FillConverted(QLineSeries* Series, const TPointSeries& Recorded, const TCalcParameter* Time,
                   const TCalcParameter* Unit, Extended Factor, Extended Offset) {
    // The list starts empty and replaces the series at the end in any case, so a missing time item
    // or factor clears the curve and leaves no points of an earlier calculation.
    QList<QPointF> points;
    if (Time && IsAvail(Factor)) {
        points.reserve(Recorded.Count());
        for (const TPointSeries::TPoint& p : Recorded.Points()) {
            // A point is dropped when it is missing before or after the conversion; the line then
            // runs straight between its neighbours.
            if (IsNA(p.X) || IsNA(p.Y)) continue;
            // Factor and offset work in base units, so they must come before the unit conversion.
            // A stored 20 with a factor of 0.02 becomes 0.4, and only that is converted.
            const Extended value = p.Y * Factor + Offset;
            const Extended x = Time->ConvertToUnit(p.X);
            const Extended y = Unit ? Unit->ConvertToUnit(value) : value;
            if (IsAvail(x) && IsAvail(y)) points.append(QPointF(double(x), double(y)));
        }
    }
    Series->replace(points);
}

void Fill(QLineSeries* Series, const TPointSeries* Points) {
    QList<QPointF> points;
    if (Points) {
        points.reserve(Points->Count());
        for (const TPointSeries::TPoint& p : Points->Points())
            if (IsAvail(p.X) && IsAvail(p.Y)) points.append(QPointF(double(p.X), double(p.Y)));
    }
    Series->replace(points);
}

} // namespace

// The chart has to exist before FormCreate, which switches on the chart's ruler.
TFormDepressureCurves::TFormDepressureCurves(QWidget* AOwner) : TFormCustomCurves(AOwner) {
    setObjectName(QStringLiteral("FormDepressureCurves"));
    setMinimumSize(Scale(462), Scale(346));
    SetSavePos(spClose);
    SetSaveSize(ssClose);
    resize(Scale(960), Scale(600));
    CreateChart();
    // The ruler-position window first: the start state switches the ruler
    // display off through SetShowRuler.
    fFormRulerPos = new TFormRulerPosDepressure(this);
    // Made without characteristics and before FormCreate, because SetShowRuler and
    // SetCharacteristic use this pointer without a null check.
    fRuler = std::make_unique<tDepressureRuler>(nullptr);
    FormCreate();
}

TFormDepressureCurves::~TFormDepressureCurves() {
    // The ruler module belongs to a characteristic, not to this form, so the ruler window drops
    // its link to it before the form goes.
    if (fFormRulerPos) fFormRulerPos->CalcSourceRuler()->SetLinkedCalcModule(nullptr);
    fRuler.reset();
}

QString TFormDepressureCurves::GetTitle() const {
    return QStringLiteral("Entspannungskennlinien");
}

// A repeated call returns at once, so the base set-up runs a single time.
void TFormDepressureCurves::FormCreate() {
    if (FormCreated()) return;
    TFormCustomCurves::FormCreate();
    YRKChart->SetRulerVisible(true);
}

// Builds axes, series and callbacks once, with texts that hold until a document is shown;
// TitleAxes later puts in the units of that document.
void TFormDepressureCurves::CreateChart() {
    QWidget* main = PanelClient();
    auto* layout = new QVBoxLayout(main);
    layout->setContentsMargins(Scale(6), Scale(6), Scale(6), Scale(6));
    YRKChart = new TYRKChart(main);
    YRKChart->setObjectName(QStringLiteral("YRKChart"));
    layout->addWidget(YRKChart);
    SetUpTimeChart(YRKChart);
    YRKChart->LeftAxis()->setTitleText(QStringLiteral("p [bar(a)]"));
    YRKChart->RightAxis()->setTitleText(QStringLiteral("LpAa [dB(A)]"));
    YRKChart->RightAxis()->setGridLineVisible(false);
    if (YRKChart->TopAxis()) YRKChart->TopAxis()->setVisible(false);
    YRKChart->chart()->setTitle(QString());

    // Each quantity on an axis of its own: pressures left beside the plot,
    // then the Mach number and the temperatures; the sound level right
    // beside it, then the mass flow and the flow coefficient.
    fMachAxis = YRKChart->AddValueAxis(Qt::AlignLeft);
    fTemperatureAxis = YRKChart->AddValueAxis(Qt::AlignLeft);
    fMassFlowAxis = YRKChart->AddValueAxis(Qt::AlignRight);
    fKvAxis = YRKChart->AddValueAxis(Qt::AlignRight);
    for (TYRKChartAxis* axis : {fMachAxis, fTemperatureAxis, fMassFlowAxis, fKvAxis})
        axis->SetValuesFormat(QStringLiteral("#,##0.0##"));

    // The legend names the quantity with its symbol; no two curves are drawn alike.
    auto line = [this](const char* Name, const char* Caption, const char* Symbol, QColor Colour,
                       int Width, Qt::PenStyle Style, TYRKChartAxis* Axis, bool Shown) {
        // Only the caption goes through the translation; the symbol is added as it stands, in
        // UTF-8 because of the Δ in one of them.
        const QString title = Tr(Caption) + QStringLiteral(" ") + QString::fromUtf8(Symbol);
        QLineSeries* s = AddLine(YRKChart, Name, "", Colour, Width, Style, false);
        s->setName(title);
        YRKChart->SetSeriesAxis(s, Axis);
        s->setVisible(Shown);
        return s;
    };
    TYRKChartAxis* pressures = YRKChart->LeftAxis();
    // The order of these calls numbers the curves, from 0 for t2 to 10 for p1. The two tables in
    // ActualizeRulerValues follow the same order, so a curve added or moved here must be added or
    // moved there as well, or the status line shows the value of another curve.
    Seriest2 = line("Seriest2", "Temperatur Behaelter 2", "t2", ToQColor(0x800080), 1, Qt::DotLine,
                    fTemperatureAxis, false);
    Seriest1 = line("Seriest1", "Temperatur Behaelter 1", "t1", ToQColor(9592886), 1, Qt::DotLine,
                    fTemperatureAxis, false);
    SeriesMa = line("SeriesMa", "Machzahl Austritt", "Ma", QColor(128, 0, 0), 1,
                    Qt::SolidLine, fMachAxis, true);
    Seriesp2v = line("Seriesp2v", "Druck nach Ventil", "p2v", QColor(0, 170, 170), 1,
                     Qt::DashDotLine, pressures, true);
    SeriesDpc = line("SeriesDpc", "Kritischer Druck", "p1v-Δpc", ToQColor(48896), 1,
                     Qt::SolidLine, pressures, true);
    Seriesp1v = line("Seriesp1v", "Druck vor Ventil", "p1v", QColor(128, 128, 0), 1,
                     Qt::DashLine, pressures, true);
    SeriesLpAa = line("SeriesLpAa", "Schalldruckpegel", "LpAe", ToQColor(16744448), 2,
                      Qt::SolidLine, YRKChart->RightAxis(), true);
    Seriesqm = line("Seriesqm", "Massendurchfluss", "qm", ToQColor(682978), 2, Qt::SolidLine,
                    fMassFlowAxis, true);
    Serieskv = line("Serieskv", "Durchflusskoeffizient", "kv", Qt::red, 1, Qt::DotLine, fKvAxis,
                    false);
    Seriesp2 = line("Seriesp2", "Druck Behaelter 2", "p2", QColor(0, 0, 200), 2, Qt::DashLine,
                    pressures, true);
    Seriesp1 = line("Seriesp1", "Druck Behaelter 1", "p1", ToQColor(4227072), 2, Qt::SolidLine,
                    pressures, true);
    // An axis of one curve is drawn in that curve's colour.
    const std::pair<TYRKChartAxis*, const QLineSeries*> coloured[] = {
        {fMachAxis, SeriesMa}, {YRKChart->RightAxis(), SeriesLpAa}, {fMassFlowAxis, Seriesqm},
        {fKvAxis, Serieskv}};
    for (const auto& [axis, series] : coloured) {
        axis->setTitleBrush(series->pen().color());
        axis->setLabelsColor(series->pen().color());
    }
    YRKChart->RightAxis()->setVisible(true);
    // The series are added with the vessel pressure last; reversed markers put it first in the
    // legend.
    if (QLegend* legend = YRKChart->chart()->legend()) legend->setReverseMarkers(true);
    YRKChart->SetLegendVisible(true);
    ConnectChart(YRKChart);
    // The status line reads a curve that is drawn from the start: the
    // vessel pressure, not the hidden t2 of number 0.
    YRKChart->SetActiveCurveNo(YRKChart->IndexOfSeries(Seriesp1));
    YRKChart->OnMouseMove = [this](QObject*, Qt::KeyboardModifiers Shift, int32_t X, int32_t Y) {
        YRKChartMouseMove(Shift, X, Y);
    };
    YRKChart->OnDblClick = [this](QObject*) { YRKChartDblClick(); };
    // The hint text of the item goes in front of the hint the chart prepared. The critical
    // pressure replaces that hint entirely, and a series without a text of its own keeps it
    // unchanged.
    YRKChart->OnBeforeShowSeriesHint = [this](QObject*, QString& Hint, QAbstractSeries* Series) {
        const QString own = SeriesHint(Series);
        if (!own.isEmpty()) Hint = Series == SeriesDpc ? own : own + QStringLiteral(" - ") + Hint;
    };
    // A chart view receives its mouse events on the viewport, so a filter on the chart itself
    // would miss them.
    YRKChart->viewport()->installEventFilter(this);
    // Panels 1 (ruler time) and 2 (value of the active curve).
    if (StatusBar1())
        while (StatusBar1()->PanelCount() < 3) StatusBar1()->AddPanel()->SetWidth(Scale(220));
}

// The zoom helper only looks on; the base decides whether the event is consumed.
bool TFormDepressureCurves::eventFilter(QObject* Watched, QEvent* Event) {
    ZoomOnRelease(
        YRKChart, Watched, Event, [this] { YRKChartZoom(); }, [this] { YRKChartUndoZoom(); });
    return TFormCustomCurves::eventFilter(Watched, Event);
}

// Gives none both when nothing is selected and when the selection is of another kind, so one null
// check in the callers covers both.
tDPCharacteristics* TFormDepressureCurves::DPCharacteristics() const {
    return dynamic_cast<tDPCharacteristics*>(GetSelectedCharacteristic());
}

TSCMDepressure* TFormDepressureCurves::GetSCMOriginal() const {
    tDPCharacteristics* c = DPCharacteristics();
    return c ? c->SCMOriginal() : nullptr;
}

TSuperCalcModule* TFormDepressureCurves::SCMOfSelectedCharacteristic() const {
    return GetSCMOriginal();
}

fDepressChart2::tCMRuler* TFormDepressureCurves::GetActiveCMRuler() const {
    tDPCharacteristics* c = DPCharacteristics();
    return c ? c->CMRuler() : nullptr;
}

namespace {

using DepressureAxes::DocParameter;

QString LongHint(const TSCMDepressure* Document, const char* Name) {
    const TCalcParameter* p = DocParameter(Document, Name);
    return p ? p->GetHint(ahLong) : QString();
}

} // namespace

// Finds the document item whose long hint describes the curve, by comparing pointers. The critical
// pressure is a difference and therefore joins the hints of its two items. These items are not
// always the ones that give the axis units: the Mach curve is described by MaDN, while its axis
// uses MaMax.
QString TFormDepressureCurves::SeriesHint(const QAbstractSeries* Series) const {
    TSCMDepressure* doc = GetSCMOriginal();
    if (!doc || !Series) return QString();
    if (Series == SeriesDpc)
        return LongHint(doc, "P1") + QStringLiteral(" - ") + LongHint(doc, "dpc");
    const std::pair<const QLineSeries*, const char*> names[] = {
        {Seriest2, "t2V2"}, {Seriest1, "T1"},     {SeriesMa, "MaDN"}, {Seriesp2v, "p2"},
        {Seriesp1v, "P1"},  {SeriesLpAa, "LpAa"}, {Seriesqm, "Qm"},   {Serieskv, "kv"},
        {Seriesp2, "p2V2"}, {Seriesp1, "p1V1"}};
    for (const auto& [series, name] : names)
        if (series == Series) return LongHint(doc, name);
    return QString();
}

void TFormDepressureCurves::Clear() {
    for (QLineSeries* s : {Seriest2, Seriest1, SeriesMa, Seriesp2v, SeriesDpc, Seriesp1v, SeriesLpAa,
                           Seriesqm, Serieskv, Seriesp2, Seriesp1})
        if (s) s->clear();
}

// Absolute zero in the unit chosen for the vessel pressure. In a gauge unit it lies below 0, about
// -1.013 for bar above atmosphere, and the pressure axis has to start there. Without a document or
// a usable conversion it is 0.
Extended TFormDepressureCurves::PressureZero() const {
    const TCalcParameter* p = DocParameter(GetSCMOriginal(), "p1V1");
    const Extended zero = p ? p->ConvertToUnit(0) : Extended(0);
    return IsAvail(zero) ? zero : Extended(0);
}

// The base goes first, since the helpers below work on the selected characteristic and not on the
// argument.
void TFormDepressureCurves::SetCharacteristic(tCharacteristics* Characteristic) {
    TFormCustomCurves::SetCharacteristic(Characteristic);
    if (!Characteristic) {
        // The ruler holds a plain pointer, so it has to be cleared when the selection goes.
        fRuler->SetCharacteristics(nullptr);
        if (ComboBoxChars()) ComboBoxChars()->setCurrentIndex(-1);
        return;
    }
    auto* c = dynamic_cast<tDPCharacteristics*>(Characteristic);
    if (!c || !c->Valid() || !c->SCMOriginal()) {
        if (isVisible()) raise();
        return;
    }
    // The order matters from here: the ruler gets its source, the series get their points, and
    // only then are the axes fitted to those points. The ruler window is bound again before its
    // module calculates, and the form is shown last.
    fRuler->SetCharacteristics(c);
    setEnabled(true);
    FillAll();
    CurvesSelected();
    YRKChart->chart()->setTitle(c->Title());
    RebindRulerWindow();
    c->CMRuler()->Calculate();
    show();
}

// Without a copy the series keep what they show; emptying them is the work of Clear.
void TFormDepressureCurves::FillAll() {
    TSCMDepressure* doc = GetSCMOriginal();
    if (!doc) return;
    // Pressures and the sound level as the document converts them.
    Fill(Seriesp2v, doc->GetSeriesp2vDisplay());
    Fill(SeriesDpc, doc->GetSeriesDpcDisplay());
    Fill(Seriesp1v, doc->GetSeriesp1vDisplay());
    Fill(SeriesLpAa, doc->GetSeriesLpAaDisplay());
    Fill(Seriesp2, doc->GetSeriesp2Display());
    Fill(Seriesp1, doc->GetSeriesp1Display());
    // The others are kept scaled onto the vessel pressure: drawn here in
    // their own units, taken back by the factor the ruler reads them with.
    const TCalcParameter* time = DocParameter(doc, "te");
    // Both temperature curves are converted with the unit of T1, because they share one axis and
    // two units on it could not be read.
    const TCalcParameter* temperature = DocParameter(doc, "T1");
    // The offset takes the recorded temperature to °C, which is what the item's unit conversion
    // gets.
    FillConverted(Seriest1, doc->GetSeriest1(), time, temperature, 1, -uWSConst::cPhysics.tn);
    FillConverted(Seriest2, doc->GetSeriest2(), time, temperature, 1, -uWSConst::cPhysics.tn);
    using DepressureAxes::FromPressureAxis;
    FillConverted(Seriesqm, doc->GetSeriesqm(), time, DocParameter(doc, "qmMax"),
                  FromPressureAxis(doc, "qmMax"), 0);
    FillConverted(Serieskv, doc->GetSerieskv(), time, DocParameter(doc, "kv"),
                  FromPressureAxis(doc, "Kvs"), 0);
    // The Mach number has no unit to convert, so only the factor applies: with a largest vessel
    // pressure of 50 a stored 20 is drawn as 0.4.
    FillConverted(SeriesMa, doc->GetSeriesMa(), time, nullptr, FromPressureAxis(doc, nullptr), 0);
    TitleAxes();
}

// Reads the units from the copy, so it has to run again after each change of units; FillAll sees
// to that by calling it last. A quantity without a unit is titled with a dash, as in Ma [-].
void TFormDepressureCurves::TitleAxes() {
    TSCMDepressure* doc = GetSCMOriginal();
    if (!doc) return;
    auto title = [doc](const QString& Symbol, const char* UnitOf) {
        QString unit = UnitName(DocParameter(doc, UnitOf));
        if (unit.isEmpty()) unit = QStringLiteral("-");
        return Symbol + QStringLiteral(" [") + unit + QStringLiteral("]");
    };
    YRKChart->LeftAxis()->setTitleText(title(QStringLiteral("p"), "p1V1"));
    YRKChart->BottomAxis()->setTitleText(title(QStringLiteral("t"), "te"));
    YRKChart->RightAxis()->setTitleText(title(Tr("LpAe"), "LpAaMax"));
    fMassFlowAxis->setTitleText(title(Tr("qm"), "qmMax"));
    fKvAxis->setTitleText(title(QStringLiteral("kv"), "kv"));
    fMachAxis->setTitleText(title(QStringLiteral("Ma"), "MaMax"));
    // "t" alone would read as the time of the axis below.
    fTemperatureAxis->setTitleText(title(QStringLiteral("t1, t2"), "T1"));
}

// The right axis belongs to the sound level alone and disappears with that curve. The automatic
// ranges are worked out again before ResetAxes, because the set of visible curves may have
// changed.
void TFormDepressureCurves::CurvesSelected() {
    if (!GetSCMOriginal()) return;
    YRKChart->RightAxis()->setVisible(SeriesLpAa->isVisible());
    YRKChart->RefreshAutomaticAxes();
    ResetAxes();
}

// When switched on, the window is linked before it is shown, and only if there are characteristics
// to read. When switched off, it is closed first and then unlinked. The base keeps the state even
// if there is no ruler window.
void TFormDepressureCurves::SetShowRuler(bool Value) {
    if (Value == ShowRuler()) return;
    TFormCustomCurves::SetShowRuler(Value);
    if (!fFormRulerPos) return;
    if (Value) {
        if (fRuler->Characteristics() && DPCharacteristics()) {
            fFormRulerPos->CalcSourceRuler()->SetLinkedCalcModule(GetActiveCMRuler());
            fFormRulerPos->ShowAndScreenPos();
        }
    } else {
        fFormRulerPos->close();
        fFormRulerPos->CalcSourceRuler()->SetLinkedCalcModule(nullptr);
    }
}

void TFormDepressureCurves::SetShowTable(bool Value) {
    TFormCustomCurves::SetShowTable(Value);
}

// Compares the units of the ruler items with those of the copy and stops at the first difference,
// since UnitsChange brings over the whole list at once. The list must match the one there: a pair
// found only here would differ again at every check.
void TFormDepressureCurves::CheckOnUnitsChange() {
    fDepressChart2::tCMRuler* r = GetActiveCMRuler();
    TSCMDepressure* doc = GetSCMOriginal();
    if (!r || !doc) return;
    const std::pair<TOutputParameter*, const char*> pairs[] = {
        {r->te(), "te"}, {r->p1(), "p1V1"}, {r->qm(), "qmMax"}, {r->kv(), "kv"},
        {r->t1(), "T1"}, {r->t2(), "t2V2"}, {r->Ma(), "MaMax"}, {r->LpAa(), "LpAa"}};
    for (const auto& [ruler, name] : pairs)
        if (const TCalcParameter* p = DocParameter(doc, name);
            p && p->GetCalcUnitNo() != ruler->GetCalcUnitNo()) {
            UnitsChange();
            return;
        }
}

void TFormDepressureCurves::UnitsChange() {
    fDepressChart2::tCMRuler* r = GetActiveCMRuler();
    TSCMDepressure* doc = GetSCMOriginal();
    if (!r || !doc) return;
    const std::pair<TOutputParameter*, const char*> pairs[] = {
        {r->te(), "te"}, {r->p1(), "p1V1"}, {r->qm(), "qmMax"}, {r->kv(), "kv"},
        {r->t1(), "T1"}, {r->t2(), "t2V2"}, {r->Ma(), "MaMax"}, {r->LpAa(), "LpAa"}};
    // The bracket groups the unit changes into one change of the document.
    doc->BeginSetValues();
    for (const auto& [ruler, name] : pairs)
        if (TCalcParameter* p = DocParameter(doc, name)) p->SetCalcUnitNo(ruler->GetCalcUnitNo());
    doc->EndSetValues();
    // The other pressures of the ruler follow the vessel pressure.
    for (TOutputParameter* p : {r->p2(), r->p1v(), r->p2v(), r->p2c()})
        p->SetCalcUnitNo(r->p1()->GetCalcUnitNo());
    // Drawn again at once: the display curves are now in the new units.
    SetCharacteristic(DPCharacteristics());
}

// A missing status bar or panel is passed over, so callers need no check of their own.
void TFormDepressureCurves::SetPanel(int32_t Index, const QString& Text) {
    if (TYRKStatusPanel* panel = StatusBar1() ? StatusBar1()->Panels(Index) : nullptr)
        panel->SetText(Text);
}

QString TFormDepressureCurves::PanelText(int32_t Index) const {
    TYRKStatusPanel* panel = StatusBar1() ? StatusBar1()->Panels(Index) : nullptr;
    return panel ? panel->Text() : QString();
}

// X is a percentage of the time range. The time goes through the ruler module's item so that the
// status line shows it in the user's unit and format. The base is called last, so that whatever it
// sets off already finds the new position.
void TFormDepressureCurves::SetRulerH(Extended X) {
    fRuler->SetPosition(X);
    if (fDepressChart2::tCMRuler* r = GetActiveCMRuler()) {
        r->te()->SetValue(fRuler->te() < 0 ? MathUtil::NA() : fRuler->te());
        SetPanel(1, r->te()->GetShortCaption() + QStringLiteral(" = ") + r->te()->GetDisplayText() +
                        QStringLiteral(" ") + r->te()->GetCalcUnitName());
    }
    TFormCustomCurves::SetRulerH(X);
}

void TFormDepressureCurves::ActualizeRulerValues() {
    TFormCustomCurves::ActualizeRulerValues();
    fDepressChart2::tCMRuler* r = GetActiveCMRuler();
    if (!r) return;
    fRuler->DoActualizeValues();
    // Position in this table equals the curve number given by CreateChart: curve 7 is the mass
    // flow here and in the table of series below.
    TOutputParameter* const byCurve[] = {r->t2(),   r->t1(), r->Ma(), r->p2v(), r->p2c(), r->p1v(),
                                         r->LpAa(), r->qm(), r->kv(), r->p2(),  r->p1()};
    const int32_t curve = YRKChart->ActiveCurveNo();
    // With no active curve, or a number outside the table, the panel is emptied so that no old
    // value stays on display.
    if (curve < 0 || curve >= int32_t(std::size(byCurve))) {
        SetPanel(2, QString());
        return;
    }
    TOutputParameter* p = byCurve[curve];
    // A curve without a value at the ruler (or one not drawn) shows nothing,
    // not its name and unit alone.
    QLineSeries* const drawn[] = {Seriest2,   Seriest1, SeriesMa,  Seriesp2v, SeriesDpc, Seriesp1v,
                                  SeriesLpAa, Seriesqm, Serieskv, Seriesp2,  Seriesp1};
    if (p->GetDisplayText().trimmed().isEmpty() || !drawn[curve]->isVisible()) {
        SetPanel(2, QString());
        return;
    }
    SetPanel(2, p->GetHint(ahShort) + QStringLiteral(" = ") + p->GetDisplayText() +
                    QStringLiteral(" ") + p->GetCalcUnitName());
}

// The keys move the ruler from its present percentage, with the vessel-pressure curve as
// reference. The base sees the key even when no characteristics are selected.
void TFormDepressureCurves::FormKeyDown(int32_t& Key, Qt::KeyboardModifiers Shift) {
    TFormCustomCurves::FormKeyDown(Key, Shift);
    if (!DPCharacteristics()) return;
    MoveRulerByKey(Key, Shift, YRKChart, [this] { return fRuler->Position(); }, Seriesp1);
}

// Moves the ruler with the mouse unless it is fixed or a zoom is being drawn. Moves are also
// ignored while the window is visible but not active.
void TFormDepressureCurves::YRKChartMouseMove(Qt::KeyboardModifiers, int32_t X, int32_t Y) {
    if ((isVisible() && !isActiveWindow()) || !DPCharacteristics()) return;
    YRKChart->SetRulerFixed(FixedRuler() || ZoomMode());
    if (YRKChart->RulerFixed()) return;
    const QRectF plot = YRKChart->chart()->plotArea();
    // The event arrives in viewport pixels, while the plot area is in chart coordinates, so the
    // point goes through the scene first.
    const QPointF point = YRKChart->chart()->mapFromScene(YRKChart->mapToScene(QPoint(X, Y)));
    if (!plot.contains(point)) return;
    // Both the end of the curve and the mouse position are in display units, so their ratio is
    // free of units: 30 of 120 gives 25 percent. An end of 0 returns before the division.
    const double tMax = MaxX(Seriesp1);
    if (tMax <= 0) return;
    SetRulerH(YRKChart->chart()->mapToValue(point, Seriesp1).x() / tMax * 100);
    DrawCrosses();
}

void TFormDepressureCurves::YRKChartDblClick() {
    SetFixedRuler(!FixedRuler());
}

// Zoom mode lasts for one zoom; the finished zoom switches it off, which also releases the ruler.
void TFormDepressureCurves::YRKChartZoom() {
    SetZoomMode(false);
}

void TFormDepressureCurves::YRKChartUndoZoom() {
    SetZoomMode(false);
}

void TFormDepressureCurves::SetZoomMode(bool Value) {
    if (Value == ZoomMode()) return;
    TFormCustomCurves::SetZoomMode(Value);
    // The chart requests its context menu only outside zoom mode, so the right mouse button does
    // not open it during a zoom.
    YRKChart->setContextMenuPolicy(Value ? Qt::NoContextMenu : Qt::CustomContextMenu);
}

// Works in two passes: the axes are first set to automatic and refreshed, so that the extremes
// read afterwards come from the curves and not from an earlier zoom. The label format is chosen
// last because it depends on the final range: a span of 48 gets whole numbers, a span of 2.5 gets
// decimals.
void TFormDepressureCurves::ResetAxes() {
    const QList<TYRKChartAxis*> axes = YRKChart->Axes();
    for (TYRKChartAxis* axis : axes) axis->SetAutomatic(true);
    YRKChart->RefreshAutomaticAxes();
    // From zero, the pressures from absolute zero; the temperatures over
    // their own range.
    for (TYRKChartAxis* axis : axes) {
        if (axis == YRKChart->TopAxis()) continue;
        const Extended top = axis->AutomaticMaximum();
        const Extended bottom = axis == fTemperatureAxis  ? axis->AutomaticMinimum()
                                : axis == YRKChart->LeftAxis() ? PressureZero()
                                                               : Extended(0);
        // A mass flow of up to 48 gives 0 to 48. If the top is not above the bottom, a range is
        // made up: a curve of zeros gets 0 to 1, and a constant temperature of 20 gets 19 to 21.
        // Without a usable bottom the axis stays automatic.
        if (IsAvail(top) && IsAvail(bottom) && top > bottom)
            axis->SetMinMax(bottom, top);
        else if (IsAvail(bottom))
            axis->SetMinMax(bottom - (axis == fTemperatureAxis ? 1 : 0), bottom + 1);
    }
    // Labels of a wide range without decimals, which would only take room
    // from the plot beside the other axes.
    for (TYRKChartAxis* axis : {fTemperatureAxis, fMassFlowAxis, fKvAxis, fMachAxis})
        axis->SetValuesFormat(axis->Maximum() - axis->Minimum() >= 20 ? QStringLiteral("#,##0")
                                                                      : QStringLiteral("#,##0.0##"));
}

// Undoing the zooms alone would not bring back the fixed starting points, so they are set again
// afterwards.
void TFormDepressureCurves::UndoAllZooms() {
    TFormCustomCurves::UndoAllZooms();
    ResetAxes();
}

void TFormDepressureCurves::ActionShowLegendExecute() {
    // The base runs before the check mark of the action is read.
    TFormCustomCurves::ActionShowLegendExecute();
    YRKChart->SetLegendVisible(ActionShowLegend->isChecked());
}

void TFormDepressureCurves::ExportGraphics() {
    YRKChart->SaveAsBmp(windowTitle(), true, true);
}

void TFormDepressureCurves::HardCopy(TFQPrintableMeta& Meta) {
    // Without a canvas there is nothing to draw on.
    if (!Meta.Canvas) return;
    YRKChart->PrintScaled(Meta, TPrintTools::TransparencySupported());
}

void TFormDepressureCurves::Print(TFQPrintableMeta& Meta) {
    // Counts the calls, including those where HardCopy draws nothing for want of a canvas.
    ++fPrintCount;
    HardCopy(Meta);
}

// The ruler keeps its time in base units while the chart is drawn in display units, so the time is
// converted first. Before a first position the time is negative and the line stays where it is.
void TFormDepressureCurves::DrawCrosses() {
    const TCalcParameter* te = DocParameter(GetSCMOriginal(), "te");
    if (te && fRuler->te() >= 0) YRKChart->SetRulerPosition(te->ConvertToUnit(fRuler->te()));
}

void TFormDepressureCurves::SetChartCursor() {
    YRKChart->SetOriginalCursor(NewCursor());
}

void TFormDepressureCurves::FullScreenView() {
    YRKChart->FullScreenZoom();
}

void TFormDepressureCurves::SelectCurves() {
    YRKChart->SetFirstSeriesFixed(true);
    YRKChart->SelectSeries();
    // The choice may have hidden or shown curves, so the axes are fitted again after it.
    CurvesSelected();
}
