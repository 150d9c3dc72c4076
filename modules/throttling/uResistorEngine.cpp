/*
 * Calculates one element of a throttling line, from a valve to a bored plate or nozzle: its
 * coefficients, geometry, pressures and noise. Values are worked out on demand: a setter stores
 * its input and tells FCalcSet, whose rules mark dependent items stale, and a getter recalculates
 * a stale item. Several values depend on each other in circles (bore and FL², Kv and pressure
 * drop, design and noise), so getters mark an item valid before calculating it and some use guard
 * flags. Plate runs share fOrificePlate, and valves mostly go to tControlValve. FillRecord
 * collects the results into a stage record.
 */
#include "modules/throttling/uResistorEngine.h"

#include "base/declarations/FQExceptions.h"
#include "base/declarations/MathUtil.h"
#include "base/declarations/uWSConst.h"
#include "core/framework/CompCalcLinkMultiSwitches.h"
#include "core/framework/CompCalcLinkParamKinds.h"
#include "core/framework/CompCalcLinkSwitches.h"
#include "core/framework/UBasicCalculation.h"
#include "core/substances/uDataSubstances.h"
#include "modulebase/CMIEC.h"
#include "modulebase/UDBControlValveInterface.h"
#include "modulebase/uVDMA79.h"
#include "modules/throttling/uOrificePlates.h"
#include "modules/throttling/uResistor.h"

#include <QScopedValueRollback>

#include <cmath>

using MathUtil::AreAvail;
using MathUtil::IsAvail;
using MathUtil::NA;

namespace {

// The designs come to rest within a few passes; a stage that still moves
// after this many is reported as not converged.
constexpr int cMaxPasses = 100;

// The bore a nozzle stands for, mm, and the pipe assumed without one.
constexpr Extended cNozzleBore = 3;
constexpr Extended cNozzlePipe = 100;

// Two undefined values count as equal. Numbers are compared to cDigits significant digits, which
// is what lets the design loops end: a last change below that precision raises no new change.
bool Differs(Extended a, Extended b) {
    if (!IsAvail(a) || !IsAvail(b)) return IsAvail(a) != IsAvail(b);
    return !MathUtil::Equal(a, b, BasicDecl::cDigits());
}

// A plain description: no valve chosen, no curves. Elements other than a
// valve are described by their own coefficients.
tValveDescription& PlainValveDescription() {
    // One object serves every resistor and lives until the program ends, so the pointer the
    // constructor hands out stays valid; a change made through one resistor would show in the
    // others.
    static tValveDescription plain;
    return plain;
}

} // namespace

// ---------------------------------------------------------------------------------------------
// Construction and rules

tResistor::tResistor(QObject* AOwner)
    : tControlValve(AOwner), DNResSel(NA()), fOrificePlate(std::make_unique<tOrificePlate>()) {
    // The base engine sets its own values undefined, ClearNoise the noise results.
    for (Extended* v :
         {&ft1,   &fxConc, &fphiRel, &fCStar, &fMaSug, &feRes,  &fdRes,    &fNRes,  &fNBores,
          &fARes, &fDNRes, &fDNcalc, &frw,    &fAeta,  &fAetaL, &feMinRes, &fSt,    &ffSizing,
          &ftp,   &fcM,    &fcF,     &frhoM,  &fRp02,  &fRp10,  &fEM,      &fStMax, &feCyl})
        *v = NA();
    // The element's own values are no results the control-valve engine
    // could keep.
    fKeepsResults = false;
    ClearNoise();
    fOrificePlate->SetEstimatePc(true);
    SetEstimatePc(true);
    SetValveDescription(&PlainValveDescription());

    TCalcSet& s = FCalcSet;
    for (int32_t item : std::initializer_list<int32_t>{ciRw, ciAeta, ciAetaL, ciSt})
        s.AddRule(item, {ciResistorType, ciNBores});
    s.AddRule(ciFSizing, {ciPhase, ciQm, ciKv, ciT1, ciP1, ciP2});
    // SetPhase and SetResistorType return early on an unchanged value, so the rules for the
    // starting phase and type are installed here. Without this a resistor that keeps its defaults
    // would lack them.
    PhaseChanged();
    ResistorTypeChanged();
}

// Placed where uOrificePlates.h is included, because the unique_ptr needs the complete
// tOrificePlate to delete it.
tResistor::~tResistor() = default;

// ciRegime stands for the whole set of noise results: NoiseValid tests this one item. The phase
// decides one dependency, xFz for a liquid and kappa1 for a gas, so the rule has to be installed
// again when the phase changes.
void tResistor::InstallNoiseRule() {
    // Besides the flow, the element and the pipe, the level follows every
    // coefficient and material value the noise module is given.
    FCalcSet.AddRule(
        ciRegime, {ciPhase, ciX,    ciQm,     ciKv,           ciP1,
                   ciP2,    ciT1,   ciRho1,   ciPv1,          fPhase == phLiquid ? ciZy : ciKappa1,
                   ciFl2,   ciFd,   ciDRes,   ciNBores,       ciDNV,
                   ciTp,    ciNRes, ciDN2,    ciRw,           ciAeta,
                   ciAetaL, ciSt,   ciMaSug,  ciCM,           ciCF,
                   ciRhoM,  ciPc,   ciDNUnit, ciResistorType, ciDNcalc});
}

void tResistor::PhaseChanged() {
    InstallNoiseRule();
}

