#include "core/substances/uAGA8.h"

#include "base/declarations/BasicDecl.h"
#include "base/declarations/MathUtil.h"
#include "base/declarations/uWSConst.h"
#include "base/rtl/Exceptions.h"
#include "base/rtl/SyncObjs.h"
#include "core/document/CalcSet.h"
#include "core/substances/uDLLList.h"

#include <algorithm>
#include <cmath>
#include <utility>

using MathUtil::Equal;
using MathUtil::EqualTemp;
using MathUtil::IsAvail;
using MathUtil::NA;
namespace I = RUBIdx;
namespace W = uCustomRUBDLLInterface;

namespace {

constexpr Extended cK = uWSConst::cPhysics.tn;
constexpr std::size_t cX = BasicDecl::cEnumCount<tAGAItems>;
static_assert(cX == 21, "the library takes 21 fractions");
// The library's "not available" result.
constexpr double cNotAvailable = -9999;
// Lowest temperature of the enthalpy inversion when the gas holds water.
constexpr Extended cTMinWater = 0.0001L;
constexpr int32_t cIdxCStar = I::CStar;

bool Avail(Extended v) {
    return IsAvail(v);
}

bool InRange(Extended t) {
    return !(t < uAGA8::cTMin) && !(t > uAGA8::cTMax);
}

Extended Positive(Extended v) {
    return Avail(v) && v > 0 ? v : NA();
}

// The fractions as the library takes them; false for an incomplete composition.
bool Fractions(tAGAConcentration& C, double (&x)[cX]) {
    if (!C.GetCOk()) return false;
    for (std::size_t i = 0; i < cX; ++i)
        x[i] = C.GetC(static_cast<tAGAItems>(i));
    return true;
}

// One call under the library lock; a "not available" result, a result that
// is no number and any exception are undefined.
template <class Call> Extended Guarded(Call call) {
    double r = cNotAvailable;
    try {
        TSyncWriteLocker lock(uAGA8::ThreadSyncAGA8());
        r = call();
    } catch (...) {
        return NA();
    }
    return r == cNotAvailable || !std::isfinite(r) ? NA() : Extended(r);
}

template <std::size_t... N>
double InvokeTP(tTPxFunc Fn, double* t, double* p, double* x, std::index_sequence<N...>) {
    return Fn(t, p, (x + N)...);
}
template <std::size_t... N>
double InvokeT(tTxFunc Fn, double* t, double* x, std::index_sequence<N...>) {
    return Fn(t, (x + N)...);
}
template <std::size_t... N> double InvokeN(tNxFunc Fn, double* x, std::index_sequence<N...>) {
    return Fn((x + N)...);
}

} // namespace

namespace uAGA8 {

TMultiReadExclusiveWriteSynchronizer& ThreadSyncAGA8() {
    static TMultiReadExclusiveWriteSynchronizer sync;
    return sync;
}

tStoreT2Store& StoreT2() {
    static tStoreT2Store store;
    return store;
}

Extended CallTPxFunction(tTPxFunc Fn, Extended t, Extended p, tAGAConcentration& C) {
    double x[cX];
    if (!Fn || !Avail(t) || !Avail(p) || !InRange(t) || !Fractions(C, x)) return NA();
    double T = static_cast<double>(t + cK);
    double P = static_cast<double>(p / 10);
    return Guarded([&] { return InvokeTP(Fn, &T, &P, x, std::make_index_sequence<cX>()); });
}

Extended CallTxFunction(tTxFunc Fn, Extended t, tAGAConcentration& C) {
    double x[cX];
    if (!Fn || !Avail(t) || !InRange(t) || !Fractions(C, x)) return NA();
    double T = static_cast<double>(t + cK);
    return Guarded([&] { return InvokeT(Fn, &T, x, std::make_index_sequence<cX>()); });
}

Extended CallNxFunction(tNxFunc Fn, tAGAConcentration& C) {
    double x[cX];
    if (!Fn || !Fractions(C, x)) return NA();
    return Guarded([&] { return InvokeN(Fn, x, std::make_index_sequence<cX>()); });
}

Extended CallNFunction(tNFunc Fn, tAGAConcentration& C) {
    double x[cX];
    if (!Fn || !Fractions(C, x)) return NA();
    double zero = 0;
    return Guarded([&] { return Fn(&zero); });
}

} // namespace uAGA8

