/*
 * User substances are moved from an installed substance database into a newly loaded release,
 * which is then written over the installed one. PRODatabaseMerger loads both sides, collects the
 * flagged substances and passes each to MergeSubstance. That method looks for a counterpart and
 * either lets AddSubstance copy the substance under a new number or lets CompleteSubstance fill
 * the gaps on both sides and perhaps replace the release record. These methods share the cursors
 * and filters of the two modules: each relies on the tables standing where its caller left them.
 * The installed module is only a working copy and is discarded at the end.
 */
#include "modulebase/DMProMerge.h"

#include "base/controls/YRKExtCtrlsDataSet.h"
#include "base/declarations/FQCaptions.h"
#include "base/rtl/DB.h"
#include "base/rtl/DBClient.h"
#include "base/rtl/ResourceString.h"
#include "base/rtl/SyncObjs.h"
#include "core/database/uCDSFuncs.h"
#include "core/database/uDBFuncs.h"
#include "core/substances/CDSSubstances.h"
#include "modulebase/DatabaseMergeSupport.h"

#include <cmath>
#include <memory>
#include <vector>

using namespace DatabaseMerge;

namespace {

const QString cId = QStringLiteral("SubstancesID");

QString OfSubstance(int32_t Id) {
    return QStringLiteral("SubstancesID=%1").arg(Id);
}

TField* Field(TClientDataSet* Table, const char* Name) {
    return Table->FieldByName(QString::fromLatin1(Name));
}

// Compares the molar masses of the two current records, allowing half a percent either way. For a
// user value of 100, a release value of 100.5 gives 1.005 and fits, while 100.6 gives 1.006 and
// does not. A missing or null mass on either side cannot contradict the match and counts as
// fitting.
bool MolarMassesFit(TClientDataSet* Release, TClientDataSet* Installed) {
    TField* r = Release->FindField(QStringLiteral("M"));
    TField* i = Installed->FindField(QStringLiteral("M"));
    if (!r || !i || r->IsNull() || i->IsNull()) return true;
    const double user = i->AsFloat();
    // A user mass of zero is treated as not entered, which also keeps the division below defined.
    if (user == 0) return true;
    const double ratio = r->AsFloat() / user;
    // Inclusive limits; the margin only absorbs the rounding of the division.
    constexpr double eps = 1e-12;
    return ratio >= 0.995 - eps && ratio <= 1.005 + eps;
}

// Copies into To's null fields the values of From's fields of the same name.
// The user flag stays: a release record without one must not turn into a
// user record that the user's copy may then replace.
void FillNullFields(TClientDataSet* From, TClientDataSet* To) {
    bool editing = false;
    try {
        // Field 0 is left out because it holds the record's own number, which differs between the
        // two databases.
        for (int n = 1; n < To->FieldCount(); ++n) {
            TField* target = To->Fields(n);
            if (!target->IsNull() ||
                target->FieldName().compare(QStringLiteral("Collector"), Qt::CaseInsensitive) == 0)
                continue;
            TField* source = From->FindField(target->FieldName());
            if (!source || source->IsNull()) continue;
            // Edit is called only when the first value to fill turns up, so a record without gaps
            // is neither edited nor posted.
            if (!editing) {
                To->Edit();
                editing = true;
            }
            target->SetValue(source->Value());
        }
        if (editing) To->Post();
    } catch (...) {
        // Leaves edit mode before the error travels on, so that the half-filled record is not
        // posted by a later move of the cursor.
        if (editing) To->Cancel();
        throw;
    }
}

} // namespace

TDMProMerge::TDMProMerge(QObject* AOwner) : QObject(AOwner) {}

TDMProMerge::~TDMProMerge() = default;

