// The rupture-disc exchange data in spreadsheet workbooks: series blocks
// ("Series", "Manufacturing range", "Burst tolerance", "Rupture discs")
// read from every sheet into the exchange tables, and the exchange tables
// written back in the same layout.
#include "modules/rupturediscs/DMRuptureDiscsXls.h"

#include "base/declarations/BasicDecl.h"
#include "base/forms/FormProgressLink.h"
#include "base/forms/YRKComCtrls.h"
#include "base/rtl/DBClient.h"
#include "base/rtl/DateUtils.h"
#include "base/rtl/Exceptions.h"
#include "core/database/ExcelFile.h"
#include "modulebase/DBProcs.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDateTime>
#include <QFileDialog>
#include <QScopeGuard>

#include <algorithm>
#include <map>
#include <utility>

using namespace BasicDecl;
using YRKComCtrls::YRKMessageDlg;

namespace {

// Section labels, found in column 1. The export writes them and the import compares them exactly,
// case included, after trimming; a changed text here makes workbooks written earlier unreadable.
const QString cSeries = QStringLiteral("Series");
const QString cRanges = QStringLiteral("Manufacturing range");
const QString cTolerances = QStringLiteral("Burst tolerance");
const QString cDiscs = QStringLiteral("Rupture discs");

// The column map: the series and disc sections in column order.
const QStringList& SeriesColumns() {
    // The names that take a series value carry "Ser", so the two lists share no name and one map
    // can serve both: "OperatingRatio" finds the disc column, "OperatingRatioSer" the series
    // column. The spelling differs in case from the tables' fields (KRgSer here, KrGSer there), so
    // lookups have to ignore case.
    static const QStringList c{
        "Manufacturer",    "Caption",           "TypeID",          "StandardID",
        "PressureUnit",    "SizeUnit",          "TemperatureUnit", "EnglishDescription",
        "GermanDescription", "EnglishLink",     "GermanLink",      "Gas",
        "Liquid",          "VacuumResistant",   "Pulsating",       "NonFragmenting",
        "Sanitary",        "OperatingRatioSer", "KRgSer",          "KRlSer",
        "KDgSer",          "KDlSer"};
    return c;
}
const QStringList& DiscColumns() {
    // Size stands first on purpose: the import takes an empty first cell as the end of the disc
    // rows.
    static const QStringList c{"Size", "MNFA", "Material",       "tMax", "pMin", "pMax",
                               "OperatingRatio", "KRg", "KRl", "KDg",  "KDl",  "Type"};
    return c;
}

// Equals the number of names in SeriesColumns, the wider of the two sections; a column added there
// has to raise it too.
constexpr int32_t cLastColumn = 22;

bool Is(const QString& Field, const char* Name) {
    return Field.compare(QLatin1String(Name), Qt::CaseInsensitive) == 0;
}

} // namespace

void TDataModuleRuptureDiscsXls::FillFields() {
    DBProcs::FillColumnMap(CDSFields, {&SeriesColumns(), &DiscColumns()});
}

// Searches the map through a cursor of its own, so the position in CDSFields stays where it was.
// The first entry with this name, case ignored, and a column that is not null gives the result; -1
// when there is none.
int32_t TDataModuleRuptureDiscsXls::GetColumnOf(const QString& Name) {
    FillFields();
    TClientDataSet view;
    view.CloneCursor(CDSFields, true);
    const TField* name = view.FieldByName(QStringLiteral("FieldName"));
    const TField* column = view.FieldByName(QStringLiteral("Column"));
    for (view.First(); !view.Eof(); view.Next())
        if (name->AsString().compare(Name, Qt::CaseInsensitive) == 0 && !column->IsNull())
            return column->AsInteger();
    return -1;
}

// Trimmed, so a cell holding nothing but blanks counts as empty and ends a list just as an unused
// cell does. Without a workbook the result is empty as well.
QString TDataModuleRuptureDiscsXls::CellText(int32_t Row, int32_t Column) const {
    return aXls ? aXls->GetStringFromCell(Row, Column).trimmed() : QString();
}

QStringList TDataModuleRuptureDiscsXls::GetExcelFiles() {
    return DBProcs::GetExcelFiles(rsExcelTabelleauswaehlen());
}

// ---- Import ----

void TDataModuleRuptureDiscsXls::CheckCancel() {
    DBProcs::CheckImportCancel(fStopp);
}

