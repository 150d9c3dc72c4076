// The valve database step module of the valve-sizing documents (choice of
// manufacturer, series and valve, take-over of the valve's values) and the
// valve coefficient rules: the pressure-differential ratio at incipient
// cavitation xFz (IEC 60534-8-4), the limits of Kc and xFz against FL², the
// hole size and count of multi-hole trims, the valve style modifier Fd at
// part travel, the valve classes a valve style implies and the
// characteristics a valve type offers.
#pragma once

#include "base/declarations/BasicDecl.h"
#include "base/declarations/ExtendedAvail.h"
#include "base/declarations/MathUtil.h"
#include "base/rtl/Extended.h"
#include "core/framework/CompCalcLink.h"
#include "core/framework/CompCalcLinkMultiSwitches.h"

#include <QString>
#include <QStringList>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

struct trValveDataStore;
class TCalcListSwitch;
class TCalcRelevantString;
class TCalcSwitch;
class TDataListSwitch;
class TDataMultiSwitch;
class TDNVDataListSwitch;
class TInputParameter;
class TModifyParameter;
class TPipeClassSwitch;
class tValveDescription;
enum teVMs : uint8_t;

namespace CMValveDataBase {

// The limits below are inline: the control-valve engine applies them on every
// pass of a solve.
namespace detail {
// FL² less 3 % of its distance to 1.
inline Extended UpperLimit(Extended FL2) {
    return FL2 * (1 - 0.03L * (1 - FL2));
}
} // namespace detail

// zy limited to FL2·(1 − 0.03·(1 − FL2)), which keeps xFz just below FL²;
// unchanged when either is undefined.
inline Extended CheckZyFL2(Extended zy, Extended FL2) {
    if (!ExtendedAvail::AreAvail(zy, FL2)) return zy;
    const Extended limit = detail::UpperLimit(FL2);
    return limit < zy ? limit : zy;
}
// Kc limited to at most FL2·(1 − 0.03·(1 − FL2)) and, when Kc, FL2 and zy are
// all given, to at least zy·(1 + 0.03·(1 − zy)) (Flag) or (FL2 + zy)/2.
inline Extended CheckKcFl2(Extended Kc, Extended FL2, Extended zy, bool Flag) {
    Extended r = Kc;
    if (ExtendedAvail::AreAvail(Kc, FL2)) {
        const Extended upper = detail::UpperLimit(FL2);
        if (upper < r) r = upper;
    }
    if (ExtendedAvail::AreAvail(Kc, FL2, zy)) {
        const Extended lower = Flag ? zy * (1 + 0.03L * (1 - zy)) : (FL2 + zy) / 2;
        if (lower > r || std::isnan(r) || std::isnan(lower)) r = lower;
    }
    return r;
}
// The indexes of the characteristic-type list a valve type offers: equal
// percentage, linear and modified equal percentage, and on/off but for
// butterfly valves.
TVisibleSwitchIndexes AvailableChars(teCVValveTypes ValveType);
// Sets the trim switch to the detail of the trim stored in the valve-type
// switch's description, looked up; a negative detail leaves it entered.
// Nothing without a trim switch or a found valve.
void SetTrimSwitchIndex(TCalcListSwitch* TrimSwitch, TDNVDataListSwitch* ValveTypeSwitch);

} // namespace CMValveDataBase

// What a valve style allows: the valve classes, whether the inputs of the
// flow direction, the globe class, a balanced trim and a bellows seal are
// shown, and the class the style implies.
struct tValveStyle {
    TEnumSet<teCvValveClass> ValveClasses;
    bool BalancedTrimPossible = false;
    bool BellowsPossible = false;
    bool GlobeClassVisible = false;
    bool FlowDirectionMatters = true;
    teCvValveClass SuggValveClass = vcUndefined;
};

#define FQVDB_CLASS_Input TInputParameter
#define FQVDB_CLASS_Modify TModifyParameter
#define FQVDB_CLASS_List TCalcListSwitch
#define FQVDB_CLASS_ValveTypeList TDNVDataListSwitch
#define FQVDB_CLASS_Switch TCalcSwitch
#define FQVDB_CLASS_DataMulti TDataMultiSwitch
#define FQVDB_CLASS_DataList TDataListSwitch
#define FQVDB_CLASS_PipeClass TPipeClassSwitch
#define FQVDB_CLASS_String TCalcRelevantString

