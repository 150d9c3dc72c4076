/*
 * Sizes a safety valve by passing its items to an engine, writing the results back and deciding
 * which rows are in use, how prominently they appear and which messages they carry. A pass of the
 * base step transfers the inputs, reads the results, treats the medium as liquid or gas, and then
 * runs the common checks and, after an error, the fallback checks. The order matters: later steps
 * ask the engine and the use flags for what earlier steps set. The derived step wraps that pass,
 * picks the one discharge coefficient to show and tests the back pressure, which decides whether
 * that coefficient may be overruled.
 */
#include "modules/safetyvalves/CMSafetyValves.h"

#include "base/declarations/BasicDecl.h"
#include "base/declarations/MathUtil.h"
#include "base/declarations/uWSConst.h"
#include "base/procs/BasicProcDisplay.h"
#include "core/framework/CalcItemAids.h"
#include "modules/safetyvalves/SiRdStepAids.h"
#include "core/framework/CompCalcLinkLookupSwitches.h"
#include "core/framework/CompCalcLinkParamKinds.h"
#include "core/framework/CompCalcLinkSwitches.h"
#include "modules/safetyvalves/UDBSafetyValvesInterface.h"
#include "modules/safetyvalves/uSafetyValves.h"
#include "modules/safetyvalves/uSiRDFunctions.h"

#include <span>
#include <vector>

using MathUtil::IsAvail;
using MathUtil::IsNA;
using MathUtil::NA;

using CalcItemAids::AssignList;
using CalcItemAids::AssignTexts;
using CalcItemAids::Chosen;
using CalcItemAids::Make;

using SiRdStepAids::Calc;
using SiRdStepAids::Enabled;
using SiRdStepAids::IsUser;
using SiRdStepAids::List;
using SiRdStepAids::Normal;
using SiRdStepAids::SetLevel;
using SiRdStepAids::SetUse;
using SiRdStepAids::Span;
using SiRdStepAids::Stored;

TCustomCMSafetyValves::TCustomCMSafetyValves(QObject* AOwner)
    : TCalcModule(AOwner), FSafetyValves(new tSafetyValves(this)) {
// Each row of the item list names a kind, which is pasted into SV_CLASS_ to pick the class to
// create. The assignments below need the finished items.
#define SV_ITEM(Name, Kind, Quantity) f##Name = Make<SV_CLASS_##Kind>(this, Quantity);
#include "modules/safetyvalves/CMSafetyValvesItems.h"
#undef SV_ITEM
    AssignList(fFluidState, BasicDecl::cFluidState);
    AssignList(fPhase, BasicDecl::CPhase);
    AssignList(fCalculatedPhase, BasicDecl::cCalculatedPhase);
    AssignList(fSubstanceType, BasicDecl::cSubstanceType);
    AssignList(fSubstanceType2, BasicDecl::cSubstanceType);
    AssignList(fA0ord0, BasicDecl::cSVA0ord0);
    AssignList(fBellows, BasicDecl::cSIBellows);
    AssignList(fPRVType, BasicDecl::cSIType);
    AssignList(fNorm, uSafetyValves::CSIVNorm);
    fNorm->SetSwitchStatus(0);
    AssignTexts(fEnterAPI520, uSiRDFunctions::cSIVEnterAPI520);
    AssignTexts(fFlowType, uSiRDFunctions::cSIVFlowType);
    AssignTexts(fFlashType, uSafetyValves::cSIVFlashType);
    frhoVp->SetUtilized(true);
    // Both switches display what the engine found: LiquidCase and GasCase set their status, so
    // input by hand is closed off.
    for (TCalcItem* item : {static_cast<TCalcItem*>(fFlowType), static_cast<TCalcItem*>(fFlashType)}) {
        item->SetInputState(isDataBase);
        item->SetCanBeModified(false);
    }
    // Whether the medium flashes follows from its state; the row that says
    // how stands among the medium's rows and keeps its place.
    fFlashType->SetHoldsPlace(true);
}

TCustomCMSafetyValves::~TCustomCMSafetyValves() {
    // Has to come before the engine is deleted, since Calculate returns at once on an inactive
    // module and so no longer touches it.
    SetActive(false);
    delete FSafetyValves;
    FSafetyValves = nullptr;
}

void TCustomCMSafetyValves::Post(int32_t No, std::initializer_list<TCalcItem*> Items) {
    CreateMessage(No, Span(Items), CompCalcLink::cNormal);
}

// The extra number goes along with the items, such as the limit 6 of message 1156 or the 0.1 of
// message 1838.
void TCustomCMSafetyValves::Post(int32_t No, std::initializer_list<TCalcItem*> Items,
                                 Extended Argument) {
    CreateMessage(No, Span(Items), {Argument}, CompCalcLink::cNormal);
}

// The first item decides: if its value was entered by the user the message is dropped. The order
// of the list therefore matters, and the list must not be empty.
void TCustomCMSafetyValves::CreateMessage1804(std::initializer_list<TCalcItem*> Items) {
    if (IsUser(*Items.begin())) return;
    CreateMessage(1804, Span(Items), CompCalcLink::cHighest);
}

