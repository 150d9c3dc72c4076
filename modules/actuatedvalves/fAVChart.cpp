/*
 * Shows the torque curves of an actuated valve in two charts over an angle of 0 to 90°, one above
 * the other, for a pneumatic, hydraulic or electric drive. The torques sit in fields of the
 * window; ActualizeValues empties the series, refills them for the drive, scales the left axes,
 * places the arrows and arranges the legends. That order counts, because the arrows are placed by
 * the scaled axes. fTop and fBottom each hold one chart with its axes and series, and a property
 * on a series records whether its legend entry is shown. The four display options are read from
 * the registry at creation and written back at destruction. The functions in namespace fAVChart
 * manage one shared window.
 */
#include "modules/actuatedvalves/fAVChart.h"

#include "base/controls/YRKExtCtrlsBarManager.h"
#include "base/controls/YRKExtCtrlsChart.h"
#include "base/declarations/BasicClasses.h"
#include "base/declarations/FQCaptions.h"
#include "base/declarations/MathUtil.h"
#include "base/help/UHtmlHelp.h"
#include "base/qor/MiscFunc.h"
#include "base/rtl/Translate.h"
#include "base/settings/uRegisterOptions.h"
#include "base/units/CalcUnit.h"
#include "core/framework/uActValveFormula.h"
#include "core/print/Fluvon.Print.Tools.h"

#include <QAction>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QImage>
#include <QMainWindow>
#include <QMenu>
#include <QPaintEngine>
#include <QPainter>
#include <QPolygonF>
#include <QPrinter>
#include <QPushButton>
#include <QScopeGuard>
#include <QScreen>
#include <QToolBar>
#include <QToolButton>
#include <QUuid>
#include <QVBoxLayout>
#include <QtCharts/QAreaSeries>
#include <QtCharts/QChart>
#include <QtCharts/QLegend>
#include <QtCharts/QLegendMarker>
#include <QtCharts/QLineSeries>
#include <QtCharts/QLogValueAxis>
#include <QtCharts/QScatterSeries>

#include <algorithm>
#include <cmath>

using MathUtil::IsAvail;
using uActValveFormula::CalculateActuatorTorque;
using uActValveFormula::FSIsFC;

namespace {

// The window's own record of a used series (its legend entry shown) and of
// the direction of a head, kept on the series.
const char* const cLegendShown = "AVLegendShown";
const char* const cHeadRight = "AVHeadRight";
// Holds the German caption, which is the key for translation. The displayed text cannot serve as
// the key, since after the first translation it is no longer German.
const char* const cOriginalText = "AVOriginalText";

const QColor cBlue(0, 128, 255);
const QColor cOrange(237, 125, 49);
const QColor cLightBlue(91, 155, 213);
const QColor cPaleBlue(155, 194, 230);
const QColor cDirectionGrey(108, 108, 108);
const QColor cRed(255, 0, 0);
const QColor cOlive(128, 128, 0);
const QColor cSilver(192, 192, 192);

// The θ range shown: the heads at -1° and 91° stay inside the plot.
constexpr double cThetaMin = -2;
constexpr double cThetaMax = 92;

// The first point is taken whatever its sign, so points at -5 and -3 give -3 and not the starting
// 0. An empty series gives 0, which ScaleLeftAxis treats as nothing to show.
Extended MaxY(const QXYSeries* Series) {
    Extended result = 0;
    bool first = true;
    for (const QPointF& p : Series->points()) {
        if (first || p.y() > result) result = p.y();
        first = false;
    }
    return result;
}

// Mirrors MaxY: an empty series gives 0. A caller that needs a real minimum must therefore check
// count() first, as ScaleLeftAxis does.
Extended MinY(const QXYSeries* Series) {
    Extended result = 0;
    bool first = true;
    for (const QPointF& p : Series->points()) {
        if (first || p.y() < result) result = p.y();
        first = false;
    }
    return result;
}

// Draws the head as an image because the direction has to be chosen for each series; the marker is
// replaced whenever the direction or the colour changes. The transparent fill leaves only the
// triangle visible.
QImage Triangle(const QColor& Color, bool Right) {
    QImage image(16, 16, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Color);
    painter.drawPolygon(Right ? QPolygonF{{1, 1}, {15, 8}, {1, 15}}
                              : QPolygonF{{15, 1}, {1, 8}, {15, 15}});
    return image;
}

QLineSeries* NewLine(QObject* Owner, const char* Name, const QString& Title) {
    auto* series = new QLineSeries(Owner);
    series->setObjectName(QString::fromLatin1(Name));
    series->setName(Title);
    return series;
}

// The outline is switched off. The look comes from the Triangle image that SetSeriesStyles, Head
// and DirectionBar set as light marker.
QScatterSeries* NewHead(QObject* Owner, const char* Name) {
    auto* series = new QScatterSeries(Owner);
    series->setObjectName(QString::fromLatin1(Name));
    series->setName(QString::fromLatin1(Name));
    series->setPen(Qt::NoPen);
    return series;
}

void SetPen(QXYSeries* Series, const QColor& Color, Qt::PenStyle Style, int32_t Width) {
    QPen pen(Color, Width, Style);
    // A cosmetic pen keeps its width whatever the painter's scale. Width 0 is therefore a hairline
    // both on screen and in a scaled print, while other widths grow with the scale.
    pen.setCosmetic(Width == 0);
    Series->setPen(pen);
}

// Both parts are translated on their own and joined afterwards, so "Ventil schliesst" and "Winkel
// θ [°]" are two separate keys. The arguments are read as UTF-8 because of θ and °.
QString Joined(const char* First, const char* Second) {
    return Rtl::Translate(QString::fromUtf8(First)) + QStringLiteral(" - ") +
           Rtl::Translate(QString::fromUtf8(Second));
}

} // namespace

