#include "core/database/CDS.h"

#include "base/declarations/MathUtil.h"
#include "base/forms/YRKComCtrls.h"
#include "base/rtl/DBClient.h"
#include "base/rtl/Exceptions.h"
#include "base/rtl/ResourceString.h"
#include "base/rtl/SyncObjs.h"
#include "base/rtl/Translate.h"
#include "base/settings/uRegisterOptions.h"
#include "base/text/StrFuncFiles.h"
#include "core/database/DBLayouts.h"
#include "core/database/UDBInterface.h"
#include "core/framework/CompCalcLinkDecl.h"
#include "core/windows/dmLanguage.h"

#include <QFileInfo>

#include <array>

#include <memory>

namespace CDS {

namespace {

QString Stored(teFQRegistryFields Field, tRegReadMode ReadMode) {
    return uRegisterOptions::GetStringFromRegistry(rkMainOptions, Field, ReadMode);
}

// Whether Dialog's file lies in Candidate; never the program's folder.
bool TryCandidate(StrFunc::TFileDialogData& Dialog, QString& APath, const QString& Candidate,
                  bool Wildcard, bool& SwitchedToDefault) {
    if (Candidate.isEmpty()) return false;
    StrFunc::TFileDialogData probe{Dialog.FileName, QString()};
    QString path = Candidate;
    bool usedDefault = false;
    if (StrFunc::GetDBPath(probe, path, false, usedDefault, QString(), Wildcard, false)) {
        APath = StrFunc::MakeFilePath(path);
        Dialog.InitialDir = APath;
        Dialog.FileName = probe.FileName;
        return true;
    }
    SwitchedToDefault = true;
    return false;
}

} // namespace

QString CheckDBPath(const QString& APath, teFQRegistryFields Field, tRegReadMode ReadMode) {
    if (!APath.isEmpty()) return APath;
    return Stored(Field, ReadMode);
}

bool GetDBPathFromReg(StrFunc::TFileDialogData& Dialog, QString& APath, bool /*NoDialog*/,
                      bool& SwitchedToDefault, teFQRegistryFields Field, const QString& SubFolder,
                      bool Wildcard) {
    // No dialog is ever shown here, so NoDialog changes nothing.
    SwitchedToDefault = false;
    if (BasicDecl::cFQDBRegistryFields.Contains(Field)) {
        const QString start = CheckDBPath(APath, Field, rrmUserAndLM);
        // Without a start folder the default search follows at once.
        if (!start.isEmpty()) {
            if (start != Stored(ofDefaultDB, rrmUserAndLM) &&
                TryCandidate(Dialog, APath, start, Wildcard, SwitchedToDefault))
                return true;
            const QString user = CheckDBPath(APath, ofDefaultDB, rrmOnlyUser);
            if (user != Stored(ofDefaultDB, rrmOnlyLM) &&
                TryCandidate(Dialog, APath, user, Wildcard, SwitchedToDefault))
                return true;
            if (TryCandidate(Dialog, APath, CheckDBPath(APath, ofDefaultDB, rrmOnlyLM), Wildcard,
                             SwitchedToDefault))
                return true;
        }
    } else {
        const QString user = CheckDBPath(APath, Field, rrmOnlyUser);
        if (user != Stored(Field, rrmOnlyLM) &&
            TryCandidate(Dialog, APath, user, Wildcard, SwitchedToDefault))
            return true;
        if (TryCandidate(Dialog, APath, CheckDBPath(APath, Field, rrmOnlyLM), Wildcard,
                         SwitchedToDefault))
            return true;
    }
    // The default search below the program's folder.
    QString path;
    bool usedDefault = false;
    Dialog.InitialDir.clear();
    const bool found =
        StrFunc::GetDBPath(Dialog, path, false, usedDefault, SubFolder, Wildcard, true);
    if (found) APath = StrFunc::MakeFilePath(path);
    return found;
}

bool GetDBPathFromReg(StrFunc::TFileDialogData& Dialog, QString& APath, bool NoDialog,
                      teFQRegistryFields Field, const QString& SubFolder, bool Wildcard) {
    bool switched = false;
    return GetDBPathFromReg(Dialog, APath, NoDialog, switched, Field, SubFolder, Wildcard);
}

int32_t MoveToLastRecord(TClientDataSet& Table, const QString& IndexFieldNames) {
    const bool filtered = Table.Filtered();
    const QString indexFieldNames = Table.IndexFieldNames();
    const QString indexName = Table.IndexName();
    TDataSetNotifyEvent onCalcFields = Table.OnCalcFields;
    auto restore = [&] {
        Table.OnCalcFields = onCalcFields;
        if (!indexName.isEmpty())
            Table.SetIndexName(indexName);
        else
            Table.SetIndexFieldNames(indexFieldNames);
        Table.SetFiltered(filtered);
    };
    int32_t result = 1;
    CompCalcLink::TryFinally(
        [&] {
            Table.SetFiltered(false);
            Table.SetIndexFieldNames(IndexFieldNames);
            Table.OnCalcFields = nullptr;
            Table.Last();
            if (!Table.IsEmpty()) result = Table.Fields(0)->AsInteger() + 1;
            if (result == 0) result = 1;
        },
        [&] { restore(); });
    return result;
}

} // namespace CDS

