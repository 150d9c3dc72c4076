// The record commands of the resistance editor (groups and types with their
// name dialogs) and the merge of another copy of the database.
#include "editors/ResistanceDbEditor/fNewResNames.h"
#include "editors/ResistanceDbEditor/fResExplorer.h"

#include "base/forms/YRKComCtrls.h"
#include "base/rtl/DBClient.h"
#include "base/rtl/DateUtils.h"
#include "base/rtl/Translate.h"
#include "core/database/cdsZeta.h"
#include "core/database/uCDSFuncs.h"
#include "core/database/uDBFuncs.h"
#include "core/windows/dmLanguage.h"

#include <QDateTime>
#include <algorithm>

#include <memory>

namespace {

QString T(const char16_t* Text) {
    return Rtl::Translate(QString::fromUtf16(Text));
}

const QString cZGroupId = QStringLiteral("ZGroupId");
const QString cZvalueID = QStringLiteral("ZvalueID");
const QString cLanguageId = QStringLiteral("LanguageId");
// Language 3 does three jobs here: it is moved to the front of the database's own languages in the
// name dialogs, it is the form's initial language in the header, and its names are the ones a
// merge matches records by.
constexpr int cFallBackLanguage = 3;

TDateTime NowDateTime() {
    return Rtl::QDateTimeToDateTime(QDateTime::currentDateTime());
}

// The items of database languages the program's language list does not know
// (a program without a dictionary knows none): named as the database's
// languages table names them, kept for the program's life.
TLanguageItem* OwnLanguageItem(int32_t DBLNo, const QString& Name) {
    // The list owns its items through unique_ptr, so an item stays at its address when the vector
    // grows. Callers keep the raw pointers handed out here and must not delete them.
    static std::vector<std::unique_ptr<TLanguageItem>> own;
    for (const auto& item : own)
        if (item->DBLNo == DBLNo) {
            // A later call with a name replaces the stored one, while a call without a name leaves
            // it as it was.
            if (!Name.isEmpty()) item->EnglishName = Name;
            return item.get();
        }
    auto item = std::make_unique<TLanguageItem>();
    item->DBLNo = DBLNo;
    // Language 7 without a name in the table is shown as "Language 7".
    item->EnglishName = Name.isEmpty() ? QStringLiteral("Language %1").arg(DBLNo) : Name;
    own.push_back(std::move(item));
    return own.back().get();
}

// The languages the database carries names in, each with the program's item
// for it, or an item of its own where the program has none: every language
// of the database gets its name stored.
std::vector<TLanguageItem*> DatabaseLanguageItems(TDataModuleZeta* DM) {
    std::vector<TLanguageItem*> items;
    // With the languages table closed the list is empty. The dialog commands then have no language
    // to store a name for and end in the warning that nothing was stored.
    if (!DM->FluvonLanguages->Active()) return items;
    TDataModuleLanguages* languages = dmLanguage::DataModuleLanguages();
    TClientDataSet rows;
    // The loop runs on a cursor of its own, so the position of the data module's table does not
    // move.
    rows.CloneCursor(DM->FluvonLanguages, true);
    for (rows.First(); !rows.Eof(); rows.Next()) {
        TField* id = rows.FieldByName(QStringLiteral("LANGUAGEID"));
        // A row without an id is left out, as it could not be tied to a language.
        if (id->IsNull()) continue;
        // Without the language module the lookup is skipped and each row gets an item from
        // OwnLanguageItem.
        TLanguageItem* item = languages ? languages->LanguageItemOfDBLNo(id->AsInteger()) : nullptr;
        if (!item)
            item = OwnLanguageItem(id->AsInteger(),
                                   rows.FieldByName(QStringLiteral("LANGUAGETEXT"))->AsString());
        items.push_back(item);
    }
    return items;
}

// The rows of the name dialogs: the program's database languages; where it
// knows none of them, the database's own, the fallback language first.
TLanguageItems DialogLanguages(TDataModuleZeta* DM) {
    TDataModuleLanguages* languages = dmLanguage::DataModuleLanguages();
    TLanguageItems result = languages ? languages->GetDatabaseLanguages() : TLanguageItems();
    // The same language can be present as two different objects, one from the program's list and
    // one from OwnLanguageItem. Comparing the numbers as well as the pointers keeps it from
    // getting two rows.
    const auto listed = [&result](const TLanguageItem* Item) {
        for (const auto& entry : result)
            if (entry.second == Item || entry.second->DBLNo == Item->DBLNo) return true;
        return false;
    };
    std::vector<TLanguageItem*> own = DatabaseLanguageItems(DM);
    // The partition is stable, so the other languages keep the order of the table: 1, 3, 2 becomes
    // 3, 1, 2. This orders only the languages appended below; those the program already lists stay
    // in front.
    std::stable_partition(own.begin(), own.end(),
                          [](const TLanguageItem* i) { return i->DBLNo == cFallBackLanguage; });
    // The items go in with an empty display name, which the loop after this one fills in for old
    // and new rows alike.
    for (TLanguageItem* item : own)
        if (!listed(item)) result.append({QString(), item});
    // Each language named in the program's language.
    for (auto& [name, item] : result)
        name = dmLanguage::LanguageName(item->EnglishName);
    return result;
}

// The text of a field of the row of Table whose Keys equal Values; empty
// when there is none. Every row counts, whatever the table's filter.
QString StoredText(TClientDataSet* Table, const QString& Keys, const QVariantList& Values,
                   const QString& Field) {
    // A closed table, a missing row, a null field and a stored empty text all give the same empty
    // string, so callers cannot tell them apart.
    if (!Table->Active()) return {};
    TClientDataSet all;
    all.CloneCursor(Table, true);
    const QVariant v = all.Lookup(Keys, Values, Field);
    return v.isValid() && !v.isNull() ? v.toString() : QString();
}

// The names of every row of Table with the given group (and type), by language.
TLanguageNames NamesOf(TClientDataSet* Table, int Group, int Type, const QString& NameField) {
    TLanguageNames names;
    TClientDataSet all;
    all.CloneCursor(Table, true);
    for (all.First(); !all.Eof(); all.Next()) {
        if (all.FieldByName(cZGroupId)->AsInteger() != Group) continue;
        // A negative Type stands for the whole group. The test stops there and does not read the
        // type field, which lets the merge use this function on the group name table with -1.
        if (Type >= 0 && all.FieldByName(cZvalueID)->AsInteger() != Type) continue;
        names.emplace_back(all.FieldByName(cLanguageId)->AsInteger(),
                           all.FieldByName(NameField)->AsString());
    }
    return names;
}

// Puts a table's filter back at the end of a scope.
class TFilterState {
public:
    // Both the filter text and its on/off state are kept, because a table can hold a filter text
    // that is switched off.
    explicit TFilterState(TClientDataSet* Table)
        : fTable(Table), fFilter(Table->Filter()), fFiltered(Table->Filtered()) {}
    ~TFilterState() {
        // An exception leaving a destructor would end the program, so a failed restore is
        // swallowed.
        try {
            fTable->SetFilter(fFilter);
            fTable->SetFiltered(fFiltered);
        } catch (...) {
        }
    }
    // A copy would put the filter back a second time, at the end of its own scope.
    TFilterState(const TFilterState&) = delete;
    TFilterState& operator=(const TFilterState&) = delete;

private:
    // Not owned: the table must outlive this object.
    TClientDataSet* fTable;
    QString fFilter;
    bool fFiltered;
};

} // namespace

