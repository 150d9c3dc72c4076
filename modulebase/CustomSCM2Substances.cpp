#include "modulebase/CustomSCM2Substances.h"

#include "base/declarations/BasicDecl.h"
#include "base/procs/BasicProc.h"
#include "core/substances/CMSubstances.h"
#include "core/windows/UMainOptions.h"

#include <initializer_list>

TCustomSCM2Substances::TCustomSCM2Substances(QObject* AOwner) : TCustomSCMSubstances(AOwner) {
    fCCMSubstances2 = new TCCMSubstances2nd(this);
    BasicProc::NickName(QStringLiteral("FCCMSubstances2"), fCCMSubstances2);
}

TCustomSCM2Substances::~TCustomSCM2Substances() = default;

TCustomMCM2Substances* TCustomSCM2Substances::GetMainCalcModuleSubstances() const {
    return qobject_cast<TCustomMCM2Substances*>(GetMainCalcModule());
}

void TCustomSCM2Substances::Loaded() {
    TCustomSCMSubstances::Loaded();
}

void TCustomSCM2Substances::DoAfterNewConnection() {
    TCustomSCMSubstances::DoAfterNewConnection();
    fCCMSubstances2->CMSubstancesX()->DoAfterNewConnection();
}

void TCustomSCM2Substances::Init() {
    TCustomSCMSubstances::Init();
    TCustomMCM2Substances* m = GetMainCalcModuleSubstances();
    if (!m) return;
    CalcSourceCustomMCM1()->SetLinkedCalcModule(m);
    fCCMSubstances2->SetCalcSource(CalcSourceCustomMCM1());
    m->RhoNRiM2()->AddRadioItem(m->Ri2(), rrmRi);
    m->RhoNRiM2()->AddRadioItem(m->M2(), rrmM);
    m->RhoNRiM2()->AddRadioItem(m->RhoN2(), rrmRhoN);
    m->RhoNRiM2()->AddRadioItem(m->Sg2(), rrmSg);
    m->ViscosityType2()->AddRadioItem(m->Eta12(), vtDynamic);
    m->ViscosityType2()->AddRadioItem(m->Ny12(), vtKinematic);
    for (TCalcItem* item : std::initializer_list<TCalcItem*>{m->RhoNRiM2(),
                                                             m->StandardConditions2(),
                                                             m->TN02(),
                                                             m->PN02(),
                                                             m->Description2(),
                                                             m->Manufacturer2(),
                                                             m->Formula2(),
                                                             m->CASNo2(),
                                                             m->ChangePhase2(),
                                                             m->UseExtFluid2(),
                                                             m->MessageIfChangePhase2(),
                                                             m->Tt2(),
                                                             m->Ts2(),
                                                             m->Tc2(),
                                                             m->Pc2(),
                                                             m->Zc2(),
                                                             m->Omega2(),
                                                             m->My2(),
                                                             m->RhoC2(),
                                                             m->Zn2(),
                                                             m->Ri2(),
                                                             m->Sg2(),
                                                             m->M2(),
                                                             m->RhoN2(),
                                                             m->V12(),
                                                             m->Z12(),
                                                             m->Tv12(),
                                                             m->Cf2(),
                                                             m->PvW12()})
        item->SetDetailLevel(dlHigh);
}

void TCustomSCM2Substances::Storno() {
    TCustomSCMSubstances::Storno();
    TCustomMCM2Substances* m = GetMainCalcModuleSubstances();
    if (!m) return;
    m->ChangePhase2()->SetChecked(true);
    m->UseExtFluid2()->SetChecked(true);
    // Every further substance starts like the second: given by its normal
    // density, of the first pulp kind, and at the options' standard
    // conditions like the main substance (read now, as there).
    m->RhoNRiM2()->SetSwitchStatus(rrmRhoN);
    m->PulpeType2()->SetSwitchStatus(0);
    TMainOptions* options = UMainOptions::MainOptions();
    m->StandardConditions2()->SetSwitchStatus(options->StandardCondition());
    m->PN02()->SetValue(options->PN0Value());
    m->TN02()->SetValue(options->TN0Value());
    m->Zn2()->SetValue(1.0L);
}

