// The control-valve document's services for the charts, the windows and the
// main module: the maximum-value computations at point X, the bridge to the
// characteristics module, the controlled gain, the valve name, the two
// one-time questions and the forwards to the main module and the pipe module.
#include "base/declarations/BasicDecl.h"
#include "base/declarations/MathUtil.h"
#include "base/forms/YRKComCtrls.h"
#include "base/rtl/FloatFormat.h"
#include "base/rtl/Translate.h"
#include "core/database/dmValveDB.h"
#include "core/framework/CompCalcLink.h"
#include "core/substances/CCMSubstances.h"
#include "core/substances/CMSubstances.h"
#include "core/substances/UDBPropertyInterface.h"
#include "core/substances/uExtSubstances.h"
#include "modulebase/CCMNormPipeThickness.h"
#include "modulebase/CMValveAids.h"
#include "modules/controlvalves/CMControlValves.h"
#include "modules/controlvalves/MCMControlValves.h"
#include "modules/controlvalves/SCMControlValves.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

using MathUtil::IsAvail;
using MathUtil::NA;

namespace {

const QString cCR = QStringLiteral("\r");

// History off, NonGUI and FixedResistor checked around Work; the three get
// their states back also when Work raises.
template <class TWork> void InComputationBracket(TCustomSCM3ControlValves& Doc, TWork&& Work) {
    TCalcSwitch* fixed = Doc.GetFixedResistor();
    TCalcSwitch* nonGUI = Doc.GetNonGUI();
    const bool history = Doc.GetUseHistory();
    const bool wasFixed = fixed && fixed->GetChecked();
    const bool wasNonGUI = nonGUI && nonGUI->GetChecked();
    CompCalcLink::TryFinally(
        [&] {
            Doc.SetUseHistory(false);
            if (nonGUI) nonGUI->SetChecked(true);
            if (fixed) fixed->SetChecked(true);
            Work();
        },
        [&] {
            if (fixed) fixed->SetChecked(wasFixed);
            if (nonGUI) nonGUI->SetChecked(wasNonGUI);
            Doc.SetUseHistory(history);
        });
}

Extended ValueOf(const TCalcParameter* P) {
    return P ? P->GetValue() : NA();
}

Extended CalcValueOf(const TCalcParameter* P) {
    return P ? P->GetCalcValue() : NA();
}

// A − B, undefined when either is.
Extended Difference(Extended A, Extended B) {
    return IsAvail(A) && IsAvail(B) ? A - B : NA();
}

// (A − B) / Divisor; undefined for a missing value or a divisor of 0.
Extended DynamicRatio(Extended A, Extended B, Extended Divisor) {
    const Extended d = Difference(A, B);
    if (!IsAvail(d) || !IsAvail(Divisor) || Divisor == 0) return NA();
    const Extended q = d / Divisor;
    return std::isfinite(q) ? q : NA();
}

// Asks once: with the box ticked before, the stored answer stands. The
// answer is kept for the caller as well.
bool AskOnce(tQueryMessage Query, const QString& Text) {
    tQueryData& query = CompCalcLink::cQueryMessages[Query];
    if (!query.Checked) {
        bool checked = query.Checked;
        query.Answer = YRKComCtrls::YRKMessageDlg(
            Text, mtConfirmation, {mbYes, mbNo}, 0, checked, QString(),
            Rtl::Translate(QStringLiteral("Diesen Dialog nicht mehr anzeigen")));
        query.Checked = checked;
    }
    query.Default = query.Answer;
    return query.Answer == mrYes;
}

QString Line(const char* German) {
    return Rtl::Translate(QString::fromUtf8(German));
}

bool Gaseous(const TCustomCalcMultiSwitch* Phase) {
    if (!Phase) return false;
    const int32_t status = Phase->GetSwitchStatus();
    return status == cpGas || status == cpSuperCritical;
}

// A size in the unit of the pipe-class standard; empty without a value.
QString SizeText(Extended Size, tPipeClass Standard) {
    if (!IsAvail(Size)) return QString();
    if (Standard == pcANSI)
        return Rtl::FloatToStrF(MathUtil::RoundSignificant(Size / 25.4L, 2), ffGeneral, 3, 0) +
               QStringLiteral("\"");
    return Rtl::FloatToStrF(MathUtil::RoundSignificant(Size, 2), ffGeneral, 3, 0) +
           QStringLiteral("mm");
}

} // namespace

// ---- maximum values -------------------------------------------------------------------

