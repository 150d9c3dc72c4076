// The main-module base of the documents that carry a third substance beside
// the main and the second one. Its class shares its name with the
// three-operating-point medium base and is told apart by its namespace.
#pragma once

#include "modulebase/CustomMCM2Substances.h"

namespace CustomMCM3Substances {

// The main module with the items of the third substance (suffix 3); each
// is captioned like the main substance's item of its base name.
class TCustomMCM3Substances : public TCustomMCM2Substances {
    Q_OBJECT
    Q_PROPERTY(TCalcListSwitch* Phase3 READ Phase3 WRITE SetPhase3)
    Q_PROPERTY(TCalcListSwitch* DisplayPhase3 READ DisplayPhase3 WRITE SetDisplayPhase3)
    Q_PROPERTY(TCalcListSwitch* SaturatedPhase3 READ SaturatedPhase3 WRITE SetSaturatedPhase3)
    Q_PROPERTY(TCalcListSwitch* SubstanceType3 READ SubstanceType3 WRITE SetSubstanceType3)
    Q_PROPERTY(TCalcListSwitch* CalculatedPhase3 READ CalculatedPhase3 WRITE SetCalculatedPhase3)
    Q_PROPERTY(TCalcListSwitch* GasMedium3 READ GasMedium3 WRITE SetGasMedium3)
    Q_PROPERTY(TCalcSwitch* DissolvedGas3 READ DissolvedGas3 WRITE SetDissolvedGas3)
    Q_PROPERTY(TCalcSwitch* IsSolution3 READ IsSolution3 WRITE SetIsSolution3)
    Q_PROPERTY(TCalcListSwitch* PulpeType3 READ PulpeType3 WRITE SetPulpeType3)
    Q_PROPERTY(TCalcListSwitch* HumidityType3 READ HumidityType3 WRITE SetHumidityType3)
    Q_PROPERTY(TCalcListSwitch* RhoNRiM3 READ RhoNRiM3 WRITE SetRhoNRiM3)
    Q_PROPERTY(
        TCalcListSwitch* StandardConditions3 READ StandardConditions3 WRITE SetStandardConditions3)
    Q_PROPERTY(TCalcListSwitch* ViscosityType3 READ ViscosityType3 WRITE SetViscosityType3)
    Q_PROPERTY(TFluidDataMultiSwitch* FluidName3 READ FluidName3 WRITE SetFluidName3)
    Q_PROPERTY(TDataListSwitch* ExtFluids3 READ ExtFluids3 WRITE SetExtFluids3)
    Q_PROPERTY(TDataListSwitch* Concentration3 READ Concentration3 WRITE SetConcentration3)
    Q_PROPERTY(TDataListSwitch* GasMixture3 READ GasMixture3 WRITE SetGasMixture3)
    Q_PROPERTY(TDataListSwitch* LiqMixture3 READ LiqMixture3 WRITE SetLiqMixture3)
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
    Q_PROPERTY(TOverruleParameter* XVol3 READ XVol3 WRITE SetXVol3)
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
    explicit TCustomMCM3Substances(QObject* AOwner = nullptr);
    ~TCustomMCM3Substances() override;

    // The inherited reset; the third substance's phases and kind are database values again.
    void Storno() override;

