#include "windows/regression/fMainRegression.h"

#include "base/controls/YRKExtCtrlsChart.h"
#include "base/declarations/MathUtil.h"
#include "base/forms/GraphicProc.h"
#include "base/forms/UPrintables.h"
#include "base/forms/YRKComCtrls.h"
#include "base/rtl/ClassRegistry.h"
#include "base/rtl/ResourceString.h"
#include "base/rtl/Translate.h"
#include "core/controls/AAGroupBox.h"
#include "core/controls/ExtCalcControlsField.h"
#include "core/controls/StdCalcControls.h"
#include "core/framework/CompCalcLink.h"
#include "core/framework/CompCalcLinkDocument.h"
#include "core/framework/CompCalcLinkParamKinds.h"
#include "core/framework/CompCalcLinkParameters.h"
#include "core/framework/CompCalcLinkSources.h"
#include "core/framework/CompCalcLinkSwitches.h"
#include "core/framework/PointSeries.h"
#include "core/graphs/fEditMeasuredValues.h"
#include "core/print/Fluvon.Print.Tools.h"
#include "core/windows/UModuleWindowPages.h"
#include "modules/regression/SCMRegression.h"
#include "windows/regression/fEditXYProperties.h"
#include "windows/regression/fStartValueTable.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QMenu>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QScopeGuard>
#include <QScopedValueRollback>
#include <QTabWidget>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>
#include <QtCharts/QChart>
#include <QtCharts/QLegend>
#include <QtCharts/QLegendMarker>
#include <QtCharts/QLineSeries>
#include <QtCharts/QLogValueAxis>
#include <QtCharts/QScatterSeries>

#include <cmath>
#include <memory>

using MathUtil::AreAvail;
using MathUtil::IsAvail;

namespace {

const UModuleWindowPages::TWindowClassUnit gUnit(TFormMainRegression::ClassInfo());

QString Tr(const char* Text) {
    return Rtl::Translate(QString::fromUtf8(Text));
}

constexpr TEDetailLevel cLevel = dlLow;
// Label, edit and unit of a field, and the chart as wide (unscaled).
constexpr int32_t cFieldWidth = 640;
constexpr int32_t cChartHeight = 420;
// The colours of the function and of the measured points.
constexpr TColor cFunctionColor = TColor(9592886);
constexpr TColor cPointColor = TColor(682978);
// A point is hit within this many pixels of its mark.
constexpr int32_t cHitRadius = 5;

bool Named(const TCalcItem* Item, const char* Name) {
    return Item && Item->Name().compare(QLatin1String(Name), Qt::CaseInsensitive) == 0;
}

// The mark of a point: a diagonal cross of the pen, Size pixels wide.
QImage DiagonalCross(const QColor& Color, qreal PenWidth, int32_t Size) {
    QImage image(Size, Size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Color, PenWidth, Qt::SolidLine, Qt::RoundCap));
    const qreal a = PenWidth / 2, b = Size - PenWidth / 2;
    painter.drawLine(QPointF(a, a), QPointF(b, b));
    painter.drawLine(QPointF(a, b), QPointF(b, a));
    return image;
}

// Rounds to the nearest integer, halves to the even neighbour.
int32_t RoundEven(double Value) {
    return int32_t(std::nearbyint(Value));
}

} // namespace

TFormMainRegression::TFormMainRegression(QWidget* AOwner) : TFormFluvonMain(AOwner) {
    setObjectName(QStringLiteral("FormMainRegression"));
    setWindowTitle(Tr("Kurvenregression"));
    SCMRegression1 = UModuleWindowPages::AddDocument<TSCMRegression>(*this, "SCMRegression1");
    CalcNumContAllign->SetWidth(cFieldWidth);
    CreateActions();
    CreateChart();
    CreatePages();
}

TFormMainRegression::~TFormMainRegression() {
    if (YRKChart1) {
        // The chart's own axes back in the chart, which frees them.
        SetAxisLog(true, false);
        SetAxisLog(false, false);
        YRKChart1->viewport()->removeEventFilter(this);
        YRKChart1->removeEventFilter(this);
        // The pages free the chart; the window's filter of the whole
        // application still sees the events of their end.
        YRKChart1 = nullptr;
    }
    UModuleWindowPages::DeletePages(*this);
}

const TClassInfo* TFormMainRegression::ClassInfo() {
    static const TClassInfo info = UModuleWindowPages::WindowClassInfo<TFormMainRegression>(
        QStringLiteral("TFormMainRegression"));
    return &info;
}

void TFormMainRegression::CreateActions() {
    auto add = [this](const char* Name, const char* Caption, const char* Hint,
                      void (TFormMainRegression::*Handler)()) {
        auto* action = new QAction(Tr(Caption), this);
        action->setObjectName(QLatin1String(Name));
        if (Hint) {
            action->setToolTip(Tr(Hint));
            action->setStatusTip(action->toolTip());
        }
        connect(action, &QAction::triggered, this, [this, Handler] { (this->*Handler)(); });
        return action;
    };
    ActionParamX = add("ActionParamX", "Eigenschaften X",
                       "Bezeichnung, Einheit und phys. Groesse des x-Parameters",
                       &TFormMainRegression::ToolButtonPropertiesXClick);
    ActionParamY = add("ActionParamY", "Eigenschaften Y",
                       "Bezeichnung, Einheit und phys. Groesse des y-Parameters",
                       &TFormMainRegression::ToolButtonPropertiesYClick);
    ActionMeasuredValues = add("ActionMeasuredValues", "Messwerte bearbeiten",
                               "Messwerte anzeigen und erfassen",
                               &TFormMainRegression::ToolButtonEditMeasuredValuesClick);
    ActionNewValue = add("ActionNewValue", "Stuetzpunkt einfuegen", nullptr,
                         &TFormMainRegression::ActionNewValueExecute);
    ActionMovePoint = add("ActionMovePoint", "Messwert verschieben", nullptr,
                          &TFormMainRegression::ActionMovePointExecute);
    ActionDeletePoint = add("ActionDeletePoint", "Messwert loeschen", nullptr,
                            &TFormMainRegression::ActionDeletePointExecute);
    ActionViewxAxisLog = add("ActionViewxAxisLog", "Logarithmische x-Achse", nullptr,
                             &TFormMainRegression::ActionViewxAxisLogExecute);
    ActionViewyAxisLog = add("ActionViewyAxisLog", "Logarithmische y-Achse", nullptr,
                             &TFormMainRegression::ActionViewyAxisLogExecute);
    ActionValuesTable = add("ActionValuesTable", "Wertetabelle", "Wertetabelle",
                            &TFormMainRegression::ActionValuesTableExecute);
    ActionValuesTable->setProperty("Category", QStringLiteral("Berechnen"));
    ActionViewxAxisLog->setCheckable(true);
    ActionViewyAxisLog->setCheckable(true);
}

