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

#include <array>
#include <cstdint>
#include <functional>
#include <memory>

class QFileDialog;
class TClientDataSet;
class TExcelFile;
class TFormSelValveManufacturer;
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

    // ---- Manufacturers' workbooks.
    // Imports the series of every sheet of the workbook strFileName into
    // the exchange tables; false when the file could not be read or the
    // user cancelled. Cells, series and valves that could not be taken are
    // logged and set the error flag, which a box reports with WithDialog.
    bool ImportValveSeriesFromSpreadSheet(QString& strFileName, bool LogHeader);
    bool ReadSeriesFromExcel(bool& OverwriteAll);
    // The series identifier, -1 when the row names no series or is kept.
    int32_t AddSeries(int32_t Row, bool& OverwriteAll);
    int32_t AddValve(int32_t SeriesID, int32_t Row);
    bool AddSLC(int32_t SeriesID, int32_t Row);
    bool AddMat(int32_t SeriesID, int32_t Row);
    // Writes the exchange tables into a new workbook and offers it for saving.
    void ExportToFlexcel();
    // The chosen workbook (empty when cancelled) / workbooks.
    QString GetExcelFileName();
    QStringList GetExcelFiles();
    QString CellText(int32_t Row, int32_t Column) const;
    // The column of a field in the workbook layout, -1 when it has none.
    int32_t GetColumnOf(const QString& FieldName) const;
    // Conversions of the current valve row of the import.
    void NormalizeCVIfNecessary(bool ImpCharCoeffs, bool CVSInsteadOfCV100);
    void ConvertIntoCVDependent(bool ImpCharCoeffs, bool AngleChar);
    void ConvertAngleToTravel();
    // The characteristic of the current valve from its polynomial
    // coefficients: eleven values over DeadAngle .. MaxAngle; ProofCoeff 1
    // when they do not run from 0 to 1.
    void GetCharMV(std::array<double, 11>& FuncArray, std::array<double, 10>& k,
                   double& DeadAngle, double& MaxAngle, bool& YLog, int32_t& ProofCoeff);
    // Resamples Values (negative: none) onto eleven equidistant points; false
    // when no pair could be formed.
    bool ConvertCurve(std::array<double, 10>& k, std::array<double, 11>& Values,
                      double& MinXValue, bool CharCoeffs, bool AddZero, bool IgnoreFirst);
    // The workbook of the running import or the last export; null outside.
    TExcelFile* ExcelFile() const { return fXls.get(); }
    // The column table of the workbook layout (filled once).
    void FillFieldsFQ();

    // Test hooks: the open dialog of GetExcelFileName / GetExcelFiles (fills
    // the chosen files, false for cancel), the manufacturer dialog (true for
    // OK) and the save dialog offered after an export (true for saved).
    using TOpenDialogHook = std::function<bool(QFileDialog& Dialog, QStringList& Files)>;
    using TManufacturerHook = std::function<bool(TFormSelValveManufacturer& Dialog)>;
    static TOpenDialogHook SetOpenDialogHook(TOpenDialogHook Hook);
    static TManufacturerHook SetManufacturerHook(TManufacturerHook Hook);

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

    TClientDataSet* ColumnMap(int Block);
    void CheckCancel();

    QStringList* FLogStringList = nullptr;
    std::unique_ptr<TExcelFile> fXls;
    // The column maps of the four blocks of the workbook layout.
    std::array<TClientDataSet*, 4> fColumnMaps{};
    // Import flags of the last series read.
    bool fImpCharCoeffs = false;
    bool fCvsInsteadOfCv100 = false;
    bool fTravelDependent = false;
    bool fAngleChar = false;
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
