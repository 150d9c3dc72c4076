// The pneumatic-actuator exchange data: series, actuators, air-torque rows
// and flange assignments of the actuator database in four in-memory tables
// of a fixed field order, every value in the basic unit of its quantity. It
// is filled from another actuator database or from the exchange files of a
// folder, and converted series by series into the process's actuator
// database, where the air torques become straight lines fitted through the
// torque rows (in merge mode merged into a series the database has already).
// One instance lives while the actuated-valve library is loaded.
#pragma once

#include "base/rtl/Extended.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

class TCalcMessageContainer;
class TCalcUnits;
class TClientDataSet;
class TDataSet;
class TExcelFile;
class TDataModuleAVActuator;
class TFieldDefs;
class TSCMRegression;

class TDataModuleAVActuatorXls : public QObject {
    Q_OBJECT

public:
    explicit TDataModuleAVActuatorXls(QObject* Owner = nullptr);
    ~TDataModuleAVActuatorXls() override;

    // The layouts of the exchange tables; the files keep this field order.
    static const TFieldDefs& SeriesLayout();
    static const TFieldDefs& ActuatorLayout();
    static const TFieldDefs& TorquesLayout();
    static const TFieldDefs& FlCrossLayout();
    static const TFieldDefs& FieldsLayout();

    // Appends Text (an empty one as an empty line) to the log list when one is set.
    void AddToLogFile(const QString& Text);

    // Empties the four tables, resets the identifier counters to 0, switches
    // the filters off and forgets a kept answer to the overwrite question.
    void EmptyDAF();
    // Loads the four exchange files "<table>.CDS" of the folder Path (names
    // matched ignoring case). A file that cannot be read is shown and logged
    // once; every table stays open. Afterwards each identifier counter is the
    // highest identifier of its table, and a kept overwrite answer is
    // forgotten: loading starts a new job.
    void LoadDAF(const QString& Path);
    // Saves the four tables into the folder Path; a failure is shown and
    // logged, and the result is false.
    bool SaveDAF(const QString& Path);

    // Copies the series of another actuator database whose manufacturer id
    // is above 0 into the exchange tables with their actuators, torque rows
    // (made from the air-torque lines when the actuator has none) and flange
    // assignments; false when the user cancelled. Automatic takes only the
    // user's actuators ("U") and offers no cancel button. Negative
    // manufacturer ids of the source are made positive again afterwards,
    // however the copy ends.
    bool ImportValveSeriesFromDB(TDataModuleAVActuator* aDMAVADB, bool Automatic);

    // Writes the exchange series ASeries of AManufacturer into the process's
    // actuator database: manufacturer, series, actuators with their fitted
    // air-torque lines, torque rows and flange assignments. Automatic hides
    // the progress window's cancel button. Raises EConversion when the
    // manufacturer or series step fails.
    void DAFSeriesToDB(const QString& AManufacturer, const QString& ASeries, bool Automatic);

    // The straight line torque = m·(p − p0) through the points (p, torque);
    // m and p0 null when none can be fitted. MaxDeviation is the fit's
    // largest deviation (0 for fewer than two points).
    struct TLine {
        QVariant m;
        QVariant p0;
        Extended MaxDeviation = 0;
        bool Fitted() const { return !m.isNull() && !p0.isNull(); }
    };
    TLine FitTorqueCurve(const std::vector<std::pair<QVariant, QVariant>>& Points);

