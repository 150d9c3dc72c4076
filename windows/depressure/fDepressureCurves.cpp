#include "windows/depressure/fDepressureCurves.h"

#include "base/controls/YRKExtCtrlsChart.h"
#include "base/declarations/MathUtil.h"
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

TFormDepressureCurves::TFormDepressureCurves(QWidget* AOwner) : TFormCustomCurves(AOwner) {
    setObjectName(QStringLiteral("FormDepressureCurves"));
    setMinimumSize(Scale(462), Scale(346));
    SetSavePos(spClose);
    SetSaveSize(ssClose);
    resize(Scale(720), Scale(500));
    CreateChart();
    // The ruler-position window first: the start state switches the ruler
    // display off through SetShowRuler.
    fFormRulerPos = new TFormRulerPosDepressure(this);
    fRuler = std::make_unique<tDepressureRuler>(nullptr);
    FormCreate();
}

TFormDepressureCurves::~TFormDepressureCurves() {
    if (fFormRulerPos) fFormRulerPos->CalcSourceRuler()->SetLinkedCalcModule(nullptr);
    fRuler.reset();
}

QString TFormDepressureCurves::GetTitle() const {
    return QStringLiteral("Entspannungskennlinien");
}

void TFormDepressureCurves::FormCreate() {
    if (FormCreated()) return;
    TFormCustomCurves::FormCreate();
    YRKChart->SetRulerVisible(true);
}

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

    auto line = [this](const char* Name, const char* Title, QColor Colour, int Width,
                       Qt::PenStyle Style, bool Right, bool Shown) {
        QLineSeries* s = AddLine(YRKChart, Name, Title, Colour, Width, Style, Right);
        s->setVisible(Shown);
        return s;
    };
    const QColor pressure = ToQColor(4227072);
    Seriest2 = line("Seriest2", "t2", ToQColor(0x800080), 1, Qt::DotLine, false, false);
    Seriest1 = line("Seriest1", "t1", ToQColor(9592886), 1, Qt::DotLine, false, false);
    SeriesMa = line("SeriesMa", "Ma", ToQColor(33023), 1, Qt::SolidLine, false, true);
    // The four pressures share the axis: each has a colour and a style of its own.
    Seriesp2v = line("Seriesp2v", "p2v", ToQColor(0xC08000), 1, Qt::DashDotLine, false, true);
    SeriesDpc = line("SeriesDpc", "p1v-Δpc", ToQColor(48896), 1, Qt::SolidLine, false, true);
    Seriesp1v = line("Seriesp1v", "p1v", ToQColor(0x008080), 1, Qt::DashLine, false, true);
    SeriesLpAa = line("SeriesLpAa", "LpAa", ToQColor(16744448), 2, Qt::SolidLine, true, true);
    Seriesqm = line("Seriesqm", "qm", ToQColor(682978), 2, Qt::SolidLine, false, true);
    Serieskv = line("Serieskv", "kv", Qt::red, 1, Qt::DotLine, false, false);
    Seriesp2 = line("Seriesp2", "p2", ToQColor(0x0040C0), 2, Qt::DashLine, false, true);
    Seriesp1 = line("Seriesp1", "p1", pressure, 2, Qt::SolidLine, false, true);
    YRKChart->RightAxis()->setVisible(true);
    if (QLegend* legend = YRKChart->chart()->legend()) legend->setReverseMarkers(true);
    YRKChart->SetLegendVisible(true);
    ConnectChart(YRKChart);
    YRKChart->OnMouseMove = [this](QObject*, Qt::KeyboardModifiers Shift, int32_t X, int32_t Y) {
        YRKChartMouseMove(Shift, X, Y);
    };
    YRKChart->OnDblClick = [this](QObject*) { YRKChartDblClick(); };
    YRKChart->OnBeforeShowSeriesHint = [this](QObject*, QString& Hint, QAbstractSeries* Series) {
        const QString own = SeriesHint(Series);
        if (!own.isEmpty()) Hint = Series == SeriesDpc ? own : own + QStringLiteral(" - ") + Hint;
    };
    YRKChart->viewport()->installEventFilter(this);
    // Panels 1 (ruler time) and 2 (value of the active curve).
    if (StatusBar1())
        while (StatusBar1()->PanelCount() < 3) StatusBar1()->AddPanel()->SetWidth(Scale(220));
}

