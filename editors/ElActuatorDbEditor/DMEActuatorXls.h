// The electric-actuator exchange data: series, actuators and the flange
// lists of actuators with several flanges in three in-memory tables, the
// series' numbers in the units each series names. Every transfer of
// electric-actuator data passes through them: they are filled from
// spreadsheet workbooks, from the exchange files of a folder or from another
// electric-actuator database, written into workbooks or exchange files, and
// converted series by series into the program's electric-actuator database
// (overwriting a series of the same name, or merging into it). Every step is
// written to the caller's log list. One instance lives per program.
#pragma once

#include "base/rtl/Extended.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <memory>

class TCalcUnits;
class TClientDataSet;
class TDataModuleEActuator;
class TDataSet;
class TExcelFile;

class TDataModuleEActuatorXls : public QObject {
    Q_OBJECT

public:
    explicit TDataModuleEActuatorXls(QObject* Owner = nullptr);
    ~TDataModuleEActuatorXls() override;

    // ---- Exchange tables and folders ----
    // Empties the three tables, sets the numbering back to 0, switches the
    // filters off and forgets a standing "to all" answer of the database
    // overwrite question.
    void EmptyDAF();
    // Loads the three files "<table>.CDS" of the folder Path (ending with a
    // separator); a missing or unreadable file raises to the caller. Forgets
    // a standing "to all" answer as EmptyDAF does. New numbers go on past
    // those loaded.
    void LoadDAF(const QString& Path);
    // Saves the three tables as "<table>.CDS" into the folder Path;
    // failures pass to the caller.
    void SaveDAF(const QString& Path);

    // ---- Another database ----
    // Copies the series of aDMEADB whose manufacturer number is above 0,
    // with their actuators, into the exchange tables; false when the user
    // cancelled. Automatic hides the cancel button and takes only the
    // user's actuators. Negative manufacturer numbers of the source are made
    // positive again afterwards, whatever happens. The Cancel answer of the
    // overwrite question passes to the caller as EAbort.
    bool ImportValveSeriesFromDB(TDataModuleEActuator* aDMEADB, bool Automatic);

    // ---- Conversion into the database ----
    // Writes the exchange series ASeries of AManufacturer with its actuators
    // into the program's electric-actuator database: created, overwritten
    // after a question, or (MergeModus) merged into the series of that name.
    // Automatic hides the cancel button. Raises EConversion when the series
    // cannot be created or merged; the database is then as before the call.
    void DAFSeriesToDB(const QString& AManufacturer, const QString& ASeries, bool Automatic);

    // ---- Workbooks ----
    // The workbooks the user chooses (several at once); empty for cancel.
    QStringList GetExcelFiles();
    // Reads every sheet of the workbook strFileName into the exchange
    // tables; LogHeader writes the import header first. Never raises: every
    // problem is logged, and the result is false when any occurred.
    bool ImportValveSeriesFromFlexcel(QString& strFileName, bool LogHeader);
    // Writes the series the series table's filter lets through, with their
    // actuators, into a new workbook of one sheet and offers it for saving.
    void ExportToFlexcel();

    // ---- State ----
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
    // Unattended (a merge that no one watches): after an actuator that fails
    // the conversion goes on with the next one without asking whether to stop.
    bool Unattended() const { return fUnattended; }
    void SetUnattended(bool Value) { fUnattended = Value; }
    // The warning lines of the actuators that could not be converted since
    // the last EmptyDAF or LoadDAF, also when no log list is set.
    const QStringList& ActuatorErrors() const { return fActuatorErrors; }

    TClientDataSet* DAFFAESeries;
    TClientDataSet* DAFFAEActuator;
    TClientDataSet* DAFFAEFlCross;
    // The workbook columns of the series and the actuator fields.
    TClientDataSet* CDSFieldsS;
    TClientDataSet* CDSFieldsA;

private:
    struct TConversion;
    void AddToLogFile(const QString& Text);
    // AddToLogFile as the log of the shared exchange steps.
    std::function<void(const QString&)> Log();
    // The question for an exchange series read a second time: true to
    // overwrite it, false to leave it; EAbort for Cancel.
    bool AskOverwriteExchangeSeries(const QString& Caption, bool& OverwriteAll);
    void DeleteActuatorsOfSeries(int32_t SeriesID);
    void SetUnits(TDataSet& Series);

    // The copy from another database.
    int32_t AddSeriesFromDB(TDataModuleEActuator& DB, bool& OverwriteAll);
    void AddActuatorFromDB(TDataModuleEActuator& DB, TClientDataSet& Source, int32_t SeriesID);

    // The conversion.
    bool ConvertSeriesRecord(TConversion& C);
    void ConvertActuators(TConversion& C, bool Automatic);
    bool ConvertActuator(TConversion& C);
    bool ActuatorExists(TConversion& C, const QString& Model, const QVariant& Supply);
    void ConvertFlanges(TConversion& C, int32_t ExchangeEID, int32_t NewEID);
    int32_t FlangeByName(TConversion& C, const QString& Name);
    void MergeSeries(TConversion& C);
    QVariant ClassNumber(const QString& Text, bool Nema);
    QVariant IECGroups(const QString& Text);
    QVariant NECGroups(const QString& Text);

    // The workbooks.
    int32_t ColumnOf(TClientDataSet* Fields, const QString& Name) const;
    QString CellText(int32_t Row, int32_t Column) const;
    void CheckCancel();
    bool ReadSheets();
    int32_t AddSeriesFromExcel(int32_t Row, bool& OverwriteAll);
    int32_t AddActuatorFromExcel(int32_t SeriesID, int32_t Row, QString& Model);
    void WriteBlock(TExcelFile& Xls, int32_t Row, TDataSet& Series, TDataSet& Actuators,
                    const int32_t Formats[3]);

    std::unique_ptr<TCalcUnits> CalcUnitsTorque;
    std::unique_ptr<TCalcUnits> CalcUnitsWeight;
    std::unique_ptr<TCalcUnits> CalcUnitsTemperature;
    std::unique_ptr<TCalcUnits> CalcUnitsLength;

    QStringList* FLogStrings = nullptr;
    bool FMergeModus = false;
    bool fCanceled = false;
    bool FParKelvo = false;
    bool fWithDialog = false;
    bool FExportManufacturer = false;
    bool fAllValvesOvertaken = true;
    bool fUnattended = false;
    QStringList fActuatorErrors;
    bool bErrorsOcc = false;
    bool fStopp = false;
    // A cancel already written to the log before it passes on.
    bool fAbortLogged = false;
    std::unique_ptr<TExcelFile> aXls;
    // The last answer to the database overwrite question; "to all" answers
    // stand until EmptyDAF or LoadDAF starts the next transfer.
    int32_t fSeriesOverwrite;
    // While a series is merged: the existing database series that receives
    // its actuators.
    bool fMergeNecessary = false;
    int32_t fMergeSeriesID = -1;
    // The last numbers handed out in the three tables.
    int32_t fSeriesID = 0;
    int32_t fActuatorID = 0;
    int32_t fFlCrossID = 0;
};

namespace DMEActuatorXls {

// The program's exchange data, created on first use and freed when the
// program ends.
TDataModuleEActuatorXls* DataModuleEActuatorXls();

} // namespace DMEActuatorXls
