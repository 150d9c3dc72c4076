#include "modules/safetyvalves/uFireCase.h"

#include "base/declarations/MathUtil.h"
#include "core/document/CalcSetStore.h"
#include "core/document/ResultsNotify.h"
#include "core/framework/UBasicCalculation.h"
#include "modules/safetyvalves/uVesselAreas.h"

#include <algorithm>
#include <cmath>

using namespace MathUtil;
using namespace uVesselAreas;
using CalcSetStore::Checked;

namespace {

// Heat input c·F·A^0.82 in kJ/h for A in m²: 21 000 and 34 500 Btu/h with A
// in ft², with and without adequate drainage and fire fighting.
constexpr Extended cQGoodDrainage = 155497.51020899L;
constexpr Extended cQPoorDrainage = 255460.195343335L;
// 1660 °F, the fire temperature of the insulation credit, and 21 000
// Btu/(h·ft²) in W/m² over 1000 for a thickness in mm.
constexpr Extended cFireTemperature = 904.4444444444444444L;
constexpr Extended cInsulationFlux = 66.247375328084L;
// Factors of the unwetted method: 0.1406 with the temperatures in kelvin,
// and the conversion of the relief load from lb/h, ft² and lb/ft³ to kg/h,
// m² and kg/m³.
constexpr Extended cUnwettedFactor = 0.199984188579207L;
constexpr Extended cUnwettedLoad = 3.996291443942988L;
// Sizing factor of the unwetted method when it cannot be computed, and its
// least value.
constexpr Extended cDefaultSizingFactor = 0.045L;
constexpr Extended cMinSizingFactor = 0.01L;

// Gas coefficient C in US units, 520·√(κ·(2/(κ + 1))^((κ + 1)/(κ − 1))).
Extended GasCoefficient(Extended Kappa) {
    UBasicCalculation::CheckKappaOne(Kappa);
    return 520 * std::sqrt(Kappa * std::pow(2 / (Kappa + 1), (Kappa + 1) / (Kappa - 1)));
}

} // namespace

tFireCase::tFireCase(QObject* AOwner) : QObject(AOwner) {
    for (Extended* f : {&fRho,
                        &fKappa,
                        &fAlpha,
                        &fficaLs,
                        &fficaD,
                        &fficaH,
                        &fficaF,
                        &fdHvp,
                        &fKIns,
                        &fDIns,
                        &fTWall,
                        &ftOperate,
                        &fpOperate,
                        &fp,
                        &fWettedArea,
                        &fEnvFactor,
                        &fficaSizingFactor,
                        &fT,
                        &fficaQm,
                        &fficaQ})
        *f = NA();
    TCalcSet& c = FCalcSet;
    c.AddRule(ixWettedArea, {ixFireSizingMethod, ixTankshape, ixCylEnds, ixOrientation, ixficaLs,
                             ixficaD, ixficaH, ixficaF});
    c.AddRule(ixEnvFactor, {ixInsulation, ixKIns, ixDIns, ixT});
    c.AddRule(ixficaSizingFactor, {ixKappa, ixT, ixTWall, ixAlpha});
    c.AddRule(ixficaQm, {ixficaQ, ixdHvp, ixFireSizingMethod, ixWettedArea, ixficaSizingFactor,
                         ixKappa, ixAlpha, ixRho});
    c.AddRule(ixficaQ, {ixGoodDrainage, ixEnvFactor, ixWettedArea});
    c.AddRule(ixT, {ixtOperate, ixpOperate, ixp, ixFireSizingMethod});
    fActive = true;
}

tFireCase::~tFireCase() = default;

void tFireCase::DoOnResultsChange() {
    NotifyResultsGuarded(OnResultsChange, fActive, this);
}

void tFireCase::SetNumber(Extended& Field, Extended Value, int32_t Index) {
    if (CalcSetStore::StoreNumber(FCalcSet, Field, Value, Index)) DoOnResultsChange();
}

