/*
 * Turns two given state values of a fluid into its other properties by calling entry points of a
 * dynamically loaded library. AssignDLLFunctions must bind the function pointers first; until then
 * fActive is false. Most getters work lazily: they look up a validity bit in fCalcSet, resolve
 * temperature and density from the given inputs, call the library and keep the result in a field.
 * GetT, GetRho and GetP pick the entry that fits the input pair, and nearly all other properties
 * are then read as functions of (t, rho). NA stands for a missing value and is passed along
 * instead of raising an error. The last part uses the same entries for critical flow and for the
 * outlet temperature after throttling.
 */
#include "core/substances/uRUB2.h"

#include "base/declarations/BasicDecl.h"
#include "base/declarations/MathUtil.h"
#include "base/declarations/uWSConst.h"
#include "base/rtl/Exceptions.h"
#include "core/document/CalcSet.h"
#include "core/framework/UBasicCalculation.h"
#include "core/substances/uDLLList.h"

#include <QReadWriteLock>

#include <cmath>

using MathUtil::EqualTemp;
using MathUtil::IsAvail;
using MathUtil::NA;
namespace W = uCustomRUBDLLInterface;
namespace I = RUBIdx;

namespace {

// Subtracted from the temperatures that library calls return, while temperatures handed to those
// calls are not shifted. A returned 373.15 thus becomes 100 in the fields.
constexpr Extended cK = 273.15L;
// Validity bits of this engine's own values.
constexpr int32_t cBitdHvT = 70, cBitdHvp = 71, cBitrhoVp = 73;
// The bit for the fluid itself. Every rule in the constructor lists it, and SetFunctionNo reports
// a change under it, so a new dependent value needs it in its rule too.
constexpr int32_t cFluid = I::DLLName;

// Unit conversion that lets NA through untouched, so that later availability tests still recognise
// it. Minus does the same for offsets.
Extended Times(Extended v, Extended f) {
    return IsAvail(v) ? v * f : v;
}
Extended Minus(Extended v, Extended d) {
    return IsAvail(v) ? v - d : v;
}
bool Avail(Extended v) {
    return IsAvail(v);
}
// Highest pressure of the (p, h) inversions of some fluids, bar.
Extended PMaxOfFluid(int32_t Number) {
    switch (Number) {
    case 62:
        return 6500;
    case 67:
        return 5000;
    case 74:
        return 2700;
    default:
        return NA();
    }
}

} // namespace

namespace uRUB2 {

// Refuses the call before it reaches the library when the entry is unbound, an argument is missing
// or h is not above HMin. An NA bound means no bound. The limit itself is excluded: with HMin =
// 80, h = 80 gives NA and h = 80.1 is passed on.
Extended CallHSFunction(tHSFunc Fn, Extended h, Extended s, int32_t Number, Extended HMin) {
    if (!Fn || !Avail(h) || !Avail(s) || (Avail(HMin) && !(h > HMin))) return NA();
    return W::CallHSFunction(Fn, h, s, Number);
}

// Adds an upper pressure limit to the enthalpy check, again exclusive: for fluid 62, p = 6500
// gives NA and p = 6499 is passed on. Fluids without an entry in PMaxOfFluid have an NA limit and
// are not restricted.
Extended CallPHFunction(tPHFunc Fn, Extended p, Extended h, int32_t Number, Extended HMin,
                        Extended PMax) {
    if (!Fn || !Avail(p) || !Avail(h) || (Avail(HMin) && !(h > HMin)) ||
        (Avail(PMax) && !(p < PMax)))
        return NA();
    return W::CallPHFunction(Fn, p, h, Number);
}

Extended CallRhoHFunction(tRhoHFunc Fn, Extended rho, Extended h, int32_t Number, Extended HMin) {
    if (!Fn || !Avail(rho) || !Avail(h) || (Avail(HMin) && !(h > HMin))) return NA();
    return W::CallRhoHFunction(Fn, rho, h, Number);
}

Extended CallTHFunction(tTHFunc Fn, Extended T, Extended h, int32_t Number, Extended HMin) {
    if (!Fn || !Avail(T) || !Avail(h) || (Avail(HMin) && !(h > HMin))) return NA();
    return W::CallTHFunction(Fn, T, h, Number);
}

// One store for the whole program, created on the first call. All objects of the class share it,
// so an entry written by one fluid object can be offered to another; the key compared in
// CalculateT2 has to tell them apart.
tStoreT2Store& StoreT2() {
    static tStoreT2Store store;
    return store;
}

// Recursive, so a thread that already holds the lock may take it again without blocking itself.
QReadWriteLock& DiagramLock() {
    static QReadWriteLock lock(QReadWriteLock::Recursive);
    return lock;
}

} // namespace uRUB2

// Both exist from the start of the library on, as the engines rely on them.
namespace {
// The comma expression calls both accessors for their side effect and then yields true; the
// constant itself carries no information.
[[maybe_unused]] const bool cStoresCreated = (uRUB2::StoreT2(), uRUB2::DiagramLock(), true);
}

// ---------------------------------------------------------------- tRUBDLLInterface

tRUBDLLInterface::tRUBDLLInterface(QObject* AOwner, teSubstanceType aSubstanceType)
    : tCustomRUBDLLInterface(AOwner, aSubstanceType), fHMin(NA()), fpmax(NA()) {
    // The pointers are not set by the initialiser list, so they must be nulled here before
    // anything tests them.
    ClearRUBProcs();
    TCalcSet& cs = *fCalcSet;
    // A rule names a value and then the bits it depends on. The rules form circles, for example
    // Rho on t and P, t on Rho and P, and P on t and Rho. This is why the getters set their own
    // bit again after reading their inputs.
    cs.AddRule(I::V, {cFluid, I::Rho, I::UseMols});
    cs.AddRule(I::Rho, {cFluid, I::t, I::P, I::h, I::s, I::Phase, I::Liquid, I::DoCalcRhoZ, I::V,
                        I::xFG, I::UseMols, I::Mrho});
    for (int32_t v : std::initializer_list<int32_t>{
             I::cp,   I::cv, I::eta, I::kappa, I::dddt, I::delta, I::dpdd,
             I::dpdt, I::f,  I::fug, I::g,     I::jtc,  I::Pr,    I::lambda,
             I::ny,   I::u,  I::cf,  I::Dv,    I::Dl,   cBitrhoVp})
        cs.AddRule(v, {cFluid, I::t, I::Rho});
    cs.AddRule(I::Z, {cFluid, I::t, I::P, I::Rho, I::M});
    cs.AddRule(I::xFG, {cFluid, I::t, I::Rho, I::Dv, I::Dl});
    // Input1 and Input2 are listed because s is either a given value or a computed one, depending
    // on the chosen inputs. UseMols and Ms are listed because a molar input is converted in GetS.
    // The rule for h follows the same pattern.
    cs.AddRule(I::s, {cFluid, I::t, I::Rho, I::Input1, I::Input2, I::UseMols, I::Ms});
    cs.AddRule(I::h, {cFluid, I::t, I::Rho, I::Input1, I::Input2, I::UseMols, I::Mh});
    cs.AddRule(I::IsVapour, {cFluid, I::t, I::Tv});
    cs.AddRule(I::BVir, {cFluid, I::t});
    cs.AddRule(I::CVir, {cFluid, I::t});
    cs.AddRule(I::P, {cFluid, I::t, I::Rho, I::Pv, I::Input1, I::Input2});
    cs.AddRule(I::Pv, {cFluid, I::t, I::Tc, I::Pc, I::Rho});
    cs.AddRule(I::t, {cFluid, I::Rho, I::P, I::h, I::s, I::Tv, I::Input1, I::Input2, I::DoCalcTZ});
    cs.AddRule(I::Tv, {cFluid, I::P, I::Tc, I::Pc});
    cs.AddRule(I::TsRho, {cFluid, I::Rho});
    cs.AddRule(I::CStar, {cFluid, I::t, I::P, I::Rho, I::h, I::s, I::kappa, I::M, I::Tv});
    cs.AddRule(I::Phase, {cFluid, I::t, I::Tv, I::Tc, I::P, I::Pv, I::Ts});
    cs.AddRule(I::RhoN, {cFluid, I::Tc, I::Pc, I::Tt, I::TN0, I::PN0});
    cs.AddRule(I::dhv, {cFluid, I::Tv, I::h, I::Phase, I::Liquid});
    // These two heats use the bits defined at the top of this file, which must not collide with
    // the numbers in RUBIdx.
    cs.AddRule(cBitdHvT, {cFluid, I::Pv, I::t, I::Tc});
    cs.AddRule(cBitdHvp, {cFluid, I::Tv, I::Tc});
    fActive = false;
}

