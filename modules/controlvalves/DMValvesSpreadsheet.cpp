// The manufacturers' workbooks of the valve data module: series, materials,
// sound-level corrections and valves read block by block from every sheet
// into the exchange tables (with the conversions of the curve columns into
// the form the database keeps), and written back in the same layout.
#include "modules/controlvalves/DMValves.h"

#include "base/controls/YRKExtCtrlsDataSet.h"
#include "base/declarations/BasicDecl.h"
#include "base/declarations/FQCaptions.h"
#include "base/declarations/MathUtil.h"
#include "base/forms/FormProgressLink.h"
#include "base/forms/YRKComCtrls.h"
#include "base/rtl/DBClient.h"
#include "base/rtl/DateUtils.h"
#include "core/database/DBScopes.h"
#include "core/database/ExcelFile.h"
#include "core/database/dmValveDB.h"
#include "core/framework/CompCalcLink.h"
#include "core/framework/PointSeries.h"
#include "modulebase/DBProcs.h"
#include "modules/controlvalves/fSelValveManufacturer.h"
#include "modules/regression/SCMRegression.h"

#include <QCoreApplication>
#include <QCursor>
#include <QDateTime>
#include <QFileDialog>
#include <QLineEdit>
#include <QScopeGuard>

#include <algorithm>
#include <cmath>
#include <utility>

using namespace BasicDecl;
using YRKComCtrls::YRKMessageDlg;

namespace {

// Keeps the hook in a function-local static and hands out a reference, so SetOpenDialogHook can
// exchange it in place and RunOpenDialog sees the change at its next call. An empty hook means the
// real dialog runs.
TDataModuleValves::TOpenDialogHook& OpenHook() {
    static TDataModuleValves::TOpenDialogHook hook;
    return hook;
}

// Same storage scheme for the manufacturer dialog, read by AddSeries when a series row names no
// maker.
TDataModuleValves::TManufacturerHook& ManufacturerHook() {
    static TDataModuleValves::TManufacturerHook hook;
    return hook;
}

// The enumerators index LayoutColumns and fColumnMaps, and FillFieldsFQ walks the same numbers as
// a plain 0 to 3. The order of series, materials, corrections, valves is also the order in which
// the import expects the blocks below each other.
enum TBlock { bkSeries, bkMaterials, bkSLC, bkValves };

// Builds the column names of a curve in steps of ten percent: a count of 11 gives Name(0%) to
// Name(100%), a count of 10 stops at Name(90%).
QStringList Points(const QString& Name, int Count) {
    QStringList names;
    for (int i = 0; i < Count; ++i)
        names << QStringLiteral("%1(%2%)").arg(Name).arg(i * 10);
    return names;
}

// The columns of the four blocks of the workbook layout, in column order.
const std::array<QStringList, 4>& LayoutColumns() {
    // Built once, on the first call. A name's position in its list is its worksheet column, so
    // inserting, removing or moving a name shifts the columns that both import and export use.
    static const std::array<QStringList, 4> columns = [] {
        std::array<QStringList, 4> c;
        c[bkSeries] = QStringList{
            "ValveTypeID",  "StandardID",        "KVorCV",       "FlowDirection",
            "TrimType",     "Caption",           "ManufacturerName", "EnglishDescription",
            "GermanDescription", "EnglishLink",  "GermanLink",   "Dependency",
            "rw",           "ReferenceUnit",     "Cvr",          "dr",
            "pr",           "a",                 "b",            "VFStandardID",
            "ValveClass",   "GlobeClass",        "SHardened",    "ActuatorType",
            "BalancedTrim", "StP",               "Aeta",         "Bellows",
            "SteamConditioning", "SSeatSealing", "LowNoise",     "AntiCav",
            "SortCategory", "AEtaLiq",           "Application"};
        c[bkMaterials] = QStringList{"Material", "tMin", "tMax"};
        c[bkSLC] = QStringList{"StateID", "SLCStandardID", "x"} + Points("dL", 11);
        QStringList& v = c[bkValves];
        v << QStringList{"DN",          "DNInlet",     "PN",          "Class",
                         "Kvs",         "Cvs",         "Kv100",       "CV100",
                         "Seat",        "Stroke",      "Stem",        "XFz75",
                         "XT75",        "FLSquare75",  "Fd100",       "Kc75",
                         "ValveTrimType", "CharacteristicId", "DLaLiq", "F1",
                         "F2",          "LowNoiseLiq", "DLaGas",      "G1",
                         "G2",          "LowNoiseGas"};
        // Ten points only, the 100% point being left out: the conversions below take the ratio at
        // full travel as 1.
        v << Points("Cv/Cv100", 10);
        for (const char* n : {"XFz", "XT", "FLsquare", "Fd", "Kc", "DLaLiq", "DLaGas"})
            v << Points(QString::fromLatin1(n), 11);
        v << QStringList{"DeadAngle", "AddDescription", "xfzMin", "xtMin", "FLsquareMin",
                         "FdMin", "KcMin"};
        for (const char* n : {"f1", "f2", "g1", "g2"})
            v << Points(QString::fromLatin1(n), 11);
        v << QStringList{"f1Min",   "f2Min",      "g1Min", "g2Min", "uMaxNoCav", "uMaxPartCav",
                         "uMaxCav", "uMaxFlashing"};
        v << Points("Sigma_mr", 11);
        v << QStringList{"Sigma_mrMin", "CV_Ratio",    "min_T",       "max_T",
                         "max_p",       "n_holes",     "hole_diameter", "MinPN",
                         "MinClass",    "MaxAngle",    "VValveClass", "VGlobeClass",
                         "Hardened",    "ValveActuatorType", "Shaft", "SeatSupport",
                         "Cn",          "An",          "FL2n",        "nSt",
                         "Lch",         "dpp1",        "dpp1Min",     "dp",
                         "BellowDiameter", "CageDiameter", "SeatSealing", "ModelCode",
                         "vLowNoise",   "vAntiCav",    "GUID",        "Ref1",
                         "Ref2",        "DNBody"};
        return c;
    }();
    return columns;
}

// Must equal the length of the valve list: 172 columns before the Sigma_mr points, the 11 points
// themselves and 34 behind them make 217.
constexpr int cValveColumns = 217;
// Columns of Sigma_mr(0%) to Sigma_mr(100%), counted from 1. Before them stand 26 single columns,
// 10 ratios, 77 curve points, 7 single columns, 44 curve points and 8 single columns, 172 in all.
// A change to the valve list ahead of these points has to move both limits, or the export writes
// the wrong columns as reciprocals.
constexpr int cSigmaFirst = 173;
constexpr int cSigmaLast = 183;

// These texts are the only marks by which the import finds a block: it compares them, case
// included, with column 1. The export writes them from here too, so changing one makes workbooks
// written earlier unreadable for that block.
QString Title(TBlock Block) {
    switch (Block) {
    case bkSeries: return QStringLiteral("Series");
    case bkMaterials: return QStringLiteral("Materials");
    case bkSLC: return QStringLiteral("Sound Level Correction");
    case bkValves: return QStringLiteral("Valves");
    }
    return {};
}

// A curve fit of the regression module: the spline through the points, or
// the type the regression chooses itself.
class TFit {
public:
    // Sets up a regression document without autosave and with its messages sent to fMessages. The
    // spline is chosen only when the automatic choice is off. Clearing the measured values last
    // makes the document start with as many points as fCount says, none.
    explicit TFit(bool Automatic) : fDoc(std::make_unique<TSCMRegression>()) {
        fDoc->SetSuppressAutosave(true);
        fDoc->SetCalcMessages(&fMessages);
        fDoc->SetActive(true);
        fDoc->BeginSetValues();
        fDoc->Automatic()->SetChecked(Automatic);
        if (!Automatic) fDoc->RegressionType()->SetSwitchStatus(rtSpline);
        fDoc->EndSetValues();
        fDoc->ClearMeasuredValues();
    }
    // Detaches the message container before the members go. fMessages is declared ahead of fDoc
    // and so is destroyed after it.
    ~TFit() {
        fDoc->SetActive(false);
        fDoc->SetCalcMessages(nullptr);
    }
    // The document holds a pointer to fMessages of this very object, so a copy would report into
    // the wrong container.
    TFit(const TFit&) = delete;
    TFit& operator=(const TFit&) = delete;

