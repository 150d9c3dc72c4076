// The substance editor's commands: saving a substance and the database,
// the database commands, new, copied and deleted substances, the names and
// aliases, the language filter and the maker tools.
#include "editors/PropertyDbEditor/fLinkSubstances.h"
#include "editors/PropertyDbEditor/fNewAlias.h"
#include "editors/PropertyDbEditor/fNewName.h"
#include "editors/PropertyDbEditor/fPropertyDbEditor.h"

#include "base/controls/YRKExtCtrlsDataSet.h"
#include "base/declarations/BasicDecl.h"
#include "base/declarations/MathUtil.h"
#include "base/forms/YRKComCtrls.h"
#include "base/forms/YRKProcs.h"
#include "base/rtl/DBClient.h"
#include "base/rtl/DateUtils.h"
#include "base/rtl/ResourceString.h"
#include "base/rtl/Translate.h"
#include "base/declarations/TypUtils.h"
#include "core/database/uCDSFuncs.h"
#include "core/database/uDBFuncs.h"
#include "core/framework/CompCalcLinkSources.h"
#include "core/substances/CDSSubstances.h"
#include "core/substances/UDBPropertyInterface.h"
#include "core/windows/FNameDialog.h"
#include "core/windows/UMainOptions.h"
#include "core/windows/dmLanguage.h"
#include "modules/substanceconstants/SCMSubstanceConstants.h"
#include "shared/dialogs/FQDialogs.h"

#include <QAction>
#include <QDateTime>
#include <QDir>
#include <QLineEdit>
#include <QScopeGuard>
#include <QTableView>

namespace {

// Looks the text up again on each call, so callers pass the German source text itself and keep no
// translated copy.
QString T(const char16_t* Text) {
    return Rtl::Translate(QString::fromUtf16(Text));
}

TDateTime NowDateTime() {
    return Rtl::QDateTimeToDateTime(QDateTime::currentDateTime());
}

TModalResult Box(const QString& Text, TMsgDlgType Type, TMsgDlgButtons Buttons) {
    return YRKComCtrls::YRKMessageDlg(Text, Type, Buttons, 0);
}

// The item's text into a float field; an empty text empties it.
void SetFloat(TField* Field, const TCalcItem* Item) {
    // A null item, or one that is no TCalcParameter, fails the cast and empties the field just as
    // an NA value does. An unknown quantity is therefore stored as null and stays distinct from a
    // real 0.
    const auto* p = qobject_cast<const TCalcParameter*>(Item);
    if (!p || MathUtil::IsNA(p->GetValue()))
        Field->Clear();
    else
        Field->SetAsFloat(double(p->GetValue()));
}

} // namespace

// ---- Saving the substance ----

bool TFormPropertyDbEditor::QuerySaveSubstanceData(bool WithCancel) {
    // The return value tells the caller whether it may go on: true when nothing was changed or the
    // question was answered with Yes or No, false when it was cancelled. Commands that move to
    // another record or reload data call this first.
    if (QWidget* focus = focusWidget()) {
        // Pending input of a field is taken when it loses the focus.
        if (isAncestorOf(focus)) focus->clearFocus(), focus->setFocus();
    }
    // Tested only after the focus has been taken away and given back, so that a change coming from
    // the pending input is still seen here.
    if (!fDataChanged) return true;
    const QString identifier = SCMSubstanceConstants1->Identifier()->GetText();
    const TMsgDlgButtons buttons = WithCancel ? TMsgDlgButtons{mbYes, mbNo, mbCancel}
                                              : TMsgDlgButtons{mbYes, mbNo};
    const TModalResult answer =
        Box(Rtl::Format(T(u"Daten des Stoffs \"%s\" speichern?"), {identifier}), mtConfirmation,
            buttons);
    // Closing the box without an answer counts as Cancel only when Cancel was offered. With just
    // Yes and No, mrNone falls through to the No branch below.
    if (answer == mrCancel || (WithCancel && answer == mrNone)) return false;
    // No discards the input by showing the stored substance again. After Yes the result is true
    // even if SaveSubstanceData returned early, so a caller that must know whether the data was
    // taken checks fDataChanged afterwards, as ActionSaveDataExecute does.
    if (answer == mrYes)
        SaveSubstanceData();
    else
        ShowSubstance(true);
    return true;
}

// Puts PROBase on the record of fSubID when it stands elsewhere. The master link has to go first,
// because it ties the position of PROBase to the selected name. Moved reports that the link was
// removed, even if Locate found nothing, and obliges the caller to call RestoreMasterLink.
void TFormPropertyDbEditor::MovePROBaseToShown(bool& Moved) {
    Moved = false;
    TYRKClientDataSet* base = fDM->PROBase;
    if (!base->IsEmpty() && base->FieldByName(QStringLiteral("SUBSTANCESID"))->AsInteger() == fSubID)
        return;
    RemoveMasterLink();
    base->Locate(QStringLiteral("SubstancesID"), fSubID);
    Moved = true;
}

