#include "modulebase/UDBMaterialInterface.h"

#include "base/controls/YRKExtCtrlsDataSet.h"
#include "base/declarations/MathUtil.h"
#include "base/rtl/ClassRegistry.h"
#include "base/rtl/DBClient.h"
#include "base/rtl/SyncObjs.h"
#include "core/database/DMMatDB.h"
#include "core/framework/CompCalcLinkDecl.h"

#include <cmath>

using MathUtil::IsAvail;
using MathUtil::NA;

namespace {

// The conditions the derivations use in place of undefined ones.
constexpr Extended cDefaultT = 20;
constexpr Extended cDefaultH = 200000;

Extended Number(const TClientDataSet* Table, const char* Field) {
    return MathUtil::GetDBExtValue(*Table->FieldByName(QString::fromLatin1(Field)));
}

QString Text(const TClientDataSet* Table, const char* Field) {
    return Table->FieldByName(QString::fromLatin1(Field))->AsString();
}

// The group number is the integer before the first "." of the group name.
int32_t GroupNumber(const QString& GroupName) {
    const qsizetype point = GroupName.indexOf(QLatin1Char('.'));
    if (point < 0) return 0;
    bool ok = false;
    const int32_t number = GroupName.left(point).toInt(&ok);
    return ok ? number : 0;
}

} // namespace

tEN13480Description::tEN13480Description() {
    // Each derived value with the inputs it is computed from.
    TCalcSet& c = fCalcSet;
    for (int32_t v : {viRhot, viBeta20t, viCpt, viEt, viLambdat, viRp10, viStMax, viRpSrtt})
        c.AddRule(v, {viT, viMatNo});
    for (int32_t v : {viCf, viRp10_20, viSteelType, viEt_20, viTWMatClass})
        c.AddRule(v, {viMatNo});
    for (int32_t v : {viRm, viRp02})
        c.AddRule(v, {viT, viE, viMatNo});
    for (int32_t v : {viAl, viAt, viRp02_20, viRm_20})
        c.AddRule(v, {viE, viMatNo});
    c.AddRule(viSRt, {viT, viH, viMatNo});
    c.AddRule(viSRt_20, {viH, viMatNo});
    c.AddRule(viPMaxPN, {viT, viE, viMatNo, viPNValue, viPNClass, viPipeClass});
    ClearMaterialData();
    ClearGroupData();
}

tEN13480Description::~tEN13480Description() = default;

void tEN13480Description::SetMatNo(int32_t Value) {
    if (Value == fMatNo) return;
    fMatNo = Value;
    fCalcSet.HasChanged(viMatNo);
}

bool tEN13480Description::GetMatValueOk(int32_t PropType) const {
    if (PropType < cFirstPropType || PropType > cLastPropType) return false;
    return fMatValueOk[static_cast<std::size_t>(PropType - cFirstPropType)];
}

void tEN13480Description::SetMatValueOk(int32_t PropType, bool Value) {
    if (PropType < cFirstPropType || PropType > cLastPropType) return;
    fMatValueOk[static_cast<std::size_t>(PropType - cFirstPropType)] = Value;
}

bool tEN13480Description::ForceRp02(Extended Rp02) const {
    return IsAvail(Rp02) && GetMaterialFound() && !GetMatValueOk(cStMaxPropType);
}

// ---- the material -----------------------------------------------------------------------

