// Whether the flow element meets its standard, with the reasons as
// messages, and the plausibility checks of a calculation: velocities,
// pressure recovery, geometry, drain hole, plate, Venturi diffuser and the
// β of a Rosemount device. The limits compared are a table walked here.
#include "modules/flowmeters/CMFlowMeters.h"

#include "base/declarations/BasicDecl.h"
#include "base/declarations/MathUtil.h"
#include "core/framework/CompCalcLinkMultiSwitches.h"
#include "core/framework/CompCalcLinkParamKinds.h"
#include "core/framework/CompCalcLinkSwitches.h"
#include "modules/flowmeters/FlowMeterItemAids.h"
#include "modules/flowmeters/uFlowMeters.h"

#include <array>
#include <initializer_list>
#include <span>

using CompCalcLink::cNormal;
using MathUtil::IsAvail;

using namespace BasicDecl;
using namespace uFlowMeters;

using namespace FlowMeterItemAids;

namespace {

// A drain hole counts as too big above a tenth of the bore; the small
// margin keeps exactly a tenth inside.
constexpr Extended cDrainHoleRatio = 0.100000001L;
// A carrier ring may be up to 2 % larger than the pipe.
constexpr Extended cCarrierRingRatio = 1.02L;
// "Bitte geben Sie einen Wert fuer %s ein."
constexpr int32_t cMissingInput = 101;

} // namespace

// Walks the table once and returns true when at least one counting row is violated. Conformity
// turns that into fmmNotAccordingToStandard, so a new row with Counts set can by itself deny
// conformity.
bool TCustomCMFlowMeters::PostLimitMessages(bool NotMiller) {
    bool counted = false;
    // One row compares Value with Limit, as an upper or a lower bound according to Upper. Counts
    // decides two things: whether a violation enters the return value, and whether the row may use
    // the message pair 1181/1182.
    struct TLimitCheck {
        TCalcParameter* Value;
        TCalcParameter* Limit;
        bool Upper;
        TCalcItem* Shown;
        TCalcItem* ShownToo; // posted once more with this item, or null
        bool Counts;
    };
    const TLimitCheck checks[] = {
        {fDp, fdpMin, false, fDp, nullptr, true},
        {fDp, fDeltapMaxAn, true, fDp, nullptr, true},
        {fBetaT, fBetaMin, false, fBetaT, nullptr, true},
        {fBetaT, fBetaMax, true, fBetaT, nullptr, true},
        {fReD, fMinReynoldsNoAn, false, fReD, nullptr, true},
        {fReD, fReDMax, true, fReD, nullptr, true},
        {fDt, fdMin, false, fDt, fD, true},
        {fDit, fDiMin, false, fDit, fDi, true},
        {fDit, fDiMax, true, fDit, fDi, true},
        {fP1, fpMin, false, fP1, nullptr, true},
        {fP1, fpMax, true, fP1, nullptr, true},
        {fPhiDiff, fPhiMin, false, fPhiDiff, nullptr, true},
        {fPhiDiff, fPhiMax, true, fPhiDiff, nullptr, true},
        {fTau, fTauMin, false, fTau, nullptr, true},
        {fRent, fRentMin, false, fRent, nullptr, true},
        {fRent, fRentMax, true, fRent, nullptr, true},
        {fK, fkMin, false, fK, nullptr, true},
        {fK, fkMax, true, fK, nullptr, true},
        {fKRes, fkResMax, true, fKRes, nullptr, true},
        {fT1, ft1Min, false, fT1, nullptr, true},
        {fT1, ft1Max, true, fT1, nullptr, true},
        // The material's own minimum thickness is no requirement of the standard.
        {fEPlate, fsMinAct, false, fEPlate, nullptr, false},
        {fEPlate, fsMinNorm, false, fEPlate, nullptr, true},
        {fEPlate, fsMaxNorm, true, fEPlate, nullptr, true},
    };
    for (const TLimitCheck& c : checks) {
        for (TCalcItem* shown : {c.Shown, c.ShownToo}) {
            if (!shown) continue;
            // All four conditions must hold before a row can be violated. A limit that is not in
            // use or has no value therefore never raises a finding, and the numbers read on the
            // next line are ignored in that case.
            const bool runs = c.Limit->GetUtilized() && c.Value->GetUtilized() && Has(c.Limit) &&
                              Has(c.Value);
            const Extended v = Calc(c.Value), limit = Calc(c.Limit);
            // Both comparisons are strict, so a value exactly on its limit passes: with an upper
            // limit of 0.75, a β of 0.75 is fine and 0.76 is violated.
            const bool violated = runs && (c.Upper ? v > limit : v < limit);
            // Set on both outcomes and before the continue; otherwise a limit marked in an earlier
            // run would keep its mark after the value is back in range.
            c.Limit->SetDetailLevel(Level(violated));
            if (!violated) continue;
            // Counted regardless of NotMiller: with the Miller base only the wording changes, not
            // the effect on the verdict.
            if (c.Counts) counted = true;
            const bool own = c.Counts && NotMiller;
            // Example: β above fBetaMax gives 1181 for a standard and 1183 for Miller. A plate
            // below fsMinAct gives 1184 under either base, because that row doesn't count.
            const int32_t no = c.Upper ? (own ? 1181 : 1183) : (own ? 1182 : 1184);
            CreateMessage(no, Span({c.Limit, c.Value, c.Limit}), cNormal);
            CreateMessage(no, Span({shown, c.Value, c.Limit}), cNormal);
        }
    }
    return counted;
}

