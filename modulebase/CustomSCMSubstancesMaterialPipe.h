// Document-module bases of the documents that carry, beside their medium, a
// pipe and its material: they own the pipe-dimension and material-data
// compound modules, join them to the main module and hand out the main
// module's pipe and material items. The three-point variant adds the medium
// at operating points 2, 3 and X and switches those points by their count.
#pragma once

#include "core/substances/CustomSCMSubstances.h"
#include "modulebase/CustomMCMSubstancesMaterialPipe.h"

#include <QObject>
#include <cstdint>

class TCCMMaterialData;
class TCCMNormPipeThickness;

Q_MOC_INCLUDE("modulebase/UDBMaterialInterface.h")

// A concrete document creates its main module (a
// TCustomMCMSubstancesMaterialPipe), makes it the main module and calls Init
// once. Writing an item property puts the given object in place of the main
// module's item (nothing is copied or freed).
class TCustomSCMSubstancesMaterialPipe : public TCustomSCMSubstances {
    Q_OBJECT
    Q_PROPERTY(TCalcListSwitch* NormInput READ NormInput WRITE SetNormInput)
    Q_PROPERTY(TDataMultiSwitch* EN13480Name READ EN13480Name WRITE SetEN13480Name)
    Q_PROPERTY(TMatDataMultiSwitch* EN13480No READ EN13480No WRITE SetEN13480No)
    Q_PROPERTY(TDataMultiSwitch* Material READ Material WRITE SetMaterial)
    Q_PROPERTY(TDataMultiSwitch* ExpansionClass READ ExpansionClass WRITE SetExpansionClass)
    Q_PROPERTY(TDataMultiSwitch* MaterialClass READ MaterialClass WRITE SetMaterialClass)
    Q_PROPERTY(TDataListSwitch* Condition READ Condition WRITE SetCondition)
    Q_PROPERTY(TInputParameter* hz READ hz WRITE Sethz)
    Q_PROPERTY(TModifyParameter* Alpha READ Alpha WRITE SetAlpha)
    Q_PROPERTY(TModifyParameter* Alin READ Alin WRITE SetAlin)
    Q_PROPERTY(TModifyParameter* Blin READ Blin WRITE SetBlin)
    Q_PROPERTY(TModifyParameter* CM READ CM WRITE SetCM)
    Q_PROPERTY(TModifyParameter* K READ K WRITE SetK)
    Q_PROPERTY(TModifyParameter* EM READ EM WRITE SetEM)
    Q_PROPERTY(TModifyParameter* RhoM READ RhoM WRITE SetRhoM)
    Q_PROPERTY(TModifyParameter* RM READ RM WRITE SetRM)
    Q_PROPERTY(TModifyParameter* Rp02 READ Rp02 WRITE SetRp02)
    Q_PROPERTY(TModifyParameter* Rp10 READ Rp10 WRITE SetRp10)
    Q_PROPERTY(TModifyParameter* SrTt READ SrTt WRITE SetSrTt)
    Q_PROPERTY(TModifyParameter* Rp02_20 READ Rp02_20 WRITE SetRp02_20)
    Q_PROPERTY(TModifyParameter* Rp10_20 READ Rp10_20 WRITE SetRp10_20)
    Q_PROPERTY(TModifyParameter* Rm_20 READ Rm_20 WRITE SetRm_20)
    Q_PROPERTY(TModifyParameter* SrTt_20 READ SrTt_20 WRITE SetSrTt_20)
    Q_PROPERTY(TModifyParameter* LambdaM READ LambdaM WRITE SetLambdaM)
    Q_PROPERTY(TModifyParameter* CPM READ CPM WRITE SetCPM)
    Q_PROPERTY(TModifyParameter* A READ A WRITE SetA)
    Q_PROPERTY(TModifyParameter* SChar READ SChar WRITE SetSChar)
    Q_PROPERTY(TModifyParameter* tMatMin READ tMatMin WRITE SettMatMin)
    Q_PROPERTY(TModifyParameter* tMatMax READ tMatMax WRITE SettMatMax)
    Q_PROPERTY(TModifyParameter* pMaxPN READ pMaxPN WRITE SetpMaxPN)
    Q_PROPERTY(TCalcListSwitch* EnterDi READ EnterDi WRITE SetEnterDi)
    Q_PROPERTY(TPipeClassSwitch* PipeClass READ PipeClass WRITE SetPipeClass)
    Q_PROPERTY(TModifyParameter* PNValue READ PNValue WRITE SetPNValue)
    Q_PROPERTY(TCalcListSwitch* PNClass READ PNClass WRITE SetPNClass)
    Q_PROPERTY(TDataListSwitch* DN READ DN WRITE SetDN)
    Q_PROPERTY(TDataListSwitch* PN READ PN WRITE SetPN)
    Q_PROPERTY(TCalcSwitch* CheckP1 READ CheckP1 WRITE SetCheckP1)
    Q_PROPERTY(TCalcSwitch* NoPNFilter READ NoPNFilter WRITE SetNoPNFilter)
    Q_PROPERTY(TModifyParameter* DaP READ DaP WRITE SetDaP)
    Q_PROPERTY(TInputParameter* DiP READ DiP WRITE SetDiP)
    Q_PROPERTY(TModifyParameter* tP READ tP WRITE SettP)

public:
    // The medium document's parts, then the pipe and the material compound modules.
    explicit TCustomSCMSubstancesMaterialPipe(QObject* AOwner = nullptr);
    ~TCustomSCMSubstancesMaterialPipe() override;

