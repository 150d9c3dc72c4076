// The stage table of the control-valve windows: the resistor stages behind
// the valve at one operating point, whose Kv values, inlet pressures and
// nominal sizes the engineer may edit and hand back to the document.
#pragma once

#include "windows/orificeplates/fResistorDetails.h"

class TCustomSCM3ControlValves;

class TFormResistorDetailsCV : public TFormResistorDetailsCustom {
    Q_OBJECT

public:
    // The three kinds of resistor calculation of a control valve in the combo.
    explicit TFormResistorDetailsCV(QWidget* AOwner = nullptr);

    // The document as a control-valve document; none for another.
    TCustomSCM3ControlValves* GetSCM() const;

    // The Kv column.
    QString GetInputFieldName() const override;
    // Also the document's kind, so that it recalculates in that kind.
    void SetResistorCalcKind(TEResistorCalcKind Value) override;
    // Writes the table of point Op (1 to 3) into the document: sizes below
    // the design minimum are raised, in a design by pressures an inlet
    // pressure below the vapour pressure of its stage too. Every cell is
    // read and checked before the document's lists change, so a cell that
    // is no number changes nothing. The result says whether nothing had to
    // be corrected or refused (else the table stays open).
    bool ApplyChanges(int32_t Op) override;
    void RefreshOp(int32_t Op) override;

    // Fills the table for point 1 of Document through View, as the windows
    // open it.
    void InitFromDocument(TCustomSCM3ControlValves* Document, tDescriptionListViewResistor* View);
};
