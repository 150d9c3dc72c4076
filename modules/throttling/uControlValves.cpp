#include "modules/throttling/uControlValves.h"

#include "base/declarations/ExtendedAvail.h"
#include "base/declarations/ExtendedStored.h"
#include "base/declarations/MathUtil.h"
#include "base/declarations/ThreadDigits.h"
#include "base/declarations/uWSConst.h"
#include "base/procs/BasicProcDisplay.h"
#include "core/database/UDBInterface.h"
#include "core/document/ResultsNotify.h"
#include "core/framework/UBasicCalculation.h"
#include "modulebase/CDSValves.h"
#include "modulebase/CMValveDataBase.h"
#include "modulebase/UDBControlValveInterface.h"
#include "modulebase/cdsCurves.h"
#include "base/declarations/EqualDigits.h"
#include "modules/throttling/uOrificePlates.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <concepts>
#include <limits>

using MathUtil::Equal;
using MathUtil::NA;

namespace {

using ExtendedAvail::Finite;
using ExtendedAvail::IsAvail;

// Every value is available. The engine's lists hold extended values only, so
// no list of tagged entries is built for the test.
template <class... T>
    requires(std::same_as<T, Extended> && ...)
bool Avail(T... x) {
    return (IsAvail(x) && ...);
}
Extended Sqr(Extended x) {
    return x * x;
}
// The square root of a value that is not negative, as the root instruction
// gives it: std::sqrt gives the same bits after testing the argument for a
// negative one, for which the library sets errno (read by no calculation).
[[gnu::always_inline]] inline Extended RootOf(Extended x) {
    asm("fsqrt" : "+t"(x));
    return x;
}
// 1/x; undefined for 0 and the undefined value.
Extended Reciprocal(Extended x) {
    return IsAvail(x) && x != 0 ? Finite(1 / x) : NA();
}
// At most 1; the undefined value stays undefined.
Extended AtMost1(Extended x) {
    return IsAvail(x) ? std::min(x, Extended(1)) : x;
}

// Two values that differ, compared at the precision of the setters (a
// setting of the thread); out of line, so that the test for equal values
// stays short where it is made. Most values worked out again differ by far
// more or far less than the precision, which the comparison decides without
// its division.
[[gnu::noinline]] bool SameApartAtSetterPrecision(Extended a, Extended b) {
    return EqualDigits::EqualApartWhole(a, b, BasicDecl::ThreadDigits());
}

// Equal at the precision of the setters; the precision is only asked for
// values that differ.
[[gnu::always_inline]] inline bool SameAtSetterPrecision(Extended a, Extended b) {
    return a == b || SameApartAtSetterPrecision(a, b);
}

// SameAtSetterPrecision for two values that lie in memory, as a setter's
// field and argument do: told from their stored parts where those tell it,
// without an extended operation, so that a setter given a new value (most
// differ from the old one by far more than the precision) calls nothing but
// the precision. Equal bits of a number (not NaN, infinite or unnormal) are
// equal values.
[[gnu::always_inline]] inline bool SameStoredAtSetterPrecision(const Extended& a,
                                                               const Extended& b) {
    const auto pa = EqualDigits::detail::StoredParts(a), pb = EqualDigits::detail::StoredParts(b);
    const uint16_t exponent = pa.SignExponent & 0x7FFF;
    if (pa.Significand == pb.Significand && pa.SignExponent == pb.SignExponent &&
        exponent != 0x7FFF && (exponent == 0 || (pa.Significand >> 63) != 0))
        return true;
    const int stored = EqualDigits::detail::StoredAnswer(a, b, BasicDecl::ThreadDigits());
    if (stored >= 0) return stored != 0;
    return SameAtSetterPrecision(a, b);
}

// An extended value copied as its stored bits, through the integer registers.
[[gnu::always_inline]] inline void CopyBits(Extended& To, const Extended& From) {
    std::memcpy(&To, &From, 10);
}

// Values worked out again are compared at the precision of the setters.
[[gnu::always_inline]] inline bool Differs(Extended a, Extended b) {
    return !SameAtSetterPrecision(a, b);
}

// The number of stages of GetnStages, inline for the pressure drop of a gas,
// which every pass of a solve works out again.
[[gnu::always_inline]] inline int32_t StagesOf(Extended nStages, teCvValveClass ValveClass) {
    // The sign first: without an entered number it is 0.
    if (nStages > 0 && IsAvail(nStages))
        return int32_t(std::min(std::trunc(nStages), Extended(1E6L)));
    return BasicProc::IsMultiStage(ValveClass) ? 2 : 1;
}

bool NotTurbulent(TECVFlowType FlowType) {
    return FlowType == ftTransient || FlowType == ftLaminar;
}

bool IsCavitation(TECVFlowState State) {
    switch (State) {
    case fsPartialCavitation:
    case fsStrongCavitation:
    case fsMaximumCavitation:
    case fsPartCavSigmaMr:
    case fsMaxCavSigmaMr:
        return true;
    default:
        return false;
    }
}

// Relative opening Kv/Kvs (at most 1), the fallback when it cannot be formed.
Extended Opening(Extended Kv, Extended Kvs, Extended Fallback) {
    const Extended phi = Avail(Kv, Kvs) && Kvs != 0 ? Kv / Kvs : Fallback;
    return std::min(phi, Extended(1));
}

// The opening at which a valve curve is read.
Extended CurveOpening(Extended Kv, Extended Kvs) {
    const Extended phi = Avail(Kv, Kvs) && Kv * Kvs != 0 ? Kv / Kvs : Extended(0.75L);
    return std::min(phi, Extended(1));
}

Extended CurveAt(const tValveDescription& d, teVMs Kind, Extended X) {
    bool outOfRange = false;
    return d.GetCurveValue(Kind, X, outOfRange);
}

// A pipe size that cannot belong to a reducer at the valve counts as the
// valve size.
Extended UpstreamSize(Extended DN1, Extended DNV, bool LineSize) {
    return LineSize || !IsAvail(DN1) || DN1 < DNV || DN1 > 10 * DNV ? DNV : DN1;
}

Extended DownstreamSize(Extended DN2, Extended DNV, bool LineSize, bool UseResistors) {
    return UseResistors ? DNV : UpstreamSize(DN2, DNV, LineSize);
}

teCVValveTypes ValveTypeOf(int32_t EqValveType) {
    return static_cast<teCVValveTypes>(static_cast<uint8_t>(EqValveType - 1));
}

// Multi-stage trim constants B(n) and A(n) for n = 1 … 5.
constexpr std::array<Extended, 6> cStageB{0, 0.404L, 0.673L, 0.825L, 0.885L, 0.915L};
constexpr std::array<Extended, 6> cStageA{0, 0, 0.215L, 0.316L, 0.335L, 0.31L};

// Labyrinth trim polynomials over the number of stages.
const taPolynom cLabyrinthPa{-0.0225714218262208L,  0.0463271948433813L,    0.00053336212495988L,
                             -0.00115972691864273L, 0.000137598412247466L,  -7.73347830960924E-06L,
                             2.44775138148822E-07L, -4.47151200227371E-09L, 4.40912982680664E-11L,
                             -1.82006127216459E-13L};
const taPolynom cLabyrinthPb{0.361790976885906L,    0.00812024765429726L,   0.0150304925474798L,
                             -0.00266237354699156L, 0.000220849013205135L,  -1.05401630965141E-05L,
                             3.04571532789272E-07L, -5.26030601096485E-09L, 4.99640745165205E-11L,
                             -2.00776292500349E-13L};
const taPolynom cLabyrinthPc{0.307108185047657L,     0.173295597350785L,     -0.0338899607036153L,
                             0.00369400015948808L,   -0.000239156113822683L, 9.65694081140352E-06L,
                             -2.46482013644412E-07L, 3.87697281501443E-09L,  -3.43784173009704E-11L,
                             1.3168121314204E-13L};

// Turbulent expansion factor of a multi-stage trim; x may be lowered to XT/b.
Extended MultiStageY(Extended& x, Extended fk, Extended XT, bool labyrinth, int32_t nStages) {
    const Extended m = fk / XT;
    Extended a, b, c, d, e;
    if (!labyrinth) {
        const int32_t n = std::min(nStages, 5);
        a = cStageA[std::size_t(n)];
        b = cStageB[std::size_t(n)];
        c = std::sqrt(Extended(n - 1));
        d = 1;
        e = Extended(1) / n;
    } else {
        const Extended n0 = nStages;
        e = std::cbrt(2 / n0);
        d = nStages < 8 ? 1 : 0.5L;
        c = 0.5L * std::sqrt(n0 / 2 - 1);
        const Extended n = std::min(nStages, 50);
        a = PolynomValue(cLabyrinthPa, n);
        const Extended pb = PolynomValue(cLabyrinthPb, n), pc = PolynomValue(cLabyrinthPc, n);
        b = x > 0.4L ? pb : x < 0.35L ? pc : (pc - pb) * (0.4L - x) / 0.05L + pb;
    }
    const auto G = [&](Extended r) {
        return (1 - (1 - std::pow(1 - b * r / XT, e)) / (1.212L * std::pow(m, d))) *
               (1 + a * std::pow(r, c) / m);
    };
    const Extended single = 1 - x / (3 * fk);
    if (x > 0.83L * XT && !labyrinth) {
        const Extended x0 = 0.83L * XT;
        return single - ((1 - x0 / (3 * fk)) - G(x0));
    }
    x = std::min(x, XT / b);
    return std::max(1 - x / (3 * fk), G(x));
}

// Curve of a pulp kind for 2·k percent consistency (k = 1 … 8), or its
// minimum-pressure-drop curve.
TCurveNames PulpCurve(TEPulpeType Kind, int32_t k) {
    switch (Kind) {
    case ptMechanical:
        return static_cast<TCurveNames>(cnPulpeMechanical2 + k - 1);
    case ptRecycled:
        return static_cast<TCurveNames>(cnPulpeRecycled2 + k - 1);
    default:
        return static_cast<TCurveNames>(cnPulpeKraft2 + k - 1);
    }
}

TCurveNames PulpMinCurve(TEPulpeType Kind) {
    switch (Kind) {
    case ptMechanical:
        return cnPulpeMechanicalMinUp;
    case ptRecycled:
        return cnPulpeRecycledMinUp;
    default:
        return cnPulpeKraftMinUp;
    }
}

// xTP without fittings: the xT curve, else xT at 75 % carried to the opening.
Extended Calculatextp(Extended xt_75, Extended Kv, Extended Kvs, bool xtfunc,
                      const tValveDescription& ValveDescription) {
    try {
        if (xtfunc && ValveDescription.GetCurveValid(vmXt))
            return AtMost1(CurveAt(ValveDescription, vmXt, CurveOpening(Kv, Kvs)));
        const Extended xtp = tControlValve::CorrectedModifier(xt_75, Kv, Kvs);
        return IsAvail(xtp) ? std::max(xtp, Extended(1) / 6) : xtp;
    } catch (const EMathError&) {
        return NA();
    }
}

// FL²-style correction of a value at 75 % with the style's typical value x75
// and the part-load factor P.
Extended Correct7(Extended M75, Extended x75, Extended P) {
    // Without the typical data of the style there is nothing to scale by.
    if (!Avail(x75, P)) return NA();
    const Extended r =
        M75 < x75 || x75 >= 1 ? M75 * P : (1 - P * x75) * (M75 - x75) / (1 - x75) + P * x75;
    if (!std::isfinite(r)) return NA();
    return std::clamp(r, Extended(0), Extended(1));
}

// Marks a solve as running for its lifetime.
class TSolveGuard {
public:
    explicit TSolveGuard(bool& flag) : fFlag(flag) { fFlag = true; }
    ~TSolveGuard() { fFlag = false; }
    TSolveGuard(const TSolveGuard&) = delete;
    TSolveGuard& operator=(const TSolveGuard&) = delete;

private:
    bool& fFlag;
};

// The passes of the Kv solve that may step ahead of the plain iteration:
// those before its cycle check begins.
constexpr int32_t cSecantPasses = 25;

// A secant step on the fixed point of the Kv solve, Kv = g(Kv): each pass
// gives g at the Kv it started from. The Kv and the flow move the fittings'
// factors (FP, FL², xT, the Reynolds number) only a little, so g is nearly
// linear and the plain iteration converges only linearly (a fifth of the
// error per pass with reducers); the secant reaches the same fixed point in
// a third of the passes. A step is taken only where the last two passes show
// a slope of g between 0 and 0.9, an iteration that approaches its fixed
// point from one side: the step goes the way the iteration goes, one to ten
// plain steps far. An iteration that swings about its fixed point, or
// between two states of the flow, keeps its plain passes.
// The step is worked the same way in extended and in double: Usable tells
// whether a pass's start and result are values to step from.
template <class Real, bool (*Usable)(Real, Real)>
class TKvSecantOf {
public:
    // The Kv of the next pass after one from X gave G.
    Real Next(Real x, Real g) {
        if (!Usable(x, g)) {
            fHeld = false;
            return g;
        }
        const Real f = g - x;
        Real next = g;
        if (fHeld) {
            // Plain steps the secant step is long: 1/(1 − slope of g).
            const Real factor = (fX - x) / (f - fF);
            if (factor >= 1 && factor <= 10) next = x + factor * f;
        }
        fX = x;
        fF = f;
        fHeld = true;
        return next;
    }

private:
    Real fX = 0, fF = 0;
    bool fHeld = false;
};

bool AvailPair(Extended x, Extended g) {
    return Avail(x, g);
}
using TKvSecant = TKvSecantOf<Extended, &AvailPair>;

// Works one of the engine's formulas out in place. The formulas are class
// functions of their own, which the tests and the derived engines call; a
// call passes each of their extended arguments and results through memory.
// The items that work them out on every pass of a solve take them inline,
// with what they call in this file.
template <class F> [[gnu::flatten]] inline void InPlace(const F& f) {
    f();
}

// CalculatexFz with the answer whether the trim is a multi-port one, asked
// only where the closing single-seat plug does not decide it.
template <class F>
void XFz(Extended& zy, const Extended& zy_75, Extended Kv, Extended Kvs, const Extended& Fd,
         const Extended& fd_75c, const Extended& FL2, const Extended& fl2_75, const Extended& p1,
         const Extended& dH, bool zyfunc, int32_t EqValveType, int32_t TrimType,
         teCvInwardFlow InwardFlow, const tValveDescription& ValveDescription,
         const F& MultiPortTrim) {
    zy = NA();
    // The measured zy at 75 % carries over proportionally, or as an offset
    // when the correlation rises with the opening.
    const auto scale = [](Extended z75given, Extended z75, Extended z) {
        return z75 >= z ? Finite(z * z75given / z75) : Finite(z + (z75given - z75));
    };
    try {
        if (zyfunc && ValveDescription.GetCurveValid(vmZy)) {
            zy = CMValveDataBase::CheckZyFL2(CurveAt(ValveDescription, vmZy, CurveOpening(Kv, Kvs)),
                                             FL2);
        } else if (InwardFlow == ifClosing && EqValveType == 1 && TrimType % 10 == 1) {
            if (!Avail(zy_75, Kv, Kvs))
                zy = zy_75;
            else if (Avail(fl2_75, FL2))
                zy = Finite(zy_75 / fl2_75 * FL2);
            else
                zy = tControlValve::CorrectedModifier7xFz(EqValveType,
                                                          ValveDescription.GetValveDataStore(),
                                                          InwardFlow, TrimType, Kvs, Kv, zy_75);
        } else if (MultiPortTrim()) {
            if (Avail(Fd, FL2)) {
                const Extended z =
                    TCMValveDatabase::CalculateXfZPerforatedPlug(dH, fd_75c, Fd, FL2, Kvs, Kv);
                if (Avail(fd_75c, fl2_75, zy_75)) {
                    const Extended z75 = TCMValveDatabase::CalculateXfZPerforatedPlug(
                        dH, fd_75c, fd_75c, fl2_75, Kvs, Kv);
                    zy = Avail(z, z75) ? scale(zy_75, z75, z) : NA();
                } else {
                    zy = z;
                }
            }
        } else {
            const Extended phi = Opening(Kv, Kvs, 0.75L);
            if (!IsAvail(Kvs) && IsAvail(Kv)) Kvs = Kv / phi;
            if (!IsAvail(Kv) && IsAvail(Kvs)) Kv = phi * Kvs;
            if (Avail(Fd, FL2, Kvs)) {
                const teCVValveTypes type = ValveTypeOf(EqValveType);
                const Extended z = TCMValveDatabase::CalculateXfZ(Kv, Fd, FL2, type);
                if (Avail(fd_75c, fl2_75, zy_75)) {
                    const Extended z75 =
                        TCMValveDatabase::CalculateXfZ(0.75L * Kvs, fd_75c, fl2_75, type);
                    zy = Avail(z, z75) ? scale(zy_75, z75, z) : NA();
                } else {
                    zy = z;
                }
            }
        }
        zy = CMValveDataBase::CheckZyFL2(tControlValve::xFzAtP1(zy, p1), FL2);
    } catch (const EMathError&) {
        zy = NA();
    }
}

// tOrificePlate::CalculateRe but for the 1989 edition, on inputs read where
// they lie, with the root instruction for its roots, whose arguments are
// positive where they are taken: the same bits.
[[gnu::always_inline]] inline Extended ReOf(const Extended& kv, const Extended& qm,
                                            const Extended& fl2, const Extended& fd,
                                            const Extended& DNV, const Extended& MinDN,
                                            const Extended& eta1,
                                            teCvViscosityNorm ViscosityNorm) {
    const Extended D = IsAvail(DNV) ? DNV : MinDN;
    if (!Avail(D, eta1, qm, fd, fl2)) return NA();
    Extended r = NA();
    if (ViscosityNorm == vnIEC94) {
        if (IsAvail(kv) && fl2 > 0 && eta1 > 0 && kv > 0)
            r = fd * 70700 * qm / (RootOf(RootOf(fl2) * kv) * eta1 * 1E6L);
    } else if (IsAvail(kv) && fl2 > 0 && eta1 > 0 && kv > 0) {
        const Extended D2 = D * D;
        // (kv²·fl2/(N2·D⁴) + 1)^(1/4) with N2 = 0.0016.
        const Extended f = RootOf(RootOf(kv * kv * fl2 / (0.0016L * D2 * D2) + 1));
        r = 0.0707L * fd * qm / (RootOf(RootOf(fl2) * kv) * eta1) * f;
    }
    return IsAvail(r) && r > 0 ? r : NA();
}

// CalculateSSE on inputs read where they lie: read only past the test of
// the exponent, which a call with values would have read first.
void SSEOf(Extended& SSE, const Extended& Kv, const Extended& DNV, const Extended& Seat,
           const Extended& dr, const Extended& bSSE) {
    if (bSSE == 0) {
        SSE = 1;
        return;
    }
    SSE = NA();
    const Extended d = IsAvail(Seat) ? Seat : DNV;
    if (!Avail(Kv, d, dr)) return;
    // Cv = 1.15609922074612·Kv, d in square inches by 0.00155.
    const Extended b =
        IsAvail(bSSE) ? bSSE
                      : 0.068L * std::sqrt(std::sqrt(1.15609922074612L * Kv / (0.00155L * d * d)));
    SSE = Finite(std::pow(d / dr, b));
}

// CalculateSigmaMRs on inputs read where they lie: the sigma item passes its
// fields, read only past the test of the curve (a call that holds every
// value given by value in memory first).
void SigmaMRs(Extended& SigmaP, Extended& SigmaV, Extended& SigmaMr, TEPhase Phase,
              const Extended& Kv, const Extended& Kvs, const Extended& SSE, const Extended& PSE,
              const Extended& DNV, const Extended& DN1, const Extended& DN2, const bool& LineSize,
              const bool& UseResistors, const tValveDescription& ValveDescription) {
    SigmaP = SigmaV = SigmaMr = NA();
    if (Phase != phLiquid || !ValveDescription.GetCurveValid(vmSigma_mr) || !IsAvail(Kv)) return;
    try {
        // The curve holds 1/σmr.
        SigmaMr = Reciprocal(CurveAt(ValveDescription, vmSigma_mr, CurveOpening(Kv, Kvs)));
        Extended sv = Avail(SSE, PSE) && IsAvail(SigmaMr) ? (SigmaMr * SSE - 1) * PSE + 1 : SigmaMr;
        SigmaV = IsAvail(sv) ? std::max(Finite(sv), Extended(1)) : NA();
    } catch (const EMathError&) {
        SigmaP = SigmaV = SigmaMr = NA();
        return;
    }
    const Extended d1 = UpstreamSize(DN1, DNV, LineSize);
    const Extended d2 = DownstreamSize(DN2, DNV, LineSize, UseResistors);
    const Extended r1 = DNV / d1, r2 = DNV / d2;
    const Extended zB1 = 1 - Sqr(Sqr(r1)), zB2 = 1 - Sqr(Sqr(r2));
    const Extended z1 = 0.5L * Sqr(1 - r1 * r1), z2 = 0.5L * Sqr(1 - r2 * r2);
    const Extended sum = zB1 - zB2 + z1 + z2;
    const Extended cv = 1.15609922074612L * Kv;
    const Extended q = cv * cv / (0.00214L * Sqr(Sqr(DNV)));
    const Extended fp2 = 1 / (sum * q + 1);
    const Extended sp = Avail(DNV, d1, d2, SigmaV) ? Finite(((z1 + zB1) * q + SigmaV) * fp2) : NA();
    SigmaP = IsAvail(sp) && fp2 > 0 ? sp : SigmaV;
}

} // namespace

[[gnu::always_inline]] inline void tControlValve::SettleValue(int32_t Item, const Extended& Old,
                                                              const Extended& New) {
    Settle(Item, Old != New, [&] { return Differs(Old, New); });
}

// ---------------------------------------------------------------------------------------------
// Construction and bookkeeping

tControlValve::tControlValve(QObject* AOwner) : QObject(AOwner) {
    const Extended na = NA();
    for (Extended* v :
         {&fkv,    &fhin,   &fqm,     &fp1,  &fp2, &fdp,     &fdpTurbulent, &fdpc,   &fMinDN,
          &fDNV,   &fDNV1,  &fDN1,    &fDN2, &fRe, &fFLStar, &ffl2_75,      &fkc_75, &fzy_75,
          &fxt_75, &ffd_75, &ffd_75c, &ffl2, &fkc, &fzy,     &fxt,          &ffd})
        *v = na;
    fMultiPortTrim = BasicProc::HasMultiPortTrim(fMultiPortTrimCode, lnNone);
    fHasInnerEngine = dynamic_cast<tControlValve*>(AOwner) == nullptr;
    InstallRules();
    fActive = true;
    fCanCalc = ccNone;
    SetCanCalc(ccKv);
}

tControlValve::~tControlValve() = default;

