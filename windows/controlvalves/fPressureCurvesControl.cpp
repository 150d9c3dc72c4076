// The evaluation of the control on the operating characteristics: gain
// bands, recommended tuning range, assessed control range, tuning point,
// axis scaling, controllability and reliability results, their messages
// and toolbar texts, the control-range bars and the reliability window.
#include "windows/controlvalves/fPressureCurves.h"

#include "base/controls/YRKExtCtrlsChart.h"
#include "base/declarations/BasicDecl.h"
#include "base/declarations/MathUtil.h"
#include "base/forms/YRKComCtrls.h"
#include "base/procs/BasicProcDisplay.h"
#include "base/rtl/Exceptions.h"
#include "base/rtl/Translate.h"
#include "core/framework/CompCalcLinkMessages.h"
#include "core/framework/CompCalcLinkModules.h"
#include "core/framework/CompCalcLinkMultiSwitches.h"
#include "core/framework/CompCalcLinkParameters.h"
#include "core/framework/CompCalcLinkSwitches.h"
#include "modules/controlvalves/SCMCVMixPhase.h"
#include "modules/controlvalves/SCMControlValves.h"
#include "modules/controlvalves/fRiDetails.h"
#include "modules/controlvalves/uRiDescription.h"
#include "windows/controlvalves/fCompareChars.h"

#include <QAction>
#include <QChart>
#include <QGraphicsRectItem>
#include <QLabel>
#include <QLegend>
#include <QLegendMarker>
#include <QLineSeries>
#include <QMainWindow>
#include <QMessageBox>
#include <QPen>
#include <QScatterSeries>
#include <QScopeGuard>
#include <QScopedValueRollback>
#include <QToolBar>

#include <algorithm>
#include <cmath>

using MathUtil::IsAvail;
using MathUtil::NA;
using UPQCharacteristics::ItemOf;

namespace {

// Source texts are UTF-8 and serve as the lookup key for the translation, so altering a literal
// below also alters the key it is translated by.
QString Tr(const char* Text) {
    return Rtl::Translate(QString::fromUtf8(Text));
}

const char* const rsTuningArea = "Empfohlener Tuning-Bereich";
const char* const rsHoheVerstaerkung = "Erhoehte Verstaerkung \u2202q/\u2202h";
const char* const rsSehrHoheVerstaerkung = "Sehr hohe Verstaerkung \u2202q/\u2202h";
const char* const rsControlRange = "Betrachteter Regelbereich";
const char* const rsKavitationChokedFlow = "Kavitation / Choked Flow";
const char* const rsKavitation = "Kavitation";
const char* const rsChokedFlow = "Choked Flow!";
const char* const rsEmpfVentilklasse = "Empfohlene Ventilklasse";
const char* const rsVentilklasse = "Ventilklasse";
const char* const rsShortHighReliabilityIssuesV = "Beschaedigungsrisiko (%s)!";
const char* const rsShortMidReliabilityIssuesV = "Eingeschraenkte Zuverlaessigkeit (%s).";
const char* const rsShortNoReliabilityIssuesV = "Keine Zuverlaessigkeitsproblem (%s).";
const char* const rsShortLowReliabilityIssuesV = "Langfristige Zuverlaessigkeitsprobleme (%s).";

// Gives null both when the item is missing and when it is of another type; callers test the result
// before they write to it.
TCalcParameter* Param(TCustomSCM3ControlValves* Document, const char* Name) {
    return qobject_cast<TCalcParameter*>(ItemOf(Document, Name));
}
bool Checked(TCustomSCM3ControlValves* Document, const char* Name) {
    auto* item = qobject_cast<TCalcSwitch*>(ItemOf(Document, Name));
    return item && item->GetChecked();
}
// A missing or differently typed item yields 0, which a caller cannot tell apart from a list that
// really stands at status 0.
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

// The text argument "%s" of a resource text.
QString WithArgument(const char* Format, const QString& Argument) {
    // The translation comes first and the argument goes into the translated text, so a translated
    // string has to keep its "%s" or the value is lost. QString::replace fills each occurrence.
    QString text = Tr(Format);
    return text.replace(QStringLiteral("%s"), Argument);
}

// Together with FlowControl this sorts the quantities by the chart their gains are drawn in. cqNA
// belongs to neither group, so code that branches on just one of the two treats "no control
// quantity" like the other group.
bool PressureControl(tControlQuantity Quantity) {
    return Quantity == cqP1 || Quantity == cqP2 || Quantity == cqDP;
}
bool FlowControl(tControlQuantity Quantity) {
    return Quantity == cqQmPropDp || Quantity == cqQmPropDp2;
}

// Message numbers of the control evaluation.
enum : int32_t {
    // WriteControlMessages removes and creates messages by these numbers, so a changed number also
    // has to match the message texts it refers to.
    cMsgOpsNoControl = 952,
    cMsgNotTuningPoint = 953,
    cMsgHighGain = 954,
    cMsgP1Constant = 957,
    cMsgChokedArea = 958,
    cMsgP2Constant = 959,
    cMsgPressuresConstant = 985
};

} // namespace

// ---- series and items ---------------------------------------------------------------