// The flag starts as false and is assigned only when Conformity returns, so a check that ends in
// an exception leaves the element marked as not meeting its standard.
void TCustomCMFlowMeters::CheckWheatherIsStandard() {
    bool standard = false;
    CompCalcLink::TryFinally([&] { standard = Conformity(); },
                             [&] { fMeetsStandard->SetChecked(standard); });
}

// Collects findings in one set, posting some messages on the way, and decides at the end. An
// element passes when the simple limits hold, no finding other than fmmDiAccToISO15377 remains,
// flow and diameter are there and the pressures are plausible. FFlowMeters must be set, as it is
// dereferenced without a test.
bool TCustomCMFlowMeters::Conformity() {
    TFlowMeters& e = *FFlowMeters;
    UpdateEngineLimits();
    // Taken here but judged only in the verdict, where an entry of -1 means that this limit has
    // nothing to object to.
    const uFlowMeters::TEFMSimpleLimits simple =
        e.GetSimpleLimits(e.GetDit(), e.GetDt(), e.GetBetaT(), e.GetReD(), e.GetTau(),
                          e.GetPhiDiff(), e.GetRent(), e.GetDevice(), e.GetOrifice(), e.GetTaps(),
                          e.GetNozzle(), e.GetVenturi(), e.GetBase(), e.GetNormIndex());
    GetApplicationRange();

    const TEModifiedDeviceType type = e.GetModifiedDeviceType();
    const TENormIndex norm = e.GetNormIndex();
    const bool notMiller = e.GetBaseUtil() && e.GetBase() != baMiller;
    // Starts with the engine's own findings; the checks below add theirs, and the verdict sees the
    // union.
    TFMMessage warnings = e.GetWarnings();
    const TVisibleSwitchIndexes& olderShown = fFMDevice->GetVisibleIndexes();
    // An empty set of visible indexes restricts nothing. Only a non-empty one that lacks the
    // selected device makes the choice a finding.
    if ((type == mdtVNozzleCritical && Pos(fFMWhatToCalc) == wtcDp) ||
        (!olderShown.IsEmpty() && !olderShown.Contains(Pos(fFMDevice))))
        warnings.Include(fmmNotAccordingToStandard);
    // dp is divided by 1000 to bring it to the unit of p1 and pv1. With p1 = 3, pv1 = 2.9 and dp =
    // 200 the sum is 3.1, above p1, so the liquid would flash behind the element.
    const Extended p1 = Calc(fP1), pv1 = Calc(fpv1), dp = Calc(fDp);
    if (Pos(fPhase) == phLiquid && IsAvail(p1) && IsAvail(pv1) && IsAvail(dp) &&
        p1 < pv1 + dp / 1000)
        warnings.Include(fmnFlashing);
    if (Pos(fSectionalAreaP) == fmsaRectangle) warnings.Include(fmnRectangle);
    const Extended dk = Calc(fDk), dt = Calc(fDt);
    if (fDk->GetEnabled() && IsAvail(dk) && IsAvail(dt) && dt > 0 && dk / dt > cDrainHoleRatio)
        warnings.Include(fmmdkTooBig);
    const Extended dit = e.GetDit();
    // The range is half open: 25 is flagged, 50 is not. The test on the taps relies on the order
    // of the enumeration, so a tapping inserted before tap2D8D would be included here.
    if (type == mdtISO5167 && e.GetDevice() == deOrifice && e.GetOrifice() == orCentric &&
        e.GetTaps() < tap2D8D &&
        (norm == ni5167_1998 || norm == ni5167_2000 || norm == ni5167_2003ff ||
         norm == niGOST8586) &&
        IsAvail(dit) && dit >= 25 && dit < 50)
        warnings.Include(fmmDiAccToISO15377);

    // The carrier ring lies between Di and 1.02·Di.
    const Extended bcr = Calc(fBcr), di = Calc(fDi);
    // With Di = 100 a ring of 101 passes, 99 gives message 903 and 103 gives 2702. Either one adds
    // fmmBcr, which is enough to deny conformity.
    if (fUseCarrierRing->GetUtilized() && fUseCarrierRing->GetChecked() && IsAvail(bcr) &&
        IsAvail(di)) {
        if (bcr < di) {
            warnings.Include(fmmBcr);
            CreateMessage(903, Span({fBcr, fBcr, fDi}), cNormal);
        }
        if (bcr > cCarrierRingRatio * di) {
            warnings.Include(fmmBcr);
            CreateMessage(2702, Span({fBcr}), {QStringLiteral("b/Di"), cCarrierRingRatio},
                          cNormal);
        }
    }
    if (type == mdtQuarterISO15377 && IsAvail(di) && di < 40 && fTaps->GetUtilized() &&
        Pos(fTaps) != tapCorner) {
        CreateMessage(1109, Span({fTaps}), cNormal);
        warnings.Include(fmmNotAccordingToStandard);
    }
    if (NoPipeChecked()) {
        CreateMessage(1175, Span({fBase}), cNormal);
        // Without a pipe the bore may reach 1000, but only 500 for nozzles and Venturis: a bore of
        // 600 is accepted for an orifice and too big for a nozzle.
        if (IsAvail(dt) && e.IsNoPipeDevice() &&
            (dt > 1000 || (dt > 500 && (e.GetDevice() == deNozzle || e.GetDevice() == deVenturi))))
            warnings.Include(fmmDNoPipeTooBig);
        if (warnings.Contains(fmmDNoPipeTooBig)) CreateMessage(1106, Span({fD, fD}), cNormal);
    }
    // Editions that are out of date.
    const bool base = fBase->GetUtilized();
    // An old edition is reported and marked but adds nothing to warnings, so it does not affect
    // the verdict. The detail level is written either way, which removes the mark once a newer
    // edition is chosen.
    const auto edition = [&](TCalcListSwitch* List, bool Old) {
        const bool posted = base && List->GetUtilized() && Old;
        if (posted) CreateMessage(134, Span({List}), cNormal);
        List->SetDetailLevel(Level(posted));
    };
    // The 2003 edition counts as old only for devices for which IsDevice5167_3 holds; for the
    // others only earlier editions do.
    edition(fISO5167Edition,
            Pos(fISO5167Edition) < te5167_2003 ||
                (Pos(fISO5167Edition) == te5167_2003 && IsDevice5167_3()));
    edition(fTR15377Edition, Pos(fTR15377Edition) == 0);
    edition(fAPI143Edition, Pos(fAPI143Edition) == 0);
    edition(fASMEMFC7Edition, Pos(fASMEMFC7Edition) == 0);
    // Must come before oldReport is formed, which reads this very state. It also has to follow the
    // check of Di above, since that may add fmmDiAccToISO15377.
    fSubStandardTR15377->SetUtilized(NoPipeChecked() || warnings.Contains(fmmDiAccToISO15377) ||
                                     fDk->GetEnabled());
    const bool oldReport =
        fSubStandardTR15377->GetUtilized() && Pos(fSubStandardTR15377) == 0;
    if (oldReport) CreateMessage(134, Span({fSubStandardTR15377}), cNormal);
    fSubStandardTR15377->SetDetailLevel(Level(oldReport));
    if (warnings.Contains(fmmDiAccToISO15377)) {
        CreateMessage(1168, Span({fDi, fDi}), cNormal);
        CreateMessage(1168, Span({fE_Q, fDi}), cNormal);
        // Small pipes go with corner taps on a centric orifice; any other combination gets an
        // additional message on the taps.
        if (!(e.GetDevice() == deOrifice && e.GetOrifice() == orCentric &&
              e.GetTaps() == tapCorner))
            CreateMessage(1185, Span({fTaps, fDi}), cNormal);
    }

    if (PostLimitMessages(notMiller)) warnings.Include(fmmNotAccordingToStandard);

    // The verdict.
    bool simpleHold = true;
    // A single entry other than -1 is enough to fail.
    for (const Extended limit : simple)
        if (limit != -1) simpleHold = false;
    TFMMessage only15377;
    only15377.Include(fmmDiAccToISO15377);
    // A pipe after ISO/TR 15377 is no finding against the element.
    const bool findings = !(warnings - only15377).IsEmpty();
    // The pressure left behind the element has to be positive: p1 = 2 with dp = 1500 leaves 0.5
    // and passes, dp = 2000 leaves nothing and fails. The critical Venturi nozzle is exempt from
    // this test.
    const Extended p1Stored = fP1->GetValue(), dpStored = fDp->GetValue();
    const bool pressure = type == mdtVNozzleCritical ||
                          (IsAvail(dpStored) && IsAvail(p1Stored) && p1Stored > dpStored / 1000);
    if (simpleHold && !findings && Has(fQm) && Has(fD) && pressure) {
        // With the Miller base, or with no base in use, the result is still true but no message
        // confirms it.
        if (notMiller) {
            const bool reportDiameter = warnings.Contains(fmmDiAccToISO15377);
            const bool drainHole = fDk->GetEnabled() && IsAvail(dk) && dk > 0;
            if (reportDiameter) CreateMessage(1170, Span({fBase, fDi}), cNormal);
            if (NoPipeChecked()) CreateMessage(1176, Span({fBase, fDi}), cNormal);
            if (drainHole) CreateMessage(1167, Span({fBase}), cNormal);
            // The unreserved confirmation appears only when none of the three reservations above
            // applies; those can appear together.
            if (!reportDiameter && !drainHole && !NoPipeChecked())
                CreateMessage(1147, Span({fBase, fBase}), cNormal);
        }
        return true;
    }
    // Reached only after a failed verdict. None of the reasons below gets lost through the early
    // return, because each of these flags is itself a finding that prevents it.
    if (warnings.Contains(fmnFlashing)) {
        CreateMessage(1131, Span({fDp, fDp, fP1, fpv1}), cNormal);
        CreateMessage(1131, Span({fP1, fDp, fP1, fpv1}), cNormal);
    }
    if (warnings.Contains(fmmDwNeg)) CreateMessage(1124, Span({fDw, fDw}), cNormal);
    if (warnings.Contains(fmmRkDtBkInvalid)) {
        CreateMessage(1125, Span({fRk, fD, fBk}), cNormal);
        CreateMessage(1127, Span({fBk}), cNormal);
    }
    if (warnings.Contains(fmmRkHBkInvalid)) CreateMessage(1126, Span({fRk, fBk, fBk}), cNormal);
    if (warnings.Contains(fmnRectangle)) CreateMessage(1149, Span({fSectionalAreaP}), cNormal);
    if (warnings.Contains(fmmdkTooBig)) CreateMessage(1106, Span({fDk, fDk}), cNormal);
    return false;
}