TCalcListSwitch* TCustomSCM2Substances::Phase2() const {
    TCustomMCM2Substances* m = GetMainCalcModuleSubstances();
    return m ? m->Phase2() : nullptr;
}

void TCustomSCM2Substances::SetPhase2(TCalcListSwitch* Value) {
    if (TCustomMCM2Substances* m = GetMainCalcModuleSubstances()) m->SetPhase2(Value);
}

TCalcListSwitch* TCustomSCM2Substances::DisplayPhase2() const {
    TCustomMCM2Substances* m = GetMainCalcModuleSubstances();
    return m ? m->DisplayPhase2() : nullptr;
}

void TCustomSCM2Substances::SetDisplayPhase2(TCalcListSwitch* Value) {
    if (TCustomMCM2Substances* m = GetMainCalcModuleSubstances()) m->SetDisplayPhase2(Value);
}

TCalcListSwitch* TCustomSCM2Substances::SaturatedPhase2() const {
    TCustomMCM2Substances* m = GetMainCalcModuleSubstances();
    return m ? m->SaturatedPhase2() : nullptr;
}

void TCustomSCM2Substances::SetSaturatedPhase2(TCalcListSwitch* Value) {
    if (TCustomMCM2Substances* m = GetMainCalcModuleSubstances()) m->SetSaturatedPhase2(Value);
}

TCalcListSwitch* TCustomSCM2Substances::SubstanceType2() const {
    TCustomMCM2Substances* m = GetMainCalcModuleSubstances();
    return m ? m->SubstanceType2() : nullptr;
}

void TCustomSCM2Substances::SetSubstanceType2(TCalcListSwitch* Value) {
    if (TCustomMCM2Substances* m = GetMainCalcModuleSubstances()) m->SetSubstanceType2(Value);
}

TCalcListSwitch* TCustomSCM2Substances::CalculatedPhase2() const {
    TCustomMCM2Substances* m = GetMainCalcModuleSubstances();
    return m ? m->CalculatedPhase2() : nullptr;
}

void TCustomSCM2Substances::SetCalculatedPhase2(TCalcListSwitch* Value) {
    if (TCustomMCM2Substances* m = GetMainCalcModuleSubstances()) m->SetCalculatedPhase2(Value);
}

TCalcListSwitch* TCustomSCM2Substances::GasMedium2() const {
    TCustomMCM2Substances* m = GetMainCalcModuleSubstances();
    return m ? m->GasMedium2() : nullptr;
}

void TCustomSCM2Substances::SetGasMedium2(TCalcListSwitch* Value) {
    if (TCustomMCM2Substances* m = GetMainCalcModuleSubstances()) m->SetGasMedium2(Value);
}

TCalcSwitch* TCustomSCM2Substances::IsSolution2() const {
    TCustomMCM2Substances* m = GetMainCalcModuleSubstances();
    return m ? m->IsSolution2() : nullptr;
}

void TCustomSCM2Substances::SetIsSolution2(TCalcSwitch* Value) {
    if (TCustomMCM2Substances* m = GetMainCalcModuleSubstances()) m->SetIsSolution2(Value);
}

TCalcListSwitch* TCustomSCM2Substances::PulpeType2() const {
    TCustomMCM2Substances* m = GetMainCalcModuleSubstances();
    return m ? m->PulpeType2() : nullptr;
}

void TCustomSCM2Substances::SetPulpeType2(TCalcListSwitch* Value) {
    if (TCustomMCM2Substances* m = GetMainCalcModuleSubstances()) m->SetPulpeType2(Value);
}

TCalcListSwitch* TCustomSCM2Substances::HumidityType2() const {
    TCustomMCM2Substances* m = GetMainCalcModuleSubstances();
    return m ? m->HumidityType2() : nullptr;
}

