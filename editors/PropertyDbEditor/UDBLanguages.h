// The database languages of the substance database as the substance editor
// and its name dialogs list them: the fallback language first, then the
// other languages the database knows, each with its number and its name.
#pragma once

#include <QList>
#include <QString>

#include <cstdint>

class TClientDataSet;

struct TDBLanguage {
    int32_t No = -1;
    QString Name;
};

using TDBLanguages = QList<TDBLanguage>;

namespace UDBLanguages {

// From the languages module when it knows the database's languages, else
// from the languages table ("LANGUAGEID", "LANGUAGETEXT") itself.
TDBLanguages DatabaseLanguages(TClientDataSet* FluvonLanguages);
// The name of a language of the list; "-" for a number the list lacks.
QString NameOf(const TDBLanguages& Languages, int32_t No);
// Whether the unfiltered name table holds a row with exactly that name in
// that language (letter case counts).
bool NameExists(TClientDataSet* Names, const QString& Name, int32_t LanguageNo);

} // namespace UDBLanguages
