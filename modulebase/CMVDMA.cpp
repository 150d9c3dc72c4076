/*
 * Runs two noise predictions, each through a module that sits between the document's items and a
 * calculation engine it owns. A calculation copies item values into the engine, chooses which
 * items apply to the phase, reads the results back and ends with CalculateCommon, all between
 * DoBeforeCalculate and DoAfterCalculate. The engine's setters come before the first result is
 * read. While fLpAa is a source the results are checked, and the inputs are checked only once
 * errors have been counted. The last part registers modules by class name so that they can be
 * created from it.
 */
#include "modulebase/CMVDMA.h"

#include "base/declarations/MathUtil.h"
#include "base/rtl/ClassRegistry.h"
#include "modulebase/CMIEC.h"
#include "modulebase/uVDMA79.h"
#include "modulebase/uVDMA89.h"

#include <array>

using MathUtil::IsAvail;
using MathUtil::NA;

// ---- TCMVDMA79 ------------------------------------------------------------------------

TCMVDMA79::TCMVDMA79(QObject* AOwner)
    : TCMCustomNoisePrediction(AOwner), fEngine(new tVDMA79(this)) {
    BuildParameterList();
}

TCMVDMA79::~TCMVDMA79() {
    // The header only forward-declares the engine type, so the delete has to stay here, where the
    // full type is known and its destructor runs.
    delete fEngine;
    fEngine = nullptr;
}

void TCMVDMA79::Calculate() {
    DoBeforeCalculate();
    // The second lambda is the finally part: it closes what DoBeforeCalculate opened, also when
    // the body leaves by an exception.
    CompCalcLink::TryFinally(
        [&] {
            tVDMA79& e = *fEngine;
            WriteCommonInputs(e);
            // Every valve is treated as single-stage here.
            e.SetNoiseStandard(nngVDMA79);
            // Fixed on rather than read from fUseLNCorrection, which is why that switch is marked
            // as not utilized near the end of the body.
            e.SetUseLNCorrection(true);
            e.Setkappa1(fkappa1->GetCalcValue());
            e.SetSugMA(fSugMa->GetCalcValue());

            const TEPhase phase = PhaseOf();
            const bool gas = IsGasPhase(phase);
            // Stays true for gas. In the other phases the pipe Mach number applies only to
            // two-phase or flashing flow, so a liquid that does not flash gets a disabled fMaDN
            // holding NA.
            bool machEnabled = true;
            if (gas) {
                MakeUtilized(Span({fUseMaCorrection, fMaDN, fDLaMa, fDNSug100, frhoN, fkappa1}));
            } else {
                // fMaDN is left out of this list because it can still apply without gas;
                // machEnabled decides about it below.
                MakeNotUtilized(Span({fUseMaCorrection, fDLaMa, fDNSug10, fDNSug07, fDNSug03,
                                      fDNSug100, frhoN, fkappa1}));
                machEnabled = IsTwoPhase(phase) || FlowStateOf() == fsFlashing;
            }
            if (machEnabled)
                EnableParameters(Span({fMaDN}));
            else
                DisableParameters(Span({fMaDN}));

            Put(fu, e.u());
            Put(fu2r, e.u2r());
            Put(fu2v, e.u2v());
            Put(fuDiP1, e.uDiP1());
            Put(fuDiP2, e.uDiP2());
            Put(fPVer, e.PVer());
            Put(fPVerTot, e.PVerTot());
            // NA is written on purpose: merely disabling the item would leave the Mach number of
            // an earlier calculation in it.
            Put(fMaDN, machEnabled ? e.MaDN() : NA());
            // Without gas these items are not written at all, so they must not be read as results
            // of the current calculation.
            if (gas) {
                Put(fDNSug10, e.DNSug10());
                Put(fDNSug07, e.DNSug07());
                Put(fDNSug03, e.DNSug03());
                Put(fDNSugX, e.DNSugX());
                Put(fDNSug100, e.DNSug100());
                Put(fDLaMa, e.dLaMa());
            }
            Put(fLa1, e.La1());
            Put(fla2, e.La2());
            Put(fDLaLN, e.dLaLN());
            Put(fdLaRed, e.dLaRed());
            Put(fdLaPulp, e.dLaPulp());
            Put(fdLaRes, e.dLaRes());
            Put(fLpAa, e.LpAa());
            Put(fLaTot, e.LaTot());

            // Has to follow the block above, which brings the suggested diameters up to date.
            if (gas) UtilizeDNSuggestions();

            if (fLpAa->GetIsSource()) {
                const Extended kv = fkv->GetCalcValue();
                // The velocities and fPVer join the check only when a valve size and a positive kv
                // exist; otherwise the sound level is checked alone. IsAvail comes first so that
                // an unavailable kv is never compared.
                if (IsAvail(fValveDN->GetCalcValue()) && IsAvail(kv) && kv > 0)
                    CheckParameters(Span({fLpAa, fu, fu2r, fu2v, fPVer}), true);
                else
                    CheckParameters(Span({fLpAa}), true);
                // The inputs are checked in a second step, to lead from a failed result to its
                // cause. The isentropic exponent is included for gas, and fpv1, fzy and ffl2 for
                // the other phases.
                if (GetErrorCount() > 0) {
                    CheckParameters(Span({fx, fqm, fkv, fp1, fp2, ft1, fDiP, fValveDN, frho1}),
                                    false);
                    if (gas)
                        CheckParameters(Span({fkappa1}), false);
                    else
                        CheckParameters(Span({fpv1, fzy, ffl2}), false);
                }
            }
            MakeNotUtilized(Span({fUseLNCorrection}));
            // Comes last, when the engine's results are already in the items.
            CalculateCommon();
        },
        [&] { DoAfterCalculate(); });
}

