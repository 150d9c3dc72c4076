#include "modules/actuatedvalves/DatamoduleAVVMerge.h"

#include "base/declarations/FQCaptions.h"
#include "base/rtl/DBClient.h"
#include "base/rtl/Exceptions.h"
#include "core/database/DBLayouts.h"
#include "core/database/DMActValve.h"
#include "modules/actuatedvalves/AVExchangeSupport.h"
#include "modules/actuatedvalves/DMAVValveXls.h"

#include <utility>
#include <vector>

using AVExchange::Fld;

TDMAVVmerge::TDMAVVmerge(QObject* AOwner)
    : QObject(AOwner), aDMAVVDB(std::make_unique<TDataModuleActValve>()) {
    setObjectName(QStringLiteral("DMAVVmerge"));
    TreeCDS =
        DBLayouts::DeclaredTable(new TClientDataSet(this), "TreeCDS", AVExchange::TreeLayout());
}

TDMAVVmerge::~TDMAVVmerge() = default;

bool TDMAVVmerge::AVVDatabaseMerger(const QString& Destination, const QString& Source,
                                    QString& aMessage) {
    return AVExchange::MergeIntoRelease(
        *DMActValve::DataModuleActValve(), *aDMAVVDB, Destination, Source, aMessage, [this] {
            TDataModuleAVValveXls* xls = DMAVValveXls::DataModuleAVValveXls();
            if (!xls) throw Exception(FQCaptions::rsErrImportUser());
            xls->EmptyDAF();
            InitTreeCDS();
            ShortImportDialog();
            // The release takes the user's sizes and classes it lacks.
            TDataModuleActValve* release = DMActValve::DataModuleActValve();
            TDataModuleActValve::ActualizeDNTable(release, aDMAVVDB.get());
            TDataModuleActValve::ActualizePNTable(release, aDMAVVDB.get());
            if (!xls->ImportValveSeriesFromDB(aDMAVVDB.get(), true)) return false;
            ShortImportFromDMValves();
            return true;
        });
}

void TDMAVVmerge::InitTreeCDS() {
    if (!aDMAVVDB) return;
    AVExchange::FillSeriesTree(TreeCDS, aDMAVVDB->FAVVSeries, aDMAVVDB->FAVVManufacturer,
                               "SeriesID", "ManufacturerID");
}

void TDMAVVmerge::ShortImportDialog() {
    AVExchange::HideSeriesWithoutUserRecords(aDMAVVDB->FAVValve, "VSID", aDMAVVDB->FAVVSeries,
                                             "SeriesID", "ManufacturerID");
}

void TDMAVVmerge::ShortImportFromDMValves() {
    TDataModuleAVValveXls* xls = DMAVValveXls::DataModuleAVValveXls();
    xls->SetMergeModus(true);
    std::vector<std::pair<QString, QString>> series;
    {
        TClientDataSet view;
        view.CloneCursor(xls->DAFFAVVSeries, true);
        for (view.First(); !view.Eof(); view.Next())
            series.emplace_back(Fld(&view, "Manufacturer")->AsString(),
                                Fld(&view, "Caption")->AsString());
    }
    for (const auto& [manufacturer, caption] : series)
        xls->DAFSeriesToDB(manufacturer, caption, true);
}

namespace DatamoduleAVVMerge {

tDatabaseMergerFunction MergeFunction() {
    return [](const QString& Destination, const QString& Source, QString& aMessage) {
        TDMAVVmerge merge;
        return merge.AVVDatabaseMerger(Destination, Source, aMessage);
    };
}

} // namespace DatamoduleAVVMerge
