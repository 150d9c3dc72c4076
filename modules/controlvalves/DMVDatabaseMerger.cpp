/*
 * Merges the valves flagged "U" of the database in use into a newly released one. VDatabaseMerger
 * loads the release into the process's database and the data in use into its own fDMVDB, has the
 * exchange tables of DMValves filled from the latter, converts them into the release and saves the
 * result. The exchange tables are shared by the process, so a merge discards whatever they held.
 * Saving is the last step, reached after import and conversion have gone through.
 */
#include "modules/controlvalves/DMVDatabaseMerger.h"

#include "base/controls/YRKExtCtrlsDataSet.h"
#include "base/declarations/FQCaptions.h"
#include "base/rtl/DB.h"
#include "base/rtl/DBClient.h"
#include "base/rtl/Exceptions.h"
#include "base/rtl/ResourceString.h"
#include "core/database/DBSaveLog.h"
#include "core/database/DBScopes.h"
#include "core/database/dmValveDB.h"
#include "core/database/uCDSFuncs.h"
#include "core/database/uDBFuncs.h"
#include "modulebase/DatabaseMergeSupport.h"
#include "modules/controlvalves/DMValves.h"
#include "modules/controlvalves/uVDBConversion.h"

#include <QFile>

#include <algorithm>
#include <exception>

TDMVDatabaseMerger::TDMVDatabaseMerger(QObject* AOwner)
    : QObject(AOwner), fDMVDB(std::make_unique<TDataModuleVDB>()) {
    fDMVDB->SetDoNotCheck1003Format(true);
    TreeCDS = DatabaseMerge::NewSeriesTree(this);
}

TDMVDatabaseMerger::~TDMVDatabaseMerger() = default;

void TDMVDatabaseMerger::InitTreeCDS() {
    if (!fDMVDB) return;
    DatabaseMerge::FillSeriesTree(*TreeCDS, fDMVDB->FOVSeries, fDMVDB->FOVManufacturer);
}

// Hidden series carry a manufacturer id that is not positive, so the filter "ManufacturerID>0" of
// ReadSeriesFromDB passes them over in the export.
bool TDMVDatabaseMerger::ShortImportDialog() {
    return DatabaseMerge::HideSeriesWithoutUserRecords(fDMVDB->FOVBase, fDMVDB->FOVSeries);
}

void TDMVDatabaseMerger::ShortImportFromDMValves() {
    tVDBConversion conversion(nullptr);
    conversion.SetMergeModus(true);
    // No one watches a merge: no question, no dialog; what it decided is reported.
    conversion.SetUnattended(true);
    if (!DMValves::DataModuleValves()) DMValves::Create();
    TClientDataSet* series = DMValves::DataModuleValves()->ClientDataSetSeries;
    // The conversion moves the exchange cursor; the series to do are taken first.
    std::vector<std::pair<QString, QString>> todo;
    for (series->First(); !series->Eof(); series->Next())
        todo.emplace_back(series->FieldByName(QStringLiteral("ManufacturerName"))->AsString(),
                          series->FieldByName(QStringLiteral("Caption"))->AsString());
    for (const auto& [manufacturer, name] : todo)
        conversion.CreateSeries(manufacturer, name, true);
    fDecisions = conversion.Decisions();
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
    // The load can hand back another folder in sourcePath than the one asked for; a release from
    // elsewhere must not be merged, so this counts as a failed load.
    if (!db->LoadValveDatabase(sourcePath, true, false, tConvertFunction(), true) ||
        !DatabaseMerge::SameFolder(sourcePath, Source)) {
        aMessage = rsErrLoadSource(Source);
        return false;
    }

    // An empty destination selects the SQL server, here for loading and further down for saving.
    const bool sql = Destination.isEmpty();
    // Replaces the module of the constructor or of an earlier merge; pointers got from aDMVDB()
    // before this line end here.
    fDMVDB = std::make_unique<TDataModuleVDB>();
    fDMVDB->SetDoNotCheck1003Format(true);
    TDataModuleVDB& inUse = *fDMVDB;
    inUse.DBFuncs()->SetExplorerMode(true);
    // The program options never switch the SQL mode on; the merge asks the server itself.
    if (sql) inUse.DBFuncs()->SetDBInReach(inUse.DBFuncs()->ConnectToDB());
    inUse.DBFuncs()->SetDBMode(sql);
    // Gives the lock back on every way out, the early returns and exceptions included.
    const auto unlock = DBScopes::TOnExit([&] { inUse.Unlock(); });
    QString destinationPath = Destination;
    // A folder is read under its lock, which stays taken until the merged
    // tables are saved there; a fall-back to another folder is a failure.
    bool readOnly = false;
    if (!inUse.LoadValveDatabase(destinationPath, readOnly, true, false, tConvertFunction(), !sql,
                                 true) ||
        inUse.DBFuncs()->DBMode() != sql || (!sql && !DatabaseMerge::SameFolder(destinationPath, Destination)) ||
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
        // The exchange rows then carry the characteristic as polynomial coefficients instead of
        // sampled points, so the conversion gets the stored curve itself.
        daf.SetExpCharCoeffs(true);
        InitTreeCDS();
        const bool userValves = ShortImportDialog();
        // Both table updates come before the export, whose look-ups read the size and pressure
        // class names of inUse once at its start.
        TDataModuleVDB::ActualizeDNTable(*db, inUse);
        TDataModuleVDB::ActualizePNTable(*db, inUse);
        if (userValves) {
            // The automatic mode exports the valves flagged "U" and shows no cancel button; false
            // means that the export was stopped or aborted.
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
            // The log is copied after a successful save; if the copy fails, the merge reports
            // failure too.
            saved = db->SaveValveDatabase(path, true, false, false, false) &&
                    DBSaveLog::CopySaveLog(Source, Destination, db->GetSaveLogName());
        }
        if (!saved) {
            aMessage = rsErrSaveDest(Destination);
            return false;
        }
        if (aMessage.isEmpty()) aMessage = fDecisions.join(u'\r');
        return true;
    } catch (const std::exception& e) {
        aMessage =
            Rtl::Format(QStringLiteral("%s: %s"), {rsErrImportUser(), QString::fromUtf8(e.what())});
        return false;
    }
}