Q_MOC_INCLUDE("modulebase/UDBControlValveInterface.h")

namespace CMValveDataBase {

// A valve of a stored calculation that the database lacks is kept without
// asking (the question of TCMValveDatabase shows only while this is off).
extern bool cNoDialogIfValveNotFound;

} // namespace CMValveDataBase

// The step through which a valve-sizing document chooses its valve: it
// narrows manufacturer, series and valve in the valve database, copies the
// record into the description of the ValveType switch (or keeps a valve of
// the stored calculation that the database lacks) and, at the start of
// every calculation, hands the valve's coefficients, sizes, rating, limits
// and construction details to its items, or the typical data of the chosen
// style where no database valve is chosen. The class functions of the
// coefficient rules need no instance.
//
// Database keys are -1 for none and -2 for the valve kept from the stored
// calculation. List fills, filters and lookups hold the valve database's
// lock for writing (and the material database's where pipe classes are
// read, taken after it); a read error empties the list concerned.
class TCMValveDatabase : public TCalcModule {
    Q_OBJECT
#define VDB_ITEM(Name, Kind, ...) Q_PROPERTY(FQVDB_CLASS_##Kind* Name READ Name WRITE Set##Name)
#include "modulebase/CMValveDataBaseItems.h"
#undef VDB_ITEM

public:
    Q_INVOKABLE explicit TCMValveDatabase(QObject* AOwner = nullptr);
    ~TCMValveDatabase() override;

    void DoAfterTranslate() override;
    // Only while active: the lists if empty, the take-over of the valve's
    // values, the hole rules and the checks of series, phase and release.
    void Calculate() override;
    void CalcEvent(tCalcEvent Event, TCalcItem* Info) override;
    // The description's valve-found flag and the state, check and
    // enabling of the six curve switches.
    virtual void ResetChecks(bool Value);

    // Fills the manufacturer and pipe-class lists from the databases (and
    // announces the request); the owner calls it after construction and on
    // a reset of its document.
    virtual void InitSwitches();
    // Called without arguments after every lookup of the valve record.
    const std::function<void()>& ResetProc() const { return FResetProc; }
    void SetResetProc(std::function<void()> Value) { FResetProc = std::move(Value); }

    // The take-over of the valve's values into the items, the opening step
    // of every calculation.
    void GetValveModifiers();
    // Completes the coefficients with the given values (undefined: the
    // typical data of the style or a fixed default); Forced takes the
    // typical FL², xT, xFz and Fd even where values are given.
    void DefaultValveValues(Extended f1, Extended f2, Extended g1, Extended g2, Extended FL2,
                            Extended zy, Extended xT, Extended Fd, Extended Kc, Extended rw,
                            Extended Stp, Extended Aeta, Extended AEtaL, Extended uMaxCav,
                            Extended uMaxNoCav, Extended uMaxFlashing, Extended uMaxPartCav,
                            bool Forced);