void tFireCase::SetTemperature(Extended& Field, Extended Value, int32_t Index) {
    if (CalcSetStore::StoreTemperature(FCalcSet, Field, Value, Index)) DoOnResultsChange();
}

template <typename T> void tFireCase::SetPlain(T& Field, T Value, int32_t Index) {
    if (CalcSetStore::StorePlain(FCalcSet, Field, Value, Index)) DoOnResultsChange();
}

void tFireCase::SetOverruled(Extended& Field, Extended Value, bool Overruled, int32_t Index,
                             bool Temperature) {
    if (CalcSetStore::StoreOverruled(FCalcSet, Field, Value, Overruled, Index, Temperature))
        DoOnResultsChange();
}

// clang-format off
void tFireCase::SetRho(Extended Value) { SetNumber(fRho, Value, ixRho); }
void tFireCase::SetKappa(Extended Value) { SetNumber(fKappa, Value, ixKappa); }
void tFireCase::SetAlpha(Extended Value) { SetNumber(fAlpha, Value, ixAlpha); }
void tFireCase::SetFireSizingMethod(teFireSizingMethod Value) { SetPlain(fFireSizingMethod, Value, ixFireSizingMethod); }
void tFireCase::SetTankshape(teTankShape Value) { SetPlain(fTankshape, Value, ixTankshape); }
void tFireCase::SetCylEnds(teCylEnds Value) { SetPlain(fCylEnds, Value, ixCylEnds); }
void tFireCase::SetOrientation(teOrientation Value) { SetPlain(fOrientation, Value, ixOrientation); }
void tFireCase::SetficaLs(Extended Value) { SetNumber(fficaLs, Value, ixficaLs); }
void tFireCase::SetficaD(Extended Value) { SetNumber(fficaD, Value, ixficaD); }
void tFireCase::SetficaH(Extended Value) { SetNumber(fficaH, Value, ixficaH); }
void tFireCase::SetficaF(Extended Value) { SetNumber(fficaF, Value, ixficaF); }
void tFireCase::SetdHvp(Extended Value) { SetNumber(fdHvp, Value, ixdHvp); }
void tFireCase::SetKIns(Extended Value) { SetNumber(fKIns, Value, ixKIns); }
void tFireCase::SetDIns(Extended Value) { SetNumber(fDIns, Value, ixDIns); }
void tFireCase::SetInsulation(teInsulation Value) { SetPlain(fInsulation, Value, ixInsulation); }
void tFireCase::SetGoodDrainage(bool Value) { SetPlain(fGoodDrainage, Value, ixGoodDrainage); }
void tFireCase::SetTWall(Extended Value) { SetTemperature(fTWall, Value, ixTWall); }
void tFireCase::SettOperate(Extended Value) { SetTemperature(ftOperate, Value, ixtOperate); }
void tFireCase::SetpOperate(Extended Value) { SetNumber(fpOperate, Value, ixpOperate); }
void tFireCase::Setp(Extended Value) { SetNumber(fp, Value, ixp); }
void tFireCase::SetWettedArea(Extended Value, bool Overruled) { SetOverruled(fWettedArea, Value, Overruled, ixWettedArea); }
void tFireCase::SetEnvFactor(Extended Value, bool Overruled) { SetOverruled(fEnvFactor, Value, Overruled, ixEnvFactor); }
void tFireCase::SetficaSizingFactor(Extended Value, bool Overruled) { SetOverruled(fficaSizingFactor, Value, Overruled, ixficaSizingFactor); }
void tFireCase::SetT(Extended Value, bool Overruled) { SetOverruled(fT, Value, Overruled, ixT, true); }
// clang-format on

Extended tFireCase::GetWettedArea() {
    return CalcSetStore::Lazy(FCalcSet, fWettedArea, ixWettedArea, [&] {
        return CalculateWettedArea(fFireSizingMethod, fTankshape, fCylEnds, fOrientation, fficaLs,
                                   fficaD, fficaH, fficaF);
    });
}

