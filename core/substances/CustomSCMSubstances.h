// The document-module base of the calculation documents that carry a
// medium: it owns the medium compound module of the inlet state, wires it to
// the medium main module its descendant supplies, publishes the medium items,
// gives a new document its starting medium and lets domain modules evaluate
// the medium at other states. The three-point variant adds operating points
// 2, 3 and X of the same medium.
#pragma once

#include "base/rtl/Extended.h"
#include "core/framework/CompCalcLinkDocument.h"
#include "core/substances/CustomMCMSubstances.h"

#include <QObject>
#include <cstdint>

class TCCMSubstances;
class TCalcMessageContainer;

Q_MOC_INCLUDE("core/substances/CCMSubstances.h")

// A concrete document creates its main module (a TCustomMCMSubstances),
// makes it the main module and calls Init once.
class TCustomSCMSubstances : public TSuperCalcModule {
    Q_OBJECT
    Q_PROPERTY(TCalcSwitch* ChangePhase READ ChangePhase WRITE SetChangePhase)
    Q_PROPERTY(TCalcSwitch* CanHandlePulp READ CanHandlePulp WRITE SetCanHandlePulp)
    Q_PROPERTY(
        TCalcSwitch* MessageIfChangePhase READ MessageIfChangePhase WRITE SetMessageIfChangePhase)
    Q_PROPERTY(TFluidDataMultiSwitch* Fluidname READ Fluidname WRITE SetFluidname)
    Q_PROPERTY(TDataListSwitch* ExtFluids READ ExtFluids WRITE SetExtFluids)
    Q_PROPERTY(TCalcListSwitch* Phase READ Phase WRITE SetPhase)
    Q_PROPERTY(TCalcListSwitch* GasMedium READ GasMedium WRITE SetGasMedium)
    Q_PROPERTY(TCalcListSwitch* LiqMedium READ LiqMedium WRITE SetLiqMedium)
    Q_PROPERTY(TCalcListSwitch* PulpeType READ PulpeType WRITE SetPulpeType)
    Q_PROPERTY(TCalcSwitch* DissolvedGas READ DissolvedGas WRITE SetDissolvedGas)
    Q_PROPERTY(TCalcListSwitch* DisplayPhase READ DisplayPhase WRITE SetDisplayPhase)
    Q_PROPERTY(TCalcListSwitch* CalculatedPhase READ CalculatedPhase WRITE SetCalculatedPhase)
    Q_PROPERTY(TCalcListSwitch* SubstanceType READ SubstanceType WRITE SetSubstanceType)
    Q_PROPERTY(TDataListSwitch* Concentration READ Concentration WRITE SetConcentration)
    Q_PROPERTY(TDataListSwitch* GasMixture READ GasMixture WRITE SetGasMixture)
    Q_PROPERTY(TDataListSwitch* LiqMixture READ LiqMixture WRITE SetLiqMixture)
    Q_PROPERTY(TCalcSwitch* UseExtFluid READ UseExtFluid WRITE SetUseExtFluid)
    Q_PROPERTY(TCalcListSwitch* HumidityType READ HumidityType WRITE SetHumidityType)
    Q_PROPERTY(TCalcListSwitch* RhoNRiM READ RhoNRiM WRITE SetRhoNRiM)
    Q_PROPERTY(
        TCalcListSwitch* StandardConditions READ StandardConditions WRITE SetStandardConditions)
    Q_PROPERTY(TCalcListSwitch* ViscosityType READ ViscosityType WRITE SetViscosityType)
    Q_PROPERTY(TCalcSwitch* IsSolution READ IsSolution WRITE SetIsSolution)
    Q_PROPERTY(TOverruleParameter* T1 READ T1 WRITE SetT1)
    Q_PROPERTY(TInputParameter* P1 READ P1 WRITE SetP1)
    Q_PROPERTY(TInputParameter* TN0 READ TN0 WRITE SetTN0)
    Q_PROPERTY(TInputParameter* PN0 READ PN0 WRITE SetPN0)
    Q_PROPERTY(TCalcListSwitch* SaturatedPhase READ SaturatedPhase WRITE SetSaturatedPhase)
    Q_PROPERTY(TOverruleParameter* Eta1 READ Eta1 WRITE SetEta1)
    Q_PROPERTY(TOverruleParameter* Pv1 READ Pv1 WRITE SetPv1)
    Q_PROPERTY(TOverruleParameter* Pl1 READ Pl1 WRITE SetPl1)
    Q_PROPERTY(TOverruleParameter* Rho1 READ Rho1 WRITE SetRho1)
    Q_PROPERTY(TOverruleParameter* RhoV READ RhoV WRITE SetRhoV)
    Q_PROPERTY(TOverruleParameter* rhoVp READ rhoVp WRITE SetrhoVp)
    Q_PROPERTY(TOverruleParameter* RhoL READ RhoL WRITE SetRhoL)
    Q_PROPERTY(TOverruleParameter* Kappa1 READ Kappa1 WRITE SetKappa1)
    Q_PROPERTY(TOverruleParameter* Hn READ Hn WRITE SetHn)
    Q_PROPERTY(TOverruleParameter* Hg READ Hg WRITE SetHg)
    Q_PROPERTY(TOverruleParameter* Lambda1 READ Lambda1 WRITE SetLambda1)
    Q_PROPERTY(TOverruleParameter* Sigma1 READ Sigma1 WRITE SetSigma1)
    Q_PROPERTY(TOverruleParameter* Ef READ Ef WRITE SetEf)
    Q_PROPERTY(TOverruleParameter* H1 READ H1 WRITE SetH1)
    Q_PROPERTY(TOverruleParameter* Dhv READ Dhv WRITE SetDhv)
    Q_PROPERTY(TOverruleParameter* dHvT READ dHvT WRITE SetdHvT)
    Q_PROPERTY(TOverruleParameter* dHvp READ dHvp WRITE SetdHvp)
    Q_PROPERTY(TOverruleParameter* S1 READ S1 WRITE SetS1)
    Q_PROPERTY(TOverruleParameter* Cp1 READ Cp1 WRITE SetCp1)
    Q_PROPERTY(TOverruleParameter* Cv1 READ Cv1 WRITE SetCv1)
    Q_PROPERTY(TInputParameter* XSpec READ XSpec WRITE SetXSpec)
    Q_PROPERTY(TInputParameter* XPulp READ XPulp WRITE SetXPulp)
    Q_PROPERTY(TInputParameter* FnTr READ FnTr WRITE SetFnTr)
    Q_PROPERTY(TInputParameter* FnF READ FnF WRITE SetFnF)
    Q_PROPERTY(TInputParameter* FF READ FF WRITE SetFF)
    Q_PROPERTY(TOverruleParameter* Z1 READ Z1 WRITE SetZ1)
    Q_PROPERTY(TOverruleParameter* Tv1 READ Tv1 WRITE SetTv1)
    Q_PROPERTY(TOverruleParameter* Tl1 READ Tl1 WRITE SetTl1)
    Q_PROPERTY(TOverruleParameter* Ny1 READ Ny1 WRITE SetNy1)
    Q_PROPERTY(TOverruleParameter* Cf READ Cf WRITE SetCf)
    Q_PROPERTY(TOverruleParameter* CStar READ CStar WRITE SetCStar)
    Q_PROPERTY(TOutputParameter* tStar READ tStar WRITE SettStar)
    Q_PROPERTY(TOutputParameter* pStar READ pStar WRITE SetpStar)
    Q_PROPERTY(TOutputParameter* cfStar READ cfStar WRITE SetcfStar)
    Q_PROPERTY(TOverruleParameter* rhoStar READ rhoStar WRITE SetrhoStar)
    Q_PROPERTY(TModifyParameter* M READ M WRITE SetM)
    Q_PROPERTY(TModifyParameter* RhoN READ RhoN WRITE SetRhoN)
    Q_PROPERTY(TModifyParameter* RhoNL READ RhoNL WRITE SetRhoNL)
    Q_PROPERTY(TModifyParameter* Ri READ Ri WRITE SetRi)
    Q_PROPERTY(TModifyParameter* Sg READ Sg WRITE SetSg)
    Q_PROPERTY(TModifyParameter* Tt READ Tt WRITE SetTt)
    Q_PROPERTY(TModifyParameter* Ts READ Ts WRITE SetTs)
    Q_PROPERTY(TModifyParameter* Tc READ Tc WRITE SetTc)
    Q_PROPERTY(TModifyParameter* Pc READ Pc WRITE SetPc)
    Q_PROPERTY(TModifyParameter* Zc READ Zc WRITE SetZc)
    Q_PROPERTY(TModifyParameter* Omega READ Omega WRITE SetOmega)
    Q_PROPERTY(TModifyParameter* My READ My WRITE SetMy)
    Q_PROPERTY(TModifyParameter* RhoC READ RhoC WRITE SetRhoC)
    Q_PROPERTY(TModifyParameter* Zn READ Zn WRITE SetZn)
    Q_PROPERTY(TOverruleParameter* PhiRel READ PhiRel WRITE SetPhiRel)
    Q_PROPERTY(TOutputParameter* PvW1 READ PvW1 WRITE SetPvW1)
    Q_PROPERTY(TOverruleParameter* xMv1 READ xMv1 WRITE SetxMv1)
    Q_PROPERTY(TOverruleParameter* xVv1 READ xVv1 WRITE SetxVv1)
    Q_PROPERTY(TInputParameter* xConc READ xConc WRITE SetxConc)
    Q_PROPERTY(tCalcString* Description READ Description WRITE SetDescription)
    Q_PROPERTY(tCalcString* Manufacturer READ Manufacturer WRITE SetManufacturer)
    Q_PROPERTY(tCalcString* Formula READ Formula WRITE SetFormula)
    Q_PROPERTY(tCalcString* CASNo READ CASNo WRITE SetCASNo)

public:
    // The message container, then the compound module of the inlet state.
    explicit TCustomSCMSubstances(QObject* AOwner = nullptr);
    ~TCustomSCMSubstances() override;

