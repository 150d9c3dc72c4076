/*
 * Computes gas mixture properties through an external library whose functions are bound by name,
 * converting the engine's °C, bar and percent into the library's kelvin, tenths of the pressure
 * value and fractions, and back. One flash call fills three vectors for the mixture, its liquid
 * and its gas, and many getters read a fixed position from them. Phase boundaries and the critical
 * point come from a separate envelope call whose results are kept in a shared store. Validity bits
 * decide whether a value is computed again, and a new temperature, pressure or composition
 * invalidates what depends on it. All library calls take the same write lock.
 */
#include "core/substances/uGERG2004.h"

#include "base/declarations/BasicDecl.h"
#include "base/declarations/MathUtil.h"
#include "base/rtl/Exceptions.h"
#include "base/rtl/SyncObjs.h"
#include "core/document/CalcSet.h"
#include "core/substances/dmAGA.h"
#include "core/substances/uDLLList.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <type_traits>
#include <vector>

using MathUtil::Equal;
using MathUtil::EqualTemp;
using MathUtil::IsAvail;
using MathUtil::NA;
namespace I = RUBIdx;
namespace W = uCustomRUBDLLInterface;

namespace {

// Offset between the engine's °C and the library's kelvin: 20 °C is passed on as 293.15.
constexpr Extended cK = 273.15L;
// Start value of the vectors. It is one of the codes in IsGERGNa, so a position the library never
// wrote reads as undefined through FromLib.
constexpr double cNoResult = -97777;
// Lowest temperature of the library, K.
constexpr double cTMinLib = 60;
// Highest pressure of the entropy inversion, bar.
constexpr Extended cPMaxOfTS = 3000;
// Marks a position of the mixture vector that has no single value because two phases exist.
// IsGERGNa lists it too, so it must be compared with the raw number before FromLib turns it into
// undefined.
constexpr double cTwoPhase = -95555;

// Validity bits of this engine's own values; 24 and 26 stand for the
// saturation and the critical group of the envelope.
constexpr int32_t cBitdHvT = 70, cBitdHvp = 71, cBitCriticalFlow = 72, cBitrhoVp = 73;
constexpr int32_t cBitFlash = 77, cBitConc = 78, cBitxFG = 79, cBitTl = 80, cBitPl = 81,
                  cBitxMol = 82;
constexpr int32_t cBitSaturation = I::Pv, cBitCritical = I::Pc;

constexpr int32_t cUnit = 1;
// Vector positions.
constexpr int32_t cPosZ = 2, cPosRho = 4, cPosH = 5, cPosS = 6, cPosU = 7, cPosCp = 8, cPosCv = 9,
                  cPosW = 10, cPosKappa = 11, cPosJTC = 12, cPosDpdt = 13, cPosDpdd = 15,
                  cPosDddt = 17;

bool Avail(Extended v) {
    return IsAvail(v);
}

// A value from the library: its "no result" values and anything not finite
// are undefined.
Extended FromLib(double v) {
    // Infinity written by ToLib comes back as undefined here, so a missing value survives the
    // round trip through a library array.
    return !std::isfinite(v) || uGERG2004::IsGERGNa(v) ? NA() : Extended(v);
}

// The undefined value in a library array.
double ToLib(Extended v) {
    return IsAvail(v) ? double(v) : std::numeric_limits<double>::infinity();
}

bool Below(double a, double b) {
    // Values that are equal within the digits of the program do not count as below, so a limit
    // that is missed only by rounding is still accepted.
    return a < b && !Equal(a, b, BasicDecl::cDigits());
}

// The converted inputs of a library call and a copy of the fractions.
struct tArgs {
    // The first argument is the temperature in K for the (T, p, x) calls, but the enthalpy or
    // entropy for the inverse calls. The second is the pressure in bar divided by 10.
    double a = 0, p = 0;
    double x[21] = {};
};

// The library takes each of the 21 fractions by its own pointer. The argument is evaluated 21
// times, so pass the plain name of an array with at least 21 elements.
#define GERG_XARGS(x)                                                                              \
    &x[0], &x[1], &x[2], &x[3], &x[4], &x[5], &x[6], &x[7], &x[8], &x[9], &x[10], &x[11], &x[12],  \
        &x[13], &x[14], &x[15], &x[16], &x[17], &x[18], &x[19], &x[20]

// The reference to an array fixes the target size at 21, and std::copy does not check it, so the
// source must not hold more items. The library receives addresses within this copy and not within
// the composition object.
void CopyFractions(const tAGAConcentrationArray& C, double (&x)[21]) {
    std::copy(C.Items.begin(), C.Items.end(), x);
}

// The tests of the (T, p, x) functions and the flash: T, p and a complete
// composition; with water T above 0 °C; t in K within 60 … 900.
bool PrepareTPX(Extended T, Extended p, tAGAConcentration& C, tArgs& Args) {
    // The completeness test has to come before the fractions are read, because the water test
    // below relies on them.
    if (!Avail(T) || !Avail(p) || !C.GetCOk()) return false;
    const tAGAConcentrationArray& c = C.C();
    // Written as a negation so that exactly 0 °C and a NaN are both refused when water is present.
    if (c[AGAWasser] != 0 && !(T > 0)) return false;
    // For example T = 20 °C and p = 50 bar become 293.15 and 5.
    Args.a = double(T + cK);
    Args.p = double(p / 10);
    // Both bounds included; the conversion to kelvin may miss them by a bit.
    if (Below(Args.a, cTMinLib) || Below(900, Args.a)) return false;
    CopyFractions(c, Args.x);
    return true;
}

// The tests of the (h or s, p, x) functions.
bool PrepareXPX(Extended hs, Extended p, tAGAConcentration& C, tArgs& Args) {
    // No temperature range is tested, because here the temperature is the unknown the library has
    // to find.
    if (!Avail(hs) || !Avail(p) || !C.GetCOk()) return false;
    Args.a = double(hs);
    Args.p = double(p / 10);
    CopyFractions(C.C(), Args.x);
    return true;
}

// Runs a library call under the write side of the library lock.
template <class F> Extended Locked(F Call) {
    // The lock is taken inside the try block, so an exception from locking or from the call ends
    // as an undefined value, and the locker's destructor releases the lock on every way out.
    try {
        TSyncWriteLocker lock(uGERG2004::GERGLock());
        return FromLib(Call());
    } catch (...) {
        return NA();
    }
}

// Common path of the density, enthalpy and entropy functions. A null entry, as left by
// ClearGERGProcs, gives an undefined result and not a crash.
Extended CallTPX(Extended T, Extended p, int32_t iPTyp, tAGAConcentration& C, tGERGTPXFunc Entry) {
    tArgs a;
    if (!Entry || !PrepareTPX(T, p, C, a)) return NA();
    // The library takes its arguments by address, so the phase selector and the unit constant are
    // copied into locals that live until the call returns.
    int32_t typ = iPTyp, unit = cUnit;
    return Locked([&] { return Entry(&a.a, &a.p, GERG_XARGS(a.x), &typ, &unit); });
}

// The result is the library's temperature in K; CalculateTofPH and CalculateTofPS subtract the
// offset.
Extended CallTo(Extended hs, Extended p, tAGAConcentration& C, tGERGToFunc Entry) {
    tArgs a;
    if (!Entry || !PrepareXPX(hs, p, C, a)) return NA();
    int32_t unit = cUnit;
    return Locked([&] { return Entry(&a.a, &a.p, GERG_XARGS(a.x), &unit); });
}

void Fill(tGERGResult& v, double Value) {
    v.fill(Value);
}

// Results of one envelope evaluation.
struct tEnvelope {
    // The single values are in bar and °C, while the curve points stay in library units, kelvin
    // and tenths of a bar value. With two crossings, pv ends as the higher pressure and pl as the
    // lower, tl as the higher temperature and tv as the lower.
    Extended pv, tv, pl, tl, pc, tc, tmax, tmin, pmax, pmin;
    tGERGPoints ta{}, pa{};
};

// One call of the envelope with the start pressure pStart (bar).
void EvaluateEnvelope(tEnvelope& r, Extended T, Extended p, Extended pStart, tAGAConcentration& C,
                      tGERGPhaseEnvProc Entry) {
    const Extended na = NA();
    // pv and tl look for a maximum and so start at -na; pl and tv look for a minimum and start at
    // na. This works only as long as NA() compares above every real pressure and temperature.
    r.pv = -na;
    r.tl = -na;
    r.tv = r.pl = r.pc = r.tc = r.tmax = r.tmin = r.pmax = r.pmin = na;
    Extended pAtTmax = na;
    r.ta.fill(0);
    r.pa.fill(0);
    // Leaving here keeps -na in pv and tl; CalculatePhase replaces it with the ordinary undefined
    // value at its end.
    if (!Entry || !Avail(T) || !Avail(p) || !Avail(pStart) || !C.GetCOk()) return;
    const tAGAConcentrationArray& c = C.C();
    const bool water = c[AGAWasser] != 0;
    double t = double(T + cK);
    double pp = double(p / 10);
    // The start pressure is limited to 1 at the top and, two lines on, to 0.0001 at the bottom, or
    // 0.1 with water. A start of 0.5 bar becomes 0.05, which stays for a dry gas and is raised to
    // 0.1 for a wet one.
    double ps = std::min(double(pStart / 10), 1.0);
    double pmax = 100, step = 1, x = 1;
    double tmin = water ? 273.15 : 60;
    ps = std::max(ps, water ? 0.1 : 0.0001);
    // Both ends of the range are allowed; with water the lower end is 273.15 K, otherwise 60 K.
    if (Below(t, tmin) || Below(900, t)) return;
    double xs[21];
    CopyFractions(c, xs);
    // Traces of water are left out of the calculation, but the temperature and start pressure
    // limits above still follow the original composition. A water fraction of 0.001 is computed as
    // zero, yet the lower limit stays at 273.15 K.
    if (xs[AGAWasser] < 0.002) xs[AGAWasser] = 0;
    // Evaluated after traces of water are dropped, so only the remaining water counts. Mixtures
    // with water, or nearly pure in one of these three components, go through the journal before
    // and after the call.
    const bool risky = xs[AGAWasser] > 0 || xs[AGAStickstoff] > 0.95 || xs[AGAEthan] > 0.95 ||
                       xs[AGAPropan] > 0.95;
    int32_t np = 0;
    tGERGPoints ta{}, pa{};
    tGERGInts kinds{};
    // Room for 21 values at each of 200 points. The library gets these buffers as arguments, but
    // nothing is read from them afterwards.
    std::vector<double> xa(21 * 200), ya(21 * 200), da(21 * 200);
    try {
        {
            // The lock covers the journal as well as the library. The evaluation after this block
            // works on locals and on the caller's result, so it needs no lock.
            TSyncWriteLocker lock(uGERG2004::GERGLock());
            TCDSAGA* journal = dmAGA::CDSAGA();
            // A reported issue skips the library call and leaves all results undefined.
            if (risky && journal->CheckGERGIssues(&C, pp, t)) return;
            Entry(&t, &pp, GERG_XARGS(xs), &ps, &pmax, &tmin, &step, &x, &np, ta.data(), pa.data(),
                  kinds.data(), xa.data(), ya.data(), da.data());
            // Reached only if the library returned without an exception; otherwise the journal
            // does not get this message.
            if (risky) journal->NoGERGIssues(&C);
        }
        // The count comes from the library and indexes fixed arrays, so it is forced into 0 to
        // 200; a negative count means no points.
        const int32_t n = std::clamp(np, 0, 200);
        for (int32_t i = 0; i < n; ++i) {
            const Extended ti = FromLib(ta[i]);
            const Extended pi = FromLib(pa[i]);
            // Undefined points are kept as infinity instead of being dropped, so the curve arrays
            // keep the library's numbering.
            r.ta[i] = ToLib(ti);
            r.pa[i] = ToLib(pi);
            if (!Avail(ti) || !Avail(pi)) continue;
            const Extended tc = ti - cK;
            const Extended pb = pi * 10;
            // The kind tells what a point marks: 1 critical point, 2 highest temperature, 3
            // highest pressure, 5 lowest temperature, 6 lowest pressure, 7 a crossing of the
            // requested temperature, 8 a crossing of the requested pressure. For kind 1 the last
            // point wins, for 2, 3, 5 and 6 the first.
            switch (kinds[i]) {
            case 1:
                r.pc = pb;
                r.tc = tc;
                break;
            case 2:
                if (!Avail(r.tmax)) {
                    r.tmax = tc;
                    // Kept beside the temperature because this point replaces the critical point
                    // if the library reports none.
                    pAtTmax = pb;
                }
                break;
            case 3:
                if (!Avail(r.pmax)) r.pmax = pb;
                break;
            case 5:
                if (!Avail(r.tmin)) r.tmin = tc;
                break;
            case 6:
                if (!Avail(r.pmin)) r.pmin = pb;
                break;
            case 7:
                // Crossings of the requested temperature: the first sets both
                // sides, a second higher one the vapour side.
                if (pb > r.pv && (r.pv == r.pl || r.pv == -na)) r.pv = pb;
                // With crossings at 40 and then 60 bar, 40 sets both sides and 60 lifts pv, which
                // still equals pl. In the order 60, 40, the 60 sets both and 40 lowers pl. Either
                // way pv = 60 and pl = 40. Once the two differ, a further higher crossing is
                // ignored, while a lower one still moves pl.
                if (pb < r.pl) r.pl = pb;
                break;
            case 8:
                // Same scheme for temperatures at the requested pressure: the first crossing sets
                // both sides, a second one spreads them, with tl the higher and tv the lower.
                if (tc > r.tl && (r.tl == r.tv || r.tl == -na)) r.tl = tc;
                if (tc < r.tv) r.tv = tc;
                break;
            default:
                break;
            }
        }
        // Without a critical point the highest temperature of the envelope and its pressure take
        // its place, so GetPhase still has limits to compare with.
        if (!Avail(r.pc)) r.pc = pAtTmax;
        if (!Avail(r.tc)) r.tc = r.tmax;
        if (!Avail(r.tl)) r.tl = r.tv;
        if (!Avail(r.pv)) r.pv = r.pl;
        // A single crossing has set both sides to the same value. It is kept once, in pv for the
        // pressure and in tl for the temperature, and the other side becomes undefined: one
        // crossing at 40 bar gives pv = 40 and no pl.
        if (r.pl == r.pv) r.pl = na;
        if (r.tv == r.tl) r.tv = na;
    } catch (...) {
        // The values reached so far stay.
    }
}

} // namespace

