// Document-module bases with the flow group beside the medium, pipe and
// material: one flow compound module for the one-point base, one per
// operating point for the three-point base, whose further points post flow
// messages only while they are in use.
#pragma once

#include "modulebase/CustomMCMSubstancesMaterialPipeFlow.h"
#include "modulebase/CustomSCMSubstancesMaterialPipe.h"

class TCCMAllFlow;

// The one-point flow document base; its main module is a
// TCustomMCMSubstancesMaterialPipeFlow.
class TCustomSCMSubstancesMaterialPipeFlow : public TCustomSCMSubstancesMaterialPipe {
    Q_OBJECT
    Q_PROPERTY(TCalcListSwitch* QmOrQv READ QmOrQv WRITE SetQmOrQv)
    Q_PROPERTY(TCalcListSwitch* QmOrQvMoist READ QmOrQvMoist WRITE SetQmOrQvMoist)
    Q_PROPERTY(TInOutParameter* Qm READ Qm WRITE SetQm)
    Q_PROPERTY(TInOutParameter* Qv READ Qv WRITE SetQv)
    Q_PROPERTY(TInOutParameter* Qn READ Qn WRITE SetQn)
    Q_PROPERTY(TInOutParameter* QnTr READ QnTr WRITE SetQnTr)
    Q_PROPERTY(TInOutParameter* QnF READ QnF WRITE SetQnF)

public:
    // The pipe and material parts, then the flow compound module.
    explicit TCustomSCMSubstancesMaterialPipeFlow(QObject* AOwner = nullptr);
    ~TCustomSCMSubstancesMaterialPipeFlow() override;

    // The pipe and material wiring; the flow compound module joins the main
    // module; the radio items and starting choices of the flow inputs; the
    // choices and material items are left out of graphs.
    void Init() override;

    // The main module as a flow main module; nullptr while there is none.
    TCustomMCMSubstancesMaterialPipeFlow* GetMCMSubstancesMaterialPipeFow() const;
    TCCMAllFlow* FCCMFlow1() const { return fFCCMFlow1; }

    TCalcListSwitch* QmOrQv() const;
    void SetQmOrQv(TCalcListSwitch* Value);
    TCalcListSwitch* QmOrQvMoist() const;
    void SetQmOrQvMoist(TCalcListSwitch* Value);
    TInOutParameter* Qm() const;
    void SetQm(TInOutParameter* Value);
    TInOutParameter* Qv() const;
    void SetQv(TInOutParameter* Value);
    TInOutParameter* Qn() const;
    void SetQn(TInOutParameter* Value);
    TInOutParameter* QnTr() const;
    void SetQnTr(TInOutParameter* Value);
    TInOutParameter* QnF() const;
    void SetQnF(TInOutParameter* Value);

protected:
    TCCMAllFlow* fFCCMFlow1 = nullptr;
};

// The three-point flow document base of the control-valve documents; its
// main module is a TCustomMCM3SubstancesMaterialPipe3Flow. It starts with
// all three points and point X in use.
class TCustomSCM3SubstancesMaterialPipe3Flow : public TCustomSCM3SubstancesMaterialPipe {
    Q_OBJECT
    Q_PROPERTY(TCalcListSwitch* QmOrQv READ QmOrQv WRITE SetQmOrQv)
    Q_PROPERTY(TCalcListSwitch* QmOrQvMoist READ QmOrQvMoist WRITE SetQmOrQvMoist)
    Q_PROPERTY(TInOutParameter* Qm READ Qm WRITE SetQm)
    Q_PROPERTY(TInOutParameter* Qv READ Qv WRITE SetQv)
    Q_PROPERTY(TInOutParameter* Qn READ Qn WRITE SetQn)
    Q_PROPERTY(TInOutParameter* QnTr READ QnTr WRITE SetQnTr)
    Q_PROPERTY(TInOutParameter* QnF READ QnF WRITE SetQnF)
    Q_PROPERTY(TInOutParameter* QmAp2 READ QmAp2 WRITE SetQmAp2)
    Q_PROPERTY(TInOutParameter* QvAp2 READ QvAp2 WRITE SetQvAp2)
    Q_PROPERTY(TInOutParameter* QnAp2 READ QnAp2 WRITE SetQnAp2)
    Q_PROPERTY(TInOutParameter* QnTrAp2 READ QnTrAp2 WRITE SetQnTrAp2)
    Q_PROPERTY(TInOutParameter* QnFAp2 READ QnFAp2 WRITE SetQnFAp2)
    Q_PROPERTY(TInOutParameter* QmAp3 READ QmAp3 WRITE SetQmAp3)
    Q_PROPERTY(TInOutParameter* QvAp3 READ QvAp3 WRITE SetQvAp3)
    Q_PROPERTY(TInOutParameter* QnAp3 READ QnAp3 WRITE SetQnAp3)
    Q_PROPERTY(TInOutParameter* QnTrAp3 READ QnTrAp3 WRITE SetQnTrAp3)
    Q_PROPERTY(TInOutParameter* QnFAp3 READ QnFAp3 WRITE SetQnFAp3)
    Q_PROPERTY(TInOutParameter* QmApX READ QmApX WRITE SetQmApX)
    Q_PROPERTY(TInOutParameter* QvApX READ QvApX WRITE SetQvApX)
    Q_PROPERTY(TInOutParameter* QnApX READ QnApX WRITE SetQnApX)
    Q_PROPERTY(TInOutParameter* QnTrApX READ QnTrApX WRITE SetQnTrApX)
    Q_PROPERTY(TInOutParameter* QnFApX READ QnFApX WRITE SetQnFApX)

public:
    // The three-point parts, then the flow compound modules of points 1, 2, 3 and X.
    explicit TCustomSCM3SubstancesMaterialPipe3Flow(QObject* AOwner = nullptr);
    ~TCustomSCM3SubstancesMaterialPipe3Flow() override;