void TCustomCMSafetyValves::Check(std::initializer_list<TCalcItem*> Items) {
    CheckParameters(Span(Items), false);
}

void TCustomCMSafetyValves::Calculate() {
    if (!GetActive()) return;
    DoBeforeCalculate();
    // The base step would only remove the messages of this pass again.
    CompCalcLink::TryFinally(
        [&] {
            // Only Exception is handled here, and the steps after the one that threw are skipped.
            // Anything else leaves the pass through TryFinally.
            try {
                TransferInputs();
                AssignResults();
                if (FSafetyValves->GetTreatAsLiquid())
                    LiquidCase();
                else
                    GasCase();
                CommonChecks();
                FallbackChecks();
            } catch (const Exception& e) {
                // A fault of the engine must not leave the calculation: the
                // results stay undefined and the checks say what is missing.
                CalculationFails(Span({fA0Calc, fQmT}), false);
            }
        },
        [&] { DoAfterCalculate(); });
}

// Fills the engine and at the same time adjusts which items may be used or overruled. Several
// lines ask the engine back for its phase, its reference dimension or its liquid treatment, so the
// setters those answers depend on must stay above them.
void TCustomCMSafetyValves::TransferInputs() {
    tSafetyValves* sv = FSafetyValves;
    // The factor is written on every pass, but it reaches the engine only while UseRD is checked;
    // otherwise the engine gets the neutral 1.
    fKc->AssignValue(0.9L, 0, false);
    // A database valve without a record sizes with its entered coefficients.
    tSIVDescription2* description = fA0ord0->GetSIVDescription2();
    sv->SetInternalValveDescription(description);
    sv->SetValveFromDB(fValveFromDatabase->GetChecked() && description);
    sv->SetT(Calc(fT1));
    sv->SetPv(Calc(fpv1));
    sv->SetPl(Calc(fPl1));
    sv->SetPc(Calc(fPc));
    sv->SetTc(Calc(fTc));
    const TEPhase phase = Chosen(fPhase, int32_t(phUndef) + 1, phUndef);
    // In phMixPhaseG the items change roles: rho1Mix is the density of the whole, Rho1 that of the
    // liquid, and rhoVp and rho12 fill rhoV and rhoG. In the other phases the one item rhoV serves
    // both of these.
    if (phase != phMixPhaseG) {
        sv->SetRho(Calc(fRho1));
        sv->SetrhoL(Enabled(frhoL));
        sv->SetrhoV(Enabled(frhoV));
        sv->SetrhoG(Enabled(frhoV));
        sv->SetKappa(Enabled(fKappa1));
    } else {
        sv->SetRho(Calc(frho1Mix));
        sv->SetrhoL(Enabled(fRho1));
        sv->SetrhoV(Enabled(frhoVp));
        sv->SetrhoG(Enabled(frho12));
        sv->SetKappa(Enabled(fkappa12));
    }
    sv->Setcf(Enabled(fcf));
    sv->Sets(Calc(fs1));
    sv->SetsV(Calc(fs2));
    sv->SetEta(Calc(fEta1));
    sv->SetM(Enabled(fM));
    sv->SetxMv(fxMv1->GetUtilized() ? Calc(fxMv1) : NA());
    sv->Setz(Enabled(fZ1));
    sv->SetdHvT(Enabled(fdHvT));
    sv->Setcp(Enabled(fCp1));
    sv->SetPhase(phase);
    sv->SetCalculatedPhase(Chosen(fCalculatedPhase, int32_t(cpZweiPhasig) + 1, cpUndef));
    // rho2 is passed on when T2 is known, or for a liquid that does not flash. The calculated
    // phase has to be set first, because the test reads it back from the engine.
    const bool rho2Passes =
        IsAvail(Stored(fT2)) || (sv->GetCalculatedPhase() == cpLiquid && !sv->GetFlashing());
    sv->Setrho2(rho2Passes ? Calc(frho2) : NA());
    sv->SetA0ord0(Chosen(fA0ord0, 2, svA0));
    const TeSIVNorm norm = Chosen(fNorm, 5, svAd2000A2);
    sv->SetNorm(norm);
    sv->SetQmE(Calc(fQmE));
    sv->Setpae(Calc(fpae));
    sv->Setmaxdp2(Calc(fmaxdp2));
    sv->Setpaf(Calc(fpaf));
    sv->Setpu(Calc(fpu));
    sv->Setp0a(Calc(fp0a));
    sv->Setdhvp(Calc(fdHvp));
    sv->Setpsp(Calc(fpsp));
    sv->SetAccumulation(fUseAccumulation->GetChecked() ? Calc(fAccumulation) : NA());
    sv->SetKc(fUseRD->GetChecked() ? Calc(fKc) : 1);
    // MAWP counts only under API 520 with its switch checked; in every other case the set pressure
    // psp takes its place.
    sv->SetMAWP(norm == svAPI520 && fUseMAWP->GetChecked() ? Calc(fMAWP) : Calc(fpsp));
    sv->SetBellowsUsed(fBellowsUsed->GetChecked());
    sv->SetBellows(Chosen(fBellows, 3, beOptional));
    if (fShowx->GetChecked()) {
        sv->Setx(Calc(fx));
        fx->SetUtilized(true);
    } else {
        sv->Setx(100);
        fx->SetUtilized(false);
    }
    // The use flag is set before it is read a few lines below. A check mark left on a row that is
    // no longer shown then does not turn the steam factors on.
    fUseSteamEq->SetUtilized(fShowUseSteamEq->GetChecked());
    if (fShowUseSteamEq->GetChecked()) {
        sv->SetUseSteamEq(fUseSteamEq->GetChecked());
        fUseSteamEq->SetDetailLevel(fUseSteamEq->GetChecked() ? dlHigh : dlLow);
    } else {
        sv->SetUseSteamEq(false);
    }
    const bool steam = fUseSteamEq->GetUtilized() && fUseSteamEq->GetChecked();
    SetUse({fKsh, fKn}, steam && uSiRDFunctions::API(norm));
    sv->SetAlphaWLiquid(Calc(fAlphaWLiquid));
    sv->SetAlphaWGas(Calc(fAlphaWGas));
    sv->SetkASMELiquid(Calc(fkASMELiquid));
    sv->SetkASMEGas(Calc(fkASMEGas));
    sv->SetalphaWMix(Calc(fAlphaWMix), IsUser(fAlphaWMix));
    sv->SetDN1(Calc(fDN1));
    sv->SetDN2(Calc(fDN2));
    sv->SetDi(Calc(fDi));
    sv->SetuP(Calc(fuP));
    // With a known xMv1 the density may be overruled; without one it goes back to being
    // calculated.
    if (phase == phMixPhaseV) {
        if (IsAvail(Stored(fxMv1)))
            fRho1->SetCanBeOverruled(true);
        else
            fRho1->IsCalculatedAgain();
    }
    if (fUsehMax->GetChecked()) {
        // While hSugg is in use the mixture coefficient is locked and returns to its calculated
        // value, which also removes an entered one. The other two paths open it again.
        if (fhSugg->GetUtilized()) {
            fAlphaWMix->SetCanBeOverruled(false);
            fAlphaWMix->IsCalculatedAgain();
        } else {
            fAlphaWMix->SetCanBeOverruled(true);
        }
        sv->SethMaxValve(Stored(fhMaxValve));
    } else {
        fAlphaWMix->SetCanBeOverruled(true);
        sv->SethMaxValve(NA());
    }
    // Only the dimension chosen as reference goes in. CommonChecks later fills the other one from
    // the engine, so the two must keep using the same choice.
    if (sv->GetA0ord0() == svd0) {
        sv->Setd0Valve(Calc(fd0Valve));
        fd0Valve->IsNotLongerCalculated();
    } else {
        sv->SetA0Valve(Calc(fA0Valve));
        fA0Valve->IsNotLongerCalculated(true, false);
    }
    sv->SetKbAPI(Calc(fKb), IsUser(fKb));
    sv->SetKw(Calc(fKw), IsUser(fKw));
    // Only the g of the active family of norms is sent. Overruling is cleared on the other, so
    // that a value entered under one norm does not stay behind after a change to the other.
    if (uSiRDFunctions::ISO(norm)) {
        fgAPI->SetOverruled(false);
        sv->SetgISO(Calc(fgISO), IsUser(fgISO));
    } else {
        fgISO->SetOverruled(false);
        sv->SetgAPI(Calc(fgAPI), IsUser(fgAPI));
    }
    sv->SetNISO(Calc(fNISO), IsUser(fNISO));
    // Can be asked only here, after phase, state and norm are set. The values inside the block
    // concern a medium treated as liquid and are not passed on for a gas.
    if (sv->GetTreatAsLiquid()) {
        sv->SetEnterAPI520(Chosen(fEnterAPI520, 3, eaDHV));
        sv->SetRho9(Enabled(frho9), IsUser(frho9), phase != phMixPhaseG);
        sv->SetOmegaS(Calc(fOmegaS), IsUser(fOmegaS));
    }
}