// ---- TCMVDMA89 ------------------------------------------------------------------------

TCMVDMA89::TCMVDMA89(QObject* AOwner)
    : TCMCustomNoisePrediction(AOwner), fEngine(new tVDMA89(this)) {
    // The items are created with this module as their owner, and the destructor frees only the
    // engine.
    fValveFromDatabase = new TCalcSwitch(this);
    fxCr = new TInputParameter(this, qFixedPortion);
    fcPipe = new TInputParameter(this, qVelocity);
    frhoP = new TInputParameter(this, qDensity);
    ftP = new TInputParameter(this, qNominalDiameter);
    fcf1 = new TModifyParameter(this, qVelocity);
    // These four are modify parameters because Calculate uses them in both directions: as inputs
    // when the valve has no valid curve for the factor, and as results when it has one.
    ff1 = new TModifyParameter(this, qNoUnit);
    ff2 = new TModifyParameter(this, qNoUnit);
    fg1 = new TModifyParameter(this, qNoUnit);
    fg2 = new TModifyParameter(this, qNoUnit);
    // The differences cover four bands, 500 to 4000 Hz, whereas the result rows further down have
    // a fifth one at 8000 Hz.
    fdLGas0500 = new TInputParameter(this, qUnweightSoundPress);
    fdLGas1000 = new TInputParameter(this, qUnweightSoundPress);
    fdLGas2000 = new TInputParameter(this, qUnweightSoundPress);
    fdLGas4000 = new TInputParameter(this, qUnweightSoundPress);
    fdLLiq0500 = new TInputParameter(this, qUnweightSoundPress);
    fdLLiq1000 = new TInputParameter(this, qUnweightSoundPress);
    fdLLiq2000 = new TInputParameter(this, qUnweightSoundPress);
    fdLLiq4000 = new TInputParameter(this, qUnweightSoundPress);
    ffr = new TOutputParameter(this, qFrequency);
    fetaL = new TOutputParameter(this, qPortion);
    fWm = new TOutputParameter(this, qPower);
    fMaVC = new TOutputParameter(this, qNoUnitPositive);
    fLwi = new TOutputParameter(this, qUnweightSoundPress);
    fLwAa = new TOutputParameter(this, qWeightSoundPress);
    fdLaCF = new TOutputParameter(this, qUnweightSoundPress);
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
    // These three exist for their properties; Calculate marks them as not utilized and writes no
    // value to them.
    ffp = new TOutputParameter(this, qFrequency);
    fLpi = new TOutputParameter(this, qUnweightSoundPress);
    fRR = new TOutputParameter(this, qUnweightSoundPress);

    // Only the 500 Hz item of a row gets a short caption. The gas and liquid differences can share
    // one, because Calculate hides one of the two rows in every phase.
    fdLGas0500->SetShortCaption(QStringLiteral("ΔL"));
    fdLLiq0500->SetShortCaption(QStringLiteral("ΔL"));
    fLwi0500->SetShortCaption(QStringLiteral("Lwi"));
    fRr0500->SetShortCaption(QStringLiteral("TL"));
    fLwAa0500->SetShortCaption(QStringLiteral("LwAe"));
    fLpAa0500->SetShortCaption(QStringLiteral("LpAe"));
    for (TCalcItem* item : TItems{ffr, fetaL, fWm, fMaVC, fLwi, fLwAa, fdLaCF})
        item->SetIsUsed(true);
    BuildParameterList();
    // Sets the state before the first calculation. Calculate later repeats the call for the
    // difference row that applies and hides the other.
    HideIfMinus(
        Span({fdLGas0500, fdLGas1000, fdLGas2000, fdLGas4000, fdLLiq0500, fdLLiq1000, fdLLiq2000,
              fdLLiq4000, ffr,        fetaL,      fWm,        fMaVC,      fLwi,       fLwAa,
              fdLaCF,     fLwi0500,   fLwi1000,   fLwi2000,   fLwi4000,   fLwi8000,   fRr0500,
              fRr1000,    fRr2000,    fRr4000,    fRr8000,    fLwAa0500,  fLwAa1000,  fLwAa2000,
              fLwAa4000,  fLwAa8000,  fLpAa0500,  fLpAa1000,  fLpAa2000,  fLpAa4000,  fLpAa8000}));
}