// Sets up which inputs make which values stale for the current type. One type's results are
// another type's inputs: a single hole calculates its bore, a silencer calculates its bore count
// from a given bore, and for a valve both stand as they are.
void tResistor::ResistorTypeChanged() {
    TCalcSet& s = FCalcSet;
    const teResistorType t = fResistorType;
    // Drops rules rather than adding them. An item without a rule no longer goes stale when other
    // values change, as suits a size that is an input of the type; the call also clears what an
    // earlier type had left.
    const auto geometryRules = [&s](std::initializer_list<int32_t> items) {
        for (int32_t item : items)
            s.DeleteRule(item);
    };
    // The flow state of the control-valve engine.
    const auto valveFlowState = [&s] {
        s.AddRule(ciFlowState, {ciPhase, ciCalculatedPhase, ciX, ciP1, ciP2, ciDpc, ciPv1, ciPv2,
                                ciFl2, ciSigma, ciZy, ciKc, ciXt, ciKappa1, ciValveType, ciTrimType,
                                ciRegime, ciXFG, ciFlowType});
    };
    if (t == rtValve) {
        geometryRules({ciDRes, ciDNRes, ciDNcalc, ciARes, ciNBores, ciEMinRes});
        s.AddRule(ciXt, {ciResistorType, ciXt_75, ciKv, ciKvs, ciFpQm, ciDNV, ciDN1, ciP1, ciKappa1,
                         ciSafetyRelevant, ciValveType, ciTrimType, ciInwardFlow});
        s.AddRule(ciZy,
                  {ciResistorType, ciPhase, ciZy_75, ciDH, ciKv, ciKvs, ciLowNoiseDesign, ciFd,
                   ciFd_75c, ciFl2, ciFl2_75, ciP1, ciValveType, ciTrimType, ciInwardFlow});
        s.AddRule(ciFl2, {ciResistorType, ciPhase, ciFl2_75, ciKv, ciKvs, ciFpQm, ciDNV, ciZeta1,
                          ciValveType, ciTrimType, ciInwardFlow, ciSafetyRelevant});
        s.AddRule(ciFd, {ciResistorType, ciPhase, ciFd_75, ciKv, ciKvs, ciValveType, ciTrimType});
        s.AddRule(ciRhoX, {ciRho1, ciRho2, ciFlowState, ciFlowType});
        s.AddRule(ciDp, {ciPhase, ciCalculatedPhase, ciFlowState, ciFlowType, ciRe, ciP1, ciP2,
                         ciKappa1, ciXt, ciDpc, ciXFG1, ciFk, ciNStages, ciViscosityNorm,
                         ciIsPhaseCM, ciIsMinorPhase, ciValveType, ciTrimType});
        s.AddRule(ciDpX, {ciPhase, ciCalculatedPhase, ciFlowState, ciFlowType, ciDp, ciDpc});
        valveFlowState();
    } else {
        s.AddRule(ciDp, {ciPhase, ciCalculatedPhase, ciFlowType, ciRe, ciP1, ciP2, ciKappa1, ciXt,
                         ciDpc, ciXFG1, ciFk, ciNStages, ciViscosityNorm});
        s.AddRule(ciDpX, {ciDpc, ciDp});
        s.AddRule(ciRhoX, {ciRho1});
    }

    if (t == rtUnknown || t == rtSingleHole || t == rtInjectionNozzle) {
        for (int32_t item : std::initializer_list<int32_t>{ciDNRes, ciDNcalc})
            s.AddRule(item, {ciResistorType, ciDRes, ciFixed, ciDNUnit});
        geometryRules({ciARes, ciNBores});
    }
    if (t == rtUnknown) {
        geometryRules({ciDRes, ciEMinRes});
        valveFlowState();
    }
    if (t == rtSingleHole) {
        const std::initializer_list<int32_t> design = {ciResistorType,
                                                       ciT1,
                                                       ciP1,
                                                       ciP2,
                                                       ciPv1,
                                                       ciQm,
                                                       ciRho1,
                                                       ciEta1,
                                                       ciKappa1,
                                                       ciDNV,
                                                       ciXt,
                                                       ciFd,
                                                       ciFl2,
                                                       ciNRes,
                                                       ciERes,
                                                       ciECyl,
                                                       ciRp02,
                                                       ciRp10,
                                                       ciStMax,
                                                       ciEM,
                                                       ciBoreType,
                                                       ciSafetyRelevant,
                                                       ciTheoreticaldpc};
        // One orifice run yields bore, plate thickness and flow state together, so the three share
        // one list. The list holds FL², whose own rule below holds the bore: a changed bore makes
        // itself stale through FL², and GetDRes repeats on that until the bore rests.
        for (int32_t item : std::initializer_list<int32_t>{ciDRes, ciEMinRes, ciFlowState})
            s.AddRule(item, design);
        s.AddRule(ciFd, {ciResistorType});
        s.AddRule(ciFl2, {ciResistorType, ciDRes, ciBoreType});
        s.AddRule(ciZy, {ciResistorType, ciDRes, ciP1});
        s.AddRule(ciXt, {ciResistorType, ciFl2, ciBoreType});
    }
    if (t == rtInjectionNozzle) {
        geometryRules({ciDRes, ciEMinRes});
        s.AddRule(ciFd, {ciResistorType});
        s.AddRule(ciFl2, {ciResistorType, ciDN2});
        s.AddRule(ciZy, {ciResistorType, ciP1});
        s.AddRule(ciXt, {ciResistorType, ciFl2});
        valveFlowState();
    }
    if (IsSilencer(t)) {
        geometryRules({ciDRes});
        s.AddRule(ciFd, {ciResistorType, ciNBores});
        s.AddRule(ciFl2, {ciResistorType, ciDRes, ciDN2, ciDNV, ciNBores});
        s.AddRule(ciZy, {ciResistorType, ciDRes, ciDN2, ciDNV, ciNBores, ciP1});
        s.AddRule(ciXt, {ciResistorType, ciFl2});
        for (int32_t item : std::initializer_list<int32_t>{ciDNRes, ciDNcalc})
            s.AddRule(item, {ciResistorType, ciDRes, ciNBores, ciFixed, ciARes, ciDNUnit, ciNRes});
        s.AddRule(ciARes, {ciResistorType, ciDRes, ciNBores, ciFixed, ciNRes});
        // The same circle as for the single hole, here between the bore count and FL² or xT, and
        // resolved in GetNBores. The bore diameter has no rule and stays an input.
        s.AddRule(ciNBores, {ciResistorType, ciFl2, ciXt, ciDRes, ciFixed, ciNRes, ciP1, ciP2,
                             ciPv1, ciQm, ciRho1, ciEta1, ciKappa1, ciDNV, ciTp, ciBoreType,
                             ciSafetyRelevant, ciTheoreticaldpc});
        s.AddRule(ciEMinRes, {ciERes, ciECyl, ciRp02, ciRp10, ciStMax, ciEM, ciBoreType,
                              ciSafetyRelevant, ciTheoreticaldpc});
        s.AddRule(ciFlowState, {ciPhase, ciX, ciP1, ciP2, ciDpc, ciPv1, ciFl2, ciZy, ciXt, ciKappa1,
                                ciRegime, ciBoreType, ciSafetyRelevant, ciTheoreticaldpc});
    }
}

// ---------------------------------------------------------------------------------------------
// Setters

void tResistor::Changed(int32_t Item) {
    // The field must hold its new value before this is called, since DoOnResultsChange may lead a
    // listener to read results at once.
    FCalcSet.HasChanged(Item);
    DoOnResultsChange();
}

void tResistor::SetNumber(Extended& Field, Extended Value, int32_t Item) {
    if (!Differs(Field, Value)) return;
    Field = Value;
    Changed(Item);
}

template <class T> void tResistor::SetSwitch(T& Field, T Value, int32_t Item) {
    if (Field == Value) return;
    Field = Value;
    Changed(Item);
}

// Compared to at most four digits, coarser than the other inputs when cDigits is higher: with 100
// stored, 100.001 is ignored and 101 is passed on. An undefined value replaced by a number, or the
// reverse, counts as a change.
void tResistor::SetKv(Extended Value) {
    const Extended stored = fkv;
    const bool same = IsAvail(stored) && IsAvail(Value)
                          ? MathUtil::Equal(stored, Value, std::min<int>(BasicDecl::cDigits(), 4))
                          : IsAvail(stored) == IsAvail(Value);
    if (!same) tControlValve::SetKv(Value);
}

void tResistor::SetPhase(TEPhase Value) {
    if (Value == fPhase) return;
    tControlValve::SetPhase(Value);
    PhaseChanged();
}

void tResistor::SetResistorType(teResistorType Value) {
    if (Value == fResistorType) return;
    fResistorType = Value;
    // The rules of the new type have to stand before the change is announced, otherwise the items
    // made stale would be those of the old type.
    ResistorTypeChanged();
    Changed(ciResistorType);
}

