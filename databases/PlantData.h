// The plant tables of the shipped databases: the database languages, pipe
// roughness by material class and condition, the resistances of fittings and
// valves, the steels of the material database and the standard pump motors, each filled from a TSV file of this
// folder that names its source.
#pragma once

#include <QString>

namespace PlantData {

// Fills the tables of the data modules; a faulty TSV raises an Exception
// before anything is written.
void FillLanguages();
void FillRoughness(const QString& TsvFolder);
void FillZeta(const QString& TsvFolder);
// The steels of the material database (EN 13480 / ASME) with their values.
void FillMaterials(const QString& TsvFolder);

// The standard motors, which have no data module: read first, then written
// as "PumpMotor.CDS" into Folder.
void FillPumpMotors(const QString& TsvFolder);
void SavePumpMotors(const QString& Folder);

} // namespace PlantData
