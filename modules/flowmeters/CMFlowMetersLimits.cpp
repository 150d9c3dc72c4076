// The limits of use the flow-meter step module shows for the chosen
// standard or maker: from the engine, from the pitot-tube record, or the
// makers' own figures converted from inch-pound units.
#include "modules/flowmeters/CMFlowMeters.h"

#include "base/declarations/BasicDecl.h"
#include "base/declarations/MathUtil.h"
#include "core/framework/CompCalcLinkMultiSwitches.h"
#include "core/framework/CompCalcLinkParamKinds.h"
#include "core/framework/CompCalcLinkSwitches.h"
#include "modules/flowmeters/UDBPitotInterface.h"
#include "modules/flowmeters/FlowMeterItemAids.h"
#include "modules/flowmeters/uFlowMeters.h"

#include <algorithm>
#include <array>
#include <initializer_list>

using MathUtil::IsAvail;
using MathUtil::NA;

using namespace BasicDecl;
using namespace uFlowMeters;

using namespace FlowMeterItemAids;

namespace {

using TParameters = std::initializer_list<TCalcParameter*>;

// A limit as looked up (a value the user changed stays).
void Put(TCalcParameter* Item, Extended Value) {
    // The last argument is false here, unlike the values the modules compute themselves, which are
    // assigned with true.
    Item->AssignValue(Value, 0, false);
}
// In use exactly when it has a value.
void UtilizeIfSet(TParameters Items) {
    // Has to run after the values are assigned: an item still holding NA is switched off, one
    // holding a number is switched on.
    for (TCalcParameter* item : Items)
        item->SetUtilized(IsAvail(item->GetCalcValue()));
}

// The makers' limits, converted: 1 inch of water (at 60 °F) = 2.490889 mbar,
// 1 psi = 68.947573 mbar, t[°C] = (t[°F] − 32)/1.8.
constexpr Extended c800InH2O = 1992.7112L;
// 400 · 2.490889 = 996.3556, the lower of the two pressure limits chosen by temperature for
// mdtRose1595.
constexpr Extended c400InH2O = 996.3556L;
constexpr Extended c1005InH2O = 2503.3435L;
// 2.5 · 68.947573 = 172.36893; it is assigned for mdtPTC6 only.
constexpr Extended c2p5Psi = 172.36893L;
// (800 − 32)/1.8 = 426.6667. It is compared with fT1 to choose a pressure limit and is not itself
// shown as a limit.
constexpr Extended c800F = 426.6667L;
constexpr Extended cMinus320F = -195.5556L;
constexpr Extended c1200F = 648.8889L;
constexpr Extended c850F = 454.4445L;

// The limits of a maker's integral orifice by nominal pipe size: the largest
// pressure (cold, otherwise), and the range of β.
struct TSizeLimits {
    // A table without temperature dependence repeats the same number in both pressure fields, so
    // either may be read.
    Extended pMaxCold, pMax, BetaMin, BetaMax;
};
// Foxboro IFOA: ½ inch, 1 inch, any other size; cold is below 40 °C.
constexpr std::array<TSizeLimits, 3> cIFOALimits{{
    {207, 159, 0.03L, 0.55L},
    {138, 107, 0.22L, 0.8L},
    {99, 77, 0.24L, 0.8L},
}};
// The comparison is strict: exactly 40 no longer counts as cold and takes pMax.
constexpr Extended cIFOAColdBelow = 40;
// ABB/Taylor 1330L, the same sizes; no temperature dependence.
constexpr std::array<TSizeLimits, 3> cTaylorLimits{{
    {208, 208, 0.0318L, 0.552L},
    {208, 208, 0.0189L, 0.708L},
    {105, 105, 0.307L, 0.707L},
}};
// The fallback to row 2 keeps the index inside both three-row tables for every selection, so their
// row order must stay ½ inch, 1 inch, other.
std::size_t SizeRow(int32_t AnsiPipeSize) {
    return AnsiPipeSize == aps0p5 ? 0 : AnsiPipeSize == aps1 ? 1 : 2;
}

} // namespace