void TFormPressureCurves::CreateControlSeries() {
    // Right selects the axis side. The gain bands use the right axis, where the gain curves are
    // scaled, while the control range takes the left one. Registering the series in fSeries puts
    // it on the form's common list.
    const auto band = [this](TYRKChart* Chart, const char* Name, int32_t Style, bool Right) {
        auto* series = new TBandSeries(Chart);
        series->setObjectName(QLatin1String(Name));
        series->SetAreaStyle(Style);
        Chart->AddSeries(series, Right);
        fSeries.append(series);
        return series;
    };
    const auto point = [this](TYRKChart* Chart, const char* Name) {
        auto* series = new QScatterSeries(Chart);
        series->setObjectName(QLatin1String(Name));
        series->setName(Tr("Tuning point"));
        series->setColor(QColor(0x00, 0x80, 0x00));
        series->setBorderColor(QColor(0x00, 0x80, 0x00));
        series->setMarkerShape(QScatterSeries::MarkerShapeTriangle);
        series->setMarkerSize(8);
        Chart->AddSeries(series);
        fSeries.append(series);
        // Legend markers exist once the series belongs to the chart, so they can be hidden only
        // after AddSeries. Qt shows them again when the series becomes visible, which is why
        // CheckControlSeries repeats this step.
        for (QLegendMarker* marker : Chart->chart()->legend()->markers(series))
            marker->setVisible(false);
        return series;
    };
    TYRKChart* c = YRKChartCharacteristics;
    SeriesTuningArea = band(c, "SeriesTuningArea", 1, true);
    SeriesHighGain = band(c, "SeriesHighGain", 2, true);
    SeriesVeryHighGain = band(c, "SeriesVeryHighGain", 3, true);
    SeriesControlRange = band(c, "SeriesControlRange", 0, false);
    SeriesTuningPointH = point(c, "SeriesTuningPointH");
    c = YRKChartDynamicPressure;
    SeriesTuningAreaP = band(c, "SeriesTuningAreaP", 1, true);
    SeriesHighGainP = band(c, "SeriesHighGainP", 2, true);
    SeriesVeryHighGainP = band(c, "SeriesVeryHighGainP", 3, true);
    SeriesControlRangeP = band(c, "SeriesControlRangeP", 0, false);
    SeriesTuningPointP = point(c, "SeriesTuningPointP");
    c = YRKChartStaticPressure;
    SeriesTuningAreaQ = band(c, "SeriesTuningAreaQ", 1, true);
    SeriesHighGainQ = band(c, "SeriesHighGainQ", 2, true);
    SeriesVeryHighGainQ = band(c, "SeriesVeryHighGainQ", 3, true);
    SeriesControlRangeQ = band(c, "SeriesControlRangeQ", 0, false);
    SeriesTuningPointQ = point(c, "SeriesTuningPointQ");
    SeriesControlRangeX = band(YRKChartModifiers, "SeriesControlRangeX", 0, false);

    // The control-range bars lie just below the plot; they are placed
    // after each drawing and move with the ruler.
    const struct {
        TYRKChart* Chart;
        int Heights[3];
    } bars[] = {{YRKChartStaticPressure, {6, 7, 7}},
                {YRKChartDynamicPressure, {5, 6, 6}},
                {YRKChartCharacteristics, {6, 7, 7}}};
    // The first index is the bar set and must keep the order of the array above: 0 static
    // pressure, 1 dynamic pressure, 2 characteristics. The second is the kind: 0 optimal, 1
    // acceptable, 2 small gain. Set 0 speaks of flow because that chart is drawn over the flow,
    // the others of valve opening.
    const char* const hints[3][3] = {
        {"Regelbereich fuer Durchfluss mit optimaler Verstaerkung",
         "Regelbereich fuer Durchfluss mit akzeptabler Verstaerkung",
         "Regelbereich fuer Durchfluss mit kleiner Verstaerkung"},
        {"Regelbereich fuer Ventiloeffnung mit optimaler Verstaerkung",
         "Regelbereich fuer Ventiloeffnung mit akzeptabler Verstaerkung",
         "Regelbereich fuer Ventiloeffnung mit kleiner Verstaerkung"},
        {"Regelbereich fuer Ventiloeffnung mit optimaler Verstaerkung",
         "Regelbereich fuer Ventiloeffnung mit akzeptabler Verstaerkung",
         "Regelbereich fuer Ventiloeffnung mit kleiner Verstaerkung"}};
    for (int b = 0; b < 3; ++b) {
        // Kind picks the hint, the height and the stacking order together, so the three stay
        // matched. The chart is the parent of the rectangle and thereby owns it.
        const auto make = [&](int Kind, const QColor& Color, bool Border) {
            auto* item = new QGraphicsRectItem(bars[b].Chart->chart());
            item->setBrush(Color);
            item->setPen(Border ? QPen(Qt::gray) : QPen(Qt::NoPen));
            item->setToolTip(Tr(hints[b][Kind]));
            // Kind 0 gets 20, kind 1 gets 19 and kind 2 gets 18. The optimal bar therefore lies
            // above the extended one, whose span DrawControlRange draws right through it.
            item->setZValue(20 - Kind);
            // The scaled height travels with the item under key 0, where DrawControlRange reads it
            // back for the rectangle.
            item->setData(0, Scale(bars[b].Heights[Kind]));
            item->setVisible(false);
            return item;
        };
        // DrawControlRange and HideControlRange address the sets by this same index.
        tControlRangeBars& set = ControlRangeBars[std::size_t(b)];
        set.ExtendedHigh = make(2, QColor(0xFC, 0xDF, 0x3A), true);
        set.Extended = make(1, QColor(0x00, 0xBF, 0x00), true);
        set.Optimal = make(0, QColor(0x00, 0x80, 0x00), false);
    }
}

// Builds the actions first, then the labels, then the two toolbars that hold them. Actions start
// disabled and are enabled by the evaluation once it has results; the optimisation action is the
// exception and is available at once.
void TFormPressureCurves::CreateControlItems() {
    const auto action = [this](const char* Name, const char* Caption, bool Checkable) {
        auto* result = new QAction(Tr(Caption), this);
        result->setObjectName(QLatin1String(Name));
        result->setCheckable(Checkable);
        result->setEnabled(false);
        addAction(result);
        return result;
    };
    ActionTuningPoint = action("ActionTuningPoint", "Tuning point", true);
    ActionCompareChars = action("ActionCompareChars", "Analyse", false);
    ActionCompareChars->setToolTip(Tr("Berechnung und Vergleich des statischen Regelgueteindex"));
    connect(ActionCompareChars, &QAction::triggered, this,
            &TFormPressureCurves::ActionCompareCharsExecute);
    ActionReliability = action("ActionReliability", "Ausfallsicherheit", true);
    ActionOptimization = action("ActionOptimization", "Regelung", true);
    ActionOptimization->setEnabled(true);
    // A checkable action flips its own mark before it emits triggered, and slots run in the order
    // they were connected. The state is therefore changed here first, and the later connections
    // then set the mark from the state that was really reached, for example when SetShowRiDetails
    // declines.
    connect(ActionTuningPoint, &QAction::triggered, this, [this] { SetTuned(!FTuned); });
    connect(ActionReliability, &QAction::triggered, this,
            [this] { SetShowRiDetails(!fShowRiDetails); });
    // The check marks follow the state, not the click.
    connect(ActionTuningPoint, &QAction::triggered, this,
            [this] { ActionTuningPoint->setChecked(FTuned); });
    connect(ActionReliability, &QAction::triggered, this,
            [this] { ActionReliability->setChecked(fShowRiDetails); });

    // The main window is found through the parent of the existing characteristic toolbar, so the
    // new toolbars land in the same window as that one.
    QToolBar* characteristic = findChild<QToolBar*>(QStringLiteral("BarCharacteristic"));
    auto* barWindow =
        characteristic ? qobject_cast<QMainWindow*>(characteristic->parentWidget()) : nullptr;
    const auto label = [this](const char* Name) {
        auto* result = new QLabel(this);
        result->setObjectName(QLatin1String(Name));
        result->setContentsMargins(Scale(6), 0, Scale(6), 0);
        return result;
    };
    dxBarStaticControl = label("dxBarStaticControl");
    dxBarStaticCiR = label("dxBarStaticCiR");
    dxBarStaticRi = label("dxBarStaticRi");
    dxBarStaticReliability = label("dxBarStaticReliability");
    if (!barWindow) return;
    auto* control = new QToolBar(Tr("Regelungsparameter"), barWindow);
    control->setObjectName(QStringLiteral("BarControl"));
    barWindow->addToolBar(Qt::TopToolBarArea, control);
    control->addAction(ActionOptimization);
    control->addWidget(dxBarStaticControl);
    control->addAction(ActionTuningPoint);
    control->addAction(ActionCompareChars);
    // QToolBar wraps a widget in an action, and the widget can be shown or hidden only through
    // that action. This is why the returned actions are kept next to the labels.
    FCiRItem = control->addWidget(dxBarStaticCiR);
    auto* reliability = new QToolBar(Tr("Ausfallsicherheit"), barWindow);
    reliability->setObjectName(QStringLiteral("dxBarManagerBarReliability"));
    barWindow->addToolBar(Qt::TopToolBarArea, reliability);
    reliability->addAction(ActionReliability);
    FRiItem = reliability->addWidget(dxBarStaticRi);
    FReliabilityItem = reliability->addWidget(dxBarStaticReliability);
    // The value fields stay hidden until an evaluation supplies an index or a valve class.
    FCiRItem->setVisible(false);
    FRiItem->setVisible(false);
    FReliabilityItem->setVisible(false);
}

// The query reads the toolbar action and not the label, and answers false while there is no
// action.
bool TFormPressureCurves::CiRVisible() const {
    return FCiRItem && FCiRItem->isVisible();
}
bool TFormPressureCurves::RiVisible() const {
    return FRiItem && FRiItem->isVisible();
}
bool TFormPressureCurves::ReliabilityVisible() const {
    return FReliabilityItem && FReliabilityItem->isVisible();
}

void TFormPressureCurves::SetOptimization(bool Value) {
    // Stores the flag and brings the mark into line. setChecked does not emit triggered, so
    // setting the state from code does not look like a user click.
    FOptimization = Value;
    if (ActionOptimization) ActionOptimization->setChecked(Value);
}

// ---- titles -------------------------------------------------------------------------