    // The valve description the ValveType switch holds; never null.
    tValveDescription* ValveDescription() const;
    int32_t PipeClassKey() const { return fPipeClassKey; }
    int32_t ValveTypeKey() const { return fValveTypeKey; }
    int32_t ManufacturerKey() const { return fManufacturerKey; }
    int32_t SeriesKey() const { return fSeriesKey; }
    int32_t ValvesKey() const { return fValvesKey; }
    int32_t TrimType() const { return fTrimType; }

#define VDB_ITEM(Name, Kind, ...)                                                                  \
    FQVDB_CLASS_##Kind* Name() const { return f##Name; }                                           \
    void Set##Name(FQVDB_CLASS_##Kind* Value) { f##Name = Value; }
#include "modulebase/CMValveDataBaseItems.h"
#undef VDB_ITEM

signals:
    void SwitchesRequested();

public:
    // The style of a valve from its type, its globe and butterfly details
    // (teCVGlobeDetails, teCVButterflyDetails), its globe class
    // (teCvGlobeClass), its pressure rating PN (bar: up to 60 a standard,
    // above a heavy-duty valve where the style leaves it to the pressure)
    // and whether it has a balanced trim; the bellows seal takes no part.
    static tValveStyle CheckValveStyle(teCVValveTypes ValveType, int32_t GlobeType,
                                       int32_t ButterflyType, int32_t GlobeClass, Extended PN,
                                       bool BalancedTrim, bool Bellows);
    // xFz = 0.9/√(1 + 3·Fd·√(C/FL)) with C = kv limited to 1 … 160 for globe,
    // angle-seat and angle valves and to 35 … 247 for rotary valves.
    static Extended CalculateXfZ(Extended kv, Extended Fd, Extended Fl2, teCVValveTypes ValveType);
    // xFz of a multi-hole trim from its hole diameter: dH when given, else
    // derived from Fd100 and the flow coefficient, else 5 mm.
    static Extended CalculateXfZPerforatedPlug(Extended dH, Extended Fd100, Extended Fd,
                                               Extended Fl2, Extended kvs, Extended kv);
    // Hole diameter (mm) of N0 holes passing C (1.3·kv when C is undefined),
    // to three significant digits.
    static Extended Calculatedh(Extended N0, Extended C, Extended kv);
    // The number of holes of diameter dH (mm) passing C (1.3·kv when C is
    // undefined), to the nearest whole number: the inverse of Calculatedh.
    static Extended CalculateN0(Extended dH, Extended C, Extended kv);
    // Fd at the opening kv/kvs from the Fd x at 75 % with the typical data of
    // the valve style; undefined while those data are missing.
    static void CorrectedModifier7Fd(Extended& xy, Extended x, Extended kv, Extended kvs,
                                     int32_t EqValveType, int32_t TrimType,
                                     teCvInwardFlow InwardFlow,
                                     const trValveDataStore& ValveDataStore);
    // Fd from the valve's Fd curve at min(kv/kvs, 1) when fdFunc is on and the
    // curve is valid, else Fd_75 corrected to the opening. An EDBInterface
    // passes; other failures give the undefined value.
    static void Calculatefd(Extended& fd, Extended Fd_75, Extended kv, Extended kvs,
                            int32_t EqValveType, int32_t TrimType, teCvInwardFlow InwardFlow,
                            bool fdFunc, const tValveDescription& ValveDescription);

    // Refills the typical data of the valve's style in the description's
    // data store: the standard row of the equivalent standard valve type
    // with its FL and Fd part-load polynomials. ValveType is a
    // teCVValveTypes ordinal, Detail the index of its detail list (globe,
    // rotary, butterfly, ball or axial details). Kvs is the calculated kvs,
    // else the calculated kv / 0.75, else 25.
    static void RefillTypicalData(tValveDescription& ValveDescription, int32_t ValveType,
                                  int32_t Detail, teCvInwardFlow InwardFlow, int32_t ValveClass,
                                  Extended kvs, Extended kv, Extended DNV, Extended nSt);

private:
    // The lists and the narrowing of the selection.
    void FillManufacturers();
    void FillPipeClasses();
    // The series of the document's manufacturer in the list; true when it has none.
    bool ListSeries();
    void FillSeries();
    void FillPNList();
    void FillDNLists();
    // The valves of the document's series in the lists, with their names and keys.
    enum TValveList : uint8_t { vlListed, vlNone, vlFailed };
    TValveList ListValves();
    // Without Select the fitting-valve step does not follow.
    void FillValves(bool Select);
    // After the valve database was read again: every list anew from it, the
    // document's choice and its values as they are.
    void RefreshLists();
    int32_t IndexOfValveName(const QString& Name) const;
    void ManufacturerStep();
    void SeriesStep();
    void ValveStep(bool Clear);
    void FittingValveStep();
    void KeepStoredValve(bool WithSeries);
    bool StoredValveQuestion();
    // The owner's published UseStoredValveData, false without one.
    bool OwnerUseStoredValveData() const;
    void SetOwnerUseStoredValveData(bool Value);
    void ClearValveSpecificValues();
    void SetManufacturerKey(int32_t Value);
    void SetSeriesKey(int32_t Value);
    void SetValvesKey(int32_t Value);
    void SetPipeClassKey(int32_t Value, bool ANSIUnits);
    bool LocateSeries(const QString& Name);
    void LookUpValve();
    void FollowDescription();
    QString BuiltValveName() const;