// ---- Material and pipe database ----

namespace {

using DBLayouts::TFieldSpec;
constexpr TFieldType A = ftString, S = ftSmallint, I = ftInteger, F = ftFloat, B = ftBoolean;

constexpr TFieldSpec cFluvonLanguages[] = {{"LANGUAGEID", S}, {"LANGUAGETEXT", A, 25}};
constexpr TFieldSpec cMATCondName[] = {
    {"CondNameId", I}, {"ConditionId", I}, {"LanguageId", S}, {"ConditionName", A, 30}};
constexpr TFieldSpec cMATClassName[] = {
    {"MCNameId", I}, {"MaterialClassId", I}, {"LanguageId", S}, {"MaterialClassName", A, 30}};
constexpr TFieldSpec cMATNrName[] = {{"MatNameId", I},     {"MaterialId", I},
                                     {"LanguageId", S},    {"MaterialName", A, 30},
                                     {"MatStandardNo", I}, {"Restname", A, 30}};
constexpr TFieldSpec cMATExpName[] = {
    {"ExpNameId", I}, {"ExpansionClassId", I}, {"LanguageId", S}, {"ExpansionClassName", A, 30}};
constexpr TFieldSpec cMATCondition[] = {{"CONDITIONID", I}};
constexpr TFieldSpec cMATClasses[] = {{"MATERIALCLASSID", I}};
constexpr TFieldSpec cMATRoughness[] = {{"CONDITIONID", F}, {"MATERIALCLASSID", F}, {"K", F}};
constexpr TFieldSpec cFLUVONStandard[] = {{"STANDARDID", I}, {"STANDARDNAME", A, 30}};
constexpr TFieldSpec cMATPipeThickness[] = {
    {"PipeClassId", I}, {"NominalDiameterId", I}, {"PressureClassId", I}, {"s", F}};
constexpr TFieldSpec cMATPipeClasses[] = {
    {"PIPECLASSID", I}, {"STANDARDID", I}, {"PIPECLASSNAME", A, 30}};
constexpr TFieldSpec cMATDNTable[] = {
    {"NOMINALDIAMETERID", F}, {"STANDARDID", F}, {"DNNAME", A, 20}, {"DNVALUE", F}, {"DIVALUE", F}};
constexpr TFieldSpec cMATPNTable[] = {
    {"PressureClassId", F}, {"PNName", A, 20}, {"StandardId", F}, {"PNValue", F}};
constexpr TFieldSpec cMATNumber[] = {{"MATERIALID", I},
                                     {"EXPANSIONCLASSID", I},
                                     {"DENSITY", F},
                                     {"DinNo", A, 6},
                                     {"Deactivated", B}};
constexpr TFieldSpec cMATExpansion[] = {
    {"EXPANSIONCLASSID", I}, {"MATERIALCLASSID", I}, {"A", F}, {"B", F}, {"CM", F}};
constexpr TFieldSpec cMATCross[] = {{"PropertyId", S}, {"MaterialId", I}, {"CurveId", I}};
constexpr TFieldSpec cMATCurveType[] = {{"PropertyId", S}, {"PropertyName", A, 25}};
constexpr TFieldSpec cMATCurves[] = {{"CURVEID", I},   {"FUNCTIONTYPEID", S},
                                     {"TMIN", F},      {"TMAX", F},
                                     {"K0", F},        {"K1", F},
                                     {"K2", F},        {"K3", F},
                                     {"K4", F},        {"K5", F},
                                     {"K6", F},        {"K7", F},
                                     {"K8", F},        {"K9", F},
                                     {"POLYLEVEL", S}, {"YLOG", B},
                                     {"ERROR", F}};
constexpr TFieldSpec cMATCPoints[] = {{"MeasurePointId", I}, {"CurveId", I}, {"x", F}, {"y", F}};

TClientDataSet* Table(QObject* Owner, const char* Name, std::span<const TFieldSpec> Fields,
                      const QString& Index = QString()) {
    return DBLayouts::DeclaredTable(new TClientDataSet(Owner), Name,
                                    DBLayouts::MakeFieldDefs(Fields), Index);
}

TFQDatabaseDescription MaterialDescription() {
    TFQDatabaseDescription d;
    d.Tag = QStringLiteral("DN");
    d.Name = QStringLiteral("Rohrklassendatenbank");
    d.MainCDSName = QStringLiteral("MATPipeThickness.CDS");
    d.UserFlagName = QStringLiteral("Flag");
    d.FolderOption = ofMaterialsDB;
    d.OpenTitle = QStringLiteral("Werkstoff- und Rohrklassendatenbank oeffnen");
    d.URL = QString::fromUtf16(BasicDecl::cDatabaseURL);
    return d;
}

QString FolderOf(const QString& FileName) {
    const qsizetype slash = FileName.lastIndexOf(QLatin1Char('/'));
    return slash < 0 ? QString() : FileName.left(slash + 1);
}

void Notice(const QString& Text) {
    YRKComCtrls::YRKMessageDlg(Text, mtInformation, {mbOK}, 0);
}

// Reads one table file of Folder into Table; false, after the message, when
// the file is missing or refused.
bool LoadMaterialTable(TClientDataSet& Table, const QString& Folder) {
    const QString file = DBClient::TableFileName(Folder, Table.Name() + QStringLiteral(".CDS"));
    bool ok = QFileInfo::exists(file);
    if (ok) {
        Table.DisableControls();
        try {
            Table.LoadFromFile(file);
        } catch (...) {
            ok = false;
        }
        Table.EnableControls();
    }
    if (!ok) CDS::ShowIncompleteMaterialDatabase(file);
    return ok;
}

} // namespace

