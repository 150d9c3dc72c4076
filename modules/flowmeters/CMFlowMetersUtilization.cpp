// Which items of the flow-meter step module are in use for the device,
// standard and medium the engine classified, and which straight-length
// fittings the chosen standard tabulates, as factors or as lengths. The
// fittings each table shows are rules walked here.
#include "modules/flowmeters/CMFlowMeters.h"

#include "base/declarations/BasicDecl.h"
#include "core/framework/CompCalcLinkMultiSwitches.h"
#include "core/framework/CompCalcLinkParamKinds.h"
#include "core/framework/CompCalcLinkSwitches.h"
#include "modules/flowmeters/UDBPitotInterface.h"
#include "modules/flowmeters/FlowMeterItemAids.h"
#include "modules/flowmeters/uFlowMeters.h"

#include <array>
#include <initializer_list>

using namespace BasicDecl;
using namespace uFlowMeters;

using namespace FlowMeterItemAids;

namespace {

// Compares one by one; an empty list gives false.
bool AnyOf(TEModifiedDeviceType Type, std::initializer_list<TEModifiedDeviceType> Types) {
    for (TEModifiedDeviceType t : Types)
        if (t == Type) return true;
    return false;
}

// What decides which fittings a straight-length table lists.
struct TTable {
    // The flags are not exclusive: a GOST orifice sets both GOST and OrificeLike, and a GOST
    // Venturi tube sets GOST and VTube. The rules below therefore test combinations.
    bool OrificeLike, Wedge, Cone, GOST, MFC14M, API143, VTube;
};

// The fittings of the tables and when each is listed.
struct TFittingRule {
    TFMFitting Fitting;
    // A plain function pointer, so the whole rule table can be constexpr.
    bool (*Shown)(const TTable&);
};
constexpr bool Always(const TTable&) {
    return true;
}
constexpr bool NoConeNoWedge(const TTable& t) {
    return !t.Cone && !t.Wedge;
}
// The exact opposite of SpacedBends: a table lists either these general bends or the ones with a
// stated spacing, never both.
constexpr bool Bends(const TTable& t) {
    return !t.API143 && !t.OrificeLike;
}
// As Bends, but a cone table leaves this fitting out too.
constexpr bool BendsSame(const TTable& t) {
    return !t.API143 && !t.OrificeLike && !t.Cone;
}
constexpr bool NoAPI(const TTable& t) {
    return !t.API143;
}
constexpr bool ValveOpen(const TTable& t) {
    return !t.API143 && !t.OrificeLike && !t.VTube && !t.Cone && !t.Wedge;
}
// A Venturi tube gets this fitting only under GOST; other devices get it unless they are API 14.3,
// a cone or a wedge.
constexpr bool AbruptReduction(const TTable& t) {
    return !t.API143 && !t.Cone && !t.Wedge && (t.GOST || t.OrificeLike || !t.VTube);
}
// The last bracket drops Venturi tubes. Unlike AbruptReduction, there is no exception for GOST,
// and MFC-14M is left out as well.
constexpr bool TermPocket(const TTable& t) {
    return !t.API143 && !t.MFC14M && !t.Cone && !t.Wedge && (t.OrificeLike || !t.VTube);
}
constexpr bool SpacedBends(const TTable& t) {
    return t.API143 || t.OrificeLike;
}
// API 14.3 always lists it; under GOST every device but a Venturi tube does.
constexpr bool AnyOther(const TTable& t) {
    return t.API143 || (t.GOST && !t.VTube);
}
constexpr bool WedgeOnly(const TTable& t) {
    return t.Wedge;
}
constexpr bool ConeOrWedge(const TTable& t) {
    return t.Cone || t.Wedge;
}
constexpr bool GOSTOrifice(const TTable& t) {
    return t.GOST && t.OrificeLike;
}
constexpr bool GOSTOnly(const TTable& t) {
    return t.GOST;
}
// Narrower than GOSTOnly: a GOST device that is neither orifice-like nor a Venturi tube has no
// such entry.
constexpr bool Shutoff(const TTable& t) {
    return t.GOST && (t.OrificeLike || t.VTube);
}
// Needs one row for each fitting. With too few rows the array still compiles, but the rest would
// hold null function pointers that ShowNewStraightLenght calls. The row order is free, since items
// are found through the fitting, not the index. For a GOST Venturi tube the walk shows
// slAbruptReduction, slPlug and slShutoff, but neither slValveOpen nor slTermPocket1.
constexpr std::array<TFittingRule, cFittingCount> cFittingRules{{
    {slReducer, Always},
    {slMinDownstream, Always},
    {slGateOpen, NoConeNoWedge},
    {slBendOrT, Bends},
    {slTwoBendsOther, Bends},
    {slTwoBendsSame, BendsSame},
    {slExpander, NoAPI},
    {slValveOpen, ValveOpen},
    {slAbruptReduction, AbruptReduction},
    {slTermPocket1, TermPocket},
    {slTermPocket2, TermPocket},
    {slBend90G30, SpacedBends},
    {slBend90G10Plain, SpacedBends},
    {slBend90K10Plain, SpacedBends},
    {slBend90G10Ortho, SpacedBends},
    {slBend90K10Ortho, SpacedBends},
    {slSingleT, SpacedBends},
    {slBend45G22, SpacedBends},
    {slAnyOther, AnyOther},
    {slTAsElbowOrT, WedgeOnly},
    {slTwDownstream, ConeOrWedge},
    {slValvePartClosed, ConeOrWedge},
    {slBend90K10PlainU, GOSTOrifice},
    {slSingleTPass, GOSTOrifice},
    {slSingleTMix, GOSTOnly},
    {slSingleTSep, GOSTOnly},
    {slShutter, GOSTOnly},
    {slPlug, GOSTOnly},
    {slAbruptExpansion, GOSTOnly},
    {slShutoff, Shutoff},
}};

// The fittings a Rosemount device shows, and those shown for the 405P and
// 1195 only.
constexpr std::array<TFMFitting, 5> cRosemountFittings{slBendOrT, slTwoBendsSame, slTwoBendsOther,
                                                       slReducer, slMinDownstream};
constexpr std::array<TFMFitting, 2> cRosemount405PFittings{slExpander, slGateOpen};

} // namespace