void TCustomSCM2Substances::SetHumidityType2(TCalcListSwitch* Value) {
    if (TCustomMCM2Substances* m = GetMainCalcModuleSubstances()) m->SetHumidityType2(Value);
}

TCalcListSwitch* TCustomSCM2Substances::RhoNRiM2() const {
    TCustomMCM2Substances* m = GetMainCalcModuleSubstances();
    return m ? m->RhoNRiM2() : nullptr;
}

void TCustomSCM2Substances::SetRhoNRiM2(TCalcListSwitch* Value) {
    if (TCustomMCM2Substances* m = GetMainCalcModuleSubstances()) m->SetRhoNRiM2(Value);
}

TCalcListSwitch* TCustomSCM2Substances::StandardConditions2() const {
    TCustomMCM2Substances* m = GetMainCalcModuleSubstances();
    return m ? m->StandardConditions2() : nullptr;
}

void TCustomSCM2Substances::SetStandardConditions2(TCalcListSwitch* Value) {
    if (TCustomMCM2Substances* m = GetMainCalcModuleSubstances()) m->SetStandardConditions2(Value);
}

TCalcListSwitch* TCustomSCM2Substances::ViscosityType2() const {
    TCustomMCM2Substances* m = GetMainCalcModuleSubstances();
    return m ? m->ViscosityType2() : nullptr;
}

void TCustomSCM2Substances::SetViscosityType2(TCalcListSwitch* Value) {
    if (TCustomMCM2Substances* m = GetMainCalcModuleSubstances()) m->SetViscosityType2(Value);
}

TFluidDataMultiSwitch* TCustomSCM2Substances::Fluidname2() const {
    TCustomMCM2Substances* m = GetMainCalcModuleSubstances();
    return m ? m->FluidName2() : nullptr;
}

void TCustomSCM2Substances::SetFluidname2(TFluidDataMultiSwitch* Value) {
    if (TCustomMCM2Substances* m = GetMainCalcModuleSubstances()) m->SetFluidName2(Value);
}

TDataListSwitch* TCustomSCM2Substances::ExtFluids2() const {
    TCustomMCM2Substances* m = GetMainCalcModuleSubstances();
    return m ? m->ExtFluids2() : nullptr;
}

void TCustomSCM2Substances::SetExtFluids2(TDataListSwitch* Value) {
    if (TCustomMCM2Substances* m = GetMainCalcModuleSubstances()) m->SetExtFluids2(Value);
}

TDataListSwitch* TCustomSCM2Substances::Concentration2() const {
    TCustomMCM2Substances* m = GetMainCalcModuleSubstances();
    return m ? m->Concentration2() : nullptr;
}

void TCustomSCM2Substances::SetConcentration2(TDataListSwitch* Value) {
    if (TCustomMCM2Substances* m = GetMainCalcModuleSubstances()) m->SetConcentration2(Value);
}

TDataListSwitch* TCustomSCM2Substances::GasMixture2() const {
    TCustomMCM2Substances* m = GetMainCalcModuleSubstances();
    return m ? m->GasMixture2() : nullptr;
}

void TCustomSCM2Substances::SetGasMixture2(TDataListSwitch* Value) {
    if (TCustomMCM2Substances* m = GetMainCalcModuleSubstances()) m->SetGasMixture2(Value);
}

TDataListSwitch* TCustomSCM2Substances::LiqMixture2() const {
    TCustomMCM2Substances* m = GetMainCalcModuleSubstances();
    return m ? m->LiqMixture2() : nullptr;
}

void TCustomSCM2Substances::SetLiqMixture2(TDataListSwitch* Value) {
    if (TCustomMCM2Substances* m = GetMainCalcModuleSubstances()) m->SetLiqMixture2(Value);
}

tCalcString* TCustomSCM2Substances::Description2() const {
    TCustomMCM2Substances* m = GetMainCalcModuleSubstances();
    return m ? m->Description2() : nullptr;
}

