#include "modulebase/UDBControlValveInterface.h"

#include "base/declarations/BasicDecl.h"
#include "base/declarations/MathUtil.h"
#include "base/rtl/ClassRegistry.h"
#include "core/framework/CompCalcLinkDecl.h"

#include <cmath>

trValveDataStore::trValveDataStore() {
    const Extended na = MathUtil::NA();
    for (Extended* v : {&f1, &f2, &g1, &g2, &fl2, &zy, &xt, &fd, &rw, &Stp, &Aeta, &AEtaL, &uMaxCav,
                        &uMaxNoCav, &uMaxFlashing, &uMaxPartCav})
        *v = na;
    flPoly.fill(na);
    fdPoly.fill(na);
}

tValveDescription::~tValveDescription() = default;

bool tValveDescription::GetCurveValid(teVMs /*Kind*/) const {
    return false;
}

Extended tValveDescription::GetCurveValue(teVMs /*Kind*/, Extended /*X*/, bool& OutOfRange) const {
    OutOfRange = false;
    return MathUtil::NA();
}

int32_t tValveDescription::GetValveTypedetails(int32_t aValveType, int32_t aValveTypeDetails) {
    if (aValveTypeDetails <= 0) return 0;
    switch (aValveType) {
    case vtGlobe:
    case vtAngleSeat:
    case vtAngle:
        return aValveTypeDetails + 10;
    case vtBall:
    case vtSleevedPlugValves:
        return aValveTypeDetails + 40;
    case vtRotary:
    case vtButterfly:
    case vtAxial:
        return 10 * aValveType + aValveTypeDetails + 10;
    default:
        return 0;
    }
}

Extended tValveDescription::GetInvCurveValue(teVMs Kind, Extended Y, bool& OutOfRange) const {
    OutOfRange = false;
    if (MathUtil::IsNA(Y)) return MathUtil::NA();
    bool out = false;
    const Extended y0 = GetCurveValue(Kind, 0, out), y1 = GetCurveValue(Kind, 1, out);
    if (MathUtil::IsNA(y0) || MathUtil::IsNA(y1)) return MathUtil::NA();
    if (Y <= y0 || Y >= y1) {
        OutOfRange = Y < y0 || Y > y1;
        return Y <= y0 ? 0 : 1;
    }
    // Bisection: a measured characteristic rises but need not be smooth.
    Extended lo = 0, hi = 1;
    for (int i = 0; i < 100 && hi - lo > 1E-15L; ++i) {
        const Extended mid = (lo + hi) / 2;
        const Extended y = GetCurveValue(Kind, mid, out);
        if (MathUtil::IsNA(y)) return MathUtil::NA();
        (y < Y ? lo : hi) = mid;
    }
    return (lo + hi) / 2;
}

tValveFunction tValveDescription::GetValveFunction(teVMs Kind) const {
    tValveFunction function;
    function.fValid = GetCurveValid(Kind);
    return function;
}

// ---- TDNVDataListSwitch ---------------------------------------------------------------

TDNVDataListSwitch::TDNVDataListSwitch(QObject* AOwner)
    : TCalcListSwitch(AOwner), fValveDescription(std::make_unique<tValveDescription>()) {}

TDNVDataListSwitch::~TDNVDataListSwitch() = default;

const TClassInfo* TDNVDataListSwitch::ClassInfo() {
    static const TClassInfo info =
        CompCalcLink::ItemClassInfo<TDNVDataListSwitch>(TCalcListSwitch::ClassInfo());
    return &info;
}

tValveDescription* TDNVDataListSwitch::GetValveDescription() const {
    if (auto* s = qobject_cast<TDNVDataListSwitch*>(GetSourceCalcItem()))
        return s->GetValveDescription();
    if (auto* s = qobject_cast<TDNVDataListSwitch*>(GetDataSourceCalcItem()))
        return s->GetValveDescription();
    return fValveDescription.get();
}

bool TDNVDataListSwitch::GetFromDataBase() const {
    return GetValveDescription()->GetValveFound();
}

namespace {

// Files and streams create the switch again by its class name.
class TControlValveInterfaceUnit {
public:
    TControlValveInterfaceUnit() { ClassRegistry::RegisterClass(TDNVDataListSwitch::ClassInfo()); }
    ~TControlValveInterfaceUnit() {
        ClassRegistry::UnRegisterClass(TDNVDataListSwitch::ClassInfo());
    }
};

const TControlValveInterfaceUnit cUnit;

} // namespace
