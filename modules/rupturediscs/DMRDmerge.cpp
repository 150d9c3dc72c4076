#include "modules/rupturediscs/DMRDmerge.h"

#include "base/declarations/FQCaptions.h"
#include "base/rtl/DB.h"
#include "base/rtl/DBClient.h"
#include "base/rtl/Exceptions.h"
#include "base/rtl/ResourceString.h"
#include "core/database/DBSaveLog.h"
#include "core/database/DBScopes.h"
#include "core/database/DMRuptureDiscsDB.h"
#include "core/database/dmValveDB.h"
#include "modulebase/DatabaseMergeSupport.h"
#include "modules/rupturediscs/DMRuptureDiscsXls.h"

#include <algorithm>
#include <exception>
#include <utility>
#include <vector>

namespace {

} // namespace

TDMRDmerge::TDMRDmerge(QObject* AOwner)
    : QObject(AOwner), fDMRDDB(std::make_unique<TDataModuleRuptureDiscsDB>()) {
    TreeCDS = DatabaseMerge::NewSeriesTree(this);
}

TDMRDmerge::~TDMRDmerge() = default;

void TDMRDmerge::InitTreeCDS() {
    if (!fDMRDDB) return;
    DatabaseMerge::FillSeriesTree(*TreeCDS, fDMRDDB->RDSeries, fDMRDDB->RDManufacturer);
}

bool TDMRDmerge::ShortImportDialog() {
    return DatabaseMerge::HideSeriesWithoutUserRecords(fDMRDDB->RDRuptureDiscs, fDMRDDB->RDSeries);
}

int32_t TDMRDmerge::ShortImportFromDMValves() {
    if (!DMRuptureDiscsXls::DataModuleRuptureDiscsXls()) DMRuptureDiscsXls::Create();
    TDataModuleRuptureDiscsXls& daf = *DMRuptureDiscsXls::DataModuleRuptureDiscsXls();
    // Merge mode stays on afterwards; unattended only for this run.
    daf.SetMergeModus(true);
    daf.SetUnattended(true);
    const DBScopes::TOnExit attended([&daf] { daf.SetUnattended(false); });
    TClientDataSet* series = daf.DAFRDSeries;
    // The conversion moves the exchange cursor; the series to do are taken first.
    std::vector<std::pair<QString, QString>> todo;
    for (series->First(); !series->Eof(); series->Next())
        todo.emplace_back(series->FieldByName(QStringLiteral("Manufacturer"))->AsString(),
                          series->FieldByName(QStringLiteral("Caption"))->AsString());
    int32_t failed = 0;
    for (const auto& [manufacturer, name] : todo) {
        try {
            daf.DAFSeriesToDB(manufacturer, name, true);
            if (daf.Canceled()) ++failed;
        } catch (const EConversion&) {
            ++failed;
        }
    }
    return failed;
}

bool TDMRDmerge::RDDatabaseMerger(const QString& Destination, const QString& Source,
                                  QString& aMessage) {
    using namespace FQCaptions;
    aMessage.clear();
    TDataModuleRuptureDiscsDB* db = DMRuptureDiscsDB::DataModuleRuptureDiscsDB();
    QString sourcePath = Source;
    bool sourceReadOnly = false;
    if (!DatabaseMerge::LoadQuietly(
            [&] { return db->LoadDatabase(sourcePath, sourceReadOnly, true, false, true); }) ||
        !DatabaseMerge::SameFolder(sourcePath, Source)) {
        aMessage = rsErrLoadSource(Source);
        return false;
    }

    TDataModuleRuptureDiscsDB& inUse = *fDMRDDB;
    const DBScopes::TOnExit unlock([&] { inUse.Unlock(); });
    QString destinationPath = Destination;
    // The folder is read under its lock, which stays taken until the merged
    // release is saved there; a fall-back to another folder is a failure.
    bool readOnly = false;
    if (!DatabaseMerge::LoadQuietly(
            [&] { return inUse.LoadDatabase(destinationPath, readOnly, true, true, true); }) ||
        !DatabaseMerge::SameFolder(destinationPath, Destination) || readOnly) {
        aMessage = rsErrLoadDest(Destination);
        return false;
    }

    DBScopes::THourglass hourglass;
    try {
        if (!DMRuptureDiscsXls::DataModuleRuptureDiscsXls()) DMRuptureDiscsXls::Create();
        TDataModuleRuptureDiscsXls& daf = *DMRuptureDiscsXls::DataModuleRuptureDiscsXls();
        daf.EmptyDAF();
        InitTreeCDS();
        const bool userDiscs = ShortImportDialog();
        TDataModuleRuptureDiscsDB::ActualizeDNTable(db, &inUse);
        TDataModuleRuptureDiscsDB::ActualizeMatTable(db, &inUse);
        if (userDiscs) {
            // A user disc left out or a series not written is a user record
            // lost: nothing is saved then.
            if (!daf.ImportValveSeriesFromDB(&inUse, true) || daf.RefusedRows() > 0 ||
                ShortImportFromDMValves() > 0) {
                aMessage = rsErrImportUser();
                return false;
            }
        }
        if (BeforeSave) BeforeSave();
        QString path = destinationPath;
        bool saved = false;
        try {
            saved = db->SaveDatabase(path, true, false, false, false);
        } catch (const std::exception&) {
            saved = false;
        }
        if (!saved || !DBSaveLog::CopySaveLog(sourcePath, destinationPath, db->GetSaveLogName())) {
            aMessage = rsErrSaveDest(Destination);
            return false;
        }
        return true;
    } catch (const std::exception& e) {
        aMessage =
            Rtl::Format(QStringLiteral("%s: %s"), {rsErrImportUser(), DatabaseMerge::MessageOf(e)});
        return false;
    }
}
