// The entries of an automation test's case as a person types them into a
// document: one line "name\tvalue" an entry, set one after the other.
#pragma once

#include "core/framework/CompCalcLink.h"
#include "core/framework/CompCalcLinkDocument.h"
#include "core/framework/CompCalcLinkItems.h"
#include "core/framework/CompCalcLinkSwitches.h"

#include <QString>

#include <string>

namespace TypedEntries {

// Sets each line as a person does: a whole number on a list switch is its
// state, on a check box 0 or 1; anything else is typed as text. The answer
// names an item the document lacks.
inline std::string Apply(TSuperCalcModule& Document, const QString& Lines) {
    for (const QString& line : Lines.split(u'\n', Qt::SkipEmptyParts)) {
        const QString name = line.section(u'\t', 0, 0), value = line.section(u'\t', 1);
        TCalcItem* item = Document.CalcItemByName(name);
        if (!item) return "no item " + name.toStdString();
        bool number = false;
        const int n = value.toInt(&number);
        if (auto* multi = qobject_cast<TCustomCalcMultiSwitch*>(item); multi && number)
            multi->SetSwitchStatus(n);
        else if (auto* check = qobject_cast<TCalcSwitch*>(item); check && number)
            check->SetChecked(n != 0);
        else
            item->SetText(value);
    }
    return {};
}

} // namespace TypedEntries
