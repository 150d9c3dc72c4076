/*
 * Ties the record document to its calculation module: the constructor creates the message
 * container and the module, hands both to the base class and resets the document, and from then on
 * the generated accessors pass each published item straight through to the module, so the document
 * keeps no item of its own.
 */
#include "modules/flowmeters/SCMaPitot.h"

#include "core/framework/CompCalcLink.h"
#include "modules/flowmeters/MCMaPitot.h"

TSCMaPitot::TSCMaPitot(QObject* AOwner) : TSuperCalcModule(AOwner) {
    FCalcMessageContainer1 = new TCalcMessageContainer(this);
    FCalcMessageContainer1->setObjectName(QStringLiteral("FCalcMessageContainer1"));
    FMCMaPitot1 = new tMCMaPitot(this);
    FMCMaPitot1->setObjectName(QStringLiteral("FMCMaPitot1"));
    // Both registrations come before Init, which already works on the module and the container.
    SetMainCalcModule(FMCMaPitot1);
    SetCalcMessages(FCalcMessageContainer1);
    Init();
    AfterCreate();
}

TSCMaPitot::~TSCMaPitot() = default;

void TSCMaPitot::Init() {
    TSuperCalcModule::Init();
    tMCMaPitot* m = GetMainCalcModuleaPitot();
    TCalcItem* const detailed[] = {m->A0dpMax(), m->A1dpMax(), m->A2dpMax(), m->A3dpMax(),
                                   m->DpMaxMatDependent()};
    // These items are hidden as a group, so a further coefficient of the dpMax formula has to join
    // the array.
    m->HideIfMinus(detailed);
    FCalcMessageContainer1->SetHiddenMessages({});
    Storno();
}

QString TSCMaPitot::FileExtension() const {
    return QString();
}

QString TSCMaPitot::GetModuleId() const {
    return QString();
}

QString TSCMaPitot::ModuleDescription() const {
    return QString();
}

tMCMaPitot* TSCMaPitot::GetMainCalcModuleaPitot() const {
    return FMCMaPitot1;
}

// Without a main module a getter gives null and a setter does nothing.
#define AP_ITEM(Name, Kind, ...)                                                                   \
    AP_CLASS_##Kind* TSCMaPitot::Get##Name() const {                                               \
        tMCMaPitot* m = GetMainCalcModuleaPitot();                                                 \
        return m ? m->Name() : nullptr;                                                            \
    }                                                                                              \
    void TSCMaPitot::Set##Name(AP_CLASS_##Kind* Value) {                                           \
        if (tMCMaPitot* m = GetMainCalcModuleaPitot()) m->Set##Name(Value);                        \
    }
#include "modules/flowmeters/MCMaPitotItems.h"
#undef AP_ITEM