// ---------------------------------------------------------------- store

bool tCallTPEnvProcStore::Valid(Extended t, Extended p, Extended pStart,
                                const tAGAConcentrationArray& CInfo) {
    // A hit needs temperature, pressure, start pressure and all fractions to agree within the
    // given tolerances. The comparison stops at the first fraction that differs.
    return FindEntry([&](const tCallTPEnvProcEntry& e) {
        if (!EqualTemp(e.ft, t, 4) || !Equal(e.fp, p, 4) || !Equal(e.fpStart, pStart, 1))
            return false;
        for (std::size_t i = 0; i < CInfo.size(); ++i)
            if (!Equal(e.fC.Items[i], CInfo.Items[i], 4)) return false;
        return true;
    });
}

// Keeps the results as given, including a -na that marks a missing crossing, so whoever reads them
// back has to treat it as undefined.
void tCallTPEnvProcStore::Store(Extended t, Extended p, Extended pStart,
                                const tAGAConcentrationArray& CInfo, Extended pv, Extended tv,
                                Extended pl, Extended tl, Extended pc, Extended tc, Extended tmax,
                                Extended tmin, Extended pmax, Extended pmin, const tGERGPoints& ta,
                                const tGERGPoints& pa) {
    tCallTPEnvProcEntry e;
    e.ft = double(t);
    e.fp = double(p);
    e.fpStart = double(pStart);
    e.fC = CInfo;
    e.fpv = pv;
    e.ftv = tv;
    e.fpl = pl;
    e.ftl = tl;
    e.fpc = pc;
    e.ftc = tc;
    e.ftmax = tmax;
    e.ftmin = tmin;
    e.fpmax = pmax;
    e.fpmin = pmin;
    e.fta = ta;
    e.fpa = pa;
    StoreEntry(e);
}

