#include "core/database/dmValveDB.h"

#include "base/controls/YRKExtCtrlsDataSet.h"
#include "base/declarations/FQCaptions.h"
#include "base/declarations/MathUtil.h"
#include "base/forms/FProgress.h"
#include "base/forms/YRKComCtrls.h"
#include "base/forms/YRKProcs.h"
#include "base/forms/fCustomProgress.h"
#include "base/procs/BasicProcDisplay.h"
#include "base/rtl/DBClient.h"
#include "base/rtl/FloatFormat.h"
#include "base/rtl/Streams.h"
#include "base/rtl/SyncObjs.h"
#include "base/rtl/Translate.h"
#include "base/text/StrFuncBasic.h"
#include "base/text/StrFuncFiles.h"
#include "base/text/StrFuncTrim.h"
#include "base/units/CalcUnit.h"
#include "core/controls/ExtCalcControlsSchemes.h"
#include "core/database/CDS.h"
#include "core/database/DBLayouts.h"
#include "core/database/DBScopes.h"
#include "core/database/DMFQ6Cds.h"
#include "core/database/DMFQ8Cds.h"
#include "core/database/dmSQLDB.h"
#include "core/database/uCDSFuncs.h"
#include "core/database/uDBFuncs.h"
#include "core/framework/CompCalcLinkModules.h"
#include "core/framework/UFormatSettingsSwitcher.h"
#include "core/print/UTemplates.h"
#include "core/windows/UMainOptions.h"
#include "core/windows/dmLanguage.h"

#include <QApplication>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <span>
#include <utility>
#include <vector>

namespace {

using DBLayouts::TFieldSpec;
constexpr TFieldType A = ftString, W = ftWideString, S = ftSmallint, I = ftInteger, F = ftFloat,
                     B = ftBoolean;

constexpr TFieldSpec cFOVCurve[] = {{"CurveId", I},      {"FunctionTypeId", S},
                                    {"SeriesID", I},     {"tmin", F},
                                    {"CurveTypeID", S},  {"tmax", F},
                                    {"k0", F},           {"k1", F},
                                    {"k2", F},           {"k3", F},
                                    {"k4", F},           {"k5", F},
                                    {"k6", F},           {"k7", F},
                                    {"k8", F},           {"k9", F},
                                    {"PolyLevel", S},    {"Ylog", B},
                                    {"MeanError", F},    {"MaxError", F},
                                    {"Curvename", A, 25}};
constexpr TFieldSpec cFOVCPoints[] = {{"CurveId", I}, {"MeasurePointId", S}, {"x", F}, {"y", F}};
constexpr TFieldSpec cFOVSoundLevelSeries[] = {
    {"SLCID", I}, {"SeriesID", I}, {"StateID", S}, {"SLCStandardID", S}, {"x", F},    {"dL0", F},
    {"dL10", F},  {"dL20", F},     {"dL30", F},    {"dL40", F},          {"dL50", F}, {"dL60", F},
    {"dL70", F},  {"dL80", F},     {"dL90", F},    {"dL100", F}};
constexpr TFieldSpec cFOVMatCross[] = {{"MCID", I},        {"SeriesID", I}, {"MatNo", W, 10},
                                       {"MatName", W, 50}, {"tMin", F},     {"tMax", F}};
constexpr TFieldSpec cFluvonStandard[] = {{"StandardId", I}, {"StandardName", A, 30}};
constexpr TFieldSpec cFluvonFType[] = {{"FunctionTypeId", S}, {"FunctionTypeText", A, 25}};
constexpr TFieldSpec cFluvonLanguages[] = {{"LANGUAGEID", S}, {"LANGUAGETEXT", A, 25}};

// The stored valve table of each layout has this many fields.
constexpr struct {
    int Fields;
    int Layout;
} cLayoutFields[] = {{81, 0}, {80, 1}, {68, 2}, {57, 3}, {55, 4}, {50, 5}, {48, 6}, {30, 7}};

// The valve fields that hold a curve id and lose the curve with the valve.
const char* const cDeletedCurveFields[] = {
    "ZYCurve",       "FDCurve",       "FL2Curve", "XTCurve", "KCCurve", "Characteristic",
    "LiqSoundCurve", "GasSoundCurve", "f1Curve",  "f2Curve", "g1Curve", "g2Curve"};

const QString cLockName = QStringLiteral("FOV.Loc");
const QString cMainName = QStringLiteral("FOVBase.CDS");

QString T(const QString& Text) {
    return Rtl::Translate(Text);
}

TModalResult Box(const QString& Text, TMsgDlgType Type, TMsgDlgButtons Buttons = {mbOK}) {
    return YRKComCtrls::YRKMessageDlg(Text, Type, Buttons, 0);
}

QString FileOf(const QString& Folder, const QString& Table) {
    return DBClient::TableFileName(StrFunc::MakeFilePath(Folder), Table + QStringLiteral(".CDS"));
}

// The folder of a file name, with a trailing separator; empty for a bare name.
QString FolderOf(const QString& FileName) {
    const qsizetype slash = FileName.lastIndexOf(QLatin1Char('/'));
    return slash < 0 ? QString() : FileName.left(slash + 1);
}

TFieldDefs Layout(std::span<const TFieldSpec> Fields) {
    return DBLayouts::MakeFieldDefs(Fields);
}

using DBScopes::TFilterKeep;
using DBScopes::TFilterOff;
using DBScopes::THourglass;

void Filter(TClientDataSet* Table, const QString& Text) {
    Table->SetFiltered(false);
    Table->SetFilter(Text);
    Table->SetFiltered(true);
}

// Moves to the row of Id, with the filter off when it hides the row.
bool LocateAnyway(TClientDataSet* Table, const QString& Field, int32_t Id) {
    TField* field = Table->FieldByName(Field);
    if (!Table->IsEmpty() && !field->IsNull() && field->AsInteger() == Id) return true;
    if (Table->Locate(Field, Id)) return true;
    if (!Table->Filtered()) return false;
    Table->SetFiltered(false);
    return Table->Locate(Field, Id);
}

int32_t IntOf(TField* Field, int32_t Default = 0) {
    return Field->IsNull() ? Default : Field->AsInteger();
}

bool LowNoiseRule(int32_t TrimType, int32_t ValveClass, int32_t Sound1, int32_t Sound2) {
    for (int32_t t : {14, 16, 23, 72, 84, 86, 94, 96})
        if (t == TrimType) return true;
    return ValveClass == 3 || ValveClass == 4 || Sound1 < -1 || Sound2 < -1;
}

bool AntiCavName(const QString& Name) {
    for (const char* part :
         {"Cavitrol", "Anti-Cav", "CAV 4", "VRT", "Q-", "QA-", "AC-", "CavControl", "Tiger-Tooth"})
        if (Name.contains(QLatin1String(part), Qt::CaseInsensitive)) return true;
    return false;
}

// The program's shared progress window for one operation, when there is one.
class TSharedProgress {
public:
    explicit TSharedProgress(const QString& Description) : fForm(fCustomProgress::FormProgress) {
        if (!fForm) return;
        fForm->Reset();
        fForm->SetCaption(Description);
        fForm->show();
    }
    ~TSharedProgress() {
        if (fForm) fForm->close();
    }
    TSharedProgress(const TSharedProgress&) = delete;
    TSharedProgress& operator=(const TSharedProgress&) = delete;
    bool Canceled() { return fForm && fForm->Canceled(); }
    void SetProgress(double Value) {
        if (fForm) fForm->SetProgress(Value);
    }

private:
    QPointer<TFormCustomProgress> fForm;
};

QString SeriesField(teSeriesValveFields Field) {
    return QString::fromUtf16(dmValveDB::cSeriesValveData[Field].SeriesFieldName);
}
QString BaseField(teSeriesValveFields Field) {
    return QString::fromUtf16(dmValveDB::cSeriesValveData[Field].BaseFieldName);
}

// A field's value; a null QVariant when it is null or cannot be read.
QVariant ValueOf(TDataSet* DataSet, const QString& Field) {
    try {
        if (!DataSet || !DataSet->Active() || DataSet->IsEmpty()) return QVariant();
        TField* f = DataSet->FieldByName(Field);
        return f->IsNull() ? QVariant() : f->Value();
    } catch (const Exception&) {
        return QVariant();
    }
}

Extended FloatOrNA(TField* Field) {
    return Field->IsNull() ? MathUtil::NA() : Field->AsExtended();
}

// Copies one table into another through a table file in memory, so that
// the values go by field name.
bool CopyByName(TClientDataSet* From, TClientDataSet* To) {
    try {
        TMemoryStream bytes;
        From->SaveToStream(bytes);
        bytes.SetPosition(0);
        To->LoadFromStream(bytes);
        return true;
    } catch (...) {
        return false;
    }
}

} // namespace

// ---------------------------------------------------------------------------
// Pressure-class ranking.

tPressureClassField::tPressureClassField() = default;
tPressureClassField::~tPressureClassField() = default;

void tPressureClassField::SetPNTable(TClientDataSet* Value) {
    TSyncWriteLocker lock(dmValveDB::ThreadSyncVDB());
    if (!Value) {
        fPNTable.reset();
        FillField();
        return;
    }
    if (!fPNTable) fPNTable = std::make_unique<TClientDataSet>();
    fPNTable->CloneCursor(Value, true);
    FillField();
}

void tPressureClassField::FillField() {
    TSyncWriteLocker lock(dmValveDB::ThreadSyncVDB());
    fPNItems.clear();
    fPNItemIds.clear();
    fPNRanking.clear();
    fPNRankingIds.clear();
    if (!fPNTable || !fPNTable->Active() || fPNTable->IsEmpty()) return;
    fPNTable->SetIndexFieldNames(QStringLiteral("PNValue"));
    TField* id = fPNTable->FieldByName(QStringLiteral("PressureClassID"));
    TField* standard = fPNTable->FieldByName(QStringLiteral("StandardId"));
    TField* name = fPNTable->FieldByName(QStringLiteral("PNName"));
    const auto text = [&] {
        return (IntOf(standard) == 1 ? QString() : QStringLiteral("-")) +
               QString::number(id->AsInteger());
    };
    fPNTable->Last();
    QString running = text();
    for (;;) {
        fPNItems.append(running);
        fPNItemIds.append(id->AsInteger());
        fPNRanking.append(name->AsString());
        fPNRankingIds.append(id->AsInteger());
        fPNTable->Prior();
        if (fPNTable->Bof()) break;
        running += u'#' + text();
    }
}

// ---------------------------------------------------------------------------

namespace dmValveDB {

TMultiReadExclusiveWriteSynchronizer& ThreadSyncVDB() {
    static TMultiReadExclusiveWriteSynchronizer sync;
    return sync;
}

TDataModuleVDB* DataModuleVDB() {
    static std::unique_ptr<TDataModuleVDB> module = std::make_unique<TDataModuleVDB>();
    return module.get();
}

constinit const TResourceString rsValveClass{u"rsValveClass", u"Ventilleistungsklasse"};
constinit const TResourceString rsValveTrimType{u"rsValveTrimType", u"Drosselkoerper"};
constinit const TResourceString rsGlobeClass{u"rsGlobeClass", u"Ventilausfuehrung"};
constinit const TResourceString rsHardened{u"rsHardened", u"Schutzmassnahmen"};
constinit const TResourceString rsSeatSealing{u"rsSeatSealing", u"Sitzdichtigkeit"};
constinit const TResourceString rsAntiCav{u"rsAntiCav", u"Anti-Cav"};
constinit const TResourceString rsLowNoise{u"rsLowNoise", u"Schallarm"};
constinit const TResourceString rsActuatorType{u"rsActuatorType", u"Antrieb"};

const std::array<tSeriesValveFields, cSeriesValveFieldCount> cSeriesValveData = {{
    {u"ValveClass", u"VValveClass", &rsValveClass},
    {u"ValveTypeDetails", u"ValveTrimType", &rsValveTrimType},
    {u"GlobeClass", u"VGlobeClass", &rsGlobeClass},
    {u"SHardened", u"Hardened", &rsHardened},
    {u"SSeatSealing", u"SeatSealing", &rsSeatSealing},
    {u"AntiCav", u"VAntiCav", &rsAntiCav},
    {u"LowNoise", u"VLowNoise", &rsLowNoise},
    {u"ActuatorType", u"ValveActuatorType", &rsActuatorType},
}};

} // namespace dmValveDB

namespace {

TFQDatabaseDescription VDBDescription() {
    TFQDatabaseDescription d;
    d.Tag = QStringLiteral("FOV");
    d.Name = QStringLiteral("Stellventildatenbank");
    d.MainCDSName = cMainName;
    d.UserFlagName = QStringLiteral("Flag");
    d.FolderOption = ofControlValvesDB;
    d.OpenTitle = QStringLiteral("Stellventildatenbank oeffnen");
    d.URL = QString::fromUtf16(BasicDecl::cDatabaseURL);
    return d;
}

void AddRow(TClientDataSet* Table, const std::vector<QVariant>& Values) {
    Table->Append();
    for (size_t i = 0; i < Values.size(); ++i)
        if (Values[i].isValid()) Table->Fields(int(i))->SetValue(Values[i]);
    Table->Post();
}

} // namespace