void tResistor::SetFixed(bool Value) {
    SetSwitch(fFixed, Value, ciFixed);
}
void tResistor::SetDNUnit(int32_t Value) {
    SetSwitch(fDNUnit, Value, ciDNUnit);
}
void tResistor::SetBoreType(tOPBoreType Value) {
    SetSwitch(fBoreType, Value, ciBoreType);
}
void tResistor::SetTheoreticaldpc(bool Value) {
    SetSwitch(FTheoreticaldpc, Value, ciTheoreticaldpc);
}
void tResistor::Sett1(Extended Value) {
    if (MathUtil::EqualTemp(ft1, Value, BasicDecl::cDigits())) return;
    ft1 = Value;
    Changed(ciT1);
}
void tResistor::SetxConc(Extended Value) {
    SetNumber(fxConc, Value, ciXConc);
}
void tResistor::SetphiRel(Extended Value) {
    SetNumber(fphiRel, Value, ciPhiRel);
}
void tResistor::SetCStar(Extended Value) {
    SetNumber(fCStar, Value, ciCStar);
}
void tResistor::SetMaSug(Extended Value) {
    SetNumber(fMaSug, Value, ciMaSug);
}
void tResistor::SeteRes(Extended Value) {
    SetNumber(feRes, Value, ciERes);
}
void tResistor::SeteCyl(Extended Value) {
    SetNumber(feCyl, Value, ciECyl);
}
void tResistor::SetNRes(Extended Value) {
    SetNumber(fNRes, Value, ciNRes);
}
void tResistor::SetRp02(Extended Value) {
    SetNumber(fRp02, Value, ciRp02);
}
void tResistor::SetRp10(Extended Value) {
    SetNumber(fRp10, Value, ciRp10);
}
void tResistor::SetStMax(Extended Value) {
    SetNumber(fStMax, Value, ciStMax);
}
void tResistor::SetEM(Extended Value) {
    SetNumber(fEM, Value, ciEM);
}
void tResistor::Settp(Extended Value) {
    SetNumber(ftp, Value, ciTp);
}
void tResistor::SetcM(Extended Value) {
    SetNumber(fcM, Value, ciCM);
}
void tResistor::SetcF(Extended Value) {
    SetNumber(fcF, Value, ciCF);
}
void tResistor::SetrhoM(Extended Value) {
    SetNumber(frhoM, Value, ciRhoM);
}
void tResistor::SetdRes(Extended Value) {
    SetNumber(fdRes, Value, ciDRes);
}
void tResistor::SetNBores(Extended Value) {
    SetNumber(fNBores, Value, ciNBores);
}
void tResistor::SetDNRes(Extended Value) {
    SetNumber(fDNRes, Value, ciDNRes);
}
void tResistor::SetDNcalc(Extended Value) {
    SetNumber(fDNcalc, Value, ciDNcalc);
}
void tResistor::Setrw(Extended Value) {
    SetNumber(frw, Value, ciRw);
}
void tResistor::SetAeta(Extended Value) {
    SetNumber(fAeta, Value, ciAeta);
}
void tResistor::SetAetaL(Extended Value) {
    SetNumber(fAetaL, Value, ciAetaL);
}
void tResistor::SetSt(Extended Value) {
    SetNumber(fSt, Value, ciSt);
}
void tResistor::SeteMinRes(Extended Value) {
    SetNumber(feMinRes, Value, ciEMinRes);
}

void tResistor::SetARes(Extended Value, bool Overruled) {
    fAResOverruled = Overruled;
    SetNumber(fARes, Value, ciARes);
}

// ---------------------------------------------------------------------------------------------
// Coefficients

bool tResistor::Begin(int32_t Item) {
    // Claims an item for calculation: true means the caller has to work it out now. It is marked
    // valid beforehand, so a read of the same item from within the calculation gets the present
    // value instead of recursing.
    if (!FCalcSet.GetShouldBecalculated(Item)) return false;
    FCalcSet.MakeValid(Item);
    return true;
}

Extended tResistor::FdOfType(teResistorType Type, Extended NBores) {
    switch (Type) {
    case rtUnknown:
        return NA();
    case rtSilencerDirect:
    case rtSilencerIndirect:
    case rtPerforatedPlug:
        // Sixteen bores give 1/√16 = 0.25. A missing or zero count gives 1, the value of a single
        // opening.
        return IsAvail(NBores) && NBores > 0 ? 1 / std::sqrt(NBores) : 1;
    default:
        return 1;
    }
}

Extended tResistor::GetFl2() {
    if (fResistorType == rtValve) return tControlValve::GetFl2();
    if (Begin(ciFl2) && !(fFixed && IsAvail(ffl2))) {
        try {
            switch (fResistorType) {
            case rtSingleHole:
            case rtSilencerDirect:
            case rtSilencerIndirect:
            case rtPerforatedPlug:
                // A value already there stays: TakeCoefficients stores the result of the last
                // orifice run in this field, and the formula here merely fills the gap before one
                // exists.
                if (!IsAvail(ffl2))
                    tOrificePlate::Fl2OfOrifice(ffl2, fdRes, fDNV, BoreCount(), NA(), apIEC,
                                                fBoreType, false);
                break;
            case rtInjectionNozzle:
                // FL² alone falls back to the assumed pipe of 100; GetXT and GetZy pass fDN2 on as
                // it is, undefined included.
                tOrificePlate::Fl2OfOrifice(ffl2, cNozzleBore, IsAvail(fDN2) ? fDN2 : cNozzlePipe,
                                            1, NA(), apIEC, btSharpe, false);
                break;
            default:
                ffl2 = NA();
            }
        } catch (const std::exception&) {
            ffl2 = NA();
        }
    }
    return ffl2;
}

Extended tResistor::GetXT() {
    if (fResistorType == rtValve) return tControlValve::GetXT();
    if (Begin(ciXt) && !(fFixed && IsAvail(fxt))) {
        try {
            const Extended p1 = GetP1();
            switch (fResistorType) {
            case rtSingleHole:
            case rtSilencerDirect:
            case rtSilencerIndirect:
            case rtPerforatedPlug:
                if (!IsAvail(fxt))
                    tOrificePlate::xTOfOrifice(fxt, fdRes, fDNV, BoreCount(), NA(), fkappa1, p1,
                                               apIEC, fBoreType, false);
                break;
            case rtInjectionNozzle:
                tOrificePlate::xTOfOrifice(fxt, cNozzleBore, fDN2, 1, NA(), fkappa1, p1, apIEC,
                                           btSharpe, false);
                break;
            default:
                fxt = NA();
            }
        } catch (const std::exception&) {
            fxt = NA();
        }
    }
    return fxt;
}

Extended tResistor::GetZy() {
    if (fResistorType == rtValve) return tControlValve::GetZy();
    // Takes FL² through its getter, so FL² is settled first. There is no exemption for fixed
    // elements here, unlike in GetFl2 and GetXT.
    if (Begin(ciZy)) {
        try {
            const Extended p1 = GetP1();
            switch (fResistorType) {
            case rtSingleHole:
            case rtSilencerDirect:
            case rtSilencerIndirect:
            case rtPerforatedPlug:
                if (!IsAvail(fzy))
                    tOrificePlate::xFzOfOrifice(fzy, fdRes, fDNV, BoreCount(), p1, GetFl2(), apIEC);
                break;
            case rtInjectionNozzle:
                tOrificePlate::xFzOfOrifice(fzy, cNozzleBore, fDN2, 1, p1, GetFl2(), apIEC);
                break;
            default:
                fzy = NA();
            }
        } catch (const std::exception&) {
            fzy = NA();
        }
    }
    return fzy;
}

Extended tResistor::GetFd() {
    if (fResistorType == rtValve) return tControlValve::GetFd();
    if (Begin(ciFd)) ffd = FdOfType(fResistorType, fNBores);
    return ffd;
}