// Between 15 and 30 degrees the pressure loss of a Venturi nozzle is only approximate. GOST 8586
// works with the single value fDw, the other standards with the range from fDwMin to fDwMax.
void TCustomCMFlowMeters::CheckVenturi() {
    TFlowMeters& e = *FFlowMeters;
    const int32_t device = Pos(fDevice), venturi = Pos(fVenturi);
    if (device == deVenturi && (venturi == veTube || venturi == veNozzle)) {
        const Extended phi = Calc(fPhiDiff);
        // 15 itself is still exact and 30 still approximate; above 30 the mark is not set. Since
        // the result is written in both cases, going back from 20 to 12 degrees clears it.
        const bool approximate = venturi == veNozzle && IsAvail(phi) && phi > 15 && phi <= 30;
        if (e.GetNormIndex() == niGOST8586) {
            fDw->SetIsApproximated(approximate);
            CheckParameters(Span({fPhiDiff, fDw}), false);
        } else {
            fDwMax->SetIsApproximated(approximate);
            fDwMin->SetIsApproximated(approximate);
            if (approximate) {
                CreateMessage(1101, Span({fDwMin, fPhiDiff, fDwMin, fDwMax}), cNormal);
                CreateMessage(1101, Span({fDwMax, fPhiDiff, fDwMin, fDwMax}), cNormal);
            }
            CheckParameters(Span({fPhiDiff, fDwMax, fDwMin}), false);
        }
    }
    if (e.GetModifiedDeviceType() == mdtVNozzleCritical) CheckParameters(Span({fPhiDiff}), false);
}

