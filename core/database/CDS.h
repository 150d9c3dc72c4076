// Routines every database data module shares: the search of the folder a
// database loads from and the next free id of a table.
#pragma once

#include "base/declarations/BasicDecl.h"

#include <QString>

#include <cstdint>

class TClientDataSet;

namespace StrFunc {
struct TFileDialogData;
}

namespace CDS {

// APath when it is not empty, else the option Field of "MainOptions" read in ReadMode.
QString CheckDBPath(const QString& APath, teFQRegistryFields Field, tRegReadMode ReadMode);

// Finds the folder holding Dialog's file (the database's marker file): the
// option's own folder, the common database folder of the user and of the
// machine (for database folder options), or the option's user and machine
// values (for any other); then the program folder's SubFolder ("Data/" when
// empty). SwitchedToDefault is set when a tried candidate failed. On success
// APath and Dialog point into the folder found. No dialog is shown.
bool GetDBPathFromReg(StrFunc::TFileDialogData& Dialog, QString& APath, bool NoDialog,
                      bool& SwitchedToDefault, teFQRegistryFields Field,
                      const QString& SubFolder = QString(), bool Wildcard = false);
bool GetDBPathFromReg(StrFunc::TFileDialogData& Dialog, QString& APath, bool NoDialog,
                      teFQRegistryFields Field, const QString& SubFolder = QString(),
                      bool Wildcard = false);

// The next free id of Table: the first field of the last record in the order
// of IndexFieldNames (filter off), plus one; 1 for an empty table or a sum of
// 0. The table's filter, order and calculated-fields handler are restored.
int32_t MoveToLastRecord(TClientDataSet& Table, const QString& IndexFieldNames);

} // namespace CDS
