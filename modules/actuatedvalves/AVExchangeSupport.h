// What the two exchange-data modules of the library (pneumatic actuators and
// actuated valves) share: field access, views of whole tables, the id
// counters of the exchange tables, the texts of failures and the rule by
// which a record of a twin series replaces one of the existing series.
#pragma once

#include "base/rtl/DB.h"

#include <QHash>
#include <QPair>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <initializer_list>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

class TCalcUnits;
class TClientDataSet;
class TExcelFile;
class TFQPlainDeviceDataModule;
class TFieldDefs;
namespace FormProgressLink {
class IProgress;
}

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

// ---- The exchange folder and the transfer of series ----
// Both modules run the same steps on tables of their own layout: these
// pieces carry the steps, the modules name the tables, keys and texts.

// Where a module writes its log lines.
using TLog = std::function<void(const QString&)>;

// Loads each table from its file "<table name>.CDS" of the folder Path (the
// folder logged first). A file that cannot be read is shown and logged once;
// every table stays open.
void LoadTables(std::initializer_list<TClientDataSet*> Tables, const QString& Path,
                const TLog& Log);
// Saves each table into the folder Path; a failure is shown and logged, and
// the result is false.
bool SaveTables(std::initializer_list<TClientDataSet*> Tables, const QString& Path,
                const TLog& Log);

// Deletes every row of Table, whatever its filter, whose integer Field is Value.
void DeleteWhere(TClientDataSet* Table, const char* Field, int32_t Value);
// The integer Field of every row of Table that passes Filter, in the order of Index.
std::vector<int32_t> IdsOf(TClientDataSet* Table, const QString& Filter, const char* Field,
                           const QString& Index = QString());
// Name by Key over every row of Table; the first row of a key wins.
QHash<int32_t, QString> NamesById(TClientDataSet* Table, const char* Key, const char* Name);
// The flanges of a database by lower-cased name; the first row of a name wins.
QHash<QString, int32_t> FlangeIdsByName(TClientDataSet* Flanges);
// The pairs (A, B) of the integer fields of every row of Table.
QSet<QPair<int32_t, int32_t>> PairsOf(TClientDataSet* Table, const char* A, const char* B);

// Sets the fields named first to the values beside them.
using TFieldValues = std::vector<std::pair<const char*, QVariant>>;
void SetValues(TDataSet* Table, const TFieldValues& Values);
// Copies field Pairs[i][1] of From into field Pairs[i][0] of To.
template <std::size_t N>
void CopyFields(TDataSet* To, TDataSet* From, const char* const (&Pairs)[N][2]) {
    for (const auto& pair : Pairs)
        Fld(To, pair[0])->SetValue(Fld(From, pair[1])->Value());
}
// Appends a row to Table (or edits the current one), fills and posts it; a
// failure cancels the row and passes on.
void PostRow(TDataSet* Table, const std::function<void()>& Fill, bool Append = true);
// The same for a row of the exchange data: a failure cancels the row, is
// logged and sets ErrorsOcc; the result is then false. PostOrLog posts the
// row already appended or in edit.
bool PostOrLog(TDataSet* Table, const TLog& Log, bool& ErrorsOcc);
bool PostLogged(TDataSet* Table, const std::function<void()>& Fill, const TLog& Log,
                bool& ErrorsOcc, bool Append = true);

// The copy of a source database into the exchange data: the log's header
// and footer around Read, whose overwrite cancel (EAbort) ends the copy as
// cancelled; ErrorsOcc is cleared at the end.
bool ImportFromDB(const QString& ImportPath, const TLog& Log, bool& ErrorsOcc,
                  const std::function<bool(bool& OverwriteAll)>& Read);

// The series of a source database while they are copied: the progress
// window and the series hidden by a negative maker id. However the copy
// ends, the window closes and every maker id is made positive again, with
// the series table's filter as it was.
class TSourceSeriesScope {
public:
    TSourceSeriesScope(TClientDataSet* Series, const char* MakerKey);
    ~TSourceSeriesScope();
    TSourceSeriesScope(const TSourceSeriesScope&) = delete;
    TSourceSeriesScope& operator=(const TSourceSeriesScope&) = delete;
    // Shows the progress window, with a cancel button unless Automatic.
    void Show(bool Automatic);
    // Progress K of Count; Stop turns true, and stays, once the user cancels.
    bool Stopped(int K, int Count, bool& Stop);

private:
    TClientDataSet* fSeries;
    const char* fMakerKey;
    QString fFilter;
    bool fFiltered;
    bool fShown = false;
};

