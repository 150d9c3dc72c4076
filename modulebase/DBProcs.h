// Shared routines of the importers and exporters that move table data
// through spreadsheet workbooks: choosing the workbooks to read, one
// workbook's import with its log lines, one cell into one field and one
// field into one cell, and saving a workbook where the user chooses.
#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <memory>

class QFileDialog;
class TClientDataSet;
class TExcelFile;
class TField;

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
// Runs the open dialog of GetExcelFiles: fills the chosen files, false for
// cancel. Tests set one; without one the dialog is shown.
using TOpenDialogHook = std::function<bool(QFileDialog& Dialog, QStringList& Files)>;
TOpenDialogHook SetOpenDialogHook(TOpenDialogHook Hook);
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

} // namespace DBProcs
