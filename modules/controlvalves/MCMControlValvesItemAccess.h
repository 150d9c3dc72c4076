// Reading and setting the state of the control-valve main module's switches
// by their common item type, for the sources of the main module.
#pragma once

#include "core/framework/CompCalcLink.h"

#include <cstdint>

namespace MCMControlValvesItemAccess {

inline bool IsChecked(const TCalcItem* Item) {
    const auto* s = qobject_cast<const TCalcSwitch*>(Item);
    return s && s->GetChecked();
}

inline void SetChecked(TCalcItem* Item, bool Value) {
    if (auto* s = qobject_cast<TCalcSwitch*>(Item)) s->SetChecked(Value);
}

// The status of a list or multi switch; -1 for any other item.
inline int32_t MultiStatusOf(const TCalcItem* Item) {
    const auto* s = qobject_cast<const TCustomCalcMultiSwitch*>(Item);
    return s ? s->GetSwitchStatus() : -1;
}

// The status of a multi switch or an on/off switch; -1 for any other item.
inline int32_t StatusOf(const TCalcItem* Item) {
    if (const auto* s = qobject_cast<const TCustomCalcMultiSwitch*>(Item))
        return s->GetSwitchStatus();
    if (const auto* s = qobject_cast<const TCalcSwitch*>(Item)) return s->GetSwitchStatus();
    return -1;
}

inline void SetStatus(TCalcItem* Item, int32_t Value) {
    if (auto* s = qobject_cast<TCustomCalcMultiSwitch*>(Item)) s->SetSwitchStatus(Value);
}

} // namespace MCMControlValvesItemAccess
