#include "modules/regression/uRegression.h"

#include "base/declarations/BasicDecl.h"
#include "base/declarations/FQExceptions.h"
#include "base/declarations/MathUtil.h"
#include "base/rtl/Exceptions.h"
#include "core/document/ResultsNotify.h"
#include "core/framework/PointSeries.h"

#include <array>
#include <cmath>

using MathUtil::Equal;
using MathUtil::IsAvail;
using MathUtil::IsNA;
using MathUtil::NA;

namespace {

// Digits to which an entered coefficient must differ to count as a change.
constexpr Extended cCoefficientDigits = 20;
// Index of the logarithmic twin of a candidate.
constexpr int32_t cLogTwin = 11;

// Degree of the polynomial as a whole number; raises for a value beyond the
// integer range (the undefined value among them).
int32_t TruncLevel(Extended Level) {
    if (!(Level > -2147483648.0L && Level < 2147483648.0L)) throw EInvalidOp();
    return int32_t(std::trunc(Level));
}

// A / B; raises for B = 0 and a result beyond the number range. A result that
// is not a number is handed back.
Extended Quotient(Extended A, Extended B) {
    if (B == 0) throw EZeroDivide();
    const Extended r = A / B;
    if (std::isinf(r)) throw EOverflow();
    return r;
}

void CheckIndex(int32_t Index) {
    if (Index < 0 || Index >= regressi::cMaxCoefficients)
        throw EFQInternal(QStringLiteral("tRegression: Koeffizient k%1").arg(Index));
}

} // namespace

namespace uRegression {

const tRegressionCandidate& Better(const tRegressionCandidate& A, const tRegressionCandidate& B) {
    if (!B.Valid) return A;
    if (!A.Valid) return B;
    try {
        const Extended avA = A.AvDeviation, avB = B.AvDeviation;
        const Extended rA = A.Roughness, rB = B.Roughness;
        if (IsAvail(rA) && IsAvail(rB)) {
            if (rA == 0 && avA == 0) return A;
            if (avA <= avB && rA <= rB) return A;
            if (avB <= 1.1L * avA && rB == 0 && rA != 0) return B;
            const Extended qa = Quotient(avB, avA), qr = Quotient(rB, rA);
            // A quotient that is not a number counts as below its limit.
            const auto below = [](Extended q, Extended limit) { return !(q >= limit); };
            const bool b = (below(qa, 1.5L) && below(qr, 0.5L)) ||
                           (below(qa, 1.2L) && below(qr, 0.7L)) || (below(qa, 1) && below(qr, 1)) ||
                           (below(qa, 0.3L) && below(qr, 1.2L)) ||
                           (below(qa, 0.1L) && below(qr, 1.6L));
            return b ? B : A;
        }
        if (IsAvail(rB)) return B;
        if (IsAvail(rA)) return A;
        return IsAvail(avA) && IsAvail(avB) && avB < avA ? B : A;
    } catch (const EMathError&) {
        return A;
    }
}

} // namespace uRegression

tRegression::tRegression(QObject* AOwner) : QObject(AOwner) {
    FCalcSet.AddRule(riCoefficients, {riLevel, riRegressionType, riyAxisLog, riAutomatic,
                                      riPreventYAxisLog, riMeasuredValues, riInputOf});
    FCalcSet.AddRule(riDeviations, {riCoefficients, riLevel, riRegressionType, riyAxisLog});
    FCalcSet.AddRule(riRoughness, {riCoefficients, riLevel, riRegressionType, riyAxisLog});
    fRegressionType = rtPolynomial;
    fInputOf = ioCoefficiants;
    fActive = true;
}

tRegression::~tRegression() = default;

void tRegression::DoOnResultsChange(QObject* Sender) {
    NotifyResultsGuarded(OnResultsChange, fActive, Sender);
}

void tRegression::SetChanged(int32_t Item) {
    FCalcSet.HasChanged(Item);
    DoOnResultsChange(this);
}

bool tRegression::InitMeasuredValues(const TPointSeries* Series, bool& Changed) {
    if (Changed) {
        Changed = false;
        FCalcSet.HasChanged(riMeasuredValues);
    }
    try {
        fMeasuredValues = Series;
        fM = Series ? Series->Count() : -1;
        if (fM < 1 || fM > regressi::cMaxValues) return false;
        fyLogArrayOk = Series->MinYValue() > 0;
        for (int32_t i = 0; i < fM; ++i) {
            const TPointSeries::TPoint& p = Series->Point(i);
            fxArray[size_t(i)] = p.X;
            fyArray[size_t(i)] = p.Y;
            fyLogArray[size_t(i)] = fyLogArrayOk ? std::log10(p.Y) : 0;
        }
        return true;
    } catch (...) {
        fM = -1;
        return false;
    }
}

// --- Coefficients

Extended tRegression::Getk(int32_t Index) {
    CheckIndex(Index);
    if (fInputOf == ioMeasuredValues && !FCalcSet.GetValid(riCoefficients)) {
        FCalcSet.SetValid(riCoefficients, true);
        try {
            CalculateCoefficients();
        } catch (...) {
            ClearCoefficients();
        }
    }
    return fk[size_t(Index)];
}