void tControlValve::InstallRules() {
    TCalcSet& s = FCalcSet;
    s.AddRule(ciFk, {ciXt, ciKappa1, ciDpc});
    s.AddRule(ciKcStar, {ciKc, ciP1, ciPv1, ciPvl1, ciPc});
    s.AddRule(ciFlStar, {ciFl2, ciP1, ciPv1, ciPvl1, ciPc});
    // xT at 75 % is carried to the opening with the typical value of the
    // valve's style, which the type, the trim and the flow direction select.
    s.AddRule(ciXt, {ciPhase, ciXt_75, ciKv, ciKvs, ciFpQm, ciDNV, ciDN1, ciSafetyRelevant,
                     ciValveType, ciTrimType, ciInwardFlow});
    s.AddRule(ciZy, {ciPhase, ciZy_75, ciDH, ciKv, ciKvs, ciLowNoiseDesign, ciFd, ciFd_75c, ciFl2,
                     ciFl2_75, ciP1, ciValveType, ciTrimType, ciInwardFlow});
    s.AddRule(ciFl2, {ciPhase, ciFl2_75, ciKv, ciKvs, ciFpQm, ciDNV, ciZeta1, ciValveType,
                      ciTrimType, ciInwardFlow, ciSafetyRelevant});
    s.AddRule(ciKc, {ciPhase, ciKc_75, ciKv, ciKvs, ciFl2, ciFl2_75, ciZy, ciZy_75});
    s.AddRule(ciFd, {ciPhase, ciFd_75, ciKv, ciKvs, ciValveType, ciTrimType});
    s.AddRule(ciRhoX, {ciRho1, ciRho2, ciFlowState, ciFlowType});
    s.AddRule(ciDp, {ciPhase, ciCalculatedPhase, ciFlowState, ciFlowType, ciRe, ciP1, ciP2,
                     ciKappa1, ciXt, ciDpc, ciXFG1, ciFk, ciNStages, ciViscosityNorm, ciIsPhaseCM,
                     ciIsMinorPhase, ciValveType, ciTrimType});
    s.AddRule(ciDpX, {ciPhase, ciCalculatedPhase, ciFlowState, ciFlowType, ciDp, ciDpc});
    // A liquid's choked drop reads the vapour fraction for a two-phase flow
    // and for a vapour pressure above p1.
    s.AddRule(ciDpc, {ciPhase, ciCalculatedPhase, ciFl2, ciKc, ciSigma, ciXt, ciP1, ciP2, ciPv1,
                      ciPvl1, ciPc, ciKappa1, ciZ1, ciXFG1});
    s.AddRule(ciX, {ciPhase, ciP1, ciPv1, ciPv2, ciP2, ciCalculatedPhase});
    s.AddRule(ciFlowState,
              {ciPhase, ciCalculatedPhase, ciX, ciP1, ciP2, ciDpc, ciPv1, ciPv2, ciFl2, ciSigma,
               ciZy, ciKc, ciXt, ciKappa1, ciValveType, ciTrimType, ciRegime, ciXFG, ciFlowType});
    // FR reads Kvs where it is below Kv.
    s.AddRule(ciFlowType,
              {ciCalculatedPhase, ciXPulp, ciRe, ciKv, ciKvs, ciDNV, ciDNav, ciViscosityNorm,
               ciPhase, ciDp, ciFl2, ciSubstanceType, ciPulpeType, ciIsPhaseCM, ciIsMinorPhase});
    s.AddRule(ciH,
              {ciCharacteristicType, ciKv, ciKvs, ciPhi0, ciOrigin, ciKvOrH, ciCanCalc, ciHin});
    s.AddRule(ciHLimit, {ciCharacteristicType, ciKvLimit, ciKvs, ciPhi0, ciOrigin, ciKvLimOrHLim,
                         ciUseKvLimit});
    s.AddRule(ciKvLimit, {ciCharacteristicType, ciHLimit, ciKvs, ciPhi0, ciOrigin, ciKvLimOrHLim,
                          ciUseKvLimit});
    s.AddRule(ciKvsSugg, {ciCharacteristicType, ciKv, ciDNV});
    s.AddRule(ciKvKvs, {ciKv, ciKvs});
    s.AddRule(ciZeta1, {ciDNV, ciDNV1, ciDN1, ciLineSize});
    // The sum of the reducers' resistances depends on the sizes only, so a
    // new Kv leaves it as it is.
    s.AddRule(ciEZeta, {ciDNV, ciDN2, ciUseResistors, ciZeta1, ciLineSize});
    s.AddRule(ciFpQm, {ciDNV, ciEZeta, ciKv, ciLineSize});
    InstallReynoldsRule();
    s.AddRule(ciPSE, {ciP1, ciPv1, ciPr, ciAPSE});
    s.AddRule(ciSSE, {ciKv, ciDNV, ciSeat, ciDr, ciBSSE});
    s.AddRule(ciSigma, {ciPhase, ciKv, ciKvs, ciSSE, ciPSE, ciValveType, ciDNV, ciDN1, ciDN2,
                        ciUseResistors, ciLineSize});
    s.AddRule(ciDNav, {ciValveType, ciKv});
}

void tControlValve::InstallReynoldsRule() {
    // Only the 1989 edition works the Reynolds number out from the pressure
    // drop; under the others a new drop leaves it as it is. The outlet-
    // pressure solve keeps the drop among its sources all the same: its
    // choked check solves Kv at a new outlet pressure, and the order in which
    // that solve is started from the values it reads sets its passes.
    const bool readsDp = fViscosityNorm == vnIEC89 || fCanCalc == ccP2 || fSolving[ccP2];
    if (readsDp == fReynoldsReadsDp && FCalcSet.GetExists(ciRe)) return;
    fReynoldsReadsDp = readsDp;
    if (readsDp)
        FCalcSet.AddRule(ciRe, {ciDNV, ciDNav, ciEta1, ciQm, ciFd, ciFl2, ciRho1, ciDp, ciKv,
                                ciViscosityNorm});
    else
        FCalcSet.AddRule(ciRe,
                         {ciDNV, ciDNav, ciEta1, ciQm, ciFd, ciFl2, ciRho1, ciKv, ciViscosityNorm});
}

void tControlValve::SetCanCalc(teCVCanCalcRest Value) {
    if (Value == fCanCalc) return;
    fCanCalc = Value;
    TCalcSet& s = FCalcSet;
    // Kv follows the travel whenever another quantity is the target.
    const auto travelRule = [&s] {
        s.AddRule(ciKv, {ciHin, ciKvs, ciPhi0, ciKvOrH, ciCharacteristicType, ciOrigin});
        s.DeleteRule(ciKvPassSources);
    };
    switch (Value) {
    case ccKv: {
        // The mark of a pass of the Kv solve falls with the values Kv is worked out from.
        static constexpr int32_t sources[] = {ciQm,       ciRhoX,  ciDpX, ciFpQm,
                                              ciFlowType, ciZeta1, ciDNV, ciDN2};
        s.AddRule(ciKv, sources);
        s.AddRule(ciKvPassSources, sources);
        s.DeleteRule(ciQm);
        s.DeleteRule(ciP1);
        s.DeleteRule(ciP2);
        s.SetValid(ciKv, false);
        break;
    }
    case ccQm:
        travelRule();
        s.AddRule(ciQm, {ciKv, ciRhoX, ciDpX, ciFpQm, ciFlowType, ciDNV});
        s.DeleteRule(ciP1);
        s.DeleteRule(ciP2);
        s.SetValid(ciQm, false);
        break;
    case ccP1:
        travelRule();
        // A gas's inlet pressure is 1 bar above the outlet, a liquid's is solved.
        s.AddRule(ciP1, {ciKv, ciQm, ciRhoX, ciRho1, ciRho2, ciP2, ciFpQm, ciFlowType, ciFlowState,
                         ciPhase});
        s.DeleteRule(ciQm);
        s.DeleteRule(ciP2);
        s.SetValid(ciP1, false);
        break;
    case ccP2:
        travelRule();
        s.AddRule(ciP2,
                  {ciKv, ciQm, ciRhoX, ciRho1, ciRho2, ciP1, ciFpQm, ciFlowType, ciFlowState});
        s.DeleteRule(ciQm);
        s.DeleteRule(ciP1);
        s.SetValid(ciP2, false);
        break;
    case ccNone:
        for (int32_t item : {ciKv, ciKvPassSources, ciQm, ciP1, ciP2})
            s.DeleteRule(item);
        break;
    }
    InstallReynoldsRule();
    ++fInputEdition;
    s.HasChanged(ciCanCalc);
    DoOnResultsChange();
}

void tControlValve::Reset() {
    ++fInputEdition;
    FCalcSet.ResetAll();
}

void tControlValve::ResetCalcTarget() {
    switch (fCanCalc) {
    case ccKv:
        SetKv(NA());
        FCalcSet.SetValid(ciKv, false);
        break;
    case ccQm:
        SetQm(NA());
        FCalcSet.SetValid(ciQm, false);
        break;
    case ccP1:
        SetP1(NA());
        FCalcSet.SetValid(ciP1, false);
        break;
    case ccP2:
        SetP2(NA());
        FCalcSet.SetValid(ciP2, false);
        break;
    case ccNone:
        break;
    }
}

void tControlValve::DoOnResultsChange() {
    NotifyResultsGuarded(OnResultsChange, fActive, this);
}

void tControlValve::NoValveDescription() {
    throw EDBInterface(QStringLiteral("Internal Error: No Valve Description Module"));
}

tControlValve* tControlValve::InnerEngine() {
    if (!fHasInnerEngine) return nullptr;
    if (!fControlValve) fControlValve = new tControlValve(this);
    return fControlValve;
}

// ---------------------------------------------------------------------------------------------
// Setters

// Inline in each setter, which names its value: the flag of the value is
// then found without working out its word and bit.
[[gnu::always_inline]] inline void tControlValve::SetNumber(Extended& Field, Extended Value,
                                                            int32_t Item) {
    if (SameStoredAtSetterPrecision(Field, Value)) return;
    // As the words the comparison read: a load onto the floating-point stack
    // would take the caller's two stored words as one value, which the
    // stores cannot hand on, and wait for them.
    CopyBits(Field, Value);
    InputChanged(Item);
    // DoOnResultsChange written out: called, it would not be inlined where
    // the solves set Kv.
    NotifyResultsGuarded(OnResultsChange, fActive, this);
}

template <class T> void tControlValve::SetSwitch(T& Field, T Value, int32_t Item) {
    if (Field == Value) return;
    Field = Value;
    InputChanged(Item);
    DoOnResultsChange();
}

// Inline in the five setters of the valve factors, as SetNumber. The value
// by reference: the comparison reads it where the setter was given it, word
// by word; a copy through the floating-point stack would first be stored and
// then read back that way, which stalls the reads behind the store.
[[gnu::always_inline]] inline void tControlValve::SetOverrulable(Extended& Field,
                                                                 const Extended& NewValue,
                                                                 bool Overruled, int32_t Item) {
    // Compared first, before the calls below.
    const bool unchanged = !Overruled || SameStoredAtSetterPrecision(Field, NewValue);
    // An overrule given again, as each new point gives it, changes no flag.
    if (FCalcSet.GetIsOverruled(Item) != Overruled) {
        // An overrule taken back lets the value be written by its calculation.
        NoteInputSet(Item);
        FCalcSet.SetIsOverruled(Item, Overruled);
    }
    if (unchanged) return;
    InputChanged(Item);
    CopyBits(Field, NewValue);
    DoOnResultsChange();
}

void tControlValve::SetKv(Extended Value) {
    SetNumber(fkv, Value, ciKv);
}
void tControlValve::SetPhase(TEPhase Value) {
    SetSwitch(fPhase, Value, ciPhase);
}
void tControlValve::SetKvLimit(Extended Value) {
    SetNumber(fkvLimit, Value, ciKvLimit);
}
void tControlValve::Sethin(Extended Value) {
    SetNumber(fhin, Value, ciHin);
}
void tControlValve::SethLimit(Extended Value) {
    SetNumber(fhLimit, Value, ciHLimit);
}
void tControlValve::SetKvS(Extended Value) {
    SetNumber(fKvs, Value, ciKvs);
}
void tControlValve::SetnStages(Extended Value) {
    SetNumber(fnStages, Value, ciNStages);
}
void tControlValve::SetQm(Extended Value) {
    SetNumber(fqm, Value, ciQm);
}
void tControlValve::SetP1(Extended Value) {
    SetNumber(fp1, Value, ciP1);
}
void tControlValve::SetP2(Extended Value) {
    SetNumber(fp2, Value, ciP2);
}
void tControlValve::SetFl2_75(Extended Value) {
    SetNumber(ffl2_75, Value, ciFl2_75);
}
void tControlValve::SetKc_75(Extended Value) {
    SetNumber(fkc_75, Value, ciKc_75);
}
void tControlValve::SetZy_75(Extended Value) {
    SetNumber(fzy_75, Value, ciZy_75);
}
void tControlValve::SetXt_75(Extended Value) {
    SetNumber(fxt_75, Value, ciXt_75);
}
void tControlValve::SetFd_75(Extended Value) {
    SetNumber(ffd_75, Value, ciFd_75);
}
void tControlValve::SetFd_75c(Extended Value) {
    SetNumber(ffd_75c, Value, ciFd_75c);
}
void tControlValve::SetFl2func(bool Value) {
    SetSwitch(ffl2func, Value, ciFl2_75);
}
void tControlValve::SetKcfunc(bool Value) {
    SetSwitch(fkcfunc, Value, ciKc_75);
}
void tControlValve::SetZyfunc(bool Value) {
    SetSwitch(fzyfunc, Value, ciZy_75);
}
void tControlValve::SetXtfunc(bool Value) {
    SetSwitch(fxtfunc, Value, ciXt_75);
}

void tControlValve::SetFdfunc(bool Value) {
    if (ffdfunc == Value) return;
    ffdfunc = Value;
    InputChanged(ciFd_75);
    InputChanged(ciFd_75c);
    DoOnResultsChange();
}

void tControlValve::SetdH(Extended Value) {
    SetNumber(fdh, Value, ciDH);
}
void tControlValve::SetLineSize(bool Value) {
    SetSwitch(fLineSize, Value, ciLineSize);
}
void tControlValve::SetPv1(Extended Value) {
    SetNumber(fpv1, Value, ciPv1);
}
void tControlValve::Setpv2(Extended Value) {
    SetNumber(fpv2, Value, ciPv2);
}
void tControlValve::SetxFG(Extended Value) {
    SetNumber(fxFG, Value, ciXFG);
}
void tControlValve::SetxFG1(Extended Value) {
    SetNumber(fxFG1, Value, ciXFG1);
}
void tControlValve::SetxVv1(Extended Value) {
    SetNumber(fxVv1, Value, ciXVv1);
}
void tControlValve::SetPvl1(Extended Value) {
    SetNumber(fpvl1, Value, ciPvl1);
}
void tControlValve::SetPhi0(Extended Value) {
    SetNumber(fphi0, Value, ciPhi0);
}
void tControlValve::SetDNV(Extended Value) {
    SetNumber(fDNV, Value, ciDNV);
}
void tControlValve::SetMinDN(Extended Value) {
    SetNumber(fMinDN, Value, ciMinDN);
}
void tControlValve::SetDNav(Extended Value) {
    SetNumber(fDNav, Value, ciDNav);
}
void tControlValve::SetSeat(Extended Value) {
    SetNumber(fSeat, Value, ciSeat);
}
void tControlValve::SetDNV1(Extended Value) {
    SetNumber(fDNV1, Value, ciDNV1);
}
void tControlValve::SetDN1(Extended Value) {
    SetNumber(fDN1, Value, ciDN1);
}
void tControlValve::SetDN2(Extended Value) {
    SetNumber(fDN2, Value, ciDN2);
}
void tControlValve::SetXPulp(Extended Value) {
    SetNumber(fxPulp, Value, ciXPulp);
}
void tControlValve::Setcvr(Extended Value) {
    SetNumber(fcvr, Value, ciCvr);
}
void tControlValve::Setpr(Extended Value) {
    SetNumber(fpr, Value, ciPr);
}
void tControlValve::Setdr(Extended Value) {
    SetNumber(fdr, Value, ciDr);
}
void tControlValve::SetaPSE(Extended Value) {
    SetNumber(faPSE, Value, ciAPSE);
}
void tControlValve::SetbSSE(Extended Value) {
    SetNumber(fbSSE, Value, ciBSSE);
}
void tControlValve::SetRho1(Extended Value) {
    SetNumber(frho1, Value, ciRho1);
}
void tControlValve::Setrho2(Extended Value) {
    SetNumber(frho2, Value, ciRho2);
}
void tControlValve::SetEta1(Extended Value) {
    SetNumber(feta1, Value, ciEta1);
}
void tControlValve::SetKappa1(Extended Value) {
    SetNumber(fkappa1, Value, ciKappa1);
}
void tControlValve::Setz1(Extended Value) {
    SetNumber(fz1, Value, ciZ1);
}
void tControlValve::SetPc(Extended Value) {
    SetNumber(fpc, Value, ciPc);
}
void tControlValve::SetSafetyRelevant(bool Value) {
    SetSwitch(fSafetyRelevant, Value, ciSafetyRelevant);
}
void tControlValve::SetCalculatedPhase(teCalculatedPhase Value) {
    SetSwitch(fCalculatedPhase, Value, ciCalculatedPhase);
}
void tControlValve::SetPulpeType(TEPulpeType Value) {
    SetSwitch(fPulpeType, Value, ciPulpeType);
}
void tControlValve::SetSubstanceType(teSubstanceType Value) {
    SetSwitch(fSubstanceType, Value, ciSubstanceType);
}

void tControlValve::SetValveType(int32_t Value) {
    if (fValveType == Value) return;
    fValveType = Value;
    fEqValveType = TStandardValveData::EquivalentValveTypeID(Value + 1);
    InputChanged(ciValveType);
    DoOnResultsChange();
}

void tControlValve::SetTrimType(int32_t Value) {
    SetSwitch(fTrimType, Value, ciTrimType);
}
void tControlValve::SetInwardFlow(teCvInwardFlow Value) {
    SetSwitch(fInwardFlow, Value, ciInwardFlow);
}
void tControlValve::SetCharacteristicType(teCharacteristicType Value) {
    SetSwitch(fCharacteristicType, Value, ciCharacteristicType);
}
void tControlValve::SetViscosityNorm(teCvViscosityNorm Value) {
    if (fViscosityNorm == Value) return;
    fViscosityNorm = Value;
    InstallReynoldsRule();
    InputChanged(ciViscosityNorm);
    DoOnResultsChange();
}
void tControlValve::SetPhaseCM(bool Value) {
    SetSwitch(fIsPhaseCM, Value, ciIsPhaseCM);
}
void tControlValve::SetMinorPhase(bool Value) {
    SetSwitch(fIsMinorPhase, Value, ciIsMinorPhase);
}
void tControlValve::SetOrigin(bool Value) {
    SetSwitch(FOrigin, Value, ciOrigin);
}
void tControlValve::SetLowNoiseDesign(teLowNoiseDesign Value) {
    SetSwitch(fLowNoiseDesign, Value, ciLowNoiseDesign);
}

void tControlValve::SetValveClass(teCvValveClass Value) {
    if (fValveClass == Value) return;
    fValveClass = Value;
    InputChanged(ciValveClass);
    // Without an entered number of stages the class decides it.
    InputChanged(ciNStages);
    DoOnResultsChange();
}

void tControlValve::SetKvOrH(teCvKvOrH Value) {
    SetSwitch(fKvorH, Value, ciKvOrH);
}
void tControlValve::SetKvLimOrHLim(teCvKvOrH Value) {
    SetSwitch(fKvLimorHLim, Value, ciKvLimOrHLim);
}
void tControlValve::SetRegime(teRegime Value) {
    SetSwitch(fRegime, Value, ciRegime);
}
void tControlValve::SetResistorType(teResistorType Value) {
    SetSwitch(fResistorType, Value, ciResistorType);
}
void tControlValve::SetUseKvLimit(bool Value) {
    SetSwitch(fUseKvLimit, Value, ciUseKvLimit);
}
void tControlValve::SetUseResistors(bool Value) {
    SetSwitch(fUseResistors, Value, ciUseResistors);
}

void tControlValve::SetEstimatePc(bool Value) {
    if (fEstimatePc == Value) return;
    fEstimatePc = Value;
    InputChanged(ciPc);
}

void tControlValve::SetFl2(Extended NewValue, bool Overruled) {
    SetOverrulable(ffl2, NewValue, Overruled, ciFl2);
    // FLP² shares the item: it is worked out on its next read.
    if (Overruled) FCalcSet.MakeInvalid(ciFl2);
}

void tControlValve::SetKc(Extended NewValue, bool Overruled) {
    SetOverrulable(fkc, NewValue, Overruled, ciKc);
}

void tControlValve::SetXT(Extended NewValue, bool Overruled) {
    SetOverrulable(fxt, NewValue, Overruled, ciXt);
    // xTP shares the item: it is worked out on its next read.
    if (Overruled) FCalcSet.MakeInvalid(ciXt);
}

void tControlValve::SetZy(Extended NewValue, bool Overruled) {
    SetOverrulable(fzy, NewValue, Overruled, ciZy);
}

void tControlValve::SetFd(Extended NewValue, bool Overruled) {
    SetOverrulable(ffd, NewValue, Overruled, ciFd);
}

// ---------------------------------------------------------------------------------------------
// The four main quantities

// Inline: every pass of the Kv solve asks it, and a call passes Kv through
// memory.
[[gnu::always_inline]] inline bool tControlValve::KvTooBigForDNV(Extended Kv) {
    if (!fClearKvIfTooBigForQm) return false;
    const Extended dnv = GetDNV();
    // The bound first: a Kv that fits needs no more.
    return Kv >= 0.25L * dnv * dnv && Avail(Kv, dnv) && dnv > 0;
}

Extended tControlValve::GetKv() {
    // A read from inside the running solve sees the value of the current pass;
    // asked first, as the solve's passes make most of the reads.
    if (fSolving[ccKv] || FCalcSet.GetValid(ciKv)) return fkv;
    return CalculateKvItem();
}

