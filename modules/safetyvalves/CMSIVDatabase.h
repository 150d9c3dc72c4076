// The step module that picks a safety valve from the safety-valve database:
// it fills the manufacturer, series, valve, material, size and rating lists,
// locates the chosen valve into the record of A0ord0, hands the valve's data
// to the sizing items and keeps the record of a calculation file whose valve
// the database no longer holds. Its calculation then sizes the valve.
#pragma once

#include "modules/safetyvalves/CMSafetyValves.h"
#include "modules/safetyvalves/SiRdMainItems.h"

#include <QStringList>

#include <cstdint>
#include <vector>

class TDataSet;
class TPipeClassSwitch;
class tSIVDescription2;

Q_MOC_INCLUDE("core/framework/CompCalcLinkItems.h")
Q_MOC_INCLUDE("core/framework/CompCalcLinkParamKinds.h")
Q_MOC_INCLUDE("core/framework/CompCalcLinkSwitches.h")
Q_MOC_INCLUDE("core/framework/CompCalcLinkMultiSwitches.h")
Q_MOC_INCLUDE("core/framework/CompCalcLinkLookupSwitches.h")

// PCS: the pipe-class standard switch.
#define SIRD_CLASS_PCS TPipeClassSwitch

class TCMSIVDatabase : public TCustomCMSafetyValves {
    Q_OBJECT
#define SIRD_ITEM(Name, Kind, ...) Q_PROPERTY(SIRD_CLASS_##Kind* Name READ Name WRITE Set##Name)
#include "modules/safetyvalves/CMSIVDatabaseItems.h"
#undef SIRD_ITEM

public:
    // The items; the inherited coefficients, area and allowed loss come
    // from the database and cannot be modified. Builds the item list.
    Q_INVOKABLE explicit TCMSIVDatabase(QObject* AOwner = nullptr);
    // Takes the record filter off the series table.
    ~TCMSIVDatabase() override;

    // The valve's data into the sizing items, then the sizing.
    void Calculate() override;
    void CalcEvent(tCalcEvent Event, TCalcItem* Info) override;
    // The valve and material lists in the new language; a database valve
    // stays selected.
    void DoAfterTranslate() override;

    // Fills the series, manufacturer, pipe-class and size lists.
    void InitSwitches();

    // Which records the lists offer; every record here.
    virtual void fCheckIfIsAvailableForMedium(TDataSet& DataSet, bool& Accept);
    virtual void fCheckIfSeriesIsAvailable(TDataSet& DataSet, bool& Accept);

    // A rating may be chosen freely only outside other DIN rules and API 526.
    static bool PNSelectable(int32_t OtherId, int32_t API526Type);
    // A PN text of the standard list (standard 1) or a class text (standard 2).
    static bool IsStandardPNValue(int32_t StandardID, const QString& PNText);
    // The API 526 classes of a spring-loaded or pilot-operated valve of the
    // record up to its inlet rating; false (and nothing) when the record's
    // material, orifice, sizes or rating are not in the tables.
    static bool API526SpringList(const tSIVDescription2& R, QStringList& List);
    static bool API526PilotList(const tSIVDescription2& R, QStringList& List);
    // The ratings offered for the valve's inlet and outlet under the
    // pipe-class key; API526 tells whether the inlet list is API 526's.
    static QStringList InletRatings(const tSIVDescription2& R, int32_t PipeClassKey, bool& API526);
    static QStringList OutletRatings(const tSIVDescription2& R, int32_t PipeClassKey);
    // A size in half inches from millimetres, halves to even.
    static int32_t HalfInches(Extended DN);

    // The database keys: -1 none, -2 the valve data of the calculation file.
    int32_t ManufacturerKey() const {
        return fManufacturerKey;
    }
    int32_t SeriesKey() const {
        return fSIVSeriesKey;
    }
    int32_t ValveKey() const {
        return fSIVValvesKey;
    }
    int32_t MaterialKey() const {
        return fSIVMaterialKey;
    }
    int32_t PipeClassKey() const {
        return fPipeClassKey;
    }
    // The database id of an entry of AllValves or VMaterial; -1 outside.
    int32_t ValveIdOf(int32_t Index) const;
    int32_t MaterialIdOf(int32_t Index) const;

#define SIRD_ITEM(Name, Kind, ...)                                                                 \
    SIRD_CLASS_##Kind* Name() const {                                                              \
        return f##Name;                                                                            \
    }                                                                                              \
    void Set##Name(SIRD_CLASS_##Kind* Value) {                                                     \
        f##Name = Value;                                                                           \
    }
#include "modules/safetyvalves/CMSIVDatabaseItems.h"
#undef SIRD_ITEM

private:
    tSIVDescription2* Record() const;
    bool GetUseStoredData() const;
    void SetUseStoredData(bool Value);

    void SetManufacturerKey(int32_t Value);
    void SetSeriesKey(int32_t Value);
    void SetValveKey(int32_t Value);
    void SetMaterialKey(int32_t Value);
    void SetPipeClassKey(int32_t Value);

    void FillManufacturers();
    void FillSeries();
    void FillValves();
    void FillMaterials(bool SelectionRule);
    void FillPipeClasses();
    void FillDNLists();
    void FillListPN();
    void FillListPN2();
    void FilterSeries();
    void FilterValves();
    void FilterMaterials();
    void FilterDNTable();

    enum TSelection : uint8_t { slManufacturer, slSeries, slValve, slMaterial };
    void Resolve(TSelection Selection);
    bool AskToUseStoredValveData();
    void SelectValve();
    void GetValveValuesFromTables(bool SetDatabaseSwitch);
    void GetSeriesData();
    void GetValveModifiers();
    void LookUpDN(TModifyParameter* DN, TDataMultiSwitch* List);
    void LookUpPN(TModifyParameter* PN, TDataMultiSwitch* List, bool Inlet);
    void LookUpPipeClass();

    int32_t fManufacturerKey = 0;
    int32_t fPipeClassKey = 0;
    int32_t fSIVSeriesKey = 0;
    int32_t fSIVMaterialKey = 0;
    int32_t fSIVValvesKey = 0;
    std::vector<int32_t> fValveIds;
    std::vector<int32_t> fMaterialIds;

#define SIRD_ITEM(Name, Kind, ...) SIRD_CLASS_##Kind* f##Name = nullptr;
#include "modules/safetyvalves/CMSIVDatabaseItems.h"
#undef SIRD_ITEM
};
