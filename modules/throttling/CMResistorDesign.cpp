// The design run of the resistor chain: sizes the stages (or collects the
// recalculated ones), writes one record per stage into LARes and carries the
// last stage's construction and the chain's noise into the items.
#include "modules/throttling/CMResistor.h"

#include "base/declarations/MathUtil.h"
#include "core/framework/UBasicCalculation.h"
#include "core/substances/CMSubstances.h"
#include "modulebase/uVDMA79.h"
#include "modules/throttling/CMOrificePlates.h"
#include "modules/throttling/CMResistorAids.h"
#include "modules/throttling/uResistorChain.h"
#include "modules/throttling/uResistorEngine.h"
#include "modules/throttling/uResistorStructure.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <memory>

using CMResistorAids::Entry;
using CMResistorAids::IsUser;
using CMResistorAids::SameTo;
using MathUtil::AreAvail;
using MathUtil::IsAvail;
using MathUtil::NA;

namespace {

// A stored value for the record instead of the engine's, when the engine has
// none or agrees with it: a stored construction survives recalculation noise.
Extended StoredOrEngine(const std::vector<Extended>* List, int Index, Extended EngineValue,
                        Extended Digits) {
    if (!List || Index < 0 || std::size_t(Index) >= List->size()) return EngineValue;
    const Extended stored = (*List)[std::size_t(Index)];
    if (!IsAvail(EngineValue) || SameTo(stored, EngineValue, Digits)) return stored;
    return EngineValue;
}

void AddLevel(Extended& Level, Extended Correction) {
    if (IsAvail(Level)) Level += Correction;
}

} // namespace

bool TCMResistor::DesignResistors(TEResistorCalcKind Kind) {
    if (GetIsLoading() || !GetActive()) return false;
    if (fNonGUI->GetChecked() && !fRecalculation->GetChecked() && fFixedResistor->GetChecked())
        return false;
    fTwoPhaseFlow = false;
    CheckResistorType();
    const auto type = teResistorType(fResistorType->GetSwitchStatus());
    if (!fUseResistors->GetChecked() || type == rtUnknown) return false;

    CheckCMSubstances(fCMSubstances);
    const int n = NumberOfStages();
    AdjustListSizes(n);
    if (Kind == rkDesignP1 && fResistorP1List) {
        if (BehindValve())
            (*fResistorP1List)[std::size_t(n)] = fp2->GetValue();
        else
            (*fResistorP1List)[0] = fp1->GetValue();
    }
    if (!IsAvail(fp1->GetValue()) && !Designing() && ResistorCount() > 1) {
        const Extended p1 = GetResistor(1)->GetP1();
        const Extended dplx = Getdplx(fqm->GetValue());
        fp1->SetValuesParallel(IsAvail(p1) ? p1 + dplx : NA(), isCalculated, fp1->GetCalcUnitNo(),
                               !IsAvail(p1));
    }
    InitResistorStructure(n);
    TakeOverDocumentMedium();
    tResistorStructure* s = fResistorStructure.get();
    if (Kind == rkDesignAuto) fxRes->AssignValue(s->GetXRes(), 0, true);

    const auto phase = TEPhase(fPhase->GetSwitchStatus());
    const Extended structureP1 = s->GetP1();
    if (IsFlashingWithFixedChain()) {
        fPhaseChange = false;
    } else {
        const Extended pv1 = fpv1->GetValue();
        fPhaseChange = (IsFlashing() && !IsAvail(fxRes->GetValue())) ||
                       (phase == phLiquid && AreAvail({pv1, structureP1}) && pv1 >= structureP1);
    }
    const Extended p2 = fp2->GetValue();
    fPressureError = AreAvail({structureP1, p2}) && p2 >= structureP1;

    if (AreAvail({structureP1, s->GetP2(), fqm->GetValue()}) && s->GetNRes() > 0 && !fPhaseChange &&
        !fPressureError) {
        tResistor* engine = fResistor.get();
        const tResistorList& records = fLARes->GetResistorList();
        InitResistor(engine, records.empty() ? nullptr : &records.front());
        UpdateResistor(n, engine, !Designing());
        if (!fSteamConverter->GetChecked()) frho2Res->AssignValue(s->GetRho2(), 4, true);
        ClearAResistorList(n);
        GetResistorData(engine, !Designing());
        if ((Kind == rkDesignP1 || Kind == rkRecalc) && n > 1 &&
            records.size() >= std::size_t(n - 1) &&
            records[std::size_t(n - 2)].fFlowstate == fsFlashing)
            fTwoPhaseFlow = true;
        if (Kind == rkDesignP1) {
            TCalcParameter* item = BehindValve() ? static_cast<TCalcParameter*>(fp1) : fp2;
            const Extended value = BehindValve() ? s->GetP1() : s->GetP2();
            if (SameTo(item->GetValue(), value, 4))
                item->SetInputState(isCalculated);
            else
                item->SetValuesParallel(value, isCalculated, item->GetCalcUnitNo(),
                                        !IsAvail(value));
        }
    } else {
        if (!fFixedResistor->GetChecked()) {
            fLARes->ResistorList().clear();
            for (TCalcParameter* item :
                 {static_cast<TCalcParameter*>(fkvRes), static_cast<TCalcParameter*>(fkvTot),
                  static_cast<TCalcParameter*>(fDpHash), static_cast<TCalcParameter*>(ffl2),
                  static_cast<TCalcParameter*>(fxt), static_cast<TCalcParameter*>(ffd)})
                item->AssignValue(NA(), 0, false);
        }
        for (TCalcParameter* item :
             {static_cast<TCalcParameter*>(fLARes), static_cast<TCalcParameter*>(fLpiRes),
              static_cast<TCalcParameter*>(fzy)})
            item->AssignValue(NA(), 0, false);
        fFlowState->SetSwitchStatus(fsUndefined);
        fRegime->SetSwitchStatus(reUndef);
    }
    return true;
}

