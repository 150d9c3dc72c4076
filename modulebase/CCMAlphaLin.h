// The thermal-expansion compound module: embeds one material data module in
// a document for the expansion coefficients, temperature limits, permitted
// pressure and roughness of its material.
#pragma once

#include "core/framework/CompCalcLink.h"
#include "modulebase/UDBMaterialInterface.h"

class TCMMaterialData;

// The document supplies its temperature as T1, its maximum temperature as
// T1max and its pressure as p1.
class TCCMALphaLin : public TCompoundCalcModule {
    Q_OBJECT
    Q_PROPERTY(TCalcListSwitch* NormInput READ NormInput WRITE SetNormInput)
    Q_PROPERTY(TDataMultiSwitch* EN13480Name READ EN13480Name WRITE SetEN13480Name)
    Q_PROPERTY(TMatDataMultiSwitch* EN13480No READ EN13480No WRITE SetEN13480No)
    Q_PROPERTY(TDataMultiSwitch* Material READ Material WRITE SetMaterial)
    Q_PROPERTY(TDataMultiSwitch* ExpansionClass READ ExpansionClass WRITE SetExpansionClass)
    Q_PROPERTY(TDataMultiSwitch* MaterialClass READ MaterialClass WRITE SetMaterialClass)
    Q_PROPERTY(TDataMultiSwitch* Condition READ Condition WRITE SetCondition)
    Q_PROPERTY(TPipeClassSwitch* PipeClass READ PipeClass WRITE SetPipeClass)
    Q_PROPERTY(TModifyParameter* PNValue READ PNValue WRITE SetPNValue)
    Q_PROPERTY(TCalcListSwitch* PNClass READ PNClass WRITE SetPNClass)
    Q_PROPERTY(TOverruleParameter* Alpha READ Alpha WRITE SetAlpha)
    Q_PROPERTY(TOverruleParameter* Alin READ Alin WRITE SetAlin)
    Q_PROPERTY(TOverruleParameter* Blin READ Blin WRITE SetBlin)
    Q_PROPERTY(TModifyParameter* tMatMax READ tMatMax WRITE SettMatMax)
    Q_PROPERTY(TModifyParameter* tMatMin READ tMatMin WRITE SettMatMin)
    Q_PROPERTY(TModifyParameter* K READ K WRITE SetK)
    Q_PROPERTY(TInputParameter* T1 READ T1 WRITE SetT1)
    Q_PROPERTY(TInputParameter* TDesign READ TDesign WRITE SetTDesign)
    Q_PROPERTY(TModifyParameter* pMaxPN READ pMaxPN WRITE SetpMaxPN)

public:
    // Creates the embedded module (which fills its lists and raises when the
    // material tables cannot be read), its source and the link.
    Q_INVOKABLE explicit TCCMALphaLin(QObject* AOwner = nullptr);
    ~TCCMALphaLin() override;

    // The document side of the link.
    TCalcSource* GetCalcSource() const;
    void SetCalcSource(TCalcSource* Value);
    TCalcMessageContainer* GetCalcMessageContainer() const override;
    void SetCalcMessageContainer(TCalcMessageContainer* Value) override;

    TCMMaterialData* CMAlphaLin1() const { return fCMAlphaLin1; }
    TCalcConnector* CalcConnectorAlphaLin1() const { return fCalcConnectorAlphaLin1; }

    // Raised with the compound as sender when the embedded source raises its own.
    TCalcNotifyEvent OnAfterCalculate, OnBeforeCalculate, OnUpdateData;
    tCalcChangeEvent OnAfterDataChange, OnBeforeDataChange;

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
    TPipeClassSwitch* PipeClass() const;
    void SetPipeClass(TPipeClassSwitch* Value);
    TModifyParameter* PNValue() const;
    void SetPNValue(TModifyParameter* Value);
    TCalcListSwitch* PNClass() const;
    void SetPNClass(TCalcListSwitch* Value);
    TOverruleParameter* Alpha() const;
    void SetAlpha(TOverruleParameter* Value);
    TOverruleParameter* Alin() const;
    void SetAlin(TOverruleParameter* Value);
    TOverruleParameter* Blin() const;
    void SetBlin(TOverruleParameter* Value);
    TModifyParameter* tMatMax() const;
    void SettMatMax(TModifyParameter* Value);
    TModifyParameter* tMatMin() const;
    void SettMatMin(TModifyParameter* Value);
    TModifyParameter* K() const;
    void SetK(TModifyParameter* Value);
    TInputParameter* T1() const;
    void SetT1(TInputParameter* Value);
    TInputParameter* TDesign() const;
    void SetTDesign(TInputParameter* Value);
    TModifyParameter* pMaxPN() const;
    void SetpMaxPN(TModifyParameter* Value);

private:
    TCMMaterialData* fCMAlphaLin1;
    TCalcSource* fCalcSourceAlphaLin1;
    TCalcConnector* fCalcConnectorAlphaLin1;
};
