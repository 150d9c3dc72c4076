#include "windows/thermodynamics/fShowGraphicsGERG.h"

#include "base/controls/YRKExtCtrlsChart.h"
#include "base/controls/YRKStdCtrlsComboBox.h"
#include "base/declarations/MathUtil.h"
#include "base/forms/YRKComCtrls.h"
#include "base/rtl/Exceptions.h"
#include "base/rtl/Translate.h"
#include "base/units/CalcUnit.h"
#include "core/framework/CompCalcLinkMultiSwitches.h"
#include "core/framework/CompCalcLinkParamKinds.h"
#include "core/framework/CompCalcLinkSwitches.h"
#include "core/graphs/UStdGraphSettings.h"
#include "core/graphs/fAxisOptions.h"
#include "core/substances/UDBPropertyInterface.h"
#include "modules/thermodynamics/SCMRUB.h"
#include "windows/thermodynamics/fShowGraphicsRUB.h"

#include <QAction>
#include <QScopeGuard>
#include <QtCharts/QChart>
#include <QtCharts/QLegend>
#include <QtCharts/QLegendMarker>
#include <QtCharts/QLineSeries>
#include <QtCharts/QScatterSeries>

using MathUtil::IsAvail;

namespace {

QString Tr(const char* Text) {
    return Rtl::Translate(QString::fromUtf8(Text));
}

const char* const cHiddenActions[] = {
    "ActionAutomatic",   "ActionFreezeGraphics", "ActionRemoveStored", "ActionUseZAxis",
    "ActionApplyValues", "ActionFlipParameters", "ActionCancel",       "ActionCalculate"};

bool Available(double Value) {
    return IsAvail(Extended(Value)) && !uGERG2004::IsGERGNa(Value);
}

} // namespace

int32_t fShowGraphicsGERG::SplitEnvelope(const tGERGPoints& Temperatures,
                                         const tGERGPoints& Pressures, Extended MaxTemperature,
                                         tValueArrayItem& Upper, tValueArrayItem& Lower) {
    using fShowGraphicsRUB::AddPointTo;
    bool upper = false;
    int32_t taken = 0;
    for (size_t i = 0; i < Temperatures.size(); ++i) {
        const double t = Temperatures[i], p = Pressures[i];
        if (!Available(t) || !Available(p) || p == 0) break;
        const Extended x = Extended(t) - 273.15L, y = Extended(p) * 10;
        ++taken;
        if (!upper && IsAvail(MaxTemperature) && x >= MaxTemperature) {
            // The hottest point closes the lower branch and opens the upper one.
            AddPointTo(Lower, x, y, 0);
            upper = true;
        }
        AddPointTo(upper ? Upper : Lower, x, y, 0);
    }
    return taken;
}

TFormShowGraphicsGERG::TFormShowGraphicsGERG(QWidget* AOwner) : TFormShowGraphics(AOwner) {
    setObjectName(QStringLiteral("FormShowGraphicsGERG"));
    SetMaxNoOfPoints(100);
    for (const char* name : cHiddenActions)
        if (QAction* action = FindAction(QLatin1String(name))) action->setVisible(false);
    ComboBoxX()->setEnabled(false);
    ComboBoxZ()->setEnabled(false);
    if (QWidget* panel = PanelX()) panel->setVisible(false);
    SeriesCriticalData = new QScatterSeries(this);
    SeriesCriticalData->setObjectName(QStringLiteral("SeriesCriticalData"));
    SeriesCriticalData->setName(Tr("Kritischer Punkt"));
    SeriesCriticalData->setMarkerShape(QScatterSeries::MarkerShapeCircle);
    SeriesInputData = new QScatterSeries(this);
    SeriesInputData->setObjectName(QStringLiteral("SeriesInputData"));
    SeriesInputData->setName(Tr("Eingabepunkt"));
    SeriesInputData->setMarkerShape(QScatterSeries::MarkerShapeRectangle);
    SeriesInputData->setPointLabelsVisible(true);
    SeriesInputData->setPointLabelsFormat(QStringLiteral("@xPoint; @yPoint"));
    for (QScatterSeries* series : {SeriesCriticalData, SeriesInputData}) {
        Chart()->AddSeries(series);
        series->setVisible(false);
    }
    SetAutomatic(false);
}