TCMVDMA89::~TCMVDMA89() {
    delete fEngine;
    fEngine = nullptr;
}

namespace {

using TFourBands = std::array<TInputParameter*, 4>;

// The four band differences into the engine, then each checked against its
// typical value: an empty one takes it (the engine reads it in the next
// calculation), another value gets a hint. The four show together.
void WriteDifferences(const TFourBands& Bands, tShortSpectrum& Spectrum, Extended Typical) {
    // The enumerator serves as array index, so hz500 to hz4000 must be 0 to 3 in the order of
    // Bands; operator[] does not check the range.
    for (int h = hz500; h <= hz4000; ++h)
        Spectrum.SetValues(teHertz(h), Bands[std::size_t(h)]->GetCalcValue());
    bool showAlways = false;
    // The flags are collected in one loop and applied in another. With a single loop, a flag set
    // only on the 4000 Hz band would come too late for the three bands before it.
    for (TInputParameter* band : Bands) {
        band->CheckTypicalValues(Typical, false, true);
        showAlways = showAlways || band->GetShowAlways();
    }
    for (TInputParameter* band : Bands)
        band->SetShowAlways(showAlways);
}

} // namespace

void TCMVDMA89::Calculate() {
    DoBeforeCalculate();
    CompCalcLink::TryFinally(
        [&] {
            tVDMA89& e = *fEngine;
            WriteCommonInputs(e);
            e.SetNoiseStandard(nngVDMA89);
            e.SetValveClass(StatusOf(fValveClass, vcUndefined));
            e.SetnSt(fnSt->GetCalcValue());
            e.SetxCr(fxCr->GetCalcValue());
            e.SetcPipe(fcPipe->GetCalcValue());
            e.SetrhoP(frhoP->GetCalcValue());
            e.Settp(ftP->GetCalcValue());
            e.Setcf1(fcf1->GetCalcValue());
            const Extended kv = fkv->GetCalcValue(), kvs = fkvs->GetCalcValue();
            // The ratio is formed only from two available, positive values, which also rules out a
            // division by zero: kv 40 and kvs 100 give 0.4, while kvs 0 gives NA.
            e.SetKvKvs(IsAvail(kv) && IsAvail(kvs) && kv > 0 && kvs > 0 ? kv / kvs : NA());

            const tValveDescription* valve = fValveType->GetValveDescription();
            // A valid curve means the engine supplies the factor and the item is overwritten with
            // it after the calculation. Without one, the item's value is handed to the engine. The
            // setter and the write-back below must keep testing the same flag, or the two
            // directions would mix.
            const bool curveF1 = valve->GetCurveValid(vmF1), curveF2 = valve->GetCurveValid(vmF2),
                       curveG1 = valve->GetCurveValid(vmG1), curveG2 = valve->GetCurveValid(vmG2);
            const TEPhase phase = PhaseOf();
            // Only phLiquid counts as liquid here; every other phase takes the gas-side inputs and
            // results. The display below is split by IsGasPhase instead, so the two tests are not
            // interchangeable.
            const bool liquid = phase == phLiquid;
            if (!liquid) {
                e.Setkappa1(fkappa1->GetCalcValue());
                if (!curveG1) e.Setg1(fg1->GetCalcValue());
                if (!curveG2) e.Setg2(fg2->GetCalcValue());
                // The typical gas difference is 3 in each band; the liquid branch uses -3.
                WriteDifferences({fdLGas0500, fdLGas1000, fdLGas2000, fdLGas4000},
                                 e.dLGasSpectrum(), 3);
            } else {
                if (!curveF1) e.Setf1(ff1->GetCalcValue());
                if (!curveF2) e.Setf2(ff2->GetCalcValue());
                WriteDifferences({fdLLiq0500, fdLLiq1000, fdLLiq2000, fdLLiq4000},
                                 e.dLLiqSpectrum(), -3);
            }
            // The last value handed to the engine; from here on the code only reads from it.
            e.SetValveFromDB(fValveFromDatabase->GetChecked());
            if (!liquid) MakeUtilized(Span({frhoN}));
            MakeNotUtilized(Span({fLpi, ffp, fRR}));

            // Each list pairs the two valve factors with the four band differences of one medium,
            // so that one list can be shown while the other is hidden.
            const TItems gasItems{fg1, fg2, fdLGas0500, fdLGas1000, fdLGas2000, fdLGas4000};
            const TItems liquidItems{ff1, ff2, fdLLiq0500, fdLLiq1000, fdLLiq2000, fdLLiq4000};
            const bool noLowNoise = StatusOf(fLowNoiseDesign, lnNone) == lnNone;
            bool machEnabled = true;
            if (IsGasPhase(phase)) {
                MakeUtilized(Span({fUseMaCorrection, fMaDN, fMaVC, fDLaMa, fDNSug100}));
                HideIfMinus(Span(gasItems));
                MakeNotUtilized(Span({fLa1, fla2, fdLaCF}));
                Hide(Span(liquidItems));
                // The factors can be edited only for a valve without low-noise design; the same
                // rule holds for ff1 and ff2 in the other branch.
                if (noLowNoise)
                    EnableParameters(Span({fg1, fg2}));
                else
                    DisableParameters(Span({fg1, fg2}));
            } else {
                MakeUtilized(Span({fLa1, fla2, fdLaCF}));
                HideIfMinus(Span(liquidItems));
                MakeNotUtilized(Span(
                    {fUseMaCorrection, fMaVC, fDLaMa, fDNSug10, fDNSug07, fDNSug03, fDNSug100}));
                Hide(Span(gasItems));
                // Same rule as in TCMVDMA79: outside gas, the Mach number needs two-phase or
                // flashing flow.
                machEnabled = IsTwoPhase(phase) || FlowStateOf() == fsFlashing;
                if (noLowNoise)
                    EnableParameters(Span({ff1, ff2}));
                else
                    DisableParameters(Span({ff1, ff2}));
            }
            if (machEnabled)
                EnableParameters(Span({fMaDN}));
            else
                DisableParameters(Span({fMaDN}));

            Put(fu, e.u());
            Put(fu2r, e.u2r());
            Put(fu2v, e.u2v());
            Put(fuDiP1, e.uDiP1());
            Put(fuDiP2, e.uDiP2());
            Put(fPVer, e.PVer());
            Put(fPVerTot, e.PVerTot());
            Put(fMaDN, machEnabled ? e.MaDN() : NA());
            if (!liquid) {
                Put(fMaVC, e.MaVC());
                Put(fDNSug10, e.DNSug10());
                Put(fDNSug07, e.DNSug07());
                Put(fDNSug03, e.DNSug03());
                Put(fDNSug100, e.DNSug100());
                Put(fDLaMa, e.dLaMa());
                // Runs only with a valid curve, so a factor the user entered is not overwritten by
                // the engine's value.
                if (curveG1) fg1->AssignCalculatedValue(e.g1(), false);
                if (curveG2) fg2->AssignCalculatedValue(e.g2(), false);
            } else {
                Put(fLa1, e.La1());
                Put(fla2, e.La2());
                Put(fdLaCF, e.dLaCF());
                if (curveF1) ff1->AssignCalculatedValue(e.f1(), false);
                if (curveF2) ff2->AssignCalculatedValue(e.f2(), false);
            }
            Put(fdLaRed, e.dLaRed());
            Put(fdLaPulp, e.dLaPulp());
            Put(fdLaRes, e.dLaRes());
            Put(fDLaLN, e.dLaLN());
            Put(fLpAa, e.LpAa());
            Put(fLaTot, e.LaTot());
            // From here on the results are written for every phase, unlike the two branches above.
            Put(ffr, e.fr());
            Put(fetaL, e.etaL());
            Put(fWm, e.Wm());
            Put(fLwi, e.Lwi());
            Put(fLwAa, e.LwAa());
            // Each array lists its bands from 500 to 8000 Hz, the order of the enumerators that
            // index it below. Swapping two entries would silently show a level under the wrong
            // frequency.
            const std::array<TOutputParameter*, 5> lwi{fLwi0500, fLwi1000, fLwi2000, fLwi4000,
                                                       fLwi8000},
                rr{fRr0500, fRr1000, fRr2000, fRr4000, fRr8000},
                lwAa{fLwAa0500, fLwAa1000, fLwAa2000, fLwAa4000, fLwAa8000},
                lpAa{fLpAa0500, fLpAa1000, fLpAa2000, fLpAa4000, fLpAa8000};
            // Runs one band further than WriteDifferences, so hz8000 has to be 4, the last index
            // of the five-element arrays.
            for (int h = hz500; h <= hz8000; ++h) {
                const auto band = std::size_t(h);
                Put(lwi[band], e.LwiSpectrum().Values(teHertz(h)));
                Put(rr[band], e.RrSpectrum().Values(teHertz(h)));
                Put(lwAa[band], e.LwAaSpectrum().Values(teHertz(h)));
                Put(lpAa[band], e.LpAaSpectrum().Values(teHertz(h)));
            }

            if (!liquid) UtilizeDNSuggestions();

            if (fLpAa->GetIsSource()) {
                // The sound level is checked in any case; the velocities and sound power results
                // only when valve size and kv allow them to be calculated.
                CheckParameters(Span({fLpAa}), true);
                if (IsAvail(fValveDN->GetCalcValue()) && IsAvail(kv) && kv > 0)
                    CheckParameters(Span({fu, fu2r, fu2v, fPVer, ffr, fetaL, fLwi, fLwAa}), true);
                if (GetErrorCount() > 0) {
                    // Besides the operating data this covers the pipe wall items. ffl2 is checked
                    // in every phase here, while TCMVDMA79 checks it only without gas.
                    CheckParameters(Span({fx, fqm, fkv, fp1, fp2, ft1, fDiP, fValveDN, frho1, fxCr,
                                          fcPipe, frhoP, ftP, ffl2}),
                                    false);
                    if (!liquid)
                        CheckParameters(Span({fkappa1, fg1, fg2, fdLGas0500, fdLGas1000, fdLGas2000,
                                              fdLGas4000}),
                                        false);
                    else
                        CheckParameters(Span({fpv1, fzy, ff1, ff2, fdLLiq0500, fdLLiq1000,
                                              fdLLiq2000, fdLLiq4000}),
                                        false);
                }
            }
            CalculateCommon();
        },
        [&] { DoAfterCalculate(); });
}

// ---- registration ---------------------------------------------------------------------

namespace {

// Builds one static record per module type, so the pointer given to the registry stays valid until
// the program ends. T needs its own Q_OBJECT: without it, staticMetaObject would be the one
// inherited from its base and the module would be registered under the base's name. T also needs a
// constructor that takes the owner.
template <class T> const TClassInfo* ModuleClassInfo() {
    static const TClassInfo info{QLatin1String(T::staticMetaObject.className()), nullptr,
                                 [](QObject* owner) -> QObject* { return new T(owner); }};
    return &info;
}

} // namespace

namespace CMVDMA {

// Has to run before a document creates one of these modules by name.
void Register() {
    ClassRegistry::RegisterClass(ModuleClassInfo<TCMVDMA79>());
    ClassRegistry::RegisterClass(ModuleClassInfo<TCMVDMA89>());
    ClassRegistry::RegisterClass(ModuleClassInfo<TCMIsa89>());
}

} // namespace CMVDMA
