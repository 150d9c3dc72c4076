// The plausibility messages of the control-valve main module after a
// finished calculation: the valve and installation checks, the noise and
// velocity checks of the medium groups, the reliability messages per
// operating point and the valve requirements they lead to. None of them
// changes a calculated value; they post messages and switch items between
// utilised and not, shown and hidden. Items are found by their published
// names; a name the module does not hold is skipped.
#include "modules/controlvalves/MCMControlValves.h"
#include "modules/controlvalves/MCMControlValvesItemAccess.h"

#include "base/declarations/MathUtil.h"
#include "base/procs/BasicProcDisplay.h"
#include "core/framework/CompCalcLink.h"
#include "core/framework/CompCalcLinkLookupSwitches.h"
#include "core/framework/CompCalcLinkMultiSwitches.h"
#include "core/framework/CompCalcLinkParamKinds.h"
#include "core/framework/CompCalcLinkSwitches.h"
#include "core/framework/UBasicCalculation.h"
#include "modulebase/UDBControlValveInterface.h"
#include "modulebase/uReliability.h"
#include "modules/controlvalves/uRiDescription.h"

#include <algorithm>
#include <initializer_list>
#include <span>
#include <vector>

using CompCalcLink::cEssential;
using CompCalcLink::cHighest;
using CompCalcLink::cNegligible;
using CompCalcLink::cNormal;
using MathUtil::IsAvail;
using MathUtil::IsNA;

namespace {

using MCMControlValvesItemAccess::IsChecked;
using MCMControlValvesItemAccess::MultiStatusOf;

// A pressure drop above this (bar) asks for more than a standard valve.
constexpr Extended cStandardValveMaxDp = 40;
// Ratio of the valve's size to the pipe's inner diameter above which a
// reducer counts.
constexpr Extended cReducerRatio = 1.07L;
// Share of the index above which a part's weight asks for a special trim.
constexpr Extended cTrimShare = 0.15L;

Extended ValueOf(const TCalcItem* Item) {
    const auto* p = CompCalcLink::ParameterCast(Item);
    return p ? p->GetValue() : MathUtil::NA();
}

Extended CalcValueOf(const TCalcItem* Item) {
    const auto* p = CompCalcLink::ParameterCast(Item);
    return p ? p->GetCalcValue() : MathUtil::NA();
}

// The same for an item known to be a parameter.
Extended ValueOf(const TCalcParameter* P) { return P ? P->GetValue() : MathUtil::NA(); }
Extended CalcValueOf(const TCalcParameter* P) { return P ? P->GetCalcValue() : MathUtil::NA(); }

// Digits of the limit tests: a limit met up to the rounding of its factor
// (1.1, 0.8, …) is not exceeded.
constexpr Extended cLimitDigits = 12;

// A > B, where an unordered pair counts as exceeded.
bool Exceeds(Extended A, Extended B) {
    return !(A <= B) && !MathUtil::Equal(A, B, cLimitDigits);
}
// A < B, where an unordered pair counts as exceeded.
bool FallsBelow(Extended A, Extended B) {
    return !(A >= B) && !MathUtil::Equal(A, B, cLimitDigits);
}

bool IsMixed(int32_t Phase) { return Phase == phMixPhaseV || Phase == phMixPhaseG; }
bool IsLiquidGroup(int32_t Phase) { return Phase == phLiquid || IsMixed(Phase); }
bool IsGlobeSet(int32_t ValveType) {
    return ValveType == vtGlobe || ValveType == vtAngleSeat || ValveType == vtAngle;
}
bool IsSoft(teCvHardClass Hard) { return Hard == haSoftSeated || Hard == haPTFElining; }

// The velocity limit of a point by its own name, Maxu1Ap1 to Maxu2Ap3 (the
// point 1 as well carries its number here): Side 1 before, 2 after the
// valve, Point 1 to 3. Named once, not spelled out again on every check.
const QString& PointLimitName(int Side, int Point) {
    static const QString names[2][3] = {
        {QStringLiteral("Maxu1Ap1"), QStringLiteral("Maxu1Ap2"), QStringLiteral("Maxu1Ap3")},
        {QStringLiteral("Maxu2Ap1"), QStringLiteral("Maxu2Ap2"), QStringLiteral("Maxu2Ap3")}};
    return names[Side - 1][Point - 1];
}

// The class of an index: 0 uncritical, else the offset of its message
// (1: 9991, 2: 9992, 3: 9993).
int RiClass(Extended Ri) {
    const auto& limits = uReliability::cRiLimits;
    if (Ri <= limits[0]) return 0;
    if (Ri < limits[1]) return 1;
    if (Ri < limits[2]) return 2;
    return 3;
}

// One run of the checks: the module, its item arguments and the state the
// steps share (the correction mark and the two trackers).
class TMessageCheck {
public:
    TMessageCheck(TCustomMCM3ControlValves& Module, TCalcItem* DNItem, TCalcItem* DN1Item)
        : M(Module), fDNItem(DNItem), fDN1Item(DN1Item) {}

    void Run(bool Initializing);
    void Noise();

private:
    TCalcItem* N(const QString& Name) const { return M.CalcItemByName(Name); }
    // The names below are literals: the module keeps each item it found
    // until its item list changes.
    TCalcItem* N(const char* Name) const { return M.NamedAt(Name); }
    // By name: the fluid's name is an item of the substance module linked
    // to the main module, which has no getter of it.
    TCalcItem* FluidName() const { return N("Fluidname"); }
    // The item of point k (1 to 3): no suffix for point 1, Ap2 and Ap3 for
    // the others.
    TCalcItem* Pt(const char* Base, int k) const { return M.NamedAt(Base, k); }
    TCalcParameter* P(const char* Name) const {
        return CompCalcLink::ParameterCast(N(Name));
    }
    bool Checked(const char* Name) const { return IsChecked(N(Name)); }
    int32_t Status(const char* Name) const { return MultiStatusOf(N(Name)); }
    bool Utilized(TCalcItem* Item) const { return Item && Item->GetUtilized(); }
    bool PointUsed(int k) const {
        return k == 1 || (k == 2 && IsChecked(M.Use2ndOp())) || (k == 3 && IsChecked(M.Use3rdOp()));
    }
    bool Entered(int k) const {
        const Extended n = ValueOf(M.NoOfEnteredOps());
        return IsAvail(n) && n > k - 1;
    }
    tValveDescription* Description() const {
        auto* s = CompCalcLink::CastKept<TDNVDataListSwitch>(M.ValveType());
        return s ? s->GetValveDescription() : nullptr;
    }