void TFormShowGraphicsGERG::showEvent(QShowEvent* Event) {
    TFormShowGraphics::showEvent(Event);
    SeriesCriticalData->setMarkerSize(Scale(4) * 2);
    SeriesInputData->setMarkerSize(Scale(3) * 2);
}

TSCMRUB* TFormShowGraphicsGERG::Clone() const {
    return qobject_cast<TSCMRUB*>(CalcModuleClone());
}

void TFormShowGraphicsGERG::CalcBounds(Extended& Lower, Extended& Upper, bool /*Flag*/,
                                       const TCalcParameter* /*Parameter*/) const {
    Lower = 0;
    TSCMRUB* clone = Clone();
    const Extended pc = clone ? clone->Pc()->GetValue() : MathUtil::NA();
    Upper = IsAvail(pc) ? 2 * pc : MathUtil::NA();
}

QString TFormShowGraphicsGERG::ModifyCaption(const QString& Text, bool Changed) const {
    const QString caption = TFormShowGraphics::ModifyCaption(Text, Changed);
    TSCMRUB* clone = Clone();
    if (!clone) return caption;
    return caption + QStringLiteral(" - ") + Rtl::Translate(clone->Concentration()->GetText());
}

void TFormShowGraphicsGERG::SetAutomatic(bool /*Value*/) {
    TFormShowGraphics::SetAutomatic(false);
}

void TFormShowGraphicsGERG::SetCalculationChanged(bool /*Value*/) {
    TFormShowGraphics::SetCalculationChanged(false);
}

void TFormShowGraphicsGERG::SetShowLegend(bool Value) {
    TFormShowGraphics::SetShowLegend(Value);
    Chart()->SetLegendVisible(Value && NoOfCurves() > 1);
    Chart()->SetLegendCaptionVisible(Value && UseZAxis());
}

void TFormShowGraphicsGERG::NewSettings() {
    TFormShowGraphics::NewSettings();
    if (TStdGraphSettings* settings = Settings()) settings->SetWantCheckValid(false);
}

void TFormShowGraphicsGERG::RangeChanged(bool ForZ) {
    if (ForZ) SetUseIsoLines(false);
}

void TFormShowGraphicsGERG::DoBeforeAxisOptions(TFormAxisOptions& Dialog) {
    TFormShowGraphics::DoBeforeAxisOptions(Dialog);
    Dialog.SetGERGGraph(true);
}

void TFormShowGraphicsGERG::DoAfterHaveCloned() {
    TFormShowGraphics::DoAfterHaveCloned();
    TSCMRUB* clone = Clone();
    if (!clone) return;
    for (TInOutParameter* input : {clone->InputParameter1(), clone->InputParameter2()}) {
        if (!input || IsAvail(input->GetValue())) continue;
        Extended lower = MathUtil::NA(), upper = MathUtil::NA();
        CalcBounds(lower, upper, false, input);
        if (IsAvail(lower) && IsAvail(upper)) input->SetValue((lower + upper) / 2);
    }
    clone->DisableTsCalc()->SetChecked(true);
    clone->SetGraphicsMode(true);
}

void TFormShowGraphicsGERG::ClearPoints(int32_t K) {
    fShowGraphicsRUB::ClearCurve(Points()->operator[](K));
}

void TFormShowGraphicsGERG::CalculateEnvelope(TSCMRUB& Clone, tGERGPoints& Temperatures,
                                              tGERGPoints& Pressures, Extended& TMax,
                                              Extended& TMin, Extended& PMax, Extended& PMin) {
    Clone.CMRUB1()->CalculateGERGCurves(Temperatures, Pressures, TMax, TMin, PMax, PMin);
}

