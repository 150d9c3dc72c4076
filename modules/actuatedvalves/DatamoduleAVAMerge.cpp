#include "modules/actuatedvalves/DatamoduleAVAMerge.h"

#include "base/declarations/FQCaptions.h"
#include "base/rtl/DB.h"
#include "base/rtl/DBClient.h"
#include "base/rtl/Exceptions.h"
#include "base/rtl/ResourceString.h"
#include "core/database/DBLayouts.h"
#include "core/database/DBScopes.h"
#include "core/database/DMAVActuator.h"
#include "modulebase/DatabaseMergeSupport.h"
#include "modules/actuatedvalves/AVExchangeSupport.h"
#include "modules/actuatedvalves/DMAVActuatorXls.h"

#include <QScopeGuard>

#include <algorithm>
#include <cstdlib>
#include <exception>
#include <vector>

namespace {

TField* Fld(TDataSet* Table, const char* Name) {
    return AVExchange::Fld(Table, Name);
}

} // namespace

TDMAVAmerge::TDMAVAmerge(QObject* AOwner)
    : QObject(AOwner), aDMAVADB(std::make_unique<TDataModuleAVActuator>()) {
    setObjectName(QStringLiteral("DMAVAmerge"));
    TreeCDS = DBLayouts::DeclaredTable(new TClientDataSet(this), "TreeCDS",
                                       AVExchange::TreeLayout());
}

TDMAVAmerge::~TDMAVAmerge() = default;

bool TDMAVAmerge::AVADatabaseMerger(const QString& Destination, const QString& Source,
                                    QString& aMessage) {
    using namespace FQCaptions;
    aMessage.clear();
    TDataModuleAVActuator* db = DMAVActuator::DataModuleAVActuator();
    QString sourcePath = Source;
    // A loader that does not find the database where it was asked to looks
    // elsewhere; merging with that one would be merging another.
    if (!DatabaseMerge::LoadQuietly([&] { return db->LoadDatabase(sourcePath, true, false); }) ||
        !DatabaseMerge::SameFolder(sourcePath, Source)) {
        aMessage = rsErrLoadSource(Source);
        return false;
    }

    // The database in use is read under its lock, which stays taken until
    // the merged tables and the save log are in place: no other program
    // writes in between, and one that holds the lock already makes the
    // merge fail instead of losing its records.
    const auto unlock = qScopeGuard([this] { aDMAVADB->Unlock(); });
    QString destinationPath = Destination;
    bool readOnly = false;
    if (!DatabaseMerge::LoadQuietly([&] {
            return aDMAVADB->LoadDatabase(destinationPath, readOnly, true, true, false);
        }) ||
        readOnly || !DatabaseMerge::SameFolder(destinationPath, Destination)) {
        aMessage = rsErrLoadDest(Destination);
        return false;
    }

    try {
        TDataModuleAVActuatorXls* xls = DMAVActuatorXls::DataModuleAVActuatorXls();
        if (!xls) throw Exception(rsErrImportUser());
        xls->EmptyDAF();
        const DBScopes::THourglass hourglass;
        InitTreeCDS();
        ShortImportDialog();
        if (!xls->ImportValveSeriesFromDB(aDMAVADB.get(), true)) {
            aMessage = rsErrImportUser();
            return false;
        }
        ShortImportFromDMValves();
        QString path = Destination;
        if (!db->SaveDatabase(path, true, false, false, false) ||
            !FQDMInterface::CopySaveLog(Source, Destination, db->GetSaveLogName())) {
            aMessage = rsErrSaveDest(Destination);
            return false;
        }
        return true;
    } catch (const std::exception& e) {
        aMessage = Rtl::Format(QStringLiteral("%s: %s"),
                               {rsErrImportUser(), DatabaseMerge::MessageOf(e)});
        return false;
    }
}

void TDMAVAmerge::InitTreeCDS() {
    if (!aDMAVADB) return;
    AVExchange::FillSeriesTree(TreeCDS, aDMAVADB->FAVActSeries, aDMAVADB->FAVActManufacturer,
                               "SID", "MID");
}

void TDMAVAmerge::ShortImportDialog() {
    AVExchange::HideSeriesWithoutUserRecords(aDMAVADB->FAVActuator, "SID", aDMAVADB->FAVActSeries,
                                             "SID", "MID");
}

void TDMAVAmerge::ShortImportFromDMValves() {
    TDataModuleAVActuatorXls* xls = DMAVActuatorXls::DataModuleAVActuatorXls();
    xls->SetMergeModus(true);
    std::vector<std::pair<QString, QString>> series;
    {
        TClientDataSet view;
        view.CloneCursor(xls->DAFFAVActSeries, true);
        for (view.First(); !view.Eof(); view.Next())
            series.emplace_back(Fld(&view, "Manufacturer")->AsString(),
                                Fld(&view, "Caption")->AsString());
    }
    for (const auto& [manufacturer, caption] : series)
        xls->DAFSeriesToDB(manufacturer, caption, true);
}

namespace DatamoduleAVAMerge {

tDatabaseMergerFunction MergeFunction() {
    return [](const QString& Destination, const QString& Source, QString& aMessage) {
        TDMAVAmerge merge;
        return merge.AVADatabaseMerger(Destination, Source, aMessage);
    };
}

} // namespace DatamoduleAVAMerge
