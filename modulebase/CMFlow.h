// The flow step modules: the flow rate of one operating point entered as
// mass flow, normal volume flow, dry or moist normal volume flow or
// operating volume flow, with the other forms computed from it.
#pragma once

#include "core/framework/CompCalcLink.h"

// A forward declaration is enough because this header only stores and returns a pointer; code that
// calls the converter has to include modulebase/uQmQnQv.h.
class TQmQnQv;

// The flow items shared by every flow module and the converter behind them.
class TCMCustomFlow : public TCalcModule {
    Q_OBJECT
    Q_PROPERTY(TInOutParameter* Qm READ Qm WRITE SetQm)
    Q_PROPERTY(TInOutParameter* Qn READ Qn WRITE SetQn)
    Q_PROPERTY(TInOutParameter* Qv READ Qv WRITE SetQv)
    Q_PROPERTY(TInputParameter* Rho READ Rho WRITE SetRho)
    Q_PROPERTY(TInputParameter* RhoN READ RhoN WRITE SetRhoN)
    Q_PROPERTY(TInputParameter* RhoNL READ RhoNL WRITE SetRhoNL)
    Q_PROPERTY(TCalcListSwitch* QmOrQv READ QmOrQv WRITE SetQmOrQv)
    Q_PROPERTY(TCalcListSwitch* Phase READ Phase WRITE SetPhase)
    Q_PROPERTY(TCalcListSwitch* GasMedium READ GasMedium WRITE SetGasMedium)
    Q_PROPERTY(TCalcListSwitch* LiqMedium READ LiqMedium WRITE SetLiqMedium)

public:
    // Creates the converter and the shared items and fills the switch captions, but does not build
    // the parameter list. A derived class does that once its own items exist, as TCMAllFlow does.
    explicit TCMCustomFlow(QObject* AOwner = nullptr);
    // Switches the module off before the converter goes.
    ~TCMCustomFlow() override;

    // The converter stays the property of the module and ends with it, so a caller must neither
    // delete it nor keep the pointer longer than the module.
    TQmQnQv* QmQnQv() const { return fQmQnQv; }

    TInOutParameter* Qm() const { return fQm; }
    // Stores the pointer alone, as the other setters of both classes do: the item held before is
    // not deleted, and its captions and settings are not carried over. The new item must not be
    // null, because TCMAllFlow::Calculate uses the items unchecked.
    void SetQm(TInOutParameter* Value) { fQm = Value; }
    TInOutParameter* Qn() const { return fQn; }
    void SetQn(TInOutParameter* Value) { fQn = Value; }
    TInOutParameter* Qv() const { return fQv; }
    void SetQv(TInOutParameter* Value) { fQv = Value; }
    TInputParameter* Rho() const { return fRho; }
    void SetRho(TInputParameter* Value) { fRho = Value; }
    TInputParameter* RhoN() const { return fRhoN; }
    void SetRhoN(TInputParameter* Value) { fRhoN = Value; }
    TInputParameter* RhoNL() const { return fRhoNL; }
    void SetRhoNL(TInputParameter* Value) { fRhoNL = Value; }
    TCalcListSwitch* QmOrQv() const { return fQmOrQv; }
    void SetQmOrQv(TCalcListSwitch* Value) { fQmOrQv = Value; }
    TCalcListSwitch* Phase() const { return fPhase; }
    void SetPhase(TCalcListSwitch* Value) { fPhase = Value; }
    TCalcListSwitch* GasMedium() const { return fGasMedium; }
    void SetGasMedium(TCalcListSwitch* Value) { fGasMedium = Value; }
    TCalcListSwitch* LiqMedium() const { return fLiqMedium; }
    void SetLiqMedium(TCalcListSwitch* Value) { fLiqMedium = Value; }

protected:
    // Created in the constructor and deleted in the destructor; derived classes write to it and
    // read from it.
    TQmQnQv* fQmQnQv;
    // The one flow form that applies to every phase and medium.
    TInOutParameter* fQm;
    // In TCMAllFlow the volume flow of dry gas at standard conditions, and of liquid or vapour
    // with lmLiquidStd.
    TInOutParameter* fQn;
    // Takes the place of the normal flows whenever the medium is given at its operating state.
    TInOutParameter* fQv;
    TInputParameter* fRho;
    // Density at standard conditions for every phase but liquid, which has fRhoNL.
    TInputParameter* fRhoN;
    TInputParameter* fRhoNL;
    // Chooses between mass and volume input, except for moist gas at normal conditions, where
    // fQmOrQvMoist decides.
    TCalcListSwitch* fQmOrQv;
    TCalcListSwitch* fPhase;
    // Has an effect only in the gas phase; liquid and vapour follow fLiqMedium.
    TCalcListSwitch* fGasMedium;
    TCalcListSwitch* fLiqMedium;
};

