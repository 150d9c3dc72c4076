// Preparation of a resistor stage: the private substance module, the stage
// engine loaded with the module's options and the stage inlet state, the
// valve factors of a valve stage and the medium properties at the inlet.
#include "modules/throttling/CMResistor.h"

#include "base/declarations/MathUtil.h"
#include "core/substances/CCMSubstances.h"
#include "core/substances/CMSubstances.h"
#include "core/substances/CustomSCMSubstances.h"
#include "modules/throttling/CMOrificePlates.h"
#include "modules/throttling/CMResistorAids.h"
#include "modules/throttling/uResistorChain.h"
#include "modules/throttling/uResistorEngine.h"
#include "modules/throttling/uResistorStructure.h"

#include "base/procs/BasicProcDisplay.h"
#include "core/framework/UBasicCalculation.h"
#include "core/substances/uDataSubstances.h"
#include "modulebase/CDSValves.h"

#include <cmath>
#include <cstdint>
#include <vector>

using CMResistorAids::Entry;
using CMResistorAids::IsUser;
using CMResistorAids::StatusOf;
using MathUtil::AreAvail;
using MathUtil::IsAvail;
using MathUtil::NA;

namespace {

// Both modules describe the same medium.
bool SameMedium(const TCMSubstances& A, const TCMSubstances& B) {
    // Compares the texts that identify the medium, not its state, so a new pressure or temperature
    // does not force a new clone. UseExtFluid is not compared either; CheckCMSubstances carries it
    // over separately.
    return A.FluidName()->GetText() == B.FluidName()->GetText() &&
           A.GasMixture()->GetText() == B.GasMixture()->GetText() &&
           A.LiqMixture()->GetText() == B.LiqMixture()->GetText() &&
           A.Concentration()->GetText() == B.Concentration()->GetText() &&
           A.GasMedium()->GetText() == B.GasMedium()->GetText();
}

} // namespace

// Document is written even when the result is nullptr. The caller can thus tell an owner that is
// no substance document from a document that has no substance module yet.
TCMSubstances* TCMResistor::DocumentSubstances(TCustomSCMSubstances** Document) const {
    auto* document = qobject_cast<TCustomSCMSubstances*>(GetOwnerSuperCalcModule());
    if (Document) *Document = document;
    if (!document || !document->CCMSubstances1()) return nullptr;
    return document->CCMSubstances1()->CMSubstancesX();
}

// Keeps the private medium in step with the document's. The same medium keeps the existing clone,
// so its state and settings survive; a different one replaces it. If the source cannot be reached,
// an existing clone is not deleted but set up again and handed to the structure.
void TCMResistor::CheckCMSubstances(TCMSubstances*& CMSubstances) {
    TCustomSCMSubstances* document = nullptr;
    TCMSubstances* source = DocumentSubstances(&document);
    const bool keep = CMSubstances && source && SameMedium(*CMSubstances, *source);
    if (!keep) {
        if (document && source) {
            delete CMSubstances;
            CMSubstances = nullptr;
            TAncestorCalcModule* clone = nullptr;
            source->Clone(this, clone, nullptr);
            CMSubstances = qobject_cast<TCMSubstances*>(clone);
            // A clone of another type fails the cast and would otherwise be left without a user.
            if (!CMSubstances) delete clone;
        }
        if (CMSubstances) {
            // Exact properties while the used items are marked, approximate
            // ones for the stages.
            TCMSubstances& s = *CMSubstances;
            s.SetApproximate(false);
            s.SetActive(true);
            for (TCalcItem* item :
                 {static_cast<TCalcItem*>(s.rho1()), static_cast<TCalcItem*>(s.rhoL()),
                  static_cast<TCalcItem*>(s.eta1()), static_cast<TCalcItem*>(s.pv1()),
                  static_cast<TCalcItem*>(s.kappa1()), static_cast<TCalcItem*>(s.z1())})
                item->SetIsUsed(true);
            s.kappa1()->SetUtilized(true);
            s.z1()->SetUtilized(true);
            s.SetApproximate(true);
            fResistorStructure->SetCMSubstances(CMSubstances);
        } else if (!document) {
            // Outside a substance document there is no private medium.
            fResistorStructure->SetCMSubstances(nullptr);
        }
    }
    // Runs for a kept clone as well as a new one, because SameMedium ignores this switch. It is
    // written only when it differs.
    if (CMSubstances && source &&
        CMSubstances->UseExtFluid()->GetChecked() != source->UseExtFluid()->GetChecked())
        CMSubstances->UseExtFluid()->SetChecked(source->UseExtFluid()->GetChecked());
}