// Works out the plate thickness limits. All three start as NA and are assigned at the end in every
// case, so a change of device or standard also replaces the limits of the earlier choice.
void TCustomCMFlowMeters::GetPlateLimits() {
    const int32_t type = Pos(fDeviceType);
    const int32_t older = Pos(fFMDevice);
    Extended sMin = NA(), sMax = NA(), eMax = NA();
    // Restricts the plate limits to the first two entries of the device type list and to corner, D
    // and flange tappings.
    if ((type == 0 || type == 1) &&
        (older == fmdOrificeCorner || older == fmdOrificeD || older == fmdOrificeFlange)) {
        const Extended di = fDi->GetCalcValue();
        const Extended d = fD->GetCalcValue();
        switch (Pos(fBase)) {
        case baMFC3M:
        case ba5167:
        case baGBT2624:
        case baGOST8586:
            // Without a pipe diameter nothing can be scaled, and the three limits stay NA.
            if (IsAvail(di)) {
                sMin = 0.005L * di;
                // The two branches meet at 64, since 0.05 · 64 = 3.2. For di = 50 the limits are
                // 0.25, 3.2 and 1; for di = 100 they are 0.5, 5 and 2.
                sMax = di <= 64 ? 3.2L : 0.05L * di;
                eMax = 0.02L * di;
            }
            break;
        case baMFC14M:
            // A fixed maximum that needs no diameter; there is no minimum, so sMin stays NA.
            sMax = 3.2L;
            // The smaller of the pipe and bore terms counts: di = 25 and d = 10 give min(0.5,
            // 1.25) = 0.5, while d = 3 gives min(0.5, 0.375) = 0.375.
            if (IsAvail(di) && IsAvail(d)) eMax = std::min(0.02L * di, 0.125L * d);
            break;
        default: break;
        }
    }
    Put(fsMinNorm, sMin);
    Put(fsMaxNorm, sMax);
    Put(feMaxNorm, eMax);
}

