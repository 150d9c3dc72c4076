// The table of standard pump-motor powers: one table file without data
// module, lock or save log, visited in ascending "Pumpenmotorleistung".
#pragma once

#include <QString>

class TClientDataSet;

namespace CDSPumpMotor {

// The process's table, created on first use; empty until a load succeeds.
TClientDataSet* CDSMotors();
// "Normmotorentabelle", translated.
QString GetDatabaseName();
bool LoadPumpMotorDB(QString& APath, bool NoDialog, bool NoOpenDialog);
// Without dialog when the folder is found; SwitchedToDefault tells whether
// another folder than APath's had to be taken.
bool LoadPumpMotorDBCheckDef(QString& APath, bool& SwitchedToDefault, bool NoOpenDialog);
// A failed load keeps the rows loaded before.
bool DoLoadPumpMotorDB(QString& APath, bool& NoDialog, bool& SwitchedToDefault, bool NoOpenDialog);

} // namespace CDSPumpMotor
