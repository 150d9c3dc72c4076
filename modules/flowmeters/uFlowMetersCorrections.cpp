// Edge-radius and roughness corrections of C, and the permanent pressure loss.
#include "modules/flowmeters/uFlowMeters.h"

#include "modules/flowmeters/uFlowMetersMath.h"
#include "modules/flowmeters/uFlowMetersTables.h"

#include "base/declarations/FQExceptions.h"
#include "core/framework/UBasicCalculation.h"

#include <algorithm>
#include <cmath>

using MathUtil::IsAvail;
using MathUtil::NA;
using namespace uFlowMeters;
using namespace uFlowMetersMath;
using namespace uFlowMeters::Tables;

// ---------------------------------------------------------------------------
// Edge radius (Bk) and pipe roughness (Br)

void TFlowMeters::CalculateBk(Extended& Bk, TEModifiedDeviceType ModifiedDeviceType,
                              TFMMessage& Warnings, bool IsOrifice, TENormIndex NormIndex,
                              Extended d, Extended Rk) {
    // Both warnings are cleared and Bk is set to 1 before any test, so every early return below
    // means "no correction" and leaves no warning from an earlier run.
    Warnings.Exclude(fmmRkDtBkInvalid);
    Warnings.Exclude(fmmRkHBkInvalid);
    Bk = 1;
    const bool centric = ModifiedDeviceType == mdtISO5167;
    if (!(centric || ModifiedDeviceType == mdtOrificeSegmental) || !IsOrifice ||
        NormIndex == niMiller)
        return;
    if (!Avail(Rk, d) || !(d > 0)) return;
    Extended r = Rk / d;
    // Up to and including 0.0004 the edge counts as sharp and Bk stays 1; a zero or negative Rk
    // ends here too.
    if (!(r > 0.0004L)) return;
    if (centric) {
        if (NormIndex == niGOST8586) {
            // This curve starts almost at 1, so there is no visible jump at the threshold: r =
            // 0.0004 gives 0.9826 + 0.0011773^0.6, about 1.0001. This branch sets no warning and
            // applies no cap.
            Bk = 0.9826L + Pow(r + 0.0007773L, 0.6L);
            return;
        }
        // A radius above 0.0004·d is outside the sharp-edge requirement.
        Warnings.Include(fmmRkDtBkInvalid);
        // The warning is already set for any r past 0.0004; the cap only stops the growth of Bk.
        // At r = 0.016 it reaches 1 + 0.0912 - 0.0237 = 1.0675 and stays there for blunter edges.
        r = std::min(r, Extended(0.016L));
        Bk = 1 + 5.7L * r - 92.5L * r * r;
        return;
    }
    // For the segmental orifice the warning is tied to the cap alone: between 0.0004 and 0.045 the
    // correction applies silently. At the cap Bk is 1.864 / 1.7605, about 1.059.
    if (r > 0.045L) {
        Warnings.Include(fmmRkHBkInvalid);
        r = 0.045L;
    }
    Bk = (1 + 19.2L * r) / (1 + 16.9L * r);
}