void TCustomSCM2Substances::SetDescription2(tCalcString* Value) {
    if (TCustomMCM2Substances* m = GetMainCalcModuleSubstances()) m->SetDescription2(Value);
}

tCalcString* TCustomSCM2Substances::Manufacturer2() const {
    TCustomMCM2Substances* m = GetMainCalcModuleSubstances();
    return m ? m->Manufacturer2() : nullptr;
}

void TCustomSCM2Substances::SetManufacturer2(tCalcString* Value) {
    if (TCustomMCM2Substances* m = GetMainCalcModuleSubstances()) m->SetManufacturer2(Value);
}

tCalcString* TCustomSCM2Substances::Formula2() const {
    TCustomMCM2Substances* m = GetMainCalcModuleSubstances();
    return m ? m->Formula2() : nullptr;
}

void TCustomSCM2Substances::SetFormula2(tCalcString* Value) {
    if (TCustomMCM2Substances* m = GetMainCalcModuleSubstances()) m->SetFormula2(Value);
}

tCalcString* TCustomSCM2Substances::CASNo2() const {
    TCustomMCM2Substances* m = GetMainCalcModuleSubstances();
    return m ? m->CASNo2() : nullptr;
}

void TCustomSCM2Substances::SetCASNo2(tCalcString* Value) {
    if (TCustomMCM2Substances* m = GetMainCalcModuleSubstances()) m->SetCASNo2(Value);
}

TCalcSwitch* TCustomSCM2Substances::ChangePhase2() const {
    TCustomMCM2Substances* m = GetMainCalcModuleSubstances();
    return m ? m->ChangePhase2() : nullptr;
}

void TCustomSCM2Substances::SetChangePhase2(TCalcSwitch* Value) {
    if (TCustomMCM2Substances* m = GetMainCalcModuleSubstances()) m->SetChangePhase2(Value);
}

TCalcSwitch* TCustomSCM2Substances::UseExtFluid2() const {
    TCustomMCM2Substances* m = GetMainCalcModuleSubstances();
    return m ? m->UseExtFluid2() : nullptr;
}

void TCustomSCM2Substances::SetUseExtFluid2(TCalcSwitch* Value) {
    if (TCustomMCM2Substances* m = GetMainCalcModuleSubstances()) m->SetUseExtFluid2(Value);
}

TCalcSwitch* TCustomSCM2Substances::MessageIfChangePhase2() const {
    TCustomMCM2Substances* m = GetMainCalcModuleSubstances();
    return m ? m->MessageIfChangePhase2() : nullptr;
}

void TCustomSCM2Substances::SetMessageIfChangePhase2(TCalcSwitch* Value) {
    if (TCustomMCM2Substances* m = GetMainCalcModuleSubstances())
        m->SetMessageIfChangePhase2(Value);
}

TInputParameter* TCustomSCM2Substances::T12() const {
    TCustomMCM2Substances* m = GetMainCalcModuleSubstances();
    return m ? m->T12() : nullptr;
}

void TCustomSCM2Substances::SetT12(TInputParameter* Value) {
    if (TCustomMCM2Substances* m = GetMainCalcModuleSubstances()) m->SetT12(Value);
}

TInputParameter* TCustomSCM2Substances::P12() const {
    TCustomMCM2Substances* m = GetMainCalcModuleSubstances();
    return m ? m->P12() : nullptr;
}

void TCustomSCM2Substances::SetP12(TInputParameter* Value) {
    if (TCustomMCM2Substances* m = GetMainCalcModuleSubstances()) m->SetP12(Value);
}

TInputParameter* TCustomSCM2Substances::TN02() const {
    TCustomMCM2Substances* m = GetMainCalcModuleSubstances();
    return m ? m->TN02() : nullptr;
}

void TCustomSCM2Substances::SetTN02(TInputParameter* Value) {
    if (TCustomMCM2Substances* m = GetMainCalcModuleSubstances()) m->SetTN02(Value);
}

