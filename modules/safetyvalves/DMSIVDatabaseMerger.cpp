#include "modules/safetyvalves/DMSIVDatabaseMerger.h"

#include "base/controls/YRKExtCtrlsDataSet.h"
#include "base/declarations/FQCaptions.h"
#include "base/rtl/DB.h"
#include "base/rtl/DBClient.h"
#include "base/rtl/Exceptions.h"
#include "base/rtl/ResourceString.h"
#include "core/database/DBLayouts.h"
#include "core/database/DBSaveLog.h"
#include "core/database/DBScopes.h"
#include "core/database/DMSiVDB.h"
#include "core/database/dmValveDB.h"
#include "modulebase/DatabaseMergeSupport.h"
#include "modules/safetyvalves/DMSiV.h"
#include "modules/safetyvalves/SIVDBConversion.h"

#include <QSet>

#include <algorithm>
#include <exception>
#include <utility>
#include <vector>

namespace {

constexpr DBLayouts::TFieldSpec cTreeFields[] = {{"SeriesID", ftInteger},
                                                 {"SeriesName", ftString, 30},
                                                 {"Parent", ftString, 30},
                                                 {"Import", ftBoolean},
                                                 {"IsSeries", ftInteger}};

} // namespace

TDMSIVDatabaseMerger::TDMSIVDatabaseMerger(QObject* AOwner)
    : QObject(AOwner), fDMSIVDB(std::make_unique<TDataModuleSIVDB>()) {
    TreeCDS = DBLayouts::DeclaredTable(new TClientDataSet(this), "TreeCDS",
                                       DBLayouts::MakeFieldDefs(cTreeFields));
    if (!TreeCDS->Active()) TreeCDS->CreateDataSet();
}

TDMSIVDatabaseMerger::~TDMSIVDatabaseMerger() = default;

void TDMSIVDatabaseMerger::InitTreeCDS() {
    if (!fDMSIVDB) return;
    TClientDataSet& tree = *TreeCDS;
    tree.EmptyDataSet();
    TClientDataSet* series = fDMSIVDB->SIVSerie;
    TClientDataSet* makers = fDMSIVDB->SIVManufacturer;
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

bool TDMSIVDatabaseMerger::ShortImportDialog() {
    TClientDataSet* valves = fDMSIVDB->SIVValve;
    TClientDataSet* series = fDMSIVDB->SIVSerie;
    DatabaseMerge::Filter(valves, QStringLiteral("Flag='U'"));
    // Without user valves nothing is carried over: reading every series
    // would bring back series that the release left out on purpose.
    if (valves->IsEmpty()) return false;
    DBScopes::TFilterOff off(series);
    TField* man = series->FieldByName(QStringLiteral("ManufacturerID"));
    for (series->First(); !series->Eof(); series->Next())
        if (!man->IsNull() && man->AsInteger() > 0) {
            series->Edit();
            man->SetAsInteger(-man->AsInteger());
            series->Post();
        }
    const QString oldIndex = valves->IndexFieldNames();
    valves->SetIndexFieldNames(QStringLiteral("SeriesID"));
    QSet<int32_t> seen;
    TField* valveSeries = valves->FieldByName(QStringLiteral("SeriesID"));
    for (valves->First(); !valves->Eof(); valves->Next()) {
        if (valveSeries->IsNull()) continue;
        const int32_t id = valveSeries->AsInteger();
        if (seen.contains(id)) continue;
        seen.insert(id);
        if (series->Locate(QStringLiteral("SeriesID"), id) && !man->IsNull() &&
            man->AsInteger() < 0) {
            series->Edit();
            man->SetAsInteger(-man->AsInteger());
            series->Post();
        }
    }
    valves->SetIndexFieldNames(oldIndex);
    return true;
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