// Writes the shown constants into the PROBase record of the substance and then, where needed, the
// curves. This changes the tables in memory and sets fDBChanged; writing the database is left to
// SaveDatabase. With fCopyMode set, the target is the record ActionCopyExecute has just appended.
void TFormPropertyDbEditor::SaveSubstanceData() {
    fInitialized = true;
    TClientDataSet* names = fDM->PROName;
    TYRKClientDataSet* base = fDM->PROBase;
    if (!names->Active() || !base->Active()) return;
    const int32_t nameId =
        names->IsEmpty() ? -1 : names->FieldByName(QStringLiteral("SubstanceNameId"))->AsInteger();
    // When copying, PROBase already stands on the new record, so fSubID follows the record. In a
    // normal save it is the other way round: the record is looked up from fSubID.
    if (fCopyMode && !base->IsEmpty())
        fSubID = base->FieldByName(QStringLiteral("SUBSTANCESID"))->AsInteger();
    bool moved = false;
    if (!fCopyMode) MovePROBaseToShown(moved);
    // Guards against writing the shown values into another substance's record. On this way out
    // fDataChanged stays as it was, which is how ActionSaveDataExecute recognises that nothing was
    // taken.
    if (base->IsEmpty() ||
        base->FieldByName(QStringLiteral("SUBSTANCESID"))->AsInteger() != fSubID) {
        if (moved) {
            LocateName(QString());
            names->Locate(QStringLiteral("SubstanceNameId"), nameId);
            RestoreMasterLink();
        }
        return;
    }
    // Read before the record is edited, because CheckCasNumber needs the earlier number to put it
    // back when the new one is refused.
    const QString oldCas = base->FieldByName(QStringLiteral("CANo"))->AsString();
    // Fetched before the curves are saved further down. A copy skips this since ActionCopyExecute
    // has already loaded the values from the source substance.
    if (fSaveCurvesNecessary && fUpdateMeasuredValues && !fCopyMode) LoadMeasuredValues();
    TMCMSubstanceConstants* m = SCMSubstanceConstants1->GetMainCalcModuleProConst();
    const auto text = [](const TCalcItem* Item) { return Item->GetText().trimmed(); };
    // An empty text becomes null, not an empty string, so that a cleared input and one never
    // filled in are stored alike.
    const auto setText = [](TField* Field, const QString& Value) {
        if (Value.isEmpty())
            Field->Clear();
        else
            Field->SetAsString(Value);
    };
    base->Edit();
    try {
        setText(base->FieldByName(QStringLiteral("MANUFACTURER")), text(m->Manufacturer()));
        // The flag is stored as 1 or null, never as 0, so a query for substances that are no
        // solution has to test for null.
        if (m->IsSolution()->GetChecked())
            base->FieldByName(QStringLiteral("SolutionType"))->SetAsInteger(1);
        else
            base->FieldByName(QStringLiteral("SolutionType"))->Clear();
        setText(base->FieldByName(QStringLiteral("FORMULA")), text(m->Formula()));
        // A CAS number belongs to one substance, a rule CheckCasNumber enforces. The copy
        // therefore does not take over the number of its source.
        if (!fCopyMode) setText(base->FieldByName(QStringLiteral("CANo")), text(m->CANo()));
        base->FieldByName(QStringLiteral("COLLECTOR"))->SetAsString(EditCollector->text());
        const std::pair<const char*, TCalcItem*> floats[] = {
            {"M", m->M()},         {"ZN", m->Zn()},       {"TM", m->Tt()},     {"TS", m->Ts()},
            {"TC", m->Tc()},       {"PC", m->Pc()},       {"RHOC", m->RhoC()}, {"ZC", m->Zc()},
            {"OMEGA", m->Omega()}, {"MY", m->My()},       {"CF", m->Cf()},     {"RHO25", m->Rho25()},
            {"MSolv", m->MSolv()}, {"MDiss", m->MDiss()}};
        // The names on the left are fields of PROBase and must exist there; the items on the right
        // supply the values. A further constant needs just another pair in the list.
        for (const auto& [field, item] : floats)
            SetFloat(base->FieldByName(QLatin1String(field)), item);
        // The reference number is held as a floating value but stored as an integer. The cast cuts
        // off any fraction, so 12.7 would be stored as 12, and NA has to be caught before it.
        const Extended ref = m->RefNo()->GetValue();
        if (MathUtil::IsNA(ref))
            base->FieldByName(QStringLiteral("REFERENCEID"))->Clear();
        else
            base->FieldByName(QStringLiteral("REFERENCEID"))->SetAsInteger(int32_t(ref));
        base->FieldByName(QStringLiteral("Modified"))->SetAsDateTime(NowDateTime());
        const QString user = YRKProcs::GetWindowsNetUserName();
        // For collector F the company name replaces all four person fields. Otherwise Editor takes
        // the typed revisor only if that item was modified, while OriginalEditor records the
        // Windows user in either case, so the two can differ.
        if (EditCollector->text() == QLatin1String("F")) {
            const QString company = QString::fromUtf16(BasicDecl::cCompanyNameKelvo);
            for (const char* field : {"Editor", "OriginalEditor", "Author", "OriginalAuthor"})
                base->FieldByName(QLatin1String(field))->SetAsString(company);
        } else {
            base->FieldByName(QStringLiteral("Editor"))
                ->SetAsString(m->Revisor()->GetModified() ? m->Revisor()->GetText() : user);
            base->FieldByName(QStringLiteral("OriginalEditor"))->SetAsString(user);
            base->FieldByName(QStringLiteral("Author"))->SetAsString(m->Author()->GetText());
            base->FieldByName(QStringLiteral("OriginalAuthor"))
                ->SetAsString(SCMSubstanceConstants1->OriginalAuthor());
        }
        // Has to run between Edit and Post, since a refused number is replaced in the same open
        // record. The comparison uses the field and not the input, so it sees the value as it
        // would be stored.
        if (!fCopyMode && base->FieldByName(QStringLiteral("CANo"))->AsString() != oldCas)
            CheckCasNumber(oldCas);
        base->Post();
    } catch (...) {
        // Gives up the open edit and restores the link before passing the exception on.
        // ActionCopyExecute catches it and takes the whole copy back.
        base->Cancel();
        if (moved) RestoreMasterLink();
        throw;
    }
    // Curves are written only if they were touched, but for a copy in any case, as the new
    // substance has none yet. If SaveCurves fails, the constants are already posted: the database
    // counts as changed, while the substance stays marked as unsaved.
    if (fSaveCurvesNecessary || fCopyMode) {
        if (SaveCurves()) {
            fDBChanged = true;
            SetDataChanged(false);
        } else {
            fDBChanged = true;
            Box(Rtl::Format(T(u"Fehler beim Speichern von %s:"),
                            {SCMSubstanceConstants1->Identifier()->GetText()}) +
                    u'\r' + T(u"Die Stoffkurven konnten nicht gespeichert werden."),
                mtError, {mbOK});
        }
    } else {
        fDBChanged = true;
        SetDataChanged(false);
    }
    fSaveCurvesNecessary = false;
    m->Fluidname()->GetPropertyDescription()->RefreshDescription(m->Fluidname()->GetText());
    fInitialized = true;
    // The link comes back first and the name is located after it, so the selection ends on the
    // alias that was current before the save.
    if (moved) {
        RestoreMasterLink();
        names->Locate(QStringLiteral("SubstanceNameId"), nameId);
    }
    UpdateCaptionAndSaveState();
    RefreshAliasGrid();
}

