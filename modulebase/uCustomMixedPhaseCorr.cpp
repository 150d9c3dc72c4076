#include "modulebase/uCustomMixedPhaseCorr.h"

#include "base/declarations/MathUtil.h"
#include "base/declarations/uWSConst.h"
#include "core/document/ResultsNotify.h"
#include "core/substances/uDataSubstances.h"

#include <cmath>

using MathUtil::AreAvail;
using MathUtil::IsAvail;
using MathUtil::IsNA;
using MathUtil::NA;

namespace {

// Inputs count as changed beyond this many significant digits.
constexpr Extended cCompareDigits = 6;

Extended Finite(Extended x) {
    return std::isfinite(x) && IsAvail(x) ? x : NA();
}

// Polynomial of the volume fraction below 0.903, c0 to c9.
constexpr Extended cSheldonShuderLow[10] = {-0.00024226L, 1.028531L,   -0.19496892L, -3.9487545L,
                                            33.390082L,   -153.76722L, 431.87603L,   -684.47976L,
                                            557.62967L,   -181.13573L};

} // namespace

TCustomMixedPhaseCorr::TCustomMixedPhaseCorr(QObject* AOwner)
    : QObject(AOwner), fxFG2(NA()), ffmss1(NA()), fqm(NA()), ftv1(NA()), fphi0(NA()), fxFG1(NA()),
      fxFG2l(NA()), frho1v(NA()), frho1l(NA()), frho2v(NA()), frho2l(NA()), fcf2v(NA()),
      fcf2l(NA()), fpv2(NA()), ft1(NA()), fqml1(NA()), fqmv1(NA()), fqml2(NA()), fqmv2(NA()),
      frho1(NA()), frho2(NA()), fxv1(NA()), fxv2(NA()), ffmss2(NA()), fcf2(NA()) {
    fCalcSet.AddRule(mpFmss1, {mpXv1});
    fCalcSet.AddRule(mpFmss2, {mpXv2});
    fCalcSet.AddRule(mpQml1, {mpXFG1, mpQm});
    fCalcSet.AddRule(mpQml2, {mpXFG2, mpQm});
    fCalcSet.AddRule(mpQmv1, {mpXFG1, mpQm});
    fCalcSet.AddRule(mpQmv2, {mpXFG2, mpQm});
    fCalcSet.AddRule(mpRho1, {mpXFG1, mpRho1l, mpRho1v});
    fCalcSet.AddRule(mpRho2, {mpXFG1, mpXFG2, mpXFG2l, mpRho2l, mpRho2v, mpFmss2, mpPhase,
                              mpSubstanceTypeL, mpSubstanceTypeV});
    fCalcSet.AddRule(mpCf2, {mpXFG2, mpCf2l, mpCf2v, mpRho2l, mpRho2v, mpPv2});
    fCalcSet.AddRule(mpT1, {mpTv1, mpPhase});
    fCalcSet.AddRule(mpXFG2, {mpXFG1, mpXFG2l});
    fCalcSet.AddRule(mpXv1, {mpQmv1, mpQml1, mpRho1v, mpRho1l});
    fCalcSet.AddRule(mpXv2, {mpQmv2, mpQml2, mpRho2v, mpRho2l});
}

TCustomMixedPhaseCorr::~TCustomMixedPhaseCorr() = default;

void TCustomMixedPhaseCorr::DoOnResultsChange() {
    NotifyResultsGuarded(OnResultsChange, fActive, this);
}

// ---------------------------------------------------------------------------------------------
// Inputs

void TCustomMixedPhaseCorr::SetNumber(Extended& Field, Extended Value, int32_t Item) {
    if (MathUtil::Equal(Field, Value, cCompareDigits)) return;
    Field = Value;
    fCalcSet.HasChanged(Item);
    DoOnResultsChange();
}

void TCustomMixedPhaseCorr::SetTemperature(Extended& Field, Extended Value, int32_t Item) {
    if (MathUtil::EqualTemp(Field, Value, cCompareDigits)) return;
    Field = Value;
    fCalcSet.HasChanged(Item);
    DoOnResultsChange();
}