// Maps a fitting to its four items: factor, length and the additional uncertainty of each. The
// cases are generated from the item list, so a fitting added there is found here without further
// code.
TCustomCMFlowMeters::TStemItems TCustomCMFlowMeters::Stem(TFMFitting Fitting) const {
    switch (Fitting) {
// The other kinds of list entry expand to nothing, which leaves one case for each FM_STEM line.
#define FM_LIST(Name, Captions)
#define FM_ITEM(Name, Kind, Quantity)
#define FM_BOUNDED(Name, Kind, Quantity, Lower, Upper)
#define FM_STEM(Stem)                                                                              \
    case sl##Stem: return {f##Factor##Stem, f##Stem, f##AddFactor##Stem, f##Add##Stem};
#include "modules/flowmeters/CMFlowMetersItems.h"
    }
    // Null pointers for a fitting without an FM_STEM entry. The callers use the result without
    // testing it, so each fitting needs its entry.
    return {};
}

// Applies the rule table to one device. It sets the factor and length items only; the additional
// items follow in SetAddUtilized, which reads the states left here.
void TCustomCMFlowMeters::ShowNewStraightLenght(bool OrificeLike, bool Factors, bool Wedge,
                                                bool Cone, bool GOST, bool MFC14M, bool API143,
                                                bool VTube) {
    // API 14.3 and MFC-14M have no additional uncertainty, and fE_Zu follows the same switch.
    fAddFactor->SetUtilized(!API143 && !MFC14M);
    fE_Zu->SetUtilized(fAddFactor->GetUtilized());
    if (fAddFactor->GetUtilized()) {
        // Cones and wedges offer two of the choices only; for other devices the restriction is
        // lifted again, since it would otherwise outlast a change of device.
        if (Cone || Wedge) {
            fAddFactor->SetVisibleIndexes({af0, af05Inlet});
            fAddFactor->CheckVisibleIndexes(af05Inlet);
        } else {
            fAddFactor->SetVisibleIndexes({});
        }
    }
    const TTable table{OrificeLike, Wedge, Cone, GOST, MFC14M, API143, VTube};
    for (const TFittingRule& rule : cFittingRules) {
        const TStemItems items = Stem(rule.Fitting);
        const bool shown = rule.Shown(table);
        // A fitting shows either its factor or its length, never both. Both are set for every
        // rule, so a fitting the new table lacks is switched off too.
        items.Factor->SetUtilized(Factors && shown);
        items.Length->SetUtilized(!Factors && shown);
    }
    // Raised only when a Venturi tube is shown in factors; the message is attached to the factor
    // of the minimum downstream length.
    if (Factors && VTube) {
        TCalcItem* const items[] = {Stem(slMinDownstream).Factor};
        CreateMessage(1177, items, CompCalcLink::cNormal);
    }
}