// Reads the engine once TransferInputs has filled it. Kb, Kw and AlphaWMix are inputs as well as
// results; the IsUser flag sent along with them tells the engine which it was given.
void TCustomCMSafetyValves::AssignResults() {
    tSafetyValves* sv = FSafetyValves;
    const auto Assign = [](TCalcParameter* Item, Extended Value) { Item->AssignValue(Value, 0, false); };
    Assign(fpsi, sv->Getpsi());
    Assign(fP1, sv->GetP());
    Assign(fAlphaWCalc, sv->GetAlphaWCalc());
    Assign(fAlphaWxLiquid, sv->GetAlphaWxLiquid());
    Assign(fAlphaWxGas, sv->GetAlphaWxGas());
    Assign(fAlphaWMix, sv->GetalphaWMix());
    Assign(fA0Calc, sv->GetA0Calc());
    Assign(fhSugg, sv->GethSugg());
    fFr->SetUtilized(true);
    Assign(fFr, sv->GetFr());
    Assign(fQmT, sv->GetQmT());
    Assign(fRes, sv->GetRes());
    Assign(fQmmax, sv->GetQmMax());
    Assign(fpaeMax, sv->GetPaeMax());
    // An unchanged stagnation temperature raises no change event.
    const Extended t0 = sv->Gett0();
    if (!CompCalcLink::EqualValue(ft0, t0, 3)) Assign(ft0, t0);
    Assign(fReAct, sv->GetReAct());
    Assign(fReReq, sv->GetReReq());
    Assign(fReReq2, sv->GetReReq2());
    Assign(fKviAct, sv->GetKviAct());
    Assign(fKviReq, sv->GetKviReq());
    Assign(fKviReq2, sv->GetKviReq2());
    Assign(fKb, sv->GetKbAPI());
    Assign(fKw, sv->GetKw());
    Assign(fKsh, sv->GetKsh());
    Assign(fKn, sv->GetKn());
    Assign(fetaCr, sv->GetetaCr());
    Assign(fetaB, sv->GetetaB());
    Assign(fxacp, sv->Getxacp());
    Assign(fPhi, sv->GetPhi());
    const Extended pu = Stored(fpu);
    fpu->SetDetailLevel(IsNA(pu) || MathUtil::Equal(pu, uWSConst::cPhysics.pn, 1.9L) ? dlHigh : dlLow);
}

