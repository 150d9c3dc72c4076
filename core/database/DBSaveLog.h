// The save log of a database folder (".SAV") as the merges of user records
// into a new release hand it on: the release's log replaces the one of the
// folder in use, so that the next update sees which release the folder holds.
#pragma once

#include <QString>

namespace DBSaveLog {

// Copies the save log Name of the folder Source over the one of the folder
// Destination (a read-only one there too). The release's file is left as it
// is; the copy is made writable for the next update. False when the log
// could not be copied (the release has none, the target cannot be replaced).
bool CopySaveLog(const QString& Source, const QString& Destination, const QString& Name);

} // namespace DBSaveLog
