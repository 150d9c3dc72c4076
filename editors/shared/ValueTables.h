// The property tables of a solution (types 1 to 6) and of a material (11 to
// 20): which tables there are, their texts and axis quantities, and the
// conversion between the stored rows of a record (pairs t1/y1 ... t20/y20 per
// row, one row per z value; the working copy has the field names of the
// material database in both editors) and
// the two grid tables the value table dialog edits: the x row (CDS2, "Caption",
// "x1" ... "x20") and the value rows (CDS1, "zValue", "y1" ... "y20",
// "Direction"), in which "yN" of each row belongs to "xN".
#pragma once

#include "base/units/CalcUnit.h"

#include <QString>

#include <optional>

class TClientDataSet;

namespace ValueTables {

inline constexpr int cMaxColumns = 20;
// Stored x values closer than this share one column.
inline constexpr double cSameX = 0.0001;

struct TTableLayout {
    int PropType = 0;
    const char16_t* PropTypeName = u"";
    const char16_t* TableCaption = u"";
    const char16_t* XCaption = u"";
    const char16_t* ZCaption = u"";
    std::optional<TQuantity> X, Y, Z;
    // The unit the y values are stored in.
    int StoredYUnit = 0;
};

// The tables 1 to 6 and 11 to 20 (13 holds the rows of types 13 and 14);
// nullptr for any other number.
const TTableLayout* Layout(int PropType);
// Tables whose value rows carry a z value.
bool HasZ(int PropType);
// Tables whose value rows are not stored without a z value.
bool NeedsZ(int PropType);
// The stored property types a table is made of.
bool BelongsTo(int StoredType, int PropType);

// The layouts of the grid tables and of the working copy of stored rows.
void CreateGridTables(TClientDataSet* CDS1, TClientDataSet* CDS2);
void CreateValueRows(TClientDataSet* Rows);

struct TFillTexts {
    QString ZCaption;
    QString Longitudinal = QStringLiteral("Laengsrichtung");
    QString Transverse = QStringLiteral("Querrichtung");
};

// Fills the grid tables with the rows of Rows (the record's stored rows) that
// belong to PropType. A material table without rows gets one value row,
// preset for tables 11, 12, 15 and 16 (Rm and Rp02 the 20 °C values typed in
// the record editor); a solution table without rows has no value row. Returns the number of distinct x values of the stored rows; more
// than cMaxColumns cannot be shown in full.
int FillValueTable(TClientDataSet* Rows, int PropType, TClientDataSet* CDS1, TClientDataSet* CDS2,
                   const TFillTexts& Texts, std::optional<double> Rm,
                   std::optional<double> Rp02);

// Replaces the rows of PropType in Rows by the grid tables of record MatNo:
// x columns sorted ascending, pairs without gaps, rows without pairs (and,
// where the table needs one, without z value) left out. True when a row was
// stored.
bool StoreValueTable(TClientDataSet* Rows, int PropType, int MatNo, TClientDataSet* CDS1,
                     TClientDataSet* CDS2);

// The y value at exactly X of the stored row of StoredType whose z value is
// Z (any z when Z is empty); empty when there is none.
std::optional<double> PointOf(TClientDataSet* Rows, int StoredType, std::optional<double> Z,
                              double X);
bool HasRows(TClientDataSet* Rows, int StoredType);

// Appends the rows of Source to Target (same field order), ordered by record,
// property type, z value and row number, with the row numbers counted from 1
// within each record and property type.
void AppendRenumbered(TClientDataSet* Source, TClientDataSet* Target);

} // namespace ValueTables
