// The media the resistor stage tests and the benchmark run a stage with:
// water and air in a 100 mm pipe with a 5 mm steel wall.
#pragma once

#include "modules/throttling/uResistorEngine.h"

namespace ResistorStage {

// Water, 10 t/h from 10 to 8 bar in a 100 mm pipe.
inline void Water(tResistor& e) {
    e.SetPhase(phLiquid);
    e.SetCalculatedPhase(cpLiquid);
    e.Sett1(20);
    e.SetP1(10);
    e.SetP2(8);
    e.SetPv1(0.0234L);
    e.SetPc(220.64L);
    e.SetQm(10000);
    e.SetRho1(998.2L);
    e.Setrho2(998.2L);
    e.SetEta1(1.0E-3L);
    e.SetDNV(100);
    e.SetDN2(100);
    e.Settp(5);
    e.SetcM(5000);
    e.SetrhoM(7800);
    e.SetcF(1480);
}

// Air, 5 t/h from 10 to 5 bar in a 100 mm pipe.
inline void Air(tResistor& e) {
    e.SetPhase(phGas);
    e.SetCalculatedPhase(cpGas);
    e.Sett1(20);
    e.SetP1(10);
    e.SetP2(5);
    e.SetQm(5000);
    e.SetRho1(11.9L);
    e.Setrho2(5.95L);
    e.SetEta1(1.8E-5L);
    e.SetKappa1(1.4L);
    e.Setz1(1);
    e.SetDNV(100);
    e.SetDN2(100);
    e.Settp(5);
    e.SetcM(5000);
    e.SetrhoM(7800);
}

} // namespace ResistorStage