// Br = 1 stands for "no correction" and is what every early return leaves behind, including those
// for missing input. NA is reserved for a calculation that failed with a math error, so callers
// can tell the two apart.
void TFlowMeters::CalculateBr(Extended& Br, Extended K, Extended D, Extended Beta, Extended ReD) {
    Br = 1;
    try {
        const TEModifiedDeviceType t = GetModifiedDeviceType();
        const TENormIndex ni = GetNormIndex();
        if (t == mdtEccentric) {
            // The eccentric orifice is corrected whatever the limits say.
            if (ni != niMiller && Avail(Beta, K, D) && K > 0 && D > 0) {
                const Extended l = std::log10(K / D);
                const Extended b2 = Beta * Beta;
                // The floor of 1 matters for smooth pipes. With Beta = 0.5, K/D = 0.01 gives
                // 1.0136, while K/D = 0.001 gives 0.9926 and is raised to 1.
                Br = std::max(Extended(1), 1.032L + 0.0178L * l + 0.0939L * b2 + 0.0126L * b2 * l);
            }
            return;
        }
        const bool isa = FDevice == deNozzle && FNozzle == nozISA1932;
        const bool vNozzle = FDevice == deVenturi && FVenturi == veNozzle;
        if (ni == niGOST8586) {
            if (IsOrifice()) {
                Extended ra0 = NA();
                // The reference roughness is the limit that was violated, upper limit first. When
                // both tests pass, Br stays 1.
                if (!kMaxOK(K, D, Beta, ReD, FDevice, FNozzle, FVenturi, t, ni))
                    ra0 = FkMaxu;
                else if (!kMinOK(K, D, Beta, ReD, t, ni))
                    ra0 = FkMinu;
                else
                    return;
                if (!Avail(K, ra0, Beta, ReD, D)) return;
                Extended lk = NA(), l0 = NA();
                UBasicCalculation::CalculateLambda(lk, ReD, D, K);
                UBasicCalculation::CalculateLambda(l0, ReD, D, ra0);
                // The correction follows the difference in friction factor between the actual
                // roughness and the violated limit. With Beta = 0.5 a difference of 0.01 gives
                // about 1.0046. Br is not floored here, so a pipe smoother than the lower limit
                // can give a value below 1.
                if (Avail(lk, l0)) Br = 1 + 5.22L * Pow(Beta, 3.5L) * (lk - l0);
                return;
            }
            if (isa || vNozzle) {
                if (!Avail(Beta, K, D, ReD) || !(Beta > 0 && K > 0 && D > 0 && ReD > 0)) return;
                if (kMaxOK(K, D, Beta, ReD, FDevice, FNozzle, FVenturi, t, ni)) return;
                // The Reynolds factor rises to 1 at ReD = 1E6 and is held there, so both cases
                // meet without a step. At 1E5 it is 1 - 1/4 = 0.75.
                const Extended r = ReD <= 1E6L ? 1 - Sqr(std::log10(ReD) - 6) / 4 : Extended(1);
                Br = 1 + Pow(Beta, 4) * r * (0.045L * std::log10(1E4L * K / D) - 0.025L);
                Br = Checked(Br);
                return;
            }
            return;
        }
        // The remaining norms correct only the plain ISO 5167 device type, and below only the
        // listed tappings and nozzle shapes. The Venturi nozzle shares the nozzle polynomial.
        if (t != mdtISO5167) return;
        const bool orifice = FDevice == deOrifice && FOrifice == orCentric &&
                             (FTaps == tapCorner || FTaps == tapFlange || FTaps == tapDD2);
        const bool nozzle =
            (FDevice == deNozzle && (FNozzle == nozISA1932 || FNozzle == nozLongRadius)) ||
            vNozzle;
        if (!(orifice || nozzle) || !Avail(K, D, Beta, ReD) || !(K > 0 && D > 0 && ReD > 0))
            return;
        if (kMaxOK(K, D, Beta, ReD, FDevice, FNozzle, FVenturi, t, ni)) return;
        // The roughness correction of the 1980 edition of ISO 5167-1.
        const Extended l = std::log10(1E4L * K / D);
        // The polynomial gives a percentage that is then scaled by Beta^4. For K/D = 0.001, l is 1
        // and a is 2.8 for orifices or 1.8 for nozzles. An orifice with Beta = 0.7 and ReD of 1E6
        // or more then gets 1 + 2.8 * 0.2401 / 100 = 1.0067.
        const Extended a = orifice ? -4.4L + 10.3L * l - 5.9L * l * l + 2.8L * l * l * l
                                   : -5.5L + 15.9L * l - 13.9L * l * l + 5.3L * l * l * l;
        const Extended b4 = Pow(Beta, 4);
        Br = ReD < 1E6L ? 1 + a * b4 / 100 * (1 - Sqr(std::log10(ReD) - 6) / 4)
                        : 1 + a * b4 / 100;
        // For small l the polynomial turns negative (a = -4.4 at l = 0 for orifices), so the floor
        // keeps Br from reducing C.
        Br = std::max(Extended(1), Checked(Br));
    } catch (const EMathError&) {
        Br = NA();
    }
}

// ---------------------------------------------------------------------------
// Permanent pressure loss

