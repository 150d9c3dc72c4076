// The rupture-disc exchange data: series, disc configurations (one row per
// disc and material), manufacturing ranges and burst tolerances of the
// rupture-disc database in four in-memory tables of a fixed field order,
// in the units of each series, the ranges and tolerances as texts such as
// "P5/10;p>2;p<=6;S>25". It is filled from another rupture-disc database,
// from the exchange files of a folder or from spreadsheet workbooks, written
// back into workbooks, and converted series by series into the rupture-disc
// database (in merge mode merged into a series the database has already).
// One instance lives while the rupture-disc library is loaded.
#pragma once

#include "base/rtl/Extended.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <memory>

class QFileDialog;
class TClientDataSet;
class TDataModuleRuptureDiscsDB;
class TExcelFile;
class TFieldDefs;
class TFormRDNewDN;
class TFormRDNewMat;

class TDataModuleRuptureDiscsXls : public QObject {
    Q_OBJECT

public:
    explicit TDataModuleRuptureDiscsXls(QObject* Owner = nullptr);
    ~TDataModuleRuptureDiscsXls() override;

    // The layouts of the exchange tables; the files keep this field order.
    static const TFieldDefs& SeriesLayout();
    static const TFieldDefs& RuptureDiscLayout();
    static const TFieldDefs& DesignRangeLayout();
    static const TFieldDefs& BurstToleranceLayout();
    static const TFieldDefs& FieldsLayout();

    // Appends Text (an empty one as an empty line) to the log list when one is set.
    void AddToLogFile(const QString& Text);
    // Saves the four tables as "<table>.CDS" in the folder Path; a failure
    // is shown and logged, and the result is false.
    bool SaveDAF(const QString& Path);
    // Loads the four exchange files of the folder Path. A file that cannot
    // be read is shown and logged; the tables stay open with their data.
    // The identifier counters are not reset: they only grow past the
    // identifiers loaded.
    void LoadDAF(const QString& Path);
    // Empties the four tables, resets the identifier counters to 0 and
    // switches the filters off.
    void EmptyDAF();

    // Copies the series of another rupture-disc database whose manufacturer
    // id is above 0 into the exchange tables, in the units of each series;
    // false when the user cancelled. Automatic takes only the user's discs
    // (any Flag but "F") and offers no cancel button. Negative manufacturer
    // ids of the source are made positive again afterwards.
    bool ImportValveSeriesFromDB(TDataModuleRuptureDiscsDB* aDMRDDB, bool Automatic);
    // The series, discs, ranges and tolerances the last import from a
    // database had to leave out because the exchange tables refused them
    // (each one is logged).
    int32_t RefusedRows() const { return fRefusedRows; }

    // A number as the texts of ranges and tolerances write it (start-up format).
    static QString NumberText(Extended Value);

    // ---- Conversion into the rupture-disc database ----
    // Writes the exchange series ASeries of AManufacturer into the global
    // rupture-disc database: manufacturer, series, discs (one per size and
    // type) with one configuration per material, burst tolerances and
    // manufacturing ranges in mm, mm², °C and bar; in merge mode a series
    // the database has already is merged disc by disc. Automatic hides the
    // progress window's cancel button. Raises EConversion when the series
    // fails; the database is then as before.
    void DAFSeriesToDB(const QString& AManufacturer, const QString& ASeries, bool Automatic);
    bool Canceled() const { return fCanceled; }

    // A burst tolerance or manufacturing range read from its text, in bar
    // and mm; Display is the text shown for it.
    struct TRangeValues {
        QString Display;
        bool Proc = false;
        Extended Tolerance = 0;
        Extended PlusRange = 0;
        Extended MinusRange = 0;
        // Limits; NaN where the text sets none.
        Extended PMin, PMax, SMin, SMax;
        bool EpMin = false, EpMax = false, ESMin = false, ESMax = false;
        TRangeValues();
    };
    // Reads a tolerance (else a range) text of a series of the size and
    // pressure units given; false when the text is not one.
    static bool TranslateRange(const QString& Text, bool Tolerance, int32_t SizeUnit,
                               int32_t PressureUnit, TRangeValues& Values);

    // Test hooks for the nominal-size and material dialogs of missing
    // entries: they get the prepared dialog and answer whether it was
    // closed with OK. Each setter returns the hook set before.
    using TDNDialogHook = std::function<bool(TFormRDNewDN& Dialog)>;
    using TMaterialDialogHook = std::function<bool(TFormRDNewMat& Dialog)>;
    static TDNDialogHook SetDNDialogHook(TDNDialogHook Hook);
    static TMaterialDialogHook SetMaterialDialogHook(TMaterialDialogHook Hook);

