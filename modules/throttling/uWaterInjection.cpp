/*
 * Works out the outlet temperature of a throttled medium and, where water is injected, how much
 * water the energy balance needs and which kind of injection fits. Setters store an input, mark it
 * changed in the calculation set and notify; getters work a result out when it is read and no
 * longer valid, pulling in the results it builds on. One run of CalculateT2 fills the outlet
 * values together: t2v, t2, t2Star, tv, dt and xFG. The engine fWater also stores the state of the
 * injection water, so a fluid name must be set before its pressure and temperature. The engine
 * fSteam is set to a new state by several calculations, which therefore set what they need just
 * before reading from it.
 */
#include "modules/throttling/uWaterInjection.h"

#include "base/declarations/MathUtil.h"
#include "base/procs/BasicProcDisplay.h"
#include "core/document/ResultsNotify.h"
#include "core/framework/CompCalcLinkParamKinds.h"
#include "core/substances/CDSSubstances.h"
#include "core/substances/CustomSCMSubstances.h"
#include "core/substances/uExtSubstances.h"

#include <algorithm>
#include <exception>

using BasicDecl::cDigits;
using MathUtil::AreAvail;
using MathUtil::EqualTemp;
using MathUtil::IsAvail;
using MathUtil::NA;
using MathUtil::Quot;

namespace {

bool VapourLike(TEPhase Phase) {
    return Phase == phVapour || Phase == phGas || Phase == phGasOp;
}

// The flow state a throttled liquid leaves with, as far as its outlet
// temperature goes: flashing when its inlet temperature reaches its boiling
// temperature at the outlet pressure, otherwise not, whatever the flow state
// says. That one reads the vapour pressure at the last outlet temperature,
// which a flashing outlet puts on its boiling line: once found, flashing held
// itself at a higher outlet pressure, and a gas leaving the liquid took the
// outlet to the liquid's boiling temperature.
TECVFlowState LiquidOutletState(Extended t1, Extended tv2, TECVFlowState FlowState) {
    // With either temperature missing nothing can be decided, so the given flow state stands.
    if (!AreAvail({t1, tv2})) return FlowState;
    // The comparison in 4 digits lets an inlet that sits on the boiling line but differs by
    // rounding count as flashing. With tv2 = 120, an inlet at 150 flashes and one at 90 does not.
    if (t1 >= tv2 || EqualTemp(t1, tv2, 4)) return fsFlashing;
    // A flashing state passed in is turned back to normal here, because the inlet is colder than
    // the boiling line; other states pass through unchanged.
    return FlowState == fsFlashing ? fsNormal : FlowState;
}

// The superheat over saturation; exactly 0 when both agree in 4 digits.
Extended Superheat(Extended t2v, Extended tv) {
    // The result is signed: t2v = 180 over tv = 151.8 gives 28.2, while a t2v below saturation
    // gives a negative superheat.
    if (!AreAvail({t2v, tv})) return NA();
    return EqualTemp(t2v, tv, 4) ? 0 : t2v - tv;
}

} // namespace