    // ---- Workbooks ----
    // The workbooks the user chooses to read; empty for cancel.
    QStringList GetExcelFiles();
    // Reads every sheet of the workbook strFileName into the exchange
    // tables: blocks of "Series" and "Actuators" with one row per actuator,
    // its torque rows under it. Torques at the run angle become the run
    // values of the torque curve. Failures are logged; with WithDialog a box
    // says that errors occurred. LogHeader starts the log with date and time.
    void ImportValveSeriesFromFlexcel(QString& strFileName, bool LogHeader);
    // Writes every exchange series into a new workbook of the same layout
    // and offers to save it (also when the export failed part way).
    void ExportToFlexcel();
    // The run value kept for a torque R at Angle degrees of a travel from S
    // to E: the extreme value of the parabola through the three points, or
    // its value in the middle when the extreme lies outside the travel.
    static Extended CalcRunValueDB(Extended Angle, Extended S, Extended R, Extended E);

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
    TClientDataSet* DAFFAVActSeries;
    TClientDataSet* DAFFAVActuator;
    TClientDataSet* DAFFAVActTorques;
    TClientDataSet* DAFFAVAFlCross;

private:
    struct TSeriesConversion;
    struct TSourceRows;
    bool ReadSeriesFromDB(TDataModuleAVActuator& DB, bool Automatic, bool& OverwriteAll);
    int32_t AddSeriesFromDB(TDataModuleAVActuator& DB, TClientDataSet& Series, bool& OverwriteAll);
    int32_t AddValveFromDB(int32_t SeriesID, const TSourceRows& Rows, TClientDataSet& Actuator);
    void DeleteAllValves(int32_t SeriesID);
    int32_t InsertManufacturerInTable(TDataModuleAVActuator& DB, const QString& AManufacturer);
    int32_t InsertSeriesInTable(TDataModuleAVActuator& DB, int32_t ManufacturerID,
                                const QString& AManufacturer, const QString& ASeries);
    void ConvertSeries(TDataModuleAVActuator& DB, int32_t SeriesID, int32_t ManufacturerID,
                       const QString& AManufacturer, const QString& ASeries, bool Automatic);
    int32_t InsertValveInTable(TSeriesConversion& C);
    bool ValveAlreadyExists(TSeriesConversion& C, const QString& Model);
    bool InsertTorquesInTable(TSeriesConversion& C, int32_t ExchangeAID, int32_t NewAID,
                              const QString& Model, QVariant Lines[12], QVariant& Apmin,
                              QVariant& Apmax);
    // The flanges of the exchange actuator's assignment rows that the
    // database has (a warning for each other one).
    std::vector<int32_t> FlangesOf(TSeriesConversion& C, int32_t ExchangeAID, const QString& Model);
    void InsertFlCrossInTable(TSeriesConversion& C, const std::vector<int32_t>& Flanges,
                              int32_t NewAID);
    void MergeSeries(TDataModuleAVActuator& DB, int32_t TwinID, const QString& AManufacturer,
                     const QString& ASeries);
    TSCMRegression& Regression();
    void FreeRegression();

    struct TSheetPart;
    void FillColumnMap();
    void CheckImportCancel();
    bool ReadSeriesFromExcel();
    int32_t AddSeriesFromExcel(int32_t Row, bool& OverwriteAll);
    int32_t AddValveFromExcel(int32_t SeriesID, int32_t Row, TSheetPart& Part);
    int32_t AddVTorqueFromExcel(int32_t ActuatorID, int32_t SeriesID, int32_t Row,
                                TSheetPart& Part);
    void WriteTorqueTriple(TExcelFile& Xls, int32_t Row, int32_t Column, Extended RunAngle,
                           TDataSet& Rows, const char* S, const char* R, const char* E);

    QStringList* FLogStrings = nullptr;
    bool bErrorsOcc = false;
    bool FMergeModus = false;
    bool fCanceled = false;
    bool FParKelvo = true;
    bool fWithDialog = false;
    bool FExportManufacturer = false;
    bool fStopp = false;
    // The last identifiers handed out in the four tables.
    int32_t fSeriesID = 0;
    int32_t fActuatorID = 0;
    int32_t fFlCrossID = 0;
    int32_t fTorqueID = 0;
    // The series being converted got a twin that is merged into the series
    // fMergeSeriesID afterwards (merge mode).
    bool fMergeNecessary = false;
    int32_t fMergeSeriesID = -1;
    // The answer to "overwrite the database series?", kept for one job.
    int32_t fSeriesOverwrite;
    bool fAllValvesOvertaken = true;
    std::unique_ptr<TCalcMessageContainer> fMessages;
    std::unique_ptr<TSCMRegression> fSCMRegression;
    // The workbook of an import; the units of the series being read or written.
    std::unique_ptr<TExcelFile> aXls;
    std::unique_ptr<TCalcUnits> CalcUnitsPressure, CalcUnitsTorque, CalcUnitsWeight,
        CalcUnitsVolume, CalcUnitsArea, CalcUnitsTemperature;
};

namespace DMAVActuatorXls {

// The library's exchange data; null before the library has started and
// after it has unloaded.
TDataModuleAVActuatorXls* DataModuleAVActuatorXls();
void Create();
void Free();

} // namespace DMAVActuatorXls
