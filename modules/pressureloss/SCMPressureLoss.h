// The pressure-loss document: the pressure loss of a pipe line of given
// length, fittings and height difference, with the gas of two-fluid flow and
// the NPSH of a pump on the line. TSCMPressureLossND can be owned by other
// documents as a flow model; TSCMPressureLoss is the document of files and
// windows.
#pragma once

#include "modulebase/CustomSCMSubstancesPipeFlow.h"
#include "modules/pressureloss/MCMPressureLoss.h"

class TCCMSubstances2nd;
class TCMNPSH;
class TCMPressureLoss;
class TCalcConnector;
class TCalcSource;
struct TClassInfo;

Q_MOC_INCLUDE("modules/pressureloss/CMPressureLoss.h")
Q_MOC_INCLUDE("modules/pressureloss/CMNPSH.h")
Q_MOC_INCLUDE("modulebase/CCMSubstances2nd.h")

class TSCMPressureLossND : public TCustomSCMSubstancesPipeFlow {
    Q_OBJECT
#define PLD_ITEM(Class, Name) Q_PROPERTY(Class* Name READ Name WRITE Set##Name)
#include "modules/pressureloss/SCMPressureLossItems.h"
#undef PLD_ITEM

public:
    // Complete on return: modules, connectors and the defaults of a new
    // calculation.
    Q_INVOKABLE explicit TSCMPressureLossND(QObject* AOwner = nullptr);
    ~TSCMPressureLossND() override;

    void Init() override;
    // Resolution 50 without manual use, the homogeneous two-phase method,
    // single-phase flow and the gas as gas.
    void Storno() override;
    QString FileExtension() const override;
    QString GetModuleId() const override;
    QString HelpFileName() const override;
    QString Fq4FileName() const override;
    QString ModuleDescription() const override;

    // Whether the phase messages of the medium and of the march are posted;
    // an embedding document switches them off.
    bool PhaseCheck() const {
        return FPhaseCheck;
    }
    void SetPhaseCheck(bool Value);

    // Read by the window.
    TCalcListSwitch* GetFluidState() const {
        return FluidState();
    }

    TCCMSubstances2nd* CCMSubstances2nd() const {
        return FCCMSubstances2nd;
    }
    TMCMPressureLoss* MCMPressureLoss() const {
        return FMCMPressureLoss1;
    }
    TCMPressureLoss* CMPressureLoss() const {
        return fCMPressureLoss1;
    }
    TCMNPSH* CMNPSH() const {
        return fCMNPSH1;
    }
    TCalcConnector* CalcConnectorPressureLoss() const {
        return fCalcConnectorPressureLoss1;
    }
    TCalcConnector* CalcConnectorNPSH() const {
        return FCalcConnectorNPSH1;
    }

#define PLD_ITEM(Class, Name)                                                                      \
    Class* Name() const {                                                                          \
        return FMCMPressureLoss1->Name();                                                          \
    }                                                                                              \
    void Set##Name(Class* Value) {                                                                 \
        FMCMPressureLoss1->Set##Name(Value);                                                       \
    }
#include "modules/pressureloss/SCMPressureLossItems.h"
#undef PLD_ITEM

private:
    TCMPressureLoss* fCMPressureLoss1 = nullptr;
    TCMNPSH* fCMNPSH1 = nullptr;
    TMCMPressureLoss* FMCMPressureLoss1 = nullptr;
    TCalcSource* fCalcSourcePressureLoss1 = nullptr;
    TCalcConnector* fCalcConnectorPressureLoss1 = nullptr;
    TCalcSource* FCalcSourceNPSH1 = nullptr;
    TCalcConnector* FCalcConnectorNPSH1 = nullptr;
    TCCMSubstances2nd* FCCMSubstances2nd = nullptr;
    bool FPhaseCheck = true;
};

// The pressure-loss document that the program creates by class name.
class TSCMPressureLoss : public TSCMPressureLossND {
    Q_OBJECT

public:
    Q_INVOKABLE explicit TSCMPressureLoss(QObject* AOwner = nullptr);

    static const TClassInfo* ClassInfo();
};
