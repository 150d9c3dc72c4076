// The rupture-disc database: manufacturers, series with their properties and
// coefficients, the discs of each series by size with their ranges, the
// values of a disc per material, the disc materials, the nominal diameters
// in DIN and ANSI notation, and per series the design ranges and burst
// tolerances with their conditions.
#pragma once

#include "base/declarations/BasicDecl.h"
#include "base/rtl/Extended.h"
#include "core/database/DMPlainDevice.h"

#include <QString>

#include <cstdint>

class TClientDataSet;
class TMultiReadExclusiveWriteSynchronizer;

class TDataModuleRuptureDiscsDB : public TFQPlainDeviceDataModule {
    Q_OBJECT
public:
    // Every instance shares ThreadSyncRDDB.
    explicit TDataModuleRuptureDiscsDB(QObject* Owner = nullptr);
    ~TDataModuleRuptureDiscsDB() override;

    // ---- Next free numbers (1 when the look fails) ----
    int32_t GetMaxManufacturerID();
    // Over every series, whatever the filter of RDSeries.
    int32_t GetMaxSeriesID();
    int32_t GetMaxRDID();
    int32_t GetMaxMatCrossID();
    int32_t GetMaxMatID();
    int32_t GetMaxDNID();
    int32_t GetMaxMRID();
    int32_t GetMaxBTID();

    // The display name of the current disc of aRDRuptureDiscs: its size
    // ("d: 50 mm" for sizes given as diameters, else the DIN or ANSI name of
    // its row in RDDNTable) and ", " + its type. Leaves aRDSeries on the
    // disc's series. Takes the write lock.
    QString BuildRDName(TClientDataSet* aRDRuptureDiscs, TClientDataSet* aRDSeries);
    // The nominal-diameter name s in the notation of PipeClassKey (2 ANSI,
    // else DIN) with its value in mm (undefined for none or 0); s itself,
    // with an undefined value, when no row names it. Takes the write lock.
    QString GetANSIorDNEquivalent(const QString& s, int32_t PipeClassKey, Extended& DNValue);
    // The material's name in the database language; empty when unknown.
    QString GetTranslatedMaterialName(int32_t MatIndex);
    // MatName may be the German or the English name (case ignored).
    QString GetTranslatedMaterialName(const QString& MatName);

    // 255 (no type) for any other input.
    static tISORDType APIToISORDType(tAPIRDType APIRDType);
    static tAPIRDType ISOToAPIRDType(tISORDType ISORDType);

    // Deletes the discs, material rows, design ranges and burst tolerances
    // of a series (the series row stays), showing progress and, with fAbort,
    // a cancel button. False when the series does not exist or the user
    // cancelled. Every filter is as before afterwards.
    bool DeleteRDOfSeries(int32_t ASeriesId, bool fAbort);

    // Merge steps: the nominal diameters and the materials of DMSource (an
    // older database) are matched with DMDestination (the new release);
    // unmatched rows are added to the destination, matched rows of other
    // names take the destination's names in the source.
    static void ActualizeDNTable(TDataModuleRuptureDiscsDB* DMDestination,
                                 TDataModuleRuptureDiscsDB* DMSource);
    static void ActualizeMatTable(TDataModuleRuptureDiscsDB* DMDestination,
                                  TDataModuleRuptureDiscsDB* DMSource);

    // ---- Language ----
    void CheckLanguage();
    int32_t LanguageNo() const { return FLanguageNo; }
    void SetLanguageNo(int32_t Value);

    TClientDataSet* FluvonLanguages;
    TClientDataSet* FluvonStandard;
    TClientDataSet* RDManufacturer;
    TClientDataSet* RDSeries;
    TClientDataSet* RDRuptureDiscs;
    TClientDataSet* RDMatCross;
    TClientDataSet* RDMaterial;
    TClientDataSet* RDDNTable;
    TClientDataSet* RDDesignRange;
    TClientDataSet* RDBurstTolerance;

protected:
    // Every table but FluvonStandard, which keeps its built-in rows; the
    // database language is chosen again before the load's lock is released.
    bool ReadTables(const QString& APath) override;
    bool ReadsTable(const TClientDataSet* Table) const override;

private:
    bool UsableLanguage(int32_t Number, int32_t FallBack);
    QString MaterialName();

    int32_t FLanguageNo = 0;
};

namespace DMRuptureDiscsDB {

// Guards every instance of the rupture-disc database.
TMultiReadExclusiveWriteSynchronizer& ThreadSyncRDDB();
// The process's rupture-disc database, created on first use.
TDataModuleRuptureDiscsDB* DataModuleRuptureDiscsDB();

} // namespace DMRuptureDiscsDB
