// The condenser document: liquid-cooled condensers with the coolant in the
// tubes (medium 1), the vapour condensing on their outside (medium 2) and
// its condensate (medium 3, the vapour's substance at the vapour's
// pressure); the coolant is evaluated at its mean temperature, the
// condensate at the mean film temperature.
#pragma once

#include "modulebase/CustomSCM3Substances.h"
#include "modules/condenser/MCMCondenser2.h"

class TCMCondenser2;
class tCMCoolant;
class TCalcConnector;
class TCalcSource;
struct TClassInfo;

Q_MOC_INCLUDE("modules/condenser/CMCondenser2.h")
Q_MOC_INCLUDE("modules/condenser/CMCoolant.h")

class TSCMCondenser2 : public CustomSCM3Substances::TCustomSCM3Substances {
    Q_OBJECT
#define CO_ITEM(Class, Name) Q_PROPERTY(Class* Name READ Name WRITE Set##Name)
#include "modules/condenser/SCMCondenser2Items.h"
#undef CO_ITEM

public:
    Q_INVOKABLE explicit TSCMCondenser2(QObject* AOwner = nullptr);
    ~TSCMCondenser2() override;

    static const TClassInfo* ClassInfo();

    void Init() override;
    QString FileExtension() const override;
    QString GetModuleId() const override;
    QString HelpFileName() const override;
    QString Fq4FileName() const override;
    QString ModuleDescription() const override;
    // Liquid coolant, vapour and condensate, their phases fixed; the
    // temperatures, pressures and differences each in one unit.
    void Storno() override;

    TCMCondenser2* CMCondenser() const {
        return FCMCondenser;
    }
    tCMCoolant* CMCoolant() const {
        return FCMCoolant;
    }
    TMCMCondenser2* MCMCondenser() const {
        return FMCMCondenser;
    }
    TCalcConnector* CalcConnectorCondenser() const {
        return FCalcConnectorCondenser;
    }
    TCalcConnector* CalcConnectorCoolant() const {
        return FCalcConnectorCoolant;
    }
    TCalcConnector* CalcConnectorCondensate() const {
        return FCalcConnectorCondensate;
    }

#define CO_ITEM(Class, Name)                                                                       \
    Class* Name() const {                                                                          \
        return FMCMCondenser->Name();                                                              \
    }                                                                                              \
    void Set##Name(Class* Value) {                                                                 \
        FMCMCondenser->Set##Name(Value);                                                           \
    }
#include "modules/condenser/SCMCondenser2Items.h"
#undef CO_ITEM

private:
    TCMCondenser2* FCMCondenser = nullptr;
    tCMCoolant* FCMCoolant = nullptr;
    TMCMCondenser2* FMCMCondenser = nullptr;
    TCalcSource* FCalcSourceCMCondenser = nullptr;
    TCalcSource* FCalcSourceCMCoolant = nullptr;
    TCalcSource* FCalcSourceMCMCondenser = nullptr;
    TCalcConnector* FCalcConnectorCondenser = nullptr;
    TCalcConnector* FCalcConnectorCoolant = nullptr;
    TCalcConnector* FCalcConnectorCondensate = nullptr;
};