TDataModuleVDB::TDataModuleVDB(QObject* Owner)
    : TFQDataModule(VDBDescription(), dmValveDB::ThreadSyncVDB(), Owner),
      fPressureClassField(std::make_unique<tPressureClassField>()) {
    using DBLayouts::DeclaredTable;
    FOVManufacturer = DeclaredTable(new TClientDataSet(this), "FOVManufacturer",
                                    DBLayouts::FOVManufacturer(), QStringLiteral("ManufacturerID"));
    FOVSeries = DeclaredTable(new TClientDataSet(this), "FOVSeries", DBLayouts::FOVSeries(),
                              QStringLiteral("SeriesID"));
    FOVBase = DBLayouts::NamedTable(new TYRKClientDataSet(this), "FOVBase");
    FOVBase->AddCalcField(QStringLiteral("Caption"), ftWideString, 255);
    DBLayouts::DeclareTable(*FOVBase, DBLayouts::FOVBase(), QStringLiteral("VALVEID"));
    // Names are built when records are read, not while one is edited.
    FOVBase->SetAutoCalcFields(false);
    FOVBase->OnCalcFields = [this](TDataSet& DataSet) { FOVBaseCalcFields(DataSet); };
    FOVBase->BeforePost = [this](TDataSet& DataSet) { FOVBaseBeforePost(DataSet); };
    FOVDNTable = DeclaredTable(new TClientDataSet(this), "FOVDNTable", DBLayouts::FOVDNTable(),
                               QStringLiteral("NominalDiameterId"));
    FOVPNTable = DeclaredTable(new TClientDataSet(this), "FOVPNTable", DBLayouts::FOVPNTable(),
                               QStringLiteral("PressureClassID"));
    FOVCurve = DeclaredTable(new TClientDataSet(this), "FOVCurve", Layout(cFOVCurve),
                             QStringLiteral("CurveId"));
    FOVCPoints = DeclaredTable(new TClientDataSet(this), "FOVCPoints", Layout(cFOVCPoints),
                               QStringLiteral("CurveId"));
    FOVSoundLevelSeries = DeclaredTable(new TClientDataSet(this), "FOVSoundLevelSeries",
                                        Layout(cFOVSoundLevelSeries));
    FOVMatCross = DeclaredTable(new TClientDataSet(this), "FOVMatCross", Layout(cFOVMatCross),
                                QStringLiteral("SeriesID;MCID"));
    FOVValveType = DeclaredTable(new TClientDataSet(this), "FOVValveType",
                                 DBLayouts::FOVValveType(),
                                 QStringLiteral("ValveTypeId"));
    FluvonStandard = DeclaredTable(new TClientDataSet(this), "FluvonStandard",
                                   Layout(cFluvonStandard), QStringLiteral("StandardId"));
    FluvonFType = DeclaredTable(new TClientDataSet(this), "FluvonFType", Layout(cFluvonFType),
                                QStringLiteral("FunctionTypeId"));
    FluvonLanguages =
        DeclaredTable(new TClientDataSet(this), "FluvonLanguages", Layout(cFluvonLanguages));

    // The design rows, until the first load replaces them.
    for (const auto& row :
         std::vector<std::vector<QVariant>>{{1, "Hubventil", 1, 1, 1},
                                            {2, "Drehstellventil", 1, 1, 2},
                                            {3, "Stellklappe", 1, 1, 3},
                                            {4, "Kugelhahn", 1, 1, 4},
                                            {5, "Sonstige", 1, 1, 3},
                                            {6, "Gleitschieber", 1, QVariant(), QVariant()},
                                            {7, "Axialventil", 1, QVariant(), QVariant()}})
        AddRow(FOVValveType, row);
    AddRow(FluvonStandard, {1, "DIN"});
    AddRow(FluvonStandard, {2, "ANSI"});
    AddRow(FluvonStandard, {3, "DIN + ANSI"});
    AddRow(FluvonLanguages, {1, "Deutsch"});
    AddRow(FluvonLanguages, {2, "English"});
    for (TClientDataSet* table : ClientDataSets())
        table->MergeChangeLog();

    TakeUnitsOfScheme();

    FCDSFuncs = std::make_unique<TCDSFuncs>(*this);
    TDataModuleSQLVDB* twin = dmSQLDB::DataModuleSQLVDB();
    FDBFuncs = std::make_unique<TDBFuncs>(
        fqmControlValves, FCDSFuncs.get(), [twin] { return twin->ConnectToDB(); },
        &twin->ADOConnection1());
    FCDSFuncs->SetSubCDS(FluvonLanguages);
    FCDSFuncs->SetSubCDS(FluvonStandard);
    FCDSFuncs->SetSubCDS(FluvonFType);
    const std::pair<TClientDataSet*, const char*> keys[] = {{FOVManufacturer, "ManufacturerID"},
                                                            {FOVSeries, "SeriesID"},
                                                            {FOVBase, "VALVEID"},
                                                            {FOVDNTable, "NominalDiameterId"},
                                                            {FOVPNTable, "PressureClassID"},
                                                            {FOVCurve, "CurveId"},
                                                            {FOVCPoints, "CurveId;MeasurePointId"},
                                                            {FOVSoundLevelSeries, "SLCID"},
                                                            {FOVMatCross, "MCID"},
                                                            {FOVValveType, "ValveTypeId"},
                                                            {FluvonStandard, "StandardId"},
                                                            {FluvonFType, "FunctionTypeId"},
                                                            {FluvonLanguages, "LANGUAGEID"}};
    for (const auto& [table, key] : keys)
        FCDSFuncs->SetProvider(table, twin->Provider(table->Name(), QString::fromLatin1(key)));
    FDBFuncs->FinalizeSetup();
    TMainOptions* options = UMainOptions::MainOptions();
    FDBFuncs->SetDBMode(options->UseSQLDB() && options->ControlValvesSQLOnline());
    fPressureClassField->SetPNTable(FOVPNTable);
}

TDataModuleVDB::~TDataModuleVDB() {
    // The data set list and the controller refer to the tables.
    FDBFuncs.reset();
    FCDSFuncs.reset();
    fPressureClassField.reset();
}

const QStringList& TDataModuleVDB::GetCDSNames() {
    if (fCDSNames.isEmpty()) FCDSFuncs->GetCDSNames(fCDSNames);
    return fCDSNames;
}

bool TDataModuleVDB::LoadDatabase(QString& APath, bool NoDialog, bool NoPoints, bool NoOpenDialog) {
    bool readOnly = false;
    bool switched = false;
    return DoLoadValveDatabase(APath, readOnly, NoDialog, switched, NoPoints, {}, false,
                               NoOpenDialog);
}

bool TDataModuleVDB::SaveDatabase(QString& APath, bool NoDialog, bool ParKelvo, bool WantLock,
                                  bool NoPoints) {
    return SaveValveDatabase(APath, NoDialog, ParKelvo, WantLock, NoPoints);
}

bool TDataModuleVDB::LoadValveDatabase(QString& APath, bool& cdsReadOnly, bool NoDialog,
                                       bool NoPoints, const tConvertFunction& ConvertIntoFQ7Format,
                                       bool WantLock, bool NoOpenDialog) {
    bool switched = false;
    return DoLoadValveDatabase(APath, cdsReadOnly, NoDialog, switched, NoPoints,
                               ConvertIntoFQ7Format, WantLock, NoOpenDialog);
}

bool TDataModuleVDB::LoadValveDatabase(QString& APath, bool NoDialog, bool NoPoints,
                                       const tConvertFunction& ConvertIntoFQ7Format,
                                       bool NoOpenDialog) {
    bool readOnly = false;
    return LoadValveDatabase(APath, readOnly, NoDialog, NoPoints, ConvertIntoFQ7Format, false,
                             NoOpenDialog);
}

bool TDataModuleVDB::LoadValveDatabaseCheckDef(QString& APath, bool& SwitchedToDefault,
                                               bool NoOpenDialog) {
    bool readOnly = false;
    bool noDialog = true;
    return DoLoadValveDatabase(APath, readOnly, noDialog, SwitchedToDefault, true, {}, false,
                               NoOpenDialog);
}

bool TDataModuleVDB::DoLoadValveDatabase(QString& APath, bool& cdsReadOnly, bool& NoDialog,
                                         bool& SwitchedToDefault, bool NoPoints,
                                         const tConvertFunction& ConvertIntoFQ7Format,
                                         bool WantLock, bool NoOpenDialog) {
    TSyncWriteLocker lock(dmValveDB::ThreadSyncVDB());
    // The filters of the valves and series come back however the load ends.
    class TFiltersBack {
    public:
        explicit TFiltersBack(TDataModuleVDB& M)
            : fM(M), fBase(M.FOVBase->Filtered()), fSeries(M.FOVSeries->Filtered()) {
            fM.FOVBase->SetFiltered(false);
            fM.FOVSeries->SetFiltered(false);
        }
        ~TFiltersBack() {
            fM.FOVBase->SetFiltered(fBase);
            fM.FOVSeries->SetFiltered(fSeries);
        }
        TFiltersBack(const TFiltersBack&) = delete;
        TFiltersBack& operator=(const TFiltersBack&) = delete;

    private:
        TDataModuleVDB& fM;
        bool fBase, fSeries;
    };
    const Qt::CursorShape cursor = CompCalcLink::ScreenCursor();
    struct TCursorBack {
        Qt::CursorShape Shape;
        ~TCursorBack() { CompCalcLink::SetScreenCursor(Shape); }
    } cursorBack{cursor};
    bool result = false;
    {
        TFiltersBack filters(*this);
        fManIDinBase = false;
        fLoadingStarted = false;

        TDBFileDialog& dialog = OpenDialog();
        dialog.Title = T(QStringLiteral("Stellventildatenbank oeffnen"));
        dialog.FileName = cMainName;
        dialog.InitialDir = APath;
        const QString remembered = FDatabasePath;
        const auto restoreFolder = [&] {
            FDatabasePath =
                !remembered.isEmpty()
                    ? remembered
                    : (dialog.InitialDir.isEmpty() ? QString()
                                                   : StrFunc::MakeFilePath(dialog.InitialDir));
        };
        FDatabasePath = APath;
        FDBFuncs->SetCurrentDBMode();

        StrFunc::TFileDialogData search{cMainName, APath};
        QString found = APath;
        bool exists =
            CDS::GetDBPathFromReg(search, found, NoDialog, SwitchedToDefault, ofControlValvesDB);
        FDBFuncs->CheckProviders();

        bool fromServer = false;
        if (FDBFuncs->DBMode()) {
            TFQProvider* points = FCDSFuncs->GetProvider(FOVCPoints);
            if (NoPoints) FCDSFuncs->RemoveCDS(FOVCPoints);
            if (FDBFuncs->LoadFromDB()) {
                fLoadingStarted = true;
                SwitchedToDefault = false;
                exists = true;
                fromServer = true;
                result = true;
                ForgetFolderFiles();
            }
            if (NoPoints) FCDSFuncs->AddCDS(FOVCPoints, true, points);
            if (fromServer) {
                if (APath.isEmpty()) APath = StrFunc::MakeFilePath(dialog.InitialDir);
                fPressureClassField->SetPNTable(FOVPNTable);
            }
        }

        if (!fromServer && NoOpenDialog && !exists) {
            // Nothing was found: the module keeps its folder.
            restoreFolder();
            CheckLanguage();
            return false;
        }

        if (!fromServer) {
            QString folder;
            if (exists && NoDialog) {
                folder = found;
            } else {
                if (exists) dialog.InitialDir = found;
                if (dialog.Execute() && !dialog.FileName.isEmpty())
                    folder = FolderOf(dialog.FileName);
            }
            if (folder.isEmpty()) {
                restoreFolder();
            } else {
                FCDSFuncs->SetLoadSuccessful(false);
                CompCalcLink::SetScreenCursor(Qt::WaitCursor);
                fLoadingStarted = true;
                APath = StrFunc::MakeFilePath(folder);
                FImportPath = APath;
                // The shipped databases are read, never locked or saved into.
                const bool shipped = StrFunc::IsShippedDataFolder(APath);
                cdsReadOnly = shipped;
                const bool lockIt = WantLock && !shipped;
                const QString previousLock = FLockHandle != -1 ? FLockPath : QString();
                const QString newLock = APath + cLockName;
                if (lockIt) {
                    YRKProcs::GetAndSetLockDB(newLock, FLockPath, true, false, cdsReadOnly,
                                              FLockHandle);
                    FLockPath = FLockHandle != -1 ? newLock : QString();
                }
                NoteFolderFiles(APath);
                result = LoadFiles(APath, NoPoints, ConvertIntoFQ7Format, lockIt, NoDialog);
                if (result) {
                    DeleteManufacturerMinusOne();
                    MergeChangeLog();
                    FDatabasePath = APath;
                    // The folder held before is no longer the one open.
                    if (WantLock && shipped) Unlock();
                } else {
                    restoreFolder();
                    if (lockIt) {
                        bool readOnly = true;
                        YRKProcs::GetAndSetLockDB(previousLock, FLockPath, false, true, readOnly,
                                                  FLockHandle);
                        FLockPath = FLockHandle != -1 ? previousLock : QString();
                    }
                }
                FCDSFuncs->SetLoadSuccessful(result);
            }
        }

        if (result) {
            FOVDNTable->SetIndexFieldNames(QStringLiteral("DNValue"));
            FOVPNTable->SetIndexFieldNames(QStringLiteral("PNValue"));
            FOVCPoints->SetIndexFieldNames(QStringLiteral("CurveID;MeasurePointID"));
            // The server learns of the deletion with the next update.
            if (fromServer) DeleteManufacturerMinusOne();
        }
        fManIDinBase = !GetFQ1003Format();
    }
    CheckLanguage();
    return result;
}