// Applies to three Rosemount types and a β above 0.66; exactly 0.66 raises nothing. Each of the
// seven fittings then gets a message on its length and one on its factor, 14 in all.
void TCustomCMFlowMeters::CheckRosemount() {
    const TEModifiedDeviceType type = FFlowMeters->GetModifiedDeviceType();
    if (type != mdtRose405C && type != mdtRose405P && type != mdtRose1595) return;
    const Extended beta = Calc(fBetaT);
    if (!IsAvail(beta) || beta <= 0.66L) return;
    constexpr std::array<TFMFitting, 7> fittings{slBendOrT, slTwoBendsSame, slTwoBendsOther,
                                                  slReducer,  slMinDownstream, slExpander,
                                                  slGateOpen};
    // Two loops rather than one keep all messages on lengths ahead of those on factors.
    for (const TFMFitting fitting : fittings)
        CreateMessage(1108, Span({Stem(fitting).Length, fBetaT}), cNormal);
    for (const TFMFitting fitting : fittings)
        CreateMessage(1108, Span({Stem(fitting).Factor, fBetaT}), cNormal);
}

// Inputs are checked first, then plausibility, and results last. The plausibility checks run even
// when inputs are missing, so each tests its own values for availability.
void TCustomCMFlowMeters::CheckCalcalation() {
    TFlowMeters& e = *FFlowMeters;
    // What the bore and the flow need and a person gives: the expansion of
    // pipe and element (from their materials, or typed) and the pipe's
    // roughness (from its condition, or typed). Each is asked for while it is
    // missing; else the result waits for it without a word of why.
    for (TCalcParameter* input :
         {static_cast<TCalcParameter*>(fAlphaLinP), static_cast<TCalcParameter*>(fAlphaLinF),
          static_cast<TCalcParameter*>(fK)})
        if (input->GetUtilized() && input->GetEnabled() && !Has(input))
            CreateMessage(cMissingInput, Span({input}), cNormal);
    CheckParameters(
        Span({fT1, fP1, fRho1, fEta1, fKappa1, fD, fQm, fDp, fE_C, fE_Rho, fE_Dp, fE_Dp_abs, fE_D}),
        false);
    CheckParameters(Span({fNorm, fFMDevice, fCalcCAndEWith, fFMWhatToCalc, fAddFactor}), false);
    CheckParameters(Span({fQm, fD, fDp}), false);
    if (fUseCarrierRing->GetUtilized() && fUseCarrierRing->GetChecked())
        CheckParameters(Span({fBcr}), false);
    // Checked only when a value is stored, so leaving it empty is no complaint; the same goes for
    // fsMinAct.
    if (IsAvail(fE_Sys->GetValue())) CheckParameters(Span({fE_Sys}), false);
    if (IsAvail(fsMinAct->GetValue())) CheckParameters(Span({fsMinAct}), false);
    CheckVenturi();

    // Velocity in the pipe.
    const Extended up = Calc(fUP);
    if (IsAvail(up)) {
        // The limit depends on the medium: 5 for a liquid, 90 for substance type 0, 50 otherwise.
        // A velocity of 60 thus passes for type 0 but gives 1136 for other non-liquids.
        if (Pos(fPhase) == phLiquid) {
            if (up > 5) CreateMessage(1135, Span({fUP, fUP}), cNormal);
        } else if (Pos(fSubstanceType) == 0) {
            if (up > 90) CreateMessage(1137, Span({fUP, fUP}), cNormal);
        } else if (up > 50) {
            CreateMessage(1136, Span({fUP, fUP}), cNormal);
        }
    }
    // The pressure behind the element of a liquid stays above 3/4 of p1.
    if (Pos(fPhase) == phLiquid) {
        // The first loss in use wins, in the order fDw, fDwMin, fDp. If that one has no value the
        // check is dropped; it does not move on to the next.
        TCalcParameter* drop = nullptr;
        if (fDw->GetUtilized())
            drop = fDw;
        else if (fDwMin->GetUtilized())
            drop = fDwMin;
        else if (fDp->GetUtilized())
            drop = fDp;
        const Extended p1 = fP1->GetValue();
        // Example: p1 = 10 and a drop of 2000 leave 8, a ratio of 0.8, which passes. A drop of
        // 3000 leaves 0.7 and posts 1138 on both the pressure and the drop.
        if (drop && IsAvail(p1) && IsAvail(drop->GetValue()) &&
            (p1 - drop->GetValue() / 1000) / p1 < 0.75L) {
            CreateMessage(1138, Span({fP1, fP1, drop, fP1}), cNormal);
            CreateMessage(1138, Span({drop, fP1, drop, fP1}), cNormal);
        }
    }
    // The cross-section.
    if (Pos(fSectionalAreaP) == fmsaCircle) {
        CheckParameters(Span({fDi}), false);
    } else {
        CheckParameters(Span({fAP, fBP}), false);
        // Each side of a rectangle has to be at least as long as d: with d = 120 and sides of 100
        // and 200, only the side of 100 is reported. Pitot tubes and mdtVNozzleRect are left out.
        if (Pos(fDevice) != dePitot && e.GetModifiedDeviceType() != mdtVNozzleRect) {
            const Extended d = Calc(fD);
            for (TCalcParameter* side : {static_cast<TCalcParameter*>(fAP),
                                         static_cast<TCalcParameter*>(fBP)}) {
                const Extended s = Calc(side);
                if (IsAvail(s) && IsAvail(d) && s < d) {
                    CreateMessage(1102, Span({side, side, fD}), cNormal);
                    CreateMessage(1102, Span({fD, side, fD}), cNormal);
                }
            }
        }
    }
    // The drain hole and what its correction needs.
    fBetaT->SetIsApproximated(false);
    if (fDk->GetEnabled()) {
        CheckParameters(Span({fDk}), false);
        if (e.NeedThetaForDrainHoles()) {
            CheckParameters(Span({fEPlate, fTheta}), false);
            if (!Has(fEPlate) || !Has(fTheta)) fBetaT->SetIsApproximated(true);
        } else if (e.UseISOTR15377of2018()) {
            CheckParameters(Span({fEPlate}), false);
            if (!Has(fEPlate)) fBetaT->SetIsApproximated(true);
        }
    }
    if (e.ApproximatedDrainHoleCorrection()) {
        TCalcItem* variant = Pos(fDevice) == deOrifice  ? static_cast<TCalcItem*>(fOrifice)
                             : Pos(fDevice) == deNozzle ? static_cast<TCalcItem*>(fNozzle)
                                                        : static_cast<TCalcItem*>(fDevice);
        // The message goes to the switch that names the variant: the orifice or nozzle type, or
        // the device itself for all others.
        CreateMessage(969, Span({variant, fBase}), cNormal);
        CreateMessage(969, Span({fSubStandardTR15377, fBase}), cNormal);
    }
    // The length of the bore against the plate.
    if (fEPlate->GetUtilized() && feMaxNorm->GetUtilized()) {
        // A given plate is compared with the maximum directly. While it is missing, a material
        // minimum above that maximum is reported instead, since no thickness could then satisfy
        // both: sMin = 4 against eMax = 3.
        const Extended plate = Calc(fEPlate), eMax = Calc(feMaxNorm), sMin = Calc(fsMinAct);
        if (IsAvail(plate)) {
            if (IsAvail(eMax) && plate > eMax)
                CreateMessage(1187, Span({fEPlate, fEPlate, feMaxNorm}), cNormal);
        } else if (IsAvail(sMin) && IsAvail(eMax) && sMin > eMax) {
            CreateMessage(1187, Span({fsMinAct, fsMinAct, feMaxNorm}), cNormal);
        }
    }
    CheckRosemount();
    // Results are examined only when no error has been counted so far, so a missing input is not
    // followed by complaints about everything that depends on it.
    if (GetErrorCount() != 0) return;
    CheckParameters(Span({fAlphaLinP, fAlphaLinF, fK, fRk}), false);
    CheckParameters(Span({fDt, fDit, fBetaT, fPdp, fUP, fUF, fReD, fKRel, fBr, fBk, fTau,
                          fEpsilon, fR, fC, fFs}),
                    false);
    // A pitot tube whose expansibility cannot be had.
    if (Pos(fDevice) == dePitot && Pos(fEpsilonCalculationAn) == 2) {
        // These messages replace the ordinary check of the same two items in the else branch.
        CreateMessage(1146, Span({fDw, fDw}), cNormal);
        CreateMessage(1146, Span({fPdw, fPdw}), cNormal);
    } else {
        CheckParameters(Span({fDw, fPdw}), false);
    }
}
