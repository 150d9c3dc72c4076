#include "modules/safetyvalves/DMSIVDatabaseMerger.h"

#include "base/controls/YRKExtCtrlsDataSet.h"
#include "base/declarations/FQCaptions.h"
#include "base/rtl/DB.h"
#include "base/rtl/DBClient.h"
#include "base/rtl/Exceptions.h"
#include "base/rtl/ResourceString.h"
#include "core/database/DBSaveLog.h"
#include "core/database/DBScopes.h"
#include "core/database/DMSiVDB.h"
#include "core/database/dmValveDB.h"
#include "modulebase/DatabaseMergeSupport.h"
#include "modules/safetyvalves/DMSiV.h"
#include "modules/safetyvalves/SIVDBConversion.h"

#include <algorithm>
#include <exception>
#include <utility>
#include <vector>

namespace {

} // namespace

TDMSIVDatabaseMerger::TDMSIVDatabaseMerger(QObject* AOwner)
    : QObject(AOwner), fDMSIVDB(std::make_unique<TDataModuleSIVDB>()) {
    TreeCDS = DatabaseMerge::NewSeriesTree(this);
}

TDMSIVDatabaseMerger::~TDMSIVDatabaseMerger() = default;

void TDMSIVDatabaseMerger::InitTreeCDS() {
    if (!fDMSIVDB) return;
    DatabaseMerge::FillSeriesTree(*TreeCDS, fDMSIVDB->SIVSerie, fDMSIVDB->SIVManufacturer);
}

bool TDMSIVDatabaseMerger::ShortImportDialog() {
    return DatabaseMerge::HideSeriesWithoutUserRecords(fDMSIVDB->SIVValve, fDMSIVDB->SIVSerie);
}

int32_t TDMSIVDatabaseMerger::ShortImportFromDMValves() {
    tSIVDBConversion conversion(nullptr);
    conversion.SetMergeModus(true);
    conversion.SetUnattended(true);
    if (!DMSiV::DataModuleSiV()) DMSiV::Create();
    TClientDataSet* series = DMSiV::DataModuleSiV()->CDSSeries;
    // The conversion moves the exchange cursor; the series to do are taken first.
    std::vector<std::pair<QString, QString>> todo;
    for (series->First(); !series->Eof(); series->Next())
        todo.emplace_back(series->FieldByName(QStringLiteral("ManufacturerName"))->AsString(),
                          series->FieldByName(QStringLiteral("SeriesName"))->AsString());
    int32_t failed = 0;
    for (const auto& [manufacturer, name] : todo) {
        try {
            conversion.CreateSeries(manufacturer, name, true);
            if (conversion.Canceled()) ++failed;
        } catch (const EConversion&) {
            ++failed;
        }
    }
    return failed;
}

bool TDMSIVDatabaseMerger::SIVDatabaseMerger(const QString& Destination, const QString& Source,
                                             QString& aMessage) {
    using namespace FQCaptions;
    aMessage.clear();
    TDataModuleSIVDB* db = DMSiVDB::DataModuleSIVDB();
    QString sourcePath = Source;
    bool sourceReadOnly = false;
    if (!DatabaseMerge::LoadQuietly([&] {
            return db->LoadValveDatabase(sourcePath, sourceReadOnly, true, false, false, true);
        }) ||
        !DatabaseMerge::SameFolder(sourcePath, Source)) {
        aMessage = rsErrLoadSource(Source);
        return false;
    }

    TDataModuleSIVDB& inUse = *fDMSIVDB;
    const DBScopes::TOnExit unlock([&] { inUse.Unlock(); });
    QString destinationPath = Destination;
    // The folder is read under its lock, which stays taken until the merged
    // release is saved there; a fall-back to another folder is a failure.
    bool readOnly = false;
    if (!DatabaseMerge::LoadQuietly([&] {
            return inUse.LoadValveDatabase(destinationPath, readOnly, true, true, true, true);
        }) ||
        !DatabaseMerge::SameFolder(destinationPath, Destination) || readOnly) {
        aMessage = rsErrLoadDest(Destination);
        return false;
    }

    DBScopes::THourglass hourglass;
    try {
        if (!DMSiV::DataModuleSiV()) DMSiV::Create();
        TDataModuleSiV& daf = *DMSiV::DataModuleSiV();
        daf.EmptyDAF();
        daf.Unfilter();
        InitTreeCDS();
        const bool userValves = ShortImportDialog();
        TDataModuleSIVDB::ActualizeDNTable(*db, inUse);
        TDataModuleSIVDB::ActualizePNTable(*db, inUse);
        TDataModuleSIVDB::ActualizeMatTable(*db, inUse);
        if (userValves) {
            // A user valve left out or a series not written is a user
            // record lost: nothing is saved then.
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
            saved = db->SaveValveDatabase(path, true, false, false);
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