void TDataModuleVDB::ShowTableError(const QString& Text, const QString& FileName,
                                    const QString& Reason) {
    Box(FQDMInterface::IncompleteDatabaseText(T(Text), FileName, Reason), mtError);
}

bool TDataModuleVDB::LoadFiles(QString& APath, bool NoPoints, const tConvertFunction& Convert,
                               bool WantLock, bool NoDialog) {
    const QString baseFile = FileOf(APath, QStringLiteral("FOVBase"));
    TFieldDefs stored;
    try {
        if (!QFileInfo::exists(baseFile)) throw EDatabaseError(baseFile);
        stored = TClientDataSet::ReadFieldDefs(baseFile);
    } catch (...) {
        // The data set list's message for a file that cannot be read.
        FCDSFuncs->CDSLoadFromFile(static_cast<TClientDataSet*>(nullptr), baseFile);
        return false;
    }
    int layout = -1;
    for (const auto& l : cLayoutFields)
        if (l.Fields == stored.Count()) layout = l.Layout;
    if (layout < 0) {
        ShowTableError(QStringLiteral("Die Stellventidatenbank ist unvollstaendig"),
                       APath + cMainName);
        return false;
    }
    const TLayout kind = TLayout(layout);
    bool result = LoadLayout(APath, kind, NoPoints);
    if (result && kind != lyCurrent && kind != lyFQ6 && !ConvertLayout(kind)) {
        ShowTableError(QStringLiteral("Die Stellventidatenbank ist unvollstaendig"), baseFile,
                       FQDMInterface::TransferFailedText());
        result = false;
    }
    fPressureClassField->SetPNTable(FOVPNTable);
    if (result && kind == lyFQ6) result = ReleaseSixQuestion(APath, Convert);
    if (result) Release1003Question(APath, kind, NoDialog, NoPoints, WantLock);
    return result;
}

bool TDataModuleVDB::LoadLayout(const QString& APath, TLayout Layout, bool NoPoints) {
    TDataModuleFQ6CDS* fq6 = DMFQ6Cds::DataModuleFQ6CDS();
    TDataModuleFQ8CDS* fq8 = DMFQ8Cds::DataModuleFQ8CDS();
    const auto load = [&](TClientDataSet* Table, const QString& FileTable) {
        Table->DisableControls();
        const bool ok = FCDSFuncs->CDSLoadFromFile(Table, FileOf(APath, FileTable));
        Table->EnableControls();
        return ok;
    };
    const auto loadOrEmpty = [&](TClientDataSet* Table) {
        if (QFileInfo::exists(FileOf(APath, Table->Name()))) return load(Table, Table->Name());
        Table->EmptyDataSet();
        return true;
    };

    TClientDataSet* valves = FOVBase;
    TClientDataSet* series = FOVSeries;
    TClientDataSet* manufacturers = FOVManufacturer;
    TClientDataSet* dn = FOVDNTable;
    TClientDataSet* pn = FOVPNTable;
    switch (Layout) {
    case lyCurrent:
        break;
    case ly1006:
        valves = fq8->FQ1006FOVBase;
        series = fq8->FQ1006FOVSeries;
        break;
    case ly905:
        valves = fq8->FQ905FOVBase;
        series = fq8->FQ905FOVSeries;
        break;
    case ly804:
    case ly801:
    case ly709:
        valves = Layout == ly804   ? static_cast<TClientDataSet*>(fq8->FQ804FOVBase)
                 : Layout == ly801 ? fq6->FQ801FOVBase
                                   : fq6->FQ709FOVBase;
        series = fq8->FQ804FOVSeries;
        manufacturers = fq8->FQ804FOVManufacturer;
        dn = fq8->FQ804FOVDNTable;
        pn = fq8->FQ804FOVPNTable;
        break;
    case ly701:
        valves = fq6->FQ701FOVBase;
        series = fq6->FQ701FOVSeries;
        manufacturers = fq8->FQ804FOVManufacturer;
        dn = fq8->FQ804FOVDNTable;
        pn = fq8->FQ804FOVPNTable;
        break;
    case lyFQ6:
        valves = fq6->FQ6FOVBase;
        series = fq6->FQ6FOVSeries;
        dn = fq6->FQ6FOVDNTable;
        pn = fq8->FQ804FOVPNTable;
        break;
    }
    bool ok = load(valves, QStringLiteral("FOVBase")) && load(series, QStringLiteral("FOVSeries"));
    if (Layout == lyFQ6) {
        ok = ok && load(fq6->ValveManufacturer, QStringLiteral("ValveManufacturer")) &&
             load(dn, QStringLiteral("FOVDNTable")) && load(pn, QStringLiteral("FOVPNTable")) &&
             load(fq6->FOVLiqSound, QStringLiteral("FOVLiqSound")) &&
             load(fq6->FOVGasSound, QStringLiteral("FOVGasSound"));
        if (ok) ok = TDataModuleFQ8CDS::TransferData(pn, FOVPNTable);
    } else {
        ok = ok && load(manufacturers, QStringLiteral("FOVManufacturer")) &&
             load(dn, QStringLiteral("FOVDNTable")) && load(pn, QStringLiteral("FOVPNTable"));
        if (ok) {
            if (Layout == ly701)
                FOVSoundLevelSeries->EmptyDataSet();
            else
                ok = loadOrEmpty(FOVSoundLevelSeries);
        }
        if (ok) {
            if (Layout == lyCurrent || Layout == ly1006)
                ok = loadOrEmpty(FOVMatCross);
            else
                FOVMatCross->EmptyDataSet();
        }
    }
    for (TClientDataSet* table :
         {FOVCurve, FOVCPoints, FOVValveType, FluvonLanguages, FluvonStandard, FluvonFType}) {
        if (!ok) break;
        if (table == FOVCPoints && NoPoints) continue;
        ok = load(table, table->Name());
    }
    return ok;
}

bool TDataModuleVDB::ConvertLayout(TLayout Layout) {
    TDataModuleFQ6CDS* fq6 = DMFQ6Cds::DataModuleFQ6CDS();
    TDataModuleFQ8CDS* fq8 = DMFQ8Cds::DataModuleFQ8CDS();
    std::vector<std::pair<TClientDataSet*, TClientDataSet*>> transfers;
    switch (Layout) {
    case ly1006:
        transfers = {{fq8->FQ1006FOVBase, FOVBase}, {fq8->FQ1006FOVSeries, FOVSeries}};
        break;
    case ly905:
        transfers = {{fq8->FQ905FOVBase, FOVBase}, {fq8->FQ905FOVSeries, FOVSeries}};
        break;
    case ly804:
    case ly801:
    case ly709:
    case ly701: {
        TClientDataSet* valves = Layout == ly804   ? static_cast<TClientDataSet*>(fq8->FQ804FOVBase)
                                 : Layout == ly801 ? fq6->FQ801FOVBase
                                 : Layout == ly709 ? fq6->FQ709FOVBase
                                                   : fq6->FQ701FOVBase;
        transfers = {{valves, FOVBase},
                     {Layout == ly701 ? fq6->FQ701FOVSeries : fq8->FQ804FOVSeries, FOVSeries},
                     {fq8->FQ804FOVManufacturer, FOVManufacturer},
                     {fq8->FQ804FOVDNTable, FOVDNTable},
                     {fq8->FQ804FOVPNTable, FOVPNTable}};
        break;
    }
    case lyCurrent:
    case lyFQ6:
        return true;
    }
    bool ok = true;
    for (const auto& [from, to] : transfers) {
        if (ok) {
            try {
                if (to == FOVBase &&
                    (Layout == ly804 || Layout == ly801 || Layout == ly709 || Layout == ly701)) {
                    // These releases store KC75 and KCCurve before kv100m: the rows go
                    // through a table of the current order, so each value keeps its field.
                    TClientDataSet ordered;
                    TFieldDefs defs =
                        DBLayouts::FirstFields(DBLayouts::FOVBase(), from->FieldDefs().Count());
                    const int snd = defs.IndexOf(QStringLiteral("SND_DN"));
                    TFieldDefs narrowed;
                    for (int i = 0; i < defs.Count(); ++i)
                        narrowed.Add(defs[i].Name, i == snd ? ftString : defs[i].DataType,
                                     i == snd ? 10 : defs[i].Size);
                    DBLayouts::DeclareTable(ordered, narrowed);
                    ok = CopyByName(from, &ordered) &&
                         TDataModuleFQ8CDS::TransferData(&ordered, FOVBase);
                } else if (to == FOVBase && Layout == ly1006) {
                    // The manufacturer ids come with the rows.
                    const TDataSetNotifyEvent beforePost = std::move(FOVBase->BeforePost);
                    FOVBase->BeforePost = nullptr;
                    ok = TDataModuleFQ8CDS::TransferData(from, to);
                    FOVBase->BeforePost = beforePost;
                } else {
                    ok = TDataModuleFQ8CDS::TransferData(from, to);
                }
            } catch (...) {
                ok = false;
            }
        }
        from->EmptyDataSet();
    }
    return ok;
}

bool TDataModuleVDB::CreateFQ6BackUp(const QString& Folder) {
    TDataModuleFQ6CDS* fq6 = DMFQ6Cds::DataModuleFQ6CDS();
    TDataModuleFQ8CDS* fq8 = DMFQ8Cds::DataModuleFQ8CDS();
    const QString folder = StrFunc::MakeFilePath(Folder);
    bool ok = QDir().mkpath(Folder) && QFileInfo(Folder).isDir();
    if (ok) {
        std::vector<std::pair<TClientDataSet*, QString>> files;
        for (TClientDataSet* table : ClientDataSets())
            if (table != FOVBase && table != FOVSeries && table != FOVDNTable &&
                table != FOVPNTable && table != FOVManufacturer && table != FOVSoundLevelSeries)
                files.emplace_back(table, folder + table->Name() + QStringLiteral(".CDS"));
        const std::pair<TClientDataSet*, const char*> old[] = {
            {fq6->FQ6FOVBase, "FOVBase"},
            {fq6->FQ6FOVSeries, "FOVSeries"},
            {fq6->FQ6FOVDNTable, "FOVDNTable"},
            {fq8->FQ804FOVPNTable, "FOVPNTable"},
            {fq6->FOVLiqSound, "FOVLiqSound"},
            {fq6->FOVGasSound, "FOVGasSound"},
            {fq6->ValveManufacturer, "ValveManufacturer"}};
        for (const auto& [table, name] : old)
            files.emplace_back(table, folder + QString::fromLatin1(name) + QStringLiteral(".CDS"));
        QString error;
        ok = FQDMInterface::SaveTablesTogether(files, error);
    }
    if (!ok)
        Box(T(QStringLiteral("Beim Erstellen der Sicherungskopie der Fluvon 6 "
                             "Stellventildatenbank ist ein Fehler aufgetreten.")),
            mtError);
    return ok;
}