namespace {

// Position of x in the ascending axis: the lower index and the weight of the
// upper neighbour; beyond the ends the outermost entry holds.
template <std::size_t N> void Locate(const Extended (&axis)[N], Extended x, std::size_t& i, Extended& w) {
    if (x <= axis[0]) {
        i = 0;
        w = 0;
        return;
    }
    if (x >= axis[N - 1]) {
        // The index stops at N - 2 with full weight on the upper neighbour, because callers read
        // entry i + 1 as well.
        i = N - 2;
        w = 1;
        return;
    }
    // The loop needs no bounds check: x is below the last axis entry here, so it stops at N - 2 at
    // the latest.
    i = 0;
    while (x > axis[i + 1]) ++i;
    w = (x - axis[i]) / (axis[i + 1] - axis[i]);
}

Extended GostLossRatio(Extended Beta, Extended Phi) {
    std::size_t i, j;
    Extended u, v;
    Locate(cGostLossBeta, Beta, i, u);
    Locate(cGostLossPhi, Phi, j, v);
    const auto& t = cGostLoss;
    // Bilinear interpolation: u weights the Beta rows and v the angle columns. With both at 0.5
    // the result is the mean of the four surrounding entries.
    return (1 - u) * ((1 - v) * t[i][j] + v * t[i][j + 1]) +
           u * ((1 - v) * t[i + 1][j] + v * t[i + 1][j + 1]);
}

Extended FormA(Extended Beta, Extended C, Extended Dp) {
    // Unlike FormB, the root does not contain C. For Beta = 0.5 and C = 0.6 this gives 0.7317 of
    // Dp, against 0.7345 from FormB.
    const Extended s = Sqrt(1 - Pow(Beta, 4));
    const Extended cb = C * Beta * Beta;
    return Div(s - cb, s + cb) * Dp;
}

// ISO 5167-2:2003, 5.4.
Extended FormB(Extended Beta, Extended C, Extended Dp) {
    const Extended s = Sqrt(1 - Pow(Beta, 4) * (1 - C * C));
    const Extended cb = C * Beta * Beta;
    return Div(s - cb, s + cb) * Dp;
}

} // namespace

void TFlowMeters::CalculateDw_All() {
    FCalcSet.MakeValid(fmiDw);
    FWarnings.Exclude(fmmDwNeg);
    // All three results are reset together, since several branches write only FDw or nothing at
    // all. Only the default branch can fill the minimum and maximum.
    FDw = FDwMax = FDwMin = NA();
    try {
        switch (GetModifiedDeviceType()) {
        case mdtAnubar:
            CalculateDwAnubar(FDw, GetDit(), FBsAn, GetDp(), FProbeSizeAn, FEpsilonCalculationAn);
            break;
        // No loss is calculated for these types, so the result stays NA without a warning.
        case mdtOther:
        case mdtVNozzleCritical:
        case mdtOrifice2D8D:
        case mdtFoxIFOU: break;
        case mdtVNozzleRect:
            CalculateDw_VNozzleRect(FDw, GetBetaT(), FK, GetUP(), FRho1, FEta1,
                                    GetHydD(FAP, FBP, FAlphaLinP, FT1), GetDp());
            break;
        case mdtCone: CalculateDwCone(FDw, GetBetaT(), GetDp()); break;
        case mdtWedge: CalculateDwWedge(FDw, GetBetaT(), GetDp(), FBase); break;
        case mdtFoxIFOA: CalculateDwFoxIFOA(FDw, GetBetaT(), GetDp()); break;
        default:
            CalculateDw(FDw, FDwMin, FDwMax, FPhiDiff, GetReD(), GetDp(), GetBetaT(), GetC(),
                        FWarnings);
            break;
        }
        // This catches a negative value from any branch. CalculateDw can also set the warning
        // itself while leaving FDw at NA, which this test would not notice.
        if (IsAvail(FDw) && FDw < 0) FWarnings.Include(fmmDwNeg);
    } catch (const std::exception&) {
        // The getters run inside the try as well, so a failing input clears the whole set and no
        // half-written band survives.
        FDw = FDwMax = FDwMin = NA();
    }
}

