#include "modulebase/CustomSCM3Substances.h"

#include "base/declarations/BasicDecl.h"
#include "base/procs/BasicProc.h"
#include "core/substances/CMSubstances.h"
#include "core/windows/UMainOptions.h"

#include <initializer_list>

CustomSCM3Substances::TCustomSCM3Substances::TCustomSCM3Substances(QObject* AOwner)
    : TCustomSCM2Substances(AOwner) {
    fCCMSubstances3 = new TCCMSubstances3rd(this);
    BasicProc::NickName(QStringLiteral("FCCMSubstances3"), fCCMSubstances3);
}

CustomSCM3Substances::TCustomSCM3Substances::~TCustomSCM3Substances() = default;

CustomMCM3Substances::TCustomMCM3Substances*
CustomSCM3Substances::TCustomSCM3Substances::GetMainCalcModuleSubstances() const {
    return qobject_cast<CustomMCM3Substances::TCustomMCM3Substances*>(GetMainCalcModule());
}

void CustomSCM3Substances::TCustomSCM3Substances::Loaded() {
    TCustomSCM2Substances::Loaded();
}

void CustomSCM3Substances::TCustomSCM3Substances::DoAfterNewConnection() {
    TCustomSCM2Substances::DoAfterNewConnection();
    fCCMSubstances3->CMSubstancesX()->DoAfterNewConnection();
}

void CustomSCM3Substances::TCustomSCM3Substances::Init() {
    TCustomSCM2Substances::Init();
    CustomMCM3Substances::TCustomMCM3Substances* m = GetMainCalcModuleSubstances();
    if (!m) return;
    CalcSourceCustomMCM1()->SetLinkedCalcModule(m);
    fCCMSubstances3->SetCalcSource(CalcSourceCustomMCM1());
    m->RhoNRiM3()->AddRadioItem(m->Ri3(), rrmRi);
    m->RhoNRiM3()->AddRadioItem(m->M3(), rrmM);
    m->RhoNRiM3()->AddRadioItem(m->RhoN3(), rrmRhoN);
    m->RhoNRiM3()->AddRadioItem(m->Sg3(), rrmSg);
    m->ViscosityType3()->AddRadioItem(m->Eta13(), vtDynamic);
    m->ViscosityType3()->AddRadioItem(m->Ny13(), vtKinematic);
    for (TCalcItem* item : std::initializer_list<TCalcItem*>{m->RhoNRiM3(),
                                                             m->StandardConditions3(),
                                                             m->TN03(),
                                                             m->PN03(),
                                                             m->Description3(),
                                                             m->Manufacturer3(),
                                                             m->Formula3(),
                                                             m->CASNo3(),
                                                             m->ChangePhase3(),
                                                             m->UseExtFluid3(),
                                                             m->MessageIfChangePhase3(),
                                                             m->Tt3(),
                                                             m->Ts3(),
                                                             m->Tc3(),
                                                             m->Pc3(),
                                                             m->Zc3(),
                                                             m->Omega3(),
                                                             m->My3(),
                                                             m->RhoC3(),
                                                             m->Zn3(),
                                                             m->Ri3(),
                                                             m->Sg3(),
                                                             m->M3(),
                                                             m->RhoN3(),
                                                             m->V13(),
                                                             m->Z13(),
                                                             m->Tv13(),
                                                             m->Cf3(),
                                                             m->PvW13()})
        item->SetDetailLevel(dlHigh);
}

void CustomSCM3Substances::TCustomSCM3Substances::Storno() {
    TCustomSCM2Substances::Storno();
    CustomMCM3Substances::TCustomMCM3Substances* m = GetMainCalcModuleSubstances();
    if (!m) return;
    m->ChangePhase3()->SetChecked(true);
    m->UseExtFluid3()->SetChecked(true);
    // Every further substance starts like the second: given by its normal
    // density, of the first pulp kind, and at the options' standard
    // conditions like the main substance (read now, as there).
    m->RhoNRiM3()->SetSwitchStatus(rrmRhoN);
    m->PulpeType3()->SetSwitchStatus(0);
    TMainOptions* options = UMainOptions::MainOptions();
    m->StandardConditions3()->SetSwitchStatus(options->StandardCondition());
    m->PN03()->SetValue(options->PN0Value());
    m->TN03()->SetValue(options->TN0Value());
    m->Zn3()->SetValue(1.0L);
}

TCalcListSwitch* CustomSCM3Substances::TCustomSCM3Substances::Phase3() const {
    CustomMCM3Substances::TCustomMCM3Substances* m = GetMainCalcModuleSubstances();
    return m ? m->Phase3() : nullptr;
}

