// The control-valve database: manufacturers, valve series, the valves with
// their sizes and valve coefficients, the regression curves with their
// measured points, sound-level corrections and material cross references per
// series, valve types, curve function types, standards and languages. It
// loads folders of eight earlier releases, can live on the SQL server, and
// merges the nominal-diameter and pressure-class tables of two copies.
#pragma once

#include "base/rtl/Exceptions.h"
#include "base/rtl/Extended.h"
#include "core/database/FQDMInterface.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <memory>

class TCDSFuncs;
class TClientDataSet;
class TDBFuncs;
class TDataModuleSQLVDB;
class TDataModuleVDB;
class TDataSet;
class TMultiReadExclusiveWriteSynchronizer;
class TYRKClientDataSet;

// Raised by the series-data copy for a valve whose series is missing.
class EConversion : public Exception {
public:
    using Exception::Exception;
};

// The converter of release-6 databases a caller may hand to the load: it
// gets the backup folder and the module and answers whether the converted
// data may be kept.
using tConvertFunction = std::function<bool(QString& fFQ6BackUpDirectory, TDataModuleVDB& aDMVDB)>;

// The ranking of the pressure classes, rebuilt from the pressure-class table
// after every load of it: one entry per class from the highest PNValue down.
class tPressureClassField {
public:
    tPressureClassField();
    ~tPressureClassField();
    tPressureClassField(const tPressureClassField&) = delete;
    tPressureClassField& operator=(const tPressureClassField&) = delete;

    // A cursor of its own on Value's rows; rebuilds the ranking.
    void SetPNTable(TClientDataSet* Value);
    TClientDataSet* PNTable() const { return fPNTable.get(); }
    // The ids of every class from the top down to the entry's class, joined
    // by "#", ANSI classes with a leading "-"; the objects are the class ids.
    const QStringList& PNItems() const { return fPNItems; }
    const QList<int32_t>& PNItemIds() const { return fPNItemIds; }
    // The class names from the top down.
    const QStringList& PNRanking() const { return fPNRanking; }

private:
    void FillField();

    QStringList fPNItems;
    QList<int32_t> fPNItemIds;
    QStringList fPNRanking;
    QList<int32_t> fPNRankingIds;
    std::unique_ptr<TClientDataSet> fPNTable;
};

class TDataModuleVDB : public TFQDataModule {
    Q_OBJECT
public:
    explicit TDataModuleVDB(QObject* Owner = nullptr);
    ~TDataModuleVDB() override;

    // ---- Contract ----
    const QStringList& GetCDSNames() override;
    bool LoadDatabase(QString& APath, bool NoDialog, bool NoPoints, bool NoOpenDialog) override;
    bool SaveDatabase(QString& APath, bool NoDialog, bool ParKelvo, bool WantLock,
                      bool NoPoints) override;

    // ---- Loading and saving ----
    // APath gives the start folder and returns the folder loaded; cdsReadOnly
    // tells whether another user holds the lock; NoPoints leaves FOVCPoints
    // as it is; WantLock takes the lock file; NoOpenDialog gives up instead
    // of asking when no folder is found.
    bool DoLoadValveDatabase(QString& APath, bool& cdsReadOnly, bool& NoDialog,
                             bool& SwitchedToDefault, bool NoPoints,
                             const tConvertFunction& ConvertIntoFQ7Format, bool WantLock,
                             bool NoOpenDialog);
    bool LoadValveDatabase(QString& APath, bool& cdsReadOnly, bool NoDialog, bool NoPoints,
                           const tConvertFunction& ConvertIntoFQ7Format, bool WantLock,
                           bool NoOpenDialog);
    bool LoadValveDatabase(QString& APath, bool NoDialog, bool NoPoints,
                           const tConvertFunction& ConvertIntoFQ7Format, bool NoOpenDialog);
    // The start-up load: no dialog, no measured points, no lock, no converter.
    bool LoadValveDatabaseCheckDef(QString& APath, bool& SwitchedToDefault, bool NoOpenDialog);
    bool SaveValveDatabase(QString& APath, bool NoDialog, bool ParKelvo, bool WantLock,
                           bool NoPoints);
    // Empties every table but FluvonStandard.
    void ClearValveDatabase();
    // Copies the table files of SourcePath into DestPath under both locks;
    // false when a folder is empty, the destination is locked elsewhere or a
    // copy failed.
    bool CopyDatabase(const QString& SourcePath, const QString& DestPath);
    // Merges the change logs, except those of a copy checked out of the SQL database.
    void MergeChangeLog();
    void SetLogChanges(bool Value);