bool TDataModuleVDB::ReleaseSixQuestion(const QString& APath, const tConvertFunction& Convert) {
    fFQ6BackUpDirectory = APath + T(QStringLiteral("FQ6-Backup")) + u' ' +
                          QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
    if (Convert && Convert(fFQ6BackUpDirectory, *this)) {
        MergeChangeLog();
        const QString question =
            T(QStringLiteral("Soll die Datenbank im Fluvon 7-Format gespeichert werden?")) +
            QStringLiteral("\r\r") +
            Rtl::Format(T(QStringLiteral("In diesem Fall wird eine Sicherungskopie der Fluvon 6 "
                                         "Stellventildatenbank in dem Verzeichnis %s angelegt.")),
                        {fFQ6BackUpDirectory});
        // Without its backup the old release is not overwritten: the
        // converted data then stays in memory only.
        if (Box(question, mtConfirmation, {mbYes, mbNo}) == mrYes &&
            CreateFQ6BackUp(fFQ6BackUpDirectory)) {
            FOVSoundLevelSeries->EmptyDataSet();
            std::vector<std::pair<TClientDataSet*, QString>> files;
            for (TClientDataSet* table :
                 {static_cast<TClientDataSet*>(FOVBase), FOVSeries, FOVDNTable, FOVPNTable,
                  FOVManufacturer, FOVSoundLevelSeries, FOVMatCross})
                files.emplace_back(table, FileOf(APath, table->Name()));
            QString error;
            if (!FQDMInterface::SaveTablesTogether(files, error))
                Box(Rtl::Format(T(QStringLiteral("Die %s kann nicht gespeichert werden:")),
                                {GetDatabaseName()}) +
                        QStringLiteral("\r") + error,
                    mtError);
            FOVSoundLevelSeries->MergeChangeLog();
        }
        return true;
    }
    ClearValveDatabase();
    ShowTableError(
        QStringLiteral("Die gewaehlte Datenbank stammt von einer aelteren Fluvon-Version."),
        APath + cMainName);
    return false;
}

void TDataModuleVDB::Release1003Question(QString& APath, TLayout Layout, bool NoDialog,
                                         bool NoPoints, bool WantLock) {
    const bool old = Layout != lyCurrent && GetFQ1003Format();
    if (!old && (Layout == lyCurrent || Layout == ly1006)) return;
    TModalResult answer = mrNo;
    // The shipped databases are converted in memory only: their folder is
    // never saved into, so there is nothing to ask.
    if (FDoNotCheck1003Format || StrFunc::IsShippedDataFolder(APath)) {
        answer = old ? mrCancel : mrNo;
    } else {
        answer = Box(T(QStringLiteral("Die gewaehlte Datenbank stammt von einer aelteren "
                                      "Fluvon-Version.")) +
                         u'\r' +
                         T(QStringLiteral("Um alle Funktionen von Fluvon 10 nutzen zu koennen, "
                                          "muss die Datenbank in das neue Format konvertiert "
                                          "werden.")) +
                         u'\r' +
                         T(QStringLiteral("Dieser Vorgang kann einige Minuten in Anspruch "
                                          "nehmen.")) +
                         QStringLiteral("\r\r") +
                         T(QStringLiteral("Moechten Sie, dass die Datenbank nach der Konvertierung "
                                          "gespeichert wird?")) +
                         u'\r',
                     mtConfirmation, {mbYes, mbNo, mbCancel});
    }
    if (answer != mrYes && answer != mrNo) return;
    FillValveFlags(true, true);
    if (answer != mrYes) return;
    const QString warning =
        T(QStringLiteral("Die gewaehlte Datenbank stammt von einer aelteren Fluvon-Version.")) +
        QStringLiteral(":\r") +
        Rtl::Format(T(QStringLiteral("[%s] kann nicht gespeichert werden.")), {APath + cMainName});
    // The converted folder is written under its lock, also when the load took
    // none: a folder that another program holds stays as it is.
    int32_t ownLock = -1;
    if (!WantLock) {
        bool readOnly = true;
        YRKProcs::GetAndSetLockDB(APath + cLockName, QString(), false, false, readOnly, ownLock);
        if (readOnly) {
            Box(warning, mtWarning);
            return;
        }
    }
    const auto release = [&] {
        if (ownLock == -1) return;
        bool readOnly = true;
        YRKProcs::GetAndSetLockDB(QString(), APath + cLockName, false, true, readOnly, ownLock);
    };
    try {
        QString path = APath;
        const bool saved = SaveValveDatabase(path, NoDialog, false, WantLock, NoPoints);
        release();
        if (!saved) Box(warning, mtWarning);
    } catch (const Exception& e) {
        release();
        Box(warning + u'\r' + e.Message(), mtWarning);
    } catch (const std::exception& e) {
        release();
        Box(warning + u'\r' + QString::fromLocal8Bit(e.what()), mtWarning);
    }
}

bool TDataModuleVDB::LoadTables(const QString& APath) {
    QString path = StrFunc::MakeFilePath(APath);
    return LoadFiles(path, false, {}, false, true);
}

bool TDataModuleVDB::SaveTables(const QString& APath) {
    return WriteTables(StrFunc::MakeFilePath(APath), false);
}

void TDataModuleVDB::MergeChangeLogs() {
    if (!FCDSFuncs->IsCheckedOut()) FCDSFuncs->MergeChangeLog();
}

void TDataModuleVDB::MergeChangeLog() {
    TSyncWriteLocker lock(dmValveDB::ThreadSyncVDB());
    THourglass hourglass;
    MergeChangeLogs();
}

void TDataModuleVDB::SetLogChanges(bool Value) {
    FCDSFuncs->SetLogChanges(Value);
}

bool TDataModuleVDB::WriteTables(const QString& APath, bool NoPoints) {
    std::vector<TClientDataSet*> skipped;
    if (NoPoints) skipped.push_back(FOVCPoints);
    return FCDSFuncs->SaveToFile(APath, true, skipped);
}

bool TDataModuleVDB::SaveValveDatabase(QString& APath, bool NoDialog, bool ParKelvo, bool WantLock,
                                       bool NoPoints) {
    const bool noDialog = NoDialog && !APath.isEmpty();
    if (FDBFuncs->DBMode() && noDialog) {
        const bool result = FDBFuncs->UpdateDB();
        FDBFuncs->SetSaveResult(result);
        try {
            DeleteManufacturerMinusOne();
        } catch (...) {
        }
        return result;
    }
    QString path = APath;
    if (!FCDSFuncs->SaveDialog(path, noDialog, FDBFuncs->DBMode(), QString())) return false;
    if (FQDMInterface::RefuseShippedFolder(path)) {
        FDBFuncs->SetSaveResult(false);
        return false;
    }
    THourglass hourglass;
    if (WantLock) {
        bool readOnly = true;
        const QString newLock = path + cLockName;
        YRKProcs::GetAndSetLockDB(newLock, FLockPath, false, false, readOnly, FLockHandle);
        FLockPath = FLockHandle != -1 ? newLock : QString();
        if (readOnly) return false;
    }
    // Gone before the files are written, so that no deletion is left
    // pending after the save.
    try {
        DeleteManufacturerMinusOne();
    } catch (...) {
    }
    bool result = false;
    try {
        result = WriteTables(path, NoPoints);
    } catch (...) {
        FDBFuncs->SetSaveResult(false);
        throw;
    }
    if (result) {
        // The files hold the merged tables; the logs in memory follow only now.
        MergeChangeLog();
        APath = path;
        FDatabasePath = path;
        if (ParKelvo) YRKProcs::SetTimeStampLog(path + GetSaveLogName());
        NoteFolderFiles(path);
    }
    FDBFuncs->SetSaveResult(result);
    return result;
}

void TDataModuleVDB::DeleteManufacturerMinusOne() {
    TFilterOff off(FOVManufacturer);
    while (FOVManufacturer->Locate(QStringLiteral("ManufacturerID"), -1))
        FOVManufacturer->Delete();
}

void TDataModuleVDB::ClearValveDatabase() {
    TSyncWriteLocker lock(dmValveDB::ThreadSyncVDB());
    THourglass hourglass;
    for (TClientDataSet* table : ClientDataSets())
        if (table != FluvonStandard) table->EmptyDataSet();
}

bool TDataModuleVDB::CopyDatabase(const QString& SourcePath, const QString& DestPath) {
    if (SourcePath.isEmpty() || DestPath.isEmpty()) return false;
    THourglass hourglass;
    const QString source = StrFunc::MakeFilePath(SourcePath);
    const QString dest = StrFunc::MakeFilePath(DestPath);
    bool destReadOnly = true;
    int32_t destHandle = -1;
    YRKProcs::GetAndSetLockDB(dest + cLockName, QString(), false, false, destReadOnly, destHandle);
    if (destReadOnly) return false;
    bool sourceReadOnly = true;
    int32_t sourceHandle = -1;
    YRKProcs::GetAndSetLockDB(source + cLockName, QString(), true, false, sourceReadOnly,
                              sourceHandle);
    bool ok = true;
    for (TClientDataSet* table : ClientDataSets()) {
        const QString name = table->Name() + QStringLiteral(".CDS");
        const QString from = DBClient::TableFileName(source, name);
        const QString to = DBClient::TableFileName(dest, name);
        if (QFileInfo::exists(to) && !QFile::remove(to)) ok = false;
        if (ok && !QFile::copy(from, to)) ok = false;
        if (!ok) break;
    }
    bool readOnly = true;
    YRKProcs::GetAndSetLockDB(QString(), source + cLockName, false, true, readOnly, sourceHandle);
    YRKProcs::GetAndSetLockDB(QString(), dest + cLockName, false, true, readOnly, destHandle);
    return ok;
}

// ---- Next free ids ----

int32_t TDataModuleVDB::NextId(TClientDataSet* Table, const char* Order, bool Lock) {
    std::optional<TSyncWriteLocker> lock;
    if (Lock) lock.emplace(dmValveDB::ThreadSyncVDB());
    try {
        return CDS::MoveToLastRecord(*Table, QString::fromLatin1(Order));
    } catch (...) {
        return 1;
    }
}

int32_t TDataModuleVDB::GetMaxValveID() {
    return NextId(FOVBase, "ValveId", true);
}
int32_t TDataModuleVDB::GetMaxSLCID() {
    return NextId(FOVSoundLevelSeries, "SLCID", true);
}
int32_t TDataModuleVDB::GetMaxMCID() {
    return NextId(FOVMatCross, "MCID", true);
}
int32_t TDataModuleVDB::GetMaxCurveID() {
    return NextId(FOVCurve, "CurveId", true);
}
int32_t TDataModuleVDB::GetMaxSeriesID() {
    return NextId(FOVSeries, "SeriesId", false);
}
int32_t TDataModuleVDB::GetMaxManufacturerID() {
    return NextId(FOVManufacturer, "ManufacturerID", false);
}
int32_t TDataModuleVDB::GetMaxDNID() {
    return GetMaxDNID(FOVDNTable);
}
int32_t TDataModuleVDB::GetMaxDNID(TClientDataSet* DNTable) {
    return NextId(DNTable, "NominalDiameterID", false);
}
int32_t TDataModuleVDB::GetMaxPNID() {
    return GetMaxPNID(FOVPNTable);
}
int32_t TDataModuleVDB::GetMaxPNID(TClientDataSet* PNTable) {
    return NextId(PNTable, "PressureClassID", false);
}

int32_t TDataModuleVDB::GetMaxMeasurePointID(int32_t liCurveID) {
    TSyncWriteLocker lock(dmValveDB::ThreadSyncVDB());
    try {
        if (!FOVCPoints->Locate(QStringLiteral("CurveId"), liCurveID)) return 1;
        TField* curve = FOVCPoints->FieldByName(QStringLiteral("CurveId"));
        TField* point = FOVCPoints->FieldByName(QStringLiteral("MeasurePointId"));
        int32_t last = 0;
        while (!FOVCPoints->Eof() && IntOf(curve) == liCurveID) {
            last = IntOf(point);
            FOVCPoints->Next();
        }
        return int32_t(int16_t(last + 1));
    } catch (...) {
        return 1;
    }
}

// ---- Existence ----

bool TDataModuleVDB::ManufacturerAlreadyExists(const QString& AManufacturer) {
    return FOVManufacturer->Locate(QStringLiteral("ManufacturerName"), AManufacturer,
                                   {loCaseInsensitive});
}

int32_t TDataModuleVDB::SeriesAlreadyExists(int32_t ManID, const QString& ASeries) {
    if (FOVSeries->Locate(QStringLiteral("ManufacturerID;SeriesName"), QVariantList{ManID, ASeries},
                          {loCaseInsensitive}))
        return FOVSeries->FieldByName(QStringLiteral("SeriesID"))->AsInteger();
    return -1;
}

// ---- Deletes ----

int32_t TDataModuleVDB::CheckIfCurveCanBeDeleted(const QString& FieldName, int32_t ACurveId) {
    if (ACurveId <= 0) return ACurveId;
    TSyncWriteLocker lock(dmValveDB::ThreadSyncVDB());
    Filter(FOVBase, QStringLiteral("%1 = %2").arg(FieldName).arg(ACurveId));
    return FOVBase->RecordCount() < 2 ? ACurveId : 0;
}

bool TDataModuleVDB::DeleteCurveAndPoints(int32_t ACurveId) {
    if (ACurveId <= 0) return false;
    TFilterKeep keep(FOVCurve);
    if (!LocateAnyway(FOVCurve, QStringLiteral("CurveId"), ACurveId)) return false;
    TField* curve = FOVCPoints->FieldByName(QStringLiteral("CurveId"));
    TField* point = FOVCPoints->FieldByName(QStringLiteral("MeasurePointId"));
    const bool here = !FOVCPoints->IsEmpty() && IntOf(curve) == ACurveId && IntOf(point) == 1;
    if (here || FOVCPoints->Locate(QStringLiteral("CurveId"), ACurveId))
        while (!FOVCPoints->IsEmpty() && !FOVCPoints->Eof() && IntOf(curve) == ACurveId)
            FOVCPoints->Delete();
    // A point that is not the first of its curve may have been the start.
    while (FOVCPoints->Locate(QStringLiteral("CurveId"), ACurveId))
        FOVCPoints->Delete();
    FOVCurve->Delete();
    return true;
}