// Expects PROBase to be in edit state with the new number already in the field. If another
// substance has the number, the user is warned and the old one is put back; the save itself goes
// on with the other values.
void TFormPropertyDbEditor::CheckCasNumber(const QString& OldCasNo) {
    TYRKClientDataSet* base = fDM->PROBase;
    TField* field = base->FieldByName(QStringLiteral("CANo"));
    const QString cas = field->AsString().trimmed();
    // A number of blanks only is stored as null and is not compared, so any number of substances
    // may go without one.
    if (cas.isEmpty()) {
        field->Clear();
        return;
    }
    const int32_t id = base->FieldByName(QStringLiteral("SUBSTANCESID"))->AsInteger();
    bool taken = false;
    TClientDataSet others;
    // The search runs on a cursor of its own, because moving PROBase would end the edit that is
    // still open. Both sides are trimmed, so "64-17-5 " and "64-17-5" count as the same number.
    others.CloneCursor(UnfilteredBaseClone, true);
    for (others.First(); !others.Eof() && !taken; others.Next())
        taken = others.FieldByName(QStringLiteral("SUBSTANCESID"))->AsInteger() != id &&
                others.FieldByName(QStringLiteral("CANo"))->AsString().trimmed() == cas;
    if (!taken) return;
    Box(Rtl::Format(T(u"Ein Stoff mit der CAS-Registrierungsnummer %s existiert bereits."), {cas}),
        mtWarning, {mbOK});
    TMCMSubstanceConstants* m = SCMSubstanceConstants1->GetMainCalcModuleProConst();
    // The flag is lowered just for the SetText and then gets its earlier value back instead of a
    // fixed true, since the caller may have had it lowered already.
    const bool initialized = fInitialized;
    fInitialized = false;
    m->CANo()->SetText(OldCasNo);
    fInitialized = initialized;
    // The record follows the input set back above, so that both show the same number once the
    // caller posts.
    if (OldCasNo.isEmpty())
        field->Clear();
    else
        field->SetAsString(OldCasNo);
}

void TFormPropertyDbEditor::ActionSaveDataExecute() {
    // The shown substance, and the database with it, as "Stoffdatenbank
    // speichern" saves it; a database that is only read keeps the substance
    // in its tables.
    if (fDataChanged) {
        SaveSubstanceData();
        // A substance its checks refused stays changed: nothing is written.
        if (fDataChanged) return;
    }
    // The command asks about unsaved substance data again, but the question does not appear
    // because fDataChanged is false by now.
    if (ActionSaveDatabase->isEnabled()) ActionSaveDatabaseExecute();
}

void TFormPropertyDbEditor::ActionUndoExecute() {
    ShowSubstance(true);
}

// ---- The database ----

bool TFormPropertyDbEditor::QuerySaveDatabase() {
    // True means the caller may replace the database: nothing was changed, the user gave up the
    // changes, or they were saved. A failed save returns false just as Cancel does, so the changes
    // are not lost by loading another database.
    if (!PDBChanged()) return true;
    const TModalResult answer = Box(T(u"Aenderungen in der Stoffdatenbank sichern?"), mtConfirmation,
                                    {mbYes, mbNo, mbCancel});
    if (answer == mrCancel || answer == mrNone) return false;
    if (answer == mrNo) return true;
    // SaveDatabase can change the path it is given. It works on a copy, and fDataBasePath follows
    // only after a successful save.
    QString path = fDataBasePath;
    RemoveMasterLink();
    const bool saved = fDM->SaveDatabase(path, true, ParKelvo(), true);
    RestoreMasterLink();
    if (saved) {
        fDataBasePath = path;
        fDBChanged = false;
    }
    return saved;
}

// Opens a database from file. Both questions come before the mode is touched, so a Cancel leaves
// everything as it was, and if loading fails or is given up the former mode is set again.
void TFormPropertyDbEditor::ActionOpenDatabaseExecute() {
    WriteLast();
    if (!QuerySaveSubstanceData(true) || !QuerySaveDatabase()) return;
    TDBFuncs& db = fDM->DBFuncs();
    const bool wasSQL = db.DBMode();
    db.SetDBMode(false);
    if (!LoadSubstanceDatabase(false)) db.SetDBMode(wasSQL);
    // Holds when the load did not go through and the SQL mode from before is back. The read-only
    // flag concerns a database file and must not linger there.
    if (db.DBMode()) {
        fCdsReadOnly = false;
        UpdateCaptionAndSaveState();
    }
    ShowDatabaseMode();
}

void TFormPropertyDbEditor::ActionSaveDatabaseExecute() {
    if (!QuerySaveSubstanceData(true)) return;
    // Remembered before the save, so that after a failure the database is not left with a
    // check-out state that belongs to a save that never finished.
    const bool checkedOut = fDM->CDSFuncs().IsCheckedOut();
    WriteLast();
    QString path = fDataBasePath;
    RemoveMasterLink();
    bool saved = false;
    try {
        saved = fDM->SaveDatabase(path, true, ParKelvo(), true);
    } catch (const std::exception&) {
        // An exception is treated like a save that returned false, so the link and the flags are
        // put right in both cases.
        saved = false;
    }
    RestoreMasterLink();
    if (saved) {
        fCdsReadOnly = false;
        fDBChanged = false;
        // Raised first so that SetDataChanged(false) sees a real change from true to false, even
        // if the flag was already down. The delete and language commands use the same pair of
        // lines.
        fDataChanged = true;
        SetDataChanged(false);
        fDataBasePath = path;
    } else {
        // A file that could not be written is treated as read only from now on. In SQL mode the
        // flag is left alone.
        if (!fDM->DBFuncs().DBMode()) fCdsReadOnly = true;
        fDM->CDSFuncs().SetIsCheckedOut(checkedOut);
    }
    UpdateCaptionAndSaveState();
    ShowDatabaseMode();
}

