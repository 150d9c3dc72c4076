// The document base of the documents that carry a third substance beside
// the main and the second one. Its class shares its name with the
// three-operating-point medium document base and is told apart by its
// namespace.
#pragma once

#include "modulebase/CCMSubstances3rd.h"
#include "modulebase/CustomMCM3Substances.h"
#include "modulebase/CustomSCM2Substances.h"

namespace CustomSCM3Substances {

// The document with the third substance's compound module. A concrete
// document creates its main module (a CustomMCM3Substances::TCustomMCM3Substances), makes it the
// main module and calls Init once.
class TCustomSCM3Substances : public TCustomSCM2Substances {
    Q_OBJECT
    Q_PROPERTY(TCalcListSwitch* Phase3 READ Phase3 WRITE SetPhase3)
    Q_PROPERTY(TCalcListSwitch* DisplayPhase3 READ DisplayPhase3 WRITE SetDisplayPhase3)
    Q_PROPERTY(TCalcListSwitch* SaturatedPhase3 READ SaturatedPhase3 WRITE SetSaturatedPhase3)
    Q_PROPERTY(TCalcListSwitch* SubstanceType3 READ SubstanceType3 WRITE SetSubstanceType3)
    Q_PROPERTY(TCalcListSwitch* CalculatedPhase3 READ CalculatedPhase3 WRITE SetCalculatedPhase3)
    Q_PROPERTY(TCalcListSwitch* GasMedium3 READ GasMedium3 WRITE SetGasMedium3)
    Q_PROPERTY(TCalcSwitch* IsSolution3 READ IsSolution3 WRITE SetIsSolution3)
    Q_PROPERTY(TCalcListSwitch* PulpeType3 READ PulpeType3 WRITE SetPulpeType3)
    Q_PROPERTY(TCalcListSwitch* HumidityType3 READ HumidityType3 WRITE SetHumidityType3)
    Q_PROPERTY(TCalcListSwitch* RhoNRiM3 READ RhoNRiM3 WRITE SetRhoNRiM3)
    Q_PROPERTY(
        TCalcListSwitch* StandardConditions3 READ StandardConditions3 WRITE SetStandardConditions3)
    Q_PROPERTY(TCalcListSwitch* ViscosityType3 READ ViscosityType3 WRITE SetViscosityType3)
    Q_PROPERTY(TFluidDataMultiSwitch* Fluidname3 READ Fluidname3 WRITE SetFluidname3)
    Q_PROPERTY(TDataListSwitch* ExtFluids3 READ ExtFluids3 WRITE SetExtFluids3)
    Q_PROPERTY(TDataListSwitch* Concentration3 READ Concentration3 WRITE SetConcentration3)
    Q_PROPERTY(tCalcString* Description3 READ Description3 WRITE SetDescription3)
    Q_PROPERTY(tCalcString* Manufacturer3 READ Manufacturer3 WRITE SetManufacturer3)
    Q_PROPERTY(tCalcString* Formula3 READ Formula3 WRITE SetFormula3)
    Q_PROPERTY(tCalcString* CASNo3 READ CASNo3 WRITE SetCASNo3)
    Q_PROPERTY(TCalcSwitch* ChangePhase3 READ ChangePhase3 WRITE SetChangePhase3)
    Q_PROPERTY(TCalcSwitch* UseExtFluid3 READ UseExtFluid3 WRITE SetUseExtFluid3)
    Q_PROPERTY(TCalcSwitch* MessageIfChangePhase3 READ MessageIfChangePhase3 WRITE
                   SetMessageIfChangePhase3)
    Q_PROPERTY(TInputParameter* T13 READ T13 WRITE SetT13)
    Q_PROPERTY(TInputParameter* P13 READ P13 WRITE SetP13)
    Q_PROPERTY(TInputParameter* TN03 READ TN03 WRITE SetTN03)
    Q_PROPERTY(TInputParameter* PN03 READ PN03 WRITE SetPN03)
    Q_PROPERTY(TModifyParameter* Tt3 READ Tt3 WRITE SetTt3)
    Q_PROPERTY(TModifyParameter* Ts3 READ Ts3 WRITE SetTs3)
    Q_PROPERTY(TModifyParameter* Tc3 READ Tc3 WRITE SetTc3)
    Q_PROPERTY(TModifyParameter* Pc3 READ Pc3 WRITE SetPc3)
    Q_PROPERTY(TModifyParameter* Zc3 READ Zc3 WRITE SetZc3)
    Q_PROPERTY(TModifyParameter* Omega3 READ Omega3 WRITE SetOmega3)
    Q_PROPERTY(TModifyParameter* My3 READ My3 WRITE SetMy3)
    Q_PROPERTY(TModifyParameter* RhoC3 READ RhoC3 WRITE SetRhoC3)
    Q_PROPERTY(TModifyParameter* Zn3 READ Zn3 WRITE SetZn3)
    Q_PROPERTY(TInOutParameter* PhiRel3 READ PhiRel3 WRITE SetPhiRel3)
    Q_PROPERTY(TInputParameter* XSpec3 READ XSpec3 WRITE SetXSpec3)
    Q_PROPERTY(TInputParameter* XPulp3 READ XPulp3 WRITE SetXPulp3)
    Q_PROPERTY(TInputParameter* FnTr3 READ FnTr3 WRITE SetFnTr3)
    Q_PROPERTY(TInputParameter* FnF3 READ FnF3 WRITE SetFnF3)
    Q_PROPERTY(TInputParameter* FF3 READ FF3 WRITE SetFF3)
    Q_PROPERTY(TInputParameter* xConc3 READ xConc3 WRITE SetxConc3)
    Q_PROPERTY(TOverruleParameter* Kappa13 READ Kappa13 WRITE SetKappa13)
    Q_PROPERTY(TModifyParameter* Ri3 READ Ri3 WRITE SetRi3)
    Q_PROPERTY(TModifyParameter* Sg3 READ Sg3 WRITE SetSg3)
    Q_PROPERTY(TModifyParameter* M3 READ M3 WRITE SetM3)
    Q_PROPERTY(TModifyParameter* RhoN3 READ RhoN3 WRITE SetRhoN3)
    Q_PROPERTY(TOverruleParameter* Rho13 READ Rho13 WRITE SetRho13)
    Q_PROPERTY(TOverruleParameter* V13 READ V13 WRITE SetV13)
    Q_PROPERTY(TOverruleParameter* Z13 READ Z13 WRITE SetZ13)
    Q_PROPERTY(TOverruleParameter* Pv13 READ Pv13 WRITE SetPv13)
    Q_PROPERTY(TOverruleParameter* Tv13 READ Tv13 WRITE SetTv13)
    Q_PROPERTY(TOverruleParameter* Eta13 READ Eta13 WRITE SetEta13)
    Q_PROPERTY(TOverruleParameter* Ny13 READ Ny13 WRITE SetNy13)
    Q_PROPERTY(TModifyParameter* Cf3 READ Cf3 WRITE SetCf3)
    Q_PROPERTY(TOverruleParameter* Lambda3 READ Lambda3 WRITE SetLambda3)
    Q_PROPERTY(TOverruleParameter* H3 READ H3 WRITE SetH3)
    Q_PROPERTY(TOverruleParameter* Dhv3 READ Dhv3 WRITE SetDhv3)
    Q_PROPERTY(TOverruleParameter* S3 READ S3 WRITE SetS3)
    Q_PROPERTY(TOverruleParameter* Cp3 READ Cp3 WRITE SetCp3)
    Q_PROPERTY(TOverruleParameter* Cv3 READ Cv3 WRITE SetCv3)
    Q_PROPERTY(TOutputParameter* PvW13 READ PvW13 WRITE SetPvW13)
    Q_PROPERTY(TOverruleParameter* xMv13 READ xMv13 WRITE SetxMv13)
    Q_PROPERTY(TOverruleParameter* xVv13 READ xVv13 WRITE SetxVv13)

public:
    // The inherited parts, then the third substance's compound module.
    explicit TCustomSCM3Substances(QObject* AOwner = nullptr);
    ~TCustomSCM3Substances() override;