    // ---- Next free ids (1 for an empty table or when the table cannot be read) ----
    int32_t GetMaxValveID();
    int32_t GetMaxSeriesID();
    int32_t GetMaxManufacturerID();
    int32_t GetMaxCurveID();
    int32_t GetMaxSLCID();
    int32_t GetMaxMCID();
    int32_t GetMaxDNID();
    int32_t GetMaxDNID(TClientDataSet* DNTable);
    int32_t GetMaxPNID();
    int32_t GetMaxPNID(TClientDataSet* PNTable);
    int32_t GetMaxMeasurePointID(int32_t liCurveID);

    // ---- Existence ----
    bool ManufacturerAlreadyExists(const QString& AManufacturer);
    // The SeriesID of the manufacturer's series of that name (ignoring case)
    // in the series table as filtered, else -1.
    int32_t SeriesAlreadyExists(int32_t ManID, const QString& ASeries);

    // ---- Deletes ----
    // Filters the valves by FieldName = ACurveId (left on for the caller) and
    // gives the id back when fewer than two valves use the curve, else 0.
    int32_t CheckIfCurveCanBeDeleted(const QString& FieldName, int32_t ACurveId);
    bool DeleteCurveAndPoints(int32_t ACurveId);
    // Deletes the valve and every curve of it that no other valve uses.
    bool DeleteValveAndCurves(int32_t AValveId);
    bool DeleteValveAndSound(int32_t AValveId);
    // Deletes the series' curves, valves, sound-level rows and material
    // cross references; false when the series is missing or the user cancelled.
    bool DeleteValvesOfSeries(int32_t ASeriesId, bool fAbort);

    // ---- Merges of two copies ----
    static void ActualizeDNTable(TDataModuleVDB& DMDestination, TDataModuleVDB& DMSource);
    static void ActualizePNTable(TDataModuleVDB& DMDestination, TDataModuleVDB& DMSource);

    // ---- Series-level values ----
    // Copies the series-level values into the current valve of FOVBase, which
    // the caller holds in edit mode; raises EConversion for a missing series.
    static void ApplySeriesData(TDataSet& FOVBase, TDataSet& FOVSeries, bool AutoApply);
    // Applies the copy rule to every valve of a known series and posts it
    // (posting writes the manufacturer id).
    void FillValveFlags(bool AutoApply, bool OldDB);
    tPressureClassField& PressureClassField() { return *fPressureClassField; }

    // ---- Valve names ----
    // The display name of aFOVBase's current valve.
    QString BuildValveName(TDataSet& aFOVBase, TDataSet& aFOVSeries);
    bool UseDIN() const { return FUseDIN; }
    void SetUseDIN(bool Value) { FUseDIN = Value; }
    bool UseKv() const { return FUseKv; }
    void SetUseKv(bool Value) { FUseKv = Value; }

    // ---- Nominal sizes ----
    // The smallest nominal size of FOVDNTable not below x: its ANSIDNValue
    // for aStandardID 1, its DNValue for any other; a negative aStandardID
    // takes the standard of the material and pipe database's current pipe
    // class (2: ANSI). Without a fitting size x rounded to a whole number,
    // halves to even; undefined for an undefined x. Leaves FOVDNTable in the
    // order of the column searched.
    Extended SuggestDN(Extended x, int32_t aStandardID);