namespace {

// The values of an item: as stored, and as a calculation may use it.
Extended Value(const TCalcParameter* Item) {
    return Item->GetValue();
}
Extended CalcValue(const TCalcParameter* Item) {
    return Item->GetCalcValue();
}

} // namespace

// Loads the engine with everything that holds for the whole chain, then with the values of Record
// if there is one. UpdateResistor later replaces the stage-dependent part, such as pressures,
// nominal width and valve factors. Besides the engine, it also changes items of the module:
// calculated marks, the number of resistors and, when designing, which items are utilized.
void TCMResistor::InitResistor(tResistor* Engine, const tAResistor* Record) {
    if (!Engine) return;
    tResistor& e = *Engine;
    const TEResistorCalcKind kind = CalcKind();
    const bool designing = Designing();

    fqm->IsNotLongerCalculated();
    if (fCMThrottle) fCMThrottle->Initialize(&e);
    // Behind a valve, p2 is released for every calculation kind, but p1 only in automatic design.
    // In the other cases p1 is barred from being overruled.
    if (BehindValve()) {
        fp2->IsNotLongerCalculated();
        if (designing && kind == rkDesignAuto)
            fp1->IsNotLongerCalculated();
        else
            fp1->SetCanBeOverruled(false);
    }

    e.SuppressKvLifting = false;
    // Must precede the record block below, which asks the engine whether it is fixed.
    e.SetFixed(fFixedResistor->GetChecked());
    e.SetCanCalc(ccKv);
    e.SetDN1(CalcValue(fDN2));
    e.SetKvS(NA());
    e.SetDNUnit(fDN2->GetRootUnitNo());
    e.SetLineSize(false);
    e.SetResistorType(Type());
    e.SetBoreType(StatusOf(fBoreType, btSharpe));
    e.SetSafetyRelevant(fSafetyRelevant->GetChecked());
    e.SetTheoreticaldpc(fTheoreticalDpc->GetChecked());
    e.SetValveType(fValveType->GetSwitchStatus());
    e.SetInwardFlow(StatusOf(fInwardFlow, ifOpening));
    e.SetMaSug(CalcValue(fMaSug));
    e.SeteRes(CalcValue(feRes));
    e.SeteCyl(CalcValue(feCyl));
    e.SetEM(CalcValue(fEM));
    e.SetStMax(CalcValue(fStMax));
    e.SetRp10(CalcValue(fRp10));
    e.SetRp02(CalcValue(fRp02));
    e.Settp(CalcValue(ftP));
    e.SetcM(CalcValue(fcM));
    e.SetcF(CalcValue(fcF));
    e.SetrhoM(CalcValue(frhoM));
    e.SetnStages(1);
    if (tValveDescription* description = fValveType->GetValveDescription())
        e.SetValveDescription(description);

    // The flag says whether the factor is a user entry. A fixed record below passes true instead,
    // giving its factors the same standing.
    e.SetFl2(CalcValue(ffl2), IsUser(ffl2));
    e.SetXT(CalcValue(fxt), IsUser(fxt));
    e.SetFd(CalcValue(ffd), IsUser(ffd));
    e.SetARes(CalcValue(fARes), IsUser(fARes));

    // A user entry in fkappa1 wins; otherwise fkappa2 is preferred as soon as it is available.
    // With fkappa1 calculated as 1.40 and fkappa2 as 1.35 the engine gets 1.35, but with 1.30
    // typed into fkappa1 it gets 1.30.
    const bool ownKappa = !IsAvail(Value(fkappa2)) || IsUser(fkappa1);
    e.SetKappa1(CalcValue(ownKappa ? fkappa1 : fkappa2));

    if (Record) {
        const tAResistor& r = *Record;
        // A record without a positive width does not overwrite one the engine already has; fDN2
        // steps in only if there is none. Because the comparison is negated, a NaN counts as given
        // and is passed on.
        if (!(r.fnDN <= 0))
            e.SetDNV(r.fnDN);
        else if (!IsAvail(e.GetDNV()))
            e.SetDNV(CalcValue(fDN2));
        // A fixed resistor is taken over with its recorded geometry and factors instead of the
        // module's current items.
        if (e.GetFixed()) {
            e.SetXT(r.fxT, true);
            e.SetFl2(r.fFL2, true);
            e.SetdRes(r.fdRes);
            e.SetNBores(r.fnBores);
            e.SeteMinRes(r.feMinRes);
            e.SetARes(r.fnARes, true);
            e.SetDNRes(r.fnDNres);
            e.SetDNcalc(r.fnDNcalc);
        } else if (Type() != rtSingleHole || fFixedResistor->GetChecked()) {
            e.SetdRes(Value(fdRes));
        }
    } else {
        e.SetDNV(CalcValue(fDN2));
    }

    // The item itself is repaired, not just the engine's copy: a missing, zero or negative count
    // becomes 1 and is then read back.
    const Extended n = Value(fNRes);
    if (!IsAvail(n) || n <= 0) fNRes->SetValue(1);
    e.SetNRes(CalcValue(fNRes));

    if (designing) {
        const TEPhase phase = PhaseValue();
        e.SetPhase(phase);
        // Any phase other than liquid or undefined is entered as gas.
        e.SetCalculatedPhase(phase == phLiquid ? cpLiquid : phase == phUndef ? cpUndef : cpGas);
        e.SetCanCalc(ccKv);
        // Narrows the setting made at the top: without a record there is no geometry to hold, so
        // the stage is designed freely even if the box is checked.
        e.SetFixed(fFixedResistor->GetChecked() && Record);
        TCalcItem* const gasItems[] = {fxt, fkappa1, fMaSug};
        TCalcItem* const liquidItems[] = {fzy};
        // An undefined phase takes the gas side here.
        if (phase != phLiquid) {
            MakeNotUtilized(liquidItems);
            MakeUtilized(gasItems);
        } else {
            MakeUtilized(liquidItems);
            MakeNotUtilized(gasItems);
        }
        CheckResistorType();
    }
    e.SetQm(CalcValue(fqm));
}

