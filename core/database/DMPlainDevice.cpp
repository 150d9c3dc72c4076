#include "core/database/DMPlainDevice.h"

#include "base/declarations/BasicDecl.h"
#include "base/forms/YRKComCtrls.h"
#include "base/forms/YRKProcs.h"
#include "base/rtl/DBClient.h"
#include "base/rtl/ResourceString.h"
#include "base/rtl/Translate.h"
#include "core/database/CDS.h"
#include "core/database/DMFQ8Cds.h"

#include <QCursor>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QVariantList>

#include <algorithm>
#include <map>
#include <utility>
#include <vector>

namespace {

QString FileOf(const QString& Folder, const QString& Table) {
    return DBClient::TableFileName(Folder, Table + QStringLiteral(".CDS"));
}

bool SameText(const QString& A, const QString& B) {
    return A.compare(B, Qt::CaseInsensitive) == 0;
}

QString FolderOfFile(const QString& File) {
    return QDir::cleanPath(QFileInfo(File).absolutePath());
}

// How long a save waits for another program saving a shared table file.
constexpr int32_t cSharedFileLockMs = 5000;

// The rows of a table in their stored order, by the text of the key in the
// first field (a repeated key counted on, so that no row is lost).
struct TKeyedRows {
    std::vector<QString> Order;
    std::map<QString, QVariantList> Values;

    static TKeyedRows Of(TClientDataSet* Table) {
        TKeyedRows rows;
        TClientDataSet view;
        view.CloneCursor(Table, true);
        std::map<QString, int> seen;
        for (view.First(); !view.Eof(); view.Next()) {
            QVariantList values;
            for (int f = 0; f < view.FieldCount(); ++f)
                values << view.Fields(f)->Value();
            QString key = view.Fields(0)->AsString();
            if (const int n = seen[key]++; n > 0) key += u'#' + QString::number(n);
            rows.Order.push_back(key);
            rows.Values.emplace(key, std::move(values));
        }
        return rows;
    }
    void Put(const QString& Key, const QVariantList& Row) {
        if (!Values.count(Key)) Order.push_back(Key);
        Values[Key] = Row;
    }
    void Erase(const QString& Key) {
        if (Values.erase(Key) > 0) std::erase(Order, Key);
    }
};

} // namespace

struct TFQPlainDeviceDataModule::TMergeBase {
    QString Folder;
    TKeyedRows Rows;
};

TFQPlainDeviceDataModule::TFQPlainDeviceDataModule(TFQDatabaseDescription Description,
                                                   QString IncompleteText,
                                                   TMultiReadExclusiveWriteSynchronizer& Sync,
                                                   QObject* Owner)
    : TFQDataModule(std::move(Description), Sync, Owner),
      FIncompleteText(std::move(IncompleteText)) {}

TFQPlainDeviceDataModule::~TFQPlainDeviceDataModule() = default;

const QStringList& TFQPlainDeviceDataModule::GetCDSNames() {
    // Built once: the tables of a module never change.
    if (FNames.isEmpty())
        for (TClientDataSet* table : ClientDataSets())
            FNames.append(table->Name() + QStringLiteral(".CDS"));
    return FNames;
}

bool TFQPlainDeviceDataModule::LoadDatabaseCheckDef(QString& APath, bool& SwitchedToDefault,
                                                    bool NoOpenDialog) {
    bool readOnly = false;
    bool noDialog = true;
    return DoLoadDatabase(APath, readOnly, noDialog, SwitchedToDefault, false, NoOpenDialog);
}

bool TFQPlainDeviceDataModule::LoadDatabase(QString& APath, bool NoDialog, bool NoOpenDialog) {
    bool readOnly = false;
    return LoadDatabase(APath, readOnly, NoDialog, false, NoOpenDialog);
}

bool TFQPlainDeviceDataModule::LoadDatabase(QString& APath, bool& cdsReadOnly, bool NoDialog,
                                            bool WantLock, bool NoOpenDialog) {
    bool switched = false;
    return DoLoadDatabase(APath, cdsReadOnly, NoDialog, switched, WantLock, NoOpenDialog);
}

bool TFQPlainDeviceDataModule::DoLoadDatabase(QString& APath, bool& cdsReadOnly, bool& NoDialog,
                                              bool& SwitchedToDefault, bool WantLock,
                                              bool NoOpenDialog) {
    FLoadingStarted = false;
    return TFQDataModule::DoLoadDatabase(APath, cdsReadOnly, NoDialog, SwitchedToDefault, WantLock,
                                         NoOpenDialog);
}

bool TFQPlainDeviceDataModule::LoadTables(const QString& APath) {
    // Called with the folder chosen and the write lock held.
    FLoadingStarted = true;
    FImportPath = APath;
    return ReadTables(APath);
}