    // ---- Language, filters, log ----
    void CheckLanguage();
    void SetLanguageNo(int32_t Value);
    int32_t LanguageNo() const { return fLanguageNo; }
    bool UseMasterSources() const { return fUseMasterSources; }
    void SetUseMasterSources(bool Value);
    bool AddToLogFile(const QString& Line);
    QStringList* LogStringList() const { return FLogStrings; }
    void SetLogStringList(QStringList* Value) { FLogStrings = Value; }

    // Whether the loaded valve table predates the manufacturer ids in Cv100m.
    bool GetFQ1003Format();
    bool ManIDinBase() const { return fManIDinBase; }
    bool LoadingStarted() const { return fLoadingStarted; }
    const QString& ImportPath() const { return FImportPath; }
    void SetImportPath(const QString& Value) { FImportPath = Value; }
    bool DoNotCheck1003Format() const { return FDoNotCheck1003Format; }
    void SetDoNotCheck1003Format(bool Value) { FDoNotCheck1003Format = Value; }
    QString LockFileName() { return GetLockFileName(); }
    TCDSFuncs* CDSFuncs() const { return FCDSFuncs.get(); }
    TDBFuncs* DBFuncs() const { return FDBFuncs.get(); }

    TClientDataSet* FOVManufacturer;
    TClientDataSet* FOVSeries;
    TYRKClientDataSet* FOVBase;
    TClientDataSet* FOVDNTable;
    TClientDataSet* FOVPNTable;
    TClientDataSet* FOVCurve;
    TClientDataSet* FOVCPoints;
    TClientDataSet* FOVSoundLevelSeries;
    TClientDataSet* FOVMatCross;
    TClientDataSet* FOVValveType;
    TClientDataSet* FluvonStandard;
    TClientDataSet* FluvonFType;
    TClientDataSet* FluvonLanguages;

protected:
    // The layout recognition, loading and conversion of a folder.
    bool LoadTables(const QString& APath) override;
    bool SaveTables(const QString& APath) override;
    void MergeChangeLogs() override;

private:
    enum TLayout : uint8_t { lyCurrent, ly1006, ly905, ly804, ly801, ly709, ly701, lyFQ6 };

    bool LoadFiles(QString& APath, bool NoPoints, const tConvertFunction& Convert, bool WantLock,
                   bool NoDialog);
    bool LoadLayout(const QString& APath, TLayout Layout, bool NoPoints);
    bool ConvertLayout(TLayout Layout);
    bool ReleaseSixQuestion(const QString& APath, const tConvertFunction& Convert);
    bool CreateFQ6BackUp(const QString& Folder);
    void Release1003Question(QString& APath, TLayout Layout, bool NoDialog, bool NoPoints,
                             bool WantLock);
    bool WriteTables(const QString& APath, bool NoPoints);
    void DeleteManufacturerMinusOne();
    void FOVBaseBeforePost(TDataSet& DataSet);
    void FOVBaseCalcFields(TDataSet& DataSet);
    int32_t NextId(TClientDataSet* Table, const char* Order, bool Lock);
    void ShowTableError(const QString& Text, const QString& FileName);

    std::unique_ptr<tPressureClassField> fPressureClassField;
    bool fManIDinBase = false;
    bool fUseMasterSources = false;
    int32_t fLanguageNo = 0;
    bool fLoadingStarted = false;
    QString fFQ6BackUpDirectory;
    QString FImportPath;
    bool FUseDIN = true;
    bool FUseKv = true;
    QStringList fCDSNames;
    bool FDoNotCheck1003Format = false;
    std::unique_ptr<TCDSFuncs> FCDSFuncs;
    std::unique_ptr<TDBFuncs> FDBFuncs;
    QStringList* FLogStrings = nullptr;
};

namespace dmValveDB {

// Guards every instance of the module and every reader of its tables.
TMultiReadExclusiveWriteSynchronizer& ThreadSyncVDB();
// The process's control-valve database, created on first use.
TDataModuleVDB* DataModuleVDB();

} // namespace dmValveDB
