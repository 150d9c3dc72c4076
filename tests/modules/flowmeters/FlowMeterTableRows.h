// Appends one row with the given field values to a table of the flow-meter
// database, for the tests that look series up.
#pragma once

#include "base/rtl/DB.h"
#include "base/rtl/DBClient.h"

#include <QLatin1String>
#include <QVariant>

#include <initializer_list>
#include <utility>

inline void Add(TClientDataSet* Table,
                std::initializer_list<std::pair<const char*, QVariant>> Values) {
    Table->Append();
    for (const auto& [name, value] : Values)
        Table->FieldByName(QLatin1String(name))->SetValue(value);
    Table->Post();
}