void TFormMainRegression::CreateChart() {
    YRKChart1 = new TYRKChart(this);
    YRKChart1->setObjectName(QStringLiteral("YRKChart1"));
    YRKChart1->chart()->setTitle(QString());
    YRKChart1->SetLegendVisible(true);
    YRKChart1->setRubberBand(QChartView::NoRubberBand);
    const QColor axisColor = GraphicProc::ToQColor(cFunctionColor);
    for (TYRKChartAxis* axis : {YRKChart1->BottomAxis(), YRKChart1->LeftAxis()}) {
        axis->SetValuesFormat(QStringLiteral("#,##0.0#####"));
        axis->setTitleBrush(axisColor);
    }
    YRKChart1->BottomAxis()->setTitleText(Tr("Parameter x"));
    YRKChart1->LeftAxis()->setTitleText(Tr("Parameter y"));

    SeriesCalc = new QLineSeries(this);
    SeriesCalc->setObjectName(QStringLiteral("SeriesCalc"));
    SeriesCalc->setName(Tr("Funktion"));
    QPen pen(axisColor);
    pen.setWidth(2);
    SeriesCalc->setPen(pen);
    SeriesValues = new QScatterSeries(this);
    SeriesValues->setObjectName(QStringLiteral("SeriesValues"));
    SeriesValues->setName(Tr("Messwerte"));
    SeriesSelected = new QScatterSeries(this);
    SeriesSelected->setObjectName(QStringLiteral("SeriesSelected"));
    SeriesSelected->setName(Tr("Selektiert"));
    SeriesSelected->setColor(QColor(192, 192, 192));
    SeriesSelected->setPointLabelsVisible(true);
    SeriesSelected->setPointLabelsFormat(QStringLiteral("@xPoint; @yPoint"));
    for (QAbstractSeries* series : {static_cast<QAbstractSeries*>(SeriesCalc),
                                    static_cast<QAbstractSeries*>(SeriesValues),
                                    static_cast<QAbstractSeries*>(SeriesSelected)})
        YRKChart1->AddSeries(series);
    // The colours are the window's, not the chart's automatic ones.
    SeriesCalc->setPen(pen);
    // Below the plot, the legend leaves the chart's width to the curves.
    YRKChart1->chart()->legend()->setAlignment(Qt::AlignBottom);
    for (QLegendMarker* marker : YRKChart1->chart()->legend()->markers(SeriesSelected))
        marker->setVisible(false);

    // The tool bar at the top of the chart, over the room its margin keeps.
    CoolBarChart = new QWidget(YRKChart1);
    CoolBarChart->setObjectName(QStringLiteral("CoolBarChart"));
    auto* band = new QVBoxLayout(CoolBarChart);
    band->setContentsMargins(2, 1, 2, 1);
    ToolBarQuick = new QToolBar(Tr("Auswahl"), CoolBarChart);
    ToolBarQuick->setObjectName(QStringLiteral("ToolBarQuick"));
    ToolBarQuick->setMovable(false);
    ToolBarQuick->setToolButtonStyle(Qt::ToolButtonTextOnly);
    band->addWidget(ToolBarQuick);
    CalcCheckBox1 = new TCalcCheckBox(ToolBarQuick);
    CalcCheckBox1->setObjectName(QStringLiteral("CalcCheckBox1"));
    CalcCheckBox1->SetDetailLevel(dlHigh);
    CalcCheckBox1->SetUseShortCaption(true);
    ToolBarQuick->addWidget(CalcCheckBox1);
    ToolBarQuick->addSeparator();
    GroupFunctionType = new QActionGroup(this);
    // Every button may be up.
    GroupFunctionType->setExclusionPolicy(QActionGroup::ExclusionPolicy::ExclusiveOptional);
    const auto button = [this](const QString& Caption, const QString& Hint, bool Grouped) {
        auto* action = new QAction(Caption, this);
        action->setCheckable(true);
        action->setToolTip(Hint);
        if (Grouped) GroupFunctionType->addAction(action);
        ToolBarQuick->addAction(action);
        return action;
    };
    ToolButtonSpline = button(Tr("Spline"), Tr("Spline-Funktion"), true);
    ToolButtonSpline->setObjectName(QStringLiteral("ToolButtonSpline"));
    connect(ToolButtonSpline, &QAction::triggered, this, [this] { ToolButtonTypeClick(rtSpline); });
    for (int32_t n = 1; n <= 9; ++n) {
        ToolButtonLevel[n] = button(QStringLiteral(" %1 ").arg(n),
                                    Rtl::Translate(QStringLiteral("Polynom %1. Grad")).arg(n), true);
        ToolButtonLevel[n]->setObjectName(QStringLiteral("ToolButtonLevel%1").arg(n));
        connect(ToolButtonLevel[n], &QAction::triggered, this, [this, n] { ToolButtonLevelClick(n); });
    }
    ToolButtonExp = button(Tr("Ex"), Tr("Exponential-Funktion"), true);
    ToolButtonExp->setObjectName(QStringLiteral("ToolButtonExp"));
    connect(ToolButtonExp, &QAction::triggered, this, [this] { ToolButtonTypeClick(rtExponential); });
    ToolButtonLog = button(Tr("Lg"), Tr("Logarithmus-Funktion"), true);
    ToolButtonLog->setObjectName(QStringLiteral("ToolButtonLog"));
    connect(ToolButtonLog, &QAction::triggered, this, [this] { ToolButtonTypeClick(rtLogarithmic); });
    ToolButtonPot = button(Tr("Pot"), Tr("Potenz-Funktion"), true);
    ToolButtonPot->setObjectName(QStringLiteral("ToolButtonPot"));
    connect(ToolButtonPot, &QAction::triggered, this, [this] { ToolButtonTypeClick(rtPower); });
    ToolBarQuick->addSeparator();
    ToolButtonYlog = button(Tr("y-log"), Tr("y-Werte logarithmisch auswerten"), false);
    ToolButtonYlog->setObjectName(QStringLiteral("ToolButtonYlog"));
    connect(ToolButtonYlog, &QAction::triggered, this, [this] { ToolButtonYlogClick(); });
    CoolBarChart->move(0, 0);
    CoolBarChart->adjustSize();

    // The chart's own menus, opened by the point editing.
    PopupMenuChart = new QMenu(this);
    PopupMenuChart->setObjectName(QStringLiteral("PopupMenuChart"));
    PopupMenuChart->addAction(ActionParamX);
    PopupMenuChart->addAction(ActionParamY);
    PopupMenuChart->addAction(ActionMeasuredValues);
    PopupMenuChart->addSeparator();
    PopupMenuChart->addAction(ActionNewValue);
    PopupMenuChart->addSeparator();
    pmFullScreenZoom = PopupMenuChart->addAction(Tr("Vollbildansicht"));
    pmFullScreenZoom->setObjectName(QStringLiteral("pmFullScreenZoom"));
    connect(pmFullScreenZoom, &QAction::triggered, this, [this] { YRKChart1->FullScreenZoom(); });
    PopupMenuChart->addSeparator();
    PopupMenuChart->addAction(ActionViewxAxisLog);
    PopupMenuChart->addAction(ActionViewyAxisLog);
    connect(PopupMenuChart, &QMenu::aboutToShow, this,
            [this] { pmFullScreenZoom->setText(Tr("Vollbildansicht")); });
    PopupMenuValues = new QMenu(this);
    PopupMenuValues->setObjectName(QStringLiteral("PopupMenuValues"));
    PopupMenuValues->addAction(ActionMovePoint);
    PopupMenuValues->addAction(ActionDeletePoint);
    // A click outside closes the menu without reaching the chart: the
    // selection ends unless the point is to be moved. The choice of an
    // entry follows the closing, so the check waits for it.
    connect(PopupMenuValues, &QMenu::aboutToHide, this, [this] {
        QTimer::singleShot(0, this, [this] {
            if (!fMVWithQuery && fMVMoving) SetMVMoving(false);
        });
    });

    YRKChart1->OnBeforeDrawChart = [this](QObject*) {
        YRKChart1->SetAxisValues(YRKChart1->BottomAxis(), false);
        YRKChart1->SetAxisValues(YRKChart1->LeftAxis(), false);
    };
    YRKChart1->OnBeforeFullScreenZoom = [this](QObject*) { SetChartMargins(); };
    YRKChart1->OnAfterFullScreenZoom = [this](QObject*) {
        SetChartMargins();
        if (AutoAlignGroupBoxMain) AutoAlignGroupBoxMain->DefaultAlign();
    };
    YRKChart1->installEventFilter(this);
    YRKChart1->viewport()->installEventFilter(this);
}