Extended tFireCase::GetT() {
    // With the wetted method the relieving temperature is the one set.
    if (fFireSizingMethod != fsmUnwetted) return fT;
    return CalcSetStore::Lazy(FCalcSet, fT, ixT,
                              [&] { return CalculateT(fp, fpOperate, ftOperate); });
}

Extended tFireCase::GetEnvFactor() {
    return CalcSetStore::Lazy(FCalcSet, fEnvFactor, ixEnvFactor, [&] {
        return CalculateEnvFactor(fInsulation, fKIns, fDIns, GetT());
    });
}

Extended tFireCase::GetficaSizingFactor() {
    return CalcSetStore::Lazy(FCalcSet, fficaSizingFactor, ixficaSizingFactor, [&] {
        return CalculateficaSizingFactor(fKappa, GetT(), fTWall, fAlpha);
    });
}

Extended tFireCase::GetficaQ() {
    return CalcSetStore::Lazy(FCalcSet, fficaQ, ixficaQ, [&] {
        return CalculateficaQ(fGoodDrainage, GetEnvFactor(), GetWettedArea());
    });
}

Extended tFireCase::GetficaQm() {
    return CalcSetStore::Lazy(FCalcSet, fficaQm, ixficaQm, [&]() -> Extended {
        if (fFireSizingMethod == fsmUnwetted)
            return CalculateUnwettedqm(fKappa, fRho, GetficaSizingFactor(), fAlpha,
                                       GetWettedArea());
        const Extended Q = GetficaQ();
        if (!AreAvail({Q, fdHvp}) || !(fdHvp > 0)) return NA();
        return Q / fdHvp;
    });
}

// ---------------------------------------------------------------------------------------------
// Calculation methods

Extended tFireCase::CalculateWettedArea(teFireSizingMethod FireSizingMethod, teTankShape TankShape,
                                        teCylEnds CylEnds, teOrientation Orientation, Extended Ls,
                                        Extended D, Extended H, Extended F) {
    if (!IsAvail(D) || !(D > 0)) return NA();
    // The area by the vessel's heads, lying unless it stands.
    const auto byHeads = [&](Extended level, bool lying) -> Extended {
        switch (CylEnds) {
        case ceFlat:
            return AreaFlatCylinder(D, level, Ls, lying, true);
        case ceElliptic21:
            return AreaEl21Cylinder(D, level, Ls, lying);
        case ceHemispheric:
            return AreaHemiCylinder(D, level, Ls, lying);
        }
        return NA();
    };
    // The whole outer surface is exposed to the fire.
    if (FireSizingMethod == fsmUnwetted)
        return TankShape == tsSpherical ? AreaSphere(D, NA()) : byHeads(NA(), true);
    if (!AreAvail({H, F}) || H < 0 || F < 0) return NA();
    // Only the surface within the fire zone above grade is heated.
    Extended level = H + F <= uFireCase::cFireZoneHeight
                         ? F
                         : std::max<Extended>(0, std::min(uFireCase::cFireZoneHeight - H, F));
    if (TankShape == tsSpherical) {
        // A sphere counts as wetted at least up to its largest diameter.
        level = std::max(level, D / 2);
        return AreaSphere(D, level);
    }
    return byHeads(level, Orientation == orHorizontal);
}

Extended tFireCase::CalculateT(Extended p, Extended pOperate, Extended tOperate) {
    // The gas is heated at constant volume up to the relieving pressure.
    if (AreAvail({p, pOperate, tOperate}) && p > pOperate)
        return (tOperate + 273.15L) * p / pOperate - 273.15L;
    return tOperate;
}

Extended tFireCase::CalculateEnvFactor(teInsulation Insulation, Extended KIns, Extended DIns,
                                       Extended T) {
    switch (Insulation) {
    case inBare:
        return 1;
    case inEarthCovered:
        return 0.03L;
    case inBelowGrade:
        return 0;
    case inInsulated:
        return CalculateInsEnvFactor(KIns, DIns, T);
    }
    return NA();
}

