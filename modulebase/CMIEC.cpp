/*
 * Connects the input and output items of two noise prediction steps with their calculation
 * engines. TCMIsa89 drives a tISA89 with the noise standard chosen for gas, tCMIEC2003 drives a
 * tIEC2003 with the one chosen for liquid. Both Calculate methods take the same path: they write
 * switches and inputs into the engine, copy its results into the output items, settle which items
 * are in use, check parameters and finish with CalculateCommon. The engine belongs to its module
 * and lives as long as it does, so an input that does not apply has to be written as NA rather
 * than left out.
 */
#include "modulebase/CMIEC.h"

#include "base/declarations/MathUtil.h"
#include "base/procs/BasicProcDisplay.h"
#include "modulebase/uIEC2003.h"
#include "modulebase/uISA89.h"
#include "core/framework/CalculationsAfterScope.h"
#include "core/framework/uSwitchValues.h"

#include <algorithm>
#include <cmath>

using MathUtil::IsAvail;
using MathUtil::NA;
using uSwitchValues::AssignCaptions;

namespace {

using TBands = std::array<TOutputParameter*, 5>;

// The five octave bands of a spectrum into five outputs, marked used or not.
void PutBands(const TBands& Outputs, const tSpectrum& Spectrum, bool Used) {
    // The counter serves as band and as array index at once, so hz500 to hz8000 must run from 0 to
    // 4 and the callers must list their outputs from 500 to 8000 Hz.
    for (int h = hz500; h <= hz8000; ++h)
        Outputs[std::size_t(h)]->AssignValue(Spectrum.Values(teHertz(h)), 0, Used);
}

// A sound level with its third-octave spectra.
void PutSound(tSoundOutputParameter* Parameter, Extended Value, const tTerzBand& Lpi,
              const tTerzBand& TL, const tTerzBand& Lpe) {
    // The three spectra go in ahead of the level, so that they already belong to the new value
    // when AssignValue runs.
    Parameter->SetLpi_fi(Lpi);
    Parameter->SetTL_fi(TL);
    Parameter->SetLpe_fi(Lpe);
    Parameter->AssignValue(Value, 0, false);
}

} // namespace

// ---- TCMIsa89 -------------------------------------------------------------------------