namespace CDS {

TMultiReadExclusiveWriteSynchronizer& ThreadSyncMaterial() {
    static TMultiReadExclusiveWriteSynchronizer sync;
    return sync;
}

TDataModuleMaterial* DataModuleMaterial() {
    static std::unique_ptr<TDataModuleMaterial> module = std::make_unique<TDataModuleMaterial>();
    return module.get();
}

void ShowIncompleteMaterialDatabase(const QString& FileName, const QString& Reason) {
    YRKComCtrls::YRKMessageDlg(
        FQDMInterface::IncompleteDatabaseText(
            Rtl::Translate(QStringLiteral("Die Materialdatenbank ist unvollstaendig")), FileName,
            Reason, u'\n'),
        mtError, {mbOK}, 0);
}

} // namespace CDS

TDataModuleMaterial::TDataModuleMaterial(QObject* Owner)
    : TFQDataModule(MaterialDescription(), CDS::ThreadSyncMaterial(), Owner) {
    FluvonLanguages =
        Table(this, "FluvonLanguages", cFluvonLanguages, QStringLiteral("LANGUAGEID"));
    MATCondName = Table(this, "MATCondName", cMATCondName);
    MATClassName = Table(this, "MATClassName", cMATClassName);
    MATNrName = Table(this, "MATNrName", cMATNrName);
    MATExpName = Table(this, "MATExpName", cMATExpName);
    MATCondition = Table(this, "MATCondition", cMATCondition);
    MATClasses = Table(this, "MATClasses", cMATClasses);
    MATRoughness = new TClientDataSet(this);
    MATRoughness->SetName(QStringLiteral("MATRoughness"));
    FLUVONStandard = Table(this, "FLUVONStandard", cFLUVONStandard);
    MATPipeThickness = Table(this, "MATPipeThickness", cMATPipeThickness);
    MATPipeClasses = Table(this, "MATPipeClasses", cMATPipeClasses);
    MATDNTable = Table(this, "MATDNTable", cMATDNTable);
    MATPNTable = Table(this, "MATPNTable", cMATPNTable);
    MATNumber = new TClientDataSet(this);
    MATNumber->SetName(QStringLiteral("MATNumber"));
    MATExpansion = new TClientDataSet(this);
    MATExpansion->SetName(QStringLiteral("MATExpansion"));
    MATCross = Table(this, "MATCross", cMATCross);
    MATCurveType = Table(this, "MATCurveType", cMATCurveType);
    MATCurves = Table(this, "MATCurves", cMATCurves);
    MATCPoints = Table(this, "MATCPoints", cMATCPoints);

    // Display names, in the database language through the filtered name tables.
    MATRoughness->AddLookupField(QStringLiteral("ConditionName"), ftString, 30,
                                 QStringLiteral("CONDITIONID"), MATCondName,
                                 QStringLiteral("ConditionId"), QStringLiteral("ConditionName"));
    DBLayouts::DeclareTable(*MATRoughness, DBLayouts::MakeFieldDefs(cMATRoughness));
    MATNumber->AddLookupField(QStringLiteral("MaterialName"), ftString, 30,
                              QStringLiteral("MATERIALID"), MATNrName, QStringLiteral("MaterialId"),
                              QStringLiteral("MaterialName"));
    DBLayouts::DeclareTable(*MATNumber, DBLayouts::MakeFieldDefs(cMATNumber));
    MATExpansion->AddLookupField(
        QStringLiteral("ExpansionClassName"), ftString, 30, QStringLiteral("EXPANSIONCLASSID"),
        MATExpName, QStringLiteral("ExpansionClassId"), QStringLiteral("ExpansionClassName"));
    DBLayouts::DeclareTable(*MATExpansion, DBLayouts::MakeFieldDefs(cMATExpansion));

    OpenDialog().FileName = QStringLiteral("MATClasses.CDS");
    SaveDialog().FileName = QStringLiteral("MATClasses.CDS");
}