tRUBDLLInterface::~tRUBDLLInterface() = default;

// Sets every entry pointer to null, so that tests such as the one on fRUBDOPX see an unbound
// entry. Pointers in the RUB_ENTRIES lists are handled by the macros here and in
// AssignDLLFunctions; the five outside the lists need their own line in both methods.
void tRUBDLLInterface::ClearRUBProcs() {
#define RUB_CLEAR(n) fRUB##n = nullptr;
    RUB_ENTRIES_2(RUB_CLEAR)
    RUB_ENTRIES_1(RUB_CLEAR)
    RUB_ENTRIES_0(RUB_CLEAR)
    RUB_ENTRIES_BOUND(RUB_CLEAR)
    RUB_ENTRIES_DIAGRAM(RUB_CLEAR)
#undef RUB_CLEAR
    fRUBMOL = nullptr;
    fRUBIVISCALC = nullptr;
    fRUBITCONCALC = nullptr;
    fRUBECODE = nullptr;
    fRUBSIGMAOT = nullptr;
}

// Binds the pointers from an initialised library entry. Without one it only clears fActive and
// leaves the pointers as they were, so callers must go by the active state and not by the
// pointers.
void tRUBDLLInterface::AssignDLLFunctions(tDLLEntry* Entry) {
    fActive = Entry && Entry->GetDLLInitialized();
    if (!fActive) return;
    try {
// The entry name serves both as field suffix and as export name: CPOTD fills fRUBCPOTD from the
// export "CPOTD". Renaming a field therefore also changes the symbol that is looked up.
#define RUB_BIND(n) fRUB##n = reinterpret_cast<decltype(fRUB##n)>(Entry->GetDLLProcAddress(#n));
// Diagram entries carry a prefix in the library that the field name does not have, so they need a
// macro of their own. They are also stored without a cast.
#define RUB_BIND_DIAGRAM(n) fRUB##n = Entry->GetDLLProcAddress("DIAGRAM" #n);
        RUB_ENTRIES_2(RUB_BIND)
        RUB_ENTRIES_1(RUB_BIND)
        RUB_ENTRIES_0(RUB_BIND)
        RUB_ENTRIES_BOUND(RUB_BIND)
        RUB_ENTRIES_DIAGRAM(RUB_BIND_DIAGRAM)
#undef RUB_BIND
#undef RUB_BIND_DIAGRAM
        fRUBMOL = reinterpret_cast<tNFunc>(Entry->GetDLLProcAddress("SUBSTMOLM"));
        fRUBIVISCALC = reinterpret_cast<tiFunc>(Entry->GetDLLProcAddress("IVISCALC"));
        fRUBITCONCALC = reinterpret_cast<tiFunc>(Entry->GetDLLProcAddress("ITCONCALC"));
        fRUBECODE = reinterpret_cast<tiFunc>(Entry->GetDLLProcAddress("ECODERUB"));
        fRUBSIGMAOT = reinterpret_cast<tTFunc>(Entry->GetDLLProcAddress("SIGMAOT"));
        EnableFluid();
    } catch (const Exception& e) {
        // Pointers bound before the exception keep their values; clearing fActive is what marks
        // the object as not ready.
        ReportLibraryError(fDLLName, e.Message());
        fActive = false;
    }
}

// Recognises the fluid by its library file name, ignoring case. The answer decides the lower
// enthalpy bound in SetDLLName and the source of the critical density in GetRhoC.
bool tRUBDLLInterface::IsAir() const {
    return fDLLName.compare(QLatin1String("Luft.rub"), Qt::CaseInsensitive) == 0;
}

void tRUBDLLInterface::SetDLLName(const QString& Value) {
    tCustomRUBDLLInterface::SetDLLName(Value);
    // IsAir reads fDLLName, so this has to follow the base call. The bound applies to inversions
    // that start from an enthalpy; for other libraries it is NA, which switches the check off.
    fHMin = IsAir() ? Extended(80) : NA();
}

// An unchanged number returns at once, without touching fpmax or any validity bit. For a new
// number the pressure limit and the fluid are updated before dependents are told of the change.
void tRUBDLLInterface::SetFunctionNo(int32_t Value) {
    if (fFunctionNo == Value) return;
    fFunctionNo = Value;
    fpmax = PMaxOfFluid(Value);
    EnableFluid();
    fCalcSet->HasChanged(cFluid);
}

void tRUBDLLInterface::SetShowProgress(bool Value) {
    tCustomRUBDLLInterface::SetShowProgress(Value);
    try {
        // The integer argument is an on/off switch here, unlike the other uses of CallNFunction,
        // which pass a fluid number.
        W::CallNFunction(fRUBPROBAR, Value ? 1 : 0);
    } catch (...) {
        // The progress display of a library is a convenience only.
    }
}

// Copies the fluid, the limits and the inputs of another object of this class. For a source of
// another type, or the object itself, only the base part runs.
void tRUBDLLInterface::Assign(const QObject* Source) {
    tCustomRUBDLLInterface::Assign(Source);
    const auto* source = qobject_cast<const tRUBDLLInterface*>(Source);
    if (!source || source == this) return;
    fHMin = source->fHMin;
    fpmax = source->fpmax;
    // Set directly and not through SetDLLName, as the enthalpy bound that SetDLLName would derive
    // has already been copied.
    fDLLName = source->fDLLName;
    fSlotNo = source->fSlotNo;
    SetFunctionNo(source->fFunctionNo);
    // Repeated on purpose: when the fluid number differs, SetFunctionNo has just replaced fpmax by
    // its own table value.
    fpmax = source->fpmax;
    SetInput1(teInput(source->fInput1));
    SetInput2(source->fInput2);
    fActive = source->fActive;
    // The source's function pointers are not taken over. The object is put into the unbound state
    // first, so that CheckDLLHandle does not meet stale pointers.
    fDLLInitialized = false;
    ClearRUBProcs();
    CheckDLLHandle();
}