// Copies the base record, names, cross records with their curves, and value tables under NewId. On
// the installed side PROBase must stand on the substance and the other three tables must be
// filtered to it; the release filters are lifted here so that they cannot hide the new records.
void TDMProMerge::AddSubstance(TDataModuleCDSSubstance* Release, TDataModuleCDSSubstance* Installed,
                               int32_t NewId) {
    Release->PROBase->SetFiltered(false);
    Release->PROName->SetFiltered(false);
    Release->PROCross->SetFiltered(false);
    Release->PROValueTab->SetFiltered(false);
    Release->SetProBase(Installed->PROBase, Release->PROBase, NewId);
    Release->SetProName(Installed->PROName, Release->PROName, NewId);
    Release->SetProCrossAndCurves(Installed, Release, NewId, false);
    Release->SetProValueTab(Installed->PROValueTab, Release->PROValueTab, NewId, false);
}

// Merges a user substance with its release counterpart. Both PROBase cursors must stand on the
// matching records, and the installed detail tables must be filtered to UserId.
void TDMProMerge::CompleteSubstance(TDataModuleCDSSubstance* Release,
                                    TDataModuleCDSSubstance* Installed, int32_t ReleaseId,
                                    int32_t UserId) {
    // The rule decides on the release record as shipped, before its completion.
    const bool replace = UserRecordReplaces(Field(Release->PROBase, "Collector")->Value(),
                                            Field(Release->PROBase, "Modified")->Value(),
                                            Field(Installed->PROBase, "Modified")->Value());
    // The gaps are filled in both directions because either record may survive. If the user's copy
    // replaces the release record later, the values only the release had have already been taken
    // over into it.
    FillNullFields(Installed->PROBase, Release->PROBase);
    FillNullFields(Release->PROBase, Installed->PROBase);

    Filter(Release->PROCross, OfSubstance(ReleaseId));
    // Cross records and value tables follow the same two-way pattern, release first. Each target
    // keeps its own number: ReleaseId in the release, UserId in the installed tables.
    Release->SetProCrossAndCurves(Installed, Release, ReleaseId, true);
    Release->SetProCrossAndCurves(Release, Installed, UserId, true);
    Filter(Release->PROValueTab, OfSubstance(ReleaseId));
    Release->SetProValueTab(Installed->PROValueTab, Release->PROValueTab, ReleaseId, true);
    Release->SetProValueTab(Release->PROValueTab, Installed->PROValueTab, UserId, true);

    // Names the release does not know yet, unless another substance has them.
    TClientDataSet* names = Release->PROName;
    // The search must see the names of all substances, not just those of this one. Case is
    // ignored, so "Water" is not added beside "WATER" in the same language.
    names->SetFiltered(false);
    TClientDataSet* own = Installed->PROName;
    for (own->First(); !own->Eof(); own->Next()) {
        const QVariant language = Field(own, "LanguageID")->Value();
        const QString name = Field(own, "SubstanceName")->AsString();
        if (names->Locate(QStringLiteral("SubstanceName;LanguageID"), QVariantList{name, language},
                          {loCaseInsensitive}))
            continue;
        // The number is taken before Append, while the table is still in browse mode.
        const int32_t nameId = Release->GetMaxID(names);
        names->Append();
        try {
            Field(names, "SubstanceNameId")->SetAsInteger(nameId);
            Field(names, "SubstancesID")->SetAsInteger(ReleaseId);
            Field(names, "SubstanceName")->SetAsString(name);
            Field(names, "LanguageID")->SetValue(language);
            names->Post();
        } catch (const std::exception&) {
            // A name that cannot be stored is dropped by itself; the loop goes on with the next
            // one.
            names->Cancel();
        }
    }

    if (!replace) return;
    // The old record has to go before the user's copy takes over the same number. Keeping
    // ReleaseId means that the substance is still found under the number the release gave it.
    Release->DeleteSubstanceID(ReleaseId, true);
    // The cross records of the user substance now include the release's own.
    Filter(Installed->PROCross, OfSubstance(UserId));
    Filter(Installed->PROValueTab, OfSubstance(UserId));
    AddSubstance(Release, Installed, ReleaseId);
}