TDataModuleMaterial::~TDataModuleMaterial() = default;

QString TDataModuleMaterial::GetDatabasePath() {
    if (!FFolder.isEmpty()) return FFolder;
    return CDS::CheckDBPath(QString(), ofMaterialsDB, rrmUserAndLM);
}

bool TDataModuleMaterial::LoadDatabase(QString&, bool, bool, bool) {
    Notice(QStringLiteral("DataModuleMaterial.LoadDatabase not implemented!"));
    return true;
}

bool TDataModuleMaterial::SaveDatabase(QString&, bool, bool, bool, bool) {
    Notice(QStringLiteral("DataModuleMaterial.SaveDatabase not implemented!"));
    return true;
}

void TDataModuleMaterial::Unlock() {
    Notice(QStringLiteral("DataModuleMaterial.Unlock not implemented!"));
}

bool TDataModuleMaterial::LoadTables(const QString& APath) {
    bool result = true;
    for (TClientDataSet* table : ClientDataSets())
        if (!LoadMaterialTable(*table, APath)) result = false;
    return result;
}

bool TDataModuleMaterial::SaveTables(const QString& APath) {
    std::vector<std::pair<TClientDataSet*, QString>> files;
    for (TClientDataSet* table : ClientDataSets())
        files.emplace_back(table,
                           DBClient::TableFileName(APath, table->Name() + QStringLiteral(".CDS")));
    QString error;
    if (!FQDMInterface::SaveTablesTogether(files, error)) throw EInOutError(error);
    return true;
}

void TDataModuleMaterial::MergeChangeLogs() {
    for (TClientDataSet* table : ClientDataSets())
        table->MergeChangeLog();
}

bool TDataModuleMaterial::LoadOldMaterialDatabase(QString& APath, bool NoDialog,
                                                  bool NoOpenDialog) {
    TDBFileDialog& dialog = OpenDialog();
    dialog.Title = Rtl::Translate(QStringLiteral("Werkstoff- und Rohrklassendatenbank oeffnen"));
    dialog.FileName = QStringLiteral("MATClasses.CDS");
    dialog.InitialDir = APath;

    bool result = false;
    StrFunc::TFileDialogData search{dialog.FileName, APath};
    QString found = APath;
    bool switched = false;
    const bool exists = CDS::GetDBPathFromReg(search, found, NoDialog, switched, ofMaterialsDB);
    QString folder;
    if (exists && NoDialog) {
        folder = found;
    } else if (exists || !NoOpenDialog) {
        if (exists) dialog.InitialDir = found;
        if (dialog.Execute() && !dialog.FileName.isEmpty()) folder = FolderOf(dialog.FileName);
    }
    if (folder.isEmpty()) {
        CDS::ShowIncompleteMaterialDatabase(APath);
    } else {
        APath = StrFunc::MakeFilePath(folder);
        result = LoadTables(APath);
        MATPipeThickness->SetIndexFieldNames(
            QStringLiteral("PipeClassId;NominalDiameterId;PressureClassId"));
        if (result || FFolder.isEmpty()) FFolder = APath;
    }
    CheckLanguage();
    return result;
}