    // The medium wiring; the compound modules join the main module; the
    // input and radio items of EnterDi, the starting choices, the views and
    // the unit link of the diameters and the wall.
    void Init() override;
    // A new document: the pressure check on, every rating listed only with
    // its wall, the options' preferred pipe class, no calculation route and
    // the first delivery condition.
    void Storno() override;

    // The main module as a pipe and material main module; nullptr while there is none.
    TCustomMCMSubstancesMaterialPipe* GetMainCalcModuleSubstancesMaterialPipe() const;

    TCCMNormPipeThickness* FCCMNormPipeThickness1() const { return fFCCMNormPipeThickness1; }
    TCCMMaterialData* FCCMMaterialData1() const { return fFCCMMaterialData1; }
    // Whether the pipe-dimension group calculates.
    bool CCMNormPipeThicknessActive() const;
    void SetCCMNormPipeThicknessActive(bool Value);

    TCalcListSwitch* NormInput() const;
    void SetNormInput(TCalcListSwitch* Value);
    TDataMultiSwitch* EN13480Name() const;
    void SetEN13480Name(TDataMultiSwitch* Value);
    TMatDataMultiSwitch* EN13480No() const;
    void SetEN13480No(TMatDataMultiSwitch* Value);
    TDataMultiSwitch* Material() const;
    void SetMaterial(TDataMultiSwitch* Value);
    TDataMultiSwitch* ExpansionClass() const;
    void SetExpansionClass(TDataMultiSwitch* Value);
    TDataMultiSwitch* MaterialClass() const;
    void SetMaterialClass(TDataMultiSwitch* Value);
    TDataListSwitch* Condition() const;
    void SetCondition(TDataListSwitch* Value);
    TInputParameter* hz() const;
    void Sethz(TInputParameter* Value);
    TModifyParameter* Alpha() const;
    void SetAlpha(TModifyParameter* Value);
    TModifyParameter* Alin() const;
    void SetAlin(TModifyParameter* Value);
    TModifyParameter* Blin() const;
    void SetBlin(TModifyParameter* Value);
    TModifyParameter* CM() const;
    void SetCM(TModifyParameter* Value);
    TModifyParameter* K() const;
    void SetK(TModifyParameter* Value);
    TModifyParameter* EM() const;
    void SetEM(TModifyParameter* Value);
    TModifyParameter* RhoM() const;
    void SetRhoM(TModifyParameter* Value);
    TModifyParameter* RM() const;
    void SetRM(TModifyParameter* Value);
    TModifyParameter* Rp02() const;
    void SetRp02(TModifyParameter* Value);
    TModifyParameter* Rp10() const;
    void SetRp10(TModifyParameter* Value);
    TModifyParameter* SrTt() const;
    void SetSrTt(TModifyParameter* Value);
    TModifyParameter* Rp02_20() const;
    void SetRp02_20(TModifyParameter* Value);
    TModifyParameter* Rp10_20() const;
    void SetRp10_20(TModifyParameter* Value);
    TModifyParameter* Rm_20() const;
    void SetRm_20(TModifyParameter* Value);
    TModifyParameter* SrTt_20() const;
    void SetSrTt_20(TModifyParameter* Value);
    TModifyParameter* LambdaM() const;
    void SetLambdaM(TModifyParameter* Value);
    TModifyParameter* CPM() const;
    void SetCPM(TModifyParameter* Value);
    TModifyParameter* A() const;
    void SetA(TModifyParameter* Value);
    TModifyParameter* SChar() const;
    void SetSChar(TModifyParameter* Value);
    TModifyParameter* tMatMin() const;
    void SettMatMin(TModifyParameter* Value);
    TModifyParameter* tMatMax() const;
    void SettMatMax(TModifyParameter* Value);
    TModifyParameter* pMaxPN() const;
    void SetpMaxPN(TModifyParameter* Value);
    TCalcListSwitch* EnterDi() const;
    void SetEnterDi(TCalcListSwitch* Value);
    TPipeClassSwitch* PipeClass() const;
    void SetPipeClass(TPipeClassSwitch* Value);
    TModifyParameter* PNValue() const;
    void SetPNValue(TModifyParameter* Value);
    TCalcListSwitch* PNClass() const;
    void SetPNClass(TCalcListSwitch* Value);
    TDataListSwitch* DN() const;
    void SetDN(TDataListSwitch* Value);
    TDataListSwitch* PN() const;
    void SetPN(TDataListSwitch* Value);
    TCalcSwitch* CheckP1() const;
    void SetCheckP1(TCalcSwitch* Value);
    TCalcSwitch* NoPNFilter() const;
    void SetNoPNFilter(TCalcSwitch* Value);
    TModifyParameter* DaP() const;
    void SetDaP(TModifyParameter* Value);
    TInputParameter* DiP() const;
    void SetDiP(TInputParameter* Value);
    TModifyParameter* tP() const;
    void SettP(TModifyParameter* Value);
    TModifyParameter* DNV() const;
    void SetDNV(TModifyParameter* Value);

protected:
    TCCMNormPipeThickness* fFCCMNormPipeThickness1 = nullptr;
    TCCMMaterialData* fFCCMMaterialData1 = nullptr;
};

