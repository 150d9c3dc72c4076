// The thermal-expansion compound module of a second material (a resistor,
// plate or element): its items carry the suffix "Res" in the document.
#pragma once

#include "core/framework/CompCalcLink.h"
#include "modulebase/UDBMaterialInterface.h"

class TCMMaterialData;

// The document supplies its temperature as T1 and its maximum temperature
// as T1max; a new one offers the expansion class "Stahl V".
class TCCMALphaLinRes : public TCompoundCalcModule {
    Q_OBJECT
    Q_PROPERTY(TCalcListSwitch* NormInputRes READ NormInputRes WRITE SetNormInputRes)
    Q_PROPERTY(TDataMultiSwitch* EN13480NameRes READ EN13480NameRes WRITE SetEN13480NameRes)
    Q_PROPERTY(TMatDataMultiSwitch* EN13480NoRes READ EN13480NoRes WRITE SetEN13480NoRes)
    Q_PROPERTY(TDataMultiSwitch* MaterialRes READ MaterialRes WRITE SetMaterialRes)
    Q_PROPERTY(TDataMultiSwitch* MaterialClassRes READ MaterialClassRes WRITE SetMaterialClassRes)
    Q_PROPERTY(TOverruleParameter* AlphaRes READ AlphaRes WRITE SetAlphaRes)
    Q_PROPERTY(TModifyParameter* KRes READ KRes WRITE SetKRes)
    Q_PROPERTY(TModifyParameter* tMatMaxRes READ tMatMaxRes WRITE SettMatMaxRes)
    Q_PROPERTY(TModifyParameter* tMatMinRes READ tMatMinRes WRITE SettMatMinRes)
    Q_PROPERTY(TDataMultiSwitch* ExpansionClass READ ExpansionClass WRITE SetExpansionClass)
    Q_PROPERTY(TInputParameter* T1 READ T1 WRITE SetT1)
    Q_PROPERTY(TInputParameter* TDesign READ TDesign WRITE SetTDesign)
    Q_PROPERTY(
        QString DefaultExpansionClass READ DefaultExpansionClass WRITE SetDefaultExpansionClass)

public:
    // Creates the embedded module (which fills its lists and raises when the
    // material tables cannot be read), its source and the link.
    Q_INVOKABLE explicit TCCMALphaLinRes(QObject* AOwner = nullptr);
    ~TCCMALphaLinRes() override;

    // The document side of the link.
    TCalcSource* GetCalcSource() const;
    void SetCalcSource(TCalcSource* Value);
    TCalcMessageContainer* GetCalcMessageContainer() const override;
    void SetCalcMessageContainer(TCalcMessageContainer* Value) override;

    TCMMaterialData* CMAlphaLin1() const { return fCMAlphaLin1; }
    TCalcConnector* CalcConnectorAlphaLinRes1() const { return fCalcConnectorAlphaLin1; }

    // The embedded module's default expansion class.
    QString DefaultExpansionClass() const;
    void SetDefaultExpansionClass(const QString& Value);

    // Raised with the compound as sender when the embedded source raises its own.
    TCalcNotifyEvent OnAfterCalculate, OnBeforeCalculate, OnUpdateData;
    tCalcChangeEvent OnAfterDataChange, OnBeforeDataChange;

    TCalcListSwitch* NormInputRes() const;
    void SetNormInputRes(TCalcListSwitch* Value);
    TDataMultiSwitch* EN13480NameRes() const;
    void SetEN13480NameRes(TDataMultiSwitch* Value);
    TMatDataMultiSwitch* EN13480NoRes() const;
    void SetEN13480NoRes(TMatDataMultiSwitch* Value);
    TDataMultiSwitch* MaterialRes() const;
    void SetMaterialRes(TDataMultiSwitch* Value);
    TDataMultiSwitch* MaterialClassRes() const;
    void SetMaterialClassRes(TDataMultiSwitch* Value);
    TOverruleParameter* AlphaRes() const;
    void SetAlphaRes(TOverruleParameter* Value);
    TModifyParameter* KRes() const;
    void SetKRes(TModifyParameter* Value);
    TModifyParameter* tMatMaxRes() const;
    void SettMatMaxRes(TModifyParameter* Value);
    TModifyParameter* tMatMinRes() const;
    void SettMatMinRes(TModifyParameter* Value);
    TDataMultiSwitch* ExpansionClass() const;
    void SetExpansionClass(TDataMultiSwitch* Value);
    TInputParameter* T1() const;
    void SetT1(TInputParameter* Value);
    TInputParameter* TDesign() const;
    void SetTDesign(TInputParameter* Value);

private:
    TCMMaterialData* fCMAlphaLin1;
    TCalcSource* fCalcSourceAlphaLin1;
    TCalcConnector* fCalcConnectorAlphaLin1;
};
