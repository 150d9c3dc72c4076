// Main-module bases of the documents that carry, beside their medium, a pipe
// and its material: the pipe, material and strength items with their
// captions, and the variant with two further known operating points and the
// internal point of the same medium. The compound modules of the document
// compute the values; these bases only keep the views and units in step.
#pragma once

#include "core/substances/CustomMCMSubstances.h"

class TMatDataMultiSwitch;

Q_MOC_INCLUDE("modulebase/UDBMaterialInterface.h")

// The pipe and material items of a main module.
class TCustomMCMSubstancesMaterialPipe : public TCustomMCMSubstances {
    Q_OBJECT
    Q_PROPERTY(TCalcListSwitch* NormInput READ NormInput WRITE SetNormInput)
    Q_PROPERTY(TDataMultiSwitch* Material READ Material WRITE SetMaterial)
    Q_PROPERTY(TDataMultiSwitch* ExpansionClass READ ExpansionClass WRITE SetExpansionClass)
    Q_PROPERTY(TDataMultiSwitch* MaterialClass READ MaterialClass WRITE SetMaterialClass)
    Q_PROPERTY(TDataListSwitch* Condition READ Condition WRITE SetCondition)
    Q_PROPERTY(TMatDataMultiSwitch* EN13480No READ EN13480No WRITE SetEN13480No)
    Q_PROPERTY(TDataMultiSwitch* EN13480Name READ EN13480Name WRITE SetEN13480Name)
    Q_PROPERTY(TInputParameter* hz READ hz WRITE Sethz)
    Q_PROPERTY(TModifyParameter* Alin READ Alin WRITE SetAlin)
    Q_PROPERTY(TModifyParameter* Blin READ Blin WRITE SetBlin)
    Q_PROPERTY(TModifyParameter* K READ K WRITE SetK)
    Q_PROPERTY(TModifyParameter* SChar READ SChar WRITE SetSChar)
    Q_PROPERTY(TModifyParameter* Rp02 READ Rp02 WRITE SetRp02)
    Q_PROPERTY(TModifyParameter* Rp10 READ Rp10 WRITE SetRp10)
    Q_PROPERTY(TModifyParameter* SrTt READ SrTt WRITE SetSrTt)
    Q_PROPERTY(TModifyParameter* RM READ RM WRITE SetRM)
    Q_PROPERTY(TModifyParameter* Rp02_20 READ Rp02_20 WRITE SetRp02_20)
    Q_PROPERTY(TModifyParameter* Rp10_20 READ Rp10_20 WRITE SetRp10_20)
    Q_PROPERTY(TModifyParameter* Rm_20 READ Rm_20 WRITE SetRm_20)
    Q_PROPERTY(TModifyParameter* SrTt_20 READ SrTt_20 WRITE SetSrTt_20)
    Q_PROPERTY(TModifyParameter* EM READ EM WRITE SetEM)
    Q_PROPERTY(TModifyParameter* Alpha READ Alpha WRITE SetAlpha)
    Q_PROPERTY(TModifyParameter* LambdaM READ LambdaM WRITE SetLambdaM)
    Q_PROPERTY(TModifyParameter* CPM READ CPM WRITE SetCPM)
    Q_PROPERTY(TModifyParameter* RhoM READ RhoM WRITE SetRhoM)
    Q_PROPERTY(TModifyParameter* CM READ CM WRITE SetCM)
    Q_PROPERTY(TModifyParameter* A READ A WRITE SetA)
    Q_PROPERTY(TModifyParameter* tMatMax READ tMatMax WRITE SettMatMax)
    Q_PROPERTY(TModifyParameter* tMatMin READ tMatMin WRITE SettMatMin)
    Q_PROPERTY(TModifyParameter* PNValue READ PNValue WRITE SetPNValue)
    Q_PROPERTY(TCalcListSwitch* PNClass READ PNClass WRITE SetPNClass)
    Q_PROPERTY(TModifyParameter* pMaxPN READ pMaxPN WRITE SetpMaxPN)
    Q_PROPERTY(TCalcListSwitch* EnterDi READ EnterDi WRITE SetEnterDi)
    Q_PROPERTY(TPipeClassSwitch* PipeClass READ PipeClass WRITE SetPipeClass)
    Q_PROPERTY(TDataListSwitch* DN READ DN WRITE SetDN)
    Q_PROPERTY(TDataListSwitch* PN READ PN WRITE SetPN)
    Q_PROPERTY(TCalcSwitch* CheckP1 READ CheckP1 WRITE SetCheckP1)
    Q_PROPERTY(TCalcSwitch* NoPNFilter READ NoPNFilter WRITE SetNoPNFilter)
    Q_PROPERTY(TModifyParameter* DaP READ DaP WRITE SetDaP)
    Q_PROPERTY(TModifyParameter* tp READ tp WRITE Settp)
    Q_PROPERTY(TInputParameter* DiP READ DiP WRITE SetDiP)
    Q_PROPERTY(TModifyParameter* DNV READ DNV WRITE SetDNV)

public:
    // The medium items, then the pipe and material items in their order.
    explicit TCustomMCMSubstancesMaterialPipe(QObject* AOwner = nullptr);
    ~TCustomMCMSubstancesMaterialPipe() override;