bool TFormDepressureCurves::eventFilter(QObject* Watched, QEvent* Event) {
    ZoomOnRelease(
        YRKChart, Watched, Event, [this] { YRKChartZoom(); }, [this] { YRKChartUndoZoom(); });
    return TFormCustomCurves::eventFilter(Watched, Event);
}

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

TCalcParameter* DocParameter(const TSCMDepressure* Document, const char* Name) {
    TMainCalcModule* main = Document ? Document->GetMainCalcModule() : nullptr;
    return main ? main->CalcParameterByName(QLatin1String(Name)) : nullptr;
}

QString LongHint(const TSCMDepressure* Document, const char* Name) {
    const TCalcParameter* p = DocParameter(Document, Name);
    return p ? p->GetHint(ahLong) : QString();
}

} // namespace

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

Extended TFormDepressureCurves::PressureZero() const {
    const TCalcParameter* p = DocParameter(GetSCMOriginal(), "p1V1");
    const Extended zero = p ? p->ConvertToUnit(0) : Extended(0);
    return IsAvail(zero) ? zero : Extended(0);
}

void TFormDepressureCurves::SetCharacteristic(tCharacteristics* Characteristic) {
    TFormCustomCurves::SetCharacteristic(Characteristic);
    if (!Characteristic) {
        fRuler->SetCharacteristics(nullptr);
        if (ComboBoxChars()) ComboBoxChars()->setCurrentIndex(-1);
        return;
    }
    auto* c = dynamic_cast<tDPCharacteristics*>(Characteristic);
    if (!c || !c->Valid() || !c->SCMOriginal()) {
        if (isVisible()) raise();
        return;
    }
    fRuler->SetCharacteristics(c);
    setEnabled(true);
    TSCMDepressure* doc = c->SCMOriginal();
    Fill(Seriest2, doc->GetSeriest2Display());
    Fill(Seriest1, doc->GetSeriest1Display());
    Fill(SeriesMa, doc->GetSeriesMaDisplay());
    Fill(Seriesp2v, doc->GetSeriesp2vDisplay());
    Fill(SeriesDpc, doc->GetSeriesDpcDisplay());
    Fill(Seriesp1v, doc->GetSeriesp1vDisplay());
    Fill(SeriesLpAa, doc->GetSeriesLpAaDisplay());
    Fill(Serieskv, doc->GetSerieskvDisplay());
    Fill(Seriesp2, doc->GetSeriesp2Display());
    Fill(Seriesp1, doc->GetSeriesp1Display());
    YRKChart->LeftAxis()->setTitleText(QStringLiteral("p [") +
                                       UnitName(DocParameter(doc, "p1V1")) + QStringLiteral("]"));
    YRKChart->BottomAxis()->setTitleText(QStringLiteral("t [") +
                                         UnitName(DocParameter(doc, "te")) + QStringLiteral("]"));
    // The mass flow takes the axis the shown curves leave it (its values
    // follow the axis: scaled on the pressures, in its unit on the right).
    CurvesSelected();
    ResetAxes();
    YRKChart->chart()->setTitle(c->Title());
    RebindRulerWindow();
    c->CMRuler()->Calculate();
    show();
}

void TFormDepressureCurves::PutQmOnAxis(bool Right) {
    TYRKChartAxis* from = Right ? YRKChart->LeftAxis() : YRKChart->RightAxis();
    TYRKChartAxis* to = Right ? YRKChart->RightAxis() : YRKChart->LeftAxis();
    if (Seriesqm->attachedAxes().contains(from)) Seriesqm->detachAxis(from);
    if (!Seriesqm->attachedAxes().contains(to)) Seriesqm->attachAxis(to);
}