void TFormPropertyDbEditor::ActionSaveDatabaseAsExecute() {
    if (!QuerySaveSubstanceData(true)) return;
    const bool checkedOut = fDM->CDSFuncs().IsCheckedOut();
    WriteLast();
    // Starts empty and is filled by SaveDatabase with the place that was chosen; until that has
    // succeeded, fDataBasePath keeps the old place.
    QString path;
    RemoveMasterLink();
    bool saved = false;
    try {
        saved = fDM->SaveDatabase(path, false, ParKelvo(), true);
    } catch (const std::exception&) {
        saved = false;
    }
    RestoreMasterLink();
    if (saved) {
        fCdsReadOnly = false;
        fDBChanged = false;
        fDataChanged = true;
        SetDataChanged(false);
        // The data now lives in a file, so a database that came from the SQL server is worked on
        // as a file from here on.
        fDM->DBFuncs().SetDBMode(false);
        fDataBasePath = path;
        // The callback holds a reference to the local path, so it may run only while this method
        // is still active. Anything that defers it would need a copy of the path.
        OfferSavedFolder(T(u"Medien"), UMainOptions::MainOptions()->PropertiesDBPath(), path,
                         [&] { UMainOptions::MainOptions()->SetPropertiesDBPath(path); });
    } else {
        fDM->CDSFuncs().SetIsCheckedOut(checkedOut);
        // After a save that failed or was given up, the editor goes on with the old file and takes
        // its lock again. If that yields only read access, the database becomes read only. This is
        // left out in SQL mode, without a path, during a mode change, or if the file was read only
        // anyway.
        if (!fCdsReadOnly && !fDM->DBFuncs().DBMode() && !FChangingDBMode &&
            !fDataBasePath.isEmpty()) {
            bool readOnly = false;
            fDM->TakeLock(QDir(fDataBasePath).filePath(fDM->GetLockFileName()), readOnly);
            fCdsReadOnly = readOnly;
        }
    }
    UpdateCaptionAndSaveState();
    ShowDatabaseMode();
}

void TFormPropertyDbEditor::ActionRefreshExecute() {
    if (fDataChanged || fDBChanged || PDBChanged()) {
        SetDataChanged(false);
        if (Box(T(u"Aenderungen verwerfen und Daten neu laden?"), mtConfirmation, {mbYes, mbNo}) !=
            mrYes)
            return;
        fDM->CDSFuncs().CancelUpdates();
    }
    // If the last load failed there is nothing to refresh, so the database is loaded anew in SQL
    // mode. Otherwise the tables are refreshed in place and the selected alias, read before
    // ShowSubstance, is located again afterwards.
    if (!fDM->CDSFuncs().LoadSuccessful()) {
        fDM->DBFuncs().SetDBMode(true);
        LoadSubstanceDatabase(true);
    } else if (fDM->DBFuncs().Refresh()) {
        const QString current = SelectedAlias();
        ShowSubstance(true);
        fDBChanged = false;
        UpdateCaptionAndSaveState();
        LocateName(current);
        SyncNameSelector();
    }
}

void TFormPropertyDbEditor::ActionDBModeExecute() {
    // Reachable only where the options offer the SQL server.
    if (!QuerySaveSubstanceData(true)) return;
    // The substance goes first, because saving it is what may change the database this question is
    // about.
    if (!QuerySaveDatabase()) return;
    FChangingDBMode = true;
    // Lowers the flag on each way out, including an exception during loading.
    // ActionSaveDatabaseAsExecute reads it to decide whether to take the file lock again.
    const auto done = qScopeGuard([this] { FChangingDBMode = false; });
    TDBFuncs& db = fDM->DBFuncs();
    db.SetDBMode(!db.DBMode());
    LoadSubstanceDatabase(true);
    // Reads the mode again after loading, so the option keeps the mode actually in force and not
    // just the one asked for.
    UMainOptions::MainOptions()->SetPropertiesSQLOnline(db.DBMode());
    if (db.DBMode()) fCdsReadOnly = false;
    UpdateCaptionAndSaveState();
    ShowDatabaseMode();
}

// ---- Substances ----

bool TFormPropertyDbEditor::AddSubstanceName(const QString& Name, int32_t SubstanceID,
                                             int32_t LanguageID) {
    // A name may occur once per language, compared without regard to case and across the
    // substances: with "Ethanol" present in language 3, "ethanol" is refused there for any
    // substance but allowed in language 2. Returns false, after a message, if the name is taken.
    TClientDataSet all;
    all.CloneCursor(UnfilteredNamesClone, true);
    for (all.First(); !all.Eof(); all.Next())
        if (all.FieldByName(QStringLiteral("LanguageID"))->AsInteger() == LanguageID &&
            all.FieldByName(QStringLiteral("SubstanceName"))->AsString().compare(Name, Qt::CaseInsensitive) ==
                0) {
            Box(Rtl::Format(T(u"%s existiert bereits"), {Name}), mtWarning, {mbOK});
            return false;
        }
    // The new id is one above that of the last record, 42 after 41, or 1 in an empty table. The
    // filter must be off, or Last would stop at the last visible name, and the records must run in
    // ascending order of the id.
    UnfilteredNamesClone->SetFiltered(false);
    UnfilteredNamesClone->Last();
    const int32_t id = UnfilteredNamesClone->IsEmpty()
                           ? 1
                           : UnfilteredNamesClone->FieldByName(QStringLiteral("SubstanceNameID"))->AsInteger() + 1;
    UnfilteredNamesClone->Append();
    UnfilteredNamesClone->FieldByName(QStringLiteral("SubstanceNameID"))->SetAsInteger(id);
    UnfilteredNamesClone->FieldByName(QStringLiteral("SubstancesID"))->SetAsInteger(SubstanceID);
    UnfilteredNamesClone->FieldByName(QStringLiteral("SubstanceName"))->SetAsString(Name);
    UnfilteredNamesClone->FieldByName(QStringLiteral("LanguageId"))->SetAsInteger(LanguageID);
    UnfilteredNamesClone->Post();
    fDM->FillNamesList();
    return true;
}

// Asks for a name per language and adds them to a substance whose record already exists. One
// accepted name is enough for true: if the German one is taken and the English one is new, the
// substance is kept with the English name.
bool TFormPropertyDbEditor::EnterNewNames(int32_t SubstanceID, const QString& Caption) {
    TFormNewName dialog(fDBLanguages, UnfilteredNamesClone, this);
    dialog.setWindowTitle(Caption);
    dialog.SetInitialSubstanceName(T(u"Neuer Stoff"));
    if (ExecuteDialog(dialog) != QDialog::Accepted) return false;
    dialog.CanClose = true;
    bool added = false;
    // The call has to stand to the left of the "||". The other way round, the first success would
    // short-circuit the rest and the remaining languages would get no name.
    for (const TDBLanguage& language : fDBLanguages)
        added = AddSubstanceName(dialog.SubstanceNames(language.No), SubstanceID, language.No) || added;
    if (added) {
        // The callers have removed the link. It must be back before the new name is located, so
        // that PROBase follows it.
        RestoreMasterLink();
        LocateName(dialog.SubstanceNames(CurrentLanguageNo()));
        SyncNameSelector();
    }
    return added;
}

