/*
 * Shared helpers for moving database tables to and from Excel workbooks and for copying series out
 * of another database. An import runs inside ImportWorkbook, which opens the file and calls the
 * caller's reader; that reader can walk the sheets with ReadSeriesBlocks and fill single fields
 * with ImportFieldValue. An export writes labels, headers and values and ends in SaveToExcel.
 * Errors in single cells or rows are logged and flagged so that the run goes on, while a user's
 * cancel travels up as EAbort. The dialog hooks are process-wide state, and a hook that is set
 * takes the place of the real dialog.
 */
#include "modulebase/DBProcs.h"

#include "base/declarations/BasicDecl.h"
#include "base/declarations/FQCaptions.h"
#include "base/forms/FormProgressLink.h"
#include "base/forms/YRKComCtrls.h"
#include "base/rtl/DBClient.h"
#include "base/rtl/DateUtils.h"
#include "base/rtl/Exceptions.h"
#include "base/text/StrFuncFiles.h"
#include "core/database/DBScopes.h"
#include "core/database/ExcelFile.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDateTime>
#include <QDesktopServices>
#include <QFileDialog>
#include <QUrl>
#include <QScopeGuard>
#include <QVariantMap>

#include <algorithm>
#include <cstdlib>
#include <utility>

using namespace BasicDecl;
using YRKComCtrls::YRKMessageDlg;