    void Add(double X, double Y) {
        fDoc->AddMeasuredValue(X, Y);
        ++fCount;
    }
    // Drops the points but keeps the regression type, which lets one document serve several curves
    // in turn.
    void Clear() {
        fDoc->ClearMeasuredValues();
        fCount = 0;
    }
    // Points added since the last Clear. Callers test it before asking for Lower or Value, since a
    // single point gives no curve.
    int Count() const { return fCount; }
    // The lower end of the fitted range, never below 0.
    double Lower() const {
        const Extended m = fDoc->minX()->GetCalcValue();
        // When the regression has no lower limit to offer, 0 stands in for it, so callers can use
        // the result as the start of their grid without a further test.
        return MathUtil::IsAvail(m) ? std::max(0.0, double(m)) : 0.0;
    }
    double Value(double X) const { return double(fDoc->yValue(X)); }

private:
    TCalcMessageContainer fMessages;
    std::unique_ptr<TSCMRegression> fDoc;
    int fCount = 0;
};

} // namespace

// Returns the hook that was set before, so a test can put it back when it is done.
TDataModuleValves::TOpenDialogHook TDataModuleValves::SetOpenDialogHook(TOpenDialogHook Hook) {
    return std::exchange(OpenHook(), std::move(Hook));
}

TDataModuleValves::TManufacturerHook TDataModuleValves::SetManufacturerHook(
    TManufacturerHook Hook) {
    return std::exchange(ManufacturerHook(), std::move(Hook));
}

// Fills two views of the same layout: ClientDataSetFieldsFQ with the columns of all blocks
// together, and one map per block. The maps are needed because column numbers start again at 1 in
// each block, so a number or name is only meaningful within its own block.
void TDataModuleValves::FillFieldsFQ() {
    TClientDataSet* t = ClientDataSetFieldsFQ;
    if (!t->Active()) t->CreateDataSet();
    // Both conditions count: a filled table without maps is emptied and built anew, which keeps
    // its rows from being doubled.
    if (t->RecordCount() > 0 && fColumnMaps[0]) return;
    t->EmptyDataSet();
    TField* name = t->FieldByName(QStringLiteral("FieldName"));
    TField* column = t->FieldByName(QStringLiteral("Column"));
    for (int b = 0; b < 4; ++b) {
        auto* map = new TClientDataSet(this);
        map->FieldDefs().Assign(FieldsFQLayout());
        map->CreateDataSet();
        // Worksheet columns count from 1, so the counter is raised before the first row is
        // written.
        int c = 0;
        for (const QString& n : LayoutColumns()[std::size_t(b)]) {
            ++c;
            for (TClientDataSet* into : {t, map}) {
                into->Append();
                into->FieldByName(QStringLiteral("FieldName"))->SetAsString(n);
                into->FieldByName(QStringLiteral("Column"))->SetAsInteger(c);
                into->Post();
            }
        }
        // Frees the map of an earlier fill; on the first fill the pointer is null and the delete
        // does nothing.
        delete fColumnMaps[std::size_t(b)];
        fColumnMaps[std::size_t(b)] = map;
    }
    (void)name;
    (void)column;
}

// Fills the maps on demand, so an import step may be called without ReadSeriesFromExcel having run
// first.
TClientDataSet* TDataModuleValves::ColumnMap(int Block) {
    FillFieldsFQ();
    return fColumnMaps[std::size_t(Block)];
}