    // The framework's translation, then the captions of DN and PN for the pipe class.
    void DoAfterTranslate() override;
    // With the inside diameter entered and the choice shown in the reduced
    // view, the reduced view shows the inside diameter instead of class, DN,
    // PN, outside diameter and wall; then the medium calculation.
    void Calculate() override;
    // A new pipe class relabels DN and PN; while the pipe is entered by class,
    // DN and PN, the diameters and the wall take the class's unit (inch for
    // ANSI, else the first unit).
    void CalcEvent(tCalcEvent Event, TCalcItem* Info) override;

    TCalcListSwitch* NormInput() const { return fNormInput; }
    void SetNormInput(TCalcListSwitch* Value) { fNormInput = Value; }
    TDataMultiSwitch* Material() const { return fMaterial; }
    void SetMaterial(TDataMultiSwitch* Value) { fMaterial = Value; }
    TDataMultiSwitch* ExpansionClass() const { return fExpansionClass; }
    void SetExpansionClass(TDataMultiSwitch* Value) { fExpansionClass = Value; }
    TDataMultiSwitch* MaterialClass() const { return fMaterialClass; }
    void SetMaterialClass(TDataMultiSwitch* Value) { fMaterialClass = Value; }
    TDataListSwitch* Condition() const { return fCondition; }
    void SetCondition(TDataListSwitch* Value) { fCondition = Value; }
    TMatDataMultiSwitch* EN13480No() const { return fEN13480No; }
    void SetEN13480No(TMatDataMultiSwitch* Value) { fEN13480No = Value; }
    TDataMultiSwitch* EN13480Name() const { return fEN13480Name; }
    void SetEN13480Name(TDataMultiSwitch* Value) { fEN13480Name = Value; }
    TInputParameter* hz() const { return fhz; }
    void Sethz(TInputParameter* Value) { fhz = Value; }
    TModifyParameter* Alin() const { return fAlin; }
    void SetAlin(TModifyParameter* Value) { fAlin = Value; }
    TModifyParameter* Blin() const { return fBlin; }
    void SetBlin(TModifyParameter* Value) { fBlin = Value; }
    TModifyParameter* K() const { return fK; }
    void SetK(TModifyParameter* Value) { fK = Value; }
    TModifyParameter* SChar() const { return fSChar; }
    void SetSChar(TModifyParameter* Value) { fSChar = Value; }
    TModifyParameter* Rp02() const { return fRp02; }
    void SetRp02(TModifyParameter* Value) { fRp02 = Value; }
    TModifyParameter* Rp10() const { return fRp10; }
    void SetRp10(TModifyParameter* Value) { fRp10 = Value; }
    TModifyParameter* SrTt() const { return fSrTt; }
    void SetSrTt(TModifyParameter* Value) { fSrTt = Value; }
    TModifyParameter* RM() const { return fRM; }
    void SetRM(TModifyParameter* Value) { fRM = Value; }
    TModifyParameter* Rp02_20() const { return fRp02_20; }
    void SetRp02_20(TModifyParameter* Value) { fRp02_20 = Value; }
    TModifyParameter* Rp10_20() const { return fRp10_20; }
    void SetRp10_20(TModifyParameter* Value) { fRp10_20 = Value; }
    TModifyParameter* Rm_20() const { return fRm_20; }
    void SetRm_20(TModifyParameter* Value) { fRm_20 = Value; }
    TModifyParameter* SrTt_20() const { return fSrTt_20; }
    void SetSrTt_20(TModifyParameter* Value) { fSrTt_20 = Value; }
    TModifyParameter* EM() const { return fEM; }
    void SetEM(TModifyParameter* Value) { fEM = Value; }
    TModifyParameter* Alpha() const { return fAlpha; }
    void SetAlpha(TModifyParameter* Value) { fAlpha = Value; }
    TModifyParameter* LambdaM() const { return fLambdaM; }
    void SetLambdaM(TModifyParameter* Value) { fLambdaM = Value; }
    TModifyParameter* CPM() const { return fCPM; }
    void SetCPM(TModifyParameter* Value) { fCPM = Value; }
    TModifyParameter* RhoM() const { return fRhoM; }
    void SetRhoM(TModifyParameter* Value) { fRhoM = Value; }
    TModifyParameter* CM() const { return fCM; }
    void SetCM(TModifyParameter* Value) { fCM = Value; }
    TModifyParameter* A() const { return fA; }
    void SetA(TModifyParameter* Value) { fA = Value; }
    TModifyParameter* tMatMax() const { return ftMatMax; }
    void SettMatMax(TModifyParameter* Value) { ftMatMax = Value; }
    TModifyParameter* tMatMin() const { return ftMatMin; }
    void SettMatMin(TModifyParameter* Value) { ftMatMin = Value; }
    TModifyParameter* PNValue() const { return fPNValue; }
    void SetPNValue(TModifyParameter* Value) { fPNValue = Value; }
    TCalcListSwitch* PNClass() const { return fPNClass; }
    void SetPNClass(TCalcListSwitch* Value) { fPNClass = Value; }
    TModifyParameter* pMaxPN() const { return fpMaxPN; }
    void SetpMaxPN(TModifyParameter* Value) { fpMaxPN = Value; }
    TCalcListSwitch* EnterDi() const { return fEnterDi; }
    void SetEnterDi(TCalcListSwitch* Value) { fEnterDi = Value; }
    TPipeClassSwitch* PipeClass() const { return fPipeClass; }
    void SetPipeClass(TPipeClassSwitch* Value) { fPipeClass = Value; }
    TDataListSwitch* DN() const { return fDN; }
    void SetDN(TDataListSwitch* Value) { fDN = Value; }
    TDataListSwitch* PN() const { return fPN; }
    void SetPN(TDataListSwitch* Value) { fPN = Value; }
    TCalcSwitch* CheckP1() const { return fCheckP1; }
    void SetCheckP1(TCalcSwitch* Value) { fCheckP1 = Value; }
    TCalcSwitch* NoPNFilter() const { return fNoPNFilter; }
    void SetNoPNFilter(TCalcSwitch* Value) { fNoPNFilter = Value; }
    TModifyParameter* DaP() const { return fDaP; }
    void SetDaP(TModifyParameter* Value) { fDaP = Value; }
    TModifyParameter* tp() const { return ftp; }
    void Settp(TModifyParameter* Value) { ftp = Value; }
    TInputParameter* DiP() const { return fDiP; }
    void SetDiP(TInputParameter* Value) { fDiP = Value; }
    TModifyParameter* DNV() const { return fDNV; }
    void SetDNV(TModifyParameter* Value) { fDNV = Value; }

protected:
    void UpdatePipeCaptions();

