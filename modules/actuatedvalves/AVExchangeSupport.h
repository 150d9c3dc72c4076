// What the two exchange-data modules of the library (pneumatic actuators and
// actuated valves) share: field access, views of whole tables, the id
// counters of the exchange tables, the texts of failures and the rule by
// which a record of a twin series replaces one of the existing series.
#pragma once

#include "base/rtl/DB.h"

#include <QString>
#include <QStringList>
#include <QVariant>

#include <cstdint>
#include <exception>
#include <functional>
#include <initializer_list>
#include <unordered_map>
#include <unordered_set>
#include <vector>

class TCalcUnits;
class TClientDataSet;
class TExcelFile;
class TFQPlainDeviceDataModule;
class TFieldDefs;

namespace AVExchange {

TField* Fld(TDataSet* Table, const char* Name);
inline TField* Fld(TDataSet& Table, const char* Name) {
    return Fld(&Table, Name);
}

// The highest value of an integer field over every row (0 when empty).
int32_t MaxOf(TClientDataSet& Table, const char* Field);

// A new row without an identifier takes the counter + 1; the counter
// follows every identifier posted, so that none is handed out twice.
void TakeId(TDataSet& DataSet, const char* Field, int32_t& Counter);

void FilterBy(TClientDataSet* Table, const QString& Filter);

// View on every row of Table, whatever its own filter, filtered on Filter
// (none when empty) and ordered by Index.
void View(TClientDataSet& View, TClientDataSet* Table, const QString& Filter,
          const QString& Index = QString());

// The values of Fields of the rows of Table (every row, whatever its
// filter, in the order of Index), grouped by the integer field Key; with
// Keys only the rows whose key is one of them. One pass over the table in
// place of a filtered view per key.
using TRowValues = std::vector<QVariant>;
using TGroupedRows = std::unordered_map<int32_t, std::vector<TRowValues>>;
TGroupedRows GroupRows(TClientDataSet* Table, const char* Key, const QString& Index,
                       const std::vector<const char*>& Fields,
                       const std::unordered_set<int32_t>* Keys = nullptr);

// The message of an exception, the system's own or any other.
QString MessageOf(const std::exception& E);

// A number of a field value; Present false for null.
double Number(const QVariant& Value, bool& Present);

// A date field as a comparable number; null when empty.
QVariant DateOf(const TField* Field);

// In a merge, whether the existing record stays and the twin's record goes:
// a maker record beats a user record, among records of one kind the later
// date wins, and a tie (or dates that cannot be compared) keeps the
// existing record.
bool ExistingStays(bool ExistingMaker, const QVariant& ExistingModified, bool TwinMaker,
                   const QVariant& TwinModified);

// The layout of a merge's selection tree: series under their makers.
const TFieldDefs& TreeLayout();

// Fills Tree with a row per series of Series (key SeriesKey, maker MakerKey)
// under the name of its maker in Makers ("Manufacturer" when missing), then
// a row per maker, whose id replaces the name in its series' Parent.
void FillSeriesTree(TClientDataSet* Tree, TClientDataSet* Series, TClientDataSet* Makers,
                    const char* SeriesKey, const char* MakerKey);

// Hides (negative maker id) every series of Series but those that hold a
// record of Records flagged "U" (its series in RecordSeriesKey); without any
// user record nothing is hidden.
void HideSeriesWithoutUserRecords(TClientDataSet* Records, const char* RecordSeriesKey,
                                  TClientDataSet* Series, const char* SeriesKey,
                                  const char* MakerKey);

// The merge of user records into a new release: Release (the process's
// database) loads the folder Source, InUse the folder Destination under its
// lock, Carry brings the user records of InUse into Release (false when the
// user cancelled), and Release is saved into Destination with the save log
// Name of Source. The lock is held until the tables and the log are in
// place; Source is left untouched. False with one message in aMessage.
bool MergeIntoRelease(TFQPlainDeviceDataModule& Release, TFQPlainDeviceDataModule& InUse,
                      const QString& Destination, const QString& Source, QString& aMessage,
                      const std::function<bool()>& Carry);

// The question for a series read a second time: whether the new rows
// replace the series already read. OverwriteAll answers it for the rest of
// the job; Log receives the answer. A cancel is logged and raised as
// EAbort.
bool AskOverwrite(const QString& Caption, bool& OverwriteAll,
                  const std::function<void(const QString&)>& Log);

// ---- Workbooks of series blocks ----

// Fills the column map (FieldName, Column) with the names at their columns.
struct TColumnEntry {
    const char* Name;
    int32_t Column;
};
void FillColumnMap(TClientDataSet* Map, std::initializer_list<TColumnEntry> Entries);
// The column of a field name (ignoring case; the first row wins), -1 when
// the map does not hold it.
int32_t ColumnOf(TClientDataSet* Map, const QString& Name);

// What reading the cells of one workbook needs: the workbook, the log and
// the flag that a cell could not be read.
struct TSheetReader {
    const TExcelFile& Xls;
    QStringList* Log;
    bool& ErrorsOcc;

    // The cell's text as it stands, and trimmed.
    QString Raw(int32_t Row, int32_t Column) const;
    QString Text(int32_t Row, int32_t Column) const;
    bool Empty(int32_t Row, int32_t Column) const { return Text(Row, Column).isEmpty(); }
    // A number cell (a formula's stored result, a number text) into Field,
    // from the unit of Unit into the basic unit and divided by Factor when
    // that is above 1; an empty cell makes the field null. A cell that
    // cannot be read is logged with its place and the reason and leaves the
    // field as it was; the result is then false.
    bool Number(int32_t Row, int32_t Column, TField* Field, const TCalcUnits& Unit,
                double Factor = 1) const;
    // A unit cell: the name of a unit of Unit's quantity (ignoring case and
    // blanks around it) or a unit number; 0 for an empty cell and, logged,
    // for a text that is neither.
    int32_t Unit(int32_t Row, int32_t Column, const TCalcUnits& Unit) const;
    // Logs that the cell could not be read, and why.
    void Failed(int32_t Row, int32_t Column, const QString& Reason) const;
};

// The formats of an exported block: column-number and field-name rows,
// series title, part title, record rows, boxed cells.
struct TBlockFormats {
    int32_t Header, SeriesTitle, PartTitle, Record, Box;
};
TBlockFormats AddBlockFormats(TExcelFile& Xls);

// A stored value in the unit of Unit, multiplied by Factor: the stored
// value unchanged in the basic unit without a factor, else rounded to 8
// significant digits. Nothing for a null field.
void WriteNumber(TExcelFile& Xls, int32_t Row, int32_t Column, const TCalcUnits& Unit,
                 const TField* Field, double Factor = 1);
// A value already in the unit of the sheet, rounded to 8 significant digits.
void WriteRounded(TExcelFile& Xls, int32_t Row, int32_t Column, double Value);

// Offers to save the exported workbook under the proposed name, as .xlsx.
void SaveExport(const TExcelFile& Xls, QString FileName);

} // namespace AVExchange