// Stands in for ShowNewStraightLenght with fixed lists instead of the rules. The caller returns
// right after it, so it has to set every switch of the group itself.
void TCustomCMFlowMeters::RosemountShowNewStrLen(TERosemountSeries Series, bool Factors) {
    Utilize({fInterpolateSL, fAddFactor, fE_Zu, fVDI2040}, false);
    fShowFactor->SetUtilized(true);
    // Everything goes off first because the lists below name only what is shown. The cast relies
    // on the fittings being numbered from 0 to cFittingCount − 1 without gaps.
    for (int32_t f = 0; f < cFittingCount; ++f) {
        const TStemItems items = Stem(TFMFitting(f));
        items.Factor->SetUtilized(false);
        items.Length->SetUtilized(false);
    }
    const auto show = [&](TFMFitting Fitting) {
        const TStemItems items = Stem(Fitting);
        items.Factor->SetUtilized(Factors);
        items.Length->SetUtilized(!Factors);
    };
    for (TFMFitting fitting : cRosemountFittings)
        show(fitting);
    // These two series show seven fittings, the others the five common ones.
    if (Series == ro405P || Series == ro1195)
        for (TFMFitting fitting : cRosemount405PFittings)
            show(fitting);
}

// Derives the additional items from the factor and length items, so it must run after
// SetStraightLengthUtil. With factors shown and slReducer listed, its AddFactor goes on and its
// AddLength stays off. With fAddFactor out of use all of them go off.
void TCustomCMFlowMeters::SetAddUtilized() {
    const bool additional = fAddFactor->GetUtilized();
    for (int32_t f = 0; f < cFittingCount; ++f) {
        const TStemItems items = Stem(TFMFitting(f));
        items.AddFactor->SetUtilized(additional && items.Factor->GetUtilized());
        items.AddLength->SetUtilized(additional && items.Length->GetUtilized());
    }
}

// Sorts the device into one of three cases: no straight lengths, the fixed lists of one maker, or
// the rule table. The first two return early and thus set the whole group on their own.
void TCustomCMFlowMeters::SetStraightLengthUtil() {
    TFlowMeters& e = *FFlowMeters;
    const TEModifiedDeviceType type = e.GetModifiedDeviceType();
    const TENormIndex norm = e.GetNormIndex();
    const TEDevice device = e.GetDevice();
    // The maker and its series are consulted only for these two device kinds.
    const bool integrated = device == deIntegrated || device == deManufacturer;
    const TEIOManufacturer maker = e.GetIOManufacturer();
    // Besides devices without tabulated lengths, this covers a calculation without a pipe and the
    // base baMiller, the latter only while the base is in use.
    const bool none =
        device == deUnspecified || device == dePitot ||
        (device == deVenturi && (e.GetVenturi() == veCrit || e.GetVenturi() == veRect)) ||
        (device == deOrifice && e.GetOrifice() == orCentric && e.GetTaps() == tap2D8D) ||
        (integrated && maker == iomFoxboro &&
         (e.GetFoxboroSeries() == foxIFO || e.GetFoxboroSeries() == foxIFOU)) ||
        (integrated && maker == iomTaylor) || NoPipeChecked() ||
        (e.GetBaseUtil() && e.GetBase() == baMiller);
    if (none) {
        // Neither lengths nor an additional uncertainty for such a device.
        Utilize({fShowFactor, fInterpolateSL, fAddFactor, fE_Zu, fVDI2040}, false);
        for (int32_t f = 0; f < cFittingCount; ++f) {
            const TStemItems items = Stem(TFMFitting(f));
            items.Factor->SetUtilized(false);
            items.Length->SetUtilized(false);
        }
        return;
    }
    // Read from the checkbox before its use is set, so the user's choice between factors and
    // lengths carries over from device to device.
    const bool factors = fShowFactor->GetChecked();
    if (integrated && maker == iomRosemount) {
        RosemountShowNewStrLen(e.GetRosemountSeries(), factors);
        return;
    }
    fVDI2040->SetUtilized(type == mdtISO5167 &&
                          (norm == ni5167_1980 || norm == ni5167_1995 || norm == ni5167_1998));
    fShowFactor->SetUtilized(true);
    // Depends on the line above: VDI 2040 blocks interpolation only if it is both in use and
    // ticked. A tick left on a hidden checkbox has no effect.
    fInterpolateSL->SetUtilized(
        !(fVDI2040->GetUtilized() && fVDI2040->GetChecked()) &&
        !AnyOf(type, {mdtAPI143, mdtAsmeMfc14M, mdtCone, mdtWedge}));
    // The edition matters as well as the device. An orifice under ni5167_1998 is not orifice-like
    // here and gets slBendOrT; under ni5167_2003ff it gets the spaced bends such as slBend90G30.
    const bool orificeLike =
        e.IsOrificeOrSimilar() &&
        (norm == ni5167_2000 || norm == ni5167_2003ff || norm == niMiller || norm == niFoxIFOA ||
         norm == niGOST8586);
    // Eight flags passed by position, so their order must match the declaration exactly; the
    // compiler cannot notice two that are swapped. A wedge counts as one only under ni5167_2003ff.
    ShowNewStraightLenght(orificeLike, factors, type == mdtWedge && norm == ni5167_2003ff,
                          type == mdtCone, norm == niGOST8586, type == mdtAsmeMfc14M,
                          type == mdtAPI143, e.IsVTube());
}