// Both exist from the start of the library on, as the engines rely on them.
namespace {
[[maybe_unused]] const bool cAGA8GlobalsCreated = (uAGA8::ThreadSyncAGA8(), uAGA8::StoreT2(), true);
}

// ---------------------------------------------------------------- tAGA8Property

tAGA8Property::tAGA8Property(QObject* AOwner, teSubstanceType aSubstanceType)
    : tCustomRUBDLLInterface(AOwner, aSubstanceType) {
    fC->OnChange = [this](QObject* Sender) { CompositionChanged(Sender); };
    constexpr int32_t cComp = uAGA8::cIdxComposition;
    TCalcSet& cs = *fCalcSet;
    cs.AddRule(I::Phase, {I::P, I::Pv, I::t, I::Tt, I::Ts, I::Tc, I::Pc, I::Rho});
    cs.AddRule(I::V, {I::Rho});
    cs.AddRule(I::RhoN, {cComp, I::TN0, I::PN0});
    cs.AddRule(I::CStar, {I::t, I::P, I::Rho, I::h, I::s, I::kappa, I::M, I::Tv, cComp});
    cs.AddRule(I::lambda, {I::t, I::P});
    cs.AddRule(I::M, {cComp});
    cs.AddRule(I::Z, {I::t, I::P, I::Rho, I::M});
    cs.AddRule(I::IsVapour, {I::Phase, I::Liquid});
    cs.AddRule(I::dhv, {I::t, I::Tv, I::h, I::IsVapour});
    cs.AddRule(I::Pv, {I::t, I::Tc, I::Pc, I::Tt, cComp});
    cs.AddRule(I::Tv, {I::P, I::Pc, I::Tc, I::Tt, I::Ts, cComp});
    cs.AddRule(I::BVir, {I::t, cComp});
    cs.AddRule(I::CVir, {I::t, cComp});
    for (int32_t v : {I::Rho, I::cp, I::cv, I::cf, I::eta, I::dpdd, I::dpdt, I::s, I::h, I::kappa,
                      I::f, I::g, I::jtc, I::u})
        cs.AddRule(v, {I::t, I::P, cComp});
    fActive = false;
}

tAGA8Property::~tAGA8Property() = default;

void tAGA8Property::CompositionChanged(QObject*) {
    Changed(uAGA8::cIdxComposition);
}

void tAGA8Property::ClearAGA8Procs() {
    for (tTPxFunc* f : {&fAGA8Rho, &fAGA8cp, &fAGA8cv, &fAGA8cf, &fAGA8s, &fAGA8h, &fAGA8dpdd,
                        &fAGA8dpdt, &fAGA8f, &fAGA8g, &fAGA8rjt, &fAGA8u, &fAGA8kappa})
        *f = nullptr;
    fAGA8b = fAGA8c = nullptr;
    fAGA8m = nullptr;
    fAGA8tc = fAGA8pc = fAGA8rhoc = nullptr;
}

