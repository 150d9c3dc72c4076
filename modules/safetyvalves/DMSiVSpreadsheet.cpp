// The safety-valve exchange data in spreadsheet workbooks: series blocks
// ("Series", "Materials", "Valves") read from every sheet into the exchange
// tables, and the exchange tables written back in the same layout.
#include "modules/safetyvalves/DMSiV.h"

#include "base/controls/YRKExtCtrlsDataSet.h"
#include "base/declarations/BasicDecl.h"
#include "base/declarations/FQCaptions.h"
#include "base/forms/FormProgressLink.h"
#include "base/forms/YRKComCtrls.h"
#include "base/rtl/DBClient.h"
#include "base/rtl/DateUtils.h"
#include "base/rtl/Exceptions.h"
#include "core/database/DBScopes.h"
#include "core/database/ExcelFile.h"
#include "modulebase/DBProcs.h"

#include <QApplication>
#include <QCoreApplication>
#include <QCursor>
#include <QDateTime>
#include <QFileDialog>
#include <QScopeGuard>

#include <utility>

using namespace BasicDecl;
using YRKComCtrls::YRKMessageDlg;

namespace {

// The three labels are both what the export writes into column 1 and what the import looks for
// there. They are compared exactly, case included, so a changed text would leave workbooks written
// before it without recognisable sections.
const QString cSeries = QStringLiteral("Series");
const QString cMaterials = QStringLiteral("Materials");
const QString cValves = QStringLiteral("Valves");

// Builds the eleven names of a sampled curve by appending 0, 10, ... 100 to Name: for "HGas" and i
// = 3 the result is HGas30.
QStringList PointNames(const char* Name) {
    QStringList names;
    for (int i = 0; i <= 10; ++i)
        names << QStringLiteral("%1%2").arg(QLatin1String(Name)).arg(i * 10);
    return names;
}

// The column map: the series, materials and valves sections in column order.
const QStringList& SeriesColumns() {
    // The position in the list is the column in the sheet. AddSeries reads manufacturer and series
    // directly from columns 1 and 2, so these two names must stay in front.
    static const QStringList c{
        "ManufacturerName", "SeriesName", "StandardID",   "CharIDLiq",       "CharIDGas",
        "SaturatedSteam",   "OverheatedSteam", "Liquid",  "Gas",             "Water",
        "Corrosive",        "HotWater",   "HeatTransfer", "Info",            "InfoE",
        "Type",             "CleanService", "EnglishLink", "GermanLink",     "Connection",
        "API526",           "Bellows"};
    return c;
}
const QStringList& MaterialColumns() {
    // The spelling differs from the TMin and TMax that AddMat asks for. They still meet because
    // ReadColumns and ColumnOfField both fold case.
    static const QStringList c{"Material", "tmin", "tmax"};
    return c;
}
const QStringList& ValveColumns() {
    // Built once, on the first call. The count matters to the export: 14 single values, twice 1 +
    // 11 for the h_D0 curves, twice 2 + 11 for the pa0_p0 curves and 3 closing texts make 67
    // columns.
    static const QStringList c = [] {
        QStringList v{"TypeNo",     "DN1",        "DN2", "PN1",    "PN2",
                      "AlphaWLiq",  "AlphaWGas",  "k_Liq_ASME", "k_Gas_ASME", "A0",
                      "pMin",       "pMax",       "pa0_p0",     "API526Orifice"};
        v << QStringLiteral("h_D0Gas") << PointNames("HGas");
        v << QStringLiteral("h_D0Liq") << PointNames("HLiq");
        v << QStringLiteral("pa0_p0_Min_Gas") << QStringLiteral("pa0_p0_Gas") << PointNames("AGas");
        v << QStringLiteral("pa0_p0_Min_Liq") << QStringLiteral("pa0_p0_Liq") << PointNames("ALiq");
        v << QStringLiteral("GUID") << QStringLiteral("Ref1") << QStringLiteral("Ref2");
        return v;
    }();
    return c;
}

// The length of ValveColumns, the widest of the three sections. A name added to or removed from
// that list changes this number too, and shifts the colour bands of the export.
constexpr int32_t cLastColumn = 67;

bool Is(const QString& Field, const char* Name) {
    return Field.compare(QLatin1String(Name), Qt::CaseInsensitive) == 0;
}

} // namespace

