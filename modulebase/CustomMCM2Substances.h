// The main-module base of the documents that carry a second substance: a
// complete medium of its own beside the main substance, with its own fluid,
// operating point, standard conditions and properties.
#pragma once

#include "core/substances/CustomMCMSubstances.h"

// The main module with the items of the second substance (suffix 2); each
// is captioned like the main substance's item of its base name.
class TCustomMCM2Substances : public TCustomMCMSubstances {
    Q_OBJECT
    Q_PROPERTY(TCalcListSwitch* Phase2 READ Phase2 WRITE SetPhase2)
    Q_PROPERTY(TCalcListSwitch* DisplayPhase2 READ DisplayPhase2 WRITE SetDisplayPhase2)
    Q_PROPERTY(TCalcListSwitch* SaturatedPhase2 READ SaturatedPhase2 WRITE SetSaturatedPhase2)
    Q_PROPERTY(TCalcListSwitch* SubstanceType2 READ SubstanceType2 WRITE SetSubstanceType2)
    Q_PROPERTY(TCalcListSwitch* CalculatedPhase2 READ CalculatedPhase2 WRITE SetCalculatedPhase2)
    Q_PROPERTY(TCalcListSwitch* GasMedium2 READ GasMedium2 WRITE SetGasMedium2)
    Q_PROPERTY(TCalcSwitch* DissolvedGas2 READ DissolvedGas2 WRITE SetDissolvedGas2)
    Q_PROPERTY(TCalcSwitch* IsSolution2 READ IsSolution2 WRITE SetIsSolution2)
    Q_PROPERTY(TCalcListSwitch* PulpeType2 READ PulpeType2 WRITE SetPulpeType2)
    Q_PROPERTY(TCalcListSwitch* HumidityType2 READ HumidityType2 WRITE SetHumidityType2)
    Q_PROPERTY(TCalcListSwitch* RhoNRiM2 READ RhoNRiM2 WRITE SetRhoNRiM2)
    Q_PROPERTY(
        TCalcListSwitch* StandardConditions2 READ StandardConditions2 WRITE SetStandardConditions2)
    Q_PROPERTY(TCalcListSwitch* ViscosityType2 READ ViscosityType2 WRITE SetViscosityType2)
    Q_PROPERTY(TFluidDataMultiSwitch* FluidName2 READ FluidName2 WRITE SetFluidName2)
    Q_PROPERTY(TDataListSwitch* ExtFluids2 READ ExtFluids2 WRITE SetExtFluids2)
    Q_PROPERTY(TDataListSwitch* Concentration2 READ Concentration2 WRITE SetConcentration2)
    Q_PROPERTY(TDataListSwitch* GasMixture2 READ GasMixture2 WRITE SetGasMixture2)
    Q_PROPERTY(TDataListSwitch* LiqMixture2 READ LiqMixture2 WRITE SetLiqMixture2)
    Q_PROPERTY(tCalcString* Description2 READ Description2 WRITE SetDescription2)
    Q_PROPERTY(tCalcString* Manufacturer2 READ Manufacturer2 WRITE SetManufacturer2)
    Q_PROPERTY(tCalcString* Formula2 READ Formula2 WRITE SetFormula2)
    Q_PROPERTY(tCalcString* CASNo2 READ CASNo2 WRITE SetCASNo2)
    Q_PROPERTY(TCalcSwitch* ChangePhase2 READ ChangePhase2 WRITE SetChangePhase2)
    Q_PROPERTY(TCalcSwitch* UseExtFluid2 READ UseExtFluid2 WRITE SetUseExtFluid2)
    Q_PROPERTY(TCalcSwitch* MessageIfChangePhase2 READ MessageIfChangePhase2 WRITE
                   SetMessageIfChangePhase2)
    Q_PROPERTY(TInputParameter* T12 READ T12 WRITE SetT12)
    Q_PROPERTY(TInputParameter* P12 READ P12 WRITE SetP12)
    Q_PROPERTY(TInputParameter* TN02 READ TN02 WRITE SetTN02)
    Q_PROPERTY(TInputParameter* PN02 READ PN02 WRITE SetPN02)
    Q_PROPERTY(TModifyParameter* Tt2 READ Tt2 WRITE SetTt2)
    Q_PROPERTY(TModifyParameter* Ts2 READ Ts2 WRITE SetTs2)
    Q_PROPERTY(TModifyParameter* Tc2 READ Tc2 WRITE SetTc2)
    Q_PROPERTY(TModifyParameter* Pc2 READ Pc2 WRITE SetPc2)
    Q_PROPERTY(TModifyParameter* Zc2 READ Zc2 WRITE SetZc2)
    Q_PROPERTY(TModifyParameter* Omega2 READ Omega2 WRITE SetOmega2)
    Q_PROPERTY(TModifyParameter* My2 READ My2 WRITE SetMy2)
    Q_PROPERTY(TModifyParameter* RhoC2 READ RhoC2 WRITE SetRhoC2)
    Q_PROPERTY(TModifyParameter* Zn2 READ Zn2 WRITE SetZn2)
    Q_PROPERTY(TInOutParameter* PhiRel2 READ PhiRel2 WRITE SetPhiRel2)
    Q_PROPERTY(TInputParameter* XSpec2 READ XSpec2 WRITE SetXSpec2)
    Q_PROPERTY(TInputParameter* XPulp2 READ XPulp2 WRITE SetXPulp2)
    Q_PROPERTY(TInputParameter* FnTr2 READ FnTr2 WRITE SetFnTr2)
    Q_PROPERTY(TInputParameter* FnF2 READ FnF2 WRITE SetFnF2)
    Q_PROPERTY(TInputParameter* FF2 READ FF2 WRITE SetFF2)
    Q_PROPERTY(TOverruleParameter* XVol2 READ XVol2 WRITE SetXVol2)
    Q_PROPERTY(TInputParameter* xConc2 READ xConc2 WRITE SetxConc2)
    Q_PROPERTY(TOverruleParameter* Kappa12 READ Kappa12 WRITE SetKappa12)
    Q_PROPERTY(TModifyParameter* Ri2 READ Ri2 WRITE SetRi2)
    Q_PROPERTY(TModifyParameter* Sg2 READ Sg2 WRITE SetSg2)
    Q_PROPERTY(TModifyParameter* M2 READ M2 WRITE SetM2)
    Q_PROPERTY(TModifyParameter* RhoN2 READ RhoN2 WRITE SetRhoN2)
    Q_PROPERTY(TOverruleParameter* Rho12 READ Rho12 WRITE SetRho12)
    Q_PROPERTY(TOverruleParameter* V12 READ V12 WRITE SetV12)
    Q_PROPERTY(TOverruleParameter* Z12 READ Z12 WRITE SetZ12)
    Q_PROPERTY(TOverruleParameter* Pv12 READ Pv12 WRITE SetPv12)
    Q_PROPERTY(TOverruleParameter* Tv12 READ Tv12 WRITE SetTv12)
    Q_PROPERTY(TOverruleParameter* Eta12 READ Eta12 WRITE SetEta12)
    Q_PROPERTY(TOverruleParameter* Ny12 READ Ny12 WRITE SetNy12)
    Q_PROPERTY(TModifyParameter* Cf2 READ Cf2 WRITE SetCf2)
    Q_PROPERTY(TOverruleParameter* Lambda2 READ Lambda2 WRITE SetLambda2)
    Q_PROPERTY(TOverruleParameter* H2 READ H2 WRITE SetH2)
    Q_PROPERTY(TOverruleParameter* Dhv2 READ Dhv2 WRITE SetDhv2)
    Q_PROPERTY(TOverruleParameter* S2 READ S2 WRITE SetS2)
    Q_PROPERTY(TOverruleParameter* Cp2 READ Cp2 WRITE SetCp2)
    Q_PROPERTY(TOverruleParameter* Cv2 READ Cv2 WRITE SetCv2)
    Q_PROPERTY(TOutputParameter* PvW12 READ PvW12 WRITE SetPvW12)
    Q_PROPERTY(TOverruleParameter* xMv12 READ xMv12 WRITE SetxMv12)
    Q_PROPERTY(TOverruleParameter* xVv12 READ xVv12 WRITE SetxVv12)

public:
    explicit TCustomMCM2Substances(QObject* AOwner = nullptr);
    ~TCustomMCM2Substances() override;

