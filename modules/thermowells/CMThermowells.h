// The thermowell step module: hands its items to the thermowell value
// object, writes its results back, derives the first section length of a
// free-input geometry, runs the check of the chosen standard (ASME PTC 19.3
// TW-2016, ASME PTC 19.3 of 1974 or DIN 43772) and the completeness checks,
// and keeps only the items of the chosen standard, form and mounting in use.
#pragma once

#include "base/declarations/BasicDecl.h"
#include "core/framework/CompCalcLink.h"

#include <cstdint>
#include <initializer_list>

class TThermowells;

Q_MOC_INCLUDE("core/framework/CompCalcLinkParamKinds.h")
Q_MOC_INCLUDE("core/framework/CompCalcLinkSwitches.h")
Q_MOC_INCLUDE("core/framework/CompCalcLinkMultiSwitches.h")

#define TW_CLASS_In TInputParameter
#define TW_CLASS_Out TOutputParameter
#define TW_CLASS_Mod TModifyParameter
#define TW_CLASS_IO TInOutParameter
#define TW_CLASS_Ovr TOverruleParameter
#define TW_CLASS_LS TCalcListSwitch
#define TW_CLASS_Sw TCalcSwitch

class TCMThermowells : public TCalcModule {
    Q_OBJECT
#define TW_ITEM(Name, Kind, Quantity) Q_PROPERTY(TW_CLASS_##Kind* Name READ Name WRITE Set##Name)
#include "modules/thermowells/CMThermowellsItems.h"
#undef TW_ITEM

public:
    // The items the standard and the form use; also once the document has
    // linked its items, whose flags are then those of the items they show.
    void UpdateItemUse();
    // The velocity from mass flow and pipe bore, or given.
    static constexpr int32_t cFromFlow = 0;
    static constexpr int32_t cVelocityGiven = 1;
    // The geometry typed in or a standardised DIN 43772 form.
    static constexpr int32_t cVariable = 0;
    static constexpr int32_t cStandardised = 1;

    Q_INVOKABLE explicit TCMThermowells(QObject* AOwner = nullptr);
    ~TCMThermowells() override;

    // Only while active.
    void Calculate() override;
    int32_t MessageCalcKind() const override {
        return ckThermowells;
    }
    // A change of the form, the standard or the mounting decides which items are in use.
    void CalcEvent(tCalcEvent Event, TCalcItem* Info) override;

    // The checks of the three standards; each posts its findings, and 1147
    // on Norm when the thermowell conforms.
    void CheckASME1974();
    void CheckDIN2000();
    void CheckASME2016();
    // False when a free-input geometry lacks a section length or diameter.
    bool GetLiOK() const;

    TThermowells* Thermowells() const {
        return fThermowells;
    }

#define TW_ITEM(Name, Kind, Quantity)                                                              \
    TW_CLASS_##Kind* Name() const {                                                                \
        return f##Name;                                                                            \
    }                                                                                              \
    void Set##Name(TW_CLASS_##Kind* Value) {                                                       \
        f##Name = Value;                                                                           \
    }
#include "modules/thermowells/CMThermowellsItems.h"
#undef TW_ITEM

private:
    void CalculateModule();
    void CopyInputs();
    void AssignResults();
    void CheckInputs();

    // Posts No attached to On, naming Named, with the format arguments.
    void Post(int32_t No, TCalcItem* On, std::initializer_list<TCalcItem*> Named,
              std::initializer_list<Rtl::TFormatArg> Args = {});
    // Posts No on X and on Y, each time naming X and Y.
    void PostBoth(int32_t No, TCalcItem* X, TCalcItem* Y,
                  std::initializer_list<Rtl::TFormatArg> Args = {});
    // A value against its limit: 2707 on both when above it, else 2708;
    // nothing when one is missing.
    enum TLimit : uint8_t { lKept, lExceeded, lMissing };
    class TVerdict;
    TLimit CheckLimit(TCalcItem* X, Extended Value, TCalcItem* Y, Extended Limit);
    TThermowells* fThermowells;
    bool fCalculating = false;
#define TW_ITEM(Name, Kind, Quantity) TW_CLASS_##Kind* f##Name = nullptr;
#include "modules/thermowells/CMThermowellsItems.h"
#undef TW_ITEM
};
