// The exchange database of the substance property editor: a second substance
// database in a folder of its own, loaded, emptied, saved and filled with
// substances of the open database.
#include "editors/PropertyDbEditor/fPropertyDbEditor.h"

#include "base/controls/YRKExtCtrlsDataSet.h"
#include "base/rtl/DBClient.h"
#include "base/rtl/TryFinally.h"
#include "core/substances/CDSSubstances.h"

#include <QAction>

namespace {

// Restores a table's filter when the scope ends.
class TKeepFilter {
public:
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

} // namespace

void TFormPropertyDbEditor::UpdateMergeActions() {
    const bool any = fMergeDatabase->PROBase->Active() && fMergeDatabase->PROBase->RecordCount() > 0;
    for (QAction* a : {ActionSaveMergeDB, ActionSaveAsMergeDB, ActionEmptyMergeDB})
        a->setEnabled(any);
}

bool TFormPropertyDbEditor::ActionOpenMergeDBExecute() {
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
            if (table->State() != dsBrowse) table->Cancel();
            table->EmptyDataSet();
        }
    UpdateMergeActions();
}

bool TFormPropertyDbEditor::ActionSaveMergeDBExecute(bool SaveAs) {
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
    bool added = false;
    Rtl::TryFinally(
        [&] {
            // The data module copies its current substance: the one shown.
            if (fSubID < 0 || !fDM->PROBase->Active()) return;
            TKeepFilter keep(fDM->PROBase);
            fDM->PROBase->SetFiltered(false);
            if (!fDM->PROBase->Locate(QStringLiteral("SUBSTANCESID"), fSubID)) return;
            added = fMergeDatabase->AddSubstanceFrom(fDM);
        },
        [&] { UpdateMergeActions(); });
    return added;
}