// Sets the rows for a medium treated as liquid. Use flags persist from one pass to the next, so
// both branches switch their rows explicitly, off as well as on.
void TCustomCMSafetyValves::LiquidCase() {
    tSafetyValves* sv = FSafetyValves;
    const TeSIVNorm norm = sv->GetNorm();
    const bool iso = uSiRDFunctions::ISO(norm);
    const teSIVEnterAPI520 enter = sv->GetEnterAPI520();
    SetUse({fPhi, fxacp, fpsi}, false);
    if (sv->GetFlashing()) {
        fFlashing->SetChecked(true);
        fgAPI->SetUtilized(!iso);
        SetUse({fgISO, fcISO}, iso);
        // The way of entry selects the rows. Under ISO with eaDHV, NISO and OmegaS are in use and
        // the three VC rows are not; with eaIntegration it is the other way round.
        fNISO->SetUtilized(iso && enter == eaDHV);
        fOmegaS->SetUtilized(enter != eaIntegration);
        SetUse({fpVC, ftVC, frhoVC}, enter == eaIntegration);
        SetUse({fFlowType, fCp1, frho9, frhoL, fdHvT, fEnterAPI520, fs1}, true);
        fFr->SetUtilized(false);
        // Here the vapour density comes from rhoVp, as in TransferInputs, and the engine gives
        // rho9 as separate values rho9l and rho9v. In the other phases rhoV is used and a single
        // rho9 is written.
        if (Chosen(fPhase, int32_t(phUndef) + 1, phUndef) == phMixPhaseG) {
            SetLevel({frhoL, frhoV, frhoVp}, dlInvisible);
            SetUse({fFlashType, frhoV}, false);
            frhoVp->SetUtilized(true);
            frho9l->AssignValue(sv->Getrho9l(), 0, false);
            frho9v->AssignValue(sv->Getrho9v(), 0, false);
        } else {
            SetLevel({frhoL, frhoV, frhoVp}, dlLow);
            SetUse({fFlashType, frhoV}, true);
            frhoVp->SetUtilized(false);
            frho9->AssignValue(sv->Getrho9(), 0, false);
        }
        // Written whether or not the row is in use; the flags set above decide which of them
        // count.
        fOmegaS->AssignValue(sv->GetOmegaS(), 0, false);
        fgAPI->AssignValue(sv->GetgAPI(), 0, false);
        fgISO->AssignValue(sv->GetgISO(), 0, false);
        fcISO->AssignValue(sv->GetcISO(), 0, false);
        fNISO->AssignValue(sv->GetNISO(), 0, false);
        fpVC->AssignValue(sv->GetpVC(), 0, false);
        ftVC->AssignValue(sv->GettVC(), 0, false);
        frhoVC->AssignValue(sv->GetrhoVC(), 0, false);
        fFlowType->SetSwitchStatus(sv->GetFlowType());
    } else {
        fFlashing->SetChecked(false);
        // Clears overruling left from an earlier flashing pass, since these rows now go out of
        // use.
        for (TCalcItem* item : {fgAPI, fNISO, fpVC, ftVC, frhoVC})
            item->SetOverruled(false);
        fFr->SetUtilized(true);
        SetUse({fFlashType, fOmegaS, fgAPI, fgISO, fcISO, fNISO, fFlowType, fdHvT, frhoL, frhoV,
                frhoVp, fCp1, fs1, frho9, fpVC, ftVC, frhoVC, fEnterAPI520},
               false);
        if (uSiRDFunctions::API(norm)) Post(1848, {fFr});
    }
    if (IsAvail(Stored(fRho1)) && IsAvail(Stored(frho9)) && Stored(frho9) > Stored(fRho1))
        Post(904, {frho9, frho9, fRho1});
    // The switch has to be set before the checks and the test below, which reads the flash type
    // back from the item.
    fFlashType->SetSwitchStatus(sv->GetFlashType());
    FlashChecks();
    const int32_t flash = fFlashType->GetSwitchStatus();
    const bool flashing = flash == ftFlashHigh || flash == ftFlashLow;
    SetLevel({fdHvT, frhoL, fs1, frhoV, frhoVp, fCp1, fFlashType, frho9, fEnterAPI520},
             flashing ? dlLow : dlHigh);
    if (flashing) {
        Post(1829, {fFlashType});
        const TeSIVNorm switchNorm = Chosen(fNorm, 5, svAd2000A2);
        // API 520 itself gets no remark about the norm; an ISO norm gets 1856 and any other 1828.
        if (switchNorm != svAPI520) Post(uSiRDFunctions::ISO(switchNorm) ? 1856 : 1828, {fNorm});
    }
}