void tAGA8Property::AssignDLLFunctions(tDLLEntry* Entry) {
    fActive = Entry && Entry->GetDLLInitialized();
    if (!fActive) return;
    try {
        auto bind = [Entry](auto& Field, const char* Name) {
            Field = reinterpret_cast<std::remove_reference_t<decltype(Field)>>(
                Entry->GetDLLProcAddress(Name));
        };
        bind(fAGA8Rho, "DOX");
        bind(fAGA8cp, "CPOX");
        bind(fAGA8cv, "CVOX");
        bind(fAGA8cf, "WOX");
        bind(fAGA8s, "SOX");
        bind(fAGA8h, "HOX");
        bind(fAGA8b, "BOX");
        bind(fAGA8c, "COX");
        bind(fAGA8dpdd, "DPDDOX");
        bind(fAGA8dpdt, "DPDTOX");
        bind(fAGA8f, "FOX");
        bind(fAGA8g, "GOX");
        bind(fAGA8rjt, "RJTOX");
        bind(fAGA8u, "UOX");
        bind(fAGA8m, "XMOLX");
        bind(fAGA8kappa, "CAPOX");
        bind(fAGA8tc, "TCRIT");
        bind(fAGA8pc, "PCRIT");
        bind(fAGA8rhoc, "DCRIT");
        EnableFluid();
    } catch (const Exception& e) {
        ReportLibraryError(fDLLName, e.Message());
        fActive = false;
    }
}

void tAGA8Property::Assign(const QObject* Source) {
    tExtSubstances::Assign(Source);
    const auto* source = qobject_cast<const tAGA8Property*>(Source);
    if (!source || source == this) return;
    fDLLName = source->fDLLName;
    fSlotNo = source->fSlotNo;
    fActive = source->fActive;
    fDLLInitialized = false;
    ClearAGA8Procs();
    CheckDLLHandle();
}

// ---- values of the state

Extended tAGA8Property::TPCall(const tTPxFunc& Fn, Extended t, Extended p) {
    return uAGA8::CallTPxFunction(Fn, t, p, *fC);
}

Extended tAGA8Property::TPValue(Extended& Field, int32_t Index, const tTPxFunc& Fn) {
    if (!Usable()) return Field = NA();
    if (fCalcSet->GetValid(Index)) return Field;
    fCalcSet->MakeValid(Index);
    Field = TPCall(Fn, GetT(), GetP());
    return Field;
}

// clang-format off
Extended tAGA8Property::Getcp() { return TPValue(fcp, I::cp, fAGA8cp); }
Extended tAGA8Property::Getcv() { return TPValue(fcv, I::cv, fAGA8cv); }
Extended tAGA8Property::Getcf() { return TPValue(fcf, I::cf, fAGA8cf); }
Extended tAGA8Property::GetS() { return TPValue(fs, I::s, fAGA8s); }
Extended tAGA8Property::GetH() { return TPValue(fh, I::h, fAGA8h); }
Extended tAGA8Property::GetKappa() { return TPValue(fkappa, I::kappa, fAGA8kappa); }
Extended tAGA8Property::Getdpdd() { return TPValue(fdpdd, I::dpdd, fAGA8dpdd); }
Extended tAGA8Property::Getdpdt() { return TPValue(fdpdt, I::dpdt, fAGA8dpdt); }
Extended tAGA8Property::GetF() { return TPValue(ff, I::f, fAGA8f); }
Extended tAGA8Property::GetG() { return TPValue(fg, I::g, fAGA8g); }
Extended tAGA8Property::GetJTC() { return TPValue(fjtc, I::jtc, fAGA8rjt); }
Extended tAGA8Property::GetU() { return TPValue(fu, I::u, fAGA8u); }
// No transport properties and no enthalpy of vaporisation in the gas phase.
Extended tAGA8Property::GetEta() { return feta = NA(); }
Extended tAGA8Property::GetLambda() { return flambda = NA(); }
Extended tAGA8Property::Getdhv() { return fdhv = NA(); }
// clang-format on

Extended tAGA8Property::GetRho() {
    if (!Usable()) return fRho = NA();
    if (fCalcSet->GetValid(I::Rho)) return fRho;
    fCalcSet->MakeValid(I::Rho);
    fRho = Positive(TPCall(fAGA8Rho, GetT(), GetP()));
    return fRho;
}

