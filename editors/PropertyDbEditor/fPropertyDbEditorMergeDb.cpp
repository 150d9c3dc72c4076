// The exchange database of the substance property editor: a second substance
// database in a folder of its own, loaded, emptied, saved and filled with
// substances of the open database.
#include "editors/PropertyDbEditor/fPropertyDbEditor.h"

#include "base/controls/YRKExtCtrlsDataSet.h"
#include "base/rtl/DBClient.h"
#include "base/rtl/TryFinally.h"
#include "core/database/uDBFuncs.h"
#include "core/substances/CDSSubstances.h"

#include "base/forms/FormProgressLink.h"
#include "base/forms/YRKComCtrls.h"
#include "base/rtl/DBCommon.h"
#include "base/rtl/Translate.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QPair>

#include <algorithm>
#include <memory>
#include <set>
#include <tuple>
#include <vector>

namespace {

// Restores a table's filter when the scope ends.
class TKeepFilter {
public:
    // Holds a plain pointer, so the table must outlive the object. Text and switch are both kept,
    // because a table can carry a filter text that is not active.
    explicit TKeepFilter(TClientDataSet* Table)
        : fTable(Table), fFilter(Table->Filter()), fFiltered(Table->Filtered()) {}
    ~TKeepFilter() {
        fTable->SetFilter(fFilter);
        fTable->SetFiltered(fFiltered);
    }

private:
    TClientDataSet* fTable;
    QString fFilter;
    bool fFiltered;
};

QString T(const char16_t* Text) {
    return Rtl::Translate(QString::fromUtf16(Text));
}

QString OfSubstance(int32_t Id) {
    return QStringLiteral("SubstancesID = %1").arg(Id);
}

// Replaces the filter the table had. Where the former one is still needed, a TKeepFilter has to be
// in place beforehand.
void FilterTo(TClientDataSet* Table, const QString& Filter) {
    Table->SetFilter(Filter);
    Table->SetFiltered(true);
}

bool IsEmptyField(const TField* Field) {
    return Field->IsNull() || Field->AsString().isEmpty();
}

// Anything other than U in either case counts as a maker record, an empty collector included.
bool IsMakerRecord(TClientDataSet* Base) {
    return Base->FieldByName(QStringLiteral("COLLECTOR"))->AsString().toUpper() != QLatin1String("U");
}

// Fields from the second on that are empty in To take the value of the
// field of the same name in From; nothing filled is overwritten.
void FillGaps(TClientDataSet* From, TClientDataSet* To) {
    // Both tables must stand on the records to compare. The edit is opened at the first gap found,
    // so a record without gaps is neither edited nor posted.
    bool editing = false;
    try {
        for (int i = 1; i < To->FieldCount(); ++i) {
            TField* to = To->Fields(i);
            if (!IsEmptyField(to)) continue;
            TField* from = From->FindField(to->FieldName());
            if (!from || IsEmptyField(from)) continue;
            if (!editing) {
                To->Edit();
                editing = true;
            }
            to->SetValue(from->Value());
        }
        if (editing) To->Post();
    } catch (...) {
        // The half-filled record is given up before the error goes on, so the table is not left in
        // edit state.
        if (editing) To->Cancel();
        throw;
    }
}

using TNameKey = QPair<int32_t, QString>;

// Names are compared within one language and without regard to case: "Water" and "WATER" share a
// key in the same language, but not across two languages.
TNameKey NameKey(int32_t Language, const QString& Name) {
    return {Language, Name.toLower()};
}

// An open substance as the near-equal test sees it.
struct TOpenSubstance {
    // M and TC are kept as variants so that a missing value stays distinct from 0; the near-equal
    // test skips substances lacking either.
    int32_t Id;
    QVariant M, TC;
};

// Builds the text for the question whether two substances are the same. It takes the names from
// the rows Names lets through and leaves that cursor at the end, while Base is read at its current
// record. Without Maker the first field is left out.
QString Describe(TClientDataSet* Names, TClientDataSet* Base, bool Maker) {
    QString text;
    for (Names->First(); !Names->Eof(); Names->Next())
        text += Names->FieldByName(QStringLiteral("SubstanceName"))->AsString() + u'\n';
    text += u'\n';
    for (int i = Maker ? 0 : 1; i < Base->FieldCount(); ++i)
        text += Base->Fields(i)->FieldName() + u'=' + Base->Fields(i)->AsString() +
                QStringLiteral("   ");
    return text;
}

} // namespace