TCMIsa89::TCMIsa89(QObject* AOwner) : TCMCustomNoisePrediction(AOwner), fEngine(new tISA89(this)) {
    // The items have to exist before the captions, the lists and BuildParameterList further down
    // use them, so a new item belongs in this block.
    fKvnorAn = new TCalcListSwitch(this);
    fcPipe = new TInputParameter(this, qVelocity);
    frhoP = new TInputParameter(this, qDensity);
    ftP = new TInputParameter(this, qNominalDiameter);
    fs1 = new TInputParameter(this, qEntropy);
    ffd = new TInputParameter(this, qFixedPortion);
    fxT = new TInputParameter(this, qFixedPortion);
    frw = new TInputParameter(this, qFixedPortion);
    fStp = new TInputParameter(this, qFixedPortion);
    fAeta = new TInputParameter(this, qNoUnit);
    fdpXc = new TInputParameter(this, qPressureDropBar);
    fAn = new TModifyParameter(this, qAreaQMM);
    fFL2n = new TModifyParameter(this, qFixedPortion);
    fCn = new TModifyParameter(this, qKvCv);
    fLch = new TModifyParameter(this, qNominalDiameter);
    fdH = new TModifyParameter(this, qNominalDiameter);
    fetaL = new TOutputParameter(this, qPortion);
    ffr = new TOutputParameter(this, qFrequency);
    ffp = new TOutputParameter(this, qFrequency);
    fMaVC = new TOutputParameter(this, qNoUnitPositive);
    fLpi = new TOutputParameter(this, qUnweightSoundPress);
    fLwi = new TOutputParameter(this, qUnweightSoundPress);
    ftvc = new TOutputParameter(this, qTemperature);
    fpvc = new TOutputParameter(this, qPressureBar);
    fWm = new TOutputParameter(this, qPower);
    fRr = new TOutputParameter(this, qUnweightSoundPress);
    fLpAe0m = new TOutputParameter(this, qWeightSoundPress);
    fLpeR = new TOutputParameter(this, qWeightSoundPress);
    fLwi0500 = new TOutputParameter(this, qUnweightSoundPress);
    fLwi1000 = new TOutputParameter(this, qUnweightSoundPress);
    fLwi2000 = new TOutputParameter(this, qUnweightSoundPress);
    fLwi4000 = new TOutputParameter(this, qUnweightSoundPress);
    fLwi8000 = new TOutputParameter(this, qUnweightSoundPress);
    fRr0500 = new TOutputParameter(this, qUnweightSoundPress);
    fRr1000 = new TOutputParameter(this, qUnweightSoundPress);
    fRr2000 = new TOutputParameter(this, qUnweightSoundPress);
    fRr4000 = new TOutputParameter(this, qUnweightSoundPress);
    fRr8000 = new TOutputParameter(this, qUnweightSoundPress);
    fLwAa0500 = new TOutputParameter(this, qWeightSoundPress);
    fLwAa1000 = new TOutputParameter(this, qWeightSoundPress);
    fLwAa2000 = new TOutputParameter(this, qWeightSoundPress);
    fLwAa4000 = new TOutputParameter(this, qWeightSoundPress);
    fLwAa8000 = new TOutputParameter(this, qWeightSoundPress);
    fLpAa0500 = new TOutputParameter(this, qWeightSoundPress);
    fLpAa1000 = new TOutputParameter(this, qWeightSoundPress);
    fLpAa2000 = new TOutputParameter(this, qWeightSoundPress);
    fLpAa4000 = new TOutputParameter(this, qWeightSoundPress);
    fLpAa8000 = new TOutputParameter(this, qWeightSoundPress);
    fRegime = new TCalcListSwitch(this);

    AssignCaptions(fKvnorAn, BasicDecl::cCvKvnorAn);
    AssignCaptions(fRegime, BasicDecl::cRegime);
    // The flow regime is a result of the engine.
    fRegime->SetInputState(isDataBase);
    fRegime->SetCanBeModified(false);
    // One list for both uses below, marking as used and hiding, so that a band cannot be in one
    // and be forgotten in the other.
    const TItems bands{fLwi0500,  fLwi1000,  fLwi2000,  fLwi4000,  fLwi8000,  fRr0500,   fRr1000,
                       fRr2000,   fRr4000,   fRr8000,   fLwAa0500, fLwAa1000, fLwAa2000, fLwAa4000,
                       fLwAa8000, fLpAa0500, fLpAa1000, fLpAa2000, fLpAa4000, fLpAa8000};
    // The use of the bands is declared here once; Calculate passes false as the used flag when it
    // fills them.
    for (TCalcItem* item : bands)
        item->SetIsUsed(true);
    for (TCalcItem* item : TItems{fetaL, ffr, ffp, fMaVC, fLpi, fLwi, ftvc, fpvc, fWm, fRr})
        item->SetIsUsed(true);
    // The 500 Hz item of each group gets the short caption that names the quantity. Captions and
    // member names differ: the fLwi bands are captioned Lpi and are filled from the engine's
    // LpiSpectrum, the fRr bands from its TLSpectrum.
    fLwi0500->SetShortCaption(QStringLiteral("Lpi"));
    fRr0500->SetShortCaption(QStringLiteral("TL"));
    fLwAa0500->SetShortCaption(QStringLiteral("LwAe"));
    fLpAa0500->SetShortCaption(QStringLiteral("LpAe"));
    BuildParameterList();
    // fLpAe0m, fLpeR and fRegime appear only in this list, not among the items marked as used
    // above. For fLpAe0m and fRr, Calculate settles the use by the noise standard.
    HideIfMinus(
        Span({fetaL, ffr, ffp, fMaVC, fLpi, fLwi, ftvc, fpvc, fWm, fRr, fLpAe0m, fLpeR, fRegime}));
    HideIfMinus(Span(bands));
}

TCMIsa89::~TCMIsa89() {
    delete fEngine;
    fEngine = nullptr;
}

// Gives the engine the data of the last stage and has three outcomes. With more than one stage and
// a capacity or area entered, these values go in. Without them the engine is set to a single
// stage, and NoLastStage additionally becomes true if the valve class is multi-stage, a stage
// number is available and no valve was found. The engine's valve class must be set before the
// call, since it is read back here.
void TCMIsa89::WriteLastStage(bool& NoLastStage) {
    tISA89& e = *fEngine;
    const Extended stages = fnSt->GetValue();
    // Only switch index 1 selects the area fAn; any other index, no choice included, works with
    // fCn.
    const bool byArea = fKvnorAn->GetSwitchStatus() == 1;
    const bool given = byArea ? IsAvail(fAn->GetValue()) : IsAvail(fCn->GetValue());
    NoLastStage = false;
    if (IsAvail(stages) && stages > 1 && given) {
        // Without a value of its own the last stage takes over FL² of the whole valve from ffl2.
        const Extended fl2n = fFL2n->GetCalcValue();
        e.SetFl2n(IsAvail(fl2n) ? fl2n : ffl2->GetCalcValue());
        // A fractional stage number is cut, not rounded: 3.7 becomes 3.
        e.SetnSt(std::trunc(stages));
        // Exactly one of Cn and An carries a value. The other is set to NA, so that an entry from
        // a run with the switch in its other position does not remain in the engine.
        e.SetCn(byArea ? NA() : fCn->GetCalcValue());
        e.SetAn(byArea ? fAn->GetCalcValue() : NA());
        return;
    }
    // A valve that was found suppresses the report, and so does a valve class with a single stage;
    // both still reach the single-stage defaults below.
    if (BasicProc::IsMultiStage(e.ValveClass()) && IsAvail(fnSt->GetCalcValue()) &&
        !fValveType->GetValveDescription()->GetValveFound()) {
        CheckParameters(Span({fFL2n}), false);
        CheckParameters(Span({byArea ? static_cast<TCalcItem*>(fAn) : fCn}), false);
        NoLastStage = true;
    }
    // Clears whatever an earlier run left for the last stage. The stage number 1 replaces the one
    // that Calculate has written from fnSt.
    e.SetFl2n(NA());
    e.SetCn(NA());
    e.SetAn(NA());
    e.SetnSt(1);
}

