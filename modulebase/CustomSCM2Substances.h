// The document base of the documents that carry a second substance: it
// owns the second substance's medium compound module, wires it to the main
// module's items with the suffix 2 and hands those items out.
#pragma once

#include "core/substances/CustomSCMSubstances.h"
#include "modulebase/CCMSubstances2nd.h"
#include "modulebase/CustomMCM2Substances.h"

// The document with the second substance's compound module. A concrete
// document creates its main module (a TCustomMCM2Substances), makes it the main
// module and calls Init once.
class TCustomSCM2Substances : public TCustomSCMSubstances {
    Q_OBJECT
    Q_PROPERTY(TCalcListSwitch* Phase2 READ Phase2 WRITE SetPhase2)
    Q_PROPERTY(TCalcListSwitch* DisplayPhase2 READ DisplayPhase2 WRITE SetDisplayPhase2)
    Q_PROPERTY(TCalcListSwitch* SaturatedPhase2 READ SaturatedPhase2 WRITE SetSaturatedPhase2)
    Q_PROPERTY(TCalcListSwitch* SubstanceType2 READ SubstanceType2 WRITE SetSubstanceType2)
    Q_PROPERTY(TCalcListSwitch* CalculatedPhase2 READ CalculatedPhase2 WRITE SetCalculatedPhase2)
    Q_PROPERTY(TCalcListSwitch* GasMedium2 READ GasMedium2 WRITE SetGasMedium2)
    Q_PROPERTY(TCalcSwitch* IsSolution2 READ IsSolution2 WRITE SetIsSolution2)
    Q_PROPERTY(TCalcListSwitch* PulpeType2 READ PulpeType2 WRITE SetPulpeType2)
    Q_PROPERTY(TCalcListSwitch* HumidityType2 READ HumidityType2 WRITE SetHumidityType2)
    Q_PROPERTY(TCalcListSwitch* RhoNRiM2 READ RhoNRiM2 WRITE SetRhoNRiM2)
    Q_PROPERTY(
        TCalcListSwitch* StandardConditions2 READ StandardConditions2 WRITE SetStandardConditions2)
    Q_PROPERTY(TCalcListSwitch* ViscosityType2 READ ViscosityType2 WRITE SetViscosityType2)
    Q_PROPERTY(TFluidDataMultiSwitch* Fluidname2 READ Fluidname2 WRITE SetFluidname2)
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
    // The inherited parts, then the second substance's compound module.
    explicit TCustomSCM2Substances(QObject* AOwner = nullptr);
    ~TCustomSCM2Substances() override;

    void Loaded() override;
    // The inherited handling, then the second substance's step module.
    void DoAfterNewConnection() override;
    // The inherited wiring, then the second substance's compound module
    // joins the main module; its radio items and views.
    void Init() override;
    // A new document: the second substance changes its phase, may use the
    // outside engines, is given by its normal density, has the compressibility
    // 1 at normal conditions and the options' standard conditions.
    void Storno() override;

    TCustomMCM2Substances* GetMainCalcModuleSubstances() const;
    TCCMSubstances2nd* CCMSubstances2() const { return fCCMSubstances2; }