void TFormPressureCurves::SetAreaTitles(bool TwoPhase, bool Liquid) {
    for (TBandSeries* s : {SeriesTuningArea, SeriesTuningAreaP, SeriesTuningAreaQ})
        s->setName(Tr(rsTuningArea));
    for (TBandSeries* s : {SeriesHighGain, SeriesHighGainP, SeriesHighGainQ})
        s->setName(Tr(rsHoheVerstaerkung));
    for (TBandSeries* s : {SeriesVeryHighGain, SeriesVeryHighGainP, SeriesVeryHighGainQ})
        s->setName(Tr(rsSehrHoheVerstaerkung));
    // Two-phase is tested first and wins over Liquid; gas is what remains when both flags are
    // false. The second choked series copies the name, so the two cannot drift apart.
    SeriesChoked->setName(TwoPhase ? Tr(rsKavitationChokedFlow)
                          : Liquid ? Tr(rsKavitation)
                                   : Tr(rsChokedFlow));
    SeriesChoked2->setName(SeriesChoked->name());
    SetControlRangeTitle();
}

QString TFormPressureCurves::ControlRangeText() const {
    return TextOf(GetCharSCMCopy(), "ControlRange");
}

// The title carries the current range text, so it has to be set again whenever that text may have
// changed; SetAreaTitles and SetControlToolbar both do so. The line break splits the legend entry
// into two lines.
void TFormPressureCurves::SetControlRangeTitle() {
    const QString title = Tr(rsControlRange) + QStringLiteral(": \n") + ControlRangeText();
    for (TBandSeries* s :
         {SeriesControlRange, SeriesControlRangeP, SeriesControlRangeQ, SeriesControlRangeX})
        s->setName(title);
}

// ---- the gains ----------------------------------------------------------------------

bool TFormPressureCurves::HighGainAt(Extended G, Extended Previous, Extended Next, Extended Limit) {
    // One point above the limit is not enough: at least one neighbour must exceed it too, which
    // filters out single spikes of the numerical gain. With a limit of 2, the gains 1, 5, 1 give
    // false for the middle point, while 1, 5, 3 give true. A gain equal to the limit does not
    // count as high.
    if (!IsAvail(G) || !(G > Limit)) return false;
    return (IsAvail(Previous) && Previous > Limit) || (IsAvail(Next) && Next > Limit);
}

// Runs the whole evaluation for the current characteristic: markers and visibility, bands over the
// stroke and the flow, axes, shading, messages, stored results, toolbars and finally the
// reliability window. Without a valid characteristic it returns early and leaves the display as it
// was.
void TFormPressureCurves::InlistControlCurves() {
    tPQCharacteristics* chars = PQCharacteristics();
    if (!chars || !chars->Valid()) return;
    TCustomSCM3ControlValves* copy = chars->SCMCopy();
    chars->CheckOpsControl();
    CalculateTuningPoint();
    CheckControlSeries();
    // The bands and the control range are built up point by point below, so the points of the
    // previous characteristic must go first.
    for (TBandSeries* s : {SeriesTuningArea, SeriesHighGain, SeriesVeryHighGain, SeriesControlRange,
                           SeriesTuningAreaP, SeriesHighGainP, SeriesVeryHighGainP,
                           SeriesControlRangeP, SeriesTuningAreaQ, SeriesHighGainQ,
                           SeriesVeryHighGainQ, SeriesControlRangeQ, SeriesControlRangeX})
        s->Clear();
    const tControlQuantity quantity = ControlQuantity();

    // The gain curves and bands of the control quantity.
    QLineSeries* overH = nullptr;
    QLineSeries* overQ = nullptr;
    switch (quantity) {
    case cqQmPropDp:
        overH = Seriesdq2dhoverh, overQ = Seriesdq2dhoverq;
        break;
    case cqQmPropDp2:
        overH = SeriesDQoverH, overQ = SeriesDQOverQ;
        break;
    case cqP1:
        overH = Seriesdp1dhOverH, overQ = Seriesdp1dhOverQ;
        break;
    case cqP2:
        overH = Seriesdp2dhOverH, overQ = Seriesdp2dhOverQ;
        break;
    case cqDP:
        overH = SeriesddpdhOverH, overQ = SeriesddpdhOverQ;
        break;
    case cqNA:
        break;
    }
    const bool pressure = PressureControl(quantity);
    // Over the stroke, pressure gains have their own chart and so their own three bands. Over the
    // flow there is a single chart, and its Q bands serve both kinds of control.
    TBandSeries* tuningH = pressure ? SeriesTuningAreaP : SeriesTuningArea;
    TBandSeries* highH = pressure ? SeriesHighGainP : SeriesHighGain;
    TBandSeries* veryHighH = pressure ? SeriesVeryHighGainP : SeriesVeryHighGain;
    // The start value is the right one for cqQmPropDp2, which falls into the default branch below;
    // the other quantities replace it.
    Extended maxGain = chars->MaxDQDH();
    switch (quantity) {
    case cqQmPropDp:
        maxGain = chars->MaxDQ2DH();
        break;
    case cqP1:
        maxGain = chars->Maxdp1dh();
        break;
    case cqP2:
        maxGain = chars->Maxdp2dh();
        break;
    case cqDP:
        maxGain = chars->Maxddpdh();
        break;
    default:
        break;
    }
    const Extended limit = UPQCharacteristics::GainLimit();
    const Extended limit2 = UPQCharacteristics::GainLimit2();
    const Extended minH = chars->MinControlH();
    const Extended maxH = chars->MaxControlH();
    const Extended maxQ = GetMaxQ();
    const auto& positions = chars->Positions();
    for (int32_t i = 0; overH && i < tPQCharacteristics::cPositions; ++i) {
        const tAStrokePos& pos = positions[std::size_t(i)];
        // Positions without a calculated point add nothing to the bands, neither an on nor an off.
        if (!pos.Valid) continue;
        try {
            const Extended g = chars->Gain(i, quantity);
            // A largest gain of exactly 0 means there is no gain curve to shade, and a missing
            // gain cannot be placed on the axis.
            if (maxGain == 0 || !IsAvail(g)) continue;
            // At the lower end or beside an invalid position the point's own gain stands in for
            // the missing neighbour. The neighbour rule then holds by itself: with a limit of 2
            // and a gain of 5 at index 0, gp is 5 as well and the point counts as high.
            const Extended gp =
                i > 0 && positions[std::size_t(i - 1)].Valid ? chars->Gain(i - 1, quantity) : g;
            // The bound keeps i + 1 at 100 or below. A valid neighbour whose gain is missing is
            // passed on as it is, and HighGainAt then ignores it.
            const Extended gn =
                i < 100 && positions[std::size_t(i + 1)].Valid ? chars->Gain(i + 1, quantity) : g;
            const bool high = HighGainAt(g, gp, gn, limit);
            const bool veryHigh = HighGainAt(g, gp, gn, limit2);
            // Without both limits of the control range every position counts as outside, so no
            // tuning area is drawn. The high-gain bands do not depend on the range and can reach
            // beyond it.
            const bool outside = !IsAvail(minH) || !IsAvail(maxH) || pos.h < minH || pos.h > maxH;
            // Tuning excludes high gain, so the recommended area and the high-gain band cannot
            // claim the same position.
            const bool tuning = !outside && !high;
            // Strokes are held in percent but drawn as a fraction: 45 becomes 0.45. The flow is
            // likewise drawn as a share of the largest flow.
            const Extended h = pos.h / 100;
            const Extended q = IsAvail(pos.qm) && IsAvail(maxQ) && maxQ != 0 ? pos.qm / maxQ : NA();
            // Off is reported as well as on, so that the band learns where a shaded stretch ends.
            // A missing X skips the position for this band alone; a point without flow can still
            // shade over the stroke.
            const auto mark = [&](TBandSeries* Band, const QXYSeries* Guide, Extended X, bool On) {
                if (!IsAvail(X)) return;
                if (On)
                    Band->SwitchOn(Guide, X, g);
                else
                    Band->SwitchOff(Guide, X, g);
            };
            mark(tuningH, overH, h, tuning);
            mark(SeriesTuningAreaQ, overQ, q, tuning);
            mark(highH, overH, h, high);
            mark(SeriesHighGainQ, overQ, q, high);
            mark(veryHighH, overH, h, veryHigh);
            mark(SeriesVeryHighGainQ, overQ, q, veryHigh);
        } catch (const Exception& E) {
            // A failing position is reported with its index and the loop goes on with the next
            // one, so one bad point does not cost the rest of the bands.
            YRKComCtrls::YRKMessageDlg(
                Tr("Error initializing curves. Index: %1, Error: %2").arg(i).arg(E.Message()),
                mtWarning, {mbOK}, 0);
        }
    }

    // The tuning point and the comparison need the optimal control stroke.
    const bool tunable = IsAvail(chars->OptControlH()) && quantity != cqNA;
    // This is provisional: both actions are disabled again further down if the controllability
    // index turns out to be missing.
    ActionTuningPoint->setEnabled(tunable);
    ActionCompareChars->setEnabled(tunable);
    if (!tunable) SetTuned(false);

    // The axes.
    const Extended flowGainMax = quantity == cqQmPropDp ? chars->MaxDQ2DH() : chars->MaxDQDH();
    // The axis reaches at least 2 and grows with the largest flow gain and the largest reliability
    // index, which share it. A gain of 3.4 and an index of 1.2 give 3.4; a gain of 0.8 and an
    // index of 1.2 give 2.
    Extended axisMax = 2;
    if (IsAvail(flowGainMax)) axisMax = std::max(axisMax, flowGainMax);
    if (IsAvail(chars->MaxRi())) axisMax = std::max(axisMax, chars->MaxRi());
    chars->SetMaxAxisDQDH(axisMax);
    // The flag compares the plain maximum with the limit, without the neighbour rule of the bands.
    // It must be set before WriteControlMessages, which reads it back for the high-gain message.
    switch (quantity) {
    case cqQmPropDp:
        chars->SetHighGain(chars->MaxDQ2DH() > limit);
        break;
    case cqQmPropDp2:
        chars->SetHighGain(chars->MaxDQDH() > limit);
        break;
    case cqP1:
    case cqP2:
    case cqDP:
        // A missing maximum gives the same minimum span of 2 as a small one.
        chars->SetMaxAxisDPDH(IsAvail(maxGain) ? std::max<Extended>(2, maxGain) : 2);
        chars->SetHighGain(maxGain > limit);
        break;
    case cqNA:
        break;
    }
    const TEPhase phase = TEPhase(ListStatus(copy, "Phase"));
    // Both mixed phases count as liquid here, which affects the lower bound of the noise axis.
    const bool liquidOr2 = phase == phLiquid || phase == phMixPhaseV || phase == phMixPhaseG;
    ScaleStrokeAxis(chars->Maxh() / 100);
    // The order of these two calls matters. Under pressure control with the reliability curve
    // visible, both scale the right axis of the static pressure chart, and the later pressure-gain
    // range is the one that stays.
    ScaleDQDHGainAxis(chars->MaxAxisDQDH());
    ScaleDPDHGainAxis(chars->MaxAxisDPDH());
    // The noise axis ends at this floor or higher: with gas, a maximum of 112 still gives 130,
    // while 140 gives 140.
    const Extended noiseFloor = liquidOr2 ? 100 : 130;
    ScaleNoiseAxis(IsAvail(chars->MaxLa()) ? std::max(chars->MaxLa(), noiseFloor) : noiseFloor);

    // The control text.
    if (Checked(copy, "RecommendChar")) {
        // Pressure control shows its own text alone; flow control adds the recommended
        // characteristic.
        if (pressure)
            dxBarStaticControl->setText(TextOf(copy, "PressureControl"));
        else
            dxBarStaticControl->setText(
                Tr("%1 - Empfehlung: %2")
                    .arg(TextOf(copy, "Control"), TextOf(copy, "RecommendedCharacteristic")));
    } else {
        dxBarStaticControl->setText(Tr("(Keine Regelgroesse gewaehlt)"));
    }

    // Keep this ahead of the shading, the index test and the stored results, which read the
    // outcome of the control evaluation.
    chars->CalculateControlability();
    if (quantity != cqNA) ControlRangeShading(chars);
    // A control range without shade has no legend entry either.
    for (TBandSeries* s :
         {SeriesControlRange, SeriesControlRangeP, SeriesControlRangeQ, SeriesControlRangeX})
        s->setVisible(!s->Points().isEmpty());
    if (quantity != cqNA) {
        // An optimal stroke alone is not enough. Without an index the earlier release of both
        // actions is taken back, and leaving the tuned state also restores the normal curves.
        if (!IsAvail(chars->ControlabilityIndexR())) {
            ActionCompareChars->setEnabled(false);
            ActionTuningPoint->setEnabled(false);
            SetTuned(false);
        }
        WriteControlMessages(chars, quantity);
    }
    // This also runs without a control quantity, because the reliability result does not depend on
    // one.
    WriteControlResults(chars);
    SetControlToolbar(chars, quantity);
    SetRiToolbar(chars);

    // The reliability window.
    FormRiDetails()->SetRiCharInfo(chars->ReliabilityInfo());
    // The maps are reset, then marked, then refreshed once, so cells used by an earlier
    // characteristic do not stay marked.
    FormRiDetails()->ResetMaps();
    for (const tAStrokePos& pos : positions)
        if (pos.Valid && pos.RiInfo.SC.r >= 0 && pos.RiInfo.SC.c >= 0)
            FormRiDetails()->SetGrayImagesUsed(pos.RiInfo.SC.c, pos.RiInfo.SC.r);
    FormRiDetails()->RefreshMaps();
    // CheckForRiDetails must stay the first operand: it also enables or disables the action, and
    // that has to happen even when the details are not shown.
    if (CheckForRiDetails() && fShowRiDetails) RefreshRiDetails(true);
}