void TCustomCMSafetyValves::FlashChecks() {
    // The shared routine makes the checks, while the two callbacks let it post through this
    // module. The items are passed by position, so their order must stay as it is.
    SiRdStepAids::FlashChecks(
        {fEnterAPI520, fSubstanceType, fSubstanceType2, fPhase, fOmegaS, fNISO, frho9, fgAPI, fgISO},
        FSafetyValves->GetFlashTypeApproximated(), FSafetyValves->GetNearCritPoint(),
        [&](int32_t No, List Items) { Post(No, Items); }, [&](List Items) { Check(Items); });
}

// Counterpart of LiquidCase. It switches off rows which that case may have left in use, because
// nothing resets the flags between passes.
void TCustomCMSafetyValves::GasCase() {
    tSafetyValves* sv = FSafetyValves;
    SetUse({fPhi, fpsi, fFr}, true);
    // xacp belongs to the steam equation under ISO. TransferInputs has already settled whether the
    // steam switch is in use.
    fxacp->SetUtilized(fUseSteamEq->GetUtilized() && fUseSteamEq->GetChecked() &&
                       uSiRDFunctions::ISO(sv->GetNorm()));
    fgAPI->SetOverruled(false);
    fNISO->SetOverruled(false);
    SetUse({fOmegaS, fgAPI, fgISO, fcISO, fNISO, fFlashType, fdHvT, frhoL, frhoV, frhoVp, fCp1,
            fs1, frho9, fEnterAPI520},
           false);
    fFlowType->SetUtilized(true);
    fFlowType->SetSwitchStatus(sv->GetFlowType());
}

