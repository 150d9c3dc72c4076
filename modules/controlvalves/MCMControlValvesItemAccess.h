// Reading and setting the state of the control-valve main module's switches
// by their common item type, and gathering short lists of its items, for the
// sources of the main module.
#pragma once

#include "core/framework/CompCalcLink.h"
#include "core/framework/KeptClassAnswers.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <vector>

namespace MCMControlValvesItemAccess {

inline bool IsChecked(const TCalcItem* Item) {
    const auto* s = CompCalcLink::ItemCast<TCalcSwitch>(Item);
    return s && s->GetChecked();
}

inline void SetChecked(TCalcItem* Item, bool Value) {
    if (auto* s = CompCalcLink::ItemCast<TCalcSwitch>(Item)) s->SetChecked(Value);
}

// The status of a list or multi switch; -1 for any other item.
inline int32_t MultiStatusOf(const TCalcItem* Item) {
    const auto* s = CompCalcLink::ItemCast<TCustomCalcMultiSwitch>(Item);
    return s ? s->GetSwitchStatus() : -1;
}

// The status of a multi switch or an on/off switch; -1 for any other item.
inline int32_t StatusOf(const TCalcItem* Item) {
    if (const auto* s = CompCalcLink::ItemCast<TCustomCalcMultiSwitch>(Item))
        return s->GetSwitchStatus();
    if (const auto* s = CompCalcLink::ItemCast<TCalcSwitch>(Item)) return s->GetSwitchStatus();
    return -1;
}

inline void SetStatus(TCalcItem* Item, int32_t Value) {
    if (auto* s = CompCalcLink::ItemCast<TCustomCalcMultiSwitch>(Item)) s->SetSwitchStatus(Value);
}

// The same for an item whose class the caller already knows (the module's
// own getters give their items' classes): nothing to cast.
inline bool IsChecked(const TCalcSwitch* Switch) { return Switch && Switch->GetChecked(); }

inline void SetChecked(TCalcSwitch* Switch, bool Value) {
    if (Switch) Switch->SetChecked(Value);
}

inline int32_t MultiStatusOf(const TCustomCalcMultiSwitch* Switch) {
    return Switch ? Switch->GetSwitchStatus() : -1;
}

// An on/off switch is never a multi switch (neither class derives from the
// other).
inline int32_t StatusOf(const TCustomCalcMultiSwitch* Switch) {
    return Switch ? Switch->GetSwitchStatus() : -1;
}
inline int32_t StatusOf(const TCalcSwitch* Switch) {
    return Switch ? Switch->GetSwitchStatus() : -1;
}

inline void SetStatus(TCustomCalcMultiSwitch* Switch, int32_t Value) {
    if (Switch) Switch->SetSwitchStatus(Value);
}

// The items Find gives for Keys (names or items), the null ones left out,
// handed to Use as one span: gathered on the stack (a longer list in a
// vector), as the steps and checks switch dozens of short lists on every
// calculation.
template <class Key, class Find, class Use>
void WithFound(std::initializer_list<Key> Keys, Find find, Use use) {
    constexpr std::size_t cOnStack = 32;
    if (Keys.size() > cOnStack) {
        std::vector<TCalcItem*> items;
        for (const Key& key : Keys)
            if (TCalcItem* item = find(key)) items.push_back(item);
        use(std::span<TCalcItem* const>(items));
        return;
    }
    std::array<TCalcItem*, cOnStack> items;
    std::size_t count = 0;
    for (const Key& key : Keys)
        if (TCalcItem* item = find(key)) items[count++] = item;
    use(std::span<TCalcItem* const>(items.data(), count));
}

} // namespace MCMControlValvesItemAccess