void TCustomMixedPhaseCorr::SetUseRho1L(bool Value) {
    if (fUseRho1L == Value) return;
    fUseRho1L = Value;
    // The inlet density depends on the choice.
    fCalcSet.SetValid(mpRho1, false);
}

void TCustomMixedPhaseCorr::SetPhase(TEPhase Value) {
    if (fPhase == Value) return;
    fPhase = Value;
    fCalcSet.HasChanged(mpPhase);
    DoOnResultsChange();
}

void TCustomMixedPhaseCorr::SetSubstanceTypeL(teSubstanceType Value) {
    if (fSubstanceTypeL == Value) return;
    fSubstanceTypeL = Value;
    fCalcSet.HasChanged(mpSubstanceTypeL);
    DoOnResultsChange();
}

void TCustomMixedPhaseCorr::SetSubstancetypeV(teSubstanceType Value) {
    if (fSubstancetypeV == Value) return;
    fSubstancetypeV = Value;
    fCalcSet.HasChanged(mpSubstanceTypeV);
    DoOnResultsChange();
}

void TCustomMixedPhaseCorr::SetCalculatedPhaseV(teCalculatedPhase Value) {
    if (fCalculatedPhaseV == Value) return;
    fCalculatedPhaseV = Value;
    fCalcSet.HasChanged(mpCalculatedPhaseV);
    DoOnResultsChange();
}

// clang-format off
void TCustomMixedPhaseCorr::Setqm(Extended Value) { SetNumber(fqm, Value, mpQm); }
void TCustomMixedPhaseCorr::Settv1(Extended Value) { SetTemperature(ftv1, Value, mpTv1); }
void TCustomMixedPhaseCorr::Setphi0(Extended Value) { SetNumber(fphi0, Value, mpPhi0); }
void TCustomMixedPhaseCorr::SetxFG1(Extended Value) { SetNumber(fxFG1, Value, mpXFG1); }
void TCustomMixedPhaseCorr::SetxFG2l(Extended Value) { SetNumber(fxFG2l, Value, mpXFG2l); }
void TCustomMixedPhaseCorr::Setrho1v(Extended Value) { SetNumber(frho1v, Value, mpRho1v); }
void TCustomMixedPhaseCorr::Setrho1l(Extended Value) { SetNumber(frho1l, Value, mpRho1l); }
void TCustomMixedPhaseCorr::Setrho2v(Extended Value) { SetNumber(frho2v, Value, mpRho2v); }
void TCustomMixedPhaseCorr::Setrho2l(Extended Value) { SetNumber(frho2l, Value, mpRho2l); }
void TCustomMixedPhaseCorr::Setcf2v(Extended Value) { SetNumber(fcf2v, Value, mpCf2v); }
void TCustomMixedPhaseCorr::Setcf2l(Extended Value) { SetNumber(fcf2l, Value, mpCf2l); }
void TCustomMixedPhaseCorr::Setpv2(Extended Value) { SetNumber(fpv2, Value, mpPv2); }
void TCustomMixedPhaseCorr::Sett1(Extended Value) { SetTemperature(ft1, Value, mpT1); }
// clang-format on

void TCustomMixedPhaseCorr::SetxFG2(Extended Value, bool Overruled) {
    fCalcSet.SetIsOverruled(mpXFG2, Overruled);
    if (!Overruled || MathUtil::Equal(fxFG2, Value, cCompareDigits)) return;
    fxFG2 = Value;
    fCalcSet.HasChanged(mpXFG2);
    DoOnResultsChange();
}

void TCustomMixedPhaseCorr::Setfmss1(Extended Value, bool Overruled) {
    fCalcSet.SetIsOverruled(mpFmss1, Overruled);
    if (!Overruled || MathUtil::Equal(ffmss1, Value, cCompareDigits)) return;
    ffmss1 = Value;
    fCalcSet.HasChanged(mpFmss1);
    DoOnResultsChange();
}

// ---------------------------------------------------------------------------------------------
// Results

