// The recalculation of a given resistor chain: the pressures along the
// stages for the current flow, forwards from the inlet of a stand-alone
// orifice or backwards from the outlet of a chain behind a valve.
#include "modules/throttling/CMResistor.h"

bool TCMResistor::RecalculateResistors(TEResistorCalcKind /*Kind*/, bool /*Force*/) {
    return false;
}

void TCMResistor::ForwardWalk(int /*n*/) {}

void TCMResistor::BackwardWalk(int /*n*/) {}
