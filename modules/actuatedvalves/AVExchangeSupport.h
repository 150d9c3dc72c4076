// What the two exchange-data modules of the library (pneumatic actuators and
// actuated valves) share: field access, views of whole tables, the id
// counters of the exchange tables, the texts of failures and the rule by
// which a record of a twin series replaces one of the existing series.
#pragma once

#include "base/rtl/DB.h"

#include <QString>
#include <QVariant>

#include <cstdint>
#include <exception>
#include <functional>
#include <unordered_map>
#include <unordered_set>
#include <vector>

class TClientDataSet;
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

} // namespace AVExchange
