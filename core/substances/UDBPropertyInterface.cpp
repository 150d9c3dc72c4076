#include "core/substances/UDBPropertyInterface.h"

#include "base/declarations/MathUtil.h"
#include "core/substances/uExtSubstances.h"
#include "core/substances/uGasMixture.h"

using MathUtil::AreAvail;
using MathUtil::NA;

namespace {

// The curve behind a request for an ordinary substance; piUndef for none.
tePis CurveOfRequest(tePiPros Index) {
    if (Index <= pipKappaL) return tePis(Index);
    if (Index == pipTT) return piUndef;
    return tePis(Index - 1);
}

// The value table behind a request for a solution; 0 for none.
int32_t TableOfRequest(tePiPros Index) {
    if (Index >= pipRhoL && Index <= pipPv) return int32_t(Index);
    return Index == pipTT ? 6 : 0;
}

} // namespace

tPropertyFunctionDescription::tPropertyFunctionDescription(int32_t APropertyId, QObject* AOwner)
    : tCustomFunctionDescription(APropertyId, AOwner) {}

tPropertyFunctionDescription::~tPropertyFunctionDescription() = default;

tPropertyDescription::tPropertyDescription(QObject* AOwner)
    : QObject(AOwner), fAGAConcentration(new tAGAConcentration(this)),
      fMixtureComponents(new tCustomMixCalc(this)) {
    for (std::size_t i = 0; i < fPropertyFunctions.size(); ++i)
        fPropertyFunctions[i] = new tPropertyFunctionDescription(int32_t(i), this);
}

tPropertyDescription::~tPropertyDescription() = default;

void tPropertyDescription::SetCalcSubstanceType(teSubstanceType Value) {
    fCalcSubstanceType = Value;
    if (!fSTypeMismatch) fDataSubstanceType = Value;
}

void tPropertyDescription::SetDataSubstanceType(teSubstanceType Value) {
    fDataSubstanceType = Value;
    fSTypeMismatch = Value != stWater && Value != fCalcSubstanceType;
}

tPropertyFunctionDescription*
tPropertyDescription::GetPropertyFunctionDescription(tePis Index) const {
    return Index < fPropertyFunctions.size() ? fPropertyFunctions[Index] : nullptr;
}

bool tPropertyDescription::GetCurveValid(tePis Index) const {
    const tPropertyFunctionDescription* curve = GetPropertyFunctionDescription(Index);
    return curve && curve->Valid();
}

Extended tPropertyDescription::GetFuncValue(tePis Index, Extended T, bool& OutOfRange) const {
    if (!fFluidFound || !GetCurveValid(Index)) return NA();
    return fPropertyFunctions[Index]->CurveValue(OutOfRange, T);
}

Extended tPropertyDescription::GetInvCurveValue(tePis Index, Extended Y, bool& OutOfRange) const {
    if (!fFluidFound || !GetCurveValid(Index)) return NA();
    return fPropertyFunctions[Index]->InvCurveValue(OutOfRange, Y);
}

Extended tPropertyDescription::GetCurveValue(tePiPros Index, Extended C, Extended T,
                                             bool& OutOfRange, int32_t& ErrNo) const {
    ErrNo = 0;
    if (fCalcSubstanceType == stSolution) {
        const int32_t table = TableOfRequest(Index);
        return table == 0 ? NA() : GetTabValue(table, C, T, OutOfRange, ErrNo);
    }
    const tePis curve = CurveOfRequest(Index);
    return curve == piUndef ? NA() : GetFuncValue(curve, T, OutOfRange);
}

bool tPropertyDescription::HasValues(tePiPros Index) const {
    if (fCalcSubstanceType == stSolution) {
        const int32_t table = TableOfRequest(Index);
        return table != 0 && GetTableExists(table);
    }
    const tePis curve = CurveOfRequest(Index);
    return curve != piUndef && GetCurveValid(curve);
}

Extended tPropertyDescription::MSolution(Extended x) const {
    if (!IsSolution() || !AreAvail({x, fMSolv, fMDiss})) return NA();
    try {
        return MathUtil::Quot(100, MathUtil::Quot(x, fMDiss) + MathUtil::Quot(100 - x, fMSolv));
    } catch (const EMathError&) {
        return NA();
    }
}

bool tPropertyDescription::GetTableExists(int32_t) const {
    return false;
}

Extended tPropertyDescription::GetTabValue(int32_t, Extended, Extended, bool&,
                                           int32_t& ErrNo) const {
    ErrNo = 0;
    return NA();
}

Extended tPropertyDescription::TtSolution(Extended) const {
    return NA();
}

Extended tPropertyDescription::tvSolution(Extended, Extended, bool& Approximated) const {
    Approximated = false;
    return NA();
}