QString TFormResExplorer::GroupName(int GroupId) const {
    // The key includes the shown language, so a group named only in other languages gives an empty
    // text.
    return StoredText(fDM->ZgName, QStringLiteral("ZGroupId;LanguageId"),
                      QVariantList{GroupId, FLanguageID}, QStringLiteral("ZetaGroupName"));
}

QString TFormResExplorer::TypeName(int GroupId, int TypeId) const {
    return StoredText(fDM->ZvName, QStringLiteral("ZGroupId;ZvalueID;LanguageId"),
                      QVariantList{GroupId, TypeId, FLanguageID}, QStringLiteral("ZetaValueName"));
}

int TFormResExplorer::ShowNameDialog(TFormNewResName& Dialog) {
    Dialog.SetCanClose(false);
    // The caller owns the dialog and reads the entered names from it after this returns, so it
    // must outlive the modal run.
    const int result = ExecuteDialog(Dialog);
    Dialog.SetCanClose(true);
    return result;
}

void TFormResExplorer::WarnNothingStored() {
    YRKComCtrls::YRKMessageDlg(T(u"Die Aenderungen werden nicht in die Datenbank uebernommen."),
                               mtWarning, {mbOK}, 0);
}

// ---- Groups ----

bool TFormResExplorer::GroupDialog(const QString& Title, int GroupId, bool New, QAction* Action) {
    TFormNewGName dialog(fDM, DialogLanguages(fDM), this);
    dialog.setWindowTitle(Title);
    dialog.SetGroupId(GroupId);
    // Names are read and stored for the languages of the database only. The dialog may list more,
    // since its rows start from the program's own language list.
    const std::vector<TLanguageItem*> languages = DatabaseLanguageItems(fDM);
    if (New) {
        dialog.SetInitialResName(Title);
    } else {
        // Each language starts with its own stored name, and one without a name starts empty.
        for (TLanguageItem* item : languages)
            dialog.SetResNames(item, StoredText(fDM->ZgName, QStringLiteral("ZGroupId;LanguageId"),
                                                QVariantList{GroupId, item->DBLNo},
                                                QStringLiteral("ZetaGroupName")));
    }
    // Cancelling leaves before the undo point is set, so it adds no step to undo.
    if (ShowNameDialog(dialog) != QDialog::Accepted) return false;
    // The undo point has to precede the first write. It is set without a name here and named by
    // NameLastAction below, once the new name can be read back from the table.
    AddUndoPoint();
    bool stored = false;
    // The call stands to the left of the || so that it runs for each language. With stored first,
    // the first success would skip the remaining languages. One stored name is enough for a true
    // result.
    for (TLanguageItem* item : languages)
        stored = fDM->InsertGroupName(item->DBLNo, GroupId, dialog.GetResNames(item)) || stored;
    RefreshViews();
    SelectGroup(GroupId);
    NameLastAction(Action, GroupName(GroupId));
    if (!stored) WarnNothingStored();
    return stored;
}

