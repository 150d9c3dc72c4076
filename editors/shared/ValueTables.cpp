/*
 * Turns the stored value rows of a record into an editable grid and back. Stored rows each carry
 * their own x values, while the grid has one common x row, so filling merges the x values into
 * sorted columns and storing splits them into packed pairs per row again. The two directions share
 * the rules on which tables have a z value and on table 13, which covers two stored types.
 * CreateGridTables and CreateValueRows have to run before the tables are filled or stored. The
 * lookups at the end read stored rows through a cursor of their own, and AppendRenumbered moves
 * rows into another table in a fixed order.
 */
#include "editors/shared/ValueTables.h"

#include "base/rtl/DBClient.h"
#include "core/database/DBLayouts.h"

#include <QVariant>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <vector>

namespace ValueTables {

namespace {

// An axis without a quantity gets no unit choice in the dialog, even when it has a caption, as
// with the concentration in tables 1 to 5. Type 14 has no entry because its rows are shown in
// table 13. The last member is left at 0 except where the y values are stored in another unit.
const TTableLayout cLayouts[] = {
    {1, u"Dichte", u"Dichte (x,T)", u"Temperatur", u"Konzentration (%)", qTemperature, qDensity,
     std::nullopt},
    {2, u"Isobare Waermekapazitaet", u"Isobare Waermekapazitaet (x,T)", u"Temperatur",
     u"Konzentration (%)", qTemperature, qHeatCapacity, std::nullopt},
    {3, u"Viskositaet", u"Viskositaet (x,T)", u"Temperatur", u"Konzentration (%)", qTemperature,
     qDynamicViscosity, std::nullopt},
    {4, u"Waermeleitfaehigkeit", u"Waermeleitfaehigkeit (x,T)", u"Temperatur",
     u"Konzentration (%)", qTemperature, qHeatConductivity, std::nullopt},
    {5, u"Siededruck", u"Siededruck (x,T)", u"Temperatur", u"Konzentration (%)", qTemperature,
     qPressureBar, std::nullopt},
    {6, u"Schmelztemperatur", u"Schmelztemperatur (x)", u"Konzentration (%)", u"", std::nullopt,
     qTemperature, std::nullopt},
    {11, u"Zugfestigkeit", u"Zugfestigkeit (s,T)", u"Temperatur", u"Wanddicke", qTemperature,
     qModulusOfElasticity, qNominalDiameter},
    {12, u"0,2 Dehngrenze", u"0,2 Dehngrenze (s,T)", u"Temperatur", u"Wanddicke", qTemperature,
     qModulusOfElasticity, qNominalDiameter},
    {13, u"Bruchdehnung", u"Bruchdehnung [%] (s)", u"Wanddicke", u"", qNominalDiameter,
     std::nullopt, std::nullopt},
    {15, u"Zeitstandfestigkeit", u"Zeitstandfestigkeit (T,t)", u"Zeit", u"Temperatur", qTimeH,
     qModulusOfElasticity, qTemperature},
    {16, u"1,0 Dehngrenze", u"1,0 Dehngrenze (T)", u"Temperatur", u"", qTemperature,
     qModulusOfElasticity, std::nullopt},
    {17, u"Waermeausdehnung", u"Koeffizient zwischen 20 °C und T [10^(-6)/K]", u"Temperatur", u"",
     qTemperature, std::nullopt, std::nullopt},
    {18, u"Waermeleitfaehigkeit", u"Waermeleitfaehigkeit (T)", u"Temperatur", u"", qTemperature,
     qHeatConductivity, std::nullopt},
    // The elastic modulus is stored in a larger unit than the strengths.
    {19, u"Elaszitaetsmodul", u"Elaszitaetsmodul (T)", u"Temperatur", u"", qTemperature,
     qModulusOfElasticity, std::nullopt, 3},
    {20, u"Maximale Belastung", u"Maximale Belastung (T)", u"Temperatur", u"", qTemperature,
     qModulusOfElasticity, std::nullopt},
};

QString X(int i) {
    return QStringLiteral("x%1").arg(i);
}
QString Y(int i) {
    return QStringLiteral("y%1").arg(i);
}
QString T(int i) {
    return QStringLiteral("t%1").arg(i);
}

// Keeps an empty field apart from a stored 0; a missing field counts as empty. The comparisons and
// pair checks below rely on this difference.
std::optional<double> Value(TField* Field) {
    if (!Field || Field->IsNull()) return std::nullopt;
    return Field->AsFloat();
}

// Post is called only in an edit state, as a dataset that is just browsing has nothing to post.
void PostIfEditing(TClientDataSet* Table) {
    if (Table->State() == dsEdit || Table->State() == dsInsert) Table->Post();
}

// The value row of z value Z (empty: the row without one), appended when missing.
void GoToValueRow(TClientDataSet* CDS1, std::optional<double> Z) {
    // Either way the cursor ends on the wanted row, which FillValueTable then edits.
    TField* z = CDS1->FieldByName(QStringLiteral("zValue"));
    // The comparison is exact, without the tolerance used for x values, and two empty values count
    // as equal. Stored rows with the same z value therefore share one grid row.
    for (CDS1->First(); !CDS1->Eof(); CDS1->Next())
        if (Value(z) == Z) return;
    CDS1->Append();
    if (Z) z->SetAsFloat(*Z);
    CDS1->Post();
}

// Shows at most two decimals; the stored value keeps its full precision.
void SetFormats(TClientDataSet* Table) {
    for (int i = 0; i < Table->FieldCount(); ++i)
        if (Table->Fields(i)->DataType() == ftFloat) Table->Fields(i)->SetDisplayFormat("0.##");
}

} // namespace

// The result points into the static list, so it stays valid and must not be freed.
const TTableLayout* Layout(int PropType) {
    for (const TTableLayout& table : cLayouts)
        if (table.PropType == PropType) return &table;
    return nullptr;
}

// Table 13 is left out: its grid rows hold 1 or 2 in zValue to mark the direction, but that number
// is never written to the field "s".
bool HasZ(int PropType) {
    return (PropType >= 1 && PropType <= 5) || PropType == 11 || PropType == 12 || PropType == 15;
}

// Wider than HasZ by table 13, whose rows need the direction mark to find their stored type.
// Whatever has a z value by HasZ also needs one here, which StoreValueTable depends on.
bool NeedsZ(int PropType) {
    return PropType != 6 && PropType < 16;
}

// Types 13 and 14 are the two directions of one table, so asking for table 13 accepts both; asking
// for 14 accepts only 14.
bool BelongsTo(int StoredType, int PropType) {
    return StoredType == PropType || (PropType == 13 && StoredType == 14);
}

// Closing and clearing the definitions first lets the call be repeated on tables already in use.
// The field order matters, because the dialog copies rows between such tables by position.
void CreateGridTables(TClientDataSet* CDS1, TClientDataSet* CDS2) {
    CDS1->Close();
    CDS1->FieldDefs().Clear();
    CDS1->FieldDefs().Add(QStringLiteral("zValue"), ftFloat);
    for (int i = 1; i <= cMaxColumns; ++i)
        CDS1->FieldDefs().Add(Y(i), ftFloat);
    CDS1->FieldDefs().Add(QStringLiteral("Direction"), ftWideString, 30);
    CDS1->CreateDataSet();
    // The grid tables are only working copies, so no change log is kept for them.
    CDS1->SetLogChanges(false);
    SetFormats(CDS1);
    CDS2->Close();
    CDS2->FieldDefs().Clear();
    CDS2->FieldDefs().Add(QStringLiteral("Caption"), ftWideString, 50);
    for (int i = 1; i <= cMaxColumns; ++i)
        CDS2->FieldDefs().Add(X(i), ftFloat);
    CDS2->CreateDataSet();
    CDS2->SetLogChanges(false);
    SetFormats(CDS2);
}

// Takes its fields from the database layout, so that the rows can be passed on by field position.
void CreateValueRows(TClientDataSet* Rows) {
    Rows->Close();
    Rows->FieldDefs().Assign(DBLayouts::MatValueTab());
    Rows->CreateDataSet();
    Rows->SetLogChanges(false);
}

// Works in two passes over the stored rows: the first collects the x values, the second puts each
// y value under its x. Rows with x values 20, 100 and 20, 50 give the columns 20, 50, 100, and the
// second row leaves y3 empty.
int FillValueTable(TClientDataSet* Rows, int PropType, TClientDataSet* CDS1, TClientDataSet* CDS2,
                   const TFillTexts& Texts, std::optional<double> Rm,
                   std::optional<double> Rp02) {
    // Without an index the rows stay in place while they are appended and edited; the order by z
    // value is set at the end.
    CDS1->SetIndexFieldNames(QString());
    CDS1->EmptyDataSet();
    CDS2->EmptyDataSet();
    // The x row is created even when nothing is stored, so that the later Edit calls have a row to
    // work on.
    CDS2->Append();
    CDS2->FieldByName(QStringLiteral("Caption"))->SetAsString(Texts.ZCaption);
    CDS2->Post();

    TClientDataSet rows;
    // A second cursor on the same data, which can be sorted and moved without disturbing the
    // position in Rows.
    rows.CloneCursor(Rows, true);
    // Row number order makes it repeatable which of several nearly equal x values names the
    // column, and which y value wins when two rows meet in one cell: the later one.
    rows.SetIndexFieldNames(QStringLiteral("PropType;MatValueTab"));
    TField* type = rows.FieldByName(QStringLiteral("PropType"));
    TField* s = rows.FieldByName(QStringLiteral("s"));
    std::vector<double> xs;
    bool any = false;
    for (rows.First(); !rows.Eof(); rows.Next()) {
        if (!BelongsTo(type->AsInteger(), PropType)) continue;
        any = true;
        for (int k = 1; k <= cMaxColumns; ++k) {
            const auto t = Value(rows.FieldByName(T(k)));
            // Half a pair is ignored, so an x value without a y value gets no column.
            if (!t || !Value(rows.FieldByName(Y(k)))) continue;
            // The first value met gives a column its value.
            if (std::none_of(xs.begin(), xs.end(),
                             [&](double x) { return x - cSameX < *t && *t < x + cSameX; }))
                xs.push_back(*t);
        }
    }
    std::sort(xs.begin(), xs.end());
    // Counted before the list is cut, so that the caller can notice a loss: with 23 distinct
    // values the 20 smallest are shown and 23 is returned.
    const int distinct = int(xs.size());
    if (xs.size() > std::size_t(cMaxColumns)) xs.resize(cMaxColumns);
    CDS2->Edit();
    for (std::size_t i = 0; i < xs.size(); ++i)
        CDS2->FieldByName(X(int(i) + 1))->SetAsFloat(xs[i]);
    CDS2->Post();

    if (PropType == 13) {
        // Both direction rows exist even if nothing is stored for them. The numbers 1 and 2 are
        // what StoreValueTable turns back into the types 13 and 14.
        for (const auto& [direction, z] : {std::pair{Texts.Longitudinal, 1.0},
                                           std::pair{Texts.Transverse, 2.0}}) {
            CDS1->Append();
            CDS1->FieldByName(QStringLiteral("Direction"))->SetAsString(direction);
            CDS1->FieldByName(QStringLiteral("zValue"))->SetAsFloat(z);
            CDS1->Post();
        }
    }
    for (rows.First(); !rows.Eof(); rows.Next()) {
        if (!BelongsTo(type->AsInteger(), PropType)) continue;
        // Finds one of the two rows appended above, as their z values are exactly 1 and 2.
        if (PropType == 13)
            GoToValueRow(CDS1, type->AsInteger() == 13 ? 1.0 : 2.0);
        else
            GoToValueRow(CDS1, Value(s));
        CDS1->Edit();
        for (int k = 1; k <= cMaxColumns; ++k) {
            const auto t = Value(rows.FieldByName(T(k)));
            const auto y = Value(rows.FieldByName(Y(k)));
            if (!t || !y) continue;
            // A pair whose x has no column (beyond the shown ones) is not shown.
            for (std::size_t c = 0; c < xs.size(); ++c)
                if (std::fabs(xs[c] - *t) < cSameX) {
                    // The first column within the tolerance takes the value.
                    CDS1->FieldByName(Y(int(c) + 1))->SetAsFloat(*y);
                    break;
                }
        }
        CDS1->Post();
    }
    // Tables 16 to 20 do not let the user insert rows, as they have no z value, so they need this
    // one row to type in.
    if (!any && PropType >= 11 && PropType != 13) {
        CDS1->Append();
        std::vector<double> preset;
        // No z value is set here, so StoreValueTable skips this row until a temperature is
        // entered.
        if (PropType == 15) preset = {10000, 100000, 200000, 250000};
        if (PropType == 11 || PropType == 12 || PropType == 16) {
            // Gives 20, 100 and then 150 to 550 in steps of 50, eleven columns in all.
            preset = {20, 100};
            for (int t = 150; t <= 550; t += 50)
                preset.push_back(t);
            // A z value of 0 lets the preset row of tables 11 and 12 be stored without further
            // input, provided it has a y value.
            CDS1->FieldByName(QStringLiteral("zValue"))->SetAsFloat(0);
            const std::optional<double> first = PropType == 11 ? Rm : PropType == 12 ? Rp02
                                                                                     : std::nullopt;
            // Column 1 is the one for 20 °C, which is what Rm and Rp02 are given for.
            if (first) CDS1->FieldByName(Y(1))->SetAsFloat(*first);
        }
        CDS1->Post();
        if (!preset.empty()) {
            CDS2->Edit();
            for (std::size_t i = 0; i < preset.size(); ++i)
                CDS2->FieldByName(X(int(i) + 1))->SetAsFloat(preset[i]);
            CDS2->Post();
        }
    }
    // Sorts the rows by z value from here on; in table 13 this puts the longitudinal row, 1,
    // first.
    CDS1->SetIndexFieldNames(QStringLiteral("zValue"));
    CDS1->First();
    CDS2->First();
    return distinct;
}

// Takes the numbers as they stand, so they have to be in the stored units; the dialog's done sees
// to that on accept. The old rows are deleted even if no new one is stored, and the result is then
// false.
bool StoreValueTable(TClientDataSet* Rows, int PropType, int MatNo, TClientDataSet* CDS1,
                     TClientDataSet* CDS2) {
    PostIfEditing(Rows);
    TField* type = Rows->FieldByName(QStringLiteral("PropType"));
    Rows->First();
    // Delete already brings the following row under the cursor, so Next is called only for rows
    // that stay; calling it in both cases would skip rows.
    while (!Rows->Eof())
        if (BelongsTo(type->AsInteger(), PropType))
            Rows->Delete();
        else
            Rows->Next();
    // Brings a cell still being edited into the tables before they are read.
    PostIfEditing(CDS1);
    PostIfEditing(CDS2);

    // The x columns in ascending order; empty columns keep their places.
    std::array<std::optional<double>, cMaxColumns> xs;
    // Remembers which grid column each sorted x value came from, so that the y values can follow.
    std::array<int, cMaxColumns> order;
    CDS2->First();
    for (int k = 0; k < cMaxColumns; ++k) {
        xs[k] = CDS2->Eof() ? std::nullopt : Value(CDS2->FieldByName(X(k + 1)));
        order[k] = k;
    }
    // Exchange sort that compares filled places only. The x values 30, empty, 10 become 10, empty,
    // 30 with order 2, 1, 0, so the y values are then read from y3, y2, y1.
    for (int p = 0; p < cMaxColumns - 1; ++p)
        for (int q = p + 1; q < cMaxColumns; ++q)
            if (xs[p] && xs[q] && *xs[p] > *xs[q]) {
                std::swap(xs[p], xs[q]);
                std::swap(order[p], order[q]);
            }

    int next = 0;
    bool stored = false;
    TField* z = CDS1->FieldByName(QStringLiteral("zValue"));
    for (CDS1->First(); !CDS1->Eof(); CDS1->Next()) {
        const std::optional<double> zValue = Value(z);
        if (!zValue && NeedsZ(PropType)) continue;
        std::vector<std::pair<double, double>> pairs;
        for (int k = 0; k < cMaxColumns; ++k) {
            const auto y = Value(CDS1->FieldByName(Y(order[k] + 1)));
            // Columns lacking x or y drop out and the rest move up: x 10, empty, 30 with y 1, 2, 3
            // is stored as t1/y1 = 10/1 and t2/y2 = 30/3.
            if (xs[k] && y) pairs.emplace_back(*xs[k], *y);
        }
        if (pairs.empty()) continue;
        Rows->Append();
        Rows->FieldByName(QStringLiteral("MatNo"))->SetAsInteger(MatNo);
        // Counts stored rows only, so skipped grid rows leave no gaps in the numbers. In table 13
        // the count runs on across both directions.
        Rows->FieldByName(QStringLiteral("MatValueTab"))->SetAsInteger(++next);
        type->SetAsInteger(PropType == 13 ? (zValue == 1.0 ? 13 : 14) : PropType);
        // The z value is certainly there: a row without one was skipped above for every table that
        // HasZ accepts.
        if (HasZ(PropType)) Rows->FieldByName(QStringLiteral("s"))->SetAsFloat(*zValue);
        for (std::size_t i = 0; i < pairs.size(); ++i) {
            Rows->FieldByName(T(int(i) + 1))->SetAsFloat(pairs[i].first);
            Rows->FieldByName(Y(int(i) + 1))->SetAsFloat(pairs[i].second);
        }
        Rows->Post();
        stored = true;
    }
    return stored;
}

// Compares x and z exactly, without cSameX, so 20.00005 does not answer for 20. A matching x
// without a y value does not end the search.
std::optional<double> PointOf(TClientDataSet* Rows, int StoredType, std::optional<double> Z,
                              double AtX) {
    TClientDataSet rows;
    rows.CloneCursor(Rows, true);
    for (rows.First(); !rows.Eof(); rows.Next()) {
        if (rows.FieldByName(QStringLiteral("PropType"))->AsInteger() != StoredType) continue;
        if (Z && Value(rows.FieldByName(QStringLiteral("s"))) != Z) continue;
        for (int k = 1; k <= cMaxColumns; ++k)
            if (Value(rows.FieldByName(T(k))) == AtX)
                if (const auto y = Value(rows.FieldByName(Y(k)))) return y;
    }
    return std::nullopt;
}

// Compares with the stored type itself and not through BelongsTo, so types 13 and 14 are asked for
// separately.
bool HasRows(TClientDataSet* Rows, int StoredType) {
    TClientDataSet rows;
    rows.CloneCursor(Rows, true);
    for (rows.First(); !rows.Eof(); rows.Next())
        if (rows.FieldByName(QStringLiteral("PropType"))->AsInteger() == StoredType) return true;
    return false;
}

// Addresses the fields by position: 0 is the record, 1 the property type, 2 the row number and 3
// the z value. The rows are collected first and sorted in memory, which leaves Source in its own
// order. Target is added to, not emptied.
void AppendRenumbered(TClientDataSet* Source, TClientDataSet* Target) {
    PostIfEditing(Source);
    TClientDataSet rows;
    rows.CloneCursor(Source, true);
    std::vector<std::vector<QVariant>> all;
    for (rows.First(); !rows.Eof(); rows.Next()) {
        std::vector<QVariant> row;
        for (int i = 0; i < rows.FieldCount(); ++i)
            row.push_back(rows.Fields(i)->Value());
        all.push_back(std::move(row));
    }
    // Record, property type, z value (empty first), row number.
    const auto key = [](const std::vector<QVariant>& Row) {
        // An empty z value also reads as 0, so isValid stands before it to sort empty rows ahead
        // of a real 0.
        return std::tuple(Row[0].toInt(), Row[1].toInt(), Row[3].isValid(), Row[3].toDouble(),
                          Row[2].toInt());
    };
    std::stable_sort(all.begin(), all.end(),
                     [&](const auto& A, const auto& B) { return key(A) < key(B); });
    std::map<std::pair<int, int>, int> numbers;
    for (auto& row : all) {
        // The counter starts at 0 for a new pair of record and type. Rows of types 13 and 14 that
        // StoreValueTable numbered 1 and 2 both become 1 here.
        row[2] = ++numbers[{row[0].toInt(), row[1].toInt()}];
        Target->Append();
        // Stops at the shorter of the two field lists.
        for (std::size_t i = 0; i < row.size() && int(i) < Target->FieldCount(); ++i)
            Target->Fields(int(i))->SetValue(row[i]);
        Target->Post();
    }
}

} // namespace ValueTables
