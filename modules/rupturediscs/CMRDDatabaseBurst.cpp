// The rupture-disc lookup module's rules of the standards: the figures a disc
// takes without database values (operating ratio, flow resistance,
// coefficients of discharge), and the specified burst pressure, the smallest
// that keeps the maximum operating ratio with the design range and burst
// tolerance of the disc's series that apply at that pressure. Kept apart
// from the database code, whose field types clash with the engine's names.
#include "modules/rupturediscs/CMRDDatabase.h"

#include "base/declarations/MathUtil.h"
#include "core/framework/CalcItemAids.h"
#include "core/framework/CompCalcLinkLookupSwitches.h"
#include "core/framework/CompCalcLinkParamKinds.h"
#include "core/framework/CompCalcLinkSwitches.h"
#include "modules/rupturediscs/UDBRuptureDiscInterface.h"
#include "modules/rupturediscs/uRuptureDiscs.h"
#include "modules/safetyvalves/uSiRDFunctions.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

using MathUtil::IsAvail;
using MathUtil::IsNA;
using MathUtil::NA;

namespace {

// 40 psi in bar: below it the API rules count the burst tolerance as 2 psi.
constexpr Extended L = 2.75790288L;
// 2 psi in bar, times 100 for per cent.
constexpr Extended c2psiPercent = 13.7895144L;
constexpr int32_t cMaxPasses = 21;
constexpr int32_t cMaxBisections = 21;
constexpr int32_t cBracketTries = 7;
constexpr Extended cConverged = 1e-10L;
// Bounds compare equal to six significant digits.
constexpr Extended cDigits = 6;

bool Meets(Extended Value, Extended Min, Extended Max, bool EMin, bool EMax) {
    const bool known = IsAvail(Value);
    if (IsAvail(Min) && !((known && Value > Min) || (EMin && MathUtil::Equal(Value, Min, cDigits))))
        return false;
    if (IsAvail(Max) && !((known && Value < Max) || (EMax && MathUtil::Equal(Value, Max, cDigits))))
        return false;
    return true;
}

bool Matches(const tRDConditionBounds& c, Extended p, Extended S) {
    return Meets(p, c.pMin, c.pMax, c.EpMin, c.EpMax) && Meets(S, c.SMin, c.SMax, c.ESMin, c.ESMax);
}

// The first condition of the group that applies at p and S; the last one is
// taken untested. Null for an empty group.
template <class Condition>
const Condition* Matching(const std::vector<std::unique_ptr<Condition>>& Group, Extended p,
                          Extended S) {
    if (Group.empty()) return nullptr;
    for (std::size_t i = 0; i + 1 < Group.size(); ++i)
        if (Matches(*Group[i], p, S)) return Group[i].get();
    return Group.back().get();
}

// A pressure as per cent of p; undefined without both or for p <= 0.
Extended PercentOf(Extended Value, Extended p) {
    if (IsNA(Value) || IsNA(p) || p <= 0) return NA();
    return Value * 100 / p;
}

bool Positive(Extended Value) {
    return IsAvail(Value) && Value > 0;
}

} // namespace

bool TCMRDDatabase::UseAPI() const {
    return uSiRDFunctions::cUsekASMENorm.Contains(CalcItemAids::Chosen(fNorm, 5, svAd2000A2));
}

void TCMRDDatabase::AssignTypeTexts() {
    CalcItemAids::AssignTexts(fRDMatTDep, uRuptureDiscs::cRDMatTDep);
    CalcItemAids::AssignTexts(fAPIRDType, uRuptureDiscs::cAPIRDType);
    CalcItemAids::AssignList(fEnterDi, BasicDecl::CEnterDi);
    CalcItemAids::AssignTexts(fISORDType, uRuptureDiscs::cISORDType);
}

Extended TCMRDDatabase::StandardKr() const {
    return uRuptureDiscs::cStdValueZetaRD[CalcItemAids::Chosen(fNorm, 5, svAd2000A2)];
}

