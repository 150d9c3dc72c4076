// The rupture-disc exchange data: series, disc configurations (one row per
// disc and material), manufacturing ranges and burst tolerances of the
// rupture-disc database in four in-memory tables of a fixed field order,
// in the units of each series, the ranges and tolerances as texts such as
// "P5/10;p>2;p<=6;S>25". It is filled from another rupture-disc database or
// from the exchange files of a folder. One instance lives while the
// rupture-disc library is loaded.
#pragma once

#include "base/rtl/Extended.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <cstdint>

class TClientDataSet;
class TDataModuleRuptureDiscsDB;
class TFieldDefs;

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

    // A number as the texts of ranges and tolerances write it (start-up format).
    static QString NumberText(Extended Value);

    QStringList* LogStringList() const { return FLogStringList; }
    void SetLogStringList(QStringList* Value) { FLogStringList = Value; }
    bool ErrorsOcc() const { return bErrorsOcc; }
    bool WithDialog() const { return FWithDialog; }
    void SetWithDialog(bool Value) { FWithDialog = Value; }
    bool ParKelvo() const { return FParKelvo; }
    void SetParKelvo(bool Value) { FParKelvo = Value; }
    bool MergeModus() const { return FMergeModus; }
    void SetMergeModus(bool Value) { FMergeModus = Value; }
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
    bool ReadSeriesFromDB(TDataModuleRuptureDiscsDB& DB, bool Automatic, bool& OverwriteAll);
    int32_t AddSeriesFromDB(TDataModuleRuptureDiscsDB& DB, bool& OverwriteAll);
    void AddRangeFromDB(TClientDataSet* From, TClientDataSet* To, int32_t SeriesID,
                        const TUnits& Units, bool Tolerance);
    void AddConfigurationFromDB(TDataModuleRuptureDiscsDB& DB, int32_t SeriesID,
                                const TUnits& Units, bool Automatic);
    void DeleteRowsOfSeries(TClientDataSet* Table, int32_t SeriesID);
    void RaiseCounters();

    QStringList* FLogStringList = nullptr;
    bool bErrorsOcc = false;
    bool FWithDialog = false;
    bool FParKelvo = true;
    bool FMergeModus = false;
    bool FExportManufacturer = false;
    bool fStopp = false;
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