// Prepares the engine for stage n, counted from 1, after InitResistor has set the common values.
// The order matters: pressures come first, because the medium properties and the final zy
// conversion are taken at the stage inlet pressure. The structure is updated along with the
// engine.
void TCMResistor::UpdateResistor(int n, tResistor* Engine, bool Recalculation) {
    if (!Engine || n < 1) return;
    tResistor& e = *Engine;
    tResistorStructure& s = *fResistorStructure;
    const tResistorList& records = fLARes->GetResistorList();
    // Stays nullptr for a stage beyond the recorded ones; the uses below allow for that.
    const tAResistor* record = n <= int(records.size()) ? &records[std::size_t(n - 1)] : nullptr;

    s.SetNoRes(uint16_t(n));
    // Entry n - 1 of the list is the width behind stage n, so the width before it is the previous
    // entry. Stage 3 lies between entries 1 and 2; stage 1 starts at fDNV.
    s.SetDN1Res(n > 1 ? Entry(fResistorDNList, n - 2) : Value(fDNV));
    s.SetDN2Res(Entry(fResistorDNList, n - 1));

    // Without a stored profile, or when designing, the stage state is worked out from the
    // structure and the medium. Otherwise it is copied from the stage's existing engine.
    const bool noPressures = !fResistorP1List || fResistorP1List->empty();
    if (Designing() || noPressures) {
        const Extended P1 = s.GetP1(), P2 = s.GetP2();
        // No stage pressure may fall below the chain's outlet pressure; an unavailable one is
        // replaced by it too. With P2 = 4, both 3.5 and a missing value become 4.
        const auto atLeastP2 = [&](Extended p) { return IsAvail(p) && p >= P2 ? p : P2; };
        switch (CalcKind()) {
        case rkDesignAuto:
            // Only the last stage has a known outlet pressure, that of the chain; the stages
            // before it are left alone here.
            if (n == int(records.size())) s.SetP2Res(P2);
            break;
        case rkDesignP1:
            // The list holds boundary pressures: stage n runs from entry n - 1 to entry n, so a
            // chain needs one entry more than it has stages.
            s.SetP1Res(atLeastP2(Entry(fResistorP1List, n - 1)));
            s.SetP2Res(atLeastP2(Entry(fResistorP1List, n)));
            break;
        case rkRecalc:
            // Reached with a stored profile only while designing, as the outer condition shows.
            if (!noPressures) {
                // The stored pressure profile stretched onto the current chain.
                const std::vector<Extended>& L = *fResistorP1List;
                const Extended first = L.front(), last = L.back();
                const auto stretched = [&](int i) {
                    // Linear mapping of the old end pressures onto P1 and P2. A profile 10, 6, 2
                    // on a chain from 20 to 4 turns 6 into (6 - 2) * (20 - 4) / (10 - 2) + 4 = 12,
                    // and the ends into 20 and 4. A flat profile divides by zero; the result is
                    // then not finite, becomes NA and ends up as P2.
                    const Extended p = (Entry(&L, i) - last) * (P1 - P2) / (first - last) + P2;
                    return std::isfinite(p) ? p : NA();
                };
                s.SetP1Res(atLeastP2(stretched(n - 1)));
                s.SetP2Res(atLeastP2(stretched(n)));
            }
            break;
        }
        // Read only now, after the switch has written the stage pressures.
        const Extended t1 = s.GetT1Res(), p1 = s.GetP1Res(), phiRel = s.GetphiRelRes();
        e.Sett1(t1);
        e.SetphiRel(phiRel);
        e.SetxConc(s.GetxConc());
        e.SetP1(p1);
        e.SetP2(s.GetP2Res());
        e.SetRho1(s.Getrho1Res());
        e.SetEta1(s.Geteta1Res());
        e.Setrho2(s.Getrho2Res());
        Extended tv = NA();
        // Replaces the density set above and, where the medium knows them, the other properties;
        // the structure's viscosity remains if none is found. The returned tv is not needed here.
        ActualizeSubstanceData(t1, p1, phiRel, s.GetxConc(), tv, &e, true);
    } else {
        // The stored state is reused as a whole, without asking the medium again, so pressures and
        // properties still belong together.
        tResistor& stage = *GetResistor(n);
        s.SetT1Res(stage.Gett1());
        s.SetP1Res(stage.GetP1());
        s.SetP2Res(stage.GetP2());
        e.Sett1(s.GetT1Res());
        e.SetP1(s.GetP1Res());
        e.SetP2(s.GetP2Res());
        e.SetRho1(stage.GetRho1());
        e.SetphiRel(stage.GetphiRel());
        e.SetKappa1(stage.GetKappa1());
        e.SetCStar(stage.GetCStar());
        e.Setz1(stage.Getz1());
        e.SetPv1(stage.GetPv1());
        e.SetEta1(stage.GetEta1());
        e.SetxConc(s.GetxConc());
    }

    Extended dn = Entry(fResistorDNList, n - 1);
    // The width never drops below the calculated one: 80 in the list with 100 calculated gives
    // 100, while 150 stays 150. A missing or zero width falls back to fDN2.
    if (record && AreAvail({dn, record->fnDNcalc}) && dn < record->fnDNcalc) dn = record->fnDNcalc;
    if (!IsAvail(dn) || dn == 0) dn = Value(fDN2);
    e.SetDNV(dn);
    e.DNResSel = dn;

    // A recalculation skips this and leaves the engine's geometry and factors as they are.
    if (fFixedResistor->GetChecked() && !Recalculation && record) {
        e.SetDNRes(record->fnDNres);
        e.SetDNcalc(record->fnDNcalc);
        e.SetNBores(record->fnBores);
        e.SeteMinRes(record->feMinRes);
        e.SetdRes(record->fdRes);
        e.SetFl2(record->fFL2, true);
        e.SetXT(record->fxT, true);
    }

    if (Type() == rtValve) {
        const Extended given = Entry(fResistorKvList, n - 1);
        // The engine's own Kv is used when designing or when the list does not reach this stage;
        // otherwise the listed Kv counts.
        const bool own = Designing() || !fResistorKvList || n - 1 >= int(fResistorKvList->size());
        UpdateValveModifiers(&e, fValveType->GetSwitchStatus() + 1, own ? e.GetKv() : given,
                             CalcValue(fDN2), fInwardFlow->GetSwitchStatus() + 1);
    }

    // A user value is converted to this stage's inlet pressure, so SetP1 must have run before. A
    // calculated value is passed on unconverted.
    if (IsUser(fzy))
        e.SetZy(tControlValve::xFzAtP1(Value(fzy), e.GetP1()), true);
    else
        e.SetZy(CalcValue(fzy), false);
}