    // The inherited reset; the second substance's phases and kind are database values again.
    void Storno() override;

    TCalcListSwitch* Phase2() const { return fPhase2; }
    void SetPhase2(TCalcListSwitch* Value) { fPhase2 = Value; }
    TCalcListSwitch* DisplayPhase2() const { return fDisplayPhase2; }
    void SetDisplayPhase2(TCalcListSwitch* Value) { fDisplayPhase2 = Value; }
    TCalcListSwitch* SaturatedPhase2() const { return fSaturatedPhase2; }
    void SetSaturatedPhase2(TCalcListSwitch* Value) { fSaturatedPhase2 = Value; }
    TCalcListSwitch* SubstanceType2() const { return fSubstanceType2; }
    void SetSubstanceType2(TCalcListSwitch* Value) { fSubstanceType2 = Value; }
    TCalcListSwitch* CalculatedPhase2() const { return fCalculatedPhase2; }
    void SetCalculatedPhase2(TCalcListSwitch* Value) { fCalculatedPhase2 = Value; }
    TCalcListSwitch* GasMedium2() const { return fGasMedium2; }
    void SetGasMedium2(TCalcListSwitch* Value) { fGasMedium2 = Value; }
    TCalcSwitch* DissolvedGas2() const { return fDissolvedGas2; }
    void SetDissolvedGas2(TCalcSwitch* Value) { fDissolvedGas2 = Value; }
    TCalcSwitch* IsSolution2() const { return fIsSolution2; }
    void SetIsSolution2(TCalcSwitch* Value) { fIsSolution2 = Value; }
    TCalcListSwitch* PulpeType2() const { return fPulpeType2; }
    void SetPulpeType2(TCalcListSwitch* Value) { fPulpeType2 = Value; }
    TCalcListSwitch* HumidityType2() const { return fHumidityType2; }
    void SetHumidityType2(TCalcListSwitch* Value) { fHumidityType2 = Value; }
    TCalcListSwitch* RhoNRiM2() const { return fRhoNRiM2; }
    void SetRhoNRiM2(TCalcListSwitch* Value) { fRhoNRiM2 = Value; }
    TCalcListSwitch* StandardConditions2() const { return fStandardConditions2; }
    void SetStandardConditions2(TCalcListSwitch* Value) { fStandardConditions2 = Value; }
    TCalcListSwitch* ViscosityType2() const { return fViscosityType2; }
    void SetViscosityType2(TCalcListSwitch* Value) { fViscosityType2 = Value; }
    TFluidDataMultiSwitch* FluidName2() const { return fFluidName2; }
    void SetFluidName2(TFluidDataMultiSwitch* Value) { fFluidName2 = Value; }
    TDataListSwitch* ExtFluids2() const { return fExtFluids2; }
    void SetExtFluids2(TDataListSwitch* Value) { fExtFluids2 = Value; }
    TDataListSwitch* Concentration2() const { return fConcentration2; }
    void SetConcentration2(TDataListSwitch* Value) { fConcentration2 = Value; }
    TDataListSwitch* GasMixture2() const { return fGasMixture2; }
    void SetGasMixture2(TDataListSwitch* Value) { fGasMixture2 = Value; }
    TDataListSwitch* LiqMixture2() const { return fLiqMixture2; }
    void SetLiqMixture2(TDataListSwitch* Value) { fLiqMixture2 = Value; }
    tCalcString* Description2() const { return fDescription2; }
    void SetDescription2(tCalcString* Value) { fDescription2 = Value; }
    tCalcString* Manufacturer2() const { return fManufacturer2; }
    void SetManufacturer2(tCalcString* Value) { fManufacturer2 = Value; }
    tCalcString* Formula2() const { return fFormula2; }
    void SetFormula2(tCalcString* Value) { fFormula2 = Value; }
    tCalcString* CASNo2() const { return fCASNo2; }
    void SetCASNo2(tCalcString* Value) { fCASNo2 = Value; }
    TCalcSwitch* ChangePhase2() const { return fChangePhase2; }
    void SetChangePhase2(TCalcSwitch* Value) { fChangePhase2 = Value; }
    TCalcSwitch* UseExtFluid2() const { return fUseExtFluid2; }
    void SetUseExtFluid2(TCalcSwitch* Value) { fUseExtFluid2 = Value; }
    TCalcSwitch* MessageIfChangePhase2() const { return fMessageIfChangePhase2; }
    void SetMessageIfChangePhase2(TCalcSwitch* Value) { fMessageIfChangePhase2 = Value; }
    TInputParameter* T12() const { return fT12; }
    void SetT12(TInputParameter* Value) { fT12 = Value; }
    TInputParameter* P12() const { return fP12; }
    void SetP12(TInputParameter* Value) { fP12 = Value; }
    TInputParameter* TN02() const { return fTN02; }
    void SetTN02(TInputParameter* Value) { fTN02 = Value; }
    TInputParameter* PN02() const { return fPN02; }
    void SetPN02(TInputParameter* Value) { fPN02 = Value; }
    TModifyParameter* Tt2() const { return fTt2; }
    void SetTt2(TModifyParameter* Value) { fTt2 = Value; }
    TModifyParameter* Ts2() const { return fTs2; }
    void SetTs2(TModifyParameter* Value) { fTs2 = Value; }
    TModifyParameter* Tc2() const { return fTc2; }
    void SetTc2(TModifyParameter* Value) { fTc2 = Value; }
    TModifyParameter* Pc2() const { return fPc2; }
    void SetPc2(TModifyParameter* Value) { fPc2 = Value; }
    TModifyParameter* Zc2() const { return fZc2; }
    void SetZc2(TModifyParameter* Value) { fZc2 = Value; }
    TModifyParameter* Omega2() const { return fOmega2; }
    void SetOmega2(TModifyParameter* Value) { fOmega2 = Value; }
    TModifyParameter* My2() const { return fMy2; }
    void SetMy2(TModifyParameter* Value) { fMy2 = Value; }
    TModifyParameter* RhoC2() const { return fRhoC2; }
    void SetRhoC2(TModifyParameter* Value) { fRhoC2 = Value; }
    TModifyParameter* Zn2() const { return fZn2; }
    void SetZn2(TModifyParameter* Value) { fZn2 = Value; }
    TInOutParameter* PhiRel2() const { return fPhiRel2; }
    void SetPhiRel2(TInOutParameter* Value) { fPhiRel2 = Value; }
    TInputParameter* XSpec2() const { return fXSpec2; }
    void SetXSpec2(TInputParameter* Value) { fXSpec2 = Value; }
    TInputParameter* XPulp2() const { return fXPulp2; }
    void SetXPulp2(TInputParameter* Value) { fXPulp2 = Value; }
    TInputParameter* FnTr2() const { return fFnTr2; }
    void SetFnTr2(TInputParameter* Value) { fFnTr2 = Value; }
    TInputParameter* FnF2() const { return fFnF2; }
    void SetFnF2(TInputParameter* Value) { fFnF2 = Value; }
    TInputParameter* FF2() const { return fFF2; }
    void SetFF2(TInputParameter* Value) { fFF2 = Value; }
    TOverruleParameter* XVol2() const { return fXVol2; }
    void SetXVol2(TOverruleParameter* Value) { fXVol2 = Value; }
    TInputParameter* xConc2() const { return fxConc2; }
    void SetxConc2(TInputParameter* Value) { fxConc2 = Value; }
    TOverruleParameter* Kappa12() const { return fKappa12; }
    void SetKappa12(TOverruleParameter* Value) { fKappa12 = Value; }
    TModifyParameter* Ri2() const { return fRi2; }
    void SetRi2(TModifyParameter* Value) { fRi2 = Value; }
    TModifyParameter* Sg2() const { return fSg2; }
    void SetSg2(TModifyParameter* Value) { fSg2 = Value; }
    TModifyParameter* M2() const { return fM2; }
    void SetM2(TModifyParameter* Value) { fM2 = Value; }
    TModifyParameter* RhoN2() const { return fRhoN2; }
    void SetRhoN2(TModifyParameter* Value) { fRhoN2 = Value; }
    TOverruleParameter* Rho12() const { return fRho12; }
    void SetRho12(TOverruleParameter* Value) { fRho12 = Value; }
    TOverruleParameter* V12() const { return fV12; }
    void SetV12(TOverruleParameter* Value) { fV12 = Value; }
    TOverruleParameter* Z12() const { return fZ12; }
    void SetZ12(TOverruleParameter* Value) { fZ12 = Value; }
    TOverruleParameter* Pv12() const { return fPv12; }
    void SetPv12(TOverruleParameter* Value) { fPv12 = Value; }
    TOverruleParameter* Tv12() const { return fTv12; }
    void SetTv12(TOverruleParameter* Value) { fTv12 = Value; }
    TOverruleParameter* Eta12() const { return fEta12; }
    void SetEta12(TOverruleParameter* Value) { fEta12 = Value; }
    TOverruleParameter* Ny12() const { return fNy12; }
    void SetNy12(TOverruleParameter* Value) { fNy12 = Value; }
    TModifyParameter* Cf2() const { return fCf2; }
    void SetCf2(TModifyParameter* Value) { fCf2 = Value; }
    TOverruleParameter* Lambda2() const { return fLambda2; }
    void SetLambda2(TOverruleParameter* Value) { fLambda2 = Value; }
    TOverruleParameter* H2() const { return fH2; }
    void SetH2(TOverruleParameter* Value) { fH2 = Value; }
    TOverruleParameter* Dhv2() const { return fDhv2; }
    void SetDhv2(TOverruleParameter* Value) { fDhv2 = Value; }
    TOverruleParameter* S2() const { return fS2; }
    void SetS2(TOverruleParameter* Value) { fS2 = Value; }
    TOverruleParameter* Cp2() const { return fCp2; }
    void SetCp2(TOverruleParameter* Value) { fCp2 = Value; }
    TOverruleParameter* Cv2() const { return fCv2; }
    void SetCv2(TOverruleParameter* Value) { fCv2 = Value; }
    TOutputParameter* PvW12() const { return fPvW12; }
    void SetPvW12(TOutputParameter* Value) { fPvW12 = Value; }
    TOverruleParameter* xMv12() const { return fxMv12; }
    void SetxMv12(TOverruleParameter* Value) { fxMv12 = Value; }
    TOverruleParameter* xVv12() const { return fxVv12; }
    void SetxVv12(TOverruleParameter* Value) { fxVv12 = Value; }

protected:
    TCalcListSwitch* fPhase2 = nullptr;
    TCalcListSwitch* fDisplayPhase2 = nullptr;
    TCalcListSwitch* fSaturatedPhase2 = nullptr;
    TCalcListSwitch* fSubstanceType2 = nullptr;
    TCalcListSwitch* fCalculatedPhase2 = nullptr;
    TCalcListSwitch* fGasMedium2 = nullptr;
    TCalcSwitch* fDissolvedGas2 = nullptr;
    TCalcSwitch* fIsSolution2 = nullptr;
    TCalcListSwitch* fPulpeType2 = nullptr;
    TCalcListSwitch* fHumidityType2 = nullptr;
    TCalcListSwitch* fRhoNRiM2 = nullptr;
    TCalcListSwitch* fStandardConditions2 = nullptr;
    TCalcListSwitch* fViscosityType2 = nullptr;
    TFluidDataMultiSwitch* fFluidName2 = nullptr;
    TDataListSwitch* fExtFluids2 = nullptr;
    TDataListSwitch* fConcentration2 = nullptr;
    TDataListSwitch* fGasMixture2 = nullptr;
    TDataListSwitch* fLiqMixture2 = nullptr;
    tCalcString* fDescription2 = nullptr;
    tCalcString* fManufacturer2 = nullptr;
    tCalcString* fFormula2 = nullptr;
    tCalcString* fCASNo2 = nullptr;
    TCalcSwitch* fChangePhase2 = nullptr;
    TCalcSwitch* fUseExtFluid2 = nullptr;
    TCalcSwitch* fMessageIfChangePhase2 = nullptr;
    TInputParameter* fT12 = nullptr;
    TInputParameter* fP12 = nullptr;
    TInputParameter* fTN02 = nullptr;
    TInputParameter* fPN02 = nullptr;
    TModifyParameter* fTt2 = nullptr;
    TModifyParameter* fTs2 = nullptr;
    TModifyParameter* fTc2 = nullptr;
    TModifyParameter* fPc2 = nullptr;
    TModifyParameter* fZc2 = nullptr;
    TModifyParameter* fOmega2 = nullptr;
    TModifyParameter* fMy2 = nullptr;
    TModifyParameter* fRhoC2 = nullptr;
    TModifyParameter* fZn2 = nullptr;
    TInOutParameter* fPhiRel2 = nullptr;
    TInputParameter* fXSpec2 = nullptr;
    TInputParameter* fXPulp2 = nullptr;
    TInputParameter* fFnTr2 = nullptr;
    TInputParameter* fFnF2 = nullptr;
    TInputParameter* fFF2 = nullptr;
    TOverruleParameter* fXVol2 = nullptr;
    TInputParameter* fxConc2 = nullptr;
    TOverruleParameter* fKappa12 = nullptr;
    TModifyParameter* fRi2 = nullptr;
    TModifyParameter* fSg2 = nullptr;
    TModifyParameter* fM2 = nullptr;
    TModifyParameter* fRhoN2 = nullptr;
    TOverruleParameter* fRho12 = nullptr;
    TOverruleParameter* fV12 = nullptr;
    TOverruleParameter* fZ12 = nullptr;
    TOverruleParameter* fPv12 = nullptr;
    TOverruleParameter* fTv12 = nullptr;
    TOverruleParameter* fEta12 = nullptr;
    TOverruleParameter* fNy12 = nullptr;
    TModifyParameter* fCf2 = nullptr;
    TOverruleParameter* fLambda2 = nullptr;
    TOverruleParameter* fH2 = nullptr;
    TOverruleParameter* fDhv2 = nullptr;
    TOverruleParameter* fS2 = nullptr;
    TOverruleParameter* fCp2 = nullptr;
    TOverruleParameter* fCv2 = nullptr;
    TOutputParameter* fPvW12 = nullptr;
    TOverruleParameter* fxMv12 = nullptr;
    TOverruleParameter* fxVv12 = nullptr;
};
