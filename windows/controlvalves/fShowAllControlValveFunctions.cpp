#include "windows/controlvalves/fShowAllControlValveFunctions.h"

#include "base/controls/YRKExtCtrlsChart.h"
#include "base/declarations/MathUtil.h"
#include "base/forms/UPrintables.h"
#include "base/forms/YRKProcs.h"
#include "base/procs/BasicProc.h"
#include "base/qor/MiscFunc.h"
#include "base/rtl/Translate.h"
#include "core/database/UDBInterface.h"
#include "core/framework/CompCalcLink.h"
#include "core/framework/CompCalcLinkParameters.h"
#include "core/framework/CompCalcLinkSources.h"
#include "core/framework/CompCalcLinkSwitches.h"
#include "core/framework/PointSeries.h"
#include "modulebase/uVDMA79.h"
#include "modules/controlvalves/SCMControlValves.h"
#include "modules/regression/SCMRegression.h"
#include "modules/throttling/uControlValves.h"

#include <QEvent>
#include <QGraphicsSimpleTextItem>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QPaintEngine>
#include <QPrinter>
#include <QPushButton>
#include <QScreen>
#include <QTabWidget>
#include <QVBoxLayout>
#include <QtCharts/QAreaSeries>
#include <QtCharts/QChart>
#include <QtCharts/QLegend>
#include <QtCharts/QLegendMarker>
#include <QtCharts/QLineSeries>
#include <QtCharts/QScatterSeries>

#include <algorithm>

using MathUtil::IsAvail;

namespace {

QString Tr(const char* Text) {
    return Rtl::Translate(QString::fromUtf8(Text));
}

QLineSeries* NewLine(QObject* Owner, const char* Title, const QColor& Color = QColor(),
                     Qt::PenStyle Style = Qt::SolidLine, int Width = 1) {
    auto* series = new QLineSeries(Owner);
    series->setName(Tr(Title));
    QPen pen = series->pen();
    if (Color.isValid()) pen.setColor(Color);
    pen.setStyle(Style);
    pen.setWidth(Width);
    series->setPen(pen);
    return series;
}

void HideFromLegend(TYRKChart* Chart, QAbstractSeries* Series) {
    for (QLegendMarker* marker : Chart->chart()->legend()->markers(Series))
        marker->setVisible(false);
}

// A chart with its title and the fixed unit range on x.
TYRKChart* NewChart(QWidget* Owner, const char* Name, const char* Title, const char* XTitle) {
    auto* chart = new TYRKChart(Owner);
    chart->setObjectName(QString::fromLatin1(Name));
    chart->chart()->setTitle(Tr(Title));
    chart->BottomAxis()->setTitleText(Tr(XTitle));
    chart->BottomAxis()->SetMinMax(0, 1);
    chart->BottomAxis()->SetIncrement(0.1L);
    chart->BottomAxis()->SetValuesFormat(QStringLiteral("0.0"));
    // Below the plot the legend leaves room for the label at full travel.
    chart->chart()->legend()->setAlignment(Qt::AlignBottom);
    return chart;
}

} // namespace