// Numbers start undefined, so a result read before its inputs are set comes out undefined and not
// as a plausible zero.
tWaterInjection::tWaterInjection(QObject* AOwner)
    : QObject(AOwner), fqm(NA()), fD2(NA()), fDiP(NA()), fp1(NA()), fu1(NA()), fu2(NA()), fp2(NA()),
      fp2v(NA()), fp2SC(NA()), ft1(NA()), fphi0(NA()), ft2v(NA()), ft2(NA()), ftv(NA()), fdt(NA()),
      fds(NA()), fqmwi(NA()), frho2Star(NA()), ft2Star(NA()), fxFG(NA()), fh1(NA()), fh2(NA()),
      fdhv2(NA()), fcp2(NA()), fkappa1(NA()), ftv2(NA()), fz1(NA()), fz2(NA()), fcf1(NA()) {
    TCalcSet& s = FCalcSet;
    // The first argument of a rule is the result, the list holds what it is worked out from. A
    // getter that starts using a further value needs that value in its list, or a change of it
    // leaves the old result standing.
    s.AddRule(ciIsPhaseOk, {ciPhase, ciSteamCooler, ciSubstanceType});
    s.AddRule(ciOutlet, {ciT1,
                         ciU1,
                         ciKappa1,
                         ciTv2,
                         ciZ2,
                         ciZ1,
                         ciCf1,
                         ciP2SC,
                         ciP2v,
                         ciH1,
                         ciCp2,
                         ciDhv2,
                         ciDt,
                         ciDs,
                         ciQm,
                         ciD2,
                         ciDiP,
                         ciIsPhaseOk,
                         ciSteamConverter,
                         ciT2notDtv,
                         ciPhase,
                         ciFlowState,
                         ciSubstanceType});
    s.AddRule(ciXFG,
              {ciP2, ciU1, ciKappa1, ciZ2, ciCf1, ciP2SC, ciP2v, ciH1, ciCp2, ciDhv2, ciDt,
               ciIsPhaseOk, ciSteamConverter, ciT2notDtv, ciPhase, ciFlowState, ciSubstanceType});
    // The outlet lists dt and ds, and both list the outlet. This is because the mode decides the
    // direction: t2v gives dt in wiT2, while dt gives t2v in wiDTv.
    for (int32_t item : {ciDt, ciDs})
        s.AddRule(item, {ciT1, ciU1, ciU2, ciP2SC, ciOutlet, ciIsPhaseOk, ciSteamConverter,
                         ciSteamCooler, ciT2notDtv});
    s.AddRule(ciH1, {ciT1, ciP1, ciIsPhaseOk, ciSteamCooler});
    s.AddRule(ciH2, {ciOutlet, ciP2SC, ciIsPhaseOk});
    s.AddRule(ciRho2Star, {ciOutlet, ciP2SC, ciIsPhaseOk});
    s.AddRule(ciQmwi,
              {ciQm, ciH1, ciH2, ciTwi, ciPwi, ciDs, ciU1, ciU2, ciCf1, ciIsPhaseOk, ciT2notDtv});
    s.AddRule(ciWIType, {ciQmwi, ciTwi, ciPwi, ciQm, ciOutlet, ciP1, ciP2SC, ciPhi0,
                         ciWIApplication, ciFlowState});
    s.AddRule(ciP2SC, {ciP2v, ciP2});
}

tWaterInjection::~tWaterInjection() {
    FreeEngines();
}

// The getters test these pointers for null to tell whether a medium is present, so they have to be
// cleared as well as freed.
void tWaterInjection::FreeEngines() {
    BasicClasses::FQFreeAndNil(fSteam);
    BasicClasses::FQFreeAndNil(fWater);
}

// ---- inputs ----------------------------------------------------------------------------

void tWaterInjection::DoOnResultsChange() {
    NotifyResultsGuarded(OnResultsChange, fActive, this);
}

void tWaterInjection::Changed(int32_t Item) {
    // The item is marked before the notification, so a handler that reads results at once gets
    // them for the new input.
    FCalcSet.HasChanged(Item);
    DoOnResultsChange();
}

void tWaterInjection::SetNumber(Extended& Field, Extended Value, int32_t Item) {
    // A value equal to the stored one within cDigits digits is dropped: the old value stays, no
    // result is invalidated and no notification goes out.
    if (MathUtil::Equal(Field, Value, cDigits())) return;
    Field = Value;
    Changed(Item);
}

void tWaterInjection::SetTemp(Extended& Field, Extended Value, int32_t Item) {
    if (EqualTemp(Field, Value, cDigits())) return;
    Field = Value;
    Changed(Item);
}

template <class T> void tWaterInjection::SetSwitch(T& Field, T Value, int32_t Item) {
    if (Field == Value) return;
    Field = Value;
    Changed(Item);
}

