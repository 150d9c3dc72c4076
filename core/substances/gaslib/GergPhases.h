// Phase equilibria of a GERG-2008 mixture: the stability test of a
// homogeneous state (tangent-plane distance after Michelsen), the
// isothermal-isobaric flash, and the phase envelope traced by continuation
// from a dew point at low pressure over the critical point to the bubble
// points.
//
// Units as in Gerg2008.h: K, kPa, mol/dm³.
#pragma once

#include "core/substances/gaslib/Gerg2008.h"

#include <vector>

namespace Gerg {

struct tFlash {
    bool Ok = false;
    bool TwoPhase = false;
    // Single phase: its density and whether it is vapour-like.
    double D = 0;
    bool Vapour = true;
    // Two phases: vapour mole fraction, compositions (table order) and densities.
    double Beta = 1;
    tFractions X{}, Y{};
    double DL = 0, DV = 0;
};

// The flash of the mixture at T and P.
tFlash Flash(const tMixture& Mix, double T, double P);

// Whether a homogeneous state of the mixture at T and its density D counts
// as vapour: above the mean critical temperature of its components, or with
// a phase identification parameter below 1.
bool IsVapourLike(const tMixture& Mix, double T, double D);

// One point of the envelope.
struct tEnvelopePoint {
    double T = 0, P = 0; // K, kPa
    int Kind = 0;        // 0 an ordinary point, else as tEnvelope below
    tFractions X{}, Y{}; // liquid and vapour compositions
    double DL = 0, DV = 0;
};

// Kinds: 1 critical point, 2 highest temperature, 3 highest pressure,
// 5 lowest temperature, 6 lowest pressure, 7 a point at the requested
// temperature, 8 a point at the requested pressure.
struct tEnvelopeRequest {
    double T = 0, P = 0;    // the state whose saturation values are asked for
    double PStart = 0;      // pressure of the first dew point
    double PMax = 0;        // tracing stops above it
    double TMin = 0;        // and below it
    int MaxPoints = 200;
};
std::vector<tEnvelopePoint> Envelope(const tMixture& Mix, const tEnvelopeRequest& Request);

} // namespace Gerg