bool TDataModuleMaterial::SaveMaterialDatabase(QString& APath, bool NoDialog) {
    TDBFileDialog& dialog = SaveDialog();
    dialog.Title = Rtl::Translate(QStringLiteral("Werkstoff- und Rohrklassendatenbank speichern"));
    if (!APath.isEmpty())
        dialog.FileName = StrFunc::MakeFilePath(APath) + QStringLiteral("MATClasses.CDS");
    if (!(NoDialog && !APath.isEmpty()) && !dialog.Execute()) return false;
    const QString folder = FolderOf(dialog.FileName);
    if (folder.isEmpty()) return false;
    APath = folder;
    SaveTables(APath);
    MergeChangeLogs();
    FFolder = APath;
    return true;
}

bool TDataModuleMaterial::GetDefaultDatabasePath(QString& APath, bool NoDialog) {
    TSyncWriteLocker lock(CDS::ThreadSyncMaterial());
    bool result = false;
    try {
        TDBFileDialog& dialog = OpenDialog();
        dialog.Title =
            Rtl::Translate(QStringLiteral("Werkstoff- und Rohrklassendatenbank oeffnen"));
        dialog.FileName = QStringLiteral("FLUVONLanguages.CDS");
        dialog.InitialDir = APath;
        StrFunc::TFileDialogData search{dialog.FileName,
                                        CDS::CheckDBPath(QString(), ofMaterialsDB, rrmUserAndLM)};
        QString path = search.InitialDir;
        bool usedDefault = false;
        result = StrFunc::GetDBPath(search, path, false, usedDefault, QString(), false, true);
        if (result) {
            APath = StrFunc::MakeFilePath(path);
            dialog.InitialDir = APath;
        }
        if (!NoDialog && dialog.Execute() && !dialog.FileName.isEmpty()) {
            APath = FolderOf(dialog.FileName);
            result = true;
        }
    } catch (...) {
    }
    return result;
}

Extended TDataModuleMaterial::CurveValue(int32_t CurveNo, Extended x) {
    TSyncWriteLocker lock(CDS::ThreadSyncMaterial());
    if (!MATCurves->Active() || !MATCurves->Locate(QStringLiteral("CURVEID"), CurveNo))
        return MathUtil::NA();
    taPolynom k{};
    for (int i = 0; i < 10; ++i) {
        TField* field = MATCurves->FieldByName(QStringLiteral("K%1").arg(i));
        k[i] = field->IsNull() ? 0.0 : field->AsFloat();
    }
    return PolynomValue(k, x);
}

Extended TDataModuleMaterial::StrengthCurveValue(int32_t CurveNo, Extended x) {
    TSyncWriteLocker lock(CDS::ThreadSyncMaterial());
    if (!MathUtil::IsAvail(x) || !MATCurves->Active() ||
        !MATCurves->Locate(QStringLiteral("CURVEID"), CurveNo))
        return MathUtil::NA();
    const auto end = [&](const char* Field) {
        const TField* f = MATCurves->FieldByName(QString::fromLatin1(Field));
        return f->IsNull() ? MathUtil::NA() : Extended(f->AsFloat());
    };
    const Extended tMin = end("TMIN"), tMax = end("TMAX");
    if (MathUtil::IsAvail(tMax) && x > tMax && !MathUtil::EqualTemp(x, tMax, 5))
        return MathUtil::NA();
    if (MathUtil::IsAvail(tMin) && x < tMin) x = tMin;
    return CurveValue(CurveNo, x);
}