// Finds the release counterpart of one user substance, first by CAS number, then by name, and
// decides between adding, completing and leaving it out. The filters set here on the installed
// tables are the ones AddSubstance and CompleteSubstance rely on.
void TDMProMerge::MergeSubstance(TDataModuleCDSSubstance* Release,
                                 TDataModuleCDSSubstance* Installed, int32_t UserId) {
    TClientDataSet* base = Installed->PROBase;
    Filter(Installed->PROName, OfSubstance(UserId));
    Filter(Installed->PROValueTab, OfSubstance(UserId));
    // A substance without a name cannot be found or chosen.
    if (Installed->PROName->IsEmpty()) return;
    Filter(Installed->PROCross, OfSubstance(UserId));

    TClientDataSet* releaseBase = Release->PROBase;
    const QString casNo = Field(base, "CaNo")->AsString();
    // -1 stands for no counterpart; 0 is a possible substance number, so the tests below compare
    // with the sign and not with zero.
    int32_t match = -1;
    bool byCasNo = false;
    if (!casNo.isEmpty() && releaseBase->Locate(QStringLiteral("CaNo"), casNo)) {
        match = Field(releaseBase, "SubstancesID")->AsInteger();
        byCasNo = true;
    } else {
        Release->PROName->SetFiltered(false);
        TClientDataSet* names = Installed->PROName;
        // The first user name known to the release decides, and later names are not tried. If that
        // name has no base record, match stays -1 and the substance is added as new.
        for (names->First(); !names->Eof(); names->Next()) {
            if (!Release->PROName->Locate(QStringLiteral("LanguageID;SubstanceName"),
                                          QVariantList{Field(names, "LanguageID")->Value(),
                                                       Field(names, "SubstanceName")->AsString()},
                                          {loCaseInsensitive}))
                continue;
            const int32_t id = Field(Release->PROName, "SubstancesID")->AsInteger();
            // A name without its substance record is no match to merge with.
            if (releaseBase->Locate(cId, id)) match = id;
            break;
        }
    }
    if (!byCasNo && match >= 0) {
        // Equal names with clearly different masses leave the substance out altogether: it is
        // neither merged nor added. A match by CAS number skips this test.
        if (!MolarMassesFit(releaseBase, base)) return;
        const QString releaseCasNo = Field(releaseBase, "CaNo")->AsString();
        // Two different CAS numbers mean two substances that share a name, so the user's one gets
        // a number of its own. Substance 0 is exempt and stays matched.
        if (match > 0 && !casNo.isEmpty() && !releaseCasNo.isEmpty() && releaseCasNo != casNo)
            match = -1;
    }
    if (match < 0) {
        AddSubstance(Release, Installed, Release->GetMaxID(releaseBase));
        return;
    }
    CompleteSubstance(Release, Installed, match, UserId);
}