// The ready substance, material and pipe document (without file kind: a
// domain document names its own).
class TSCMSubstancesMaterialPipe : public TCustomSCMSubstancesMaterialPipe {
    Q_OBJECT

public:
    // The parts, the main module "fMCMSubstancesMaterialPipe1", Init and AfterCreate.
    explicit TSCMSubstancesMaterialPipe(QObject* AOwner = nullptr);
};

// The pipe and material document base with the medium at operating points
// 2, 3 and X. Its main module is a TCustomMCM3SubstancesMaterialPipe; the
// compound module of a point takes part only while its point is in use.
class TCustomSCM3SubstancesMaterialPipe : public TCustomSCMSubstancesMaterialPipe {
    Q_OBJECT

public:
    // The one-point parts, then the medium compound modules of points 2, 3 and X.
    explicit TCustomSCM3SubstancesMaterialPipe(QObject* AOwner = nullptr);
    ~TCustomSCM3SubstancesMaterialPipe() override;

    // The one-point wiring, then each point's compound module takes the
    // inlet's medium choices and its own temperature, pressure, humidity and
    // concentration and returns its properties under the point's suffix; the
    // point switches enable their points' items.
    void Init() override;
    void Storno() override;
    // Switching on leaves the compound modules of points not in use switched off.
    void SetActive(bool Value) override;
    // The points not in use keep posting nothing.
    void SetCalcMessages(TCalcMessageContainer* Value) override;

    // The number of operating points in use (0 to 3): point 2 takes part from
    // two, point 3 from three. The same number again does nothing.
    virtual void SetNoOfOps(teNoOs Value);
    // Point X takes part only when requested while the document is active.
    virtual void SetOpXEnabled(bool Value);
    // Removes the messages of the medium step module of point j (1, 2, 3, or
    // 4 for X); any other j does nothing.
    virtual void RemoveMessagesOfOp(int32_t j);
    teNoOs NoOfOps() const { return fNoOfOps; }
    bool OpXEnabled() const { return fOpXEnabled; }