    // The items of a list that are there, and the items of names, handed on
    // as one span.
    template <class Use> static void WithPresent(std::initializer_list<TCalcItem*> List, Use use) {
        MCMControlValvesItemAccess::WithFound(List, [](TCalcItem* Item) { return Item; }, use);
    }
    template <class Use> void WithNamed(std::initializer_list<const char*> Names, Use use) const {
        MCMControlValvesItemAccess::WithFound(Names, [this](const char* Name) { return N(Name); },
                                              use);
    }

    // Posts the message when its leading item is there; missing followers
    // are left out.
    void Post(int32_t No, std::initializer_list<TCalcItem*> Items, int Importance) {
        if (Items.size() == 0 || !*Items.begin()) return;
        WithPresent(Items, [&](std::span<TCalcItem* const> items) {
            M.CreateMessage(No, items, static_cast<int8_t>(Importance));
        });
    }
    void Post(int32_t No, std::initializer_list<TCalcItem*> Items,
              std::initializer_list<Rtl::TFormatArg> Args, int Importance) {
        if (Items.size() == 0 || !*Items.begin()) return;
        WithPresent(Items, [&](std::span<TCalcItem* const> items) {
            M.CreateMessage(No, items, Args, static_cast<int8_t>(Importance));
        });
    }
    void Utilize(std::initializer_list<const char*> Names, bool On) {
        WithNamed(Names, [&](std::span<TCalcItem* const> items) {
            if (On)
                M.MakeUtilized(items);
            else
                M.MakeNotUtilized(items);
        });
    }
    void Show(std::initializer_list<const char*> Names, bool On) {
        WithNamed(Names, [&](std::span<TCalcItem* const> items) {
            if (On)
                M.ShowIfMinus(items);
            else
                M.HideIfMinus(items);
        });
    }
    void Check(std::initializer_list<const char*> Names) {
        WithNamed(Names, [&](std::span<TCalcItem* const> items) { M.CheckParameters(items, false); });
    }

    void PipeItems();
    void StrokeAndMinimumKv();
    void TriplePoint();
    void StandardValveDrop();
    void SingleHoleResistor();
    void MultiStageFactors();
    void FlowCoefficientLimit();
    void MinMaxValues();
    void PhaseOfPoint(int k);
    void Trims();
    void Medium();

    void Correction(TCalcItem* X, TCalcItem* S, bool F, bool Marking);
    void LiquidNoise();
    void GasNoise();
    void LiquidVelocity(int k);
    void GasVelocitySide(int k, TCalcItem* U, TCalcItem* I, TCalcItem* G, TCalcItem* PMax);
    void CharacteristicReliability();
    void LiquidReliability(int k);
    void GasReliability(int k);
    void UnclassedReliability(TCalcItem* R, TCalcItem* Extra, TCalcItem* First, TCalcItem* Second,
                              TCalcItem* LpAa, TCalcItem* LaTot, const QString& Point,
                              int Importance);
    void TrackHardening(tRiOutputParameter* R);
    void TrackClass(tRiOutputParameter* R);
    void LiquidRequirements();
    void GasRequirements();
    void Hardening(bool Liquid);