void TCMRDDatabase::GetMaximumOperatingRatio() {
    if (fValveFromDatabase->GetChecked()) {
        fMaxOperatingRatio->AssignIfValid(Record()->GetOperatingRatio(), true);
        return;
    }
    if (UseAPI()) {
        const tAPIRDType type = CalcItemAids::Chosen(fAPIRDType, APIrdtFAM);
        fMaxOperatingRatio->AssignValue(uRuptureDiscs::cAPIRDMaxOperatingRatio[type], 0, false);
    } else {
        const tISORDType type = CalcItemAids::Chosen(fISORDType, ISOrdtF);
        fMaxOperatingRatio->AssignValue(uRuptureDiscs::cISORDMaxOperatingRatio[type], 0, false);
    }
}

// The coefficients the standards give for the inlet nozzle.
void TCMRDDatabase::CalculateKd() {
    const int32_t nozzle = fNozzleType->GetSwitchStatus();
    const auto byNozzle = [nozzle](TModifyParameter* Item, Extended SetThrough, Extended SetIn,
                                   Extended Rounded) {
        switch (nozzle) {
        case ntSetThrough:
            Item->AssignValue(SetThrough, 0, false);
            break;
        case ntSetIn:
            Item->AssignValue(SetIn, 0, false);
            break;
        case ntRounded:
            Item->AssignValue(Rounded, 0, false);
            break;
        default:
            break;
        }
    };
    if (fNorm->GetSwitchStatus() != svAd2000A2)
        fKdL->AssignValue(0.62L, 0, false);
    else
        byNozzle(fKdL, 0.5L, 0.62L, 0.8L);
    if (UseAPI())
        fKdG->AssignValue(0.62L, 0, false);
    else
        byNozzle(fKdG, 0.68L, 0.73L, 0.8L);
}

void TCMRDDatabase::GetMDR(Extended& Plus, Extended& Minus, bool& Found, Extended p, Extended S) {
    Plus = Minus = NA();
    const tRDRangesList& groups = Record()->RangesList();
    Found = fMDRangeKey >= 0 && std::size_t(fMDRangeKey) < groups.size();
    if (!Found) return;
    const tRDRangeCondition* c = Matching(groups[std::size_t(fMDRangeKey)], p, S);
    if (!c) return;
    if (c->ProcRange) {
        Plus = c->PlusRange;
        Minus = c->MinusRange;
    } else {
        Plus = PercentOf(c->PlusRange, p);
        Minus = PercentOf(c->MinusRange, p);
    }
}

bool TCMRDDatabase::ToleranceFromDB() const {
    return fToleranceKey >= 0 && std::size_t(fToleranceKey) < Record()->TolerancesList().size();
}

void TCMRDDatabase::GetBurstTolerance(Extended& Tolerance, bool& FromDB, Extended p, Extended S) {
    FromDB = ToleranceFromDB();
    if (FromDB) {
        const tRDToleranceCondition* c =
            Matching(Record()->TolerancesList()[std::size_t(fToleranceKey)], p, S);
        Tolerance = !c ? NA() : c->ProcTolerance ? c->Tolerance : PercentOf(c->Tolerance, p);
        return;
    }
    if (IsAvail(p) && p < L)
        Tolerance = p > 0 ? c2psiPercent / p : NA();
    else
        Tolerance = 5;
}

Extended TCMRDDatabase::CalculateISORDTypeTolerance(tISORDType Type, Extended p) {
    return tRuptureDiscs::CalculateISOTolerance(Type, p);
}

void TCMRDDatabase::SetBurstToleranceDetailLevel() {
    fBurstTolerance->SetDetailLevel(UseAPI() || ToleranceFromDB() ? dlHigh : dlInvisible);
}

void TCMRDDatabase::CalculatePosNegBurstTol(Extended& Pos, Extended& Neg, Extended& BurstTol,
                                            bool UseAPI, bool PosGiven, bool NegGiven,
                                            bool TolGiven, Extended SpecBP, Extended S) {
    if (UseAPI)
        CalculateAPIPosNegBurstTol(Pos, Neg, BurstTol, PosGiven, NegGiven, TolGiven, SpecBP, S);
    else
        CalculateISOPosNegBurstTol(Pos, Neg, BurstTol, PosGiven, NegGiven, TolGiven, SpecBP, S);
}

