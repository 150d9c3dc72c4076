#include "modules/actuatedvalves/DatamoduleAVAMerge.h"

#include "base/declarations/FQCaptions.h"
#include "base/rtl/DBClient.h"
#include "base/rtl/Exceptions.h"
#include "core/database/DBLayouts.h"
#include "core/database/DMAVActuator.h"
#include "modules/actuatedvalves/AVExchangeSupport.h"
#include "modules/actuatedvalves/DMAVActuatorXls.h"

#include <utility>
#include <vector>

using AVExchange::Fld;

TDMAVAmerge::TDMAVAmerge(QObject* AOwner)
    : QObject(AOwner), aDMAVADB(std::make_unique<TDataModuleAVActuator>()) {
    setObjectName(QStringLiteral("DMAVAmerge"));
    TreeCDS =
        DBLayouts::DeclaredTable(new TClientDataSet(this), "TreeCDS", AVExchange::TreeLayout());
}

TDMAVAmerge::~TDMAVAmerge() = default;

bool TDMAVAmerge::AVADatabaseMerger(const QString& Destination, const QString& Source,
                                    QString& aMessage) {
    return AVExchange::MergeIntoRelease(
        *DMAVActuator::DataModuleAVActuator(), *aDMAVADB, Destination, Source, aMessage, [this] {
            TDataModuleAVActuatorXls* xls = DMAVActuatorXls::DataModuleAVActuatorXls();
            if (!xls) throw Exception(FQCaptions::rsErrImportUser());
            xls->EmptyDAF();
            InitTreeCDS();
            ShortImportDialog();
            if (!xls->ImportValveSeriesFromDB(aDMAVADB.get(), true)) return false;
            ShortImportFromDMValves();
            return true;
        });
}

void TDMAVAmerge::InitTreeCDS() {
    if (!aDMAVADB) return;
    AVExchange::FillSeriesTree(TreeCDS, aDMAVADB->FAVActSeries, aDMAVADB->FAVActManufacturer, "SID",
                               "MID");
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
