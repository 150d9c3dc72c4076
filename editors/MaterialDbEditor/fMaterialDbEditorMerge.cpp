// The exchange database of the material editor and the merge of its
// materials into the open database.
#include "editors/MaterialDbEditor/fMaterialDbEditor.h"

#include "base/controls/DBGridModel.h"
#include "base/controls/YRKExtCtrlsDataSet.h"
#include "base/forms/FormProgressLink.h"
#include "base/forms/YRKComCtrls.h"
#include "base/rtl/DBClient.h"
#include "base/rtl/Translate.h"
#include "base/rtl/TryFinally.h"
#include "core/database/DMMatDB.h"

#include <QFileInfo>
#include <QDir>
#include <QAction>
#include <QHash>
#include <QSet>

namespace {

// Loads, fills, saves and empties a second material database and merges its materials into the
// open one. The interactive path and the unattended import both end in MergeFromDatabase, which
// matches each source material to a target by name and by DINNo, then adds it, replaces the match
// or passes it over. Both databases work through shared table cursors and filters, so the merge
// narrows them for a scope and hands them back. The path of the exchange database changes only
// after a successful load or save, and the menu actions are refreshed after the database changes.
QString T(const char16_t* Text) {
    return Rtl::Translate(QString::fromUtf16(Text));
}

// A table's filter for the length of a scope, given back afterwards.
class TKeepFilter {
public:
    // Remembers the filter without changing it. The table is not owned and must outlive this
    // object.
    explicit TKeepFilter(TClientDataSet* Table)
        : fTable(Table), fFilter(Table->Filter()), fFiltered(Table->Filtered()) {}
    ~TKeepFilter() {
        // A destructor must not let an exception out, least of all while another one unwinds the
        // merge, so a filter that cannot be restored is passed over.
        try {
            fTable->SetFilter(fFilter);
            fTable->SetFiltered(fFiltered);
        } catch (const std::exception&) {
        }
    }
    // A copy would restore the same table a second time, at the end of its own life.
    TKeepFilter(const TKeepFilter&) = delete;
    TKeepFilter& operator=(const TKeepFilter&) = delete;

private:
    TClientDataSet* fTable;
    QString fFilter;
    bool fFiltered;
};

void FilterTo(TClientDataSet* Table, const QString& Filter) {
    Table->SetFilter(Filter);
    Table->SetFiltered(true);
}

// Compares without regard to case, so "u" counts as well; every other flag, an empty one included,
// is treated as not a user record.
bool IsUserRecord(const TField* Flag) {
    return Flag->AsString().toUpper() == QLatin1String("U");
}

} // namespace

void TFormMaterialDbEditor::UpdateMergeActions() {
    // Active is tested first, so the count is asked only of an open table.
    const bool any =
        fMergeDatabase->Material->Active() && fMergeDatabase->Material->RecordCount() > 0;
    for (QAction* action :
         {ActionSaveMergeDB, ActionSaveAsMergeDB, ActionMerge, ActionEmptyMergeDB})
        action->setEnabled(any);
}

void TFormMaterialDbEditor::ActionOpenMergeDBExecute() {
    // Works on a copy because the loader may change the path; fMergePath keeps its old value when
    // loading fails or throws.
    QString path = fMergePath;
    bool loaded = false;
    try {
        loaded = fMergeDatabase->LoadDatabase(path, false, false);
    } catch (const std::exception&) {
        loaded = false;
    }
    if (loaded) fMergePath = path;
    UpdateMergeActions();
}

void TFormMaterialDbEditor::ActionSaveMergeDBExecute(bool SaveAs) {
    // Save as starts from an empty path, a plain save from the remembered one; the path that comes
    // back is kept only after success.
    QString path = SaveAs ? QString() : fMergePath;
    bool saved = false;
    try {
        saved = fMergeDatabase->SaveDatabase(path, !SaveAs, false, true, false);
    } catch (const std::exception&) {
        saved = false;
    }
    if (saved) {
        fMergeDatabase->MergeChangeLog();
        fMergePath = path;
    }
    UpdateMergeActions();
}

void TFormMaterialDbEditor::ActionEmptyMergeDBExecute() {
    // The cast gives the list a single element type, as Material is declared with a type of its
    // own. Closed tables are passed over, and fMergePath stays as it was.
    for (TClientDataSet* table : {static_cast<TClientDataSet*>(fMergeDatabase->Material),
                                  fMergeDatabase->MatName, fMergeDatabase->MatValueTab})
        if (table->Active()) table->EmptyDataSet();
    UpdateMergeActions();
}

void TFormMaterialDbEditor::ActionAddMaterialToMergeDBExecute() {
    const int32_t number = CurrentMatNo();
    // Locating comes first because AddMaterialFrom gets no number, only the data module standing
    // on the material. With no current material the number is -1 and nothing is copied.
    if (number > 0 && fDM->LocateByMatNo(number)) fMergeDatabase->AddMaterialFrom(*fDM);
    UpdateMergeActions();
}

