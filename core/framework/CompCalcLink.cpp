// Start-up and shut-down of the framework unit: the item classes are
// registered by name, so files and streams can create them again.
#include "core/framework/CompCalcLink.h"

#include "base/rtl/ClassRegistry.h"

namespace {

const TClassInfo* const* ItemClasses(std::size_t& Count) {
    static const TClassInfo* const classes[] = {
        TCalcItem::ClassInfo(),
        tCalcString::ClassInfo(),
        THeaderString::ClassInfo(),
        tHeaderParameter::ClassInfo(),
        TCalcRelevantString::ClassInfo(),
        TCalcParameter::ClassInfo(),
        TCustomInParameter::ClassInfo(),
        TInputParameter::ClassInfo(),
        TInOutParameter::ClassInfo(),
        TOverruleParameter::ClassInfo(),
        TModifyParameter::ClassInfo(),
        tVarQuantityParameter::ClassInfo(),
        TCustomOutParameter::ClassInfo(),
        TOutputParameter::ClassInfo(),
        tCustomCalcSwitch::ClassInfo(),
        TCalcSwitch::ClassInfo(),
        TCustomCalcMultiSwitch::ClassInfo(),
        TXCalcMultiSwitch::ClassInfo(),
        TCalcListSwitch::ClassInfo(),
        TDataMultiSwitch::ClassInfo(),
        TDataListSwitch::ClassInfo(),
        TPipeClassSwitch::ClassInfo(),
        TLookUpMultiSwitch::ClassInfo(),
        TLookUpEmptyMultiSwitch::ClassInfo(),
    };
    Count = std::size(classes);
    return classes;
}

class TCompCalcLinkUnit {
public:
    TCompCalcLinkUnit() {
        std::size_t count = 0;
        const TClassInfo* const* classes = ItemClasses(count);
        for (std::size_t i = 0; i < count; ++i)
            ClassRegistry::RegisterClass(classes[i]);
    }
    ~TCompCalcLinkUnit() {
        std::size_t count = 0;
        const TClassInfo* const* classes = ItemClasses(count);
        for (std::size_t i = count; i-- > 0;)
            ClassRegistry::UnRegisterClass(classes[i]);
    }
};

const TCompCalcLinkUnit cUnit;

} // namespace
