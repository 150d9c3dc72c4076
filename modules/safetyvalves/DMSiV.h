// The safety-valve exchange data: series, valves and series materials of
// the safety-valve database in three in-memory tables of a fixed field
// order, the staging area of the database editor, the conversion and the
// merge. It is filled from another safety-valve database (curves sampled at
// eleven points) or from the exchange files of a folder. One instance lives
// while the safety-valve library is loaded.
#pragma once

#include <QHash>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <cstdint>
#include <functional>
#include <memory>

class QFileDialog;
class TClientDataSet;
class TExcelFile;
class TDataModuleSIVDB;
class TField;
class TFieldDefs;

namespace DMSiV {
// The exchange files of a folder.
inline constexpr char16_t cValvesFile[] = u"CdsSiValves.CDS";
inline constexpr char16_t cSeriesFile[] = u"CdsSiSeries.CDS";
inline constexpr char16_t cMatCrossFile[] = u"CdsSiMatCross.CDS";
} // namespace DMSiV

class TDataModuleSiV : public QObject {
    Q_OBJECT

public:
    explicit TDataModuleSiV(QObject* Owner = nullptr);
    ~TDataModuleSiV() override;

    // The layouts of the exchange tables; the files keep this field order.
    static const TFieldDefs& SeriesLayout();
    static const TFieldDefs& ValvesLayout();
    static const TFieldDefs& MatCrossLayout();
    static const TFieldDefs& FieldsLayout();

    // Appends Text (an empty one as an empty line) to the log list when one is set.
    void AddToLogFile(const QString& Text);
    // Loads the three exchange files of the folder OpenPath. A file that
    // cannot be read (missing, damaged, of another layout) is shown and
    // logged and leaves the three tables open and empty.
    void LoadDAF(const QString& OpenPath);
    // Empties series, valves and series materials (not the column map).
    void EmptyDAF();
    // Switches the filters of series, valves and series materials off.
    void Unfilter();

    // Copies the series of another safety-valve database whose manufacturer
    // id is above 0 into the exchange tables; false when the user cancelled.
    // Automatic takes only the user's valves (Flag "U") and offers no
    // cancel button. Negative manufacturer ids of the source are made
    // positive again afterwards.
    bool ImportValveSeriesFromDB(TDataModuleSIVDB* aDMSIVDB, bool Automatic);
    // The series and valves the last import from a database had to leave
    // out because the exchange tables refused them (each one is logged).
    int32_t RefusedRows() const { return fRefusedRows; }

    // ---- Spreadsheet workbooks.
    // The workbooks the user chooses (several at once); empty for cancel.
    QStringList GetExcelFiles();
    // Reads the series blocks of every sheet of the workbook strFileName
    // into the exchange tables; false when it could not be read or the user
    // cancelled. Cells, series and valves that could not be taken are
    // logged and set the error flag, which a box reports with WithDialog.
    bool ImportValveSeriesFromFlexcel(QString& strFileName, bool LogHeader);
    // Writes the exchange tables into a new workbook of one sheet and offers
    // it for saving.
    void ExportToFlexcel();
    // The column map of the workbook layout in CDSFields (filled once).
    void FillFields();
    // The workbook of the last export; null before and during an import.
    TExcelFile* ExcelFile() const { return aXls.get(); }
    // Test hook of the open dialog of GetExcelFiles: fills the chosen
    // files, false for cancel. Returns the hook set before.
    using TOpenDialogHook = std::function<bool(QFileDialog& Dialog, QStringList& Files)>;
    static TOpenDialogHook SetOpenDialogHook(TOpenDialogHook Hook);

    // The next free identifiers: the largest of the table + 1, 1 when empty.
    int32_t NextSeriesID();
    int32_t NextValveID();
    // The MaterialID of a row of any series named Material (case and
    // surrounding blanks aside), else the largest MaterialID + 1.
    int32_t MaterialIDFor(const QString& Material);

    QStringList* LogStringList() const { return FLogStringList; }
    void SetLogStringList(QStringList* Value) { FLogStringList = Value; }
    bool ErrorsOcc() const { return bErrorsOcc; }
    void SetErrorsOcc(bool Value) { bErrorsOcc = Value; }
    bool WithDialog() const { return FWithDialog; }
    void SetWithDialog(bool Value) { FWithDialog = Value; }
    bool Stopp() const { return fStopp; }
    bool ParKelvo() const { return FParKelvo; }
    void SetParKelvo(bool Value) { FParKelvo = Value; }
    bool ExportManufacturer() const { return FExportManufacturer; }
    void SetExportManufacturer(bool Value) { FExportManufacturer = Value; }

    TClientDataSet* CDSSeries;
    TClientDataSet* CDSValves;
    TClientDataSet* CDSMatCross;
    TClientDataSet* CDSFields;

private:
    struct TImport;
    bool ReadSeriesFromDB(TImport& Import, bool Automatic);
    // The exchange SeriesID, or -1 when the user keeps the series read before.
    int32_t AddSeriesFromDB(TImport& Import);
    int32_t AddMatFromDB(int32_t SeriesID, const QString& Material, const QVariant& TMin,
                         const QVariant& TMax);
    // AddToLogFile as the log of the shared exchange steps.
    std::function<void(const QString&)> Log();
    void ForgetIdentifiers();
    bool ReadSeriesFromExcel();
    // The exchange SeriesID of the series of row Row, -1 when it names no
    // series, is kept or cannot be posted.
    int32_t AddSeries(int32_t Row, bool& OverwriteAll);
    bool AddMat(int32_t SeriesID, int32_t Row);
    int32_t AddValve(int32_t SeriesID, int32_t Row);
    QString CellText(int32_t Row, int32_t Column) const;
    void CheckCancel();
    // The column map by field name (case aside, the first entry of a name),
    // read once per import: every cell of a workbook asks for its column.
    void ReadColumns();
    int32_t ColumnOfField(const TField* Field) const;

    std::unique_ptr<TExcelFile> aXls;
    QHash<QString, int32_t> fColumns;

    QStringList* FLogStringList = nullptr;
    bool bErrorsOcc = false;
    bool FWithDialog = false;
    bool fStopp = false;
    bool FParKelvo = false;
    bool FExportManufacturer = false;
    int32_t fRefusedRows = 0;

    // Largest identifiers, kept as rows are posted and found anew after a
    // load, an emptying or a delete.
    int32_t fMaxSeriesID = 0;
    int32_t fMaxValveID = 0;
    int32_t fMaxMaterialID = 0;
    bool fMaxSeriesKnown = false;
    bool fMaxValveKnown = false;
    bool fMaxMaterialKnown = false;
};

namespace DMSiV {

// The library's exchange data; null before the library has started and
// after it has unloaded.
TDataModuleSiV* DataModuleSiV();
// Creates the data module without an owner (once; a second call keeps it).
void Create();
// Frees the data module and clears the global.
void Free();

} // namespace DMSiV