void CustomSCM3Substances::TCustomSCM3Substances::SetPhase3(TCalcListSwitch* Value) {
    if (CustomMCM3Substances::TCustomMCM3Substances* m = GetMainCalcModuleSubstances())
        m->SetPhase3(Value);
}

TCalcListSwitch* CustomSCM3Substances::TCustomSCM3Substances::DisplayPhase3() const {
    CustomMCM3Substances::TCustomMCM3Substances* m = GetMainCalcModuleSubstances();
    return m ? m->DisplayPhase3() : nullptr;
}

void CustomSCM3Substances::TCustomSCM3Substances::SetDisplayPhase3(TCalcListSwitch* Value) {
    if (CustomMCM3Substances::TCustomMCM3Substances* m = GetMainCalcModuleSubstances())
        m->SetDisplayPhase3(Value);
}

TCalcListSwitch* CustomSCM3Substances::TCustomSCM3Substances::SaturatedPhase3() const {
    CustomMCM3Substances::TCustomMCM3Substances* m = GetMainCalcModuleSubstances();
    return m ? m->SaturatedPhase3() : nullptr;
}

void CustomSCM3Substances::TCustomSCM3Substances::SetSaturatedPhase3(TCalcListSwitch* Value) {
    if (CustomMCM3Substances::TCustomMCM3Substances* m = GetMainCalcModuleSubstances())
        m->SetSaturatedPhase3(Value);
}

TCalcListSwitch* CustomSCM3Substances::TCustomSCM3Substances::SubstanceType3() const {
    CustomMCM3Substances::TCustomMCM3Substances* m = GetMainCalcModuleSubstances();
    return m ? m->SubstanceType3() : nullptr;
}

void CustomSCM3Substances::TCustomSCM3Substances::SetSubstanceType3(TCalcListSwitch* Value) {
    if (CustomMCM3Substances::TCustomMCM3Substances* m = GetMainCalcModuleSubstances())
        m->SetSubstanceType3(Value);
}

TCalcListSwitch* CustomSCM3Substances::TCustomSCM3Substances::CalculatedPhase3() const {
    CustomMCM3Substances::TCustomMCM3Substances* m = GetMainCalcModuleSubstances();
    return m ? m->CalculatedPhase3() : nullptr;
}

void CustomSCM3Substances::TCustomSCM3Substances::SetCalculatedPhase3(TCalcListSwitch* Value) {
    if (CustomMCM3Substances::TCustomMCM3Substances* m = GetMainCalcModuleSubstances())
        m->SetCalculatedPhase3(Value);
}

TCalcListSwitch* CustomSCM3Substances::TCustomSCM3Substances::GasMedium3() const {
    CustomMCM3Substances::TCustomMCM3Substances* m = GetMainCalcModuleSubstances();
    return m ? m->GasMedium3() : nullptr;
}

void CustomSCM3Substances::TCustomSCM3Substances::SetGasMedium3(TCalcListSwitch* Value) {
    if (CustomMCM3Substances::TCustomMCM3Substances* m = GetMainCalcModuleSubstances())
        m->SetGasMedium3(Value);
}

TCalcSwitch* CustomSCM3Substances::TCustomSCM3Substances::IsSolution3() const {
    CustomMCM3Substances::TCustomMCM3Substances* m = GetMainCalcModuleSubstances();
    return m ? m->IsSolution3() : nullptr;
}

void CustomSCM3Substances::TCustomSCM3Substances::SetIsSolution3(TCalcSwitch* Value) {
    if (CustomMCM3Substances::TCustomMCM3Substances* m = GetMainCalcModuleSubstances())
        m->SetIsSolution3(Value);
}

TCalcListSwitch* CustomSCM3Substances::TCustomSCM3Substances::PulpeType3() const {
    CustomMCM3Substances::TCustomMCM3Substances* m = GetMainCalcModuleSubstances();
    return m ? m->PulpeType3() : nullptr;
}

void CustomSCM3Substances::TCustomSCM3Substances::SetPulpeType3(TCalcListSwitch* Value) {
    if (CustomMCM3Substances::TCustomMCM3Substances* m = GetMainCalcModuleSubstances())
        m->SetPulpeType3(Value);
}

TCalcListSwitch* CustomSCM3Substances::TCustomSCM3Substances::HumidityType3() const {
    CustomMCM3Substances::TCustomMCM3Substances* m = GetMainCalcModuleSubstances();
    return m ? m->HumidityType3() : nullptr;
}

void CustomSCM3Substances::TCustomSCM3Substances::SetHumidityType3(TCalcListSwitch* Value) {
    if (CustomMCM3Substances::TCustomMCM3Substances* m = GetMainCalcModuleSubstances())
        m->SetHumidityType3(Value);
}

TCalcListSwitch* CustomSCM3Substances::TCustomSCM3Substances::RhoNRiM3() const {
    CustomMCM3Substances::TCustomMCM3Substances* m = GetMainCalcModuleSubstances();
    return m ? m->RhoNRiM3() : nullptr;
}