    // Joins the compound module to the main module and sets the radio items
    // and the detail levels of the medium items.
    void Init() override;
    // A new document: the starting medium with the program options'
    // standard conditions.
    void Storno() override;
    // Clears the CAS number of a user-typed medium in a file of a build
    // before 9.0.5.720, then the framework's loading.
    void Loaded() override;
    void DoAfterNewConnection() override;
    // The main module as a medium main module; nullptr while there is none.
    virtual TCustomMCMSubstances* GetMainCalcModuleSubstances() const;

    TCCMSubstances* CCMSubstances1() const { return fCCMSubstances1; }

    // The medium's own engine, through the step module of the inlet state
    // (°C, bar, kJ/kg, kJ/(kg K), kg/m³; the undefined value when it cannot tell).
    virtual void CalculateT2(Extended& t2, Extended& xFG, bool& Approximated, Extended p1,
                             Extended p, Extended h, Extended qm, Extended u1, Extended D2,
                             Extended t1, Extended kappa1, Extended cf, Extended z1,
                             TECVFlowState FlowState, Extended z2, Extended cp2, Extended dhv2,
                             bool t2Overruled, bool UseStore);
    virtual void CalculateEntropy(Extended& s, Extended t, Extended p);
    // Density and temperature on the isentrope of entropy s at pressure p.
    virtual void CalculateRhoIsentrop(Extended& rhoS, Extended& t, Extended p, Extended s);