template <typename F>
Extended TCustomMixedPhaseCorr::Result(Extended& Field, int32_t Item, F Compute) {
    if (fCalcSet.GetValid(Item)) return Field;
    Extended value = NA();
    try {
        Compute(value);
        value = Finite(value);
    } catch (...) {
        value = NA();
    }
    Field = value;
    fCalcSet.MakeValid(Item);
    return Field;
}

Extended TCustomMixedPhaseCorr::Gett1() {
    return Result(ft1, mpT1, [this](Extended& v) { Calculatet1(v, ftv1, fPhase); });
}

Extended TCustomMixedPhaseCorr::Getqml1() {
    return Result(fqml1, mpQml1, [this](Extended& v) { CalculateqmL(v, fxFG1, fqm); });
}

Extended TCustomMixedPhaseCorr::Getqmv1() {
    return Result(fqmv1, mpQmv1, [this](Extended& v) { Calculateqmv(v, fxFG1, fqm); });
}

Extended TCustomMixedPhaseCorr::Getqml2() {
    return Result(fqml2, mpQml2, [this](Extended& v) { CalculateqmL(v, GetxFG2(), fqm); });
}

Extended TCustomMixedPhaseCorr::Getqmv2() {
    return Result(fqmv2, mpQmv2, [this](Extended& v) { Calculateqmv(v, GetxFG2(), fqm); });
}

Extended TCustomMixedPhaseCorr::Getrho1() {
    return Result(frho1, mpRho1, [this](Extended& v) {
        if (IsNA(frho1v) && fUseRho1L)
            v = frho1l;
        else
            Calculaterho(v, fxFG1, frho1l, frho1v);
    });
}

Extended TCustomMixedPhaseCorr::Getrho2() {
    return Result(frho2, mpRho2, [this](Extended& v) {
        Calculaterho2(v, fxFG1, GetxFG2(), fxFG2l, frho2l, frho2v, Getfmss2(), fPhase,
                      fSubstanceTypeL, fSubstancetypeV);
    });
}

Extended TCustomMixedPhaseCorr::Getxv1() {
    return Result(fxv1, mpXv1,
                  [this](Extended& v) { Calculatexv(v, Getqmv1(), Getqml1(), frho1v, frho1l); });
}

Extended TCustomMixedPhaseCorr::Getxv2() {
    return Result(fxv2, mpXv2,
                  [this](Extended& v) { Calculatexv(v, Getqmv2(), Getqml2(), frho2v, frho2l); });
}

Extended TCustomMixedPhaseCorr::Getfmss2() {
    return Result(ffmss2, mpFmss2, [this](Extended& v) { Calculatefmss(v, Getxv2()); });
}

Extended TCustomMixedPhaseCorr::Getcf2() {
    return Result(fcf2, mpCf2, [this](Extended& v) {
        Calculatecf2(v, GetxFG2(), fpv2, frho2l, frho2v, fcf2l, fcf2v);
    });
}

Extended TCustomMixedPhaseCorr::GetxFG2() {
    if (!fCalcSet.GetShouldBecalculated(mpXFG2)) return fxFG2;
    return Result(fxFG2, mpXFG2, [this](Extended& v) { CalculatexFG2(v, fxFG1, fxFG2l); });
}

Extended TCustomMixedPhaseCorr::Getfmss1() {
    if (!fCalcSet.GetShouldBecalculated(mpFmss1)) return ffmss1;
    return Result(ffmss1, mpFmss1, [this](Extended& v) { Calculatefmss(v, Getxv1()); });
}

// ---------------------------------------------------------------------------------------------
// Formulas

Extended TCustomMixedPhaseCorr::SheldonShuder(Extended x) {
    if (IsNA(x)) return NA();
    Extended f = 2;
    if (x >= 0.903L && x <= 1) {
        f = 1 + 962.45347L - 3172.7349L * x + 3490.2773L * x * x - 1279.997L * x * x * x;
    } else if (x >= 0 && x < 0.903L) {
        Extended sum = 0, power = 1;
        for (Extended c : cSheldonShuderLow) {
            sum += c * power;
            power *= x;
        }
        f = 1 + sum + x * 0.002500295L / 0.903L;
    }
    return std::clamp(f, Extended(1), Extended(2));
}

