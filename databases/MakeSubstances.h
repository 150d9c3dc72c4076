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

} // namespace MakeSubstances
