// The recalculation of a given resistor chain: the pressures along the
// stages for the current flow, forwards from the inlet of a stand-alone
// orifice or backwards from the outlet of a chain behind a valve.
#include "modules/throttling/CMResistor.h"

#include "base/declarations/MathUtil.h"
#include "base/procs/BasicProc.h"
#include "base/procs/BasicProcDisplay.h"
#include "core/framework/UBasicCalculation.h"
#include "modules/throttling/CMOrificePlates.h"
#include "modules/throttling/CMResistorAids.h"
#include "modules/throttling/uControlValves.h"
#include "modules/throttling/uResistorChain.h"
#include "modules/throttling/uResistorEngine.h"
#include "modules/throttling/uResistorStructure.h"

#include <vector>

using CMResistorAids::Entry;
using CMResistorAids::IsUser;
using CMResistorAids::SameTo;
using MathUtil::AreAvail;
using MathUtil::IsAvail;
using MathUtil::NA;

namespace {

// Every entry from the second on is neither 0 nor undefined.
bool ConstructionGiven(const std::vector<Extended>* List) {
    if (!List) return false;
    for (std::size_t i = 1; i < List->size(); ++i) {
        const Extended v = (*List)[i];
        if (!IsAvail(v) || v == 0) return false;
    }
    return true;
}

const std::vector<Extended>& OrEmpty(const std::vector<Extended>* List) {
    static const std::vector<Extended> cEmpty;
    return List ? *List : cEmpty;
}

// A calculated pressure into its item: only the state when the value stays.
void SetCalculatedPressure(TCalcParameter* Item, Extended Value) {
    if (SameTo(Value, Item->GetValue(), 4)) {
        Item->SetInputState(isCalculated);
        return;
    }
    Item->SetIsUsed(true);
    Item->SetValuesParallel(Value, isCalculated, Item->GetCalcUnitNo(), !IsAvail(Value));
}

} // namespace

bool TCMResistor::RecalculateResistors(TEResistorCalcKind /*Kind*/, bool Force) {
    if (GetIsLoading() || !fUseResistors->GetChecked() || Designing() || !GetActive()) return false;

    CheckCMSubstances(fCMSubstances);
    const int n = NumberOfStages();
    InitResistorStructure(n);
    AdjustListSizes(n);
    ClearResistorList(n + 1);

    // Both owners set a throttle before calculating; without one there is
    // nothing to recalculate against.
    TCMThrottle* throttle = fCMThrottle;
    if (!throttle) return true;
    const Extended throttleP1 = throttle->P1()->GetCalcValue();
    const Extended qm = fqm->GetCalcValue();
    const Extended p2 = fp2->GetCalcValue();
    if (!AreAvail({throttleP1, qm, p2})) return true;

    const bool standAlone = throttle->StandAloneOrifice();
    const auto type = teResistorType(fResistorType->GetSwitchStatus());
    const std::vector<Extended>* construction =
        !standAlone ? fResistorKvList
                    : (type == rtSilencerDirect ? fResistorNList : fResistorDList);
    if (!ConstructionGiven(construction)) return true;

    fResistorStructure->SetRecalculate(rkRecalc);

    // Engine 0 stands for the throttle: first over the whole chain for the
    // chain's Kv, then over the first half of the drop. A control valve is
    // calculated as the valve it is: as a stage without a bore it would give
    // no Kv, and the chain behind it could never be solved.
    tResistor* valve = GetResistor(0);
    throttle->Initialize(valve);
    valve->SetCanCalc(ccKv);
    valve->Sett1(throttle->T1()->GetCalcValue());
    valve->SetP1(throttleP1);
    valve->SetP2(p2);
    valve->SetxConc(fxConc->GetValue());
    valve->SetphiRel(fphiRel->GetValue());
    valve->SetQm(qm);
    valve->SetResistorType(standAlone ? type : rtValve);
    valve->SetBoreType(tOPBoreType(fBoreType->GetSwitchStatus()));
    valve->SetSafetyRelevant(fSafetyRelevant->GetChecked());
    valve->SetTheoreticaldpc(fTheoreticalDpc->GetChecked());
    valve->SetValveType(fValveType->GetSwitchStatus());
    valve->SetInwardFlow(teCvInwardFlow(fInwardFlow->GetSwitchStatus()));
    valve->SetdRes(fdRes->GetValue());
    valve->SeteRes(feRes->GetValue());
    valve->SeteCyl(feCyl->GetValue());
    valve->SetNBores(fNBores->GetCalcValue());
    valve->SetnStages(n + 1);
    if (standAlone) {
        valve->SetValveDescription(fValveType->GetValveDescription());
        const Extended fl2 = ffl2->GetCalcValue();
        const Extended xt = fxt->GetCalcValue();
        valve->SetFl2(IsAvail(fl2) || !IsAvail(xt) ? fl2 : xt / 0.85L, true);
        valve->SetXT(xt, true);
        valve->SetFd(ffd->GetCalcValue(), true);
    }
    const Extended kvAll = valve->GetKv();
    valve->SetP2((throttleP1 + p2) / 2);
    valve->SetnStages(1);

    tPressureEstimation* estimation = fPressureEstimation.get();
    estimation->Init(throttle->Kv()->GetCalcValue(), OrEmpty(fResistorKvList),
                     OrEmpty(fResistorDNList), throttle->Phase()->GetSwitchStatus() == phLiquid);
    estimation->SetKv(kvAll);
    estimation->Setp1(throttleP1);
    estimation->Setp2(p2);

    if (Force || StageOneDiffersFromItems()) estimation->Reset();
    // Nothing of the chain changed since the last walk.
    if (estimation->Calculated()) return true;

    fTwoPhaseFlow = false;
    if (standAlone)
        ForwardWalk(n);
    else
        BackwardWalk(n);
    if (n > 1 && GetResistor(n - 1)->GetFlowState() == fsFlashing) fTwoPhaseFlow = true;

    // A walk that found no pressure leaves the item as it was: an emptied
    // valve outlet would leave the valve, and with it the chain, without
    // the values the next cycle needs.
    if (standAlone) {
        const Extended newP2 = GetResistor(n)->GetP2();
        if (IsAvail(newP2)) SetCalculatedPressure(fp2, newP2);
        return true;
    }

    const Extended newP1 = GetResistor(1)->GetP1();
    if (!IsAvail(newP1)) return true;
    const Extended p1 = fp1->GetValue();
    if (SameTo(newP1, p1, 4)) {
        fp1->SetInputState(isCalculated);
        return true;
    }
    fp1->SetIsUsed(true);
    tIterationController* controller = fIterationController.get();
    controller->Setqm(fqm->GetValue());
    controller->Setps(newP1, p1);
    if (!controller->Failed()) {
        fp1->SetValuesParallel(newP1, isCalculated, fp1->GetCalcUnitNo(), !IsAvail(newP1));
    } else if (SameTo(newP1, p1, 1)) {
        // The inlet keeps jumping between values close to the one it holds.
        fp1->SetInputState(isCalculated);
    } else {
        const Extended last = controller->LastValue();
        fp1->SetValuesParallel(last, isCalculated, fp1->GetCalcUnitNo(), !IsAvail(last));
    }
    return true;
}