// The hook is handed on to DBProcs, which also runs the dialog for GetExcelFiles; this class keeps
// no copy.
TDataModuleSiV::TOpenDialogHook TDataModuleSiV::SetOpenDialogHook(TOpenDialogHook Hook) {
    return DBProcs::SetOpenDialogHook(std::move(Hook));
}

void TDataModuleSiV::FillFields() {
    DBProcs::FillColumnMap(CDSFields, {&SeriesColumns(), &MaterialColumns(), &ValveColumns()});
}

// Needs CDSFields filled, so FillFields comes first. The walk uses a cloned cursor and leaves the
// record position of CDSFields alone. Entries without a column are skipped, so their fields count
// as unmapped.
void TDataModuleSiV::ReadColumns() {
    fColumns.clear();
    TClientDataSet view;
    view.CloneCursor(CDSFields, true);
    const TField* name = view.FieldByName(QStringLiteral("FieldName"));
    const TField* column = view.FieldByName(QStringLiteral("Column"));
    for (view.First(); !view.Eof(); view.Next()) {
        const QString key = name->AsString().toCaseFolded();
        if (!column->IsNull() && !fColumns.contains(key)) fColumns.insert(key, column->AsInteger());
    }
}

// Gives -1 for a field that the workbook layout does not contain.
int32_t TDataModuleSiV::ColumnOfField(const TField* Field) const {
    return fColumns.value(Field->FieldName().toCaseFolded(), -1);
}

// Blanks around a cell are cut off, so a cell holding only blanks counts as empty and ends a list
// of rows just as a missing one does. Without a workbook the text is empty.
QString TDataModuleSiV::CellText(int32_t Row, int32_t Column) const {
    return aXls ? aXls->GetStringFromCell(Row, Column).trimmed() : QString();
}

QStringList TDataModuleSiV::GetExcelFiles() {
    return DBProcs::GetExcelFiles(rsExcelTabelleauswaehlen());
}

// ---- Import ----

void TDataModuleSiV::CheckCancel() {
    DBProcs::CheckImportCancel(fStopp);
}

// DBProcs gets aXls by reference and calls ReadSeriesFromExcel back for the contents. That method
// dereferences aXls and therefore must not be called without an open workbook.
bool TDataModuleSiV::ImportValveSeriesFromFlexcel(QString& strFileName, bool LogHeader) {
    return DBProcs::ImportWorkbook(
        aXls, strFileName, LogHeader, [this](const QString& Line) { AddToLogFile(Line); },
        bErrorsOcc, FWithDialog, rsErrorReadDataV(), [this] { return ReadSeriesFromExcel(); });
}

bool TDataModuleSiV::ReadSeriesFromExcel() {
    // Import and export share this flag, so a cancel left from an earlier run has to be cleared
    // before the first check.
    fStopp = false;
    FillFields();
    ReadColumns();
    // A section is looked for up to 100 rows down, but never beyond the next
    // block: a series without materials must not take the materials and
    // valves of the series after it.
    const auto find = [this](int32_t From, const QString& Label,
                             std::initializer_list<QString> Stops) {
        // Returns the row of the label or -1. The row From is compared with the label only; stop
        // labels count from the next row on. With From = 5 the search covers rows 5 to 105.
        for (int32_t r = From; r <= From + 100; ++r) {
            const QString text = CellText(r, 1);
            if (text == Label) return r;
            if (r > From)
                for (const QString& stop : Stops)
                    if (text == stop) return -1;
        }
        return -1;
    };
    // The sections in their order: the materials, then the valves.
    const auto readSections = [&](int32_t row, int32_t id, bool& result) {
        // An overwritten series keeps its SeriesID, so its former valves go first; otherwise the
        // rows of the sheet would be added to them.
        DBProcs::DeleteRowsOfSeries(CDSValves, id);
        CheckCancel();
        // r marks how far the block has been read. Without a materials section it stays at row +
        // 1, and the search for the valves starts there.
        int32_t r = row + 1;
        const int32_t materials = find(r, cMaterials, {cValves, cSeries});
        if (materials > 0) {
            // Data begins three rows below the label, matching the export. A label in row 6 puts
            // the first material in row 9; with two materials the loop ends at the empty row 11,
            // from where the valves are searched.
            for (r = materials + 3; !CellText(r, 1).isEmpty(); ++r)
                AddMat(id, r);
        }
        CheckCancel();
        const int32_t valves = find(r, cValves, {cSeries});
        int count = 0;
        if (valves > 0) {
            // Column 2 (DN1) decides where the list ends, not column 1: a valve without TypeNo is
            // still read, while a row without DN1 closes the section.
            for (r = valves + 3; !CellText(r, 2).isEmpty(); ++r) {
                CheckCancel();
                // A refused valve makes the result false but does not end the loop; the valves
                // below it are still read, and count holds the accepted ones only.
                if (AddValve(id, r) == -1)
                    result = false;
                else
                    ++count;
            }
        }
        AddToLogFile(rsNumReadV(count));
        return r;
    };
    // AddSeries supplies the identifier that readSections files its rows under. OverwriteAll
    // travels by reference, so an answer given for one series can hold for the following ones.
    return DBProcs::ReadSeriesBlocks(
        *aXls, cSeries, [this](int32_t Row, int32_t Column) { return CellText(Row, Column); },
        [this](int32_t Row, bool& OverwriteAll) { return AddSeries(Row, OverwriteAll); },
        readSections, [this] { CheckCancel(); }, [this](const QString& Line) { AddToLogFile(Line); });
}

