// The document base of the safety-valve and rupture-disc documents: the
// shared two-phase functions ask it for isentropic states of its medium
// without knowing which of the two documents they serve. A document that
// does not override one of the three raises the abstract-call error there.
#pragma once

#include "base/rtl/Extended.h"
#include "modulebase/CustomSCMSubstancesPipeFlow.h"

class TCCMSubstances2nd;

class TSCMSiRd : public TCustomSCMSubstancesPipeFlow {
    Q_OBJECT

public:
    explicit TSCMSiRd(QObject* AOwner = nullptr);

    // Density and temperature after an isentropic expansion to p (bar, °C,
    // kg/m³); s1 the inlet entropy, s2 that of a mixture's second substance.
    // rhoS is undefined when the property engine fails.
    virtual void CalculateRhoIsentrop2(Extended& rhoS, Extended& t, Extended p, Extended s1,
                                       Extended s2);
    // The same for the second (vapour or gas) substance at entropy s.
    virtual void CalculateRhoIsentropV(Extended& rhoS, Extended& t, Extended p, Extended s);
    // Whether s1 and s2 are the entropies of the state (t, p) with the vapour
    // pressure pv.
    virtual bool CheckEntropy(Extended t, Extended p, Extended pv, Extended s1, Extended s2);

protected:
    // What both documents do in these operations. TwoFluids: the fluid state
    // is a liquid with the gas of a second substance, whose mass fraction is
    // xMv1 and whose states the compound Second computes.
    void MixtureRhoIsentrop(Extended& rhoS, Extended& t, Extended p, Extended s1, Extended s2,
                            bool TwoFluids, Extended xMv1);
    static void SecondRhoIsentrop(TCCMSubstances2nd* Second, Extended& rhoS, Extended& t,
                                  Extended p, Extended s);
    bool EntropiesMatch(Extended t, Extended p, Extended pv, Extended s1, Extended s2,
                        bool TwoFluids, TCCMSubstances2nd* Second);
};
