// The document of the material calculation and the base of every document
// with a material and no medium: it owns the material-data compound module
// and hands out the main module's material items. Writing an item property
// puts the given object in place of the main module's item.
#pragma once

#include "modulebase/CustomMCMMaterial.h"

class TCCMMaterialData;

Q_MOC_INCLUDE("modulebase/CCMMaterialData.h")

class TCustomSCMMaterial : public TSuperCalcModule {
    Q_OBJECT
    Q_PROPERTY(TCalcListSwitch* NormInput READ NormInput WRITE SetNormInput)
    Q_PROPERTY(TDataMultiSwitch* Material READ Material WRITE SetMaterial)
    Q_PROPERTY(TDataMultiSwitch* ExpansionClass READ ExpansionClass WRITE SetExpansionClass)
    Q_PROPERTY(TDataMultiSwitch* MaterialClass READ MaterialClass WRITE SetMaterialClass)
    Q_PROPERTY(TDataListSwitch* Condition READ Condition WRITE SetCondition)
    Q_PROPERTY(TMatDataMultiSwitch* EN13480No READ EN13480No WRITE SetEN13480No)
    Q_PROPERTY(TDataMultiSwitch* EN13480Name READ EN13480Name WRITE SetEN13480Name)
    Q_PROPERTY(TModifyParameter* tP READ tP WRITE SettP)
    Q_PROPERTY(TInputParameter* hz READ hz WRITE Sethz)
    Q_PROPERTY(TInputParameter* T1 READ T1 WRITE SetT1)
    Q_PROPERTY(TPipeClassSwitch* PipeClass READ PipeClass WRITE SetPipeClass)
    Q_PROPERTY(TModifyParameter* PNValue READ PNValue WRITE SetPNValue)
    Q_PROPERTY(TCalcListSwitch* PNClass READ PNClass WRITE SetPNClass)
    Q_PROPERTY(TOverruleParameter* Alin READ Alin WRITE SetAlin)
    Q_PROPERTY(TOverruleParameter* Blin READ Blin WRITE SetBlin)
    Q_PROPERTY(TModifyParameter* K READ K WRITE SetK)
    Q_PROPERTY(TOverruleParameter* SChar READ SChar WRITE SetSChar)
    Q_PROPERTY(TOverruleParameter* Rp02 READ Rp02 WRITE SetRp02)
    Q_PROPERTY(TOverruleParameter* StMax READ StMax WRITE SetStMax)
    Q_PROPERTY(TOverruleParameter* Rp10 READ Rp10 WRITE SetRp10)
    Q_PROPERTY(TOverruleParameter* SrTt READ SrTt WRITE SetSrTt)
    Q_PROPERTY(TOverruleParameter* RM READ RM WRITE SetRM)
    Q_PROPERTY(TOverruleParameter* Rp02_20 READ Rp02_20 WRITE SetRp02_20)
    Q_PROPERTY(TOverruleParameter* Rp10_20 READ Rp10_20 WRITE SetRp10_20)
    Q_PROPERTY(TOverruleParameter* Rm_20 READ Rm_20 WRITE SetRm_20)
    Q_PROPERTY(TOverruleParameter* SrTt_20 READ SrTt_20 WRITE SetSrTt_20)
    Q_PROPERTY(TOverruleParameter* EM READ EM WRITE SetEM)
    Q_PROPERTY(TOverruleParameter* Alpha READ Alpha WRITE SetAlpha)
    Q_PROPERTY(TOverruleParameter* LambdaM READ LambdaM WRITE SetLambdaM)
    Q_PROPERTY(TOverruleParameter* CPM READ CPM WRITE SetCPM)
    Q_PROPERTY(TOverruleParameter* RhoM READ RhoM WRITE SetRhoM)
    Q_PROPERTY(TOverruleParameter* CM READ CM WRITE SetCM)
    Q_PROPERTY(TOverruleParameter* A READ A WRITE SetA)
    Q_PROPERTY(TModifyParameter* tMatMax READ tMatMax WRITE SettMatMax)
    Q_PROPERTY(TModifyParameter* tMatMin READ tMatMin WRITE SettMatMin)
    Q_PROPERTY(TModifyParameter* pMaxPN READ pMaxPN WRITE SetpMaxPN)

public:
    // The framework document, the main module (CreateMainCalcModule) and the
    // material-data compound module. A derived document creates its own main
    // module in CreateMainCalcModule and calls Init and AfterCreate itself.
    explicit TCustomSCMMaterial(QObject* AOwner = nullptr);
    ~TCustomSCMMaterial() override;

    // The compound module joins the main module; the views of the items.
    void Init() override;
    // A new document: no calculation route, the first delivery condition,
    // the selection switches read-only.
    void Storno() override;
    // Old documents: the material number from the material text, the route
    // VDI/VDE when that number is not from the database, and every stored
    // material value overrules the database's.
    void Loaded() override;

    TCustomMCMMaterial* MCMMaterial1() const { return fMCMMaterial1; }
    TCCMMaterialData* CCMMaterialData1() const { return FCCMMaterialData1; }