int32_t TDataModuleSiV::AddSeries(int32_t Row, bool& OverwriteAll) {
    TClientDataSet* to = CDSSeries;
    const QString series = CellText(Row, 2);
    if (series.isEmpty()) return -1;
    const QString manufacturer = CellText(Row, 1).toUpper().trimmed();
    const QString text = rsImportSeriesV(manufacturer + QStringLiteral(": ") + series);
    const DBProcs::TLog log = [this](const QString& Line) { AddToLogFile(Line); };
    FormProgressLink::Progress().SetCaption(text);
    AddToLogFile(text);

    // Series name and manufacturer together identify a series, case aside. A match is edited in
    // place and keeps its SeriesID; anything else is appended with a new one.
    if (to->Locate(QStringLiteral("SeriesName;ManufacturerName"),
                   QVariantList{series, manufacturer}, {loCaseInsensitive})) {
        AddToLogFile(rsSeriesAlreadyReadV());
        // Asked before Edit, so a refusal leaves the stored row untouched and not in edit state.
        if (!DBProcs::ConfirmOverwrite(rsOverwriteQueryV(series), OverwriteAll, fStopp, log))
            return -1;
        to->Edit();
    } else {
        to->Append();
        to->FieldByName(QStringLiteral("SeriesID"))->SetAsInteger(NextSeriesID());
    }
    try {
        // Relies on the fixed field order of the table: fields ahead of ManufacturerName are not
        // read from the sheet, all from there on are.
        const int first = to->FieldByName(QStringLiteral("ManufacturerName"))->Index();
        for (int i = first; i < to->FieldCount(); ++i)
            DBProcs::ImportFieldValue(*aXls, to->Fields(i), Row, ColumnOfField(to->Fields(i)),
                                      CDSFields,
                                      QStringLiteral("ManufacturerName"), QStringLiteral("Info"),
                                      QStringLiteral("InfoE"), FLogStringList, bErrorsOcc);
        to->Post();
    } catch (const Exception& e) {
        // One series that cannot be posted is dropped and reported as -1 instead of ending the
        // whole import with an exception.
        DBProcs::CancelRow(to, e, log, bErrorsOcc);
        return -1;
    }
    return to->FieldByName(QStringLiteral("SeriesID"))->AsInteger();
}

bool TDataModuleSiV::AddMat(int32_t SeriesID, int32_t Row) {
    TClientDataSet* to = CDSMatCross;
    const DBProcs::TLog log = [this](const QString& Line) { AddToLogFile(Line); };
    const QString name = CellText(Row, 1);
    to->Append();
    try {
        to->FieldByName(QStringLiteral("SeriesID"))->SetAsInteger(SeriesID);
        // The identifier follows the name, so the same material in two series gets the same
        // MaterialID. If the largest one is 7, a name not yet known gets 8.
        to->FieldByName(QStringLiteral("MaterialID"))->SetAsInteger(MaterialIDFor(name));
        for (const char* n : {"Material", "TMin", "TMax"})
            DBProcs::ImportFieldValue(*aXls, to->FieldByName(QLatin1String(n)), Row,
                                      ColumnOfField(to->FieldByName(QLatin1String(n))), CDSFields,
                                      QString(), QString(), QString(), FLogStringList, bErrorsOcc);
        to->Post();
    } catch (const Exception& e) {
        DBProcs::CancelRow(to, e, log, bErrorsOcc);
        return false;
    }
    return true;
}

