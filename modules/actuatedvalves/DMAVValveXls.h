// The actuated-valve exchange data: series, valves, torque rows by
// differential pressure, stem materials, flange assignments and the
// operating-condition factors of the actuated-valve database in six
// in-memory tables of a fixed field order, nominal sizes and pressure
// classes as their names. It is filled from another actuated-valve database
// or from the exchange files of a folder, and converted series by series
// into the process's actuated-valve database, finding (or, through the
// nominal-size and pressure-class dialogs, adding) the sizes and classes on
// the way; in merge mode merged into a series the database has already.
// One instance lives while the actuated-valve library is loaded.
#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <cstdint>
#include <memory>
#include <vector>

class TCalcUnits;
class TClientDataSet;
class TDataSet;
class TExcelFile;
class TDataModuleActValve;
class TFieldDefs;

class TDataModuleAVValveXls : public QObject {
    Q_OBJECT

public:
    explicit TDataModuleAVValveXls(QObject* Owner = nullptr);
    ~TDataModuleAVValveXls() override;

    // The layouts of the exchange tables; the files keep this field order.
    static const TFieldDefs& SeriesLayout();
    static const TFieldDefs& ValveLayout();
    static const TFieldDefs& TorquesLayout();
    static const TFieldDefs& StemMatLayout();
    static const TFieldDefs& FlCrossLayout();
    static const TFieldDefs& ODCFLayout();
    static const TFieldDefs& FieldsLayout();

    // Appends Text (an empty one as an empty line) to the log list when one is set.
    void AddToLogFile(const QString& Text);

    // Empties the six tables, resets the identifier counters to 0, switches
    // the filters off and forgets a kept answer to the overwrite question.
    void EmptyDAF();
    // Loads the six exchange files "<table>.CDS" of the folder Path (names
    // matched ignoring case). A file that cannot be read is shown and logged
    // once; every table stays open. Afterwards each identifier counter is the
    // highest identifier of its table, and a kept overwrite answer is
    // forgotten: loading starts a new job.
    void LoadDAF(const QString& Path);
    // Saves the six tables into the folder Path; a failure is shown and
    // logged, and the result is false.
    bool SaveDAF(const QString& Path);

    // Copies the series of another actuated-valve database whose
    // manufacturer id is above 0 into the exchange tables with their valves
    // (sizes and classes by name), torque, stem and flange rows and factor
    // row; false when the user cancelled. Automatic takes only the user's
    // valves ("U") and offers no cancel button. Negative manufacturer ids of
    // the source are made positive again afterwards, however the copy ends.
    bool ImportValveSeriesFromDB(TDataModuleActValve* aDMAVVDB, bool Automatic);

    // Writes the exchange series ASeries of AManufacturer into the process's
    // actuated-valve database. Automatic hides the progress window's cancel
    // button. Raises EConversion when the manufacturer or series step fails.
    void DAFSeriesToDB(const QString& AManufacturer, const QString& ASeries, bool Automatic);

    // The nominal size of a DN text (a DIN or inch name, a number or an inch
    // size with "\""), under the series' StandardID (1 metric, 2 inch): its
    // id in the process's database; DN becomes the name the table (or the
    // dialog that adds the size) gives it. Raises EConversion when the size
    // is not found and not added.
    int32_t GetDNId(QString& DN, int32_t StandardID);
    // The pressure class of a PN text under the series' StandardID, likewise.
    int32_t GetPNId(QString& PN, int32_t StandardID);
    // The opening and closing angle of a "open;close" text; null where a
    // part is empty or no number.
    static void GetThetas(const QString& Text, QVariant& Open, QVariant& Close);

    // ---- Workbooks ----
    // The workbooks the user chooses to read; empty for cancel.
    QStringList GetExcelFiles();
    // Reads every sheet of the workbook strFileName into the exchange
    // tables: blocks of "Series", an optional "ODCF" part of the
    // operating-condition factors and "Valves" with one row per valve, its
    // torque rows under it. Sheet torques include the series' built-in
    // safety factor, which the exchange values do not. Failures are logged;
    // with WithDialog a box says that errors occurred. LogHeader starts the
    // log with date and time.
    void ImportValveSeriesFromFlexcel(QString& strFileName, bool LogHeader);
    // Writes every exchange series into a new workbook of the same layout
    // and offers to save it (also when the export failed part way).
    void ExportToFlexcel();