TInputParameter* TCustomSCM2Substances::PN02() const {
    TCustomMCM2Substances* m = GetMainCalcModuleSubstances();
    return m ? m->PN02() : nullptr;
}

void TCustomSCM2Substances::SetPN02(TInputParameter* Value) {
    if (TCustomMCM2Substances* m = GetMainCalcModuleSubstances()) m->SetPN02(Value);
}

TModifyParameter* TCustomSCM2Substances::Tt2() const {
    TCustomMCM2Substances* m = GetMainCalcModuleSubstances();
    return m ? m->Tt2() : nullptr;
}

void TCustomSCM2Substances::SetTt2(TModifyParameter* Value) {
    if (TCustomMCM2Substances* m = GetMainCalcModuleSubstances()) m->SetTt2(Value);
}

TModifyParameter* TCustomSCM2Substances::Ts2() const {
    TCustomMCM2Substances* m = GetMainCalcModuleSubstances();
    return m ? m->Ts2() : nullptr;
}

void TCustomSCM2Substances::SetTs2(TModifyParameter* Value) {
    if (TCustomMCM2Substances* m = GetMainCalcModuleSubstances()) m->SetTs2(Value);
}

TModifyParameter* TCustomSCM2Substances::Tc2() const {
    TCustomMCM2Substances* m = GetMainCalcModuleSubstances();
    return m ? m->Tc2() : nullptr;
}

void TCustomSCM2Substances::SetTc2(TModifyParameter* Value) {
    if (TCustomMCM2Substances* m = GetMainCalcModuleSubstances()) m->SetTc2(Value);
}

TModifyParameter* TCustomSCM2Substances::Pc2() const {
    TCustomMCM2Substances* m = GetMainCalcModuleSubstances();
    return m ? m->Pc2() : nullptr;
}

void TCustomSCM2Substances::SetPc2(TModifyParameter* Value) {
    if (TCustomMCM2Substances* m = GetMainCalcModuleSubstances()) m->SetPc2(Value);
}

TModifyParameter* TCustomSCM2Substances::Zc2() const {
    TCustomMCM2Substances* m = GetMainCalcModuleSubstances();
    return m ? m->Zc2() : nullptr;
}

void TCustomSCM2Substances::SetZc2(TModifyParameter* Value) {
    if (TCustomMCM2Substances* m = GetMainCalcModuleSubstances()) m->SetZc2(Value);
}

TModifyParameter* TCustomSCM2Substances::Omega2() const {
    TCustomMCM2Substances* m = GetMainCalcModuleSubstances();
    return m ? m->Omega2() : nullptr;
}

void TCustomSCM2Substances::SetOmega2(TModifyParameter* Value) {
    if (TCustomMCM2Substances* m = GetMainCalcModuleSubstances()) m->SetOmega2(Value);
}

TModifyParameter* TCustomSCM2Substances::My2() const {
    TCustomMCM2Substances* m = GetMainCalcModuleSubstances();
    return m ? m->My2() : nullptr;
}

void TCustomSCM2Substances::SetMy2(TModifyParameter* Value) {
    if (TCustomMCM2Substances* m = GetMainCalcModuleSubstances()) m->SetMy2(Value);
}

TModifyParameter* TCustomSCM2Substances::RhoC2() const {
    TCustomMCM2Substances* m = GetMainCalcModuleSubstances();
    return m ? m->RhoC2() : nullptr;
}

void TCustomSCM2Substances::SetRhoC2(TModifyParameter* Value) {
    if (TCustomMCM2Substances* m = GetMainCalcModuleSubstances()) m->SetRhoC2(Value);
}

TModifyParameter* TCustomSCM2Substances::Zn2() const {
    TCustomMCM2Substances* m = GetMainCalcModuleSubstances();
    return m ? m->Zn2() : nullptr;
}

void TCustomSCM2Substances::SetZn2(TModifyParameter* Value) {
    if (TCustomMCM2Substances* m = GetMainCalcModuleSubstances()) m->SetZn2(Value);
}