    // ---- Spreadsheet workbooks ----
    // The workbooks the user chooses (several at once); empty for cancel.
    QStringList GetExcelFiles();
    // Reads the series blocks of every sheet of the workbook strFileName
    // into the exchange tables; false when it could not be read, a series or
    // disc could not be taken or the user cancelled.
    bool ImportValveSeriesFromFlexcel(QString& strFileName, bool LogHeader);
    // Writes the exchange tables into a new workbook of one sheet and offers
    // it for saving.
    void ExportToFlexcel();
    // The column of a name of the column map (case aside); -1 when absent.
    int32_t GetColumnOf(const QString& Name);
    // The column map of the workbook layout in CDSFields (filled once).
    void FillFields();
    // The workbook of the last export; null before and during an import.
    TExcelFile* ExcelFile() const { return aXls.get(); }

    QStringList* LogStringList() const { return FLogStringList; }
    void SetLogStringList(QStringList* Value) { FLogStringList = Value; }
    bool ErrorsOcc() const { return bErrorsOcc; }
    bool WithDialog() const { return FWithDialog; }
    void SetWithDialog(bool Value) { FWithDialog = Value; }
    bool ParKelvo() const { return FParKelvo; }
    void SetParKelvo(bool Value) { FParKelvo = Value; }
    bool MergeModus() const { return FMergeModus; }
    void SetMergeModus(bool Value) { FMergeModus = Value; }
    // Unattended (a merge that no one watches): the conversion asks no
    // question and shows no dialog; a disc, range or tolerance that fails,
    // or a size or material a dialog would ask for, fails its series.
    bool Unattended() const { return fUnattended; }
    void SetUnattended(bool Value) { fUnattended = Value; }
    bool ExportManufacturer() const { return FExportManufacturer; }
    void SetExportManufacturer(bool Value) { FExportManufacturer = Value; }
    bool Stopp() const { return fStopp; }

    TClientDataSet* DAFRDSeries;
    TClientDataSet* DAFRDRuptureDisc;
    TClientDataSet* DAFRDDesignRange;
    TClientDataSet* DAFRDBurstTolerance;
    TClientDataSet* CDSFields;

private:
    struct TUnits;
    struct TConversion;
    int32_t ConvertSeriesRecord(TConversion& C);
    void ConvertDiscs(TConversion& C, bool Automatic);
    int32_t InsertConfiguration(TConversion& C);
    void InsertRanges(TConversion& C, bool Tolerance);
    void MergeSeries(TConversion& C);
    bool ReadSeriesFromExcel();
    int32_t AddSeriesFromExcel(int32_t Row, bool& OverwriteAll);
    void AddRangesFromExcel(int32_t SeriesID, int32_t Row, bool Tolerance);
    int32_t AddDiscFromExcel(int32_t SeriesID, int32_t Row);
    QString CellText(int32_t Row, int32_t Column) const;
    void CheckCancel();
    bool ReadSeriesFromDB(TDataModuleRuptureDiscsDB& DB, bool Automatic, bool& OverwriteAll);
    int32_t AddSeriesFromDB(TDataModuleRuptureDiscsDB& DB, bool& OverwriteAll);
    void AddRangeFromDB(TClientDataSet* From, TClientDataSet* To, int32_t SeriesID,
                        const TUnits& Units, bool Tolerance);
    void AddConfigurationFromDB(TDataModuleRuptureDiscsDB& DB, int32_t SeriesID,
                                const TUnits& Units, bool Automatic);
    // AddToLogFile as the log of the shared exchange steps.
    std::function<void(const QString&)> Log();
    void RaiseCounters();

    std::unique_ptr<TExcelFile> aXls;
    QStringList* FLogStringList = nullptr;
    bool bErrorsOcc = false;
    bool fCanceled = false;
    // The conversion's state: whether the series met one of the same name
    // (merge mode), that series' id, and the answer to the overwrite
    // question, kept for the module's life.
    bool fMergeNecessary = false;
    int32_t fMergeSeriesID = -1;
    int32_t fSeriesOverwrite;
    bool FWithDialog = false;
    bool FParKelvo = true;
    bool FMergeModus = false;
    bool fUnattended = false;
    bool FExportManufacturer = false;
    bool fStopp = false;
    int32_t fRefusedRows = 0;
    // The last identifiers handed out in the four tables.
    int32_t fSeriesID = 0;
    int32_t fRDID = 0;
    int32_t fDesignRangeID = 0;
    int32_t fBurstToleranceID = 0;
};

namespace DMRuptureDiscsXls {

// The library's exchange data (maker mode at creation); null before the
// library has started and after it has unloaded.
TDataModuleRuptureDiscsXls* DataModuleRuptureDiscsXls();
void Create();
void Free();

} // namespace DMRuptureDiscsXls
