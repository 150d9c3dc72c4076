// The valve data module: the staging area through which valve series leave
// and enter the system beside the valve database. It holds the data exchange
// format (series, valves, sound-level corrections, body materials) in memory,
// loads and saves it as a folder of table files, reads the folders of earlier
// releases and converts series of the valve database into it. One instance
// lives while the control-valve library is loaded.
#pragma once

#include <QHash>
#include <QObject>
#include <QString>
#include <QStringList>

#include <cstdint>

class TClientDataSet;
class TDataModuleVDB;
class TFieldDefs;
class TYRKClientDataSet;

// The exchange folder's file names.
namespace DMValves {
inline constexpr char16_t cValvesFile[] = u"CDSValves.CDS";
inline constexpr char16_t cSeriesFile[] = u"CDSSeries.CDS";
inline constexpr char16_t cSLCFile[] = u"CDSSoundLevelCorrection.CDS";
inline constexpr char16_t cMaterialsFile[] = u"CDSMaterials.CDS";
} // namespace DMValves

class TDataModuleValves : public QObject {
    Q_OBJECT

public:
    explicit TDataModuleValves(QObject* Owner = nullptr);
    ~TDataModuleValves() override;

    // The current layouts of the exchange tables (36 series and 221 valve fields).
    static const TFieldDefs& SeriesLayout();
    static const TFieldDefs& ValvesLayout();
    static const TFieldDefs& SLCLayout();
    static const TFieldDefs& MaterialsLayout();
    static const TFieldDefs& FieldsFQLayout();

    // Empties the four tables and loads the folder OpenPath, converting the
    // layouts of earlier releases by the field count of its valve file. A
    // folder that cannot be read or converted shows and logs the load error
    // and leaves the four tables open and empty; a valve file whose fields
    // cannot be read at all raises.
    void LoadDAF(const QString& OpenPath);
    // Saves the four tables as the exchange folder SavePath (created when
    // missing). Either every file is replaced or, on a failure, which is
    // shown and logged, the folder stays as it was and the result is false.
    bool SaveDAF(const QString& SavePath);
    void EmptyDAF();

    // Conversions of earlier layouts into the current tables; raise
    // EConversion when a row or field cannot be carried over.
    void DAF6To9(TClientDataSet* Series, TClientDataSet* Valves);
    void DAF701To9(TClientDataSet* Series, TClientDataSet* Valves);
    void DAF709To9(TClientDataSet* Series, TClientDataSet* Valves);

    // Converts the series of the valve database into the exchange tables;
    // false when the user cancelled. Automatic exports only user records and
    // offers no cancel button.
    bool ImportValveSeriesFromDB(TDataModuleVDB* aDMVDB, bool Automatic);
    bool ReadSeriesFromDB(TDataModuleVDB* aDMVDB, bool Automatic, bool& OverwriteAll);
    // The new series' SeriesID, or -1 when the user kept the one exported before.
    int32_t AddSeriesFromDB(TDataModuleVDB* aDMVDB, bool& OverwriteAll);
    // The new ValveID, or -1 when the row could not be posted (logged).
    int32_t AddValveFromDB(int32_t SeriesID, TDataModuleVDB* aDMVDB, bool ANSI, bool CV);
    void AddSLCFromDB(int32_t SeriesID, TDataModuleVDB* aDMVDB);
    void AddMatFromDB(int32_t SeriesID, TDataModuleVDB* aDMVDB);

    bool DeleteAllValves(int32_t SeriesID);
    bool DeleteSLC(int32_t SeriesID);
    bool DeleteMat(int32_t SeriesID);

    // Appends Text (an empty one as an empty line) to the log list when one is set.
    bool AddToLogFile(const QString& Text);

    QStringList* LogStringList() const { return FLogStringList; }
    void SetLogStringList(QStringList* Value) { FLogStringList = Value; }
    bool WithDialog() const { return FWithDialog; }
    void SetWithDialog(bool Value) { FWithDialog = Value; }
    bool ParKelvo() const { return FParKelvo; }
    void SetParKelvo(bool Value) { FParKelvo = Value; }
    bool ExpCharCoeffs() const { return FExpCharCoeffs; }
    void SetExpCharCoeffs(bool Value) { FExpCharCoeffs = Value; }
    bool ErrorsOcc() const { return FErrorsOcc; }
    void SetErrorsOcc(bool Value) { FErrorsOcc = Value; }
    bool ExportManufacturer() const { return FExportManufacturer; }
    void SetExportManufacturer(bool Value) { FExportManufacturer = Value; }
    TClientDataSet* ClientDataSetFields() const { return FClientDataSetFields; }

    // The next free identifiers ("MaxSeriesID" + 1, "MaxValveID" + 1; 1 when empty).
    int32_t NextSeriesID();
    int32_t NextValveID();

    TYRKClientDataSet* ClientDataSetSeries;
    TYRKClientDataSet* ClientDataSetValves;
    TYRKClientDataSet* ClientDataSetSLC;
    TYRKClientDataSet* ClientDataSetMaterials;
    TYRKClientDataSet* ClientDataSetFieldsFQ;

private:
    struct TCurve;
    struct TExportLookups;

    void DeclareReferenceLayouts();
    void LoadLayout(const QString& Folder, int FieldCount);
    void OpenAll();
    void LoadOptional(TClientDataSet* Table, const QString& Folder, const char16_t* Name);
    void FillValveCurves(const TExportLookups& Lookups, TDataModuleVDB* aDMVDB);
    bool DeleteRowsOfSeries(TClientDataSet* Table, int32_t SeriesID);
    void CheckRequired(TClientDataSet& Table, const QStringList& Fields);
    void TakeId(TClientDataSet& Table, const QString& Field, int32_t& Max, bool& Known);

    QStringList* FLogStringList = nullptr;
    bool FWithDialog = false;
    bool FParKelvo = false;
    bool FExpCharCoeffs = false;
    bool FErrorsOcc = false;
    bool FExportManufacturer = false;
    bool fStopp = false;
    TClientDataSet* FClientDataSetFields = nullptr;
    // Look-ups of the database export running now; null outside one.
    TExportLookups* fLookups = nullptr;

    // Highest identifiers, kept as rows are posted and found anew after a load.
    int32_t fMaxSeriesID = 0;
    int32_t fMaxValveID = 0;
    bool fMaxSeriesKnown = false;
    bool fMaxValveKnown = false;
};

namespace DMValves {

// The library's data module; null before the library has started and after
// it has unloaded.
TDataModuleValves* DataModuleValves();
// Creates the data module without an owner (once; a second call keeps it).
void Create();
// Frees the data module and clears the global.
void Free();

} // namespace DMValves
