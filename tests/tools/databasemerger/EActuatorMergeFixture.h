// The electric-actuator databases of the merge tests: a release and a
// user's database with user actuators in two series, one series without.
#pragma once

#include "core/database/DMElAct.h"
#include "tests/modules/safetyvalves/SiVExchangeFixture.h"

#include <QDate>
#include <QString>

#include <gtest/gtest.h>

namespace EActuatorMergeFixture {

using SiVExchangeFixture::Add;

inline void Actuator(TDataModuleEActuator& Db, int Eid, int Sid, int Mid, const char* Model,
                     const char* Flag, double MaxVolt) {
    Add(Db.FAEActuator, {{"EID", Eid},
                         {"SID", Sid},
                         {"MID", Mid},
                         {"Model", Model},
                         {"Flag", Flag},
                         {"PowerSupply", 1},
                         {"MinVolt", 380.0},
                         {"MaxVolt", MaxVolt},
                         {"MinOpT50", 20.0},
                         {"MaxOpT50", 30.0},
                         {"MaxTorque", 100.0},
                         {"Modified", QDate(2024, 5, 6)}});
}

inline void Series(TDataModuleEActuator& Db, int Sid, int Mid, const char* Name) {
    Add(Db.FAESeries, {{"SID", Sid}, {"MID", Mid}, {"SeriesName", Name}, {"Type", 1}});
}

inline void Maker(TDataModuleEActuator& Db, int Id, const char* Name) {
    Add(Db.FAEManufacturer, {{"ManufacturerID", Id}, {"ManufacturerName", Name}});
}

// The release: maker M with the series S1 and S3, one maker actuator each.
inline void FillRelease(TDataModuleEActuator& Db) {
    Add(Db.FAVVFlange, {{"VFID", 1}, {"Name", "F10"}});
    Maker(Db, 1, "M");
    Series(Db, 1, 1, "S1");
    Series(Db, 2, 1, "S3");
    Actuator(Db, 1, 1, 1, "Maker A", "F", 400);
    Actuator(Db, 2, 2, 1, "Maker B", "F", 410);
}

// The user's database: S1 of M with a user actuator beside the maker's, a
// series of the user's own maker with a user actuator, and a series
// without user actuators.
inline void FillUser(TDataModuleEActuator& Db) {
    Add(Db.FAVVFlange, {{"VFID", 1}, {"Name", "F10"}});
    Maker(Db, 1, "M");
    Maker(Db, 2, "Own");
    Series(Db, 10, 1, "S1");
    Series(Db, 11, 2, "Mine");
    Series(Db, 12, 1, "NoUser");
    Actuator(Db, 20, 10, 1, "Maker A", "F", 400);
    Actuator(Db, 21, 10, 1, "U1", "U", 420);
    Actuator(Db, 22, 11, 2, "U2", "U", 430);
    Actuator(Db, 23, 12, 1, "Old", "F", 440);
}

// Saves a database filled by Fill into Folder.
inline void SaveDatabase(const QString& Folder, void (*Fill)(TDataModuleEActuator&)) {
    TDataModuleEActuator db;
    Fill(db);
    QString path = Folder;
    ASSERT_TRUE(db.SaveDatabase(path, true, false, false, false));
}

} // namespace EActuatorMergeFixture