// Shades what lies outside the control range and leaves the range itself clear. With limits of 20
// and 80 and a largest stroke of 100, the shade runs from 0 to 0.2 and from 0.8 to 1. On an early
// return the series stay empty, and the caller then hides them.
void TFormPressureCurves::ControlRangeShading(tPQCharacteristics* Chars) {
    TCalcItem* range = ItemOf(Chars->SCMCopy(), "ControlRange");
    if (!range || !range->GetIsUsed()) return;
    const Extended h1 = Chars->GetCiRh1();
    const Extended h2 = Chars->GetCiRh2();
    if (!IsAvail(h1) || !IsAvail(h2)) return;
    const double up = TBandSeries::cAbove;
    const double off = TBandSeries::cOff;
    const double x1 = double(h1 / 100), x2 = double(h2 / 100);
    const double maxH = double(GetMaxH() / 100);
    for (TBandSeries* s : {SeriesControlRange, SeriesControlRangeP, SeriesControlRangeX}) {
        s->AddPoint(0, up);
        s->AddPoint(x1, up);
        // Two points at the same x form the vertical edge; with one of them missing, the shade
        // would taper off as a slope.
        s->AddPoint(x1, off);
        s->AddPoint(x2, off);
        s->AddPoint(x2, up);
        s->AddPoint(maxH, up);
    }
    // Over the flow: the flows of the two stroke limits.
    const auto& positions = Chars->Positions();
    const Extended maxQ = GetMaxQ();
    const int32_t i1 = Chars->IndexOfH(h1);
    const int32_t i2 = Chars->IndexOfH(h2);
    const auto flowAt = [&](int32_t i) {
        const Extended qm = positions[std::size_t(i)].qm;
        return IsAvail(qm) && IsAvail(maxQ) && maxQ != 0 ? qm / maxQ : NA();
    };
    // Searches upward from the lower limit for the first valid position with a flow, because the
    // limit itself may lie on a position that could not be calculated.
    Extended q1 = NA();
    for (int32_t i = i1; i <= i2 && !IsAvail(q1); ++i)
        if (positions[std::size_t(i)].Valid) q1 = flowAt(i);
    const Extended q2 = flowAt(i2);
    // If a flow is missing, only the shade over the flow is left out; the three stroke series
    // filled above remain.
    if (!IsAvail(q1) || !IsAvail(q2)) return;
    SeriesControlRangeQ->AddPoint(0, up);
    SeriesControlRangeQ->AddPoint(double(q1), up);
    SeriesControlRangeQ->AddPoint(double(q1), off);
    SeriesControlRangeQ->AddPoint(double(q2), off);
    SeriesControlRangeQ->AddPoint(double(q2), up);
    // The flow axis is normalised to the largest flow, so its end is 1 and needs no lookup as the
    // stroke does.
    SeriesControlRangeQ->AddPoint(1.0, up);
}