// Asks the library for its error code and keeps it in fRUBError. A call that throws is recorded as
// -1, so the method itself lets no exception out.
int32_t tRUBDLLInterface::GetErrorCode() {
    int32_t code = -1;
    try {
        code = W::CalliFunction(fRUBECODE);
    } catch (...) {
        code = -1;
    }
    fRUBError = code;
    return code;
}

// Common path for properties that are functions of temperature and density. Factor converts the
// library's unit to that of the field: 10 for ffug, 100 for fxFG, 1 for the rest. Field and Bit
// must belong together, otherwise a stale field would be returned as valid.
Extended tRUBDLLInterface::TRhoValue(Extended& Field, int32_t Bit, const tTRhoFunc& Fn,
                                     Extended Factor) {
    if (!Usable()) return Field = NA();
    if (fCalcSet->GetValid(Bit)) return Field;
    // Set before the inputs are read, so that a nested request for the same property returns the
    // old field instead of recursing without end. The other cached getters use the same guard.
    fCalcSet->MakeValid(Bit);
    const Extended t = GetT();
    const Extended rho = GetRho();
    // Resolving the state may have marked this value stale again.
    fCalcSet->MakeValid(Bit);
    Field = Times(W::CallTRhoFunction(Fn, t, rho, fFunctionNo), Factor);
    CheckError();
    return Field;
}

// clang-format off
Extended tRUBDLLInterface::Getcp() { return TRhoValue(fcp, I::cp, fRUBCPOTD, 1); }
Extended tRUBDLLInterface::Getcv() { return TRhoValue(fcv, I::cv, fRUBCVOTD, 1); }
Extended tRUBDLLInterface::GetEta() { return TRhoValue(feta, I::eta, fRUBVISOTD, 1); }
Extended tRUBDLLInterface::GetNy() { return TRhoValue(fny, I::ny, fRUBVKIOTD, 1); }
Extended tRUBDLLInterface::GetKappa() { return TRhoValue(fkappa, I::kappa, fRUBCAPOTD, 1); }
Extended tRUBDLLInterface::GetDelta() { return TRhoValue(fdelta, I::delta, fRUBTHCOTD, 1); }
Extended tRUBDLLInterface::GetJTC() { return TRhoValue(fjtc, I::jtc, fRUBRJTOTD, 1); }
Extended tRUBDLLInterface::GetPr() { return TRhoValue(fPr, I::Pr, fRUBPRNOTD, 1); }
Extended tRUBDLLInterface::Getdddt() { return TRhoValue(fdddt, I::dddt, fRUBDDDTOTD, 1); }
Extended tRUBDLLInterface::Getdpdd() { return TRhoValue(fdpdd, I::dpdd, fRUBDPDDOTD, 1); }
Extended tRUBDLLInterface::Getdpdt() { return TRhoValue(fdpdt, I::dpdt, fRUBDPDTOTD, 1); }
Extended tRUBDLLInterface::GetF() { return TRhoValue(ff, I::f, fRUBFOTD, 1); }
Extended tRUBDLLInterface::GetG() { return TRhoValue(fg, I::g, fRUBGOTD, 1); }
Extended tRUBDLLInterface::GetU() { return TRhoValue(fu, I::u, fRUBUOTD, 1); }
Extended tRUBDLLInterface::Getcf() { return TRhoValue(fcf, I::cf, fRUBWOTD, 1); }
// Scaled by 10 like the pressures in GetP and GetPv, so a library value of 0.5 is stored as 5.
Extended tRUBDLLInterface::Getfug() { return TRhoValue(ffug, I::fug, fRUBFUGOTD, 10); }
// clang-format on

void tRUBDLLInterface::CalculateH(Extended& fH, Extended t, Extended rho, int32_t Id,
                                  tTRhoFunc RUBHODT) {
    fH = W::CallTRhoFunction(RUBHODT, t, rho, Id);
}

void tRUBDLLInterface::CalculateLambda(Extended& fLambda, Extended t, Extended rho, int32_t Id,
                                       tTRhoFunc RUBTCONOTD) {
    fLambda = W::CallTRhoFunction(RUBTCONOTD, t, rho, Id);
}

// Keeps the order of TRhoValue, but obtains the number through CalculateLambda.
Extended tRUBDLLInterface::GetLambda() {
    if (!Usable()) return flambda = NA();
    if (fCalcSet->GetValid(I::lambda)) return flambda;
    fCalcSet->MakeValid(I::lambda);
    const Extended t = GetT();
    const Extended rho = GetRho();
    fCalcSet->MakeValid(I::lambda);
    CalculateLambda(flambda, t, rho, fFunctionNo, fRUBTCONOTD);
    CheckError();
    return flambda;
}

// Delivers a value for liquid, saturated and two-phase states and NA for the others. It consults
// no validity bit of its own, so each call asks the library again; an Exception from the library
// ends as NA.
Extended tRUBDLLInterface::GetSigma() {
    if (!Usable() || !fRUBSIGMAOT) return fsigma = NA();
    const teCalculatedPhase phase = GetPhase();
    if (phase != cpLiquid && phase != cpSaturated && phase != cpZweiPhasig) return fsigma = NA();
    try {
        fsigma = W::CallTFunction(fRUBSIGMAOT, GetT(), fFunctionNo);
    } catch (const Exception&) {
        fsigma = NA();
    }
    return fsigma;
}

Extended tRUBDLLInterface::GetS() {
    if (!Usable()) return fs = NA();
    // A given s must not be recomputed from t and rho, since these may themselves be derived from
    // s. The input test therefore comes before TRhoValue.
    if (GetInputS()) {
        if (fUseMols) {
            fCalcSet->MakeValid(I::s);
            const Extended m = GetM();
            // Converts a molar input to the mass-based field: fMs = 36 with a molar mass of 18
            // gives 2. A missing or zero molar mass gives NA instead of a division by zero. GetH
            // and GetV do the same.
            fs = Avail(fMs) && Avail(m) && m != 0 ? fMs / m : NA();
        }
        return fs;
    }
    return TRhoValue(fs, I::s, fRUBSOTD, 1);
}

Extended tRUBDLLInterface::GetH() {
    if (!Usable()) return fh = NA();
    if (GetInputH()) {
        if (fUseMols) {
            fCalcSet->MakeValid(I::h);
            const Extended m = GetM();
            fh = Avail(fMh) && Avail(m) && m != 0 ? fMh / m : NA();
        }
        return fh;
    }
    return TRhoValue(fh, I::h, fRUBHOTD, 1);
}