void TCMRDDatabase::CalculateISOPosNegBurstTol(Extended& Pos, Extended& Neg, Extended& BurstTol,
                                               bool PosGiven, bool NegGiven, bool TolGiven,
                                               Extended SpecBP, Extended S) {
    if (!PosGiven || !NegGiven) {
        Extended plus, minus;
        bool found;
        GetMDR(plus, minus, found, SpecBP, S);
        if (found) {
            Extended tol = BurstTol;
            if (!TolGiven) {
                bool fromDB;
                GetBurstTolerance(tol, fromDB, SpecBP, S);
            }
            const Extended t = IsAvail(tol) ? tol : 0;
            if (!PosGiven) Pos = IsAvail(plus) ? t + plus : NA();
            if (!NegGiven) Neg = IsAvail(minus) ? t + minus : NA();
            if (!TolGiven) BurstTol = tol;
            return;
        }
        const Extended t =
            CalculateISORDTypeTolerance(CalcItemAids::Chosen(fISORDType, ISOrdtF), SpecBP);
        if (!PosGiven) Pos = t;
        if (!NegGiven) Neg = t;
    }
    if (!TolGiven) BurstTol = NA();
}

void TCMRDDatabase::CalculateAPIPosNegBurstTol(Extended& Pos, Extended& Neg, Extended& BurstTol,
                                               bool PosGiven, bool NegGiven, bool TolGiven,
                                               Extended SpecBP, Extended S) {
    if (!PosGiven || !NegGiven) {
        Extended plus, minus;
        bool found;
        GetMDR(plus, minus, found, SpecBP, S);
        if (found) {
            if (!PosGiven) Pos = plus;
            if (!NegGiven) Neg = minus;
        }
    }
    if (!TolGiven) {
        bool fromDB;
        GetBurstTolerance(BurstTol, fromDB, SpecBP, S);
    }
}

Extended TCMRDDatabase::CalculateSpecBP(bool UseAPI, Extended APIMarkedBP, Extended S,
                                        Extended MaxOpRatio, Extended Neg, Extended pu,
                                        Extended pOperate) {
    if (IsNA(pOperate) || IsNA(pu) || IsNA(MaxOpRatio) || IsNA(Neg)) return NA();
    // A ratio of 0 (or less) allows no operating pressure at all: no burst
    // pressure, rather than a division by zero.
    if (MaxOpRatio <= 0) return NA();
    const Extended h = (pOperate - pu) * 100 / MaxOpRatio;
    if (!Positive(h)) return NA();
    const Extended d = 1 - Neg / 100;
    if (d == 0) return NA();
    const Extended s0 = h / d;
    if (!UseAPI) return s0;
    const Extended M = APIMarkedBP;
    const bool markedLow = IsAvail(M) && M < L;
    if (!(s0 < L || (h < L && markedLow))) return s0;
    Extended t1;
    bool fromDB;
    GetBurstTolerance(t1, fromDB, s0, S);
    if (IsNA(t1)) return NA();
    const Extended s1 = (s0 * t1 / 100 + h) / d;
    if (!(s1 <= L || markedLow)) return L;
    Extended t2;
    GetBurstTolerance(t2, fromDB, s1, S);
    if (IsNA(t2)) return NA();
    Extended s2 = (std::min(L, s1) * t2 / 100 + h) / d;
    if (s2 > L && !markedLow) s2 = L;
    return std::isfinite(double(s2)) ? s2 : NA();
}

void TCMRDDatabase::GetSpecBPAndStuff() {
    GetMaximumOperatingRatio();
    CalculateSpecBPAndStuff(UseAPI());
}

