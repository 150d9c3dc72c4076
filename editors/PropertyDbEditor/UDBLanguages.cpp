/*
 * Builds the language list from the languages module or, if that gives nothing, from the languages
 * table, and answers lookups by number and by name. No state is kept between calls. Tables are
 * read through local clones opened with Reset true, which ignores the caller's filter and leaves
 * its cursor alone.
 */
#include "editors/PropertyDbEditor/UDBLanguages.h"

#include "base/rtl/DBClient.h"
#include "core/windows/dmLanguage.h"

namespace UDBLanguages {

TDBLanguages DatabaseLanguages(TClientDataSet* FluvonLanguages) {
    TDBLanguages result;
    if (TDataModuleLanguages* languages = dmLanguage::DataModuleLanguages())
        for (const auto& [name, item] : languages->GetDatabaseLanguages())
            if (item && item->DBLNo >= 0) result.append({item->DBLNo, name});
    // With a null or closed table, the result may be an empty list.
    if (!result.isEmpty() || !FluvonLanguages || !FluvonLanguages->Active()) return result;
    const int32_t fallBack = TDataModuleLanguages::GetFallBackDBLanguageNo();
    TClientDataSet rows;
    rows.CloneCursor(FluvonLanguages, true);
    for (rows.First(); !rows.Eof(); rows.Next()) {
        const TDBLanguage language{rows.FieldByName(QStringLiteral("LANGUAGEID"))->AsInteger(),
                                   rows.FieldByName(QStringLiteral("LANGUAGETEXT"))->AsString()};
        // With fallback 2 and rows 1, 2, 3, the list becomes 2, 1, 3.
        if (language.No == fallBack)
            result.prepend(language);
        else
            result.append(language);
    }
    return result;
}

QString NameOf(const TDBLanguages& Languages, int32_t No) {
    for (const TDBLanguage& l : Languages)
        if (l.No == No) return l.Name;
    return QStringLiteral("-");
}

bool NameExists(TClientDataSet* Names, const QString& Name, int32_t LanguageNo) {
    if (!Names || !Names->Active()) return false;
    TClientDataSet rows;
    rows.CloneCursor(Names, true);
    for (rows.First(); !rows.Eof(); rows.Next())
        if (rows.FieldByName(QStringLiteral("LanguageID"))->AsInteger() == LanguageNo &&
            rows.FieldByName(QStringLiteral("SubstanceName"))->AsString() == Name)
            return true;
    return false;
}

} // namespace UDBLanguages
