// The blow-off noise as a step of the safety-valve document: the valve's
// state goes into the noise engine, the sound power and the sound pressure
// at 1 m come back.
#pragma once

#include "core/framework/CompCalcLink.h"

class tSoundSIV;

Q_MOC_INCLUDE("core/framework/CompCalcLinkParamKinds.h")
Q_MOC_INCLUDE("core/framework/CompCalcLinkSwitches.h")
Q_MOC_INCLUDE("core/framework/CompCalcLinkMultiSwitches.h")

// name, class and quantity (0 for switches), in the order of creation
#define SOUND_ITEMS(X)                                                                             \
    X(CalculatedPhase, TCalcListSwitch, 0)                                                         \
    X(Norm, TCalcListSwitch, 0)                                                                    \
    X(Qmmax, TInputParameter, qMassFlowrate)                                                       \
    X(T1, TInputParameter, qTemperature)                                                           \
    X(DN2, TInputParameter, qNominalDiameter)                                                      \
    X(Rho1, TInputParameter, qDensity)                                                             \
    X(Rho2, TInputParameter, qDensity)                                                             \
    X(cfOut, TInputParameter, qVelocity)                                                           \
    X(p1, TInputParameter, qPressureBar)                                                           \
    X(pu, TInputParameter, qPressureBar)                                                           \
    X(p0a, TInputParameter, qPressureBar)                                                          \
    X(M, TInputParameter, qMolarMass)                                                              \
    X(UsePipe, TCalcSwitch, 0)                                                                     \
    X(Lw, TOutputParameter, qWeightSoundPress)                                                     \
    X(LA, TOutputParameter, qWeightSoundPress)

class TCMSoundSIV : public TCalcModule {
    Q_OBJECT
#define SOUND_PROPERTY(Name, Class, Quantity) Q_PROPERTY(Class* Name READ Name WRITE Set##Name)
    SOUND_ITEMS(SOUND_PROPERTY)
#undef SOUND_PROPERTY

public:
    Q_INVOKABLE explicit TCMSoundSIV(QObject* AOwner = nullptr);
    ~TCMSoundSIV() override;

    // Only while active.
    void Calculate() override;

    tSoundSIV* SoundSIV() const {
        return fSoundSIV;
    }

#define SOUND_ACCESS(Name, Class, Quantity)                                                        \
    Class* Name() const {                                                                          \
        return f##Name;                                                                            \
    }                                                                                              \
    void Set##Name(Class* Value) {                                                                 \
        f##Name = Value;                                                                           \
    }
    SOUND_ITEMS(SOUND_ACCESS)
#undef SOUND_ACCESS

private:
    tSoundSIV* fSoundSIV;
#define SOUND_FIELD(Name, Class, Quantity) Class* f##Name = nullptr;
    SOUND_ITEMS(SOUND_FIELD)
#undef SOUND_FIELD
    bool fCalculating = false;
};
