/*
 * User zeta values are carried from an installed resistance database into a newly loaded release,
 * which then overwrites the installed one. ResDatabaseMerger loads both under the write lock,
 * copies the flagged values into a plain list and hands them one by one to the release's
 * MergeResistance, together with the names of their group and type. Names are the bridge between
 * the databases, because the group and value numbers are used only to look things up on the
 * installed side. A value that cannot be carried becomes a note for the user and does not stop the
 * others.
 */
#include "modulebase/DMResMerge.h"

#include "base/declarations/FQCaptions.h"
#include "base/rtl/DB.h"
#include "base/rtl/DBClient.h"
#include "base/rtl/ResourceString.h"
#include "base/rtl/SyncObjs.h"
#include "base/rtl/Translate.h"
#include "core/database/cdsZeta.h"
#include "core/database/uCDSFuncs.h"
#include "core/database/uDBFuncs.h"
#include "modulebase/DatabaseMergeSupport.h"

#include <memory>
#include <vector>

using namespace DatabaseMerge;

namespace {

TField* Field(TClientDataSet* Table, const char* Name) {
    return Table->FieldByName(QString::fromLatin1(Name));
}

// Every name of the rows Filter shows, in table order, with its language.
TLanguageNames NamesOf(TClientDataSet* Table, const QString& Text, const char* NameField) {
    TLanguageNames names;
    Filter(Table, Text);
    for (Table->First(); !Table->Eof(); Table->Next())
        names.emplace_back(Field(Table, "LanguageId")->AsInteger(),
                           Field(Table, NameField)->AsString());
    Table->SetFiltered(false);
    return names;
}

// The release's links and name filters, put back however the merge ends.
class TReleaseViews {
public:
    // Takes down the link setting and the state of both name tables, so it must be created before
    // any of them is changed.
    explicit TReleaseViews(TDataModuleZeta* Release)
        : fRelease(Release), fLinks(Release->UseMasterSources()), fGroups(Release->ZgName),
          fTypes(Release->ZvName) {}
    ~TReleaseViews() {
        try {
            // An exception leaving a destructor would end the program, so a failure to restore the
            // links is swallowed here.
            fRelease->SetUseMasterSources(fLinks);
        } catch (const std::exception&) {
            // the links were valid before
        }
    }
    // A copy would put the same views back a second time, at a moment nobody expects.
    TReleaseViews(const TReleaseViews&) = delete;
    TReleaseViews& operator=(const TReleaseViews&) = delete;

private:
    TDataModuleZeta* fRelease;
    bool fLinks;
    // Put back after the links (members end after the destructor's body).
    TTableState fGroups;
    TTableState fTypes;
};

// One flagged value, detached from the table so that the merge does not depend on a cursor.
struct TUserValue {
    int32_t Group;
    int32_t Type;
    Extended Value;
    TDateTime Modified;
};

} // namespace

TDMResMerge::TDMResMerge(QObject* AOwner) : QObject(AOwner) {}

TDMResMerge::~TDMResMerge() = default;