void TFormMaterialDbEditor::ActionSynchronizeDBExecute() {
    QString path = fMergePath;
    bool loaded = false;
    try {
        loaded = fMergeDatabase->LoadDatabase(path, false, false);
    } catch (const std::exception&) {
        loaded = false;
    }
    // Refreshed before the early return, so that a failed load also leaves the actions matching
    // the tables.
    UpdateMergeActions();
    if (!loaded) return;
    fMergePath = path;
    MergeFromDatabase(false);
}

// Gives false when either material table is closed or the user cancels. Materials merged before a
// cancel stay in the target; the undo point taken at the start covers them.
bool TFormMaterialDbEditor::MergeFromDatabase(bool Automatic) {
    TDataModuleMatDB& source = *fMergeDatabase;
    TDataModuleMatDB& target = *fDM;
    if (!source.Material->Active() || !target.Material->Active()) return false;
    PostPending();
    AddUndoPoint();
    // Read before the grid loses its data set, to find the row again afterwards.
    const int32_t current = CurrentMatNo();
    FormProgressLink::IProgress& progress = FormProgressLink::Progress();
    bool cancelled = false;
    // The grid is detached while the merge moves cursors, deletes and appends.
    fGridModel->SetDataSet(nullptr);
    {
        TKeepFilter sourceMaterial(source.Material), sourceNames(source.MatName),
            sourceValues(source.MatValueTab), targetNames(target.MatName);
        // The open database's names in the database language, as its filter has them.
        target.MatName->SetFiltered(!target.MatName->Filter().isEmpty());
        if (Automatic)
            FilterTo(source.Material, QStringLiteral("Flag = 'U'"));
        else
            source.Material->SetFiltered(false);
        progress.Reset(false, T(u"Materialdatenbank synchronisieren"));
        progress.SetShowCancelButton(!Automatic);
        progress.Show();
        // The second function closes the progress window even when a step of the merge throws.
        Rtl::TryFinally(
            [&] {
                // The open database's names by upper-case text: material and language.
                struct TNameRow {
                    int32_t MatNo;
                    int32_t Language;
                };
                QHash<QString, QList<TNameRow>> names;
                const auto readNames = [&] {
                    names.clear();
                    TClientDataSet all;
                    // Cloning with false takes over the target's filter, so only the names it lets
                    // through are indexed; the clone also leaves the target's own cursor in place.
                    all.CloneCursor(target.MatName, false);
                    for (all.First(); !all.Eof(); all.Next())
                        names[all.FieldByName(QStringLiteral("Name"))->AsString().toUpper()].append(
                            {all.FieldByName(QStringLiteral("MatNo"))->AsInteger(),
                             all.FieldByName(QStringLiteral("LanguageNo"))->AsInteger()});
                };
                readNames();
                // The materials to merge, read first: copies change the source's cursor.
                std::vector<int32_t> numbers;
                for (source.Material->First(); !source.Material->Eof(); source.Material->Next())
                    numbers.push_back(
                        source.Material->FieldByName(QStringLiteral("MatNo"))->AsInteger());
                const int total = int(numbers.size());
                for (int i = 0; i < total; ++i) {
                    if (!Automatic && progress.Canceled()) {
                        cancelled = true;
                        break;
                    }
                    // The conversion avoids an integer division: the first of four materials gives
                    // 0.25, the last 1.
                    progress.SetProgress(Extended(i + 1) / total);
                    const int32_t number = numbers[std::size_t(i)];
                    if (!source.Material->Locate(QStringLiteral("MatNo"), number)) continue;
                    const QString byNumber = QStringLiteral("MatNo = %1").arg(number);
                    // Limits the name loop below to this material. Both filters are still set when
                    // the tables go to CopyMatNoData.
                    FilterTo(source.MatName, byNumber);
                    FilterTo(source.MatValueTab, byNumber);

                    // By names: every name found once, all of one material.
                    int32_t nameMatch = -1;
                    bool nameConflict = false;
                    for (source.MatName->First(); !source.MatName->Eof() && !nameConflict;
                         source.MatName->Next()) {
                        const QString name = source.MatName->FieldByName(QStringLiteral("Name"))
                                                 ->AsString()
                                                 .toUpper();
                        const int32_t language =
                            source.MatName->FieldByName(QStringLiteral("LanguageNo"))->AsInteger();
                        int found = 0;
                        int32_t material = -1;
                        // Language -1 on either side fits every language. A name held in language
                        // 2 and again in -1 is therefore found twice by a source name in language
                        // 2.
                        for (const TNameRow& row : names.value(name))
                            if (row.Language == language || row.Language == -1 || language == -1) {
                                ++found;
                                material = row.MatNo;
                            }
                        if (found == 0) continue;
                        // Two hits are a conflict even when both rows belong to one material. So
                        // are single hits on different ones: a first name leading to 12 and a
                        // second to 15 match neither.
                        if (found > 1 || (nameMatch >= 0 && nameMatch != material))
                            nameConflict = true;
                        else
                            nameMatch = material;
                    }
                    // A name conflict does not skip the material; the number alone then decides,
                    // and without a match there it is added as new.
                    if (nameConflict) nameMatch = -1;

                    // By number.
                    int32_t numberMatch = -1;
                    const QString din = source.Material->FieldByName(QStringLiteral("DINNo"))
                                            ->AsString()
                                            .trimmed()
                                            .toUpper();
                    // An empty number is not looked up, since it would match any material that
                    // also has none.
                    if (!din.isEmpty()) {
                        TClientDataSet materials;
                        materials.CloneCursor(target.Material, true);
                        if (materials.Locate(QStringLiteral("DINNo"), din))
                            numberMatch =
                                materials.FieldByName(QStringLiteral("MatNo"))->AsInteger();
                    }
                    // Agreement is folded into the number match, so that both being set afterwards
                    // means they point to different materials. Name 12 and number 12 go on with
                    // 12; name 12 and number 15 skip the material.
                    if (nameMatch >= 0 && nameMatch == numberMatch) nameMatch = -1;

                    if (nameMatch >= 0 && numberMatch >= 0) continue;
                    const int32_t match = nameMatch >= 0 ? nameMatch : numberMatch;
                    int32_t into = match;
                    if (match < 0) {
                        into = target.GetMaxMatNo();
                    } else {
                        TClientDataSet existing;
                        existing.CloneCursor(target.Material, true);
                        if (!existing.Locate(QStringLiteral("MatNo"), match)) continue;
                        const bool sourceUser =
                            IsUserRecord(source.Material->FieldByName(QStringLiteral("Flag")));
                        const bool targetUser =
                            IsUserRecord(existing.FieldByName(QStringLiteral("Flag")));
                        bool replace;
                        // With differing flags the maker's record wins: it replaces a user record
                        // and is never replaced by one. With equal flags only a strictly newer
                        // Modified replaces, so equal times keep the target.
                        if (sourceUser != targetUser)
                            replace = !sourceUser;
                        else
                            replace =
                                source.Material->FieldByName(QStringLiteral("Modified"))
                                    ->AsDateTime() >
                                existing.FieldByName(QStringLiteral("Modified"))->AsDateTime();
                        if (!replace) continue;
                        // Deleted only after the comparison has read it; the new record takes over
                        // the same number.
                        target.DeleteMaterialID(match);
                    }
                    TDataModuleMatDB::SetMaterial(source.Material, target.Material, into);
                    TDataModuleMatDB::CopyMatNoData(source.MatName, target.MatName, into);
                    TDataModuleMatDB::CopyMatNoData(source.MatValueTab, target.MatValueTab, into);
                    // Names copied count for the materials still to come.
                    readNames();
                }
            },
            [&] { progress.Close(); });
    }
    // The inner scope has ended, so the filters are restored before the grid and the record counts
    // are read again.
    fGridModel->SetDataSet(MaterialClone);
    if (current >= 0) SelectMatNo(current);
    RefreshStatus();
    UpdateMergeActions();
    return !cancelled;
}

