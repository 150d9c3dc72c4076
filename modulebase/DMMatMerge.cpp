/*
 * Merges the user's own materials from an installed material database into a release database and
 * saves the result over the installed one. MatDatabaseMerger loads the release from Source into
 * the module DMMatDB hands out and the installed data from Destination into a temporary module,
 * then passes each user-flagged material to MergeMaterial. That looks for a counterpart in the
 * release by name and by DIN number and adds, replaces or leaves out the material. The tables'
 * filters and current records carry state between these routines, so the order of calls matters.
 */
#include "modulebase/DMMatMerge.h"

#include "base/controls/YRKExtCtrlsDataSet.h"
#include "base/declarations/FQCaptions.h"
#include "base/rtl/DB.h"
#include "base/rtl/DBClient.h"
#include "base/rtl/DBCommon.h"
#include "base/rtl/ResourceString.h"
#include "base/rtl/SyncObjs.h"
#include "core/database/DMMatDB.h"
#include "modulebase/DatabaseMergeSupport.h"

#include <QScopedValueRollback>

#include <algorithm>
#include <memory>
#include <vector>

using namespace DatabaseMerge;

namespace {

const QString cMatNo = QStringLiteral("MatNo");

TField* Field(TClientDataSet* Table, const char* Name) {
    return Table->FieldByName(QString::fromLatin1(Name));
}

// Installed->Material must stand on the material to copy. CopyMatNoData is given only the new
// number, so the filters MergeMaterial set on the Installed name and value tables are what pick
// out the source rows. The Release filters are taken off first, since the name search leaves its
// own behind.
void AddMaterial(TDataModuleMatDB* Release, TDataModuleMatDB* Installed, int32_t NewNo) {
    Release->MatName->SetFiltered(false);
    Release->MatValueTab->SetFiltered(false);
    TDataModuleMatDB::SetMaterial(Installed->Material, Release->Material, NewNo);
    TDataModuleMatDB::CopyMatNoData(Installed->MatName, Release->MatName, NewNo);
    TDataModuleMatDB::CopyMatNoData(Installed->MatValueTab, Release->MatValueTab, NewNo);
}

} // namespace

TDMMatMerge::TDMMatMerge(QObject* AOwner) : QObject(AOwner) {}

TDMMatMerge::~TDMMatMerge() = default;

// Expects Installed->Material on the record of MatNo, because its DIN number, flag date and values
// are read from the current record.
void TDMMatMerge::MergeMaterial(TDataModuleMatDB* Release, TDataModuleMatDB* Installed,
                                int32_t MatNo) {
    const QString ofMaterial = QStringLiteral("MatNo=%1").arg(MatNo);
    Filter(Installed->MatName, ofMaterial);
    Filter(Installed->MatValueTab, ofMaterial);

    // By name: every name that finds something must find the same single material.
    int32_t byName = -1;
    TClientDataSet* names = Installed->MatName;
    TClientDataSet* releaseNames = Release->MatName;
    releaseNames->SetFilterOptions({foCaseInsensitive});
    for (names->First(); !names->Eof(); names->Next()) {
        // A name "Steel" in language 2 searches for STEEL in language 2 or -1; a name whose
        // language is null or -1 searches every language.
        QString text = QStringLiteral("Name=") +
                       DBCommon::FilterLiteral(Field(names, "Name")->AsString().toUpper());
        TField* language = Field(names, "LanguageNo");
        if (!language->IsNull() && language->AsInteger() != -1)
            text +=
                QStringLiteral(" and (LanguageNo=%1 or LanguageNo=-1)").arg(language->AsInteger());
        Filter(releaseNames, text);
        const int count = releaseNames->RecordCount();
        if (count == 0) continue;
        const int32_t found = Field(releaseNames, "MatNo")->AsInteger();
        // With names finding 12, 12 and then 15, byName goes back to -1 and the search stops,
        // leaving the decision to the DIN number.
        if (count > 1 || (byName >= 0 && found != byName)) {
            byName = -1;
            break;
        }
        byName = found;
    }
    releaseNames->SetFiltered(false);
    releaseNames->SetFilterOptions({});

    int32_t byDin = -1;
    const QString din = Field(Installed->Material, "DINNo")->AsString().trimmed();
    if (!din.isEmpty() &&
        Release->Material->LocateViaFilter(
            QStringLiteral("DinNo=") + DBCommon::FilterLiteral(din.toUpper()), true))
        byDin = Field(Release->Material, "MatNo")->AsInteger();

    // When both searches agree, say on 12, byName is dropped so that the test for two different
    // materials below does not take it as a conflict.
    if (byName == byDin && byName >= 0) byName = -1;
    if (byName < 0 && byDin < 0) {
        AddMaterial(Release, Installed, Release->GetMaxMatNo());
        return;
    }
    // Found as two different materials: which one the user meant is unknown.
    if (byName >= 0 && byDin >= 0) return;
    // Just one of the two is set here, so the larger is the match: max(-1, 12) gives 12.
    const int32_t match = std::max(byName, byDin);
    if (!Release->LocateByMatNo(match)) return;
    if (!UserRecordReplaces(Field(Release->Material, "Flag")->Value(),
                            Field(Release->Material, "Modified")->Value(),
                            Field(Installed->Material, "Modified")->Value()))
        return;
    // The user's material takes over the release's number, not its own. Deleting has to come
    // first, as the new rows carry the same number.
    Release->DeleteMaterialID(match);
    AddMaterial(Release, Installed, match);
}

