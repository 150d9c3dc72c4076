// The actuated-valve document: the main module with every item, the database
// step module and a pipe-dimension compound, tied together by one connector.
// Its published properties hand out the main module's items by name; they
// are what windows, export, automation and calculation files see.
#pragma once

#include "modulebase/CustomSCMMaterial.h"
#include "modules/actuatedvalves/ActValveItemKinds.h"

#include <QString>

class TActValveActuatorListSwitch;
class TActValveEActuatorListSwitch;
class TActValveListSwitch;
class TMCMActValve;
class TODCFInputParameter;
class TCCMNormPipeThickness;
class TCMActValveDB;
class TCalcConnector;
class TCalcSource;
struct TClassInfo;

// The item table is read here for the first time: the main module's
// header stays out, so that the meta-object compiler sees the properties.
Q_MOC_INCLUDE("modules/actuatedvalves/MCMActValve.h")
Q_MOC_INCLUDE("modules/actuatedvalves/CMActValveDB.h")
Q_MOC_INCLUDE("modulebase/CCMNormPipeThickness.h")
Q_MOC_INCLUDE("core/framework/CompCalcLinkConnectors.h")
Q_MOC_INCLUDE("core/framework/CompCalcLinkItems.h")
Q_MOC_INCLUDE("core/framework/CompCalcLinkParamKinds.h")
Q_MOC_INCLUDE("core/framework/CompCalcLinkSwitches.h")
Q_MOC_INCLUDE("core/framework/CompCalcLinkMultiSwitches.h")
Q_MOC_INCLUDE("core/framework/CompCalcLinkLookupSwitches.h")
Q_MOC_INCLUDE("core/framework/uODCF.h")
Q_MOC_INCLUDE("modules/actuatedvalves/UDBActValveActuatorInterface.h")
Q_MOC_INCLUDE("modules/actuatedvalves/UDBActValveEActuatorInterface.h")

class TSCMActValve : public TCustomSCMMaterial {
    Q_OBJECT
#define AV_ITEM(Name, Kind, Quantity, Caption, Short, Values, DocName)                             \
    Q_PROPERTY(AV_CLASS_##Kind* DocName READ DocName WRITE Set##DocName)
#include "modules/actuatedvalves/MCMActValveItems.h"
#undef AV_ITEM

public:
    Q_INVOKABLE explicit TSCMActValve(QObject* AOwner = nullptr);
    ~TSCMActValve() override;

    static const TClassInfo* ClassInfo();

    // Older files: a valve record without stem materials is looked up again
    // (the correction settings kept), a typed stem torque becomes overruled;
    // then the correction settings are reloaded.
    void Loaded() override;
    // The connector's 20 items in and 153 out, graphs, detail levels, unit
    // groups and the items tied to the protection and explosion choices.
    void Init() override;
    QString FileExtension() const override;
    QString GetModuleId() const override;
    QString HelpFileName() const override;
    QString ModuleDescription() const override;
    // A new calculation: spring return, pneumatic drive and on/off duty
    // requested, a breakaway angle of 5°, every selection empty.
    void Storno() override;

    // The correction settings of SSF again, with the factors.
    void ReloadODCSettings();
    // The display name of the chosen electric actuator.
    QString BuildEAModelName() const;

    TMCMActValve* MCMActValve() const;
    TCMActValveDB* CMActValveDB() const {
        return FCMActValveDB;
    }
    TCCMNormPipeThickness* CCMNormPipeThickness() const {
        return FCCMNormPipeThickness;
    }
    TCalcConnector* CalcConnectorCMActValveDBout() const {
        return FCalcConnectorCMActValveDBout;
    }

#define AV_ITEM(Name, Kind, Quantity, Caption, Short, Values, DocName)                             \
    AV_CLASS_##Kind* DocName() const;                                                              \
    void Set##DocName(AV_CLASS_##Kind* Value);
#include "modules/actuatedvalves/MCMActValveItems.h"
#undef AV_ITEM

protected:
    void CreateMainCalcModule() override;

private:
    TCalcSource* FCalcSourceMCM = nullptr;
    TCCMNormPipeThickness* FCCMNormPipeThickness = nullptr;
    TCalcConnector* FCalcConnectorCMActValveDBout = nullptr;
    TCalcSource* FCalcSourceActValveDB = nullptr;
    TCMActValveDB* FCMActValveDB = nullptr;
};