TFormShowAllControlValveFunctions::TFormShowAllControlValveFunctions(QWidget* AOwner)
    : TFormFluvon(AOwner) {
    setObjectName(QStringLiteral("FormShowAllControlValveFunctions"));
    setWindowTitle(Tr("Ventilkurven"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMaximizeButtonHint |
                   Qt::WindowCloseButtonHint);
    SetSavePos(spClose);
    SetSaveSize(ssClose);
    setMinimumSize(462, 346);
    resize(720, 540);
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());

    fSCMRegression1 = new TSCMRegression(this);
    fSCMRegression1->setObjectName(QStringLiteral("SCMRegression1"));
    fSCMRegression1->SetSuppressAutosave(true);
    fSCMRegression1->SetActive(true);
    CalcSource = new TCalcSource(this);
    CalcSource->setObjectName(QStringLiteral("CalcSource"));

    CreateCharts();

    auto* bottom = new QWidget(this);
    auto* buttons = new QHBoxLayout(bottom);
    buttons->setContentsMargins(6, 4, 6, 4);
    buttons->addStretch(1);
    ButtonOk = new QPushButton(QStringLiteral("OK"), bottom);
    ButtonOk->setObjectName(QStringLiteral("ButtonOk"));
    ButtonOk->setDefault(true);
    buttons->addWidget(ButtonOk);
    connect(ButtonOk, &QPushButton::clicked, this, [this] { done(int(mrCancel)); });

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(cxPageControl1, 1);
    layout->addWidget(bottom);

    CalcSource->OnAfterCalculate = [this](QObject*) { CalcSourceAfterCalculate(); };
    CalcSource->SetLinkedCalcModule(fSCMRegression1);
    connect(cxPageControl1, &QTabWidget::currentChanged, this,
            [this](int Index) { cxPageControl1Change(Index); });
    YRKChartValveFactors->OnBeforeShowSeriesHint = [this](QObject*, QString& Hint,
                                                          QAbstractSeries* Series) {
        if (Series == LineSeriesSigma_mr) Hint = QStringLiteral("xmr = 1/σmr");
    };
    IvTranslator1AfterTranslate();
    SetAlignMode(true);
}

TFormShowAllControlValveFunctions::~TFormShowAllControlValveFunctions() {
    // The source leaves the regression document before either goes.
    CalcSource->OnAfterCalculate = nullptr;
    delete CalcSource;
    CalcSource = nullptr;
}