// The library's fraction is stored as a percentage, so 0.25 becomes 25. Calculatex2 returns the
// same scale.
Extended tRUBDLLInterface::GetxFG() {
    if (!Usable()) return fxFG = NA();
    if (GetInputX()) return fxFG;
    return TRhoValue(fxFG, I::xFG, fRUBXOTD, 100);
}

// Picks the density entry that matches the input pair. The arguments come from GetRho, which fills
// in just those the pair needs and leaves NA in the others; values for inputs that are not set are
// not examined.
Extended tRUBDLLInterface::CalculateRho(Extended t, Extended p, Extended h, Extended s, Extended v,
                                        Extended x, Extended tv, teCalculatedPhase Phase,
                                        bool Liquid, bool DoCalcRhoZ) {
    const tInputFlags& in = fInputFlags;
    const int32_t id = fFunctionNo;
    try {
        // Volume settles the density alone, whatever the second input is, so it is handled before
        // the other inputs are checked: v = 0.5 gives 2.
        if (in.fInputV) return Avail(v) && v != 0 ? 1 / v : NA();
        // On the saturation line p and t do not fix the density, as liquid and vapour share both.
        // That pair, and a saturation input, therefore skip the pair table and use the saturation
        // entries at the end, where Liquid chooses the side.
        if (!in.fInputSat && !(in.fInputP && in.fInputT && Phase == cpSaturated)) {
            if ((in.fInputH && !Avail(h)) || (in.fInputS && !Avail(s)) ||
                (in.fInputP && !Avail(p)) || (in.fInputT && !Avail(t)) || (in.fInputX && !Avail(x)))
                return NA();
            if (in.fInputP && in.fInputT) return W::CallTPFunction(fRUBDOTP, t, p, id);
            // The Z entry is used when it is requested and the library exports it; otherwise the
            // ordinary entry answers. The pair of h and t below works alike.
            if (in.fInputS && in.fInputT)
                return W::CallTSFunction(DoCalcRhoZ && fRUBDOTSZ ? fRUBDOTSZ : fRUBDOTS, t, s, id);
            if (in.fInputH && in.fInputT)
                return uRUB2::CallTHFunction(DoCalcRhoZ && fRUBDOTHZ ? fRUBDOTHZ : fRUBDOTH, t, h,
                                             id, fHMin);
            if (in.fInputS && in.fInputP) return W::CallPSFunction(fRUBDOPS, p, s, id);
            if (in.fInputH && in.fInputP)
                return uRUB2::CallPHFunction(fRUBDOPH, p, h, id, fHMin, fpmax);
            if (in.fInputH && in.fInputS) return uRUB2::CallHSFunction(fRUBDOHS, h, s, id, fHMin);
            if (in.fInputT && in.fInputX) return W::CallTXFunction(fRUBDOTX, t, x, id);
            // Without an entry for (p, x) the pressure is replaced by its saturation temperature
            // tv. GetRho supplies tv in exactly this case, so the two conditions must be kept in
            // step.
            if (in.fInputP && in.fInputX)
                return fRUBDOPX ? W::CallPXFunction(fRUBDOPX, p, x, id)
                                : W::CallTXFunction(fRUBDOTX, tv, x, id);
            return NA();
        }
        if (!Avail(t)) return NA();
        return W::CallTFunction(Liquid ? fRUBDLOT : fRUBDVOT, t, id);
    } catch (const Exception&) {
        return NA();
    }
}

Extended tRUBDLLInterface::GetRho() {
    if (!Usable()) return fRho = NA();
    if (GetInputD()) {
        if (fUseMols) {
            const Extended m = GetM();
            // A molar density is multiplied by the molar mass, whereas molar h, s and v are
            // divided by it: 2 times 18 gives 36.
            SetRho(Avail(m) && Avail(fMrho) ? m * fMrho : NA());
        }
        return fRho;
    }
    if (fCalcSet->GetValid(I::Rho)) return fRho;
    fCalcSet->MakeValid(I::Rho);
    const tInputFlags& in = fInputFlags;
    // Only what the rule of the inputs needs is read, so that nothing is
    // computed in vain.
    const Extended t = in.fInputT || in.fInputSat ? GetT() : NA();
    const Extended p = in.fInputP ? GetP() : NA();
    const Extended h = in.fInputH ? GetH() : NA();
    const Extended s = in.fInputS ? GetS() : NA();
    const Extended v = in.fInputV ? GetV() : NA();
    const Extended x = in.fInputX ? GetxFG() : NA();
    const Extended tv = in.fInputP && in.fInputX && !fRUBDOPX ? GetTv() : NA();
    // CalculateRho looks at the phase just for this pair. Here both p and t are given, so
    // comparing p with GetPv does not lead back to the density.
    const teCalculatedPhase phase = in.fInputP && in.fInputT ? GetPhase() : cpUndef;
    const Extended rho = CalculateRho(t, p, h, s, v, x, tv, phase, fLiquid, fDoCalcRhoZ);
    SetRho(rho);
    // Set once more after SetRho, so that the density just stored counts as valid for the getters
    // that follow.
    fCalcSet->MakeValid(I::Rho);
    CheckError();
    return fRho;
}

// Inverts the input pair to a temperature; GetT has already dealt with a given or saturated
// temperature. A pair that matches no branch leaves t at NA.
Extended tRUBDLLInterface::CalculateT(Extended rho, Extended p, Extended h, Extended s,
                                      bool DoCalcTZ) {
    const tInputFlags& in = fInputFlags;
    const int32_t id = fFunctionNo;
    // A given x counts as a density, because GetRho can resolve it first. For p and x, GetRho
    // finds rho from (p, x), and the first branch below then finds t from (rho, p).
    const bool dens = in.fInputD || in.fInputV || in.fInputX;
    if ((in.fInputH && !Avail(h)) || (in.fInputS && !Avail(s)) || (in.fInputP && !Avail(p)) ||
        (dens && !Avail(rho)))
        return NA();
    Extended t = NA();
    try {
        if (dens && in.fInputP)
            t = W::CallRhoPFunction(DoCalcTZ && fRUBTODPZ ? fRUBTODPZ : fRUBTODP, rho, p, id);
        else if (dens && in.fInputS)
            t = W::CallRhoSFunction(fRUBTODS, rho, s, id);
        else if (dens && in.fInputH)
            t = uRUB2::CallRhoHFunction(fRUBTODH, rho, h, id, fHMin);
        else if (in.fInputS && in.fInputP)
            t = W::CallPSFunction(fRUBTOPS, p, s, id);
        else if (in.fInputH && in.fInputP)
            t = uRUB2::CallPHFunction(fRUBTOPH, p, h, id, fHMin, fpmax);
        else if (in.fInputH && in.fInputS)
            t = uRUB2::CallHSFunction(fRUBTOHS, h, s, id, fHMin);
    } catch (const Exception&) {
        t = NA();
    }
    return Minus(t, cK);
}

