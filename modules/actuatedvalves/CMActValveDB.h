// The database step module of the actuated-valve document: it turns the
// engineer's choices in the actuated-valve, actuator and electric-actuator
// databases into item values. It owns the selection switches, the items the
// located records fill and the operating-condition correction that raises
// the net valve torques to gross torques; it refills the selection lists
// and re-locates the records whenever a choice changes. It posts no
// messages: a record not found shows as a key of -1 and as items given
// back to the engineer.
#pragma once

#include "base/declarations/MathUtil.h"
#include "base/rtl/Extended.h"
#include "core/framework/CompCalcLink.h"
#include "modules/actuatedvalves/ActValveItemKinds.h"

#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

class TActValveActuatorListSwitch;
class TActValveEActuatorListSwitch;
class TActValveListSwitch;
class TCalcListSwitch;
class TCalcParameter;
class TCalcSwitch;
class TCustomCalcMultiSwitch;
class TDataListSwitch;
class TDataMultiSwitch;
class TInputParameter;
class TModifyParameter;
class TODCF;
class TODCFInputParameter;
class TOutputParameter;
class TStringList;
class tCalcString;

Q_MOC_INCLUDE("core/framework/CompCalcLinkParamKinds.h")
Q_MOC_INCLUDE("core/framework/CompCalcLinkSwitches.h")
Q_MOC_INCLUDE("core/framework/CompCalcLinkMultiSwitches.h")
Q_MOC_INCLUDE("core/framework/CompCalcLinkLookupSwitches.h")
Q_MOC_INCLUDE("core/framework/uODCF.h")
Q_MOC_INCLUDE("modules/actuatedvalves/UDBActValveActuatorInterface.h")
Q_MOC_INCLUDE("modules/actuatedvalves/UDBActValveEActuatorInterface.h")

class TCMActValveDB : public TCalcModule {
    Q_OBJECT
#define AVDB_ITEM(Name, Kind, ...) Q_PROPERTY(AV_CLASS_##Kind* Name READ Name WRITE Set##Name)
#include "modules/actuatedvalves/CMActValveDBItems.h"
#undef AVDB_ITEM
    Q_PROPERTY(bool ODCFFromDatabase READ ODCFFromDatabase WRITE SetODCFFromDatabase)

public:
    // Every key -1; the items with their flags; the first selection lists
    // and the unrestricted flange and explosion-group lists; the valve and
    // actuator tables filtered and the valve table on its look-up index.
    Q_INVOKABLE explicit TCMActValveDB(QObject* AOwner = nullptr);
    ~TCMActValveDB() override;

    // Only while active: the correction factors and the gross torques, the
    // look-up steps, then the choices that depend on valve and actuator style.
    void Calculate() override;
    // The look-up of the changed choice, then the base's handling.
    void CalcEvent(tCalcEvent Event, TCalcItem* Info) override;
    // A database choice keeps its position in the list in the new language.
    void DoAfterTranslate() override;

    // The located valve series carries correction settings of its own.
    bool ODCFFromDatabase() const {
        return fODCFFromDatabase;
    }
    // Turning it off gives the settings of SSF the user's defaults again.
    void SetODCFFromDatabase(bool Value);
    // The correction takes the settings of SSF; then the module calculates.
    void ActualizeODCFSettings();
    TODCF* ODCF() const {
        return fODCF.get();
    }

#define AVDB_ITEM(Name, Kind, ...)                                                                 \
    AV_CLASS_##Kind* Name() const {                                                                \
        return f##Name;                                                                            \
    }                                                                                              \
    void Set##Name(AV_CLASS_##Kind* Value) {                                                       \
        f##Name = Value;                                                                           \
    }
#include "modules/actuatedvalves/CMActValveDBItems.h"
#undef AVDB_ITEM

