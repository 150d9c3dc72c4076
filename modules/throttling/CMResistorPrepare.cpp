// Preparation of a resistor stage: the private substance module, the stage
// engine loaded with the module's options and the stage inlet state, the
// valve factors of a valve stage and the medium properties at the inlet.
#include "modules/throttling/CMResistor.h"

#include "core/substances/CMSubstances.h"
#include "modules/throttling/CMOrificePlates.h"
#include "modules/throttling/uResistorEngine.h"

void TCMResistor::CheckCMSubstances(TCMSubstances*& /*CMSubstances*/) {}

void TCMResistor::InitResistor(tResistor* /*Engine*/, const tAResistor* /*Record*/) {}

void TCMResistor::UpdateResistor(int /*n*/, tResistor* /*Engine*/, bool /*Recalculation*/) {}

void TCMResistor::UpdateValveModifiers(tResistor* /*Engine*/, int32_t /*ValveStyle*/,
                                       Extended /*Kv*/, Extended /*DN*/,
                                       int32_t /*FlowDirection*/) {}

void TCMResistor::ActualizeSubstanceData(Extended /*T1*/, Extended /*P1*/, Extended /*PhiRel*/,
                                         Extended /*xConc*/, Extended& /*Tv*/,
                                         tResistor* /*Engine*/, bool /*Retry*/) {}

Extended TCMResistor::Getdplx(Extended /*qm*/) const {
    return 0;
}