    QStringList* LogStringList() const { return FLogStrings; }
    void SetLogStringList(QStringList* Value) { FLogStrings = Value; }
    bool MergeModus() const { return FMergeModus; }
    void SetMergeModus(bool Value) { FMergeModus = Value; }
    bool Canceled() const { return fCanceled; }
    bool ParKelvo() const { return FParKelvo; }
    void SetParKelvo(bool Value) { FParKelvo = Value; }
    bool WithDialog() const { return fWithDialog; }
    void SetWithDialog(bool Value) { fWithDialog = Value; }
    bool ExportManufacturer() const { return FExportManufacturer; }
    void SetExportManufacturer(bool Value) { FExportManufacturer = Value; }
    bool AllValvesOvertaken() const { return fAllValvesOvertaken; }
    void SetAllValvesOvertaken(bool Value) { fAllValvesOvertaken = Value; }
    bool ErrorsOcc() const { return bErrorsOcc; }

    TClientDataSet* CDSFields;
    TClientDataSet* DAFFAVVSeries;
    TClientDataSet* DAFFAVValve;
    TClientDataSet* DAFFAVVTorques;
    TClientDataSet* DAFFAVVStemMat;
    TClientDataSet* DAFFAVVFlCross;
    TClientDataSet* DAFFAVODCF;

private:
    struct TSeriesConversion;
    struct TSourceRows;
    bool ReadSeriesFromDB(TDataModuleActValve& DB, bool Automatic, bool& OverwriteAll);
    int32_t AddSeriesFromDB(TDataModuleActValve& DB, TClientDataSet& Series, bool& OverwriteAll);
    void AddValveFromDB(int32_t SeriesID, bool Inch, const TSourceRows& Rows,
                        TClientDataSet& Valve);
    void DeleteAllValves(int32_t SeriesID);
    int32_t InsertManufacturerInTable(TDataModuleActValve& DB, const QString& AManufacturer);
    int32_t InsertSeriesInTable(TDataModuleActValve& DB, int32_t ManufacturerID,
                                const QString& AManufacturer, const QString& ASeries);
    void ConvertSeries(TDataModuleActValve& DB, int32_t SeriesID, int32_t ManufacturerID,
                       const QString& AManufacturer, const QString& ASeries, bool Automatic);
    int32_t InsertValveInTable(TSeriesConversion& C, int32_t Number);
    bool ValveAlreadyExists(TSeriesConversion& C, const QVariant& DNID, const QVariant& PNID,
                            const QString& SeatMaterial, const QString& AddDescription);
    // The flanges of the exchange valve's assignment rows that the database
    // has (a warning for each other one).
    std::vector<int32_t> FlangesOf(TSeriesConversion& C, int32_t ExchangeVID, int32_t Number);
    void InsertFlCrossInTable(TSeriesConversion& C, const std::vector<int32_t>& Flanges,
                              int32_t NewVID);
    void MergeSeries(TDataModuleActValve& DB, int32_t TwinID, const QString& AManufacturer,
                     const QString& ASeries);

    struct TSheetRead;
    void FillColumnMap();
    void CheckImportCancel();
    bool ReadSeriesFromExcel();
    void ReadSeriesBlock(TSheetRead& Read, int32_t& Row);
    int32_t AddSeriesFromExcel(int32_t Row, bool& OverwriteAll);
    void AddODCFFromExcel(int32_t SeriesID, int32_t Row, int32_t UnitTemperature);
    int32_t AddValveFromExcel(int32_t SeriesID, int32_t Row, int32_t& CommonSeat, bool& Mixed,
                              int32_t SeriesSeat, int32_t StemColumn);
    int32_t AddVTorqueFromExcel(int32_t ValveID, int32_t Row, double Factor);
    void WriteSeriesBlock(TExcelFile& Xls, int32_t& Row, TDataSet& Series);

    QStringList* FLogStrings = nullptr;
    bool bErrorsOcc = false;
    bool FMergeModus = false;
    bool fCanceled = false;
    bool FParKelvo = true;
    bool fWithDialog = false;
    bool FExportManufacturer = false;
    bool fStopp = false;
    // The last identifiers handed out in the six tables.
    int32_t fSeriesID = 0;
    int32_t fValveID = 0;
    int32_t fTorqueID = 0;
    int32_t fStemID = 0;
    int32_t fFlCrossID = 0;
    int32_t fODCFID = 0;
    // The series being converted got a twin that is merged into the series
    // fMergeSeriesID afterwards (merge mode).
    bool fMergeNecessary = false;
    int32_t fMergeSeriesID = -1;
    // The answer to "overwrite the database series?", kept for one job.
    int32_t fSeriesOverwrite;
    bool fAllValvesOvertaken = true;
    // The workbook of an import; the units of the series being read or written.
    std::unique_ptr<TExcelFile> aXls;
    std::unique_ptr<TCalcUnits> CalcUnitsDp, CalcUnitsTorque, CalcUnitsTemperature, CalcUnitsTime1,
        CalcUnitsTime2;
};

namespace DMAVValveXls {

// The library's valve exchange data; null before the library has started
// and after it has unloaded.
TDataModuleAVValveXls* DataModuleAVValveXls();
void Create();
void Free();

} // namespace DMAVValveXls