// Reads the entry that the preceding search has found, so call it only after Valid has returned
// true.
void tCallTPEnvProcStore::Get(Extended& pv, Extended& tv, Extended& pl, Extended& tl, Extended& pc,
                              Extended& tc, Extended& tmax, Extended& tmin, Extended& pmax,
                              Extended& pmin, tGERGPoints& ta, tGERGPoints& pa) {
    const tCallTPEnvProcEntry e = FoundEntry();
    pv = e.fpv;
    tv = e.ftv;
    pl = e.fpl;
    tl = e.ftl;
    pc = e.fpc;
    tc = e.ftc;
    tmax = e.ftmax;
    tmin = e.ftmin;
    pmax = e.fpmax;
    pmin = e.fpmin;
    ta = e.fta;
    pa = e.fpa;
}

namespace uGERG2004 {

bool IsGERGNa(double Value) {
    static constexpr double cNa[] = {-99991, -99992, -99993, -99994, -99995, -99996, -99997, -99998,
                                     -99999, -99990, -99910, -99920, -99930, -99940, -99950, -91111,
                                     -93333, -94444, -95555, -96666, -97777, -98888};
    // An exact comparison is enough, because the codes are whole numbers that a double holds
    // exactly. A value that merely lies near a code passes as a normal result.
    return std::find(std::begin(cNa), std::end(cNa), Value) != std::end(cNa);
}

TMultiReadExclusiveWriteSynchronizer& GERGLock() {
    // A local static is constructed on first use, so code that runs during static initialisation
    // elsewhere can use the lock without depending on the order of source files.
    static TMultiReadExclusiveWriteSynchronizer lock;
    return lock;
}

tCallTPEnvProcStore& CallTPEnvProcStore() {
    // Shared by all engines: an envelope computed for one object is reused by another with the
    // same state and composition.
    static tCallTPEnvProcStore store;
    return store;
}

tStoreT2Store& StoreT2() {
    // Shared by all engines like the envelope store; CalculateT2 therefore includes pressure,
    // enthalpy, flow data and molar mass in the key.
    static tStoreT2Store store;
    return store;
}

} // namespace uGERG2004

namespace {
// Calling both accessors in an initialiser constructs the lock and the outlet temperature store
// during static initialisation, and not at some later first use. The comma expression only
// supplies a value for the constant.
[[maybe_unused]] const bool cLockCreated = (uGERG2004::GERGLock(), uGERG2004::StoreT2(), true);
}

// ---------------------------------------------------------------- tGERG2004Property

tGERG2004Property::tGERG2004Property(QObject* AOwner, teSubstanceType aSubstanceType)
    : tCustomRUBDLLInterface(AOwner, aSubstanceType), ftmax(NA()), ftmin(NA()), fpmax(NA()),
      fpmin(NA()) {
    // Without this the getters could hand out zeros as results if no flash has run yet.
    Fill(fAll, cNoResult);
    Fill(fLiq, cNoResult);
    Fill(fGas, cNoResult);
    fxFG = NA();
    fxMol = NA();
    // The handler captures this object. It reports each change of the mixture under one bit, which
    // the rules below connect with the values computed from the composition.
    fC->OnChange = [this](QObject* Sender) { OnConcentrationChange(Sender); };
    // Each rule names a value and the inputs it depends on. A getter that starts to use a new
    // input needs that input in its rule, or it may keep returning an outdated value.
    TCalcSet& cs = *fCalcSet;
    cs.AddRule(I::Phase, {I::t, I::P, cBitSaturation, cBitCritical, I::Tc, cBitPl, cBitxFG});
    cs.AddRule(I::V, {cBitFlash});
    for (int32_t v :
         {cBitFlash, int32_t(I::Dl), int32_t(I::Dv), cBitrhoVp, cBitxFG, cBitxMol, cBitSaturation})
        cs.AddRule(v, {I::t, I::P, cBitConc});
    cs.AddRule(I::RhoN, {cBitConc, I::TN0, I::PN0});
    cs.AddRule(I::eta, {I::t, I::P});
    cs.AddRule(I::lambda, {I::t, I::P});
    cs.AddRule(I::M, {cBitConc});
    // The critical group depends on the composition alone, so changes of temperature or pressure
    // do not force a new envelope for it.
    cs.AddRule(cBitCritical, {cBitConc});
    cs.AddRule(I::IsVapour, {I::Phase, I::Liquid});
    cs.AddRule(I::dhv, {I::Phase, I::Liquid, I::t, I::Tv, cBitTl, cBitFlash});
    cs.AddRule(cBitdHvT, {I::t, cBitSaturation, cBitPl, cBitFlash, I::P, I::h});
    cs.AddRule(cBitdHvp, {I::t, I::Tv, cBitTl, cBitFlash, I::P, I::h});
    cs.AddRule(cBitCriticalFlow, {I::t, I::P, I::Rho, I::h, I::s, I::kappa, I::M, I::Tv, cBitConc});
    // Stays off until AssignDLLFunctions has bound the library.
    fActive = false;
}

tGERG2004Property::~tGERG2004Property() = default;

void tGERG2004Property::OnConcentrationChange(QObject*) {
    fCalcSet->HasChanged(cBitConc);
}

// Afterwards the calculations return undefined values, since each of them tests its entry for null
// before calling.
void tGERG2004Property::ClearGERGProcs() {
    fGERGRho = nullptr;
    fGERGZ = nullptr;
    fGERGcp = nullptr;
    fGERGcv = nullptr;
    fGERGcf = nullptr;
    fGERGs = nullptr;
    fGERGh = nullptr;
    fGERGm = nullptr;
    fGERGkappa = nullptr;
    fGERGxMass = nullptr;
    fGERGxMol = nullptr;
    fGERGTPFLASH = nullptr;
    fGERGPHASENV = nullptr;
    fGERGToHP = nullptr;
    fGERGToSP = nullptr;
}

void tGERG2004Property::AssignDLLFunctions(tDLLEntry* Entry) {
    fActive = Entry && Entry->GetDLLInitialized();
    if (!fActive) return;
    try {
        // Casts the address to the type of the field it is stored in. Nothing checks that type
        // against the library, so the declared signature and the name must fit together.
        auto bind = [Entry](auto& Field, const char* Name) {
            Field = reinterpret_cast<std::remove_reference_t<decltype(Field)>>(
                Entry->GetDLLProcAddress(Name));
        };
        bind(fGERGRho, "DOTPX");
        bind(fGERGZ, "ZOTPX");
        bind(fGERGcp, "CPOTPX");
        bind(fGERGcv, "CVOTPX");
        bind(fGERGcf, "WOTPX");
        bind(fGERGs, "SOTPX");
        bind(fGERGh, "HOTPX");
        bind(fGERGm, "XMOLOX");
        bind(fGERGkappa, "CAPOTPX");
        bind(fGERGxMass, "FMASOTPX");
        bind(fGERGxMol, "FRACOTPX");
        bind(fGERGTPFLASH, "STPFLASH");
        bind(fGERGPHASENV, "SPHASENV");
        bind(fGERGToHP, "TOHPX");
        bind(fGERGToSP, "TOSPX");
        // Runs last and inside the same try block, so a failure in binding or in enabling the
        // fluid leaves the engine inactive.
        EnableFluid();
    } catch (const Exception& e) {
        ReportLibraryError(fDLLName, e.Message());
        fActive = false;
    }
}

void tGERG2004Property::Assign(const QObject* Source) {
    tCustomRUBDLLInterface::Assign(Source);
    const auto* source = qobject_cast<const tGERG2004Property*>(Source);
    // For another type of source, or for the object itself, only the base class part has been
    // carried out.
    if (!source || source == this) return;
    fDLLName = source->fDLLName;
    fSlotNo = source->fSlotNo;
    fAll = source->fAll;
    fActive = source->fActive;
    // The function pointers are not copied from the source. Marking the library as not initialised
    // and clearing the old pointers first makes CheckDLLHandle start from a state without
    // bindings.
    fDLLInitialized = false;
    ClearGERGProcs();
    CheckDLLHandle();
}

// ---- class routines