bool TFQPlainDeviceDataModule::ReadTables(const QString& APath) {
    for (TClientDataSet* table : ClientDataSets())
        if (ReadsTable(table) && !ReadTable(table, APath)) return false;
    return true;
}

bool TFQPlainDeviceDataModule::ReadsTable(const TClientDataSet*) const {
    return true;
}

bool TFQPlainDeviceDataModule::SharesTableFile(const TClientDataSet*) const {
    return false;
}

bool TFQPlainDeviceDataModule::MergesTableFile(const TClientDataSet*) const {
    return false;
}

bool TFQPlainDeviceDataModule::ReadTable(TClientDataSet* Table, const QString& APath) {
    return ReadTableFile(Table, FileOf(APath, Table->Name()));
}

bool TFQPlainDeviceDataModule::ReadTableFile(TClientDataSet* Table, const QString& file) {
    bool ok = QFileInfo::exists(file);
    if (ok) {
        Table->DisableControls();
        try {
            Table->LoadFromFile(file);
        } catch (...) {
            ok = false;
        }
        Table->EnableControls();
    }
    if (!ok) ShowIncompleteDatabase(file);
    if (ok && MergesTableFile(Table))
        FMergeBases[Table].reset(new TMergeBase{FolderOfFile(file), TKeyedRows::Of(Table)});
    return ok;
}

bool TFQPlainDeviceDataModule::ReadReleaseTables(const QString& APath,
                                                 const TReleaseTables& Tables) {
    const QString seriesFile = FileOf(APath, Tables.Series->Name());
    int count = -1;
    try {
        if (QFileInfo::exists(seriesFile))
            count = TClientDataSet::ReadFieldDefs(seriesFile).Count();
    } catch (...) {
    }
    if (count < 0) {
        ShowIncompleteDatabase(seriesFile);
        return false;
    }
    const bool release10 = count == Tables.Series10->FieldDefs().Count();
    TClientDataSet* oldSeries = release10 ? Tables.Series10 : Tables.Series1101;
    TClientDataSet* oldDevices = release10 ? Tables.Devices10 : Tables.Devices1101;
    if (!release10 && count != Tables.Series1101->FieldDefs().Count())
        return ReadTableFile(Tables.Series, seriesFile) && ReadTable(Tables.Devices, APath) &&
               ReadTable(Tables.FlCross, APath);

    bool ok = false;
    const QString devicesFile = FileOf(APath, Tables.Devices->Name());
    QString failed = seriesFile;
    QString reason;
    try {
        oldSeries->LoadFromFile(seriesFile);
        failed = devicesFile;
        oldDevices->LoadFromFile(devicesFile);
        failed = seriesFile;
        ok = TDataModuleFQ8CDS::TransferData(oldSeries, Tables.Series);
        if (ok) failed = devicesFile;
        ok = ok && TDataModuleFQ8CDS::TransferData(oldDevices, Tables.Devices);
        if (!ok) reason = FQDMInterface::TransferFailedText();
    } catch (const Exception& e) {
        reason = e.Message();
    } catch (const std::exception& e) {
        reason = QString::fromLocal8Bit(e.what());
    }
    // The layout tables are only a passage.
    for (TClientDataSet* old : {oldSeries, oldDevices}) {
        try {
            if (old->Active()) old->EmptyDataSet();
        } catch (...) {
        }
    }
    if (!ok) {
        // The user would otherwise see an empty database without a word.
        ShowIncompleteDatabase(failed, reason);
        return false;
    }
    if (!release10) return ReadTable(Tables.FlCross, APath);
    Tables.FlCross->EmptyDataSet();
    return true;
}

void TFQPlainDeviceDataModule::ShowIncompleteDatabase(const QString& FileName,
                                                      const QString& Reason) {
    YRKComCtrls::YRKMessageDlg(
        FQDMInterface::IncompleteDatabaseText(Rtl::Translate(FIncompleteText), FileName, Reason),
        mtError, {mbOK}, 0);
}