void tRegression::Setk(int32_t Index, Extended Value) {
    CheckIndex(Index);
    if (Equal(Value, fk[size_t(Index)], cCoefficientDigits)) return;
    fk[size_t(Index)] = Value;
    SetChanged(riCoefficients);
}

void tRegression::ClearCoefficients() {
    for (int32_t i = 0; i < regressi::cMaxCoefficients; ++i)
        fk[size_t(i)] = NA();
}

// --- The curve

// In automatic mode level, type and yAxisLog are those of the chosen fit, so
// they are chosen again whenever the coefficients are out of date too: the
// order of reads never changes what they say.
bool tRegression::ChoiceOutOfDate(int32_t Item) const {
    return fInputOf == ioMeasuredValues && fAutomatic &&
           (!FCalcSet.GetValid(Item) || !FCalcSet.GetValid(riCoefficients));
}

void tRegression::MarkChoiceValid() {
    FCalcSet.SetValid(riyAxisLog, true);
    FCalcSet.SetValid(riRegressionType, true);
    FCalcSet.SetValid(riLevel, true);
    FCalcSet.SetValid(riCoefficients, true);
}

Extended tRegression::GetLevel() {
    if (ChoiceOutOfDate(riLevel)) {
        try {
            CalculateCoefficients();
            MarkChoiceValid();
        } catch (...) {
            fLevel = NA();
        }
    }
    return fLevel;
}

void tRegression::SetLevel(Extended Value) {
    if (Equal(Value, fLevel, BasicDecl::cDigits())) return;
    fLevel = Value;
    SetChanged(riLevel);
}

tRegressionType tRegression::GetRegressionType() {
    if (ChoiceOutOfDate(riRegressionType)) {
        try {
            CalculateCoefficients();
            MarkChoiceValid();
        } catch (...) {
            fRegressionType = rtUndef;
        }
    }
    return fRegressionType;
}

void tRegression::SetRegressionType(tRegressionType Value) {
    if (Value == fRegressionType) return;
    fRegressionType = Value;
    SetChanged(riRegressionType);
}

bool tRegression::GetyAxisLog() {
    if (ChoiceOutOfDate(riyAxisLog)) {
        try {
            CalculateCoefficients();
            MarkChoiceValid();
        } catch (...) {
            fyAxisLog = false;
        }
    }
    return fyAxisLog;
}

void tRegression::SetyAxisLog(bool Value) {
    if (Value == fyAxisLog) return;
    fyAxisLog = Value;
    SetChanged(riyAxisLog);
}

void tRegression::SetInputOf(tInputOf Value) {
    if (Value == fInputOf) return;
    fInputOf = Value;
    SetChanged(riInputOf);
}

void tRegression::SetAutomatic(bool Value) {
    if (Value == fAutomatic) return;
    fAutomatic = Value;
    SetChanged(riAutomatic);
}

void tRegression::SetPreventYAxisLog(bool Value) {
    if (Value == fPreventYAxisLog) return;
    fPreventYAxisLog = Value;
    SetChanged(riPreventYAxisLog);
}

// --- The x range

Extended tRegression::GetMinX() {
    if (!FCalcSet.GetIsOverruled(riMinX)) {
        try {
            fMinX = fMeasuredValues ? fMeasuredValues->MinXValue() : NA();
        } catch (...) {
            fMinX = NA();
        }
        FCalcSet.SetValid(riMinX, true);
    }
    return fMinX;
}

Extended tRegression::GetMaxX() {
    if (!FCalcSet.GetIsOverruled(riMaxX)) {
        try {
            fMaxX = fMeasuredValues ? fMeasuredValues->MaxXValue() : NA();
        } catch (...) {
            fMaxX = NA();
        }
        FCalcSet.SetValid(riMaxX, true);
    }
    return fMaxX;
}

void tRegression::SetMinX(Extended Value, bool Overruled) {
    FCalcSet.SetIsOverruled(riMinX, Overruled);
    if (!Overruled || Equal(Value, fMinX, BasicDecl::cDigits())) return;
    fMinX = Value;
    SetChanged(riMinX);
}

void tRegression::SetMaxX(Extended Value, bool Overruled) {
    FCalcSet.SetIsOverruled(riMaxX, Overruled);
    if (!Overruled || Equal(Value, fMaxX, BasicDecl::cDigits())) return;
    fMaxX = Value;
    SetChanged(riMaxX);
}

// --- Quality of the fit

void tRegression::UpdateFigures() {
    try {
        CalculateDeviation();
        FCalcSet.SetValid(riDeviations, true);
        FCalcSet.SetValid(riRoughness, true);
    } catch (...) {
        fMaxDeviation = fAvDeviation = fRoughness = NA();
    }
}

Extended tRegression::GetMaxDeviation() {
    if (fInputOf == ioMeasuredValues && !FCalcSet.GetValid(riDeviations)) UpdateFigures();
    return fMaxDeviation;
}

