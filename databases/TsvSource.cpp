/*
 * Read parses a file line by line into a TTable: the first line that is neither comment nor blank
 * becomes the header, and later rows are measured against it. Add works in the other direction,
 * writing named values into a new record of a client data set. The two share no state, so the
 * caller carries the cells from one to the other.
 */
#include "databases/TsvSource.h"

#include "base/rtl/DBClient.h"
#include "base/rtl/Exceptions.h"

#include <QFile>
#include <QTextStream>

namespace TsvSource {

TTable Read(const QString& Path, const QString& Shown, bool RowsNeeded) {
    TTable t;
    t.File = Shown;
    QFile file(Path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        throw Exception(QStringLiteral("%1: %2").arg(Shown, file.errorString()));
    QTextStream in(&file);
    bool sourced = false;
    while (!in.atEnd()) {
        const QString line = in.readLine();
        if (line.startsWith(u'#')) {
            sourced = sourced || line.startsWith(QStringLiteral("# Source:"));
            continue;
        }
        if (line.trimmed().isEmpty()) continue;
        // Cells are kept untrimmed and a trailing tab counts: "a", tab, "b", tab gives three
        // cells, the last one empty.
        const QStringList cells = line.split(u'\t');
        if (t.Columns.isEmpty())
            t.Columns = cells;
        else if (cells.size() != t.Columns.size())
            throw Exception(QStringLiteral("%1: a row of %2 cells where the header has %3: %4")
                                .arg(Shown)
                                .arg(cells.size())
                                .arg(t.Columns.size())
                                .arg(line));
        else
            t.Rows.push_back(cells);
    }
    // Checked only after the loop, because the source line may stand anywhere, even below the last
    // row.
    if (!sourced) throw Exception(QStringLiteral("%1 names no source").arg(Shown));
    if (RowsNeeded && t.Rows.empty()) throw Exception(QStringLiteral("%1 has no rows").arg(Shown));
    return t;
}

void Add(TClientDataSet* Table, TValues Values) {
    Table->Append();
    for (const auto& [field, value] : Values) {
        if (!value.isValid()) continue;
        TField* f = Table->FieldByName(QLatin1String(field));
        // The variant's own type picks the setter; types without a case go in as text.
        switch (value.typeId()) {
        case QMetaType::Double:
            f->SetAsFloat(value.toDouble());
            break;
        case QMetaType::Int:
            f->SetAsInteger(value.toInt());
            break;
        case QMetaType::Bool:
            f->SetAsBoolean(value.toBool());
            break;
        default:
            f->SetAsString(value.toString());
        }
    }
    Table->Post();
}

} // namespace TsvSource