void tGERG2004Property::CalculateRho(Extended& Result, Extended T, Extended p, int32_t iPTyp,
                                     tAGAConcentration& C, tGERGTPXFunc Entry) {
    // The phase selector is passed on unchanged. Callers use 1 for a liquid value and 2 for a
    // vapour value, or hand over fiPTyp, the engine's own setting.
    Result = CallTPX(T, p, iPTyp, C, Entry);
}

void tGERG2004Property::CalculateRhoN(Extended& Result, Extended T, Extended p, int32_t iPTyp,
                                      tAGAConcentration& C, tGERGTPXFunc Entry) {
    Result = CallTPX(T, p, iPTyp, C, Entry);
}

void tGERG2004Property::Calculateh(Extended& Result, Extended T, Extended p, int32_t iPTyp,
                                   tAGAConcentration& C, tGERGTPXFunc Entry) {
    Result = CallTPX(T, p, iPTyp, C, Entry);
}

void tGERG2004Property::Calculates(Extended& Result, Extended T, Extended p, int32_t iPTyp,
                                   tAGAConcentration& C, tGERGTPXFunc Entry) {
    Result = CallTPX(T, p, iPTyp, C, Entry);
}

void tGERG2004Property::Calculatecf(Extended& Result, Extended T, Extended p, int32_t iPTyp,
                                    tAGAConcentration& C, tGERGWFunc Entry) {
    tArgs a;
    Result = NA();
    if (!Entry || !PrepareTPX(T, p, C, a)) return;
    int32_t typ = iPTyp;
    // Unlike the density and enthalpy entries, this one has no unit argument, which is why CallTPX
    // cannot serve it.
    Result = Locked([&] { return Entry(&a.a, &a.p, GERG_XARGS(a.x), &typ); });
}

void tGERG2004Property::Calculatex(Extended& Result, Extended T, Extended p, tAGAConcentration& C,
                                   tGERGXFunc Entry) {
    tArgs a;
    Result = NA();
    if (!Entry || !PrepareTPX(T, p, C, a)) return;
    const Extended x = Locked([&] { return Entry(&a.a, &a.p, GERG_XARGS(a.x)); });
    // The library returns a fraction and the engine works in percent: 0.25 becomes 25. An
    // undefined value is passed through unscaled so that it is still recognised.
    Result = Avail(x) ? x * 100 : x;
}

void tGERG2004Property::CalculateM(Extended& Result, tAGAConcentration& C, tGERGMFunc Entry) {
    Result = NA();
    // The molar mass needs no temperature or pressure, so a complete composition is the only
    // condition.
    if (!Entry || !C.GetCOk()) return;
    double x[21];
    CopyFractions(C.C(), x);
    Result = Locked([&] { return Entry(GERG_XARGS(x)); });
}

void tGERG2004Property::CalculateTPFlash(tGERGResult& All, tGERGResult& Liq, tGERGResult& Gas,
                                         Extended T, Extended p, tAGAConcentration& C,
                                         tGERGFlashProc Entry) {
    // Done before the tests, so that each early return leaves a mixture vector that reads as
    // undefined.
    Fill(All, cNoResult);
    tArgs a;
    if (!Entry || !PrepareTPX(T, p, C, a)) return;
    int32_t unit = cUnit;
    // These totals, the phase compositions and the fugacities are outputs the library's signature
    // demands; they are dropped when the function returns.
    double frac = 0, htot = 0, stot = 0, utot = 0, vtot = 0;
    double xl[21], xv[21], fugl[21], fugv[21], fugal[21], fugav[21];
    try {
        TSyncWriteLocker lock(uGERG2004::GERGLock());
        Entry(&a.a, &a.p, GERG_XARGS(a.x), &unit, &frac, &htot, &stot, &utot, &vtot, All.data(), xl,
              xv, Liq.data(), Gas.data(), fugl, fugv, fugal, fugav);
    } catch (...) {
        // The library may have filled part of the vector before the exception, so the whole vector
        // is reset.
        Fill(All, cNoResult);
    }
}

void tGERG2004Property::CalculatePhase(Extended& pv, Extended& Tv, Extended& pl, Extended& Tl,
                                       Extended& pc, Extended& Tc, Extended& tmax, Extended& tmin,
                                       Extended& pmax, Extended& pmin, tGERGPoints& ta,
                                       tGERGPoints& pa, Extended T, Extended p,
                                       tAGAConcentration& C, tGERGPhaseEnvProc Entry) {
    const Extended na = NA();
    if (!Avail(p) || !Avail(T) || !C.GetCOk()) {
        pv = Tv = pl = Tl = pc = Tc = tmax = tmin = pmax = pmin = na;
        return;
    }
    // One hundredth of the pressure, 0.5 bar for 50 bar. It is also part of the key in the store.
    const Extended pStart = p / 100;
    tCallTPEnvProcStore& store = uGERG2004::CallTPEnvProcStore();
    // A copy, so that the search before and the entry after the calculation use the same
    // fractions.
    const tAGAConcentrationArray fractions = C.C();
    if (store.Valid(T, p, pStart, fractions)) {
        store.Get(pv, Tv, pl, Tl, pc, Tc, tmax, tmin, pmax, pmin, ta, pa);
    } else {
        tEnvelope r;
        EvaluateEnvelope(r, T, p, pStart, C, Entry);
        // If a pressure crossing is missing although the curve has a first point, the envelope is
        // traced again from 0.001 bar. The limits in EvaluateEnvelope turn this into 0.0001 for a
        // dry mixture and 0.1 for one with water. A single crossing leaves pl undefined and so
        // also leads here.
        if ((!Avail(r.pv) || !Avail(r.pl)) && Avail(r.pa[0])) {
            const tEnvelope first = r;
            EvaluateEnvelope(r, T, p, 0.001L, C, Entry);
            // The second run takes precedence and the first only fills gaps in the critical point
            // and the extremes. The crossings and the curve come from the second run alone.
            auto keep = [](Extended& Value, Extended Before) {
                if (!Avail(Value)) Value = Before;
            };
            keep(r.tc, first.tc);
            keep(r.pc, first.pc);
            keep(r.pmax, first.pmax);
            keep(r.pmin, first.pmin);
            keep(r.tmax, first.tmax);
            keep(r.tmin, first.tmin);
        }
        // Stored under the original start pressure even after a second run, so the next request
        // with the same state finds the final result at once.
        store.Store(T, p, pStart, fractions, r.pv, r.tv, r.pl, r.tl, r.pc, r.tc, r.tmax, r.tmin,
                    r.pmax, r.pmin, r.ta, r.pa);
        pv = r.pv;
        Tv = r.tv;
        pl = r.pl;
        Tl = r.tl;
        pc = r.pc;
        Tc = r.tc;
        tmax = r.tmax;
        tmin = r.tmin;
        pmax = r.pmax;
        pmin = r.pmin;
        ta = r.ta;
        pa = r.pa;
    }
    // Placed after both branches because a stored entry can contain -na just like a fresh result.
    for (Extended* v : {&pv, &Tv, &pl, &Tl, &pc, &Tc, &tmax, &tmin, &pmax, &pmin})
        if (*v == -na) *v = na;
}

// ---- the flash and its vectors

void tGERG2004Property::CheckFlash() {
    if (fCalcSet->GetValid(cBitFlash)) return;
    // Marked before the calculation, so a nested request returns at the test above. A failed flash
    // also stays marked and is not repeated until an input changes.
    fCalcSet->MakeValid(cBitFlash);
    CalculateTPFlash(fAll, fLiq, fGas, GetT(), GetP(), *fC, fGERGTPFLASH);
}

Extended tGERG2004Property::VectorValue(Extended& Field, int32_t Pos, bool InApprox) {
    // In approximate mode only the density is still read from the flash; the other values that
    // come through here are undefined. The field is overwritten as well, so it never disagrees
    // with the returned value.
    if (!Usable() || (fApproximate && !InApprox)) return Field = NA();
    CheckFlash();
    return Field = FromLib(fAll[Pos]);
}

