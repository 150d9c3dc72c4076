// The pump-motor document: the calculation of kind "PumpMotor" (files
// ".PMO"). For a pump or a blower it computes the power demand and proposes
// standard motors; it completes the pressure rise, the delivery head and the
// outlet temperatures of the real and of the isentropic compression.
#pragma once

#include "modulebase/CustomSCMSubstancesFlow.h"
#include "modules/pumpmotor/CMPumpMotor.h"
#include "modules/pumpmotor/MCMPumpMotor.h"

class TCCMSubstancesOut;
class TCalcConnector;
class TCalcSource;
struct TClassInfo;

Q_MOC_INCLUDE("modulebase/CCMSubstancesOutlet.h")

class TSCMPumpMotor : public TCustomSCMSubstancesFlow {
    Q_OBJECT
    Q_PROPERTY(TCalcListSwitch* dpInput READ dpInput WRITE SetdpInput)
    Q_PROPERTY(TInOutParameter* Dp READ Dp WRITE SetDp)
    Q_PROPERTY(TInputParameter* Eta READ Eta WRITE SetEta)
    Q_PROPERTY(TOutputParameter* t2 READ t2 WRITE Sett2)
    Q_PROPERTY(TOutputParameter* t2s READ t2s WRITE Sett2s)
    Q_PROPERTY(TInOutParameter* p2 READ p2 WRITE Setp2)
    Q_PROPERTY(TInOutParameter* sl READ sl WRITE Setsl)
    Q_PROPERTY(TOverruleParameter* rho2 READ rho2 WRITE Setrho2)
    Q_PROPERTY(TOverruleParameter* h2 READ h2 WRITE Seth2)
    Q_PROPERTY(TOverruleParameter* h2s READ h2s WRITE Seth2s)
    Q_PROPERTY(TOverruleParameter* s2 READ s2 WRITE Sets2)
    Q_PROPERTY(TOutputParameter* dH READ dH WRITE SetdH)
    Q_PROPERTY(TOutputParameter* P READ P WRITE SetP)
    Q_PROPERTY(TOutputParameter* PTip1 READ PTip1 WRITE SetPTip1)
    Q_PROPERTY(TOutputParameter* PTip2 READ PTip2 WRITE SetPTip2)
    Q_PROPERTY(tCalcString* PTip1Motor READ PTip1Motor WRITE SetPTip1Motor)
    Q_PROPERTY(tCalcString* PTip2Motor READ PTip2Motor WRITE SetPTip2Motor)

public:
    Q_INVOKABLE explicit TSCMPumpMotor(QObject* AOwner = nullptr);
    ~TSCMPumpMotor() override;

    static const TClassInfo* ClassInfo();

    QString FileExtension() const override;
    QString GetModuleId() const override;
    QString HelpFileName() const override;
    QString Fq4FileName() const override;
    QString ModuleDescription() const override;

    void Init() override;
    // The pressure increase and the mass flow are entered, a dry gas with
    // its molar mass, no message on a change of phase.
    void Storno() override;
    // The standard motor table was edited: the motors are selected again
    // and the document recalculates.
    void DataBaseHasChanged();

    TMCMPumpMotor* MCMPumpMotor() const { return FMCMPumpMotor; }
    TCMPumpMotor* CMPumpMotor() const { return FCMPumpMotor; }
    TCCMSubstancesOut* CCMSubstancesOut() const { return FCCMSubstancesOut; }
    TCCMSubstancesOut* CCMSubstancesIso() const { return FCCMSubstancesIso; }
    TCalcConnector* CalcConnectorMain() const { return FCalcConnectorMain; }

#define PM_ITEM(Type, Name)                                                                        \
    Type* Name() const { return FMCMPumpMotor->Name(); }                                           \
    void Set##Name(Type* Value) { FMCMPumpMotor->Set##Name(Value); }
    PM_ITEM(TCalcListSwitch, dpInput)
    PM_ITEM(TInOutParameter, Dp)
    PM_ITEM(TInputParameter, Eta)
    PM_ITEM(TOutputParameter, t2)
    PM_ITEM(TOutputParameter, t2s)
    PM_ITEM(TInOutParameter, p2)
    PM_ITEM(TInOutParameter, sl)
    PM_ITEM(TOverruleParameter, rho2)
    PM_ITEM(TOverruleParameter, h2)
    PM_ITEM(TOverruleParameter, h2s)
    PM_ITEM(TOverruleParameter, s2)
    PM_ITEM(TOutputParameter, dH)
    PM_ITEM(TOutputParameter, P)
    PM_ITEM(TOutputParameter, PTip1)
    PM_ITEM(TOutputParameter, PTip2)
    PM_ITEM(tCalcString, PTip1Motor)
    PM_ITEM(tCalcString, PTip2Motor)
#undef PM_ITEM

private:
    TMCMPumpMotor* FMCMPumpMotor = nullptr;
    TCMPumpMotor* FCMPumpMotor = nullptr;
    TCCMSubstancesOut* FCCMSubstancesOut = nullptr;
    TCCMSubstancesOut* FCCMSubstancesIso = nullptr;
    TCalcSource* FCalcSourceCMPumpMotor = nullptr;
    TCalcConnector* FCalcConnectorMain = nullptr;
};
