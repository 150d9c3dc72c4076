// The wall-thickness document: a material document whose main module holds
// the wall-thickness items, with the wall-thickness step module and the
// standard-pipe step wired to it. Sizes pipes and bends under internal
// pressure after DIN 2413, EN 13480, ASME B31.3 or API 521.
#pragma once

#include "modulebase/CustomSCMMaterial.h"
#include "modules/wallthickness/MCMWallThickness.h"

class TCMNormPipeThickness;
class TCMWallThickness;
class TCalcConnector;
class TCalcSource;
struct TClassInfo;

Q_MOC_INCLUDE("modules/wallthickness/CMWallThickness.h")
Q_MOC_INCLUDE("modulebase/CMNormPipeThickness.h")

class TSCMWallThickness : public TCustomSCMMaterial {
    Q_OBJECT
#define WTD_ITEM(Class, Name) Q_PROPERTY(Class* Name READ Name WRITE Set##Name)
#include "modules/wallthickness/SCMWallThicknessItems.h"
#undef WTD_ITEM

public:
    Q_INVOKABLE explicit TSCMWallThickness(QObject* AOwner = nullptr);
    ~TSCMWallThickness() override;

    static const TClassInfo* ClassInfo();

    // Documents of older builds: the strengths they stored become user values.
    void Loaded() override;
    void Init() override;
    QString FileExtension() const override;
    QString GetModuleId() const override;
    QString HelpFileName() const override;
    QString Fq4FileName() const override;
    QString ModuleDescription() const override;
    // The preferred standard and pipe class of the options, pulsating load,
    // welded pipes, uniform cycles, 200,000 h and the nominal diameter as input.
    void Storno() override;
    // After a unit scheme: the design pressure shows gauge, as the codes'
    // formulas take it.
    void SetSpecificDefaultUnits() override;

    TMCMWallThickness* GetMCMWallthickness() const;
    TCMWallThickness* CMWallThickness() const { return FCMWallThickness; }
    TCMNormPipeThickness* CMNormPipeThickness() const { return FCMNormPipeThickness; }

#define WTD_ITEM(Class, Name)                                                                      \
    Class* Name() const { return GetMCMWallthickness()->Name(); }                                  \
    void Set##Name(Class* Value) { GetMCMWallthickness()->Set##Name(Value); }
#include "modules/wallthickness/SCMWallThicknessItems.h"
#undef WTD_ITEM

protected:
    void CreateMainCalcModule() override;

private:
    TCalcSource* FCalcSourceMCM = nullptr;
    TCalcConnector* FCalcConnectorCM = nullptr;
    TCalcSource* FCalcSourceCM = nullptr;
    TCMWallThickness* FCMWallThickness = nullptr;
    TCMNormPipeThickness* FCMNormPipeThickness = nullptr;
    TCalcSource* FCalcSourceCMNormPipeThickness = nullptr;
    TCalcConnector* FCalcConnectorNormPipeThickness = nullptr;
    TCalcConnector* FCalcConnectorDNPN = nullptr;
};