// clang-format off
Extended tGERG2004Property::GetRho() { return VectorValue(fRho, cPosRho, true); }
Extended tGERG2004Property::GetS() { return VectorValue(fs, cPosS); }
Extended tGERG2004Property::GetH() { return VectorValue(fh, cPosH); }
Extended tGERG2004Property::GetU() { return VectorValue(fu, cPosU); }
Extended tGERG2004Property::GetJTC() { return VectorValue(fjtc, cPosJTC); }
Extended tGERG2004Property::Getdpdt() { return VectorValue(fdpdt, cPosDpdt); }
Extended tGERG2004Property::Getdpdd() { return VectorValue(fdpdd, cPosDpdd); }
Extended tGERG2004Property::Getdddt() { return VectorValue(fdddt, cPosDddt); }
// clang-format on

Extended tGERG2004Property::GetKappa() {
    if (!Usable()) return fkappa = NA();
    // In approximate mode no flash is run and the position is read as it stands, so a value
    // entered by SetKappa can be used.
    if (!fApproximate) CheckFlash();
    return fkappa = FromLib(fAll[cPosKappa]);
}

Extended tGERG2004Property::Getcp() {
    if (!Usable() || fApproximate) return fcp = NA();
    CheckFlash();
    // For two phases the liquid's heat capacity is taken. The marker is tested on the raw number,
    // since FromLib would already have made it undefined.
    return fcp = FromLib(fAll[cPosCp] == cTwoPhase ? fLiq[cPosCp] : fAll[cPosCp]);
}

Extended tGERG2004Property::Getcv() {
    if (!Usable() || fApproximate) return fcv = NA();
    CheckFlash();
    // Same replacement by the liquid's value as in Getcp.
    return fcv = FromLib(fAll[cPosCv] == cTwoPhase ? fLiq[cPosCv] : fAll[cPosCv]);
}

Extended tGERG2004Property::GetF() {
    if (!Usable() || fApproximate) return ff = NA();
    const Extended u = GetU();
    const Extended s = GetS();
    const Extended t = GetT();
    // Free energy u - T·s with T in kelvin: u = 100, s = 0.5 and t = 26.85 °C give 100 - 300 · 0.5
    // = -50. One missing input makes the result undefined.
    return ff = Avail(u) && Avail(s) && Avail(t) ? u - (t + cK) * s : NA();
}

Extended tGERG2004Property::GetG() {
    if (!Usable() || fApproximate) return fg = NA();
    const Extended h = GetH();
    const Extended s = GetS();
    const Extended t = GetT();
    // Free enthalpy h - T·s, built like GetF but from the enthalpy.
    return fg = Avail(h) && Avail(s) && Avail(t) ? h - (t + cK) * s : NA();
}

Extended tGERG2004Property::Getcf() {
    if (!Usable() || fApproximate) return fcf = NA();
    CheckFlash();
    if (fAll[cPosW] == cTwoPhase) {
        // The two-phase mixture from the speeds of sound of its parts.
        const Extended wg = FromLib(fGas[cPosW]);
        const Extended wl = FromLib(fLiq[cPosW]);
        const Extended rg = FromLib(fGas[cPosRho]);
        const Extended rl = FromLib(fLiq[cPosRho]);
        const Extended x = GetxFG();
        const Extended p = GetP();
        if (Avail(wg) && Avail(wl) && Avail(rg) && Avail(rl) && Avail(x) && Avail(p)) {
            Extended cf = NA();
            // At the ends of the range the speed of the only phase present is used directly, so no
            // division by a vanishing share can occur.
            if (Equal(x, 100, 8))
                cf = wg;
            else if (Equal(x, 0, 8))
                cf = wl;
            else if (p > 0 && wg > 0 && wl > 0) {
                // From the gas share by mass the gas share by volume a is derived. With x = 50 %,
                // rl = 500 and rg = 50, d is 0.5 · 450 + 50 = 275 and a is 250 / 275 = 0.909: half
                // the mass fills most of the volume.
                const Extended xf = x / 100;
                const Extended d = xf * (rl - rg) + rg;
                if (d != 0) {
                    const Extended a = xf * rl / d;
                    // The factor 100000 turns bar into Pa to match density and speed in SI units.
                    // The last term vanishes for a = 0 and a = 1, where the formula gives the
                    // speed of the pure phase.
                    const Extended sum = std::pow((1 - a) / wl, 2) + std::pow(a / wg, 2) +
                                         a * (1 - a) * rl / (p * 100000);
                    if (sum > 0 && std::isfinite(sum)) cf = 1 / std::sqrt(sum);
                }
            }
            // Replaces the two-phase marker, so the next call reads the finished value until a new
            // flash overwrites the vector. A failed result is stored as infinity and is not tried
            // again either.
            fAll[cPosW] = ToLib(cf);
        }
    }
    return fcf = FromLib(fAll[cPosW]);
}

// ---- densities of the saturated parts

Extended tGERG2004Property::GetRhoL() {
    if (!Usable() || fApproximate) return NA();
    if (fCalcSet->GetValid(I::Dl)) return fRhoL;
    // Set early because GetPhase and GetPv below run further getters; one that came back here
    // would get the stored value instead of recursing. It is set again at the end so that the bit
    // holds whatever those getters did to it.
    fCalcSet->MakeValid(I::Dl);
    CheckFlash();
    Extended r = NA();
    // A liquid or a two-phase state has its liquid density in the flash result. For a gas, the
    // liquid density is computed at the same temperature on the boundary pressure pv. Solid and
    // undefined states give no value.
    switch (GetPhase()) {
    case cpLiquid:
    case cpZweiPhasig:
        r = FromLib(fLiq[cPosRho]);
        break;
    case cpGas:
    case cpSuperCritical: {
        const Extended pv = GetPv();
        if (Avail(pv)) CalculateRho(r, GetT(), pv, 1, *fC, fGERGRho);
        break;
    }
    default:
        break;
    }
    fCalcSet->MakeValid(I::Dl);
    return fRhoL = r;
}

Extended tGERG2004Property::GetRhoV() {
    if (!Usable() || fApproximate) return NA();
    if (fCalcSet->GetValid(I::Dv)) return fRhoV;
    fCalcSet->MakeValid(I::Dv);
    CheckFlash();
    Extended r = NA();
    // Mirror image of GetRhoL: the flash supplies the gas density except for a liquid, where it is
    // computed with selector 2 at the same temperature and the pressure pl.
    switch (GetPhase()) {
    case cpLiquid: {
        const Extended pl = GetPl();
        if (Avail(pl)) CalculateRho(r, GetT(), pl, 2, *fC, fGERGRho);
        break;
    }
    case cpGas:
    case cpSuperCritical:
    case cpZweiPhasig:
        r = FromLib(fGas[cPosRho]);
        break;
    default:
        break;
    }
    fCalcSet->MakeValid(I::Dv);
    return fRhoV = r;
}

Extended tGERG2004Property::GetrhoVp() {
    if (!Usable() || fApproximate) return NA();
    if (fCalcSet->GetValid(cBitrhoVp)) return frhoVp;
    fCalcSet->MakeValid(cBitrhoVp);
    CheckFlash();
    Extended r = NA();
    // Vapour density at constant pressure: a liquid is taken to the temperature Tl at the current
    // pressure, whereas GetRhoV keeps the temperature and changes the pressure.
    switch (GetPhase()) {
    case cpLiquid: {
        const Extended tl = GetTl();
        if (Avail(tl)) CalculateRho(r, tl, GetP(), 2, *fC, fGERGRho);
        break;
    }
    case cpGas:
    case cpSuperCritical:
    case cpZweiPhasig:
        r = FromLib(fGas[cPosRho]);
        break;
    default:
        break;
    }
    fCalcSet->MakeValid(cBitrhoVp);
    return frhoVp = r;
}

// ---- other single values

Extended tGERG2004Property::GetM() {
    // Not blocked in approximate mode, since the molar mass follows from the composition alone.
    if (!Usable()) return NA();
    if (fCalcSet->GetValid(I::M)) return fM;
    fCalcSet->MakeValid(I::M);
    CalculateM(fM, *fC, fGERGm);
    return fM;
}

Extended tGERG2004Property::GetxFG() {
    if (!Usable() || fApproximate) return NA();
    if (fCalcSet->GetValid(cBitxFG)) return fxFG;
    fCalcSet->MakeValid(cBitxFG);
    // Result in percent, between 0 for pure liquid and 100 for pure gas, because Calculatex scales
    // it.
    Calculatex(fxFG, GetT(), GetP(), *fC, fGERGxMass);
    return fxFG;
}