bool TDataModuleVDB::DeleteValveAndCurves(int32_t AValveId) {
    TFilterKeep keep(FOVBase);
    FOVBase->SetFiltered(false);
    if (!FOVBase->Locate(QStringLiteral("VALVEID"), AValveId)) return false;
    std::vector<std::pair<QString, int32_t>> curves;
    for (const char* field : cDeletedCurveFields)
        curves.emplace_back(QString::fromLatin1(field),
                            IntOf(FOVBase->FieldByName(QString::fromLatin1(field))));
    for (const auto& [field, id] : curves) {
        const int32_t unused = CheckIfCurveCanBeDeleted(field, id);
        FOVBase->SetFiltered(false);
        if (unused > 0) DeleteCurveAndPoints(unused);
    }
    FOVBase->SetFiltered(false);
    if (!FOVBase->Locate(QStringLiteral("VALVEID"), AValveId)) return false;
    FOVBase->Delete();
    return true;
}

bool TDataModuleVDB::DeleteValveAndSound(int32_t AValveId) {
    TFilterKeep keep(FOVBase);
    if (!LocateAnyway(FOVBase, QStringLiteral("VALVEID"), AValveId)) return false;
    FOVBase->Delete();
    return true;
}

bool TDataModuleVDB::DeleteValvesOfSeries(int32_t ASeriesId, bool fAbort) {
    TFilterKeep keepSeries(FOVSeries);
    if (!LocateAnyway(FOVSeries, QStringLiteral("SeriesID"), ASeriesId)) return false;
    TFilterKeep keepBase(FOVBase);
    TFilterKeep keepCurve(FOVCurve);
    TFilterKeep keepSound(FOVSoundLevelSeries);
    TFilterKeep keepCross(FOVMatCross);
    std::unique_ptr<TFormProgress> progress;
    if (qobject_cast<QApplication*>(QCoreApplication::instance())) {
        progress = std::make_unique<TFormProgress>();
        progress->Reset();
        progress->SetCaption(
            Rtl::Format(T(QStringLiteral("%s wird geloescht")),
                        {FOVSeries->FieldByName(QStringLiteral("SeriesName"))->AsString()}));
        progress->SetShowCancelButton(fAbort);
        progress->show();
    }
    const auto canceled = [&] { return progress && progress->Canceled(); };
    const auto advance = [&](double Value) {
        if (progress) progress->SetProgress(Value);
    };
    bool stopped = false;
    const QString bySeries = QStringLiteral("SeriesId=%1").arg(ASeriesId);

    std::vector<int32_t> curves;
    Filter(FOVCurve, bySeries);
    TField* curveId = FOVCurve->FieldByName(QStringLiteral("CurveId"));
    for (FOVCurve->First(); !FOVCurve->Eof(); FOVCurve->Next()) {
        curves.push_back(curveId->AsInteger());
        if (canceled()) {
            stopped = true;
            break;
        }
    }
    for (size_t i = 0; i < curves.size(); ++i) {
        DeleteCurveAndPoints(curves[i]);
        Filter(FOVCurve, bySeries);
        advance(0.5 * double(i + 1) / double(curves.size()));
        if (canceled()) {
            stopped = true;
            break;
        }
    }
    Filter(FOVBase, bySeries);
    const int valves = FOVBase->RecordCount();
    for (int done = 1; !FOVBase->IsEmpty(); ++done) {
        FOVBase->First();
        FOVBase->Delete();
        advance(0.5 + 0.5 * double(done) / double(std::max(1, valves)));
        if (canceled()) {
            stopped = true;
            break;
        }
    }
    Filter(FOVSoundLevelSeries, bySeries);
    while (!FOVSoundLevelSeries->IsEmpty()) {
        FOVSoundLevelSeries->First();
        FOVSoundLevelSeries->Delete();
    }
    Filter(FOVMatCross, bySeries);
    while (!FOVMatCross->IsEmpty()) {
        FOVMatCross->First();
        FOVMatCross->Delete();
    }
    if (progress) progress->close();
    return !stopped;
}

// ---- Merges of two copies ----

void TDataModuleVDB::ActualizeDNTable(TDataModuleVDB& DMDestination, TDataModuleVDB& DMSource) {
    TClientDataSet* dest = DMDestination.FOVDNTable;
    TClientDataSet* source = DMSource.FOVDNTable;
    dest->SetFiltered(false);
    source->SetIndexFieldNames(QStringLiteral("NominalDiameterID"));
    TField* dnName = source->FieldByName(QStringLiteral("DNName"));
    TField* ansiName = source->FieldByName(QStringLiteral("ANSIDNName"));
    TField* dnValue = source->FieldByName(QStringLiteral("DNValue"));
    TField* ansiValue = source->FieldByName(QStringLiteral("ANSIDNValue"));
    const auto find = [dest](const QString& Field, TField* Value, bool Text) {
        if (Value->IsNull()) return false;
        return Text ? dest->Locate(Field, Value->AsString(), {loCaseInsensitive})
                    : dest->Locate(Field, Value->Value());
    };
    for (source->First(); !source->Eof(); source->Next()) {
        const bool found = find(QStringLiteral("DNName"), dnName, true) ||
                           find(QStringLiteral("ANSIDNName"), ansiName, true) ||
                           find(QStringLiteral("DNValue"), dnValue, false) ||
                           find(QStringLiteral("ANSIDNValue"), ansiValue, false);
        if (!found) {
            const int32_t id = DMDestination.GetMaxDNID(dest);
            dest->Append();
            dest->FieldByName(QStringLiteral("NominalDiameterId"))->SetAsInteger(id);
            dest->FieldByName(QStringLiteral("StandardId"))->SetAsInteger(3);
            for (TField* f : {dnName, dnValue, ansiName, ansiValue})
                dest->FieldByName(f->FieldName())->SetValue(f->Value());
            dest->Post();
            continue;
        }
        const QString destDN = dest->FieldByName(QStringLiteral("DNName"))->AsString();
        const QString destANSI = dest->FieldByName(QStringLiteral("ANSIDNName"))->AsString();
        if (destDN.toUpper() == dnName->AsString().toUpper() &&
            destANSI.toUpper() == ansiName->AsString().toUpper())
            continue;
        source->Edit();
        dnName->SetValue(dest->FieldByName(QStringLiteral("DNName"))->Value());
        ansiName->SetValue(dest->FieldByName(QStringLiteral("ANSIDNName"))->Value());
        source->Post();
    }
}

void TDataModuleVDB::ActualizePNTable(TDataModuleVDB& DMDestination, TDataModuleVDB& DMSource) {
    TClientDataSet* dest = DMDestination.FOVPNTable;
    TClientDataSet* source = DMSource.FOVPNTable;
    dest->SetFiltered(false);
    source->SetIndexFieldNames(QStringLiteral("PressureClassID"));
    TField* name = source->FieldByName(QStringLiteral("PNName"));
    TField* standard = source->FieldByName(QStringLiteral("StandardId"));
    TField* value = source->FieldByName(QStringLiteral("PNValue"));
    for (source->First(); !source->Eof(); source->Next()) {
        const bool found =
            dest->Locate(QStringLiteral("StandardID;PNName"),
                         QVariantList{standard->Value(), name->AsString()}, {loCaseInsensitive}) ||
            dest->Locate(QStringLiteral("StandardID;PNValue"),
                         QVariantList{standard->Value(), value->Value()});
        if (!found) {
            const int32_t id = DMDestination.GetMaxPNID(dest);
            dest->Append();
            dest->FieldByName(QStringLiteral("PressureClassID"))->SetAsInteger(id);
            for (TField* f : {name, standard, value})
                dest->FieldByName(f->FieldName())->SetValue(f->Value());
            dest->Post();
            continue;
        }
        TField* destName = dest->FieldByName(QStringLiteral("PNName"));
        if (destName->AsString().toUpper() == name->AsString().toUpper()) continue;
        source->Edit();
        name->SetValue(destName->Value());
        source->Post();
    }
}

// ---- Series-level values ----

void TDataModuleVDB::ApplySeriesData(TDataSet& FOVBase, TDataSet& FOVSeries, bool AutoApply) {
    const int32_t series = IntOf(FOVBase.FieldByName(QStringLiteral("SeriesID")));
    TField* seriesId = FOVSeries.FieldByName(QStringLiteral("SeriesID"));
    if ((FOVSeries.IsEmpty() || IntOf(seriesId) != series) &&
        !FOVSeries.Locate(QStringLiteral("SeriesID"), series))
        throw EConversion(QStringLiteral("Error ApplySeriesData"));
    for (const tSeriesValveFields& f : dmValveDB::cSeriesValveData) {
        TField* from = FOVSeries.FieldByName(QString::fromUtf16(f.SeriesFieldName));
        TField* to = FOVBase.FieldByName(QString::fromUtf16(f.BaseFieldName));
        if (!from->IsNull() && to->IsNull()) to->SetAsInteger(from->AsInteger());
    }
    TField* kv100m = FOVBase.FieldByName(QStringLiteral("kv100m"));
    TField* kvs = FOVBase.FieldByName(QStringLiteral("KVS"));
    TField* cvs = FOVBase.FieldByName(QStringLiteral("Cvs"));
    if (kv100m->IsNull() && !kvs->IsNull()) kv100m->SetAsFloat(kvs->AsFloat());
    if (kv100m->IsNull() && !cvs->IsNull()) kv100m->SetAsFloat(cvs->AsFloat());
    TField* valveClass = FOVBase.FieldByName(QStringLiteral("VValveClass"));
    TField* trim = FOVBase.FieldByName(QStringLiteral("ValveTrimType"));
    TField* gas = FOVBase.FieldByName(QStringLiteral("GasSoundCurve"));
    TField* liquid = FOVBase.FieldByName(QStringLiteral("LiqSoundCurve"));
    const int32_t klass = IntOf(valveClass);
    if ((klass == 3 || klass == 4) && BasicProc::HasMultiPortTrim(IntOf(trim), lnNone)) {
        if (gas->IsNull()) gas->SetAsInteger(-2);
        if (liquid->IsNull()) liquid->SetAsInteger(-2);
    }
    if (!AutoApply) return;
    TField* lowNoise = FOVBase.FieldByName(QStringLiteral("VLowNoise"));
    if (lowNoise->IsNull() &&
        LowNoiseRule(IntOf(trim), IntOf(valveClass), IntOf(gas), IntOf(liquid)))
        lowNoise->SetAsInteger(1);
    if (IntOf(valveClass) == 3 && IntOf(FOVBase.FieldByName(QStringLiteral("nSt"))) > 2)
        valveClass->SetAsInteger(4);
}

void TDataModuleVDB::FillValveFlags(bool AutoApply, bool OldDB) {
    const bool seriesFiltered = FOVSeries->Filtered();
    const bool baseFiltered = FOVBase->Filtered();
    const QString order = FOVBase->IndexFieldNames();
    struct TBack {
        TDataModuleVDB& M;
        bool Series, Base;
        QString Order;
        ~TBack() {
            M.FOVSeries->SetFiltered(Series);
            M.FOVBase->SetFiltered(Base);
            M.FOVBase->SetIndexFieldNames(Order);
        }
    } back{*this, seriesFiltered, baseFiltered, order};
    TSharedProgress progress(T(QStringLiteral("Stellventildatenbank optimieren")));
    FOVSeries->SetFiltered(false);
    FOVBase->SetFiltered(false);
    FOVBase->SetIndexFieldNames(QStringLiteral("SeriesID"));
    const int valves = FOVBase->RecordCount();
    int done = 0;
    TField* seriesId = FOVBase->FieldByName(QStringLiteral("SeriesID"));
    bool known = false;
    std::optional<int32_t> previous;
    FOVBase->First();
    while (!FOVBase->Eof()) {
        const int32_t series = IntOf(seriesId);
        if (!previous || *previous != series) {
            previous = series;
            known = FOVSeries->Locate(QStringLiteral("SeriesID"), series);
            if (known && progress.Canceled()) break;
            if (known && (AutoApply || OldDB)) {
                TField* lowNoise = FOVSeries->FieldByName(QStringLiteral("LowNoise"));
                TField* antiCav = FOVSeries->FieldByName(QStringLiteral("AntiCav"));
                TField* klass = FOVSeries->FieldByName(QStringLiteral("ValveClass"));
                const bool setLowNoise =
                    AutoApply && lowNoise->IsNull() &&
                    LowNoiseRule(IntOf(FOVSeries->FieldByName(QStringLiteral("ValveTypeDetails"))),
                                 IntOf(klass), 0, 0);
                const bool setAntiCav =
                    AutoApply && antiCav->IsNull() &&
                    AntiCavName(FOVSeries->FieldByName(QStringLiteral("SeriesName"))->AsString());
                const bool special = OldDB && IntOf(klass) == 4;
                if (setLowNoise || setAntiCav || special) {
                    FOVSeries->Edit();
                    if (setLowNoise) lowNoise->SetAsInteger(1);
                    if (setAntiCav) antiCav->SetAsInteger(1);
                    if (special) klass->SetAsInteger(5);
                    FOVSeries->Post();
                }
            }
        }
        if (known) {
            // Editing may move the row in the order by series; its position stays.
            const TBookmark mark = FOVBase->GetBookmark();
            FOVBase->Edit();
            try {
                ApplySeriesData(*FOVBase, *FOVSeries, AutoApply);
                FOVBase->Post();
            } catch (...) {
                FOVBase->Cancel();
                throw;
            }
            if (FOVBase->BookmarkValid(mark)) FOVBase->GotoBookmark(mark);
        }
        progress.SetProgress(double(++done) / double(std::max(1, valves)));
        FOVBase->Next();
    }
}