void TFormPropertyDbEditor::ActionInsertDataExecute() {
    // A cancelled question creates nothing: no id of an earlier insert stays.
    fSolInsertSID = -1;
    if (!QuerySaveSubstanceData(true)) return;
    RemoveMasterLink();
    // Without filter and ordered by id, Last gives the highest id in use, and the new substance
    // gets the next one.
    ProBaseClone->SetFiltered(false);
    ProBaseClone->SetIndexFieldNames(QStringLiteral("SUBSTANCESID"));
    ProBaseClone->Last();
    const int32_t id =
        ProBaseClone->IsEmpty() ? 1 : ProBaseClone->FieldByName(QStringLiteral("SUBSTANCESID"))->AsInteger() + 1;
    // Taken before the append so that the new record can be withdrawn. ProBaseClone shares its
    // data with PROBase, which is why the save point of one covers a record appended through the
    // other.
    const int savePoint = fDM->PROBase->SavePoint();
    const TDateTime now = NowDateTime();
    const QString author = AuthorName();
    ProBaseClone->Append();
    ProBaseClone->FieldByName(QStringLiteral("SUBSTANCESID"))->SetAsInteger(id);
    ProBaseClone->FieldByName(QStringLiteral("COLLECTOR"))->SetAsString(EditCollector->text());
    ProBaseClone->FieldByName(QStringLiteral("Modified"))->SetAsDateTime(now);
    ProBaseClone->FieldByName(QStringLiteral("Created"))->SetAsDateTime(now);
    if (fInsertSolution) ProBaseClone->FieldByName(QStringLiteral("SolutionType"))->SetAsInteger(1);
    for (const char* field : {"Author", "Editor", "OriginalAuthor", "OriginalEditor"})
        ProBaseClone->FieldByName(QLatin1String(field))->SetAsString(author);
    ProBaseClone->Post();
    // The record is posted before the names are asked for, since they refer to its id. If the
    // dialog is cancelled or no name is accepted, going back to the save point removes it, so no
    // substance stays without a name.
    if (EnterNewNames(id, T(u"Neuer Stoff"))) {
        fSolInsertSID = id;
    } else {
        fDM->PROBase->SetSavePoint(savePoint);
    }
    RestoreMasterLink();
    ShowSubstance(true);
    SyncNameSelector();
    DataSourceNameDataChange();
    UpdateCaptionAndSaveState();
}

// Copies in four steps: append an empty record, let SaveSubstanceData fill it from the constants
// and curves still on display, ask for names, and go back to the save points if any of this fails.
// fSolInsertSID holds the new id only if the copy was kept, otherwise -1.
void TFormPropertyDbEditor::ActionCopyExecute() {
    fSolInsertSID = -1;
    if (!QuerySaveSubstanceData(true)) return;
    if (!fDM->PROBase->Active() || fDM->PROBase->IsEmpty()) return;
    fCopyMode = true;
    // Covers the ways out by exception. On the normal way the flag is lowered by hand further
    // down, before ShowSubstance runs, as that must no longer see copy mode.
    const auto endCopy = qScopeGuard([this] { fCopyMode = false; });
    // The order points, cross, curve is the one the rollback below relies on when it reads the
    // entries by index.
    fSavePoints = {fDM->PROCPoints->SavePoint(), fDM->PROCross->SavePoint(),
                   fDM->PROCurve->SavePoint()};
    const int basePoint = fDM->PROBase->SavePoint();
    const int32_t oldId = fSubID;
    const int32_t oldNameId = fDM->PROName->FieldByName(QStringLiteral("SubstanceNameId"))->AsInteger();
    // A cursor of its own finds the highest id, so the index and position of ProBaseClone stay
    // untouched.
    TClientDataSet last;
    last.CloneCursor(ProBaseClone, true);
    last.SetIndexFieldNames(QStringLiteral("SUBSTANCESID"));
    last.Last();
    const int32_t id = last.IsEmpty() ? 1 : last.FieldByName(QStringLiteral("SUBSTANCESID"))->AsInteger() + 1;
    // The copy takes every curve with its points.
    LoadMeasuredValues();
    // PROBase has to stay on the appended record until the save is done, since SaveSubstanceData
    // takes the new id from there. With the link in place it would follow the selected name, which
    // is still that of the source.
    RemoveMasterLink();
    bool kept = false;
    try {
        TYRKClientDataSet* base = fDM->PROBase;
        base->Append();
        base->FieldByName(QStringLiteral("SUBSTANCESID"))->SetAsInteger(id);
        base->FieldByName(QStringLiteral("Created"))->SetAsDateTime(NowDateTime());
        base->Post();
        const QString author = AuthorName();
        TMCMSubstanceConstants* m = SCMSubstanceConstants1->GetMainCalcModuleProConst();
        // The author items must be set before the save, which reads them into the new record.
        // fInitialized is lowered meanwhile and then gets its previous value back.
        const bool initialized = fInitialized;
        fInitialized = false;
        SCMSubstanceConstants1->SetOriginalAuthor(author);
        m->Author()->SetText(author);
        m->Revisor()->SetText(author);
        fInitialized = initialized;
        // The copy's constants and curves, its CAS number left empty.
        SaveSubstanceData();
        if (EnterNewNames(id, T(u"Stoffdaten kopieren"))) {
            fSolInsertSID = id;
            kept = true;
        }
    } catch (const std::exception&) {
        fSolInsertSID = -1;
        kept = false;
    }
    // An edit still open is ended first, then the four tables return to their state before the
    // copy. The old name is selected again, or another name of the old substance if that one
    // cannot be found.
    if (!kept) {
        fDM->PROBase->CheckBrowseMode();
        fDM->PROBase->SetSavePoint(basePoint);
        fDM->PROCPoints->SetSavePoint(fSavePoints[0]);
        fDM->PROCross->SetSavePoint(fSavePoints[1]);
        fDM->PROCurve->SetSavePoint(fSavePoints[2]);
        if (!fDM->PROName->Locate(QStringLiteral("SubstanceNameId"), oldNameId)) LocateSubstance(oldId);
    }
    RestoreMasterLink();
    fCopyMode = false;
    if (kept) fSubID = id;
    ShowSubstance(true);
    SyncNameSelector();
    DataSourceNameDataChange();
    UpdateCaptionAndSaveState();
}