void TCMIsa89::Calculate() {
    DoBeforeCalculate();
    CompCalcLink::TryFinally(
        [&] {
            tISA89& e = *fEngine;
            // Read once, because the same number goes to the engine and later decides on the
            // octave bands and on the items to check.
            const int32_t norm = fNoiseNormGas->GetSwitchStatus();
            e.SetValveDescription(fValveType->GetValveDescription());
            e.SetPhase(PhaseOf());
            e.SetValveClass(StatusOf(fValveClass, vcUndefined));
            e.SetPipeClass(fPipeClass->GetStandardId());
            e.SetNoiseStandard(norm);
            e.SetLowNoiseDesign(StatusOf(fLowNoiseDesign, lnNone));
            e.SetSubstanceType(StatusOf(fSubstanceType, stWater));
            e.SetLOwNoise(fLowNoise->GetText());
            e.SetUseResistors(fUseResistors->GetChecked());
            e.SetAddNoise(fAddNoise->GetChecked());
            e.SetUseMaCorrection(fUseMaCorrection->GetChecked());
            e.SetResistorType(StatusOf(fResistorType, rtUnknown));
            // Fixed to true for this module; in tCMIEC2003 the switch fUseLNCorrection has a say
            // for the perforated plug.
            e.SetUseLNCorrection(true);

            e.SetnSt(fnSt->GetValue());
            e.SetxPulp(fxPulp->GetCalcValue());
            e.Setqm(fqm->GetCalcValue());
            // An fqmwi that is not in use may still hold a number, so NA goes in instead and the
            // old entry cannot influence the result.
            e.Setqmwi(fqmwi->GetUtilized() ? fqmwi->GetCalcValue() : NA());
            e.Setkv(fkv->GetCalcValue());
            e.Setkvs(fkvs->GetCalcValue());
            e.Setp1(fp1->GetCalcValue());
            e.Setp2(fp2->GetCalcValue());
            e.Setp2res(fp2res->GetCalcValue());
            e.Sett1(ft1->GetCalcValue());
            e.Sett2(ft2->GetCalcValue());
            e.SetDiP(fDiP->GetCalcValue());
            e.SetDiP1(fDiP1->GetCalcValue());
            e.SetDNV(fValveDN->GetCalcValue());
            e.SetDNV1(fValveDN1->GetCalcValue());
            e.Setrho1(frho1->GetCalcValue());
            e.Setrho2Input(frho2v->GetCalcValue());
            WriteResistorInputs(e);
            e.Setpv1(fpv1->GetCalcValue());
            e.SetrhoNInput(frhoN->GetCalcValue());
            e.Setkappa1(fkappa1->GetCalcValue());
            e.SetdLaCo(fdLaCo->GetCalcValue());
            e.SetdLaIso(fdLaIso->GetCalcValue());
            e.Setzy(fzy->GetCalcValue());
            e.SetDNUnit(fValveDN->GetRootUnitNo());

            bool noLastStage = false;
            // Has to follow SetValveClass and SetnSt: it reads the valve class from the engine and
            // may overwrite the stage number. Placed earlier, its single-stage default would be
            // lost to the value of fnSt.
            WriteLastStage(noLastStage);
            // The message does not end the calculation, which goes on with the engine set to a
            // single stage.
            if (noLastStage) {
                TCalcItem* const items[] = {fLpAa};
                CreateMessage(9980, items, CompCalcLink::cNormal);
            }

            e.SetLch(fLch->GetCalcValue());
            e.SetdH(fdH->GetCalcValue());
            e.SetcPipe(fcPipe->GetCalcValue());
            e.SetrhoP(frhoP->GetCalcValue());
            e.SettP(ftP->GetCalcValue());
            e.Sets1(fs1->GetCalcValue());
            e.Setfl2(ffl2->GetCalcValue());
            e.Setfd(ffd->GetCalcValue());
            e.SetxT(fxT->GetCalcValue());
            e.Setrw(frw->GetCalcValue());
            e.SetStp(fStp->GetCalcValue());
            e.SetAeta(fAeta->GetCalcValue());
            e.SetdpXc(fdpXc->GetCalcValue());
            // The level is handed over with its three spectra, so that the engine does not hold a
            // new level beside the spectra of an earlier run.
            e.SetLaRes(fLaRes->GetValue());
            e.SetLpeRes_fi(fLaRes->GetLpe_fi());
            e.SetLpiRes_fi(fLaRes->GetLpi_fi());
            e.SetTLRes_fi(fLaRes->GetTL_fi());
            e.SetcF2(fCf2->GetCalcValue());

            const TEPhase phase = PhaseOf();
            const bool liquid = phase == phLiquid;
            // For a liquid phase this step changes nothing in the use of these items; fLa1 and
            // fla2 go out of use for the other phases only.
            if (!liquid) {
                MakeUtilized(Span({fUseMaCorrection, fMaDN, fDLaMa, fDNSug100, frhoN, fkappa1}));
                MakeNotUtilized(Span({fLa1, fla2}));
            }
            // The same test as in WriteLastStage, so that the input on show is the one that the
            // engine receives.
            if (fKvnorAn->GetSwitchStatus() == 1) {
                HideIfMinus(Span({fCn}));
                ShowIfMinus(Span({fAn}));
            } else {
                HideIfMinus(Span({fAn}));
                ShowIfMinus(Span({fCn}));
            }

            Put(fu, e.u());
            // Limits the two outlet velocities to six digits at most: a setting of 8 gives 6, a
            // setting of 4 stays 4.
            const Extended digits = std::min<Extended>(BasicDecl::cDigits(), 6);
            fu2r->AssignValue(e.u2r(), digits, false);
            fu2v->AssignValue(e.u2v(), digits, false);
            Put(fuDiP1, e.uDiP1());
            Put(fuDiP2, e.uDiP2());
            Put(fPVer, e.PVer());
            Put(fPVerTot, e.PVerTot());
            if (!liquid) {
                // This input is written between the reads, so it must stay ahead of fMaDN and the
                // suggestions that are fetched right after it.
                e.SetSugMA(fSugMa->GetCalcValue());
                Put(fMaDN, e.MaDN());
                Put(fDNSug10, e.DNSug10());
                Put(fDNSug07, e.DNSug07());
                Put(fDNSug03, e.DNSug03());
                Put(fDNSug100, e.DNSug100());
                Put(fDNSugX, e.DNSugX());
                Put(fDLaMa, e.dLaMa());
            }
            Put(fdLaRed, e.dLaRed());
            Put(fdLaPulp, e.dLaPulp());
            Put(fdLaRes, e.dLaRes());
            Put(fDLaLN, e.dLaLN());

            // Octave bands only by the 2010 method; under the 2000 method none
            // of an earlier 2010 calculation may stay on show.
            {
                tSpectrum none(nullptr, 0);
                none.Clear();
                // This test and the one against nngIEC2010 further down compare by rank, so the
                // numbering of the noise standards must keep its order when a standard is added.
                const bool bands = norm > nngISA7517;
                PutBands({fLwi0500, fLwi1000, fLwi2000, fLwi4000, fLwi8000},
                         bands ? e.LpiSpectrum() : none, false);
                PutBands({fRr0500, fRr1000, fRr2000, fRr4000, fRr8000},
                         bands ? e.TLSpectrum() : none, false);
                PutBands({fLwAa0500, fLwAa1000, fLwAa2000, fLwAa4000, fLwAa8000},
                         bands ? e.LwAaSpectrum() : none, false);
                PutBands({fLpAa0500, fLpAa1000, fLpAa2000, fLpAa4000, fLpAa8000},
                         bands ? e.LpAaSpectrum() : none, false);
            }

            // Read into a local first, because C++ leaves the order open in which function
            // arguments are evaluated. This way the level is always fetched before its spectra;
            // the same holds for laTot.
            const Extended lpAa = e.LpAa();
            PutSound(fLpAa, lpAa, e.Lpi_fi(), e.TL_fi(), e.Lpe_fi());
            const Extended laTot = e.LaTot();
            PutSound(fLaTot, laTot, e.LpiTot_fi(), e.TLTot_fi(), e.LpeTot_fi());

            Put(fetaL, e.etaL());
            Put(ffr, e.fr());
            Put(ffp, e.fp());
            Put(fLpi, e.Lpi());
            Put(fLwi, e.Lwi());
            ftvc->AssignValue(e.tvc(), 4, false);
            Put(fpvc, e.pvcx());
            Put(fWm, e.Wm());
            Put(fRr, e.TL());
            Put(fLpAe0m, e.LpAa0m());
            Put(fLpeR, e.LpeR());
            Put(fMaVC, e.MaVC());
            // The number of the engine's regime is used as the switch index, so the entries of
            // BasicDecl::cRegime must keep the order of the engine's values.
            fRegime->SetOptimizedIndex(int32_t(e.Regime()));

            // Comes after the suggestions have been assigned, and is left out for liquid, where
            // the block above did not assign them.
            if (!liquid) UtilizeDNSuggestions();

            // Checks and messages are limited to the case that fLpAa is the source; the results
            // above are assigned either way, and CalculateCommon runs in both cases.
            if (fLpAa->GetIsSource()) {
                CheckParameters(Span({fLpAa}), true);
                const Extended kv = fkv->GetCalcValue();
                // The secondary results are checked only with a known nominal size and a positive
                // kv. With kv = 0 or no kv at all, their lack of a value is not reported one by
                // one.
                if (IsAvail(fValveDN->GetCalcValue()) && IsAvail(kv) && kv > 0)
                    CheckParameters(Span({fetaL, ffr, ffp, fLpi, fLwi, ftvc, fpvc, fWm, fMaVC,
                                          fRegime, fu, fu2r, fu2v}),
                                    true);
                // The two items are results of the standards below nngIEC2010. From there on they
                // go out of use, and the input frhoP is checked in their place.
                if (norm < nngIEC2010) {
                    MakeUtilized(Span({fLpAe0m, fRr}));
                    CheckParameters(Span({fLpAe0m, fRr}), true);
                } else {
                    MakeNotUtilized(Span({fLpAe0m, fRr}));
                    CheckParameters(Span({frhoP}), false);
                }
                const Extended tvc = ftvc->GetValue();
                // The limit is exclusive: 2.5 gives a message, 3 does not, and an unavailable
                // temperature gives none. The medium and the substance type are tested
                // independently, so both messages can appear in one run.
                if (IsAvail(tvc) && tvc < 3) {
                    TCalcItem* const items[] = {ftvc};
                    const TEGasMedium medium = StatusOf(fGasMedium, gmGas);
                    if (medium == gmGasMoist || medium == gmGasMoistOp)
                        CreateMessage(122, items, CompCalcLink::cNormal);
                    if (StatusOf(fSubstanceType, stWater) == stAGA)
                        CreateMessage(123, items, CompCalcLink::cNormal);
                }
                // The inputs are checked only once the checks above have counted an error, so a
                // calculation that succeeds does not complain about an input it could do without.
                // The test therefore has to stay behind the checks of the results.
                if (GetErrorCount() > 0)
                    CheckParameters(Span({fx, fqm, fkv, fp1, fp2, ft1, fDiP, fValveDN, frho1,
                                          fkappa1, fzy, fcPipe, ftP, ffl2, ffd, fxT}),
                                    false);
            }
            CalculateCommon();
        },
        [&] { DoAfterCalculate(); });
}