// The name of maker Id in Makers; "Manufacturer<Id>" when it has none.
QString MakerName(TClientDataSet* Makers, int32_t Id);

// Stores the source series Caption of Manufacturer in the exchange series
// To: a series read before is replaced when the user agrees (AskOverwrite),
// else it is kept and the result is -1. Fill writes the other fields; a
// failure is logged, sets ErrorsOcc and gives -1. The result is the series'
// exchange id (field Key).
int32_t StoreExchangeSeries(TClientDataSet* To, const char* Key, const QString& Caption,
                            const QString& Manufacturer, bool& OverwriteAll, const TLog& Log,
                            bool& ErrorsOcc, const std::function<void()>& Fill);

// The maker Name of the database's Makers, added with the id NewId gives
// when missing.
int32_t FindOrAddMaker(TClientDataSet* Makers, const QString& Name,
                       const std::function<int32_t()>& NewId);

// Ex on the exchange series ASeries of AManufacturer of Series; false when
// there is none.
bool LocateExchangeSeries(TClientDataSet& Ex, TClientDataSet* Series, const QString& ASeries,
                          const QString& AManufacturer);

// The progress window of a series' conversion or merge: shown while the
// object lives, its cancel button back afterwards.
class TShownProgress {
public:
    // A conversion may be cancelled unless Automatic; a merge never. A
    // workbook's reading shows no count-down.
    TShownProgress(const QString& Caption, bool MayCancel, bool ClearCancel, bool CountDown = true);
    ~TShownProgress();
    TShownProgress(const TShownProgress&) = delete;
    TShownProgress& operator=(const TShownProgress&) = delete;
    FormProgressLink::IProgress& Progress() const { return fProgress; }
    // Closes the window now (the destructor then does nothing).
    void Close();

private:
    FormProgressLink::IProgress& fProgress;
    bool fOpen = true;
};

// A record that failed in a conversion: Text is logged and shown with the
// Question whether to cancel the series; true when the user cancels, else
// the progress window's cancel flag is cleared.
bool CancelAfterFailure(const QString& Text, const QString& Question, const TLog& Log);

// The database's flange of the exchange name Name (ignoring case); null
// for an empty name and, reported through Missing, for an unknown one.
QVariant FlangeIdOf(const QHash<QString, int32_t>& Flanges, const QString& Name,
                    const std::function<void(const QString&)>& Missing);
// The flanges of the exchange record ExchangeId's assignment rows that the
// database has, each once; Missing hears of each unknown name.
// SkipUnassigned leaves out ids of 0 and below.
std::vector<int32_t> AssignedFlanges(const TGroupedRows& Crosses, int32_t ExchangeId,
                                     const QHash<QString, int32_t>& Flanges,
                                     const std::function<void(const QString&)>& Missing,
                                     bool SkipUnassigned);
// Writes the assignments of record NewId (field Key of Cross) to Flanges
// that Present does not hold yet, ids from NextId on. The assignments are a
// supplement: a failure ends them and the record stays.
void InsertFlangeCrosses(TClientDataSet* Cross, const char* Key, int32_t NewId,
                         const std::vector<int32_t>& Flanges, int32_t& NextId,
                         QSet<QPair<int32_t, int32_t>>& Present);

// The exchange record's "Flange" of the database's flange id FlangeID by
// Names; left empty for an id of 0 and below or one Names does not know.
void SetFlangeName(TDataSet* To, const TField* FlangeID, const QHash<int32_t, QString>& Names);
// Appends to the exchange flange assignments To a row (field Key the new
// record Id) for each flange of the source record SourceId's rows of
// Crosses that Names knows; failures as PostLogged.
void AddExchangeCrosses(TClientDataSet* To, const char* Key, int32_t Id,
                        const TGroupedRows& Crosses, int32_t SourceId,
                        const QHash<int32_t, QString>& Names, const TLog& Log, bool& ErrorsOcc);

// The tables' filters, off while the object lives and when it ends, each
// with the text it held at the start.
class TFiltersOff {
public:
    explicit TFiltersOff(std::initializer_list<TClientDataSet*> Tables);
    ~TFiltersOff();
    TFiltersOff(const TFiltersOff&) = delete;
    TFiltersOff& operator=(const TFiltersOff&) = delete;

private:
    std::vector<std::pair<TClientDataSet*, QString>> fTables;
    void Off();
};