void TFormMainRegression::CreatePages() {
    using namespace UModuleWindowPages;
    using O = TEControlOption;
    AutoAlignGroupBoxMain = AddModulePage(*this, QStringLiteral("cxTabSheet1"),
                                          Tr("Kurvenregression"), 8001, cLevel);
    AutoAlignGroupBoxMain->setObjectName(QStringLiteral("AutoAlignGroupBoxMain"));
    AddCalculationHeader(*this, AutoAlignGroupBoxMain, 8002, cLevel);

    AutoAlignGroupBoxSelection = AddHeadedGroup(AutoAlignGroupBoxMain, Tr("Auswahl"), 8003, cLevel);
    AutoAlignGroupBoxSelection->setObjectName(QStringLiteral("AutoAlignGroupBoxSelection"));
    const QList<QWidget*> selection = AddControls(*this, AutoAlignGroupBoxSelection,
                                                  {{"InputOf", {O::coList}},
                                                   {"Automatic", {O::coCheckBox, O::coHidden}},
                                                   {"RegressionType", {O::coList}},
                                                   {"Level", {O::coInteger}},
                                                   {"yAxisLog", {O::coCheckBox}},
                                                   {"PreventYAxisLog", {O::coCheckBox}}},
                                                  cLevel);
    for (QWidget* control : selection)
        if (auto* box = qobject_cast<TCalcCheckBox*>(control);
            box && box->GetCalcItemName() == QLatin1String("yAxisLog"))
            CheckBoxyAxisLog = box;

    AutoAlignGroupBoxMeasuredValues =
        AddHeadedGroup(AutoAlignGroupBoxMain, Tr("Messwerte"), 8004, cLevel);
    AutoAlignGroupBoxMeasuredValues->setObjectName(QStringLiteral("AutoAlignGroupBoxMeasuredValues"));
    ToolBarSelection = new QToolBar(Tr("Auswahl"), AutoAlignGroupBoxMeasuredValues);
    ToolBarSelection->setObjectName(QStringLiteral("ToolBarSelection"));
    ToolBarSelection->setToolButtonStyle(Qt::ToolButtonTextOnly);
    ToolBarSelection->setIconSize(QSize(16, 16));
    ToolBarSelection->addAction(ActionParamX);
    ToolBarSelection->addAction(ActionParamY);
    ToolBarSelection->addAction(ActionMeasuredValues);
    ToolBarSelection->adjustSize();
    AddControl(AutoAlignGroupBoxMeasuredValues, ToolBarSelection);
    // The list of the points prints; on the page the chart shows them.
    DescriptionListViewMeasuredValues1 = new TDescriptionListViewMeasuredValues(this);
    DescriptionListViewMeasuredValues1->setObjectName(QStringLiteral("DescriptionListViewMeasuredValues1"));
    DescriptionListViewMeasuredValues1->SetCalcSource(CalcSource);
    DescriptionListViewMeasuredValues1->SetCaption(Tr("Messwerte"));
    DescriptionListViewMeasuredValues1->OnBeforePrint = [this](QObject*) {
        DescriptionListViewMeasuredValues1BeforePrint();
    };

    AutoAlignGroupBoxFunction = AddHeadedGroup(AutoAlignGroupBoxMain, Tr("Funktion"), 8005, cLevel);
    AutoAlignGroupBoxFunction->setObjectName(QStringLiteral("AutoAlignGroupBoxFunction"));
    AutoAlignGroupBoxPreview =
        AddHeadedGroup(AutoAlignGroupBoxFunction, Tr("Vorschaufenster"), 0, cLevel, false);
    AutoAlignGroupBoxPreview->setObjectName(QStringLiteral("AutoAlignGroupBoxPreview"));
    YRKChart1->setParent(AutoAlignGroupBoxPreview);
    YRKChart1->resize(CalcNumContAllign->ScaledWidth(), YRKChart1->height());
    YRKChart1->setFixedSize(CalcNumContAllign->ScaledWidth(), CalcNumContAllign->ScaledWidth() *
                                                                  cChartHeight / cFieldWidth);
    AddControl(AutoAlignGroupBoxPreview, YRKChart1);
    AddControls(*this, AutoAlignGroupBoxFunction,
                {{"MaxDeviation"}, {"AvDeviation"}, {"Roughness"}}, cLevel);

    AutoAlignGroupBoxRange =
        AddHeadedGroup(AutoAlignGroupBoxMain, Tr("Definitionsbereich"), 8007, cLevel);
    AutoAlignGroupBoxRange->setObjectName(QStringLiteral("AutoAlignGroupBoxRange"));
    AddControls(*this, AutoAlignGroupBoxRange, {{"minX"}, {"maxX"}}, cLevel);

    AutoAlignGroupBoxCoefficients =
        AddHeadedGroup(AutoAlignGroupBoxMain, Tr("Koeffizienten"), 8006, cLevel);
    AutoAlignGroupBoxCoefficients->setObjectName(QStringLiteral("AutoAlignGroupBoxCoefficients"));
    AddControls(*this, AutoAlignGroupBoxCoefficients,
                {{"k0"}, {"k1"}, {"k2"}, {"k3"}, {"k4"}, {"k5"}, {"k6"}, {"k7"}, {"k8"}, {"k9"}},
                cLevel);
    PageControlDialog->setCurrentIndex(0);
}

