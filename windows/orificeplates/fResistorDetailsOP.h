// The stage table of the restriction-orifice window: the table of the
// resistor stages of a restriction-orifice document, whose edits go back
// into the document's stage lists.
#pragma once

#include "windows/orificeplates/fResistorDetails.h"

class TSCMOrificePlates;

class TFormResistorDetailsOP : public TFormResistorDetailsCustom {
    Q_OBJECT

public:
    // The three kinds of resistor calculation in the combo.
    explicit TFormResistorDetailsOP(QWidget* AOwner = nullptr);

    // The document as a restriction-orifice document; none for another.
    TSCMOrificePlates* GetSCM() const;

    // The outlet pressure p2.
    QString GetPFieldName() const override;
    // The bore d; the number of bores for a direct silencer.
    QString GetInputFieldName() const override;
    // Also the document's kind, so that it recalculates in that kind.
    void SetResistorCalcKind(TEResistorCalcKind Value) override;
    // Nominal sizes below the design minimum are raised, and in a design by
    // pressures an outlet pressure below the vapour pressure of its stage
    // (but for the last stage); the result says whether nothing had to be
    // corrected.
    bool ApplyChanges(int32_t Op) override;
    void RefreshOp(int32_t Op) override;
};
