// The step module through which a flow-element document chooses an averaging
// pitot tube from the flow-meter database: it narrows maker and series,
// keeps the chosen series in the record of its zeta item (or the record a
// stored document brought along when the database lacks that series), and at
// the start of every calculation hands the series' values to its items.
//
// Maker and series keys are -1 for a lookup that found nothing and -2 for a
// series that was not looked up or does not come from the current database.
// Locating, filtering and list filling hold the database's lock for writing,
// counting records and reading the language for reading.
#pragma once

#include "core/framework/CompCalcLink.h"

#include <cstdint>

class TCalcListSwitch;
class TCalcRelevantString;
class TCalcSwitch;
class TDataListSwitch;
class TInputParameter;
class TModifyParameter;
class tPitotDescription;
class tPitotZetaModifyParameter;

Q_MOC_INCLUDE("core/framework/CompCalcLinkParamKinds.h")
Q_MOC_INCLUDE("core/framework/CompCalcLinkSwitches.h")
Q_MOC_INCLUDE("core/framework/CompCalcLinkLookupSwitches.h")
Q_MOC_INCLUDE("modules/flowmeters/UDBPitotInterface.h")

#define FMDB_CLASS_Switch TCalcSwitch
#define FMDB_CLASS_DataList TDataListSwitch
#define FMDB_CLASS_Modify TModifyParameter
#define FMDB_CLASS_Input TInputParameter
#define FMDB_CLASS_Zeta tPitotZetaModifyParameter
#define FMDB_CLASS_String TCalcRelevantString

class TCMFMDataBase : public TCalcModule {
    Q_OBJECT
#define FMDB_ITEM(Name, Kind, Quantity)                                                            \
    Q_PROPERTY(FMDB_CLASS_##Kind* Name READ Name WRITE Set##Name)
#define FMDB_LIST(Name, Captions) Q_PROPERTY(TCalcListSwitch* Name READ Name WRITE Set##Name)
#include "modules/flowmeters/CMFMDataBaseItems.h"

public:
    // The items without captions (the main module's items carry them) and
    // the parameter list.
    Q_INVOKABLE explicit TCMFMDataBase(QObject* AOwner = nullptr);
    ~TCMFMDataBase() override;

    // Only while active: the maker list if empty, then the series data.
    void Calculate() override;
    void CalcEvent(tCalcEvent Event, TCalcItem* Info) override;
    // Fills the series list, then the maker list.
    virtual void InitSwitches();

    // The record that the zeta item sees; never null.
    tPitotDescription* Record() const;
    int32_t ManufacturerKey() const {
        return fManufacturerKey;
    }
    int32_t SeriesKey() const {
        return fSeriesKey;
    }

#define FMDB_ITEM(Name, Kind, Quantity)                                                            \
    FMDB_CLASS_##Kind* Name() const {                                                              \
        return f##Name;                                                                            \
    }                                                                                              \
    void Set##Name(FMDB_CLASS_##Kind* Value) {                                                     \
        f##Name = Value;                                                                           \
    }
#define FMDB_LIST(Name, Captions)                                                                  \
    TCalcListSwitch* Name() const {                                                                \
        return f##Name;                                                                            \
    }                                                                                              \
    void Set##Name(TCalcListSwitch* Value) {                                                       \
        f##Name = Value;                                                                           \
    }
#include "modules/flowmeters/CMFMDataBaseItems.h"

private:
    void FillManufacturers();
    void FilterSeries();
    void FillSeries();
    // The maker list is empty while the maker table has records.
    bool ManufacturersMissing() const;
    void ManufacturerLookup();
    void SeriesLookup();
    bool KeepStoredData();
    void SetManufacturerKey(int32_t Value);
    void SetSeriesKey(int32_t Value);
    void FetchRecord();
    void SeriesDataStep();
    void DatabaseSwitchesChanged(TCalcItem* Info);

    int32_t fManufacturerKey = 0;
    int32_t fSeriesKey = 0;
    bool fUseStoredData = false;

#define FMDB_ITEM(Name, Kind, Quantity) FMDB_CLASS_##Kind* f##Name = nullptr;
#define FMDB_LIST(Name, Captions) TCalcListSwitch* f##Name = nullptr;
#include "modules/flowmeters/CMFMDataBaseItems.h"
};