// The formula is chosen by a chain of tests whose order matters: API first, then the ASME group,
// manufacturer types and current ISO/GOST editions, then the other norms, and finally the Venturi
// devices. Each step relies on the earlier ones having returned. Dw stays NA when an input needed
// by the chosen formula is missing.
void TFlowMeters::CalculateDw(Extended& Dw, Extended& DwMin, Extended& DwMax, Extended PhiDiff,
                              Extended ReD, Extended Dp, Extended Beta, Extended C,
                              TFMMessage& Warnings) {
    Dw = DwMin = DwMax = NA();
    if (!IsAvail(Beta)) return;
    // Beta values outside 0 to 0.8 are calculated with the nearest bound. This also keeps 1 - b^4
    // at 0.5904 or more, so the roots and the division below stay well defined.
    const Extended b = std::clamp(Beta, Extended(0), Extended(0.8L));
    const TEModifiedDeviceType t = GetModifiedDeviceType();
    const TENormIndex ni = GetNormIndex();
    const bool orificeLike = IsOrificeOrSimilar();
    const bool nozzle = FDevice == deNozzle;
    const bool venturi = FDevice == deVenturi;
    const bool haveC = Avail(C, Dp);
    if (ni == niAPI143 || ni == niAPI143_2003) {
        // This form does not need C: b = 0.6 gives 0.64 * Dp.
        if (IsAvail(Dp)) Dw = (1 - b * b) * Dp;
        return;
    }
    if (t == mdtPTC6 || t == mdtAsmeMfc14M || (ni == niASME195 && !venturi)) {
        if (orificeLike) {
            if (haveC) Dw = FormA(b, C, Dp);
        } else if (IsAvail(Dp)) {
            Dw = (1 + 0.014L * b - 2.06L * b * b + 1.18L * b * b * b) * Dp;
        }
        return;
    }
    const bool maker = t == mdtRose405C || t == mdtRose405P || t == mdtRose1595 ||
                       t == mdtTaylor1330L;
    const bool currentIso = ni == ni5167_2000 || ni == ni5167_2003ff || ni == ni5167_2020 ||
                            ni == niGOST8586;
    if (maker || (currentIso && (orificeLike || nozzle))) {
        if (haveC) Dw = FormB(b, C, Dp);
        return;
    }
    if (orificeLike || nozzle) {
        if (haveC) Dw = FormA(b, C, Dp);
        return;
    }
    // Orifices and nozzles have all returned by now, so anything that is not a Venturi is an
    // unhandled device type.
    if (!venturi) throw EFQInternal(QStringLiteral("#FM002"));
    if (ni == niGOST8586) {
        if (!Avail(PhiDiff, Dp, C)) return;
        Extended phi = PhiDiff;
        const bool tube = FVenturi == veTube;
        // Only the tube has its angle limited, so the constant 0.16 for angles above 15 is reached
        // by the other Venturi shapes alone. The cubic meets both constants: about 0.1 at 7 and
        // 0.16 at 15.
        if (tube) phi = std::clamp(phi, Extended(5), Extended(15));
        Extended kPhi;
        if (phi < 7)
            kPhi = 0.1L;
        else if (phi <= 15)
            kPhi = 0.14136363636L - 0.0128030303L * phi + 0.0010272727273L * phi * phi -
                   0.0000060606060606L * phi * phi * phi;
        else
            kPhi = 0.16L;
        const Extended table = GostLossRatio(b, phi);
        Extended ratio;
        if (tube) {
            const Extended p = 1.232668323L - 0.06777957077L * phi + 0.0091659627329L * phi * phi -
                               0.00033558147755L * phi * phi * phi;
            ratio = 1.01L * p * table * kPhi;
        } else {
            // The pieces join at their borders: -0.01 at 0.57, 0 at 0.67 and -0.004 at 0.8. Since
            // b is clamped, the last case means exactly 0.8.
            const Extended term = b <= 0.57L  ? Extended(-0.01L)
                                  : b <= 0.67L ? (b - 0.67L) / 10
                                  : b < 0.8L   ? (0.67L - b) * 4 / 130
                                               : Extended(-0.004L);
            ratio = 0.992L * table * kPhi + term;
        }
        Dw = Div(C * C * ratio * Dp, 1 - Pow(b, 4));
        return;
    }
    // The loss band of the other Venturi devices, widened by the divergent angle.
    const Extended phiIn = ni == niASME195 && FVenturi == veNozzle ? Extended(10) : PhiDiff;
    if (!Avail(ReD, phiIn, Dp)) return;
    Extended lower = 0.05380327313964L + 0.27182104210603L * b - 0.59664062780595L * b * b +
                     0.27893711211294L * b * b * b;
    Extended upper = 0.18747077694249L - 0.06183563287292L * b + 0.02337787368509L * b * b -
                     0.15863019035537L * b * b * b;
    // Below 1E6 both bounds are raised by a common factor, about 1.80 at ReD = 1E5. It falls to
    // practically 1 at 1E6, where the correction is dropped.
    if (ReD < 1E6L) {
        const Extended x = ReD / 100000;
        const Extended p = 0.3544693139785L - 0.11145541556738L * x + 0.01213581347239L * x * x -
                           0.0004535514573344L * x * x * x;
        const Extended f = Pow(10, p);
        lower *= f;
        upper *= f;
    }
    const Extended phi = std::clamp(phiIn, Extended(7), Extended(30));
    // The factor is 1 at 7 degrees and 2.28 - 1.4 * b at 15, which is 1.58 for b = 0.5. It
    // continues on the same straight line up to the clamp at 30.
    const Extended fPhi = 1 + ((phi - 7) / 8) * (2.28L - 1.4L * b - 1);
    const Extended lo = lower * fPhi * Dp;
    const Extended hi = upper * fPhi * Dp;
    // Only an ordered, non-negative band is published, with Dw as its midpoint. Otherwise all
    // three stay NA, and a negative bound is reported by the warning.
    if (lo >= 0 && hi >= 0 && lo <= hi) {
        DwMin = lo;
        DwMax = hi;
        Dw = (lo + hi) / 2;
    } else if (lo < 0 || hi < 0) {
        Warnings.Include(fmmDwNeg);
    }
}