protected:
    // Re-selects Text after a list was refilled; nothing while loading. One
    // entry is selected; else Text, or with SelectTopIfNone the first entry
    // of several when Text is not listed; otherwise no choice and no text.
    void InitSwitchIndex(TCustomCalcMultiSwitch* Switch, const QString& Text, bool SelectTopIfNone);
    // A restricted list takes Wanted (one entry a line) when it differs from
    // its entries: visible indexes, the looked-up flag (exactly one entry)
    // and the choice of Reselect follow, then UpdateState.
    void RefreshRestrictedList(TDataListSwitch* Switch, const TStringList& Wanted, bool& LookedUp,
                               const QString& Reselect);

    // The rules by which a located record writes one item. An item the user
    // modified is left alone; "taken" items come from the database (a true
    // Deny makes them unmodifiable); "given back" ones return to the user
    // with an empty text.
    // An empty text gives back.
    static void TakeRecordText(TCalcItem* Item, const QString& Text, bool Deny);
    // An undefined X gives back unless Always, which writes it.
    static void TakeRecordValue(TCalcParameter* Item, bool Always, bool Deny, Extended X);
    // Index 0 gives back unless Always.
    static void TakeRecordIndex(TCustomCalcMultiSwitch* Item, int32_t Index, bool Always,
                                bool Deny);
    // 2 checks, 1 unchecks; anything else gives back unless Always (unchecks).
    static void TakeRecordFlag(TCalcSwitch* Item, int32_t Value, bool Always, bool Deny);
    // Index -1 gives back unless Always, which also empties a shown text;
    // a taken choice cannot be modified.
    static void TakeRecordIndexOrClear(TCustomCalcMultiSwitch* Item, int32_t Index, bool Always);
    // The IEC protection class of the number ("IP" and the number), the
    // blank entry for an unknown one.
    static void TakeRecordIECProtection(TCustomCalcMultiSwitch* Item, int32_t Number, bool Deny);
    // An item that is not the user's returns to the user, reset with Clear.
    static void ReleaseRecordValue(TCalcItem* Item, bool Clear);

    // The torque at the differential pressure d on the line through (p1, T1)
    // and (p2, T2); undefined for a missing value, equal pressures, or a
    // falling torque extrapolated above p2.
    static Extended InterpolateValveTorque(Extended T1, Extended T2, Extended p1, Extended p2,
                                           Extended d);
    // The torque at the supply pressure p on the line through (p1, T1) and
    // (p2, T2), also beyond them; undefined for a missing value or equal
    // pressures.
    static Extended InterpolateActuatorTorque(Extended T1, Extended T2, Extended p1, Extended p2,
                                              Extended p);

    // ---- the look-ups of the three databases ----
    void GetVManufacturerFromDB(const QString& Text);
    void GetVSeriesFromDB(const QString& Text);
    void GetVDNFromDB(const QString& Text);
    void GetVPNFromDB(const QString& Text);
    void GetVSeatMaterialFromDB(const QString& Text);
    void GetValveFromDB(const QString& Text);
    void GetVFlangeFromDB(const QString& Text);
    void GetStemDataFromDB(const QString& StemMaterial);
    void GetAManufacturerFromDB(const QString& Text);
    void GetASeriesFromDB(const QString& Text);
    void GetActuatorFromDB(const QString& Text);
    void GetAFlangeFromDB(const QString& Text);
    void GetEAManufacturerFromDB(const QString& Text);
    void GetEASeriesFromDB(const QString& Text);
    void GetEActuatorFromDB(const QString& Text);
    void GetEAFlangeFromDB(const QString& Text);
    void GetThetaTorques();
    void ShowTorques();
    void CheckVFlangeList(bool ResetWhenNone);
    void CheckAFlangeList();
    void CheckEAFlangeList();
    void FillVManufacturer();
    void FillAManufacturer();
    void FillASeries();
    void FillAModel();
    void FillEAManufacturer();
    void FillEASeries();
    void FillEAModelName();
    void CheckExGroupIECList();
    void CheckExGroupNECList();
    void CalculateValveStep();
    void CalculateDriveMediumStep();
    void CalculateActuatorStep();
    void CalculateEActuatorStep();