    TCalcListSwitch* fNormInput = nullptr;
    TDataMultiSwitch* fMaterial = nullptr;
    TDataMultiSwitch* fExpansionClass = nullptr;
    TDataMultiSwitch* fMaterialClass = nullptr;
    TDataListSwitch* fCondition = nullptr;
    TMatDataMultiSwitch* fEN13480No = nullptr;
    TDataMultiSwitch* fEN13480Name = nullptr;
    TInputParameter* fhz = nullptr;
    TModifyParameter* fAlin = nullptr;
    TModifyParameter* fBlin = nullptr;
    TModifyParameter* fK = nullptr;
    TModifyParameter* fSChar = nullptr;
    TModifyParameter* fRp02 = nullptr;
    TModifyParameter* fRp10 = nullptr;
    TModifyParameter* fSrTt = nullptr;
    TModifyParameter* fRM = nullptr;
    TModifyParameter* fRp02_20 = nullptr;
    TModifyParameter* fRp10_20 = nullptr;
    TModifyParameter* fRm_20 = nullptr;
    TModifyParameter* fSrTt_20 = nullptr;
    TModifyParameter* fEM = nullptr;
    TModifyParameter* fAlpha = nullptr;
    TModifyParameter* fLambdaM = nullptr;
    TModifyParameter* fCPM = nullptr;
    TModifyParameter* fRhoM = nullptr;
    TModifyParameter* fCM = nullptr;
    TModifyParameter* fA = nullptr;
    TModifyParameter* ftMatMax = nullptr;
    TModifyParameter* ftMatMin = nullptr;
    TModifyParameter* fPNValue = nullptr;
    TCalcListSwitch* fPNClass = nullptr;
    TModifyParameter* fpMaxPN = nullptr;
    TCalcListSwitch* fEnterDi = nullptr;
    TPipeClassSwitch* fPipeClass = nullptr;
    TDataListSwitch* fDN = nullptr;
    TDataListSwitch* fPN = nullptr;
    TCalcSwitch* fCheckP1 = nullptr;
    TCalcSwitch* fNoPNFilter = nullptr;
    TModifyParameter* fDaP = nullptr;
    TModifyParameter* ftp = nullptr;
    TInputParameter* fDiP = nullptr;
    TModifyParameter* fDNV = nullptr;
};

// The ready main module of the substance, material and pipe document.
class TMCMSubstancesMaterialPipe : public TCustomMCMSubstancesMaterialPipe {
    Q_OBJECT

public:
    Q_INVOKABLE explicit TMCMSubstancesMaterialPipe(QObject* AOwner = nullptr);
    void Calculate() override;
};

