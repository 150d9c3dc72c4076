// Document bases of the documents that carry a medium and a pipe but no
// full material group: they own the pipe-dimension and thermal-expansion
// compound modules, join them to the main module and hand out the main
// module's pipe items. Writing an item property puts the given object in
// place of the main module's item (nothing is copied or freed).
#pragma once

#include "core/substances/CustomSCMSubstances.h"
#include "modulebase/CustomMCMSubstancesPipe.h"

class TCCMALphaLin;
class TCCMNormPipeThickness;

Q_MOC_INCLUDE("modulebase/UDBMaterialInterface.h")
Q_MOC_INCLUDE("modulebase/CCMAlphaLin.h")
Q_MOC_INCLUDE("modulebase/CCMNormPipeThickness.h")
// A concrete document creates its main module (a TCustomMCMSubstancesPipe),
// makes it the main module and calls Init once.
class TCustomSCMSubstancesPipe : public TCustomSCMSubstances {
    Q_OBJECT
    Q_PROPERTY(TCalcListSwitch* NormInput READ NormInput WRITE SetNormInput)
    Q_PROPERTY(TDataMultiSwitch* EN13480Name READ EN13480Name WRITE SetEN13480Name)
    Q_PROPERTY(TMatDataMultiSwitch* EN13480No READ EN13480No WRITE SetEN13480No)
    Q_PROPERTY(TDataMultiSwitch* Material READ Material WRITE SetMaterial)
    Q_PROPERTY(TDataMultiSwitch* ExpansionClass READ ExpansionClass WRITE SetExpansionClass)
    Q_PROPERTY(TDataMultiSwitch* MaterialClass READ MaterialClass WRITE SetMaterialClass)
    Q_PROPERTY(TDataMultiSwitch* Condition READ Condition WRITE SetCondition)
    Q_PROPERTY(TCalcListSwitch* EnterDi READ EnterDi WRITE SetEnterDi)
    Q_PROPERTY(TPipeClassSwitch* PipeClass READ PipeClass WRITE SetPipeClass)
    Q_PROPERTY(TModifyParameter* PNValue READ PNValue WRITE SetPNValue)
    Q_PROPERTY(TCalcListSwitch* PNClass READ PNClass WRITE SetPNClass)
    Q_PROPERTY(TDataListSwitch* DN READ DN WRITE SetDN)
    Q_PROPERTY(TDataListSwitch* PN READ PN WRITE SetPN)
    Q_PROPERTY(TCalcSwitch* CheckP1 READ CheckP1 WRITE SetCheckP1)
    Q_PROPERTY(TCalcSwitch* NoPNFilter READ NoPNFilter WRITE SetNoPNFilter)
    Q_PROPERTY(TModifyParameter* K READ K WRITE SetK)
    Q_PROPERTY(TModifyParameter* Alin READ Alin WRITE SetAlin)
    Q_PROPERTY(TModifyParameter* Blin READ Blin WRITE SetBlin)
    Q_PROPERTY(TModifyParameter* Alpha READ Alpha WRITE SetAlpha)
    Q_PROPERTY(TModifyParameter* tMatMax READ tMatMax WRITE SettMatMax)
    Q_PROPERTY(TModifyParameter* tMatMin READ tMatMin WRITE SettMatMin)
    Q_PROPERTY(TModifyParameter* pMaxPN READ pMaxPN WRITE SetpMaxPN)
    Q_PROPERTY(TInOutParameter* DaP READ DaP WRITE SetDaP)
    Q_PROPERTY(TInOutParameter* tp READ tp WRITE Settp)
    Q_PROPERTY(TInputParameter* DiP READ DiP WRITE SetDiP)
    Q_PROPERTY(TModifyParameter* DNV READ DNV WRITE SetDNV)

public:
    // The medium document's parts, then the pipe and thermal-expansion compound modules.
    explicit TCustomSCMSubstancesPipe(QObject* AOwner = nullptr);
    ~TCustomSCMSubstancesPipe() override;

    void Init() override;
    // A new document: the pressure check on, every rating listed only with
    // its wall, the options' preferred pipe class, the first delivery condition.
    void Storno() override;
    // Old documents: the material number from the material text and, when
    // that number is not from the database, the VDI/VDE route.
    void Loaded() override;

    // The main module as a pipe main base; nullptr while there is none.
    TCustomMCMSubstancesPipe* GetMainCalcModuleSubstancesPipe() const;