void TFormResExplorer::ActionNewGroupExecute() {
    // The id is settled before the dialog opens, and the same number is then used to store the
    // names and to select the group.
    GroupDialog(T(u"Neuer Widerstand"), fDM->GetMaxGroupID(), true, ActionNewGroup);
}

void TFormResExplorer::ActionRenGroupExecute() {
    const int group = SelectedGroupId();
    if (group < 0) return;
    GroupDialog(T(u"Widerstand umbenennen"), group, false, ActionRenGroup);
}

void TFormResExplorer::ActionDelGroupExecute() {
    const int group = SelectedGroupId();
    if (group < 0) return;
    // The name is read before the deletion, because afterwards there is no row left to take it
    // from for the undo text.
    const QString name = GroupName(group);
    // The question is asked only when the type list has rows; an empty group is deleted at once.
    // Anything but Yes, such as closing the message, keeps the group.
    if (ZVNameClone->Active() && ZVNameClone->RecordCount() > 0 &&
        YRKComCtrls::YRKMessageDlg(
            Rtl::Format(T(u"Soll der Widerstand %s und seine zugeordneten Typen geloescht werden?"),
                        {name}),
            mtConfirmation, {mbYes, mbNo}, 0) != mrYes)
        return;
    AddUndoPoint(ActionDelGroup->text(), name);
    fDM->DeleteGroup(group);
    // The cursor's row may be gone after the deletion, so it moves to the first group, and the
    // change handler is called directly to bring the rest of the window in line.
    ZGNameClone->First();
    DataSourceZGNameDataChange();
    RefreshViews();
}

