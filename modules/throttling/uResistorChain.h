// Helpers of the recalculation of a resistor chain behind a throttle: a
// pressure estimation along the chain that gives the stages their start
// pressures and tells whether anything changed since the last run, and an
// iteration controller that holds an inlet pressure which keeps jumping
// between calculation cycles.
//
// Element 0 is the throttle, element i (1 … n − 1) stage i; pressures bar
// (absolute), Kv m³/h.
#pragma once

#include "base/declarations/BasicDecl.h"
#include "base/rtl/Extended.h"

#include <cstddef>
#include <vector>

namespace uResistorChain {
// Kv of stages in series, 1/√(Σ 1/Kvᵢ²) over the available, positive
// entries; undefined when there are none.
Extended SeriesKv(const std::vector<Extended>& Kv);
// Kv of a valve of Kv followed by the chain of KvRes; undefined unless both
// are available and positive.
Extended TotalKv(Extended KvRes, Extended Kv);
// Root-sum-square of the stage pressure drops over the stage inlet
// pressures P1 (the chain outlet last): an entry without an available,
// positive successor counts with its whole pressure.
Extended DpHash(const std::vector<Extended>& P1);
// How much the sound of a stage is lowered by each stage behind it, dB.
Extended StageAttenuation(teResistorType Type);
// The level of a chain whose stages (stage 1 first) have the levels given,
// each lowered by Attenuation for every stage behind it, summed
// energetically; undefined when a level is undefined or there is none.
Extended ChainLevel(const std::vector<Extended>& Levels, Extended Attenuation);
} // namespace uResistorChain

class tPressureEstimation {
public:
    tPressureEstimation();

    // The throttle's Kv and the stages' Kv and nominal diameters; the
    // estimated pressures are forgotten.
    void Init(Extended KvValve, const std::vector<Extended>& ResKvList,
              const std::vector<Extended>& ResDNList, bool IsLiquid);
    // The next read estimates again.
    void Reset() { fCalculated = false; }

    int n() const { return fn; }
    bool Calculated() const { return fCalculated; }
    Extended Kv() const { return fKv; }
    Extended p1() const { return fp1; }
    Extended p2() const { return fp2; }
    bool Liquid() const { return fLiquid; }
    // Kv of the whole chain; a change beyond 4 digits calls for a new estimate.
    void SetKv(Extended Value);
    // The overall inlet and outlet pressure; any change calls for a new estimate.
    void Setp1(Extended Value);
    void Setp2(Extended Value);
    void SetLiquid(bool Value);

    // Kv and nominal diameter of element i; undefined when not above 0.
    Extended GetKvi(int i) const;
    Extended GetDNi(int i) const;
    // The estimated inlet pressure of element i: p1 at 0, p2 at n.
    Extended GetP1i(int i);

private:
    void SetKvi(std::size_t i, Extended Value);
    void SetDNi(std::size_t i, Extended Value);
    // Sets entry i of List (growing it with undefined values), marking the
    // estimate stale unless the value stays the same to four digits.
    void SetListValue(std::vector<Extended>& List, std::size_t i, Extended Value);
    void Calculate();

    bool fCalculated = false;
    int fn = 0;
    Extended fKv, fp1, fp2;
    std::vector<Extended> fKvList, fP1List, fDNList;
    bool fLiquid = false;
};

class tIterationController {
public:
    tIterationController();

    // A new mass flow starts a new series: the history is forgotten.
    void Setqm(Extended Value);
    // Offers the computed value pa for the current value pb. Fails when pa
    // was produced before in this series, or when the pair only swaps the
    // previous one (a two-step oscillation).
    void Setps(Extended pa, Extended pb);
    bool Failed() const { return fFailed; }
    // The last computed value offered; undefined before the first.
    Extended LastValue() const;

private:
    Extended fqm, fp1a, fp1b;
    std::vector<Extended> fp1List;
    bool fFailed = false;
};