bool TFQPlainDeviceDataModule::SaveTables(const QString& APath) {
    std::vector<std::pair<TClientDataSet*, QString>> files;
    // The merged tables: the module's table and what is saved in its place.
    std::vector<std::pair<TClientDataSet*, std::unique_ptr<TClientDataSet>>> merged;
    std::vector<std::unique_ptr<YRKProcs::TFileLock>> locks;
    for (TClientDataSet* table : ClientDataSets()) {
        const QString file = FileOf(APath, table->Name());
        if (SharesTableFile(table) && QFileInfo::exists(file)) continue;
        if (!MergesTableFile(table)) {
            files.emplace_back(table, file);
            continue;
        }
        // Held until the file is replaced: no other database writes it meanwhile.
        locks.push_back(std::make_unique<YRKProcs::TFileLock>(file + QStringLiteral(".lock"),
                                                              cSharedFileLockMs));
        if (!locks.back()->Held()) {
            YRKComCtrls::YRKMessageDlg(
                BasicDecl::rsSaveError(GetDatabaseName()) + u'\r' +
                    Rtl::Format(Rtl::Translate(QStringLiteral(
                                    "%s wird gerade von einem anderen Programm gespeichert.")),
                                {file}),
                mtError, {mbOK}, 0);
            return false;
        }
        merged.emplace_back(table, MergedWithFile(table, file));
        files.emplace_back(merged.back().second.get(), file);
    }
    QString error;
    // A failed write is the save's result, not an exception through the caller.
    if (!FQDMInterface::SaveTablesTogether(files, error)) {
        YRKComCtrls::YRKMessageDlg(BasicDecl::rsSaveError(GetDatabaseName()) + u'\r' + error,
                                   mtError, {mbOK}, 0);
        return false;
    }
    for (auto& [table, saved] : merged) {
        table->MoveDataFrom(*saved);
        FMergeBases[table].reset(
            new TMergeBase{FolderOfFile(FileOf(APath, table->Name())), TKeyedRows::Of(table)});
    }
    return true;
}

std::unique_ptr<TClientDataSet> TFQPlainDeviceDataModule::MergedWithFile(TClientDataSet* Table,
                                                                         const QString& File) {
    TKeyedRows rows;
    if (QFileInfo::exists(File)) {
        try {
            TClientDataSet stored;
            stored.FieldDefs().Assign(Table->FieldDefs());
            stored.CreateDataSet();
            stored.LoadFromFile(File);
            rows = TKeyedRows::Of(&stored);
        } catch (...) {
            // A file that cannot be read holds nothing to keep: the table replaces it.
        }
    }
    const TKeyedRows own = TKeyedRows::Of(Table);
    const auto base = FMergeBases.find(Table);
    const TKeyedRows* known =
        base != FMergeBases.end() && base->second->Folder == FolderOfFile(File)
            ? &base->second->Rows
            : nullptr;
    if (known)
        for (const QString& key : known->Order)
            if (!own.Values.count(key)) rows.Erase(key);
    for (const QString& key : own.Order) {
        const QVariantList& row = own.Values.at(key);
        bool changed = true;
        if (known) {
            const auto before = known->Values.find(key);
            changed = before == known->Values.end() || before->second != row;
        }
        if (changed) rows.Put(key, row);
    }
    auto result = std::make_unique<TClientDataSet>();
    result->SetName(Table->Name());
    result->FieldDefs().Assign(Table->FieldDefs());
    result->CreateDataSet();
    for (const QString& key : rows.Order) {
        const QVariantList& row = rows.Values.at(key);
        result->Append();
        for (int f = 0; f < result->FieldCount() && f < row.size(); ++f)
            result->Fields(f)->SetValue(row[f]);
        result->Post();
    }
    return result;
}

void TFQPlainDeviceDataModule::MergeChangeLogs() {
    for (TClientDataSet* table : ClientDataSets())
        table->MergeChangeLog();
}

void TFQPlainDeviceDataModule::MergeChangeLog() {
    const bool cursor = qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr;
    if (cursor) QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    MergeChangeLogs();
    if (cursor) QGuiApplication::restoreOverrideCursor();
}

void TFQPlainDeviceDataModule::SetSeriesTables(TClientDataSet* Manufacturers,
                                               TClientDataSet* Series, const QString& SeriesKey,
                                               const QString& ManufacturerKey) {
    FManufacturers = Manufacturers;
    FSeries = Series;
    FSeriesKey = SeriesKey;
    FSeriesManufacturerKey = ManufacturerKey;
}

bool TFQPlainDeviceDataModule::ManufacturerAlreadyExists(const QString& AManufacturer) {
    if (!FManufacturers) return false;
    return FManufacturers->Locate(QStringLiteral("ManufacturerName"), AManufacturer,
                                  {loCaseInsensitive});
}

int32_t TFQPlainDeviceDataModule::SeriesAlreadyExists(int32_t ManID, const QString& ASeries) {
    if (!FSeries) return -1;
    // The number is compared exactly whatever the option: only texts fold case.
    if (!FSeries->Locate(FSeriesManufacturerKey + QStringLiteral(";SeriesName"),
                         QVariantList{ManID, ASeries}, {loCaseInsensitive}))
        return -1;
    return FSeries->FieldByName(FSeriesKey)->AsInteger();
}

int32_t TFQPlainDeviceDataModule::NextID(TClientDataSet* Table) {
    try {
        return CDS::MoveToLastRecord(*Table, Table->Fields(0)->FieldName());
    } catch (...) {
        return 1;
    }
}