void CustomSCM3Substances::TCustomSCM3Substances::SetRhoNRiM3(TCalcListSwitch* Value) {
    if (CustomMCM3Substances::TCustomMCM3Substances* m = GetMainCalcModuleSubstances())
        m->SetRhoNRiM3(Value);
}

TCalcListSwitch* CustomSCM3Substances::TCustomSCM3Substances::StandardConditions3() const {
    CustomMCM3Substances::TCustomMCM3Substances* m = GetMainCalcModuleSubstances();
    return m ? m->StandardConditions3() : nullptr;
}

void CustomSCM3Substances::TCustomSCM3Substances::SetStandardConditions3(TCalcListSwitch* Value) {
    if (CustomMCM3Substances::TCustomMCM3Substances* m = GetMainCalcModuleSubstances())
        m->SetStandardConditions3(Value);
}

TCalcListSwitch* CustomSCM3Substances::TCustomSCM3Substances::ViscosityType3() const {
    CustomMCM3Substances::TCustomMCM3Substances* m = GetMainCalcModuleSubstances();
    return m ? m->ViscosityType3() : nullptr;
}

void CustomSCM3Substances::TCustomSCM3Substances::SetViscosityType3(TCalcListSwitch* Value) {
    if (CustomMCM3Substances::TCustomMCM3Substances* m = GetMainCalcModuleSubstances())
        m->SetViscosityType3(Value);
}

TFluidDataMultiSwitch* CustomSCM3Substances::TCustomSCM3Substances::Fluidname3() const {
    CustomMCM3Substances::TCustomMCM3Substances* m = GetMainCalcModuleSubstances();
    return m ? m->FluidName3() : nullptr;
}

void CustomSCM3Substances::TCustomSCM3Substances::SetFluidname3(TFluidDataMultiSwitch* Value) {
    if (CustomMCM3Substances::TCustomMCM3Substances* m = GetMainCalcModuleSubstances())
        m->SetFluidName3(Value);
}

TDataListSwitch* CustomSCM3Substances::TCustomSCM3Substances::ExtFluids3() const {
    CustomMCM3Substances::TCustomMCM3Substances* m = GetMainCalcModuleSubstances();
    return m ? m->ExtFluids3() : nullptr;
}

void CustomSCM3Substances::TCustomSCM3Substances::SetExtFluids3(TDataListSwitch* Value) {
    if (CustomMCM3Substances::TCustomMCM3Substances* m = GetMainCalcModuleSubstances())
        m->SetExtFluids3(Value);
}

TDataListSwitch* CustomSCM3Substances::TCustomSCM3Substances::Concentration3() const {
    CustomMCM3Substances::TCustomMCM3Substances* m = GetMainCalcModuleSubstances();
    return m ? m->Concentration3() : nullptr;
}

void CustomSCM3Substances::TCustomSCM3Substances::SetConcentration3(TDataListSwitch* Value) {
    if (CustomMCM3Substances::TCustomMCM3Substances* m = GetMainCalcModuleSubstances())
        m->SetConcentration3(Value);
}

tCalcString* CustomSCM3Substances::TCustomSCM3Substances::Description3() const {
    CustomMCM3Substances::TCustomMCM3Substances* m = GetMainCalcModuleSubstances();
    return m ? m->Description3() : nullptr;
}

void CustomSCM3Substances::TCustomSCM3Substances::SetDescription3(tCalcString* Value) {
    if (CustomMCM3Substances::TCustomMCM3Substances* m = GetMainCalcModuleSubstances())
        m->SetDescription3(Value);
}

tCalcString* CustomSCM3Substances::TCustomSCM3Substances::Manufacturer3() const {
    CustomMCM3Substances::TCustomMCM3Substances* m = GetMainCalcModuleSubstances();
    return m ? m->Manufacturer3() : nullptr;
}

void CustomSCM3Substances::TCustomSCM3Substances::SetManufacturer3(tCalcString* Value) {
    if (CustomMCM3Substances::TCustomMCM3Substances* m = GetMainCalcModuleSubstances())
        m->SetManufacturer3(Value);
}

tCalcString* CustomSCM3Substances::TCustomSCM3Substances::Formula3() const {
    CustomMCM3Substances::TCustomMCM3Substances* m = GetMainCalcModuleSubstances();
    return m ? m->Formula3() : nullptr;
}

void CustomSCM3Substances::TCustomSCM3Substances::SetFormula3(tCalcString* Value) {
    if (CustomMCM3Substances::TCustomMCM3Substances* m = GetMainCalcModuleSubstances())
        m->SetFormula3(Value);
}

