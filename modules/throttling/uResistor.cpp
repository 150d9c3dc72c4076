#include "modules/throttling/uResistor.h"

#include "base/rtl/ClassRegistry.h"
#include "core/framework/CompCalcLinkDecl.h"

TResistorOutputParameter::TResistorOutputParameter(QObject* AOwner) : TOutputParameter(AOwner) {}

TResistorOutputParameter::TResistorOutputParameter(QObject* AOwner, TQuantity Quantity)
    : TOutputParameter(AOwner, Quantity) {}

TResistorOutputParameter::~TResistorOutputParameter() = default;

const TClassInfo* TResistorOutputParameter::ClassInfo() {
    static const TClassInfo info =
        CompCalcLink::ItemClassInfo<TResistorOutputParameter>(TOutputParameter::ClassInfo());
    return &info;
}

void TResistorOutputParameter::AssignConstruction(const tResistorList& List) {
    fResistorList = List;
}

namespace {

// Files and streams create the parameter again by its class name.
class TResistorUnit {
public:
    TResistorUnit() { ClassRegistry::RegisterClass(TResistorOutputParameter::ClassInfo()); }
    ~TResistorUnit() { ClassRegistry::UnRegisterClass(TResistorOutputParameter::ClassInfo()); }
};

const TResistorUnit cUnit;

} // namespace