// Runs for liquid and gas alike, after their own case. It first settles the use flags of the
// correction factors, because the messages further down, and later BackPressureChecks, read them.
void TCustomCMSafetyValves::CommonChecks() {
    tSafetyValves* sv = FSafetyValves;
    const TeSIVNorm norm = sv->GetNorm();
    const bool iso = uSiRDFunctions::ISO(norm);
    const bool liquid = sv->GetTreatAsLiquid();
    SetUse({fReAct, fKviAct}, liquid && uSiRDFunctions::Current(norm));
    const bool optional = sv->GetBellows() == beOptional;
    fBellowsUsed->SetUtilized(optional);
    // Bellows are present when the valve has them by type, or when they are optional and the
    // switch is checked.
    const bool bellows = sv->GetBellows() == beBellows || (optional && sv->GetBellowsUsed());
    // Kw serves liquids and Kb gases, each only under API 520, with bellows and without a
    // back-pressure curve in the engine. A liquid with optional bellows, the switch checked and no
    // curve thus uses Kw, and Kb stays out.
    fKw->SetUtilized(norm == svAPI520 && liquid && !sv->GetPolyP0aL() && bellows);
    fKb->SetUtilized(norm == svAPI520 && !liquid && !sv->GetPolyP0aG() && bellows);
    // Fills the dimension that was not the input: with svd0 the area is derived, otherwise the
    // diameter.
    if (sv->GetA0ord0() == svd0)
        fA0Valve->AssignCalculatedValue(sv->GetA0Valve(), false);
    else
        fd0Valve->AssignValue(sv->Getd0Valve(), 0, false);

    Check({fpsp, fAlphaWCalc, fAlphaWxLiquid, fAlphaWxGas, fA0Calc, fQmT, fxMv1});
    if (IsNA(Calc(fA0Calc))) CalculationFails(Span({fA0Calc}), true);
    // A shortfall that disappears at the digits in use raises nothing. Otherwise both flows get
    // the message with the same pair of values, so it is found from either row.
    if (Normal(fQmE) && Normal(fQmT) && Stored(fQmE) > Stored(fQmT) &&
        !MathUtil::Equal(Stored(fQmE), Stored(fQmT), BasicDecl::cDigits())) {
        Post(1801, {fQmE, fQmE, fQmT});
        Post(1801, {fQmT, fQmE, fQmT});
    }
    // Equality counts too: without a pressure difference nothing drives a flow through the valve.
    if (Normal(fP1) && Normal(fp0a) && Stored(fP1) <= Stored(fp0a)) {
        Post(1803, {fp0a, fP1, fp0a});
        Post(1803, {fpsp, fP1, fp0a});
    }
    // Exactly 6 passes, 5.9 does not.
    if (norm == svISO4126 && Normal(fd0Valve) && Stored(fd0Valve) < 6)
        Post(1156, {fd0Valve, fd0Valve}, 6);
    // The lower bound is 1.1 under ISO and 2 elsewhere, so a set pressure of 1.5 is reported only
    // outside ISO.
    if (Normal(fpsp) && ((!iso && Stored(fpsp) < 2) || (iso && Stored(fpsp) < 1.1L)))
        Post(1107, {fpsp, fpsp});
    SetLevel({fUsehMax, fhMaxValve}, fUsehMax->GetChecked() ? dlLow : dlHigh);
    // The bands are: up to and including 0.3 message 1820, above that and below 0.99 message 1821,
    // from 0.99 on nothing.
    if (Normal(fKviAct)) {
        const Extended kvi = Stored(fKviAct);
        if (kvi <= 0.3L)
            Post(1820, {fKviAct});
        else if (kvi < 0.99L)
            Post(1821, {fKviAct});
    }
    // A coefficient in use that its back-pressure curve lowered.
    const auto Limited = [&](bool Condition, TCalcParameter* Given, TCalcParameter* InUse,
                             bool Flag) {
        // Equal values mean that the curve changed nothing. The exact comparison suits this, as
        // any deviation counts as a reduction.
        if (!Condition || IsNA(Stored(Given)) || IsNA(Stored(InUse)) ||
            Stored(Given) == Stored(InUse))
            return;
        // A back pressure beyond the curve gets 1804 on the pressure and on the coefficient, each
        // left out if that item was entered by the user. A mere reduction gets 1824, unless
        // UsehMax is checked.
        if (Flag) {
            CreateMessage1804({fp0a, fP1, InUse});
            CreateMessage1804({InUse, fP1, InUse});
        } else if (!fUsehMax->GetChecked()) {
            Post(1824, {InUse});
        }
    };
    const bool gas = sv->GetTreatAsGas();
    const bool liqToHigh = sv->GetpLiqToHigh(), gasToHigh = sv->GetpGasToHigh();
    // Under ISO the given value is an alphaW, under the other norms a kASME; the value in use is
    // the same item in both.
    Limited(liquid && sv->GetPolyP0aL() && iso, fAlphaWLiquid, fAlphaWxLiquid, liqToHigh);
    Limited(liquid && sv->GetPolyP0aL() && !iso, fkASMELiquid, fAlphaWxLiquid, liqToHigh);
    Limited(gas && sv->GetPolyP0aG() && iso, fAlphaWGas, fAlphaWxGas, gasToHigh);
    Limited(gas && sv->GetPolyP0aG() && !iso, fkASMEGas, fAlphaWxGas, gasToHigh);
    // A gauge set pressure of zero or below gives no ratio.
    const auto GaugeRatio = [&](const TCalcParameter* p) {
        const Extended set = MathUtil::GaugePressure(Stored(fpsp));
        return set > 0 ? MathUtil::GaugePressure(Stored(p)) / set : NA();
    };
    // Concerns optional bellows that are switched on. For a valve with bellows by type the switch
    // went out of use above, so this block is skipped.
    if (fBellowsUsed->GetUtilized() && fBellowsUsed->GetChecked() && Normal(fpsp) && Normal(fp0a)) {
        if (fKb->GetUtilized() && IsNA(Stored(fKb))) {
            Post(1825, {fKb, fKb});
            CreateMessage1804({fKb, fKb, fKb});
        }
        if (fKb->GetUtilized() && IsAvail(Stored(fKb)) && IsAvail(Stored(fpsp)) &&
            IsAvail(Stored(fp0a))) {
            // Both pressures are taken as gauge values: 6 against a set pressure of 10 gives 0.6,
            // which is above 0.5 and posts 102.
            const Extended r = GaugeRatio(fp0a);
            if (IsAvail(r) && r > 0.5L) Post(102, {fKb});
        }
        if (fKw->GetUtilized() && IsNA(Stored(fKw))) {
            Post(1825, {fKw, fKw});
            CreateMessage1804({fKw, fKw, fKw});
        }
    }
    if (fUseRD->GetChecked()) Check({fKc});
    if (Normal(fpOperate) && Normal(fpsp)) {
        const Extended r = GaugeRatio(fpOperate);
        // Operating above the set pressure puts 1803 on both rows. A ratio above 0.9 and up to 1,
        // such as gauge 9.5 against 10, gives the milder 1826.
        if (IsAvail(r) && r > 1) {
            Post(1803, {fpOperate, fpsp, fpOperate});
            Post(1803, {fpsp, fpsp, fpOperate});
        } else if (IsAvail(r) && r > 0.9L) {
            Post(1826, {fpsp});
            Post(1826, {fpOperate});
        }
    }
    // A factor that really corrects something moves to dlLow, one without effect to dlHigh. An
    // unknown Kw or Kb counts as correcting, whereas an unknown KviAct, Ksh or Kn does not.
    const auto Level = [](TCalcParameter* p, bool Low) { p->SetDetailLevel(Low ? dlLow : dlHigh); };
    Level(fKviAct, IsAvail(Stored(fKviAct)) && Stored(fKviAct) < 1);
    Level(fKw, !(IsAvail(Stored(fKw)) && Stored(fKw) >= 1));
    Level(fKb, !(IsAvail(Stored(fKb)) && Stored(fKb) >= 1));
    Level(fKsh, IsAvail(Stored(fKsh)) && Stored(fKsh) < 1);
    Level(fKn, IsAvail(Stored(fKn)) && Stored(fKn) > 1);
}

