// The main module of the heat-exchanger document: two liquids, medium 1 in
// the tubes (",P"), medium 2 in the shell (",J"), with the switches,
// temperatures, flows, geometry, fouling and results of the exchanger. It
// computes nothing itself; a change of the calculation kind or of the
// entered tube-side quantity switches the document's mode connectors.
#pragma once

#include "modulebase/CustomMCM2Substances.h"

Q_MOC_INCLUDE("core/framework/CompCalcLinkParamKinds.h")
Q_MOC_INCLUDE("core/framework/CompCalcLinkSwitches.h")
Q_MOC_INCLUDE("core/framework/CompCalcLinkMultiSwitches.h")

#define HXM_CLASS_In TInputParameter
#define HXM_CLASS_Out TOutputParameter
#define HXM_CLASS_IO TInOutParameter
#define HXM_CLASS_LS TCalcListSwitch
#define HXM_CLASS_Sw TCalcSwitch

class TMCMHeatExchanger : public TCustomMCM2Substances {
    Q_OBJECT
#define HXM_ITEM(Name, Kind, Quantity, Short, Caption)                                             \
    Q_PROPERTY(HXM_CLASS_##Kind* Name READ Name WRITE Set##Name)
#include "modules/heatexchanger/MCMHeatExchangerItems.h"
#undef HXM_ITEM

public:
    Q_INVOKABLE explicit TMCMHeatExchanger(QObject* AOwner = nullptr);
    ~TMCMHeatExchanger() override;

    // Liquids without change of phase; the medium properties that the
    // calculation kind does not use; no message about the boiling pressures.
    void Calculate() override;
    void CalcEvent(tCalcEvent Event, TCalcItem* Item) override;

#define HXM_ITEM(Name, Kind, Quantity, Short, Caption)                                             \
    HXM_CLASS_##Kind* Name() const { return f##Name; }                                             \
    void Set##Name(HXM_CLASS_##Kind* Value) { f##Name = Value; }
#include "modules/heatexchanger/MCMHeatExchangerItems.h"
#undef HXM_ITEM

    // The mode connectors of the calculation kind and the tube-side input:
    // those that must go off first, then those that must be on.
    void SwitchModeConnectors();
    // The flow connector of the entered flow of the present calculation
    // kind alone; the others off.
    void SwitchFlowConnectors();

private:

#define HXM_ITEM(Name, Kind, Quantity, Short, Caption) HXM_CLASS_##Kind* f##Name = nullptr;
#include "modules/heatexchanger/MCMHeatExchangerItems.h"
#undef HXM_ITEM
};