// Copies the current merge record into the open database under Id. The names, cross and value
// table of the merge database must already be filtered to that record, as the main loop of
// MergeDatabases does.
void TFormPropertyDbEditor::InsertFromMergeDatabase(int32_t Id, bool WithNames,
                                                    int32_t FirstNameId) {
    TDataModuleCDSSubstance& merge = *fMergeDatabase;
    fDM->SetProBase(merge.PROBase, fDM->PROBase, Id);
    if (WithNames) fDM->SetProName(merge.PROName, fDM->PROName, Id, FirstNameId);
    fDM->SetProCrossAndCurves(&merge, fDM, Id, false);
    fDM->SetProValueTab(merge.PROValueTab, fDM->PROValueTab, Id, false);
}

// Brings the two databases together in both directions: substances the open one lacks are copied
// in, matching ones fill each other's gaps, and the better record replaces the open one. Returns
// false if a table is closed or the user cancels; what was merged before a cancel stays.
bool TFormPropertyDbEditor::MergeDatabases(bool Automatic) {
    TDataModuleCDSSubstance& merge = *fMergeDatabase;
    TDataModuleCDSSubstance& open = *fDM;
    merge.DBFuncs().SetConnectionStatus(open.DBFuncs());
    // Checking in merges the database of the open folder.
    if (open.DBFuncs().CheckingIn()) {
        QString path = open.GetDatabasePath();
        bool readOnly = false;
        merge.LoadDatabase(path, readOnly, true, false, false, false);
    }
    if (!merge.PROBase->Active() || !open.PROBase->Active()) return false;
    const QString id = QStringLiteral("SUBSTANCESID");
    const QString nameField = QStringLiteral("SubstanceName");
    const QString languageField = QStringLiteral("LanguageID");
    // The shown substance is remembered by its name id, because the loop moves the cursors of the
    // open tables.
    const QVariant shownName = open.PROName->IsEmpty()
                                   ? QVariant()
                                   : open.PROName->FieldByName(QStringLiteral("SubstanceNameId"))->Value();
    TClientDataSet* master = open.PROBase->MasterSource();
    bool cancelled = false;
    {
        // These objects put the filters of all twelve tables back when the block ends, before the
        // shown substance is looked up again below.
        std::vector<std::unique_ptr<TKeepFilter>> keep;
        for (TDataModuleCDSSubstance* dm : {&merge, &open})
            for (TClientDataSet* t : {static_cast<TClientDataSet*>(dm->PROBase),
                                      static_cast<TClientDataSet*>(dm->PROName),
                                      static_cast<TClientDataSet*>(dm->PROCross),
                                      static_cast<TClientDataSet*>(dm->PROCurve),
                                      static_cast<TClientDataSet*>(dm->PROCPoints),
                                      static_cast<TClientDataSet*>(dm->PROValueTab)})
                keep.push_back(std::make_unique<TKeepFilter>(t));
        // The curves and points are copied and deleted from rows gathered
        // once per database; unfiltered tables let those rows follow.
        for (TDataModuleCDSSubstance* dm : {&merge, &open}) {
            dm->PROCurve->SetFiltered(false);
            dm->PROCPoints->SetFiltered(false);
        }
        TDataModuleCDSSubstance::TCurveRowsScope curveRows({&merge, &open});
        // Detached so that moving in the names does not drag the base table along, and Locate can
        // reach any substance.
        open.PROBase->SetMasterSource(nullptr);
        open.PROBase->SetFiltered(false);
        open.PROName->SetFiltered(false);
        if (Automatic)
            FilterTo(merge.PROBase, QStringLiteral("Collector = 'U'"));
        else
            merge.PROBase->SetFiltered(false);

        // What the open database knows, kept current as substances come in.
        // nameIds: the name ids in the open database, for the next one a
        // copy of the merge names takes (the table's last id plus 1).
        std::multiset<int32_t> nameIds;
        // With the ids 1, 2 and 7 the next is 8; with none it is 1. The id 0 is not given out:
        // after a last id of -1 the result is 1.
        const auto nextFreeNameId = [&] {
            const int32_t next = nameIds.empty() ? 1 : *nameIds.rbegin() + 1;
            return next == 0 ? 1 : next;
        };
        // Copies the current merge record with its names under Sid and books the name ids used:
        // starting at 8, three names take 8, 9 and 10. The callers add the returned count to
        // nextNameId, so names appended one by one do not collide with the copied ones.
        const auto insertMergeRecord = [&](int32_t Sid) {
            const int32_t first = nextFreeNameId();
            InsertFromMergeDatabase(Sid, true, first);
            const int count = merge.PROName->RecordCount();
            for (int i = 0; i < count; ++i) nameIds.insert(first + i);
            return count;
        };
        // These three collections stand for the content of the open database during the loop and
        // must be updated with each insertion. Otherwise two merge records of the same new
        // substance would both be added.
        QHash<QString, int32_t> byCas;
        QHash<TNameKey, int32_t> byName;
        std::vector<TOpenSubstance> substances;
        const auto learnBase = [&](TClientDataSet* Base) {
            const int32_t sid = Base->FieldByName(id)->AsInteger();
            const QString cas = Base->FieldByName(QStringLiteral("CANo"))->AsString();
            // The first substance with a number keeps it; later ones do not take over the entry.
            if (!cas.isEmpty() && !byCas.contains(cas)) byCas.insert(cas, sid);
            substances.push_back({sid, Base->FieldByName(QStringLiteral("M"))->Value(),
                                  Base->FieldByName(QStringLiteral("TC"))->Value()});
        };
        const auto learnName = [&](int32_t Sid, int32_t Language, const QString& Name) {
            const TNameKey key = NameKey(Language, Name);
            if (!byName.contains(key)) byName.insert(key, Sid);
        };
        {
            TClientDataSet base;
            base.CloneCursor(open.PROBase, true);
            base.SetFiltered(false);
            for (base.First(); !base.Eof(); base.Next()) learnBase(&base);
            TClientDataSet names;
            names.CloneCursor(open.PROName, true);
            names.SetFiltered(false);
            // Ordered by name id, so where two substances share a name, the one with the lower
            // name id is the match.
            names.SetIndexFieldNames(QStringLiteral("SubstanceNameId"));
            for (names.First(); !names.Eof(); names.Next()) {
                nameIds.insert(names.Fields(0)->AsInteger());
                learnName(names.FieldByName(QStringLiteral("SubstancesId"))->AsInteger(),
                          names.FieldByName(languageField)->AsInteger(),
                          names.FieldByName(nameField)->AsString());
            }
        }
        // Names come in without the duplicate check of the name dialogs: the
        // lookup above already knows every name, and the names list of the
        // data module is filled once at the end.
        int32_t nextNameId = open.GetMaxID(open.PROName);
        // New substances are numbered on from the open database's last.
        int32_t nextId = open.GetMaxID(open.PROBase);
        // Adds one name to the open database. The counters and lookups change only after Post has
        // succeeded, so a failure leaves them in step with the table.
        const auto appendName = [&](const QString& Name, int32_t Sid, int32_t Language) {
            TClientDataSet* names = open.PROName;
            names->Append();
            try {
                names->FieldByName(QStringLiteral("SubstanceNameID"))->SetAsInteger(nextNameId);
                names->FieldByName(QStringLiteral("SubstancesID"))->SetAsInteger(Sid);
                names->FieldByName(nameField)->SetAsString(Name);
                names->FieldByName(languageField)->SetAsInteger(Language);
                names->Post();
            } catch (...) {
                names->Cancel();
                throw;
            }
            nameIds.insert(nextNameId++);
            learnName(Sid, Language, Name);
        };
        // The merge records, read first: gap filling edits them.
        std::vector<int32_t> mergeIds;
        for (merge.PROBase->First(); !merge.PROBase->Eof(); merge.PROBase->Next())
            mergeIds.push_back(merge.PROBase->FieldByName(id)->AsInteger());
        // The choice of user records now lives in mergeIds, so the filter is no longer needed to
        // find them.
        if (Automatic) merge.PROBase->SetFiltered(false);

        FormProgressLink::IProgress& progress = FormProgressLink::Progress();
        progress.Reset(true, QString());
        progress.SetCaption(Rtl::Translate(QStringLiteral("Stoffdatenbank synchronisieren")));
        // An unattended run offers no cancel button.
        progress.SetShowCancelButton(!Automatic);
        progress.Show();
        Rtl::TryFinally(
            [&] {
                for (size_t n = 0; n < mergeIds.size(); ++n) {
                    progress.SetProgress(double(n + 1) / double(mergeIds.size()));
                    if (progress.Canceled()) {
                        cancelled = true;
                        break;
                    }
                    const int32_t m = mergeIds[n];
                    // Records that can no longer be found, or that have no name, are passed over.
                    if (!merge.PROBase->Locate(id, m)) continue;
                    FilterTo(merge.PROName, OfSubstance(m));
                    if (merge.PROName->IsEmpty()) continue;
                    FilterTo(merge.PROCross, OfSubstance(m));
                    FilterTo(merge.PROValueTab, OfSubstance(m));
                    TClientDataSet* mb = merge.PROBase;
                    const QString cas = mb->FieldByName(QStringLiteral("CANo"))->AsString();
                    // A positive value is the id of the matching open substance, -1 means that the
                    // record is new and -2 that it is skipped.
                    int32_t target = -1;
                    // An equal CAS number settles the match; molar mass and names are not
                    // consulted then.
                    if (!cas.isEmpty() && byCas.contains(cas)) {
                        target = byCas.value(cas);
                    } else {
                        for (merge.PROName->First(); !merge.PROName->Eof(); merge.PROName->Next()) {
                            const TNameKey key =
                                NameKey(merge.PROName->FieldByName(languageField)->AsInteger(),
                                        merge.PROName->FieldByName(nameField)->AsString());
                            if (byName.contains(key)) {
                                target = byName.value(key);
                                break;
                            }
                        }
                        TField* mm = mb->FieldByName(QStringLiteral("M"));
                        if (target > 0 && open.PROBase->Locate(id, target)) {
                            TField* om = open.PROBase->FieldByName(QStringLiteral("M"));
                            if (!IsEmptyField(mm) && !IsEmptyField(om) && mm->AsFloat() != 0) {
                                // A name match with clearly different molar masses is skipped
                                // rather than joined or added. With 101 in the open and 100 in the
                                // merge database r is 1.01, beyond 1.005, so target becomes -2.
                                // The message appears only in an attended run with ParKelvo; the
                                // skipping does not depend on it.
                                const double r = om->AsFloat() / mm->AsFloat();
                                // The bounds belong to the window; the margin absorbs rounding of r.
                                if (r < 0.995 - 1e-12 || r > 1.005 + 1e-12) {
                                    if (ParKelvo() && !Automatic)
                                        YRKComCtrls::YRKMessageDlg(
                                            QStringLiteral("Unterschiedliche Molmassen:\nDBSubstanceID=%1\nMergeSubstanceID=%2")
                                                .arg(target)
                                                .arg(m),
                                            mtInformation, {mbOK}, 0);
                                    target = -2;
                                }
                            }
                        }
                        TField* mtc = mb->FieldByName(QStringLiteral("TC"));
                        // Reached when neither CAS number nor name matched. For M = 100 and TC =
                        // 400 it looks for open substances with M between about 99.9 and 100.1 and
                        // TC between 399.5 and 400.5, bounds excluded.
                        if (target == -1 && !IsEmptyField(mm) && !IsEmptyField(mtc)) {
                            const double m0 = mm->AsFloat(), t0 = mtc->AsFloat();
                            int32_t candidate = -1;
                            int count = 0;
                            for (const TOpenSubstance& s : substances) {
                                if (s.M.isNull() || s.TC.isNull()) continue;
                                const double om = s.M.toDouble(), ot = s.TC.toDouble();
                                if (om > m0 / 1.001 && om < m0 * 1.001 && ot > t0 - 0.5 &&
                                    ot < t0 + 0.5) {
                                    candidate = s.Id;
                                    ++count;
                                }
                            }
                            // Two or more candidates are ambiguous: no question is asked and the
                            // record counts as new. The same holds for a single candidate in an
                            // unattended run, as nobody could answer.
                            if (count == 1 && open.PROBase->Locate(id, candidate)) {
                                const QString ocas =
                                    open.PROBase->FieldByName(QStringLiteral("CANo"))->AsString();
                                if ((cas.isEmpty() || ocas.isEmpty() || cas == ocas) && !Automatic) {
                                    TClientDataSet names;
                                    // A clone is used so that listing the candidate's names leaves
                                    // PROName where it is.
                                    names.CloneCursor(open.PROName, true);
                                    FilterTo(&names, OfSubstance(candidate));
                                    const QString text =
                                        T(u"Die Stoffdaten der beiden Stoffe sind aehnlich:") +
                                        QStringLiteral("\n\n") + T(u"Gelesene Datenbank:") +
                                        u'\n' + Describe(merge.PROName, mb, ParKelvo()) +
                                        QStringLiteral("\n\n") + T(u"Aktuelle Datenbank:") +
                                        u'\n' + Describe(&names, open.PROBase, ParKelvo()) +
                                        QStringLiteral("\n\n") +
                                        T(u"Handelt es sich um den gleichen Stoff?");
                                    const TModalResult answer = YRKComCtrls::YRKMessageDlg(
                                        text, mtConfirmation, {mbYes, mbNo, mbCancel}, 0);
                                    // Cancel skips this record only; the merge goes on with the
                                    // next one.
                                    target = answer == mrYes ? candidate
                                             : answer == mrNo ? -1
                                                              : -2;
                                }
                            }
                        }
                        // A name match never joins two different CAS numbers.
                        if (target > 0 && !cas.isEmpty() && open.PROBase->Locate(id, target)) {
                            const QString ocas =
                                open.PROBase->FieldByName(QStringLiteral("CANo"))->AsString();
                            if (!ocas.isEmpty() && ocas != cas) target = -1;
                        }
                    }
                    if (target == -2) continue;
                    if (target == -1) {
                        // The new id is taken first, then the record and its names are made known
                        // to the lookups, so a later merge record with the same CAS number or name
                        // joins this substance.
                        const int32_t newId = nextId++;
                        nextNameId += insertMergeRecord(newId);
                        if (open.PROBase->Locate(id, newId)) learnBase(open.PROBase);
                        for (merge.PROName->First(); !merge.PROName->Eof(); merge.PROName->Next())
                            learnName(newId, merge.PROName->FieldByName(languageField)->AsInteger(),
                                      merge.PROName->FieldByName(nameField)->AsString());
                        continue;
                    }
                    if (!open.PROBase->Locate(id, target)) continue;
                    // Both directions run, so afterwards each record has what either had. Fields
                    // filled on both sides keep their different values.
                    FillGaps(mb, open.PROBase);
                    FillGaps(open.PROBase, mb);
                    // Curves and value tables both ways, each keeping what it has.
                    FilterTo(open.PROCross, OfSubstance(target));
                    // The id passed belongs to the receiving database: target for the open one, m
                    // for the merge one. The same substance usually has different ids in the two.
                    open.SetProCrossAndCurves(&merge, &open, target, true);
                    open.SetProCrossAndCurves(&open, &merge, m, true);
                    FilterTo(open.PROValueTab, OfSubstance(target));
                    open.SetProValueTab(merge.PROValueTab, open.PROValueTab, target, true);
                    open.SetProValueTab(open.PROValueTab, merge.PROValueTab, m, true);
                    // The merge names the open database lacks.
                    for (merge.PROName->First(); !merge.PROName->Eof(); merge.PROName->Next()) {
                        const int32_t language = merge.PROName->FieldByName(languageField)->AsInteger();
                        const QString name = merge.PROName->FieldByName(nameField)->AsString();
                        // A name already known in its language is not added, even if it belongs to
                        // another substance. Since appendName updates the lookup, a name listed
                        // twice comes in once.
                        if (byName.contains(NameKey(language, name))) continue;
                        appendName(name, target, language);
                    }
                    open.PROBase->Locate(id, target);
                    const bool mergeMaker = IsMakerRecord(mb), openMaker = IsMakerRecord(open.PROBase);
                    TField* mmod = mb->FieldByName(QStringLiteral("Modified"));
                    TField* omod = open.PROBase->FieldByName(QStringLiteral("Modified"));
                    const bool later = !mmod->IsNull() &&
                                       (omod->IsNull() || mmod->AsDateTime() > omod->AsDateTime());
                    // The merge record replaces the open one if it alone is a maker record, or if
                    // both are of the same kind and it was modified later. A user record does not
                    // replace a maker record, however new it is, and with equal times the open
                    // record stays.
                    if (!((mergeMaker && !openMaker) || (mergeMaker == openMaker && later))) continue;
                    // The open record's own aliases stay with the substance.
                    std::vector<QPair<int32_t, QString>> ownNames;
                    {
                        QHash<TNameKey, bool> mergeNames;
                        for (merge.PROName->First(); !merge.PROName->Eof(); merge.PROName->Next())
                            mergeNames.insert(
                                NameKey(merge.PROName->FieldByName(languageField)->AsInteger(),
                                        merge.PROName->FieldByName(nameField)->AsString()),
                                true);
                        // The substance's few names in the order of their ids (nulls
                        // first, equal ids as stored), without sorting every name.
                        TClientDataSet names;
                        names.CloneCursor(open.PROName, true);
                        FilterTo(&names, OfSubstance(target));
                        struct TOwnName {
                            bool HasId;
                            int32_t Id;
                            uint64_t Row;
                            int32_t Language;
                            QString Name;
                        };
                        std::vector<TOwnName> all;
                        TField* nameId = names.FieldByName(QStringLiteral("SubstanceNameId"));
                        for (names.First(); !names.Eof(); names.Next()) {
                            // These names are about to be deleted, so their ids must no longer
                            // count for the next free one. A single occurrence is erased, because
                            // the multiset may hold an id more than once.
                            if (const auto it = nameIds.find(names.Fields(0)->AsInteger());
                                it != nameIds.end())
                                nameIds.erase(it);
                            all.push_back({!nameId->IsNull(), nameId->AsInteger(),
                                           names.GetBookmark().RecordId,
                                           names.FieldByName(languageField)->AsInteger(),
                                           names.FieldByName(nameField)->AsString()});
                        }
                        // The stored row decides between equal ids, so the order does not depend
                        // on the sort algorithm.
                        std::sort(all.begin(), all.end(), [](const TOwnName& a, const TOwnName& b) {
                            return std::tie(a.HasId, a.Id, a.Row) < std::tie(b.HasId, b.Id, b.Row);
                        });
                        for (const TOwnName& n : all)
                            if (!mergeNames.contains(NameKey(n.Language, n.Name)))
                                ownNames.push_back({n.Language, n.Name});
                    }
                    // The own names had to be gathered before this deletion. The merge record then
                    // comes in under the same id, so the name and CAS lookups that point to target
                    // still lead to the substance.
                    open.DeleteSubstanceID(target, true);
                    nextNameId += insertMergeRecord(target);
                    for (const auto& [language, name] : ownNames) appendName(name, target, language);
                }
            },
            [&] {
                // Runs after an error as well, so the names list also shows what was merged up to
                // that point.
                progress.Close();
                open.FillNamesList();
            });
        open.PROBase->SetMasterSource(master);
    }
    if (!Automatic) {
        if (shownName.isValid()) open.PROName->Locate(QStringLiteral("SubstanceNameId"), shownName);
        ShowSubstance(false);
    }
    // Set after a cancel too, since records handled before it have already been changed.
    fDBChanged = true;
    UpdateMergeActions();
    // Languages the exchange database did not have get their names now.
    if (!cancelled && open.FluvonLanguages && merge.FluvonLanguages &&
        open.FluvonLanguages->Active() &&
        open.FluvonLanguages->RecordCount() >
            (merge.FluvonLanguages->Active() ? merge.FluvonLanguages->RecordCount() : 0))
        ActionCheckLanguagesExecute();
    return !cancelled;
}