void TCustomSCM3ControlValves::CalculateQMax(bool DoUpdate) {
    if (!fMCMControlValves1) return;
    InComputationBracket(*this, [&] {
        Extended qmLim = NA();
        Extended hLim = NA();
        fMCMControlValves1->CalculateMaxValues(true, DoUpdate, qmLim, hLim);
        if (TCalcParameter* qMax = Getqmax()) qMax->SetValue(qmLim);
        const Extended dp0 = Getdp0x();
        if (TCalcParameter* v = GetvDyn())
            v->SetValue(DynamicRatio(ValueOf(P1ApX()), ValueOf(Getp2ApX()), dp0));
        if (TCalcParameter* v = GetVdynX())
            v->SetValue(DynamicRatio(ValueOf(P1()), ValueOf(Getp2()), dp0));
    });
    // The largest flow and the valve authority were just worked out for the
    // inputs as they stand (the calculation of the bracket marks them out of
    // date, as any calculation does): a reader takes them as current.
    SetQmaxOutDated(false);
    if (TCalcParameter* v = GetvDyn()) v->SetOutDated(false);
}

void TCustomSCM3ControlValves::CalculateMaxValues(bool ReducedStroke, Extended& qmLim,
                                                  Extended& dpLim, Extended& p2Lim, Extended& p1Lim,
                                                  Extended& hLim) {
    if (!fMCMControlValves1) return;
    InComputationBracket(*this, [&] {
        fMCMControlValves1->CalculateMaxValues(ReducedStroke, false, qmLim, hLim);
        p1Lim = ValueOf(P1ApX());
        p2Lim = ValueOf(Getp2ApX());
        dpLim = MathUtil::MinExtValue(
            {Difference(CalcValueOf(P1ApX()), CalcValueOf(Getp2ApX())), CalcValueOf(GetdpcApX())});
    });
}

void TCustomSCM3ControlValves::CalculateQmin() {
    if (!fMCMControlValves1) return;
    InComputationBracket(*this, [&] { fMCMControlValves1->CalculateQMin(); });
}

// ---- characteristics ------------------------------------------------------------------

void TCustomSCM3ControlValves::CheckCMCharValues() {
    if (!fCMChar) return;
    const std::array<TCalcParameter*, 4> p1{nullptr, P1(), P1Ap2(), P1Ap3()};
    const std::array<TCalcParameter*, 4> pr{nullptr, Getp2Res(), Getp2ResAp2(), Getp2ResAp3()};
    const std::array<TCalcParameter*, 4> p2{nullptr, Getp2(), Getp2Ap2(), Getp2Ap3()};
    const std::array<TCalcParameter*, 4> qm{nullptr, Qm(), QmAp2(), QmAp3()};
    for (int op = 1; op <= 3; ++op)
        fCMChar->Setp1(op, ValueOf(p1[op]));
    for (int op = 1; op <= 3; ++op)
        fCMChar->Setpr(op, ValueOf(pr[op]));
    for (int op = 1; op <= 3; ++op)
        fCMChar->Setp2(op, ValueOf(p2[op]));
    for (int op = 1; op <= 3; ++op)
        fCMChar->Setqm(op, ValueOf(qm[op]));
    fCMChar->Calculate();
}

bool TCustomSCM3ControlValves::GetExtendedCharIsPossible() {
    const TCalcSwitch* optimization = GetOptimization();
    if (!optimization || !optimization->GetChecked() || !fMCMControlValves1) return false;
    fMCMControlValves1->CheckIfCharIsPossible();
    return fMCMControlValves1->GetCharIsPossible() && fCMChar && fCMChar->OptimizationPosible();
}

tControlQuantity TCustomSCM3ControlValves::GetControlQuantity() const {
    return fMCMControlValves1 ? fMCMControlValves1->GetControlQuantity() : cqNA;
}

TOutputParameter* TCustomSCM3ControlValves::GetControledGain() const {
    switch (GetControlQuantity()) {
    case cqQmPropDp:
        return Getdq2dh();
    case cqQmPropDp2:
        return GetDQDH();
    case cqP1:
        return Getdp1dh();
    case cqP2:
        return Getdp2dh();
    case cqDP:
        return Getddpdh();
    case cqNA:
        break;
    }
    return nullptr;
}