Extended tResistor::ElementValue(int32_t Item, Extended& Field, Extended Unknown,
                                 Extended (*OfBores)(Extended NBores)) {
    // A valve keeps the stored value untouched. An element of unknown type gets the constant
    // Unknown, the others the function of the bore count; so St is 0.2 for an unknown type and
    // tOrificePlate::St of the count for a silencer.
    if (fResistorType != rtValve && Begin(Item)) {
        try {
            Field = fResistorType == rtUnknown ? Unknown : OfBores(BoreCount());
        } catch (const std::exception&) {
            Field = NA();
        }
    }
    return Field;
}

Extended tResistor::Getrw() {
    return ElementValue(ciRw, frw, 1, tOrificePlate::Calculaterw);
}

Extended tResistor::GetSt() {
    return ElementValue(ciSt, fSt, 0.2L, tOrificePlate::St);
}

Extended tResistor::GetAeta() {
    return ElementValue(ciAeta, fAeta, -4, tOrificePlate::AetaGas);
}

Extended tResistor::GetAetaL() {
    return ElementValue(ciAetaL, fAetaL, -4, tOrificePlate::AetaLiq);
}

Extended tResistor::xFzAt6bar() {
    const Extended zy = GetZy(), p1 = GetP1();
    // With p1 = 12 the factor is 2^0.125 = 1.09, so an xFz of 0.3 becomes about 0.327. Without a
    // positive inlet pressure the value is returned unscaled.
    if (IsAvail(zy) && IsAvail(p1) && p1 > 0) return zy * std::pow(p1 / 6, 0.125L);
    return zy;
}

Extended tResistor::GetfSizing() {
    if (Begin(ciFSizing)) {
        const Extended kv = GetKv(), p2 = GetP2();
        CalculateFSizing(ffSizing, GetQm(), kv, ft1, GetP1(), p2);
    }
    return ffSizing;
}

// Solves P1 · (P1 − p2) = (qm/kv)² · (t1 + tn) / fSizing for the inlet pressure. Without a Kv the
// element is taken as free of loss and P1 equals p2; if another input is missing, or fSizing or kv
// is not above 0, P1 is undefined.
void tResistor::EstimateP1(Extended& P1, Extended qm, Extended kv, Extended t1, Extended p2,
                           Extended fSizing) {
    if (!IsAvail(kv)) {
        P1 = p2;
        return;
    }
    P1 = NA();
    if (!AreAvail({qm, t1, p2, fSizing}) || !(fSizing > 0) || !(kv > 0)) return;
    const Extended q = qm / kv;
    const Extended r = q * q * (t1 + uWSConst::cPhysics.tn) / fSizing + p2 * p2 / 4;
    if (!(r >= 0)) return;
    // The larger root of the quadratic. If the right side is 6 and p2 = 1, then r = 6.25 and P1 =
    // 0.5 + 2.5 = 3, and indeed 3 · (3 − 1) = 6.
    const Extended root = p2 / 2 + std::sqrt(r);
    if (std::isfinite(root)) P1 = root;
}

// ---------------------------------------------------------------------------------------------
// Pressure drops

Extended tResistor::GetDp() {
    if (fResistorType == rtValve) return tControlValve::GetDp();
    // A read from inside its own calculation (the Reynolds number needs Kv,
    // Kv the pressure drop) sees the value of the current pass.
    if (!FCalcSet.GetValid(ciDp) && !fCalculatingDp) {
        const QScopedValueRollback<bool> guard(fCalculatingDp, true);
        // Marked valid and guarded as well: validity alone would not do, because the reads below
        // can make ciDp stale again while it is being worked out. The rollback clears the flag on
        // an exception too.
        FCalcSet.MakeValid(ciDp);
        const Extended old = fdp;
        const Extended p1 = GetP1(), p2 = GetP2();
        if (fPhase == phLiquid) {
            PressureDrop(fdp, fdpTurbulent, fPhase, fsUndefined, ftUndefined, p1, p2, NA(), NA(),
                         NA(), fViscosityNorm, false, fEqValveType, fTrimType, GetnStages());
        } else {
            // These are read for a gas only. The liquid call passes them undefined and so does not
            // enter the loop from the Reynolds number to Kv and back.
            const Extended fk = Getfk(), Re = GetRe(), xt = GetXT();
            PressureDrop(fdp, fdpTurbulent, fPhase, fsUndefined, ftUndefined, p1, p2, fk, Re, xt,
                         fViscosityNorm, false, fEqValveType, fTrimType, GetnStages());
        }
        // Dependents go stale only when the drop really moved, so a repeated calculation with the
        // same outcome does not set off another round.
        if (Differs(old, fdp)) FCalcSet.MarkDependendParametersAsNotValid(ciDp);
    }
    return fdp;
}

Extended tResistor::GetDpX() {
    if (fResistorType == rtValve) return tControlValve::GetDpX();
    if (!FCalcSet.GetValid(ciDpX)) {
        FCalcSet.MakeValid(ciDpX);
        const Extended old = fdpx;
        const Extended dpc = GetDpc(), dp = GetDp();
        // The drop that counts is capped at the critical one: dp = 5 and dpc = 3 give 3. If either
        // is undefined the result is too.
        fdpx = AreAvail({dpc, dp}) ? std::min(dp, dpc) : NA();
        if (Differs(old, fdpx)) FCalcSet.MarkDependendParametersAsNotValid(ciDpX);
    }
    return fdpx;
}

Extended tResistor::GetRhoX() {
    if (fResistorType == rtValve) return tControlValve::GetRhoX();
    if (!FCalcSet.GetValid(ciRhoX)) {
        FCalcSet.MakeValid(ciRhoX);
        frhox = frho1;
    }
    return frhox;
}

// ---------------------------------------------------------------------------------------------
// Orifice-engine runs