Extended tRUBDLLInterface::GetT() {
    if (!Usable()) return fT = NA();
    if (GetInputT()) return fT;
    if (fCalcSet->GetValid(I::t)) return fT;
    // In the saturated case with no temperature given, the temperature follows from the pressure
    // through GetTv. GetP mirrors this with GetPv, so one of the two has to be an input.
    if (GetInputSat()) {
        SetT(GetTv());
        fCalcSet->MakeValid(I::t);
        return fT;
    }
    fCalcSet->MakeValid(I::t);
    const tInputFlags& in = fInputFlags;
    const bool dens = in.fInputD || in.fInputV || in.fInputX;
    const Extended rho = dens ? GetRho() : NA();
    const Extended p = in.fInputP ? GetP() : NA();
    const Extended h = in.fInputH ? GetH() : NA();
    const Extended s = in.fInputS ? GetS() : NA();
    const Extended t = CalculateT(rho, p, h, s, fDoCalcTZ);
    CheckError();
    SetT(t);
    fCalcSet->MakeValid(I::t);
    return fT;
}

Extended tRUBDLLInterface::GetP() {
    if (!Usable()) return fP = NA();
    if (GetInputP()) return fP;
    if (fCalcSet->GetValid(I::P)) return fP;
    if (GetInputSat()) {
        SetP(GetPv());
        fCalcSet->MakeValid(I::P);
        return fP;
    }
    fCalcSet->MakeValid(I::P);
    const Extended t = GetT();
    const Extended rho = GetRho();
    fCalcSet->MakeValid(I::P);
    // Library pressures are multiplied by 10 to give bar: 0.1 becomes 1.
    fP = Times(W::CallTRhoFunction(fRUBPOTD, t, rho, fFunctionNo), 10);
    CheckError();
    return fP;
}

Extended tRUBDLLInterface::GetV() {
    if (!Usable()) return fV = NA();
    if (GetInputV()) {
        if (fUseMols) {
            fCalcSet->MakeValid(I::V);
            const Extended m = GetM();
            fV = Avail(fMv) && Avail(m) && m != 0 ? fMv / m : NA();
        }
        return fV;
    }
    if (fCalcSet->GetValid(I::V)) return fV;
    fCalcSet->MakeValid(I::V);
    // Volume is the reciprocal of the resolved density; a density of zero gives NA.
    const Extended rho = GetRho();
    fV = Avail(rho) && rho != 0 ? 1 / rho : NA();
    return fV;
}

Extended tRUBDLLInterface::GetPv() {
    if (!Usable()) return fPv = NA();
    if (fCalcSet->GetValid(I::Pv)) return fPv;
    fCalcSet->MakeValid(I::Pv);
    const Extended t = GetT();
    const Extended tc = GetTc();
    // From the critical temperature upwards there is no saturation pressure, so the critical
    // pressure takes its place. GetPhase relies on this when it compares p with pv near the
    // critical point.
    if (Avail(t) && Avail(tc) && t >= tc)
        fPv = GetPc();
    else
        fPv = Times(W::CallTFunction(fRUBPSATOT, t, fFunctionNo), 10);
    CheckError();
    return fPv;
}

Extended tRUBDLLInterface::GetTv() {
    if (!Usable()) return fTv = NA();
    if (fCalcSet->GetValid(I::Tv)) return fTv;
    fCalcSet->MakeValid(I::Tv);
    const Extended p = GetP();
    const Extended pc = GetPc();
    // Above the critical pressure the critical temperature is returned. At exactly pc the library
    // is still asked, unlike in GetPv, where equality already selects the critical value.
    if (Avail(p) && Avail(pc) && p > pc)
        fTv = GetTc();
    else
        fTv = Minus(W::CallPFunction(fRUBTSATOP, p, fFunctionNo), cK);
    CheckError();
    return fTv;
}

Extended tRUBDLLInterface::GetRhoL() {
    if (!Usable()) return fRhoL = NA();
    if (fCalcSet->GetValid(I::Dl)) return fRhoL;
    fCalcSet->MakeValid(I::Dl);
    Extended t = GetT();
    // When no temperature can be resolved, the saturation temperature of the pressure is used
    // instead. GetRhoV does the same.
    if (!Avail(t)) t = GetTv();
    fCalcSet->MakeValid(I::Dl);
    // Above the critical temperature there is no saturated state: no value,
    // and no range fault of the library among the medium's messages.
    const Extended tc = GetTc();
    // The bit is already set, so this NA is kept as the result until an input changes.
    if (Avail(t) && Avail(tc) && t >= tc) return fRhoL = NA();
    fRhoL = W::CallTFunction(fRUBDLOT, t, fFunctionNo);
    CheckError();
    return fRhoL;
}

Extended tRUBDLLInterface::GetRhoV() {
    if (!Usable()) return fRhoV = NA();
    if (fCalcSet->GetValid(I::Dv)) return fRhoV;
    fCalcSet->MakeValid(I::Dv);
    Extended t = GetT();
    if (!Avail(t)) t = GetTv();
    fCalcSet->MakeValid(I::Dv);
    // Above the critical temperature there is no saturated state: no value,
    // and no range fault of the library among the medium's messages.
    const Extended tc = GetTc();
    if (Avail(t) && Avail(tc) && t >= tc) return fRhoV = NA();
    fRhoV = W::CallTFunction(fRUBDVOT, t, fFunctionNo);
    CheckError();
    return fRhoV;
}

Extended tRUBDLLInterface::GetrhoVp() {
    if (!Usable()) return frhoVp = NA();
    if (fCalcSet->GetValid(cBitrhoVp)) return frhoVp;
    fCalcSet->MakeValid(cBitrhoVp);
    Extended p = GetP();
    // Falls back to the saturation pressure of the temperature when the state has no pressure.
    if (!Avail(p)) p = GetPv();
    fCalcSet->MakeValid(cBitrhoVp);
    frhoVp = W::CallPFunction(fRUBDVOP, p, fFunctionNo);
    CheckError();
    return frhoVp;
}

Extended tRUBDLLInterface::GetTsRho() {
    if (!Usable()) return fTsRho = NA();
    if (fCalcSet->GetValid(I::TsRho)) return fTsRho;
    fCalcSet->MakeValid(I::TsRho);
    const Extended rho = GetRho();
    fCalcSet->MakeValid(I::TsRho);
    // The saturation temperature that belongs to the current density, not to the pressure as in
    // GetTv.
    fTsRho = Minus(W::CallXFunction(fRUBTSATOD, rho, fFunctionNo), cK);
    CheckError();
    return fTsRho;
}

Extended tRUBDLLInterface::GetBVir() {
    if (!Usable()) return fBVir = NA();
    if (fCalcSet->GetValid(I::BVir)) return fBVir;
    fCalcSet->MakeValid(I::BVir);
    fBVir = W::CallTFunction(fRUBBOT, GetT(), fFunctionNo);
    fCalcSet->MakeValid(I::BVir);
    CheckError();
    return fBVir;
}

Extended tRUBDLLInterface::GetCVir() {
    if (!Usable()) return fCVir = NA();
    if (fCalcSet->GetValid(I::CVir)) return fCVir;
    fCalcSet->MakeValid(I::CVir);
    fCVir = W::CallTFunction(fRUBCOT, GetT(), fFunctionNo);
    fCalcSet->MakeValid(I::CVir);
    CheckError();
    return fCVir;
}