    // The reactions to changed items.
    void ValueChanged(TCalcItem* Info);
    void RebuildValveNames(bool Condition);
    void ManualDNRule();
    void ReleaseRule(const TCalcItem* Info);
    std::vector<TCalcItem*> ReleaseItems() const;
    void ReleaseTrimSwitches(bool Free);
    void PipeClassChanged();
    void LookUpValveType();
    void LookUpMaterial();
    void LookUpDN(TModifyParameter* Value, TDataListSwitch* List, bool Inlet);
    void LookUpPN();

    // The take-over and the calculation.
    std::array<TCalcSwitch*, 6> CurveSwitches() const;
    std::array<std::pair<TCalcSwitch*, teVMs>, 6> CurveKinds() const;
    TEPhase PhaseOf() const;
    TCalcListSwitch* TrimSwitch() const;
    bool IsMultiPortTrim() const;
    Extended CalculatedKvs() const;
    void RefreshTypicalData();
    void TemperatureLimits();
    void TakeOverFromDescription();
    void TakeOverHoles();
    void ComputeOtherHoleValue(TModifyParameter* Computed, int32_t Entry,
                               const TModifyParameter* Given);
    void HolesOverrulable();
    void TakeOverWithoutValve();
    void CalculateSteps();
    void CurvePresentation(TCalcSwitch* Switch, TModifyParameter* Parameter, teVMs Kind);
    void CheckHoles();
    void CheckHoleValue(TModifyParameter* Computed, Extended Value, int32_t Message,
                        TModifyParameter* Other, bool OutOfRange);
    static void CalculatefdSafe(Extended& fd, Extended Fd_75, Extended kv, Extended kvs,
                                int32_t EqValveType, int32_t TrimType, teCvInwardFlow InwardFlow,
                                bool fdFunc, const tValveDescription& Description);

    std::function<void()> FResetProc;
    int32_t fPipeClassKey = 0;
    int32_t fValveTypeKey = 0;
    int32_t fManufacturerKey = -1;
    int32_t fSeriesKey = -1;
    int32_t fValvesKey = -1;
    int32_t fTrimType = 0;
    // The user changed the valve's style: its curves are not used.
    bool FNoFunc = false;
    bool fCalculating = false;
    bool fClearing = false;
    bool fReady = false;
    // What the take-over reads changed since it last ran. The item the
    // take-over assigns right now tells of its own value, which changes
    // nothing it reads; nor does the noise step's calculated Stp, of
    // which the take-over reads only that it is calculated. A calculation
    // asked for by such changes alone is left out.
    TCalcItem* fTaking = nullptr;
    bool fInputsChanged = true;
    bool fUnreadChange = false;
    bool fStpCalculatedRead = false;
    // The pipe-class list always holds the three standards: it counts as
    // empty until the classes of the material database were added.
    bool fPipeClassesFilled = false;
    // The valves of the listed series: their names (blank runs reduced)
    // and record ids, in list order.
    QStringList fValveNames;
    std::vector<int32_t> fValveIds;
    // What the typical data were last refilled for, and what they gave.
    struct TTypicalKey {
        const tValveDescription* Description = nullptr;
        int32_t ValveType = -1, Detail = -1, InwardFlow = -1, ValveClass = -1;
        Extended Kvs = 0, kv = 0, DNV = 0, nSt = 0, fl2 = 0, xt = 0, fd = 0;
        bool operator==(const TTypicalKey& B) const;
    };
    TTypicalKey fTypicalKey;
    bool fTypicalKeyValid = false;

#define VDB_ITEM(Name, Kind, ...) FQVDB_CLASS_##Kind* f##Name = nullptr;
#include "modulebase/CMValveDataBaseItems.h"
#undef VDB_ITEM
};

// Inline as well: the control-valve engine works it out on every pass.
inline Extended TCMValveDatabase::CalculateXfZ(Extended kv, Extended Fd, Extended Fl2,
                                               teCVValveTypes ValveType) {
    if (!ExtendedAvail::AreAvail(kv, Fd, Fl2)) return MathUtil::NA();
    Extended C = kv;
    if (BasicDecl::cGlobeValves.Contains(ValveType))
        C = std::min(std::max(kv, 1.0L), 160.0L);
    else if (ValveType == vtRotary)
        C = std::min(std::max(kv, 35.0L), 247.0L);
    const Extended FL = std::sqrt(Fl2);
    return ExtendedAvail::Finite(0.9L / std::sqrt(1 + 3 * Fd * std::sqrt(C / FL)));
}