bool TFormMaterialDbEditor::SetImportDatabase(const QString& Value) {
    // Without an import folder there is nothing to do; this counts as success and leaves the
    // window open.
    if (Value.isEmpty()) return true;
    fImportDatabase = Value;
    QString path = Value;
    bool loaded = false;
    try {
        loaded = fMergeDatabase->LoadDatabase(path, true, true);
    } catch (const std::exception&) {
        loaded = false;
    }
    // The loader falls back on other folders (the options', the program's
    // shipped one): a merge into such a folder would overwrite it.
    const auto folderOf = [](const QString& F) {
        // Brings different spellings of a folder to one form: "/data/mat/" and "/data/tmp/../mat"
        // both become "/data/mat".
        return QDir::cleanPath(QFileInfo(F).absoluteFilePath());
    };
    if (loaded && folderOf(path) != folderOf(Value)) loaded = false;
    bool saved = false;
    // An import that cannot be loaded has nothing to merge: nothing is saved.
    if (loaded) {
        fMergePath = path;
        MergeFromDatabase(true);
        // Set after the merge and before the save, so that the merged result is written to the
        // import folder and not to where the open database came from.
        SetDataBasePath(path);
        saved = ActionSaveDBExecute();
    }
    // Cleared on success and failure alike before closing, so the unattended run ends with no
    // change left marked; the result tells the caller whether the save succeeded.
    fDBChanged = false;
    close();
    return loaded && saved;
}