Extended tAGA8Property::GetRhoN() {
    if (!Usable()) return fRhoN = NA();
    if (fCalcSet->GetValid(I::RhoN)) return fRhoN;
    fCalcSet->MakeValid(I::RhoN);
    // The normal temperature is held in kelvin.
    const Extended t = Avail(fTN0) ? fTN0 - cK : NA();
    fRhoN = Positive(TPCall(fAGA8Rho, t, fPN0));
    return fRhoN;
}

Extended tAGA8Property::GetV() {
    if (!Usable()) return fV = NA();
    if (fCalcSet->GetValid(I::V)) return fV;
    fCalcSet->MakeValid(I::V);
    const Extended rho = GetRho();
    fV = Avail(rho) && rho > 0 ? 1 / rho : NA();
    return fV;
}

Extended tAGA8Property::GetM() {
    if (!Usable()) return fM = NA();
    if (fCalcSet->GetValid(I::M)) return fM;
    fCalcSet->MakeValid(I::M);
    fM = uAGA8::CallNxFunction(fAGA8m, *fC);
    return fM;
}

Extended tAGA8Property::GetBVir() {
    if (!Usable()) return fBVir = NA();
    if (fCalcSet->GetValid(I::BVir)) return fBVir;
    fCalcSet->MakeValid(I::BVir);
    fBVir = uAGA8::CallTxFunction(fAGA8b, GetT(), *fC);
    return fBVir;
}

Extended tAGA8Property::GetCVir() {
    if (!Usable()) return fCVir = NA();
    if (fCalcSet->GetValid(I::CVir)) return fCVir;
    fCalcSet->MakeValid(I::CVir);
    fCVir = uAGA8::CallTxFunction(fAGA8c, GetT(), *fC);
    return fCVir;
}

// The prototype's constants stay in their fields; an active engine reports
// the library's critical point instead.
Extended tAGA8Property::GetTc() {
    if (!Usable()) return NA();
    const Extended tc = uAGA8::CallNFunction(fAGA8tc, *fC);
    return Avail(tc) ? tc - cK : NA();
}

Extended tAGA8Property::GetPc() {
    if (!Usable()) return NA();
    const Extended pc = uAGA8::CallNFunction(fAGA8pc, *fC);
    return Avail(pc) ? pc * 10 : NA();
}

Extended tAGA8Property::GetPv() {
    if (!Usable()) return fPv = NA();
    if (fCalcSet->GetValid(I::Pv)) return fPv;
    fCalcSet->MakeValid(I::Pv);
    const Extended t = GetT();
    const Extended tc = GetTc();
    fPv = Avail(t) && Avail(tc) && !(t < tc) ? GetPc() : NA();
    return fPv;
}

// Below the critical pressure the gas-phase library gives no saturation
// temperature; reporting the triple point instead would let callers take it
// for the boiling temperature.
Extended tAGA8Property::GetTv() {
    if (!Usable()) return fTv = NA();
    if (fCalcSet->GetValid(I::Tv)) return fTv;
    fCalcSet->MakeValid(I::Tv);
    const Extended p = GetP();
    const Extended pc = GetPc();
    const Extended tc = GetTc();
    const Extended tt = GetTT();
    fTv = Avail(p) && Avail(pc) && Avail(tc) && Avail(tt) && !(p < pc / 1.0001L) ? tc : NA();
    return fTv;
}

teCalculatedPhase tAGA8Property::GetPhase() {
    if (!Usable()) return fPhase = cpUndef;
    if (fCalcSet->GetValid(I::Phase)) return fPhase;
    fCalcSet->MakeValid(I::Phase);
    const Extended t = GetT();
    const Extended tt = GetTT();
    const Extended tc = GetTc();
    teCalculatedPhase phase = cpUndef;
    if (Avail(t) && Avail(tt) && t < tt && !EqualTemp(t, tt, 3)) {
        phase = cpSolid;
    } else if (Avail(t) && Avail(tc) && (t >= tc || EqualTemp(t, tc, 3))) {
        const Extended p = GetP();
        const Extended pv = GetPv();
        const Extended pc = GetPc();
        if (Avail(p) && Avail(pv) && Equal(p, pv, 3) && EqualTemp(t, tc, 3))
            phase = cpSaturated;
        else if (Avail(p) && Avail(pc) && p >= pc)
            phase = cpSuperCritical;
        else
            phase = cpGas;
    } else {
        const Extended p = GetP();
        const Extended pv = GetPv();
        if (Avail(t) && Avail(p) && Avail(pv))
            phase = Equal(p, pv, 3) ? cpSaturated : pv <= p ? cpLiquid : cpGas;
        else
            phase = Avail(GetRho()) ? cpGas : cpUndef;
    }
    const Extended ts = GetTs();
    if (phase == cpGas && Avail(ts) && ts > 0) phase = cpVapour;
    fPhase = phase;
    return fPhase;
}