bool tResistor::RunOrifice(teRun Run, tOrificeRun& R) {
    // Shared by the three designs. Run names the unknown: runD the bore of a single hole, runN the
    // number of bores of given diameter, runP2 the outlet pressure of a given geometry. R carries
    // the known geometry in and the results out; false means that an input was missing and that
    // the value sought and the coefficients are undefined.
    const Extended p1 = GetP1(), qm = GetQm();
    const Extended p2 = Run == runP2 ? NA() : GetP2();
    if (!AreAvail({ft1, p1, frho1, qm}) || (Run != runP2 && !IsAvail(p2)) ||
        (Run == runP2 && !IsAvail(R.dRes))) {
        // The given part of the geometry survives a failed run; the value sought goes undefined.
        // Kv in R is left as it came in.
        R.NBores = Run == runN ? NA() : R.NBores;
        R.dRes = Run == runD ? NA() : R.dRes;
        R.p2 = NA();
        R.Fl2 = R.xFz = R.xT = R.Fd = R.eMinRes = NA();
        return false;
    }
    // The noise of the element rates a choked gas flow.
    const Extended la = GetLARes(), pver = GetPVerRes();
    const teRegime regime = GetRegime();

    // Configured only after the noise reads above: those can lead through GetDNcalc and GetDRes to
    // another run on this same object, which would overwrite settings already made. From here to
    // the results the settings have to form one uninterrupted set.
    tOrificePlate& o = *fOrificePlate;
    const bool single = Run == runD || (Run == runP2 && fResistorType == rtSingleHole);
    o.SetApproach(apIEC);
    o.SetOPType(single ? otSingleHole : otSilencer);
    o.SetBoreType(fBoreType);
    o.SetSafetyRelevant(fSafetyRelevant);
    o.SetTheoreticaldpc(FTheoreticaldpc);
    o.SetCanCalc(Run == runD ? dcD : Run == runN ? dcN : dcDp);
    o.SetAlphaKnown(false);
    o.SetCKnown(false);
    // The quantity a run looks for is not handed in: the count in runN, the bore in runD, the
    // pressure drop in runP2.
    if (Run != runN) o.SetnBores(single ? 1 : R.NBores);
    if (Run != runD) o.SetD(R.dRes);
    o.SetPhase(fPhase);
    o.SetEPlate(feRes);
    o.SeteCyl(feCyl);
    o.SetRegime(regime);
    o.SetPVer(pver);
    o.SetLa(la);
    o.SetT(ft1);
    o.SetP(p1);
    if (Run != runP2) o.SetDp(p1 - p2);
    o.SetPv(fpv1);
    o.SetQm(qm);
    o.SetEta(feta1);
    o.SetRho(frho1);
    o.SetRho2(frho2);
    o.Setcf(UBasicCalculation::SoundVelocityOfGas(fkappa1, p1, frho1));
    o.SetKappa(fkappa1);
    o.Setz1(fz1);
    o.SetCStar(IsAvail(fCStar) ? fCStar : uDataSubstances::CalculateCStar(fkappa1, fz1));
    o.Setpc(fpc);
    o.SetDi(fDNV);
    o.SettP(ftp);
    // The stored fields are passed, not the getters, which could start a calculation in the middle
    // of the setup. The second argument tells whether the value was overruled.
    o.SetFl2(ffl2, FCalcSet.GetIsOverruled(ciFl2));
    o.SetXTV(fxt, FCalcSet.GetIsOverruled(ciXt));
    o.SetxFz(fzy, FCalcSet.GetIsOverruled(ciZy));
    // The engine object outlives the run, so what this element does not supply is set undefined
    // explicitly.
    o.Setpvl(NA());
    o.SetAlphaLin(NA());
    o.SetdpMax(NA());
    o.SetAlphaLinRes(NA());
    o.SetRp02Res(fRp02);
    o.SetRp10Res(fRp10);
    o.SetStMaxRes(fStMax);
    o.SetEMRes(fEM);

    switch (Run) {
    case runD:
        R.dRes = o.GetD();
        break;
    case runN:
        R.NBores = o.GetnBores();
        break;
    case runP2: {
        // R.kv is filled in this mode alone, so GetP2 gets both results from one run. With p1 = 10
        // and a drop of 4 the outlet is 6.
        const Extended dp = o.GetDp();
        R.p2 = AreAvail({p1, dp}) ? p1 - dp : NA();
        R.kv = o.GetKv();
        break;
    }
    }
    R.eMinRes = o.GetsMinAct();
    R.Fd = o.GetFdV();
    R.Fl2 = o.GetFl2();
    R.xFz = o.GetxFz();
    R.xT = o.GetXTV();
    R.FlowState = o.GetFlowState();
    return true;
}

void tResistor::CalculatedRes(tOrificeRun& R) {
    R.NBores = 1;
    RunOrifice(runD, R);
}

void tResistor::CalculateNBores(tOrificeRun& R) {
    RunOrifice(runN, R);
}

void tResistor::CalculateP2(tOrificeRun& R) {
    RunOrifice(runP2, R);
}

tResistor::tOrificeRun tResistor::CurrentRun() const {
    // Reads fields, not getters, so taking a start state triggers no calculation.
    return {.dRes = fdRes,
            .NBores = fNBores,
            .p2 = fp2,
            .kv = fkv,
            .Fl2 = ffl2,
            .xFz = fzy,
            .xT = fxt,
            .Fd = ffd,
            .eMinRes = feMinRes};
}

tResistor::tOrificeRun tResistor::GeometryRun() {
    tOrificeRun r = CurrentRun();
    // Runs the design of the type even for a fixed element. The bore or count it yields stays in
    // the returned record; GetFlowState and GeteMinRes take the thickness and flow state from it,
    // and GetFlowState xFz as well.
    if (fResistorType == rtSingleHole)
        CalculatedRes(r);
    else
        CalculateNBores(r);
    return r;
}

void tResistor::TakeCoefficients(const tOrificeRun& R) {
    // Overruled values are kept. The fields are written directly, without a change notice; the
    // callers see to validity themselves, and the design loops announce just the geometry value
    // through its setter.
    if (!FCalcSet.GetIsOverruled(ciFd)) ffd = R.Fd;
    if (!FCalcSet.GetIsOverruled(ciFl2)) ffl2 = R.Fl2;
    if (!FCalcSet.GetIsOverruled(ciZy)) fzy = R.xFz;
    if (!FCalcSet.GetIsOverruled(ciXt)) fxt = R.xT;
    // A perforated plug has no plate thickness of its own.
    feMinRes = fResistorType == rtPerforatedPlug ? NA() : R.eMinRes;
    fFlowState = R.FlowState;
}

// ---------------------------------------------------------------------------------------------
// Designs and recalculation

Extended tResistor::GetDRes() {
    // The bore is designed for a single hole that is not fixed and runs with ccKv; otherwise, or
    // while the item is still valid, the stored bore is returned.
    if (fResistorType != rtSingleHole || fFixed || fCanCalc != ccKv || FCalcSet.GetValid(ciDRes))
        return fdRes;
    // A first guess for formulas that need a bore before the first run is through, half the pipe:
    // 50 for a pipe of 100.
    if (!IsAvail(fdRes) && IsAvail(fDNV) && fDNV > 0) fdRes = fDNV / 2;
    fConverged = false;
    try {
        for (int pass = 0; pass < cMaxPasses && !FCalcSet.GetValid(ciDRes); ++pass) {
            FCalcSet.MakeValid(ciDRes);
            tOrificeRun r = CurrentRun();
            CalculatedRes(r);
            TakeCoefficients(r);
            // These marks have to precede SetdRes. A bore that moved makes FL² and through it
            // ciDRes stale again, which asks for another pass; marking afterwards would wipe that
            // out and end the loop after one pass.
            for (int32_t item :
                 std::initializer_list<int32_t>{ciEMinRes, ciDRes, ciFl2, ciZy, ciXt, ciFlowState})
                FCalcSet.MakeValid(item);
            SetdRes(r.dRes);
        }
        // Still stale here means the last pass moved the bore. The item is marked valid all the
        // same, so an unsettled bore is kept and reported by fConverged, instead of the next read
        // starting the passes again.
        fConverged = FCalcSet.GetValid(ciDRes);
        FCalcSet.MakeValid(ciDRes);
    } catch (const std::exception&) {
        // A failed design takes the coefficients with it, since they belong to the bore. Marking
        // the item valid stops a retry until an input changes.
        fdRes = feMinRes = ffl2 = fzy = fxt = NA();
        fFlowState = fsUndefined;
        FCalcSet.MakeValid(ciDRes);
    }
    return fdRes;
}

Extended tResistor::GetNBores() {
    // Mirrors GetDRes for the silencer types. The extra flag fIterateN returns the present count
    // to reads that come from inside the loop, even after SetNBores has made the item stale.
    if (!IsSilencer(fResistorType) || fFixed || fCanCalc != ccKv || fIterateN ||
        FCalcSet.GetValid(ciNBores))
        return fNBores;
    const QScopedValueRollback<bool> guard(fIterateN, true);
    fConverged = false;
    try {
        // A changed count changes FL², and through it the count again.
        for (int pass = 0; pass < cMaxPasses && !FCalcSet.GetValid(ciNBores); ++pass) {
            FCalcSet.MakeValid(ciNBores);
            tOrificeRun r = CurrentRun();
            CalculateNBores(r);
            TakeCoefficients(r);
            for (int32_t item :
                 std::initializer_list<int32_t>{ciEMinRes, ciNBores, ciFl2, ciZy, ciXt})
                FCalcSet.MakeValid(item);
            SetNBores(r.NBores);
        }
        fConverged = FCalcSet.GetValid(ciNBores);
        FCalcSet.MakeValid(ciNBores);
    } catch (const std::exception&) {
        fNBores = feMinRes = ffl2 = fzy = fxt = NA();
        fFlowState = fsUndefined;
        FCalcSet.MakeValid(ciNBores);
    }
    return fNBores;
}

