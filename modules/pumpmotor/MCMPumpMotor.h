// The main module of the pump-motor document: the medium at the inlet with
// its flow, the pressure rise entered as outlet pressure, pressure increase
// or delivery head, the efficiency, and the outlet state of the real and of
// the isentropic compression.
#pragma once

#include "modulebase/CustomMCMSubstancesFlow.h"

class TCMSubstances;

class TMCMPumpMotor : public TCustomMCMSubstancesFlow {
    Q_OBJECT
    Q_PROPERTY(TCalcListSwitch* dpInput READ dpInput WRITE SetdpInput)
    Q_PROPERTY(TOutputParameter* t2 READ t2 WRITE Sett2)
    Q_PROPERTY(TOutputParameter* t2s READ t2s WRITE Sett2s)
    Q_PROPERTY(TInOutParameter* p2 READ p2 WRITE Setp2)
    Q_PROPERTY(TInOutParameter* sl READ sl WRITE Setsl)
    Q_PROPERTY(TOverruleParameter* rho2 READ rho2 WRITE Setrho2)
    Q_PROPERTY(TOverruleParameter* h2 READ h2 WRITE Seth2)
    Q_PROPERTY(TOverruleParameter* h2s READ h2s WRITE Seth2s)
    Q_PROPERTY(TOverruleParameter* s2 READ s2 WRITE Sets2)
    Q_PROPERTY(TInOutParameter* Dp READ Dp WRITE SetDp)
    Q_PROPERTY(TInputParameter* Eta READ Eta WRITE SetEta)
    Q_PROPERTY(TOutputParameter* dH READ dH WRITE SetdH)
    Q_PROPERTY(TOutputParameter* P READ P WRITE SetP)
    Q_PROPERTY(TOutputParameter* PTip1 READ PTip1 WRITE SetPTip1)
    Q_PROPERTY(TOutputParameter* PTip2 READ PTip2 WRITE SetPTip2)
    Q_PROPERTY(tCalcString* PTip1Motor READ PTip1Motor WRITE SetPTip1Motor)
    Q_PROPERTY(tCalcString* PTip2Motor READ PTip2Motor WRITE SetPTip2Motor)

public:
    // Standard gravity, m/s².
    static constexpr Extended cG = 9.80665L;
    // Pa per bar.
    static constexpr Extended cPaPerBar = 100000;

    Q_INVOKABLE explicit TMCMPumpMotor(QObject* AOwner = nullptr);
    ~TMCMPumpMotor() override;

    void Calculate() override;

    bool IsLiquid() const;
    bool IsTwoPhase() const;
    // The item of the pressure rise chosen by dpInput becomes the input and
    // the other two follow; the delivery head holds for a liquid only.
    void Calculatep2();

#define PM_ACCESS(Type, Name, Field)                                                               \
    Type* Name() const { return Field; }                                                           \
    void Set##Name(Type* Value) { Field = Value; }
    PM_ACCESS(TCalcListSwitch, dpInput, fdpInput)
    PM_ACCESS(TOutputParameter, t2, ft2)
    PM_ACCESS(TOutputParameter, t2s, ft2s)
    PM_ACCESS(TInOutParameter, p2, fp2)
    PM_ACCESS(TInOutParameter, sl, fsl)
    PM_ACCESS(TOverruleParameter, rho2, frho2)
    PM_ACCESS(TOverruleParameter, h2, fh2)
    PM_ACCESS(TOverruleParameter, h2s, fh2s)
    PM_ACCESS(TOverruleParameter, s2, fs2)
    PM_ACCESS(TInOutParameter, Dp, FDp)
    PM_ACCESS(TInputParameter, Eta, FEta)
    PM_ACCESS(TOutputParameter, dH, FdH)
    PM_ACCESS(TOutputParameter, P, FP)
    PM_ACCESS(TOutputParameter, PTip1, FPTip1)
    PM_ACCESS(TOutputParameter, PTip2, FPTip2)
    // The efficiency class and pole counts the standard motor table holds
    // for each proposal.
    PM_ACCESS(tCalcString, PTip1Motor, FPTip1Motor)
    PM_ACCESS(tCalcString, PTip2Motor, FPTip2Motor)
#undef PM_ACCESS

    // The isentropic and the real outlet temperature at p2.
    void CalculateOutlet();

private:
    // The medium module of the document's inlet state; nullptr outside a
    // medium document.
    TCMSubstances* InletMedium() const;
    void SetDetailLevels();

    TCalcListSwitch* fdpInput = nullptr;
    TInOutParameter* FDp = nullptr;
    TInputParameter* FEta = nullptr;
    TOutputParameter* FP = nullptr;
    TOutputParameter* FdH = nullptr;
    TOutputParameter* FPTip1 = nullptr;
    TOutputParameter* FPTip2 = nullptr;
    tCalcString* FPTip1Motor = nullptr;
    tCalcString* FPTip2Motor = nullptr;
    TOverruleParameter* fs2 = nullptr;
    TInOutParameter* fp2 = nullptr;
    TInOutParameter* fsl = nullptr;
    TOverruleParameter* frho2 = nullptr;
    TOutputParameter* ft2 = nullptr;
    TOutputParameter* ft2s = nullptr;
    TOverruleParameter* fh2 = nullptr;
    TOverruleParameter* fh2s = nullptr;
};
