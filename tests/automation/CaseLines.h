// The entries of a case as the tests of documents give them, one line each
// ("name\tvalue"), set on a document as a person enters them.
#pragma once

#include "core/framework/CompCalcLinkDocument.h"
#include "core/framework/CompCalcLinkMultiSwitches.h"

#include <QString>

#include <gtest/gtest.h>

namespace CaseLines {

// One value after the other: a whole number on a list switch is its status,
// any other value the item's text. A name the document lacks fails the test.
inline void TypeLines(TSuperCalcModule& Document, const char* Lines) {
    for (const QString& line : QString::fromUtf8(Lines).split(u'\n', Qt::SkipEmptyParts)) {
        TCalcItem* item = Document.CalcItemByName(line.section(u'\t', 0, 0));
        ASSERT_NE(item, nullptr) << line.toStdString();
        const QString value = line.section(u'\t', 1);
        bool number = false;
        const int n = value.toInt(&number);
        if (auto* multi = qobject_cast<TCustomCalcMultiSwitch*>(item); multi && number)
            multi->SetSwitchStatus(n);
        else
            item->SetText(value);
    }
}

} // namespace CaseLines