// Runs in a fixed order: load the release, load the installed database under its lock, merge,
// save, unlock. The two load failures return early, before anything is merged or saved.
bool TDMResMerge::ResDatabaseMerger(const QString& Destination, const QString& Source,
                                    QString& aMessage) {
    using namespace FQCaptions;
    // Nobody reads or changes a zeta-value database while its users' values move.
    TSyncWriteLocker lock(cdsZeta::ThreadSyncZeta());
    TDataModuleZeta* release = cdsZeta::DataModuleZeta();
    release->DBFuncs()->SetExplorerMode(true);
    release->CDSFuncs()->ProvidersOff(true);
    // The release is read from its folder even when the destination is the SQL server.
    release->DBFuncs()->SetDBMode(false);
    // A copy of the path goes into the load and is compared with Source afterwards, so a database
    // found in another folder counts as a failed load.
    QString sourcePath = Source;
    bool readOnly = false;
    if (!LoadQuietly([&] {
            return release->LoadResistanceDatabase(sourcePath, readOnly, true, false, true);
        }) ||
        !SameFolder(sourcePath, Source)) {
        aMessage = rsErrLoadSource(Source);
        return false;
    }

    // An empty Destination selects the server. The mode is checked again after the load, so an
    // installed module that did not stay in the requested mode is refused.
    const bool sql = Destination.isEmpty();
    auto installed = std::make_unique<TDataModuleZeta>(nullptr);
    installed->DBFuncs()->SetExplorerMode(true);
    // The program options never switch the SQL mode on; the merge asks the server itself.
    if (sql) installed->DBFuncs()->SetDBInReach(installed->DBFuncs()->ConnectToDB());
    installed->DBFuncs()->SetDBMode(sql);
    // Shared by the failed load and the normal end; the unlock needs the module, so it comes
    // before the reset.
    const auto finish = [&] {
        installed->Unlock();
        installed.reset();
    };
    // Read under the folder's lock, held until the merged tables are saved.
    QString destinationPath = Destination;
    readOnly = false;
    if (!LoadQuietly([&] {
            return installed->LoadResistanceDatabase(destinationPath, readOnly, true, !sql, true);
        }) ||
        installed->DBFuncs()->DBMode() != sql ||
        (!sql && (!SameFolder(destinationPath, Destination) || readOnly))) {
        finish();
        aMessage = rsErrLoadDest(Destination);
        return false;
    }

    bool result = false;
    QStringList notes;
    try {
        {
            // The inner block ends before the save, so the release is written with its links and
            // name filters back in place.
            const TReleaseViews views(release);
            // On and off: the links end cleared whatever they were.
            for (TDataModuleZeta* m : {release, installed.get()}) {
                m->SetUseMasterSources(true);
                m->SetUseMasterSources(false);
            }
            // With links and filters off, the lookups below can reach the names of every group,
            // not just those of the current one.
            for (TClientDataSet* t :
                 {release->ZgName, release->ZvName, installed->ZgName, installed->ZvName})
                t->SetFiltered(false);

            TClientDataSet* values = installed->ZetaValue;
            values->SetFiltered(false);
            // The flag is read in any case: "u" is a user value as well.
            std::vector<TUserValue> users;
            // The values are read out completely before the first merge step; number, value and
            // date of change are all that is needed later.
            for (values->First(); !values->Eof(); values->Next())
                if (IsUserFlag(Field(values, "Flag")->Value()))
                    users.push_back({Field(values, "ZGroupId")->AsInteger(),
                                     Field(values, "ZvalueID")->AsInteger(),
                                     Field(values, "ZetaValue")->AsFloat(),
                                     Field(values, "Modified")->AsDateTime()});

            TClientDataSet* groups = installed->ZgName;
            TClientDataSet* types = installed->ZvName;
            for (const TUserValue& u : users) {
                // The type is looked up only when the group was found. When both succeed, the two
                // cursors stand on the English rows from which the names are read next.
                const bool named = groups->Locate(QStringLiteral("ZGroupID;LanguageID"),
                                                  QVariantList{u.Group, 3}) &&
                                   types->Locate(QStringLiteral("zGroupID;zValueID;LanguageID"),
                                                 QVariantList{u.Group, u.Type, 3});
                if (!named) {
                    // The release finds groups and values only by their English names.
                    notes << Rtl::Format(
                        Rtl::Translate(QStringLiteral(
                            "Der Benutzerwert %d/%d hat keinen englischen Namen und wurde nicht "
                            "uebernommen.")),
                        {u.Group, u.Type});
                    continue;
                }
                // Both English names must be read before NamesOf is called, since it filters the
                // same tables and moves their cursors away from the rows just found.
                const QString groupName = Field(groups, "ZetaGroupName")->AsString();
                const QString typeName = Field(types, "ZetaValueName")->AsString();
                const TLanguageNames groupNames =
                    NamesOf(groups, QStringLiteral("ZGroupID = %1").arg(u.Group), "ZetaGroupName");
                // A type number is searched together with its group. For group 12 and type 5 the
                // filter reads "(ZGroupID = 12) and (zValueID = 5)".
                const TLanguageNames typeNames = NamesOf(
                    types,
                    QStringLiteral("(ZGroupID = %1) and (zValueID = %2)").arg(u.Group).arg(u.Type),
                    "ZetaValueName");
                // The date of change travels with the value. A refusal is noted under the English
                // names, and the loop goes on.
                if (!release->MergeResistance(groupName, typeName, groupNames, typeNames, u.Value,
                                              false, u.Modified))
                    notes << Rtl::Format(
                        Rtl::Translate(QStringLiteral(
                            "Der Benutzerwert %s / %s konnte nicht uebernommen werden.")),
                        {groupName, typeName});
            }
        }

        bool saved = false;
        if (sql) {
            QString log;
            // The server's log becomes the message, but only a successful write keeps it; on
            // failure the general save error below takes its place.
            saved = release->DBFuncs()->OverwriteSQLDB(log);
            aMessage = log;
        } else {
            QString path = Destination;
            saved = release->SaveResistanceDatabase(path, true, false, false);
            // Starts the message empty, so that after a folder save it holds nothing but the notes
            // added below.
            if (saved) aMessage.clear();
        }
        // The notes on log files that were not copied join those on values left out, so the user
        // gets them together. None of them changes the result.
        if (saved && !sql) notes << CopySaveLogs(Source, Destination, {QStringLiteral("ZETA.SAV")});
        result = saved;
        if (!saved)
            aMessage = rsErrSaveDest(Destination);
        else
            AddLines(aMessage, notes);
    } catch (const std::exception& e) {
        result = false;
        aMessage = Rtl::Format(QStringLiteral("%s: %s"), {rsErrImportUser(), MessageOf(e)});
    }
    // Reached after success and after a caught error alike, so the folder does not stay locked.
    finish();
    return result;
}