    // The main module's graph description; writing copies Value into it.
    tGraphicsDescription* GraphicsDescription() const;
    void SetGraphicsDescription(const tGraphicsDescription* Value);

    // The medium items of the main module; writing puts Value in place of
    // the main module's item (nothing is copied or freed).
    TCalcSwitch* ChangePhase() const;
    void SetChangePhase(TCalcSwitch* Value);
    TCalcSwitch* CanHandlePulp() const;
    void SetCanHandlePulp(TCalcSwitch* Value);
    TCalcSwitch* MessageIfChangePhase() const;
    void SetMessageIfChangePhase(TCalcSwitch* Value);
    TFluidDataMultiSwitch* Fluidname() const;
    void SetFluidname(TFluidDataMultiSwitch* Value);
    TDataListSwitch* ExtFluids() const;
    void SetExtFluids(TDataListSwitch* Value);
    TCalcListSwitch* Phase() const;
    void SetPhase(TCalcListSwitch* Value);
    TCalcListSwitch* GasMedium() const;
    void SetGasMedium(TCalcListSwitch* Value);
    TCalcListSwitch* LiqMedium() const;
    void SetLiqMedium(TCalcListSwitch* Value);
    TCalcListSwitch* PulpeType() const;
    void SetPulpeType(TCalcListSwitch* Value);
    TCalcSwitch* DissolvedGas() const;
    void SetDissolvedGas(TCalcSwitch* Value);
    TCalcListSwitch* DisplayPhase() const;
    void SetDisplayPhase(TCalcListSwitch* Value);
    TCalcListSwitch* CalculatedPhase() const;
    void SetCalculatedPhase(TCalcListSwitch* Value);
    TCalcListSwitch* SubstanceType() const;
    void SetSubstanceType(TCalcListSwitch* Value);
    TDataListSwitch* Concentration() const;
    void SetConcentration(TDataListSwitch* Value);
    TDataListSwitch* GasMixture() const;
    void SetGasMixture(TDataListSwitch* Value);
    TDataListSwitch* LiqMixture() const;
    void SetLiqMixture(TDataListSwitch* Value);
    TCalcSwitch* UseExtFluid() const;
    void SetUseExtFluid(TCalcSwitch* Value);
    TCalcListSwitch* HumidityType() const;
    void SetHumidityType(TCalcListSwitch* Value);
    TCalcListSwitch* RhoNRiM() const;
    void SetRhoNRiM(TCalcListSwitch* Value);
    TCalcListSwitch* StandardConditions() const;
    void SetStandardConditions(TCalcListSwitch* Value);
    TCalcListSwitch* ViscosityType() const;
    void SetViscosityType(TCalcListSwitch* Value);
    TCalcSwitch* IsSolution() const;
    void SetIsSolution(TCalcSwitch* Value);
    TOverruleParameter* T1() const;
    void SetT1(TOverruleParameter* Value);
    TInputParameter* P1() const;
    void SetP1(TInputParameter* Value);
    TInputParameter* TN0() const;
    void SetTN0(TInputParameter* Value);
    TInputParameter* PN0() const;
    void SetPN0(TInputParameter* Value);
    TCalcListSwitch* SaturatedPhase() const;
    void SetSaturatedPhase(TCalcListSwitch* Value);
    TOverruleParameter* Eta1() const;
    void SetEta1(TOverruleParameter* Value);
    TOverruleParameter* Pv1() const;
    void SetPv1(TOverruleParameter* Value);
    TOverruleParameter* Pl1() const;
    void SetPl1(TOverruleParameter* Value);
    TOverruleParameter* Rho1() const;
    void SetRho1(TOverruleParameter* Value);
    TOverruleParameter* RhoV() const;
    void SetRhoV(TOverruleParameter* Value);
    TOverruleParameter* rhoVp() const;
    void SetrhoVp(TOverruleParameter* Value);
    TOverruleParameter* RhoL() const;
    void SetRhoL(TOverruleParameter* Value);
    TOverruleParameter* Kappa1() const;
    void SetKappa1(TOverruleParameter* Value);
    TOverruleParameter* Hn() const;
    void SetHn(TOverruleParameter* Value);
    TOverruleParameter* Hg() const;
    void SetHg(TOverruleParameter* Value);
    TOverruleParameter* Lambda1() const;
    void SetLambda1(TOverruleParameter* Value);
    TOverruleParameter* Sigma1() const;
    void SetSigma1(TOverruleParameter* Value);
    TOverruleParameter* Ef() const;
    void SetEf(TOverruleParameter* Value);
    TOverruleParameter* H1() const;
    void SetH1(TOverruleParameter* Value);
    TOverruleParameter* Dhv() const;
    void SetDhv(TOverruleParameter* Value);
    TOverruleParameter* dHvT() const;
    void SetdHvT(TOverruleParameter* Value);
    TOverruleParameter* dHvp() const;
    void SetdHvp(TOverruleParameter* Value);
    TOverruleParameter* S1() const;
    void SetS1(TOverruleParameter* Value);
    TOverruleParameter* Cp1() const;
    void SetCp1(TOverruleParameter* Value);
    TOverruleParameter* Cv1() const;
    void SetCv1(TOverruleParameter* Value);
    TInputParameter* XSpec() const;
    void SetXSpec(TInputParameter* Value);
    TInputParameter* XPulp() const;
    void SetXPulp(TInputParameter* Value);
    TInputParameter* FnTr() const;
    void SetFnTr(TInputParameter* Value);
    TInputParameter* FnF() const;
    void SetFnF(TInputParameter* Value);
    TInputParameter* FF() const;
    void SetFF(TInputParameter* Value);
    TOverruleParameter* Z1() const;
    void SetZ1(TOverruleParameter* Value);
    TOverruleParameter* Tv1() const;
    void SetTv1(TOverruleParameter* Value);
    TOverruleParameter* Tl1() const;
    void SetTl1(TOverruleParameter* Value);
    TOverruleParameter* Ny1() const;
    void SetNy1(TOverruleParameter* Value);
    TOverruleParameter* Cf() const;
    void SetCf(TOverruleParameter* Value);
    TOverruleParameter* CStar() const;
    void SetCStar(TOverruleParameter* Value);
    TOutputParameter* tStar() const;
    void SettStar(TOutputParameter* Value);
    TOutputParameter* pStar() const;
    void SetpStar(TOutputParameter* Value);
    TOutputParameter* cfStar() const;
    void SetcfStar(TOutputParameter* Value);
    TOverruleParameter* rhoStar() const;
    void SetrhoStar(TOverruleParameter* Value);
    TModifyParameter* M() const;
    void SetM(TModifyParameter* Value);
    TModifyParameter* RhoN() const;
    void SetRhoN(TModifyParameter* Value);
    TModifyParameter* RhoNL() const;
    void SetRhoNL(TModifyParameter* Value);
    TModifyParameter* Ri() const;
    void SetRi(TModifyParameter* Value);
    TModifyParameter* Sg() const;
    void SetSg(TModifyParameter* Value);
    TModifyParameter* Tt() const;
    void SetTt(TModifyParameter* Value);
    TModifyParameter* Ts() const;
    void SetTs(TModifyParameter* Value);
    TModifyParameter* Tc() const;
    void SetTc(TModifyParameter* Value);
    TModifyParameter* Pc() const;
    void SetPc(TModifyParameter* Value);
    TModifyParameter* Zc() const;
    void SetZc(TModifyParameter* Value);
    TModifyParameter* Omega() const;
    void SetOmega(TModifyParameter* Value);
    TModifyParameter* My() const;
    void SetMy(TModifyParameter* Value);
    TModifyParameter* RhoC() const;
    void SetRhoC(TModifyParameter* Value);
    TModifyParameter* Zn() const;
    void SetZn(TModifyParameter* Value);
    TOverruleParameter* PhiRel() const;
    void SetPhiRel(TOverruleParameter* Value);
    TOutputParameter* PvW1() const;
    void SetPvW1(TOutputParameter* Value);
    TOverruleParameter* xMv1() const;
    void SetxMv1(TOverruleParameter* Value);
    TOverruleParameter* xVv1() const;
    void SetxVv1(TOverruleParameter* Value);
    TInputParameter* xConc() const;
    void SetxConc(TInputParameter* Value);
    tCalcString* Description() const;
    void SetDescription(tCalcString* Value);
    tCalcString* Manufacturer() const;
    void SetManufacturer(tCalcString* Value);
    tCalcString* Formula() const;
    void SetFormula(tCalcString* Value);
    tCalcString* CASNo() const;
    void SetCASNo(tCalcString* Value);

protected:
    TCCMSubstances* fCCMSubstances1 = nullptr;
    TCalcMessageContainer* fCalcMessageContainer1 = nullptr;
};

