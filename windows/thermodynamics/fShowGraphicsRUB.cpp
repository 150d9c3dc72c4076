#include "windows/thermodynamics/fShowGraphicsRUB.h"

#include "base/controls/YRKExtCtrlsChart.h"
#include "base/controls/YRKStdCtrlsComboBox.h"
#include "base/declarations/MathUtil.h"
#include "base/forms/FormProgressLink.h"
#include "base/forms/YRKComCtrls.h"
#include "base/forms/fStatusFluvon.h"
#include "base/rtl/Exceptions.h"
#include "base/rtl/Translate.h"
#include "core/framework/CompCalcLink.h"
#include "core/framework/CompCalcLinkMultiSwitches.h"
#include "core/framework/CompCalcLinkParamKinds.h"
#include "core/framework/CompCalcLinkSwitches.h"
#include "core/graphs/UStdGraphSettings.h"
#include "core/substances/UDBPropertyInterface.h"
#include "modules/thermodynamics/SCMRUB.h"

#include <QAction>
#include <QApplication>
#include <QScopeGuard>

#include <algorithm>
#include <exception>

using MathUtil::IsAvail;

namespace {

QString Tr(const char* Text) {
    return Rtl::Translate(QString::fromUtf8(Text));
}

const char* const cNotImplemented = "Die gewaehlte Funktion ist noch nicht implementiert.";
const char* const cCannotCalculate = "Die gewaehlte Funktion kann nicht berechnet werden.";

QString MessageOf(const std::exception& E) {
    if (const auto* own = dynamic_cast<const Exception*>(&E)) return own->Message();
    return QString::fromLocal8Bit(E.what());
}

void ShowCannotCalculate(const QString& Detail) {
    QString text = Tr(cCannotCalculate);
    if (!Detail.isNull()) text += QLatin1Char('\n') + Detail;
    YRKComCtrls::YRKMessageDlg(text, mtError, {mbOK}, 0);
}

// The actions hidden in both diagram windows: they make no sense for a graph
// computed once from library tables.
const char* const cHiddenActions[] = {
    "ActionAutomatic",   "ActionFreezeGraphics", "ActionRemoveStored", "ActionUseZAxis",
    "ActionApplyValues", "ActionFlipParameters", "ActionCancel"};

} // namespace

namespace fShowGraphicsRUB {

void ClearCurve(tValueArrayItem& Curve) {
    Curve.nop = 0;
    Curve.yMax = -1E200L;
    Curve.yMin = 1E200L;
}

void AddPointTo(tValueArrayItem& Curve, Extended X, Extended Y, Extended Z) {
    if (!Curve.vc) return;
    if (!IsAvail(X)) X = cBreak;
    if (!IsAvail(Y)) Y = cBreak;
    if (!IsAvail(Z)) return;
    // The legend names the curve by its iso value.
    Curve.zValue = Z;
    const int32_t capacity = int32_t(Curve.vc->size());
    if (X == cBreak || Y == cBreak) {
        // A gap: the line ends at the last point and starts again after it.
        if (Curve.nop <= 0 || Curve.nop >= capacity) return;
        tExtPoint repeated = (*Curve.vc)[size_t(Curve.nop - 1)];
        repeated.Null = true;
        (*Curve.vc)[size_t(Curve.nop)] = repeated;
        ++Curve.nop;
        return;
    }
    if (Curve.nop >= capacity) return;
    (*Curve.vc)[size_t(Curve.nop)] = tExtPoint{X, Y, false};
    ++Curve.nop;
    Curve.yMax = std::max(Curve.yMax, Y);
    Curve.yMin = std::min(Curve.yMin, Y);
}

} // namespace fShowGraphicsRUB

using namespace fShowGraphicsRUB;

TFormShowGraphicsRUB::TFormShowGraphicsRUB(QWidget* AOwner) : TFormShowGraphics(AOwner) {
    setObjectName(QStringLiteral("FormShowGraphicsRUB"));
    SetMaxNoOfPoints(100);
    for (const char* name : cHiddenActions)
        if (QAction* action = FindAction(QLatin1String(name))) action->setVisible(false);
    ComboBoxX()->setEnabled(false);
    ComboBoxZ()->setEnabled(false);
    fCurves.reset();
    SetAutomatic(false);
}

TFormShowGraphicsRUB::~TFormShowGraphicsRUB() = default;

TSCMRUB* TFormShowGraphicsRUB::Clone() const {
    return qobject_cast<TSCMRUB*>(CalcModuleClone());
}