// The pipe and material main base with the medium at operating points 2, 3
// and X (suffixes Ap2, Ap3, ApX), the switches of those points and the point
// counters the domain module writes. Its document must be a
// TCustomSCM3SubstancesMaterialPipe.
class TCustomMCM3SubstancesMaterialPipe : public TCustomMCMSubstancesMaterialPipe {
    Q_OBJECT
    Q_PROPERTY(
        TCalcListSwitch* CalculatedPhaseAp2 READ CalculatedPhaseAp2 WRITE SetCalculatedPhaseAp2)
    Q_PROPERTY(TInputParameter* T1Ap2 READ T1Ap2 WRITE SetT1Ap2)
    Q_PROPERTY(TInputParameter* P1Ap2 READ P1Ap2 WRITE SetP1Ap2)
    Q_PROPERTY(TOverruleParameter* Kappa1Ap2 READ Kappa1Ap2 WRITE SetKappa1Ap2)
    Q_PROPERTY(TOverruleParameter* Rho1Ap2 READ Rho1Ap2 WRITE SetRho1Ap2)
    Q_PROPERTY(TOverruleParameter* h1Ap2 READ h1Ap2 WRITE Seth1Ap2)
    Q_PROPERTY(TOverruleParameter* s1Ap2 READ s1Ap2 WRITE Sets1Ap2)
    Q_PROPERTY(TOverruleParameter* V1Ap2 READ V1Ap2 WRITE SetV1Ap2)
    Q_PROPERTY(TOverruleParameter* Z1Ap2 READ Z1Ap2 WRITE SetZ1Ap2)
    Q_PROPERTY(TOverruleParameter* Pv1Ap2 READ Pv1Ap2 WRITE SetPv1Ap2)
    Q_PROPERTY(TOverruleParameter* pl1Ap2 READ pl1Ap2 WRITE Setpl1Ap2)
    Q_PROPERTY(TOverruleParameter* Tv1Ap2 READ Tv1Ap2 WRITE SetTv1Ap2)
    Q_PROPERTY(TOverruleParameter* Eta1Ap2 READ Eta1Ap2 WRITE SetEta1Ap2)
    Q_PROPERTY(TOverruleParameter* Ny1Ap2 READ Ny1Ap2 WRITE SetNy1Ap2)
    Q_PROPERTY(TModifyParameter* CfAp2 READ CfAp2 WRITE SetCfAp2)
    Q_PROPERTY(TOutputParameter* PvW1Ap2 READ PvW1Ap2 WRITE SetPvW1Ap2)
    Q_PROPERTY(TOverruleParameter* xMv1Ap2 READ xMv1Ap2 WRITE SetxMv1Ap2)
    Q_PROPERTY(TOverruleParameter* xVv1Ap2 READ xVv1Ap2 WRITE SetxVv1Ap2)
    Q_PROPERTY(TInOutParameter* PhiRelAp2 READ PhiRelAp2 WRITE SetPhiRelAp2)
    Q_PROPERTY(TInputParameter* xConcAp2 READ xConcAp2 WRITE SetxConcAp2)
    Q_PROPERTY(
        TCalcListSwitch* CalculatedPhaseAp3 READ CalculatedPhaseAp3 WRITE SetCalculatedPhaseAp3)
    Q_PROPERTY(TInputParameter* T1Ap3 READ T1Ap3 WRITE SetT1Ap3)
    Q_PROPERTY(TInputParameter* P1Ap3 READ P1Ap3 WRITE SetP1Ap3)
    Q_PROPERTY(TOverruleParameter* Kappa1Ap3 READ Kappa1Ap3 WRITE SetKappa1Ap3)
    Q_PROPERTY(TOverruleParameter* Rho1Ap3 READ Rho1Ap3 WRITE SetRho1Ap3)
    Q_PROPERTY(TOverruleParameter* h1Ap3 READ h1Ap3 WRITE Seth1Ap3)
    Q_PROPERTY(TOverruleParameter* s1Ap3 READ s1Ap3 WRITE Sets1Ap3)
    Q_PROPERTY(TOverruleParameter* V1Ap3 READ V1Ap3 WRITE SetV1Ap3)
    Q_PROPERTY(TOverruleParameter* Z1Ap3 READ Z1Ap3 WRITE SetZ1Ap3)
    Q_PROPERTY(TOverruleParameter* Pv1Ap3 READ Pv1Ap3 WRITE SetPv1Ap3)
    Q_PROPERTY(TOverruleParameter* pl1Ap3 READ pl1Ap3 WRITE Setpl1Ap3)
    Q_PROPERTY(TOverruleParameter* Tv1Ap3 READ Tv1Ap3 WRITE SetTv1Ap3)
    Q_PROPERTY(TOverruleParameter* Eta1Ap3 READ Eta1Ap3 WRITE SetEta1Ap3)
    Q_PROPERTY(TOverruleParameter* Ny1Ap3 READ Ny1Ap3 WRITE SetNy1Ap3)
    Q_PROPERTY(TModifyParameter* CfAp3 READ CfAp3 WRITE SetCfAp3)
    Q_PROPERTY(TOutputParameter* PvW1Ap3 READ PvW1Ap3 WRITE SetPvW1Ap3)
    Q_PROPERTY(TOverruleParameter* xMv1Ap3 READ xMv1Ap3 WRITE SetxMv1Ap3)
    Q_PROPERTY(TOverruleParameter* xVv1Ap3 READ xVv1Ap3 WRITE SetxVv1Ap3)
    Q_PROPERTY(TInOutParameter* PhiRelAp3 READ PhiRelAp3 WRITE SetPhiRelAp3)
    Q_PROPERTY(TInputParameter* xConcAp3 READ xConcAp3 WRITE SetxConcAp3)
    Q_PROPERTY(
        TCalcListSwitch* CalculatedPhaseApX READ CalculatedPhaseApX WRITE SetCalculatedPhaseApX)
    Q_PROPERTY(TInputParameter* T1ApX READ T1ApX WRITE SetT1ApX)
    Q_PROPERTY(TInputParameter* P1ApX READ P1ApX WRITE SetP1ApX)
    Q_PROPERTY(TOverruleParameter* Kappa1ApX READ Kappa1ApX WRITE SetKappa1ApX)
    Q_PROPERTY(TOverruleParameter* Rho1ApX READ Rho1ApX WRITE SetRho1ApX)
    Q_PROPERTY(TOverruleParameter* h1ApX READ h1ApX WRITE Seth1ApX)
    Q_PROPERTY(TOverruleParameter* s1ApX READ s1ApX WRITE Sets1ApX)
    Q_PROPERTY(TOverruleParameter* V1ApX READ V1ApX WRITE SetV1ApX)
    Q_PROPERTY(TOverruleParameter* Z1ApX READ Z1ApX WRITE SetZ1ApX)
    Q_PROPERTY(TOverruleParameter* Pv1ApX READ Pv1ApX WRITE SetPv1ApX)
    Q_PROPERTY(TOverruleParameter* pl1ApX READ pl1ApX WRITE Setpl1ApX)
    Q_PROPERTY(TOverruleParameter* Tv1ApX READ Tv1ApX WRITE SetTv1ApX)
    Q_PROPERTY(TOverruleParameter* Eta1ApX READ Eta1ApX WRITE SetEta1ApX)
    Q_PROPERTY(TOverruleParameter* Ny1ApX READ Ny1ApX WRITE SetNy1ApX)
    Q_PROPERTY(TModifyParameter* CfApX READ CfApX WRITE SetCfApX)
    Q_PROPERTY(TOutputParameter* PvW1ApX READ PvW1ApX WRITE SetPvW1ApX)
    Q_PROPERTY(TOverruleParameter* xMv1ApX READ xMv1ApX WRITE SetxMv1ApX)
    Q_PROPERTY(TOverruleParameter* xVv1ApX READ xVv1ApX WRITE SetxVv1ApX)
    Q_PROPERTY(TInOutParameter* PhiRelApX READ PhiRelApX WRITE SetPhiRelApX)
    Q_PROPERTY(TInputParameter* xConcApX READ xConcApX WRITE SetxConcApX)
    Q_PROPERTY(TOutputParameter* NoOfEnteredOps READ NoOfEnteredOps WRITE SetNoOfEnteredOps)
    Q_PROPERTY(TOutputParameter* NoOfValidOps READ NoOfValidOps WRITE SetNoOfValidOps)
    Q_PROPERTY(TCalcSwitch* Use3rdOp READ Use3rdOp WRITE SetUse3rdOp)
    Q_PROPERTY(TCalcSwitch* Use2ndOp READ Use2ndOp WRITE SetUse2ndOp)
    Q_PROPERTY(TCalcSwitch* UseXthOp READ UseXthOp WRITE SetUseXthOp)

public:
    explicit TCustomMCM3SubstancesMaterialPipe(QObject* AOwner = nullptr);
    ~TCustomMCM3SubstancesMaterialPipe() override;