// ---- The valve table's handlers ----

void TDataModuleVDB::FOVBaseBeforePost(TDataSet& DataSet) {
    const int32_t series = IntOf(DataSet.FieldByName(QStringLiteral("SeriesID")), -1);
    int32_t manufacturer = -1;
    TField* seriesId = FOVSeries->FieldByName(QStringLiteral("SeriesID"));
    if (!FOVSeries->IsEmpty() && !seriesId->IsNull() && seriesId->AsInteger() == series) {
        manufacturer = IntOf(FOVSeries->FieldByName(QStringLiteral("ManufacturerID")), -1);
    } else {
        TFilterOff off(FOVSeries);
        const QVariant found =
            FOVSeries->Lookup(QStringLiteral("SeriesID"), series, QStringLiteral("ManufacturerID"));
        if (found.isValid() && !found.isNull()) manufacturer = found.toInt();
    }
    DataSet.FieldByName(QStringLiteral("Cv100m"))->SetAsInteger(manufacturer);
}

void TDataModuleVDB::FOVBaseCalcFields(TDataSet& DataSet) {
    DataSet.FieldByName(QStringLiteral("Caption"))
        ->SetAsString(BuildValveName(DataSet, *FOVSeries));
}

QString TDataModuleVDB::BuildValveName(TDataSet& aFOVBase, TDataSet& aFOVSeries) {
    TSyncWriteLocker lock(dmValveDB::ThreadSyncVDB());
    const int32_t series = IntOf(aFOVBase.FieldByName(QStringLiteral("SeriesID")));
    TField* seriesId = aFOVSeries.FieldByName(QStringLiteral("SeriesID"));
    const bool hasSeries = aFOVSeries.Active() && !aFOVSeries.IsEmpty();
    if (hasSeries && series > 0 && IntOf(seriesId) != series)
        aFOVSeries.Locate(QStringLiteral("SeriesId"), series);
    int32_t kvOrCv = 3;
    int32_t standard = 1;
    if (hasSeries && !seriesId->IsNull() && seriesId->AsInteger() == series) {
        kvOrCv = IntOf(aFOVSeries.FieldByName(QStringLiteral("KvOrCv")));
        standard = IntOf(aFOVSeries.FieldByName(QStringLiteral("StandardId")));
    }
    const Extended kvs = kvOrCv == 1 || kvOrCv == 3
                             ? FloatOrNA(aFOVBase.FieldByName(QStringLiteral("KVS")))
                             : MathUtil::NA();
    const Extended cvs = kvOrCv == 2 || kvOrCv == 3
                             ? FloatOrNA(aFOVBase.FieldByName(QStringLiteral("Cvs")))
                             : MathUtil::NA();
    const Extended seat = FloatOrNA(aFOVBase.FieldByName(QStringLiteral("SEAT")));

    const auto sizeNames = [&](const char* Field) -> std::pair<QString, QString> {
        TField* id = aFOVBase.FieldByName(QString::fromLatin1(Field));
        if (id->IsNull() || !FOVDNTable->Active()) return {};
        const QVariant row =
            FOVDNTable->Lookup(QStringLiteral("NominalDiameterId"), id->AsInteger(),
                               QStringLiteral("DNName;ANSIDNName"));
        const QVariantList names = row.toList();
        if (names.size() != 2) return {};
        return {names[0].toString(), names[1].toString()};
    };
    const auto [dn1, ansi1] = sizeNames("DNInlet");
    const auto [dnBody, ansiBody] = sizeNames("DNBody");
    const auto [dn, ansi] = sizeNames("NominalDiameterId");

    if (FOVPNTable->Filtered()) FOVPNTable->SetFiltered(false);
    const auto className = [&](const char* Field) {
        TField* id = aFOVBase.FieldByName(QString::fromLatin1(Field));
        if (id->IsNull() || !FOVPNTable->Active()) return QString();
        const QVariant name = FOVPNTable->Lookup(QStringLiteral("PressureClassID"), id->AsInteger(),
                                                 QStringLiteral("PNName"));
        return name.isValid() ? name.toString() : QString();
    };
    const QString pn = className("PressureClassID");
    const QString pnClass = className("ANSIClassID");

    const int32_t charType = IntOf(aFOVBase.FieldByName(QStringLiteral("CharTypeID")));
    const auto characteristic =
        teCharacteristicType(charType >= 1 ? std::min<int32_t>(charType - 1, 255) : 0);
    const tPipeClass pipeClass = tPipeClass(std::clamp<int32_t>(standard, 0, 255));
    return DoBuildValveName(kvs, cvs, seat, dn, ansi, dn1, ansi1, dnBody, ansiBody,
                            aFOVBase.FieldByName(QStringLiteral("SND_DN"))->AsString(), pn, pnClass,
                            QString(), characteristic, pipeClass, kvOrCv, FUseDIN, FUseKv);
}

QString TDataModuleVDB::DoBuildValveName(Extended fkvs, Extended fcvs, Extended fSeat,
                                         const QString& fDNText, const QString& fANSIText,
                                         const QString& fDN1Text, const QString& fANSI1Text,
                                         const QString& fDNBodyText, const QString& fANSIBodyText,
                                         const QString& f2ndDN, const QString& fPNText,
                                         const QString& fPNClassText, const QString& fOption,
                                         teCharacteristicType fCharType, tPipeClass fStandardID,
                                         int32_t fKvOrCvId, bool fUseDN, bool fUseKv) {
    return DoBuildValveName(fkvs, fcvs, fSeat, fDNText, fANSIText, fDN1Text, fANSI1Text,
                            fDNBodyText, fANSIBodyText, f2ndDN, fPNText, fPNClassText, fOption,
                            fCharType, fStandardID, fKvOrCvId, fUseDN, fUseKv,
                            FormatSettingsSwitcher().CurrentFormatSettings());
}

QString TDataModuleVDB::DoBuildValveName(Extended fkvs, Extended fcvs, Extended fSeat,
                                         const QString& fDNText, const QString& fANSIText,
                                         const QString& fDN1Text, const QString& fANSI1Text,
                                         const QString& fDNBodyText, const QString& fANSIBodyText,
                                         const QString& f2ndDN, const QString& /*fPNText*/,
                                         const QString& /*fPNClassText*/, const QString& fOption,
                                         teCharacteristicType fCharType, tPipeClass fStandardID,
                                         int32_t /*fKvOrCvId*/, bool fUseDN, bool fUseKv,
                                         const TFormatSettings& Settings) {
    const auto number = [&](Extended n) {
        return Rtl::FloatToStrF(n, ffGeneral, n > 10000 ? 5 : 4, 0, Settings);
    };
    const bool haveKv = MathUtil::IsAvail(fkvs);
    const bool haveCv = MathUtil::IsAvail(fcvs);
    QString flow;
    if (haveKv && (!haveCv || fUseKv))
        flow = QStringLiteral("Kvs: ") + number(fkvs);
    else if (haveCv)
        flow = QStringLiteral("Cv: ") + number(fcvs * dmValveDB::cCvFactor);

    const bool din = fStandardID == pcDIN || (fStandardID != pcANSI && fUseDN);
    const QString& inlet = din ? fDN1Text : fANSI1Text;
    const QString& nominal = din ? fDNText : fANSIText;
    const QString& body = din ? fDNBodyText : fANSIBodyText;
    QString seat;
    if (MathUtil::IsAvail(fSeat)) {
        const Extended value = din ? fSeat : fSeat / 25.4L;
        seat = QStringLiteral(", d: ") +
               Rtl::FloatToStrF(MathUtil::RoundSignificant(value, 2), ffGeneral, 3, 0, Settings) +
               (din ? QStringLiteral("mm") : QStringLiteral("\""));
    }
    // The first part keeps its DN prefix, the last its inch mark.
    const auto noInch = [](QString t) {
        return StrFunc::TrimChar(StrFunc::TrimStr(t, QStringLiteral(" \"")), u'"');
    };
    const auto noDN = [](QString t) {
        return StrFunc::TrimStr(StrFunc::TrimStr(t, QStringLiteral("DN ")), QStringLiteral("DN"));
    };
    QString size;
    if (!body.isEmpty() && body != nominal)
        size =
            QStringLiteral("%1x%2x%3")
                .arg(noInch(inlet.isEmpty() ? nominal : inlet), noInch(noDN(body)), noDN(nominal));
    else if (!inlet.isEmpty() && inlet != nominal)
        size = QStringLiteral("%1x%2").arg(noInch(inlet), noDN(nominal));
    else
        size = nominal;

    QString option;
    if (!f2ndDN.isEmpty()) option += QStringLiteral(", ") + f2ndDN;
    if (!fOption.isEmpty()) option += QStringLiteral(", ") + fOption;
    // A characteristic number outside the table has no name.
    const QString characteristic =
        std::size_t(fCharType) < BasicDecl::cCharacteristicType.size()
            ? T(QString::fromUtf16(BasicDecl::cCharacteristicType[fCharType]))
            : QString();
    return StrFunc::Delete2Blanks(flow + QStringLiteral(", ") + size + option +
                                  QStringLiteral(", ") + characteristic + seat);
}

// ---- Valve curves ----

double TDataModuleVDB::GetValueFromFOVCurve(TClientDataSet* aFovCurve, int32_t CurveID, double x,
                                            bool Limit01) {
    constexpr double infinity = std::numeric_limits<double>::infinity();
    if (CurveID <= 0 || !aFovCurve || !aFovCurve->Active()) return infinity;
    try {
        const bool filtered = aFovCurve->Filtered();
        struct TRestore {
            TClientDataSet* Table;
            bool Filtered;
            ~TRestore() {
                if (Table->Filtered() != Filtered) Table->SetFiltered(Filtered);
            }
        } restore{aFovCurve, filtered};
        TField* id = aFovCurve->FieldByName(QStringLiteral("CurveID"));
        if (aFovCurve->IsEmpty() || id->IsNull() || id->AsInteger() != CurveID) {
            if (!aFovCurve->Locate(QStringLiteral("CurveID"), CurveID)) {
                if (!filtered) return infinity;
                aFovCurve->SetFiltered(false);
                if (!aFovCurve->Locate(QStringLiteral("CurveID"), CurveID)) return infinity;
            }
        }
        const auto number = [&](const QString& Field) {
            TField* f = aFovCurve->FieldByName(Field);
            return f->IsNull() ? 0.0L : f->AsExtended();
        };
        Extended k[10];
        for (int i = 0; i < 10; ++i)
            k[i] = number(QStringLiteral("k%1").arg(i));
        const Extended tMin = number(QStringLiteral("tMin"));
        const Extended tMax = number(QStringLiteral("tMax"));
        TField* yLog = aFovCurve->FieldByName(QStringLiteral("yLog"));
        const bool logarithmic = !yLog->IsNull() && yLog->AsBoolean();
        const Extended t = std::min(std::max(Extended(x), tMin), tMax);
        Extended y = k[9];
        for (int i = 8; i >= 0; --i)
            y = k[i] + t * y;
        if (logarithmic) y = std::pow(10.0L, y);
        if (!std::isfinite(y)) return infinity;
        if (Limit01) y = std::clamp<Extended>(y, 0, 1);
        return double(y);
    } catch (const Exception&) {
        return infinity;
    }
}