void TCMResistor::TakeOverDocumentMedium() {
    if (!fCMSubstances || !GetActive()) return;
    TCMSubstances* medium = DocumentSubstances();
    if (!medium || medium == fCMSubstances) return;
    const Extended mine = fCMSubstances->M()->GetValue();
    const Extended theirs = medium->M()->GetValue();
    const bool sameM =
        IsAvail(mine) || IsAvail(theirs) ? SameTo(mine, theirs, BasicDecl::cDigits()) : true;
    if (sameM && fCMSubstances->CASNo()->GetText() == medium->CASNo()->GetText()) return;
    fCMSubstances->Assign(medium,
                          std::array<TCalcItem*, 2>{fCMSubstances->T1(), fCMSubstances->p1()});
}

int TCMResistor::NumberOfStages() const {
    const Extended value = fNRes->GetValue();
    if (fNRes->GetValueState() != CompCalcLink::vsNormal || !IsAvail(value) || value <= 0) return 1;
    // A fraction below one still means one stage; the structure counts in 16 bits.
    const Extended whole = std::floor(value);
    return int(std::clamp<Extended>(whole, 1, std::numeric_limits<uint16_t>::max()));
}

void TCMResistor::AdjustListSizes(int n) {
    const auto size = std::size_t(n);
    for (std::vector<Extended>* list : {fResistorKvList, fResistorDList, fResistorNList})
        if (list) list->resize(size, 0);
    if (std::vector<Extended>* dn = fResistorDNList) {
        if (dn->size() > size || !fCMThrottle) {
            dn->resize(size, 0);
        } else {
            while (dn->size() < size)
                dn->push_back(dn->empty() ? fCMThrottle->DN2Value() : dn->back());
        }
    }
    if (fResistorP1List) fResistorP1List->resize(size + 1, NA());
}