void TFormShowAllControlValveFunctions::CreateCharts() {
    cxPageControl1 = new QTabWidget(this);
    cxPageControl1->setObjectName(QStringLiteral("cxPageControl1"));
    const auto page = [this](int Index, const char* Caption, TYRKChart* Chart) {
        auto* tab = new QWidget(cxPageControl1);
        auto* layout = new QVBoxLayout(tab);
        layout->setContentsMargins(2, 2, 2, 2);
        Chart->setParent(tab);
        layout->addWidget(Chart);
        cxPageControl1->addTab(tab, Tr(Caption));
        fTabs[std::size_t(Index)] = tab;
    };

    YRKChartCharacteristic = NewChart(this, "YRKChartCharacteristic", "Kennlinie", "h/h100");
    YRKChartCharacteristic->LeftAxis()->setTitleText(Tr("Kv/Kv100"));
    YRKChartCharacteristic->LeftAxis()->SetMinMax(0, 1);
    YRKChartCharacteristic->LeftAxis()->SetIncrement(0.1L);
    YRKChartCharacteristic->LeftAxis()->SetValuesFormat(QStringLiteral("0.0"));
    // The band from the travel limit to full travel.
    SeriesTravelStopLine = new QLineSeries(this);
    SeriesTravelStop = new QAreaSeries(SeriesTravelStopLine);
    SeriesTravelStop->setParent(this);
    SeriesTravelStop->setName(Tr("Hubbegrenzung"));
    SeriesTravelStop->setBrush(QBrush(QColor(0xA0, 0xA0, 0xA4, 128), Qt::BDiagPattern));
    SeriesLin = NewLine(this, "Linear", QColor(0xC0, 0xC0, 0xC0), Qt::DotLine, 2);
    SeriesEqp = NewLine(this, "Gleichprozentig", QColor(0xC0, 0xC0, 0xC0), Qt::DotLine, 2);
    LineSeriesCharacteristic = NewLine(this, "Kv", QColor(), Qt::SolidLine, 2);
    SeriesPoints = new QScatterSeries(this);
    SeriesPoints->setName(Tr("Operating points"));
    SeriesPoints->setMarkerShape(QScatterSeries::MarkerShapeRotatedRectangle);
    SeriesPoints->setMarkerSize(10);
    for (QAbstractSeries* series :
         std::initializer_list<QAbstractSeries*>{SeriesTravelStop, SeriesLin, SeriesEqp,
                                                 LineSeriesCharacteristic, SeriesPoints})
        YRKChartCharacteristic->AddSeries(series);
    for (QAbstractSeries* series :
         std::initializer_list<QAbstractSeries*>{SeriesTravelStop, SeriesLin, SeriesEqp,
                                                 SeriesPoints})
        HideFromLegend(YRKChartCharacteristic, series);

    YRKChartValveFactors =
        NewChart(this, "YRKChartValveFactors", "Ventilfaktoren", "Kv/Kv100");
    YRKChartValveFactors->LeftAxis()->SetMinMax(0, 1);
    YRKChartValveFactors->LeftAxis()->SetIncrement(0.1L);
    LineSeriesFd = NewLine(this, "Fd", QColor(Qt::red));
    LineSeriesXt = NewLine(this, "xT", QColor(Qt::blue));
    LineSeriesxfz = NewLine(this, "xFz", QColor(0x00, 0xFF, 0x00));
    LineSeriesSigma_mr = NewLine(this, "xmr", QColor(0x80, 0x80, 0x00));
    LineSerieskc = NewLine(this, "Kc", QColor(0xFF, 0x00, 0xFF));
    LineSeriesFl2 = NewLine(this, "FL²", QColor(Qt::black));
    for (QLineSeries* series : {LineSeriesFd, LineSeriesXt, LineSeriesxfz, LineSeriesSigma_mr,
                                LineSerieskc, LineSeriesFl2})
        YRKChartValveFactors->AddSeries(series);

    YRKChartSound = NewChart(this, "YRKChartSound", "Schallkorrektur", "");
    YRKChartSound->BottomAxis()->setTitleText(Tr("Druckverhaeltnis") + QStringLiteral(" x"));
    YRKChartSound->LeftAxis()->setTitleText(Tr("dLa,LN [dB(A)]"));
    LineSeriesLowNoiseGas = NewLine(this, "dLa,gas", QColor(Qt::red), Qt::DotLine);
    LineSeriesLowNoiseLiq = NewLine(this, "dLa,liq", QColor(Qt::blue));
    YRKChartSound->AddSeries(LineSeriesLowNoiseGas);
    YRKChartSound->AddSeries(LineSeriesLowNoiseLiq);

    YRKChartF1F2G1G2 =
        NewChart(this, "YRKChartF1F2G1G2", "F1, F2, G1, G2 [VDMA 1989]", "Kv/Kv100");
    LineSeriesG2 = NewLine(this, "G2", QColor(Qt::blue), Qt::DotLine);
    LineSeriesG1 = NewLine(this, "G1", QColor(Qt::red));
    LineSeriesF2 = NewLine(this, "F2", QColor(Qt::blue));
    LineSeriesF1 = NewLine(this, "F1", QColor(0x00, 0x80, 0x00));
    for (QLineSeries* series : {LineSeriesG2, LineSeriesG1, LineSeriesF2, LineSeriesF1})
        YRKChartF1F2G1G2->AddSeries(series);

    page(0, "Kennlinie", YRKChartCharacteristic);
    page(1, "Ventilfaktoren", YRKChartValveFactors);
    page(2, "Schallkorrektur", YRKChartSound);
    page(3, "F1, F2, G1, G2 [VDMA 1989]", YRKChartF1F2G1G2);
    // The charts are placed there by hand: no layout.
    cxTabSheetOverView = new QWidget(cxPageControl1);
    cxTabSheetOverView->setObjectName(QStringLiteral("cxTabSheetOverView"));
    cxTabSheetOverView->installEventFilter(this);
    cxPageControl1->addTab(cxTabSheetOverView, Tr("Uebersicht"));
    fChartVisible = {true, false, false, false};
    // The numbers of the operating points follow the plot.
    connect(YRKChartCharacteristic->chart(), &QChart::plotAreaChanged, this,
            [this] { PlacePointLabels(); });
}

std::array<TYRKChart*, 4> TFormShowAllControlValveFunctions::Charts() const {
    return {YRKChartCharacteristic, YRKChartValveFactors, YRKChartSound, YRKChartF1F2G1G2};
}

void TFormShowAllControlValveFunctions::IvTranslator1AfterTranslate() {
    SetAlignMode(fAlignMode);
    YRKChartSound->BottomAxis()->setTitleText(Tr("Druckverhaeltnis") + QStringLiteral(" x"));
}

void TFormShowAllControlValveFunctions::changeEvent(QEvent* Event) {
    TFormFluvon::changeEvent(Event);
    if (Event->type() == QEvent::LanguageChange) IvTranslator1AfterTranslate();
}

