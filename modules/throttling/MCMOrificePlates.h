// The main module of a restriction-orifice document: every item particular
// to restriction orifices on top of the medium, pipe and flow items, the five
// per-stage lists it shares with the resistor module, the outlet state, the
// pressure and flow-state checks, the reactions to item changes, the
// conversion of old files and the search for the number of resistor stages.
#pragma once

#include "base/rtl/Extended.h"
#include "modulebase/CustomMCMSubstancesPipeFlow.h"
#include "modulebase/MainModuleClone.h"
#include "modules/throttling/MCMOrificePlatesKinds.h"

#include <QString>

#include <vector>

class TCalcConnector;
class TCalcItem;
class TCalcParameter;
class TSuperCalcModule;

// The document connects these items by name to the orifice-plate engine
// module, the resistor module, the noise modules, the water injection and
// the mixed density; it reaches the module through its published items.
class TMCMOrificePlates : public TCustomMCMSubstancesPipeFlow {
    Q_OBJECT
#define OP_ITEM(Name, Kind, ...) Q_PROPERTY(FQOP_CLASS_##Kind* Name READ Name WRITE Set##Name)
#include "modules/throttling/MCMOrificePlatesItems.h"
#undef OP_ITEM

public:
    // The position of each item in the table.
    enum TItemNo : int {
#define OP_ITEM(Name, ...) opi##Name,
#include "modules/throttling/MCMOrificePlatesItems.h"
#undef OP_ITEM
        cItemCount
    };

    // The inherited items, the five empty lists, then the items of the
    // table; builds the item list.
    Q_INVOKABLE explicit TMCMOrificePlates(QObject* AOwner = nullptr);
    // Empties the lists and frees the copy of the document; the items go
    // with the module.
    ~TMCMOrificePlates() override;

    // Outlet state, stage lists, utilization and messages of one cycle.
    void Calculate() override;
    void CalcEvent(tCalcEvent Event, TCalcItem* Info) override;
    // Files before 6.0.0.0 held the differential pressure where the
    // permanent pressure loss is now.
    void DoAfterOpen(const QString& FileName, bool Silent) override;

    // With resistors, marks the construction of every stage record as taken over.
    void ApplyResistorConstruction();
    // The item WhatToCalculate selects as the one to compute.
    TCalcParameter* GetTarget() const;
    // The stages one halving of the pressure each asks for, one fewer than
    // the halvings, at least 1; 0 inside a copy, without resistors, for an
    // unknown resistor or an injection nozzle, or without P1 above p2.
    Q_INVOKABLE int GuessNRes() const;
    // Takes away stages on a copy of the document from 9 down to the
    // estimate while its noise and flow state stay acceptable, and sets NRes
    // to one above the count that was not; nothing inside a copy.
    Q_INVOKABLE void DoNResCalculation();

    // The item of a table position; null outside.
    TCalcItem* ItemByNo(int No) const;

#define OP_ITEM(Name, Kind, ...)                                                                   \
    FQOP_CLASS_##Kind* Name() const;                                                               \
    void Set##Name(FQOP_CLASS_##Kind* Value);
#include "modules/throttling/MCMOrificePlatesItems.h"
#undef OP_ITEM

    // Per stage, in calculation units: Kv, bore diameter, number of bores,
    // inlet pressure (one entry more: the outlet pressure of the last
    // stage) and nominal diameter. The document hands these very lists to
    // the resistor module.
    std::vector<Extended>& ResistorKvList() {
        return fResistorKvList;
    }
    std::vector<Extended>& ResistorDList() {
        return fResistorDList;
    }
    std::vector<Extended>& ResistorNList() {
        return fResistorNList;
    }
    std::vector<Extended>& ResistorP1List() {
        return fResistorP1List;
    }
    std::vector<Extended>& ResistorDNList() {
        return fResistorDNList;
    }
    // The copy of the document the stage search made; owned, may be null.
    TSuperCalcModule* GetClone() const {
        return fClone.Get();
    }

    // The rows of the differential pressure and the flow coefficient as the
    // approach asks for them.
    void ShowApproachRows();

private:
    // Stage records into the Kv, bore and bore-count lists; a change reaches
    // CalcEvent as one of kvRes.
    void StoreResistorKvValues();
    // Stage records into the pressure list; the document refreshes its
    // resistors when the stage count has followed.
    void StoreResistorP1Values();
    // The document of the module; null without one.
    TSuperCalcModule* Document() const {
        return fClone.Document();
    }
    // A connector the document publishes under that property; null without.
    TCalcConnector* DocumentConnector(const char* Property) const;
    // The bore and bore-count results of the engine with resistors off only.
    void SwitchEngineResults();
    // The noise modules compute the noise only without resistors.
    void SwitchNoise();
    // The items used with and without resistors.
    void SwitchResistorItems();
    // With resistors the kind of stage calculation decides the target.
    void ApplyResistorDefaults();
    // The pressure-loss messages of a calculation that decides the target.
    void MarkTarget();
    // The flow-state messages and the detail level of the critical pressure difference.
    void CheckFlowState();
    bool IsLiquid() const;

    TCalcItem* fItems[cItemCount] = {};
    std::vector<Extended> fResistorKvList;
    std::vector<Extended> fResistorDList;
    std::vector<Extended> fResistorNList;
    std::vector<Extended> fResistorP1List;
    std::vector<Extended> fResistorDNList;
    TMainModuleClone fClone{this};
    // Set while p2 or Δϖ follows the other.
    bool fDerivingPressure = false;
};