// Fills the limits in the first branch that matches the device, and that branch also sets which of
// them are in use. Limits such as fTauMin, fdpMin and fDeltapMaxAn only get a value here; SetUtil
// decides about their use. A new limit has to be considered in every branch, because an item a
// branch does not name keeps its earlier state.
void TCustomCMFlowMeters::GetApplicationRange() {
    TFlowMeters& e = *FFlowMeters;
    // Goes first because the general branch at the end tests the plate limits for a value; the
    // special branches switch them off again.
    GetPlateLimits();
    const TEModifiedDeviceType type = e.GetModifiedDeviceType();
    const Extended t1 = fT1->GetCalcValue();

    if (Pos(fDeviceType) == 2) {
        // An averaging pitot tube: the limits of its record.
        TCalcParameter* const record[] = {fDiMin, fDiMax, fpMin, fpMax, fMinReynoldsNoAn,
                                          fDeltapMaxAn};
        const tPitotDescription* pitot = fZetaAn->GetZetaDescription();
        if (fValveFromDatabase->GetChecked() && pitot) {
            // Same order as the record array above, because the loop pairs them by index. This
            // array is one shorter: fDeltapMaxAn, last in the record, is left to the engine.
            const Extended values[] = {pitot->GetDiMin(), pitot->GetDiMax(), pitot->GetpMin(),
                                       pitot->GetpMax(), pitot->GetMinReynoldsNoAn()};
            for (std::size_t i = 0; i < std::size(values); ++i)
                if (auto* limit = qobject_cast<TModifyParameter*>(record[i]))
                    limit->AssignIfValid(values[i], true);
            Put(fDeltapMaxAn, e.GetDeltapMaxAn());
        } else {
            // With the database switched off or no record chosen, all six items stop counting as
            // looked up.
            for (TCalcParameter* item : record)
                if (auto* limit = qobject_cast<TModifyParameter*>(item))
                    limit->IsNotLongerLookedUp();
        }
        Utilize({fBetaMax, fBetaMin, fdMin, fkMax, fkMin, fReDMax, fRentMax, fRentMin, ft1Max,
                 ft1Min, feMaxNorm, fsMinNorm, fsMaxNorm},
                false);
        // In use even without a value, unlike the items handled by UtilizeIfSet.
        Utilize({fDiMin, fDiMax, fpMin, fpMax, fMinReynoldsNoAn}, true);
        return;
    }

    if (type == mdtRose405C || type == mdtRose405P || type == mdtRose1595) {
        const bool conditioning = type == mdtRose1595;
        Put(fMinReynoldsNoAn, 5000);
        Put(fBetaMax, 0.66L);
        Put(fTauMin, 0.8L);
        // Only mdtRose1595 above 800 °F gets the lower limit: t1 = 500 gives 996.3556, while t1 =
        // 400 or an unknown temperature gives 1992.7112.
        Put(fDeltapMaxAn, conditioning && IsAvail(t1) && t1 > c800F ? c400InH2O : c800InH2O);
        Put(ft1Min, conditioning ? cMinus320F : -100);
        Put(ft1Max, conditioning ? c1200F : c850F);
        // NA for the other two types is deliberate: UtilizeIfSet below then takes both diameter
        // limits out of use.
        Put(fDiMin, conditioning ? 35 : NA());
        Put(fDiMax, conditioning ? 610 : NA());
        Put(fBetaMin, conditioning ? 0.19L : 0.39L);
        UtilizeIfSet({fDiMin, fDiMax});
        Utilize({fdMin, fkMax, fkMin, fReDMax, fRentMax, fRentMin, fpMin, fpMax, feMaxNorm,
                 fsMinNorm, fsMaxNorm},
                false);
        Utilize({fMinReynoldsNoAn, ft1Max, ft1Min, fBetaMax, fBetaMin}, true);
        return;
    }

    if (type == mdtFoxIFOU) {
        // The one limit that this branch leaves in use itself; fTauMin is switched by SetUtil.
        Put(fRentMin, 100);
        Put(fTauMin, 0.8L);
        fRentMin->SetUtilized(true);
        Utilize({fdMin, fkMax, fkMin, fReDMax, fRentMax, fpMin, fMinReynoldsNoAn, fDiMin, fDiMax,
                 fpMax, ft1Max, ft1Min, fBetaMax, fBetaMin, feMaxNorm, fsMinNorm, fsMaxNorm},
                false);
        return;
    }

    if (type == mdtFoxIFOA) {
        const TSizeLimits& row = cIFOALimits[SizeRow(Pos(fAnsiPipeSize))];
        // An unknown temperature counts as not cold and so selects the lower pressure. For aps0p5,
        // t1 = 20 gives 207, and t1 = 60 or NA gives 159.
        const bool cold = IsAvail(t1) && t1 < cIFOAColdBelow;
        Put(fRentMin, 1500);
        Put(ft1Min, -40);
        Put(ft1Max, 150);
        Put(fTauMin, 0.8L);
        Put(fpMax, cold ? row.pMaxCold : row.pMax);
        Put(fBetaMin, row.BetaMin);
        Put(fBetaMax, row.BetaMax);
        Utilize({fRentMin, fpMax, ft1Max, ft1Min, fBetaMax, fBetaMin}, true);
        Utilize({fdMin, fkMax, fkMin, fReDMax, fRentMax, fpMin, fMinReynoldsNoAn, fDiMin, fDiMax,
                 feMaxNorm, fsMinNorm, fsMaxNorm},
                false);
        return;
    }

    if (type == mdtTaylor1330L) {
        const TSizeLimits& row = cTaylorLimits[SizeRow(Pos(fAnsiPipeSize))];
        Put(ft1Max, 150);
        Put(fTauMin, 0.8L);
        // Both pressure columns of this table are equal, so no temperature is consulted. There is
        // no lower temperature limit either, and ft1Min goes out of use below.
        Put(fpMax, row.pMax);
        Put(fBetaMin, row.BetaMin);
        Put(fBetaMax, row.BetaMax);
        Utilize({fpMax, ft1Max, fBetaMax, fBetaMin}, true);
        Utilize({fRentMin, fMinReynoldsNoAn, fdMin, fkMax, fkMin, fReDMax, fRentMax, fpMin,
                 fDiMin, fDiMax, ft1Min, feMaxNorm, fsMinNorm, fsMaxNorm},
                false);
        return;
    }

    // Every other device: the engine's limits, with a drain hole's own.
    const bool drainHole = fDk->GetEnabled();
    // An enabled drain hole replaces the engine's minimum diameter by 100, but for an orifice with
    // sub-standard 0 only; any other case keeps the engine's value.
    Put(fDiMin, drainHole && e.GetDevice() == deOrifice && e.GetSubStandardTR15377() == 0
                    ? 100
                    : e.GetDiMin());
    Put(fBetaMax, drainHole && e.GetDevice() == deNozzle && e.CanHandleDrainHoles()
                      ? 0.625L
                      : e.GetBetaMax());
    // NA clears a limit left by an earlier device. The condition has to agree with the one in
    // SetUtil that puts fDeltapMaxAn in use.
    Put(fDeltapMaxAn,
        (e.IsOrifice() && type == mdtISO5167 && e.GetBase() == baMFC3M) || type == mdtAPI143
            ? c1005InH2O
            : NA());
    if (type == mdtPTC6) Put(fdpMin, c2p5Psi);
    Put(fDiMax, e.GetDiMax());
    Put(fMinReynoldsNoAn, e.GetMinReynoldsNoAn());
    Put(fBetaMin, e.GetBetaMin());
    Put(fReDMax, e.GetReDMax());
    Put(fdMin, e.GetdMin());
    Put(fPhiMin, e.GetPhiMin());
    Put(fPhiMax, e.GetPhiMax());
    Put(fTauMin, e.GetTauMin());
    Put(fRentMin, e.GetRentMin());
    Put(fRentMax, e.GetRentMax());
    Put(fkMax, e.GetkMax());
    Put(fkMin, e.GetkMin());
    Put(fkResMax, e.GetkResMax());
    Put(fkMaxu, e.GetkMaxu());
    Put(fkMinu, e.GetkMinu());
    // The engine's limits differ by device, so whatever it reports as NA disappears here, the
    // plate limits from GetPlateLimits included.
    UtilizeIfSet({fBetaMax, fBetaMin, fDiMin, fDiMax, fdMin, fkMax, fkMin, fReDMax,
                  fMinReynoldsNoAn, fRentMax, fRentMin, fsMinNorm, fsMaxNorm, feMaxNorm});
    // These limits come from the makers' branches or the pitot record alone, so they are off for
    // every other device.
    Utilize({ft1Max, ft1Min, fpMin, fpMax}, false);
}

