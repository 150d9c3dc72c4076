// The stateless part of the RUB engine: single properties and saturation
// values at a point the caller names, and the diagram table of a property
// over an axis pair. Nothing here reads or changes the engine's state.
#include "core/substances/uRUB2.h"

#include "base/declarations/MathUtil.h"
#include "base/rtl/Exceptions.h"
#include "core/substances/uRUBCurves.h"

using MathUtil::IsAvail;
using MathUtil::NA;
namespace W = uCustomRUBDLLInterface;

namespace {

// Offset between kelvin and °C. The saturation temperature entries answer in kelvin, while the
// entries that take a temperature are handed °C, so each temperature read from the library goes
// through Celsius() before it is used again.
constexpr Extended cK = 273.15L;

bool Avail(Extended v) {
    return IsAvail(v);
}
// An undefined operand gives an undefined product, so the point functions can chain library calls
// and conversions without testing each step.
Extended Mul(Extended v, Extended f) {
    return Avail(v) && Avail(f) ? v * f : NA();
}
// A zero divisor counts as undefined, so a molar mass of 0 gives the undefined value instead of a
// division by zero. A zero dividend is a normal value: 0 / 28 gives 0.
Extended Div(Extended v, Extended f) {
    return Avail(v) && Avail(f) && f != 0 ? v / f : NA();
}
// Passes an undefined temperature on unchanged; 373.15 becomes 100.
Extended Celsius(Extended Kelvin) {
    return Avail(Kelvin) ? Kelvin - cK : NA();
}
// Strictly below: t equal to tc gives false, and so does an undefined t or tc. A caller that
// rejects on !Below therefore also rejects when the critical temperature is unknown.
bool Below(Extended t, Extended tc) {
    return Avail(t) && Avail(tc) && t < tc;
}

// The molar conversions of one point function. The molar mass is read (and
// with it the library bound) only in molar mode; without it every converted
// value is undefined.
class TMolar {
public:
    // Reads nothing from the engine yet; the mode is fixed here for the life of the object. It
    // keeps a reference to the engine, so it is meant to live only within one point function call.
    TMolar(bool UseMols, tRUBDLLInterface& Engine) : fOn(UseMols), fEngine(Engine) {}
    // Turns a value per kg into one per kmol: 100 kJ/kg with M = 28 becomes 2800 kJ/kmol. M is
    // read even when v is undefined.
    Extended Times(Extended v) { return fOn ? Mul(v, M()) : v; }
    // The opposite direction, for densities going out (56 kg/m³ with M = 28 becomes 2 kmol/m³) and
    // for molar enthalpies or entropies coming in.
    Extended Divided(Extended v) { return fOn ? Div(v, M()) : v; }

private:
    // Asks the engine once and keeps the answer, even an undefined one, so input and output of one
    // call are converted with the same M. If GetM throws, fRead stays false and the exception goes
    // on to Guarded.
    Extended M() {
        if (!fRead) fM = fEngine.GetM();
        fRead = true;
        return fM;
    }
    bool fOn;
    bool fRead = false;
    Extended fM = 0;
    tRUBDLLInterface& fEngine;
};

// An exception of the general class inside a point function makes its
// value undefined.
template <class Fn> Extended Guarded(Fn f) {
    // Only Exception and classes derived from it are turned into the undefined value; anything
    // else thrown leaves the point function. The callable runs at once, so its captures by
    // reference to the caller's locals stay valid.
    try {
        return f();
    } catch (const Exception&) {
        return NA();
    }
}

} // namespace

// Each function copies the entry pointers it needs before anything else: a
// getter it reads on the way (M, Tc, pc, TT) may bind the library, and the
// point functions work with the entries as they were bound when called.

Extended tRUBDLLInterface::GetHOTD(Extended t, Extended d) {
    const tTRhoFunc hotd = fRUBHOTD;
    return Guarded([&] {
        // The library is called first, with the copied pointer, and M is read afterwards inside
        // Times. A binding caused by reading M thus helps the next call, not this one.
        return TMolar(fUseMols, *this).Times(W::CallTRhoFunction(hotd, t, d, fFunctionNo));
    });
}

// Name is the method, Entry the entry point without its fRUB prefix. State and result pass through
// without any factor, and no getter is called, so these functions never bind the library
// themselves.
#define RUB_POINT_TD(Name, Entry)                                                                  \
    Extended tRUBDLLInterface::Name(Extended t, Extended d) {                                      \
        const tTRhoFunc fn = fRUB##Entry;                                                          \
        return Guarded([&] { return W::CallTRhoFunction(fn, t, d, fFunctionNo); });                \
    }