// ---- tCMIEC2003 -----------------------------------------------------------------------

tCMIEC2003::tCMIEC2003(QObject* AOwner)
    : TCMCustomNoisePrediction(AOwner), fEngine(new tIEC2003(this)) {
    fcf1 = new TModifyParameter(this, qVelocity);
    frhoP = new TInputParameter(this, qDensity);
    ffd = new TInputParameter(this, qFixedPortion);
    ftP = new TInputParameter(this, qNominalDiameter);
    fcPipe = new TInputParameter(this, qVelocity);
    fd0 = new TInputParameter(this, qNominalDiameter);
    fRe = new TInputParameter(this, qNoUnitPositive);
    frw = new TInputParameter(this, qFixedPortion);
    fAEta = new TInputParameter(this, qNoUnit);
    // An overrule parameter, whereas TCMIsa89 has a plain input here: it accepts an entry by the
    // user and otherwise shows the engine's own value.
    fStp = new TOverruleParameter(this, qFixedPortion);
    ffr = new TOutputParameter(this, qFrequency);
    ffp = new TOutputParameter(this, qFrequency);
    fLpi = new TOutputParameter(this, qUnweightSoundPress);
    fetaL = new TOutputParameter(this, qPortion);
    fRr = new TOutputParameter(this, qUnweightSoundPress);
    fWm = new TOutputParameter(this, qPower);
    fLwAa = new TOutputParameter(this, qWeightSoundPress);
    fLpi0500 = new TOutputParameter(this, qUnweightSoundPress);
    fLpi1000 = new TOutputParameter(this, qUnweightSoundPress);
    fLpi2000 = new TOutputParameter(this, qUnweightSoundPress);
    fLpi4000 = new TOutputParameter(this, qUnweightSoundPress);
    fLpi8000 = new TOutputParameter(this, qUnweightSoundPress);
    fRr0500 = new TOutputParameter(this, qUnweightSoundPress);
    fRr1000 = new TOutputParameter(this, qUnweightSoundPress);
    fRr2000 = new TOutputParameter(this, qUnweightSoundPress);
    fRr4000 = new TOutputParameter(this, qUnweightSoundPress);
    fRr8000 = new TOutputParameter(this, qUnweightSoundPress);
    fLpAa0500 = new TOutputParameter(this, qWeightSoundPress);
    fLpAa1000 = new TOutputParameter(this, qWeightSoundPress);
    fLpAa2000 = new TOutputParameter(this, qWeightSoundPress);
    fLpAa4000 = new TOutputParameter(this, qWeightSoundPress);
    fLpAa8000 = new TOutputParameter(this, qWeightSoundPress);
    fLwAa0500 = new TOutputParameter(this, qWeightSoundPress);
    fLwAa1000 = new TOutputParameter(this, qWeightSoundPress);
    fLwAa2000 = new TOutputParameter(this, qWeightSoundPress);
    fLwAa4000 = new TOutputParameter(this, qWeightSoundPress);
    fLwAa8000 = new TOutputParameter(this, qWeightSoundPress);
    fxCr = new TInputParameter(this, qFixedPortion);
    fpc = new TInputParameter(this, qPressureBar);
    ff1 = new TInputParameter(this, qNoUnit);
    ff2 = new TInputParameter(this, qNoUnit);
    fg1 = new TInputParameter(this, qNoUnit);
    fg2 = new TInputParameter(this, qNoUnit);
    fdLGas0500 = new TInputParameter(this, qUnweightSoundPress);
    fdLGas1000 = new TInputParameter(this, qUnweightSoundPress);
    fdLGas2000 = new TInputParameter(this, qUnweightSoundPress);
    fdLGas4000 = new TInputParameter(this, qUnweightSoundPress);
    fdLLiq0500 = new TInputParameter(this, qUnweightSoundPress);
    fdLLiq1000 = new TInputParameter(this, qUnweightSoundPress);
    fdLLiq2000 = new TInputParameter(this, qUnweightSoundPress);
    fdLLiq4000 = new TInputParameter(this, qUnweightSoundPress);
    fMaVC = new TOutputParameter(this, qNoUnitPositive);
    fLwi = new TOutputParameter(this, qUnweightSoundPress);
    fdLaCF = new TOutputParameter(this, qUnweightSoundPress);

    // Marked as used here, but Calculate takes all three out of use again, as it assigns none of
    // them.
    for (TCalcItem* item : TItems{fMaVC, fLwi, fdLaCF})
        item->SetIsUsed(true);
    BuildParameterList();
    HideIfMinus(Span({ffr,       fLpi,      fetaL,     fRr,       ffp,       fWm,
                      fLwAa,     fAEta,     fStp,      fLpi0500,  fLpi1000,  fLpi2000,
                      fLpi4000,  fLpi8000,  fRr0500,   fRr1000,   fRr2000,   fRr4000,
                      fRr8000,   fLpAa0500, fLpAa1000, fLpAa2000, fLpAa4000, fLpAa8000,
                      fLwAa0500, fLwAa1000, fLwAa2000, fLwAa4000, fLwAa8000}));
}

