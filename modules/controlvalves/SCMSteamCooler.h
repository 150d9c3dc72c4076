// The steam cooler document: the injection valve of a desuperheater. A
// water-injection step per operating point works out the cooling water the
// steam needs, and that water flow is the mass flow the control-valve
// calculation sizes the valve for; an injection nozzle behind the valve can
// be its outlet resistance.
#pragma once

// This header's moc run reads the parameter table for the class below.
#ifdef Q_MOC_RUN
#define CVD_TABLE_IN_DERIVED
#endif
#include "modules/controlvalves/SCMControlValves.h"

struct TClassInfo;
class TCustomMCMSteamCooler;

Q_MOC_INCLUDE("modules/controlvalves/MCMSteamCooler.h")

// The steam cooler's own items, each as X(name, item class): the three
// switches, then the seven steam items of every point.
#define SCD_POINT_STEAM_ITEMS(X, S)                                                                \
    X(t1S##S, TInputParameter)                                                                     \
    X(t2S##S, TInOutParameter)                                                                     \
    X(dtS##S, TInOutParameter)                                                                     \
    X(dhS##S, TInOutParameter)                                                                     \
    X(p1S##S, TInputParameter)                                                                     \
    X(p2S##S, TInputParameter)                                                                     \
    X(qmS##S, TInputParameter)
#define SCD_STEAM_ITEMS(X)                                                                         \
    X(SteamCooler, TCalcSwitch)                                                                    \
    X(UseNozzle, TCalcSwitch)                                                                      \
    X(CalcT2S, TCalcListSwitch)                                                                    \
    SCD_POINT_STEAM_ITEMS(X, )                                                                     \
    SCD_POINT_STEAM_ITEMS(X, Ap2) SCD_POINT_STEAM_ITEMS(X, Ap3) SCD_POINT_STEAM_ITEMS(X, ApX)

class TCustomSCMSteamCooler : public TCustomSCM3ControlValves {
    Q_OBJECT

public:
    // The control-valve parts with the steam cooler's main module and sizing
    // steps, then per point its own water-injection step, source and link.
    explicit TCustomSCMSteamCooler(QObject* AOwner = nullptr);
    ~TCustomSCMSteamCooler() override;

    void CreateMainCalcModule() override;
    void CreateEachCM(int Op) override;
    void CreateEachOP(int Op) override;
    void InitEachOP(int Op) override;
    // The control-valve links, then per point the link that feeds the steam
    // data to the point's water-injection step and takes the water flow back
    // as the valve's mass flow.
    void InitWaterInjectionForEachOP() override;
    void ConnectSwitches() override;
    void ConnectUse2ndOp() override;
    void ConnectUse3rdOp() override;
    void ConnectUseXthOp() override;
    void RemoveMessagesOfOp(int j) override;
    void SetCMContainer(int Op, TCalcMessageContainer* Container) override;
    void DoInit() override;
    // The nozzle is switched off before a file is read, so that the stored
    // resistor settings can be taken; a file with the nozzle checked
    // switches it on again.
    void DoBeforeRead() override;
    // Files of builds before 11.3.0.0 had no nozzle switch: they load with
    // it unchecked. Then the control-valve loading.
    void Loaded() override;
    void Storno() override;
    // The control-valve computations without the water injection: the
    // history off, NonGUI checked and SteamCooler unchecked; afterwards
    // SteamCooler is checked again and NonGUI and the history are as before,
    // also when the computation raises (the exception passes on).
    void CalculateQMax(bool DoUpdate) override;
    void CalculateQmin() override;
    // The control-valve copies and clears, with the steam items of the point.
    void CopyOp2() override;
    void CopyOp3() override;
    void StornoOp2() override;
    void StornoOp3() override;

    TCustomMCMSteamCooler* MCMSteamCooler1() const;
    TCMWaterInjection* CMWaterInjectionSC(int Op) const { return fCMWaterInjectionSC[Op]; }
    TCalcConnector* CalcConnectorWaterInjectionSC(int Op) const {
        return fCalcConnectorWaterInjectionSC[Op];
    }

    // The published items of the steam cooler besides the control-valve
    // ones: each reads and replaces the main module's item of its name.
#define SCD_DECLARE_ITEM(Name, Class)                                                              \
    Class* Get##Name() const;                                                                      \
    void Set##Name(Class* Value);
    SCD_STEAM_ITEMS(SCD_DECLARE_ITEM)
#undef SCD_DECLARE_ITEM

protected:
    // The defaults both steam cooler classes set: the water injection on,
    // a liquid of water and steam, no phase change.
    void SetWaterDefaults();
    // Sets up the steam items of point Op (2 or 3) with the copy or clear.
    void CopySteamItems(const QString& Suffix);
    void StornoSteamItems(const QString& Suffix);
    // The steam items of point Op join the point's use switch.
    void AddSteamItems(const char* SwitchName, int Op);

    TPerPoint<TCMWaterInjection> fCMWaterInjectionSC{};
    TPerPoint<TCalcSource> fCalcSourceWaterInjectionSC{};
    TPerPoint<TCalcConnector> fCalcConnectorWaterInjectionSC{};
};

// The registered steam cooler document.
class TSCMSteamCooler : public TCustomSCMSteamCooler {
    Q_OBJECT
    Q_PROPERTY(bool UseStoredValveData READ GetUseStoredValveData WRITE SetUseStoredValveData)
#define CVD_STEAM_COOLER
#define CVD_OWN(Name, Class, Stored, MainName)                                                     \
    Q_PROPERTY(Class* Name READ Get##Name WRITE Set##Name STORED Stored)
#define CVD_BASE(Name, Class, Accessor) Q_PROPERTY(Class* Name READ Accessor WRITE Set##Accessor)
#include "modules/controlvalves/SCMControlValvesParams.h"
#undef CVD_OWN
#undef CVD_BASE
#undef CVD_STEAM_COOLER
    // clang-format off
    Q_PROPERTY(TCalcSwitch* SteamCooler READ GetSteamCooler WRITE SetSteamCooler)
    Q_PROPERTY(TCalcSwitch* UseNozzle READ GetUseNozzle WRITE SetUseNozzle)
    Q_PROPERTY(TCalcListSwitch* CalcT2S READ GetCalcT2S WRITE SetCalcT2S)
    Q_PROPERTY(TInputParameter* t1S READ Gett1S WRITE Sett1S)
    Q_PROPERTY(TInOutParameter* t2S READ Gett2S WRITE Sett2S)
    Q_PROPERTY(TInOutParameter* dtS READ GetdtS WRITE SetdtS)
    Q_PROPERTY(TInOutParameter* dhS READ GetdhS WRITE SetdhS)
    Q_PROPERTY(TInputParameter* p1S READ Getp1S WRITE Setp1S)
    Q_PROPERTY(TInputParameter* p2S READ Getp2S WRITE Setp2S)
    Q_PROPERTY(TInputParameter* qmS READ GetqmS WRITE SetqmS)
    Q_PROPERTY(TInputParameter* t1SAp2 READ Gett1SAp2 WRITE Sett1SAp2)
    Q_PROPERTY(TInOutParameter* t2SAp2 READ Gett2SAp2 WRITE Sett2SAp2)
    Q_PROPERTY(TInOutParameter* dtSAp2 READ GetdtSAp2 WRITE SetdtSAp2)
    Q_PROPERTY(TInOutParameter* dhSAp2 READ GetdhSAp2 WRITE SetdhSAp2)
    Q_PROPERTY(TInputParameter* p1SAp2 READ Getp1SAp2 WRITE Setp1SAp2)
    Q_PROPERTY(TInputParameter* p2SAp2 READ Getp2SAp2 WRITE Setp2SAp2)
    Q_PROPERTY(TInputParameter* qmSAp2 READ GetqmSAp2 WRITE SetqmSAp2)
    Q_PROPERTY(TInputParameter* t1SAp3 READ Gett1SAp3 WRITE Sett1SAp3)
    Q_PROPERTY(TInOutParameter* t2SAp3 READ Gett2SAp3 WRITE Sett2SAp3)
    Q_PROPERTY(TInOutParameter* dtSAp3 READ GetdtSAp3 WRITE SetdtSAp3)
    Q_PROPERTY(TInOutParameter* dhSAp3 READ GetdhSAp3 WRITE SetdhSAp3)
    Q_PROPERTY(TInputParameter* p1SAp3 READ Getp1SAp3 WRITE Setp1SAp3)
    Q_PROPERTY(TInputParameter* p2SAp3 READ Getp2SAp3 WRITE Setp2SAp3)
    Q_PROPERTY(TInputParameter* qmSAp3 READ GetqmSAp3 WRITE SetqmSAp3)
    Q_PROPERTY(TInputParameter* t1SApX READ Gett1SApX WRITE Sett1SApX)
    Q_PROPERTY(TInOutParameter* t2SApX READ Gett2SApX WRITE Sett2SApX)
    Q_PROPERTY(TInOutParameter* dtSApX READ GetdtSApX WRITE SetdtSApX)
    Q_PROPERTY(TInOutParameter* dhSApX READ GetdhSApX WRITE SetdhSApX)
    Q_PROPERTY(TInputParameter* p1SApX READ Getp1SApX WRITE Setp1SApX)
    Q_PROPERTY(TInputParameter* p2SApX READ Getp2SApX WRITE Setp2SApX)
    Q_PROPERTY(TInputParameter* qmSApX READ GetqmSApX WRITE SetqmSApX)
    // clang-format on

public:
    // The parts, Init, then AfterCreate.
    Q_INVOKABLE explicit TSCMSteamCooler(QObject* AOwner = nullptr);

    // The record under which files and the class table create the document
    // by its name "TSCMSteamCooler".
    static const TClassInfo* ClassInfo();

    // Identity towards the framework and the calculation files.
    QString GetModuleId() const override;
    QString FileExtension() const override;
    QString HelpFileName() const override;
    QString ModuleDescription() const override;

    // The steam cooler's reset, its water defaults once more, then the
    // temperature as the wanted outlet state, a mass flow and the nozzle.
    void Storno() override;
};