tCalcString* CustomSCM3Substances::TCustomSCM3Substances::CASNo3() const {
    CustomMCM3Substances::TCustomMCM3Substances* m = GetMainCalcModuleSubstances();
    return m ? m->CASNo3() : nullptr;
}

void CustomSCM3Substances::TCustomSCM3Substances::SetCASNo3(tCalcString* Value) {
    if (CustomMCM3Substances::TCustomMCM3Substances* m = GetMainCalcModuleSubstances())
        m->SetCASNo3(Value);
}

TCalcSwitch* CustomSCM3Substances::TCustomSCM3Substances::ChangePhase3() const {
    CustomMCM3Substances::TCustomMCM3Substances* m = GetMainCalcModuleSubstances();
    return m ? m->ChangePhase3() : nullptr;
}

void CustomSCM3Substances::TCustomSCM3Substances::SetChangePhase3(TCalcSwitch* Value) {
    if (CustomMCM3Substances::TCustomMCM3Substances* m = GetMainCalcModuleSubstances())
        m->SetChangePhase3(Value);
}

TCalcSwitch* CustomSCM3Substances::TCustomSCM3Substances::UseExtFluid3() const {
    CustomMCM3Substances::TCustomMCM3Substances* m = GetMainCalcModuleSubstances();
    return m ? m->UseExtFluid3() : nullptr;
}

void CustomSCM3Substances::TCustomSCM3Substances::SetUseExtFluid3(TCalcSwitch* Value) {
    if (CustomMCM3Substances::TCustomMCM3Substances* m = GetMainCalcModuleSubstances())
        m->SetUseExtFluid3(Value);
}

TCalcSwitch* CustomSCM3Substances::TCustomSCM3Substances::MessageIfChangePhase3() const {
    CustomMCM3Substances::TCustomMCM3Substances* m = GetMainCalcModuleSubstances();
    return m ? m->MessageIfChangePhase3() : nullptr;
}

void CustomSCM3Substances::TCustomSCM3Substances::SetMessageIfChangePhase3(TCalcSwitch* Value) {
    if (CustomMCM3Substances::TCustomMCM3Substances* m = GetMainCalcModuleSubstances())
        m->SetMessageIfChangePhase3(Value);
}

TInputParameter* CustomSCM3Substances::TCustomSCM3Substances::T13() const {
    CustomMCM3Substances::TCustomMCM3Substances* m = GetMainCalcModuleSubstances();
    return m ? m->T13() : nullptr;
}

void CustomSCM3Substances::TCustomSCM3Substances::SetT13(TInputParameter* Value) {
    if (CustomMCM3Substances::TCustomMCM3Substances* m = GetMainCalcModuleSubstances())
        m->SetT13(Value);
}

TInputParameter* CustomSCM3Substances::TCustomSCM3Substances::P13() const {
    CustomMCM3Substances::TCustomMCM3Substances* m = GetMainCalcModuleSubstances();
    return m ? m->P13() : nullptr;
}

void CustomSCM3Substances::TCustomSCM3Substances::SetP13(TInputParameter* Value) {
    if (CustomMCM3Substances::TCustomMCM3Substances* m = GetMainCalcModuleSubstances())
        m->SetP13(Value);
}

TInputParameter* CustomSCM3Substances::TCustomSCM3Substances::TN03() const {
    CustomMCM3Substances::TCustomMCM3Substances* m = GetMainCalcModuleSubstances();
    return m ? m->TN03() : nullptr;
}

void CustomSCM3Substances::TCustomSCM3Substances::SetTN03(TInputParameter* Value) {
    if (CustomMCM3Substances::TCustomMCM3Substances* m = GetMainCalcModuleSubstances())
        m->SetTN03(Value);
}

TInputParameter* CustomSCM3Substances::TCustomSCM3Substances::PN03() const {
    CustomMCM3Substances::TCustomMCM3Substances* m = GetMainCalcModuleSubstances();
    return m ? m->PN03() : nullptr;
}

void CustomSCM3Substances::TCustomSCM3Substances::SetPN03(TInputParameter* Value) {
    if (CustomMCM3Substances::TCustomMCM3Substances* m = GetMainCalcModuleSubstances())
        m->SetPN03(Value);
}

TModifyParameter* CustomSCM3Substances::TCustomSCM3Substances::Tt3() const {
    CustomMCM3Substances::TCustomMCM3Substances* m = GetMainCalcModuleSubstances();
    return m ? m->Tt3() : nullptr;
}

void CustomSCM3Substances::TCustomSCM3Substances::SetTt3(TModifyParameter* Value) {
    if (CustomMCM3Substances::TCustomMCM3Substances* m = GetMainCalcModuleSubstances())
        m->SetTt3(Value);
}