// Fluid constants such as this one have no validity bit and are fetched from the library on every
// call, so they follow a change of fluid at once.
Extended tRUBDLLInterface::GetTc() {
    if (!Usable()) return NA();
    return Minus(W::CallNFunction(fRUBTCRIT, fFunctionNo), cK);
}

Extended tRUBDLLInterface::GetPc() {
    if (!Usable()) return NA();
    return Times(W::CallNFunction(fRUBPCRIT, fFunctionNo), 10);
}

Extended tRUBDLLInterface::GetTT() {
    if (!Usable()) return NA();
    return Minus(W::CallNFunction(fRUBTTRIPEL, fFunctionNo), cK);
}

Extended tRUBDLLInterface::GetRhoC() {
    if (!Usable()) return NA();
    // For air the critical density comes from the constant table and the library is not asked.
    if (IsAir()) return uWSConst::cAirValues.RhoC;
    return W::CallNFunction(fRUBDCRIT, fFunctionNo);
}

Extended tRUBDLLInterface::GetM() {
    if (!Usable()) return NA();
    const Extended m = W::CallNFunction(fRUBMOL, fFunctionNo);
    // If the library gives no molar mass, the last known fM is kept and returned.
    if (Avail(m)) fM = m;
    return fM;
}

Extended tRUBDLLInterface::Gethmax() {
    if (!Usable()) return fhmax = NA();
    fhmax = W::CallNFunction(fRUBHHMAXOUT, fFunctionNo);
    if (fUseMols) fhmax = Times(fhmax, GetM());
    return fhmax;
}

Extended tRUBDLLInterface::GetRhoN() {
    if (!Usable()) return fRhoN = NA();
    if (fCalcSet->GetValid(I::RhoN)) return fRhoN;
    fCalcSet->MakeValid(I::RhoN);
    // Cleared first, so that a missing reference value or a refused state leaves NA and not the
    // previous density.
    fRhoN = NA();
    if (Avail(fTN0) && Avail(fPN0)) {
        const Extended t0 = fTN0 - cK;
        const Extended tc = GetTc();
        const Extended pv0 = Avail(tc) && t0 >= tc
                                 ? GetPc()
                                 : Times(W::CallTFunction(fRUBPSATOT, t0, fFunctionNo), 10);
        // A reference pressure above the saturation pressure would mean a liquid, and no density
        // is given for it. With t0 at or above the critical temperature, pv0 is the critical
        // pressure and sets the limit.
        if (Avail(pv0) && fPN0 <= pv0) fRhoN = W::CallTPFunction(fRUBDOTP, t0, fPN0, fFunctionNo);
    }
    CheckError();
    return fRhoN;
}

// Distance in enthalpy from the state to the opposite side of the saturation line at tv. fabs
// makes it positive in both directions.
Extended tRUBDLLInterface::Calculatedhv(Extended h, Extended tv, teCalculatedPhase Phase,
                                        bool Liquid) {
    if (!Avail(h) || !Avail(tv)) return NA();
    // A liquid is measured against saturated vapour, everything else against saturated liquid. In
    // a saturated state the Liquid flag decides, and an undefined phase falls on the vapour side.
    const bool liquidSide = Phase == cpLiquid || (Phase == cpSaturated && Liquid);
    const Extended rho = W::CallTFunction(liquidSide ? fRUBDVOT : fRUBDLOT, tv, fFunctionNo);
    const Extended hs = W::CallTRhoFunction(fRUBHOTD, tv, rho, fFunctionNo);
    return Avail(hs) ? std::fabs(h - hs) : NA();
}

// Heat of evaporation at the given temperature: the saturated densities are found from pv, and
// both enthalpies are taken at t. At or above the critical temperature the two sides merge and the
// result is NA.
Extended tRUBDLLInterface::CalculatedHvT(Extended pv, Extended t, Extended tc) {
    if (!Avail(pv) || !Avail(t) || !Avail(tc) || !(t < tc)) return NA();
    const Extended h2 =
        W::CallTRhoFunction(fRUBHOTD, t, W::CallPFunction(fRUBDVOP, pv, fFunctionNo), fFunctionNo);
    const Extended h1 =
        W::CallTRhoFunction(fRUBHOTD, t, W::CallPFunction(fRUBDLOP, pv, fFunctionNo), fFunctionNo);
    return Avail(h1) && Avail(h2) ? std::fabs(h1 - h2) : NA();
}

// Same difference for the given pressure. Here the saturation temperature tv supplies the
// densities as well as the enthalpies.
Extended tRUBDLLInterface::CalculatedHvp(Extended tv, Extended tc) {
    if (!Avail(tv) || !Avail(tc) || !(tv < tc)) return NA();
    const Extended h2 =
        W::CallTRhoFunction(fRUBHOTD, tv, W::CallTFunction(fRUBDVOT, tv, fFunctionNo), fFunctionNo);
    const Extended h1 =
        W::CallTRhoFunction(fRUBHOTD, tv, W::CallTFunction(fRUBDLOT, tv, fFunctionNo), fFunctionNo);
    return Avail(h1) && Avail(h2) ? std::fabs(h1 - h2) : NA();
}

Extended tRUBDLLInterface::Getdhv() {
    if (!Usable()) return fdhv = NA();
    if (fCalcSet->GetValid(I::dhv)) return fdhv;
    fCalcSet->MakeValid(I::dhv);
    const Extended h = GetH();
    const Extended tv = GetTv();
    const teCalculatedPhase phase = GetPhase();
    fCalcSet->MakeValid(I::dhv);
    fdhv = Calculatedhv(h, tv, phase, fLiquid);
    CheckError();
    return fdhv;
}

Extended tRUBDLLInterface::GetdHvT() {
    if (!Usable()) return fdHvT = NA();
    if (fCalcSet->GetValid(cBitdHvT)) return fdHvT;
    fCalcSet->MakeValid(cBitdHvT);
    const Extended pv = GetPv();
    const Extended t = GetT();
    const Extended tc = GetTc();
    fCalcSet->MakeValid(cBitdHvT);
    fdHvT = CalculatedHvT(pv, t, tc);
    CheckError();
    return fdHvT;
}

Extended tRUBDLLInterface::GetdHvp() {
    if (!Usable()) return fdHvp = NA();
    if (fCalcSet->GetValid(cBitdHvp)) return fdHvp;
    fCalcSet->MakeValid(cBitdHvp);
    const Extended tv = GetTv();
    const Extended tc = GetTc();
    fCalcSet->MakeValid(cBitdHvp);
    fdHvp = CalculatedHvp(tv, tc);
    CheckError();
    return fdHvp;
}

