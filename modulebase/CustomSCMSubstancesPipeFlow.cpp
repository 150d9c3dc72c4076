/*
 * Extends the pipe document with flow: it owns one flow compound module, joins it to the main
 * module's calculation source and fills the two flow-input switches. The flow items live in the
 * main module; the accessors fetch that module anew at each call and pass the request on. Init
 * therefore needs the main module to be set beforehand. Loaded converts old gas documents and only
 * then runs the base class's own loading step.
 */
#include "modulebase/CustomSCMSubstancesPipeFlow.h"

#include "base/declarations/BasicDecl.h"
#include "base/declarations/MathUtil.h"
#include "base/declarations/uWSConst.h"
#include "base/procs/BasicProc.h"
#include "core/framework/UBasicCalculation.h"
#include "modulebase/CCMAllFLOW.h"

namespace {

const QString cOperatingGasBuild = QStringLiteral("7.0.0.0");

} // namespace

TCustomSCMSubstancesPipeFlow::TCustomSCMSubstancesPipeFlow(QObject* AOwner)
    : TCustomSCMSubstancesPipe(AOwner) {
    fCCMFlow1 = new TCCMAllFlow(this);
    BasicProc::NickName(QStringLiteral("FCCMFlow1"), fCCMFlow1);
}

TCustomSCMSubstancesPipeFlow::~TCustomSCMSubstancesPipeFlow() = default;

// The cast gives nullptr with no main module as well as with one of another type, so callers test
// the result.
TCustomMCMSubstancesPipeFlow* TCustomSCMSubstancesPipeFlow::GetMCMSubstancesPipeFow() const {
    return qobject_cast<TCustomMCMSubstancesPipeFlow*>(GetMainCalcModule());
}

bool TCustomSCMSubstancesPipeFlow::CCMFlowActive() const {
    return fCCMFlow1->GetActive();
}

void TCustomSCMSubstancesPipeFlow::SetCCMFlowActive(bool Value) {
    fCCMFlow1->SetActive(Value);
}

// The base wiring runs first. Without a matching main module the method stops after the
// calculation source, and both switches stay without their radio items.
void TCustomSCMSubstancesPipeFlow::Init() {
    TCustomSCMSubstancesPipe::Init();
    fCCMFlow1->SetCalcSource(CalcSourceCustomMCM1());
    TCustomMCMSubstancesPipeFlow* m = GetMCMSubstancesPipeFow();
    if (!m) return;
    m->QmOrQv()->AddRadioItem(m->Qm(), qoqQm);
    // Qn and Qv share the status qoqQv, so this switch alone does not tell which of the two was
    // entered. QmOrQvMoist below has a status of its own for each item.
    m->QmOrQv()->AddRadioItem(m->Qn(), qoqQv);
    m->QmOrQv()->AddRadioItem(m->Qv(), qoqQv);
    m->QmOrQv()->SetSwitchStatus(qoqQm);
    m->QmOrQvMoist()->AddRadioItem(m->Qm(), qqmQm);
    m->QmOrQvMoist()->AddRadioItem(m->QnTr(), qqmQnTr);
    m->QmOrQvMoist()->AddRadioItem(m->QnF(), qqmQnF);
    m->QmOrQvMoist()->SetSwitchStatus(qqmQm);
}

void TCustomSCMSubstancesPipeFlow::Storno() {
    TCustomSCMSubstancesPipe::Storno();
}

void TCustomSCMSubstancesPipeFlow::Loaded() {
    using MathUtil::IsAvail;
    TCustomMCMSubstancesPipeFlow* m = GetMCMSubstancesPipeFow();
    if (m && BasicProc::CompareVersions(cOperatingGasBuild, GetFLUVONBuild()) == tviNew &&
        m->Phase()->GetSwitchStatus() == phGas) {
        const int32_t gasMedium = m->GasMedium()->GetSwitchStatus();
        // Stays null for any other status of RhoNRiM, and the conversion is then skipped.
        TCalcParameter* normal = nullptr;
        switch (m->RhoNRiM()->GetSwitchStatus()) {
        case rrmRhoN:
            normal = m->RhoN();
            break;
        case rrmRi:
            normal = m->Ri();
            break;
        case rrmM:
            normal = m->M();
            break;
        case rrmSg:
            normal = m->Sg();
            break;
        default:
            break;
        }
        // Converts only when the selected property has no value but Rho1 was calculated. With a
        // calculated Qm, gmGas becomes gmGasOp and gmGasMoist becomes gmGasMoistOp; without it the
        // medium stays and RhoN is filled instead.
        if ((gasMedium == gmGas || gasMedium == gmGasMoist) && normal &&
            !IsAvail(normal->GetValue()) && IsAvail(m->Rho1()->GetCalcValue())) {
            if (IsAvail(m->Qm()->GetCalcValue())) {
                m->GasMedium()->SetSwitchStatus(gasMedium == gmGas ? gmGasOp : gmGasMoistOp);
            } else {
                m->RhoNRiM()->SetSwitchStatus(rrmRhoN);
                Extended rhoN = MathUtil::NA();
                // A failed approximation must not stop the loading: RhoN is then set to "not
                // available".
                try {
                    rhoN = UBasicCalculation::ApproxDensityOfGas(
                        uWSConst::cPhysics.pn, 0, m->Rho1()->GetCalcValue(),
                        m->P1()->GetCalcValue(), m->T1()->GetCalcValue(), m->Zn()->GetValue(),
                        m->Z1()->GetValue());
                } catch (...) {
                    rhoN = MathUtil::NA();
                }
                m->RhoN()->SetValue(rhoN);
            }
        }
    }
    TCustomSCMSubstancesPipe::Loaded();
}

// Without a main module the getter returns nullptr and the setter drops the value silently.
#define FLOW_ITEM(Type, Name)                                                                      \
    Type* TCustomSCMSubstancesPipeFlow::Name() const {                                             \
        TCustomMCMSubstancesPipeFlow* m = GetMCMSubstancesPipeFow();                               \
        return m ? m->Name() : nullptr;                                                            \
    }                                                                                              \
    void TCustomSCMSubstancesPipeFlow::Set##Name(Type* Value) {                                    \
        if (TCustomMCMSubstancesPipeFlow* m = GetMCMSubstancesPipeFow()) m->Set##Name(Value);      \
    }

FLOW_ITEM(TCalcListSwitch, QmOrQv)
FLOW_ITEM(TCalcListSwitch, QmOrQvMoist)
FLOW_ITEM(TInOutParameter, Qm)
FLOW_ITEM(TInOutParameter, Qv)
FLOW_ITEM(TInOutParameter, Qn)
FLOW_ITEM(TInOutParameter, QnTr)
FLOW_ITEM(TInOutParameter, QnF)
#undef FLOW_ITEM

TSCMSubstancesPipeFlow::TSCMSubstancesPipeFlow(QObject* AOwner)
    : TCustomSCMSubstancesPipeFlow(AOwner) {
    auto* main = new TMCMSubstancesPipeFlow(this);
    main->setObjectName(QStringLiteral("fMCMSubstances1"));
    // Must come before Init, which looks the main module up to fill the switches.
    SetMainCalcModule(main);
    Init();
    AfterCreate();
}