Extended tGERG2004Property::GetxMol() {
    if (!Usable() || fApproximate) return NA();
    if (fCalcSet->GetValid(cBitxMol)) return fxMol;
    fCalcSet->MakeValid(cBitxMol);
    Calculatex(fxMol, GetT(), GetP(), *fC, fGERGxMol);
    return fxMol;
}

Extended tGERG2004Property::GetV() {
    if (!Usable()) return fV = NA();
    if (fCalcSet->GetValid(I::V)) return fV;
    const Extended rho = GetRho();
    fCalcSet->MakeValid(I::V);
    // The test for a positive density prevents a division by zero; a density of 0.8 gives 1.25.
    return fV = Avail(rho) && rho > 0 ? 1 / rho : NA();
}

Extended tGERG2004Property::GetEta() {
    // The viscosity is always undefined with this engine, and the field is cleared so that no
    // older value remains.
    return feta = NA();
}

Extended tGERG2004Property::GetRhoN() {
    if (!Usable() || fApproximate) return fRhoN = NA();
    if (fCalcSet->GetValid(I::RhoN)) return fRhoN;
    fCalcSet->MakeValid(I::RhoN);
    fRhoN = NA();
    // The reference temperature is held in kelvin and converted to °C for the call. The density is
    // computed with selector 0 and again with 2 for vapour, and it counts only if both agree. If
    // they differ, the mixture is not plainly a gas at these conditions and the result is
    // undefined.
    if (Avail(fTN0) && Avail(fPN0)) {
        Extended rho0 = NA(), rho2 = NA();
        CalculateRhoN(rho0, fTN0 - cK, fPN0, 0, *fC, fGERGRho);
        CalculateRhoN(rho2, fTN0 - cK, fPN0, 2, *fC, fGERGRho);
        if (Avail(rho0) && Avail(rho2) && Equal(rho0, rho2, 2)) fRhoN = rho2;
    }
    return fRhoN;
}

Extended tGERG2004Property::CalculateTofPH(Extended p, Extended h) {
    const Extended t = CallTo(h, p, *fC, fGERGToHP);
    // Kelvin to °C; an undefined value must not be shifted, or it would no longer be recognised.
    return Avail(t) ? t - cK : t;
}

Extended tGERG2004Property::CalculateTofPS(Extended p, Extended s) {
    const Extended t = CallTo(s, p, *fC, fGERGToSP);
    return Avail(t) ? t - cK : t;
}

// ---- evaporation enthalpies

Extended tGERG2004Property::Enthalpy(Extended T, Extended p, int32_t iPTyp) {
    Extended h = NA();
    Calculateh(h, T, p, iPTyp, *fC, fGERGh);
    return h;
}

Extended tGERG2004Property::Calculatedhv(Extended Tv, Extended Tl, Extended T, Extended h,
                                         teCalculatedPhase Phase, bool Liquid) {
    Q_UNUSED(T);
    // Within the two-phase region there is no distance to a boundary, so no value is given.
    if (!Avail(Tv) || !Avail(Tl) || !Avail(h) || Phase == cpZweiPhasig) return NA();
    // A liquid is measured against the boundary temperature Tl, the other phases against Tv. A
    // saturated state goes with the liquid only if the Liquid flag is set. With h = 300 and 420 on
    // the boundary the result is 120.
    const bool liquidSide = Phase == cpLiquid || (Phase == cpSaturated && Liquid);
    const Extended hs = Enthalpy(liquidSide ? Tl : Tv, GetP(), fiPTyp);
    return Avail(hs) ? std::fabs(h - hs) : NA();
}

Extended tGERG2004Property::CalculatedHvT(Extended pv, Extended pl, Extended T, Extended p,
                                          Extended h) {
    // One known boundary is enough. The enthalpy h serves only as a sign that the state could be
    // computed; it does not enter the result.
    if (!Avail(h) || !Avail(p) || (!Avail(pl) && !Avail(pv))) return NA();
    // A missing boundary is replaced by the current pressure with the phase forced, 1 for the
    // liquid side and 2 for the vapour side.
    const Extended a = Avail(pl) ? Enthalpy(T, pl, fiPTyp) : Enthalpy(T, p, 1);
    const Extended b = Avail(pv) ? Enthalpy(T, pv, fiPTyp) : Enthalpy(T, p, 2);
    return Avail(a) && Avail(b) ? std::fabs(b - a) : NA();
}

Extended tGERG2004Property::CalculatedHvp(Extended Tv, Extended Tl, Extended T, Extended p,
                                          Extended h) {
    if (!Avail(h) || !Avail(p) || (!Avail(Tl) && !Avail(Tv))) return NA();
    // Same as CalculatedHvT, but at constant pressure: the boundaries are temperatures, and a
    // missing one is replaced by the current temperature with a forced phase.
    const Extended a = Avail(Tl) ? Enthalpy(Tl, p, fiPTyp) : Enthalpy(T, p, 1);
    const Extended b = Avail(Tv) ? Enthalpy(Tv, p, fiPTyp) : Enthalpy(T, p, 2);
    return Avail(a) && Avail(b) ? std::fabs(b - a) : NA();
}

Extended tGERG2004Property::Getdhv() {
    if (!Usable() || fApproximate) return fdhv = NA();
    if (fCalcSet->GetValid(I::dhv)) return fdhv;
    fCalcSet->MakeValid(I::dhv);
    // These getters may start a flash or an envelope calculation, so they run before the final
    // marking and the result is built from their returned values.
    const Extended tv = GetTv();
    const Extended tl = GetTl();
    const Extended h = GetH();
    const teCalculatedPhase phase = GetPhase();
    fCalcSet->MakeValid(I::dhv);
    return fdhv = Calculatedhv(tv, tl, GetT(), h, phase, fLiquid);
}

Extended tGERG2004Property::GetdHvT() {
    if (!Usable() || fApproximate) return fdHvT = NA();
    if (fCalcSet->GetValid(cBitdHvT)) return fdHvT;
    fCalcSet->MakeValid(cBitdHvT);
    const Extended h = GetH();
    // The boundary pressures at the current temperature are needed here, and the boundary
    // temperatures in GetdHvp.
    const Extended pv = GetPv();
    const Extended pl = GetPl();
    fCalcSet->MakeValid(cBitdHvT);
    return fdHvT = CalculatedHvT(pv, pl, GetT(), GetP(), h);
}

Extended tGERG2004Property::GetdHvp() {
    if (!Usable() || fApproximate) return fdHvp = NA();
    if (fCalcSet->GetValid(cBitdHvp)) return fdHvp;
    fCalcSet->MakeValid(cBitdHvp);
    const Extended h = GetH();
    const Extended tv = GetTv();
    const Extended tl = GetTl();
    fCalcSet->MakeValid(cBitdHvp);
    return fdHvp = CalculatedHvp(tv, tl, GetT(), GetP(), h);
}

// ---- phase