// Searches the blocks in layout order, ignoring case, and returns the first hit counted from 1
// within its block: Caption gives 6 and ManufacturerName 7. The result does not tell which block
// it came from.
int32_t TDataModuleValves::GetColumnOf(const QString& FieldName) const {
    for (const QStringList& block : LayoutColumns()) {
        const int i = int(std::find_if(block.begin(), block.end(),
                                       [&](const QString& n) {
                                           return n.compare(FieldName, Qt::CaseInsensitive) == 0;
                                       }) -
                          block.begin());
        if (i < block.size()) return i + 1;
    }
    return -1;
}

// Trimming here lets the tests for titles and empty cells ignore stray blanks. Without an open
// workbook each cell reads as empty.
QString TDataModuleValves::CellText(int32_t Row, int32_t Column) const {
    return fXls ? fXls->GetStringFromCell(Row, Column).trimmed() : QString();
}

// ---- Choosing files ----

namespace {

// The module's log as the log of the shared workbook steps.
DBProcs::TLog LogLine(TDataModuleValves* Module) {
    return [Module](const QString& Line) { Module->AddToLogFile(Line); };
}

// The dialog is prepared before the hook gets it, so a test sees the same settings as the user.
// Cancelling gives an empty list either way.
QStringList RunOpenDialog(bool Multi) {
    QFileDialog dialog(YRKComCtrls::DialogOwner(), rsExcelTabelleauswaehlen());
    DBProcs::PrepareExcelOpenDialog(dialog, Multi);
    QStringList files;
    if (OpenHook()) {
        if (!OpenHook()(dialog, files)) return {};
        return files;
    }
    if (dialog.exec() != QDialog::Accepted) return {};
    return dialog.selectedFiles();
}

} // namespace

QString TDataModuleValves::GetExcelFileName() {
    // value(0) yields an empty string for an empty list, which is how a cancelled dialog reaches
    // the caller.
    return RunOpenDialog(false).value(0);
}

QStringList TDataModuleValves::GetExcelFiles() {
    return RunOpenDialog(true);
}

// ---- Import ----

void TDataModuleValves::CheckCancel() {
    // Lets a waiting click on the cancel button be handled before the flag is read; the import
    // loop itself does not return to the event loop.
    QCoreApplication::processEvents();
    if (fStopp || FormProgressLink::Progress().Canceled()) {
        // The flag stays set, so further calls raise as well until ReadSeriesFromExcel clears it
        // at the start of the next import.
        fStopp = true;
        throw EAbort(rsTerminatedByUser());
    }
}

// Leaves the handling of the workbook to ImportWorkbook and passes the reading as a callback. The
// callback and all that it calls reach the workbook through fXls.
bool TDataModuleValves::ImportValveSeriesFromSpreadSheet(QString& strFileName, bool LogHeader) {
    return DBProcs::ImportWorkbook(fXls, strFileName, LogHeader, LogLine(this), FErrorsOcc,
                                   FWithDialog, rsErrorReadDataV(), [this] {
                                       bool overwriteAll = false;
                                       if (!ReadSeriesFromExcel(overwriteAll)) FErrorsOcc = true;
                                       // Errors of single fields and rows are reported in
                                       // the log; the result tells whether the workbook was
                                       // read through.
                                       return true;
                                   });
}

// Goes through each sheet looking for a "Series" title in column 1. For each one found it imports
// the series row, removes the rows stored under that identifier and reads the blocks below it. The
// result is false as soon as one series gave no identifier or one valve could not be added, but
// the reading goes on.
bool TDataModuleValves::ReadSeriesFromExcel(bool& OverwriteAll) {
    fStopp = false;
    FillFieldsFQ();
    FormProgressLink::IProgress& progress =
        DBProcs::ShowCancelableProgress(false, rsImportEinerExcelDatei());
    // Closes the progress window on each way out, including the cancel exceptions passed on below.
    const auto close = qScopeGuard([&progress] { progress.Close(); });
    bool result = true;
    try {
        for (int32_t sheet = 1; sheet <= fXls->SheetCount(); ++sheet) {
            fXls->SetActiveSheet(sheet);
            int32_t row = 1;
            // Two empty cells below each other in column 1 end the sheet. A single empty row is
            // read through, as the export leaves one between series.
            while (!(CellText(row, 1).isEmpty() && CellText(row + 1, 1).isEmpty())) {
                if (CellText(row, 1) != Title(bkSeries)) {
                    ++row;
                    continue;
                }
                // The values stand three rows below the title, where ExportToFlexcel puts them.
                const int32_t id = AddSeries(row + 3, OverwriteAll);
                CheckCancel();
                // Moving on by one row is enough: the blocks of this series carry other titles, so
                // the loop passes over them up to the next "Series".
                if (id == -1) {
                    result = false;
                    ++row;
                    continue;
                }
                // An overwritten series keeps its identifier, so its former valves, corrections
                // and materials must go first or they would stay beside the new ones.
                DeleteAllValves(id);
                DeleteSLC(id);
                DeleteMat(id);
                const auto at = [this](int32_t R, TBlock B) { return CellText(R, 1) == Title(B); };
                // A series without blocks must not take the blocks of the
                // series after it: the search stops at the next "Series".
                int32_t r = row + 1;
                // Looks at most 100 rows ahead for the first block, whichever it is. The three
                // steps below then rely on the order materials, corrections, valves, each
                // continuing at the row where the one before it stopped.
                for (int n = 0; n < 100 && !at(r, bkValves) && !at(r, bkSLC) &&
                                !at(r, bkMaterials) && !at(r, bkSeries);
                     ++n)
                    ++r;
                const bool blocks = at(r, bkValves) || at(r, bkSLC) || at(r, bkMaterials);
                if (at(r, bkMaterials)) {
                    r += 3;
                    // A row without a material counts as missed and a good one sets the count back
                    // to 0; the fifth miss in a row ends the block. The one empty row that the
                    // export leaves before the next title is therefore harmless.
                    for (int missed = 0; !at(r, bkValves) && !at(r, bkSLC) && missed < 5; ++r)
                        missed = AddMat(id, r) ? 0 : missed + 1;
                }
                if (at(r, bkSLC)) {
                    r += 3;
                    // Same counting as for the materials; here a miss is a row whose state is
                    // neither 1 nor 2, or one that could not be posted.
                    for (int missed = 0; !at(r, bkValves) && missed < 5; ++r)
                        missed = AddSLC(id, r) ? 0 : missed + 1;
                }
                if (at(r, bkValves)) {
                    r += 3;
                    int count = 0;
                    // Valves have no allowance for gaps: the first row with an empty first column
                    // ends the block. A valve that fails is only skipped.
                    for (; !CellText(r, 1).isEmpty(); ++r) {
                        // Kept outside AddValve, whose handler turns exceptions into a skipped
                        // row; a cancel raised in there could be lost that way.
                        CheckCancel();
                        if (AddValve(id, r) == -1)
                            result = false;
                        else
                            ++count;
                    }
                    AddToLogFile(rsNumReadV(count));
                }
                // Continues behind the blocks just read, and at least one row further on, so that
                // the loop always advances.
                row = blocks ? std::max(row + 1, r) : row + 1;
            }
        }
    } catch (const EAbort&) {
        AddToLogFile(rsTerminatedByUser());
        YRKMessageDlg(rsTerminatedByUser(), mtError, {mbOK}, 0);
        throw;
    } catch (const EConversion& e) {
        // A manufacturer dialog that was cancelled arrives as an EConversion and is told from a
        // real conversion error by its text alone. Other conversion errors pass on without a
        // message from here.
        if (e.Message() != rsTerminatedByUser()) throw;
        AddToLogFile(rsTerminatedByUser());
        YRKMessageDlg(rsTerminatedByUser(), mtError, {mbOK}, 0);
        throw;
    }
    return result;
}