void TFormShowGraphicsRUB::CalcBounds(Extended& Lower, Extended& Upper, bool Flag,
                                      const TCalcParameter* Parameter) const {
    TSCMRUB* clone = Clone();
    if (!clone || !Parameter) {
        TFormShowGraphics::CalcBounds(Lower, Upper, Flag, Parameter);
        return;
    }
    TCMRUB* step = clone->CMRUB1();
    const Extended m = clone->M()->GetValue();
    const Extended q = clone->UseMols()->GetChecked() && IsAvail(m) ? m : 1;
    // The reference temperature just above the triple point; one fluid of
    // the library is only valid from 250 K.
    const Extended tr =
        clone->RUBID() == 11 ? Extended(-23.149L) : clone->tt()->GetValue() + 0.001L;
    const auto plus = [](Extended A, Extended B) { return IsAvail(A) ? A + B : MathUtil::NA(); };
    const auto times = [](Extended A, Extended B) { return IsAvail(A) ? A * B : MathUtil::NA(); };
    switch (Parameter->GetCalcQuantity()) {
    case qTemperature: {
        Lower = tr;
        const Extended tc = clone->tc()->GetValue();
        Upper = IsAvail(tc) ? (tc + 273.15L) * 1.5L - 273.15L : MathUtil::NA();
        break;
    }
    case qPressureBar:
        Lower = step->GetPSATOT(tr);
        Upper = times(clone->Pc()->GetValue(), 2);
        break;
    case qDensity:
    case qMolarDensity:
        Lower = step->GetDVOT(tr);
        Upper = step->GetDLOT(tr);
        break;
    case qDynamicViscosity:
        Lower = 0;
        Upper = 0.00025L;
        break;
    case qKinematicViscosity:
        Lower = 0;
        Upper = 0.000001L;
        break;
    case qVelocity:
        Lower = 0;
        Upper = plus(step->GetWLOT(tr), 100);
        break;
    case qHeatCapacity:
    case qMolarHeatCapacity: {
        const QString name = Parameter->Name();
        Lower = 0;
        Upper = (name == u"cv" || name == u"Mcv" ? 8 : 20) * q;
        break;
    }
    case qEntropy:
    case qMolarEntropy: {
        const Extended sl = step->GetSLOT(tr), sv = step->GetSVOT(tr);
        Lower = IsAvail(sl) && IsAvail(sv) ? std::min(sl, sv) - 0.1L * q : MathUtil::NA();
        Upper = plus(sv, q);
        break;
    }
    case qEnthalpy:
    case qMolarEnthalpy: {
        Lower = step->GetHLOT(tr);
        const Extended hmax = clone->hmax()->GetValue();
        Upper = IsAvail(hmax) ? hmax + 100 * q : plus(step->GetHVOT(tr), 200 * q);
        break;
    }
    case qHeatConductivity:
        Lower = 0;
        Upper = 1;
        break;
    case qHeatTransferCoefficient:
        Lower = 0;
        Upper = 0.2L;
        break;
    case qNoUnitPositive:
        Lower = 0;
        Upper = 1.1L;
        break;
    default:
        TFormShowGraphics::CalcBounds(Lower, Upper, Flag, Parameter);
        return;
    }
    if (IsAvail(Lower) && IsAvail(Upper) && Lower > Upper) std::swap(Lower, Upper);
}

QString TFormShowGraphicsRUB::ModifyCaption(const QString& Text, bool Changed) const {
    const QString caption = TFormShowGraphics::ModifyCaption(Text, Changed);
    TSCMRUB* clone = Clone();
    if (!clone) return caption;
    return caption + QStringLiteral(" - ") + Rtl::Translate(clone->Fluidname()->GetText());
}

void TFormShowGraphicsRUB::SetAutomatic(bool /*Value*/) {
    TFormShowGraphics::SetAutomatic(false);
}

void TFormShowGraphicsRUB::SetCalculationChanged(bool /*Value*/) {
    TFormShowGraphics::SetCalculationChanged(false);
}

void TFormShowGraphicsRUB::NewSettings() {
    TFormShowGraphics::NewSettings();
    if (TStdGraphSettings* settings = Settings()) settings->SetWantCheckValid(false);
}

void TFormShowGraphicsRUB::RangeChanged(bool ForZ) {
    if (ForZ) SetUseIsoLines(false);
}