bool tEN13480Description::LocateMaterial(QString& AMatDinNo, QString& aMatName,
                                         QString& aOldMatName, bool /*Confirmation*/,
                                         bool ClearValues, bool /*RefreshValues*/) {
    TSyncWriteLocker lock(DMMatDB::ThreadSyncMatDB());
    TDataModuleMatDB* db = DMMatDB::DataModuleMatDB();
    const bool known = db->Locate(AMatDinNo, aMatName, aOldMatName);
    if (known && aOldMatName.isEmpty() && db->MatNo() >= 0) {
        ClearGroupData();
        SetMatNo(db->MatNo());
        fMatDinNo = AMatDinNo;
        fMatName = aMatName;
        const TClientDataSet* m = db->Material;
        fMatrho20 = Number(m, "rho20");
        fMatAl = Number(m, "AlValue");
        fMatAt = Number(m, "AtValue");
        fMatSmax = Number(m, "sMax");
        fMatCf = Number(m, "CMValue");
        fMatTWClass = m->FieldByName(QStringLiteral("TWMatClassID"))->AsInteger();
        const QString flag = Text(m, "Flag");
        fMatFlag = flag.isEmpty() ? QLatin1Char(' ') : flag.front();
        const TField* modified = m->FieldByName(QStringLiteral("Modified"));
        fMatModified = modified->IsNull() ? 0 : modified->AsDateTime();
        fMatMinWarnT = Number(m, "tMin");
        fMatMaxT = Number(m, "tMax");
        for (int32_t type = cFirstPropType; type <= cLastPropType; ++type)
            SetMatValueOk(type, db->MatValueTab->Locate(QStringLiteral("MatNo;PropType"),
                                                        QVariantList{fMatNo, type}));
        if (db->GroupNo() >= 0) {
            const TClientDataSet* g = db->MatGroup;
            fMatGroupName = Text(g, "GroupName");
            fMatGroupInfoD = Text(g, "Info_D");
            fMatGroupInfoE = Text(g, "Info_E");
            // The material's own values win over its group's.
            if (!IsAvail(fMatrho20)) fMatrho20 = Number(g, "rho20");
            if (!IsAvail(fMatCf)) fMatCf = Number(g, "cf");
            if (!IsAvail(fMatMinWarnT)) fMatMinWarnT = Number(g, "minWarnT");
            if (!IsAvail(fMatMaxT)) fMatMaxT = Number(g, "maxT");
            fMatMinT = Number(g, "minT");
        }
        // The record is read anew each time, so every value is derived anew.
        fCalcSet.HasChanged(viMatNo);
        return true;
    }
    if (ClearValues) {
        SetMatNo(-1);
        ClearMaterialData();
        ClearGroupData();
        fMatValueOk.fill(false);
        fCalcSet.HasChanged(viMatNo);
    }
    return known;
}

void tEN13480Description::ClearMaterialData() {
    fMatDinNo.clear();
    fMatName.clear();
    fMatrho20 = fMatAl = fMatAt = fMatSmax = fMatCf = fMatMinWarnT = fMatMaxT = NA();
    fMatFlag = QLatin1Char(' ');
    fMatModified = 0;
    fMatTWClass = 0;
}

void tEN13480Description::ClearGroupData() {
    fMatGroupName.clear();
    fMatGroupInfoD.clear();
    fMatGroupInfoE.clear();
    fMatrho20 = fMatCf = fMatMinWarnT = fMatMaxT = fMatMinT = NA();
}

void tEN13480Description::SetMatData(Extended& Field, Extended Value) {
    Field = Value;
    fCalcSet.HasChanged(viMatNo);
}

void tEN13480Description::SetMatGroupName(const QString& Value) {
    fMatGroupName = Value;
    fCalcSet.HasChanged(viMatNo);
}

// ---- conditions -------------------------------------------------------------------------

Extended tEN13480Description::Gete() const {
    return IsAvail(fE) ? fE : 0;
}

void tEN13480Description::SetE(Extended Value) {
    if (MathUtil::Equal(fE, Value, BasicDecl::cDigits())) return;
    fE = Value;
    fCalcSet.HasChanged(viE);
}

Extended tEN13480Description::Getft() const {
    return IsAvail(fT) ? fT : cDefaultT;
}

void tEN13480Description::SetT(Extended Value) {
    if (MathUtil::EqualTemp(fT, Value, BasicDecl::cDigits())) return;
    fT = Value;
    fCalcSet.HasChanged(viT);
}

Extended tEN13480Description::Geth() const {
    return IsAvail(fH) ? fH : cDefaultH;
}

void tEN13480Description::SetH(Extended Value) {
    if (MathUtil::Equal(fH, Value, BasicDecl::cDigits())) return;
    fH = Value;
    fCalcSet.HasChanged(viH);
}

void tEN13480Description::SetPNValue(Extended Value) {
    if (MathUtil::Equal(fPNValue, Value, BasicDecl::cDigits())) return;
    fPNValue = Value;
    fCalcSet.HasChanged(viPNValue);
}

void tEN13480Description::SetPipeClass(tPipeClass Value) {
    if (Value == fPipeClass) return;
    fPipeClass = Value;
    fCalcSet.HasChanged(viPipeClass);
}

void tEN13480Description::SetPNClass(teStdClasses Value) {
    if (Value == fPNClass) return;
    fPNClass = Value;
    fCalcSet.HasChanged(viPNClass);
}

// ---- derived values ---------------------------------------------------------------------