void TCustomMixedPhaseCorr::Calculatefmss(Extended& ffmss, Extended xv) {
    ffmss = IsAvail(xv) ? SheldonShuder(xv / 100) : NA();
}

void TCustomMixedPhaseCorr::CalculateqmL(Extended& fqml, Extended xFG, Extended qm) {
    fqml = AreAvail({xFG, qm}) ? qm * (1 - xFG / 100) : NA();
}

void TCustomMixedPhaseCorr::Calculateqmv(Extended& fqmv, Extended xFG, Extended qm) {
    fqmv = AreAvail({xFG, qm}) ? qm * xFG / 100 : NA();
}

Extended TCustomMixedPhaseCorr::CalculateRhoHomogen(Extended x, Extended rhol, Extended rhov,
                                                    Extended k) {
    if (!AreAvail({x, rhol, rhov, k})) return NA();
    try {
        const Extended volume = MathUtil::Quot(x, rhov) + MathUtil::Quot(1 - x, rhol);
        return Finite(MathUtil::Quot(1, k * volume));
    } catch (...) {
        return NA();
    }
}

void TCustomMixedPhaseCorr::Calculaterho(Extended& frho, Extended xFG, Extended rhoL,
                                         Extended rhov) {
    frho = AreAvail({xFG, rhoL, rhov}) ? CalculateRhoHomogen(xFG / 100, rhoL, rhov, 1) : NA();
}

void TCustomMixedPhaseCorr::Calculaterho2(Extended& frho2, Extended xFG1, Extended xFG2,
                                          Extended xFG2l, Extended rho2l, Extended rho2v,
                                          Extended fmss2, TEPhase, teSubstanceType,
                                          teSubstanceType) {
    frho2 = NA();
    if (!AreAvail({xFG2, rho2l, rho2v, fmss2})) return;
    // Only the vapour that came with the liquid, not the part flashed in the valve.
    const Extended x = AreAvail({xFG1, xFG2l}) ? xFG2 - (100 - xFG1) * xFG2l / 100 : xFG2;
    Calculaterho(frho2, x, rho2l, rho2v);
}

void TCustomMixedPhaseCorr::Calculatecf2(Extended& fcf2, Extended xFG2, Extended pv2,
                                         Extended rho2l, Extended rho2v, Extended cf2l,
                                         Extended cf2v) {
    fcf2 = uDataSubstances::cfMixStoffel(xFG2, pv2, rho2l, rho2v, cf2l, cf2v);
}

void TCustomMixedPhaseCorr::Calculatet1(Extended& ft1, Extended tv1, TEPhase Phase) {
    ft1 = Phase == phMixPhaseV && IsAvail(tv1) ? tv1 : NA();
}

void TCustomMixedPhaseCorr::CalculatexFG2(Extended& fxFG2, Extended xFG1, Extended xFG2l) {
    fxFG2 = AreAvail({xFG1, xFG2l}) ? (1 - xFG1 / 100) * xFG2l + xFG1 : xFG1;
}

void TCustomMixedPhaseCorr::Calculatexv(Extended& fxv, Extended qmv, Extended qml, Extended rhov,
                                        Extended rhol) {
    fxv = NA();
    if (!AreAvail({qmv, qml, rhov, rhol})) return;
    try {
        const Extended vapour = MathUtil::Quot(qmv, rhov);
        fxv = Finite(100 * MathUtil::Quot(vapour, vapour + MathUtil::Quot(qml, rhol)));
    } catch (...) {
        fxv = NA();
    }
}

void TCustomMixedPhaseCorr::CalculateMixTemp(Extended& ftMix, Extended xFG, Extended tL,
                                             Extended tv) {
    const Extended T0 = uWSConst::cPhysics.tn;
    ftMix = AreAvail({xFG, tL, tv}) ? ((tL + T0) * (100 - xFG) + (tv + T0) * xFG) / 100 - T0 : NA();
}
