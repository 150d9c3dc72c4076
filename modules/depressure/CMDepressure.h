// The step module of the vessel depressurisation: mirror items of the
// vessel, pipe and process inputs and of the results, which the document's
// connector feeds from the main module. It computes nothing; its
// calculation posts the plausibility messages of the depressurisation.
#pragma once

#include "core/framework/CompCalcLink.h"

Q_MOC_INCLUDE("core/framework/CompCalcLinkParamKinds.h")
Q_MOC_INCLUDE("core/framework/CompCalcLinkSwitches.h")
Q_MOC_INCLUDE("core/framework/CompCalcLinkMultiSwitches.h")

#define CMDP_CLASS_In TInputParameter
#define CMDP_CLASS_Out TOutputParameter
#define CMDP_CLASS_Mod TModifyParameter
#define CMDP_CLASS_LS TCalcListSwitch
#define CMDP_CLASS_Sw TCalcSwitch

// The items in the order of creation: name, kind, quantity. Names are the
// keys the document's connector reaches.
#define CMDP_ITEMS(X)                                                                              \
    X(Phase, LS, 0)                                                                                \
    X(Len1, In, qLengthM)                                                                          \
    X(dH1, In, qLengthM)                                                                           \
    X(Zeta1, In, qNoUnitPositive)                                                                  \
    X(p1V1, In, qPressureBar)                                                                      \
    X(K1, Mod, qLengthMM)                                                                          \
    X(Dip1, Mod, qNominalDiameter)                                                                 \
    X(Len2, In, qLengthM)                                                                          \
    X(dH2, In, qLengthM)                                                                           \
    X(Zeta2, In, qNoUnitPositive)                                                                  \
    X(p2V2, In, qPressureBar)                                                                      \
    X(K, Mod, qLengthMM)                                                                           \
    X(Dip, Mod, qNominalDiameter)                                                                  \
    X(CalcType, LS, 0)                                                                             \
    X(p2v2Calc, In, qPressureBar)                                                                  \
    X(Vol1, In, qVolume)                                                                           \
    X(Vol2, In, qVolume)                                                                           \
    X(pump, Sw, 0)                                                                                 \
    X(atmosphere, Sw, 0)                                                                           \
    X(ki, In, qFixedPortion)                                                                       \
    X(dpe, In, qPressureDropBar)                                                                   \
    X(Resolution, In, qInteger)                                                                    \
    X(TClose, In, qTime)                                                                           \
    X(Vol1Plus, Out, qVolume)                                                                      \
    X(Vol2Plus, Out, qVolume)                                                                      \
    X(te, Out, qTime)                                                                              \
    X(pe, Out, qPressureBar)                                                                       \
    X(LpAaMax, Out, qWeightSoundPress)                                                             \
    X(qmMax, Out, qMassFlowrate)                                                                   \
    X(MaMax, Out, qNoUnitPositive)                                                                 \
    X(t1e, Out, qTemperature)                                                                      \
    X(t2e, Out, qTemperature)

class TCMDepressure : public TCalcModule {
    Q_OBJECT
#define CMDP_PROPERTY(Name, Kind, Quantity)                                                        \
    Q_PROPERTY(CMDP_CLASS_##Kind* Name READ Name WRITE Set##Name)
    CMDP_ITEMS(CMDP_PROPERTY)
#undef CMDP_PROPERTY

public:
    Q_INVOKABLE explicit TCMDepressure(QObject* AOwner = nullptr);
    ~TCMDepressure() override;

    // Messages 1901 (constant-pressure source and atmosphere both chosen),
    // 1903 (vessel 2 not below vessel 1) and 1904 (a liquid), the missing
    // vessel volumes and the standard checks of the pipe and vessel inputs.
    void Calculate() override;

#define CMDP_ACCESS(Name, Kind, Quantity)                                                          \
    CMDP_CLASS_##Kind* Name() const {                                                              \
        return f##Name;                                                                            \
    }                                                                                              \
    void Set##Name(CMDP_CLASS_##Kind* Value) {                                                     \
        f##Name = Value;                                                                           \
    }
    CMDP_ITEMS(CMDP_ACCESS)
#undef CMDP_ACCESS

private:
#define CMDP_FIELD(Name, Kind, Quantity) CMDP_CLASS_##Kind* f##Name = nullptr;
    CMDP_ITEMS(CMDP_FIELD)
#undef CMDP_FIELD
};