bool TDMProMerge::PRODatabaseMerger(const QString& Destination, const QString& Source,
                                    QString& aMessage) {
    using namespace FQCaptions;
    // Nobody reads or changes a substance database while its users' records move.
    TSyncWriteLocker lock(CDSSubstances::ThreadSyncSubstance());
    TDataModuleCDSSubstance* release = CDSSubstances::CDSSubstance();
    release->DBFuncs().SetExplorerMode(true);
    release->CDSFuncs().ProvidersOff(true);
    release->DBFuncs().SetDBMode(false);
    // The load works on a copy of the path, which is compared with the requested folder
    // afterwards, so that a database loaded from elsewhere is not taken for the release.
    QString sourcePath = Source;
    bool readOnly = false;
    if (!LoadQuietly([&] {
            return release->LoadDatabase(sourcePath, readOnly, true, false, false, true);
        }) ||
        !SameFolder(sourcePath, Source)) {
        aMessage = rsErrLoadSource(Source);
        return false;
    }

    const bool sql = Destination.isEmpty();
    auto installed = std::make_unique<TDataModuleCDSSubstance>(nullptr, false);
    installed->DBFuncs().SetExplorerMode(true);
    // The program options never switch the SQL mode on; the merge asks the server itself.
    if (sql) installed->DBFuncs().SetDBInReach(installed->DBFuncs().ConnectToDB());
    installed->DBFuncs().SetDBMode(sql);
    installed->SetUsePropertyFunction(false);
    // Every way out after this point calls finish, which gives up the lock before the module is
    // destroyed.
    const auto finish = [&] {
        installed->Unlock();
        installed->ClearExtSubstances(false);
        installed.reset();
    };
    // A folder is read under its lock, which stays taken until the merged
    // tables are saved there: a program that holds it already makes the
    // merge fail instead of losing that program's records.
    QString destinationPath = Destination;
    // Cleared again because the release load received the same variable; below, a folder that
    // opens read-only is refused.
    readOnly = false;
    if (!LoadQuietly([&] {
            return installed->LoadDatabase(destinationPath, readOnly, true, false, !sql, true);
        }) ||
        installed->DBFuncs().DBMode() != sql ||
        (!sql && (!SameFolder(destinationPath, Destination) || readOnly))) {
        finish();
        aMessage = rsErrLoadDest(Destination);
        return false;
    }

    bool result = false;
    QStringList notes;
    try {
        {
            // These objects keep the release tables' views and put them back when the inner block
            // ends, which is before the save starts.
            const TTableState releaseBase(release->PROBase);
            const TTableState releaseNames(release->PROName);
            const TTableState releaseCross(release->PROCross);
            const TTableState releaseValues(release->PROValueTab);
            const TTableState releaseCurves(release->PROCurve);
            const TTableState releasePoints(release->PROCPoints);
            release->PROBase->SetMasterSource(nullptr);
            release->PROBase->SetFiltered(false);
            release->PROName->SetFiltered(false);

            TClientDataSet* base = installed->PROBase;
            // Without the master link and the filter, the loop and Locate reach every substance.
            base->SetMasterSource(nullptr);
            base->SetFiltered(false);
            // The flag is read in any case: "u" is a user record as well.
            std::vector<int32_t> users;
            // The numbers are collected first because merging moves the cursor of this table and
            // edits its records, which would upset a loop running over it directly.
            for (base->First(); !base->Eof(); base->Next())
                if (IsUserFlag(Field(base, "Collector")->Value()))
                    users.push_back(base->Fields(0)->AsInteger());

            TMergeProgress progress(rsSynchronizeProDB());
            for (size_t k = 0; k < users.size(); ++k) {
                if (!progress.Step(int(k + 1), int(users.size()))) break;
                // Places the cursor on the user's record, as MergeSubstance expects.
                if (!base->Locate(cId, users[k])) continue;
                MergeSubstance(release, installed.get(), users[k]);
            }
        }

        bool saved = false;
        if (sql) {
            QString log;
            saved = release->DBFuncs().OverwriteSQLDB(log);
            aMessage = log;
        } else {
            QString path = Destination;
            saved = release->SaveDatabase(path, true, false, false);
            if (saved) aMessage.clear();
        }
        // Only a folder has save logs to copy. A log that could not be copied becomes a note in
        // aMessage and does not turn the result to false.
        if (saved && !sql) notes = CopySaveLogs(Source, Destination, {QStringLiteral("PRO.SAV")});
        result = saved;
        if (!saved)
            aMessage = rsErrSaveDest(Destination);
        else
            AddLines(aMessage, notes);
    } catch (const std::exception& e) {
        // An error during the merge arrives here before any save has begun.
        result = false;
        aMessage = Rtl::Format(QStringLiteral("%s: %s"), {rsErrImportUser(), MessageOf(e)});
    }
    // The folder lock is given up only now, after the save.
    finish();
    return result;
}