// Looks up an engine for the medium and gives the steam side a copy. The copy is needed because
// steam calculations move their engine to other temperatures and pressures, while fWater must keep
// twi and pwi.
void tWaterInjection::SetFluidName(const QString& Value) {
    // The name is kept even when the lookup fails, so setting the same name again does not repeat
    // the attempt.
    if (Value == fFluidName) return;
    fFluidName = Value;
    // The library of the medium tables stays out: the steam side needs an
    // engine of its own that can be copied.
    try {
        const teSubstanceType type = CDSSubstances::CDSSubstance()->CheckExtSubstances(
            Value, QString(), fWater, nullptr, true);
        if (fWater && BasicProc::SubstanceFromTable(type) && type != stAGA && type != stAir) {
            fWater->Copy(fSteam);
            return;
        }
    } catch (const std::exception&) {
    }
    // Reached after an exception and for a medium that is not accepted. Both engines go, and with
    // them the stored twi and pwi; enthalpies, density and water values then read as undefined.
    FreeEngines();
}

void tWaterInjection::SetPhase(TEPhase Value) {
    SetSwitch(fPhase, Value, ciPhase);
}
void tWaterInjection::SetFlowState(TECVFlowState Value) {
    SetSwitch(fFlowState, Value, ciFlowState);
}
void tWaterInjection::SetSubstanceType(teSubstanceType Value) {
    SetSwitch(fSubstanceType, Value, ciSubstanceType);
}
void tWaterInjection::SetSteamConverter(bool Value) {
    SetSwitch(fSteamConverter, Value, ciSteamConverter);
}
void tWaterInjection::SetSteamCooler(bool Value) {
    SetSwitch(fSteamCooler, Value, ciSteamCooler);
}
void tWaterInjection::SetWIApplication(teCvWIApplication Value) {
    SetSwitch(fWIApplication, Value, ciWIApplication);
}
void tWaterInjection::SetT2notDtv(teCvT2orDtv Value) {
    SetSwitch(fT2notDtv, Value, ciT2notDtv);
}
void tWaterInjection::Setqm(Extended Value) {
    SetNumber(fqm, Value, ciQm);
}
void tWaterInjection::SetD2(Extended Value) {
    SetNumber(fD2, Value, ciD2);
}
void tWaterInjection::SetDiP(Extended Value) {
    SetNumber(fDiP, Value, ciDiP);
}
void tWaterInjection::Setp1(Extended Value) {
    SetNumber(fp1, Value, ciP1);
}
void tWaterInjection::Setu1(Extended Value) {
    SetNumber(fu1, Value, ciU1);
}
void tWaterInjection::Setu2(Extended Value) {
    SetNumber(fu2, Value, ciU2);
}
void tWaterInjection::Setp2(Extended Value) {
    SetNumber(fp2, Value, ciP2);
}
void tWaterInjection::Setp2v(Extended Value) {
    SetNumber(fp2v, Value, ciP2v);
}
void tWaterInjection::Setphi0(Extended Value) {
    SetNumber(fphi0, Value, ciPhi0);
}
void tWaterInjection::Sett1(Extended Value) {
    SetTemp(ft1, Value, ciT1);
}
void tWaterInjection::Seth1(Extended Value) {
    SetNumber(fh1, Value, ciH1);
}
void tWaterInjection::Setdhv2(Extended Value) {
    SetNumber(fdhv2, Value, ciDhv2);
}
void tWaterInjection::Setcp2(Extended Value) {
    SetNumber(fcp2, Value, ciCp2);
}
void tWaterInjection::Setkappa1(Extended Value) {
    SetNumber(fkappa1, Value, ciKappa1);
}
void tWaterInjection::Settv2(Extended Value) {
    SetNumber(ftv2, Value, ciTv2);
}
void tWaterInjection::Setz1(Extended Value) {
    SetNumber(fz1, Value, ciZ1);
}
void tWaterInjection::Setz2(Extended Value) {
    SetNumber(fz2, Value, ciZ2);
}
void tWaterInjection::Setcf1(Extended Value) {
    SetNumber(fcf1, Value, ciCf1);
}

Extended tWaterInjection::Getpwi() {
    return fWater ? fWater->GetP() : NA();
}

void tWaterInjection::Setpwi(Extended Value) {
    // The engine is the only store for this pressure, so without one the value is dropped and has
    // to be set again once a medium is present. Settwi works the same way.
    if (!fWater || MathUtil::Equal(fWater->GetP(), Value, cDigits())) return;
    fWater->SetP(Value);
    Changed(ciPwi);
}