Extended tResistor::GetP2() {
    // Calculates the outlet pressure for an element run with ccP2, whose geometry is given; for a
    // valve or another target the base engine answers. During the run ciP2 is already valid, so a
    // nested read does not start a second one.
    if (fResistorType == rtValve || fCanCalc != ccP2 || FCalcSet.GetValid(ciP2))
        return tControlValve::GetP2();
    FCalcSet.MakeValid(ciP2);
    const Extended oldP2 = fp2, oldKv = fkv;
    // The geometry is given: the designs run only with ccKv.
    tOrificeRun r = CurrentRun();
    try {
        CalculateP2(r);
    } catch (const std::exception&) {
        r.p2 = NA();
    }
    // Both are taken from r directly; when the run lacked an input, Kv keeps its earlier value
    // while p2 is undefined.
    fp2 = r.p2;
    fkv = r.kv;
    TakeCoefficients(r);
    // What was worked out from the earlier outlet pressure follows the new one.
    if (Differs(oldP2, fp2)) FCalcSet.MarkDependendParametersAsNotValid(ciP2);
    if (Differs(oldKv, fkv)) FCalcSet.MarkDependendParametersAsNotValid(ciKv);
    // The marking above may have hit items this run has just supplied, so they are declared valid
    // afterwards, not before.
    for (int32_t item :
         std::initializer_list<int32_t>{ciEMinRes, ciP2, ciFl2, ciZy, ciXt, ciFlowState})
        FCalcSet.MakeValid(item);
    // A drop larger than the inlet pressure gives no usable outlet: p1 = 3 and a drop of 4 would
    // mean −1.
    if (IsAvail(fp2) && !(fp2 > 0)) fp2 = NA();
    return fp2;
}

Extended tResistor::GetKv() {
    // With ccP2, Kv is a by-product of the outlet pressure run, so GetP2 has to bring it up to
    // date first. In the other case the base engine calculates it, and fIterateKv answers reads
    // from within that calculation with the present value.
    if (fResistorType != rtValve && fCanCalc == ccP2) {
        GetP2();
        return fkv;
    }
    if (fIterateKv) return fkv;
    const QScopedValueRollback<bool> guard(fIterateKv, true);
    SetClearKvIfTooBigForQm(fResistorType == rtValve);
    return tControlValve::GetKv();
}

TECVFlowState tResistor::GetFlowState() {
    if (fResistorType != rtSingleHole && !IsSilencer(fResistorType))
        return tControlValve::GetFlowState();
    if (!FCalcSet.GetValid(ciFlowState)) {
        FCalcSet.MakeValid(ciFlowState);
        try {
            const tOrificeRun r = GeometryRun();
            // The run also yields xFz and the plate thickness. ciEMinRes is therefore marked valid
            // below and GeteMinRes needs no run of its own.
            if (!FCalcSet.GetIsOverruled(ciZy)) fzy = r.xFz;
            feMinRes = fResistorType == rtPerforatedPlug ? NA() : r.eMinRes;
            fFlowState = r.FlowState;
        } catch (const std::exception&) {
            fFlowState = fsUndefined;
        }
        FCalcSet.MakeValid(ciEMinRes);
        FCalcSet.MakeValid(ciFlowState);
    }
    return fFlowState;
}

void tResistor::RefreshFlowState() {
    FCalcSet.MakeInvalid(ciFlowState);
    GetFlowState();
}

Extended tResistor::GeteMinRes() {
    if (FCalcSet.GetValid(ciEMinRes)) return feMinRes;
    FCalcSet.MakeValid(ciEMinRes);
    const teResistorType t = fResistorType;
    if (t != rtSingleHole && t != rtSilencerDirect && t != rtSilencerIndirect) {
        feMinRes = NA();
        return feMinRes;
    }
    try {
        // Counterpart to GetFlowState: this run settles the flow state as well, so whichever of
        // the two is read first spares the other its run.
        const tOrificeRun r = GeometryRun();
        feMinRes = r.eMinRes;
        fFlowState = r.FlowState;
    } catch (const std::exception&) {
        feMinRes = NA();
    }
    FCalcSet.MakeValid(ciEMinRes);
    FCalcSet.MakeValid(ciFlowState);
    return feMinRes;
}

// ---------------------------------------------------------------------------------------------
// Nominal size and pitch

void tResistor::CalculateDNandA() {
    // Marked valid before and after. Before, because GetDRes and GetNBores can lead into the noise
    // calculation, which asks for GetDNcalc again; after, because the setters on that way can make
    // the three items stale once more.
    for (int32_t item : std::initializer_list<int32_t>{ciARes, ciDNRes, ciDNcalc})
        FCalcSet.MakeValid(item);
    try {
        Extended dnRes = NA(), aRes = fARes, dnCalc = NA();
        tOrificePlate::CalculateDNandA(dnRes, aRes, dnCalc, GetDRes(), GetNBores(), fResistorType,
                                       fAResOverruled, fDNUnit);
        // The noise calculation gives the size of the other types.
        if (IsSilencer(fResistorType)) fDNRes = dnRes;
        fARes = aRes;
        // Goes through the setter because the noise rule lists ciDNcalc: a changed size has to
        // make the level stale.
        SetDNcalc(dnCalc);
    } catch (const std::exception&) {
        fARes = fDNRes = fDNcalc = NA();
    }
    for (int32_t item : std::initializer_list<int32_t>{ciARes, ciDNRes, ciDNcalc})
        FCalcSet.MakeValid(item);
}

Extended tResistor::GetDNRes() {
    // The three size getters share one calculation. For a fixed element the stored sizes are
    // returned as they are.
    if (!fFixed && !FCalcSet.GetValid(ciDNRes)) CalculateDNandA();
    return fDNRes;
}

Extended tResistor::GetDNcalc() {
    if (!fFixed && !FCalcSet.GetValid(ciDNcalc)) CalculateDNandA();
    return fDNcalc;
}

Extended tResistor::GetARes() {
    if (!fFixed && !FCalcSet.GetValid(ciARes)) CalculateDNandA();
    return fARes;
}

// ---------------------------------------------------------------------------------------------
// Noise

TCMCustomNoisePrediction* tResistor::GetCMSound() const {
    // Creates a noise module on first need for its phase and keeps it, so switching between liquid
    // and gas does not build it anew. The caller gets a pointer to an object that stays owned
    // here.
    if (fPhase == phLiquid) {
        if (!fCMSoundLiq) {
            auto liq = std::make_unique<tCMIEC2003>();
            liq->NoiseNormLiquid()->SetSwitchStatus(nnlIEC2015);
            fCMSoundLiq = std::move(liq);
        }
        return fCMSoundLiq.get();
    }
    if (!fCMSoundGas) {
        auto gas = std::make_unique<TCMIsa89>();
        gas->NoiseNormGas()->SetSwitchStatus(nngIEC2010);
        fCMSoundGas = std::move(gas);
    }
    return fCMSoundGas.get();
}