// Runs the ordinary insert with fInsertSolution raised, which makes it set SolutionType to 1.
// InsertSID is the new id, or -1 if the user cancelled or no name was accepted.
void TFormPropertyDbEditor::InsertSolution(int32_t& InsertSID) {
    fSolInsertSID = -1;
    fInsertSolution = true;
    const auto reset = qScopeGuard([this] { fInsertSolution = false; });
    ActionInsertDataExecute();
    InsertSID = fSolInsertSID;
}

bool TFormPropertyDbEditor::ShowSubstanceID(int32_t Id) {
    TClientDataSet* names = fDM->PROName;
    if (!names->Active()) return false;
    // Both conditions are needed: the selected name can already belong to the substance while the
    // form still shows another one, and then it has to be loaded.
    if (!names->IsEmpty() && names->FieldByName(QStringLiteral("SubstancesId"))->AsInteger() == Id &&
        fSubID == Id)
        return true;
    if (!names->Locate(QStringLiteral("SubstancesId"), Id)) return false;
    // The main alias of the language, as the selector shows the substance.
    const QString first =
        fDM->GetFirstNameofName(names->FieldByName(QStringLiteral("SubstanceName"))->AsString(), true);
    // The main alias is looked up by its text, which may lead to a different substance. In that
    // case the search goes back to the id.
    if (!first.isEmpty() && LocateName(first) &&
        names->FieldByName(QStringLiteral("SubstancesId"))->AsInteger() != Id)
        names->Locate(QStringLiteral("SubstancesId"), Id);
    ShowSubstance(true);
    SyncNameSelector();
    DataSourceNameDataChange();
    return fSubID == Id;
}

// A negative SourceSID means the substance shown now. InsertSID stays -1 on every early return, so
// the caller can tell from it alone whether a copy exists.
void TFormPropertyDbEditor::CopySolution(int32_t& InsertSID, int32_t SourceSID) {
    fSolInsertSID = -1;
    InsertSID = -1;
    // The copy command copies the shown substance: the source is shown first,
    // so that the copy never takes the curves of another substance.
    if (SourceSID >= 0 && SourceSID != fSubID) {
        // Asked before the source is shown, because showing it replaces the input of the current
        // substance.
        if (!QuerySaveSubstanceData(true)) return;
        if (!ShowSubstanceID(SourceSID)) return;
    }
    ActionCopyExecute();
    InsertSID = fSolInsertSID;
}

void TFormPropertyDbEditor::ActionDeleteDataExecute() {
    // A fluid marked by fIsExtFluid can be deleted only in Kelvo mode.
    if (!ParKelvo() && fIsExtFluid) return;
    if (!fDM->PROName->Active() || fDM->PROName->IsEmpty()) return;
    const QString identifier = SCMSubstanceConstants1->Identifier()->GetText();
    if (Box(Rtl::Format(T(u"Den Stoff \"%s\" aus der Stoffdatenbank loeschen?"), {identifier}),
            mtConfirmation, {mbYes, mbNo}) != mrYes)
        return;
    const int32_t id = fDM->PROName->FieldByName(QStringLiteral("SubstancesId"))->AsInteger();
    // If the substance cannot be deleted as a whole, only the selected name record goes.
    if (!fDM->DeleteSubstanceID(id, true)) fDM->PROName->Delete();
    fDM->FillNamesList();
    fDBChanged = true;
    fDataChanged = true;
    SetDataChanged(false);
    ShowSubstance(true);
    SyncNameSelector();
    DataSourceNameDataChange();
    UpdateCaptionAndSaveState();
}

// ---- Navigation and search ----

void TFormPropertyDbEditor::ActionPrevExecute() {
    // Steps through names, not substances, so a substance with several visible aliases can take
    // several steps.
    if (!QuerySaveSubstanceData(true)) return;
    fDM->PROName->Prior();
    ShowSubstance(false);
    SyncNameSelector();
    DataSourceNameDataChange();
}

void TFormPropertyDbEditor::ActionNextExecute() {
    if (!QuerySaveSubstanceData(true)) return;
    fDM->PROName->Next();
    ShowSubstance(false);
    SyncNameSelector();
    DataSourceNameDataChange();
}

void TFormPropertyDbEditor::ActionSearchExecute() {
    SetLanguageFilter(true);
    if (!QuerySaveSubstanceData(true)) return;
    TMCMSubstanceConstants* m = SCMSubstanceConstants1->GetMainCalcModuleProConst();
    // The substance selection of the medium field picks the name.
    const QString before = m->Fluidname()->GetText();
    // The dialog puts its choice into the constants, which can mark the substance as changed.
    // Picking a name is no edit, so the flag gets this value back after the dialog; otherwise the
    // next command would ask to save.
    const bool changed = fDataChanged;
    RemoveMasterLink();
    TDSubstances dialog(this);
    dialog.SetCalcSource(CalcSource1);
    dialog.SetCaller(sdcPropertyDbEditor);
    // Tells the dialog which items of CalcSource1 take the chosen name and CAS number. The result
    // is then read from the Fluidname item and compared with the text from before.
    dialog.ItemNames()->SetFluidName(QStringLiteral("Fluidname"));
    dialog.ItemNames()->SetCASNo(QStringLiteral("CANo"));
    dialog.Execute(this);
    RestoreMasterLink();
    const QString chosen = m->Fluidname()->GetText();
    fDataChanged = changed;
    if (chosen != before) LocateName(chosen);
    ShowSubstance(true);
    SyncNameSelector();
    DataSourceNameDataChange();
}

// ---- Language ----

void TFormPropertyDbEditor::SetLanguageFilter(bool On) {
    // Name and CAS number are read before the filter is switched, since that can hide the current
    // record and move the selection. Afterwards the translated name is tried, then the old one,
    // and finally the first record, so that some substance is shown in any case.
    if (On != fFilterLanguages && QuerySaveSubstanceData(true)) {
        const QString name = SelectedAlias().isEmpty() && fDM->PROName->Active() && !fDM->PROName->IsEmpty()
                                 ? fDM->PROName->FieldByName(QStringLiteral("SubstanceName"))->AsString()
                                 : SelectedAlias();
        const QString cas = fDM->PROBase->Active() && !fDM->PROBase->IsEmpty()
                                ? fDM->PROBase->FieldByName(QStringLiteral("CANo"))->AsString()
                                : QString();
        fFilterLanguages = On;
        fDM->PROName->SetFiltered(On);
        ActionLanguageFilter->setChecked(On);
        const QString translated = fDM->TranslatedSubstanceName(name, cas);
        if (LocateName(translated) || LocateName(name))
            ShowSubstance(true);
        else {
            fDM->PROName->First();
            ShowSubstance(true);
        }
        SyncNameSelector();
        DataSourceNameDataChange();
    }
    // Follows fFilterLanguages and not the argument: if the question was cancelled, the filter is
    // unchanged and the column must match it.
    cxGridAlias->setColumnHidden(1, fFilterLanguages);
}

