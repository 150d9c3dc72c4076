// The calculation modules of the steam cooler: the sizing step of one
// operating point, which leaves the outlet pressure to the injection nozzle
// while resistors are in use, and the main module with the steam items of
// the four points, the nozzle switch and the pressure checks of steam and
// valve.
#pragma once

#include "modules/controlvalves/CMControlValves.h"
#include "modules/controlvalves/MCMControlValves.h"

#include <array>

// The sizing step of one point of a steam cooler.
class TCMSteamCooler : public TCMControlValves {
    Q_OBJECT

public:
    Q_INVOKABLE explicit TCMSteamCooler(QObject* AOwner = nullptr);

    // With resistors in use nothing; otherwise the one of p2 and dpin the
    // user did not enter follows from P1 (undefined without both values).
    void CheckP2UserInput() override;
};

// The main module of a steam cooler: the control-valve items, then the nozzle
// switch, the choice of the wanted outlet state and the steam items of
// points 1, 2, 3 and X.
class TCustomMCMSteamCooler : public TCustomMCM3ControlValves {
    Q_OBJECT
    Q_PROPERTY(TCalcSwitch* UseNozzle READ UseNozzle WRITE SetUseNozzle)
    Q_PROPERTY(TCalcListSwitch* CalcT2S READ CalcT2S WRITE SetCalcT2S)
    Q_PROPERTY(TInputParameter* t1S READ t1S WRITE Sett1S)
    Q_PROPERTY(TInOutParameter* t2S READ t2S WRITE Sett2S)
    Q_PROPERTY(TInOutParameter* dtS READ dtS WRITE SetdtS)
    Q_PROPERTY(TInOutParameter* dhS READ dhS WRITE SetdhS)
    Q_PROPERTY(TInputParameter* p1S READ p1S WRITE Setp1S)
    Q_PROPERTY(TInputParameter* p2S READ p2S WRITE Setp2S)
    Q_PROPERTY(TInputParameter* qmS READ qmS WRITE SetqmS)
    Q_PROPERTY(TInputParameter* t1SAp2 READ t1SAp2 WRITE Sett1SAp2)
    Q_PROPERTY(TInOutParameter* t2SAp2 READ t2SAp2 WRITE Sett2SAp2)
    Q_PROPERTY(TInOutParameter* dtSAp2 READ dtSAp2 WRITE SetdtSAp2)
    Q_PROPERTY(TInOutParameter* dhSAp2 READ dhSAp2 WRITE SetdhSAp2)
    Q_PROPERTY(TInputParameter* p1SAp2 READ p1SAp2 WRITE Setp1SAp2)
    Q_PROPERTY(TInputParameter* p2SAp2 READ p2SAp2 WRITE Setp2SAp2)
    Q_PROPERTY(TInputParameter* qmSAp2 READ qmSAp2 WRITE SetqmSAp2)
    Q_PROPERTY(TInputParameter* t1SAp3 READ t1SAp3 WRITE Sett1SAp3)
    Q_PROPERTY(TInOutParameter* t2SAp3 READ t2SAp3 WRITE Sett2SAp3)
    Q_PROPERTY(TInOutParameter* dtSAp3 READ dtSAp3 WRITE SetdtSAp3)
    Q_PROPERTY(TInOutParameter* dhSAp3 READ dhSAp3 WRITE SetdhSAp3)
    Q_PROPERTY(TInputParameter* p1SAp3 READ p1SAp3 WRITE Setp1SAp3)
    Q_PROPERTY(TInputParameter* p2SAp3 READ p2SAp3 WRITE Setp2SAp3)
    Q_PROPERTY(TInputParameter* qmSAp3 READ qmSAp3 WRITE SetqmSAp3)
    Q_PROPERTY(TInputParameter* t1SApX READ t1SApX WRITE Sett1SApX)
    Q_PROPERTY(TInOutParameter* t2SApX READ t2SApX WRITE Sett2SApX)
    Q_PROPERTY(TInOutParameter* dtSApX READ dtSApX WRITE SetdtSApX)
    Q_PROPERTY(TInOutParameter* dhSApX READ dhSApX WRITE SetdhSApX)
    Q_PROPERTY(TInputParameter* p1SApX READ p1SApX WRITE Setp1SApX)
    Q_PROPERTY(TInputParameter* p2SApX READ p2SApX WRITE Setp2SApX)
    Q_PROPERTY(TInputParameter* qmSApX READ qmSApX WRITE SetqmSApX)

public:
    static constexpr int cSteamItemCount = 30;

    // The control-valve items, then the steam cooler's; no item list yet.
    explicit TCustomMCMSteamCooler(QObject* AOwner = nullptr);

    // Checking UseNozzle makes the nozzle the resistor behind the valve;
    // unchecking it gives the resistor choice back and, in a ready document,
    // switches the resistors off with the perforated plug chosen. Then the
    // control-valve handling.
    void CalcEvent(tCalcEvent Event, TCalcItem* Info) override;
    // The control-valve calculation, then the nozzle's pressure drop or the
    // outlet pressure it gives, the pressure checks of steam and valve (903,
    // 904) and the checks of p2S and dpowi; only while active.
    void Calculate() override;
    // An external medium, no dissolved gas: both fixed and hidden.
    void DoAfterCalculate() override;
    // The control-valve reset with the injection nozzle as resistor.
    void Storno() override;

#define SC_ITEM(Name, Class)                                                                       \
    Class* Name() const;                                                                           \
    void Set##Name(Class* Value);
    SC_ITEM(UseNozzle, TCalcSwitch)
    SC_ITEM(CalcT2S, TCalcListSwitch)
#define SC_POINT_ITEMS(S)                                                                          \
    SC_ITEM(t1S##S, TInputParameter)                                                               \
    SC_ITEM(t2S##S, TInOutParameter)                                                               \
    SC_ITEM(dtS##S, TInOutParameter)                                                               \
    SC_ITEM(dhS##S, TInOutParameter)                                                               \
    SC_ITEM(p1S##S, TInputParameter)                                                               \
    SC_ITEM(p2S##S, TInputParameter)                                                               \
    SC_ITEM(qmS##S, TInputParameter)
    SC_POINT_ITEMS()
    SC_POINT_ITEMS(Ap2)
    SC_POINT_ITEMS(Ap3)
    SC_POINT_ITEMS(ApX)
#undef SC_POINT_ITEMS
#undef SC_ITEM

private:
    void CalculateSteam();
    // The messages of the steam and valve pressures.
    void CheckPressures();

    bool fInSteamCalculate = false;

    std::array<TCalcItem*, cSteamItemCount> fSteamItems{};
};

// The registered main module of the steam cooler.
class TMCMSteamCooler : public TCustomMCMSteamCooler {
    Q_OBJECT

public:
    // The items, then the item list.
    Q_INVOKABLE explicit TMCMSteamCooler(QObject* AOwner = nullptr);

    // The valve passes the water flow worked out: always a mass flow.
    void CheckQmOrQvReadonly() override;
};