// Hands ReadSeriesFromExcel over as a callback. That method dereferences aXls, so it needs the
// workbook in place and is not to be called before one is open.
bool TDataModuleRuptureDiscsXls::ImportValveSeriesFromFlexcel(QString& strFileName,
                                                              bool LogHeader) {
    return DBProcs::ImportWorkbook(
        aXls, strFileName, LogHeader, [this](const QString& Line) { AddToLogFile(Line); },
        bErrorsOcc, FWithDialog, rsErrorReadData(), [this] { return ReadSeriesFromExcel(); });
}

// Supplies the pieces for the walk over the blocks: how to read a cell, how to store the series
// row, and how to read the sections that belong to it. The sections hang on the identifier that
// AddSeriesFromExcel returns.
bool TDataModuleRuptureDiscsXls::ReadSeriesFromExcel() {
    // A cancel left over from an earlier run would otherwise stop this one.
    fStopp = false;
    FillFields();
    const auto isLabel = [](const QString& Text) {
        return Text == cSeries || Text == cRanges || Text == cTolerances || Text == cDiscs;
    };
    // The first row from From on, at most 100 rows down, whose column 1 is
    // one of Labels; -1 when none is, or the next block begins first.
    const auto find = [&](int32_t From, std::initializer_list<QString> Labels) {
        for (int32_t r = From; r <= From + 100; ++r) {
            const QString text = CellText(r, 1);
            for (const QString& l : Labels)
                if (text == l) return r;
            // The start row itself is exempt, so a search may begin on the "Series" row. Further
            // down that label means the block is over: with "Series" in row 20 and discs in row
            // 25, a search for discs from row 10 gives -1 rather than the discs of the next
            // series.
            if (r > From && text == cSeries) return -1;
        }
        return -1;
    };
    // The first row of a section below its label: over at most 5 empty rows.
    const auto firstRow = [&](int32_t Label) {
        // With the label in row 6 and row 7 empty the result is row 8. If five rows are empty it
        // is Label + 6 whether or not that one is filled, so callers test the cell again.
        int32_t r = Label + 1;
        for (int i = 0; i < 5 && CellText(r, 1).isEmpty(); ++i)
            ++r;
        return r;
    };
    // The sections in their order: ranges, tolerances, then the discs.
    const auto readSections = [&](int32_t row, int32_t id, bool& result) {
        // An overwritten series keeps its SeriesID, so its old discs, ranges and tolerances have
        // to go first or they would stand beside the ones read now.
        for (TClientDataSet* t : {DAFRDRuptureDisc, DAFRDDesignRange, DAFRDBurstTolerance})
            DBProcs::DeleteRowsOfSeries(t, id);
        // Ranges and tolerances may both be missing, so the search accepts whichever section comes
        // first and the code then asks which one it was.
        int32_t r = find(row, {cRanges, cTolerances, cDiscs});
        if (r > 0 && CellText(r, 1) == cRanges) {
            const int32_t first = firstRow(r);
            const QString text = CellText(first, 1);
            // In an empty section the first filled row is already the next label, which must not
            // be stored as a range.
            if (!text.isEmpty() && text != cTolerances && text != cDiscs)
                AddRangesFromExcel(id, first, false);
        }
        // The search starts on the row already found. If the block had no ranges and that row is
        // the tolerance or disc label, it matches at once.
        if (r > 0) r = find(r, {cTolerances, cDiscs});
        if (r > 0 && CellText(r, 1) == cTolerances) {
            const int32_t first = firstRow(r);
            const QString text = CellText(first, 1);
            if (!text.isEmpty() && text != cDiscs) AddRangesFromExcel(id, first, true);
        }
        if (r > 0) r = find(r, {cDiscs});
        // Without a "Rupture discs" label the block has no end to report, hence -1. Ranges and
        // tolerances read up to here remain stored.
        if (r < 0) return -1;
        int count = 0;
        // The first disc stands three rows below its label, the same distance the export leaves:
        // label in row 11, first disc in row 14. An empty first cell or a section label ends the
        // discs, so a disc without a first value also cuts off those below it.
        for (r += 3; !CellText(r, 1).isEmpty() && !isLabel(CellText(r, 1)); ++r) {
            CheckCancel();
            // A disc that fails makes the whole result false, but the following rows are still
            // read. The logged count covers just the stored ones.
            if (AddDiscFromExcel(id, r) == -1)
                result = false;
            else
                ++count;
        }
        AddToLogFile(rsNumReadRD(count));
        return r;
    };
    return DBProcs::ReadSeriesBlocks(
        *aXls, cSeries, [this](int32_t Row, int32_t Column) { return CellText(Row, Column); },
        [this](int32_t Row, bool& OverwriteAll) { return AddSeriesFromExcel(Row, OverwriteAll); },
        readSections, [this] { CheckCancel(); }, [this](const QString& Line) { AddToLogFile(Line); });
}

