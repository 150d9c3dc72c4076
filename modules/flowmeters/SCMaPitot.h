// The pitot-tube record document: one record of the pitot-tube database as a
// small calculation document, so that the record window shows inconsistent
// entries in its message panel and enables only the inputs the chosen
// variants need. It is never saved as a calculation file and has no module
// identity.
#pragma once

#include "core/framework/CompCalcLinkDocument.h"

#include <QString>

class TCalcListSwitch;
class TCalcMessageContainer;
class TCalcSwitch;
class TInputParameter;
class tMCMaPitot;

Q_MOC_INCLUDE("modules/flowmeters/MCMaPitot.h")

class TSCMaPitot : public TSuperCalcModule {
    Q_OBJECT
#define AP_ITEM(Name, Kind, ...) Q_PROPERTY(AP_CLASS_##Kind* Name READ Get##Name WRITE Set##Name)
#include "modules/flowmeters/MCMaPitotItems.h"
#undef AP_ITEM

public:
    // The message container and the main module, then Init and AfterCreate.
    Q_INVOKABLE explicit TSCMaPitot(QObject* AOwner = nullptr);
    ~TSCMaPitot() override;

    // The coefficients shown from the high detail level on, every message
    // type shown, then the reset.
    void Init() override;
    // Empty: the document has no file and no identity.
    QString FileExtension() const override;
    QString GetModuleId() const override;
    QString ModuleDescription() const override;

    virtual tMCMaPitot* GetMainCalcModuleaPitot() const;

    // The published items: each reads and replaces the main module's item.
#define AP_ITEM(Name, Kind, ...)                                                                   \
    AP_CLASS_##Kind* Get##Name() const;                                                            \
    void Set##Name(AP_CLASS_##Kind* Value);
#include "modules/flowmeters/MCMaPitotItems.h"
#undef AP_ITEM

private:
    tMCMaPitot* FMCMaPitot1 = nullptr;
    TCalcMessageContainer* FCalcMessageContainer1 = nullptr;
};