TModifyParameter* CustomSCM3Substances::TCustomSCM3Substances::Ts3() const {
    CustomMCM3Substances::TCustomMCM3Substances* m = GetMainCalcModuleSubstances();
    return m ? m->Ts3() : nullptr;
}

void CustomSCM3Substances::TCustomSCM3Substances::SetTs3(TModifyParameter* Value) {
    if (CustomMCM3Substances::TCustomMCM3Substances* m = GetMainCalcModuleSubstances())
        m->SetTs3(Value);
}

TModifyParameter* CustomSCM3Substances::TCustomSCM3Substances::Tc3() const {
    CustomMCM3Substances::TCustomMCM3Substances* m = GetMainCalcModuleSubstances();
    return m ? m->Tc3() : nullptr;
}

void CustomSCM3Substances::TCustomSCM3Substances::SetTc3(TModifyParameter* Value) {
    if (CustomMCM3Substances::TCustomMCM3Substances* m = GetMainCalcModuleSubstances())
        m->SetTc3(Value);
}

TModifyParameter* CustomSCM3Substances::TCustomSCM3Substances::Pc3() const {
    CustomMCM3Substances::TCustomMCM3Substances* m = GetMainCalcModuleSubstances();
    return m ? m->Pc3() : nullptr;
}

void CustomSCM3Substances::TCustomSCM3Substances::SetPc3(TModifyParameter* Value) {
    if (CustomMCM3Substances::TCustomMCM3Substances* m = GetMainCalcModuleSubstances())
        m->SetPc3(Value);
}

TModifyParameter* CustomSCM3Substances::TCustomSCM3Substances::Zc3() const {
    CustomMCM3Substances::TCustomMCM3Substances* m = GetMainCalcModuleSubstances();
    return m ? m->Zc3() : nullptr;
}

void CustomSCM3Substances::TCustomSCM3Substances::SetZc3(TModifyParameter* Value) {
    if (CustomMCM3Substances::TCustomMCM3Substances* m = GetMainCalcModuleSubstances())
        m->SetZc3(Value);
}

TModifyParameter* CustomSCM3Substances::TCustomSCM3Substances::Omega3() const {
    CustomMCM3Substances::TCustomMCM3Substances* m = GetMainCalcModuleSubstances();
    return m ? m->Omega3() : nullptr;
}

void CustomSCM3Substances::TCustomSCM3Substances::SetOmega3(TModifyParameter* Value) {
    if (CustomMCM3Substances::TCustomMCM3Substances* m = GetMainCalcModuleSubstances())
        m->SetOmega3(Value);
}

TModifyParameter* CustomSCM3Substances::TCustomSCM3Substances::My3() const {
    CustomMCM3Substances::TCustomMCM3Substances* m = GetMainCalcModuleSubstances();
    return m ? m->My3() : nullptr;
}

void CustomSCM3Substances::TCustomSCM3Substances::SetMy3(TModifyParameter* Value) {
    if (CustomMCM3Substances::TCustomMCM3Substances* m = GetMainCalcModuleSubstances())
        m->SetMy3(Value);
}

TModifyParameter* CustomSCM3Substances::TCustomSCM3Substances::RhoC3() const {
    CustomMCM3Substances::TCustomMCM3Substances* m = GetMainCalcModuleSubstances();
    return m ? m->RhoC3() : nullptr;
}

void CustomSCM3Substances::TCustomSCM3Substances::SetRhoC3(TModifyParameter* Value) {
    if (CustomMCM3Substances::TCustomMCM3Substances* m = GetMainCalcModuleSubstances())
        m->SetRhoC3(Value);
}

TModifyParameter* CustomSCM3Substances::TCustomSCM3Substances::Zn3() const {
    CustomMCM3Substances::TCustomMCM3Substances* m = GetMainCalcModuleSubstances();
    return m ? m->Zn3() : nullptr;
}

void CustomSCM3Substances::TCustomSCM3Substances::SetZn3(TModifyParameter* Value) {
    if (CustomMCM3Substances::TCustomMCM3Substances* m = GetMainCalcModuleSubstances())
        m->SetZn3(Value);
}

TInOutParameter* CustomSCM3Substances::TCustomSCM3Substances::PhiRel3() const {
    CustomMCM3Substances::TCustomMCM3Substances* m = GetMainCalcModuleSubstances();
    return m ? m->PhiRel3() : nullptr;
}

void CustomSCM3Substances::TCustomSCM3Substances::SetPhiRel3(TInOutParameter* Value) {
    if (CustomMCM3Substances::TCustomMCM3Substances* m = GetMainCalcModuleSubstances())
        m->SetPhiRel3(Value);
}

TInputParameter* CustomSCM3Substances::TCustomSCM3Substances::XSpec3() const {
    CustomMCM3Substances::TCustomMCM3Substances* m = GetMainCalcModuleSubstances();
    return m ? m->XSpec3() : nullptr;
}