// Brings the messages into line with the current evaluation. Each number is removed before it may
// be created again, so repeated runs do not pile up messages and a condition that has gone takes
// its message along.
void TFormPressureCurves::WriteControlMessages(tPQCharacteristics* Chars,
                                               tControlQuantity Quantity) {
    TCalcMessageContainer* container = Chars->CMC();
    TCustomSCM3ControlValves* clone = Chars->SCMClone();
    if (!container || !clone) return;
    TCalcItem* optimization = ItemOf(clone, "Optimization");
    if (!optimization) return;
    TCalcModule* module = optimization->CalcModule();
    TCalcItem* gain = clone->GetControledGain();
    // The check returns true when the operating points are in order, hence the negation.
    const bool opsNoControl = !Chars->CheckOpsControl();
    const auto remove = [&](int32_t No) { container->RemoveMessagesOf(module, nullptr, No); };
    const auto create = [&](int32_t No, bool WithGain) {
        // Without a gain item the message falls back to the optimisation item alone instead of
        // being dropped.
        if (WithGain && gain) {
            TCalcItem* items[2] = {optimization, gain};
            container->CreateMessage(No, items, {}, CompCalcLink::cNormal);
        } else {
            TCalcItem* items[1] = {optimization};
            container->CreateMessage(No, items, {}, CompCalcLink::cNormal);
        }
    };
    const bool pressure = PressureControl(Quantity);
    container->BeginUpdate();
    // The second function closes the update even if creating a message throws; otherwise the
    // container would stay locked after BeginUpdate.
    CompCalcLink::TryFinally(
        [&] {
            remove(cMsgNotTuningPoint);
            remove(cMsgHighGain);
            remove(cMsgOpsNoControl);
            if (opsNoControl) create(cMsgOpsNoControl, false);
            if (Chars->OpsNotTuningPoint()) create(cMsgNotTuningPoint, true);
            if (Chars->HighGain()) create(cMsgHighGain, true);
            remove(cMsgChokedArea);
            // Choked flow is reported only where the pressure behind the valve enters the
            // controlled quantity, that is for P2 and DP.
            if (Chars->ChokedFlowArea() && (Quantity == cqP2 || Quantity == cqDP))
                create(cMsgChokedArea, false);
            remove(cMsgPressuresConstant);
            remove(cMsgP1Constant);
            remove(cMsgP2Constant);
            // With both pressures constant, one common message replaces the two single ones under
            // pressure control. Under flow control the else branch runs but creates nothing, since
            // its tests ask for cqP1 or cqP2.
            if (Chars->p1constant() && Chars->p2constant() && pressure) {
                create(cMsgPressuresConstant, false);
            } else {
                if (Chars->p1constant() && Quantity == cqP1) create(cMsgP1Constant, false);
                if (Chars->p2constant() && Quantity == cqP2) create(cMsgP2Constant, false);
            }
        },
        [&] { container->EndUpdate(true); });
    // Refreshing comes after the update is closed, so the list is rebuilt once with the final set.
    container->Refresh(true);
}

void TFormPressureCurves::WriteControlResults(tPQCharacteristics* Chars) {
    TCustomSCM3ControlValves* copy = Chars->SCMCopy();
    const tControlQuantity quantity = ControlQuantity();
    // The results are plain values: the copy's largest flow and valve
    // authority stay as current as they were.
    QScopedValueRollback<bool> check(CompCalcLink::CheckOutputParameter, false);
    const UPQCharacteristics::TQMaxState qMaxState = UPQCharacteristics::TQMaxState::Of(copy);
    // The guard is declared after the rollback and therefore runs before it: the saved state is
    // put back while output checking is still switched off, and only then does checking return.
    // Swapping the two declarations would reverse that.
    const auto keep = qScopeGuard([&] { qMaxState.ApplyTo(copy); });
    // Without a control quantity the tuning stroke and the index keep the values they had; the
    // reliability result below is written in either case.
    if (quantity != cqNA) {
        if (TCalcParameter* hTP = Param(copy, "hTP")) hTP->SetValue(Chars->OptControlH());
        if (TCalcParameter* ci = Param(copy, "Ci")) ci->SetValue(Chars->ControlabilityIndexR());
    }
    const tRiInfos info = Chars->ReliabilityInfo();
    if (auto* riChar = qobject_cast<tRiOutputParameter*>(ItemOf(copy, "RiChar"))) {
        // The description receives the full information before the plain value is set, so that
        // both belong to the same evaluation by the time the comments are assigned.
        riChar->GetRiDescription()->SetRiInfo(info);
        riChar->SetValue(info.RiValue);
        riChar->AssignComments(tReliability::BuildRiItemsString(info) + u'\r' +
                               Tr(rsEmpfVentilklasse) + QStringLiteral(": ") +
                               Chars->ReliabilitySuggestion());
    }
}

// With no control quantity the index field is hidden and its old text stays behind, out of sight.
// Otherwise text, hint and range title are renewed together, as the hint and the title quote the
// same range.
void TFormPressureCurves::SetControlToolbar(tPQCharacteristics* Chars, tControlQuantity Quantity) {
    TCustomSCM3ControlValves* copy = Chars->SCMCopy();
    const Extended ci = Chars->ControlabilityIndexR();
    if (Quantity == cqNA) {
        FCiRItem->setVisible(false);
        return;
    }
    FCiRItem->setVisible(IsAvail(ci));
    const QString text = BasicProc::PanelText(QStringLiteral("Ci"), ci, QString(), 2);
    dxBarStaticCiR->setText(text);
    dxBarStaticCiR->setToolTip(CaptionOf(copy, "Ci") + u' ' + text + QStringLiteral("\n(") +
                               ControlRangeText() + u')');
    SetControlRangeTitle();
}

QString TFormPressureCurves::ValveClassText(bool LongHardClass) const {
    TCustomSCM3ControlValves* copy = GetCharSCMCopy();
    if (!copy) return QString();
    QString text = Rtl::Translate(TextOf(copy, "ValveClass"));
    const teCvHardClass hard = copy->RealHardClass();
    // Hard classes below 2 add nothing, so the result is then the plain valve class. From 2 on the
    // caption follows after a comma, in the short form for the toolbar and the long form for the
    // reliability window.
    if (int32_t(hard) >= 2) {
        const auto& captions =
            LongHardClass ? BasicDecl::cCVHardClass : BasicDecl::cCVHardClassShort;
        text += QStringLiteral(", ") + Rtl::Translate(QString::fromUtf16(captions[hard]));
    }
    return text;
}