// Finds or creates the series named in the row, fills its fields and leaves the import flags that
// AddValve needs for the valves below it. It must therefore run before the valves of its series
// are read.
int32_t TDataModuleValves::AddSeries(int32_t Row, bool& OverwriteAll) {
    TClientDataSet* map = ColumnMap(bkSeries);
    TClientDataSet* to = ClientDataSetSeries;
    const QString caption = CellText(Row, GetColumnOf(QStringLiteral("Caption")));
    // Without a caption there is nothing to match an existing series by, so the row is turned down
    // before anything is logged or changed.
    if (caption.isEmpty()) return -1;
    // The maker's name is kept as written: every lookup of a maker ignores case.
    const QString manufacturer =
        CellText(Row, GetColumnOf(QStringLiteral("ManufacturerName"))).trimmed();
    const QString text = rsImportSeriesV(manufacturer + QStringLiteral(": ") + caption);
    AddToLogFile(text);
    FormProgressLink::Progress().SetCaption(text);

    // Two makers may name a series alike: the maker belongs to the match.
    const bool found =
        manufacturer.isEmpty()
            ? to->Locate(QStringLiteral("Caption"), caption, {})
            : to->Locate(QStringLiteral("ManufacturerName;Caption"),
                         QVariantList{manufacturer, caption}, {loCaseInsensitive});
    if (found) {
        AddToLogFile(rsSeriesAlreadyReadV());
        // OverwriteAll goes in by reference and lives in the caller for the whole workbook, so an
        // answer for all series can hold for those that follow.
        const DBProcs::TOverwriteAnswer answer = DBProcs::AskOverwrite(
            rsOverwriteQueryV(caption), OverwriteAll,
            LogLine(this));
        // A cancel here leaves the stop flag as it is (the caller ends the workbook).
        if (answer == DBProcs::TOverwriteAnswer::Cancel) throw EAbort(rsTerminatedByUser());
        if (answer == DBProcs::TOverwriteAnswer::Keep) return -1;
        // Editing the located row keeps its SeriesID; only a new row draws a number.
        to->Edit();
    } else {
        to->Append();
        to->FieldByName(QStringLiteral("SeriesID"))->SetAsInteger(NextSeriesID());
    }
    try {
        for (int i = 0; i < to->FieldCount(); ++i) {
            TField* f = to->Fields(i);
            const QString& n = f->FieldName();
            // The identifier belongs to the exchange tables and is already settled above, so the
            // import must leave it alone.
            if (n.compare(QStringLiteral("SeriesID"), Qt::CaseInsensitive) == 0) continue;
            if (n.compare(QStringLiteral("SortCategory"), Qt::CaseInsensitive) == 0 && !FParKelvo)
                continue;
            DBProcs::ImportFieldValue(*fXls, f, Row, -1, map, QString(),
                                      QStringLiteral("ManufacturerName"), QString(), FLogStringList,
                                      FErrorsOcc);
        }
        TField* dependency = to->FieldByName(QStringLiteral("Dependency"));
        // The code says how the valve columns are to be read; an empty one counts as 1, which
        // needs no conversion. Code 4, for example, sets both the coefficient flag and the travel
        // flag, code 8 the travel flag and the angle flag, and code 5 only the one for ratios
        // related to Kvs.
        const int code = dependency->IsNull() ? 1 : dependency->AsInteger();
        fImpCharCoeffs = code == 3 || code == 4;
        fTravelDependent = code == 2 || code == 4 || code == 8;
        fAngleChar = code == 7 || code == 8;
        fCvsInsteadOfCv100 = code == 5;
        // Must follow the flags, since it replaces the code they are taken from. AddValve converts
        // the valves to match: 3 and 4 are stored as 3 because the coefficients stay, the others
        // as 1.
        dependency->SetAsInteger(fImpCharCoeffs ? 3 : 1);
        TField* man = to->FieldByName(QStringLiteral("ManufacturerName"));
        if (man->AsString().trimmed().isEmpty()) {
            TFormSelValveManufacturer dialog(caption, YRKComCtrls::DialogOwner());
            const bool ok = ManufacturerHook() ? ManufacturerHook()(dialog)
                                               : dialog.exec() == QDialog::Accepted;
            const QString chosen = dialog.Edit1()->text().trimmed();
            // An EConversion with this text is what ReadSeriesFromExcel recognises as a cancel.
            // The handler below drops the half-filled row and passes it on, so the whole import
            // ends and not just this series.
            if (!ok || chosen.isEmpty()) throw EConversion(rsTerminatedByUser());
            man->SetAsString(chosen);
        }
        to->Post();
    } catch (const EConversion&) {
        to->Cancel();
        throw;
    } catch (const Exception& e) {
        // Other errors cost only this series: its row is dropped, the error is logged and the
        // caller goes on with the next one.
        DBProcs::CancelRow(to, e, LogLine(this), FErrorsOcc);
        return -1;
    }
    return to->FieldByName(QStringLiteral("SeriesID"))->AsInteger();
}