    TCalcListSwitch* Phase2() const;
    void SetPhase2(TCalcListSwitch* Value);
    TCalcListSwitch* DisplayPhase2() const;
    void SetDisplayPhase2(TCalcListSwitch* Value);
    TCalcListSwitch* SaturatedPhase2() const;
    void SetSaturatedPhase2(TCalcListSwitch* Value);
    TCalcListSwitch* SubstanceType2() const;
    void SetSubstanceType2(TCalcListSwitch* Value);
    TCalcListSwitch* CalculatedPhase2() const;
    void SetCalculatedPhase2(TCalcListSwitch* Value);
    TCalcListSwitch* GasMedium2() const;
    void SetGasMedium2(TCalcListSwitch* Value);
    TCalcSwitch* IsSolution2() const;
    void SetIsSolution2(TCalcSwitch* Value);
    TCalcListSwitch* PulpeType2() const;
    void SetPulpeType2(TCalcListSwitch* Value);
    TCalcListSwitch* HumidityType2() const;
    void SetHumidityType2(TCalcListSwitch* Value);
    TCalcListSwitch* RhoNRiM2() const;
    void SetRhoNRiM2(TCalcListSwitch* Value);
    TCalcListSwitch* StandardConditions2() const;
    void SetStandardConditions2(TCalcListSwitch* Value);
    TCalcListSwitch* ViscosityType2() const;
    void SetViscosityType2(TCalcListSwitch* Value);
    TFluidDataMultiSwitch* Fluidname2() const;
    void SetFluidname2(TFluidDataMultiSwitch* Value);
    TDataListSwitch* ExtFluids2() const;
    void SetExtFluids2(TDataListSwitch* Value);
    TDataListSwitch* Concentration2() const;
    void SetConcentration2(TDataListSwitch* Value);
    TDataListSwitch* GasMixture2() const;
    void SetGasMixture2(TDataListSwitch* Value);
    TDataListSwitch* LiqMixture2() const;
    void SetLiqMixture2(TDataListSwitch* Value);
    tCalcString* Description2() const;
    void SetDescription2(tCalcString* Value);
    tCalcString* Manufacturer2() const;
    void SetManufacturer2(tCalcString* Value);
    tCalcString* Formula2() const;
    void SetFormula2(tCalcString* Value);
    tCalcString* CASNo2() const;
    void SetCASNo2(tCalcString* Value);
    TCalcSwitch* ChangePhase2() const;
    void SetChangePhase2(TCalcSwitch* Value);
    TCalcSwitch* UseExtFluid2() const;
    void SetUseExtFluid2(TCalcSwitch* Value);
    TCalcSwitch* MessageIfChangePhase2() const;
    void SetMessageIfChangePhase2(TCalcSwitch* Value);
    TInputParameter* T12() const;
    void SetT12(TInputParameter* Value);
    TInputParameter* P12() const;
    void SetP12(TInputParameter* Value);
    TInputParameter* TN02() const;
    void SetTN02(TInputParameter* Value);
    TInputParameter* PN02() const;
    void SetPN02(TInputParameter* Value);
    TModifyParameter* Tt2() const;
    void SetTt2(TModifyParameter* Value);
    TModifyParameter* Ts2() const;
    void SetTs2(TModifyParameter* Value);
    TModifyParameter* Tc2() const;
    void SetTc2(TModifyParameter* Value);
    TModifyParameter* Pc2() const;
    void SetPc2(TModifyParameter* Value);
    TModifyParameter* Zc2() const;
    void SetZc2(TModifyParameter* Value);
    TModifyParameter* Omega2() const;
    void SetOmega2(TModifyParameter* Value);
    TModifyParameter* My2() const;
    void SetMy2(TModifyParameter* Value);
    TModifyParameter* RhoC2() const;
    void SetRhoC2(TModifyParameter* Value);
    TModifyParameter* Zn2() const;
    void SetZn2(TModifyParameter* Value);
    TInOutParameter* PhiRel2() const;
    void SetPhiRel2(TInOutParameter* Value);
    TInputParameter* XSpec2() const;
    void SetXSpec2(TInputParameter* Value);
    TInputParameter* XPulp2() const;
    void SetXPulp2(TInputParameter* Value);
    TInputParameter* FnTr2() const;
    void SetFnTr2(TInputParameter* Value);
    TInputParameter* FnF2() const;
    void SetFnF2(TInputParameter* Value);
    TInputParameter* FF2() const;
    void SetFF2(TInputParameter* Value);
    TInputParameter* xConc2() const;
    void SetxConc2(TInputParameter* Value);
    TOverruleParameter* Kappa12() const;
    void SetKappa12(TOverruleParameter* Value);
    TModifyParameter* Ri2() const;
    void SetRi2(TModifyParameter* Value);
    TModifyParameter* Sg2() const;
    void SetSg2(TModifyParameter* Value);
    TModifyParameter* M2() const;
    void SetM2(TModifyParameter* Value);
    TModifyParameter* RhoN2() const;
    void SetRhoN2(TModifyParameter* Value);
    TOverruleParameter* Rho12() const;
    void SetRho12(TOverruleParameter* Value);
    TOverruleParameter* V12() const;
    void SetV12(TOverruleParameter* Value);
    TOverruleParameter* Z12() const;
    void SetZ12(TOverruleParameter* Value);
    TOverruleParameter* Pv12() const;
    void SetPv12(TOverruleParameter* Value);
    TOverruleParameter* Tv12() const;
    void SetTv12(TOverruleParameter* Value);
    TOverruleParameter* Eta12() const;
    void SetEta12(TOverruleParameter* Value);
    TOverruleParameter* Ny12() const;
    void SetNy12(TOverruleParameter* Value);
    TModifyParameter* Cf2() const;
    void SetCf2(TModifyParameter* Value);
    TOverruleParameter* Lambda2() const;
    void SetLambda2(TOverruleParameter* Value);
    TOverruleParameter* H2() const;
    void SetH2(TOverruleParameter* Value);
    TOverruleParameter* Dhv2() const;
    void SetDhv2(TOverruleParameter* Value);
    TOverruleParameter* S2() const;
    void SetS2(TOverruleParameter* Value);
    TOverruleParameter* Cp2() const;
    void SetCp2(TOverruleParameter* Value);
    TOverruleParameter* Cv2() const;
    void SetCv2(TOverruleParameter* Value);
    TOutputParameter* PvW12() const;
    void SetPvW12(TOutputParameter* Value);
    TOverruleParameter* xMv12() const;
    void SetxMv12(TOverruleParameter* Value);
    TOverruleParameter* xVv12() const;
    void SetxVv12(TOverruleParameter* Value);

protected:
    TCCMSubstances2nd* fCCMSubstances2 = nullptr;
};