// ---- Types ----

bool TFormResExplorer::TypeDialog(const QString& Title, int GroupId, int TypeId, bool New,
                                  QAction* Action) {
    TFormNewResType dialog(fDM, DialogLanguages(fDM), this);
    dialog.setWindowTitle(Title);
    dialog.SetGroupId(GroupId);
    dialog.SetValueId(TypeId);
    const std::vector<TLanguageItem*> languages = DatabaseLanguageItems(fDM);
    if (New) {
        dialog.SetInitialResName(Title);
    } else {
        TClientDataSet values;
        // A cursor of its own finds the value whatever filter the shared table has, and leaves
        // that table's position alone.
        values.CloneCursor(fDM->ZetaValue, true);
        const QVariant value =
            values.Lookup(QStringLiteral("ZGroupId;ZvalueID"), QVariantList{GroupId, TypeId},
                          QStringLiteral("ZetaValue"));
        // A type without a stored value opens with 0.0.
        dialog.SetResValue(value.isValid() && !value.isNull() ? value.toDouble() : 0.0);
        for (TLanguageItem* item : languages)
            dialog.SetResNames(item, StoredText(fDM->ZvName,
                                                QStringLiteral("ZGroupId;ZvalueID;LanguageId"),
                                                QVariantList{GroupId, TypeId, item->DBLNo},
                                                QStringLiteral("ZetaValueName")));
    }
    if (ShowNameDialog(dialog) != QDialog::Accepted) return false;
    AddUndoPoint();
    bool stored = false;
    // The time is taken once, so the rows written for one edit carry the same stamp in all
    // languages.
    const TDateTime now = NowDateTime();
    // As with groups, the call comes first so that no language is skipped. The one zeta value, the
    // maker mode and the time go along with each language's name.
    for (TLanguageItem* item : languages)
        stored = fDM->InsertResistance(item->DBLNo, GroupId, TypeId, dialog.ResValue(),
                                       dialog.GetResNames(item), ParKelvo(), now) ||
                 stored;
    RefreshViews();
    // The group comes before the type, since the type list shows the types of the selected group.
    SelectGroup(GroupId);
    SelectType(TypeId);
    NameLastAction(Action, TypeName(GroupId, TypeId));
    if (!stored) WarnNothingStored();
    return stored;
}

void TFormResExplorer::ActionNewTypeExecute() {
    const int group = SelectedGroupId();
    if (group < 0) return;
    TypeDialog(T(u"Neuer Typ"), group, int(int16_t(fDM->GetMaxZValueID(group))), true,
               ActionNewType);
}

void TFormResExplorer::ActionEditTypeExecute() {
    const int group = SelectedGroupId();
    const int type = SelectedTypeId();
    if (group < 0 || type < 0) return;
    TypeDialog(T(u"Widerstand bearbeiten"), group, type, false, ActionEditType);
}

void TFormResExplorer::ActionDelTypeExecute() {
    const int group = SelectedGroupId();
    const int type = SelectedTypeId();
    if (group < 0 || type < 0) return;
    // A type is deleted without a question, so this undo point is the way back. Its name is read
    // while the row still exists.
    AddUndoPoint(ActionDelType->text(), TypeName(group, type));
    fDM->DeleteType(group, type);
    ZVNameClone->First();
    DataSourceZVNameDataChange();
    RefreshViews();
}

// ---- Merge ----

