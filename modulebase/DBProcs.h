// Shared routines of the importers and exporters that move table data
// through spreadsheet workbooks: choosing the workbooks to read, one
// workbook's import with its log lines, one cell into one field and one
// field into one cell, and saving a workbook where the user chooses; and
// the steps the device exchange data share when they copy the series of
// another database.
#pragma once

#include "base/rtl/Extended.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>

class Exception;
class QFileDialog;
class TClientDataSet;
class TExcelFile;
class TField;
class TFieldDefs;

namespace FormProgressLink {
class IProgress;
}

namespace DBProcs {

// The marker of a field: a floating-point field marked 1 holds the
// reciprocal of the number in the workbook. Kept with the field's data set.
int32_t FieldTag(const TField* Field);
void SetFieldTag(TField* Field, int32_t Tag);

// Reads the cell (Row, Col) of the active sheet into Field of the current
// record (the data set is in edit or insert state). Col -1 takes the column
// from ColumnMap ("FieldName" → "Column", names without regard to case).
// UpperField is stored upper-cased and trimmed, TextField1 and TextField2
// on one line and trimmed. An empty cell makes the field null and gives
// false. A cell that cannot be read adds two lines to Log (where, and why),
// sets ErrorsOccurred and gives false; no exception leaves the routine.
bool ImportFieldValue(const TExcelFile& Xls, TField* Field, int32_t Row, int32_t Col,
                      TClientDataSet* ColumnMap, const QString& UpperField,
                      const QString& TextField1, const QString& TextField2, QStringList* Log,
                      bool& ErrorsOccurred);

// Writes Field of the current record into the cell (Row, Col) of the active
// sheet: numbers as numbers, booleans as booleans, anything else as text. A
// null field leaves the cell empty.
void ExportFieldValue(TExcelFile& Xls, int32_t Row, int32_t Col, const TField* Field);
// The workbooks the user chooses to read (several at once, the filters of
// the workbook kinds), under the dialog title Title; empty for cancel.
QStringList GetExcelFiles(const QString& Title);
// Prepares an open dialog for workbooks: the filters of the workbook kinds,
// one file or (Multi) several.
void PrepareExcelOpenDialog(QFileDialog& Dialog, bool Multi);
// Runs the open dialog of GetExcelFiles: fills the chosen files, false for
// cancel. Tests set one; without one the dialog is shown.
using TOpenDialogHook = std::function<bool(QFileDialog& Dialog, QStringList& Files)>;
TOpenDialogHook SetOpenDialogHook(TOpenDialogHook Hook);
using TLog = std::function<void(const QString&)>;

// An import's first lines: the date and time, then an empty line.
void LogImportHeader(const TLog& Log);
// Reads the workbook FileName into Xls (created when null) and calls Read,
// which gives false when a part of the workbook could not be taken. Log
// receives the header lines (date and time, with LogHeader), the file name,
// for a workbook that could not be opened or read (a user's cancel raised
// by Read included) the failure and its reason, and the end line. Any
// failure makes the result false and sets ErrorsOccurred, which, with
// WithDialog, the box ErrorSummary reports at the end; then ErrorsOccurred
// is cleared and Xls freed.
bool ImportWorkbook(std::unique_ptr<TExcelFile>& Xls, const QString& FileName, bool LogHeader,
                    const std::function<void(const QString&)>& Log, bool& ErrorsOccurred,
                    bool WithDialog, const QString& ErrorSummary,
                    const std::function<bool()>& Read);
// Lets the user choose a file with SaveDialog (FileName, made a valid file
// name and returned so, is proposed), saves the workbook there and offers to
// open it. A failed save is shown and the dialog opens again; false only when
// the user cancels.
bool SaveToExcel(const TExcelFile& Xls, QFileDialog& SaveDialog, QString& FileName);

// Runs the save dialog: receives the proposed name, gives the chosen file
// name; false for cancel. Tests set one; without one the dialog is shown.
using TSaveDialogHook = std::function<bool(QFileDialog& Dialog, QString& FileName)>;
// Opens a saved file with the program the desktop has for its type.
using TOpenFileHook = std::function<void(const QString& FileName)>;
// Each returns the hook set before.
TSaveDialogHook SetSaveDialogHook(TSaveDialogHook Hook);
TOpenFileHook SetOpenFileHook(TOpenFileHook Hook);

// ---- The series-block workbooks of the device exchange data ----
// A series block: a row "Series" in column 1, the series' column numbers and
// names and values below it, then its sections, each a label row, number and
// name rows and the rows of values.

// The layout of a column map: "FieldName" (text of 30) and "Column".
const TFieldDefs& ColumnMapLayout();
// The column map ("FieldName" → "Column") of the sections in order, each
// numbered from 1; a map that has rows stays as it is.
void FillColumnMap(TClientDataSet* Map, std::initializer_list<const QStringList*> Sections);
// Lets waiting events run; once Stopp is set or the progress window was
// cancelled, sets Stopp and raises EAbort.
void CheckImportCancel(bool& Stopp);
// The progress window with its cancel button, reset (WithBar: with the bar)
// under Caption and shown.
// Cancelable false: without the cancel button.
FormProgressLink::IProgress& ShowCancelableProgress(bool WithBar, const QString& Caption,
                                                    bool Cancelable = true);
// Every series block of every sheet of Xls, under the progress window:
// AddSeries(row of the values, OverwriteAll) gives the series' number, or -1
// to pass the block over with the result false; ReadSections(row of "Series",
// number, result) reads the block's sections and gives the row after them
// (-1: the next row). A cancel is logged, shown and raised again.
bool ReadSeriesBlocks(TExcelFile& Xls, const QString& SeriesLabel,
                      const std::function<QString(int32_t Row, int32_t Column)>& Cell,
                      const std::function<int32_t(int32_t Row, bool& OverwriteAll)>& AddSeries,
                      const std::function<int32_t(int32_t Row, int32_t Id, bool& Result)>& ReadSections,
                      const std::function<void()>& CheckCancel, const TLog& Log);
// A series read before: asks Question (unless OverwriteAll) and logs the
// answer; false keeps the stored series. "Abbrechen" sets Stopp and raises EAbort.
bool ConfirmOverwrite(const QString& Question, bool& OverwriteAll, bool& Stopp, const TLog& Log);
// The answer to the overwrite question of a series read before.
enum class TOverwriteAnswer { Overwrite, Keep, Cancel };
// Asks Question unless OverwriteAll ("Alle" sets it) and logs an answer to
// overwrite or to keep; what a cancel does is the caller's.
TOverwriteAnswer AskOverwrite(const QString& Question, bool& OverwriteAll, const TLog& Log);
// A row that could not be stored: cancelled, E logged, ErrorsOccurred set.
void CancelRow(TClientDataSet* To, const Exception& E, const TLog& Log, bool& ErrorsOccurred);
// A row a copy from a database could not store: CancelRow, and one more
// refused row counted in Refused.
void RefuseRow(TClientDataSet* To, const Exception& E, const TLog& Log, bool& ErrorsOccurred,
               int32_t& Refused);
// An imported row's "Flag" ("F" in maker mode, else "U") and "Modified"
// (today), then posted.
void StampAndPost(TClientDataSet* To, bool ParKelvo);

// The export's start (wait cursor, header lines) and end (end lines, cursor
// back, Progress closed).
void StartExportLog(const TLog& Log);
void EndExportLog(const TLog& Log, FormProgressLink::IProgress& Progress);
// A cell format of the fill colour Fill (cNoColor: none) and text colour Text.
int32_t AddCellFormat(TExcelFile& Xls, uint32_t Fill, uint32_t Text);
// The formats of the block label, the section labels and the column numbers,
// added in this order.
struct TBlockFormats {
    int32_t SeriesLabel, SectionLabel, Numbers;
};
TBlockFormats AddBlockFormats(TExcelFile& Xls);
// A label in column 1 of Row, the row formatted up to LastColumn.
void WriteLabel(TExcelFile& Xls, int32_t Row, const QString& Text, int32_t Format,
                int32_t LastColumn);
// A section head: the label, the column numbers and Names (WithoutSer: with
// "Ser" taken out) in the two rows below.
void WriteSectionHeader(TExcelFile& Xls, int32_t Row, const QString& Label,
                        const QStringList& Names, int32_t LabelFormat, int32_t NumberFormat,
                        int32_t LastColumn, bool WithoutSer = false);
// The fields Names of the current record of From in Row, column after column.
void WriteValues(TExcelFile& Xls, int32_t Row, const QStringList& Names, TClientDataSet& From);
// One series exported: the progress advanced; true when it was cancelled.
bool StepExport(FormProgressLink::IProgress& Progress, int& Done, int Count);
// The workbook saved where the user chooses (FileName proposed).
void SaveExportWorkbook(const TExcelFile& Xls, QString& FileName);

// ---- The copy of another database's series into the exchange data ----

// The highest value of the integer field Field over every row, whatever the
// table's filter, row and order (0 when empty).
int32_t MaxOf(TClientDataSet& Table, const QString& Field);
// Deletes every row whose integer field Field is Value, filter aside.
void DeleteRowsWhere(TClientDataSet* Table, const QString& Field, int32_t Value);
// Deletes every row of the series SeriesID ("SeriesID"), filter aside.
void DeleteRowsOfSeries(TClientDataSet* Table, int32_t SeriesID);
// A folder's exchange file that could not be read: E shown and logged, and
// every table of Tables that is not open created empty.
void ReportLoadFailure(const Exception& E, std::initializer_list<TClientDataSet*> Tables,
                       const TLog& Log);
// One copy from a database: the header lines, Read (a cancel raised as
// EAbort gives false), then the end lines; ErrorsOccurred is cleared at the end.
bool CopyFromDatabase(const TLog& Log, bool& ErrorsOccurred, const std::function<bool()>& Read);
// The overwrite question of a copy: false keeps the series read before;
// "Abbrechen" is logged and raised as EAbort.
bool ConfirmOverwriteOnCopy(const QString& Question, bool& OverwriteAll, const TLog& Log);
// One series of a copy begun: the progress set to Fraction; true (and Stopp
// set) once Stopp was set or the progress window was cancelled.
bool CopyStepCanceled(FormProgressLink::IProgress& Progress, Extended Fraction, bool& Stopp);

// The source's series table during a copy: only the series of a
// manufacturer id above 0; afterwards every negative manufacturer id (a
// series kept out of the copy) is made positive again and the filter is as
// before.
class TCopiedSeriesFilter {
public:
    explicit TCopiedSeriesFilter(TClientDataSet* Series);
    ~TCopiedSeriesFilter();
    TCopiedSeriesFilter(const TCopiedSeriesFilter&) = delete;
    TCopiedSeriesFilter& operator=(const TCopiedSeriesFilter&) = delete;

private:
    TClientDataSet* fSeries;
    QString fFilter;
    bool fFiltered;
};

} // namespace DBProcs