TInOutParameter* TCustomSCM2Substances::PhiRel2() const {
    TCustomMCM2Substances* m = GetMainCalcModuleSubstances();
    return m ? m->PhiRel2() : nullptr;
}

void TCustomSCM2Substances::SetPhiRel2(TInOutParameter* Value) {
    if (TCustomMCM2Substances* m = GetMainCalcModuleSubstances()) m->SetPhiRel2(Value);
}

TInputParameter* TCustomSCM2Substances::XSpec2() const {
    TCustomMCM2Substances* m = GetMainCalcModuleSubstances();
    return m ? m->XSpec2() : nullptr;
}

void TCustomSCM2Substances::SetXSpec2(TInputParameter* Value) {
    if (TCustomMCM2Substances* m = GetMainCalcModuleSubstances()) m->SetXSpec2(Value);
}

TInputParameter* TCustomSCM2Substances::XPulp2() const {
    TCustomMCM2Substances* m = GetMainCalcModuleSubstances();
    return m ? m->XPulp2() : nullptr;
}

void TCustomSCM2Substances::SetXPulp2(TInputParameter* Value) {
    if (TCustomMCM2Substances* m = GetMainCalcModuleSubstances()) m->SetXPulp2(Value);
}

TInputParameter* TCustomSCM2Substances::FnTr2() const {
    TCustomMCM2Substances* m = GetMainCalcModuleSubstances();
    return m ? m->FnTr2() : nullptr;
}

void TCustomSCM2Substances::SetFnTr2(TInputParameter* Value) {
    if (TCustomMCM2Substances* m = GetMainCalcModuleSubstances()) m->SetFnTr2(Value);
}

TInputParameter* TCustomSCM2Substances::FnF2() const {
    TCustomMCM2Substances* m = GetMainCalcModuleSubstances();
    return m ? m->FnF2() : nullptr;
}

void TCustomSCM2Substances::SetFnF2(TInputParameter* Value) {
    if (TCustomMCM2Substances* m = GetMainCalcModuleSubstances()) m->SetFnF2(Value);
}

TInputParameter* TCustomSCM2Substances::FF2() const {
    TCustomMCM2Substances* m = GetMainCalcModuleSubstances();
    return m ? m->FF2() : nullptr;
}

void TCustomSCM2Substances::SetFF2(TInputParameter* Value) {
    if (TCustomMCM2Substances* m = GetMainCalcModuleSubstances()) m->SetFF2(Value);
}

TInputParameter* TCustomSCM2Substances::xConc2() const {
    TCustomMCM2Substances* m = GetMainCalcModuleSubstances();
    return m ? m->xConc2() : nullptr;
}

void TCustomSCM2Substances::SetxConc2(TInputParameter* Value) {
    if (TCustomMCM2Substances* m = GetMainCalcModuleSubstances()) m->SetxConc2(Value);
}

TOverruleParameter* TCustomSCM2Substances::Kappa12() const {
    TCustomMCM2Substances* m = GetMainCalcModuleSubstances();
    return m ? m->Kappa12() : nullptr;
}

void TCustomSCM2Substances::SetKappa12(TOverruleParameter* Value) {
    if (TCustomMCM2Substances* m = GetMainCalcModuleSubstances()) m->SetKappa12(Value);
}

TModifyParameter* TCustomSCM2Substances::Ri2() const {
    TCustomMCM2Substances* m = GetMainCalcModuleSubstances();
    return m ? m->Ri2() : nullptr;
}

void TCustomSCM2Substances::SetRi2(TModifyParameter* Value) {
    if (TCustomMCM2Substances* m = GetMainCalcModuleSubstances()) m->SetRi2(Value);
}

TModifyParameter* TCustomSCM2Substances::Sg2() const {
    TCustomMCM2Substances* m = GetMainCalcModuleSubstances();
    return m ? m->Sg2() : nullptr;
}