// Imports one row and converts it in place while it is still being appended. The conversions read
// and write the current row of ClientDataSetValves, so they may only run between Append and Post.
int32_t TDataModuleValves::AddValve(int32_t SeriesID, int32_t Row) {
    TClientDataSet* map = ColumnMap(bkValves);
    TClientDataSet* to = ClientDataSetValves;
    for (const QString& n : Points(QStringLiteral("Sigma_mr"), 11))
        DBProcs::SetFieldTag(to->FieldByName(n), 1);
    to->Append();
    try {
        to->FieldByName(QStringLiteral("SeriesID"))->SetAsInteger(SeriesID);
        // Fields ahead of DN are not taken from the sheet; SeriesID among them was set just above.
        const int first = to->FieldByName(QStringLiteral("DN"))->Index();
        for (int i = first; i < to->FieldCount(); ++i) {
            TField* f = to->Fields(i);
            const QString& n = f->FieldName();
            if (n == QLatin1String("Flag") || n == QLatin1String("Modified")) continue;
            DBProcs::ImportFieldValue(*fXls, f, Row, -1, map, QString(), QString(), QString(),
                                      FLogStringList, FErrorsOcc);
        }
        to->FieldByName(QStringLiteral("Flag"))
            ->SetAsString(FParKelvo ? QStringLiteral("F") : QStringLiteral("U"));
        // The order of the three conversions matters. The ratios must run up to 1 before they can
        // serve as x values of the other curves, and ConvertAngleToTravel comes last because it
        // overwrites those ratios.
        NormalizeCVIfNecessary(fImpCharCoeffs, fCvsInsteadOfCv100);
        if (fTravelDependent) ConvertIntoCVDependent(fImpCharCoeffs, fAngleChar);
        if (fAngleChar) ConvertAngleToTravel();
        // Only the day is stored, with the time at midnight.
        to->FieldByName(QStringLiteral("Modified"))
            ->SetAsDateTime(Rtl::QDateTimeToDateTime(QDateTime(QDate::currentDate(), QTime())));
        to->Post();
    } catch (const Exception& e) {
        DBProcs::CancelRow(to, e, LogLine(this), FErrorsOcc);
        return -1;
    }
    return to->FieldByName(QStringLiteral("ValveID"))->AsInteger();
}

bool TDataModuleValves::AddSLC(int32_t SeriesID, int32_t Row) {
    const QString state = CellText(Row, 1);
    // Also turns down empty rows and block titles, which the caller then counts as missed.
    if (state != QLatin1String("1") && state != QLatin1String("2")) return false;
    TClientDataSet* map = ColumnMap(bkSLC);
    TClientDataSet* to = ClientDataSetSLC;
    to->Append();
    try {
        to->FieldByName(QStringLiteral("SeriesID"))->SetAsInteger(SeriesID);
        if (to->FieldByName(QStringLiteral("SLCID"))->IsNull()) {
            // The corrections' own numbers run on from the highest one.
            TClientDataSet view;
            // A second cursor walks the table, so the row being appended stays the current one in
            // the original.
            view.CloneCursor(to, true);
            int32_t max = 0;
            for (view.First(); !view.Eof(); view.Next())
                max = std::max(max, view.FieldByName(QStringLiteral("SLCID"))->AsInteger());
            to->FieldByName(QStringLiteral("SLCID"))->SetAsInteger(max + 1);
        }
        const int first = to->FieldByName(QStringLiteral("StateID"))->Index();
        for (int i = first; i < to->FieldCount(); ++i)
            DBProcs::ImportFieldValue(*fXls, to->Fields(i), Row, -1, map, QString(), QString(),
                                      QString(), FLogStringList, FErrorsOcc);
        to->Post();
    } catch (const Exception& e) {
        DBProcs::CancelRow(to, e, LogLine(this), FErrorsOcc);
        return false;
    }
    return true;
}

bool TDataModuleValves::AddMat(int32_t SeriesID, int32_t Row) {
    // An empty first cell means no material here and counts as a miss for the caller.
    if (CellText(Row, 1).isEmpty()) return false;
    TClientDataSet* map = ColumnMap(bkMaterials);
    TClientDataSet* to = ClientDataSetMaterials;
    to->Append();
    try {
        to->FieldByName(QStringLiteral("SeriesID"))->SetAsInteger(SeriesID);
        for (const char* n : {"Material", "tMin", "tMax"})
            DBProcs::ImportFieldValue(*fXls, to->FieldByName(QString::fromLatin1(n)), Row, -1,
                                      map, QString(), QString(), QString(), FLogStringList,
                                      FErrorsOcc);
        to->Post();
    } catch (const Exception& e) {
        DBProcs::CancelRow(to, e, LogLine(this), FErrorsOcc);
        return false;
    }
    return true;
}

// ---- Conversions of the current valve row ----

namespace {

TField* F(TClientDataSet* T, const QString& Name) {
    return T->FieldByName(Name);
}

QString CvColumn(int i) {
    return QStringLiteral("Cv/Cv100(%1%)").arg(i * 10);
}

} // namespace

