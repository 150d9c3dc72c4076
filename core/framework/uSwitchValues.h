// Fills a list switch of a module with the display list of an
// enumeration: one value per member, in ordinal order (German, translated
// by the switch).
#pragma once

#include "base/declarations/BasicDecl.h"
#include "base/rtl/Classes.h"
#include "core/framework/CompCalcLinkMultiSwitches.h"

namespace uSwitchValues {

template <typename E>
void AssignCaptions(TCustomCalcMultiSwitch* Switch, const TCaptions<E>& List) {
    TStringList values;
    // One allocation for all values instead of growing a line at a time.
    values.Reserve(static_cast<int>(List.size()));
    for (const char16_t* caption : List)
        values.Add(QString::fromUtf16(caption));
    Switch->AssignValues(values);
}

} // namespace uSwitchValues
