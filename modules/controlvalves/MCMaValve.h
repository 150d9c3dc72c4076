// The main module of the valve record document: every item of one record of
// the valve database (the valve row with its curves) and the calculation
// that keeps the record consistent. It sizes nothing: it decides which items
// are in use, shown and editable, offers the list entries that fit the
// valve type, checks limits and the order of the valve factors, and keeps
// the lists of the curves entered and not entered.
#pragma once

#include "base/declarations/BasicDecl.h"
#include "base/rtl/Extended.h"
#include "core/framework/CompCalcLinkModules.h"
#include "core/framework/CompCalcLinkMultiSwitches.h"
#include "modulebase/CDSValves.h"

#include <QString>

#include <cstdint>

class TCalcItem;
class TCalcParameter;
class TCalcListSwitch;
class TCalcRelevantString;
class TCalcSwitch;
class TDataListSwitch;
class TDataMultiSwitch;
class TDNVDataListSwitch;
class TInputParameter;
class tValveDescription;
enum teVMs : uint8_t;

Q_MOC_INCLUDE("core/framework/CompCalcLinkItems.h")
Q_MOC_INCLUDE("core/framework/CompCalcLinkParamKinds.h")
Q_MOC_INCLUDE("core/framework/CompCalcLinkSwitches.h")
Q_MOC_INCLUDE("core/framework/CompCalcLinkMultiSwitches.h")
Q_MOC_INCLUDE("core/framework/CompCalcLinkLookupSwitches.h")
Q_MOC_INCLUDE("modulebase/UDBControlValveInterface.h")

class TClientDataSet;
class TYRKClientDataSet;

namespace MCMaValve {

// Moves Cursor, a cursor of its own over Table's rows in Table's order but
// without its filter, to the first row that satisfies Filter (ignoring
// case); false when Table is closed or no row does. Table stays as it is.
bool LocateRow(TClientDataSet* Table, const QString& Filter, TYRKClientDataSet& Cursor);

} // namespace MCMaValve

// The record's curves by the names of their switches: the names are the
// values the module keeps, a person reads each curve as its switch is
// captioned.
class TCurveNameListSwitch : public TCalcListSwitch {
    Q_OBJECT

public:
    explicit TCurveNameListSwitch(QObject* AOwner = nullptr) : TCalcListSwitch(AOwner) {}
    QString TranslateString(const QString& Text) const override;
};

class TMCMaValve : public TMainCalcModule {
    Q_OBJECT
#define AV_ITEM(Name, DocName, Kind, ...)                                                          \
    Q_PROPERTY(AV_CLASS_##Kind* Name READ Name WRITE Set##Name)
#include "modules/controlvalves/MCMaValveItems.h"
#undef AV_ITEM

public:
    // Message numbers of the record's checks.
    static constexpr int32_t cMsgMeasuredCharacteristic = 915;
    static constexpr int32_t cMsgSeatAboveSize = 933;
    static constexpr int32_t cMsgOrder = 935;
    static constexpr int32_t cMsgVelocityLimit = 968;

    // The items, captions and the detailed-view items; the typical sound
    // values start undefined.
    Q_INVOKABLE explicit TMCMaValve(QObject* AOwner = nullptr);
    ~TMCMaValve() override;

    // Creates every item in the order of the item table.
    virtual void CreateCalcItems();
    // Nothing while inactive; the values it sets itself start no second pass.
    void Calculate() override;
    // The framework's handling, then CalcEventEx.
    void CalcEvent(tCalcEvent Event, TCalcItem* Info) override;
    // The reactions to a changed value (ceValueFieldChange only): the detail
    // switch in use, the valve classes of the style, the typical sound
    // values, the inlet size of a line-size valve and the hole inputs.
    virtual void CalcEventEx(tCalcEvent Event, TCalcItem* Info);

    // The typical sound values of the standard valve of the chosen type,
    // detail, flow direction and KvsValue; then Calculate.
    void GetTypicalValues();
    const tTypicalSoundValues& TypicalSoundValues() const {
        return fTypicalSoundValues;
    }
    // The size in mm of a nominal-size name of the valve database, DN names
    // first, then inch names, ignoring case; 0 for an empty or unknown name
    // or without a database.
    Extended GetDNValue(const QString& Name) const;
    // kvs when available, else Cvs / 1.15609922074612, else undefined.
    Extended KvsValue() const;
    // Kvs and Cvs: the one given gives the other (shown as calculated).
    void FollowFlowCoefficients();

    // The curve kind whose switch has exactly that name; vmUndef for others.
    teVMs GetVMByName(const QString& Name) const;
    // The name of the kind's curve switch; empty for vmUndef.
    QString GetNameByVM(teVMs Kind) const;
    // The curve switch of a kind; null for vmUndef.
    TCalcSwitch* CurveSwitch(teVMs Kind) const;
    // The index of the valve type's detail switch (globe, rotary, butterfly,
    // ball or axial details); -1 for a type without one or no choice.
    int32_t DetailIndex() const;
    // The valve description that the valve-type switch carries; never null.
    tValveDescription* GetValveDescription() const;

#define AV_ITEM(Name, DocName, Kind, ...)                                                          \
    AV_CLASS_##Kind* Name() const {                                                                \
        return f##Name;                                                                            \
    }                                                                                              \
    void Set##Name(AV_CLASS_##Kind* Value) {                                                       \
        f##Name = Value;                                                                           \
    }
#include "modules/controlvalves/MCMaValveItems.h"
#undef AV_ITEM

private:
    // The steps of Calculate.
    void CheckVelocities();
    void CheckFactorOrder();
    void CheckSeat();
    void TakeCharacteristic();
    void TakeCurveValues();
    void TakeLowNoiseDesigns();
    void UpdateCurveLists();
    void CheckTypicalSoundValues();
    void ShowLineSize();
    // The valve classes the style allows (CheckValveStyle).
    void CheckValveStyle();
    // The message on each of the two items, naming Larger and then Smaller,
    // which must not exceed it.
    void PostPair(int32_t MessageNo, TCalcItem* Larger, TCalcItem* Smaller, bool LargerFirst);

    // The flow coefficient FollowFlowCoefficients wrote last, and its value.
    TCalcParameter* fFollowed = nullptr;
    Extended fFollowedValue = 0;
#define AV_ITEM(Name, DocName, Kind, ...) AV_CLASS_##Kind* f##Name = nullptr;
#include "modules/controlvalves/MCMaValveItems.h"
#undef AV_ITEM
    tTypicalSoundValues fTypicalSoundValues{};
    bool fCalculating = false;
};
