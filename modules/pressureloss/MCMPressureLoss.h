// The main module of the pressure-loss document: every item the user sees
// and the file stores, on top of the medium, pipe and flow items: the line,
// the control of the march, the gas of two-fluid flow, the pump's vessel
// and all results. It switches items by the flow state, the two-phase method
// and the operating mode, and runs every change as a fast pass followed by
// one fine pass.
#pragma once

#include "base/declarations/BasicDecl.h"
#include "modulebase/CustomMCMSubstancesPipeFlow.h"

class TCalcListSwitch;
class TCalcSwitch;
class TDataListSwitch;
class TFluidDataMultiSwitch;
class TInOutParameter;
class TInputParameter;
class TModifyParameter;
class TOutputParameter;
class TOverruleParameter;
class tCalcString;
class tZetaModifyParameter;

Q_MOC_INCLUDE("core/framework/CompCalcLinkParamKinds.h")
Q_MOC_INCLUDE("core/framework/CompCalcLinkSwitches.h")
Q_MOC_INCLUDE("core/framework/CompCalcLinkMultiSwitches.h")
Q_MOC_INCLUDE("core/framework/CompCalcLinkLookupSwitches.h")
Q_MOC_INCLUDE("core/substances/UDBPropertyInterface.h")
Q_MOC_INCLUDE("modulebase/UDBZetaInterface.h")

#define PLM_CLASS_In TInputParameter
#define PLM_CLASS_Out TOutputParameter
#define PLM_CLASS_Mod TModifyParameter
#define PLM_CLASS_IO TInOutParameter
#define PLM_CLASS_Ovr TOverruleParameter
#define PLM_CLASS_LS TCalcListSwitch
#define PLM_CLASS_DLS TDataListSwitch
#define PLM_CLASS_FDS TFluidDataMultiSwitch
#define PLM_CLASS_Sw TCalcSwitch
#define PLM_CLASS_Str tCalcString
#define PLM_CLASS_Zeta tZetaModifyParameter

class TMCMPressureLoss : public TCustomMCMSubstancesPipeFlow {
    Q_OBJECT
#define PLM_ITEM(Name, Kind, ...) Q_PROPERTY(PLM_CLASS_##Kind* Name READ Name WRITE Set##Name)
#include "modules/pressureloss/MCMPressureLossItems.h"
#undef PLM_ITEM

public:
    Q_INVOKABLE explicit TMCMPressureLoss(QObject* AOwner = nullptr);
    ~TMCMPressureLoss() override;

    // Only while active. Unless the fine pass is being started, the pass is
    // a fast one.
    void Calculate() override;
    // After the last calculation of an update cycle: the fine pass, once.
    void DoAfterLastCalculate(bool Initializing) override;
    // The flow state, the two-phase method and the operating mode switch
    // items, captions and the gas connector; a new pipe size, or a new list
    // of resistances, lets the resistances of a size follow the pipe's.
    void CalcEvent(tCalcEvent Event, TCalcItem* Info) override;

    // The substance type of the gas; an outside substance whose library is
    // not allowed counts as stOthers.
    teSubstanceType InternalSubstanceType2() const;
    // The captions of the liquid's items in two-fluid flow, or the medium's.
    void SetTwoFluids(bool Value);
    bool TwoFluids() const {
        return fTwoFluids;
    }
    // The items, captions and gas connector of the chosen flow state; a
    // change of the state applies them, a new document calls it.
    void ApplyFluidState();
    // Set while the fine pass is being started.
    bool FineCalculation() const {
        return fFineCalculation;
    }

#define PLM_ITEM(Name, Kind, ...)                                                                  \
    PLM_CLASS_##Kind* Name() const {                                                               \
        return f##Name;                                                                            \
    }                                                                                              \
    void Set##Name(PLM_CLASS_##Kind* Value) {                                                      \
        f##Name = Value;                                                                           \
    }
#include "modules/pressureloss/MCMPressureLossItems.h"
#undef PLM_ITEM

private:
    // An item without an inherited namesake.
    static TCalcItem* NoBase() {
        return nullptr;
    }
    bool TwoFluidFlow() const;
    // The resistances picked for a nominal size follow the pipe's, while
    // the pipe is given by its class and size.
    void FollowPipeSize();
    // Sigma1 used exactly with the Friedel method in two-fluid flow.
    void UtilizeSigma();
    void CaptionHvs();

    bool fTwoFluids = false;
    bool fFineCalculation = false;
#define PLM_ITEM(Name, Kind, ...) PLM_CLASS_##Kind* f##Name = nullptr;
#include "modules/pressureloss/MCMPressureLossItems.h"
#undef PLM_ITEM
};
