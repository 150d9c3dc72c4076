// The main module of the depressurisation document: the control-valve items
// and, on top, vessel 1, pipe 1, pipe 2, vessel 2, the calculation type and
// the results. It limits the operating pressure by the pressure governor,
// passes gas properties the user entered on to the valve and to pipe 2, and
// switches items by the vessel and calculation-type switches.
#pragma once

class TCalcMessage;

#include "modules/controlvalves/MCMControlValves.h"

class tZetaModifyParameter;

Q_MOC_INCLUDE("modulebase/UDBZetaInterface.h")

#define DPM_CLASS_In TInputParameter
#define DPM_CLASS_Out TOutputParameter
#define DPM_CLASS_Mod TModifyParameter
#define DPM_CLASS_Ovr TOverruleParameter
#define DPM_CLASS_LS TCalcListSwitch
#define DPM_CLASS_DMS TDataMultiSwitch
#define DPM_CLASS_Sw TCalcSwitch
#define DPM_CLASS_Zeta tZetaModifyParameter

class TCustomMCMDepressure : public TCustomMCM3ControlValves {
    Q_OBJECT
#define DPM_ITEM(Name, Kind, ...) Q_PROPERTY(DPM_CLASS_##Kind* Name READ Name WRITE Set##Name)
#include "modules/depressure/MCMDepressureItems.h"
#undef DPM_ITEM

public:
    // The control-valve items, then the depressurisation's; no item list yet.
    explicit TCustomMCMDepressure(QObject* AOwner = nullptr);
    ~TCustomMCMDepressure() override;

    // Only while active: the results count as outdated, the operating
    // pressure p1V1max, the gas properties handed on, the control-valve
    // calculation, then the messages this document does not want withdrawn
    // and its own parameter checks.
    void Calculate() override;
    // The vessel, calculation-type and governor switches enable and use
    // their items; a change of kvs or of the Kv limit sets kv.
    void CalcEvent(tCalcEvent Event, TCalcItem* Info) override;
    // The control-valve messages, judged at the vessel-2 pressure.
    void CheckMessages(TCalcItem* DNItem, TCalcItem* DN1Item, bool Initializing) override;
    // The control-valve defaults; no governor, no constant-pressure source,
    // no atmosphere.
    void Storno() override;

    // The results shown belong to the current inputs; a change is announced
    // as ceParametersChange.
    bool GetValuesAreUpTodate() const {
        return fValuesAreUpTodate;
    }
    void SetValuesAreUpTodate(bool Value);

#define DPM_ITEM(Name, Kind, ...)                                                                  \
    DPM_CLASS_##Kind* Name() const {                                                               \
        return f##Name;                                                                            \
    }                                                                                              \
    void Set##Name(DPM_CLASS_##Kind* Value) {                                                      \
        f##Name = Value;                                                                           \
    }
#include "modules/depressure/MCMDepressureItems.h"
#undef DPM_ITEM

private:
    static TCalcItem* NoBase() {
        return nullptr;
    }
    // The gas properties of vessel 1 handed to the valve and to pipe 2.
    void PassGasProperties();
    // Messages of the valve calculation that mean nothing for a vessel.
    void WithdrawValveMessages();
    // A missing-input message of an item no field of the window shows, whose
    // input another message of this module asks for.
    bool AskedForElsewhere(const TCalcMessage& Message) const;
    // Vessel 2's pressure and temperature for the atmosphere, where empty.
    void FillAtmosphere();

    bool fValuesAreUpTodate = false;
#define DPM_ITEM(Name, Kind, ...) DPM_CLASS_##Kind* f##Name = nullptr;
#include "modules/depressure/MCMDepressureItems.h"
#undef DPM_ITEM
};

// The registered main module of the depressurisation document.
class TMCMDepressure : public TCustomMCMDepressure {
    Q_OBJECT

public:
    // The items, then the item list.
    Q_INVOKABLE explicit TMCMDepressure(QObject* AOwner = nullptr);
};
