// The flow compound module: embeds one flow step module in a document and
// joins it by item name to the document's flow items, so that a document
// gets the whole flow group by owning this one module.
#pragma once

#include "core/framework/CompCalcLink.h"

class TCMAllFlow;

// Five links join the document and the embedded module: the common items,
// and one link per input form (mass flow, normal or operating volume flow,
// dry and moist normal volume flow) that the switches QmOrQv and QmOrQvMoist
// of the embedded module enable. The document's operating density is Rho1.
class TCCMAllFlow : public TCompoundCalcModule {
    Q_OBJECT
    Q_PROPERTY(TCalcListSwitch* Phase READ Phase WRITE SetPhase)
    Q_PROPERTY(TCalcListSwitch* GasMedium READ GasMedium WRITE SetGasMedium)
    Q_PROPERTY(TCalcListSwitch* LiqMedium READ LiqMedium WRITE SetLiqMedium)
    Q_PROPERTY(TCalcListSwitch* QmOrQv READ QmOrQv WRITE SetQmOrQv)
    Q_PROPERTY(TCalcListSwitch* QmOrQvMoist READ QmOrQvMoist WRITE SetQmOrQvMoist)
    Q_PROPERTY(
        TCalcListSwitch* StandardConditions READ StandardConditions WRITE SetStandardConditions)
    Q_PROPERTY(TInOutParameter* Qm READ Qm WRITE SetQm)
    Q_PROPERTY(TInOutParameter* Qn READ Qn WRITE SetQn)
    Q_PROPERTY(TInOutParameter* QnTr READ QnTr WRITE SetQnTr)
    Q_PROPERTY(TInOutParameter* QnF READ QnF WRITE SetQnF)
    Q_PROPERTY(TInOutParameter* Qv READ Qv WRITE SetQv)
    Q_PROPERTY(TInputParameter* Rho READ Rho WRITE SetRho)
    Q_PROPERTY(TInputParameter* RhoN READ RhoN WRITE SetRhoN)
    Q_PROPERTY(TInputParameter* RhoNL READ RhoNL WRITE SetRhoNL)
    Q_PROPERTY(TInputParameter* p1 READ p1 WRITE Setp1)
    Q_PROPERTY(TInputParameter* t1 READ t1 WRITE Sett1)
    Q_PROPERTY(TInputParameter* TN0 READ TN0 WRITE SetTN0)
    Q_PROPERTY(TInputParameter* PN0 READ PN0 WRITE SetPN0)
    Q_PROPERTY(TInputParameter* z1 READ z1 WRITE Setz1)
    Q_PROPERTY(TInputParameter* zn READ zn WRITE Setzn)
    Q_PROPERTY(TInputParameter* PhiRel READ PhiRel WRITE SetPhiRel)
    Q_PROPERTY(TInputParameter* pvw1 READ pvw1 WRITE Setpvw1)

public:
    // Creates the embedded module, its source and the five links and wires them.
    Q_INVOKABLE explicit TCCMAllFlow(QObject* AOwner = nullptr);
    ~TCCMAllFlow() override;

    // The source of the common-items link; setting one makes it the source of all five links.
    TCalcSource* GetCalcSource() const;
    void SetCalcSource(TCalcSource* Value);
    // The embedded module's container.
    TCalcMessageContainer* GetCalcMessageContainer() const override;
    void SetCalcMessageContainer(TCalcMessageContainer* Value) override;

    TCMAllFlow* CMFlowX() const { return fCMFlowX; }
    TCalcSource* CalcSourceFlowX() const { return fCalcSourceFlowX; }
    TCalcConnector* CalcConnectorFlowX() const { return fCalcConnectorFlowX; }
    TCalcConnector* CalcConnectorInpQmX() const { return fCalcConnectorInpQmX; }
    TCalcConnector* CalcConnectorInpQvQnX() const { return fCalcConnectorInpQvQnX; }
    TCalcConnector* CalcConnectorInpQnTrX() const { return fCalcConnectorInpQnTrX; }
    TCalcConnector* CalcConnectorInpQnFX() const { return fCalcConnectorInpQnFX; }

    // Raised with the compound as sender when the embedded source raises its own.
    TCalcNotifyEvent OnAfterCalculate, OnBeforeCalculate, OnUpdateData;
    tCalcChangeEvent OnAfterDataChange, OnBeforeDataChange;

    TCalcListSwitch* Phase() const;
    void SetPhase(TCalcListSwitch* Value);
    TCalcListSwitch* GasMedium() const;
    void SetGasMedium(TCalcListSwitch* Value);
    TCalcListSwitch* LiqMedium() const;
    void SetLiqMedium(TCalcListSwitch* Value);
    TCalcListSwitch* QmOrQv() const;
    void SetQmOrQv(TCalcListSwitch* Value);
    TCalcListSwitch* QmOrQvMoist() const;
    void SetQmOrQvMoist(TCalcListSwitch* Value);
    TCalcListSwitch* StandardConditions() const;
    void SetStandardConditions(TCalcListSwitch* Value);
    TInOutParameter* Qm() const;
    void SetQm(TInOutParameter* Value);
    TInOutParameter* Qn() const;
    void SetQn(TInOutParameter* Value);
    TInOutParameter* QnTr() const;
    void SetQnTr(TInOutParameter* Value);
    TInOutParameter* QnF() const;
    void SetQnF(TInOutParameter* Value);
    TInOutParameter* Qv() const;
    void SetQv(TInOutParameter* Value);
    TInputParameter* Rho() const;
    void SetRho(TInputParameter* Value);
    TInputParameter* RhoN() const;
    void SetRhoN(TInputParameter* Value);
    TInputParameter* RhoNL() const;
    void SetRhoNL(TInputParameter* Value);
    TInputParameter* p1() const;
    void Setp1(TInputParameter* Value);
    TInputParameter* t1() const;
    void Sett1(TInputParameter* Value);
    TInputParameter* TN0() const;
    void SetTN0(TInputParameter* Value);
    TInputParameter* PN0() const;
    void SetPN0(TInputParameter* Value);
    TInputParameter* z1() const;
    void Setz1(TInputParameter* Value);
    TInputParameter* zn() const;
    void Setzn(TInputParameter* Value);
    TInputParameter* PhiRel() const;
    void SetPhiRel(TInputParameter* Value);
    TInputParameter* pvw1() const;
    void Setpvw1(TInputParameter* Value);

private:
    TCMAllFlow* fCMFlowX;
    TCalcSource* fCalcSourceFlowX;
    TCalcConnector* fCalcConnectorFlowX;
    TCalcConnector* fCalcConnectorInpQmX;
    TCalcConnector* fCalcConnectorInpQvQnX;
    TCalcConnector* fCalcConnectorInpQnTrX;
    TCalcConnector* fCalcConnectorInpQnFX;
};
