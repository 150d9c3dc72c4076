// What the two composition stores (natural-gas compositions and gas or
// liquid mixtures) do alike with their folders, names and table files.
#pragma once

#include "base/rtl/DateUtils.h"

#include <QString>

#include <cstdint>
#include <functional>

class TClientDataSet;
struct TFilePermissions;

namespace CompositionStore {

// Folder with a trailing '/', an empty folder stays empty.
QString WithSeparator(const QString& Folder);
TDateTime NowDateTime();
// What may be done in the private or the public template folder.
TFilePermissions PermissionsOf(bool Private);
// A store file may be created and written there.
bool FolderWritable(bool Private);
// The template folder of the private or the public store.
QString TemplatePath(bool Private);
// The automation server asks no one.
bool IsCOMServer();

using TNameTaken = std::function<bool(const QString& Name)>;
// Name with the first free suffix "(k)", cut to MaxLength characters.
QString FreeName(const QString& Name, int32_t MaxLength, const TNameTaken& Taken);
// A free name proposed to the user under Caption; a taken answer starts the
// next proposal, a cancelled or empty one takes the proposal.
QString ProposeName(const QString& Name, const QString& Caption, int32_t MaxLength,
                    const TNameTaken& Taken);

// Saves Table, change log merged, to FileName, whose read-only attribute is
// cleared first; a failure is shown with SaveError in front and rethrown.
void SaveTable(TClientDataSet& Table, const QString& FileName, const QString& SaveError);

// An edit or insert still open is posted; a refused one is cancelled.
void PostPending(TClientDataSet& Table);
// The number after the last record, 1 for an empty table; moves to the last
// record, so the table should be indexed by number.
int32_t NextNumber(TClientDataSet& Table);
// Drops the records and the change log, an open edit included.
void EmptyStore(TClientDataSet& Table);

// Appends to Target the records of Source whose names are not taken yet,
// numbered from Next on, the other fields by position; returns how many.
int32_t AppendUntaken(TClientDataSet& Source, TClientDataSet& Target, int32_t Next,
                      const TNameTaken& Taken);

} // namespace CompositionStore