// Loads the exchange database and merges it. The result tells whether it was loaded, not whether
// the merge ran to its end; in an unattended run a load error also gives false instead of an
// exception.
bool TFormPropertyDbEditor::SynchronizeWith(bool Automatic) {
    fMergeDatabase->DBFuncs().SetConnectionStatus(fDM->DBFuncs());
    QString path = Automatic ? fImportDatabase : fMergePath;
    bool readOnly = false;
    bool loaded = false;
    Rtl::TryFinally(
        [&] {
            // LoadDatabase may change path, which is why the folder it ended up with is compared
            // below. Both paths are made absolute and cleaned first, so "db/../db" and "db" count
            // as the same folder.
            try {
                loaded = fMergeDatabase->LoadDatabase(path, readOnly, Automatic, false, false,
                                                      Automatic);
            } catch (const std::exception&) {
                if (!Automatic) throw;
                loaded = false;
            }
            // Unattended, only the folder asked for: the loader falls back on
            // other folders (the options', the shipped one), and the merge
            // result is saved into the import folder.
            if (loaded && Automatic &&
                QDir::cleanPath(QFileInfo(path).absoluteFilePath()) !=
                    QDir::cleanPath(QFileInfo(fImportDatabase).absoluteFilePath()))
                loaded = false;
            if (!loaded) return;
            fMergePath = path;
            MergeDatabases(Automatic);
        },
        [&] { UpdateMergeActions(); });
    return loaded;
}