void TFormPropertyDbEditor::ActionLanguageExecute() {
    SetLanguageFilter(true);
    if (!QuerySaveSubstanceData(true)) return;
    const QString name = SelectedAlias();
    fInitialized = false;
    // Runs at the end of the method, after SetDataChanged(false) below, and also if the language
    // dialog throws. The name is captured by value as it was before the change; its main alias is
    // then looked up under the new language, with the first record as fallback.
    const auto after = qScopeGuard([this, name] {
        setWindowTitle(T(u"Fluvon Stoffdatenexplorer"));
        fInitialized = true;
        fDBLanguages = UDBLanguages::DatabaseLanguages(fDM->FluvonLanguages);
        if (!LocateName(fDM->GetFirstNameofName(name, true))) fDM->PROName->First();
        ShowSubstance(true);
        SyncNameSelector();
        DataSourceNameDataChange();
    });
    if (TDataModuleLanguages* l = dmLanguage::DataModuleLanguages()) {
        l->ActionLanguangeExecute(this);
        fDM->CheckLanguage();
    }
    fDataChanged = true;
    SetDataChanged(false);
}

// ---- Aliases ----

void TFormPropertyDbEditor::ActionInsertAliasExecute() {
    if (!fDM->PROName->Active() || fDM->PROName->IsEmpty()) return;
    const int32_t id = fDM->PROName->FieldByName(QStringLiteral("SubstancesId"))->AsInteger();
    TFormNewAlias dialog(fDBLanguages, UnfilteredNamesClone, this);
    dialog.setWindowTitle(T(u"Neuer Alias"));
    dialog.SetSubstanceName(T(u"New substance"));
    dialog.SetLanguageId(CurrentLanguageNo());
    if (ExecuteDialog(dialog) == QDialog::Accepted) {
        dialog.CanClose = true;
        const QString name = dialog.SubstanceName().trimmed();
        // A name already in use ends here, after the message from AddSubstanceName. LocateName can
        // miss an added alias, for instance one in a language the filter hides, and then the
        // substance is located by its id.
        if (AddSubstanceName(name, id, dialog.LanguageId())) {
            if (!LocateName(name)) LocateSubstance(id);
            ShowSubstance(true);
            SyncNameSelector();
        }
    }
    UpdateSubstanceFlags();
    DataSourceNameDataChange();
}

void TFormPropertyDbEditor::ActionDeleteAliasExecute() {
    // The last alias cannot be deleted, or the substance could no longer be selected.
    if (ProNameClone->RecordCount() <= 1 || ProNameClone->IsEmpty()) return;
    const QString name = ProNameClone->FieldByName(QStringLiteral("SubstanceName"))->AsString();
    const int32_t language = ProNameClone->FieldByName(QStringLiteral("LanguageId"))->AsInteger();
    const int32_t nameId = ProNameClone->FieldByName(QStringLiteral("SubstanceNameId"))->AsInteger();
    const int32_t id = ProNameClone->FieldByName(QStringLiteral("SubstancesId"))->AsInteger();
    // With several languages visible, each one must keep an alias. Of two German names and one
    // English name, a German one may go because the count is 2, but the English one is refused
    // with a count of 1.
    if (!fFilterLanguages) {
        const QString filter = ProNameClone->Filter();
        int sameLanguage = 0;
        {
            TClientDataSet rows;
            // Passes false, unlike the other clones in this unit, so that the filter of
            // ProNameClone is taken over and only the rows it shows are counted.
            rows.CloneCursor(ProNameClone, false);
            for (rows.First(); !rows.Eof(); rows.Next())
                sameLanguage += rows.FieldByName(QStringLiteral("LanguageId"))->AsInteger() == language;
        }
        ProNameClone->SetFilter(filter);
        if (sameLanguage < 2) {
            Box(T(u"Alias kann nicht geloescht werden: Einziger Alias des Stoffes einer Sprache."),
                mtWarning, {mbOK});
            return;
        }
    }
    TClientDataSet all;
    all.CloneCursor(UnfilteredNamesClone, true);
    // Deleted through a clone of the unfiltered names and found by its id, so neither the grid's
    // filter nor an equal name elsewhere can lead to the wrong row.
    if (all.Locate(QStringLiteral("SubstanceNameId"), nameId)) all.Delete();
    Q_UNUSED(name);
    fDM->FillNamesList();
    LocateSubstance(id);
    ShowSubstance(true);
    SyncNameSelector();
    DataSourceNameDataChange();
}

void TFormPropertyDbEditor::ActionRenameAliasExecute() {
    if (!ProNameClone->Active() || ProNameClone->IsEmpty()) return;
    const QString oldName = ProNameClone->FieldByName(QStringLiteral("SubstanceName"))->AsString();
    const int32_t language = ProNameClone->FieldByName(QStringLiteral("LanguageId"))->AsInteger();
    const int32_t nameId = ProNameClone->FieldByName(QStringLiteral("SubstanceNameId"))->AsInteger();
    TFormNameDialog dialog(this);
    dialog.SetCaption(ActionRenameAlias->text());
    dialog.SetIdent(oldName.trimmed());
    if (ExecuteDialog(dialog) != QDialog::Accepted) return;
    const QString name = dialog.GetIdent().trimmed();
    if (name.isEmpty()) return;
    TClientDataSet others;
    others.CloneCursor(UnfilteredNamesClone, true);
    // Leaves out the name's own record, so that changing only the case, "ethanol" to "Ethanol", is
    // no conflict. For language 2 and name id 57 the filter reads "LanguageID=2 and
    // SubstanceNameID<>57".
    others.SetFilter(QStringLiteral("LanguageID=%1 and SubstanceNameID<>%2").arg(language).arg(nameId));
    others.SetFiltered(true);
    for (others.First(); !others.Eof(); others.Next())
        if (others.FieldByName(QStringLiteral("SubstanceName"))->AsString().compare(name, Qt::CaseInsensitive) == 0) {
            Box(Rtl::Format(T(u"%s existiert bereits"), {name}), mtWarning, {mbOK});
            return;
        }
    TClientDataSet row;
    row.CloneCursor(UnfilteredNamesClone, true);
    if (row.Locate(QStringLiteral("SubstanceNameId"), nameId)) {
        try {
            row.Edit();
            row.FieldByName(QStringLiteral("SubstanceName"))->SetAsString(name);
            row.Post();
        } catch (const std::exception&) {
            row.Cancel();
        }
    }
    fDM->FillNamesList();
    // Renaming keeps the id, so the record is found by it whether or not the new text was
    // accepted.
    fDM->PROName->Locate(QStringLiteral("SubstanceNameId"), nameId);
    ShowSubstance(true);
    SyncNameSelector();
    UpdateSubstanceFlags();
    DataSourceNameDataChange();
}