Extended tEN13480Description::Value(int32_t Index) {
    if (!fCalcSet.GetValid(Index)) {
        fCalcSet.SetIsApproximated(Index, false);
        fCalcSet.MakeValid(Index);
        bool approximated = false;
        fValues[static_cast<std::size_t>(Index)] = CalculateValue(Index, approximated);
        fCalcSet.SetIsApproximated(Index, approximated);
    }
    return fValues[static_cast<std::size_t>(Index)];
}

bool tEN13480Description::Approx(int32_t Index) {
    Value(Index);
    return fCalcSet.GetIsApproximated(Index);
}

Extended tEN13480Description::Elongation(Extended Own, Extended Other, bool& Approximated) const {
    if (IsAvail(Own)) {
        Approximated = IsAvail(fMatSmax) && Gete() > fMatSmax;
        return Own;
    }
    // The other direction stands in, always as an estimate.
    Approximated = IsAvail(Other);
    return Other;
}

Extended tEN13480Description::CalculateValue(int32_t Index, bool& Approximated) {
    switch (Index) {
    case viRhot: {
        if (!IsAvail(fMatrho20)) return fMatrho20;
        const Extended t = Getft();
        const Extended beta = GetBeta20t();
        if (!IsAvail(beta)) {
            Approximated = !(t >= 0 && t <= 50);
            return fMatrho20;
        }
        const Extended rho = fMatrho20 / std::pow(1 + beta * (t - 20), 3);
        if (!IsAvail(rho) || !std::isfinite(rho)) return NA();
        Approximated = GetBeta20tApprox();
        return rho;
    }
    case viCf:
        return fMatCf;
    case viAl:
        return Elongation(fMatAl, fMatAt, Approximated);
    case viAt:
        return Elongation(fMatAt, fMatAl, Approximated);
    case viPMaxPN:
        // The flange ratings of the pipe classes are not at hand yet.
        Approximated = fPipeClass == pcDIN || fPipeClass == pcEN1092;
        return NA();
    default:
        // Values of the material's value tables and group polynomials.
        Approximated = true;
        return NA();
    }
}

teSteelType tEN13480Description::GetSteelType() const {
    switch (GroupNumber(fMatGroupName)) {
    case 1:
    case 2:
    case 3:
    case 7:
    case 11:
        return stNonAustenitic;
    case 4:
    case 5:
    case 6:
    case 9:
        return stChromeNickel;
    case 8:
        return stAustenitic;
    case 10:
        return stDuplex;
    default:
        return stNoQualityControl;
    }
}

tTWMatClass tEN13480Description::GetTWMatClass() const {
    switch (fMatTWClass) {
    case 1:
        return twmA;
    case 2:
        return twmB;
    default:
        return twmNa;
    }
}

// ---- the switch -------------------------------------------------------------------------

TMatDataMultiSwitch::TMatDataMultiSwitch(QObject* AOwner)
    : TDataMultiSwitch(AOwner), fEN13480Description(std::make_unique<tEN13480Description>()) {}

TMatDataMultiSwitch::~TMatDataMultiSwitch() = default;

const TClassInfo* TMatDataMultiSwitch::ClassInfo() {
    static const TClassInfo info =
        CompCalcLink::ItemClassInfo<TMatDataMultiSwitch>(TDataMultiSwitch::ClassInfo());
    return &info;
}

tEN13480Description* TMatDataMultiSwitch::GetEN13480Description() const {
    if (TCalcItem* source = GetSourceCalcItem())
        if (auto* s = qobject_cast<TMatDataMultiSwitch*>(source)) return s->GetEN13480Description();
    if (TCalcItem* source = GetDataSourceCalcItem())
        if (auto* s = qobject_cast<TMatDataMultiSwitch*>(source)) return s->GetEN13480Description();
    return fEN13480Description.get();
}

bool TMatDataMultiSwitch::GetFromDatabase() const {
    return GetEN13480Description()->GetMaterialFound();
}

namespace {

// Files and streams create the switch again by its class name.
class TMaterialInterfaceUnit {
public:
    TMaterialInterfaceUnit() { ClassRegistry::RegisterClass(TMatDataMultiSwitch::ClassInfo()); }
    ~TMaterialInterfaceUnit() { ClassRegistry::UnRegisterClass(TMatDataMultiSwitch::ClassInfo()); }
};

const TMaterialInterfaceUnit cUnit;

} // namespace
