// Shared routines of the importers and exporters that move table data
// through spreadsheet workbooks: one cell into one field, and saving a
// workbook where the user chooses.
#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>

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