Extended tControlValve::CalculateKvItem() {
    if (fCanCalc == ccKv) {
        if (SolveKvDirectly()) return fkv;
        ++fSolveEdition;
        const TSolveGuard guard(fSolving[ccKv]);
        // A Kv left from an earlier point can lead the first passes, with the
        // fittings and the laminar factor worked out at it, to a Kv too big
        // for the valve size although the point has a Kv: the solve then
        // starts again from nothing, as a new engine does.
        const bool fromEarlier = IsAvail(fkv);
        // A solve asked for while no value worked out from Kv is marked valid
        // (none is being worked out and asks for Kv on the way; an overruled
        // one is never worked out) and no other solve runs keeps Kv marked
        // invalid during the reads of its passes: a source of Kv worked out
        // anew then stops at Kv instead of invalidating the values worked out
        // from Kv, which were worked out at the Kv that stands; only SetKv
        // moves it, and then invalidates them. A mark of its own notes whether
        // a source of Kv changed in the pass. Any other solve lets the walks go
        // on through Kv as before, so that a value that asked for Kv while
        // being worked out is worked out again.
        const bool alone = !fSolving[ccQm] && !fSolving[ccP1] && !fSolving[ccP2] &&
                           !FCalcSet.HasValidCalculatedDependant(ciKv);
        for (int32_t start = 0;; ++start) {
            fQmTooHigh = false;
            fHistory.clear();
            int32_t count = 0;
            TKvSecant secant;
            do {
                if (alone) {
                    FCalcSet.MakeInvalid(ciKv);
                    FCalcSet.MakeValid(ciKvPassSources);
                } else {
                    FCalcSet.MakeValid(ciKv);
                }
                const Extended old = fkv;
                const Extended qm = GetQm(), rhox = GetRhoX(), dpx = GetDpX(), fp = GetfpQm();
                const Extended fr = GetfrQm(), fpulp = GetfPulpQm();
                Extended kv;
                // The drop first: the passes of a solve that miss differ in it
                // (a gas's); then the flow, in which a new solve differs.
                if (fKvMemo.HoldsFor(0, dpx, qm, fp, fr, rhox, fpulp)) {
                    kv = fKvMemo.Out[0];
                } else {
                    InPlace([&] { CalculateKv(kv, qm, rhox, dpx, fp, fr, fpulp); });
                    fKvMemo.Keep({dpx, qm, fp, fr, rhox, fpulp}, 0, {kv});
                }
                const bool stop =
                    UBasicCalculation::CheckIteration(count, kv, old, fHistory, false, 500);
                // A pass begins with fQmTooHigh false (a pass that sets it
                // ends the solve), and an undefined Kv is never too big.
                fQmTooHigh = KvTooBigForDNV(kv);
                // Until the cycle check takes over, a pass that moves Kv steps
                // on to where the line through its last two passes meets Kv
                // itself; the loop still ends only on a pass that changes
                // nothing, so the result is a fixed point as before.
                Extended next = kv;
                if (kv != old && !stop && !fQmTooHigh && count <= cSecantPasses) {
                    next = secant.Next(old, kv);
                    // No step from a Kv equal to the one the pass began with
                    // at the setters' precision: setting that one again keeps
                    // Kv as setting this Kv would, and its comparison finds
                    // equal bits instead of asking the precision once more.
                    if (next != kv && SameApartAtSetterPrecision(kv, old))
                        next = ExtendedBits::SameBits(old, fkv) ? old : kv;
                }
                // As before, the pass settles Kv when no source changed and
                // SetKv leaves it as it is.
                if (alone && FCalcSet.GetValid(ciKvPassSources)) FCalcSet.MakeValid(ciKv);
                SetKv(fQmTooHigh ? NA() : next);
                if (stop || fQmTooHigh) FCalcSet.MakeValid(ciKv);
            } while (!FCalcSet.GetValid(ciKv));
            if (!fQmTooHigh || !fromEarlier || start > 0) break;
        }
    } else if (fKvorH == inStroke) {
        FCalcSet.MakeValid(ciKv);
        const Extended old = fkv;
        fkv = IsAvail(fhin) ? CalculateKvByStroke(fCharacteristicType, fhin / 100, fKvs, fphi0,
                                                  GetValveDescription(), FOrigin)
                            : NA();
        ++fInputEdition;
        ++fEditionBesidesFlow;
        SettleValue(ciKv, old, fkv);
    }
    return fkv;
}

Extended tControlValve::GetQm() {
    if (fCanCalc != ccQm || FCalcSet.GetValid(ciQm) || fSolving[ccQm]) return fqm;
    return CalculateQmItem();
}

Extended tControlValve::CalculateQmItem() {
    ++fSolveEdition;
    const TSolveGuard guard(fSolving[ccQm]);
    fHistory.clear();
    int32_t count = 0;
    for (;;) {
        FCalcSet.MakeValid(ciQm);
        const Extended old = fqm;
        const Extended kv = GetKv(), rhox = GetRhoX(), dpx = GetDpX(), fp = GetfpQm();
        const Extended fr = GetfrQm(), fpulp = GetfPulpQm();
        Extended qm = NA();
        if (Avail(kv, rhox, dpx, fp, fr, fpulp)) {
            const Extended Re = GetRe();
            const Extended dpT = IsAvail(Re) && Re < 10000 ? GetDpTurbulent() : NA();
            if (IsAvail(dpT)) {
                // Checked as turbulent flow first: its Reynolds number decides.
                Extended qmT, ReT;
                CalculateQm(qmT, kv, frho1, dpT, fp, 1, fpulp);
                tOrificePlate::CalculateRe(ReT, GetDNV(), GetDNav(), EffectiveEta1(), qmT, GetFd(),
                                           GetFl2(), frho1, dpT, kv, fViscosityNorm);
                if (IsAvail(ReT) && ReT <= 10000)
                    CalculateQm(qm, kv, rhox, dpx, fp, fr, fpulp);
                else
                    qm = qmT;
            } else {
                CalculateQm(qm, kv, rhox, dpx, fp, fr, fpulp);
            }
        }
        const bool stop = UBasicCalculation::CheckIteration(count, qm, old, fHistory, false, 500);
        SetQm(qm);
        if (stop) FCalcSet.MakeValid(ciQm);
        if (FCalcSet.GetValid(ciQm) || KvTooBigForDNV(kv)) break;
    }
    return fqm;
}

Extended tControlValve::GetP1() {
    if (fCanCalc != ccP1 || FCalcSet.GetValid(ciP1) || fSolving[ccP1]) return fp1;
    return CalculateP1Item();
}

Extended tControlValve::CalculateP1Item() {
    ++fSolveEdition;
    const TSolveGuard guard(fSolving[ccP1]);
    const Extended p2 = GetP2();
    SetP1(IsAvail(p2) ? p2 + 1 : NA());
    FCalcSet.MakeValid(ciP1);
    if (fPhase != phLiquid) return fp1;
    // The same bound as the other solves: a loop that does not settle ends.
    constexpr int32_t cMaxPasses = 500;
    for (int32_t pass = 1;; ++pass) {
        FCalcSet.MakeValid(ciP1);
        const Extended kv = GetKv(), rhox = GetRhoX(), qm = GetQm(), fp = GetfpQm();
        const Extended fr = GetfrQm(), fpulp = GetfPulpQm(), p2x = GetP2();
        Extended p1 = NA();
        if (Avail(kv, p2x, qm, fp, fr, fpulp))
            CalculateP1(p1, kv, rhox, p2x, qm, fp, fr, fpulp);
        if (pass > cMaxPasses) {
            SetP1(NA());
            FCalcSet.MakeValid(ciP1);
            break;
        }
        SetP1(p1);
        if (FCalcSet.GetValid(ciP1) || KvTooBigForDNV(kv)) break;
    }
    return fp1;
}

Extended tControlValve::GetP2() {
    if (FCalcSet.GetValid(ciP2) || fSolving[ccP2]) return fp2;
    return CalculateP2Item();
}

Extended tControlValve::CalculateP2Item() {
    if (fCanCalc == ccP2) {
        ++fSolveEdition;
        const TSolveGuard guard(fSolving[ccP2]);
        const Extended p1 = GetP1();
        SetP2(IsAvail(p1) ? p1 / 2 : NA());
        constexpr int32_t cMaxPasses = 500;
        for (int32_t count = 1;; ++count) {
            FCalcSet.MakeValid(ciP2);
            const Extended old = fp2;
            const Extended kv = GetKv(), rhox = GetRhoX(), p1x = GetP1(), qm = GetQm();
            const Extended fp = GetfpQm(), fr = GetfrQm(), fpulp = GetfPulpQm();
            Extended p2 = NA();
            if (Avail(kv, rhox, p1x, qm, fp, fr, fpulp)) {
                const Extended fk = fPhase != phLiquid ? Getfk() : NA();
                const Extended Re = GetRe();
                const TECVFlowType ft = GetFlowType();
                const TECVFlowState st = GetFlowState();
                CalculateP2(p2, kv, rhox, p1x, qm, fp, fr, fpulp, fk, Re, ft, st);
            }
            // The solve may have moved the outlet pressure.
            fp2 = old;
            ++fOtherInputsEdition;
            const bool bounded = count > cMaxPasses;
            const bool settled = bounded || (count > 10 && SameAtSetterPrecision(p2, old));
            SetP2(bounded ? NA() : p2);
            FCalcSet.SetValid(ciP2, settled);
            if (settled || KvTooBigForDNV(GetKv())) break;
        }
    }
    if (IsAvail(fp2) && !(fp2 > 0)) {
        fp2 = NA();
        ++fOtherInputsEdition;
    }
    return fp2;
}

void tControlValve::CalculateP2(Extended& p2, Extended Kv, Extended rhox, Extended p1, Extended qm,
                                Extended fpQm, Extended frQm, Extended fPulpQm, Extended fk,
                                Extended Re, TECVFlowType FlowType, TECVFlowState FlowState) {
    p2 = NA();
    if (!Avail(Kv, rhox, p1, qm, fpQm, frQm, fPulpQm) || !(p1 > 0)) return;

    // The Kv the flow needs at the choked outlet pressure.
    Extended KvS = NA(), dpc = NA(), p2s = NA();
    const auto back = [this] {
        SetCanCalc(ccP2);
        FCalcSet.MakeValid(ciP2);
    };
    try {
        SetCanCalc(ccKv);
        dpc = GetDpc();
        p2s = IsAvail(dpc) && p1 - dpc > 0 ? p1 - dpc : p1 / 100;
        SetP2(p2s);
        KvS = GetKv();
    } catch (...) {
        back();
        throw;
    }
    back();

    try {
        const Extended fp = std::min(Extended(1), fpQm);
        const Extended qmx = Finite(qm / (fp * frQm * fPulpQm));
        bool choked = false;
        if (!Avail(KvS, dpc)) {
            SetKv(Kv);
            p2 = UBasicCalculation::FlowP2(Kv, rhox, p1, qmx);
            return;
        }
        if (!SuppressKvLifting) {
            SetKv(std::max(Kv, KvS));
            choked = Kv <= KvS || Equal(Kv, KvS, 3);
            p2 = choked ? p2s : UBasicCalculation::FlowP2(Kv, rhox, p1, qmx);
        } else {
            SetKv(Kv);
            p2 = UBasicCalculation::FlowP2(Kv, rhox, p1, qmx);
        }
        if (fPhase == phLiquid || choked || !IsAvail(p2)) return;

        // Gas: move p2 until the effective drop matches the incompressible one.
        const Extended dp0 = p1 - p2;
        const Extended xt = GetXT();
        const int32_t n = GetnStages();
        // The loop is a formula of these inputs alone; the solve's passes
        // mostly repeat it with inputs equal to the bit.
        const std::array<Extended, 12> in{p1,
                                          p2,
                                          fk,
                                          Re,
                                          xt,
                                          Extended(int32_t(FlowState)),
                                          Extended(int32_t(FlowType)),
                                          Extended(int32_t(fViscosityNorm)),
                                          Extended(int32_t(MinorPhase())),
                                          Extended(fEqValveType),
                                          Extended(fTrimType),
                                          Extended(n)};
        if (fGasP2Memo.Holds(in, int32_t(fPhase))) {
            p2 = fGasP2Memo.Out[0];
            return;
        }
        Extended x = p2, old = p2;
        int32_t i = 0;
        do {
            ++i;
            Extended dp, dpT;
            const bool minor = MinorPhase();
            InPlace([&] {
                PressureDrop(dp, dpT, fPhase, FlowState, FlowType, p1, x, fk, Re, xt,
                             fViscosityNorm, minor, fEqValveType, fTrimType, n);
            });
            old = x;
            x = IsAvail(dp) ? Finite(x * Sqr((p1 - dp0) / (p1 - dp))) : NA();
        } while (IsAvail(x) && !Equal(x, old, 8) && i <= 50);
        if (i > 50 && !Equal(x, old, 2)) x = NA();
        fGasP2Memo.Keep(in, int32_t(fPhase), {x});
        p2 = x;
    } catch (const EMathError&) {
        p2 = NA();
        SetKv(Kv);
    }
}

// ---------------------------------------------------------------------------------------------
// Flow quantities

Extended tControlValve::GetDp() {
    // A read from inside its own calculation (through the flow type and the
    // Reynolds number of a gas) sees the value of the current pass.
    if (!FCalcSet.GetValid(ciDp) && !fCalculatingDp) CalculateDpItem();
    return fdp;
}

void tControlValve::CalculateDpItem() {
    // The pressures first: a solve for one of them (the outlet pressure
    // with its choked check) must not run inside the guard, where each
    // of its reads of Dp would see the value held before the solve and
    // what it works out from them would stand as valid. The solve may
    // leave Dp calculated.
    const Extended p1 = GetP1(), p2 = GetP2();
    if (FCalcSet.GetValid(ciDp)) return;
    const TSolveGuard guard(fCalculatingDp);
    FCalcSet.MakeValid(ciDp);
    const Extended oldDp = fdp, oldDpT = fdpTurbulent;
    if (fPhase == phLiquid) {
        const bool minor = MinorPhase();
        InPlace([&] {
            PressureDrop(fdp, fdpTurbulent, fPhase, fsUndefined, ftUndefined, p1, p2, NA(), NA(),
                         NA(), fViscosityNorm, minor, fEqValveType, fTrimType, 1);
        });
    } else {
        // The flow state matters only to a flow that is not turbulent.
        const TECVFlowType ft = GetFlowType();
        const TECVFlowState st = NotTurbulent(ft) ? GetFlowState() : fsUndefined;
        const Extended fk = Getfk(), Re = GetRe(), xt = GetXT();
        const bool minor = MinorPhase();
        const int32_t n = StagesOf(fnStages, fValveClass);
        // Worked out in locals: the fields are written once, at the end.
        Extended dp, dpTurbulent;
        InPlace([&] {
            PressureDrop(dp, dpTurbulent, fPhase, st, ft, p1, p2, fk, Re, xt, fViscosityNorm,
                         minor, fEqValveType, fTrimType, n);
        });
        fdp = dp;
        fdpTurbulent = dpTurbulent;
    }
    Settle(ciDp, oldDp != fdp || oldDpT != fdpTurbulent,
           [&] { return Differs(oldDp, fdp) || Differs(oldDpT, fdpTurbulent); });
}

Extended tControlValve::GetDpTurbulent() {
    GetDp();
    return fdpTurbulent;
}

Extended tControlValve::GetDpX() {
    if (FCalcSet.GetValid(ciDpX)) return fdpx;
    FCalcSet.MakeValid(ciDpX);
    const Extended old = fdpx;
    const Extended dp = GetDp();
    if (!IsAvail(dp) || fPhase != phLiquid) {
        fdpx = dp;
    } else {
        const TECVFlowState st = GetFlowState();
        if (st != fsMaximumCavitation && st != fsFlashing && st != fsMechDamage) {
            fdpx = dp;
        } else if (NotTurbulent(GetFlowType()) && st != fsFlashing) {
            fdpx = dp;
        } else {
            // A choked liquid is sized with the choked pressure drop.
            const Extended dpc = GetDpc();
            fdpx = IsAvail(dpc) ? std::min(dp, dpc) : NA();
        }
    }
    SettleValue(ciDpX, old, fdpx);
    return fdpx;
}

Extended tControlValve::GetRhoX() {
    if (FCalcSet.GetValid(ciRhoX)) return frhox;
    FCalcSet.MakeValid(ciRhoX);
    const Extended old = frhox;
    if (NotTurbulent(GetFlowType()) && Avail(frho1, frho2) && GetFlowState() != fsFlashing)
        frhox = (frho1 + frho2) / 2;
    else
        frhox = frho1;
    SettleValue(ciRhoX, old, frhox);
    return frhox;
}

Extended tControlValve::GetX() {
    if (!FCalcSet.GetValid(ciX) &&
        !(fStatePending && TakePendingState() && FCalcSet.GetValid(ciX))) {
        FCalcSet.MakeValid(ciX);
        const Extended old = fx;
        const Extended p1 = GetP1(), p2 = GetP2();
        fx = UBasicCalculation::PressureDropRate(fPhase, p1, p2, Getpv2(),
                                                 fCalculatedPhase == cpZweiPhasig);
        SettleValue(ciX, old, fx);
    }
    return fx;
}

Extended tControlValve::Getfk() {
    if (!FCalcSet.GetValid(ciFk)) CalculateFkItem();
    return ffk;
}

void tControlValve::CalculateFkItem() {
    FCalcSet.MakeValid(ciFk);
    const Extended old = ffk;
    const Extended xt = GetXT();
    ffk = NA();
    if (Avail(xt, fkappa1)) {
        try {
            ffk = UBasicCalculation::fkOfXtFisher(xt, fkappa1);
        } catch (const EMathError&) {
            ffk = NA();
        }
    }
    SettleValue(ciFk, old, ffk);
}

void tControlValve::CalculateCriticalDrops() {
    if (fStatePending && TakePendingState() && FCalcSet.GetValid(ciDpc)) return;
    FCalcSet.MakeValid(ciDpc);
    const Extended old[] = {fdpc, fdpcKc, fdpXc, fxc};
    const uint64_t edition = fOtherInputsEdition;
    const Extended p1 = GetP1();
    Extended fl2 = NA(), kc = NA(), p2 = NA(), xt = NA();
    if (fPhase == phLiquid) {
        // FL² first: Kc is worked out from the FL² just calculated.
        fl2 = GetFl2();
        kc = GetKc();
        p2 = GetP2();
    } else {
        xt = GetXT();
    }
    // The key holds what the drops of the phase read: a gas's drops read p1,
    // xT and κ alone; the phase in the tag tells the two keys apart.
    const bool liquid = fPhase == phLiquid;
    const Extended zero = 0;
    const int64_t tag = liquid ? (int64_t(fCalculatedPhase) << 16) | (int64_t(fPhase) << 8) |
                                     int64_t(fEstimatePc)
                               : int64_t(fPhase) << 8;
    // While the other inputs stand and the reads above set none, p1, p2 and
    // the fields of the key are those kept: FL² and Kc (xT) are compared.
    const bool held = HeldSince(
        fCriticalKept, edition,
        [&] {
            return liquid ? fCriticalMemo.HoldsAtFor(tag, std::index_sequence<1, 2>(), fl2, kc)
                          : fCriticalMemo.HoldsAtFor(tag, std::index_sequence<1>(), xt);
        },
        [&] {
            return liquid
                       ? fCriticalMemo.HoldsFor(tag, p1, fl2, kc, p2, fpv1, fpc, fpvl1, fxFG1)
                       : fCriticalMemo.HoldsFor(tag, p1, xt, fkappa1, zero, zero, zero, zero, zero);
        });
    if (held) {
        fdpc = fCriticalMemo.Out[0];
        fdpcKc = fCriticalMemo.Out[1];
        fdpXc = fCriticalMemo.Out[2];
        fxc = fCriticalMemo.Out[3];
    } else {
        InPlace([&] {
            CriticalPressureDrop(fdpc, fdpcKc, fdpXc, fxc, fPhase, fCalculatedPhase, fl2, kc, xt,
                                 p1, fpv1, fpc, fkappa1, fpvl1, p2, fxFG1, fEstimatePc);
        });
        fCriticalMemo.Keep(liquid
                               ? std::array<Extended, 8>{p1, fl2, kc, p2, fpv1, fpc, fpvl1, fxFG1}
                               : std::array<Extended, 8>{p1, xt, fkappa1, 0, 0, 0, 0, 0},
                           tag, {fdpc, fdpcKc, fdpXc, fxc});
    }
    Settle(ciDpc, old[0] != fdpc || old[1] != fdpcKc || old[2] != fdpXc || old[3] != fxc, [&] {
        return Differs(old[0], fdpc) || Differs(old[1], fdpcKc) || Differs(old[2], fdpXc) ||
               Differs(old[3], fxc);
    });
}

Extended tControlValve::GetDpc() {
    if (!FCalcSet.GetValid(ciDpc)) CalculateCriticalDrops();
    return fdpc;
}

Extended tControlValve::GetDpcKc() {
    if (!FCalcSet.GetValid(ciDpc)) CalculateCriticalDrops();
    return fdpcKc;
}

Extended tControlValve::GetDpXc() {
    if (!FCalcSet.GetValid(ciDpc)) CalculateCriticalDrops();
    return fdpXc;
}

Extended tControlValve::GetXc() {
    if (!FCalcSet.GetValid(ciDpc)) CalculateCriticalDrops();
    return fxc;
}

void tControlValve::CalculateFlowStateItem() {
    if (fStatePending && TakePendingState() && FCalcSet.GetValid(ciFlowState)) return;
    FCalcSet.MakeValid(ciFlowState);
    const uint64_t edition = fOtherInputsEdition;
    const Extended p1 = GetP1(), p2 = GetP2(), dpc = GetDpc(), dpcKc = GetDpcKc();
    const Extended pv = Getpv2();
    // σ is 1/x: the key holds x, whose reciprocal is formed for the
    // calculation alone.
    Extended fl2 = NA(), x = NA(), sigmaP = NA(), zy = NA(), kc = NA();
    if (fPhase == phLiquid) {
        fl2 = GetFl2();
        x = GetX();
        sigmaP = GetSigmaP();
        zy = GetZy();
        kc = GetKc();
    }
    const teRegime regime = GetRegime();
    const TECVFlowType ft = GetFlowType();
    Extended dpLimit;
    TECVFlowState state;
    // The state does not read xT and κ. A gas compares at the setters'
    // precision, which is a setting; a liquid does not read it.
    const std::array<Extended, 10> in{p1, p2, dpc, dpcKc, pv, fl2, x, sigmaP, zy, kc};
    const int64_t digits = fPhase == phLiquid ? 0 : int64_t(BasicDecl::ThreadDigits());
    const int64_t tag = (digits << 32) | (int64_t(fCalculatedPhase) << 24) |
                        (int64_t(fPhase) << 16) | (int64_t(regime) << 8) | int64_t(ft);
    // While the other inputs stand and the reads above set none, p1, p2
    // and pv are those kept: the calculated values are compared.
    const bool held = HeldSince(
        fFlowStateKept, edition,
        [&] { return fFlowStateMemo.HoldsAt(in, tag, std::index_sequence<2, 3, 5, 6, 7, 8, 9>()); },
        [&] { return fFlowStateMemo.Holds(in, tag); });
    if (held) {
        state = static_cast<TECVFlowState>(fFlowStateMemo.Code);
        dpLimit = fFlowStateMemo.Out[0];
    } else {
        const Extended sigma = Reciprocal(x);
        state = tOrificePlate::CalculateFlowState(dpLimit, fPhase, fCalculatedPhase, p1, p2, dpc,
                                                  dpcKc, pv, fl2, sigma, sigmaP, zy, kc, fxt,
                                                  fkappa1, NA(), NA(), NA(), NA(), regime, ft);
        fFlowStateMemo.Keep(in, tag, {dpLimit}, int32_t(state));
    }
    // A liquid with a gas fraction and no vapour pressure flashes.
    if (!IsAvail(pv) && IsAvail(fxFG) && fxFG > 0 && IsCavitation(state)) state = fsFlashing;
    const TECVFlowState oldState = fFlowState;
    const Extended oldLimit = fDpLimit;
    fFlowState = state;
    fDpLimit = dpLimit;
    Settle(ciFlowState, state != oldState || dpLimit != oldLimit,
           [&] { return state != oldState || Differs(dpLimit, oldLimit); });
}