bool TFormResExplorer::ActionMergeExecute() {
    // Cleared before loading, so that a failed load returns false with an empty list and not with
    // the refusals of an earlier merge.
    fRefused.clear();
    // The merge switches these filters off further down. The two objects put them back on each way
    // out, the early return and an exception included.
    TFilterState groupFilter(fDM->ZgName);
    TFilterState typeFilter(fDM->ZvName);
    auto import = std::make_unique<TDataModuleZeta>(this);
    // The second data module is set up before it loads: it takes over the connection status of the
    // open database.
    TDBFuncs* db = import->DBFuncs();
    db->SetExplorerMode(true);
    db->SetConnectionStatus(*fDM->DBFuncs());
    import->CDSFuncs()->ProvidersOff(true);
    db->SetDBMode(false);
    import->SetUseMasterSources(true);
    import->SetUseMasterSources(false);
    // While the mode manager checks the database in, the open folder is
    // taken without asking; otherwise the user chooses the copy.
    QString path = fVDBPath;
    bool loaded = false;
    try {
        loaded = import->LoadResistanceDatabase(path, fDM->DBFuncs()->CheckingIn(), false);
    } catch (const std::exception&) {
        // A load that throws is treated like one that reports failure. The method then returns
        // before an undo point is set or a filter is touched.
        loaded = false;
    }
    if (!loaded) return false;
    RememberSelection();
    // One undo point covers the whole loop, so the merged records are taken back together and not
    // one by one.
    AddUndoPoint(ActionMerge->text());
    // Filters go off on both sides. Only those of the open database need restoring, as the
    // imported tables go away with the import module.
    for (TClientDataSet* t : {fDM->ZgName, fDM->ZvName, import->ZgName, import->ZvName})
        t->SetFiltered(false);
    TClientDataSet values;
    values.CloneCursor(import->ZetaValue, true);
    for (values.First(); !values.Eof(); values.Next()) {
        const int group = values.FieldByName(cZGroupId)->AsInteger();
        const int type = values.FieldByName(cZvalueID)->AsInteger();
        const QString englishGroup =
            StoredText(import->ZgName, QStringLiteral("ZGroupId;LanguageId"),
                       QVariantList{group, cFallBackLanguage}, QStringLiteral("ZetaGroupName"));
        const QString englishType = StoredText(
            import->ZvName, QStringLiteral("ZGroupId;ZvalueID;LanguageId"),
            QVariantList{group, type, cFallBackLanguage}, QStringLiteral("ZetaValueName"));
        // Records are matched by their English names: without both they cannot be.
        if (englishGroup.isEmpty() || englishType.isEmpty()) continue;
        // The English names serve to find the record; these lists carry the names in all languages
        // along with it.
        const TLanguageNames groupNames =
            NamesOf(import->ZgName, group, -1, QStringLiteral("ZetaGroupName"));
        const TLanguageNames typeNames =
            NamesOf(import->ZvName, group, type, QStringLiteral("ZetaValueName"));
        // Only the flag "U" marks a record as not the maker's. An empty flag or any other text
        // counts as the maker's.
        const bool maker =
            values.FieldByName(QStringLiteral("Flag"))->AsString() != QLatin1String("U");
        bool merged = false;
        // The exception is caught for each record, so one that fails is noted as refused and the
        // loop goes on with the next.
        try {
            merged = fDM->MergeResistance(
                englishGroup, englishType, groupNames, typeNames,
                values.FieldByName(QStringLiteral("ZetaValue"))->AsExtended(), maker,
                values.FieldByName(QStringLiteral("Modified"))->AsDateTime());
        } catch (const std::exception&) {
            merged = false;
        }
        // The entry joins both English names: group "Bend" with type "90 deg" is listed as "Bend /
        // 90 deg".
        if (!merged) fRefused << englishGroup + QStringLiteral(" / ") + englishType;
    }
    RestoreSelection();
    if (!fRefused.isEmpty())
        YRKComCtrls::YRKMessageDlg(T(u"Diese Widerstaende konnten nicht uebernommen werden:") +
                                       u'\n' + fRefused.join(u'\n'),
                                   mtWarning, {mbOK}, 0);
    // An import without any value records also ends here with true, as nothing was refused.
    return fRefused.isEmpty();
}
