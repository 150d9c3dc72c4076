#include "modules/controlvalves/DMVDatabaseMerger.h"

#include "base/controls/YRKExtCtrlsDataSet.h"
#include "base/declarations/FQCaptions.h"
#include "base/rtl/DB.h"
#include "base/rtl/DBClient.h"
#include "base/rtl/Exceptions.h"
#include "base/rtl/ResourceString.h"
#include "core/database/DBLayouts.h"
#include "core/database/DBSaveLog.h"
#include "core/database/DBScopes.h"
#include "core/database/dmValveDB.h"
#include "core/database/uCDSFuncs.h"
#include "core/database/uDBFuncs.h"
#include "modules/controlvalves/DMValves.h"
#include "modules/controlvalves/uVDBConversion.h"

#include <QFile>
#include <QFileInfo>
#include <QSet>

#include <algorithm>
#include <exception>

namespace {

constexpr DBLayouts::TFieldSpec cTreeFields[] = {{"SeriesID", ftInteger},
                                                 {"SeriesName", ftString, 30},
                                                 {"Parent", ftString, 30},
                                                 {"Import", ftBoolean},
                                                 {"IsSeries", ftInteger}};

// A loader that does not find the database in the folder asked for tries the
// folders of the options; merging with that one would be merging another.
bool SameFolder(const QString& Loaded, const QString& Asked) {
    const QString a = QFileInfo(Loaded).canonicalFilePath();
    return !a.isEmpty() && a == QFileInfo(Asked).canonicalFilePath();
}

} // namespace

TDMVDatabaseMerger::TDMVDatabaseMerger(QObject* AOwner)
    : QObject(AOwner), fDMVDB(std::make_unique<TDataModuleVDB>()) {
    fDMVDB->SetDoNotCheck1003Format(true);
    TreeCDS = DBLayouts::DeclaredTable(new TClientDataSet(this), "TreeCDS",
                                       DBLayouts::MakeFieldDefs(cTreeFields));
    if (!TreeCDS->Active()) TreeCDS->CreateDataSet();
}

TDMVDatabaseMerger::~TDMVDatabaseMerger() = default;

void TDMVDatabaseMerger::InitTreeCDS() {
    if (!fDMVDB) return;
    TClientDataSet& tree = *TreeCDS;
    tree.EmptyDataSet();
    TClientDataSet* series = fDMVDB->FOVSeries;
    TClientDataSet* makers = fDMVDB->FOVManufacturer;
    DBScopes::TFilterOff offSeries(series);
    DBScopes::TFilterOff offMakers(makers);
    const auto makerName = [&] {
        const QVariant found =
            makers->Lookup(QStringLiteral("ManufacturerID"),
                           series->FieldByName(QStringLiteral("ManufacturerID"))->Value(),
                           QStringLiteral("ManufacturerName"));
        return found.isValid() && !found.isNull() && !found.toString().isEmpty()
                   ? found.toString()
                   : QStringLiteral("Manufacturer");
    };
    int32_t largest = 1;
    for (series->First(); !series->Eof(); series->Next()) {
        const int32_t id = series->FieldByName(QStringLiteral("SeriesID"))->AsInteger();
        largest = std::max(largest, id);
        tree.Append();
        try {
            tree.FieldByName(QStringLiteral("SeriesID"))->SetAsInteger(id);
            tree.FieldByName(QStringLiteral("SeriesName"))
                ->SetAsString(series->FieldByName(QStringLiteral("SeriesName"))->AsString());
            tree.FieldByName(QStringLiteral("Parent"))->SetAsString(makerName());
            tree.FieldByName(QStringLiteral("Import"))->SetValue(false);
            tree.Post();
        } catch (const std::exception&) {
            tree.Cancel();
        }
    }
    for (series->First(); !series->Eof(); series->Next()) {
        const QString name = makerName();
        if (tree.Locate(QStringLiteral("SeriesName"), name)) continue;
        ++largest;
        tree.Append();
        tree.FieldByName(QStringLiteral("SeriesID"))->SetAsInteger(largest);
        tree.FieldByName(QStringLiteral("SeriesName"))->SetAsString(name);
        tree.FieldByName(QStringLiteral("Import"))->SetValue(false);
        tree.Post();
        while (tree.Locate(QStringLiteral("Parent"), name, {loCaseInsensitive})) {
            tree.Edit();
            tree.FieldByName(QStringLiteral("Parent"))->SetAsString(QString::number(largest));
            tree.Post();
        }
    }
}