void TFormDepressureCurves::CurvesSelected() {
    TSCMDepressure* doc = GetSCMOriginal();
    if (!doc) return;
    const bool sound = SeriesLpAa->isVisible();
    if (sound) {
        Fill(Seriesqm, doc->GetSeriesQmDisplay());
        PutQmOnAxis(false);
        YRKChart->RightAxis()->setTitleText(Tr("LpAe") + QStringLiteral(" [") +
                                            UnitName(DocParameter(doc, "LpAaMax")) +
                                            QStringLiteral("]"));
    } else {
        Fill(Seriesqm, doc->GetSeriesQmRightDisplay());
        PutQmOnAxis(true);
        YRKChart->RightAxis()->setTitleText(Tr("qm") + QStringLiteral(" [") +
                                            UnitName(DocParameter(doc, "qmMax")) +
                                            QStringLiteral("]"));
    }
    YRKChart->RefreshAutomaticAxes();
}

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

void TFormDepressureCurves::SetPanel(int32_t Index, const QString& Text) {
    if (TYRKStatusPanel* panel = StatusBar1() ? StatusBar1()->Panels(Index) : nullptr)
        panel->SetText(Text);
}

QString TFormDepressureCurves::PanelText(int32_t Index) const {
    TYRKStatusPanel* panel = StatusBar1() ? StatusBar1()->Panels(Index) : nullptr;
    return panel ? panel->Text() : QString();
}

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
    TOutputParameter* const byCurve[] = {r->t2(),   r->t1(), r->Ma(), r->p2v(), r->p2c(), r->p1v(),
                                         r->LpAa(), r->qm(), r->kv(), r->p2(),  r->p1()};
    const int32_t curve = YRKChart->ActiveCurveNo();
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

void TFormDepressureCurves::FormKeyDown(int32_t& Key, Qt::KeyboardModifiers Shift) {
    TFormCustomCurves::FormKeyDown(Key, Shift);
    if (!DPCharacteristics()) return;
    MoveRulerByKey(Key, Shift, YRKChart, [this] { return fRuler->Position(); }, Seriesp1);
}

void TFormDepressureCurves::YRKChartMouseMove(Qt::KeyboardModifiers, int32_t X, int32_t Y) {
    if ((isVisible() && !isActiveWindow()) || !DPCharacteristics()) return;
    YRKChart->SetRulerFixed(FixedRuler() || ZoomMode());
    if (YRKChart->RulerFixed()) return;
    const QRectF plot = YRKChart->chart()->plotArea();
    const QPointF point = YRKChart->chart()->mapFromScene(YRKChart->mapToScene(QPoint(X, Y)));
    if (!plot.contains(point)) return;
    const double tMax = MaxX(Seriesp1);
    if (tMax <= 0) return;
    SetRulerH(YRKChart->chart()->mapToValue(point, Seriesp1).x() / tMax * 100);
    DrawCrosses();
}

void TFormDepressureCurves::YRKChartDblClick() {
    SetFixedRuler(!FixedRuler());
}

void TFormDepressureCurves::YRKChartZoom() {
    SetZoomMode(false);
}

void TFormDepressureCurves::YRKChartUndoZoom() {
    SetZoomMode(false);
}

void TFormDepressureCurves::SetZoomMode(bool Value) {
    if (Value == ZoomMode()) return;
    TFormCustomCurves::SetZoomMode(Value);
    YRKChart->setContextMenuPolicy(Value ? Qt::NoContextMenu : Qt::CustomContextMenu);
}

void TFormDepressureCurves::ResetAxes() {
    for (TYRKChartAxis* axis : {YRKChart->RightAxis(), YRKChart->LeftAxis(), YRKChart->BottomAxis()})
        axis->SetAutomatic(true);
    YRKChart->RefreshAutomaticAxes();
    const std::pair<TYRKChartAxis*, Extended> bottoms[] = {{YRKChart->RightAxis(), 0},
                                                           {YRKChart->LeftAxis(), PressureZero()},
                                                           {YRKChart->BottomAxis(), 0}};
    for (const auto& [axis, bottom] : bottoms) {
        const Extended top = axis->AutomaticMaximum();
        axis->SetMinMax(bottom, IsAvail(top) && top > bottom ? top : bottom + 1);
    }
}

void TFormDepressureCurves::UndoAllZooms() {
    TFormCustomCurves::UndoAllZooms();
    ResetAxes();
}

void TFormDepressureCurves::ActionShowLegendExecute() {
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
    ++fPrintCount;
    HardCopy(Meta);
}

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
    CurvesSelected();
}
