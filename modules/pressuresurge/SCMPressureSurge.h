// The pressure-surge document: a liquid line fed by a pump and closed by a
// control valve, with the surge step module and the valve-database module
// wired to its main module. Gives the Joukowsky rise and, simulated along
// the characteristics, the pressure before the valve while it closes.
#pragma once

#include "core/framework/PointSeries.h"
#include "modulebase/CustomSCMSubstancesPipeFlow.h"
#include "modules/pressuresurge/MCMPressureSurge.h"

class TCMPressureSurge;
class TCMValveDatabase;
class TCalcConnector;
class TCalcSource;
struct TClassInfo;

Q_MOC_INCLUDE("modules/pressuresurge/CMPressureSurge.h")
Q_MOC_INCLUDE("modulebase/CMValveDataBase.h")

class TSCMPressureSurge : public TCustomSCMSubstancesPipeFlow {
    Q_OBJECT
#define PSD_ITEM(Class, Name) Q_PROPERTY(Class* Name READ Name WRITE Set##Name)
#include "modules/pressuresurge/SCMPressureSurgeItems.h"
#undef PSD_ITEM

public:
    Q_INVOKABLE explicit TSCMPressureSurge(QObject* AOwner = nullptr);
    ~TSCMPressureSurge() override;

    static const TClassInfo* ClassInfo();

    void Init() override;
    // P2 calculated, the wave speed from the moduli, an equal-percentage
    // valve, the pipe by class, DN and PN, the volume flow entered, liquids only.
    void Storno() override;
    // A speed of sound entered in the medium by builds before 8.0.0.0 is the
    // pressure-wave speed of the line.
    void Loaded() override;
    QString FileExtension() const override;
    QString GetModuleId() const override;
    QString HelpFileName() const override;
    QString Fq4FileName() const override;
    QString ModuleDescription() const override;

    // The series the window draws, from the step module.
    bool GetSeriesValid() const override;
    const TPointSeries& GetSeriesQv() const;
    const TPointSeries& GetSeriesQm() const;
    const TPointSeries& GetSeriesP() const;
    const TPointSeries& GetSeriesQvDisplay();
    const TPointSeries& GetSeriesQmDisplay();
    const TPointSeries& GetSeriesPDisplay();

    // Read by the window to scale its time axis and its pressure axis.
    TInputParameter* GetTs1() const { return Ts1(); }
    TOutputParameter* GetP1Max() const { return P1Max(); }

    TCMPressureSurge* CMPressureSurge() const { return FCMPressureSurge; }
    TMCMPressureSurge* MCMPressureSurge() const { return FMCMPressureSurge; }
    TCMValveDatabase* CMValveDataBase() const { return FCMValveDataBase; }
    TCalcConnector* CalcConnectorMain() const { return FCalcConnectorMain; }
    TCalcConnector* CalcConnectorP2() const { return FCalcConnectorP2; }
    TCalcConnector* CalcConnectorP1() const { return FCalcConnectorP1; }
    TCalcConnector* CalcConnectorKvs() const { return FCalcConnectorKvs; }
    TCalcConnector* CalcConnectorValveDataBase() const { return FCalcConnectorValveDataBase; }
    TCalcConnector* CalcConnectorKvsDB() const { return FCalcConnectorKvsDB; }

#define PSD_ITEM(Class, Name)                                                                      \
    Class* Name() const { return FMCMPressureSurge->Name(); }                                      \
    void Set##Name(Class* Value) { FMCMPressureSurge->Set##Name(Value); }
#include "modules/pressuresurge/SCMPressureSurgeItems.h"
#undef PSD_ITEM

private:
    TCMPressureSurge* FCMPressureSurge = nullptr;
    TMCMPressureSurge* FMCMPressureSurge = nullptr;
    TCalcSource* FCalcSourceCMPressureSurge = nullptr;
    TCalcSource* FCalcSourceMCMPressureSurge = nullptr;
    TCalcConnector* FCalcConnectorMain = nullptr;
    TCalcConnector* FCalcConnectorP2 = nullptr;
    TCalcConnector* FCalcConnectorP1 = nullptr;
    TCalcConnector* FCalcConnectorKvs = nullptr;
    TCMValveDatabase* FCMValveDataBase = nullptr;
    TCalcSource* FCalcSourceValveDataBase = nullptr;
    TCalcConnector* FCalcConnectorValveDataBase = nullptr;
    TCalcConnector* FCalcConnectorKvsDB = nullptr;
};