void CustomSCM3Substances::TCustomSCM3Substances::SetXSpec3(TInputParameter* Value) {
    if (CustomMCM3Substances::TCustomMCM3Substances* m = GetMainCalcModuleSubstances())
        m->SetXSpec3(Value);
}

TInputParameter* CustomSCM3Substances::TCustomSCM3Substances::XPulp3() const {
    CustomMCM3Substances::TCustomMCM3Substances* m = GetMainCalcModuleSubstances();
    return m ? m->XPulp3() : nullptr;
}

void CustomSCM3Substances::TCustomSCM3Substances::SetXPulp3(TInputParameter* Value) {
    if (CustomMCM3Substances::TCustomMCM3Substances* m = GetMainCalcModuleSubstances())
        m->SetXPulp3(Value);
}

TInputParameter* CustomSCM3Substances::TCustomSCM3Substances::FnTr3() const {
    CustomMCM3Substances::TCustomMCM3Substances* m = GetMainCalcModuleSubstances();
    return m ? m->FnTr3() : nullptr;
}

void CustomSCM3Substances::TCustomSCM3Substances::SetFnTr3(TInputParameter* Value) {
    if (CustomMCM3Substances::TCustomMCM3Substances* m = GetMainCalcModuleSubstances())
        m->SetFnTr3(Value);
}

TInputParameter* CustomSCM3Substances::TCustomSCM3Substances::FnF3() const {
    CustomMCM3Substances::TCustomMCM3Substances* m = GetMainCalcModuleSubstances();
    return m ? m->FnF3() : nullptr;
}

void CustomSCM3Substances::TCustomSCM3Substances::SetFnF3(TInputParameter* Value) {
    if (CustomMCM3Substances::TCustomMCM3Substances* m = GetMainCalcModuleSubstances())
        m->SetFnF3(Value);
}

TInputParameter* CustomSCM3Substances::TCustomSCM3Substances::FF3() const {
    CustomMCM3Substances::TCustomMCM3Substances* m = GetMainCalcModuleSubstances();
    return m ? m->FF3() : nullptr;
}

void CustomSCM3Substances::TCustomSCM3Substances::SetFF3(TInputParameter* Value) {
    if (CustomMCM3Substances::TCustomMCM3Substances* m = GetMainCalcModuleSubstances())
        m->SetFF3(Value);
}

TInputParameter* CustomSCM3Substances::TCustomSCM3Substances::xConc3() const {
    CustomMCM3Substances::TCustomMCM3Substances* m = GetMainCalcModuleSubstances();
    return m ? m->xConc3() : nullptr;
}

void CustomSCM3Substances::TCustomSCM3Substances::SetxConc3(TInputParameter* Value) {
    if (CustomMCM3Substances::TCustomMCM3Substances* m = GetMainCalcModuleSubstances())
        m->SetxConc3(Value);
}

TOverruleParameter* CustomSCM3Substances::TCustomSCM3Substances::Kappa13() const {
    CustomMCM3Substances::TCustomMCM3Substances* m = GetMainCalcModuleSubstances();
    return m ? m->Kappa13() : nullptr;
}

void CustomSCM3Substances::TCustomSCM3Substances::SetKappa13(TOverruleParameter* Value) {
    if (CustomMCM3Substances::TCustomMCM3Substances* m = GetMainCalcModuleSubstances())
        m->SetKappa13(Value);
}

TModifyParameter* CustomSCM3Substances::TCustomSCM3Substances::Ri3() const {
    CustomMCM3Substances::TCustomMCM3Substances* m = GetMainCalcModuleSubstances();
    return m ? m->Ri3() : nullptr;
}

void CustomSCM3Substances::TCustomSCM3Substances::SetRi3(TModifyParameter* Value) {
    if (CustomMCM3Substances::TCustomMCM3Substances* m = GetMainCalcModuleSubstances())
        m->SetRi3(Value);
}

TModifyParameter* CustomSCM3Substances::TCustomSCM3Substances::Sg3() const {
    CustomMCM3Substances::TCustomMCM3Substances* m = GetMainCalcModuleSubstances();
    return m ? m->Sg3() : nullptr;
}

void CustomSCM3Substances::TCustomSCM3Substances::SetSg3(TModifyParameter* Value) {
    if (CustomMCM3Substances::TCustomMCM3Substances* m = GetMainCalcModuleSubstances())
        m->SetSg3(Value);
}

TModifyParameter* CustomSCM3Substances::TCustomSCM3Substances::M3() const {
    CustomMCM3Substances::TCustomMCM3Substances* m = GetMainCalcModuleSubstances();
    return m ? m->M3() : nullptr;
}