// Appends one valve of the series from row Row and returns its new ValveID, or -1 when the row was
// refused. Both identifiers are set before the cells are read.
int32_t TDataModuleSiV::AddValve(int32_t SeriesID, int32_t Row) {
    TClientDataSet* to = CDSValves;
    const DBProcs::TLog log = [this](const QString& Line) { AddToLogFile(Line); };
    to->Append();
    try {
        to->FieldByName(QStringLiteral("ValveID"))->SetAsInteger(NextValveID());
        to->FieldByName(QStringLiteral("SeriesID"))->SetAsInteger(SeriesID);
        for (int i = 0; i < to->FieldCount(); ++i) {
            TField* f = to->Fields(i);
            const QString& n = f->FieldName();
            // The sheet has no column for these four: the identifiers were set above and must not
            // be overwritten, and Flag and Modified do not come from the workbook.
            if (Is(n, "ValveID") || Is(n, "SeriesID") || Is(n, "Flag") || Is(n, "Modified"))
                continue;
            DBProcs::ImportFieldValue(*aXls, f, Row, ColumnOfField(f), CDSFields, QString(), QString(),
                                      QString(), FLogStringList, bErrorsOcc);
        }
        // Lets waiting user input, such as a click on cancel, be handled between valves. The new
        // row is still unposted here, so code run by these events must not move CDSValves.
        QCoreApplication::processEvents();
        DBProcs::StampAndPost(to, FParKelvo);
    } catch (const Exception& e) {
        DBProcs::CancelRow(to, e, log, bErrorsOcc);
        return -1;
    }
    return to->FieldByName(QStringLiteral("ValveID"))->AsInteger();
}

// ---- Export ----

