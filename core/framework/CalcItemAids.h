// Small helpers of step and main modules for creating their items from
// lists of names, kinds and quantities, and for reading their switches.
#pragma once

#include "base/declarations/BasicDecl.h"
#include "base/rtl/Classes.h"
#include "core/framework/CompCalcLinkMultiSwitches.h"
#include "core/framework/CompCalcLinkParameters.h"
#include "core/framework/CompCalcLinkSwitches.h"

#include <QObject>
#include <QString>

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <type_traits>

namespace CalcItemAids {

// A parameter of the quantity, or any other item.
template <class C> C* Make(QObject* Owner, int Quantity) {
    if constexpr (std::is_base_of_v<TCalcParameter, C>)
        return new C(Owner, TQuantity(Quantity));
    else
        return new C(Owner);
}

// The captions of a table as the switch's values.
template <class List> void AssignList(TCustomCalcMultiSwitch* Switch, const List& Captions) {
    TStringList values;
    for (const char16_t* caption : Captions)
        values.Add(QString::fromUtf16(caption));
    Switch->AssignValues(values);
}

// The texts of a table of resource strings as the switch's values; a null
// entry gives an empty value.
template <class List> void AssignTexts(TCustomCalcMultiSwitch* Switch, const List& Texts) {
    TStringList values;
    for (const auto* text : Texts)
        values.Add(text ? text->Text() : QString());
    Switch->AssignValues(values);
}

// The switch's status as an enumeration of Count members; Default when no
// valid member is chosen.
template <class E> E Chosen(const TCustomCalcMultiSwitch* Switch, int32_t Count, E Default) {
    const int32_t i = Switch->GetSwitchStatus();
    return i >= 0 && i < Count ? E(i) : Default;
}

// The switch's entry as an enumeration (one with a cEnumCount); Default while
// no member of it is chosen.
template <class E> E Chosen(const TCustomCalcMultiSwitch* Switch, E Default) {
    static_assert(BasicDecl::cEnumCount<E> > 0, "the enumeration needs its cEnumCount");
    const int32_t i = Switch->GetSwitchStatus();
    return i >= 0 && std::size_t(i) < BasicDecl::cEnumCount<E> ? E(i) : Default;
}

// A database value, unless the user changed the item: the choice, the check
// or the text, and the input state isDataBase.
inline void LookUpIndex(TCustomCalcMultiSwitch* Switch, int32_t Value) {
    if (Switch->GetModified()) return;
    if (Switch->GetSwitchStatus() != Value) Switch->SetSwitchStatus(Value);
    Switch->SetInputState(isDataBase);
}

inline void LookUpCheck(TCalcSwitch* Switch, bool Value) {
    if (Switch->GetModified()) return;
    if (Switch->GetChecked() != Value) Switch->SetChecked(Value);
    Switch->SetInputState(isDataBase);
}

// The visible values of a list switch with some values added or removed;
// an empty set shows every value.
inline void ChangeVisible(TXCalcListSwitch* Switch, std::initializer_list<int> Indexes,
                          bool Visible) {
    TVisibleSwitchIndexes visible = Switch->GetVisibleIndexes();
    if (visible.IsEmpty()) {
        if (Visible) return;
        for (int i = 0; i < Switch->GetValueCount(); ++i)
            visible.Include(i);
    }
    for (int i : Indexes) {
        if (Visible)
            visible.Include(i);
        else
            visible.Exclude(i);
    }
    Switch->SetVisibleIndexes(visible);
}

inline void LookUpText(TCalcItem* Item, const QString& Value) {
    if (Item->GetModified()) return;
    if (Item->GetText() != Value) Item->SetText(Value);
    Item->SetInputState(isDataBase);
}

} // namespace CalcItemAids