// Entry must come from RUB_ENTRIES_2, whose fields have the type tTRhoFunc that the macro copies
// into.
RUB_POINT_TD(GetCpOTD, CPOTD)
RUB_POINT_TD(GetCvOTD, CVOTD)
RUB_POINT_TD(GetEtaOTD, VISOTD)
RUB_POINT_TD(GetNyOTD, VKIOTD)
RUB_POINT_TD(GetWOTD, WOTD)
#undef RUB_POINT_TD

Extended tRUBDLLInterface::GetLambdaOTD(Extended t, Extended d) {
    const tTRhoFunc tcon = fRUBTCONOTD;
    return Guarded([&] {
        // Preset, so the result is undefined if CalculateLambda leaves its output untouched.
        Extended lambda = NA();
        // CalculateLambda is virtual, so a derived engine that overrides it changes this point
        // function too. It gets the copied pointer, not the field.
        CalculateLambda(lambda, t, d, fFunctionNo, tcon);
        return lambda;
    });
}

Extended tRUBDLLInterface::GetPOTD(Extended t, Extended d) {
    const tTRhoFunc potd = fRUBPOTD;
    // The library gives pressure in MPa; the factor 10 makes it bar, so 0.1 becomes 1.
    return Guarded([&] { return Mul(W::CallTRhoFunction(potd, t, d, fFunctionNo), 10); });
}

// Entropy of the saturated liquid (Dens = DLOT) or vapour (DVOT) at t.
#define RUB_SAT_S_OF_T(Name, Dens)                                                                 \
    Extended tRUBDLLInterface::Name(Extended t) {                                                  \
        const tTRhoFunc sotd = fRUBSOTD;                                                           \
        const tTFunc dens = fRUB##Dens;                                                            \
        return Guarded([&] {                                                                       \
            const Extended d = W::CallTFunction(dens, t, fFunctionNo);                             \
            return TMolar(fUseMols, *this).Times(W::CallTRhoFunction(sotd, t, d, fFunctionNo));    \
        });                                                                                        \
    }
// The entropy comes from two steps, the saturated density at t and then SOTD at that density; the
// bound entries SLOT and SVOT are not used. The density stays per kg in between because SOTD
// expects it so, and only the final entropy is converted.
RUB_SAT_S_OF_T(GetSLOT, DLOT)
RUB_SAT_S_OF_T(GetSVOT, DVOT)
#undef RUB_SAT_S_OF_T

// The same at the saturation temperature of p; above the critical pressure
// the critical temperature.
#define RUB_SAT_S_OF_P(Name, Dens)                                                                 \
    Extended tRUBDLLInterface::Name(Extended p) {                                                  \
        const tTRhoFunc sotd = fRUBSOTD;                                                           \
        const tTFunc dens = fRUB##Dens;                                                            \
        const tPFunc tsatop = fRUBTSATOP;                                                          \
        return Guarded([&] {                                                                       \
            const Extended pc = GetPc();                                                           \
            const Extended t = Avail(p) && Avail(pc) && p > pc                                     \
                                   ? GetTc()                                                       \
                                   : Celsius(W::CallPFunction(tsatop, p, fFunctionNo));            \
            const Extended d = W::CallTFunction(dens, t, fFunctionNo);                             \
            return TMolar(fUseMols, *this).Times(W::CallTRhoFunction(sotd, t, d, fFunctionNo));    \
        });                                                                                        \
    }
RUB_SAT_S_OF_P(GetSLOP, DLOT)
RUB_SAT_S_OF_P(GetSVOP, DVOT)
#undef RUB_SAT_S_OF_P

// Saturation values of one input; in molar mode the result is multiplied
// (Molar = Times) or divided (Divided) by M.
#define RUB_POINT_1(Name, Type, Entry, Call, Molar)                                                \
    Extended tRUBDLLInterface::Name(Extended v) {                                                  \
        const Type fn = fRUB##Entry;                                                               \
        return Guarded(                                                                            \
            [&] { return TMolar(fUseMols, *this).Molar(W::Call(fn, v, fFunctionNo)); });           \
    }
RUB_POINT_1(GetHLOT, tTFunc, HLOT, CallTFunction, Times)
RUB_POINT_1(GetHVOT, tTFunc, HVOT, CallTFunction, Times)
RUB_POINT_1(GetDJTIOT, tTFunc, DJTIOT, CallTFunction, Divided)
RUB_POINT_1(GetDLOT, tTFunc, DLOT, CallTFunction, Divided)
RUB_POINT_1(GetDVOT, tTFunc, DVOT, CallTFunction, Divided)
RUB_POINT_1(GetDLOP, tPFunc, DLOP, CallPFunction, Divided)
RUB_POINT_1(GetDVOP, tPFunc, DVOP, CallPFunction, Divided)
#undef RUB_POINT_1

