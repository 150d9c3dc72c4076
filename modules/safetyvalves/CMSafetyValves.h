// The safety-valve step module: hands its items to the sizing engine on every
// calculation, takes the results back, marks the items in use and their
// detail levels by flow case, and posts the sizing messages. The derived
// module of the document adds the rules of the discharge coefficient in use
// and the back-pressure limits of the valve type.
#pragma once

#include "core/framework/CompCalcLink.h"

#include <cstdint>
#include <initializer_list>

class TDataListSwitch;
class TSIVDataMultiSwitch2;
class tSafetyValves;

Q_MOC_INCLUDE("core/framework/CompCalcLinkParamKinds.h")
Q_MOC_INCLUDE("core/framework/CompCalcLinkSwitches.h")
Q_MOC_INCLUDE("core/framework/CompCalcLinkMultiSwitches.h")
Q_MOC_INCLUDE("core/framework/CompCalcLinkLookupSwitches.h")
Q_MOC_INCLUDE("modules/safetyvalves/UDBSafetyValvesInterface.h")

#define SV_CLASS_In TInputParameter
#define SV_CLASS_Out TOutputParameter
#define SV_CLASS_Mod TModifyParameter
#define SV_CLASS_IO TInOutParameter
#define SV_CLASS_Ovr TOverruleParameter
#define SV_CLASS_LS TCalcListSwitch
#define SV_CLASS_DLS TDataListSwitch
#define SV_CLASS_SIV TSIVDataMultiSwitch2
#define SV_CLASS_Sw TCalcSwitch

class TCustomCMSafetyValves : public TCalcModule {
    Q_OBJECT
#define SV_ITEM(Name, Kind, Quantity) Q_PROPERTY(SV_CLASS_##Kind* Name READ Name WRITE Set##Name)
#include "modules/safetyvalves/CMSafetyValvesItems.h"
#undef SV_ITEM

public:
    // The items without captions, units or defaults: those come from the
    // document's items they are linked to. Builds no parameter list.
    Q_INVOKABLE explicit TCustomCMSafetyValves(QObject* AOwner = nullptr);
    ~TCustomCMSafetyValves() override;

    // Only while active; no exception leaves it.
    void Calculate() override;

    tSafetyValves* SafetyValves() const { return FSafetyValves; }

#define SV_ITEM(Name, Kind, Quantity)                                                              \
    SV_CLASS_##Kind* Name() const {                                                                \
        return f##Name;                                                                            \
    }                                                                                              \
    void Set##Name(SV_CLASS_##Kind* Value) {                                                       \
        f##Name = Value;                                                                           \
    }
#include "modules/safetyvalves/CMSafetyValvesItems.h"
#undef SV_ITEM

protected:
    void Post(int32_t No, std::initializer_list<TCalcItem*> Items);
    void Post(int32_t No, std::initializer_list<TCalcItem*> Items, Extended Argument);
    // Message 1804 at the highest importance, only when the first item's
    // value did not come from the user.
    void CreateMessage1804(std::initializer_list<TCalcItem*> Items);
    void Check(std::initializer_list<TCalcItem*> Items);

#define SV_ITEM(Name, Kind, Quantity) SV_CLASS_##Kind* f##Name = nullptr;
#include "modules/safetyvalves/CMSafetyValvesItems.h"
#undef SV_ITEM

private:
    void TransferInputs();
    void AssignResults();
    void LiquidCase();
    void FlashChecks();
    void GasCase();
    void CommonChecks();
    void FallbackChecks();

    tSafetyValves* FSafetyValves = nullptr;
};

class TCMSafetyValves : public TCustomCMSafetyValves {
    Q_OBJECT

public:
    Q_INVOKABLE explicit TCMSafetyValves(QObject* AOwner = nullptr);

    void Calculate() override;

    // The ratio of back pressure to relieving pressure up to which a valve
    // with bellows keeps its coefficient, from the accumulation in %.
    static Extended BellowsLimit(Extended Accumulation);

private:
    // Shows the given or the limited coefficient; returns the one in use.
    TCalcParameter* ShowCoefficient(TCalcParameter* Given, TCalcParameter* GivenAPI,
                                    TCalcParameter* InUse, Extended EngineGiven,
                                    Extended EngineGivenAPI, Extended EngineInUse);
    // True when the valve type's back-pressure limit is exceeded.
    bool BackPressureChecks();
};
