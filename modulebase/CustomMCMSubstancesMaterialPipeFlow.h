// Main-module bases with the flow group beside the medium, pipe and
// material: the flow rate in every form and, in the three-point variant, the
// flow rates of operating points 2, 3 and X. The document's flow compound
// modules compute them.
#pragma once

#include "modulebase/CustomMCMSubstancesMaterialPipe.h"

// The one-point flow variant; domain main modules derive from it.
class TCustomMCMSubstancesMaterialPipeFlow : public TCustomMCMSubstancesMaterialPipe {
    Q_OBJECT
    Q_PROPERTY(TInOutParameter* Qm READ Qm WRITE SetQm)
    Q_PROPERTY(TCalcListSwitch* QmOrQv READ QmOrQv WRITE SetQmOrQv)
    Q_PROPERTY(TCalcListSwitch* QmOrQvMoist READ QmOrQvMoist WRITE SetQmOrQvMoist)
    Q_PROPERTY(TInOutParameter* Qv READ Qv WRITE SetQv)
    Q_PROPERTY(TInOutParameter* Qn READ Qn WRITE SetQn)
    Q_PROPERTY(TInOutParameter* QnTr READ QnTr WRITE SetQnTr)
    Q_PROPERTY(TInOutParameter* QnF READ QnF WRITE SetQnF)

public:
    explicit TCustomMCMSubstancesMaterialPipeFlow(QObject* AOwner = nullptr);
    ~TCustomMCMSubstancesMaterialPipeFlow() override;

    TInOutParameter* Qm() const { return fQm; }
    void SetQm(TInOutParameter* Value) { fQm = Value; }
    TCalcListSwitch* QmOrQv() const { return fQmOrQv; }
    void SetQmOrQv(TCalcListSwitch* Value) { fQmOrQv = Value; }
    TCalcListSwitch* QmOrQvMoist() const { return fQmOrQvMoist; }
    void SetQmOrQvMoist(TCalcListSwitch* Value) { fQmOrQvMoist = Value; }
    TInOutParameter* Qv() const { return fQv; }
    void SetQv(TInOutParameter* Value) { fQv = Value; }
    TInOutParameter* Qn() const { return fQn; }
    void SetQn(TInOutParameter* Value) { fQn = Value; }
    TInOutParameter* QnTr() const { return fQnTr; }
    void SetQnTr(TInOutParameter* Value) { fQnTr = Value; }
    TInOutParameter* QnF() const { return fQnF; }
    void SetQnF(TInOutParameter* Value) { fQnF = Value; }

protected:
    TInOutParameter* fQm = nullptr;
    TCalcListSwitch* fQmOrQv = nullptr;
    TCalcListSwitch* fQmOrQvMoist = nullptr;
    TInOutParameter* fQv = nullptr;
    TInOutParameter* fQn = nullptr;
    TInOutParameter* fQnTr = nullptr;
    TInOutParameter* fQnF = nullptr;
};

// The three-point base with the flow rates of every point; the multi-point
// domain main modules (the control-valve module among them) derive from it.
class TCustomMCM3SubstancesMaterialPipe3Flow : public TCustomMCM3SubstancesMaterialPipe {
    Q_OBJECT
    Q_PROPERTY(TInOutParameter* Qm READ Qm WRITE SetQm)
    Q_PROPERTY(TCalcListSwitch* QmOrQv READ QmOrQv WRITE SetQmOrQv)
    Q_PROPERTY(TCalcListSwitch* QmOrQvMoist READ QmOrQvMoist WRITE SetQmOrQvMoist)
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
    explicit TCustomMCM3SubstancesMaterialPipe3Flow(QObject* AOwner = nullptr);
    ~TCustomMCM3SubstancesMaterialPipe3Flow() override;

    void Calculate() override;