void TCMResistor::InitResistorStructure(int n) {
    tResistorStructure* s = fResistorStructure.get();
    s->SetNRes(uint16_t(n));
    s->SetExtendedCalc(!fApproximation->GetChecked() && !IsUser(frho1Valve));
    const auto kind = TEResistorCalcKind(fResistorCalcKind->GetSwitchStatus());
    s->SetRecalculate(!fRecalculation->GetChecked() && kind == rkRecalc ? rkDesignP1 : kind);
    s->SetDNLast(fDNRes->GetValue());
    const auto phase = TEPhase(fPhase->GetSwitchStatus());
    s->SetPhase(phase);
    s->SetSubstanceType(teSubstanceType(fSubstanceType->GetSwitchStatus()));
    const Extended qm = fqm->GetCalcValue();
    s->SetQm(qm);
    s->SetT1(ft1->GetCalcValue());
    s->Sett2(ft2->GetCalcValue());
    s->SetxConc(fxConc->GetCalcValue());
    s->SetH1(fh1->GetCalcValue());
    s->SetP2(fp2->GetCalcValue());
    s->SetPv(fpv1->GetCalcValue());
    s->SetRho1(frho1->GetCalcValue());
    s->SetEta1(feta1->GetCalcValue());
    s->SetU1(fu1->GetValue());
    if (fphiRel->GetUtilized()) s->SetPhiRel(fphiRel->GetCalcValue());
    // An indirect silencer's line loss lies between p1 and stage 1.
    const Extended p1 = fp1->GetCalcValue();
    const Extended P1 = IsAvail(p1) ? p1 - Getdplx(qm) : NA();
    s->SetP1(P1);
    if (IsUser(frho1Valve)) {
        Extended rho2;
        if (phase != phLiquid)
            rho2 =
                UBasicCalculation::ApproxDensityOfGas(fp2->GetCalcValue(), ft2->GetCalcValue(),
                                                      frho1->GetValue(), P1, ft1->GetCalcValue());
        else
            rho2 = IsUser(frho1) ? frho1->GetValue() : frho1Valve->GetValue();
        s->SetRho2(rho2);
    }
}

void TCMResistor::GetResistorData(tResistor* Engine, bool Recalculation) {
    tResistorStructure* s = fResistorStructure.get();
    const int N = s->GetNRes();
    for (int i = N; i >= 1; --i) {
        tResistor* engine = Engine;
        if (Designing() || fResistorList.empty())
            UpdateResistor(i, Engine, Recalculation);
        else
            engine = GetResistor(i);
        // The walk runs backwards, so the next stage's record is written already.
        engine->Setrho2(i < N ? GetAResistor(i).frho1 : s->GetRho2());
        const Extended P1 = engine->GetP1();
        if (!IsAvail(P1) || !IsAvail(engine->GetP2()) || P1 <= 0) break;
        engine->SetARes(fARes->GetCalcValue(), IsUser(fARes));
        engine->RefreshFlowState();
        AddResistor(i, engine);
    }
    ApplyValuesOfNoiseAndLastPlate();
}

void TCMResistor::AddResistor(int Stage, tResistor* Engine) {
    const int index = Stage - 1;
    Extended kv = Engine->GetKv();
    Extended dRes = Engine->GetDRes();
    Extended nBores = Engine->GetNBores();
    if (!Designing()) {
        kv = StoredOrEngine(fResistorKvList, index, kv, 2);
        dRes = StoredOrEngine(fResistorDList, index, dRes, 4);
        nBores = StoredOrEngine(fResistorNList, index, nBores, 4);
    }
    Extended nDN = Engine->GetDN2();
    if (const Extended dn = Entry(fResistorDNList, index); IsAvail(dn) && dn > 0) nDN = dn;

    // The construction part, alike for both phases.
    const auto construction = [&](auto& v) {
        v.nB = nBores;
        v.dRes = dRes;
        v.nA = Engine->GetARes();
        v.nDN = nDN;
        v.nDNRes = Engine->GetDNRes();
        v.nDNcalc = Engine->GetDNcalc();
        v.eMinRes = Engine->GeteMinRes();
    };
    tAResistor& record = GetAResistor(index);
    if (Engine->GetPhase() == phLiquid) {
        tAResistor::tLiquidValues v{};
        v.t1 = Engine->Gett1();
        v.p1 = Engine->GetP1();
        v.p2 = Engine->GetP2();
        v.pv1 = Engine->GetPv1();
        v.pv2 = Engine->Getpv2();
        v.kv = kv;
        v.rho1 = Engine->GetRho1();
        v.eta1 = Engine->GetEta1();
        v.la = Engine->GetLARes();
        v.lpi = Engine->GetlpiRes();
        v.xFz = Engine->GetZy();
        v.FL2 = Engine->GetFl2();
        v.Fd = Engine->GetFd();
        construction(v);
        v.Flowstate = Engine->GetFlowState();
        record.SetValuesLiquid(v);
    } else {
        tAResistor::tGasValues v{};
        v.t1 = Engine->Gett1();
        v.p1 = Engine->GetP1();
        v.p2 = Engine->GetP2();
        v.kv = kv;
        v.rho1 = Engine->GetRho1();
        v.eta1 = Engine->GetEta1();
        v.kappa1 = Engine->GetKappa1();
        v.Z1 = Engine->Getz1();
        v.rho2 = Engine->GetRho2();
        v.xT = Engine->GetXT();
        v.FL2 = Engine->GetFl2();
        v.Fd = Engine->GetFd();
        v.ma = Engine->GetMaRes();
        v.dnx = Engine->GetDNSugX();
        v.dn03 = Engine->GetDNSug03();
        v.dn07 = Engine->GetDNSug07();
        v.dn10 = Engine->GetDNSug10();
        v.la = Engine->GetLARes();
        v.lpi = Engine->GetlpiRes();
        construction(v);
        v.Regime = Engine->GetRegime();
        v.Flowstate = Engine->GetFlowState();
        record.SetValuesGas(v);
    }
    record.flpif = Engine->lpif().Items;
    record.ftlf = Engine->tlf().Items;
    record.flpef = Engine->lpaef().Items;
    record.flpi_fi = Engine->Lpi_fi();
    record.ftl_fi = Engine->TL_fi();
    record.flpe_fi = Engine->Lpe_fi();
}

