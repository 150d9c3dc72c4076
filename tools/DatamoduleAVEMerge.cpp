#include "tools/DatamoduleAVEMerge.h"

#include "base/declarations/FQCaptions.h"
#include "base/rtl/DBClient.h"
#include "base/rtl/Exceptions.h"
#include "base/rtl/ResourceString.h"
#include "core/database/DBSaveLog.h"
#include "core/database/DBScopes.h"
#include "core/database/DMElAct.h"
#include "editors/ElActuatorDbEditor/DMEActuatorXls.h"
#include "modulebase/DatabaseMergeSupport.h"

#include <QStringList>

#include <exception>
#include <set>
#include <utility>
#include <vector>

TDMAVEmerge::TDMAVEmerge(QObject* AOwner)
    : QObject(AOwner), fDMAVEDB(std::make_unique<TDataModuleEActuator>()) {
    setObjectName(QStringLiteral("DMAVEmerge"));
}

TDMAVEmerge::~TDMAVEmerge() = default;

void TDMAVEmerge::MarkUserSeries() {
    TClientDataSet* actuators = fDMAVEDB->FAEActuator;
    TClientDataSet* series = fDMAVEDB->FAESeries;
    DatabaseMerge::Filter(actuators, QStringLiteral("Flag='U'"));
    series->SetFiltered(false);
    TField* man = series->FieldByName(QStringLiteral("MID"));
    // Only the numbers turned here are turned back: a series that was not
    // positive stays out. Editing a number may move the row in the table's
    // order, so the rows are found by their key.
    std::set<int32_t> excluded;
    for (series->First(); !series->Eof(); series->Next())
        if (!man->IsNull() && man->AsInteger() > 0)
            excluded.insert(series->FieldByName(QStringLiteral("SID"))->AsInteger());
    for (const int32_t id : excluded)
        if (series->Locate(QStringLiteral("SID"), id)) {
            series->Edit();
            man->SetAsInteger(-man->AsInteger());
            series->Post();
        }
    TClientDataSet users;
    users.CloneCursor(actuators, true);
    DatabaseMerge::Filter(&users, QStringLiteral("Flag='U'"));
    users.SetIndexFieldNames(QStringLiteral("SID"));
    TField* sid = users.FieldByName(QStringLiteral("SID"));
    for (users.First(); !users.Eof(); users.Next()) {
        if (sid->IsNull()) continue;
        const int32_t id = sid->AsInteger();
        if (excluded.erase(id) == 0) continue;
        if (series->Locate(QStringLiteral("SID"), id)) {
            series->Edit();
            man->SetAsInteger(-man->AsInteger());
            series->Post();
        }
    }
}

bool TDMAVEmerge::AVEDatabaseMerger(const QString& Destination, const QString& Source,
                                    QString& aMessage) {
    using namespace FQCaptions;
    aMessage.clear();
    TDataModuleEActuator* db = DMElAct::DataModuleEActuator();
    QString sourcePath = Source;
    // A loader that does not find the database where it was asked to looks
    // elsewhere; merging with that one would be merging another.
    if (!DatabaseMerge::LoadQuietly([&] { return db->LoadDatabase(sourcePath, true, false); }) ||
        !DatabaseMerge::SameFolder(sourcePath, Source)) {
        aMessage = rsErrLoadSource(Source);
        return false;
    }

    // The user's folder is read under its lock, which stays taken until the
    // merged release and its save log are in place: no other program writes
    // in between, and one that holds the lock already fails the merge.
    TDataModuleEActuator& inUse = *fDMAVEDB;
    const DBScopes::TOnExit unlock([&inUse] { inUse.Unlock(); });
    QString destinationPath = Destination;
    bool readOnly = false;
    if (!DatabaseMerge::LoadQuietly(
            [&] { return inUse.LoadDatabase(destinationPath, readOnly, true, true, false); }) ||
        readOnly || !DatabaseMerge::SameFolder(destinationPath, Destination)) {
        aMessage = rsErrLoadDest(Destination);
        return false;
    }

    TDataModuleEActuatorXls& xls = *DMEActuatorXls::DataModuleEActuatorXls();
    // The exchange data write their findings into a list of the merge's
    // own and ask nothing; the program's settings come back afterwards.
    QStringList protocol;
    QStringList* const previousLog = xls.LogStringList();
    const bool previousUnattended = xls.Unattended();
    xls.SetLogStringList(&protocol);
    xls.SetUnattended(true);
    const DBScopes::TOnExit restore([&] {
        xls.SetLogStringList(previousLog);
        xls.SetUnattended(previousUnattended);
    });
    try {
        const DBScopes::THourglass hourglass;
        xls.EmptyDAF();
        MarkUserSeries();
        if (!xls.ImportValveSeriesFromDB(&inUse, true)) {
            aMessage = rsErrImportUser();
            return false;
        }
        xls.SetMergeModus(true);
        // The conversion moves the exchange cursor; the series are taken first.
        std::vector<std::pair<QString, QString>> todo;
        {
            TClientDataSet view;
            view.CloneCursor(xls.DAFFAESeries, true);
            for (view.First(); !view.Eof(); view.Next())
                todo.emplace_back(view.FieldByName(QStringLiteral("Manufacturer"))->AsString(),
                                  view.FieldByName(QStringLiteral("Caption"))->AsString());
        }
        for (const auto& [manufacturer, caption] : todo)
            xls.DAFSeriesToDB(manufacturer, caption, true);
        // A user actuator that could not be converted would be lost with the
        // save: nothing is saved then.
        if (!xls.ActuatorErrors().isEmpty()) {
            aMessage = rsErrImportUser() + u'\r' + xls.ActuatorErrors().join(u'\r');
            return false;
        }
        QString path = destinationPath;
        bool saved = false;
        try {
            saved = db->SaveDatabase(path, true, false, false, false);
        } catch (const std::exception&) {
            saved = false;
        }
        if (saved && BeforeSaveLogCopy) BeforeSaveLogCopy();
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