teCalculatedPhase tGERG2004Property::GetPhase() {
    if (fCalcSet->GetValid(I::Phase)) return fPhase;
    // Marked first so that a getter asking for the phase during the decision gets the previous
    // value instead of starting an endless recursion.
    fCalcSet->MakeValid(I::Phase);
    using MathUtil::GE;
    using MathUtil::LE;
    const Extended t = GetT();
    const Extended tt = GetTT();
    auto tempGE = [](Extended a, Extended b) { return a > b || EqualTemp(a, b, 3); };
    teCalculatedPhase phase = cpUndef;
    // A solid is decided first, and then no vapour share is requested from the library.
    const bool solid = Avail(t) && Avail(tt) && t < tt && !EqualTemp(t, tt, 3);
    const Extended x = solid ? NA() : GetxFG();
    if (solid) {
        // From here the tests run from the most certain to the weakest: vapour share, critical
        // temperature, boundary pressures, boundary temperatures, compressibility.
        phase = cpSolid;
    } else if (Avail(x) && x > 0.001 && x < 99.999) {
        phase = cpZweiPhasig;
    } else {
        // A share within 0.001 % of either end counts as a single phase, so 99.9995 % ends up here
        // and not in the two-phase case.
        const Extended tc = GetTc();
        const Extended p = GetP();
        // At or above the critical temperature no liquid is reported: the critical pressure
        // separates supercritical from gas, and a missing pressure means gas.
        if (Avail(t) && Avail(tc) && tempGE(t, tc)) {
            const Extended pc = GetPc();
            phase = Avail(p) && Avail(pc) && GE(p, pc, 3) ? cpSuperCritical : cpGas;
        } else {
            const Extended pv = GetPv();
            const Extended pl = GetPl();
            if (Avail(p) && (Avail(pv) || Avail(pl))) {
                // Between the two boundaries the pressure alone does not decide, so the density
                // does. With pl = 40, pv = 60, p = 50 and a density of 45 the state is a gas; from
                // 100 upwards, or without a density, it is a liquid.
                if (Avail(pv) && Avail(pl) && GE(p, pl, 3) && LE(p, pv, 3)) {
                    const Extended rho = GetRho();
                    phase = Avail(rho) && rho < 100 ? cpGas : cpLiquid;
                } else {
                    // Otherwise a pressure at or below either boundary means gas: with only pv =
                    // 40, 30 bar is a gas and 50 bar a liquid.
                    phase = (Avail(pv) && LE(p, pv, 3)) || (Avail(pl) && LE(p, pl, 3)) ? cpGas
                                                                                       : cpLiquid;
                }
            } else {
                // Without boundary pressures a defined Z is required, or the phase stays
                // undefined. Boundary temperatures decide if one exists; failing that, Z itself
                // does: 0.2 is a liquid, 0.9 a gas.
                const Extended z = GetZ();
                const Extended tl = GetTl();
                const Extended tv = GetTv();
                if (Avail(z) && Avail(t) && (Avail(tl) || Avail(tv)))
                    phase = (Avail(tl) && tempGE(t, tl)) || (Avail(tv) && tempGE(t, tv)) ? cpGas
                                                                                         : cpLiquid;
                else if (Avail(z))
                    phase = z <= 0.33 ? cpLiquid : cpGas;
            }
        }
    }
    fCalcSet->MakeValid(I::Phase);
    return fPhase = phase;
}

// ---- critical flow and throttling

void tGERG2004Property::CheckCStar() {
    if (!Usable()) {
        // All five results are cleared together, as the getters below share this check and return
        // the bare fields.
        fCStar = ftStar = fpStar = fcfStar = frhoStar = NA();
        return;
    }
    if (fCalcSet->GetValid(cBitCriticalFlow)) return;
    fCalcSet->MakeValid(cBitCriticalFlow);
    // The state is collected before the search, so that getters which trigger further calculations
    // have finished when the results are written.
    const Extended t = GetT();
    const Extended p = GetP();
    const Extended rho = GetRho();
    const Extended h = GetH();
    const Extended s = GetS();
    const Extended kappa = GetKappa();
    const Extended m = GetM();
    const Extended tv = GetTv();
    fCalcSet->MakeValid(cBitCriticalFlow);
    CalculateCStar(fCStar, ftStar, fpStar, fcfStar, frhoStar, t, p, rho, h, s, kappa, m, tv, *fC);
    CheckError();
}

// clang-format off
Extended tGERG2004Property::GetCStar() { CheckCStar(); return fCStar; }
Extended tGERG2004Property::GetPStar() { CheckCStar(); return fpStar; }
Extended tGERG2004Property::GetTStar() { CheckCStar(); return ftStar; }
Extended tGERG2004Property::GetCfStar() { CheckCStar(); return fcfStar; }
Extended tGERG2004Property::GetRhoStar() { CheckCStar(); return frhoStar; }
// clang-format on

void tGERG2004Property::CalculateCStar(Extended& CStar, Extended& TStar, Extended& PStar,
                                       Extended& CfStar, Extended& RhoStar, Extended T, Extended P,
                                       Extended Rho, Extended H, Extended S, Extended Kappa,
                                       Extended M, Extended Tv, tAGAConcentration& C) {
    // The search varies the throat temperature down to the library's limit, 60 - 273.15 = -213.15
    // °C. For each trial temperature the callback finds the pressure with the inlet entropy, at
    // most the inlet pressure, and then density, enthalpy and speed of sound at that point.
    const W::tCriticalFlow r = W::SearchCriticalFlow(
        {T, P, Rho, H, S, Kappa, M, Tv}, cTMinLib - cK, 0.1L, [&](Extended x) -> W::tThroatState {
            const Extended p = CalculatePofTS(x, S, P, C);
            // Without a pressure the other values have no meaning, so the whole state is reported
            // as undefined.
            if (!Avail(p)) return {NA(), NA(), NA(), NA()};
            W::tThroatState state{p, NA(), NA(), NA()};
            CalculateRho(state.rho, x, p, fiPTyp, C, fGERGRho);
            Calculateh(state.h, x, p, fiPTyp, C, fGERGh);
            Calculatecf(state.w, x, p, fiPTyp, C, fGERGcf);
            return state;
        });
    CStar = r.CStar;
    TStar = r.TStar;
    PStar = r.PStar;
    CfStar = r.CfStar;
    RhoStar = r.RhoStar;
}

Extended tGERG2004Property::CalculatePofTS(Extended T, Extended S, Extended PMax) {
    return CalculatePofTS(T, S, PMax, *fC);
}

Extended tGERG2004Property::CalculatePofTS(Extended T, Extended S, Extended PMax,
                                           tAGAConcentration& C) {
    // Usable is tested first because it can bind the library, and the entropy entry is read only
    // afterwards.
    if (!Usable() || !Avail(T) || !Avail(S) || !Avail(PMax)) return NA();
    // The entropy is computed as a function of pressure at fixed temperature and handed to the
    // search. Its upper end is the smaller of PMax and 3000 bar, so 5000 becomes 3000.
    return W::PressureOfEntropy(
        [&](Extended p) {
            Extended s = NA();
            Calculates(s, T, p, fiPTyp, C, fGERGs);
            return s;
        },
        S, std::min(PMax, cPMaxOfTS), 8, 8);
}

void tGERG2004Property::CalculateT2(Extended& t2, Extended& xFG, bool& App, Extended p, Extended h,
                                    Extended qm, Extended u1, Extended D2, TECVFlowState FlowState,
                                    bool t2Overruled, bool UseStore) {
    xFG = NA();
    // t2 is input and output: the caller's value is kept if the function leaves at the next test,
    // for instance because the temperature was entered by hand.
    Extended th = t2;
    App = false;
    if (!Avail(p) || (!Avail(h) && FlowState != fsFlashing) || t2Overruled) return;
    // Only a flashing flow without enthalpy, or an engine without its library, gets here; the
    // caller's t2 is then discarded as undefined.
    if (!Avail(h) || !Usable()) {
        t2 = NA();
        return;
    }
    const Extended pv = GetPv();
    const Extended m = GetM();
    tStoreT2Store& store = uGERG2004::StoreT2();
    // UseStore controls only the reading. A newly computed result is always entered below, so it
    // is there for later calls that allow reuse.
    if (UseStore && store.Valid(p, pv, h, qm, u1, D2, m, FlowState)) {
        store.Get(t2, th, xFG, App);
        return;
    }
    t2 = CalculateTofPH(p, h);
    th = t2;
    // Only a known phase other than liquid is corrected for the outlet velocity. The correction
    // gets functions for density, speed of sound and the temperature belonging to a reduced
    // enthalpy, all at the outlet pressure.
    const teCalculatedPhase phase = GetCalculatedPhase();
    if (phase != cpUndef && phase != cpLiquid)
        t2 = W::CorrectForOutletVelocity(
            t2, h, qm, u1, D2, {0.1L, 5, false},
            [&](Extended t) {
                Extended rho = NA();
                CalculateRho(rho, t, p, fiPTyp, *fC, fGERGRho);
                return rho;
            },
            [&](Extended t, Extended) {
                Extended w = NA();
                Calculatecf(w, t, p, fiPTyp, *fC, fGERGcf);
                return w;
            },
            [&](Extended h2) { return CalculateTofPH(p, h2); });
    // A failed correction leaves the isenthalpic temperature, marked approximated.
    if (!Avail(t2) && Avail(th)) {
        t2 = th;
        App = true;
    }
    // Computed last, so the vapour share belongs to the corrected temperature, or to the
    // isenthalpic one if the correction failed.
    if (Avail(t2)) Calculatex(xFG, t2, p, *fC, fGERGxMass);
    store.Store(p, pv, h, qm, u1, D2, m, FlowState, t2, th, xFG, App);
}