// Classifies the state by comparing t with the critical temperature and p with the saturation
// pressure. fPhase is written at the very end, so a nested call during the evaluation sees the
// previous phase.
teCalculatedPhase tRUBDLLInterface::GetPhase() {
    if (!Usable()) return fPhase = cpUndef;
    if (fCalcSet->GetValid(I::Phase)) return fPhase;
    fCalcSet->MakeValid(I::Phase);
    using MathUtil::Equal;
    using MathUtil::EqualTemp;
    const Extended t = GetT();
    const Extended tc = GetTc();
    teCalculatedPhase phase = cpUndef;
    // Temperatures that EqualTemp accepts as critical are treated here too, so the critical point
    // is recognised from slightly below as well.
    if (Avail(t) && Avail(tc) && (t >= tc || EqualTemp(t, tc, 3))) {
        const Extended p = GetP();
        const Extended pv = GetPv();
        const Extended pc = GetPc();
        // Saturated is tested first because p close to pv also satisfies one of the comparisons
        // below. Away from the critical temperature this branch knows just supercritical and gas;
        // without a pressure it settles on gas.
        if (Avail(p) && Avail(pv) && Equal(p, pv, 3) && EqualTemp(t, tc, 3))
            phase = cpSaturated;
        else if (Avail(p) && Avail(pc))
            phase = p >= pc ? cpSuperCritical : cpGas;
        else
            phase = cpGas;
    } else {
        const Extended p = GetP();
        const Extended pv = Avail(t) ? GetPv() : NA();
        if (Avail(t) && Avail(p) && Avail(pv)) {
            // The tolerance test must precede the greater-than test, otherwise rounding would turn
            // a saturated state into liquid or gas.
            phase = Equal(p, pv, 3) ? cpSaturated : p > pv ? cpLiquid : cpGas;
        } else {
            // Without a pressure or saturation pressure, only a temperature below the triple point
            // is conclusive and gives solid.
            const Extended tt = GetTT();
            phase = Avail(t) && Avail(tt) ? (t >= tt ? cpUndef : cpSolid) : cpUndef;
        }
    }
    const Extended ts = GetTs();
    // A gas is called vapour when GetTs is above 0: ts = 100 gives vapour, ts = -180 leaves gas.
    if (phase == cpGas && Avail(ts) && ts > 0) phase = cpVapour;
    fCalcSet->MakeValid(I::Phase);
    fPhase = phase;
    return fPhase;
}

bool tRUBDLLInterface::GetCanCalcEta() {
    if (!Usable()) return false;
    try {
        // An answer of 1 means yes and any other number no. If the call throws, the property is
        // assumed to be available; GetCanCalcLambda follows the same convention.
        return W::CalliFunction(fRUBIVISCALC) == 1;
    } catch (...) {
        return true;
    }
}

bool tRUBDLLInterface::GetCanCalcLambda() {
    if (!Usable()) return false;
    try {
        return W::CalliFunction(fRUBITCONCALC) == 1;
    } catch (...) {
        return true;
    }
}

// ---------------------------------------------------------------- critical flow and throttling

void tRUBDLLInterface::CheckCStar() {
    if (!Usable()) {
        fCStar = ftStar = fpStar = fcfStar = frhoStar = NA();
        return;
    }
    if (fCalcSet->GetValid(I::CStar)) return;
    fCalcSet->MakeValid(I::CStar);
    const Extended t = GetT();
    const Extended p = GetP();
    const Extended rho = GetRho();
    const Extended h = GetH();
    const Extended s = GetS();
    const Extended kappa = GetKappa();
    const Extended m = GetM();
    const Extended tv = GetTv();
    fCalcSet->MakeValid(I::CStar);
    CalculateCStar(fCStar, ftStar, fpStar, fcfStar, frhoStar, t, p, rho, h, s, kappa, m, tv,
                   fFunctionNo);
    CheckError();
}

// clang-format off
Extended tRUBDLLInterface::GetCStar() { CheckCStar(); return fCStar; }
Extended tRUBDLLInterface::GetPStar() { CheckCStar(); return fpStar; }
Extended tRUBDLLInterface::GetTStar() { CheckCStar(); return ftStar; }
Extended tRUBDLLInterface::GetCfStar() { CheckCStar(); return fcfStar; }
Extended tRUBDLLInterface::GetRhoStar() { CheckCStar(); return frhoStar; }
// clang-format on

void tRUBDLLInterface::CalculateCStar(Extended& CStar, Extended& TStar, Extended& PStar,
                                      Extended& CfStar, Extended& RhoStar, Extended T, Extended P,
                                      Extended Rho, Extended H, Extended S, Extended Kappa,
                                      Extended M, Extended Tv, int32_t Number) {
    // The throat lies above the saturation temperature of the entropy.
    const Extended tl = Minus(W::CallXFunction(fRUBTSATOS, S, Number), cK);
    // The search tries temperatures x along the line of constant entropy S. For each one the
    // lambda returns pressure, density, enthalpy and speed of sound.
    const W::tCriticalFlow r = W::SearchCriticalFlow(
        {T, P, Rho, H, S, Kappa, M, Tv}, tl, NA(), [&](Extended x) -> W::tThroatState {
            Extended rho, p;
            // With an entry for (T, s) the density comes directly and the pressure follows from
            // it. Without one the order is reversed: the pressure is searched first, with P as its
            // upper limit, and gives the density.
            if (fRUBDOTS) {
                rho = W::CallTSFunction(fRUBDOTS, x, S, Number);
                p = Times(W::CallTRhoFunction(fRUBPOTD, x, rho, Number), 10);
            } else {
                p = CalculatePofTS(x, S, P, Number);
                if (!Avail(p)) return {NA(), NA(), NA(), NA()};
                rho = W::CallTPFunction(fRUBDOTP, x, p, Number);
            }
            return {p, rho, W::CallTRhoFunction(fRUBHOTD, x, rho, Number),
                    W::CallTRhoFunction(fRUBWOTD, x, rho, Number)};
        });
    CStar = r.CStar;
    TStar = r.TStar;
    PStar = r.PStar;
    CfStar = r.CfStar;
    RhoStar = r.RhoStar;
}

// Finds the pressure at which the entropy at fixed T equals S, for libraries without a direct
// entry. The search evaluates the library's entropy as a function of p.
Extended tRUBDLLInterface::CalculatePofTS(Extended T, Extended S, Extended PMax, int32_t Number) {
    if (!Usable() || !Avail(T) || !Avail(S)) return NA();
    return W::PressureOfEntropy(
        [&](Extended p) { return W::CallTPFunction(fRUBSOTP, T, p, Number); }, S, PMax, 8, 8);
}

// Iterates to the outlet state in which the flow qm leaves the diameter D2 at the speed of sound.
// Both results are NA if ten passes do not settle; CalculateT2 reads an NA pressure as no sonic
// state found.
void tRUBDLLInterface::SonicOutletState(Extended& TStar, Extended& PStar, Extended t2, Extended p,
                                        Extended h, Extended qm, Extended u1, Extended D2) {
    const int32_t id = fFunctionNo;
    TStar = t2;
    PStar = NA();
    Extended rho = W::CallTPFunction(fRUBDOTP, t2, p, id);
    Extended w = W::CallTRhoFunction(fRUBWOTD, t2, rho, id);
    for (int32_t pass = 1; pass <= 10; ++pass) {
        // The density at which qm leaves D2 at the speed of sound.
        rho = UBasicCalculation::FlowDensity(qm, w, D2);
        const Extended before = TStar;
        // Energy balance between the inlet velocity u1 and the outlet at speed w: u1 = 100 and w =
        // 300 change h by (10000 - 90000) / 2000 = -40.
        const Extended h2 = Avail(w) ? h + (u1 * u1 - w * w) / 2000 : NA();
        TStar = Minus(uRUB2::CallRhoHFunction(fRUBTODH, rho, h2, id, fHMin), cK);
        PStar = Times(W::CallTRhoFunction(fRUBPOTD, TStar, rho, id), 10);
        w = W::CallTRhoFunction(fRUBWOTD, TStar, rho, id);
        // Stops when the temperature no longer changes noticeably, or when the pressure is lost,
        // in which case further passes would have nothing to work with.
        if (EqualTemp(TStar, before, 3) || !Avail(PStar)) return;
    }
    TStar = PStar = NA();
}