    // The reduced-view rules of points 2 and 3, then the one-point calculation.
    void Calculate() override;
    // An entered point count (at least 1) and the internal point's switch
    // reach the document; an owner of another class raises EInvalidCast.
    void CalcEvent(tCalcEvent Event, TCalcItem* Info) override;
    // The medium reset; the points' phases are database values again.
    void Storno() override;

    TCalcListSwitch* CalculatedPhaseAp2() const { return fCalculatedPhaseAp2; }
    void SetCalculatedPhaseAp2(TCalcListSwitch* Value) { fCalculatedPhaseAp2 = Value; }
    TInputParameter* T1Ap2() const { return fT1Ap2; }
    void SetT1Ap2(TInputParameter* Value) { fT1Ap2 = Value; }
    TInputParameter* P1Ap2() const { return fP1Ap2; }
    void SetP1Ap2(TInputParameter* Value) { fP1Ap2 = Value; }
    TOverruleParameter* Kappa1Ap2() const { return fKappa1Ap2; }
    void SetKappa1Ap2(TOverruleParameter* Value) { fKappa1Ap2 = Value; }
    TOverruleParameter* Rho1Ap2() const { return fRho1Ap2; }
    void SetRho1Ap2(TOverruleParameter* Value) { fRho1Ap2 = Value; }
    TOverruleParameter* h1Ap2() const { return fh1Ap2; }
    void Seth1Ap2(TOverruleParameter* Value) { fh1Ap2 = Value; }
    TOverruleParameter* s1Ap2() const { return fs1Ap2; }
    void Sets1Ap2(TOverruleParameter* Value) { fs1Ap2 = Value; }
    TOverruleParameter* V1Ap2() const { return fV1Ap2; }
    void SetV1Ap2(TOverruleParameter* Value) { fV1Ap2 = Value; }
    TOverruleParameter* Z1Ap2() const { return fZ1Ap2; }
    void SetZ1Ap2(TOverruleParameter* Value) { fZ1Ap2 = Value; }
    TOverruleParameter* Pv1Ap2() const { return fPv1Ap2; }
    void SetPv1Ap2(TOverruleParameter* Value) { fPv1Ap2 = Value; }
    TOverruleParameter* pl1Ap2() const { return fpl1Ap2; }
    void Setpl1Ap2(TOverruleParameter* Value) { fpl1Ap2 = Value; }
    TOverruleParameter* Tv1Ap2() const { return fTv1Ap2; }
    void SetTv1Ap2(TOverruleParameter* Value) { fTv1Ap2 = Value; }
    TOverruleParameter* Eta1Ap2() const { return fEta1Ap2; }
    void SetEta1Ap2(TOverruleParameter* Value) { fEta1Ap2 = Value; }
    TOverruleParameter* Ny1Ap2() const { return fNy1Ap2; }
    void SetNy1Ap2(TOverruleParameter* Value) { fNy1Ap2 = Value; }
    TModifyParameter* CfAp2() const { return fCfAp2; }
    void SetCfAp2(TModifyParameter* Value) { fCfAp2 = Value; }
    TOutputParameter* PvW1Ap2() const { return fPvW1Ap2; }
    void SetPvW1Ap2(TOutputParameter* Value) { fPvW1Ap2 = Value; }
    TOverruleParameter* xMv1Ap2() const { return fxMv1Ap2; }
    void SetxMv1Ap2(TOverruleParameter* Value) { fxMv1Ap2 = Value; }
    TOverruleParameter* xVv1Ap2() const { return fxVv1Ap2; }
    void SetxVv1Ap2(TOverruleParameter* Value) { fxVv1Ap2 = Value; }
    TInOutParameter* PhiRelAp2() const { return fPhiRelAp2; }
    void SetPhiRelAp2(TInOutParameter* Value) { fPhiRelAp2 = Value; }
    TInputParameter* xConcAp2() const { return fxConcAp2; }
    void SetxConcAp2(TInputParameter* Value) { fxConcAp2 = Value; }
    TCalcListSwitch* CalculatedPhaseAp3() const { return fCalculatedPhaseAp3; }
    void SetCalculatedPhaseAp3(TCalcListSwitch* Value) { fCalculatedPhaseAp3 = Value; }
    TInputParameter* T1Ap3() const { return fT1Ap3; }
    void SetT1Ap3(TInputParameter* Value) { fT1Ap3 = Value; }
    TInputParameter* P1Ap3() const { return fP1Ap3; }
    void SetP1Ap3(TInputParameter* Value) { fP1Ap3 = Value; }
    TOverruleParameter* Kappa1Ap3() const { return fKappa1Ap3; }
    void SetKappa1Ap3(TOverruleParameter* Value) { fKappa1Ap3 = Value; }
    TOverruleParameter* Rho1Ap3() const { return fRho1Ap3; }
    void SetRho1Ap3(TOverruleParameter* Value) { fRho1Ap3 = Value; }
    TOverruleParameter* h1Ap3() const { return fh1Ap3; }
    void Seth1Ap3(TOverruleParameter* Value) { fh1Ap3 = Value; }
    TOverruleParameter* s1Ap3() const { return fs1Ap3; }
    void Sets1Ap3(TOverruleParameter* Value) { fs1Ap3 = Value; }
    TOverruleParameter* V1Ap3() const { return fV1Ap3; }
    void SetV1Ap3(TOverruleParameter* Value) { fV1Ap3 = Value; }
    TOverruleParameter* Z1Ap3() const { return fZ1Ap3; }
    void SetZ1Ap3(TOverruleParameter* Value) { fZ1Ap3 = Value; }
    TOverruleParameter* Pv1Ap3() const { return fPv1Ap3; }
    void SetPv1Ap3(TOverruleParameter* Value) { fPv1Ap3 = Value; }
    TOverruleParameter* pl1Ap3() const { return fpl1Ap3; }
    void Setpl1Ap3(TOverruleParameter* Value) { fpl1Ap3 = Value; }
    TOverruleParameter* Tv1Ap3() const { return fTv1Ap3; }
    void SetTv1Ap3(TOverruleParameter* Value) { fTv1Ap3 = Value; }
    TOverruleParameter* Eta1Ap3() const { return fEta1Ap3; }
    void SetEta1Ap3(TOverruleParameter* Value) { fEta1Ap3 = Value; }
    TOverruleParameter* Ny1Ap3() const { return fNy1Ap3; }
    void SetNy1Ap3(TOverruleParameter* Value) { fNy1Ap3 = Value; }
    TModifyParameter* CfAp3() const { return fCfAp3; }
    void SetCfAp3(TModifyParameter* Value) { fCfAp3 = Value; }
    TOutputParameter* PvW1Ap3() const { return fPvW1Ap3; }
    void SetPvW1Ap3(TOutputParameter* Value) { fPvW1Ap3 = Value; }
    TOverruleParameter* xMv1Ap3() const { return fxMv1Ap3; }
    void SetxMv1Ap3(TOverruleParameter* Value) { fxMv1Ap3 = Value; }
    TOverruleParameter* xVv1Ap3() const { return fxVv1Ap3; }
    void SetxVv1Ap3(TOverruleParameter* Value) { fxVv1Ap3 = Value; }
    TInOutParameter* PhiRelAp3() const { return fPhiRelAp3; }
    void SetPhiRelAp3(TInOutParameter* Value) { fPhiRelAp3 = Value; }
    TInputParameter* xConcAp3() const { return fxConcAp3; }
    void SetxConcAp3(TInputParameter* Value) { fxConcAp3 = Value; }
    TCalcListSwitch* CalculatedPhaseApX() const { return fCalculatedPhaseApX; }
    void SetCalculatedPhaseApX(TCalcListSwitch* Value) { fCalculatedPhaseApX = Value; }
    TInputParameter* T1ApX() const { return fT1ApX; }
    void SetT1ApX(TInputParameter* Value) { fT1ApX = Value; }
    TInputParameter* P1ApX() const { return fP1ApX; }
    void SetP1ApX(TInputParameter* Value) { fP1ApX = Value; }
    TOverruleParameter* Kappa1ApX() const { return fKappa1ApX; }
    void SetKappa1ApX(TOverruleParameter* Value) { fKappa1ApX = Value; }
    TOverruleParameter* Rho1ApX() const { return fRho1ApX; }
    void SetRho1ApX(TOverruleParameter* Value) { fRho1ApX = Value; }
    TOverruleParameter* h1ApX() const { return fh1ApX; }
    void Seth1ApX(TOverruleParameter* Value) { fh1ApX = Value; }
    TOverruleParameter* s1ApX() const { return fs1ApX; }
    void Sets1ApX(TOverruleParameter* Value) { fs1ApX = Value; }
    TOverruleParameter* V1ApX() const { return fV1ApX; }
    void SetV1ApX(TOverruleParameter* Value) { fV1ApX = Value; }
    TOverruleParameter* Z1ApX() const { return fZ1ApX; }
    void SetZ1ApX(TOverruleParameter* Value) { fZ1ApX = Value; }
    TOverruleParameter* Pv1ApX() const { return fPv1ApX; }
    void SetPv1ApX(TOverruleParameter* Value) { fPv1ApX = Value; }
    TOverruleParameter* pl1ApX() const { return fpl1ApX; }
    void Setpl1ApX(TOverruleParameter* Value) { fpl1ApX = Value; }
    TOverruleParameter* Tv1ApX() const { return fTv1ApX; }
    void SetTv1ApX(TOverruleParameter* Value) { fTv1ApX = Value; }
    TOverruleParameter* Eta1ApX() const { return fEta1ApX; }
    void SetEta1ApX(TOverruleParameter* Value) { fEta1ApX = Value; }
    TOverruleParameter* Ny1ApX() const { return fNy1ApX; }
    void SetNy1ApX(TOverruleParameter* Value) { fNy1ApX = Value; }
    TModifyParameter* CfApX() const { return fCfApX; }
    void SetCfApX(TModifyParameter* Value) { fCfApX = Value; }
    TOutputParameter* PvW1ApX() const { return fPvW1ApX; }
    void SetPvW1ApX(TOutputParameter* Value) { fPvW1ApX = Value; }
    TOverruleParameter* xMv1ApX() const { return fxMv1ApX; }
    void SetxMv1ApX(TOverruleParameter* Value) { fxMv1ApX = Value; }
    TOverruleParameter* xVv1ApX() const { return fxVv1ApX; }
    void SetxVv1ApX(TOverruleParameter* Value) { fxVv1ApX = Value; }
    TInOutParameter* PhiRelApX() const { return fPhiRelApX; }
    void SetPhiRelApX(TInOutParameter* Value) { fPhiRelApX = Value; }
    TInputParameter* xConcApX() const { return fxConcApX; }
    void SetxConcApX(TInputParameter* Value) { fxConcApX = Value; }
    TOutputParameter* NoOfEnteredOps() const { return fNoOfEnteredOps; }
    void SetNoOfEnteredOps(TOutputParameter* Value) { fNoOfEnteredOps = Value; }
    TOutputParameter* NoOfValidOps() const { return fNoOfValidOps; }
    void SetNoOfValidOps(TOutputParameter* Value) { fNoOfValidOps = Value; }
    TCalcSwitch* Use3rdOp() const { return fUse3rdOp; }
    void SetUse3rdOp(TCalcSwitch* Value) { fUse3rdOp = Value; }
    TCalcSwitch* Use2ndOp() const { return fUse2ndOp; }
    void SetUse2ndOp(TCalcSwitch* Value) { fUse2ndOp = Value; }
    TCalcSwitch* UseXthOp() const { return fUseXthOp; }
    void SetUseXthOp(TCalcSwitch* Value) { fUseXthOp = Value; }

protected:
    TCalcListSwitch* fCalculatedPhaseAp2 = nullptr;
    TInputParameter* fT1Ap2 = nullptr;
    TInputParameter* fP1Ap2 = nullptr;
    TOverruleParameter* fKappa1Ap2 = nullptr;
    TOverruleParameter* fRho1Ap2 = nullptr;
    TOverruleParameter* fh1Ap2 = nullptr;
    TOverruleParameter* fs1Ap2 = nullptr;
    TOverruleParameter* fV1Ap2 = nullptr;
    TOverruleParameter* fZ1Ap2 = nullptr;
    TOverruleParameter* fPv1Ap2 = nullptr;
    TOverruleParameter* fpl1Ap2 = nullptr;
    TOverruleParameter* fTv1Ap2 = nullptr;
    TOverruleParameter* fEta1Ap2 = nullptr;
    TOverruleParameter* fNy1Ap2 = nullptr;
    TModifyParameter* fCfAp2 = nullptr;
    TOutputParameter* fPvW1Ap2 = nullptr;
    TOverruleParameter* fxMv1Ap2 = nullptr;
    TOverruleParameter* fxVv1Ap2 = nullptr;
    TInOutParameter* fPhiRelAp2 = nullptr;
    TInputParameter* fxConcAp2 = nullptr;
    TCalcListSwitch* fCalculatedPhaseAp3 = nullptr;
    TInputParameter* fT1Ap3 = nullptr;
    TInputParameter* fP1Ap3 = nullptr;
    TOverruleParameter* fKappa1Ap3 = nullptr;
    TOverruleParameter* fRho1Ap3 = nullptr;
    TOverruleParameter* fh1Ap3 = nullptr;
    TOverruleParameter* fs1Ap3 = nullptr;
    TOverruleParameter* fV1Ap3 = nullptr;
    TOverruleParameter* fZ1Ap3 = nullptr;
    TOverruleParameter* fPv1Ap3 = nullptr;
    TOverruleParameter* fpl1Ap3 = nullptr;
    TOverruleParameter* fTv1Ap3 = nullptr;
    TOverruleParameter* fEta1Ap3 = nullptr;
    TOverruleParameter* fNy1Ap3 = nullptr;
    TModifyParameter* fCfAp3 = nullptr;
    TOutputParameter* fPvW1Ap3 = nullptr;
    TOverruleParameter* fxMv1Ap3 = nullptr;
    TOverruleParameter* fxVv1Ap3 = nullptr;
    TInOutParameter* fPhiRelAp3 = nullptr;
    TInputParameter* fxConcAp3 = nullptr;
    TCalcListSwitch* fCalculatedPhaseApX = nullptr;
    TInputParameter* fT1ApX = nullptr;
    TInputParameter* fP1ApX = nullptr;
    TOverruleParameter* fKappa1ApX = nullptr;
    TOverruleParameter* fRho1ApX = nullptr;
    TOverruleParameter* fh1ApX = nullptr;
    TOverruleParameter* fs1ApX = nullptr;
    TOverruleParameter* fV1ApX = nullptr;
    TOverruleParameter* fZ1ApX = nullptr;
    TOverruleParameter* fPv1ApX = nullptr;
    TOverruleParameter* fpl1ApX = nullptr;
    TOverruleParameter* fTv1ApX = nullptr;
    TOverruleParameter* fEta1ApX = nullptr;
    TOverruleParameter* fNy1ApX = nullptr;
    TModifyParameter* fCfApX = nullptr;
    TOutputParameter* fPvW1ApX = nullptr;
    TOverruleParameter* fxMv1ApX = nullptr;
    TOverruleParameter* fxVv1ApX = nullptr;
    TInOutParameter* fPhiRelApX = nullptr;
    TInputParameter* fxConcApX = nullptr;
    TOutputParameter* fNoOfEnteredOps = nullptr;
    TOutputParameter* fNoOfValidOps = nullptr;
    TCalcSwitch* fUse3rdOp = nullptr;
    TCalcSwitch* fUse2ndOp = nullptr;
    TCalcSwitch* fUseXthOp = nullptr;
};

class TMCM3SubstancesMaterialPipe : public TCustomMCM3SubstancesMaterialPipe {
    Q_OBJECT

public:
    Q_INVOKABLE explicit TMCM3SubstancesMaterialPipe(QObject* AOwner = nullptr);
};