void TFormShowGraphicsRUB::DoAfterHaveCloned() {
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

std::unique_ptr<tRUBCurves> TFormShowGraphicsRUB::CreateCurves(TSCMRUB& Clone) {
    return Clone.CMRUB1()->CreateRUBCurves(fSubDiagram1, fSubDiagram2);
}

void TFormShowGraphicsRUB::DoCalculate() {
    const auto done = qScopeGuard([this] { ThreadDone(nullptr); });
    try {
        TSCMRUB* clone = Clone();
        if (!clone) throw Exception(QStringLiteral("TFormShowGraphicsRUB::DoCalculate: no copy"));
        // A cancel left over from other work does not stop this diagram.
        FormProgressLink::Progress().Reset(false, QString());
        fCurves = CreateCurves(*clone);
        if (!fCurves) {
            YRKComCtrls::YRKMessageDlg(Tr(cNotImplemented), mtInformation, {mbOK}, 0);
            return;
        }
        const Extended x1 = GetXmin(), x2 = GetXMax(), z1 = GetZmin(), z2 = GetZmax();
        fCurves->Setx1(IsAvail(x1) && IsAvail(x2) ? std::min(x1, x2) : x1);
        fCurves->Setx2(IsAvail(x1) && IsAvail(x2) ? std::max(x1, x2) : x2);
        fCurves->Setz1(IsAvail(z1) && IsAvail(z2) ? std::min(z1, z2) : z1);
        fCurves->Setz2(IsAvail(z1) && IsAvail(z2) ? std::max(z1, z2) : z2);
        fCurves->SetxStep(MaxNoOfPoints());
        fCurves->SetzStep(MaxNoOfCurves());
        if (!UseIsoLines()) GenerateIsoLines();
        Extended lines[uRUBCurves::cMaxIsoLines];
        for (int32_t i = 0; i < uRUBCurves::cMaxIsoLines; ++i)
            lines[i] = IsoLines()[size_t(i)];
        fCurves->SetIsoLines(lines);

        SetActionEnabled(false);
        for (const char* name : {"ActionCalculate", "ActionAutomatic"})
            if (QAction* action = FindAction(QLatin1String(name))) action->setEnabled(false);
        TFormStatus* status = fStatusFluvon::FormStatus.data();
        CompCalcLink::TryFinally(
            [&] {
                if (status) {
                    status->SetText(QStringLiteral("Please wait..."));
                    status->show();
                }
                fCurves->Calculate();
            },
            [&] {
                if (status) status->hide();
                SetActionEnabled(true);
            });
        if (fCurves->Calculated())
            IsoCurvesFromBuffer();
        else
            ShowCannotCalculate(QString());
    } catch (const std::exception& E) {
        ShowCannotCalculate(MessageOf(E));
    }
}

void TFormShowGraphicsRUB::ClearPoints(int32_t K) {
    ClearCurve(Points()->operator[](K));
}

void TFormShowGraphicsRUB::AddPoint(int32_t K, int32_t J, Extended Z, Extended Y, Extended X) {
    const int32_t points = MaxNoOfPoints(), curves = MaxNoOfCurves();
    if (points > 0 && curves > 0)
        FormProgressLink::Progress().SetProgress(Extended(J + K * points) / (points * curves));
    AddPointTo(Points()->operator[](K), X, Y, Z);
}

void TFormShowGraphicsRUB::IsoCurvesFromBuffer() {
    if (!fCurves) return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const auto restore = qScopeGuard([] { QApplication::restoreOverrideCursor(); });
    const int32_t curves = MaxNoOfCurves();
    for (int32_t k = 0; k <= curves && k < tValueArray::cHigh; ++k)
        ClearPoints(k);
    SetNoOfCurves(curves);
    const int32_t rows = std::min(fCurves->Rows(), cMaxPointsTaken);
    for (int32_t k = 0; k < curves; ++k)
        for (int32_t j = 0; j < rows; ++j)
            AddPoint(k, j, fCurves->GetZ(k), fCurves->GetY(k, j), fCurves->GetX(k, j));
}

bool TFormShowGraphicsRUB::SatLineFromBuffer() {
    tValueArray& points = *Points();
    ClearCurve(points[-2]);
    ClearCurve(points[-1]);
    if (!fCurves) return false;
    try {
        for (int32_t r = 1; r < fCurves->Rows(); ++r) {
            // The vapour branch is the dew line, the liquid branch the boiling line.
            AddPointTo(points[-1], fCurves->GetXSat(r, false), fCurves->GetYSat(r, false), 0);
            AddPointTo(points[-2], fCurves->GetXSat(r, true), fCurves->GetYSat(r, true), 0);
        }
        return points[-2].nop >= 2 || points[-1].nop >= 2;
    } catch (const std::exception&) {
        return false;
    }
}

bool TFormShowGraphicsRUB::CalculateSaturationLine() {
    return SatLineFromBuffer();
}

void TFormShowGraphicsRUB::DoAfterCalculation() {
    TFormShowGraphics::DoAfterCalculation();
    if (ThreadSuccessful()) SetPhaseLines(CalculateSaturationLine());
}

void TFormShowGraphicsRUB::ThreadDone(TThreadGraphics* /*Sender*/) {
    const auto finish = qScopeGuard([this] {
        SetThreadFinished(true);
        fCurves.reset();
    });
    SetPhaseLines(false);
    SetThreadSuccessful(NoOfCurves() > 0 && fCurves && fCurves->Calculated() &&
                        !FormProgressLink::Progress().Canceled());
    if (ThreadSuccessful()) {
        DoAfterCalculation();
        if (PhaseLines()) SetNoOfCurves(NoOfCurves() + 2);
        try {
            EnsureSeries(NoOfCurves());
            SetActiveCurveIndex(0);
            Chart()->SetActiveSeriesStyle(NoOfCurves() > 1);
            FillGraphics();
        } catch (const std::exception& E) {
            ShowCannotCalculate(MessageOf(E));
            SetThreadSuccessful(false);
        }
    }
    EndCalculate();
}