void TDataModuleVDB::Get75Values(TClientDataSet* aFOVBase, TClientDataSet* aFOVCurve) {
    static constexpr struct {
        const char* Curve;
        const char* Value;
        double X;
        bool Limit01;
    } cPairs[] = {{"ZYCurve", "Z75", 0.75, true},         {"XTCurve", "XT75", 0.75, true},
                  {"FL2Curve", "FLSQUARE75", 0.75, true}, {"FDCurve", "VFD100", 1, true},
                  {"KCCurve", "KC75", 0.75, true},        {"f1Curve", "f1Value", 0.75, false},
                  {"f2Curve", "f2Value", 0.75, false},    {"g1Curve", "g1Value", 0.75, false},
                  {"g2Curve", "g2Value", 0.75, false}};
    for (const auto& p : cPairs) {
        const int32_t curve = IntOf(aFOVBase->FieldByName(QString::fromLatin1(p.Curve)));
        if (curve <= 0) continue;
        const double y = GetValueFromFOVCurve(aFOVCurve, curve, p.X, p.Limit01);
        if (std::isinf(y)) continue;
        aFOVBase->FieldByName(QString::fromLatin1(p.Value))
            ->SetAsExtended(MathUtil::RoundSignificant(y, 3));
    }
}

bool TDataModuleVDB::CheckFL2Xfz(int32_t ZyCurve, int32_t Fl2Curve, int32_t KcCurve) {
    if (int(ZyCurve > 0) + int(Fl2Curve > 0) + int(KcCurve > 0) < 2) return true;
    TSyncWriteLocker lock(dmValveDB::ThreadSyncVDB());
    TFilterOff off(FOVCurve);
    for (int i = 0; i <= 20; ++i) {
        const double load = i / 20.0;
        const double z = GetValueFromFOVCurve(FOVCurve, ZyCurve, load, true);
        const double fl2 = GetValueFromFOVCurve(FOVCurve, Fl2Curve, load, true);
        const double kc = GetValueFromFOVCurve(FOVCurve, KcCurve, load, true);
        if (std::isfinite(z) && (z > fl2 || z > kc)) return false;
        if (std::isfinite(kc) && kc > fl2) return false;
    }
    return true;
}

bool TDataModuleVDB::CheckFL2Xfz(int32_t ValveID) {
    TSyncWriteLocker lock(dmValveDB::ThreadSyncVDB());
    const bool filtered = FOVBase->Filtered();
    const TBookmark mark = FOVBase->GetBookmark();
    struct TBack {
        TYRKClientDataSet* Table;
        bool Filtered;
        TBookmark Mark;
        ~TBack() {
            if (Table->Filtered() != Filtered) Table->SetFiltered(Filtered);
            if (Table->BookmarkValid(Mark)) Table->GotoBookmark(Mark);
        }
    } back{FOVBase, filtered, mark};
    if (ValveID > 0) {
        if (!LocateAnyway(FOVBase, QStringLiteral("ValveID"), ValveID)) return true;
    } else if (FOVBase->IsEmpty()) {
        return true;
    }
    return CheckFL2Xfz(IntOf(FOVBase->FieldByName(QStringLiteral("ZYCurve"))),
                       IntOf(FOVBase->FieldByName(QStringLiteral("FL2Curve"))),
                       IntOf(FOVBase->FieldByName(QStringLiteral("KCCurve"))));
}

// ---- Nominal sizes ----

// Moves FOVDNTable to the smallest size of the standard not below x; ANSI
// tells which column was searched.
bool TDataModuleVDB::FindSuggestedDN(Extended x, int32_t aStandardID, bool& ANSI) {
    int32_t standard = aStandardID + 1;
    if (aStandardID < 0) {
        TSyncReadLocker materialLock(CDS::ThreadSyncMaterial());
        TClientDataSet* classes = CDS::DataModuleMaterial()->MATPipeClasses;
        standard = classes->Active() && !classes->IsEmpty()
                       ? IntOf(classes->FieldByName(QStringLiteral("STANDARDID")))
                       : 0;
    }
    ANSI = standard == 2;
    if (!FOVDNTable->Active()) return false;
    const QString column = ANSI ? QStringLiteral("ANSIDNValue") : QStringLiteral("DNValue");
    // In ascending order the first size not below x is the smallest.
    FOVDNTable->SetIndexFieldNames(column);
    TField* value = FOVDNTable->FieldByName(column);
    for (FOVDNTable->First(); !FOVDNTable->Eof(); FOVDNTable->Next())
        if (!value->IsNull() && value->AsExtended() >= x) return true;
    return false;
}

Extended TDataModuleVDB::SuggestDN(Extended x, int32_t aStandardID) {
    if (!MathUtil::IsAvail(x)) return MathUtil::NA();
    TSyncWriteLocker lock(dmValveDB::ThreadSyncVDB());
    bool ansi = false;
    if (FindSuggestedDN(x, aStandardID, ansi))
        return FOVDNTable
            ->FieldByName(ansi ? QStringLiteral("ANSIDNValue") : QStringLiteral("DNValue"))
            ->AsExtended();
    // nearbyint rounds halves to even in the default rounding mode.
    return std::nearbyint(x);
}

QString TDataModuleVDB::SuggestDNText(Extended x, int32_t aStandardID) {
    TSyncWriteLocker lock(dmValveDB::ThreadSyncVDB());
    bool ansi = false;
    const bool found = MathUtil::IsAvail(x) && FindSuggestedDN(x, aStandardID, ansi);
    if (found)
        return FOVDNTable
            ->FieldByName(ansi ? QStringLiteral("ANSIDNName") : QStringLiteral("DNName"))
            ->AsString();
    if (!MathUtil::IsAvail(x)) return QString();
    // Stored and compared across languages: written with the decimal point.
    const TFormatSettings& start = FormatSettingsSwitcher().StartFormatSettings();
    if (ansi) return Rtl::FloatToStr(MathUtil::RoundSignificant(x, 3), start) + u'"';
    return QStringLiteral("DN ") + Rtl::FloatToStr(std::nearbyint(x), start);
}

Extended TDataModuleVDB::DNforU(Extended u, Extended Qm, Extended Rho, int32_t aStandardID) {
    for (Extended v : {u, Qm, Rho})
        if (!MathUtil::IsAvail(v) || !(v > 0)) return MathUtil::NA();
    const Extended d = std::sqrt(353.67765612L * Qm / (Rho * u));
    if (!std::isfinite(d)) return MathUtil::NA();
    return SuggestDN(d, aStandardID);
}

QString TDataModuleVDB::GetClassOrDNEquivalent(const QString& s, Extended PNV,
                                               int32_t PipeClassKey) {
    if (s.isEmpty() || !FOVPNTable->Active()) return s;
    TSyncWriteLocker lock(dmValveDB::ThreadSyncVDB());
    TFilterOff off(FOVPNTable);
    TField* name = FOVPNTable->FieldByName(QStringLiteral("PNName"));
    TField* standard = FOVPNTable->FieldByName(QStringLiteral("StandardId"));
    TField* value = FOVPNTable->FieldByName(QStringLiteral("PNValue"));
    for (FOVPNTable->First(); !FOVPNTable->Eof(); FOVPNTable->Next())
        if (IntOf(standard) == PipeClassKey &&
            name->AsString().compare(s, Qt::CaseInsensitive) == 0)
            return s;
    if (!MathUtil::IsAvail(PNV)) return s;
    FOVPNTable->SetIndexFieldNames(QStringLiteral("PNValue"));
    const Extended threshold = PNV == 21 && PipeClassKey == 1 ? 15.9L : 0.9L * (PNV - 1);
    // The threshold counts with two decimals.
    const Extended t = std::round(threshold * 100) / 100;
    FOVPNTable->First();
    while (!FOVPNTable->Eof() && (value->IsNull() || !(value->AsExtended() > t)))
        FOVPNTable->Next();
    for (; !FOVPNTable->Eof(); FOVPNTable->Next())
        if (IntOf(standard) == PipeClassKey) return name->AsString();
    return s;
}

QString TDataModuleVDB::GetANSIorDNEquivalent(const QString& s, int32_t PipeClassKey,
                                              Extended& DNValue) {
    DNValue = MathUtil::NA();
    if (s.isEmpty() || !FOVDNTable->Active()) return s;
    TSyncWriteLocker lock(dmValveDB::ThreadSyncVDB());
    TField* dnName = FOVDNTable->FieldByName(QStringLiteral("DNName"));
    TField* ansiName = FOVDNTable->FieldByName(QStringLiteral("ANSIDNName"));
    TField* dnValue = FOVDNTable->FieldByName(QStringLiteral("DNValue"));
    const auto fromRow = [&]() -> QString {
        DNValue = MathUtil::NA();
        if (FOVDNTable->IsEmpty() || (dnName->AsString() != s && ansiName->AsString() != s))
            return QString();
        if (!dnValue->IsNull() && dnValue->AsExtended() != 0) DNValue = dnValue->AsExtended();
        return PipeClassKey == 2 ? ansiName->AsString() : dnName->AsString();
    };
    const auto byName = [&]() -> QString {
        for (const QString& field : {QStringLiteral("DNName"), QStringLiteral("ANSIDNName")}) {
            if (!FOVDNTable->Locate(field, s, TLocateOptions{loCaseInsensitive})) continue;
            const QString result = fromRow();
            if (!result.isEmpty()) return result;
        }
        return QString();
    };
    QString result = fromRow();
    if (result.isEmpty()) result = byName();
    if (result.isEmpty() && FOVDNTable->Filtered()) {
        TFilterOff off(FOVDNTable);
        result = byName();
    }
    if (!result.isEmpty()) return result;
    DNValue = MathUtil::NA();
    return s;
}

// ---- Valve types ----

QString TDataModuleVDB::GetValvetypeName(int32_t AValveTypeID) {
    if (AValveTypeID < 1 || AValveTypeID > int32_t(BasicDecl::cCVValveTypes.size()))
        return QString();
    return T(QString::fromUtf16(BasicDecl::cCVValveTypes[teCVValveTypes(AValveTypeID - 1)]));
}

QString TDataModuleVDB::GetValvetypeDetailName(int32_t AValveTypeDetailID) {
    TSyncReadLocker lock(dmValveDB::ThreadSyncVDB());
    const int32_t type = AValveTypeDetailID / 10;
    const int32_t index = AValveTypeDetailID % 10;
    if (index < 0) return QString();
    const auto pick = [&](const auto& Names) -> QString {
        if (std::size_t(index) >= Names.size()) return QString();
        return T(QString::fromUtf16(Names.Items[std::size_t(index)]));
    };
    switch (type) {
    case 1:
    case 8:
    case 9:
        return pick(BasicDecl::cCVGlobeDetails);
    case 4:
    case 11:
        return pick(BasicDecl::cCVBallValveDetails);
    case 2:
        return pick(BasicDecl::cCVRotaryDetails);
    case 3:
        return pick(BasicDecl::cCVButterflyDetails);
    case 7:
        return pick(BasicDecl::cCVAxialDetails);
    default:
        return QString();
    }
}

void TDataModuleVDB::SetVTDetailsList(int32_t aValveTypeID) {
    TSyncWriteLocker lock(dmValveDB::ThreadSyncVDB());
    fVTDetailsList.clear();
    const int32_t type = aValveTypeID == 8 || aValveTypeID == 9 ? 1 : aValveTypeID;
    int32_t n = type * 10;
    do {
        fVTDetailsList.append(GetValvetypeDetailName(n));
        ++n;
    } while (n % 10 != 0 && !GetValvetypeDetailName(n).isEmpty());
}

QString TDataModuleVDB::TranslatedValveType(const QString& Value) {
    return GetValvetypeName(FindValveTypeIdOf(Value));
}

int32_t TDataModuleVDB::FindValveTypeIdOf(const QString& Value) {
    for (std::size_t i = 0; i < BasicDecl::cCVValveTypes.size(); ++i) {
        const QString german = QString::fromUtf16(BasicDecl::cCVValveTypes.Items[i]);
        if (german == Value || T(german) == Value) return int32_t(i) + 1;
    }
    return -1;
}

bool TDataModuleVDB::GetFQ1003Format() {
    if (FOVBase->IsEmpty()) return false;
    TFilterOff off(FOVBase);
    FOVBase->First();
    TField* cv100m = FOVBase->FieldByName(QStringLiteral("Cv100m"));
    const int32_t stored = cv100m->IsNull() ? 0 : int32_t(std::lround(cv100m->AsFloat()));
    if (stored == 0) return true;
    const int32_t series = IntOf(FOVBase->FieldByName(QStringLiteral("SeriesID")), -1);
    TFilterOff seriesOff(FOVSeries);
    const QVariant manufacturer =
        FOVSeries->Lookup(QStringLiteral("SeriesID"), series, QStringLiteral("ManufacturerID"));
    if (!manufacturer.isValid()) return true;
    return manufacturer.isNull() || stored != manufacturer.toInt();
}

// ---- Language, filters, log ----

void TDataModuleVDB::SetLanguageNo(int32_t Value) {
    if (Value == fLanguageNo) return;
    TSyncWriteLocker lock(dmValveDB::ThreadSyncVDB());
    fLanguageNo = Value;
}

