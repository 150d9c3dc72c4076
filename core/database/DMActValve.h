// The actuated-valve database: manufacturers, valve series with their design
// data and units, the valves of each series by size and pressure class with
// flow coefficients and torques per differential pressure, stem materials,
// flange types and assignments, the torque correction factors of a series,
// and the nominal-diameter, pressure-class and valve-type tables.
#pragma once

#include "core/database/DMPlainDevice.h"

#include <QString>

#include <cstdint>

class TClientDataSet;
class TFieldDefs;
class TMultiReadExclusiveWriteSynchronizer;
class TYRKClientDataSet;

class TDataModuleActValve : public TFQPlainDeviceDataModule {
    Q_OBJECT
public:
    // Every instance shares ThreadSyncActValve.
    explicit TDataModuleActValve(QObject* Owner = nullptr);
    ~TDataModuleActValve() override;

    // The layouts of the torque, stem-material and factor tables; the
    // actuated-valve exchange data keeps the same ones.
    static const TFieldDefs& TorquesLayout();
    static const TFieldDefs& StemMatLayout();
    static const TFieldDefs& ODCFLayout();

    // ---- Next free numbers (1 when the look fails) ----
    int32_t GetMaxValveID();
    int32_t GetMaxVTorqueID();
    int32_t GetMaxDNID();
    int32_t GetMaxPNID();
    int32_t GetMaxSeriesID();
    int32_t GetMaxManufacturerID();
    int32_t GetMaxStemMatID();
    int32_t GetMaxODCFID();
    int32_t GetMaxFlCrossID();

    // Deletes the valve with its torques, stem materials and flange
    // assignments. The filters of those three tables are off afterwards,
    // that of FAVValve too when it hid the valve.
    void DeleteValve(int32_t aValveID);
    // Deletes every valve of the series as DeleteValve does (FAVValve stays
    // filtered on the series) and, found or not, the series' correction
    // factors that FAVODCF's filter shows. The series row stays. Whether
    // the series exists; fAbort is not used.
    bool DeleteValveOfSeries(int32_t ASeriesID, bool fAbort);
    // The key text of the current valve, as the spreadsheet import matches it.
    QString ValveIdentifier();

    // Brings aPath's valve and series files to the layouts of aFAVValve and
    // aFAVVSeries (when they have fewer fields) through those tables, and
    // writes each converted table back. Whether one was converted; a file
    // that cannot be read raises.
    static bool ActualizeCDS(const QString& aPath, TClientDataSet* aFAVValve,
                             TClientDataSet* aFAVVSeries);
    // Merge steps: the nominal diameters and pressure classes of DMSource (an
    // older database) are matched with DMDestination (the new release);
    // unmatched rows are added to the destination, matched rows of other
    // names take the destination's names in the source.
    static void ActualizeDNTable(TDataModuleActValve* DMDestination, TDataModuleActValve* DMSource);
    static void ActualizePNTable(TDataModuleActValve* DMDestination, TDataModuleActValve* DMSource);

    TClientDataSet* FAVValve;
    TClientDataSet* FAVVTorques;
    TClientDataSet* FAVVFlange;
    TYRKClientDataSet* FAVDNTable;
    TYRKClientDataSet* FAVPNTable;
    TClientDataSet* FOVValveType;
    TClientDataSet* FAVVSeries;
    TClientDataSet* FAVVManufacturer;
    TClientDataSet* FAVVStemMat;
    TClientDataSet* FAVODCF;
    TClientDataSet* FAVVFlCross;

protected:
    // Series and valves first, through the release 10 or 11.01 layouts when
    // the series file has one; the size and class tables fall back to those
    // of the control-valve database in the same folder.
    bool ReadTables(const QString& APath) override;
    // The flange types: the actuated-valve, actuator and electric-actuator
    // databases of a folder keep them in one file.
    bool MergesTableFile(const TClientDataSet* Table) const override;

private:
    bool ReadSeriesAndValves(const QString& APath);
    bool ReadOrFallBack(TClientDataSet* Table, const QString& APath, const QString& FallBack);
};

namespace DMActValve {

// Guards every instance of the actuated-valve database.
TMultiReadExclusiveWriteSynchronizer& ThreadSyncActValve();
// The process's actuated-valve database, created on first use.
TDataModuleActValve* DataModuleActValve();

} // namespace DMActValve