// Returns the SeriesID of the stored row, or -1 when the caption is empty, the overwrite is
// declined or the row cannot be posted. OverwriteAll is handed on by reference so that an answer
// can hold for later series.
int32_t TDataModuleRuptureDiscsXls::AddSeriesFromExcel(int32_t Row, bool& OverwriteAll) {
    TClientDataSet* to = DAFRDSeries;
    const QString caption = CellText(Row, GetColumnOf(QStringLiteral("Caption")));
    if (caption.isEmpty()) return -1;
    const QString manufacturer =
        CellText(Row, GetColumnOf(QStringLiteral("Manufacturer"))).toUpper().trimmed();
    const QString text = rsImportSeries(manufacturer + QStringLiteral(": ") + caption);
    const DBProcs::TLog log = [this](const QString& Line) { AddToLogFile(Line); };
    FormProgressLink::Progress().SetCaption(text);
    AddToLogFile(text);

    // Caption and manufacturer together identify a series, case ignored. A hit is edited in place
    // and keeps its SeriesID; otherwise the new row gets its identifier when it is posted.
    if (to->Locate(QStringLiteral("Caption;Manufacturer"), QVariantList{caption, manufacturer},
                   {loCaseInsensitive})) {
        AddToLogFile(rsSeriesAlreadyRead());
        if (!DBProcs::ConfirmOverwrite(rsOverwriteQuery(caption), OverwriteAll, fStopp, log))
            return -1;
        to->Edit();
    } else {
        to->Append();
    }
    try {
        // Starting at Manufacturer leaves out SeriesID, which stands before it in the layout and
        // is not a workbook value. A field placed after Manufacturer is read from the sheet
        // automatically.
        const int first = to->FieldByName(QStringLiteral("Manufacturer"))->Index();
        for (int i = first; i < to->FieldCount(); ++i)
            DBProcs::ImportFieldValue(*aXls, to->Fields(i), Row, -1, CDSFields,
                                      QStringLiteral("Manufacturer"),
                                      QStringLiteral("EnglishDescription"),
                                      QStringLiteral("GermanDescription"), FLogStringList,
                                      bErrorsOcc);
        to->Post();
    } catch (const Exception& e) {
        DBProcs::CancelRow(to, e, log, bErrorsOcc);
        return -1;
    }
    // Valid only after Post, since a new row has no SeriesID until the table's BeforePost has run.
    return to->FieldByName(QStringLiteral("SeriesID"))->AsInteger();
}

// A sheet row is one range or tolerance, and its cells are that row's conditions. With Row = 8,
// the cell in row 9, column 2 becomes number 2, condition 2. The texts are stored as they stand,
// without being parsed or converted.
void TDataModuleRuptureDiscsXls::AddRangesFromExcel(int32_t SeriesID, int32_t Row,
                                                    bool Tolerance) {
    TClientDataSet* to = Tolerance ? DAFRDBurstTolerance : DAFRDDesignRange;
    const QString no = Tolerance ? QStringLiteral("ToleranceNo") : QStringLiteral("RangeNo");
    const QString textField =
        Tolerance ? QStringLiteral("BurstTolerance") : QStringLiteral("DesignRange");
    const DBProcs::TLog log = [this](const QString& Line) { AddToLogFile(Line); };
    // Ranges end at the tolerance label as well as at the disc label; tolerances, which come later
    // in the block, end at the disc label.
    const auto stops = [Tolerance](const QString& Text) {
        return Text == cDiscs || (!Tolerance && Text == cTolerances);
    };
    // A section label ends the rows as an empty row would.
    for (int32_t s = Row; !CellText(s, 1).isEmpty() && !stops(CellText(s, 1)) &&
                          CellText(s, 1) != cSeries;
         ++s) {
        for (int32_t c = 1;; ++c) {
            const QString text = CellText(s, c);
            // The first empty cell ends the conditions of a row, so a gap hides whatever stands to
            // its right.
            if (text.isEmpty() || stops(text)) break;
            to->Append();
            try {
                to->FieldByName(QStringLiteral("SeriesID"))->SetAsInteger(SeriesID);
                to->FieldByName(no)->SetAsInteger(s - Row + 1);
                to->FieldByName(QStringLiteral("ConditionNo"))->SetAsInteger(c);
                to->FieldByName(textField)->SetAsString(text);
                to->Post();
            } catch (const Exception& e) {
                // One bad cell costs that condition alone. The numbers come from the cell's
                // position, so the later ones do not shift.
                DBProcs::CancelRow(to, e, log, bErrorsOcc);
            }
        }
    }
}