// Runs the engine's checks only for the limits they leave behind and drops their results.
// GetApplicationRange copies limits through getters such as GetkMax, so these checks belong before
// it when the inputs have changed.
void TCustomCMFlowMeters::UpdateEngineLimits() {
    TFlowMeters& e = *FFlowMeters;
    // The engine's limit fields follow its checks; their answers are the
    // conformity check's.
    const Extended di = e.GetDit(), d = e.GetDt(), beta = e.GetBetaT(), reD = e.GetReD();
    const TENormIndex norm = e.GetNormIndex();
    e.GetSimpleLimits(di, d, beta, reD, e.GetTau(), e.GetPhiDiff(), e.GetRent(), e.GetDevice(),
                      e.GetOrifice(), e.GetTaps(), e.GetNozzle(), e.GetVenturi(), e.GetBase(),
                      norm);
    e.kMaxOK(e.GetK(), di, beta, reD, e.GetDevice(), e.GetNozzle(), e.GetVenturi(),
             e.GetModifiedDeviceType(), norm);
    e.kMinOK(e.GetK(), di, beta, reD, e.GetModifiedDeviceType(), norm);
    // The roughness ratio is taken from the module's item, whereas the other figures come from the
    // engine.
    e.KResOK(fKRes->GetCalcValue(), d, e.GetRent(), norm, e.GetDevice(), e.GetNozzle(),
             e.GetVenturi(), e.GetVNozzleCriticalType());
}