Extended TCustomSCM3ControlValves::Getdp0x() const {
    return fCMChar ? fCMChar->DynamicValues().dp0x : NA();
}
Extended TCustomSCM3ControlValves::GetP1x() const {
    return fCMChar ? fCMChar->DynamicValues().p1x : NA();
}
Extended TCustomSCM3ControlValves::GetP2x() const {
    return fCMChar ? fCMChar->DynamicValues().p2x : NA();
}
Extended TCustomSCM3ControlValves::GetPrx() const {
    return fCMChar ? fCMChar->DynamicValues().prx : NA();
}
Extended TCustomSCM3ControlValves::GetPv1x() const {
    return fCMChar ? fCMChar->DynamicValues().pv1x : NA();
}
Extended TCustomSCM3ControlValves::Getpv2x() const {
    return fCMChar ? fCMChar->DynamicValues().pv2x : NA();
}
Extended TCustomSCM3ControlValves::GetphiRelx() const {
    return fCMChar ? fCMChar->DynamicValues().phiRelx : NA();
}
Extended TCustomSCM3ControlValves::GetxFGx() const {
    return fCMChar ? fCMChar->DynamicValues().xFGx : NA();
}
Extended TCustomSCM3ControlValves::Getfmssx() const {
    return fCMChar ? fCMChar->DynamicValues().fmssx : NA();
}
Extended TCustomSCM3ControlValves::GetxFG1x() const {
    return fCMChar ? fCMChar->DynamicValues().xFG1x : NA();
}
Extended TCustomSCM3ControlValves::GetxFG2Lx() const {
    return fCMChar ? fCMChar->DynamicValues().xFG2Lx : NA();
}
Extended TCustomSCM3ControlValves::Gett1x() const {
    return fCMChar ? fCMChar->DynamicValues().t1x : NA();
}
Extended TCustomSCM3ControlValves::Gett2x() const {
    return fCMChar ? fCMChar->DynamicValues().t2x : NA();
}
Extended TCustomSCM3ControlValves::GetQmx() const {
    return fCMChar ? fCMChar->qmx() : NA();
}
void TCustomSCM3ControlValves::SetQmx(Extended Value) {
    if (fCMChar) fCMChar->SetQmx(Value);
}

// ---- valve name -----------------------------------------------------------------------

void TCustomSCM3ControlValves::GetValveSizeTexts(QString& DNText, QString& DN1Text,
                                                 QString& BodyText) const {
    DNText.clear();
    DN1Text.clear();
    BodyText.clear();
    const TCalcSwitch* manual = GetManualDN();
    if (!manual || !manual->GetChecked()) {
        if (const TDataListSwitch* list = GetListDN()) DNText = list->GetText();
        return;
    }
    const tPipeClass standard = PipeClass() ? PipeClass()->GetStandardId() : pcDIN;
    const Extended dnv = ValueOf(DNV());
    DNText = SizeText(dnv, standard);
    // A further size equal to the nominal one is not repeated.
    auto further = [&](const TCalcParameter* Size) {
        if (!Size) return QString();
        if (IsAvail(dnv) && CompCalcLink::EqualValue(Size, dnv, 3)) return QString();
        return SizeText(ValueOf(Size), standard);
    };
    DN1Text = further(GetDNV1());
    BodyText = further(GetDNVBody());
}

void TCustomSCM3ControlValves::GetValveName(QString& Name) const {
    QString dn, dn1, body;
    GetValveSizeTexts(dn, dn1, body);
    const Extended kvsValue = ValueOf(Getkvs());
    const TCalcListSwitch* characteristic = GetCharacteristicType();
    const int32_t charType = characteristic ? characteristic->GetSwitchStatus() : 0;
    const tPipeClass standard = PipeClass() ? PipeClass()->GetStandardId() : pcDIN;
    const TCalcParameter* kvItem = Getkv();
    Name = TDataModuleVDB::DoBuildValveName(
        kvsValue, kvsValue, ValueOf(GetSeat()), dn, dn, dn1, dn1, body, body, QString(), QString(),
        QString(), QString(), static_cast<teCharacteristicType>(std::max(0, charType)), standard, 0,
        true, kvItem && kvItem->GetCalcUnitNo() == 0);
}

// ---- one-time questions ---------------------------------------------------------------

void TCustomSCM3ControlValves::CheckAdvancedResistorCalculation() {
    if (GetSuppressMessages()) return;
    const TCalcSwitch* use = GetUseResistors();
    TCalcSwitch* approximate = GetApproximateResistor();
    const TCalcListSwitch* kind = GetResistorCalcKind();
    const TCalcListSwitch* type = SubstanceType();
    if (!use || !approximate || !kind || !type) return;
    const int32_t substance = type->GetSwitchStatus();
    if (!use->GetChecked() || approximate->GetChecked() || kind->GetSwitchStatus() == 2 ||
        !(substance == stGERG || substance == stGasMixNist || substance == stLiqMixNist))
        return;
    const QString text =
        Line("Die erweiterte Widerstandsberechnung ist besonders bei der Berechnung der "
             "Systemkennlinien sehr zeitintensiv.") +
        cCR +
        Line("Bei den meisten Anwendungen liefert eine Naeherungsberechnung hinreichende genaue "
             "Resultate.") +
        cCR + cCR + Line("Moechten Sie in dieser Berechnung die Naeherung verwenden?");
    if (AskOnce(teStandardResistor, text)) approximate->SetChecked(true);
}

