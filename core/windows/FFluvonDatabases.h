// The load table of the component databases: one entry per database in the
// order the program loads them, with what loading it needs. Each data module
// fills in its entry; an entry without a load is skipped.
#pragma once

#include "core/windows/UMainOptions.h"

#include <QString>

#include <array>
#include <functional>

class TDBFuncs;

struct TDatabaseLoadEntry {
    // The translated display name of the database.
    std::function<QString()> Name;
    // Loads with the default-folder check: APath receives the folder used
    // (empty asks for the default one), SwitchedToDefault whether the
    // default folder had to be used.
    std::function<bool(QString& APath, bool& SwitchedToDefault, bool NoOpenDialog)> Load;
    // Name of the program option (a property of TMainOptions) holding the folder.
    const char* FolderOption = "";
    TEDataFolder Identifier = fDefaultDBs;
    // The server mode of the database; empty for a database without one.
    std::function<TDBFuncs*()> DBFuncs;
};

namespace FFluvonDatabases {

inline constexpr int cDatabaseCount = 11;
using TDatabaseLoadTable = std::array<TDatabaseLoadEntry, cDatabaseCount>;

// Materials, control valves, safety valves, flow meters, zeta values,
// substance properties, pump motors, rupture discs, actuated valves,
// actuators, electric actuators: filled with the program's data modules on
// first use; tests may replace entries.
TDatabaseLoadTable& DatabaseLoadTable();
// Refills the table with the program's data modules.
void ResetDatabaseLoadTable();
// Initialises the substance-property library (WithOptionsDialog, NoOpenDialog);
// replaceable for tests, an empty call does nothing.
std::function<void(bool, bool)>& InitRefPropCall();

// Loaders of one database from the folder APath, for the program options
// when a database folder changes; each loads without dialogs.
bool LoadPropertiesDataBase(QString& APath);
bool LoadAVActuatorsDataBase(QString& APath);
bool LoadAVEActuatorsDataBase(QString& APath);
bool LoadAVValvesDataBase(QString& APath);
bool LoadControlValvesDataBase(QString& APath);
bool LoadMaterialsDataBase(QString& APath);
bool LoadFlowMeterDataBase(QString& APath);
bool LoadSafetyValvesDataBase(QString& APath);
bool LoadZetaValuesDataBase(QString& APath);
bool LoadRuptureDiscDataBase(QString& APath);
bool LoadPumpMotorDataBase(QString& APath);
// Loads nothing.
bool LoadOverflowDataBase(QString& APath);
// Initialises the substance-property library; APath is not used.
bool LoadRefPropDataBase(QString& APath);
// Hands the loaders to the program options, one per data folder, and makes
// them the reload calls of the data modules (TFQDataModule::SetReloadCall).
void InstallLoadDatabaseCalls();

} // namespace FFluvonDatabases