// Called after each step that can change the exchange database, also when the step failed, so
// these actions are enabled only while it holds at least one substance.
void TFormPropertyDbEditor::UpdateMergeActions() {
    const bool any = fMergeDatabase->PROBase->Active() && fMergeDatabase->PROBase->RecordCount() > 0;
    for (QAction* a : {ActionSaveMergeDB, ActionSaveAsMergeDB, ActionEmptyMergeDB, ActionMerge})
        a->setEnabled(any);
}

bool TFormPropertyDbEditor::ActionOpenMergeDBExecute() {
    fMergeDatabase->DBFuncs().SetConnectionStatus(fDM->DBFuncs());
    // The loader works on a copy, so a failed or abandoned load leaves the remembered folder as it
    // was.
    QString path = fMergePath;
    bool readOnly = false;
    bool loaded = false;
    Rtl::TryFinally(
        [&] {
            loaded = fMergeDatabase->LoadDatabase(path, readOnly, false, false, false, false);
            if (loaded) fMergePath = path;
        },
        [&] { UpdateMergeActions(); });
    return loaded;
}

void TFormPropertyDbEditor::ActionEmptyMergeDBExecute() {
    TDataModuleCDSSubstance& merge = *fMergeDatabase;
    for (TClientDataSet* table : {static_cast<TClientDataSet*>(merge.PROName),
                                  static_cast<TClientDataSet*>(merge.PROBase),
                                  static_cast<TClientDataSet*>(merge.PROCross),
                                  static_cast<TClientDataSet*>(merge.PROCurve),
                                  static_cast<TClientDataSet*>(merge.PROCPoints),
                                  static_cast<TClientDataSet*>(merge.PROValueTab)})
        if (table && table->Active()) {
            // A pending edit is dropped before the table is emptied.
            if (table->State() != dsBrowse) table->Cancel();
            table->EmptyDataSet();
        }
    UpdateMergeActions();
}