// Sets the use of the module's items from the engine's classification, read once at the top. The
// numbered steps are ordered: many items copy the state of one set earlier, as fPhiMin does from
// fPhiDiff or fTauMin from fTau. The enabled state of fDk is also what GetApplicationRange tests
// for a drain hole.
void TCustomCMFlowMeters::SetUtil() {
    TFlowMeters& e = *FFlowMeters;
    const TEModifiedDeviceType type = e.GetModifiedDeviceType();
    const TENormIndex norm = e.GetNormIndex();
    const TEDevice device = e.GetDevice();
    const TEVenturi venturi = e.GetVenturi();
    const TENozzle nozzle = e.GetNozzle();
    const TEOrifice orifice = e.GetOrifice();
    const TEBase base = e.GetBase();
    const bool baseUtil = e.GetBaseUtil();
    const bool circular = e.GetSectionalAreaP() == fmsaCircle;

    // 1. A critical nozzle has no differential pressure.
    if (type == mdtVNozzleCritical) {
        // Each item switched here has its counterpart in the else branch, so going back to a
        // device with differential pressure restores it.
        Utilize({fDp, fE_Dp, fE_Dp_abs, fPdp, fE_Cb}, false);
        Utilize({fKRes, fE_Cst, fVNozzleCriticalType, fCStar1, fCfStar, fPhiDiff}, true);
        // The base baMFC7M leaves out choice 1; the full list is set explicitly otherwise, to undo
        // that restriction.
        if (baseUtil && base == baMFC7M)
            fVNozzleCriticalType->SetVisibleIndexes({0, 2});
        else
            fVNozzleCriticalType->SetVisibleIndexes({0, 1, 2});
    } else {
        Utilize({fDp, fPdp, fE_Dp, fE_Dp_abs}, true);
        Utilize({fE_Cst, fVNozzleCriticalType, fCStar1, fCfStar}, false);
        fKRes->SetUtilized(
            (device == deNozzle && (nozzle == nozISA1932 || nozzle == nozASMEPTC6 ||
                                    nozzle == nozLongRadius || nozzle == nozThroatTapped)) ||
            (device == deVenturi && (venturi == veTube || venturi == veNozzle)) ||
            device == deCone);
        fE_Cb->SetUtilized(type != mdtAnubar && type != mdtOrifice2D8D);
        // A Venturi nozzle loses the diffuser angle under baPTC195, whereas a Venturi tube keeps
        // it under any base.
        fPhiDiff->SetUtilized(device == deVenturi &&
                              (venturi == veTube || (venturi == veNozzle && base != baPTC195)));
    }
    // 2 to 6.
    Utilize({fPhiMin, fPhiMax}, fPhiDiff->GetUtilized());
    // A limit is in use only with the value it limits.
    fkResMax->SetUtilized(fKRes->GetUtilized());
    fdpMin->SetUtilized(type == mdtPTC6);
    Utilize({fLEntMin, fLCon, fLThr, fLDivMax, fLDivMin}, e.IsVTube());
    fE_Cir->SetUtilized((type == mdtISO5167 || type == mdtOrificeSegmental) && circular);
    fTapOrientation->SetUtilized(type == mdtEccentric);
    const bool tapDistance =
        device == deOrifice &&
        (orifice == orCentric || orifice == orEccentric || orifice == orSegmental);
    fTapDistance->SetUtilized(tapDistance);
    // Vena contracta taps raise the item to the low detail level, where it is seen more readily;
    // other taps leave it at the high one.
    if (tapDistance) fTapDistance->SetDetailLevel(e.GetTaps() == tapVC ? dlLow : dlHigh);
    // 7. Straight lengths.
    SetStraightLengthUtil();
    // Reads the factor and length states just set, so the two calls cannot change places.
    SetAddUtilized();
    // 8. Drain hole.
    if (e.CanHandleDrainHoles()) {
        Utilize({fDrainhole, fDk}, true);
        // The diameter stays in use but cannot be edited until the checkbox is ticked.
        fDk->SetEnabled(fDrainhole->GetUtilized() && fDrainhole->GetChecked());
        fTheta->SetUtilized(fDk->GetEnabled() && e.NeedThetaForDrainHoles());
    } else {
        // Disabling matters beyond the display: an fDk left enabled would make GetApplicationRange
        // apply the drain-hole limits to this device.
        fDk->SetEnabled(false);
        Utilize({fDrainhole, fDk, fTheta}, false);
    }
    // 9.
    fVTubeType->SetUtilized(device == deVenturi && venturi == veTube);
    // Relies on the order of TEBase: everything before ba5167 belongs to this list, ba5167 to
    // baGOST8586 to the next one. A base after baGOST8586 uses neither, so a new enumerator must
    // be placed with care.
    fASME->SetUtilized(baseUtil && base < ba5167);
    fNorm->SetUtilized(baseUtil && base >= ba5167 && base <= baGOST8586);
    // 10 and 11.
    if (device == dePitot) {
        Utilize({fDw, fPdw, fAlphaFM, fAlphaKnown, fDeltapMaxAn, fUnCAn, fCheckBearing,
                 fEpsilonCalculationAn, fA0dpMax, fA1dpMax, fA2dpMax, fA3dpMax,
                 fDpMaxMatDependent},
                true);
        Utilize({fDwMin, fDwMax, fFMDevice, fD, fDt, fUF, fE_D, fC, fCKnown, fE_C, fRk, fBk, fE_K,
                 fRent, fR},
                false);
        // The coefficient description is needed only while the flow coefficient is not entered as
        // known.
        fZetaAn->SetUtilized(!fAlphaKnown->GetChecked());
        const TEEpsilonCalculationAn epsilon = e.GetEpsilonCalculationAn();
        // Method 0 needs fBsAn and method 1 the probe size; any other method needs neither.
        fBsAn->SetUtilized(epsilon == 0);
        fProbeSizeAn->SetUtilized(epsilon == 1);
        fUseBearing->SetUtilized(e.GetCheckBearing() == cbCheck);
        fDiOS->SetUtilized(fUseBearing->GetUtilized());
    } else {
        Utilize({fUF, fRent, fC, fCKnown, fE_D, fE_C}, true);
        Utilize({fUnCAn, fCheckBearing, fEpsilonCalculationAn, fA0dpMax, fA1dpMax, fA2dpMax,
                 fA3dpMax, fDpMaxMatDependent, fZetaAn, fBsAn, fProbeSizeAn, fUseBearing, fDiOS},
                false);
        // These devices have a range, from fDwMin to fDwMax, in place of the single value fDw. The
        // next lines keep the two exclusive: under niGOST8586 the range is off, and fDw can come
        // into use instead.
        fDwMin->SetUtilized((type == mdtISO5167 || type == mdtASME195) && device == deVenturi &&
                            (venturi == veTube || venturi == veNozzle) && norm != niGOST8586);
        fDwMax->SetUtilized(fDwMin->GetUtilized());
        fDw->SetUtilized(!fDwMin->GetUtilized() &&
                         !AnyOf(type, {mdtAnubar, mdtOther, mdtVNozzleCritical, mdtOrifice2D8D,
                                       mdtFoxIFOU}));
        fPdw->SetUtilized(fDw->GetUtilized());
        fFMDevice->SetUtilized(Pos(fDeviceType) == 0 || Pos(fDeviceType) == 1);
        // Among the devices other than pitot tubes, only the 1980 edition works with the flow
        // coefficient.
        fAlphaFM->SetUtilized(type == mdtISO5167 && norm == ni5167_1980);
        fAlphaKnown->SetUtilized(fAlphaFM->GetUtilized());
        fD->SetUtilized(type != mdtVNozzleRect);
        fDt->SetUtilized(fD->GetUtilized());
        // The bore of an IFOU is chosen from its list.
        fD->SetDetailLevel(type == mdtFoxIFOU ? dlInvisible : dlLow);
        fR->SetUtilized(e.IsQuarter());
        Utilize({fRk, fBk, fE_K}, (type == mdtISO5167 || type == mdtOrificeSegmental) &&
                                      e.IsOrifice() && norm != niMiller);
        // Matches the devices for which GetApplicationRange supplies a number; a device added to
        // one place needs the other too, or the item appears empty.
        fDeltapMaxAn->SetUtilized(
            (type == mdtISO5167 && base == baMFC3M && e.IsOrifice()) ||
            AnyOf(type, {mdtRose405C, mdtRose405P, mdtRose1595, mdtAPI143}));
    }
    // 12. Carrier ring of a segmental orifice with corner taps.
    if (type == mdtOrificeSegmental) {
        // Three nested conditions: corner taps offer the ring, the ring's use brings fBcr, and
        // only a ticked checkbox brings fBcrt.
        fUseCarrierRing->SetUtilized(e.GetTaps() == tapCorner);
        fBcr->SetUtilized(fUseCarrierRing->GetUtilized());
        fBcrt->SetUtilized(fUseCarrierRing->GetUtilized() && fUseCarrierRing->GetChecked());
    } else {
        Utilize({fUseCarrierRing, fBcr, fBcrt}, false);
    }
    // 13 and 14.
    fDi->SetUtilized(circular);
    fDit->SetUtilized(fDi->GetUtilized());
    const TETaps taps = e.GetTaps();
    // The device half of the condition for the edge or roughness item; type, standard and the
    // presence of a pipe are tested below.
    const bool roughnessDevice =
        (device == deOrifice && orifice == orCentric &&
         (taps == tapCorner || taps == tapFlange || taps == tapDD2)) ||
        (device == deOrifice && orifice == orEccentric) ||
        (device == deNozzle && (nozzle == nozISA1932 || nozzle == nozLongRadius)) ||
        (device == deVenturi && venturi == veNozzle);
    fBr->SetUtilized(!NoPipeChecked() && (type == mdtISO5167 || type == mdtEccentric) &&
                     norm != niMiller && roughnessDevice);
    fE_B->SetUtilized(fBr->GetUtilized());
    fkMaxu->SetUtilized(fBr->GetUtilized() && type != mdtEccentric);
    // Does not depend on fBr as fkMaxu does: under GOST any orifice has this lower limit.
    fkMinu->SetUtilized(norm == niGOST8586 && device == deOrifice);
    // 15 and 16.
    fAnsiPipeSize->SetUtilized(
        AnyOf(type, {mdtRose405C, mdtRose405P, mdtFoxIFOA, mdtTaylor1330L, mdtFoxIFOU}));
    // Narrower than the pipe size above: mdtFoxIFOA and mdtFoxIFOU need the nominal size but no
    // schedule.
    fPipeSchedule->SetUtilized(AnyOf(type, {mdtRose405C, mdtRose405P, mdtTaylor1330L}));
    fdFoxIFOU->SetUtilized(type == mdtFoxIFOU);
    fFs->SetUtilized(type == mdtRose405C || type == mdtRose405P);
    fFMOtherSeries->SetUtilized(Pos(fDeviceType) == 3);
    // 17. The expansion of a compressible medium.
    const bool compressible = e.GetPhase() != phLiquid;
    // A liquid does not expand, and a critical nozzle has no differential pressure to expand over,
    // so both do without these items.
    Utilize({fEpsilon, fTau}, compressible && type != mdtVNozzleCritical);
    // Needs a source for the limit as well: a base standard in use or one of the listed types.
    fTauMin->SetUtilized(fTau->GetUtilized() &&
                         (baseUtil || AnyOf(type, {mdtVNozzleRect, mdtRose405C, mdtRose405P,
                                                   mdtRose1595, mdtFoxIFOA, mdtTaylor1330L,
                                                   mdtFoxIFOU})));
    // Stricter than fEpsilon: mdtAnubar shows the expansion factor but not its uncertainty.
    fE_E->SetUtilized(compressible && type != mdtAnubar && type != mdtVNozzleCritical);
    // 18. The opening of a rectangular Venturi tube.
    Utilize({fAPv, fBPv}, type == mdtVNozzleRect);
    // Which side to reduce is a question only when the opening is being calculated; with the
    // opening given, both sides are inputs.
    fFMReduceAorB->SetUtilized(type == mdtVNozzleRect && e.GetFMWhatToCalc() == wtcD);
}
