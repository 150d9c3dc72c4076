// The device records of the shipped databases: typical control valves,
// safety valves, rupture discs, quarter-turn valves and their actuators of
// the manufacturer "Typisch", filled from the TSV files of this folder that
// name their sources. Typical values after the standards' tables, no maker's
// devices.
#pragma once

#include <QString>

namespace DeviceData {

// The manufacturer of every shipped device.
inline constexpr const char* cManufacturer = "Typisch";

// Each fills the tables of its data module; a faulty TSV raises an
// Exception before anything is written. The control valves need the valve
// sizes and ratings filled first.
void FillControlValves(const QString& TsvFolder);
void FillSafetyValves(const QString& TsvFolder);
void FillRuptureDiscs(const QString& TsvFolder);
// The actuator flanges of the three actuated-valve databases and the
// electric actuators.
void FillActuators(const QString& TsvFolder);

} // namespace DeviceData
