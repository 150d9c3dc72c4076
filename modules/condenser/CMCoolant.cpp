/*
 * Runs the coolant step: coolant data, geometry and flows go into the engine fCoolant, its results
 * come back into the output items, and messages are posted from those. Calculate supplies the
 * guard against re-entry and the calls before and after, while CalculateModule does the work in a
 * fixed order of inputs, results and checks.
 */
#include "modules/condenser/CMCoolant.h"

#include "base/declarations/MathUtil.h"
#include "core/framework/CalcItemAids.h"
#include "core/framework/CompCalcLinkDecl.h"
#include "core/framework/CompCalcLinkParamKinds.h"
#include "modules/condenser/uCoolant.h"

#include <QScopedValueRollback>

#include <vector>

using CalcItemAids::Make;
using CompCalcLink::EqualValue;
using MathUtil::AreAvail;
using MathUtil::IsAvail;

namespace {

// Above this velocity in m/s the coolant nozzle is too narrow.
constexpr Extended cMaxNozzleVelocity = 4;
// Laminar below this Reynolds number.
constexpr Extended cReCritical = 2300;

Extended Calc(const TCalcParameter* Item) {
    return Item->GetCalcValue();
}

} // namespace

tCMCoolant::tCMCoolant(QObject* AOwner) : TCalcModule(AOwner), fCoolant(new tCoolant(this)) {
// Creates one item for each entry of the list. CalculateModule uses them without a null test, so
// they have to exist before the first calculation.
#define CK_ITEM(Name, Kind, Quantity) f##Name = Make<CK_CLASS_##Kind>(this, Quantity);
#include "modules/condenser/CMCoolantItems.h"
#undef CK_ITEM
    BuildParameterList();
}

tCMCoolant::~tCMCoolant() {
    SetActive(false);
    delete fCoolant;
    fCoolant = nullptr;
}

void tCMCoolant::Post(int32_t No, std::initializer_list<TCalcItem*> Items) {
    CreateMessage(No, std::vector<TCalcItem*>(Items), 0);
}

void tCMCoolant::Calculate() {
    // Writing the results raises change events of the module's own items.
    if (fCalculating) return;
    // Held until Calculate returns, so change events raised during DoAfterCalculate do not start
    // another run either.
    QScopedValueRollback<bool> guard(fCalculating, true);
    DoBeforeCalculate();
    CompCalcLink::TryFinally([&] { CalculateModule(); }, [&] { DoAfterCalculate(); });
    // The inherited calculation is not run after the checks: it would remove
    // the messages just posted.
}

void tCMCoolant::CalculateModule() {
    tCoolant& e = *fCoolant;
    e.SetDa(Calc(fDa));
    e.Sets(Calc(fs));
    e.Setdhv(Calc(fdhv));
    e.SetqmV(Calc(fqmv));
    e.SetT1k(Calc(fT1k));
    e.SetTvK(Calc(fTvK));
    e.SetttK(Calc(fttK));
    e.SetP1k(Calc(fP1k));
    e.Setqvk(Calc(fqvk));
    e.Setnk(Calc(fnk));
    e.Setl(Calc(fl));
    e.SetdStK(Calc(fdStK));
    e.SetnG(Calc(fnG));
    e.SetEtaK(Calc(fEtaK));
    e.SetRhoK(Calc(fRhoK));
    e.SetLambdaK(Calc(fLambdaK));
    e.SetcpK(Calc(fcpK));

    auto assign = [](TCalcParameter* Item, Extended Value) { Item->AssignValue(Value, 0, false); };
    assign(fQ, e.Q());
    assign(fDi, e.Di());
    assign(fdtk, e.dtk());
    assign(fwk, e.wk());
    assign(fRek, e.Rek());
    assign(fNuk, e.Nuk());
    assign(falphak, e.alphak());
    assign(ftmk, e.tmk());
    ft2k->SetIsUsed(true);
    assign(ft2k, e.t2k());
    assign(fwStk, e.wStk());
    assign(fdpK, e.dpK());

    CheckParameters(std::vector<TCalcItem*>{fT1k, fP1k, fQ, fqvk, fnk, fDa, fs, fDi, fl, fdStK, fnG,
                                            fEtaK, fRhoK, fLambdaK, fcpK},
                    false);
    CheckParameters(
        std::vector<TCalcItem*>{fdtk, fwk, fRek, fNuk, falphak, ftmk, ft2k, fwStk, fdpK}, false);
    // Last, because it reads outlet temperature, pressure drop, velocity and Reynolds number from
    // the items just assigned.
    CheckPlausibility();
}

// The cases are ranked. An inlet temperature at or below fttK ends the checks, and so does an
// outlet that reaches fTvK. Only after both are passed do pressure drop, nozzle velocity and
// Reynolds number get their turn, and those three can report together.
void tCMCoolant::CheckPlausibility() {
    const Extended t1 = Calc(fT1k), tt = Calc(fttK);
    if (AreAvail({t1, tt}) && t1 <= tt) {
        Post(2307, {fT1k, fttK});
        return;
    }
    const Extended t2 = Calc(ft2k), tv = Calc(fTvK);
    // An outlet slightly below the boiling temperature already counts when the two agree within
    // five digits. An undefined temperature lets the checks go on.
    if (AreAvail({t2, tv}) && (t2 >= tv || EqualValue(ft2k, tv, 5))) {
        Post(2308, {ft2k, ft2k, fTvK});
        Post(2308, {fTvK, ft2k, fTvK});
        Post(2309, {fT1k});
        Post(2310, {fqvk});
        return;
    }
    // Stored values: an inlet pressure out of bounds is still exceeded.
    const Extended p1 = fP1k->GetValue(), dp = fdpK->GetValue();
    // A drop equal to the inlet pressure is silent. The messages after the first pair go to the
    // inputs, and only to defined ones, since an empty input has no value to change.
    if (AreAvail({p1, dp}) && p1 < dp) {
        Post(2301, {fdpK, fdpK, fP1k});
        Post(2301, {fP1k, fdpK, fP1k});
        if (IsAvail(Calc(fDa))) Post(2312, {fDa});
        if (IsAvail(Calc(fnk))) Post(2312, {fnk});
        if (IsAvail(Calc(fl))) Post(2311, {fl});
        if (IsAvail(Calc(fnG)) && Calc(fnG) > 1) Post(2311, {fnG});
        if (IsAvail(Calc(fqvk))) Post(2311, {fqvk});
    }
    const Extended ws = Calc(fwStk);
    if (IsAvail(ws) && ws > cMaxNozzleVelocity) {
        Post(2305, {fwStk, fdStK});
        Post(2306, {fdStK, fwStk});
    }
    const Extended re = Calc(fRek);
    // Strictly below the limit: 2299 is reported on both items, 2300 is not.
    if (IsAvail(re) && re < cReCritical) {
        Post(2313, {fRek, fDa});
        Post(2314, {fDa, fRek});
    }
}