void TDataModuleSiV::ExportToFlexcel() {
    TClientDataSet* series = CDSSeries;
    // Leaves before a new workbook is created, so the one of the previous export stays in aXls.
    if (!series->Active() || series->RecordCount() == 0) return;
    FillFields();
    QCoreApplication::processEvents();
    QString fileName;
    {
        const DBProcs::TLog log = [this](const QString& Line) { AddToLogFile(Line); };
        DBProcs::StartExportLog(log);
        // The loop below replaces the filters of both detail tables and does not reset them
        // itself; these objects live until the inner block closes, which is before the save step.
        DBScopes::TFilterKeep keepValves(CDSValves);
        DBScopes::TFilterKeep keepMat(CDSMatCross);

        // Taken from the current row, hence read before the loop moves the cursor. The suggested
        // name is the manufacturer, or manufacturer and series for a single series; otherwise it
        // stays empty.
        const QString man = series->FieldByName(QStringLiteral("ManufacturerName"))->AsString();
        if (FExportManufacturer)
            fileName = man;
        else if (series->RecordCount() == 1)
            fileName =
                man + u' ' + series->FieldByName(QStringLiteral("SeriesName"))->AsString();

        aXls = std::make_unique<TExcelFile>();
        TExcelFile& xls = *aXls;
        constexpr uint32_t black = 0x000000;
        const DBProcs::TBlockFormats formats = DBProcs::AddBlockFormats(xls);
        const auto format = [&xls](uint32_t Fill, uint32_t Text) {
            return DBProcs::AddCellFormat(xls, Fill, Text);
        };
        struct TBand {
            int32_t First, Last, Format;
        };
        // Column ranges, counted from 1, of the four curve groups in ValveColumns: 15 to 26 is
        // h_D0Gas with its 11 points, 39 to 51 the two pa0_p0 gas values with theirs. The formats
        // are created once and reused for each valve row.
        const TBand bands[] = {{15, 26, format(0xFCE4D6, black)},
                               {27, 38, format(0xFFF2CC, black)},
                               {39, 51, format(0xE2EFDA, black)},
                               {52, 64, format(0xF2F2F2, black)}};

        FormProgressLink::IProgress& progress = FormProgressLink::Progress();
        // Runs on every way out of the block, including a cancel or an exception, so log and
        // progress are closed before the workbook is saved.
        const auto end = qScopeGuard([&] { DBProcs::EndExportLog(log, progress); });
        const auto header = [&](int32_t Row, const QString& Label, const QStringList& Names,
                                int32_t LabelFormat) {
            DBProcs::WriteSectionHeader(xls, Row, Label, Names, LabelFormat, formats.Numbers,
                                        cLastColumn);
        };
        const auto values = [&](int32_t Row, const QStringList& Names, TClientDataSet* From) {
            DBProcs::WriteValues(xls, Row, Names, *From);
        };
        const auto filter = [](TClientDataSet* Table, const QString& Text) {
            Table->SetFilter(Text);
            Table->SetFiltered(true);
        };

        try {
            filter(CDSValves, QStringLiteral("SeriesID=0"));
            filter(CDSMatCross, QStringLiteral("SeriesID=0"));
            fStopp = false;
            DBProcs::ShowCancelableProgress(true, rsExcelExport());
            const int count = series->RecordCount();
            int done = 0;
            int32_t g = 1;
            // The loop moves CDSSeries itself, not a clone, so the user's row is remembered and
            // sought again afterwards.
            const TBookmark at = series->GetBookmark();
            for (series->First(); !series->Eof() && !fStopp; series->Next()) {
                const QString text = rsExportSeriesV(
                    series->FieldByName(QStringLiteral("ManufacturerName"))->AsString() +
                    QStringLiteral(": ") +
                    series->FieldByName(QStringLiteral("SeriesName"))->AsString());
                progress.SetCaption(text);
                AddToLogFile(text);
                const QString id = QString::number(
                    series->FieldByName(QStringLiteral("SeriesID"))->AsInteger());
                // Narrows both detail tables to the current series; the record counts and loops
                // below rely on it.
                filter(CDSValves, QStringLiteral("SeriesID=") + id);
                filter(CDSMatCross, QStringLiteral("SeriesID=") + id);
                header(g, cSeries, SeriesColumns(), formats.SeriesLabel);
                values(g + 3, SeriesColumns(), series);
                // The layout for g = 1: label in row 1, values in row 4, next section in row 6.
                // Two materials then fill rows 9 and 10, row 11 stays empty and the valves label
                // stands in row 12.
                int32_t r = g + 5;
                // A series without materials gets no such section. The import then meets the
                // valves label first and takes that as having none.
                if (CDSMatCross->RecordCount() > 0) {
                    header(r, cMaterials, MaterialColumns(), formats.SectionLabel);
                    r += 3;
                    for (CDSMatCross->First(); !CDSMatCross->Eof(); CDSMatCross->Next())
                        values(r++, MaterialColumns(), CDSMatCross);
                    ++r;
                }
                // Written even when the series has no valves; the import then finds the label and
                // reads zero rows.
                header(r, cValves, ValveColumns(), formats.SectionLabel);
                r += 3;
                for (CDSValves->First(); !CDSValves->Eof(); CDSValves->Next()) {
                    values(r, ValveColumns(), CDSValves);
                    for (const TBand& b : bands)
                        xls.SetCellFormat(r, b.First, b.Last, b.Format);
                    ++r;
                }
                // The next block below one empty row: the import reads
                // through one empty row in column 1, two end the sheet.
                g = r + 1;
                // A cancel takes effect only here, after the block is complete, so a cancelled
                // export does not end inside a series.
                if (DBProcs::StepExport(progress, done, count)) fStopp = true;
            }
            if (!at.IsNull() && series->BookmarkValid(at)) series->GotoBookmark(at);
        } catch (const Exception& e) {
            const QString text = rsExportErrorV(e.Message());
            AddToLogFile(text);
            YRKMessageDlg(text, mtInformation, {mbOK}, 0);
        }
    }
    // Also reached after a cancel or a reported error, with whatever was written until then. aXls
    // is kept afterwards for ExcelFile.
    DBProcs::SaveExportWorkbook(*aXls, fileName);
}