bool TFormShowAllControlValveFunctions::eventFilter(QObject* Watched, QEvent* Event) {
    if (Watched == cxTabSheetOverView && Event->type() == QEvent::Resize)
        cxTabSheetOverViewResize();
    return TFormFluvon::eventFilter(Watched, Event);
}

void TFormShowAllControlValveFunctions::SetAlignMode(bool On) {
    fAlignMode = On;
    static const char* const titles[] = {"Kennlinie", "Ventilfaktoren", "Schallkorrektur",
                                         "F1, F2, G1, G2 [VDMA 1989]"};
    const std::array<TYRKChart*, 4> charts = Charts();
    for (std::size_t i = 0; i < charts.size(); ++i)
        charts[i]->chart()->setTitle(On ? QString() : Tr(titles[i]));
}

void TFormShowAllControlValveFunctions::PlaceCharts(int32_t Index) {
    const std::array<TYRKChart*, 4> charts = Charts();
    for (std::size_t i = 0; i < charts.size(); ++i) {
        TYRKChart* chart = charts[i];
        QWidget* tab = fTabs[i];
        if (int32_t(i) == Index) {
            if (chart->parentWidget() != tab) {
                chart->setParent(tab);
                tab->layout()->addWidget(chart);
            }
            chart->setVisible(true);
        } else {
            if (chart->parentWidget() != cxTabSheetOverView) {
                tab->layout()->removeWidget(chart);
                chart->setParent(cxTabSheetOverView);
            }
            chart->setVisible(fChartVisible[i]);
        }
    }
}

void TFormShowAllControlValveFunctions::cxPageControl1Change(int32_t Index) {
    if (fPlacing || Index < 0) return;
    fPlacing = true;
    SetAlignMode(true);
    PlaceCharts(Index);
    fPlacing = false;
    if (Index == cTabOverview) {
        SetAlignMode(false);
        Finish();
    }
}

void TFormShowAllControlValveFunctions::cxTabSheetOverViewResize() {
    if (!cxPageControl1->isTabVisible(cTabOverview)) return;
    const int32_t w = cxTabSheetOverView->width();
    const int32_t h = cxTabSheetOverView->height();
    const bool c = fChartVisible[0], v = fChartVisible[1], s = fChartVisible[2],
               f = fChartVisible[3];
    // Top left, top right, bottom left, bottom right.
    std::array<TYRKChart*, 4> places{};
    const auto pick = [](std::initializer_list<std::pair<bool, TYRKChart*>> Choices) {
        for (const auto& [on, chart] : Choices)
            if (on) return chart;
        return static_cast<TYRKChart*>(nullptr);
    };
    switch (fVisibleCharts) {
    case 2:
        places[0] = pick({{c, YRKChartCharacteristic}, {v, YRKChartValveFactors},
                          {s, YRKChartSound}});
        places[1] = pick({{f, YRKChartF1F2G1G2}, {s, YRKChartSound}, {v, YRKChartValveFactors}});
        break;
    case 3:
        places[0] = pick({{c, YRKChartCharacteristic}, {v, YRKChartValveFactors}});
        places[1] = c && v ? YRKChartValveFactors : YRKChartSound;
        places[2] = pick({{f, YRKChartF1F2G1G2}, {s, YRKChartSound}});
        break;
    case 4:
        places = Charts();
        break;
    default:
        return;
    }
    const QPoint corners[] = {{1, 1}, {w / 2 + 1, 1}, {1, h / 2 + 1}, {w / 2 + 1, h / 2 + 1}};
    for (std::size_t i = 0; i < places.size(); ++i) {
        TYRKChart* chart = places[i];
        if (!chart || chart->parentWidget() != cxTabSheetOverView) continue;
        chart->setGeometry(QRect(corners[i], QSize(w / 2 - 2, h / 2 - 2)));
    }
}

TYRKChart* TFormShowAllControlValveFunctions::GetYRKChart(int32_t Kind) const {
    switch (Kind) {
    case vmLowNoiseGas:
    case vmLowNoiseLiq: return YRKChartSound;
    case vmCharacteristic: return YRKChartCharacteristic;
    case vmF1:
    case vmF2:
    case vmG1:
    case vmG2: return YRKChartF1F2G1G2;
    default: return YRKChartValveFactors;
    }
}