TECVFlowState tControlValve::GetFlowState() {
    if (!FCalcSet.GetValid(ciFlowState)) CalculateFlowStateItem();
    return fFlowState;
}

Extended tControlValve::GetDpLimit() {
    if (!FCalcSet.GetValid(ciFlowState)) CalculateFlowStateItem();
    return fDpLimit;
}

void tControlValve::CalculateFlowTypeItem() {
    if (FlowTypeKept()) return TakeFlowType();
    WorkOutFlowType();
}

void tControlValve::WorkOutFlowType() {
    fFlowTypeKept[0] = ~uint64_t(0);
    FCalcSet.MakeValid(ciFlowType);
    const Extended oldFr = ffrQm, oldPulp = ffPulpQm;
    const TECVFlowType oldType = fFlowType;
    const uint64_t solves = fSolveEdition;
    const Extended Re = GetRe();
    // FL² worked out once more after Re was: Re may stand for the old one.
    const uint64_t factors = fFactorEdition;
    const Extended kv = GetKv(), dnv = GetDNV(), fl2 = GetFl2();
    const bool steady = factors == fFactorEdition;
    TECVFlowType ft;
    const tOrificePlate::TFrInputs in{Re, kv, fKvs, dnv, GetDNav(), fl2};
    const int64_t tag = (int64_t(MinorPhase()) << 8) | int64_t(fViscosityNorm);
    // A turbulent flow needs neither the formula nor a look at the kept
    // inputs. FR after the 1989 edition reads the shared curves, which may
    // change.
    if (!tOrificePlate::TurbulentFrQm(ffrQm, ft, in, MinorPhase(), fViscosityNorm)) {
        if (fViscosityNorm != vnIEC89 && fFrMemo.Holds(in, tag)) {
            ffrQm = fFrMemo.Out[0];
            ft = static_cast<TECVFlowType>(fFrMemo.Code);
        } else {
            tOrificePlate::CalculatefrQm(ffrQm, ft, fFrMemo.Take(in, tag), MinorPhase(),
                                         fViscosityNorm);
            fFrMemo.Give({ffrQm}, int32_t(ft));
        }
    }
    if (fPhase == phLiquid && fSubstanceType == stPulpe)
        CalculatefPulpQm(ffPulpQm, ft, fPhase, fCalculatedPhase, fPulpeType, fSubstanceType, fxPulp,
                         GetDp());
    else
        ffPulpQm = 1;
    fFlowType = ft;
    Settle(ciFlowType, ft != oldType || oldFr != ffrQm || oldPulp != ffPulpQm,
           [&] { return ft != oldType || Differs(oldFr, ffrQm) || Differs(oldPulp, ffPulpQm); });
    // Not kept: the pulp factor reads the pressure drop, FR of the 1989
    // edition the shared curves.
    const bool kept = steady && solves == fSolveEdition && fKeepsResults &&
                      fViscosityNorm != vnIEC89 &&
                      !(fPhase == phLiquid && fSubstanceType == stPulpe);
    fFlowTypeKept[0] = kept ? fInputEdition : ~uint64_t(0);
    fFlowTypeKept[1] = kept ? fFactorEdition : ~uint64_t(0);
}

TECVFlowType tControlValve::GetFlowType() {
    if (!FCalcSet.GetValid(ciFlowType)) CalculateFlowTypeItem();
    return fFlowType;
}

Extended tControlValve::GetfrQm() {
    if (!FCalcSet.GetValid(ciFlowType)) CalculateFlowTypeItem();
    return ffrQm;
}

Extended tControlValve::GetfPulpQm() {
    if (!FCalcSet.GetValid(ciFlowType)) CalculateFlowTypeItem();
    return ffPulpQm;
}

Extended tControlValve::EffectiveEta1() const {
    return IsAvail(feta1) ? feta1 : Extended(0.001L);
}

Extended tControlValve::GetRe() {
    if (!FCalcSet.GetValid(ciRe)) CalculateReItem();
    return fRe;
}

void tControlValve::CalculateReItem() {
    if (ReKept()) return TakeRe();
    WorkOutRe();
}

void tControlValve::WorkOutRe() {
    fReKept[0] = ~uint64_t(0);
    FCalcSet.MakeValid(ciRe);
    const Extended old = fRe;
    const uint64_t solves = fSolveEdition;
    const Extended dnv = GetDNV(), qm = GetQm(), fd = GetFd(), fl2 = GetFl2();
    const Extended dp = fViscosityNorm == vnIEC89 ? GetDp() : NA();
    const Extended kv = GetKv();
    const Extended dnav = GetDNav(), eta1 = EffectiveEta1();
    // Kv and the flow first: a solve's passes that miss differ in them.
    const tOrificePlate::TReInputs in{kv, qm, fl2, fd, dnv, dnav, eta1, frho1, dp};
    if (fReMemo.Holds(in, fViscosityNorm)) {
        fRe = fReMemo.Out[0];
    } else {
        tOrificePlate::CalculateRe(fRe, fReMemo.Take(in, fViscosityNorm), fViscosityNorm);
        fReMemo.Give({fRe});
    }
    ++fFactorEdition;
    SettleValue(ciRe, old, fRe);
    // Not kept: the 1989 edition reads the pressure drop.
    const bool kept = solves == fSolveEdition && fKeepsResults && fViscosityNorm != vnIEC89;
    fReKept[0] = kept ? fInputEdition : ~uint64_t(0);
    fReKept[1] = kept ? fFactorEdition : ~uint64_t(0);
}

Extended tControlValve::GetDNV() {
    return fDNV;
}
teRegime tControlValve::GetRegime() {
    return fRegime;
}

int32_t tControlValve::GetnStages() const {
    return StagesOf(fnStages, fValveClass);
}

Extended tControlValve::Getpv2() const {
    return IsAvail(fpv2) ? fpv2 : fpv1;
}

Extended tControlValve::GetP2nc() {
    CalculateP2nc(fp2nc);
    return fp2nc;
}

void tControlValve::CalculateP2nc(Extended& p2nc) {
    p2nc = NA();
    if (fIsPhaseCM) return;
    if ((fPhase == phMixPhaseV || fPhase == phMixPhaseG) && !BasicProc::IsMixture(fSubstanceType))
        return;
    tControlValve* inner = InnerEngine();
    if (!inner) return;
    const Extended p1 = GetP1(), dpLimit = GetDpLimit();
    if (!Avail(p1, dpLimit)) return;
    if (fxFG1 > 0 && fxFG1 < 100) return;
    try {
        inner->SetValveDescription(fInternalValveDescription);
        inner->SetCanCalc(fCanCalc);
        if (fCanCalc != ccKv) inner->SetKv(GetKv());
        if (fCanCalc != ccQm) inner->SetQm(GetQm());
        if (fCanCalc != ccP1) inner->SetP1(p1);
        inner->SetValveType(fValveType);
        inner->SetTrimType(fTrimType);
        inner->SetInwardFlow(fInwardFlow);
        inner->SetCalculatedPhase(fCalculatedPhase);
        inner->SetValveClass(fValveClass);
        inner->SetKvOrH(fKvorH);
        inner->SetKvLimOrHLim(fKvLimorHLim);
        inner->SetnStages(GetnStages());
        inner->SetKvS(fKvs);
        inner->SetFl2_75(ffl2_75);
        inner->SetKc_75(fkc_75);
        inner->SetZy_75(fzy_75);
        inner->SetXt_75(fxt_75);
        inner->SetFd_75(ffd_75);
        inner->SetFd_75c(ffd_75c);
        inner->SetdH(fdh);
        inner->SetFl2(GetFl2(), FCalcSet.GetIsOverruled(ciFl2));
        inner->SetKc(GetKc(), FCalcSet.GetIsOverruled(ciKc));
        inner->SetZy(GetZy(), FCalcSet.GetIsOverruled(ciZy));
        inner->SetXT(GetXT(), FCalcSet.GetIsOverruled(ciXt));
        inner->SetFd(GetFd(), FCalcSet.GetIsOverruled(ciFd));
        inner->SetFl2func(ffl2func);
        inner->SetKcfunc(fkcfunc);
        inner->SetZyfunc(fzyfunc);
        inner->SetXtfunc(fxtfunc);
        inner->SetFdfunc(ffdfunc);
        inner->SetPhi0(fphi0);
        inner->Sethin(fhin);
        inner->SetOrigin(FOrigin);
        inner->SetPv1(fpv1);
        inner->Setpv2(Getpv2());
        inner->SetxFG(fxFG);
        inner->SetxFG1(fxFG1);
        inner->SetxVv1(fxVv1);
        inner->SetPvl1(fpvl1);
        inner->SetRho1(frho1);
        inner->Setz1(fz1);
        inner->SetEta1(feta1);
        inner->SetKappa1(fkappa1);
        inner->SetPc(fpc);
        inner->SetDNV(GetDNV());
        inner->SetSeat(fSeat);
        inner->SetDNV1(fDNV1);
        inner->SetDN1(fDN1);
        inner->SetDN2(fDN2);
        inner->SetUseResistors(fUseResistors);
        inner->SetViscosityNorm(fViscosityNorm);
        inner->SetPhase(fPhase);
        inner->SetCharacteristicType(fCharacteristicType);

        const auto limit = [inner] { return inner->GetP1() - inner->GetDpLimit(); };
        Extended P1 = inner->GetP1(), DL = inner->GetDpLimit();
        const Extended p2i = inner->GetP2();
        if (Avail(P1, DL, p2i) && p2i > P1 - DL && p2i <= 1.02L * (P1 - DL)) {
            p2nc = Finite(1.01L * (P1 - DL));
            return;
        }
        if (fCanCalc != ccP2) {
            inner->SetP2(0.95L * (p1 - dpLimit));
            for (int32_t i = 1;; ++i) {
                P1 = inner->GetP1();
                DL = inner->GetDpLimit();
                const Extended before = inner->GetP2();
                inner->SetP2(i < 10 ? Finite(1.01L * limit()) : before + (P1 - before) / 2);
                const TECVFlowState st = inner->GetFlowState();
                if (SameAtSetterPrecision(inner->GetP2(), before) || i > 15 ||
                    st == fsNormal || st == fsUndefined || !IsAvail(DL) || DL == 0)
                    break;
            }
        }
        const TECVFlowState st = inner->GetFlowState();
        P1 = inner->GetP1();
        DL = inner->GetDpLimit();
        if ((st == fsNormal || st == fsUndefined) && Avail(P1, DL))
            p2nc = Finite(1.01L * (P1 - DL));
    } catch (const EMathError&) {
        p2nc = NA();
    }
}

// ---------------------------------------------------------------------------------------------
// Valve coefficients, fittings and cavitation indices

void tControlValve::CalculateFl2Item() {
    const tValveDescription& d = *GetValveDescription();
    if (Fl2Kept()) return TakeFl2();
    WorkOutFl2(d);
}

void tControlValve::WorkOutFl2(const tValveDescription& d) {
    fFl2Kept = ~uint64_t(0);
    FCalcSet.MakeValid(ciFl2);
    const uint64_t solves = fSolveEdition;
    const Extended kv = GetKv(), fp = GetfpQm(), dnv = GetDNV(), zeta1 = GetZeta1();
    Extended fl2, flp2;
    InPlace([&] {
        Calculatefl2(fl2, flp2, ffl2_75, kv, fKvs, fp, dnv, zeta1, fEqValveType, fTrimType,
                     fInwardFlow, ffl2func, d, fSafetyRelevant);
    });
    const Extended oldFlp2 = fflp2, oldFl2 = ffl2;
    const bool overruled = FCalcSet.GetIsOverruled(ciFl2);
    fflp2 = flp2;
    if (!overruled) ffl2 = fl2;
    ++fFactorEdition;
    Settle(ciFl2, oldFlp2 != flp2 || (!overruled && oldFl2 != fl2),
           [&] { return Differs(oldFlp2, flp2) || (!overruled && Differs(oldFl2, fl2)); });
    // Not kept: the description's curves and data may change unseen.
    const bool readsDescription = !fSafetyRelevant && (ffl2func || Avail(fKvs, kv, ffl2_75));
    fFl2Kept = solves == fSolveEdition && fKeepsResults && !readsDescription
                   ? fEditionBesidesFlow
                   : ~uint64_t(0);
}

Extended tControlValve::GetFl2() {
    if (FCalcSet.GetShouldBecalculated(ciFl2)) CalculateFl2Item();
    return ffl2;
}

Extended tControlValve::GetFlp2() {
    if (!FCalcSet.GetValid(ciFl2)) CalculateFl2Item();
    return fflp2;
}

void tControlValve::CalculateXtItem() {
    const tValveDescription& d = *GetValveDescription();
    FCalcSet.MakeValid(ciXt);
    // xTP follows its own rule from the same inputs when it is read; no
    // engine value is calculated from it.
    fXtpStale = true;
    if (FCalcSet.GetIsOverruled(ciXt)) return;
    const Extended kv = GetKv(), fp = GetfpQm(), dnv = GetDNV();
    Extended xt;
    InPlace([&] {
        Calculatext(xt, fxt_75, kv, fKvs, fp, dnv, fDN1, fEqValveType, fTrimType, fInwardFlow, d,
                    fxtfunc, fSafetyRelevant);
    });
    const Extended old = fxt;
    fxt = xt;
    SettleValue(ciXt, old, xt);
}

Extended tControlValve::GetXT() {
    if (FCalcSet.GetShouldBecalculated(ciXt)) CalculateXtItem();
    return fxt;
}

Extended tControlValve::GetXTp() {
    if (!FCalcSet.GetValid(ciXt)) CalculateXtItem();
    if (fXtpStale) {
        const tValveDescription& d = *GetValveDescription();
        fxtp = Calculatextp(fxt_75, GetKv(), fKvs, fxtfunc, d);
        fXtpStale = false;
    }
    return fxtp;
}

Extended tControlValve::GetFd() {
    if (FCalcSet.GetShouldBecalculated(ciFd)) CalculateFdItem();
    return ffd;
}

void tControlValve::CalculateFdItem() {
    const tValveDescription& d = *GetValveDescription();
    FCalcSet.MakeValid(ciFd);
    const Extended old = ffd, kv = GetKv();
    Calculatefd(ffd, ffd_75, kv, fKvs, fTrimType, fInwardFlow, ffdfunc, d, fEqValveType);
    ++fFactorEdition;
    SettleValue(ciFd, old, ffd);
}

Extended tControlValve::GetZy() {
    if (FCalcSet.GetShouldBecalculated(ciZy)) CalculateZyItem();
    return fzy;
}

void tControlValve::CalculateZyItem() {
    if (fStatePending && TakePendingState() && FCalcSet.GetValid(ciZy)) return;
    const tValveDescription& d = *GetValveDescription();
    FCalcSet.MakeValid(ciZy);
    const Extended old = fzy;
    const uint64_t edition = fEditionBesidesFlow;
    const Extended kv = GetKv(), fd = GetFd(), fl2 = GetFl2(), p1 = GetP1();
    // Kept while no input but the flow changed, the reads above changed
    // none (a read may start a solve, which sets Kv), and FL² and Fd are the
    // same to the bit. The engine's FL² and Fd are read where they lie: the
    // reads answer them while no input is set, and an engine whose getters
    // answer values of their own keeps nothing.
    const bool steady = edition == fEditionBesidesFlow;
    if (!(steady && fZyKept == edition && ExtendedBits::SameBits(ffl2, fZyKeptFl2) &&
          ExtendedBits::SameBits(ffd, fZyKeptFd))) {
        fZyKeptFl2 = ffl2;
        fZyKeptFd = ffd;
        InPlace([&] {
            XFz(fzy, fzy_75, kv, fKvs, fd, ffd_75c, fl2, ffl2_75, p1, fdh, fzyfunc, fEqValveType,
                fTrimType, fInwardFlow, d, [this] { return MultiPortTrim(); });
        });
        // Not kept: the curve and the valve data of the closing single-seat
        // plug may change unseen.
        const bool formula =
            steady && fKeepsResults && !fzyfunc &&
            !(fInwardFlow == ifClosing && fEqValveType == 1 && fTrimType % 10 == 1);
        fZyKept = formula ? edition : ~uint64_t(0);
    }
    SettleValue(ciZy, old, fzy);
}

bool tControlValve::MultiPortTrim() {
    if (fTrimType != fMultiPortTrimCode) {
        fMultiPortTrimCode = fTrimType;
        fMultiPortTrim = BasicProc::HasMultiPortTrim(fTrimType, lnNone);
    }
    return fMultiPortTrim;
}

Extended tControlValve::GetKc() {
    if (FCalcSet.GetShouldBecalculated(ciKc)) CalculateKcItem();
    return fkc;
}

void tControlValve::CalculateKcItem() {
    if (fStatePending && TakePendingState() && FCalcSet.GetValid(ciKc)) return;
    const tValveDescription& d = *GetValveDescription();
    FCalcSet.MakeValid(ciKc);
    const Extended old = fkc;
    const uint64_t edition = fOtherInputsEdition;
    const Extended kv = GetKv(), zy = GetZy();
    // Without its curve Kc reads neither the description nor the opening:
    // FL², zy and the values at 75 % alone, which the passes of a solve
    // mostly repeat.
    if (fkcfunc) {
        InPlace([&] { CalculateKc(fkc, fkc_75, kv, fKvs, ffl2, ffl2_75, zy, fzy_75, fkcfunc, d); });
    } else {
        // While the other inputs stand and the reads above set none, the
        // values at 75 % are those kept: FL² and zy are compared.
        const bool held = HeldSince(
            fKcKept, edition,
            [&] { return fKcMemo.HoldsAtFor(0, std::index_sequence<0, 1>(), ffl2, zy); },
            [&] { return fKcMemo.HoldsFor(0, ffl2, zy, fkc_75, ffl2_75, fzy_75); });
        if (held) {
            fkc = fKcMemo.Out[0];
        } else {
            const std::array<Extended, 5> in{ffl2, zy, fkc_75, ffl2_75, fzy_75};
            InPlace(
                [&] { CalculateKc(fkc, fkc_75, kv, fKvs, ffl2, ffl2_75, zy, fzy_75, false, d); });
            fKcMemo.Keep(in, 0, {fkc});
        }
    }
    SettleValue(ciKc, old, fkc);
}

Extended tControlValve::GetKcStar() {
    if (!FCalcSet.GetValid(ciKcStar)) {
        FCalcSet.MakeValid(ciKcStar);
        const Extended old = fKcStar;
        fKcStar = GetKc();
        SettleValue(ciKcStar, old, fKcStar);
    }
    return fKcStar;
}

Extended tControlValve::GetFlStar() {
    if (!FCalcSet.GetValid(ciFlStar)) {
        FCalcSet.MakeValid(ciFlStar);
        const Extended old = fFLStar;
        const Extended fl2 = GetFl2(), p1 = GetP1();
        CalculateModValveFactor(fFLStar, fl2, p1, fpv1, fpvl1, fpc);
        SettleValue(ciFlStar, old, fFLStar);
    }
    return fFLStar;
}

Extended tControlValve::GetZeta1() {
    if (!FCalcSet.GetValid(ciZeta1)) CalculateZeta1Item();
    return fZeta1;
}

void tControlValve::CalculateZeta1Item() {
    FCalcSet.MakeValid(ciZeta1);
    const Extended old = fZeta1, oldKv = fKvRed1;
    const Extended dnv = GetDNV();
    InPlace([&] { Calculatezeta1(fZeta1, fKvRed1, dnv, fDNV1, fDN1, fLineSize); });
    ++fInputEdition;
    Settle(ciZeta1, old != fZeta1 || oldKv != fKvRed1,
           [&] { return Differs(old, fZeta1) || Differs(oldKv, fKvRed1); });
}

Extended tControlValve::GetKvRed1() {
    GetZeta1();
    return fKvRed1;
}

Extended tControlValve::GetEZeta() {
    if (!FCalcSet.GetValid(ciEZeta)) CalculateEZetaItem();
    return fEZeta;
}

void tControlValve::CalculateEZetaItem() {
    FCalcSet.MakeValid(ciEZeta);
    const Extended old = fEZeta, oldKv = fEKvRed;
    const Extended zeta1 = GetZeta1();
    const Extended dnv = GetDNV();
    InPlace([&] { CalculateEzeta(fEZeta, fEKvRed, zeta1, dnv, fDN2, fLineSize, fUseResistors); });
    ++fInputEdition;
    Settle(ciEZeta, old != fEZeta || oldKv != fEKvRed,
           [&] { return Differs(old, fEZeta) || Differs(oldKv, fEKvRed); });
}

Extended tControlValve::GetEKvRed() {
    GetEZeta();
    return fEKvRed;
}

Extended tControlValve::GetfpQm() {
    if (!FCalcSet.GetValid(ciFpQm)) CalculatefpQmItem();
    return ffpQm;
}

void tControlValve::CalculatefpQmItem() {
    if (FpQmKept()) return TakeFpQm();
    WorkOutfpQm();
}

void tControlValve::WorkOutfpQm() {
    fFpQmKept = ~uint64_t(0);
    FCalcSet.MakeValid(ciFpQm);
    const Extended old = ffpQm;
    const uint64_t solves = fSolveEdition;
    const Extended dnv = GetDNV(), ezeta = GetEZeta(), kv = GetKv();
    InPlace([&] { CalculatefpQm(ffpQm, dnv, ezeta, kv, fLineSize); });
    ++fInputEdition;
    SettleValue(ciFpQm, old, ffpQm);
    fFpQmKept = solves == fSolveEdition && fKeepsResults ? fEditionBesidesFlow : ~uint64_t(0);
}

void tControlValve::CalculateSigmaItem() {
    if (fStatePending && TakePendingState() && FCalcSet.GetValid(ciSigma)) return;
    const tValveDescription& d = *GetValveDescription();
    FCalcSet.MakeValid(ciSigma);
    const Extended old[] = {fSigmaP, fSigmaV, fSigmaMr};
    const Extended kv = GetKv(), sse = GetSSE(), pse = GetPSE(), dnv = GetDNV();
    InPlace([&] {
        SigmaMRs(fSigmaP, fSigmaV, fSigmaMr, fPhase, kv, fKvs, sse, pse, dnv, fDN1, fDN2, fLineSize,
                 fUseResistors, d);
    });
    Settle(ciSigma, old[0] != fSigmaP || old[1] != fSigmaV || old[2] != fSigmaMr, [&] {
        return Differs(old[0], fSigmaP) || Differs(old[1], fSigmaV) || Differs(old[2], fSigmaMr);
    });
}

Extended tControlValve::GetSigmaV() {
    if (!FCalcSet.GetValid(ciSigma)) CalculateSigmaItem();
    return fSigmaV;
}

Extended tControlValve::GetSigmaP() {
    if (!FCalcSet.GetValid(ciSigma)) CalculateSigmaItem();
    return fSigmaP;
}

Extended tControlValve::GetSigmaMr() {
    if (!FCalcSet.GetValid(ciSigma)) CalculateSigmaItem();
    return fSigmaMr;
}