    TCalcListSwitch* Phase3() const { return fPhase3; }
    void SetPhase3(TCalcListSwitch* Value) { fPhase3 = Value; }
    TCalcListSwitch* DisplayPhase3() const { return fDisplayPhase3; }
    void SetDisplayPhase3(TCalcListSwitch* Value) { fDisplayPhase3 = Value; }
    TCalcListSwitch* SaturatedPhase3() const { return fSaturatedPhase3; }
    void SetSaturatedPhase3(TCalcListSwitch* Value) { fSaturatedPhase3 = Value; }
    TCalcListSwitch* SubstanceType3() const { return fSubstanceType3; }
    void SetSubstanceType3(TCalcListSwitch* Value) { fSubstanceType3 = Value; }
    TCalcListSwitch* CalculatedPhase3() const { return fCalculatedPhase3; }
    void SetCalculatedPhase3(TCalcListSwitch* Value) { fCalculatedPhase3 = Value; }
    TCalcListSwitch* GasMedium3() const { return fGasMedium3; }
    void SetGasMedium3(TCalcListSwitch* Value) { fGasMedium3 = Value; }
    TCalcSwitch* DissolvedGas3() const { return fDissolvedGas3; }
    void SetDissolvedGas3(TCalcSwitch* Value) { fDissolvedGas3 = Value; }
    TCalcSwitch* IsSolution3() const { return fIsSolution3; }
    void SetIsSolution3(TCalcSwitch* Value) { fIsSolution3 = Value; }
    TCalcListSwitch* PulpeType3() const { return fPulpeType3; }
    void SetPulpeType3(TCalcListSwitch* Value) { fPulpeType3 = Value; }
    TCalcListSwitch* HumidityType3() const { return fHumidityType3; }
    void SetHumidityType3(TCalcListSwitch* Value) { fHumidityType3 = Value; }
    TCalcListSwitch* RhoNRiM3() const { return fRhoNRiM3; }
    void SetRhoNRiM3(TCalcListSwitch* Value) { fRhoNRiM3 = Value; }
    TCalcListSwitch* StandardConditions3() const { return fStandardConditions3; }
    void SetStandardConditions3(TCalcListSwitch* Value) { fStandardConditions3 = Value; }
    TCalcListSwitch* ViscosityType3() const { return fViscosityType3; }
    void SetViscosityType3(TCalcListSwitch* Value) { fViscosityType3 = Value; }
    TFluidDataMultiSwitch* FluidName3() const { return fFluidName3; }
    void SetFluidName3(TFluidDataMultiSwitch* Value) { fFluidName3 = Value; }
    TDataListSwitch* ExtFluids3() const { return fExtFluids3; }
    void SetExtFluids3(TDataListSwitch* Value) { fExtFluids3 = Value; }
    TDataListSwitch* Concentration3() const { return fConcentration3; }
    void SetConcentration3(TDataListSwitch* Value) { fConcentration3 = Value; }
    TDataListSwitch* GasMixture3() const { return fGasMixture3; }
    void SetGasMixture3(TDataListSwitch* Value) { fGasMixture3 = Value; }
    TDataListSwitch* LiqMixture3() const { return fLiqMixture3; }
    void SetLiqMixture3(TDataListSwitch* Value) { fLiqMixture3 = Value; }
    tCalcString* Description3() const { return fDescription3; }
    void SetDescription3(tCalcString* Value) { fDescription3 = Value; }
    tCalcString* Manufacturer3() const { return fManufacturer3; }
    void SetManufacturer3(tCalcString* Value) { fManufacturer3 = Value; }
    tCalcString* Formula3() const { return fFormula3; }
    void SetFormula3(tCalcString* Value) { fFormula3 = Value; }
    tCalcString* CASNo3() const { return fCASNo3; }
    void SetCASNo3(tCalcString* Value) { fCASNo3 = Value; }
    TCalcSwitch* ChangePhase3() const { return fChangePhase3; }
    void SetChangePhase3(TCalcSwitch* Value) { fChangePhase3 = Value; }
    TCalcSwitch* UseExtFluid3() const { return fUseExtFluid3; }
    void SetUseExtFluid3(TCalcSwitch* Value) { fUseExtFluid3 = Value; }
    TCalcSwitch* MessageIfChangePhase3() const { return fMessageIfChangePhase3; }
    void SetMessageIfChangePhase3(TCalcSwitch* Value) { fMessageIfChangePhase3 = Value; }
    TInputParameter* T13() const { return fT13; }
    void SetT13(TInputParameter* Value) { fT13 = Value; }
    TInputParameter* P13() const { return fP13; }
    void SetP13(TInputParameter* Value) { fP13 = Value; }
    TInputParameter* TN03() const { return fTN03; }
    void SetTN03(TInputParameter* Value) { fTN03 = Value; }
    TInputParameter* PN03() const { return fPN03; }
    void SetPN03(TInputParameter* Value) { fPN03 = Value; }
    TModifyParameter* Tt3() const { return fTt3; }
    void SetTt3(TModifyParameter* Value) { fTt3 = Value; }
    TModifyParameter* Ts3() const { return fTs3; }
    void SetTs3(TModifyParameter* Value) { fTs3 = Value; }
    TModifyParameter* Tc3() const { return fTc3; }
    void SetTc3(TModifyParameter* Value) { fTc3 = Value; }
    TModifyParameter* Pc3() const { return fPc3; }
    void SetPc3(TModifyParameter* Value) { fPc3 = Value; }
    TModifyParameter* Zc3() const { return fZc3; }
    void SetZc3(TModifyParameter* Value) { fZc3 = Value; }
    TModifyParameter* Omega3() const { return fOmega3; }
    void SetOmega3(TModifyParameter* Value) { fOmega3 = Value; }
    TModifyParameter* My3() const { return fMy3; }
    void SetMy3(TModifyParameter* Value) { fMy3 = Value; }
    TModifyParameter* RhoC3() const { return fRhoC3; }
    void SetRhoC3(TModifyParameter* Value) { fRhoC3 = Value; }
    TModifyParameter* Zn3() const { return fZn3; }
    void SetZn3(TModifyParameter* Value) { fZn3 = Value; }
    TInOutParameter* PhiRel3() const { return fPhiRel3; }
    void SetPhiRel3(TInOutParameter* Value) { fPhiRel3 = Value; }
    TInputParameter* XSpec3() const { return fXSpec3; }
    void SetXSpec3(TInputParameter* Value) { fXSpec3 = Value; }
    TInputParameter* XPulp3() const { return fXPulp3; }
    void SetXPulp3(TInputParameter* Value) { fXPulp3 = Value; }
    TInputParameter* FnTr3() const { return fFnTr3; }
    void SetFnTr3(TInputParameter* Value) { fFnTr3 = Value; }
    TInputParameter* FnF3() const { return fFnF3; }
    void SetFnF3(TInputParameter* Value) { fFnF3 = Value; }
    TInputParameter* FF3() const { return fFF3; }
    void SetFF3(TInputParameter* Value) { fFF3 = Value; }
    TInputParameter* xConc3() const { return fxConc3; }
    void SetxConc3(TInputParameter* Value) { fxConc3 = Value; }
    TOverruleParameter* XVol3() const { return fXVol3; }
    void SetXVol3(TOverruleParameter* Value) { fXVol3 = Value; }
    TOverruleParameter* Kappa13() const { return fKappa13; }
    void SetKappa13(TOverruleParameter* Value) { fKappa13 = Value; }
    TModifyParameter* Ri3() const { return fRi3; }
    void SetRi3(TModifyParameter* Value) { fRi3 = Value; }
    TModifyParameter* Sg3() const { return fSg3; }
    void SetSg3(TModifyParameter* Value) { fSg3 = Value; }
    TModifyParameter* M3() const { return fM3; }
    void SetM3(TModifyParameter* Value) { fM3 = Value; }
    TModifyParameter* RhoN3() const { return fRhoN3; }
    void SetRhoN3(TModifyParameter* Value) { fRhoN3 = Value; }
    TOverruleParameter* Rho13() const { return fRho13; }
    void SetRho13(TOverruleParameter* Value) { fRho13 = Value; }
    TOverruleParameter* V13() const { return fV13; }
    void SetV13(TOverruleParameter* Value) { fV13 = Value; }
    TOverruleParameter* Z13() const { return fZ13; }
    void SetZ13(TOverruleParameter* Value) { fZ13 = Value; }
    TOverruleParameter* Pv13() const { return fPv13; }
    void SetPv13(TOverruleParameter* Value) { fPv13 = Value; }
    TOverruleParameter* Tv13() const { return fTv13; }
    void SetTv13(TOverruleParameter* Value) { fTv13 = Value; }
    TOverruleParameter* Eta13() const { return fEta13; }
    void SetEta13(TOverruleParameter* Value) { fEta13 = Value; }
    TOverruleParameter* Ny13() const { return fNy13; }
    void SetNy13(TOverruleParameter* Value) { fNy13 = Value; }
    TModifyParameter* Cf3() const { return fCf3; }
    void SetCf3(TModifyParameter* Value) { fCf3 = Value; }
    TOverruleParameter* Lambda3() const { return fLambda3; }
    void SetLambda3(TOverruleParameter* Value) { fLambda3 = Value; }
    TOverruleParameter* H3() const { return fH3; }
    void SetH3(TOverruleParameter* Value) { fH3 = Value; }
    TOverruleParameter* Dhv3() const { return fDhv3; }
    void SetDhv3(TOverruleParameter* Value) { fDhv3 = Value; }
    TOverruleParameter* S3() const { return fS3; }
    void SetS3(TOverruleParameter* Value) { fS3 = Value; }
    TOverruleParameter* Cp3() const { return fCp3; }
    void SetCp3(TOverruleParameter* Value) { fCp3 = Value; }
    TOverruleParameter* Cv3() const { return fCv3; }
    void SetCv3(TOverruleParameter* Value) { fCv3 = Value; }
    TOutputParameter* PvW13() const { return fPvW13; }
    void SetPvW13(TOutputParameter* Value) { fPvW13 = Value; }
    TOverruleParameter* xMv13() const { return fxMv13; }
    void SetxMv13(TOverruleParameter* Value) { fxMv13 = Value; }
    TOverruleParameter* xVv13() const { return fxVv13; }
    void SetxVv13(TOverruleParameter* Value) { fxVv13 = Value; }

protected:
    TCalcListSwitch* fPhase3 = nullptr;
    TCalcListSwitch* fDisplayPhase3 = nullptr;
    TCalcListSwitch* fSaturatedPhase3 = nullptr;
    TCalcListSwitch* fSubstanceType3 = nullptr;
    TCalcListSwitch* fCalculatedPhase3 = nullptr;
    TCalcListSwitch* fGasMedium3 = nullptr;
    TCalcSwitch* fDissolvedGas3 = nullptr;
    TCalcSwitch* fIsSolution3 = nullptr;
    TCalcListSwitch* fPulpeType3 = nullptr;
    TCalcListSwitch* fHumidityType3 = nullptr;
    TCalcListSwitch* fRhoNRiM3 = nullptr;
    TCalcListSwitch* fStandardConditions3 = nullptr;
    TCalcListSwitch* fViscosityType3 = nullptr;
    TFluidDataMultiSwitch* fFluidName3 = nullptr;
    TDataListSwitch* fExtFluids3 = nullptr;
    TDataListSwitch* fConcentration3 = nullptr;
    TDataListSwitch* fGasMixture3 = nullptr;
    TDataListSwitch* fLiqMixture3 = nullptr;
    tCalcString* fDescription3 = nullptr;
    tCalcString* fManufacturer3 = nullptr;
    tCalcString* fFormula3 = nullptr;
    tCalcString* fCASNo3 = nullptr;
    TCalcSwitch* fChangePhase3 = nullptr;
    TCalcSwitch* fUseExtFluid3 = nullptr;
    TCalcSwitch* fMessageIfChangePhase3 = nullptr;
    TInputParameter* fT13 = nullptr;
    TInputParameter* fP13 = nullptr;
    TInputParameter* fTN03 = nullptr;
    TInputParameter* fPN03 = nullptr;
    TModifyParameter* fTt3 = nullptr;
    TModifyParameter* fTs3 = nullptr;
    TModifyParameter* fTc3 = nullptr;
    TModifyParameter* fPc3 = nullptr;
    TModifyParameter* fZc3 = nullptr;
    TModifyParameter* fOmega3 = nullptr;
    TModifyParameter* fMy3 = nullptr;
    TModifyParameter* fRhoC3 = nullptr;
    TModifyParameter* fZn3 = nullptr;
    TInOutParameter* fPhiRel3 = nullptr;
    TInputParameter* fXSpec3 = nullptr;
    TInputParameter* fXPulp3 = nullptr;
    TInputParameter* fFnTr3 = nullptr;
    TInputParameter* fFnF3 = nullptr;
    TInputParameter* fFF3 = nullptr;
    TInputParameter* fxConc3 = nullptr;
    TOverruleParameter* fXVol3 = nullptr;
    TOverruleParameter* fKappa13 = nullptr;
    TModifyParameter* fRi3 = nullptr;
    TModifyParameter* fSg3 = nullptr;
    TModifyParameter* fM3 = nullptr;
    TModifyParameter* fRhoN3 = nullptr;
    TOverruleParameter* fRho13 = nullptr;
    TOverruleParameter* fV13 = nullptr;
    TOverruleParameter* fZ13 = nullptr;
    TOverruleParameter* fPv13 = nullptr;
    TOverruleParameter* fTv13 = nullptr;
    TOverruleParameter* fEta13 = nullptr;
    TOverruleParameter* fNy13 = nullptr;
    TModifyParameter* fCf3 = nullptr;
    TOverruleParameter* fLambda3 = nullptr;
    TOverruleParameter* fH3 = nullptr;
    TOverruleParameter* fDhv3 = nullptr;
    TOverruleParameter* fS3 = nullptr;
    TOverruleParameter* fCp3 = nullptr;
    TOverruleParameter* fCv3 = nullptr;
    TOutputParameter* fPvW13 = nullptr;
    TOverruleParameter* fxMv13 = nullptr;
    TOverruleParameter* fxVv13 = nullptr;
};

} // namespace CustomMCM3Substances