bool TDataModuleMaterial::InsertStandardMaterial(int32_t aExpansionClassID) {
    if (!MATExpansion->Locate(QStringLiteral("EXPANSIONCLASSID"), aExpansionClassID)) return false;
    const QString name =
        MATExpansion->FieldByName(QStringLiteral("ExpansionClassName"))->AsString();
    TField* nameField = MATNrName->FieldByName(QStringLiteral("MaterialName"));
    TField* idField = MATNrName->FieldByName(QStringLiteral("MaterialId"));
    for (MATNrName->First(); !MATNrName->Eof(); MATNrName->Next())
        if (nameField->AsString().compare(name, Qt::CaseInsensitive) == 0 &&
            MATNumber->Locate(QStringLiteral("MATERIALID"), idField->AsInteger()))
            return true;

    const int32_t materialId = CDS::MoveToLastRecord(*MATNumber, QStringLiteral("MaterialId"));
    try {
        MATNumber->Append();
        MATNumber->FieldByName(QStringLiteral("MATERIALID"))->SetAsInteger(materialId);
        MATNumber->FieldByName(QStringLiteral("EXPANSIONCLASSID"))->SetAsInteger(aExpansionClassID);
        MATNumber->Post();
    } catch (...) {
        MATNumber->Cancel();
    }
    try {
        const int32_t nameId = CDS::MoveToLastRecord(*MATNrName, QStringLiteral("MatNameId"));
        const QVariant language =
            FluvonLanguages->Active() && !FluvonLanguages->Eof()
                ? FluvonLanguages->FieldByName(QStringLiteral("LANGUAGEID"))->Value()
                : QVariant();
        MATNrName->Insert();
        MATNrName->FieldByName(QStringLiteral("MatNameId"))->SetAsInteger(nameId);
        idField->SetAsInteger(materialId);
        if (language.isValid() && !language.isNull())
            MATNrName->FieldByName(QStringLiteral("LanguageId"))->SetAsInteger(language.toInt());
        nameField->SetAsString(name);
        MATNrName->Post();
        return MATNrName->Locate(QStringLiteral("MaterialName"), name, {loCaseInsensitive});
    } catch (...) {
        MATNrName->Cancel();
        return false;
    }
}

QString TDataModuleMaterial::Translate(TClientDataSet* Table, const char* IdField,
                                       const char* NameField, const QString& Value) {
    TSyncReadLocker lock(CDS::ThreadSyncMaterial());
    QString result = Value;
    TDataModuleLanguages::TranslateName(Table, QString::fromLatin1(IdField), result,
                                        QStringLiteral("LanguageId"), FLanguageNo, Value,
                                        QString::fromLatin1(NameField));
    return result;
}

QString TDataModuleMaterial::TranslateMaterialName(const QString& Value) {
    return Translate(MATNrName, "MaterialID", "MaterialName", Value);
}
QString TDataModuleMaterial::TranslateMaterialClassName(const QString& Value) {
    return Translate(MATClassName, "MaterialClassID", "MaterialClassName", Value);
}
QString TDataModuleMaterial::TranslateExpansionClassName(const QString& Value) {
    return Translate(MATExpName, "ExpansionClassID", "ExpansionClassName", Value);
}
QString TDataModuleMaterial::TranslateConditionName(const QString& Value) {
    return Translate(MATCondName, "ConditionID", "ConditionName", Value);
}

void TDataModuleMaterial::SetLanguageNo(int32_t Value) {
    if (Value == FLanguageNo) return;
    TSyncWriteLocker lock(CDS::ThreadSyncMaterial());
    FLanguageNo = Value;
    const std::array<TClientDataSet*, 4> tables{MATCondName, MATClassName, MATNrName, MATExpName};
    try {
        for (TClientDataSet* table : tables) {
            table->SetFilter(QStringLiteral("LanguageID = %1").arg(Value));
            table->SetFiltered(true);
        }
    } catch (...) {
        for (TClientDataSet* table : tables)
            table->SetFiltered(false);
    }
}

bool TDataModuleMaterial::UsableLanguage(int32_t Number, int32_t FallBack) {
    if (Number == FallBack) return true;
    if (Number < 0 || !FluvonLanguages->Locate(QStringLiteral("LANGUAGEID"), Number)) return false;
    return MATNrName->RecordCount() == 0 || MATNrName->Locate(QStringLiteral("LanguageId"), Number);
}

void TDataModuleMaterial::CheckLanguage() {
    TDataModuleLanguages* languages = dmLanguage::DataModuleLanguages();
    if (!languages || !FluvonLanguages->Active()) return;
    TSyncWriteLocker lock(CDS::ThreadSyncMaterial());
    MATNrName->SetFiltered(false);
    languages->UpdateAvailableLanguages();
    const int32_t fallBack = TDataModuleLanguages::GetFallBackDBLanguageNo();
    int32_t number = fallBack;
    for (int32_t candidate :
         {languages->GetActiveDBLanguageNo(), languages->DefaultDBLanguageNo, fallBack})
        if (UsableLanguage(candidate, fallBack)) {
            number = candidate;
            break;
        }
    MATNrName->SetFiltered(true);
    SetLanguageNo(number);
}