Extended tControlValve::GetPSE() {
    if (!FCalcSet.GetValid(ciPSE) &&
        !(fStatePending && TakePendingState() && FCalcSet.GetValid(ciPSE))) {
        FCalcSet.MakeValid(ciPSE);
        const Extended old = fPSE;
        const Extended p1 = GetP1();
        InPlace([&] { CalculatePSE(fPSE, p1, fpv1, fpr, faPSE); });
        SettleValue(ciPSE, old, fPSE);
    }
    return fPSE;
}

Extended tControlValve::GetSSE() {
    if (!FCalcSet.GetValid(ciSSE) &&
        !(fStatePending && TakePendingState() && FCalcSet.GetValid(ciSSE))) {
        FCalcSet.MakeValid(ciSSE);
        const Extended old = fSSE, kv = GetKv();
        const Extended dnv = GetDNV();
        InPlace([&] { SSEOf(fSSE, kv, dnv, fSeat, fdr, fbSSE); });
        SettleValue(ciSSE, old, fSSE);
    }
    return fSSE;
}

Extended tControlValve::GetSigmaI() {
    return Reciprocal(GetZy());
}
Extended tControlValve::GetSigmaId() {
    return Reciprocal(GetKcStar());
}
Extended tControlValve::GetSigmaCh() {
    return Reciprocal(GetFlStar());
}
Extended tControlValve::GetSigma() {
    return Reciprocal(GetX());
}

// ---------------------------------------------------------------------------------------------
// Class functions: flow equations

void tControlValve::CalculateKv(Extended& Kv, Extended qm, Extended rhox, Extended dpx,
                                Extended fpQm, Extended frQm, Extended fPulpQm) {
    Kv = NA();
    if (!Avail(qm, rhox, dpx, fpQm, frQm, fPulpQm) || fpQm == 0 || frQm == 0 || fPulpQm == 0)
        return;
    const Extended f = std::min(Extended(1), fpQm) * frQm * fPulpQm;
    Kv = UBasicCalculation::FlowKv(Finite(qm / f), rhox, dpx);
}

void tControlValve::CalculateQm(Extended& qm, Extended Kv, Extended rhox, Extended dpx,
                                Extended fpQm, Extended frQm, Extended fPulpQm) {
    qm = NA();
    if (!Avail(Kv, rhox, dpx, fpQm, frQm, fPulpQm)) return;
    const Extended q = UBasicCalculation::FlowQm(Kv, rhox, dpx);
    if (IsAvail(q)) qm = Finite(q * std::min(Extended(1), fpQm) * frQm * fPulpQm);
}

void tControlValve::CalculateP1(Extended& p1, Extended Kv, Extended rhox, Extended p2, Extended qm,
                                Extended fpQm, Extended frQm, Extended fPulpQm) {
    p1 = NA();
    if (!Avail(Kv, p2, qm, fpQm, frQm, fPulpQm) || !(p2 > 0)) return;
    const Extended rho = IsAvail(rhox) ? rhox : Extended(1000);
    const Extended f = std::min(Extended(1), fpQm) * frQm * fPulpQm;
    if (f == 0) return;
    p1 = UBasicCalculation::FlowP1(Kv, rho, p2, Finite(qm / f));
}

bool tControlValve::Labyrinth(int32_t ValveType, int32_t TrimType) {
    return ValveType == 1 && TrimType % 10 == 6;
}

namespace {

// CalculateY for available pressures with p1 > p2 and an available fk; the
// pressure drop of a gas, which every pass of a solve works out, has asked
// for them already.
[[gnu::always_inline]] inline void ExpansionOfDrop(Extended& Y, Extended& YTurbulent, Extended& x,
                                                   Extended p1, Extended p2, Extended fk,
                                                   Extended Re, Extended XT,
                                                   teCvViscosityNorm ViscosityNorm,
                                                   bool Labyrinth, int32_t nStages) {
    Y = YTurbulent = x = NA();
    Extended xx = std::min((p1 - p2) / p1, fk);
    Extended yt = NA();
    if (nStages < 2)
        yt = 1 - xx / (3 * fk);
    else if (IsAvail(XT) && XT > 0)
        yt = MultiStageY(xx, fk, XT, Labyrinth, nStages);
    if (!IsAvail(xx)) return;
    x = xx;
    YTurbulent = Finite(yt);
    // The bound first: a turbulent flow has its turbulent Y and needs no more.
    if (!(Re < 10000) || !IsAvail(Re)) {
        Y = YTurbulent;
        return;
    }
    Extended y;
    switch (ViscosityNorm) {
    case vnIEC89:
    case vnIEC94:
    case vnEN60534_2000:
        y = 1;
        break;
    default: {
        const Extended yl = std::sqrt(1 - xx / 2);
        y = Re <= 1000 ? yl : IsAvail(yt) ? yl + (Re - 1000) / 9000 * (yt - yl) : NA();
        break;
    }
    }
    Y = Finite(y);
}

} // namespace

void tControlValve::CalculateY(Extended& Y, Extended& YTurbulent, Extended& x, Extended p1,
                               Extended p2, Extended fk, Extended Re, Extended XT,
                               teCvViscosityNorm ViscosityNorm, bool Labyrinth, int32_t nStages) {
    Y = YTurbulent = x = NA();
    if (!Avail(p1, p2, fk) || !(p1 > p2)) return;
    ExpansionOfDrop(Y, YTurbulent, x, p1, p2, fk, Re, XT, ViscosityNorm, Labyrinth, nStages);
}

void tControlValve::PressureDrop(Extended& dp, Extended& dpTurbulent, TEPhase Phase,
                                 TECVFlowState FlowState, TECVFlowType FlowType, Extended p1,
                                 Extended p2, Extended fk, Extended Re, Extended XT,
                                 teCvViscosityNorm ViscosityNorm, bool MinorPhase,
                                 int32_t EqValveType, int32_t TrimType, int32_t nStages) {
    dp = dpTurbulent = NA();
    if (!Avail(p1, p2) || !(p1 > p2) || !(p1 > 0)) return;
    if (Phase == phLiquid) {
        dp = p1 - p2;
        return;
    }
    // The pressures are tested above; CalculateY would only test them again.
    if (!IsAvail(fk)) return;
    Extended Y, YT, x;
    ExpansionOfDrop(Y, YT, x, p1, p2, fk, Re, XT, ViscosityNorm, Labyrinth(EqValveType, TrimType),
                    nStages);
    // x is available whenever Y is.
    if (!IsAvail(Y)) return;
    if (NotTurbulent(FlowType) && FlowState != fsFlashing && !MinorPhase) {
        dp = Finite((p1 - p2) * Y * Y);
        if (IsAvail(YT)) dpTurbulent = Finite(p1 * x * YT * YT);
    } else {
        dp = Finite(p1 * x * Y * Y);
    }
}

void tControlValve::CriticalPressureDrop(Extended& dpc, Extended& dpcKc, Extended& dpXc,
                                         Extended& xc, TEPhase Phase,
                                         teCalculatedPhase CalculatedPhase, Extended FL2,
                                         Extended Kc, Extended XT, Extended p1, Extended pv1,
                                         Extended pc, Extended kappa1, Extended pvl1, Extended p2,
                                         Extended xFG1, bool EstimatePc) {
    dpc = dpcKc = dpXc = xc = NA();
    try {
        if (Phase != phLiquid) {
            UBasicCalculation::CalculateXcr(xc, dpXc, kappa1, XT, p1);
            UBasicCalculation::CriticalPressureDropGas(dpc, p1, XT, kappa1);
        } else {
            tOrificePlate::CriticalPressureDropLiquid(dpc, FL2, p1, pv1, pc, pvl1, p2, xFG1,
                                                      EstimatePc, CalculatedPhase);
            // The pressure drop at incipient cavitation damage.
            if (Avail(p1, pv1, Kc) && p1 > pv1) dpcKc = Finite((p1 - pv1) * Kc);
        }
    } catch (const EMathError&) {
        dpc = dpcKc = dpXc = xc = NA();
    }
}

void tControlValve::CalculatefPulpQm(Extended& fPulpQm, TECVFlowType& FlowType, TEPhase Phase,
                                     teCalculatedPhase CalculatedPhase, TEPulpeType PulpeType,
                                     teSubstanceType SubstanceType, Extended xPulp, Extended dp) {
    fPulpQm = 1;
    switch (CalculatedPhase) {
    case cpUndef:
        break;
    case cpLiquid:
    case cpZweiPhasig:
        break;
    case cpSolid:
        FlowType = ftUndefined;
        return;
    default:
        if (Phase == phLiquid) {
            FlowType = ftUndefined;
            return;
        }
        break;
    }
    if (Phase != phLiquid || SubstanceType != stPulpe) return;
    fPulpQm = NA();
    if (!Avail(xPulp, dp)) return;
    const TFluvonCurves& curves = cdsCurves::CDSCurve();
    bool outOfRange = false;
    const Extended minDp = curves.ReadCurve(PulpMinCurve(PulpeType), xPulp, outOfRange);
    if (IsAvail(minDp) && dp < minDp) FlowType = ftPlugs;

    const Extended c = xPulp / 100;
    int32_t low = 8, high = 8;
    constexpr std::array<Extended, 8> cBounds{0.02L, 0.04L, 0.06L, 0.08L,
                                              0.10L, 0.12L, 0.14L, 0.161L};
    for (int32_t k = 0; k < 8; ++k) {
        if (c <= cBounds[std::size_t(k)]) {
            low = k;
            high = k + 1;
            break;
        }
    }
    if (low == high) return;
    // A curve without data gives no factor (rather than 1 by the limits).
    const auto factor = [&](int32_t k) -> Extended {
        if (k == 0) return 1;
        const Extended f = curves.ReadCurve(PulpCurve(PulpeType, k), dp, outOfRange);
        return IsAvail(f) ? std::clamp(f, Extended(0), Extended(1)) : NA();
    };
    const Extended fLow = factor(low), fHigh = factor(high);
    if (!Avail(fLow, fHigh)) return;
    fPulpQm = Finite(fLow + (fHigh - fLow) / (2 * high - 2 * low) * (xPulp - 2 * low));
}

void tControlValve::CalculateFSizing(Extended& fSizing, Extended qm, Extended Kv, Extended t1,
                                     Extended p1, Extended p2) {
    fSizing = NA();
    if (!Avail(qm, Kv, t1, p1, p2) || !(Kv > 0) || !(p1 > 0)) return;
    fSizing = Finite(Sqr(qm / Kv) * (t1 + uWSConst::cPhysics.tn) / (p1 * (p1 - p2)));
}

// ---------------------------------------------------------------------------------------------
// Class functions: valve coefficients and fittings

void tControlValve::Calculatefl2(Extended& fl2, Extended& flp2, Extended fl2_75, Extended Kv,
                                 Extended Kvs, Extended FP, Extended DNV, Extended Zeta1,
                                 int32_t EqValveType, int32_t TrimType, teCvInwardFlow InwardFlow,
                                 bool fl2func, const tValveDescription& ValveDescription,
                                 bool SafetyRelevant) {
    fl2 = flp2 = NA();
    if (SafetyRelevant) {
        fl2 = flp2 = 1;
        return;
    }
    try {
        Extended f;
        if (fl2func && ValveDescription.GetCurveValid(vmFl2))
            f = AtMost1(CurveAt(ValveDescription, vmFl2, CurveOpening(Kv, Kvs)));
        // Kvs first: a valve not chosen yet has none.
        else if (Avail(Kvs, Kv, fl2_75))
            f = CorrectedModifier7FL2(EqValveType, ValveDescription.GetValveDataStore(), InwardFlow,
                                      TrimType, Kvs, Kv, fl2_75);
        else
            f = fl2_75;
        // FP first: a valve without fittings has FP = 1 and needs no more.
        if (FP < 1 && Avail(FP, DNV, Zeta1, f, Kv) && DNV > 0) {
            // FLP² and FL² stay undefined for an FLP² that is not available.
            const Extended p = 1 / (1 / f + Zeta1 * Sqr(Kv / (DNV * DNV)) / 0.0016L);
            if (IsAvail(p)) {
                flp2 = p;
                fl2 = std::min(Extended(1), Finite(p / (FP * FP)));
            }
        } else {
            fl2 = f;
        }
    } catch (const EMathError&) {
        fl2 = flp2 = NA();
    }
}

void tControlValve::Calculatext(Extended& xt, Extended xt_75, Extended Kv, Extended Kvs,
                                Extended FP, Extended DNV, Extended DN1, int32_t EqValveType,
                                int32_t TrimType, teCvInwardFlow InwardFlow,
                                const tValveDescription& ValveDescription, bool xtfunc,
                                bool SafetyRelevant) {
    xt = NA();
    if (SafetyRelevant) {
        xt = 1;
        return;
    }
    try {
        Extended x;
        if (xtfunc && ValveDescription.GetCurveValid(vmXt))
            x = AtMost1(CurveAt(ValveDescription, vmXt, CurveOpening(Kv, Kvs)));
        // Kvs first, as for FL².
        else if (Avail(Kvs, Kv, xt_75))
            x = CorrectedModifier7FL2(EqValveType, ValveDescription.GetValveDataStore(), InwardFlow,
                                      TrimType, Kvs, Kv, xt_75);
        else
            x = xt_75;
        // FP first, as for FL².
        if (FP < 1 && Avail(DN1, DNV, FP, Kv, x) && DNV != 0) {
            // xTP/FP² with the inlet losses ζ1 + ζB1 and N5 = 0.0018.
            const Extended o = Sqr(DNV / DN1);
            const Extended zi = 0.5L * Sqr(1 - o) + (1 - o * o);
            xt = Finite((x / (FP * FP)) / (x * zi / 0.0018L * Sqr(Kv / (DNV * DNV)) + 1));
        } else {
            xt = x;
        }
    } catch (const EMathError&) {
        xt = NA();
    }
}

void tControlValve::Calculatefd(Extended& fd, Extended fd_75, Extended Kv, Extended Kvs,
                                int32_t TrimType, teCvInwardFlow InwardFlow, bool fdfunc,
                                const tValveDescription& ValveDescription, int32_t EqValveType) {
    TCMValveDatabase::Calculatefd(fd, fd_75, Kv, Kvs, EqValveType, TrimType, InwardFlow, fdfunc,
                                  ValveDescription);
}

void tControlValve::CalculateKc(Extended& Kc, Extended Kc_75, Extended Kv, Extended Kvs,
                                Extended FL2, Extended fl2_75, Extended zy, Extended zy_75,
                                bool Kcfunc, const tValveDescription& ValveDescription) {
    Kc = NA();
    try {
        if (Kcfunc && ValveDescription.GetCurveValid(vmKc)) {
            Kc = CurveAt(ValveDescription, vmKc, CurveOpening(Kv, Kvs));
            Kc = AtMost1(CMValveDataBase::CheckKcFl2(Kc, FL2, zy, true));
            return;
        }
        if (IsAvail(FL2) && FL2 >= 0) {
            const Extended fl2_15 = FL2 * RootOf(FL2);
            const Extended ref_15 = IsAvail(fl2_75) && fl2_75 >= 0 ? fl2_75 * RootOf(fl2_75) : NA();
            if (Avail(Kc_75, fl2_75, ref_15) && Kc_75 < fl2_75 && fl2_75 != 1 &&
                !Equal(Kc_75, ref_15, 3)) {
                // Kc keeps its place between FL²^1.5 and FL² as FL² moves.
                Kc = Finite(FL2 - (fl2_75 - Kc_75) * (FL2 - fl2_15) / (fl2_75 - ref_15));
            } else {
                Kc = Finite(fl2_15);
            }
        }
        const bool flag = Avail(zy_75, fl2_75, Kc_75) && zy_75 + fl2_75 >= 2 * Kc_75;
        Kc = CMValveDataBase::CheckKcFl2(Kc, FL2, zy, flag);
    } catch (const EMathError&) {
        Kc = NA();
    }
}

void tControlValve::CalculatexFz(Extended& zy, Extended zy_75, Extended Kv, Extended Kvs,
                                 Extended Fd, Extended fd_75c, Extended FL2, Extended fl2_75,
                                 Extended p1, Extended dH, bool zyfunc, int32_t EqValveType,
                                 int32_t TrimType, teCvInwardFlow InwardFlow,
                                 const tValveDescription& ValveDescription) {
    XFz(zy, zy_75, Kv, Kvs, Fd, fd_75c, FL2, fl2_75, p1, dH, zyfunc, EqValveType, TrimType,
        InwardFlow, ValveDescription,
        [TrimType] { return BasicProc::HasMultiPortTrim(TrimType, lnNone); });
}

Extended tControlValve::xFzAtP1(Extended xFz, Extended p1) {
    if (!Avail(xFz, p1) || !(p1 > 0)) return xFz;
    // (6/p1)^0.125 as three square roots.
    return Finite(xFz * RootOf(RootOf(RootOf(6 / p1))));
}

Extended tControlValve::CorrectedModifier(Extended M75, Extended Kv, Extended Kvs) {
    if (!IsAvail(M75)) return NA();
    const Extended phi = Opening(Kv, Kvs, 0.75L);
    return Finite(1 + (M75 - 1) * std::pow(1.2933L * phi + 0.03L, 0.3L));
}

Extended tControlValve::CorrectedModifier7FL2(int32_t EqValveType,
                                              const trValveDataStore& ValveData,
                                              teCvInwardFlow InwardFlow, int32_t TrimType,
                                              Extended Kvs, Extended Kv, Extended M75) {
    if (!IsAvail(M75)) return M75;
    const Extended x75 =
        TStandardValveData::x75IEC(EqValveType, TrimType, int32_t(InwardFlow) + 1, Kvs, vdFLQ);
    const Extended p = PolynomValue(ValveData.flPoly, Opening(Kv, Kvs, 1));
    return Correct7(M75, x75, IsAvail(p) ? p * p : NA());
}

Extended tControlValve::CorrectedModifier7xFz(int32_t EqValveType,
                                              const trValveDataStore& ValveData,
                                              teCvInwardFlow InwardFlow, int32_t TrimType,
                                              Extended Kvs, Extended Kv, Extended M75) {
    if (!IsAvail(M75)) return M75;
    const Extended x75 =
        TStandardValveData::x75IEC(EqValveType, TrimType, int32_t(InwardFlow) + 1, Kvs, vdXFZ);
    const Extended p = PolynomValue(ValveData.flPoly, Opening(Kv, Kvs, 1));
    return Correct7(M75, x75, IsAvail(p) ? p * p * p : NA());
}

void tControlValve::CorrectedModifier7Fd(Extended& xy, Extended x, Extended Kv, Extended Kvs,
                                         int32_t EqValveType, int32_t TrimType,
                                         teCvInwardFlow InwardFlow,
                                         const trValveDataStore& ValveData) {
    TCMValveDatabase::CorrectedModifier7Fd(xy, x, Kv, Kvs, EqValveType, TrimType, InwardFlow,
                                           ValveData);
}

Extended tControlValve::CorrectedFLModifier(Extended FL2_75, Extended Kv, Extended Kvs) {
    if (!IsAvail(FL2_75)) return NA();
    const Extended p = Opening(Kv, Kvs, 1);
    // The polynomial is 0.828281007015841 at 75 % opening.
    const Extended poly =
        0.28486225542089L +
        p * (3.286105149312L +
             p * (-7.4951394509357L + p * (7.5350881906529L - p * 2.7938695308147L)));
    const Extended FL = Finite(poly * std::sqrt(FL2_75) / 0.828281007015841L);
    return IsAvail(FL) ? std::min(Extended(1), FL * FL) : NA();
}

Extended tControlValve::CorrectedFdModifier(Extended Fd75, Extended Kv, Extended Kvs,
                                            int32_t ValveType, bool Flag) {
    if (!IsAvail(Fd75)) return NA();
    static constexpr Extended c[5][5] = {
        {0.05681818181818L, 1.5488344988345L, -1.373543123543L, 0.77505827505823L, 0},
        {0.12013986013985L, 2.0461149961151L, -4.2051282051288L, 5.3651903651913L,
         -2.3310023310028L},
        {0.34608391608391L, 1.3554778554779L, -1.0355477855479L, 0.33216783216787L, 0},
        {0.5604895104895L, 0.51299533799567L, -0.01311188811347L, -1.1363636363612L,
         1.0780885780874L},
        {4.6079367L, -18.550283L, 41.593947L, -42.567562L, 15.931291L}};
    const int32_t index = Flag ? 4 : ValveType >= 0 && ValveType <= 3 ? ValveType : 0;
    const Extended p = Opening(Kv, Kvs, 1);
    const Extended* k = c[index];
    Extended fd = Finite((k[0] + p * (k[1] + p * (k[2] + p * (k[3] + p * k[4])))) * Fd75);
    if (!IsAvail(fd)) return NA();
    fd = std::min(Extended(1), fd);
    return fd < 0.005L ? Extended(0.01L) : fd;
}

void tControlValve::Calculatezeta1(Extended& Zeta1, Extended& KvRed1, Extended DNV, Extended DNV1,
                                   Extended DN1, bool LineSize) {
    Zeta1 = KvRed1 = NA();
    const Extended dnv1 = IsAvail(DNV1) ? DNV1 : DNV;
    const Extended d1 = UpstreamSize(DN1, DNV, LineSize);
    if (!Avail(dnv1, d1) || !(dnv1 > 0) || !(d1 > 0)) return;
    // Without a reducer the ratio is 1 exactly, without its division.
    const Extended e = dnv1 == d1 ? Extended(1) : Sqr(dnv1 / d1);
    // ζ1 + ζB1 = 0.5·(1 − e)² + (1 − e²).
    const Extended z = 1.5L - (0.5L * e + 1) * e;
    if (!IsAvail(z)) return;
    Zeta1 = z;
    if (z > 0) KvRed1 = Finite(0.04L * dnv1 * dnv1 / RootOf(z));
}

void tControlValve::CalculateEzeta(Extended& EZeta, Extended& EKvRed, Extended Zeta1, Extended DNV,
                                   Extended DN2, bool LineSize, bool UseResistors) {
    const Extended d2 = DownstreamSize(DN2, DNV, LineSize, UseResistors);
    Extended outlet = NA();
    if (!UseResistors && Avail(d2, DNV) && d2 > 0) {
        // ζ2 − ζB2.
        const Extended r = DNV == d2 ? Extended(1) : Sqr(DNV / d2);
        outlet = Finite(2 * r * (r - 1));
    }
    EZeta = (IsAvail(Zeta1) ? Zeta1 : 0) + (IsAvail(outlet) ? outlet : 0);
    if (EZeta > 0 && IsAvail(DNV))
        EKvRed = Finite(0.04L * DNV * DNV / RootOf(EZeta));
    else
        EKvRed = IsAvail(d2) ? Finite(0.25L * d2 * d2) : NA();
}