void tGERG2004Property::CalculateEntropy(Extended& s, Extended t, Extended p) {
    // Works for any state and leaves the engine's own temperature, pressure and stored values
    // untouched.
    s = NA();
    if (Usable()) Calculates(s, t, p, fiPTyp, *fC, fGERGs);
}

void tGERG2004Property::CalculateRhoIsentrop(Extended& rhoS, Extended& t, Extended p, Extended s) {
    rhoS = t = NA();
    if (!Usable()) return;
    // The temperature with the given entropy at the new pressure comes first, since the density
    // needs it. If it is not found, the density call refuses the undefined temperature and both
    // results stay undefined.
    t = CalculateTofPS(p, s);
    CalculateRho(rhoS, t, p, fiPTyp, *fC, fGERGRho);
}

// ---- phase envelope

void tGERG2004Property::CheckSaturation() {
    if (fCalcSet->GetValid(cBitSaturation)) return;
    // One envelope call fills both groups, so both bits are set and a later request for the
    // critical point needs no second call.
    fCalcSet->MakeValid(cBitSaturation);
    fCalcSet->MakeValid(cBitCritical);
    CalculatePhase(fPv, fTv, fPl, fTl, fPc, fTc, ftmax, ftmin, fpmax, fpmin, fta, fpa, GetT(),
                   GetP(), *fC, fGERGPHASENV);
}

void tGERG2004Property::CheckCritical() {
    if (fCalcSet->GetValid(cBitCritical)) return;
    // Only the critical bit is set. The call also overwrites the saturation fields with values for
    // 20 °C and 1 bar, so they must be computed for the real state before use.
    fCalcSet->MakeValid(cBitCritical);
    // The critical point belongs to the composition, not to the state.
    CalculatePhase(fPv, fTv, fPl, fTl, fPc, fTc, ftmax, ftmin, fpmax, fpmin, fta, fpa, 20, 1, *fC,
                   fGERGPHASENV);
}

// The field is taken by reference because the check fills it after the caller has named it; a
// parameter by value would return what it held before.
Extended tGERG2004Property::SaturationValue(const Extended& Field) {
    if (!Usable() || fApproximate) return NA();
    CheckSaturation();
    return Field;
}

Extended tGERG2004Property::CriticalValue(const Extended& Field) {
    // Available in approximate mode too, unlike the saturation values.
    if (!Usable()) return NA();
    CheckCritical();
    return Field;
}

// clang-format off
Extended tGERG2004Property::GetPv() { return SaturationValue(fPv); }
Extended tGERG2004Property::GetPl() { return SaturationValue(fPl); }
Extended tGERG2004Property::GetTv() { return SaturationValue(fTv); }
Extended tGERG2004Property::GetTl() { return SaturationValue(fTl); }
Extended tGERG2004Property::GetPc() { return CriticalValue(fPc); }
Extended tGERG2004Property::GetTc() { return CriticalValue(fTc); }
// clang-format on

void tGERG2004Property::CalculateGERGCurves(tGERGPoints& ta, tGERGPoints& pa, Extended& tmax,
                                            Extended& tmin, Extended& pmax, Extended& pmin) {
    // Binds the library when this is the engine's first computation.
    Usable();
    // An engine without a state uses 20 °C and 1 bar, as CheckCritical does, so the curve can be
    // computed from the composition alone. The points are delivered in library units, the extremes
    // in °C and bar.
    const Extended t = Avail(fT) ? fT : Extended(20);
    const Extended p = Avail(fP) ? fP : Extended(1);
    CalculatePhase(fPv, fTv, fPl, fTl, fPc, fTc, tmax, tmin, pmax, pmin, ta, pa, t, p, *fC,
                   fGERGPHASENV);
}

// ---- setters

void tGERG2004Property::SetVectorValue(Extended& Field, Extended Value, int32_t Pos) {
    // An unchanged value must not report a change, or dependent results would be discarded for
    // nothing.
    if (Equal(Field, Value, BasicDecl::cDigits())) return;
    Field = Value;
    // The getters read the vector and not the field, so the value has to go there as well; an
    // undefined one is stored as infinity.
    fAll[Pos] = ToLib(Value);
    Changed(cBitFlash);
}

// clang-format off
void tGERG2004Property::SetRho(Extended Value) { SetVectorValue(fRho, Value, cPosRho); }
void tGERG2004Property::SetZ(Extended Value) { SetVectorValue(fZ, Value, cPosZ); }
void tGERG2004Property::Setcp(Extended Value) { SetVectorValue(fcp, Value, cPosCp); }
void tGERG2004Property::Setcv(Extended Value) { SetVectorValue(fcv, Value, cPosCv); }
void tGERG2004Property::Setcf(Extended Value) { SetVectorValue(fcf, Value, cPosW); }
void tGERG2004Property::SetS(Extended Value) { SetVectorValue(fs, Value, cPosS); }
void tGERG2004Property::SetH(Extended Value) { SetVectorValue(fh, Value, cPosH); }
void tGERG2004Property::SetKappa(Extended Value) { SetVectorValue(fkappa, Value, cPosKappa); }
// The boundary values are not part of the flash vector, so they are set in their fields with a bit
// of their own.
void tGERG2004Property::SetPl(Extended Value) { SetValue(fPl, Value, cBitPl); }
void tGERG2004Property::SetTl(Extended Value) { SetTempValue(fTl, Value, cBitTl); }

// This engine does not offer the following functions: they ignore their arguments and return
// undefined, so callers have to test the result.
Extended tGERG2004Property::GetHOTD(Extended, Extended) { return NA(); }
Extended tGERG2004Property::GetCpOTD(Extended, Extended) { return NA(); }
Extended tGERG2004Property::GetCvOTD(Extended, Extended) { return NA(); }
Extended tGERG2004Property::GetEtaOTD(Extended, Extended) { return NA(); }
Extended tGERG2004Property::GetLambdaOTD(Extended, Extended) { return NA(); }
Extended tGERG2004Property::GetNyOTD(Extended, Extended) { return NA(); }
Extended tGERG2004Property::GetPOTD(Extended, Extended) { return NA(); }
Extended tGERG2004Property::GetWOTD(Extended, Extended) { return NA(); }
Extended tGERG2004Property::GetSVOP(Extended) { return NA(); }
Extended tGERG2004Property::GetSLOP(Extended) { return NA(); }
Extended tGERG2004Property::GetSVOT(Extended) { return NA(); }
Extended tGERG2004Property::GetSLOT(Extended) { return NA(); }
Extended tGERG2004Property::GetTSOD(Extended) { return NA(); }
Extended tGERG2004Property::GetHVOT(Extended) { return NA(); }
Extended tGERG2004Property::GetHLOT(Extended) { return NA(); }
Extended tGERG2004Property::GetDJTIOT(Extended) { return NA(); }
Extended tGERG2004Property::GetPSATOT(Extended) { return NA(); }
Extended tGERG2004Property::GetDVOT(Extended) { return NA(); }
Extended tGERG2004Property::GetDLOT(Extended) { return NA(); }
Extended tGERG2004Property::GetWLOT(Extended) { return NA(); }
Extended tGERG2004Property::GetDLOP(Extended) { return NA(); }
Extended tGERG2004Property::GetDVOP(Extended) { return NA(); }
Extended tGERG2004Property::GetDVOH(Extended) { return NA(); }
Extended tGERG2004Property::GetDVOHZ(Extended) { return NA(); }
Extended tGERG2004Property::GetDLOH(Extended) { return NA(); }
Extended tGERG2004Property::GetDLOHZ(Extended) { return NA(); }
Extended tGERG2004Property::GetSVOH(Extended) { return NA(); }
Extended tGERG2004Property::GetSLOH(Extended) { return NA(); }
Extended tGERG2004Property::GetHLOS(Extended) { return NA(); }
Extended tGERG2004Property::GetHVOS(Extended) { return NA(); }
// clang-format on