// Finds the temperature after throttling to the pressure p at the enthalpy h, corrected for the
// outlet velocity. t2 is both input and output: on the early return for an overruled value or
// missing data the caller's t2 stays as it was.
void tRUBDLLInterface::CalculateT2(Extended& t2, Extended& xFG, bool& App, Extended p, Extended h,
                                   Extended qm, Extended u1, Extended D2, TECVFlowState FlowState,
                                   bool t2Overruled, bool UseStore) {
    xFG = NA();
    Extended th = t2;
    App = false;
    // A missing h is tolerated for flashing flow, because the saturation temperature of p can
    // still serve as the outlet temperature at the end.
    if (!Avail(p) || (!Avail(h) && FlowState != fsFlashing) || t2Overruled) return;
    if (!Usable()) {
        t2 = NA();
        return;
    }
    const int32_t id = fFunctionNo;
    // The saturation temperature of the outlet, asked for only when needed.
    Extended tspValue = NA();
    // A separate flag is needed because NA is a possible result; testing the value itself would
    // repeat a failed library call.
    bool tspRead = false;
    auto tsp = [&] {
        if (!tspRead) tspValue = Minus(W::CallPFunction(fRUBTSATOP, p, id), cK);
        tspRead = true;
        return tspValue;
    };
    if (Avail(h)) {
        const Extended pv = GetPv();
        const Extended m = GetM();
        tStoreT2Store& store = uRUB2::StoreT2();
        // The result is reused when the whole key matches. With UseStore false the state is
        // computed afresh, but the store is still updated afterwards.
        if (UseStore && store.Valid(p, pv, h, qm, u1, D2, m, FlowState)) {
            store.Get(t2, th, xFG, App);
        } else {
            t2 = Minus(uRUB2::CallPHFunction(fRUBTOPH, p, h, id, fHMin, fpmax), cK);
            // Keeps the temperature before the velocity correction; the vapour fraction below is
            // derived from it and h, not from the corrected t2.
            th = t2;
            const teCalculatedPhase phase = GetCalculatedPhase();
            // The velocity correction is skipped for liquids and undefined phases, and also when
            // flow, inlet velocity or diameter is missing.
            if (phase != cpUndef && phase != cpLiquid && MathUtil::AreAvail({t2, qm, u1, D2})) {
                Extended tStar, pStar;
                SonicOutletState(tStar, pStar, t2, p, h, qm, u1, D2);
                if (Avail(tStar) && Avail(pStar) && pStar > p) {
                    // Choked: the outlet stays at sound speed above the outlet pressure.
                    t2 = tStar;
                } else {
                    // The speed of sound serves as a limit in the correction just when
                    // SonicOutletState found no state. Otherwise the flow is known to be subsonic
                    // and the callback returns NA.
                    const bool sonicLimit = !Avail(pStar);
                    t2 = W::CorrectForOutletVelocity(
                        t2, h, qm, u1, D2, {0.1L, 5, false},
                        [&](Extended t) { return W::CallTPFunction(fRUBDOTP, t, p, id); },
                        [&](Extended t, Extended rho) {
                            return sonicLimit ? W::CallTRhoFunction(fRUBWOTD, t, rho, id) : NA();
                        },
                        [&](Extended h2) {
                            const Extended t =
                                Minus(uRUB2::CallPHFunction(fRUBTOPH, p, h2, id, fHMin, fpmax), cK);
                            // If the reduced enthalpy cannot be inverted, the saturation
                            // temperature of p takes its place, so that the correction can
                            // continue.
                            return Avail(t) ? t : tsp();
                        });
                }
            }
            const Extended tc = GetTc();
            if (FlowState == fsFlashing && MathUtil::AreAvail({th, h, tc, p}))
                xFG = Calculatex2(th, h, tc, p);
            store.Store(p, pv, h, qm, u1, D2, m, FlowState, t2, th, xFG, App);
        }
    } else {
        // Reached for flashing flow without an enthalpy; the liquid branch below then replaces
        // this NA by the saturation temperature.
        t2 = NA();
    }
    // A flashing liquid leaves at least at its saturation temperature.
    if (GetCalculatedPhase() == cpLiquid) {
        if (FlowState == fsFlashing && (!Avail(t2) || (t2 < tsp() && EqualTemp(t2, tsp(), 3))))
            t2 = tsp();
    } else if (!Avail(t2) && Avail(h) && Avail(tsp())) {
        // For other phases the saturation temperature is a substitute for a failed calculation,
        // used when h was given.
        t2 = tsp();
    }
}

// Vapour content in percent from t and h. When the library gives none, it is 100 above the
// critical temperature and otherwise decided by the saturation temperature of p.
Extended tRUBDLLInterface::Calculatex2(Extended t, Extended h, Extended tc, Extended p) {
    if (!Usable() || !Avail(t) || !Avail(h)) return NA();
    Extended x = uRUB2::CallTHFunction(fRUBXOTH, t, h, fFunctionNo, fHMin);
    if (!Avail(x) && Avail(tc) && t > tc) {
        x = 1;
    } else if (!Avail(x)) {
        // Vapour above the saturation temperature of p, liquid below it.
        const Extended ts = W::CallPFunction(fRUBTSATOP, p, fFunctionNo);
        // ts is used here without subtracting the offset, so cK is added to t instead: t = 120
        // against ts = 373.15 compares 393.15 and gives 100. Exactly at ts the fraction stays
        // undetermined and NA is returned.
        if (Avail(ts) && t + cK > ts)
            x = 1;
        else if (Avail(ts) && t + cK < ts)
            x = 0;
    }
    return Avail(x) ? x * 100 : NA();
}

void tRUBDLLInterface::CalculateEntropy(Extended& s, Extended t, Extended p) {
    s = Usable() ? W::CallTPFunction(fRUBSOTP, t, p, fFunctionNo) : NA();
}

void tRUBDLLInterface::CalculateRhoIsentrop(Extended& rhoS, Extended& t, Extended p, Extended s) {
    // t is purely an output here and its incoming value is discarded. Both results are cleared
    // first, so an early return cannot leave old values behind.
    rhoS = t = NA();
    if (!Usable() || !Avail(p) || !Avail(s)) return;
    rhoS = W::CallPSFunction(fRUBDOPS, p, s, fFunctionNo);
    t = Minus(W::CallPSFunction(fRUBTOPS, p, s, fFunctionNo), cK);
}