    TCCMNormPipeThickness* CCMNormPipeThickness1() const { return fCCMNormPipeThickness1; }
    TCCMALphaLin* CCMALphaLin1() const { return fCCMALphaLin1; }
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
    TDataMultiSwitch* Condition() const;
    void SetCondition(TDataMultiSwitch* Value);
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
    TModifyParameter* K() const;
    void SetK(TModifyParameter* Value);
    TModifyParameter* Alin() const;
    void SetAlin(TModifyParameter* Value);
    TModifyParameter* Blin() const;
    void SetBlin(TModifyParameter* Value);
    TModifyParameter* Alpha() const;
    void SetAlpha(TModifyParameter* Value);
    TModifyParameter* tMatMax() const;
    void SettMatMax(TModifyParameter* Value);
    TModifyParameter* tMatMin() const;
    void SettMatMin(TModifyParameter* Value);
    TModifyParameter* pMaxPN() const;
    void SetpMaxPN(TModifyParameter* Value);
    TInOutParameter* DaP() const;
    void SetDaP(TInOutParameter* Value);
    TInOutParameter* tp() const;
    void Settp(TInOutParameter* Value);
    TInputParameter* DiP() const;
    void SetDiP(TInputParameter* Value);
    TModifyParameter* DNV() const;
    void SetDNV(TModifyParameter* Value);

protected:
    TCCMNormPipeThickness* fCCMNormPipeThickness1 = nullptr;
    TCCMALphaLin* fCCMALphaLin1 = nullptr;
};
// The three-point variant; its main module is a TCustomMCM3SubstancesPipe.
class TCustomSCM3SubstancesPipe : public CustomSCMSubstances::TCustomSCM3Substances {
    Q_OBJECT
    Q_PROPERTY(TCalcListSwitch* NormInput READ NormInput WRITE SetNormInput)
    Q_PROPERTY(TDataMultiSwitch* EN13480Name READ EN13480Name WRITE SetEN13480Name)
    Q_PROPERTY(TMatDataMultiSwitch* EN13480No READ EN13480No WRITE SetEN13480No)
    Q_PROPERTY(TDataMultiSwitch* Material READ Material WRITE SetMaterial)
    Q_PROPERTY(TDataMultiSwitch* ExpansionClass READ ExpansionClass WRITE SetExpansionClass)
    Q_PROPERTY(TDataMultiSwitch* MaterialClass READ MaterialClass WRITE SetMaterialClass)
    Q_PROPERTY(TDataMultiSwitch* Condition READ Condition WRITE SetCondition)
    Q_PROPERTY(TCalcListSwitch* EnterDi READ EnterDi WRITE SetEnterDi)
    Q_PROPERTY(TPipeClassSwitch* PipeClass READ PipeClass WRITE SetPipeClass)
    Q_PROPERTY(TDataListSwitch* DN READ DN WRITE SetDN)
    Q_PROPERTY(TDataListSwitch* PN READ PN WRITE SetPN)
    Q_PROPERTY(TModifyParameter* K READ K WRITE SetK)
    Q_PROPERTY(TModifyParameter* Alin READ Alin WRITE SetAlin)
    Q_PROPERTY(TModifyParameter* Blin READ Blin WRITE SetBlin)
    Q_PROPERTY(TModifyParameter* Alpha READ Alpha WRITE SetAlpha)
    Q_PROPERTY(TModifyParameter* tMatMax READ tMatMax WRITE SettMatMax)
    Q_PROPERTY(TModifyParameter* tMatMin READ tMatMin WRITE SettMatMin)
    Q_PROPERTY(TModifyParameter* pMaxPN READ pMaxPN WRITE SetpMaxPN)
    Q_PROPERTY(TInOutParameter* DaP READ DaP WRITE SetDaP)
    Q_PROPERTY(TInOutParameter* tp READ tp WRITE Settp)
    Q_PROPERTY(TInputParameter* DiP READ DiP WRITE SetDiP)
    Q_PROPERTY(TModifyParameter* DNV READ DNV WRITE SetDNV)

public:
    // The medium document's parts, then the pipe and thermal-expansion compound modules.
    explicit TCustomSCM3SubstancesPipe(QObject* AOwner = nullptr);
    ~TCustomSCM3SubstancesPipe() override;

    void Init() override;
    // A new document: the pressure check on, every rating listed only with
    // its wall, the options' preferred pipe class, the first delivery condition.
    void Storno() override;

    // The main module as a pipe main base; nullptr while there is none.
    TCustomMCM3SubstancesPipe* GetMainCalcModuleSubstancesPipe() const;

    TCCMNormPipeThickness* CCMNormPipeThickness1() const { return fCCMNormPipeThickness1; }
    TCCMALphaLin* CCMALphaLin1() const { return fCCMALphaLin1; }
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
    TDataMultiSwitch* Condition() const;
    void SetCondition(TDataMultiSwitch* Value);
    TCalcListSwitch* EnterDi() const;
    void SetEnterDi(TCalcListSwitch* Value);
    TPipeClassSwitch* PipeClass() const;
    void SetPipeClass(TPipeClassSwitch* Value);
    TDataListSwitch* DN() const;
    void SetDN(TDataListSwitch* Value);
    TDataListSwitch* PN() const;
    void SetPN(TDataListSwitch* Value);
    TModifyParameter* K() const;
    void SetK(TModifyParameter* Value);
    TModifyParameter* Alin() const;
    void SetAlin(TModifyParameter* Value);
    TModifyParameter* Blin() const;
    void SetBlin(TModifyParameter* Value);
    TModifyParameter* Alpha() const;
    void SetAlpha(TModifyParameter* Value);
    TModifyParameter* tMatMax() const;
    void SettMatMax(TModifyParameter* Value);
    TModifyParameter* tMatMin() const;
    void SettMatMin(TModifyParameter* Value);
    TModifyParameter* pMaxPN() const;
    void SetpMaxPN(TModifyParameter* Value);
    TInOutParameter* DaP() const;
    void SetDaP(TInOutParameter* Value);
    TInOutParameter* tp() const;
    void Settp(TInOutParameter* Value);
    TInputParameter* DiP() const;
    void SetDiP(TInputParameter* Value);
    TModifyParameter* DNV() const;
    void SetDNV(TModifyParameter* Value);

protected:
    TCCMNormPipeThickness* fCCMNormPipeThickness1 = nullptr;
    TCCMALphaLin* fCCMALphaLin1 = nullptr;
};