// Called at the start of CalculateLA, so that an early return there leaves undefined levels and
// not those of an earlier state.
void tResistor::ClearNoise() {
    fLARes = fMaRes = fPVerRes = flpi = NA();
    fDNSug10 = fDNSug07 = fDNSug03 = fDNSugX = NA();
    tSpectrum::ClearValues(flpif);
    tSpectrum::ClearValues(ftlf);
    tSpectrum::ClearValues(flpaef);
    fLpi_fi = fTL_fi = fLpe_fi = BasicDecl::cClearfi;
}

void tResistor::NoiseValid() {
    // A single item, ciRegime, vouches for the noise results as a whole. It is marked valid before
    // the calculation because gathering the inputs can lead through GetDNcalc and an orifice run
    // back to GetLARes. fCalculatingLA turns away reads from within the later part; they get what
    // is stored so far.
    if (FCalcSet.GetValid(ciRegime) || fCalculatingLA) return;
    FCalcSet.MakeValid(ciRegime);
    try {
        CalculateLA(GetCMSound());
    } catch (const std::exception&) {
        fLARes = fPVerRes = fMaRes = NA();
        fDNSug10 = fDNSug07 = fDNSug03 = fDNSugX = NA();
        fRegime = reUndef;
    }
}

// This getter and those after it down to TL_fi first let NoiseValid refresh the whole set and then
// return their own stored part, so a series of reads costs one calculation.
Extended tResistor::GetLARes() {
    NoiseValid();
    return fLARes;
}
Extended tResistor::GetPVerRes() {
    NoiseValid();
    return fPVerRes;
}
Extended tResistor::GetMaRes() {
    NoiseValid();
    return fMaRes;
}
Extended tResistor::GetDNSug10() {
    NoiseValid();
    return fDNSug10;
}
Extended tResistor::GetDNSug07() {
    NoiseValid();
    return fDNSug07;
}
Extended tResistor::GetDNSug03() {
    NoiseValid();
    return fDNSug03;
}
Extended tResistor::GetDNSugX() {
    NoiseValid();
    return fDNSugX;
}
Extended tResistor::GetlpiRes() {
    NoiseValid();
    return flpi;
}
const tSpectrumValues& tResistor::lpif() {
    NoiseValid();
    return flpif;
}
const tSpectrumValues& tResistor::tlf() {
    NoiseValid();
    return ftlf;
}
const tSpectrumValues& tResistor::lpaef() {
    NoiseValid();
    return flpaef;
}
const tTerzBand& tResistor::Lpe_fi() {
    NoiseValid();
    return fLpe_fi;
}
const tTerzBand& tResistor::Lpi_fi() {
    NoiseValid();
    return fLpi_fi;
}
const tTerzBand& tResistor::TL_fi() {
    NoiseValid();
    return fTL_fi;
}

teRegime tResistor::GetRegime() {
    if (fResistorType == rtValve) return tControlValve::GetRegime();
    // A stale regime is not worked out for a liquid, for which CalculateLA sets reUndef anyway,
    // nor while the bore is unknown.
    if (!FCalcSet.GetValid(ciRegime) && (fPhase == phLiquid || !IsAvail(fdRes))) return reUndef;
    NoiseValid();
    return fRegime;
}