void TFormMainRegression::PlaceActions() {
    // "Berechnen": the measured values and the value table after the
    // characteristics; "Ansicht": the two logarithmic axes at the end.
    if (QMenu* calculate = SubMenu(QStringLiteral("Berechnen"))) {
        const QList<QAction*> entries = calculate->actions();
        const qsizetype at = entries.indexOf(FrameAction(QStringLiteral("ActionCharacteristics")));
        QAction* before = at >= 0 ? entries.value(at + 1) : entries.value(0);
        calculate->insertAction(before, ActionMeasuredValues);
        calculate->insertAction(before, ActionValuesTable);
        calculate->menuAction()->setVisible(true);
    }
    // The main bar: the value table in the group of the undo command.
    if (QToolBar* standard = Bar(QStringLiteral("Standard"))) {
        if (standard->actions().contains(ActionUndo)) {
            standard->insertAction(ActionUndo, ActionValuesTable);
        } else {
            standard->addSeparator();
            standard->addAction(ActionValuesTable);
        }
        if (QWidget* button = standard->widgetForAction(ActionValuesTable))
            button->setObjectName(QStringLiteral("dxBarButtonValuesTable"));
    }
    if (QMenu* view = SubMenu(QStringLiteral("Ansicht"))) {
        view->addSeparator();
        view->addAction(ActionViewxAxisLog);
        view->addAction(ActionViewyAxisLog);
    }
}

void TFormMainRegression::FormCreate() {
    SetSuperCalcModule(SCMRegression1);
    TFormFluvonMain::FormCreate();
    // Switched on, the document fits the curve to every change of the
    // points or the function; left off, the chart never got a curve.
    SCMRegression1->SetActive(true);
    PlaceActions();
    CalcCheckBox1->SetCalcSource(CalcSource);
    CalcCheckBox1->SetCalcItemName(QStringLiteral("Automatic"));
    fLastUnitx = 0;
    fLastUnity = 0;
    if (QAction* chars = FrameAction(QStringLiteral("ActionCharacteristics"))) {
        chars->setVisible(true);
        chars->setEnabled(false);
    }
    // Crosses reaching 3 pixels (scaled) to each side of the point.
    const int32_t pointer = 2 * Scale(3) + 3;
    const QColor pointColor = GraphicProc::ToQColor(cPointColor);
    SeriesValues->setColor(pointColor);
    SeriesValues->setBorderColor(pointColor);
    SeriesValues->setMarkerSize(pointer);
    SeriesValues->setLightMarker(DiagonalCross(pointColor, 2, pointer));
    SeriesSelected->setMarkerSize(pointer + 2);
    SeriesSelected->setLightMarker(DiagonalCross(QColor(128, 128, 128), 3, pointer + 2));
    TSCMRegression* scm = CurrentSCM();
    for (TCalcItem* item :
         {static_cast<TCalcItem*>(scm->x()), static_cast<TCalcItem*>(scm->y()),
          static_cast<TCalcItem*>(scm->Automatic()), static_cast<TCalcItem*>(scm->yAxisLog()),
          static_cast<TCalcItem*>(scm->RegressionType()), static_cast<TCalcItem*>(scm->InputOf())})
        CalcSourceAfterDataChange(item);
    CalcSourceAfterCalculate();
}

TSCMRegression* TFormMainRegression::CurrentSCM() const {
    if (auto* shown = qobject_cast<TSCMRegression*>(SuperCalcModule())) return shown;
    return SCMRegression1;
}

void TFormMainRegression::SetHideSave(bool Value) {
    TFormFluvonMain::SetHideSave(Value);
    ActionParamX->setVisible(!Value);
    ActionParamY->setVisible(!Value);
}

QString TFormMainRegression::AxisTitle(const TCalcParameter* Parameter) {
    return Parameter->GetHint(ahAuto) + QStringLiteral(" [") + Parameter->GetCalcUnitName() + u']';
}

// ---- The document on screen ------------------------------------------------------------