// The index and the valve class are shown independently of each other: a valve with a class but no
// index still shows its class.
void TFormPressureCurves::SetRiToolbar(tPQCharacteristics* Chars) {
    TCustomSCM3ControlValves* copy = Chars->SCMCopy();
    const tRiInfos info = Chars->ReliabilityInfo();
    FRiItem->setVisible(IsAvail(info.RiValue));
    const QString ri = BasicProc::PanelText(QStringLiteral("Ri"), info.RiValue, QString(), 2);
    dxBarStaticRi->setText(ri);
    QString hint =
        CaptionOf(copy, "Relii") + u' ' + ri + u'\n' + tReliability::BuildRiItemsString(info);
    TCalcItem* range = ItemOf(copy, "ControlRange");
    // The range is quoted only when the item is in use, as the text would otherwise name a range
    // that was not applied.
    if (range && range->GetIsUsed()) hint += QStringLiteral("\n(") + ControlRangeText() + u')';
    dxBarStaticRi->setToolTip(hint);
    TCalcItem* valveClass = ItemOf(copy, "ValveClass");
    const bool withClass = valveClass && !valveClass->GetDisplayText().isEmpty();
    FReliabilityItem->setVisible(withClass);
    const QString caption = ValveClassText(false);
    dxBarStaticReliability->setText(caption);
    dxBarStaticReliability->setToolTip(Tr(rsVentilklasse) + QStringLiteral(": ") + caption);
}

// ---- tuning point and control series ------------------------------------------------

void TFormPressureCurves::CalculateTuningPoint() {
    for (QScatterSeries* s : {SeriesTuningPointH, SeriesTuningPointP, SeriesTuningPointQ}) {
        // Markers and labels are cleared before the first test, so a characteristic without an
        // optimal stroke does not keep the previous tuning point.
        s->clear();
        YRKExtCtrls::SetPointLabels(s, {});
    }
    tPQCharacteristics* chars = PQCharacteristics();
    if (!chars || !IsAvail(chars->OptControlH())) return;
    const tAStrokePos& pos = chars->Positions()[std::size_t(chars->IndexOfH(chars->OptControlH()))];
    // A stroke point without values carries no marker.
    if (!pos.Valid) return;
    const QString label = Tr("T ");
    if (IsAvail(pos.h)) {
        for (QScatterSeries* s : {SeriesTuningPointH, SeriesTuningPointP}) {
            // The marker sits on the axis at height 0 and shows just the position. The label list
            // holds one entry for the one point and has to be set after it was added.
            s->append(double(pos.h / 100), 0);
            YRKExtCtrls::SetPointLabels(s, {label});
        }
    }
    const Extended maxQ = GetMaxQ();
    // The flow marker has its own condition: without a usable largest flow it is missing while the
    // stroke markers remain.
    if (IsAvail(pos.qm) && IsAvail(maxQ) && maxQ != 0) {
        SeriesTuningPointQ->append(double(pos.qm / maxQ), 0);
        YRKExtCtrls::SetPointLabels(SeriesTuningPointQ, {label});
    }
}

// Derives the visibility of the series from the tuned state and the control quantity of the copy.
// Some lines read the visibility set a few lines earlier, so their order counts. Without a copy
// the gain curves are hidden and the pressure curves over the stroke stay.
void TFormPressureCurves::CheckControlSeries() {
    TCustomSCM3ControlValves* copy = GetCharSCMCopy();
    tPQCharacteristics* chars = PQCharacteristics();
    const bool flow = copy && copy->GetControlFlow();
    const bool dp = copy && copy->GetControlDP();
    const bool dp1 = copy && copy->GetShowDP1DH();
    const bool dp2 = copy && copy->GetShowDP2DH();
    const bool ddp = copy && copy->GetShowDdPDH();
    // The chart over the flow has two faces: tuned, it shows gains and bands; otherwise it shows
    // the pressure curves. The three following lines take their state from this one, so it must
    // come first.
    SeriesTuningAreaQ->setVisible(FTuned);
    SeriesHighGainQ->setVisible(SeriesTuningAreaQ->isVisible());
    SeriesVeryHighGainQ->setVisible(SeriesTuningAreaQ->isVisible());
    SeriesPOverQ->setVisible(!SeriesTuningAreaQ->isVisible());
    SeriesPtotOverQ->setVisible(!SeriesTuningAreaQ->isVisible() && Checked(copy, "UseResistors"));
    SeriesDQOverQ->setVisible(FTuned && flow);
    Seriesdq2dhoverq->setVisible(FTuned && dp);
    Seriesdp1dhOverQ->setVisible(FTuned && dp1);
    Seriesdp2dhOverQ->setVisible(FTuned && dp2);
    SeriesddpdhOverQ->setVisible(FTuned && ddp);
    SeriesQmOverH->setVisible(!dp);
    // The flow gain accompanies the flow curve and therefore disappears when the curve for control
    // by differential pressure takes its place.
    SeriesDQoverH->setVisible(SeriesQmOverH->isVisible() && flow);
    SeriesQm2OverH->setVisible(dp);
    Seriesdq2dhoverh->setVisible(dp);
    Seriesdp1dhOverH->setVisible(dp1);
    Seriesdp2dhOverH->setVisible(dp2);
    SeriesddpdhOverH->setVisible(ddp);
    SeriesP1OverH->setVisible(!ddp);
    SeriesP2overH->setVisible(!ddp);
    Seriesp1minusdpXc->setVisible(!ddp && chars && chars->ShowDpXc());
    Seriesp1minusdpc->setVisible(!ddp && chars && chars->ChokedFlowArea());
    Seriesdpoverh->setVisible(ddp);
    // This relies on the three pressure-gain curves having been set above. The noise curve further
    // down and ScaleNoiseAxis depend on it in turn.
    SeriesTuningPointP->setVisible(Seriesdp1dhOverH->isVisible() || Seriesdp2dhOverH->isVisible() ||
                                   SeriesddpdhOverH->isVisible());
    SeriesTuningPointH->setVisible(flow || dp);
    SeriesTuningPointQ->setVisible(SeriesTuningPointH->isVisible() ||
                                   SeriesTuningPointP->isVisible());
    // The noise curve gives way to the pressure gains, because both would need the right axis of
    // the dynamic pressure chart. A maximum equal to -NA() counts as no noise value.
    SeriesLAQ1overH->setVisible(!SeriesTuningPointP->isVisible() && chars &&
                                chars->MaxLa() != -NA());
    // The bands of the gains go with their curves.
    for (TBandSeries* s : {SeriesTuningArea, SeriesHighGain, SeriesVeryHighGain})
        s->setVisible(flow || dp);
    for (TBandSeries* s : {SeriesTuningAreaP, SeriesHighGainP, SeriesVeryHighGainP})
        s->setVisible(dp1 || dp2 || ddp);
    // Making a series visible brings its legend marker back, so the tuning points are taken out of
    // the legend again at the end.
    for (QScatterSeries* s : {SeriesTuningPointH, SeriesTuningPointP, SeriesTuningPointQ})
        for (QLegendMarker* marker : s->chart()->legend()->markers(s))
            marker->setVisible(false);
    // The titles come last, once the visibility of the curves is settled.
    BuildAxisTitles();
}

// Turning the tuned state on fixes the ruler at the optimal stroke; turning it off leaves the
// ruler where it is. An unchanged value returns at once, which spares the redraw when the
// evaluation merely confirms the state.
void TFormPressureCurves::SetTuned(bool Value) {
    if (Value == FTuned) return;
    // The flag has to change before CheckControlSeries, which reads it to choose the curves.
    FTuned = Value;
    ActionTuningPoint->setChecked(Value);
    CheckControlSeries();
    tPQCharacteristics* chars = PQCharacteristics();
    if (Value && chars && IsAvail(chars->OptControlH())) {
        if (!FixedRuler()) SetFixedRuler(true);
        SetRulerH(chars->OptControlH());
    }
    DrawCrosses();
}

// ---- axes ---------------------------------------------------------------------------

void TFormPressureCurves::ScaleAxes(const QList<TYRKChartAxis*>& Axes,
                                    const QList<TYRKChart*>& Charts, Extended Value) {
    // Written as a negated comparison so that NaN, for which each comparison is false, is rejected
    // together with values above 1E10.
    if (!(Value <= 1E10L)) throw EMathError(QStringLiteral("Scale Axis Range Check"));
    // A zoom left by the user would otherwise lie over the new range.
    for (TYRKChart* chart : Charts)
        chart->chart()->zoomReset();
    for (TYRKChartAxis* axis : Axes) {
        // Zero hands the axis to automatic scaling and a positive value sets it from 0 to that
        // value. A negative value changes nothing on the axis, though the zoom has already been
        // reset.
        if (Value == 0)
            axis->SetAutomatic(true);
        else if (Value > 0)
            axis->SetMinMax(0, Value);
    }
}