    virtual TOverruleParameter* A() const;
    virtual TOverruleParameter* Alin() const;
    virtual TOverruleParameter* Alpha() const;
    virtual TOverruleParameter* Blin() const;
    virtual TOverruleParameter* CM() const;
    virtual TDataListSwitch* Condition() const;
    virtual TOverruleParameter* CPM() const;
    virtual TOverruleParameter* EM() const;
    virtual TDataMultiSwitch* EN13480Name() const;
    virtual TMatDataMultiSwitch* EN13480No() const;
    virtual TDataMultiSwitch* ExpansionClass() const;
    virtual TInputParameter* hz() const;
    virtual TModifyParameter* K() const;
    virtual TOverruleParameter* LambdaM() const;
    virtual TDataMultiSwitch* Material() const;
    virtual TDataMultiSwitch* MaterialClass() const;
    virtual TCalcListSwitch* NormInput() const;
    virtual TOverruleParameter* RhoM() const;
    virtual TOverruleParameter* RM() const;
    virtual TOverruleParameter* Rm_20() const;
    virtual TOverruleParameter* Rp02() const;
    virtual TOverruleParameter* StMax() const;
    virtual TModifyParameter* pMaxPN() const;
    virtual TOverruleParameter* Rp02_20() const;
    virtual TOverruleParameter* Rp10() const;
    virtual TOverruleParameter* Rp10_20() const;
    virtual TOverruleParameter* SChar() const;
    virtual TOverruleParameter* SrTt() const;
    virtual TOverruleParameter* SrTt_20() const;
    virtual TInputParameter* T1() const;
    virtual TModifyParameter* tP() const;
    virtual void SetA(TOverruleParameter* Value);
    virtual void SetAlin(TOverruleParameter* Value);
    virtual void SetAlpha(TOverruleParameter* Value);
    virtual void SetBlin(TOverruleParameter* Value);
    virtual void SetCM(TOverruleParameter* Value);
    virtual void SetCondition(TDataListSwitch* Value);
    virtual void SetCPM(TOverruleParameter* Value);
    virtual void SetEM(TOverruleParameter* Value);
    virtual void SetEN13480Name(TDataMultiSwitch* Value);
    virtual void SetEN13480No(TMatDataMultiSwitch* Value);
    virtual void SetExpansionClass(TDataMultiSwitch* Value);
    virtual void Sethz(TInputParameter* Value);
    virtual void SetK(TModifyParameter* Value);
    virtual void SetLambdaM(TOverruleParameter* Value);
    virtual void SetMaterial(TDataMultiSwitch* Value);
    virtual void SetMaterialClass(TDataMultiSwitch* Value);
    virtual void SetNormInput(TCalcListSwitch* Value);
    virtual void SetRhoM(TOverruleParameter* Value);
    virtual void SetRM(TOverruleParameter* Value);
    virtual void SetRm_20(TOverruleParameter* Value);
    virtual void SetRp02(TOverruleParameter* Value);
    virtual void SetStMax(TOverruleParameter* Value);
    virtual void SetpMaxPN(TModifyParameter* Value);
    virtual void SetRp02_20(TOverruleParameter* Value);
    virtual void SetRp10(TOverruleParameter* Value);
    virtual void SetRp10_20(TOverruleParameter* Value);
    virtual void SetSChar(TOverruleParameter* Value);
    virtual void SetSrTt(TOverruleParameter* Value);
    virtual void SetSrTt_20(TOverruleParameter* Value);
    virtual void SetT1(TInputParameter* Value);
    virtual void SettP(TModifyParameter* Value);
    TPipeClassSwitch* PipeClass() const;
    void SetPipeClass(TPipeClassSwitch* Value);
    TModifyParameter* PNValue() const;
    void SetPNValue(TModifyParameter* Value);
    TCalcListSwitch* PNClass() const;
    void SetPNClass(TCalcListSwitch* Value);
    TModifyParameter* tMatMin() const;
    void SettMatMin(TModifyParameter* Value);
    TModifyParameter* tMatMax() const;
    void SettMatMax(TModifyParameter* Value);

protected:
    // Creates the main module (owned by the document), names it
    // "FMCMMaterial1" and makes it the main module.
    virtual void CreateMainCalcModule();

    TCustomMCMMaterial* fMCMMaterial1 = nullptr;
    TCCMMaterialData* FCCMMaterialData1 = nullptr;
};

// The material calculation document.
class TSCMMaterial : public TCustomSCMMaterial {
    Q_OBJECT

public:
    Q_INVOKABLE explicit TSCMMaterial(QObject* AOwner = nullptr);

    // The database values are shown as they are: they cannot be overruled.
    void Init() override;

    QString FileExtension() const override;
    QString GetModuleId() const override;
    QString HelpFileName() const override;
    QString Fq4FileName() const override;
    QString ModuleDescription() const override;

protected:
    void CreateMainCalcModule() override;
};
