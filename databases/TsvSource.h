#pragma once
// The TSV sources the database maker reads: a header line of column names,
// rows of tab-separated cells as wide as the header, and at least one
// "# Source:" line naming where the figures come from. Comment lines start
// with '#'; empty lines are skipped.

#include <QString>
#include <QStringList>
#include <QVariant>

#include <initializer_list>
#include <utility>
#include <vector>

class TClientDataSet;

namespace TsvSource {

struct TTable {
    QString File; // as the maker's messages name it
    QStringList Columns;
    std::vector<QStringList> Rows;
};

// Reads Path; a file that cannot be read, a row of another width, a file
// naming no source or (where RowsNeeded) one without rows throws an Exception
// whose text starts with Shown.
TTable Read(const QString& Path, const QString& Shown, bool RowsNeeded = true);

// Appends one record; an invalid value leaves its field null.
using TValues = std::initializer_list<std::pair<const char*, QVariant>>;
void Add(TClientDataSet* Table, TValues Values);

} // namespace TsvSource