bool TDMMatMerge::MatDatabaseMerger(const QString& Destination, const QString& Source,
                                    QString& aMessage) {
    using namespace FQCaptions;
    // Nobody reads or changes the material database while its users' records move.
    TSyncWriteLocker lock(DMMatDB::ThreadSyncMatDB());
    TDataModuleMatDB* release = DMMatDB::DataModuleMatDB();
    {
        // LoadOldDB is off only for this load; the rollback restores it at the end of the block,
        // also on an exception.
        const QScopedValueRollback<bool> noPipes(release->LoadOldDB, false);
        QString sourcePath = Source;
        bool readOnly = false;
        // The path is compared after the load, so data that came from another folder counts as a
        // failure.
        if (!LoadQuietly(
                [&] { return release->LoadDatabase(sourcePath, readOnly, true, false, true); }) ||
            !SameFolder(sourcePath, Source)) {
            aMessage = rsErrLoadSource(Source);
            return false;
        }
    }

    auto installed = std::make_unique<TDataModuleMatDB>(nullptr, false);
    // Every way out from here on has to call this, so that the folder's lock is released before
    // the module is freed.
    const auto finish = [&] {
        installed->Unlock();
        installed.reset();
    };
    // Read under the folder's lock, held until the merged tables are saved.
    QString destinationPath = Destination;
    bool readOnly = false;
    // A read-only result is refused too, since the merged tables are to be saved into this same
    // folder.
    if (Destination.isEmpty() || !LoadQuietly([&] {
            return installed->LoadDatabase(destinationPath, readOnly, true, true, true);
        }) ||
        !SameFolder(destinationPath, Destination) || readOnly) {
        finish();
        aMessage = rsErrLoadDest(Destination);
        return false;
    }

    bool result = false;
    try {
        {
            const TTableState releaseMaterial(release->Material);
            const TTableState releaseNames(release->MatName);
            const TTableState releaseValues(release->MatValueTab);
            release->Material->SetFiltered(false);
            // The next number follows the highest one.
            release->Material->SetIndexFieldNames(cMatNo);

            TClientDataSet* material = installed->Material;
            material->SetFiltered(false);
            // The flag is read in any case: "u" is a user record as well.
            std::vector<int32_t> users;
            // The numbers are collected before merging, so the walk through the table does not
            // depend on where the later steps leave its cursor.
            for (material->First(); !material->Eof(); material->Next())
                if (IsUserFlag(Field(material, "Flag")->Value()))
                    users.push_back(Field(material, "MatNo")->AsInteger());

            TMergeProgress progress(rsSynchronizeMatDB());
            for (size_t k = 0; k < users.size(); ++k) {
                if (!progress.Step(int(k + 1), int(users.size()))) break;
                // Puts the table on the record MergeMaterial reads from.
                if (!material->Locate(cMatNo, users[k])) continue;
                MergeMaterial(release, installed.get(), users[k]);
            }
        }

        QString path = Destination;
        bool saved = false;
        {
            const QScopedValueRollback<bool> noPipes(release->LoadOldDB, false);
            saved = release->SaveDatabase(path, true, false, false, false);
        }
        result = saved;
        if (!saved) {
            aMessage = rsErrSaveDest(Destination);
        } else {
            // A successful merge can return text as well, so the result and not an empty message
            // tells success.
            aMessage.clear();
            AddLines(aMessage, CopySaveLogs(Source, Destination,
                                            {QStringLiteral("MAT.SAV"), QStringLiteral("DN.SAV")}));
        }
    } catch (const std::exception& e) {
        result = false;
        aMessage = Rtl::Format(QStringLiteral("%s: %s"), {rsErrImportUser(), MessageOf(e)});
    }
    finish();
    return result;
}
