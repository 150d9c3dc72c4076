// Small helpers of the flow-element modules for reading and switching their
// items: lists of items, a list's position, a parameter's value for
// calculation, utilization and the two detail levels shown.
#pragma once

#include "base/declarations/BasicDecl.h"
#include "base/declarations/MathUtil.h"
#include "core/framework/CompCalcLinkItems.h"
#include "core/framework/CompCalcLinkMultiSwitches.h"
#include "core/framework/CompCalcLinkParameters.h"

#include <cstdint>
#include <initializer_list>
#include <span>

namespace FlowMeterItemAids {

using TItems = std::initializer_list<TCalcItem*>;

inline std::span<TCalcItem* const> Span(TItems Items) {
    return {Items.begin(), Items.size()};
}
inline int32_t Pos(const TCustomCalcMultiSwitch* Item) {
    return Item->GetSwitchStatus();
}
inline Extended Calc(const TCalcParameter* Item) {
    return Item->GetCalcValue();
}
// The value for calculation is available.
inline bool Has(const TCalcParameter* Item) {
    return MathUtil::IsAvail(Item->GetCalcValue());
}
inline bool IsUser(const TCalcItem* Item) {
    return Item->GetInputState() == isUser;
}
inline void Utilize(TItems Items, bool Value) {
    for (TCalcItem* item : Items)
        item->SetUtilized(Value);
}
// Detail level 2 (also in the reduced view) when shown, else 1 (the full view only).
inline TEDetailLevel Level(bool Shown) {
    return Shown ? dlLow : dlHigh;
}

} // namespace FlowMeterItemAids