QLineSeries* TFormShowAllControlValveFunctions::GetSeriesCalc(int32_t Kind) const {
    switch (Kind) {
    case vmFl2: return LineSeriesFl2;
    case vmZy: return LineSeriesxfz;
    case vmFd: return LineSeriesFd;
    case vmLowNoiseGas: return LineSeriesLowNoiseGas;
    case vmLowNoiseLiq: return LineSeriesLowNoiseLiq;
    case vmCharacteristic: return LineSeriesCharacteristic;
    case vmF1: return LineSeriesF1;
    case vmF2: return LineSeriesF2;
    case vmG1: return LineSeriesG1;
    case vmG2: return LineSeriesG2;
    case vmKc: return LineSerieskc;
    case vmSigma_mr: return LineSeriesSigma_mr;
    default: return LineSeriesXt;
    }
}

int32_t TFormShowAllControlValveFunctions::GetTab(const TYRKChart* Chart) const {
    const std::array<TYRKChart*, 4> charts = Charts();
    return int32_t(std::find(charts.begin(), charts.end(), Chart) - charts.begin());
}

void TFormShowAllControlValveFunctions::SetChartVisible(TYRKChart* Chart) {
    const TYRKChart* charts[] = {YRKChartCharacteristic, YRKChartValveFactors, YRKChartSound,
                                 YRKChartF1F2G1G2};
    for (std::size_t i = 0; i < 4; ++i)
        if (charts[i] == Chart) fChartVisible[i] = true;
}

void TFormShowAllControlValveFunctions::Init(const tCustomFunctionDescription* Description,
                                             int32_t LowNoise) {
    cxPageControl1->setCurrentIndex(0);
    if (!Description) return;
    const int32_t kind = Description->PropertyId();
    const bool lowNoiseCurve = kind == vmLowNoiseGas || kind == vmLowNoiseLiq;
    const bool drawn = (kind >= vmXt && kind <= vmFd) || (kind >= vmCharacteristic && kind <= vmSigma_mr);
    if (!(lowNoiseCurve && LowNoise != lnNone) && !(Description->Valid() && drawn)) return;
    fActiveChart = kind;
    SetChartVisible(GetYRKChart(kind));
    // The silent pack and the perforated plug have their correction built
    // in; the user's design has none, and without a curve its chart stays empty.
    const bool builtIn = lowNoiseCurve && (LowNoise == lnSilentPack || LowNoise == lnPerforatedPlug);
    const Qt::CursorShape cursor = CompCalcLink::ScreenCursor();
    CompCalcLink::SetScreenCursor(Qt::WaitCursor);
    TSCMRegression& d = *fSCMRegression1;
    CompCalcLink::TryFinally(
        [&] {
            TModuleUpdateScope bracket(&d, true);
            d.Storno();
            d.InputOf()->SetSwitchStatus(ioCoefficiants);
            if (builtIn)
                LoadLowNoiseCorrection(kind, LowNoise);
            else if (Description->Valid())
                d.TakeFunction(Description);
        },
        [&] {
            CalcSourceAfterCalculate();
            CompCalcLink::SetScreenCursor(cursor);
        });
}

void TFormShowAllControlValveFunctions::LoadLowNoiseCorrection(int32_t Kind, int32_t Design) {
    const uVDMA79::tLNPolyPair& pair =
        Kind == vmLowNoiseGas ? uVDMA79::cLNPolyGas : uVDMA79::cLNPolyLiquid;
    const uVDMA79::tLNPoly& poly = Design == lnSilentPack ? pair.SilentPack : pair.PerforatedPlug;
    TSCMRegression& d = *fSCMRegression1;
    d.RegressionType()->SetSwitchStatus(rtPolynomial);
    d.Level()->SetValue(9);
    for (int32_t i = 0; i < 10; ++i)
        d.k(i)->SetValue(i < int32_t(poly.k.size()) ? poly.k[std::size_t(i)] : 0);
    d.maxX()->SetValue(poly.max);
    d.minX()->SetValue(poly.min);
    d.yAxisLog()->SetChecked(false);
}