int32_t TDataModuleRuptureDiscsXls::AddDiscFromExcel(int32_t SeriesID, int32_t Row) {
    TClientDataSet* to = DAFRDRuptureDisc;
    const DBProcs::TLog log = [this](const QString& Line) { AddToLogFile(Line); };
    to->Append();
    try {
        to->FieldByName(QStringLiteral("SeriesID"))->SetAsInteger(SeriesID);
        // Size is the first field after RDID and SeriesID: the former is assigned on posting, the
        // latter was set above from the parameter.
        const int first = to->FieldByName(QStringLiteral("Size"))->Index();
        for (int i = first; i < to->FieldCount(); ++i) {
            TField* f = to->Fields(i);
            // These two have no column in the sheet, so they are kept out of the cell import.
            if (Is(f->FieldName(), "Flag") || Is(f->FieldName(), "Modified")) continue;
            DBProcs::ImportFieldValue(*aXls, f, Row, -1, CDSFields, QString(), QString(),
                                      QString(), FLogStringList, bErrorsOcc);
        }
        DBProcs::StampAndPost(to, FParKelvo);
    } catch (const Exception& e) {
        DBProcs::CancelRow(to, e, log, bErrorsOcc);
        return -1;
    }
    return to->FieldByName(QStringLiteral("RDID"))->AsInteger();
}

// ---- Export ----