Extended tWaterInjection::Gettwi() {
    return fWater ? fWater->GetT() : NA();
}

void tWaterInjection::Settwi(Extended Value) {
    if (!fWater || EqualTemp(fWater->GetT(), Value, cDigits())) return;
    fWater->SetT(Value);
    Changed(ciTwi);
}

// The flag decides what the call means. Sett2v(180, true) fixes the outlet temperature at 180;
// Sett2v(0, false) ignores the 0, lifts the fixing and sends no notification.
void tWaterInjection::Sett2v(Extended Value, bool Overruled) {
    FCalcSet.SetIsOverruled(ciOutlet, Overruled);
    if (!Overruled || EqualTemp(ft2v, Value, cDigits())) return;
    ft2v = Value;
    Changed(ciOutlet);
}

// Besides being overruled, dt is the input of the mode wiDTv, where the outlet temperature follows
// as tv + dt.
void tWaterInjection::Setdt(Extended Value, bool Overruled) {
    FCalcSet.SetIsOverruled(ciDt, Overruled);
    if (!Overruled || MathUtil::Equal(fdt, Value, cDigits())) return;
    fdt = Value;
    Changed(ciDt);
}

// In the mode wiDh, ds is used as an outlet enthalpy: it enters the throttling calculation in
// place of h1 and the water balance in place of h2.
void tWaterInjection::Setds(Extended Value, bool Overruled) {
    FCalcSet.SetIsOverruled(ciDs, Overruled);
    if (!Overruled || MathUtil::Equal(fds, Value, cDigits())) return;
    fds = Value;
    Changed(ciDs);
}

// ---- the injection water ---------------------------------------------------------------

Extended tWaterInjection::Gettvwi() {
    // The boiling temperature, vapour pressure and enthalpy of the water are not kept in the
    // calculation set; each call asks the engine at its current state, and a failing engine counts
    // as undefined.
    if (!fWater) return NA();
    try {
        return fWater->GetTv();
    } catch (const std::exception&) {
        return NA();
    }
}

Extended tWaterInjection::Getpvwi() {
    if (!fWater) return NA();
    try {
        return fWater->GetPv();
    } catch (const std::exception&) {
        return NA();
    }
}

Extended tWaterInjection::Gethwi() {
    // An undefined enthalpy carries on: Calculateqmwi then gives no water flow and GetWIType gives
    // witUndefined.
    if (!fWater) return NA();
    try {
        // Water that has started to boil brings no defined enthalpy into the balance.
        return fWater->GetPhase() == cpLiquid ? fWater->GetH() : NA();
    } catch (const std::exception&) {
        return NA();
    }
}

// ---- results ---------------------------------------------------------------------------

Extended tWaterInjection::Getp2SC() {
    if (!FCalcSet.GetValid(ciP2SC)) {
        // The getters mark an item valid before working it out. A calculation that fails therefore
        // leaves its undefined result in place until an input changes, and is not tried again at
        // every read.
        FCalcSet.MakeValid(ciP2SC);
        // p2 takes precedence and p2v stands in when p2 is missing. In that case the two pressures
        // are exactly equal, which CalculateT2 uses to save a second throttling.
        fp2SC = IsAvail(fp2) ? fp2 : fp2v;
    }
    return fp2SC;
}

bool tWaterInjection::GetIsPhaseOk() {
    if (!FCalcSet.GetValid(ciIsPhaseOk)) {
        FCalcSet.MakeValid(ciIsPhaseOk);
        // A steam cooler throttles the water; every other valve the steam.
        const bool v = VapourLike(fPhase);
        // With phLiquid the answer is true for a steam cooler and false otherwise; with phGas it
        // is the reverse. A false answer leaves enthalpies worked out here, density and water flow
        // undefined.
        fIsPhaseOk = fSteamCooler ? !v : v;
    }
    return fIsPhaseOk;
}

Extended tWaterInjection::Geth1() {
    // Only for a steam cooler is h1 worked out, from t1 and p1, replacing a value entered by
    // Seth1. For other valves the entered value is returned as it stands.
    if (fSteamCooler && !FCalcSet.GetValid(ciH1)) {
        FCalcSet.MakeValid(ciH1);
        try {
            Calculateh(fh1, ft1, fp1, GetIsPhaseOk(), fSteam);
        } catch (const std::exception&) {
            fh1 = NA();
        }
    }
    return fh1;
}