void tControlValve::CalculatefpQm(Extended& fpQm, Extended DNV, Extended EZeta, Extended Kv,
                                  bool LineSize) {
    if (EZeta == 0 || LineSize || !Avail(Kv, DNV)) {
        fpQm = 1;
        return;
    }
    if (!IsAvail(EZeta) || !(EZeta > 0) || !(Kv > 0) || !(DNV > 0)) {
        // A negative sum (an outlet widening that wins back more than the
        // inlet loses) corrects nothing either: FP is 1 as for no fittings,
        // whatever the engine worked out before for another size.
        if (EZeta < 0 && IsAvail(EZeta)) fpQm = 1;
        return;
    }
    const Extended d2 = DNV * DNV;
    const Extended v = std::min(Kv, 0.25L * d2) / d2;
    fpQm = Finite(1 / std::sqrt(EZeta / 0.0016L * v * v + 1));
}

void tControlValve::CalculateModValveFactor(Extended& FlStar, Extended FL2, Extended p1,
                                            Extended pv1, Extended pvl1, Extended pc) {
    if (!Avail(p1, pv1, pc, FL2)) {
        FlStar = FL2;
        return;
    }
    FlStar = NA();
    Extended pv;
    if (pv1 <= p1 || Equal(pv1, p1, 8))
        pv = pv1;
    else if (IsAvail(pvl1) && pvl1 != 0 && pvl1 <= p1)
        pv = pvl1;
    else
        return;
    if (pv == p1) {
        FlStar = 1;
        return;
    }
    const Extended FF = 0.96L - 0.28L * std::sqrt(pv / pc);
    const Extended f = Finite(FL2 * (p1 - FF * pv) / (p1 - pv));
    FlStar = IsAvail(f) ? std::min(Extended(1), f) : NA();
}

void tControlValve::CalculatePSE(Extended& PSE, Extended p1, Extended pv1, Extended pr,
                                 Extended aPSE) {
    if (aPSE == 0) {
        PSE = 1;
        return;
    }
    PSE = Avail(p1, pv1, pr, aPSE) ? Finite(std::pow((p1 - pv1) / pr, aPSE)) : NA();
}

void tControlValve::CalculateSSE(Extended& SSE, Extended Kv, Extended DNV, Extended Seat,
                                 Extended dr, Extended bSSE) {
    SSEOf(SSE, Kv, DNV, Seat, dr, bSSE);
}

void tControlValve::CalculateSigmaMRs(Extended& SigmaP, Extended& SigmaV, Extended& SigmaMr,
                                      TEPhase Phase, Extended Kv, Extended Kvs, Extended SSE,
                                      Extended PSE, Extended DNV, Extended DN1, Extended DN2,
                                      bool LineSize, bool UseResistors,
                                      const tValveDescription& ValveDescription) {
    SigmaMRs(SigmaP, SigmaV, SigmaMr, Phase, Kv, Kvs, SSE, PSE, DNV, DN1, DN2, LineSize,
             UseResistors, ValveDescription);
}

// ---------------------------------------------------------------------------------------------
// Travel, characteristic and suggested Kvs

namespace {

// The rangeability φ0 as a fraction; 2 % when none is given.
Extended Rangeability(Extended phi0) {
    return !IsAvail(phi0) || phi0 == 0 ? Extended(0.02L) : phi0 / 100;
}

bool IsMeasured(teCharacteristicType Type) {
    return Type >= ctMeasuredValues && Type <= ctMVMODEQ;
}

// Relative Kv of the equal-percentage family; n = 1 plain, n = 5 modified.
Extended EqualPercentagePhi(Extended h, Extended phi0, int32_t n, bool Origin) {
    const Extended k = Origin ? n : n - 1;
    const Extended E = n * phi0 * std::pow(1 / (n * phi0), h);
    const Extended a = E - k * phi0 * (1 - h);
    const Extended c = phi0 >= a ? Extended(1) : std::pow((1 - a) / (1 - phi0), 4);
    return E - c * k * phi0;
}

// The measured characteristic at h, shifted through zero with Origin.
Extended MeasuredPhi(const tValveDescription* d, Extended h, bool Origin) {
    if (!d || !d->GetValveFound()) return NA();
    bool out = false;
    Extended phi = d->GetCurveValue(vmCharacteristic, h, out);
    if (Origin && IsAvail(phi)) {
        const Extended phi0 = d->GetCurveValue(vmCharacteristic, 0, out);
        phi = IsAvail(phi0) ? phi - (1 - h) * phi0 : NA();
    }
    return Finite(phi);
}

} // namespace

Extended tControlValve::CalculateKvByStroke(teCharacteristicType CharacteristicType, Extended h,
                                            Extended Kvs, Extended phi0,
                                            const tValveDescription* ValveDescription,
                                            bool Origin) {
    if (!Avail(h, Kvs)) return NA();
    try {
        const Extended f0 = Rangeability(phi0);
        Extended phi = NA();
        switch (CharacteristicType) {
        case ctEqualPercentage:
            phi = EqualPercentagePhi(h, f0, 1, Origin);
            break;
        case ctLinear:
            phi = Origin ? h : h * (1 - f0) + f0;
            break;
        case ctOnOff:
            phi = 1 - std::pow(100.0L, -h) + 0.01L * h;
            break;
        case ctModified_eq:
            phi = MeasuredPhi(ValveDescription, h, Origin);
            if (!IsAvail(phi)) phi = EqualPercentagePhi(h, f0, 5, Origin);
            break;
        case ctMeasuredValues:
        case ctMVEQ:
        case ctMVLin:
        case ctMVOO:
        case ctMVMODEQ:
            phi = MeasuredPhi(ValveDescription, h, Origin);
            break;
        }
        return IsAvail(phi) ? Finite(Kvs * phi) : NA();
    } catch (const Exception&) {
        return NA();
    }
}

void tControlValve::CalculateStroke(Extended& h, Extended phi0, Extended Phi,
                                    teCharacteristicType CharacteristicType, bool Origin) {
    h = NA();
    if (!IsAvail(Phi)) return;
    if (Phi > 1) {
        h = 100;
        return;
    }
    const Extended f0 = Rangeability(phi0);
    Extended r = NA();
    const auto equalPercentage = [&](int32_t n) {
        const Extended k = Origin ? n : n - 1;
        const Extended c = f0 >= Phi ? Extended(1) : std::pow((1 - Phi) / (1 - f0), 4);
        return std::log((Phi + c * k * f0) / (n * f0)) / std::log(1 / (n * f0));
    };
    switch (CharacteristicType) {
    case ctEqualPercentage:
        r = equalPercentage(1);
        break;
    case ctModified_eq:
        r = equalPercentage(5);
        break;
    case ctLinear:
        r = Origin ? Phi : (Phi - f0) / (1 - f0);
        break;
    case ctOnOff: {
        // One correction step of the inverse of 1 − 100^−h + 0.01·h.
        const Extended h1 = -std::log(1 - 0.99L * Phi) / std::log(100.0L);
        r = -std::log(1 - (Phi - 0.01L * h1)) / std::log(100.0L);
        break;
    }
    default:
        break;
    }
    r = Finite(r);
    if (IsAvail(r)) h = std::max(Extended(0), 100 * r);
}

void tControlValve::CalculateStroke(Extended& h, Extended phi0, Extended Kv, Extended Kvs,
                                    teCharacteristicType CharacteristicType,
                                    const tValveDescription* ValveDescription, bool Origin) {
    h = NA();
    if (!Avail(Kv, Kvs) || !(Kvs > 0)) return;
    if (Kv > Kvs) {
        h = 100;
        return;
    }
    if (!ValveDescription)
        throw EDBInterface(QStringLiteral("Internal Error: No Valve Description Module"));
    try {
        const Extended phi = std::min(Kv / Kvs, Extended(1));
        if (IsMeasured(CharacteristicType) && ValveDescription->GetValveFound() &&
            ValveDescription->GetCurveValid(vmCharacteristic)) {
            bool out = false;
            const Extended r =
                Finite(ValveDescription->GetInvCurveValue(vmCharacteristic, phi, out));
            if (IsAvail(r)) h = std::max(Extended(0), 100 * r);
            return;
        }
        CalculateStroke(h, phi0, phi, CharacteristicType, Origin);
    } catch (const EDBInterface&) {
        throw;
    } catch (const Exception&) {
        h = NA();
    }
}

void tControlValve::CalculateSuggestedKvs(Extended& KvsSuggMax, Extended& KvsSuggMin, Extended Kv,
                                          Extended DNV, teCharacteristicType CharacteristicType) {
    KvsSuggMax = NA();
    KvsSuggMin = NA();
    if (!IsAvail(Kv)) return;
    // Too small a valve for its size gets no suggestion.
    if (IsAvail(DNV) && Kv >= 0.25L * DNV * DNV) return;
    Extended fmax = 1.6L, fmin = 1.1L;
    switch (CharacteristicType) {
    case ctEqualPercentage:
    case ctMVEQ:
        fmax = 2.0L;
        break;
    case ctLinear:
    case ctMVLin:
        fmax = 1.3L;
        break;
    case ctOnOff:
    case ctMVOO:
        fmax = 1.1L;
        fmin = 1.05L;
        break;
    default:
        break;
    }
    try {
        KvsSuggMax = MathUtil::RoundSignificant(Kv * fmax, 2);
        KvsSuggMin = MathUtil::RoundSignificant(Kv * fmin, 2);
    } catch (const Exception&) {
        KvsSuggMax = NA();
        KvsSuggMin = NA();
    }
}

void tControlValve::CalculateKvKvs(Extended& KvKvs, Extended Kv, Extended Kvs) {
    KvKvs = Avail(Kv, Kvs) && Kvs > 0 ? Finite(100 * Kv / Kvs) : NA();
}

Extended tControlValve::TypicalValveSize(Extended Kv, int32_t ValveType) {
    if (!IsAvail(Kv)) return NA();
    Extended c = 0.01L;
    switch (ValveType) {
    case vtGlobe:
    case vtSlideValve:
    case vtAngleSeat:
    case vtAngle:
        c = 0.0065L;
        break;
    case vtRotary:
        c = 0.0156L;
        break;
    case vtButterfly:
        c = 0.0418L;
        break;
    case vtBall:
    case vtSleevedPlugValves:
        c = 0.0345L;
        break;
    default:
        break;
    }
    // The root instruction: the argument is not negative.
    const Extended d = Finite(RootOf(std::fabs(1.3L * Kv / c)));
    return IsAvail(d) ? std::max(Extended(15), d) : NA();
}

Extended tControlValve::GetH() {
    if (FCalcSet.GetValid(ciH)) return fh;
    FCalcSet.MakeValid(ciH);
    if ((fCanCalc == ccQm || fCanCalc == ccP1 || fCanCalc == ccP2) && fKvorH == inStroke) {
        fh = fhin;
    } else {
        const Extended kv = GetKv();
        CalculateStroke(fh, fphi0, kv, fKvs, fCharacteristicType, GetValveDescription(), FOrigin);
    }
    return fh;
}

Extended tControlValve::GetKvLimit() {
    if (FCalcSet.GetValid(ciKvLimit)) return fkvLimit;
    FCalcSet.MakeValid(ciKvLimit);
    // An entered Kv limit is kept as it stands.
    if (fKvLimorHLim == inStroke)
        fkvLimit = fUseKvLimit && IsAvail(fhLimit)
                       ? CalculateKvByStroke(fCharacteristicType, fhLimit / 100, fKvs, fphi0,
                                             GetValveDescription(), FOrigin)
                       : NA();
    return fkvLimit;
}

Extended tControlValve::GethLimit() {
    if (FCalcSet.GetValid(ciHLimit)) return fhLimit;
    FCalcSet.MakeValid(ciHLimit);
    if (fKvLimorHLim == inKv) {
        if (fUseKvLimit && IsAvail(fkvLimit))
            CalculateStroke(fhLimit, fphi0, fkvLimit, fKvs, fCharacteristicType,
                            GetValveDescription(), FOrigin);
        else
            fhLimit = NA();
    }
    return fhLimit;
}

void tControlValve::CalculateKvsSuggItem() {
    FCalcSet.MakeValid(ciKvsSugg);
    CalculateSuggestedKvs(fkvsSuggMax, fkvsSuggMin, GetKv(), GetDNV(), fCharacteristicType);
}

Extended tControlValve::GetkvsSuggMax() {
    if (!FCalcSet.GetValid(ciKvsSugg)) CalculateKvsSuggItem();
    return fkvsSuggMax;
}

Extended tControlValve::GetkvsSuggMin() {
    if (!FCalcSet.GetValid(ciKvsSugg)) CalculateKvsSuggItem();
    return fkvsSuggMin;
}

Extended tControlValve::GetKvKvs() {
    if (FCalcSet.GetValid(ciKvKvs)) return fKvKvs;
    FCalcSet.MakeValid(ciKvKvs);
    CalculateKvKvs(fKvKvs, GetKv(), fKvs);
    return fKvKvs;
}

Extended tControlValve::GetDNav() {
    if (!FCalcSet.GetValid(ciDNav)) CalculateDNavItem();
    return fDNav;
}

void tControlValve::CalculateDNavItem() {
    FCalcSet.MakeValid(ciDNav);
    const uint64_t solves = fSolveEdition;
    const Extended old = fDNav;
    const Extended kv = GetKv();
    InPlace([&] { fDNav = TypicalValveSize(kv, fValveType); });
    ++fFactorEdition;
    // Read first, DNav solves Kv, whose passes read the old DNav through the
    // Reynolds number and the flow type: they are worked out again. Read
    // inside a pass, DNav follows the Kv of that pass and nothing saw it.
    if (solves != fSolveEdition) SettleValue(ciDNav, old, fDNav);
}

// ---------------------------------------------------------------------------------------------
// The Kv solve in double

namespace {

// The values of the solve in double: the undefined value as an infinity,
// which compares as it does (above every number) and leaves the finite
// numbers as it does; a value is available when it is finite.
constexpr double cNone = std::numeric_limits<double>::infinity();

// The square root of a double as the root instruction gives it where the
// argument is not negative, which std::sqrt gives the same through a call
// of the library (for its errno); a negative or NaN argument takes that call.
template <class T>
    requires std::same_as<T, double>
[[gnu::always_inline]] inline double RootOfD(T x) {
    if (!(x >= 0)) [[unlikely]]
        return std::sqrt(x);
    asm("sqrtsd %0, %0" : "+x"(x));
    return x;
}

[[gnu::always_inline]] inline bool Av(double x) {
    return std::isfinite(x);
}
template <class... T> [[gnu::always_inline]] inline bool Av(double x, T... y) {
    return std::isfinite(x) && Av(y...);
}
[[gnu::always_inline]] inline double Fin(double x) {
    return std::isfinite(x) ? x : cNone;
}
// InDouble through the conversion, for the values its stored parts leave
// open; out of line, so that the solve that takes its inputs in stays short.
[[gnu::noinline]] bool InDoubleConverted(const Extended& x, double& d) {
    d = double(x);
    const double a = std::fabs(d);
    if (a > 1E-270 && a < 1E270) return true;
    if (a == 0) return x == 0;
    if (IsAvail(x)) return false;
    d = x > 0 ? cNone : -cNone;
    return true;
}

// An engine value in double; false for one that double does not hold closely
// (a magnitude beyond 1E±270 that is neither zero nor the undefined value).
// A normal value well inside that range and zero are taken from their stored
// parts, and so is the undefined value, the most common of the others (an
// input not given), without passing them through the floating-point stack.
[[gnu::always_inline]] inline bool InDouble(const Extended& x, double& d) {
    switch (ExtendedStored::ToDouble(x, d)) {
    case ExtendedStored::skNumber:
        return true;
    case ExtendedStored::skUndefined: {
        uint16_t se;
        std::memcpy(&se, reinterpret_cast<const unsigned char*>(&x) + 8, sizeof se);
        d = (se >> 15) != 0 ? -cNone : cNone;
        return true;
    }
    default:
        return InDoubleConverted(x, d);
    }
}
[[gnu::always_inline]] inline Extended InExtended(double x) {
    return std::isfinite(x) ? Extended(x) : NA();
}
// A field given a value in double as InExtended gives it, without the
// floating-point stack.
[[gnu::always_inline]] inline void PutExtended(Extended& Field, double x) {
    ExtendedStored::Put(Field, x);
}

// MathUtil::Equal with the tolerance e, for values in double.
[[gnu::always_inline]] inline bool EqualWithinD(double a, double b, double e) {
    if (a == b) return true;
    if (std::isinf(a) != std::isinf(b)) return false;
    double diff;
    if (b == 0)
        diff = std::fabs(a);
    else if (a == 0)
        diff = std::fabs(b);
    else if (a > b)
        diff = std::fabs(1 - b / a);
    else
        diff = std::fabs(1 - a / b);
    if (std::isnan(diff)) return false;
    return diff < e;
}

// The tolerance of a whole number of digits, as MathUtil takes it.
double ToleranceOf(int32_t digits) {
    const auto& table = MathUtil::detail::WholeTolerances();
    return double(digits >= 0 && digits < int32_t(table.size())
                      ? table[size_t(digits)]
                      : std::pow(10.0L, Extended(-digits)));
}

// The secant step of TKvSecant in double.
[[gnu::always_inline]] inline bool AvPair(double x, double g) {
    return Av(x, g);
}
using TKvSecantD = TKvSecantOf<double, &AvPair>;

// UBasicCalculation::CheckIteration in double.
bool CheckIterationD(int32_t& count, double& x, double previous, std::vector<double>& history,
                     int32_t maxCount) {
    ++count;
    if (double(count) <= double(maxCount) / 20) return false;
    if (count > maxCount) {
        x = cNone;
        return true;
    }
    if (std::find(history.begin(), history.end(), x) == history.end()) {
        history.push_back(x);
        return false;
    }
    // 10^-0.1, as MathUtil takes a tolerance of 0.1 digits.
    static const double cLoose = double(std::pow(10.0L, -0.1L));
    if (!EqualWithinD(x, previous, cLoose)) {
        x = cNone;
        return true;
    }
    const size_t n = std::min<size_t>(history.size() / 2 + 1, 20);
    double sum = 0;
    for (auto it = history.end() - std::ptrdiff_t(n); it != history.end(); ++it)
        sum += *it;
    x = Av(sum) ? Fin(sum / double(n)) : cNone;
    return true;
}

// TCMValveDatabase::CalculateXfZ in double.
double XfZD(double kv, double Fd, double Fl2, teCVValveTypes ValveType) {
    if (!Av(kv, Fd, Fl2)) return cNone;
    double C = kv;
    if (BasicDecl::cGlobeValves.Contains(ValveType))
        C = std::min(std::max(kv, 1.0), 160.0);
    else if (ValveType == vtRotary)
        C = std::min(std::max(kv, 35.0), 247.0);
    const double FL = RootOfD(Fl2);
    return Fin(0.9 / RootOfD(1 + 3 * Fd * RootOfD(C / FL)));
}

// FL²·(1 − 0.03·(1 − FL²)).
double UpperLimitD(double FL2) {
    return FL2 * (1 - 0.03 * (1 - FL2));
}

double CheckZyFL2D(double zy, double FL2) {
    if (!Av(zy, FL2)) return zy;
    const double limit = UpperLimitD(FL2);
    return limit < zy ? limit : zy;
}

double CheckKcFl2D(double Kc, double FL2, double zy, bool Flag) {
    double r = Kc;
    if (Av(Kc, FL2)) {
        const double upper = UpperLimitD(FL2);
        if (upper < r) r = upper;
    }
    if (Av(Kc, FL2, zy)) {
        const double lower = Flag ? zy * (1 + 0.03 * (1 - zy)) : (FL2 + zy) / 2;
        if (lower > r || std::isnan(r) || std::isnan(lower)) r = lower;
    }
    return r;
}

// tControlValve::CalculateKc without the curve, in double.
double KcD(double Kc_75, double FL2, double fl2_75, double zy, double zy_75) {
    double Kc = cNone;
    if (Av(FL2) && FL2 >= 0) {
        const double fl2_15 = FL2 * RootOfD(FL2);
        const double ref_15 = Av(fl2_75) && fl2_75 >= 0 ? fl2_75 * RootOfD(fl2_75) : cNone;
        if (Av(Kc_75, fl2_75, ref_15) && Kc_75 < fl2_75 && fl2_75 != 1 &&
            !EqualWithinD(Kc_75, ref_15, 1E-3))
            Kc = Fin(FL2 - (fl2_75 - Kc_75) * (FL2 - fl2_15) / (fl2_75 - ref_15));
        else
            Kc = Fin(fl2_15);
    }
    const bool flag = Av(zy_75, fl2_75, Kc_75) && zy_75 + fl2_75 >= 2 * Kc_75;
    return CheckKcFl2D(Kc, FL2, zy, flag);
}

// The Reynolds number of tOrificePlate::CalculateRe in double, but for the
// 1989 edition.
// Inline: every pass works it out.
[[gnu::always_inline]] inline double ReD(double kv, double qm, double fl2, double fd, double DNV,
                                         double MinDN, double eta1,
                                         teCvViscosityNorm ViscosityNorm) {
    const double D = Av(DNV) ? DNV : MinDN;
    if (!Av(D, eta1, qm, fd, fl2)) return cNone;
    double r = cNone;
    if (ViscosityNorm == vnIEC94) {
        if (Av(kv) && fl2 > 0 && eta1 > 0 && kv > 0)
            r = fd * 70700 * qm / (RootOfD(RootOfD(fl2) * kv) * eta1 * 1E6);
    } else if (Av(kv) && fl2 > 0 && eta1 > 0 && kv > 0) {
        const double D2 = D * D;
        const double f = RootOfD(RootOfD(kv * kv * fl2 / (0.0016 * D2 * D2) + 1));
        r = 0.0707 * fd * qm / (RootOfD(RootOfD(fl2) * kv) * eta1) * f;
    }
    return Av(r) && r > 0 ? r : cNone;
}

// tControlValve::TypicalValveSize in double.
double ValveSizeD(double Kv, int32_t ValveType) {
    if (!Av(Kv)) return cNone;
    double c = 0.01;
    switch (ValveType) {
    case vtGlobe:
    case vtSlideValve:
    case vtAngleSeat:
    case vtAngle:
        c = 0.0065;
        break;
    case vtRotary:
        c = 0.0156;
        break;
    case vtButterfly:
        c = 0.0418;
        break;
    case vtBall:
    case vtSleevedPlugValves:
        c = 0.0345;
        break;
    default:
        break;
    }
    const double d = Fin(RootOfD(std::fabs(1.3 * Kv / c)));
    return Av(d) ? std::max(15.0, d) : cNone;
}

// NearlyEqual of tOrificePlate's flow state (within 2.5 digits) in double.
bool NearlyEqualD(double a, double b) {
    static const double cNearly = double(std::pow(10.0L, -2.5L));
    const double d = std::fabs(a - b);
    return !(d > 0.01 * (std::fabs(a) + std::fabs(b)) && std::fabs(a) >= 0.01 &&
             std::fabs(b) >= 0.01) &&
           EqualWithinD(a, b, cNearly);
}

// tOrificePlate's flow state of a liquid in double; dpLimit as it leaves it.
TECVFlowState LiquidFlowStateD(double& dpLimit, teCalculatedPhase CalculatedPhase, double p1,
                               double p2, double dpc, double dpcKc, double pv, double fl2,
                               double sigma, double SigmaP, double xFz, double kc,
                               TECVFlowType FlowType) {
    kc = std::min(kc, fl2);
    xFz = std::min(xFz, kc);
    if (!(Av(p1, pv, p2) && p2 < p1))
        return CalculatedPhase == cpZweiPhasig ? fsFlashing : fsUndefined;
    const double dp = p1 - p2;
    const bool flashing = pv >= p2 || CalculatedPhase == cpZweiPhasig || NearlyEqualD(pv, p2);
    const bool sigmaLimit = Av(sigma, SigmaP) && sigma < SigmaP;
    const bool rated = Av(dpc, xFz, fl2);
    bool incipient = false, strong = false, maximum = false;
    if (rated) {
        dpLimit = Fin(1.005 * xFz * (p1 - pv));
        incipient = dp >= xFz * (p1 - pv);
        if (!NotTurbulent(FlowType)) {
            strong = Av(dpcKc) && dp >= dpcKc;
            maximum = dp >= dpc;
        }
    }
    if (flashing) {
        dpLimit = Fin(p1 - pv);
        return fsFlashing;
    }
    if (maximum) {
        dpLimit = dpc;
        return fsMaximumCavitation;
    }
    if (strong) {
        dpLimit = dpcKc;
        return sigmaLimit ? fsMaxCavSigmaMr : fsStrongCavitation;
    }
    if (incipient) return sigmaLimit ? fsPartCavSigmaMr : fsPartialCavitation;
    return rated ? fsNormal : fsUndefined;
}

// The same of a gas without the outlet velocity, sound velocity, level and
// power (which the engine does not give).
TECVFlowState GasFlowStateD(double& dpLimit, double p1, double p2, double dpc, teRegime Regime,
                            TECVFlowType FlowType, double Digits) {
    if (!(Av(p1, p2, dpc) && p2 < p1 && p1 != 0)) return fsUndefined;
    dpLimit = std::min(dpc, p1 / 2);
    const double dp = p1 - p2;
    if (dpc > dp && !EqualWithinD(dpc, dp, Digits)) return fsNormal;
    if (NotTurbulent(FlowType)) return fsNormal;
    if (Regime != re4 && Regime != re5) return fsChokedFlow;
    // Without the velocities the Mach number is taken as 0.2.
    return fsCriticalChokedFlow;
}

// tOrificePlate::CalculateFlowState in double.
TECVFlowState FlowStateD(double& dpLimit, TEPhase Phase, teCalculatedPhase CalculatedPhase,
                         double p1, double p2, double dpc, double dpcKc, double pv, double fl2,
                         double sigma, double SigmaP, double xFz, double kc, teRegime Regime,
                         TECVFlowType FlowType, double Digits) {
    dpLimit = cNone;
    if (CalculatedPhase == cpSolid) return fsUndefined;
    const bool liquidPhase = CalculatedPhase == cpLiquid || CalculatedPhase == cpZweiPhasig;
    if ((Phase == phLiquid) != liquidPhase) return fsUndefined;
    const bool p2Missing = !Av(p2) || p2 == 0;
    const double p2x = p2Missing ? (Av(p1) ? p1 / 100 : cNone) : p2;
    const TECVFlowState state =
        Phase == phLiquid
            ? LiquidFlowStateD(dpLimit, CalculatedPhase, p1, p2x, dpc, dpcKc, pv, fl2, sigma,
                               SigmaP, xFz, kc, FlowType)
            : GasFlowStateD(dpLimit, p1, p2x, dpc, Regime, FlowType, Digits);
    return p2Missing ? fsUndefined : state;
}

} // namespace

