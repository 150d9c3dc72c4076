// Operating points of the reliability tests: a liquid through a standard
// globe valve (trigger row 0: x1 15, x2 25, x3 40, x4 0.7, x5 85, x6 100,
// x7 80 bar/dB) that carries no risk, and a gas through the same valve.
#pragma once

#include "modulebase/uReliability.h"

inline void SetQuietLiquid(tReliability& r) {
    r.SetPhase(phLiquid);
    r.SetValveType(vtGlobe);
    r.SetValveClass(vcStandard);
    r.SetHardClass(haNotHardened);
    r.SetSeat(50);
    r.SetDNV(50);
    r.SetPNV(40);
    r.Setp1(10);
    r.Setp2(5);
    r.Setpv(0.1L);
    r.Setdpc(8);
    r.SetxF(0.5L);
    r.Setzy(0.6L);
    r.SetKcStar(0.7L);
    r.Setkv(50);
    r.Setu1(2);
    r.Setu2(2);
    r.SetuMaxCav(3);
    r.SetuMaxPartCav(5);
    r.SetuMaxNoCav(4);
    r.SetuMaxFlashing(60);
    r.SetLpAe(70);
    r.Setcf2(1400);
    r.SetFlowState(fsNormal);
}

// Superheated, not choked, quiet and slow: no gas risk.
inline void SetQuietGas(tReliability& r) {
    r.SetPhase(phGas);
    r.SetValveType(vtGlobe);
    r.SetValveClass(vcStandard);
    r.SetHardClass(haNotHardened);
    r.SetSeat(100);
    r.SetDNV(100);
    r.SetPNV(40);
    r.Sett1(200);
    r.Settv(100);
    r.Setp1(10);
    r.Setp2(5);
    r.SetxF(0.5L);
    r.SetxCR(0.6L);
    r.SetMa(0.2L);
    r.Setkv(100);
    r.SetW(50);
    r.SetLpAe(80);
    r.SetFlowState(fsNormal);
}
