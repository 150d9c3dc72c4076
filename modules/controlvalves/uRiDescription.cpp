#include "modules/controlvalves/uRiDescription.h"

#include "base/rtl/ClassRegistry.h"
#include "core/framework/CompCalcLinkDecl.h"

tRiOutputParameter::tRiOutputParameter(QObject* AOwner)
    : TOutputParameter(AOwner), fRiDescription(std::make_unique<tRiDescription>()) {}

tRiOutputParameter::tRiOutputParameter(QObject* AOwner, TQuantity Quantity)
    : TOutputParameter(AOwner, Quantity), fRiDescription(std::make_unique<tRiDescription>()) {}

tRiOutputParameter::~tRiOutputParameter() = default;

const TClassInfo* tRiOutputParameter::ClassInfo() {
    static const TClassInfo info =
        CompCalcLink::ItemClassInfo<tRiOutputParameter>(TOutputParameter::ClassInfo());
    return &info;
}

namespace {

// Files and streams create the parameter again by its class name.
class TRiDescriptionUnit {
public:
    TRiDescriptionUnit() { ClassRegistry::RegisterClass(tRiOutputParameter::ClassInfo()); }
    ~TRiDescriptionUnit() { ClassRegistry::UnRegisterClass(tRiOutputParameter::ClassInfo()); }
};

const TRiDescriptionUnit cUnit;

} // namespace