void TFormMainRegression::ShowMeasuredValues() {
    if (!fSeriesValuesAttached) return;
    TSCMRegression* scm = CurrentSCM();
    QList<QPointF> points;
    for (const TPointSeries::TPoint& p : scm->MeasuredValues()->Points())
        if (AreAvail({p.X, p.Y}))
            points.append(QPointF(double(scm->x()->ConvertToUnit(p.X)),
                                  double(scm->y()->ConvertToUnit(p.Y))));
    SeriesValues->replace(points);
}

void TFormMainRegression::TakeMeasuredValues(TPointSeries& Target) const {
    TSCMRegression* scm = CurrentSCM();
    Target.Clear();
    for (const QPointF& p : SeriesValues->points())
        if (std::isfinite(p.x()) && std::isfinite(p.y()))
            Target.Add(scm->x()->ConvertToBasic(p.x()), scm->y()->ConvertToBasic(p.y()),
                       QString::number(Target.Count() + 1));
}

void TFormMainRegression::CalcSourceAfterCalculate() {
    TFormFluvonMain::CalcSourceAfterCalculate();
    TSCMRegression* scm = CurrentSCM();
    // Filling the curve opens a bracket of the document, whose closing
    // refreshes the window again.
    if (!scm || !SeriesCalc || fFillingSeries) return;
    QScopedValueRollback<bool> filling(fFillingSeries, true);
    // Without a function there is nothing to show in full screen or print.
    const bool function = IsAvail(scm->k0()->GetValue());
    if (QAction* chars = FrameAction(QStringLiteral("ActionCharacteristics")))
        chars->setEnabled(function);
    pmFullScreenZoom->setEnabled(function);
    TPointSeries curve;
    scm->FillSeries(&curve, 101);
    QList<QPointF> points;
    points.reserve(curve.Count());
    for (const TPointSeries::TPoint& p : curve.Points())
        points.append(QPointF(double(scm->x()->ConvertToUnit(p.X)),
                              double(scm->y()->ConvertToUnit(p.Y))));
    SeriesCalc->replace(points);
    ShowMeasuredValues();
    DescriptionListViewMeasuredValues1->SetActive(!scm->MeasuredValues()->IsEmpty());
    PadValueAxes();
    RefreshLogAxes();
}

void TFormMainRegression::PadValueAxes() {
    // The curves' range with a little room on each side, so that a point at
    // the end of the range shows whole (the axes' labels stay on round
    // values inside it).
    YRKChart1->RefreshAutomaticAxes();
    // Without a curve the chart spans 0 to 1, so that a first point can be
    // placed; a single value gets half of itself on each side.
    const bool empty = SeriesCalc->count() == 0 && SeriesValues->count() == 0;
    for (TYRKChartAxis* axis : {YRKChart1->BottomAxis(), YRKChart1->LeftAxis()}) {
        Extended low = axis->AutomaticMinimum();
        Extended high = axis->AutomaticMaximum();
        if (empty || !AreAvail({low, high})) {
            axis->SetMinMax(0, 1);
            continue;
        }
        // A range that is next to nothing (one point, or a curve over it)
        // gets half its value on each side.
        const Extended size = std::max(std::fabs(low), std::fabs(high));
        Extended pad = (high - low) * 0.03L;
        if (!(high - low > size * 1e-3L)) pad = size > 0 ? size * 0.5L : 0.5L;
        axis->SetMinMax(low - pad, high + pad);
    }
}

void TFormMainRegression::CalcSourceAfterDataChange(TCalcItem* Item) {
    TFormFluvonMain::CalcSourceAfterDataChange(Item);
    TSCMRegression* scm = CurrentSCM();
    if (!scm || !Item || !YRKChart1) return;
    if (Named(Item, "x")) {
        SetAxisTitle(true, AxisTitle(scm->x()));
        ShowMeasuredValues();
    } else if (Named(Item, "y")) {
        SetAxisTitle(false, AxisTitle(scm->y()));
        ShowMeasuredValues();
    } else if (Named(Item, "Automatic")) {
        const bool enabled = !scm->Automatic()->GetChecked();
        for (QAction* action : ToolBarQuick->actions())
            if (ToolBarQuick->widgetForAction(action) != CalcCheckBox1) action->setEnabled(enabled);
    } else if (Named(Item, "yAxisLog")) {
        ToolButtonYlog->setChecked(scm->yAxisLog()->GetChecked());
    } else if (Named(Item, "RegressionType") || Named(Item, "Level")) {
        ShowFunctionType();
    } else if (Named(Item, "InputOf")) {
        const bool measured = scm->InputOf()->GetSwitchStatus() == ioMeasuredValues;
        CoolBarChart->setVisible(measured);
        // The group's alignment shows what is not marked invisible.
        if (auto* box = qobject_cast<TCalcCheckBox*>(CheckBoxyAxisLog)) {
            box->SetInvisible(measured);
            box->setVisible(!measured);
        }
        SetChartMargins();
    }
}

void TFormMainRegression::ShowFunctionType() {
    TSCMRegression* scm = CurrentSCM();
    QAction* pressed = nullptr;
    switch (scm->RegressionType()->GetSwitchStatus()) {
    case rtPolynomial: {
        const int32_t n = LevelButtonFor(scm->Level()->GetValue());
        if (n >= 1 && n <= 9) {
            pressed = ToolButtonLevel[n];
        } else if (n == 0) {
            // Pressed and released: no level button stays down.
            ToolButtonLevel[1]->setChecked(true);
            ToolButtonLevel[1]->setChecked(false);
        }
        break;
    }
    case rtSpline: pressed = ToolButtonSpline; break;
    case rtExponential: pressed = ToolButtonExp; break;
    case rtLogarithmic: pressed = ToolButtonLog; break;
    case rtPower: pressed = ToolButtonPot; break;
    default: break;
    }
    if (pressed) pressed->setChecked(true);
}

int32_t TFormMainRegression::LevelButtonFor(Extended Level) {
    if (!IsAvail(Level) || Level >= 10) return -1;
    const int32_t n = RoundEven(double(Level));
    return n >= 0 && n <= 9 ? n : -1;
}

void TFormMainRegression::ToolButtonLevelClick(int32_t Level) {
    TSCMRegression* scm = CurrentSCM();
    TModuleUpdateScope update(scm, true);
    scm->Level()->SetValue(Level);
    scm->RegressionType()->SetSwitchStatus(rtPolynomial);
}