Extended tRUBDLLInterface::GetPSATOT(Extended t) {
    const tTFunc psatot = fRUBPSATOT;
    // MPa to bar as in GetPOTD: 0.101325 becomes 1.01325.
    return Guarded([&] { return Mul(W::CallTFunction(psatot, t, fFunctionNo), 10); });
}

Extended tRUBDLLInterface::GetWLOT(Extended t) {
    const tTFunc wlot = fRUBWLOT;
    // A speed holds no amount of substance, so molar mode changes nothing here.
    return Guarded([&] { return W::CallTFunction(wlot, t, fFunctionNo); });
}

Extended tRUBDLLInterface::GetTSOD(Extended d) {
    const tXFunc tsatod = fRUBTSATOD;
    return Guarded([&] {
        // The input is converted, not the result: 2 kmol/m³ with M = 28 is looked up as 56 kg/m³.
        // In molar mode an undefined M makes rho undefined.
        const Extended rho = TMolar(fUseMols, *this).Times(d);
        return Celsius(W::CallXFunction(tsatod, rho, fFunctionNo));
    });
}

// Saturated densities at an enthalpy, molar in and out in molar mode.
#define RUB_DENS_OF_H(Name, Entry)                                                                 \
    Extended tRUBDLLInterface::Name(Extended h) {                                                  \
        const tXFunc fn = fRUB##Entry;                                                             \
        return Guarded([&] {                                                                       \
            TMolar molar(fUseMols, *this);                                                         \
            return molar.Divided(W::CallXFunction(fn, molar.Divided(h), fFunctionNo));             \
        });                                                                                        \
    }
// One TMolar serves both directions, so M is read once. With M = 28, 2800 kJ/kmol is looked up as
// 100 kJ/kg, and a density of 56 kg/m³ returns as 2 kmol/m³.
RUB_DENS_OF_H(GetDLOH, DLOH)
RUB_DENS_OF_H(GetDLOHZ, DLOHZ)
RUB_DENS_OF_H(GetDVOH, DVOH)
RUB_DENS_OF_H(GetDVOHZ, DVOHZ)
#undef RUB_DENS_OF_H

Extended tRUBDLLInterface::GetSLOH(Extended h) {
    // Goes from the enthalpy to the saturation temperature, then to the liquid density there, then
    // to the entropy. All three pointers are copied up front because both the molar conversion and
    // GetTc may bind the library midway.
    const tXFunc tsatloh = fRUBTSATLOH;
    const tTFunc dlot = fRUBDLOT;
    const tTRhoFunc sotd = fRUBSOTD;
    return Guarded([&] {
        TMolar molar(fUseMols, *this);
        const Extended t = Celsius(W::CallXFunction(tsatloh, molar.Divided(h), fFunctionNo));
        // Saturated liquid exists only below the critical point, so a temperature at or above Tc
        // is rejected. GetTc is not asked when t is already undefined.
        if (!Avail(t) || !Below(t, GetTc())) return NA();
        const Extended d = W::CallTFunction(dlot, t, fFunctionNo);
        return molar.Times(W::CallTRhoFunction(sotd, t, d, fFunctionNo));
    });
}

Extended tRUBDLLInterface::GetSVOH(Extended h) {
    const tXFunc tsatvoh = fRUBTSATVOH;
    const tXFunc tsatvohz = fRUBTSATVOHZ;
    const tTFunc dvot = fRUBDVOT;
    const tTRhoFunc sotd = fRUBSOTD;
    return Guarded([&] {
        TMolar molar(fUseMols, *this);
        const Extended hs = molar.Divided(h);
        Extended tk = W::CallXFunction(tsatvoh, hs, fFunctionNo);
        // The second entry is asked only when the first has no answer. Both take the same per-kg
        // enthalpy and answer in kelvin, so the conversion waits until one is chosen.
        if (!Avail(tk)) tk = W::CallXFunction(tsatvohz, hs, fFunctionNo);
        const Extended t = Celsius(tk);
        if (!Avail(t) || !Below(t, GetTc())) return NA();
        const Extended d = W::CallTFunction(dvot, t, fFunctionNo);
        return molar.Times(W::CallTRhoFunction(sotd, t, d, fFunctionNo));
    });
}

// Saturated enthalpy at an entropy; where the library gives no saturation
// temperature the triple point stands in.
#define RUB_H_OF_S(Name, Dens)                                                                     \
    Extended tRUBDLLInterface::Name(Extended s) {                                                  \
        const tXFunc tsatos = fRUBTSATOS;                                                          \
        const tTFunc dens = fRUB##Dens;                                                            \
        const tTRhoFunc hotd = fRUBHOTD;                                                           \
        return Guarded([&] {                                                                       \
            TMolar molar(fUseMols, *this);                                                         \
            const Extended ss = molar.Divided(s);                                                  \
            if (!Avail(ss)) return NA();                                                           \
            Extended t = Celsius(W::CallXFunction(tsatos, ss, fFunctionNo));                       \
            GetErrorCode();                                                                        \
            if (!Avail(t)) t = GetTT();                                                            \
            if (!Below(t, GetTc())) return NA();                                                   \
            const Extended d = W::CallTFunction(dens, t, fFunctionNo);                             \
            return molar.Times(W::CallTRhoFunction(hotd, t, d, fFunctionNo));                      \
        });                                                                                        \
    }