Extended tWaterInjection::Geth2() {
    if (!FCalcSet.GetValid(ciH2)) {
        FCalcSet.MakeValid(ciH2);
        try {
            // Gett2v may itself start a run that moves fSteam to another pressure. As an argument
            // it is finished before Calculateh sets the engine, so the enthalpy belongs to t2v and
            // p2SC.
            Calculateh(fh2, Gett2v(), Getp2SC(), GetIsPhaseOk(), fSteam);
        } catch (const std::exception&) {
            fh2 = NA();
        }
    }
    return fh2;
}

Extended tWaterInjection::Getrho2Star() {
    if (!FCalcSet.GetValid(ciRho2Star)) {
        FCalcSet.MakeValid(ciRho2Star);
        try {
            // Uses t2, the temperature at p2SC, and not t2v, which belongs to the outlet after
            // injection.
            CalculateRho2(frho2Star, Gett2(), Getp2SC(), GetIsPhaseOk(), fSteam);
        } catch (const std::exception&) {
            frho2Star = NA();
        }
    }
    return frho2Star;
}

// The medium is found two levels up the QObject tree, as the parent of the owning module. Without
// an owner, or with a grandparent of another type, the result is null and no throttled temperature
// can be calculated.
TCustomSCMSubstances* tWaterInjection::Medium() const {
    QObject* module = parent();
    return module ? qobject_cast<TCustomSCMSubstances*>(module->parent()) : nullptr;
}

void tWaterInjection::RunT2(bool Given) {
    const tT2Inputs in{.t1 = ft1,
                       .p1 = fp1,
                       .p2SC = Getp2SC(),
                       .p2v = fp2v,
                       .h1 = Geth1(),
                       .u1 = fu1,
                       .cp2 = fcp2,
                       .dhv2 = fdhv2,
                       .qm = fqm,
                       .D2 = fD2,
                       .DiP = fDiP,
                       .kappa1 = fkappa1,
                       .cf1 = fcf1,
                       .z1 = fz1,
                       .z2 = fz2,
                       .tv2 = ftv2,
                       .ds = fds,
                       .Mode = fT2notDtv,
                       .IsPhaseOk = GetIsPhaseOk(),
                       .SteamDevice = SteamDevice(),
                       .Steam = fSteam,
                       .Medium = Medium(),
                       .Phase = fPhase,
                       .SubstanceType = fSubstanceType,
                       .FlowState = fFlowState,
                       .Given = Given};
    // ft2v and fdt go in by reference because they are input or result depending on the mode; the
    // other inputs travel in the structure.
    CalculateT2(in, ft2v, ft2, ft2Star, ftv, fdt, fxFG, fT2Approximated);
}