private:
    // ---- valve chain ----
    // A key setter proceeds for a new key, or for -1 again while its switch
    // is empty and the record still reports what the key found.
    static bool KeyProceeds(int32_t Old, int32_t Value, const TCalcItem* Switch, bool Found);
    void SetVManufacturerID(int32_t Value);
    void SetVSeriesID(int32_t Value);
    void SetVDNID(int32_t Value);
    void SetVPNID(int32_t Value);
    void SetValveID(int32_t Value);
    void SetVSeatMaterial(const QString& Value);
    void SetVFlangeID(int32_t Value);
    void SetStemMatID(int32_t Value);
    void SetVStandardID(int32_t Value) {
        fVStandardID = Value;
    }
    void SaveLastItems();
    void LocateValve();
    void FillVSeries();
    void FillVSize();
    void FillVPN();
    void FillVSeatMaterial();
    void FillVAddDescription();
    void CheckStemList();
    void GetValveTorques();
    void GetApproxVTorques(Extended BTO, Extended RTO, Extended ETO, Extended BTC, Extended RTC,
                           Extended ETC);
    void DeleteTorques();
    void SetVTUserFlags();

    // ---- pneumatic actuator chain ----
    void SetAManufacturerID(int32_t Value);
    void SetASeriesID(int32_t Value);
    void SetActuatorID(int32_t Value);
    void SetAFlangeID(int32_t Value);
    void LocateModel();
    // The valve's flange pre-selects the flange of the required drive kind.
    void UseVFlange();
    // The air torques at the plant's minimum and maximum supply pressure.
    void GetAirTorques();
    // Start, run and end torque of both directions at the supply pressure p.
    struct TAirTorques {
        Extended S, R, E, S2, R2, E2;
    };
    TAirTorques InterpolateAirTorques(Extended p) const;
    void CalcATRba();
    void CalcSTRba();
    bool GetShowba() const {
        return MathUtil::IsAvail(fThetaba);
    }
    bool GetShowbaEnd() const {
        return MathUtil::IsAvail(fThetabaEnd);
    }
    bool DoubleActing() const;
    void DeleteAirTorques();
    void DeleteMaxAirTorques();
    void DeleteMaxAir2Torques();

    // ---- electric actuator chain ----
    void SetEAManufacturerID(int32_t Value);
    void SetEASeriesID(int32_t Value);
    void SetEActuatorID(int32_t Value);
    void SetEAFlangeID(int32_t Value);
    void LocateEModel();
    // The database id of the chosen model entry; -1 without one.
    int32_t ChosenEModelID() const;
    // The required explosion groups pre-select the actuator's.
    void UseDesExGroup();
    // Operating times (or, of a multi-turn actuator, output speeds) by the
    // required mains and frequency.
    void TakeOperatingTimes();

    // The unrestricted flange list into the three flange switches, the
    // explosion groups into theirs.
    void InitialFillFlanges();
    // The correction factor items and the gross torques.
    void CalculateCorrection();
    void FeedCorrection();
    void SetODCFactorItem(TModifyParameter* Item, Extended Value, bool Condition);
    void UncheckOthers(TCalcSwitch* Checked, TCalcSwitch* A, TCalcSwitch* B);

    int32_t fVManufacturerID = -1;
    int32_t fVSeriesID = -1;
    int32_t fVPNID = -1;
    int32_t fVDNID = -1;
    int32_t fValveID = -1;
    int32_t fStemMatID = -1;
    int32_t fVStandardID = -1;
    int32_t fAManufacturerID = -1;
    int32_t fASeriesID = -1;
    int32_t fActuatorID = -1;
    int32_t fEAManufacturerID = -1;
    int32_t fEASeriesID = -1;
    int32_t fEActuatorID = -1;
    int32_t fVFlangeID = -1;
    int32_t fAFlangeID = -1;
    int32_t fEAFlangeID = -1;
    QString FVSeatMaterial;
    QString fLastVSize;
    QString fLastVPN;
    QString fLastSeatMaterial;
    QString fLastAddDescription;
    QString fLastVStemMaterial;
    QString fLastVFlange;
    bool fVFlangeLookedUp = false;
    bool fAFlangeLookedUp = false;
    bool fEAFlangeLookedUp = false;
    bool fEAExGroupIECLookedUp = false;
    bool fEAExGroupNECLookedUp = false;
    bool fRefreshModel = false;
    bool fODCFFromDatabase = false;
    Extended fThetaba;
    Extended fThetabaEnd;
    std::unique_ptr<TStringList> FlangeFullList;
    std::unique_ptr<TStringList> ExGroupIECFullList;
    std::unique_ptr<TStringList> ExGroupNECFullList;
    std::unique_ptr<TODCF> fODCF;
    // The database ids of the entries of EAModelName, in their order; they
    // belong to the entries only while both have the same count.
    std::vector<int32_t> fEAModelIDs;

#define AVDB_ITEM(Name, Kind, ...) AV_CLASS_##Kind* f##Name = nullptr;
#include "modules/actuatedvalves/CMActValveDBItems.h"
#undef AVDB_ITEM
};
