// The density of a two-phase medium at the inlet of a safety valve or
// rupture disc, with the enthalpy difference that goes with it: a step of
// the document around the two-phase correction of the module bases.
#pragma once

#include "core/framework/CompCalcLink.h"

class TCustomMixedPhaseCorr;

Q_MOC_INCLUDE("core/framework/CompCalcLinkParamKinds.h")
Q_MOC_INCLUDE("core/framework/CompCalcLinkMultiSwitches.h")

// name, class and quantity (0 for switches), in the order of creation
#define MIXED_ITEMS(X)                                                                             \
    X(Phase, TCalcListSwitch, 0)                                                                   \
    X(SubstanceType, TCalcListSwitch, 0)                                                           \
    X(SubstancetypeV, TCalcListSwitch, 0)                                                          \
    X(qm, TInputParameter, qMassFlowrate)                                                          \
    X(xMv1, TInputParameter, qPortion)                                                             \
    X(rho1v, TInputParameter, qDensity)                                                            \
    X(rho1l, TInputParameter, qDensity)                                                            \
    X(hv, TInputParameter, qEnthalpy)                                                              \
    X(hl, TInputParameter, qEnthalpy)                                                              \
    X(dhvT, TInputParameter, qEnthalpy)                                                            \
    X(rho1, TOverruleParameter, qDensity)                                                          \
    X(dh, TOverruleParameter, qEnthalpy)

class TCMMixedPhaseSIV : public TCalcModule {
    Q_OBJECT
#define MIXED_PROPERTY(Name, Class, Quantity) Q_PROPERTY(Class* Name READ Name WRITE Set##Name)
    MIXED_ITEMS(MIXED_PROPERTY)
#undef MIXED_PROPERTY

public:
    Q_INVOKABLE explicit TCMMixedPhaseSIV(QObject* AOwner = nullptr);
    ~TCMMixedPhaseSIV() override;

    // Runs whenever called, as the document's cycle calls it.
    void Calculate() override;

    // On: a missing vapour density gives the liquid's (the inlet state);
    // off: it leaves the density undefined (the state at 90 % of it).
    bool GetUseRho1L() const;
    void SetUseRho1L(bool Value);

    TCustomMixedPhaseCorr* MixedPhaseCorr() const {
        return fMixedPhaseCorr;
    }

#define MIXED_ACCESS(Name, Class, Quantity)                                                        \
    Class* Name() const {                                                                          \
        return f##Name;                                                                            \
    }                                                                                              \
    void Set##Name(Class* Value) {                                                                 \
        f##Name = Value;                                                                           \
    }
    MIXED_ITEMS(MIXED_ACCESS)
#undef MIXED_ACCESS

private:
    TCustomMixedPhaseCorr* fMixedPhaseCorr;
#define MIXED_FIELD(Name, Class, Quantity) Class* f##Name = nullptr;
    MIXED_ITEMS(MIXED_FIELD)
#undef MIXED_FIELD
    bool fCalculating = false;
};