// ---- critical flow

// clang-format off
Extended tAGA8Property::GetCStar() { CalculateCStar(); return fCStar; }
Extended tAGA8Property::GetPStar() { CalculateCStar(); return fpStar; }
Extended tAGA8Property::GetTStar() { CalculateCStar(); return ftStar; }
Extended tAGA8Property::GetCfStar() { CalculateCStar(); return fcfStar; }
Extended tAGA8Property::GetRhoStar() { CalculateCStar(); return frhoStar; }
// clang-format on

void tAGA8Property::CalculateCStar() {
    auto clear = [this] { fCStar = fpStar = ftStar = fcfStar = frhoStar = NA(); };
    if (!Usable()) return clear();
    if (fCalcSet->GetValid(cIdxCStar)) return;
    fCalcSet->MakeValid(cIdxCStar);
    const W::tCriticalFlowInlet in{GetT(), GetP(),     GetRho(), GetH(),
                                   GetS(), GetKappa(), GetM(),   GetTv()};
    const W::tCriticalFlow r =
        W::SearchCriticalFlow(in, uAGA8::cTMin, 0.1L, [&](Extended x) -> W::tThroatState {
            const Extended pStar = CalculatePofTS(x, in.S, in.P);
            if (!Avail(pStar)) return {NA(), NA(), NA(), NA()};
            return {pStar, Positive(TPCall(fAGA8Rho, x, pStar)), TPCall(fAGA8h, x, pStar),
                    TPCall(fAGA8cf, x, pStar)};
        });
    fCStar = r.CStar;
    ftStar = r.TStar;
    fpStar = r.PStar;
    fcfStar = r.CfStar;
    frhoStar = r.RhoStar;
    CheckError();
}

Extended tAGA8Property::CalculatePofTS(Extended T, Extended s, Extended PMax) {
    if (!Usable() || !Avail(T) || !Avail(s) || !Avail(PMax)) return NA();
    return W::PressureOfEntropy([&](Extended p) { return TPCall(fAGA8s, T, p); }, s,
                                std::min(PMax, uAGA8::cPMaxOfTS), 9, 7);
}

Extended tAGA8Property::CalculateTofPH(Extended p, Extended h, Extended& Tsat,
                                       TECVFlowState FlowState) {
    Q_UNUSED(FlowState);
    if (!Usable()) return Tsat = NA();
    Tsat = Avail(p) && Equal(p, GetP(), BasicDecl::cDigits()) ? GetTv() : NA();
    if (!Avail(p) || !Avail(h)) return NA();
    const Extended lo = fC->GetC(AGAWasser) != 0 ? cTMinWater : uAGA8::cTMin;
    const Extended hi = uAGA8::cTMax;
    return W::RegulaFalsi([&](Extended t) { return TPCall(fAGA8h, t, p); }, h,
                          {lo + (hi - lo) / 3, lo + (hi - lo) * 2 / 3, lo, hi, 8, 8, true});
}