void CustomSCM3Substances::TCustomSCM3Substances::SetM3(TModifyParameter* Value) {
    if (CustomMCM3Substances::TCustomMCM3Substances* m = GetMainCalcModuleSubstances())
        m->SetM3(Value);
}

TModifyParameter* CustomSCM3Substances::TCustomSCM3Substances::RhoN3() const {
    CustomMCM3Substances::TCustomMCM3Substances* m = GetMainCalcModuleSubstances();
    return m ? m->RhoN3() : nullptr;
}

void CustomSCM3Substances::TCustomSCM3Substances::SetRhoN3(TModifyParameter* Value) {
    if (CustomMCM3Substances::TCustomMCM3Substances* m = GetMainCalcModuleSubstances())
        m->SetRhoN3(Value);
}

TOverruleParameter* CustomSCM3Substances::TCustomSCM3Substances::Rho13() const {
    CustomMCM3Substances::TCustomMCM3Substances* m = GetMainCalcModuleSubstances();
    return m ? m->Rho13() : nullptr;
}

void CustomSCM3Substances::TCustomSCM3Substances::SetRho13(TOverruleParameter* Value) {
    if (CustomMCM3Substances::TCustomMCM3Substances* m = GetMainCalcModuleSubstances())
        m->SetRho13(Value);
}

TOverruleParameter* CustomSCM3Substances::TCustomSCM3Substances::V13() const {
    CustomMCM3Substances::TCustomMCM3Substances* m = GetMainCalcModuleSubstances();
    return m ? m->V13() : nullptr;
}

void CustomSCM3Substances::TCustomSCM3Substances::SetV13(TOverruleParameter* Value) {
    if (CustomMCM3Substances::TCustomMCM3Substances* m = GetMainCalcModuleSubstances())
        m->SetV13(Value);
}

TOverruleParameter* CustomSCM3Substances::TCustomSCM3Substances::Z13() const {
    CustomMCM3Substances::TCustomMCM3Substances* m = GetMainCalcModuleSubstances();
    return m ? m->Z13() : nullptr;
}

void CustomSCM3Substances::TCustomSCM3Substances::SetZ13(TOverruleParameter* Value) {
    if (CustomMCM3Substances::TCustomMCM3Substances* m = GetMainCalcModuleSubstances())
        m->SetZ13(Value);
}

TOverruleParameter* CustomSCM3Substances::TCustomSCM3Substances::Pv13() const {
    CustomMCM3Substances::TCustomMCM3Substances* m = GetMainCalcModuleSubstances();
    return m ? m->Pv13() : nullptr;
}

void CustomSCM3Substances::TCustomSCM3Substances::SetPv13(TOverruleParameter* Value) {
    if (CustomMCM3Substances::TCustomMCM3Substances* m = GetMainCalcModuleSubstances())
        m->SetPv13(Value);
}

TOverruleParameter* CustomSCM3Substances::TCustomSCM3Substances::Tv13() const {
    CustomMCM3Substances::TCustomMCM3Substances* m = GetMainCalcModuleSubstances();
    return m ? m->Tv13() : nullptr;
}

void CustomSCM3Substances::TCustomSCM3Substances::SetTv13(TOverruleParameter* Value) {
    if (CustomMCM3Substances::TCustomMCM3Substances* m = GetMainCalcModuleSubstances())
        m->SetTv13(Value);
}

TOverruleParameter* CustomSCM3Substances::TCustomSCM3Substances::Eta13() const {
    CustomMCM3Substances::TCustomMCM3Substances* m = GetMainCalcModuleSubstances();
    return m ? m->Eta13() : nullptr;
}

void CustomSCM3Substances::TCustomSCM3Substances::SetEta13(TOverruleParameter* Value) {
    if (CustomMCM3Substances::TCustomMCM3Substances* m = GetMainCalcModuleSubstances())
        m->SetEta13(Value);
}

TOverruleParameter* CustomSCM3Substances::TCustomSCM3Substances::Ny13() const {
    CustomMCM3Substances::TCustomMCM3Substances* m = GetMainCalcModuleSubstances();
    return m ? m->Ny13() : nullptr;
}

void CustomSCM3Substances::TCustomSCM3Substances::SetNy13(TOverruleParameter* Value) {
    if (CustomMCM3Substances::TCustomMCM3Substances* m = GetMainCalcModuleSubstances())
        m->SetNy13(Value);
}

TModifyParameter* CustomSCM3Substances::TCustomSCM3Substances::Cf3() const {
    CustomMCM3Substances::TCustomMCM3Substances* m = GetMainCalcModuleSubstances();
    return m ? m->Cf3() : nullptr;
}

void CustomSCM3Substances::TCustomSCM3Substances::SetCf3(TModifyParameter* Value) {
    if (CustomMCM3Substances::TCustomMCM3Substances* m = GetMainCalcModuleSubstances())
        m->SetCf3(Value);
}