// Builds the actions, the bar, the charts and the buttons first, and calls FormFluvonCreate at the
// very end. The order matters because the setters called there check actions and refill series
// that must already exist.
TFormAVChart::TFormAVChart(QWidget* AOwner)
    : TFormFluvon(AOwner), fOnFree(std::make_unique<TEventList>()) {
    setObjectName(QStringLiteral("FormAVChart"));
    // With all values not available, the curves stay empty and their legend entries hidden until
    // real torques are assigned. A plain 0 would count as a value and draw a line on the axis.
    for (Extended* value :
         {&fSTS,        &fSTR,          &fSTE,          &fSTSmax, &fSTRmax,     &fSTEmax,
          &fATS,        &fATR,          &fATE,          &fATSmax, &fATRmax,     &fATEmax,
          &fSTSReq,     &fSTRReq,       &fSTEReq,       &fATSReq, &fATRReq,     &fATEReq,
          &fMAST,       &fMaxFL,        &fThetaO,       &fThetaC, &fETorqueMin, &fETorqueMax,
          &fETorqueRun, &fETorqueStall, &fETorquePreSet})
        *value = MathUtil::NA();
    setWindowFlags(Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setWindowTitle(QStringLiteral("Drehmomentkennlinien"));
    setProperty(cOriginalText, windowTitle());
    SetSavePos(spNever);
    SetSaveSize(ssClose);
    SetHelpContext(43);
    setMinimumSize(Scale(450), Scale(690));
    resize(Scale(444), Scale(661));
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());

    // The bar lives in a main window of its own inside the dialog.
    fBarWindow = new QMainWindow(this);
    // A QMainWindow is a top-level window by default even with a parent. Qt::Widget makes it an
    // ordinary child that the layout can hold.
    fBarWindow->setWindowFlags(Qt::Widget);
    fBarWindow->setObjectName(QStringLiteral("BarWindow"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(fBarWindow, 1);

    // The caption passed in is stored untranslated beside the translated text, so that
    // IvTranslator1AfterTranslate can start from it again.
    auto action = [this](const char* Name, const char* Caption, bool Checkable) {
        auto* a = new QAction(Rtl::Translate(QString::fromUtf8(Caption)), this);
        a->setObjectName(QString::fromLatin1(Name));
        a->setProperty(cOriginalText, QString::fromUtf8(Caption));
        a->setProperty("Category", QStringLiteral("Options"));
        a->setCheckable(Checkable);
        return a;
    };
    fActionRPStyle = action("ActionRPStyle", "Darstellung nach WIB RP", true);
    fActionDynamicScale = action("ActionDynamicScale", "Dynamische Skalierung", true);
    fActionInverted = action("ActionInverted", "Achse umkehren, wenn das Ventil schliesst", true);
    fActionAlwaysShowFlange = action("ActionAlwaysShowFlange", "Flansch immer anzeigen", true);
    fActionHelp = action("ActionHelp", "Hilfe", false);
    // The option slots use triggered, which setChecked does not emit, so the setters can update
    // the check mark without calling themselves again. The new state comes from the field, not
    // from the action, and the setter then brings both into line.
    connect(fActionRPStyle, &QAction::triggered, this, [this] { SetUseRPStyle(!fUseRPStyle); });
    connect(fActionDynamicScale, &QAction::triggered, this,
            [this] { SetDynamicScale(!fDynamicScale); });
    connect(fActionInverted, &QAction::triggered, this,
            [this] { SetUseInvertedAxis(!fUseInvertedAxis); });
    connect(fActionAlwaysShowFlange, &QAction::triggered, this,
            [this] { SetAlwaysShowFlange(!fAlwaysShowFlange); });
    connect(fActionHelp, &QAction::triggered, this, [this] {
        if (UHtmlHelp::FQHtmlHelp)
            UHtmlHelp::FQHtmlHelp->HelpContext(uint32_t(HelpContext()), false, false);
    });

    QToolBar* bar = fBarWindow->addToolBar(QStringLiteral("Datei"));
    bar->setObjectName(QStringLiteral("Datei"));
    bar->setMovable(false);
    bar->setFloatable(false);
    // Together with the blocked context menu below, this keeps the user from hiding the bar, which
    // would take the options menu with it.
    bar->toggleViewAction()->setEnabled(false);
    bar->setContextMenuPolicy(Qt::PreventContextMenu);
    fOptionsMenu = new QMenu(Rtl::Translate(QStringLiteral("Optionen")), this);
    fOptionsMenu->setObjectName(QStringLiteral("dxBarSubItemOptions"));
    fOptionsMenu->setProperty(cOriginalText, QStringLiteral("Optionen"));
    for (QAction* a :
         {fActionRPStyle, fActionDynamicScale, fActionInverted, fActionAlwaysShowFlange})
        fOptionsMenu->addAction(a);
    auto* optionsButton = new QToolButton(bar);
    optionsButton->setObjectName(QStringLiteral("ButtonOptions"));
    optionsButton->setMenu(fOptionsMenu);
    optionsButton->setPopupMode(QToolButton::InstantPopup);
    optionsButton->setToolButtonStyle(Qt::ToolButtonTextOnly);
    // The button takes its text from the menu's own action, so a new menu title after a language
    // change appears on the button without further code.
    optionsButton->setDefaultAction(fOptionsMenu->menuAction());
    bar->addWidget(optionsButton);
    auto* spacer = new QWidget(bar);
    spacer->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    bar->addWidget(spacer);
    bar->addAction(fActionHelp);

    auto* central = new QWidget(fBarWindow);
    auto* centralLayout = new QVBoxLayout(central);
    centralLayout->setContentsMargins(0, 0, 0, 0);
    fPanelMain = new QWidget(central);
    fPanelMain->setObjectName(QStringLiteral("PanelMain"));
    auto* mainLayout = new QVBoxLayout(fPanelMain);
    mainLayout->setContentsMargins(5, 5, 5, 5);
    mainLayout->setSpacing(0);
    fPanelTop = new QWidget(fPanelMain);
    fPanelTop->setObjectName(QStringLiteral("PanelTop"));
    fPanelBottom = new QWidget(fPanelMain);
    fPanelBottom->setObjectName(QStringLiteral("PanelBottom"));
    // The two charts share the height equally.
    mainLayout->addWidget(fPanelTop, 1);
    mainLayout->addWidget(fPanelBottom, 1);
    centralLayout->addWidget(fPanelMain, 1);
    // CreateChart fills fTop and fBottom, whose Chart pointers are used by nearly all later
    // drawing code, so both calls must come before anything that redraws.
    fYRKChartTop = CreateChart(fPanelTop, "YRKChartTop", fTop, true);
    fYRKChartBottom = CreateChart(fPanelBottom, "YRKChartBottom", fBottom, false);

    auto* panel1 = new QWidget(central);
    panel1->setObjectName(QStringLiteral("Panel1"));
    auto* buttons = new QHBoxLayout(panel1);
    buttons->addStretch(1);
    fButtonOK = new QPushButton(QStringLiteral("OK"), panel1);
    fButtonOK->setObjectName(QStringLiteral("ButtonOK"));
    fButtonOK->setDefault(true);
    fButtonHelp = new QPushButton(fActionHelp->text(), panel1);
    fButtonHelp->setObjectName(QStringLiteral("ButtonHelp"));
    buttons->addWidget(fButtonOK);
    buttons->addWidget(fButtonHelp);
    centralLayout->addWidget(panel1);
    fBarWindow->setCentralWidget(central);
    connect(fButtonOK, &QPushButton::clicked, this, [this] {
        setResult(QDialog::Accepted);
        close();
    });
    connect(fButtonHelp, &QPushButton::clicked, fActionHelp, &QAction::trigger);
    setTabOrder(fButtonOK, fButtonHelp);

    fBarManager = new TYRKdxBarManager(fBarWindow);
    fBarManager->setObjectName(QStringLiteral("YRKdxBarManager1"));
    fBarManager->SetCategories({QStringLiteral("Options")});
    // The captions have to be stored before TranslateCaptions replaces them.
    IvTranslator1BeforeTranslate();
    fBarManager->TranslateCaptions();
    FormFluvonCreate();
}

// The options are stored while the fields are still alive. The shared pointer is cleared before
// fOnFree fires, so a handler that looks at it no longer finds this window; it is left alone if it
// already points to another one.
TFormAVChart::~TFormAVChart() {
    FormFluvonDestroy();
    if (fAVChart::fFormAVChart == this) fAVChart::fFormAVChart = nullptr;
    fOnFree->Fire(this);
}

// Sets up one half of the window: the chart, its second left axis and all its series, recorded in
// S. Top picks the object names and the first captions only; which chart shows opening and which
// closing is settled later by the drive and the fail-safe mode.
TYRKChart* TFormAVChart::CreateChart(QWidget* Panel, const char* Name, TChartSeries& S, bool Top) {
    auto* layout = new QVBoxLayout(Panel);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* chart = new TYRKChart(Panel);
    chart->setObjectName(QString::fromLatin1(Name));
    layout->addWidget(chart);
    S.Chart = chart;
    chart->SetAutoColor(false);
    chart->SetRulerVisible(true);
    chart->SetLegendVisible(true);
    // The window watches the charts for resize events, after which the legend may need another
    // place; see eventFilter.
    chart->installEventFilter(this);
    // The keyboard has nothing to do in a chart: Tab runs over the buttons.
    chart->setFocusPolicy(Qt::ClickFocus);
    chart->setRubberBand(QChartView::NoRubberBand);
    chart->chart()->setTitle(
        Rtl::Translate(QString::fromUtf8(Top ? "Ventil schliesst" : "Ventil oeffnet")));
    chart->BottomAxis()->SetValuesFormat(QStringLiteral("#,##0.#"));
    chart->BottomAxis()->SetMinMax(cThetaMin, cThetaMax);
    chart->BottomAxis()->SetIncrement(15);
    chart->LeftAxis()->SetValuesFormat(QStringLiteral("#,##0.0##"));
    chart->LeftAxis()->SetMinMax(0, 400);
    chart->RightAxis()->setTitleText(QStringLiteral("p [bar]"));
    chart->TopAxis()->setTitleText(QStringLiteral("r [%]"));
    chart->TopAxis()->SetMinMax(0, 90);
    // A second left axis waits hidden beside the linear one, and SetLogarithmic swaps them. It
    // copies grid pen and fonts from the linear axis so that the swap changes the scale but not
    // the look.
    S.LogAxis = new QLogValueAxis(chart->chart());
    S.LogAxis->setBase(10);
    S.LogAxis->setLabelFormat(QStringLiteral("%g"));
    S.LogAxis->setMinorTickCount(8);
    S.LogAxis->setGridLinePen(chart->LeftAxis()->gridLinePen());
    S.LogAxis->setLabelsFont(chart->LeftAxis()->labelsFont());
    S.LogAxis->setTitleFont(chart->LeftAxis()->titleFont());
    S.LogAxis->setVisible(false);
    chart->chart()->addAxis(S.LogAxis, Qt::AlignLeft);

    // The edges of the band start empty. AdjustableRange gives them two points each, at 0° and
    // 90°.
    auto* upper = new QLineSeries(this);
    auto* lower = new QLineSeries(this);
    S.Adjustable = new QAreaSeries(upper, lower);
    S.Adjustable->setParent(this);
    S.Adjustable->setObjectName(
        QLatin1String(Top ? "SeriesTopAdjustable" : "SeriesBottomAdjustable"));
    S.Adjustable->setName(QStringLiteral("Adjustable"));
    S.MAST = NewLine(this, Top ? "SeriesTopMAST" : "SeriesBottomMast", QStringLiteral("MAST"));
    S.FL = NewLine(this, Top ? "SeriesTopFL" : "SeriesBottomFL", QStringLiteral("FL"));
    S.Max = NewLine(this, Top ? "SeriesTopSTmax" : "SeriesBottomATmax",
                    QLatin1String(Top ? "STmax" : "ATmax"));
    S.MaxHead = NewHead(this, Top ? "SeriesSTmax_A" : "SeriesATmax_A");
    S.Actuator =
        NewLine(this, Top ? "SeriesTopST" : "SeriesBottomAT", QLatin1String(Top ? "ST" : "AT"));
    S.ActuatorHead = NewHead(this, Top ? "SeriesST_A" : "SeriesAT_A");
    S.Valve = NewLine(this, Top ? "SeriesTopVT" : "SeriesBottomVT", QStringLiteral("VT"));
    S.Direction = NewLine(this, Top ? "SeriesTopDirection" : "SeriesBottomDirection",
                          QStringLiteral("Richtung"));
    S.Arrow = NewHead(this, Top ? "SeriesTopArrow" : "SeriesBottomArrow");
    // AddSeries must come before the SetLegendShown calls below, since a series has legend markers
    // only once it belongs to a chart.
    for (QAbstractSeries* series : std::initializer_list<QAbstractSeries*>{
             S.Adjustable, S.MAST, S.FL, S.Max, S.MaxHead, S.Actuator, S.ActuatorHead, S.Valve,
             S.Direction, S.Arrow})
        chart->AddSeries(series);
    YRKExtCtrls::SetAreaTransparency(S.Adjustable, 50);
    // Heads, direction bar and arrow only decorate other curves, so they get no legend entry of
    // their own.
    for (QAbstractSeries* series :
         std::initializer_list<QAbstractSeries*>{S.MaxHead, S.ActuatorHead, S.Direction, S.Arrow})
        SetLegendShown(series, false);
    chart->OnBeforeShowSeriesHint = [this](QObject*, QString& Hint, QAbstractSeries* Series) {
        ShowSeriesHint(Hint, Series);
    };
    return chart;
}

// ---- creation and destruction ----

void TFormAVChart::FormFluvonCreate() {
    using namespace uRegisterOptions;
    // Needs the finished charts and actions, because each setter below redraws when the stored
    // value differs from the field's present one.
    fShown = false;
    fConsiderStall = true;
    // Created before the options are read: SetDynamicScale and SetAlwaysShowFlange can run
    // ActualizeValues, which converts torques through this object.
    fTorqueUnit = std::make_unique<TCalcUnits>(qTorque);
    if (UHtmlHelp::FQHtmlHelp)
        UHtmlHelp::FQHtmlHelp->RegisterForm(
            this, {QString::fromUtf16(UHtmlHelp::rsFLUVON_CHM.Source)}, {});
    SetDynamicScale(GetIntFromStringRegistry(rkActuatedValve, ofDynamicScale, 1) != 0);
    SetAlwaysShowFlange(GetIntFromStringRegistry(rkActuatedValve, ofAlwaysShowFlange, 0) != 0);
    // Read before the RP style on purpose: if that style is on, SetSeriesStyles switches the
    // inverted axis off again, so the style wins over a stored inversion.
    SetUseInvertedAxis(GetIntFromStringRegistry(rkActuatedValve, ofUseInvertedAxis, 0) != 0);
    // The styles are set once whatever the stored value.
    fUseRPStyle = GetIntFromStringRegistry(rkActuatedValve, ofUseRPStyle, 0) != 0;
    fActionRPStyle->setChecked(fUseRPStyle);
    SetSeriesStyles(fUseRPStyle);
    ActualizeChartTitles();
}

void TFormAVChart::FormFluvonDestroy() {
    using namespace uRegisterOptions;
    // A value equal to its default is removed instead of written. The defaults passed here must
    // match those in FormFluvonCreate: if dynamic scaling were read with default 0 but stored with
    // default true, switching it on would be lost at the next start.
    auto store = [](teFQRegistryFields Field, bool Value, bool Default) {
        if (Value == Default)
            DeleteValueInRegistry(rkActuatedValve, Field);
        else
            SetIntAsStringInRegistry(rkActuatedValve, Field, Value ? 1 : 0);
    };
    store(ofDynamicScale, fDynamicScale, true);
    store(ofAlwaysShowFlange, fAlwaysShowFlange, false);
    store(ofUseInvertedAxis, fUseInvertedAxis, false);
    store(ofUseRPStyle, fUseRPStyle, false);
    // From here on CT returns torques unchanged and changeEvent skips the translation, as both
    // test this pointer.
    fTorqueUnit.reset();
}

// ---- setters ----

void TFormAVChart::SetETorqueMin(Extended Value) {
    // Like the setters below for the other fETorque values, this stores without redrawing. A
    // caller can set several torques and then call ActualizeValues once.
    if (Value != fETorqueMin) fETorqueMin = Value;
}
void TFormAVChart::SetETorqueMax(Extended Value) {
    if (Value != fETorqueMax) fETorqueMax = Value;
}
void TFormAVChart::SetETorqueRun(Extended Value) {
    if (Value != fETorqueRun) fETorqueRun = Value;
}
void TFormAVChart::SetETorqueStall(Extended Value) {
    if (Value != fETorqueStall) fETorqueStall = Value;
}
void TFormAVChart::SetETorquePreSet(Extended Value) {
    if (Value != fETorquePreSet) fETorquePreSet = Value;
}

// The fail-safe mode decides which chart shows closing as well as the order of the valve torques,
// so titles and curves are both renewed.
void TFormAVChart::SetFailSafe(teFailSafe Value) {
    if (Value == fFailSafe) return;
    fFailSafe = Value;
    ActualizeChartTitles();
    ActualizeValues();
}

// The styles depend on the drive too, since the RP colours and the grey stall line differ for
// electric drives. They are set before ActualizeValues because Head paints its triangles in the
// colour found on the series.
void TFormAVChart::SetDesDriveMedium(teavDrive Value) {
    if (Value == fDesDriveMedium) return;
    fDesDriveMedium = Value;
    SetSeriesStyles(fUseRPStyle);
    ActualizeChartTitles();
    ActualizeValues();
}

// The curve points stay as they are; only the axis is turned round. ActualizeChartTitles does
// that, and ActualizeArrows then turns the triangles, which are images and do not follow the axis.
void TFormAVChart::SetUseInvertedAxis(bool Value) {
    if (Value == fUseInvertedAxis) return;
    fUseInvertedAxis = Value;
    fActionInverted->setChecked(Value);
    ActualizeChartTitles();
    ActualizeArrows();
}

// Refills everything although only the scale changes, because ScaleLeftAxis works on filled series
// and the direction bar depends on the new axis range.
void TFormAVChart::SetDynamicScale(bool Value) {
    if (Value == fDynamicScale) return;
    fDynamicScale = Value;
    fActionDynamicScale->setChecked(Value);
    ActualizeValues();
}

void TFormAVChart::SetAlwaysShowFlange(bool Value) {
    if (Value == fAlwaysShowFlange) return;
    fAlwaysShowFlange = Value;
    fActionAlwaysShowFlange->setChecked(Value);
    ActualizeValues();
}

// May change the inverted axis as well, since SetSeriesStyles clears that option when the RP style
// is switched on.
void TFormAVChart::SetUseRPStyle(bool Value) {
    if (Value == fUseRPStyle) return;
    fUseRPStyle = Value;
    fActionRPStyle->setChecked(Value);
    SetSeriesStyles(Value);
}

// Has a visible effect for electric drives only, where the stall line turns silver when stall is
// not considered. No values change, so restyling is enough.
void TFormAVChart::SetConsiderStall(bool Value) {
    if (Value == fConsiderStall) return;
    fConsiderStall = Value;
    SetSeriesStyles(fUseRPStyle);
}

// ---- series helpers ----

bool TFormAVChart::LegendShown(const QAbstractSeries* Series) const {
    return Series->property(cLegendShown).toBool();
}

void TFormAVChart::SetLegendShown(QAbstractSeries* Series, bool Value) {
    // The property is set first and holds even when there is no marker to change, as with a series
    // that is in no chart yet. The markers can be rebuilt by Qt at any time; calling this again
    // with LegendShown(Series) restores them.
    Series->setProperty(cLegendShown, Value);
    if (QChart* chart = Series->chart())
        for (QLegendMarker* marker : chart->legend()->markers(Series))
            marker->setVisible(Value);
}

// Anything other than the bottom chart, a null pointer included, yields fTop.
const TFormAVChart::TChartSeries& TFormAVChart::SeriesOf(const TYRKChart* Chart) const {
    return Chart == fYRKChartBottom ? fBottom : fTop;
}

// All torques pass through here before they are drawn, so the curves of a chart share one unit.
// ActualizeValues must have selected the unit beforehand.
Extended TFormAVChart::CT(Extended x) const {
    return fTorqueUnit ? fTorqueUnit->ConvertToBasic(x) : x;
}

void TFormAVChart::AddLine(QLineSeries* Series, Extended y) {
    // A limit that does not vary with the angle becomes two points, at 0° and 90°. When y is not
    // available the series stays empty and its legend entry goes too.
    Series->clear();
    const bool available = IsAvail(y);
    if (available) Series->append({QPointF(0, double(CT(y))), QPointF(90, double(CT(y)))});
    SetLegendShown(Series, available);
}

void TFormAVChart::ActuatorCurve(QLineSeries* Series, Extended P1, Extended P2, Extended P3) {
    Series->clear();
    // One missing torque is enough to drop the whole curve, since the three values define it
    // together.
    if (!(IsAvail(P1) && IsAvail(P2) && IsAvail(P3))) {
        SetLegendShown(Series, false);
        return;
    }
    SetLegendShown(Series, true);
    const Extended t1 = CT(P1), t2 = CT(P2), t3 = CT(P3);
    QList<QPointF> points;
    // Samples 21 points, 4.5° apart: i = 0 gives 0°, i = 10 gives 45° and i = 20 gives 90°.
    for (int32_t i = 0; i <= 20; ++i) {
        const Extended theta = Extended(i) * 90 / 20;
        const Extended y = CalculateActuatorTorque(fFailSafe, fAType, t1, t2, t3, theta);
        // An undefined torque is no point either.
        if (IsAvail(y) && y > 0) points.append(QPointF(double(theta), double(y)));
    }
    Series->append(points);
}

void TFormAVChart::ValveCurve(QLineSeries* Series, Extended P1, Extended P2, Extended P3) {
    // P1 applies at 0°, P2 in the middle and P3 at 90°, with ramps of 5° between. With fThetaO =
    // 10 and fThetaC = 80 the points lie at 0, 10, 15, 75, 80 and 90°, level up to 10° and again
    // from 80°. Without the two angles they lie at 0, 5, 85 and 90°, and the ramps start at the
    // ends.
    Series->clear();
    if (!(IsAvail(P1) && IsAvail(P2) && IsAvail(P3))) {
        SetLegendShown(Series, false);
        return;
    }
    SetLegendShown(Series, true);
    const double start = double(CT(P1)), run = double(CT(P2)), end = double(CT(P3));
    QList<QPointF> points{{0, start}};
    if (IsAvail(fThetaO))
        points << QPointF(double(fThetaO), start) << QPointF(double(fThetaO) + 5, run);
    else
        points << QPointF(5, run);
    if (IsAvail(fThetaC))
        points << QPointF(double(fThetaC) - 5, run) << QPointF(double(fThetaC), end);
    else
        points << QPointF(85, run);
    points << QPointF(90, end);
    Series->append(points);
}

void TFormAVChart::AdjustableRange(Extended Upper, Extended Lower) {
    for (QAreaSeries* area : {fTop.Adjustable, fBottom.Adjustable}) {
        area->upperSeries()->clear();
        area->lowerSeries()->clear();
        // An upper edge of zero or less draws no band. Both edges have been cleared by then, so
        // nothing of the last range remains.
        const bool drawn = IsAvail(Upper) && IsAvail(Lower) && Upper > 0;
        if (drawn) {
            const double u = double(CT(Upper)), l = double(CT(Lower));
            area->upperSeries()->append({QPointF(0, u), QPointF(90, u)});
            area->lowerSeries()->append({QPointF(0, l), QPointF(90, l)});
        }
        SetLegendShown(area, drawn);
    }
}

// ---- the values ----

void TFormAVChart::ActualizeValues() {
    // Everything is emptied first because the branches below fill only the series that belong to
    // their drive.
    for (TChartSeries* s : {&fTop, &fBottom}) {
        for (QLineSeries* series : {s->MAST, s->FL, s->Actuator, s->Max, s->Valve})
            series->clear();
        s->Adjustable->upperSeries()->clear();
        s->Adjustable->lowerSeries()->clear();
    }
    if (fDesDriveMedium == drNA) {
        // No arrows either: nothing is left of an earlier drive.
        ActualizeArrows();
        return;
    }
    // Must come before the first AddLine, since CT converts with the unit chosen here. The axis
    // titles follow at once so that they name the same unit.
    if (fTorqueUnit) fTorqueUnit->SetCalcUnit(fTorqueUnitNo);
    ActualizeAxisTitles();

    AddLine(fTop.MAST, fMAST);
    AddLine(fBottom.MAST, fMAST);
    AddLine(fTop.FL, fMaxFL);
    AddLine(fBottom.FL, fMaxFL);

    if (fDesDriveMedium == drPneumatic || fDesDriveMedium == drHydraulic) {
        // The range test relies on fsFC being the first and fsDARight the last of the known modes
        // in the enumeration. Any other mode leaves the curves empty and clears their legend
        // entries.
        if (fFailSafe >= fsFC && fFailSafe <= fsDARight) {
            ActuatorCurve(fTop.Actuator, fSTS, fSTR, fSTE);
            ActuatorCurve(fTop.Max, fSTSmax, fSTRmax, fSTEmax);
            // The bottom chart passes its torques in reverse, with fATE first. The fail-safe mode
            // needs no case here, because ActuatorCurve hands it on to CalculateActuatorTorque.
            ActuatorCurve(fBottom.Actuator, fATE, fATR, fATS);
            ActuatorCurve(fBottom.Max, fATEmax, fATRmax, fATSmax);
            // ValveCurve puts its first torque at 0° and its third at 90°, so the order depends on
            // the direction of travel. With fsFC the top chart closes, from 90° down to 0°, and
            // fSTSReq has to be third to land at 90°. The bottom chart opens from 0°, so there
            // fATSReq comes first. When the top chart opens, both orders are reversed.
            if (FSIsFC(fFailSafe)) {
                ValveCurve(fTop.Valve, fSTEReq, fSTRReq, fSTSReq);
                ValveCurve(fBottom.Valve, fATSReq, fATRReq, fATEReq);
            } else {
                ValveCurve(fTop.Valve, fSTSReq, fSTRReq, fSTEReq);
                ValveCurve(fBottom.Valve, fATEReq, fATRReq, fATSReq);
            }
        } else {
            for (TChartSeries* s : {&fTop, &fBottom})
                for (QLineSeries* series : {s->Actuator, s->Max, s->Valve})
                    SetLegendShown(series, false);
        }
        // The adjustable range belongs to electric drives. Its edges were emptied above, and this
        // removes the legend entry left from such a drive.
        for (QAreaSeries* area : {fTop.Adjustable, fBottom.Adjustable})
            SetLegendShown(area, false);
    } else if (fDesDriveMedium == drElectric) {
        AddLine(fTop.Max, fETorqueStall);
        AddLine(fBottom.Max, fETorqueStall);
        // For the two modulating duty classes the run torque takes the place of the maximum
        // torque, both as actuator line and as upper edge of the adjustable range.
        const bool modulating =
            fDesDutyClass == dcModulating || fDesDutyClass == dcContinuousModulating;
        const Extended upper = modulating ? fETorqueRun : fETorqueMax;
        AddLine(fTop.Actuator, upper);
        AddLine(fBottom.Actuator, upper);
        // For electric drives the top chart always opens and the bottom one closes, hence the same
        // order as in the second case above.
        ValveCurve(fTop.Valve, fSTSReq, fSTRReq, fSTEReq);
        ValveCurve(fBottom.Valve, fATEReq, fATRReq, fATSReq);
        AdjustableRange(upper, fETorqueMin);
    }
    // The scaling reads the filled series and their legend record, so it follows all the curves.
    // The arrows come after it because DirectionBar places itself by the axis limits and Head
    // looks at whether a curve is visible.
    ScaleLeftAxis(fTop);
    ScaleLeftAxis(fBottom);
    ActualizeArrows();
    ArrangeLegends();
}

// ---- styles ----

void TFormAVChart::SetSeriesStyles(bool RPStyle) {
    // Sets pens and colours from the style, the drive and fConsiderStall without touching the
    // values. The curves must already exist, but they may be empty.
    const bool electric = fDesDriveMedium == drElectric;
    // Silver marks the stall line as not considered. It overrides the colour of the Max curves in
    // both styles.
    const bool grey = electric && !fConsiderStall;
    const int32_t w = Scale(2);
    for (TChartSeries* s : {&fTop, &fBottom}) {
        if (RPStyle) {
            SetPen(s->MAST, cRed, Qt::DashDotLine, w);
            SetPen(s->FL, cRed, Qt::DashLine, 0);
            SetPen(s->Valve, cOlive, Qt::DotLine, w);
        } else {
            SetPen(s->MAST, cBlue, Qt::SolidLine, w);
            SetPen(s->FL, cBlue, Qt::DashLine, w);
            SetPen(s->Valve, cBlue, Qt::SolidLine, w);
        }
        SetPen(s->Direction, cDirectionGrey, Qt::SolidLine, w);
        s->Arrow->setMarkerSize(Scale(5) * 2);
        s->Arrow->setColor(cDirectionGrey);
    }
    QColor topActuator = cOrange, topMax = grey ? cSilver : cOrange;
    QColor bottomActuator = cOrange, bottomMax = topMax;
    if (RPStyle) {
        // In the RP style the top curves are red for non-electric drives and blue for electric
        // ones, while the bottom ones are blue for both. Outside that style actuator and maximum
        // share orange and differ by solid and dashed lines.
        topActuator = electric ? cLightBlue : cRed;
        topMax = grey ? cSilver : electric ? cPaleBlue : cRed;
        bottomActuator = cLightBlue;
        bottomMax = grey ? cSilver : cPaleBlue;
    }
    SetPen(fTop.Actuator, topActuator, Qt::SolidLine, w);
    SetPen(fTop.Max, topMax, Qt::DashLine, w);
    SetPen(fBottom.Actuator, bottomActuator, Qt::SolidLine, w);
    SetPen(fBottom.Max, bottomMax, Qt::DashLine, w);
    // The marker sizes are those of the head's half width.
    const int32_t headSize = Scale(RPStyle ? 3 : 4) * 2;
    for (auto [head, color] : {std::pair{fTop.ActuatorHead, topActuator},
                               {fTop.MaxHead, topMax},
                               {fBottom.ActuatorHead, bottomActuator},
                               {fBottom.MaxHead, bottomMax}}) {
        head->setMarkerSize(headSize);
        head->setColor(color);
    }
    // The triangles are images with the colour painted in, so a new series colour shows only after
    // they are drawn again. The direction is read back from the series and stays as it was.
    for (QScatterSeries* head : {fTop.ActuatorHead, fTop.MaxHead, fBottom.ActuatorHead,
                                 fBottom.MaxHead, fTop.Arrow, fBottom.Arrow})
        head->setLightMarker(Triangle(head->color(), HeadPointsRight(head)));

    // The RP style does not combine with an inverted axis, so the option is cleared and its action
    // disabled. This is done after the colours are set, because the call can redraw the arrows.
    if (RPStyle) SetUseInvertedAxis(false);
    fActionInverted->setEnabled(!RPStyle);
    fActionDynamicScale->setEnabled(true);
}

// ---- scaling ----

void TFormAVChart::SetLogarithmic(TChartSeries& S, bool Value) {
    // Moves all series of the chart from one left axis to the other and then swaps their
    // visibility. A series left on the hidden axis would be drawn to a scale the reader cannot
    // see.
    TYRKChart* chart = S.Chart;
    QAbstractAxis* from = Value ? static_cast<QAbstractAxis*>(chart->LeftAxis()) : S.LogAxis;
    QAbstractAxis* to = Value ? static_cast<QAbstractAxis*>(S.LogAxis) : chart->LeftAxis();
    // If the wanted axis is already the visible one there is nothing to move. ScaleLeftAxis can
    // therefore call this on each refresh.
    if (to->isVisible() && !from->isVisible()) return;
    for (QAbstractSeries* series : chart->chart()->series()) {
        series->detachAxis(from);
        series->attachAxis(to);
    }
    to->setTitleText(from->titleText());
    from->setVisible(false);
    to->setVisible(true);
}

void TFormAVChart::ScaleLeftAxis(TChartSeries& S) {
    Extended s = 0;
    // Curves without a legend entry are not counted. Their series may be empty, or hold nothing
    // that is meant to be seen.
    for (QLineSeries* series : {S.Actuator, S.Max, S.Valve})
        if (LegendShown(series)) s = std::max(s, MaxY(series));
    const Extended mast = MaxY(S.MAST);
    // A MAST limit far above the curves would press them flat against the bottom of a linear axis.
    // With curves up to 50 and MAST at 500 the axis becomes logarithmic, as 500 > 400; with curves
    // up to 70 it stays linear, as 500 < 560. The test on s also keeps log10 below away from zero.
    const bool logarithmic = fDynamicScale && s > 0 && mast > 8 * s;
    s = std::max(s, mast);
    const Extended flange = MaxY(S.FL);
    // The flange limit stretches the axis only if the option asks for it. It is looked at after
    // the choice of scale, so it does not influence that choice.
    if (LegendShown(S.FL) && flange > s && fAlwaysShowFlange && S.FL->count() > 0) s = flange;
    Extended minimum = 0;
    if (logarithmic) {
        // Rounds up to a power of ten unless s is just above one. 500 gives trunc(2.70 + 0.9) = 3
        // and so 1000. 120 gives trunc(2.08 + 0.9) = 2 and so 100, and the next step then raises
        // the end to a MAST of 120 instead of adding an almost empty decade.
        const auto k = std::trunc(std::log10(s) + 0.9L);
        const Extended top = std::pow(10.0L, k);
        s = std::max(top, mast);
        // Starts two decades below the top and goes lower if a curve needs it. With top = 1000 the
        // start is 10; a valve minimum of 4 brings it to 4, and the rounding below takes it to 1.
        // Minima of zero or less are passed over because a logarithmic axis has no place for them.
        Extended lower = top / 100;
        for (QLineSeries* series : {S.Actuator, S.Valve})
            if (LegendShown(series) && series->count() > 0 && MinY(series) > 0)
                lower = std::min(lower, MinY(series));
        if (S.MAST->count() > 0 && MinY(S.MAST) > 0) lower = std::min(lower, MinY(S.MAST));
        // trunc rounds towards zero, so for values below 1 the power of ten can lie above the
        // value: 0.5 gives 10^0 = 1. The outer min then keeps 0.5.
        lower = std::min(lower, std::pow(10.0L, std::trunc(std::log10(lower))));
        minimum = std::min(lower, s / 100);
        SetLogarithmic(S, true);
        S.LogAxis->setRange(double(minimum), double(s));
    } else {
        SetLogarithmic(S, false);
        // An empty chart keeps a scale to draw.
        S.Chart->LeftAxis()->SetMinMax(0, s > 0 ? s : 1);
    }
    // Read back from the axis in use, so that the comparison is made with the limit really set. A
    // flange limit of 600 on an axis ending at 300 is hidden.
    const Extended maximum = LeftAxisMaximum(S.Chart);
    S.MAST->setVisible(mast <= maximum);
    S.FL->setVisible(flange <= maximum);
    // A hidden series takes its legend entry along; the window keeps its own.
    SetLegendShown(S.MAST, LegendShown(S.MAST));
    SetLegendShown(S.FL, LegendShown(S.FL));
}

bool TFormAVChart::LeftAxisLogarithmic(const TYRKChart* Chart) const {
    // The visibility of the logarithmic axis is the only record of the scale in use. There is no
    // separate flag, so only SetLogarithmic should change it.
    return SeriesOf(Chart).LogAxis->isVisible();
}

Extended TFormAVChart::LeftAxisMinimum(const TYRKChart* Chart) const {
    const TChartSeries& s = SeriesOf(Chart);
    return s.LogAxis->isVisible() ? Extended(s.LogAxis->min()) : s.Chart->LeftAxis()->Minimum();
}

Extended TFormAVChart::LeftAxisMaximum(const TYRKChart* Chart) const {
    const TChartSeries& s = SeriesOf(Chart);
    return s.LogAxis->isVisible() ? Extended(s.LogAxis->max()) : s.Chart->LeftAxis()->Maximum();
}

bool TFormAVChart::BottomAxisInverted(const TYRKChart* Chart) const {
    return Chart->BottomAxis()->isReverse();
}

// The direction is kept on the series because it cannot be read from the marker image. Before the
// first call of Head or DirectionBar it reads as false, which means left.
bool TFormAVChart::HeadPointsRight(const QScatterSeries* Head) const {
    return Head->property(cHeadRight).toBool();
}

// ---- arrows ----

void TFormAVChart::Head(QXYSeries* Curve, QScatterSeries* H, bool f) {
    // Places one triangle just outside the end of the curve that the travel leads to: at -1° with
    // the first point's torque if f is set, otherwise at 91° with the last point's. An empty or
    // hidden curve gets no head, which also keeps at(0) from being called on an empty series.
    H->clear();
    const bool active = Curve->isVisible() && Curve->count() > 0;
    if (active) {
        if (f)
            H->append(-1, Curve->at(0).y());
        else
            H->append(91, Curve->at(Curve->count() - 1).y());
        // Without inversion the head points left at -1° and right at 91°. With inversion the chart
        // with f set runs backwards, so its 0° end is on the right and the head must point right;
        // the other chart is not reversed and points right anyway.
        const bool right = fUseInvertedAxis || !f;
        H->setProperty(cHeadRight, right);
        H->setLightMarker(Triangle(H->color(), right));
    }
    H->setVisible(active);
    SetLegendShown(H, false);
}

void TFormAVChart::DirectionBar(TChartSeries& S, bool f) {
    const Extended minimum = LeftAxisMinimum(S.Chart);
    const Extended maximum = LeftAxisMaximum(S.Chart);
    Extended y;
    // Places the bar a quarter of the axis height below the axis. On a linear axis up to 400,
    // which starts at 0, that is y = -100. On a logarithmic axis from 10 to 1000 it is 10^(1 -
    // 0.25 * 2), about 3.16; the quarter has to be taken of the logarithms there to give the same
    // distance.
    if (LeftAxisLogarithmic(S.Chart))
        y = std::pow(10.0L,
                     std::log10(minimum) - 0.25L * (std::log10(maximum) - std::log10(minimum)));
    else
        y = -0.25L * maximum;
    S.Direction->clear();
    S.Direction->append({QPointF(0, double(y)), QPointF(90, double(y))});
    S.Arrow->clear();
    // The arrow sits at the end of the travel: 0° when closing, 90° when opening.
    S.Arrow->append(f ? 0 : 90, double(y));
    const bool right = fUseInvertedAxis || !f;
    S.Arrow->setProperty(cHeadRight, right);
    S.Arrow->setLightMarker(Triangle(S.Arrow->color(), right));
    S.Direction->setVisible(true);
    S.Arrow->setVisible(true);
    SetLegendShown(S.Direction, false);
    SetLegendShown(S.Arrow, false);
}

void TFormAVChart::ActualizeArrows() {
    // top and bottom tell whether the travel in that chart runs towards 0°. They have to agree
    // with the titles and the axis direction set in ActualizeChartTitles, or an arrow would
    // contradict its own heading.
    bool top = false, bottom = false;
    if (fDesDriveMedium == drPneumatic || fDesDriveMedium == drHydraulic) {
        top = FSIsFC(fFailSafe);
        bottom = fFailSafe == fsFO || fFailSafe == fsDARight;
    } else if (fDesDriveMedium == drElectric) {
        top = false;
        bottom = true;
    } else {
        // Without a known drive there is no direction to show. The heads are emptied and hidden,
        // and the bars lose their points.
        for (TChartSeries* s : {&fTop, &fBottom})
            for (QScatterSeries* head : {s->MaxHead, s->ActuatorHead, s->Arrow}) {
                head->clear();
                head->setVisible(false);
            }
        fTop.Direction->clear();
        fBottom.Direction->clear();
        return;
    }
    for (auto [s, f] : {std::pair{&fTop, top}, {&fBottom, bottom}}) {
        Head(s->Max, s->MaxHead, f);
        Head(s->Actuator, s->ActuatorHead, f);
        DirectionBar(*s, f);
    }
}

// ---- titles ----

void TFormAVChart::ActualizeAxisTitles() {
    // Both left axes get the title, so the one shown after a change of scale already names the
    // right unit. Nm stands in while there is no unit object.
    const QString unit = fTorqueUnit ? fTorqueUnit->CalcUnitName() : QStringLiteral("Nm");
    const QString left =
        Rtl::Translate(QStringLiteral("Drehmomente [%s]")).replace(QStringLiteral("%s"), unit);
    for (TChartSeries* s : {&fTop, &fBottom}) {
        s->Chart->LeftAxis()->setTitleText(left);
        s->LogAxis->setTitleText(left);
    }
    // The top chart is taken as closing and the bottom one as opening, and the texts are swapped
    // where it is the other way round: with fsFO, with fsDARight and for electric drives.
    const char* topValve = "Ventil schliesst";
    const char* bottomValve = "Ventil oeffnet";
    const bool pneumatic = fDesDriveMedium == drPneumatic || fDesDriveMedium == drHydraulic;
    if ((pneumatic && (fFailSafe == fsFO || fFailSafe == fsDARight)) ||
        fDesDriveMedium == drElectric)
        std::swap(topValve, bottomValve);
    fYRKChartTop->BottomAxis()->setTitleText(Joined(topValve, "Winkel θ [°]"));
    fYRKChartBottom->BottomAxis()->setTitleText(Joined(bottomValve, "Winkel θ [°]"));
}

void TFormAVChart::ActualizeChartTitles() {
    for (TChartSeries* s : {&fTop, &fBottom}) {
        s->MAST->setName(Rtl::Translate(QStringLiteral("MAST")));
        s->FL->setName(Rtl::Translate(QStringLiteral("Flansch")));
        s->Valve->setName(Rtl::Translate(QStringLiteral("Ventil")));
    }
    QChart* top = fYRKChartTop->chart();
    QChart* bottom = fYRKChartBottom->chart();
    // The inverted axis is applied to the chart that closes, never to both. Each branch therefore
    // sets at most one of these flags.
    bool topInverted = false, bottomInverted = false;
    if (fDesDriveMedium == drElectric) {
        fTop.Actuator->setName(Rtl::Translate(QStringLiteral("Antrieb")));
        fBottom.Actuator->setName(Rtl::Translate(QStringLiteral("Antrieb")));
        fTop.Max->setName(Rtl::Translate(QStringLiteral("Kippmomemt")));
        fBottom.Max->setName(Rtl::Translate(QStringLiteral("Kippmomemt")));
        for (QAreaSeries* area : {fTop.Adjustable, fBottom.Adjustable}) {
            // The range exists for electric drives only; the other branch hides the area again, so
            // both must set the visibility.
            area->setName(Rtl::Translate(QStringLiteral("Einstellbereich")));
            area->setVisible(true);
        }
        top->setTitle(Rtl::Translate(QStringLiteral("Ventil oeffnet")));
        bottom->setTitle(Rtl::Translate(QStringLiteral("Ventil schliesst")));
        bottomInverted = fUseInvertedAxis;
    } else {
        fTop.Max->setName(Rtl::Translate(QStringLiteral("Luft,max")));
        fBottom.Max->setName(Rtl::Translate(QStringLiteral("Luft,max")));
        fBottom.Actuator->setName(Rtl::Translate(QStringLiteral("Luft")));
        for (QAreaSeries* area : {fTop.Adjustable, fBottom.Adjustable})
            area->setVisible(false);
        // A double-acting actuator is driven by air both ways, so its top chart is named for air.
        // With fsFC and fsFO the spring moves the valve there.
        const bool doubleActing = fFailSafe == fsDALeft || fFailSafe == fsDARight;
        fTop.Actuator->setName(
            Rtl::Translate(doubleActing ? QStringLiteral("Luft") : QStringLiteral("Feder")));
        const char* topTorque = doubleActing ? "Luftdrehmoment" : "Federdrehmoment";
        switch (fFailSafe) {
        case fsFC:
        case fsDALeft:
            top->setTitle(Joined(topTorque, "Ventil schliesst"));
            bottom->setTitle(Joined("Luftdrehmoment", "Ventil oeffnet"));
            topInverted = fUseInvertedAxis;
            break;
        case fsFO:
        case fsDARight:
            top->setTitle(Joined(topTorque, "Ventil oeffnet"));
            bottom->setTitle(Joined("Luftdrehmoment", "Ventil schliesst"));
            bottomInverted = fUseInvertedAxis;
            break;
        // With no known mode the direction is open, so the titles name the torque alone and
        // neither axis is reversed.
        default:
            top->setTitle(Rtl::Translate(QStringLiteral("Federdrehmoment")));
            bottom->setTitle(Rtl::Translate(QStringLiteral("Luftdrehmoment")));
            break;
        }
    }
    // Both axes are set on each call, so the chart that was reversed before the drive or the mode
    // changed is turned back.
    fYRKChartTop->BottomAxis()->setReverse(topInverted);
    fYRKChartBottom->BottomAxis()->setReverse(bottomInverted);
    // Renaming and hiding series rebuild the legend markers.
    for (TChartSeries* s : {&fTop, &fBottom})
        for (QAbstractSeries* series : s->Chart->Series())
            SetLegendShown(series, LegendShown(series));
    ArrangeLegends();
}

void TFormAVChart::ArrangeLegends() {
    // Estimates the width of the legend from its texts, with two text heights and a margin for
    // marker and gaps, and compares it with the chart. At a scale of 1, entries with 60 pixels of
    // text and a height of 15 take 100 each: in a chart 400 wide two of them fit the limit of 380
    // and go below, while four need 400 and go to the right.
    for (TChartSeries* s : {&fTop, &fBottom}) {
        QLegend* legend = s->Chart->chart()->legend();
        const QFontMetrics metrics(legend->font());
        int32_t width = 0;
        // The window's own record: the markers follow the series only later.
        for (QAbstractSeries* series : s->Chart->Series())
            if (LegendShown(series))
                width +=
                    metrics.horizontalAdvance(series->name()) + 2 * metrics.height() + Scale(10);
        // Below the plot the legend leaves the width to the curves, unless its
        // texts would be cut there.
        const Qt::Alignment alignment =
            width <= s->Chart->width() - Scale(20) ? Qt::AlignBottom : Qt::AlignRight;
        // Skipping an unchanged alignment spares the chart a new layout on each step of a resize.
        if (legend->alignment() != alignment) legend->setAlignment(alignment);
    }
}

bool TFormAVChart::eventFilter(QObject* Watched, QEvent* Event) {
    // The event is only observed. It always goes on to the base class, whose result decides
    // whether the chart gets it.
    if (Event->type() == QEvent::Resize && (Watched == fYRKChartTop || Watched == fYRKChartBottom))
        ArrangeLegends();
    return TFormFluvon::eventFilter(Watched, Event);
}

void TFormAVChart::ShowSeriesHint(QString& Hint, QAbstractSeries* Series) {
    // Finds the series by pointer, since the names are translated and some are the same in both
    // charts. Actuator and Max curves mean different things for different drives, so the drive is
    // tested along with them. A series without a match keeps the hint passed in.
    const bool electric = fDesDriveMedium == drElectric;
    const bool pneumatic = fDesDriveMedium == drPneumatic || fDesDriveMedium == drHydraulic;
    QString text;
    if (Series == fTop.MAST || Series == fBottom.MAST)
        text = QStringLiteral("Maximal zulaessiges Spindeldrehmoment");
    else if (Series == fTop.Valve || Series == fBottom.Valve)
        text = QStringLiteral("Ventildrehmoment");
    else if (Series == fTop.FL || Series == fBottom.FL)
        text = QStringLiteral("Maximal zulaessiges Drehmoment (Flansch)");
    else if (Series == fTop.Adjustable)
        text = QStringLiteral("Einstellbereich");
    else if (Series == fTop.Actuator && pneumatic)
        text = QStringLiteral("Federdrehmoment");
    else if (Series == fBottom.Actuator && pneumatic)
        text = QStringLiteral("Luftdrehmoment");
    else if ((Series == fTop.Actuator || Series == fBottom.Actuator) && electric)
        text = QStringLiteral("Antriebsdrehmoment");
    else if ((Series == fTop.Max || Series == fBottom.Max) && pneumatic)
        text = QStringLiteral("Maximales Luftdrehmoment");
    else if ((Series == fTop.Max || Series == fBottom.Max) && electric) {
        // This caption comes finished from FQCaptions, so it leaves before the translation at the
        // end.
        Hint = FQCaptions::rsETorqueStall.Text();
        return;
    }
    if (!text.isEmpty()) Hint = Rtl::Translate(text);
}

// ---- printing ----

void TFormAVChart::Print(TFQPrintableMeta& Meta) {
    // Fills in what the caller left open, the canvas and the page width, and leaves given values
    // alone. Both are written into Meta, so the caller sees them afterwards.
    QPrinter& printer = MiscFunc::Printer();
    // The printer's canvas exists while it prints.
    if (!Meta.Canvas && printer.paintingActive() && printer.paintEngine())
        Meta.Canvas = printer.paintEngine()->painter();
    if (Meta.PageWidth == 0) Meta.PageWidth = printer.width();
    HardCopy(Meta);
}

void TFormAVChart::PrintRect(TFQPrintableMeta& Meta) {
    Print(Meta);
}

void TFormAVChart::HardCopy(TFQPrintableMeta& Meta) {
    // Prints the charts side by side although they stand one above the other on screen. Dividing
    // by 2.05 instead of 2 leaves a gap: a width of 410 starting at 0 gives 0 to 200 and 210 to
    // 410.
    const TRect r = Meta.Rect;
    const double w = r.Width();
    const TRect topRect{r.Left, r.Top, int(std::lround(r.Left + w / 2.05)), r.Bottom};
    const TRect bottomRect{int(std::lround(r.Right - w / 2.05)), r.Top, r.Right, r.Bottom};
    const bool transparency = TPrintTools::TransparencySupported();
    for (auto [chart, rect] : {std::pair{fYRKChartTop, topRect}, {fYRKChartBottom, bottomRect}}) {
        QChart* c = chart->chart();
        const QBrush titleBrush = c->titleBrush();
        // The black title is meant for the paper only. The guard puts the screen colour back at
        // the end of each pass, even if printing throws.
        const auto restore = qScopeGuard([&] { c->setTitleBrush(titleBrush); });
        c->setTitleBrush(Qt::black);
        // Works on a copy, so the caller's rectangle is still whole for the second chart and after
        // the return.
        TFQPrintableMeta meta = Meta;
        meta.Rect = rect;
        chart->PrintScaled(meta, transparency);
    }
}

QString TFormAVChart::Get_PrintIdent() {
    return QString::fromLatin1(metaObject()->className());
}

QUuid TFormAVChart::Get_CalculationID() {
    // A default QUuid is a null id; this window has no calculation of its own to name.
    return QUuid();
}

// ---- events ----

void TFormAVChart::showEvent(QShowEvent* Event) {
    TFormFluvon::showEvent(Event);
    // Set after the base class has handled the event, so during its handler fShown still has the
    // earlier state. hideEvent does the same.
    fShown = true;
}

void TFormAVChart::hideEvent(QHideEvent* Event) {
    TFormFluvon::hideEvent(Event);
    fShown = false;
}

void TFormAVChart::changeEvent(QEvent* Event) {
    TFormFluvon::changeEvent(Event);
    // fTorqueUnit tells whether the window is complete: it is created at the end of the
    // constructor and released first in the destructor. A language change outside that span would
    // reach parts that do not exist.
    if (Event->type() == QEvent::LanguageChange && fTorqueUnit) IvTranslator1AfterTranslate();
}

void TFormAVChart::IvTranslator1BeforeTranslate() {
    fBarManager->StoreOriginalCaptions();
}

void TFormAVChart::IvTranslator1AfterTranslate() {
    // Translates from the German originals, never from the texts on display, so the language can
    // change any number of times. The help button copies the text of its action and must follow
    // the loop that renews it.
    setWindowTitle(Rtl::Translate(QStringLiteral("Drehmomentkennlinien")));
    for (QAction* a : {fActionRPStyle, fActionDynamicScale, fActionInverted,
                       fActionAlwaysShowFlange, fActionHelp})
        a->setText(Rtl::Translate(a->property(cOriginalText).toString()));
    fOptionsMenu->setTitle(Rtl::Translate(fOptionsMenu->property(cOriginalText).toString()));
    fButtonHelp->setText(fActionHelp->text());
    ActualizeAxisTitles();
    ActualizeChartTitles();
    fBarManager->TranslateCaptions();
}

// ---- the one instance ----

namespace fAVChart {

TFormAVChart* fFormAVChart = nullptr;

// Creates the window on first use. It has no parent to delete it, so it lives until
// CloseFormAVChart or another delete ends it.
TFormAVChart* FormAVChart() {
    if (!fFormAVChart) fFormAVChart = new TFormAVChart(nullptr);
    return fFormAVChart;
}

void CloseFormAVChart() {
    if (!fFormAVChart) return;
    // The shared pointer is cleared before the delete, so a handler of fOnFree does not find the
    // dying window. If a handler calls FormAVChart, it gets a new window, and the destructor
    // leaves that pointer alone because it compares it with this.
    TFormAVChart* form = fFormAVChart;
    form->close();
    fFormAVChart = nullptr;
    delete form;
}

void EnableFormAVChart() {
    // Does nothing when there is no window. Calling FormAVChart here instead would create one as a
    // side effect.
    if (fFormAVChart) fFormAVChart->setEnabled(true);
}

void ResetFormAVChart() {
    // Brings the stall line back to its normal colour. Torques, drive and display options stay as
    // they are.
    if (fFormAVChart) fFormAVChart->SetConsiderStall(true);
}

} // namespace fAVChart
