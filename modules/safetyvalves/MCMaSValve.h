// The main module of the safety-valve entry document: every item of one
// valve of the safety-valve database while the database editor enters,
// changes or copies it, and the calculation that keeps the entries
// consistent (which curves exist, which texts are shown, the set-pressure
// range). It sizes nothing.
#pragma once

#include "core/framework/CompCalcLinkModules.h"
#include "modules/safetyvalves/UDBSafetyValvesInterface.h"

#include <QString>

#include <cstdint>

class TCalcListSwitch;
class TCalcRelevantString;
class TCalcSwitch;
class TDataListSwitch;
class TDataMultiSwitch;
class TInputParameter;
class tCalcString;

Q_MOC_INCLUDE("core/framework/CompCalcLinkItems.h")
Q_MOC_INCLUDE("core/framework/CompCalcLinkParamKinds.h")
Q_MOC_INCLUDE("core/framework/CompCalcLinkSwitches.h")
Q_MOC_INCLUDE("core/framework/CompCalcLinkMultiSwitches.h")

class TMCMaSValve : public TMainCalcModule {
    Q_OBJECT
#define SE_ITEM(Name, Kind, ...) Q_PROPERTY(SE_CLASS_##Kind* Name READ Name WRITE Set##Name)
#include "modules/safetyvalves/MCMaSValveItems.h"
#undef SE_ITEM

public:
    // The set-pressure range is empty.
    static constexpr int32_t cMsgPressureRange = 1803;

    Q_INVOKABLE explicit TMCMaSValve(QObject* AOwner = nullptr);
    ~TMCMaSValve() override;

    // Nothing while inactive; the values it sets itself start no second pass.
    void Calculate() override;

    // The curve kind whose function switch has exactly that name (letter
    // case counts); aw2Undef for any other text.
    teAWs2 GetAW2ByName(const QString& Name) const;
    // The name of the kind's function switch; empty for aw2Undef.
    QString GetNameByAW2(teAWs2 Kind) const;
    // The function switch of a curve kind; null for aw2Undef.
    TCalcSwitch* CurveSwitch(teAWs2 Kind) const;
    // The valve record the A0orD0 switch carries; never null.
    tSIVDescription2* GetSIVDescription() const;

#define SE_ITEM(Name, Kind, ...)                                                                   \
    SE_CLASS_##Kind* Name() const {                                                                \
        return f##Name;                                                                            \
    }                                                                                              \
    void Set##Name(SE_CLASS_##Kind* Value) {                                                       \
        f##Name = Value;                                                                           \
    }
#include "modules/safetyvalves/MCMaSValveItems.h"
#undef SE_ITEM

private:
    void CreateCalcItems();
    void UpdateCurveLists();

#define SE_ITEM(Name, Kind, ...) SE_CLASS_##Kind* f##Name = nullptr;
#include "modules/safetyvalves/MCMaSValveItems.h"
#undef SE_ITEM
    bool fCalculating = false;
};