bool TCMResistor::StageOneDiffersFromItems() {
    if (ResistorCount() < 2) return true;
    tResistor* stage = GetResistor(1);
    if (stage->GetResistorType() != teResistorType(fResistorType->GetSwitchStatus()) ||
        stage->GetValveType() != fValveType->GetSwitchStatus() ||
        stage->GetInwardFlow() != teCvInwardFlow(fInwardFlow->GetSwitchStatus()))
        return true;
    if (!SameTo(stage->Gett1(), ft1->GetValue(), 4) ||
        !SameTo(stage->GetRho1(), frho1->GetValue(), 4))
        return true;
    return fCMThrottle->Phase()->GetSwitchStatus() != phLiquid &&
           !SameTo(stage->GetKappa1(), fkappa1->GetValue(), 4);
}

void TCMResistor::SetStageZy(tResistor* Engine) {
    if (IsUser(fzy))
        Engine->SetZy(tControlValve::xFzAtP1(fzy->GetCalcValue(), Engine->GetP1()), true);
    else
        Engine->SetZy(fzy->GetCalcValue(), false);
}

void TCMResistor::SetStageInlet(int Stage, tResistor* Engine) {
    Extended t1 = ft1->GetValue();
    if (Stage > 1 && !fApproximation->GetChecked()) {
        const Extended t = fResistorStructure->CalculateTRes(
            Engine->GetP1(), fPressureEstimation->GetDNi(Stage - 1));
        if (IsAvail(t)) t1 = t;
    }
    Engine->Sett1(t1);
    const Extended p1 = fp1->GetValue();
    const Extended phiRel = fphiRel->GetValue();
    Engine->SetphiRel(
        AreAvail({phiRel, p1, Engine->GetP1()}) && p1 != 0 ? phiRel * Engine->GetP1() / p1 : NA());
    Engine->SetxConc(fxConc->GetValue());
    Extended tv = NA();
    ActualizeSubstanceData(Engine->Gett1(), Engine->GetP1(), Engine->GetphiRel(),
                           Engine->GetxConc(), tv, Engine, true);
}