    TCustomMCM3ControlValves& M;
    TCalcItem* fDNItem;
    TCalcItem* fDN1Item;
    bool fCorrectionMark = false;
    tRiOutputParameter* fHardTracker = nullptr;
    tRiOutputParameter* fClassTracker = nullptr;
};

void TMessageCheck::Run(bool Initializing) {
    const bool full = !M.GetIsPhaseMCM();
    fCorrectionMark = false;
    PipeItems();
    if (full && !Initializing) {
        M.SetCharacteristicsOutDated(true);
        M.SetQmaxOutDated(true);
    }
    if (full) {
        const Extended nSt = ValueOf(M.nSt());
        const int32_t cls = MultiStatusOf(M.ValveClass());
        if (IsAvail(nSt) &&
            ((cls == vcMultiStageStd && nSt < 1) || (cls == vcMultiStageHD && nSt < 2)))
            Post(941, {M.nSt(), M.nSt()}, 0);
        StrokeAndMinimumKv();
    }
    TriplePoint();
    StandardValveDrop();
    SingleHoleResistor();
    if (M.GetError960()) Post(960, {M.OnlyFittingValves()}, cNegligible);
    for (teVMs kind : {vmFd, vmXt, vmFl2, vmKc, vmZy})
        M.CheckValveDescription(kind);
    MultiStageFactors();
    if (full) {
        FlowCoefficientLimit();
        MinMaxValues();
    }
    for (int k : {2, 3})
        if (PointUsed(k)) PhaseOfPoint(k);
    Trims();
    if (MultiStatusOf(M.ViscosityNorm()) < vnEN60534_2011) {
        Post(134, {M.ViscosityNorm()}, 0);
        if (TCalcItem* item = M.ViscosityNorm()) item->SetDetailLevel(dlLow);
    } else if (TCalcItem* item = M.ViscosityNorm()) {
        item->SetDetailLevel(dlHigh);
    }
    Medium();
}

void TMessageCheck::PipeItems() {
    if (IsChecked(M.LineSize())) {
        Utilize({"DaP", "uDiP1", "DN1", "PN1", "DaP1", "uDiP2", "EnterDi1", "KvRed", "fp",
                 "fpAp2", "fpAp3", "flp2", "flp2Ap2", "flp2Ap3"},
                false);
        for (const char* name : {"tP", "tP1", "DiP", "DiP1"})
            if (TCalcItem* item = N(name)) item->SetDetailLevel(dlInvisible);
        return;
    }
    Utilize({"DN", "PN", "DaP", "uDiP1", "tP", "DiP", "EnterDi", "DN1", "PN1", "DaP1", "uDiP2",
             "tP1", "DiP1", "EnterDi1", "KvRed", "fp", "fpAp2", "fpAp3"},
            true);
    Utilize({"flp2", "flp2Ap2", "flp2Ap3"}, IsLiquidGroup(MultiStatusOf(M.Phase())));
    M.HideOrShowPipe1();
    M.HideOrShowPipe2();
}

void TMessageCheck::StrokeAndMinimumKv() {
    const int nos[] = {926, 927, 928};
    const Extended phi0 = CalcValueOf(M.Phi0());
    for (int k = 1; k <= 3; ++k) {
        TCalcItem* kv = Pt("kv", k);
        TCalcItem* h = Pt("h", k);
        TCalcItem* ratio = k == 1 ? M.KvKvs() : Pt("kvkvs", k);
        const int importance = cNormal - k;
        auto post = [&] {
            Post(nos[k - 1], {kv, kv}, importance);
            Post(nos[k - 1], {h, kv}, importance);
        };
        if ((k == 1 || Utilized(h)) && CalcValueOf(h) == 0) post();
        const Extended r = CalcValueOf(ratio);
        if (IsAvail(r) && IsAvail(phi0) && r < phi0) post();
    }
}

void TMessageCheck::TriplePoint() {
    const Extended tt = ValueOf(M.Tt());
    if (!IsAvail(tt)) return;
    for (int k = 1; k <= 3; ++k) {
        if (!PointUsed(k)) continue;
        const Extended t2 = ValueOf(Pt("t2", k));
        if (IsAvail(t2) && !Exceeds(t2, tt)) {
            Post(130, {Pt("t2", k)}, cNormal - k);
            Post(130, {Pt("xFG", k)}, cNormal - k);
        }
    }
}

void TMessageCheck::StandardValveDrop() {
    if (MultiStatusOf(M.ValveClass()) != vcStandard || !IsChecked(M.UseReliability())) return;
    for (int k = 1; k <= 3; ++k) {
        if (!PointUsed(k)) continue;
        const Extended p1 = CalcValueOf(Pt("P1", k)), p2 = CalcValueOf(Pt("p2", k));
        if (MathUtil::AreAvail({p1, p2}) && Exceeds(p1 - p2, cStandardValveMaxDp)) {
            Post(994, {M.GetVisibleValveClass()}, 0);
            return;
        }
    }
}

void TMessageCheck::SingleHoleResistor() {
    if (!IsChecked(M.UseResistors()) || MultiStatusOf(M.ResistorType()) != rtSingleHole) return;
    const Extended d = CalcValueOf(M.dRes()), di = CalcValueOf(M.DiP());
    if (MathUtil::AreAvail({d, di}) && !Exceeds(di, d)) {
        Post(903, {M.DiP(), M.DiP(), M.dRes()}, 0);
        Post(903, {M.dRes(), M.DiP(), M.dRes()}, 0);
    }
}

void TMessageCheck::MultiStageFactors() {
    const int32_t cls = MultiStatusOf(M.ValveClass());
    if (cls != vcMultiStageStd && cls != vcMultiStageHD) return;
    const bool database = IsChecked(M.ValveFromDatabase());
    for (const char* name : {"fl2_75", "xt_75", "zy_75"}) {
        TCalcItem* f = N(name);
        if (f && IsAvail(CalcValueOf(f)) && f->GetInputState() == isDataBase && !database)
            Post(1846, {f, M.ValveClass(), f}, 0);
    }
    if (database && IsLiquidGroup(MultiStatusOf(M.Phase())))
        for (int k = 1; k <= 3; ++k) {
            TCalcItem* level = Pt("LpAa", k);
            if (PointUsed(k) && IsAvail(CalcValueOf(level)))
                Post(1846, {level, M.ValveClass(), level}, cNegligible);
        }
}

void TMessageCheck::FlowCoefficientLimit() {
    const Extended kvs = ValueOf(M.kvs());
    const Extended opt = ValueOf(M.KvsSuggOpt());
    const Extended sugMax = ValueOf(M.kvsSuggMax());
    const bool optUsed = Utilized(M.KvsSuggOpt());
    const bool limit = IsChecked(M.UsekvLimit());
    const bool show =
        limit || (optUsed && IsAvail(opt) && IsAvail(kvs) && Exceeds(kvs, 2 * opt)) ||
        (Utilized(M.kvsSuggMax()) && IsAvail(sugMax) && IsAvail(kvs) && Exceeds(kvs, 2 * sugMax));
    Show({"UsekvLimit"}, show);
    Utilize({"kvLimit", "hLimit", "KvLimOrHLim"}, limit);
    Show({"kvLimit", "hLimit", "KvLimOrHLim"}, limit);
    Check({"aMin"});
    if (optUsed && IsAvail(opt) && IsAvail(kvs) && FallsBelow(kvs, opt / 1.1L))
        Post(949, {M.kvs(), M.kvs(), M.KvsSuggOpt()}, cEssential);
    const Extended kv = CalcValueOf(M.kv()), kvsCalc = CalcValueOf(M.kvs());
    const Extended aMin = CalcValueOf(M.aMin());
    if (MathUtil::AreAvail({kv, kvsCalc, aMin}) && IsNA(opt) && Exceeds(ValueOf(M.aMin()), 10)) {
        Post(9969, {M.aMin(), M.aMin(), M.KvsSuggOpt()}, 0);
        Post(9969, {M.KvsSuggOpt(), M.aMin(), M.KvsSuggOpt()}, 0);
        Show({"aMin"}, true);
    } else {
        Show({"aMin"}, false);
    }
    if (!limit) return;
    Check({"kvLimit"});
    const Extended kvLimit = ValueOf(M.kvLimit());
    if (optUsed && IsAvail(opt) && IsAvail(kvLimit) && FallsBelow(kvLimit, opt / 1.1L))
        Post(949, {M.kvLimit(), M.kvLimit(), M.KvsSuggOpt()}, cEssential);
    const Extended kvLimitCalc = CalcValueOf(M.kvLimit());
    if (IsAvail(kv) && IsAvail(kvLimitCalc) && FallsBelow(kvLimitCalc, kv)) {
        Post(935, {M.kvLimit(), M.kvLimit(), M.kv()}, 0);
        Post(935, {M.kv(), M.kvLimit(), M.kv()}, 0);
    }
    if (IsAvail(kvsCalc) && IsAvail(kvLimitCalc) && Exceeds(kvLimitCalc, kvsCalc)) {
        Post(935, {M.kvs(), M.kvs(), M.kvLimit()}, 0);
        Post(935, {M.kvLimit(), M.kvs(), M.kvLimit()}, 0);
    }
}

void TMessageCheck::MinMaxValues() {
    M.CheckValveMinMaxValues(M.P1maxParam(), M.P2maxParam(), M.T1maxParam(), M.TminParam(),
                             M.dpin(), M.x());
    M.CheckMaterialMinMaxValues(M.P1(), M.T1(), nullptr, M.pDesign(), M.tMinDesign(), M.tDesign(),
                                {});
    M.CheckMaterialMinMaxValues(M.p2Test(0), M.t2(), nullptr, M.p2Design(), M.tMinDesign(),
                                M.t2Design(), {});
    TCalcItem* const resistor[] = {M.ListPN(), M.EN13480NameRes()};
    M.CheckMaterialMinMaxValues(M.P1maxParam(), M.T1maxParam(), M.TminParam(), M.pMaxPNRes(),
                                M.tMatMinRes(), M.tMatMaxRes(), resistor);
    M.CheckMaterialMinMaxValues(M.P2maxParam(), M.T2maxParam(), M.TminParam(), M.pMaxPNRes(),
                                M.tMatMinRes(), M.tMatMaxRes(), resistor);
    TCalcItem* pnClass = M.PNClass();
    TCalcItem* const pipe[] = {Utilized(pnClass) ? pnClass : M.PN(), M.EN13480Name()};
    M.CheckMaterialMinMaxValues(M.P2maxParam(), M.T2maxParam(), M.TminParam(), M.pMaxPN(),
                                M.tMatMin(), M.tMatMax(), pipe);
}

void TMessageCheck::PhaseOfPoint(int k) {
    auto pt = [&](const char* Base) { return CompCalcLink::ParameterCast(Pt(Base, k)); };
    M.CheckMaterialMinMaxValues(pt("P1"), pt("T1"), nullptr, M.pDesign(), M.tMinDesign(),
                                M.tDesign(), {});
    M.CheckMaterialMinMaxValues(M.p2Test(k - 1), pt("t2"), nullptr, M.p2Design(), M.tMinDesign(),
                                M.t2Design(), {});
    const int32_t a = MultiStatusOf(M.CalculatedPhase());
    const int32_t b = MultiStatusOf(Pt("CalculatedPhase", k));
    if (a < 0 || b < 0) return;
    if (!UBasicCalculation::PhaseChange(static_cast<teCalculatedPhase>(a), static_cast<teCalculatedPhase>(b)))
        return;
    TCalcItem* kv = Pt("kv", k);
    switch (b) {
    case cpLiquid: Post(116, {kv, Pt("P1", k), Pt("Pv1", k)}, 0); break;
    case cpSolid: Post(1301, {kv}, 0); break;
    case cpZweiPhasig: Post(127, {kv}, 0); break;
    default: Post(110, {kv, Pt("P1", k), Pt("Pv1", k)}, 0); break;
    }
}

void TMessageCheck::Trims() {
    if (IsChecked(M.BalancedTrim())) Post(9983, {M.BalancedTrim(), FluidName()}, 0);
    const int32_t type = MultiStatusOf(M.ValveType());
    if (type < 0) return;
    auto detail = [&](const char* Name) { return std::max<int32_t>(Status(Name), 0); };
    if (BasicProc::HasMultiPortTrim(static_cast<teCVValveTypes>(type),
                         static_cast<teCVGlobeDetails>(detail("GlobeType")),
                         static_cast<teCVRotaryDetails>(detail("RotaryType")),
                         static_cast<teCVBallValveDetails>(detail("BallValveType")), lnNone))
        for (const char* name : {"GlobeType", "RotaryType", "BallValveType"})
            Post(9959, {N(name), N(name), FluidName()}, 0);
}

void TMessageCheck::Medium() {
    const bool liquid = IsLiquidGroup(MultiStatusOf(M.Phase()));
    tValveRequirements& req = M.ValveRequirements();
    req.AntiCav = false;
    req.LowNoise = false;
    fHardTracker = nullptr;
    fClassTracker = nullptr;
    if (liquid)
        LiquidNoise();
    else
        GasNoise();
    if (!M.GetIsPhaseMCM())
        for (int k = 1; k <= 3 && Entered(k); ++k) {
            if (k == 1 && IsChecked(M.Optimization())) CharacteristicReliability();
            if (liquid) {
                LiquidVelocity(k);
                LiquidReliability(k);
            } else {
                GasVelocitySide(k, Pt("u2", k), fDNItem, M.MaxU2(),
                                N(PointLimitName(2, k)));
                GasVelocitySide(k, Pt("u", k), fDN1Item, M.Maxu1(),
                                N(PointLimitName(1, k)));
                GasReliability(k);
            }
        }
    if (liquid)
        LiquidRequirements();
    else
        GasRequirements();
}

// ---- Noise corrections ------------------------------------------------------------------

void TMessageCheck::Correction(TCalcItem* X, TCalcItem* S, bool F, bool Marking) {
    const int32_t no = F ? 983 : 969;
    Post(no, {S, S}, cNegligible);
    Post(no, {X, S}, cNegligible);
    if (F && Marking) fCorrectionMark = true;
}

void TMessageCheck::LiquidNoise() {
    TCalcItem* norm = M.NoiseNormLiquid();
    TCalcItem* co = M.dLaCo();
    const Extended coValue = CalcValueOf(co);
    if (Utilized(co) && IsAvail(coValue) && coValue != 0)
        Correction(co, norm, co->GetInputState() != isUser, false);
    tValveDescription* d = Description();
    const bool database = IsChecked(M.ValveFromDatabase());
    auto lowNoise = [&](bool Marking) {
        if (d && d->GetLowNoiseDesignLiq() == lnUserDefined)
            Correction(M.DLaLN(), norm, database, Marking);
    };
    auto hint = [&] { Post(134, {norm, M.NoiseNormGas()}, 0); };
    switch (MultiStatusOf(norm)) {
    case nnlVDMA79:
        lowNoise(true);
        hint();
        break;
    case nnlIEC1994:
        lowNoise(true);
        if (database && d) {
            if (d->GetValveFunction(vmF1).fValid) Correction(M.f1(), norm, true, true);
            if (d->GetValveFunction(vmF2).fValid) Correction(M.f2(), norm, true, true);
        }
        if (!fCorrectionMark) hint();
        break;
    case nnlIEC2005:
    case nnlIEC2015: {
        TCalcItem* ln = M.DLaLN();
        const Extended lnValue = CalcValueOf(ln);
        const teLowNoiseDesign design = d ? d->GetLowNoiseDesignLiq() : lnNone;
        if (Utilized(ln) && IsAvail(lnValue) && lnValue != 0) {
            Correction(ln, norm, false, false);
            if (design == lnPerforatedPlug && IsChecked(M.UseLNCorrection()))
                Correction(M.Stp(), norm, false, false);
        }
        if (design == lnUserDefined) Correction(M.LpAa(), norm, database, false);
        if (MultiStatusOf(norm) == nnlIEC2005) hint();
        break;
    }
    default: break;
    }
}

void TMessageCheck::GasNoise() {
    TCalcItem* norm = M.NoiseNormGas();
    TCalcItem* co = M.dLaCo();
    const Extended coValue = CalcValueOf(co);
    if (Utilized(co) && IsAvail(coValue) && coValue != 0)
        Correction(co, norm, co->GetInputState() != isUser, false);
    tValveDescription* d = Description();
    const bool database = IsChecked(M.ValveFromDatabase());
    auto lowNoise = [&](bool Marking) {
        if (d && d->GetLowNoiseDesignGas() == lnUserDefined)
            Correction(M.DLaLN(), norm, database, Marking);
    };
    const int32_t status = MultiStatusOf(norm);
    if (status == nngIEC2000 || status == nngISA7517 || status == nngIEC2010) lowNoise(false);
    switch (status) {
    case nngVDMA79:
    case nngIEC2000: Post(134, {norm, norm}, 0); break;
    case nngVDMA89:
        lowNoise(true);
        if (database && d) {
            if (d->GetValveFunction(vmG1).fValid) Correction(M.g1(), norm, true, true);
            if (d->GetValveFunction(vmG2).fValid) Correction(M.g2(), norm, true, true);
        }
        if (!fCorrectionMark) Post(134, {norm, norm}, 0);
        break;
    default: break;
    }
}

// ---- Velocities ---------------------------------------------------------------------------

void TMessageCheck::LiquidVelocity(int k) {
    const int32_t fs = MultiStatusOf(Pt("FlowState", k));
    const int32_t m =
        IsChecked(M.UseReliability()) || fs == fsUndefined || fs == fsNormal ? 982 : 929;
    const bool mixed = IsMixed(MultiStatusOf(M.Phase())) || fs == fsFlashing;
    const bool damage = IsChecked(Pt("MechDamage", k));

    TCalcItem* u1Item = Pt("u", k);
    const Extended u1 = CalcValueOf(u1Item);
    if (IsAvail(u1)) {
        TCalcItem* md = Pt("MaxUMD1", k);
        TCalcItem* pmax = N(PointLimitName(1, k));
        TCalcItem* g = M.Maxu1();
        const Extended mdv = CalcValueOf(md), pv = CalcValueOf(pmax), gv = CalcValueOf(g);
        if (damage && IsAvail(mdv) && Exceeds(u1, mdv)) {
            Post(m, {u1Item, u1Item, md, fDN1Item}, cNormal + 1);
            Post(m, {fDN1Item, u1Item, md, fDN1Item}, cNormal + 1);
        } else if (IsAvail(pv) && Exceeds(u1, pv)) {
            Post(932, {u1Item, u1Item, pmax, fDN1Item}, 0);
            Post(932, {fDN1Item, u1Item, pmax, fDN1Item}, 0);
        } else if (IsAvail(pv) && IsAvail(gv) && Exceeds(u1, gv) && g->GetInputState() == isUser) {
            Post(932, {u1Item, u1Item, g, fDN1Item}, 0);
            Post(932, {fDN1Item, u1Item, g, fDN1Item}, 0);
        } else if (IsAvail(pv)) {
            Post(974, {u1Item, u1Item, pmax, fDN1Item}, 0);
        }
    }

    TCalcItem* u2Item = Pt("u2", k);
    const Extended u2 = CalcValueOf(u2Item);
    if (!IsAvail(u2)) return;
    TCalcItem* md = Pt("MaxUMD2", k);
    TCalcItem* pmax = N(PointLimitName(2, k));
    TCalcItem* g = M.MaxU2();
    const Extended mdv = CalcValueOf(md), pv = CalcValueOf(pmax), gv = CalcValueOf(g);
    if (damage && IsAvail(mdv) && Exceeds(u2, mdv) && !mixed) {
        Post(m, {u2Item, u2Item, md, fDNItem}, cNormal + 2);
        Post(m, {fDNItem, u2Item, md, fDNItem}, cNormal + 2);
    } else if (IsAvail(pv) && Exceeds(u2, pv) && !mixed) {
        Post(932, {u2Item, u2Item, pmax, fDNItem}, 0);
        Post(932, {fDNItem, u2Item, pmax, fDNItem}, 0);
    } else if (mixed && IsAvail(mdv) && Exceeds(u2, 0.8L * mdv)) {
        Post(981, {u2Item, u2Item}, cEssential);
    } else if (mixed && IsAvail(mdv) && Exceeds(u2, 0.5L * mdv)) {
        Post(982, {u2Item, u2Item}, cNormal + 1);
    } else if (IsAvail(gv) && Exceeds(u2, gv) && g->GetInputState() == isUser && !mixed) {
        Post(932, {u2Item, u2Item, g, fDNItem}, 0);
        Post(932, {fDNItem, u2Item, g, fDNItem}, 0);
    } else if (IsAvail(pv) && !Exceeds(u2, pv)) {
        Post(974, {u2Item, u2Item, pmax, fDNItem}, 0);
    }
}

void TMessageCheck::GasVelocitySide(int k, TCalcItem* U, TCalcItem* I, TCalcItem* G,
                                    TCalcItem* PMax) {
    TCalcItem* ma = Pt("MaDN", k);
    if (IsChecked(Pt("MechDamage", k))) {
        Post(930, {ma, ma, I}, 0);
        Post(930, {I, ma, I}, 0);
        return;
    }
    const Extended u = CalcValueOf(U), g = CalcValueOf(G);
    const bool within = IsAvail(u) && IsAvail(g) && !Exceeds(u, g);
    if (IsAvail(u) && IsAvail(g) && Exceeds(u, g)) {
        Post(932, {U, U, G, I}, 0);
        Post(932, {I, U, G, I}, 0);
    }
    const Extended mach = CalcValueOf(ma);
    if (!IsAvail(mach)) return;
    if (Exceeds(mach, 0.8L)) {
        Post(981, {ma, ma}, cEssential);
    } else if (mach <= 0.3L) {
        if (within) {
            Post(974, {ma, ma, PMax, I}, 0);
            Post(974, {U, U, PMax, I}, 0);
        }
    } else {
        Post(982, {ma, ma}, cEssential);
    }
}

// ---- Reliability --------------------------------------------------------------------------

void TMessageCheck::CharacteristicReliability() {
    auto* r = CompCalcLink::CastKept<tRiOutputParameter>(M.RiChar());
    if (!r || !IsAvail(r->GetValue()) || r->GetOutDated() || M.GetIsPhaseMCM() ||
        IsMixed(MultiStatusOf(M.Phase())))
        return;
    const tRiDescription* d = r->GetRiDescription();
    const int cls = RiClass(d->GetRi());
    const bool safety = IsChecked(M.SafetyRelevant());
    if (cls == 0) {
        if (!safety) Post(990, {r}, cEssential);
    } else {
        Post(990 + cls, {r}, {d->GetPerpetrators(0.1L)}, cEssential);
    }
    if (safety) Post(102, {r}, cEssential);
}

void TMessageCheck::TrackHardening(tRiOutputParameter* R) {
    const teCvHardClass s = R->GetRiDescription()->GetSuggHardClass();
    if (s <= M.GetRealValveClass()) return;
    if (!fHardTracker || s > fHardTracker->GetRiDescription()->GetSuggHardClass()) fHardTracker = R;
}

void TMessageCheck::TrackClass(tRiOutputParameter* R) {
    const teCvValveClass s = R->GetRiDescription()->GetSuggValveClass();
    if (static_cast<int32_t>(s) <= MultiStatusOf(M.ValveClass())) return;
    if (!fClassTracker || s > fClassTracker->GetRiDescription()->GetSuggValveClass())
        fClassTracker = R;
}

void TMessageCheck::LiquidReliability(int k) {
    auto* r = CompCalcLink::CastKept<tRiOutputParameter>(Pt("Relii", k));
    if (!r || !IsAvail(r->GetValue()) || IsMixed(MultiStatusOf(M.Phase()))) return;
    const tRiDescription* d = r->GetRiDescription();
    const Extended ri = d->GetRi();
    const QString point = QString::number(k);
    const int imp = cEssential - k + 3;
    const bool safety = IsChecked(M.SafetyRelevant());
    TCalcItem* fsItem = Pt("FlowState", k);
    const int32_t fs = MultiStatusOf(fsItem);
    TCalcItem* sigma = Pt("Sigma", k);
    TCalcItem* sigmaP = Pt("SigmaP", k);
    TCalcItem* sigmaID = Pt("SigmaID", k);
    TCalcItem* lpAa = Pt("LpAa", k);
    TCalcItem* laTot = Pt("LaTot", k);

    if (safety) Post(102, {r}, imp);
    // Flashing behind a reducer at the inlet.
    if (fs == fsFlashing && !IsChecked(M.DissolvedGas()) && d->GetSC().c == 7) {
        auto* dnv1 = M.DNV1Item();
        const Extended dnv1Value = dnv1 ? dnv1->GetValue() : MathUtil::NA();
        auto* diP1 = M.DiP1();
        if (!M.DN1EqualDNV() && dnv1 && dnv1->GetValueState() == vsNormal && diP1 &&
            diP1->GetValueState() == vsNormal &&
            FallsBelow(dnv1Value, diP1->GetValue() / cReducerRatio)) {
            TCalcItem* at = fDN1Item && fDN1Item->GetUtilized() &&
                                    fDN1Item->GetDetailLevel() != dlInvisible
                                ? fDN1Item
                                : fDNItem;
            Post(9995, {at, r, M.StraightUpstream()}, imp);
        }
        if (!IsChecked(M.StraightUpstream())) {
            Post(9995, {M.StraightUpstream(), r, M.StraightUpstream()}, imp);
            Post(9995, {fsItem, r, M.StraightUpstream()}, imp);
        }
    }
    TrackHardening(r);
    // The velocity that matters: the inlet one when only it is too high.
    TCalcItem* uItem = Pt("u2", k);
    TCalcItem* uMax = M.MaxU2();
    {
        TCalcItem* u1 = Pt("u", k);
        const Extended a = ValueOf(u1), b = ValueOf(Pt("u2", k)), ma = ValueOf(M.Maxu1()),
                       mb = ValueOf(M.MaxU2());
        if (Utilized(u1) && MathUtil::AreAvail({a, b, ma, mb}) && Exceeds(a, ma) &&
            !Exceeds(b, mb)) {
            uItem = u1;
            uMax = M.Maxu1();
        }
    }
    const int cls = RiClass(ri);
    if (cls == 0) {
        const Extended s = CalcValueOf(sigma), sp = CalcValueOf(sigmaP);
        if (fs != fsFlashing && IsAvail(s) && IsAvail(sp) && s < sp) {
            Post(971, {fsItem, sigma, sigmaP}, 0);
            Post(971, {sigmaP, sigma, sigmaP}, 0);
            return;
        }
        if (safety) return;
        UnclassedReliability(r, fsItem && !fsItem->GetText().isEmpty() ? fsItem : nullptr, uItem,
                             sigma, lpAa, laTot, point, imp);
        return;
    }
    const int h = 9990 + cls;
    const QString causes = d->GetPerpetrators(0.1L);
    auto postH = [&](std::initializer_list<TCalcItem*> Items) {
        Post(h, Items, {point, causes}, imp);
    };
    postH({r, r, uItem, sigma, lpAa});
    TrackClass(r);
    const bool abrasive = IsChecked(M.Abrasive());
    if (abrasive)
        postH({M.Abrasive(), r, uItem, lpAa});
    else
        postH({fsItem, r, uItem, sigma, lpAa});
    const teCvHardClass real = M.GetRealValveClass();
    if (d->IsRelevant(riU2)) {
        if (!abrasive || real == haHardAngle || real == haHardOutlet || real == haCeramicBody) {
            postH({uItem, r, uItem, sigma, lpAa});
            const int no = h == 9991 ? 9972 : 9974;
            const int himp = cHighest - k + 3;
            Post(no, {fDNItem, r, uItem, sigma, lpAa}, {point, causes}, himp);
            Post(no, {uMax, r, uItem, sigma, lpAa}, {point, causes}, himp);
        }
    } else if (IsAvail(CalcValueOf(uItem))) {
        Post(974, {uItem, uItem}, imp);
    }
    if (d->IsRelevant(riSPL)) {
        if (d->RiItems()[riSPL].Amount * ri > cTrimShare) {
            const Extended lp = ValueOf(lpAa), lres = ValueOf(Pt("LARes", k));
            if (!(IsChecked(M.UseResistors()) && IsAvail(lp) && IsAvail(lres) &&
                  !Exceeds(lp, lres)))
                M.ValveRequirements().LowNoise = true;
        }
        const Extended lp = CalcValueOf(lpAa), tot = ValueOf(laTot);
        if (IsAvail(tot) && IsAvail(lp) && lp < tot)
            postH({laTot, r, uItem, sigma, laTot});
        else
            postH({lpAa, r, uItem, sigma, lpAa});
    } else {
        if (IsAvail(ValueOf(lpAa))) Post(974, {lpAa, lpAa}, imp);
        if (IsAvail(ValueOf(laTot))) Post(974, {laTot, laTot}, imp);
    }
    if (d->IsRelevant(riCDAM)) {
        if (d->RiItems()[riCDAM].Value * ri > cTrimShare) M.ValveRequirements().AntiCav = true;
        if (IsGlobeSet(MultiStatusOf(M.ValveType())) &&
            MultiStatusOf(M.GlobeType()) == gdParabolicPlug &&
            MultiStatusOf(M.InwardFlow()) == ifClosing)
            Post(9973, {M.InwardFlow()}, cEssential);
        if (!IsSoft(real)) {
            if (abrasive) {
                if ((fs >= fsPartialCavitation && fs <= fsFlashing) ||
                    (fs >= fsMechDamage && fs <= fsMaxCavSigmaMr)) {
                    Post(9981, {M.Abrasive(), fsItem}, imp);
                    Post(9981, {fsItem, fsItem}, imp);
                }
                if (fHardTracker)
                    Post(9997, {M.HardClass()},
                         {fHardTracker->GetRiDescription()->GetValveSuggOptionAsString()},
                         cHighest);
            } else {
                postH({sigma, r, uItem, sigma, lpAa});
                postH({sigmaID, r, uItem, sigma, lpAa});
            }
        } else {
            Post(9986, {M.HardClass(), M.HardClass()}, imp);
        }
    } else if (IsAvail(ValueOf(sigma))) {
        Post(974, {sigma, sigma}, imp);
    }
    if (d->IsRelevant(riHDP)) postH({Pt("p2", k), r, uItem, sigma, lpAa});
    if (d->IsRelevant(riFLASHv) && !IsChecked(M.NoDownstreamPipe())) {
        const Extended kv = ValueOf(M.kv()), dnv = ValueOf(M.DNV()), p1 = ValueOf(Pt("P1", k)),
                       p2 = ValueOf(Pt("p2", k)), dpc = ValueOf(M.dpc());
        if (MathUtil::AreAvail({kv, dnv, p1, p2, dpc}) && Exceeds(p1 - p2, 1.1L * dpc) &&
            Exceeds(100 * kv / (dnv * dnv), 1))
            Post(9987, {M.NoDownstreamPipe()}, cHighest - 1);
    }
}

// A rating without a class: the rating, then Extra and each of First, the
// sound level (against the total one) and Second that has a value.
void TMessageCheck::UnclassedReliability(TCalcItem* R, TCalcItem* Extra, TCalcItem* First,
                                         TCalcItem* Second, TCalcItem* LpAa, TCalcItem* LaTot,
                                         const QString& Point, int Importance) {
    Post(9990, {R, R, First, Second, LpAa}, {Point}, Importance);
    if (Extra) Post(9990, {Extra, R, First, Second, LpAa}, {Point}, Importance);
    if (IsAvail(CalcValueOf(First)))
        Post(9990, {First, R, First, Second, LpAa}, {Point}, Importance);
    const Extended lp = CalcValueOf(LpAa);
    if (IsAvail(lp)) {
        const Extended tot = ValueOf(LaTot);
        if (IsAvail(tot) && lp < tot)
            Post(9990, {LaTot, R, First, Second, LaTot}, {Point}, Importance);
        else
            Post(9990, {LpAa, R, First, Second, LpAa}, {Point}, Importance);
    }
    if (IsAvail(CalcValueOf(Second)))
        Post(9990, {Second, R, First, Second, LpAa}, {Point}, Importance);
}

void TMessageCheck::GasReliability(int k) {
    auto* r = CompCalcLink::CastKept<tRiOutputParameter>(Pt("Relii", k));
    if (!r || !IsAvail(r->GetValue()) || IsMixed(MultiStatusOf(M.Phase()))) return;
    const tRiDescription* d = r->GetRiDescription();
    const Extended ri = d->GetRi();
    const QString point = QString::number(k);
    const int imp = cEssential - k + 3;
    TCalcItem* ma = Pt("MaDN", k);
    TCalcItem* pv = Pt("PVer", k);
    TCalcItem* lpAa = Pt("LpAa", k);
    TCalcItem* laTot = Pt("LaTot", k);
    TCalcItem* t1 = Pt("T1", k);
    TrackHardening(r);
    const int cls = RiClass(ri);
    if (cls == 0) {
        if (IsChecked(M.SafetyRelevant())) return;
        UnclassedReliability(r, nullptr, ma, pv, lpAa, laTot, point, imp);
        return;
    }
    const int h = 9990 + cls;
    const QString causes = d->GetPerpetrators(0.1L);
    auto postH = [&](std::initializer_list<TCalcItem*> Items) {
        Post(h, Items, {point, causes}, imp);
    };
    postH({r, r, ma, pv, lpAa});
    TrackClass(r);
    if (d->IsRelevant(rigMA)) {
        postH({ma, r, ma, pv, lpAa});
        const int himp = cHighest - k + 3;
        Post(9972, {fDNItem, r, ma, pv, lpAa}, {point, causes}, himp);
        Post(9972, {M.MaxU2(), r, ma, pv, lpAa}, {point, causes}, himp);
    } else if (IsAvail(ValueOf(ma))) {
        Post(974, {ma, ma}, imp);
    }
    if (!d->IsRelevant(rigSPL) || d->RigItems()[rigSPL].Value <= 0.2L) {
        if (IsAvail(ValueOf(lpAa))) Post(974, {lpAa, lpAa}, imp);
        if (IsAvail(ValueOf(laTot))) Post(974, {laTot, laTot}, imp);
    } else {
        M.ValveRequirements().LowNoise = true;
        const Extended lp = ValueOf(lpAa), tot = ValueOf(laTot);
        if (IsAvail(tot) && IsAvail(lp) && lp < tot)
            postH({laTot, r, ma, pv, laTot});
        else
            postH({lpAa, r, ma, pv, lpAa});
    }
    const teCvHardClass real = M.GetRealValveClass();
    if (d->IsRelevant(rigPWRv)) {
        if (IsChecked(M.Abrasive()) && IsSoft(real))
            Post(9985, {M.HardClass(), M.HardClass()}, imp);
        else
            postH({pv, r, ma, pv, lpAa});
    } else if (IsAvail(ValueOf(pv))) {
        if (d->IsRelevant(rigHIGHT) &&
            tReliability::SeatHighW(ValueOf(pv), M.GetSeatValue(), ValueOf(M.PNV()), ValueOf(M.x()),
                                    ValueOf(M.xc())))
            postH({pv, r, ma, pv, lpAa});
        else
            Post(974, {pv, pv}, imp);
    }
    if (d->IsRelevant(rigHIGHT) && tReliability::SeatHighT(ValueOf(t1)))
        postH({t1, r, ma, pv, lpAa});
    if (d->IsRelevant(rigEVAP)) {
        if (!IsSoft(real)) {
            postH({t1, r, ma, pv, lpAa});
            postH({Pt("Tv1", k), r, ma, pv, lpAa});
        } else {
            Post(9984, {M.HardClass(), M.HardClass()}, imp);
        }
    }
}

// ---- Valve requirements -------------------------------------------------------------------

void TMessageCheck::Hardening(bool Liquid) {
    tValveRequirements& req = M.ValveRequirements();
    if (!fHardTracker || fHardTracker->GetRiDescription()->GetRi() <= uReliability::cRiLimits[0]) {
        req.SuggHardClass = haNotHardened;
        return;
    }
    const tRiDescription* d = fHardTracker->GetRiDescription();
    const teCvHardClass s = d->GetSuggHardClass();
    req.SuggHardClass = s;
    const QString text = d->GetValveSuggOptionAsString();
    const teCvHardClass real = M.GetRealValveClass();
    const int32_t type = MultiStatusOf(M.ValveType());
    const bool hardEnough = real == haHardened || real == haHardAngle || real == haHardOutlet ||
                            real == haCeramicTrim || real == haCeramicBody;
    if (Liquid && (s == haHardAngle || s == haHardOutlet || s == haCeramicBody) &&
        type == vtAngle && MultiStatusOf(M.InwardFlow()) != ifClosing)
        Post(9988, {M.InwardFlow()}, cEssential);
    if (s == haHardened || (Liquid && s == haHardAngle)) {
        if (!hardEnough) Post(9996, {M.HardClass()}, {text}, cHighest);
    }
    if (Liquid && s == haHardAngle) {
        if (IsGlobeSet(type)) {
            if (type != vtAngle) Post(9999, {M.ValveType()}, {text}, cHighest);
        } else {
            Post(9997, {M.HardClass()}, {text}, cHighest);
        }
    }
    if (s == haHardOutlet) Post(9997, {M.HardClass()}, {text}, cHighest);
    if (Liquid && (s == haCeramicTrim || s == haCeramicBody))
        Post(9982, {M.HardClass()}, {text}, cHighest);
}

void TMessageCheck::LiquidRequirements() {
    Hardening(true);
    tValveRequirements& req = M.ValveRequirements();
    const int32_t cls = MultiStatusOf(M.ValveClass());
    const bool staged = cls == vcMultiStageStd || cls == vcMultiStageHD;
    const bool resistors = IsChecked(M.UseResistors());
    if (fClassTracker && fClassTracker->GetRiDescription()->GetRi() > uReliability::cRiLimits[0]) {
        const tRiDescription* d = fClassTracker->GetRiDescription();
        req.SuggValveClass = d->GetSuggValveClass();
        if (!resistors && !staged) {
            if (d->GetRi() > 0.2L) Post(9994, {M.UseResistors()}, cHighest + 1);
        } else if (d->GetSuggValveClass() <= 2) {
            const QString text = d->GetValveSuggestionAsString();
            Post(995, {M.GetVisibleValveClass()}, {text}, cHighest);
            Post(995, {fClassTracker}, {text}, cHighest);
        }
    } else {
        req.SuggValveClass = vcStandard;
        auto* r1 = CompCalcLink::CastKept<tRiOutputParameter>(M.Relii());
        const tRiDescription* d1 = r1 ? r1->GetRiDescription() : nullptr;
        if (d1 && d1->GetRi() > uReliability::cRiLimits[0] && !fHardTracker &&
            d1->IsRelevant(riFLASHv) && !resistors && !staged && d1->GetRi() > 0.2L)
            Post(9994, {M.UseResistors()}, cHighest + 1);
    }
    if (M.GetRealValveClass() == haHardOutlet) {
        const int32_t type = MultiStatusOf(M.ValveType());
        const int32_t rotary = MultiStatusOf(M.RotaryType());
        const bool plug = rotary == rdPlugValve || rotary == rdMultiholePlug;
        if (type == vtRotary && plug) {
            Post(9989, {M.RotaryType()}, cEssential);
        } else if (type == vtAngle) {
            if (MultiStatusOf(M.InwardFlow()) != ifClosing)
                Post(9988, {M.InwardFlow()}, cEssential);
        } else if (type != vtBall && type != vtSleevedPlugValves) {
            // A rotary valve without a plug counts among the other types.
            Post(9998, {M.HardClass()}, cEssential);
            Post(9998, {M.ValveType()}, cEssential);
        }
    }
    bool cavitation = false;
    for (int k = 1; k <= 3; ++k) {
        auto* r = CompCalcLink::CastKept<tRiOutputParameter>(Pt("Relii", k));
        if (Entered(k) && r && r->GetRiDescription()->IsRelevant(riCDAM)) cavitation = true;
    }
    Show({"Sigma", "SigmaP", "SigmaID", "SigmaAp2", "SigmaPAp2", "SigmaIDAp2", "SigmaAp3",
          "SigmaPAp3", "SigmaIDAp3"},
         cavitation);
    if (cavitation) req.AntiCav = true;
}

void TMessageCheck::GasRequirements() {
    Hardening(false);
    tValveRequirements& req = M.ValveRequirements();
    const int32_t cls = MultiStatusOf(M.ValveClass());
    const bool staged = cls == vcMultiStageStd || cls == vcMultiStageHD;
    if (fClassTracker && fClassTracker->GetRiDescription()->GetRi() > uReliability::cRiLimits[0]) {
        const tRiDescription* d = fClassTracker->GetRiDescription();
        req.SuggValveClass = d->GetSuggValveClass();
        if (IsChecked(M.UseResistors()) || staged) {
            if (d->GetSuggValveClass() <= 2) {
                const QString text = d->GetValveSuggestionAsString();
                Post(995, {M.GetVisibleValveClass()}, {text}, cHighest);
                Post(995, {fClassTracker}, {text}, cHighest);
            }
        } else if (d->GetRi() > 0.2L) {
            Post(9994, {M.UseResistors()}, cHighest + 1);
        }
    } else {
        req.SuggValveClass = vcStandard;
    }
}

// ---- Noise standard and wall thickness after the noise models -----------------------------

void TMessageCheck::Noise() {
    if (IsNA(CalcValueOf(M.LpAa())) && (IsAvail(ValueOf(M.DiP())) || IsAvail(ValueOf(M.DaP()))))
        Check({"tP"});
    if (!IsChecked(M.ValveFromDatabase())) return;
    tValveDescription* d = Description();
    if (!d) return;
    auto covered = [](uint16_t Set, int32_t Status) {
        return Status >= 0 && Status < 16 && (Set & (1u << Status)) != 0;
    };
    TCalcItem* gas = M.NoiseNormGas();
    if ((d->GetHasdLaFunctions() || d->ForceVDMA89Gas) && Utilized(gas) &&
        d->ValidGasStandards != 0 && !covered(d->ValidGasStandards, MultiStatusOf(gas))) {
        Post(972, {gas, gas}, 0);
        Post(972, {M.LpAa(), gas}, 0);
    }
    TCalcItem* liq = M.NoiseNormLiquid();
    if ((d->GetHasdLaFunctions() || d->ForceVDMA89Liq) && Utilized(liq) &&
        d->ValidLiqStandards != 0 && !covered(d->ValidLiqStandards, MultiStatusOf(liq))) {
        const int32_t no = d->ForceVDMA89Liq ? 984 : 972;
        Post(no, {liq, liq}, 0);
        Post(no, {M.LpAa(), liq}, 0);
    }
}

} // namespace

void TCustomMCM3ControlValves::CheckMessages(TCalcItem* DNItem, TCalcItem* DN1Item,
                                             bool Initializing) {
    TMessageCheck(*this, DNItem, DN1Item).Run(Initializing);
}

void TCustomMCM3ControlValves::CheckNoise() {
    TMessageCheck(*this, nullptr, nullptr).Noise();
}

void TCustomMCM3ControlValves::SetCharacteristicsOutDated(bool Value) {
    FCharacteristicsOutDated = Value;
}
