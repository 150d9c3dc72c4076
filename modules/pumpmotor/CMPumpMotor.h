// The step module of the pump-motor document: it hands the inlet and outlet
// state, the flow and the efficiency to the power engine and takes back the
// enthalpy increase, the power demand and the two standard motor proposals.
#pragma once

#include "core/framework/CompCalcLink.h"

#include <initializer_list>

// A forward declaration is enough for the pointer held here; the source file includes the full
// type, which new, delete and the engine calls need.
class TPumpMotor;

// The generated meta-object code needs the full types behind the property pointers; these lines
// give them to it without loading the headers on everyone who includes this one.
Q_MOC_INCLUDE("core/framework/CompCalcLinkParamKinds.h")
Q_MOC_INCLUDE("core/framework/CompCalcLinkSwitches.h")
Q_MOC_INCLUDE("core/framework/CompCalcLinkMultiSwitches.h")

class TCMPumpMotor : public TCalcModule {
    Q_OBJECT
    Q_PROPERTY(TInOutParameter* Qm READ Qm WRITE SetQm)
    Q_PROPERTY(TInOutParameter* Rho1 READ Rho1 WRITE SetRho1)
    Q_PROPERTY(TInOutParameter* rho2 READ rho2 WRITE Setrho2)
    Q_PROPERTY(TInputParameter* Eta READ Eta WRITE SetEta)
    Q_PROPERTY(TCalcListSwitch* Phase READ Phase WRITE SetPhase)
    Q_PROPERTY(TCalcListSwitch* CalculatedPhase READ CalculatedPhase WRITE SetCalculatedPhase)
    Q_PROPERTY(TInOutParameter* kappa1 READ kappa1 WRITE Setkappa1)
    Q_PROPERTY(TInputParameter* p2 READ p2 WRITE Setp2)
    Q_PROPERTY(TInputParameter* p1 READ p1 WRITE Setp1)
    Q_PROPERTY(TInOutParameter* h2 READ h2 WRITE Seth2)
    Q_PROPERTY(TInOutParameter* h1 READ h1 WRITE Seth1)
    Q_PROPERTY(TOutputParameter* dH READ dH WRITE SetdH)
    Q_PROPERTY(TOutputParameter* P READ P WRITE SetP)
    Q_PROPERTY(TOutputParameter* PTip1 READ PTip1 WRITE SetPTip1)
    Q_PROPERTY(TOutputParameter* PTip2 READ PTip2 WRITE SetPTip2)
    Q_PROPERTY(tCalcString* PTip1Motor READ PTip1Motor WRITE SetPTip1Motor)
    Q_PROPERTY(tCalcString* PTip2Motor READ PTip2Motor WRITE SetPTip2Motor)

public:
    // Invokable, so that the module can also be created through its meta-object.
    Q_INVOKABLE explicit TCMPumpMotor(QObject* AOwner = nullptr);
    ~TCMPumpMotor() override;

    // Returns without touching the outputs while the module is inactive or a run is already under
    // way, so a call is no guarantee of fresh results.
    void Calculate() override;
    // The standard motor table changed: the proposals are selected again.
    void DataBaseHasChanged();

    // The engine stays owned by the module; the pointer must not be deleted by the caller or kept
    // beyond the module's life.
    TPumpMotor* PumpMotor() const { return FPumpMotor; }

// The setter only swaps the pointer: it neither deletes the previous item nor starts a
// calculation. Calculate uses the items without a null test, so null must not be set before a run.
#define PM_ACCESS(Type, Name, Field)                                                               \
    Type* Name() const { return Field; }                                                           \
    void Set##Name(Type* Value) { Field = Value; }
    // The second argument has to match the property's READ and WRITE names to the letter: rho2
    // yields Setrho2, Rho1 yields SetRho1.
    PM_ACCESS(TInOutParameter, Qm, FQm)
    PM_ACCESS(TInOutParameter, Rho1, FRho1)
    PM_ACCESS(TInOutParameter, rho2, FRho2)
    PM_ACCESS(TInputParameter, Eta, FEta)
    PM_ACCESS(TCalcListSwitch, Phase, FPhase)
    PM_ACCESS(TCalcListSwitch, CalculatedPhase, FCalculatedPhase)
    PM_ACCESS(TInOutParameter, kappa1, Fkappa1)
    PM_ACCESS(TInputParameter, p2, Fp2)
    PM_ACCESS(TInputParameter, p1, Fp1)
    PM_ACCESS(TInOutParameter, h2, Fh2)
    PM_ACCESS(TInOutParameter, h1, Fh1)
    PM_ACCESS(TOutputParameter, dH, FdH)
    PM_ACCESS(TOutputParameter, P, FP)
    PM_ACCESS(TOutputParameter, PTip1, FPTip1)
    PM_ACCESS(TOutputParameter, PTip2, FPTip2)
    PM_ACCESS(tCalcString, PTip1Motor, FPTip1Motor)
    PM_ACCESS(tCalcString, PTip2Motor, FPTip2Motor)
#undef PM_ACCESS

private:
    void Check(std::initializer_list<TCalcItem*> Items);

    // Created in the constructor and deleted in the destructor.
    TPumpMotor* FPumpMotor = nullptr;
    TInOutParameter* FQm = nullptr;
    TInOutParameter* FRho1 = nullptr;
    TInOutParameter* FRho2 = nullptr;
    TInputParameter* FEta = nullptr;
    TCalcListSwitch* FPhase = nullptr;
    // The phase that Calculate goes by; FPhase is not consulted there.
    TCalcListSwitch* FCalculatedPhase = nullptr;
    TInOutParameter* Fkappa1 = nullptr;
    TInputParameter* Fp2 = nullptr;
    TInputParameter* Fp1 = nullptr;
    TInOutParameter* Fh2 = nullptr;
    TInOutParameter* Fh1 = nullptr;
    // This and the three power items below it are overwritten from the engine in each completed
    // run.
    TOutputParameter* FdH = nullptr;
    TOutputParameter* FP = nullptr;
    TOutputParameter* FPTip1 = nullptr;
    TOutputParameter* FPTip2 = nullptr;
    tCalcString* FPTip1Motor = nullptr;
    tCalcString* FPTip2Motor = nullptr;
    // True for the length of a run and set only through the scoped guard in Calculate.
    bool fCalculating = false;
};