void TDataModuleRuptureDiscsXls::ExportToFlexcel() {
    TClientDataSet* seriesTable = DAFRDSeries;
    // Leaves before a workbook is created, so an empty exchange brings up neither a progress
    // display nor a save.
    if (!seriesTable->Active() || seriesTable->RecordCount() == 0) return;
    FillFields();
    QCoreApplication::processEvents();
    QString fileName;
    {
        const DBProcs::TLog log = [this](const QString& Line) { AddToLogFile(Line); };
        DBProcs::StartExportLog(log);

        // Cursors of the export's own: the tables' order, filters and
        // positions stay as the editor has them.
        TClientDataSet series;
        series.CloneCursor(seriesTable, true);
        series.SetIndexFieldNames(QStringLiteral("SeriesID"));
        TClientDataSet discs, ranges, tolerances;
        discs.CloneCursor(DAFRDRuptureDisc, true);
        ranges.CloneCursor(DAFRDDesignRange, true);
        // The rows have to arrive by condition number, because the conditions are appended to
        // their row's list in the order read.
        ranges.SetIndexFieldNames(QStringLiteral("RangeNo;ConditionNo"));
        tolerances.CloneCursor(DAFRDBurstTolerance, true);
        tolerances.SetIndexFieldNames(QStringLiteral("ToleranceNo;ConditionNo"));

        series.First();
        const QString man = series.FieldByName(QStringLiteral("Manufacturer"))->AsString();
        // The manufacturer is that of the series with the lowest SeriesID. With several series and
        // no manufacturer export the proposed name stays empty.
        if (FExportManufacturer)
            fileName = man;
        else if (series.RecordCount() == 1)
            fileName = man + u' ' + series.FieldByName(QStringLiteral("Caption"))->AsString();

        // Replaces whatever workbook the member held. It is a member and not a local because the
        // save after this block still needs it.
        aXls = std::make_unique<TExcelFile>();
        TExcelFile& xls = *aXls;
        const DBProcs::TBlockFormats formats = DBProcs::AddBlockFormats(xls);

        FormProgressLink::IProgress& progress = FormProgressLink::Progress();
        // Bound to the inner block, so the log and progress are finished before the save begins,
        // also when an exception has been caught.
        const auto end = qScopeGuard([&] { DBProcs::EndExportLog(log, progress); });
        const auto label = [&](int32_t Row, const QString& Text, int32_t Format) {
            DBProcs::WriteLabel(xls, Row, Text, Format, cLastColumn);
        };
        // The series' names are written without "Ser", the discs' as they stand.
        const auto header = [&](int32_t Row, const QString& Label, const QStringList& Names,
                                int32_t LabelFormat, bool WithoutSer) {
            DBProcs::WriteSectionHeader(xls, Row, Label, Names, LabelFormat, formats.Numbers,
                                        cLastColumn, WithoutSer);
        };
        const auto values = [&](int32_t Row, const QStringList& Names, TClientDataSet& From) {
            DBProcs::WriteValues(xls, Row, Names, From);
        };
        // One row per number, its conditions in columns 1, 2, …; the row
        // after the last.
        const auto conditions = [&](int32_t Row, TClientDataSet& From, const char* No,
                                    const char* Text) {
            // The map sorts by number and closes gaps: ranges 1 and 3 land in successive rows,
            // conditions 1 and 3 in columns 1 and 2. The import needs this, since an empty cell
            // ends a row and an empty row ends the section.
            std::map<int32_t, QStringList> rows;
            TField* no = From.FieldByName(QLatin1String(No));
            TField* text = From.FieldByName(QLatin1String(Text));
            for (From.First(); !From.Eof(); From.Next())
                rows[no->AsInteger()] << text->AsString();
            for (const auto& [n, texts] : rows) {
                for (int c = 1; c <= texts.size(); ++c)
                    xls.SetCellValue(Row, c, TCellValue::OfText(texts[c - 1]));
                ++Row;
            }
            return Row;
        };
        const auto filter = [](TClientDataSet& Table, const QString& Text) {
            Table.SetFilter(Text);
            Table.SetFiltered(true);
        };

        try {
            fStopp = false;
            DBProcs::ShowCancelableProgress(true, rsExcelExport());
            const int count = series.RecordCount();
            int done = 0;
            int32_t g = 1;
            // A cancel takes effect between two series, so the block in progress is written to its
            // end. The save below still runs with the blocks finished so far.
            for (series.First(); !series.Eof() && !fStopp; series.Next()) {
                const QString text = rsExportSeries(
                    series.FieldByName(QStringLiteral("Manufacturer"))->AsString() +
                    QStringLiteral(": ") +
                    series.FieldByName(QStringLiteral("Caption"))->AsString());
                progress.SetCaption(text);
                AddToLogFile(text);
                const QString id = QStringLiteral("SeriesID=") +
                                   QString::number(
                                       series.FieldByName(QStringLiteral("SeriesID"))->AsInteger());
                // Each call replaces the filter of the previous series, and the record counts
                // tested below then refer to this series alone.
                filter(discs, id);
                filter(ranges, id);
                filter(tolerances, id);
                // Rows for g = 1 with two ranges, no tolerances and five discs: series label 1,
                // values 4, range label 6, ranges 8 and 9, disc label 11, discs 14 to 18, next
                // block at 20.
                header(g, cSeries, SeriesColumns(), formats.SeriesLabel, true);
                values(g + 3, SeriesColumns(), series);
                int32_t r = g + 5;
                if (ranges.RecordCount() > 0) {
                    label(r, cRanges, formats.SectionLabel);
                    // The + 1 keeps an empty row after the conditions, which is what ends the
                    // section when it is read back.
                    r = conditions(r + 2, ranges, "RangeNo", "DesignRange") + 1;
                }
                if (tolerances.RecordCount() > 0) {
                    label(r, cTolerances, formats.SectionLabel);
                    r = conditions(r + 2, tolerances, "ToleranceNo", "BurstTolerance") + 1;
                }
                // Written even when the series has no discs, because the import gives up on a
                // block that lacks this label.
                header(r, cDiscs, DiscColumns(), formats.SectionLabel, false);
                r += 3;
                for (discs.First(); !discs.Eof(); discs.Next())
                    values(r++, DiscColumns(), discs);
                // The next block below one empty row: the import reads
                // through one empty row in column 1, two end the sheet.
                g = r + 1;
                if (DBProcs::StepExport(progress, done, count)) fStopp = true;
            }
        } catch (const Exception& e) {
            const QString text = rsExportError(e.Message());
            AddToLogFile(text);
            YRKMessageDlg(text, mtInformation, {mbOK}, 0);
        }
    }
    DBProcs::SaveExportWorkbook(*aXls, fileName);
}