    // The main module as a three-point main module; nullptr while there is none.
    TCustomMCM3SubstancesMaterialPipe* GetMainCalcModuleSubstancesMaterialPipe3() const;

    TCCMSubstances* CCMSubstances2() const { return fCCMSubstances2; }
    TCCMSubstances* CCMSubstances3() const { return fCCMSubstances3; }
    TCCMSubstances* CCMSubstancesX() const { return fCCMSubstancesX; }

    // The point items of the main module; writing puts Value in its place.
    TCalcListSwitch* CalculatedPhaseAp2() const;
    void SetCalculatedPhaseAp2(TCalcListSwitch* Value);
    TInputParameter* T1Ap2() const;
    void SetT1Ap2(TInputParameter* Value);
    TInputParameter* P1Ap2() const;
    void SetP1Ap2(TInputParameter* Value);
    TOverruleParameter* Eta1Ap2() const;
    void SetEta1Ap2(TOverruleParameter* Value);
    TOverruleParameter* Pv1Ap2() const;
    void SetPv1Ap2(TOverruleParameter* Value);
    TOverruleParameter* pl1Ap2() const;
    void Setpl1Ap2(TOverruleParameter* Value);
    TOverruleParameter* Rho1Ap2() const;
    void SetRho1Ap2(TOverruleParameter* Value);
    TOverruleParameter* h1Ap2() const;
    void Seth1Ap2(TOverruleParameter* Value);
    TOverruleParameter* s1Ap2() const;
    void Sets1Ap2(TOverruleParameter* Value);
    TOverruleParameter* Kappa1Ap2() const;
    void SetKappa1Ap2(TOverruleParameter* Value);
    TOverruleParameter* Z1Ap2() const;
    void SetZ1Ap2(TOverruleParameter* Value);
    TOverruleParameter* Tv1Ap2() const;
    void SetTv1Ap2(TOverruleParameter* Value);
    TOverruleParameter* Ny1Ap2() const;
    void SetNy1Ap2(TOverruleParameter* Value);
    TModifyParameter* CfAp2() const;
    void SetCfAp2(TModifyParameter* Value);
    TInOutParameter* PhiRelAp2() const;
    void SetPhiRelAp2(TInOutParameter* Value);
    TOutputParameter* PvW1Ap2() const;
    void SetPvW1Ap2(TOutputParameter* Value);
    TOverruleParameter* xMv1Ap2() const;
    void SetxMv1Ap2(TOverruleParameter* Value);
    TOverruleParameter* xVv1Ap2() const;
    void SetxVv1Ap2(TOverruleParameter* Value);
    TInputParameter* xConcAp2() const;
    void SetxConcAp2(TInputParameter* Value);
    TCalcListSwitch* CalculatedPhaseAp3() const;
    void SetCalculatedPhaseAp3(TCalcListSwitch* Value);
    TInputParameter* T1Ap3() const;
    void SetT1Ap3(TInputParameter* Value);
    TInputParameter* P1Ap3() const;
    void SetP1Ap3(TInputParameter* Value);
    TOverruleParameter* Eta1Ap3() const;
    void SetEta1Ap3(TOverruleParameter* Value);
    TOverruleParameter* Pv1Ap3() const;
    void SetPv1Ap3(TOverruleParameter* Value);
    TOverruleParameter* pl1Ap3() const;
    void Setpl1Ap3(TOverruleParameter* Value);
    TOverruleParameter* Rho1Ap3() const;
    void SetRho1Ap3(TOverruleParameter* Value);
    TOverruleParameter* h1Ap3() const;
    void Seth1Ap3(TOverruleParameter* Value);
    TOverruleParameter* s1Ap3() const;
    void Sets1Ap3(TOverruleParameter* Value);
    TOverruleParameter* Kappa1Ap3() const;
    void SetKappa1Ap3(TOverruleParameter* Value);
    TOverruleParameter* Z1Ap3() const;
    void SetZ1Ap3(TOverruleParameter* Value);
    TOverruleParameter* Tv1Ap3() const;
    void SetTv1Ap3(TOverruleParameter* Value);
    TOverruleParameter* Ny1Ap3() const;
    void SetNy1Ap3(TOverruleParameter* Value);
    TModifyParameter* CfAp3() const;
    void SetCfAp3(TModifyParameter* Value);
    TInOutParameter* PhiRelAp3() const;
    void SetPhiRelAp3(TInOutParameter* Value);
    TOutputParameter* PvW1Ap3() const;
    void SetPvW1Ap3(TOutputParameter* Value);
    TOverruleParameter* xMv1Ap3() const;
    void SetxMv1Ap3(TOverruleParameter* Value);
    TOverruleParameter* xVv1Ap3() const;
    void SetxVv1Ap3(TOverruleParameter* Value);
    TInputParameter* xConcAp3() const;
    void SetxConcAp3(TInputParameter* Value);
    TCalcListSwitch* CalculatedPhaseApX() const;
    void SetCalculatedPhaseApX(TCalcListSwitch* Value);
    TInputParameter* T1ApX() const;
    void SetT1ApX(TInputParameter* Value);
    TInputParameter* P1ApX() const;
    void SetP1ApX(TInputParameter* Value);
    TOverruleParameter* Eta1ApX() const;
    void SetEta1ApX(TOverruleParameter* Value);
    TOverruleParameter* Pv1ApX() const;
    void SetPv1ApX(TOverruleParameter* Value);
    TOverruleParameter* pl1ApX() const;
    void Setpl1ApX(TOverruleParameter* Value);
    TOverruleParameter* Rho1ApX() const;
    void SetRho1ApX(TOverruleParameter* Value);
    TOverruleParameter* h1ApX() const;
    void Seth1ApX(TOverruleParameter* Value);
    TOverruleParameter* s1ApX() const;
    void Sets1ApX(TOverruleParameter* Value);
    TOverruleParameter* Kappa1ApX() const;
    void SetKappa1ApX(TOverruleParameter* Value);
    TOverruleParameter* Z1ApX() const;
    void SetZ1ApX(TOverruleParameter* Value);
    TOverruleParameter* Tv1ApX() const;
    void SetTv1ApX(TOverruleParameter* Value);
    TOverruleParameter* Ny1ApX() const;
    void SetNy1ApX(TOverruleParameter* Value);
    TModifyParameter* CfApX() const;
    void SetCfApX(TModifyParameter* Value);
    TInOutParameter* PhiRelApX() const;
    void SetPhiRelApX(TInOutParameter* Value);
    TOutputParameter* PvW1ApX() const;
    void SetPvW1ApX(TOutputParameter* Value);
    TOverruleParameter* xMv1ApX() const;
    void SetxMv1ApX(TOverruleParameter* Value);
    TOverruleParameter* xVv1ApX() const;
    void SetxVv1ApX(TOverruleParameter* Value);
    TInputParameter* xConcApX() const;
    void SetxConcApX(TInputParameter* Value);
    TOutputParameter* NoOfEnteredOps() const;
    void SetNoOfEnteredOps(TOutputParameter* Value);
    TOutputParameter* NoOfValidOps() const;
    void SetNoOfValidOps(TOutputParameter* Value);
    TCalcSwitch* Use3rdOp() const;
    void SetUse3rdOp(TCalcSwitch* Value);
    TCalcSwitch* Use2ndOp() const;
    void SetUse2ndOp(TCalcSwitch* Value);
    TCalcSwitch* UseXthOp() const;
    void SetUseXthOp(TCalcSwitch* Value);

protected:
    // The activation (and, in variants, the message containers) of the
    // compound modules after the point count and point X.
    virtual void ApplyPointStates();