// The whole flow group: normal conditions, moist gas and its normal flows.
// Which forms are in use and which one is the input follows from Phase,
// GasMedium, LiqMedium, QmOrQv and QmOrQvMoist; missing inputs are reported
// by the framework's parameter check.
class TCMAllFlow : public TCMCustomFlow {
    Q_OBJECT
    Q_PROPERTY(
        TCalcListSwitch* StandardConditions READ StandardConditions WRITE SetStandardConditions)
    Q_PROPERTY(TCalcListSwitch* QmOrQvMoist READ QmOrQvMoist WRITE SetQmOrQvMoist)
    Q_PROPERTY(TInOutParameter* QnTr READ QnTr WRITE SetQnTr)
    Q_PROPERTY(TInOutParameter* QnF READ QnF WRITE SetQnF)
    Q_PROPERTY(TInputParameter* p1 READ p1 WRITE Setp1)
    Q_PROPERTY(TInputParameter* t1 READ t1 WRITE Sett1)
    Q_PROPERTY(TInputParameter* z1 READ z1 WRITE Setz1)
    Q_PROPERTY(TInputParameter* zn READ zn WRITE Setzn)
    Q_PROPERTY(TInputParameter* PhiRel READ PhiRel WRITE SetPhiRel)
    Q_PROPERTY(TInputParameter* pvw1 READ pvw1 WRITE Setpvw1)
    Q_PROPERTY(TInputParameter* TN0 READ TN0 WRITE SetTN0)
    Q_PROPERTY(TInputParameter* PN0 READ PN0 WRITE SetPN0)

public:
    // Q_INVOKABLE lets Qt's meta-object system construct the module by QMetaObject::newInstance.
    Q_INVOKABLE explicit TCMAllFlow(QObject* AOwner = nullptr);
    ~TCMAllFlow() override;

    // Returns nothing: the results land in the flow items that are not the input.
    void Calculate() override;

    TCalcListSwitch* StandardConditions() const { return fStandardConditions; }
    void SetStandardConditions(TCalcListSwitch* Value) { fStandardConditions = Value; }
    TCalcListSwitch* QmOrQvMoist() const { return fQmOrQvMoist; }
    void SetQmOrQvMoist(TCalcListSwitch* Value) { fQmOrQvMoist = Value; }
    TInOutParameter* QnTr() const { return fQnTr; }
    void SetQnTr(TInOutParameter* Value) { fQnTr = Value; }
    TInOutParameter* QnF() const { return fQnF; }
    void SetQnF(TInOutParameter* Value) { fQnF = Value; }
    TInputParameter* p1() const { return fp1; }
    void Setp1(TInputParameter* Value) { fp1 = Value; }
    TInputParameter* t1() const { return ft1; }
    void Sett1(TInputParameter* Value) { ft1 = Value; }
    TInputParameter* z1() const { return fz1; }
    void Setz1(TInputParameter* Value) { fz1 = Value; }
    TInputParameter* zn() const { return fzn; }
    void Setzn(TInputParameter* Value) { fzn = Value; }
    TInputParameter* PhiRel() const { return fPhiRel; }
    void SetPhiRel(TInputParameter* Value) { fPhiRel = Value; }
    TInputParameter* pvw1() const { return fpvw1; }
    void Setpvw1(TInputParameter* Value) { fpvw1 = Value; }
    TInputParameter* TN0() const { return fTN0; }
    void SetTN0(TInputParameter* Value) { fTN0 = Value; }
    TInputParameter* PN0() const { return fPN0; }
    void SetPN0(TInputParameter* Value) { fPN0 = Value; }

private:
    // Starts at sc0DegC; fTN0 and fPN0 have an influence only while this stands at user-defined
    // conditions.
    TCalcListSwitch* fStandardConditions;
    TCalcListSwitch* fQmOrQvMoist;
    // With fQnF one of the two normal flows of moist gas. Entering either gives the other and the
    // mass flow; entering the mass flow gives both.
    TInOutParameter* fQnTr;
    TInOutParameter* fQnF;
    TInputParameter* fp1;
    TInputParameter* ft1;
    TInputParameter* fz1;
    TInputParameter* fzn;
    TInputParameter* fPhiRel;
    TInputParameter* fpvw1;
    TInputParameter* fTN0;
    TInputParameter* fPN0;
};