void tWaterInjection::CalculateT2(const tT2Inputs& In, Extended& t2v, Extended& t2,
                                  Extended& t2Star, Extended& tv, Extended& dt, Extended& xFG,
                                  bool& Approximated) {
    // These three are cleared at once so that the early exits leave them undefined. t2v and dt are
    // not, since either may be the value entered by the user.
    t2Star = NA();
    t2 = NA();
    xFG = NA();
    const bool liquid = In.Phase == phLiquid;
    const TECVFlowState state =
        liquid && !In.SteamDevice ? LiquidOutletState(In.t1, In.tv2, In.FlowState) : In.FlowState;
    // A throttled liquid without an inlet enthalpy counts only when it cools.
    const auto usable = [&](Extended t) {
        // For a liquid at t1 = 90 without h1, a result of 85 counts and one of 90 or 95 is
        // discarded. For other phases any available temperature counts.
        return IsAvail(t) && (t < In.t1 || !liquid || IsAvail(In.h1));
    };
    const bool given = In.Given && !In.SteamDevice;
    // Each call also writes xFG and Approximated, so after several calls they describe the last
    // one.
    const auto throttle = [&](Extended& t, Extended p, Extended h, Extended D) {
        In.Medium->CalculateT2(t, xFG, Approximated, In.p1, p, h, In.qm, In.u1, D, In.t1, In.kappa1,
                               In.cf1, In.z1, state, In.z2, In.cp2, In.dhv2, given, true);
    };

    // The medium gets its starting temperature through t. Working on a copy keeps an entered t2v
    // intact for the mode wiT2.
    Extended t = t2v;
    // A liquid without an inlet enthalpy can go on only when it flashes. If this block is skipped,
    // t2Star and t2 stay undefined.
    if (AreAvail({In.t1, In.p2v}) && In.Medium &&
        (!liquid || IsAvail(In.h1) || state == fsFlashing)) {
        try {
            const TModifyParameter* tcItem = In.Medium->Tc();
            const Extended tc = tcItem ? tcItem->GetValue() : NA();
            // A flashing liquid below its critical point starts on its boiling line.
            if (liquid && state == fsFlashing && IsAvail(In.tv2) && (In.t1 < tc || IsAvail(In.h1)))
                t = In.tv2;
            throttle(t, In.p2v, In.h1, In.D2);
            if (usable(t)) t2Star = t;
            // Exact equality is meant here: Getp2SC returns p2v itself when p2 is missing, and the
            // first result then serves for both pressures.
            if (In.p2SC == In.p2v) {
                t2 = t2Star;
            } else if (In.SteamDevice) {
                // With a separate outlet pressure a steam device takes the outlet temperature t2v
                // as it came in; other valves throttle a second time, to p2SC with the diameter
                // DiP.
                t2 = t2v;
            } else {
                throttle(t2, In.p2SC, In.h1, In.DiP);
            }
        } catch (const std::exception&) {
            // A medium that fails gives no throttled state.
            t = NA();
            t2Star = NA();
            t2 = NA();
            xFG = NA();
        }
    }

    if (In.SteamDevice) {
        // Leaving here does not touch t2v or dt, so an entered value survives a wrong phase or a
        // missing engine.
        if (!In.IsPhaseOk || !In.Steam || !IsAvail(In.p2SC)) return;
        try {
            // The boiling temperature is read for the pressure the engine holds, so p2SC has to be
            // set first.
            In.Steam->SetP(In.p2SC);
            const Extended saturation = In.Steam->GetTv();
            if (!IsAvail(saturation)) return;
            tv = saturation;
            // The mode says which value is known. With tv = 151.8, wiT2 turns t2v = 180 into dt =
            // 28.2, and wiDTv turns dt = 10 into t2v = 161.8.
            switch (In.Mode) {
            case wiT2:
                dt = Superheat(t2v, tv);
                break;
            case wiDTv:
                t2v = IsAvail(dt) ? tv + dt : NA();
                break;
            case wiDh:
                if (In.Medium)
                    throttle(t, In.p2v, In.ds, In.D2);
                else
                    t = NA();
                // Without a usable temperature for the enthalpy ds the outlet is put on
                // saturation, and the superheat below becomes exactly 0.
                t2v = usable(t) ? t : tv;
                dt = Superheat(t2v, tv);
                break;
            }
        } catch (const std::exception&) {
            // Clears what the mode was to calculate and keeps its input: in wiT2 the entered t2v
            // stays and dt becomes undefined.
            if (In.Mode == wiT2)
                dt = NA();
            else
                t2v = NA();
            tv = NA();
        }
        return;
    }
    // Any other valve: no injection, the throttled temperature at its outlet.
    t2v = t2Star;
    // An undefined tv makes CalculateWIType answer witUndefined for such a valve.
    tv = NA();
    dt = 5;
}

Extended tWaterInjection::Gett2v() {
    // In the mode wiT2 the outlet temperature is an input and is returned without a run; Gettv and
    // Getdt can still start one for the values that follow from it.
    if (FCalcSet.GetShouldBecalculated(ciOutlet) && fT2notDtv != wiT2) {
        FCalcSet.MakeValid(ciOutlet);
        RunT2(false);
    }
    return ft2v;
}

Extended tWaterInjection::Gett2() {
    // Called for its side effect: the run behind t2v also fills ft2, and Gett2Star relies on the
    // same.
    Gett2v();
    return ft2;
}