void tAGA8Property::CalculateT2(Extended& t2, Extended& xFG, bool& App, Extended p, Extended h,
                                Extended qm, Extended u1, Extended D2, TECVFlowState FlowState,
                                bool t2Overruled, bool UseStore) {
    // The engine knows no two-phase state.
    xFG = NA();
    Extended t2h = t2;
    App = false;
    if (!Avail(p) || (!Avail(h) && FlowState != fsFlashing) || t2Overruled) return;
    // The saturation temperature of the last inversion of this run.
    Extended tsat = NA();
    if (!Avail(h)) {
        t2 = NA();
    } else {
        const Extended pv = GetPv();
        const Extended m = GetM();
        tStoreT2Store& store = uAGA8::StoreT2();
        if (UseStore && store.Valid(p, pv, h, qm, u1, D2, m, FlowState)) {
            store.Get(t2, t2h, xFG, App);
        } else {
            t2 = CalculateTofPH(p, h, tsat, FlowState);
            t2h = t2;
            // Correct the enthalpy for the kinetic energy of the outlet flow.
            t2 = W::CorrectForOutletVelocity(
                t2, h, qm, u1, D2, {0.5L, 3, true},
                [&](Extended t) { return Positive(TPCall(fAGA8Rho, t, p)); },
                [&](Extended t, Extended) { return TPCall(fAGA8cf, t, p); },
                [&](Extended h2) {
                    const Extended t = CalculateTofPH(p, h2, tsat, FlowState);
                    return Avail(t) ? t : tsat;
                });
            if (!Avail(t2) && Avail(t2h)) {
                t2 = t2h;
                App = true;
            }
            store.Store(p, pv, h, qm, u1, D2, m, FlowState, t2, t2h, xFG, App);
        }
    }
    if (GetCalculatedPhase() == cpLiquid) {
        const bool keep = Avail(t2) && (!EqualTemp(t2, tsat, 3) || !(t2 < tsat));
        if (!keep && FlowState == fsFlashing) t2 = tsat;
    } else if (!Avail(t2) && Avail(h) && Avail(tsat)) {
        t2 = tsat;
    }
}

// ---- the engine draws no diagrams

#define AGA8_NO_POINT_TD(Name)                                                                     \
    Extended tAGA8Property::Name(Extended, Extended) {                                             \
        return NA();                                                                               \
    }
#define AGA8_NO_POINT(Name)                                                                        \
    Extended tAGA8Property::Name(Extended) {                                                       \
        return NA();                                                                               \
    }
AGA8_NO_POINT_TD(GetHOTD)
AGA8_NO_POINT_TD(GetCpOTD)
AGA8_NO_POINT_TD(GetCvOTD)
AGA8_NO_POINT_TD(GetEtaOTD)
AGA8_NO_POINT_TD(GetLambdaOTD)
AGA8_NO_POINT_TD(GetNyOTD)
AGA8_NO_POINT_TD(GetPOTD)
AGA8_NO_POINT_TD(GetWOTD)
AGA8_NO_POINT(GetSVOP)
AGA8_NO_POINT(GetSLOP)
AGA8_NO_POINT(GetSVOT)
AGA8_NO_POINT(GetSLOT)
AGA8_NO_POINT(GetTSOD)
AGA8_NO_POINT(GetHVOT)
AGA8_NO_POINT(GetHLOT)
AGA8_NO_POINT(GetDJTIOT)
AGA8_NO_POINT(GetPSATOT)
AGA8_NO_POINT(GetDVOT)
AGA8_NO_POINT(GetDLOT)
AGA8_NO_POINT(GetWLOT)
AGA8_NO_POINT(GetDLOP)
AGA8_NO_POINT(GetDVOP)
AGA8_NO_POINT(GetDVOH)
AGA8_NO_POINT(GetDVOHZ)
AGA8_NO_POINT(GetDLOH)
AGA8_NO_POINT(GetDLOHZ)
AGA8_NO_POINT(GetSVOH)
AGA8_NO_POINT(GetSLOH)
AGA8_NO_POINT(GetHLOS)
AGA8_NO_POINT(GetHVOS)
#undef AGA8_NO_POINT_TD
#undef AGA8_NO_POINT