void TCMRDDatabase::CalculateSpecBPAndStuff(bool UseAPI) {
    const Extended pOperate = fpOperate->GetCalcValue();
    const Extended pu = fpu->GetCalcValue();
    const Extended ratio = fMaxOperatingRatio->GetCalcValue();
    const Extended M = fAPIMarkedBP->GetCalcValue();
    const Extended S = fDiP->GetCalcValue();
    const bool rangeValid =
        fMDRangeKey >= 0 && std::size_t(fMDRangeKey) < Record()->RangesList().size();

    // A value the user entered; an empty field of the user's gives nothing,
    // so that the database and the iteration can fill it.
    const auto given = [](const TCalcParameter* Item) {
        return Item->GetInputState() == isUser && IsAvail(Item->GetCalcValue());
    };
    TModifyParameter* const negItem = UseAPI ? fAPINegMDR : fISONegTolerance;
    TModifyParameter* const posItem = UseAPI ? fAPIPosMDR : fISOPosTolerance;
    const bool negGiven = given(negItem) || (UseAPI && !rangeValid);
    const bool posGiven = given(posItem) || (UseAPI && !rangeValid);
    const bool tolGiven = given(fBurstTolerance);
    const bool burstGiven = given(fSpecBP);
    Extended neg = negGiven ? negItem->GetCalcValue() : NA();
    Extended pos = posGiven ? posItem->GetCalcValue() : NA();
    Extended tol = tolGiven ? fBurstTolerance->GetCalcValue() : NA();
    Extended burst = burstGiven ? fSpecBP->GetCalcValue() : NA();

    const auto rangesAt = [&](Extended p) {
        CalculatePosNegBurstTol(pos, neg, tol, UseAPI, posGiven, negGiven, tolGiven, p, S);
    };
    const auto specFor = [&] { return CalculateSpecBP(UseAPI, M, S, ratio, neg, pu, pOperate); };
    // Converged from above: the burst pressure the ranges give does not
    // exceed the one they were formed at.
    const auto converged = [](Extended v, Extended at) {
        return v <= 0 && IsAvail(at) && at != 0 && std::fabs(v / at) < cConverged;
    };

    Extended c = NA();
    bool done = false;
    Extended cOdd = NA(), vOdd = NA(), cEven = NA(), vEven = NA();
    for (int32_t i = 0; i < cMaxPasses; ++i) {
        rangesAt(burst);
        if (burstGiven) break;
        if (i == 0 && !negGiven) neg = 0;
        c = specFor();
        if (!Positive(c)) break;
        // In the first pass there is no burst pressure yet to compare with.
        const bool first = IsNA(burst);
        const Extended v = first ? -MathUtil::NA() : (c - burst) / c;
        done = !first && converged(v, burst);
        ((i % 2) ? cOdd : cEven) = c;
        ((i % 2) ? vOdd : vEven) = v;
        if (done) break;
        if (i == 0 || vOdd == vEven)
            burst = c;
        else if (i <= 3)
            burst = (c + burst) / 2;
        else
            burst = (cOdd * vEven - cEven * vOdd) / (vEven - vOdd);
    }

    if (!burstGiven) {
        if (done) {
            burst = c;
        } else {
            // No fixed point: a burst pressure above the root is bracketed
            // and the root is bisected.
            Extended upper = 1;
            bool bracket = false;
            for (int32_t i = 0; i < cBracketTries && !bracket; ++i) {
                rangesAt(upper);
                const Extended ci = specFor();
                if (IsNA(ci) || ci - upper > 0)
                    upper *= 10;
                else
                    bracket = true;
            }
            if (bracket) {
                Extended lower = 0, mid = NA(), diff = NA();
                for (int32_t i = 0; i < cMaxBisections; ++i) {
                    mid = (lower + upper) / 2;
                    burst = mid;
                    rangesAt(mid);
                    const Extended ci = specFor();
                    diff = IsNA(ci) ? NA() : ci - mid;
                    if (IsAvail(diff) && diff <= 0 && std::fabs(diff / mid) < cConverged) break;
                    if (IsNA(diff) || diff > 0)
                        lower = mid;
                    else
                        upper = mid;
                }
                if (mid < 1e-6L) {
                    burst = NA();
                } else if (IsNA(diff) || diff > 0) {
                    burst = upper;
                    rangesAt(upper);
                }
            }
        }
        if (IsNA(burst)) {
            if (!negGiven) neg = NA();
            if (!posGiven) pos = NA();
            if (!tolGiven) tol = NA();
        }
    }

    fSpecBP->AssignValue(burst, 0, false);
    // The values the user gave stay his.
    const auto take = [](TModifyParameter* Item, Extended Value, bool Given) {
        if (!Given) Item->AssignIfValid(Value, true);
    };
    if (UseAPI && !rangeValid) {
        fAPIPosMDR->IsNotLongerLookedUp();
        fAPINegMDR->IsNotLongerLookedUp();
    } else {
        take(posItem, pos, given(posItem));
        take(negItem, neg, given(negItem));
    }
    take(fBurstTolerance, tol, tolGiven);
}