Extended tWaterInjection::Gett2Star() {
    Gett2v();
    return ft2Star;
}

Extended tWaterInjection::Gettv() {
    // Asks for plain validity, because tv has to be worked out even when t2v itself is overruled.
    if (!FCalcSet.GetValid(ciOutlet)) {
        FCalcSet.MakeValid(ciOutlet);
        RunT2(FCalcSet.GetIsOverruled(ciOutlet) || fT2notDtv != wiT2);
    }
    return ftv;
}

Extended tWaterInjection::Getdt() {
    // In the mode wiDTv the superheat is the input, so the stored value is returned without a run.
    if (FCalcSet.GetShouldBecalculated(ciDt) && fT2notDtv != wiDTv) {
        FCalcSet.MakeValid(ciDt);
        RunT2(FCalcSet.GetIsOverruled(ciOutlet) || fT2notDtv != wiT2);
    }
    return fdt;
}

Extended tWaterInjection::GetxFG() {
    // With t2v overruled, xFG goes by its own validity mark and is calculated for the given
    // temperature. In wiT2 without overruling the stored value is returned. In the other modes xFG
    // comes out of the same run as the outlet.
    if (FCalcSet.GetIsOverruled(ciOutlet) || fT2notDtv == wiT2) {
        if (FCalcSet.GetIsOverruled(ciOutlet) && !FCalcSet.GetValid(ciXFG)) {
            FCalcSet.MakeValid(ciXFG);
            RunT2(true);
        }
    } else if (!FCalcSet.GetValid(ciOutlet)) {
        FCalcSet.MakeValid(ciXFG);
        FCalcSet.MakeValid(ciOutlet);
        RunT2(false);
    }
    return fxFG;
}

Extended tWaterInjection::Getds() {
    if (FCalcSet.GetShouldBecalculated(ciDs) && fT2notDtv != wiDh) {
        if (FCalcSet.GetIsOverruled(ciOutlet) || fT2notDtv == wiT2) {
            if (FCalcSet.GetIsOverruled(ciOutlet) && !FCalcSet.GetValid(ciDs)) {
                FCalcSet.MakeValid(ciDs);
                RunT2(true);
            }
        } else if (!FCalcSet.GetValid(ciOutlet)) {
            FCalcSet.MakeValid(ciDs);
            FCalcSet.MakeValid(ciOutlet);
            RunT2(false);
        }
    }
    return fds;
}

Extended tWaterInjection::Getqmwi() {
    if (!FCalcSet.GetValid(ciQmwi)) {
        FCalcSet.MakeValid(ciQmwi);
        try {
            // In the mode wiDh the outlet enthalpy is already known as ds; otherwise it follows
            // from t2v and p2SC.
            const Extended h2 = fT2notDtv == wiDh ? Getds() : Geth2();
            Calculateqmwi(fqmwi, fqm, Geth1(), h2, Gethwi(), fu1, fu2, fcf1, GetIsPhaseOk());
        } catch (const std::exception&) {
            fqmwi = NA();
        }
    }
    return fqmwi;
}

teCvWIType tWaterInjection::GetWIType() {
    if (!FCalcSet.GetValid(ciWIType)) {
        FCalcSet.MakeValid(ciWIType);
        try {
            fWIType = CalculateWIType(Getqmwi(), Gettwi(), Getpwi(), fqm, Gett2v(), fp1, Getp2SC(),
                                      Gettv(), fphi0, fWIApplication, fFlowState);
        } catch (const std::exception&) {
            fWIType = witUndefined;
        }
    }
    return fWIType;
}

// ---- routines --------------------------------------------------------------------------

void tWaterInjection::Calculateh(Extended& h1, Extended t1, Extended p1, bool IsPhaseOk,
                                 tExtSubstances* Steam) {
    h1 = NA();
    if (!IsPhaseOk || !Steam || !AreAvail({t1, p1})) return;
    try {
        // The engine stays at this state afterwards, so the next user of the same engine cannot
        // count on the state it set earlier.
        Steam->SetT(t1);
        Steam->SetP(p1);
        h1 = Steam->GetH();
    } catch (const std::exception&) {
        h1 = NA();
    }
}

