// The reliability index of a control valve as the main module stores it:
// the index, the shares of its liquid and gas items and the suggested valve
// and hardening class, carried by the output parameter that shows the index.
#pragma once

#include "core/framework/CompCalcLinkParamKinds.h"
#include "modulebase/uReliability.h"

#include <QString>

#include <memory>

struct TClassInfo;

struct tRiDescription {
    Extended FRi = 0;
    tRiItems FRiItems{};
    tRigItems FRigItems{};
    teCvValveClass fSuggValveClass = vcUndefined;
    teCvHardClass fSuggHardClass = haNA;
    teSubClasses fSC = cEmptyClass;
    bool Liquid = true;

    // The item is active and carries more than a tenth of the index.
    bool IsRelevant(teRiIndexes Index) const;
    bool IsRelevant(teRigIndexes Index) const;
    // The parts whose share exceeds Threshold, "name: p %" joined by "; ";
    // empty for an undefined or zero index.
    QString GetPerpetrators(Extended Threshold) const;
    // The name of the suggested hardening class; empty for none.
    QString GetValveSuggOptionAsString() const;
    // Valve class, hardening class and the Anti-Cav or low-noise word,
    // joined by ", ", absent parts left out.
    QString GetValveSuggestionAsString() const;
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