void TFQPlainDeviceDataModule::DeleteRowsOf(TClientDataSet* Table, const QString& Field,
                                            const QVariant& Value) {
    const TFilterKept filter(Table);
    Table->SetFiltered(false);
    while (Table->Locate(Field, Value))
        Table->Delete();
}

void TFQPlainDeviceDataModule::DeleteDevice(TClientDataSet* Devices, const QString& Key, int32_t Id,
                                            std::initializer_list<TClientDataSet*> Details) {
    for (TClientDataSet* table : Details) {
        table->SetFiltered(false);
        DeleteRowsOf(table, Key, Id);
    }
    TField* key = Devices->FieldByName(Key);
    bool found = !Devices->IsEmpty() && !key->IsNull() && key->AsInteger() == Id;
    if (!found) found = Devices->Locate(Key, Id);
    if (!found) {
        Devices->SetFiltered(false);
        found = Devices->Locate(Key, Id);
    }
    if (found) Devices->Delete();
}

bool TFQPlainDeviceDataModule::LocateSeries(TClientDataSet* Series, const QString& Key,
                                            int32_t Id) {
    if (Series->Locate(Key, Id)) return true;
    Series->SetFiltered(false);
    return Series->Locate(Key, Id);
}

void TFQPlainDeviceDataModule::DeleteDevicesOfSeries(
    TClientDataSet* Devices, const QString& Key, const QString& SeriesKey, int32_t Id,
    std::initializer_list<TClientDataSet*> Details) {
    for (TClientDataSet* table : Details)
        table->SetFiltered(false);
    Devices->SetFiltered(false);
    Devices->SetFilter(SeriesKey + QStringLiteral("=") + QString::number(Id));
    Devices->SetFiltered(true);
    TField* key = Devices->FieldByName(Key);
    while (!Devices->IsEmpty()) {
        Devices->First();
        // The current row goes even without a number, so the loop always ends.
        if (!key->IsNull())
            for (TClientDataSet* table : Details)
                DeleteRowsOf(table, Key, key->AsInteger());
        Devices->Delete();
    }
}

void TFQPlainDeviceDataModule::ActualizeDNTable(TClientDataSet* Destination, TClientDataSet* Source,
                                                bool WithANSIOrig) {
    const QString dnName = QStringLiteral("DNName");
    const QString ansiName = QStringLiteral("ANSIDNName");
    const QString dnValue = QStringLiteral("DNValue");
    const QString ansiValue = QStringLiteral("ANSIDNValue");
    const QString ansiOrig = QStringLiteral("ANSIOrigDNValue");
    Destination->SetFiltered(false);
    Source->SetIndexFieldNames(QStringLiteral("NominalDiameterID"));
    TField* srcDNName = Source->FieldByName(dnName);
    TField* srcANSIName = Source->FieldByName(ansiName);
    TField* dstDNName = Destination->FieldByName(dnName);
    TField* dstANSIName = Destination->FieldByName(ansiName);
    std::vector<QString> steps{dnName, ansiName, dnValue};
    if (WithANSIOrig) steps.push_back(ansiOrig);
    steps.push_back(ansiValue);
    for (Source->First(); !Source->Eof(); Source->Next()) {
        bool found = false;
        for (const QString& field : steps) {
            const bool text = field == dnName || field == ansiName;
            const QVariant value = Source->FieldByName(field)->Value();
            // An empty name or a missing value names no size: a metric size
            // without an inch name would otherwise take the name of any
            // other such size, and the devices of the one would move to the
            // other.
            if (value.isNull() || (text && value.toString().isEmpty())) continue;
            found = Destination->Locate(field, value,
                                        text ? TLocateOptions{loCaseInsensitive} : TLocateOptions{});
            if (found) break;
        }
        if (!found) {
            const int32_t id = NextID(Destination);
            Destination->Append();
            Destination->FieldByName(QStringLiteral("NominalDiameterID"))->SetAsInteger(id);
            Destination->FieldByName(QStringLiteral("StandardID"))->SetAsInteger(3);
            QStringList copied{dnName, dnValue, ansiName, ansiValue};
            if (WithANSIOrig) copied << ansiOrig;
            for (const QString& field : copied)
                Destination->FieldByName(field)->SetValue(Source->FieldByName(field)->Value());
            Destination->Post();
        } else if (!SameText(dstDNName->AsString(), srcDNName->AsString()) ||
                   !SameText(dstANSIName->AsString(), srcANSIName->AsString())) {
            // The source's user records then match the destination by name.
            const QVariant name = dstDNName->Value();
            const QVariant ansi = dstANSIName->Value();
            Source->Edit();
            srcDNName->SetValue(name);
            srcANSIName->SetValue(ansi);
            Source->Post();
        }
    }
}