// Looks for missing inputs only after an error, so that an undefined result comes with its
// possible causes. The last group depends on how the engine treats the medium.
void TCustomCMSafetyValves::FallbackChecks() {
    if (GetErrorCount() < 1) return;
    Check({fPhase, fP1, fp0a, fRho1, fQmE, fA0Valve, fd0Valve, fRho1, fEta1, fx});
    if (FSafetyValves->GetTreatAsLiquid())
        Check({fAlphaWLiquid, fkASMELiquid});
    else
        Check({fAlphaWGas, fkASMEGas, fpsi, fKappa1});
}

// ---------------------------------------------------------------------------

TCMSafetyValves::TCMSafetyValves(QObject* AOwner) : TCustomCMSafetyValves(AOwner) {
    // Done here because the base constructor creates the items but leaves building the list to the
    // derived class.
    BuildParameterList();
}

// Piecewise linear in the accumulation, joining without a jump at 10 (0.3), 16 (0.376) and 21
// (0.5). An accumulation of 13 gives 0.3 + 3 * 0.076 / 6 = 0.338. An unknown one gets the lowest
// and thus strictest limit.
Extended TCMSafetyValves::BellowsLimit(Extended Accumulation) {
    const Extended a = Accumulation;
    if (IsNA(a) || a <= 10) return 0.3L;
    if (a <= 16) return 0.3L + (a - 10) * 0.076L / 6;
    if (a < 21) return 0.376L + (a - 16) * 0.124L / 5;
    return 0.5L;
}

// Leaves one of three rows visible and returns it, so that Calculate can attach messages to it and
// lock or open it. If the engine uses the given coefficient of the active norm unchanged, that row
// is shown; if the curve altered it, the row of the value in use is.
TCalcParameter* TCMSafetyValves::ShowCoefficient(TCalcParameter* Given, TCalcParameter* GivenAPI,
                                                 TCalcParameter* InUse, Extended EngineGiven,
                                                 Extended EngineGivenAPI, Extended EngineInUse) {
    const TeSIVNorm norm = SafetyValves()->GetNorm();
    if (uSiRDFunctions::ISO(norm) && EngineInUse == EngineGiven) {
        Given->SetDetailLevel(dlLow);
        SetLevel({InUse, GivenAPI}, dlInvisible);
        return Given;
    }
    if (uSiRDFunctions::API(norm) && EngineInUse == EngineGivenAPI) {
        GivenAPI->SetDetailLevel(dlLow);
        SetLevel({InUse, Given}, dlInvisible);
        return GivenAPI;
    }
    // Neither given value is the one in use, so both are looked up again and hidden behind it.
    Given->IsLookedUpAgain(false);
    GivenAPI->IsLookedUpAgain(false);
    InUse->SetDetailLevel(dlLow);
    SetLevel({Given, GivenAPI}, dlInvisible);
    return InUse;
}

// The base pass has its own pair of DoBeforeCalculate and DoAfterCalculate inside this one. It
// must come first, since everything after it reads the engine's results and the use flags it set.
void TCMSafetyValves::Calculate() {
    DoBeforeCalculate();
    CompCalcLink::TryFinally(
        [&] {
            TCustomCMSafetyValves::Calculate();
            tSafetyValves* sv = SafetyValves();
            TCalcParameter* liquid =
                ShowCoefficient(fAlphaWLiquid, fkASMELiquid, fAlphaWxLiquid, sv->GetAlphaWLiquid(),
                                sv->GetkASMELiquid(), sv->GetAlphaWxLiquid());
            TCalcParameter* gas = ShowCoefficient(fAlphaWGas, fkASMEGas, fAlphaWxGas,
                                                  sv->GetAlphaWGas(), sv->GetkASMEGas(),
                                                  sv->GetAlphaWxGas());
            TCalcParameter* inUse = nullptr;
            bool twoPhase = false, gasCase = false;
            // A fluid state other than single phase settles the case without asking for the
            // calculated phase. A phase that is neither gas-like nor two-phase, the undefined one
            // included, goes on as liquid.
            if (Chosen(fFluidState, 3, fsSinglePhase) != fsSinglePhase) {
                twoPhase = true;
            } else {
                switch (sv->GetCalculatedPhase()) {
                case cpVapour:
                case cpGas:
                case cpSaturated:
                case cpSuperCritical: gasCase = true; break;
                case cpZweiPhasig: twoPhase = true; break;
                default: break;
                }
            }
            const List six{fAlphaWLiquid, fAlphaWxLiquid, fAlphaWGas,
                           fAlphaWxGas,   fkASMEGas,      fkASMELiquid};
            if (twoPhase) {
                fAlphaWMix->SetDetailLevel(dlLow);
                inUse = fAlphaWMix;
                fKappa1->SetUtilized(false);
                // An entered mixture coefficient makes the six single-phase ones unnecessary; a
                // calculated one keeps them in use.
                SetUse(six, !IsUser(fAlphaWMix));
                // Moves back the rows that ShowCoefficient had just brought forward, because the
                // mixture coefficient is now the main one. Rows it made invisible stay so.
                for (TCalcItem* item : six)
                    if (item->GetDetailLevel() == dlLow) item->SetDetailLevel(dlHigh);
            } else {
                fAlphaWMix->SetInputState(isUser);
                fAlphaWMix->SetDetailLevel(dlInvisible);
                SetUse({fAlphaWLiquid, fAlphaWxLiquid, fkASMELiquid}, !gasCase);
                SetUse({fKappa1, fAlphaWGas, fAlphaWxGas, fkASMEGas}, gasCase);
                inUse = gasCase ? gas : liquid;
            }
            if (uSiRDFunctions::Legacy(Chosen(fNorm, 5, svAd2000A2))) Post(134, {fNorm});
            const bool exceeded = BackPressureChecks();
            // Beyond the permitted back pressure the coefficient on file no longer settles the
            // matter, so the row is opened for an entry. The 1804 message disappears once the user
            // has entered one.
            if (exceeded) {
                CreateMessage1804({inUse, fP1, inUse});
                inUse->SetCanBeModified(true);
                inUse->SetCanBeOverruled(true);
            } else if (fValveFromDatabase->GetChecked() && inUse != fAlphaWMix) {
                // Within the limits a database valve keeps its own coefficient: an earlier entry
                // is dropped and the row locked. The mixture coefficient is exempt.
                inUse->SetOverruled(false);
                inUse->SetModified(false);
                inUse->SetCanBeModified(false);
                inUse->SetCanBeOverruled(false);
            }
        },
        [&] { DoAfterCalculate(); });
}