void TFormMainRegression::ToolButtonTypeClick(int32_t Type) {
    CurrentSCM()->RegressionType()->SetSwitchStatus(Type);
}

void TFormMainRegression::ToolButtonYlogClick() {
    TSCMRegression* scm = CurrentSCM();
    scm->yAxisLog()->SetChecked(!scm->yAxisLog()->GetChecked());
}

void TFormMainRegression::SetChartMargins() {
    if (!YRKChart1) return;
    if (CoolBarChart->isHidden()) {
        fTopMarginPercent = 1;
    } else {
        QWidget* parent = YRKChart1->parentWidget();
        const bool filling = parent && YRKChart1->geometry() == parent->rect();
        const int32_t height = filling ? parent->height() : YRKChart1->height();
        fTopMarginPercent =
            height > 0 ? RoundEven(double(CoolBarChart->height()) / height * 100) + 1 : 12;
    }
    ApplyChartMargins();
}

void TFormMainRegression::ApplyChartMargins() {
    const int32_t w = YRKChart1->width();
    const int32_t h = YRKChart1->height();
    // The last label of the bottom axis reaches beyond the plot: the right
    // margin keeps room for its half.
    const int32_t right = std::max(w / 100, Scale(14));
    YRKChart1->chart()->setMargins(QMargins(w / 100, fTopMarginPercent * h / 100, right, h / 100));
    CoolBarChart->resize(w, CoolBarChart->sizeHint().height());
}

void TFormMainRegression::DescriptionListViewMeasuredValues1BeforePrint() {
    // The columns are titled as the axes.
    const TSCMRegression* scm = qobject_cast<TSCMRegression*>(SuperCalcModule());
    if (!scm) return;
    DescriptionListViewMeasuredValues1->SetColumnCaption(1, AxisTitle(scm->x()));
    DescriptionListViewMeasuredValues1->SetColumnCaption(2, AxisTitle(scm->y()));
}

void TFormMainRegression::ShowGraphics(bool /*Mute*/) {
    YRKChart1->FullScreenZoom();
}

QString TFormMainRegression::GetPrintGraphicsCaption() const {
    return Tr("Funktionsgraph");
}

bool TFormMainRegression::GetQueryPrintGraphics() const {
    const QAction* chars = FrameAction(QStringLiteral("ActionCharacteristics"));
    return chars && chars->isEnabled();
}

bool TFormMainRegression::PrintGraphics(TFQPrintableMeta* Target) {
    if (!Target) return false;
    YRKChart1->PrintScaled(*Target, TPrintTools::TransparencySupported());
    return true;
}

// ---- Dialogs ---------------------------------------------------------------------------

int TFormMainRegression::ExecuteEditMeasuredValues(TFormEditMeasuredValues& Editor) {
    return Editor.exec();
}

int TFormMainRegression::ExecuteXYProperties(TFormXYProperties& Dialog) {
    return Dialog.exec();
}

int TFormMainRegression::ExecuteSelection(TFormSelection& Dialog) {
    return Dialog.exec();
}

void TFormMainRegression::ToolButtonEditMeasuredValuesClick() {
    TSCMRegression* scm = CurrentSCM();
    if (!scm) return;
    PostChanges();
    fSeriesValuesAttached = false;
    const bool history = scm->GetUseHistory();
    std::unique_ptr<TFormEditMeasuredValues> editor;
    // The series shows the document again, and the history setting returns,
    // also when the editor raises.
    const auto restore = qScopeGuard([&] {
        editor.reset();
        fSeriesValuesAttached = true;
        ShowMeasuredValues();
        scm->SetUseHistory(history);
    });
    editor = std::make_unique<TFormEditMeasuredValues>(this);
    scm->TakeSnapShot();
    scm->SetUseHistory(false);
    editor->setWindowTitle(scm->Identifier()->GetText() + QStringLiteral(" - ") + Tr("Messwerte"));
    // The editor works on its own series: in the display units of x and y,
    // or in hide-save mode in the units it opens in.
    const bool backUnits = GetHideSave();
    QScatterSeries points;
    QList<QPointF> list;
    for (const TPointSeries::TPoint& p : scm->MeasuredValues()->Points())
        list.append(backUnits ? QPointF(double(p.X), double(p.Y))
                              : QPointF(double(scm->x()->ConvertToUnit(p.X)),
                                        double(scm->y()->ConvertToUnit(p.Y))));
    points.replace(list);
    editor->Initialize(&points, scm->x(), scm->y(), CalcSource, backUnits, fLastUnitx, fLastUnity);
    if (ExecuteEditMeasuredValues(*editor) != int(mrOk)) {
        scm->RestoreFromSnapShot();
        return;
    }
    if (backUnits) {
        fLastUnitx = editor->LastUnitx();
        fLastUnity = editor->LastUnity();
    }
    if (editor->ValuesChanged()) {
        TPointSeries values;
        for (const QPointF& p : points.points()) {
            if (!std::isfinite(p.x()) || !std::isfinite(p.y())) continue;
            values.Add(backUnits ? Extended(p.x()) : scm->x()->ConvertToBasic(p.x()),
                       backUnits ? Extended(p.y()) : scm->y()->ConvertToBasic(p.y()),
                       QString::number(values.Count() + 1));
        }
        scm->AssignMeasuredValues(&values, true);
    }
    if (editor->ValuesDeleted()) scm->ValuesDeleted();
    scm->SetUseHistory(true);
    scm->AddToHistory();
}

void TFormMainRegression::EditProperties(bool OfX) {
    TSCMRegression* scm = CurrentSCM();
    if (!scm) return;
    PostChanges();
    const bool history = scm->GetUseHistory();
    TFormXYProperties dialog(this);
    const auto restore = qScopeGuard([&] { scm->SetUseHistory(history); });
    scm->TakeSnapShot();
    scm->SetUseHistory(false);
    dialog.setWindowTitle(OfX ? Tr("Eigenschaften von Parameter X")
                              : Tr("Eigenschaften von Parameter Y"));
    dialog.Initialize(OfX ? scm->x() : scm->y());
    if (ExecuteXYProperties(dialog) == int(mrOk)) {
        scm->SetUseHistory(true);
        scm->AddToHistory();
    } else {
        scm->RestoreFromSnapShot();
    }
}