void TFormShowAllControlValveFunctions::CalcSourceAfterCalculate() {
    if (fActiveChart <= 0) return;
    TPointSeries curve;
    fSCMRegression1->FillSeries(&curve, 101);
    QList<QPointF> points;
    points.reserve(curve.Count());
    for (const TPointSeries::TPoint& p : curve.Points())
        if (IsAvail(p.X) && IsAvail(p.Y)) points.append(QPointF(double(p.X), double(p.Y)));
    GetSeriesCalc(fActiveChart)->replace(points);
    GetYRKChart(fActiveChart)->RefreshAutomaticAxes();
}

void TFormShowAllControlValveFunctions::ShowStandardCharacteristic(
    teCharacteristicType CharacteristicType, Extended phi0, bool Origin) {
    fActiveChart = vmCharacteristic;
    cxPageControl1->setCurrentIndex(0);
    SetChartVisible(YRKChartCharacteristic);
    const auto fill = [phi0, Origin](QLineSeries* Series, teCharacteristicType Type) {
        QList<QPointF> points;
        for (int i = 0; i <= 100; ++i) {
            const Extended phi = i / 100.0L;
            Extended h = MathUtil::NA();
            tControlValve::CalculateStroke(h, phi0, phi, Type, Origin);
            // A travel beyond the valve's reach is no point of the curve.
            if (IsAvail(h) && h < 110) points.append(QPointF(double(h / 100), double(phi)));
        }
        Series->replace(points);
    };
    fill(SeriesLin, ctLinear);
    fill(SeriesEqp, ctEqualPercentage);
    if (CharacteristicType <= ctOnOff) fill(LineSeriesCharacteristic, CharacteristicType);
}

void TFormShowAllControlValveFunctions::SetSCM(TCustomSCM3ControlValves* Value) {
    FSCM = Value;
    SeriesPoints->clear();
    SeriesTravelStopLine->clear();
    ClearPointLabels();
    if (!Value) return;
    const auto calc = [Value](const QString& Name) {
        TCalcParameter* p = Value->CalcParameterByName(Name);
        return p ? p->GetCalcValue() : MathUtil::NA();
    };
    const auto on = [Value](const char* Name) {
        auto* s = qobject_cast<TCalcSwitch*>(Value->CalcItemByName(QLatin1String(Name)));
        return s && s->GetChecked();
    };
    try {
        const bool use[] = {true, on("Use2ndOp"), on("Use3rdOp")};
        const char* suffixes[] = {"", "Ap2", "Ap3"};
        for (int i = 0; i < 3; ++i) {
            if (!use[i]) continue;
            const QString s = QLatin1String(suffixes[i]);
            const Extended h = calc(QStringLiteral("h") + s);
            const Extended kvkvs = calc(QStringLiteral("kvkvs") + s);
            if (!IsAvail(h) || !IsAvail(kvkvs)) continue;
            const QPointF point(double(h / 100), double(kvkvs / 100));
            SeriesPoints->append(point);
            // Qt Charts labels no single point: the number is a text item of its own.
            auto* label = new QGraphicsSimpleTextItem(QString::number(i + 1),
                                                      YRKChartCharacteristic->chart());
            label->setZValue(100);
            fPointLabels.push_back({QString::number(i + 1), point, label});
        }
        const Extended hLimit = calc(QStringLiteral("hLimit"));
        if (on("UsekvLimit") && IsAvail(hLimit) && hLimit < 100) {
            const QColor color(0xA0, 0xA0, 0xA4);
            SeriesTravelStop->setName(Tr("Hubbegrenzung"));
            SeriesTravelStop->setColor(color);
            SeriesTravelStop->setOpacity(0.7);
            SeriesTravelStop->setBrush(QBrush(color, Qt::SolidPattern));
            SeriesTravelStopLine->append(double(hLimit / 100), 1);
            SeriesTravelStopLine->append(1, 1);
        }
    } catch (const std::exception&) {
        SeriesPoints->clear();
        SeriesTravelStopLine->clear();
        ClearPointLabels();
    }
    PlacePointLabels();
}