// Runs the transfer of the exchange series ASeries into the database: a
// failure is logged and raised as EConversion; an empty line follows.
void ConvertLogged(const QString& ASeries, const TLog& Log, const std::function<void()>& Step);

// The question whether the database series ASeries is overwritten, unless
// Answer stands for the rest of the job ("no to all", "yes to all", or an
// "ignore" or "all" kept from elsewhere); false, logged, when it is kept.
bool OverwriteDBSeries(int32_t& Answer, const QString& ASeries, const TLog& Log);

// Where the exchange series ASeries goes in the database's Series (id field
// Key): a new series (id from NewId, fields by Write) when the database has
// none by that name; in merge mode a new twin, with MergeNecessary set and MergeID the
// existing series, merged afterwards; else the existing series, Overwrite
// set, when the user agrees (OverwriteDBSeries), and -1 when not.
struct TSeriesMerge {
    bool MergeMode;
    int32_t& MergeID;
    bool& MergeNecessary;
};
int32_t TargetSeries(TClientDataSet* Series, const char* Key, const QString& ASeries,
                     const TSeriesMerge& Merge, int32_t& Answer, const TLog& Log,
                     const std::function<int32_t()>& NewId,
                     const std::function<void(int32_t)>& Write, bool& Overwrite);

// Today for a missing date.
QVariant DateOrToday(const QVariant& Value);

// ---- Workbooks of series blocks ----

// Fills the column map (FieldName, Column) with the names at their columns.
struct TColumnEntry {
    const char* Name;
    int32_t Column;
};
void FillColumnMap(TClientDataSet* Map, std::initializer_list<TColumnEntry> Entries);
// The same for a workbook of series blocks: every block's series row starts
// with maker, caption, description and link in columns 1 to 4; Entries follow.
void FillSeriesColumnMap(TClientDataSet* Map, std::initializer_list<TColumnEntry> Entries);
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

// Lets the user's cancel through while a workbook is read: Stop turns true,
// and EAbort is raised, once the progress window is cancelled.
void CheckImportCancel(bool& Stop);

// The series row of a sheet's block at Row: its caption and maker from the
// cells named by the column map Map, logged; To (its filter off for as long
// as the caller fills the row) edits the series read before when the user
// agrees (AskOverwrite), else appends a new one. False, nothing opened, for
// an empty caption and for a series the user keeps.
bool OpenSheetSeries(const TSheetReader& Cells, TClientDataSet* Map, TClientDataSet* To,
                     int32_t Row, bool& OverwriteAll, const TLog& Log);

// Reads the series field Field at Row from the column Map names for it.
void ReadSeriesField(const TSheetReader& Cells, TClientDataSet* Map, TField* Field, int32_t Row);

// A record read from a sheet: flagged as the maker's (Maker) or the user's,
// dated today and posted; a failure cancels it and is logged, and the result
// is false.
bool PostSheetRecord(TDataSet* To, bool Maker, const TLog& Log);
// A row read from a sheet, posted likewise.
bool PostSheetRow(TDataSet* To, const TLog& Log);

// The flange cell of the record posted in To at Row: one name becomes its
// "Flange"; several, separated by ";", become rows of Cross (field Key the
// record's Id). A closing separator opens no further name.
void ReadFlangeCell(const TSheetReader& Cells, TClientDataSet* Map, int32_t Row, TClientDataSet* To,
                    TClientDataSet* Cross, const char* Key, int32_t Id);

// Writes every exchange series of SeriesTable (id field Key) into a new
// workbook and offers to save it: the log frame, the progress window with
// its cancel (Stop), Block writing each series from Row on, a failure shown
// and logged. The name proposed is the current series' maker
// (ByManufacturer) or, for a single series, maker and caption. Prepare sets
// up the workbook and the series' order first.
void ExportWorkbook(
    TClientDataSet* SeriesTable, const char* Key, bool ByManufacturer, const TLog& Log, bool& Stop,
    const std::function<void(TExcelFile& Xls, TClientDataSet& Series)>& Prepare,
    const std::function<void(TExcelFile& Xls, int32_t& Row, TClientDataSet& Series)>& Block);

} // namespace AVExchange