namespace {

// UpstreamSize and DownstreamSize in double.
double UpstreamSizeD(double DN1, double DNV, bool LineSize) {
    return LineSize || !Av(DN1) || DN1 < DNV || DN1 > 10 * DNV ? DNV : DN1;
}

// tControlValve::Calculatezeta1 and CalculateEzeta in double.
void ZetasD(double& Zeta1, double& KvRed1, double& EZeta, double& EKvRed, double DNV,
            double DNV1, double DN1, double DN2, bool LineSize, bool UseResistors) {
    Zeta1 = KvRed1 = cNone;
    const double dnv1 = Av(DNV1) ? DNV1 : DNV;
    const double d1 = UpstreamSizeD(DN1, DNV, LineSize);
    if (Av(dnv1, d1) && dnv1 > 0 && d1 > 0) {
        const double e = dnv1 == d1 ? 1.0 : (dnv1 / d1) * (dnv1 / d1);
        const double z = 1.5 - (0.5 * e + 1) * e;
        if (Av(z)) {
            Zeta1 = z;
            if (z > 0) KvRed1 = Fin(0.04 * dnv1 * dnv1 / RootOfD(z));
        }
    }
    const double d2 = UseResistors ? DNV : UpstreamSizeD(DN2, DNV, LineSize);
    double outlet = cNone;
    if (!UseResistors && Av(d2, DNV) && d2 > 0) {
        const double r = DNV == d2 ? 1.0 : (DNV / d2) * (DNV / d2);
        outlet = Fin(2 * r * (r - 1));
    }
    EZeta = (Av(Zeta1) ? Zeta1 : 0) + (Av(outlet) ? outlet : 0);
    if (EZeta > 0 && Av(DNV))
        EKvRed = Fin(0.04 * DNV * DNV / RootOfD(EZeta));
    else
        EKvRed = Av(d2) ? Fin(0.25 * d2 * d2) : cNone;
}

// UBasicCalculation::PressureDropRate of a liquid in double, without the
// estimate.
double LiquidPressureDropRateD(double p1, double p2, double pv) {
    if (!Av(p1, p2) || p2 > p1 || !Av(pv)) return cNone;
    if (pv < p1) return Fin(std::min(1.0, (p1 - p2) / (p1 - pv)));
    // 1 for any real drop, 0 for none.
    return Fin(std::min(1.0, (p1 - p2) * 1E9));
}

} // namespace

// One pass of SolveKvDirectly at a Kv: the values the items work out, as
// worked out afresh, in double.
struct tControlValve::TDirectPass {
    double fp, fl2, flp2, xt, fd, dnav, zy, kc, sse, pse, sigmaP, sigmaV, sigmaMr;
    double dpc, dpcKc, dpXc, xc, fk, re, fr, dpLimit, dp, dpT, dpx, rhox, kv;
    TECVFlowType ft;
    TECVFlowState state;
    // The pass read the flow state (a liquid's perhaps only whether the drop
    // is limited); the whole state with zy, Kc and the critical drops was
    // worked out; xT and fk were worked out.
    bool hasState, fullState, hasXt;
};

struct tControlValve::TDirectInputs {
    // fOtherInputsEdition, the valve description and the setters' digits at
    // which the values were kept.
    uint64_t Edition = ~uint64_t(0);
    const tValveDescription* Description = nullptr;
    int32_t Digits = -1;
    // The inputs lie in the range of double.
    bool InRange = false;
    double p1, p2, rho1, rho2, eta1, pv1, pv, pc, kappa, xFG, dnv, dn1, kvs, fl2_75, xt_75;
    double fd_75, fd_75c, zy_75, kc_75, fl2O, xtO, fdO, zyO, kcO;
    double zeta1, kvRed1, ezeta, ekvRed, x, sigma, tolerance, setterTolerance;
    // What the passes work out from the inputs alone, each as they would:
    // DNV², ζ/0.0016 of FP, 1/FL²(75 %), xT(75 %)·ζi/0.0018 of xTP and the
    // factor of κ of fk.
    double dnv2, ezetaN, invFl2_75, xtZi, fkFactor;
    int32_t Stages = 1;
    teCVValveTypes ValveType = vtGlobe;
    bool ClosingPlug = false, MultiPort = false;
    bool Fl2Over = false, XtOver = false, FdOver = false, ZyOver = false, KcOver = false;
    // The flow state of a liquid with what it reads (zy, Kc and the critical
    // drops), in double for the passes and as handed to the items, by the
    // values it reads that a new Kv or flow may change: the sizes xFz is
    // worked out at (Kv within the bounds of the valve type, and 0.75·Kvs),
    // Fd, FL² and the flow type. The other values it reads are inputs kept
    // with the edition above; cleared with them. A new flow mostly leaves
    // all of these as they were, and every pass works them out again.
    struct TStateOfPass {
        bool Held = false;
        double Size, Size75, fd, fl2;
        TECVFlowType ft;
        double zy, kc, dpc, dpcKc, dpXc, xc, dpLimit;
        TECVFlowState state;
    } PassState;
    // What a liquid's pass reads of its flow state where that is told
    // without zy and Kc (see limitDecided in SolveKvDirectly), by FL², the
    // one value it reads that a pass may change; cleared with the inputs.
    struct TDropLimit {
        bool Held = false;
        double fl2;
        bool Decidable, Flashing;
        double dpc;
    } DropLimit;
    // A liquid's last pass whose whole flow state (zy, Kc, the critical
    // drops, σ and the state) is worked out only when one of those is read,
    // at the Kv it stands at, while fInputEdition stands at Edition.
    struct TPendingState {
        uint64_t Edition = ~uint64_t(0);
        double Kv;
        TDirectPass Pass;
    } Pending;
};

namespace {
// The size at which TCMValveDatabase::CalculateXfZ works xFz out: Kv within
// the bounds of the valve type.
template <class T> [[gnu::always_inline]] inline T XfZSize(T kv, teCVValveTypes ValveType) {
    if (BasicDecl::cGlobeValves.Contains(ValveType)) return std::min(std::max(kv, T(1)), T(160));
    if (ValveType == vtRotary) return std::min(std::max(kv, T(35)), T(247));
    return kv;
}
[[gnu::always_inline]] inline bool SameBitsD(double a, double b) {
    return std::bit_cast<uint64_t>(a) == std::bit_cast<uint64_t>(b);
}
} // namespace