Extended tFireCase::CalculateInsEnvFactor(Extended KIns, Extended DIns, Extended T) {
    if (!AreAvail({KIns, DIns, T}) || !(DIns > 0)) return NA();
    const Extended F = (cFireTemperature - T) * KIns / DIns / cInsulationFlux;
    return std::clamp<Extended>(F, 0, 1);
}

Extended tFireCase::CalculateficaSizingFactor(Extended Kappa, Extended T, Extended TWall,
                                              Extended Alpha) {
    if (!AreAvail({Kappa, T, TWall, Alpha}) || !(Alpha > 0) || !(TWall > T))
        return cDefaultSizingFactor;
    try {
        const Extended C = GasCoefficient(Kappa);
        const Extended F = cUnwettedFactor * std::pow(TWall - T, 1.25L) /
                           (C * Alpha * std::pow(T + 273.15L, 0.6506L));
        if (!std::isfinite(F)) return NA();
        return std::max(F, cMinSizingFactor);
    } catch (const std::exception&) {
        return NA();
    }
}

Extended tFireCase::CalculateficaQ(bool GoodDrainage, Extended EnvFactor, Extended WettedArea) {
    if (!AreAvail({EnvFactor, WettedArea})) return NA();
    return (GoodDrainage ? cQGoodDrainage : cQPoorDrainage) * EnvFactor *
           std::pow(WettedArea, 0.82L);
}

Extended tFireCase::CalculateUnwettedqm(Extended Kappa, Extended Rho, Extended ficaSizingFactor,
                                        Extended Alpha, Extended WettedArea) {
    if (!AreAvail({Kappa, Rho, ficaSizingFactor, Alpha, WettedArea})) return NA();
    return Checked(cUnwettedLoad * GasCoefficient(Kappa) * Alpha * ficaSizingFactor * WettedArea *
                   std::sqrt(Rho));
}

namespace uFireCase {

constinit const TResourceString rsWetted{u"rsWetted", u"Benetzt"};
constinit const TResourceString rsUnwetted{u"rsUnwetted", u"Unbenetzt"};
constinit const TResourceString rsCylindrical{u"rsCylindrical", u"Zylindrisch"};
constinit const TResourceString rsSpherical{u"rsSpherical", u"Kugelfoermig"};
constinit const TResourceString rsFlatEnds{u"rsFlatEnds", u"Ebene Enden"};
constinit const TResourceString rsEllipic21Ends{u"rsEllipic21Ends", u"2:1 Elliptische Enden"};
constinit const TResourceString rsHemisphericEnds{u"rsHemisphericEnds", u"Hemispherische Enden"};
constinit const TResourceString rsInsulated{u"rsInsulated", u"Isolierter Behaelter"};
constinit const TResourceString rsBare{u"rsBare", u"Keine Isolierung"};
constinit const TResourceString rsEarthCovered{u"rsEarthCovered", u"Erdbedeckte Lagerung"};
constinit const TResourceString rsBelowGrade{u"rsBelowGrade", u"Unterirdische Lagerung"};

const TEnumArray<teFireSizingMethod, const TResourceString*, 2> cFireSizingMethod{
    {&rsWetted, &rsUnwetted}};
const TEnumArray<teTankShape, const TResourceString*, 2> cTankShape{{&rsCylindrical, &rsSpherical}};
const TEnumArray<teCylEnds, const TResourceString*, 3> cCylEnds{
    {&rsFlatEnds, &rsEllipic21Ends, &rsHemisphericEnds}};
const TEnumArray<teOrientation, const TResourceString*, 2> cOrientation{
    {&BasicDecl::rsHorizontal, &BasicDecl::rsVertical}};
const TEnumArray<teInsulation, const TResourceString*, 4> cInsulation{
    {&rsInsulated, &rsBare, &rsEarthCovered, &rsBelowGrade}};

} // namespace uFireCase