void TCustomSCM2Substances::SetSg2(TModifyParameter* Value) {
    if (TCustomMCM2Substances* m = GetMainCalcModuleSubstances()) m->SetSg2(Value);
}

TModifyParameter* TCustomSCM2Substances::M2() const {
    TCustomMCM2Substances* m = GetMainCalcModuleSubstances();
    return m ? m->M2() : nullptr;
}

void TCustomSCM2Substances::SetM2(TModifyParameter* Value) {
    if (TCustomMCM2Substances* m = GetMainCalcModuleSubstances()) m->SetM2(Value);
}

TModifyParameter* TCustomSCM2Substances::RhoN2() const {
    TCustomMCM2Substances* m = GetMainCalcModuleSubstances();
    return m ? m->RhoN2() : nullptr;
}

void TCustomSCM2Substances::SetRhoN2(TModifyParameter* Value) {
    if (TCustomMCM2Substances* m = GetMainCalcModuleSubstances()) m->SetRhoN2(Value);
}

TOverruleParameter* TCustomSCM2Substances::Rho12() const {
    TCustomMCM2Substances* m = GetMainCalcModuleSubstances();
    return m ? m->Rho12() : nullptr;
}

void TCustomSCM2Substances::SetRho12(TOverruleParameter* Value) {
    if (TCustomMCM2Substances* m = GetMainCalcModuleSubstances()) m->SetRho12(Value);
}

TOverruleParameter* TCustomSCM2Substances::V12() const {
    TCustomMCM2Substances* m = GetMainCalcModuleSubstances();
    return m ? m->V12() : nullptr;
}

void TCustomSCM2Substances::SetV12(TOverruleParameter* Value) {
    if (TCustomMCM2Substances* m = GetMainCalcModuleSubstances()) m->SetV12(Value);
}

TOverruleParameter* TCustomSCM2Substances::Z12() const {
    TCustomMCM2Substances* m = GetMainCalcModuleSubstances();
    return m ? m->Z12() : nullptr;
}

void TCustomSCM2Substances::SetZ12(TOverruleParameter* Value) {
    if (TCustomMCM2Substances* m = GetMainCalcModuleSubstances()) m->SetZ12(Value);
}

TOverruleParameter* TCustomSCM2Substances::Pv12() const {
    TCustomMCM2Substances* m = GetMainCalcModuleSubstances();
    return m ? m->Pv12() : nullptr;
}

void TCustomSCM2Substances::SetPv12(TOverruleParameter* Value) {
    if (TCustomMCM2Substances* m = GetMainCalcModuleSubstances()) m->SetPv12(Value);
}

TOverruleParameter* TCustomSCM2Substances::Tv12() const {
    TCustomMCM2Substances* m = GetMainCalcModuleSubstances();
    return m ? m->Tv12() : nullptr;
}

void TCustomSCM2Substances::SetTv12(TOverruleParameter* Value) {
    if (TCustomMCM2Substances* m = GetMainCalcModuleSubstances()) m->SetTv12(Value);
}

TOverruleParameter* TCustomSCM2Substances::Eta12() const {
    TCustomMCM2Substances* m = GetMainCalcModuleSubstances();
    return m ? m->Eta12() : nullptr;
}

void TCustomSCM2Substances::SetEta12(TOverruleParameter* Value) {
    if (TCustomMCM2Substances* m = GetMainCalcModuleSubstances()) m->SetEta12(Value);
}

TOverruleParameter* TCustomSCM2Substances::Ny12() const {
    TCustomMCM2Substances* m = GetMainCalcModuleSubstances();
    return m ? m->Ny12() : nullptr;
}

void TCustomSCM2Substances::SetNy12(TOverruleParameter* Value) {
    if (TCustomMCM2Substances* m = GetMainCalcModuleSubstances()) m->SetNy12(Value);
}

TModifyParameter* TCustomSCM2Substances::Cf2() const {
    TCustomMCM2Substances* m = GetMainCalcModuleSubstances();
    return m ? m->Cf2() : nullptr;
}

