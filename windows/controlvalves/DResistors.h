// The value dialog "Widerstandsstrukturen": opens the stage table of the
// resistor stages at point 1 from the button of a field of a control-valve
// window (the selected resistor size).
#pragma once

#include "core/controls/CalcValueDialog.h"

class TCustomSCM3ControlValves;
class TFormResistorDetailsCV;

class TDResistors : public TCalcValueDialog {
    Q_OBJECT

public:
    // The drop-down button forced.
    explicit TDResistors(QObject* AOwner = nullptr);

    // The control-valve document linked to the calculation source; none
    // without one or for a document of another class.
    TCustomSCM3ControlValves* GetSuperCalcModule() const;
    QString GetCaption() override;
    // Opens the stage table of point 1 modally, through the gas list for any
    // phase but liquid; raises without a calculation source.
    void Execute(QObject* Sender) override;

protected:
    // Shows the filled table modally; its result.
    virtual int ShowTable(TFormResistorDetailsCV& Form);
};