// The main alias is the one with the lowest name id within its substance and language. To make
// another alias the main one, the two texts are exchanged and the ids stay: with 12 "Ethanol" and
// 30 "Alkohol", choosing 30 gives 12 "Alkohol" and 30 "Ethanol".
void TFormPropertyDbEditor::ActionFirstAliasExecute() {
    if (!ProNameClone->Active() || ProNameClone->IsEmpty()) return;
    const QString n = ProNameClone->FieldByName(QStringLiteral("SubstanceName"))->AsString();
    const int32_t language = ProNameClone->FieldByName(QStringLiteral("LanguageId"))->AsInteger();
    const int32_t selectedId = ProNameClone->FieldByName(QStringLiteral("SubstanceNameId"))->AsInteger();
    const int32_t id = ProNameClone->FieldByName(QStringLiteral("SubstancesId"))->AsInteger();
    // The main alias of the selected name's language.
    QString f;
    int32_t mainId = -1;
    {
        // Ordered by id, so the first row that matches substance and language is the main alias
        // and the loop can stop there.
        TClientDataSet rows;
        rows.CloneCursor(UnfilteredNamesClone, true);
        rows.SetIndexFieldNames(QStringLiteral("SubstanceNameID"));
        for (rows.First(); !rows.Eof(); rows.Next())
            if (rows.FieldByName(QStringLiteral("SubstancesID"))->AsInteger() == id &&
                rows.FieldByName(QStringLiteral("LanguageID"))->AsInteger() == language) {
                f = rows.FieldByName(QStringLiteral("SubstanceName"))->AsString();
                mainId = rows.FieldByName(QStringLiteral("SubstanceNameID"))->AsInteger();
                break;
            }
    }
    // Nothing to do if the selected name is the main alias already, or if no row was found.
    if (n == f || mainId < 0) return;
    // A name an outside library fixes stays the main alias.
    const char* field = language == 2 ? "Name_D" : language == 3 ? "Name_E" : nullptr;
    // Only languages 2 and 3 have a name column in PROThermodyn2, so others are not checked. The
    // test is on the present main alias f: if it is listed there, it may not be displaced.
    if (field && fDM->PROThermodyn2->Active()) {
        TClientDataSet fluids;
        fluids.CloneCursor(fDM->PROThermodyn2, true);
        for (fluids.First(); !fluids.Eof(); fluids.Next())
            if (fluids.FieldByName(QLatin1String(field))->AsString().compare(f, Qt::CaseInsensitive) == 0) {
                Box(T(u"Alias aus externer Datenbank muss ausgezeichnet bleiben."), mtWarning, {mbOK});
                return;
            }
    }
    // Two cursors on the same data, because both records are open for editing at the same time.
    TClientDataSet selected, main;
    selected.CloneCursor(UnfilteredNamesClone, true);
    main.CloneCursor(UnfilteredNamesClone, true);
    try {
        if (selected.Locate(QStringLiteral("SubstanceNameId"), selectedId) &&
            main.Locate(QStringLiteral("SubstanceNameId"), mainId)) {
            // Swapped through a placeholder: the pair stays unique per language.
            main.Edit();
            main.FieldByName(QStringLiteral("SubstanceName"))->SetAsString(n);
            selected.Edit();
            selected.FieldByName(QStringLiteral("SubstanceName"))->SetAsString(f);
            selected.Post();
            main.Post();
        }
        fFirstName = n;
    } catch (const std::exception&) {
        selected.Cancel();
        main.Cancel();
    }
    fDM->FillNamesList();
    // After the exchange the chosen text sits in the record with mainId, so this id and not
    // selectedId leads to it.
    fDM->PROName->Locate(QStringLiteral("SubstanceNameId"), mainId);
    ShowSubstance(true);
    SyncNameSelector();
    DataSourceNameDataChange();
}

// ---- Maker tools ----

void TFormPropertyDbEditor::ActionKelvoModeExecute() {
    SetParKelvo(!ParKelvo());
}

void TFormPropertyDbEditor::ActionLinkExecute() {
    if (!ParKelvo() || !fDM->PROName->Active() || fDM->PROName->IsEmpty()) return;
    if (!QuerySaveSubstanceData(true)) return;
    const QString name = fDM->PROName->FieldByName(QStringLiteral("SubstanceName"))->AsString();
    const int32_t id = fDM->PROName->FieldByName(QStringLiteral("SubstancesId"))->AsInteger();
    TFormLinkSubstances dialog(fDM, this);
    dialog.Edit1->setText(name);
    dialog.SetSID(id);
    // With the same id chosen there is nothing to link.
    if (ExecuteDialog(dialog) != QDialog::Accepted || dialog.SID() == id) return;
    // The link consists of a further name: the text of Edit1 is added to the chosen substance in
    // the current language. The records of the two substances are not merged.
    AddSubstanceName(dialog.Edit1->text(), dialog.SID(), CurrentLanguageNo());
    fDBChanged = true;
    LocateName(dialog.Edit1->text());
    ShowSubstance(true);
    SyncNameSelector();
    DataSourceNameDataChange();
    UpdateCaptionAndSaveState();
}

void TFormPropertyDbEditor::ActionDebugExecute() {
    // The property is set by its name and only if the object has it, so without a DebugModus
    // property the command does nothing.
    const int value = ActionDebug->isChecked() ? 1 : 0;
    if (TypUtils::HasProperty(SCMSubstanceConstants1, QStringLiteral("DebugModus")))
        TypUtils::SetOrdProperty(SCMSubstanceConstants1, QStringLiteral("DebugModus"), value);
}