const tAResistor* TCMResistor::StageRecord(int Stage) const {
    const tResistorList& records = fLARes->GetResistorList();
    // A stage without a record yet takes nothing from one.
    return Stage >= 1 && std::size_t(Stage) <= records.size() ? &records[std::size_t(Stage - 1)]
                                                              : nullptr;
}

void TCMResistor::ForwardWalk(int n) {
    const auto type = teResistorType(fResistorType->GetSwitchStatus());
    for (int i = 1; i <= n; ++i) {
        tResistor* stage = GetResistor(i);
        const tAResistor* record = StageRecord(i);
        InitResistor(stage, record);
        stage->SetCanCalc(ccP2);
        stage->SetP1(i == 1 ? fp1->GetValue() : GetResistor(i - 1)->GetP2());
        if (type == rtSilencerDirect)
            stage->SetNBores(Entry(fResistorNList, i - 1));
        else
            stage->SetdRes(Entry(fResistorDList, i - 1));
        if (type == rtValve)
            UpdateValveModifiers(stage, fValveType->GetSwitchStatus() + 1, stage->GetKv(),
                                 fDN2->GetValue(), fInwardFlow->GetSwitchStatus() + 1);
        SetStageZy(stage);
        stage->SetXT(record ? record->fxT : NA(), false);
        SetStageInlet(i, stage);
    }
}

void TCMResistor::BackwardWalk(int n) {
    tPressureEstimation* estimation = fPressureEstimation.get();
    const auto type = teResistorType(fResistorType->GetSwitchStatus());
    for (int i = 1; i <= n; ++i) {
        tResistor* stage = GetResistor(i);
        InitResistor(stage, StageRecord(i));
        stage->SetP1(estimation->GetP1i(i));
        stage->SetP2(estimation->GetP1i(i + 1));
        if (type == rtValve)
            UpdateValveModifiers(stage, fValveType->GetSwitchStatus() + 1, estimation->GetKvi(i),
                                 fDN2->GetValue(), fInwardFlow->GetSwitchStatus() + 1);
        SetStageZy(stage);
        SetStageInlet(i, stage);
    }

    const bool liquidMixture =
        BasicProc::IsLiqMixture(teSubstanceType(fSubstanceType->GetSwitchStatus()));
    TLinearInter search;
    search.SetMiddle(true);
    std::vector<Extended> history;
    for (int a = n; a >= 1; --a) {
        tResistor* stage = GetResistor(a);
        tResistor* before = GetResistor(a - 1);
        const Extended kvi = estimation->GetKvi(a);
        history.clear();
        search.Reset(kvi);
        if (a < n)
            stage->SetP1(stage->GetP2() + (estimation->GetP1i(a) - estimation->GetP1i(a + 1)));

        int32_t count = 0;
        bool done = false;
        while (!done && !SameTo(stage->GetKv(), kvi, 3)) {
            const Extended prev = stage->GetP1();
            Extended trial = search.Candidate();
            if (count < 8 || !IsAvail(trial)) {
                if (!IsAvail(stage->GetKv())) stage->SetKv(1.01L * kvi);
                tResistor::EstimateP1(trial, stage->GetQm(), kvi, stage->Gett1(), stage->GetP2(),
                                      stage->GetfSizing());
            }
            if (!IsAvail(trial) || (count > 1 && SameTo(trial, prev, 4))) {
                stage->SetP1(trial);
                break;
            }
            if (SameTo(stage->GetKv(), kvi, 3)) break;

            if (!estimation->Liquid() && count < 8 && SameTo(trial, prev, 2)) {
                // A small step of a gas: the density follows the pressure.
                stage->SetRho1(stage->GetRho1() * trial / prev);
            } else {
                Extended tv = NA();
                ActualizeSubstanceData(stage->Gett1(), trial, stage->GetphiRel(), stage->GetxConc(),
                                       tv, stage, true);
                if (a > 1 && !fApproximation->GetChecked()) {
                    const Extended t = fResistorStructure->CalculateTRes(stage->GetP1(),
                                                                         estimation->GetDNi(a - 1));
                    if (IsAvail(t)) stage->Sett1(t);
                }
            }

            done = UBasicCalculation::CheckIteration(count, trial, prev, history, false, 500);
            stage->SetP1(trial);
            before->SetP2(trial);
            if (estimation->Liquid() && AreAvail({trial, stage->GetPv1()}) &&
                trial < stage->GetPv1() && !liquidMixture)
                stage->SetPv1(trial);
            stage->ResetCalcTarget();
            const Extended kv = stage->GetKv();
            if (!search.Test(trial, kv, true) && count > 10) done = true;
        }

        if (!SameTo(stage->GetKv(), kvi, 2)) {
            const Extended solution = search.Solution();
            if (!IsAvail(solution)) break;
            stage->SetP1(solution);
            // The stage before ends where this one begins.
            before->SetP2(solution);
        }
    }
}
