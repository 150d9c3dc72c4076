// Filling the in-memory tables of a benchmark's databases.
#pragma once

#include "base/rtl/DBClient.h"

#include <QString>
#include <QVariant>

#include <initializer_list>
#include <utility>

namespace BenchTables {

// Appends one row to Table with the given field values.
inline void Put(TClientDataSet* Table,
                std::initializer_list<std::pair<const char*, QVariant>> Values) {
    Table->Append();
    for (const auto& [field, value] : Values)
        Table->FieldByName(QString::fromLatin1(field))->SetValue(value);
    Table->Post();
}

} // namespace BenchTables