bool TDMVDatabaseMerger::ShortImportDialog() {
    TClientDataSet* base = fDMVDB->FOVBase;
    TClientDataSet* series = fDMVDB->FOVSeries;
    base->SetFilter(QStringLiteral("Flag='U'"));
    base->SetFiltered(true);
    // Without user valves nothing is carried over: reading every series
    // would bring back series that the release left out on purpose.
    if (base->IsEmpty()) return false;
    DBScopes::TFilterOff off(series);
    TField* man = series->FieldByName(QStringLiteral("ManufacturerID"));
    for (series->First(); !series->Eof(); series->Next())
        if (!man->IsNull() && man->AsInteger() > 0) {
            series->Edit();
            man->SetAsInteger(-man->AsInteger());
            series->Post();
        }
    const QString oldIndex = base->IndexFieldNames();
    base->SetIndexFieldNames(QStringLiteral("SeriesID"));
    QSet<int32_t> seen;
    for (base->First(); !base->Eof(); base->Next()) {
        const int32_t id = base->FieldByName(QStringLiteral("SeriesID"))->AsInteger();
        if (seen.contains(id)) continue;
        seen.insert(id);
        if (series->Locate(QStringLiteral("SeriesID"), id) && !man->IsNull() &&
            man->AsInteger() < 0) {
            series->Edit();
            man->SetAsInteger(-man->AsInteger());
            series->Post();
        }
    }
    base->SetIndexFieldNames(oldIndex);
    return true;
}

void TDMVDatabaseMerger::ShortImportFromDMValves() {
    tVDBConversion conversion(nullptr);
    conversion.SetMergeModus(true);
    if (!DMValves::DataModuleValves()) DMValves::Create();
    TClientDataSet* series = DMValves::DataModuleValves()->ClientDataSetSeries;
    // The conversion moves the exchange cursor; the series to do are taken first.
    std::vector<std::pair<QString, QString>> todo;
    for (series->First(); !series->Eof(); series->Next())
        todo.emplace_back(series->FieldByName(QStringLiteral("ManufacturerName"))->AsString(),
                          series->FieldByName(QStringLiteral("Caption"))->AsString());
    for (const auto& [manufacturer, name] : todo)
        conversion.CreateSeries(manufacturer, name, true);
}

bool TDMVDatabaseMerger::VDatabaseMerger(const QString& Destination, const QString& Source,
                                         QString& aMessage) {
    using namespace FQCaptions;
    aMessage.clear();
    TDataModuleVDB* db = dmValveDB::DataModuleVDB();
    db->DBFuncs()->SetExplorerMode(true);
    db->CDSFuncs()->ProvidersOff(true);
    db->DBFuncs()->SetDBMode(false);
    QString sourcePath = Source;
    if (!db->LoadValveDatabase(sourcePath, true, false, tConvertFunction(), true) ||
        !SameFolder(sourcePath, Source)) {
        aMessage = rsErrLoadSource(Source);
        return false;
    }

    const bool sql = Destination.isEmpty();
    fDMVDB = std::make_unique<TDataModuleVDB>();
    fDMVDB->SetDoNotCheck1003Format(true);
    TDataModuleVDB& inUse = *fDMVDB;
    inUse.DBFuncs()->SetExplorerMode(true);
    // The program options never switch the SQL mode on; the merge asks the server itself.
    if (sql) inUse.DBFuncs()->SetDBInReach(inUse.DBFuncs()->ConnectToDB());
    inUse.DBFuncs()->SetDBMode(sql);
    const auto unlock = DBScopes::TOnExit([&] { inUse.Unlock(); });
    QString destinationPath = Destination;
    // A folder is read under its lock, which stays taken until the merged
    // tables are saved there; a fall-back to another folder is a failure.
    bool readOnly = false;
    if (!inUse.LoadValveDatabase(destinationPath, readOnly, true, false, tConvertFunction(), !sql,
                                 true) ||
        inUse.DBFuncs()->DBMode() != sql || (!sql && !SameFolder(destinationPath, Destination)) ||
        (!sql && readOnly)) {
        aMessage = rsErrLoadDest(Destination);
        return false;
    }

    DBScopes::THourglass hourglass;
    try {
        if (!DMValves::DataModuleValves()) DMValves::Create();
        TDataModuleValves& daf = *DMValves::DataModuleValves();
        daf.EmptyDAF();
        daf.ClientDataSetSeries->SetFiltered(false);
        daf.ClientDataSetValves->SetFiltered(false);
        daf.SetExpCharCoeffs(true);
        InitTreeCDS();
        const bool userValves = ShortImportDialog();
        TDataModuleVDB::ActualizeDNTable(*db, inUse);
        TDataModuleVDB::ActualizePNTable(*db, inUse);
        if (userValves) {
            if (!daf.ImportValveSeriesFromDB(&inUse, true)) {
                aMessage = rsErrImportUser();
                return false;
            }
            ShortImportFromDMValves();
        }
        bool saved = false;
        if (inUse.DBFuncs()->DBMode()) {
            QString log;
            saved = db->DBFuncs()->OverwriteSQLDB(log);
            aMessage = log;
        } else {
            QString path = Destination;
            saved = db->SaveValveDatabase(path, true, false, false, false) &&
                    DBSaveLog::CopySaveLog(Source, Destination, db->GetSaveLogName());
        }
        if (!saved) {
            aMessage = rsErrSaveDest(Destination);
            return false;
        }
        return true;
    } catch (const std::exception& e) {
        aMessage =
            Rtl::Format(QStringLiteral("%s: %s"), {rsErrImportUser(), QString::fromUtf8(e.what())});
        return false;
    }
}