void TCustomSCM3ControlValves::CheckAGA8insteadOfGERG() {
    if (GetSuppressMessages()) return;
    const TCalcListSwitch* type = SubstanceType();
    const TDataListSwitch* concentration = Concentration();
    TFluidDataMultiSwitch* fluid = Fluidname();
    if (!type || type->GetSwitchStatus() != stGERG || !concentration ||
        concentration->GetInputState() != isDataBase || !fluid)
        return;
    tPropertyDescription* description = fluid->GetPropertyDescription();
    tAGAConcentration* composition = description ? description->AGAConcentration() : nullptr;
    if (!composition || !composition->GetIsAga8()) return;
    if (!Gaseous(CalculatedPhase())) return;
    if (Use2ndOp() && Use2ndOp()->GetChecked() && !Gaseous(CalculatedPhaseAp2())) return;
    if (Use3rdOp() && Use3rdOp()->GetChecked() && !Gaseous(CalculatedPhaseAp3())) return;
    const QString text =
        Line("Sie koennen Erdgas alternativ zur Berechnungsmethode nach GERG auch nach AGA8 "
             "berechnen.") +
        cCR +
        Line("Diese Berechnungsmethode ist erheblich schneller, deckt aber nur die gasfoermige "
             "Phase ab.") +
        cCR + cCR + Line("Moechten Sie in dieser Berechnung AGA8 statt GERG verwenden?");
    if (AskOnce(teUseAGAInsteadOfGERG, text)) fluid->SetText(BasicDecl::rsNaturgas());
}

void TCustomSCM3ControlValves::FixResistorMaterial() {
    for (TCalcParameter* item :
         std::initializer_list<TCalcParameter*>{GetEM2(), GetRp022(), GetRp102(), GetStMax2()})
        if (item) item->SetOverruled(true);
}

// ---- forwards -------------------------------------------------------------------------

void TCustomSCM3ControlValves::CalculateStrokePos(Extended qi, Extended& kv, Extended& h) {
    if (fMCMControlValves1) {
        fMCMControlValves1->CalculateStrokePos(qi, kv, h);
        return;
    }
    kv = NA();
    h = NA();
}

void TCustomSCM3ControlValves::CheckQmax() {
    if (fMCMControlValves1) fMCMControlValves1->CheckQMax();
}

void TCustomSCM3ControlValves::CalculateKvsOpt() {
    if (fMCMControlValves1) fMCMControlValves1->CalculateKvsOpt();
}

Extended TCustomSCM3ControlValves::GetMinKv() const {
    return fMCMControlValves1 ? fMCMControlValves1->GetMinKv() : NA();
}

bool TCustomSCM3ControlValves::GetxFGCanBeCalculated() const {
    return fMCMControlValves1 && fMCMControlValves1->xFGCanBeCalculated();
}

bool TCustomSCM3ControlValves::GetxFG2LCanBeCalculated() const {
    return fMCMControlValves1 && fMCMControlValves1->xFG2LCanBeCalculated();
}

bool TCustomSCM3ControlValves::GetCalcSubstances2() const {
    return FCMSubstances2[1] && FCMSubstances2[1]->GetActive();
}

void TCustomSCM3ControlValves::SetCalcSubstances2(bool Value) {
    fCalcSubstances2Wanted = Value;
    if (Value == GetCalcSubstances2()) return;
    for (int op = 1; op <= cPointX; ++op)
        if (FCMSubstances2[op]) FCMSubstances2[op]->SetActive(Value);
}

QObject* TCustomSCM3ControlValves::GetCMSubstances(int i) const {
    const TCCMSubstances* point = i == 1   ? CCMSubstances1()
                                  : i == 2 ? CCMSubstances2()
                                  : i == 3 ? CCMSubstances3()
                                  : i == 4 ? CCMSubstancesX()
                                           : nullptr;
    return point ? point->CMSubstancesX() : nullptr;
}

QObject* TCustomSCM3ControlValves::GetCMSubstances2(int i) const {
    return i >= 1 && i <= cPointX ? FCMSubstances2[i] : nullptr;
}