    // The three-point wiring; each point's flow compound module takes the
    // point's state and flow input and returns the other flow forms under
    // the point's suffix.
    void Init() override;
    // The medium points, and the flow modules of points 2 and 3 post
    // messages only while counted.
    void SetNoOfOps(teNoOs Value) override;
    void SetOpXEnabled(bool Value) override;

    // The main module as a three-point flow main module; nullptr while there is none.
    TCustomMCM3SubstancesMaterialPipe3Flow* GetMCM3SubstancesMaterialPipe3Flow() const;
    TCCMAllFlow* FCCMFlow1() const { return fFCCMFlow1; }
    TCCMAllFlow* FCCMFlow2() const { return fFCCMFlow2; }
    TCCMAllFlow* FCCMFlow3() const { return fFCCMFlow3; }
    TCCMAllFlow* FCCMFlowX() const { return fFCCMFlowX; }

    TCalcListSwitch* QmOrQv() const;
    void SetQmOrQv(TCalcListSwitch* Value);
    TCalcListSwitch* QmOrQvMoist() const;
    void SetQmOrQvMoist(TCalcListSwitch* Value);
    TInOutParameter* Qm() const;
    void SetQm(TInOutParameter* Value);
    TInOutParameter* Qv() const;
    void SetQv(TInOutParameter* Value);
    TInOutParameter* Qn() const;
    void SetQn(TInOutParameter* Value);
    TInOutParameter* QnTr() const;
    void SetQnTr(TInOutParameter* Value);
    TInOutParameter* QnF() const;
    void SetQnF(TInOutParameter* Value);
    TInOutParameter* QmAp2() const;
    void SetQmAp2(TInOutParameter* Value);
    TInOutParameter* QvAp2() const;
    void SetQvAp2(TInOutParameter* Value);
    TInOutParameter* QnAp2() const;
    void SetQnAp2(TInOutParameter* Value);
    TInOutParameter* QnTrAp2() const;
    void SetQnTrAp2(TInOutParameter* Value);
    TInOutParameter* QnFAp2() const;
    void SetQnFAp2(TInOutParameter* Value);
    TInOutParameter* QmAp3() const;
    void SetQmAp3(TInOutParameter* Value);
    TInOutParameter* QvAp3() const;
    void SetQvAp3(TInOutParameter* Value);
    TInOutParameter* QnAp3() const;
    void SetQnAp3(TInOutParameter* Value);
    TInOutParameter* QnTrAp3() const;
    void SetQnTrAp3(TInOutParameter* Value);
    TInOutParameter* QnFAp3() const;
    void SetQnFAp3(TInOutParameter* Value);
    TInOutParameter* QmApX() const;
    void SetQmApX(TInOutParameter* Value);
    TInOutParameter* QvApX() const;
    void SetQvApX(TInOutParameter* Value);
    TInOutParameter* QnApX() const;
    void SetQnApX(TInOutParameter* Value);
    TInOutParameter* QnTrApX() const;
    void SetQnTrApX(TInOutParameter* Value);
    TInOutParameter* QnFApX() const;
    void SetQnFApX(TInOutParameter* Value);

protected:
    void ApplyPointStates() override;

    TCCMAllFlow* fFCCMFlow1 = nullptr;
    TCCMAllFlow* fFCCMFlow2 = nullptr;
    TCCMAllFlow* fFCCMFlow3 = nullptr;
    TCCMAllFlow* fFCCMFlowX = nullptr;
};

// The ready three-point flow document (without file kind).
class TSCM3SubstancesMaterialPipe3Flow : public TCustomSCM3SubstancesMaterialPipe3Flow {
    Q_OBJECT

public:
    // The parts, the main module "fMCMSubstances1", Init and AfterCreate.
    explicit TSCM3SubstancesMaterialPipe3Flow(QObject* AOwner = nullptr);
};