// Brings the ten Cv columns to ratios of the value at full travel. Coefficients of a polynomial
// stand in the same columns when ImpCharCoeffs is set and must not be scaled.
void TDataModuleValves::NormalizeCVIfNecessary(bool ImpCharCoeffs, bool CVSInsteadOfCV100) {
    if (ImpCharCoeffs) return;
    TClientDataSet* v = ClientDataSetValves;
    const TField* kvsField = F(v, QStringLiteral("Kvs"));
    const double kvs = kvsField->IsNull() ? F(v, QStringLiteral("Cvs"))->AsFloat()
                                          : kvsField->AsFloat();
    // Below 1.2 the valve's own size cannot be told from a ratio, so absolute values are not
    // looked for. The limit does not matter for ratios related to Kvs, which need only the
    // quotient of two sizes.
    if (kvs < 1.2 && !CVSInsteadOfCV100) return;
    double kv100 = kvs;
    if (!F(v, QStringLiteral("Kv100"))->IsNull())
        kv100 = F(v, QStringLiteral("Kv100"))->AsFloat();
    else if (!F(v, QStringLiteral("Cv100"))->IsNull())
        kv100 = F(v, QStringLiteral("Cv100"))->AsFloat();
    double factor;
    if (CVSInsteadOfCV100) {
        if (kv100 == 0) return;
        // Turns ratios related to Kvs into ratios related to Kv100: with Kvs 100 and Kv100 80 the
        // factor is 1.25, and a column of 0.4 becomes 0.5. With neither Kv100 nor Cv100 given,
        // kv100 equals kvs and the factor is 1.
        factor = kvs / kv100;
    } else {
        if (kvs == 0) return;
        // For columns that hold flow coefficients instead of ratios: with Kvs 40 a column of 20
        // becomes 0.5.
        factor = 1 / kvs;
        double largest = 0;
        for (int i = 0; i < 10; ++i)
            largest = std::max(largest, F(v, CvColumn(i))->AsFloat());
        // Values below 1.2 are ratios already.
        if (largest < 1.2) return;
    }
    for (int i = 0; i < 10; ++i) {
        TField* f = F(v, CvColumn(i));
        if (!f->IsNull()) f->SetAsFloat(f->AsFloat() * factor);
    }
}

// The curves arrive as values at equal steps of travel and are kept as values at equal steps of
// the Cv ratio. Each point is paired with the ratio at the same travel, a spline is laid through
// the pairs and read off again on the new grid.
void TDataModuleValves::ConvertIntoCVDependent(bool ImpCharCoeffs, bool AngleChar) {
    TClientDataSet* v = ClientDataSetValves;
    static const std::array<std::pair<const char*, const char*>, 10> curves{
        {{"XFz", "XfzMin"},
         {"Sigma_mr", "Sigma_mrMin"},
         {"XT", "XtMin"},
         {"FLSquare", "FLSquareMin"},
         {"Fd", "FdMin"},
         {"Kc", "KcMin"},
         {"f1", "f1Min"},
         {"f2", "f2Min"},
         {"g1", "g1Min"},
         {"g2", "g2Min"}}};
    std::array<double, 11> characteristic{};
    if (ImpCharCoeffs) {
        std::array<double, 10> k{};
        double dead = 0, maxAngle = 1;
        bool ylog = false;
        int32_t proof = 0;
        // Only the characteristic is used here; the other results are needed just for the call.
        GetCharMV(characteristic, k, dead, maxAngle, ylog, proof);
    }
    // One regression document for all curves of the row.
    TFit fit(false);
    for (const auto& [name, minName] : curves) {
        // The document is shared by the curves, so the points of the previous one have to go
        // first.
        fit.Clear();
        std::array<TField*, 11> p;
        for (int i = 0; i < 11; ++i)
            p[std::size_t(i)] =
                F(v, QStringLiteral("%1(%2%)").arg(QString::fromLatin1(name)).arg(i * 10));
        if (ImpCharCoeffs) {
            for (int i = 0; i <= 10; ++i)
                if (!p[std::size_t(i)]->IsNull())
                    fit.Add(characteristic[std::size_t(i)], p[std::size_t(i)]->AsFloat());
            // The characteristic ends at exactly 1, so the last point goes in twice, just as in
            // the branch for plain ratios.
            if (!p[10]->IsNull()) fit.Add(1, p[10]->AsFloat());
        } else {
            for (int i = 0; i < 10; ++i) {
                const TField* ratio = F(v, CvColumn(i));
                if (!ratio->IsNull() && !p[std::size_t(i)]->IsNull())
                    fit.Add(ratio->AsFloat(), p[std::size_t(i)]->AsFloat());
            }
            // With an angle characteristic the 90% column is already the full opening, as
            // ConvertAngleToTravel reads it, so no end point at 1 is added. Otherwise the end
            // point counts twice, and a curve with nothing but its 100% value passes the count
            // test below.
            if (!p[10]->IsNull() && !AngleChar) {
                fit.Add(1, p[10]->AsFloat());
                fit.Add(1, p[10]->AsFloat());
            }
        }
        // Curves without enough points keep their fields as imported, empty ones included.
        if (fit.Count() <= 1) continue;
        const double m = fit.Lower();
        // The start of the curve is stored only when it lies above 0; otherwise the field keeps
        // what the sheet gave.
        if (m > 0) F(v, QString::fromLatin1(minName))->SetAsFloat(m);
        // Eleven equal steps from the lowest ratio to 1. With m = 0.2 the points lie at 0.2, 0.28,
        // 0.36 and so on up to 1.0. Fields that were empty get a value as well.
        for (int i = 0; i <= 10; ++i)
            p[std::size_t(i)]->SetAsFloat(fit.Value(m + (1 - m) * i / 10.0));
    }
}

// Reads the ten Cv columns as spread evenly over the whole opening, so that the 90% column lies at
// 1, and writes them back for 0% to 90% of the travel. With no dead angle the 90% column then
// holds the fitted value at 0.9.
void TDataModuleValves::ConvertAngleToTravel() {
    TClientDataSet* v = ClientDataSetValves;
    TFit fit(true);
    for (int i = 0; i < 10; ++i) {
        const TField* f = F(v, CvColumn(i));
        if (!f->IsNull()) fit.Add(i / 9.0, f->AsFloat());
    }
    if (fit.Count() <= 1) return;
    const double m = fit.Lower();
    if (m > 0) F(v, QStringLiteral("DeadAngle"))->SetAsFloat(m);
    for (int i = 0; i < 10; ++i) {
        // The fit holds its own copy of the numbers, so the columns can be overwritten while it is
        // being read.
        double y = fit.Value(m + (1 - m) * i / 10.0);
        // The fitted curve may dip slightly below 0 at its start, where a negative ratio makes no
        // sense.
        if (i == 0 && y < 0) y = 0;
        F(v, CvColumn(i))->SetAsFloat(y);
    }
}