    TInOutParameter* Qm() const { return fQm; }
    void SetQm(TInOutParameter* Value) { fQm = Value; }
    TCalcListSwitch* QmOrQv() const { return fQmOrQv; }
    void SetQmOrQv(TCalcListSwitch* Value) { fQmOrQv = Value; }
    TCalcListSwitch* QmOrQvMoist() const { return fQmOrQvMoist; }
    void SetQmOrQvMoist(TCalcListSwitch* Value) { fQmOrQvMoist = Value; }
    TInOutParameter* Qv() const { return fQv; }
    void SetQv(TInOutParameter* Value) { fQv = Value; }
    TInOutParameter* Qn() const { return fQn; }
    void SetQn(TInOutParameter* Value) { fQn = Value; }
    TInOutParameter* QnTr() const { return fQnTr; }
    void SetQnTr(TInOutParameter* Value) { fQnTr = Value; }
    TInOutParameter* QnF() const { return fQnF; }
    void SetQnF(TInOutParameter* Value) { fQnF = Value; }
    TInOutParameter* QmAp2() const { return fQmAp2; }
    void SetQmAp2(TInOutParameter* Value) { fQmAp2 = Value; }
    TInOutParameter* QvAp2() const { return fQvAp2; }
    void SetQvAp2(TInOutParameter* Value) { fQvAp2 = Value; }
    TInOutParameter* QnAp2() const { return fQnAp2; }
    void SetQnAp2(TInOutParameter* Value) { fQnAp2 = Value; }
    TInOutParameter* QnTrAp2() const { return fQnTrAp2; }
    void SetQnTrAp2(TInOutParameter* Value) { fQnTrAp2 = Value; }
    TInOutParameter* QnFAp2() const { return fQnFAp2; }
    void SetQnFAp2(TInOutParameter* Value) { fQnFAp2 = Value; }
    TInOutParameter* QmAp3() const { return fQmAp3; }
    void SetQmAp3(TInOutParameter* Value) { fQmAp3 = Value; }
    TInOutParameter* QvAp3() const { return fQvAp3; }
    void SetQvAp3(TInOutParameter* Value) { fQvAp3 = Value; }
    TInOutParameter* QnAp3() const { return fQnAp3; }
    void SetQnAp3(TInOutParameter* Value) { fQnAp3 = Value; }
    TInOutParameter* QnTrAp3() const { return fQnTrAp3; }
    void SetQnTrAp3(TInOutParameter* Value) { fQnTrAp3 = Value; }
    TInOutParameter* QnFAp3() const { return fQnFAp3; }
    void SetQnFAp3(TInOutParameter* Value) { fQnFAp3 = Value; }
    TInOutParameter* QmApX() const { return fQmApX; }
    void SetQmApX(TInOutParameter* Value) { fQmApX = Value; }
    TInOutParameter* QvApX() const { return fQvApX; }
    void SetQvApX(TInOutParameter* Value) { fQvApX = Value; }
    TInOutParameter* QnApX() const { return fQnApX; }
    void SetQnApX(TInOutParameter* Value) { fQnApX = Value; }
    TInOutParameter* QnTrApX() const { return fQnTrApX; }
    void SetQnTrApX(TInOutParameter* Value) { fQnTrApX = Value; }
    TInOutParameter* QnFApX() const { return fQnFApX; }
    void SetQnFApX(TInOutParameter* Value) { fQnFApX = Value; }

protected:
    TInOutParameter* fQm = nullptr;
    TCalcListSwitch* fQmOrQv = nullptr;
    TCalcListSwitch* fQmOrQvMoist = nullptr;
    TInOutParameter* fQv = nullptr;
    TInOutParameter* fQn = nullptr;
    TInOutParameter* fQnTr = nullptr;
    TInOutParameter* fQnF = nullptr;
    TInOutParameter* fQmAp2 = nullptr;
    TInOutParameter* fQvAp2 = nullptr;
    TInOutParameter* fQnAp2 = nullptr;
    TInOutParameter* fQnTrAp2 = nullptr;
    TInOutParameter* fQnFAp2 = nullptr;
    TInOutParameter* fQmAp3 = nullptr;
    TInOutParameter* fQvAp3 = nullptr;
    TInOutParameter* fQnAp3 = nullptr;
    TInOutParameter* fQnTrAp3 = nullptr;
    TInOutParameter* fQnFAp3 = nullptr;
    TInOutParameter* fQmApX = nullptr;
    TInOutParameter* fQvApX = nullptr;
    TInOutParameter* fQnApX = nullptr;
    TInOutParameter* fQnTrApX = nullptr;
    TInOutParameter* fQnFApX = nullptr;
};

class TMCM3SubstancesMaterialPipe3Flow : public TCustomMCM3SubstancesMaterialPipe3Flow {
    Q_OBJECT

public:
    Q_INVOKABLE explicit TMCM3SubstancesMaterialPipe3Flow(QObject* AOwner = nullptr);
};