void tResistor::CalculateLA(TCMCustomNoisePrediction* CMSound) {
    ClearNoise();
    const Extended qm = GetQm(), kv = GetKv(), p1 = GetP1(), p2 = GetP2();
    if (!AreAvail({qm, kv, p1, p2})) return;
    if (!CMSound) return;

    // The element's inputs are gathered before the module is touched; the
    // module is calculated only once they are all set.
    const Extended x = GetX(), zy = GetZy(), fl2 = GetFl2(), fd = GetFd();
    const Extended rw = Getrw(), aeta = GetAeta(), aetaL = GetAetaL(), st = GetSt();
    // Needed for a gas alone, where the second run may use it as the valve size. This read can
    // itself start the design of the bore or the bore count.
    const Extended dnCalc = fPhase != phLiquid ? GetDNcalc() : NA();
    // Set after the inputs are gathered and held to the end: SetNBores and SetDNRes below announce
    // changes, and a listener reading the level in response must not start a second calculation.
    const QScopedValueRollback<bool> guard(fCalculatingLA, true);

    TCMCustomNoisePrediction& m = *CMSound;
    m.SetActive(false);
    m.Phase()->SetSwitchStatus(fPhase);
    m.ValveDN()->ChangeUnit(fDNUnit, true);
    m.LowNoiseDesign()->SetSwitchStatus(0);
    m.LowNoise()->SetText(QString());
    m.UseLNCorrection()->SetSwitchStatus(cbUnchecked);
    m.x()->SetValue(x);
    m.qm()->SetValue(qm);
    m.kv()->SetValue(kv);
    m.p1()->SetValue(p1);
    m.p2()->SetValue(p2);
    m.t1()->SetValue(ft1);
    m.rho1()->SetValue(frho1);
    m.rho2v()->SetValue(NA());
    m.pv1()->SetValue(fpv1);
    m.rhoN()->SetValue(NA());
    m.kappa1()->SetValue(fkappa1);
    m.dLaCo()->SetValue(NA());
    m.zy()->SetValue(zy);
    m.fl2()->SetValue(fl2);
    m.Cf2()->SetValue(UBasicCalculation::SoundVelocityOfGas(fkappa1, p1, frho1));
    m.StartEdit();
    // Pairs StartEdit with EndEdit on every way out, also when Calculate or the throw at the end
    // leaves the method early.
    struct TEndEdit {
        TCMCustomNoisePrediction& m;
        ~TEndEdit() { m.EndEdit(); }
    } endEdit{m};

    // Equivalent diameter and nominal size of the element.
    Extended d0 = NA(), valveDN = NA();
    switch (fResistorType) {
    case rtValve:
        d0 = valveDN = fDNV;
        SetDNRes(fDNV);
        break;
    case rtSingleHole:
        d0 = fdRes;
        valveDN = fDNV;
        SetNBores(1);
        SetDNRes(fDNV);
        break;
    case rtSilencerDirect:
    case rtSilencerIndirect:
    case rtPerforatedPlug:
        // The one bore with the same area as all bores together: 16 bores of 5 give 4 · 5 = 20.
        d0 = AreAvail({fNBores, fdRes}) && fNBores >= 0 ? std::sqrt(fNBores) * fdRes : NA();
        valveDN = fDNV;
        break;
    case rtInjectionNozzle:
        // A quarter of the pipe, so 25 for a pipe of 100. The coefficients of the nozzle use
        // cNozzleBore instead.
        d0 = IsAvail(fDN2) ? fDN2 / 4 : NA();
        valveDN = fDN2;
        SetNBores(1);
        SetDNRes(fDN2);
        break;
    case rtUnknown:
        break;
    }
    if (fResistorType != rtUnknown) m.ValveDN()->SetValue(valveDN);
    m.DiP()->SetValue(fDN2);

    Extended dLa = 0;
    if (auto* gas = dynamic_cast<TCMIsa89*>(&m)) {
        gas->tP()->SetValue(ftp);
        gas->cPipe()->SetValue(fcM);
        gas->rhoP()->SetValue(frhoM);
        gas->fd()->SetValue(fd);
        gas->Aeta()->SetValue(aeta);
        gas->Stp()->SetValue(st);
        gas->SugMa()->SetValue(fMaSug);
        gas->Calculate();
        // Suggested sizes, Mach number and power are those of the pipe size.
        fDNSug10 = gas->DNSug10()->GetValue();
        fDNSug07 = gas->DNSug07()->GetValue();
        fDNSug03 = gas->DNSug03()->GetValue();
        fDNSugX = gas->DNSugX()->GetValue();
        const int32_t regime = gas->Regime()->GetSwitchStatus();
        // A status outside the enum's range becomes reUndef rather than an invalid teRegime.
        fRegime = regime >= reUndef && regime <= re5 ? teRegime(regime) : reUndef;
        fMaRes = gas->MaDN()->GetValue();
        fPVerRes = gas->PVer()->GetValue();
        // The level of the element's own acoustic ratio and bored size.
        bool again = Differs(gas->rw()->GetValue(), rw);
        gas->rw()->SetValue(rw);
        // With a calculated size of 80 in a pipe of 100 the module runs again with 80; at 100 or
        // above it does not on this account.
        if (IsAvail(dnCalc) && IsAvail(valveDN) && dnCalc < valveDN) {
            gas->ValveDN()->SetValue(dnCalc);
            again = true;
        }
        // The figures taken above belong to the first run. Level and spectra are read after this
        // one, so the order of the reads must stay.
        if (again) gas->Calculate();
        flpi = gas->Lpi()->GetValue();
        flpif = {gas->Lwi0500()->GetValue(), gas->Lwi1000()->GetValue(), gas->Lwi2000()->GetValue(),
                 gas->Lwi4000()->GetValue(), gas->Lwi8000()->GetValue()};
        ftlf = {gas->Rr0500()->GetValue(), gas->Rr1000()->GetValue(), gas->Rr2000()->GetValue(),
                gas->Rr4000()->GetValue(), gas->Rr8000()->GetValue()};
        flpaef = {gas->LpAa0500()->GetValue(), gas->LpAa1000()->GetValue(),
                  gas->LpAa2000()->GetValue(), gas->LpAa4000()->GetValue(),
                  gas->LpAa8000()->GetValue()};
    } else if (auto* liq = dynamic_cast<tCMIEC2003*>(&m)) {
        liq->Stp()->SetInputState(isCalculated);
        liq->d0()->SetValue(d0);
        liq->tP()->SetValue(ftp);
        liq->cPipe()->SetValue(fcM);
        liq->rhoP()->SetValue(frhoM);
        liq->fd()->SetValue(fd);
        liq->pc()->SetValue(fpc);
        liq->rw()->SetValue(rw);
        liq->AEta()->SetValue(aetaL);
        liq->cf1()->SetValue(fcF);
        liq->Calculate();
        fRegime = reUndef;
        fPVerRes = liq->PVer()->GetValue();
        // A silencer plate damps the liquid noise by a level of its own.
        dLa = IsSilencer(fResistorType) ? -tOrificePlate::dLASilencer(fdRes, fNRes, fNBores, fPhase)
                                        : Extended(0);
        flpi = liq->Lpi()->GetValue();
        flpif = {liq->Lpi0500()->GetValue(), liq->Lpi1000()->GetValue(), liq->Lpi2000()->GetValue(),
                 liq->Lpi4000()->GetValue(), liq->Lpi8000()->GetValue()};
        ftlf = {liq->Rr0500()->GetValue(), liq->Rr1000()->GetValue(), liq->Rr2000()->GetValue(),
                liq->Rr4000()->GetValue(), liq->Rr8000()->GetValue()};
        // These octave levels get the same deduction as the total level: with dLa = −5 a band of
        // 80 becomes 75. An undefined level stays undefined.
        const auto damped = [dLa](Extended L) { return AreAvail({L, dLa}) ? L + dLa : NA(); };
        flpaef = {damped(liq->LpAa0500()->GetValue()), damped(liq->LpAa1000()->GetValue()),
                  damped(liq->LpAa2000()->GetValue()), damped(liq->LpAa4000()->GetValue()),
                  damped(liq->LpAa8000()->GetValue())};
    } else {
        throw EFQInternal(
            QStringLiteral("Internal error: Incorrect resistor noise calculation standard"));
    }
    const Extended la = m.LpAa()->GetValue();
    fLARes = AreAvail({la, dLa}) ? la + dLa : NA();
    fLpe_fi = m.LpAa()->GetLpe_fi();
    fLpi_fi = m.LpAa()->GetLpi_fi();
    fTL_fi = m.LpAa()->GetTL_fi();
}

// ---------------------------------------------------------------------------------------------
// Stage record

void tResistor::FillRecord(tAResistor& Record) {
    // The noise first: it sets the sizes of valves, single holes and nozzles.
    const Extended la = GetLARes();
    const Extended lpi = GetlpiRes();
    // The outlet pressure comes before the sizes: with ccP2 its run supplies Kv and the
    // coefficients as well.
    const Extended p2 = GetP2(), kv = GetKv();
    const Extended dRes = GetDRes(), nB = GetNBores();
    const Extended fl2 = GetFl2(), fd = GetFd(), eMin = GeteMinRes();
    const Extended aRes = GetARes(), dnRes = GetDNRes(), dnCalc = GetDNcalc();
    const TECVFlowState state = GetFlowState();
    // In both branches nDN is passed back from the record itself: the pipe behind the stage is set
    // from outside and must survive the update.
    if (fPhase == phLiquid) {
        Record.SetValuesLiquid({.t1 = ft1,
                                .p1 = GetP1(),
                                .p2 = p2,
                                .pv1 = fpv1,
                                .pv2 = Getpv2(),
                                .kv = kv,
                                .rho1 = frho1,
                                .eta1 = feta1,
                                .la = la,
                                .lpi = lpi,
                                .xFz = GetZy(),
                                .FL2 = fl2,
                                .Fd = fd,
                                .nB = nB,
                                .dRes = dRes,
                                .nA = aRes,
                                .nDN = Record.fnDN,
                                .nDNRes = dnRes,
                                .nDNcalc = dnCalc,
                                .eMinRes = eMin,
                                .Flowstate = state});
    } else {
        Record.SetValuesGas({.t1 = ft1,
                             .p1 = GetP1(),
                             .p2 = p2,
                             .kv = kv,
                             .rho1 = frho1,
                             .eta1 = feta1,
                             .kappa1 = fkappa1,
                             .Z1 = fz1,
                             .rho2 = frho2,
                             .xT = GetXT(),
                             .FL2 = fl2,
                             .Fd = fd,
                             .ma = GetMaRes(),
                             .dnx = GetDNSugX(),
                             .dn03 = GetDNSug03(),
                             .dn07 = GetDNSug07(),
                             .dn10 = GetDNSug10(),
                             .la = la,
                             .lpi = lpi,
                             .nB = nB,
                             .dRes = dRes,
                             .nA = aRes,
                             .nDN = Record.fnDN,
                             .nDNRes = dnRes,
                             .nDNcalc = dnCalc,
                             .eMinRes = eMin,
                             .Regime = GetRegime(),
                             .Flowstate = state});
    }
    // The value structs above do not carry the spectra, so they are copied here; the five octave
    // bands need the index turned into a teHertz.
    for (std::size_t i = 0; i < Record.flpif.size(); ++i) {
        const auto hz = teHertz(i);
        Record.flpif[i] = flpif[hz];
        Record.ftlf[i] = ftlf[hz];
        Record.flpef[i] = flpaef[hz];
    }
    Record.flpi_fi = fLpi_fi;
    Record.ftl_fi = fTL_fi;
    Record.flpe_fi = fLpe_fi;
}
