// The main module of the pressure-surge document: a liquid, its pipe and
// flow, with the pump, the valve and its closing, the line and the surge
// results. It computes nothing itself; it keeps the medium liquid and lets
// a database valve's Kvs in only while Kvs is entered.
#pragma once

#include "modulebase/CustomMCMSubstancesPipeFlow.h"

class TCalcListSwitch;
class TCalcSwitch;
class TDataMultiSwitch;
class TDNVDataListSwitch;
class TInOutParameter;
class TInputParameter;
class TOutputParameter;
class TOverruleParameter;

Q_MOC_INCLUDE("core/framework/CompCalcLinkParamKinds.h")
Q_MOC_INCLUDE("core/framework/CompCalcLinkSwitches.h")
Q_MOC_INCLUDE("core/framework/CompCalcLinkMultiSwitches.h")
Q_MOC_INCLUDE("core/framework/CompCalcLinkLookupSwitches.h")
Q_MOC_INCLUDE("modulebase/UDBControlValveInterface.h")

#define PSM_CLASS_LS TCalcListSwitch
#define PSM_CLASS_Sw TCalcSwitch
#define PSM_CLASS_VT TDNVDataListSwitch
#define PSM_CLASS_DM TDataMultiSwitch
#define PSM_CLASS_In TInputParameter
#define PSM_CLASS_Ov TOverruleParameter
#define PSM_CLASS_IO TInOutParameter
#define PSM_CLASS_Out TOutputParameter

class TMCMPressureSurge : public TCustomMCMSubstancesPipeFlow {
    Q_OBJECT
#define PSM_ITEM(Name, Kind, ...) Q_PROPERTY(PSM_CLASS_##Kind* Name READ Name WRITE Set##Name)
#include "modules/pressuresurge/MCMPressureSurgeItems.h"
#undef PSM_ITEM

public:
    Q_INVOKABLE explicit TMCMPressureSurge(QObject* AOwner = nullptr);
    ~TMCMPressureSurge() override;

    // Only while active: the medium stays liquid, the database Kvs
    // connector follows the valve choice and the calculated quantity, then
    // the pipe base calculates.
    void Calculate() override;

#define PSM_ITEM(Name, Kind, ...)                                                                  \
    PSM_CLASS_##Kind* Name() const { return f##Name; }                                             \
    void Set##Name(PSM_CLASS_##Kind* Value) { f##Name = Value; }
#include "modules/pressuresurge/MCMPressureSurgeItems.h"
#undef PSM_ITEM

private:
#define PSM_ITEM(Name, Kind, ...) PSM_CLASS_##Kind* f##Name = nullptr;
#include "modules/pressuresurge/MCMPressureSurgeItems.h"
#undef PSM_ITEM
};