// The static pressure chart is left out because its horizontal axis carries the flow. Top and
// bottom axes are scaled together, so that series on either one line up.
void TFormPressureCurves::ScaleStrokeAxis(Extended Value) {
    QList<TYRKChartAxis*> axes;
    QList<TYRKChart*> charts{YRKChartDynamicPressure, YRKChartModifiers, YRKChartCharacteristics};
    for (TYRKChart* c : charts)
        axes << c->BottomAxis() << c->TopAxis();
    ScaleAxes(axes, charts, Value);
}

void TFormPressureCurves::ScaleDQDHGainAxis(Extended Value) {
    QList<TYRKChart*> charts{YRKChartCharacteristics};
    const tControlQuantity quantity = ControlQuantity();
    // The static pressure chart joins in when its right axis carries flow gains or the reliability
    // curve; under pressure control without that curve its axis is left to the pressure gains.
    if (FlowControl(quantity) || SeriesRiOverQ->isVisible()) charts << YRKChartStaticPressure;
    QList<TYRKChartAxis*> axes;
    for (TYRKChart* c : charts)
        axes << c->RightAxis();
    ScaleAxes(axes, charts, Value);
}

void TFormPressureCurves::ScaleDPDHGainAxis(Extended Value) {
    QList<TYRKChart*> charts{YRKChartDynamicPressure};
    const tControlQuantity quantity = ControlQuantity();
    // The gains over the flow use the chart's one right axis, so it follows this range only under
    // pressure control.
    if (PressureControl(quantity)) charts << YRKChartStaticPressure;
    QList<TYRKChartAxis*> axes;
    for (TYRKChart* c : charts)
        axes << c->RightAxis();
    ScaleAxes(axes, charts, Value);
}

void TFormPressureCurves::ScaleNoiseAxis(Extended Value) {
    QList<TYRKChart*> charts{YRKChartModifiers};
    const tControlQuantity quantity = ControlQuantity();
    // The noise curve sits in whichever chart has its right axis free of the controlled gain: the
    // characteristics chart under pressure control, otherwise the dynamic pressure chart. An
    // invisible curve does not touch that chart's scale.
    if (PressureControl(quantity)) {
        if (SeriesLaQ2overH->isVisible()) charts << YRKChartCharacteristics;
    } else if (SeriesLAQ1overH->isVisible()) {
        charts << YRKChartDynamicPressure;
    }
    QList<TYRKChartAxis*> axes;
    for (TYRKChart* c : charts)
        axes << c->RightAxis();
    ScaleAxes(axes, charts, Value);
}

// ---- control-range bars -------------------------------------------------------------

void TFormPressureCurves::GetControlRangeH(Extended& LeftH, Extended& RightH, Extended& LeftQ,
                                           Extended& RightQ, Extended& LeftExtH,
                                           Extended& RightExtH, Extended& LeftExtQ,
                                           Extended& RightExtQ, Extended AH) {
    // The outputs are zeroed before the early return, so a missing characteristic or ruler
    // position gives ranges of zero width, which DrawControlRange then hides.
    LeftH = RightH = LeftQ = RightQ = LeftExtH = RightExtH = LeftExtQ = RightExtQ = 0;
    tPQCharacteristics* chars = PQCharacteristics();
    if (!chars || fRuler.Index() == -1) return;
    chars->GetControlRangeH(LeftH, RightH, LeftQ, RightQ, LeftExtH, RightExtH, LeftExtQ, RightExtQ,
                            AH);
}

void TFormPressureCurves::HideControlRange(int32_t Bars) {
    const tControlRangeBars& set = ControlRangeBars[std::size_t(Bars)];
    for (QGraphicsRectItem* bar : {set.Optimal, set.Extended, set.ExtendedHigh})
        bar->setVisible(false);
}

// Scale turns the given limits into axis values: 100 for strokes in percent, the largest flow for
// flows. A right limit of 60 with Scale 100 is drawn at 0.6. Guide names the series whose axes are
// used for the mapping to pixels.
void TFormPressureCurves::DrawControlRange(int32_t Bars, TYRKChart* Chart, QXYSeries* Guide,
                                           Extended Left, Extended Right, Extended LeftExt,
                                           Extended RightExt, Extended Scale) {
    QChart* chart = Chart->chart();
    const QRectF plot = chart->plotArea();
    const tControlRangeBars& set = ControlRangeBars[std::size_t(Bars)];
    const auto place = [&](QGraphicsRectItem* Bar, Extended From, Extended To) {
        if (!IsAvail(From) || !IsAvail(To) || !IsAvail(Scale) || Scale == 0) {
            Bar->setVisible(false);
            return;
        }
        // Both ends are clipped to the plot, so a range reaching beyond the visible section does
        // not run over the axis labels.
        const double left = std::max(
            plot.left(), chart->mapToPosition(QPointF(double(From / Scale), 0), Guide).x());
        const double right =
            std::min(plot.right(), chart->mapToPosition(QPointF(double(To / Scale), 0), Guide).x());
        const double height = Bar->data(0).toDouble();
        Bar->setRect(left, plot.bottom() + 1, right - left, height);
        // Bars of one pixel or less are hidden. This also covers negative widths, which arise when
        // the range lies outside the visible section or its limits are reversed.
        Bar->setVisible(right - left > 1);
    };
    // With limits 40 to 70 and extended limits 20 to 85, the small-gain bar covers 70 to 85, the
    // acceptable one 20 to 70 and the optimal one 40 to 70. As the optimal bar lies on top, the
    // acceptable colour remains visible from 20 to 40.
    place(set.ExtendedHigh, Right, RightExt);
    place(set.Extended, LeftExt, Right);
    place(set.Optimal, Left, Right);
}

// The bars over the flow appear for flow and pressure control alike, since that chart serves both.
// The two methods below add a test of the quantity and so draw in one stroke chart at a time.
void TFormPressureCurves::DrawControlRange1(Extended H) {
    tPQCharacteristics* chars = PQCharacteristics();
    if (!FTuned || !chars || !YRKChartStaticPressure->ValidRulerPosition()) {
        HideControlRange(0);
        return;
    }
    Extended lh, rh, lq, rq, leh, reh, leq, req;
    GetControlRangeH(lh, rh, lq, rq, leh, reh, leq, req, H);
    DrawControlRange(0, YRKChartStaticPressure, SeriesP1overQ, lq, rq, leq, req, GetMaxQ());
}

void TFormPressureCurves::DrawControlRange2(Extended H) {
    tPQCharacteristics* chars = PQCharacteristics();
    // The ruler position of the static pressure chart decides here too, although the bars belong
    // to another chart, so the three sets appear and vanish together when the ruler moves.
    if (!FTuned || !chars || !YRKChartStaticPressure->ValidRulerPosition() ||
        !PressureControl(ControlQuantity())) {
        HideControlRange(1);
        return;
    }
    Extended lh, rh, lq, rq, leh, reh, leq, req;
    GetControlRangeH(lh, rh, lq, rq, leh, reh, leq, req, H);
    DrawControlRange(1, YRKChartDynamicPressure, SeriesP1OverH, lh, rh, leh, reh, 100);
}

void TFormPressureCurves::DrawControlRange3(Extended H) {
    tPQCharacteristics* chars = PQCharacteristics();
    if (!FTuned || !chars || !YRKChartStaticPressure->ValidRulerPosition() ||
        !FlowControl(ControlQuantity())) {
        // Hiding is needed and not just returning, because the rectangles persist between drawings
        // and would keep their last place.
        HideControlRange(2);
        return;
    }
    Extended lh, rh, lq, rq, leh, reh, leq, req;
    GetControlRangeH(lh, rh, lq, rq, leh, reh, leq, req, H);
    DrawControlRange(2, YRKChartCharacteristics, SeriesKvOverH, lh, rh, leh, reh, 100);
}

