// The pure substances of the shipped substance database: their names in
// German and English, their constants and their property curves, made from
// the coefficient tables of this folder (substance*.tsv, atomic-weights.tsv).
#pragma once

#include <QString>

namespace MakeSubstances {

// Fills the tables of the process's substance database (languages, base
// records, names, curves with their points). Raises Exception naming the file
// or the substance when a table does not read or a curve cannot be fitted.
void Fill(const QString& TsvFolder);

// The database languages every database of the folder shares: German (2) and
// English (3), the fallback language. Written after the databases, whose own
// copies of the table would otherwise replace it.
void SaveLanguages(const QString& DatabaseFolder);

} // namespace MakeSubstances