    void Loaded() override;
    // The inherited handling, then the third substance's step module.
    void DoAfterNewConnection() override;
    // The inherited wiring, then the third substance's compound module
    // joins the main module; its radio items and views.
    void Init() override;
    // A new document: the third substance changes its phase, may use the
    // outside engines, is given by its normal density, has the compressibility
    // 1 at normal conditions and the options' standard conditions.
    void Storno() override;

    CustomMCM3Substances::TCustomMCM3Substances* GetMainCalcModuleSubstances() const;
    TCCMSubstances3rd* CCMSubstances3() const { return fCCMSubstances3; }

    TCalcListSwitch* Phase3() const;
    void SetPhase3(TCalcListSwitch* Value);
    TCalcListSwitch* DisplayPhase3() const;
    void SetDisplayPhase3(TCalcListSwitch* Value);
    TCalcListSwitch* SaturatedPhase3() const;
    void SetSaturatedPhase3(TCalcListSwitch* Value);
    TCalcListSwitch* SubstanceType3() const;
    void SetSubstanceType3(TCalcListSwitch* Value);
    TCalcListSwitch* CalculatedPhase3() const;
    void SetCalculatedPhase3(TCalcListSwitch* Value);
    TCalcListSwitch* GasMedium3() const;
    void SetGasMedium3(TCalcListSwitch* Value);
    TCalcSwitch* IsSolution3() const;
    void SetIsSolution3(TCalcSwitch* Value);
    TCalcListSwitch* PulpeType3() const;
    void SetPulpeType3(TCalcListSwitch* Value);
    TCalcListSwitch* HumidityType3() const;
    void SetHumidityType3(TCalcListSwitch* Value);
    TCalcListSwitch* RhoNRiM3() const;
    void SetRhoNRiM3(TCalcListSwitch* Value);
    TCalcListSwitch* StandardConditions3() const;
    void SetStandardConditions3(TCalcListSwitch* Value);
    TCalcListSwitch* ViscosityType3() const;
    void SetViscosityType3(TCalcListSwitch* Value);
    TFluidDataMultiSwitch* Fluidname3() const;
    void SetFluidname3(TFluidDataMultiSwitch* Value);
    TDataListSwitch* ExtFluids3() const;
    void SetExtFluids3(TDataListSwitch* Value);
    TDataListSwitch* Concentration3() const;
    void SetConcentration3(TDataListSwitch* Value);
    tCalcString* Description3() const;
    void SetDescription3(tCalcString* Value);
    tCalcString* Manufacturer3() const;
    void SetManufacturer3(tCalcString* Value);
    tCalcString* Formula3() const;
    void SetFormula3(tCalcString* Value);
    tCalcString* CASNo3() const;
    void SetCASNo3(tCalcString* Value);
    TCalcSwitch* ChangePhase3() const;
    void SetChangePhase3(TCalcSwitch* Value);
    TCalcSwitch* UseExtFluid3() const;
    void SetUseExtFluid3(TCalcSwitch* Value);
    TCalcSwitch* MessageIfChangePhase3() const;
    void SetMessageIfChangePhase3(TCalcSwitch* Value);
    TInputParameter* T13() const;
    void SetT13(TInputParameter* Value);
    TInputParameter* P13() const;
    void SetP13(TInputParameter* Value);
    TInputParameter* TN03() const;
    void SetTN03(TInputParameter* Value);
    TInputParameter* PN03() const;
    void SetPN03(TInputParameter* Value);
    TModifyParameter* Tt3() const;
    void SetTt3(TModifyParameter* Value);
    TModifyParameter* Ts3() const;
    void SetTs3(TModifyParameter* Value);
    TModifyParameter* Tc3() const;
    void SetTc3(TModifyParameter* Value);
    TModifyParameter* Pc3() const;
    void SetPc3(TModifyParameter* Value);
    TModifyParameter* Zc3() const;
    void SetZc3(TModifyParameter* Value);
    TModifyParameter* Omega3() const;
    void SetOmega3(TModifyParameter* Value);
    TModifyParameter* My3() const;
    void SetMy3(TModifyParameter* Value);
    TModifyParameter* RhoC3() const;
    void SetRhoC3(TModifyParameter* Value);
    TModifyParameter* Zn3() const;
    void SetZn3(TModifyParameter* Value);
    TInOutParameter* PhiRel3() const;
    void SetPhiRel3(TInOutParameter* Value);
    TInputParameter* XSpec3() const;
    void SetXSpec3(TInputParameter* Value);
    TInputParameter* XPulp3() const;
    void SetXPulp3(TInputParameter* Value);
    TInputParameter* FnTr3() const;
    void SetFnTr3(TInputParameter* Value);
    TInputParameter* FnF3() const;
    void SetFnF3(TInputParameter* Value);
    TInputParameter* FF3() const;
    void SetFF3(TInputParameter* Value);
    TInputParameter* xConc3() const;
    void SetxConc3(TInputParameter* Value);
    TOverruleParameter* Kappa13() const;
    void SetKappa13(TOverruleParameter* Value);
    TModifyParameter* Ri3() const;
    void SetRi3(TModifyParameter* Value);
    TModifyParameter* Sg3() const;
    void SetSg3(TModifyParameter* Value);
    TModifyParameter* M3() const;
    void SetM3(TModifyParameter* Value);
    TModifyParameter* RhoN3() const;
    void SetRhoN3(TModifyParameter* Value);
    TOverruleParameter* Rho13() const;
    void SetRho13(TOverruleParameter* Value);
    TOverruleParameter* V13() const;
    void SetV13(TOverruleParameter* Value);
    TOverruleParameter* Z13() const;
    void SetZ13(TOverruleParameter* Value);
    TOverruleParameter* Pv13() const;
    void SetPv13(TOverruleParameter* Value);
    TOverruleParameter* Tv13() const;
    void SetTv13(TOverruleParameter* Value);
    TOverruleParameter* Eta13() const;
    void SetEta13(TOverruleParameter* Value);
    TOverruleParameter* Ny13() const;
    void SetNy13(TOverruleParameter* Value);
    TModifyParameter* Cf3() const;
    void SetCf3(TModifyParameter* Value);
    TOverruleParameter* Lambda3() const;
    void SetLambda3(TOverruleParameter* Value);
    TOverruleParameter* H3() const;
    void SetH3(TOverruleParameter* Value);
    TOverruleParameter* Dhv3() const;
    void SetDhv3(TOverruleParameter* Value);
    TOverruleParameter* S3() const;
    void SetS3(TOverruleParameter* Value);
    TOverruleParameter* Cp3() const;
    void SetCp3(TOverruleParameter* Value);
    TOverruleParameter* Cv3() const;
    void SetCv3(TOverruleParameter* Value);
    TOutputParameter* PvW13() const;
    void SetPvW13(TOutputParameter* Value);
    TOverruleParameter* xMv13() const;
    void SetxMv13(TOverruleParameter* Value);
    TOverruleParameter* xVv13() const;
    void SetxVv13(TOverruleParameter* Value);

protected:
    TCCMSubstances3rd* fCCMSubstances3 = nullptr;
};

} // namespace CustomSCM3Substances
