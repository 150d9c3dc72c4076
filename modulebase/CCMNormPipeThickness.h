// The pipe compound module: embeds one standard-pipe module in a document
// and joins it by item name to the document's pipe items.
#pragma once

#include "core/framework/CompCalcLink.h"

class TCMNormPipeThickness;

// Three links: the main link (the choices and pressures into the embedded
// module, the PN pressure back), the DN/PN link (dimensions back, enabled
// while EnterDi is "Rohrklasse, DN und PN") and the outer-diameter link
// (outer diameter and wall in, inner diameter back, enabled at "Da und s").
class TCCMNormPipeThickness : public TCompoundCalcModule {
    Q_OBJECT
    Q_PROPERTY(TCalcListSwitch* EnterDi READ EnterDi WRITE SetEnterDi)
    Q_PROPERTY(TDataListSwitch* DN READ DN WRITE SetDN)
    Q_PROPERTY(TPipeClassSwitch* PipeClass READ PipeClass WRITE SetPipeClass)
    Q_PROPERTY(TDataListSwitch* PN READ PN WRITE SetPN)
    Q_PROPERTY(TCalcSwitch* CheckP1 READ CheckP1 WRITE SetCheckP1)
    Q_PROPERTY(TCalcSwitch* NoPNFilter READ NoPNFilter WRITE SetNoPNFilter)
    Q_PROPERTY(TModifyParameter* DaP READ DaP WRITE SetDaP)
    Q_PROPERTY(TInOutParameter* DiP READ DiP WRITE SetDiP)
    Q_PROPERTY(TModifyParameter* tP READ tP WRITE SettP)
    Q_PROPERTY(TModifyParameter* PNValue READ PNValue WRITE SetPNValue)
    Q_PROPERTY(TInputParameter* P1 READ P1 WRITE SetP1)
    Q_PROPERTY(TInputParameter* DNV READ DNV WRITE SetDNV)

public:
    // Creates the embedded module (which fills its pipe classes and raises
    // when the pipe tables cannot be read), its source and the links.
    Q_INVOKABLE explicit TCCMNormPipeThickness(QObject* AOwner = nullptr);
    ~TCCMNormPipeThickness() override;

    // The source of the main link; setting one makes it the source of all three links.
    TCalcSource* GetCalcSource() const;
    void SetCalcSource(TCalcSource* Value);
    TCalcMessageContainer* GetCalcMessageContainer() const override;
    void SetCalcMessageContainer(TCalcMessageContainer* Value) override;

    TCMNormPipeThickness* CMNormPipeThickness1() const { return fCMNormPipeThickness1; }
    TCalcSource* CalcSourceNormPipeThickness1() const { return fCalcSourceNormPipeThickness1; }
    TCalcConnector* CalcConnectorNormPipeThickness1() const {
        return fCalcConnectorNormPipeThickness1;
    }
    TCalcConnector* CalcConnectorPNDN() const { return fCalcConnectorPNDN; }
    TCalcConnector* CalcConnectorDaTp() const { return fCalcConnectorDaTp; }

    // Forwarded to the embedded module.
    int32_t FirstPNIndex() const;
    int32_t FirstDNIndex1(Extended MyDNV, Extended MyT);
    int32_t FirstDNIndex2(const QString& MyDNText, Extended MyDNV);
    int32_t FirstDNIndex3(Extended MyDNV);

    // Raised with the compound as sender when the embedded source raises its own.
    TCalcNotifyEvent OnAfterCalculate, OnBeforeCalculate, OnUpdateData;
    tCalcChangeEvent OnAfterDataChange, OnBeforeDataChange;

    TCalcListSwitch* EnterDi() const;
    void SetEnterDi(TCalcListSwitch* Value);
    TDataListSwitch* DN() const;
    void SetDN(TDataListSwitch* Value);
    TPipeClassSwitch* PipeClass() const;
    void SetPipeClass(TPipeClassSwitch* Value);
    TDataListSwitch* PN() const;
    void SetPN(TDataListSwitch* Value);
    TCalcSwitch* CheckP1() const;
    void SetCheckP1(TCalcSwitch* Value);
    TCalcSwitch* NoPNFilter() const;
    void SetNoPNFilter(TCalcSwitch* Value);
    TModifyParameter* DaP() const;
    void SetDaP(TModifyParameter* Value);
    TInOutParameter* DiP() const;
    void SetDiP(TInOutParameter* Value);
    TModifyParameter* tP() const;
    void SettP(TModifyParameter* Value);
    TModifyParameter* PNValue() const;
    void SetPNValue(TModifyParameter* Value);
    TInputParameter* P1() const;
    void SetP1(TInputParameter* Value);
    TInputParameter* DNV() const;
    void SetDNV(TInputParameter* Value);

private:
    TCMNormPipeThickness* fCMNormPipeThickness1;
    TCalcSource* fCalcSourceNormPipeThickness1;
    TCalcConnector* fCalcConnectorNormPipeThickness1;
    TCalcConnector* fCalcConnectorPNDN;
    TCalcConnector* fCalcConnectorDaTp;
};