// ---- reliability --------------------------------------------------------------------

QString TFormPressureCurves::RiWarning(Extended Ri) {
    const QString text = BasicProc::PanelText(QStringLiteral("Ri"), Ri, QString(), 2);
    // The limits are tested from the top, so they must rise with their index. A value equal to the
    // upper or middle limit falls into the milder class below it, and one equal to the lowest
    // limit counts as no problem. What remains lies between the lowest and the middle limit and is
    // reported as a long-term problem.
    if (Ri > uReliability::cRiLimits[2]) return WithArgument(rsShortHighReliabilityIssuesV, text);
    if (Ri > uReliability::cRiLimits[1]) return WithArgument(rsShortMidReliabilityIssuesV, text);
    if (Ri <= uReliability::cRiLimits[0]) return WithArgument(rsShortNoReliabilityIssuesV, text);
    return WithArgument(rsShortLowReliabilityIssuesV, text);
}

bool TFormPressureCurves::CheckForRiDetails() {
    tPQCharacteristics* chars = PQCharacteristics();
    // A maximum of either NA() or -NA() counts as missing, so both signs are tested.
    const bool possible = chars && chars->MaxRi() != -NA() && IsAvail(chars->MaxRi());
    ActionReliability->setEnabled(possible);
    return possible;
}

void TFormPressureCurves::SetShowRiDetails(bool Value) {
    tPQCharacteristics* chars = PQCharacteristics();
    const bool wanted = Value && chars && IsAvail(chars->ReliabilityInfo().RiValue);
    // A request that cannot be met, such as showing details without an index, ends up here as
    // well. The mark is then reset, because the click has already changed it.
    if (wanted == fShowRiDetails) {
        ActionReliability->setChecked(fShowRiDetails);
        return;
    }
    fShowRiDetails = wanted;
    ActionReliability->setChecked(wanted);
    if (wanted) {
        // A largest index of 0 means there is nothing notable to show. The message then offers the
        // detailed analysis as an option, and the window opens only if the user takes it.
        bool show = chars->MaxRi() > 0;
        if (!show) {
            bool detailed = false;
            YRKComCtrls::YRKMessageDlg(
                Tr("Es liegen keine besonderen Probleme vor, die die Zuverlaessigkeit des "
                   "Ventils einschraenken."),
                mtInformation, {mbOK}, 0, detailed, QString(),
                Tr("Detaillierte Zuverlaessigkeitsanalyse"));
            show = detailed;
        }
        if (show) {
            FormRiDetails()->show();
            // This follows show(), because RefreshRiDetails links and fills the details only while
            // the window is visible.
            RefreshRiDetails(true);
        } else {
            // Declining the offer takes back the state set above, so the next click asks again.
            fShowRiDetails = false;
            ActionReliability->setChecked(false);
        }
    } else {
        // The close handler is emptied while the window is closed from here and restored at the
        // end of the block, so closing from code does not come back into this method.
        const QScopedValueRollback<std::function<void()>> quiet(FormRiDetails()->OnFormClose,
                                                                nullptr);
        FormRiDetails()->close();
        FormRiDetails()->LinkCalcSource(nullptr);
    }
}

TFormRiDetails* TFormPressureCurves::FormRiDetails() const {
    if (!fFormRiDetails) {
        // The reliability window with its two charts is made on first use:
        // most windows never show it, and its charts were laid out with
        // every control-valve window.
        auto* self = const_cast<TFormPressureCurves*>(this);
        self->fFormRiDetails = new TFormRiDetails(self);
        // When the user closes the window, this switches the state and the check mark off as well.
        // The flag is tested first, so a close after the state was already cleared does nothing.
        self->fFormRiDetails->OnFormClose = [self] {
            if (self->fShowRiDetails) self->SetShowRiDetails(false);
        };
    }
    return fFormRiDetails;
}

void TFormPressureCurves::RefreshRiDetails(bool ClearFirst) {
    tPQCharacteristics* chars = PQCharacteristics();
    // Clearing happens even without a characteristic, so old details do not remain in the window.
    if (ClearFirst) FormRiDetails()->ClearDetails();
    if (!chars) return;
    TCustomSCM3ControlValves* copy = chars->SCMCopy();
    FormRiDetails()->SetRiCharInfo(chars->ReliabilityInfo());
    FormRiDetails()->SetTexts(TextOf(copy, "ValveType"), ControlRangeText(), ValveClassText(true));
    // A hidden window is given its texts but no source, so it does not follow a calculation nobody
    // sees; SetShowRiDetails calls again after showing it.
    if (FormRiDetails()->isVisible()) {
        FormRiDetails()->LinkCalcSource(chars->SCMClone());
        FormRiDetails()->SetSeatValue(copy->SeatValue());
        FormRiDetails()->RefreshDetails();
    }
}

tControlQuantity TFormPressureCurves::ControlQuantity() const {
    tPQCharacteristics* chars = PQCharacteristics();
    return chars ? chars->GetControlQuantity() : cqNA;
}

// First lets the user choose characteristics in a wizard, then calculates them and shows the
// comparison. Cancelling, or choosing none, ends it before anything is calculated.
void TFormPressureCurves::ActionCompareCharsExecute() {
    tPQCharacteristics* shown = PQCharacteristics();
    TCharacteristicList list;
    for (int i = 0; i < ComboBoxChars()->count(); ++i) {
        // The list stores its objects as integers made from tCharacteristics pointers, so they
        // must be read back as exactly that type; dynamic_cast then keeps just the kind that can
        // be compared.
        auto* chars = dynamic_cast<tPQCharacteristics*>(
            reinterpret_cast<tCharacteristics*>(ComboBoxChars()->itemData(i).value<quintptr>()));
        if (chars) list.append({ComboBoxChars()->itemText(i), chars});
    }
    TFormSelecForCiCompare wizard(this);
    const QString helpFile = OwnerForm() ? OwnerForm()->HelpFileName() : QString();
    wizard.SetHelpFileName(helpFile);
    wizard.InitData(shown, list, [this] { return GenerateChar(); });
    if (ExecuteDialog(wizard) != QDialog::Accepted || wizard.GetSelectedCharCount() < 1) return;

    TCustomSCM3ControlValves* copy = GetCharSCMCopy();
    TFormCompareChars compare(this);
    compare.SetHelpFileName(helpFile);
    compare.setWindowTitle(Tr("Static controllability index"));
    // The list status is limited to 0 to 3 before the cast, so a status outside that span cannot
    // become an undefined range.
    compare.SetControlRange(teControlRange(std::clamp(ListStatus(copy, "ControlRange"), 0, 3)));
    compare.SetShowRiValues(!qobject_cast<TSCMCVMixPhase*>(copy));
    const int32_t quantity = shown ? int32_t(shown->GetControlQuantity()) : 0;
    // The test takes cqP1 to cqDP as one unbroken block of the enumeration, so a new quantity
    // placed between them would be labelled as pressure control.
    compare.SetControlText(quantity >= cqP1 && quantity <= cqDP ? TextOf(copy, "PressureControl")
                                                                : TextOf(copy, "Control"));
    const bool all = wizard.GetCompareChars();
    for (int32_t i = 0; i < wizard.GetSelectedCharCount(); ++i) {
        tPQCharacteristics* chars = wizard.GetSelectedChar(i);
        if (!chars) continue;
        // A false result ends the loop, not just this entry. The characteristics added before it
        // stay, and the comparison still opens with them.
        if (all && !chars->CalculateAllCis()) break;
        compare.Add(chars, all);
    }
    compare.SetCompareChars(all);
    compare.ExpandAll();
    compare.SetAutoSize(true);
    ExecuteDialog(compare);
}