bool TFormPropertyDbEditor::ActionSaveMergeDBExecute(bool SaveAs) {
    // An empty path stands for a folder not yet known, either on request or because none was
    // loaded or saved before. The second argument of SaveDatabase is true only for a known folder.
    // After a successful save the folder used becomes the remembered one.
    QString path = SaveAs ? QString() : fMergePath;
    bool saved = false;
    Rtl::TryFinally(
        [&] {
            saved = fMergeDatabase->SaveDatabase(path, !SaveAs && !path.isEmpty(), false, false);
            if (saved) fMergePath = path;
        },
        [&] { UpdateMergeActions(); });
    return saved;
}

bool TFormPropertyDbEditor::AddSubstanceToMergeDB() {
    return AddSubstanceToMergeDB(fSubID);
}

// Returns false without copying if the id is negative, the base table is closed or the substance
// is not found.
bool TFormPropertyDbEditor::AddSubstanceToMergeDB(int32_t Id) {
    bool added = false;
    Rtl::TryFinally(
        [&] {
            // The data module copies its current substance.
            if (Id < 0 || !fDM->PROBase->Active()) return;
            // The filter is lifted so that a substance hidden by the current view can be found
            // too, and it is put back when the step ends, on an early return as well.
            TKeepFilter keep(fDM->PROBase);
            fDM->PROBase->SetFiltered(false);
            if (!fDM->PROBase->Locate(QStringLiteral("SUBSTANCESID"), Id)) return;
            added = fMergeDatabase->AddSubstanceFrom(fDM);
        },
        [&] { UpdateMergeActions(); });
    return added;
}