// Returns true only when a fixed limit of the back-pressure ratio is exceeded; Calculate then
// opens the coefficient. The other findings post a message at most and return false.
bool TCMSafetyValves::BackPressureChecks() {
    tSafetyValves* sv = SafetyValves();
    const Extended p1 = Stored(fP1), p0a = Stored(fp0a);
    // Also catches a back pressure above p1, where the difference is negative. The ratio tests
    // below are then pointless and are skipped.
    if (IsAvail(p1) && IsAvail(p0a) && p1 - p0a < 0.1L) {
        Post(1838, {fp0a, fP1}, 0.1L);
        return false;
    }
    const TeSIVNorm norm = sv->GetNorm();
    const bool iso = uSiRDFunctions::ISO(norm);
    const bool usable = Normal(fP1) && Normal(fp0a) && p1 > 0 && p0a > 0;
    const teSIBellows bellows = sv->GetBellows();
    const bool used = fBellowsUsed->GetChecked();
    const bool without = bellows == beNoBellows || (bellows == beOptional && !used);
    const bool with = bellows == beBellows || (bellows == beOptional && used);
    const Extended r = usable ? p0a / p1 : NA();
    const bool pilot = Chosen(fPRVType, 4, tyNa) == tyPilot;
    const Extended limit = BellowsLimit(Calc(fAccumulation));
    bool gas = false;
    // An undefined phase is judged as gas; every phase not listed is judged as liquid.
    switch (Chosen(fPhase, int32_t(phUndef) + 1, phUndef)) {
    case phVapour:
    case phGas:
    case phGasOp:
    case phUndef: gas = true; break;
    default: break;
    }
    const bool poly = gas ? sv->GetPolyP0aG() : sv->GetPolyP0aL();
    // With a curve in the engine the fixed limits do not apply. A message is due only when the
    // norm's given coefficient is known and the curve still yields no value in use.
    if (poly) {
        const Extended given = gas ? sv->GetAlphaWGas() : sv->GetAlphaWLiquid();
        const Extended givenAPI = gas ? sv->GetkASMEGas() : sv->GetkASMELiquid();
        if (usable && ((IsAvail(given) && iso) || (IsAvail(givenAPI) && !iso))) {
            const Extended inUse = gas ? sv->GetAlphaWxGas() : sv->GetAlphaWxLiquid();
            if (IsNA(inUse)) Post(1813, {fp0a, fP1, gas ? fAlphaWxGas : fAlphaWxLiquid});
        }
        return false;
    }
    TCalcItem* given = gas ? fAlphaWGas : fAlphaWLiquid;
    // Without bellows a quarter of p1 is the limit: p1 = 10 and p0a = 3 give 0.3 and are reported.
    // Pilot valves are exempt from this test and the next.
    if (usable && !pilot && without && r > 0.25L) {
        Post(gas ? 1805 : 1861, {fp0a, fP1, given});
        Post(1860, {fPRVType});
        return true;
    }
    TCalcItem* factor = gas ? static_cast<TCalcItem*>(fKb) : fKw;
    // A Kb or Kw in use already accounts for the back pressure, so the limit matters only without
    // it. For p1 = 10 and p0a = 4 the ratio 0.4 is above the 0.3 that holds at an accumulation of
    // 10, but below the 0.5 from 21 on.
    if (usable && !pilot && with && r > limit && !factor->GetUtilized()) {
        Post(gas ? 1858 : 1862, {fp0a, fP1, given});
        Post(1859, {fPRVType});
        return true;
    }
    return false;
}
