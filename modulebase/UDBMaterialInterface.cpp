#include "modulebase/UDBMaterialInterface.h"

#include "base/declarations/MathUtil.h"
#include "base/rtl/ClassRegistry.h"
#include "core/framework/CompCalcLinkDecl.h"

tEN13480Description::tEN13480Description() = default;

bool tEN13480Description::GetMatValueOk(int32_t PropType) const {
    if (PropType < cFirstPropType || PropType > cLastPropType) return false;
    return fMatValueOk[static_cast<std::size_t>(PropType - cFirstPropType)];
}

void tEN13480Description::SetMatValueOk(int32_t PropType, bool Value) {
    if (PropType < cFirstPropType || PropType > cLastPropType) return;
    fMatValueOk[static_cast<std::size_t>(PropType - cFirstPropType)] = Value;
}

bool tEN13480Description::ForceRp02(Extended Rp02) const {
    return MathUtil::IsAvail(Rp02) && GetMaterialFound() && !GetMatValueOk(cStMaxPropType);
}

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