void TFlowMeters::CalculateDw_VNozzleRect(Extended& Dw, Extended Beta, Extended K, Extended UP,
                                          Extended Rho, Extended Eta, Extended DHyd,
                                          Extended Dp) {
    Dw = NA();
    if (!Avail(Beta, Dp) || Beta > 1) return;
    Extended re = NA(), lambda = NA();
    UBasicCalculation::CalculateReLambda(re, lambda, UP, Rho, Eta, DHyd, K);
    if (!IsAvail(lambda)) return;
    const Extended b4 = Pow(Beta, 4);
    // For Beta = 0.5 and lambda = 0.02, zeta is 0.0289 and the loss below becomes 0.1206 / 0.9664,
    // about 0.125 of Dp. The constant 0.01 keeps the divisor above zero even at Beta = 1, where 1
    // - b4 vanishes.
    const Extended zeta = (0.9L + 0.75L * b4) * lambda + 0.01L;
    Dw = Div((1.25L * (1 - b4) + 0.6L) * lambda + zeta + 0.1L * Sqr(1 - Beta * Beta),
             zeta + 1 - b4) *
         Dp;
}

void TFlowMeters::CalculateDwAnubar(Extended& Dw, Extended Dit, Extended BsAn, Extended Dp,
                                    Extended ProbeSizeAn,
                                    TEEpsilonCalculationAn EpsilonCalculationAn) {
    Dw = NA();
    if (!Avail(Dp, Dit) || !(IsAvail(BsAn) || IsAvail(ProbeSizeAn))) return;
    try {
        // The probe size is used when it is selected and available, or as a fallback when BsAn is
        // missing. Its formula is the ratio of the strip ProbeSizeAn * Dit to the circular area of
        // diameter Dit, so a size of 0.1 * Dit gives about 0.127 * Dp.
        const bool byProbeSize = IsAvail(ProbeSizeAn) && EpsilonCalculationAn == ecProbeSize;
        if (IsAvail(BsAn) && !byProbeSize)
            Dw = (0.9047L * Div(BsAn, Dit) + 0.0053L) * Dp;
        else
            Dw = Div(4 * Dp * ProbeSizeAn, cPi * Dit);
    } catch (const EMathError&) {
        Dw = NA();
    }
}

void TFlowMeters::CalculateDwCone(Extended& Dw, Extended Beta, Extended Dp) {
    Dw = Avail(Beta, Dp) ? (1.09L - 0.813L * Beta) * Dp : NA();
}

void TFlowMeters::CalculateDwWedge(Extended& Dw, Extended Beta, Extended Dp, TEBase Base) {
    Dw = NA();
    if (!Avail(Beta, Dp)) return;
    if (Base == ba5167) {
        // The constants continue the straight line at its ends: 1.09 - 0.79 * 0.3 = 0.853 and 1.09
        // - 0.79 = 0.3.
        Dw = Beta > 1 ? 0.3L * Dp : Beta < 0.3L ? 0.853L * Dp : (1.09L - 0.79L * Beta) * Dp;
        return;
    }
    // The lower bound is the maximum of the parabola.
    const Extended x = std::clamp(Beta, Extended(0.24337748344370860926L), Extended(1));
    Dw = (0.539L + 0.441L * x - 0.906L * x * x) * Dp;
}

void TFlowMeters::CalculateDwFoxIFOA(Extended& Dw, Extended Beta, Extended Dp) {
    // The loss falls from the full Dp at Beta = 0 to 0.08 * Dp at Beta = 1; Beta is not clamped
    // here.
    Dw = Avail(Beta, Dp)
             ? (1 - 0.24L * Beta - 0.52L * Beta * Beta - 0.16L * Beta * Beta * Beta) * Dp
             : NA();
}