// Looks up the standard valve data for 1.5 times the given Kv, so 40 is looked up as 60. The three
// factors are rounded to three significant digits, for example 0.72345 to 0.723; the other values
// go in unrounded. The two curves are required by the call but not used further.
void TCMResistor::UpdateValveModifiers(tResistor* Engine, int32_t ValveStyle, Extended Kv,
                                       Extended DN, int32_t FlowDirection) {
    if (!Engine) return;
    tValveValuesRow row{};
    taPolynom flCurve{}, fdCurve{};
    TStandardValveData::GetStandardData(ValveStyle, 0, FlowDirection, 1, 1.5L * Kv, DN, 1, row,
                                        flCurve, fdCurve);
    const auto rounded = [](Extended x) { return MathUtil::RoundSignificant(x, 3); };
    Engine->SetFl2_75(rounded(row[vdFLQ]));
    Engine->SetFd_75(rounded(row[vdFD]));
    Engine->SetXt_75(rounded(row[vdXT]));
    Engine->Setrw(row[vdRw]);
    Engine->SetAeta(row[vdAeta]);
    Engine->SetAetaL(row[vdAetaL]);
    Engine->SetSt(row[vdStp]);
}

// Sets the private medium to the given inlet state, chooses each property from the medium or the
// module, and loads the engine. If the medium then shows another phase than the throttle
// calculation, the state is moved slightly across the phase boundary and loaded again. Those inner
// calls pass Retry as false, which limits the recursion to one level. Tv returns the medium's tv1,
// or NA without a medium.
void TCMResistor::ActualizeSubstanceData(Extended T1, Extended P1, Extended PhiRel, Extended xConc,
                                         Extended& Tv, tResistor* Engine, bool Retry) {
    if (!Engine) return;
    tResistor& e = *Engine;
    TCMSubstances* m = fCMSubstances;
    const bool liquid = fPressureEstimation->Liquid();
    const bool approximation = fApproximation->GetChecked();
    if (m) {
        m->T1()->SetValue(T1);
        m->p1()->SetValue(P1);
        m->PhiRel()->SetValue(PhiRel);
        m->xConc()->SetValue(xConc);
        m->SaturatedPhase()->SetSwitchStatus(liquid ? spLiquid : spVapour);
    }
    // The module's own item when approximating or given by the user, else the medium's.
    const auto pick = [&](TCalcParameter* Own, TCalcParameter* Medium) {
        // Medium is nullptr only when there is no private medium, and the test for that comes
        // before it is read.
        return approximation || IsUser(Own) || !m ? Value(Own) : Value(Medium);
    };
    const Extended z = pick(fZ1, m ? m->z1() : nullptr);
    const Extended kappa = pick(fkappa1, m ? m->kappa1() : nullptr);
    const Extended pv = pick(fpv1, m ? m->pv1() : nullptr);
    const Extended eta = pick(feta1, m ? m->eta1() : nullptr);

    const bool gas = PhaseValue() != phLiquid;
    // A gas density is carried over from the module's reference state to P1 and T1. For a liquid
    // the density is taken as it stands, from the user's entry or else from frho1Valve.
    const auto approximated = [&] {
        if (gas)
            return UBasicCalculation::ApproxDensityOfGas(P1, T1, Value(frho1), Value(fp1),
                                                         Value(ft1));
        return IsUser(frho1) ? Value(frho1) : Value(frho1Valve);
    };
    const TCalcParameter* densityItem = gas || IsUser(frho1) ? frho1 : frho1Valve;
    Extended rho = approximation || IsUser(densityItem) || !m ? approximated() : Value(m->rho1());
    // Also covers a medium that yields no density for this state.
    if (!IsAvail(rho)) rho = approximated();
    const Extended cStar = uDataSubstances::CalculateCStar(kappa, 1);
    Extended tl = NA();
    if (m) {
        Tv = Value(m->tv1());
        tl = Value(m->tl1());
    } else {
        Tv = NA();
    }

    e.Sett1(T1);
    e.SetP1(P1);
    e.SetRho1(rho);
    // A missing property leaves the engine's previous value in place. The critical flow factor is
    // also left alone if the user entered one in the medium.
    if (!MathUtil::IsNAExact(eta)) e.SetEta1(eta);
    if (!MathUtil::IsNAExact(z)) e.Setz1(z);
    if (!MathUtil::IsNAExact(kappa)) e.SetKappa1(kappa);
    if (!MathUtil::IsNAExact(pv)) e.SetPv1(pv);
    if (!MathUtil::IsNAExact(cStar) && !(m && IsUser(m->CStar()))) e.SetCStar(cStar);

    if (!Retry || !m || !fCMThrottle) return;
    const int32_t shown = m->DisplayPhase()->GetSwitchStatus();
    // Without a definite phase there is nothing to compare.
    if (shown < 0 || shown == cpUndef) return;
    // A throttle calculation without a phase item counts as not liquid.
    const bool throttleLiquid =
        fCMThrottle->Phase() && fCMThrottle->Phase()->GetSwitchStatus() == phLiquid;
    // Asks the medium afresh each time, because the inner calls below change its state.
    const auto agree = [&] {
        return throttleLiquid == (m->DisplayPhase()->GetSwitchStatus() == cpLiquid);
    };
    if (agree()) return;
    Extended tvAgain = NA();
    if (!throttleLiquid) {
        // The medium is liquid but should be gas, so it is evaluated just above tv1: 99.600
        // becomes 99.601. The engine receives the shifted temperature as well.
        ActualizeSubstanceData(Tv + 0.001L, P1, PhiRel, xConc, tvAgain, Engine, false);
        return;
    }
    const bool liqMixture = BasicProc::IsLiqMixture(StatusOf(fSubstanceType, stWater));
    if (IsAvail(pv)) {
        const Extended rhoItem = Value(frho1);
        // A mixture whose own density does not exceed the medium's takes its own and stops: 950
        // against 958 gives 950, while 970 goes on to the shifts.
        if (liqMixture && !(rhoItem > Value(m->rho1()))) {
            e.SetRho1(rhoItem);
            return;
        }
        // First attempt, just below tv1. A medium that is no liquid mixture and has a tl1 value
        // skips it and goes straight to the pressure shift.
        if (IsAvail(Tv) && (liqMixture || !IsAvail(tl)))
            ActualizeSubstanceData(Tv - 0.001L, P1, PhiRel, xConc, tvAgain, Engine, false);
        // Second attempt, at the original temperature with the pressure just above pv: 1.013
        // becomes 1.014. If the phases still differ, the density comes from frho1Valve.
        if (!agree())
            ActualizeSubstanceData(T1, pv + 0.001L, PhiRel, xConc, tvAgain, Engine, false);
        if (!agree()) e.SetRho1(Value(frho1Valve));
    } else {
        e.SetRho1(Value(frho1));
    }
}

// Scales the pressure loss dpl, given for flow q1, with the square of the flow: 200 at q1 = 10
// gives 50 at qm = 5. Other resistor types, missing values, a q1 of zero or less and a result that
// is not finite all give 0, so callers can add it without a check.
Extended TCMResistor::Getdplx(Extended qm) const {
    if (Type() != rtSilencerIndirect) return 0;
    const Extended dpl = fdpl->GetValue(), q1 = fq1->GetValue();
    if (!AreAvail({dpl, qm, q1}) || q1 <= 0) return 0;
    const Extended result = dpl * (qm / q1) * (qm / q1);
    return std::isfinite(result) ? result : 0;
}
