// The main module of the thermodynamics document: the items the document
// publishes, with their captions; it decides which two parameters are the
// inputs, checks that they are there and, after the step module has
// computed, posts the two-phase, triple-point and engine messages.
#pragma once

#include "base/declarations/BasicDecl.h"
#include "core/framework/CompCalcLink.h"
#include "core/substances/uExtSubstances.h"

#include <initializer_list>

class TCMRUB;
class TDataListSwitch;
class TFluidDataMultiSwitch;

Q_MOC_INCLUDE("core/framework/CompCalcLinkParamKinds.h")
Q_MOC_INCLUDE("core/framework/CompCalcLinkSwitches.h")
Q_MOC_INCLUDE("core/framework/CompCalcLinkMultiSwitches.h")
Q_MOC_INCLUDE("core/framework/CompCalcLinkLookupSwitches.h")
Q_MOC_INCLUDE("core/substances/UDBPropertyInterface.h")

// As in CMRUB.h: moc expands the item list only where it is first included.
#define RUB_CLASS_Fl TFluidDataMultiSwitch
#define RUB_CLASS_DL TDataListSwitch
#define RUB_CLASS_LS TCalcListSwitch
#define RUB_CLASS_Sw TCalcSwitch
#define RUB_CLASS_Str tCalcString
#define RUB_CLASS_IO TInOutParameter
#define RUB_CLASS_Out TOutputParameter
#define RUB_CLASS_Mod TModifyParameter

class TMCMRUB : public TMainCalcModule {
    Q_OBJECT
#define RUB_ITEM(Name, Kind, Quantity) Q_PROPERTY(RUB_CLASS_##Kind* Name READ Name WRITE Set##Name)
#define RUB_STEP_ITEM(Name, Kind, Quantity)
#include "modules/thermodynamics/CMRUBItems.h"
#undef RUB_ITEM
#undef RUB_STEP_ITEM

public:
    Q_INVOKABLE explicit TMCMRUB(QObject* AOwner = nullptr);
    ~TMCMRUB() override;

    void Calculate() override;
    void CalcEvent(tCalcEvent Event, TCalcItem* Info) override;
    void Storno() override;
    int32_t MessageCalcKind() const override {
        return ckRUB;
    }
    // The engine's error numbers i as messages -(10000 + i) on Fluidname,
    // when the document's step module has a substance-library engine.
    virtual void CreateRUBMessages();
    // An error on Fluidname when it names a substance that no engine serves
    // or whose engine's library could not be loaded; true when posted.
    bool ReportMissingEngine();

    // The flags and the two input parameters of the chosen pair.
    void CheckInputs();
    bool InputT() const {
        return fInputFlags.fInputT;
    }
    bool InputH() const {
        return fInputFlags.fInputH;
    }
    bool InputS() const {
        return fInputFlags.fInputS;
    }
    bool InputP() const {
        return fInputFlags.fInputP;
    }
    bool InputD() const {
        return fInputFlags.fInputD;
    }
    bool InputV() const {
        return fInputFlags.fInputV;
    }
    bool InputX() const {
        return fInputFlags.fInputX;
    }
    bool InputSat() const {
        return fInputFlags.fInputSat;
    }
    // Null for the saturation line.
    TInOutParameter* InputParameter1() const {
        return FInputParameter1;
    }
    TInOutParameter* InputParameter2() const {
        return FInputParameter2;
    }

    // The range of the second input for iso-line tables.
    Extended UpperBound() const {
        return fUpperBound;
    }
    void SetUpperBound(Extended Value) {
        fUpperBound = Value;
    }
    Extended LowerBound() const {
        return fLowerBound;
    }
    void SetLowerBound(Extended Value) {
        fLowerBound = Value;
    }
    Extended Step() const {
        return fStep;
    }
    void SetStep(Extended Value) {
        fStep = Value;
    }

#define RUB_ITEM(Name, Kind, Quantity)                                                             \
    RUB_CLASS_##Kind* Name() const {                                                               \
        return f##Name;                                                                            \
    }                                                                                              \
    void Set##Name(RUB_CLASS_##Kind* Value) {                                                      \
        f##Name = Value;                                                                           \
    }
#define RUB_STEP_ITEM(Name, Kind, Quantity)
#include "modules/thermodynamics/CMRUBItems.h"
#undef RUB_ITEM
#undef RUB_STEP_ITEM

private:
    void CalculateModule();
    void Post(int32_t No, std::initializer_list<TCalcItem*> Items);
    TCMRUB* StepModule() const;

    Extended fUpperBound, fLowerBound, fStep;
    tInputFlags fInputFlags;
    TInOutParameter* FInputParameter1 = nullptr;
    TInOutParameter* FInputParameter2 = nullptr;

#define RUB_ITEM(Name, Kind, Quantity) RUB_CLASS_##Kind* f##Name = nullptr;
#define RUB_STEP_ITEM(Name, Kind, Quantity)
#include "modules/thermodynamics/CMRUBItems.h"
#undef RUB_ITEM
#undef RUB_STEP_ITEM
};