void TFormMainRegression::ToolButtonPropertiesXClick() {
    EditProperties(true);
}

void TFormMainRegression::ToolButtonPropertiesYClick() {
    EditProperties(false);
}

void TFormMainRegression::ActionValuesTableExecute() {
    PostChanges();
    TFormSelection dialog(this);
    dialog.InitRgression(CurrentSCM());
    ExecuteSelection(dialog);
}

// ---- Point editing ---------------------------------------------------------------------

// The view maps between the scene and its viewport; the handlers speak in
// pixels of the chart widget around it.
QPoint TFormMainRegression::PixelOf(double X, double Y) const {
    const QPointF inChart = YRKChart1->chart()->mapToPosition(QPointF(X, Y), SeriesValues);
    const QPointF inScene = YRKChart1->chart()->mapToScene(inChart);
    return YRKChart1->viewport()->mapTo(YRKChart1, YRKChart1->mapFromScene(inScene));
}

QPointF TFormMainRegression::ValueAt(int32_t X, int32_t Y) const {
    const QPoint inViewport = YRKChart1->viewport()->mapFrom(YRKChart1, QPoint(X, Y));
    const QPointF inScene = YRKChart1->mapToScene(inViewport);
    const QPointF inChart = YRKChart1->chart()->mapFromScene(inScene);
    return YRKChart1->chart()->mapToValue(inChart, SeriesValues);
}

int32_t TFormMainRegression::PointAt(int32_t X, int32_t Y) const {
    const int32_t radius = std::max(Scale(cHitRadius), int32_t(SeriesValues->markerSize() / 2));
    int32_t best = -1;
    int32_t bestDistance = radius * radius + 1;
    const QList<QPointF> points = SeriesValues->points();
    for (qsizetype i = 0; i < points.size(); ++i) {
        const QPoint p = PixelOf(points[i].x(), points[i].y());
        const int32_t d = (p.x() - X) * (p.x() - X) + (p.y() - Y) * (p.y() - Y);
        if (d < bestDistance) {
            bestDistance = d;
            best = int32_t(i);
        }
    }
    return best;
}

void TFormMainRegression::ShowPopup(QMenu* Menu, const QPoint& GlobalPos) {
    Menu->popup(GlobalPos);
}

void TFormMainRegression::SetMVMoving(bool Value) {
    fMVMoving = Value;
    SeriesSelected->clear();
    if (Value) {
        CompCalcLink::SetScreenCursor(Qt::DragMoveCursor);
        if (fMVIndex >= 0 && fMVIndex < SeriesValues->count())
            SeriesSelected->append(SeriesValues->at(fMVIndex));
    } else {
        CompCalcLink::SetScreenCursor(Qt::ArrowCursor);
    }
}

void TFormMainRegression::SeriesValuesClick(int32_t Index, Qt::MouseButton Button, int32_t X,
                                            int32_t Y) {
    fMVIndex = Index;
    fMVOldX = X;
    fMVOldY = Y;
    if (fMVMoving) return;
    if (Button == Qt::LeftButton) {
        fMVWithQuery = false;
        SetMVMoving(true);
    } else if (Button == Qt::RightButton) {
        SetMVMoving(true);
        fMVWithQuery = false;
        ShowPopup(PopupMenuValues, YRKChart1->mapToGlobal(QPoint(X + 10, Y + 10)));
    }
}

void TFormMainRegression::YRKChart1ClickBackground(Qt::MouseButton Button, int32_t X, int32_t Y) {
    if (fMVMoving || Button != Qt::RightButton) return;
    ShowPopup(PopupMenuChart, YRKChart1->mapToGlobal(QPoint(X, Y)));
    fMVOldX = X;
    fMVOldY = Y;
}

void TFormMainRegression::YRKChart1MouseDown(Qt::MouseButton /*Button*/, int32_t /*X*/,
                                             int32_t /*Y*/) {
    if (!fMVWithQuery) SetMVMoving(false);
}

void TFormMainRegression::YRKChart1MouseUp(Qt::MouseButton /*Button*/, int32_t X, int32_t Y) {
    const auto end = qScopeGuard([this] {
        fMVWithQuery = false;
        SetMVMoving(false);
    });
    if (!fMVMoving || (X == fMVOldX && Y == fMVOldY)) return;
    if (fMVIndex < 0 || fMVIndex >= SeriesValues->count()) return;
    SeriesValues->replace(fMVIndex, ValueAt(X, Y));
    RebuildMeasuredValues();
}

void TFormMainRegression::ActionMovePointExecute() {
    SetMVMoving(true);
    fMVWithQuery = true;
}

void TFormMainRegression::ActionDeletePointExecute() {
    const auto end = qScopeGuard([this] {
        YRKChart1->update();
        fMVWithQuery = false;
        SetMVMoving(false);
    });
    if (fMVIndex < 0 || fMVIndex >= SeriesValues->count()) return;
    SeriesValues->remove(fMVIndex);
    RebuildMeasuredValues();
}

void TFormMainRegression::ActionNewValueExecute() {
    const QPointF value = ValueAt(fMVOldX, fMVOldY);
    // The points stay in the order of x.
    QList<QPointF> points = SeriesValues->points();
    qsizetype at = 0;
    while (at < points.size() && points[at].x() <= value.x())
        ++at;
    points.insert(at, value);
    SeriesValues->replace(points);
    RebuildMeasuredValues();
}

void TFormMainRegression::RebuildMeasuredValues() {
    TSCMRegression* scm = CurrentSCM();
    // The edited series is the source now: refreshes meanwhile leave it.
    fSeriesValuesAttached = false;
    const auto attach = qScopeGuard([this] {
        fSeriesValuesAttached = true;
        ShowMeasuredValues();
    });
    {
        // Never shown: it only puts the points in order as the editor does.
        TFormEditMeasuredValues editor(this);
        editor.Initialize(SeriesValues, scm->x(), scm->y(), CalcSource, false, -1, -1);
        editor.ReturnMeasuredValues();
    }
    TPointSeries values;
    TakeMeasuredValues(values);
    scm->AssignMeasuredValues(&values, true);
}