namespace CustomSCMSubstances {

// The document base with the medium at two further known operating points
// and one internal point. Its main module is a
// CustomMCMSubstances::TCustomMCM3Substances; the points report messages
// only when SetNoOfOps and SetOpXEnabled have switched them on.
class TCustomSCM3Substances : public TCustomSCMSubstances {
    Q_OBJECT

public:
    // The base's parts, then the compound modules of points 2, 3 and X.
    explicit TCustomSCM3Substances(QObject* AOwner = nullptr);
    ~TCustomSCM3Substances() override;

    // The base's wiring, then every point's compound module: it takes the
    // inlet's medium choice and its own temperature, pressure, humidity and
    // concentration, and returns its properties under the point's suffix.
    void Init() override;
    // The base's reset; the further points off.
    void Storno() override;
    // The number of operating points in use (1 to 3): points 2 and 3 post
    // messages only when counted. The same number again does nothing.
    virtual void SetNoOfOps(uint8_t Value);
    // Whether point X is in use and posts messages.
    virtual void SetOpXEnabled(bool Value);
    // The base's attachment, then the further points keep their own.
    void SetCalcMessages(TCalcMessageContainer* Value) override;
    uint8_t NoOfOps() const { return fNoOfOps; }
    bool OpXEnabled() const { return fOpXEnabled; }

