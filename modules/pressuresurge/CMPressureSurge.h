// The pressure-surge step module: copies its items into the engine in the
// engine's units, writes the results back, posts the messages of the
// pressures, the valve and the simulation limits, and offers the engine's
// time series, also converted into the units chosen for the time, the
// flows and the pressure.
#pragma once

#include "core/framework/CompCalcLink.h"
#include "core/framework/PointSeries.h"

#include <cstdint>
#include <initializer_list>

class TPressureSurge;

Q_MOC_INCLUDE("core/framework/CompCalcLinkParamKinds.h")
Q_MOC_INCLUDE("core/framework/CompCalcLinkSwitches.h")
Q_MOC_INCLUDE("core/framework/CompCalcLinkMultiSwitches.h")
Q_MOC_INCLUDE("modulebase/UDBControlValveInterface.h")

class TDNVDataListSwitch;

#define PS_CLASS_VT TDNVDataListSwitch
#define PS_CLASS_LS TCalcListSwitch
#define PS_CLASS_Sw TCalcSwitch
#define PS_CLASS_In TInputParameter
#define PS_CLASS_Ov TOverruleParameter
#define PS_CLASS_IO TInOutParameter
#define PS_CLASS_Out TOutputParameter

class TCMPressureSurge : public TCalcModule {
    Q_OBJECT
#define PS_ITEM(Name, Kind, Quantity) Q_PROPERTY(PS_CLASS_##Kind* Name READ Name WRITE Set##Name)
#include "modules/pressuresurge/CMPressureSurgeItems.h"
#undef PS_ITEM

public:
    Q_INVOKABLE explicit TCMPressureSurge(QObject* AOwner = nullptr);
    ~TCMPressureSurge() override;

    // Only while active.
    void Calculate() override;

    // The values of the three list switches, shared with the main module.
    static void AssignSwitchValues(TCalcListSwitch* CalcKvP1P2, TCalcListSwitch* EnterCf,
                                   TCalcListSwitch* CharacteristicType);

    TPressureSurge* PressureSurge() const { return FPressureSurge; }

    bool GetSeriesValid() const;
    // The engine's series: time in s against m³/h, kg/h and bar.
    const TPointSeries& GetSeriesQv() const;
    const TPointSeries& GetSeriesQm() const;
    const TPointSeries& GetSeriesP() const;
    // The same in the units chosen for Ts1 and for Qv, Qm or P1Max; the
    // engine's series itself while both are the calculation units.
    const TPointSeries& GetSeriesQvDisplay();
    const TPointSeries& GetSeriesQmDisplay();
    const TPointSeries& GetSeriesPDisplay();
    // Rebuild the display copies for a unit number when it differs from the
    // one they were built in: the time's all three, the others their own.
    void SetSeriesTCalcUnitNo(int32_t Value);
    void SetSeriesQvCalcUnitNo(int32_t Value);
    void SetSeriesQmCalcUnitNo(int32_t Value);
    void SetSeriesPCalcUnitNo(int32_t Value);

#define PS_ITEM(Name, Kind, Quantity)                                                              \
    PS_CLASS_##Kind* Name() const { return f##Name; }                                              \
    void Set##Name(PS_CLASS_##Kind* Value) { f##Name = Value; }
#include "modules/pressuresurge/CMPressureSurgeItems.h"
#undef PS_ITEM

private:
    void CalculateModule();
    void Post(int32_t No, std::initializer_list<TCalcItem*> Items);
    void Check(std::initializer_list<TCalcItem*> Items);
    // The copy of an engine series in the units of Ts1 and of Y.
    void Rebuild(TPointSeries& Copy, const TPointSeries& Source, const TCalcParameter* Y,
                 int32_t YUnitNo) const;

    TPressureSurge* FPressureSurge;
    bool fCalculating = false;
    bool FOldUseResolution = false;
    TPointSeries fSeriesQv;
    TPointSeries fSeriesQm;
    TPointSeries fSeriesP;
    // The unit numbers the copies were built in; −1 for none.
    int32_t fSeriesQvCalcUnitNo = -1;
    int32_t fSeriesQmCalcUnitNo = -1;
    int32_t fSeriesPCalcUnitNo = -1;
    int32_t fSeriesTCalcUnitNo = -1;
#define PS_ITEM(Name, Kind, Quantity) PS_CLASS_##Kind* f##Name = nullptr;
#include "modules/pressuresurge/CMPressureSurgeItems.h"
#undef PS_ITEM
};