tCMIEC2003::~tCMIEC2003() {
    delete fEngine;
    fEngine = nullptr;
}

void tCMIEC2003::Calculate() {
    // The results go out together: a calculation of the document's main
    // module that they start runs once after them, not once for each.
    TResultBracket results;
    // The bracket is declared ahead of this call and lives until the method returns, so it also
    // covers what DoAfterCalculate sets off.
    DoBeforeCalculate();
    CompCalcLink::TryFinally(
        [&] {
            tIEC2003& e = *fEngine;
            // Kept in a local because it is needed three times: for the engine, for the decision
            // on the correction and for the use of its switch at the end.
            const teLowNoiseDesign lowNoise = StatusOf(fLowNoiseDesign, lnNone);
            e.SetValveDescription(fValveType->GetValveDescription());
            e.SetPhase(PhaseOf());
            e.SetValveClass(StatusOf(fValveClass, vcUndefined));
            e.SetPipeClass(fPipeClass->GetStandardId());
            e.SetNoiseStandard(fNoiseNormLiquid->GetSwitchStatus());
            e.SetLowNoiseDesign(lowNoise);
            e.SetSubstanceType(StatusOf(fSubstanceType, stWater));
            e.SetLOwNoise(fLowNoise->GetText());
            e.SetUseResistors(fUseResistors->GetChecked());
            e.SetAddNoise(fAddNoise->GetChecked());
            e.SetUseMaCorrection(fUseMaCorrection->GetChecked());
            e.SetResistorType(StatusOf(fResistorType, rtUnknown));
            // The switch decides for the perforated plug alone.
            e.SetUseLNCorrection(fUseLNCorrection->GetChecked() || lowNoise != lnPerforatedPlug);

            // The stage number goes straight to the engine; this module has no counterpart to
            // WriteLastStage and no items for a last stage.
            e.SetnSt(fnSt->GetCalcValue());
            e.SetxPulp(fxPulp->GetCalcValue());
            e.Setqm(fqm->GetCalcValue());
            // As in TCMIsa89, an entry that is not in use is replaced by NA so that it cannot take
            // part.
            e.Setqmwi(fqmwi->GetUtilized() ? fqmwi->GetCalcValue() : NA());
            e.Setkv(fkv->GetCalcValue());
            e.Setkvs(fkvs->GetCalcValue());
            e.Setp1(fp1->GetCalcValue());
            e.Setp2(fp2->GetCalcValue());
            e.Setp2res(fp2res->GetCalcValue());
            e.Sett1(ft1->GetCalcValue());
            e.SetDiP(fDiP->GetCalcValue());
            e.SetDiP1(fDiP1->GetCalcValue());
            e.SetDNV(fValveDN->GetCalcValue());
            e.SetDNUnit(fValveDN->GetRootUnitNo());
            e.SetDNV1(fValveDN1->GetCalcValue());
            e.Setrho1(frho1->GetCalcValue());
            e.Setrho2Input(frho2v->GetCalcValue());
            WriteResistorInputs(e);
            // The value comes from VapourPressure() and not directly from fpv1 as in TCMIsa89.
            e.Setpv1(VapourPressure());

            e.SetrhoNInput(frhoN->GetCalcValue());
            e.Setkappa1(fkappa1->GetCalcValue());
            e.SetdLaCo(fdLaCo->GetCalcValue());
            e.SetdLaIso(fdLaIso->GetCalcValue());
            e.Setzy(fzy->GetCalcValue());
            e.Setfl2(ffl2->GetCalcValue());
            e.SetLaRes(fLaRes->GetValue());
            e.SetLpeRes_fi(fLaRes->GetLpe_fi());
            e.SetLpiRes_fi(fLaRes->GetLpi_fi());
            e.SetTLRes_fi(fLaRes->GetTL_fi());
            e.SetSugMA(fSugMa->GetCalcValue());
            e.Setcf1(fcf1->GetCalcValue());
            e.SetcF2(fCf2->GetCalcValue());
            e.SetrhoP(frhoP->GetCalcValue());
            e.Setfd(ffd->GetCalcValue());
            e.Setrw(frw->GetCalcValue());
            e.SetAEta(fAEta->GetCalcValue());
            // Only an entered Strouhal number overrules the engine's; an empty
            // field leaves it to the engine.
            e.SetStp(fStp->GetValue(),
                     fStp->GetInputState() == isUser && IsAvail(fStp->GetValue()));
            e.SettP(ftP->GetCalcValue());
            e.SetcPipe(fcPipe->GetCalcValue());
            e.Setd0(fd0->GetCalcValue());
            e.SetRe(fRe->GetCalcValue());
            e.Setpcrit(fpc->GetCalcValue());

            Put(fu, e.u());
            Put(fu2v, e.u2v());
            Put(fu2r, e.u2r());
            Put(fuDiP1, e.uDiP1());
            Put(fuDiP2, e.uDiP2());
            Put(fPVer, e.PVer());
            Put(fPVerTot, e.PVerTot());
            Put(fdLaRed, e.dLaRed());
            Put(fdLaPulp, e.dLaPulp());
            Put(fdLaRes, e.dLaRes());
            Put(fDLaLN, e.dLaLN());
            const Extended lpAa = e.LpAa();
            PutSound(fLpAa, lpAa, e.Lpi_fi(), e.TL_fi(), e.Lpe_fi());
            const Extended laTot = e.LaTot();
            PutSound(fLaTot, laTot, e.LpiTot_fi(), e.TLTot_fi(), e.LpeTot_fi());
            // Both are results of this module, while TCMIsa89 takes them out of use for phases
            // other than liquid.
            Put(fLa1, e.La1(), true);
            Put(fla2, e.La2(), true);
            Put(ffr, e.fr(), true);
            Put(fLpi, e.Lpi(), true);

            fStp->SetIsUsed(true);
            // All three conditions must hold before the engine's value is shown: the item wants a
            // value, is in use and is in the calculated state. An entry by the user has the state
            // isUser and is therefore never overwritten here.
            if (fStp->ShouldBeAssigned() && fStp->GetUtilized() &&
                fStp->GetInputState() == isCalculated) {
                // A calculated Strouhal number overrules nothing: the engine
                // works it out again from the same inputs, so it does not
                // calculate this step once more.
                const TOwnResultScope own(fStp);
                fStp->SetValuesParallel(e.Stp(), isCalculated, fStp->GetCalcUnitNo(), false);
            }

            Put(fetaL, e.etal(), true);
            Put(fRr, e.TLfp(), true);
            Put(ffp, e.fp(), true);
            Put(fLwAa, e.LwAa(), true);
            // Unlike in TCMIsa89, the bands are passed as used and are filled whatever the noise
            // standard is.
            PutBands({fLpi0500, fLpi1000, fLpi2000, fLpi4000, fLpi8000}, e.LpiSpectrum(), true);
            PutBands({fRr0500, fRr1000, fRr2000, fRr4000, fRr8000}, e.RrSpectrum(), true);
            PutBands({fLpAa0500, fLpAa1000, fLpAa2000, fLpAa4000, fLpAa8000}, e.LpAaSpectrum(),
                     true);
            PutBands({fLwAa0500, fLwAa1000, fLwAa2000, fLwAa4000, fLwAa8000}, e.LwaaSpectrum(),
                     true);
            Put(fWm, e.Wm());

            // Set anew in every run, independent of phase and standard. Of the items taken out of
            // use, fMaVC, fLwi, fdLaCF, fDLaMa and the DN suggestions get no value from this
            // method.
            MakeUtilized(Span({fLa1, fla2, fLpAa, fetaL, ffr, ffp, fLpi, fWm, fRr, fu}));
            MakeNotUtilized(Span({fUseMaCorrection, fMaVC, fDLaMa, fDNSug10, fDNSug07, fDNSug03,
                                  fDNSug100, fLwi, fdLaCF}));
            // None of these inputs is handed to the engine in this method, so showing them would
            // invite entries without effect.
            Hide(Span({fg1, fg2, fdLGas0500, fdLGas1000, fdLGas2000, fdLGas4000, ff1, ff2,
                       fdLLiq0500, fdLLiq1000, fdLLiq2000, fdLLiq4000}));

            // A Mach number needs gas or vapour in the outlet: it is enabled for every phase but
            // liquid, and for a liquid that flashes.
            const bool machEnabled = PhaseOf() != phLiquid || FlowStateOf() == fsFlashing;
            if (machEnabled)
                EnableParameters(Span({fMaDN}));
            else
                DisableParameters(Span({fMaDN}));
            // With a liquid that does not flash, NA is written on purpose, so that the number of
            // an earlier gas or flashing case does not stay in the item. The engine is not asked
            // for MaDN then.
            Put(fMaDN, machEnabled ? e.MaDN() : NA());

            // The same scheme as in TCMIsa89: first the level, then the secondary results if size
            // and a positive kv are known, and the inputs only if an error has been counted. The
            // list of inputs is the one for liquids, with fpv1 and without fkappa1 and fxT.
            if (fLpAa->GetIsSource()) {
                CheckParameters(Span({fLpAa}), true);
                const Extended kv = fkv->GetCalcValue();
                if (IsAvail(fValveDN->GetCalcValue()) && IsAvail(kv) && kv > 0)
                    CheckParameters(Span({fetaL, ffr, ffp, fLpi, fWm, fRr, fu, fu2r, fu2v}), true);
                if (GetErrorCount() > 0)
                    CheckParameters(Span({fx, fqm, fkv, fp1, fp2, ft1, fDiP, fValveDN, frho1, fpv1,
                                          fzy, fcPipe, ftP, ffl2, ffd}),
                                    false);
            }
            // Offers the switch only where it has an effect: for any other low-noise design,
            // SetUseLNCorrection above receives true whatever the switch says.
            if (lowNoise == lnPerforatedPlug)
                MakeUtilized(Span({fUseLNCorrection}));
            else
                MakeNotUtilized(Span({fUseLNCorrection}));
            // Runs once the outputs have their new values, whether or not fLpAa is the source.
            CalculateCommon();
        },
        [&] { DoAfterCalculate(); });
}