void TCustomSCM2Substances::SetCf2(TModifyParameter* Value) {
    if (TCustomMCM2Substances* m = GetMainCalcModuleSubstances()) m->SetCf2(Value);
}

TOverruleParameter* TCustomSCM2Substances::Lambda2() const {
    TCustomMCM2Substances* m = GetMainCalcModuleSubstances();
    return m ? m->Lambda2() : nullptr;
}

void TCustomSCM2Substances::SetLambda2(TOverruleParameter* Value) {
    if (TCustomMCM2Substances* m = GetMainCalcModuleSubstances()) m->SetLambda2(Value);
}

TOverruleParameter* TCustomSCM2Substances::H2() const {
    TCustomMCM2Substances* m = GetMainCalcModuleSubstances();
    return m ? m->H2() : nullptr;
}

void TCustomSCM2Substances::SetH2(TOverruleParameter* Value) {
    if (TCustomMCM2Substances* m = GetMainCalcModuleSubstances()) m->SetH2(Value);
}

TOverruleParameter* TCustomSCM2Substances::Dhv2() const {
    TCustomMCM2Substances* m = GetMainCalcModuleSubstances();
    return m ? m->Dhv2() : nullptr;
}

void TCustomSCM2Substances::SetDhv2(TOverruleParameter* Value) {
    if (TCustomMCM2Substances* m = GetMainCalcModuleSubstances()) m->SetDhv2(Value);
}

TOverruleParameter* TCustomSCM2Substances::S2() const {
    TCustomMCM2Substances* m = GetMainCalcModuleSubstances();
    return m ? m->S2() : nullptr;
}

void TCustomSCM2Substances::SetS2(TOverruleParameter* Value) {
    if (TCustomMCM2Substances* m = GetMainCalcModuleSubstances()) m->SetS2(Value);
}

TOverruleParameter* TCustomSCM2Substances::Cp2() const {
    TCustomMCM2Substances* m = GetMainCalcModuleSubstances();
    return m ? m->Cp2() : nullptr;
}

void TCustomSCM2Substances::SetCp2(TOverruleParameter* Value) {
    if (TCustomMCM2Substances* m = GetMainCalcModuleSubstances()) m->SetCp2(Value);
}

TOverruleParameter* TCustomSCM2Substances::Cv2() const {
    TCustomMCM2Substances* m = GetMainCalcModuleSubstances();
    return m ? m->Cv2() : nullptr;
}

void TCustomSCM2Substances::SetCv2(TOverruleParameter* Value) {
    if (TCustomMCM2Substances* m = GetMainCalcModuleSubstances()) m->SetCv2(Value);
}

TOutputParameter* TCustomSCM2Substances::PvW12() const {
    TCustomMCM2Substances* m = GetMainCalcModuleSubstances();
    return m ? m->PvW12() : nullptr;
}

void TCustomSCM2Substances::SetPvW12(TOutputParameter* Value) {
    if (TCustomMCM2Substances* m = GetMainCalcModuleSubstances()) m->SetPvW12(Value);
}

TOverruleParameter* TCustomSCM2Substances::xMv12() const {
    TCustomMCM2Substances* m = GetMainCalcModuleSubstances();
    return m ? m->xMv12() : nullptr;
}

void TCustomSCM2Substances::SetxMv12(TOverruleParameter* Value) {
    if (TCustomMCM2Substances* m = GetMainCalcModuleSubstances()) m->SetxMv12(Value);
}

TOverruleParameter* TCustomSCM2Substances::xVv12() const {
    TCustomMCM2Substances* m = GetMainCalcModuleSubstances();
    return m ? m->xVv12() : nullptr;
}

void TCustomSCM2Substances::SetxVv12(TOverruleParameter* Value) {
    if (TCustomMCM2Substances* m = GetMainCalcModuleSubstances()) m->SetxVv12(Value);
}
