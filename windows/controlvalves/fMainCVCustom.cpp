#include "windows/controlvalves/fMainCVCustom.h"

#include "base/declarations/MathUtil.h"
#include "base/forms/YRKComCtrls.h"
#include "base/rtl/Exceptions.h"
#include "base/rtl/Translate.h"
#include "core/framework/CompCalcLinkItems.h"
#include "core/framework/CompCalcLinkParameters.h"
#include "core/framework/CompCalcLinkSwitches.h"
#include "modules/controlvalves/SCMControlValves.h"
#include "windows/controlvalves/UPQCharacteristics.h"
#include "windows/controlvalves/fPressureCurves.h"

#include <QAction>
#include <QApplication>
#include <QScopeGuard>

#include <memory>

using MathUtil::IsAvail;

namespace {

Extended CalcValueOf(TSuperCalcModule* Document, const char* Name) {
    auto* param = qobject_cast<TCalcParameter*>(Document->CalcItemByName(QLatin1String(Name)));
    return param ? param->GetCalcValue() : MathUtil::NA();
}

Extended ValueOf(TSuperCalcModule* Document, const char* Name) {
    auto* param = qobject_cast<TCalcParameter*>(Document->CalcItemByName(QLatin1String(Name)));
    return param ? param->GetValue() : MathUtil::NA();
}

} // namespace

TFormFluvonMainCVCustom::TFormFluvonMainCVCustom(QWidget* AOwner) : TFormFluvonMain(AOwner) {
    ActionWaterInjection = new QAction(Rtl::Translate(QStringLiteral("Einspritzventil")), this);
    ActionWaterInjection->setObjectName(QStringLiteral("ActionWaterInjection"));
    ActionWaterInjection->setToolTip(
        Rtl::Translate(QStringLiteral("Passendes Wassereinspritzventil berechen")));
}

TFormFluvonMainCVCustom::~TFormFluvonMainCVCustom() = default;

TCustomSCM3ControlValves* TFormFluvonMainCVCustom::GetMySCM() const {
    return qobject_cast<TCustomSCM3ControlValves*>(SuperCalcModule());
}

QAction* TFormFluvonMainCVCustom::ActionChars() const {
    return FrameAction(QStringLiteral("ActionCharacteristics"));
}

void TFormFluvonMainCVCustom::FormCreate() {
    TFormFluvonMain::FormCreate();
    CreateFormCurves();
    fItemIndex = 0;
    if (QAction* chars = ActionChars()) chars->setVisible(true);
}

void TFormFluvonMainCVCustom::CreateFormCurves() {
    if (!fFormCurves) fFormCurves = new TFormPressureCurves(this);
}

TFormPressureCurves* TFormFluvonMainCVCustom::FormPressureCurves() const {
    return qobject_cast<TFormPressureCurves*>(fFormCurves.data());
}

void TFormFluvonMainCVCustom::CalcSourceAfterCalculate() {
    try {
        if (TCustomSCM3ControlValves* scm = GetMySCM()) {
            const Extended ops = CalcValueOf(scm, "NoOfValidOps");
            if (QAction* chars = ActionChars())
                chars->setEnabled(IsAvail(ops) && ops > 0 && ops < 4 &&
                                  IsAvail(ValueOf(scm, "h")) && IsAvail(ValueOf(scm, "DNV")));
        }
        TFormFluvonMain::CalcSourceAfterCalculate();
    } catch (const Exception& E) {
        YRKComCtrls::YRKMessageDlg(
            QStringLiteral("TFormFluvonMainCVCustom.CalcSourceAfterCalculate, Error: %1")
                .arg(E.Message()),
            mtWarning, {mbOK}, 0);
    }
}

bool TFormFluvonMainCVCustom::CheckForCharacteristics(bool Silent) {
    TCustomSCM3ControlValves* scm = GetMySCM();
    if (!scm) return false;
    auto* optimization =
        qobject_cast<TCalcSwitch*>(scm->CalcItemByName(QStringLiteral("Optimization")));
    if (!Silent && (!optimization || !optimization->GetChecked())) return false;
    const bool possible = scm->GetExtendedCharIsPossible();
    if (!possible && !Silent && optimization)
        YRKComCtrls::YRKMessageDlg(optimization->GetCalcMessage(), mtError, {mbOK}, 0);
    return possible;
}

bool TFormFluvonMainCVCustom::HandleGraphics(bool Show, bool Print, bool Silent) {
    QAction* chars = ActionChars();
    if (!chars || !chars->isEnabled()) return true;
    chars->setEnabled(false);
    auto enable = qScopeGuard([chars] { chars->setEnabled(true); });
    if (!CheckForCharacteristics(Silent)) return true;
    TCustomSCM3ControlValves* scm = GetMySCM();
    TFormPressureCurves* curves = FormPressureCurves();
    if (!scm || !curves) return true;
    const bool useHistory = scm->GetUseHistory();
    scm->SetUseHistory(false);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    auto restore = qScopeGuard([&] {
        QApplication::restoreOverrideCursor();
        scm->SetUseHistory(useHistory);
    });
    auto* existing = dynamic_cast<tPQCharacteristics*>(GetCharacteristics());
    if (existing && GetCharIsCalculated()) {
        curves->SelectCharacteristic(existing, false);
        if (Show) curves->ShowAndScreenPos();
        Q_UNUSED(Print);
        return true;
    }
    // Out-of-date characteristics are recalculated in place.
    std::unique_ptr<tPQCharacteristics> created;
    tPQCharacteristics* target = existing;
    if (!target) {
        created = std::make_unique<tPQCharacteristics>();
        target = created.get();
    }
    if (!target->Init(scm)) return false;
    if (!target->CalculateCurves(GetTitle(), Silent) || !target->Valid) {
        if (!existing) curves->SelectCharacteristic(nullptr, false);
        return false;
    }
    if (existing) {
        curves->SelectCharacteristic(existing, true);
    } else {
        curves->AddCharacteristic(target);
        SetCharacteristics(std::move(created));
    }
    SetCharIsCalculated(true);
    if (Show) curves->ShowAndScreenPos();
    return true;
}

void TFormFluvonMainCVCustom::ShowGraphics(bool Mute) {
    HandleGraphics(true, false, Mute);
}

void TFormFluvonMainCVCustom::CalcGraphics(bool WantShow, bool WantMute) {
    HandleGraphics(WantShow, false, WantMute);
}

void TFormFluvonMainCVCustom::SetCharIsCalculated(bool Value) {
    TCustomSCM3ControlValves* scm = GetMySCM();
    if (Value && scm) scm->CheckQmax();
    TFormFluvonMain::SetCharIsCalculated(Value);
}

bool TFormFluvonMainCVCustom::BeforePrintElements(bool Print) {
    const bool result = TFormFluvonMain::BeforePrintElements(Print);
    if (TCustomSCM3ControlValves* scm = GetMySCM()) scm->DoP1Calculation();
    return result;
}

void TFormFluvonMainCVCustom::AfterPrintElements(bool Print) {
    TFormFluvonMain::AfterPrintElements(Print);
}