void TFormShowGraphicsGERG::DoCalculate() {
    SetActionEnabled(false);
    for (const char* name : {"ActionCalculate", "ActionAutomatic"})
        if (QAction* action = FindAction(QLatin1String(name))) action->setEnabled(false);
    const auto done = qScopeGuard([this] {
        SetActionEnabled(true);
        ThreadDone(nullptr);
    });
    try {
        const int32_t curves = MaxNoOfCurves();
        for (int32_t k = 0; k <= curves && k < tValueArray::cHigh; ++k)
            ClearPoints(k);
        TSCMRUB* clone = Clone();
        if (!clone) throw Exception(QStringLiteral("TFormShowGraphicsGERG::DoCalculate: no copy"));
        tGERGPoints temperatures{}, pressures{};
        temperatures.fill(0);
        pressures.fill(0);
        Extended tmax = MathUtil::NA(), tmin = MathUtil::NA(), pmax = MathUtil::NA(),
                 pmin = MathUtil::NA();
        CalculateEnvelope(*clone, temperatures, pressures, tmax, tmin, pmax, pmin);
        tValueArray& points = *Points();
        const int32_t taken =
            fShowGraphicsGERG::SplitEnvelope(temperatures, pressures, tmax, points[0], points[1]);
        SetNoOfCurves(2);
        SetShowLegend(true);
        if (taken == 0)
            YRKComCtrls::YRKMessageDlg(Tr("Die gewaehlte Funktion ist noch nicht implementiert."),
                                       mtInformation, {mbOK}, 0);
    } catch (const std::exception& E) {
        const auto* own = dynamic_cast<const Exception*>(&E);
        YRKComCtrls::YRKMessageDlg(Tr("Die gewaehlte Funktion kann nicht berechnet werden.") +
                                       QLatin1Char('\n') +
                                       (own ? own->Message() : QString::fromLocal8Bit(E.what())),
                                   mtError, {mbOK}, 0);
    }
}

void TFormShowGraphicsGERG::ThreadDone(TThreadGraphics* /*Sender*/) {
    const auto finish = qScopeGuard([this] { SetThreadFinished(true); });
    SetPhaseLines(false);
    SetThreadSuccessful(true);
    DoAfterCalculation();
    SetActiveCurveIndex(0);
    Chart()->SetActiveSeriesStyle(NoOfCurves() > 1);
    FillGraphics();
    EndCalculate();
}

void TFormShowGraphicsGERG::ShowPoint(QScatterSeries* Series, const char* Title, Extended X,
                                      Extended Y) {
    Series->clear();
    if (!IsAvail(X) || !IsAvail(Y)) {
        Series->setVisible(false);
        for (QLegendMarker* marker : Chart()->chart()->legend()->markers(Series))
            marker->setVisible(false);
        return;
    }
    Series->setName(Tr(Title));
    const auto shown = [](const TCalcItem* Item, Extended Value) {
        const auto* parameter = qobject_cast<const TCalcParameter*>(Item);
        TCalcUnits units(parameter ? parameter->GetCalcQuantity() : qNoUnit);
        units.SetCalcUnit(parameter ? parameter->GetCalcUnitNo() : 0);
        return double(units.ConvertToBasic(Value));
    };
    Series->append(shown(XCalcParameter(), X), shown(YCalcParameter(), Y));
    Series->setVisible(true);
    for (QLegendMarker* marker : Chart()->chart()->legend()->markers(Series))
        marker->setVisible(true);
}

void TFormShowGraphicsGERG::DoAfterFillGraphics() {
    TFormShowGraphics::DoAfterFillGraphics();
    if (QLineSeries* lower = CurveSeries(1)) lower->setName(Tr("Unten"));
    if (QLineSeries* upper = CurveSeries(0)) upper->setName(Tr("Oben"));
    TSCMRUB* clone = Clone();
    ShowPoint(SeriesCriticalData, "Kritischer Punkt",
              clone ? clone->tc()->GetValue() : MathUtil::NA(),
              clone ? clone->Pc()->GetValue() : MathUtil::NA());
    ShowPoint(SeriesInputData, "Eingabepunkt", clone ? clone->T()->GetValue() : MathUtil::NA(),
              clone ? clone->P()->GetValue() : MathUtil::NA());
}
