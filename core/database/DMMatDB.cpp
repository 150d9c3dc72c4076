#include "core/database/DMMatDB.h"

#include "base/controls/YRKExtCtrlsDataSet.h"
#include "base/forms/YRKComCtrls.h"
#include "base/rtl/DBClient.h"
#include "base/rtl/DBCommon.h"
#include "base/rtl/Exceptions.h"
#include "base/rtl/ResourceString.h"
#include "base/rtl/SyncObjs.h"
#include "base/rtl/Translate.h"
#include "core/database/CDS.h"
#include "core/database/DBLayouts.h"
#include "core/database/DBScopes.h"
#include "core/database/DMFQ6Cds.h"
#include "core/database/DMFQ8Cds.h"
#include "core/windows/dmLanguage.h"

#include <QCursor>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHash>
#include <QScopedValueRollback>
#include <QSet>

#include <memory>
#include <optional>
#include <utility>

namespace {

using DBLayouts::TFieldSpec;
constexpr TFieldType A = ftString, W = ftWideString, S = ftSmallint, I = ftInteger, F = ftFloat;

constexpr TFieldSpec cMatStandard[] = {{"MatStandardNo", I}, {"Name", A, 50}};
constexpr TFieldSpec cMatGroup[] = {{"GroupNo", I},     {"GroupName", A, 50},
                                    {"MainGroupNo", I}, {"lambdaT", I},
                                    {"betaDiffT", I},   {"beta20T", I},
                                    {"ET", I},          {"CpDiffT", I},
                                    {"Cp20T", I},       {"rho20", F},
                                    {"minT", F},        {"maxT", F},
                                    {"minWarnT", F},    {"cf", F},
                                    {"Info_D", A, 255}, {"Info_E", A, 255}};
constexpr TFieldSpec cMatMainGroup[] = {
    {"MainGroupNo", I}, {"MainGroupName", A, 3}, {"Info_D", A, 255}, {"Info_E", A, 255}};
constexpr TFieldSpec cMatPropType[] = {{"MatPropTypeNo", I}, {"PropTypeName", A, 30}};
constexpr TFieldSpec cAllMaterials[] = {
    {"MatName", W, 50}, {"MatDinNo", W, 10}, {"MatStandardNo", I}, {"NewMatId", I},
    {"OldMatId", I},    {"LanguageId", I},   {"Flag", W, 1}};

TFQDatabaseDescription MatDBDescription(bool Main) {
    TFQDatabaseDescription d;
    d.Tag = QStringLiteral("MAT");
    d.Name = QStringLiteral("Materialdatenbank");
    d.MainCDSName = QStringLiteral("Material.CDS");
    d.UserFlagName = QStringLiteral("Flag");
    d.FolderOption = ofMaterialsDB;
    d.OpenTitle = Main ? QStringLiteral("Materialdatenbank oeffnen")
                       : QStringLiteral("Datenaustauschformt laden");
    d.URL = QString::fromUtf16(BasicDecl::cDatabaseURL);
    return d;
}

QString FileOf(const QString& Folder, const QString& Table) {
    return DBClient::TableFileName(Folder, Table + QStringLiteral(".CDS"));
}

// The stored layout of a table file; none, after the message, when the file
// is missing or unreadable.
std::optional<TFieldDefs> StoredLayout(const QString& Folder, const QString& Table) {
    const QString file = FileOf(Folder, Table);
    if (QFileInfo::exists(file)) {
        try {
            return TClientDataSet::ReadFieldDefs(file);
        } catch (...) {
        }
    }
    CDS::ShowIncompleteMaterialDatabase(file);
    return std::nullopt;
}

bool LoadFile(TClientDataSet& Table, const QString& Folder, const QString& FileTable) {
    const QString file = FileOf(Folder, FileTable);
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

using DBScopes::TFilterOff;
using DBScopes::TFilterScope;

} // namespace

namespace DMMatDB {

TMultiReadExclusiveWriteSynchronizer& ThreadSyncMatDB() {
    static TMultiReadExclusiveWriteSynchronizer sync;
    return sync;
}

TDataModuleMatDB* DataModuleMatDB() {
    static std::unique_ptr<TDataModuleMatDB> module =
        std::make_unique<TDataModuleMatDB>(nullptr, true);
    return module.get();
}

} // namespace DMMatDB

TDataModuleMatDB::TDataModuleMatDB(QObject* Owner, bool MainInstance)
    : TFQDataModule(MatDBDescription(MainInstance), DMMatDB::ThreadSyncMatDB(), Owner),
      FMain(MainInstance) {
    using namespace DBLayouts;
    Material = DeclaredTable(new TYRKClientDataSet(this), "Material", DBLayouts::Material(),
                             QStringLiteral("MatNo"));
    MatName = DeclaredTable(new TClientDataSet(this), "MatName", DBLayouts::MatName(),
                            QStringLiteral("MatNo;MatNameNo"));
    MatStandard =
        DeclaredTable(new TClientDataSet(this), "MatStandard", MakeFieldDefs(cMatStandard));
    MatGroup = DeclaredTable(new TClientDataSet(this), "MatGroup", MakeFieldDefs(cMatGroup));
    MatGroupPoly =
        DeclaredTable(new TClientDataSet(this), "MatGroupPoly", DBLayouts::MatGroupPoly());
    MatValueTab = DeclaredTable(new TClientDataSet(this), "MatValueTab", DBLayouts::MatValueTab(),
                                QStringLiteral("MatNo;PropType;MatValueTab"));
    MatMainGroup =
        DeclaredTable(new TClientDataSet(this), "MatMainGroup", MakeFieldDefs(cMatMainGroup));
    MatPropType =
        DeclaredTable(new TClientDataSet(this), "MatPropType", MakeFieldDefs(cMatPropType));
    cdsAllMaterials =
        DeclaredTable(new TClientDataSet(this), "cdsAllMaterials", MakeFieldDefs(cAllMaterials));
    // Rebuilt in memory, never saved: nothing to undo.
    cdsAllMaterials->SetLogChanges(false);
}

TDataModuleMatDB::~TDataModuleMatDB() = default;

bool TDataModuleMatDB::IsUserPart(const TClientDataSet* Table) const {
    return Table == Material || Table == MatName || Table == MatValueTab;
}

const QStringList& TDataModuleMatDB::GetCDSNames() {
    FNames.clear();
    for (TClientDataSet* table : ClientDataSets())
        if (table != cdsAllMaterials) FNames.append(table->Name() + QStringLiteral(".CDS"));
    return FNames;
}

QStringList TDataModuleMatDB::StampedFiles() {
    QStringList names = TFQDataModule::StampedFiles();
    if (FMain && LoadOldDB) {
        TDataModuleMaterial* pipes = CDS::DataModuleMaterial();
        names.append(pipes->GetCDSNames());
        names.append(pipes->GetSaveLogName());
    }
    return names;
}

bool TDataModuleMatDB::LoadDatabase(QString& APath, bool NoDialog, bool, bool NoOpenDialog) {
    return LoadDatabase(APath, NoDialog, NoOpenDialog);
}

bool TDataModuleMatDB::LoadDatabaseCheckDef(QString& APath, bool& SwitchedToDefault,
                                            bool NoOpenDialog) {
    bool readOnly = false;
    bool noDialog = true;
    return DoLoadDatabase(APath, readOnly, noDialog, SwitchedToDefault, false, NoOpenDialog);
}

bool TDataModuleMatDB::LoadDatabase(QString& APath, bool NoDialog, bool NoOpenDialog) {
    bool readOnly = false;
    return LoadDatabase(APath, readOnly, NoDialog, false, NoOpenDialog);
}

bool TDataModuleMatDB::LoadDatabase(QString& APath, bool& cdsReadOnly, bool NoDialog, bool WantLock,
                                    bool NoOpenDialog) {
    bool switched = false;
    return DoLoadDatabase(APath, cdsReadOnly, NoDialog, switched, WantLock, NoOpenDialog);
}

bool TDataModuleMatDB::DoLoadDatabase(QString& APath, bool& cdsReadOnly, bool& NoDialog,
                                      bool& SwitchedToDefault, bool WantLock, bool NoOpenDialog) {
    FMatNameList.clear();
    FDinNoList.clear();
    FLoadingStarted = false;
    const QScopedValueRollback<bool> noOpenDialog(FNoOpenDialog, NoOpenDialog);
    const bool result = TFQDataModule::DoLoadDatabase(APath, cdsReadOnly, NoDialog,
                                                      SwitchedToDefault, WantLock, NoOpenDialog);
    MatValueTab->SetIndexFieldNames(QStringLiteral("MatNo;PropType;MatValueTab"));
    MatName->SetIndexFieldNames(QStringLiteral("MatNo;MatNameNo"));
    CheckLanguage();
    return result;
}

bool TDataModuleMatDB::LoadTables(const QString& APath) {
    FLoadingStarted = true;
    if (FMain && LoadOldDB) {
        QString folder = APath;
        CDS::DataModuleMaterial()->LoadOldMaterialDatabase(folder, true, FNoOpenDialog);
    }

    const std::optional<TFieldDefs> material = StoredLayout(APath, QStringLiteral("Material"));
    if (!material) return false;
    // The value tables are the largest file: their layout is read only when
    // the current table refuses them.
    if (!QFileInfo::exists(FileOf(APath, QStringLiteral("MatValueTab")))) {
        CDS::ShowIncompleteMaterialDatabase(FileOf(APath, QStringLiteral("MatValueTab")));
        return false;
    }

    TDataModuleFQ8CDS* fq8 = DMFQ8Cds::DataModuleFQ8CDS();
    TClientDataSet* materialFrom = Material;
    TClientDataSet* nameFrom = MatName;
    TClientDataSet* valuesFrom = MatValueTab;
    const int materialFields = material->Count();
    const int dinNo = material->IndexOf(QStringLiteral("DINNo"));
    if (materialFields == DBLayouts::Material801().Count()) {
        materialFrom = DMFQ6Cds::DataModuleFQ6CDS()->Material801;
        nameFrom = fq8->MatName901;
        valuesFrom = fq8->MatValueTab910;
    } else if (materialFields == DBLayouts::FQ804Material().Count()) {
        materialFrom = fq8->FQ804Material;
        nameFrom = fq8->MatName901;
        valuesFrom = fq8->MatValueTab910;
    } else if (materialFields == DBLayouts::Material905().Count()) {
        if (dinNo >= 0 && (*material)[dinNo].DataType == ftString) {
            materialFrom = fq8->Material901;
            nameFrom = fq8->MatName901;
        } else {
            materialFrom = fq8->Material905;
        }
        valuesFrom = fq8->MatValueTab910;
    }
    bool result = LoadFile(*materialFrom, APath, QStringLiteral("Material"));
    if (result && valuesFrom == MatValueTab) {
        try {
            MatValueTab->LoadFromFile(FileOf(APath, QStringLiteral("MatValueTab")));
        } catch (...) {
            const std::optional<TFieldDefs> values =
                StoredLayout(APath, QStringLiteral("MatValueTab"));
            if (!values) return false;
            valuesFrom = values->Count() == DBLayouts::MatValueTab910().Count()
                             ? fq8->MatValueTab910
                             : nullptr;
            result = valuesFrom && LoadFile(*valuesFrom, APath, QStringLiteral("MatValueTab"));
            if (!valuesFrom) {
                CDS::ShowIncompleteMaterialDatabase(FileOf(APath, QStringLiteral("MatValueTab")));
                valuesFrom = MatValueTab;
            }
        }
    } else if (result) {
        result = LoadFile(*valuesFrom, APath, QStringLiteral("MatValueTab"));
    }

    TClientDataSet* polyFrom = MatGroupPoly;
    if (result && FMain) {
        const std::optional<TFieldDefs> poly = StoredLayout(APath, QStringLiteral("MatGroupPoly"));
        if (!poly) return false;
        if (poly->Count() == DBLayouts::FQ804MatGroupPoly().Count())
            polyFrom = fq8->FQ804MatGroupPoly;
        result = LoadFile(*polyFrom, APath, QStringLiteral("MatGroupPoly"));
    }

    for (TClientDataSet* table : ClientDataSets()) {
        if (!result) break;
        if (table == cdsAllMaterials || table == Material || table == MatValueTab ||
            table == MatGroupPoly || (table == MatName && nameFrom != MatName))
            continue;
        if (!FMain && !IsUserPart(table)) continue;
        result = LoadFile(*table, APath, table->Name());
    }
    if (result && nameFrom != MatName)
        result = LoadFile(*nameFrom, APath, QStringLiteral("MatName"));

    const std::pair<TClientDataSet*, TClientDataSet*> conversions[] = {{materialFrom, Material},
                                                                       {nameFrom, MatName},
                                                                       {valuesFrom, MatValueTab},
                                                                       {polyFrom, MatGroupPoly}};
    for (const auto& [from, to] : conversions) {
        if (from == to) continue;
        if (result && !TDataModuleFQ8CDS::TransferData(from, to)) {
            CDS::ShowIncompleteMaterialDatabase(FileOf(APath, to->Name()),
                                                FQDMInterface::TransferFailedText());
            result = false;
        }
        from->EmptyDataSet();
    }
    if (result) FillLists();
    return result;
}

bool TDataModuleMatDB::SaveDatabase(QString& APath, bool NoDialog, bool ParKelvo, bool WantLock,
                                    bool NoPoints) {
    const bool result =
        TFQDataModule::SaveDatabase(APath, NoDialog, ParKelvo && FMain, WantLock, NoPoints);
    if (!FMain && WantLock && !LockPath().isEmpty()) {
        const QString lock = LockPath();
        TFQDataModule::Unlock();
        QFile::remove(lock);
    }
    return result;
}

bool TDataModuleMatDB::SaveTables(const QString& APath) {
    if (FMain && LoadOldDB) {
        QString folder = APath;
        CDS::DataModuleMaterial()->SaveMaterialDatabase(folder, true);
    }
    std::vector<std::pair<TClientDataSet*, QString>> files;
    for (TClientDataSet* table : ClientDataSets())
        if (table != cdsAllMaterials && (FMain || IsUserPart(table)))
            files.emplace_back(table, FileOf(APath, table->Name()));
    QString error;
    if (!FQDMInterface::SaveTablesTogether(files, error)) throw EInOutError(error);
    return true;
}

void TDataModuleMatDB::MergeChangeLogs() {
    for (TClientDataSet* table : ClientDataSets())
        table->MergeChangeLog();
}

void TDataModuleMatDB::MergeChangeLog() {
    const bool cursor = qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr;
    if (cursor) QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    MergeChangeLogs();
    if (cursor) QGuiApplication::restoreOverrideCursor();
}

int32_t TDataModuleMatDB::GetMaxMatNo() {
    try {
        if (Material->RecordCount() == 0) return 1;
        Material->Last();
        return Material->FieldByName(QStringLiteral("MatNo"))->AsInteger() + 1;
    } catch (...) {
        return 1;
    }
}

QString TDataModuleMatDB::TranslateEN13480Name(const QString& Name) {
    TSyncReadLocker lock(DMMatDB::ThreadSyncMatDB());
    QString result = Name;
    TDataModuleLanguages::TranslateName(MatName, QStringLiteral("MatNo"), result,
                                        QStringLiteral("LanguageNo"), FLanguageNo, Name,
                                        QStringLiteral("Name"));
    return result;
}

int32_t TDataModuleMatDB::IsModifiedByUser(const QString& Name, bool DoTransLate) {
    if (Name.isEmpty()) return 0;
    const QString name = DoTransLate ? TranslateEN13480Name(Name) : Name;
    TSyncWriteLocker lock(DMMatDB::ThreadSyncMatDB());
    const TBookmark nameMark = MatName->GetBookmark();
    const TBookmark materialMark = Material->GetBookmark();
    int32_t result = 0;
    if (MatName->Locate(QStringLiteral("Name"), name, {loCaseInsensitive})) {
        const int32_t matNo = MatName->FieldByName(QStringLiteral("MatNo"))->AsInteger();
        if (Material->Locate(QStringLiteral("MatNo"), matNo))
            result = Material->FieldByName(QStringLiteral("Flag"))->AsString() == QLatin1String("U")
                         ? 1
                         : 2;
    } else if (!CalledFromMaterialDbEditor) {
        TSyncWriteLocker old(CDS::ThreadSyncMaterial());
        TClientDataSet* names = CDS::DataModuleMaterial()->MATNrName;
        const TBookmark mark = names->GetBookmark();
        if (names->Locate(QStringLiteral("Restname"), name, {loCaseInsensitive})) result = 2;
        if (names->BookmarkValid(mark)) names->GotoBookmark(mark);
    }
    if (MatName->BookmarkValid(nameMark)) MatName->GotoBookmark(nameMark);
    if (Material->BookmarkValid(materialMark)) Material->GotoBookmark(materialMark);
    return result;
}

bool TDataModuleMatDB::Locate(QString& aDinNo, QString& aMatName, QString& OldMatName) {
    TSyncWriteLocker lock(DMMatDB::ThreadSyncMatDB());
    FMatNo = -1;
    FGroupNo = -1;
    OldMatName.clear();
    const bool byDin = !aDinNo.isEmpty();
    if (!cdsAllMaterials->Locate(byDin ? QStringLiteral("MatDinNo") : QStringLiteral("MatName"),
                                 byDin ? aDinNo : aMatName, {loCaseInsensitive}))
        return false;
    const int32_t newId = cdsAllMaterials->FieldByName(QStringLiteral("NewMatId"))->AsInteger();
    if (newId < 1) {
        TSyncWriteLocker old(CDS::ThreadSyncMaterial());
        TDataModuleMaterial* dm = CDS::DataModuleMaterial();
        if (!dm->MATNrName->Locate(
                QStringLiteral("MatNameId"),
                cdsAllMaterials->FieldByName(QStringLiteral("OldMatId"))->AsInteger()))
            return false;
        aMatName = dm->MATNrName->FieldByName(QStringLiteral("Restname"))->AsString();
        OldMatName = dm->MATNrName->FieldByName(QStringLiteral("MaterialName"))->AsString();
        if (!dm->MATNumber->Locate(
                QStringLiteral("MATERIALID"),
                dm->MATNrName->FieldByName(QStringLiteral("MaterialId"))->Value()))
            return false;
        aDinNo = dm->MATNumber->FieldByName(QStringLiteral("DinNo"))->AsString();
        return true;
    }
    if (!Material->Locate(QStringLiteral("MatNo"), newId)) return false;
    const bool found =
        byDin ? MatName->Locate(QStringLiteral("MatNo"), newId)
              : MatName->Locate(QStringLiteral("Name"),
                                cdsAllMaterials->FieldByName(QStringLiteral("MatName"))->AsString(),
                                {loCaseInsensitive});
    aDinNo = Material->FieldByName(QStringLiteral("DINNo"))->AsString();
    if (found) {
        aMatName = MatName->FieldByName(QStringLiteral("Name"))->AsString();
        FMatNo = Material->FieldByName(QStringLiteral("MatNo"))->AsInteger();
        TField* group = Material->FieldByName(QStringLiteral("GroupNo"));
        if (!group->IsNull() && MatGroup->Locate(QStringLiteral("GroupNo"), group->AsInteger()))
            FGroupNo = group->AsInteger();
    }
    return found;
}

bool TDataModuleMatDB::LocateByMatNo(int32_t MatId) {
    if (MatId <= 0) return false;
    const auto find = [this, MatId] {
        TField* number = Material->FieldByName(QStringLiteral("MatNo"));
        return (!Material->IsEmpty() && !number->IsNull() && number->AsInteger() == MatId) ||
               Material->Locate(QStringLiteral("MatNo"), MatId);
    };
    if (find()) return true;
    if (!Material->Filtered()) return false;
    Material->SetFiltered(false);
    return find();
}

QString TDataModuleMatDB::GetEqualNo(const QString& key) {
    const QString prefix = key.left(6);
    // An empty key would match the first material.
    if (prefix.isEmpty()) return prefix;
    TSyncWriteLocker lock(DMMatDB::ThreadSyncMatDB());
    if (Material->Locate(QStringLiteral("DINNo"), prefix, {loCaseInsensitive, loPartialKey}))
        return Material->FieldByName(QStringLiteral("DINNo"))->AsString();
    return prefix;
}

void TDataModuleMatDB::FillLists() {
    TSyncWriteLocker lock(DMMatDB::ThreadSyncMatDB());
    cdsAllMaterials->EmptyDataSet();
    FDinNoList.clear();
    TField* listName = cdsAllMaterials->FieldByName(QStringLiteral("MatName"));
    TField* listDin = cdsAllMaterials->FieldByName(QStringLiteral("MatDinNo"));
    TField* listStandard = cdsAllMaterials->FieldByName(QStringLiteral("MatStandardNo"));
    TField* listNew = cdsAllMaterials->FieldByName(QStringLiteral("NewMatId"));
    TField* listOld = cdsAllMaterials->FieldByName(QStringLiteral("OldMatId"));
    TField* listLanguage = cdsAllMaterials->FieldByName(QStringLiteral("LanguageId"));
    TField* listFlag = cdsAllMaterials->FieldByName(QStringLiteral("Flag"));
    const auto post = [this] {
        try {
            cdsAllMaterials->Post();
        } catch (...) {
            cdsAllMaterials->Cancel();
        }
    };
    cdsAllMaterials->DisableControls();
    {
        TFilterOff off(MatName);
        TField* matNo = Material->FieldByName(QStringLiteral("MatNo"));
        TField* din = Material->FieldByName(QStringLiteral("DINNo"));
        TField* flag = Material->FieldByName(QStringLiteral("Flag"));
        TField* nameMatNo = MatName->FieldByName(QStringLiteral("MatNo"));
        TField* name = MatName->FieldByName(QStringLiteral("Name"));
        TField* standard = MatName->FieldByName(QStringLiteral("MatStandardNo"));
        TField* language = MatName->FieldByName(QStringLiteral("LanguageNo"));
        struct TNameRow {
            QString Name;
            QVariant Standard;
            QVariant Language;
        };
        QHash<int32_t, QList<TNameRow>> byMaterial;
        for (MatName->First(); !MatName->Eof(); MatName->Next())
            byMaterial[nameMatNo->AsInteger()].append(
                {name->AsString(), standard->Value(), language->Value()});
        for (Material->First(); !Material->Eof(); Material->Next()) {
            const int32_t number = matNo->AsInteger();
            if (!din->AsString().isEmpty()) FDinNoList.append(din->AsString());
            const auto rows = byMaterial.constFind(number);
            if (rows == byMaterial.constEnd()) continue;
            for (const TNameRow& row : *rows) {
                cdsAllMaterials->Append();
                listName->SetAsString(row.Name);
                listDin->SetAsString(din->AsString());
                if (!row.Standard.isNull()) listStandard->SetAsInteger(row.Standard.toInt());
                listNew->SetAsInteger(number);
                if (!row.Language.isNull()) listLanguage->SetAsInteger(row.Language.toInt());
                listFlag->SetAsString(flag->AsString());
                post();
            }
        }
    }
    if (!CalledFromMaterialDbEditor) {
        TSyncWriteLocker old(CDS::ThreadSyncMaterial());
        TDataModuleMaterial* dm = CDS::DataModuleMaterial();
        TFilterOff off(dm->MATNrName);
        TClientDataSet* names = dm->MATNrName;
        TClientDataSet* numbers = dm->MATNumber;
        QSet<QString> dins(FDinNoList.begin(), FDinNoList.end());
        for (names->First(); !names->Eof(); names->Next()) {
            if (!numbers->Locate(QStringLiteral("MATERIALID"),
                                 names->FieldByName(QStringLiteral("MaterialId"))->Value()) ||
                numbers->FieldByName(QStringLiteral("Deactivated"))->AsBoolean())
                continue;
            const QString din = numbers->FieldByName(QStringLiteral("DinNo"))->AsString();
            if (!dins.contains(din)) {
                dins.insert(din);
                FDinNoList.append(din);
            }
            cdsAllMaterials->Append();
            listName->SetAsString(names->FieldByName(QStringLiteral("Restname"))->AsString());
            listDin->SetAsString(din);
            TField* standard = names->FieldByName(QStringLiteral("MatStandardNo"));
            if (!standard->IsNull()) listStandard->SetAsInteger(standard->AsInteger());
            listOld->SetAsInteger(names->FieldByName(QStringLiteral("MatNameId"))->AsInteger());
            TField* language = names->FieldByName(QStringLiteral("LanguageId"));
            if (!language->IsNull()) listLanguage->SetAsInteger(language->AsInteger());
            listFlag->SetAsString(QStringLiteral("F"));
            post();
        }
    }
    cdsAllMaterials->EnableControls();
    FillNamesList();
}

void TDataModuleMatDB::FillNamesList() {
    TSyncWriteLocker lock(DMMatDB::ThreadSyncMatDB());
    FMatNameList.clear();
    QSet<QString> seen;
    TField* name = cdsAllMaterials->FieldByName(QStringLiteral("MatName"));
    for (cdsAllMaterials->First(); !cdsAllMaterials->Eof(); cdsAllMaterials->Next()) {
        const QString value = name->AsString();
        if (!value.isEmpty() && !seen.contains(value)) {
            seen.insert(value);
            FMatNameList.append(value);
        }
    }
}

void TDataModuleMatDB::SetLanguageNo(int32_t Value) {
    TSyncWriteLocker lock(DMMatDB::ThreadSyncMatDB());
    TSyncWriteLocker old(CDS::ThreadSyncMaterial());
    if (Value == FLanguageNo) return;
    FLanguageNo = Value;
    try {
        MatName->SetFilter(QStringLiteral("(LanguageNo = -1) or (LanguageNo = %1)").arg(Value));
        cdsAllMaterials->SetFilter(
            QStringLiteral("(LanguageId = -1) or (LanguageId = %1)").arg(Value));
        MatName->SetFiltered(true);
        cdsAllMaterials->SetFiltered(true);
        FillNamesList();
    } catch (...) {
        MatName->SetFiltered(false);
        cdsAllMaterials->SetFiltered(false);
    }
}

TClientDataSet* TDataModuleMatDB::GetFLUVONLanguages() {
    return CDS::DataModuleMaterial()->FluvonLanguages;
}

bool TDataModuleMatDB::UsableLanguage(int32_t Number, int32_t FallBack) {
    if (Number == FallBack) return true;
    if (Number < 0 || !GetFLUVONLanguages()->Locate(QStringLiteral("LANGUAGEID"), Number))
        return false;
    return MatName->RecordCount() == 0 || MatName->Locate(QStringLiteral("LanguageNo"), Number);
}

void TDataModuleMatDB::CheckLanguage() {
    TDataModuleLanguages* languages = dmLanguage::DataModuleLanguages();
    if (!languages || !GetFLUVONLanguages()->Active()) return;
    CDS::DataModuleMaterial()->CheckLanguage();
    TSyncWriteLocker lock(DMMatDB::ThreadSyncMatDB());
    TSyncWriteLocker old(CDS::ThreadSyncMaterial());
    MatName->SetFiltered(false);
    const int32_t fallBack = TDataModuleLanguages::GetFallBackDBLanguageNo();
    int32_t number = fallBack;
    for (int32_t candidate :
         {languages->GetActiveDBLanguageNo(), languages->DefaultDBLanguageNo, fallBack})
        if (UsableLanguage(candidate, fallBack)) {
            number = candidate;
            break;
        }
    MatName->SetFiltered(true);
    SetLanguageNo(number);
}

void TDataModuleMatDB::SetMaterial(TClientDataSet* FromCds, TClientDataSet* ToCds,
                                   int32_t NewMatID) {
    ToCds->Append();
    try {
        ToCds->Fields(0)->SetAsInteger(NewMatID);
        for (int i = 1; i < FromCds->FieldCount() && i < ToCds->FieldCount(); ++i)
            ToCds->Fields(i)->SetValue(FromCds->Fields(i)->Value());
        ToCds->Post();
    } catch (...) {
        ToCds->Cancel();
        throw;
    }
}

void TDataModuleMatDB::CopyMatNoData(TClientDataSet* FromCds, TClientDataSet* ToCds,
                                     int32_t NewMatID) {
    for (FromCds->First(); !FromCds->Eof(); FromCds->Next())
        SetMaterial(FromCds, ToCds, NewMatID);
}

void TDataModuleMatDB::AddMaterialFrom(TDataModuleMatDB& Source) {
    const int32_t sourceNo = Source.Material->FieldByName(QStringLiteral("MatNo"))->AsInteger();
    const QString byNumber = QStringLiteral("MatNo=%1").arg(sourceNo);
    TFilterScope sourceNames(Source.MatName, byNumber);
    TFilterScope sourceValues(Source.MatValueTab, byNumber);

    // The name is a literal of the filter, so a quote in it matches only itself.
    QString duplicate;
    int32_t duplicateNo = -1;
    TField* sourceName = Source.MatName->FieldByName(QStringLiteral("Name"));
    TField* sourceLanguage = Source.MatName->FieldByName(QStringLiteral("LanguageNo"));
    for (Source.MatName->First(); !Source.MatName->Eof() && duplicateNo < 0;
         Source.MatName->Next()) {
        QString filter =
            QStringLiteral("Name = ") + DBCommon::FilterLiteral(sourceName->AsString());
        const int32_t language = sourceLanguage->IsNull() ? -1 : sourceLanguage->AsInteger();
        if (language != -1)
            filter += QStringLiteral(" and ((LanguageNo = %1) or (LanguageNo = -1))").arg(language);
        TFilterScope own(MatName, filter, {foCaseInsensitive, foNoPartialCompare});
        MatName->First();
        if (!MatName->Eof()) {
            duplicate = sourceName->AsString();
            duplicateNo = MatName->FieldByName(QStringLiteral("MatNo"))->AsInteger();
        }
    }
    int32_t number = 0;
    if (duplicateNo >= 0) {
        const QString question = Rtl::Format(
            Rtl::Translate(QStringLiteral(
                "Das Material %s ist schon im Datenaustauschformat vorhanden. Ueberschreiben?")),
            {duplicate});
        if (YRKComCtrls::YRKMessageDlg(question, mtConfirmation, {mbOK, mbCancel}, 0) != mrOk)
            return;
        DeleteMaterialID(duplicateNo);
        number = duplicateNo;
    } else {
        number = GetMaxMatNo();
    }
    SetMaterial(Source.Material, Material, number);
    CopyMatNoData(Source.MatName, MatName, number);
    CopyMatNoData(Source.MatValueTab, MatValueTab, number);
    MatName->SetFiltered(false);
}

bool TDataModuleMatDB::DeleteMaterialID(int32_t MatId) {
    for (TClientDataSet* table : {static_cast<TClientDataSet*>(Material), MatName, MatValueTab}) {
        TFilterOff off(table);
        while (table->Locate(QStringLiteral("MatNo"), MatId))
            table->Delete();
    }
    return true;
}