void TCMResistor::ApplyValuesOfNoiseAndLastPlate() {
    const int N = fResistorStructure->GetNRes();
    const tResistorList& records = fLARes->GetResistorList();
    const auto type = teResistorType(fResistorType->GetSwitchStatus());

    if (!fFixedResistor->GetChecked() && N >= 1 && records.size() >= std::size_t(N)) {
        const tAResistor& last = records[std::size_t(N - 1)];
        fDNResMa->AssignValue(last.fdnx, 4, true);
        fDNResMa1->AssignValue(last.fdn10, 4, true);
        fDNRes->AssignValue(last.fnDNres, 4, true);
        fDNcalc->AssignValue(last.fnDNcalc, 4, true);
        fDNResSel->AssignValue(last.fnDN, 4, true);
        fNBores->AssignValue(last.fnBores, 4, true);
        if (!fARes->GetOverruled()) fARes->AssignValue(last.fnARes, 0, true);
        const auto factor = [](TCalcParameter* Item, Extended Value) {
            if (!IsUser(Item) && Item->GetUtilized()) Item->AssignValue(Value, 2, true);
        };
        factor(fxt, last.fxT);
        factor(fzy, last.fxFz);
        factor(ffd, last.fFd);
        if (IsAvail(last.fFL2)) factor(ffl2, last.fFL2);
        if (type == rtSingleHole && IsAvail(last.fdRes)) fdRes->AssignValue(last.fdRes, 4, true);
    }

    // Energetic sums over the stage records; a stage without a record has
    // no level, which leaves the sums undefined.
    const Extended k = uResistorChain::StageAttenuation(type);
    const auto levelOf = [&](auto Field, Extended Attenuation) {
        std::vector<Extended> levels;
        for (int j = 1; j <= N; ++j)
            levels.push_back(std::size_t(j) <= records.size() ? Field(records[std::size_t(j - 1)])
                                                              : NA());
        return uResistorChain::ChainLevel(levels, Attenuation);
    };
    int flowState = fsUndefined;
    int regime = reUndef;
    Extended eMin = NA();
    for (int j = 1; j <= N && std::size_t(j) <= records.size(); ++j) {
        const tAResistor& r = records[std::size_t(j - 1)];
        flowState = std::max<int>(flowState, r.fFlowstate);
        regime = std::max<int>(regime, r.fRegime);
        if (IsAvail(r.feMinRes) && (!IsAvail(eMin) || r.feMinRes > eMin)) eMin = r.feMinRes;
    }
    tSpectrumValues internal{}, loss{}, external{};
    for (std::size_t b = 0; b < 5; ++b) {
        internal.Items[b] = levelOf([b](const tAResistor& r) { return r.flpif[b]; }, k);
        loss.Items[b] = levelOf([b](const tAResistor& r) { return r.ftlf[b]; }, 0);
        external.Items[b] = levelOf([b](const tAResistor& r) { return r.flpef[b]; }, k);
    }
    tTerzBand internalFi{}, lossFi{}, externalFi{};
    for (std::size_t b = 0; b < 33; ++b) {
        internalFi[b] = levelOf([b](const tAResistor& r) { return r.flpi_fi[b]; }, k);
        lossFi[b] = levelOf([b](const tAResistor& r) { return r.ftl_fi[b]; }, 0);
        externalFi[b] = levelOf([b](const tAResistor& r) { return r.flpe_fi[b]; }, k);
    }

    Extended LA, Lpi;
    if (N <= 1) {
        LA = levelOf([](const tAResistor& r) { return r.fla; }, k);
        Lpi = levelOf([](const tAResistor& r) { return r.flpi; }, k);
    } else {
        Lpi = tSpectrum::CalculateSum(internal);
        LA = tSpectrum::CalculateSum(external);
    }

    const auto correct = [&](Extended Correction) {
        AddLevel(LA, Correction);
        for (Extended& level : external.Items)
            AddLevel(level, Correction);
        for (Extended& level : externalFi)
            AddLevel(level, Correction);
    };
    const Extended dLaCo = fdLaCoRes->GetValue();
    if (IsAvail(dLaCo) && dLaCo != 0) {
        correct(dLaCo);
        ShowIfMinus(std::array<TCalcItem*, 1>{fdLaCoRes});
    } else {
        HideIfMinus(std::array<TCalcItem*, 1>{fdLaCoRes});
    }
    const Extended dLaIso = fdLaIso->GetValue();
    if (IsAvail(dLaIso) && dLaIso != 0 && type != rtSilencerIndirect) correct(dLaIso);

    if (auto* sound = dynamic_cast<tSoundOutputParameter*>(static_cast<TCalcParameter*>(fLARes))) {
        sound->SetLpi_fi(internalFi);
        sound->SetTL_fi(lossFi);
        sound->SetLpe_fi(externalFi);
    }
    fLARes->SetIsUsed(true);
    fLARes->AssignValue(LA, 4, true);
    fLpiRes->AssignValue(Lpi, 4, true);
    const std::array<TOutputParameter*, 5> internalItems{flpi0500Res, flpi1000Res, flpi2000Res,
                                                         flpi4000Res, flpi8000Res};
    const std::array<TOutputParameter*, 5> lossItems{fRr0500Res, fRr1000Res, fRr2000Res, fRr4000Res,
                                                     fRr8000Res};
    const std::array<TOutputParameter*, 5> externalItems{fLpAa0500Res, fLpAa1000Res, fLpAa2000Res,
                                                         fLpAa4000Res, fLpAa8000Res};
    for (std::size_t b = 0; b < 5; ++b) {
        internalItems[b]->AssignValue(internal.Items[b], 4, true);
        lossItems[b]->AssignValue(loss.Items[b], 4, true);
        externalItems[b]->AssignValue(external.Items[b], 4, true);
    }
    if (IsAvail(eMin) && eMin > 0)
        feMinRes->AssignValue(eMin, 2, true);
    else
        feMinRes->Storno();
    fRegime->SetSwitchStatus(regime);
    fFlowState->SetSwitchStatus(flowState);
}

tAResistor& TCMResistor::GetAResistor(int Index) {
    tResistorList& list = fLARes->ResistorList();
    while (static_cast<int>(list.size()) <= Index)
        list.emplace_back();
    return list[static_cast<std::size_t>(Index)];
}

tResistor* TCMResistor::GetResistor(int Index) {
    while (static_cast<int>(fResistorList.size()) <= Index)
        fResistorList.push_back(std::make_unique<tResistor>());
    return fResistorList[static_cast<std::size_t>(Index)].get();
}

void TCMResistor::ClearAResistorList(int n) {
    tResistorList& list = fLARes->ResistorList();
    if (list.size() > std::size_t(std::max(n, 0))) list.resize(std::size_t(std::max(n, 0)));
}

void TCMResistor::ClearResistorList(int n) {
    if (fResistorList.size() > std::size_t(std::max(n, 0)))
        fResistorList.resize(std::size_t(std::max(n, 0)));
}