    // The main module as a three-point medium main module; nullptr while there is none.
    CustomMCMSubstances::TCustomMCM3Substances* GetMainCalcModuleSubstances3() const;

    TCCMSubstances* CCMSubstances2() const { return fCCMSubstances2; }
    TCCMSubstances* CCMSubstances3() const { return fCCMSubstances3; }
    TCCMSubstances* CCMSubstancesX() const { return fCCMSubstancesX; }

    // The point items of the main module; writing puts Value in its place.
    TCalcListSwitch* GetCalculatedPhaseAp2() const;
    void SetCalculatedPhaseAp2(TCalcListSwitch* Value);
    TOverruleParameter* GetT1Ap2() const;
    void SetT1Ap2(TOverruleParameter* Value);
    TInputParameter* GetP1Ap2() const;
    void SetP1Ap2(TInputParameter* Value);
    TOverruleParameter* GetKappa1Ap2() const;
    void SetKappa1Ap2(TOverruleParameter* Value);
    TOverruleParameter* GetRho1Ap2() const;
    void SetRho1Ap2(TOverruleParameter* Value);
    TOverruleParameter* GetRhoVAp2() const;
    void SetRhoVAp2(TOverruleParameter* Value);
    TOverruleParameter* GetrhoVpAp2() const;
    void SetrhoVpAp2(TOverruleParameter* Value);
    TOverruleParameter* GetRhoLAp2() const;
    void SetRhoLAp2(TOverruleParameter* Value);
    TOverruleParameter* GetZ1Ap2() const;
    void SetZ1Ap2(TOverruleParameter* Value);
    TOverruleParameter* GetPv1Ap2() const;
    void SetPv1Ap2(TOverruleParameter* Value);
    TOverruleParameter* GetPl1Ap2() const;
    void SetPl1Ap2(TOverruleParameter* Value);
    TOverruleParameter* GetTv1Ap2() const;
    void SetTv1Ap2(TOverruleParameter* Value);
    TOverruleParameter* GetTl1Ap2() const;
    void SetTl1Ap2(TOverruleParameter* Value);
    TOverruleParameter* GetEta1Ap2() const;
    void SetEta1Ap2(TOverruleParameter* Value);
    TOverruleParameter* GetNy1Ap2() const;
    void SetNy1Ap2(TOverruleParameter* Value);
    TOverruleParameter* GetH1Ap2() const;
    void SetH1Ap2(TOverruleParameter* Value);
    TOverruleParameter* Gets1Ap2() const;
    void Sets1Ap2(TOverruleParameter* Value);
    TModifyParameter* GetCfAp2() const;
    void SetCfAp2(TModifyParameter* Value);
    TOverruleParameter* GetCStarAp2() const;
    void SetCStarAp2(TOverruleParameter* Value);
    TOutputParameter* GettStarAp2() const;
    void SettStarAp2(TOutputParameter* Value);
    TOutputParameter* GetpStarAp2() const;
    void SetpStarAp2(TOutputParameter* Value);
    TOutputParameter* GetcfStarAp2() const;
    void SetcfStarAp2(TOutputParameter* Value);
    TOverruleParameter* GetrhoStarAp2() const;
    void SetrhoStarAp2(TOverruleParameter* Value);
    TOutputParameter* GetPvW1Ap2() const;
    void SetPvW1Ap2(TOutputParameter* Value);
    TOverruleParameter* GetxMv1Ap2() const;
    void SetxMv1Ap2(TOverruleParameter* Value);
    TOverruleParameter* GetxVv1Ap2() const;
    void SetxVv1Ap2(TOverruleParameter* Value);
    TOverruleParameter* GetPhiRelAp2() const;
    void SetPhiRelAp2(TOverruleParameter* Value);
    TInputParameter* GetxConcAp2() const;
    void SetxConcAp2(TInputParameter* Value);
    TCalcListSwitch* GetCalculatedPhaseAp3() const;
    void SetCalculatedPhaseAp3(TCalcListSwitch* Value);
    TOverruleParameter* GetT1Ap3() const;
    void SetT1Ap3(TOverruleParameter* Value);
    TInputParameter* GetP1Ap3() const;
    void SetP1Ap3(TInputParameter* Value);
    TOverruleParameter* GetKappa1Ap3() const;
    void SetKappa1Ap3(TOverruleParameter* Value);
    TOverruleParameter* GetRho1Ap3() const;
    void SetRho1Ap3(TOverruleParameter* Value);
    TOverruleParameter* GetRhoVAp3() const;
    void SetRhoVAp3(TOverruleParameter* Value);
    TOverruleParameter* GetrhoVpAp3() const;
    void SetrhoVpAp3(TOverruleParameter* Value);
    TOverruleParameter* GetRhoLAp3() const;
    void SetRhoLAp3(TOverruleParameter* Value);
    TOverruleParameter* GetZ1Ap3() const;
    void SetZ1Ap3(TOverruleParameter* Value);
    TOverruleParameter* GetPv1Ap3() const;
    void SetPv1Ap3(TOverruleParameter* Value);
    TOverruleParameter* GetPl1Ap3() const;
    void SetPl1Ap3(TOverruleParameter* Value);
    TOverruleParameter* GetTv1Ap3() const;
    void SetTv1Ap3(TOverruleParameter* Value);
    TOverruleParameter* GetTl1Ap3() const;
    void SetTl1Ap3(TOverruleParameter* Value);
    TOverruleParameter* GetEta1Ap3() const;
    void SetEta1Ap3(TOverruleParameter* Value);
    TOverruleParameter* GetNy1Ap3() const;
    void SetNy1Ap3(TOverruleParameter* Value);
    TOverruleParameter* GetH1Ap3() const;
    void SetH1Ap3(TOverruleParameter* Value);
    TOverruleParameter* Gets1Ap3() const;
    void Sets1Ap3(TOverruleParameter* Value);
    TModifyParameter* GetCfAp3() const;
    void SetCfAp3(TModifyParameter* Value);
    TOverruleParameter* GetCStarAp3() const;
    void SetCStarAp3(TOverruleParameter* Value);
    TOutputParameter* GettStarAp3() const;
    void SettStarAp3(TOutputParameter* Value);
    TOutputParameter* GetpStarAp3() const;
    void SetpStarAp3(TOutputParameter* Value);
    TOutputParameter* GetcfStarAp3() const;
    void SetcfStarAp3(TOutputParameter* Value);
    TOverruleParameter* GetrhoStarAp3() const;
    void SetrhoStarAp3(TOverruleParameter* Value);
    TOutputParameter* GetPvW1Ap3() const;
    void SetPvW1Ap3(TOutputParameter* Value);
    TOverruleParameter* GetxMv1Ap3() const;
    void SetxMv1Ap3(TOverruleParameter* Value);
    TOverruleParameter* GetxVv1Ap3() const;
    void SetxVv1Ap3(TOverruleParameter* Value);
    TOverruleParameter* GetPhiRelAp3() const;
    void SetPhiRelAp3(TOverruleParameter* Value);
    TInputParameter* GetxConcAp3() const;
    void SetxConcAp3(TInputParameter* Value);
    TCalcListSwitch* GetCalculatedPhaseApX() const;
    void SetCalculatedPhaseApX(TCalcListSwitch* Value);
    TOverruleParameter* GetT1ApX() const;
    void SetT1ApX(TOverruleParameter* Value);
    TInputParameter* GetP1ApX() const;
    void SetP1ApX(TInputParameter* Value);
    TOverruleParameter* GetKappa1ApX() const;
    void SetKappa1ApX(TOverruleParameter* Value);
    TOverruleParameter* GetRho1ApX() const;
    void SetRho1ApX(TOverruleParameter* Value);
    TOverruleParameter* GetRhoVApX() const;
    void SetRhoVApX(TOverruleParameter* Value);
    TOverruleParameter* GetrhoVpApX() const;
    void SetrhoVpApX(TOverruleParameter* Value);
    TOverruleParameter* GetRhoLApX() const;
    void SetRhoLApX(TOverruleParameter* Value);
    TOverruleParameter* GetZ1ApX() const;
    void SetZ1ApX(TOverruleParameter* Value);
    TOverruleParameter* GetPv1ApX() const;
    void SetPv1ApX(TOverruleParameter* Value);
    TOverruleParameter* GetPl1ApX() const;
    void SetPl1ApX(TOverruleParameter* Value);
    TOverruleParameter* GetTv1ApX() const;
    void SetTv1ApX(TOverruleParameter* Value);
    TOverruleParameter* GetTl1ApX() const;
    void SetTl1ApX(TOverruleParameter* Value);
    TOverruleParameter* GetEta1ApX() const;
    void SetEta1ApX(TOverruleParameter* Value);
    TOverruleParameter* GetNy1ApX() const;
    void SetNy1ApX(TOverruleParameter* Value);
    TOverruleParameter* GetH1ApX() const;
    void SetH1ApX(TOverruleParameter* Value);
    TOverruleParameter* Gets1ApX() const;
    void Sets1ApX(TOverruleParameter* Value);
    TModifyParameter* GetCfApX() const;
    void SetCfApX(TModifyParameter* Value);
    TOverruleParameter* GetCStarApX() const;
    void SetCStarApX(TOverruleParameter* Value);
    TOutputParameter* GettStarApX() const;
    void SettStarApX(TOutputParameter* Value);
    TOutputParameter* GetpStarApX() const;
    void SetpStarApX(TOutputParameter* Value);
    TOutputParameter* GetcfStarApX() const;
    void SetcfStarApX(TOutputParameter* Value);
    TOverruleParameter* GetrhoStarApX() const;
    void SetrhoStarApX(TOverruleParameter* Value);
    TOutputParameter* GetPvW1ApX() const;
    void SetPvW1ApX(TOutputParameter* Value);
    TOverruleParameter* GetxMv1ApX() const;
    void SetxMv1ApX(TOverruleParameter* Value);
    TOverruleParameter* GetxVv1ApX() const;
    void SetxVv1ApX(TOverruleParameter* Value);
    TOverruleParameter* GetPhiRelApX() const;
    void SetPhiRelApX(TOverruleParameter* Value);
    TInputParameter* GetxConcApX() const;
    void SetxConcApX(TInputParameter* Value);

protected:
    // Points beyond the counted ones and an unused point X post nothing.
    void ApplyPointContainers();

    TCCMSubstances* fCCMSubstances2 = nullptr;
    TCCMSubstances* fCCMSubstances3 = nullptr;
    TCCMSubstances* fCCMSubstancesX = nullptr;
    uint8_t fNoOfOps = 0;
    bool fOpXEnabled = false;
};

} // namespace CustomSCMSubstances