// The entropy is divided by M on the way in and the enthalpy multiplied on the way out. An
// undefined entropy returns before any library call. If the triple point temperature is undefined
// too, Below fails and so does the result.
RUB_H_OF_S(GetHLOS, DLOT)
RUB_H_OF_S(GetHVOS, DVOT)
#undef RUB_H_OF_S

// ---- diagram selection

std::unique_ptr<tRUBCurves> tRUBDLLInterface::CreateRUBCurves(tRUBDiagram1 fSubDiagram1,
                                                              tRUBDiagram2 fSubDiagram2) {
    struct TChoice {
        tRUBDiagram1 Sub1;
        tRUBDiagram2 Sub2;
        // A pointer to member, not an entry address, so one static table serves every engine
        // whatever library each has bound.
        QFunctionPointer tRUBDLLInterface::*Entry;
    };
    using E = tRUBDLLInterface;
    // Each diagram entry appears once. Its name is the property followed by the axis pair, as in H
    // over DT giving HDT; lambda, eta and ny map to TCON, VIS and VKI.
    static const TChoice cChoices[] = {
        {rd1H, rd2DT, &E::fRUBHDT},         {rd1H, rd2DP, &E::fRUBHDP},
        {rd1H, rd2TP, &E::fRUBHTP},         {rd1H, rd2PT, &E::fRUBHPT},
        {rd1H, rd2SP, &E::fRUBHSP},         {rd1H, rd2ST, &E::fRUBHST},
        {rd1T, rd2DP, &E::fRUBTDP},         {rd1T, rd2SP, &E::fRUBTSP},
        {rd1T, rd2SH, &E::fRUBTSH},         {rd1P, rd2DT, &E::fRUBPDT},
        {rd1P, rd2DS, &E::fRUBPDS},         {rd1P, rd2DH, &E::fRUBPDH},
        {rd1P, rd2TD, &E::fRUBPTD},         {rd1P, rd2HS, &E::fRUBPHS},
        {rd1P, rd2HT, &E::fRUBPHT},         {rd1z, rd2TP, &E::fRUBZTP},
        {rd1z, rd2PT, &E::fRUBZPT},         {rd1cp, rd2DT, &E::fRUBCPDT},
        {rd1cp, rd2DP, &E::fRUBCPDP},       {rd1cp, rd2TP, &E::fRUBCPTP},
        {rd1cp, rd2PT, &E::fRUBCPPT},       {rd1cv, rd2DT, &E::fRUBCVDT},
        {rd1cv, rd2DP, &E::fRUBCVDP},       {rd1cv, rd2TP, &E::fRUBCVTP},
        {rd1cv, rd2PT, &E::fRUBCVPT},       {rd1lambda, rd2TP, &E::fRUBTCONTP},
        {rd1lambda, rd2PT, &E::fRUBTCONPT}, {rd1eta, rd2TP, &E::fRUBVISTP},
        {rd1eta, rd2PT, &E::fRUBVISPT},     {rd1ny, rd2TP, &E::fRUBVKITP},
        {rd1ny, rd2PT, &E::fRUBVKIPT},      {rd1w, rd2DT, &E::fRUBWDT},
        {rd1w, rd2DP, &E::fRUBWDP},         {rd1w, rd2TP, &E::fRUBWTP},
        {rd1w, rd2PT, &E::fRUBWPT}};
    for (const TChoice& c : cChoices) {
        if (c.Sub1 != fSubDiagram1 || c.Sub2 != fSubDiagram2) continue;
        // Reads this engine's own pointer as it stands now; nothing here binds the library.
        const QFunctionPointer entry = this->*c.Entry;
        if (!entry) return nullptr;
        // The entries are kept as plain QFunctionPointer and get their real signature back only
        // here. A table row naming an entry with another signature would compile, yet calling it
        // would be undefined behaviour. The lock passed is the one shared by the engines of this
        // kind.
        return std::make_unique<tRUBCurves>(reinterpret_cast<tDiagramFUnc>(entry),
                                            &uRUB2::DiagramLock(), fSubDiagram1, fSubDiagram2,
                                            fUseMols, fFunctionNo);
    }
    // A pair without a table row gives the same null as an unbound entry, so the caller must test
    // for null and cannot tell the two cases apart.
    return nullptr;
}
