// The main module of a flow-element document: every item particular to a
// differential-pressure flow element on top of the medium, pipe and flow
// items of its bases, the checks of the inputs against each other, the
// reactions to switch changes, and after the last calculation of a cycle the
// sensitivity of the mass flow to each input and its combined uncertainty,
// worked out on a copy of the document.
#pragma once

#include "modulebase/CustomMCMSubstancesPipeFlow.h"
#include "modulebase/MainModuleClone.h"
#include "modules/flowmeters/MCMFlowMetersKinds.h"

#include <QString>

#include <utility>
#include <vector>

class TCalcConnector;
class TCalcParameter;

// What the main module needs of the flow-element document beyond what every
// document offers; the document implements it.
class IFlowElementDocument {
public:
    virtual ~IFlowElementDocument() = default;
    // The connectors of the flow coefficient and of the discharge coefficient
    // follow these two switches.
    virtual void SetAlphaKnownChecked(bool Value) = 0;
    virtual void SetCKnownChecked(bool Value) = 0;
    // The connectors of the rectangular opening: the sides from the bore, and
    // the bore from the sides.
    virtual TCalcConnector* CalcConnectorRectangularFMCalcAB() const = 0;
    virtual TCalcConnector* CalcConnectorRectangularFMCalcD() const = 0;
    // The flow value table, its note and the flow whose values it lists.
    virtual bool HasValueTable() const = 0;
    virtual void SetValueTableNote(const QString& Note) = 0;
    virtual void SetSelectedQ(TCalcParameter* Flow) = 0;
};

class TMCMFlowMeters : public TCustomMCMSubstancesPipeFlow {
    Q_OBJECT
#define MF_PROP(Name, Class) Q_PROPERTY(Class* Name READ Name WRITE Set##Name)
#define MF_ITEM(Name, Kind, Quantity, Values, Short, Caption) MF_PROP(Name, MF_CLASS_##Kind)
#define MF_STEM(Stem, Short, Caption)                                                              \
    MF_PROP(Factor##Stem, TOutputParameter)                                                        \
    MF_PROP(Stem, TOutputParameter)                                                                \
    MF_PROP(AddFactor##Stem, TOutputParameter)                                                     \
    MF_PROP(Add##Stem, TOutputParameter)
#include "modules/flowmeters/MCMFlowMetersItems.h"
#undef MF_PROP

public:
    // The inherited items, then the items of the table with their captions,
    // values and the few bounds the element has; builds the item list.
    Q_INVOKABLE explicit TMCMFlowMeters(QObject* AOwner = nullptr);
    ~TMCMFlowMeters() override;

    // Utilization, strength items, the bore's edge radius and the checks of
    // one cycle; the closing step runs also when an exception passes.
    void Calculate() override;
    void CalcEvent(tCalcEvent Event, TCalcItem* Info) override;
    // The inherited step, then the sensitivities.
    void DoAfterLastCalculate(bool Initializing) override;
    // The sensitivity of the mass flow to each input, found on a copy of the
    // document, and the combined uncertainty E_Q; nothing inside a copy or
    // while ShowSensitivity is unchecked. A copy that fails leaves every
    // sensitivity and E_Q undefined.
    void CalcSensitivity();

    // The copy the sensitivities were found on; owned, may be null.
    TSuperCalcModule* GetClone() const { return fClone.Get(); }

#define MF_ACCESS(Name, Class)                                                                     \
    Class* Name() const {                                                                          \
        return f##Name;                                                                            \
    }                                                                                              \
    void Set##Name(Class* Value) {                                                                 \
        f##Name = Value;                                                                           \
    }
#define MF_ITEM(Name, Kind, Quantity, Values, Short, Caption) MF_ACCESS(Name, MF_CLASS_##Kind)
#define MF_STEM(Stem, Short, Caption)                                                              \
    MF_ACCESS(Factor##Stem, TOutputParameter)                                                      \
    MF_ACCESS(Stem, TOutputParameter)                                                              \
    MF_ACCESS(AddFactor##Stem, TOutputParameter)                                                   \
    MF_ACCESS(Add##Stem, TOutputParameter)
#include "modules/flowmeters/MCMFlowMetersItems.h"
#undef MF_ACCESS

private:
    // Each sensitivity item is used while ShowSensitivity is checked and its
    // input is used and has a value.
    void SetSensitivityUtilized();
    // The names of the bore follow the device.
    void SetShortCaptions();
    // The sensitivity items undefined (and E_Q with them).
    void ClearSensitivities(bool WithUncertainty);
    // The two connectors of the rectangular opening by the sought quantity.
    void ApplyRectangularVenturiRule();
    void ApplyMoistGasRule();
    // The pipe's inner diameter follows from a nominal pipe size for this device.
    bool DiameterFromPipeSize() const;
    // The document as the flow-element document; null for any other.
    IFlowElementDocument* FlowDocument() const;
    bool InsideCopy() const;
    // Steps 8 on of Calculate: the device's own checks and the messages.
    void CalculateChecks();
    // The sensitivities from the copy's qm after a step on each input, into
    // fResults; false without a copy. CalcSensitivity frees the copy.
    bool ComputeSensitivities();
    // E_Q from the sensitivities and the uncertainties of the inputs.
    void CombineUncertainty();

#define MF_FIELD(Name, Class) Class* f##Name = nullptr;
#define MF_ITEM(Name, Kind, Quantity, Values, Short, Caption) MF_FIELD(Name, MF_CLASS_##Kind)
#define MF_STEM(Stem, Short, Caption)                                                              \
    MF_FIELD(Factor##Stem, TOutputParameter)                                                       \
    MF_FIELD(Stem, TOutputParameter)                                                               \
    MF_FIELD(AddFactor##Stem, TOutputParameter)                                                    \
    MF_FIELD(Add##Stem, TOutputParameter)
#include "modules/flowmeters/MCMFlowMetersItems.h"
#undef MF_FIELD

    TMainModuleClone fClone{this};
    bool fSensitivityRunning = false;
    // The sensitivities found, assigned once the copy is gone.
    std::vector<std::pair<TOutputParameter*, Extended>> fResults;
};