Extended tRegression::GetAvDeviation() {
    if (fInputOf == ioMeasuredValues && !FCalcSet.GetValid(riDeviations)) UpdateFigures();
    return fAvDeviation;
}

Extended tRegression::GetRoughness() {
    if (fInputOf == ioMeasuredValues && !FCalcSet.GetValid(riRoughness)) UpdateFigures();
    return fRoughness;
}

bool tRegression::CalculateDeviation() {
    fMaxDeviation = fAvDeviation = fRoughness = NA();
    try {
        if (!HasPoints()) return false;
        const Extended level = GetLevel();
        if (level < 0) return false;
        const tRegressionType type = GetRegressionType();
        const int32_t L = TruncLevel(level) + 1;
        const bool yLog = GetyAxisLog();
        // The figures rate the coefficients as they are now, not as they were
        // last fitted.
        Getk(0);
        regressi::CalculateDeviation(fAvDeviation, fMaxDeviation, fxArray,
                                     yLog ? fyLogArray : fyArray, fM, L, fk, type, yLog);
        regressi::CalculateRoughness(fRoughness, fxArray, fyArray, fM, L, fk, type, yLog);
        return true;
    } catch (...) {
        fMaxDeviation = fAvDeviation = fRoughness = NA();
        return false;
    }
}

// --- Fitting

void tRegression::ComputeCandidate(tRegressionCandidate* Candidates, int32_t Index,
                                   tRegressionType Type, int32_t Level) const {
    tRegressionCandidate& plain = Candidates[Index];
    plain.yAxisLog = false;
    plain.Level = Level;
    plain.RegressionType = Type;
    plain.MaxDeviation = plain.AvDeviation = plain.Roughness = NA();
    tCoefficients k;
    tRegressStatus status;
    int32_t level = Level;
    if (regressi::regression(fxArray, fyArray, fM, level, k, status, Type)) {
        plain.Valid = true;
        regressi::CalculateDeviation(plain.AvDeviation, plain.MaxDeviation, fxArray, fyArray, fM,
                                     level, k, Type, false);
        regressi::CalculateRoughness(plain.Roughness, fxArray, fyArray, fM, level, k, Type, false);
        plain.fk = k;
    }

    tRegressionCandidate& logY = Candidates[Index + cLogTwin];
    logY.yAxisLog = true;
    logY.Level = level;
    logY.RegressionType = Type;
    logY.MaxDeviation = logY.AvDeviation = logY.Roughness = NA();
    if (!fyLogArrayOk || fPreventYAxisLog) return;
    int32_t logLevel = level;
    if (regressi::regression(fxArray, fyLogArray, fM, logLevel, k, status, Type)) {
        logY.Valid = true;
        regressi::CalculateDeviation(logY.AvDeviation, logY.MaxDeviation, fxArray, fyLogArray, fM,
                                     logLevel, k, Type, true);
        regressi::CalculateRoughness(logY.Roughness, fxArray, fyArray, fM, logLevel, k, Type, true);
        logY.fk = k;
    }
}

bool tRegression::ChooseAutomatically() {
    std::array<tRegressionCandidate, cCandidates> candidates{};
    if (fM > 2) ComputeCandidate(candidates.data(), 0, rtSpline, regressi::cMaxCoefficients + 1);
    for (int32_t i = 1; i <= std::min(regressi::cMaxCoefficients, fM); ++i)
        ComputeCandidate(candidates.data(), i, rtPolynomial, i);
    int32_t best = 0;
    for (int32_t j = 1; j < cCandidates; ++j)
        if (&uRegression::Better(candidates[size_t(best)], candidates[size_t(j)]) ==
            &candidates[size_t(j)])
            best = j;
    const tRegressionCandidate& chosen = candidates[size_t(best)];
    // Without any valid fit there is nothing to take over.
    if (!chosen.Valid) return false;
    fRegressionType = chosen.RegressionType;
    fLevel = chosen.Level - 1;
    fyAxisLog = chosen.yAxisLog;
    fk = chosen.fk;
    return true;
}

bool tRegression::FitAsSet() {
    const tRegressionType type = GetRegressionType();
    const Extended level = GetLevel();
    if (type == rtPolynomial && (level < 0 || level > 9)) return false;
    int32_t L = TruncLevel(level) + 1;
    const bool yLog = GetyAxisLog();
    if (yLog && !fyLogArrayOk) return false;
    tRegressStatus status;
    return regressi::regression(fxArray, yLog ? fyLogArray : fyArray, fM, L, fk, status, type);
}

bool tRegression::CalculateCoefficients() {
    bool result = false;
    try {
        if (HasPoints()) result = fAutomatic ? ChooseAutomatically() : FitAsSet();
    } catch (...) {
        result = false;
    }
    if (result) {
        for (int32_t i = 0; i < regressi::cMaxCoefficients; ++i)
            if (IsNA(fk[size_t(i)])) fk[size_t(i)] = NA();
    } else {
        ClearCoefficients();
        if (fAutomatic) {
            fRegressionType = rtSpline;
            fyAxisLog = false;
        }
    }
    return result;
}
