// The language check of the substance property editor: names missing in a
// database language are taken from the fallback language.
#include "editors/PropertyDbEditor/fPropertyDbEditor.h"

#include "base/forms/FormProgressLink.h"
#include "base/rtl/DBClient.h"
#include "base/rtl/Translate.h"
#include "base/rtl/TryFinally.h"
#include "core/windows/dmLanguage.h"

#include <QHash>
#include <QSet>

#include <utility>
#include <vector>

// Needs both unfiltered clones open and returns false otherwise. With fewer than two languages
// there is nothing to compare, which counts as success. The language at index 0 is not checked.
bool TFormPropertyDbEditor::ActionCheckLanguagesExecute() {
    if (!UnfilteredBaseClone->Active() || !UnfilteredNamesClone->Active()) return false;
    const TDBLanguages& languages = fDBLanguages;
    if (languages.size() < 2) return true;
    const int32_t fallBack = TDataModuleLanguages::GetFallBackDBLanguageNo();
    // The substances, read first: adding names moves the name cursors.
    std::vector<int32_t> substances;
    {
        TClientDataSet base;
        base.CloneCursor(UnfilteredBaseClone, true);
        base.SetFiltered(false);
        for (base.First(); !base.Eof(); base.Next())
            substances.push_back(base.FieldByName(QStringLiteral("SubstancesID"))->AsInteger());
    }
    // Adding names can move the shown record, so its id is remembered. With -1 the position is not
    // restored at the end.
    const int32_t shown = ProBaseClone->Active() && !ProBaseClone->IsEmpty()
                              ? ProBaseClone->FieldByName(QStringLiteral("SubstancesID"))->AsInteger()
                              : -1;
    FormProgressLink::IProgress& progress = FormProgressLink::Progress();
    progress.Reset(true, QString());
    // One step is one substance in one language. With 200 substances and 3 languages there are 400
    // steps, and the tenth substance of the second checked language stands at 210 / 400 = 0.525.
    const double steps = double(substances.size()) * double(languages.size() - 1);
    int count = 0;
    bool cancelled = false;
    Rtl::TryFinally(
        [&] {
            for (int l = 1; l < languages.size() && !cancelled; ++l) {
                const int32_t language = languages[l].No;
                progress.SetCaption(Rtl::Format(Rtl::Translate(QStringLiteral("Bezeichnungen pruefen - %s")),
                                                {Rtl::Translate(languages[l].Name)}));
                progress.Show();
                // Which substances have a name in this language, and their fallback names.
                QSet<int32_t> named;
                QHash<int32_t, QString> fallBackNames;
                {
                    TClientDataSet names;
                    names.CloneCursor(UnfilteredNamesClone, true);
                    names.SetFiltered(false);
                    // In the order of the name ids the first fallback name met is the one with the
                    // lowest id, and contains below keeps later ones from replacing it.
                    names.SetIndexFieldNames(QStringLiteral("SubstanceNameID"));
                    for (names.First(); !names.Eof(); names.Next()) {
                        const int32_t id =
                            names.FieldByName(QStringLiteral("SubstancesID"))->AsInteger();
                        const int32_t of =
                            names.FieldByName(QStringLiteral("LanguageId"))->AsInteger();
                        if (of == language) named.insert(id);
                        if (of == fallBack && !fallBackNames.contains(id))
                            fallBackNames.insert(
                                id, names.FieldByName(QStringLiteral("SubstanceName"))->AsString());
                    }
                }
                for (const int32_t id : substances) {
                    progress.SetProgress(steps > 0 ? ++count / steps : 1);
                    // A cancel ends the check before the next substance.
                    if (progress.Canceled()) {
                        cancelled = true;
                        break;
                    }
                    // A substance without a fallback name has nothing to copy and stays unnamed in
                    // this language. If the checked language is the fallback itself, nothing is
                    // added, because whoever has a fallback name is in named as well.
                    if (named.contains(id) || !fallBackNames.contains(id)) continue;
                    AddSubstanceName(fallBackNames.value(id), id, language);
                }
            }
        },
        [&] {
            // Runs after a cancel or an exception too, so the progress window does not stay open
            // and the editor shows the former substance again.
            progress.Close();
            if (shown >= 0) ProBaseClone->Locate(QStringLiteral("SubstancesID"), shown);
            ShowSubstance(true);
        });
    // A cancel gives false, but names added before it stay.
    return !cancelled;
}