void TFormMainRegression::ActionViewxAxisLogExecute() {
    SetAxisLog(true, !fLogX);
    ActionViewxAxisLog->setChecked(fLogX != nullptr);
}

void TFormMainRegression::ActionViewyAxisLogExecute() {
    SetAxisLog(false, !fLogY);
    ActionViewyAxisLog->setChecked(fLogY != nullptr);
}

void TFormMainRegression::SetAxisLog(bool Bottom, bool Log) {
    QLogValueAxis*& log = Bottom ? fLogX : fLogY;
    if (Log == (log != nullptr)) return;
    QChart* chart = YRKChart1->chart();
    TYRKChartAxis* linear = Bottom ? YRKChart1->BottomAxis() : YRKChart1->LeftAxis();
    const Qt::Alignment side = Bottom ? Qt::AlignBottom : Qt::AlignLeft;
    const QList<QAbstractSeries*> series = {SeriesCalc, SeriesValues, SeriesSelected};
    if (Log) {
        log = new QLogValueAxis(this);
        log->setBase(10);
        log->setLabelFormat(QStringLiteral("%g"));
        log->setMinorTickCount(8);
        log->setTitleText(linear->titleText());
        log->setTitleBrush(linear->titleBrush());
        log->setTitleFont(linear->titleFont());
        log->setLabelsFont(linear->labelsFont());
        for (QAbstractSeries* s : series)
            s->detachAxis(linear);
        chart->removeAxis(linear);
        chart->addAxis(log, side);
        for (QAbstractSeries* s : series)
            s->attachAxis(log);
        RefreshLogAxes();
    } else {
        for (QAbstractSeries* s : series)
            s->detachAxis(log);
        chart->removeAxis(log);
        delete log;
        log = nullptr;
        chart->addAxis(linear, side);
        for (QAbstractSeries* s : series)
            s->attachAxis(linear);
        PadValueAxes();
    }
}

void TFormMainRegression::RefreshLogAxes() {
    for (bool bottom : {true, false}) {
        QLogValueAxis* log = bottom ? fLogX : fLogY;
        if (!log) continue;
        double low = 0, high = 0;
        for (const QXYSeries* s : {static_cast<const QXYSeries*>(SeriesCalc),
                                   static_cast<const QXYSeries*>(SeriesValues)})
            for (const QPointF& p : s->points()) {
                const double v = bottom ? p.x() : p.y();
                if (!(v > 0) || !std::isfinite(v)) continue;
                low = low > 0 ? std::min(low, v) : v;
                high = std::max(high, v);
            }
        // Without a positive value the axis shows one decade.
        if (!(low > 0)) low = 1, high = 10;
        if (!(high > low)) high = low * 10;
        log->setRange(std::pow(10.0, std::floor(std::log10(low))),
                      std::pow(10.0, std::ceil(std::log10(high))));
    }
}

void TFormMainRegression::SetAxisTitle(bool Bottom, const QString& Title) {
    (Bottom ? YRKChart1->BottomAxis() : YRKChart1->LeftAxis())->setTitleText(Title);
    if (QLogValueAxis* log = Bottom ? fLogX : fLogY) log->setTitleText(Title);
}

bool TFormMainRegression::eventFilter(QObject* Watched, QEvent* Event) {
    if (YRKChart1 && Watched == YRKChart1->viewport()) {
        switch (Event->type()) {
        case QEvent::MouseButtonPress: {
            auto* mouse = static_cast<QMouseEvent*>(Event);
            // The same press can reach the view twice (same time, place and
            // button): it counts once.
            const TMouseStamp stamp{mouse->timestamp(), mouse->globalPosition().toPoint(),
                                    mouse->button()};
            if (stamp == fLastPress) break;
            fLastPress = stamp;
            const QPoint p = YRKChart1->viewport()->mapTo(YRKChart1, mouse->position().toPoint());
            YRKChart1MouseDown(mouse->button(), p.x(), p.y());
            const int32_t index = PointAt(p.x(), p.y());
            if (index >= 0)
                SeriesValuesClick(index, mouse->button(), p.x(), p.y());
            else
                YRKChart1ClickBackground(mouse->button(), p.x(), p.y());
            break;
        }
        case QEvent::MouseButtonRelease: {
            auto* mouse = static_cast<QMouseEvent*>(Event);
            const TMouseStamp stamp{mouse->timestamp(), mouse->globalPosition().toPoint(),
                                    mouse->button()};
            if (stamp == fLastRelease) break;
            fLastRelease = stamp;
            const QPoint p = YRKChart1->viewport()->mapTo(YRKChart1, mouse->position().toPoint());
            YRKChart1MouseUp(mouse->button(), p.x(), p.y());
            break;
        }
        case QEvent::Wheel:
            // The chart neither zooms nor scrolls.
            Event->accept();
            return true;
        case QEvent::ContextMenu:
            // The chart's menus open on the press; the window's own menu
            // stays away from the chart.
            Event->accept();
            return true;
        default:
            break;
        }
    } else if (YRKChart1 && Watched == YRKChart1) {
        if (Event->type() == QEvent::Resize) ApplyChartMargins();
        if (Event->type() == QEvent::ContextMenu) {
            Event->accept();
            return true;
        }
    }
    return TFormFluvonMain::eventFilter(Watched, Event);
}

TFormMainRegression::TCurveOnClose TFormMainRegression::CurveOnClose(bool SaveCurve) {
    if (!CalculationList()) return cocUndecided;
    auto* document = qobject_cast<TSCMRegression*>(SuperCalcModule());
    if (!document || (!GetDataChanged() && !SaveCurve)) return cocDiscard;
    if (document->EmptyCoeff()) return cocDiscard;
    if (SaveCurve) return cocTakeOver;
    const QString question =
        Rtl::Translate(QStringLiteral("Aktuelle Berechnung schliessen.")) + u' ' +
        Rtl::Format(Rtl::Translate(QStringLiteral("'%s' uebernehmen?")),
                    {document->Identifier()->GetText()});
    switch (YRKComCtrls::YRKMessageDlg(question, mtConfirmation, {mbYes, mbNo, mbCancel}, 0)) {
    case mrYes: return cocTakeOver;
    case mrNo: return cocDiscard;
    default: return cocKeepOpen;
    }
}