namespace {

// Horner's scheme from the highest power down: k[0] is the constant term and k[9] belongs to the
// ninth power. With only k[1] = 1 the result is x itself.
double Polynomial(const std::array<double, 10>& k, double x) {
    double y = 0;
    for (int i = 9; i >= 0; --i)
        y = y * x + k[std::size_t(i)];
    return y;
}

} // namespace

void TDataModuleValves::GetCharMV(std::array<double, 11>& FuncArray, std::array<double, 10>& k,
                                  double& DeadAngle, double& MaxAngle, bool& YLog,
                                  int32_t& ProofCoeff) {
    TClientDataSet* v = ClientDataSetValves;
    DeadAngle = F(v, QStringLiteral("DeadAngle"))->AsFloat();
    MaxAngle = F(v, QStringLiteral("MaxAngle"))->AsFloat();
    // A missing or impossible upper limit becomes 1, so the steps below always run upwards from
    // the dead angle as long as that is below 1.
    if (MaxAngle == 0 || MaxAngle <= DeadAngle) MaxAngle = 1;
    // With characteristic -1 the polynomial gives the decimal logarithm of the ratio, which the
    // loop below raises back to the ratio.
    YLog = !F(v, QStringLiteral("CharacteristicId"))->IsNull() &&
           F(v, QStringLiteral("CharacteristicId"))->AsInteger() == -1;
    for (int i = 0; i < 10; ++i)
        k[std::size_t(i)] = F(v, CvColumn(i))->AsFloat();
    for (int i = 0; i <= 10; ++i) {
        const double y = Polynomial(k, DeadAngle + (MaxAngle - DeadAngle) * i / 10.0);
        FuncArray[std::size_t(i)] = YLog ? std::pow(10.0, y) : y;
    }
    // Has to be judged before the ends are forced to their values below, which would hide the
    // deviation. A curve from 0.03 to 0.98 passes the limit of 0.05, one that starts at 0.08 does
    // not.
    ProofCoeff = (std::abs(FuncArray[0]) > 0.05 || std::abs(FuncArray[10] - 1) > 0.05) ? 1 : 0;
    if (FuncArray[0] < 0) FuncArray[0] = 0;
    FuncArray[10] = 1;
}

// Works on the arrays of the caller and takes only Kvs and the angles from the current valve row.
// MinXValue is written only when the curve starts above 0, so the caller has to give it a start
// value.
bool TDataModuleValves::ConvertCurve(std::array<double, 10>& k, std::array<double, 11>& Values,
                                     double& MinXValue, bool CharCoeffs, bool AddZero,
                                     bool IgnoreFirst) {
    TClientDataSet* v = ClientDataSetValves;
    TFit fit(false);
    if (CharCoeffs) {
        const double kvs = F(v, QStringLiteral("Kvs"))->AsFloat();
        const double largest = *std::max_element(k.begin(), k.end());
        // Coefficients on the scale of Kvs are brought to ratios first: with Kvs 40 and a largest
        // coefficient of 30 all ten are divided by 40. A largest one below 1.2 or above Kvs leaves
        // them as they are.
        if (kvs >= 1.2 && largest >= 1.2 && largest <= kvs)
            for (double& x : k)
                x /= kvs;
        double dead = F(v, QStringLiteral("DeadAngle"))->AsFloat();
        double maxAngle = F(v, QStringLiteral("MaxAngle"))->AsFloat();
        if (maxAngle == 0 || maxAngle <= dead) maxAngle = 1;
        for (int i = 0; i <= 10; ++i) {
            const double s = Polynomial(k, dead + (maxAngle - dead) * i / 10.0);
            if (Values[std::size_t(i)] >= 0) fit.Add(s, Values[std::size_t(i)]);
        }
        if (Values[10] >= 0) fit.Add(1, Values[10]);
    } else {
        if (AddZero) fit.Add(0, 0);
        // With IgnoreFirst the values are shifted against the ratios: k[0] goes with Values[1] and
        // k[8] with Values[9]. The index stops at 9 either way, because Values[10] belongs to the
        // ratio 1 and is added separately.
        const int start = IgnoreFirst ? 1 : 0;
        for (int j = 0; j <= 9 - start; ++j)
            if (k[std::size_t(j)] >= 0 && Values[std::size_t(start + j)] >= 0)
                fit.Add(k[std::size_t(j)], Values[std::size_t(start + j)]);
        if (Values[10] >= 0) {
            fit.Add(1, Values[10]);
            fit.Add(1, Values[10]);
        }
    }
    // A single pair is not enough for a curve: Values stays unchanged then, though the result is
    // still true.
    if (fit.Count() > 1) {
        const double m = fit.Lower();
        if (m > 0) MinXValue = m;
        for (int i = 0; i <= 10; ++i)
            Values[std::size_t(i)] = fit.Value(m + (1 - m) * i / 10.0);
        if (AddZero) {
            const auto [lo, hi] = std::minmax_element(Values.begin(), Values.end());
            // The numbers are copied out because the loop rewrites the very elements that lo and
            // hi point to.
            const double smallest = *lo, largest = *hi;
            // Stretches the curve so that it runs from exactly 0 to 1. A flat one is left alone,
            // as the division would be by 0.
            if (largest != smallest)
                for (double& x : Values)
                    x = (x - smallest) / (largest - smallest);
        }
    }
    return fit.Count() > 0;
}

// ---- Export ----