void TFormShowAllControlValveFunctions::ClearPointLabels() {
    for (TPointLabel& label : fPointLabels)
        delete label.Item;
    fPointLabels.clear();
}

void TFormShowAllControlValveFunctions::PlacePointLabels() {
    QChart* chart = YRKChartCharacteristic->chart();
    for (TPointLabel& label : fPointLabels) {
        // Above and right of the point's mark.
        const QPointF at = chart->mapToPosition(label.Value, SeriesPoints);
        const QRectF box = label.Item->boundingRect();
        label.Item->setPos(at + QPointF(SeriesPoints->markerSize() / 2, -box.height()));
    }
}

void TFormShowAllControlValveFunctions::Finish() {
    if (fPlacing) return;
    fPlacing = true;
    fVisibleCharts = 0;
    for (std::size_t i = 0; i < 4; ++i) {
        cxPageControl1->setTabVisible(int(i), fChartVisible[i]);
        if (fChartVisible[i]) ++fVisibleCharts;
    }
    // The legends and the value axes name only the curves the valve has.
    for (TYRKChart* chart : {YRKChartValveFactors, YRKChartSound, YRKChartF1F2G1G2}) {
        QStringList names;
        for (QAbstractSeries* series : chart->Series())
            if (auto* line = qobject_cast<QLineSeries*>(series)) {
                const bool drawn = line->count() > 0;
                for (QLegendMarker* marker : chart->chart()->legend()->markers(line))
                    marker->setVisible(drawn);
                if (drawn) names.prepend(line->name());
            }
        if (chart != YRKChartSound && fChartVisible[std::size_t(GetTab(chart))])
            chart->LeftAxis()->setTitleText(names.join(QStringLiteral(", ")));
    }
    const bool several = fVisibleCharts > 1;
    cxPageControl1->setTabVisible(cTabOverview, several);
    fPlacing = false;
    if (several) {
        // Several charts open together on the overview.
        if (cxPageControl1->currentIndex() != cTabOverview)
            cxPageControl1->setCurrentIndex(cTabOverview);
        else {
            fPlacing = true;
            SetAlignMode(false);
            PlaceCharts(cTabOverview);
            fPlacing = false;
        }
    } else {
        fPlacing = true;
        SetAlignMode(true);
        for (int32_t i = 0; i < 4; ++i)
            if (fChartVisible[std::size_t(i)]) {
                cxPageControl1->setCurrentIndex(i);
                PlaceCharts(i);
            }
        fPlacing = false;
    }
    cxTabSheetOverViewResize();
    SeriesPoints->setMarkerSize(2 * Scale(4) + 1);
    PlacePointLabels();
}

int32_t TFormShowAllControlValveFunctions::ActiveTabNo() const {
    return cxPageControl1->currentIndex();
}

void TFormShowAllControlValveFunctions::SetActiveTabNo(int32_t Value) {
    cxPageControl1->setCurrentIndex(Value);
}

void TFormShowAllControlValveFunctions::Print(TFQPrintableMeta& Meta) {
    TFQPrintableMeta meta = Meta;
    QPrinter& printer = MiscFunc::Printer();
    // The printer's canvas exists while it prints.
    if (!meta.Canvas && printer.paintingActive() && printer.paintEngine())
        meta.Canvas = printer.paintEngine()->painter();
    if (meta.PageWidth == 0) meta.PageWidth = printer.width();
    if (!meta.Canvas) return;
    QChart* chart = YRKChartCharacteristic->chart();
    const QString title = chart->title();
    const QBrush titleBrush = chart->titleBrush();
    const QBrush background = chart->backgroundBrush();
    CompCalcLink::TryFinally(
        [&] {
            // The title goes on paper black on white, also where the window hides it.
            chart->setTitle(Tr("Kennlinie"));
            chart->setTitleBrush(QBrush(Qt::black));
            chart->setBackgroundBrush(QBrush(Qt::white));
            YRKChartCharacteristic->PrintScaled(meta, BasicProc::TransparencySupported());
        },
        [&] {
            chart->setTitle(title);
            chart->setTitleBrush(titleBrush);
            chart->setBackgroundBrush(background);
        });
}
