// The main module of the two-phase control-valve document: the control-valve
// items for the liquid side, the items of the vapour or gas part, the split of
// the mass flow into its parts, the partial results of the hidden liquid and
// vapour documents and the two-phase correction factors. In a two-phase case
// the hidden documents and the correction steps size the valve; this module
// prepares their inputs, carries outlet temperature and flow state between
// them and checks the limits.
#pragma once

#include "modules/controlvalves/MCMControlValves.h"

#include <memory>

class TFluidDataMultiSwitch;
class tCalcString;

#define FQMP_CLASS_Input TInputParameter
#define FQMP_CLASS_InOut TInOutParameter
#define FQMP_CLASS_Overrule TOverruleParameter
#define FQMP_CLASS_Modify TModifyParameter
#define FQMP_CLASS_Output TOutputParameter
#define FQMP_CLASS_Sound tSoundOutputParameter
#define FQMP_CLASS_String tCalcString
#define FQMP_CLASS_Switch TCalcSwitch
#define FQMP_CLASS_List TCalcListSwitch
#define FQMP_CLASS_DataList TDataListSwitch
#define FQMP_CLASS_Fluid TFluidDataMultiSwitch

Q_MOC_INCLUDE("core/substances/UDBPropertyInterface.h")

class TMCMCvMixPhase : public TCustomMCM3ControlValves {
    Q_OBJECT
// moc reads a file once a run: the document's header, which publishes the
// rows itself, keeps them from this class, whose code moc does not write in
// that run.
#if !defined(Q_MOC_RUN) || !defined(MP_TABLE_IN_DOCUMENT)
#define MP_ITEM(Name, Kind, ...) Q_PROPERTY(FQMP_CLASS_##Kind* Name READ Name WRITE Set##Name)
#define MP_ITEM_MODULE MP_ITEM
#include "modules/controlvalves/MCMCvMixPhaseItems.h"
#undef MP_ITEM_MODULE
#undef MP_ITEM
#endif

public:
    static constexpr int cMixItemCount = 172;

    // The control-valve items, the two-phase items, then the item list.
    Q_INVOKABLE explicit TMCMCvMixPhase(QObject* AOwner = nullptr);
    ~TMCMCvMixPhase() override;

#ifndef Q_MOC_RUN
#define MP_ITEM(Name, Kind, ...)                                                                   \
    FQMP_CLASS_##Kind* Name() const;                                                               \
    void Set##Name(FQMP_CLASS_##Kind* Value);
#define MP_ITEM_MODULE MP_ITEM
#include "modules/controlvalves/MCMCvMixPhaseItems.h"
#undef MP_ITEM_MODULE
#undef MP_ITEM
#endif

    // A Phase outside the two two-phase entries: the control-valve
    // calculation. Otherwise the flow split, the outlet temperatures and flow
    // states between the hidden documents, the Kv limits and the two-phase
    // messages (935, 949, 978, 979, 9969); only while active.
    void Calculate() override;
    // A change of Phase between 4 and 5 swaps the connector that feeds the
    // vapour document and the items the vapour document fills.
    void CalcEvent(tCalcEvent Event, TCalcItem* Info) override;
    // Which substance items are used for the chosen phase; never raises.
    void DoAfterCalculate() override;
    void SetxFGforStrokePos(bool CheckAvail) override;
    void SetTwoPhaseDataForStrokePos(bool CheckAvail) override;
    void SetDataForStrokePos(bool CheckAvail) override;
    // QmOrQv is read-only exactly with the single mass flows entered.
    void CheckQmOrQvReadonly() override;
    void PerformOpParameters() override;
    void SetCanBeOverruled() override;

    // Phase 4 or 5.
    bool IsTwoPhase() const;
    // Steps of the two-phase calculation: the Kv limits and the suggested
    // Kvs (935, 949, 9969, the limit items in view), the substances of the
    // parts (978, 979).
    void CheckKvLimits();
    void CheckSubstances();

private:
    TCalcItem* N(const QString& Name) const;
    // By a literal name and the point's suffix, found once per change of
    // the item list.
    TCalcItem* N(const char* Name, int Point = 1) const;
    TCalcParameter* P(const QString& Name) const;
    TCalcParameter* P(const char* Name, int Point = 1) const;
    void CalculateTwoPhase();
    void SplitFlow(int Point);
    std::array<TCalcItem*, cMixItemCount> fMixItems{};
    // The items the two-phase steps find by name on every run, kept for
    // the item lists they come from (MCMCvMixPhase.cpp).
    struct TKept;
    std::unique_ptr<TKept> fKept;
};