void TDataModuleValves::ExportToFlexcel() {
    TClientDataSet* series = ClientDataSetSeries;
    if (!series->Active() || series->RecordCount() == 0) return;
    FillFieldsFQ();
    QString fileName;
    {
    const DBProcs::TLog log = LogLine(this);
    DBProcs::StartExportLog(log);
    DBScopes::TFilterKeep keepValves(ClientDataSetValves);
    DBScopes::TFilterKeep keepSLC(ClientDataSetSLC);
    DBScopes::TFilterKeep keepMat(ClientDataSetMaterials);

    // Taken from the current record, so it must be read before the loop moves the cursor. With
    // several series and no export by manufacturer the proposed file name stays empty.
    const QString man = series->FieldByName(QStringLiteral("ManufacturerName"))->AsString();
    if (FExportManufacturer)
        fileName = man;
    else if (series->RecordCount() == 1)
        fileName = man + QLatin1Char(' ') +
                   series->FieldByName(QStringLiteral("Caption"))->AsString();

    fXls = std::make_unique<TExcelFile>();
    TExcelFile& xls = *fXls;
    const auto format = [&xls](uint32_t Fill, uint32_t Text, bool Bold) {
        TCellFormat f;
        f.Pattern = 1;
        f.FgColor = Fill;
        f.Font.Color = Text;
        f.Font.Bold = Bold;
        return xls.AddFormat(f);
    };
    constexpr uint32_t blue = 0x4472C4, lightBlue = 0x8EA9DB, white = 0xFFFFFF;
    const int32_t seriesTitle = format(blue, white, true);
    const int32_t blockTitle = format(lightBlue, white, true);
    const int32_t numbers = format(white, blue, false);

    FormProgressLink::IProgress& progress =
        DBProcs::ShowCancelableProgress(false, rsExcelExport());
    const auto end = qScopeGuard([&] { DBProcs::EndExportLog(log, progress); });
    const auto header = [&](int32_t Row, TBlock Block) {
        DBProcs::WriteSectionHeader(xls, Row, Title(Block), LayoutColumns()[std::size_t(Block)],
                                    Block == bkSeries ? seriesTitle : blockTitle, numbers,
                                    cValveColumns);
    };
    const auto values = [&](int32_t Row, TBlock Block, TClientDataSet* From) {
        const QStringList& names = LayoutColumns()[std::size_t(Block)];
        for (int c = 1; c <= names.size(); ++c) {
            // Layout columns that the table does not have, and empty fields, leave their cell
            // blank but still take up their column.
            const TField* f = From->FindField(names[c - 1]);
            if (!f || f->IsNull()) continue;
            if (Block == bkValves && c >= cSigmaFirst && c <= cSigmaLast) {
                // The sheet keeps these points as their reciprocal.
                const double x = f->AsFloat();
                // A stored 0.25 is written as 4. Values outside the range above 0 up to 1 leave
                // the cell blank, which also rules out a division by 0.
                if (x > 0 && x <= 1) xls.SetCellValue(Row, c, TCellValue::OfNumber(1 / x));
                continue;
            }
            DBProcs::ExportFieldValue(xls, Row, c, f);
        }
    };
    const auto filter = [](TClientDataSet* Table, const QString& Text) {
        Table->SetFilter(Text);
        Table->SetFiltered(true);
    };

    try {
        const int count = series->RecordCount();
        int index = 0;
        int32_t h = 1;
        // The loop walks the module's own series table, so the place of the cursor is kept and
        // restored afterwards.
        const TBookmark at = series->GetBookmark();
        for (series->First(); !series->Eof(); series->Next(), ++index) {
            const QString text = rsExportSeriesV(
                series->FieldByName(QStringLiteral("ManufacturerName"))->AsString() +
                QStringLiteral(": ") + series->FieldByName(QStringLiteral("Caption"))->AsString());
            progress.SetCaption(text);
            AddToLogFile(text);
            const QString id = QString::number(series->FieldByName(QStringLiteral("SeriesID"))->AsInteger());
            // Narrows the three tables to the current series; the record counts below then decide
            // whether it has materials or corrections to write.
            filter(ClientDataSetValves, QStringLiteral("SeriesID=") + id);
            filter(ClientDataSetSLC, QStringLiteral("SeriesID=") + id);
            filter(ClientDataSetMaterials, QStringLiteral("SeriesID=") + id);
            header(h, bkSeries);
            values(h + 3, bkSeries, series);
            // The title and header rows take h to h + 2, the values h + 3, and h + 4 stays empty
            // before the first block.
            int32_t r = h + 5;
            // Shares r with the code around it and leaves it at the row after the last one
            // written. For a first series with two valves and nothing else, the title stands in
            // row 6, the valves in 9 and 10, and the next series starts in row 12.
            const auto block = [&](TBlock Block, TClientDataSet* Table) {
                header(r, Block);
                r += 3;
                for (Table->First(); !Table->Eof(); Table->Next())
                    values(r++, Block, Table);
            };
            if (ClientDataSetMaterials->RecordCount() > 0) {
                block(bkMaterials, ClientDataSetMaterials);
                ++r;
            }
            if (ClientDataSetSLC->RecordCount() > 0) {
                block(bkSLC, ClientDataSetSLC);
                ++r;
            }
            // Written even when the series has no valves, so the import finds at least one block
            // for each series.
            block(bkValves, ClientDataSetValves);
            // The next series two rows below the last valve: one empty row,
            // which the import reads through (two would end the sheet).
            h = r + 1;
            progress.SetProgress(Extended(index + 1) / count);
            QCoreApplication::processEvents();
            // Leaves the loop without an exception, so the cursor is still put back and the series
            // written so far go on to the save step.
            if (progress.Canceled()) break;
        }
        if (!at.IsNull() && series->BookmarkValid(at)) series->GotoBookmark(at);
    } catch (const Exception& e) {
        const QString text = rsExportErrorV(e.Message());
        AddToLogFile(text);
        YRKMessageDlg(text, mtInformation, {mbOK}, 0);
    }
    }
    DBProcs::SaveExportWorkbook(*fXls, fileName);
}