TOverruleParameter* CustomSCM3Substances::TCustomSCM3Substances::Lambda3() const {
    CustomMCM3Substances::TCustomMCM3Substances* m = GetMainCalcModuleSubstances();
    return m ? m->Lambda3() : nullptr;
}

void CustomSCM3Substances::TCustomSCM3Substances::SetLambda3(TOverruleParameter* Value) {
    if (CustomMCM3Substances::TCustomMCM3Substances* m = GetMainCalcModuleSubstances())
        m->SetLambda3(Value);
}

TOverruleParameter* CustomSCM3Substances::TCustomSCM3Substances::H3() const {
    CustomMCM3Substances::TCustomMCM3Substances* m = GetMainCalcModuleSubstances();
    return m ? m->H3() : nullptr;
}

void CustomSCM3Substances::TCustomSCM3Substances::SetH3(TOverruleParameter* Value) {
    if (CustomMCM3Substances::TCustomMCM3Substances* m = GetMainCalcModuleSubstances())
        m->SetH3(Value);
}

TOverruleParameter* CustomSCM3Substances::TCustomSCM3Substances::Dhv3() const {
    CustomMCM3Substances::TCustomMCM3Substances* m = GetMainCalcModuleSubstances();
    return m ? m->Dhv3() : nullptr;
}

void CustomSCM3Substances::TCustomSCM3Substances::SetDhv3(TOverruleParameter* Value) {
    if (CustomMCM3Substances::TCustomMCM3Substances* m = GetMainCalcModuleSubstances())
        m->SetDhv3(Value);
}

TOverruleParameter* CustomSCM3Substances::TCustomSCM3Substances::S3() const {
    CustomMCM3Substances::TCustomMCM3Substances* m = GetMainCalcModuleSubstances();
    return m ? m->S3() : nullptr;
}

void CustomSCM3Substances::TCustomSCM3Substances::SetS3(TOverruleParameter* Value) {
    if (CustomMCM3Substances::TCustomMCM3Substances* m = GetMainCalcModuleSubstances())
        m->SetS3(Value);
}

TOverruleParameter* CustomSCM3Substances::TCustomSCM3Substances::Cp3() const {
    CustomMCM3Substances::TCustomMCM3Substances* m = GetMainCalcModuleSubstances();
    return m ? m->Cp3() : nullptr;
}

void CustomSCM3Substances::TCustomSCM3Substances::SetCp3(TOverruleParameter* Value) {
    if (CustomMCM3Substances::TCustomMCM3Substances* m = GetMainCalcModuleSubstances())
        m->SetCp3(Value);
}

TOverruleParameter* CustomSCM3Substances::TCustomSCM3Substances::Cv3() const {
    CustomMCM3Substances::TCustomMCM3Substances* m = GetMainCalcModuleSubstances();
    return m ? m->Cv3() : nullptr;
}

void CustomSCM3Substances::TCustomSCM3Substances::SetCv3(TOverruleParameter* Value) {
    if (CustomMCM3Substances::TCustomMCM3Substances* m = GetMainCalcModuleSubstances())
        m->SetCv3(Value);
}

TOutputParameter* CustomSCM3Substances::TCustomSCM3Substances::PvW13() const {
    CustomMCM3Substances::TCustomMCM3Substances* m = GetMainCalcModuleSubstances();
    return m ? m->PvW13() : nullptr;
}

void CustomSCM3Substances::TCustomSCM3Substances::SetPvW13(TOutputParameter* Value) {
    if (CustomMCM3Substances::TCustomMCM3Substances* m = GetMainCalcModuleSubstances())
        m->SetPvW13(Value);
}

TOverruleParameter* CustomSCM3Substances::TCustomSCM3Substances::xMv13() const {
    CustomMCM3Substances::TCustomMCM3Substances* m = GetMainCalcModuleSubstances();
    return m ? m->xMv13() : nullptr;
}

void CustomSCM3Substances::TCustomSCM3Substances::SetxMv13(TOverruleParameter* Value) {
    if (CustomMCM3Substances::TCustomMCM3Substances* m = GetMainCalcModuleSubstances())
        m->SetxMv13(Value);
}

TOverruleParameter* CustomSCM3Substances::TCustomSCM3Substances::xVv13() const {
    CustomMCM3Substances::TCustomMCM3Substances* m = GetMainCalcModuleSubstances();
    return m ? m->xVv13() : nullptr;
}

void CustomSCM3Substances::TCustomSCM3Substances::SetxVv13(TOverruleParameter* Value) {
    if (CustomMCM3Substances::TCustomMCM3Substances* m = GetMainCalcModuleSubstances())
        m->SetxVv13(Value);
}