namespace DBProcs {

namespace {

// Key of the dynamic property on the data set that holds the field tags as a map from field name
// to tag.
constexpr char cTagProperty[] = "FluvonFieldTags";

// A field the column map does not know.
class ERangeError : public Exception {
public:
    using Exception::Exception;
};

// The three hook holders return a reference to a local static, created on first use and empty
// until a setter fills it. An empty hook means that the real dialog or desktop call is used.
TSaveDialogHook& SaveHook() {
    static TSaveDialogHook hook;
    return hook;
}

TOpenFileHook& OpenHook() {
    static TOpenFileHook hook;
    return hook;
}

TOpenDialogHook& OpenDialogHook() {
    static TOpenDialogHook hook;
    return hook;
}

bool IsStringField(const TField* Field) {
    return Field->DataType() == ftString || Field->DataType() == ftWideString;
}

// An empty name matches no field, so a caller passes an empty string to switch off the special
// treatment of a column.
bool SameName(const TField* Field, const QString& Name) {
    return !Name.isEmpty() && Field->FieldName().compare(Name, Qt::CaseInsensitive) == 0;
}

int32_t ColumnOf(const TField* Field, TClientDataSet* ColumnMap) {
    if (ColumnMap && ColumnMap->Active()) {
        // A second cursor: the caller's position in the map stays.
        TClientDataSet view;
        view.CloneCursor(ColumnMap, true);
        const TField* name = view.FieldByName(QStringLiteral("FieldName"));
        const TField* column = view.FieldByName(QStringLiteral("Column"));
        // The first matching row with a filled column wins. A matching row whose column is null is
        // passed over, and -1 means not found.
        for (view.First(); !view.Eof(); view.Next())
            if (name->AsString().compare(Field->FieldName(), Qt::CaseInsensitive) == 0 &&
                !column->IsNull())
                return column->AsInteger();
    }
    return -1;
}

} // namespace

// Gives 0 for a field without data set as well as for one without a tag, so 0 cannot be told apart
// from "no tag".
int32_t FieldTag(const TField* Field) {
    if (!Field || !Field->DataSet()) return 0;
    return Field->DataSet()->property(cTagProperty).toMap().value(Field->FieldName()).toInt();
}

void SetFieldTag(TField* Field, int32_t Tag) {
    if (!Field || !Field->DataSet()) return;
    // The property hands out a copy of the map, so the changed map has to be written back below.
    // Tag 0 removes the entry, which FieldTag reads as 0 again.
    QVariantMap tags = Field->DataSet()->property(cTagProperty).toMap();
    if (Tag == 0)
        tags.remove(Field->FieldName());
    else
        tags.insert(Field->FieldName(), Tag);
    Field->DataSet()->setProperty(cTagProperty, tags);
}

// Reads one cell into one field and converts it by the field's type. The result is true when a
// cell was taken over; false covers an empty cell, a field type not handled here and an error.
// Only an error sets ErrorsOccurred, and the flag is never cleared here, so it can gather over
// many cells. The record must already be in edit or insert state.
bool ImportFieldValue(const TExcelFile& Xls, TField* Field, int32_t Row, int32_t Col,
                      TClientDataSet* ColumnMap, const QString& UpperField,
                      const QString& TextField1, const QString& TextField2, QStringList* Log,
                      bool& ErrorsOccurred) {
    int32_t column = Col;
    try {
        // -1 asks for the column to be looked up by field name. If that fails too, the error is
        // thrown here and logged below with column -1.
        if (column == -1) {
            column = ColumnOf(Field, ColumnMap);
            if (column == -1) throw ERangeError(rsFieldNotFound(Field->FieldName()));
        }
        const QString text = Xls.GetStringFromCell(Row, column);
        if (text.isEmpty()) {
            // An empty cell overwrites an earlier value with null; it does not leave the old one
            // standing.
            Field->Clear();
            return false;
        }
        const TFieldType type = Field->DataType();
        if (IsStringField(Field)) {
            QString value = text;
            if (SameName(Field, UpperField)) {
                value = text.toUpper().trimmed();
            } else if (SameName(Field, TextField1) || SameName(Field, TextField2)) {
                // The pair goes first so that a Windows line break becomes one space, not two.
                value.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
                value.replace(QLatin1Char('\r'), QLatin1Char(' '));
                value.replace(QLatin1Char('\n'), QLatin1Char(' '));
                value = value.trimmed();
            }
            // The field would cut a longer text: reported, not shortened unseen.
            if (Field->Size() > 0 && value.size() > Field->Size())
                throw EConvertError(
                    QStringLiteral("Der Text '%1' ist laenger als %2 Zeichen").arg(value).arg(Field->Size()));
            Field->SetAsString(value);
            return true;
        }
        if (type == ftFloat) {
            TCellValue value = Xls.GetCellValue(Row, column);
            // A formula cell is replaced by its result, so that the number test below looks at the
            // value and not at the formula.
            if (value.IsFormula()) value = value.AsFormula();
            double number = value.AsNumber();
            if (!value.IsNumber()) {
                // A number typed as text still counts; anything else is reported.
                bool ok = false;
                // This conversion uses the C locale whatever the system language: "1.5" is read as
                // 1.5, while "1,5" is refused.
                number = text.trimmed().toDouble(&ok);
                if (!ok)
                    throw EConvertError(QStringLiteral("'%1' ist keine gueltige Zahl").arg(text));
            }
            // Tag 1 marks a field whose cell holds the reciprocal: a cell value of 4 is stored as
            // 0.25.
            if (FieldTag(Field) == 1) {
                // No reciprocal of 0: reported rather than stored as infinite.
                if (number == 0)
                    throw EConvertError(QStringLiteral("Kehrwert von 0 nicht moeglich"));
                number = 1.0 / number;
            }
            Field->SetAsFloat(number);
            return true;
        }
        if (type == ftInteger || type == ftSmallint) {
            bool ok = false;
            // The whole text must be an integer: " 12 " gives 12, while "12.5" is refused and not
            // rounded.
            const int32_t number = text.trimmed().toInt(&ok, 10);
            if (!ok)
                throw EConvertError(
                    QStringLiteral("'%1' ist kein gueltiger ganzzahliger Wert").arg(text));
            Field->SetAsInteger(number);
            return true;
        }
        if (type == ftBoolean) {
            TCellValue value = Xls.GetCellValue(Row, column);
            if (value.IsFormula()) value = value.AsFormula();
            if (value.IsBoolean()) {
                Field->SetAsBoolean(value.AsBoolean());
                return true;
            }
            const QChar first = text.at(0).toUpper();
            if (QStringLiteral("TWYJ-1").contains(first))
                Field->SetAsBoolean(true);
            else if (QStringLiteral("FN0").contains(first))
                Field->SetAsBoolean(false);
            return true;
        }
        return false;
    } catch (const Exception& e) {
        // The error ends here and the caller goes on with the next cell. Log may be null, in which
        // case the flag is the only trace.
        ErrorsOccurred = true;
        if (Log) {
            Log->append(rsReadError(Xls.ActiveSheetName(), Row, column));
            Log->append(e.Message());
        }
        return false;
    }
}

void ExportFieldValue(TExcelFile& Xls, int32_t Row, int32_t Col, const TField* Field) {
    // A null value leaves the cell untouched, so it reads back as empty. A null pointer is
    // accepted as well, which WriteValues relies on.
    if (!Field || Field->IsNull()) return;
    switch (Field->DataType()) {
    case ftFloat:
    case ftInteger:
    case ftSmallint:
        // Integers also go out as floating-point numbers, since the three numeric types share one
        // kind of cell.
        Xls.SetCellValue(Row, Col, TCellValue::OfNumber(Field->AsFloat()));
        break;
    case ftBoolean:
        Xls.SetCellValue(Row, Col, TCellValue::OfBoolean(Field->AsBoolean()));
        break;
    default:
        Xls.SetCellValue(Row, Col, TCellValue::OfText(Field->AsString()));
    }
}

void PrepareExcelOpenDialog(QFileDialog& Dialog, bool Multi) {
    Dialog.setAcceptMode(QFileDialog::AcceptOpen);
    Dialog.setFileMode(Multi ? QFileDialog::ExistingFiles : QFileDialog::ExistingFile);
    // "Text(*.x)|*.x|…" as the name filters "Text (*.x)".
    const QStringList parts = FQCaptions::rsExcel07OpenDialogFilter().split(QLatin1Char('|'));
    QStringList filters;
    // Caption and pattern come in pairs, so the step is two; a last part without a partner is
    // dropped.
    for (int i = 0; i + 1 < parts.size(); i += 2)
        filters << QStringLiteral("%1 (%2)").arg(parts[i].section(QLatin1Char('('), 0, 0),
                                                 parts[i + 1]);
    Dialog.setNameFilters(filters);
}

void LogImportHeader(const TLog& Log) {
    // Date and time come from one reading of the clock, so they belong together even around
    // midnight.
    const TDateTime stamp = Rtl::QDateTimeToDateTime(QDateTime::currentDateTime());
    Log(rsImportHeader(Rtl::DateToStr(stamp), Rtl::FormatDateTime(QStringLiteral("tt"), stamp)));
    Log(QString());
}

QStringList GetExcelFiles(const QString& Title) {
    QFileDialog dialog(YRKComCtrls::DialogOwner(), Title);
    PrepareExcelOpenDialog(dialog, true);
    // The hook gets the prepared dialog and fills the list. Its refusal gives an empty list, as
    // does a cancelled dialog, so callers cannot tell the two apart.
    if (OpenDialogHook()) {
        QStringList files;
        if (!OpenDialogHook()(dialog, files)) return {};
        return files;
    }
    if (dialog.exec() != QDialog::Accepted) return {};
    return dialog.selectedFiles();
}

TOpenDialogHook SetOpenDialogHook(TOpenDialogHook Hook) {
    // Returns the hook that was set before, so that a caller can put it back later.
    return std::exchange(OpenDialogHook(), std::move(Hook));
}

// Runs one import from header to end line. Xls may come in empty and is then created; on return it
// has been released in either case. ErrorsOccurred is back to false by then, so the outcome is in
// the return value. When Read returns true although it flagged cell errors, the result stays true
// and the summary box is still shown.
bool ImportWorkbook(std::unique_ptr<TExcelFile>& Xls, const QString& FileName, bool LogHeader,
                    const std::function<void(const QString&)>& Log, bool& ErrorsOccurred,
                    bool WithDialog, const QString& ErrorSummary,
                    const std::function<bool()>& Read) {
    ErrorsOccurred = false;
    if (LogHeader) LogImportHeader(Log);
    Log(rsExcelFileName(FileName));
    Log(QString());
    bool result = true;
    // Runs on every way out, also when an exception not caught below passes through. The box needs
    // the flag, so the flag is cleared only afterwards.
    const auto end = qScopeGuard([&] {
        if (ErrorsOccurred && WithDialog)
            YRKMessageDlg(ErrorSummary, mtInformation, {mbOK}, 0);
        Log(rsEndImport());
        Log(QString());
        ErrorsOccurred = false;
        Xls.reset();
    });
    try {
        if (!Xls) Xls = std::make_unique<TExcelFile>();
        Xls->Open(FileName);
        if (!Read()) {
            ErrorsOccurred = true;
            result = false;
        }
    } catch (const Exception& e) {
        // A user's cancel ends here as well.
        ErrorsOccurred = true;
        Log(rsNoConnectExcel(FileName));
        Log(e.Message());
        result = false;
    }
    return result;
}

// Asks for a name until the file is saved or the user gives up. False means cancelled; a failed
// save shows a message and asks again. FileName is only cleaned up as a proposal, and the path
// finally chosen is not written back to it.
bool SaveToExcel(const TExcelFile& Xls, QFileDialog& SaveDialog, QString& FileName) {
    FileName = StrFunc::ValidFileName(FileName);
    for (;;) {
        // Each round starts again from the proposal, not from the name that failed.
        QString chosen = FileName;
        bool accepted = false;
        if (SaveHook()) {
            accepted = SaveHook()(SaveDialog, chosen);
        } else {
            SaveDialog.setAcceptMode(QFileDialog::AcceptSave);
            if (!FileName.isEmpty()) SaveDialog.selectFile(FileName);
            accepted = SaveDialog.exec() == QDialog::Accepted &&
                       !SaveDialog.selectedFiles().isEmpty();
            if (accepted) chosen = SaveDialog.selectedFiles().constFirst();
        }
        if (!accepted) return false;
        QString saved;
        try {
            saved = Xls.Save(chosen);
        } catch (const Exception&) {
            YRKMessageDlg(rsDateikonntenichtgespeichertwerden(), mtError, {mbOK}, 0);
            continue;
        }
        if (YRKMessageDlg(rsOpenXlsFile(), mtConfirmation, {mbYes, mbNo}, 0) == mrYes) {
            // Gets the path returned by Save, not the one chosen in the dialog.
            if (OpenHook())
                OpenHook()(saved);
            else
                QDesktopServices::openUrl(QUrl::fromLocalFile(saved));
        }
        return true;
    }
}

TSaveDialogHook SetSaveDialogHook(TSaveDialogHook Hook) {
    return std::exchange(SaveHook(), std::move(Hook));
}

TOpenFileHook SetOpenFileHook(TOpenFileHook Hook) {
    return std::exchange(OpenHook(), std::move(Hook));
}

// ---- The series-block workbooks ----

const TFieldDefs& ColumnMapLayout() {
    static const TFieldDefs defs = [] {
        TFieldDefs d;
        d.Add(QStringLiteral("FieldName"), ftString, 30);
        d.Add(QStringLiteral("Column"), ftInteger);
        return d;
    }();
    return defs;
}

// Numbers the fields of each section by their place in the list. A map that already has rows is
// left as it is, so repeated calls add nothing.
void FillColumnMap(TClientDataSet* Map, std::initializer_list<const QStringList*> Sections) {
    if (!Map->Active()) Map->CreateDataSet();
    if (Map->RecordCount() > 0) return;
    TField* name = Map->FieldByName(QStringLiteral("FieldName"));
    TField* column = Map->FieldByName(QStringLiteral("Column"));
    for (const QStringList* section : Sections) {
        // Counting restarts for each section: the sections {A, B} and {C} give A=1, B=2 and C=1.
        int c = 0;
        for (const QString& n : *section) {
            Map->Append();
            name->SetAsString(n);
            column->SetAsInteger(++c);
            Map->Post();
        }
    }
}

void CheckImportCancel(bool& Stopp) {
    // Handles waiting events first, otherwise a click on the cancel button would not be seen
    // during a long loop.
    QCoreApplication::processEvents();
    if (Stopp || FormProgressLink::Progress().Canceled()) {
        // Keeps the cancel in the caller's flag, so that later checks stop too, even after the
        // progress window was reset.
        Stopp = true;
        throw EAbort(rsTerminatedByUser());
    }
}

FormProgressLink::IProgress& ShowCancelableProgress(bool WithBar, const QString& Caption,
                                                    bool Cancelable) {
    FormProgressLink::IProgress& progress = FormProgressLink::Progress();
    progress.Reset(WithBar, Caption);
    progress.SetShowCancelButton(Cancelable);
    progress.Show();
    return progress;
}

// Walks through the sheets and looks in column 1 for the series label. AddSeries returns the id of
// the series, or -1 to have it skipped; ReadSections returns the row where the search goes on and
// may set the result to false. A skipped series makes the whole result false, but the remaining
// ones are still read.
bool ReadSeriesBlocks(TExcelFile& Xls, const QString& SeriesLabel,
                      const std::function<QString(int32_t Row, int32_t Column)>& Cell,
                      const std::function<int32_t(int32_t Row, bool& OverwriteAll)>& AddSeries,
                      const std::function<int32_t(int32_t Row, int32_t Id, bool& Result)>& ReadSections,
                      const std::function<void()>& CheckCancel, const TLog& Log) {
    FormProgressLink::IProgress& progress = ShowCancelableProgress(false, rsImportEinerExcelDatei());
    // Closes the progress window also when a cancel is thrown on.
    const auto close = qScopeGuard([&progress] { progress.Close(); });
    bool result = true;
    bool overwriteAll = false;
    try {
        for (int32_t sheet = 1; sheet <= Xls.SheetCount(); ++sheet) {
            Xls.SetActiveSheet(sheet);
            int32_t row = 1;
            // Two empty cells in a row in column 1 end the sheet; a single one is only a gap.
            while (!(Cell(row, 1).isEmpty() && Cell(row + 1, 1).isEmpty())) {
                if (Cell(row, 1) != SeriesLabel) {
                    ++row;
                    continue;
                }
                // The values stand three rows below the label, as WriteSectionHeader lays them
                // out: with the label in row 1, the column numbers are in row 2, the names in row
                // 3 and the values in row 4.
                const int32_t id = AddSeries(row + 3, overwriteAll);
                CheckCancel();
                if (id == -1) {
                    result = false;
                    ++row;
                    continue;
                }
                // Goes forward by at least one row, so the loop cannot hang when ReadSections
                // returns the row it was given.
                row = std::max(row + 1, ReadSections(row, id, result));
            }
        }
    } catch (const EAbort&) {
        Log(rsTerminatedByUser());
        YRKMessageDlg(rsTerminatedByUser(), mtError, {mbOK}, 0);
        // Thrown on so that the caller ends its import as well.
        throw;
    }
    return result;
}

// Once "all" was answered, OverwriteAll stays set and later calls overwrite without asking. Any
// answer other than yes, all or cancel keeps the existing data.
TOverwriteAnswer AskOverwrite(const QString& Question, bool& OverwriteAll, const TLog& Log) {
    if (!OverwriteAll) {
        switch (YRKMessageDlg(Question, mtConfirmation, {mbYes, mbNo, mbCancel, mbAll}, 0)) {
        case mrYes:
            break;
        case mrAll:
            OverwriteAll = true;
            break;
        case mrCancel:
            return TOverwriteAnswer::Cancel;
        default:
            Log(rsNotOverwritten());
            return TOverwriteAnswer::Keep;
        }
    }
    Log(rsOverwritten());
    return TOverwriteAnswer::Overwrite;
}

// Turns the cancel answer into EAbort and sets Stopp, so that the caller only has to tell
// overwrite from keep.
bool ConfirmOverwrite(const QString& Question, bool& OverwriteAll, bool& Stopp, const TLog& Log) {
    const TOverwriteAnswer answer = AskOverwrite(Question, OverwriteAll, Log);
    if (answer == TOverwriteAnswer::Cancel) {
        Stopp = true;
        throw EAbort(rsTerminatedByUser());
    }
    return answer == TOverwriteAnswer::Overwrite;
}

// Drops the record being edited and logs the reason, so that the import can go on with the next
// row.
void CancelRow(TClientDataSet* To, const Exception& E, const TLog& Log, bool& ErrorsOccurred) {
    To->Cancel();
    Log(rsFehlerPs(E.Message()));
    ErrorsOccurred = true;
}

void RefuseRow(TClientDataSet* To, const Exception& E, const TLog& Log, bool& ErrorsOccurred,
               int32_t& Refused) {
    CancelRow(To, E, Log, ErrorsOccurred);
    ++Refused;
}

// Completes the record being edited: To must be in edit or insert state, and Post ends that state.
// Modified gets today's date at midnight, without the time of day.
void StampAndPost(TClientDataSet* To, bool ParKelvo) {
    To->FieldByName(QStringLiteral("Flag"))
        ->SetAsString(ParKelvo ? QStringLiteral("F") : QStringLiteral("U"));
    To->FieldByName(QStringLiteral("Modified"))
        ->SetAsDateTime(Rtl::QDateTimeToDateTime(QDateTime(QDate::currentDate(), QTime())));
    To->Post();
}

// Sets the wait cursor, which Qt keeps on a stack; each call needs its EndExportLog, or the cursor
// stays.
void StartExportLog(const TLog& Log) {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const TDateTime stamp = Rtl::QDateTimeToDateTime(QDateTime::currentDateTime());
    Log(rsExportHeader(Rtl::DateToStr(stamp), Rtl::FormatDateTime(QStringLiteral("tt"), stamp)));
    Log(QString());
}

void EndExportLog(const TLog& Log, FormProgressLink::IProgress& Progress) {
    Log(rsEndExport());
    Log(QString());
    QApplication::restoreOverrideCursor();
    Progress.Close();
}

int32_t AddCellFormat(TExcelFile& Xls, uint32_t Fill, uint32_t Text) {
    TCellFormat f;
    // cNoColor leaves the pattern alone, so the cells get no fill and only the text colour is set.
    if (Fill != cNoColor) {
        f.Pattern = 1;
        f.FgColor = Fill;
    }
    f.Font.Color = Text;
    return Xls.AddFormat(f);
}

TBlockFormats AddBlockFormats(TExcelFile& Xls) {
    constexpr uint32_t blue = 0x4472C4, lightBlue = 0x8EA9DB, white = 0xFFFFFF;
    TBlockFormats f;
    f.SeriesLabel = AddCellFormat(Xls, blue, white);
    f.SectionLabel = AddCellFormat(Xls, lightBlue, white);
    f.Numbers = AddCellFormat(Xls, cNoColor, blue);
    return f;
}

void WriteLabel(TExcelFile& Xls, int32_t Row, const QString& Text, int32_t Format,
                int32_t LastColumn) {
    Xls.SetCellValue(Row, 1, TCellValue::OfText(Text));
    Xls.SetCellFormat(Row, 1, LastColumn, Format);
}

void WriteSectionHeader(TExcelFile& Xls, int32_t Row, const QString& Label,
                        const QStringList& Names, int32_t LabelFormat, int32_t NumberFormat,
                        int32_t LastColumn, bool WithoutSer) {
    // Lays out three rows: the label in Row, the column numbers from 1 in Row + 1 and the names in
    // Row + 2. Values therefore start at Row + 3, where ReadSeriesBlocks expects them.
    WriteLabel(Xls, Row, Label, LabelFormat, LastColumn);
    for (int c = 1; c <= Names.size(); ++c) {
        QString name = Names[c - 1];
        if (WithoutSer) name.remove(QStringLiteral("Ser"));
        Xls.SetCellValue(Row + 1, c, TCellValue::OfNumber(c));
        Xls.SetCellValue(Row + 2, c, TCellValue::OfText(name));
    }
    Xls.SetCellFormat(Row + 1, 1, LastColumn, NumberFormat);
}

void WriteValues(TExcelFile& Xls, int32_t Row, const QStringList& Names, TClientDataSet& From) {
    for (int c = 1; c <= Names.size(); ++c)
        ExportFieldValue(Xls, Row, c, From.FindField(Names[c - 1]));
}

bool StepExport(FormProgressLink::IProgress& Progress, int& Done, int Count) {
    // Counts the step first, so the bar shows finished work: with Done 0 and Count 4 the first
    // call gives 0.25 and the fourth 1. Count must not be 0.
    Progress.SetProgress(Extended(++Done) / Count);
    QCoreApplication::processEvents();
    return Progress.Canceled();
}

void SaveExportWorkbook(const TExcelFile& Xls, QString& FileName) {
    QFileDialog dialog(YRKComCtrls::DialogOwner());
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(QStringLiteral("xlsx"));
    dialog.setNameFilter(QStringLiteral("Excel-Datei (*.xlsx)"));
    SaveToExcel(Xls, dialog, FileName);
}

// ---- The copy of another database's series ----

int32_t MaxOf(TClientDataSet& Table, const QString& Field) {
    // A second cursor, so that the caller's row, order and filter stay.
    TClientDataSet view;
    view.CloneCursor(&Table, true);
    TField* f = view.FieldByName(Field);
    // Nulls are skipped, and an empty table gives 0. The values 3, null and 7 give 7.
    int32_t max = 0;
    for (view.First(); !view.Eof(); view.Next())
        if (!f->IsNull()) max = std::max(max, f->AsInteger());
    return max;
}

void DeleteRowsWhere(TClientDataSet* Table, const QString& Field, int32_t Value) {
    DBScopes::TFilterOff off(Table);
    TField* f = Table->FieldByName(Field);
    Table->First();
    while (!Table->Eof()) {
        if (!f->IsNull() && f->AsInteger() == Value)
            Table->Delete();
        else
            Table->Next();
    }
}

void DeleteRowsOfSeries(TClientDataSet* Table, int32_t SeriesID) {
    DeleteRowsWhere(Table, QStringLiteral("SeriesID"), SeriesID);
}

void ReportLoadFailure(const Exception& E, std::initializer_list<TClientDataSet*> Tables,
                       const TLog& Log) {
    const QString text = rsLoadDAFError(E.Message());
    YRKMessageDlg(text, mtError, {mbOK}, 0);
    Log(text);
    // Gives tables that are still closed an empty data set, so that code using them afterwards
    // finds them open.
    for (TClientDataSet* t : Tables)
        if (!t->Active()) t->CreateDataSet();
}

// Frames a copy with header and end line. Only the user's cancel becomes false here; any other
// exception passes on to the caller, after the guard has written the end line and cleared the
// flag.
bool CopyFromDatabase(const TLog& Log, bool& ErrorsOccurred, const std::function<bool()>& Read) {
    LogImportHeader(Log);
    const auto end = qScopeGuard([&] {
        Log(rsEndImport());
        Log(QString());
        ErrorsOccurred = false;
    });
    try {
        return Read();
    } catch (const EAbort&) {
        // The user's cancel in an overwrite question: logged, no box.
        return false;
    }
}

bool ConfirmOverwriteOnCopy(const QString& Question, bool& OverwriteAll, const TLog& Log) {
    const TOverwriteAnswer answer = AskOverwrite(Question, OverwriteAll, Log);
    if (answer == TOverwriteAnswer::Cancel) {
        Log(rsTerminatedByUser());
        throw EAbort();
    }
    return answer == TOverwriteAnswer::Overwrite;
}

// Returns true instead of throwing, so the caller has to leave its loop itself. Stopp stays set
// once the user has cancelled.
bool CopyStepCanceled(FormProgressLink::IProgress& Progress, Extended Fraction, bool& Stopp) {
    Progress.SetProgress(Fraction);
    QCoreApplication::processEvents();
    if (Stopp || Progress.Canceled()) {
        Stopp = true;
        return true;
    }
    return false;
}

// Shows only series with a positive ManufacturerID while the object lives. The former filter is
// remembered and put back at the end, so the table must outlive this object.
TCopiedSeriesFilter::TCopiedSeriesFilter(TClientDataSet* Series)
    : fSeries(Series), fFilter(Series->Filter()), fFiltered(Series->Filtered()) {
    fSeries->SetFilter(QStringLiteral("ManufacturerID>0"));
    fSeries->SetFiltered(true);
}

TCopiedSeriesFilter::~TCopiedSeriesFilter() {
    // The filter has to go first, since it hides exactly the negative rows that the loop is
    // looking for.
    fSeries->SetFiltered(false);
    TField* man = fSeries->FieldByName(QStringLiteral("ManufacturerID"));
    for (fSeries->First(); !fSeries->Eof(); fSeries->Next())
        if (!man->IsNull() && man->AsInteger() < 0) {
            fSeries->Edit();
            // Turns the marked numbers back: -12 becomes 12. Positive and null entries stay as
            // they are.
            man->SetAsInteger(std::abs(man->AsInteger()));
            fSeries->Post();
        }
    fSeries->SetFilter(fFilter);
    fSeries->SetFiltered(fFiltered);
}

} // namespace DBProcs
