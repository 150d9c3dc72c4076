// The wall-thickness step module: copies its items into the wall-thickness
// engine, reads the results back, keeps only the items of the chosen
// standard, load and pipe form in use and posts the messages of the
// standard. Under EN 13480 with the wall thickness given, TP is the input and
// N the computed number of load cycles; otherwise the reverse.
#pragma once

#include "base/declarations/BasicDecl.h"
#include "core/framework/CompCalcLink.h"

#include <cstdint>
#include <initializer_list>

class TWallThickness;

Q_MOC_INCLUDE("core/framework/CompCalcLinkParamKinds.h")
Q_MOC_INCLUDE("core/framework/CompCalcLinkSwitches.h")
Q_MOC_INCLUDE("core/framework/CompCalcLinkMultiSwitches.h")
Q_MOC_INCLUDE("modulebase/UDBMaterialInterface.h")

class TMatDataMultiSwitch;

#define WT_CLASS_In TInputParameter
#define WT_CLASS_Out TOutputParameter
#define WT_CLASS_IO TInOutParameter
#define WT_CLASS_Ovr TOverruleParameter
#define WT_CLASS_LS TCalcListSwitch
#define WT_CLASS_Sw TCalcSwitch
#define WT_CLASS_Mat TMatDataMultiSwitch

class TCMWallThickness : public TCalcModule {
    Q_OBJECT
#define WT_ITEM(Name, Kind, Quantity) Q_PROPERTY(WT_CLASS_##Kind* Name READ Name WRITE Set##Name)
#include "modules/wallthickness/CMWallThicknessItems.h"
#undef WT_ITEM

public:
    Q_INVOKABLE explicit TCMWallThickness(QObject* AOwner = nullptr);
    ~TCMWallThickness() override;

    // Only while active.
    void Calculate() override;
    int32_t MessageCalcKind() const override {
        return ckWallThickness;
    }

    // The item use and the messages of each group of standards.
    void CalculateDIN2413();
    void CalculateEN13480();
    void CalculateASMEB31aAPI521();

    TWallThickness* WallThickness() const { return FWallThickness; }
    // Whether the wall thickness is the input and N the result.
    bool WallThicknessGiven() const;

#define WT_ITEM(Name, Kind, Quantity)                                                              \
    WT_CLASS_##Kind* Name() const { return f##Name; }                                              \
    void Set##Name(WT_CLASS_##Kind* Value) { f##Name = Value; }
#include "modules/wallthickness/CMWallThicknessItems.h"
#undef WT_ITEM

private:
    // How a time-dependent strength enters: shown, and a missing one reported.
    struct TCreepUse {
        bool Used = true;
        bool Asked = false;
    };
    // The creep strength at T counts within the creep range of a material
    // from the database (missing there, it is reported), never below it,
    // and wherever the user gives one; without such a material it is offered
    // but not asked for.
    TCreepUse CreepUse(const TCalcParameter* Strength, Extended T) const;
    // The rules but EN 13480's for austenitic steel with A >= 35 % take the
    // specified minimum tensile strength at room temperature: Rm,20 stands
    // in where the material gives no Rm at T1.
    bool TensileStrengthAt20() const;
    // Rm, or Rm,20 standing in for it.
    TCalcParameter* TensileStrength() const;
    // EN 13480's time-independent design stress has the proof strength its
    // steel type needs (at T1 or, with the items at 20 °C, at 20 °C).
    bool ProofStrengthGiven(const TCalcParameter* Rp02, const TCalcParameter* Rp10) const;
    void CalculateModule();
    void CopyInputs();
    void AssignResults();
    void Post(int32_t No, std::initializer_list<TCalcItem*> Items);
    void Use(std::initializer_list<TCalcItem*> Items, bool Value);
    void Check(std::initializer_list<TCalcItem*> Items, bool ShowCalculationFails = false);
    bool HasErrors() const { return GetErrorCount() > 0; }

    TWallThickness* FWallThickness;
    bool fCalculating = false;
    TCreepUse fSrTtUse, fSrTt20Use;
    bool fRmAt20 = false;
#define WT_ITEM(Name, Kind, Quantity) WT_CLASS_##Kind* f##Name = nullptr;
#include "modules/wallthickness/CMWallThicknessItems.h"
#undef WT_ITEM
};
