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
#include "modules/actuatedvalves/DMAVActuatorXls.h"

#include <QScopeGuard>

#include <algorithm>
#include <cstdlib>
#include <exception>
#include <vector>

namespace {

using DBLayouts::TFieldSpec;

constexpr TFieldSpec cTree[] = {{"SeriesID", ftInteger},
                                {"SeriesName", ftWideString, 30},
                                {"Parent", ftWideString, 30},
                                {"Import", ftBoolean},
                                {"IsSeries", ftInteger}};

TField* Fld(TDataSet* Table, const char* Name) {
    return Table->FieldByName(QLatin1String(Name));
}

} // namespace

TDMAVAmerge::TDMAVAmerge(QObject* AOwner)
    : QObject(AOwner), aDMAVADB(std::make_unique<TDataModuleAVActuator>()) {
    setObjectName(QStringLiteral("DMAVAmerge"));
    TreeCDS = DBLayouts::DeclaredTable(new TClientDataSet(this), "TreeCDS",
                                       DBLayouts::MakeFieldDefs(cTree));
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
    TClientDataSet* tree = TreeCDS;
    tree->SetFiltered(false);
    tree->EmptyDataSet();
    TClientDataSet series;
    series.CloneCursor(aDMAVADB->FAVActSeries, true);
    TClientDataSet makers;
    makers.CloneCursor(aDMAVADB->FAVActManufacturer, true);
    const auto makerOf = [&](int32_t Id) {
        return makers.Locate(QStringLiteral("ManufacturerID"), Id)
                   ? Fld(&makers, "ManufacturerName")->AsString()
                   : QStringLiteral("Manufacturer");
    };
    const auto append = [tree](const QVariant& Id, const QString& Name, const QString& Parent) {
        tree->Append();
        try {
            Fld(tree, "SeriesID")->SetValue(Id);
            Fld(tree, "SeriesName")->SetAsString(Name);
            if (!Parent.isNull()) Fld(tree, "Parent")->SetAsString(Parent);
            Fld(tree, "Import")->SetAsBoolean(false);
            tree->Post();
        } catch (const std::exception&) {
            tree->Cancel();
        }
    };
    int32_t highest = 1;
    for (series.First(); !series.Eof(); series.Next()) {
        const int32_t sid = Fld(&series, "SID")->AsInteger();
        append(sid, Fld(&series, "SeriesName")->AsString(),
               makerOf(Fld(&series, "MID")->AsInteger()));
        highest = std::max(highest, sid);
    }
    for (series.First(); !series.Eof(); series.Next()) {
        const QString maker = makerOf(Fld(&series, "MID")->AsInteger());
        if (tree->Locate(QStringLiteral("SeriesName"), maker)) continue;
        const int32_t id = ++highest;
        append(id, maker, QString());
        TClientDataSet rows;
        rows.CloneCursor(tree, true);
        for (rows.First(); !rows.Eof(); rows.Next()) {
            TField* parent = Fld(&rows, "Parent");
            if (parent->AsString().compare(maker, Qt::CaseInsensitive) != 0) continue;
            rows.Edit();
            try {
                parent->SetAsString(QString::number(id));
                rows.Post();
            } catch (const std::exception&) {
                rows.Cancel();
            }
        }
    }
}

void TDMAVAmerge::ShortImportDialog() {
    TClientDataSet users;
    users.CloneCursor(aDMAVADB->FAVActuator, true);
    users.SetIndexFieldNames(QStringLiteral("SID"));
    users.SetFilter(QStringLiteral("Flag='U'"));
    users.SetFiltered(true);
    if (users.RecordCount() == 0) return;
    TClientDataSet* series = aDMAVADB->FAVActSeries;
    DBScopes::TFilterOff off(series);
    const auto negate = [series] {
        TField* mid = Fld(series, "MID");
        series->Edit();
        mid->SetAsInteger(-mid->AsInteger());
        series->Post();
    };
    // Every series hidden ...
    for (series->First(); !series->Eof(); series->Next()) {
        const TField* mid = Fld(series, "MID");
        if (!mid->IsNull() && mid->AsInteger() > 0) negate();
    }
    // ... but those with user actuators.
    int32_t last = 0;
    bool first = true;
    for (users.First(); !users.Eof(); users.Next()) {
        const int32_t sid = Fld(&users, "SID")->AsInteger();
        if (!first && sid == last) continue;
        first = false;
        last = sid;
        if (series->Locate(QStringLiteral("SID"), sid) && Fld(series, "MID")->AsInteger() < 0)
            negate();
    }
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
