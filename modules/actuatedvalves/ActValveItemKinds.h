// The item kinds of the actuated-valve modules' item tables and the one
// routine both constructors create a table row with: the item of its class
// and quantity, its captions and its fixed value list.
#pragma once

#include "base/declarations/BasicDecl.h"
#include "core/framework/CalcItemAids.h"
#include "core/framework/CompCalcLinkItems.h"
#include "core/framework/uSwitchValues.h"

#include <QString>

#define AV_CLASS_In TInputParameter
#define AV_CLASS_Mod TModifyParameter
#define AV_CLASS_Out TOutputParameter
#define AV_CLASS_Odcf TODCFInputParameter
#define AV_CLASS_Sw TCalcSwitch
#define AV_CLASS_List TCalcListSwitch
#define AV_CLASS_Multi TDataMultiSwitch
#define AV_CLASS_DataList TDataListSwitch
#define AV_CLASS_Str tCalcString
#define AV_CLASS_ValveRec TActValveListSwitch
#define AV_CLASS_ActRec TActValveActuatorListSwitch
#define AV_CLASS_EActRec TActValveEActuatorListSwitch

namespace ActValveItemKinds {

// A table row without a fixed value list.
struct TNoValues {};
inline constexpr TNoValues NoValues{};

template <class C> void AssignFixedValues(C*, TNoValues) {}
// Only a list switch takes a value list.
template <class C, class E> void AssignFixedValues(C* Item, const TCaptions<E>& Values) {
    uSwitchValues::AssignCaptions(Item, Values);
}

// One row of an item table: empty captions are left to the framework.
template <class C, class V>
C* MakeItem(QObject* Owner, int Quantity, const char16_t* Caption, const char16_t* Short,
            const V& Values) {
    C* item = CalcItemAids::Make<C>(Owner, Quantity);
    if (*Caption) item->SetCaption(QString::fromUtf16(Caption));
    if (*Short) item->SetShortCaption(QString::fromUtf16(Short));
    AssignFixedValues(item, Values);
    return item;
}

} // namespace ActValveItemKinds