void TDataModuleVDB::CheckLanguage() {
    TDataModuleLanguages* languages = dmLanguage::DataModuleLanguages();
    if (!languages || !FluvonLanguages->Active()) return;
    TSyncWriteLocker lock(dmValveDB::ThreadSyncVDB());
    const int32_t fallBack = TDataModuleLanguages::GetFallBackDBLanguageNo();
    int32_t number = fallBack;
    for (int32_t candidate :
         {languages->GetActiveDBLanguageNo(), languages->DefaultDBLanguageNo, fallBack}) {
        if (candidate == fallBack ||
            (candidate >= 0 && FluvonLanguages->Locate(QStringLiteral("LANGUAGEID"), candidate))) {
            number = candidate;
            break;
        }
    }
    SetLanguageNo(number);
}

void TDataModuleVDB::SetUseMasterSources(bool Value) {
    if (Value == fUseMasterSources) return;
    TSyncWriteLocker lock(dmValveDB::ThreadSyncVDB());
    fUseMasterSources = Value;
    for (TClientDataSet* table :
         {FOVSeries, FOVCurve, static_cast<TClientDataSet*>(FOVBase), FOVDNTable, FOVPNTable}) {
        if (Value) {
            table->SetFiltered(false);
            table->SetFilter(QString());
            table->SetFiltered(true);
        } else {
            table->SetFiltered(false);
        }
    }
}

bool TDataModuleVDB::AddToLogFile(const QString& Line) {
    if (FLogStrings) FLogStrings->append(Line);
    return true;
}

// ---------------------------------------------------------------------------
// Selection by pressure class.

void tPressureClassField::SetPN(const QString& Value) {
    if (Value == fPN) return;
    fPN = Value;
    fPNFilter.clear();
    if (!fPNTable || !fPNTable->Active()) return;
    TSyncWriteLocker lock(dmValveDB::ThreadSyncVDB());
    if (!fPNTable->Locate(QStringLiteral("PNName"), Value, TLocateOptions{loCaseInsensitive}))
        return;
    const int32_t id = fPNTable->FieldByName(QStringLiteral("PressureClassID"))->AsInteger();
    const qsizetype item = fPNItemIds.indexOf(id);
    if (item < 0) return;
    for (const QString& part : fPNItems[item].split(u'#')) {
        bool whole = false;
        const int32_t c = part.toInt(&whole);
        if (!whole) continue;
        StrFunc::AddToFilter(fPNFilter,
                             c >= 1 ? QStringLiteral("PressureClassID = %1").arg(c)
                                    : QStringLiteral("ANSIclassID = %1").arg(-c),
                             false);
    }
}

namespace {
int32_t ThreeWay(qsizetype a, qsizetype b) {
    return a < b ? -1 : (a > b ? 1 : 0);
}
} // namespace

int32_t tPressureClassField::PNCompare(int32_t PNId1, int32_t PNId2) const {
    return ThreeWay(fPNRankingIds.indexOf(PNId1), fPNRankingIds.indexOf(PNId2));
}

int32_t tPressureClassField::PNCompare(const QString& PN1, int32_t PNId2) const {
    return ThreeWay(fPNRanking.indexOf(PN1), fPNRankingIds.indexOf(PNId2));
}

bool tPressureClassField::PNFitsIn(int32_t PNIdx, int32_t PNId1, int32_t PNId2) const {
    if (PNId1 != 0 && PNCompare(PNId1, PNIdx) < 0) return false;
    if (PNId2 != 0 && PNCompare(PNIdx, PNId2) < 0) return false;
    return true;
}

bool tPressureClassField::PNFitsIn(const QString& PN, int32_t PNId1, int32_t PNId2) const {
    if (PNId1 != 0 && PNCompare(PN, PNId1) > 0) return false;
    if (PNId2 != 0 && PNCompare(PN, PNId2) < 0) return false;
    return true;
}

// ---------------------------------------------------------------------------
// The series handler.

namespace {
// The filter of the valves whose field differs from Value (a null Value:
// whose field is set).
QString DiffersFilter(const QString& Field, const QVariant& Value) {
    if (Value.isNull()) return QStringLiteral("not (%1=Null)").arg(Field);
    QString text = Value.toString();
    text.replace(u'\'', QStringLiteral("''"));
    return QStringLiteral("%1 <> '%2'").arg(Field, text);
}
} // namespace

void tSeriesValveHandler::Init(TYRKClientDataSet* FOVBase, TYRKClientDataSet* FOVSeries) {
    fFOVBase = FOVBase;
    fFOVSeries = FOVSeries;
    for (std::size_t i = 0; i < cSeriesValveFieldCount; ++i) {
        const auto field = teSeriesValveFields(i);
        tSeriesValveData& d = fData[i];
        d = tSeriesValveData();
        d.OldValue = ValueOf(fFOVSeries, SeriesField(field));
        d.NotMatching =
            fFOVBase && fFOVBase->Active() &&
            fFOVBase->LocateViaFilter(DiffersFilter(BaseField(field), d.OldValue), false);
    }
}

bool tSeriesValveHandler::CheckChanged(bool& Canceled) {
    Canceled = false;
    bool result = false;
    for (std::size_t i = 0; i < cSeriesValveFieldCount; ++i) {
        const auto field = teSeriesValveFields(i);
        tSeriesValveData& d = fData[i];
        d.NewValue = ValueOf(fFOVSeries, SeriesField(field));
        d.Changed = d.NewValue.isNull() != d.OldValue.isNull() ||
                    (!d.NewValue.isNull() && d.NewValue != d.OldValue);
        if (!d.Changed) continue;
        if (fFOVBase && fFOVBase->Active() && !fFOVBase->IsEmpty() && d.NotMatching) {
            const QString text = Rtl::Format(
                T(QStringLiteral("Soll die geaenderte Eigenschaft \"%s\" fuer alle Ventile der "
                                 "Baureihe uebernommen werden?")),
                {dmValveDB::cSeriesValveData[field].Caption->Text()});
            const TModalResult answer = Box(text, mtConfirmation, mbYesNoCancel);
            if (answer == mrCancel) {
                Canceled = true;
                break;
            }
            d.Perform = answer == mrYes;
        } else {
            d.Perform = true;
        }
        result = true;
    }
    return Canceled ? false : result;
}

void tSeriesValveHandler::ApplySeriesData() {
    if (!fFOVBase || !fFOVBase->Active()) return;
    for (std::size_t i = 0; i < cSeriesValveFieldCount; ++i) {
        const auto field = teSeriesValveFields(i);
        const tSeriesValveData& d = fData[i];
        if (!d.Perform) continue;
        const QString name = BaseField(field);
        const QString filter = DiffersFilter(name, d.NewValue);
        try {
            // Each post makes one valve agree; the count bounds a value the field cannot hold.
            for (int guard = fFOVBase->RecordCount(); guard >= 0; --guard) {
                if (!fFOVBase->LocateViaFilter(filter, false)) break;
                fFOVBase->Edit();
                if (d.NewValue.isNull())
                    fFOVBase->FieldByName(name)->Clear();
                else
                    fFOVBase->FieldByName(name)->SetValue(d.NewValue);
                fFOVBase->Post();
            }
        } catch (const Exception& e) {
            if (fFOVBase->State() == dsEdit || fFOVBase->State() == dsInsert) fFOVBase->Cancel();
            Box(FQCaptions::rsDatenbankFehler.Text() + u'\r' + e.Message(), mtError);
            return;
        }
    }
}

// ---------------------------------------------------------------------------
// Checks of the series-level values and the Cv rounding.

void TDataModuleVDB::TestVSField(teSeriesValveFields SVFields) {
    const QString S = SeriesField(SVFields);
    const QString V = BaseField(SVFields);
    const bool seriesFiltered = FOVSeries->Filtered();
    TFilterKeep keepBase(FOVBase);
    const QString order = FOVBase->IndexFieldNames();
    struct TBack {
        TDataModuleVDB& M;
        bool Series;
        QString Order;
        ~TBack() {
            M.FOVSeries->SetFiltered(Series);
            M.FOVBase->SetIndexFieldNames(Order);
        }
    } back{*this, seriesFiltered, order};
    const QString description = Rtl::Format(
        T(QStringLiteral("%s pruefen")), {dmValveDB::cSeriesValveData[SVFields].Caption->Text()});
    TSharedProgress progress(description);
    AddToLogFile(QString());
    AddToLogFile(description);

    FOVSeries->SetFiltered(false);
    const int series = FOVSeries->RecordCount();
    FOVBase->SetIndexFieldNames(QStringLiteral("SeriesID"));
    TField* seriesId = FOVSeries->FieldByName(QStringLiteral("SeriesID"));
    TField* seriesValue = FOVSeries->FieldByName(S);
    TField* valveValue = FOVBase->FieldByName(V);
    int done = 0;
    for (FOVSeries->First(); !FOVSeries->Eof(); FOVSeries->Next()) {
        const QString value = seriesValue->AsString();
        const QString id = seriesId->AsString();
        if (!value.isEmpty() && !id.isEmpty()) {
            Filter(
                FOVBase,
                QStringLiteral("(SeriesID = %1) and ((%2 = %3) or (%2 = Null))").arg(id, V, value));
            if (FOVBase->IsEmpty()) {
                const QVariant manufacturerId =
                    ValueOf(FOVSeries, QStringLiteral("ManufacturerID"));
                QVariant manufacturer;
                if (!manufacturerId.isNull())
                    manufacturer =
                        FOVManufacturer->Lookup(QStringLiteral("ManufacturerID"), manufacturerId,
                                                QStringLiteral("ManufacturerName"));
                const QString maker = manufacturer.isValid() && !manufacturer.isNull()
                                          ? manufacturer.toString()
                                          : manufacturerId.toString();
                QString line = QStringLiteral("%1 %2: ").arg(
                    maker, FOVSeries->FieldByName(QStringLiteral("SeriesName"))->AsString());
                const QString bySeries = QStringLiteral("SeriesID = %1").arg(id);
                Filter(FOVBase, bySeries);
                const int n = FOVBase->RecordCount();
                FOVBase->First();
                const QString first = n > 0 ? valveValue->AsString() : QString();
                Filter(FOVBase,
                       first.isEmpty()
                           ? QStringLiteral("(SeriesID = %1) and (%2 = Null)").arg(id, V)
                           : QStringLiteral("(SeriesID = %1) and (%2 = %3)").arg(id, V, first));
                const int m = FOVBase->RecordCount();
                if (m == n) {
                    line += QStringLiteral("Series:%1, Valve:%2 => Overwrite").arg(value, first);
                    Filter(FOVBase, bySeries);
                    const int32_t target = seriesValue->AsInteger();
                    for (FOVBase->First(); !FOVBase->Eof(); FOVBase->Next()) {
                        FOVBase->Edit();
                        valveValue->SetAsInteger(target);
                        FOVBase->Post();
                    }
                } else {
                    line += QStringLiteral("Series:%1, Valve:Variable => Proove").arg(value);
                }
                AddToLogFile(line);
            }
        }
        ++done;
        progress.SetProgress(double(done) / double(std::max(1, series)));
        if (progress.Canceled()) break;
    }
}

void TDataModuleVDB::RoundCV() {
    TFilterKeep keepBase(FOVBase);
    TFilterOff seriesOff(FOVSeries);
    TSharedProgress progress(T(QStringLiteral("CV-Werte runden")));
    FOVBase->SetIndexFieldNames(QStringLiteral("SeriesID"));
    FOVBase->SetFiltered(false);
    TField* cvs = FOVBase->FieldByName(QStringLiteral("Cvs"));
    TField* kv100m = FOVBase->FieldByName(QStringLiteral("kv100m"));
    const int valves = FOVBase->RecordCount();
    int done = 0;
    for (FOVBase->First(); !FOVBase->Eof(); FOVBase->Next()) {
        if (!cvs->IsNull() && cvs->AsExtended() > 0) {
            if (progress.Canceled()) break;
            const Extended old = cvs->AsExtended();
            const Extended rounded =
                MathUtil::RoundSignificant(old * dmValveDB::cCvFactor, 8) / dmValveDB::cCvFactor;
            FOVBase->Edit();
            if (!kv100m->IsNull() && MathUtil::Equal(kv100m->AsExtended(), old, 10))
                kv100m->SetAsExtended(rounded);
            cvs->SetAsExtended(rounded);
            FOVBase->Post();
        }
        ++done;
        progress.SetProgress(double(done) / double(std::max(1, valves)));
    }
}

void TDataModuleVDB::TakeUnitsOfScheme() {
    TUnitProp units;
    units.Init();
    TTempData scheme;
    scheme.SetIdentMarkerInt(UMainOptions::MainOptions()->UnitScheme());
    if (!scheme.Ident().isEmpty())
        ExtCalcControls::LoadUnitScheme(scheme.Ident(), scheme.IsPrivate(), units, false);
    FUseKv = units.BasicUnit(qKvCv) == 0;
    FUseDIN = units.BasicUnit(qNominalDiameter) == 0;
}