bool tControlValve::SolveKvDirectly(bool PendingState) {
    // The common cases: a plain engine (no getters of a derived engine, no
    // handler that could set inputs between passes), no other solve running,
    // a liquid or a gas of one phase, no pulp, no valve curves, and a
    // Reynolds number that does not read the pressure drop.
    if (!SizesAsControlValve() || OnResultsChange || fSolving[ccQm] || fSolving[ccP1] ||
        fSolving[ccP2])
        return false;
    if (!fInternalValveDescription || fViscosityNorm == vnIEC89 || fIsPhaseCM) return false;
    const bool liquid = fPhase == phLiquid;
    if (liquid ? fCalculatedPhase != cpLiquid || fSubstanceType == stPulpe
               : (fPhase != phGas && fPhase != phVapour) ||
                     (fCalculatedPhase != cpGas && fCalculatedPhase != cpVapour))
        return false;
    if (ffl2func || fxtfunc || ffdfunc || fzyfunc || fkcfunc) return false;
    const tValveDescription& d = *fInternalValveDescription;
    if (!fDirectInputs) fDirectInputs = std::make_unique<TDirectInputs>();
    TDirectInputs& c = *fDirectInputs;
    const int32_t setterDigits = BasicDecl::ThreadDigits();
    // The inputs but the flow and Kv, and what follows from them alone, once
    // while they stand (an engine with values of its own sets some of them
    // without the edition).
    // Out of line: once for a new point, and the passes below stay inline
    // beside it.
    const auto takeInputs = [&]() __attribute__((noinline)) {
        c.Edition = fOtherInputsEdition;
        c.Description = &d;
        c.Digits = setterDigits;
        bool inRange = true;
        const auto in = [&inRange](const Extended& x) {
            double v;
            if (!InDouble(x, v)) inRange = false;
            return v;
        };
        // Only what the phase and the overrules read: the rest stands as not given.
        const TCalcSet& set = FCalcSet;
        c.Fl2Over = set.GetIsOverruled(ciFl2);
        c.XtOver = set.GetIsOverruled(ciXt);
        c.FdOver = set.GetIsOverruled(ciFd);
        c.ZyOver = set.GetIsOverruled(ciZy);
        c.KcOver = set.GetIsOverruled(ciKc);
        c.p1 = in(fp1);
        c.p2 = in(fp2);
        c.rho1 = in(frho1);
        c.rho2 = in(frho2);
        // EffectiveEta1 and Getpv2 from the values in double: what is
        // undefined in extended is not finite in double, and a value that
        // double does not hold declines the solve either way.
        c.eta1 = in(feta1);
        if (!Av(c.eta1)) c.eta1 = 0.001;
        c.pv = in(fpv2);
        if (!Av(c.pv)) c.pv = in(fpv1);
        c.xFG = in(fxFG);
        c.dnv = in(fDNV);
        c.kvs = in(fKvs);
        c.fl2_75 = in(ffl2_75);
        c.fd_75 = in(ffd_75);
        c.fl2O = c.Fl2Over ? in(ffl2) : cNone;
        c.fdO = c.FdOver ? in(ffd) : cNone;
        c.pv1 = c.pc = c.fd_75c = c.zy_75 = c.kc_75 = c.zyO = c.kcO = cNone;
        c.kappa = c.dn1 = c.xt_75 = c.xtO = cNone;
        if (liquid) {
            c.pv1 = in(fpv1);
            c.pc = in(fpc);
            c.fd_75c = in(ffd_75c);
            c.zy_75 = in(fzy_75);
            c.kc_75 = in(fkc_75);
            if (c.ZyOver) c.zyO = in(fzy);
            if (c.KcOver) c.kcO = in(fkc);
        } else {
            c.kappa = in(fkappa1);
            c.dn1 = in(fDN1);
            c.xt_75 = in(fxt_75);
            if (c.XtOver) c.xtO = in(fxt);
        }
        ZetasD(c.zeta1, c.kvRed1, c.ezeta, c.ekvRed, c.dnv, in(fDNV1),
               liquid ? in(fDN1) : c.dn1, in(fDN2), fLineSize, fUseResistors);
        c.x = liquid ? LiquidPressureDropRateD(c.p1, c.p2, c.pv) : cNone;
        c.dnv2 = c.dnv * c.dnv;
        c.ezetaN = c.ezeta / 0.0016;
        c.invFl2_75 = 1 / c.fl2_75;
        c.xtZi = cNone;
        if (Av(c.dn1, c.dnv) && c.dnv != 0) {
            const double o = (c.dnv / c.dn1) * (c.dnv / c.dn1);
            const double zi = 0.5 * (1 - o) * (1 - o) + (1 - o * o);
            c.xtZi = c.xt_75 * zi / 0.0018;
        }
        c.fkFactor = Av(c.kappa) && c.kappa >= 0
                         ? (1.223 * RootOfD(c.kappa) - 0.443) / 1.00407311494617
                         : cNone;
        c.sigma = Av(c.x) && c.x != 0 ? Fin(1 / c.x) : cNone;
        c.Stages = StagesOf(fnStages, fValveClass);
        c.ValveType = ValveTypeOf(fEqValveType);
        c.ClosingPlug = fInwardFlow == ifClosing && fEqValveType == 1 && fTrimType % 10 == 1;
        c.MultiPort = !c.ClosingPlug && MultiPortTrim();
        c.tolerance = ToleranceOf(setterDigits);
        c.setterTolerance = ToleranceOf(KvSetterDigits());
        c.InRange = inRange;
        c.PassState.Held = false;
        c.DropLimit.Held = false;
    };
    if (!fKeepsResults || c.Edition != fOtherInputsEdition || c.Description != &d ||
        c.Digits != setterDigits) {
        // A pending state stands only with the inputs of its solve.
        if (PendingState) return false;
        takeInputs();
    }
    double qm, kvStart, fpStart;
    if (!c.InRange || !InDouble(fqm, qm) || !InDouble(fkv, kvStart) || !InDouble(ffpQm, fpStart))
        return false;
    const double p1 = c.p1, p2 = c.p2, rho1 = c.rho1, rho2 = c.rho2, eta1 = c.eta1, pv1 = c.pv1;
    const double pv = c.pv, pc = c.pc, kappa = c.kappa, xFG = c.xFG, dnv = c.dnv, dn1 = c.dn1;
    const double kvs = c.kvs, fl2_75 = c.fl2_75, xt_75 = c.xt_75, fd_75 = c.fd_75;
    const double fd_75c = c.fd_75c, zy_75 = c.zy_75, kc_75 = c.kc_75;
    const double zeta1 = c.zeta1, ezeta = c.ezeta;
    const double sigma = c.sigma, digits = c.tolerance;
    const int32_t stages = c.Stages;
    const teCVValveTypes valveType = c.ValveType;
    // The description's curves may change without a word to the engine.
    const bool sigmaCurve = liquid && d.GetCurveValid(vmSigma_mr);
    // A liquid's flow state with what it reads is kept between passes (see
    // TStateOfPass), but for a curve of σmr or a trim that works zy out
    // otherwise.
    const bool keepsState =
        liquid && !sigmaCurve && (c.ZyOver || (!c.ClosingPlug && !c.MultiPort));
    if (PendingState && !keepsState) return false;
    bool inRange = true;
    const auto in = [&inRange](const Extended& x) {
        double v;
        if (!InDouble(x, v)) inRange = false;
        return v;
    };
    if (!PendingState) ++fSolveEdition;
    using TPass = TDirectPass;
    // The sizes at which XFz works xFz out for Kv: through them alone a
    // liquid's state and what it reads read the pass's Kv.
    const auto sizesOf = [&](double kv, double& size, double& size75) {
        size = size75 = cNone;
        if (!keepsState || c.ZyOver) return;
        double kvX = kv, kvsX = kvs;
        const double phi = std::min(Av(kv, kvs) && kvs != 0 ? kv / kvs : 0.75, 1.0);
        if (!Av(kvsX) && Av(kvX)) kvsX = kvX / phi;
        if (!Av(kvX) && Av(kvsX)) kvX = phi * kvsX;
        if (Av(kvX)) size = XfZSize(kvX, valveType);
        if (Av(kvsX)) size75 = XfZSize(0.75 * kvsX, valveType);
    };
    // A liquid's state and what it reads as kept (see TStateOfPass).
    const auto stateKept = [&](TPass& r, double size, double size75) {
        const auto& kept = c.PassState;
        if (!(keepsState && kept.Held && SameBitsD(kept.Size, size) &&
              SameBitsD(kept.Size75, size75) && SameBitsD(kept.fd, r.fd) &&
              SameBitsD(kept.fl2, r.fl2) && kept.ft == r.ft))
            return false;
        r.hasState = r.fullState = true;
        r.zy = kept.zy;
        r.kc = kept.kc;
        r.dpc = kept.dpc;
        r.dpcKc = kept.dpcKc;
        r.dpXc = kept.dpXc;
        r.xc = kept.xc;
        r.dpLimit = kept.dpLimit;
        r.state = kept.state;
        return true;
    };
    // The whole flow state at Kv with what it reads (zy, Kc, σ and the
    // critical drops).
const auto workOutState = [&](double kv, TPass& r, double size, double size75) {
        r.hasState = r.fullState = true;
        if (liquid) {
            // zy and Kc.
            if (c.ZyOver) {
                r.zy = c.zyO;
            } else if (!c.ClosingPlug && !c.MultiPort) {
                double kvX = kv, kvsX = kvs;
                const double phi =
                    std::min(Av(kv, kvs) && kvs != 0 ? kv / kvs : 0.75, 1.0);
                if (!Av(kvsX) && Av(kvX)) kvsX = kvX / phi;
                if (!Av(kvX) && Av(kvsX)) kvX = phi * kvsX;
                double zy = cNone;
                if (Av(r.fd, r.fl2, kvsX)) {
                    const double z = XfZD(kvX, r.fd, r.fl2, valveType);
                    if (Av(fd_75c, fl2_75, zy_75)) {
                        const double z75 = XfZD(0.75 * kvsX, fd_75c, fl2_75, valveType);
                        zy = Av(z, z75) ? (z75 >= z ? Fin(z * zy_75 / z75)
                                                    : Fin(z + (zy_75 - z75)))
                                        : cNone;
                    } else {
                        zy = z;
                    }
                }
                if (Av(zy, p1) && p1 > 0)
                    zy = Fin(zy * RootOfD(RootOfD(RootOfD(6 / p1))));
                r.zy = CheckZyFL2D(zy, r.fl2);
            } else {
                Extended zy;
                XFz(zy, fzy_75, InExtended(kv), fKvs, InExtended(r.fd), ffd_75c,
                    InExtended(r.fl2), ffl2_75, fp1, fdh, false, fEqValveType, fTrimType,
                    fInwardFlow, d, [this] { return MultiPortTrim(); });
                r.zy = in(zy);
            }
            r.kc = c.KcOver ? c.kcO : KcD(kc_75, r.fl2, fl2_75, r.zy, zy_75);
            // σ: the sizes' factors, which only the σmr curve reads.
            if (sigmaCurve) {
                // Read only for the curve.
                const double seat = in(fSeat), dr = in(fdr), bSSE = in(fbSSE), pr = in(fpr);
                const double aPSE = in(faPSE);
                r.sse = fbSSE == 0 ? 1 : cNone;
                if (bSSE != 0) {
                    const double dd = Av(seat) ? seat : dnv;
                    if (Av(kv, dd, dr)) {
                        const double b =
                            Av(bSSE) ? bSSE
                                     : 0.068 * RootOfD(RootOfD(1.15609922074612 * kv /
                                                                   (0.00155 * dd * dd)));
                        r.sse = Fin(std::pow(dd / dr, b));
                    }
                }
                r.pse = aPSE == 0                ? 1
                        : Av(p1, pv1, pr, aPSE) ? Fin(std::pow((p1 - pv1) / pr, aPSE))
                                                 : cNone;
            }
            if (sigmaCurve && Av(kv)) {
                Extended sp, sv, smr;
                SigmaMRs(sp, sv, smr, fPhase, InExtended(kv), fKvs, InExtended(r.sse),
                         InExtended(r.pse), fDNV, fDN1, fDN2, fLineSize, fUseResistors, d);
                r.sigmaP = in(sp);
                r.sigmaV = in(sv);
                r.sigmaMr = in(smr);
            }
            // The critical drops of a liquid (tOrificePlate::CriticalPressureDropLiquid
            // for a liquid at the inlet, the pressure drop at incipient damage).
            if (Av(p1, r.fl2)) {
                const bool liquidAtInlet =
                    !Av(pv1) || pv1 <= p1 || EqualWithinD(pv1, p1, 1E-3);
                if (!liquidAtInlet) {
                    Extended dpc, dpcKc, dpXc, xc;
                    CriticalPressureDrop(dpc, dpcKc, dpXc, xc, fPhase, fCalculatedPhase,
                                         InExtended(r.fl2), InExtended(r.kc), NA(), fp1, fpv1,
                                         fpc, fkappa1, fpvl1, fp2, fxFG1, fEstimatePc);
                    r.dpc = in(dpc);
                    r.dpcKc = in(dpcKc);
                    r.dpXc = in(dpXc);
                    r.xc = in(xc);
                } else if (Av(pv1) && p1 > 0 && pv1 > 0) {
                    if (Av(pc) && pc > 0)
                        r.dpc = Fin(r.fl2 * (p1 - (0.96 - 0.28 * RootOfD(pv1 / pc)) * pv1));
                    else if (pv1 < p1 / 3)
                        r.dpc = Fin(r.fl2 * (p1 - 0.88 * pv1));
                    else if (fEstimatePc)
                        r.dpc = Fin(r.fl2 * (p1 - 0.96 * pv1));
                }
                if (liquidAtInlet && Av(p1, pv1, r.kc) && p1 > pv1)
                    r.dpcKc = Fin((p1 - pv1) * r.kc);
            } else if (Av(p1, pv1, r.kc) && p1 > pv1) {
                r.dpcKc = Fin((p1 - pv1) * r.kc);
            }
        } else if (Av(p1, r.xt, kappa)) {
            // The critical drops of a gas (UBasicCalculation::CalculateXcr and
            // CriticalPressureDropGas); a step that raises there leaves all four
            // undefined.
            double k = kappa;
            if (k > 1 / 1.000001 && k < 1.000001) k = 1.000001;
            const double s = 0.122 * k + 0.31;
            const double den = 1.4 * (s * s);
            bool fail = !Av(s * s) || den == 0 || k + 1 == 0 || k - 1 == 0;
            if (!fail) {
                const double F = 4.0 / 9 * r.xt * k / den;
                const double ratio = std::pow(2 / (k + 1), F * k / (k - 1));
                r.xc = 1 - ratio;
                r.dpXc = r.xc * p1;
                fail = !Av(F, ratio, r.dpXc);
            }
            if (!fail) {
                r.dpc = kappa >= 0 ? p1 * (r.xt * ((1.223 * RootOfD(kappa) - 0.443) /
                                                   1.00407311494617))
                                   : cNone;
                fail = !Av(r.dpc);
            }
            if (fail) r.dpc = r.dpcKc = r.dpXc = r.xc = cNone;
        }
        r.state = FlowStateD(r.dpLimit, fPhase, fCalculatedPhase, p1, p2, r.dpc, r.dpcKc, pv,
                             r.fl2, sigma, r.sigmaP, r.zy, r.kc, fRegime, r.ft, digits);
        if (!Av(pv) && Av(xFG) && xFG > 0 && IsCavitation(r.state)) r.state = fsFlashing;
        if (keepsState)
            c.PassState = {true,    size,    size75,  r.fd, r.fl2,     r.ft,   r.zy,
                    r.kc,    r.dpc,   r.dpcKc, r.dpXc, r.xc, r.dpLimit, r.state};
    };
    const auto evaluate = [&](double kv, double fpBefore, TPass& r) {
        r.hasState = r.fullState = r.hasXt = false;
        r.zy = r.kc = r.sse = r.pse = r.sigmaP = r.sigmaV = r.sigmaMr = cNone;
        r.dpc = r.dpcKc = r.dpXc = r.xc = r.fk = r.xt = r.dpLimit = cNone;
        r.state = fsUndefined;
        // FP, kept where it cannot be worked out.
        r.fp = fpBefore;
        if (ezeta == 0 || fLineSize || !Av(kv, dnv)) {
            r.fp = 1;
        } else if (!Av(ezeta) || !(ezeta > 0) || !(kv > 0) || !(dnv > 0)) {
            if (ezeta < 0 && Av(ezeta)) r.fp = 1;
        } else {
            // tControlValve::CalculatefpQm in double.
            const double v = std::min(kv, 0.25 * c.dnv2) / c.dnv2;
            r.fp = Fin(1 / RootOfD(c.ezetaN * v * v + 1));
        }
        // FL² and FLP².
        r.fl2 = r.flp2 = cNone;
        if (c.Fl2Over) {
            // Worked out by its item when read.
            r.fl2 = c.fl2O;
        } else if (fSafetyRelevant) {
            r.fl2 = r.flp2 = 1;
        } else if (Av(kvs, kv, fl2_75)) {
            Extended f, fp;
            Calculatefl2(f, fp, ffl2_75, InExtended(kv), fKvs, InExtended(r.fp), fDNV,
                         InExtended(zeta1), fEqValveType, fTrimType, fInwardFlow, false, d,
                         false);
            r.fl2 = in(f);
            r.flp2 = in(fp);
        } else if (r.fp < 1 && Av(r.fp, dnv, zeta1, fl2_75, kv) && dnv > 0) {
            const double k = kv / c.dnv2;
            const double p = 1 / (c.invFl2_75 + zeta1 * (k * k) / 0.0016);
            if (Av(p)) {
                r.flp2 = p;
                r.fl2 = std::min(1.0, Fin(p / (r.fp * r.fp)));
            }
        } else {
            r.fl2 = fl2_75;
        }
        // Fd.
        if (c.FdOver) {
            r.fd = c.fdO;
        } else if (Av(fd_75, kv, kvs)) {
            Extended f;
            Calculatefd(f, ffd_75, InExtended(kv), fKvs, fTrimType, fInwardFlow, false, d,
                        fEqValveType);
            r.fd = in(f);
        } else {
            r.fd = fd_75;
        }
        // The typical size, which the Reynolds number and a turbulent flow
        // read only without a valve size.
        const bool sized = Av(dnv);
        r.dnav = sized ? cNone : ValveSizeD(kv, fValveType);
        // Re, FR and the flow type.
        r.re = ReD(kv, qm, r.fl2, r.fd, dnv, r.dnav, eta1, fViscosityNorm);
        r.fr = 1;
        if (fViscosityNorm != vnIEC94 && r.re > 10000 && Av(r.re)) {
            const double D = Av(dnv) ? dnv : r.dnav;
            const double K = kvs < kv && Av(kv, kvs) ? kvs : kv;
            r.ft = Av(K, D, r.fl2) && D > 0 ? ftTurbulent : ftUndefined;
        } else if (!Av(r.re)) {
            // As CalculatefrQm answers it, which reads no size then.
            r.ft = ftUndefined;
        } else {
            if (sized) r.dnav = ValveSizeD(kv, fValveType);
            Extended fr = 1;
            TECVFlowType ft = ftUndefined;
            tOrificePlate::CalculatefrQm(fr, ft,
                                         {InExtended(r.re), InExtended(kv), fKvs, fDNV,
                                          InExtended(r.dnav), InExtended(r.fl2)},
                                         false, fViscosityNorm);
            r.fr = in(fr);
            r.ft = ft;
        }
        const bool notTurbulent = NotTurbulent(r.ft);
        // The pressure drop.
        r.dp = r.dpT = cNone;
        if (liquid) {
            if (Av(p1, p2) && p1 > p2 && p1 > 0) r.dp = p1 - p2;
        } else {
            // xT and fk.
            r.hasXt = true;
            if (c.XtOver) {
                r.xt = c.xtO;
            } else if (fSafetyRelevant) {
                r.xt = 1;
            } else if (Av(kvs, kv, xt_75)) {
                Extended xt;
                Calculatext(xt, fxt_75, InExtended(kv), fKvs, InExtended(r.fp), fDNV, fDN1,
                            fEqValveType, fTrimType, fInwardFlow, d, false, false);
                r.xt = in(xt);
            } else if (r.fp < 1 && Av(dn1, dnv, r.fp, kv, xt_75) && dnv != 0) {
                const double k = kv / c.dnv2;
                r.xt = Fin((xt_75 / (r.fp * r.fp)) / (c.xtZi * (k * k) + 1));
            } else {
                r.xt = xt_75;
            }
            // fkOfXtFisher: xT·(1.223·√κ − 0.443)/1.00407311494617, undefined where
            // that raises.
            r.fk = Av(r.xt, c.fkFactor) ? Fin(r.xt * c.fkFactor) : cNone;
        }
        // A liquid's state and what it reads, kept by the sizes xFz is worked
        // out at, through which alone they read the pass's Kv.
        double size, size75;
        sizesOf(kv, size, size75);
        // A pass of a liquid reads of its flow state only whether the drop is
        // limited (flashing or maximum cavitation) and the choked drop. With
        // both pressures and the liquid at the inlet that is told without zy
        // and Kc but where the drop reaches the choked drop of a turbulent
        // flow: the state then stands as flashing, or as normal for any state
        // that does not limit the drop. False where the whole state is to be
        // worked out.
        const auto limitDecided = [&] {
            auto& limit = c.DropLimit;
            if (!limit.Held || !SameBitsD(limit.fl2, r.fl2)) {
                limit.Held = true;
                limit.fl2 = r.fl2;
                limit.Decidable = Av(p1, pv, p2) && p2 != 0 && p2 < p1;
                limit.dpc = cNone;
                if (Av(p1, r.fl2)) {
                    if (!Av(pv1)) {
                        // Liquid at the inlet, no choked drop.
                    } else if (!(pv1 <= p1 || EqualWithinD(pv1, p1, 1E-3))) {
                        limit.Decidable = false;
                    } else if (p1 > 0 && pv1 > 0) {
                        if (Av(pc) && pc > 0)
                            limit.dpc = Fin(r.fl2 * (p1 - (0.96 - 0.28 * RootOfD(pv1 / pc)) * pv1));
                        else if (pv1 < p1 / 3)
                            limit.dpc = Fin(r.fl2 * (p1 - 0.88 * pv1));
                        else if (fEstimatePc)
                            limit.dpc = Fin(r.fl2 * (p1 - 0.96 * pv1));
                    }
                }
                limit.Flashing = limit.Decidable && (pv >= p2 || NearlyEqualD(pv, p2));
            }
            if (!limit.Decidable) return false;
            if (!limit.Flashing && !NotTurbulent(r.ft) && Av(limit.dpc, r.fl2) &&
                p1 - p2 >= limit.dpc)
                return false;
            r.hasState = true;
            r.dpc = limit.dpc;
            r.state = limit.Flashing ? fsFlashing : fsNormal;
            return true;
        };
        if (!liquid) {
            if (notTurbulent) workOutState(kv, r, size, size75);
            const TECVFlowState st = notTurbulent ? r.state : fsUndefined;
            if (stages >= 2) {
                Extended dp, dpT;
                PressureDrop(dp, dpT, fPhase, st, r.ft, fp1, fp2, InExtended(r.fk),
                             InExtended(r.re), InExtended(r.xt), fViscosityNorm, false,
                             fEqValveType, fTrimType, stages);
                r.dp = in(dp);
                r.dpT = in(dpT);
            } else if (Av(p1, p2) && p1 > p2 && p1 > 0 && Av(r.fk)) {
                const double xx = std::min((p1 - p2) / p1, r.fk);
                const double yt = 1 - xx / (3 * r.fk);
                if (Av(xx)) {
                    const double YT = Fin(yt);
                    double Y = YT;
                    if (r.re < 10000 && Av(r.re)) {
                        double y;
                        switch (fViscosityNorm) {
                        case vnIEC94:
                        case vnEN60534_2000:
                            y = 1;
                            break;
                        default: {
                            const double yl = RootOfD(1 - xx / 2);
                            y = r.re <= 1000 ? yl
                                : Av(yt)     ? yl + (r.re - 1000) / 9000 * (yt - yl)
                                             : cNone;
                            break;
                        }
                        }
                        Y = Fin(y);
                    }
                    if (Av(Y)) {
                        if (notTurbulent && st != fsFlashing) {
                            r.dp = Fin((p1 - p2) * Y * Y);
                            if (Av(YT)) r.dpT = Fin(p1 * xx * YT * YT);
                        } else {
                            r.dp = Fin(p1 * xx * Y * Y);
                        }
                    }
                }
            }
            r.dpx = r.dp;
        } else {
            if ((Av(r.dp) || notTurbulent) && !stateKept(r, size, size75) && !limitDecided())
                workOutState(kv, r, size, size75);
            r.dpx = r.dp;
            if (Av(r.dp)) {
                const TECVFlowState st = r.state;
                if (st == fsMaximumCavitation || st == fsFlashing || st == fsMechDamage) {
                    if (!(notTurbulent && st != fsFlashing))
                        r.dpx = Av(r.dpc) ? std::min(r.dp, r.dpc) : cNone;
                }
            }
        }
        r.rhox = notTurbulent && Av(rho1, rho2) && r.state != fsFlashing ? (rho1 + rho2) / 2
                                                                         : rho1;
        // Kv.
        double kvNew = cNone;
        if (Av(qm, r.rhox, r.dpx, r.fp, r.fr) && r.fp != 0 && r.fr != 0) {
            const double f = std::min(1.0, r.fp) * r.fr;
            const double q = Fin(qm / f);
            if (Av(q) && r.rhox > 0 && r.dpx > 0) kvNew = Fin(q / RootOfD(1000 * r.rhox * r.dpx));
        }
        r.kv = kvNew;
    };
    const auto tooBig = [&](double kv) {
        return fClearKvIfTooBigForQm && kv >= 0.25 * dnv * dnv && Av(kv, dnv) && dnv > 0;
    };
    const double setterTolerance = c.setterTolerance;
    const auto sameAtSetter = [setterTolerance](double a, double b) {
        return EqualWithinD(a, b, setterTolerance);
    };

    // The whole flow state of the last solve's pass, read now.
    if (PendingState) [[unlikely]] {
        TPass pass = c.Pending.Pass;
        const double kv = c.Pending.Kv;
        double size, size75;
        sizesOf(kv, size, size75);
        if (!stateKept(pass, size, size75)) workOutState(kv, pass, size, size75);
        if (!inRange) return false;
        PublishDirectState(true, false, pass, true);
        return true;
    }

    // Whether FP, FL² and Fd of a liquid's pass are the same at every Kv.
    const bool kvFree =
        liquid && !sigmaCurve && fViscosityNorm != vnIEC94 &&
        (ezeta == 0 || fLineSize || !Av(dnv)) &&
        (c.Fl2Over || fSafetyRelevant || !Av(kvs) || !Av(fl2_75)) &&
        (c.FdOver || !Av(fd_75) || !Av(kvs));
    // The next pass of such a pass at its Kv, where its flow is turbulent
    // there too: the Reynolds number and the typical size at the Kv, with
    // the flow type as the passes tell it. Out of line: a gas never takes it.
    const auto passAgain = [this, dnv, qm, eta1, kvs](double kv, TPass& r)
        __attribute__((noinline)) {
        const double dnav = Av(dnv) ? cNone : ValveSizeD(kv, fValveType);
        const double re = ReD(kv, qm, r.fl2, r.fd, dnv, dnav, eta1, fViscosityNorm);
        if (!(re > 10000 && Av(re))) return false;
        const double D = Av(dnv) ? dnv : dnav;
        const double K = kvs < kv && Av(kv, kvs) ? kvs : kv;
        if (!(Av(K, D, r.fl2) && D > 0)) return false;
        r.re = re;
        r.dnav = dnav;
        return true;
    };

    // The passes, as the solve through the items takes them.
    double kv = kvStart, fp = fpStart;
    bool moved = false, lastAtKv = false;
    TPass pass;
    const bool fromEarlier = Av(kvStart);
    std::vector<double> history;
    for (int32_t start = 0;; ++start) {
        bool tooHigh = false;
        history.clear();
        int32_t count = 0;
        TKvSecantD secant;
        for (;;) {
            const double old = kv;
            evaluate(old, fp, pass);
            // A value beyond the range of double: the items work it out.
            if (!inRange) return false;
            fp = pass.fp;
            double next = pass.kv;
            const bool stop = CheckIterationD(count, next, old, history, 500);
            const double computed = next;
            tooHigh = tooBig(computed);
            if (computed != old && !stop && !tooHigh && count <= cSecantPasses) {
                next = secant.Next(old, computed);
                if (next != computed && sameAtSetter(computed, old)) next = old;
            }
            const double target = tooHigh ? cNone : next;
            const bool changed = !sameAtSetter(kv, target);
            if (changed) {
                kv = target;
                moved = true;
            }
            lastAtKv = !changed;
            if (stop || tooHigh || !changed) break;
            // A liquid's pass whose Kv reads the Kv it started from only
            // through the Reynolds number of a turbulent flow (FP, FL² and Fd
            // do not follow Kv, the drop is told without zy and Kc): the next
            // pass, at the Kv this one gave, gives that Kv again to the bit
            // and differs from this one by the Reynolds number and the
            // typical size alone, which are worked out at it here.
            if (kvFree && pass.ft == ftTurbulent && pass.hasState && !pass.fullState &&
                SameBitsD(kv, pass.kv) && passAgain(kv, pass)) {
                lastAtKv = true;
                break;
            }
        }
        fQmTooHigh = tooHigh;
        if (!tooHigh || !fromEarlier || start > 0) break;
    }

    // A liquid's whole flow state, for the items, where the last pass told only
    // whether the drop is limited: worked out when one of its values is read
    // (a point sized for its Kv alone reads none), but for a σmr curve, which
    // may change unseen, or a trim whose zy is worked out otherwise.
    const bool statePending = lastAtKv && liquid && pass.hasState && !pass.fullState && keepsState;
    if (lastAtKv && liquid && pass.hasState && !pass.fullState && !statePending) {
        double size, size75;
        sizesOf(kv, size, size75);
        if (!stateKept(pass, size, size75)) workOutState(kv, pass, size, size75);
        if (!inRange) return false;
    }

    // Kv moved: what reads it is invalid, as each SetKv of the passes makes it.
    if (moved) {
        fkv = InExtended(kv);
        InputChanged(ciKv);
    }
    FCalcSet.MakeValid(ciKv);
    // No kept result answers for a value the passes went past.
    ++fInputEdition;
    ++fFactorEdition;
    ++fEditionBesidesFlow;
    fFpQmKept = fFl2Kept = fZyKept = fCriticalKept = fFlowStateKept = fKcKept = ~uint64_t(0);
    fReKept[0] = fReKept[1] = fFlowTypeKept[0] = fFlowTypeKept[1] = ~uint64_t(0);
    fXtpStale = true;
    // The last pass was worked out at the Kv that stands: its values go to
    // their items. Otherwise the items work them out when read.
    if (fStatePending) {
        fStatePending = false;
        c.Pending.Edition = ~uint64_t(0);
    }
    if (lastAtKv) {
        PublishDirectPass(liquid, sigmaCurve, kv, pass, statePending);
        if (statePending) {
            c.Pending.Edition = fInputEdition;
            c.Pending.Kv = kv;
            c.Pending.Pass = pass;
            fStatePending = true;
        }
    } else if (!FCalcSet.GetValid(ciFpQm)) {
        ffpQm = InExtended(fp);
    }
    return true;
}

void tControlValve::PublishDirectPass(bool Liquid, bool SigmaCurve, double Kv,
                                      const TDirectPass& r, bool StatePending) {
    // Each value into its field once, as the pass worked it out. Kv's
    // dependants are invalid or worked out at this Kv already.
    TDirectInputs& c = *fDirectInputs;
    TCalcSet& s = FCalcSet;
    PutExtended(fZeta1, c.zeta1);
    PutExtended(fKvRed1, c.kvRed1);
    s.MakeValid(ciZeta1);
    PutExtended(fEZeta, c.ezeta);
    PutExtended(fEKvRed, c.ekvRed);
    s.MakeValid(ciEZeta);
    PutExtended(ffpQm, r.fp);
    s.MakeValid(ciFpQm);
    if (!c.Fl2Over) {
        PutExtended(ffl2, r.fl2);
        PutExtended(fflp2, r.flp2);
        s.MakeValid(ciFl2);
    }
    if (!c.FdOver) {
        PutExtended(ffd, r.fd);
        s.MakeValid(ciFd);
    }
    PutExtended(fDNav, ValveSizeD(Kv, fValveType));
    s.MakeValid(ciDNav);
    PutExtended(fRe, r.re);
    s.MakeValid(ciRe);
    PutExtended(ffrQm, r.fr);
    fFlowType = r.ft;
    ffPulpQm = 1;
    s.MakeValid(ciFlowType);
    if (!Liquid) {
        if (!c.XtOver) {
            PutExtended(fxt, r.xt);
            s.MakeValid(ciXt);
        }
        PutExtended(ffk, r.fk);
        s.MakeValid(ciFk);
    }
    // The state's items stand invalid while it is pending: each is worked
    // out with the rest when one of them is read.
    if (r.hasState && !StatePending) PublishDirectState(Liquid, SigmaCurve, r, false);
    if (Liquid) {
        // p1 − p2 as its item works it out, which keeps the digits the
        // difference of two close pressures leaves.
        fdp = Avail(fp1, fp2) && fp1 > fp2 && fp1 > 0 ? fp1 - fp2 : NA();
        fdpTurbulent = NA();
        if (SameBitsD(r.dpx, r.dp))
            fdpx = fdp;
        else
            PutExtended(fdpx, r.dpx);
    } else {
        PutExtended(fdp, r.dp);
        PutExtended(fdpTurbulent, r.dpT);
        PutExtended(fdpx, r.dpx);
    }
    s.MakeValid(ciDp);
    s.MakeValid(ciDpX);
    PutExtended(frhox, r.rhox);
    s.MakeValid(ciRhoX);
}

bool tControlValve::TakePendingState() {
    fStatePending = false;
    return fDirectInputs && fDirectInputs->Pending.Edition == fInputEdition &&
           SolveKvDirectly(true);
}

void tControlValve::PublishDirectState(bool Liquid, bool SigmaCurve, const TDirectPass& r,
                                       bool OnlyInvalid) {
    // Taken pending, a value whose item stands valid (one being worked out
    // now, or one that nothing it reads changed since) keeps its value.
    TDirectInputs& c = *fDirectInputs;
    TCalcSet& s = FCalcSet;
    const auto give = [&](int32_t Item) { return !OnlyInvalid || !s.GetValid(Item); };
    if (Liquid) {
        if (!c.ZyOver && give(ciZy)) {
            PutExtended(fzy, r.zy);
            s.MakeValid(ciZy);
        }
        if (!c.KcOver && give(ciKc)) {
            PutExtended(fkc, r.kc);
            s.MakeValid(ciKc);
        }
        // The sizes' factors, which the pass works out only for the σmr
        // curve that reads them.
        if (give(ciSSE)) {
            if (SigmaCurve)
                PutExtended(fSSE, r.sse);
            else
                SSEOf(fSSE, fkv, fDNV, fSeat, fdr, fbSSE);
            s.MakeValid(ciSSE);
        }
        if (give(ciPSE)) {
            if (SigmaCurve)
                PutExtended(fPSE, r.pse);
            else
                CalculatePSE(fPSE, fp1, fpv1, fpr, faPSE);
            s.MakeValid(ciPSE);
        }
        if (give(ciSigma)) {
            PutExtended(fSigmaP, r.sigmaP);
            PutExtended(fSigmaV, r.sigmaV);
            PutExtended(fSigmaMr, r.sigmaMr);
            s.MakeValid(ciSigma);
        }
        if (give(ciX)) {
            PutExtended(fx, c.x);
            s.MakeValid(ciX);
        }
    }
    if (give(ciDpc)) {
        PutExtended(fdpc, r.dpc);
        PutExtended(fdpcKc, r.dpcKc);
        PutExtended(fdpXc, r.dpXc);
        PutExtended(fxc, r.xc);
        s.MakeValid(ciDpc);
    }
    if (give(ciFlowState)) {
        fFlowState = r.state;
        PutExtended(fDpLimit, r.dpLimit);
        s.MakeValid(ciFlowState);
    }
}
