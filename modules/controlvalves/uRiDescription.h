// The reliability index of a control valve as the main module stores it:
// the index, the shares of its liquid and gas items and the suggested valve
// and hardening class, carried by the output parameter that shows the index.
#pragma once

#include "core/framework/CompCalcLinkParamKinds.h"
#include "modulebase/uReliability.h"

#include <memory>

struct TClassInfo;

struct tRiDescription {
    Extended FRi = 0;
    tRiItems FRiItems{};
    tRigItems FRigItems{};
    teCvValveClass fSuggValveClass = vcUndefined;
    teCvHardClass fSuggHardClass = haNA;
    teSubClasses fSC = cEmptyClass;
};

// An output parameter that owns the reliability description of its index.
class tRiOutputParameter : public TOutputParameter {
    Q_OBJECT

public:
    explicit tRiOutputParameter(QObject* AOwner = nullptr);
    tRiOutputParameter(QObject* AOwner, TQuantity Quantity);
    ~tRiOutputParameter() override;

    static const TClassInfo* ClassInfo();

    // Never null.
    tRiDescription* GetRiDescription() const { return fRiDescription.get(); }

private:
    std::unique_ptr<tRiDescription> fRiDescription;
};