void tWaterInjection::CalculateRho2(Extended& rho2, Extended t2, Extended p2, bool IsPhaseOk,
                                    tExtSubstances* Steam) {
    rho2 = NA();
    if (!IsPhaseOk || !Steam || !AreAvail({t2, p2})) return;
    try {
        Steam->SetT(t2);
        Steam->SetP(p2);
        rho2 = Steam->GetRho();
    } catch (const std::exception&) {
        rho2 = NA();
    }
}

void tWaterInjection::Calculateqmwi(Extended& qmwi, Extended qm, Extended h1, Extended h2,
                                    Extended hwi, Extended u1, Extended u2, Extended cf,
                                    bool IsPhaseOk) {
    qmwi = NA();
    if (!IsPhaseOk || !AreAvail({qm, h1, h2, hwi})) return;
    try {
        Extended ek1 = 0;
        Extended ek2 = 0;
        // Kinetic energy enters with both velocities or not at all, since one side alone would
        // distort the balance. Speeds of 100 and 60 give 5 and 1.8.
        if (AreAvail({u1, u2})) {
            // No velocity counts above the speed of sound; a missing one limits nothing.
            const Extended w1 = std::min(u1, cf);
            // The order of the arguments matters: std::min returns its first one when the
            // comparison is false, so an undefined cf leaves the velocity as it is.
            const Extended w2 = std::min(u2, cf);
            ek1 = w1 * w1 / 2000;
            ek2 = w2 * w2 / 2000;
        }
        // The heat the flow must give up, divided by what each unit of water takes up. Without
        // velocities, qm = 10, h1 = 3000, h2 = 2800 and hwi = 400 give 200 · 10 / 2400 = 0.83.
        // When h2 lies above h1 the balance turns negative, and the limit makes that no water.
        qmwi = std::max<Extended>(0, Quot((h1 + ek1 - h2 - ek2) * qm, h2 - hwi));
    } catch (const std::exception&) {
        qmwi = NA();
    }
}

teCvWIType tWaterInjection::CalculateWIType(Extended qmwi, Extended twi, Extended pwi, Extended qm,
                                            Extended t2v, Extended p1, Extended p2SC, Extended tv,
                                            Extended phi0, teCvWIApplication WIApplication,
                                            TECVFlowState FlowState) {
    // phi0 is left out of this test because a missing phi0 is accepted further down.
    if (!AreAvail({qmwi, twi, pwi, qm, t2v, p1, p2SC, tv})) return witUndefined;
    try {
        const Extended share = Quot(qmwi, qm);
        // True for a defined flow state other than normal, or when the pressure ratio alone is
        // small: p1 = 40 and p2SC = 10 give 0.25, below 0.546.
        const bool low =
            (FlowState != fsUndefined && FlowState != fsNormal) || Quot(p2SC, p1) < 0.546L;
        // The tests run in order and the first match wins. With p1 = 40, pwi = 50, twi = 150, a
        // share of 0.1 and enough superheat, the next test can hold as well, so swapping them
        // would change the answer.
        if (low && share < 0.25L && twi > 120 && pwi > 0.85L * p1 && t2v > tv + 10)
            return witHochdruck;
        // Needs no low outlet pressure, but more water pressure: for p1 = 40 it must exceed 45,
        // where the test above is content with more than 34.
        if (share < 0.15L && (!IsAvail(phi0) || phi0 < 7) && t2v > tv + 10 && twi > 50 &&
            pwi > p1 + 5)
            return witEinpritzkuehler;
        // The chosen application counts only after both tests above have failed, and it comes
        // before the remaining pressure test.
        if (WIApplication == wiaKondensatoreinspritzung) return witDueseLanze;
        // With p2SC = 10 and tv = 180 this asks for water above 15 and an outlet above 183.
        // Whatever fails here too ends as witSonderloesung.
        if (low && pwi > p2SC + 5 && t2v > tv + 3) return witTreibdampf;
        return witSonderloesung;
    } catch (const std::exception&) {
        return witUndefined;
    }
}