    TCCMSubstances* fCCMSubstances2 = nullptr;
    TCCMSubstances* fCCMSubstances3 = nullptr;
    TCCMSubstances* fCCMSubstancesX = nullptr;
    teNoOs fNoOfOps = 0;
    bool fOpXEnabled = false;
};

// The ready three-point document (without file kind): it publishes the point items.
class TSCM3SubstancesMaterialPipe : public TCustomSCM3SubstancesMaterialPipe {
    Q_OBJECT
    Q_PROPERTY(
        TCalcListSwitch* CalculatedPhaseAp2 READ CalculatedPhaseAp2 WRITE SetCalculatedPhaseAp2)
    Q_PROPERTY(TInputParameter* T1Ap2 READ T1Ap2 WRITE SetT1Ap2)
    Q_PROPERTY(TInputParameter* P1Ap2 READ P1Ap2 WRITE SetP1Ap2)
    Q_PROPERTY(TOverruleParameter* Eta1Ap2 READ Eta1Ap2 WRITE SetEta1Ap2)
    Q_PROPERTY(TOverruleParameter* Pv1Ap2 READ Pv1Ap2 WRITE SetPv1Ap2)
    Q_PROPERTY(TOverruleParameter* pl1Ap2 READ pl1Ap2 WRITE Setpl1Ap2)
    Q_PROPERTY(TOverruleParameter* Rho1Ap2 READ Rho1Ap2 WRITE SetRho1Ap2)
    Q_PROPERTY(TOverruleParameter* h1Ap2 READ h1Ap2 WRITE Seth1Ap2)
    Q_PROPERTY(TOverruleParameter* s1Ap2 READ s1Ap2 WRITE Sets1Ap2)
    Q_PROPERTY(TOverruleParameter* Kappa1Ap2 READ Kappa1Ap2 WRITE SetKappa1Ap2)
    Q_PROPERTY(TOverruleParameter* Z1Ap2 READ Z1Ap2 WRITE SetZ1Ap2)
    Q_PROPERTY(TOverruleParameter* Tv1Ap2 READ Tv1Ap2 WRITE SetTv1Ap2)
    Q_PROPERTY(TOverruleParameter* Ny1Ap2 READ Ny1Ap2 WRITE SetNy1Ap2)
    Q_PROPERTY(TModifyParameter* CfAp2 READ CfAp2 WRITE SetCfAp2)
    Q_PROPERTY(TInOutParameter* PhiRelAp2 READ PhiRelAp2 WRITE SetPhiRelAp2)
    Q_PROPERTY(TOutputParameter* PvW1Ap2 READ PvW1Ap2 WRITE SetPvW1Ap2)
    Q_PROPERTY(TOverruleParameter* xMv1Ap2 READ xMv1Ap2 WRITE SetxMv1Ap2)
    Q_PROPERTY(TOverruleParameter* xVv1Ap2 READ xVv1Ap2 WRITE SetxVv1Ap2)
    Q_PROPERTY(TInputParameter* xConcAp2 READ xConcAp2 WRITE SetxConcAp2)
    Q_PROPERTY(
        TCalcListSwitch* CalculatedPhaseAp3 READ CalculatedPhaseAp3 WRITE SetCalculatedPhaseAp3)
    Q_PROPERTY(TInputParameter* T1Ap3 READ T1Ap3 WRITE SetT1Ap3)
    Q_PROPERTY(TInputParameter* P1Ap3 READ P1Ap3 WRITE SetP1Ap3)
    Q_PROPERTY(TOverruleParameter* Eta1Ap3 READ Eta1Ap3 WRITE SetEta1Ap3)
    Q_PROPERTY(TOverruleParameter* Pv1Ap3 READ Pv1Ap3 WRITE SetPv1Ap3)
    Q_PROPERTY(TOverruleParameter* pl1Ap3 READ pl1Ap3 WRITE Setpl1Ap3)
    Q_PROPERTY(TOverruleParameter* Rho1Ap3 READ Rho1Ap3 WRITE SetRho1Ap3)
    Q_PROPERTY(TOverruleParameter* h1Ap3 READ h1Ap3 WRITE Seth1Ap3)
    Q_PROPERTY(TOverruleParameter* s1Ap3 READ s1Ap3 WRITE Sets1Ap3)
    Q_PROPERTY(TOverruleParameter* Kappa1Ap3 READ Kappa1Ap3 WRITE SetKappa1Ap3)
    Q_PROPERTY(TOverruleParameter* Z1Ap3 READ Z1Ap3 WRITE SetZ1Ap3)
    Q_PROPERTY(TOverruleParameter* Tv1Ap3 READ Tv1Ap3 WRITE SetTv1Ap3)
    Q_PROPERTY(TOverruleParameter* Ny1Ap3 READ Ny1Ap3 WRITE SetNy1Ap3)
    Q_PROPERTY(TModifyParameter* CfAp3 READ CfAp3 WRITE SetCfAp3)
    Q_PROPERTY(TInOutParameter* PhiRelAp3 READ PhiRelAp3 WRITE SetPhiRelAp3)
    Q_PROPERTY(TOutputParameter* PvW1Ap3 READ PvW1Ap3 WRITE SetPvW1Ap3)
    Q_PROPERTY(TOverruleParameter* xMv1Ap3 READ xMv1Ap3 WRITE SetxMv1Ap3)
    Q_PROPERTY(TOverruleParameter* xVv1Ap3 READ xVv1Ap3 WRITE SetxVv1Ap3)
    Q_PROPERTY(TInputParameter* xConcAp3 READ xConcAp3 WRITE SetxConcAp3)
    Q_PROPERTY(
        TCalcListSwitch* CalculatedPhaseApX READ CalculatedPhaseApX WRITE SetCalculatedPhaseApX)
    Q_PROPERTY(TInputParameter* T1ApX READ T1ApX WRITE SetT1ApX)
    Q_PROPERTY(TInputParameter* P1ApX READ P1ApX WRITE SetP1ApX)
    Q_PROPERTY(TOverruleParameter* Eta1ApX READ Eta1ApX WRITE SetEta1ApX)
    Q_PROPERTY(TOverruleParameter* Pv1ApX READ Pv1ApX WRITE SetPv1ApX)
    Q_PROPERTY(TOverruleParameter* pl1ApX READ pl1ApX WRITE Setpl1ApX)
    Q_PROPERTY(TOverruleParameter* Rho1ApX READ Rho1ApX WRITE SetRho1ApX)
    Q_PROPERTY(TOverruleParameter* h1ApX READ h1ApX WRITE Seth1ApX)
    Q_PROPERTY(TOverruleParameter* s1ApX READ s1ApX WRITE Sets1ApX)
    Q_PROPERTY(TOverruleParameter* Kappa1ApX READ Kappa1ApX WRITE SetKappa1ApX)
    Q_PROPERTY(TOverruleParameter* Z1ApX READ Z1ApX WRITE SetZ1ApX)
    Q_PROPERTY(TOverruleParameter* Tv1ApX READ Tv1ApX WRITE SetTv1ApX)
    Q_PROPERTY(TOverruleParameter* Ny1ApX READ Ny1ApX WRITE SetNy1ApX)
    Q_PROPERTY(TModifyParameter* CfApX READ CfApX WRITE SetCfApX)
    Q_PROPERTY(TInOutParameter* PhiRelApX READ PhiRelApX WRITE SetPhiRelApX)
    Q_PROPERTY(TOutputParameter* PvW1ApX READ PvW1ApX WRITE SetPvW1ApX)
    Q_PROPERTY(TOverruleParameter* xMv1ApX READ xMv1ApX WRITE SetxMv1ApX)
    Q_PROPERTY(TOverruleParameter* xVv1ApX READ xVv1ApX WRITE SetxVv1ApX)
    Q_PROPERTY(TInputParameter* xConcApX READ xConcApX WRITE SetxConcApX)
    Q_PROPERTY(TOutputParameter* NoOfEnteredOps READ NoOfEnteredOps WRITE SetNoOfEnteredOps)
    Q_PROPERTY(TOutputParameter* NoOfValidOps READ NoOfValidOps WRITE SetNoOfValidOps)
    Q_PROPERTY(TCalcSwitch* Use3rdOp READ Use3rdOp WRITE SetUse3rdOp)
    Q_PROPERTY(TCalcSwitch* Use2ndOp READ Use2ndOp WRITE SetUse2ndOp)
    Q_PROPERTY(TCalcSwitch* UseXthOp READ UseXthOp WRITE SetUseXthOp)

public:
    // The parts, the main module "fMCMSubstancesMaterialPipe1", Init and AfterCreate.
    explicit TSCM3SubstancesMaterialPipe(QObject* AOwner = nullptr);
};
